// The earlier family's mapping forms: their generation data, the divergence
// report, the loading of the supplier's document and the DANFE.
#include "tests/legacy-incoming/DadosXmlAnteriorFixture.h"

#include "incoming/xmlimport/GradesDeParaXml.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "platform/ui/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/print/PrintServices.h"

#include <QFile>
#include <QRegularExpression>

namespace zelta::test {

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3;

// Records what the desktop was asked to open and the previews' texts.
class Desktop : public print::PrintServices {
public:
    // Paths handed to openFile, in call order. The DANFE test reads the count to see how many
    // previews went through and the first path to find the saved file.
    QStringList abertos;
    QStringList textos;
    bool runSetupDialog(print::JobSettings&) override { return true; }
    bool runPrintDialog(print::PrinterRequest&) override { return true; }
    // Collects the texts page by page and returns at once, without calling the callback it was
    // given, so no preview window can block a test.
    void showPreview(const print::Document& doc, const print::PreviewOptions&, const std::function<void()>&) override {
        for (const print::Page& p : doc.pages()) textos << p.texts();
    }
    QString destinationForPort(const QString&, bool) override { return QStringLiteral("file:/dev/null"); }
    void sendRaw(const QString&, const QByteArray&, const QString&, int) override {}
    void printDocument(const print::Document&, const print::PrinterRequest&) override {}
    void openFile(const QString& path) override { abertos << path; }
    void printFile(const QString&, const QString&) override {}
};

// Fixture that owns one import dialog per test and builds the mapping forms on top of it. The
// forms receive the dialog as a bare pointer, so it has to outlive each of them; in the tests they
// are locals that end before TearDown.
class DeParaXmlAnteriorTest : public DadosXmlAnteriorTest {
protected:
    // The base fixture is set up first because the dialog is created on top of it. Company 11 is
    // the one the divergence test expects its row from.
    void SetUp() override {
        DadosXmlAnteriorTest::SetUp();
        dados = std::make_unique<TF_Dados_XML>();
        dados->codEmpresa = 11;
    }
    // Reverse order of SetUp: the dialog is destroyed while what the base fixture prepared still
    // exists.
    void TearDown() override {
        dados.reset();
        DadosXmlAnteriorTest::TearDown();
    }
    // A form of the generation for the text, parsed as the dialog does and
    // shown modally; `acao` plays the clerk on it.
    void mostra(const QString& texto, bool cte, const GeracaoDePara& g, const std::function<void(Form&)>& acao,
                double fornecedor = 0, const QVariant& categoria = QVariant()) {
        // The document type comes from the dialog's radio group, 1 for a CT-e and 0 for an NF-e,
        // and is chosen before the form is built and parses the text.
        dados->RGPTIPO->setItemIndex(cte ? 1 : 0);
        Form f(dados.get(), g);
        f.XMLDocument1 = texto;
        f.ExecutaWS();
        f.codigo_fornecedor = fornecedor;
        f.SetSeqCategoriaEntrada(categoria);
        // Registered before showModal, which blocks until the form closes. The handler therefore
        // has to close it itself. A failed ASSERT inside `acao` returns from that lambda alone, so
        // close() still runs and the test does not hang.
        runner.expectForm<Form>([&](Form& shown) {
            acao(shown);
            shown.close();
        });
        f.showModal();
        runner.verify();
    }
    // Flattens the titles into lines of sequence, number, value, due date, supplier and approval,
    // for example "1|88412|1587.43|17/12/2026|11104|0", so that one comparison covers rows, order
    // and fields. The number is read as text, which keeps the zeros of "001". The walk moves the
    // dataset's cursor to its end.
    static QStringList titulos(Form& f) {
        QStringList l;
        for (f.RxMTitulos.first(); !f.RxMTitulos.eof(); f.RxMTitulos.next())
            l << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(f.RxMTitulos.fieldByName("Sequencial").asInteger())
                     .arg(f.RxMTitulos.fieldByName("NumeroDuplicata").asString())
                     .arg(f.RxMTitulos.fieldByName("Valor").asDecimal().toString(2))
                     .arg(
                         f.RxMTitulos.fieldByName("DataVencimento").asDateTime().toString(QStringLiteral("dd/MM/yyyy")))
                     .arg(f.RxMTitulos.fieldByName("Fornecedor").asInteger())
                     .arg(f.RxMTitulos.fieldByName("Aprovado").asInteger());
        return l;
    }
    std::unique_ptr<TF_Dados_XML> dados;
};

TEST_F(DeParaXmlAnteriorTest, Generations_OneClassTheDeltasAsData) {
    // Built without naming a generation: the default is the later one, as the caption checked
    // below shows.
    Form v3(dados.get());
    TF_Nota_Entrada_DE_PARA_Produtos_V2 v2(dados.get());
    EXPECT_EQ(v3.caption(), QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00"));
    EXPECT_EQ(v2.caption(), QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
    // Fields that belong to the later generation. The earlier form must lack them in the item
    // dataset and, as a separate check, must have no grid column bound to them.
    for (const char* c : {"NotaRemessa", "SequencialNotaSaida", "QtdeCxPc", "PctReducaoAliq", "FORMATO_ICMS_ST_RETIDO",
                          "ALIQUOTA_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
                          "VALOR_ICMS_ST_RETIDO"}) {
        EXPECT_TRUE(v3.RxMemoryData.findField(QString::fromLatin1(c))) << c;
        EXPECT_FALSE(v2.RxMemoryData.findField(QString::fromLatin1(c))) << c;
        EXPECT_FALSE(v2.cxGrid1->columnByField(QString::fromLatin1(c))) << c;
    }
    // The cast gives both entries the type Form*; without it the braced list has two pointer types
    // and the loop does not compile. It works because the V2 form derives from the V3 one.
    for (Form* f : {&v3, static_cast<Form*>(&v2)}) {
        EXPECT_FALSE(f->RxMemoryDataAux.findField(QStringLiteral("AgruparMaterial")));
        EXPECT_FALSE(f->RxMemoryDataAux.findField(QStringLiteral("NotaRemessa")));
        // The auxiliary dataset holds 40 characters of the description and the item dataset 60, so
        // the two sizes are pinned separately.
        EXPECT_EQ(f->RxMemoryDataAux.fieldByName("DescricaoProdutoPara").size(), 40);
        EXPECT_EQ(f->RxMemoryData.fieldByName("DescricaoProdutoPara").size(), 60);
        EXPECT_EQ(f->RxMTitulos.fieldByName("NumeroDuplicata").size(), 7);
        // Asked relative to the form because neither form has been shown: plain isVisible() would
        // be false for every child and prove nothing.
        EXPECT_FALSE(f->B_Novo->isVisibleTo(f));
        EXPECT_FALSE(f->Confere);
    }
    // The same field has a different mask by generation: unit price in the later one, percentage
    // in the earlier one.
    EXPECT_EQ(v3.RxMemoryData.fieldByName("AliquotaPis").displayFormat(), ui::valueMask(ui::ValueKind::UnitPrice));
    EXPECT_EQ(v2.RxMemoryData.fieldByName("AliquotaPis").displayFormat(), ui::valueMask(ui::ValueKind::Percent));
    // "&Grava" checks before it writes anything; titles are typed in for a CT-e only.
    dialogs.expect(QStringLiteral("Operação não realizada! Data Entrada deve ser informada"));
    // The clerk has given no entry date, so the click must end in the message expected above. The
    // expectation has to be registered before the click.
    ui::performClick(v3.B_Grava);
    ui::performClick(v3.sbInserirTitulo);
    EXPECT_TRUE(v3.RxMTitulos.isEmpty());
    dialogs.verify();
}

// Each generation's item grid is the family's shared table, less the columns
// of NF-e 4.00 / CT-e 3.00 in the earlier one; the bands close up.
TEST_F(DeParaXmlAnteriorTest, ItemGrid_TheFamilysTableByGeneration) {
    Form v3(dados.get());
    TF_Nota_Entrada_DE_PARA_Produtos_V2 v2(dados.get());
    // Describes a grid as "band|caption|field" in column order, so a moved column fails as well as
    // a missing one. The band is compared by name since its index is local to each grid: once
    // bands close up, the same band can have another number in the V2 form.
    auto mostradas = [](const ui::DataGrid* g) {
        QStringList l;
        for (ui::GridColumn* c : g->columns())
            l << g->bands().value(c->band()) + u'|' + c->caption() + u'|' + c->fieldName();
        return l;
    };
    // First pass: the later form against the family's whole table. Second pass: the earlier form
    // against the table without the columns SoGeracaoAtual marks.
    for (bool atual : {true, false}) {
        QStringList esperado;
        // The expected list is derived from the shared table, so a column added there is demanded
        // of the grids without editing this test. The band number in a spec indexes the full list
        // of bands.
        for (const ui::ColumnSpec& c : deparaxml::ColunasItens(deparaxml::kFamiliaAnterior))
            if (atual || !deparaxml::SoGeracaoAtual(c))
                esperado << QString::fromUtf8(deparaxml::BandasItens()[size_t(c.band)]) + u'|' +
                                QString::fromUtf8(c.caption) + u'|' + QString::fromLatin1(c.field);
        EXPECT_EQ(mostradas(atual ? v3.cxGrid1 : v2.cxGrid1), esperado) << atual;
    }
    // Fixed values beside the derived list: those comparisons would still pass if the shared table
    // itself changed by mistake, while these would not.
    EXPECT_EQ(v3.cxGrid1->columnByField(QStringLiteral("CodigoAlmoxarifado"))->caption(), QStringLiteral("Almox."));
    EXPECT_FALSE(v3.cxGrid1->columnByField(QStringLiteral("ReducaoIcms")));
    EXPECT_EQ(v2.cxGrid1->bands().size(), 6);
}

// The report lists today's divergences of the company, whatever document is open.
TEST_F(DeParaXmlAnteriorTest, DivergenceReport_TodaysRowsOfTheCompany) {
    // Gives return code 217 its description, which the report has to show next to the divergence
    // that carries only the code.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, "
                       "'NF-e não consta na base de dados da SEFAZ')"));
    // One row matches and each of the others misses by a single condition: row 2 is the right
    // company but a day old, row 3 is from today but of company 10. Dropping either filter would
    // make the count 2.
    const struct {
        int id, empresa, dias;
        const char* chave;
    } linhas[] = {{1, 11, 0, "41261203154872000100550010000510201151020118"},
                  {2, 11, 1, "41261203154872000100550010000510191151019119"},
                  {3, 10, 0, "50261203154872000100550010000510181151018114"}};
    for (const auto& l : linhas)
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.DIVERGENCIA_XML (ID_DIVERGENCIA_XML, CODIGO_EMPRESA, DATA_IMPORTACAO, "
                    "USUARIO_IMPORTACAO, CHAVE_NFE, CODIGO_RETORNO_SEFAZ) VALUES (%1, %2, SYSDATE - %3, 'JOANA', '%4', "
                    "217)")
                    .arg(l.id)
                    .arg(l.empresa)
                    .arg(l.dias)
                    .arg(QString::fromLatin1(l.chave)));
    Form f(dados.get());
    // The preview is modal, so its closing is arranged before the button's handler is called.
    runner.expect(QStringLiteral("F_Preview"), [](QDialog& d) { d.close(); });
    f.B_NovoClick(nullptr);
    runner.verify();
    // An ASSERT, because the field checks below need a current row.
    ASSERT_EQ(f.Q_Divergencia.rowCount(), 1);
    EXPECT_EQ(f.Q_Divergencia.fieldByName("CHAVE_NFE").asString(), QString::fromLatin1(linhas[0].chave));
    EXPECT_EQ(f.Q_Divergencia.fieldByName("DESCRICAO_SEFAZ").asString(),
              QStringLiteral("NF-e não consta na base de dados da SEFAZ"));
    // The footer item is looked up by name and may be null, hence the ASSERT before its text is
    // read. Only the label's beginning is compared, which leaves the user's name free.
    print::ReportItem* usuario = f.ppRDivergencia.pageFooter.item(QStringLiteral("ppLabelUsuario"));
    ASSERT_TRUE(usuario);
    EXPECT_TRUE(usuario->text.startsWith(QStringLiteral("Usuário: ")));
}

// The NF-e 4.00's header as the document writes it, its issuer, the last of
// its three volumes and one title per dup, numbered from 1.
TEST_F(DeParaXmlAnteriorTest, Loading_NFeHeaderIssuerLastVolumeAndTitles) {
    mostra(
        documentoDemo(kChaveNFe400), false, kGeracaoV3,
        [&](Form& f) {
            // For an NF-e the key keeps its "NFe" prefix; the CT-e test expects the bare key in
            // the same field.
            EXPECT_EQ(f.ChaveAcessoNFe, QStringLiteral("NFe") + kChaveNFe400);
            EXPECT_EQ(f.DataEmissao, QStringLiteral("15/12/2026"));
            EXPECT_EQ(f.NumeroNota, QStringLiteral("51020"));
            EXPECT_EQ(f.Serie, QStringLiteral("1"));
            EXPECT_EQ(f.Especie, QStringLiteral("55"));
            // The form's fields keep the document's own text, with a decimal point, while the
            // label L_Valor shows the same amount as 3.703,70.
            EXPECT_EQ(f.ValorTotal, QStringLiteral("3703.70"));
            EXPECT_EQ(f.TotalProdutos, QStringLiteral("3703.70"));
            EXPECT_TRUE(f.valorServico.isEmpty());
            EXPECT_EQ(f.codFornec, 11101);
            EXPECT_EQ(f.IdEntidade, 11301);
            EXPECT_EQ(f.L_Remetente->text(), QStringLiteral("Salinas Pantanal Sal Grosso Ltda"));
            EXPECT_EQ(f.L_Documento->text(), QStringLiteral("51020"));
            EXPECT_EQ(f.L_Valor->text(), QStringLiteral("3.703,70"));
            EXPECT_EQ(f.edt_DataEmi->date(), QDate(2026, 12, 15));
            EXPECT_FALSE(f.edt_DataEmi->isEnabled());
            EXPECT_EQ(f.EspVol, QStringLiteral("FARDO"));
            EXPECT_EQ(f.PesoBruto, QStringLiteral("603.175"));
            EXPECT_EQ(f.PesoLiquido, QStringLiteral("600.000"));
            EXPECT_EQ(f.PlacaTransporte, QStringLiteral("QAZ4E21"));
            EXPECT_EQ(f.UFTransportadora, QStringLiteral("MS"));
            // The instalments fall due after the day the demo was made, when the note is booked.
            const QDate hoje = db.value(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL")).toDate();
            const auto dia = [&](int n) { return hoje.addDays(n).toString(QStringLiteral("dd/MM/yyyy")); };
            // The three values add up to the note's total: 1234.57 + 1234.57 + 1234.56 = 3703.70.
            // The last one is a cent lower.
            EXPECT_EQ(titulos(f), (QStringList{QStringLiteral("1|001|1234.57|%1|11101|0").arg(dia(15)),
                                               QStringLiteral("2|002|1234.57|%1|11101|0").arg(dia(45)),
                                               QStringLiteral("3|003|1234.56|%1|11101|0").arg(dia(75))}));
            // Read from the row where the walk in `titulos` left the dataset, with no
            // repositioning. The titles share one supplier, so the row does not matter for the
            // name.
            EXPECT_EQ(f.RxMTitulos.fieldByName("RazaoSocial").asString(),
                      QStringLiteral("Salinas Pantanal Sal Grosso Ltda"));
            EXPECT_TRUE(f.btnPreview->isVisibleTo(&f));
            EXPECT_FALSE(f.grpDocReferenciados->isVisibleTo(&f));
            EXPECT_FALSE(f.pTituloPagar->isVisibleTo(&f));
            // The document type is also kept in a variable outside the form, so it outlasts this
            // form; the CT-e test expects it to have changed to "CTe".
            EXPECT_EQ(legado::TipoDocumentoXML, QStringLiteral("NFe"));
            EXPECT_TRUE(f.Confere);
            // Loading fills the header and the titles but leaves the item dataset empty, even with
            // Confere set.
            EXPECT_TRUE(f.RxMemoryData.isEmpty());
            salvaImagem(f, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_NFe.png"));
        },
        11101);
}

// A document without its emission date is not the one its key names (the
// key tells its month): refused as it is read. Without billing it loads with
// no titles, for the clerk to type them.
TEST_F(DeParaXmlAnteriorTest, Loading_WithoutEmissionDateRefusedWithoutBillingTheClerkTypesTheTitles) {
    QString texto = documentoDemo(kChaveNFe310);
    QString semData = texto;
    // Replaces an exact string: if the demo document wrote the date differently nothing would be
    // removed, the reading would succeed and ADD_FAILURE would report it.
    semData.replace(QStringLiteral("<dhEmi>2026-12-16T14:05:00-03:00</dhEmi>"), QString());
    // Calls the reader directly, without a form. The expected 2612 is the year and month inside
    // the access key, December 2026, checked against a date that is no longer in the document.
    try {
        (void)LeDocumentoFornecedor(semData, QStringLiteral("NFE"));
        ADD_FAILURE() << "a document without its emission date was read";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("o ano e mês de emissão é 2612 na chave e não informado no XML")))
            << e.message().toStdString();
    }
    // The dot does not match line breaks, so the billing block has to stand on one line of the
    // demo document; otherwise it survives and the empty titles checked below would fail.
    texto.replace(QRegularExpression(QStringLiteral("<cobr>.*</cobr>")), QString());
    mostra(
        texto, false, kGeracaoV2,
        [&](Form& f) {
            EXPECT_EQ(f.Descontos, QStringLiteral("11.73"));
            EXPECT_EQ(f.ValorFrete, QStringLiteral("58.47"));
            // A missing billing block is no error: the list stays empty and Confere is still set,
            // unlike the case of an unknown issuer.
            EXPECT_TRUE(f.RxMTitulos.isEmpty());
            EXPECT_TRUE(f.Confere);
        },
        11102);
}

TEST_F(DeParaXmlAnteriorTest, Loading_IssuerThatIsNoEntityStopsButTheFormOpens) {
    // Takes the tax number away from the CT-e issuer's entity, so the lookup by the document's
    // number finds nobody.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE ID_ENTIDADE = 11304"));
    dialogs.expect(QStringLiteral("Entidade não cadastrada")).type(ui::mtInformation);
    // What was read before the issuer lookup stays, such as the note's number. What depends on the
    // issuer is left at zero or empty, the referenced documents are not loaded and Confere remains
    // false.
    mostra(documentoDemo(kChaveCTe300), true, kGeracaoV3, [&](Form& f) {
        EXPECT_EQ(f.NumeroNota, QStringLiteral("88412"));
        EXPECT_EQ(f.codFornec, 0);
        EXPECT_TRUE(f.L_Remetente->text().isEmpty());
        EXPECT_TRUE(f.RxMTitulos.isEmpty());
        EXPECT_TRUE(f.RxMemoryDocRelacionados.isEmpty());
        EXPECT_FALSE(f.Confere);
    });
    dialogs.verify();
}

// A CT-e's invoice makes its one title (the dup after it no empty second
// one); its documents are the branch's own NF-e, or the paper note it carried.
TEST_F(DeParaXmlAnteriorTest, Loading_CTeTitleFromItsInvoiceAndItsReferencedDocuments) {
    // No category is passed, so the carrier's instalment rules stay out and the invoice alone
    // decides the title: its number, 88412, with the whole service value, 1587.43.
    mostra(documentoDemo(kChaveCTe300), true, kGeracaoV3, [&](Form& f) {
        EXPECT_EQ(f.ChaveAcessoNFe, kChaveCTe300);
        EXPECT_EQ(f.Especie, QStringLiteral("57"));
        EXPECT_EQ(f.valorServico, QStringLiteral("1587.43"));
        EXPECT_EQ(f.TotalProdutos, QStringLiteral("0"));
        EXPECT_EQ(f.cMunicipioOrigem, QStringLiteral("4128104"));
        EXPECT_EQ(f.UFFim, QStringLiteral("MS"));
        EXPECT_EQ(f.PesoBruto, QStringLiteral("0"));
        EXPECT_EQ(titulos(f), QStringList{QStringLiteral("1|88412|1587.43|17/12/2026|11104|0")});
        EXPECT_TRUE(f.sbInserirTitulo->isEnabled());
        // ASSERT in a lambda leaves just the lambda, which is enough to keep the reads below from
        // running on an empty dataset.
        ASSERT_EQ(f.RxMemoryDocRelacionados.rowCount(), 1);
        db::MemDataset& d = f.RxMemoryDocRelacionados;
        d.first();
        EXPECT_EQ(d.fieldByName("chaveacesso").asString(), kChaveNFeTransportada);
        EXPECT_EQ(d.fieldByName("Nota").asInteger(), 4410);
        EXPECT_EQ(d.fieldByName("DataEmissao").asString(), QStringLiteral("16/12/2026"));
        EXPECT_EQ(d.fieldByName("especie").asString(), QStringLiteral("NFe"));
        EXPECT_TRUE(f.grpDocReferenciados->isVisibleTo(&f));
        EXPECT_FALSE(f.btnPreview->isVisibleTo(&f));
        EXPECT_EQ(legado::TipoDocumentoXML, QStringLiteral("CTe"));
    });
    // A second form on the same dialog; the row count of 1 also shows that the first form's
    // document was not carried over. A paper note has no electronic key, so it is recognised by
    // the species "NF" and its number, date and value.
    mostra(cteNotaPapel(), true, kGeracaoV3, [&](Form& f) {
        ASSERT_EQ(f.RxMemoryDocRelacionados.rowCount(), 1);
        db::MemDataset& d = f.RxMemoryDocRelacionados;
        d.first();
        EXPECT_EQ(d.fieldByName("especie").asString(), QStringLiteral("NF"));
        EXPECT_EQ(d.fieldByName("Nota").asInteger(), 3318);
        EXPECT_EQ(d.fieldByName("DataEmissao").asString(), QStringLiteral("16/12/2026"));
        EXPECT_EQ(d.fieldByName("Valor").asString(), QStringLiteral("1250.40"));
    });
}

TEST_F(DeParaXmlAnteriorTest, Loading_CTe200InTheV2FormAndAPaperNoteOfModel55) {
    // Turns the 3.00 demo into a 2.00 document by the version attribute and the taker element,
    // toma3 becoming toma03. The model is changed for a separate case, a paper-note entry that
    // claims model 55.
    QString texto = cteNotaPapel();
    texto.replace(QStringLiteral("versao=\"3.00\""), QStringLiteral("versao=\"2.00\""));
    texto.replace(QStringLiteral("<toma3><toma>0</toma></toma3>"), QStringLiteral("<toma03><toma>0</toma></toma03>"));
    texto.replace(QStringLiteral("<infNF><mod>01</mod>"), QStringLiteral("<infNF><mod>55</mod>"));
    mostra(texto, true, kGeracaoV2, [&](Form& f) {
        EXPECT_EQ(f.cxGrid1->height(), 135);
        EXPECT_TRUE(f.UFFim.isEmpty());
        f.RxMemoryDocRelacionados.first();
        // The model is stored as the document gives it, but an infNF entry of model 55 gets no
        // species: the field stays null instead of "NF".
        EXPECT_EQ(f.RxMemoryDocRelacionados.fieldByName("Mod").asString(), QStringLiteral("55"));
        EXPECT_TRUE(f.RxMemoryDocRelacionados.fieldByName("especie").isNull());
        salvaImagem(f, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V2_CTe.png"));
    });
}

// A freight category whose carrier has instalment rules: 30/30/40 on 100.01,
// the last instalment taking the rest under either approval rule.
TEST_F(DeParaXmlAnteriorTest, Loading_CarrierRulesSplitTheFreight) {
    // The demo carrier's rule: 30 %, 30 % and 40 % at 30, 60 and 90 days, the first approved at once.
    QString texto = documentoDemo(kChaveCTe300);
    texto.replace(QStringLiteral("<vTPrest>1587.43</vTPrest>"), QStringLiteral("<vTPrest>100.01</vTPrest>"));
    // Supplier 0 is passed only to reach the last argument, category 1102, which is what brings in
    // the carrier's rules.
    mostra(
        texto, true, kGeracaoV3,
        [&](Form& f) {
            // 30 % of 100.01 is 30.003, rounded to 30.00 twice. A last title of 40 % would be
            // 40.00 and lose a cent, so it takes 100.01 - 60.00 = 40.01. The due dates are 30, 60
            // and 90 days after 17/12/2026.
            EXPECT_EQ(titulos(f), (QStringList{QStringLiteral("1|88412|30.00|16/01/2027|11104|1"),
                                               QStringLiteral("2|88412|30.00|15/02/2027|11104|0"),
                                               QStringLiteral("3|88412|40.01|17/03/2027|11104|0")}));
            // Titles that come from the carrier's rules cannot be added to by hand; with the
            // invoice's single title the same button is enabled.
            EXPECT_FALSE(f.sbInserirTitulo->isEnabled());
        },
        0, 1102);
    // Without the approval rule the cent left by rounding still reaches the last title.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS SET CRITERIO_APROVACAO_PARCELAS = 'T'"));
    mostra(
        texto, true, kGeracaoV3,
        [&](Form& f) { EXPECT_EQ(titulos(f).last(), QStringLiteral("3|88412|40.01|17/03/2027|11104|0")); }, 0, 1102);
    // The category is not known while the dialog shows the form: the invoice's title.
    mostra(texto, true, kGeracaoV3, [&](Form& f) { EXPECT_EQ(titulos(f).size(), 1); });
}

// A plain TEST without the fixture: the function is static and works on an XML element, so neither
// database nor dialog is needed.
TEST(DeParaXmlTomador, TakerByItsCode) {
    // Each party gets a different number, so the result shows which element was read. The code
    // under test goes into `ide`, and the answer is joined as "number|role".
    const auto tomador = [](const QString& ide) {
        QDomDocument d;
        d.setContent(
            QStringLiteral("<infCte><ide>") + ide +
            QStringLiteral("</ide><rem><CNPJ>00000000000100</CNPJ></rem><exped><CNPJ>11111111000111</CNPJ></exped>"
                           "<receb><CNPJ>22222222000122</CNPJ></receb><dest><CPF>33333333333</CPF></dest></infCte>"));
        const auto t = TF_Nota_Entrada_DE_PARA_Base::retornaCNPJTomadorCTe(d.documentElement());
        return t.cnpj + u'|' + t.tipo;
    };
    // Codes 0 to 3 point to a party elsewhere in the document, under toma3 or the older toma03,
    // while toma4 carries its own CNPJ. An unknown code such as 7, or no taker element at all,
    // falls back to the sender.
    const struct {
        const char *ide, *esperado;
    } casos[] = {{"<toma3><toma>0</toma></toma3>", "00000000000100|Remetente"},
                 {"<toma3><toma>1</toma></toma3>", "11111111000111|Expedidor"},
                 {"<toma3><toma>2</toma></toma3>", "22222222000122|Recebedor"},
                 // A recipient identified by CPF gives no CNPJ.
                 {"<toma3><toma>3</toma></toma3>", "|Destinatario"},
                 {"<toma03><toma>1</toma></toma03>", "11111111000111|Expedidor"},
                 {"<toma4><toma>4</toma><CNPJ>44444444000144</CNPJ></toma4>", "44444444000144|Tomador"},
                 {"<toma3><toma>7</toma></toma3>", "00000000000100|Remetente"},
                 {"", "00000000000100|Remetente"}};
    // The XML fragment is added to the failure message, since the rows share one assertion.
    for (const auto& c : casos)
        EXPECT_EQ(tomador(QString::fromLatin1(c.ide)), QString::fromLatin1(c.esperado)) << c.ide;
}

// The DANFE of the dialog's key: asked from the dialog's manager with its
// login, fetched only there, kept privately under the key's name, opened.
TEST_F(DeParaXmlAnteriorTest, Danfe_FromTheDialogsManagerIntoThePrivateFolder) {
    const QByteArray pdf = "%PDF-1.4 danfe 51020";
    // The manager double must hold the PDF under this key before the form asks for it.
    gerenciador->danfe(kChaveNFe400, pdf);
    // ImportaXML shows the dialog modally, so its closing is arranged first. The dialog is run
    // once for company 11 before the key is typed into it.
    runner.expectForm<TF_Dados_XML>([](TF_Dados_XML& d) { d.close(); });
    dados->ImportaXML(nullptr, 11);
    dados->edt_ChaveAcesso->setText(kChaveNFe400);
    Desktop desktop;
    // Puts `desktop` in place of the real print services for this scope. It is declared after
    // `desktop`, so it is destroyed first and the services do not point to a dead object.
    print::ScopedPrintServices servicos(desktop);
    mostra(
        documentoDemo(kChaveNFe400), false, kGeracaoV3,
        [&](Form& f) {
            f.btnPreviewClick(nullptr);
            // A key that is no access key reaches neither the manager nor a file name.
            dados->edt_ChaveAcesso->setText(kChaveNFe400.left(40) + QStringLiteral("/../"));
            // The altered key keeps the length, 40 digits plus the four characters "/../", so a
            // check of length alone would let it through and the path would leave the folder. It
            // must throw before any request or file.
            EXPECT_THROW(f.btnPreviewClick(nullptr), Exception);
        },
        11101);
    // One opened file for two clicks: the refused key opened nothing.
    ASSERT_EQ(desktop.abertos.size(), 1);
    EXPECT_TRUE(desktop.abertos.first().endsWith(u'/' + kChaveNFe400 + QStringLiteral(".pdf")));
    EXPECT_TRUE(desktop.abertos.first().contains(QStringLiteral("zelta-")));
    QFile f(desktop.abertos.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file must equal the served bytes exactly, which a text conversion on the way could
    // break.
    EXPECT_EQ(f.readAll(), pdf);
    const QList<netdoubles::RecordedRequest> pedidos = gerenciador->requests();
    // Both requests come from the first click: one asks the manager to produce the DANFE, the next
    // fetches the PDF. A third would mean that the refused key had reached the manager.
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].path, QStringLiteral("/ManagerAPIWeb/nfe/imprime"));
    EXPECT_EQ(pedidos[0].queryValue(QStringLiteral("ChaveNota")), kChaveNFe400);
    EXPECT_EQ(pedidos[0].queryValue(QStringLiteral("Url")), QStringLiteral("1"));
    // HTTP Basic authentication: user and password joined by a colon and encoded in Base64.
    EXPECT_EQ(pedidos[0].header("Authorization"), "Basic " + QByteArray("xml:demo").toBase64());
    EXPECT_EQ(pedidos[1].path, QStringLiteral("/ManagerAPIWeb/danfe/") + kChaveNFe400 + QStringLiteral(".pdf"));
}

} // namespace

} // namespace zelta::test
