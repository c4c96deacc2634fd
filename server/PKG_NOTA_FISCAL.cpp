/*
 * Registers the server routines used while an NF-e is sent, and the one that names situation
 * letters. The procedures first call exigeNota, so a wrong id ends in a database error instead of
 * an update that touches no row. Changing the emission form also rewrites the stored access key,
 * because an NF-e key carries the form among its digits; key and form must therefore change
 * together. The description function does not touch the database and picks one of three tables by
 * its optional second argument.
 */
#include "server/StandIns.h"
#include "platform/core/CheckDigit.h"

#include <QHash>

#include <algorithm>

namespace zelta::server {

using namespace db::oracompat;

namespace {

// The bind is named ID, so each statement that starts from this list must refer to the note as
// :ID. It returns a fresh list that callers may extend with their own binds.
db::Params idParam(const QVariant& id) {
    return {db::Param{QStringLiteral("ID"), id, db::FieldType::Unknown, db::ParamDirection::In}};
}

// The note must exist before anything is done to it.
void exigeNota(db::Connection& connection, const QVariant& id) {
    // A null id equals no row in SQL, so it is refused like an unknown one. The error carries
    // 20001 both in its text and as its code, in the manner of an Oracle application error, and
    // leaves the calling routine before any of its updates.
    db::Params p = idParam(id);
    const db::Result r = connection.execute(
        QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"), p);
    if (r.rows.value(0).value(0).toInt() == 0)
        throw db::DatabaseError(QStringLiteral("ORA-20001: Nota fiscal %1 não encontrada.").arg(id.toString()), 20001);
}

// A note may not have its key yet; null then stays null and no key is made up. Otherwise the
// result is the key rewritten for the given form.
QVariant chaveComForma(const QVariant& chave, int forma) {
    return chave.isNull() ? chave : QVariant(core::chaveAcessoComForma(chave.toString(), forma));
}

// Gives the name, kind and single note id parameter shared by the simple procedures. The body is
// left empty, so the caller has to set it before adding the routine.
Routine procedimento(const char* name) {
    Routine r;
    r.name = QString::fromLatin1(name);
    r.kind = Routine::Procedure;
    r.params = {{QStringLiteral("P_ID_NOTA_FISCAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    return r;
}

} // namespace

// ZELTA_NFE.PKG_NOTA_FISCAL: what the sending of a note asks of the server.
// validaregratransportadora(id) refuses a note that does not exist (this
// installation keeps no carrier rules of its own); denegar_nfe_facade(id)
// marks the note denied ("G"); setarformaemissao(id, form, reason) records the
// emission form, and for a contingency form when it began and why (the NF-e
// carries both only outside the normal form, so the normal form clears them).
// DESCRICAO_SITUACAO(letter) names a situation as the manager window shows it.
void registerPkgNotaFiscal(RoutineRegistry& registry) {
    Routine valida = procedimento("ZELTA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA");
    valida.body = [](RoutineCall& call) -> QVariant {
        // This check is the whole rule: an existing note passes, and a missing one raises the
        // error.
        exigeNota(call.connection, call.args.value(0));
        return QVariant();
    };
    registry.add(valida);

    Routine denega = procedimento("ZELTA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE");
    denega.body = [](RoutineCall& call) -> QVariant {
        // An UPDATE that matches no row is not an error in SQL, so without this check denying an
        // unknown note would look like a success.
        exigeNota(call.connection, call.args.value(0));
        db::Params p = idParam(call.args.value(0));
        call.connection.execute(
            QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :ID"), p);
        return QVariant();
    };
    registry.add(denega);

    Routine forma;
    forma.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO");
    forma.kind = Routine::Procedure;
    forma.params = {{QStringLiteral("P_ID_NOTA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                    {QStringLiteral("P_FORMA_EMISSAO"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                    {QStringLiteral("P_JUSTIFICATIVA"), db::ParamDirection::In, SqlType::text(256)}};
    forma.body = [](RoutineCall& call) -> QVariant {
        const QVariant id = call.args.value(0);
        exigeNota(call.connection, id);
        const QVariant codigo = call.args.value(1);
        // The form takes a single digit in the key, hence 1 to 9. Null is tested by itself, and 0
        // or 10 is refused. This comes before any write, so a bad form leaves key and note as they
        // were.
        if (codigo.isNull() || codigo.toInt() < 1 || codigo.toInt() > 9)
            throw db::DatabaseError(QStringLiteral("ORA-20001: Forma de emissão inválida: %1.").arg(codigo.toString()), 20001);
        db::Params p = idParam(id);
        const db::Result atual = call.connection.execute(
            QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"), p);
        // The new key is worked out from the stored one; a note without a key gives null on both
        // sides of the comparison below, and the key update is skipped.
        const QVariant chave = chaveComForma(atual.rows.value(0).value(0), codigo.toInt());
        if (chave != atual.rows.value(0).value(0)) {
            // The key goes into a list of its own because p is used again for the form update,
            // whose SQL has no :CHAVE.
            db::Params novaChave = idParam(id);
            novaChave.append(db::Param{QStringLiteral("CHAVE"), chave, db::FieldType::Unknown, db::ParamDirection::In});
            call.connection.execute(
                QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE WHERE ID_NOTA_FISCAL = :ID"),
                novaChave);
        }
        p.append(db::Param{QStringLiteral("FORMA"), codigo.toInt(), db::FieldType::Unknown, db::ParamDirection::In});
        // Form 1 is the normal emission. It clears the contingency date and reason, so nothing of
        // an earlier contingency remains on the note.
        if (codigo.toInt() == 1) {
            call.connection.execute(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :FORMA, "
                                                   "DATA_CONTINGENCIA = NULL, JUSTIFICATIVA_CONTINGENCIA = NULL "
                                                   "WHERE ID_NOTA_FISCAL = :ID"),
                                    p);
        } else {
            // The reason is bound only in this branch, as the statement for the normal form has no
            // such placeholder. The date is the database's own clock at the moment of the call, so
            // setting a contingency form again renews it.
            p.append(db::Param{QStringLiteral("JUSTIFICATIVA"), call.args.value(2), db::FieldType::Unknown,
                               db::ParamDirection::In});
            call.connection.execute(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :FORMA, "
                                                   "DATA_CONTINGENCIA = SYSDATE, JUSTIFICATIVA_CONTINGENCIA = :JUSTIFICATIVA "
                                                   "WHERE ID_NOTA_FISCAL = :ID"),
                                    p);
        }
        return QVariant();
    };
    registry.add(forma);

    Routine descricao;
    descricao.name = QStringLiteral("ZELTA_NFE.DESCRICAO_SITUACAO");
    descricao.kind = Routine::Function;
    // (letter) or (letter, 'NF' | 'NS'): 'NS' names the situation letters of
    // an outgoing note (ZELTA_MAT.NOTA_SAIDA.SITUACAO) instead of an NF-e's.
    descricao.variadic = true;
    descricao.returnType = SqlType::text(100);
    descricao.body = [](RoutineCall& call) -> QVariant {
        // The same letter can mean different things by table: "G" is "Em Emissão" for an outgoing
        // note but "Denegada" for an NF-e, so the tables cannot be merged. Being static, they are
        // built once, at the first call that reaches them.
        static const QHash<QString, QString> notas = {
            {QStringLiteral("G"), QStringLiteral("Em Emissão")}, {QStringLiteral("I"), QStringLiteral("Emitida")},
            {QStringLiteral("C"), QStringLiteral("Cancelada")},  {QStringLiteral("R"), QStringLiteral("Denegada")},
            {QStringLiteral("P"), QStringLiteral("Pendente")},   {QStringLiteral("D"), QStringLiteral("Com Divergência")},
        };
        static const QHash<QString, QString> entradas = {
            {QStringLiteral("A"), QStringLiteral("Aberta")},       {QStringLiteral("D"), QStringLiteral("Divergências")},
            {QStringLiteral("V"), QStringLiteral("Advertências")}, {QStringLiteral("C"), QStringLiteral("Cancelada")},
            {QStringLiteral("R"), QStringLiteral("Denegada")},     {QStringLiteral("O"), QStringLiteral("Ag. Análise")},
            {QStringLiteral("L"), QStringLiteral("Analisado")},    {QStringLiteral("F"), QStringLiteral("Fechada")},
        };
        // 'NE' names the letters of an incoming note (ZELTA_MAT.NOTA_ENTRADA.SITUACAO).
        if (call.args.size() > 1 && call.args.value(1).toString().toUpper() == QLatin1String("NE")) {
            const QVariant v = call.args.value(0);
            if (v.isNull()) return QVariant();
            // The letter is matched as it stands, without trimming or change of case, although the
            // second argument is accepted in either case. A letter not in the table is returned
            // itself.
            return entradas.value(v.toString(), v.toString());
        }
        if (call.args.size() > 1 && call.args.value(1).toString().toUpper() == QLatin1String("NS")) {
            const QVariant v = call.args.value(0);
            if (v.isNull()) return QVariant();
            return notas.value(v.toString(), v.toString());
        }
        // Reached without a second argument, or with one other than "NE" and "NS", so the NF-e
        // names are the default. Here "R" is a contingency note, not a denied one as in the two
        // tables above.
        static const QHash<QString, QString> nomes = {
            {QStringLiteral("D"), QStringLiteral("Em Digitação")},
            {QStringLiteral("P"), QStringLiteral("Em Processamento")},
            {QStringLiteral("A"), QStringLiteral("Autorizada")},
            {QStringLiteral("C"), QStringLiteral("Cancelada")},
            {QStringLiteral("G"), QStringLiteral("Denegada")},
            {QStringLiteral("E"), QStringLiteral("Encerrada")},
            {QStringLiteral("X"), QStringLiteral("Uso Indevido")},
            // Registered by a contingency before the authority saw it: still to be transmitted.
            {QStringLiteral("R"), QStringLiteral("Emitida em Contingência")},
        };
        const QVariant v = call.args.value(0);
        if (v.isNull()) return QVariant();
        const QString s = v.toString();
        return nomes.value(s, s);
    };
    registry.add(descricao);
}

} // namespace zelta::server
