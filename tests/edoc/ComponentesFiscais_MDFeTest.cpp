// The MDF-e component's conversion of the manifest writer's TX2 to the
// MDF-e 3.00 XML, checked against the authority's published schemas (the
// manifest and, on its own, its road modal), and its signature.
#include "edoc/ComponentesFiscais.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/netdoubles/SefazDestinatarioDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <QDomDocument>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// One constant serves the certificate file, the component and the contingency test that opens the
// same file again with OpenSSL, so the three cannot drift apart.
const QString kSenha = QStringLiteral("Mdfe#3003!");

// A file that cannot be opened gives an empty string, not a failure. The golden comparison below
// relies on this to notice a missing file; elsewhere the empty text shows up as a failed check.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
// EDOC_GOLDEN_DIR has to be a string literal supplied by the build, because it is joined to the
// "/" by literal concatenation before QStringLiteral sees it.
QString tx2Golden(const char* nome) { return leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/") + QLatin1String(nome)); }

// The schema errors are joined into one text, so an empty string means a valid document, and a
// comparison with "" prints every error when it fails.
std::string esquema(const QString& xml, const char* arquivo) {
    return netdoubles::errosEsquema(xml, QLatin1String(arquivo)).join(u'\n').toStdString();
}

// The road modal as a document of its own, as its schema takes it.
QString modalRodoviario(const QString& xml) {
    // The tag is looked for exactly as written, without attributes. A missing opening tag gives a
    // < 0, and a missing closing one gives b = -1, which b < a catches.
    const qsizetype a = xml.indexOf(QStringLiteral("<rodo>"));
    const qsizetype b = xml.indexOf(QStringLiteral("</rodo>"));
    if (a < 0 || b < a) return {};
    // Cut loose from the manifest, the fragment loses the namespace it inherited, so the opening
    // tag is rewritten with it. The 6 skips "<rodo>" and the 7 takes in "</rodo>": with a = 100
    // and b = 500 the call is mid(106, 401), which ends on index 506, the last character of the
    // closing tag.
    return QStringLiteral("<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">") + xml.mid(a + 6, b + 7 - a - 6);
}

// Namespace processing is switched on (the true argument), which is what makes localName() usable
// on the result. Text that does not parse yields a null element; its children are null and its
// texts empty, so the checks that follow fail instead of crashing.
QDomElement raizDe(const QString& xml) {
    QDomDocument d;
    d.setContent(xml, true);
    return d.documentElement();
}
// Only direct children are taken, in document order, so a count is for that one parent and an
// index follows the order in which the groups were written.
QList<QDomElement> filhos(const QDomElement& pai, const QString& nome) {
    QList<QDomElement> l;
    for (QDomElement e = pai.firstChildElement(nome); !e.isNull(); e = e.nextSiblingElement(nome)) l << e;
    return l;
}
// Takes the first child of each name, step by step; where a name repeats, use filhos instead. Once
// a step is missing the element stays null to the end and its text() is empty, so an expected
// empty text also matches an element that is not there.
QDomElement caminho(QDomElement e, const QString& passos) {
    for (const QString& p : passos.split(u'/')) e = e.firstChildElement(p);
    return e;
}

// Turns an expected exception into text that can be searched. When nothing is thrown the result is
// "no error", which contains none of the expected messages, so an accepted bad input fails its
// check and says why. Only exceptions derived from std::exception are caught.
QString erroDe(const std::function<void()>& operacao) {
    try {
        operacao();
    } catch (const std::exception& e) {
        // The messages carry Portuguese accents, so the bytes are read as UTF-8; the expected
        // texts are compared in the same form.
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("no error");
}

// GoogleTest builds this fixture anew for each test, so the folder, the double's replies and the
// component's state are not shared. The folder is declared first and therefore destroyed last,
// after the double and the component that hold paths into it.
class ComponenteMDFe : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here also keeps the test body from running, so no test goes on without a
        // folder.
        ASSERT_TRUE(pasta.isValid());
        // The certificate must exist before any signing, and the component is given the same path
        // and password just below.
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), kSenha, 300, true);
        mdfe.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
        mdfe.SenhaCertificado = kSenha;
        // Issuer and state agree with the golden manifest, whose key begins with 51 and carries
        // this CNPJ. MT is also the section written to the server list and the first part of the
        // paths under which the double records requests.
        mdfe.CNPJ = QStringLiteral("11222333000181");
        mdfe.UF = QStringLiteral("MT");
        // Never the working folder: what one test keeps must not reach the next.
        mdfe.DiretorioXmlDestinatario = pasta.filePath(QStringLiteral("xml/"));
        // The double writes the list that leads the component to it and returns the path. The QR
        // code test later edits this same file.
        mdfe.ArquivoServidoresHom =
            sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), {QStringLiteral("MT")});
    }
    QTemporaryDir pasta;
    netdoubles::SefazDestinatarioDouble sefaz;
    TspdMDFe mdfe;
};

TEST_F(ComponenteMDFe, TheWritersRecordsAreValidSignedManifestsOfLayout300) {
    for (const char* arquivo : {"mdfe_2001_ciot_pedagio.tx2", "mdfe_2002_contratante_pix.tx2",
                                "mdfe_2002_notas_anteriores.tx2"}) {
        // Names the record in every failure of this pass, since the three share the same checks.
        SCOPED_TRACE(arquivo);
        const QString xml = mdfe.ConverterTx2ParaXml(tx2Golden(arquivo));
        const QString assinado = mdfe.AssinarMDFe(xml);
        EXPECT_EQ(esquema(assinado, "mdfe-3.00/mdfe_v3.00.xsd"), "") << xml.toStdString();
        // The modal is cut from the unsigned text; the whole manifest is checked in its signed
        // form on the line above.
        EXPECT_EQ(esquema(modalRodoviario(xml), "mdfe-3.00/mdfeModalRodoviario_v3.00.xsd"), "") << xml.toStdString();
        QString erro;
        EXPECT_EQ(VerificarAssinaturasMDFe(assinado, &erro), 1) << erro.toStdString();
        QString alterado = assinado;
        // UFIni lies inside the signed part and does not enter the key, so only the signature can
        // notice the change. If the record did not hold MT, the replacement would do nothing and
        // the next check would fail.
        alterado.replace(QStringLiteral("<UFIni>MT</UFIni>"), QStringLiteral("<UFIni>MS</UFIni>"));
        EXPECT_NE(VerificarAssinaturasMDFe(alterado), 1) << "a changed manifest no longer verifies";
    }
    // The golden manifest was checked against the schemas above when it was written.
    const QString obtido = mdfe.ConverterTx2ParaXml(tx2Golden("mdfe_2001_ciot_pedagio.tx2"));
    const QString arquivoGolden = QStringLiteral(EDOC_GOLDEN_DIR "/mdfe_2001_300.xml");
    // The golden file is written only when it is missing or blank and the variable is set, so an
    // existing one is never overwritten: to renew it, empty it first. Without the variable a
    // missing file reads as empty and the comparison fails.
    if (leArquivo(arquivoGolden).trimmed().isEmpty() && qEnvironmentVariableIsSet("EDOC_GRAVA_GOLDEN")) {
        // f lives only inside this block; its destructor flushes and closes the file before the
        // comparison below reads it back.
        QFile f(arquivoGolden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido.toUtf8() + '\n');
    }
    // The unsigned conversion is compared, so no signature text enters the golden file. Only the
    // ends are trimmed, for the newline added on writing; any other difference in spacing or order
    // counts.
    EXPECT_EQ(obtido, leArquivo(arquivoGolden).trimmed());
}

TEST_F(ComponenteMDFe, GroupsLandWhereTheLayoutWantsThem) {
    const QDomElement raiz = raizDe(mdfe.ConverterTx2ParaXml(tx2Golden("mdfe_2001_ciot_pedagio.tx2")));
    const QDomElement inf = raiz.firstChildElement(QStringLiteral("infMDFe"));
    // The Id is the prefix MDFe followed by the 44 digits of the key, as the writer's ID_3 field
    // gives it.
    EXPECT_EQ(inf.attribute(QStringLiteral("Id")), QStringLiteral("MDFe51261211222333000181580010000003011000020010"));
    EXPECT_EQ(caminho(inf, QStringLiteral("infModal")).attribute(QStringLiteral("versaoModal")), QStringLiteral("3.00"))
        << "the road layout's version, not the system's";
    // Two unloading municipalities, each with its own documents.
    const QList<QDomElement> descargas = filhos(caminho(inf, QStringLiteral("infDoc")), QStringLiteral("infMunDescarga"));
    // Fatal because the lines below index both entries. The zero count for infCTe in the first one
    // matters as much as the others: it shows that a document stays under its own municipality.
    ASSERT_EQ(descargas.size(), 2);
    EXPECT_EQ(filhos(descargas[0], QStringLiteral("infNFe")).size(), 1);
    EXPECT_EQ(filhos(descargas[0], QStringLiteral("infCTe")).size(), 0);
    EXPECT_EQ(filhos(descargas[1], QStringLiteral("infCTe")).size(), 1);
    EXPECT_EQ(filhos(descargas[1], QStringLiteral("infNFe")).size(), 1);
    EXPECT_EQ(filhos(caminho(inf, QStringLiteral("ide")), QStringLiteral("infPercurso")).size(), 2);
    // The freight payment holds its components and its instalments in order.
    const QDomElement pag = caminho(inf, QStringLiteral("infModal/rodo/infANTT/infPag"));
    // Stops here when the payment group is missing, so that the failure names the cause and not a
    // row of empty texts.
    ASSERT_FALSE(pag.isNull());
    const QList<QDomElement> comps = filhos(pag, QStringLiteral("Comp"));
    ASSERT_EQ(comps.size(), 2);
    EXPECT_EQ(comps[1].firstChildElement(QStringLiteral("vComp")).text(), QStringLiteral("8187.60"));
    const QList<QDomElement> prazos = filhos(pag, QStringLiteral("infPrazo"));
    ASSERT_EQ(prazos.size(), 2);
    // Values are compared as text, so the layout's form is checked too: leading zeros as in 001,
    // and further down four decimals in 24350.5000.
    EXPECT_EQ(prazos[0].firstChildElement(QStringLiteral("nParcela")).text(), QStringLiteral("001"));
    EXPECT_EQ(prazos[1].firstChildElement(QStringLiteral("dVenc")).text(), QStringLiteral("2027-01-15"));
    EXPECT_EQ(caminho(pag, QStringLiteral("infBanc/codBanco")).text(), QStringLiteral("001"));
    EXPECT_EQ(caminho(inf, QStringLiteral("infModal/rodo/infANTT/valePed/categCombVeic")).text(), QStringLiteral("07"));
    EXPECT_EQ(caminho(inf, QStringLiteral("infModal/rodo/veicTracao/condutor/CPF")).text(),
              QStringLiteral("11144477735"));
    EXPECT_EQ(filhos(caminho(inf, QStringLiteral("infModal/rodo")), QStringLiteral("veicReboque")).size(), 2);
    EXPECT_EQ(caminho(inf, QStringLiteral("seg/nAver")).text(), QStringLiteral("0600112261217000001"));
    EXPECT_EQ(caminho(inf, QStringLiteral("tot/qCarga")).text(), QStringLiteral("24350.5000"));
    EXPECT_EQ(caminho(inf, QStringLiteral("infRespTec/idCSRT")).text(), QStringLiteral("001"));
}

// The manifest's own key against each field the layout writes, and the keys
// of the documents it carries by their digit and model: each is refused
// before anything is signed, with the key and the field named.
TEST_F(ComponenteMDFe, KeysAreCheckedAgainstTheManifestAndByTheirDigits) {
    // Each case changes this one valid record in a single respect, so a refusal can be put down to
    // that change.
    const QString base = tx2Golden("mdfe_2001_ciot_pedagio.tx2");
    // The digits, in order: state 51, year and month 2612, CNPJ 11222333000181, model 58, series
    // 001, number 000000301, emission form 1, code 00002001, check digit 0. The cases below set
    // one field at a time against its part.
    const QString chave = QStringLiteral("51261211222333000181580010000003011000020010");
    // Confirms that the text to change is in the record, so a golden file that has moved on is
    // reported by the missing text itself. The trailing newline in most patterns ends the value:
    // without it SERIE_9=1 would also match the start of SERIE_9=10.
    const auto troca = [&base](const QString& de, const QString& para) {
        EXPECT_TRUE(base.contains(de)) << de.toStdString();
        QString t = base;
        // replace works on the copy and returns a reference to it; the lambda's deduced return
        // type is a plain QString, so the value is copied out before t goes away.
        return t.replace(de, para);
    };
    // Completes 43 digits with their modulo 11 digit, giving a key whose digit is right. The
    // conversion then has to refuse it for the other thing that is wrong.
    const auto comDigito = [](const QString& k43) { return k43 + QString::number(core::digitoModulo11(k43)); };
    // Replaces the last digit by the next one, 9 turning into 0, so the result always differs from
    // the digit given: the manifest's key ends in 0 and comes out ending in 1. The key must have
    // its 44 digits, as index 43 is read.
    const auto outroDigito = [](const QString& k) {
        return k.left(43) + QString::number((k.at(43).digitValue() + 1) % 10);
    };
    // Keys of the two documents the golden record carries. They differ from the manifest's own in
    // the model, digits 21 and 22: 57 here, 55 in the next.
    const QString cteLevado = QStringLiteral("51261211222333000181570010000045011000770014");
    const QString nfeLevada = QStringLiteral("51261211222333000181550010000123451482135774");
    // Only the model changes: 20 digits before it, the two new ones and the 21 after it make 43,
    // and comDigito adds a fitting last digit. The refusal must therefore come from the model and
    // not from the digit.
    const QString cteComoNFe = comDigito(cteLevado.left(20) + QStringLiteral("55") + cteLevado.mid(22, 21));
    // The expected text is a fragment, searched inside the whole message. In the mismatch cases
    // the manifest's value is named first and the key's second. The padding differs, as in number
    // 310 against 000000301, yet the unchanged record with number 301 is accepted, so padding
    // alone is no mismatch. The later cases rebuild a carried key from pieces that again add up to
    // 43 digits, such as 4 + 2 + 37 for the month.
    const struct {
        const char* caso;
        QString tx2;
        QString mensagem;
    } casos[] = {
        {"state", troca(QStringLiteral("CUF_5=51\n"), QStringLiteral("CUF_5=50\n")),
         QStringLiteral("Chave de acesso %1 não confere com o MDF-e: cUF 50 no MDF-e, 51 na chave.").arg(chave)},
        {"month", troca(QStringLiteral("DHEMI_14=2026-12-17"), QStringLiteral("DHEMI_14=2027-01-17")),
         QStringLiteral("ano e mês de emissão 2701 no MDF-e, 2612 na chave")},
        {"issuer", troca(QStringLiteral("CNPJ_26=11222333000181\n"), QStringLiteral("CNPJ_26=11222333000262\n")),
         QStringLiteral("CNPJ do emitente 11222333000262 no MDF-e, 11222333000181 na chave")},
        {"series", troca(QStringLiteral("SERIE_9=1\n"), QStringLiteral("SERIE_9=3\n")),
         QStringLiteral("série 3 no MDF-e, 001 na chave")},
        {"number", troca(QStringLiteral("NMDF_10=301\n"), QStringLiteral("NMDF_10=310\n")),
         QStringLiteral("número 310 no MDF-e, 000000301 na chave")},
        {"form", troca(QStringLiteral("TPEMIS_15=1\n"), QStringLiteral("TPEMIS_15=2\n")),
         QStringLiteral("forma de emissão 2 no MDF-e, 1 na chave")},
        {"code", troca(QStringLiteral("CMDF_11=00002001\n"), QStringLiteral("CMDF_11=00002002\n")),
         QStringLiteral("código numérico (cMDF) 00002002 no MDF-e, 00002001 na chave")},
        {"cDV", troca(QStringLiteral("CDV_12=0\n"), QStringLiteral("CDV_12=9\n")),
         QStringLiteral("dígito (cDV) 9 no MDF-e, 0 na chave")},
        {"own check digit",
         troca(QStringLiteral("ID_3=MDFe") + chave, QStringLiteral("ID_3=MDFe") + outroDigito(chave)),
         QStringLiteral("Chave de acesso %1 não confere com o MDF-e: dígito verificador inválido.")
             .arg(outroDigito(chave))},
        {"carried CT-e's check digit", troca(cteLevado, outroDigito(cteLevado)),
         QStringLiteral("Chave de acesso %1 (CT-e transportado, infCTe/chCTe) do MDF-e %2 inválida: dígito verificador "
                        "inválido.")
             .arg(outroDigito(cteLevado), chave)},
        {"carried CT-e's model", troca(cteLevado, cteComoNFe),
         QStringLiteral("(CT-e transportado, infCTe/chCTe) do MDF-e %1 inválida: modelo 55 na chave, esperado 57.")
             .arg(chave)},
        {"carried NF-e's check digit", troca(nfeLevada, outroDigito(nfeLevada)),
         QStringLiteral("Chave de acesso %1 (NF-e transportada, infNFe/chNFe)").arg(outroDigito(nfeLevada))},
        // Right digit, and a key no document can have.
        {"carried NF-e's state 99", troca(nfeLevada, comDigito(QStringLiteral("99") + nfeLevada.mid(2, 41))),
         QStringLiteral("inválida: código de UF 99 na chave não é de nenhum estado.")},
        {"carried CT-e's month 13",
         troca(cteLevado, comDigito(cteLevado.left(4) + QStringLiteral("13") + cteLevado.mid(6, 37))),
         QStringLiteral("(CT-e transportado, infCTe/chCTe) do MDF-e %1 inválida: mês de emissão 13").arg(chave)},
        {"carried NF-e's CNPJ digits",
         troca(nfeLevada, comDigito(nfeLevada.left(18) + QStringLiteral("99") + nfeLevada.mid(20, 23))),
         QStringLiteral("CNPJ/CPF do emitente 11222333000199 na chave com dígitos inválidos")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The converted text is of no interest; the call has to throw during conversion, which is
        // before any signing.
        const QString erro = erroDe([&] { (void)mdfe.ConverterTx2ParaXml(c.tx2); });
        EXPECT_TRUE(erro.contains(c.mensagem)) << erro.toStdString();
    }
}

TEST_F(ComponenteMDFe, RecordsTheLayoutCannotCarryAreRefused) {
    const QString base = tx2Golden("mdfe_2001_ciot_pedagio.tx2");
    // A fresh copy is changed each time because replace works in place. A text no longer found
    // leaves the record valid, and the case then ends with "no error" and fails.
    const auto troca = [&](const QString& de, const QString& para) { return QString(base).replace(de, para); };
    // Each case breaks one rule of the record format or the layout. The missing road modal has
    // both its opening and its closing line renamed, so that the group stays balanced and is not
    // refused as unclosed, which is a case of its own.
    const struct {
        const char* caso;
        QString tx2;
        const char* mensagem;
    } casos[] = {
        {"paper invoice", troca(QStringLiteral("incluirinfNFe\nCHNFE_58=35261245987654000199550010000876541000876540\nsalvarinfNFe"),
                                QStringLiteral("incluirinfNF\nNNF_63=77\nsalvarinfNF")),
         "documentos em papel"},
        {"layout 1.00", troca(QStringLiteral("VERSAO_2=3.00"), QStringLiteral("VERSAO_2=1.00")), "leiaute 1.00"},
        {"no key", troca(QStringLiteral("ID_3=MDFe51261211222333000181580010000003011000020010"), QStringLiteral("ID_3=MDFe")),
         "chave de acesso"},
        {"unknown field", troca(QStringLiteral("UFPER_24=GO"), QStringLiteral("UFPER_99=GO")), "UFPER_99"},
        {"no road modal", troca(QStringLiteral("incluirRodo"), QStringLiteral("incluirAereo"))
                              .replace(QStringLiteral("salvarRodo"), QStringLiteral("salvarAereo")),
         "modal rodoviário"},
        {"unclosed group", troca(QStringLiteral("salvarlacres\n"), QString()), "sem salvar"},
    };
    for (const auto& c : casos) {
        const QString erro = erroDe([&] { (void)mdfe.ConverterTx2ParaXml(c.tx2); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << c.caso << ": " << erro.toStdString();
    }
    // Components after the payment's own record still need one before them.
    QString semPagamento = base;
    // Cuts the payment's record from its opening line to the end of its closing one. The 13 is the
    // length of "salvarinfPag" plus its newline: with a = 2000 and b = 2200, remove(2000, 213)
    // takes out everything up to index 2212. The components that follow are left without a payment
    // to belong to.
    const qsizetype a = semPagamento.indexOf(QStringLiteral("incluirinfPag\n"));
    const qsizetype b = semPagamento.indexOf(QStringLiteral("salvarinfPag\n"));
    semPagamento.remove(a, b + 13 - a);
    EXPECT_TRUE(erroDe([&] { (void)mdfe.ConverterTx2ParaXml(semPagamento); }).contains(QStringLiteral("sem o pagamento")));
}

// The synchronous reception answers with the authorisation itself; the
// double unpacks the manifest and checks it against the schema and its signature.
TEST_F(ComponenteMDFe, TheSignedManifestGoesToTheSynchronousReception) {
    const QString assinado = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(tx2Golden("mdfe_2001_ciot_pedagio.tx2")));
    const QString chave = QStringLiteral("51261211222333000181580010000003011000020010");
    const QDomElement ret = raizDe(mdfe.EnviarMDFeSincrono(assinado));
    // localName() leaves out any prefix and has a value only because raizDe parses with
    // namespaces.
    EXPECT_EQ(ret.localName(), QStringLiteral("retMDFe"));
    EXPECT_EQ(caminho(ret, QStringLiteral("protMDFe/infProt/cStat")).text(), QStringLiteral("100"));
    EXPECT_EQ(caminho(ret, QStringLiteral("protMDFe/infProt/xMotivo")).text(), QStringLiteral("Autorizado o uso do MDF-e"));
    EXPECT_EQ(caminho(ret, QStringLiteral("protMDFe/infProt/chMDFe")).text(), chave);
    EXPECT_FALSE(caminho(ret, QStringLiteral("protMDFe/infProt/nProt")).text().isEmpty());
    // The double lists received manifests here too, whatever the name suggests. The check is fatal
    // because first() needs an entry.
    ASSERT_EQ(sefaz.ctesRecebidos().size(), 1);
    // What comes before the root, such as an XML declaration, is left out of the comparison; from
    // "<MDFe" on, every character must match, since a rewritten text could break the signature.
    EXPECT_EQ(sefaz.ctesRecebidos().first(), assinado.mid(assinado.indexOf(QStringLiteral("<MDFe"))))
        << "sent as it was signed";
    // Checked before the changed manifest is sent further down, because the double records a bad
    // signature as a problem.
    EXPECT_EQ(sefaz.problemas().join(u'\n').toStdString(), "");

    // A refusal comes back in the reply; a changed manifest fails its signature.
    sefaz.respostaEnvioCTe(chave, QStringLiteral("204"));
    EXPECT_EQ(caminho(raizDe(mdfe.EnviarMDFeSincrono(assinado)), QStringLiteral("protMDFe/infProt/cStat")).text(),
              QStringLiteral("204"));
    QString alterado = assinado;
    alterado.replace(QStringLiteral("<UFIni>MT</UFIni>"), QStringLiteral("<UFIni>MS</UFIni>"));
    // The key is untouched, so the answer depends on the content: the double recomputes the
    // signature and replies 297.
    EXPECT_EQ(caminho(raizDe(mdfe.EnviarMDFeSincrono(alterado)), QStringLiteral("protMDFe/infProt/cStat")).text(),
              QStringLiteral("297"));
    // Nothing unsigned leaves.
    const qsizetype antes = sefaz.pedidos(QStringLiteral("/MT/MDFeRecepcaoSinc")).size();
    EXPECT_TRUE(erroDe([&] { (void)mdfe.EnviarMDFeSincrono(mdfe.ConverterTx2ParaXml(tx2Golden("mdfe_2001_ciot_pedagio.tx2"))); })
                    .contains(QStringLiteral("assinado")));
    EXPECT_TRUE(erroDe([&] { (void)mdfe.EnviarMDFeSincrono(QStringLiteral("<cteProc/>")); }).contains(QStringLiteral("MDF-e")));
    // Compared with the count taken just before, as earlier steps already sent requests to this
    // path. Both attempts, one unsigned and one that is no manifest, must have been stopped before
    // the network.
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/MT/MDFeRecepcaoSinc")).size(), antes);
}

// The authorised manifest is kept with its protocol as the published mdfeProc;
// a refused one leaves nothing behind.
TEST_F(ComponenteMDFe, TheAuthorisedManifestIsKeptWithItsProtocol) {
    // The folder ends in a slash because the component puts the file name straight after it: xml/
    // followed by the key and -mdfe.xml, as expected below.
    mdfe.DiretorioXmlDestinatario = pasta.filePath(QStringLiteral("xml/"));
    const QString chave = QStringLiteral("51261211222333000181580010000003011000020010");
    const QString assinado = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(tx2Golden("mdfe_2001_ciot_pedagio.tx2")));
    // The refusal has to come first. After an authorisation the file would already be there, and
    // its absence could no longer prove anything about the refused sending.
    sefaz.respostaEnvioCTe(chave, QStringLiteral("204"));
    (void)mdfe.EnviarMDFeSincrono(assinado);
    EXPECT_FALSE(QFile::exists(mdfe.ArquivoXmlDestinatario(chave))) << "a refusal is no fiscal document";

    // Sends the very same signed text again, now with an authorisation, so the answer alone
    // decides whether the file appears.
    sefaz.respostaEnvioCTe(chave, QStringLiteral("100"));
    (void)mdfe.EnviarMDFeSincrono(assinado);
    ASSERT_EQ(mdfe.ArquivoXmlDestinatario(chave), pasta.filePath(QStringLiteral("xml/")) + chave + QStringLiteral("-mdfe.xml"));
    const QString proc = leArquivo(mdfe.ArquivoXmlDestinatario(chave));
    EXPECT_EQ(esquema(proc, "mdfe-3.00/procMDFe_v3.00.xsd"), "");
    // The manifest now sits inside a wrapper with the protocol beside it; the signature still
    // verifies only if its content was carried over unchanged.
    EXPECT_EQ(VerificarAssinaturasMDFe(proc), 1) << "the manifest inside is the one signed";
    EXPECT_EQ(caminho(raizDe(proc), QStringLiteral("protMDFe/infProt/cStat")).text(), QStringLiteral("100"));
}

// A protocol joins only the copy whose digest it names: a second copy of the
// key (refused as a duplicity, or changed after signing) never takes the
// authorised manifest's place, and a copy kept for a lost reply is joined by
// the consultation only when it is the one the authority holds.
TEST_F(ComponenteMDFe, TheConsultationJoinsOnlyTheCopyTheAuthorityAuthorised) {
    const QString chave = QStringLiteral("51261211222333000181580010000003011000020010");
    const QString xml = mdfe.ConverterTx2ParaXml(tx2Golden("mdfe_2001_ciot_pedagio.tx2"));
    // Three copies under one key, as UFIni is no part of it: the first, a second with other
    // content and a valid signature of its own, and the first changed after signing. The last
    // still carries the first copy's DigestValue, so comparing that text with the protocol's would
    // not tell them apart; the digest has to be worked out from the content.
    const QString primeira = mdfe.AssinarMDFe(xml);
    const QString segunda =
        mdfe.AssinarMDFe(QString(xml).replace(QStringLiteral("<UFIni>MT</UFIni>"), QStringLiteral("<UFIni>MS</UFIni>")));
    QString alterada = primeira;
    alterada.replace(QStringLiteral("<UFIni>MT</UFIni>"), QStringLiteral("<UFIni>MS</UFIni>"));
    // Reads the digest the signature declares, without recomputing it. The path starts at a bare
    // MDFe root, so it does not serve for the kept file, where the manifest lies one level deeper.
    const auto digest = [](const QString& texto) {
        return caminho(raizDe(texto), QStringLiteral("Signature/SignedInfo/Reference/DigestValue")).text();
    };
    // Reads the file anew on each call, so it shows what is on disk after the step just taken.
    const auto digestGuardado = [&] {
        return caminho(raizDe(leArquivo(mdfe.ArquivoXmlDestinatario(chave))), QStringLiteral("protMDFe/infProt/digVal"))
            .text();
    };
    // The protocol's digest tells which copy was authorised, and the MT in the text tells which
    // copy is actually in the file. Both are needed, along with the signature: a protocol joined
    // to the wrong copy would still show the right digest.
    const auto verificaGuardado = [&] {
        const QString proc = leArquivo(mdfe.ArquivoXmlDestinatario(chave));
        EXPECT_EQ(esquema(proc, "mdfe-3.00/procMDFe_v3.00.xsd"), "");
        QString erro;
        EXPECT_EQ(VerificarAssinaturasMDFe(proc, &erro), 1) << erro.toStdString();
        EXPECT_EQ(digestGuardado(), digest(primeira));
        EXPECT_TRUE(proc.contains(QStringLiteral("<UFIni>MT</UFIni>")));
    };

    QDomElement ret = raizDe(mdfe.EnviarMDFeSincrono(primeira));
    EXPECT_EQ(caminho(ret, QStringLiteral("protMDFe/infProt/digVal")).text(), digest(primeira))
        << "the double names the digest of what it received";
    verificaGuardado();
    // ArquivoXmlAssinado is where a signed copy waits for its protocol. Once the authorised file
    // is written, nothing is left waiting.
    EXPECT_FALSE(QFile::exists(mdfe.ArquivoXmlAssinado(chave)));

    // A second copy is a duplicity: it waits kept, and the consultation does not join it.
    ret = raizDe(mdfe.EnviarMDFeSincrono(segunda));
    EXPECT_EQ(caminho(ret, QStringLiteral("protMDFe/infProt/cStat")).text(), QStringLiteral("204"));
    // A duplicity does not settle which copy the authority holds, so this one stays until a
    // consultation can tell. The 297 further down does settle it, and there the waiting file must
    // go.
    EXPECT_TRUE(QFile::exists(mdfe.ArquivoXmlAssinado(chave)));
    ret = raizDe(mdfe.ConsultarMDFe(chave));
    // The consultation answers with the first copy's digest while the second is the one waiting;
    // they differ, so the kept file must come through unchanged.
    EXPECT_EQ(caminho(ret, QStringLiteral("protMDFe/infProt/digVal")).text(), digest(primeira));
    verificaGuardado();

    // A copy changed after signing is refused for good and is kept no longer.
    ret = raizDe(mdfe.EnviarMDFeSincrono(alterada));
    EXPECT_EQ(caminho(ret, QStringLiteral("protMDFe/infProt/cStat")).text(), QStringLiteral("297"));
    EXPECT_FALSE(QFile::exists(mdfe.ArquivoXmlAssinado(chave)));
    (void)mdfe.ConsultarMDFe(chave);
    verificaGuardado();

    // The reply of the first copy lost: the consultation joins it, and it alone.
    for (const QString& guardada : {alterada, segunda, primeira}) {
        // Recreates a lost reply by hand: no authorised file, and one signed copy waiting. The
        // copies that must not be joined come first, because joining the right one uses up the
        // waiting file.
        QFile::remove(mdfe.ArquivoXmlDestinatario(chave));
        QFile f(mdfe.ArquivoXmlAssinado(chave));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(guardada.toUtf8());
        // Closes the file so that the buffered text is on disk before the consultation reads it.
        f.close();
        (void)mdfe.ConsultarMDFe(chave);
        // The right copy comes last; leaving here skips the two checks that nothing was joined,
        // and the lines after the loop verify that it was.
        if (guardada == primeira) break;
        EXPECT_FALSE(QFile::exists(mdfe.ArquivoXmlDestinatario(chave))) << "not the copy the protocol names";
        EXPECT_TRUE(QFile::exists(mdfe.ArquivoXmlAssinado(chave)));
    }
    verificaGuardado();
    EXPECT_FALSE(QFile::exists(mdfe.ArquivoXmlAssinado(chave)));
    EXPECT_EQ(sefaz.problemas().size(), 1) << sefaz.problemas().join(u'\n').toStdString(); // the changed copy's signature
}

// An event's proof is the authority's answer for that very event: an answer
// registering another manifest's (or another type's) event is never kept with it.
TEST_F(ComponenteMDFe, AnEventIsKeptOnlyWithTheAnswerForIt) {
    const QString chave = QStringLiteral("51261211222333000181580010000003011000020010");
    // The key of another manifest, number 302 and code 00002002, with the check digit that goes
    // with it.
    const QString outra = QStringLiteral("51261211222333000181580010000003021000020025");
    // Digits 26 to 37 of the key, that is the number 000000301, the form 1 and the first two
    // digits of the code, after 150: 150000000301100, which has the 15 digits of a protocol.
    const QString protocolo = QStringLiteral("150") + chave.mid(25, 12);
    // The same request every time, so what differs between the steps is only the answer.
    const auto cancela = [&] {
        (void)mdfe.CancelarMDFe(chave, protocolo, QStringLiteral("Carga desistida pelo cliente na saída"),
                                QStringLiteral("2026-12-20T16:40:00"), QStringLiteral("-04:00"));
    };
    cancela();
    EXPECT_TRUE(mdfe.ProcUltimoEventoMDFe().contains(QStringLiteral("<chMDFe>") + chave)) << "the answer for it";
    // Replaces the event service's answer with a complete SOAP reply. Its status is 135,
    // registered, in each case, so the status cannot give the mismatch away; only the key and the
    // event type vary. It is set again before each call.
    const auto responde = [&](const QString& ch, const char* tpEvento) {
        sefaz.falha(QStringLiteral("/MT/MDFeRecepcaoEvento"),
                    netdoubles::FakeReply::bytes(
                        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://"
                                       "www.w3.org/2003/05/soap-envelope\"><soap:Body><mdfeRecepcaoEventoResult xmlns=\""
                                       "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento\"><retEventoMDFe "
                                       "versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infEvento><tpAmb>2"
                                       "</tpAmb><verAplic>RS</verAplic><cOrgao>51</cOrgao><cStat>135</cStat><xMotivo>Evento "
                                       "registrado e vinculado a MDF-e</xMotivo><chMDFe>%1</chMDFe><tpEvento>%2</tpEvento>"
                                       "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-20T16:42:10-04:00</dhRegEvento>"
                                       "<nProt>951000000000301</nProt></infEvento></retEventoMDFe>"
                                       "</mdfeRecepcaoEventoResult></soap:Body></soap:Envelope>")
                            .arg(ch, QLatin1String(tpEvento))
                            .toUtf8(),
                        "application/soap+xml; charset=utf-8"));
    };
    responde(outra, "110111");
    cancela();
    // Empty also means that the proof of the successful cancellation above is gone, so a caller
    // cannot take an earlier event's proof for this one's.
    EXPECT_EQ(mdfe.ProcUltimoEventoMDFe(), QString()) << "another manifest's answer";
    // The key is right this time, but 110112 is the closing, while a cancellation is 110111.
    responde(chave, "110112");
    cancela();
    EXPECT_EQ(mdfe.ProcUltimoEventoMDFe(), QString()) << "another event's answer";
    // The counter-check: the same handmade reply with the right key and type is kept, so the two
    // refusals above came from the mismatch and not from the form of the reply.
    responde(chave, "110111");
    cancela();
    EXPECT_FALSE(mdfe.ProcUltimoEventoMDFe().isEmpty());
}

// The consultation asks by key (consSitMDFe checked against its schema) and
// the reply names the situation: authorised, cancelled or closed with the
// registered event, still in processing, unknown.
TEST_F(ComponenteMDFe, TheConsultationAnswersTheManifestsSituation) {
    const QString chave = QStringLiteral("51261211222333000181580010000003011000020010");
    // Pairs each status with the event type the reply must hold. An empty type stands for no event
    // at all: caminho then ends in a null element, whose text is empty too.
    struct Caso {
        const char* cStat;
        const char* evento;
    } casos[] = {{"100", ""}, {"101", "110111"}, {"132", "110112"}, {"105", ""}, {"217", ""}};
    for (const Caso& c : casos) {
        sefaz.situacaoMDFe(chave, QString::fromLatin1(c.cStat));
        const QDomElement ret = raizDe(mdfe.ConsultarMDFe(chave));
        EXPECT_EQ(ret.localName(), QStringLiteral("retConsSitMDFe"));
        EXPECT_EQ(caminho(ret, QStringLiteral("cStat")).text(), QLatin1String(c.cStat));
        EXPECT_EQ(caminho(ret, QStringLiteral("procEventoMDFe/retEventoMDFe/infEvento/tpEvento")).text(),
                  QLatin1String(c.evento))
            << c.cStat;
    }
    EXPECT_EQ(sefaz.problemas().join(u'\n').toStdString(), "");
    // One request for each of the five situations. The count is taken again after the malformed
    // key and must not have grown.
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/MT/MDFeConsulta")).size(), 5);
    EXPECT_TRUE(erroDe([&] { (void)mdfe.ConsultarMDFe(QStringLiteral("5126' OR 1=1")); }).contains(QStringLiteral("44 dígitos")));
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/MT/MDFeConsulta")).size(), 5) << "a bad key is never sent";
}

// The issuer's events go signed to the state's event service, which checks
// them against eventoMDFe_v3.00.xsd and the detail's own schema.
TEST_F(ComponenteMDFe, CancellationAndClosingAreSignedEventsOfLayout300) {
    const QString chave = QStringLiteral("51261211222333000181580010000003011000020010");
    const QString protocolo = QStringLiteral("150") + chave.mid(25, 12);
    QDomElement ret = raizDe(mdfe.CancelarMDFe(chave, protocolo, QStringLiteral("Carga desistida pelo cliente na saída"),
                                               QStringLiteral("2026-12-20T16:40:00"), QStringLiteral("-04:00")));
    EXPECT_EQ(ret.localName(), QStringLiteral("retEventoMDFe"));
    EXPECT_EQ(caminho(ret, QStringLiteral("infEvento/cStat")).text(), QStringLiteral("135"));
    // The double builds its protocol from the same twelve digits of the key: 951000000301100.
    EXPECT_EQ(caminho(ret, QStringLiteral("infEvento/nProt")).text(), QStringLiteral("951") + chave.mid(25, 12));
    // The municipality code begins with its state's code, 35 in 3550308. The case below that gives
    // 51 with the same municipality is refused for that reason.
    ret = raizDe(mdfe.EncerrarMDFe(chave, protocolo, QDate(2026, 12, 20), 35, 3550308,
                                   QStringLiteral("2026-12-20T16:45:00-04:00"), QString()));
    EXPECT_EQ(caminho(ret, QStringLiteral("infEvento/tpEvento")).text(), QStringLiteral("110112"));
    EXPECT_EQ(sefaz.problemas().join(u'\n').toStdString(), "");
    // The double lists events as type:key in order of arrival, so the order of the two calls is
    // checked as well.
    EXPECT_EQ(sefaz.eventosMDFe(), (QStringList{QStringLiteral("110111:") + chave, QStringLiteral("110112:") + chave}));

    // A refusal comes back in the answer.
    sefaz.respostaEvento(chave, QStringLiteral("218"));
    ret = raizDe(mdfe.CancelarMDFe(chave, protocolo, QStringLiteral("Carga desistida pelo cliente na saída"),
                                   QStringLiteral("2026-12-20T16:40:00"), QStringLiteral("-04:00")));
    EXPECT_EQ(caminho(ret, QStringLiteral("infEvento/cStat")).text(), QStringLiteral("218"));

    // Bad input never leaves.
    const struct {
        const char* caso;
        // std::function lets lambdas of different types share one table. They capture by reference
        // and run only in the loop below, while the key and the protocol are still in scope.
        std::function<void()> chamada;
        const char* mensagem;
    } casos[] = {
        {"short justification", [&] { (void)mdfe.CancelarMDFe(chave, protocolo, QStringLiteral("curta"), QStringLiteral("2026-12-20T16:40:00"), QStringLiteral("-04:00")); }, "15 a 255"},
        {"bad protocol", [&] { (void)mdfe.CancelarMDFe(chave, QStringLiteral("12"), QStringLiteral("Carga desistida pelo cliente"), QStringLiteral("2026-12-20T16:40:00"), QStringLiteral("-04:00")); }, "Protocolo"},
        {"bad key", [&] { (void)mdfe.EncerrarMDFe(QStringLiteral("51<x/>"), protocolo, QDate(2026, 12, 20), 35, 3550308, QStringLiteral("2026-12-20T16:45:00-04:00"), QString()); }, "Chave"},
        {"municipality of another state", [&] { (void)mdfe.EncerrarMDFe(chave, protocolo, QDate(2026, 12, 20), 51, 3550308, QStringLiteral("2026-12-20T16:45:00-04:00"), QString()); }, "Município"},
        {"no zone", [&] { (void)mdfe.EncerrarMDFe(chave, protocolo, QDate(2026, 12, 20), 35, 3550308, QStringLiteral("2026-12-20T16:45:00"), QString()); }, "fuso"},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(erroDe(c.chamada).contains(QString::fromUtf8(c.mensagem))) << c.caso << ": " << erroDe(c.chamada).toStdString();
    // The cancellation, the closing and the refused cancellation; none of the bad inputs may have
    // added a fourth.
    EXPECT_EQ(sefaz.eventosMDFe().size(), 3);
}

// The manifest's QR code block (infMDFeSupl): written after infMDFe, outside
// what is signed, with the consultation's address, the key and the
// environment; in contingency the key signed with the company's certificate.
// The signed manifest stays valid under the layout's schema.
TEST_F(ComponenteMDFe, TheManifestCarriesItsQrCodeBlockAndInContingencyTheSignedKey) {
    const QString chave = QStringLiteral("51261211222333000181580010000003011000020010");
    // text() returns the address with its XML escapes already resolved, so a plain & is what the
    // comparisons expect.
    const auto qrDe = [](const QString& xml) {
        return caminho(raizDe(xml), QStringLiteral("infMDFeSupl/qrCodMDFe")).text();
    };
    const QString normal = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(tx2Golden("mdfe_2001_ciot_pedagio.tx2")));
    EXPECT_EQ(esquema(normal, "mdfe-3.00/mdfe_v3.00.xsd"), "");
    EXPECT_EQ(qrDe(normal), QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + chave +
                                QStringLiteral("&tpAmb=1"));
    QString erro;
    // The QR code block is part of the document by now, and the signature must hold with it there.
    EXPECT_EQ(VerificarAssinaturasMDFe(normal, &erro), 1) << erro.toStdString();
    // In contingency: another emission form, so another key (its 35th digit, its check digit).
    const QString chaveContingencia = core::chaveAcessoComForma(chave, 2);
    QString tx2 = tx2Golden("mdfe_2001_ciot_pedagio.tx2");
    // Form, key and check digit have to change together; with any of them left behind, the
    // conversion would refuse the record because its key disagrees with the manifest.
    tx2.replace(QStringLiteral("TPEMIS_15=1"), QStringLiteral("TPEMIS_15=2"))
        .replace(QStringLiteral("ID_3=MDFe") + chave, QStringLiteral("ID_3=MDFe") + chaveContingencia)
        .replace(QStringLiteral("CDV_12=0"), QStringLiteral("CDV_12=") + chaveContingencia.right(1));
    const QString contingencia = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(tx2));
    EXPECT_EQ(esquema(contingencia, "mdfe-3.00/mdfe_v3.00.xsd"), "");
    const QString qr = qrDe(contingencia);
    ASSERT_TRUE(qr.startsWith(QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") +
                              chaveContingencia + QStringLiteral("&tpAmb=1&sign=")))
        << qr.toStdString();
    // Takes everything after the first "&sign=" and decodes it. The separator is the whole word,
    // so = signs used as base64 padding do not cut the value short.
    const QByteArray assinatura = QByteArray::fromBase64(qr.section(QStringLiteral("&sign="), 1).toLatin1());
    // The certificate is opened again directly with OpenSSL, so the check does not rest on the
    // component's own reading or signing.
    QFile pfx(pasta.filePath(QStringLiteral("a1.pfx")));
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    const QByteArray dados = pfx.readAll();
    // d2i_PKCS12 moves the pointer it is given past what it has read, hence a separate variable;
    // dados must stay alive while it reads.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
    PKCS12* pacote = d2i_PKCS12(nullptr, &p, long(dados.size()));
    ASSERT_NE(pacote, nullptr);
    EVP_PKEY* privada = nullptr;
    X509* certificado = nullptr;
    // Returns a key and a certificate that belong to the caller. The password's temporary bytes
    // last until the end of this statement, which is long enough for the call.
    ASSERT_EQ(PKCS12_parse(pacote, kSenha.toLatin1().constData(), &privada, &certificado, nullptr), 1);
    EVP_PKEY* publica = X509_get_pubkey(certificado);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, publica);
    // What is signed is the bare 44 digits of the contingency key, not the address or the whole
    // query.
    const QByteArray texto = chaveContingencia.toLatin1();
    // Only 1 means that the signature matches; 0 is a mismatch and a negative value an error, so
    // the comparison is with 1 and not with "true".
    EXPECT_EQ(
        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()), size_t(assinatura.size()),
                         reinterpret_cast<const unsigned char*>(texto.constData()), size_t(texto.size())),
        1);
    EVP_MD_CTX_free(ctx);
    // X509_get_pubkey hands over a reference of its own, so this key is freed in addition to the
    // certificate it came from.
    EVP_PKEY_free(publica);
    EVP_PKEY_free(privada);
    X509_free(certificado);
    PKCS12_free(pacote);
    // The server list's address, where the state's section gives one, wins.
    QFile lista(mdfe.ArquivoServidoresHom);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    QString comEndereco = QString::fromUtf8(lista.readAll());
    // Must be closed before it is opened again for writing, as open() fails on a QFile that is
    // already open.
    lista.close();
    // Makes sure the section header is there in exactly this form, since the replacement below
    // would otherwise change nothing.
    ASSERT_TRUE(comEndereco.contains(QStringLiteral("[MT]\n")));
    comEndereco.replace(QStringLiteral("[MT]\n"),
                        QStringLiteral("[MT]\nMDFeQRCode=https://mdfe.exemplo.test/qrCode\n"));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lista.write(comEndereco.toUtf8());
    lista.close();
    // Two manifests were converted before the list was rewritten, so this holds only if the
    // component sees the file as it is now.
    EXPECT_EQ(mdfe.EnderecoQRCode(), QStringLiteral("https://mdfe.exemplo.test/qrCode")) << comEndereco.toStdString();
}

} // namespace
} // namespace zelta::test
