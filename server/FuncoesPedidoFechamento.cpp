/*
 * Runs, as SQL on the caller's connection, the routines an order goes through while it closes:
 * price lookup, closing checks, sales quota and the split of a network order into store orders.
 * Registration puts one Routine per name into the registry; a call then arrives as a RoutineCall
 * whose args are read by position, in the order the params were declared. Reads go through linha,
 * which turns a missing row into null values, and each routine then chooses its own default. Only
 * the network split writes; the others just query. No state is kept between calls.
 */
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// Builds an input-only bind. The field type stays Unknown, so the QVariant alone describes the
// value, and the name is given without the colon it carries in the SQL text.
db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

// Declares a date parameter, as numero does for the numeric ones. The queries wrap these dates in
// TRUNC, so a time of day in the argument does not change which rows match.
RoutineParam data(const char* nome) { return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::of(SqlType::Date)}; }

// Only the first row is returned, so where several rows can match, the ORDER BY of the query
// decides which one counts. No row gives an empty list, and QVariantList::value past the end gives
// a null QVariant; callers can therefore chain value(n) without first testing for a row.
QVariantList linha(RoutineCall& call, const QString& sql, db::Params p) {
    const db::Result r = call.connection.execute(sql, p);
    return r.rows.isEmpty() ? QVariantList() : r.rows.first();
}

// Minimum price of a product for a quantity: the band of the largest starting
// quantity reached (the first band below them all); without bands, the table's price.
QList<QVariantList> precoTabela(RoutineCall& call) {
    // The indexes follow the parameter order declared for PPL_TABELA_PRECO at registration: 0 is
    // the table, 1 the product and 12 the planned quantity. Inserting or moving a parameter there
    // shifts every index read in this function.
    const QVariant tabela = call.args.value(0), produto = call.args.value(1), quantidade = call.args.value(12);
    db::Params chave{entrada("TABELA", tabela), entrada("PRODUTO", produto)};
    const QVariant precoTabela = linha(call,
                                       QStringLiteral("SELECT PRECO FROM ZELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = "
                                                      ":TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO"),
                                       chave)
                                     .value(0);
    // A copy takes the extra QTDE bind, because chave itself is used again below by queries that
    // name only the table and the product.
    db::Params faixa = chave;
    // A null quantity is sent as 0. Unless a band starts at 0 or below, that selects the first
    // band through the MIN branch of the query.
    faixa.append(entrada("QTDE", quantidade.isNull() ? QVariant(0.0) : quantidade));
    // With bands starting at 10, 50 and 100, a quantity of 60 finds MAX = 50 and takes that band.
    // A quantity of 5 reaches none, so MAX is null and NVL falls back to MIN = 10. A product
    // without bands makes both subqueries null, the equality matches nothing and banda stays
    // empty.
    QVariantList banda = linha(call,
                               QStringLiteral("SELECT PRECO_MINIMO, PESO_MINIMO_NEGOCIADO FROM ZELTA_VEN.ITEM_PRECO_FAIXA F "
                                              " WHERE F.SEQUENCIAL_TABELA_PRECO = :TABELA AND F.SEQUENCIAL_PRODUTO = :PRODUTO "
                                              "   AND F.QUANTIDADE_INICIAL = NVL((SELECT MAX(G.QUANTIDADE_INICIAL) "
                                              "       FROM ZELTA_VEN.ITEM_PRECO_FAIXA G WHERE G.SEQUENCIAL_TABELA_PRECO = :TABELA "
                                              "        AND G.SEQUENCIAL_PRODUTO = :PRODUTO AND G.QUANTIDADE_INICIAL <= :QTDE), "
                                              "     (SELECT MIN(G.QUANTIDADE_INICIAL) FROM ZELTA_VEN.ITEM_PRECO_FAIXA G "
                                              "       WHERE G.SEQUENCIAL_TABELA_PRECO = :TABELA AND G.SEQUENCIAL_PRODUTO = :PRODUTO))"),
                               faixa);
    const double tabelaPreco = precoTabela.isNull() ? 0.0 : precoTabela.toDouble();
    // The table's price stands in only when no band row exists. A band whose PRECO_MINIMO is null
    // leaves minimo null, and that becomes 0 in the returned row instead of the table's price.
    const QVariant minimo = banda.isEmpty() ? QVariant(tabelaPreco) : banda.value(0);
    const QVariant peso = banda.isEmpty() ? QVariant() : banda.value(1);
    // The day the price is asked for, and what lowers the table's price on it: a release for the
    // customer, a promotion of the table still running, a commercial agreement of the customer.
    const QVariant dia = call.args.value(5);
    db::Params liberacao{entrada("EMPRESA", call.args.value(2)),
                         entrada("CLIENTE", call.args.value(3)),
                         entrada("PRODUTO", produto),
                         entrada("TABELA", tabela),
                         entrada("CONDICAO", call.args.value(4)),
                         entrada("DIA", dia)};
    // A release without a payment condition applies to any condition, and one without a final date
    // is valid on its DATA_VENCIMENTO alone. When several apply, the highest ID_LIBERACAO_PRECO
    // wins because linha keeps the first row. A null day makes the comparisons unknown, so no
    // release is found.
    const QVariant liberado =
        linha(call,
              QStringLiteral(
                  "SELECT PRECO_LIBERADO FROM ZELTA_VEN.LIBERACAO_PRECO "
                  " WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_CLIENTE = :CLIENTE "
                  "   AND SEQUENCIAL_PRODUTO = :PRODUTO AND SEQUENCIAL_TABELA_PRECO = :TABELA "
                  "   AND (SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO) "
                  "   AND TRUNC(:DIA) >= TRUNC(DATA_VENCIMENTO) "
                  "   AND TRUNC(:DIA) <= TRUNC(NVL(DATA_VENCIMENTO_FINAL, DATA_VENCIMENTO)) "
                  " ORDER BY ID_LIBERACAO_PRECO DESC"),
              liberacao)
            .value(0);
    db::Params promocao = chave;
    promocao.append(entrada("DIA", dia));
    // Only the end of the promotion is compared with the day. A null end date is replaced by the
    // day itself, so such a promotion counts as running; one that ended the day before gives no
    // row and a null price.
    const QVariant promocional =
        linha(call,
              QStringLiteral("SELECT PRECO_PROMOCAO FROM ZELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA "
                             "   AND SEQUENCIAL_PRODUTO = :PRODUTO "
                             "   AND TRUNC(:DIA) <= TRUNC(NVL(DATA_FINAL_PROMOCAO, :DIA))"),
              promocao)
            .value(0);
    db::Params acordo{entrada("CLIENTE", call.args.value(3)), entrada("PRODUTO", produto), entrada("DIA", dia)};
    // The agreement is looked up by customer and product alone, whatever the price table or
    // company. A null final date leaves it open-ended, and among overlapping agreements the one
    // that started last is taken.
    const QVariant acordado =
        linha(call,
              QStringLiteral("SELECT PRECO FROM ZELTA_VEN.ACORDO_COMERCIAL_PRECO WHERE CODIGO_CLIENTE = :CLIENTE "
                             "   AND SEQUENCIAL_PRODUTO = :PRODUTO AND TRUNC(:DIA) BETWEEN TRUNC(DATA_INICIAL) "
                             "   AND TRUNC(NVL(DATA_FINAL, :DIA)) ORDER BY DATA_INICIAL DESC"),
              acordo)
            .value(0);
    // Whether the table sells the product (a table that does not price it leaves that to other checks),
    // and the base table whose price the table may not go below.
    const QVariantList venda =
        linha(call,
              QStringLiteral("SELECT NVL(VENDA_LIBERADA, 1), PRECO_MAXIMO FROM ZELTA_VEN.ITEM_PRECO WHERE "
                             "SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO"),
              chave);
    // Null here means that the table has no row for the product, since the query already turns a
    // null flag into 1. The returned row maps this case to 1 as well.
    const QVariant vendaLiberada = venda.value(0);
    // The base table's price and product come from scalar subqueries, not from a join, so the row
    // survives when the base table does not list the product; its number is then still known while
    // price and product are null. A table without a base gives no row at all.
    const QVariantList base =
        linha(call,
              QStringLiteral(
                  "SELECT B.SEQUENCIAL_TABELA_PRECO, B.NUMERO_TABELA, "
                  "       (SELECT I.PRECO FROM ZELTA_VEN.ITEM_PRECO I WHERE I.SEQUENCIAL_TABELA_PRECO = "
                  "         B.SEQUENCIAL_TABELA_PRECO AND I.SEQUENCIAL_PRODUTO = :PRODUTO), "
                  "       (SELECT I.SEQUENCIAL_PRODUTO FROM ZELTA_VEN.ITEM_PRECO I WHERE "
                  "         I.SEQUENCIAL_TABELA_PRECO = B.SEQUENCIAL_TABELA_PRECO AND I.SEQUENCIAL_PRODUTO = :PRODUTO) "
                  "  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO B "
                  " WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA AND B.SEQUENCIAL_TABELA_PRECO = "
                  "       T.SEQUENCIAL_TABELA_PRECO_BASE"),
              chave);
    // The campaign's own price of the product, when the item is sold in a FIFO campaign.
    const QVariant fifo =
        linha(call,
              QStringLiteral("SELECT CI.PRECO_FIFO FROM ZELTA_VEN.CAMPANHA_FIFO_ITEM CI "
                             " WHERE CI.ID_CAMPANHA_FIFO = :CAMPANHA AND CI.SEQUENCIAL_PRODUTO = :PRODUTO"),
              {entrada("CAMPANHA", call.args.value(14)), entrada("PRODUTO", produto)})
            .value(0);
    // An item sold in the campaign has the campaign's price as its minimum.
    const QVariant minimoItem = !fifo.isNull() && zelta::core::Decimal::fromVariant(fifo) > zelta::core::Decimal(0) ? fifo : minimo;
    // The values must stand in the order of ppl.columns, as nothing here names them. The table's
    // price appears twice on purpose: the second column shows a missing price as 0, the sixth
    // keeps it null, so a caller can tell the two apart. With a band minimum of 12.50, a campaign
    // price of 9.90 gives a minimum of 9.90, while a campaign price of 0 or null leaves 12.50. A
    // missing base table is reported as 0.
    return {{minimoItem.isNull() ? QVariant(0.0) : minimoItem, precoTabela.isNull() ? QVariant(0.0) : precoTabela, peso,
             venda.value(1), liberado, precoTabela, promocional, acordado,
             vendaLiberada.isNull() ? QVariant(1) : vendaLiberada, fifo, base.value(2),
             base.isEmpty() ? QVariant(0) : base.value(0), base.value(3), base.value(1)}};
}

// The server's checks of an order before it closes; null when it may close.
QVariant validaPedido(RoutineCall& call) {
    db::Params p{entrada("P", call.args.value(0))};
    // One query brings both the registry status and the item count, so an empty result can only
    // mean that the order does not exist. A null status is read as 'H' and does not block.
    const QVariantList pedido = linha(
        call, QStringLiteral("SELECT NVL(SITUACAO_SINTEGRA, 'H'), (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I "
                             " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :P"),
        p);
    // The tests run in a fixed order and the first that fails gives the message, so an order with
    // several problems reports one per call. The missing-order test has to come first, because an
    // empty list would otherwise read as an order with zero items.
    if (pedido.isEmpty()) return QStringLiteral("Pedido não encontrado.");
    if (pedido.value(0).toString() == u"B") return QStringLiteral("O cliente do pedido está bloqueado na Sefaz.");
    if (pedido.value(1).toInt() == 0) return QStringLiteral("O pedido não possui itens.");
    // Items labelled CANCELADO are left out, here and in the quantity test. The NVL on ROTULO is
    // needed because a null label compared with <> is unknown in SQL and would drop the unlabelled
    // items from the check. A null price counts as 0; of several offending items the one with the
    // lowest sequence is named.
    const QVariantList semPreco = linha(
        call, QStringLiteral("SELECT PR.CODIGO_PRODUTO FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
                             " WHERE I.SEQUENCIAL_PEDIDO = :P AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                             "   AND NVL(I.ROTULO, ' ') <> 'CANCELADO' AND NVL(I.VALOR_UNITARIO, 0) <= 0 "
                             " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
        p);
    if (!semPreco.isEmpty())
        return QStringLiteral("O produto %1 está sem valor unitário.").arg(semPreco.value(0).toString());
    const QVariantList semQuantidade =
        linha(call,
              QStringLiteral("SELECT PR.CODIGO_PRODUTO FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
                             " WHERE I.SEQUENCIAL_PEDIDO = :P AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                             "   AND NVL(I.ROTULO, ' ') <> 'CANCELADO' AND NVL(I.QUANTIDADE, 0) <= 0 "
                             " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
              p);
    if (!semQuantidade.isEmpty())
        return QStringLiteral("O produto %1 está sem quantidade.").arg(semQuantidade.value(0).toString());
    // A null result is the approval, so any new check has to return a text and must stand before
    // this line.
    return QVariant();
}

// An approved network order becomes one approved order per store of its
// distribution, with the quantities distributed to it, and is cancelled.
void geraDistribuicao(RoutineCall& call) {
    const QVariant pedido = call.args.value(0);
    db::Params p{entrada("P", pedido)};
    const QVariantList rede = linha(
        call, QStringLiteral("SELECT NVL(DISTRIBUICAO_REDE, 0), SITUACAO, (SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO G "
                             " WHERE G.SEQUENCIAL_PEDIDO_ORIGEM = P.SEQUENCIAL_PEDIDO) FROM ZELTA_VEN.PEDIDO P "
                             " WHERE P.SEQUENCIAL_PEDIDO = :P"),
        p);
    // All conditions must hold: the order exists, is flagged for network distribution, is approved
    // ('A') and has no order yet that names it as origin. The last one keeps a repeated call from
    // creating the store orders a second time, and an order that fails any of them is left
    // unchanged without an error.
    if (rede.isEmpty() || rede.value(0).toInt() != 1 || rede.value(1).toString() != u"A" || rede.value(2).toInt() > 0) return;
    // The distribution row holds the stores side by side in numbered column pairs,
    // CODIGO_CLIENTE_1 with QUANTIDADE_1 up to 50. Column names cannot be bound, so n is placed in
    // the SQL text by arg, which replaces every %1 at once; the values still travel as binds.
    for (int n = 1; n <= 50; ++n) {
        // MAX without GROUP BY returns one row even when nothing matches, so a slot with no
        // positive quantity comes back as null and is skipped. Slots may have gaps, which is why
        // the loop continues instead of stopping at the first empty one.
        const QVariant loja = linha(call,
                                    QStringLiteral("SELECT MAX(D.CODIGO_CLIENTE_%1) FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D, "
                                                   "ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO "
                                                   "AND I.SEQUENCIAL_PEDIDO = :P AND NVL(D.QUANTIDADE_%1, 0) > 0")
                                        .arg(n),
                                    p)
                                  .value(0);
        if (loja.isNull()) continue;
        // The key is drawn before the inserts because three places need the same value: the new
        // order's sequence, its NUMERO_PEDIDO and the link from its items.
        const QVariant novo = linha(call, QStringLiteral("SELECT ZELTA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL"), {}).value(0);
        db::Params g{entrada("P", pedido), entrada("NOVO", novo), entrada("LOJA", loja)};
        // The header is copied from the network order except for its identity, customer, creation
        // date and typing user. It is born approved and closed (SITUACAO 'A', FECHADO 1), and
        // SEQUENCIAL_PEDIDO_ORIGEM receives the network order, which is the link the guard above
        // counts.
        call.connection.execute(
            QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, FECHADO, "
                           "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, "
                           "SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, "
                           "DATA_CRIACAO, DATA_ENTREGA, USUARIO_DIGITACAO, CODIGO_MODALIDADE_FRETE, SITUACAO_SINTEGRA, "
                           "SEQUENCIAL_PEDIDO_ORIGEM) "
                           "SELECT :NOVO, CODIGO_EMPRESA, :NOVO, 'A', 1, :LOJA, CODIGO_REPRESENTANTE, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                           "ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, SYSDATE, DATA_ENTREGA, USER, "
                           "CODIGO_MODALIDADE_FRETE, SITUACAO_SINTEGRA, SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO "
                           "WHERE SEQUENCIAL_PEDIDO = :P"),
            g);
        // Item keys continue from the highest one in the table: with a maximum of 900, three
        // copied items get 901, 902 and 903, as ROWNUM numbers the selected rows. Prices come from
        // the network item, while both quantity columns take the store's share and not the network
        // total.
        call.connection.execute(
            QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                           "QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, EXPEDIDO) "
                           "SELECT (SELECT NVL(MAX(X.SEQUENCIAL_ITEM_PEDIDO), 0) FROM ZELTA_VEN.ITEM_PEDIDO X) + ROWNUM, :NOVO, "
                           "I.SEQUENCIAL_PRODUTO, D.QUANTIDADE_%1, D.QUANTIDADE_%1, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, "
                           "I.TIPO_UNIDADE_MEDIDA, 0 FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D "
                           "WHERE I.SEQUENCIAL_PEDIDO = :P AND D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
                           "AND D.CODIGO_CLIENTE_%1 = :LOJA AND NVL(D.QUANTIDADE_%1, 0) > 0")
                .arg(n),
            g);
    }
    // Runs once, after the loop has created the store orders, and takes the network order out of
    // the approved state the guard demands. No commit is issued in this function.
    call.connection.execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = TRUNC(SYSDATE) "
                                           "WHERE SEQUENCIAL_PEDIDO = :P"),
                            p);
}

} // namespace

// Server routines of closing an order:
//  ZELTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(table, product, company, customer,
//    condition, date, product line, region, agent, species, section, weight,
//    planned quantity, item, campaign): one row with the product's minimum
//    price for the quantity (ITEM_PRECO_FAIXA bands, else the table's price, 0
//    without either), the table's price, its maximum price, the band's
//    negotiated minimum weight and the campaign's price of the product.
//  ZELTA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(order): the reason the order may not
//    close (registry block, no items, an item without price or quantity), null
//    when it may.
//  ZELTA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(company, product,
//    region, sector, day, campaign): the region's sales quota of the product
//    in force that day less what the region's orders took of it.
//  ZELTA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(order): for an approved
//    network order not yet distributed, the stores' orders and its cancellation.
void registerFuncoesPedidoFechamento(RoutineRegistry& registry) {
    Routine ppl;
    ppl.name = QStringLiteral("ZELTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO");
    ppl.kind = Routine::TableFunction;
    // Positions matter more than names: precoTabela reads args by index, with P_DATA at 5,
    // P_QUANTIDADE_PREVISTA at 12 and P_ID_CAMPANHA_FIFO at 14.
    ppl.params = {numero("P_SEQ_TABELA_PRECO"), numero("P_SEQ_PRODUTO"), numero("P_CODIGO_EMPRESA"), numero("P_CODIGO_CLIENTE"),
                  numero("P_SEQ_CONDICAO_PAGAMENTO"), data("P_DATA"), numero("P_SEQUENCIAL_LINHA"),
                  numero("P_SEQUENCIAL_REGIAO_VENDA"), numero("P_CODIGO_REPRESENTANTE"), numero("P_SEQ_ESPECIE_COBRANCA"),
                  numero("P_ID_SECAO_COMERCIAL"), numero("P_PESO"), numero("P_QUANTIDADE_PREVISTA"),
                  numero("P_SEQUENCIAL_ITEM_PEDIDO"), numero("P_ID_CAMPANHA_FIFO")};
    // The fourteen columns are matched by position with the list precoTabela returns; a column
    // added here needs its value at the same place there.
    ppl.columns = {{QStringLiteral("PRECO_MINIMO"), SqlType::number(15, 4)},
                   {QStringLiteral("PRECO_MINIMO_TABELA"), SqlType::number(15, 4)},
                   {QStringLiteral("PESO_MINIMO_NEGOCIADO"), SqlType::number(15, 3)},
                   {QStringLiteral("PRECO_MAXIMO"), SqlType::number(15, 4)},
                   {QStringLiteral("PRECO_LIBERADO"), SqlType::number(15, 4)},
                   {QStringLiteral("PRECO_TABELA"), SqlType::number(15, 4)},
                   {QStringLiteral("PRECO_PROMOCAO"), SqlType::number(15, 4)},
                   {QStringLiteral("PRECO_ACORDO"), SqlType::number(15, 4)},
                   {QStringLiteral("VENDA_LIBERADA"), SqlType::number(1)},
                   {QStringLiteral("PRECO_FIFO"), SqlType::number(15, 4)},
                   {QStringLiteral("PRECO_BASE"), SqlType::number(15, 4)},
                   {QStringLiteral("TABELA_PRECO_BASE"), SqlType::number(10)},
                   {QStringLiteral("SEQUENCIAL_PRODUTO_BASE"), SqlType::number(10)},
                   {QStringLiteral("NUMERO_TABELA_BASE"), SqlType::number(10)}};
    // A table function supplies rows, a list of rows, where the functions and the procedure below
    // supply a body with a single value.
    ppl.rows = precoTabela;
    registry.add(ppl);

    // The table's price of the product, for tables priced by condition the condition's.
    Routine tabela;
    tabela.name = QStringLiteral("ZELTA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA");
    tabela.kind = Routine::Function;
    tabela.params = {numero("P_SEQUENCIAL_TABELA_PRECO"), numero("P_SEQUENCIAL_PRODUTO"),
                     numero("P_SEQUENCIAL_LINHA"),        numero("P_SEQUENCIAL_CONDICAO_PAGAMENTO"),
                     numero("P_CODIGO_CLIENTE"),          numero("P_SEQUENCIAL_REGIAO_VENDA")};
    tabela.returnType = SqlType::number(15, 4);
    tabela.body = [](RoutineCall& call) -> QVariant {
        // Only tables of type 'CO' look at the condition: their product row must carry the very
        // condition asked for, so a null or different condition gives null. For other types the
        // argument is ignored. The NVL keeps tables with a null type on that second path.
        return linha(call,
                     QStringLiteral(
                         "SELECT I.PRECO FROM ZELTA_VEN.ITEM_PRECO I, ZELTA_VEN.TABELA_PRECO T "
                         " WHERE T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO "
                         "   AND I.SEQUENCIAL_TABELA_PRECO = :TABELA AND I.SEQUENCIAL_PRODUTO = :PRODUTO "
                         "   AND (NVL(T.TIPO_PRECO, ' ') <> 'CO' OR I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)"),
                     {entrada("TABELA", call.args.value(0)), entrada("PRODUTO", call.args.value(1)),
                      entrada("CONDICAO", call.args.value(3))})
            .value(0);
    };
    registry.add(tabela);

    // The standard commission of an order's product: the percentage its price table (the item's own, else
    // the order's) gives it; null when the table gives none.
    Routine comissao;
    comissao.name = QStringLiteral("ZELTA_VEN.PKG_PEDIDO.COMISSAO");
    comissao.kind = Routine::Function;
    comissao.params = {numero("P_SEQUENCIAL_PEDIDO"), numero("P_SEQUENCIAL_PRODUTO"),
                       numero("P_SEQUENCIAL_TABELA_PRECO")};
    comissao.returnType = SqlType::number(7, 2);
    comissao.body = [](RoutineCall& call) -> QVariant {
        // The order is part of the join, so an unknown order gives null even when the table
        // argument is filled. With table 7 passed, the percentage comes from table 7; with null,
        // from the table in the order's header.
        return linha(call,
                     QStringLiteral("SELECT I.COMISSAO FROM ZELTA_VEN.ITEM_PRECO I, ZELTA_VEN.PEDIDO P "
                                    " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_PRODUTO = :PRODUTO "
                                    "   AND I.SEQUENCIAL_TABELA_PRECO = NVL(:TABELA, P.SEQUENCIAL_TABELA_PRECO)"),
                     {entrada("PEDIDO", call.args.value(0)), entrada("PRODUTO", call.args.value(1)),
                      entrada("TABELA", call.args.value(2))})
            .value(0);
    };
    registry.add(comissao);

    Routine valida;
    valida.name = QStringLiteral("ZELTA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO");
    valida.kind = Routine::Function;
    valida.params = {numero("P_PEDIDO")};
    valida.returnType = SqlType::text(250);
    valida.body = validaPedido;
    registry.add(valida);

    Routine gera;
    gera.name = QStringLiteral("ZELTA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE");
    gera.kind = Routine::Procedure;
    gera.params = {numero("P_PEDIDO")};
    // The wrapper exists because a body must return a QVariant while geraDistribuicao returns
    // nothing; a procedure answers null.
    gera.body = [](RoutineCall& call) -> QVariant {
        geraDistribuicao(call);
        return QVariant();
    };
    registry.add(gera);

    // What the sales quota of a region still lets sell of a product on a day: the quota in force (of the
    // campaign, when one is given; of the region's sector or of all sectors) less the units of the
    // company's orders of that region, not cancelled, issued within the quota's period.
    Routine cota;
    cota.name = QStringLiteral("ZELTA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA");
    cota.kind = Routine::Function;
    cota.params = {numero("P_CODIGO_EMPRESA"),
                   numero("P_SEQUENCIAL_PRODUTO"),
                   numero("P_SEQUENCIAL_REGIAO_VENDA"),
                   numero("P_SEQUENCIAL_SETOR_VENDA"),
                   data("P_DATA"),
                   numero("P_ID_CAMPANHA_FIFO")};
    cota.returnType = SqlType::number(15, 3);
    cota.body = [](RoutineCall& call) -> QVariant {
        db::Params p{entrada("EMPRESA", call.args.value(0)), entrada("PRODUTO", call.args.value(1)),
                     entrada("REGIAO", call.args.value(2)),  entrada("SETOR", call.args.value(3)),
                     entrada("DIA", call.args.value(4)),     entrada("CAMPANHA", call.args.value(5))};
        // NVL on both sides lets a call without a campaign match just the quotas that have none,
        // and a campaign call only its own. A quota with a null sector serves every sector. If
        // several cover the day, the one that started last is used, and the others are not added
        // to it.
        const QVariantList quota = linha(
            call,
            QStringLiteral("SELECT C.QUANTIDADE, C.DATA_INICIAL, C.DATA_FINAL FROM ZELTA_VEN.COTA_VENDA_PRODUTO C "
                           " WHERE C.CODIGO_EMPRESA = :EMPRESA AND C.SEQUENCIAL_PRODUTO = :PRODUTO "
                           "   AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO "
                           "   AND (C.SEQUENCIAL_SETOR_VENDA IS NULL OR C.SEQUENCIAL_SETOR_VENDA = :SETOR) "
                           "   AND NVL(C.ID_CAMPANHA_FIFO, 0) = NVL(:CAMPANHA, 0) "
                           "   AND TRUNC(:DIA) BETWEEN TRUNC(C.DATA_INICIAL) AND TRUNC(C.DATA_FINAL) "
                           " ORDER BY C.DATA_INICIAL DESC"),
            p);
        // No quota in force means nothing may be sold under it, so the answer is 0 and not null.
        if (quota.isEmpty()) return 0;
        // The sales are summed over the quota's whole period, not just the day asked for, so its
        // two dates become binds of the second query.
        p.append(entrada("INICIO", quota.value(1)));
        p.append(entrada("FIM", quota.value(2)));
        // Orders with a null SITUACAO count as sold; without the NVL, the comparison with 'C'
        // would be unknown and drop them. The sum is not split by sector or campaign.
        const QVariant vendido =
            linha(call,
                  QStringLiteral("SELECT NVL(SUM(I.QUANTIDADE), 0) FROM ZELTA_VEN.ITEM_PEDIDO I, "
                                 "ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                                 "  AND P.CODIGO_EMPRESA = :EMPRESA AND I.SEQUENCIAL_PRODUTO = :PRODUTO "
                                 "  AND P.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND NVL(P.SITUACAO, ' ') <> 'C' "
                                 "  AND TRUNC(P.DATA_EMISSAO) BETWEEN TRUNC(:INICIO) AND TRUNC(:FIM)"),
                  p)
                .value(0);
        // Decimal keeps the subtraction exact: a quota of 500 with 120.5 sold leaves 379.5. The
        // result is not held at zero, so 130 sold against a quota of 100 gives -30.
        return (zelta::core::Decimal::fromVariant(quota.value(0)) - zelta::core::Decimal::fromVariant(vendido))
            .toVariant();
    };
    registry.add(cota);
}

} // namespace zelta::server
