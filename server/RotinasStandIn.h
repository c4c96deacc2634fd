#pragma once
// The pieces every stand-in file declares its routines with: a number
// parameter, a procedure and a function from their bodies, or a routine of
// either kind.
#include "platform/db/oracompat/RoutineRegistry.h"

#include <functional>
#include <initializer_list>
#include <utility>

namespace zelta::server {

inline db::oracompat::RoutineParam numero(const char* nome, db::ParamDirection direcao = db::ParamDirection::In) {
    return {QString::fromLatin1(nome), direcao, db::oracompat::SqlType::of(db::oracompat::SqlType::Number)};
}

inline db::oracompat::Routine procedimento(const char* nome, QList<db::oracompat::RoutineParam> params,
                                           std::function<void(db::oracompat::RoutineCall&)> corpo) {
    db::oracompat::Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = db::oracompat::Routine::Procedure;
    r.params = std::move(params);
    r.body = [corpo = std::move(corpo)](db::oracompat::RoutineCall& call) -> QVariant {
        corpo(call);
        return QVariant();
    };
    return r;
}

inline db::oracompat::Routine funcao(const char* nome, QList<db::oracompat::RoutineParam> params,
                                     db::oracompat::SqlType retorno,
                                     std::function<QVariant(db::oracompat::RoutineCall&)> corpo) {
    db::oracompat::Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = db::oracompat::Routine::Function;
    r.params = std::move(params);
    r.returnType = retorno;
    r.body = std::move(corpo);
    return r;
}

inline db::oracompat::Routine rotina(const char* nome, db::oracompat::Routine::Kind tipo,
                                     QList<db::oracompat::RoutineParam> params, db::oracompat::SqlType retorno,
                                     std::function<QVariant(db::oracompat::RoutineCall&)> corpo) {
    db::oracompat::Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = tipo;
    r.params = std::move(params);
    r.returnType = retorno;
    r.body = std::move(corpo);
    return r;
}

// Runs one statement of a stand-in's body on the caller's session, the values bound by name.
inline db::Result executaSql(db::oracompat::RoutineCall& call, const QString& sql,
                          std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return call.connection.execute(sql, p);
}

} // namespace zelta::server
