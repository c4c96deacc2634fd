// The demo the host makes tells one story whatever day it is made on: made
// a month from now and on a January (when last week was last year), every
// own access key agrees with its row (the issuing company's state, the year
// and month of emission, model, series, number, check digit), every own
// protocol carries the year of the act it registered, and nothing the demo
// names on disk lies outside the demo's folder.
#include "platform/core/CheckDigit.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "server/StandIns.h"
#include "tests/libs/HostRuns.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zelta::test {
namespace {

// The host made the demo as on `dia`; the file it made.
QString demoFeitaEm(const QTemporaryDir& dir, const QDate& dia) {
    const QString database = dir.filePath(QStringLiteral("zelta-demo.db"));
    qputenv("ZELTA_TESTE_HOJE", dia.toString(Qt::ISODate).toLatin1());
    const HostRun run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("notex"),
                                 QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("launcher.png"))});
    qunsetenv("ZELTA_TESTE_HOJE");
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    return database;
}

int codigoUf(const QString& uf) {
    static const QHash<QString, int> codigos = {{"MS", 50}, {"PR", 41}, {"SP", 35}, {"MT", 51}, {"SC", 42}, {"RS", 43}};
    return codigos.value(uf, -1);
}

QString digitos(QString texto) { return texto.remove(QRegularExpression(QStringLiteral("[^0-9]"))); }

struct Documentos {
    const char* tabela;
    const char* numero;
    const char* modelo; // the model the table's rows are of, as SQL
};

class DemoDoDia : public ::testing::TestWithParam<QDate> {};

TEST_P(DemoDoDia, OwnKeysAndProtocolsFollowTheirRowsAndEveryFolderIsTheDemos) {
    const QDate dia = GetParam();
    QTemporaryDir dir;
    const QString database = demoFeitaEm(dir, dia);
    ASSERT_FALSE(HasFailure());
    auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());

    QHash<QString, int> ufDaEmpresa;
    for (const QVariantList& l : c->execute(QStringLiteral("SELECT CGC, UF FROM ZELTA_FIS.EMPRESA")).rows)
        ufDaEmpresa.insert(digitos(l.value(0).toString()), codigoUf(l.value(1).toString()));

    // The demo's rows were made on that day: today's notes are of that day.
    db::Params hoje{db::Param{QStringLiteral("DIA"), QDateTime(dia, QTime(0, 0)), db::FieldType::DateTime}};
    EXPECT_GT(c->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE TRUNC(DATA_EMISSAO) = :DIA"), hoje)
                  .rows.value(0)
                  .value(0)
                  .toInt(),
              0);

    const Documentos documentos[] = {
        // A note names its model by the model's id (55 and 65 are their own ids
        // in the demo), or by its kind, an NF-e when it names none.
        {"ZELTA_NFE.NOTA_FISCAL", "NUMERO_DOCUMENTO",
         "NVL(NVL((SELECT M.CODIGO FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD M"
         "          WHERE M.ID_MODELO_DOCUMENTO_EFD = X.ID_MODELO_DOCUMENTO_EFD), TO_CHAR(X.ID_MODELO_DOCUMENTO_EFD)),"
         "    DECODE(UPPER(X.ESPECIE), 'NFCE', '65', '55'))"},
        {"ZELTA_FIS.CTE", "NUMERO_DOCUMENTO", "'57'"},
        {"ZELTA_FIS.MDFE", "NUMERO_DOCUMENTO", "'58'"},
        {"ZELTA_PDV.CUPOM", "NUMERO_CUPOM",
         "NVL((SELECT M.CODIGO FROM ZELTA_PDV.MODELO_DOCUMENTO_EFD M"
         "      WHERE M.ID_MODELO_DOCUMENTO_EFD = X.ID_MODELO_DOCUMENTO_EFD), TO_CHAR(X.ID_MODELO_DOCUMENTO_EFD))"},
    };
    int proprias = 0;
    for (const Documentos& d : documentos) {
        const QString tabela = QString::fromLatin1(d.tabela);
        db::Params nome{db::Param{QStringLiteral("O"), tabela.section(u'.', 0, 0), db::FieldType::String},
                        db::Param{QStringLiteral("T"), tabela.section(u'.', 1), db::FieldType::String}};
        const bool protocolo =
            c->execute(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = :O AND TABLE_NAME = :T"
                                      " AND COLUMN_NAME IN ('NUMERO_PROTOCOLO', 'DATA_AUTORIZACAO')"),
                       nome)
                .rows.value(0)
                .value(0)
                .toInt() == 2;
        const db::Result r = c->execute(
            QStringLiteral("SELECT X.CHAVE_ACESSO, X.DATA_EMISSAO, X.SERIE, X.%1, %2, %3 FROM %4 X WHERE X.CHAVE_ACESSO IS NOT NULL")
                .arg(QLatin1String(d.numero), QLatin1String(d.modelo),
                     protocolo ? QStringLiteral("X.NUMERO_PROTOCOLO, X.DATA_AUTORIZACAO") : QStringLiteral("NULL, NULL"),
                     tabela));
        for (const QVariantList& l : r.rows) {
            const QString chave = l.value(0).toString();
            if (chave.size() != 44 || !ufDaEmpresa.contains(chave.mid(6, 14))) continue;
            ++proprias;
            const std::string onde = QStringLiteral("%1 %2 (%3)").arg(QLatin1String(d.tabela), chave,
                                                                     dia.toString(Qt::ISODate)).toStdString();
            const QDate emissao = l.value(1).toDateTime().date();
            EXPECT_EQ(chave.left(2).toInt(), ufDaEmpresa.value(chave.mid(6, 14))) << onde;
            EXPECT_EQ(chave.mid(2, 4).toStdString(), emissao.toString(QStringLiteral("yyMM")).toStdString()) << onde;
            const QString modelo = l.value(4).toString();
            EXPECT_EQ(chave.mid(20, 2).toStdString(), modelo.toStdString()) << onde;
            if (modelo != QLatin1String("59")) {
                EXPECT_EQ(chave.mid(22, 3).toInt(), l.value(2).toInt()) << onde;
                EXPECT_EQ(chave.mid(25, 9).toLongLong(), l.value(3).toLongLong()) << onde;
            }
            EXPECT_EQ(chave.right(1).toInt(), core::digitoModulo11(QStringView(chave).left(43))) << onde;
            const QString protocolo = l.value(5).toString();
            const QDate autorizacao = l.value(6).toDateTime().date();
            if (protocolo.size() == 15 && autorizacao.isValid()) {
                EXPECT_EQ(protocolo.mid(3, 2).toStdString(), autorizacao.toString(QStringLiteral("yy")).toStdString())
                    << onde << " " << protocolo.toStdString();
            }
        }
    }
    EXPECT_GT(proprias, 40);
    // A cancellation's protocol, of the cancellation's year.
    for (const QVariantList& l :
         c->execute(QStringLiteral("SELECT NUMERO_PROTOCOLO_CANCELAMENTO, DATA_CANCELAMENTO FROM ZELTA_NFE.NOTA_FISCAL"
                                   " WHERE LENGTH(NUMERO_PROTOCOLO_CANCELAMENTO) = 15 AND DATA_CANCELAMENTO IS NOT NULL"))
             .rows)
        EXPECT_EQ(l.value(0).toString().mid(3, 2).toStdString(),
                  l.value(1).toDateTime().date().toString(QStringLiteral("yy")).toStdString())
            << l.value(0).toString().toStdString();
    // The carrier's manifest of a load in transit is of the load's day, and its key's digit is right.
    int manifestos = 0;
    for (const QVariantList& l :
         c->execute(QStringLiteral("SELECT MDFE_CHAVE_ACESSO, MDFE_DATA_EMISSAO, MDFE_SERIE, MDFE_NUMERO"
                                   "  FROM ZELTA_VEN.ROMANEIO_MULTICTE WHERE MDFE_CHAVE_ACESSO IS NOT NULL"))
             .rows) {
        ++manifestos;
        const QString chave = l.value(0).toString();
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(chave.mid(2, 4).toStdString(), l.value(1).toDateTime().date().toString(QStringLiteral("yyMM")).toStdString());
        EXPECT_EQ(chave.mid(20, 2), QStringLiteral("58"));
        EXPECT_EQ(chave.mid(22, 3).toInt(), l.value(2).toInt());
        EXPECT_EQ(chave.mid(25, 9).toLongLong(), l.value(3).toLongLong());
        EXPECT_EQ(chave.right(1).toInt(), core::digitoModulo11(QStringView(chave).left(43))) << chave.toStdString();
    }
    EXPECT_GE(manifestos, 1);
    // The supermarket's credit panel (the order window's category, 5 % of
    // tolerance) shows credit left: its open titles and open orders fit its limit.
    const db::Result credito = c->execute(QStringLiteral(
        "SELECT ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(2001) * 1.05 - ZELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(2001)"
        "       - ZELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(2001, 0, 0) FROM DUAL"));
    EXPECT_GT(credito.rows.value(0).value(0).toDouble(), 0.0);
    // A key a row refers to is a key some document holds.
    for (const char* referencia : {"SELECT CHAVE_ACESSO FROM ZELTA_MAT.NOTA_SAIDA_DOCUMENTOS",
                                   "SELECT CHAVE_ACESSO FROM ZELTA_FIS.MDFE_DOCUMENTO",
                                   "SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_SAIDA"}) {
        for (const QVariantList& l : c->execute(QString::fromLatin1(referencia)).rows) {
            const QString chave = l.value(0).toString();
            if (chave.size() != 44 || !ufDaEmpresa.contains(chave.mid(6, 14))) continue;
            db::Params p{db::Param{QStringLiteral("C"), chave, db::FieldType::String}};
            EXPECT_EQ(c->execute(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :C)"
                                                " + (SELECT COUNT(*) FROM ZELTA_FIS.CTE WHERE CHAVE_ACESSO = :C) FROM DUAL"),
                                 p)
                          .rows.value(0)
                          .value(0)
                          .toInt(),
                      1)
                << referencia << " " << chave.toStdString();
        }
    }
    // The authorised documents the host writes and signs once the demo's rows
    // are in are stored whole, each under the protocol its row holds and
    // whose digest names that signed copy (the edoc suite checks their schemas
    // and signatures).
    const QRegularExpression digest(QStringLiteral("<DigestValue>([^<]+)</DigestValue>"));
    const QRegularExpression digVal(QStringLiteral("<digVal>([^<]+)</digVal>"));
    for (const char* sql : {"SELECT ID_NOTA_FISCAL, ARQUIVO_NFE, NUMERO_PROTOCOLO FROM ZELTA_NFE.NOTA_FISCAL"
                            " WHERE ID_NOTA_FISCAL IN (91020, 91021, 91022, 91023)",
                            "SELECT ID_CTE, ARQUIVO_CTE, NUMERO_PROTOCOLO FROM ZELTA_FIS.CTE WHERE ID_CTE IN (71102, 71103, 95001)"}) {
        const QList<QVariantList> guardados = c->execute(QString::fromLatin1(sql)).rows;
        EXPECT_FALSE(guardados.isEmpty()) << sql;
        for (const QVariantList& l : guardados) {
            const QString xml = l.value(1).toString();
            SCOPED_TRACE(l.value(0).toInt());
            EXPECT_TRUE(xml.contains(QLatin1String("<Signature")));
            EXPECT_FALSE(digest.match(xml).captured(1).isEmpty());
            EXPECT_EQ(digVal.match(xml).captured(1), digest.match(xml).captured(1));
            EXPECT_TRUE(xml.contains(QStringLiteral("<nProt>%1</nProt>").arg(l.value(2).toString())));
        }
    }
    c.reset();

    // Nothing the demo names on disk is outside its folder.
    const QString pasta = QFileInfo(database).absolutePath() + u'/';
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QStringList tabelas;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) tabelas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    const QRegularExpression caminho(QStringLiteral("^/[^/\\s]+/"));
    int caminhos = 0;
    for (const QString& tabela : tabelas) {
        if (sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM \"%1\"").arg(tabela).toUtf8().constData(), -1, &s,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            continue;
        }
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                if (sqlite3_column_type(s, i) != SQLITE_TEXT) continue;
                const QString v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
                if (!caminho.match(v).hasMatch()) continue;
                ++caminhos;
                EXPECT_TRUE(v.startsWith(pasta)) << tabela.toStdString() << "." << sqlite3_column_name(s, i) << ": "
                                                 << v.toStdString();
            }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    EXPECT_GE(caminhos, 3); // the NF-e files, the suppliers' XML books, a certificate
}

// Made at 06:00, the morning's documents (the distributor's loads, manifest
// and notes, 4212's cancellation, the plant's MDF-e of the trip) lie in the
// hours gone by, in their order, and are still of that day; the documents
// signed from them carry the same times.
TEST(DemoDaManha, MadeAtSixTheMorningsDocumentsLieInThePastInTheirOrder) {
    const QDateTime feita(QDate::currentDate().addDays(3), QTime(6, 0));
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta-demo.db"));
    qputenv("ZELTA_TESTE_HOJE", feita.toString(QStringLiteral("yyyy-MM-ddTHH:mm")).toLatin1());
    QElapsedTimer relogio;
    relogio.start();
    const HostRun run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("notex"),
                                 QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("launcher.png"))});
    qunsetenv("ZELTA_TESTE_HOJE");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The host's clock went on from 06:00 while it made the demo: the making ended then.
    const QDateTime fim = feita.addMSecs(relogio.elapsed());
    auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
    const auto momento = [&c](const char* sql) {
        return c->execute(QString::fromLatin1(sql)).rows.value(0).value(0).toDateTime();
    };
    // In the order the morning went, each before the demo was made and of its day.
    const QList<std::pair<const char*, const char*>> ordem = {
        {"load 5268", "SELECT DATA FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5268"},
        {"manifest 318", "SELECT DATA_EMISSAO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 12681"},
        {"load 5267", "SELECT DATA FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5267"},
        {"4211 issued", "SELECT DATA_EMISSAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 126801"},
        {"4211 authorised", "SELECT DATA_AUTORIZACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 126801"},
        {"4211 left", "SELECT DATA_SAIDA FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 126801"},
        {"4212 issued", "SELECT DATA_EMISSAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 126802"},
        {"4212 authorised", "SELECT DATA_AUTORIZACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 126802"},
        {"4212 cancelled", "SELECT DATA_CANCELAMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 126802"},
    };
    QDateTime antes(feita.date(), QTime(0, 0));
    for (const auto& [oque, sql] : ordem) {
        const QDateTime quando = momento(sql);
        SCOPED_TRACE(oque);
        EXPECT_EQ(quando.date(), feita.date()) << quando.toString(Qt::ISODate).toStdString();
        EXPECT_LE(quando, fim) << quando.toString(Qt::ISODate).toStdString();
        EXPECT_GE(quando, antes) << quando.toString(Qt::ISODate).toStdString();
        antes = quando;
    }
    const QDateTime emitido = momento("SELECT DATA_EMISSAO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 48001");
    const QDateTime autorizado = momento("SELECT DATA_AUTORIZACAO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 48001");
    EXPECT_EQ(emitido.date(), feita.date());
    EXPECT_LT(emitido, autorizado);
    EXPECT_LE(autorizado, fim);
    // The signed copies tell the rows' times: 4211's issue and 4212's cancellation.
    const QString nota = c->execute(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 126801"))
                             .rows.value(0).value(0).toString();
    EXPECT_TRUE(nota.contains(QStringLiteral("<dhEmi>%1").arg(
        momento("SELECT DATA_EMISSAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 126801")
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))))
        << nota.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dias, DemoDoDia,
                         ::testing::Values(QDate::currentDate().addMonths(1),
                                           QDate(QDate::currentDate().year() + 1, 1, 3)),
                         [](const ::testing::TestParamInfo<QDate>& info) {
                             return info.index == 0 ? std::string("UmMesDepois") : std::string("Janeiro");
                         });

} // namespace
} // namespace zelta::test
