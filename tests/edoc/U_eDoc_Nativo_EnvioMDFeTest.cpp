// The MDF-e page of the local-component window: ticked manifests in typing
// go one by one through the MDF-e component to a double of the state's
// synchronous reception (schema and signature checked, the published codes
// answered), and each reply sets the manifest's situation; Resolve asks the
// consultation service. The manifests are those of golden/mdfe_tx2.sql.
#include "edoc/U_eDoc_Nativo.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/print/Document.h"
#include "platform/print/PageRenderer.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeSmtpServer.h"
#include "tests/netdoubles/SefazDestinatarioDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "frame/U_EditorObservacao.h"
#include "invoices/U_eDocObservacao.h"
#include "platform/ui/DataControls.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

const QString k2001 = QStringLiteral("51261211222333000181580010000003011000020010");
const QString k2002 = QStringLiteral("51261211222333000181580010000003021000020025");

QString leArquivoTeste(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class EnvioMDFeNativo : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        db.engine().runScript(leArquivoTeste(QStringLiteral(EDOC_GOLDEN_DIR "/mdfe_tx2.sql")), QString(),
                              QStringLiteral("mdfe_tx2.sql"));
        for (int id : {2001, 2002}) InsereClausulaIn(16, id);
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), QStringLiteral("Mdfe#3003!"), 300, true);
        janela = std::make_unique<TF_eDoc_Nativo>(nullptr, pasta.path(), pasta.path());
        TspdMDFe& mdfe = janela->spdMDFe();
        mdfe.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
        mdfe.SenhaCertificado = QStringLiteral("Mdfe#3003!");
        mdfe.ArquivoServidoresHom =
            sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), {QStringLiteral("MT")});
        mdfe.Ambiente = TspdComponenteFiscal::AmbienteHomologacao;
        mdfe.UF = QStringLiteral("MT");
        mdfe.DiretorioXmlDestinatario = pasta.path() + u'/';
        mdfe.CNPJ = QStringLiteral("11222333000181");
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetMDFe);
        janela->PageControl1->setActivePage(janela->TabSheetMDFe);
        janela->Q_MDFe.close();
        janela->Q_MDFe.open();
        janela->CarregarModosMDFe();
        janela->comboModo->setCurrentIndex(0);
    }
    void TearDown() override {
        janela.reset();
        EdocTest::TearDown();
    }

    void marca(const QList<int>& ids) {
        db::Query& lista = janela->Q_MDFe;
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL").setValue(ids.contains(int(lista.fieldByName("ID_MDFE").asInteger())) ? 1 : 0);
            lista.post();
        }
    }
    QString coluna(const QString& nome, int id) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIS.MDFE WHERE ID_MDFE = %2").arg(nome).arg(id)).toString();
    }
    QString log() const { return janela->RichProgresso->toPlainText(); }
    qsizetype enviados() const { return sefaz.ctesRecebidos().size(); }

    // Manifest 2001 authorised as the send leaves it, the list reopened.
    void autoriza() {
        marca({2001});
        janela->executarAcao(TAcaoEdoc::Envia);
        ASSERT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("A")) << log().toStdString();
        janela->RichProgresso->clear();
        janela->Q_MDFe.close();
        janela->Q_MDFe.open();
    }
    // "Cancela" on the ticked manifests, confirmed with the justification.
    void cancela(const QList<int>& ids, const std::function<void()>& depois = nullptr) {
        marca(ids);
        dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), ui::mrYes);
        runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
            t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Viagem desfeita: a carga voltou à câmara"));
            t.B_OK->click();
        });
        if (depois) depois();
        janela->executarAcao(TAcaoEdoc::Cancela);
    }

    QTemporaryDir pasta;
    netdoubles::SefazDestinatarioDouble sefaz;
    TestModalRunner runner;
    std::unique_ptr<TF_eDoc_Nativo> janela;
};

// Two manifests in one run: one batch number, each sent alone, each
// authorised with its protocol and its mdfeProc kept.
TEST_F(EnvioMDFeNativo, EnviaAuthorisesEachManifestWithOneBatchNumberForTheRun) {
    marca({2001, 2002});
    janela->executarAcao(TAcaoEdoc::Envia);
    EXPECT_EQ(sefaz.problemas(), QStringList());
    ASSERT_EQ(sefaz.ctesRecebidos().size(), 2) << log().toStdString();
    static const QRegularExpression idLote(QStringLiteral("idLote=([0-9]+)"));
    const QString lote1 = idLote.match(coluna(QStringLiteral("ARQUIVO_TX2"), 2001)).captured(1);
    const QString lote2 = idLote.match(coluna(QStringLiteral("ARQUIVO_TX2"), 2002)).captured(1);
    EXPECT_FALSE(lote1.isEmpty());
    EXPECT_EQ(lote1, lote2) << "one idLote a run";
    for (const auto& [id, chave] : {std::pair{2001, k2001}, std::pair{2002, k2002}}) {
        EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), id), QStringLiteral("A")) << id << log().toStdString();
        EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO"), id), QStringLiteral("150") + chave.mid(25, 12));
        EXPECT_FALSE(coluna(QStringLiteral("DATA_AUTORIZACAO"), id).isEmpty());
        EXPECT_EQ(coluna(QStringLiteral("FORMA_EMISSAO"), id), QStringLiteral("1"));
        const QString xml = coluna(QStringLiteral("ARQUIVO_MDFE"), id);
        EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("mdfe-3.00/procMDFe_v3.00.xsd")), QStringList()) << id;
    }
    EXPECT_TRUE(log().contains(QStringLiteral("Montando lote de envio MDFe...")));
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe 301 adicionado ao lote.")));
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe: 302 : Resultado: 100  Autorizado o uso do MDF-e"))) << log().toStdString();
    EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("edoc_nativo_envio_mdfe.png")));

    // Authorised manifests are not sent again.
    const qsizetype antes = enviados();
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\r"
                                  "Utilize o botão resolver caso tenha MDFe em Processamento."));
    janela->executarAcao(TAcaoEdoc::Envia);
    EXPECT_EQ(enviados(), antes);
}

// A refusal leaves the manifest in processing with the authority's text in
// red; Resolve then finds it unknown there and puts it back in typing.
TEST_F(EnvioMDFeNativo, ARefusalStaysInProcessingUntilResolveSaysOtherwise) {
    sefaz.respostaEnvioCTe(k2001, QStringLiteral("611"));
    marca({2001});
    janela->executarAcao(TAcaoEdoc::Envia);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("P")) << log().toStdString();
    EXPECT_TRUE(coluna(QStringLiteral("ARQUIVO_MDFE"), 2001).isEmpty()) << "a refusal is no fiscal document";
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe: 301 : Resultado: 611  Rejeição: 611"))) << log().toStdString();
    sefaz.situacaoMDFe(k2001, QStringLiteral("217"));
    marca({2001});
    janela->executarAcao(TAcaoEdoc::Resolve);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("D")) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("FORMA_EMISSAO"), 2001), QStringLiteral("1"));
}

// "Inserir Condutor": the driver chosen in the search goes signed through the
// component as the driver-inclusion event (checked by the double against its
// published schema); only a registered event records the driver.
TEST_F(EnvioMDFeNativo, InserirCondutorSendsTheDriverEventAndRecordsTheRegisteredDriver) {
    autoriza();
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_FUNCAO_MOTORISTA = 10"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (7201, 'JOSÉ D''ÁVILA & FILHOS', "
                           "'39053344705')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, CODIGO_FUNCAO, NOME) "
                           "VALUES (88, 7201, 10, 'JOSE')"));
    const auto motoristas = [this] {
        return db.rows(QStringLiteral("SELECT ID_ENTIDADE, NOME, CPF FROM ZELTA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 2001 "
                                      "AND ID_ENTIDADE = 7201")).size();
    };
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("filhos"));
        click(d, QStringLiteral("B_Localiza"));
    });
    marca({2001});
    janela->executarAcao(TAcaoEdoc::InserirCondutor);
    runner.verify();
    EXPECT_EQ(sefaz.problemas(), QStringList());
    EXPECT_EQ(sefaz.eventosMDFe(), QStringList{QStringLiteral("110114:") + k2001});
    EXPECT_EQ(sefaz.condutoresMDFe(), QStringList{QStringLiteral("39053344705:JOSÉ D'ÁVILA & FILHOS")});
    EXPECT_EQ(motoristas(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe: 301 : Resultado: 135  Evento registrado e vinculado a MDF-e")))
        << log().toStdString();

    // A second driver is the manifest's next event (sequence 2), which the
    // authority registers: the first's sequence again would be a duplicate.
    janela->Q_MDFe.close();
    janela->Q_MDFe.open();
    marca({2001});
    inserirCondutorMDFeNativo(*janela, *janela->selecionarMDFe(), 88);
    EXPECT_EQ(sefaz.problemas(), QStringList());
    EXPECT_EQ(sefaz.eventosMDFe().size(), 2);
    EXPECT_EQ(motoristas(), 2) << log().toStdString();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT SEQUENCIA_EVENTO FROM ZELTA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 2001 "
                                     "AND ID_ENTIDADE = 7201 ORDER BY SEQUENCIA_EVENTO")),
              (QList<QVariantList>{{1}, {2}}));

    // A refusal records nothing and is shown; an unknown employee sends nothing.
    sefaz.respostaEvento(k2001, QStringLiteral("631"));
    janela->Q_MDFe.close();
    janela->Q_MDFe.open();
    marca({2001});
    dialogs.expect(QStringLiteral("Ocorreu um erro durante a Inserção do Condutor.\rVerifique a mensagem destacada em "
                                  "vermelho no campo \"Progresso\" !"));
    inserirCondutorMDFeNativo(*janela, *janela->selecionarMDFe(), 88);
    EXPECT_EQ(motoristas(), 2);
    EXPECT_TRUE(log().contains(QStringLiteral("Resultado: 631  Rejeição: Duplicidade de evento"))) << log().toStdString();
    janela->Q_MDFe.close();
    janela->Q_MDFe.open();
    marca({2001});
    inserirCondutorMDFeNativo(*janela, *janela->selecionarMDFe(), 999);
    EXPECT_TRUE(log().contains(QStringLiteral("Condutor 999não localizado..."))) << log().toStdString();
    EXPECT_EQ(sefaz.eventosMDFe().size(), 3);
    // Only an authorised manifest takes another driver.
    janela->Q_MDFe.close();
    janela->Q_MDFe.open();
    marca({2002});
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                                  "\"Autorizada\"!"));
    inserirCondutorMDFeNativo(*janela, *janela->selecionarMDFe(), 88);
    EXPECT_EQ(sefaz.eventosMDFe().size(), 3);
}

// "Inutiliza" on the MDF-e page: the manifest has no disablement yet.
TEST_F(EnvioMDFeNativo, InutilizaOnTheMDFePageIsNotDevelopedYet) {
    dialogs.expect(QStringLiteral("Falta Desenvolver!")).type(ui::mtWarning);
    janela->executarAcao(TAcaoEdoc::Inutiliza);
    dialogs.verify();
    EXPECT_EQ(enviados(), 0);
}

// "Observações" of a manifest in typing edits its complementary information;
// an authorised one is refused.
TEST_F(EnvioMDFeNativo, ObservacoesEditTheComplementaryInformationOfAManifestInTyping) {
    const TEditorObservacaoEdoc anterior = RegistraEditorObservacaoEdoc({});
    auto volta = qScopeGuard([&] { RegistraEditorObservacaoEdoc(anterior); });
    RegistraEditorObservacaoNotaAvulsa();
    runner.expectForm<TF_eDocObservacao>([](TF_eDocObservacao& t) {
        EXPECT_FALSE(t.MemoObservacoes->isReadOnly());
        t.MemoObservacoes->setPlainText(QStringLiteral("CARGA LACRADA - LACRE 00451; MOTORISTA RESERVA NA BALSA"));
        t.B_OK->click();
    });
    marca({2002});
    janela->executarAcao(TAcaoEdoc::Observacoes);
    runner.verify();
    EXPECT_EQ(coluna(QStringLiteral("INFORMACAO_COMPLEMENTAR"), 2002),
              QStringLiteral("CARGA LACRADA - LACRE 00451; MOTORISTA RESERVA NA BALSA"));
    autoriza();
    marca({2001});
    dialogs.expect(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"));
    try {
        janela->executarAcao(TAcaoEdoc::Observacoes);
    } catch (const Abort&) {
    }
}

// In contingency the manifest travels on its DAMDFE: the component keeps it
// signed without reaching the authority, its reply says "registrada", and the
// manifest stays in processing with the contingency line in green, its form,
// date and reason stored and its signed XML kept for printing.
TEST_F(EnvioMDFeNativo, AContingencySendRegisteredByTheComponentStaysInProcessingInGreen) {
    janela->comboModo->setCurrentIndex(1);
    janela->ComboBoxMotivoContingencia->clear();
    janela->ComboBoxMotivoContingencia->addItem(QStringLiteral("SEFAZ fora do ar na saída do caminhão"));
    marca({2001});
    janela->executarAcao(TAcaoEdoc::Envia);
    EXPECT_EQ(enviados(), 0) << "nothing reaches the authority in contingency";
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("P")) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("FORMA_EMISSAO"), 2001), QStringLiteral("2"));
    EXPECT_EQ(coluna(QStringLiteral("CONTINGENCIA_JUSTIFICATIVA"), 2001),
              QStringLiteral("SEFAZ fora do ar na saída do caminhão"));
    EXPECT_FALSE(coluna(QStringLiteral("CONTINGENCIA_DATA"), 2001).isEmpty());
    const QStringList linhas = janela->RichProgresso->lines();
    const qsizetype n = linhas.indexOf(QStringLiteral("MDFe: 301 : Resultado: MDFe emitido em Contingência"));
    ASSERT_GE(n, 0) << log().toStdString();
    const QColor cor = janela->RichProgresso->lineColor(int(n));
    EXPECT_TRUE(cor.green() > 0 && cor.red() == 0) << cor.name().toStdString();
    const QString xml = coluna(QStringLiteral("ARQUIVO_MDFE"), 2001);
    EXPECT_TRUE(xml.contains(QStringLiteral("<tpEmis>2</tpEmis>"))) << xml.left(400).toStdString();
    EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("mdfe-3.00/mdfe_v3.00.xsd")), QStringList());
}

// Resolve reads the authority's situation of each manifest in processing.
TEST_F(EnvioMDFeNativo, ResolveSetsTheSituationTheAuthorityReports) {
    const struct {
        const char* cStat;
        const char* situacao;
        const char* linha;
    } casos[] = {
        {"100", "A", "Resultado: 100  Autorizado o uso do MDF-e"},
        {"101", "C", "Cancelamento de MDF-e homologado"},
        {"132", "E", "Resultado: 132  Encerramento de MDF-e homologado"},
        {"105", "P", "Resolvendo MDFe..."},
        {"217", "D", "Rejeição: MDF-e não consta na base de dados da SEFAZ"},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 2001"));
        sefaz.situacaoMDFe(k2001, QString::fromLatin1(c.cStat));
        janela->Q_MDFe.close();
        janela->Q_MDFe.open();
        marca({2001});
        janela->executarAcao(TAcaoEdoc::Resolve);
        EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QLatin1String(c.situacao)) << c.cStat << log().toStdString();
        EXPECT_TRUE(log().contains(QString::fromUtf8(c.linha))) << c.cStat << log().toStdString();
    }
    EXPECT_EQ(sefaz.problemas(), QStringList());
    // The closing's protocol and date, and the cancellation's date, come from the registered events.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 2001"));
    sefaz.situacaoMDFe(k2001, QStringLiteral("132"));
    janela->Q_MDFe.close();
    janela->Q_MDFe.open();
    marca({2001});
    janela->executarAcao(TAcaoEdoc::Resolve);
    EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO_ENCERRAMENTO"), 2001), QStringLiteral("951") + k2001.mid(25, 12));
    EXPECT_FALSE(coluna(QStringLiteral("DATA_ENCERRAMENTO"), 2001).isEmpty());
}

// The checks of the page stop before anything reaches the authority.
TEST_F(EnvioMDFeNativo, ChecksStopTheRunBeforeAnythingIsSent) {
    // Contingency needs its reason.
    janela->comboModo->setCurrentIndex(1);
    janela->ComboBoxMotivoContingencia->clear();
    marca({2001});
    dialogs.expect(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    janela->executarAcao(TAcaoEdoc::Envia);
    // Resolve only in the normal mode.
    dialogs.expect(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
    janela->executarAcao(TAcaoEdoc::Resolve);
    janela->comboModo->setCurrentIndex(0);
    // Resolve only manifests in processing.
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido resolver MDFe em Processamento!\r"
                                  "Utilize o botão enviar caso tenha MDFe em Digitação."));
    janela->executarAcao(TAcaoEdoc::Resolve);
    // A load invoice denied blocks the send; one typed in contingency does not.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = 7001 WHERE ID_MDFE = 2001"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'G', FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 1002"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL,"
                           " SEQUENCIAL_ROMANEIO) VALUES (88, 1, 12346, 1002, 7001)"));
    dialogs.expect(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento 301\r"
                                  "Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência."));
    janela->executarAcao(TAcaoEdoc::Envia);
    EXPECT_EQ(enviados(), 0);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("D"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 1002"));
    marca({2001});
    janela->executarAcao(TAcaoEdoc::Envia);
    EXPECT_EQ(enviados(), 1) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("A")) << log().toStdString();
}

// The authority out of reach: the run stops with the failure in red and the
// manifest stays in processing for Resolve.
TEST_F(EnvioMDFeNativo, AFailedCallLeavesTheManifestInProcessing) {
    sefaz.falha(QStringLiteral("/MT/MDFeRecepcaoSinc"), netdoubles::SefazDestinatarioDouble::respostaTruncada());
    marca({2001, 2002});
    janela->executarAcao(TAcaoEdoc::Envia);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("P")) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2002), QStringLiteral("D")) << "the run stops at the failure";
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe 301 adicionado ao lote."))) << log().toStdString();
    EXPECT_FALSE(log().contains(QStringLiteral("MDFe 302 adicionado ao lote."))) << log().toStdString();
}

// The send's reply lost on the way, Resolve finds the manifest authorised:
// the signed manifest kept at the send is joined to the consultation's
// protocol and kept as a sent one is, so preview and export work from it.
// A manifest not sent from here has nothing to join and keeps no XML.
TEST_F(EnvioMDFeNativo, AManifestAuthorisedThroughResolveKeepsItsMdfeProcLikeASentOne) {
    // The authority takes and authorises the manifest; its answer is lost on the way back.
    sefaz.perdeResposta(QStringLiteral("/MT/MDFeRecepcaoSinc"));
    marca({2001});
    janela->executarAcao(TAcaoEdoc::Envia);
    ASSERT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("P")) << log().toStdString();
    EXPECT_TRUE(coluna(QStringLiteral("ARQUIVO_MDFE"), 2001).isEmpty());
    const QString assinado = janela->spdMDFe().ArquivoXmlAssinado(k2001);
    ASSERT_TRUE(QFile::exists(assinado));

    sefaz.situacaoMDFe(k2001, QStringLiteral("100"));
    janela->Q_MDFe.close();
    janela->Q_MDFe.open();
    marca({2001});
    janela->executarAcao(TAcaoEdoc::Resolve);
    ASSERT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("A")) << log().toStdString();
    const QString xml = coluna(QStringLiteral("ARQUIVO_MDFE"), 2001);
    EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("mdfe-3.00/procMDFe_v3.00.xsd")), QStringList()) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<nProt[^>]*>950") + k2001.mid(25, 12) + u'<')))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"MDFe") + k2001 + u'"'));
    EXPECT_FALSE(QFile::exists(assinado)) << "the waiting copy goes once the mdfeProc is kept";
    EXPECT_EQ(leArquivoTeste(janela->spdMDFe().ArquivoXmlDestinatario(k2001)), xml);

    // Manifest 2002 was authorised elsewhere: Resolve records its state only.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 2002"));
    sefaz.situacaoMDFe(k2002, QStringLiteral("100"));
    janela->Q_MDFe.close();
    janela->Q_MDFe.open();
    marca({2002});
    janela->executarAcao(TAcaoEdoc::Resolve);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2002), QStringLiteral("A")) << log().toStdString();
    EXPECT_TRUE(coluna(QStringLiteral("ARQUIVO_MDFE"), 2002).isEmpty());
}

// Closing: only an authorised manifest, closed where its issuer is; the
// registered event records "E" with its protocol and date.
TEST_F(EnvioMDFeNativo, EncerraClosesOnlyAuthorisedManifests) {
    autoriza();
    marca({2001, 2002});
    dialogs.expect(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"));
    janela->executarAcao(TAcaoEdoc::Encerra);
    EXPECT_EQ(sefaz.problemas(), QStringList());
    EXPECT_EQ(sefaz.eventosMDFe(), QStringList{QStringLiteral("110112:") + k2001});
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("E")) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO_ENCERRAMENTO"), 2001), QStringLiteral("951") + k2001.mid(25, 12));
    EXPECT_FALSE(coluna(QStringLiteral("DATA_ENCERRAMENTO"), 2001).isEmpty());
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2002), QStringLiteral("D"));
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe: 301 : Resultado: 135  Evento registrado e vinculado a MDF-e")))
        << log().toStdString();
    // Refused by the authority: it stays authorised, the reason in red.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 2001"));
    sefaz.respostaEvento(k2001, QStringLiteral("631"));
    marca({2001});
    dialogs.expect(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes);
    janela->executarAcao(TAcaoEdoc::Encerra);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("A"));
    EXPECT_TRUE(log().contains(QStringLiteral("Resultado: 631  Rejeição: Duplicidade de evento"))) << log().toStdString();
}

// Cancellation: 135 records "C" with the protocol, the justification and the
// answer; a refusal puts the manifest back in "A".
TEST_F(EnvioMDFeNativo, CancelaRecordsTheRegisteredCancellationAndARefusalKeepsItAuthorised) {
    autoriza();
    sefaz.respostaEvento(k2001, QStringLiteral("220"));
    cancela({2001});
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("A")) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Resultado: 220  Rejeição: Prazo de Cancelamento superior"))) << log().toStdString();

    sefaz.respostaEvento(k2001, QStringLiteral("135"));
    cancela({2001});
    EXPECT_EQ(sefaz.problemas(), QStringList());
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("C")) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO"), 2001), QStringLiteral("951") + k2001.mid(25, 12));
    EXPECT_EQ(coluna(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"), 2001),
              QStringLiteral("Viagem desfeita: a carga voltou à câmara"));
    EXPECT_FALSE(coluna(QStringLiteral("DATA_CANCELAMENTO"), 2001).isEmpty());
    // The event with the authority's answer, as the published proof of a registered event.
    const QString proc = coluna(QStringLiteral("XML_CANCELAMENTO"), 2001);
    EXPECT_TRUE(proc.contains(QLatin1String("<procEventoMDFe"))) << proc.toStdString();
    EXPECT_TRUE(proc.contains(QLatin1String("<retEventoMDFe")));
    EXPECT_EQ(netdoubles::errosEsquema(proc, QStringLiteral("mdfe-3.00/procEventoMDFe_v3.00.xsd")), QStringList());
    EXPECT_EQ(VerificarAssinaturasEvento(proc), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe: 301 : Resultado: Evento registrado e vinculado a MDF-e"))) << log().toStdString();
}

// A closed manifest passes the selection's check and is then refused on its own.
TEST_F(EnvioMDFeNativo, CancelaRefusesAClosedManifestAndCancelsTheOthers) {
    autoriza();
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 2002"));
    cancela({2001, 2002}, [this] {
        dialogs.expect(QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"));
    });
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2001), QStringLiteral("C")) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO_MDFE"), 2002), QStringLiteral("E"));
    EXPECT_EQ(sefaz.eventosMDFe(), QStringList{QStringLiteral("110111:") + k2001});
}

// The DAMDFE of the authorised manifest: its key's barcode, protocol, totals,
// vehicles and documents as the mdfeProc has them; page 1 kept as a picture.
TEST_F(EnvioMDFeNativo, DamdfeOfTheAuthorisedManifestShowsItsKeyProtocolAndCargo) {
    autoriza();
    const QString xml = coluna(QStringLiteral("ARQUIVO_MDFE"), 2001);
    const print::Document d = DocumentoDAMDFE(xml);
    ASSERT_EQ(d.pageCount(), 1);
    const print::Page& p = d.page(0);
    const auto valorDe = [&](const char* nome) {
        for (const print::Item& i : p.items())
            if (i.name == QString::fromUtf8(nome) && i.kind == print::ItemKind::Text) return i.text;
        return QString();
    };
    EXPECT_EQ(valorDe("NÚMERO"), QStringLiteral("301"));
    EXPECT_EQ(valorDe("CHAVE DE ACESSO"), QStringLiteral("5126 1211 2223 3300 0181 5800 1000 0003 0110 0002 0010"));
    EXPECT_TRUE(valorDe("PROTOCOLO DE AUTORIZAÇÃO DE USO").startsWith(QStringLiteral("150") + k2001.mid(25, 12)));
    EXPECT_EQ(valorDe("VALOR TOTAL DA CARGA"), QStringLiteral("250.760,85"));
    EXPECT_EQ(valorDe("UF CARREG."), QStringLiteral("MT"));
    // The route's states are not printed on the DAMDFE.
    EXPECT_EQ(valorDe("PERCURSO"), QString());
    EXPECT_TRUE(p.findText(QStringLiteral("GO > MG")).empty());
    EXPECT_EQ(valorDe("MUNICÍPIOS DE CARREGAMENTO"), QStringLiteral("CUIABA"));
    EXPECT_TRUE(valorDe("CIOT").contains(QStringLiteral("098765432101")));
    // The list's lines are items of their own.
    QStringList documentos;
    for (const print::Item* i : p.findByName(QStringLiteral("DOCUMENTOS VINCULADOS"))) documentos << i->text;
    EXPECT_TRUE(documentos.join(u'\n').contains(QStringLiteral("NF-e"))) << documentos.join(u'\n').toStdString();
    bool codigoChave = false;
    for (const print::Item& i : p.items())
        if (i.kind == print::ItemKind::Bars && i.text == k2001) codigoChave = true;
    EXPECT_TRUE(codigoChave);
    EXPECT_TRUE(salvaArtefato(print::PageRenderer::toImage(p, 110), QStringLiteral("edoc_nativo_damdfe.png")));

    // As PDF through the component; text that is no MDF-e is refused.
    const QString pdf = pasta.filePath(QStringLiteral("damdfe.pdf"));
    janela->spdMDFe().ExportarMDFe(xml, QString(), pdf, 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_THROW(DocumentoDAMDFE(QStringLiteral("<cteProc/>")), Exception);
    EXPECT_THROW(janela->spdMDFe().ExportarMDFe(xml, QString(), pdf, 2), Exception);
}

// "Preview" draws the DAMDFE of each printable manifest from the XML it keeps;
// "Exporta XML" writes that XML as <key>.xml.
TEST_F(EnvioMDFeNativo, PreviewAndExportUseTheXmlKeptFromTheAuthorisation) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instala{servicos};
    autoriza();
    marca({2001});
    janela->executarAcao(TAcaoEdoc::Preview);
    ASSERT_EQ(servicos.opened.size(), 1) << log().toStdString();
    EXPECT_TRUE(QFileInfo(servicos.opened[0]).fileName().startsWith(QStringLiteral("MDFe")));

    // A manifest in typing issued in the normal mode is named, not printed.
    marca({2002});
    dialogs.expect(QStringLiteral("Os Documentos 302 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                  "Denegados!"));
    janela->executarAcao(TAcaoEdoc::Preview);
    EXPECT_EQ(servicos.opened.size(), 1);

    const QString destino = pasta.filePath(QStringLiteral("exportados"));
    QDir().mkpath(destino);
    marca({2001});
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
    dialogs.expectDialog(ui::DialogKind::Folder, destino);
    janela->executarAcao(TAcaoEdoc::ExportaXML);
    QFile f(QDir(destino).filePath(k2001 + QStringLiteral(".xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << log().toStdString();
    const QString exportado = QString::fromUtf8(f.readAll()).trimmed();
    // Lines end in CR LF, which XML reads as the same text: the signature still verifies.
    EXPECT_EQ(QString(exportado).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              coluna(QStringLiteral("ARQUIVO_MDFE"), 2001).trimmed());
    EXPECT_EQ(VerificarAssinaturasMDFe(exportado), 1);
    EXPECT_EQ(netdoubles::errosEsquema(exportado, QStringLiteral("mdfe-3.00/procMDFe_v3.00.xsd")), QStringList());
}

// The parties' billing addresses get the XML and the DAMDFE: quietly right
// after the authorisation, and with the log lines from "Reenvia Email".
TEST_F(EnvioMDFeNativo, PartiesGetTheXmlAndDamdfeAfterTheSendAndOnResend) {
    netdoubles::FakeSmtpServer smtp;
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :P,"
                           " EMAIL_REMETENTE = 'mdfe@serraazul.com.br' WHERE CODIGO_EMPRESA = 1"),
            params({{QStringLiteral("P"), smtp.port()}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (7104, 'FRIGORIFICO SERRA AZUL',"
                           " '11222333000181')"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET EMITENTE_ID_ENTIDADE = 7104 WHERE ID_MDFE = 2001"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
                           " VALUES (905, 7104, 'fiscal@serraazul.com.br', 'FA')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
                           " VALUES (906, 7104, 'vendas@serraazul.com.br', 'VE')"));
    autoriza();
    auto m = smtp.takeMessage();
    ASSERT_TRUE(m.has_value()) << log().toStdString();
    EXPECT_EQ(m->recipients, QStringList{QStringLiteral("fiscal@serraazul.com.br")});
    EXPECT_TRUE(m->data.contains(k2001.toLatin1() + ".xml"));
    EXPECT_TRUE(m->data.contains(k2001.toLatin1() + ".pdf"));
    EXPECT_FALSE(smtp.takeMessage(300).has_value()) << "only the billing address";

    marca({2001});
    dialogs.expect(QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mrYes);
    janela->executarAcao(TAcaoEdoc::ReenviaEmail);
    ASSERT_TRUE(smtp.takeMessage().has_value()) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Carregando parâmetros...")));
    EXPECT_TRUE(log().contains(QStringLiteral("! MDFe: 301 ! Destinatário :fiscal@serraazul.com.br"))) << log().toStdString();
    // Temporary copies go once mailed.
    EXPECT_FALSE(QFile::exists(QDir(janela->GetNomeDiretorioTemp()).filePath(k2001 + QStringLiteral(".pdf"))));

    // A manifest in typing is not mailed.
    marca({2001, 2002});
    dialogs.expect(QStringLiteral("Para a(s) mdfe(s) 302 selecionada(s) não é permitido envio de email! Somente é permitido "
                                  "enviar e-mail de MDFes Autorizadas ou Canceladas! "));
    EXPECT_THROW(janela->executarAcao(TAcaoEdoc::ReenviaEmail), Abort);
    EXPECT_FALSE(smtp.takeMessage(300).has_value());
}

} // namespace
} // namespace zelta::test
