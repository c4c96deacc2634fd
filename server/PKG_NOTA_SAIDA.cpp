/*
 * Registers three database routines that read, open and close a company's billing day, each as a
 * lambda that runs later on the caller's connection. They share no state in memory: what links
 * them is the SITUACAO column, where 'A' marks an open day and 'F' a closed one. The two
 * procedures pass their arguments through the same checks before any SQL runs, and a refusal
 * leaves as a DatabaseError with code 20001. Nothing here commits, so the changes stand or fall
 * with the caller's transaction.
 */
#include "server/StandIns.h"

#include <QDateTime>

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

// The code goes both into the text and into the error's number, so the two must be changed
// together. Being noreturn, it can stand as a guard with no return after it.
[[noreturn]] void erroAplicacao(const QString& mensagem) {
    throw db::DatabaseError(QStringLiteral("ORA-20001: ") + mensagem, 20001);
}

// The day of a date argument (a billing day has no time).
QVariant diaDe(const QVariant& data) {
    if (data.isNull() || !data.isValid()) erroAplicacao(QStringLiteral("Data de faturamento não informada."));
    const QDateTime dt = data.toDateTime();
    if (!dt.isValid()) erroAplicacao(QStringLiteral("Data de faturamento inválida."));
    // Midnight matters because the SQL compares days by equality: 14/03 15:30 becomes 14/03 00:00
    // and finds the row stored for that day. With the time kept, the open day would look like a
    // different one.
    return QDateTime(dt.date(), QTime(0, 0));
}

QVariant empresaDe(const QVariant& empresa) {
    // Text that is not a number converts to 0, so it is refused here along with zero and negative
    // codes.
    if (empresa.isNull() || empresa.toDouble() <= 0) erroAplicacao(QStringLiteral("Empresa não informada."));
    return empresa;
}

// Both procedures take the same two arguments, and their bodies read them by position: 0 is the
// company, 1 the day.
Routine procedimento(const char* nome, std::function<QVariant(RoutineCall&)> corpo) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Procedure;
    r.params = {{QStringLiteral("P_CODIGO_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_DATA_FATURAMENTO"), db::ParamDirection::In, SqlType::of(SqlType::Date)}};
    r.body = std::move(corpo);
    return r;
}

} // namespace

// The billing days of a company (ZELTA_FIS.CONTROLE_DATA_FATURAMENTO):
//  ZELTA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(company) -> the day invoices are
//    issued with: the company's open billing day when it has one, else today.
//  ZELTA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(company, day): opens the day
//    (a new row, or a closed day opened again) with the session's user and
//    time; refused while another day of the company is open or the day is open.
//  ZELTA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO(company, day): closes an
//    open day with the session's user and time; refused for any other state.
void registerPkgNotaSaida(RoutineRegistry& registry) {
    Routine data;
    data.name = QStringLiteral("ZELTA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO");
    data.kind = Routine::Function;
    data.params = {{QStringLiteral("P_CODIGO_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    data.returnType = SqlType::of(SqlType::Date);
    data.body = [](RoutineCall& call) -> QVariant {
        db::Params p{entrada("EMPRESA", call.args.value(0))};
        // MAX without GROUP BY gives one row even when no day is open; its null then becomes today
        // at midnight. The company is not checked here, so a null or unknown one also gets today.
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT NVL(MAX(DATA_FATURAMENTO), TRUNC(SYSDATE)) FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO "
                           " WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO = 'A'"),
            p);
        return r.rows.value(0).value(0);
    };
    registry.add(data);

    registry.add(procedimento("ZELTA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO", [](RoutineCall& call) -> QVariant {
        const QVariant empresa = empresaDe(call.args.value(0));
        const QVariant dia = diaDe(call.args.value(1));
        db::Params p{entrada("EMPRESA", empresa), entrada("DIA", dia)};
        // The requested day is left out of this search, so that reopening it gets its own message
        // below. With 10/03 open, asking for 11/03 is refused here naming 10/03, while asking for
        // 10/03 passes on.
        const db::Result aberta = call.connection.execute(
            QStringLiteral("SELECT TO_CHAR(MIN(DATA_FATURAMENTO), 'DD/MM/YYYY') FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO "
                           " WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO = 'A' AND DATA_FATURAMENTO <> :DIA"),
            p);
        const QString outra = aberta.rows.value(0).value(0).toString();
        // MIN over no rows is null, which reads as an empty string: no other day is open.
        if (!outra.isEmpty())
            erroAplicacao(QStringLiteral("A data de faturamento %1 ainda está aberta. Feche-a antes de abrir outra.").arg(outra));
        const db::Result atual = call.connection.execute(
            QStringLiteral("SELECT SITUACAO FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO "
                           " WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = :DIA"),
            p);
        if (atual.rows.isEmpty()) {
            call.connection.execute(
                QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
                               " DATA_FATURAMENTO, SITUACAO, USUARIO_ABERTURA, DATA_ABERTURA) "
                               "VALUES (ZELTA_FIS.SQ_CONTROLE_DATA_FATURAMENTO.NEXTVAL, :EMPRESA, :DIA, 'A', USER, SYSDATE)"),
                p);
        } else if (atual.rows.first().value(0).toString() == QLatin1String("A")) {
            erroAplicacao(QStringLiteral("A data de faturamento já está aberta."));
        } else {
            // Any state other than 'A' is reopened on the same row. The new opening replaces the
            // earlier user and time, and the closing fields are cleared so that an open day
            // carries no closing data.
            call.connection.execute(
                QStringLiteral("UPDATE ZELTA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'A', USUARIO_ABERTURA = USER, "
                               " DATA_ABERTURA = SYSDATE, USUARIO_FECHAMENTO = NULL, DATA_FECHAMENTO = NULL "
                               " WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = :DIA"),
                p);
        }
        return {};
    }));

    registry.add(procedimento("ZELTA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO", [](RoutineCall& call) -> QVariant {
        const QVariant empresa = empresaDe(call.args.value(0));
        const QVariant dia = diaDe(call.args.value(1));
        db::Params p{entrada("EMPRESA", empresa), entrada("DIA", dia)};
        // The state test sits in the UPDATE itself, so zero rows affected covers both a day never
        // opened and one already closed.
        const db::Result r = call.connection.execute(
            QStringLiteral("UPDATE ZELTA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F', USUARIO_FECHAMENTO = USER, "
                           " DATA_FECHAMENTO = SYSDATE "
                           " WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = :DIA AND SITUACAO = 'A'"),
            p);
        if (r.rowsAffected == 0) erroAplicacao(QStringLiteral("A data de faturamento não está aberta."));
        return {};
    }));
}

} // namespace zelta::server
