#include "platform/core/Decimal.h"
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

core::Decimal decimal(const QVariant& v) { return v.isNull() ? core::Decimal() : core::Decimal::fromVariant(v); }

// What the bulletin holds of a product for the destination customer (0: any):
// quantity, weight and whether the product is sold by weight.
const char* const kBoletim = R"(SELECT NVL(SUM(BI.QUANTIDADE), 0), NVL(SUM(BI.PESO), 0),
       MAX(CASE WHEN NVL(I.TIPO_UNIDADE_MEDIDA, DECODE(NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG'), 'KG', 'P', 'U')) = 'P'
                THEN 1 ELSE 0 END)
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, ZELTA_VEN.ITEM_PEDIDO I
 WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM
   AND BI.SEQUENCIAL_PRODUTO = :PRODUTO
   AND I.SEQUENCIAL_ITEM_PEDIDO (+) = BI.SEQUENCIAL_ITEM_PEDIDO
   AND (:DESTINO = 0 OR NVL(BI.CLIENTE_DESTINO_REFATURAMENTO, :DESTINO) = :DESTINO))";

// What the bulletin's other live re-billing orders already carry of the
// product, in the item's own measure (weight for a product sold by weight).
const char* const kRefaturado = R"(SELECT NVL(SUM(I.QUANTIDADE), 0)
  FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO BPR, ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I
 WHERE BPR.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM
   AND BPR.SEQUENCIAL_PEDIDO <> :PEDIDO
   AND P.SEQUENCIAL_PEDIDO = BPR.SEQUENCIAL_PEDIDO
   AND NVL(P.SITUACAO, ' ') <> 'C'
   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND I.SEQUENCIAL_PRODUTO = :PRODUTO
   AND (:DESTINO = 0 OR P.CODIGO_CLIENTE = :DESTINO))";

QVariant primeiro(RoutineCall& call, const char* sql, db::Params p, int coluna = 0) {
    const db::Result r = call.connection.execute(QString::fromUtf8(sql), p);
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(coluna);
}

} // namespace

// ZELTA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO(bulletin,
// product, re-billing order, destination customer, OUT quantity, OUT weight,
// OUT gross weight): what of the product is still to be billed again. The
// product's measure (its weight when sold by weight, else its quantity) is
// what the bulletin's other live re-billing orders have taken; the share left
// applies to quantity and weight alike, and the gross weight adds the
// product's packaging (ZELTA_VEN.PESO_BRUTO_PRODUTO). Nothing is left below
// zero; a product the bulletin does not hold gives zeros.
void registerBoletimPedidoRefaturado(RoutineRegistry& registry) {
    registry.add(procedimento(
        "ZELTA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO",
        {numero("P_ID_BOLETIM_OCORRENCIA"), numero("P_SEQUENCIAL_PRODUTO"), numero("P_SEQUENCIAL_PEDIDO_REFATURA"),
         numero("P_CLIENTE_DESTINO"), numero("P_QUANTIDADE_REFATURAR", db::ParamDirection::Out),
         numero("P_PESO_REFATURAR", db::ParamDirection::Out),
         numero("P_QTDE_PESO_BRUTO_REFATURA", db::ParamDirection::Out)},
        [](RoutineCall& call) {
            db::Params p{entrada("BOLETIM", call.args.value(0)), entrada("PRODUTO", call.args.value(1)),
                         entrada("PEDIDO", decimal(call.args.value(2)).toVariant()),
                         entrada("DESTINO", decimal(call.args.value(3)).toVariant())};
            const db::Result boletim = call.connection.execute(QString::fromUtf8(kBoletim), p);
            const QVariantList linha = boletim.rows.value(0);
            const core::Decimal quantidade = decimal(linha.value(0));
            const core::Decimal peso = decimal(linha.value(1));
            const bool porPeso = decimal(linha.value(2)) == core::Decimal(1);
            const core::Decimal medida = porPeso ? peso : quantidade;
            const core::Decimal feito = decimal(primeiro(call, kRefaturado, p));
            core::Decimal restaQuantidade, restaPeso;
            if (medida > core::Decimal() && feito < medida) {
                const core::Decimal resta = medida - feito;
                restaQuantidade = porPeso ? (quantidade * resta / medida).rounded(3, core::Rounding::HalfUp) : resta;
                restaPeso = porPeso ? resta : (peso * resta / medida).rounded(3, core::Rounding::HalfUp);
            }
            const QVariant bruto =
                primeiro(call, "SELECT ZELTA_VEN.PESO_BRUTO_PRODUTO(:PRODUTO, :PESO, 0, :QUANTIDADE) FROM DUAL",
                         {entrada("PRODUTO", call.args.value(1)), entrada("PESO", restaPeso.toVariant()),
                          entrada("QUANTIDADE", restaQuantidade.toVariant())});
            call.args[4] = restaQuantidade.toVariant();
            call.args[5] = restaPeso.toVariant();
            call.args[6] = decimal(bruto).rounded(3, core::Rounding::HalfUp).toVariant();
        }));
}

} // namespace zelta::server
