// "Cancela" and "Encerra" of the MDF-e page of the local-component manager:
// the events of an authorised manifest go signed through the window's MDF-e
// component to the authority of the issuer's state, and the registered event
// (135) records the manifest cancelled or closed with its protocol and date.
// A refusal is logged in red and the manifest stays authorised; a failure
// without an answer stops the run, a cancellation then left in processing
// for Resolve.
#include "edoc/ComponentesFiscais_TX2.h"
#include "edoc/ComponentesFiscais_Xml.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_MDFe_Eventos.h"
#include "edoc/U_eDoc_Nativo.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>

namespace zelta {

namespace {

// Marks refusals and failures in the window's log, for the events, the mailing and the driver
// inclusion alike.
const QColor kVermelho = QColor(Qt::red);

} // namespace

// Turns the authority's raw reply into code, reason, protocol and registration date, all read from
// the first infEvento element. It judges nothing: a refused event comes back as a normal value,
// and callers decide with registrado(). Only a reply that yields no cStat raises.
TRetornoEventoMDFe LerRetornoEventoMDFe(const QString& resposta) {
    const QDomDocument doc = componentes::leXml(resposta, QStringLiteral("Retorno do evento do MDF-e"));
    const QDomElement inf = componentes::primeiro(doc.documentElement(), QStringLiteral("infEvento"));
    const auto texto = [&inf](const char* nome) {
        return componentes::primeiro(inf, QString::fromLatin1(nome)).text().trimmed();
    };
    // The values are given by position, so their order must follow the fields of
    // TRetornoEventoMDFe.
    TRetornoEventoMDFe r{texto("cStat"), texto("xMotivo"), texto("nProt"), texto("dhRegEvento")};
    // A reply without a code is neither acceptance nor refusal. Raising here keeps
    // cancelarDocumento from putting the manifest back to authorised on an answer nobody could
    // read. The message carries the first 200 characters of the reply at most.
    if (r.cStat.isEmpty()) throw Exception(QStringLiteral("Retorno do evento do MDF-e sem código: ") + resposta.left(200));
    return r;
}

namespace {

// Trims the column's text, so that tests such as SITUACAO_MDFE against "A" do not fail on padding
// blanks.
QString campo(const db::Query& q, const char* nome) { return q.fieldByName(nome).asString().trimmed(); }

// What the events keep of a ticked row: the id to read the manifest again, and the number for
// messages.
struct TLinhaMDFe {
    double id = 0;
    QString numero;
};
// Copies the rows out before any event runs, so the loop in executa does not depend on where the
// query stands meanwhile. A closed query gives an empty list, and then no event is sent.
QList<TLinhaMDFe> linhasSelecao(db::Query& selecao) {
    QList<TLinhaMDFe> l;
    if (!selecao.active()) return l;
    for (int i = 0; i < selecao.rowCount(); ++i)
        l << selecao.atRow(i, [&] {
            return TLinhaMDFe{selecao.fieldByName("ID_MDFE").asFloat(), selecao.fieldByName("NUMERO_MDFE").asString()};
        });
    return l;
}

// Runs one click of "Encerra" or "Cancela". Both public methods settle the questions to the user
// first, then hand their per-manifest step to executa, which owns the buttons, the log and the
// failures.
class TEventosMDFeNativo {
public:
    explicit TEventosMDFeNativo(TF_eDoc_Nativo& janela) : janela_(janela), mdfe_(janela) {}

    // Asks once for the whole selection. The state of each manifest is checked later, in
    // encerrarDocumento.
    void encerrar(db::Query& selecao) {
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mtConfirmation,
                                    ui::mbYesNo) != ui::mrYes)
            return;
        executa(selecao, [this](const TLinhaMDFe& l) { encerrarDocumento(l); });
    }

    // Selection check, confirmation and justification dialog come in this order, and nothing is
    // sent or written here until all three are through. One justification serves every ticked
    // manifest.
    void cancelar(db::Query& selecao) {
        validarSelecaoCancelamentoMDFe(janela_, selecao);
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), ui::mtConfirmation,
                                    ui::mbYesNo) != ui::mrYes)
            return;
        {
            // The dialog leaves its outcome in the window's dadosCancelamentoAtuais, which is why
            // it can be destroyed at the end of this block, before the first event goes out.
            TF_eDocCancelamento dialogo(janela_, selecao);
            dialogo.MemoJustificativaCancelamento->clear();
            dialogo.showModal();
        }
        // Without this mark the dialog was not confirmed: the run ends with no manifest touched.
        if (!janela_.dadosCancelamentoAtuais().cancelamento_nota) return;
        executa(selecao, [this](const TLinhaMDFe& l) { cancelarDocumento(l); });
    }

private:
    // Each manifest in turn; the first failure stops the others, and the list is ticked again.
    void executa(db::Query& selecao, const std::function<void(const TLinhaMDFe&)>& evento) {
        janela_.RichProgresso->clear();
        janela_.habilitarBotoes(false);
        // A guard rather than a last line, because the Abort branch leaves by raising and the
        // buttons must come back then too.
        auto reabilita = qScopeGuard([this] { janela_.habilitarBotoes(true); });
        try {
            // An exception from one event leaves the loop. With three manifests ticked and the
            // second failing, the first stays recorded and the third is never sent.
            for (const TLinhaMDFe& l : linhasSelecao(selecao)) evento(l);
            mdfe_.remarcarSelecaoMDFe(selecao);
        } catch (const Abort&) {
            mdfe_.remarcarSelecaoMDFe(selecao);
            throw;
        } catch (const std::exception& e) {
            mdfe_.remarcarSelecaoMDFe(selecao);
            // The empty line sets the message apart from the progress above it. The error ends
            // here and is not raised again.
            janela_.exibirLog(QString(), kVermelho);
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    }

    // Only logs. What a refusal means for the run is the caller's choice: encerrarDocumento
    // returns and the next manifest follows, cancelarDocumento raises and the run ends.
    void recusado(const TLinhaMDFe& l, const TRetornoEventoMDFe& r) {
        janela_.exibirLog(QStringLiteral("MDFe: ") + l.numero + QStringLiteral(" : Resultado: ") + r.cStat +
                              QStringLiteral("  ") + r.motivo,
                          kVermelho);
    }

    // Closes one manifest. Nothing is written before the authority answers, so a refusal or a
    // failed send needs no undoing here.
    void encerrarDocumento(const TLinhaMDFe& l) {
        db::Query q(DataBaseName());
        abreEncerramento(q, l.id);
        // The state is read again from the database, since the ticked list may be older than the
        // manifest. A wrong state only warns and returns, and the remaining manifests still have
        // their turn.
        if (q.isEmpty() || campo(q, "SITUACAO_MDFE") != u"A") {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"),
                                    ui::mtWarning, ui::mbOK);
            return;
        }
        janela_.exibirLog(QStringLiteral("Configurando Encerramento..."));
        janela_.exibirLog(QStringLiteral("Carregando dados Encerramento..."));
        // The manifest is closed where its issuer is.
        const QString resposta = janela_.spdMDFe().EncerrarMDFe(
            campo(q, "CHAVE_ACESSO"), campo(q, "NUMERO_PROTOCOLO"),
            QDate::fromString(campo(q, "DATA_ENCERRAMENTO_MDFE"), QStringLiteral("yyyy-MM-dd")),
            int(q.fieldByName("EMITENTE_UF_CODIGO_IBGE").asInteger()),
            int(q.fieldByName("EMITENTE_MUNICIPIO_CODIGO").asInteger()), campo(q, "DATA_HORA_EVENTO"), QString());
        janela_.exibirLog(QStringLiteral("Recebendo Retorno..."));
        // Sees the raw reply before it is parsed. Its result is not used, so it can stop the run
        // only by raising.
        janela_.conexaoManager.validaException(resposta);
        const TRetornoEventoMDFe r = LerRetornoEventoMDFe(resposta);
        janela_.exibirLog(QStringLiteral("Processando retorno..."));
        if (!r.registrado()) {
            recusado(l, r);
            return;
        }
        TRetornoManager retorno;
        retorno.id_documento = l.id;
        retorno.numero_documento = l.numero;
        retorno.situacao = QStringLiteral("E");
        retorno.codigoRetorno = r.cStat;
        retorno.descricaoRetorno = r.motivo;
        retorno.protocoloEncerramento = r.protocolo;
        retorno.dataEncerramento = ConverterDataHoraSefaz(r.dataRegistro);
        // Recorded first, shown afterwards: if the write raises, the log shows the error and not a
        // closed manifest.
        mdfe_.setarSituacaoMDFeEncerrado(retorno);
        mdfe_.exibirRetornoMDFe(retorno);
    }

    // Cancels one manifest, moving it from authorised to processing and then to cancelled, or back
    // to authorised on a refusal. An exception between the send and the reading of the reply
    // leaves it in processing on purpose.
    void cancelarDocumento(const TLinhaMDFe& l) {
        db::Query q(DataBaseName());
        abreCancelamento(q, l.id);
        if (q.isEmpty() || campo(q, "SITUACAO_MDFE") != u"A") {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"),
                                    ui::mtWarning, ui::mbOK);
            return;
        }
        const QString justificativa = janela_.dadosCancelamentoAtuais().justificativa;
        // In processing until the authority's answer is recorded: a lost answer is found again by Resolve.
        mdfe_.setarSituacaoMDFeProcessamento(l.id);
        janela_.exibirLog(QStringLiteral("Configurando Cancelamento..."));
        janela_.exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
        const QString resposta =
            janela_.spdMDFe().CancelarMDFe(campo(q, "CHAVE_ACESSO"), campo(q, "NUMERO_PROTOCOLO"), justificativa,
                                           campo(q, "DATA_HORA_EVENTO"), QString());
        janela_.exibirLog(QStringLiteral("Recebendo Retorno..."));
        janela_.conexaoManager.validaException(resposta);
        const TRetornoEventoMDFe r = LerRetornoEventoMDFe(resposta);
        // Unlike a refused closing, this has a state to restore, and it must be restored before
        // the exception below leaves the method.
        if (!r.registrado()) {
            // Refused: the manifest is still authorised, and the run stops here.
            situacaoAutorizadaDeVolta(l.id);
            recusado(l, r);
            // Raised to end the run: executa logs this text in red, below the authority's code and
            // reason already logged by recusado.
            throw Exception(QStringLiteral("Cancelamento do MDFe ") + l.numero + QStringLiteral(" recusado pela SEFAZ."));
        }
        // The event with its answer is the proof of the cancellation, not the answer alone.
        const QString prova = janela_.spdMDFe().ProcUltimoEventoMDFe();
        // An empty registration date is passed on as empty instead of being converted. When the
        // component hands back no event document, the raw reply is stored in its place.
        mdfe_.gravarEventoCancelamentoMDFe(
            l.id, r.protocolo, justificativa,
            r.dataRegistro.isEmpty() ? QString() : ConverterDataHoraSefaz(r.dataRegistro),
            prova.isEmpty() ? resposta : prova, true);
        TRetornoManager retorno;
        retorno.numero_documento = l.numero;
        retorno.situacao = QStringLiteral("C");
        retorno.descricaoRetorno = r.motivo;
        mdfe_.exibirRetornoMDFe(retorno);
    }

    // Held by reference: the window must outlive this object, which the installed routines create
    // for a single click.
    TF_eDoc_Nativo& janela_;
    TMDFeEdoc mdfe_;
};

} // namespace

namespace {

// The XML the manifest keeps from its authorisation; raises when it has none.
QString xmlGuardado(const QString& campoChave, const QVariant& valor) {
    // The column name goes into the SQL as plain text, so it must be a constant of the code, here
    // ID_MDFE or CHAVE_ACESSO. The value itself is bound as :V.
    const QString xml = db::Query::scalar(QStringLiteral("SELECT ARQUIVO_MDFE FROM ZELTA_FIS.MDFE WHERE %1 = :V").arg(campoChave),
                                          {{QStringLiteral("V"), valor}})
                            .toString();
    // A column holding only blanks counts as no XML. Raising here spares the callers from handing
    // an empty document to the component.
    if (xml.trimmed().isEmpty())
        throw Exception(QStringLiteral("O MDFe não tem o XML da autorização gravado: utilize o Resolve."));
    return xml;
}

const QColor kVerdeEmail = QColor(0, 128, 0);

} // namespace

// Mails one manifest's XML and PDF to each of its addresses. Errors other than Abort end here, so
// a caller looping over manifests goes on to the next. With mostrarLog false nothing is logged,
// not even the reason of a failure.
void enviarEmailMDFeNativo(TF_eDoc_Nativo& janela, double idMdfe, bool mostrarLog) {
    const auto log = [&](const QString& texto, const QColor& cor = Qt::black) {
        if (mostrarLog) janela.exibirLog(texto, cor);
    };
    // Declared outside the try so that the removal at the end still knows the paths after an
    // error.
    QString arquivoXml, arquivoPdf;
    try {
        db::Query mdfe(DataBaseName());
        mdfe.open(QStringLiteral("SELECT CHAVE_ACESSO, NUMERO_MDFE, CODIGO_EMPRESA FROM ZELTA_FIS.MDFE WHERE ID_MDFE = :ID"),
                  {{QStringLiteral("ID"), idMdfe}});
        if (mdfe.isEmpty()) throw Exception(QStringLiteral("MDFe %1 não encontrado.").arg(qint64(idMdfe)));
        const QString chave = campo(mdfe, "CHAVE_ACESSO");
        const QString numero = campo(mdfe, "NUMERO_MDFE");
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
        // The key becomes the name of the temporary files, so only exactly 44 digits are let
        // through.
        if (!digitos.match(chave).hasMatch()) throw Exception(QStringLiteral("Chave de acesso inválida: ") + chave);
        // Fetched before the addresses are looked up, so a missing XML is reported even for a
        // manifest with nobody to mail.
        const QString xml = xmlGuardado(QStringLiteral("ID_MDFE"), idMdfe);
        log(QStringLiteral("Configurando envio de email..."));
        log(QStringLiteral("Carregando parâmetros..."));
        db::Query Q_MDFeEmail(DataBaseName(), QStringLiteral("Q_MDFeEmail"));
        Q_MDFeEmail.open(consultaEmailsMDFe() + QStringLiteral(" ORDER BY EE.EMAIL"), {{QStringLiteral("ID_MDFE"), idMdfe}});
        // No address is no error: the method leaves before a file is made.
        if (Q_MDFeEmail.isEmpty()) return;
        db::Query servidor(DataBaseName());
        servidor.open(QStringLiteral("SELECT SERVIDOR_SMTP, PORTA_SMTP, EMAIL_REMETENTE, USUARIO_AUT_SMTP, SENHA_EMAIL"
                                     "  FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                      {{QStringLiteral("EMPRESA"), mdfe.fieldByName("CODIGO_EMPRESA").asInteger()}});
        // The files are made once, for all the addresses.
        const QString base = QDir(janela.GetNomeDiretorioTemp().isEmpty() ? QDir::tempPath() : janela.GetNomeDiretorioTemp())
                                 .filePath(chave);
        arquivoXml = base + QStringLiteral(".xml");
        arquivoPdf = base + QStringLiteral(".pdf");
        core::writeFileWhole(arquivoXml, xml.toUtf8());
        janela.spdMDFe().ExportarMDFe(xml, QString(), arquivoPdf, 1);
        TEmailSettings& e = janela.spdMDFe().EmailSettings;
        // The password stays in the component only while it mails.
        auto limpa = qScopeGuard([&e] { e.Senha.limpa(); });
        // The settings belong to the component and are filled again for each address, with the
        // copies emptied so none remain from earlier use. A failing address ends the loop: of
        // three, if the second fails, the first was mailed and the third is not tried.
        for (Q_MDFeEmail.first(); !Q_MDFeEmail.eof(); Q_MDFeEmail.next()) {
            log(QStringLiteral("Enviando email..."));
            e.ServidorSmtp = servidor.fieldByName("SERVIDOR_SMTP").asString();
            e.Porta = int(servidor.fieldByName("PORTA_SMTP").asInteger());
            e.Remetente = servidor.fieldByName("EMAIL_REMETENTE").asString();
            e.Usuario = servidor.fieldByName("USUARIO_AUT_SMTP").asString();
            e.Senha = servidor.fieldByName("SENHA_EMAIL").asString();
            e.Cc.clear();
            e.Cco.clear();
            e.Assunto = QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais");
            e.Mensagem = QStringLiteral("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais");
            const QString destinatario = Q_MDFeEmail.fieldByName("EMAIL").asString();
            janela.spdMDFe().EnviaEmailXMLMDFe(arquivoXml, arquivoPdf, destinatario);
            log(QStringLiteral("Recuperando retorno..."));
            log(QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + destinatario, kVerdeEmail);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Never raised further: the manifest is sent, only its mail failed.
        janela.habilitarBotoes(true);
        log(ui::exceptionMessage(e), kVermelho);
    }
    // Temporary copies go once mailed.
    if (!arquivoXml.isEmpty()) QFile::remove(arquivoXml);
    if (!arquivoPdf.isEmpty()) QFile::remove(arquivoPdf);
}

namespace {

// Emission form 1 prints only in the states E, A and C. Any other form prints in every state: a
// row in another state is skipped with form 1 and printed with form 2.
bool imprimivel(const QString& situacao, int forma) {
    return situacao == u"E" || situacao == u"A" || situacao == u"C" || forma != 1;
}

} // namespace

// Ties the actions of the MDF-e page to their routines. Each receives the base window and casts it
// down with static_cast, which is valid only because the routines are installed on a
// TF_eDoc_Nativo.
void InstalaEventosMDFeNativo(TF_eDoc_Nativo& janela) {
    // The DAMDFE drawn by the component from the XML the manifest keeps.
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Preview, [](TF_eDoc& j, db::Query& selecao) {
        auto& nativo = static_cast<TF_eDoc_Nativo&>(j);
        previewMDFe(j, selecao, [&nativo](double id, const QString&, const QString& arquivo) {
            nativo.spdMDFe().ExportarMDFe(xmlGuardado(QStringLiteral("ID_MDFE"), id), QString(), arquivo, 1);
        });
    });
    // Prints the rows that may be printed and gathers the numbers of the others for one message at
    // the end. A printable row without stored XML raises out of the loop, and the rows after it
    // are not printed.
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Imprime, [](TF_eDoc& j, db::Query& selecao) {
        auto& nativo = static_cast<TF_eDoc_Nativo&>(j);
        QStringList ignorados;
        for (int i = 0; i < selecao.rowCount(); ++i)
            selecao.atRow(i, [&] {
                if (!imprimivel(selecao.fieldByName("SITUACAO_MDFE").asString(),
                                int(selecao.fieldByName("FORMA_EMISSAO").asInteger())))
                    ignorados << selecao.fieldByName("NUMERO_MDFE").asString();
                else
                    nativo.spdMDFe().ImprimirMDFe(xmlGuardado(QStringLiteral("ID_MDFE"), selecao.fieldByName("ID_MDFE").asFloat()),
                                                  nativo.FNomeImpressora);
            });
        if (selecao.rowCount() == 0)
            ui::Dialogs::messageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning, ui::mbOK);
        else if (!ignorados.isEmpty())
            ui::Dialogs::showMessage(QStringLiteral("Os Documentos ") + ignorados.join(QStringLiteral(", ")) +
                                     QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"));
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::ReenviaEmail, [](TF_eDoc& j, db::Query& selecao) {
        verificaSelecaoReenviarEmailMDFe(j, selecao);
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mtConfirmation, ui::mbYesNo) !=
            ui::mrYes)
            return;
        // Cleared once here and not in the mailing itself, so the lines of all the manifests stay
        // readable together.
        j.RichProgresso->clear();
        for (int i = 0; i < selecao.rowCount(); ++i)
            enviarEmailMDFeNativo(static_cast<TF_eDoc_Nativo&>(j),
                                  selecao.atRow(i, [&] { return selecao.fieldByName("ID_MDFE").asFloat(); }), true);
        j.habilitarBotoes(true);
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::ExportaXML, [](TF_eDoc& j, db::Query& selecao) {
        TMDFeEdoc mdfe(j);
        // The export looks the XML up by access key, while the other routines here go by id.
        mdfe.buscaXml = [](const QString& chave) { return xmlGuardado(QStringLiteral("CHAVE_ACESSO"), chave); };
        exportarXMLMDFeFacade(mdfe, j, selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Encerra, [](TF_eDoc& j, db::Query& selecao) {
        TEventosMDFeNativo(static_cast<TF_eDoc_Nativo&>(j)).encerrar(selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Cancela, [](TF_eDoc& j, db::Query& selecao) {
        TEventosMDFeNativo(static_cast<TF_eDoc_Nativo&>(j)).cancelar(selecao);
    });
    // The observation speaks only to the database: the manager window's, on INFORMACAO_COMPLEMENTAR.
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Observacoes, &btnObservacaoMDFeClick);
    // The driver is chosen before anything else happens; a search that returns no value ends the
    // action without a trace.
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::InserirCondutor, [](TF_eDoc& j, db::Query& selecao) {
        inserirCondutorMDFeNativo(static_cast<TF_eDoc_Nativo&>(j), selecao, pesquisarCondutor());
    });
}

// Adds a driver to a manifest. inserirCondutorMDFe leads the steps and calls back envia to send
// the event, so this method supplies only the sending, the log and the handling of failures.
void inserirCondutorMDFeNativo(TF_eDoc_Nativo& janela, db::Query& selecao, const QVariant& codigo) {
    if (!codigo.isValid() || codigo.isNull()) return;
    janela.habilitarBotoes(false);
    auto reabilita = qScopeGuard([&janela] { janela.habilitarBotoes(true); });
    // The event goes signed through the component; only a registered one (135) records the driver.
    const TEnviaCondutorMDFe envia = [&janela](db::Query& evento, db::Query& condutor, int sequencia) {
        const QString resposta = janela.spdMDFe().IncluirCondutorMDFe(
            campo(evento, "CHAVE_ACESSO"), condutor.fieldByName("NOME").asString(),
            condutor.fieldByName("CPF_CNPJ").asString(), campo(evento, "DATA_HORA_EVENTO"), sequencia, QString());
        janela.conexaoManager.validaException(resposta);
        const TRetornoEventoMDFe r = LerRetornoEventoMDFe(resposta);
        // The manifest's number is taken from the access key: nine digits after the first 25.
        // toInt drops the leading zeros, so 000001234 is shown as 1234.
        const QString linha = QStringLiteral("MDFe: ") + QString::number(campo(evento, "CHAVE_ACESSO").mid(25, 9).toInt()) +
                              QStringLiteral(" : Resultado: ") + r.cStat + QStringLiteral("  ") + r.motivo;
        // The refusal travels as the exception's text, so the handler below shows the authority's
        // code and reason in red.
        if (!r.registrado()) throw Exception(linha);
        janela.exibirLog(QString(), Qt::darkGreen);
        janela.exibirLog(linha, Qt::darkGreen);
    };
    try {
        inserirCondutorMDFe(janela, selecao, codigo, envia);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        janela.exibirLog(QString(), kVermelho);
        janela.exibirLog(ui::exceptionMessage(e), kVermelho);
        // The dialog only points to the log, where the detail has already been written.
        ui::Dialogs::messageDlg(QStringLiteral("Ocorreu um erro durante a Inserção do Condutor.\rVerifique a mensagem "
                                               "destacada em vermelho no campo \"Progresso\" !"),
                                ui::mtError, ui::mbOK);
    }
}

} // namespace zelta
