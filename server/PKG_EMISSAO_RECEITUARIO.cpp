#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/db/Connection.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

// The items of the invoice that a template covers and that have no
// prescription yet: the template is the one of the one-unit package of the
// item's material for the culture of its order item.
const char* const kItensSemReceita = R"(SELECT I.ID_ITEM_SAIDA_PRODUTO, MIN(R.ID_RECEITUARIO)
  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_VEN.PRODUTO PU, ZELTA_VEN.ITEM_PEDIDO IP,
       ZELTA_AGR.RECEITUARIO R
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA
   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND PU.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND NVL(PU.QUANTIDADE_CAIXA, 1) = 1
   AND IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
   AND R.SEQUENCIAL_PRODUTO = PU.SEQUENCIAL_PRODUTO AND R.ID_CULTURA = IP.ID_CULTURA
   AND NOT EXISTS (SELECT 1 FROM ZELTA_AGR.EMISSAO_RECEITUARIO E
                    WHERE E.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)
 GROUP BY I.ID_ITEM_SAIDA_PRODUTO
 ORDER BY I.ID_ITEM_SAIDA_PRODUTO)";

} // namespace

// ZELTA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(agronomist, invoice):
// issues a numbered prescription under the agronomist's open ART for each
// item of the invoice that a template covers; items issued before are left
// as they are. An agronomist without an open ART is refused.
void registerPkgEmissaoReceituario(RoutineRegistry& registry) {
    registry.add(procedimento(
        "ZELTA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO", {numero("P_ID_AGRONOMO"), numero("P_SEQUENCIAL_NOTA_SAIDA")},
        [](RoutineCall& call) {
            db::Params agronomo{entrada("AGRONOMO", call.args.value(0))};
            const db::Result art = call.connection.execute(
                QStringLiteral("SELECT MAX(ID_AGRONOMO_ART) FROM ZELTA_AGR.AGRONOMO_ART "
                               " WHERE ID_AGRONOMO = :AGRONOMO AND NVL(ENCERRADO, 0) = 0"),
                agronomo);
            if (art.rows.isEmpty() || art.rows.first().value(0).isNull())
                throw db::DatabaseError(QStringLiteral("ORA-20001: Agrônomo sem ART aberta para emitir receituários."), 20001);
            db::Params nota{entrada("NOTA", call.args.value(1))};
            const db::Result itens = call.connection.execute(QString::fromLatin1(kItensSemReceita), nota);
            for (const QVariantList& item : itens.rows) {
                db::Params valores{entrada("ART", art.rows.first().value(0)), entrada("RECEITUARIO", item.value(1)),
                                   entrada("ITEM", item.value(0))};
                call.connection.execute(
                    QStringLiteral("INSERT INTO ZELTA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, NUMERO_RECEITA, "
                                   "  ID_AGRONOMO_ART, ID_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, DATA_EMISSAO) "
                                   "VALUES (ZELTA_AGR.SQ_EMISSAO_RECEITUARIO.NEXTVAL, ZELTA_AGR.SQ_NUMERO_RECEITA.NEXTVAL, "
                                   "  :ART, :RECEITUARIO, :ITEM, TRUNC(SYSDATE))"),
                    valores);
            }
        }));
}

} // namespace zelta::server
