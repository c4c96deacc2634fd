/*
 * Multiplies the rows of a fixed list of tables by having SQLite insert each table into itself, so
 * no row passes through this code. For every table the column list is read from the engine and
 * turned into one INSERT ... SELECT whose expressions shift keys, move dates and leave the rest
 * alone. That statement then runs once per copy, with the copy number as its only parameter. All
 * tables share one transaction and the same count of copies.
 */
#include "server/DemoGrowth.h"

#include "platform/core/Exception.h"

#include <QSet>
#include <QStringList>
#include <sqlite3.h>

namespace zelta::server {

namespace {

// The tables a copy of the demo's business repeats, and the key columns
// shifted in each copy so the copies keep their own links.
const char* const kTabelas[] = {
    "ZELTA_VEN.ROMANEIO",
    "ZELTA_VEN.PEDIDO",
    "ZELTA_VEN.ITEM_PEDIDO",
    "ZELTA_MAT.NOTA_SAIDA",
    "ZELTA_VEN.ITEM_SAIDA_PRODUTO",
    "ZELTA_NFE.NOTA_FISCAL",
    "ZELTA_NFE.ITEM_NOTA",
    "ZELTA_FIN.TITULO_RECEBER",
    "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER",
    "ZELTA_MAT.NOTA_ENTRADA",
    "ZELTA_MAT.ITEM_ENTRADA",
    "ZELTA_FIN.TITULO_PAGAR",
    "ZELTA_FIN.TITULO_RECEBER_BOLETO",
    "ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA",
    "ZELTA_FIN.RECEBIMENTO_TITULO",
    "ZELTA_FIN.CANCELAMENTO_BAIXA_RECEBER",
};
// Matched by column name alone, in whichever table it appears, so a key and the columns that refer
// to it move by the same amount. A name absent here is copied unchanged and keeps pointing at the
// original row.
const QSet<QString>& chaves() {
    static const QSet<QString> c = {
        "SEQUENCIAL_ROMANEIO",
        "SEQUENCIAL_ROMANEIO_MESTRE",
        "SEQUENCIAL_PEDIDO",
        "SQ_PEDIDO_REMESSA_CONTA_ORDEM",
        "SEQUENCIAL_ITEM_PEDIDO",
        "SEQUENCIAL_NOTA_SAIDA",
        "ID_ITEM_SAIDA_PRODUTO",
        "ID_NOTA_FISCAL",
        "ID_NOTA_FISCAL_REFERENCIA",
        "ID_ITEM_NOTA",
        "SEQUENCIAL_TITULO_RECEBER",
        "SEQUENCIAL_NOTA_ENTRADA",
        "SEQUENCIAL_ITEM_ENTRADA",
        "SEQUENCIAL_TITULO_PAGAR",
        "NUMERO_NOTA",
        "NOTA_SAIDA",
        "NUMERO_TITULO",
        "CHAVE_ACESSO",
        "CHAVE_ACESSO_NFE",
        "NUMERO_DOCUMENTO",
        "NUMERO_PEDIDO",
        "ID_TITULO_RECEBER_BOLETO",
        "ID_TITULO_RECEB_INCONSISTENCIA",
        "SEQUENCIAL_MOVIMENTO_BANCARIO",
        "ID_CANCELAMENTO_BAIXA_RECEBER",
    };
    return c;
}
// Numeric keys must stay below this step, or one copy's keys could run into the next one's: key 42
// becomes 30000042 in copy 3.
constexpr qint64 kDeslocamento = 10000000;

void exec(sqlite3* db, const QString& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before being freed.
        const QString texto = QString::fromUtf8(erro ? erro : "?");
        sqlite3_free(erro);
        throw Exception(QStringLiteral("Crescimento da demonstração: %1\n  %2").arg(texto, sql.left(200)));
    }
}

qint64 scalar(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        throw Exception(QStringLiteral("Crescimento da demonstração: %1\n  %2")
                            .arg(QString::fromUtf8(sqlite3_errmsg(db)), sql.left(200)));
    // No row and a NULL both give 0, as MAX does on an empty table.
    const qint64 v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return v;
}

} // namespace

void growDemo(sqlite3* db, qint64 notas) {
    const qint64 base = scalar(db, "SELECT COUNT(*) FROM \"ZELTA_MAT.NOTA_SAIDA\"");
    // With a base of 0 the copy loop below would never reach its target.
    if (base == 0) return;
    exec(db, "BEGIN");
    for (const char* tabela : kTabelas) {
        // Filled in step, one expression per column, since the INSERT pairs them by position.
        QStringList colunas, valores;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabela).toUtf8().constData(), -1, &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            colunas << u'"' + nome + u'"';
            const QString tipo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            const bool texto = tipo.contains("CHAR");
            if (tipo == QLatin1String("DATE"))
                // Each copy a day earlier, so a year of copies spreads over the year.
                valores << QStringLiteral("\"%1\" - (:copia % 365)").arg(nome);
            else if (!chaves().contains(nome))
                valores << u'"' + nome + u'"';
            else if (texto)
                valores << QStringLiteral("\"%1\" || '-' || :copia").arg(nome);
            else
                valores << QStringLiteral("\"%1\" + :copia * %2").arg(nome).arg(kDeslocamento);
        }
        sqlite3_finalize(s);
        // The upper rowid is fixed as a number before the first copy, so each pass reads only the
        // original rows and not earlier copies. Rows that break a unique constraint are skipped
        // silently.
        const QString sql = QStringLiteral("INSERT OR IGNORE INTO \"%1\" (%2) SELECT %3 FROM \"%1\" WHERE rowid <= %4")
                                .arg(tabela, colunas.join(','), valores.join(','))
                                .arg(scalar(db, QStringLiteral("SELECT MAX(rowid) FROM \"%1\"").arg(tabela)));
        sqlite3_stmt* insere = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &insere, nullptr) != SQLITE_OK) {
            const QString erro = QString::fromUtf8(sqlite3_errmsg(db));
            exec(db, "ROLLBACK");
            throw Exception(QStringLiteral("Crescimento da demonstração: %1: %2").arg(tabela, erro));
        }
        // With 100 notes and a target of 950, copies 1 to 9 run and leave up to 1000; a target at
        // or below the base adds nothing.
        for (qint64 copia = 1; copia * base < notas; ++copia) {
            // Every :copia in the statement is the same named parameter, so index 1 fills them
            // all.
            sqlite3_bind_int64(insere, 1, copia);
            if (sqlite3_step(insere) != SQLITE_DONE) {
                // Read first, because the calls that follow can replace the connection's message.
                const QString erro = QString::fromUtf8(sqlite3_errmsg(db));
                sqlite3_finalize(insere);
                exec(db, "ROLLBACK");
                throw Exception(QStringLiteral("Crescimento da demonstração: %1: %2").arg(tabela, erro));
            }
            sqlite3_reset(insere);
        }
        sqlite3_finalize(insere);
    }
    exec(db, "COMMIT");
}

} // namespace zelta::server
