// The MDF-e road of the local-component manager: each ticked manifest in
// typing is written as TX2 (one batch number for the whole run), converted,
// signed and sent alone through the MDF-e component, whose synchronous reply
// carries the authorisation; the reply sets the manifest's situation and the
// authorised XML is kept. "Resolve" asks the authority for the situation of
// manifests left in processing. The checks and setters are the MDF-e page's
// own: each commits by itself, so what a run recorded stays when it stops.
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QFile>

namespace zelta {

namespace {

const QColor kVermelho = QColor(Qt::red);

QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

class TEnvioMDFeNativo {
public:
    explicit TEnvioMDFeNativo(TF_eDoc_Nativo& janela)
        : janela_(janela), mdfe_(janela), nfe_(janela, janela.spdNFe()) {}

    void enviar(db::Query& selecao) {
        // A load whose invoices are not ready yet cannot travel.
        if (!mdfe_.notasDaCargaProntas()) return;
        try {
            if (mdfe_.validarSelecaoMDFe(selecao, QStringLiteral("E"))) {
                janela_.RichProgresso->clear();
                transmitir(selecao);
                janela_.exibirLog(QString());
                // The parties of the manifests just authorised get their XML and DAMDFE, quietly.
                for (const TItemGradeNativo& item : itensNaOrdemDaGrade(janela_, selecao, "ID_MDFE", "NUMERO_MDFE"))
                    if (db::Query::scalar(QStringLiteral("SELECT SITUACAO_MDFE FROM ZELTA_FIS.MDFE WHERE ID_MDFE = :ID"),
                                          {{QStringLiteral("ID"), item.id}})
                            .toString() == u"A")
                        enviarEmailMDFeNativo(janela_, item.id, false);
            }
            mdfe_.remarcarSelecaoMDFe(selecao);
        } catch (const Abort&) {
            mdfe_.remarcarSelecaoMDFe(selecao);
            throw;
        } catch (const std::exception& e) {
            mdfe_.remarcarSelecaoMDFe(selecao);
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    }

    // Any failure stops the run: the manifest it met stays in processing for
    // Resolve, and those before it keep what their replies recorded.
    TRetornoManager transmitir(db::Query& selecao) {
        TRetornoManager ultimo;
        TspdMDFe& componente = janela_.spdMDFe();
        const QString modo = mdfe_.formaEmissaoMDFe().descricao;
        janela_.exibirLog(QStringLiteral("Montando lote de envio MDFe..."));
        const double lote = proximoLoteMDFe();
        for (const TItemGradeNativo& item : itensNaOrdemDaGrade(janela_, selecao, "ID_MDFE", "NUMERO_MDFE")) {
            TMDFe registro;
            registro.id_mdfe = int(item.id);
            mdfe_.gravarFormaEmissaoMDFe(registro);
            mdfe_.setarSituacaoMDFeProcessamento(item.id);
            mdfe_.moduloTX2().gerarTX2MDFe(registro, lote);
            const QString tx2 = QStringLiteral("Formato=tx2\n") + registro.MDFe.join(u'\n');
            janela_.exibirLog(QStringLiteral("MDFe ") + item.numero + QStringLiteral(" adicionado ao lote."));
            janela_.exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
            const QString resposta =
                componente.EnviarMDFeSincrono(componente.AssinarMDFe(componente.ConverterTx2ParaXml(tx2)));
            janela_.conexaoManager.validaException(resposta);
            TRetornoManager lido = LerRetornoEnvioCTeMDFe(resposta);
            // The key the manifest went with: a contingency form made it anew.
            TItemGradeNativo enviado = item;
            if (!registro.chave_acesso.isEmpty()) enviado.chave = registro.chave_acesso;
            if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = enviado.chave;
            guardarXml(enviado);
            TRetornoManager r = nfe_.converterRetornoNFe(item.id, lido, modo);
            r.numero_documento = item.numero;
            atualizarSituacao(r, false);
            mdfe_.exibirRetornoMDFe(r);
            ultimo = r;
        }
        return ultimo;
    }

    void resolver(db::Query& selecao) {
        janela_.RichProgresso->clear();
        if (mdfe_.formaEmissaoMDFe().codigo != 1) {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
                                    ui::mtWarning, ui::mbOK);
            return;
        }
        try {
            if (mdfe_.validarSelecaoMDFe(selecao, QStringLiteral("R")))
                for (const TItemGradeNativo& item : itensNaOrdemDaGrade(janela_, selecao, "ID_MDFE", "NUMERO_MDFE")) {
                    resolverDocumento(item);
                    janela_.exibirLog(QString());
                }
            mdfe_.remarcarSelecaoMDFe(selecao);
        } catch (const Abort&) {
            mdfe_.remarcarSelecaoMDFe(selecao);
            throw;
        } catch (const std::exception& e) {
            mdfe_.remarcarSelecaoMDFe(selecao);
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    }

    // An error of one manifest is logged in red and the next one follows.
    void resolverDocumento(const TItemGradeNativo& item) {
        try {
            janela_.exibirLog(QStringLiteral("Consultando MDFe ..."));
            const QString resposta = janela_.spdMDFe().ConsultarMDFe(item.chave);
            janela_.conexaoManager.validaException(resposta);
            TRetornoManager lido = LerRetornoConsultaProtocolo(resposta);
            if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = item.chave;
            TRetornoManager r = nfe_.converterRetornoNFe(item.id, lido, QString());
            r.numero_documento = item.numero;
            // Still in processing at the authority: written as a processing
            // line, the manifest stays "P" for the next Resolve.
            if (r.situacao == u"P" || r.situacao.isEmpty()) {
                janela_.exibirLog(QStringLiteral("Setando parâmetros ..."));
                janela_.exibirLog(QStringLiteral("Resolvendo MDFe..."));
                r.situacao = QStringLiteral("P");
            }
            janela_.exibirLog(QStringLiteral("Processando retorno..."));
            if (r.situacao == u"A") guardarXml(item);
            atualizarSituacao(r, true);
            mdfe_.exibirRetornoMDFe(r);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    }

private:
    // The authorised manifest with its protocol, as the component kept it.
    void guardarXml(const TItemGradeNativo& item) {
        const QString arquivo = janela_.spdMDFe().ArquivoXmlDestinatario(item.chave);
        if (item.chave.isEmpty() || !QFile::exists(arquivo)) return;
        TRetornoManager r;
        r.id_documento = item.id;
        r.chaveAcesso = item.chave;
        r.xmlDestinatario = lerArquivo(arquivo);
        mdfe_.gravarXMLMDFe(r);
    }

    void atualizarSituacao(const TRetornoManager& r, bool aplicaDigitacao) {
        const QString& s = r.situacao;
        if (s == u"E")
            mdfe_.setarSituacaoMDFeEncerrado(r);
        else if (s == u"A")
            mdfe_.setarSituacaoMDFeAutorizado(r);
        else if (s == u"G")
            mdfe_.setarSituacaoMDFeDenegado(r.id_documento);
        else if (s == u"C")
            setarCancelado(r);
        else if (s == u"P")
            mdfe_.setarSituacaoMDFeProcessamento(r.id_documento);
        else if (s == u"D" && aplicaDigitacao)
            mdfe_.setarSituacaoMDFeDigitacao(r.id_documento);
    }

    // A manifest the authority reports cancelled: its state, user, date and
    // the event's XML when the reply brings one, through the manifests' shared write.
    void setarCancelado(const TRetornoManager& r) {
        mdfe_.gravarCanceladoMDFe(r.id_documento, r.xmlDestinatario, r.dataCancelamento);
    }

    TF_eDoc_Nativo& janela_;
    TMDFeEdoc mdfe_;
    TEnvioNFeNativo nfe_;
};

} // namespace

void InstalaEnvioMDFeNativo(TF_eDoc_Nativo& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Envia, [](TF_eDoc& j, db::Query& selecao) {
        TEnvioMDFeNativo(static_cast<TF_eDoc_Nativo&>(j)).enviar(selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Resolve, [](TF_eDoc& j, db::Query& selecao) {
        TEnvioMDFeNativo(static_cast<TF_eDoc_Nativo&>(j)).resolver(selecao);
    });
}

} // namespace zelta
