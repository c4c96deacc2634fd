// Invoices numbered before their form is placed: one unit of work through the
// toolkit's numbering, a reprint that writes nothing, a failure undone, the
// caller's open work left to the caller, and two workstations that never get
// the same number.
#include "frame/LibraryFrame.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/LibraryTest.h"
#include "tests/layouts/NotaAvulsaHistoria.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QTimer>

namespace zelta::test {
namespace {

using namespace layouts;

const MembroNotaAvulsa kNumeradaAntes{"NumeradaAntes",
                                      "ImprimeNumeradaAntes",
                                      "",
                                      {66, 166, {}, {}, {}},
                                      DialogoNotaAvulsa::Nenhum,
                                      NumeroNotaAvulsa::AntesDoFormulario,
                                      0,
                                      ""};

class NumeracaoAntes : public NotaAvulsaTest {
protected:
    void umaNota(double numero, const char* situacao = "D") {
        limpaNotas();
        nota(9301, 7, numero, situacao);
        itens(9301, 2);
        titulo(9301, 1, QStringLiteral("999-2"), QDate(2027, 1, 9), 817.53);
        selecao({9301});
    }
    QString valor(const char* sql) { return db.value(QString::fromLatin1(sql)).toString(); }
    // Runs the member; answers the number and situation its form saw.
    std::pair<double, QString> imprime() {
        std::pair<double, QString> visto{0, QString()};
        ExecutaNotaAvulsa(kNumeradaAntes, VariacaoQ1{}, impressora, [&](NotaAvulsaCorrente& n) {
            visto = {n.numero, situacao(9301)};
            impressora.Imp(10, 1, QStringLiteral("NOTA"));
        });
        return visto;
    }
};

// The company's next number, never one ending in six zeros, is the invoice's
// before its form: marked "I", the client's state written, its titles and the
// sequence following it.
TEST_F(NumeracaoAntes, TheNextNumberIsTakenBeforeTheForm) {
    struct Caso {
        double ultima;
        double esperado;
        const char* titulo;
    } casos[] = {{999999, 1000001, "1000001-2"}, {5000, 5001, "5001-2"}, {1999999, 2000001, "2000001-2"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ultima);
        umaNota(0);
        sequencia(7, c.ultima);
        const auto [numero, situacaoNoFormulario] = imprime();
        EXPECT_EQ(numero, c.esperado);
        EXPECT_EQ(situacaoNoFormulario, QStringLiteral("I")) << "numbered before the form";
        EXPECT_EQ(db.value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA")).toDouble(), c.esperado);
        EXPECT_EQ(valor("SELECT UF FROM ZELTA_MAT.NOTA_SAIDA"), QStringLiteral("MS"));
        EXPECT_EQ(numeroTitulo(1), QString::fromLatin1(c.titulo));
        EXPECT_EQ(sequenciaEmpresa(7), c.esperado);
    }
}

// A printed invoice keeps its number and writes nothing.
TEST_F(NumeracaoAntes, AReprintWritesNothing) {
    umaNota(7030, "I");
    const auto [numero, situacaoNoFormulario] = imprime();
    EXPECT_EQ(numero, 7030);
    EXPECT_EQ(numeroTitulo(1), QStringLiteral("999-2"));
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
    EXPECT_EQ(valor("SELECT NVL(UF, '-') FROM ZELTA_MAT.NOTA_SAIDA"), QStringLiteral("-"));
}

// A numbering that fails leaves nothing of itself and ends the run before the
// form; a company without a sequence row is refused, never numbered from 0.
TEST_F(NumeracaoAntes, AFailedNumberingIsUndone) {
    umaNota(0);
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 7"));
    EXPECT_ANY_THROW(imprime());
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA")).toDouble(), 0);

    sequencia(7, 5000);
    db.exec(QStringLiteral("DROP TABLE ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER"));
    EXPECT_ANY_THROW(imprime());
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA")).toDouble(), 0);
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
    EXPECT_EQ(impressora.documento().pageCount(), 0);
}

// Work the caller had open stays the caller's: the numbering does not commit it.
TEST_F(NumeracaoAntes, TheCallersOpenWorkStaysUncommitted) {
    umaNota(0);
    db::Database* base = db::Database::find(QStringLiteral("Data_Base"));
    ASSERT_NE(base, nullptr);
    {
        db::Transaction doChamador(*base);
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
                           "VALUES (72, 'DO CHAMADOR')"));
        EXPECT_EQ(imprime().first, 5001);
        doChamador.rollback();
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 72"),
              QStringLiteral("0"));
}

// Two workstations on one database: the number is committed before the form
// prints, so the other workstation is not held while it does and takes the
// next number, never the same.
class NumeracaoAntesDuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        a = arquivo.open();
        b = arquivo.open();
        startLibrary(*b);
        baseA.adopt(a.get());
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'CORUMBA')",
                 "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, UF) VALUES (7301, 'BOM CORTE', "
                 "7301, 'MS')",
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE, TIPO_PESSOA) VALUES (7301, 'BOM "
                 "CORTE', 7301, 'J')",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (71, 'VENDA')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
                 "ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9301, 7, 0, 'D', 'M', 7301, 71)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (7, 5000)",
             })
            a->execute(QString::fromLatin1(sql));
        b->execute(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 9301)"));
    }
    void TearDown() override {
        stopLibrary();
    }
    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> a, b;
    db::Database baseA{QStringLiteral("Estacao_A")};
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo{servicos};
};

TEST_F(NumeracaoAntesDuasEstacoes, TheOtherWorkstationTakesTheNextNumber) {
    print::RDprint impressora;
    double daqui = 0, dali = 0;
    ExecutaNotaAvulsa(kNumeradaAntes, VariacaoQ1{}, impressora, [&](NotaAvulsaCorrente& n) {
        daqui = n.numero;
        NumeracaoImpressao outra(QStringLiteral("Estacao_A"));
        dali = outra.reserva(7);
        outra.grava(7, dali, {});
        impressora.Imp(10, 1, QStringLiteral("NOTA"));
    });
    EXPECT_EQ(daqui, 5001);
    EXPECT_EQ(dali, 5002);
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA"), {},
                                QVariant(), QStringLiteral("Estacao_A"))
                  .toDouble(),
              5002);
}

// The other workstation numbers the invoice while this run waits for the
// number: this run is told, numbers nothing and places no form; the invoice
// keeps the other's number and the sequence does not move.
TEST_F(NumeracaoAntesDuasEstacoes, AnInvoiceNumberedByTheOtherWorkstationMeanwhileIsLeftAsItIs) {
    NumeracaoImpressao outra(QStringLiteral("Estacao_A"));
    ASSERT_EQ(outra.reserva(7), 5001);
    QString erro;
    QTimer::singleShot(NumeracaoImpressao::kMostraEsperaAposMs + 300, [&] {
        try {
            outra.grava(7, 5001, [&] {
                a->execute(
                    QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 5001 WHERE "
                                   "SEQUENCIAL_NOTA_SAIDA = 9301"));
            });
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    ScriptedDialogs dialogs;
    dialogs
        .expectMatch(QStringLiteral("^A nota de saída sem número \\(sequencial 9301\\) foi numerada por outro usuário"))
        .type(ui::mtWarning);
    print::RDprint impressora;
    bool impressa = false;
    EXPECT_THROW(ExecutaNotaAvulsa(kNumeradaAntes, VariacaoQ1{}, impressora,
                                   [&](NotaAvulsaCorrente&) {
                                       impressa = true;
                                       impressora.Imp(10, 1, QStringLiteral("NOTA"));
                                   }),
                 Abort);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_FALSE(impressa) << "the form was placed";
    EXPECT_EQ(
        render(QList<QVariantList>{
            a->execute(QStringLiteral("SELECT N.NOTA_SAIDA, N.SITUACAO, S.SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA N, "
                                      "ZELTA_MAT.NOTA_SAIDA_SEQUENCIA S WHERE N.SEQUENCIAL_NOTA_SAIDA = 9301 "
                                      "AND S.CODIGO_EMPRESA = 7"))
                .rows.value(0)}),
        QStringLiteral("5001|I|5001"));
    for (const auto& r : servicos.raw) EXPECT_TRUE(r.data.isEmpty()) << "paper moved: " << r.data.toHex().toStdString();
    for (const auto& d : servicos.printedDocuments) EXPECT_EQ(d.pageCount(), 0) << "paper moved";
    for (const auto& d : servicos.previewDocuments) EXPECT_EQ(d.pageCount(), 0) << "paper moved";
}

} // namespace
} // namespace zelta::test
