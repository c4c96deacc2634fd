/*
 * Registers three lookups that turn MDF-e codes into display names, and one function that builds
 * the second bar code of a contingency NF-e. The lookups share one builder and differ only in name
 * and table, so another code list needs just another call to it. The bar code function reads one
 * note through the caller's connection and assembles its text from the stored access key, totals
 * and issue date.
 */
#include "server/StandIns.h"
#include "platform/core/CheckDigit.h"

#include <QDateTime>
#include <QHash>

namespace zelta::server {

using namespace db::oracompat;

namespace {

// The table is moved into the body's closure, so each routine owns its map. Its keys must be upper
// case, because the value is upper-cased for the search.
Routine funcaoDescricao(const char* nome, QHash<QString, QString> descricoes) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_VALOR"), db::ParamDirection::In, SqlType::text()}};
    r.returnType = SqlType::text(100);
    r.body = [descricoes = std::move(descricoes)](RoutineCall& call) -> QVariant {
        const QVariant v = call.args.value(0);
        if (v.isNull()) return QVariant();
        QString chave = v.toString().trimmed();
        // A code may reach this text parameter as "1.0"; without the ending it becomes "1", which
        // the emission form table names "Normal".
        if (chave.endsWith(QLatin1String(".0"))) chave.chop(2);
        // The fallback is the trimmed key in its own case: "d" finds "Digitação", while "z" comes
        // back as "z".
        return descricoes.value(chave.toUpper(), chave);
    };
    return r;
}

} // namespace

// ZELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(letter), DESCRICAO_FORMA_EMISSAO(code)
// and DESCRICAO_TIPO_EMITENTE(code): the names the MDF-e list shows; an
// unknown value is shown as it is.
// ZELTA_NFE.CHAVE_ACESSO_CONTINGENCIA(note id): the 36-digit second bar code
// of an NF-e printed in FS-DA contingency (issuer's state, emission form,
// issuer's CNPJ, total in cents, own ICMS and ST ICMS marks, day of issue and
// check digit); null when the note or its key is missing.
void registerPkgMdfe(RoutineRegistry& registry) {
    registry.add(funcaoDescricao("ZELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO",
                                 {{QStringLiteral("D"), QStringLiteral("Digitação")},
                                  {QStringLiteral("P"), QStringLiteral("Processamento")},
                                  {QStringLiteral("A"), QStringLiteral("Autorizado")},
                                  {QStringLiteral("C"), QStringLiteral("Cancelado")},
                                  {QStringLiteral("G"), QStringLiteral("Denegado")},
                                  {QStringLiteral("E"), QStringLiteral("Encerrado")}}));
    registry.add(funcaoDescricao("ZELTA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO",
                                 {{QStringLiteral("1"), QStringLiteral("Normal")},
                                  {QStringLiteral("2"), QStringLiteral("Contingência")}}));
    registry.add(funcaoDescricao("ZELTA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE",
                                 {{QStringLiteral("1"), QStringLiteral("Prestador de serviço de transporte")},
                                  {QStringLiteral("2"), QStringLiteral("Transportador de carga própria")},
                                  {QStringLiteral("3"), QStringLiteral("Prestador de serviço de transporte com CT-e globalizado")}}));

    Routine chave;
    chave.name = QStringLiteral("ZELTA_NFE.CHAVE_ACESSO_CONTINGENCIA");
    chave.kind = Routine::Function;
    chave.params = {{QStringLiteral("P_ID_NOTA_FISCAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    chave.returnType = SqlType::text(36);
    chave.body = [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("ID"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT CHAVE_ACESSO, FORMA_EMISSAO, NVL(VALOR_TOTAL, 0), NVL(VALOR_ICMS, 0),"
                           "       NVL(VALOR_ICMS_ST, 0), DATA_EMISSAO"
                           "  FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
            p);
        if (r.rows.isEmpty()) return QVariant();
        const QVariantList& l = r.rows.first();
        const QString chaveNota = l.value(0).toString().trimmed();
        // The pieces below are cut from fixed positions, so the key must have exactly 44
        // characters. A null key reads as empty text and ends here too.
        if (chaveNota.size() != 44) return QVariant();
        // A double may hold 1234.56 * 100 as slightly less than 123456, and plain truncation would
        // then lose a cent.
        const qint64 centavos = qRound64(l.value(2).toDouble() * 100);
        const QDateTime emissao = l.value(5).toDateTime();
        // The parts make 35 characters: 2 + 1 + 14 + 14 + 1 + 1 + 2. A total of 1234.56 gives
        // 00000000123456, and a note with own ICMS but no ST gets the marks 12. The padding is a
        // minimum width, so the length holds while the cents fit in 14 digits. Without a valid
        // issue date the day is 00.
        QString codigo = chaveNota.left(2) + QString::number(l.value(1).toInt() % 10) + chaveNota.mid(6, 14) +
                         QStringLiteral("%1").arg(centavos, 14, 10, QLatin1Char('0')) +
                         (l.value(3).toDouble() > 0 ? u'1' : u'2') + (l.value(4).toDouble() > 0 ? u'1' : u'2') +
                         QStringLiteral("%1").arg(emissao.isValid() ? emissao.date().day() : 0, 2, 10, QLatin1Char('0'));
        // The check digit is worked out over the 35 characters before it is appended as the 36th.
        codigo += QString::number(core::digitoModulo11(codigo));
        return codigo;
    };
    registry.add(chave);
}

} // namespace zelta::server
