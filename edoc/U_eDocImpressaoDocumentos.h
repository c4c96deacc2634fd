#pragma once
#include "frame/C_Print_Form5.h"
#include "platform/db/Query.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;

// "Impressão de Documentos" of the CT-e selected in a manager window (their
// ids under ZELTA.CLAUSULA_IN key 16): the service contract with a
// subcontracted carrier and the declarations customers ask for (document
// models, produced once per CT-e with that CT-e alone under key 17), the
// freight letter and the trip's refuelling voucher.
namespace zelta {

class TF_eDoc;

class TCartaFreteEdoc;

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
    Q_OBJECT
public:
    // `janela` is the manager window whose letters and vouchers print (may be null in a demo).
    explicit TF_eDocImpressaoDocumentos(QWidget* owner = nullptr, TF_eDoc* janela = nullptr);
    ~TF_eDocImpressaoDocumentos() override;

    db::Query ppQ_Reports;
    QCheckBox *chkContrato = nullptr, *chkDeclaracao = nullptr, *chkCartaFrete = nullptr,
              *chkAbastecimento = nullptr;

    QString DiretorioTemp;
    // "OPENOFFICE" when an office suite can be run, else "NENHUM".
    QString Software;
    // Model documents produced by the current action.
    int cont = 0;

    void FormShow(QObject* sender) override;
    // Both buttons: the pressed one decides between preview and print.
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;

    // The manager window's prints; they say so while not connected yet.
    // Each tells whether it ran (false when the window has no document manager).
    bool imprimeCartaFrete(bool imprimir);
    bool previewAbastecimentoViagem(bool imprimir);
    // The incoming invoices of the letters printed through this dialog (once per
    // letter); called by the owner after the dialog closed.
    void geraNotaEntradaCartaFrete();

    // The run-time queries of the model being produced ("RBspd_" + NOME).
    db::Query* consulta(const QString& nome) const;

    // How the office suite is run (tests replace it): true when it ran well.
    std::function<bool(const QString& programa, const QStringList& argumentos, bool aguardar)> executaOffice;
    // The model files written by the current action, in order.
    QStringList arquivosGerados;

private:
    struct Consulta {
        QString nome;
        double id = 0, master = 0;
        QString nomeMaster;
        std::unique_ptr<db::Query> query;
    };
    std::vector<Consulta> consultas_;
    TF_eDoc* janela_ = nullptr;
    std::unique_ptr<TCartaFreteEdoc> cartaFrete_;

    void saida(bool imprimir);
    void criaConsultas(double idModelo);
    void atualizaDetalhes(const QString& nomeMaster);
    // Each tells whether the document went out (false after a refusal shown to the clerk).
    bool saidaModelo(bool imprimir);
    bool saidaRelatorio(bool imprimir);
    bool saidaProcessador(bool imprimir);
    QString programaOffice() const;
};

} // namespace zelta
