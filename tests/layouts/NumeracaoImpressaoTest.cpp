#include "billing/U_Nota_Faturada.h"
#include "frame/LibraryFrame.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/db/Database.h"
#include "tests/layouts/LayoutFixture.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/ScriptedDialogs.h"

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

// The form's number needs no sequence row: under form control a company
// without one still prints under the typed number.
TEST_F(Numeracao, UnderFormControlACompanyWithoutASequenceRowPrintsTheFormsNumber) {
    TF_Nota_Faturada janela;
    janela.controla_formulario = 1;
    janela.numero_nota_inicial = 4521;
    NumeroNotaSaida numero(janela, kSempre);
    EXPECT_EQ(numero.determina(7, false, QString()), 4521);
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

// The outgoing invoice numbered by the other workstation while this clerk's
// run, which read it unnumbered, waits for the number: this run takes no
// number and writes nothing; the invoice keeps 1001 and the sequence stays.
class NumeracaoNotaSaidaDuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        a = arquivo.open();
        b = arquivo.open();
        startLibrary(*b);
        baseA.adopt(a.get());
        for (const char* sql :
             {"INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 1000)",
              "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (11, 5)",
              "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) "
              "VALUES (1, 0, 5, 11)"})
            a->execute(QString::fromLatin1(sql));
    }
    void TearDown() override {
        stopLibrary();
    }
    QString estado() {
        return render({a->execute(QStringLiteral("SELECT N.NOTA_SAIDA, NVL(N.SITUACAO, '-'), S.SEQUENCIA_NOTA "
                                                 "FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.NOTA_SAIDA_SEQUENCIA S "
                                                 "WHERE N.SEQUENCIAL_NOTA_SAIDA = 1 AND S.CODIGO_EMPRESA = 5"))
                           .rows.value(0)});
    }
    // The other clerk holds the number and, once this one waits, prints the invoice as 1001.
    void outraNumeraDuranteAEspera() {
        ASSERT_EQ(outra.reserva(5), 1001);
        QTimer::singleShot(NumeracaoImpressao::kMostraEsperaAposMs + 300, [this] {
            try {
                outra.grava(5, 1001, [this] {
                    a->execute(
                        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 1001 "
                                       "WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
                });
            } catch (const std::exception& e) {
                erroDaOutra = QString::fromUtf8(e.what());
            }
        });
    }

    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> a, b;
    db::Database baseA{QStringLiteral("Estacao_A")};
    NumeracaoImpressao outra{QStringLiteral("Estacao_A")};
    QString erroDaOutra;
};

// With forms under control too the invoice is read again under the lock
// before its page: the second clerk is told before anything prints.
TEST_F(NumeracaoNotaSaidaDuasEstacoes, TheSecondClerkIsToldAndNeitherNumberNorSequenceMoves) {
    // Both the rule that writes back only unprinted invoices and the one that always does.
    for (const double controla : {0.0, 1.0})
    for (const RegraNumeracao& regra : {kSoImpressaoReal, kSempre}) {
        SCOPED_TRACE(testing::Message() << "controla " << controla << " regra " << regra.gravaEmPreview
                                        << regra.gravaImpressa);
        a->execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 0, SITUACAO = NULL"));
        a->execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1000"));
        TF_Nota_Faturada janela;
        janela.controla_formulario = controla;
        janela.numero_nota_inicial = controla > 0 ? 4521 : 0;
        janela.Q_Imprime_Nota.open(
            QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, CODIGO_EMPRESA "
                           "FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
        outraNumeraDuranteAEspera();
        NumeroNotaSaida numero(janela, regra);
        try {
            numero.determina(5, false, QString());
            ADD_FAILURE() << "the second clerk got number " << janela.numero_nota_inicial;
            numero.grava(1, 11, 5);
        } catch (const NotaNumeradaPorOutro& e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("A nota de saída sem número (sequencial 1) foi numerada por outro usuário")))
                << e.message().toStdString();
        }
        EXPECT_TRUE(erroDaOutra.isEmpty()) << erroDaOutra.toStdString();
        EXPECT_EQ(estado(), QStringLiteral("1001|I|1001"));
        // The number is free: the next invoice of the company takes 1002.
        NumeracaoImpressao seguinte;
        EXPECT_EQ(seguinte.reserva(5), 1002);
        seguinte.libera();
    }
}

// Under form control the number comes from the window; an invoice changed
// after it was read under the lock (by a write that does not take the
// numbering) is refused by the write-back itself.
TEST_F(NumeracaoNotaSaidaDuasEstacoes, TheWriteBackRefusesAnInvoiceNumberedSinceItWasRead) {
    TF_Nota_Faturada janela;
    janela.controla_formulario = 1;
    janela.numero_nota_inicial = 4521;
    janela.Q_Imprime_Nota.open(
        QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, CODIGO_EMPRESA "
                       "FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    NumeroNotaSaida numero(janela, kSoImpressaoReal);
    EXPECT_EQ(numero.determina(5, false, QString()), 4521);
    a->execute(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 1001 WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    EXPECT_THROW(numero.grava(1, 11, 5), NotaNumeradaPorOutro);
    EXPECT_EQ(estado(), QStringLiteral("1001|I|1000"));
    EXPECT_EQ(janela.numero_nota_inicial, 4521) << "the form number advanced past an invoice not written";
}

// A connection to a server (anything but the embedded engine): every
// statement it is sent is kept, and it runs them on an engine of its own.
class ConexaoServidor : public db::Connection {
public:
    db::Result execute(const QString& sql, db::Params& params) override {
        enviados.append(QString(sql).simplified() + (inTransaction() ? QStringLiteral(" [T]") : QString()));
        return motor.connection().execute(sql, params);
    }
    bool inTransaction() const override { return const_cast<TestDatabase&>(motor).connection().inTransaction(); }
    void startTransaction() override { motor.connection().startTransaction(); }
    void commit() override { motor.connection().commit(); }
    void rollback() override { motor.connection().rollback(); }
    db::SessionState& session() override { return motor.session(); }

    TestDatabase motor;
    QStringList enviados;
};

// On a server the reservation locks the sequence row itself (SELECT ... FOR
// UPDATE inside a transaction), and that transaction lasts until the
// write-back commits it or the release undoes it.
TEST(NumeracaoServidor, TheReservationLocksTheSequenceRowUntilTheWriteBackCommits) {
    ConexaoServidor servidor;
    servidor.motor.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 1000)"));
    db::Database base{QStringLiteral("Servidor")};
    base.adopt(&servidor);
    NumeracaoImpressao numeracao{QStringLiteral("Servidor")};

    ASSERT_EQ(numeracao.reserva(5), 1001);
    ASSERT_FALSE(servidor.enviados.isEmpty());
    const QString leitura = servidor.enviados.last();
    EXPECT_TRUE(leitura.contains(QStringLiteral("nota_saida_sequencia"), Qt::CaseInsensitive)) << leitura.toStdString();
    EXPECT_TRUE(leitura.endsWith(QStringLiteral("for update [T]"), Qt::CaseInsensitive))
        << "read without the row lock: " << leitura.toStdString();
    EXPECT_TRUE(servidor.inTransaction()) << "the row lock ends with the read";
    numeracao.grava(5, 1001, {});
    EXPECT_FALSE(servidor.inTransaction()) << "the write-back left the lock held";
    EXPECT_EQ(servidor.motor.value(QStringLiteral("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA")).toInt(),
              1001);

    ASSERT_EQ(numeracao.reserva(5), 1002);
    numeracao.libera();
    EXPECT_FALSE(servidor.inTransaction()) << "the release left the lock held";
    EXPECT_EQ(numeracao.reserva(5), 1002) << "a released number is free again";
    numeracao.libera();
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
