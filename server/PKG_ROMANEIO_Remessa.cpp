#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

RoutineParam texto(const char* nome) {
    return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::text(4000)};
}

core::Decimal decimal(const QVariant& v) { return v.isNull() ? core::Decimal() : core::Decimal::fromVariant(v); }

QString textoArg(const RoutineCall& call, int i) { return call.args.value(i).toString().trimmed(); }

void diverge(RoutineCall& call, const QVariant& romaneio, const char* tipo, const QString& descricao) {
    executaSql(call,
               QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO_DIVERGENCIA (ID_ROMANEIO_DIVERGENCIA, SEQUENCIAL_ROMANEIO, TIPO, DESCRICAO) "
                              "VALUES (ZELTA_VEN.SQ_ROMANEIO_DIVERGENCIA.NEXTVAL, :ROMANEIO, :TIPO, :DESCRICAO)"),
               {{"ROMANEIO", romaneio}, {"TIPO", QString::fromLatin1(tipo)}, {"DESCRICAO", descricao.left(500)}});
}

// The order's items of a product code, with what the order asked for.
const char* const kItensProduto = R"(SELECT I.SEQUENCIAL_ITEM_PEDIDO, NVL(I.QUANTIDADE, 0), NVL(I.QUANTIDADE_PESO, 0)
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SEQUENCIAL_PEDIDO = :PEDIDO
   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(I.CANCELADO, 0) = 0
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND PR.CODIGO_PRODUTO = :PRODUTO
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)";

// One line of the file: its order must be on the load and its product on the order.
void validaLinha(RoutineCall& call) {
    const QVariant romaneio = call.args.value(0);
    const QString pedido = textoArg(call, 1), produto = textoArg(call, 3), linha = textoArg(call, 7);
    // The first line starts a new validation of the load.
    if (linha == QLatin1String("1"))
        executaSql(call, QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                   {{"ROMANEIO", romaneio}});
    const db::Result doPedido = executaSql(
        call, QStringLiteral("SELECT COUNT(1) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SEQUENCIAL_PEDIDO = :PEDIDO"),
        {{"ROMANEIO", romaneio}, {"PEDIDO", pedido}});
    if (doPedido.rows.value(0).value(0).toInt() == 0) {
        diverge(call, romaneio, "O", QStringLiteral("Linha %1: o pedido %2 não pertence ao romaneio.").arg(linha, pedido));
        return;
    }
    const db::Result itens = executaSql(call, QString::fromLatin1(kItensProduto),
                                        {{"ROMANEIO", romaneio}, {"PEDIDO", pedido}, {"PRODUTO", produto}});
    if (itens.rows.isEmpty()) {
        diverge(call, romaneio, "O", QStringLiteral("Linha %1: o produto %2 não consta no pedido %3.").arg(linha, produto, pedido));
        return;
    }
    if (decimal(call.args.value(5)) <= core::Decimal())
        diverge(call, romaneio, "A", QStringLiteral("Linha %1: caixa do produto %2 sem peso.").arg(linha, produto));
}

// One order and product of the file: its sums against what the order asked
// for; with p_valida_total_geral also every item of the load the file left out.
void validaTotais(RoutineCall& call) {
    const QVariant romaneio = call.args.value(0);
    const QString pedido = textoArg(call, 1), produto = textoArg(call, 3);
    const db::Result itens = executaSql(call, QString::fromLatin1(kItensProduto),
                                        {{"ROMANEIO", romaneio}, {"PEDIDO", pedido}, {"PRODUTO", produto}});
    if (!itens.rows.isEmpty()) {
        core::Decimal pedida;
        for (const auto& r : itens.rows) pedida = pedida + decimal(r.value(1));
        const core::Decimal expedida = decimal(call.args.value(8));
        // Compared by value: the file and the order may carry different scales.
        if ((expedida <=> pedida) != 0)
            diverge(call, romaneio, "A",
                    QStringLiteral("Pedido %1, produto %2: quantidade do arquivo (%3) difere da quantidade do pedido (%4).")
                        .arg(pedido, produto, expedida.toString(), pedida.toString()));
    }
    if (call.args.value(13).toInt() != 1) return;
    const db::Result faltam = executaSql(call, QStringLiteral(R"(SELECT P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(I.CANCELADO, 0) = 0
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM T
                    WHERE T.SEQUENCIAL_PEDIDO = TO_CHAR(P.SEQUENCIAL_PEDIDO) AND T.CODIGO_PRODUTO = PR.CODIGO_PRODUTO)
 ORDER BY P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO)"),
                                         {{"ROMANEIO", romaneio}});
    for (const auto& r : faltam.rows)
        diverge(call, romaneio, "A",
                QStringLiteral("Pedido %1, produto %2: não consta no arquivo de retorno.").arg(r.value(0).toString(), r.value(1).toString()));
}

// The shipped quantity, weights and state of an item from its lots.
void atualizaItem(RoutineCall& call, const QVariant& item) {
    executaSql(call, QStringLiteral(R"(UPDATE ZELTA_VEN.ITEM_PEDIDO I SET
       QUANTIDADE_EXPEDIDO = (SELECT NVL(SUM(L.QUANTIDADE), 0) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO),
       QUANTIDADE_PESO = (SELECT NVL(SUM(L.PESO), 0) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO),
       QUANTIDADE_PESO_BRUTO = (SELECT NVL(SUM(L.PESO + NVL(L.PESO_EMBALAGEM, 0)), 0) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L
                                 WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO),
       EXPEDIDO = (SELECT DECODE(COUNT(1), 0, 0, 1) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)
 WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM)"),
               {{"ITEM", item}});
}

// The load's items that hold lots of an import.
QList<QVariant> itensImportados(RoutineCall& call, const QVariant& romaneio) {
    const db::Result r = executaSql(call, QStringLiteral(R"(SELECT DISTINCT L.SEQUENCIAL_ITEM_PEDIDO
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND NVL(L.IMPORTACAO_REMESSA, 0) = 1)"),
                                    {{"ROMANEIO", romaneio}});
    QList<QVariant> itens;
    for (const auto& l : r.rows) itens << l.value(0);
    return itens;
}

// Each staged line becomes a lot (a box) of the first item of its order and
// product; the items then take their shipped figures from their lots.
void importa(RoutineCall& call) {
    const QVariant romaneio = call.args.value(0);
    const db::Result linhas = executaSql(
        call, QStringLiteral("SELECT SEQUENCIAL_PEDIDO, CODIGO_PRODUTO, QUANTIDADE, PESO, CODIGO_BARRAS FROM ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM"),
        {});
    for (const auto& l : linhas.rows) {
        const db::Result item = executaSql(
            call, QStringLiteral(R"(SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SEQUENCIAL_PEDIDO = :PEDIDO
   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(I.CANCELADO, 0) = 0
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND PR.CODIGO_PRODUTO = :PRODUTO
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)"),
            {{"ROMANEIO", romaneio}, {"PEDIDO", l.value(0)}, {"PRODUTO", l.value(1)}});
        if (item.rows.isEmpty()) continue;
        executaSql(call, QStringLiteral(R"(INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE,
       PESO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, DATA_PRODUCAO, PESO_EMBALAGEM, IMPORTACAO_REMESSA)
VALUES (ZELTA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :ITEM, :BARRAS, :PESO, :CAIXA, :PRODUTO, :QUANTIDADE, SYSDATE, TRUNC(SYSDATE), 0, 1))"),
                   {{"ITEM", item.rows.first().value(0)},
                    {"BARRAS", l.value(4)},
                    {"PESO", l.value(3)},
                    {"CAIXA", l.value(4).toString().right(30)},
                    {"PRODUTO", item.rows.first().value(1)},
                    {"QUANTIDADE", l.value(2)}});
    }
    for (const QVariant& item : itensImportados(call, romaneio)) atualizaItem(call, item);
}

// Takes the import back: its lots, the items' figures, the divergences and the file.
void desfaz(RoutineCall& call) {
    const QVariant romaneio = call.args.value(0);
    const QList<QVariant> itens = itensImportados(call, romaneio);
    for (const QVariant& item : itens)
        executaSql(call, QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM "
                                        "   AND NVL(IMPORTACAO_REMESSA, 0) = 1"),
                   {{"ITEM", item}});
    for (const QVariant& item : itens) atualizaItem(call, item);
    executaSql(call, QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
               {{"ROMANEIO", romaneio}});
    executaSql(call, QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = NULL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
               {{"ROMANEIO", romaneio}});
}

} // namespace

// Server routines of the warehouse return of an export load:
//  ZELTA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA: per line (p_valida_totais 0)
//    an order not on the load or a product not on the order is a mandatory
//    divergence ("O"), a box without weight a notice ("A"); line 1 clears the
//    load's earlier divergences. Per order and product (p_valida_totais 1) a
//    quantity other than the order's is a notice, and with
//    p_valida_total_geral every item of the load missing from the file.
//  IMPORTACAO_REMESSA(load): the staged lines become the items' lots.
//  DESFAZER_IMPORTACAO_REMESSA(load): removes what the import wrote.
void registerPkgRomaneioRemessa(RoutineRegistry& registry) {
    registry.add(procedimento("ZELTA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA",
                              {numero("P_SEQUENCIAL_ROMANEIO"), texto("P_SEQUENCIAL_PEDIDO"), numero("P_QUANTIDADE_CARACTERES"),
                               texto("P_CODIGO_PRODUTO"), numero("P_QUANTIDADE"), numero("P_PESO"), texto("P_CODIGO_BARRAS"),
                               texto("P_LINHA"), numero("P_QUANTIDADE_EXPEDIDO"), numero("P_QUANTIDADE_PESO"),
                               numero("P_QUANTIDADE_NOTA"), numero("P_PESO_NOTA"), numero("P_VALIDA_TOTAIS"),
                               numero("P_VALIDA_TOTAL_GERAL")},
                              [](RoutineCall& call) {
                                  if (call.args.value(12).toInt() == 1)
                                      validaTotais(call);
                                  else
                                      validaLinha(call);
                              }));
    registry.add(procedimento("ZELTA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA", {numero("P_SEQUENCIAL_ROMANEIO")}, importa));
    registry.add(procedimento("ZELTA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA", {numero("P_SEQUENCIAL_ROMANEIO")}, desfaz));
}

} // namespace zelta::server
