#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/Query.h"

class QLabel;
class QWidget;

namespace zelta::ui {
class DBEdit;
class DBMemo;
class DBText;
class SpeedButton;
}

namespace zelta {

class TF_Titulo_Pagar_Detalhe;

// "Distribuição Financeira": the record editor of one distribution line of a
// payable title, the current row of the detail window's Q_Custo_Titulo_Pagar.
// The detail creates it once and keeps it. Every line is checked before it is
// stored (Q_Custo_Titulo_PagarBeforePost, bound by the detail): the user's
// release of the commitment and cost object, their pair, the commitment's
// group, the minimum due term, the accounting account in the unified chart,
// and the distribution owned by an incoming invoice. Each refusal tells why
// and aborts silently, leaving the line in edit.
class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe);

    // The account of a commitment in the unified chart (/*PRG #4046*/).
    db::Query Q_ContaContabil;

    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr;
    ui::SpeedButton *b_objeto = nullptr, *b_empenho = nullptr, *btn_historico = nullptr;
    ui::DBText *DBText1 = nullptr, *DBText2 = nullptr, *DBText4 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    QWidget *Panelhistorico = nullptr, *GroupBox_Destino = nullptr;
    QLabel *Label_Empenho = nullptr, *L_Conta_Contabil = nullptr, *DBText13 = nullptr, *DBText12 = nullptr;

    int plano_contas_unificado = 0;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_GravaClick(QObject* sender) override;
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit4Exit();
    void b_objetoClick();
    void b_empenhoClick();
    void btn_historicoClick();
    // Loads the account of `empenho` and sets the cost-object field by it.
    void verifica_conta_contabil(const QVariant& empenho);

    // The checks before a line is stored, in order (see the class comment).
    void Q_Custo_Titulo_PagarBeforePost(db::DataSet& DataSet);
    // The totals' captions: A_DISTRIBUIR and VALOR_DISTRIBUIDO, or the title's value without lines.
    void AtualizaTotais();

private:
    void MontaTela();
    bool Unificado() const { return plano_contas_unificado != 0; }
    // Number of cost objects linked to the loaded account (0 when none is loaded).
    int PossuiObjetoCusto() const;
    void LeContaContabil(const QVariant& empenho);
    void AtualizaContaContabil();
    db::Query& Custo() const;
    TF_Titulo_Pagar_Detalhe* detalhe_;
};

} // namespace zelta
