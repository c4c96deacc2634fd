// The values of receivable titles read for one title and for a whole list
// must agree to the cent: the browser and a query over every title read them
// all at once, a caller asking one title reads its own rows. Checked over the
// whole demo and titles of their own with receipts of every kind (one dated
// after the day asked, one without a date), a fine and daily interest, a
// cancelled settlement, a settled title, a dollar title and an exchange loss.
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QCheckBox>
#include <QHash>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

constexpr int kParcial = 9338001, kLiquidado = 9338002, kDolar = 9338003, kCancelado = 9338004, kLucroPerda = 9338005,
              kNada = 9338006, kFuturo = 9338007;

// The value routines the browser calls, per title, at a day.
const char* const kColunas =
    "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, :D) ABERTO, "
    "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :D) ATUALIZADO, "
    "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(T.SEQUENCIAL_TITULO_RECEBER, :D) MULTA_DIA, "
    "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(T.SEQUENCIAL_TITULO_RECEBER, :D) MORA_DIA, "
    "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :D, T.CODIGO_INDICE) LIQUIDADO, "
    "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :D, -7) LIQUIDADO_OUTRA, "
    "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) RECEBIDO, "
    "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(T.SEQUENCIAL_TITULO_RECEBER) CANCELADO, "
    "ZELTA_FIN.VALOR_TITULO_LUCRO_PERDA(T.SEQUENCIAL_TITULO_RECEBER, :D) LUCRO_PERDA, "
    "ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO) COTACAO_EMISSAO, "
    "ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :D) COTACAO_DIA";

// The browser's value columns.
const char* const kColunasBrowse[] = {
    "VALOR_CANCELADO",        "VALOR_RECEBIDO_GRID", "VALOR_ATUALIZADO", "VALOR_ABERTO",
    "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR",  "VALOR_CONVERTIDO", "VALOR_TOTAL_CONVERTIDO",
    "VALOR_CAMBIO",           "COTACAO_HOJE",        "COTACAO_DIA",      "COTACAO_EMISSAO"};

QString texto(const QVariant& v) {
    return v.isNull() ? QStringLiteral("<nulo>") : core::Decimal::fromVariant(v).toString();
}

class TituloReceberValoresConjunto : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        carregaTodaDemo();
        // Partly received three ways, 13 days overdue, 2,35 % fine and 0,37 a day.
        titulo(kParcial, "1543.21", 1, -40, -13, "2.35", "0.37");
        db.exec(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
            "DATA, VALOR_LIQUIDO, VALOR_BRUTO) VALUES (9338101, 9338001, TRUNC(SYSDATE) - 20, 98.07, 100.07)");
        db.exec(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
            "DATA, VALOR_LIQUIDO) VALUES (9338102, 9338001, TRUNC(SYSDATE) - 15, 200.19)");
        db.exec(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
            "SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO) VALUES (9338103, 9338001, NULL, 300.11)");
        // Settled whole, after its due date: nothing open, so no fine.
        titulo(kLiquidado, "87.13", 1, -30, -9, "2", "0.11");
        db.exec(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
            "DATA, VALOR_LIQUIDO) VALUES (9338104, 9338002, TRUNC(SYSDATE) - 2, 87.13)");
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) - 2 WHERE SEQUENCIAL_TITULO_RECEBER = "
            "9338002");
        // US$ 1.000,37 with quotations of its own, US$ 250,13 received.
        titulo(kDolar, "1000.37", 2, -3, 7, "1.5", "0.2");
        db.exec("DELETE FROM ZELTA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2 AND DATA >= TRUNC(SYSDATE) - 5");
        db.exec(
            "INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 5, "
            "5.412377)");
        db.exec(
            "INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 1, "
            "5.398713)");
        db.exec(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
            "DATA, VALOR_LIQUIDO) VALUES (9338105, 9338003, TRUNC(SYSDATE) - 1, 250.13)");
        // A settlement of 310,45 received and cancelled.
        titulo(kCancelado, "999.99", 1, -10, 20, "0", "0");
        db.exec(
            "INSERT INTO ZELTA_FIN.CANCELAMENTO_BAIXA_RECEBER (ID_CANCELAMENTO_BAIXA_RECEBER, "
            "SEQUENCIAL_TITULO_RECEBER, DATA_CANCELAMENTO, VALOR) VALUES (9338106, 9338004, SYSDATE, 310.45)");
        db.exec(
            "INSERT INTO ZELTA_FIN.CANCELAMENTO_BAIXA_RECEBER (ID_CANCELAMENTO_BAIXA_RECEBER, "
            "SEQUENCIAL_TITULO_RECEBER, DATA_CANCELAMENTO, VALOR) VALUES (9338107, 9338004, SYSDATE, 0.07)");
        // A dollar title with an exchange loss booked in reais.
        titulo(kLucroPerda, "200.03", 2, -2, 10, "0", "0");
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR_LUCRO_PERDA = -12.34, CODIGO_INDICE_LUCRO_PERDA = 1 "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 9338005");
        titulo(kNada, "10.01", 1, -1, 30, "0", "0");
        // Received partly today and partly in four days: the day's value counts today's only.
        titulo(kFuturo, "640.55", 1, -5, -4, "3.33", "1.01");
        db.exec(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
            "DATA, VALOR_LIQUIDO) VALUES (9338108, 9338007, TRUNC(SYSDATE), 40.05)");
        db.exec(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
            "DATA, VALOR_LIQUIDO) VALUES (9338109, 9338007, TRUNC(SYSDATE) + 4, 100.5)");
    }

    void titulo(int chave, const char* valor, int indice, int emitidoEm, int venceEm, const char* multa,
                const char* mora) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                               "NUMERO_TITULO, VALOR, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, MULTA, "
                               "MORA_DIARIA) VALUES (%1, 10, 'VC-%1', %2, %3, 'D', TRUNC(SYSDATE) + %4, "
                               "TRUNC(SYSDATE) + %5, %6, %7)")
                    .arg(chave)
                    .arg(QLatin1String(valor))
                    .arg(indice)
                    .arg(emitidoEm)
                    .arg(venceEm)
                    .arg(QLatin1String(multa), QLatin1String(mora)));
    }

    // Each title's values as texts, by key: read by one query over every
    // title, or by one query per title.
    using Valores = QHash<int, QStringList>;
    Valores deTodos(const QDateTime& d) {
        db::Query q(QStringLiteral("Data_Base"));
        q.open(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, %1 FROM ZELTA_FIN.TITULO_RECEBER T").arg(kColunas),
               {{QStringLiteral("D"), d}});
        return le(q);
    }
    Valores umPorUm(const QDateTime& d) {
        Valores v;
        db::Query chaves(QStringLiteral("Data_Base"));
        chaves.open(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.TITULO_RECEBER"));
        for (chaves.first(); !chaves.eof(); chaves.next()) {
            db::Query q(QStringLiteral("Data_Base"));
            q.open(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, %1 FROM ZELTA_FIN.TITULO_RECEBER T "
                                  "WHERE T.SEQUENCIAL_TITULO_RECEBER = :K")
                       .arg(kColunas),
                   {{QStringLiteral("D"), d}, {QStringLiteral("K"), chaves.fields().at(0)->value()}});
            v.insert(le(q));
        }
        return v;
    }
    static Valores le(db::Query& q) {
        Valores v;
        for (q.first(); !q.eof(); q.next()) {
            QStringList l;
            for (int i = 1; i < q.fieldCount(); ++i) l << texto(q.fields().at(i)->value());
            v.insert(q.fields().at(0)->asInteger(), l);
        }
        return v;
    }
};

TEST_F(TituloReceberValoresConjunto, EveryTitleHasTheSameValuesReadAloneAndWithTheOthers) {
    for (int dias : {0, -10, 45}) {
        const QDateTime d(QDate::currentDate().addDays(dias), QTime(0, 0));
        int comandos = 0;
        db.engine().setStatementHook([&comandos](const QString&, bool) { ++comandos; });
        const Valores todos = deTodos(d);
        db.engine().setStatementHook({});
        const Valores sos = umPorUm(d);
        ASSERT_GT(todos.size(), 20) << "the demo's titles and ours";
        // The list read the others' rows at once, not a title at a time.
        EXPECT_LT(comandos, todos.size()) << dias;
        ASSERT_EQ(todos.size(), sos.size());
        for (auto it = todos.cbegin(); it != todos.cend(); ++it)
            EXPECT_EQ(it.value().join(u' '), sos.value(it.key()).join(u' ')) << "title " << it.key() << " day " << dias;
    }
}

// Worked by hand from the rows above.
TEST_F(TituloReceberValoresConjunto, TheValuesAreTheTitlesOwn) {
    const Valores todos = deTodos(QDateTime(QDate::currentDate(), QTime(0, 0)));
    struct Caso {
        int chave;
        // open, updated, fine, interest, settled by today, in another currency, received, cancelled
        const char* esperado;
    };
    const Caso casos[] = {
        // 1543,21 - (100,07 + 200,19 + 300,11) = 942,84; fine 2,35 % = 22,15674 -> 22,16; 13 x 0,37 = 4,81
        {kParcial, "942.84 969.81 22.16 4.81 600.37 0 600.37 0"},
        {kLiquidado, "0 0 0 0 87.13 0 87.13 0"},
        {kDolar, "750.24 750.24 0 0 250.13 0 250.13 0"},
        {kCancelado, "999.99 999.99 0 0 0 0 0 310.52"},
        {kNada, "10.01 10.01 0 0 0 0 0 0"},
        // 640,55 - 140,55 = 500 open; today's settled 40,05; fine 3,33 % = 16,65; 4 x 1,01 = 4,04
        {kFuturo, "500 520.69 16.65 4.04 40.05 0 140.55 0"},
    };
    for (const Caso& c : casos) {
        const QStringList v = todos.value(c.chave);
        ASSERT_EQ(v.size(), 11) << c.chave;
        EXPECT_EQ(v.mid(0, 8).join(u' '), QString::fromLatin1(c.esperado)) << c.chave;
    }
    // The dollar: issued three days ago at 5,412377, today at yesterday's 5,398713.
    EXPECT_EQ(todos.value(kDolar).at(9), QStringLiteral("5.412377"));
    EXPECT_EQ(todos.value(kDolar).at(10), QStringLiteral("5.398713"));
    // 200,03 x 5,398713 = 1079,904... -> 1079,90, less the 12,34 lost.
    EXPECT_EQ(todos.value(kLucroPerda).at(8), QStringLiteral("1067.56"));
    EXPECT_EQ(todos.value(kParcial).at(9), QStringLiteral("1"));
}

// The browser lists every title at once; each row read again alone (as a
// refresh of that row reads it) shows the same values.
TEST_F(TituloReceberValoresConjunto, TheBrowsersRowsMatchEachRowReadAgain) {
    auto* browse = new TF_Titulo_Receber_Novo(nullptr);
    browse->show();
    for (QCheckBox* c : {browse->CheckBox1, browse->CheckBox2, browse->CheckBox3}) c->setChecked(true);
    browse->B_PesquisaClick();
    db::Query& q = browse->Q_Titulo_Receber;
    ASSERT_GT(q.recordCount(), 20);
    QHash<int, QStringList> lista;
    const auto valores = [&q] {
        QStringList l;
        for (const char* c : kColunasBrowse) l << QString::fromLatin1(c) + u'=' + q.fieldByName(c).asString();
        return l;
    };
    for (q.first(); !q.eof(); q.next()) lista.insert(q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), valores());
    int lidas = 0;
    for (q.first(); !q.eof(); q.next()) {
        const int chave = q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger();
        ASSERT_TRUE(q.refreshRecord()) << chave;
        EXPECT_EQ(valores(), lista.value(chave)) << chave;
        ++lidas;
    }
    EXPECT_EQ(lidas, lista.size());
    for (int chave : {kParcial, kDolar, kFuturo}) EXPECT_TRUE(lista.contains(chave)) << chave;
    browse->free();
}

// A title changed while the browser lists it, read again alone, shows what
// the whole list shows for it once reopened.
TEST_F(TituloReceberValoresConjunto, ARefreshedTitleShowsWhatTheListShows) {
    auto* browse = new TF_Titulo_Receber_Novo(nullptr);
    browse->show();
    for (QCheckBox* c : {browse->CheckBox1, browse->CheckBox2, browse->CheckBox3}) c->setChecked(true);
    browse->B_PesquisaClick();
    db::Query& q = browse->Q_Titulo_Receber;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kParcial));
    const QString antes = q.fieldByName("VALOR_ATUALIZADO").asString();
    // The title's window saves new charges and a receipt comes in.
    db.exec(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET MULTA = 4.17, MORA_DIARIA = 0.59 WHERE SEQUENCIAL_TITULO_RECEBER = "
        "9338001");
    db.exec(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
        "DATA, VALOR_LIQUIDO) VALUES (9338110, 9338001, TRUNC(SYSDATE) - 1, 12.34)");
    ASSERT_TRUE(q.refreshRecord());
    QStringList refeito;
    for (const char* c : kColunasBrowse) refeito << q.fieldByName(c).asString();
    // 942,84 - 12,34 = 930,50 open; 4,17 % = 38,8018... -> 38,80; 13 x 0,59 = 7,67
    EXPECT_EQ(core::Decimal::fromVariant(q.fieldByName("VALOR_ATUALIZADO").value()).toString(),
              QStringLiteral("976.97"));
    EXPECT_NE(q.fieldByName("VALOR_ATUALIZADO").asString(), antes);
    browse->B_PesquisaClick();
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kParcial));
    QStringList lista;
    for (const char* c : kColunasBrowse) lista << q.fieldByName(c).asString();
    EXPECT_EQ(refeito, lista);
    browse->free();
}

} // namespace
