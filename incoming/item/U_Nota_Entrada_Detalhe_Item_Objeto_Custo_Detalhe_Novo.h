#pragma once
// "Detalhes da Distribuição Financeira": one share of an incoming item's
// financial distribution (commitment or account, cost object, asset, value,
// a vehicle's fuel and odometer, the service order it pays), edited on the
// item window's Q_Objeto_Custo_Empenho. The item window's share rules run
// when the row is posted.
#include "frame/C_DetailGrid2.h"
#include "platform/core/Decimal.h"

#include <QString>
#include <memory>

class QGroupBox;
class QLabel;

namespace zelta::ui {
class DBEdit;
class DBText;
class SpeedButton;
}

namespace zelta {

class TF_Nota_Entrada_Detalhe_Item_Novo;
namespace item {
class ItemDistribuicaoFinanceira;
}

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // Bound to the item window's shares; made with the item window, without owner.
    explicit TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(TF_Nota_Entrada_Detalhe_Item_Novo* item);
    // Bound to another item window's shares, seen through `origem`.
    explicit TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(std::unique_ptr<item::ItemDistribuicaoFinanceira> origem);
    ~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo() override;
    // The item window the editor serves.
    item::ItemDistribuicaoFinanceira& Item() const { return *item_; }

    // With 0 the commitment is a classic commitment; otherwise an account of the
    // unified chart, and with 1 the account decides the cost object.
    int plano_contas_unificado = 0;
    // The category's flags, read when the window shows.
    int INFORMAR_EQUIPAMENTO = 0, EXIGE_OS_MNT_APLICACAO_DIRETA = 0;
    QString TIPO_OS_APLICACAO_DIRETA;

    QGroupBox *gbDestino = nullptr, *gbFrotas = nullptr, *gbManutencaoIndustrial = nullptr, *gbOrdemServicoFrotas = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;  // CODIGO_EMPENHO
    ui::SpeedButton* b_empenho = nullptr;
    ui::DBText* lblDescricaoEmpenho = nullptr;
    ui::DBEdit* DBEdit4 = nullptr;  // CODIGO_BEM
    ui::SpeedButton* b_equipamento = nullptr;
    ui::DBText* lblDescricaoBem = nullptr;
    QLabel* lblBem = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;  // CODIGO_OBJETO_CUSTO
    ui::SpeedButton* b_objeto_custo = nullptr;
    ui::DBText* lblDescricaoObjetoCusto = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;  // VALOR
    ui::DBEdit* edtQuantidadeComb = nullptr;  // QUANTIDADE_COMBUSTIVEL
    ui::DBEdit* edtKMAtual = nullptr;         // KM_ATUAL
    ui::DBEdit* DBEditQTOS = nullptr;         // QUANTIDADE_OS_MANUTENCAO (industrial)
    ui::DBEdit* DBEditNROS = nullptr;         // NUM_OS_MANUTENCAO_INDUSTRIAL
    ui::SpeedButton* b_pesquisaOrdemServicoFrotas = nullptr;
    ui::DBEdit* DBEdit5 = nullptr;            // QUANTIDADE_OS_MANUTENCAO (fleet)
    ui::DBEdit* DBEdit6 = nullptr;            // NUM_OS_FROTAS
    ui::SpeedButton* b_OrdemServicoFrotas = nullptr;
    ui::DBText *lblDescOSIndustrial = nullptr, *lblDescOSFrotas = nullptr;  // DESC_ORDEM_SERVICO
    ui::DBText *lblDistribuido = nullptr, *lblADistribuir = nullptr;

    void FormShow(QObject* sender) override;
    // Saving and starting another share: refused when nothing is left to distribute.
    void B_NovoClick(QObject* sender) override;

    // The commitment, by the item's direct application, the unified chart or
    // the classic commitments the user may charge.
    void b_empenhoClick(QObject* sender);
    void DBEdit2Exit(QObject* sender);
    // The account behind `empenho` decides the cost object: the only one linked
    // to an account with a cost centre fills and locks it; an account without a
    // cost centre (or none) clears and locks it; otherwise it is open.
    void verifica_conta_contabil(const QVariant& empenho);
    void b_objeto_custoClick(QObject* sender);
    void DBEdit1Exit(QObject* sender);
    // Fleet equipment and industrial objects; an asset brings its own cost object.
    void b_equipamentoClick(QObject* sender);
    void DBEdit4Exit(QObject* sender);
    void b_pesquisaOrdemServicoFrotasClick(QObject* sender);
    // An industrial order by number, open or not; an unknown one is cleared silently.
    void DBEditNROSExit(QObject* sender);
    void b_OrdemServicoFrotasClick(QObject* sender);
    // An open fleet order of the share's asset, or a warning and the number cleared.
    void DBEdit6Exit(QObject* sender);
    // Leaving the value or a quantity refreshes the totals.
    void DBEdit3Exit(QObject* sender);
    void Atualiza_Valores();
    // What would be distributed with `Valor` more, and what would remain of the item's
    // value less its part of the note's discount; both to the cent, halves to even.
    struct TTotais {
        core::Decimal distribuido, aDistribuir;
    };
    TTotais CalculaTotais(const core::Decimal& Valor) const;
    // The asset row shows for categories that name the equipment; the dialog's
    // asset rule of the share's save follows it.
    bool MostraBem() const;
    bool MostraFrotas() const;
    bool MostraManutencaoIndustrial() const;

private:
    enum class ModoEmpenho { AplicacaoDireta, Unificado, Classico };
    ModoEmpenho modoEmpenho() const;
    bool editando() const;
    QVariant valor(const char* campo) const;
    void poe(const char* campo, const QVariant& v);
    // The SQL of the asset by code (within the note's company group).
    void travaObjetoCusto(bool travado);
    void travaImportado(bool travado);

    std::unique_ptr<item::ItemDistribuicaoFinanceira> origem_;
    item::ItemDistribuicaoFinanceira* item_;
    bool mostraFrotas_ = false;
};

// The search or check statement of a share's commitment in a mode, restricted
// by the note's "referenciada" value (1: accounts of the referenced notes'
// cost lines; 2: the stock-expense account of the material's group).
// Parameters: :material, :empresa, :nota, and :WordSearch (search) or :empenho (check).
QString SqlEmpenhoObjetoCusto(int modo, int referenciada, bool pesquisa);

} // namespace zelta
