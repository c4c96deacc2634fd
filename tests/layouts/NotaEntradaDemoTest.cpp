#include "frame/U_ZELTA.h"
#include "layouts/incoming/U_LayoutNotaEntrada.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/LayoutFixture.h"
#include "tests/support/DemoRows.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

// The demo's incoming invoices on the forms the configuration can name, as
// the incoming-invoice windows print them: the export the column names, found
// by its name. A picture of each form is kept.
class NotaEntradaDemo : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        for (int empresa : {2, 3, 5, 10, 18, 19})
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) SELECT :E, 'EMPRESA', "
                                   "'MT' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E)"),
                    params({{QStringLiteral("E"), empresa}}));
        // The Frezzo plant's parameters, as the outgoing forms' demo gives them.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE) SELECT 5, '1' FROM DUAL "
                               "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 5)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) SELECT 18, 48210 FROM DUAL "
                               "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 18)"));
        carregaDemo(db, {"25_nota_entrada_ravelo.sql", "78_notas_entrada_formularios.sql",
                         "79_notas_entrada_formularios_b.sql"});
    }
    // Prints through the export CONFIG_ZELTA names; answers whether the run
    // ended with the silent abort.
    bool imprime(const char* exportacao, int nota) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_ENTRADA = :E"),
                params({{QStringLiteral("E"), QString::fromLatin1(exportacao)}}));
        const auto layout =
            layouts::LayoutNotaEntradaPorExportacao(LeConfiguracao(QStringLiteral("IMPRIME_NOTA_ENTRADA")).toString());
        EXPECT_NE(layout, nullptr) << exportacao;
        if (!layout) return false;
        try {
            layout(nullptr, &impressora, nota);
        } catch (const Abort&) {
            return true;
        }
        return false;
    }
    void guarda(int pagina, const char* nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(impressora.documento().page(pagina), 60)
                        .save(pasta + u'/' + QString::fromLatin1(nome)));
    }
    QString em(int pagina, int l, int c, int n) { return linha(impressora.documento(), pagina, l).mid(c - 1, n); }
    print::RDprint impressora;
};

TEST_F(NotaEntradaDemo, EachFormPrintsItsDemoInvoice) {
    EXPECT_FALSE(imprime("ex_imprime_nota_entrada_glacen_tavesso", 7801));
    EXPECT_EQ(em(1, 2, 120, 6), QStringLiteral("052117"));
    EXPECT_EQ(em(1, 18, 79, 7), QStringLiteral("52117/4"));
    guarda(0, "nota_entrada_glacen_tavesso_demo.png");

    // The cattle's total, 1.387.927,53, in words on two lines.
    EXPECT_FALSE(imprime("ex_imprime_nota_entrada_glacen", 7803));
    EXPECT_EQ(em(1, 59, 145, 12), QStringLiteral("1.387.927,53"));
    EXPECT_FALSE(linha(impressora.documento(), 1, 28).left(90).trimmed().isEmpty());
    EXPECT_EQ(em(1, 28, 101, 7), QStringLiteral("61907/1"));
    guarda(0, "nota_entrada_glacen_demo.png");

    for (const char* continuo : {"ex_imprime_nota_entrada_glacen_continuo", "ex_imprime_nota_entrada_glacen_sorrada",
                                 "ex_imprime_nota_entrada_glacen_morendo"}) {
        SCOPED_TRACE(continuo);
        EXPECT_FALSE(imprime(continuo, 7804));
        EXPECT_EQ(impressora.documento().pageCount(), 2) << "26 cuts";
    }
    guarda(1, "nota_entrada_glacen_morendo_demo.png");

    // Company 3 goes to the Ospra form.
    EXPECT_TRUE(imprime("ex_imprime_nota_entrada_carnoval", 7802));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 86);
    EXPECT_EQ(em(1, 7, 116, 2), QStringLiteral("XX"));
    guarda(0, "nota_entrada_ospra_demo.png");

    EXPECT_FALSE(imprime("ex_ImprimeNotaEntradaTelpo", 7803));
    EXPECT_EQ(em(1, 17, 89, 19), QStringLiteral("DISTRITO INDUSTRIAL"));
    guarda(0, "nota_entrada_telpo_demo.png");

    EXPECT_FALSE(imprime("ex_ImpressaoNotaEntradaBreltonsQuessaly", 7805));
    EXPECT_EQ(impressora.documento().pageCount(), 2) << "33 cuts";
    EXPECT_TRUE(linha(impressora.documento(), 2, 24).contains(QStringLiteral("DE TRANSPORTE")));
    guarda(1, "nota_entrada_breltons_quessaly_demo.png");

    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA "
                                      "BETWEEN 7801 AND 7805 AND USO_INTERNO = 'I'"))
                  .toInt(),
              5);

    // Five instalments as a running line: four on row 18, the fifth on row 19.
    EXPECT_FALSE(imprime("ex_ImpressaoNotaEntradaDunvale", 7861));
    EXPECT_TRUE(linha(impressora.documento(), 1, 18).contains(QStringLiteral("41876/4")));
    EXPECT_TRUE(linha(impressora.documento(), 1, 19).startsWith(QStringLiteral("41876/5")));
    guarda(0, "nota_entrada_dunvale_demo.png");

    // 11 goods and 14 services over two pages.
    EXPECT_FALSE(imprime("ex_imprime_nota_entrada_velumia", 7862));
    EXPECT_EQ(impressora.documento().pageCount(), 2);
    EXPECT_TRUE(linha(impressora.documento(), 2, 26).contains(QStringLiteral("DE TRANSPORTE")));
    EXPECT_TRUE(linha(impressora.documento(), 2, 42).contains(QStringLiteral("DE TRANSPORTE")));
    guarda(1, "nota_entrada_velumia_demo.png");

    // The series stands at 57: the first print numbers 58 and stores it.
    EXPECT_FALSE(imprime("ex_imprime_nota_entrada_frezzoCP", 7864));
    EXPECT_EQ(em(1, 4, 144, 6), QStringLiteral("000058"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 7864"))
                  .toInt(),
              58);
    guarda(0, "nota_entrada_frezzocp_demo.png");

    EXPECT_FALSE(imprime("ex_imprime_nota_entrada_wendora", 7865));
    EXPECT_TRUE(linha(impressora.documento(), 1, 24).contains(QStringLiteral("41877/1 - ")));
    EXPECT_TRUE(linha(impressora.documento(), 1, 24).contains(QStringLiteral("41877/2 - ")));
    guarda(0, "nota_entrada_wendora_demo.png");

    // Without a carrier: "O Mesmo".
    for (const char* exportacao : {"ex_imprime_nota_entrada_aurelca", "ex_imprime_nota_entrada_vastoro"}) {
        SCOPED_TRACE(exportacao);
        EXPECT_FALSE(imprime(exportacao, 7866));
        bool mesmo = false;
        for (int l = 50; l <= 70; ++l) mesmo = mesmo || linha(impressora.documento(), 1, l).contains(QStringLiteral("O Mesmo"));
        EXPECT_TRUE(mesmo);
        guarda(0, QByteArray(exportacao) == "ex_imprime_nota_entrada_aurelca" ? "nota_entrada_aurelca_demo.png"
                                                                            : "nota_entrada_vastoro_demo.png");
    }

    // Numbered at the first print: Camdrel from its series (48210), Agrelon from 123.
    EXPECT_FALSE(imprime("ex_imprime_nota_entrada_camdrel", 7867));
    EXPECT_EQ(impressora.documento().pageCount(), 2) << "21 cuts";
    EXPECT_EQ(em(1, 3, 130, 5), QStringLiteral("48211"));
    guarda(0, "nota_entrada_camdrel_demo.png");
    EXPECT_FALSE(imprime("ex_imprime_nota_entrada_agrelon", 7868));
    EXPECT_EQ(impressora.documento().pageCount(), 2) << "15 items";
    guarda(0, "nota_entrada_agrelon_demo.png");
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 7868")).toInt(),
              124);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE WHERE DOCUMENTO = 124")).toInt(), 15);
}

} // namespace
} // namespace zelta::test
