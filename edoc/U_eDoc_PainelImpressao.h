#pragma once
#include "edoc/U_eDoc.h"
#include "frame/C_Filter5.h"
#include "edoc/U_LayoutNotaFiscal.h"

#include <QSizeF>
#include <QString>

class QLineEdit;

// The paper road of the manager window: companies that do not send their
// invoices print them on pre-printed forms through the template of each
// note's order category (ZELTA_FIS.LAYOUT_NOTA_FISCAL, kept as report text).
namespace zelta {

// "Formulário de Confirmação": the clerk types the number of the first form
// in the printer; OK accepts only the expected number, compared as a number.
class TF_eDocValidaNumeroNota : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_eDocValidaNumeroNota(QWidget* owner = nullptr);
    double v_numero_nota = 0;
    QLineEdit* Edit1 = nullptr;
    void SpeedButton2Click(QObject* sender) override;
};

// The text of the invoice-header and item queries the layouts print from
// (parameter ID_NOTA_FISCAL); the layout designer offers the same fields.
QString sqlNotaFiscalLayout();
QString sqlItemNotaLayout();

class TPainelImpressao {
public:
    explicit TPainelImpressao(TF_eDoc& janela);

    // False after its warning for an empty selection, more than 50 notes or
    // a note not in typing.
    bool verificaSelecaoImpressao(db::Query& selecao);
    // Prints every selected note on the printer of the user's preference; a
    // note is marked printed ("A") once the printer took its job. A category
    // without a layout stops the run at that note.
    void imprimirNotasLayout(db::Query& selecao);
    void marcarNotaImpressa(double idNota);
    // "Integral", "Comprovante" and "Documentos" take the state; "Formulário"
    // only on the load page. With habilitarCasoException the last two stay on.
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException = false);

private:
    QString impressoraPreferencia() const;
    TF_eDoc& janela_;
};

// Installs "Imprime" of the paper panel on every page.
void InstalaPainelImpressao(TF_eDoc& janela);

} // namespace zelta
