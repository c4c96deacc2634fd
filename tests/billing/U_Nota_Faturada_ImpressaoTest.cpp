// The billed-invoices print run: which of NF-e records, the document without
// fiscal validity and the customer's layout run by the company's NF-e
// settings; the first form number (proposal, confirmation, a number printed
// already); runs of at most 200 NF-e; the document's page, titles and marking.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Numero_Nota.h"
#include "frame/LibraryFrame.h"
#include "platform/core/Exception.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/DataGrid.h"
#include "tests/uisupport/Clerk.h"

#include <QLineEdit>
#include <memory>

namespace zelta::test {
namespace {

// What the run handed out, in order: "nfe:<ids>@<first number>" and "layout:<key 0>|<clausula_in>|<first number>".
QStringList* passos = nullptr;
TestDatabase* baseImpressao = nullptr;

QString chave0() {
    QStringList ids;
    for (const auto& l :
         baseImpressao->rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO")))
        ids << l.value(0).toString();
    return ids.join(u',');
}

void layout_nota_teste(TF_Nota_Faturada** forma) {
    *passos << QStringLiteral("layout:") + chave0() + u'|' + (*forma)->clausula_in + u'|' +
                   QString::number(qint64((*forma)->numero_nota_inicial));
}

class ImpressaoNotas : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        static const ExportacaoBiblioteca tabela[] = {ZELTA_EXPORT_ENTRY(layout_nota_teste)};
        CarregaBiblioteca(QStringLiteral("teste"), tabela);
        passos = &passos_;
        baseImpressao = &db;
        anterior =
            RegistraGeracaoNFeNotasFaturadas([this](QWidget*, const QList<qint64>& notas, int n, double primeiro) {
                QStringList ids;
                for (int i = 0; i < n; ++i) ids << QString::number(notas.at(i));
                passos_ << QStringLiteral("nfe:") + (notas.size() > 5 ? QString::number(n) : ids.join(u',')) + u'@' +
                               QString::number(qint64(primeiro));
            });
        // Invoices 12462 and 12463 of the slaughterhouse's load 5104, of a category of series 1 and species NF.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                           "SERIE, ESPECIE, GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1020, 'Venda', 1, '1', 'NF', 0)"));
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 1020, SERIE = '1', ESPECIE = 'NF' "
            " WHERE SEQUENCIAL_ROMANEIO = 5104"));
        db.exec(QStringLiteral(
            "UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_SAIDA = 'layout_nota_teste', CONTROLA_FORMULARIO = 0"));
        ambiente(0, 0);
    }
    void TearDown() override {
        notas.reset();
        F_Nota_Faturada = nullptr;
        RegistraGeracaoNFeNotasFaturadas(std::move(anterior));
        passos = nullptr;
        baseImpressao = nullptr;
        FaturamentoTest::TearDown();
    }
    void ambiente(int utilizaNfe, int tipoAmbiente) {
        parametros({{QStringLiteral("UTILIZA_NFE"), utilizaNfe},
                    {QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"), tipoAmbiente}});
    }
    TF_Nota_Faturada& abreNotas() {
        notas = std::make_unique<TF_Nota_Faturada>();
        notas->romaneio = 5104;
        F_Nota_Faturada = notas.get();
        showActive(*notas);
        return *notas;
    }
    // The clerk's selection of these invoices, the cancelled 12464 among them when asked.
    void seleciona(bool comCancelada = false) {
        notas->selecao = {{91003, QStringLiteral("Impressa")}, {91004, QStringLiteral("Impressa")}};
        if (comCancelada) notas->selecao.insert(1, {91005, QStringLiteral("Cancelada")});
    }
    // The number dialog answered with `numero` by `botao`; the proposal it showed is kept.
    void respondeNumero(const QString& numero, const char* botao = "B_OK") {
        runner.expectForm<TF_Numero_Nota>([this, numero, botao](TF_Numero_Nota& d) {
            proposta = d.CurrencyEdit1->text();
            d.CurrencyEdit1->setText(numero);
            click(d, QString::fromLatin1(botao));
        });
    }

    QStringList passos_;
    QString proposta;
    GeraNFeNotasFaturadas anterior;
    std::unique_ptr<TF_Nota_Faturada> notas;
};

struct CasoAmbiente {
    const char* nome;
    int utilizaNfe, tipoAmbiente;
    const char* ramo;
    const char* passos;
};

class ImpressaoAmbiente : public ImpressaoNotas, public ::testing::WithParamInterface<CasoAmbiente> {};

// Without form control: the NF-e keeps the invoices' numbers (-1); the
// cancelled invoice is left out of both.
TEST_P(ImpressaoAmbiente, TheSettingsChooseNFeRecordsTheLayoutOrBothInThatOrder) {
    const CasoAmbiente& c = GetParam();
    ambiente(c.utilizaNfe, c.tipoAmbiente);
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("R"), QString::fromLatin1(c.ramo)}}));
    TF_Nota_Faturada& n = abreNotas();
    seleciona(true);
    n.b_imprime_notaClick();
    dialogs.verify();
    EXPECT_EQ(passos_.join(u';'), QString::fromLatin1(c.passos));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ImpressaoAmbiente,
    ::testing::Values(CasoAmbiente{"SemNFe", 0, 0, "FRIG", "layout:91003,91004||0"},
                      CasoAmbiente{"Producao", 1, 1, "FRIG", "nfe:91003,91004@-1"},
                      CasoAmbiente{"Homologacao", 1, 2, "FRIG", "nfe:91003,91004@-1;layout:91003,91004||0"},
                      // Another branch: key 0 stays empty, the layout reads the text list.
                      CasoAmbiente{"AgriSemNFe", 0, 0, "AGRI", "layout:|91003,91004|0"},
                      CasoAmbiente{"AgriHomologacao", 1, 2, "AGRI", "nfe:91003,91004@-1;layout:|91003,91004|0"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ImpressaoNotas, AnEmptyLayoutNameSaysItCouldNotPrintAndRefreshesTheList) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_SAIDA = NULL"));
    TF_Nota_Faturada& n = abreNotas();
    seleciona();
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 4321.07 WHERE SEQUENCIAL_NOTA_SAIDA = 91003"));
    dialogs.expect(QStringLiteral("Não foi possível executar a impressão da(s) nota(s)!")).type(ui::mtError);
    n.b_imprime_notaClick();
    dialogs.verify();
    EXPECT_TRUE(passos_.isEmpty());
    ASSERT_TRUE(n.Q_Nota_Fiscal.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 91003));
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("VALOR_TOTAL").asDecimal(), core::Decimal::parse(QStringLiteral("4321.07")))
        << "the list was read again";
}

// Form numbers under control, outside production: the slaughterhouse's next
// number in the category's series and species is 12465 (12464 is the highest).
struct CasoNumero {
    const char* nome;
    const char* resposta;
    const char* botao;
    int confirma; // the answer to the confirmation, 0 when none is expected
    bool duplicada;
    const char* passos;
};

class ImpressaoNumero : public ImpressaoNotas, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(ImpressaoNumero, TheFirstNumberIsProposedConfirmedAndNeverPrintedTwice) {
    const CasoNumero& c = GetParam();
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 1"));
    // Another series' higher number and a number 12470 printed already in this one.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "SITUACAO) VALUES (91090, 10, 30001, '2', 'NF', 'I')"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SERIE = '1', ESPECIE = 'NF', NOTA_SAIDA = 12464 "
                       " WHERE SEQUENCIAL_NOTA_SAIDA = 91005"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "SITUACAO) VALUES (91091, 10, 12470, '1', 'NF', 'I')"));
    TF_Nota_Faturada& n = abreNotas();
    seleciona();
    respondeNumero(QString::fromLatin1(c.resposta), c.botao);
    if (c.confirma)
        dialogs
            .expect(QStringLiteral(
                        "A última Nota de Saída impressa foi a 12471\nConfirma a Impressão da Nota de número: ") +
                        QString::fromLatin1(c.resposta) + u'?',
                    c.confirma)
            .type(ui::mtInformation);
    if (c.duplicada)
        dialogs.expect(QStringLiteral(" Já existe uma Nota impressa com este mesmo número!")).type(ui::mtError);
    if (c.confirma == ui::mrNo || c.duplicada)
        EXPECT_THROW(n.b_imprime_notaClick(), Abort);
    else
        n.b_imprime_notaClick();
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(proposta, QStringLiteral("12471"));
    EXPECT_EQ(passos_.join(u';'), QString::fromLatin1(c.passos));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ImpressaoNumero,
    ::testing::Values(CasoNumero{"Proposto", "12471", "B_OK", 0, false, "layout:91003,91004||12471"},
                      CasoNumero{"OutroConfirmado", "12475", "B_OK", ui::mrYes, false, "layout:91003,91004||12475"},
                      CasoNumero{"OutroRecusado", "12475", "B_OK", ui::mrNo, false, ""},
                      CasoNumero{"JaImpresso", "12470", "B_OK", ui::mrYes, true, ""},
                      // A cancelled dialog prints nothing and asks nothing about its number.
                      CasoNumero{"Cancelado", "12475", "B_Cancela", 0, false, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// The category's series and species are values of the statements: a quote in
// them neither breaks the proposal nor the check of a number printed already.
TEST_F(ImpressaoNotas, SeriesAndSpeciesWithAQuoteAreComparedAsValues) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 1"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET SERIE = 'U', ESPECIE = 'N''F' WHERE "
                       "SEQUENCIAL_CATEGORIA_PEDIDO = 1020"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "SITUACAO) VALUES (91092, 10, 807, 'U', 'N''F', 'I')"));
    TF_Nota_Faturada& n = abreNotas();
    seleciona();
    respondeNumero(QStringLiteral("807"));
    dialogs.expect(
        QStringLiteral("A última Nota de Saída impressa foi a 808\nConfirma a Impressão da Nota de número: 807?"),
        ui::mrYes);
    dialogs.expect(QStringLiteral(" Já existe uma Nota impressa com este mesmo número!")).type(ui::mtError);
    EXPECT_THROW(n.b_imprime_notaClick(), Abort);
    dialogs.verify();
    EXPECT_EQ(proposta, QStringLiteral("808"));
    EXPECT_TRUE(passos_.isEmpty());
}

TEST_F(ImpressaoNotas, AnotherBranchIsProposedTheCompanysSequenceAndAnInvalidAnswerStops) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (10, 4711)"));
    TF_Nota_Faturada& n = abreNotas();
    seleciona();
    respondeNumero(QStringLiteral("4712"));
    n.b_imprime_notaClick();
    EXPECT_EQ(proposta, QStringLiteral("4712"));
    EXPECT_EQ(passos_.join(u';'), QStringLiteral("layout:|91003,91004|4712"));

    respondeNumero(QStringLiteral("47x"));
    dialogs.expect(QStringLiteral("Número Inválido!")).type(ui::mtWarning);
    EXPECT_THROW(n.b_imprime_notaClick(), Abort);
    dialogs.verify();
    EXPECT_EQ(passos_.size(), 1);
}

// In production the number comes from the NF-e numbering and is not confirmed;
// a selection of 205 goes to the generation as runs of 200 and 5, the second
// numbered on from where the first stopped.
TEST_F(ImpressaoNotas, InProductionTheNFeGoesInRunsOfTwoHundredNumberedOn) {
    ambiente(1, 1);
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 1"));
    TF_Nota_Faturada& n = abreNotas();
    n.selecao.clear();
    for (int i = 0; i < 205; ++i) {
        const int seq = 93000 + i;
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                    "SEQUENCIAL_ROMANEIO, "
                    "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ORIGEM) VALUES (:S, 10, NULL, 5104, 1020, 'G', 'A')"),
                params({{QStringLiteral("S"), seq}}));
        n.selecao.append({double(seq), QStringLiteral("Gerada")});
    }
    respondeNumero(QStringLiteral("500"));
    n.b_imprime_notaClick();
    dialogs.verify();
    EXPECT_EQ(proposta, QStringLiteral("12465")) << "one above the company's highest invoice";
    EXPECT_EQ(passos_.join(u';'), QStringLiteral("nfe:200@500;nfe:93200,93201,93202,93203,93204@700"));
}

// The document without fiscal validity: in production an invoice of a
// category that asks for it gets no NF-e; its page is previewed with its
// items and titles and the invoice then counts as printed.
TEST_F(ImpressaoNotas, TheDocumentWithoutFiscalValidityIsPreviewedAndMarksItsInvoicePrinted) {
    ambiente(1, 1);
    carregaDemo(db, {"05_modelos_documento.sql", "22_titulo_receber.sql"});
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE, "
        "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1021, 'Remessa sem valor fiscal', 1, '1', 'NF', 1)"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 1021, SITUACAO = 'G', "
        " TOTAL_PRODUTOS = 16478.40, VALOR_TOTAL = 16478.40, PESO_LIQUIDO = 812.337, PESO_BRUTO = 845.12, "
        " QUANTIDADE_VOLUMES = 42, ESPECIE_VOLUMES = 'CAIXAS', CODIGO_CLIENTE = 2003, TIPO_FRETE = 'C' "
        " WHERE SEQUENCIAL_NOTA_SAIDA = 91003"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TRUNC(SYSDATE) WHERE SEQUENCIAL_NOTA_SAIDA = 91003"));
    // A weight item, and one sold by the litre whose weight column shows its quantity.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
        "VALUES (7091, '30077', 'Óleo de soja refinado', 'LT')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS) "
        "VALUES (99301, 91003, 7001, 42, 812.337, 18.90, 'KG', '000', 12)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS) "
        "VALUES (99302, 91003, 7091, 20, 18.4, 7.35, '000', 17)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET FONE = '(67) 3321-4455', FAX = '(67) 3321-4456', "
                       " HOME_PAGE = 'www.frigorifico.example' WHERE CODIGO_EMPRESA = 10"));
    // The title's species prints the original due date.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET IMPRESSAO_VENCIMENTO_FAT = 'O' WHERE ID_ESPECIE_COBRANCA = "
        "(SELECT ID_ESPECIE_COBRANCA FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92201)"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) + 30, "
        " DATA_VENCIMENTO = TRUNC(SYSDATE) + 35, CODIGO_INDICE = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 92201"));
    TF_Nota_Faturada& n = abreNotas();
    seleciona();
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 91004"));
    runner.expectForm<print::PreviewWindow>([&](print::PreviewWindow& p) {
        EXPECT_TRUE(salvaArtefato(p, QStringLiteral("TF_Nota_Faturada_DocumentoSemValidade.png")));
        p.close();
    });
    n.b_imprime_notaClick();
    runner.verify();
    EXPECT_EQ(passos_.join(u';'), QStringLiteral("nfe:91004@-1"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 91003"))
                  .toString(),
              QStringLiteral("I"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 91004"))
                  .toString(),
              QStringLiteral("G"))
        << "the NF-e invoice's category asks for no document";
    // What the page was made of.
    ASSERT_TRUE(n.Q_Doc.active());
    ASSERT_EQ(n.Q_Doc.rowCount(), 1);
    EXPECT_EQ(n.Q_Doc.fieldByName("NUMERO_NOTA").asString(), QStringLiteral("00012462"));
    EXPECT_EQ(n.Q_Doc.fieldByName("LINHA_FONE_EMPRESA").asString(),
              QStringLiteral("Fone (67) 3321-4455    Fax (67) 3321-4456"));
    EXPECT_EQ(n.Q_Doc.fieldByName("VALOR_TOTAL").asDecimal(), core::Decimal::parse(QStringLiteral("16478.40")));
    ASSERT_TRUE(n.Q_Item.active());
    ASSERT_EQ(n.Q_Item.rowCount(), 2);
    n.Q_Item.first();
    EXPECT_EQ(n.Q_Item.fieldByName("TOTAL_ITEM").asDecimal(), core::Decimal::parse(QStringLiteral("15353.1693")))
        << "weight times price";
    n.Q_Item.next();
    EXPECT_EQ(n.Q_Item.fieldByName("PESO").asDecimal(), core::Decimal(20)) << "the quantity of a litre unit";
    EXPECT_EQ(n.Q_Item.fieldByName("TOTAL_ITEM").asDecimal(), core::Decimal::parse(QStringLiteral("147")));
    ASSERT_TRUE(n.Q_Tit.active());
    ASSERT_EQ(n.Q_Tit.rowCount(), 1);
    EXPECT_EQ(n.Q_Tit.fieldByName("DVENC").asDateTime().date(), QDate::currentDate().addDays(30))
        << "the original due date";
    EXPECT_EQ(n.Q_Tit.fieldByName("VDUP").asDecimal(), core::Decimal::parse(QStringLiteral("16478.40")));
}

// The demo's agricultural-inputs dealer: on its session its load lists both
// invoices with the dealer's buttons, and printing them generates the NF-e of
// the sale and previews the document of the other, which counts as printed.
TEST_F(ImpressaoNotas, TheDealersDemoLoadPrintsItsNFeAndItsDocument) {
    carregaDemo(db, {"61_notas_faturadas_agri.sql"});
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(13); END;"));
    notas = std::make_unique<TF_Nota_Faturada>();
    notas->romaneio = 5117;
    F_Nota_Faturada = notas.get();
    showActive(*notas);
    TF_Nota_Faturada& n = *notas;
    EXPECT_EQ(n.Q_Nota_Fiscal.rowCount(), 2);
    EXPECT_TRUE(n.b_ordem_entrega->isVisible());
    EXPECT_TRUE(salvaArtefato(n, QStringLiteral("TF_Nota_Faturada_agri.png")));
    n.DBGrid1->clearSelection();
    for (int linha = 0; linha < n.Q_Nota_Fiscal.rowCount(); ++linha) n.DBGrid1->selectRow(linha);
    runner.expectForm<print::PreviewWindow>([&](print::PreviewWindow& p) {
        EXPECT_TRUE(salvaArtefato(p, QStringLiteral("TF_Nota_Faturada_DocumentoSemValidade_demo.png")));
        p.close();
    });
    ui::performClick(n.b_imprime_nota);
    runner.verify();
    EXPECT_EQ(passos_.join(u';'), QStringLiteral("nfe:97011@-1"));
    EXPECT_EQ(n.clausula_in, QStringLiteral("97011,97012"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 97012"))
                  .toString(),
              QStringLiteral("I"));
    ASSERT_EQ(n.Q_Tit.rowCount(), 2);
    ASSERT_EQ(n.Q_Item.rowCount(), 1);
    EXPECT_EQ(n.Q_Item.fieldByName("TOTAL_ITEM").asDecimal(), core::Decimal::parse(QStringLiteral("1313.55")));
}

} // namespace
} // namespace zelta::test
