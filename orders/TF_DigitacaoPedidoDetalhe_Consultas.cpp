// The order header's coded fields: category, price table, payment condition
// and collection species. Leaving a field checks the typed code against the
// database and copies its description and dependent values into the order;
// the category and condition buttons search with the order's codes bound as
// parameters. A new order whose header is complete opens item entry.
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/TF_DigitacaoPedidoDetalhe_p.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QPushButton>

namespace zelta {

namespace {

// An active category among the agent's (0), the customer's (1) or both lists
// (2: agent's first, 3: customer's first); the first row decides.
const char* const kSqlCategoriaValida[] = {
    R"(SELECT /*PRG#270*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO CODIGO, CP.DESCRICAO, NVL(CPR."DEFAULT", 0) PADRAO,
       NVL(CP.FATURAMENTO_PRODUTO_FALTA, 0) FATURAMENTO_PRODUTO_FALTA
  FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR
 WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND cp.ativa = 1
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA)",
    R"(SELECT /*PRG#270*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO CODIGO, CP.DESCRICAO, NVL(CPC."DEFAULT", 0) PADRAO,
       NVL(CP.FATURAMENTO_PRODUTO_FALTA, 0) FATURAMENTO_PRODUTO_FALTA
  FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC
 WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPC.CODIGO_CLIENTE = :CLIENTE
   AND cp.ativa = 1
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA)",
};
// Both lists are read at once, with TIPO telling them apart: 'R' for the agent's, 'C' for the
// customer's. The %1 marker takes the sort direction of TIPO, and since 'R' sorts after 'C', DESC
// puts the agent's row first and ASC the customer's. A category present in both lists gives two
// rows, because TIPO differs and UNION can't merge them.
const char* const kSqlCategoriaValidaUniao = R"(SELECT /*PRG#270*/ X.*
  FROM (SELECT 'R' TIPO, CP.SEQUENCIAL_CATEGORIA_PEDIDO CODIGO, CP.DESCRICAO, NVL(CPR."DEFAULT", 0) PADRAO,
               NVL(CP.FATURAMENTO_PRODUTO_FALTA, 0) FATURAMENTO_PRODUTO_FALTA
          FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR
         WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND CPR.CODIGO_REPRESENTANTE = :REPRESENTANTE
           AND cp.ativa = 1
           AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA
        UNION
        SELECT 'C' TIPO, CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO, NVL(CPC."DEFAULT", 0),
               NVL(CP.FATURAMENTO_PRODUTO_FALTA, 0)
          FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC
         WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND CPC.CODIGO_CLIENTE = :CLIENTE
           AND cp.ativa = 1
           AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA) X
 ORDER BY X.TIPO %1, X.PADRAO DESC)";

// The search lists: the active categories the company may use, by the same lists.
const char* const kSqlPesquisaCategoria[] = {
    R"(SELECT /*PRG#270*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição", NVL(CPR."DEFAULT", 0) "Padrão"
  FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR
 WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   and cp.ativa = 1
   AND ((CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE
                                               WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
                                                 AND CE.CODIGO_EMPRESA = :EMPRESA))
        OR NVL(CP.PERMISSAO_EMPRESA, 0) = 0)
 ORDER BY NVL(CPR."DEFAULT", 0) DESC, NVL(CP.CATEGORIA_DEFAULT, 0) DESC)",
    R"(SELECT /*PRG#270*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição", NVL(CPC."DEFAULT", 0) "Padrão"
  FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC
 WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPC.CODIGO_CLIENTE = :CLIENTE
   and cp.ativa = 1
   AND ((CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE
                                               WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
                                                 AND CE.CODIGO_EMPRESA = :EMPRESA))
        OR NVL(CP.PERMISSAO_EMPRESA, 0) = 0)
 ORDER BY NVL(CPC."DEFAULT", 0) DESC, NVL(CP.CATEGORIA_DEFAULT, 0) DESC)",
};
// TIPO and "Principal" are selected because Oracle requires the ORDER BY expressions of a SELECT
// DISTINCT to be in its select list, so dropping either column breaks the statement. %1 receives
// the same DESC or ASC as in the validity query. A category whose PERMISSAO_EMPRESA is null or 0
// is offered to any company; with 1 it needs a row for :EMPRESA in CATEGORIA_PEDIDO_EMPRESA.
const char* const kSqlPesquisaCategoriaUniao =
    R"(SELECT DISTINCT X."Código", X."Descrição", X."Padrão", X."Principal", X.TIPO
  FROM (SELECT 'R' TIPO, CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição",
               NVL(CPR."DEFAULT", 0) "Padrão", NVL(CP.CATEGORIA_DEFAULT, 0) "Principal", CP.PERMISSAO_EMPRESA
          FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR
         WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND CPR.CODIGO_REPRESENTANTE = :REPRESENTANTE
           and cp.ativa = 1
        UNION
        SELECT 'C' TIPO, CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO, NVL(CPC."DEFAULT", 0),
               NVL(CP.CATEGORIA_DEFAULT, 0), CP.PERMISSAO_EMPRESA
          FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC
         WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND CPC.CODIGO_CLIENTE = :CLIENTE
           and cp.ativa = 1) X
 WHERE (X.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE
                                             WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = X."Código"
                                               AND CE.CODIGO_EMPRESA = :EMPRESA))
    OR NVL(X.PERMISSAO_EMPRESA, 0) = 0
 ORDER BY X.TIPO %1, X."Padrão" DESC, X."Principal" DESC)";

// The latest occurrence of a price table number: "B" when it is blocked.
const char* const kSqlTabelaBloqueada = R"(SELECT /*PRG#270*/ O.SITUACAO
  FROM ZELTA_VEN.OCORRENCIA_TABELA_PRECO O, ZELTA_VEN.TABELA_PRECO T
 WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND TO_CHAR(T.NUMERO_TABELA) = :NUMERO_TABELA
 ORDER BY O.DATA DESC)";

// The table is the customer's own, or the agent's for a customer without tables of its own.
const char* const kSqlTabelaDoClienteOuAgente = R"(SELECT /*PRG#270*/ T.NUMERO_TABELA, T.TIPO_PRECO,
       NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TR
 WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE_TABELA_PRECO CT WHERE CT.CODIGO_CLIENTE = :CLIENTE)
   %1
UNION
SELECT T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I'), NVL(T.VARIACAO_UNIDADE_VENDIDA, 0)
  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_FIN.CLIENTE_TABELA_PRECO CT
 WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND CT.CODIGO_CLIENTE = :CLIENTE
   AND T.NUMERO_TABELA = :NUMERO_TABELA
   %1)";

// The price index tied to a table number within one company. The inner join gives no row for a
// table without an index or one belonging to another company, and DBEdit5Exit then remembers index
// 0. TIPO_QTDE_NEGOCIADA and VARIACAO_UNIDADE_VENDIDA have the same names and null defaults ('I'
// and 0) as in the ownership query, so the same lambda can apply either result.
const char* const kSqlIndiceTabela = R"(SELECT /*PRG#270*/ I.DESCRICAO, I.CODIGO_INDICE,
       NVL(P.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA, NVL(P.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM ZELTA_VEN.TABELA_PRECO P, ZELTA_FIN.INDICE I
 WHERE I.CODIGO_INDICE = P.CODIGO_INDICE
   AND P.NUMERO_TABELA = :NUMERO_TABELA
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The condition is allowed to the customer's situation, has instalments and suits the company.
const char* const kSqlCondicaoDoCliente = R"(SELECT /*PRG#270*/ 1
  FROM ZELTA_FIN.CONDICAO_SITUACAO S, ZELTA_FIN.CLIENTE C
 WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO
   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
   AND C.CODIGO_CLIENTE = :CLIENTE
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.PARCELA_CONDICAO PC
                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO)
   AND (S.codigo_empresa IS NULL OR S.codigo_empresa = :EMPRESA))";

// Looked up by the code the user types, not by the sequential key the other condition queries
// take. It returns one row per instalment, and the caller just tests whether there is a row.
const char* const kSqlParcelasCondicao = R"(SELECT /*PRG#270*/ 1
  FROM ZELTA_VEN.Parcela_Condicao PC, ZELTA_VEN.Condicao_Pagamento CP
 WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO)";

// The condition suits the order's price table number: listed ("CA"), priced per item ("CO") or any ("UN").
const char* const kSqlCondicaoDaTabela = R"(SELECT /*PRG#270*/ 1
  FROM ZELTA_VEN.TABELA_PRECO_CONDICAO TC, ZELTA_VEN.TABELA_PRECO T
 WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND T.TIPO_PRECO = 'CA'
   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO
   AND T.NUMERO_TABELA = :NUMERO_TABELA
UNION
SELECT 1
  FROM ZELTA_VEN.ITEM_PRECO IP, ZELTA_VEN.TABELA_PRECO T
 WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND T.TIPO_PRECO = 'CO'
   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO
   AND T.NUMERO_TABELA = :NUMERO_TABELA
UNION
SELECT 1 FROM ZELTA_VEN.TABELA_PRECO T WHERE T.TIPO_PRECO = 'UN' AND T.NUMERO_TABELA = :NUMERO_TABELA)";

// The conditions the search offers: the customer's, with instalments, for the company and the table.
const char* const kSqlPesquisaCondicao =
    R"(SELECT DISTINCT P.DESCRICAO "Descrição", P.CODIGO_CONDICAO_PAGAMENTO "Código"
  FROM ZELTA_VEN.CONDICAO_PAGAMENTO P, ZELTA_FIN.CONDICAO_SITUACAO S, ZELTA_FIN.CLIENTE C
 WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
   AND C.CODIGO_CLIENTE = :CLIENTE
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.PARCELA_CONDICAO PC
                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)
   AND (S.codigo_empresa IS NULL OR S.codigo_empresa = :EMPRESA)
   AND (EXISTS (SELECT 1 FROM ZELTA_VEN.TABELA_PRECO_CONDICAO TC, ZELTA_VEN.TABELA_PRECO T
                 WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.TIPO_PRECO = 'CA'
                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
                   AND T.NUMERO_TABELA = :NUMERO_TABELA)
        OR EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PRECO IP, ZELTA_VEN.TABELA_PRECO T
                    WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.TIPO_PRECO = 'CO'
                      AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
                      AND T.NUMERO_TABELA = :NUMERO_TABELA)
        OR EXISTS (SELECT 1 FROM ZELTA_VEN.TABELA_PRECO T WHERE T.TIPO_PRECO = 'UN' AND T.NUMERO_TABELA = :NUMERO_TABELA)))";

// The tables the search offers: the customer's own when it has any, else the agent's; none cancelled.
const char* const kSqlPesquisaTabela = R"(SELECT T.DESCRICAO "Descrição", T.NUMERO_TABELA "Número"
  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_FIN.CLIENTE_TABELA_PRECO CT
 WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND CT.CODIGO_CLIENTE = :CLIENTE
   AND NVL(T.CANCELADO, 0) <> 1
   %1
UNION
SELECT T.DESCRICAO, T.NUMERO_TABELA
  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TR
 WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND NVL(T.CANCELADO, 0) <> 1
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE_TABELA_PRECO C2 WHERE C2.CODIGO_CLIENTE = :CLIENTE)
   %1)";

// The collection species of the customer (or of the agent) that the order's condition permits.
const char* const kSqlPesquisaEspecie = R"(SELECT DISTINCT C.DESCRICAO "Descrição", C.ID_ESPECIE_COBRANCA "Código",
       DECODE(C.Tipo, 'CO','Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', 'CT', 'Cartão de Crédito', C.Tipo) "Tipo"
  FROM ZELTA_FIN.ESPECIE_COBRANCA C, %1 D
 WHERE D.ID_ESPECIE_COBRANCA = C.ID_ESPECIE_COBRANCA
   AND %2
   AND ZELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(C.ID_ESPECIE_COBRANCA, :CONDICAO) = 1)";

// Edit and Insert are the two states in which the handlers below write to the order without
// calling edit() first. The exits use this test to avoid clearing descriptions while the order is
// merely being browsed; the search buttons use it to decide whether edit() is needed before
// storing the choice.
bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

// Invalid, null and blank values count as empty, but zero doesn't: "0" passes as filled. That is
// why the exits compare the code with 0 separately after calling this.
bool vazio(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

// The number a field holds, 0 when its text is not one (the codes the lists are read by).
double numeroDe(const QVariant& v) {
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    // The flag has to be tested rather than returning n directly: on overflow Qt reports failure
    // but hands back infinity, and the callers cast the result to qint64.
    return ok ? n : 0;
}

// Ends the current operation with a warning. It never returns normally, so code after a refusal
// can rely on the check having passed: DBEdit5Exit, for instance, reads the fields of its table
// query straight after refusing an empty one. Whatever the caller changed before calling stays
// changed.
void recusa(const QString& texto, QWidget* foco = nullptr) {
    ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
    // A disabled or hidden widget can't take the focus, so it is tested first. Without a widget
    // argument the focus isn't moved here.
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
    // The exception unwinds the whole handler, including the steps at its end such as
    // CabecalhoCompleto, so a refused code can't open item entry.
    throw Abort();
}

} // namespace

// Creates the two missing search buttons and wires the header's events. The other edits and
// buttons it uses must already exist, because their pointers are read here and copied into the key
// handlers; a pointer assigned later would not reach those handlers. Running it twice would create
// a second pair of buttons.
void TF_DigitacaoPedidoDetalhe::montaConsultasCabecalho() {
    // The cast gives null when the panel has no layout or one that isn't a grid. The buttons are
    // still created and bound in that case, but they aren't placed in a cell.
    auto* grade = qobject_cast<QGridLayout*>(pnlCategoriaTabela->layout());
    B_Categoria = new ui::SpeedButton(QStringLiteral("B_Categoria"), QStringLiteral("..."), pnlCategoriaTabela);
    B_CondicaoPagamento =
        new ui::SpeedButton(QStringLiteral("B_CondicaoPagamento"), QStringLiteral("..."), pnlCategoriaTabela);
    // Column 3 of row 0 holds the category button and column 3 of row 2 the condition button, so
    // rearranging the panel's grid means changing these numbers too.
    if (grade) {
        grade->addWidget(B_Categoria, 0, 3);
        grade->addWidget(B_CondicaoPagamento, 2, 3);
    }
    // These two edits are found by object name, so renaming the widgets breaks the lookup and
    // leaves null pointers. Both lookups must stay above the bindings and the F3 table, which use
    // the pointers.
    DBEdit6 = findChild<ui::DBEdit*>(QStringLiteral("DBEdit6"));
    DBEdit12 = findChild<ui::DBEdit*>(QStringLiteral("DBEdit12"));
    ui::bindClick(B_Categoria, this, [this](QObject*) { B_CategoriaClick(); });
    ui::bindClick(B_CondicaoPagamento, this, [this](QObject*) { B_CondicaoPagamentoClick(); });
    ui::bindClick(B_TabelaPreco, this, [this](QObject*) { B_TabelaPrecoClick(); });
    ui::bindClick(B_EspecieCobranca, this, [this](QObject*) { B_EspeciePagamentoClick(); });
    // The five exit bindings are where typed codes get checked. The search buttons don't depend on
    // them: after storing a choice they call the matching exit method themselves.
    ui::bindExit(DBEdit3, this, [this](QObject*) { DBEdit3Exit(); });
    ui::bindExit(DBEdit5, this, [this](QObject*) { DBEdit5Exit(); });
    ui::bindExit(DBEdit6, this, [this](QObject*) { DBEdit6Exit(); });
    ui::bindExit(DBEdit11, this, [this](QObject*) { DBEdit11Exit(); });
    ui::bindExit(DBEdit12, this, [this](QObject*) { DBEdit12Exit(); });
    // F3 on a coded field opens its search while the button is usable.
    const std::pair<QWidget*, QAbstractButton*> pesquisas[] = {{DBEdit3, B_Categoria},
                                                               {DBEdit4, B_Cliente},
                                                               {DBEdit5, B_TabelaPreco},
                                                               {DBEdit6, B_CondicaoPagamento},
                                                               {DBEdit11, B_EspecieCobranca}};
    // One key handler is bound per pair, so F3 support for another field is a matter of adding a
    // line to the table above.
    for (const auto& par : pesquisas) {
        auto* campo = par.first;
        QAbstractButton* b = par.second;
        // The field and button are captured by value on purpose. The array and the loop variable
        // are gone by the time a key is pressed, so a reference to them would dangle.
        ui::bindKeyDown(campo, this, [this, campo, b](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && b->isEnabled()) ui::performClick(b);
            // Esc in the customer field goes back to the agent.
            if (tecla == Qt::Key_Escape && campo == DBEdit4) {
                // The agent edit may be disabled or hidden, in which case it can't accept the
                // focus; the panel around agent and customer takes it instead.
                if (DBEdit1->isEnabled() && DBEdit1->isVisible())
                    DBEdit1->setFocus();
                else
                    Panel_AgenteCliente->setFocus();
            }
        });
    }
}

// Called at the end of each successful header check, so the user may fill the fields in any order:
// the check that turns the last flag true is the one that opens item entry. While any flag is
// still false the call does nothing.
void TF_DigitacaoPedidoDetalhe::CabecalhoCompleto() {
    // Existing orders under edit, or just being viewed, stop here, so revalidating a code in them
    // doesn't start a new item.
    if (Pedido().state() != db::State::Insert) return;
    // All nine flags must hold. The category, return note, table, condition and species flags are
    // set by the exit methods below; the agent, customer, delivery date and expected quantity
    // flags are just read here. A new required header field needs its flag added to this test and
    // a call to this method after its check.
    if (!(Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK &&
          EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK))
        return;
    // Going through the button runs whatever is bound to its click, so the automatic opening and a
    // manual click share one path. The flag changes must be complete before this point.
    ui::performClick(B_Adiciona);
    // The remaining steps concern orders whose navigator carries the origin "BO". The null test
    // comes first because the window can exist without a navigator.
    if (!Navegador || Navegador->origem != u"BO") return;
    gbAdicionaItensBO->show();
    for (ui::MenuItem* m : {IncluirBoletim2, IncluirComposicao2}) m->setItemVisible(true);
    // The group and its menu items are shown in any case and merely disabled for a billed order:
    // with SITUACAO_PED equal to "Faturado" they are visible but greyed, with "Pendente" they are
    // usable.
    const bool habilita = Campo("SITUACAO_PED").toString() != u"Faturado";
    HabilitaControles(gbAdicionaItensBO, habilita);
    for (ui::MenuItem* m : {IncluirBoletim2, IncluirComposicao2}) m->setEnabled(habilita);
}

// Opens the category search and sends the choice through the same check as a typed code. The field
// gets the focus first, so the user is on it if the search is cancelled.
void TF_DigitacaoPedidoDetalhe::B_CategoriaClick() {
    if (DBEdit3->isEnabled()) DBEdit3->setFocus();
    // vFiltroCategoriaVenda picks the list: 1 reads the customer's, 2 and 3 read both, and other
    // values fall back to the agent's. With 3 the direction is ASC, so 'C' rows come before 'R'
    // and the customer's categories head the list. DBEdit3Exit makes the same choice among the
    // validity queries, and the two must stay in step or the search would offer codes that the
    // check refuses.
    const QString sql = vFiltroCategoriaVenda == 2 || vFiltroCategoriaVenda == 3
                            ? QString::fromUtf8(kSqlPesquisaCategoriaUniao)
                                  .arg(vFiltroCategoriaVenda == 2 ? QStringLiteral("DESC") : QStringLiteral("ASC"))
                            : QString::fromUtf8(kSqlPesquisaCategoria[vFiltroCategoriaVenda == 1 ? 1 : 0]);
    // The codes are bound: the agent and customer as whole numbers (0 when not one), the company as a number.
    Parametros binds{{QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA").toDouble()}};
    // The parameters follow the placeholders of the chosen statement: filter 0 binds company and
    // agent, 1 company and customer, 2 and 3 all three. A blank agent becomes 0 and a value such
    // as 12.9 is cut to 12 by the cast.
    if (vFiltroCategoriaVenda != 1)
        binds.append({QStringLiteral("REPRESENTANTE"), qint64(numeroDe(Campo("CODIGO_REPRESENTANTE")))});
    if (vFiltroCategoriaVenda != 0)
        binds.append({QStringLiteral("CLIENTE"), qint64(numeroDe(Campo("CODIGO_CLIENTE")))});
    if (!F_PesquisaGlobal5) return;
    // The category lists have the code in column 1 and the description in column 2, hence 1, 2
    // here; the other searches select them the other way round and pass 2, 1. Reordering the
    // columns of a statement means changing these numbers.
    const QVariant codigo = F_PesquisaGlobal5->Open(sql, binds, 1, 2, 3, pgWordSearch, QString());
    // A null or invalid result is taken as nothing chosen, and the order is left as it was,
    // without even entering edit state.
    if (codigo.isNull() || !codigo.isValid()) return;
    db::Query& p = Pedido();
    // The order may still be in browse state when the button is clicked, and it has to be editable
    // before the field is written. An order already in Insert must not be switched, since
    // CabecalhoCompleto depends on that state.
    if (!editando(p)) p.edit();
    p.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(codigo);
    // Storing the value from code doesn't count as leaving the field, so the check is called
    // directly. It looks at the edit's text as well as at the order's field, so the edit has to
    // show the new value by now.
    DBEdit3Exit();
}

// Offers conditions for the order's customer, company and price table. A comparison with null
// matches nothing in SQL, so an order without a customer or a table number gets an empty list.
void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick() {
    if (DBEdit6->isEnabled()) DBEdit6->setFocus();
    // The statement mentions :NUMERO_TABELA three times, once for each price type, but the
    // parameter is bound once by name.
    const Parametros binds{{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")},
                           {QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")},
                           {QStringLiteral("NUMERO_TABELA"), Campo("NUMERO_TABELA")}};
    if (!F_PesquisaGlobal5) return;
    const QVariant codigo =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaCondicao), binds, 2, 1, 3, pgWordSearch, QString());
    if (codigo.isNull() || !codigo.isValid()) return;
    db::Query& p = Pedido();
    if (!editando(p)) p.edit();
    // The chosen value is the visible condition code. The sequential key that other checks need
    // isn't set here; DBEdit6Exit looks it up from the code and writes it.
    p.fieldByName("CODIGO_CONDICAO_PAGAMENTO").setValue(codigo);
    DBEdit6Exit();
}

// Offers the price tables open to the order's customer or agent, then validates the chosen number
// like a typed one. With decentralised tables the list is narrowed to the order's company.
void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick() {
    if (DBEdit5->isEnabled()) DBEdit5->setFocus();
    // The tests run from left to right, so the parameter is read only once the navigator exists
    // and its query is open with a row. If any of these is missing, tables count as not
    // decentralised.
    const bool descentralizada =
        Navegador && Navegador->Q_Parametros.active() && !Navegador->Q_Parametros.isEmpty() &&
        Navegador->Q_Parametros.fieldByName("TABELA_PRECO_DESCENTRALIZADA").asInteger() == 1;
    Parametros binds{{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")},
                     {QStringLiteral("REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")}};
    // :EMPRESA appears in the statement only when the fragment below is inserted, so the parameter
    // is added under the same condition.
    if (descentralizada) binds.append({QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")});
    if (!F_PesquisaGlobal5) return;
    // A single arg call fills %1 in both halves of the UNION, because QString::arg replaces every
    // occurrence of the lowest marker. Without decentralised tables both are replaced by nothing.
    const QVariant numero = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kSqlPesquisaTabela)
            .arg(descentralizada ? QStringLiteral("AND T.CODIGO_EMPRESA = :EMPRESA") : QString()),
        binds, 2, 1, 3, pgWordSearch, QString());
    if (numero.isNull() || !numero.isValid()) return;
    db::Query& p = Pedido();
    if (!editando(p)) p.edit();
    p.fieldByName("NUMERO_TABELA").setValue(numero);
    DBEdit5Exit();
}

// Offers the collection species the order's condition permits, from the customer's or the agent's
// own list. DBEdit11Exit tests the same two things, ownership and permission, on the code that
// comes back.
void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick() {
    const bool buscaEspecie =
        Navegador && Navegador->Q_Parametros.active() && !Navegador->Q_Parametros.isEmpty() &&
        Navegador->Q_Parametros.fieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").asInteger() != 0;
    // The system chooses the species then; the button is off in that case.
    if (buscaEspecie) return;
    if (DBEdit11->isEnabled()) DBEdit11->setFocus();
    // The same statement serves both owners: %1 receives the link table and %2 the owner
    // condition. Both variants name the owner parameter :DONO, so the bind list below keeps one
    // shape and just its value changes.
    const QString sql = especie_pagamento_cliente ? QString::fromUtf8(kSqlPesquisaEspecie)
                                                        .arg(QStringLiteral("ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE"),
                                                             QStringLiteral("D.CODIGO_CLIENTE = :DONO"))
                                                  : QString::fromUtf8(kSqlPesquisaEspecie)
                                                        .arg(QStringLiteral("ZELTA_FIN.ESPECIE_COBRANCA_REPRES"),
                                                             QStringLiteral("D.CODIGO_REPRESENTANTE = :DONO"));
    const Parametros binds{
        {QStringLiteral("DONO"), especie_pagamento_cliente ? Campo("CODIGO_CLIENTE") : Campo("CODIGO_REPRESENTANTE")},
        {QStringLiteral("CONDICAO"), Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")}};
    // The statement is run once before the search opens, so that an empty result gives a message
    // naming the customer's or the agent's setup as the cause instead of an empty search window.
    db::Query teste(DataBaseName());
    abreCom(teste, sql, binds);
    if (teste.isEmpty())
        recusa(
            especie_pagamento_cliente
                ? QStringLiteral("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, "
                                 "verifique!")
                : QStringLiteral("As Espécies de Cobrança permitidas neste Representante não estão cadastradas na "
                                 "Condição, verifique!"));
    if (!F_PesquisaGlobal5) return;
    const QVariant especie = F_PesquisaGlobal5->Open(sql, binds, 2, 1, 3, pgWordSearch, QString());
    if (especie.isNull() || !especie.isValid()) return;
    db::Query& p = Pedido();
    if (!editando(p)) p.edit();
    p.fieldByName("ID_ESPECIE_COBRANCA").setValue(especie);
    DBEdit11Exit();
}

// Has three stages. A blank field clears the description; a filled code in a changed order is
// checked against the customer's or agent's list; then a final stage runs for blank and unchanged
// codes too, adjusting the panels and, when so configured, letting the system pick the collection
// species. A refused category throws in the second stage, so the final one is skipped.
void TF_DigitacaoPedidoDetalhe::DBEdit3Exit() {
    db::Query& p = Pedido();
    const QVariant categoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (DBEdit3->text().trimmed().isEmpty()) {
        if (editando(p)) escreve("DESCRICAO_CATEGORIA", QString());
    } else if (!vazio(categoria) && categoria.toDouble() != 0 && RegistroAlterado(&p)) {
        ConfiguraAbasCategoria();
        // This lookup reads the description of an active category whoever it belongs to. Whether
        // the order may use the category is decided by the query that follows.
        escreve(
            "DESCRICAO_CATEGORIA",
            BuscaValor(QStringLiteral("ZELTA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("ativa = 1"), categoria.toString())
                .toString());
        // Follows the same filter values and sort directions as the search button. Filter 2, for
        // example, uses the joint query with DESC and so looks at the agent's row first.
        const QString sql = vFiltroCategoriaVenda == 2 || vFiltroCategoriaVenda == 3
                                ? QString::fromUtf8(kSqlCategoriaValidaUniao)
                                      .arg(vFiltroCategoriaVenda == 2 ? QStringLiteral("DESC") : QStringLiteral("ASC"))
                                : QString::fromUtf8(kSqlCategoriaValida[vFiltroCategoriaVenda == 1 ? 1 : 0]);
        db::Query valida(DataBaseName(), QStringLiteral("Q_ValidaCategoria"));
        Parametros binds{{QStringLiteral("CATEGORIA"), categoria}};
        // Filter 0 leaves out the customer and filter 1 the agent, matching the placeholders of
        // the statement picked above; 2 and 3 bind both.
        if (vFiltroCategoriaVenda != 1) binds.append({QStringLiteral("REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")});
        if (vFiltroCategoriaVenda != 0) binds.append({QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")});
        abreCom(valida, sql, binds);
        // Set from the result on each check, so replacing a valid category with an invalid one
        // turns the flag off again and the header no longer counts as complete.
        Categoria_OK = !valida.isEmpty();
        AtualizaSituacaoCliente();
        // The row test comes first because the field can be read only when the query found
        // something. Without a row the category is treated as needing no return note.
        const bool devolucao =
            Categoria_OK && valida.fieldByName("FATURAMENTO_PRODUTO_FALTA").asInteger() == 1;
        // Without a return note to ask for, any number left from an earlier category is cleared,
        // the panel is hidden and the flag is set so that it doesn't hold back the header. This
        // runs before the refusal below, so an invalid category also hides the panel.
        if (!devolucao) {
            if (editando(p) && !Campo("NOTA_DEVOLUCAO").isNull())
                p.fieldByName("NOTA_DEVOLUCAO").clear();
            pnlNotaDevolucao->hide();
            NotaDevolucao_Ok = true;
        } else {
            pnlNotaDevolucao->show();
            // Showing the panel turns the flag off, so the CabecalhoCompleto call further down
            // can't open item entry while a return note is still awaited.
            NotaDevolucao_Ok = false;
        }
        // Placed after the panel changes and before the category's settings are loaded: a refusal
        // leaves Q_Categoria and the SEFAZ group as they were.
        if (!Categoria_OK)
            recusa(QStringLiteral("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                                  "Representante, ou se está ativa!"),
                   DBEdit3);
        Q_Categoria.open({{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria}});
        gbConsultaSefaz->setVisible(ativaConsultaSEFAZ(categoria.toDouble()));
        // Must follow both the category flag and the return note flag, since it reads them and may
        // open item entry at once.
        CabecalhoCompleto();
    }
    ConfiguraNumeroReservado();
    // The return note panel and the SEFAZ group may just have been shown or hidden, so the heights
    // are worked out after those changes.
    ajustaAlturaPaineis();
    const bool buscaEspecie =
        Navegador && Navegador->Q_Parametros.active() && !Navegador->Q_Parametros.isEmpty() &&
        Navegador->Q_Parametros.fieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").asInteger() == 1;
    // The system's choice depends on company, customer entity, category and condition, so it is
    // made again here when the order has changed. A blank or non-numeric category or entity goes
    // in as 0.
    if (buscaEspecie && RegistroAlterado(&p)) {
        const double especie =
            buscaEspecieCobrancaPadrao(Campo("CODIGO_EMPRESA").toDouble(), numeroDe(Campo("CODIGO_ENTIDADE_CLIENTE")),
                                       numeroDe(categoria), Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").toDouble());
        escreve("ID_ESPECIE_COBRANCA", especie);
        // The cast to a whole number matters for the text: QString::number on a double keeps six
        // significant digits, so 1234567 would become "1.23457e+06" and match no species. Through
        // qint64 it stays "1234567".
        escreve("DESCRICAO_ESPECIE_COBRANCA",
                BuscaValor(QStringLiteral("ZELTA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                           QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), QString::number(qint64(especie)))
                    .toString());
        // With the species chosen by the system, the field and its search are closed so the user
        // can't replace it. This method doesn't open them again.
        DBEdit11->setDataReadOnly(true);
        B_EspecieCobranca->setEnabled(false);
    }
}

// Checks a table number in a fixed order: not blocked, then owned by the customer or agent, and
// only then are values copied into the order. A refused number therefore leaves the price type,
// quantity settings and description as they were.
void TF_DigitacaoPedidoDetalhe::DBEdit5Exit() {
    db::Query& p = Pedido();
    const QString texto = DBEdit5->text().trimmed();
    if (texto.isEmpty()) {
        if (editando(p)) escreve("DESCRICAO_TABELA_PRECO", QString());
        return;
    }
    const QVariant numero = Campo("NUMERO_TABELA");
    // An empty or zero number, or an unchanged order, ends the check without a message and without
    // touching TabelaPreco_OK.
    if (vazio(numero) || numero.toDouble() == 0 || !RegistroAlterado(&p)) return;
    db::Query bloqueio(DataBaseName());
    // The number is bound as text because the statement compares it with TO_CHAR(T.NUMERO_TABELA).
    bloqueio.open(QString::fromUtf8(kSqlTabelaBloqueada), {{QStringLiteral("NUMERO_TABELA"), numero.toString()}});
    // The rows come newest first and the first one is tested, so an old "B" followed by a later
    // occurrence of another kind doesn't block the table. A table with no occurrences passes.
    if (!bloqueio.isEmpty() && bloqueio.fieldByName("SITUACAO").asString() == u"B")
        recusa(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"), DBEdit5);
    const bool descentralizada =
        Navegador && Navegador->Q_Parametros.active() && !Navegador->Q_Parametros.isEmpty() &&
        Navegador->Q_Parametros.fieldByName("TABELA_PRECO_DESCENTRALIZADA").asInteger() == 1;
    db::Query tabela(DataBaseName(), QStringLiteral("Q_ValidaTabelaPreco"));
    Parametros binds{{QStringLiteral("REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")},
                     {QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")},
                     {QStringLiteral("NUMERO_TABELA"), numero}};
    // Bound together with the fragment that uses it. The parameter is called CODIGO_EMPRESA here
    // and EMPRESA in the search, so a fragment can't be copied between the two without renaming
    // it.
    if (descentralizada) binds.append({QStringLiteral("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")});
    abreCom(tabela,
            QString::fromUtf8(kSqlTabelaDoClienteOuAgente)
                .arg(descentralizada ? QStringLiteral("AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString()),
            binds);
    // A customer who has tables of its own can't use the agent's: the first half of the UNION
    // gives no row in that case. The agent's tables count just for customers without any.
    if (tabela.isEmpty())
        recusa(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"), DBEdit5);

    // Applies the negotiated quantity settings to the navigator, the order and the item grid
    // together, so they can't drift apart. It is called with the table's values and, when the
    // index lookup finds a row, again with that row's values, which then replace the first ones.
    auto aplicaQuantidade = [this](const QString& tipoQtde, int variacao) {
        if (Navegador) {
            // The two navigator flags are never on together. Type 'P' with variation 1 turns on
            // the product mix flag, 'I' with 1 the per item flag, and variation 0 turns both off
            // whatever the type.
            Navegador->vExibirQtdeNegociadaMixProduto = tipoQtde == u"P" && variacao == 1;
            Navegador->vQtdeNegociadaPorItem = tipoQtde == u"I" && variacao == 1;
        }
        escreve("VARIACAO_UNIDADE_VENDIDA", variacao);
        escreve("TIPO_QTDE_NEGOCIADA", tipoQtde);
        // Both grid columns appear when the variation is above 0. The lookup by field name may
        // find no column, hence the test before use.
        for (const char* campo : {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO"})
            if (ui::GridColumn* c = cxGridItens->columnByField(QString::fromLatin1(campo))) c->setVisible(variacao > 0);
    };
    escreve("TIPO_PRECO", tabela.fieldByName("TIPO_PRECO").value());
    aplicaQuantidade(tabela.fieldByName("TIPO_QTDE_NEGOCIADA").asString(),
                     int(tabela.fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger()));

    // The company of the lookups is the one selected in the browser.
    const QVariant empresa = Navegador && Navegador->Q_Empresa.active() && !Navegador->Q_Empresa.isEmpty()
                                 ? Navegador->Q_Empresa.fieldByName("CODIGO_EMPRESA").value()
                                 : Campo("CODIGO_EMPRESA");
    // This setting switches on the price index handling: the lookups are then limited to one
    // company, and the index name is added to the description.
    const bool indice = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toString() == u"5860";
    // The condition goes into the statement as text, so the company is reduced to a whole number
    // first: company 3 gives "CODIGO_EMPRESA = 3". When neither case applies, the table is looked
    // up by its number alone.
    const QString condicaoEmpresa =
        descentralizada || indice ? QStringLiteral("CODIGO_EMPRESA = ") + QString::number(qint64(empresa.toDouble()))
                                  : QString();
    QString descricao = BuscaValor(QStringLiteral("ZELTA_VEN.TABELA_PRECO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("NUMERO_TABELA"), condicaoEmpresa, numero.toString())
                            .toString();
    if (indice) {
        db::Query q(DataBaseName());
        q.open(QString::fromUtf8(kSqlIndiceTabela),
               {{QStringLiteral("NUMERO_TABELA"), numero}, {QStringLiteral("CODIGO_EMPRESA"), empresa}});
        // Zero stands for no index found. With index handling off this line isn't reached and the
        // remembered index keeps its earlier value.
        IndicePrecoLembrado = q.isEmpty() ? 0 : q.fieldByName("CODIGO_INDICE").asFloat();
        if (!q.isEmpty()) {
            // A table described as "Atacado" with an index called "Mensal" is shown as "Atacado -
            // Mensal". This is why the description is written to the order after this block and
            // not before it.
            descricao += QStringLiteral(" - ") + q.fieldByName("DESCRICAO").asString();
            aplicaQuantidade(q.fieldByName("TIPO_QTDE_NEGOCIADA").asString(),
                             int(q.fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger()));
        }
    }
    escreve("DESCRICAO_TABELA_PRECO", descricao);
    // The flag is set once the values are in the order, and it must come before CabecalhoCompleto,
    // which reads it and may start an item relying on those values.
    TabelaPreco_OK = true;
    AtualizaQuantidadeNegociada();
    CabecalhoCompleto();
}

// Works from the typed code, finds the condition's sequential key and tests that key against the
// customer, the instalments and the price table. Each failed test throws, so the flag and the
// refreshes at the end are reached only when all three pass.
void TF_DigitacaoPedidoDetalhe::DBEdit6Exit() {
    db::Query& p = Pedido();
    const QString codigo = DBEdit6->text().trimmed();
    if (codigo.isEmpty()) {
        if (editando(p)) {
            escreve("DESCRICAO_CONDICAO_PAGAMENTO", QString());
            // The key is cleared along with the description. The species search and DBEdit11Exit
            // read it, and would otherwise go on testing against a condition the user has removed.
            escreve("SEQUENCIAL_CONDICAO_PAGAMENTO", QVariant());
        }
        return;
    }
    const QVariant sequencial =
        BuscaValor(QStringLiteral("ZELTA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                   QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo);
    // A code "0" that matches nothing is passed over silently. Any other unknown code goes on with
    // an empty key, finds no row in the customer test and is refused there.
    if ((vazio(sequencial) && codigo == u"0") || !RegistroAlterado(&p)) return;
    escreve("DESCRICAO_CONDICAO_PAGAMENTO",
            BuscaValor(QStringLiteral("ZELTA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo));
    escreve("SEQUENCIAL_CONDICAO_PAGAMENTO", sequencial);
    // Runs a statement and reports whether it returned a row. The queries given to it select the
    // constant 1, since no value from them is needed.
    const auto existe = [](const char* sql, const Parametros& binds) {
        db::Query q(DataBaseName());
        abreCom(q, QString::fromUtf8(sql), binds);
        return !q.isEmpty();
    };
    if (!existe(kSqlCondicaoDoCliente, {{QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), sequencial},
                                        {QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")},
                                        {QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")}})) {
        // This refusal shows an error rather than a warning and doesn't use recusa, but it ends
        // the handler in the same way, by throwing Abort.
        ui::Dialogs::messageDlg(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"),
                                ui::mtError, ui::mbOK);
        throw Abort();
    }
    if (!existe(kSqlParcelasCondicao, {{QStringLiteral("CODIGO"), codigo}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"));
    // The table number has to be in the order already. With none, the three branches of the query
    // compare against null, return nothing, and the condition is refused.
    if (!existe(kSqlCondicaoDaTabela, {{QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), sequencial},
                                       {QStringLiteral("NUMERO_TABELA"), Campo("NUMERO_TABELA")}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"));
    // Set after the three tests and before CabecalhoCompleto, which reads it. The discounts and
    // the customer's situation are refreshed afterwards, by which time item entry may already have
    // been opened.
    CondicaoPagamento_OK = true;
    CabecalhoCompleto();
    Visualiza_Descontos();
    AtualizaSituacaoCliente();
}

// Two separate questions are asked about the species: does the order's condition permit it, and
// does the customer or agent have it. The first is skipped when the order has no condition yet,
// the second when the system chooses the species.
void TF_DigitacaoPedidoDetalhe::DBEdit11Exit() {
    db::Query& p = Pedido();
    const QVariant especie = Campo("ID_ESPECIE_COBRANCA");
    if (DBEdit11->text().trimmed().isEmpty()) {
        // The three texts derived from the species are cleared together, so a blank code doesn't
        // keep the type or minimum instalment of the previous one.
        if (editando(p))
            for (const char* campo : {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"})
                escreve(campo, QString());
        return;
    }
    if (vazio(especie) || especie.toDouble() == 0 || !RegistroAlterado(&p)) return;
    // The permission test needs a condition to compare with. Without one, the description, type
    // and minimum aren't read either, and the order keeps what it had in those fields.
    if (Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").toDouble() > 0) {
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA "
                              "  FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID "
                              "   AND ZELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, "
                              ":CONDICAO) = 1"),
               {{QStringLiteral("ID"), especie}, {QStringLiteral("CONDICAO"), Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
        // No row means the species doesn't exist or the condition doesn't permit it; the query
        // can't tell which, so the message names both. The old description and minimum are cleared
        // before the refusal throws.
        if (q.isEmpty()) {
            escreve("DESCRICAO_ESPECIE_COBRANCA", QString());
            escreve("DESCR_VALOR_MIN_PARCELA", QString());
            recusa(
                QStringLiteral("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"));
        }
        escreve("DESCRICAO_ESPECIE_COBRANCA", q.fieldByName("DESCRICAO").value());
        escreve("TIPO_ESPECIE_COBRANCA", q.fieldByName("TIPO").value());
        // The minimum is shown as money only when VALIDA_MINIMO_PARCELAS is "1"; with 0 or null
        // the text is "Não há", even if a value is stored.
        escreve("DESCR_VALOR_MIN_PARCELA",
                q.fieldByName("VALIDA_MINIMO_PARCELAS").asString() != u"1"
                    ? QStringLiteral("Não há")
                    : ui::valueText(ui::ValueKind::Money, q.fieldByName("VALOR_MINIMO_PARCELA").asDecimal()));
    }
    const bool buscaEspecie =
        Navegador && Navegador->Q_Parametros.active() && !Navegador->Q_Parametros.isEmpty() &&
        Navegador->Q_Parametros.fieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").asInteger() != 0;
    if (!buscaEspecie) {
        // The query returns 1 when the link exists. The empty QVariant passed as the third
        // argument lets vazio recognise the case where it doesn't.
        const QVariant deQuem =
            especie_pagamento_cliente
                ? db::Query::scalar(QStringLiteral("SELECT 1 FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE "
                                                   " WHERE ID_ESPECIE_COBRANCA = :ID AND CODIGO_CLIENTE = :C"),
                                    {{QStringLiteral("ID"), especie}, {QStringLiteral("C"), Campo("CODIGO_CLIENTE")}},
                                    QVariant(), DataBaseName())
                : db::Query::scalar(
                      QStringLiteral("SELECT 1 FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES "
                                     " WHERE ID_ESPECIE_COBRANCA = :ID AND CODIGO_REPRESENTANTE = :R"),
                      {{QStringLiteral("ID"), especie}, {QStringLiteral("R"), Campo("CODIGO_REPRESENTANTE")}},
                      QVariant(), DataBaseName());
        if (vazio(deQuem))
            recusa(especie_pagamento_cliente
                       ? QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!")
                       : QStringLiteral("Essa Espécie Cobrança não é deste Representante!"));
    }
    EspeciePagamento_OK = true;
    // The type comes from the order's field, which was written above from the species row, so this
    // must stay below that block.
    const bool cartao = Campo("TIPO_ESPECIE_COBRANCA").toString() == u"CT";
    pnlSituacaoPagamento->setVisible(cartao);
    // The waiting text is a starting value: it is written for card payments when no status is
    // recorded yet, so a status already in the order isn't overwritten by leaving this field
    // again.
    if (cartao && editando(p) && Campo("DESCRICAO_CARTAO_SITUACAO").isNull())
        escreve("DESCRICAO_CARTAO_SITUACAO", QStringLiteral("Aguardando geração do link."));
    // Called after the payment panel has been shown or hidden, so that the adjustment sees its
    // final state.
    AjustaPainelSituacaoCliente();
    CabecalhoCompleto();
    // The focus move comes last, after item entry may have been opened, and is skipped when the
    // check box can't take the focus.
    if (CheckBox1->isEnabled() && CheckBox1->isVisible()) CheckBox1->setFocus();
}

// Writes the customer's order number straight to the database instead of leaving it for the order
// to be saved. The update goes through only if the stored number is still the one this window last
// knew, and the new number becomes the known one for the next change.
void TF_DigitacaoPedidoDetalhe::DBEdit12Exit() {
    if (!notaOrigemNaoAutorizada() || Campo("PEDIDO_CLIENTE").isNull()) return;
    // An order billed from another one whose NF-e is not authorised takes the number at once,
    // over the number the window read: one another clerk gave it meanwhile is not overwritten.
    db::Field& numero = Pedido().fieldByName(QStringLiteral("PEDIDO_CLIENTE"));
    const QVariant pedido = Campo("SEQUENCIAL_PEDIDO");
    // The field's old value is still the one first loaded, even after a direct update, so it can't
    // serve twice. Loaded as "A1" and changed to "B2", the update expects "A1"; changed again to
    // "C3", it must expect "B2", which the saved pair supplies. The pair also holds the order's
    // key, so a number remembered for another order isn't used.
    const QVariant lido = pedidoClienteGravado_.first == pedido ? pedidoClienteGravado_.second : numero.oldValue();
    db::Query q(DataBaseName());
    // Oracle never finds null equal to null and stores empty text as null. Turning both sides into
    // a space lets an order without a number match a window that read none.
    q.sql().setText(
        QStringLiteral("UPDATE ZELTA_VEN.PEDIDO set PEDIDO_CLIENTE = :PEDIDO_CLIENTE "
                       " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                       "   AND NVL(PEDIDO_CLIENTE, ' ') = NVL(:PEDIDO_CLIENTE_LIDO, ' ')"));
    q.paramByName(QStringLiteral("PEDIDO_CLIENTE")).setValue(numero.asString());
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    // A null is passed on as null and anything else as text, in keeping with the NVL comparison in
    // the statement.
    q.paramByName(QStringLiteral("PEDIDO_CLIENTE_LIDO")).setValue(lido.isNull() ? QVariant() : QVariant(lido.toString()));
    // The transaction starts before the update so that the check below can still stop it: commit
    // is reached only if requireWritten returns without throwing.
    db::Transaction t(q.database());
    q.execSql();
    db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                       {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
    t.commit();
    // Remembered after the commit and not before. If a failed update were recorded here, the next
    // attempt would expect a number that the database never received.
    pedidoClienteGravado_ = {pedido, numero.asString()};
}

namespace detalhe {

// The inner query builds the item rows and the outer one numbers them from 0 and adds order totals
// that count items labelled 'CANCELADO' as 0. CONFIG_ZELTA is joined without a condition, so it
// must hold exactly one row or items would repeat or vanish. QUANTIDADE_ITEM turns weight into
// pieces, with a minimum of 1: for an unshipped item, 100 kg at an average of 15 gives 7, and 3 kg
// gives 1.
const char* const kSqlItemPedido = R"(SELECT /*PRG#270*/ X.*, ROWNUM - 1 NUM_LINHA,
       SUM(DECODE(X.ROTULO, 'CANCELADO', 0, X.VALOR_TOTAL)) OVER () VALOR_TOTAL_GERAL_PEDIDO,
       SUM(DECODE(X.ROTULO, 'CANCELADO', 0, X.QUANTIDADE_ITEM)) OVER () TOTAL_QUANTIDADE_ITEM,
       ZELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(X.SEQUENCIAL_TABELA_PRECO, X.SEQUENCIAL_PRODUTO, X.QUANTIDADE_ITEM)
       QUANTIDADE_ITEM_FATOR
  FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO,
               ROUND(I.QUANTIDADE, 3) QUANTIDADE, ROUND(I.QUANTIDADE_ORIGINAL, 3) QUANTIDADE_ORIGINAL,
               NVL(I.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE,
               I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.VALOR_UNITARIO_MINIMO, I.PESO_MINIMO_NEGOCIADO,
               I.ACRESCIMO_FINANCEIRO, I.DESCONTO, I.DATA_VALIDADE,
               I.MODO_EMBARQUE, I.PRECO_CUSTO, I.EXPEDIDO EXPEDIDO_ITEM, I.ROTULO, I.COMISSAO, I.QUANTIDADE_EXPEDIDO,
               I.QUANTIDADE_PESO, I.QUANTIDADE_PESO_BRUTO, I.OBSERVACAO, I.PESO_MEDIO_ESTOQUE, I.TIPO_UNIDADE_MEDIDA UNIDADE,
               I.LIMITE_CREDITO_CLIENTE, NVL(I.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO,
               NVL(I.ID_CAMPANHA_FIFO, 0) ID_CAMPANHA_FIFO, I.QUANTIDADE_AUXILIAR,
               I.SEQUENCIAL_PRODUTO_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO, I.QUANTIDADE_FATURAMENTO,
               I.VALOR_UNITARIO_FATURAMENTO,
               (SELECT PF.CODIGO_PRODUTO FROM ZELTA_VEN.PRODUTO PF
                 WHERE PF.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO_FATURAMENTO) CODIGO_PRODUTO_FATURAMENTO,
               (SELECT PF.DESCRICAO FROM ZELTA_VEN.PRODUTO PF
                 WHERE PF.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO_FATURAMENTO) NOME_PRODUTO_FATURAMENTO,
               (SELECT UF.DESCRICAO FROM ZELTA_MAT.UNIDADE_MEDIDA UF
                 WHERE UF.CODIGO_UNIDADE_MEDIDA = I.UNIDADE_MEDIDA_FATURAMENTO) DESC_UNIDADE_MEDIDA_FAT,
               I.VALOR_UNITARIO_FATURAMENTO * I.QUANTIDADE_FATURAMENTO VALOR_TOTAL_FATURAMENTO,
               (SELECT CF.DESCRICAO FROM ZELTA_VEN.CAMPANHA_FIFO CF
                 WHERE CF.ID_CAMPANHA_FIFO = I.ID_CAMPANHA_FIFO) DESCRICAO_CAMPANHA,
               NVL(I.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO) SEQUENCIAL_TABELA_PRECO,
               PR.CODIGO_PRODUTO, PR.DESCRICAO NOME, PR.TIPO_CLASSIFICACAO, PR.SEQUENCIAL_LINHA, PR.PESO_MEDIO,
               I.NUMERO_DRAWNBACK, I.CODIGO_PRODUTO_CLIENTE, I.CODIGO_ITEM_PEDIDO_CLIENTE,
               NVL(I.PERMITE_CARREGAR_PRODUCAO_DIA, 0) PERMITE_CARREGAR_PRODUCAO_DIA,
               NVL(I.DESATIVAR_CONTRATO, 0) DESATIVAR_CONTRATO, I.ID_ORDEM_VENDA,
               (SELECT OV.DESCRICAO FROM ZELTA_VEN.ORDEM_VENDA OV
                 WHERE OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA) DESC_ORDEM_VENDA,
               I.ID_DESTINO_ABATE,
               (SELECT DA.DESCRICAO FROM ZELTA_PEC.DESTINO_ABATE DA
                 WHERE DA.ID_DESTINO_ABATE = I.ID_DESTINO_ABATE) DESCRICAO_DESTINO_ABATE,
               DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', I.TIPO_UNIDADE_MEDIDA) TIPO_UNIDADE_MEDIDA,
               DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,
               ZELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(I.EXPEDIDO, I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE_PESO,
                   I.VALOR_UNITARIO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE, I.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_MEDIDA,
                   PR.CODIGO_UNIDADE_MEDIDA_PESO, PR.PESO_LIQUIDO, C.CODIGO_PAIS_EMPRESA, :V_INDICE_DOLAR, NULL, 2) VALOR_TOTAL,
               (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L
                 WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO,
               CASE WHEN NVL(I.EXPEDIDO, 0) <> 0 AND NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO
                    WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(PR.PESO_MEDIO, NVL(PR.PESO_LIQUIDO, 1))
                    ELSE I.QUANTIDADE END PESO_ITEM,
               CASE WHEN NVL(I.EXPEDIDO, 0) <> 0 THEN NVL(I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE)
                    WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE
                    ELSE GREATEST(ROUND(I.QUANTIDADE / NVL(PR.PESO_MEDIO, 1)), 1) END QUANTIDADE_ITEM,
               TO_CHAR(0, 'FM9999990D0000') PRECO_MINIMO,
               T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA
          FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR, ZELTA_VEN.PEDIDO P, ZELTA.CONFIG_ZELTA C,
               ZELTA_VEN.TABELA_PRECO T
         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
           AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
           AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
           AND T.SEQUENCIAL_TABELA_PRECO (+) = NVL(I.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO)
         ORDER BY I.SEQUENCIAL_ITEM_PEDIDO) X)";

// Parameters carry the column names of the item query, where two names mislead: EXPEDIDO there is
// a count of lots and TIPO_UNIDADE_MEDIDA a label such as 'KG'. The stored values are in
// EXPEDIDO_ITEM and UNIDADE, so those are written. :QUANTIDADE fills both QUANTIDADE and
// QUANTIDADE_ORIGINAL, so a new item starts with the two equal.
const char* const kUpdItemInsert = R"(INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,
       SEQUENCIAL_PEDIDO, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, ACRESCIMO_FINANCEIRO, DESCONTO,
       TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PRECO_CUSTO, EXPEDIDO, COMISSAO, QUANTIDADE_ORIGINAL, OBSERVACAO,
       PESO_MEDIO_ESTOQUE, SEQUENCIAL_TABELA_PRECO, LIMITE_CREDITO_CLIENTE, NUMERO_DRAWNBACK,
       CODIGO_PRODUTO_CLIENTE, CODIGO_ITEM_PEDIDO_CLIENTE, VALOR_UNITARIO_MINIMO, PESO_MINIMO_NEGOCIADO,
       ID_CAMPANHA_FIFO, QUANTIDADE_AUXILIAR, SEQUENCIAL_PRODUTO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO,
       QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, PERMITE_CARREGAR_PRODUCAO_DIA, DESATIVAR_CONTRATO,
       ID_ORDEM_VENDA, ID_DESTINO_ABATE)
VALUES (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, :QUANTIDADE, :VALOR_UNITARIO,
       :VALOR_UNITARIO_TABELA, NVL(:ACRESCIMO_FINANCEIRO, 0), :DESCONTO, :UNIDADE, :MODO_EMBARQUE, :PRECO_CUSTO,
       :EXPEDIDO_ITEM, :COMISSAO, :QUANTIDADE, :OBSERVACAO, :PESO_MEDIO_ESTOQUE, :SEQUENCIAL_TABELA_PRECO,
       :LIMITE_CREDITO_CLIENTE, :NUMERO_DRAWNBACK,
       :CODIGO_PRODUTO_CLIENTE, :CODIGO_ITEM_PEDIDO_CLIENTE, :VALOR_UNITARIO_MINIMO, :PESO_MINIMO_NEGOCIADO,
       :ID_CAMPANHA_FIFO, :QUANTIDADE_AUXILIAR, :SEQUENCIAL_PRODUTO_FATURAMENTO, :UNIDADE_MEDIDA_FATURAMENTO,
       :QUANTIDADE_FATURAMENTO, :VALOR_UNITARIO_FATURAMENTO, NVL(:PERMITE_CARREGAR_PRODUCAO_DIA, 0),
       NVL(:DESATIVAR_CONTRATO, 0), :ID_ORDEM_VENDA, :ID_DESTINO_ABATE))";

// QUANTIDADE_ORIGINAL isn't updated, so an item entered with 100 and changed to 80 keeps 100 as
// its original quantity. COMISSAO, ID_CAMPANHA_FIFO and the link to the order also stay as
// inserted. Shipped quantities, weights and DATA_VALIDADE are written here though the insert
// leaves them out. The row is found by the key's old value.
const char* const kUpdItemModify = R"(UPDATE ZELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,
       QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,
       ACRESCIMO_FINANCEIRO = NVL(:ACRESCIMO_FINANCEIRO, 0), DESCONTO = :DESCONTO, TIPO_UNIDADE_MEDIDA = :UNIDADE,
       MODO_EMBARQUE = :MODO_EMBARQUE, PRECO_CUSTO = :PRECO_CUSTO, EXPEDIDO = :EXPEDIDO_ITEM, OBSERVACAO = :OBSERVACAO,
       PESO_MEDIO_ESTOQUE = :PESO_MEDIO_ESTOQUE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,
       DATA_VALIDADE = :DATA_VALIDADE, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,
       QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO,
       LIMITE_CREDITO_CLIENTE = :LIMITE_CREDITO_CLIENTE, NUMERO_DRAWNBACK = :NUMERO_DRAWNBACK,
       CODIGO_PRODUTO_CLIENTE = :CODIGO_PRODUTO_CLIENTE, CODIGO_ITEM_PEDIDO_CLIENTE = :CODIGO_ITEM_PEDIDO_CLIENTE,
       VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO, PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,
       QUANTIDADE_AUXILIAR = :QUANTIDADE_AUXILIAR, SEQUENCIAL_PRODUTO_FATURAMENTO = :SEQUENCIAL_PRODUTO_FATURAMENTO,
       UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,
       VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,
       PERMITE_CARREGAR_PRODUCAO_DIA = NVL(:PERMITE_CARREGAR_PRODUCAO_DIA, 0),
       DESATIVAR_CONTRATO = NVL(:DESATIVAR_CONTRATO, 0), ID_ORDEM_VENDA = :ID_ORDEM_VENDA,
       ID_DESTINO_ABATE = :ID_DESTINO_ABATE
 WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO)";

// Like the update, it identifies the row by the key's old value, so it removes at most the one
// item with that key.
const char* const kUpdItemDelete =
    R"(DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO)";

// Freight modes the company's NF-e layout allows: the others with the
// company default marked, and the customer's own mode with its charge flag.
const char* const kSqlModalidadePadrao = R"(SELECT /*PRG#270*/ CODIGO_MODALIDADE_FRETE,
       SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESC_MODALIDADE, PADRAO, COBRAR_FRETE_VENDA
  FROM (SELECT M.CODIGO_MODALIDADE_FRETE, M.DESCRICAO,
               DECODE(M.CODIGO_MODALIDADE_FRETE, PAR.FRETE_PADRAO, 1, 0) PADRAO, 0 COBRAR_FRETE_VENDA
          FROM ZELTA_FIS.MODALIDADE_FRETE_NFE M, ZELTA_VEN.PARAMETROS PAR
         WHERE PAR.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND (M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4)
                OR TO_NUMBER(SUBSTR(NVL(PAR.VERSAO_XML_NFE, '0'), 1, 1)) >= 4)
           AND M.CODIGO_MODALIDADE_FRETE <> NVL((SELECT C.CODIGO_MODALIDADE_FRETE FROM ZELTA_FIN.CLIENTE C
                                                   WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE), -1)
        UNION ALL
        SELECT M.CODIGO_MODALIDADE_FRETE, M.DESCRICAO, 1 PADRAO, NVL(C.COBRAR_FRETE_VENDA, 0) COBRAR_FRETE_VENDA
          FROM ZELTA_FIS.MODALIDADE_FRETE_NFE M, ZELTA_FIN.CLIENTE C, ZELTA_VEN.PARAMETROS PAR
         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE
           AND M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE
           AND PAR.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND (M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4)
                OR TO_NUMBER(SUBSTR(NVL(PAR.VERSAO_XML_NFE, '0'), 1, 1)) >= 4))
 ORDER BY PADRAO DESC, CODIGO_MODALIDADE_FRETE ASC)";

// Unlike the validity and search queries it doesn't ask for an active category, so an order whose
// category has since been deactivated still finds its row.
const char* const kSqlCategoria = R"(SELECT * FROM ZELTA_VEN.CATEGORIA_PEDIDO
 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO)";

// The situation: the order's stored letter read with its items' progress, the
// agent's minimum for the collection species and the company's automatic cut.
const char* const kSqlBuscaSituacao = R"(SELECT /*PRG#270*/ X.*,
       CASE WHEN X.FECHADO = 1 AND X.SITUACAO = 'E' AND X.QUANTIA_ITENS > 0
                 AND (X.PEDIDO_MIX = 0 OR (X.PEDIDO_MIX = 1 AND X.FECHADO = 1))
                 AND (X.VALOR_TOTAL >= X.PEDIDO_MINIMO OR X.CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'
            WHEN X.SITUACAO <> 'C'
                 AND (X.FECHADO = 0 OR X.QUANTIA_ITENS = 0
                      OR (X.VALOR_TOTAL < X.PEDIDO_MINIMO AND X.CORTE_AUTOMATICO_PEDIDO = 0)
                      OR X.SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'
            WHEN X.SITUACAO = 'A' AND (X.QUANTIDADE_EXPEDIDO <> 0 OR X.QUANTIDADE_PESO <> 0)
                 AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'Em Expedição'
            WHEN X.SITUACAO = 'A' AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'Expedido'
            WHEN X.SITUACAO = 'A' THEN 'Aprovado'
            WHEN X.SITUACAO = 'C' THEN 'Cancelado'
            WHEN X.SITUACAO = 'F' THEN 'Faturado'
            WHEN X.SITUACAO = 'R' THEN 'Reprovado'
       END SITUACAO_PED,
       CASE WHEN X.SITUACAO = 'C' THEN 'CANCELADO'
            WHEN X.NOTA_SAIDA > 0 OR X.V_PEDIDO_PLATAFORMA = 1 OR (X.DESCONTO_ESPECIAL = 100 AND X.SITUACAO = 'F')
            THEN 'FATURADO'
            WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'
            ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,
       CASE WHEN X.SITUACAO = 'C' THEN 'CA'
            WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C'
            ELSE 'E' END SITUACAO_PEDIDO
  FROM (SELECT P.SEQUENCIAL_PEDIDO, P.SITUACAO, P.SITUACAO_SINTEGRA, P.SEQUENCIAL_ROMANEIO, P.DESCONTO_ESPECIAL,
               NVL(P.FECHADO, 0) FECHADO, NVL(PAR.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,
               (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,
               CASE WHEN NVL(P.PEDIDO_PLATAFORMA, 0) = 1 AND EXISTS
                         (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO D
                           WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                             AND D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) THEN 1 ELSE 0 END V_PEDIDO_PLATAFORMA,
               NVL((SELECT SUM(ROUND(NVL(
                       CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN
                                 CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                                           AND NVL(PR.CODIGO_UNIDADE_MEDIDA_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                                      THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0,
                                                  I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)),
                                                  I.QUANTIDADE_PESO) * I.VALOR_UNITARIO
                                      WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                                      THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO)
                                           * I.VALOR_UNITARIO
                                      ELSE DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO)
                                           * I.VALOR_UNITARIO END
                            ELSE CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                                           AND NVL(PR.CODIGO_UNIDADE_MEDIDA_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                                      THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)) * I.VALOR_UNITARIO
                                      WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * I.VALOR_UNITARIO
                                      ELSE NVL(I.QUANTIDADE, 0) * I.VALOR_UNITARIO END
                       END, 0), 2))
                      FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
                     WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO), 0)
               VALOR_TOTAL,
               NVL((SELECT MAX(ECR.VALOR_PEDIDO_MINIMO) FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES ECR
                     WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
                       AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,
               (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,
               (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I
                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO,
               (SELECT NVL(SUM(I.QUANTIDADE_PESO), 0) FROM ZELTA_VEN.ITEM_PEDIDO I
                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIDADE_PESO,
               (SELECT NVL(SUM(I.QUANTIDADE_EXPEDIDO), 0) FROM ZELTA_VEN.ITEM_PEDIDO I
                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIDADE_EXPEDIDO,
               CASE WHEN (T.TIPO_QTDE_NEGOCIADA <> 'P' AND T.VARIACAO_UNIDADE_VENDIDA = 1)
                         OR T.VARIACAO_UNIDADE_VENDIDA = 0 THEN 0
                    WHEN T.TIPO_QTDE_NEGOCIADA = 'P' AND T.VARIACAO_UNIDADE_VENDIDA = 1 THEN 1 END PEDIDO_MIX
          FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.PARAMETROS PAR
         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
           AND P.SEQUENCIAL_PEDIDO > 0
           AND T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO
           AND PAR.CODIGO_EMPRESA (+) = P.CODIGO_EMPRESA) X)";

} // namespace detalhe

} // namespace zelta
