#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"

namespace zelta::server {

using namespace db::oracompat;

void registerExportacaoNotaAvulsa(RoutineRegistry& registry);

namespace {

core::Decimal soma(RoutineCall& call, const char* sql, std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    core::Decimal total(0);
    for (const QVariantList& linha : call.connection.execute(QString::fromUtf8(sql), p).rows)
        if (!linha.value(0).isNull()) total = total + core::Decimal::fromVariant(linha.value(0));
    return total;
}

} // namespace

// ZELTA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(note, material, tie) -> what
// a remittance note still holds of the material for an export batch: the
// quantity of its NF-e items of the material, less what the ties of lines of
// notes not cancelled already exported from it, leaving out the given tie.
void registerExportacaoNotaAvulsa(RoutineRegistry& registry) {
    registry.add(funcao(
        "ZELTA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE",
        {numero("P_SEQUENCIAL_NOTA_SAIDA"), numero("P_CODIGO_MATERIAL"), numero("P_ID_ITEM_NOTA_EXPORTACAO")},
        SqlType::number(15, 4), [](RoutineCall& call) -> QVariant {
            const QVariant nota = call.args.value(0), material = call.args.value(1);
            const QVariant vinculo = call.args.value(2).isNull() ? QVariant(0) : call.args.value(2);
            const core::Decimal remetido =
                soma(call,
                     "SELECT I.QUANTIDADE_COMERCIAL FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.ITEM_NOTA I, "
                     "ZELTA_VEN.PRODUTO P WHERE NS.SEQUENCIAL_NOTA_SAIDA = :N AND I.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
                     "AND P.CODIGO_PRODUTO = I.CODIGO_PRODUTO AND P.CODIGO_MATERIAL = :M",
                     {{"N", nota}, {"M", material}});
            const core::Decimal exportado =
                soma(call,
                     "SELECT E.QUANTIDADE_EXPORTADA FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO E, "
                     "ZELTA_MAT.ITEM_NOTA_SERVICO L, ZELTA_MAT.NOTA_SAIDA NS "
                     "WHERE E.SEQUENCIAL_NOTA_SAIDA = :N AND E.CODIGO_MATERIAL = :M "
                     "AND E.ID_ITEM_NOTA_EXPORTACAO <> :V "
                     "AND L.SEQUENCIAL_ITEM_NOTA_SERVICO = E.SEQUENCIAL_ITEM_NOTA_SERVICO "
                     "AND NS.SEQUENCIAL_NOTA_SAIDA = L.SEQUENCIAL_NOTA_SAIDA AND NVL(NS.SITUACAO, ' ') <> 'C'",
                     {{"N", nota}, {"M", material}, {"V", vinculo}});
            return (remetido - exportado).toVariant();
        }));
}

} // namespace zelta::server
