#include "server/SaldoTituloReceber.h"
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Params binds(const RoutineCall& call, std::initializer_list<const char*> nomes) {
    db::Params p;
    int i = 0;
    for (const char* nome : nomes)
        p.append(db::Param{QString::fromLatin1(nome), call.args.value(i++), db::FieldType::Unknown, db::ParamDirection::In});
    return p;
}

QVariant primeiro(RoutineCall& call, const char* sql, std::initializer_list<const char*> nomes) {
    db::Params p = binds(call, nomes);
    const db::Result r = call.connection.execute(QString::fromUtf8(sql), p);
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

void funcao(RoutineRegistry& registry, const char* nome, std::initializer_list<std::pair<const char*, SqlType>> params,
            SqlType retorno, std::function<QVariant(RoutineCall&)> corpo) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Function;
    for (const auto& [p, tipo] : params) r.params.push_back({QString::fromLatin1(p), db::ParamDirection::In, tipo});
    r.returnType = retorno;
    r.body = std::move(corpo);
    registry.add(r);
}

// Open value of a title on a date: face value less what was paid and the
// rebate; a settled title owes nothing.
constexpr const char* kValorAberto =
    "SELECT CASE WHEN DATA_BAIXA IS NOT NULL THEN 0 "
    "            ELSE NVL(VALOR, 0) - NVL(VALOR_PAGO, 0) - NVL(ABATIMENTO, 0) END "
    "  FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE";

} // namespace

// The server's value functions of payable titles and the lookups their list uses:
//  PKG_TITULO_PAGAR.VALOR_ABERTO(key, date): the open value (0 once settled).
//  PKG_TITULO_PAGAR.VALOR_ATUALIZADO(key, date): the open value plus expenses,
//    and for an open title past due on that date its fine and daily late interest.
//  PKG_TITULO_PAGAR.VALOR_LIQUIDADO(key, date, currency): the value paid in
//    that currency by the date.
//  PKG_TITULO_PAGAR.VALOR_PAGO(key): what was paid of the title: its recorded
//    payments' net values, or the paid value it carries when none was recorded.
//  ZELTA_FIN.VALOR_INDICE(currency, date): 1 for the national currency, else
//    the latest quotation on or before the date (1 when there is none).
//  ZELTA_FIN.DESCRICAO_TITULO(key): the name of the title's supplier or client.
//  ZELTA_MAT.SITUACAO_FORNECEDOR(code): the supplier's situation letter, "B"
//    for a blocked supplier.
void registerValoresTituloPagar(RoutineRegistry& registry) {
    const SqlType numero = SqlType::of(SqlType::Number);
    const SqlType data = SqlType::of(SqlType::Date);
    funcao(registry, "ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", {{"P_CHAVE", numero}, {"P_DATA", data}}, numero,
           [](RoutineCall& call) { return primeiro(call, kValorAberto, {"CHAVE", "DATA"}); });
    funcao(registry, "ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {{"P_CHAVE", numero}, {"P_DATA", data}}, numero,
           [](RoutineCall& call) {
               return primeiro(call,
                   "SELECT CASE WHEN DATA_BAIXA IS NOT NULL THEN 0 "
                   "            ELSE NVL(VALOR, 0) - NVL(VALOR_PAGO, 0) - NVL(ABATIMENTO, 0) + NVL(DESPESAS, 0) "
                   "               + CASE WHEN TRUNC(DATA_VENCIMENTO) < TRUNC(:DATA) "
                   "                      THEN NVL(MULTA, 0) + NVL(MORA_DIARIA, 0) * (TRUNC(:DATA) - TRUNC(DATA_VENCIMENTO)) "
                   "                      ELSE 0 END END "
                   "  FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                   {"CHAVE", "DATA"});
           });
    funcao(registry, "ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", {{"P_CHAVE", numero}}, numero, [](RoutineCall& call) {
        return primeiro(call,
                        "SELECT CASE WHEN EXISTS (SELECT 1 FROM ZELTA_FIN.PAGAMENTO_TITULO P WHERE "
                        "P.SEQUENCIAL_TITULO_PAGAR = :CHAVE) "
                        "            THEN (SELECT NVL(SUM(NVL(P.VALOR_LIQUIDO, P.VALOR_PAGO)), 0) FROM "
                        "ZELTA_FIN.PAGAMENTO_TITULO P "
                        "                   WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE) "
                        "            ELSE NVL(T.VALOR_PAGO, 0) END "
                        "  FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                        {"CHAVE"});
    });
    funcao(registry, "ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO",
           {{"P_CHAVE", numero}, {"P_DATA", data}, {"P_INDICE", numero}}, numero, [](RoutineCall& call) {
               // What was paid in that currency by the date; a title whose
               // payments were not recorded one by one counts what it says it was paid.
               return primeiro(call,
                   "SELECT CASE WHEN EXISTS (SELECT 1 FROM ZELTA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE) "
                   "            THEN (SELECT NVL(SUM(NVL(P.VALOR_LIQUIDO, P.VALOR_PAGO)), 0) FROM ZELTA_FIN.PAGAMENTO_TITULO P "
                   "                   WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND TRUNC(P.DATA) <= TRUNC(:DATA) "
                   "                     AND NVL(P.MOEDA_PAGAMENTO, T.CODIGO_INDICE) = :INDICE) "
                   "            ELSE NVL(T.VALOR_PAGO, 0) END "
                   "  FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                   {"CHAVE", "DATA", "INDICE"});
           });
    funcao(registry, "ZELTA_FIN.VALOR_INDICE", {{"P_INDICE", numero}, {"P_DATA", data}}, numero, [](RoutineCall& call) {
        return valorIndice(call.connection, call.args.value(0), call.args.value(1)).toVariant();
    });
    funcao(registry, "ZELTA_FIN.DESCRICAO_TITULO", {{"P_CHAVE", numero}}, SqlType::text(200), [](RoutineCall& call) {
        return primeiro(call,
            "SELECT NVL(F.RAZAO_SOCIAL, C.NOME) FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_MAT.FORNECEDOR F, ZELTA_FIN.CLIENTE C "
            " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR "
            "   AND C.CODIGO_CLIENTE (+) = T.CODIGO_CLIENTE",
            {"CHAVE"});
    });
    funcao(registry, "ZELTA_MAT.SITUACAO_FORNECEDOR", {{"P_FORNECEDOR", numero}}, SqlType::text(1), [](RoutineCall& call) {
        return primeiro(call, "SELECT DECODE(NVL(BLOQUEADO, 0), 1, 'B', SITUACAO) FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR", {"FORNECEDOR"});
    });
}

// LiberacaoVencimentoPagar(company, supplier, title number, user, due date):
// 1 when a release of that due date was recorded for the title and the user
// in ZELTA_FIN.LIBERACAO_VENCIMENTO_PAGAR, 0 when the short term is not released.
void registerPkgTituloPagar(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_FORNECEDOR"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_NUMERO_TITULO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_USUARIO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_DATA_VENCIMENTO"), db::ParamDirection::In, SqlType::of(SqlType::Date)}};
    r.returnType = SqlType::number(1, 0, true);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p;
        const char* names[] = {"EMPRESA", "FORNECEDOR", "NUMERO", "USUARIO", "VENCIMENTO"};
        for (int i = 0; i < 5; ++i)
            p.append(db::Param{QString::fromLatin1(names[i]), call.args.value(i), db::FieldType::Unknown, db::ParamDirection::In});
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.LIBERACAO_VENCIMENTO_PAGAR L "
                           "WHERE L.CODIGO_EMPRESA = :EMPRESA AND L.CODIGO_FORNECEDOR = :FORNECEDOR "
                           "AND L.NUMERO_TITULO = :NUMERO AND UPPER(L.USUARIO_LIBERACAO) = UPPER(:USUARIO) "
                           "AND TRUNC(L.DATA_VENCIMENTO) = TRUNC(:VENCIMENTO)"),
            p);
        return r.rows.value(0).value(0).toInt() > 0 ? 1 : 0;
    };
    registry.add(r);
    // AtualizaImpostoTituloDataPgto(note, taxation row, company): after a title
    // of the note goes, the note's retained-tax titles (other than the given
    // taxation row's) fall due with the earliest title still owed for the note.
    Routine datas;
    datas.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO");
    datas.kind = Routine::Procedure;
    datas.params = {{QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                    {QStringLiteral("P_SEQ_TRIBUTACAO_ENTRADA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                    {QStringLiteral("P_CODIGO_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    datas.body = [](RoutineCall& call) -> QVariant {
        db::Params p = binds(call, {"NOTA", "TRIBUTACAO", "EMPRESA"});
        call.connection.execute(
            QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR I SET DATA_VENCIMENTO = "
                           "  (SELECT MIN(T.DATA_VENCIMENTO) FROM ZELTA_FIN.TITULO_PAGAR T "
                           "    WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL) "
                           " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.CODIGO_EMPRESA = :EMPRESA "
                           "   AND I.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NOT NULL "
                           "   AND (:TRIBUTACAO IS NULL OR I.SEQUENCIAL_TRIBUTACAO_ENTRADA <> :TRIBUTACAO) "
                           "   AND EXISTS (SELECT 1 FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                           "                  AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL)"),
            p);
        return {};
    };
    registry.add(datas);
    registerValoresTituloPagar(registry);
    registerCustoTituloPagar(registry);
}

} // namespace zelta::server
