#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class QFormLayout;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
}

// What every range-voiding dialog ("Inutilização") has, whatever document's
// numbers it voids: the series, the range and the reason typed, the ranges
// the authority granted listed below, and the editor's save button as
// "Inutilizar", which asks before anything is sent. A document's dialog adds
// its own entry rows (company, issuer, operation) around the range, its own
// columns and checks, and its road to the authority.
namespace zelta {

class TF_InutilizacaoFaixa : public TF_DetailGrid5 {
    Q_OBJECT
public:
    QLineEdit* edtSerie = nullptr;
    QLineEdit* edtFaixaInicial = nullptr;
    QLineEdit* edtFaixaFinal = nullptr;
    QLineEdit* edtMotivo = nullptr;
    ui::DataGrid* grdInutilizacoes = nullptr;

    db::Query Q_Inutilizacoes;
    db::DataSource DS_Inutilizacoes;

    // The manager service's base address of the last request.
    const QString& ServerURL() const { return serverUrl_; }

    // The editor's save is the voiding here: confirmed, then `inutiliza`.
    void B_GravaClick(QObject* sender) override;
    void Grava1Click(QObject* sender) override;
    // Validates the entry and voids its range; a failure is shown and ends the attempt.
    virtual void inutiliza() = 0;

protected:
    explicit TF_InutilizacaoFaixa(QWidget* owner);

    struct ColunaLista {
        const char* nome;
        const char* campo;
        QString titulo;
        int largura;
    };
    struct RegraEntrada {
        bool falha;
        QString texto;
        ui::MsgDlgType tipo;
    };

    // The entry box, empty; its form takes the document's rows and the range's.
    QFormLayout* montaEntrada();
    // Series, first and last number and reason, in that order. `numerico`
    // keeps letters out of the numbers as they are typed; `prepara` sees
    // each new box.
    void montaFaixa(QFormLayout* form, bool numerico, const std::function<void(QLineEdit*)>& prepara = {});
    // The columns every list of granted ranges shows, the reason read from
    // `campoMotivo`; a document's own columns go after them.
    static QList<ColunaLista> colunasFaixa(const char* campoMotivo, int larguraMotivo);
    // The list of granted ranges under the entry, read by `sql`.
    void montaLista(const QList<ColunaLista>& colunas, const char* sql);
    // The typed range's checks, the document's own (`doDocumento`) after the
    // series': the first that fails is shown and the range is not sent.
    bool validaFaixa(std::initializer_list<RegraEntrada> doDocumento);
    void limpaFaixa();

    QString serverUrl_;
};

} // namespace zelta
