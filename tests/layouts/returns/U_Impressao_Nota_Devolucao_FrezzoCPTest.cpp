#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_FrezzoCP.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class FrezzoCPTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(861, 7, 6123);
        dcn = referencia(861, 7101);
        selecao({861});
    }
    void imprime() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        ImprimeNotaDevolucaoFrezzoCP(&janela(861), &impressora());
    }
    void controle(int valor) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = :C"),
                params({{QStringLiteral("C"), valor}}));
    }
    int dcn = 0;
};

// The Frezzo design three rows lower on a 166-column page: items from row
// 25, a continued page's carry on row 22 and its items from 23, "Folha" on
// row 52, the stub on row 63.
TEST_F(FrezzoCPTest, PrintsTheFrezzoDesignLower) {
    controle(1);
    itens(dcn, 15);
    imprime();
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(texto(1, 8, 102, 2), QStringLiteral("XX"));
    EXPECT_EQ(texto(1, 17, 2, 36), QStringLiteral("7301 - CASA DE CARNES BOM CORTE LTDA"));
    EXPECT_EQ(texto(1, 19, 79, 6), QStringLiteral("CENTRO"));
    EXPECT_EQ(texto(1, 25, 12, 8), QStringLiteral("CORTE 01"));
    EXPECT_EQ(texto(1, 25, 145, 10), QStringLiteral("     10,37"));
    EXPECT_EQ(texto(1, 38, 12, 8), QStringLiteral("CORTE 14"));
    EXPECT_EQ(texto(1, 39, 12, 7), QStringLiteral("EMISSAO")) << "the authorisation text over the carry line";
    EXPECT_EQ(texto(1, 52, 2), QStringLiteral("Folha 01 / 02 - Continua..."));
    EXPECT_EQ(texto(1, 63, 144, 6), QStringLiteral("006123"));
    EXPECT_EQ(texto(2, 22, 10), QStringLiteral("DE TRANSPORTE .....  145,18"));
    EXPECT_EQ(texto(2, 23, 12, 8), QStringLiteral("CORTE 15"));
    EXPECT_EQ(texto(2, 42, 12, 8), QStringLiteral("4.817,63"));
    EXPECT_EQ(texto(2, 51, 50, 6), QStringLiteral("FREZZO"));
    EXPECT_EQ(texto(2, 52, 2), QStringLiteral("Folha 02 / 02"));
    EXPECT_EQ(impressora().TamanhoQteColunas, 166);
}

// Under form control 0 the number is the greater of the company's next
// number and the next after its series-6 invoices, drawn under the lock and
// stored, so the next return never repeats it; a printed return, or one
// whose incoming invoice is cancelled, keeps its own.
TEST_F(FrezzoCPTest, NumbersNeverRepeat) {
    controle(0);
    itens(dcn, 1);
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, "
                           "SERIE, ESPECIE) VALUES (999001, 7, 7000, '6', 'NF')"));
    devolucao(862, 7, 6124);
    itens(referencia(862, 7101), 1);
    devolucao(863, 7, 6125);
    itens(referencia(863, 7101), 1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 500863"));
    selecao({861, 862, 863});
    imprime();
    EXPECT_EQ(numeroGravado(861).toInt(), 7001);
    EXPECT_EQ(numeroGravado(862).toInt(), 7002) << "one after the first, not the series maximum again";
    EXPECT_TRUE(numeroGravado(863).isNull());
    EXPECT_EQ(sequenciaEmpresa(7), 7002);
    ASSERT_EQ(documento().pageCount(), 3);
    EXPECT_EQ(texto(3, 4, 144, 6), QStringLiteral("006125"));

    // Reprinted: the stored number, nothing drawn.
    selecao({861});
    imprime();
    EXPECT_EQ(texto(1, 4, 144, 6), QStringLiteral("006123"));
    EXPECT_EQ(sequenciaEmpresa(7), 7002);

    // Without series-6 invoices the company's next number.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 999001"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL"));
    imprime();
    EXPECT_EQ(numeroGravado(861).toInt(), 7003);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The run's write-backs are one unit: an error at the second return (its
// company has no sequence to number from) writes nothing of the first and
// sends no job.
TEST_F(FrezzoCPTest, AnErrorMidRunWritesNothing) {
    controle(0);
    itens(dcn, 1);
    notaSaida(8101, 8, 81001);
    devolucao(864, 8, 100);
    itens(referencia(864, 8101), 1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = 9999 WHERE SEQUENCIAL_NOTA_ENTRADA = 500864"));
    selecao({861, 864});
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    EXPECT_THROW(ImprimeNotaDevolucaoFrezzoCP(&janela(861), &impressora()), std::exception);
    EXPECT_EQ(situacao(861), QStringLiteral("A"));
    EXPECT_TRUE(numeroGravado(861).isNull());
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
    EXPECT_TRUE(servicos.previewDocuments.empty()) << "the job is discarded";

    // The same run without the failing return writes its number at the end.
    selecao({861});
    imprime();
    EXPECT_EQ(numeroGravado(861).toInt(), 5001);
}

} // namespace
} // namespace zelta::test

#include "layouts/NumeracaoImpressao.h"
#include "platform/db/Database.h"

#include <QTimer>

namespace zelta::test {
namespace {

// Two workstations on one database file: while the other holds the
// company's number 5001 until its write-back commits, this run waits, then
// numbers its two returns 5002 and 5003; no number prints twice.
class FrezzoCPDuasEstacoes : private ArquivoCompartilhado, public DevolucaoTest {
protected:
    FrezzoCPDuasEstacoes() : DevolucaoTest(arquivo.open()) {}
    void SetUp() override {
        DevolucaoTest::SetUp();
        baseB.adopt(outra.get());
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 0"));
        notaSaida(7101, 7, 71234);
        devolucao(861, 7, 6123);
        itens(referencia(861, 7101), 1);
        devolucao(862, 7, 6124);
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                               "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (77, 862, 7101)"));
        item(77, 9001, 101, 2, 3.785, 19.4375);
        selecao({861, 862});
    }
    std::unique_ptr<db::oracompat::EmbeddedConnection> outra = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
    db::Database baseB{QStringLiteral("Estacao_B")};
    layouts::NumeracaoImpressao segunda{QStringLiteral("Estacao_B")};
};

TEST_F(FrezzoCPDuasEstacoes, WaitsForTheOtherWorkstationsNumberAndTakesTheNext) {
    ASSERT_EQ(segunda.reserva(7), 5001);
    QString erro;
    QTimer::singleShot(layouts::NumeracaoImpressao::kMostraEsperaAposMs + 300, [&] {
        try {
            segunda.grava(7, 5001, {});
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    layouts::ImprimeNotaDevolucaoFrezzoCP(&janela(861), &impressora());
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(numeroGravado(861).toInt(), 5002);
    EXPECT_EQ(numeroGravado(862).toInt(), 5003);
    EXPECT_EQ(sequenciaEmpresa(7), 5003);
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(texto(1, 4, 144, 6), QStringLiteral("005002"));
    EXPECT_EQ(texto(2, 4, 144, 6), QStringLiteral("005003"));
    EXPECT_EQ(texto(2, 25, 145, 10), QStringLiteral("     73,57")) << "3,785 kg at 19,4375";
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The other workstation numbers return 861 while this run waits for the
// number: this run is told, prints nothing, and neither the stored 5001 nor
// the sequence moves (no 5002 on paper, no gap).
TEST_F(FrezzoCPDuasEstacoes, AReturnNumberedByTheOtherWorkstationMeanwhileIsNeitherNumberedNorPrinted) {
    selecao({861});
    ASSERT_EQ(segunda.reserva(7), 5001);
    QString erro;
    QTimer::singleShot(layouts::NumeracaoImpressao::kMostraEsperaAposMs + 300, [&] {
        try {
            segunda.grava(7, 5001, [&] {
                outra->execute(
                    QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I', "
                                   "NUMERO_NOTA_ENTRADA = 5001 WHERE ID_DEVOLUCAO_CLIENTE = 861"));
            });
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    try {
        layouts::ImprimeNotaDevolucaoFrezzoCP(&janela(861), &impressora());
        ADD_FAILURE() << "the run went on";
    } catch (const layouts::NotaNumeradaPorOutro& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("A devolução 861 foi numerada por outro usuário")))
            << e.message().toStdString();
    }
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(numeroGravado(861).toInt(), 5001);
    EXPECT_EQ(situacao(861), QStringLiteral("I"));
    EXPECT_EQ(sequenciaEmpresa(7), 5001);
    EXPECT_TRUE(servicos.previewDocuments.empty()) << "paper moved";
    EXPECT_TRUE(servicos.printedDocuments.empty()) << "paper moved";
}

} // namespace
} // namespace zelta::test
