#include "server/NotaAvulsaNFe.h"
#include "server/StandIns.h"

#include <QSet>

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param parametro(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

// The source documents an NF-e row is generated from.
void exigeOrigem(const QVariant& origem) {
    static const QSet<QString> origens{QStringLiteral("F"),  QStringLiteral("A"),   QStringLiteral("ES"),
                                       QStringLiteral("FE"), QStringLiteral("FEA"), QStringLiteral("FEM"),
                                       QStringLiteral("DS"), QStringLiteral("DE")};
    if (!origens.contains(origem.toString()))
        throw db::DatabaseError(QStringLiteral("ORA-20001: Origem de nota fiscal inválida: %1.").arg(origem.toString()),
                                20001);
}

Routine procedimento(const char* nome, const char* primeiro) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Procedure;
    r.params = {{QString::fromLatin1(primeiro), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_ORIGEM"), db::ParamDirection::In, SqlType::text(3)},
                {QStringLiteral("P_REGERAR"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    return r;
}

} // namespace

// Regeneration of an NF-e row from its source document.
// PKG_NOTA_FISCAL.GERAR_NFE(source note, origin, regenerate): the note of that
// source must exist; its TX2 record is dropped, to be written again from the
// source at the next send. A stand-alone note's (origin "A") NF-e still in
// typing is first written again from the note's lines. PKG_ITEM_NOTA.GERAR_ITEM_NFE(item, origin,
// regenerate): the items are read from the source at that send too; here the
// origin is checked.
void registerPkgNotaFiscalGeracao(RoutineRegistry& registry) {
    Routine nota = procedimento("ZELTA_NFE.PKG_NOTA_FISCAL.GERAR_NFE", "P_SEQUENCIAL_NOTA");
    nota.body = [](RoutineCall& call) -> QVariant {
        exigeOrigem(call.args.value(1));
        // A stand-alone note's NF-e still in typing is written again from the note's lines.
        if (call.args.value(1).toString() == QLatin1String("A")) geraNFeNotaAvulsa(call.connection, call.args.value(0));
        db::Params p{parametro("SEQ", call.args.value(0)), parametro("ORIGEM", call.args.value(1))};
        const db::Result r = call.connection.execute(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL\n"
                                                                    " WHERE SEQUENCIAL_NOTA = :SEQ AND ORIGEM = :ORIGEM"),
                                                     p);
        if (r.rowsAffected == 0)
            throw db::DatabaseError(QStringLiteral("ORA-20001: Nota fiscal de origem %1 (%2) não encontrada.")
                                        .arg(call.args.value(0).toString(), call.args.value(1).toString()),
                                    20001);
        return QVariant();
    };
    registry.add(nota);

    Routine item = procedimento("ZELTA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", "P_ID_ITEM");
    item.body = [](RoutineCall& call) -> QVariant {
        exigeOrigem(call.args.value(1));
        return QVariant();
    };
    registry.add(item);
}

} // namespace zelta::server
