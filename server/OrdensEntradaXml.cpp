#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

void executa(RoutineCall& call, const QString& sql, const QVariant& nota) {
    db::Params p;
    p.push_back(db::Param{QStringLiteral("NOTA"), nota, db::FieldType::Unknown, db::ParamDirection::In});
    call.connection.execute(sql, p);
}

Routine procedimento(const char* nome, const char* parametro, std::function<void(RoutineCall&)> corpo) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Procedure;
    r.params = {{QString::fromLatin1(parametro), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.body = [corpo = std::move(corpo)](RoutineCall& call) -> QVariant {
        corpo(call);
        return QVariant();
    };
    return r;
}

} // namespace

// What the server does with the purchase and transfer orders an incoming
// invoice delivers:
//  ZELTA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA(invoice): each order linked
//    to the invoice (ZELTA_MAT.ORDEM_COMPRA_ENTREGUE) gets the invoice's issue
//    date and the value of the invoice's items of the order's materials on
//    the link; an order whose every item is delivered in full by the entered
//    invoices linked to it is closed (DATA_BAIXA, the invoice's entry date);
//    the order items take the quantity received so far (QUANTIDADE_RECEBIDA).
//  ZELTA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA(invoice):
//    the transfer orders of the sales orders whose outgoing notes the
//    invoice's items return (SEQUENCIAL_NOTA_SAIDA) take the boxes received so
//    far against those notes (QUANTIDADE_CAIXA_RECEBIDA).
void registerOrdensEntradaXml(RoutineRegistry& registry) {
    registry.add(procedimento("ZELTA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA", "P_SEQUENCIAL_NOTA_ENTRADA",
                              [](RoutineCall& call) {
        const QVariant nota = call.args.value(0);
        executa(call,
            QStringLiteral(
                "UPDATE ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E SET "
                " DATA_EMISSAO = (SELECT N.DATA_EMISSAO FROM ZELTA_MAT.NOTA_ENTRADA N "
                "                  WHERE N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA), "
                " VALOR = (SELECT NVL(SUM(I.VALOR_MERCADORIA), 0) FROM ZELTA_MAT.ITEM_ENTRADA I "
                "           WHERE I.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA "
                "             AND I.CODIGO_MATERIAL IN (SELECT O.CODIGO_MATERIAL FROM ZELTA_MAT.ITEM_ORDEM_COMPRA O "
                "                                        WHERE O.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA "
                "                                          AND O.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA)) "
                " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            nota);
        executa(call,
            QStringLiteral(
                "UPDATE ZELTA_MAT.ORDEM_COMPRA C SET DATA_BAIXA = "
                "  (SELECT TRUNC(N.DATA_ENTRADA) FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA) "
                " WHERE C.DATA_BAIXA IS NULL "
                "   AND EXISTS (SELECT 1 FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                "                  AND E.ANO_ORDEM_COMPRA = C.ANO_ORDEM_COMPRA AND E.NUMERO_ORDEM_COMPRA = C.NUMERO_ORDEM_COMPRA) "
                "   AND EXISTS (SELECT 1 FROM ZELTA_MAT.ITEM_ORDEM_COMPRA O WHERE O.ANO_ORDEM_COMPRA = C.ANO_ORDEM_COMPRA "
                "                  AND O.NUMERO_ORDEM_COMPRA = C.NUMERO_ORDEM_COMPRA) "
                "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ITEM_ORDEM_COMPRA O "
                "                    WHERE O.ANO_ORDEM_COMPRA = C.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = C.NUMERO_ORDEM_COMPRA "
                "                      AND NVL(O.QUANTIDADE, 0) > (SELECT NVL(SUM(I.QUANTIDADE), 0) "
                "                            FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E "
                "                           WHERE E.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA "
                "                             AND E.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA "
                "                             AND I.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA "
                "                             AND I.CODIGO_MATERIAL = O.CODIGO_MATERIAL))"),
            nota);
        // The received quantity of every order item of the invoice's
        // materials, again from the items of the invoices still linked to its
        // order (cancelled ones count nothing); an order just unlinked from
        // the invoice is included.
        executa(call,
            QStringLiteral(
                "UPDATE ZELTA_MAT.ITEM_COMPRA C SET QUANTIDADE_RECEBIDA = NVL((SELECT SUM(NVL(I.QUANTIDADE_UND, I.QUANTIDADE)) "
                "FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E, ZELTA_MAT.NOTA_ENTRADA N "
                "WHERE E.ANO_ORDEM_COMPRA = C.ANO_ORDEM_COMPRA AND E.NUMERO_ORDEM_COMPRA = C.NUMERO_ORDEM_COMPRA "
                "AND I.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL "
                "AND N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND NVL(N.SITUACAO, 'A') <> 'C'), 0) "
                "WHERE C.CODIGO_MATERIAL IN (SELECT I.CODIGO_MATERIAL FROM ZELTA_MAT.ITEM_ENTRADA I "
                "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA) "
                "OR EXISTS (SELECT 1 FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                "AND E.ANO_ORDEM_COMPRA = C.ANO_ORDEM_COMPRA AND E.NUMERO_ORDEM_COMPRA = C.NUMERO_ORDEM_COMPRA)"),
            nota);
    }));
    registry.add(procedimento("ZELTA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA",
                              "P_SEQUENCIAL_NOTA_ENTRADA", [](RoutineCall& call) {
        executa(call,
            QStringLiteral(
                "UPDATE ZELTA_PCP.ORDEM_TRANSFERENCIA T SET QUANTIDADE_CAIXA_RECEBIDA = "
                "  (SELECT NVL(SUM(I.QUANTIDADE_CAIXA), 0) FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.NOTA_SAIDA S "
                "    WHERE S.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                "      AND S.SEQUENCIAL_PEDIDO = NVL(T.TRANSF_SEQUENCIAL_PEDIDO, T.SEQUENCIAL_PEDIDO)) "
                " WHERE NVL(T.TRANSF_SEQUENCIAL_PEDIDO, T.SEQUENCIAL_PEDIDO) IN "
                "  (SELECT S.SEQUENCIAL_PEDIDO FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.NOTA_SAIDA S "
                "    WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND S.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA)"),
            call.args.value(0));
    }));
}

} // namespace zelta::server
