#include "layouts/JanelaNotaAvulsa.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "frame/LibraryFrame.h"
#include "tests/support/LibraryTest.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// The printed mark, from the invoice's number: situation "I", the titles
// renumbered from their first "-", the company's sequence brought up to the
// number but never down (an older invoice printed late would otherwise hand
// out its successors' numbers again); an invoice already printed writes nothing.
TEST_F(NotaAvulsaTest, TheMarkRenumbersTitlesAndNeverLowersTheSequence) {
    struct Caso {
        const char* nome;
        double numero;
        const char* situacao;
        double sequenciaAntes;
        const char* tituloDepois;
        const char* situacaoDepois;
        double sequenciaDepois;
    } casos[] = {
        {"primeira impressão", 5012, "D", 5000, "5012-1", "I", 5012},
        {"nota antiga depois de outra maior", 120, "D", 150, "120-1", "I", 150},
        {"reimpressão", 5012, "I", 5000, "77-1", "I", 5000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaNotas();
        nota(9101, 4, c.numero, c.situacao);
        itens(9101, 1);
        titulo(9101, 1, QStringLiteral("77-1"), QDate(2027, 1, 9), 2452.59);
        sequencia(4, c.sequenciaAntes);
        selecao({9101});
        ImprimeNotaAvulsaGlacenRavelo(nullptr, &impressora);
        EXPECT_EQ(numeroTitulo(1), QString::fromLatin1(c.tituloDepois));
        EXPECT_EQ(situacao(9101), QString::fromLatin1(c.situacaoDepois));
        EXPECT_EQ(sequenciaEmpresa(4), c.sequenciaDepois);
    }
}

// A refused set-up ends the run before any invoice is marked, whether the
// component's cancel event aborts or does nothing at all.
TEST_F(NotaAvulsaTest, ARefusedSetUpMarksNothingWhateverTheCancelEventDoes) {
    for (bool eventoAborta : {true, false}) {
        SCOPED_TRACE(eventoAborta ? "evento aborta" : "evento vazio");
        limpaNotas();
        for (int n : {9101, 9102, 9103}) {
            nota(n, 4, n - 4000);
            itens(n, 1);
        }
        selecao({9101, 9102, 9103});
        servicos.setupAnswers = {false};
        servicos.setupCalls = 0;
        impressora.OnCancel =
            eventoAborta ? std::function<void()>([] { zelta::abort(); }) : std::function<void()>([] {});
        EXPECT_THROW(ImprimeNotaAvulsaGlacenRavelo(nullptr, &impressora), Abort);
        for (int n : {9101, 9102, 9103}) EXPECT_EQ(situacao(n), QStringLiteral("D")) << n;
        EXPECT_TRUE(servicos.raw.empty());
        EXPECT_TRUE(servicos.printed.empty());
        EXPECT_FALSE(impressora.aberto());
    }
}

// The number at print skips a number that would print as "000000", where the member says so.
TEST(NotaAvulsaNumero, SkipsTheNumberThatPrintsAsSixZeros) {
    struct Caso {
        double proximo;
        bool salta;
        double esperado;
    } casos[] = {{1000000, true, 1000001}, {2000000, true, 2000001},  {999999, true, 999999},
                 {1000001, true, 1000001}, {1000000, false, 1000000}, {5013, true, 5013}};
    for (const Caso& c : casos)
        EXPECT_EQ(ProximoNumeroSaltandoZeros(c.proximo, c.salta), c.esperado) << c.proximo << (c.salta ? " skip" : "");
}

// The number at print (form control 0): the company's next number, skipping
// one that prints as "000000" where the member says so, stored by the mark;
// with any other control, or an invoice already printed, the stored number.
TEST_F(NotaAvulsaTest, TheNumberAtPrintSkipsSixZerosAndIsStoredWithTheMark) {
    struct Janela : JanelaNotaAvulsa {
        bool ExecutaPrintDialog1() override { return true; }
        double IdPropriedade() const override { return 0; }
    } janela;
    RegistraJanelaNotaAvulsa(&janela);
    struct Caso {
        const char* membro;
        int controle;
        const char* situacao;
        double ultima;
        double impresso;
    } casos[] = {
        {"Calfora", 0, "D", 999999, 1000001}, {"CalforaNorte", 0, "D", 999999, 1000000},
        {"Calfora", 0, "D", 5011, 5012},      {"Calfora", 1, "D", 5011, 7030},
        {"Calfora", 0, "I", 5011, 7030},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.membro << " controle " << c.controle << " " << c.situacao);
        limpaNotas();
        nota(9301, 7, 7030, c.situacao);
        titulo(9301, 1, QStringLiteral("77-1"), QDate(2027, 1, 9), 817.53);
        sequencia(7, c.ultima);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = :C"),
                params({{QStringLiteral("C"), c.controle}}));
        selecao({9301});
        double impresso = 0;
        ExecutaNotaAvulsa(MembroNotaAvulsaPorNome(c.membro), VariacaoQ1{}, impressora,
                          [&](NotaAvulsaCorrente& n) { impresso = n.numero; });
        EXPECT_EQ(impresso, c.impresso);
        const double gravado = db.value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA")).toDouble();
        EXPECT_EQ(gravado, QString::fromLatin1(c.situacao) == QLatin1String("I") ? 7030 : c.impresso);
        if (QString::fromLatin1(c.situacao) != QLatin1String("I")) {
            EXPECT_EQ(numeroTitulo(1), QString::number(qint64(c.impresso)) + QStringLiteral("-1"));
        }
    }
    RegistraJanelaNotaAvulsa(nullptr);
}

// The family's table holds its twenty-seven members; the ones that ask for the
// stand-alone window's print dialog run only while it is open, and say so.
TEST_F(NotaAvulsaTest, AMemberNeedingTheClosedWindowSaysSoAndPrintsNothing) {
    EXPECT_EQ(MembrosNotaAvulsa().size(), 30u);
    EXPECT_EQ(QString::fromLatin1(MembroNotaAvulsaPorNome("Dunvale").exportacao),
              QStringLiteral("ex_ImpressaoNotaAvulsaDunvale"));
    ASSERT_EQ(JanelaNotaAvulsaAberta(), nullptr);
    nota(9101, 7, 5012);
    selecao({9101});
    dialogs.expect(kJanelaNotaAvulsaFechada).type(ui::mtWarning);
    EXPECT_THROW(ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Calfora"), VariacaoQ1{}, impressora,
                                   [](NotaAvulsaCorrente&) { FAIL() << "printed without the window"; }),
                 Abort);
    EXPECT_EQ(impressora.pagina(), 0);
    EXPECT_EQ(situacao(9101), QStringLiteral("D"));

    // With the window open its dialog is asked; a cancel ends the run as quietly.
    struct Janela : JanelaNotaAvulsa {
        int chamadas = 0;
        bool resposta = false;
        bool ExecutaPrintDialog1() override { return ++chamadas, resposta; }
        double IdPropriedade() const override { return 0; }
    } janela;
    RegistraJanelaNotaAvulsa(&janela);
    EXPECT_THROW(ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Calfora"), VariacaoQ1{}, impressora,
                                   [](NotaAvulsaCorrente&) { FAIL() << "printed after a cancel"; }),
                 Abort);
    EXPECT_EQ(janela.chamadas, 1);
    RegistraJanelaNotaAvulsa(nullptr);
    EXPECT_EQ(situacao(9101), QStringLiteral("D"));
}

// Two clerks print the same invoice: the second, numbering from a stale read,
// finds it marked and leaves the first one's numbers alone.
class NotaAvulsaDuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        a = arquivo.open();
        b = arquivo.open();
        baseA.adopt(a.get());
        baseB.adopt(b.get());
        for (const char* sql : {
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
                 "ORIGEM) VALUES (9101, 4, 5012, 'D', 'M')",
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO) VALUES (1, '77-1')",
                 "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                 "SEQUENCIAL_NOTA_SAIDA) VALUES (1, 9101)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 5000)",
             })
            a->execute(QString::fromLatin1(sql));
    }
    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> a, b;
    db::Database baseA{QStringLiteral("Estacao_A")};
    db::Database baseB{QStringLiteral("Estacao_B")};
};

TEST_F(NotaAvulsaDuasEstacoes, TheSecondMarkOfOneInvoiceChangesNothing) {
    MarcaNotaAvulsaImpressa(QString(), 9101, 5012, 4, false, QStringLiteral("Estacao_A"));
    MarcaNotaAvulsaImpressa(QString(), 9101, 5013, 4, true, QStringLiteral("Estacao_B"));
    const auto valor = [&](const char* sql) {
        return db::Query::scalar(QString::fromLatin1(sql), {}, QVariant(), QStringLiteral("Estacao_B")).toString();
    };
    EXPECT_EQ(valor("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9101"),
              QStringLiteral("5012"));
    EXPECT_EQ(valor("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER"), QStringLiteral("5012-1"));
    EXPECT_EQ(valor("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA"), QStringLiteral("5012"));
}

// A clerk numbering at print finds the invoice marked by another workstation
// while its form was being placed: the number it took is given back, and the
// other workstation's number, titles and sequence stay.
class NotaAvulsaNumeroDuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        a = arquivo.open();
        b = arquivo.open();
        startLibrary(*b);
        baseA.adopt(a.get());
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'CORUMBA')",
                 "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (7301, 'BOM CORTE', 7301)",
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE, TIPO_PESSOA) VALUES (7301, 'BOM "
                 "CORTE', 7301, 'J')",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (71, 'VENDA')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
                 "ORIGEM, "
                 "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9301, 7, 0, 'D', 'M', 7301, 71)",
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO) VALUES (1, '77-1')",
                 "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                 "SEQUENCIAL_NOTA_SAIDA) VALUES (1, 9301)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (7, 5000)",
                 "UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 0",
             })
            a->execute(QString::fromLatin1(sql));
        b->execute(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 9301)"));
    }
    void TearDown() override {
        RegistraJanelaNotaAvulsa(nullptr);
        stopLibrary();
    }
    QString valor(const char* sql) {
        return db::Query::scalar(QString::fromLatin1(sql), {}, QVariant(), QStringLiteral("Estacao_A")).toString();
    }
    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> a, b;
    db::Database baseA{QStringLiteral("Estacao_A")};
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo{servicos};
};

TEST_F(NotaAvulsaNumeroDuasEstacoes, AnInvoiceMarkedMeanwhileGivesItsNumberBack) {
    struct Janela : JanelaNotaAvulsa {
        bool ExecutaPrintDialog1() override { return true; }
        double IdPropriedade() const override { return 0; }
    } janela;
    RegistraJanelaNotaAvulsa(&janela);
    print::RDprint impressora;
    double impresso = 0;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Calfora"), VariacaoQ1{}, impressora, [&](NotaAvulsaCorrente& n) {
        impresso = n.numero;
        // The other workstation numbers and marks the same invoice now.
        a->execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4999"));
        MarcaNotaAvulsaImpressa(QString(), 9301, 4999, 7, true, QStringLiteral("Estacao_A"));
    });
    EXPECT_EQ(impresso, 5001);
    EXPECT_EQ(valor("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA"), QStringLiteral("4999"));
    EXPECT_EQ(valor("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER"), QStringLiteral("4999-1"));
    EXPECT_EQ(valor("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA"), QStringLiteral("4999"));
}

} // namespace
} // namespace zelta::test
