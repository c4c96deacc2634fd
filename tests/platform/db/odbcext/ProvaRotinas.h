#pragma once
// A procedure of the tests' table that reads before it writes, as most server
// packages do: the same routine on both sides of the ODBC path (the driver's
// connection runs its body, the rewriter writes its calls) and in the engine.
#include "platform/db/oracompat/RoutineRegistry.h"

namespace zelta::db::test {

// ZELTA.ODBC_PROVA_RENOMEIA(P_ID, P_NOME): the row's name, once the row is read.
inline void registraRotinasProva(oracompat::RoutineRegistry& registry) {
    using namespace oracompat;
    Routine r;
    r.name = QStringLiteral("ZELTA.ODBC_PROVA_RENOMEIA");
    r.kind = Routine::Procedure;
    r.params = {{QStringLiteral("P_ID"), ParamDirection::In, SqlType::number(10, 0, true)},
                {QStringLiteral("P_NOME"), ParamDirection::In, SqlType::text(200)}};
    r.body = [](RoutineCall& call) {
        Params le{Param{QStringLiteral("ID"), call.args.value(0)}};
        const Result lido =
            call.connection.execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE ID = :ID"), le);
        if (lido.rows.value(0).value(0).toInt() == 0)
            throw DatabaseError(QStringLiteral("ORA-20001: Registro não encontrado."), 20001);
        Params grava{Param{QStringLiteral("NOME"), call.args.value(1)}, Param{QStringLiteral("ID"), call.args.value(0)}};
        call.connection.execute(QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET NOME = :NOME WHERE ID = :ID"), grava);
        return QVariant();
    };
    registry.add(r);
}

} // namespace zelta::db::test
