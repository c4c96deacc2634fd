#pragma once
#include "frame/C_DetailGrid2.h"
#include "invoices/PedidoDevolucao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QLabel;
class QCheckBox;
class QPlainTextEdit;

namespace zelta::ui {
class DataGrid;
class DBEdit;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_DevolucaoMercadoriaAssistente;

// "Digitação Pedido": the order entry of a goods return. It edits the header
// the assistant holds (Q_Pedido) and the order's items: the new order for
// re-billing (customer, agent and terms typed, the returned items copied in,
// a load made on saving), or an order shown read-only from the return details.
class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_DevolucaoDigitacaoPedido(TF_DevolucaoMercadoriaAssistente& assistente, QWidget* owner = nullptr);

    // The key typed in the unit column: "KG" for G, K, P, "UN" for N, U
    // (either case), empty for any other key.
    static QString UnidadeDaTecla(QChar tecla);
    // ZELTA.CONFIG_ZELTA.UTILIZA_TABELA_PRECO is 1 (false when null, another value or unreadable).
    static bool ValidaTabelaPreco();

    QString vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    // 1 when the customer has collection species of his own.
    int especie_pagamento_cliente = 0;
    // The database user is an agent: his entity code and kind.
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;
    // ZELTA_RH.FUNCIONARIO.VISUALIZAR_PEDIDOS of the user.
    int visualizar_pedidos = 1;
    bool Historico_Pedido = false;
    // With Historico_Pedido: the receivable title the opening window had selected.
    double SequencialTituloHistorico = 0;
    // Shown read-only: every control is disabled at show except "&Sair".
    bool SomenteLeitura = false;
    DigitacaoDevolucao digitacao;

    db::DataSource DS_Pedido;
    db::Query Q_Item_Pedido;
    db::UpdateSQL U_Item_Pedido;
    db::DataSource DS_Item_Pedido;

    ui::DBEdit *DBEdit_Empresa = nullptr, *DBEdit_Cliente = nullptr, *DBEdit_Representante = nullptr,
               *DBEdit_Categoria = nullptr, *DBEdit_Tabela = nullptr, *DBEdit_Condicao = nullptr,
               *DBEdit_Especie = nullptr, *DBEdit_Emissao = nullptr;
    ui::DBEdit *DBEdit_Regiao = nullptr, *DBEdit_Equipe = nullptr, *DBEdit_Secao = nullptr;
    ui::SpeedButton *B_PesquisaRegiao = nullptr, *B_PesquisaEquipe = nullptr, *B_PesquisaSecao = nullptr;
    QLabel *L_Regiao = nullptr, *L_Equipe = nullptr, *L_Secao = nullptr;
    QWidget *P_Regiao = nullptr, *P_Equipe = nullptr, *P_Secao = nullptr, *P_Descontos = nullptr;
    ui::DBEdit *DBEdit_DescontoPromocional = nullptr, *DBEdit_DescontoEspecial = nullptr,
               *DBEdit_DescontoFinanceiro = nullptr;
    ui::SpeedButton *B_PesquisaCategoria = nullptr, *B_PesquisaTabela = nullptr, *B_PesquisaCondicao = nullptr,
                    *B_PesquisaEspecie = nullptr;
    ui::SpeedButton* B_PesquisaEmpresa = nullptr;
    QLabel* L_Empresa = nullptr;
    ui::SpeedButton *B_PesquisaCliente = nullptr, *B_PesquisaRepresentante = nullptr, *B_AdicionaItens = nullptr,
                    *B_Composicao = nullptr, *B_ExcluiItem = nullptr, *B_Devolucao = nullptr;
    QLabel *L_Cliente = nullptr, *L_Representante = nullptr, *L_Peso = nullptr, *L_Categoria = nullptr,
           *L_Tabela = nullptr, *L_Condicao = nullptr, *L_Especie = nullptr, *L_LimiteCredito = nullptr,
           *L_LimiteDebito = nullptr, *L_PedidosPendentes = nullptr, *L_Saldo = nullptr;
    QPlainTextEdit* M_ObsRomaneio = nullptr;
    ui::DataGrid* DBGrid_Itens = nullptr;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_GravaClick(QObject* sender) override;
    // "&Novo": the header is saved and a new one started for the same return.
    void B_NovoClick(QObject* sender) override;

    // Company: the companies the user may see (also F3); the exit shows its name.
    void B_PesquisaEmpresaClick();
    bool DBEdit_EmpresaExit();
    // Customer and agent: the search (also F3) and the exit check.
    void B_PesquisaClienteClick();
    void B_PesquisaRepresentanteClick();
    bool DBEdit_ClienteExit();
    bool DBEdit_RepresentanteExit();
    // Category, price table, payment condition and collection species: the
    // typed value must belong to the customer or the agent; its description is shown.
    bool DBEdit_CategoriaExit();
    bool DBEdit_TabelaExit();
    bool DBEdit_CondicaoExit();
    bool DBEdit_EspecieExit();
    // The customer's credit: limit, open debt (titles and post-dated cheques),
    // pending orders and what is left.
    void AbreCreditoCliente();
    // The discounts page: shown only with a discount the agent may give, each
    // field only when allowed (the special one needs the customer too); a
    // hidden discount is 0.
    void PreparaDescontos();
    // The searches of category, price table, payment condition and species:
    // the choices the customer and agent allow; the chosen value goes through the field's exit.
    void B_PesquisaCategoriaClick();
    void B_PesquisaTabelaClick();
    void B_PesquisaCondicaoClick();
    void B_PesquisaEspecieClick();
    // Sales region (panel shown unless orders are typed by team), sales team
    // (shown with the team filter "E") and commercial section (shown when the
    // customer has sections): searches and exits.
    void B_PesquisaRegiaoClick();
    void B_PesquisaEquipeClick();
    void B_PesquisaSecaoClick();
    bool DBEdit_RegiaoExit();
    bool DBEdit_EquipeExit();
    bool DBEdit_SecaoExit();

    // The returned items copied into the order (the header saved first).
    void B_AdicionaItensClick();
    // The current item replaced by the products it is made of.
    void B_ComposicaoClick();
    void B_ExcluiItemClick();
    // "&Devolução": the return details of the title in history mode, for this order.
    void B_DevolucaoClick();
    // A key in the items grid: in the unit column it sets the unit.
    void DBGrid_ItensKeyPress(QChar& key);
    void Q_Item_PedidoBeforePost(db::DataSet& d);

private:
    struct Verificacao;
    bool Verifica(const Verificacao& v, QLabel* descricao, QWidget* campo);
    // Runs a search whose statement may name :C, :R, :E and :F (numbers of the
    // order, written in as validated numbers) and puts the chosen value into `campo`.
    bool Pesquisa(const QString& sql, const char* campo);
    db::Query& pedidoQuery() const;
    void SalvaCabecalho();
    void AbreItens();
    void AtualizaPeso();
    void MostraNomes();
    void MostraSecao();
    // The customer's own price table comes into an order without one (and
    // without commercial sections), and the table is then his alone.
    void AplicaTabelaCliente();
    void HabilitaTabela(bool habilitada);
    // Customer (or agent) typed by entity code: the code the orders hold is
    // found from it; chosen by that code, the entity code is shown.
    void ResolveEntidade(bool cliente);
    bool TemAlteracao() const;
    TF_DevolucaoMercadoriaAssistente& assistente_;
};

} // namespace zelta
