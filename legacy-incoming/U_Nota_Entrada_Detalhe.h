#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"

#include <QLabel>

namespace zelta {

class TF_Nota_Entrada;

// "Nota Entrada": the record editor of one incoming invoice of the earlier
// family. Its header is the current row of the list's Q_Nota_Entrada, bound
// through the list's data source. The header's save rules read the controls
// and the state fields below; the tabs of items, taxes, titles and documents
// come with their own work.
class TF_Nota_Entrada_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe(TF_Nota_Entrada* lista);
    ~TF_Nota_Entrada_Detalhe() override;

    db::Query Q_NumeroNFe;
    db::Query Q_ContaContabil;
    db::Query qryOrdCompAnimais;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabSheetDados = nullptr;
    ui::DBEdit* DBEdit5 = nullptr;            // company
    ui::SpeedButton* b_empresa = nullptr;
    ui::DBEdit* DBEdit28 = nullptr;           // category
    ui::SpeedButton* b_categoria = nullptr;
    QLabel* Label1 = nullptr;                 // "Fornecedor" or "Cliente"
    ui::DBEdit* DBEdit1 = nullptr;            // supplier (or customer) code
    ui::DBDateEdit* DBDateEdit1 = nullptr;    // entry date
    ui::DBDateEdit* DBDateEdit2 = nullptr;    // issue date
    ui::DBEdit* DBEdtModeloDocumento = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;            // species
    ui::DBEdit* DBEdit3 = nullptr;            // series
    ui::DBEdit* DBEdit4 = nullptr;            // number
    ui::DBEdit* DBEdit_ChaveAcessoNFe = nullptr;
    ui::DBEdit* DBEdit10 = nullptr;           // total
    ui::SpeedButton* b_conferir_nota = nullptr;

    // State the header's save rules read, with the values a fresh show gives.
    QString ErroChaveAcessoSefaz = QStringLiteral("N");
    int vNFE_Produtor_Rural = 0;
    int plano_contas_unificado = 0;
    int contrato_despesa = 0;
    bool valida_ordem_compra_animais = true;
    bool validar_emissao_compra = false;
    // Set by the closing ("I") and reopening ("D") of the note; "S" while its
    // reclassification webhook is due.
    QString Tipo_Operacao;
    QString EnviaWebHooks;
    // Time-outs of the webhook call, which runs inside the save's transaction.
    int webhookConexaoMs = 5000;
    int webhookTotalMs = 20000;

    // Before New and Change: which header edits the clerk may type in.
    void PreparaNovo();
    void PreparaAlteracao();
    // Returns are typed against a customer, other notes against a supplier:
    // the counterpart edit and its label follow the category.
    void HabilitaFornecedorOuCliente(int devolucao);
    // After a post: category and company stay as saved.
    void TravaCategoria();
    void TravaEmpresa();
    // The linked NF-e row's situation; "D" when the invoice has none.
    QString retornaSituacaoNfe(double nota);
    // The next own-issued number of the company for a kind ("DS", "NEP", "NE").
    QVariant ProximoNumeroNFe(const QVariant& empresa, const QString& tipo);
    // Loads the ledger account of a commitment code into Q_ContaContabil.
    void verifica_conta_contabil(const QVariant& conta);
    // The note has composite-item rows, whose stock the integration reclassifies.
    bool VerificaItensReclassificacao(double sequencialNotaEntrada);
    // The save's commit hook: posts the reclassification webhook of a closed or
    // reopened note; a failed post raises, and the whole save rolls back.
    void OnCommitNotaEntrada(bool exclusao);
    // The save, with the webhook's call log written once its transaction ended.
    void B_GravaClick(QObject* sender) override;

private:
    TF_Nota_Entrada* lista_;
};

} // namespace zelta
