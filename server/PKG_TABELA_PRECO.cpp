// ZELTA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(table, product, company, customer,
// condition, day, line, region, agent): the lowest price the table gives the
// product, for the condition when the table prices by condition ('CO'), with
// the table's own discount taken off when it allows one; 0 when the table
// has no price for the product. The company, customer, day, line, region and
// agent narrow nothing here: the stand-in's tables carry no rule on them.
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

const char* const kSqlPrecoMinimo = R"(SELECT MIN(DECODE(NVL(I.PERMITE_DESCONTO, 0), 1, I.PRECO - I.PRECO * NVL(I.DESCONTO, 0) / 100, I.PRECO))
  FROM ZELTA_VEN.ITEM_PRECO I, ZELTA_VEN.TABELA_PRECO T
 WHERE I.SEQUENCIAL_TABELA_PRECO = :TABELA
   AND I.SEQUENCIAL_PRODUTO = :PRODUTO
   AND T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO
   AND (T.TIPO_PRECO <> 'CO' OR NVL(I.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = NVL(:CONDICAO, 0)))";

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

} // namespace

void registerPkgTabelaPreco(RoutineRegistry& registry) {
    registry.add(funcao("ZELTA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO",
                        {numero("P_TABELA"), numero("P_PRODUTO"), numero("P_EMPRESA"), numero("P_CLIENTE"),
                         numero("P_CONDICAO"), {QStringLiteral("P_DATA"), db::ParamDirection::In, SqlType::of(SqlType::Date)},
                         numero("P_LINHA"), numero("P_REGIAO"), numero("P_REPRESENTANTE")},
                        SqlType::number(15, 4), [](RoutineCall& call) -> QVariant {
                            db::Params p{entrada("TABELA", call.args.value(0)), entrada("PRODUTO", call.args.value(1)),
                                         entrada("CONDICAO", call.args.value(4))};
                            const db::Result res = call.connection.execute(QString::fromUtf8(kSqlPrecoMinimo), p);
                            const QVariant v = res.rows.isEmpty() ? QVariant() : res.rows.first().value(0);
                            return v.isNull() ? QVariant(0) : v;
                        }));
}

} // namespace zelta::server
