#pragma once
// "Detalhes Nota Fiscal" (TF_Faturamento_Nota_Saida): one invoice of the
// billed-invoices browser, edited on the browser's own row: header, items,
// transport, totals with discounts and taxes, and the receivable titles.
// The totals it stores are the sum of the line values its items grid shows.
#include "frame/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
class DBEdit;
class DBText;
class PageControl;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Faturada;
class TF_Faturamento_Nota_Saida_Item;

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Nota_Saida(TF_Nota_Faturada* notas);
    ~TF_Faturamento_Nota_Saida() override;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;

    // Recomputes the invoice's products, discounts and total from its items
    // and discounts, and puts them in the browser's row (saved by Grava).
    void Atualiza_Totais();
    // Disables what a billed invoice keeps: values, items, number, dates, order, customer, category, discounts.
    void DesabilitaAlteracoes();
    // The customer's latest block-history entry is a block ('B').
    bool ClienteBloqueado(const QVariant& cliente);
    // Items: added, changed or deleted in the item editor (audited); the totals follow and,
    // with "METODO_B", the invoice's weights are recomputed on the server.
    void B_AdicionaClick();
    void B_ModificaClick();
    void B_ExcluiClick();
    // A new item's defaults; an item's product, pauta price and ICMS group before it is posted.
    void Q_Item_SaidaAfterInsert(db::DataSet& d);
    void Q_Item_SaidaBeforePost(db::DataSet& d);
    // The item editor, created with this window and owned by it.
    TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;
    // Tax lines rebuilt on the server, then the fiscal operation of the row.
    void b_gerarClick();
    // The titles of the invoice generated on the server with the agent,
    // collection species and payment condition; each missing one is refused.
    void b_GerarTituloClick();
    // The titles re-read; their agent and species shown, the generation locked when there are titles.
    void AbreTitulos();
    // A discount added, changed or deleted; each change is committed and the totals follow.
    void b_adiciona_descontoClick();
    void b_exclui_descontoClick();
    // The condition's code left: its description, or cleared.
    void Edit3Exit();
    // The lookups and the exits of the codes they fill: the order must be one of
    // a slaughterhouse's load and brings its category; a blocked customer is
    // refused; a chosen category starts the first item.
    void b_pedidoClick();
    void DBEdit4Exit();
    void b_clienteClick();
    void DBEdit5Exit();
    void b_categoriaClick();
    void DBEdit11Exit();
    void b_transportadoraClick();
    void DBEdit12Exit();
    void b_especie_cobrancaClick();
    void Edit1Exit();
    void b_agenteClick();
    void Edit2Exit();
    void b_condicaoClick();
    // The current title in the receivables' title window; the titles are re-read afterwards.
    void b_modificartituloClick();
    // A title of the invoice (agent and species given) in the receivables'
    // title window, its species' title species and commitment filled in.
    void b_adicionartituloClick();

    // Why the titles cannot be generated (empty when they can), and the edit to focus.
    struct RecusaTitulo {
        QString mensagem;
        QLineEdit* campo = nullptr;
    };
    RecusaTitulo ChecaGeracaoTitulo();

    QString numero_pedido;
    int plano_contas_unificado = 0;

    db::Query Q_Item_Saida, Q_Desconto_Nota, Q_Total_Desconto, Q_Tributacao_Saida, Q_Totais, Q_Titulos, Q_ValidaPedido;
    db::UpdateSQL Upd_Item_Saida{QStringLiteral("Upd_Item_Saida")};
    db::UpdateSQL Upd_Desconto_Nota{QStringLiteral("Upd_Desconto_Nota")};
    db::DataSource DS_Item_Saida{QStringLiteral("DS_Item_Saida"), &Q_Item_Saida};
    db::DataSource DS_Desconto_Nota{QStringLiteral("DS_Desconto_Nota"), &Q_Desconto_Nota};
    db::DataSource DS_Tributacao_Saida{QStringLiteral("DS_Tributacao_Saida"), &Q_Tributacao_Saida};
    db::DataSource DS_Titulos{QStringLiteral("DS_Titulos"), &Q_Titulos};
    // The titles' statement of a FRIG/SOAP company (the receivables view's
    // columns and the index mask), which Q_Titulos takes on showing; never
    // opened itself.
    db::Query Q_Titulos_MetodoC;

    ui::PageControl* PageControl1 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr, *DBGrid4 = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr,
               *DBEdit11 = nullptr, *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr,
               *DBEditEmissao = nullptr, *DBEditSaida = nullptr, *DBEdit15 = nullptr, *DBEdit16 = nullptr,
               *DBEdit17 = nullptr;
    ui::SpeedButton *b_pedido = nullptr, *b_cliente = nullptr, *b_categoria = nullptr, *b_transportadora = nullptr,
                    *B_Adiciona = nullptr, *B_Modifica = nullptr, *B_Exclui = nullptr, *b_gerar = nullptr,
                    *b_adiciona_desconto = nullptr, *b_modifica_desconto = nullptr, *b_exclui_desconto = nullptr,
                    *b_GerarTitulo = nullptr, *b_adicionartitulo = nullptr, *b_modificartitulo = nullptr,
                    *b_especie_cobranca = nullptr, *b_agente = nullptr, *b_condicao = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QLabel *Label24 = nullptr, *Label25 = nullptr, *Label27 = nullptr, *lblTotalProdutos = nullptr,
           *lblTotalDesconto = nullptr, *lblTotalNota = nullptr;
    QWidget *pnlItens = nullptr, *pnlDescontos = nullptr, *pnlSelo = nullptr;

private:
    void montaTela();
    TF_Faturamento_Nota_Saida_Item& EditorItem();
    QString AuditoriaItem(const QString& acao);
    void CalculaPesoMetodoB();
    double item_saida = 0;
    void LigaPesquisas();
    // A column of the browser's invoice row, the row put in edit first.
    db::Field& CampoNota(const char* nome);
    bool frigSoap() const;
    TF_Nota_Faturada* notas_;
};

} // namespace zelta
