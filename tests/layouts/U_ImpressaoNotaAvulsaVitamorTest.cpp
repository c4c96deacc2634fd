// The Vitamor stand-alone form, checked against pages written from its print
// map, and its rules: items and tax-group notes in one list, the due dates in
// date order, the situation mark on every print.
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaVitamor.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

#include <QCoreApplication>
#include <QDir>

#include <sqlite3.h>

namespace zelta::test {
namespace {

using namespace layouts;

class VitamorAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        DefineRelogioEstacao([] { return QDateTime(QDate(2026, 12, 11), QTime(9, 15, 42)); });
        for (const char* sql : {
                 "UPDATE ZELTA_FIN.CLIENTE SET ENDERECO = 'RUA DAS PALMEIRAS', NUMERO = '455', BAIRRO = 'CENTRO', "
                 "CIDADE = 'CAMPO GRANDE', CEP = '79002-100', INSCRICAO_ESTADUAL = '13.456.789-0', "
                 "FONE = '(67) 3321-4455'",
                 "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, "
                 "CODIGO_CLASSIFICACAO) VALUES (91, '02013000', 'Carnes bovinas', 'A')",
                 "INSERT INTO ZELTA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('MS', '5')",
                 "INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS) VALUES (91)",
             })
            db.exec(QString::fromLatin1(sql));
        for (int i = 1; i <= 20; ++i)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                                   "ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS) VALUES (:P, :P, 'CORTE', 91, 91)"),
                    params({{QStringLiteral("P"), 1000 + i}}));
    }
    void TearDown() override {
        DefineRelogioEstacao({});
        NotaAvulsaTest::TearDown();
    }
    void controle(int valor) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = :C"),
                params({{QStringLiteral("C"), valor}}));
    }
    // Invoice 9301 with `n` items and five titles over a month end, put in
    // out of date order.
    void umaNota(int n, const char* situacao = "D") {
        limpaNotas();
        nota(9301, 7, 7030, situacao);
        itens(9301, n);
        titulo(9301, 5, QStringLiteral("7030-5"), QDate(2027, 1, 25), 0.01);
        titulo(9301, 2, QStringLiteral("7030-2"), QDate(2027, 1, 4), 1226.29);
        titulo(9301, 1, QStringLiteral("7030-1"), QDate(2026, 12, 28), 1226.30);
        titulo(9301, 4, QStringLiteral("7030-4"), QDate(2027, 1, 18), 1226.30);
        titulo(9301, 3, QStringLiteral("7030-3"), QDate(2027, 1, 11), 1226.29);
        selecao({9301});
    }
    QString serie(int nota) {
        return db
            .value(QStringLiteral("SELECT SERIE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                   params({{QStringLiteral("S"), nota}}))
            .toString();
    }
    void guarda(int pagina, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(impressora.documento().page(pagina), 60).save(pasta + u'/' + nome));
    }
};

// From the form's print map: fourteen lines fit the first page; a fifteenth
// carries the total out on row 36, voids the boxes and carries it in on row
// 20 of a second page whose nature is cut at 30. The five titles print two a
// row in date order across the month end (as text, 28/12/2026 would come last).
TEST_F(VitamorAvulsa, FourteenLinesFitAndAFifteenthCarriesToASecondPage) {
    for (int n : {14, 15}) {
        SCOPED_TRACE(n);
        umaNota(n);
        ImprimeNotaAvulsaVitamor(nullptr, &impressora);
        EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_vitamor_%1.txt").arg(n)));
        if (n == 15) guarda(0, QStringLiteral("nota_avulsa_vitamor.png"));
        EXPECT_EQ(impressora.TamanhoQteLinhas, 66);
        EXPECT_EQ(impressora.TamanhoQteColunas, 140);
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
        EXPECT_EQ(numeroTitulo(1), QStringLiteral("7030-1")) << "the situation mark leaves the titles";
        EXPECT_EQ(sequenciaEmpresa(7), 5000) << "and the sequence";
    }
}

// A note of 80 characters after two items: a blank row, then its 55 and 25
// characters in 17 cpi.
TEST_F(VitamorAvulsa, ANoteFollowsTheItemsAfterABlankRow) {
    umaNota(2);
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
        "CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (91, 71, 5, '000', '"
        "ICMS DIFERIDO CONFORME O REGULAMENTO DO ESTADO - PRODUTO DESTINADO A INDUSTRIAS.')"));
    ImprimeNotaAvulsaVitamor(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_vitamor_nota.txt")));
}

// Descriptions in pieces of 50, the ICMS rate as "18%" or "%" without one, a
// body observation in pieces of 90.
TEST_F(VitamorAvulsa, DescriptionPiecesRatesAndBodyObservation) {
    umaNota(2);
    const QString descricao = QStringLiteral("ALCATRA COMPLETA RESFRIADA EMBALADA A VACUO ").repeated(3).left(120);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = :D, ICMS = 18 "
                           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 930101"),
            params({{QStringLiteral("D"), descricao}}));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET ICMS = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = "
                       "930102"));
    const QString corpo = QStringLiteral("PEDIDO 4471 ENTREGA NO CD ").repeated(8).left(200);
    observacaoCorpo(9301, corpo);
    ImprimeNotaAvulsaVitamor(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    EXPECT_EQ(linha(d, 1, 21).mid(9, 50), descricao.left(50));
    EXPECT_EQ(linha(d, 1, 21).mid(131), QStringLiteral("  18%"));
    EXPECT_EQ(linha(d, 1, 22).mid(9), descricao.mid(50, 50));
    EXPECT_EQ(linha(d, 1, 23).mid(9), descricao.mid(100));
    EXPECT_EQ(linha(d, 1, 24).mid(9, 8), QStringLiteral("CORTE 02"));
    EXPECT_EQ(linha(d, 1, 24).mid(131), QStringLiteral("    %"));
    for (int p = 0; p < 3; ++p) EXPECT_EQ(linha(d, 1, 36 + p).mid(6), corpo.mid(90 * p, 90).trimmed());
}

// Every print marks the invoice by its situation, a reprint too; under a
// form control other than 0 the series becomes "U" and the stored number
// still prints (its last six digits) on every invoice of the run.
TEST_F(VitamorAvulsa, EveryPrintMarksAndTheStoredNumberPrints) {
    struct Caso {
        int controle;
        const char* situacao;
        const char* serie;
    } casos[] = {{0, "D", "1"}, {0, "I", "1"}, {1, "D", "U"}, {1, "I", "U"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.controle << " " << c.situacao);
        controle(c.controle);
        limpaNotas();
        nota(9301, 7, 1007030, c.situacao);
        nota(9302, 7, 7031, c.situacao);
        itens(9301, 1);
        itens(9302, 1);
        selecao({9301, 9302});
        ImprimeNotaAvulsaVitamor(nullptr, &impressora);
        const print::Document& d = impressora.documento();
        ASSERT_EQ(d.pageCount(), 2);
        QStringList numeros{linha(d, 1, 3).mid(123), linha(d, 2, 3).mid(123)};
        numeros.sort();
        EXPECT_EQ(numeros, QStringList({QStringLiteral("007030"), QStringLiteral("7031")}));
        for (int n : {9301, 9302}) {
            EXPECT_EQ(situacao(n), QStringLiteral("I"));
            EXPECT_EQ(serie(n), QString::fromLatin1(c.serie));
        }
    }
}

// A failure on the second invoice still sends the first one's form, whose
// mark stays committed; the failing one is not marked.
TEST_F(VitamorAvulsa, AFailureKeepsTheFormsAndMarksAlreadyMade) {
    controle(1);
    nota(9301, 7, 7030);
    nota(9302, 7, 7031);
    itens(9301, 1);
    itens(9302, 1);
    selecao({9301, 9302});
    char* erro = nullptr;
    ASSERT_EQ(
        sqlite3_exec(db.engine().handle(),
                     "CREATE TRIGGER FALHA_9302 BEFORE UPDATE ON \"ZELTA_MAT.NOTA_SAIDA\" "
                     "WHEN NEW.SEQUENCIAL_NOTA_SAIDA = 9302 BEGIN SELECT RAISE(ABORT, 'ORA-01653: sem espaco'); END",
                     nullptr, nullptr, &erro),
        SQLITE_OK)
        << (erro ? erro : "");
    EXPECT_ANY_THROW(ImprimeNotaAvulsaVitamor(nullptr, &impressora));
    EXPECT_GE(impressora.documento().pageCount(), 1) << "the job was closed, not discarded";
    EXPECT_EQ(situacao(9301) + serie(9301) + situacao(9302) + serie(9302), QStringLiteral("IUD1"));
}

} // namespace
} // namespace zelta::test
