#pragma once
#include "edoc/U_InutilizacaoFaixa.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
class SpeedButton;
}

// Declares a range of CT-e numbers of one issuing carrier and series void
// at the tax authority ("Inutilização CTe"). The request goes to the
// fiscal-document manager service; a granted range is kept with its
// protocol in ZELTA_FIS.CTE_INUTILIZACAO and listed below the entry.
namespace zelta {

class TF_eDoc;

class TF_Inutilizacao_CTe : public TF_InutilizacaoFaixa {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_CTe(QWidget* owner = nullptr);

    // An issuer code (CODIGO_ENTIDADE) preset for the showing; 0 takes the company's own carrier.
    void fncSetEmitente(double pEmitente) { vEmitente = pEmitente; }
    void setarProtocolo(const QString& numero_protocolo);
    void setarRetorno(const QString& retorno_edoc);
    static QString ultimoProtocolo();
    static QString ultimoRetorno();
    static double emitenteDefault();
    // The issuer's entity id (ID_ENTIDADE_EMIT); 0 while none is chosen.
    double idEntidadeEmit() const { return idEntidadeEmit_; }
    int empresaEscolhida() const;

    double vEmitente = 0;
    // The company chosen when the dialog shows; 0 takes the owner manager
    // window's company, or the session's without one.
    int codigoEmpresa = 0;

    QComboBox* DBLookupComboBox1 = nullptr;
    QLineEdit* edtEmitente = nullptr;
    ui::SpeedButton* sbEmitente = nullptr;
    QLabel* lblEmitente = nullptr;

    void FormShow(QObject* sender) override;
    void DBLookupComboBox1CloseUp();
    void sbEmitenteClick();
    void edtEmitenteExit();
    void inutiliza() override;

private:
    void montaTela();
    void abreEmpresas();
    void enviarInutilizacaoCTe(const QString& numeroInicial, const QString& numeroFinal, int empresa,
                               const QString& serie, const QString& motivo);
    void gravaLinha(double id, const QString& serie, const QString& numeroInicial, const QString& numeroFinal,
                    const QString& motivo, int empresa);
    void apagaLinha(double id);
    void atualizaGrid();
    void setarEmitenteDefault();

    double idEntidadeEmit_ = 0;
};

// A reply of the manager passes when it holds "|102|" and neither
// "EXCEPTION" nor "REJEICAO" (any case); otherwise the refusal's text (after
// its second comma, or the whole reply) is raised.
void validaExceptionInutilizacaoCTe(const QString& resposta);

// Installs the window's "Inutiliza" on the CT-e page.
void InstalaInutilizacaoCTe(TF_eDoc& janela);

} // namespace zelta
