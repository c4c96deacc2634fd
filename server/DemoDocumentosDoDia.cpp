// ZELTA.PKG_DEMO.DOCUMENTOS_DO_DIA: the demo's own documents told on the day
// the demo is made. The demo files date their rows from SYSDATE and type the
// access keys and protocols of their documents by hand; this last step of
// every demo makes each own key (a key whose CNPJ is one of the companies')
// from its row: the state of the issuing company, the year and month of the
// row's emission, the row's series and number, and the check digit. A
// protocol takes the year of its row's authorisation, cancellation or
// closing. What a key or protocol was is replaced by what it is wherever the
// demo wrote it (references, XML, events), so every row keeps agreeing with
// the others. A key a signed document carries is left as it is: its row's
// dates are the document's, pinned by the file that stores it. A partner's
// key a row keeps takes that row's emission the same way.
#include "server/StandIns.h"

#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

namespace zelta::server {

using namespace db::oracompat;

namespace {

// The tax authority's codes of the states.
int codigoUf(const QString& uf) {
    static const QHash<QString, int> codigos = {
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
        {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
        {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53},
    };
    return codigos.value(uf.trimmed().toUpper());
}

QString soDigitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) d += c;
    return d;
}

bool todosDigitos(const QString& texto) {
    for (QChar c : texto)
        if (c.unicode() < u'0' || c.unicode() > u'9') return false;
    return !texto.isEmpty();
}

// A document table of the demo and the columns its key and protocols are read from.
struct Fonte {
    const char* tabela;
    const char* numero;
};
const Fonte kFontes[] = {
    {"ZELTA_NFE.NOTA_FISCAL", "NUMERO_DOCUMENTO"},
    {"ZELTA_FIS.CTE", "NUMERO_DOCUMENTO"},
    {"ZELTA_FIS.MDFE", "NUMERO_DOCUMENTO"},
    {"ZELTA_PDV.CUPOM", "NUMERO_CUPOM"},
};
// A partner's key the demo keeps in a row, and the row's emission of it.
struct ChaveDeParceiro {
    const char* tabela;
    const char* chave;
    const char* emissao;
};
const ChaveDeParceiro kChavesDeParceiros[] = {
    {"ZELTA_VEN.ROMANEIO_MULTICTE", "MDFE_CHAVE_ACESSO", "MDFE_DATA_EMISSAO"},
};
// A protocol and the date of the act it registered.
const char* const kProtocolos[][2] = {
    {"NUMERO_PROTOCOLO", "DATA_AUTORIZACAO"},
    {"NUMERO_PROTOCOLO_CANCELAMENTO", "DATA_CANCELAMENTO"},
    {"NUMERO_PROTOCOLO_ENCERRAMENTO", "DATA_ENCERRAMENTO"},
};

QSet<QString> colunas(db::Connection& c, const QString& tabela) {
    const int ponto = int(tabela.indexOf(u'.'));
    db::Params p{db::Param{QStringLiteral("O"), tabela.left(ponto), db::FieldType::String},
                 db::Param{QStringLiteral("T"), tabela.mid(ponto + 1), db::FieldType::String}};
    QSet<QString> nomes;
    for (const QVariantList& l :
         c.execute(QStringLiteral("SELECT COLUMN_NAME FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = :O AND TABLE_NAME = :T"), p)
             .rows)
        nomes.insert(l.value(0).toString().toUpper());
    return nomes;
}

// Replaces, in one pass, every old key (44 digits) and old protocol (15
// digits) the maps hold; true when something changed.
bool substitui(QString& texto, const QHash<QString, QString>& chaves, const QHash<QString, QString>& protocolos) {
    bool mudou = false;
    QString saida;
    qsizetype copiado = 0;
    for (qsizetype i = 0; i + 15 <= texto.size();) {
        const QChar c = texto[i];
        if (c.unicode() < u'0' || c.unicode() > u'9') {
            ++i;
            continue;
        }
        if (i + 44 <= texto.size()) {
            const auto k = chaves.constFind(texto.mid(i, 44));
            if (k != chaves.constEnd()) {
                saida += QStringView(texto).mid(copiado, i - copiado);
                saida += *k;
                i += 44;
                copiado = i;
                mudou = true;
                continue;
            }
        }
        const auto p = protocolos.constFind(texto.mid(i, 15));
        if (p != protocolos.constEnd() && (i + 15 == texto.size() || !texto[i + 15].isDigit()) &&
            (i == 0 || !texto[i - 1].isDigit())) {
            saida += QStringView(texto).mid(copiado, i - copiado);
            saida += *p;
            i += 15;
            copiado = i;
            mudou = true;
            continue;
        }
        ++i;
    }
    if (!mudou) return false;
    saida += QStringView(texto).mid(copiado);
    texto = saida;
    return true;
}

void sqliteFalhou(sqlite3* db, const QString& sql) {
    throw Exception(QStringLiteral("Documentos da demonstração: %1\n  %2")
                        .arg(QString::fromUtf8(sqlite3_errmsg(db)), sql.left(200)));
}

// Every text of the database that may hold a key or a protocol, by table:
// its row and the columns' values.
struct Texto {
    QString tabela;
    qint64 rowid;
    QStringList colunas;
    QStringList valores;
};

QList<Texto> textosComNumeros(sqlite3* db) {
    QStringList tabelas;
    {
        sqlite3_stmt* s = nullptr;
        const char* sql = "SELECT name FROM sqlite_schema WHERE type = 'table' AND instr(name, '.') > 0"
                          " AND name NOT LIKE 'SYS.%'";
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) sqliteFalhou(db, QString::fromLatin1(sql));
        while (sqlite3_step(s) == SQLITE_ROW)
            tabelas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    QList<Texto> textos;
    for (const QString& tabela : tabelas) {
        QStringList cols;
        sqlite3_stmt* s = nullptr;
        const QString info = QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabela);
        if (sqlite3_prepare_v2(db, info.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) sqliteFalhou(db, info);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            const QString tipo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))).toUpper();
            if (!tipo.contains(QLatin1String("CHAR")) && !tipo.contains(QLatin1String("CLOB")) &&
                !tipo.contains(QLatin1String("LONG")) && !tipo.contains(QLatin1String("TEXT")))
                continue;
            const int abre = int(tipo.indexOf(u'('));
            if (abre > 0 && tipo.mid(abre + 1).section(u')', 0, 0).section(u' ', 0, 0).toInt() < 15) continue;
            cols << nome;
        }
        sqlite3_finalize(s);
        if (cols.isEmpty()) continue;
        QStringList lista, filtro;
        for (const QString& c : cols) {
            lista << QStringLiteral("\"%1\"").arg(c);
            filtro << QStringLiteral("\"%1\" GLOB '*[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]*'").arg(c);
        }
        const QString sql = QStringLiteral("SELECT rowid, %1 FROM \"%2\" WHERE %3")
                                .arg(lista.join(QLatin1String(", ")), tabela, filtro.join(QLatin1String(" OR ")));
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
            // A table without rowid keeps no demo text.
            sqlite3_finalize(s);
            continue;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            Texto t{tabela, sqlite3_column_int64(s, 0), cols, {}};
            for (int i = 0; i < int(cols.size()); ++i) {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, i + 1));
                t.valores << (v ? QString::fromUtf8(v) : QString());
            }
            textos << t;
        }
        sqlite3_finalize(s);
    }
    return textos;
}

void documentosDoDia(RoutineCall& call) {
    db::Connection& c = call.connection;
    auto* embutida = dynamic_cast<EmbeddedConnection*>(&c);
    if (!embutida) throw Exception(QStringLiteral("Os documentos da demonstração só se fazem no banco embutido."));

    // The companies' CNPJs and the codes of their states.
    QHash<QString, int> ufPorCnpj;
    for (const QVariantList& l : c.execute(QStringLiteral("SELECT CGC, UF FROM ZELTA_FIS.EMPRESA")).rows) {
        const QString cnpj = soDigitos(l.value(0).toString());
        if (cnpj.size() == 14) ufPorCnpj.insert(cnpj, codigoUf(l.value(1).toString()));
    }

    QHash<QString, QString> chaves, protocolos;
    for (const Fonte& f : kFontes) {
        const QString tabela = QString::fromLatin1(f.tabela);
        const QSet<QString> tem = colunas(c, tabela);
        if (!tem.contains(QStringLiteral("CHAVE_ACESSO"))) continue;
        QStringList sel{QStringLiteral("CHAVE_ACESSO"), QStringLiteral("DATA_EMISSAO"),
                        tem.contains(QStringLiteral("SERIE")) ? QStringLiteral("SERIE") : QStringLiteral("NULL"),
                        QString::fromLatin1(f.numero)};
        for (const auto& par : kProtocolos) {
            const bool ambos = tem.contains(QString::fromLatin1(par[0])) && tem.contains(QString::fromLatin1(par[1]));
            sel << (ambos ? QString::fromLatin1(par[0]) : QStringLiteral("NULL"))
                << (ambos ? QString::fromLatin1(par[1]) : QStringLiteral("NULL"));
        }
        const db::Result r = c.execute(QStringLiteral("SELECT %1 FROM %2 WHERE CHAVE_ACESSO IS NOT NULL")
                                           .arg(sel.join(QLatin1String(", ")), tabela));
        for (const QVariantList& l : r.rows) {
            const QString chave = l.value(0).toString().trimmed();
            const QDate emissao = l.value(1).toDateTime().date();
            if (chave.size() != 44 || !todosDigitos(chave) || !emissao.isValid()) continue;
            const QString cnpj = chave.mid(6, 14);
            const auto uf = ufPorCnpj.constFind(cnpj);
            if (uf == ufPorCnpj.constEnd()) continue; // another's document
            QString nova = chave.left(43);
            if (*uf > 0) nova.replace(0, 2, QStringLiteral("%1").arg(*uf, 2, 10, QLatin1Char('0')));
            nova.replace(2, 4, emissao.toString(QStringLiteral("yyMM")));
            const QString modelo = nova.mid(20, 2);
            // A SAT coupon's key numbers the device and the coupon its own way.
            if (modelo != QLatin1String("59")) {
                bool okSerie = false, okNumero = false;
                const qint64 serie = l.value(2).toLongLong(&okSerie);
                const qint64 numero = l.value(3).toLongLong(&okNumero);
                if (okSerie && serie >= 0 && serie <= 999) nova.replace(22, 3, QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0')));
                if (okNumero && numero > 0 && numero <= 999999999)
                    nova.replace(25, 9, QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')));
            }
            nova += QString::number(core::digitoModulo11(nova));
            if (nova != chave) chaves.insert(chave, nova);
            for (int i = 0; i < 3; ++i) {
                const QString protocolo = l.value(4 + 2 * i).toString().trimmed();
                const QDate quando = l.value(5 + 2 * i).toDateTime().date();
                if (protocolo.size() != 15 || !todosDigitos(protocolo) || !quando.isValid()) continue;
                QString novo = protocolo;
                if (*uf > 0) novo.replace(1, 2, QStringLiteral("%1").arg(*uf, 2, 10, QLatin1Char('0')));
                novo.replace(3, 2, quando.toString(QStringLiteral("yy")));
                if (novo != protocolo) protocolos.insert(protocolo, novo);
            }
        }
    }
    // A partner's document the demo's rows keep the key of (the carrier's
    // manifest of a load) is of the day its row says too.
    for (const auto& [tabela, coluna, data] : kChavesDeParceiros) {
        if (!colunas(c, QString::fromLatin1(tabela)).contains(QString::fromLatin1(coluna))) continue;
        for (const QVariantList& l : c.execute(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IS NOT NULL")
                                                   .arg(QLatin1String(coluna), QLatin1String(data), QLatin1String(tabela)))
                                         .rows) {
            const QString chave = l.value(0).toString().trimmed();
            const QDate emissao = l.value(1).toDateTime().date();
            if (chave.size() != 44 || !todosDigitos(chave) || !emissao.isValid() || chaves.contains(chave)) continue;
            QString nova = chave.left(43);
            nova.replace(2, 4, emissao.toString(QStringLiteral("yyMM")));
            nova += QString::number(core::digitoModulo11(nova));
            if (nova != chave) chaves.insert(chave, nova);
        }
    }
    // The digit a table keeps beside its key is the key's last one, whatever the key became.
    const auto digitosDasChaves = [&c] {
        for (const Fonte& f : kFontes)
            if (colunas(c, QString::fromLatin1(f.tabela)).contains(QStringLiteral("CHAVE_ACESSO_DIGITO")))
                c.execute(QStringLiteral("UPDATE %1 SET CHAVE_ACESSO_DIGITO = TO_NUMBER(SUBSTR(CHAVE_ACESSO, 44, 1))"
                                         " WHERE LENGTH(CHAVE_ACESSO) = 44")
                              .arg(QLatin1String(f.tabela)));
    };
    if (chaves.isEmpty() && protocolos.isEmpty()) {
        digitosDasChaves();
        return;
    }

    sqlite3* db = embutida->handle();
    QList<Texto> textos = textosComNumeros(db);
    // A key under a signature stays: the signed document holds it.
    for (const Texto& t : textos)
        for (const QString& v : t.valores) {
            if (!v.contains(QLatin1String("<Signature"))) continue;
            for (auto k = chaves.begin(); k != chaves.end();)
                if (v.contains(k.key())) k = chaves.erase(k);
                else ++k;
        }
    for (Texto& t : textos) {
        QStringList sets;
        QStringList valores;
        for (int i = 0; i < int(t.colunas.size()); ++i) {
            QString v = t.valores[i];
            if (!substitui(v, chaves, protocolos)) continue;
            sets << QStringLiteral("\"%1\" = ?").arg(t.colunas[i]);
            valores << v;
        }
        if (sets.isEmpty()) continue;
        const QString sql = QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = ?").arg(t.tabela, sets.join(QLatin1String(", ")));
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) sqliteFalhou(db, sql);
        for (int i = 0; i < int(valores.size()); ++i) {
            const QByteArray texto = valores[i].toUtf8();
            sqlite3_bind_text(s, i + 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_int64(s, int(valores.size()) + 1, t.rowid);
        const int rc = sqlite3_step(s);
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) sqliteFalhou(db, sql);
    }
    digitosDasChaves();
}

} // namespace

void registerPkgDemo(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA.PKG_DEMO.DOCUMENTOS_DO_DIA");
    r.kind = Routine::Procedure;
    r.body = [](RoutineCall& call) -> QVariant {
        documentosDoDia(call);
        return QVariant();
    };
    registry.add(r);
}

} // namespace zelta::server
