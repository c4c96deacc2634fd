// The demo's rows carry keys typed by hand, some inside the ranges the
// sequences hand out: once every demo file has run, each sequence declared as
// numbering a table goes on past the largest key that table holds, so the
// next document a clerk makes on the demo never meets a demo row's key.
#include "platform/core/Exception.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "server/StandIns.h"

#include <QRegularExpression>

namespace zelta::server {

using db::oracompat::Routine;
using db::oracompat::RoutineCall;
using db::oracompat::RoutineRegistry;

namespace {

bool nomeSimples(const QString& nome) {
    static const QRegularExpression valido(QStringLiteral("^[A-Z][A-Z0-9_$#]*(\\.[A-Z][A-Z0-9_$#]*)?$"));
    return valido.match(nome).hasMatch();
}

void sequenciasAposAsChaves(RoutineCall& call) {
    db::Connection& c = call.connection;
    const db::Result ligacoes =
        c.execute(QStringLiteral("SELECT SEQUENCIA, TABELA, COLUNA FROM ZELTA.SEQUENCIA_CHAVE ORDER BY SEQUENCIA"));
    for (const QVariantList& l : ligacoes.rows) {
        const QString sequencia = l.value(0).toString().trimmed().toUpper();
        const QString tabela = l.value(1).toString().trimmed().toUpper();
        const QString coluna = l.value(2).toString().trimmed().toUpper();
        // The names go into SQL text: only plain names are taken.
        if (!nomeSimples(sequencia) || !nomeSimples(tabela) || !nomeSimples(coluna) || !sequencia.contains(QLatin1Char('.')))
            throw Exception(QStringLiteral("Ligação de sequência inválida: %1 → %2.%3").arg(sequencia, tabela, coluna));
        const QVariant maior = c.execute(QStringLiteral("SELECT MAX(%1) FROM %2").arg(coluna, tabela)).rows.value(0).value(0);
        if (maior.isNull()) continue;
        const QString dono = sequencia.section(QLatin1Char('.'), 0, 0), nome = sequencia.section(QLatin1Char('.'), 1);
        db::Params qual{db::Param{QStringLiteral("DONO"), dono, db::FieldType::String},
                        db::Param{QStringLiteral("NOME"), nome, db::FieldType::String}};
        const db::Result declarada = c.execute(QStringLiteral("SELECT INCREMENT_BY, MIN_VALUE, MAX_VALUE, CYCLE_FLAG FROM SYS.ALL_SEQUENCES"
                                                              " WHERE SEQUENCE_OWNER = :DONO AND SEQUENCE_NAME = :NOME"),
                                               qual);
        if (declarada.rows.isEmpty())
            throw Exception(QStringLiteral("A sequência %1 ligada a %2 não existe.").arg(sequencia, tabela));
        const QVariantList d = declarada.rows.first();
        const qint64 incremento = d.value(0).toLongLong();
        if (incremento <= 0) continue; // a descending sequence numbers no key here
        // What it would hand out next, drawn as any session draws it (a value
        // of the demo's own draws may live only in the session): a value
        // skipped is a gap, as a server's sequences leave.
        const qint64 proximo = c.execute(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(sequencia)).rows.value(0).value(0).toLongLong();
        const qint64 chave = maior.toLongLong();
        if (proximo > chave) continue;
        QString criar = QStringLiteral("CREATE SEQUENCE %1 START WITH %2 INCREMENT BY %3").arg(sequencia).arg(chave + 1).arg(incremento);
        bool comPiso = false;
        const qint64 piso = d.value(1).userType() == QMetaType::QByteArray ? 0 : d.value(1).toLongLong(&comPiso);
        if (comPiso) criar += QStringLiteral(" MINVALUE %1").arg(piso);
        // A bound past 64 bits (the default) stays the default.
        bool limitado = false;
        const qint64 limite = d.value(2).userType() == QMetaType::QByteArray ? 0 : d.value(2).toLongLong(&limitado);
        if (limitado) {
            if (chave + 1 > limite)
                throw Exception(QStringLiteral("A sequência %1 não vai além da maior chave de %2 (%3).").arg(sequencia, tabela).arg(chave));
            criar += QStringLiteral(" MAXVALUE %1").arg(limite);
        }
        if (d.value(3).toString() == QLatin1String("Y")) criar += QStringLiteral(" CYCLE");
        c.execute(QStringLiteral("DROP SEQUENCE %1").arg(sequencia));
        c.execute(criar + QStringLiteral(" NOCACHE"));
    }
}

} // namespace

void registerPkgDemoSequencias(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA.PKG_DEMO.SEQUENCIAS_APOS_AS_CHAVES");
    r.kind = Routine::Procedure;
    r.body = [](RoutineCall& call) -> QVariant {
        sequenciasAposAsChaves(call);
        return QVariant();
    };
    registry.add(r);
}

} // namespace zelta::server
