// The demo's local-component plant (company 11, Paraná) against the demo's
// stand-in tax authority, set up as the demo entry sets it up: the plant's
// components reach it through their ini files and server list, over the
// network. A note in typing is sent and authorised, and an authorised note
// of the demo rows is cancelled there.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_EPEC.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDocTX2MDFe.h"
#include "frame/U_EditorObservacao.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_eDocObservacao.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/Timer.h"
#include "platform/ui/ToolBar.h"
#include "server/autoridade/AutoridadeDemo.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>

namespace zelta::test {
namespace {

constexpr int kPlanta = 11;

class NativoDemoAutoridade : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        carregaDemo(db, QStringLiteral("01_empresas.sql"));
        carregaDemo(db, QStringLiteral("07_componente_local.sql"));
        carregaDemo(db, QStringLiteral("55_componente_local_envio.sql"));
        // The plant's test certificate, as the host makes it with a new demo database.
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("planta.pfx")), QStringLiteral("Teste#Planta11"), 300,
                              true);
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :C, SENHA_CERTIFICADO = 'Teste#Planta11',"
                    "       TIPO_CERTIFICADO = 'A1' WHERE CODIGO_EMPRESA = 11"),
                params({{QStringLiteral("C"), pasta.filePath(QStringLiteral("planta.pfx"))}}));
        autoridade =
            std::make_unique<netdoubles::AutoridadeDemo>(pasta.filePath(QStringLiteral("sefaz")), QStringLiteral("PR"),
                                                         VerificarAssinaturasNFe, VerificarAssinaturasEvento);
        RegistraNativosTeste(autoridade->pasta(), janelas);
    }
    void TearDown() override {
        EXPECT_TRUE(autoridade->sefaz().errosEsquemaRespostas().isEmpty())
            << autoridade->sefaz().errosEsquemaRespostas().join(u'\n').toStdString();
        LiberaNativosTeste(janelas);
        autoridade.reset();
        EdocTest::TearDown();
    }

    // Opens the plant's manager on one note, as the demo entry configures it,
    // and runs `acao` in the open window.
    void naJanela(double nota, const std::function<void(TF_eDoc_Nativo&)>& acao) {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, kPlanta, autoridade->pasta());
        auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
        ASSERT_NE(j, nullptr);
        runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
            j->esperaConsulta = [](int) {};
            acao(*j);
            log = j->RichProgresso->lines();
            d.close();
        });
        TNFe nfe;
        j->gerenciarNFe(nota, nfe);
    }

    QString situacao(int nota) {
        return db
            .value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota))
            .toString();
    }
    std::string textoLog() const { return (log.join(u'\n') + u'\n' + erro).toStdString(); }
    // "Cancela" on the NF-e page over the demo's authorised load note, confirmed
    // with a justification; `foto` keeps the window's picture.
    void cancela97103(bool foto);

    QTemporaryDir pasta;
    std::unique_ptr<netdoubles::AutoridadeDemo> autoridade;
    QList<QPointer<TF_eDoc_Nativo>> janelas;
    TestModalRunner runner;
    QStringList log;
    QString erro;
};

TEST_F(NativoDemoAutoridade, PlantNoteInTypingIsSentAndAuthorised) {
    naJanela(97111, [](TF_eDoc_Nativo& j) { j.executarAcao(TAcaoEdoc::Envia); });

    EXPECT_EQ(situacao(97111), QStringLiteral("A")) << textoLog();
    EXPECT_TRUE(autoridade->sefaz().errosEsquemaRecebidos().isEmpty())
        << autoridade->sefaz().errosEsquemaRecebidos().join(u'\n').toStdString();
    EXPECT_EQ(autoridade->sefaz().assinaturasVerificadas(), 1) << textoLog();
    const QString chave =
        db.value(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97111"))
            .toString();
    EXPECT_EQ(autoridade->sefaz().chavesRecebidas(), QStringList{chave});
    // The note keeps the authority's answer: its nfeProc and a Paraná protocol.
    const QString proc =
        db.value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97111"))
            .toString();
    EXPECT_EQ(netdoubles::errosEsquema(proc, QStringLiteral("nfe-4.00/procNFe_v4.00.xsd")), QStringList());
    EXPECT_TRUE(
        db.value(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97111"))
            .toString()
            .startsWith(QStringLiteral("141")))
        << textoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("NFe: 000004401 : Autorizado o uso da NF-e"))) << textoLog();
}

// As the demo entry opens it: the load 7101 handed over under key 14, "Envia" on the load page.
TEST_F(NativoDemoAutoridade, LoadPageSendsTheLoadsNoteInTyping) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, kPlanta, autoridade->pasta());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7101);
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        j->esperaConsulta = [](int) {};
        // The clerk leaves only the note in typing ticked: those in processing are resolved, not sent.
        db::Query& lista = j->Q_Romaneio;
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL")
                .setValue(lista.fieldByName("ID_NOTA_FISCAL").asInteger() == 97101 ? 1 : 0);
            lista.post();
        }
        // The load carries pallets: their voucher is previewed once the load is sent.
        runner.expect(QStringLiteral("F_Preview"), [](QDialog& previa) { previa.close(); });
        j->executarAcao(TAcaoEdoc::Envia);
        log = j->RichProgresso->lines();
        EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("edoc_nativo_demo_envio_romaneio.png")));
        d.close();
    });
    j->gerenciarRomaneio();
    EXPECT_EQ(situacao(97101), QStringLiteral("A")) << textoLog();
    EXPECT_TRUE(autoridade->sefaz().errosEsquemaRecebidos().isEmpty())
        << autoridade->sefaz().errosEsquemaRecebidos().join(u'\n').toStdString();
}

// The load page's other buttons in the local window, on the demo's load: the
// clerk ticks one note and presses the button.
TEST_F(NativoDemoAutoridade, LoadPageUndoBillingOfTheNoteInTyping) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, kPlanta, autoridade->pasta());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7101);
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        db::Query& lista = j->Q_Romaneio;
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL")
                .setValue(lista.fieldByName("ID_NOTA_FISCAL").asInteger() == 97101 ? 1 : 0);
            lista.post();
        }
        dialogs.expect(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
        j->executarAcao(TAcaoEdoc::DesfazerFaturamento);
        log = j->RichProgresso->lines();
        d.close();
    });
    j->gerenciarRomaneio();
    // The order is approved again and its note in typing is gone with it; the other notes of the load stay.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 71011")).toString(),
        QStringLiteral("A"))
        << textoLog();
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97101")).toInt(), 0);
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7101")).toInt(),
        4);
    EXPECT_EQ(situacao(97103), QStringLiteral("A"));
}

// "Observações" on the load page of the local window: the note in typing
// takes the clerk's text through the stand-alone invoices' editor; an
// authorised note of the selection refuses before the editor opens.
TEST_F(NativoDemoAutoridade, LoadPageObservationsOfTheNoteInTypingAndRefusalForAnAuthorisedOne) {
    const TEditorObservacaoEdoc anterior = RegistraEditorObservacaoEdoc({});
    RegistraEditorObservacaoNotaAvulsa();
    const auto restaura = qScopeGuard([&] { RegistraEditorObservacaoEdoc(anterior); });
    const QString texto = QStringLiteral("Descarregar na doca 2 até as 9h30; conferir 96 caixas.");
    const struct {
        const char* caso;
        int nota;
        bool grava;
    } casos[] = {{"in typing", 97101, true}, {"authorised", 97103, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, kPlanta, autoridade->pasta());
        auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
        ASSERT_NE(j, nullptr);
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 7101);
        runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
            db::Query& lista = j->Q_Romaneio;
            for (lista.first(); !lista.eof(); lista.next()) {
                lista.edit();
                lista.fieldByName("SEL")
                    .setValue(lista.fieldByName("ID_NOTA_FISCAL").asInteger() == c.nota ? 1 : 0);
                lista.post();
            }
            if (c.grava) {
                runner.expect(QStringLiteral("F_eDocObservacao"), [&](QDialog& editor) {
                    auto& t = static_cast<TF_eDocObservacao&>(editor);
                    EXPECT_FALSE(t.MemoObservacoes->isReadOnly());
                    t.MemoObservacoes->setPlainText(texto);
                    t.B_OK->click();
                    if (editor.isVisible()) editor.close();
                });
            } else {
                dialogs.expect(QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"))
                    .type(ui::mtWarning);
            }
            try {
                j->executarAcao(TAcaoEdoc::Observacoes);
            } catch (const Abort&) {
            }
            d.close();
        });
        j->gerenciarRomaneio();
        dialogs.verify();
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT OBSERVACOES_CORPO FROM ZELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = %1")
                         .arg(c.nota))
                    .toString() == texto,
            c.grava);
    }
}

// "Exportar para Excel" on the load page of the local window writes the load's list as the clerk sees it.
TEST_F(NativoDemoAutoridade, LoadPageExportWritesTheLoadsListToASpreadsheet) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, kPlanta, autoridade->pasta());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7101);
    const QString arquivo = pasta.filePath(QStringLiteral("romaneio-7101.xlsx"));
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        dialogs.expectDialog(ui::DialogKind::SaveFile, arquivo);
        dialogs.expect(QStringLiteral("Exportação do grid concluída.")).type(ui::mtInformation);
        j->B_ExportarExcel->click();
        d.close();
    });
    j->gerenciarRomaneio();
    dialogs.verify();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK");
}

// "Termo Compromisso" on the load page of the local window: the plant has no
// commitment-term model in its commercial parameters, and the clerk is told where to set it.
TEST_F(NativoDemoAutoridade, LoadPageCommitmentTermAsksForTheModelTheCompanyLacks) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, kPlanta, autoridade->pasta());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7101);
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        dialogs
            .expect(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos "
                                   "Parâmetros Comerciais aba Faturamento. Verifique!"))
            .type(ui::mtWarning);
        EXPECT_TRUE(j->B_TermoCompromisso->isVisibleTo(j));
        j->B_TermoCompromisso->click();
        d.close();
    });
    j->gerenciarRomaneio();
    dialogs.verify();
}

TEST_F(NativoDemoAutoridade, AuthorisedDemoNoteIsCancelledAtTheAuthority) {
    ASSERT_GE(autoridade->conheceAutorizadas(db.connection(), kPlanta), 1);
    cancela97103(true);

    EXPECT_EQ(situacao(97103), QStringLiteral("C")) << textoLog();
    const QString chave =
        db.value(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103"))
            .toString();
    EXPECT_EQ(autoridade->sefaz().cancelamentos(), QStringList{chave});
    const QString evento =
        db.value(QStringLiteral("SELECT XML_CANCELAMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103"))
            .toString();
    EXPECT_EQ(netdoubles::errosEsquema(evento, QStringLiteral("nfe-4.00/procEventoNFe_v1.00.xsd")), QStringList());
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_PROTOCOLO_CANCELAMENTO FROM ZELTA_NFE.NOTA_FISCAL"
                                      " WHERE ID_NOTA_FISCAL = 97103"))
                  .toString(),
              QStringLiteral("141260009000001"))
        << textoLog();
}

// The plant's certificate, made as the host makes it for a new demo database,
// shows its expiry on the local window, and the window asks for no manager
// host: the plant uses none.
TEST_F(NativoDemoAutoridade, PlantWindowShowsItsCertificatesExpiryAndAsksForNoManagerHost) {
    carregaDemo(db, QStringLiteral("71_notas_entrada_antigas_conferencia.sql"));
    QString validade, dias;
    naJanela(97103, [&](TF_eDoc_Nativo& j) {
        validade = j.lblInfoCertificado->text();
        dias = j.lblInfoDataCertificado->text();
    });
    EXPECT_FALSE(validade.contains(QStringLiteral("não encontrada"))) << validade.toStdString();
    EXPECT_FALSE(validade.isEmpty() && dias.isEmpty());
    EXPECT_TRUE((validade + dias).contains(QDate::currentDate().addDays(300).toString(QStringLiteral("dd/MM/yyyy"))))
        << validade.toStdString() << " | " << dias.toStdString();
}

// The demo authority answers the plant's CT-e and MDF-e status queries as
// in operation, its replies meeting their published schemas (checked as the
// fixture ends), through the server list it writes for the components.
TEST_F(NativoDemoAutoridade, CTeAndMDFeStatusAreInOperationAtTheDemoAuthority) {
    TspdCTe cte;
    TspdMDFe mdfe;
    for (TspdComponenteFiscal* c : {static_cast<TspdComponenteFiscal*>(&cte), static_cast<TspdComponenteFiscal*>(&mdfe)}) {
        c->UF = QStringLiteral("PR");
        c->ArquivoServidoresHom = QDir(autoridade->pasta()).filePath(QStringLiteral("servidores.ini"));
        c->CaminhoCertificado = pasta.filePath(QStringLiteral("planta.pfx"));
        c->SenhaCertificado = QStringLiteral("Teste#Planta11");
        try {
            const TRetornoManager r = LerRetornoSefaz(c->StatusDoServico());
            EXPECT_EQ(r.situacao, QStringLiteral("107"));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The EPEC alert of the local window: the demo's note sent under EPEC is
// counted in red, and its "Transmitir" opens the window of the EPEC notes
// not authorised yet, whose "Transmitir" hands the ticked note to this
// window's own Resolve: the authority is asked about the note.
TEST_F(NativoDemoAutoridade, EpecAlertTransmitsTheDemoEpecNoteThroughTheLocalResolve) {
    carregaDemo(db, QStringLiteral("9k_documentos_digitacao.sql"));
    const QString chave =
        db.value(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97105"))
            .toString();
    ASSERT_EQ(chave.mid(34, 1), QStringLiteral("4")) << chave.toStdString();
    QList<int> listadas;
    QString alerta;
    naJanela(97105, [&](TF_eDoc_Nativo& j) {
        alerta = j.lblAlerta->text();
        EXPECT_TRUE(j.pnlAlerta->isVisible());
        runner.expect(QStringLiteral("F_eDocContingenciaEPEC"), [&](QDialog& d) {
            auto& epec = static_cast<TF_eDocContingenciaEPEC&>(d);
            for (int linha = 0; linha < epec.Q_Nota.rowCount(); ++linha)
                listadas << epec.Q_Nota.atRow(
                    linha, [&] { return int(epec.Q_Nota.fieldByName("ID_NOTA_FISCAL").asInteger()); });
            EXPECT_TRUE(salvaArtefato(epec, QStringLiteral("edoc_nativo_demo_epec.png")));
            epec.B_Transmitir->click();
            d.close();
        });
        j.B_Alerta->click();
        runner.verify();
    });
    EXPECT_EQ(alerta, QStringLiteral("Documentos em Contingência não Autorizados: 1 (Transmitir)"));
    EXPECT_EQ(listadas, QList<int>{97105});
    EXPECT_FALSE(textoLog().find("não está disponível") != std::string::npos) << textoLog();
    EXPECT_TRUE(autoridade->sefaz().consultasSituacao().contains(chave)) << textoLog();
}

// The Supplier Pay step of the local window's cancellation: the order the
// customer financed through Supplier Pay is withdrawn there once the note is
// cancelled, and only then.
TEST_F(NativoDemoAutoridade, CancelledNoteOfASupplierPayOrderIsWithdrawnAfterTheCancellation) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 7001, SUPPLIER_CODIGO_TRANSACAO = 'SP-47031-2026'"
                       " WHERE SEQUENCIAL_PEDIDO = 71031"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2 WHERE CODIGO_CLIENTE = 7001"));
    autoridade->conheceAutorizadas(db.connection(), kPlanta);
    cancela97103(false);
    EXPECT_EQ(situacao(97103), QStringLiteral("C")) << textoLog();
    EXPECT_FALSE(
        db.value(QStringLiteral(
                     "SELECT SUPPLIER_PAY_DATA_CANCELADA FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103"))
            .isNull());
    const qsizetype pedido = log.indexOf(QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."));
    ASSERT_GE(pedido, 0) << textoLog();
    EXPECT_EQ(log.indexOf(QStringLiteral("Supplier Pay - Cancelamento Ok")), pedido + 1) << textoLog();
}

// A refusal of the authority withdraws nothing at Supplier Pay: the note is still the customer's.
TEST_F(NativoDemoAutoridade, RefusedCancellationWithdrawsNothingAtSupplierPay) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 7001, SUPPLIER_CODIGO_TRANSACAO = 'SP-47031-2026'"
                       " WHERE SEQUENCIAL_PEDIDO = 71031"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2 WHERE CODIGO_CLIENTE = 7001"));
    // The authority does not know the note: it refuses the event (217).
    cancela97103(false);
    EXPECT_NE(situacao(97103), QStringLiteral("C")) << textoLog();
    EXPECT_TRUE(
        db.value(QStringLiteral(
                     "SELECT SUPPLIER_PAY_DATA_CANCELADA FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103"))
            .isNull());
    EXPECT_FALSE(log.contains(QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."))) << textoLog();
}

void NativoDemoAutoridade::cancela97103(bool foto) {
    naJanela(97103, [&](TF_eDoc_Nativo& j) {
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 97103);
        j.Q_NFeSelecionada.close();
        j.Q_NFeSelecionada.open();
        dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrYes);
        runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
            t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido em duplicidade no faturamento"));
            t.B_OK->click();
        });
        const auto rotina = j.rotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Cancela);
        ASSERT_TRUE(rotina);
        try {
            rotina(j, j.Q_NFeSelecionada);
        } catch (const std::exception& e) {
            erro = ui::exceptionMessage(e);
        }
        if (!foto) return;
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("edoc_nativo_demo_cancelamento.png")));
    });
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The plant's CT-e and MDF-e in typing on their pages of the local window,
// against the demo authority as the demo entry reaches it: "Envia"
// authorises each (the document checked against its schema and signature
// there), "Resolve" of one whose answer was lost finds it authorised, and
// "Cancela" registers its cancellation, which the situation then reports.
class NativoDemoTransporte : public NativoDemoAutoridade {
protected:
    void SetUp() override {
        NativoDemoAutoridade::SetUp();
        carregaDemo(db, {"71_componente_local_cte.sql", "74_componente_local_mdfe.sql", "9k_documentos_digitacao.sql",
                         "9u_mdfe_511_local_encerramento.sql"});
        autoridade->sefaz().verificaCTe = VerificarAssinaturasCTe;
        autoridade->sefaz().verificaMDFe = VerificarAssinaturasMDFe;
    }
    // Ticks `id` alone in the page's list and runs `acao` on it.
    void executa(TF_eDoc_Nativo& j, db::Query& lista, const char* campo, int id, TAcaoEdoc acao) {
        lista.close();
        lista.open();
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL").setValue(lista.fieldByName(campo).asInteger() == id ? 1 : 0);
            lista.post();
        }
        j.executarAcao(acao);
        log << j.RichProgresso->lines();
    }
    // The page's list on `id`, opened as the demo entry opens it; `passos` runs in the open window.
    void naPagina(int clausula, int id, const std::function<void(TF_eDoc_Nativo&)>& abre,
                  const std::function<void(TF_eDoc_Nativo&)>& passos) {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, kPlanta, autoridade->pasta());
        auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
        ASSERT_NE(j, nullptr);
        LimpaClausulaIn(clausula);
        InsereClausulaIn(clausula, id);
        runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
            j->esperaConsulta = [](int) {};
            // The page shows the plant's certificate expiry, as the NF-e page does.
            const QString validade = j->lblInfoCertificado->text() + u'|' + j->lblInfoDataCertificado->text();
            EXPECT_FALSE(validade.contains(QStringLiteral("não encontrada"))) << validade.toStdString();
            EXPECT_TRUE(
                validade.contains(QDate::currentDate().addDays(diasCertificado).toString(QStringLiteral("dd/MM/yyyy"))))
                << validade.toStdString();
            passos(*j);
            d.close();
        });
        abre(*j);
    }
    QString valor(const QString& sql) { return db.value(sql).toString(); }
    int diasCertificado = 300;
};

TEST_F(NativoDemoTransporte, CTeAndMDFeAreSentResolvedAndCancelledAtTheDemoAuthority) {
    const struct {
        const char* caso;
        int clausula, id;
        std::function<void(TF_eDoc_Nativo&)> abre;
        std::function<db::Query&(TF_eDoc_Nativo&)> lista;
        const char *tabela, *campoId, *situacao, *arquivo, *pergunta, *justificativa;
        const char *esquemaProc, *esquemaEvento, *protocolo, *protocoloEvento, *foto;
    } casos[] = {
        {"CT-e", 15, 71101, [](TF_eDoc_Nativo& j) { j.gerenciarCTe(); },
         [](TF_eDoc_Nativo& j) -> db::Query& { return j.Q_Cte; }, "CTE", "ID_CTE", "SITUACAO", "ARQUIVO_CTE",
         "Deseja realmente Cancelar esta(s) CTe(s)?", "Frete lancado para o tomador errado",
         "cte-4.00/procCTe_v4.00.xsd", "cte-4.00/procEventoCTe_v4.00.xsd", "141260", "141262",
         "edoc_nativo_demo_cte_cancelado.png"},
        {"MDF-e", 16, 97150, [](TF_eDoc_Nativo& j) { j.gerenciarMDFe(); },
         [](TF_eDoc_Nativo& j) -> db::Query& { return j.Q_MDFe; }, "MDFE", "ID_MDFE", "SITUACAO_MDFE", "ARQUIVO_MDFE",
         "Deseja realmente Cancelar esta(s) MDFe(s)?", "Viagem desfeita: a carga voltou a camara",
         "mdfe-3.00/procMDFe_v3.00.xsd", "mdfe-3.00/procEventoMDFe_v3.00.xsd", "141261", "141263",
         "edoc_nativo_demo_mdfe_cancelado.png"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto coluna = [&](const char* nome) {
            return valor(QStringLiteral("SELECT %1 FROM ZELTA_FIS.%2 WHERE %3 = %4")
                             .arg(QLatin1String(nome), QLatin1String(c.tabela), QLatin1String(c.campoId))
                             .arg(c.id));
        };
        const int eventosAntes = int(autoridade->sefaz().eventosTransporte().size());
        naPagina(c.clausula, c.id, c.abre, [&](TF_eDoc_Nativo& j) {
            executa(j, c.lista(j), c.campoId, c.id, TAcaoEdoc::Envia);
            ASSERT_EQ(coluna(c.situacao), QStringLiteral("A")) << textoLog();
            const QString chave = coluna("CHAVE_ACESSO");
            EXPECT_TRUE(autoridade->sefaz().documentosTransporte().contains(chave));
            EXPECT_EQ(netdoubles::errosEsquema(coluna(c.arquivo), QString::fromLatin1(c.esquemaProc)), QStringList());
            const QString protocolo = coluna("NUMERO_PROTOCOLO");
            EXPECT_TRUE(protocolo.startsWith(QLatin1String(c.protocolo))) << protocolo.toStdString();

            // The answer lost on the way: Resolve asks the authority and finds it authorised.
            db.exec(QStringLiteral("UPDATE ZELTA_FIS.%1 SET %2 = 'P' WHERE %3 = %4")
                        .arg(QLatin1String(c.tabela), QLatin1String(c.situacao), QLatin1String(c.campoId))
                        .arg(c.id));
            executa(j, c.lista(j), c.campoId, c.id, TAcaoEdoc::Resolve);
            EXPECT_EQ(coluna(c.situacao), QStringLiteral("A")) << textoLog();
            EXPECT_EQ(coluna("NUMERO_PROTOCOLO"), protocolo);

            dialogs.expect(QString::fromUtf8(c.pergunta), ui::mrYes);
            runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
                t.MemoJustificativaCancelamento->setPlainText(QString::fromUtf8(c.justificativa));
                t.B_OK->click();
            });
            executa(j, c.lista(j), c.campoId, c.id, TAcaoEdoc::Cancela);
            EXPECT_EQ(coluna(c.situacao), QStringLiteral("C")) << textoLog();
            EXPECT_EQ(autoridade->sefaz().eventosTransporte().mid(eventosAntes),
                      QStringList{QStringLiteral("110111:") + chave + QStringLiteral(":1")});
            EXPECT_TRUE(coluna("NUMERO_PROTOCOLO_CANCELAMENTO").startsWith(QLatin1String(c.protocoloEvento)))
                << coluna("NUMERO_PROTOCOLO_CANCELAMENTO").toStdString();
            EXPECT_EQ(netdoubles::errosEsquema(coluna("XML_CANCELAMENTO"), QString::fromLatin1(c.esquemaEvento)),
                      QStringList());
            EXPECT_TRUE(salvaArtefato(j, QString::fromLatin1(c.foto)));
        });
    }
    EXPECT_TRUE(autoridade->sefaz().errosEsquemaRecebidos().isEmpty())
        << autoridade->sefaz().errosEsquemaRecebidos().join(u'\n').toStdString();
}

// A manifest on the road: a driver joins it twice (each event its own
// sequence, registered there), and "Encerra" closes it at its end, which the
// situation then reports.
TEST_F(NativoDemoTransporte, MDFeTakesTwoDriversAndIsClosedAtTheDemoAuthority) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_FUNCAO_MOTORISTA = 10"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (9204001, "
                       "'ADEMIR ZANATTA ROCHA', '39053344705')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, CODIGO_FUNCAO, NOME) "
                       "VALUES (9241, 9204001, 10, 'ADEMIR')"));
    const auto mdfe = [this](const char* coluna) {
        return valor(QStringLiteral("SELECT %1 FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 97150").arg(QLatin1String(coluna)));
    };
    naPagina(
        16, 97150, [](TF_eDoc_Nativo& j) { j.gerenciarMDFe(); },
        [&](TF_eDoc_Nativo& j) {
            executa(j, j.Q_MDFe, "ID_MDFE", 97150, TAcaoEdoc::Envia);
            ASSERT_EQ(mdfe("SITUACAO_MDFE"), QStringLiteral("A")) << textoLog();
            const QString chave = mdfe("CHAVE_ACESSO");
            for (int vez = 0; vez < 2; ++vez) {
                runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
                    typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("zanatta"));
                    click(d, QStringLiteral("B_Localiza"));
                });
                executa(j, j.Q_MDFe, "ID_MDFE", 97150, TAcaoEdoc::InserirCondutor);
            }
            dialogs.expect(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes);
            executa(j, j.Q_MDFe, "ID_MDFE", 97150, TAcaoEdoc::Encerra);
            EXPECT_EQ(mdfe("SITUACAO_MDFE"), QStringLiteral("E")) << textoLog();
            EXPECT_EQ(autoridade->sefaz().eventosTransporte(),
                      (QStringList{QStringLiteral("110114:") + chave + QStringLiteral(":1"),
                                   QStringLiteral("110114:") + chave + QStringLiteral(":2"),
                                   QStringLiteral("110112:") + chave + QStringLiteral(":1")}))
                << textoLog();
            EXPECT_TRUE(mdfe("NUMERO_PROTOCOLO_ENCERRAMENTO").startsWith(QStringLiteral("141263")));
        });
    EXPECT_TRUE(autoridade->sefaz().errosEsquemaRecebidos().isEmpty())
        << autoridade->sefaz().errosEsquemaRecebidos().join(u'\n').toStdString();
}

// "Atualiza" on the CT-e and MDF-e pages, as on the NF-e page: one status
// query, then the button waits for its timer; with the plant's certificate
// expired the button stays off and no timer brings it back, as no query
// could succeed.
TEST_F(NativoDemoTransporte, AtualizaOnTheCTeAndMDFePagesWaitsForItsTimerAndStopsWithAnExpiredCertificate) {
    const struct {
        const char* caso;
        int clausula, id;
        std::function<void(TF_eDoc_Nativo&)> abre;
        const char* caminho;
        int dias;
        // The MDF-e asks its state's service for both labels.
        int porConsulta = 1;
    } casos[] = {
        {"CT-e", 15, 71101, [](TF_eDoc_Nativo& j) { j.gerenciarCTe(); }, "/PR/ws/CTeStatusServicoV4", 300},
        {"MDF-e", 16, 97150, [](TF_eDoc_Nativo& j) { j.gerenciarMDFe(); }, "/PR/ws/MDFeStatusServico", 300, 2},
        {"CT-e, certificado vencido", 15, 71101, [](TF_eDoc_Nativo& j) { j.gerenciarCTe(); },
         "/PR/ws/CTeStatusServicoV4", -3},
        {"MDF-e, certificado vencido", 16, 97150, [](TF_eDoc_Nativo& j) { j.gerenciarMDFe(); },
         "/PR/ws/MDFeStatusServico", -3, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        diasCertificado = c.dias;
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("planta.pfx")), QStringLiteral("Teste#Planta11"), c.dias,
                              true);
        const QString caminho = QString::fromLatin1(c.caminho);
        naPagina(c.clausula, c.id, c.abre, [&](TF_eDoc_Nativo& j) {
            if (c.dias < 0) {
                EXPECT_EQ(j.lblInfoCertificado->text(), QStringLiteral("O Certificado Digital expirou!"));
            }
            j.TimerAtualizaStatus->setEnabled(false);
            const int antes = autoridade->sefaz().pedidos(caminho);
            j.executarAcao(TAcaoEdoc::Atualiza);
            EXPECT_EQ(autoridade->sefaz().pedidos(caminho), antes + c.porConsulta);
            EXPECT_EQ(j.lblSituacaoSefaz->text(), QStringLiteral("Serviço em operação"));
            // The CT-e's virtual contingency service (SVC-SP for Paraná) and the MDF-e's contingency answer too.
            EXPECT_EQ(j.lblSituacaoScan->text(), QStringLiteral("Serviço em operação"));
            EXPECT_TRUE(j.RichProgresso->lines().contains(QStringLiteral("Consultando Status do Serviço...")));
            EXPECT_FALSE(j.B_Atualiza->isEnabled());
            EXPECT_EQ(j.TimerAtualizaStatus->enabled(), c.dias > 0);
            j.executarAcao(TAcaoEdoc::Atualiza);
            EXPECT_EQ(autoridade->sefaz().pedidos(caminho), antes + c.porConsulta) << "one query until the timer fires";
            if (c.dias < 0) return;
            j.TimerAtualizaStatus->tick();
            EXPECT_TRUE(j.B_Atualiza->isEnabled());
            j.executarAcao(TAcaoEdoc::Atualiza);
            EXPECT_EQ(autoridade->sefaz().pedidos(caminho), antes + 2 * c.porConsulta);
        });
    }
}

// What the demo rows say was authorised the demo authority holds as its
// own, as the demo entry sets it up: the open manifest 511 of yesterday is
// closed there, and then the plant's authorised CT-e 5102 cancelled there.
TEST_F(NativoDemoTransporte, TheDemosAuthorisedManifestIsClosedAndItsAuthorisedCTeCancelledThere) {
    EXPECT_GE(autoridade->conheceTransportes(db.connection(), kPlanta), 2);
    const QString manifesto = valor(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 97151"));
    const QString cte = valor(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_FIS.CTE WHERE ID_CTE = 71102"));
    naPagina(
        16, 97151, [](TF_eDoc_Nativo& j) { j.gerenciarMDFe(); },
        [&](TF_eDoc_Nativo& j) {
            dialogs.expect(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes);
            executa(j, j.Q_MDFe, "ID_MDFE", 97151, TAcaoEdoc::Encerra);
            EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO_MDFE FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 97151")),
                      QStringLiteral("E"))
                << textoLog();
        });
    naPagina(
        15, 71102, [](TF_eDoc_Nativo& j) { j.gerenciarCTe(); },
        [&](TF_eDoc_Nativo& j) {
            dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mrYes);
            runner.expectForm<TF_eDocCancelamento>([](TF_eDocCancelamento& t) {
                t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Carta frete emitida em duplicidade"));
                t.B_OK->click();
            });
            executa(j, j.Q_Cte, "ID_CTE", 71102, TAcaoEdoc::Cancela);
            EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM ZELTA_FIS.CTE WHERE ID_CTE = 71102")),
                      QStringLiteral("C"))
                << textoLog();
        });
    EXPECT_EQ(autoridade->sefaz().eventosTransporte(),
              (QStringList{QStringLiteral("110112:") + manifesto + QStringLiteral(":1"),
                           QStringLiteral("110111:") + cte + QStringLiteral(":1")}));
    EXPECT_TRUE(autoridade->sefaz().errosEsquemaRecebidos().isEmpty())
        << autoridade->sefaz().errosEsquemaRecebidos().join(u'\n').toStdString();
}

// The demo authority refuses what the state refuses, each with the state's
// code: the documents the plant's pages sent, sent again as they are
// (duplicate), altered after signing (signature), with another key digit, or
// out of their schema; a cancellation naming another protocol, one of a
// document already cancelled, and an event of a sequence already registered.
TEST_F(NativoDemoTransporte, TheDemoAuthorityRefusesWhatTheStateRefuses) {
    const auto envia = [&](int clausula, int id, const std::function<void(TF_eDoc_Nativo&)>& abre,
                           db::Query& (*lista)(TF_eDoc_Nativo&), const char* campo) {
        naPagina(clausula, id, abre, [&](TF_eDoc_Nativo& j) { executa(j, lista(j), campo, id, TAcaoEdoc::Envia); });
    };
    envia(
        15, 71101, [](TF_eDoc_Nativo& j) { j.gerenciarCTe(); }, [](TF_eDoc_Nativo& j) -> db::Query& { return j.Q_Cte; },
        "ID_CTE");
    envia(
        16, 97150, [](TF_eDoc_Nativo& j) { j.gerenciarMDFe(); },
        [](TF_eDoc_Nativo& j) -> db::Query& { return j.Q_MDFe; }, "ID_MDFE");
    ASSERT_EQ(autoridade->sefaz().documentosTransporte().size(), 2) << textoLog();
    const auto documento = [](const QString& proc, const QString& raiz) {
        const qsizetype a = proc.indexOf(u'<' + raiz);
        const qsizetype b = proc.indexOf(QStringLiteral("</%1>").arg(raiz));
        return a < 0 || b < a ? QString() : proc.mid(a, b + raiz.size() + 3 - a);
    };
    const QString cte = documento(valor(QStringLiteral("SELECT ARQUIVO_CTE FROM ZELTA_FIS.CTE WHERE ID_CTE = 71101")),
                                  QStringLiteral("CTe"));
    const QString mdfe = documento(
        valor(QStringLiteral("SELECT ARQUIVO_MDFE FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 97150")), QStringLiteral("MDFe"));
    ASSERT_FALSE(cte.isEmpty());
    ASSERT_FALSE(mdfe.isEmpty());
    const QString chaveCTe = valor(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_FIS.CTE WHERE ID_CTE = 71101"));
    const QString chaveMDFe = valor(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 97150"));
    const QString protocoloCTe =
        valor(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM ZELTA_FIS.CTE WHERE ID_CTE = 71101"));
    const QString protocoloMDFe =
        valor(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 97150"));

    TspdCTe componenteCTe;
    TspdMDFe componenteMDFe;
    for (TspdComponenteFiscal* c :
         {static_cast<TspdComponenteFiscal*>(&componenteCTe), static_cast<TspdComponenteFiscal*>(&componenteMDFe)}) {
        c->UF = QStringLiteral("PR");
        c->CNPJ = QStringLiteral("27415863000267");
        c->ArquivoServidoresHom = QDir(autoridade->pasta()).filePath(QStringLiteral("servidores.ini"));
        c->DiretorioXmlDestinatario = pasta.filePath(QStringLiteral("recusas")) + u'/';
        c->CaminhoCertificado = pasta.filePath(QStringLiteral("planta.pfx"));
        c->SenhaCertificado = QStringLiteral("Teste#Planta11");
    }
    const auto codigo = [](const QString& resposta) {
        static const QRegularExpression cStat(QStringLiteral("<cStat(?:\\s[^>]*)?>([0-9]{3})</cStat>"));
        return cStat.match(resposta).captured(1);
    };
    // Another last digit of the key in the document's Id.
    const auto outroDigito = [](QString x, const QString& chave) {
        const QString outra = chave.left(43) + QString::number((chave.back().digitValue() + 1) % 10);
        return x.replace(QStringLiteral("Id=\"CTe") + chave, QStringLiteral("Id=\"CTe") + outra)
            .replace(QStringLiteral("Id=\"MDFe") + chave, QStringLiteral("Id=\"MDFe") + outra);
    };
    const struct {
        const char* caso;
        std::function<QString()> envia;
        const char* cStat;
    } casos[] = {
        {"CT-e again", [&] { return componenteCTe.EnviarCTSincrono(cte); }, "204"},
        {"MDF-e again", [&] { return componenteMDFe.EnviarMDFeSincrono(mdfe); }, "204"},
        // The virtual contingency service knows what the state authorised, and answers as the key's state.
        {"CT-e again at SVC-SP",
         [&] {
             componenteCTe.ModoOperacao = TModoOperacao::moSVCSP;
             const auto volta = qScopeGuard([&] { componenteCTe.ModoOperacao = TModoOperacao::moNormal; });
             const QString resposta = componenteCTe.EnviarCTSincrono(cte);
             EXPECT_EQ(autoridade->sefaz().pedidos(QStringLiteral("/svcsp/ws/CTeRecepcaoSincV4")), 1);
             EXPECT_TRUE(resposta.contains(QRegularExpression(QStringLiteral("<cUF[^>]*>41</cUF>"))));
             return resposta;
         },
         "204"},
        {"CT-e altered after signing",
         [&] {
             return componenteCTe.EnviarCTSincrono(QString(cte).replace(QStringLiteral("<vTPrest>1287.35</vTPrest>"),
                                                                        QStringLiteral("<vTPrest>1827.35</vTPrest>")));
         },
         "297"},
        {"MDF-e altered after signing",
         [&] {
             return componenteMDFe.EnviarMDFeSincrono(QString(mdfe).replace(
                 QStringLiteral("<vCarga>48217.36</vCarga>"), QStringLiteral("<vCarga>48271.36</vCarga>")));
         },
         "297"},
        {"CT-e with another key digit", [&] { return componenteCTe.EnviarCTSincrono(outroDigito(cte, chaveCTe)); },
         "253"},
        {"MDF-e with another key digit",
         [&] { return componenteMDFe.EnviarMDFeSincrono(outroDigito(mdfe, chaveMDFe)); }, "253"},
        {"CT-e out of its schema",
         [&] {
             return componenteCTe.EnviarCTSincrono(
                 QString(cte).remove(QRegularExpression(QStringLiteral("<natOp>[^<]*</natOp>"))));
         },
         "215"},
        {"cancellation naming another protocol",
         [&] {
             return componenteCTe.CancelarCTEvento(chaveCTe, QStringLiteral("141260000000999"),
                                                   QStringLiteral("Frete lancado para o tomador errado"),
                                                   QStringLiteral("2026-12-29T10:00:00"), 1, QStringLiteral("-03:00"));
         },
         "222"},
        {"cancellation",
         [&] {
             return componenteCTe.CancelarCTEvento(chaveCTe, protocoloCTe,
                                                   QStringLiteral("Frete lancado para o tomador errado"),
                                                   QStringLiteral("2026-12-29T10:00:00"), 1, QStringLiteral("-03:00"));
         },
         "135"},
        {"cancellation of a cancelled CT-e",
         [&] {
             return componenteCTe.CancelarCTEvento(chaveCTe, protocoloCTe,
                                                   QStringLiteral("Frete lancado para o tomador errado"),
                                                   QStringLiteral("2026-12-29T10:05:00"), 2, QStringLiteral("-03:00"));
         },
         "218"},
        {"driver",
         [&] {
             return componenteMDFe.IncluirCondutorMDFe(
                 chaveMDFe, QStringLiteral("ADEMIR ZANATTA ROCHA"), QStringLiteral("39053344705"),
                 QStringLiteral("2026-12-29T10:10:00"), 1, QStringLiteral("-03:00"));
         },
         "135"},
        {"driver in the same sequence",
         [&] {
             return componenteMDFe.IncluirCondutorMDFe(
                 chaveMDFe, QStringLiteral("ADEMIR ZANATTA ROCHA"), QStringLiteral("39053344705"),
                 QStringLiteral("2026-12-29T10:12:00"), 1, QStringLiteral("-03:00"));
         },
         "631"},
        {"cancellation naming another MDF-e protocol",
         [&] {
             return componenteMDFe.CancelarMDFe(chaveMDFe, QStringLiteral("141261000000999"),
                                                QStringLiteral("Viagem desfeita: a carga voltou a camara"),
                                                QStringLiteral("2026-12-29T10:15:00"), QStringLiteral("-03:00"));
         },
         "222"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            const QString resposta = c.envia();
            EXPECT_EQ(codigo(resposta), QString::fromLatin1(c.cStat)) << resposta.toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_EQ(autoridade->sefaz().documentosTransporte().size(), 2) << "nothing refused was authorised";
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 97150")),
              protocoloMDFe);
}

// The MDF-e's batch reception and its receipt's query, as the published
// manual keeps them beside the synchronous one: the plant's manifest in
// typing, signed as the page would send it, goes in a batch (103 with a
// receipt); the receipt's query brings its authorisation (104, the protocol
// with 100); the same batch again is a duplicate, an unknown receipt is not
// found, and a batch out of its schema is refused.
TEST_F(NativoDemoTransporte, TheMDFeBatchIsReceivedAndItsReceiptAnswersTheManifest) {
    TF_eDoc_Nativo janela(nullptr, pasta.path(), pasta.path());
    TspdMDFe& componente = janela.spdMDFe();
    componente.CaminhoCertificado = pasta.filePath(QStringLiteral("planta.pfx"));
    componente.SenhaCertificado = QStringLiteral("Teste#Planta11");
    TMDFeEdoc mdfe(janela);
    TMDFe registro;
    registro.id_mdfe = 97150;
    mdfe.moduloTX2().gerarTX2MDFe(registro, 1);
    QString manifesto = componente.AssinarMDFe(
        componente.ConverterTx2ParaXml(QStringLiteral("Formato=tx2\n") + registro.MDFe.join(u'\n')));
    manifesto.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>")));
    const QString chave = QRegularExpression(QStringLiteral("Id=\"MDFe([0-9]{44})\"")).match(manifesto).captured(1);
    ASSERT_EQ(chave.size(), 44);

    const QString base = QStringLiteral("%1/PR/ws/").arg(autoridade->sefaz().servico().baseUrl());
    net::HttpClient http;
    const auto chama = [&](const QString& servico, const QString& operacao, const QString& pedido) {
        const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/") + servico;
        const QString envelope = QStringLiteral(
                                     "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
                                     "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                                     "<mdfeDadosMsg xmlns=\"%1\">%2</mdfeDadosMsg></soap12:Body></soap12:Envelope>")
                                     .arg(wsdl, pedido);
        const net::HttpResponse r = http.post(
            base + servico, envelope.toUtf8(),
            QStringLiteral("application/soap+xml; charset=utf-8; action=\"%1/%2\"").arg(wsdl, operacao).toUtf8());
        return QString::fromUtf8(r.body);
    };
    const auto campo = [](const QString& texto, const char* nome) {
        return QRegularExpression(QStringLiteral("<%1(?:\\s[^>]*)?>([^<]*)</%1>").arg(QLatin1String(nome)))
            .match(texto)
            .captured(1);
    };
    const auto lote = [&](const QString& corpo) {
        return chama(QStringLiteral("MDFeRecepcao"), QStringLiteral("mdfeRecepcaoLote"),
                     QStringLiteral("<enviMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
                                    "<idLote>920400001</idLote>%1</enviMDFe>")
                         .arg(corpo));
    };
    const auto recibo = [&](const QString& nRec) {
        return chama(QStringLiteral("MDFeRetRecepcao"), QStringLiteral("mdfeRetRecepcao"),
                     QStringLiteral("<consReciMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
                                    "<tpAmb>2</tpAmb><nRec>%1</nRec></consReciMDFe>")
                         .arg(nRec));
    };

    const QString recebido = lote(manifesto);
    EXPECT_EQ(campo(recebido, "cStat"), QStringLiteral("103")) << recebido.toStdString();
    const QString nRec = campo(recebido, "nRec");
    ASSERT_EQ(nRec.size(), 15) << recebido.toStdString();
    const QString processado = recibo(nRec);
    EXPECT_EQ(campo(processado, "cStat"), QStringLiteral("104")) << processado.toStdString();
    EXPECT_TRUE(processado.contains(QStringLiteral("<cStat>100</cStat>"))) << processado.toStdString();
    EXPECT_TRUE(campo(processado, "nProt").startsWith(QStringLiteral("141261"))) << processado.toStdString();
    EXPECT_EQ(autoridade->sefaz().documentosTransporte(), QStringList{chave});

    const QString outraVez = recibo(campo(lote(manifesto), "nRec"));
    EXPECT_TRUE(outraVez.contains(QStringLiteral("<cStat>204</cStat>"))) << outraVez.toStdString();
    EXPECT_EQ(campo(recibo(QStringLiteral("920400000000001")), "cStat"), QStringLiteral("106"));
    EXPECT_EQ(campo(lote(QStringLiteral("<MDFe/>")), "cStat"), QStringLiteral("215"));
    EXPECT_EQ(autoridade->sefaz().documentosTransporte(), QStringList{chave});
    EXPECT_EQ(autoridade->sefaz().errosEsquemaRespostas(), QStringList());
}

} // namespace
} // namespace zelta::test
