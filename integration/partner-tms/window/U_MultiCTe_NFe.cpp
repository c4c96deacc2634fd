// The hand-over of the load's NF-e: each invoice's XML is uploaded, and the
// token the partner returns is linked to its order of the partner load.
#include "integration/partner-tms/window/U_MultiCTe_p.h"

#include "frame/U_ZELTA.h"
#include "frame/XmlGuardado.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "integration/partner-tms/window/TextoXmlNFe.h"
#include "platform/core/Exception.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/LogPane.h"

#include <QScopeGuard>

namespace zelta {

using namespace multicte_janela;
using net::soap::SoapValue;

void TF_MultiCTe::EntregarNotasFiscais() {
    Q_NotasFiscais.close();
    Q_NotasFiscais.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
    // The run works on the invoices as they stand now, whatever the grid does meanwhile.
    db::ClientDataSet notas;
    notas.setData(db::copyRows(Q_NotasFiscais));
    for (notas.first(); !notas.eof(); notas.next()) {
        const QString s = notas.fieldByName("SITUACAO").asString();
        if (s != QLatin1String("A") && s != QLatin1String("T")) continue;
        const db::Field& integrado = notas.fieldByName("INTEGRADO");
        if (!integrado.isNull() && integrado.asInteger() != 0) continue;
        const double pedido = notas.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
        qint64 protocoloCarga = notas.fieldByName("PROTOCOLO_INTEGRACAO_CARGA").asInteger();
        qint64 protocoloPedido = notas.fieldByName("PROTOCOLO_INTEGRACAO").asInteger();
        // A send whose answer was never recorded is resolved with the partner
        // first; the load's record too when that answer was the one to bring it.
        if (notas.fieldByName("SITUACAO_ENVIO").asString() == u"P") {
            Q_RomaneioMultiCTe.close();
            Q_RomaneioMultiCTe.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
            enviaNota(notas, true,
                      Q_RomaneioMultiCTe.isEmpty() || Q_RomaneioMultiCTe.fieldByName("PROTOCOLO_INTEGRACAO").isNull());
            abreItem(pedido);
            protocoloCarga = Q_ItemMultiCTe.fieldByName("PROTOCOLO_INTEGRACAO_CARGA").asInteger();
            protocoloPedido = Q_ItemMultiCTe.fieldByName("PROTOCOLO_INTEGRACAO").asInteger();
        }
        const QString token = EnviarXMLNFe(notas.fieldByName("ID_NOTA_FISCAL").asFloat(), pedido);
        IntegrarNotaFiscalPedido(protocoloCarga, protocoloPedido, token, pedido);
    }
}

QString TF_MultiCTe::EnviarXMLNFe(double idNotaFiscal, double sequencialPedido) {
    db::Query q(DataBaseName(), QStringLiteral("Q_ArquivoNFe"));
    q.open(texto(kSqlArquivoNFe), {{QStringLiteral("ID_NOTA_FISCAL"), idNotaFiscal}});
    const QString documento = q.isEmpty() ? QString() : q.fieldByName("NUMERO_DOCUMENTO").asString();
    const QVariant arquivo = q.isEmpty() ? QVariant() : q.fieldByName("ARQUIVO_NFE").value();
    // A file kept as bytes is read by its own declaration; one kept as text already is text.
    const QString xml = arquivo.typeId() == QMetaType::QByteArray ? multicte::textoXmlNFe(arquivo.toByteArray())
                                                                   : arquivo.toString();
    if (!temXmlGuardado(xml)) throw Exception(QStringLiteral("Não encontrado o Arquivo XML para a NFe: ") + documento);

    const QString operacao = QStringLiteral("EnviarArquivoXMLNFe");
    const std::optional<multicte::Retorno> r =
        chamaOperacao(ServicoNFe, operacao, {SoapValue(QVariant(TextoParaStreamBody(xml)))});
    if (!r)
        throw Exception(QStringLiteral("O serviço Multi CTe não devolveu retorno para o XML da NFe: ") + documento +
                        QStringLiteral("."));
    const qint64 codigo = r->codigoMensagem();
    // The partner answers 500 for an XML it already holds: its token still serves.
    if (codigo == 500) return r->objetoTexto();
    const QString chave = QString::number(qint64(idNotaFiscal));
    const QString identificador =
        QStringLiteral("EnviarArquivoXMLNFe: Romaneio(%1) Nota Fiscal(%2)").arg(NumeroCarga(), documento);
    const QString mensagem = QStringLiteral("%1 - %2").arg(codigo).arg(r->mensagem());
    if (!multicte::codigoAceito(operacao, codigo)) {
        GravarLogIntegracao(operacao, chave, identificador, mensagem, 1);
        throw Exception(erroRetorno(*r));
    }
    GravarLogIntegracao(operacao, chave, identificador, mensagem, 0);
    exibirLog(QStringLiteral("Envio do XML da NFe: ") + documento + QStringLiteral(" realizado com sucesso!"), kVerde);
    const QString token = r->objetoTexto();
    abreItem(sequencialPedido);
    if (!Q_ItemMultiCTe.isEmpty()) {
        Q_ItemMultiCTe.edit();
        Q_ItemMultiCTe.fieldByName("TOKEN_NF").setAsString(token);
        Q_ItemMultiCTe.post();
    }
    return token;
}

void TF_MultiCTe::IntegrarNotaFiscalPedido(qint64 protocoloCarga, qint64 protocoloPedido, const QString& token,
                                           double sequencialPedido) {
    const QString operacao = QStringLiteral("IntegrarNotasFiscais");
    const std::optional<multicte::Retorno> r =
        chamaOperacao(ServicoNFe, operacao,
                      {multicte::protocolosDoPedido(protocoloCarga, protocoloPedido),
                       SoapValue::list({multicte::tokenFaturamento(token)})});
    const QString pedido = QString::number(qint64(sequencialPedido));
    const QString identificador =
        QStringLiteral("IntegrarNotasFiscais: Romaneio(%1) Pedido(%2) Protocolo Integracao (%3)")
            .arg(NumeroCarga(), pedido)
            .arg(protocoloPedido);
    if (!r)
        throw Exception(QStringLiteral("O serviço Multi CTe não devolveu retorno para o pedido: ") + pedido +
                        QStringLiteral("."));
    if (!multicte::codigoAceito(operacao, r->codigoMensagem())) {
        // A refused link stays pending, so the console shows it until a later link succeeds.
        GravarLogIntegracao(operacao, pedido, identificador,
                            QStringLiteral("%1 - %2").arg(r->codigoMensagem()).arg(r->mensagem()), 1);
        throw Exception(erroRetorno(*r));
    }
    GravarLogIntegracao(
        operacao, pedido, identificador,
        QStringLiteral("%1 - %2")
            .arg(r->codigoMensagem())
            .arg(r->mensagem().isEmpty() ? QStringLiteral("Integração realizada com sucesso!") : r->mensagem()),
        0);
    exibirLog(QStringLiteral("Token NFe integrado com sucesso!"), kVerde);
    abreItem(sequencialPedido);
    if (Q_ItemMultiCTe.isEmpty()) return;
    Q_ItemMultiCTe.edit();
    Q_ItemMultiCTe.fieldByName("INTEGRADO").setAsInteger(1);
    Q_ItemMultiCTe.post();
}

void TF_MultiCTe::btnResolveNFeClick(QObject*) {
    executaAcao([this] { resolveCarga(); }, true);
}

void TF_MultiCTe::resolveCarga() {
    RichProgresso->clear();
    const auto erro = [this](const QString& mensagem) {
        exibirLog(QStringLiteral(" "));
        exibirLog(QStringLiteral("Erro ao resolver a Carga. (") + kCrLf + mensagem + kCrLf + QStringLiteral(")"),
                  kVermelho);
    };
    try {
        if (Q_Romaneio.fieldByName("SITUACAO_CANCELAMENTO").asString() == QLatin1String("E")) {
            ConsultarCancelamentoMultiCTe(Q_Romaneio.fieldByName("PROTOCOLO_INTEGRACAO").asInteger());
        } else {
            EntregarNotasFiscais();
            BuscarCTesCarga();
            BuscarMDFesCarga();
        }
    } catch (const Exception& e) {
        erro(e.message());
    } catch (const std::exception& e) {
        erro(QString::fromUtf8(e.what()));
    }
    // The walk runs on what is stored, also after a failed follow-up.
    try {
        ImportarCTesAutorizados();
    } catch (const std::exception& e) {
        erro(mensagemDe(e));
    }
    try {
        Q_RomaneioMultiCTe.close();
        Q_RomaneioMultiCTe.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
        AtualizarSituacaoCarga(
            Q_RomaneioMultiCTe.isEmpty() ? 0 : Q_RomaneioMultiCTe.fieldByName("PROTOCOLO_INTEGRACAO").asInteger());
    } catch (const std::exception&) {
        // Advisory, as after a send.
    }
}

} // namespace zelta
