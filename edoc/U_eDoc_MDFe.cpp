#include "edoc/U_eDoc_MDFe.h"

#include "edoc/FormaEmissaoDocumento.h"
#include "edoc/PaginaDocumentoManager.h"
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_ManagerLeitura.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_SupplierPay.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/Timer.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QStringConverter>

// The MDF-e page: modes and status, the send of a batch, the replies applied
// to ZELTA_FIS.MDFE, Resolve, the XML export and the database tests other
// features ask about manifests.

namespace zelta {

namespace {

const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);
const QString kTipo = QStringLiteral("mdfe");

// The fields a send consults for each key; the reader expects cstat after the key.
const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtEncerramento,nprotenc");

QString caminho(const QString& operacao) { return TConexaoManagerEdoc::caminho(kTipo, operacao); }

using manager::antesDe;
using manager::depoisDe;
using manager::ItemSelecao;
using manager::limpaStatus;
QList<ItemSelecao> itensSelecao(db::Query& selecao) { return manager::itensSelecao(selecao, "ID_MDFE", "NUMERO_MDFE"); }

const QString kContaMDFe = QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDFE WHERE ID_MDFE = :p_id_mdfe");

// Runs one write of a manifest's situation on `q`, which each setter counts:
// each states in its WHERE the state the authority's answer follows, so a
// manifest another clerk changed out of it meanwhile is refused.
void executaMDFe(db::Query& q, const QString& sql, const QList<QPair<QString, QVariant>>& binds, double idMdfe) {
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.paramByName(QStringLiteral("p_id_mdfe")).setValue(idMdfe);
    q.execSql();
}

} // namespace

TMDFeEdoc::TMDFeEdoc(TF_eDoc& janela) : janela_(janela), tx2_(std::make_shared<TDataModule_TX2MDFe>()) {
    tx2_->notaTecnicaVigente = [this](const QString& nota, double versao, double id) {
        return janela_.notaTecnicaVigente(nota, versao, id);
    };
}

// --- Modes and status ----------------------------------------------------------------

void TMDFeEdoc::carregarModosMDFe() {
    QComboBox* modos = janela_.comboModo;
    // Normal until the service's status tells the mode it holds.
    const QSignalBlocker bloqueio(modos);
    modos->clear();
    modos->addItems({QStringLiteral("Normal"), QStringLiteral("Contingência")});
    modos->setCurrentIndex(0);
    lembrarIndiceModo(modos, modos->currentIndex());
    janela_.GroupBoxMotivoContingencia->setVisible(modos->currentIndex() == 1);
}

TFormaEmissao TMDFeEdoc::formaEmissaoMDFe() const {
    TFormaEmissao forma;
    if (janela_.comboModo->currentIndex() == 1) {
        forma.codigo = 2;
        forma.descricao = QStringLiteral("CONTINGENCIA");
    } else {
        forma.codigo = 1;
        forma.descricao = QStringLiteral("NORMAL");
    }
    forma.MotivoContingencia = janela_.motivoContingencia();
    return forma;
}

void TMDFeEdoc::consultarStatusServicoMDFe() {
    if (!janela_.B_Atualiza->isEnabledTo(&janela_)) return;
    janela_.B_Atualiza->setEnabled(false);
    janela_.exibirLog(QStringLiteral("Consultando Status do Serviço..."));
    const QString resposta = janela_.conexaoManager.get(caminho(QStringLiteral("status")));
    // An expired certificate keeps the button off until the clerk renews it.
    if (janela_.verificaCertificadoVencido(resposta)) return;
    auto rearma = qScopeGuard([this] { janela_.TimerAtualizaStatus->setEnabled(true); });
    janela_.B_Atualiza->setEnabled(false);
    janela_.conexaoManager.validaException(resposta);
    exibirStatusServicoMDFe(resposta);
    janela_.RichProgresso->clear();
}

void TMDFeEdoc::exibirStatusServicoMDFe(const QString& resposta) {
    QString texto = depoisDe(resposta, QStringLiteral("AMBIENTE="));
    janela_.lblAmbiente->setText(limpaStatus(antesDe(texto, QStringLiteral("MODOATUAL"))));
    texto = depoisDe(texto, QStringLiteral("MODOATUAL="));
    const QString modo = (texto.left(10).toUpper().contains(QLatin1String("NORMAL")) ? texto.left(6) : texto.left(12)).trimmed();
    if (janela_.comboModo->count() != 2) carregarModosMDFe();
    const int indice = modo.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0 ? 0 : 1;
    {
        const QSignalBlocker bloqueio(janela_.comboModo);
        janela_.comboModo->setCurrentIndex(indice);
    }
    lembrarIndiceModo(janela_.comboModo, indice);
    janela_.GroupBoxMotivoContingencia->setVisible(indice == 1);
    const qsizetype normal = texto.indexOf(QLatin1String("NORMAL="));
    const QString sefaz = normal < 0 ? QString() : texto.mid(normal + 10);
    janela_.lblSituacaoSefaz->setText(limpaStatus(antesDe(sefaz, QStringLiteral("[Estatística]"))));
}

void TMDFeEdoc::alterarModoMDFe(const QString& descricao) {
    try {
        janela_.RichProgresso->clear();
        janela_.exibirLog(QStringLiteral("Solicitando alteração de modo ..."));
        const QString resposta = janela_.conexaoManager.get(caminho(QStringLiteral("modo")), {{QStringLiteral("Modo"), descricao}});
        janela_.exibirLog(QStringLiteral("recuperando retorno ..."));
        janela_.conexaoManager.validaException(resposta);
        janela_.validarModo(resposta);
        lembrarIndiceModo(janela_.comboModo, janela_.comboModo->currentIndex());
        if (descricao != QLatin1String("NORMAL")) {
            janela_.GroupBoxMotivoContingencia->setVisible(true);
            ui::Dialogs::messageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \r"
                                                   "Informe o Motivo da Contingência."),
                                    ui::mtInformation, ui::mbOK);
        } else {
            janela_.GroupBoxMotivoContingencia->setVisible(false);
            ui::Dialogs::messageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"), ui::mtInformation,
                                    ui::mbOK);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                                    TraduzMensagemErro(ui::exceptionMessage(e)),
                                ui::mtError, ui::mbOK);
        try {
            consultarStatusServicoMDFe();
        } catch (const std::exception& s) {
            janela_.exibirLog(ui::exceptionMessage(s), kVermelho);
        }
    }
}

// --- Send -------------------------------------------------------------------------------

bool TMDFeEdoc::validarSelecaoMDFe(db::Query& selecao, const QString& operacao) {
    bool ok = true;
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Selecione um MDFe para prosseguir! "), ui::mtWarning, ui::mbOK);
        ok = false;
    }
    const bool envio = operacao == QLatin1String("E");
    const QVariant fora = db::Query::scalar(
        QStringLiteral("SELECT MIN(NUMERO_MDFE) FROM ZELTA_FIS.MDFE"
                       " WHERE ID_MDFE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
                       "   AND NVL(SITUACAO_MDFE, 'D') <> :SITUACAO"),
        {{QStringLiteral("SITUACAO"), envio ? QStringLiteral("D") : QStringLiteral("P")}});
    if (!fora.isNull()) {
        ui::Dialogs::messageDlg(envio ? QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\r"
                                                       "Utilize o botão resolver caso tenha MDFe em Processamento.")
                                      : QStringLiteral("Atenção! Somente é permitido resolver MDFe em Processamento!\r"
                                                       "Utilize o botão enviar caso tenha MDFe em Digitação."),
                                ui::mtWarning, ui::mbOK);
        ok = false;
    }
    if (envio && formaEmissaoMDFe().codigo == 2 && janela_.motivoContingencia().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), ui::mtWarning,
                                ui::mbOK);
        ok = false;
    }
    return ok;
}

bool TMDFeEdoc::notasDaCargaProntas() {
    // Every manifest of the selection is checked, not only the first one.
    const QVariant bloqueado = db::Query::scalar(QStringLiteral(R"SQL(SELECT MIN(M.NUMERO_MDFE)
  FROM ZELTA_FIS.MDFE M
 WHERE M.ID_MDFE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)
   AND EXISTS (SELECT 1
                 FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF
                WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
                  AND NS.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO
                  AND NVL(NF.SITUACAO, 'D') NOT IN ('A', 'T', 'C')
                  AND NOT (NF.SITUACAO = 'D' AND NVL(NF.FORMA_EMISSAO, 1) = 2)))SQL"));
    if (!bloqueado.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento ") + bloqueado.toString() +
                                    QStringLiteral("\rPossui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência."),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

void TMDFeEdoc::enviarMDFe(db::Query& selecao) {
    if (!notasDaCargaProntas()) zelta::abort();
    try {
        if (validarSelecaoMDFe(selecao, QStringLiteral("E"))) {
            if (!selecao.isEmpty()) consultarStatusServicoMDFe();
            janela_.RichProgresso->clear();
            transmitirLoteMDFe(selecao);
            janela_.exibirLog(QString());
        }
        remarcarSelecaoMDFe(selecao);
    } catch (const Abort&) {
        remarcarSelecaoMDFe(selecao);
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecao);
        janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

TRetornoManager TMDFeEdoc::transmitirLoteMDFe(db::Query& selecao) {
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    if (janela_.numeracaoAutomaticaManager(QStringLiteral("MDFE")) == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r"
                                       "      automática ativa no ManagerEdoc."));
    janela_.exibirLog(QStringLiteral("Montando lote de envio MDFe..."));
    const double lote = proximoLoteMDFe();
    QStringList batch{tx2::Formato};
    QList<ItemSelecao> itens = itensSelecao(selecao);
    for (ItemSelecao& item : itens) {
        TMDFe registro;
        registro.id_mdfe = int(item.id);
        gravarFormaEmissaoMDFe(registro);
        setarSituacaoMDFeProcessamento(item.id);
        tx2_->gerarTX2MDFe(registro, lote);
        // The reply names the key the manifest went with: a contingency form made it anew.
        if (!registro.chave_acesso.isEmpty()) item.chave = registro.chave_acesso;
        batch << registro.MDFe;
        janela_.exibirLog(QStringLiteral("MDFe ") + item.numero + QStringLiteral(" adicionado ao lote."));
    }
    const QString numero = itens.isEmpty() ? QString() : itens.last().numero;

    janela_.exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
    const QString resposta = conexao.post(caminho(QStringLiteral("envia")), {{QStringLiteral("arquivo"), textoTX2(batch)}});
    registraLog(QStringLiteral("Retorno MDFE - "), numero, resposta);
    conexao.validaException(resposta);

    const QStringList chaves = chavesRetornoEnvioMDFe(resposta, conexao.delimitador());
    QString consultas;
    for (const QString& chave : chaves) {
        const QString consulta = conexao.get(caminho(QStringLiteral("consulta")),
                                             {{QStringLiteral("Campos"), kCamposConsulta},
                                              {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave}});
        consultas += consulta;
        if (!consultas.isEmpty() && !consultas.endsWith(u'\n')) consultas += u'\n';
        registraLog(QStringLiteral("Consulta MDFE - "), numero, consultas);
    }

    const QString descricaoForma = formaEmissaoMDFe().descricao;
    TRetornoManager retorno;
    for (const QString& linha : TConexaoManagerEdoc::linhas(consultas)) {
        const QString chave = conexao.campos(linha).value(1).trimmed();
        const auto item = std::find_if(itens.begin(), itens.end(), [&](const ItemSelecao& i) { return !chave.isEmpty() && i.chave == chave; });
        if (item == itens.end()) continue;
        try {
            retorno = lerRetornoMDFe(linha, item->id, descricaoForma);
            aplicarRetornoMDFe(retorno, false);
            exibirRetornoMDFe(retorno);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            try {
                TMDFe registro;
                registro.id_mdfe = int(item->id);
                gravarFormaEmissaoMDFe(registro);
            } catch (const std::exception& f) {
                janela_.exibirLog(ui::exceptionMessage(f), kVermelho);
            }
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    }
    return retorno;
}

// The manifest's one contingency form is FS-DA (2).
const DocumentoFormaEmissao kFormaMDFe{"ZELTA_FIS.MDFE", "ID_MDFE", "MDFe", [](int forma) { return forma == 2; }};

void TMDFeEdoc::gravarFormaEmissaoMDFe(TMDFe& registro) {
    const TFormaEmissao forma = formaEmissaoMDFe();
    registro.descricaoFormaEmissao = forma.descricao;
    GravaFormaEmissao(kFormaMDFe, forma, registro.id_mdfe);
}

// --- Replies and state ------------------------------------------------------------------

QStringList chavesRetornoEnvioMDFe(const QString& resposta, const QString& delimitador) {
    // A key may itself hold "999", so only a first field that is a key makes the line one of contingency.
    static const QRegularExpression chaveAcesso(QStringLiteral("^[0-9]{44}$"));
    QStringList chaves;
    for (const QString& linha : TConexaoManagerEdoc::linhas(resposta)) {
        const QString maiuscula = linha.toUpper();
        TCortaCampos campos(linha, delimitador);
        const QString primeiro = campos.proximo().trimmed();
        const bool contingencia =
            (maiuscula.contains(QLatin1String("999")) || maiuscula.contains(QStringLiteral("CONTINGÊNCIA"))) &&
            chaveAcesso.match(primeiro).hasMatch();
        const QString chave = contingencia ? primeiro : campos.proximo().trimmed();
        if (!chave.isEmpty() && !chaves.contains(chave)) chaves << chave;
    }
    return chaves;
}

TRetornoManager lerRetornoMDFe(const QString& linha, double idMdfe, const QString& delimitador,
                               const QString& descricaoForma) {
    TRetornoManager r;
    r.id_documento = idMdfe;
    TCortaCampos campos(linha, delimitador);
    const QString situacao = lerCamposConsulta(campos, r);
    r.dataEncerramento = campos.proximo().trimmed();
    r.protocoloEncerramento = campos.proximo().trimmed();
    r.protocolo = r.protocolo.trimmed();
    r.formaEmissao = r.chaveAcesso.mid(34, 1);
    r.modeloDocumento = r.chaveAcesso.mid(20, 2);
    r.situacao = letraSituacaoManager(situacao, r.descricaoRetorno, false, true);
    r.retorno_completo = linha;
    if (descricaoForma.toUpper() == QLatin1String("CONTINGENCIA") && linha.toUpper().contains(QLatin1String("REGISTRADA"))) {
        r.situacao = QStringLiteral("P");
        r.codigoRetorno = QStringLiteral("999");
        r.descricaoRetorno = QStringLiteral("MDFe emitido em Contingência");
        r.descricaoFormaEmissao = QStringLiteral("CONTINGENCIA");
    }
    return r;
}

TRetornoManager TMDFeEdoc::lerRetornoMDFe(const QString& linha, double idMdfe, const QString& descricaoForma) {
    return zelta::lerRetornoMDFe(linha, idMdfe, janela_.conexaoManager.delimitador(), descricaoForma);
}

TRetornoManager TMDFeEdoc::consultarMDFePorChave(const QString& chave, double idMdfe) {
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    conexao.configurarConexaoManager(janela_.codigoEmpresaJanela(), QString());
    const QString resposta = conexao.get(
        caminho(QStringLiteral("consulta")),
        {{QStringLiteral("limite"), QStringLiteral("1")},
         {QStringLiteral("Campos"), QStringLiteral("nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,"
                                                   "dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc")},
         {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave}});
    conexao.validaException(resposta);
    const QStringList linhas = TConexaoManagerEdoc::linhas(resposta);
    return lerRetornoMDFe(linhas.value(0), idMdfe);
}

void TMDFeEdoc::aplicarRetornoMDFe(const TRetornoManager& r, bool permiteDescarte) {
    gravarXMLMDFe(r);
    const QString& s = r.situacao;
    if (s == QLatin1String("E")) setarSituacaoMDFeEncerrado(r);
    else if (s == QLatin1String("A")) setarSituacaoMDFeAutorizado(r);
    else if (s == QLatin1String("G")) setarSituacaoMDFeDenegado(r.id_documento);
    else if (s == QLatin1String("C")) setarSituacaoMDFeCancelado(r.chaveAcesso, r.id_documento);
    else if (s == QLatin1String("P")) setarSituacaoMDFeProcessamento(r.id_documento);
    else if (s == QLatin1String("D") && permiteDescarte) {
        setarSituacaoMDFeDigitacao(r.id_documento);
        descartarMDFe(r.chaveAcesso);
    }
}

void TMDFeEdoc::gravarXMLMDFe(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = janela_.conexaoManager.get(caminho(QStringLiteral("consulta")),
                                             {{QStringLiteral("limite"), QStringLiteral("1")},
                                              {QStringLiteral("Campos"), QStringLiteral("xml")},
                                              {QStringLiteral("Visao"), QStringLiteral("TspdMDFe")},
                                              {QStringLiteral("Filtro"), QStringLiteral("chave=") + r.chaveAcesso}});
        } catch (const Abort&) {
            throw;
        } catch (const std::exception&) {
            // Without the XML the situation is still recorded; the next consultation brings it.
            xml.clear();
        }
    }
    // An error text is no XML: it never replaces one already stored.
    if (!janela_.xmlDoManagerGravavel(xml, QStringLiteral("MDFe: ") + r.numero_documento)) return;
    // The copy is the manifest's only under its key.
    executaGravacao(QStringLiteral("Problemas ao setar o XML no MDFe!\r"), [&](db::Query& q) {
        q.sql().setText(
            QStringLiteral("UPDATE ZELTA_FIS.MDFE SET ARQUIVO_MDFE = :XML\n"
                           " WHERE ID_MDFE = :p_id_mdfe AND NVL(TRIM(CHAVE_ACESSO), :p_chave) = :p_chave"));
        q.paramByName(QStringLiteral("XML")).setValue(xml);
        q.paramByName(QStringLiteral("p_id_mdfe")).setValue(r.id_documento);
        q.paramByName(QStringLiteral("p_chave")).setValue(r.chaveAcesso.trimmed());
        q.execSql();
        db::requireWritten(q, kContaMDFe, {{QStringLiteral("p_id_mdfe"), r.id_documento}});
    });
}

// A manifest the authority closed, cancelled or denied is never put back in processing.
void TMDFeEdoc::setarSituacaoMDFeProcessamento(double idMdfe) {
    executaGravacao(QStringLiteral("Problemas ao setar a MDFe em processamento\r"), [&](db::Query& q) {
        executaMDFe(q,
                    QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'P', USUARIO_TRANSMISSAO = TRIM(USER)\n"
                                   " WHERE ID_MDFE = :p_id_mdfe AND NVL(SITUACAO_MDFE, 'D') NOT IN ('C', 'G', 'E')"),
                    {}, idMdfe);
        db::requireWritten(q, kContaMDFe, {{QStringLiteral("p_id_mdfe"), idMdfe}});
    });
}

// On the manifest in processing, or again on the one authorised under that protocol (a retry).
void TMDFeEdoc::setarSituacaoMDFeAutorizado(const TRetornoManager& r) {
    if (r.situacao != QLatin1String("A")) return;
    executaGravacao(QStringLiteral("Problemas ao setar a MDFe para Autorizada\r"), [&](db::Query& q) {
        executaMDFe(
            q,
            QStringLiteral(
                "UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'A',\n"
                "       DATA_AUTORIZACAO = TO_DATE(:p_data, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :p_protocolo\n"
                " WHERE ID_MDFE = :p_id_mdfe\n"
                "   AND (SITUACAO_MDFE = 'P' OR (SITUACAO_MDFE = 'A' AND NVL(NUMERO_PROTOCOLO, ' ') = "
                "NVL(:p_protocolo, ' ')))"),
            {{QStringLiteral("p_data"), r.dataAutorizacao.isEmpty() ? QVariant() : QVariant(r.dataAutorizacao)},
             {QStringLiteral("p_protocolo"), r.protocolo}},
            r.id_documento);
        db::requireWritten(q, kContaMDFe, {{QStringLiteral("p_id_mdfe"), r.id_documento}});
    });
}

void TMDFeEdoc::setarSituacaoMDFeCancelado(const QString& chave, double idMdfe) {
    const TRetornoManager consultado = consultarMDFePorChave(chave, idMdfe);
    gravarCanceladoMDFe(idMdfe, obterXMLCancelamentoMDFe(chave), consultado.dataCancelamento);
}

// The authority's cancellation of a manifest in force (or one already
// recorded cancelled, a retry): never over one closed, denied or typed again.
// A reply without the event's XML keeps the one stored.
void TMDFeEdoc::gravarCanceladoMDFe(double idMdfe, const QString& xml, const QString& data) {
    executaGravacaoReplicada(QStringLiteral("Problemas ao setar a MDFe Cancelado\r"), [&](db::Query& q) {
        executaMDFe(q,
                    QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'C', USUARIO_CANCELAMENTO = USER,\n"
                                   "       XML_CANCELAMENTO = NVL(:p_xml, XML_CANCELAMENTO),\n"
                                   "       DATA_CANCELAMENTO = TO_DATE(:p_data, 'DD/MM/YYYY HH24:MI:SS')\n"
                                   " WHERE ID_MDFE = :p_id_mdfe AND SITUACAO_MDFE IN ('P', 'A', 'C')"),
                    {{QStringLiteral("p_xml"), xml.isEmpty() ? QVariant() : QVariant(xml)},
                     {QStringLiteral("p_data"), data.trimmed().isEmpty() ? QVariant() : QVariant(data.trimmed())}},
                    idMdfe);
        db::requireWritten(q, kContaMDFe, {{QStringLiteral("p_id_mdfe"), idMdfe}});
    });
}

// The cancellation event the authority registered, on the manifest the event
// marked in processing: one another clerk changed meanwhile is refused.
void TMDFeEdoc::gravarEventoCancelamentoMDFe(double idMdfe, const QString& protocolo, const QString& justificativa,
                                             const QString& data, const QString& xml, bool replicada) {
    const auto grava = [&](db::Query& q) {
        executaMDFe(
            q,
            QStringLiteral(
                "UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'C', NUMERO_PROTOCOLO_CANCELAMENTO = :p_protocolo,\n"
                "       JUSTIFICATIVA_CANCELAMENTO = :p_justificativa, USUARIO_CANCELAMENTO = TRIM(USER),\n"
                "       DATA_CANCELAMENTO = NVL(TO_DATE(:p_data, 'DD/MM/YYYY HH24:MI:SS'), DATA_CANCELAMENTO),\n"
                "       XML_CANCELAMENTO = NVL(:p_xml, XML_CANCELAMENTO)\n"
                " WHERE ID_MDFE = :p_id_mdfe AND SITUACAO_MDFE = 'P'"),
            {{QStringLiteral("p_protocolo"), protocolo},
             {QStringLiteral("p_justificativa"), justificativa},
             {QStringLiteral("p_data"), data.isEmpty() ? QVariant() : QVariant(data)},
             {QStringLiteral("p_xml"), xml.isEmpty() ? QVariant() : QVariant(xml)}},
            idMdfe);
        db::requireWritten(q, kContaMDFe, {{QStringLiteral("p_id_mdfe"), idMdfe}});
    };
    const QString prefixo = QStringLiteral("Problemas ao setar a MDFe Cancelada\r");
    if (replicada)
        executaGravacaoReplicada(prefixo, grava);
    else
        executaGravacao(prefixo, grava);
}

void TMDFeEdoc::setarSituacaoMDFeDenegado(double idMdfe) {
    executaGravacaoReplicada(QString(), [&](db::Query& q) {
        executaMDFe(
            q,
            QStringLiteral(
                "UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'G' WHERE ID_MDFE = :p_id_mdfe AND SITUACAO_MDFE = 'P'"),
            {}, idMdfe);
        db::requireWritten(q, kContaMDFe, {{QStringLiteral("p_id_mdfe"), idMdfe}});
    });
}

// Back to typing only from the processing the refused send or resolve left.
void TMDFeEdoc::setarSituacaoMDFeDigitacao(double idMdfe) {
    executaGravacao(QStringLiteral("Problemas ao setar a MDFe em digitação\r"), [&](db::Query& q) {
        executaMDFe(q,
                    QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1\n"
                                   " WHERE ID_MDFE = :p_id_mdfe AND SITUACAO_MDFE = 'P'"),
                    {}, idMdfe);
        db::requireWritten(q, kContaMDFe, {{QStringLiteral("p_id_mdfe"), idMdfe}});
    });
}

// The closure of a manifest in force (in processing for the event, or
// authorised), or again of the one closed under that protocol.
void TMDFeEdoc::setarSituacaoMDFeEncerrado(const TRetornoManager& r) {
    if (r.situacao != QLatin1String("E")) return;
    executaGravacao(QStringLiteral("Problemas ao setar a MDFe para Encerrada\r"), [&](db::Query& q) {
        executaMDFe(
            q,
            QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'E',\n"
                           "       DATA_ENCERRAMENTO = TO_DATE(:p_data, 'dd/MM/YYYY HH24:MI:ss'),\n"
                           "       NUMERO_PROTOCOLO_ENCERRAMENTO = :p_protocolo, USUARIO_ENCERRAMENTO = USER\n"
                           " WHERE ID_MDFE = :p_id_mdfe\n"
                           "   AND (SITUACAO_MDFE IN ('P', 'A')\n"
                           "        OR (SITUACAO_MDFE = 'E' AND NVL(NUMERO_PROTOCOLO_ENCERRAMENTO, ' ') = "
                           "NVL(:p_protocolo, ' ')))"),
            {{QStringLiteral("p_data"), r.dataEncerramento.isEmpty() ? QVariant() : QVariant(r.dataEncerramento)},
             {QStringLiteral("p_protocolo"), r.protocoloEncerramento}},
            r.id_documento);
        db::requireWritten(q, kContaMDFe, {{QStringLiteral("p_id_mdfe"), r.id_documento}});
    });
}

QString TMDFeEdoc::obterXMLCancelamentoMDFe(const QString& chave) {
    try {
        const QString resposta = janela_.conexaoManager.get(caminho(QStringLiteral("consulta")),
                                                            {{QStringLiteral("limite"), QStringLiteral("1")},
                                                             {QStringLiteral("Campos"), QStringLiteral("xmlcancdestinatario")},
                                                             {QStringLiteral("Visao"), QStringLiteral("TspdMDFe")},
                                                             {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave}});
        janela_.conexaoManager.validaException(resposta);
        QString xml = resposta.mid(9);
        const QString fim = QStringLiteral("</procCancMDFe>");
        const qsizetype p = xml.indexOf(fim);
        if (p >= 0) xml = xml.left(p + fim.size());
        return xml;
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        // The cancellation is recorded without its XML rather than not at all.
        return {};
    }
}

void TMDFeEdoc::descartarMDFe(const QString& chave) {
    try {
        const QString resposta =
            janela_.conexaoManager.post(caminho(QStringLiteral("descarta")), {{QStringLiteral("chaveNota"), chave}});
        janela_.conexaoManager.validaException(resposta);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Problemas ao descartar MDFe do Manager e-Doc!") + ui::exceptionMessage(e));
    }
}

// A manifest pending in contingency says so in its text; a closed one is done.
void TMDFeEdoc::exibirRetornoMDFe(const TRetornoManager& r) {
    manager::exibeRetorno(janela_, {"MDFe", "CONTINGENCIA", "E"}, r);
}

// --- Resolve --------------------------------------------------------------------------------

// The manifests are ticked again even after a refused selection.
void TMDFeEdoc::resolverMDFe(db::Query& selecao) {
    manager::resolveSelecao(janela_, {.formaEmissao = formaEmissaoMDFe().codigo,
                                      .valida = [&] { return validarSelecaoMDFe(selecao, QStringLiteral("R")); },
                                      .consultaStatus = [this] { consultarStatusServicoMDFe(); },
                                      .itens = [&selecao] { return itensSelecao(selecao); },
                                      .resolve = [this](const ItemSelecao& item) { resolverMDFeDocumento(item.id, item.chave); },
                                      .remarca = [&] { remarcarSelecaoMDFe(selecao); },
                                      .remarcaRecusada = true});
}

void TMDFeEdoc::resolverMDFeDocumento(double idMdfe, const QString& chave) {
    try {
        janela_.exibirLog(QStringLiteral("Consultando MDFe ..."));
        TRetornoManager r = consultarMDFePorChave(chave, idMdfe);
        static const QStringList aResolver{QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"),
                                           QStringLiteral("REJEITADA")};
        if (aResolver.contains(r.situacao) ||
            rejeitadaNoManager(r.retorno_completo, janela_.conexaoManager.delimitador())) {
            janela_.exibirLog(QStringLiteral("Setando parâmetros ..."));
            janela_.exibirLog(QStringLiteral("Resolvendo MDFe..."));
            try {
                const QString resposta =
                    janela_.conexaoManager.post(caminho(QStringLiteral("resolve")), {{QStringLiteral("chaveNota"), chave}});
                registraLog(QStringLiteral("Resolve MDFE - "), numeroMDFeAtual(janela_.Q_MDFe), resposta);
                janela_.conexaoManager.validaException(resposta);
            } catch (const Abort&) {
                throw;
            } catch (const std::exception& e) {
                const QString erro = ui::exceptionMessage(e);
                setarSituacaoMDFeDigitacao(idMdfe);
                // The manager no longer holds the manifest: there is nothing to discard there.
                if (!erro.contains(QLatin1String("EspdManCTeHandleNotFoundException"))) descartarMDFe(chave);
                throw;
            }
            r = consultarMDFePorChave(chave, idMdfe);
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QStringLiteral("MDFe Resolvido, faça as correções e transmita novamente");
        }
        janela_.exibirLog(QStringLiteral("Processando retorno..."));
        aplicarRetornoMDFe(r, true);
        exibirRetornoMDFe(r);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

void TMDFeEdoc::remarcarSelecaoMDFe(db::Query& selecao) {
    try {
        // The send commits each change itself: an open transaction here is the
        // caller's, which this routine neither opened nor may roll back. The
        // list is the MDF-e page's, also when the load or trip list sits beside it.
        db::Query* lista = &janela_.Q_MDFe;
        lista->close();
        lista->open();
        for (const ItemSelecao& item : itensSelecao(selecao)) {
            if (!lista->locate(QStringLiteral("ID_MDFE"), item.id)) continue;
            lista->edit();
            lista->fieldByName("SEL").setValue(1);
            lista->post();
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        janela_.exibirLog(ui::exceptionMessage(e));
    }
}

// --- XML export ---------------------------------------------------------------------------

void TMDFeEdoc::verificaSelecaoExportaXMLMDFe(db::Query& selecao) {
    QStringList recusados;
    for (int linha = 0; linha < selecao.rowCount(); ++linha)
        selecao.atRow(linha, [&] {
            const QString s = selecao.fieldByName("SITUACAO_MDFE").asString();
            if (!s.startsWith(u'A') && !s.startsWith(u'C'))
                recusados << selecao.fieldByName("NUMERO_MDFE").asString();
        });
    if (!recusados.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("O(s) MDFe(s) ") + recusados.join(u',') +
                                    QStringLiteral(" selecionado(s) não podem ser exportados! Somente é permitido exportar XML "
                                                   "de MDFes Autorizados ou Cancelados! "),
                                ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    if (selecao.rowCount() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
}

void TMDFeEdoc::exportarXMLMDFe(const QString& chave, const QString& pasta) {
    try {
        janela_.exibirLog(QStringLiteral("Recuperando XML"));
        const QString resposta =
            buscaXml ? buscaXml(chave)
                     : janela_.conexaoManager.get(caminho(QStringLiteral("xml")), {{QStringLiteral("ChaveNota"), chave}});
        janela_.conexaoManager.validaException(resposta);
        // An empty file would pass for the manifest's XML.
        if (resposta.trimmed().isEmpty())
            throw Exception(QStringLiteral("O Manager eDoc não retornou o XML do MDFe de chave %1.").arg(chave));
        // The key names the file; anything but its digits could leave the folder.
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,60}$"));
        if (!digitos.match(chave).hasMatch()) throw Exception(QStringLiteral("Chave de acesso inválida: ") + chave);
        core::AtomicFile arquivo(pasta + u'/' + chave + QStringLiteral(".xml"));
        // The manager hands its XML in Latin-1; the XML kept from the
        // component's authorisation is UTF-8, as its declaration says.
        QStringEncoder codificador(buscaXml ? QStringConverter::Utf8 : QStringConverter::Latin1);
        for (const QString& linha : TConexaoManagerEdoc::linhas(resposta)) arquivo.write(codificador(linha + QStringLiteral("\r\n")));
        arquivo.commit();
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!") + u'\r' + ui::exceptionMessage(e);
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        janela_.habilitarBotoes(true);
        throw Exception(texto);
    }
}

// --- Helpers --------------------------------------------------------------------------------

QString TMDFeEdoc::numeroMDFeAtual(db::Query& selecao) const {
    return selecao.active() && !selecao.isEmpty() ? selecao.fieldByName("NUMERO_MDFE").asString() : QString();
}

void TMDFeEdoc::registraLog(const QString& prefixo, const QString& numero, const QString& texto) {
    Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                         (prefixo + numero + QStringLiteral(" - ") + texto.left(1800)).trimmed());
}

bool existeMDFeVigenteDocumento(double idCte, double idNota, QString* descricao) {
    db::Query q(DataBaseName(), QStringLiteral("Q_MDFeDocumentos"));
    q.open(QStringLiteral(R"SQL(SELECT M.ID_MDFE, M.SITUACAO_MDFE,
       SUBSTR(ZELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO
  FROM ZELTA_FIS.MDFE M, ZELTA_FIS.MDFE_DOCUMENTO D
 WHERE D.ID_MDFE = M.ID_MDFE
   AND :ID_CTE = 0
   AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
UNION
SELECT M.ID_MDFE, M.SITUACAO_MDFE,
       SUBSTR(ZELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO
  FROM ZELTA_FIS.MDFE M, ZELTA_FIS.MDFE_DOCUMENTO D
 WHERE D.ID_MDFE = M.ID_MDFE
   AND :ID_NOTA_FISCAL = 0
   AND D.ID_CTE = :ID_CTE)SQL"),
           {{QStringLiteral("ID_CTE"), idCte}, {QStringLiteral("ID_NOTA_FISCAL"), idNota}});
    if (q.isEmpty()) return false;
    const QString s = q.fieldByName("SITUACAO_MDFE").asString();
    if (descricao) *descricao = q.fieldByName("DESCRICAO_SITUACAO").asString();
    return s != QLatin1String("D") && s != QLatin1String("C");
}

bool modeloMDFe(double idMdfe, int& empresa, QString& modelo) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT CODIGO_EMPRESA, NVL(MODELO_CODIGO_DOCUMENTO, '58') MODELO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = :ID"),
           {{QStringLiteral("ID"), idMdfe}});
    empresa = q.isEmpty() ? 0 : int(q.fieldByName("CODIGO_EMPRESA").asInteger());
    modelo = q.isEmpty() ? QString() : q.fieldByName("MODELO").asString();
    return !q.isEmpty();
}

bool romaneioComLotesEFD(double sequencialRomaneio) {
    // The lot's own entry account names the product (and so the material) it came from.
    return !db::Query::scalar(QStringLiteral(R"SQL(SELECT 1 FROM DUAL WHERE EXISTS (
  SELECT 1
    FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L,
         ZELTA_MAT.CONTA_CORRENTE_PRODUTO CC, ZELTA_VEN.PRODUTO PR, ZELTA_MAT.MATERIAL MT
   WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
     AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
     AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
     AND CC.SEQUENCIAL_CONTA_CORRENTE = L.SEQUENCIAL_CONTA_CORRENTE
     AND PR.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO
     AND MT.CODIGO_MATERIAL = PR.CODIGO_MATERIAL
     AND MT.ID_TIPO_ITEM_EFD IN (SELECT T.ID_TIPO_ITEM_EFD FROM ZELTA_FIS.TIPO_ITEM_EFD T)))SQL"),
                              {{QStringLiteral("SEQUENCIAL_ROMANEIO"), sequencialRomaneio}})
                .isNull();
}

bool titulosNotasQuitados() {
    return db::Query::scalar(QStringLiteral(R"SQL(SELECT 1 FROM DUAL WHERE EXISTS (
  SELECT 1
    FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_MAT.NOTA_SAIDA NS
   WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
     AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
     AND T.DATA_BAIXA IS NULL
     AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 9)))SQL"))
        .isNull();
}

// --- Installation ------------------------------------------------------------------------------

void exportarXMLMDFeFacade(TMDFeEdoc& mdfe, TF_eDoc& janela, db::Query& selecao) {
    // The check aborts on a selection it refuses.
    manager::exportaXmlSelecao(
        janela,
        [&] {
            mdfe.verificaSelecaoExportaXMLMDFe(selecao);
            return true;
        },
        [&selecao] { return itensSelecao(selecao); },
        [&mdfe](const ItemSelecao& item, const QString& pasta) { mdfe.exportarXMLMDFe(item.chave, pasta); }, true);
}

void InstalaMDFe(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Envia, [](TF_eDoc& j, db::Query& selecao) {
        TMDFeEdoc(j).enviarMDFe(selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Resolve, [](TF_eDoc& j, db::Query& selecao) {
        TMDFeEdoc(j).resolverMDFe(selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Atualiza, [](TF_eDoc& j, db::Query&) {
        try {
            TMDFeEdoc(j).consultarStatusServicoMDFe();
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            j.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::AlteraModo, [](TF_eDoc& j, db::Query&) {
        TMDFeEdoc mdfe(j);
        mdfe.alterarModoMDFe(mdfe.formaEmissaoMDFe().descricao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::ExportaXML, [](TF_eDoc& j, db::Query& selecao) {
        TMDFeEdoc mdfe(j);
        exportarXMLMDFeFacade(mdfe, j, selecao);
    });
}

} // namespace zelta
