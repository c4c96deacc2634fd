// A stand-alone note typed with its whole taxation becomes an NF-e when the
// clerk closes it: the NF-e row with issuer, recipient, totals, transport and
// volumes; one NF-e item per line with NCM, CFOP and the ICMS, ICMS-ST,
// withheld-ST, relief, DIFAL, IPI, PIS and COFINS groups; the instalments of
// its titles; a key whose check digit holds. The TX2 the manager writes of it
// converts to an XML the published schema accepts, and the authority's double
// authorises it. The taxation summary carries every tax of the same lines.
#include "invoices/U_Nota_Avulsa_Detalhe.h"

#include "edoc/ComponentesFiscais.h"
#include "edoc/ConferenciaNFeSaida.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "frame/U_ZELTA.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Decimal.h"
#include "platform/net/ConferenciaNFe.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/RegistroTX2.h"
#include "tests/netdoubles/SefazNFeDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QDate>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using Grupo = GrupoTX2;
using Registro = RegistroTX2;
const auto leRegistro = leRegistroTX2;

// The fixture gives each test a database with the demo rows and company 10 in session, and three
// ways in: fecha drives the real forms, nfe follows the link from note to NF-e, and tx2 has the
// NF-e written out as TX2. Two notes recur: 9184001, number 12701, with six lines of different
// taxation, and 9184002, a single interstate line.
class NotaAvulsaNFe : public LibraryTest {
protected:
    // Order matters here. The parameter row must be loaded before the UPDATE can change it, and
    // the company is set in the session last, before a test body touches a note.
    void SetUp() override {
        LibraryTest::SetUp();
        // Registering an empty creator hands back the one in force, which is kept for TearDown;
        // the standard detail form is then registered in its place, so that the browser's change
        // button opens it.
        anterior_ = RegistraDetalheNotaAvulsa({});
        RegistraDetalheNotaAvulsaPadrao();
        // The scripts run in the order listed, the companies first and the stand-alone notes last.
        // Both notes start out open; a test that needs a closed one closes it itself.
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "10_faturamento.sql", "14_romaneio.sql",
                         "20_cobranca_caixa.sql", "23_faturamento_carga.sql", "52_nfe_faturamento_carga.sql",
                         "9m_nota_avulsa_nfe.sql"});
        // Environment 2 is the authority's test environment, matching the label tx2 gives the
        // module. The production test overwrites this value before it closes its note.
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 10"));
        // The company is state of the package in this session, not a column, so it has to be set
        // over the same connection that later runs the closes and the direct package calls.
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    }
    // A failed ASSERT leaves a test at once, with the browser possibly still open. It is freed
    // here, before the base class takes down what LibraryTest set up, and the earlier creator goes
    // back so that other suites find the registration they had.
    void TearDown() override {
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        RegistraDetalheNotaAvulsa(anterior_);
        LibraryTest::TearDown();
    }

    // Opens note `chave` in the detail as the clerk does and presses "Fec&har";
    // leaving it, the clerk has the titles generated.
    void fecha(int chave) {
        // The browser is opened without blocking, so the code below can work its global instance
        // F_Nota_Avulsa like a clerk at the screen.
        ExecutaNotaAvulsa(false);
        TF_Nota_Avulsa& j = *F_Nota_Avulsa;
        // With every state ticked the search finds the note whatever state it is in, so the locate
        // below depends on the key alone.
        for (QCheckBox* c :
             {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            c->setChecked(true);
        j.B_LocalizaClick(nullptr);
        ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), chave));
        // The handler is registered before the click that opens the form, because it is run from
        // within that click; registered afterwards it would come too late.
        runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
            // The question about titles is expected only of a note with a payment condition. It is
            // announced before the close is pressed, since the dialog appears while the form is
            // being worked.
            if (!d.nota.fieldByName("CODIGO_CONDICAO_PAGAMENTO").asString().isEmpty())
                dialogs.expect(
                    QStringLiteral("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"),
                    ui::mrYes);
            d.b_conferir_notaClick();
            EXPECT_FALSE(d.isVisible()) << "a note without divergences closes the form";
        });
        ui::performClick(j.B_Altera);
        // Both checks are needed: the runner's proves that the detail form really opened, the
        // dialogs' that the announced question was really asked. Without them a click that did
        // nothing would pass unnoticed.
        runner.verify();
        dialogs.verify();
        j.free();
    }

    // A note without an NF-e gives a null value, which the tests use as the sign that nothing was
    // made. The id is read afresh at each call, so a close between two calls shows.
    QVariant nfe(int nota) {
        return db.value(
            QStringLiteral("SELECT ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
            params({{QStringLiteral("N"), nota}}));
    }

    // The caller's id goes in through id_nota and the text comes back in the NFe member of the
    // same record. The module lives only for this call, so two notes converted in turn share no
    // state.
    TNFe tx2(int idNota) {
        TDataModule_TX2NFe modulo;
        modulo.codigoEmpresa = 10;
        modulo.rotuloAmbiente = QStringLiteral("Homologação");
        modulo.gruposComponenteLocal = true;
        TNFe registro;
        registro.id_nota = idNota;
        modulo.gerarTX2NFe(registro);
        return registro;
    }

    // Puts a whole result into one comparable text: columns parted by "|", rows by ";". Numbers
    // lose their trailing zeros, so 7180.90 is expected as 7180.9, and a query that returns
    // several rows needs an ORDER BY to be comparable.
    QString linha(const QString& sql) { return render(db.rows(sql)); }

private:
    // The creator found in place by SetUp; it is held only to be put back.
    TCriadorDetalheNotaAvulsa anterior_;
};

// --- The rows --------------------------------------------------------------------------------

TEST_F(NotaAvulsaNFe, ClosingMakesTheNFeRowWithTotalsEqualToItsItemsAndTheNotes) {
    // Guards the premise: the demo leaves this note without an NF-e, so the link found after the
    // close is the close's own work.
    EXPECT_TRUE(nfe(9184001).isNull());
    fecha(9184001);
    const QVariant id = nfe(9184001);
    ASSERT_FALSE(id.isNull()) << "the close links the note to its NF-e";
    // The row is reached through the note's link rather than by its number, so the link is tested
    // along with the values. State D is an NF-e still in typing and origin A marks it as made from
    // a stand-alone note; the later tests on rewriting rest on these two.
    EXPECT_EQ(
        linha(QStringLiteral("SELECT NF.SITUACAO, NF.ORIGEM, NF.TIPO_DOCUMENTO, NF.NUMERO_DOCUMENTO, NF.SERIE, "
                             "NF.SEQUENCIAL_NOTA, NF.DEST_NOME, NF.DEST_UF, NF.DEST_CODIGO_MUNICIPIO, "
                             "NF.DEST_INDICADOR_IE, NF.MODALIDADE_FRETE, NF.QUANTIDADE_VOLUMES, "
                             "NF.ESPECIE_VOLUMES, NF.MARCA_VOLUMES, NF.PESO_LIQUIDO, NF.PESO_BRUTO "
                             "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA N "
                             " WHERE N.SEQUENCIAL_NOTA_SAIDA = 9184001 AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")),
        QStringLiteral("D|A|1|12701|1|9184001|Supermercados Bom Preço Ltda|MS|5002704|1|0|38|CX|PANTANAL|"
                       "556.975|589.31"));
    // Totals worked by hand from the six lines: products, ICMS base and value, ST base and value, IPI, PIS,
    // COFINS, total; the same sums over the NF-e's items; the note's own total.
    EXPECT_EQ(linha(QStringLiteral(
                  "SELECT NF.VALOR_PRODUTOS, NF.VALOR_BASE_ICMS, NF.VALOR_ICMS, NF.VALOR_BASE_ICMS_ST, "
                  "NF.VALOR_ICMS_ST, NF.VALOR_IPI, NF.VALOR_PIS, NF.VALOR_COFINS, NF.VALOR_TOTAL, "
                  "(SELECT SUM(VALOR_PRODUTO) FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), "
                  "(SELECT SUM(VALOR_ICMS) FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), "
                  "(SELECT SUM(VALOR_ICMS_ST) FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), "
                  "(SELECT SUM(VALOR_IPI) FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), "
                  "(SELECT SUM(VALOR_PIS) FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), "
                  "(SELECT SUM(VALOR_COFINS) FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), "
                  "N.VALOR_TOTAL FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA N "
                  " WHERE N.SEQUENCIAL_NOTA_SAIDA = 9184001 AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")),
              QStringLiteral("7033.16|5686.12|682.33|1254.96|105.77|41.97|109.34|503.62|7180.9|"
                             "7033.16|682.33|105.77|41.97|109.34|503.62|7180.9"));
    // The two instalments of the 28/42 condition and the bank slip for the total.
    EXPECT_EQ(linha(QStringLiteral("SELECT NUMERO_PARCELA, TRUNC(DATA_VENCIMENTO) - TRUNC(SYSDATE), VALOR "
                                   "  FROM ZELTA_NFE.NOTA_FISCAL_DUPLICATA WHERE ID_NOTA_FISCAL = :NF "
                                   " ORDER BY NUMERO_PARCELA")
                        .replace(QStringLiteral(":NF"), id.toString())),
              QStringLiteral("1|28|3590.45;2|42|3590.45"));
    // There is one payment for the whole 7180.90, although the titles split it in two halves of
    // 3590.45: instalments and means of payment are separate groups of the NF-e.
    EXPECT_EQ(linha(QStringLiteral("SELECT TIPO_PAGAMENTO, VALOR FROM ZELTA_NFE.NOTA_FISCAL_PAGAMENTO "
                                   " WHERE ID_NOTA_FISCAL = %1")
                        .arg(id.toString())),
              QStringLiteral("15|7180.9"));
}

// The 44 digits are cut up by position: state 2, year and month 4, issuer 14, model 2, series 3,
// number 9, form of issue 1, code 8, check digit 1. Two notes are closed because the last check
// compares their codes with each other.
TEST_F(NotaAvulsaNFe, TheAccessKeyHasTheNotesStateMonthIssuerNumberCodeAndCheckDigit) {
    fecha(9184001);
    fecha(9184002);
    const auto linhas = db.rows(QStringLiteral(
        "SELECT NF.CHAVE_ACESSO, NF.SENHA_CHAVE_ACESSO, NF.NUMERO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL NF, "
        "ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA IN (9184001, 9184002) "
        "AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL ORDER BY N.SEQUENCIAL_NOTA_SAIDA"));
    // Fewer than two rows would leave the comparison of codigos[0] and codigos[1] without its
    // operands, so the test stops here.
    ASSERT_EQ(linhas.size(), 2);
    QStringList codigos;
    for (const auto& l : linhas) {
        const QString chave = l.value(0).toString();
        SCOPED_TRACE(chave.toStdString());
        // The slices below mean something only for a key of full length, so a wrong length ends
        // the test instead of producing a string of misleading failures.
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(chave.left(2), QStringLiteral("50"));
        EXPECT_EQ(chave.mid(2, 4), QDate::currentDate().toString(QStringLiteral("yyMM")));
        EXPECT_EQ(chave.mid(6, 14), QStringLiteral("27415863000186"));
        EXPECT_EQ(chave.mid(20, 2), QStringLiteral("55"));
        EXPECT_EQ(chave.mid(22, 3), QStringLiteral("001"));
        // The number is padded with zeros on the left to nine digits: 12701 is expected as
        // 000012701.
        EXPECT_EQ(chave.mid(25, 9), QStringLiteral("%1").arg(l.value(2).toLongLong(), 9, 10, QLatin1Char('0')));
        EXPECT_EQ(chave.mid(34, 1), QStringLiteral("1"));
        // The eight-digit code is also stored in a column of its own; the key and that column must
        // agree.
        EXPECT_EQ(chave.mid(35, 8), l.value(1).toString());
        // The check digit is worked out again from the first 43 digits, so a change to any one
        // part of the key without a new digit is caught here.
        EXPECT_EQ(chave.right(1), QString::number(core::digitoModulo11(chave.left(43))));
        codigos << chave.mid(35, 8);
    }
    EXPECT_NE(codigos[0], codigos[1]) << "each NF-e has a code of its own";
}

// --- The TX2 and the XML ---------------------------------------------------------------------

TEST_F(NotaAvulsaNFe, EachLineCarriesItsNcmCfopAndTaxGroups) {
    fecha(9184001);
    // The text is read back into fields instead of being compared whole, so the order of fields
    // and those not listed below do not matter to this test.
    const Registro r = leRegistro(tx2(nfe(9184001).toInt()).NFe);
    // The cases index the items from 0 to 5 without a check of their own; this assertion makes
    // those accesses valid.
    ASSERT_EQ(r.itens.size(), 6);
    // One expected field of one item. The item counts from 0 while the failure message counts from
    // 1, as the lines of the note do. Values are compared as text, so the decimals are part of
    // what is tested: quantities and most rates carry four, amounts two.
    struct Caso {
        int item;
        const char* campo;
        const char* valor;
    } casos[] = {
        {0, "NCM_I05", "02013000"},
        {0, "CFOP_I08", "5101"},
        {0, "QCOM_I10", "48.3750"},
        {0, "VPROD_I11", "3042.79"},
        {0, "CST_N12", "00"},
        {0, "VBC_N15", "3042.79"},
        {0, "PICMS_N16", "12.0000"},
        {0, "VICMS_N17", "365.13"},
        {0, "CST_Q06", "01"},
        {0, "VPIS_Q09", "50.21"},
        {0, "VCOFINS_S11", "231.25"},
        {0, "CST_O09", "53"},
        // the ribs: base reduced by 41.67 %
        {1, "CST_N12", "20"},
        {1, "PREDBC_N14", "41.6700"},
        {1, "VBC_N15", "1316.49"},
        {1, "VICMS_N17", "157.98"},
        // the sausage under substitution
        {2, "CFOP_I08", "5401"},
        {2, "CST_N12", "10"},
        {2, "MODBCST_N18", "4"},
        {2, "VBCST_N21", "1254.96"},
        {2, "PICMSST_N22", "17.0000"},
        {2, "VICMSST_N23", "105.77"},
        // the boxes with IPI
        {3, "NCM_I05", "39231090"},
        {3, "CST_O09", "50"},
        {3, "VBC_O10", "430.44"},
        {3, "PIPI_O13", "9.7500"},
        {3, "VIPI_O14", "41.97"},
        // the charcoal, ST withheld by the supplier
        {4, "CST_N12", "60"},
        {4, "VBCSTRET_N26", "360.84"},
        {4, "PST_N26A", "17.0000"},
        {4, "VICMSSUBSTITUTO_N26B", "40.80"},
        {4, "VICMSSTRET_N27", "20.54"},
        {4, "CST_Q06", "06"},
        // the bones, exempt
        {5, "CST_N12", "40"},
        {5, "CST_Q06", "07"},
        {5, "QCOM_I10", "85.6000"},
    };
    // Worked for the ribs: a price of 2256.97 less 41.67 % leaves the base 1316.49, and 12 % of
    // that is 157.98. For the charcoal, 17 % of 360.84 is 61.34; less the supplier's own 40.80 the
    // withheld tax is 20.54. For the boxes, 9.75 % of 430.44 gives 41.97 of IPI.
    for (const Caso& c : casos)
        EXPECT_EQ(r.itens[c.item].value(QString::fromLatin1(c.campo)), QString::fromLatin1(c.valor))
            << "item " << c.item + 1 << " " << c.campo;
    // Untaxed groups carry no base: the exempt line has no ICMS values, the withheld line no own ICMS.
    EXPECT_FALSE(r.itens[5].contains(QStringLiteral("VBC_N15")));
    EXPECT_FALSE(r.itens[4].contains(QStringLiteral("VICMS_N17")));
    // The total is products plus ST plus IPI: 7033.16 + 105.77 + 41.97 = 7180.90. ICMS, PIS and
    // COFINS are inside the price and are not added. Here the text keeps its final zero, unlike
    // the rendered rows.
    EXPECT_EQ(r.nota.value(QStringLiteral("VNF_W16")), QStringLiteral("7180.90"));
    // Only the sausage adds to this sum: 17 % of 1254.96 is 213.34, less its own ICMS of 107.57,
    // leaves 105.77. The charcoal's ST was collected earlier and must not be counted again.
    EXPECT_EQ(r.nota.value(QStringLiteral("VST_W06")), QStringLiteral("105.77"));
}

// This note goes to another state and to a buyer who is not an ICMS taxpayer; both conditions
// together bring in the group for the destination's share.
TEST_F(NotaAvulsaNFe, TheInterstateSaleToAConsumerCarriesTheDestinationsDifal) {
    fecha(9184002);
    const Registro r = leRegistro(tx2(nfe(9184002).toInt()).NFe);
    ASSERT_EQ(r.itens.size(), 1);
    // The share is the gap between the two rates on the same base: 18 % less 12 % of 990.76 is
    // 59.45. All of it goes to the destination (100 %), so the sender's state is written as 0.00
    // and not left out.
    for (const auto& [campo, valor] :
         std::initializer_list<std::pair<const char*, const char*>>{{"CFOP_I08", "6108"},
                                                                    {"VBCUFDEST_NA03", "990.76"},
                                                                    {"PICMSUFDEST_NA07", "18.0000"},
                                                                    {"PICMSINTER_NA09", "12.00"},
                                                                    {"PICMSINTERPART_NA11", "100.0000"},
                                                                    {"VICMSUFDEST_NA15", "59.45"},
                                                                    {"VICMSUFREMET_NA17", "0.00"}})
        EXPECT_EQ(r.itens[0].value(QString::fromLatin1(campo)), QString::fromLatin1(valor)) << campo;
    // With a single line, the note's total must equal that line's share.
    EXPECT_EQ(r.nota.value(QStringLiteral("VICMSUFDEST_W04E")), QStringLiteral("59.45"));
    // The stored row must tell the same story as the TX2: a recipient in SP with taxpayer
    // indicator 9, where the first note's has 1, and freight mode 1 where that note has 0.
    EXPECT_EQ(linha(QStringLiteral("SELECT NF.DEST_UF, NF.DEST_CODIGO_MUNICIPIO, NF.DEST_INDICADOR_IE, "
                                   "NF.MODALIDADE_FRETE, (SELECT TIPO_PAGAMENTO FROM ZELTA_NFE.NOTA_FISCAL_PAGAMENTO P "
                                   "WHERE P.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) FROM ZELTA_NFE.NOTA_FISCAL NF, "
                                   "ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 9184002 "
                                   "AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")),
              QStringLiteral("SP|3550308|9|1|15"));
}

// Follows the whole road of an NF-e: stored rows, TX2, XML, signature, schema, sending, receipt,
// protocol. Both notes take it, so the withheld, relieved and interstate groups all pass the
// schema.
TEST_F(NotaAvulsaNFe, TheXmlMeetsThePublishedSchemaAndTheAuthorityAuthorisesIt) {
    fecha(9184001);
    fecha(9184002);
    // The folder holds the certificate, the list of servers and the saved XML. It is declared
    // before the double and the component, so it is destroyed after them and they never outlive
    // their files.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString senha = QStringLiteral("Cert#2030!");
    criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), senha, 300, true);
    // The double is given the routine that verifies signatures, so the signing step is put to the
    // test too, not only the contents of the XML.
    netdoubles::SefazNFeDouble sefaz{VerificarAssinaturasNFe};
    TspdNFe componente;
    componente.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
    componente.SenhaCertificado = senha;
    componente.UF = QStringLiteral("MS");
    // The double writes a list of servers for this state and returns its path; through that list
    // the component's calls for the test environment reach the double.
    componente.ArquivoServidoresHom =
        sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MS"));
    componente.DiretorioXmlDestinatario = pasta.filePath(QStringLiteral("xml")) + u'/';
    for (int nota : {9184001, 9184002}) {
        SCOPED_TRACE(nota);
        // Read from the inside out: the NF-e's rows become TX2, the TX2 text becomes XML of the
        // named layout, and the XML is signed. Signing comes last because any later change to the
        // content would invalidate the signature.
        const QString assinado = componente.AssinarNota(componente.ConverterLoteParaXml(
            textoTX2(tx2(nfe(nota).toInt()).NFe), TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the schema's own messages.
        EXPECT_EQ(netdoubles::errosEsquemaNotas(assinado), QStringList()) << assinado.toStdString();
        const TRetornoManager envio = LerRetornoEnvioCTeMDFe(componente.EnviarNF(QStringLiteral("1"), assinado));
        // 103 says only that the batch was received. Without it there is no receipt to ask about,
        // so the test stops and prints what the double objected to.
        ASSERT_EQ(envio.situacao, QStringLiteral("103")) << sefaz.errosEsquemaRecebidos().join(u'\n').toStdString();
        const TRetornoRecibo recibo = LerRetornoReciboNFe(componente.ConsultarRecibo(envio.recibo), 1);
        // 104 means that the batch was processed and says nothing of the note in it; the note's
        // own result is the 100 in its protocol, checked below.
        EXPECT_EQ(recibo.cStat, QStringLiteral("104"));
        ASSERT_EQ(recibo.protNFe.size(), 1);
        EXPECT_EQ(recibo.protNFe.at(0).situacao, QStringLiteral("100"));
        // The authority answers with the key it read from the XML. That it equals the stored one
        // shows that conversion and signing kept the key made at the close.
        EXPECT_EQ(recibo.protNFe.at(0).chaveAcesso,
                  db.value(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I"),
                           params({{QStringLiteral("I"), nfe(nota)}}))
                      .toString());
    }
}

// Closing with the layout check faturex installs: a note whose NF-e the
// published schema accepts closes; one it refuses (a customer's phone of two
// digits) stays open, the clerk told which note and what the schema says, and
// no NF-e row is left of it.
TEST_F(NotaAvulsaNFe, ClosingHandsOverOnlyAnNFeThePublishedSchemaAccepts) {
    RegistraConferenciaNFeSaida();
    // The check is registered for the whole process, so it must be removed even when an ASSERT
    // leaves the test early; otherwise later tests would close their notes under it. The guard
    // needs its name: an unnamed one would run at the end of this statement.
    auto remove = qScopeGuard([] { net::defineConferenciaNFe({}); });
    // The accepted close comes first, with the check already in place. It shows that the refusal
    // below is due to the phone and not to a check that turns every note away.
    fecha(9184002);
    EXPECT_EQ(db.value(QStringLiteral("SELECT NF.SITUACAO FROM ZELTA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :I"),
                       params({{QStringLiteral("I"), nfe(9184002)}}))
                  .toString(),
              QStringLiteral("D"));

    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET FONE = '12' WHERE CODIGO_CLIENTE = 2001"));
    // The steps of fecha are repeated by hand because it expects the form to close and the titles
    // to be generated, and here neither may happen.
    ExecutaNotaAvulsa(false);
    TF_Nota_Avulsa& j = *F_Nota_Avulsa;
    for (QCheckBox* c : {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas}) c->setChecked(true);
    j.B_LocalizaClick(nullptr);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 9184001));
    QString recusa;
    runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
        // The refusal is caught inside the handler, so its text can be examined later and the
        // form, still open, can be left through its own questions.
        try {
            d.b_conferir_notaClick();
        } catch (const std::exception& e) {
            recusa = QString::fromUtf8(e.what());
        }
        // The clerk leaves the note as it was: nothing of the refused close is kept.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        // Both answers are queued before the form is closed, as closing it raises the questions:
        // no to saving the changed data, no to generating titles.
        dialogs.expect(QStringLiteral("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"),
                       ui::mrNo);
        d.close();
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    dialogs.verify();
    j.free();
    // The message must name the note by 12701, the number the clerk knows, and not by the internal
    // key 9184001.
    EXPECT_TRUE(
        recusa.contains(QStringLiteral("Nota fiscal 12701 não pode ser fechada: o XML da NF-e que ela gera é "
                                       "recusado pelo leiaute da NF-e.\n")))
        << recusa.toStdString();
    // The schema's complaint has to come through with both the field and the offending value,
    // since these tell the clerk what to correct in the customer's record.
    EXPECT_TRUE(recusa.contains(QStringLiteral("fone")) && recusa.contains(QStringLiteral("'12'")))
        << recusa.toStdString();
    EXPECT_TRUE(nfe(9184001).isNull());
    // An open note has a null state, and a comparison with null would say little; NVL turns it
    // into "-", which is plainly different from the closed state G.
    EXPECT_NE(db.value(QStringLiteral("SELECT NVL(SITUACAO, '-') FROM ZELTA_MAT.NOTA_SAIDA WHERE "
                                      "SEQUENCIAL_NOTA_SAIDA = 9184001"))
                  .toString(),
              QStringLiteral("G"));
}

// The instalments the titles trigger writes after closing belong to what is
// handed over: an instalment the layout refuses (a title due in 2106, a year
// the layout's dates cannot hold) is refused with its write, and the NF-e
// keeps the instalments it had.
TEST_F(NotaAvulsaNFe, TheInstalmentsWrittenAfterClosingAreCheckedToo) {
    RegistraConferenciaNFeSaida();
    auto remove = qScopeGuard([] { net::defineConferenciaNFe({}); });
    fecha(9184001);
    // MIN picks one of the two titles in a repeatable way. As an aggregate it returns a row even
    // when there are no titles, with a null in it, hence the assertion that follows.
    const QVariant titulo = db.value(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM "
                                                    "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 9184001"));
    ASSERT_FALSE(titulo.isNull());
    // Called before and after the refused write, it looks at the stored instalments each time, so
    // the two texts can be compared directly.
    const auto parcelas = [&] {
        return linha(QStringLiteral("SELECT NUMERO_PARCELA, VALOR FROM ZELTA_NFE.NOTA_FISCAL_DUPLICATA WHERE "
                                    "ID_NOTA_FISCAL = %1 ORDER BY NUMERO_PARCELA")
                         .arg(nfe(9184001).toLongLong()));
    };
    // The link is what the trigger acts on, so the date is changed first, the link deleted next
    // and then inserted again: the new insert is the write that carries the year 2106 to the NF-e.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('10/01/2106', 'DD/MM/YYYY') "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
            params({{QStringLiteral("T"), titulo}}));
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
            params({{QStringLiteral("T"), titulo}}));
    // Taken after the link is deleted and right before the insert, so the comparison isolates the
    // effect of the refused write.
    const QString antes = parcelas();
    QString recusa;
    try {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA) VALUES (:T, 9184001)"),
                params({{QStringLiteral("T"), titulo}}));
    } catch (const std::exception& e) {
        recusa = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(recusa.contains(QStringLiteral("recusado pelo leiaute da NF-e"))) << recusa.toStdString();
    EXPECT_EQ(parcelas(), antes);
    // The insert that raised the error must leave no row behind; otherwise the title would count
    // as linked although its instalment was refused.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE "
                                      "SEQUENCIAL_TITULO_RECEBER = :T"),
                       params({{QStringLiteral("T"), titulo}}))
                  .toInt(),
              0);
}

// An open note has no NF-e yet: its list names the state and says so, never blanks.
TEST_F(NotaAvulsaNFe, TheListNamesTheStateOfAnOpenNoteWithoutNFe) {
    ExecutaNotaAvulsa(false);
    TF_Nota_Avulsa& j = *F_Nota_Avulsa;
    for (QCheckBox* c : {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas}) c->setChecked(true);
    j.B_LocalizaClick(nullptr);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 9184001));
    // Makes sure of the premise: the state is null in the table, so the words tested next come
    // from the list's query and not from stored data.
    ASSERT_TRUE(j.Q_Nota_Saida.fieldByName("SITUACAO").isNull()) << "the demo's note 12701 is open";
    EXPECT_EQ(j.Q_Nota_Saida.fieldByName("DESC_SITUACAO").asString(), QStringLiteral("Aberta"));
    EXPECT_EQ(j.Q_Nota_Saida.fieldByName("DESC_FORMA_EMISSAO").asString(), QStringLiteral("Sem NF-e"));
    j.free();
}

// --- The note's life -------------------------------------------------------------------------

TEST_F(NotaAvulsaNFe, ReopeningAndClosingAgainRewritesTheNFeInTypingButNeverOneSent) {
    fecha(9184002);
    // Kept from the first close, to show that the later ones work on the same NF-e instead of
    // making another.
    const QVariant id = nfe(9184002);
    // Reopened, a line's price corrected, closed again: the same NF-e, with the new values.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 9184002"));
    // Total, base and tax are changed together so that the line stays consistent: 12 % of 1008.99
    // is 121.08. The line stood at 990.76 before, so an NF-e left unrewritten would show.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET VALOR_UNITARIO = 81.3700, VALOR_TOTAL = 1008.99, "
        "BASE_CALCULO_ICMS = 1008.99, VALOR_ICMS_NFE = 121.08 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9184021"));
    // From here on the close is a plain UPDATE to state G, without the form: the NF-e is made in
    // the database, whatever sets the state.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 9184002"));
    EXPECT_EQ(nfe(9184002), id);
    // The count of 1 matters as much as the sums: the old item must be replaced, not joined by a
    // second one.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*), SUM(VALOR_PRODUTO), SUM(VALOR_ICMS) FROM ZELTA_NFE.ITEM_NOTA "
                                   "WHERE ID_NOTA_FISCAL = %1")
                        .arg(id.toString())),
              QStringLiteral("1|1008.99|121.08"));
    // Once authorised the NF-e is what the authority holds: closing again changes nothing.
    db.exec(
        QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = %1").arg(id.toString()));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 9184002"));
    // A total of 1.00 is far from the 1008.99 held by the NF-e, so a rewrite of the authorised one
    // could not go unnoticed.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = 1.00 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9184021"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 9184002"));
    EXPECT_EQ(linha(QStringLiteral("SELECT SUM(VALOR_PRODUTO) FROM ZELTA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = %1")
                        .arg(id.toString())),
              QStringLiteral("1008.99"));
}

// The note's freight is shared by its lines in cents (the last takes the rest)
// as the NF-e is made, also when a print's statement issues the note.
TEST_F(NotaAvulsaNFe, TheNotesFreightIsSharedByTheItemsOfItsNFe) {
    // The freight is typed on the note alone and must be there before the state changes, because
    // the sharing takes place as the NF-e is made.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = 125.37 WHERE SEQUENCIAL_NOTA_SAIDA = 9184001"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 9184001"));
    const QString id = nfe(9184001).toString();
    // The id is pasted into the SQL below; an empty one would turn a missing NF-e into a confusing
    // syntax error.
    ASSERT_FALSE(id.isEmpty());
    // COUNT of a column skips nulls, so 6 proves that each line got a share, and the exact sum
    // proves that no cent was lost in rounding.
    EXPECT_EQ(linha(QStringLiteral("SELECT SUM(VALOR_FRETE), COUNT(VALOR_FRETE) FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                                   "WHERE SEQUENCIAL_NOTA_SAIDA = 9184001")),
              QStringLiteral("125.37|6"));
    // The freight enters the total once: 7180.90 + 125.37 = 7306.27. The items' shares must add up
    // to the same freight.
    EXPECT_EQ(linha(QStringLiteral("SELECT NF.VALOR_FRETE, NF.VALOR_TOTAL, (SELECT SUM(I.VALOR_FRETE) FROM "
                                   "ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) "
                                   "FROM ZELTA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = %1")
                        .arg(id)),
              QStringLiteral("125.37|7306.27|125.37"));
}

// Regenerating a stand-alone note's NF-e (origin "A") writes it again from the
// note's lines while it is in typing, and drops its stored XML.
TEST_F(NotaAvulsaNFe, RegeneratingTheNFeOfAStandAloneNoteRewritesItFromItsLines) {
    fecha(9184002);
    const QString id = nfe(9184002).toString();
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<NFe/>' WHERE ID_NOTA_FISCAL = %1").arg(id));
    // The code is typed on the note's line with its dots, while the NF-e is expected to hold the
    // bare digits: 0201.20.20 becomes 02012020.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET CODIGO_NCM = '0201.20.20' "
                           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9184021"));
    db.exec(QStringLiteral("BEGIN ZELTA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(9184002, 'A', 1); END;"));
    // NVL shows the emptied XML column as "-", so both effects, the new code and the dropped XML,
    // are read in one row.
    EXPECT_EQ(linha(QStringLiteral("SELECT I.CODIGO_NCM, NVL(NF.ARQUIVO_NFE, '-') FROM ZELTA_NFE.ITEM_NOTA I, "
                                   "ZELTA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = %1 "
                                   "AND I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL")
                        .arg(id)),
              QStringLiteral("02012020|-"));
    // Regenerating keeps the row and its id, so the note's link stays valid.
    EXPECT_EQ(nfe(9184002).toString(), id);
}

// The demo closes note 9184002 as the clerk would: its NF-e is the road's, in
// typing with its key, line, DIFAL and the instalment of its title at sight.
TEST_F(NotaAvulsaNFe, TheDemosClosedNoteHasTheNFeTheRoadMakes) {
    // The script runs on top of the rows from SetUp and closes the note without any form. The
    // total stays at 990.76 with a DIFAL of 59.45 beside it: the DIFAL is owed to the destination
    // and is not charged on the note.
    carregaDemo(db, QStringLiteral("9m_nota_avulsa_nfe_fechada.sql"));
    EXPECT_EQ(linha(QStringLiteral("SELECT N.SITUACAO, NF.SITUACAO, LENGTH(NF.CHAVE_ACESSO), NF.VALOR_TOTAL, "
                                   "NF.VALOR_ICMS_UF_DEST, (SELECT COUNT(*) FROM ZELTA_NFE.ITEM_NOTA I "
                                   "WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), (SELECT SUM(D.VALOR) FROM "
                                   "ZELTA_NFE.NOTA_FISCAL_DUPLICATA D WHERE D.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) "
                                   "FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_NFE.NOTA_FISCAL NF "
                                   "WHERE N.SEQUENCIAL_NOTA_SAIDA = 9184002 AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")),
              QStringLiteral("G|D|44|990.76|59.45|1|990.76"));
    EXPECT_TRUE(nfe(9184001).isNull()) << "the other note stays open";
}

// The same note is led through four situations, one change at a time, so each answer has a single
// cause.
TEST_F(NotaAvulsaNFe, PaperOrNFeFollowsTheCompanysModeAndTheNotesNFe) {
    // Asks the database's own function: 1 means that the note is printed on paper, 0 that its NF-e
    // takes the place of paper.
    const auto papel = [&](int nota) {
        return db
            .value(QStringLiteral("SELECT ZELTA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL(:N) FROM DUAL"),
                   params({{QStringLiteral("N"), nota}}))
            .toInt();
    };
    EXPECT_EQ(papel(9184001), 1) << "open, no NF-e yet";
    fecha(9184001);
    EXPECT_EQ(papel(9184001), 0) << "closed at a company that issues NF-e";
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_MANUAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 9184001"));
    EXPECT_EQ(papel(9184001), 1) << "printed by hand";
    // The manual flag is put back first; left at 1 it would explain the last answer by itself and
    // the company's setting would go untested.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_MANUAL = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 9184001"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 10"));
    EXPECT_EQ(papel(9184001), 1) << "a company without NF-e prints on paper";
}

TEST_F(NotaAvulsaNFe, ACompanyWithoutNFeClosesWithoutAnNFeRow) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 10"));
    // The whole table is counted, not only the note's link, so an NF-e row made but left unlinked
    // would be found too.
    const int antes = db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL")).toInt();
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 9184002"));
    EXPECT_TRUE(nfe(9184002).isNull());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL")).toInt(), antes);
}

// At a company issuing NF-e in production, a closed note has its NF-e: the
// browser's Cancel sends the clerk to the issuer instead of cancelling it as paper.
TEST_F(NotaAvulsaNFe, CancelOfANoteWithItsNFeAtAProductionCompanyGoesToTheIssuer) {
    // Done before the close, so the NF-e is already made under the production setting; it replaces
    // the test environment chosen in SetUp.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1, TIPO_EMISSOR = 1 "
                       "WHERE CODIGO_EMPRESA = 10"));
    fecha(9184001);
    // fecha has freed its browser, so a new one is opened and searched; its rows therefore include
    // the link made by the close.
    ExecutaNotaAvulsa(false);
    TF_Nota_Avulsa& j = *F_Nota_Avulsa;
    for (QCheckBox* c : {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas}) c->setChecked(true);
    j.B_LocalizaClick(nullptr);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 9184001));
    EXPECT_FALSE(j.Q_Nota_Saida.fieldByName("ID_NOTA_FISCAL").isNull()) << "the list sees the note's NF-e";
    // The notice is announced before the button is pressed. That the note is still in state G
    // below shows that the message replaced the cancelling and did not merely precede it.
    dialogs.expect(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Zelta."));
    j.b_cancelaClick(nullptr);
    dialogs.verify();
    EXPECT_EQ(linha(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9184001")),
              QStringLiteral("G"));
}

// --- The taxation summary --------------------------------------------------------------------

TEST_F(NotaAvulsaNFe, TheTaxationSummaryHasEveryTaxOfTheLinesByTaxKindNatureAndRate) {
    // The summary is generated straight from the lines of a note still open; neither a close nor
    // an NF-e is needed for it.
    db.exec(QStringLiteral("BEGIN ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(9184001); END;"));
    // The text is kept with a placeholder for the note's key because it serves both notes. The
    // order by tax, kind, nature and rate fixes the sequence of the rendered rows.
    const QString sql = QStringLiteral(
        "SELECT CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, ALIQUOTA, BASE_CALCULO, "
        "IMPOSTO_DEBITADO, ORIGEM FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1 "
        "ORDER BY 1, 2, 3, 4");
    // Lines that share tax, kind, nature and rate are summed: prime cut and ribs under 5101 give
    // 3042.79 + 1316.49 = 4359.28 and 365.13 + 157.98 = 523.11. PIS and COFINS take the ribs at
    // full price, so their base is 3042.79 + 2256.97 = 5299.76. The charcoal and the bones have
    // ICMS rows without tax and none for PIS or COFINS.
    EXPECT_EQ(linha(sql.arg(9184001)), QStringLiteral("1|1|5101|12|4359.28|523.11|A;"
                                                      "1|1|5102|12|430.44|51.65|A;"
                                                      "1|1|5401|12|896.4|107.57|A;"
                                                      "1|2|5101|0|115.56|0|A;"
                                                      "1|3|5405|0|291|0|A;"
                                                      "1|5|5401|17|1254.96|105.77|A;"
                                                      "2|1|5102|9.75|430.44|41.97|A;"
                                                      "3|1|5101|1.65|5299.76|87.45|A;"
                                                      "3|1|5102|1.65|430.44|7.1|A;"
                                                      "3|1|5401|1.65|896.4|14.79|A;"
                                                      "4|1|5101|7.6|5299.76|402.78|A;"
                                                      "4|1|5102|7.6|430.44|32.71|A;"
                                                      "4|1|5401|7.6|896.4|68.13|A"));
    // Run again (every item save does): the generated rows are written anew, never twice.
    db.exec(QStringLiteral("BEGIN ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(9184001); END;"));
    // 13 is the number of rows listed above: six of ICMS, one of IPI, three each of PIS and
    // COFINS. A second run that only added would give 26.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = "
                                      "9184001"))
                  .toInt(),
              13);
    // The DIFAL of the interstate sale is the destination's difference.
    db.exec(QStringLiteral("BEGIN ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(9184002); END;"));
    // The DIFAL row carries the destination's rate of 18 but only the difference as tax: 178.34 at
    // 18 % less 118.89 at 12 % is 59.45.
    EXPECT_EQ(linha(sql.arg(9184002)), QStringLiteral("1|1|6108|12|990.76|118.89|A;"
                                                      "1|4|6108|18|990.76|59.45|A;"
                                                      "3|1|6108|1.65|990.76|16.35|A;"
                                                      "4|1|6108|7.6|990.76|75.3|A"));
}

TEST_F(NotaAvulsaNFe, ATaxTheClerkTypedByHandIsLeftToThatRow) {
    // The row is inserted without ORIGEM, which is what sets a typed row apart from the generated
    // ones marked A.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                       "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                       "ALIQUOTA, IMPOSTO_DEBITADO) VALUES (ZELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, 9184002, 1, 1, "
                       "6108, 990.76, 12, 118.89)"));
    db.exec(QStringLiteral("BEGIN ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(9184002); END;"));
    // The typed row stands for its whole tax: besides the ordinary ICMS row, the DIFAL row (1|4)
    // generated for this note in the test above is absent too. PIS and COFINS, which nobody typed,
    // are generated as usual.
    EXPECT_EQ(linha(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, NVL(ORIGEM, '-') "
                                   "FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9184002 "
                                   "ORDER BY 1, 2")),
              QStringLiteral("1|1|-;3|1|A;4|1|A"));
}

} // namespace
} // namespace zelta::test
