// The NF-e 4.00 / CT-e 3.00 import window: parsing (a document type is
// refused), the loading of the header, issuer, titles and referenced
// documents, and the DANFE preview against a local manager double.
#include "tests/incoming/NotaEntradaFixture.h"

#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "incoming/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/PrintServices.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/support/DocumentoFornecedorTeste.h"
#include "tests/uisupport/Artefatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zelta::test {
namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// Read by the fields of an access key: 50 is the state, 2603 the year and month, then the issuer's
// CNPJ 03154872000100, model 55, series 001, number 000048215, emission type 1, code 00048215 and
// check digit 4. These have to agree with what texto() writes, so a test that changes the issuer
// passes its XML through comChaveDoDocumento().
const QString kChaveNFe = QStringLiteral("50260303154872000100550010000482151000482154");

// A hand-made NF-e 4.00 of Salinas Pantanal to Frigorífico Pantanal.
struct NFe {
    // Issuer and recipient are held with their tags, not as bare numbers, so that a test can put a
    // <CPF> in the place of the <CNPJ>.
    QString emitente = QStringLiteral("<CNPJ>03154872000100</CNPJ>");
    QString destinatario = QStringLiteral("<CNPJ>27415863000186</CNPJ>");
    // Agrees with the other totals written in texto(): 1450.00 of products + 30.00 freight - 10.00
    // discount + 20.00 IPI + 10.00 other = 1500.00, which is also the sum of the three instalments
    // in dups. Change one and the title tests no longer add up.
    QString vNF = QStringLiteral("1500.00");
    QStringList dups = {QStringLiteral("<nDup>001</nDup><dVenc>2026-04-05</dVenc><vDup>500.00</vDup>"),
                        QStringLiteral("<nDup>002</nDup><dVenc>2026-05-05</dVenc><vDup>500.00</vDup>"),
                        QStringLiteral("<nDup>003</nDup><dVenc>2026-06-05</dVenc><vDup>500.00</vDup>")};
    // The one item, 1000 kg of salt.
    QString dets = ItemNFeTeste::de(QStringLiteral("SG-25B"), QStringLiteral("SAL GROSSO"), QStringLiteral("KG"), QStringLiteral("1000.0000"), QStringLiteral("1.45"),
                                QStringLiteral("1450.00"))
                       .det(QStringLiteral("4.00"), 1);
    static QString versao() { return QStringLiteral("4.00"); }
    // Builds the XML from the fields as they stand at the call, so a test changes the fields first
    // and calls this last. Number, recipient name, totals other than vNF, and transport are fixed
    // here.
    QString texto() const {
        QString cobr;
        for (const QString& d : dups) cobr += QStringLiteral("<dup>") + d + QStringLiteral("</dup>");
        // The <fat> is written only in front of at least one <dup>. With dups empty, cobr stays
        // empty and the document has no billing data to make titles from.
        if (!cobr.isEmpty()) cobr = QStringLiteral("<fat><nFat>48215</nFat></fat>") + cobr;
        NFeTeste n;
        n.chave = kChaveNFe;
        n.numero = QStringLiteral("48215");
        n.emitente = emitente;
        n.destinatario = destinatario;
        n.nomeDestinatario = QStringLiteral("Frigorifico Pantanal Carnes Ltda");
        n.dets = dets;
        n.total = totaisNFe(n.versao, {{QStringLiteral("vProd"), QStringLiteral("1450.00")},
                                       {QStringLiteral("vFrete"), QStringLiteral("30.00")},
                                       {QStringLiteral("vDesc"), QStringLiteral("10.00")},
                                       {QStringLiteral("vIPI"), QStringLiteral("20.00")},
                                       {QStringLiteral("vOutro"), QStringLiteral("10.00")},
                                       {QStringLiteral("vNF"), vNF}});
        // Two volumes of different species and weights, so that a loader which kept only one of
        // them, or joined the species, would show in the weights of 547.5 and 540 and in the
        // species CAIXA.
        n.transp = QStringLiteral("<modFrete>0</modFrete><transporta><UF>MS</UF></transporta><veicTransp><placa>HQX4821"
                                  "</placa><UF>MS</UF></veicTransp><vol><esp>SACO</esp><pesoL>500.000</pesoL><pesoB>505.000"
                                  "</pesoB></vol><vol><esp>CAIXA</esp><pesoL>40.000</pesoL><pesoB>42.500</pesoB></vol>");
        n.cobr = cobr;
        return n.texto();
    }
};

// The id is given whole, with its "CTe" prefix, because one test needs an Id that is no key. docs
// goes as it is into the list of carried documents and may be empty.
QString cte(const QString& id, const QString& docs) {
    CTeTeste c;
    c.id = id;
    c.numero = QStringLiteral("7731");
    c.vPrest = QStringLiteral("<vTPrest>850.00</vTPrest><vRec>850.00</vRec><Comp><xNome>FRETE PESO</xNome><vComp>800.00"
                              "</vComp></Comp>");
    c.imp = QStringLiteral("<ICMS><ICMS00><CST>00</CST><vBC>850.00</vBC><pICMS>12.00</pICMS><vICMS>102.00</vICMS>"
                           "</ICMS00></ICMS>");
    c.infDoc = docs;
    // There is a <fat> but no <dup>: the single freight title of 850.00 that the loading test
    // expects doesn't come from an instalment.
    c.cobr = QStringLiteral("<fat><nFat>7731</nFat><vOrig>850.00</vOrig><vLiq>850.00</vLiq></fat>");
    return c.texto();
}

class ImportacaoXml : public NotaEntradaTest {
protected:
    // The base set-up and the demo notes come first, since the updates need rows to change. They
    // give entities 11301 and 11304 the CNPJs of the NF-e's and the CT-e's issuers; without them
    // loading would stop at "Entidade não cadastrada".
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '03154872000100', UF = 'MS' WHERE ID_ENTIDADE = 11301"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '02467183000185', UF = 'MS' WHERE ID_ENTIDADE = 11304"));
    }
    // Created and parsed as the list's import by key does it.
    Janela& cria(const QString& xml, const QString& especie) {
        // The new window takes the place of the one before, which is destroyed here. A reference
        // returned by an earlier cria() or carrega() must not be used after this line.
        janela_ = std::make_unique<Janela>();
        janela_->CodigoEmpresa = 10;
        janela_->UfEmpresa = QStringLiteral("MS");
        janela_->nEspecie = especie;
        // The NF-e's key is set for a CT-e too. That lets the CT-e test prove that ChaveAcessoNFe
        // is taken from the XML's Id and not from this field.
        janela_->nChaveAcesso = kChaveNFe;
        janela_->XMLDocument1 = xml;
        // Parsing may throw. The exception goes straight to the test, and janela_ then keeps a
        // window with its inputs set but no document loaded.
        janela_->ExecutaWS(especie);
        return *janela_;
    }
    // Both steps in a row: ExecutaWS() parses, then CarregaDadosNotaFiscal() fills the fields and
    // the datasets. Tests of a refusal at parsing, or of one at loading, call cria() instead to
    // tell the two steps apart.
    Janela& carrega(const QString& xml, const QString& especie = QStringLiteral("NFE")) {
        Janela& j = cria(xml, especie);
        j.CarregaDadosNotaFiscal();
        return j;
    }
    // Title rows: (sequence, value, advance flag).
    QList<std::tuple<int, double, int>> titulos(Janela& j) {
        QList<std::tuple<int, double, int>> r;
        // The walk moves the dataset's own cursor and leaves it past the last row, so a test that
        // reads fields afterwards has to call first() again.
        for (j.RxMTitulos.first(); !j.RxMTitulos.eof(); j.RxMTitulos.next())
            r << std::tuple{int(j.RxMTitulos.fieldByName("Sequencial").asInteger()),
                            j.RxMTitulos.fieldByName("Valor").asFloat(),
                            int(j.RxMTitulos.fieldByName("Adiantamento").asInteger())};
        return r;
    }
    // An advance already paid to the supplier (settled): one the invoice may offset.
    void adiantamento(int sequencial, double valor, const char* empresa = "10") {
        // One arg() call fills both places of %1, so advance 9003 gets the title number AD-9003
        // that the refusal names. The value is written with two decimals and a point, as SQL needs
        // it. DATA_BAIXA is what makes the advance settled; a test that wants it open clears that
        // column afterwards.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, "
                               "ORIGEM, VALOR, NUMERO_TITULO, DATA_VENCIMENTO, SITUACAO_APROVACAO, DATA_BAIXA) VALUES (%1, 11101, %2, "
                               "'A', %3, 'AD-%1', TRUNC(SYSDATE), 'A', TRUNC(SYSDATE))")
                    .arg(sequencial)
                    .arg(QLatin1String(empresa))
                    .arg(valor, 0, 'f', 2));
    }
    // Sole owner of the window under test; the references handed out by cria() and carrega() live
    // as long as it holds the same window.
    std::unique_ptr<Janela> janela_;
};

TEST_F(ImportacaoXml, ExecutaWS_IssuerAndRecipientDocumentsFallBackToTheCPF) {
    NFe n;
    n.emitente = QStringLiteral("<CPF>52998224725</CPF>");
    n.destinatario = QStringLiteral("<CPF>11144477735</CPF>");
    // The issuer is no longer the one inside kChaveNFe, so the XML goes through
    // comChaveDoDocumento() before it is parsed.
    Janela& j = cria(comChaveDoDocumento(n.texto()), QStringLiteral("NFE"));
    // Checked before the CT-e is created, because that call destroys the window j refers to.
    EXPECT_EQ(j.CNPJEmitente, QStringLiteral("52998224725"));
    EXPECT_EQ(j.CNPJDestinatario, QStringLiteral("11144477735"));
    // A CT-e's issuer is read from its CNPJ only.
    Janela& c = cria(cte(QStringLiteral("CTe50260302467183000185570010000077311100077319"), {}), QStringLiteral("CTE"));
    EXPECT_EQ(c.CNPJEmitente, QStringLiteral("02467183000185"));
    EXPECT_EQ(c.CNPJDestinatario, QStringLiteral("27415863000186"));
}

TEST_F(ImportacaoXml, ExecutaWS_RefusesADocumentTypeAndItsEntities) {
    // The issuer's CNPJ is an external entity naming a local file. A parser that expanded it would
    // bring that file's text into CNPJEmitente, so the whole document has to be refused.
    const QString hostil = QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE nfeProc [<!ENTITY xxe SYSTEM "file:///etc/passwd">]>
<nfeProc><NFe><infNFe Id="NFe1"><emit><CNPJ>&xxe;</CNPJ></emit></infNFe></NFe></nfeProc>)");
    // The exception must come out of cria(), that is, from parsing, before a field of the window
    // is filled from the document.
    EXPECT_THROW(cria(hostil, QStringLiteral("NFE")), zelta::Exception);
}

TEST_F(ImportacaoXml, ExecutaWS_RefusesAnNFeOfMoreThan990Items) {
    auto comItens = [&](int n) {
        NFe nfe;
        // The default item is dropped first, or the document would have one item more than n.
        nfe.dets.clear();
        // Items are numbered from 1 to n, as the layout counts them, each with its own product
        // code.
        for (int i = 1; i <= n; ++i)
            nfe.dets += ItemNFeTeste::de(QStringLiteral("SAL-%1").arg(i), QStringLiteral("SAL"), QStringLiteral("UN"), QStringLiteral("1.0000"), QStringLiteral("1.00"),
                                     QStringLiteral("1.00"))
                            .det(nfe.versao(), i);
        return nfe.texto();
    };
    // Both sides of the limit are tried: 990 items parse and the issuer can be read, 991 are
    // refused. The totals still speak of 1450.00 of products, so parsing doesn't compare them with
    // the items.
    EXPECT_EQ(cria(comItens(990), QStringLiteral("NFE")).CNPJEmitente, QStringLiteral("03154872000100"));
    try {
        cria(comItens(991), QStringLiteral("NFE"));
        // Reached only when nothing was thrown. It records the failure, where an empty try block
        // would let the test pass.
        ADD_FAILURE() << "a document of 991 items was accepted";
    } catch (const zelta::Exception& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("O XML do documento tem 991 itens (det): uma NF-e tem no máximo 990 itens. "
                                 "O documento não foi carregado."));
    }
}

TEST_F(ImportacaoXml, Loading_NFeHeaderIssuerTransportAndThreeTitles) {
    // The two updates feed the descriptions checked below: SIMPLES_NACIONAL = 1 on the entity
    // gives "Simples Nacional", and nature 2 on the supplier gives "Fabricante".
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET SIMPLES_NACIONAL = 1 WHERE ID_ENTIDADE = 11301"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET NATUREZA_ESTABELECIMENTO = 2 WHERE CODIGO_FORNECEDOR = 11101"));
    Janela& j = carrega(NFe().texto());
    // For an NF-e the field keeps the "NFe" prefix of the Id, so it is 47 characters long. For a
    // CT-e the bare 44 digits are kept.
    EXPECT_EQ(j.ChaveAcessoNFe, QStringLiteral("NFe") + kChaveNFe);
    EXPECT_EQ(j.DataEmissao, QStringLiteral("05/03/2026"));
    EXPECT_EQ(j.edt_DataEmi->date(), QDate(2026, 3, 5));
    // The issue date comes from the document, so the clerk can't change it.
    EXPECT_FALSE(j.edt_DataEmi->isEnabled());
    EXPECT_EQ(j.NumeroNota, QStringLiteral("48215"));
    // The model code, not the "NFE" that cria() passed as the species.
    EXPECT_EQ(j.Especie, QStringLiteral("55"));
    // ValorTotal holds the XML's text unchanged, with its point, while nValotTotalNF holds the
    // same amount as a Decimal to calculate with.
    EXPECT_EQ(j.ValorTotal, QStringLiteral("1500.00"));
    EXPECT_EQ(j.nValotTotalNF, core::Decimal(1500));
    EXPECT_EQ(j.DespesasAcessorias, QStringLiteral("10.00"));
    EXPECT_EQ(j.L_Documento->text(), QStringLiteral("48215"));
    EXPECT_EQ(j.L_Remetente->text(), QStringLiteral("Salinas Pantanal Sal Grosso Ltda"));
    // The CNPJ leads to entity 11301, and the supplier belonging to that entity is 11101. The two
    // numbers are different keys and are not interchangeable.
    EXPECT_EQ(j.codFornec, 11101);
    EXPECT_EQ(j.IdEntidade, 11301);
    EXPECT_EQ(j.NaturezaEstabelecimentoDescricao, QStringLiteral("Fabricante"));
    EXPECT_EQ(j.EnquadramentoFornecedorDescricao, QStringLiteral("Simples Nacional"));
    EXPECT_EQ(j.UfDestinatario, QStringLiteral("MS"));
    // The volumes' weights add up (505 + 42.5 and 500 + 40 kg); the last species stays.
    EXPECT_EQ(j.PesoBruto, QStringLiteral("547.5"));
    // The sums are written without trailing zeros: 500.000 + 40.000 gives "540", not "540.000".
    EXPECT_EQ(j.PesoLiquido, QStringLiteral("540"));
    EXPECT_EQ(j.EspVol, QStringLiteral("CAIXA"));
    EXPECT_EQ(j.PlacaTransporte, QStringLiteral("HQX4821"));
    // TipoDocumentoXML is not a member of the window: it tells the kind of the document handled
    // last, whichever window did it.
    EXPECT_EQ(TipoDocumentoXML, QStringLiteral("NFe"));
    EXPECT_FALSE(j.btnPreview->isHidden());
    EXPECT_TRUE(j.grpDocReferenciados->isHidden());
    // Set once the loading has gone through to its end; when an issuer without an entity stops it,
    // the flag stays false.
    EXPECT_TRUE(j.Confere);
    EXPECT_FALSE(j.lbPreenchimento->isHidden());
    EXPECT_EQ(j.RxMemoryData.rowCount(), 0);   // items come with the category
    using T = std::tuple<int, double, int>;
    EXPECT_EQ(titulos(j), (QList<T>{T{1, 500.0, 0}, T{2, 500.0, 0}, T{3, 500.0, 0}}));
    // titulos() left the cursor past the last row; without this the fields below wouldn't be those
    // of the first instalment.
    j.RxMTitulos.first();
    EXPECT_EQ(j.RxMTitulos.fieldByName("DataVencimento").asDateTime().date(), QDate(2026, 4, 5));
    EXPECT_EQ(j.RxMTitulos.fieldByName("NumeroDuplicata").asString(), QStringLiteral("001"));
    EXPECT_EQ(j.RxMTitulos.fieldByName("Fornecedor").asInteger(), 11101);
}

TEST_F(ImportacaoXml, Loading_TitlesOneTwoOrNoneAsTheDocumentHasDups) {
    for (int n = 0; n <= 3; ++n) {
        NFe nfe;
        // Keeps the first n instalments. With n = 0 the document has no <fat> either and loads
        // with no title at all, although its total is still 1500.00: no title is made up from the
        // total.
        nfe.dups = nfe.dups.mid(0, n);
        Janela& j = carrega(nfe.texto());
        EXPECT_EQ(j.RxMTitulos.rowCount(), n) << n;
    }
}

TEST_F(ImportacaoXml, Loading_AnInstalmentDateThatIsNoDateIsRefusedNamingTheField) {
    // The layout's date form is the schema's: the reader refuses the document before the window reads its titles.
    for (const char* data : {"9999-99-99", "2026-02-30", "05/04/2026", "2026-4-5"}) {
        // Two values have the right shape but name no day of the calendar (month 99, 30 February);
        // the other two have the wrong shape (slashes, a month and day without the leading zero).
        // All four get the same refusal.
        SCOPED_TRACE(data);
        NFe nfe;
        // Only the second of three instalments is wrong: one bad date refuses the whole document,
        // not just its title.
        nfe.dups[1] = QStringLiteral("<nDup>002</nDup><dVenc>%1</dVenc><vDup>500.00</vDup>").arg(QLatin1String(data));
        try {
            // cria() alone is enough to meet the refusal, since it comes at parsing;
            // CarregaDadosNotaFiscal() is never called here.
            cria(nfe.texto(), QStringLiteral("NFE"));
            ADD_FAILURE() << "loaded";
        } catch (const zelta::Exception& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("O XML da NF-e não atende ao leiaute 4.00 publicado pela SEFAZ: o valor '%1' do "
                                     "elemento <dVenc> (linha 2) não tem a forma que o leiaute define. O documento não "
                                     "foi carregado.")
                          .arg(QLatin1String(data)));
        }
    }
    // A document without due dates still loads: the field is optional.
    NFe semData;
    semData.dups = {QStringLiteral("<nDup>001</nDup><vDup>1500.00</vDup>")};
    Janela& j = carrega(semData.texto());
    EXPECT_EQ(j.RxMTitulos.rowCount(), 1);
}

TEST_F(ImportacaoXml, Loading_AnAcceptedAdvanceIsDeductedOnceFromTheFirstInstalmentsOn) {
    // 700.00 is more than one instalment and less than two, so the deduction has to run over from
    // the first into the second: 500 - 500 = 0, then 500 - 200 = 300, and the third stays at 500.
    adiantamento(9001, 700.0);
    // The document loads whole and asks nothing: the window tells the advance.
    Janela& j = carrega(NFe().texto());
    dialogs.verify();
    using T = std::tuple<int, double, int>;
    EXPECT_EQ(titulos(j), (QList<T>{T{1, 500.0, 0}, T{2, 500.0, 0}, T{3, 500.0, 0}}));
    EXPECT_FALSE(j.pnlAdiantamentos->isHidden());
    EXPECT_EQ(j.lbAdiantamentos->text(),
              QStringLiteral("Foi localizado um título de adiantamento lançado para esse fornecedor (700,00 em aberto)."));
    // Accepting the notice is what changes the titles. The advance goes in front under its own
    // number 9001 with the flag 1, and the instalment brought down to 0.00 keeps its row.
    ui::performClick(j.btnAdiantamentos);
    EXPECT_TRUE(j.pnlAdiantamentos->isHidden());
    // 700 of advance: the titles still add up to the document's 1500.
    EXPECT_EQ(titulos(j), (QList<T>{T{9001, 700.0, 1}, T{1, 0.0, 0}, T{2, 300.0, 0}, T{3, 500.0, 0}}));
    // Adds only the rows flagged as advances, so it gives 700 and not the 1500 of all the titles.
    EXPECT_EQ(j.somaTitulosAdiantamento(), core::Decimal(700));
    j.RxMTitulos.first();
    EXPECT_EQ(j.RxMTitulos.fieldByName("AdiantamentoDescricao").asString(), QStringLiteral("Adiantamento"));
    EXPECT_EQ(j.RxMTitulos.fieldByName("Aprovado").asInteger(), 1);
}

TEST_F(ImportacaoXml, Loading_AdvanceAboveTheTotalIsOffsetUpToItAndDeclinedAdvancesAreLeftOut) {
    // More than the invoice's 1500.00, so only 1500.00 of the 2000.00 may be offset here.
    adiantamento(9002, 2000.0);
    Janela& j = carrega(NFe().texto());
    ui::performClick(j.btnAdiantamentos);
    using T = std::tuple<int, double, int>;
    // When the advance covers the whole total the instalment rows are gone, unlike the partial
    // offset, where the first instalment stays with 0.00.
    EXPECT_EQ(titulos(j), (QList<T>{T{9002, 1500.0, 1}}));   // the advance alone stands
    // A second click adds it no second time.
    ui::performClick(j.btnAdiantamentos);
    EXPECT_EQ(titulos(j), (QList<T>{T{9002, 1500.0, 1}}));
    // Left alone, the notice adds nothing.
    Janela& k = carrega(NFe().texto());
    // The advance is still in the database and this window finds the same case again, but the
    // titles remain the document's three until the button is clicked.
    EXPECT_EQ(k.RxMTitulos.rowCount(), 3);
    dialogs.verify();
}

// The single advance's button asks what the picker asks: an advance not
// settled yet is refused, naming it, and adds nothing.
TEST_F(ImportacaoXml, Loading_TheSingleAdvanceButtonRefusesAnAdvanceNotSettled) {
    // Inserted as settled like the others; the update below takes the settlement date away and
    // changes nothing else, so that date alone decides the refusal.
    adiantamento(9003, 412.39);
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 9003"));
    Janela& j = carrega(NFe().texto());
    // An open advance is announced all the same. Whether it is settled is checked only at the
    // click.
    EXPECT_FALSE(j.pnlAdiantamentos->isHidden());
    dialogs.expect(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (AD-9003) para poder "
                                  "inclui-lo nos Vencimentos desta Nota!"))
        .type(ui::mtError);
    // The handler is called directly, so the Abort that follows the error message arrives here and
    // can be checked.
    EXPECT_THROW(j.btnAdiantamentosClick(nullptr), Abort);
    dialogs.verify();
    using T = std::tuple<int, double, int>;
    // The refused advance has left no row and taken nothing from the instalments.
    EXPECT_EQ(titulos(j), (QList<T>{T{1, 500.0, 0}, T{2, 500.0, 0}, T{3, 500.0, 0}}));
}

TEST_F(ImportacaoXml, Loading_AnIssuerWithoutEntityStopsTheOpening) {
    NFe n;
    n.emitente = QStringLiteral("<CNPJ>11222333000181</CNPJ>");
    // Parsing succeeds, because the document itself is in order. Only the loading, which looks the
    // CNPJ up among the entities, can find that it has none.
    Janela& j = cria(comChaveDoDocumento(n.texto()), QStringLiteral("NFE"));
    dialogs.expect(QStringLiteral("Entidade não cadastrada"));
    EXPECT_THROW(j.CarregaDadosNotaFiscal(), Abort);
    dialogs.verify();
    // Confere stays false, so a loading that stopped halfway can be told from a complete one.
    EXPECT_FALSE(j.Confere);
}

TEST_F(ImportacaoXml, Loading_CTeKeyFromItsIdFreightTitleAndReferencedDocuments) {
    // No note in the database has this key, so what the grid shows for it can only come from its
    // digits: model 55, series 002, number 000009999.
    const QString chaveDesconhecida = QStringLiteral("50260311222333000181550020000099991000099994");
    const QString docs = QStringLiteral("<infNFe><chave>%1</chave></infNFe><infNFe><chave>%2</chave></infNFe>")
                             .arg(chaveDesconhecida, kChaveNFe);
    // The NF-e the freight carried is already an incoming note of the company.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")
                .arg(kChaveNFe));
    // The CT-e's own key: same state and month, the carrier's CNPJ, model 57, series 001 and
    // number 000007731.
    const QString chaveCte = QStringLiteral("50260302467183000185570010000077311000077317");
    Janela& j = carrega(cte(QStringLiteral("CTe") + chaveCte, docs), QStringLiteral("CTE"));
    // Taken from the Id without its "CTe" prefix. The window's nChaveAcesso still holds the NF-e's
    // key, so a mix-up of the two would show here.
    EXPECT_EQ(j.ChaveAcessoNFe, chaveCte);
    EXPECT_EQ(j.NumeroNota, QStringLiteral("7731"));
    EXPECT_EQ(j.Especie, QStringLiteral("57"));
    EXPECT_EQ(j.valorServico, QStringLiteral("850.00"));
    EXPECT_EQ(j.UFIni, QStringLiteral("MS"));
    EXPECT_EQ(j.cMunicipioDestino, QStringLiteral("5003702"));
    // This CT-e brings no volumes as the NF-e does, and the weight is then "0", not an empty text.
    EXPECT_EQ(j.PesoBruto, QStringLiteral("0"));
    EXPECT_EQ(TipoDocumentoXML, QStringLiteral("CTe"));
    // The DANFE belongs to the NF-e, so its button is hidden for a CT-e, and the referenced
    // documents, hidden for an NF-e, are shown.
    EXPECT_TRUE(j.btnPreview->isHidden());
    EXPECT_FALSE(j.grpDocReferenciados->isHidden());
    using T = std::tuple<int, double, int>;
    EXPECT_EQ(titulos(j), (QList<T>{T{1, 850.0, 0}}));

    db::MemDataset& d = j.RxMemoryDocRelacionados;
    // An ASSERT, since the rows are read one after the other below and that makes no sense with
    // fewer than two.
    ASSERT_EQ(d.rowCount(), 2);
    d.first();
    // A carried document unknown to the system doesn't stop the loading: it gets a row marked as
    // not found, with model, series and number cut from its key. The number loses its leading
    // zeros: 000009999 becomes 9999.
    EXPECT_EQ(d.fieldByName("tipo_doc").asString(), QStringLiteral("Não Encon."));
    EXPECT_EQ(d.fieldByName("NotaNaoEncontrada").asInteger(), 1);
    EXPECT_EQ(d.fieldByName("Mod").asString(), QStringLiteral("55"));
    EXPECT_EQ(d.fieldByName("serie").asString(), QStringLiteral("002"));
    EXPECT_EQ(d.fieldByName("Nota").asInteger(), 9999);
    d.next();
    EXPECT_EQ(d.fieldByName("tipo_doc").asString(), QStringLiteral("Entrada"));
    // Found by CHAVE_ACESSO_NFE, the column updated above, which ties the row to incoming note
    // 110001.
    EXPECT_EQ(d.fieldByName("sequencial_nota").asInteger(), 110001);
    EXPECT_EQ(d.fieldByName("Nota").asInteger(), 48215);

    // An Id that is no key is not the document's: nothing of it is loaded.
    try {
        // From here on j and d refer to a window that has been replaced, so this case comes last
        // and uses neither.
        carrega(cte(QStringLiteral("CTe123"), {}), QStringLiteral("CTE"));
        ADD_FAILURE() << "a CT-e whose Id is no key was loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O Id do XML (CTe123) não é uma chave de acesso de CT-e. O documento não "
                                              "foi importado."));
    }
}

TEST_F(ImportacaoXml, F3RunsTheSearchOfAColumnWithOneOnlyForAnNFeWithoutAutomaticTaxes) {
    Janela& j = carrega(NFe().texto());
    // Loading the header brings no items, so one is added by hand to give the key handler a
    // current row to work on.
    j.RxMemoryData.append();
    j.RxMemoryData.fieldByName("ProdutoDe").setAsString(QStringLiteral("SG25"));
    j.RxMemoryData.post();
    auto f3 = [&](const char* campo) {
        j.cxGrid1->setSelectedColumn(j.cxGrid1->columnByField(QString::fromLatin1(campo)));
        // 114 is the key code of F3.
        int tecla = 114;
        j.cxGrid1DBBandedTableView1EditKeyDown(tecla);
    };
    // A column with a search button: the material search, closed without a choice.
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) { d.reject(); });
    // The only call of this test that may open a dialog. It is closed without a choice, so the
    // item's product must stay empty.
    f3("ProdutoPara");
    runner.verify();
    EXPECT_TRUE(j.RxMemoryData.fieldByName("ProdutoPara").asString().isEmpty());
    f3("ProdutoDe");     // read-only: nothing
    j.vImpostoEntradaAutomatico = true;
    f3("ProdutoPara");   // the rules decide the codes: nothing
    j.vImpostoEntradaAutomatico = false;
    // Replaces the window that j, and with it the f3 lambda, refers to. That is why the CT-e's
    // part repeats the steps on c and doesn't call f3.
    Janela& c = carrega(cte(QStringLiteral("CTe50260302467183000185570010000077311100077319"), {}),
                        QStringLiteral("CTE"));
    c.RxMemoryData.append();
    c.RxMemoryData.post();
    c.cxGrid1->setSelectedColumn(c.cxGrid1->columnByField(QStringLiteral("CfopPara")));
    int tecla = 114;
    c.cxGrid1DBBandedTableView1EditKeyDown(tecla);   // a CT-e: nothing
    // One dialog in the whole test: this is what proves that the read-only column, the automatic
    // taxes and the CT-e opened nothing.
    EXPECT_EQ(runner.shown().size(), 1);
}

TEST_F(ImportacaoXml, ADirectApplicationItemShowsOnlyItsOwnCostDistribution) {
    Janela& j = carrega(NFe().texto());
    // Material 11001 has two cost shares and 11002 one. The third belongs to neither of the items
    // added below, so it shows whether the filter works.
    for (const auto& [material, valor] : {std::pair{"11001", 80.0}, std::pair{"11001", 20.0}, std::pair{"11002", 50.0}}) {
        j.RxMDistribuicaoCusto.append();
        j.RxMDistribuicaoCusto.fieldByName("ProdutoPara").setAsString(QString::fromLatin1(material));
        j.RxMDistribuicaoCusto.fieldByName("Valor").setAsFloat(valor);
        j.RxMDistribuicaoCusto.post();
    }
    // One item of direct application with shares of its own, and one that isn't of direct
    // application.
    for (const auto& [material, direta] : {std::pair{"11001", 1}, std::pair{"11003", 0}}) {
        j.RxMemoryData.append();
        j.RxMemoryData.fieldByName("ProdutoPara").setAsString(QString::fromLatin1(material));
        j.RxMemoryData.fieldByName("AplicacaoDireta").setAsInteger(direta);
        j.RxMemoryData.post();
    }
    // Moving to an item is what filters the distribution: of the three shares only the two of
    // 11001 are counted, and the group is shown.
    j.RxMemoryData.first();
    EXPECT_FALSE(j.GBDistribuicao->isHidden());
    EXPECT_EQ(j.RxMDistribuicaoCusto.rowCount(), 2);
    // The next item has AplicacaoDireta = 0, so the same move now hides the group.
    j.RxMemoryData.next();
    EXPECT_TRUE(j.GBDistribuicao->isHidden());
    // A new row starts with zero rates.
    EXPECT_EQ(j.RxMemoryData.fieldByName("AliquotaIcms").asFloat(), 0.0);
}

TEST_F(ImportacaoXml, TheRulesButtonShowsTheCurrentItemsRules) {
    // Rule 77 is the only tax rule the item will point to, with a rate of 5 that the dialog has to
    // show as "5,00".
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
                           "ALIQUOTA) VALUES (77, 1101, 5)"));
    Janela& j = carrega(NFe().texto());
    j.btnVisualizaRegrasImpostos->click();   // no items yet: nothing
    j.RxMemoryData.append();
    // The item keeps only the id of the rule that was applied. The dialog reads the rule itself by
    // that id.
    j.RxMemoryData.fieldByName("id_parametro_imp_ent_IPI").setAsFloat(77);
    j.RxMemoryData.post();
    runner.expect(QStringLiteral("F_Nota_Entrada_Detalhe_Item_RegrasImposto"), [](QDialog& d) {
        auto& r = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto&>(d);
        EXPECT_EQ(r.cxDBVerticalGrid3->textOf(QStringLiteral("ALIQUOTA")), QStringLiteral("5,00"));
        // The item has no ICMS rule id, so that query stays empty while the IPI one has its row.
        EXPECT_TRUE(r.Q_ICMS.isEmpty());
        // The dialog has to be closed from inside the callback, or the click that opened it
        // wouldn't return.
        r.B_Sair->click();
    });
    j.btnVisualizaRegrasImpostos->click();
    runner.verify();
}

TEST_F(ImportacaoXml, NewWindowClearsTheBatchFlag) {
    // The flag is global and outlives the windows. Left at true after a batch, it would still hold
    // for a document opened singly, so creating a window has to clear it.
    ImportacaoEmLote = true;
    Janela j;
    EXPECT_FALSE(ImportacaoEmLote);
}

TEST_F(ImportacaoXml, Danfe_AskedFromTheManagerWithItsLoginSavedPrivatelyByKeyAndOpened) {
    netdoubles::FakeService gerenciador;
    const QByteArray pdf = "%PDF-1.4 danfe 48215";
    gerenciador.on(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/imprime"), [&](const netdoubles::RecordedRequest& r) {
        // Answers 401 unless the request carries the user and password stored for the company, so
        // the PDF can only arrive if the window reads them from PARAMETROS and sends them as Basic
        // authentication.
        if (r.header("Authorization") != "Basic " + QByteArray("edoc:s3nha").toBase64()) return netdoubles::FakeReply::text({}, 401);
        // The manager answers with the address of the PDF, not with the PDF. The window has to
        // make a second request, to the prefix registered below.
        return netdoubles::FakeReply::text(gerenciador.baseUrl() + QStringLiteral("/ManagerAPIWeb/temp/") + r.queryValue(QStringLiteral("ChaveNota")) +
                                           QStringLiteral(".pdf"));
    });
    gerenciador.onPrefix(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/temp/"),
                         [&](const netdoubles::RecordedRequest&) { return netdoubles::FakeReply::bytes(pdf, "application/pdf"); });
    // The port is known only once the local service is running, so it is written into the
    // company's parameters here. Company 10 is the one cria() gives the window.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = %1, XML_USUARIO = 'edoc', "
                           "XML_SENHA = 's3nha' WHERE CODIGO_EMPRESA = 10")
                .arg(gerenciador.port()));
    print::printtest::RecordingServices abridor;
    abridor.otherPorts = QStringLiteral("file:/dev/null");
    // Puts the recording double in the place of the real print services until the end of the test.
    // It must stand before the click, so that the opened file is noted in abridor.opened and no
    // viewer starts.
    print::ScopedPrintServices servicos(abridor);
    Janela& j = carrega(NFe().texto());
    j.btnPreviewClick(nullptr);

    // The first request is the one asking for the DANFE; the download of the PDF follows it.
    const netdoubles::RecordedRequest pedido = gerenciador.requests().first();
    EXPECT_EQ(pedido.path, QStringLiteral("/ManagerAPIWeb/nfe/imprime"));
    EXPECT_EQ(pedido.queryValue(QStringLiteral("ChaveNota")), kChaveNFe);
    EXPECT_EQ(pedido.queryValue(QStringLiteral("Url")), QStringLiteral("1"));
    // ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(abridor.opened.size(), 1);
    EXPECT_TRUE(abridor.opened.first().endsWith(u'/' + kChaveNFe + QStringLiteral(".pdf")));
    EXPECT_TRUE(abridor.opened.first().contains(QStringLiteral("zelta-"))); // the user's own temporary folder
    QFile arquivo(abridor.opened.first());
    // Reading the opened file back shows that it holds the bytes served at the second address, not
    // the address itself.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), pdf);
    // Neither the group nor other users may read the file, since an invoice is saved in a
    // temporary folder.
    EXPECT_EQ(arquivo.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(ImportacaoXml, DivergenceReportListsTodaysImportsOfTheCompany) {
    // Three imports that differ in what the report filters by: today in company 10, yesterday in
    // company 10, and today in company 11. The last two share return code 101, so its description
    // would appear if either filter were missing.
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, 'NF-e não consta na base de dados da SEFAZ')",
             "INSERT INTO ZELTA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (101, 'Cancelamento de NF-e homologado')",
             "INSERT INTO ZELTA_MAT.DIVERGENCIA_XML (ID_DIVERGENCIA_XML, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, "
             "CODIGO_RETORNO_SEFAZ) VALUES (1, 10, SYSDATE, 'CLARA', '50260303154872000100550010000482151000482154', 217)",
             "INSERT INTO ZELTA_MAT.DIVERGENCIA_XML (ID_DIVERGENCIA_XML, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, "
             "CODIGO_RETORNO_SEFAZ) VALUES (2, 10, SYSDATE - 1, 'CLARA', '50260303154872000100550010000482161000482160', 101)",
             "INSERT INTO ZELTA_MAT.DIVERGENCIA_XML (ID_DIVERGENCIA_XML, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, "
             "CODIGO_RETORNO_SEFAZ) VALUES (3, 11, SYSDATE, 'JOAO', '50260303154872000100550010000482171000482175', 101)",
         })
        db.exec(QString::fromUtf8(sql));
    // No XML is needed: the report reads the database and takes only the company from the window.
    Janela j;
    j.CodigoEmpresa = 10;
    QStringList t;
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        // The texts are collected while the preview is open, because the dialog is closed right
        // after. The checks follow once B_NovoClick() has returned and t is filled.
        for (const print::Page& p : dynamic_cast<print::PreviewWindow&>(d).document().pages()) t << p.texts();
        d.close();
    });
    j.B_NovoClick(nullptr);
    runner.verify();
    EXPECT_TRUE(t.contains(QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Frigorífico Pantanal Carnes Ltda")));
    EXPECT_TRUE(t.contains(QStringLiteral("NF-e não consta na base de dados da SEFAZ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Usuário: ") + UsuarioAtual()));
    EXPECT_FALSE(t.contains(QStringLiteral("Cancelamento de NF-e homologado")));   // yesterday's, or another company's
    EXPECT_FALSE(t.contains(QStringLiteral("JOAO")));
}

TEST_F(ImportacaoXml, Danfe_AnAddressOutsideTheManagerOrAKeyThatIsNot44DigitsIsRefused) {
    netdoubles::FakeService gerenciador;
    gerenciador.on(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/imprime"), [](const netdoubles::RecordedRequest&) {
        // The address given back is on another host than the one in the company's parameters. The
        // window must refuse it and not fetch from it.
        return netdoubles::FakeReply::text(QStringLiteral("http://198.51.100.7/roubo.pdf"));
    });
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = %1 WHERE CODIGO_EMPRESA = 10")
                .arg(gerenciador.port()));
    print::printtest::RecordingServices abridor;
    abridor.otherPorts = QStringLiteral("file:/dev/null");
    print::ScopedPrintServices servicos(abridor);
    Janela& j = carrega(NFe().texto());
    // The key is still the right one here, so the exception can only be about the address. The key
    // is spoiled afterwards.
    EXPECT_THROW(j.btnPreviewClick(nullptr), zelta::Exception);
    // The key becomes the name of the saved file, so a text with path parts must not get that far:
    // ArquivoDanfe() gives an empty name for what isn't 44 digits.
    j.nChaveAcesso = QStringLiteral("../../etc/passwd");
    EXPECT_TRUE(j.ArquivoDanfe().isEmpty());
    EXPECT_THROW(j.btnPreviewClick(nullptr), zelta::Exception);
    EXPECT_TRUE(abridor.opened.isEmpty());
    // One request for two clicks: the first asked for the DANFE and stopped at the foreign
    // address, and the second was refused before it asked for anything.
    EXPECT_EQ(gerenciador.requestCount(), 1);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Runs the whole import by key: ImportaXmlPorChaveAcesso() reads the stored XML from MDE_XMLNFE,
// checks it and opens the window, while the tests above fill a window by hand. The callbacks given
// to runner.expect() run while that window is open.
class ImportacaoXmlDemo : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        // Loaded on top of the demo notes; this script brings the stored documents that
        // chaveDemo() looks up.
        carregaDemo(db, QStringLiteral("18_importacao_xml.sql"));
    }
    QString chaveDemo(const char* modelo) {
        // The model stands at places 21 and 22 of the key, after 2 digits of state, 4 of year and
        // month and 14 of CNPJ. The query has no order and takes one value, so it should be called
        // before a test stores more documents of the same model.
        return db::Query::scalar(QStringLiteral("SELECT CHAVE FROM ZELTA_FIS.MDE_XMLNFE WHERE SUBSTR(CHAVE, 21, 2) = :M"),
                                 {{QStringLiteral("M"), QString::fromLatin1(modelo)}})
            .toString();
    }
};

TEST_F(ImportacaoXmlDemo, ImportByKeyShowsTheDemoNFeLoadedAndKeepsThePicture) {
    const QString chave = chaveDemo("55");
    // Stops here if the demo script brought no NF-e; an empty key would make the failures further
    // down hard to read.
    ASSERT_EQ(chave.size(), 44);
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(d);
        EXPECT_EQ(j.codigo_fornecedor, 11101);
        EXPECT_EQ(j.NumeroNota, QStringLiteral("48990"));
        // Issued in the month its key names (2603).
        EXPECT_EQ(j.edt_DataEmi->date(), QDate(2026, 3, 5));
        // The XML's "2065.00" as the clerk reads money.
        EXPECT_EQ(j.L_Valor->text(), QStringLiteral("2.065,00"));
        EXPECT_EQ(j.RxMTitulos.rowCount(), 3);
        // The weights of both volumes (1010 + 305 and 1000 + 300 kg).
        EXPECT_EQ(j.PesoBruto, QStringLiteral("1315"));
        EXPECT_EQ(j.PesoLiquido, QStringLiteral("1300"));
        EXPECT_TRUE(j.vImpostoEntradaAutomatico || !j.edt_Data->date().isValid());
        // The picture is taken while the window is filled and still open, so it has to come before
        // the click on B_Sair.
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_demo.png")));
        j.B_Sair->click();
    });
    ImportaXmlPorChaveAcesso(10, chave);
    runner.verify();
}

TEST_F(ImportacaoXmlDemo, ImportByKeyOfTheCTeListsItsReferencedNotes) {
    // A CT-e opens the same window class as an NF-e. What differs is the supplier, the carrier
    // 11104, and the list of referenced notes.
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(d);
        EXPECT_EQ(j.codFornec, 11104);
        // The salt NF-e its cargo is.
        EXPECT_EQ(j.RxMemoryDocRelacionados.rowCount(), 1);
        EXPECT_EQ(j.RxMTitulos.rowCount(), 1);
        j.B_Sair->click();
    });
    ImportaXmlPorChaveAcesso(10, chaveDemo("57"));
    runner.verify();
}

// The demo NF-e stored again under a key, changed as a wrong document would be.
TEST_F(ImportacaoXmlDemo, ImportByKeyTellsTheDocumentKindsApartAndRefusesWhatIsNotThisDocument) {
    const QString chave = chaveDemo("55");
    // The column comes back as bytes and is read as UTF-8. The cases below edit this text and
    // store it again the same way.
    const QString original = QString::fromUtf8(
        db::Query::scalar(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE ID_MDE_XMLNFE = 18001"))
            .toByteArray());
    // Same state, month, issuer and series as the demo's document, but number 77777.
    const QString outraChave = QStringLiteral("50260303154872000100550010000777771100777772");
    // Cuts the <NFe> element out of its <nfeProc> envelope, which drops the authorisation. The
    // inner tag has no namespace of its own, so it is written anew with one.
    auto semEnvelope = [&] {
        const int inicio = original.indexOf(QStringLiteral("<NFe>"));
        // The 6 is the length of "</NFe>", so fim stands just after the closing tag; the 5 used
        // below skips the bare "<NFe>".
        const int fim = original.indexOf(QStringLiteral("</NFe>")) + 6;
        return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
               original.mid(inicio + 5, fim - inicio - 5);
    };
    // The demo's key with one field replaced, its check digit made right again.
    const auto outroCampo = [&chave](qsizetype inicio, const QString& valor) {
        // Overwrites the field at a position counted from 0, keeps 43 digits and works out the
        // last one again. outroCampo(2, "2604") turns March into April. With the old digit the key
        // could be refused for its digit before its fields were compared.
        const QString chave43 = (chave.left(inicio) + valor + chave.mid(inicio + valor.size())).left(43);
        return chave43 + QString::number(core::digitoModulo11(chave43));
    };
    const auto comId = [&](const QString& outra) {
        // Changes a copy, since replace() works in place. Only the Id attribute is touched; the
        // issuer, state and date in the document stay, so the key contradicts them.
        return QString(original).replace(QStringLiteral("Id=\"NFe") + chave, QStringLiteral("Id=\"NFe") + outra);
    };
    struct Caso {
        const char* nome;
        QString chaveLista, xml;
        QString recusa; // empty: the window opens on the NF-e
    };
    // The cases meet different checks: the kind of document by its root and namespace, the Id
    // against the list's key, the recipient against the company, and the key's fields against the
    // document. One case must pass, since a missing envelope is no reason to refuse.
    const Caso casos[] = {
        {"foreign namespace", chave,
         QString(original).replace(QStringLiteral("http://www.portalfiscal.inf.br/nfe"),
                                   QStringLiteral("urn:outro:nfe")),
         QStringLiteral("O XML da chave ") + chave +
             QStringLiteral(" não é de uma NF-e nem de um CT-e (elemento <nfeProc> no namespace \"urn:outro:nfe\").")},
        {"an Id that is not a key", chave,
         QString(original).replace(QStringLiteral("Id=\"NFe") + chave, QStringLiteral("Id=\"NFeTest")),
         QStringLiteral("A chave de acesso do XML (NFeTest) não confere com a Chave de Acesso ") + chave +
             QStringLiteral(": o XML guardado não é deste documento.")},
        {"the same XML under another list key", outraChave, original,
         QStringLiteral("A chave de acesso do XML (NFe") + chave +
             QStringLiteral(") não confere com a Chave de Acesso ") + outraChave +
             QStringLiteral(": o XML guardado não é deste documento.")},
        {"addressed to another company", chave,
         QString(original).replace(QStringLiteral("<dest><CNPJ>27415863000186"),
                                   QStringLiteral("<dest><CNPJ>11222333000181")),
         QStringLiteral("O documento da chave ") + chave +
             QStringLiteral(" não é destinado a esta empresa (CNPJ 27415863000186). Destinatário: "
                            "11222333000181. Importe-o na empresa destinatária.")},
        {"a bare NFe without its authorisation", chave, semEnvelope(), QString()},
        // A key of the right digit made of other fields than the document's, its Id and the list's the same.
        {"a key of another CNPJ", outroCampo(6, QStringLiteral("11222333000181")),
         comId(outroCampo(6, QStringLiteral("11222333000181"))),
         QStringLiteral("A chave de acesso ") + outroCampo(6, QStringLiteral("11222333000181")) +
             QStringLiteral(" não confere com o documento: o CNPJ/CPF do emitente é 11222333000181 na chave e "
                            "03154872000100 no XML. O documento não foi importado.")},
        {"a key of another state", outroCampo(0, QStringLiteral("35")), comId(outroCampo(0, QStringLiteral("35"))),
         QStringLiteral("A chave de acesso ") + outroCampo(0, QStringLiteral("35")) +
             QStringLiteral(" não confere com o documento: a UF do emitente (cUF) é 35 na chave e 50 no XML. O "
                            "documento não foi importado.")},
        {"a key of another month", outroCampo(2, QStringLiteral("2604")), comId(outroCampo(2, QStringLiteral("2604"))),
         QStringLiteral("A chave de acesso ") + outroCampo(2, QStringLiteral("2604")) +
             QStringLiteral(" não confere com o documento: o ano e mês de emissão é 2604 na chave e 2603 no XML. O "
                            "documento não foi importado.")},
    };
    // Raised before each insert, so the cases take 18901 to 18908, clear of the demo's row 18001.
    int id = 18900;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // For the cases stored under chave the table now holds two rows with this key, and the
        // expected refusals show that the added one is read. The values are bound, so the quotes
        // in the XML need no escaping.
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_XML) VALUES (:ID, :CHAVE, :XML)"),
                {{QStringLiteral("ID"), ++id},
                 {QStringLiteral("CHAVE"), c.chaveLista},
                 {QStringLiteral("XML"), c.xml.toUtf8()}});
        if (c.recusa.isEmpty()) {
            runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
                auto& j = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(d);
                EXPECT_EQ(TipoDocumentoXML, QStringLiteral("NFe"));
                EXPECT_EQ(j.NumeroNota, QStringLiteral("48990"));
                EXPECT_EQ(j.CNPJDestinatario, QStringLiteral("27415863000186"));
                EXPECT_EQ(j.RxMTitulos.rowCount(), 3);
                j.B_Sair->click();
            });
            ImportaXmlPorChaveAcesso(10, c.chaveLista);
            runner.verify();
        } else {
            // Import by key shows the reason in a dialog and ends with Abort, where parsing called
            // directly throws a zelta::Exception with the text.
            dialogs.expect(c.recusa);
            EXPECT_THROW(ImportaXmlPorChaveAcesso(10, c.chaveLista), Abort);
            dialogs.verify();
        }
        // Taken out again before the next case, which may use the same key and must find its own
        // document.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.MDE_XMLNFE WHERE ID_MDE_XMLNFE = :ID"),
                {{QStringLiteral("ID"), id}});
    }
    // Opening the window stores nothing: even the accepted case, closed with B_Sair, leaves no
    // incoming note under either key.
    EXPECT_EQ(db::Query::scalar(
                  QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IS NOT NULL AND "
                                 "CHAVE_ACESSO_NFE IN (:A, :B)"),
                  {{QStringLiteral("A"), chave}, {QStringLiteral("B"), outraChave}})
                  .toInt(),
              0);
}

TEST_F(ImportacaoXmlDemo, ImportByKeyRefusesAKeyAlreadyImportedAndAnUnknownSupplier) {
    const QString chave = chaveDemo("55");
    // Gives the demo's note 110001 the key about to be imported, so the import finds it as already
    // entered.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001").arg(chave));
    // The entry date in the message is the demo note's, two days before today. Today is asked of
    // the server, as the test machine's clock may differ.
    dialogs.expect(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\nDocumento: 48215 - "
                                  "Data Entrada: ") +
                   DataHoraServidor().date().addDays(-2).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_THROW(ImportaXmlPorChaveAcesso(10, chave), Abort);
    dialogs.verify();
    // Takes the key off the note again, or the second import would stop at the duplicate once
    // more. Clearing the entity's CNPJ then leaves the issuer without a supplier.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE ID_ENTIDADE = 11301"));
    dialogs.expect(QStringLiteral("Fornecedor não cadastrado! Chave de Acesso: ") + chave);
    EXPECT_THROW(ImportaXmlPorChaveAcesso(10, chave), Abort);
    dialogs.verify();
    // Both refusals come before the window is created: not even an empty one was shown.
    EXPECT_EQ(runner.shown().size(), 0);
}

} // namespace
} // namespace zelta::test
