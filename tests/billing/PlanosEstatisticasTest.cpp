// The list windows' main statements on a demo database grown to a firm's
// volume keep plans that read each grown table by index, both before the
// engine has statistics and after it gathered them: no plan may lean on
// their absence or on their presence.
#include "billing/U_Faturamento_p.h"
#include "fiscalnotes/U_NotasFiscais_p.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Consultas.h"
#include "payables/titles/U_Titulo_Pagar_Consultas.h"
#include "receivables/U_Titulo_Receber_Novo_p.h"
#include "server/DemoGrowth.h"
#include "tests/support/DemoRows.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// The tables the growth repeats: a whole read of one of them per row of a
// list is what turns a list of a year into minutes.
const QStringList kTabelasGrandes = {
    "ZELTA_VEN.ROMANEIO",          "ZELTA_VEN.PEDIDO",
    "ZELTA_VEN.ITEM_PEDIDO",       "ZELTA_MAT.NOTA_SAIDA",
    "ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_NFE.NOTA_FISCAL",
    "ZELTA_NFE.ITEM_NOTA",         "ZELTA_FIN.TITULO_RECEBER",
    "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER", "ZELTA_MAT.NOTA_ENTRADA",
    "ZELTA_MAT.ITEM_ENTRADA",      "ZELTA_FIN.TITULO_PAGAR",
    "ZELTA_FIN.TITULO_RECEBER_BOLETO", "ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA",
    "ZELTA_FIN.RECEBIMENTO_TITULO", "ZELTA_FIN.CANCELAMENTO_BAIXA_RECEBER",
};

// Alias -> table of every "FROM/JOIN/, SCHEMA.TABLE ALIAS" of a statement.
QHash<QString, QString> aliases(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(R"((?:FROM|JOIN|,)\s+(ZELTA_\w+\.\w+)\s+(\w+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> r;
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        r.insert(m.captured(2).toUpper(), m.captured(1).toUpper());
    }
    return r;
}

struct Lista {
    const char* janela;
    QString sql;
};

// The statement with its optional blocks off, as a list opens on every row.
QString semBlocos(const QString& sql) {
    static const QRegularExpression bloco(QStringLiteral(R"(/\*([\w-]+)\(I\)\*/)"));
    QStringList nomes;
    for (auto it = bloco.globalMatch(sql); it.hasNext();) nomes << it.next().captured(1);
    return nomes.isEmpty() ? sql : AtivaBlocosSQL(sql, nomes, false);
}

QList<Lista> listas() {
    return {
        {"faturamento", QString::fromUtf8(faturamento::kSqlRomaneio)},
        {"painel faturamento", QString::fromUtf8(faturamento::kSqlPainel)},
        {"notas de entrada", QString::fromUtf8(notaentrada::kSqlNotaEntrada)},
        {"notas fiscais", notasfiscais::sqlNotas()},
        {"titulos a pagar", semBlocos(titulos_pagar::SqlTituloPagar())},
        {"titulos a receber", semBlocos(QString::fromUtf8(titulo_receber_novo::kSqlTitulo))},
    };
}

// The steps that read a grown table whole for each row of another grown
// table: inside a subquery run per row, or as an inner loop of a join after
// a loop over a grown table. The list's own table (or a subquery read once)
// may be walked whole for the period the clerk asked, and an index the engine
// builds once for the statement costs one pass; built per row it is a scan.
QStringList leiturasInteiras(TestDatabase& db, const Lista& l) {
    const QHash<QString, QString> tabelas = aliases(l.sql);
    static const QRegularExpression passo(QStringLiteral(R"(^(\s*)(SCAN|SEARCH)\s+(\w+)(.*)$)"));
    const auto plano = db.engine().explain(l.sql);
    // ZELTA_PLANOS set: every plan is printed, to see what a failure reads.
    if (qEnvironmentVariableIsSet("ZELTA_PLANOS"))
        qInfo().noquote() << l.janela << "\n" << plano.steps.join(u'\n');
    // Per depth of the plan: whether the block runs per row of something
    // else, and whether it already loops over a grown table.
    struct Bloco {
        bool porLinha = false;
        bool lacoGrande = false;
    };
    QList<Bloco> pilha{Bloco{}};
    QStringList r;
    for (const QString& p : plano.steps) {
        const int recuo = int(p.indexOf(p.trimmed())) / 2;
        while (pilha.size() > recuo + 1) pilha.removeLast();
        while (pilha.size() < recuo + 1) pilha.append(pilha.last());
        Bloco& bloco = pilha.last();
        const auto m = passo.match(p);
        if (!m.hasMatch()) {
            // A subquery or a branch: what follows one level deeper is its block.
            const bool correlata = p.contains(QLatin1String("CORRELATED"));
            pilha.append(Bloco{bloco.porLinha || correlata, false});
            continue;
        }
        const QString alias = m.captured(3).toUpper();
        if (!kTabelasGrandes.contains(tabelas.value(alias))) continue;
        const bool automatico = m.captured(4).contains(QLatin1String("AUTOMATIC"));
        const bool inteira = m.captured(2) == QLatin1String("SCAN");
        if ((inteira && (bloco.porLinha || bloco.lacoGrande)) || (automatico && bloco.porLinha))
            r << p.trimmed() + QStringLiteral(" (") + tabelas.value(alias) + u')';
        bloco.lacoGrande = true;
    }
    return r;
}

class PlanosEstatisticas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new TestDatabase;
        carregaDemoCompleta(*db_);
        // A few thousand notes: enough for the planner to weigh the tables
        // as a firm's, small enough to grow in a second.
        server::growDemo(db_->engine().handle(), 4000);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static TestDatabase* db_;
};
TestDatabase* PlanosEstatisticas::db_ = nullptr;

TEST_F(PlanosEstatisticas, EveryListReadsTheGrownTablesByIndexWithAndWithoutStatistics) {
    ASSERT_GE(db_->value("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA").toInt(), 4000);
    for (const bool estatisticas : {false, true}) {
        if (estatisticas) {
            ASSERT_EQ(db_->execNativo("ANALYZE"), QString());
        }
        for (const Lista& l : listas()) {
            QStringList inteiras;
            try {
                inteiras = leiturasInteiras(*db_, l);
            } catch (const db::DatabaseError& e) {
                ADD_FAILURE() << l.janela << ": " << e.message().toStdString();
                continue;
            }
            EXPECT_TRUE(inteiras.isEmpty()) << l.janela << (estatisticas ? " with" : " without") << " statistics:\n  "
                                            << inteiras.join(QStringLiteral("\n  ")).toStdString();
        }
    }
}

// The billing list counts an order's notes as NVL(remittance order, own
// order) = the order: the two indexed counts it makes give the same rows as
// that one test, on the demo with notes issued on another order's behalf,
// on their own order's and on none.
TEST(ContagemNotasPedido, TheTwoCountsGiveTheRowsOfTheOneNvlTest) {
    TestDatabase db;
    carregaDemoCompleta(db);
    const QList<QVariantList> notas =
        db.rows("SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.PEDIDO P "
                "WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO IS NOT NULL "
                "AND NVL(P.REENTREGA, 0) = 0 AND NVL(NS.ORIGEM, 'X') <> 'M' AND EXISTS (SELECT 1 FROM "
                "ZELTA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR > 0) "
                "ORDER BY NS.SEQUENCIAL_NOTA_SAIDA");
    ASSERT_GE(notas.size(), 4);
    // One note on behalf of the next note's order, one naming its own order,
    // the rest as the demo has them (no remittance order).
    db.exec("UPDATE ZELTA_MAT.NOTA_SAIDA SET SQ_PEDIDO_REMESSA_CONTA_ORDEM = :P WHERE SEQUENCIAL_NOTA_SAIDA = :N",
            params({{QStringLiteral("P"), notas[1].value(1)}, {QStringLiteral("N"), notas[0].value(0)}}));
    db.exec("UPDATE ZELTA_MAT.NOTA_SAIDA SET SQ_PEDIDO_REMESSA_CONTA_ORDEM = SEQUENCIAL_PEDIDO "
            "WHERE SEQUENCIAL_NOTA_SAIDA = :N",
            params({{QStringLiteral("N"), notas[2].value(0)}}));

    const QString atual = QString::fromUtf8(faturamento::kSqlRomaneio);
    // The same statement with each pair of counts written as the one NVL test:
    // the second count (the notes of the order's own, with no remittance
    // order) taken out whole, the first one's test widened.
    QString umTeste = atual;
    const QString segunda = QStringLiteral("+ (SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA NS");
    int removidas = 0;
    for (qsizetype k = umTeste.indexOf(segunda); k >= 0; k = umTeste.indexOf(segunda)) {
        qsizetype fim = umTeste.indexOf(u'(', k);
        for (int nivel = 0; fim < umTeste.size(); ++fim) {
            if (umTeste[fim] == u'(') ++nivel;
            if (umTeste[fim] == u')' && --nivel == 0) break;
        }
        umTeste.remove(k, fim + 1 - k);
        ++removidas;
    }
    EXPECT_EQ(removidas, 2);
    EXPECT_EQ(umTeste.count(QLatin1String("NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL")), 0);
    EXPECT_EQ(umTeste.count(QLatin1String("WHERE NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = P.SEQUENCIAL_PEDIDO")), 2);
    umTeste.replace(QLatin1String("WHERE NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = P.SEQUENCIAL_PEDIDO"),
                    QLatin1String("WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO"));
    const db::Params p = params({{QStringLiteral("DATA_INICIAL"), QDateTime(QDate(2000, 1, 1), QTime())},
                                 {QStringLiteral("DATA_FINAL"), QDateTime(QDate(2100, 1, 1), QTime())},
                                 {QStringLiteral("CODIGO_EMPRESA"), 0},
                                 {QStringLiteral("PENDENTES"), 1},
                                 {QStringLiteral("APTOS"), 1},
                                 {QStringLiteral("FATURADOS"), 1},
                                 {QStringLiteral("AURORIZADOS"), 1}});
    const QString esperado = render(db.rows(umTeste, p));
    EXPECT_FALSE(esperado.isEmpty());
    EXPECT_EQ(render(db.rows(atual, p)).toStdString(), esperado.toStdString());
}

} // namespace
