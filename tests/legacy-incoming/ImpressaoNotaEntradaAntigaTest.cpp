// The earlier incoming-invoice list printing its current invoice on the
// configured form: the Camdrel and Agrelon forms read the window's row (with
// what the clerk has not saved), its rural property, and number the invoice
// and the row at the first print.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include "frame/LibraryFrame.h"
#include "layouts/incoming/U_NotaEntradaAgrelon.h"
#include "layouts/incoming/U_NotaEntradaAurelca.h"
#include "layouts/incoming/U_NotaEntradaCamdrel.h"
#include "platform/core/Exception.h"
#include "platform/print/PageRenderer.h"

#include <QCoreApplication>
#include <memory>

namespace zelta::test {
namespace {

const ExportacaoBiblioteca kExportacoes[] = {
    {"ex_imprime_nota_entrada_camdrel", reinterpret_cast<void*>(&layouts::ImprimeNotaEntradaCamdrel)},
    {"ex_imprime_nota_entrada_agrelon", reinterpret_cast<void*>(&layouts::ImprimeNotaEntradaAgrelon)},
    {"ex_imprime_nota_entrada_vastoro", reinterpret_cast<void*>(&layouts::ImprimeNotaEntradaVastoro)},
};

// Invoice 300001 of company 11 not yet numbered (company 11's series at 123),
// customer 98801 in the clerk's row, and rural property 98801 without a
// postal code (so no city or state) with its own CNPJ.
class ImpressaoNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        CarregaBiblioteca(QStringLiteral("entrex"), kExportacoes);
        escopo = std::make_unique<print::ScopedPrintServices>(servicos);
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, "
                               "CIDADE, UF, CEP, INSCRICAO_ESTADUAL) VALUES (98801, 'SITIO', 'JOSE PEREIRA DA SILVA', "
                               "'123.456.789-09', 'RUA DAS PALMEIRAS', '88', 'CENTRO', 'DOURADOS', 'MS', '79800000', '28.555.111-0')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO, BAIRRO, "
                               "INSCRICAO_PRODUTOR, CNPJ_PROPRIEDADE) VALUES (98801, 'FAZENDA BOA VISTA', 'ESTRADA MS-156 KM 12', "
                               "'ZONA RURAL', '28.900.321-7', '44.555.666/0001-81')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (11, 123)"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_ENTRADA = 'ex_imprime_nota_entrada_camdrel'"));
    }
    void TearDown() override {
        if (TF_Nota_Entrada* j = F_Nota_Entrada) j->free();
        escopo.reset();
        CarregaBiblioteca(QStringLiteral("entrex"), {});
        NotaEntradaAntigaTest::TearDown();
    }
    // The list on invoice 300001 with the clerk's unsaved change: the customer
    // and an observation typed, the row still being edited.
    TF_Nota_Entrada& abreComAlteracao() {
        TF_Nota_Entrada& j = abreNa(300001);
        j.Q_Nota_Entrada.edit();
        j.Q_Nota_Entrada.fieldByName("CODIGO_CLIENTE").setValue(98801);
        j.Q_Nota_Entrada.fieldByName("OBSERVACOES").setValue(QStringLiteral("CONFERIR PESO NA BALANCA"));
        return j;
    }
    const print::Document& documento(TF_Nota_Entrada& j) { return j.RDprint1.documento(); }
    bool impresso(TF_Nota_Entrada& j, const QString& texto) {
        const print::Document& d = documento(j);
        for (int p = 0; p < d.pageCount(); ++p)
            for (int l = 1; l <= 80; ++l)
                if (d.page(p).grid().lineText(l).contains(texto)) return true;
        return false;
    }
    QString em(TF_Nota_Entrada& j, int l, int coluna, int largura) {
        return documento(j).page(0).grid().lineText(l).mid(coluna - 1, largura);
    }

    print::printtest::RecordingServices servicos;
    std::unique_ptr<print::ScopedPrintServices> escopo;
};

TEST_F(ImpressaoNotaEntradaAntiga, CamdrelPrintsTheRowsCustomerAndPropertyAndNumbersInvoiceAndRow) {
    TF_Nota_Entrada& j = abreComAlteracao();
    j.id_propriedade = 98801;
    j.BtnImprimeNotaClick(nullptr);
    ASSERT_EQ(documento(j).pageCount(), 1);
    // The clerk's customer, the property's address, registration and CNPJ;
    // no city or state for a property without them.
    EXPECT_EQ(em(j, 11, 24, 30), QStringLiteral("98801- JOSE PEREIRA DA SILVA  "));
    EXPECT_EQ(em(j, 11, 101, 18), QStringLiteral("44.555.666/0001-81"));
    EXPECT_EQ(em(j, 13, 24, 20), QStringLiteral("ESTRADA MS-156 KM 12"));
    EXPECT_EQ(em(j, 13, 81, 10), QStringLiteral("ZONA RURAL"));
    EXPECT_EQ(em(j, 15, 102, 12), QStringLiteral("28.900.321-7"));
    EXPECT_EQ(em(j, 15, 24, 10).trimmed(), QString());
    EXPECT_EQ(em(j, 15, 92, 2).trimmed(), QString());
    EXPECT_EQ(em(j, 3, 130, 3), QStringLiteral("124"));
    EXPECT_TRUE(salvaArtefato(print::PageRenderer::toImage(documento(j).page(0), 60),
                              QStringLiteral("nota_entrada_camdrel_janela.png")));
    // Stored in one unit: series, invoice with mark and property.
    EXPECT_EQ(valor(QStringLiteral("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 11")).toInt(), 124);
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")).toInt(), 124);
    EXPECT_EQ(valor(QStringLiteral("SELECT ID_PROPRIEDADE_RURAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")).toInt(),
              98801);
    // The row shows the number and keeps the clerk's unsaved change, which
    // reached neither the database nor was dropped.
    db::Query& q = j.Q_Nota_Entrada;
    EXPECT_EQ(q.state(), db::State::Edit);
    EXPECT_EQ(q.fieldByName("NOTA_ENTRADA").asInteger(), 124);
    EXPECT_EQ(q.fieldByName("OBSERVACOES").asString(), QStringLiteral("CONFERIR PESO NA BALANCA"));
    EXPECT_EQ(q.fieldByName("CODIGO_CLIENTE").asInteger(), 98801);
    EXPECT_NE(valor(QStringLiteral("SELECT NVL(OBSERVACOES, '-') FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
                  .toString(),
              QStringLiteral("CONFERIR PESO NA BALANCA"));
}

// A row in browse mode takes the number as the database holds it: nothing
// becomes pending; a reprint writes nothing.
TEST_F(ImpressaoNotaEntradaAntiga, CamdrelFromABrowsedRowWithoutPropertyPrintsTheInvoicesCustomer) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 98801 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    TF_Nota_Entrada& j = abreNa(300001);
    showActive(j);
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Nota_Entrada_imprime_nota.png")));
    ASSERT_TRUE(click(j, QStringLiteral("BtnImprimeNota")));
    EXPECT_EQ(em(j, 11, 101, 14), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(em(j, 13, 24, 20), QStringLiteral("RUA DAS PALMEIRAS 88"));
    EXPECT_EQ(em(j, 15, 24, 8), QStringLiteral("DOURADOS"));
    db::Query& q = j.Q_Nota_Entrada;
    EXPECT_EQ(q.state(), db::State::Browse);
    EXPECT_EQ(q.fieldByName("NOTA_ENTRADA").asInteger(), 124);
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Unmodified);
    EXPECT_TRUE(valor(QStringLiteral("SELECT ID_PROPRIEDADE_RURAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
                    .isNull());
    ASSERT_TRUE(click(j, QStringLiteral("BtnImprimeNota")));
    EXPECT_EQ(em(j, 3, 130, 3), QStringLiteral("124"));
    EXPECT_EQ(valor(QStringLiteral("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 11")).toInt(), 124);
}

// A refused numbering leaves the window's row and the clerk's change as they were.
TEST_F(ImpressaoNotaEntradaAntiga, ARefusedNumberingLeavesTheRowAsItWas) {
    db.exec(QStringLiteral("DELETE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 11"));
    TF_Nota_Entrada& j = abreComAlteracao();
    const QVariant antes = j.Q_Nota_Entrada.fieldByName("NOTA_ENTRADA").value();
    EXPECT_THROW(j.BtnImprimeNotaClick(nullptr), Exception);
    EXPECT_EQ(j.Q_Nota_Entrada.state(), db::State::Edit);
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("NOTA_ENTRADA").value(), antes);
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("OBSERVACOES").asString(), QStringLiteral("CONFERIR PESO NA BALANCA"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT USO_INTERNO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")).isNull());
}

// Agrelon takes the carrier of the clerk's row: none typed there, "O Mesmo".
TEST_F(ImpressaoNotaEntradaAntiga, AgrelonReadsTheCarrierOfTheRow) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_ENTRADA = 'ex_imprime_nota_entrada_agrelon'"));
    TF_Nota_Entrada& j = abreComAlteracao();
    j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_TRANSPORTADORA").clear();
    j.BtnImprimeNotaClick(nullptr);
    ASSERT_GE(documento(j).pageCount(), 1);
    EXPECT_TRUE(documento(j).page(0).grid().lineText(10).contains(QStringLiteral("JOSE PEREIRA DA SILVA")));
    bool mesmo = false;
    for (int l = 1; l <= 72; ++l) mesmo = mesmo || documento(j).page(0).grid().lineText(l).contains(QStringLiteral("O Mesmo"));
    EXPECT_TRUE(mesmo);
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("NOTA_ENTRADA").asInteger(), 124);
}

// Vastoro prints the customer of the clerk's row; a row standing on another
// invoice is not read: the printed invoice's own customer serves.
TEST_F(ImpressaoNotaEntradaAntiga, VastoroReadsTheRowOnlyWhenItIsThePrintedInvoice) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_ENTRADA = 'ex_imprime_nota_entrada_vastoro'"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, UF) "
                           "VALUES (98802, 'ARMAZEM', 'ARMAZEM CENTRAL LTDA', 'MS')"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 98802 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    TF_Nota_Entrada& j = abreComAlteracao();
    j.BtnImprimeNotaClick(nullptr);
    EXPECT_TRUE(impresso(j, QStringLiteral("JOSE PEREIRA DA SILVA")));
    EXPECT_FALSE(impresso(j, QStringLiteral("ARMAZEM CENTRAL LTDA")));
    j.Q_Nota_Entrada.cancel();
    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 300002));
    j.Q_Nota_Entrada.edit();
    j.Q_Nota_Entrada.fieldByName("CODIGO_CLIENTE").setValue(98801);
    layouts::ImprimeNotaEntradaVastoro(&j, &j.RDprint1, 300001);
    EXPECT_TRUE(impresso(j, QStringLiteral("ARMAZEM CENTRAL LTDA")));
    EXPECT_FALSE(impresso(j, QStringLiteral("JOSE PEREIRA DA SILVA")));
}

// The numbering forms reach the earlier list while it exists, and never a freed one.
TEST_F(ImpressaoNotaEntradaAntiga, TheEarlierListIsReachedOnlyWhileItExists) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 98801 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    TF_Nota_Entrada& j = abreNa(300001);
    EXPECT_EQ(layouts::JanelaNotaEntradaNumeracao(nullptr), &j);
    j.free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(layouts::JanelaNotaEntradaNumeracao(nullptr), nullptr);
    // Without the window the form numbers the invoice and touches no row.
    print::RDprint impressora;
    layouts::ImprimeNotaEntradaCamdrel(nullptr, &impressora, 300001);
    EXPECT_EQ(valor(QStringLiteral("SELECT USO_INTERNO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")).toString(),
              QStringLiteral("I"));
}

// An export name the library does not have: the message, nothing printed.
TEST_F(ImpressaoNotaEntradaAntiga, AnUnknownFormIsRefusedWithAMessage) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_ENTRADA = 'ex_nao_existe'"));
    TF_Nota_Entrada& j = abreNa(300001);
    dialogs.expect(QStringLiteral("Não foi possível executar a impressão da(s) nota(s)!")).type(ui::mtError);
    ASSERT_TRUE(click(j, QStringLiteral("BtnImprimeNota")));
    dialogs.verify();
    EXPECT_TRUE(valor(QStringLiteral("SELECT USO_INTERNO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")).isNull());
}

} // namespace
} // namespace zelta::test
