#include "layouts/incoming/U_NotaEntradaAgrelon.h"
#include "layouts/NumeracaoImpressao.h"
#include "platform/db/Database.h"
#include "tests/layouts/NotaEntradaHistoria.h"

#include <QTimer>

namespace zelta::test {
namespace {

using layouts::ImprimeNotaEntradaAgrelon;

// Invoice 7891 of company 10, not yet printed; the company's series at 123.
class AgrelonEntrada : public NotaEntradaTest {
protected:
    using NotaEntradaTest::NotaEntradaTest;
    void SetUp() override {
        NotaEntradaTest::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'AGROPECUARIA TRES RIOS LTDA', CGC = '11.222.333/0001-81', "
                               "ENDERECO = 'ESTRADA VICINAL', NUMERO = 'S/N', BAIRRO = 'ZONA RURAL', CIDADE = 'MARACAJU', "
                               "CEP = '79150-000', UF = 'MS', INSCRICAO_ESTADUAL = '28.114.502-9', FONE = '(67) 3454-1200'"));
        nota(7891, 10, 0);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = NULL"));
        db.exec(QStringLiteral("DELETE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 10"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (10, 123)"));
        itensAgrelon(2);
    }
    void itensAgrelon(int n) {
        itens(7891, n);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET ICMS = 12"));
    }
    void imprime() { ImprimeNotaEntradaAgrelon(nullptr, &impressora, 7891); }
    QVariant valor(const char* sql) { return db.value(QString::fromLatin1(sql)); }
    QString texto(int pagina, int l) { return linha(impressora.documento(), pagina, l); }
};

// The first print numbers the invoice (the number is not printed); the
// set-up dialog shows at every print.
TEST_F(AgrelonEntrada, TheFirstPrintNumbersTheInvoiceWithoutPrintingTheNumber) {
    observacao(7891, QStringLiteral("PRODUTO PARA USO VETERINARIO\r\nMANTER REFRIGERADO"));
    imprime();
    confere(QStringLiteral("entrada_agrelon_2.txt"));
    guarda(0, QStringLiteral("nota_entrada_agrelon.png"));
    EXPECT_EQ(valor("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 7891").toInt(), 124);
    EXPECT_EQ(valor("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 10").toInt(), 124);
    EXPECT_EQ(marca(7891), QStringLiteral("I"));
    EXPECT_EQ(linha(impressora.documento(), 1, 22),
              QStringLiteral(" 7711 ITEM") + QString(37, u' ') + QStringLiteral("090 KG 001,25") + QString(7, u' ') +
                  QStringLiteral("23,4700") + QString(10, u' ') + QStringLiteral("29,34") + QString(4, u' ') + QStringLiteral("12%"));
    // The observation lines from row 27 plus the page budget (1).
    EXPECT_EQ(em(1, 28, 20, 28), QStringLiteral("PRODUTO PARA USO VETERINARIO"));
    EXPECT_EQ(em(1, 29, 20, 18), QStringLiteral("MANTER REFRIGERADO"));
    EXPECT_EQ(servicos.setupCalls, 1);
    imprime();
    EXPECT_EQ(servicos.setupCalls, 2);
    EXPECT_EQ(valor("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 10").toInt(), 124);
}

// A cancelled set-up dialog: the silent abort, nothing numbered or printed.
TEST_F(AgrelonEntrada, ACancelledSetUpNumbersNothing) {
    servicos.setupAnswer = false;
    EXPECT_THROW(imprime(), Abort);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_TRUE(valor("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 7891").isNull());
    EXPECT_EQ(valor("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 10").toInt(), 123);
}

// 14 items a page, 13 after the carried-in line; the 15th carries 14 x
// 29,34 = 410,76 to page 2. A full page always breaks: 196 items fill 15
// pages and the final block takes a 16th.
TEST_F(AgrelonEntrada, ItemsRunOverPagesWithTheCarriedTotal) {
    struct Caso {
        int itens, paginas;
    } casos[] = {{14, 1}, {15, 2}, {27, 3}, {196, 16}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        itensAgrelon(c.itens);
        imprime();
        ASSERT_EQ(impressora.documento().pageCount(), c.paginas);
        if (c.itens == 15) {
            EXPECT_EQ(em(1, 35, 1, 5), QStringLiteral(" 7711"));
            EXPECT_EQ(texto(1, 36), QString(27, u' ') + QStringLiteral("A TRANSPORTAR....    410,76"));
            EXPECT_EQ(em(1, 42, 8, 6), QStringLiteral("******"));
            EXPECT_EQ(texto(2, 23), QStringLiteral("DE TRANSPORTE .....  410,76"));
            EXPECT_EQ(em(2, 24, 1, 5), QStringLiteral(" 7711"));
            EXPECT_EQ(texto(2, 25), QString());
        }
    }
}

// Two clerks on one database file: the other numbers invoice 7891 as 124
// while this run, which read it unnumbered, waits for the number. This run
// is told and prints nothing; 124 stays and the sequence does not move to 125.
class AgrelonDuasEstacoes : private ArquivoCompartilhado, public AgrelonEntrada {
protected:
    AgrelonDuasEstacoes() : AgrelonEntrada(arquivo.open()) {}
    void SetUp() override {
        AgrelonEntrada::SetUp();
        baseB.adopt(outra.get());
    }
    std::unique_ptr<db::oracompat::EmbeddedConnection> outra = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
    db::Database baseB{QStringLiteral("Estacao_B")};
    layouts::NumeracaoImpressao segunda{QStringLiteral("Estacao_B")};
};

TEST_F(AgrelonDuasEstacoes, AnInvoiceNumberedByTheOtherClerkMeanwhileIsNeitherRenumberedNorPrinted) {
    ASSERT_EQ(segunda.reserva(10), 124);
    QString erro;
    QTimer::singleShot(layouts::NumeracaoImpressao::kMostraEsperaAposMs + 300, [&] {
        try {
            segunda.grava(10, 124, [&] {
                outra->execute(
                    QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I', NUMERO_NOTA = 124 "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 7891"));
            });
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    try {
        imprime();
        ADD_FAILURE() << "the second clerk printed";
    } catch (const layouts::NotaNumeradaPorOutro& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("A nota de entrada (sequencial 7891) foi numerada por outro usuário")))
            << e.message().toStdString();
    }
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(valor("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 7891").toInt(),
              124);
    EXPECT_EQ(valor("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 10").toInt(),
              124);
    EXPECT_TRUE(servicos.raw.empty()) << "paper moved";
    EXPECT_TRUE(servicos.printedDocuments.empty()) << "paper moved";
    EXPECT_TRUE(servicos.previewDocuments.empty()) << "paper moved";
}

} // namespace
} // namespace zelta::test
