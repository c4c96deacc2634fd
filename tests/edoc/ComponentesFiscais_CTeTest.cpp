// The CT-e component's road: the TX2 the CT-e writer produces converted to
// the CT-e 4.00 XML (checked against the authority's schema), signed and
// verified back, and sent to a double of the state's synchronous reception
// that unpacks it, checks schema and signature and answers with the
// published codes and texts.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_Nativo.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/netdoubles/SefazDestinatarioDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using netdoubles::FakeReply;
using netdoubles::SefazDestinatarioDouble;

const QString kSenha = QStringLiteral("Cte#4711!");
// Reads as state 51, year and month 2612, CNPJ 11222333000181, model 57, series 001, number
// 000004501, form 1, code 00003001 and check digit 0. These offsets are what the left and mid
// calls below count on.
const QString kChave = QStringLiteral("51261211222333000181570010000045011000030010");

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    // A file that cannot be opened gives an empty string, so the comparison that uses it fails
    // instead of the test stopping here.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The TX2 the CT-e writer wrote for bill 4501 (a road CT-e of layout 4.00).
QString tx2Golden(const char* nome) {
    // The format line is put in front of the stored text. With a missing golden file only that
    // line remains, which the converter refuses as holding no CT-e.
    return QStringLiteral("Formato=tx2\n") + leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/") + QLatin1String(nome));
}

// Bill 4501 with its NF-e alone: the layout takes one kind of document per bill.
QString tx2NFe() {
    QString tx2 = tx2Golden("cte_3001_400.tx2");
    for (const char* grupo : {"InfNF", "InfOutros"}) {
        // The line break belongs to the marker: without it "incluirInfNF" would also match the
        // start of "incluirInfNFe" and cut the note these tests need.
        const QString inicio = QStringLiteral("incluir") + QLatin1String(grupo) + u'\n';
        const QString fim = QStringLiteral("salvar") + QLatin1String(grupo) + u'\n';
        const qsizetype a = tx2.indexOf(inicio);
        const qsizetype b = tx2.indexOf(fim, a);
        // Removes from the opening marker through the closing one. With a = 100, b = 150 and the
        // 12 characters of "salvarInfNF" and its line break, 62 characters go. Only the first
        // group of each kind is cut, and an absent group leaves the text as it was.
        if (a >= 0 && b > a) tx2.remove(a, b + fim.size() - a);
    }
    return tx2;
}

// Turns an exception into its message so that a table of cases can compare texts. When nothing is
// thrown the result is "no error", so a check for an expected message fails instead of passing by
// accident.
QString erroDe(const std::function<void()>& operacao) {
    try {
        operacao();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("no error");
}

// Every element of that local name, in document order.
void junta(const QDomElement& e, const QString& nome, QList<QDomElement>& achados) {
    // Walks depth first, adding a match before going into its children, which gives document
    // order. The element passed in is not tested itself, so the root of a document is never
    // counted.
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        if (f.localName() == nome || f.tagName() == nome) achados << f;
        junta(f, nome, achados);
    }
}
QList<QDomElement> elementos(const QString& xml, const QString& nome) {
    QDomDocument doc;
    // The second argument turns on namespace processing, which fills the localName that junta
    // compares. A parse failure is not reported here; it shows as an empty list.
    doc.setContent(xml, true);
    QList<QDomElement> achados;
    junta(doc.documentElement(), nome, achados);
    return achados;
}
QString textoDe(const QString& xml, const QString& nome) {
    const QList<QDomElement> lista = elementos(xml, nome);
    // The marker keeps a missing element apart from one that is present but empty. Only the first
    // match is read, so repeated elements also need contaElementos.
    return lista.isEmpty() ? QStringLiteral("<none>") : lista.first().text();
}
int contaElementos(const QString& xml, const QString& nome) { return int(elementos(xml, nome).size()); }

// The schema's complaints about the document, one a line; empty when it is valid.
std::string esquema(const QString& xml, const char* arquivo) {
    return netdoubles::errosEsquema(xml, QLatin1String(arquivo)).join(u'\n').toStdString();
}

// Gives each test its own folder, certificate, authority double and component. pasta is declared
// first and therefore destroyed last, so the folder outlives the objects that use files in it.
class ComponenteCTe : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        // The certificate has to be created under the same path and password that the component is
        // given in the next two lines.
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), kSenha, 300, true);
        cte.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
        cte.SenhaCertificado = kSenha;
        // The list names MT alone, matching the UF set below. The address the component finds
        // there leads to the double, so no request leaves the test.
        cte.ArquivoServidoresHom =
            sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), {QStringLiteral("MT")});
        cte.CNPJ = QStringLiteral("11222333000181");
        cte.UF = QStringLiteral("MT");
        // The closing slash matters: the kept file's path is expected to be the folder, one slash,
        // the key and then -cte.xml.
        cte.DiretorioXmlDestinatario = pasta.path() + u'/';
    }
    void TearDown() override {
        // The double gathers its complaints during the test, and any left at the end fail it. A
        // test that provokes one sets the flag and checks the complaint itself.
        if (!problemasEsperados) {
            EXPECT_EQ(sefaz.problemas().join(u'\n').toStdString(), "");
        }
    }

    // Conversion comes first: a TX2 it refuses throws before the certificate is used.
    QString assinado(const QString& tx2) { return cte.AssinarCT(cte.GerarXMLporTX2(tx2)); }

    QTemporaryDir pasta;
    SefazDestinatarioDouble sefaz;
    TspdCTe cte;
    bool problemasEsperados = false;
};

TEST_F(ComponenteCTe, Conversao_TheWritersBillIsAValidSignedCTeOfLayout400) {
    const QString xml = cte.GerarXMLporTX2(tx2NFe());
    // The QR code's address is the server list's, here the double's.
    const QString golden = leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/cte_3001_400.xml"))
                               .trimmed()
                               .replace(QStringLiteral("@QRCODE@"), cte.EnderecoQRCode());
    // An empty address would be put in place of the marker as well, and both texts could then
    // agree while lacking the QR code's address.
    ASSERT_FALSE(cte.EnderecoQRCode().isEmpty());
    // Compared as text, not as a tree, so element order, spacing and number format all count.
    EXPECT_EQ(xml, golden) << xml.toStdString();

    const QString comAssinatura = cte.AssinarCT(xml);
    EXPECT_EQ(esquema(comAssinatura, "cte-4.00/cte_v4.00.xsd"), "");
    QString erro;
    EXPECT_EQ(VerificarAssinaturasCTe(comAssinatura, &erro), 1) << erro.toStdString();
    // A changed value after signing no longer verifies.
    QString alterado = comAssinatura;
    // One cent more keeps the document well formed, so only the signature can give the change
    // away. If the amount were not found, the text would stay valid and the next check would fail.
    alterado.replace(QStringLiteral("<vTPrest>8450.50</vTPrest>"), QStringLiteral("<vTPrest>8450.51</vTPrest>"));
    EXPECT_NE(VerificarAssinaturasCTe(alterado), 1);
}

// Every entry of the local component's CT-e mode list becomes a bill of
// layout 4.00: its form in tpEmis and in the key (EPEC is 4 there), the
// contingency's time and reason where the form is a contingency, signed and
// valid against the schema; a contingency bill without them is refused.
TEST_F(ComponenteCTe, Conversao_EveryModeOfTheListIsAValidSignedBill) {
    QStringList modos = ModosCTe(QStringLiteral("MT"));
    modos.removeDuplicates();
    ASSERT_TRUE(modos.contains(QStringLiteral("EPEC")));
    for (const QString& modo : modos) {
        SCOPED_TRACE(modo.toStdString());
        const int forma = RetornaFormaEmissaoCTeModo(modo).codigo;
        // The form is part of the key, so another form also means another check digit: form 5 in
        // place of 1 turns the final 0 into 3.
        const QString chave = core::chaveAcessoComForma(kChave, forma);
        ASSERT_EQ(chave.size(), 44);
        QString tx2 = tx2NFe();
        // Key, TPEMIS_15 and CDV_16 must change together, because the conversion compares the key
        // with both fields and refuses a bill where they disagree.
        tx2.replace(QStringLiteral("ID_3=CTe") + kChave, QStringLiteral("ID_3=CTe") + chave);
        tx2.replace(QStringLiteral("TPEMIS_15=1\n"), QStringLiteral("TPEMIS_15=%1\n").arg(forma));
        tx2.replace(QStringLiteral("CDV_16=0\n"), QStringLiteral("CDV_16=%1\n").arg(chave.right(1)));
        const bool contingencia = forma == 4 || forma == 5 || forma == 7 || forma == 8;
        if (contingencia) {
            // Converted first without the contingency fields to see the refusal, and only then
            // completed for the valid path below.
            EXPECT_TRUE(erroDe([&] { (void)cte.GerarXMLporTX2(tx2); }).contains(QStringLiteral("em contingência sem")))
                << "a contingency bill says when it began";
            tx2.replace(QStringLiteral("VERPROC_20=ZELTA 4.2.1\n"),
                        QStringLiteral("VERPROC_20=ZELTA 4.2.1\nDHCONT_602=2026-12-17T06:10:00-04:00\n"
                                       "XJUST_603=SEFAZ DE ORIGEM SEM RESPOSTA AO ENVIO\n"));
        }
        const QString xml = cte.AssinarCT(cte.GerarXMLporTX2(tx2));
        EXPECT_EQ(esquema(xml, "cte-4.00/cte_v4.00.xsd"), "");
        QString erro;
        EXPECT_EQ(VerificarAssinaturasCTe(xml, &erro), 1) << erro.toStdString();
        EXPECT_EQ(textoDe(xml, QStringLiteral("tpEmis")), QString::number(forma));
        // Index 34 counts from zero: it is the 35th digit, right after the nine digits of the
        // number.
        EXPECT_EQ(chave.mid(34, 1), QString::number(forma));
        // Checks both directions: a contingency bill has dhCont, and a normal one must not have
        // it.
        EXPECT_EQ(textoDe(xml, QStringLiteral("dhCont")) != u"<none>", contingencia);
        if (modo == u"EPEC") {
            EXPECT_EQ(forma, 4);
        }
    }
}

// The bill's own key against each field the layout writes, and every key it
// references by its digit, length and model: each is refused before anything
// is signed, with the key and the field named.
TEST_F(ComponenteCTe, Conversao_KeysAreCheckedAgainstTheBillAndByTheirDigits) {
    const QString base = tx2NFe();
    const auto troca = [&base](const QString& de, const QString& para) {
        // Guards the table: a replacement that matches nothing would hand the converter an
        // unchanged bill, and the case would say nothing about its field.
        EXPECT_TRUE(base.contains(de)) << de.toStdString();
        QString t = base;
        return t.replace(de, para);
    };
    // Closes 43 altered digits with their proper check digit, so that the refusal comes from the
    // altered field and not from the digit.
    const auto comDigito = [](const QString& k43) { return k43 + QString::number(core::digitoModulo11(k43)); };
    const auto outroDigito = [](const QString& k) {
        // Adds one to the last digit and wraps 9 to 0, which gives a single digit that is certain
        // to differ: kChave ends in 1 instead of 0.
        return k.left(43) + QString::number((k.at(43).digitValue() + 1) % 10);
    };
    const QString nfe = QStringLiteral("51261211222333000181550010000123451482135774");
    const QString anterior = QStringLiteral("51261233444555000181570010000007771000007770");
    // Positions 20 and 21 hold the model. 20 digits before it, the 2 of the new model and 21 after
    // it make the 43 that comDigito needs.
    const QString comoCTe = comDigito(nfe.left(20) + QStringLiteral("57") + nfe.mid(22, 21));
    const struct {
        const char* caso;
        QString tx2;
        QString mensagem;
    } casos[] = {
        {"state", troca(QStringLiteral("CUF_5=51\n"), QStringLiteral("CUF_5=50\n")),
         QStringLiteral("Chave de acesso %1 não confere com o CT-e: cUF 50 no CT-e, 51 na chave.").arg(kChave)},
        {"month", troca(QStringLiteral("DHEMI_13=2026-12-17"), QStringLiteral("DHEMI_13=2026-11-17")),
         QStringLiteral("ano e mês de emissão 2611 no CT-e, 2612 na chave")},
        {"issuer", troca(QStringLiteral("CNPJ_95=11222333000181\n"), QStringLiteral("CNPJ_95=11222333000262\n")),
         QStringLiteral("CNPJ do emitente 11222333000262 no CT-e, 11222333000181 na chave")},
        {"model", troca(QStringLiteral("MOD_10=57\n"), QStringLiteral("MOD_10=67\n")),
         QStringLiteral("modelo 67 no CT-e, 57 na chave")},
        {"series", troca(QStringLiteral("SERIE_11=1\n"), QStringLiteral("SERIE_11=2\n")),
         QStringLiteral("série 2 no CT-e, 001 na chave")},
        {"number", troca(QStringLiteral("NCT_12=4501\n"), QStringLiteral("NCT_12=4502\n")),
         QStringLiteral("número 4502 no CT-e, 000004501 na chave")},
        {"form", troca(QStringLiteral("TPEMIS_15=1\n"), QStringLiteral("TPEMIS_15=5\n")),
         QStringLiteral("forma de emissão 5 no CT-e, 1 na chave")},
        {"code", troca(QStringLiteral("CCT_6=00003001\n"), QStringLiteral("CCT_6=00003002\n")),
         QStringLiteral("código numérico (cCT) 00003002 no CT-e, 00003001 na chave")},
        {"cDV", troca(QStringLiteral("CDV_16=0\n"), QStringLiteral("CDV_16=3\n")),
         QStringLiteral("dígito (cDV) 3 no CT-e, 0 na chave")},
        {"own check digit",
         troca(QStringLiteral("ID_3=CTe") + kChave, QStringLiteral("ID_3=CTe") + outroDigito(kChave)),
         QStringLiteral("Chave de acesso %1 não confere com o CT-e: dígito verificador inválido.")
             .arg(outroDigito(kChave))},
        {"NF-e's check digit", troca(nfe, outroDigito(nfe)),
         QStringLiteral("Chave de acesso %1 (NF-e transportada, infNFe/chave) do CT-e %2 inválida: dígito verificador "
                        "inválido.")
             .arg(outroDigito(nfe), kChave)},
        {"NF-e's model", troca(nfe, comoCTe),
         QStringLiteral("Chave de acesso %1 (NF-e transportada, infNFe/chave) do CT-e %2 inválida: modelo 57 na chave, "
                        "esperado 55.")
             .arg(comoCTe, kChave)},
        {"NF-e's length", troca(nfe, nfe.left(43)), QStringLiteral("a chave deve ter 44 dígitos")},
        // Right digit, and a key no note can have.
        {"NF-e's state 99", troca(nfe, comDigito(QStringLiteral("99") + nfe.mid(2, 41))),
         QStringLiteral("(NF-e transportada, infNFe/chave) do CT-e %1 inválida: código de UF 99").arg(kChave)},
        {"NF-e's month 00", troca(nfe, comDigito(nfe.left(4) + QStringLiteral("00") + nfe.mid(6, 37))),
         QStringLiteral("mês de emissão 00 na chave não existe")},
        {"NF-e's CNPJ of zeros", troca(nfe, comDigito(nfe.left(6) + QString(14, u'0') + nfe.mid(20, 23))),
         QStringLiteral("CNPJ/CPF do emitente 00000000000000 na chave com dígitos inválidos")},
        {"previous CT-e's check digit", troca(anterior, outroDigito(anterior)),
         QStringLiteral("Chave de acesso %1 (CT-e do documento anterior, idDocAntEle/chCTe)")
             .arg(outroDigito(anterior))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString erro = erroDe([&] { (void)cte.GerarXMLporTX2(c.tx2); });
        // contains, because some entries give the whole message and others only the part that
        // names the field.
        EXPECT_TRUE(erro.contains(c.mensagem)) << erro.toStdString();
    }
    // The substitute bill's key of the bill it replaces (infCteSub) by the same rule.
    const QString substituto = tx2Golden("cte_3005_400_substituto.tx2");
    // The untouched substitute has to convert first; otherwise the refusal below could have
    // another cause than the altered digit.
    EXPECT_EQ(erroDe([&] { (void)cte.GerarXMLporTX2(substituto); }), QStringLiteral("no error"));
    const QString errado =
        QString(substituto)
            .replace(QStringLiteral("CHCTE_452=") + kChave, QStringLiteral("CHCTE_452=") + outroDigito(kChave));
    EXPECT_TRUE(erroDe([&] {
                    (void)cte.GerarXMLporTX2(errado);
                }).contains(QStringLiteral("(CT-e substituído, infCteSub/chCte)")));
}

TEST_F(ComponenteCTe, Conversao_EachRecordLandsInItsPlaceAndOldLayoutGroupsWriteNothing) {
    const QString xml = cte.GerarXMLporTX2(tx2NFe());
    const struct {
        const char* elemento;
        QString esperado;
        int quantos;
    } casos[] = {
        {"chave", QStringLiteral("51261211222333000181550010000123451482135774"), 1},
        {"vComp", QStringLiteral("8000.50"), 2}, // freight and toll, in the writer's order
        {"qCarga", QStringLiteral("24350.5000"), 2},
        {"chCTe", QStringLiteral("51261233444555000181570010000007771000007770"), 2},
        {"ObsCont", QStringLiteral("QBT4E21"), 4}, // two plates and two drivers
        {"vICMS", QStringLiteral("1014.06"), 1},
        {"RNTRC", QStringLiteral("12345678"), 1},
        {"hashCSRT", QStringLiteral("tt6lXO2d/oVheBDIRq8K6D+iAp0="), 1},
        // Layout 2.00's insurance, toll voucher, delivery forecast and pick-up place are not in 4.00.
        {"seg", QStringLiteral("<none>"), 0},
        {"valePed", QStringLiteral("<none>"), 0},
        {"lota", QStringLiteral("<none>"), 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.elemento);
        // Looks at the first occurrence only, so for repeated elements the expected text also
        // fixes which record comes first. The count in the next line covers the rest.
        EXPECT_EQ(textoDe(xml, QLatin1String(c.elemento)), c.esperado);
        EXPECT_EQ(contaElementos(xml, QLatin1String(c.elemento)), c.quantos);
    }
    EXPECT_FALSE(xml.contains(QLatin1String("atacadopaulista"))) << "the taker's e-mails are a setting, not a field";

    // A substitute bill: the substituted key and the taker change in infCteSub, another taker in toma4.
    const QString sub = cte.GerarXMLporTX2(tx2Golden("cte_3005_400_substituto.tx2"));
    // Names are matched with their case: chCte here is the substituted bill's key, while chCTe in
    // the table above belongs to the previous documents.
    EXPECT_EQ(textoDe(sub, QStringLiteral("chCte")), QStringLiteral("51261211222333000181570010000045011000030010"));
    EXPECT_EQ(textoDe(sub, QStringLiteral("indAlteraToma")), QStringLiteral("1"));
    EXPECT_EQ(textoDe(sub, QStringLiteral("toma")), QStringLiteral("4"));
    EXPECT_EQ(contaElementos(sub, QStringLiteral("toma4")), 1);
    EXPECT_EQ(contaElementos(sub, QStringLiteral("refNFe")), 0)
        << "the taker's documents left the substitution in 4.00";

    // The simple national's indicator alone writes its group, with its fixed CST.
    QString simples = tx2NFe();
    // The four tax lines are replaced as one block: CST 00 with 8450.50 at 12.00, which gives
    // 1014.06. They must follow each other in the TX2 exactly like this, or nothing is replaced
    // and the ICMSSN check fails.
    simples.replace(QStringLiteral("CST_609=00\nVBC_610=8450.50\nPICMS_611=12.00\nVICMS_612=1014.06\n"),
                    QStringLiteral("INDSN_635=1\n"));
    const QString sn = cte.AssinarCT(cte.GerarXMLporTX2(simples));
    EXPECT_TRUE(sn.contains(QLatin1String("<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"))) << sn.toStdString();
    EXPECT_EQ(esquema(sn, "cte-4.00/cte_v4.00.xsd"), "");
}

TEST_F(ComponenteCTe, Conversao_TextsItCannotPlaceAreRefused) {
    const QString bom = tx2NFe();
    QString tres = bom;
    tres.replace(QStringLiteral("VERSAO_2=4.00"), QStringLiteral("VERSAO_2=3.00"));
    QString desconhecido = bom;
    // The unknown field is put just before the bill's closing line, so it lies inside the bill and
    // is refused for its name, not for its place.
    desconhecido.replace(QStringLiteral("salvarCTe"), QStringLiteral("XPTO_9999=1\nsalvarCTe"));
    QString semFechar = bom;
    // Dropping only the closing line leaves InfNFe open while the rest of the bill follows.
    semFechar.replace(QStringLiteral("salvarInfNFe\n"), QString());
    QString semChave = bom;
    semChave.replace(QStringLiteral("ID_3=CTe51261211222333000181570010000045011000030010\n"), QString());
    const struct {
        const char* caso;
        QString tx2;
        const char* mensagem;
    } casos[] = {
        {"layout 3.00", tres, "leiaute 3.00"},
        {"unknown field", desconhecido, "Campo XPTO_9999"},
        {"group left open", semFechar, "sem salvar"},
        {"no key", semChave, "sem chave de acesso"},
        {"only the format line", QStringLiteral("Formato=tx2\n"), "nenhum CT-e"},
        {"field outside the bill", QStringLiteral("Formato=tx2\nCUF_5=51\n"), "fora de um CT-e"},
        // The writer's bill 4501 carries an NF-e, a paper note and another document: the authority takes one kind.
        {"documents of three kinds", tx2Golden("cte_3001_400.tx2"),
         "documentos de tipos diferentes (infNF, infNFe, infOutros)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each text must fail in the conversion itself; neither the certificate nor the double
        // takes part.
        const QString erro = erroDe([&] { cte.GerarXMLporTX2(c.tx2); });
        EXPECT_TRUE(erro.contains(QLatin1String(c.mensagem))) << erro.toStdString();
    }
}

TEST_F(ComponenteCTe, EnvioSincrono_TheReplyCarriesTheAuthorisationAndTheBillIsKept) {
    const QString xml = assinado(tx2NFe());
    // The component returns the reply as text, and LerRetornoEnvioCTeMDFe takes the status,
    // description, key and protocol out of it.
    const TRetornoManager r = LerRetornoEnvioCTeMDFe(cte.EnviarCTSincrono(xml));
    EXPECT_EQ(r.situacao, QStringLiteral("100"));
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Autorizado o uso do CT-e"));
    EXPECT_EQ(r.chaveAcesso, kChave);
    // The double builds the protocol from the key: mid(25, 12) is the number 000004501, the form 1
    // and the first two digits of the code, 00, giving 150000004501100.
    EXPECT_EQ(r.protocolo, QStringLiteral("150") + kChave.mid(25, 12));
    ASSERT_EQ(sefaz.ctesRecebidos().size(), 1);

    const QString proc = leArquivo(cte.ArquivoXmlDestinatario(kChave));
    EXPECT_EQ(cte.ArquivoXmlDestinatario(kChave),
              pasta.path() + QStringLiteral("/") + kChave + QStringLiteral("-cte.xml"));
    // The kept file is checked against the procCTe schema, not the CTe one used for the bill
    // alone, so it must hold the processed form of the document.
    EXPECT_EQ(esquema(proc, "cte-4.00/procCTe_v4.00.xsd"), "");
    EXPECT_EQ(VerificarAssinaturasCTe(proc), 1) << "the kept bill is the signed one";
}

TEST_F(ComponenteCTe, EnvioSincrono_RefusalsComeBackInTheReplyAndKeepNoFile) {
    const QString xml = assinado(tx2NFe());
    const struct {
        const char* cStat;
        const char* texto;
    } casos[] = {
        {"204", "Rejeição: Duplicidade de CT-e [nProt:150000004501100][dhAut:2026-12-20T10:15:02-04:00]"},
        {"539", "Rejeição: Duplicidade de CT-e, com diferença na Chave de Acesso"},
        {"108", "Serviço Paralisado Momentaneamente (curto prazo)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        // Sets the answer for this key before the send; each round replaces the one before, while
        // the signed bill stays the same.
        sefaz.respostaEnvioCTe(kChave, QLatin1String(c.cStat));
        const TRetornoManager r = LerRetornoEnvioCTeMDFe(cte.EnviarCTSincrono(xml));
        EXPECT_EQ(r.situacao, QLatin1String(c.cStat));
        EXPECT_EQ(r.descricaoSituacao, QString::fromUtf8(c.texto));
        // The folder is new for each test, so a file here could only come from one of these
        // refused sends.
        EXPECT_FALSE(QFile::exists(cte.ArquivoXmlDestinatario(kChave)));
    }
    // A bill changed after its signature: the authority says the signature differs.
    QString alterado = xml;
    // The key stays the same and only the amount changes, so the double has to find the difference
    // in the signature.
    alterado.replace(QStringLiteral("<vTPrest>8450.50</vTPrest>"), QStringLiteral("<vTPrest>8450.51</vTPrest>"));
    EXPECT_EQ(LerRetornoEnvioCTeMDFe(cte.EnviarCTSincrono(alterado)).situacao, QStringLiteral("297"));
    // Set before the ASSERT below: if that one fails and leaves the test, TearDown does not add a
    // second failure for the same complaint.
    problemasEsperados = true;
    ASSERT_EQ(sefaz.problemas().size(), 1);
    EXPECT_TRUE(sefaz.problemas().first().contains(QLatin1String("assinatura")));
}

TEST_F(ComponenteCTe, EnvioSincrono_UnsignedTextIsNotSentAndAStalledAuthorityTimesOut) {
    const QString xml = cte.GerarXMLporTX2(tx2NFe());
    EXPECT_TRUE(erroDe([&] { cte.EnviarCTSincrono(xml); }).contains(QLatin1String("assinado")));
    EXPECT_TRUE(
        erroDe([&] { cte.EnviarCTSincrono(QStringLiteral("<retCTe/>")); }).contains(QStringLiteral("não tem um CT-e")));
    // Both texts were turned down inside the component, before any request reached the double.
    EXPECT_EQ(sefaz.servico().requestCount(), 0);

    netdoubles::FakeService parada;
    // This second service takes the request on that path and holds back its answer, which leaves
    // the component's own time limit to end the call.
    parada.stall(QStringLiteral("POST"), QStringLiteral("/MT/CTeRecepcaoSincV4"));
    QFile lista(pasta.filePath(QStringLiteral("parada.ini")));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    // Same shape as the double's list: a section for the state and the reception address under
    // CTeRecepcaoSinc.
    lista.write(QStringLiteral("[MT]\nCTeRecepcaoSinc=%1/MT/CTeRecepcaoSincV4\n").arg(parada.baseUrl()).toUtf8());
    // Closing writes out the buffered text; the component opens the file by name and could
    // otherwise find it empty.
    lista.close();
    cte.ArquivoServidoresHom = lista.fileName();
    cte.TempoLimiteResposta = 1;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_NE(erroDe([&] { cte.EnviarCTSincrono(cte.AssinarCT(xml)); }), QStringLiteral("no error"));
    // elapsed() counts milliseconds, so the bound is ten seconds. It is wide so that a slow
    // machine does not fail the test, yet a call that ignored the limit would still be noticed.
    EXPECT_LT(relogio.elapsed(), 10'000);
    // Without an answer there is no authorisation, so no bill may be kept for the recipient.
    EXPECT_FALSE(QFile::exists(cte.ArquivoXmlDestinatario(kChave)));
}

} // namespace
} // namespace zelta::test
