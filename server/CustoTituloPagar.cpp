#include "server/StandIns.h"

#include "platform/core/Decimal.h"
#include "platform/db/Values.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Params binds(std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.append(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return p;
}

db::Result executa(RoutineCall& call, const QString& sql, db::Params p) { return call.connection.execute(sql, p); }

RoutineParam parametro(const char* nome, SqlType::Kind tipo = SqlType::Number) {
    return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::of(tipo)};
}

} // namespace

// The cost distribution of payable titles on the server:
//  ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(invoice, title[, due date]):
//    replaces the title's lines by the invoice's distribution (ZELTA_MAT.NOTA_ENTRADA_CUSTO)
//    in proportion to the title's share of the invoice's distributed total, rounded
//    to cents with the remainder on the last line; the lines are marked "A"
//    (server-made). An invoice without a distribution, or a title not stored yet,
//    leaves the title's lines as they are.
//  ZELTA_FIN.PROCURA_CONTA_EMPENHO(commitment, company, cost object): the account
//    number (CONTA) a distribution line posts to: the commitment's own account
//    of the company or of the company it is a branch of; null when there is none.
void registerCustoTituloPagar(RoutineRegistry& registry) {
    Routine gera;
    gera.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR");
    gera.kind = Routine::Procedure;
    gera.params = {parametro("P_SEQUENCIAL_NOTA_ENTRADA"), parametro("P_SEQUENCIAL_TITULO_PAGAR"), parametro("P_DATA_VENCIMENTO", SqlType::Date)};
    gera.body = [](RoutineCall& call) -> QVariant {
        const QVariant nota = call.args.value(0), titulo = call.args.value(1);
        const db::Result linhas = executa(call,
            QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(VALOR, 0) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO "
                           " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY ID_NOTA_ENTRADA_CUSTO"),
            binds({{"NOTA", nota}}));
        if (linhas.rows.isEmpty()) return QVariant();
        core::Decimal total;
        for (const auto& r : linhas.rows) total += db::values::toDecimal(r.value(2));
        const db::Result t = executa(call,
            QStringLiteral("SELECT NVL(VALOR, 0) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
            binds({{"TITULO", titulo}}));
        // A title not stored yet (its save still running) gets its lines on a later call.
        if (t.rows.isEmpty()) return QVariant();
        const core::Decimal valorTitulo = db::values::toDecimal(t.rows.first().value(0));
        executa(call, QStringLiteral("DELETE FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                                binds({{"TITULO", titulo}}));
        // Exact cents: each line its share rounded half up, the last one what is left of the title.
        core::Decimal distribuido;
        for (int i = 0; i < linhas.rows.size(); ++i) {
            const auto& r = linhas.rows[i];
            const bool ultima = i == linhas.rows.size() - 1;
            const core::Decimal parte = total.isZero()
                ? core::Decimal()
                : (db::values::toDecimal(r.value(2)) * valorTitulo / total).rounded(2, core::Rounding::HalfUp);
            const core::Decimal valor = ultima ? (valorTitulo - distribuido).rounded(2, core::Rounding::HalfUp) : parte;
            distribuido += valor;
            executa(call,
                QStringLiteral("INSERT INTO ZELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                               "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (ZELTA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :TITULO, :EMPENHO, "
                               ":OBJETO, :VALOR, 'A')"),
                binds({{"TITULO", titulo}, {"EMPENHO", r.value(0)}, {"OBJETO", r.value(1)}, {"VALOR", valor.toVariant()}}));
        }
        return QVariant();
    };
    registry.add(gera);

    Routine conta;
    conta.name = QStringLiteral("ZELTA_FIN.PROCURA_CONTA_EMPENHO");
    conta.kind = Routine::Function;
    conta.params = {parametro("P_EMPENHO"), parametro("P_EMPRESA"), parametro("P_OBJETO_CUSTO")};
    conta.returnType = SqlType::number(10, 0);
    conta.body = [](RoutineCall& call) -> QVariant {
        const db::Result r = executa(call,
            QStringLiteral("SELECT MIN(CC.CONTA) FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :EMPENHO "
                           "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN "
                           "        (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
            binds({{"EMPENHO", call.args.value(0)}, {"EMPRESA", call.args.value(1)}}));
        return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    };
    registry.add(conta);
}

} // namespace zelta::server
