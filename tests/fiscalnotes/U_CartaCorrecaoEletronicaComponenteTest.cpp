// The correction letters of a company that transmits through its own NF-e
// component: the real component signs the letter and sends it to a double of
// the state's event service, which checks it against the published schema
// and its signature and answers as the authority does.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "fiscalnotes/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/U_EventosNFe.h"
#include "frame/LibraryFrame.h"
#include "platform/ui/Application.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/netdoubles/FakeSmtpServer.h"
#include "tests/netdoubles/SefazNFeDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/Artefatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

const QString kChave = QStringLiteral("50251227415863000186550010000124521124529039");
const QString kProtocoloNota = QStringLiteral("150300012345678");

void salvaImagem(QWidget& janela) {
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("notex_cartas_correcao_componente.png")));
}

class CartaCorrecaoComponenteTest : public NotasFiscaisTest {
protected:
    void SetUp() override {
        NotasFiscaisTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        RegistraCartaCorrecaoNotex();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("55_cartas_correcao.sql"));
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 20, 35)));
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), QStringLiteral("Cert#2030!"), 300, true);
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = :C, "
                               "SENHA_CERTIFICADO = 'Cert#2030!', SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :P, "
                               "EMAIL_REMETENTE = 'nfe@frigopantanal.com.br' WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("C"), pasta.filePath(QStringLiteral("a1.pfx"))},
                        {QStringLiteral("P"), smtp.port()}}));
        sefaz.autoriza(kChave, kProtocoloNota);
        sefaz.verificaEvento = VerificarAssinaturasEvento;
        sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MS"));
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[NFE]\nAmbiente=2\nArquivoServidoresHom=%1\nDiretorioXmlDestinatario=%2/xml/\n"
                                 "TempoLimiteResposta=5\n")
                      .arg(pasta.filePath(QStringLiteral("servidores.ini")), pasta.path())
                      .toUtf8());
        ini.close();
        const QString config = pasta.path();
        anterior =
            RegistraComponenteCartaCorrecao([config](int empresa) { return CriarComponenteNFe(empresa, config); });
    }
    void TearDown() override {
        // Whatever the case drove, the authority answered in its published form.
        EXPECT_TRUE(sefaz.errosEsquemaRespostas().isEmpty()) << sefaz.errosEsquemaRespostas().join(u'\n').toStdString();
        RegistraComponenteCartaCorrecao(anterior);
        NotasFiscaisTest::TearDown();
    }

    void abre(const std::function<void(TF_CartaCorrecaoEletronicaComponente&)>& acao) {
        if (!F_NotasFiscais) abreNavegador();
        localiza(*F_NotasFiscais, 10, {QStringLiteral("CkbEmitidas")});
        ASSERT_TRUE(F_NotasFiscais->MainTable.locate(QStringLiteral("NOTA_SAIDA"), 12452));
        runner.expectForm<TF_CartaCorrecaoEletronicaComponente>([acao](TF_CartaCorrecaoEletronicaComponente& j) {
            acao(j);
            j.close();
        });
        ASSERT_TRUE(click(*F_NotasFiscais, QStringLiteral("btnCartaCorrecao")));
    }
    void escreve(TF_CartaCorrecaoEletronicaComponente& j, const QString& texto) {
        runner.expectForm<TF_CartaCorrecaoEletronicaDetalhe>([&](TF_CartaCorrecaoEletronicaDetalhe& d) {
            d.cxMemoTextoCorrecao->setPlainText(texto);
            click(d, QStringLiteral("B_Grava"));
            log = d.logProgresso->lines();
            d.close();
        });
        click(j, QStringLiteral("B_Novo"));
    }
    QString carta(int sequencia) {
        return render(db.rows(
            QStringLiteral(
                "SELECT NVL(NUMERO_PROTOCOLO, '-'), NVL(USUARIO_ULTIMO_EMAIL, '-') FROM ZELTA_NFE.NOTA_FISCAL_CCE "
                "WHERE ID_NOTA_FISCAL = 90003 AND SEQUENCIAL_EVENTO = :S"),
            params({{QStringLiteral("S"), sequencia}})));
    }

    QTemporaryDir pasta;
    netdoubles::SefazNFeDouble sefaz{VerificarAssinaturasNFe};
    netdoubles::FakeSmtpServer smtp;
    CriadorComponenteCartaCorrecao anterior;
    QStringList log;
};

// The demo's letter 12501 is what the authority registered: the event signed by
// the issuer (its certificate inside, the signature verified back) and the
// whole procEventoNFe valid by the published schema of the correction letter.
TEST_F(CartaCorrecaoComponenteTest, TheDemoLetterCarriesTheIssuersSignatureAndMeetsTheSchema) {
    carregaDemo(db, QStringLiteral("9m_carta_correcao_12501.sql"));
    const QString xml =
        db.value(QStringLiteral("SELECT XML FROM ZELTA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL_CCE = 12501"))
            .toString();
    QString erro;
    EXPECT_EQ(VerificarAssinaturasEvento(xml, &erro), 1) << erro.toStdString();
    EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("nfe-4.00/procCCeNFe_v1.00.xsd")), QStringList());
}

TEST_F(CartaCorrecaoComponenteTest,
       ARegisteredLetterIsSignedInThePublishedForm_StoredWithItsProtocolAndEvent_AndMailed) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices usa(servicos);
    abre([&](TF_CartaCorrecaoEletronicaComponente& j) {
        dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! ")).type(ui::mtInformation);
        escreve(j, QStringLiteral("Peso bruto correto: 771,205 kg; volumes: 42 caixas."));
        EXPECT_EQ(j.getcStat(), QStringLiteral("135"));
        EXPECT_TRUE(
            j.Q_NFe.fieldByName("XML_CCE").asString().contains(QStringLiteral("150260007000001")))
            << j.Q_NFe.fieldByName("XML_CCE").asString().left(300).toStdString();
        salvaImagem(j);
    });
    // What went to the authority: one letter of the published form, signed.
    ASSERT_EQ(sefaz.lotesEvento().size(), 1) << log.join(u'\n').toStdString();
    const QString lote = sefaz.lotesEvento().first();
    EXPECT_EQ(netdoubles::errosEsquema(lote, QStringLiteral("nfe-4.00/envCCe_v1.00.xsd")).join(u'\n').toStdString(),
              "");
    EXPECT_EQ(VerificarAssinaturasEvento(lote), 1);
    EXPECT_TRUE(lote.contains(QStringLiteral("<nSeqEvento>3</nSeqEvento>")));
    EXPECT_TRUE(lote.contains(QStringLiteral("<dhEvento>2026-12-17T10:20:35-04:00</dhEvento>"))) << lote.toStdString();
    EXPECT_TRUE(lote.contains(QStringLiteral("<cOrgao>50</cOrgao>")));
    EXPECT_EQ(sefaz.cartasCorrecao(), QStringList{kChave});

    // Stored: the event's nProt and the registered event document, which is a valid procEventoNFe.
    EXPECT_EQ(carta(3), QStringLiteral("150260007000001|OPERADOR"));
    const QString xml =
        db.value(QStringLiteral("SELECT XML FROM ZELTA_NFE.NOTA_FISCAL_CCE WHERE SEQUENCIAL_EVENTO = 3")).toString();
    EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("nfe-4.00/procCCeNFe_v1.00.xsd")).join(u'\n').toStdString(),
              "");

    // Mailed from the company's server to each 'FA' address, with the letter's PDF and XML.
    QStringList para;
    for (int i = 0; i < 2; ++i) {
        const auto m = smtp.takeMessage();
        ASSERT_TRUE(m.has_value());
        para << m->recipients;
        EXPECT_EQ(m->mailFrom, QStringLiteral("nfe@frigopantanal.com.br"));
        EXPECT_TRUE(m->data.contains(QByteArray(kChave.toLatin1() + ".pdf")));
        EXPECT_TRUE(m->data.contains(QByteArray(kChave.toLatin1() + ".xml")));
    }
    EXPECT_EQ(para, (QStringList{QStringLiteral("recebimento@carnesnobres.com.br"),
                                 QStringLiteral("fiscal@carnesnobres.com.br")}));
    EXPECT_TRUE(servicos.opened.empty());
}

TEST_F(CartaCorrecaoComponenteTest, AnEventTheAuthorityDoesNotRegisterAndLinkIsARefusalThatStoresNothing) {
    for (const char* codigo : {"136", "128", "573"}) {
        SCOPED_TRACE(codigo);
        sefaz.recusaCartaCorrecao = {QString::fromLatin1(codigo), QStringLiteral("Rejeicao do evento")};
        abre([&](TF_CartaCorrecaoEletronicaComponente& j) {
            dialogs.expectMatch(QStringLiteral("^Ocorreu um erro durante a transmissão da CCe.*")).type(ui::mtError);
            escreve(j, QStringLiteral("Peso bruto correto: 771,205 kg."));
            EXPECT_EQ(j.getcStat(), QString());
        });
        // The failure names the authority's code as the situation.
        EXPECT_TRUE(log.contains(QStringLiteral("    > ") + QString::fromLatin1(codigo)))
            << log.join(u'\n').toStdString();
        EXPECT_EQ(log.last(), QStringLiteral("Falha no envio, CCe não registrada."));
        EXPECT_EQ(carta(3), QString());
    }
    EXPECT_FALSE(smtp.takeMessage(200).has_value());
}

TEST_F(CartaCorrecaoComponenteTest, ATextTheLayoutRefusesIsNotSent) {
    abre([&](TF_CartaCorrecaoEletronicaComponente& j) {
        dialogs.expect(QStringLiteral("Problemas ao enviar CCe!\rA correção deve ter de 15 a 1000 caracteres (tem 9)."))
            .type(ui::mtError);
        escreve(j, QStringLiteral("Peso 771,"));
    });
    EXPECT_TRUE(sefaz.lotesEvento().isEmpty());
}

TEST_F(CartaCorrecaoComponenteTest, AnSmtpThatWantsALoginWithoutTlsGetsNoPassword_AndTheLetterStays) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET USUARIO_AUT_SMTP = 'nfe', SENHA_EMAIL = 'S3gr3do-SMTP' "
                       "WHERE CODIGO_EMPRESA = 10"));
    abre([&](TF_CartaCorrecaoEletronicaComponente& j) {
        dialogs.expectMatch(QStringLiteral("^Ocorreu um erro durante a transmissão da CCe.*")).type(ui::mtError);
        dialogs.expectMatch(QStringLiteral("^Carta de Correção enviada com sucesso! \rATENÇÃO: .*"))
            .type(ui::mtWarning);
        escreve(j, QStringLiteral("Peso bruto correto: 771,205 kg."));
    });
    EXPECT_EQ(carta(3), QStringLiteral("150260007000001|-"));
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("S3gr3do-SMTP")));
    for (const QString& c : smtp.commands()) EXPECT_FALSE(c.contains(QStringLiteral("S3gr3do"))) << c.toStdString();
    EXPECT_FALSE(smtp.takeMessage(200).has_value());
}

TEST_F(CartaCorrecaoComponenteTest, PreviewAndPrintPrintTheLetter_AndOpenItsPdfOnlyOnceAMailWroteIt) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices usa(servicos);
    abre([&](TF_CartaCorrecaoEletronicaComponente& j) {
        dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! "));
        escreve(j, QStringLiteral("Peso bruto correto: 771,205 kg."));
        // The mail wrote the PDF: preview prints and opens it; print does the same.
        click(j, QStringLiteral("B_Filtro"));
        click(j, QStringLiteral("B_Print"));
        ASSERT_EQ(servicos.printed.size(), 2u);
        EXPECT_EQ(servicos.printed[0].printerName, QString());
        ASSERT_EQ(servicos.opened.size(), 2u);
        EXPECT_TRUE(servicos.opened[0].endsWith(u'/' + kChave + QStringLiteral(".pdf")));
        QFile pdf(servicos.opened[0]);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        pdf.remove();
        click(j, QStringLiteral("B_Filtro"));
        EXPECT_EQ(servicos.printed.size(), 3u);
        EXPECT_EQ(servicos.opened.size(), 2u) << "no PDF on this workstation: nothing opened";
    });
}

} // namespace
} // namespace zelta::test
