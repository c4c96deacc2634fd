#include "billing/U_Nota_Faturada.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/db/Database.h"
#include "tests/layouts/LayoutFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>

namespace zelta::test {
namespace {

using namespace layouts;

class Numeracao : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE) VALUES (5, 'PLANTA', 'MT', 'FRIG')",
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE) VALUES (7, 'SEM SEQUENCIA', 'MT', 'FRIG')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 1000)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (1, 0, 5, 11)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (11, 5)",
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO) VALUES (21, '0-1')",
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO) VALUES (22, 'ADT')",
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO) VALUES (23, '777')",
                 "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (23, 1, 11, 0)",
                 "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (21, 1, 11, 0)",
                 "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (22, 2, 11, 0)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    QString estado() {
        return render(db.rows(QStringLiteral(
            "SELECT N.NOTA_SAIDA, NVL(N.SITUACAO, '-'), S.SEQUENCIA_NOTA, NVL(TO_CHAR(P.DATA_IMPRESSAO_NOTA, 'DD/MM'), '-'), "
            "       (SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21), "
            "       (SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 22), "
            "       (SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 23) "
            "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.NOTA_SAIDA_SEQUENCIA S, ZELTA_VEN.PEDIDO P "
            " WHERE N.SEQUENCIAL_NOTA_SAIDA = 1 AND S.CODIGO_EMPRESA = 5 AND P.SEQUENCIAL_PEDIDO = 11")));
    }
};

// A member that writes back only what it prints for real and only invoices
// not printed yet, and one that always writes back.
const RegraNumeracao kSoImpressaoReal{false, false};
const RegraNumeracao kSempre{true, true};

TEST_F(Numeracao, FormControlPreviewAndPrintedStateDecideNumberAndWriteBack) {
    struct Caso {
        double controla;
        bool preview;
        const char* situacao;
        RegraNumeracao regra;
        double numero;     // printed
        double proximo;    // numero_nota_inicial afterwards
        const char* banco; // invoice, situation, sequence, print date, titles (a number without "-" takes the new number alone)
    } casos[] = {
        {0, false, "", kSoImpressaoReal, 1001, 1001, "1001|I|1001|11/12|1001-1|ADT|1001"},
        {0, true, "", kSoImpressaoReal, 1001, 1001, "0|-|1000|-|0-1|ADT|777"},
        {0, false, "I", kSoImpressaoReal, 1001, 1001, "0|I|1000|-|0-1|ADT|777"},
        {0, true, "", kSempre, 1001, 1001, "1001|I|1001|11/12|1001-1|ADT|1001"},
        {0, false, "I", kSempre, 1001, 1001, "1001|I|1001|11/12|1001-1|ADT|1001"},
        {1, false, "", kSoImpressaoReal, 4521, 4522, "4521|I|4521|11/12|4521-1|ADT|4521"},
        {1, true, "", kSoImpressaoReal, 4521, 4521, "0|-|1000|-|0-1|ADT|777"},
        {1, false, "I", kSoImpressaoReal, 4521, 4521, "0|I|1000|-|0-1|ADT|777"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "controla " << c.controla << " preview " << c.preview << " situacao " << c.situacao
                                        << " regra " << c.regra.gravaEmPreview << c.regra.gravaImpressa);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 0, SERIE = NULL, SITUACAO = :S"),
                params({{QStringLiteral("S"), *c.situacao ? QVariant(QString::fromLatin1(c.situacao)) : QVariant()}}));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1000"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = NULL"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = DECODE(SEQUENCIAL_TITULO_RECEBER, 21, '0-1', 22, 'ADT', '777')"));
        TF_Nota_Faturada janela;
        janela.controla_formulario = c.controla;
        janela.numero_nota_inicial = c.controla > 0 ? 4521 : 0;
        {
            NumeroNotaSaida numero(janela, c.regra);
            EXPECT_EQ(numero.determina(5, c.preview, QString::fromLatin1(c.situacao)), c.numero);
            numero.grava(1, 11, 5);
        }
        EXPECT_EQ(janela.numero_nota_inicial, c.proximo);
        EXPECT_EQ(estado(), QString::fromLatin1(c.banco));
    }
}

TEST_F(Numeracao, ACompanyWithoutASequenceRowIsRefusedNotNumberedZero) {
    TF_Nota_Faturada janela;
    NumeroNotaSaida numero(janela, kSempre);
    EXPECT_THROW(numero.determina(7, false, QString()), Exception);
    EXPECT_EQ(janela.numero_nota_inicial, 0);
}

TEST_F(Numeracao, AnInvoiceThatFailsBeforeItsWriteBackReleasesTheNumber) {
    TF_Nota_Faturada janela;
    {
        NumeroNotaSaida numero(janela, kSempre);
        EXPECT_EQ(numero.determina(5, false, QString()), 1001);
    } // the page failed: no write-back
    NumeroNotaSaida numero(janela, kSempre);
    EXPECT_EQ(numero.determina(5, false, QString()), 1001);
    numero.grava(1, 11, 5);
    NumeroNotaSaida seguinte(janela, kSempre);
    EXPECT_EQ(seguinte.determina(5, false, QString()), 1002);
}

// Two workstations on one database file, each with its session, as the host
// binds them.
class NumeracaoDuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        a = arquivo.open();
        b = arquivo.open();
        for (const char* sql :
             {"INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 1000)",
              "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (6, 300)"})
            a->execute(QString::fromLatin1(sql));
        baseA.adopt(a.get());
        baseB.adopt(b.get());
    }
    int sequencia(int empresa) {
        return db::Query::scalar(
                   QStringLiteral(
                       "SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :E"),
                   {{QStringLiteral("E"), empresa}}, 0, QStringLiteral("Estacao_B"))
            .toInt();
    }
    // The wait window of the numbering, once it shows.
    static QProgressDialog* janelaDeEspera() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) return p;
        return nullptr;
    }

    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> a, b;
    db::Database baseA{QStringLiteral("Estacao_A")};
    db::Database baseB{QStringLiteral("Estacao_B")};
    NumeracaoImpressao primeira{QStringLiteral("Estacao_A")};
    NumeracaoImpressao segunda{QStringLiteral("Estacao_B")};
};

// While the first holds its number until its write-back commits, the second
// waits (the wait shown) and then gets the next number; nobody fails.
TEST_F(NumeracaoDuasEstacoes, TheSecondWaitsForTheFirstsWriteBackAndGetsTheNextNumber) {
    ASSERT_EQ(primeira.reserva(5), 1001);
    bool mostrouEspera = false;
    QString erroDaPrimeira;
    QTimer::singleShot(NumeracaoImpressao::kMostraEsperaAposMs + 400, [&] {
        mostrouEspera = janelaDeEspera() != nullptr;
        try {
            primeira.grava(5, 1001, [&] {
                a->execute(QStringLiteral(
                    "UPDATE ZELTA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = -1"));
            });
        } catch (const std::exception& e) {
            erroDaPrimeira = QString::fromUtf8(e.what());
        }
    });
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(segunda.reserva(5), 1002);
    EXPECT_GE(relogio.elapsed(), NumeracaoImpressao::kMostraEsperaAposMs + 400) << "the second did not wait";
    EXPECT_TRUE(erroDaPrimeira.isEmpty()) << erroDaPrimeira.toStdString();
    EXPECT_TRUE(mostrouEspera) << "the waiting workstation showed nothing";
    EXPECT_EQ(janelaDeEspera(), nullptr) << "the wait window stays after the wait";
    segunda.grava(5, 1002, {});
    EXPECT_EQ(sequencia(5), 1002);
}

// Only the company's row is held: the other workstation numbers another
// company and writes elsewhere at once, with no ORA-00054.
TEST_F(NumeracaoDuasEstacoes, OnlyTheCompanysRowIsHeld) {
    ASSERT_EQ(primeira.reserva(5), 1001);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_NO_THROW(b->execute(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 300 WHERE CODIGO_EMPRESA = 6")));
    EXPECT_NO_THROW(
        b->execute(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (90, 6)")));
    EXPECT_EQ(segunda.reserva(6), 301);
    segunda.grava(6, 301, {});
    EXPECT_LT(relogio.elapsed(), 2000) << "the other session waited for a lock it does not need";
    primeira.grava(5, 1001, {});
    EXPECT_EQ(sequencia(5), 1001);
    EXPECT_EQ(sequencia(6), 301);
}

// A failed write-back leaves nothing and frees the number; a clerk who gives
// up waiting gets a clear refusal, and the first keeps its number.
TEST_F(NumeracaoDuasEstacoes, AFailedWriteBackFreesTheRowAndAWaitCanBeCancelled) {
    ASSERT_EQ(primeira.reserva(5), 1001);
    QTimer::singleShot(NumeracaoImpressao::kMostraEsperaAposMs + 200, [&] {
        if (QProgressDialog* p = janelaDeEspera()) p->cancel();
    });
    try {
        segunda.reserva(5);
        ADD_FAILURE() << "the cancelled wait gave a number";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("em uso por outra estação"))) << e.message().toStdString();
    }
    EXPECT_FALSE(segunda.reservado());
    EXPECT_THROW(primeira.grava(5, 1001, [&] { throw Exception(QStringLiteral("falha na escrita")); }), Exception);
    EXPECT_FALSE(primeira.reservado());
    EXPECT_EQ(sequencia(5), 1000);
    EXPECT_EQ(segunda.reserva(5), 1001) << "the number of the failed write-back is free again";
    segunda.libera();
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

TEST(FuncoesServidor, PosFindsACharactersFirstPosition) {
    TestDatabase db;
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ZELTA.POS('1234-1', '-'), ZELTA.POS('777', '-'), ZELTA.POS(NULL, '-') FROM DUAL"))),
              QStringLiteral("5|0|0"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

#define TRIB_COLS                                                                                        \
    "(SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, " \
    "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES)"

TEST(FuncoesServidor, TaxTotalsOfAnOutgoingInvoice) {
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES (5101, 'Venda de produção')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, VALOR_IPI) VALUES (1, 7.5)"));
    for (const char* sql :
         {"INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA " TRIB_COLS " VALUES (1, 1, 1, 1, 5101, 1000, 12, 120, NULL)",
          "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA " TRIB_COLS " VALUES (2, 1, 1, 1, 5102, 500, 7, 35, NULL)",
          "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA " TRIB_COLS " VALUES (3, 1, 1, 2, 5101, 300, 18, 54, NULL)"})
        db.exec(QString::fromLatin1(sql));
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT ZELTA_VEN.CODIGO_NATUREZA(1), ZELTA_VEN.DESCRICAO_NATUREZA(1), ZELTA_FIS.BASE_ICMS(1), ZELTA_FIS.VALOR_ICMS(1), "
                  "       ZELTA_FIS.ALIQUOTA_ICMS(1), ZELTA_FIS.BASE_ICMS_SUBSTITUICAO(1), ZELTA_FIS.VALOR_ICMS_SUBSTITUICAO(1), "
                  "       ZELTA_FIS.VALOR_IPI(1), ZELTA.FORMATA_RG_INSCRICAO(' 13.245.678-0 ', 'F', 'MT'), "
                  "       ZELTA.FORMATA_RG_INSCRICAO(NULL, 'F', 'MT') FROM DUAL"))),
              QStringLiteral("5101|Venda de produção|1500|155|12|300|54|7.5|13.245.678-0|ISENTO"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA " TRIB_COLS
                           " VALUES (4, 1, 2, 1, 5101, 1000, 5, 50, NULL)"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT ZELTA_FIS.VALOR_IPI(1) FROM DUAL")).toDouble(), 50);
}

} // namespace
} // namespace zelta::test
