/*
 * Registers the database functions used to prepare electronic invoices, each as a Routine whose
 * body runs when a query calls it. The file-local helpers build the Routine, bind inputs and
 * reduce text to its digits. Bodies that need tables query through the caller's own connection,
 * while the formatting ones work on their arguments alone. The lambdas capture nothing, so no
 * state passes from one call to the next.
 */
#include "server/StandIns.h"
#include "platform/core/CheckDigit.h"

#include <QDateTime>

namespace zelta::server {

using namespace db::oracompat;

namespace {

// Keeps the ASCII digits in order, so "12.345-6" becomes "123456". isDigit also accepts decimal
// digits of other scripts, hence the second test.
QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) d += c;
    return d;
}

// Parameters are input only and named by position, P1 onwards. Bodies read call.args by index from
// 0, so the order of argumentos is the contract between the two.
Routine funcao(const char* nome, QList<SqlType> argumentos, SqlType retorno, std::function<QVariant(RoutineCall&)> corpo) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Function;
    for (int i = 0; i < argumentos.size(); ++i)
        r.params.append({QStringLiteral("P%1").arg(i + 1), db::ParamDirection::In, argumentos[i]});
    r.returnType = retorno;
    r.body = std::move(corpo);
    return r;
}

// Null means either that no row was found or that the column itself was null; callers can't tell
// these apart.
QVariant primeiro(RoutineCall& call, const QString& sql, db::Params p) {
    const db::Result r = call.connection.execute(sql, p);
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

db::Param entrada(const QString& nome, const QVariant& valor) {
    return db::Param{nome, valor, db::FieldType::Unknown, db::ParamDirection::In};
}

} // namespace

// Server functions the NF-e preparation of billed notes calls:
//  ZELTA_MAT.CHAVE_ACESSO_NFE(note, 'S'): the 44-digit access key of an
//    outgoing note: state IBGE code, year and month of issue, CNPJ, model 55,
//    series, number, emission type 1, the note's sequence as code, check digit.
//  ZELTA.CODIGO_UF_IBGE(state): the state's IBGE code (ZELTA_MAT.ESTADO).
//  ZELTA.COMPLETAR_IE(registration, state, person type): the registration's
//    digits, "ISENTO" when it has none or is exempt; individuals without one get "".
//  ZELTA.FORMATA_CNPJ(document): digits grouped as a CNPJ or a CPF.
//  ZELTA_VEN.CONCATENA_CFOP_SAIDA(note): the descriptions of the natures of
//    operation of the note's items, distinct, joined by " / ".
void registerFuncoesNFeFaturamento(RoutineRegistry& registry) {
    const SqlType numero = SqlType::of(SqlType::Number);
    const SqlType texto = SqlType::of(SqlType::Text);
    registry.add(funcao("ZELTA_MAT.CHAVE_ACESSO_NFE", {numero, texto}, SqlType::text(44), [](RoutineCall& call) -> QVariant {
        db::Params p{entrada(QStringLiteral("P1"), call.args.value(0))};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT ES.CODIGO_IBGE, NS.DATA_EMISSAO, E.CGC, NS.SERIE, NS.NOTA_SAIDA "
                           "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIS.EMPRESA E, ZELTA_MAT.ESTADO ES "
                           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :P1 AND E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA AND ES.UF(+) = E.UF"),
            p);
        if (r.rows.isEmpty()) return QVariant();
        const QVariantList& l = r.rows.first();
        // The pieces must add up to 43 characters: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8. Zero padding
        // keeps each one at its width, so series "1" becomes "001". The remainder keeps the last
        // eight digits of the sequence: 1234567890 gives 34567890. The note number must fit in
        // nine digits, since arg pads but doesn't cut.
        const QString chave43 = QStringLiteral("%1").arg(l.value(0).toInt(), 2, 10, QLatin1Char('0'))
                                + l.value(1).toDateTime().toString(QStringLiteral("yyMM"))
                                + digitos(l.value(2).toString()).rightJustified(14, u'0').right(14) + QStringLiteral("55")
                                + digitos(l.value(3).toString()).rightJustified(3, u'0').right(3)
                                + QStringLiteral("%1").arg(l.value(4).toLongLong(), 9, 10, QLatin1Char('0')) + u'1'
                                + QStringLiteral("%1").arg(call.args.value(0).toLongLong() % 100000000, 8, 10, QLatin1Char('0'));
        // The check digit covers all the preceding digits, so it can only be worked out once they
        // are assembled.
        return chave43 + QString::number(core::digitoModulo11(chave43));
    }));
    registry.add(funcao("ZELTA.CODIGO_UF_IBGE", {texto}, SqlType::number(2), [](RoutineCall& call) {
        return primeiro(call, QStringLiteral("SELECT CODIGO_IBGE FROM ZELTA_MAT.ESTADO WHERE UF = :P1"),
                        {entrada(QStringLiteral("P1"), call.args.value(0))});
    }));
    registry.add(funcao("ZELTA.COMPLETAR_IE", {texto, texto, texto}, SqlType::text(20), [](RoutineCall& call) -> QVariant {
        const QString ie = call.args.value(0).toString().trimmed().toUpper();
        // Tested before the digits are extracted, so "Isento 123" gives "ISENTO" and not "123".
        // The prefix also matches "ISENTA".
        if (ie.startsWith(QLatin1String("ISENT"))) return QStringLiteral("ISENTO");
        const QString d = digitos(ie);
        if (!d.isEmpty()) return d;
        // Reached only when the text holds no digits. The person type must be exactly "J" to give
        // "ISENTO".
        return call.args.value(2).toString() == QLatin1String("J") ? QStringLiteral("ISENTO") : QString();
    }));
    registry.add(funcao("ZELTA.FORMATA_CNPJ", {texto}, SqlType::text(20), [](RoutineCall& call) -> QVariant {
        const QString d = digitos(call.args.value(0).toString());
        // The digit count alone picks the format: 12345678000195 becomes 12.345.678/0001-95, and
        // 12345678909 becomes 123.456.789-09.
        if (d.size() == 14)
            return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
        if (d.size() == 11) return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
        // Any other length returns the argument as it came, with its punctuation.
        return call.args.value(0);
    }));
    // DISTINCT applies to the description, so two natures sharing one appear once. Sorting by it
    // keeps the text the same whatever the item order; a note with no matching items gives null.
    registry.add(funcao("ZELTA_VEN.CONCATENA_CFOP_SAIDA", {numero}, SqlType::text(4000), [](RoutineCall& call) -> QVariant {
        db::Params p{entrada(QStringLiteral("P1"), call.args.value(0))};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT DISTINCT N.DESCRICAO FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_MAT.NATUREZA_OPERACAO N "
                           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :P1 AND N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO "
                           " ORDER BY N.DESCRICAO"),
            p);
        QStringList partes;
        for (const QVariantList& l : r.rows) partes << l.value(0).toString().trimmed();
        return partes.isEmpty() ? QVariant() : QVariant(partes.join(QStringLiteral(" / ")));
    }));
}

} // namespace zelta::server
