#include "server/StandIns.h"
#include "server/RotinasStandIn.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

// The most specific discount condition of the company, agent, customer,
// collection species and payment condition: an empty key in a condition
// matches any value, and a condition naming a key outranks one that does not.
const char* const kSqlCondicao = R"(SELECT NVL(%1, 0) FROM ZELTA_VEN.CONDICAO_DESCONTO D
 WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :EMPRESA)
   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :REPRESENTANTE)
   AND (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = :CLIENTE)
   AND (D.SEQUENCIAL_ESPECIE_COBRANCA IS NULL OR D.SEQUENCIAL_ESPECIE_COBRANCA = :ESPECIE)
   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)
 ORDER BY NVL(D.CODIGO_EMPRESA, -1) DESC, NVL(D.CODIGO_CLIENTE, -1) DESC, NVL(D.CODIGO_REPRESENTANTE, -1) DESC,
          NVL(D.SEQUENCIAL_ESPECIE_COBRANCA, -1) DESC, NVL(D.SEQUENCIAL_CONDICAO_PAGAMENTO, -1) DESC,
          D.ID_CONDICAO_DESCONTO DESC)";

} // namespace

// ZELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL / _ATE, DESCONTO_ESPECIAL
// / _ATE, DESCONTO_FINANCEIRO / _ATE (company, agent, customer, collection
// species, payment condition): the imposed discount (0: none imposed) and the
// upper bound the clerk may type (0: no bound), of the most specific
// condition; 0 when no condition matches.
void registerPkgCondicaoDesconto(RoutineRegistry& registry) {
    const std::pair<const char*, const char*> funcoes[] = {
        {"DESCONTO_PROMOCIONAL", "D.DESCONTO_PROMOCIONAL"}, {"DESCONTO_PROMOCIONAL_ATE", "D.DESCONTO_PROMOCIONAL_ATE"},
        {"DESCONTO_ESPECIAL", "D.DESCONTO_ESPECIAL"},       {"DESCONTO_ESPECIAL_ATE", "D.DESCONTO_ESPECIAL_ATE"},
        {"DESCONTO_FINANCEIRO", "D.DESCONTO_FINANCEIRO"},   {"DESCONTO_FINANCEIRO_ATE", "D.DESCONTO_FINANCEIRO_ATE"},
    };
    for (const auto& [nome, coluna] : funcoes) {
        Routine r;
        r.name = QStringLiteral("ZELTA_VEN.PKG_CONDICAO_DESCONTO.") + QString::fromLatin1(nome);
        r.kind = Routine::Function;
        r.params = {numero("P_EMPRESA"), numero("P_REPRESENTANTE"), numero("P_CLIENTE"), numero("P_ESPECIE"),
                    numero("P_CONDICAO")};
        r.returnType = SqlType::number(7, 2);
        const QString sql = QString::fromLatin1(kSqlCondicao).arg(QString::fromLatin1(coluna));
        r.body = [sql](RoutineCall& call) -> QVariant {
            db::Params p{entrada("EMPRESA", call.args.value(0)), entrada("REPRESENTANTE", call.args.value(1)),
                         entrada("CLIENTE", call.args.value(2)), entrada("ESPECIE", call.args.value(3)),
                         entrada("CONDICAO", call.args.value(4))};
            const db::Result res = call.connection.execute(sql, p);
            return res.rows.isEmpty() ? QVariant(0) : res.rows.first().value(0);
        };
        registry.add(r);
    }
}

} // namespace zelta::server
