#pragma once
#include "frame/C_DetailGrid2.h"
#include "incoming/detail/DistribuicaoFinanceiraNota.h"
#include "platform/db/Query.h"

class QFrame;
class QGroupBox;
class QLabel;

namespace zelta::ui {
class DBEdit;
class DBText;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe_Novo;

// "Detalhes Distribuição Financeira": one row of the invoice's financial
// distribution on the detail window's Q_DistribuicaoCusto: the commitment
// (a ledger account in the unified chart), the cost object, the account and
// the value, beside what is distributed and what is left. The commitment,
// cost object and account are offered and checked within the connected
// user's cost objects; the detail window checks the whole row before it is
// stored. A closed invoice's row is only shown.
class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Custo_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe);

    QGroupBox* GroupBox1 = nullptr;   // " Destino "
    QLabel* Label2 = nullptr;         // "Empenho" or "Conta Contábil"
    ui::DBEdit* DBEdit2 = nullptr;    // CODIGO_EMPENHO
    ui::SpeedButton* b_empenho = nullptr;
    ui::DBText* DBText2 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;    // CODIGO_OBJETO_CUSTO
    ui::SpeedButton* b_ObjetoCusto = nullptr;
    ui::DBText* DBText1 = nullptr;
    QFrame* Panel1 = nullptr;         // the account, hidden in the unified chart
    ui::DBEdit* DBEdit3 = nullptr;    // CONTA
    ui::SpeedButton* b_ContaContabil = nullptr;
    ui::DBText* DBText3 = nullptr;
    QFrame* Panel2 = nullptr;         // the value and the balance
    ui::DBEdit* DBEdit4 = nullptr;    // VALOR

    // 1 when the commitment is a ledger account number; read at every show.
    int plano_contas_unificado = 0;
    // 0 until shown once since the caller cleared it: the exits stay quiet.
    int vchecaFormShow = 0;
    // The commitment now and when its field was entered.
    double new_conta = 0, old_conta = 0;
    QString v_ConsultaConta;
    // The account of a commitment (plain), and restricted by the invoice's references.
    db::Query Q_ConsultaConta;
    db::Query Q_ConsultaContaReferenciada;

    void FormShow(QObject* sender) override;
    void DBEdit2Enter(QObject* sender);
    // Commitment, cost object and account: search (F3) and exit.
    void b_empenhoClick(QObject* sender);
    void DBEdit2Exit(QObject* sender);
    void b_ObjetoCustoClick(QObject* sender);
    void DBEdit1Exit(QObject* sender);
    void b_ContaContabilClick(QObject* sender);
    void DBEdit3Exit(QObject* sender);
    // Unified chart: the commitment's account decides the cost object (its
    // single one filled and locked, free while it has a cost centre, cleared
    // and locked otherwise). No change on a closed, cancelled or denied invoice.
    void verifica_conta_contabil(const QVariant& codigo_empenho);

    // The SQL of the commitments offered to the user (search and exit check).
    static QString SqlEmpenhos(bool unificado, int referenciada);

private:
    db::DataSet& linha() const;
    db::Query& nota() const;
    QString situacao() const;
    int referenciada() const;
    bool alterandoConta() const;
    // The cost objects of the user this row may take, with their activity.
    QString sqlObjetos(bool daConta) const;
    // In the unified chart: the account rule, then the commitment's account; empty otherwise.
    detalhe_entrada::TContaDoEmpenho contaUnificada(const QVariant& empenho);
    // The second search over `sql` (the invoice's company and key bound where
    // named, with `valores`); the chosen column goes into `campo`. False when cancelled.
    bool escolhe(const QString& sql, const QList<std::pair<QString, QVariant>>& valores, int coluna, int campoPadrao,
                 const char* campo);
    // Reruns the account query of the commitment exit and takes its first account.
    void consultaConta();
    bool consultaReferenciada_ = false;
    TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};

} // namespace zelta
