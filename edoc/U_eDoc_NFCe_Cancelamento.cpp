#include "edoc/U_eDoc_NFCe.h"

#include "edoc/U_ManagerEdoc.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QFile>

// Cancelling an authorised coupon at the manager, printing its DANFE NFC-e
// (at the manager's printer, through its print manager, or locally from a
// PDF), and fetching its PDF, e-mail and recipient XML.
namespace zelta {

namespace {

const QString kSeparador = QStringLiteral("----------------------------------------");

QString tipo(TTipoEnvioNFCe tipoEnvio) { return tipoEnvio == teNFCE ? QStringLiteral("nfce") : QStringLiteral("nfe"); }

} // namespace

QString TEDocNFCe::arquivoTemporario(const QString& chave, const QString& extensao) const {
    const QString pasta = janela_.GetNomeDiretorioTemp();
    if (pasta.isEmpty()) throw Exception(QStringLiteral("Não foi possível acessar a pasta temporária do usuário."));
    // The key comes from the coupon row: it may never point outside the folder.
    const QString nome = NomeArquivoValido(chave.trimmed());
    if (nome.isEmpty()) throw Exception(QStringLiteral("Cupom sem chave de acesso."));
    return pasta + nome + extensao;
}

void TEDocNFCe::CancelarNFCe(const QString& chave, const QString& justificativa, TTipoEnvioNFCe tipoEnvio,
                             const QString& usuario, ui::LogPane* pane, double idCupom) {
    Q_UNUSED(chave);
    const QString doc = tipoEnvio != teNFCE ? QStringLiteral("NFe") : QStringLiteral("NFCe");
    log(kSeparador, pane, idCupom);
    log(QStringLiteral("Cancelando ") + doc + QStringLiteral("..."), pane, idCupom);

    db::Query cancelamento(bancoPDV_, QStringLiteral("Q_Cancelamento_NFCe"));
    cancelamento.open(QStringLiteral("SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO, NUMERO_CUPOM,"
                                     "       DATA_EMISSAO, CHAVE_ACESSO, ID_CUPOM"
                                     "  FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                      {{QStringLiteral("P_ID_CUPOM"), idCupom}});
    if (cancelamento.isEmpty() || cancelamento.fieldByName("SITUACAO").asString() != u"A") {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor "
                                               "eletrônica na situação \"Autorizada\"!"),
                                ui::mtWarning, ui::mbOK);
        corLogPadrao();
        log(kSeparador, pane, idCupom);
        return;
    }
    const QString chaveCupom = cancelamento.fieldByName("CHAVE_ACESSO").asString().trimmed();
    try {
        if (CaixaFechadoNFCe(idCupom)) throw Exception(QStringLiteral("Fechamento de caixa já realizado."));
        const QString momento = fDataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // The manager is called with no transaction open (every workstation
        // would wait on the locks while it answers); the "C" mark and the
        // protocol are written together once it says the coupon is cancelled.
        // Separate fields: a "&" in the justification cannot forge another one.
        const QString resposta = janela_.conexaoManager.post(
            TConexaoManagerEdoc::caminho(tipo(tipoEnvio), QStringLiteral("cancela")),
            {{QStringLiteral("ChaveNota"), chaveCupom},
             {QStringLiteral("Justificativa"), justificativa},
             {QStringLiteral("CNPJ"), Q_Parametros_NFCe_DBE().fieldByName("CNPJ").asString()},
             {QStringLiteral("Grupo"), Q_Parametros_NFCe_DBE().fieldByName("EDOC_GRUPO").asString()}});
        janela_.conexaoManager.validaException(resposta);
        TRetornoManager retorno;
        TCortaCampos campos(resposta.trimmed(), delimitador());
        retorno.protocoloCancelamento = campos.proximo();
        retorno.codigoRetorno = campos.proximo();
        retorno.descricaoRetorno = campos.resto();
        const QString descricaoCancelamento = retorno.descricaoRetorno;
        if (tipoEnvio == teNFCE || tipoEnvio == TeNFE) {
            const QString protocolo = retorno.protocoloCancelamento;
            retorno = ConsultarChaveNFCe(chaveCupom, tipoEnvio, idCupom);
            // The manager's record of the event holds the protocol; the
            // cancel answer's stands in when the record has none yet.
            if (retorno.protocoloCancelamento.trimmed().isEmpty()) retorno.protocoloCancelamento = protocolo;
        }
        if (retorno.situacao == u"C") {
            db::Transaction transacao(cancelamento.database());
            MarcarNFCeCancelada(momento, justificativa, usuario, idCupom);
            GravarProtocoloCancelamentoNFCe(chaveCupom, retorno.protocoloCancelamento, idCupom);
            transacao.commit();
            corLog(ui::colors::clGreen, true);
            log(QStringLiteral("   Evento Registrado e Vinculado a ") + doc + u'!', pane, idCupom);
        } else {
            corLog(ui::colors::clRed, true);
            log(QStringLiteral("   ") + descricaoCancelamento, pane, idCupom);
        }
    } catch (const Abort&) {
        corLogPadrao();
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = ui::exceptionMessage(e);
        ui::Dialogs::messageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + mensagem, ui::mtError,
                                ui::mbOK);
        corLog(ui::colors::clRed, true);
        log(QStringLiteral("   ") + mensagem, pane, idCupom);
        corLogPadrao();
        log(kSeparador, pane, idCupom);
        zelta::abort();
    }
    corLogPadrao();
    log(kSeparador, pane, idCupom);
}

void TEDocNFCe::ImprimirNFe_NFCeManagerEdoc(const QString& idCupom, const QString& chave, QString& resposta,
                                            const QString& tipoImpressao, TTipoEnvioNFCe tipoEnvio) {
    Q_UNUSED(idCupom);
    if (chave.trimmed().isEmpty()) return;
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    const auto baixa = [&](const QString& endereco, const QString& arquivo) {
        conexao.validaException(endereco);
        if (endereco.trimmed().isEmpty()) throw Exception(QStringLiteral("O Gerenciador e-Doc não informou o endereço do documento."));
        net::HttpClient().download(endereco.trimmed(), arquivo);
    };
    if (tipoEnvio != teNFCE) {
        resposta = conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("imprime")),
                               {{QStringLiteral("chavenota"), chave},
                                {QStringLiteral("url"), QStringLiteral("1")},
                                {QStringLiteral("ModoImpressao"), QStringLiteral("PDF")}});
        const QString arquivo = arquivoTemporario(chave, QStringLiteral(".pdf"));
        baixa(resposta, arquivo);
        AbreArquivo(arquivo);
        return;
    }
    const QString forma = Q_Parametros_NFCe_DBE().fieldByName("FORMA_IMPRESSAO").asString().trimmed();
    if (forma == u"E" && tipoImpressao == u"R") {
        net::FormFields campos{{QStringLiteral("ChaveNota"), chave},
                               {QStringLiteral("Url"), QStringLiteral("0")},
                               {QStringLiteral("ModoImpressao"), QStringLiteral("impressora")}};
        const QString impressora = Q_Parametros_NFCe_DBE().fieldByName("NFCE_IMPRESSORA").asString().trimmed();
        if (!impressora.isEmpty()) campos.append({QStringLiteral("Impressora"), impressora});
        campos.append({QStringLiteral("quantidade"), QStringLiteral("1")});
        campos.append({QStringLiteral("TextoLivre"), QStringLiteral("SEGUNDA VIA")});
        resposta = conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfce"), QStringLiteral("imprime")), campos);
    } else if (forma == u"L") {
        net::FormFields campos{{QStringLiteral("chavenota"), chave}, {QStringLiteral("url"), QStringLiteral("1")}};
        if (tipoImpressao == u"R") campos.append({QStringLiteral("TextoLivre"), QStringLiteral("SEGUNDA VIA")});
        resposta = conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfce"), QStringLiteral("imprime")), campos);
        const QString arquivo = arquivoTemporario(chave, QStringLiteral(".pdf"));
        baixa(resposta, arquivo);
        ImprimeArquivo(arquivo);
    } else if (forma == u"P" && tipoImpressao == u"R") {
        resposta = conexao.post(QStringLiteral("/ManagerAPIWeb/printmanager"),
                                {{QStringLiteral("chave"), chave},
                                 {QStringLiteral("Visao"), QStringLiteral("TspdNFCe")},
                                 {QStringLiteral("sincronizadopm"), QStringLiteral("0")},
                                 {QStringLiteral("cnpj"), Q_Parametros_NFCe_DBE().fieldByName("CNPJ").asString()},
                                 {QStringLiteral("grupo"), Q_Parametros_NFCe_DBE().fieldByName("EDOC_GRUPO").asString()}});
    }
    // Any other form: with "E" the first print is made by the manager from the record's printer line.
}

void TEDocNFCe::ImprimirNFCe(const QString& chave, ui::LogPane* pane) {
    Q_UNUSED(pane);
    QString resposta;
    ImprimirNFe_NFCeManagerEdoc(QString(), chave, resposta, QStringLiteral("R"), teNFCE);
}

void TEDocNFCe::PreviewNFCe(const QString& chave, ui::LogPane* pane) {
    log(kSeparador, pane, 0);
    log(QStringLiteral("  Gerando PDF..."), pane, 0);
    // The PDF road (send type NF-e) opens the file itself.
    QString resposta;
    ImprimirNFe_NFCeManagerEdoc(QString(), chave, resposta, QStringLiteral("I"), TeNFE);
    janela_.conexaoManager.validaException(resposta);
    log(kSeparador, pane, 0);
}

void TEDocNFCe::EnviarEmailNFCe(const QString& enderecos, const QString& chave, TTipoEnvioNFCe tipoEnvio,
                                ui::LogPane* pane, double idCupom) {
    if (enderecos.trimmed().isEmpty()) return;
    log(kSeparador, pane, idCupom);
    log(QStringLiteral("Enviando e-mail..."), pane, idCupom);
    QString resposta;
    try {
        resposta = janela_.conexaoManager.post(TConexaoManagerEdoc::caminho(tipo(tipoEnvio), QStringLiteral("email")),
                                               {{QStringLiteral("EmailDestinatario"), enderecos},
                                                {QStringLiteral("ChaveNota"), chave}});
        janela_.conexaoManager.validaException(resposta);
    } catch (...) {
        log(QStringLiteral("   ") + resposta.trimmed(), pane, idCupom);
        log(QStringLiteral("   E-mail enviado para: ") + enderecos, pane, idCupom);
        log(kSeparador, pane, idCupom);
        throw;
    }
    log(QStringLiteral("   ") + resposta.trimmed(), pane, idCupom);
    log(QStringLiteral("   E-mail enviado para: ") + enderecos, pane, idCupom);
    log(kSeparador, pane, idCupom);
}

void TEDocNFCe::RecuperarXMLNFCe(const QString& chave, ui::LogPane* pane, TTipoEnvioNFCe tipoEnvio, double idCupom) {
    if (chave.trimmed().isEmpty()) {
        log(QStringLiteral("Não existe chave gerada para recuperar o xml."), pane, idCupom);
        return;
    }
    log(kSeparador, pane, idCupom);
    log(QStringLiteral("Recuperando o xml..."), pane, idCupom);
    const bool nfce = tipoEnvio == teNFCE;
    const QString resposta = janela_.conexaoManager.get(
        TConexaoManagerEdoc::caminho(tipo(tipoEnvio), QStringLiteral("consulta")),
        {{QStringLiteral("Campos"), QStringLiteral("xmldestinatario")},
         {QStringLiteral("Visao"), nfce ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe")},
         {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave + QStringLiteral(" and situacao=AUTORIZADA")},
         {QStringLiteral("Limite"), QStringLiteral("100")},
         {QStringLiteral("Inicio"), QStringLiteral("0")},
         {QStringLiteral("Ordem"), QStringLiteral("handle desc")}});
    janela_.conexaoManager.validaException(resposta);
    const QString xml = LimparXMLDestinatario(resposta).trimmed();
    if (!xml.isEmpty()) {
        const QString arquivo = arquivoTemporario(chave, QStringLiteral(".xml"));
        core::writeFileWhole(arquivo, xml.toUtf8());
        log(QStringLiteral("   Arquivo xml gerado em: ") + arquivo, pane, idCupom);
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº ") +
                                        QString::number(idCupom, 'f', 0) + u'?',
                                    ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
            AbreArquivo(arquivo);
    } else {
        log(QStringLiteral("  Não foi possível recuperar o xml."), pane, idCupom);
    }
    log(kSeparador, pane, idCupom);
}

} // namespace zelta
