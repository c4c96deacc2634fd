// The order entry of a goods return: header, items and closing.
#include "invoices/U_DevolucaoDigitacaoPedido.h"

#include "frame/C_OrdenaTitulo.h"
#include "invoices/PesquisaDevolucao.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "invoices/U_AprovacaoTituloPagarDetalhe.h"
#include "invoices/U_DevolucaoMercadoriaAssistente.h"
#include <QScopeGuard>
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_DevolucaoMercadoria.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace zelta {

namespace {

using core::Decimal;

// Callers that count rows pass 0 as `padrao`, so that the toInt() after the call reads a missing
// value as no rows. Where `padrao` is left out, it is a null QVariant, which turns into an empty
// text or 0 when the caller converts it.
QVariant valor(const QString& sql, db::Query::Binds binds, const QVariant& padrao = {}) {
    return db::Query::scalar(sql, binds, padrao);
}
// A null column counts as zero, so the price and credit arithmetic below needs no null checks of
// its own. A caller that must tell null from zero has to test the field before it comes here.
Decimal decimal(const db::Field& f) { return f.isNull() ? Decimal() : f.asDecimal(); }
Decimal centavos(const Decimal& v) { return v.rounded(2, core::Rounding::HalfUp); }

// For statements whose number of rows does not matter to the caller. Where a missing row means
// that somebody else changed the data, executaContando is used instead and its count is checked.
// Parameters are set by name after the text, so a name that occurs several times in the statement
// is given once.
void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, v] : binds) q.paramByName(nome).setValue(v);
    q.execSql();
}

// The same, counting the rows reached.
qint64 executaContando(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
    // The count has to be read from the same query object right after execSql(), which is why this
    // does not simply call executa: that one drops its query on return.
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, v] : binds) q.paramByName(nome).setValue(v);
    q.execSql();
    return q.rowsAffected();
}

// The re-billing order this window typed, dropped on leaving with the items
// the window counted and the return's link: one another clerk gave an item
// or billed meanwhile is refused and kept whole.
void excluiPedidoDigitado(const QVariant& pedido, qint64 itensLidos, const QVariant& devolucao) {
    // A condition shared by the delete of the items and the delete of the order. An invoice in
    // situation 'C' or 'R' does not block the deletion, while one without a situation is read as
    // 'G' and does. The text starts with " AND", so it can only be appended to a statement that
    // already has a WHERE, and it needs the bind :PEDIDO.
    const QString semNota = QStringLiteral(
        " AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = :PEDIDO "
        "                  AND NVL(NS.SITUACAO, 'G') NOT IN ('C', 'R'))");
    // The items go first, because the delete of the order below asks that none be left. The number
    // deleted is held against the number the caller counted: with 3 items counted and a fourth
    // added by someone else, 4 rows are reached and the two numbers differ. If the order was
    // billed meanwhile, the condition makes it 0 rows. The caller must have a transaction open, so
    // that a refusal here also undoes whatever was already deleted.
    db::requireWrittenAll(
        executaContando(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO") + semNota,
                        {{QStringLiteral("PEDIDO"), pedido}}),
        itensLidos);
    // A null :DEVOLUCAO drops the order's links to whichever return they belong to; a given id
    // drops just the link to that return. No count is checked, since an order may have no link at
    // all.
    executa(QStringLiteral("DELETE FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                           "   AND (:DEVOLUCAO IS NULL OR ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO)"),
            {{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("DEVOLUCAO"), devolucao}});
    // The order goes last, and only if it has no items and no valid invoice. This also covers an
    // order without items that was billed meanwhile: deleting its items reaches 0 rows, exactly
    // the 0 expected, and it is this statement that then reaches nothing and brings the conflict
    // to light.
    const qint64 pedidos = executaContando(
        QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                       "   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO)") +
            semNota,
        {{QStringLiteral("PEDIDO"), pedido}});
    db::requireWritten(pedidos, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                       {{QStringLiteral("PEDIDO"), pedido}});
}

// The items of one order as the grid shows them. VALOR_TOTAL depends on the unit: for 'U' it is
// quantity × net weight × price, so 4 units of 2.5 kg at 3.00 give 30.00; for the others it is
// quantity × price, so 10 kg at 3.00 give 30.00 as well. UNIDADE is derived from
// TIPO_UNIDADE_MEDIDA and is not a stored column; Q_Item_PedidoBeforePost turns an edited UNIDADE
// back into the stored letter. EXPEDIDO here is the number of lots of the item, while the item's
// own column comes out as EXPEDIDO_ITEM.
const char* const kItens = R"(SELECT /*PRG #5122*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO,
       I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.ACRESCIMO_FINANCEIRO, I.DESCONTO, I.DATA_VALIDADE,
       I.MODO_EMBARQUE, I.PRECO_CUSTO, I.EXPEDIDO EXPEDIDO_ITEM, I.ROTULO, I.QUANTIDADE_FATURAMENTO,
       I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO, I.PESO_MINIMO_NEGOCIADO, I.VALOR_UNITARIO_MINIMO,
       I.TIPO_UNIDADE_MEDIDA, DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'KG') UNIDADE,
       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESCRICAO_UNIDADE,
       PR.CODIGO_PRODUTO, PR.DESCRICAO NOME, PR.PESO_BRUTO,
       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', ROUND(I.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) * I.VALOR_UNITARIO, 2),
              ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2)) VALOR_TOTAL,
       (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND I.SEQUENCIAL_ITEM_PEDIDO > 0
   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)";

// The price conditions for one product under the terms of the order. Q_Item_PedidoBeforePost binds
// the named arguments and reads the columns it needs with findField, so a column that the function
// does not return is treated as absent instead of raising an error. The arguments are positional,
// so their order must follow the function's own.
const char* const kPpl = R"(SELECT * FROM TABLE(ZELTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO,
       :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,
       :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, NULL, NULL, NULL)))";

// The new load on the orders this window typed, none billed by another clerk
// meanwhile: a billed order keeps the load its invoice went out on.
void carregaPedidosSelecionados(double romaneio) {
    // DISTINCT matters: the update below reaches each order once even when its number is listed
    // twice. With the numbers 10, 11 and 11 the selection counts 2, the same as the rows updated;
    // a plain count would give 3 and never agree.
    const qint64 selecionados =
        db::Query::scalar(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"), {}, 0,
                          DataBaseName())
            .toLongLong();
    // An order with a valid invoice is left out of the update, so the rows reached fall below the
    // number selected and the difference shows that one was billed meanwhile. It runs inside the
    // transaction of FormClose, which has already inserted the load that :R points to.
    db::requireWrittenAll(
        executaContando(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :R "
                                       "WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0) "
                                       "  AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA NS "
                                       "                   WHERE NS.SEQUENCIAL_PEDIDO = ZELTA_VEN.PEDIDO.SEQUENCIAL_PEDIDO "
                                       "                     AND NVL(NS.SITUACAO, 'G') NOT IN ('C', 'R'))"),
                        {{QStringLiteral("R"), romaneio}}),
        selecionados);
}

} // namespace

// Maps one key to the text of the UNIDADE column, whatever its case: 'k', 'g' and 'p' give "KG",
// 'n' and 'u' give "UN". An empty result means that the key names no unit, and the caller then
// leaves the field as it was. The two texts are the same ones that kItens derives and
// Q_Item_PedidoBeforePost reads back.
QString TF_DevolucaoDigitacaoPedido::UnidadeDaTecla(QChar tecla) {
    switch (tecla.toUpper().unicode()) {
    case 'G':
    case 'K':
    case 'P': return QStringLiteral("KG");
    case 'N':
    case 'U': return QStringLiteral("UN");
    default: return QString();
    }
}

// Asked anew for each item posted, so a change to the setting counts from the next item on. A
// value other than 1, including none, turns off the price limits but not the check that the
// product belongs to the price table.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() {
    try {
        return valor(QStringLiteral("SELECT UTILIZA_TABELA_PRECO FROM ZELTA.CONFIG_ZELTA"), {}).toInt() == 1;
    } catch (const std::exception&) {
        // A database without the setting does not check prices.
        return false;
    }
}

// The header is not a dataset of this window: DS_Pedido looks at the assistant's order query, so
// what is typed here changes the assistant's record directly. The assistant is held by reference
// and must outlive the window. The items, on the other hand, have their own query, with an update
// object that writes them.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(TF_DevolucaoMercadoriaAssistente& assistente, QWidget* owner)
    : TF_DetailGrid2(owner), DS_Pedido(QStringLiteral("DS_Pedido"), &assistente.Q_Pedido()),
      Q_Item_Pedido(DataBaseName(), QStringLiteral("Q_Item_Pedido")), U_Item_Pedido(QStringLiteral("U_Item_Pedido")),
      DS_Item_Pedido(QStringLiteral("DS_Item_Pedido"), &Q_Item_Pedido), assistente_(assistente) {
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    setCaption(QStringLiteral("Digitação Pedido"));
    resize(900, 560);
    Q_Item_Pedido.sql().setText(QString::fromUtf8(kItens));
    // Only these columns are written back; the others of kItens come from the product, are
    // calculated, or are not changed in this window. A column made editable in the grid must be
    // added here too, or its change is lost at the reload after the post. The row is found by the
    // key it had when it was read.
    U_Item_Pedido.modifySQL().setText(QStringLiteral(R"(UPDATE ZELTA_VEN.ITEM_PEDIDO
   SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,
       PRECO_CUSTO = :PRECO_CUSTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,
       UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,
       VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO, PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,
       VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO)"));
    U_Item_Pedido.deleteSQL().setText(
        QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    // Items come in only through "&Adiciona Itens" and the composition.
    U_Item_Pedido.insertSQL().setText(QStringLiteral("/* no insert */"));
    // With cached updates a post or a delete stays in memory until applyUpdates() sends it through
    // the statements above. Code that changes an item must therefore apply and commit the updates
    // before it queries ITEM_PEDIDO, or it will read the old rows.
    Q_Item_Pedido.setCachedUpdates(true);
    Q_Item_Pedido.setUpdateObject(&U_Item_Pedido);
    Q_Item_Pedido.setKeyFields(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    // Refuses the insert at its start, so moving past the last row of the grid cannot open an
    // empty item. It belongs with the insert statement above, which is only an SQL comment.
    Q_Item_Pedido.beforeInsert = [](db::DataSet&) { throw Abort(); };
    Q_Item_Pedido.beforePost = [this](db::DataSet& d) { Q_Item_PedidoBeforePost(d); };
    // Each posted item is written at once and the list is read again, because the total, the unit
    // texts and the weight are calculated from the stored row. The key is taken before AbreItens
    // closes the query, since afterwards the position is gone; locate then puts the clerk back on
    // the item just edited.
    Q_Item_Pedido.afterPost = [this](db::DataSet& d) {
        const QVariant item = d.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
        Q_Item_Pedido.applyUpdates();
        Q_Item_Pedido.commitUpdates();
        AbreItens();
        Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
    };
    // The fields are set up at each opening, because AbreItens closes and opens the query again
    // after every change.
    Q_Item_Pedido.afterOpen = [](db::DataSet& d) {
        for (const char* c : {"VALOR_TOTAL", "DESCONTO"})
            ui::setValueKind(d.fieldByName(c), ui::ValueKind::Money);
        for (const char* c : {"VALOR_UNITARIO", "PRECO_CUSTO", "QUANTIDADE", "VALOR_UNITARIO_FATURAMENTO",
                              "QUANTIDADE_FATURAMENTO"})
            ui::setValueKind(d.fieldByName(c), ui::ValueKind::Money);
    };

    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    // Builds one edit tied to a column of the order header and returns it for the member that
    // keeps it. The object name given here is what identifies the control at run time, so it is
    // kept equal to the member's name.
    const auto edita = [&](const char* nome, const char* campo, int largura) {
        auto* e = LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), painel), &DS_Pedido, campo);
        e->setMaximumWidth(largura);
        return e;
    };
    DBEdit_Empresa = edita("DBEdit_Empresa", "CODIGO_EMPRESA", 70);
    B_PesquisaEmpresa = BotaoPesquisa("B_PesquisaEmpresa", painel);
    L_Empresa = new QLabel(painel);
    L_Empresa->setObjectName(QStringLiteral("L_Empresa"));
    f->addRow(QStringLiteral("Empresa"), LinhaControles(painel, {DBEdit_Empresa, B_PesquisaEmpresa, L_Empresa}));
    DBEdit_Cliente = edita("DBEdit_Cliente", "CODIGO_ENTIDADE_CLIENTE", 100);
    B_PesquisaCliente = BotaoPesquisa("B_PesquisaCliente", painel);
    L_Cliente = new QLabel(painel);
    L_Cliente->setObjectName(QStringLiteral("L_Cliente"));
    f->addRow(QStringLiteral("Cliente"), LinhaControles(painel, {DBEdit_Cliente, B_PesquisaCliente, L_Cliente}));
    DBEdit_Representante = edita("DBEdit_Representante", "CODIGO_ENTIDADE_REPRESENTANTE", 100);
    B_PesquisaRepresentante = BotaoPesquisa("B_PesquisaRepresentante", painel);
    L_Representante = new QLabel(painel);
    L_Representante->setObjectName(QStringLiteral("L_Representante"));
    f->addRow(QStringLiteral("Representante"),
              LinhaControles(painel, {DBEdit_Representante, B_PesquisaRepresentante, L_Representante}));
    const auto rotulo = [painel](const char* nome) {
        auto* l = new QLabel(painel);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    // Unlike the plain rows, this one keeps the row's container in a member passed by reference.
    // FormShow and MostraSecao need that container to show or hide the edit, its button and its
    // label together.
    const auto linha = [&](const char* titulo, QWidget*& painelLinha, std::initializer_list<QWidget*> controles) {
        painelLinha = LinhaControles(painel, controles);
        f->addRow(QString::fromUtf8(titulo), painelLinha);
    };
    DBEdit_Regiao = edita("DBEdit_Regiao", "SEQUENCIAL_REGIAO_VENDA", 100);
    B_PesquisaRegiao = BotaoPesquisa("B_PesquisaRegiao", painel);
    L_Regiao = rotulo("L_Regiao");
    linha("Região de Venda", P_Regiao, {DBEdit_Regiao, B_PesquisaRegiao, L_Regiao});
    DBEdit_Equipe = edita("DBEdit_Equipe", "CODIGO_EQUIPE_VENDA", 100);
    B_PesquisaEquipe = BotaoPesquisa("B_PesquisaEquipe", painel);
    L_Equipe = rotulo("L_Equipe");
    linha("Equipe de Venda", P_Equipe, {DBEdit_Equipe, B_PesquisaEquipe, L_Equipe});
    DBEdit_Secao = edita("DBEdit_Secao", "ID_SECAO_COMERCIAL", 100);
    B_PesquisaSecao = BotaoPesquisa("B_PesquisaSecao", painel);
    L_Secao = rotulo("L_Secao");
    linha("Seção Comercial", P_Secao, {DBEdit_Secao, B_PesquisaSecao, L_Secao});
    DBEdit_Categoria = edita("DBEdit_Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", 100);
    L_Categoria = rotulo("L_Categoria");
    B_PesquisaCategoria = BotaoPesquisa("B_PesquisaCategoria", painel);
    f->addRow(QStringLiteral("Categoria"), LinhaControles(painel, {DBEdit_Categoria, B_PesquisaCategoria, L_Categoria}));
    DBEdit_Tabela = edita("DBEdit_Tabela", "NUMERO_TABELA", 100);
    L_Tabela = rotulo("L_Tabela");
    B_PesquisaTabela = BotaoPesquisa("B_PesquisaTabela", painel);
    f->addRow(QStringLiteral("Tabela de Preço"), LinhaControles(painel, {DBEdit_Tabela, B_PesquisaTabela, L_Tabela}));
    DBEdit_Condicao = edita("DBEdit_Condicao", "CODIGO_CONDICAO_PAGAMENTO", 100);
    L_Condicao = rotulo("L_Condicao");
    B_PesquisaCondicao = BotaoPesquisa("B_PesquisaCondicao", painel);
    f->addRow(QStringLiteral("Condição de Pagamento"),
              LinhaControles(painel, {DBEdit_Condicao, B_PesquisaCondicao, L_Condicao}));
    DBEdit_Especie = edita("DBEdit_Especie", "ID_ESPECIE_COBRANCA", 100);
    L_Especie = rotulo("L_Especie");
    B_PesquisaEspecie = BotaoPesquisa("B_PesquisaEspecie", painel);
    f->addRow(QStringLiteral("Espécie de Cobrança"), LinhaControles(painel, {DBEdit_Especie, B_PesquisaEspecie, L_Especie}));
    L_LimiteCredito = rotulo("L_LimiteCredito");
    L_LimiteDebito = rotulo("L_LimiteDebito");
    L_PedidosPendentes = rotulo("L_PedidosPendentes");
    L_Saldo = rotulo("L_Saldo");
    f->addRow(QStringLiteral("Crédito / Débito / Pendentes / Saldo"),
              LinhaControles(painel, {L_LimiteCredito, L_LimiteDebito, L_PedidosPendentes, L_Saldo}));
    DBEdit_Emissao = edita("DBEdit_Emissao", "DATA_EMISSAO", 110);
    f->addRow(QStringLiteral("Emissão"), DBEdit_Emissao);
    // The discounts have a form layout of their own inside one panel. PreparaDescontos hides the
    // whole panel or single rows, and to find a row's label it casts this panel's layout to
    // QFormLayout, so the layout type must not be changed here alone.
    P_Descontos = new QWidget(painel);
    P_Descontos->setObjectName(QStringLiteral("P_Descontos"));
    auto* descontos = new QFormLayout(P_Descontos);
    descontos->setContentsMargins(0, 0, 0, 0);
    const auto desconto = [&](const char* nome, const char* campo, const char* titulo) {
        auto* e = LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), P_Descontos), &DS_Pedido, campo);
        e->setMaximumWidth(80);
        descontos->addRow(QString::fromUtf8(titulo), e);
        return e;
    };
    DBEdit_DescontoPromocional = desconto("DBEdit_DescontoPromocional", "DESCONTO_PROMOCIONAL", "Desconto Promocional");
    DBEdit_DescontoEspecial = desconto("DBEdit_DescontoEspecial", "DESCONTO_ESPECIAL", "Desconto Especial");
    DBEdit_DescontoFinanceiro = desconto("DBEdit_DescontoFinanceiro", "DESCONTO_DUPLICATA", "Desconto Financeiro");
    f->addRow(QStringLiteral("Descontos"), P_Descontos);
    // This text is not tied to the order header. FormClose reads it when it creates the load and
    // stores it in the load's observations, so it is lost if the window closes without a load
    // being created.
    M_ObsRomaneio = new QPlainTextEdit(painel);
    M_ObsRomaneio->setObjectName(QStringLiteral("M_ObsRomaneio"));
    M_ObsRomaneio->setMaximumHeight(48);
    f->addRow(QStringLiteral(" Obs. Romaneio "), M_ObsRomaneio);
    ClientLayout()->addWidget(painel);

    B_AdicionaItens = AdicionaBotao(QStringLiteral("B_AdicionaItens"), QStringLiteral("&Adiciona Itens"));
    B_Composicao = AdicionaBotao(QStringLiteral("B_Composicao"), QStringLiteral("&Composição"));
    B_ExcluiItem = AdicionaBotao(QStringLiteral("B_ExcluiItem"), QStringLiteral("Exclui Item"));
    B_Devolucao = AdicionaBotao(QStringLiteral("B_Devolucao"), QStringLiteral("&Devolução"));
    DBGrid_Itens = new ui::DataGrid(QStringLiteral("DBGrid_Itens"), this);
    DBGrid_Itens->setDataSource(&DS_Item_Pedido);
    DBGrid_Itens->setStyles(EstiloGrade());
    // The last three columns, with the billing unit, quantity and value, are shown or hidden by
    // FormShow according to the company's parameters. FormShow looks them up by field name, so the
    // names must stay the same in both places.
    const ui::ColumnSpec colunas[] = {{nullptr, "CODIGO_PRODUTO", "Produto", 70, true},
                                      {nullptr, "NOME", "Descrição", 280, true},
                                      {nullptr, "QUANTIDADE", "Quantidade", 90},
                                      {nullptr, "UNIDADE", "Unid.", 50},
                                      {nullptr, "VALOR_UNITARIO", "Valor Unitário", 100},
                                      {nullptr, "VALOR_TOTAL", "Valor Total", 110, true},
                                      {nullptr, "UNIDADE_MEDIDA_FATURAMENTO", "Unid. Fat.", 70},
                                      {nullptr, "QUANTIDADE_FATURAMENTO", "Qtde Fat.", 90},
                                      {nullptr, "VALOR_UNITARIO_FATURAMENTO", "Valor Fat.", 90}};
    DBGrid_Itens->addColumns(colunas, QStringLiteral("DBGrid_Itens"));
    DBGrid_Itens->onTitleClick = [this](QObject*, ui::GridColumn* c) { OrdenaGridPorTitulo(DBGrid_Itens, c); };
    ClientLayout()->addWidget(DBGrid_Itens, 1);
    L_Peso = new QLabel(this);
    L_Peso->setObjectName(QStringLiteral("L_Peso"));
    ClientLayout()->addWidget(L_Peso);

    using D = TF_DevolucaoDigitacaoPedido;
    // The clicks open a search and the exits check a value. After a successful pick the searches
    // call the matching exit handler themselves, so a picked code and a typed code go through the
    // same checks.
    ui::bindClick(B_PesquisaEmpresa, this, &D::B_PesquisaEmpresaClick);
    ui::bindExit(DBEdit_Empresa, this, &D::DBEdit_EmpresaExit);
    ui::bindClick(B_PesquisaCliente, this, &D::B_PesquisaClienteClick);
    ui::bindClick(B_PesquisaRepresentante, this, &D::B_PesquisaRepresentanteClick);
    ui::bindClick(B_AdicionaItens, this, &D::B_AdicionaItensClick);
    ui::bindClick(B_Composicao, this, &D::B_ComposicaoClick);
    ui::bindClick(B_ExcluiItem, this, &D::B_ExcluiItemClick);
    ui::bindClick(B_Devolucao, this, &D::B_DevolucaoClick);
    ui::bindExit(DBEdit_Cliente, this, &D::DBEdit_ClienteExit);
    ui::bindExit(DBEdit_Representante, this, &D::DBEdit_RepresentanteExit);
    ui::bindClick(B_PesquisaRegiao, this, &D::B_PesquisaRegiaoClick);
    ui::bindClick(B_PesquisaEquipe, this, &D::B_PesquisaEquipeClick);
    ui::bindClick(B_PesquisaSecao, this, &D::B_PesquisaSecaoClick);
    ui::bindExit(DBEdit_Regiao, this, &D::DBEdit_RegiaoExit);
    ui::bindExit(DBEdit_Equipe, this, &D::DBEdit_EquipeExit);
    ui::bindExit(DBEdit_Secao, this, &D::DBEdit_SecaoExit);
    ui::bindClick(B_PesquisaCategoria, this, &D::B_PesquisaCategoriaClick);
    ui::bindClick(B_PesquisaTabela, this, &D::B_PesquisaTabelaClick);
    ui::bindClick(B_PesquisaCondicao, this, &D::B_PesquisaCondicaoClick);
    ui::bindClick(B_PesquisaEspecie, this, &D::B_PesquisaEspecieClick);
    // F3 in a field runs its search.
    const std::pair<QWidget*, void (D::*)()> f3[] = {{DBEdit_Empresa, &D::B_PesquisaEmpresaClick},
                                                     {DBEdit_Regiao, &D::B_PesquisaRegiaoClick},
                                                     {DBEdit_Equipe, &D::B_PesquisaEquipeClick},
                                                     {DBEdit_Secao, &D::B_PesquisaSecaoClick},
                                                     {DBEdit_Categoria, &D::B_PesquisaCategoriaClick},
                                                     {DBEdit_Tabela, &D::B_PesquisaTabelaClick},
                                                     {DBEdit_Condicao, &D::B_PesquisaCondicaoClick},
                                                     {DBEdit_Especie, &D::B_PesquisaEspecieClick}};
    // The method pointer is copied out of the table before it is captured: `f3` is a local array
    // that is gone long before a key is pressed, so a reference into it would dangle.
    for (const auto& par : f3) {
        const auto pesquisa = par.second;
        ui::bindKeyDown(par.first, this, [this, pesquisa](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) (this->*pesquisa)();
        });
    }
    // Enter in the species field adds the returned items.
    ui::bindKeyPress(DBEdit_Especie, this, [this](QObject*, QChar& key) {
        // The key handler calls the click method directly, past the button. That is why
        // B_AdicionaItensClick checks by itself that its button is enabled and visible; otherwise
        // Enter would add the items when the button does not allow it.
        if (key == QLatin1Char('\r')) B_AdicionaItensClick();
    });
    ui::bindExit(DBEdit_Categoria, this, &D::DBEdit_CategoriaExit);
    ui::bindExit(DBEdit_Tabela, this, &D::DBEdit_TabelaExit);
    ui::bindExit(DBEdit_Condicao, this, &D::DBEdit_CondicaoExit);
    ui::bindExit(DBEdit_Especie, this, &D::DBEdit_EspecieExit);
    // Escape leads back to the agent, the value this field depends on: DBEdit_ClienteExit refuses
    // a customer that is not linked to the agent of the order. F3 is bound here and not in the
    // table above because the field handles this second key too.
    ui::bindKeyDown(DBEdit_Cliente, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) B_PesquisaClienteClick();
        if (key == Qt::Key_Escape) FocaControle(DBEdit_Representante);
    });
    ui::bindKeyDown(DBEdit_Representante, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) B_PesquisaRepresentanteClick();
    });
    ui::bindKeyPress(DBGrid_Itens, this, [this](QObject*, QChar& key) { DBGrid_ItensKeyPress(key); });
    // Comes last, when all controls, data sources and handlers exist, so that whatever reacts to
    // the creation finds the window complete.
    fireCreate();
}

// The one way this class reaches the order header. Its state (Insert, Edit or Browse) is shared
// with the assistant, and TemAlteracao and the save methods decide by it.
db::Query& TF_DevolucaoDigitacaoPedido::pedidoQuery() const { return assistente_.Q_Pedido(); }

// Sets the window up from the company's parameters, the user's rights and the state of the order.
// The parameters come first because the later steps depend on them: the agent rules on the
// order-typing filter, the condition on the right to see orders, the item grid on the billing
// criterion. The read-only switch comes at the end, so that it overrides everything enabled before
// it.
void TF_DevolucaoDigitacaoPedido::FormShow(QObject* sender) {
    FirstTabField = DBEdit_Cliente;
    TF_DetailGrid2::FormShow(sender);
    // The company of the return in progress decides the parameters; the user's current company is
    // used only when no return window exists.
    const int empresa = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->CodigoEmpresa : EmpresaAtual();
    db::Query p(DataBaseName());
    p.open(QStringLiteral("SELECT FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO, TABELA_PRECO_DESCENTRALIZADA, "
                          "HABILITA_CRITERIO_FATURAMENTO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
           {{QStringLiteral("E"), empresa}});
    // A company without a row of parameters gets neutral values: filter 0, an empty typing filter,
    // central price tables and no billing columns. The empty typing filter means that the region
    // is shown and the team hidden.
    vFiltroCategoriaVenda = p.isEmpty() ? 0 : p.fieldByName("FILTRO_CATEGORIA_PEDIDO").asInteger();
    vFiltro_digitacao_pedido = p.isEmpty() ? QString() : p.fieldByName("FILTRO_DIGITACAO_PEDIDO").asString();
    tabela_preco_descentralizada = p.isEmpty() ? 0 : p.fieldByName("TABELA_PRECO_DESCENTRALIZADA").asInteger();
    const bool criterio = !p.isEmpty() && p.fieldByName("HABILITA_CRITERIO_FATURAMENTO").asInteger() == 1;
    LimiteItensPedido = valor(QStringLiteral("SELECT LIMITE_ITENS_PEDIDO FROM ZELTA.CONFIG_ZELTA"), {}, 0).toInt();
    for (const char* c : {"UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO"})
        if (ui::GridColumn* col = DBGrid_Itens->columnByField(QString::fromLatin1(c))) col->setVisible(criterio);
    // Q_VerificaPermissao: a user who may not see every order changes no terms of a stored one.
    const int visualizar = valor(QStringLiteral("SELECT MAX(VISUALIZAR_PEDIDOS) FROM ZELTA_RH.FUNCIONARIO "
                                                "WHERE USERNAME LIKE :U"),
                                 {{QStringLiteral("U"), UsuarioAtual()}}, 1)
                               .toInt();
    // The right is kept twice, in the state shared with the order object and in this window's own
    // member, which the region search and the region check read. Both must be set together.
    digitacao.visualizarPedidos = visualizar;
    visualizar_pedidos = visualizar;
    // Agent typing: a user who is an agent types his own orders unless he may type for others.
    db::Query agente(DataBaseName());
    agente.open(QStringLiteral("SELECT R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, R.NOME FROM ZELTA_FIN.REPRESENTANTE R, "
                               "ZELTA_VEN.ENTIDADE E, ZELTA_RH.FUNCIONARIO F WHERE E.ID_ENTIDADE = R.ID_ENTIDADE "
                               "AND F.ID_ENTIDADE = E.ID_ENTIDADE AND F.USERNAME = :U"),
                {{QStringLiteral("U"), UsuarioAtual()}});
    vRepresentanteDigitando = !agente.isEmpty();
    const bool inserindoAgora = pedidoQuery().state() == db::State::Insert;
    // For a connected agent the fields are touched only under the typing filter "E". The types "S"
    // and "G" may choose another agent; for any other type the field is read-only and its search
    // disabled.
    if (vRepresentanteDigitando) {
        vCodigoRepresentanteConectado = agente.fieldByName("CODIGO_REPRESENTANTE").asFloat();
        vTipoRepresentante = agente.fieldByName("TIPO_AGENTE").asString();
        if (vFiltro_digitacao_pedido == QLatin1String("E")) {
            const bool outros = vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
            if (inserindoAgora) {
                // The entity code is cleared on purpose: ResolveEntidade takes an empty entity
                // code as the sign to derive it from the agent's own code. If an old value stayed
                // there, it would work the other way round and overwrite the agent just set.
                pedidoQuery().fieldByName("CODIGO_REPRESENTANTE").setValue(vCodigoRepresentanteConectado);
                pedidoQuery().fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").clear();
                ResolveEntidade(false);
            }
            DBEdit_Representante->setReadOnly(!outros);
            B_PesquisaRepresentante->setEnabled(outros);
        }
    } else {
        // A user who is not an agent starts a new order with both agent codes empty, so that no
        // agent left there as a default slips in. An order being edited keeps its agent.
        if (inserindoAgora) {
            pedidoQuery().fieldByName("CODIGO_REPRESENTANTE").clear();
            pedidoQuery().fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").clear();
        }
        DBEdit_Representante->setReadOnly(false);
        B_PesquisaRepresentante->setEnabled(true);
    }
    // A new order shows no discounts yet. They appear once DBEdit_RepresentanteExit or
    // DBEdit_ClienteExit calls PreparaDescontos, since the rights depend on the agent and the
    // customer.
    if (inserindoAgora)
        P_Descontos->setVisible(false);
    else
        PreparaDescontos();
    // Team and region exclude each other: filter "E" shows the team, anything else the region.
    P_Equipe->setVisible(vFiltro_digitacao_pedido == QLatin1String("E"));
    P_Regiao->setVisible(vFiltro_digitacao_pedido != QLatin1String("E"));
    digitacao.campoEquipe = DBEdit_Equipe;
    // The payment condition can be typed in a new order by anyone, but in a stored one only by a
    // user whose right is 1. The edit and its search button are switched together, since the
    // search would otherwise still change the field.
    const bool condicaoLivre = pedidoQuery().state() == db::State::Insert || visualizar == 1;
    DBEdit_Condicao->setReadOnly(!condicaoLivre);
    B_PesquisaCondicao->setEnabled(condicaoLivre);
    digitacao.vFiltro_digitacao_pedido = vFiltro_digitacao_pedido;
    // A customer with a price table of his own buys by it.
    HabilitaTabela(pedidoQuery().fieldByName("TABELA_CLIENTE").isNull());
    // The order object receives the address of a member of this window, not a copy. Changes made
    // here later, as by HabilitaTabela or DBEdit_ClienteExit, are visible through that pointer,
    // and it is good only while this window exists.
    assistente_.Pedido().digitacao = &digitacao;
    B_Devolucao->setVisible(Historico_Pedido);
    B_Devolucao->setEnabled(Historico_Pedido);
    const bool inserindo = pedidoQuery().state() == db::State::Insert;
    B_AdicionaItens->setEnabled(inserindo || Q_Item_Pedido.isEmpty());
    B_Composicao->setEnabled(false);
    AbreItens();
    MostraNomes();
    if (SomenteLeitura) {
        // The general switch is followed by an explicit list for the buttons and the grid, and
        // B_Sair is enabled again last, so that the window can still be left. The null test is
        // there because the list also holds buttons that this class does not create itself.
        HabilitaControles(this, false);
        for (QWidget* b : std::initializer_list<QWidget*>{B_AdicionaItens, B_Composicao, B_ExcluiItem, B_Grava, B_Novo,
                                                          B_PesquisaEmpresa, B_PesquisaCliente, B_PesquisaRepresentante, DBGrid_Itens,
                                                          B_PesquisaRegiao, B_PesquisaEquipe, B_PesquisaSecao,
                                                          B_PesquisaCategoria, B_PesquisaTabela, B_PesquisaCondicao,
                                                          B_PesquisaEspecie})
            if (b) b->setEnabled(false);
        B_Sair->setEnabled(true);
    }
}

// Keeps three things in step: the edit, its search button and the flag that the order object
// reads. The button stays off in a read-only window even when the edit is allowed.
// AplicaTabelaCliente calls this again when the customer changes.
void TF_DevolucaoDigitacaoPedido::HabilitaTabela(bool habilitada) {
    DBEdit_Tabela->setEnabled(habilitada);
    B_PesquisaTabela->setEnabled(habilitada && !SomenteLeitura);
    digitacao.tabelaPrecoHabilitada = habilitada;
}

void TF_DevolucaoDigitacaoPedido::B_PesquisaEmpresaClick() {
    // Setting the field from the dialog does not move the focus, so the exit check is called by
    // hand; it fills in the name and refuses a company without permission. When the dialog is
    // cancelled, Pesquisa returns false and nothing changes.
    if (Pesquisa(QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\",\n"
                                "       '(' || TRIM(TO_CHAR(E.CODIGO_EMPRESA, '09')) || ') ' || E.RAZAO_SOCIAL \"Empresa\"\n"
                                "  FROM ZELTA_FIS.EMPRESA E\n WHERE ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n ORDER BY 2"),
                 "CODIGO_EMPRESA"))
        DBEdit_EmpresaExit();
}

// Returns true when the focus may move on. The name is shown in every case, but the permission is
// checked only while the order is being changed and a company is given. When the check fails, the
// name is cleared again, so it does not stay beside a refused code.
bool TF_DevolucaoDigitacaoPedido::DBEdit_EmpresaExit() {
    db::Query& q = pedidoQuery();
    const QVariant empresa = q.fieldByName("CODIGO_EMPRESA").value();
    L_Empresa->setText(valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                             {{QStringLiteral("E"), empresa}})
                           .toString());
    if (!TemAlteracao() || empresa.isNull()) return true;
    if (valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E "
                             "AND ZELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"),
              {{QStringLiteral("E"), empresa}}, 0)
            .toInt() == 0) {
        L_Empresa->clear();
        ui::Dialogs::messageDlg(QStringLiteral("Empresa não cadastrada ou sem permissão de acesso!"), ui::mtError,
                                ui::mbOK);
        FocaControle(DBEdit_Empresa);
        return false;
    }
    // The name is copied into the header record as well, so that whatever reads the order query
    // sees a company name that matches the new code.
    q.fieldByName("RAZAO_SOCIAL").setValue(L_Empresa->text());
    return true;
}

// Fills the labels from the codes already in the order, without a message and without changing the
// record, which makes it right for an order just opened or just inserted. Empty codes match no row
// and leave empty labels. The table and the payment condition are looked up by their internal
// sequence here, while the exit handlers look them up by the number the clerk types.
void TF_DevolucaoDigitacaoPedido::MostraNomes() {
    db::Query& q = pedidoQuery();
    L_Empresa->setText(valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                             {{QStringLiteral("E"), q.fieldByName("CODIGO_EMPRESA").value()}})
                           .toString());
    L_Cliente->setText(valor(QStringLiteral("SELECT NOME FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                             {{QStringLiteral("C"), q.fieldByName("CODIGO_CLIENTE").value()}})
                           .toString());
    L_Representante->setText(valor(QStringLiteral("SELECT NOME FROM ZELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                                   {{QStringLiteral("R"), q.fieldByName("CODIGO_REPRESENTANTE").value()}})
                                 .toString());
    // Only the descriptions: nothing is checked before the clerk types.
    const struct {
        QLabel* rotulo;
        const char* sql;
        const char* campo;
    } descricoes[] = {
        {L_Categoria, "SELECT DESCRICAO FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :V",
         "SEQUENCIAL_CATEGORIA_PEDIDO"},
        {L_Tabela, "SELECT DESCRICAO FROM ZELTA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :V",
         "SEQUENCIAL_TABELA_PRECO"},
        {L_Condicao, "SELECT DESCRICAO FROM ZELTA_VEN.CONDICAO_PAGAMENTO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :V",
         "SEQUENCIAL_CONDICAO_PAGAMENTO"},
        {L_Especie, "SELECT DESCRICAO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :V",
         "ID_ESPECIE_COBRANCA"}};
    // The field name is taken from the same entry as the statement, so each label gets the value
    // its own query expects. A new description needs only one more entry whose statement uses :V.
    for (const auto& d : descricoes)
        d.rotulo->setText(valor(QString::fromUtf8(d.sql), {{QStringLiteral("V"), q.fieldByName(d.campo).value()}}).toString());
    L_Regiao->setText(valor(QStringLiteral("SELECT NOME FROM ZELTA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :V"),
                            {{QStringLiteral("V"), q.fieldByName("SEQUENCIAL_REGIAO_VENDA").value()}})
                          .toString());
    L_Equipe->setText(q.fieldByName("DESCRICAO_EQUIPE_VENDA").asString());
    L_Secao->setText(valor(QStringLiteral("SELECT DESCRICAO FROM ZELTA_VEN.SECAO_COMERCIAL WHERE ID_SECAO_COMERCIAL = :V"),
                           {{QStringLiteral("V"), q.fieldByName("ID_SECAO_COMERCIAL").value()}})
                         .toString());
    MostraSecao();
    AbreCreditoCliente();
}

// The query must be closed before its parameter changes, and opened again to read the other order.
// An order without a number binds a null, which matches no item, so the list is then empty. Every
// reload also renews the weight, and callers need not do that themselves.
void TF_DevolucaoDigitacaoPedido::AbreItens() {
    Q_Item_Pedido.close();
    Q_Item_Pedido.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setValue(pedidoQuery().fieldByName("SEQUENCIAL_PEDIDO").value());
    Q_Item_Pedido.open();
    AtualizaPeso();
}

// Added up by the database over the stored items, not over the rows of the grid, so changes must
// be applied before the call. An item of 10 kg and one of 4 units with 2.5 kg each give 10 + 4 ×
// 2.5 = 20.000. An order without items shows 0.000, through the outer NVL.
void TF_DevolucaoDigitacaoPedido::AtualizaPeso() {
    // Q_Peso: quantity for items sold by weight, net weight × quantity for units.
    const QVariant peso = valor(QStringLiteral("SELECT NVL(SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE, "
                                               "NVL(PR.PESO_LIQUIDO, 0) * I.QUANTIDADE)), 0)\n"
                                               "  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR\n"
                                               " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                               "   AND I.SEQUENCIAL_PEDIDO = :P"),
                                {{QStringLiteral("P"), pedidoQuery().fieldByName("SEQUENCIAL_PEDIDO").value()}}, 0);
    L_Peso->setText(QStringLiteral("Peso Bruto: %1 kg").arg(Decimal::fromVariant(peso).toString(3)));
}

// --- customer and agent ---

void TF_DevolucaoDigitacaoPedido::B_PesquisaClienteClick() {
    // The agent on the order narrows the list to his own customers; without one, or with 0, the
    // customers linked to any agent appear. Links with an exclusion date do not count.
    // DBEdit_ClienteExit tests the same kind of link again after the choice.
    const QVariant agente = pedidoQuery().fieldByName("CODIGO_REPRESENTANTE").value();
    QString sql = QStringLiteral("SELECT C.CODIGO_CLIENTE \"Código\", C.NOME \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\"\n"
                                 "  FROM ZELTA_FIN.CLIENTE C\n WHERE EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE_REPRESENTANTE CR\n"
                                 "  WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.DATA_EXCLUSAO IS NULL");
    // Only the number of the agent on the order goes into the statement.
    if (!agente.isNull() && agente.toLongLong() != 0)
        sql += QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = %1").arg(agente.toLongLong());
    sql += QStringLiteral(")\n ORDER BY C.NOME");
    const QVariant escolhido = PesquisaDevolucao().Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    // The dialog returns the customer's own code, while the clerk types the entity code. Clearing
    // the entity code makes ResolveEntidade derive it from the chosen customer; left in place, the
    // old entity would bring the previous customer back.
    pedidoQuery().fieldByName("CODIGO_CLIENTE").setValue(escolhido);
    pedidoQuery().fieldByName("CODIGO_ENTIDADE_CLIENTE").clear();
    DBEdit_ClienteExit();
}

void TF_DevolucaoDigitacaoPedido::B_PesquisaRepresentanteClick() {
    const QVariant escolhido =
        PesquisaDevolucao().Open(QStringLiteral("SELECT R.CODIGO_REPRESENTANTE \"Código\", R.NOME \"Nome\", "
                                       "R.RAZAO_SOCIAL \"Razão Social\"\n  FROM ZELTA_FIN.REPRESENTANTE R\n ORDER BY R.NOME"),
                        1, 2, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    // The same order as for a customer: set the agent's code, empty the entity code, then run the
    // exit check, which fills the entity code in again.
    pedidoQuery().fieldByName("CODIGO_REPRESENTANTE").setValue(escolhido);
    pedidoQuery().fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").clear();
    DBEdit_RepresentanteExit();
}

// Tells whether the header record can take values at this moment. The exit handlers ask this
// before they write to the order, because focus also leaves a field while the record is only being
// displayed.
bool TF_DevolucaoDigitacaoPedido::TemAlteracao() const {
    const db::State s = pedidoQuery().state();
    return s == db::State::Insert || s == db::State::Edit;
}

// Keeps the two codes of a customer or an agent consistent: the entity code that the clerk sees
// and types, and the own code that the other queries use. The direction depends on the entity
// code. If it is empty, it is derived from the own code; if it is filled, it wins and the own code
// is derived from it. It writes to the order, so the record must be in insert or edit state.
void TF_DevolucaoDigitacaoPedido::ResolveEntidade(bool cliente) {
    db::Query& q = pedidoQuery();
    db::Field& entidade = q.fieldByName(cliente ? "CODIGO_ENTIDADE_CLIENTE" : "CODIGO_ENTIDADE_REPRESENTANTE");
    db::Field& codigo = q.fieldByName(cliente ? "CODIGO_CLIENTE" : "CODIGO_REPRESENTANTE");
    const QString tabela = cliente ? QStringLiteral("ZELTA_FIN.CLIENTE X") : QStringLiteral("ZELTA_FIN.REPRESENTANTE X");
    const QString coluna = cliente ? QStringLiteral("X.CODIGO_CLIENTE") : QStringLiteral("X.CODIGO_REPRESENTANTE");
    if (entidade.isNull() || entidade.asString().trimmed().isEmpty()) {
        // Chosen by its own code (a search, the agent who types): the entity code follows.
        if (codigo.isNull()) return;
        // The outer join keeps customers and agents that have no entity; for them the own code
        // stands in. Customer 15 with entity 900 gets 900, and customer 16 without an entity gets
        // 16. The aggregates reduce the result to a single row.
        entidade.setValue(valor(QStringLiteral("SELECT NVL(MAX(E.CODIGO_ENTIDADE), MAX(%2)) FROM %1, ZELTA_VEN.ENTIDADE E "
                                               "WHERE E.ID_ENTIDADE (+) = X.ID_ENTIDADE AND %2 = :V")
                                    .arg(tabela, coluna),
                                {{QStringLiteral("V"), codigo.value()}}, codigo.value()));
        return;
    }
    // The typed entity code; one that names no entity is taken as the code itself,
    // as for a customer or agent registered without an entity of his own.
    const QVariant achado = valor(QStringLiteral("SELECT MIN(%2) FROM %1, ZELTA_VEN.ENTIDADE E "
                                                 "WHERE E.ID_ENTIDADE = X.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :V")
                                      .arg(tabela, coluna),
                                  {{QStringLiteral("V"), entidade.value()}});
    codigo.setValue(achado.isNull() ? entidade.value() : achado);
}

// Returns true when the focus may move on. The own code is resolved before anything is read,
// because the clerk has typed the entity code. No agent, or 0, is accepted here. The label does
// double duty as the check: an empty name means that the code belongs to no agent.
bool TF_DevolucaoDigitacaoPedido::DBEdit_RepresentanteExit() {
    db::Query& q = pedidoQuery();
    if (TemAlteracao()) ResolveEntidade(false);
    const QVariant agente = q.fieldByName("CODIGO_REPRESENTANTE").value();
    L_Representante->setText(valor(QStringLiteral("SELECT NOME FROM ZELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                                   {{QStringLiteral("R"), agente}})
                                 .toString());
    if (!TemAlteracao() || agente.isNull() || agente.toLongLong() == 0) return true;
    if (L_Representante->text().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Este representante não existe ou não está relacionado\r"
                                               "com a Equipe de Venda informada !"),
                                ui::mtWarning, ui::mbOK);
        FocaControle(DBEdit_Representante);
        return false;
    }
    // The form of the order follows the agent's default, so changing the agent overwrites it. The
    // discounts come after that, because their rights belong to the agent too.
    q.fieldByName("FORMA_PEDIDO").setValue(valor(
        QStringLiteral("SELECT VENDA_PADRAO FROM ZELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
        {{QStringLiteral("R"), agente}}));
    PreparaDescontos();
    return true;
}

// Checks the customer and then brings in what follows from him. The refusals come first (blocked,
// not linked to the agent), so a refused customer leaves the table, condition, species and credit
// on the form as they were. After that come the discounts, the price table, the payment condition,
// the billing species, the credit figures and the section.
bool TF_DevolucaoDigitacaoPedido::DBEdit_ClienteExit() {
    db::Query& q = pedidoQuery();
    if (TemAlteracao()) ResolveEntidade(true);
    const QVariant cliente = q.fieldByName("CODIGO_CLIENTE").value();
    const auto nome = [&] {
        return valor(QStringLiteral("SELECT NOME FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                     {{QStringLiteral("C"), cliente}})
            .toString();
    };
    if (!TemAlteracao() || cliente.isNull() || cliente.toLongLong() == 0) {
        L_Cliente->setText(nome());
        return true;
    }
    const db::Query::Binds c{{QStringLiteral("C"), cliente}};
    // Only the latest entry of the blocking history counts. The sort has to sit in the inner
    // query, because Oracle applies ROWNUM before an ORDER BY at the same level and would return
    // just any entry. A customer without a history gives an empty text and is not blocked.
    const QString tipo = valor(QStringLiteral("SELECT TIPO FROM (SELECT TIPO FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                                              "WHERE CODIGO_CLIENTE = :C ORDER BY DATA DESC) WHERE ROWNUM = 1"),
                               c)
                             .toString();
    if (tipo == QLatin1String("B")) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"),
                                ui::mtError, ui::mbOK);
        FocaControle(DBEdit_Cliente);
        return false;
    }
    // A code that belongs to no customer has no link either and is refused here as well. So is any
    // customer while the order has no agent, because a comparison with null matches no row. The
    // agent must therefore be filled in first.
    if (valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C "
                             "AND CODIGO_REPRESENTANTE = :R AND DATA_EXCLUSAO IS NULL"),
              {{QStringLiteral("C"), cliente}, {QStringLiteral("R"), q.fieldByName("CODIGO_REPRESENTANTE").value()}}, 0)
            .toInt() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Esse Cliente não é desse Representante!"), ui::mtError, ui::mbOK);
        FocaControle(DBEdit_Cliente);
        return false;
    }
    L_Cliente->setText(nome());
    PreparaDescontos();
    AplicaTabelaCliente();
    // A single condition the customer's situation allows, and the customer's default species, come in by themselves.
    if (q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").isNull()) {
        // With exactly one allowed condition there is nothing to choose; with none or several the
        // field stays empty for the clerk. A condition already on the order is not replaced, even
        // after the customer changes.
        db::Query cond(DataBaseName());
        cond.open(QStringLiteral("SELECT P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO FROM ZELTA_VEN.CONDICAO_PAGAMENTO P, "
                                 "ZELTA_FIN.CONDICAO_SITUACAO S, ZELTA_FIN.CLIENTE C\n"
                                 " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                 "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :C"),
                  c);
        if (cond.recordCount() == 1) {
            q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").setValue(cond.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value());
            L_Condicao->setText(cond.fieldByName("DESCRICAO").asString());
        }
    }
    if (q.fieldByName("ID_ESPECIE_COBRANCA").isNull()) {
        // This flag also decides where DBEdit_EspecieExit and B_PesquisaEspecieClick look: in the
        // customer's own species if he has any, otherwise in those of the agent. It is passed on
        // to the state shared with the order object.
        especie_pagamento_cliente =
            valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :C"), c, 0)
                    .toInt() > 0
                ? 1
                : 0;
        digitacao.especie_pagamento_cliente = especie_pagamento_cliente == 1;
        if (especie_pagamento_cliente == 1) {
            db::Query esp(DataBaseName());
            esp.open(QStringLiteral("SELECT E.ID_ESPECIE_COBRANCA, E.DESCRICAO FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE X, "
                                    "ZELTA_FIN.ESPECIE_COBRANCA E WHERE E.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA "
                                    "AND X.CODIGO_CLIENTE = :C AND X.PADRAO = 1"),
                     c);
            // The default is taken over only when it is unique. A customer with species of his own
            // but no default, or with two, keeps an empty field.
            if (esp.recordCount() == 1) {
                q.fieldByName("ID_ESPECIE_COBRANCA").setValue(esp.fieldByName("ID_ESPECIE_COBRANCA").value());
                L_Especie->setText(esp.fieldByName("DESCRICAO").asString());
            }
        }
    }
    AbreCreditoCliente();
    MostraSecao();
    return true;
}

// TABELA_CLIENTE records the customer's own price table, or null if he has none or it is
// cancelled; FormShow decides by it whether the table may be typed. It writes to the order without
// asking for its state, so it may be called only while the record is in insert or edit state, as
// DBEdit_ClienteExit ensures.
void TF_DevolucaoDigitacaoPedido::AplicaTabelaCliente() {
    db::Query& q = pedidoQuery();
    db::Query tabela(DataBaseName());
    tabela.open(QStringLiteral("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO\n"
                               "  FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.TABELA_PRECO T\n"
                               " WHERE T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
                               "   AND NVL(T.CANCELADO, 0) = 0 AND C.CODIGO_CLIENTE = :C"),
                {{QStringLiteral("C"), q.fieldByName("CODIGO_CLIENTE").value()}});
    q.fieldByName("TABELA_CLIENTE").setValue(tabela.isEmpty() ? QVariant()
                                                              : tabela.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
    const bool temSecoes =
        valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C"),
              {{QStringLiteral("C"), q.fieldByName("CODIGO_CLIENTE").value()}}, 0)
            .toInt() > 0;
    // The release has to come before the early return below. A customer without a table of his
    // own, typed after one who has it, would otherwise find the table field still locked.
    if (tabela.isEmpty()) HabilitaTabela(true);
    // The customer's table is not applied if he buys by commercial sections, for which
    // DBEdit_SecaoExit brings the table of the section, nor if the order already has a table
    // number.
    if (tabela.isEmpty() || temSecoes || !q.fieldByName("NUMERO_TABELA").isNull()) return;
    // The sequence, the number and the description describe one table and are set together: the
    // price check works with the sequence, the clerk sees the number. The field is then locked,
    // since this customer buys by his own table.
    q.fieldByName("SEQUENCIAL_TABELA_PRECO").setValue(tabela.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
    q.fieldByName("NUMERO_TABELA").setValue(tabela.fieldByName("NUMERO_TABELA").value());
    q.fieldByName("DESCRICAO_TABELA_PRECO").setValue(tabela.fieldByName("DESCRICAO").value());
    L_Tabela->setText(tabela.fieldByName("DESCRICAO").asString());
    HabilitaTabela(false);
}

// The section row matters only to customers that have commercial sections, so it is shown or
// hidden each time the customer is accepted or the order is displayed.
void TF_DevolucaoDigitacaoPedido::MostraSecao() {
    const bool temSecoes =
        valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C"),
              {{QStringLiteral("C"), pedidoQuery().fieldByName("CODIGO_CLIENTE").value()}}, 0)
            .toInt() > 0;
    P_Secao->setVisible(temSecoes);
}

// One field's check: the statement counts the rows that make the typed value
// good (binds :V the value, :C customer, :R agent, :E company, :F the filter,
// :D decentralised tables); the description statement gives its text.
struct TF_DevolucaoDigitacaoPedido::Verificacao {
    // The column of the order to be checked; its value is bound as :V in both statements.
    const char* campo;
    // Must return a number in its first column: 0 refuses the value, anything else accepts it.
    const char* valida;
    const char* descricao;
    const char* mensagem;
    ui::MsgDlgType tipo;
    // When true, a value is checked only while the order is being inserted or edited, and an order
    // on display just shows its description. When false, it is checked in every state.
    bool soComAlteracao;
};

// The common exit check of the category, table, condition and species. It returns true when the
// focus may move on. A refused value clears the description, shows the message and brings the
// focus back, but stays in the field for the clerk to correct.
bool TF_DevolucaoDigitacaoPedido::Verifica(const Verificacao& v, QLabel* descricao, QWidget* campo) {
    db::Query& q = pedidoQuery();
    const QVariant valorCampo = q.fieldByName(v.campo).value();
    const QList<std::pair<QString, QVariant>> todos{{QStringLiteral("V"), valorCampo},
                                                    {QStringLiteral("C"), q.fieldByName("CODIGO_CLIENTE").value()},
                                                    {QStringLiteral("R"), q.fieldByName("CODIGO_REPRESENTANTE").value()},
                                                    {QStringLiteral("E"), q.fieldByName("CODIGO_EMPRESA").value()},
                                                    {QStringLiteral("F"), vFiltroCategoriaVenda},
                                                    {QStringLiteral("D"), tabela_preco_descentralizada == 1 ? 1 : 0}};
    // Each statement gets the values it names.
    const auto consulta = [&todos](const char* sql, const QVariant& padrao) {
        // The parameters come from the statement itself, and findParam returns null for those it
        // does not use. A statement in a Verificacao may thus use any subset of the listed names;
        // a name outside the list would stay unset.
        db::Query c(DataBaseName());
        c.sql().setText(QString::fromUtf8(sql));
        for (const auto& [nome, v] : todos)
            if (db::Parameter* p = c.findParam(nome)) p->setValue(v);
        c.open();
        return c.isEmpty() ? padrao : c.firstValue(padrao);
    };
    const auto texto = [&] { return consulta(v.descricao, QVariant()).toString(); };
    // An empty field, one with 0, or one that needs no check in this state is accepted. Leaving a
    // required value blank is therefore not caught here. The description is still looked up for a
    // value that is not null, so the label follows the field when an order is only displayed.
    if (valorCampo.isNull() || valorCampo.toString().trimmed().isEmpty() || valorCampo.toString() == QLatin1String("0") ||
        (v.soComAlteracao && !TemAlteracao())) {
        descricao->setText(valorCampo.isNull() ? QString() : texto());
        return true;
    }
    if (consulta(v.valida, 0).toInt() == 0) {
        descricao->clear();
        ui::Dialogs::messageDlg(QString::fromUtf8(v.mensagem), v.tipo, ui::mbOK);
        FocaControle(campo);
        return false;
    }
    descricao->setText(texto());
    return true;
}

// The filter :F decides which link makes a category valid: 0 asks for the agent's, 1 for the
// customer's, and 2 or 3 accept either. With filter 2, a category linked only to the customer
// passes; with filter 0 the same one is refused.
bool TF_DevolucaoDigitacaoPedido::DBEdit_CategoriaExit() {
    static const Verificacao v{
        "SEQUENCIAL_CATEGORIA_PEDIDO",
        "SELECT COUNT(*) FROM ZELTA_VEN.CATEGORIA_PEDIDO K WHERE K.SEQUENCIAL_CATEGORIA_PEDIDO = :V AND ("
        "(:F IN (0, 2, 3) AND EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X "
        "WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_REPRESENTANTE = :R)) OR "
        "(:F IN (1, 2, 3) AND EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE X "
        "WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_CLIENTE = :C)))",
        "SELECT DESCRICAO FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :V",
        "Essa Categoria não pertence a este Cliente ou Representante!", ui::mtWarning, true};
    return Verifica(v, L_Categoria, DBEdit_Categoria);
}

// The table must be linked to the agent and not cancelled. With decentralised tables (:D = 1) it
// must also belong to the company of the order; with :D = 0 the company is ignored. The
// description uses MIN because a number may find more than one table, and the label needs a single
// text.
bool TF_DevolucaoDigitacaoPedido::DBEdit_TabelaExit() {
    static const Verificacao v{
        "NUMERO_TABELA",
        "SELECT COUNT(*) FROM ZELTA_VEN.TABELA_PRECO_REPRESENTANTE R, ZELTA_VEN.TABELA_PRECO T "
        "WHERE T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :V "
        "AND R.CODIGO_REPRESENTANTE = :R AND NVL(T.CANCELADO, 0) = 0 AND (:D = 0 OR T.CODIGO_EMPRESA = :E)",
        "SELECT MIN(DESCRICAO) FROM ZELTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :V AND (:D = 0 OR CODIGO_EMPRESA = :E)",
        "Essa Tabela de Preço não pertence a este Representante!", ui::mtError, true};
    return Verifica(v, L_Tabela, DBEdit_Tabela);
}

// A condition is allowed through the customer's situation: both must be linked in
// CONDICAO_SITUACAO. This check passes false for soComAlteracao, so it runs in every state of the
// order. Without a customer no row matches and any condition other than empty or 0 is refused.
bool TF_DevolucaoDigitacaoPedido::DBEdit_CondicaoExit() {
    static const Verificacao v{
        "CODIGO_CONDICAO_PAGAMENTO",
        "SELECT COUNT(*) FROM ZELTA_VEN.CONDICAO_PAGAMENTO P, ZELTA_FIN.CONDICAO_SITUACAO S, ZELTA_FIN.CLIENTE C "
        "WHERE P.CODIGO_CONDICAO_PAGAMENTO = :V AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "AND C.CODIGO_CLIENTE = :C AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
        "SELECT MIN(DESCRICAO) FROM ZELTA_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :V",
        "Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError, false};
    return Verifica(v, L_Condicao, DBEdit_Condicao);
}

// Two complete checks instead of one with a variable part, because the message differs along with
// the list. The customer's list has priority over the agent's as soon as he has one, as set by
// DBEdit_ClienteExit.
bool TF_DevolucaoDigitacaoPedido::DBEdit_EspecieExit() {
    static const Verificacao doCliente{
        "ID_ESPECIE_COBRANCA",
        "SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :V AND CODIGO_CLIENTE = :C",
        "SELECT DESCRICAO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :V",
        "Essa Espécie de Pagamento não é autorizada para este Cliente!", ui::mtError, true};
    static const Verificacao doAgente{
        "ID_ESPECIE_COBRANCA",
        "SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :V AND CODIGO_REPRESENTANTE = :R",
        "SELECT DESCRICAO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :V",
        "Essa Espécie de Pagamento não é desse Representante!", ui::mtError, true};
    return Verifica(especie_pagamento_cliente == 1 ? doCliente : doAgente, L_Especie, DBEdit_Especie);
}

// Runs a search and puts the choice into `campo`, returning true only if something was chosen. The
// dialog takes a plain statement, so the placeholders are replaced in the text by numbers; a null
// code becomes 0. The caller has to run the field's exit check afterwards.
bool TF_DevolucaoDigitacaoPedido::Pesquisa(const QString& sql, const char* campo) {
    db::Query& q = pedidoQuery();
    const auto numero = [&q](const char* c) { return QString::number(q.fieldByName(c).value().toLongLong()); };
    QString texto = sql;
    // The replacement is plain text and knows nothing of parameter names: with customer 15,
    // ":CLIENTE" would become "15LIENTE". Statements passed here must use just the letters :C, :R,
    // :E and :F, and must not contain these sequences in a literal. Values go in as integers,
    // never as typed text.
    texto.replace(QStringLiteral(":C"), numero("CODIGO_CLIENTE"))
        .replace(QStringLiteral(":R"), numero("CODIGO_REPRESENTANTE"))
        .replace(QStringLiteral(":E"), numero("CODIGO_EMPRESA"))
        .replace(QStringLiteral(":F"), QString::number(vFiltroCategoriaVenda));
    const QVariant escolhido = PesquisaDevolucao().Open(texto, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull()) return false;
    q.fieldByName(campo).setValue(escolhido);
    return true;
}

void TF_DevolucaoDigitacaoPedido::B_PesquisaCategoriaClick() {
    // Lists by the same rule of filter, agent and customer that DBEdit_CategoriaExit applies; a
    // change to one must be made in the other. The list further narrows to categories open to all
    // companies or released for the company of the order. The newest sequence comes first.
    if (Pesquisa(QStringLiteral(
                     "SELECT K.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", K.DESCRICAO \"Descrição\"\n"
                     "  FROM ZELTA_VEN.CATEGORIA_PEDIDO K\n"
                     " WHERE ((:F IN (0, 2, 3) AND EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X\n"
                     "          WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_REPRESENTANTE = :R))\n"
                     "    OR (:F IN (1, 2, 3) AND EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE X\n"
                     "          WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_CLIENTE = :C)))\n"
                     "   AND (NVL(K.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_EMPRESA Y\n"
                     "          WHERE Y.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO AND Y.CODIGO_EMPRESA = :E))\n"
                     " ORDER BY K.SEQUENCIAL_CATEGORIA_PEDIDO DESC"),
                 "SEQUENCIAL_CATEGORIA_PEDIDO"))
        DBEdit_CategoriaExit();
}

void TF_DevolucaoDigitacaoPedido::B_PesquisaTabelaClick() {
    // The company condition is added only for decentralised tables, which matches the :D test in
    // DBEdit_TabelaExit. The rest of the list follows that check too: linked to the agent and not
    // cancelled.
    const QString empresa = tabela_preco_descentralizada == 1 ? QStringLiteral("   AND T.CODIGO_EMPRESA = :E\n") : QString();
    if (Pesquisa(QStringLiteral("SELECT T.NUMERO_TABELA \"Tabela\", T.DESCRICAO \"Descrição\"\n"
                                "  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE R\n"
                                " WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND R.CODIGO_REPRESENTANTE = :R\n"
                                "   AND NVL(T.CANCELADO, 0) = 0\n") +
                     empresa + QStringLiteral(" ORDER BY T.NUMERO_TABELA"),
                 "NUMERO_TABELA"))
        DBEdit_TabelaExit();
}

void TF_DevolucaoDigitacaoPedido::B_PesquisaCondicaoClick() {
    // Offers the conditions linked to the customer's situation, the same link that
    // DBEdit_CondicaoExit tests. Before a customer is chosen, :C becomes 0 in the statement.
    if (Pesquisa(QStringLiteral("SELECT P.CODIGO_CONDICAO_PAGAMENTO \"Código\", P.DESCRICAO \"Descrição\"\n"
                                "  FROM ZELTA_VEN.CONDICAO_PAGAMENTO P, ZELTA_FIN.CONDICAO_SITUACAO S, ZELTA_FIN.CLIENTE C\n"
                                " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :C\n"
                                " ORDER BY P.CODIGO_CONDICAO_PAGAMENTO"),
                 "CODIGO_CONDICAO_PAGAMENTO"))
        DBEdit_CondicaoExit();
}

void TF_DevolucaoDigitacaoPedido::B_PesquisaEspecieClick() {
    // Follows the same flag as DBEdit_EspecieExit, so that whatever the list offers is also
    // accepted afterwards. Both variants end in an open WHERE clause, and the closing bracket is
    // added where the statement is put together.
    const QString origem = especie_pagamento_cliente == 1
                               ? QStringLiteral("ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE X WHERE X.CODIGO_CLIENTE = :C")
                               : QStringLiteral("ZELTA_FIN.ESPECIE_COBRANCA_REPRES X WHERE X.CODIGO_REPRESENTANTE = :R");
    if (Pesquisa(QStringLiteral("SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\",\n"
                                "       DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista') "
                                "\"Tipo\"\n  FROM ZELTA_FIN.ESPECIE_COBRANCA E\n"
                                " WHERE E.ID_ESPECIE_COBRANCA IN (SELECT X.ID_ESPECIE_COBRANCA FROM ") +
                     origem + QStringLiteral(")\n ORDER BY E.DESCRICAO"),
                 "ID_ESPECIE_COBRANCA"))
        DBEdit_EspecieExit();
}

void TF_DevolucaoDigitacaoPedido::B_PesquisaRegiaoClick() {
    const QString todas = QStringLiteral("SELECT R.SEQUENCIAL_REGIAO_VENDA \"Código\", R.NOME \"Região\"\n"
                                         "  FROM ZELTA_FIN.REGIAO_VENDA R\n");
    // The dialog takes a statement without binds: the user's regions go in as their numeric ids.
    QStringList ids;
    // The list of regions is needed only for a user who may not see all orders, yet it is read in
    // every case. Each id is converted to an integer before it goes into the text.
    db::Query u(DataBaseName());
    u.open(QStringLiteral("SELECT SEQUENCIAL_REGIAO_VENDA FROM ZELTA_FIN.REGIAO_USUARIO WHERE USUARIO = :U"),
           {{QStringLiteral("U"), UsuarioAtual()}});
    for (u.first(); !u.eof(); u.next()) ids << QString::number(u.fieldByName("SEQUENCIAL_REGIAO_VENDA").value().toLongLong());
    // Regions 3 and 8 give "IN (3,8)". Without any region the list becomes "IN (-1)", because
    // empty brackets are not valid SQL and would raise an error instead of showing an empty
    // search.
    const QString filtro = visualizar_pedidos != 0
                               ? QString()
                               : QStringLiteral(" WHERE R.SEQUENCIAL_REGIAO_VENDA IN (%1)\n")
                                     .arg(ids.isEmpty() ? QStringLiteral("-1") : ids.join(QLatin1Char(',')));
    if (Pesquisa(todas + filtro + QStringLiteral(" ORDER BY R.NOME"), "SEQUENCIAL_REGIAO_VENDA")) DBEdit_RegiaoExit();
}

// Returns true when the focus may move on. A user with the right to see all orders may use any
// region; the others only those assigned to them, while empty or 0 passes. A refusal shows no
// message: the label is cleared and the focus goes back to the field.
bool TF_DevolucaoDigitacaoPedido::DBEdit_RegiaoExit() {
    db::Query& q = pedidoQuery();
    const QVariant regiao = q.fieldByName("SEQUENCIAL_REGIAO_VENDA").value();
    const QString nome = valor(QStringLiteral("SELECT NOME FROM ZELTA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :R"),
                               {{QStringLiteral("R"), regiao}})
                             .toString();
    if (visualizar_pedidos != 0 || regiao.isNull() || regiao.toLongLong() == 0) {
        L_Regiao->setText(nome);
        return true;
    }
    if (valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :R "
                             "AND USUARIO = :U"),
              {{QStringLiteral("R"), regiao}, {QStringLiteral("U"), UsuarioAtual()}}, 0)
            .toInt() == 0) {
        L_Regiao->clear();
        FocaControle(DBEdit_Regiao);
        return false;
    }
    L_Regiao->setText(nome);
    return true;
}

void TF_DevolucaoDigitacaoPedido::B_PesquisaEquipeClick() {
    // The teams are always limited to those of the user, whatever his right to see orders. As with
    // the regions, "-1" keeps the statement valid when he belongs to none.
    QStringList ids;
    db::Query u(DataBaseName());
    u.open(QStringLiteral("SELECT ID_EQUIPE_VENDA FROM ZELTA_VEN.EQUIPE_VENDA_USUARIO WHERE USERNAME = :U"),
           {{QStringLiteral("U"), UsuarioAtual()}});
    for (u.first(); !u.eof(); u.next()) ids << QString::number(u.fieldByName("ID_EQUIPE_VENDA").value().toLongLong());
    if (Pesquisa(QStringLiteral("SELECT E.CODIGO_EQUIPE_VENDA \"Código\", E.DESCRICAO \"Equipe\"\n"
                                "  FROM ZELTA_VEN.EQUIPE_VENDA E\n WHERE E.ID_EQUIPE_VENDA IN (%1)\n ORDER BY E.DESCRICAO")
                     .arg(ids.isEmpty() ? QStringLiteral("-1") : ids.join(QLatin1Char(','))),
                 "CODIGO_EQUIPE_VENDA"))
        DBEdit_EquipeExit();
}

// The clerk types the team's code, while the order also stores its internal id and description.
// The query joins the user's teams, so a team he does not belong to is not found, just like one
// that does not exist, and the result is false.
bool TF_DevolucaoDigitacaoPedido::DBEdit_EquipeExit() {
    db::Query& q = pedidoQuery();
    db::Query e(DataBaseName());
    e.open(QStringLiteral("SELECT E.ID_EQUIPE_VENDA, E.DESCRICAO FROM ZELTA_VEN.EQUIPE_VENDA E, ZELTA_VEN.EQUIPE_VENDA_USUARIO U "
                          "WHERE U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = :U AND E.CODIGO_EQUIPE_VENDA = :C"),
           {{QStringLiteral("U"), UsuarioAtual()}, {QStringLiteral("C"), q.fieldByName("CODIGO_EQUIPE_VENDA").value()}});
    const bool daEquipe = !e.isEmpty();
    if (TemAlteracao()) {
        // The id and the description are set or emptied together. If they were left alone when the
        // code is not found, the order would show the new code with the id of the previous team.
        q.fieldByName("ID_EQUIPE_VENDA").setValue(daEquipe ? e.fieldByName("ID_EQUIPE_VENDA").value() : QVariant());
        q.fieldByName("DESCRICAO_EQUIPE_VENDA").setValue(daEquipe ? e.fieldByName("DESCRICAO").value() : QVariant());
    }
    L_Equipe->setText(daEquipe ? e.fieldByName("DESCRICAO").asString() : QString());
    return daEquipe;
}

void TF_DevolucaoDigitacaoPedido::B_PesquisaSecaoClick() {
    if (Pesquisa(QStringLiteral("SELECT S.ID_SECAO_COMERCIAL \"Código\", S.DESCRICAO \"Seção\"\n"
                                "  FROM ZELTA_VEN.SECAO_COMERCIAL S, ZELTA_VEN.SECAO_COMERCIAL_CLIENTE X\n"
                                " WHERE X.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL AND X.CODIGO_CLIENTE = :C\n"
                                " ORDER BY S.DESCRICAO"),
                 "ID_SECAO_COMERCIAL"))
        DBEdit_SecaoExit();
}

// Looks up the section among those of the customer and always lets the focus move on; a section
// that is not his only leaves an empty label. The outer join keeps a section that has no price
// table, so its description still appears.
bool TF_DevolucaoDigitacaoPedido::DBEdit_SecaoExit() {
    db::Query& q = pedidoQuery();
    db::Query s(DataBaseName());
    s.open(QStringLiteral("SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA\n"
                          "  FROM ZELTA_VEN.SECAO_COMERCIAL_CLIENTE X, ZELTA_VEN.SECAO_COMERCIAL S, ZELTA_VEN.TABELA_PRECO T\n"
                          " WHERE S.ID_SECAO_COMERCIAL = X.ID_SECAO_COMERCIAL\n"
                          "   AND T.SEQUENCIAL_TABELA_PRECO (+) = X.SEQUENCIAL_TABELA_PRECO\n"
                          "   AND X.CODIGO_CLIENTE = :C AND X.ID_SECAO_COMERCIAL = :S"),
           {{QStringLiteral("C"), q.fieldByName("CODIGO_CLIENTE").value()},
            {QStringLiteral("S"), q.fieldByName("ID_SECAO_COMERCIAL").value()}});
    if (s.isEmpty()) {
        L_Secao->clear();
        return true;
    }
    L_Secao->setText(s.fieldByName("DESCRICAO").asString());
    // A section with a table of its own replaces the table on the order, even one already filled
    // in. A section without one leaves the order's table alone.
    if (TemAlteracao() && !s.fieldByName("NUMERO_TABELA").isNull()) {
        q.fieldByName("NUMERO_TABELA").setValue(s.fieldByName("NUMERO_TABELA").value());
        q.fieldByName("DESCRICAO_TABELA_PRECO").setValue(s.fieldByName("DESCRICAO_TABELA").value());
        L_Tabela->setText(s.fieldByName("DESCRICAO_TABELA").asString());
    }
    return true;
}

// Decides which discounts the agent may give. The promotional and the financial one need only his
// right; the special one also needs the customer's permission, so an agent who has it does not see
// it for a customer without it. When the agent is unknown, no row comes back and all three are
// hidden.
void TF_DevolucaoDigitacaoPedido::PreparaDescontos() {
    db::Query& q = pedidoQuery();
    db::Query r(DataBaseName());
    r.open(QStringLiteral("SELECT NVL(R.DESCONTO_PROMOCIONAL, 0) PROMOCIONAL, NVL(R.DESCONTO_CONCEDIDO, 0) CONCEDIDO, "
                          "NVL(R.DESCONTO_ESPECIAL, 0) ESPECIAL, "
                          "(SELECT NVL(C.PERMITIR_DESCONTO_ESPECIAL, 0) FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :C) "
                          "CLIENTE FROM ZELTA_FIN.REPRESENTANTE R WHERE R.CODIGO_REPRESENTANTE = :R"),
           {{QStringLiteral("C"), q.fieldByName("CODIGO_CLIENTE").value()},
            {QStringLiteral("R"), q.fieldByName("CODIGO_REPRESENTANTE").value()}});
    const auto sim = [&r](const char* c) { return !r.isEmpty() && r.fieldByName(c).asInteger() == 1; };
    const bool promocional = sim("PROMOCIONAL"), concedido = sim("CONCEDIDO");
    const bool especial = sim("ESPECIAL") && sim("CLIENTE");
    P_Descontos->setVisible(promocional || concedido || especial);
    const bool editando = TemAlteracao();
    const std::pair<ui::DBEdit*, bool> campos[] = {
        {DBEdit_DescontoPromocional, promocional}, {DBEdit_DescontoFinanceiro, concedido}, {DBEdit_DescontoEspecial, especial}};
    for (const auto& [campo, visivel] : campos) {
        campo->setVisible(visivel);
        // The labels belong to the form layout and not to the edits, so each must be found and
        // hidden separately, or it would remain beside an empty space.
        if (auto* rotulo = static_cast<QFormLayout*>(P_Descontos->layout())->labelForField(campo)) rotulo->setVisible(visivel);
        // A null discount is already stored as 0.
        db::Field* valorCampo = campo->field();
        // A discount that is no longer visible must not go on reducing the order unseen, for
        // instance after a change of agent, so it is set to 0. This happens only while the record
        // can be changed. The comparison with 0 avoids marking the field as modified when there is
        // nothing to remove.
        if (!visivel && editando && !SomenteLeitura && valorCampo && !valorCampo->isNull() && valorCampo->asFloat() != 0)
            valorCampo->setAsFloat(0);
    }
}

// Shows the customer's credit position for information only; no step here stops an order that
// exceeds it. The debit adds the open receivables and the open pre-dated cheques as of today. It
// is read again at each accepted customer, because the figures belong to him.
void TF_DevolucaoDigitacaoPedido::AbreCreditoCliente() {
    db::Query& q = pedidoQuery();
    // Q_Credito_Cliente.
    db::Query c(DataBaseName(), QStringLiteral("Q_Credito_Cliente"));
    c.open(QStringLiteral(
               "SELECT NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO,\n"
               "       NVL((SELECT SUM(ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)))\n"
               "              FROM ZELTA_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
               "               AND T.DATA_BAIXA IS NULL), 0)\n"
               "         + NVL(ZELTA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(C.CODIGO_CLIENTE, TRUNC(SYSDATE)), 0) LIMITE_DEBITO,\n"
               "       NVL(ZELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :EMPRESA, :PEDIDO), 0) PEDIDOS_PENDENTES\n"
               "  FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE"),
           {{QStringLiteral("CLIENTE"), q.fieldByName("CODIGO_CLIENTE").value()},
            {QStringLiteral("EMPRESA"), q.fieldByName("CODIGO_EMPRESA").value()},
            {QStringLiteral("PEDIDO"), q.fieldByName("SEQUENCIAL_PEDIDO").value()}});
    const QString mascara = ui::valueMask(ui::ValueKind::Money);
    // Without a known customer the labels are emptied, so the figures of the previous one do not
    // stay on the form.
    if (c.isEmpty()) {
        for (QLabel* l : {L_LimiteCredito, L_LimiteDebito, L_PedidosPendentes, L_Saldo}) l->clear();
        return;
    }
    const Decimal credito = decimal(c.fieldByName("LIMITE_CREDITO"));
    const Decimal debito = decimal(c.fieldByName("LIMITE_DEBITO"));
    const Decimal pendentes = decimal(c.fieldByName("PEDIDOS_PENDENTES"));
    L_LimiteCredito->setText(core::formatFloat(mascara, credito));
    L_LimiteDebito->setText(core::formatFloat(mascara, debito));
    L_PedidosPendentes->setText(core::formatFloat(mascara, pendentes));
    // The balance is limit less debit less pending orders: 10000.00 − 3500.00 − 2000.00 gives
    // 4500.00. It may come out negative and is shown that way.
    L_Saldo->setText(core::formatFloat(mascara, credito - debito - pendentes));
}

// --- items ---

void TF_DevolucaoDigitacaoPedido::SalvaCabecalho() {
    db::Query& q = pedidoQuery();
    if (q.state() == db::State::Insert || q.state() == db::State::Edit) q.post();
    q.applyUpdates();
    q.commitUpdates();
}

// Saves the order and copies the items of the return into it. Enter in the species field comes
// here as well as the button, hence the test at the top.
void TF_DevolucaoDigitacaoPedido::B_AdicionaItensClick() {
    if (!B_AdicionaItens->isEnabled() || !B_AdicionaItens->isVisible()) return;
    TF_DevolucaoMercadoria* d = F_DevolucaoMercadoria;
    if (!d) throw Exception(QStringLiteral("Nenhuma devolução em andamento."));
    db::Query& q = pedidoQuery();
    const bool novo = q.state() == db::State::Insert || q.state() == db::State::Edit;
    // The number is read once here and used for the link, the duplicate check and the items, so
    // that they all refer to the same order whatever happens to the query while it is being saved.
    const QVariant pedido = q.fieldByName("SEQUENCIAL_PEDIDO").value();
    {
        // The header, its re-billing link and the copied items are one unit.
        db::Transaction transacao(q.database());
        if (novo) {
            // The header must be written first, because the link and the items refer to its
            // number. The state was noted in `novo` beforehand, since SalvaCabecalho changes it.
            SalvaCabecalho();
            executa(QStringLiteral("INSERT INTO ZELTA_VEN.devolucao_pedido_refaturado (id_devolucao_pedido_refaturado, "
                                "id_devolucao_pedido, sequencial_pedido) "
                                "VALUES (ZELTA_VEN.sq_devolucao_pedido_refaturado.NEXTVAL, :DEVOLUCAO, :PEDIDO)"),
                 {{QStringLiteral("DEVOLUCAO"), d->IdDevolucaoPedido}, {QStringLiteral("PEDIDO"), pedido}});
        }
        if (db::DataSet* itens = d->Itens) {
            for (itens->first(); !itens->eof(); itens->next()) {
                const QVariant produto = itens->fieldByName("SEQUENCIAL_PRODUTO").value();
                // A product that is already on the order is skipped. After B_ExcluiItemClick has
                // enabled the button again, another click thus brings back only the missing
                // products and leaves the others with the prices and quantities changed meanwhile.
                if (valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                         "AND SEQUENCIAL_PRODUTO = :PR"),
                          {{QStringLiteral("P"), pedido}, {QStringLiteral("PR"), produto}}, 0)
                        .toInt() > 0)
                    continue;
                const QString unidade = itens->fieldByName("TIPO_UNIDADE_MEDIDA").asString();
                // The quantity depends on the unit: for 'U' the number of boxes returned is taken,
                // otherwise the quantity itself. The table price is copied only for a return of
                // type 1 and is null for the others; Q_Item_PedidoBeforePost makes the same
                // distinction and keeps the copied price for type 1.
                executa(QStringLiteral(
                            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                            "SEQUENCIAL_PRODUTO, "
                            "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
                            "PERMITE_CARREGAR_PRODUCAO_DIA, "
                            "EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, "
                            "VALOR_UNITARIO_TABELA) "
                            "VALUES (ZELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, :PRODUTO, :QUANTIDADE, :VALOR, "
                            ":UNIDADE, 'B', "
                            "(SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = "
                            ":PRODUTO), "
                            "1, :UNIDADE_FAT, :QUANTIDADE_FAT, :VALOR_FAT, :VALOR_TABELA)"),
                        {{QStringLiteral("PEDIDO"), pedido},
                         {QStringLiteral("PRODUTO"), produto},
                         {QStringLiteral("QUANTIDADE"), unidade == QLatin1String("U")
                                                            ? itens->fieldByName("QUANTIDADE_CAIXAS").value()
                                                            : itens->fieldByName("QUANTIDADE").value()},
                         // The returned price, billing unit or not: at zero the order would be dropped on leaving.
                         {QStringLiteral("VALOR"), itens->fieldByName("valor_unitario").value()},
                         {QStringLiteral("UNIDADE"), unidade},
                         {QStringLiteral("UNIDADE_FAT"), itens->fieldByName("UNIDADE_MEDIDA_FATURAMENTO").value()},
                         {QStringLiteral("QUANTIDADE_FAT"), itens->fieldByName("QUANTIDADE_FATURAMENTO").value()},
                         {QStringLiteral("VALOR_FAT"), itens->fieldByName("VALOR_UNITARIO_FATURAMENTO").value()},
                         {QStringLiteral("VALOR_TABELA"),
                          d->TipoDevolucao == 1 ? itens->fieldByName("VALOR_UNITARIO_TABELA").value() : QVariant()}});
            }
        }
        // Reached only if the header, the link and every item were written. The block ends right
        // after it, so the transaction is finished before the header is opened for editing and the
        // items are read again.
        transacao.commit();
    }
    // Saving has closed the record, but the clerk is still typing this order, so it is opened
    // again. The items were added once; the button stays off until an item is deleted, and from
    // now on a kit can be broken up.
    if (novo) q.edit();
    AbreItens();
    B_AdicionaItens->setEnabled(false);
    B_Composicao->setEnabled(true);
}

// Replaces the selected kit by its components. An order still being typed is saved first and
// opened again, so that the header exists before items are exchanged under it.
void TF_DevolucaoDigitacaoPedido::B_ComposicaoClick() {
    if (Q_Item_Pedido.isEmpty() || Q_Item_Pedido.state() == db::State::Insert) return;
    db::Query& q = pedidoQuery();
    if (q.state() != db::State::Browse) {
        SalvaCabecalho();
        q.edit();
    }
    const QVariant produto = Q_Item_Pedido.fieldByName("SEQUENCIAL_PRODUTO").value();
    db::Query filhos(DataBaseName());
    filhos.open(QStringLiteral("SELECT C.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE, P.PERMITE_CARREGAR_PRODUCAO_DIA\n"
                               "  FROM ZELTA_VEN.COMPOSICAO C, ZELTA_VEN.PRODUTO P\n"
                               " WHERE P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO AND C.SEQUENCIAL_PRODUTO_PAI = :P"),
                {{QStringLiteral("P"), produto}});
    // Leaves before anything is deleted: a product without components stays on the order as it is.
    if (filhos.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Este produto não possui composição!"), ui::mtInformation, ui::mbOK);
        return;
    }
    const QString unidade =
        F_DevolucaoMercadoria && F_DevolucaoMercadoria->Itens
            ? F_DevolucaoMercadoria->Itens->fieldByName("TIPO_UNIDADE_MEDIDA").asString()
            : Q_Item_Pedido.fieldByName("TIPO_UNIDADE_MEDIDA").asString();
    const QVariant pedido = q.fieldByName("SEQUENCIAL_PEDIDO").value();
    db::Transaction transacao(q.database());
    // The kit's item as listed, of this order and product: one another clerk
    // removed or changed meanwhile is told, and no child is added.
    const QVariant kit = Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
    // Deletes the kit before adding its components. The statement names the order and the product
    // as well as the item, so a row that changed in between is not reached. The second query
    // counts the item by its key alone and so can tell a row that is gone from one that is still
    // there but different.
    db::requireWritten(
        executaContando(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I "
                                       "   AND SEQUENCIAL_PEDIDO = :PEDIDO_LIDO AND SEQUENCIAL_PRODUTO = :PRODUTO_LIDO"),
                        {{QStringLiteral("I"), kit}, {QStringLiteral("PEDIDO_LIDO"), pedido}, {QStringLiteral("PRODUTO_LIDO"), produto}}),
        QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I"), {{QStringLiteral("I"), kit}});
    for (filhos.first(); !filhos.eof(); filhos.next())
        executa(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                            "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
                            "PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (ZELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, :PRODUTO, "
                            "0, 0, :UNIDADE, 'B', :PERMITE)"),
             {{QStringLiteral("PEDIDO"), pedido},
              {QStringLiteral("PRODUTO"), filhos.fieldByName("SEQUENCIAL_PRODUTO_FILHO").value()},
              {QStringLiteral("UNIDADE"), unidade},
              {QStringLiteral("PERMITE"), filhos.fieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").value()}});
    transacao.commit();
    AbreItens();
}

// Shows the receivable that belongs to the historical order. The dialog reads its members while it
// runs, so they are set before showModal(). The scope guard frees it on every way out, including
// an exception.
void TF_DevolucaoDigitacaoPedido::B_DevolucaoClick() {
    auto* detalhes = new TF_AprovacaoTituloPagarDetalhe(this);
    const auto libera = qScopeGuard([detalhes] { detalhes->free(); });
    detalhes->titulo_historico = true;
    detalhes->sequencial_titulo_receber = SequencialTituloHistorico;
    detalhes->sequencial_pedido = pedidoQuery().fieldByName("SEQUENCIAL_PEDIDO").asFloat();
    detalhes->showModal();
}

// The deletion is cached at first and reaches the database through applyUpdates(); only then does
// AtualizaPeso, which sums the stored rows, give the new weight. The add button is enabled again
// so that the item can be fetched back from the return.
void TF_DevolucaoDigitacaoPedido::B_ExcluiItemClick() {
    if (Q_Item_Pedido.isEmpty()) return;
    Q_Item_Pedido.del();
    Q_Item_Pedido.applyUpdates();
    Q_Item_Pedido.commitUpdates();
    AtualizaPeso();
    B_AdicionaItens->setEnabled(true);
}

// In the unit column a single key chooses the unit, and the key is consumed whether it is known or
// not, so no free text can get into the field. It acts only while an item is being edited; in
// other columns the keys pass through unchanged.
void TF_DevolucaoDigitacaoPedido::DBGrid_ItensKeyPress(QChar& key) {
    ui::GridColumn* coluna = DBGrid_Itens->selectedColumn();
    if (!coluna || coluna->fieldName() != QLatin1String("UNIDADE") || Q_Item_Pedido.state() != db::State::Edit) return;
    const QString unidade = UnidadeDaTecla(key);
    if (!unidade.isEmpty()) Q_Item_Pedido.fieldByName("UNIDADE").setAsString(unidade);
    key = QChar();
}

// Checks an item and completes its prices before it is stored. Each refusal throws Abort after its
// message, which stops the post, so afterPost does not write the row. The order matters: the unit
// letter is set first because the weight for the price query depends on it, and the table price is
// settled last.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(db::DataSet& d) {
    db::Query& p = pedidoQuery();
    d.fieldByName("TIPO_UNIDADE_MEDIDA")
        .setAsString(d.fieldByName("UNIDADE").asString() == QLatin1String("UN") ? QStringLiteral("U") : QStringLiteral("P"));
    const QVariant pedido = p.fieldByName("SEQUENCIAL_PEDIDO").value();
    if (LimiteItensPedido > 0 &&
        valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
              {{QStringLiteral("P"), pedido}}, 0)
                .toInt() == LimiteItensPedido) {
        ui::Dialogs::messageDlg(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), ui::mtWarning,
                                ui::mbOK);
        throw Abort();
    }
    const QVariant tabela = p.fieldByName("SEQUENCIAL_TABELA_PRECO").value();
    const QVariant produto = d.fieldByName("SEQUENCIAL_PRODUTO").value();
    // The product must have a price in the order's table. An order without a table binds a null,
    // which matches nothing, so its items are refused as well. This check does not depend on
    // ValidaTabelaPreco.
    if (valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T "
                             "AND SEQUENCIAL_PRODUTO = :P"),
              {{QStringLiteral("T"), tabela}, {QStringLiteral("P"), produto}}, 0)
            .toInt() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Este produto não pertence à esta tabela! "), ui::mtError, ui::mbOK);
        throw Abort();
    }
    // Saved now because the price check below overwrites the field with the minimum price. For a
    // return of type 1 it is put back at the end.
    const QVariant valorTabelaDigitado = d.fieldByName("VALOR_UNITARIO_TABELA").value();
    const Decimal unitario = centavos(decimal(d.fieldByName("VALOR_UNITARIO")));
    Decimal precoMinimo;
    bool verificou = false;
    if (ValidaTabelaPreco()) {
        verificou = true;
        const QString tipoPreco = valor(QStringLiteral("SELECT TIPO_PRECO FROM ZELTA_VEN.TABELA_PRECO "
                                                       "WHERE SEQUENCIAL_TABELA_PRECO = :T"),
                                        {{QStringLiteral("T"), tabela}})
                                      .toString();
        QVariant condicao = p.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
        const QVariant vista = valor(QStringLiteral("SELECT CONDICAO_PAGAMENTO_VISTA FROM ZELTA.CONFIG_ZELTA"), {});
        // Tables of type "CA" and "CO" are priced with the condition set in CONFIG_ZELTA, whatever
        // the order says. If none is set there, the order's own condition stays in force.
        if ((tipoPreco == QLatin1String("CA") || tipoPreco == QLatin1String("CO")) && !vista.isNull()) condicao = vista;
        const bool porPeso = d.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("P");
        const Decimal quantidade = decimal(d.fieldByName("QUANTIDADE"));
        // The price function wants a weight. An item sold by weight already has it as its
        // quantity; for units it is calculated, so 4 units with 2.5 kg gross each give 10 kg.
        const Decimal peso = porPeso ? quantidade : quantidade * decimal(d.fieldByName("PESO_BRUTO"));
        db::Query ppl(DataBaseName(), QStringLiteral("Q_PPL_TABELA_PRECO"));
        ppl.open(QString::fromUtf8(kPpl), {{QStringLiteral("SEQ_TABELA_PRECO"), tabela},
                                            {QStringLiteral("SEQ_PRODUTO"), produto},
                                            {QStringLiteral("CODIGO_EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()},
                                            {QStringLiteral("CODIGO_CLIENTE"), p.fieldByName("CODIGO_CLIENTE").value()},
                                            {QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), condicao},
                                            {QStringLiteral("DATA"), p.fieldByName("DATA_EMISSAO").value()},
                                            {QStringLiteral("SEQUENCIAL_LINHA"), sequencial_linha},
                                            {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                             p.fieldByName("SEQUENCIAL_REGIAO_VENDA").value()},
                                            {QStringLiteral("CODIGO_REPRESENTANTE"),
                                             p.fieldByName("CODIGO_REPRESENTANTE").value()},
                                            {QStringLiteral("SEQ_ESPECIE_COBRANCA"), p.fieldByName("ID_ESPECIE_COBRANCA").value()},
                                            {QStringLiteral("ID_SECAO_COMERCIAL"), p.fieldByName("ID_SECAO_COMERCIAL").value()},
                                            {QStringLiteral("PESO"), peso.toVariant()}});
        // Reads a price rounded to cents. A missing column, a missing row and a null all give 0,
        // and the comparisons below take 0 as "no such price".
        const auto campo = [&ppl](const char* c) {
            const db::Field* f = ppl.findField(QString::fromLatin1(c));
            return f && !ppl.isEmpty() ? centavos(decimal(*f)) : Decimal();
        };
        precoMinimo = campo("PRECO_MINIMO");
        // Shows the limit with a decimal comma, so 12.5 appears as 12,50, and throws Abort. It
        // never returns to its caller, so the code after a call runs only for an accepted price.
        const auto recusaPreco = [](const Decimal& limite) {
            ui::Dialogs::messageDlg(QStringLiteral("Valor unitário não pode ser menor que %1 !")
                                        .arg(limite.toString(2).replace(QLatin1Char('.'), QLatin1Char(','))),
                                    ui::mtError, ui::mbOK);
            throw Abort();
        };
        const db::Field* base = ppl.isEmpty() ? nullptr : ppl.findField(QStringLiteral("TABELA_PRECO_BASE"));
        // A table derived from a base table is checked against the base price and its exceptions;
        // any other table only against the minimum price, in the last branch.
        if (base && !base->isNull() && base->asFloat() != 0) {
            const db::Field* produtoBase = ppl.findField(QStringLiteral("SEQUENCIAL_PRODUTO_BASE"));
            // The table has a base, but the product is not in it, so there is no base price to
            // compare with and the item is refused.
            if (!produtoBase || produtoBase->isNull()) {
                ui::Dialogs::messageDlg(QStringLiteral("O Produto %1 não está informado na Tabela Base %2 .Verifique!")
                                            .arg(d.fieldByName("CODIGO_PRODUTO").asString(),
                                                 ppl.fieldByName("NUMERO_TABELA_BASE").asString()),
                                        ui::mtWarning, ui::mbOK);
                throw Abort();
            }
            const Decimal precoBase = campo("PRECO_BASE");
            // Below the base price an exception must cover the item. With base 10.00, released
            // 7.00 and promotion 8.00, a price of 7.50 passes, since a released price takes
            // precedence, and 6.50 is refused with 7,00. With no released price, 8.50 passes and
            // 7.50 is refused with 8,00. With neither, 9.00 is refused with 10,00.
            if (unitario < precoBase) {
                const Decimal liberado = campo("PRECO_LIBERADO"), promocao = campo("PRECO_PROMOCAO");
                if (liberado > Decimal()) {
                    if (unitario < liberado) recusaPreco(liberado);
                } else if (!(promocao > Decimal()) || unitario < promocao) {
                    recusaPreco(promocao > Decimal() ? promocao : precoBase);
                }
            }
        } else if (unitario < precoMinimo) {
            recusaPreco(precoMinimo);
        }
        // Both columns receive the minimum price, not the price typed. The table price is still
        // provisional here: the steps below may restore the old one or calculate it anew.
        d.fieldByName("VALOR_UNITARIO_TABELA").setAsDecimal(precoMinimo);
        d.fieldByName("VALOR_UNITARIO_MINIMO").setAsDecimal(precoMinimo);
        if (const db::Field* f = ppl.findField(QStringLiteral("PESO_MINIMO_NEGOCIADO")); f && !ppl.isEmpty())
            d.fieldByName("PESO_MINIMO_NEGOCIADO").setValue(f->value());
    }
    // For a return of type 1 the table price that came with the returned item is kept, so neither
    // the minimum price nor the commission rule below may change it.
    if (F_DevolucaoMercadoria && F_DevolucaoMercadoria->TipoDevolucao == 1) {
        d.fieldByName("VALOR_UNITARIO_TABELA").setValue(valorTabelaDigitado);
        return;
    }
    const QString composicao =
        valor(QStringLiteral("SELECT TC.COMPOSICAO FROM ZELTA_FIN.REPRESENTANTE R, ZELTA_FIN.TIPO_COMISSAO TC "
                             "WHERE TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO AND R.CODIGO_REPRESENTANTE = :R"),
              {{QStringLiteral("R"), p.fieldByName("CODIGO_REPRESENTANTE").value()}})
            .toString();
    // Only agents whose commission type has the composition "O" need a table price calculated
    // here. For the others the field keeps the minimum price set above or, if prices were not
    // checked, the value it already had.
    if (composicao != QLatin1String("O")) return;
    // The setting "T" takes the price from the package function, using the order's own payment
    // condition and not the one replaced above. Any other setting uses the minimum price of the
    // check, or 0 when the check is turned off.
    if (valor(QStringLiteral("SELECT VALOR_UNITARIO_TABELA_PRECO FROM ZELTA.CONFIG_ZELTA"), {}).toString() ==
        QLatin1String("T"))
        d.fieldByName("VALOR_UNITARIO_TABELA")
            .setValue(valor(QStringLiteral("SELECT ZELTA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:T, :P, :L, :C, "
                                           ":CLI, :REG) FROM DUAL"),
                            {{QStringLiteral("T"), tabela},
                             {QStringLiteral("P"), produto},
                             {QStringLiteral("L"), sequencial_linha},
                             {QStringLiteral("C"), p.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                             {QStringLiteral("CLI"), p.fieldByName("CODIGO_CLIENTE").value()},
                             {QStringLiteral("REG"), p.fieldByName("SEQUENCIAL_REGIAO_VENDA").value()}}));
    else
        d.fieldByName("VALOR_UNITARIO_TABELA").setAsDecimal(verificou ? precoMinimo : Decimal());
}

// --- saving and closing ---

void TF_DevolucaoDigitacaoPedido::B_GravaClick(QObject*) {
    efetivado = true;
    ExecutaOnExit();
    SalvaCabecalho();
    close();
}

// Saves the current order and starts another in the same window. After insert() the query stands
// on the new record, so reloading the items and names clears what the previous order showed. The
// buttons return to the state of a new order: items can be added, and there is no kit to break up
// yet.
void TF_DevolucaoDigitacaoPedido::B_NovoClick(QObject*) {
    ExecutaOnExit();
    SalvaCabecalho();
    pedidoQuery().insert();
    AbreItens();
    MostraNomes();
    B_AdicionaItens->setEnabled(true);
    B_Composicao->setEnabled(false);
}

// Decides what becomes of the order on leaving: dropped if it has no items, dropped after a
// question if items have no price, put on a load if it was confirmed, and otherwise left as it is.
// The base class comes first because it may already have refused to close. A read-only window or
// an order without a number changes nothing.
void TF_DevolucaoDigitacaoPedido::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    if (action == ui::CloseAction::None) return;
    db::Query& q = pedidoQuery();
    const QVariant pedido = q.fieldByName("SEQUENCIAL_PEDIDO").value();
    if (SomenteLeitura || pedido.isNull()) return;
    const db::Query::Binds binds{{QStringLiteral("P"), pedido}};
    // Counted in the database and not in the grid, so the number is what is really stored at this
    // moment. The same number later goes to excluiPedidoDigitado as the number of items expected.
    const int itens =
        valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), binds, 0).toInt();
    // A null or negative price counts as unpriced too. The components added by B_ComposicaoClick
    // start at 0 and fall under this.
    const int zerados = valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                             "AND NVL(VALOR_UNITARIO, 0) <= 0"),
                              binds, 0)
                            .toInt();
    const double devolucao = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->IdDevolucaoPedido : 0;
    if (itens == 0) {
        // An order left without items is not kept, nor its re-billing link.
        db::Transaction transacao(q.database());
        // Expects 0 items: if another clerk added one after the count, the numbers differ. Only
        // the link to the return in progress is removed.
        excluiPedidoDigitado(pedido, 0, devolucao);
        transacao.commit();
        return;
    }
    if (zerados > 0) {
        // This also applies after B_GravaClick, which closes through here: an order with an
        // unpriced item cannot be confirmed. Any answer but Yes keeps the window open, so that the
        // prices can be filled in.
        if (ui::Dialogs::messageDlg(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu "
                                                   "pedido será excluído. Deseja continuar?"),
                                    ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes) {
            action = ui::CloseAction::None;
            return;
        }
        db::Transaction transacao(q.database());
        // The null in place of the return removes all links of this order, whichever return they
        // belong to.
        excluiPedidoDigitado(pedido, itens, QVariant());
        transacao.commit();
        return;
    }
    // An order left without B_GravaClick stays stored with its items but gets no load.
    if (!efetivado) return;
    // The load the re-billed goods go out on, with every order of the selection on it.
    db::Transaction transacao(q.database());
    // The number is fetched before the insert, because it is needed twice: for the load itself and
    // for the orders that are to point to it.
    const double romaneio = ProximoValorSequence(QStringLiteral("Zelta_Ven.SQ_Romaneio"));
    // The date of departure is the issue date of the order, and the vehicle, seal and carrier come
    // from the return in progress. A carrier of 0 is stored as null, meaning none was given,
    // rather than as a reference to a carrier numbered 0.
    executa(QStringLiteral("INSERT INTO ZELTA_VEN.Romaneio (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, "
                        "Sequencial_Regiao_Venda, Usuario_visto, Observacoes, placa_veiculo, numero_lacre, "
                        "sequencial_transportadora, liberado) VALUES (:R, :E, SYSDATE, :SAIDA, :REGIAO, :USUARIO, :OBS, "
                        ":PLACA, :LACRE, :TRANSPORTADORA, 1)"),
         {{QStringLiteral("R"), romaneio},
          {QStringLiteral("E"), q.fieldByName("CODIGO_EMPRESA").value()},
          {QStringLiteral("SAIDA"), q.fieldByName("DATA_EMISSAO").value()},
          {QStringLiteral("REGIAO"), q.fieldByName("SEQUENCIAL_REGIAO_VENDA").value()},
          {QStringLiteral("USUARIO"), UsuarioAtual()},
          {QStringLiteral("OBS"), M_ObsRomaneio->toPlainText()},
          {QStringLiteral("PLACA"), F_DevolucaoMercadoria ? F_DevolucaoMercadoria->PlacaVeiculo : QString()},
          {QStringLiteral("LACRE"), F_DevolucaoMercadoria ? F_DevolucaoMercadoria->NumeroLacre : QString()},
          {QStringLiteral("TRANSPORTADORA"),
           F_DevolucaoMercadoria && F_DevolucaoMercadoria->SequencialTransportadora != 0
               ? QVariant(F_DevolucaoMercadoria->SequencialTransportadora)
               : QVariant()}});
    // In the same transaction as the load, so that if the selected orders are refused, the commit
    // below is not reached and no load without orders is left behind.
    carregaPedidosSelecionados(romaneio);
    transacao.commit();
}

} // namespace zelta
