// The order package's routines around the card checkout: the pre-authorisation
// percentage an order takes from its charge species, the amount to
// pre-authorise, and the notice that tells the customer of a payment link.
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

// The items' value (cancelled items left out) raised by the order's
// pre-authorisation percentage, to the centavo.
QVariant valorPreAutorizacao(RoutineCall& call) {
    db::Params p{entrada("PEDIDO", call.args.value(0))};
    const db::Result r = call.connection.execute(
        QStringLiteral("SELECT I.QUANTIDADE, I.VALOR_UNITARIO, P.PERC_PRE_AUTORIZACAO "
                       "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I "
                       " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO = :PEDIDO "
                       "   AND NVL(I.CANCELADO, 0) = 0 AND NVL(I.ROTULO, ' ') <> 'CANCELADO'"),
        p);
    if (r.rows.isEmpty()) return QVariant();
    core::Decimal total;
    for (const QVariantList& linha : r.rows)
        total += (core::Decimal::fromVariant(linha.value(0)) * core::Decimal::fromVariant(linha.value(1))).rounded(2);
    const core::Decimal perc = core::Decimal::fromVariant(r.rows.first().value(2));
    return (total + (total * perc / core::Decimal(100))).rounded(2).toVariant();
}

} // namespace

void registerPkgPedidoCheckoutCartao(RoutineRegistry& registry) {
    registry.add(funcao("ZELTA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", {numero("P_SEQUENCIAL_PEDIDO")},
                        SqlType::of(SqlType::Number), valorPreAutorizacao));
    registry.add(procedimento("ZELTA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO", {numero("P_SEQUENCIAL_PEDIDO")},
                              [](RoutineCall& call) {
        db::Params p{entrada("PEDIDO", call.args.value(0))};
        call.connection.execute(
            QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET PERC_PRE_AUTORIZACAO = NVL((SELECT E.PREC_ACRESC_PRE_AUTORIZADO "
                           "  FROM ZELTA_FIN.ESPECIE_COBRANCA E WHERE E.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) "
                           " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
            p);
    }));
    // The notice goes to the customer's billing address, with the link to pay through.
    registry.add(procedimento("ZELTA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", {numero("P_SEQUENCIAL_PEDIDO")},
                              [](RoutineCall& call) {
        db::Params p{entrada("PEDIDO", call.args.value(0))};
        call.connection.execute(
            QStringLiteral(
                "INSERT INTO ZELTA.NOTIFICACAO (ID_NOTIFICACAO, TIPO, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, "
                "       CODIGO_EMPRESA, DATA_CRIACAO, USUARIO_CRIACAO) "
                "SELECT ZELTA.SQ_NOTIFICACAO.NEXTVAL, 'E', NVL(C.E_MAIL_COBRANCA, NVL(C.E_MAIL, C.EMAIL)), "
                "       'Link de pagamento do Pedido ' || P.NUMERO_PEDIDO, "
                "       'Olá! Segue o link para o pagamento do Pedido ' || P.NUMERO_PEDIDO || ': ' || P.URL_LINK, "
                "       0, 'PEDIDO', TO_CHAR(P.SEQUENCIAL_PEDIDO), P.CODIGO_EMPRESA, SYSDATE, USER "
                "  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE "
                "   AND P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.URL_LINK IS NOT NULL"),
            p);
    }));
}

} // namespace zelta::server
