#include "tests/netdoubles/FakeMultiCTe.h"
#include "edoc/ComponentesFiscais.h"
#include "tests/edoc/CertificadoTeste.h"

#include <QMutex>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace zelta::netdoubles {

namespace {

const QString kServico = QStringLiteral("http://tempuri.org/");
const QString kDc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
const QString kArrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");

struct Rota {
    const char* arquivo;
    const char* interface;
};
constexpr Rota kRotas[] = {{"Cargas.svc", "ICargas"}, {"NFe.svc", "INFe"}, {"CTe.svc", "ICTe"}, {"MDFe.svc", "IMDFe"}};

// Each operation's envelope and the namespace of its payload.
struct Envelope {
    const char* operacao;
    const char* retorno;
    const char* objetoNs; // null: a simple value
};
constexpr Envelope kEnvelopes[] = {
    {"AdicionarCarga", "RetornoOfProtocolosVQbIXuKl", "Dominio.ObjetosDeValor.WebService.Carga"},
    {"BuscarSituacaoCarga", "RetornoOfArrayOfCargaSituacaoVQbIXuKl", "Dominio.ObjetosDeValor.WebService.Carga"},
    {"SolicitarCancelamentoDaCarga", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", nullptr},
    {"ConsultarDetalhesCancelamentoDaCarga", "RetornoOfCargaCancelamentoVQbIXuKl",
     "Dominio.ObjetosDeValor.WebService.Carga"},
    {"EnviarArquivoXMLNFe", "RetornoOfstring", nullptr},
    {"IntegrarNotasFiscais", "RetornoOfboolean", nullptr},
    {"BuscarCTesPorCarga", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", "SGT.WebService"},
    {"BuscarCTePorChave", "RetornoOfCTe_S2VakUsz", "Dominio.ObjetosDeValor.Embarcador.CTe"},
    {"BuscarMDFes", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", "SGT.WebService"},
    {"BuscarMDFesPorCarga", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", "SGT.WebService"},
    {"BuscarMDFesPorPeriodo", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", "SGT.WebService"},
    {"BuscarMDFePorProtocolo", "RetornoOfMDFeUBGeyIFJ", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {"SolicitarEncerramentoMDFePorChaveCTe", "RetornoOfboolean", nullptr},
    {"EnviarArquivoXMLMDFe", "RetornoOfstring", nullptr},
    {"ConsultaStatusMDFePorChaveCTe", "RetornoOfStatusMDFeCgwIm_SdB", nullptr},
    {"SolicitarEmissaoMDFe", "RetornoOfProtocoloMDFeManualUBGeyIFJ", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {"BuscarMDFesPorMDFeManual", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", "SGT.WebService"},
    {"EnviarMDFeAquaviario", "RetornoOfboolean", nullptr},
    {"AtualizarSituacaoMDFeAquaviario", "RetornoOfboolean", nullptr},
    // One CT-e operation of each envelope family beyond the window's.
    {"VerificarSituacaoCTe", "RetornoOfArrayOfSituacaoCTepIzbOyUQ", "Dominio.ObjetosDeValor.WebService.CTe"},
    {"BuscarCTePorProtocolo", "RetornoOfCTepIzbOyUQ", "Dominio.ObjetosDeValor.WebService.CTe"},
    {"BuscarCTeCanceladoPorProtocolo", "RetornoOfCTepIzbOyUQ", "Dominio.ObjetosDeValor.WebService.CTe"},
    {"QuitarTituloCTe", "RetornoOfboolean", nullptr},
    {"ConfirmarConsultaCTeCancelado", "RetornoOfboolean", nullptr},
    {"EnviarArquivoXMLCTe", "RetornoOfstring", nullptr},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", "RetornoOfPaginacaoOfint51p1vPsU", "SGT.WebService"},
    // And of the NF-e endpoint.
    {"BuscarNotasPorNumeroCarga", "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU", "SGT.WebService"},
    {"EnviarImagemCanhoto", "RetornoOfboolean", nullptr},
    {"IntegrarNotaFiscal", "RetornoOfint", nullptr},
    {"BuscarCanhoto", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"SolicitarCancelamentoDoPedido", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", nullptr},
    {"EnvioNFeColeta", "RetornoOfboolean", nullptr},
    {"EnviarXMLNotaFiscal", "RetornoOfstring", nullptr},
    // One Cargas operation of each envelope family beyond the window's.
    {"ConfirmarFrete", "RetornoOfboolean", nullptr},
    {"AgruparCargas", "RetornoOfint", nullptr},
    {"BuscarDiarioBordo", "RetornoOfstring", nullptr},
    {"BuscarCargasCanceladasPorTransportador", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm",
     "Dominio.ObjetosDeValor.WebService.CargaCancelamento"},
    {"BuscarCargasAguardandoConfirmacaoCancelamento", "RetornoOfPaginacaoOfint51p1vPsU", "SGT.WebService"},
    {"BuscarResumoCargaPorCodigosIntegracao", "RetornoOfCargapqvO6z3K",
     "Dominio.ObjetosDeValor.WebService.Carga.Resumo"},
};

QString escapa(QString t) {
    return t.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

// The token header as the service reads it: element Token in namespace "Token".
QString tokenDe(const SoapCall& c) {
    if (c.header.isNull()) return QStringLiteral("\x01");
    for (QDomElement e = c.header.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == u"Token" && e.namespaceURI() == u"Token") return e.text();
    return QStringLiteral("\x01");
}

FakeMultiCTe::Caso sucesso(const QString& mensagem, const QString& objeto) {
    FakeMultiCTe::Caso c;
    c.mensagem = mensagem;
    c.objeto = objeto;
    return c;
}

} // namespace

FakeMultiCTe::FakeMultiCTe(QString token) : token_(std::move(token)) {
    casos_.insert(QStringLiteral("AdicionarCarga"),
                  sucesso(QStringLiteral("Carga integrada"), protocolos(731904, 55213)));
    casos_.insert(QStringLiteral("BuscarSituacaoCarga"), sucesso(QStringLiteral("Sucesso"), situacoes({"AgNFe"})));
    casos_.insert(QStringLiteral("SolicitarCancelamentoDaCarga"),
                  sucesso(QStringLiteral("Solicitação de cancelamento recebida"), QStringLiteral("EmCancelamento")));
    casos_.insert(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"),
                  sucesso(QStringLiteral("Sucesso"),
                          cancelamento(QStringLiteral("07/03/2026 16:42:09"), QStringLiteral("Cancelada"))));
    casos_.insert(QStringLiteral("EnviarArquivoXMLNFe"),
                  sucesso(QStringLiteral("Arquivo recebido"), QStringLiteral("c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55")));
    casos_.insert(QStringLiteral("IntegrarNotasFiscais"),
                  sucesso(QStringLiteral("Notas integradas"), QStringLiteral("true")));
    casos_.insert(QStringLiteral("BuscarCTesPorCarga"), sucesso(QStringLiteral("Sucesso"), paginaDeCTes({3187}, 1)));
    DocumentoCTe porChave;
    porChave.numero = 4712;
    porChave.emissao = QDate(2026, 12, 14);
    casos_.insert(QStringLiteral("BuscarCTePorChave"), sucesso(QStringLiteral("Sucesso"), cteEnviado(porChave)));
    // The load's manifests: the first authorised and carrying its CT-e, the
    // second still without a status nor CT-e lists.
    const QString mdfes = paginaDeMDFes({{2741, QStringLiteral("Autorizado"), true}, {2742, {}, false}}, 2);
    for (const char* op : {"BuscarMDFes", "BuscarMDFesPorCarga", "BuscarMDFesPorPeriodo", "BuscarMDFesPorMDFeManual"})
        casos_.insert(QString::fromLatin1(op), sucesso(QStringLiteral("Sucesso"), mdfes));
    casos_.insert(QStringLiteral("BuscarMDFePorProtocolo"),
                  sucesso(QStringLiteral("Sucesso"), mdfe({2741, QStringLiteral("Encerrado"), true}, u'b')));
    casos_.insert(QStringLiteral("SolicitarEncerramentoMDFePorChaveCTe"),
                  sucesso(QStringLiteral("Encerramento solicitado"), QStringLiteral("true")));
    casos_.insert(QStringLiteral("EnviarArquivoXMLMDFe"),
                  sucesso(QStringLiteral("Arquivo recebido"), QStringLiteral("8d2e4b17-3f90-4c6a-b5d8-71e0a9c3f264")));
    casos_.insert(QStringLiteral("ConsultaStatusMDFePorChaveCTe"),
                  sucesso(QStringLiteral("Sucesso"), QStringLiteral("EmEncerramento")));
    casos_.insert(QStringLiteral("SolicitarEmissaoMDFe"),
                  sucesso(QStringLiteral("MDF-e em emissão"),
                          QStringLiteral("<b:protocoloMDFeManual>66318</b:protocoloMDFeManual>")));
    casos_.insert(QStringLiteral("EnviarMDFeAquaviario"),
                  sucesso(QStringLiteral("MDF-e recebido"), QStringLiteral("true")));
    casos_.insert(QStringLiteral("AtualizarSituacaoMDFeAquaviario"),
                  sucesso(QStringLiteral("Situação atualizada"), QStringLiteral("true")));
    casos_.insert(QStringLiteral("ConfirmarFrete"),
                  sucesso(QStringLiteral("Frete confirmado"), QStringLiteral("true")));
    casos_.insert(QStringLiteral("AgruparCargas"),
                  sucesso(QStringLiteral("Cargas agrupadas"), QStringLiteral("731950")));
    casos_.insert(QStringLiteral("BuscarDiarioBordo"),
                  sucesso(QStringLiteral("Sucesso"), QStringLiteral("JVBERi0xLjQKJURpYXJpbyBkZSBib3JkbwolJUVPRgo=")));
    casos_.insert(
        QStringLiteral("BuscarCargasCanceladasPorTransportador"),
        sucesso(QStringLiteral("Sucesso"),
                QStringLiteral("<b:CargaCancelamento><b:DataCancelamento>2026-03-07T16:42:09</b:DataCancelamento>"
                               "<b:MotivoCancelamento>Pedido refeito pelo cliente</b:MotivoCancelamento>"
                               "<b:PossuiDocumentoCancelado>false</b:PossuiDocumentoCancelado>"
                               "<b:ProtocoloCancelamento>9031</b:ProtocoloCancelamento>"
                               "<b:ProtocoloCarga>731904</b:ProtocoloCarga></b:CargaCancelamento>")));
    casos_.insert(QStringLiteral("BuscarCargasAguardandoConfirmacaoCancelamento"),
                  sucesso(QStringLiteral("Sucesso"),
                          QStringLiteral("<a:Itens><c:int>731904</c:int><c:int>731911</c:int></a:Itens>"
                                         "<a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>")));
    casos_.insert(QStringLiteral("BuscarResumoCargaPorCodigosIntegracao"),
                  sucesso(QStringLiteral("Sucesso"),
                          QStringLiteral("<b:NumeroCarga>48213</b:NumeroCarga><b:Pedidos><b:Pedido><b:CTe><b:Documento>"
                                         "<b:ChaveCTe>35260312345678000190570010000031871000031871</b:ChaveCTe>"
                                         "<b:Status>Autorizado</b:Status></b:Documento></b:CTe>"
                                         "<b:NumeroPedidoEmbarcador>31120</b:NumeroPedidoEmbarcador>"
                                         "<b:Protocolo>55213</b:Protocolo></b:Pedido></b:Pedidos>"
                                         "<b:Protocolo>731904</b:Protocolo><b:Situacao>EmTransporte</b:Situacao>")));
    const QString situacao = QStringLiteral(
        "<b:SituacaoCTe><b:ChaveCTe>35260312345678000190570010000031871000031871</b:ChaveCTe>"
        "<b:ProtocoloCTe>993187</b:ProtocoloCTe><b:SituacaoDocumento>Aprovado</b:SituacaoDocumento></b:SituacaoCTe>");
    casos_.insert(QStringLiteral("VerificarSituacaoCTe"), sucesso(QStringLiteral("Sucesso"), situacao));
    const QString devolvido = QStringLiteral(
        "<b:Chave>35260312345678000190570010000031871000031871</b:Chave>"
        "<b:DataEmissao>09/03/2026 10:15:42</b:DataEmissao><b:Numero>3187</b:Numero><b:Protocolo>993187</b:Protocolo>"
        "<b:Serie>1</b:Serie><b:SituacaoCTeSefaz>Autorizada</b:SituacaoCTeSefaz>");
    casos_.insert(QStringLiteral("BuscarCTePorProtocolo"), sucesso(QStringLiteral("Sucesso"), devolvido));
    casos_.insert(QStringLiteral("BuscarCTeCanceladoPorProtocolo"),
                  sucesso(QStringLiteral("Sucesso"), QString(devolvido).replace(QStringLiteral("Autorizada"),
                                                                               QStringLiteral("Cancelada"))));
    casos_.insert(QStringLiteral("QuitarTituloCTe"), sucesso(QStringLiteral("Título quitado"), QStringLiteral("true")));
    casos_.insert(QStringLiteral("ConfirmarConsultaCTeCancelado"),
                  sucesso(QStringLiteral("Consulta confirmada"), QStringLiteral("true")));
    casos_.insert(QStringLiteral("EnviarArquivoXMLCTe"),
                  sucesso(QStringLiteral("Arquivo recebido"), QStringLiteral("5a0c7e12-94d3-4b8f-a6e1-3c2d9f70b481")));
    casos_.insert(QStringLiteral("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta"),
                  sucesso(QStringLiteral("Sucesso"),
                          QStringLiteral("<a:Itens><c:int>993187</c:int><c:int>993188</c:int></a:Itens>"
                                         "<a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>")));
    casos_.insert(
        QStringLiteral("BuscarNotasPorNumeroCarga"),
        sucesso(QStringLiteral("Sucesso"),
                QStringLiteral("<a:Itens xmlns:d=\"%1Dominio.ObjetosDeValor.WebService.NFe\"><d:DadosNotaFiscal>"
                               "<d:Chave>50261202467183000185550010000487211004872116</d:Chave>"
                               "<d:CodigoIntegracaoDestinatario>27415863000186</d:CodigoIntegracaoDestinatario>"
                               "<d:CodigoIntegracaoEmitente>02467183000185</d:CodigoIntegracaoEmitente>"
                               "<d:Numero>48721</d:Numero><d:NumeroCarga>48213</d:NumeroCarga><d:Serie>1</d:Serie>"
                               "</d:DadosNotaFiscal></a:Itens><a:NumeroTotalDeRegistro>1</a:NumeroTotalDeRegistro>")
                    .arg(kDc)));
    casos_.insert(QStringLiteral("EnviarImagemCanhoto"), sucesso(QStringLiteral("Canhoto recebido"), QStringLiteral("true")));
    casos_.insert(QStringLiteral("IntegrarNotaFiscal"), sucesso(QStringLiteral("Nota integrada"), QStringLiteral("88213")));
    casos_.insert(QStringLiteral("BuscarCanhoto"),
                  sucesso(QStringLiteral("Sucesso"), QStringLiteral("<b:Arquivo>JVBERi0xLjQKJUNhbmhvdG8KJSVFT0YK</b:Arquivo>"
                                                                    "<b:Extensao>pdf</b:Extensao>")));
    casos_.insert(QStringLiteral("SolicitarCancelamentoDoPedido"),
                  sucesso(QStringLiteral("Solicitação de cancelamento recebida"), QStringLiteral("EmCancelamento")));
    casos_.insert(QStringLiteral("EnvioNFeColeta"), sucesso(QStringLiteral("Coleta registrada"), QStringLiteral("true")));
    casos_.insert(QStringLiteral("EnviarXMLNotaFiscal"),
                  sucesso(QStringLiteral("Arquivo recebido"), QStringLiteral("e4b1d9a2-0c6f-4f37-8b25-9d8a71c3e06b")));
    for (const Rota& r : kRotas) {
        const QString arquivo = QString::fromLatin1(r.arquivo), interface = QString::fromLatin1(r.interface);
        service_.stall(QStringLiteral("POST"), QStringLiteral("/Lento/") + arquivo);
        service_.on(QStringLiteral("POST"), u'/' + arquivo, [this, arquivo, interface](const RecordedRequest& req) {
            return responde(arquivo, interface, req);
        });
    }
}

FakeReply FakeMultiCTe::responde(const QString&, const QString& interface, const RecordedRequest& r) const {
    QString acao = QString::fromUtf8(r.header("SOAPAction")).trimmed();
    if (acao.startsWith(u'"') && acao.endsWith(u'"')) acao = acao.mid(1, acao.size() - 2);
    const QString prefixo = kServico + interface + u'/';
    const SoapCall chamada = readSoapCall(r);
    if (!acao.startsWith(prefixo) || chamada.operation.isNull())
        return soapFault(QStringLiteral("a:ActionNotSupported"),
                         QStringLiteral("The message with Action '%1' cannot be processed at the receiver").arg(acao));
    const QString operacao = acao.mid(prefixo.size());
    const Envelope* env = nullptr;
    for (const Envelope& e : kEnvelopes)
        if (operacao == QLatin1String(e.operacao)) env = &e;
    if (!env || chamada.operation.localName() != operacao || chamada.operation.namespaceURI() != kServico)
        return soapFault(QStringLiteral("a:ActionNotSupported"),
                         QStringLiteral("The message with Action '%1' cannot be processed at the receiver").arg(acao));
    if (tokenDe(chamada) != token_)
        return soapFault(QStringLiteral("s:Client"), QStringLiteral("Token de acesso inválido"));
    const Caso c = casos_.value(operacao);
    if (!c.falha.isEmpty()) {
        int chamada = 0;
        for (const RecordedRequest& feito : service_.requests())
            if (QString::fromUtf8(feito.header("SOAPAction")).contains(prefixo + operacao)) ++chamada;
        if (c.naChamada == 0 || c.naChamada == chamada) return soapFault(QStringLiteral("s:Server"), c.falha);
    }

    QString corpo = QStringLiteral(
                        "<a:CodigoMensagem>%1</a:CodigoMensagem>"
                        "<a:DataRetorno>07/03/2026 16:42:10</a:DataRetorno>"
                        "<a:Mensagem>%2</a:Mensagem>")
                        .arg(c.codigo)
                        .arg(escapa(c.mensagem));
    if (!c.semObjeto) {
        if (env->objetoNs)
            corpo += QStringLiteral("<a:Objeto xmlns:b=\"%1\" xmlns:c=\"%2\">%3</a:Objeto>")
                         .arg(kDc + QString::fromLatin1(env->objetoNs), kArrays, c.objeto);
        else
            corpo += QStringLiteral("<a:Objeto>%1</a:Objeto>").arg(c.objeto);
    }
    corpo += QStringLiteral("<a:Status>%1</a:Status>").arg(c.status ? u"true" : u"false");
    return soapReply(QStringLiteral("<%1Response xmlns=\"%2\"><%1Result xmlns:a=\"%3SGT.WebService\" "
                                    "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">%4</%1Result></%1Response>")
                         .arg(operacao, kServico, kDc, corpo));
}

QString FakeMultiCTe::protocolos(int carga, int pedido) {
    return QStringLiteral(
               "<b:Destinatario i:nil=\"true\"/><b:ParametroIdentificacaoCliente i:nil=\"true\"/>"
               "<b:RastreamentoPedido i:nil=\"true\"/><b:Remetente i:nil=\"true\"/>"
               "<b:protocoloIntegracaoCarga>%1</b:protocoloIntegracaoCarga>"
               "<b:protocoloIntegracaoPedido>%2</b:protocoloIntegracaoPedido>")
        .arg(carga)
        .arg(pedido);
}

QString FakeMultiCTe::situacoes(const QStringList& situacoesPorCarga) {
    QString out;
    int n = 0;
    for (const QString& s : situacoesPorCarga) {
        out += QStringLiteral(
                   "<b:CargaSituacao><b:Mensagem>Carga em andamento</b:Mensagem>"
                   "<b:NumeroCarga>%1</b:NumeroCarga><b:ProtocoloCarga>%2</b:ProtocoloCarga>")
                   .arg(48213 + n)
                   .arg(731904 + n);
        if (!s.isEmpty()) out += QStringLiteral("<b:SituacaoCarga>%1</b:SituacaoCarga>").arg(s);
        out += QStringLiteral("</b:CargaSituacao>");
        ++n;
    }
    return out;
}

QString FakeMultiCTe::cancelamento(const QString& data, const QString& situacao, const QString& motivoRejeicao) {
    return QStringLiteral(
               "<b:DataCancelamento>%1</b:DataCancelamento>"
               "<b:MotivoCancelamento>Pedido refeito pelo cliente</b:MotivoCancelamento>"
               "<b:MotivoRejeicaoCancelamento>%2</b:MotivoRejeicaoCancelamento>"
               "<b:SituacaoCancelamento>%3</b:SituacaoCancelamento>"
               "<b:UsuarioERP>FATURISTA2</b:UsuarioERP><b:UsuarioMultisoftware>suporte.tms</b:UsuarioMultisoftware>")
        .arg(escapa(data), escapa(motivoRejeicao), situacao);
}

QString FakeMultiCTe::paginaDeCTes(const QList<int>& numeros, int total, bool comProtocolos) {
    const QString cte = kDc + QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe");
    QString itens;
    for (const int n : numeros) {
        // Each CT-e carries its own document, the one the key names.
        DocumentoCTe d;
        d.versao = QStringLiteral("4.00");
        d.numero = n;
        d.emissao = QDate(2026, 3, 9);
        itens += QStringLiteral(
                     "<d:CTe><d:Chave>%1</d:Chave>"
                     "<d:DataEmissao>09/03/2026 10:15:42</d:DataEmissao><d:Numero>%2</d:Numero>"
                     "<d:PDF>JVBERi0xLjQK</d:PDF><d:Protocolo>%3</d:Protocolo>")
                     .arg(chaveCTe(d))
                     .arg(n)
                     .arg(990000 + n);
        if (comProtocolos)
            itens += QStringLiteral("<d:ProtocolosDePedidos><c:int>%1</c:int></d:ProtocolosDePedidos>").arg(55000 + n);
        itens += QStringLiteral(
            "<d:Serie>1</d:Serie><d:SituacaoCTeSefaz>Autorizada</d:SituacaoCTeSefaz>"
            "<d:ValorTotalMercadoria>23871.43</d:ValorTotalMercadoria>");
        itens += QStringLiteral("<d:XML>%1</d:XML></d:CTe>").arg(escapa(xmlCTe(d)));
    }
    return QStringLiteral("<a:Itens xmlns:d=\"%1\">%2</a:Itens><a:NumeroTotalDeRegistro>%3</a:NumeroTotalDeRegistro>")
        .arg(cte, itens)
        .arg(total);
}

QString FakeMultiCTe::pdfDoMDFe(int numero) {
    // A small PDF of its own per manifest, so a reader that mixes them up shows.
    return QString::fromLatin1(
        QByteArray("%PDF-1.4\n% MDF-e ").append(QByteArray::number(numero)).append("\n%%EOF\n").toBase64());
}

QString FakeMultiCTe::mdfe(const Manifesto& m, QChar prefixo) {
    const QString p(prefixo);
    const QString pessoas = kDc + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QString local = kDc + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Localidade");
    // A 44-digit access key: state, month, issuer, model 58, series 3, number, code.
    const QString chave = QStringLiteral("4126031234567800019058003") +
                          QStringLiteral("%1").arg(m.numero, 9, 10, QChar(u'0')) + u'1' +
                          QStringLiteral("%1").arg(m.numero, 8, 10, QChar(u'0'));
    QString x = QStringLiteral("<%1:Chave>%2%3</%1:Chave>").arg(p, chave, QString::number(digitoChave(chave)));
    if (m.comCTes)
        x += QStringLiteral(
                 "<%1:ChavesDeCTe><c:string>35260312345678000190570010000031871000031871</c:string>"
                 "<c:string>35260312345678000190570010000031881000031887</c:string></%1:ChavesDeCTe>")
                 .arg(p);
    x += QStringLiteral(
             "<%1:DataAutorizacao>2026-03-09T10:21:07.4170000-03:00</%1:DataAutorizacao>"
             "<%1:DataEmissao>09/03/2026 10:18:55</%1:DataEmissao><%1:Numero>%2</%1:Numero>"
             "<%1:PDF>%3</%1:PDF><%1:Protocolo>%4</%1:Protocolo>"
             "<%1:ProtocoloAutorizacao>941260000318274</%1:ProtocoloAutorizacao>")
             .arg(p)
             .arg(m.numero)
             .arg(pdfDoMDFe(m.numero))
             .arg(880000 + m.numero);
    if (m.comCTes)
        x += QStringLiteral("<%1:ProtocolosDeCTe><c:int>993187</c:int><c:int>993188</c:int></%1:ProtocolosDeCTe>")
                 .arg(p);
    x += QStringLiteral("<%1:Serie>3</%1:Serie>").arg(p);
    if (!m.status.isEmpty()) x += QStringLiteral("<%1:StatusMDFe>%2</%1:StatusMDFe>").arg(p, m.status);
    x += QStringLiteral(
             "<%1:TransportadoraEmitente xmlns:e=\"%2\" xmlns:l=\"%3\"><e:Ativo>true</e:Ativo>"
             "<e:CNPJ>12345678000190</e:CNPJ><e:Certificado i:nil=\"true\"/>"
             "<e:Endereco><l:Bairro>Distrito Industrial</l:Bairro><l:CEP>87065-300</l:CEP><l:UF>PR</l:UF></e:Endereco>"
             "<e:InscricaoST>9073312450</e:InscricaoST><e:RNTRC>04417263</e:RNTRC>"
             "<e:RazaoSocial>Transportes Ribeira Ltda</e:RazaoSocial>"
             "<e:RegimeTributario>LucroPresumido</e:RegimeTributario></%1:TransportadoraEmitente>"
             "<%1:UFDestino>SP</%1:UFDestino><%1:UFOrigem>PR</%1:UFOrigem>"
             "<%1:XML>&lt;mdfeProc/&gt;</%1:XML><%1:XMLAutorizacao i:nil=\"true\"/>")
             .arg(p, pessoas, local);
    return x;
}

QString FakeMultiCTe::paginaDeMDFes(const QList<Manifesto>& manifestos, int total) {
    QString itens;
    for (const Manifesto& m : manifestos)
        itens += QStringLiteral("<d:MDFe>") + mdfe(m, u'd') + QStringLiteral("</d:MDFe>");
    return QStringLiteral("<a:Itens xmlns:d=\"%1\">%2</a:Itens><a:NumeroTotalDeRegistro>%3</a:NumeroTotalDeRegistro>")
        .arg(kDc + QStringLiteral("Dominio.ObjetosDeValor.WebService.MDFe"), itens)
        .arg(total);
}

int FakeMultiCTe::digitoChave(const QString& chave43) {
    int soma = 0, peso = 2;
    for (qsizetype i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QString FakeMultiCTe::chaveCTe(const DocumentoCTe& d) {
    // State 50, year and month of emission, issuer, model 57, series 1, number, normal emission, code.
    const QString base = QStringLiteral("50") + d.emissao.toString(QStringLiteral("yyMM")) + d.emitente +
                         QStringLiteral("57001") + QStringLiteral("%1").arg(d.numero, 9, 10, QChar(u'0')) + u'1' +
                         QStringLiteral("%1").arg(d.numero + 40000000, 8, 10, QChar(u'0'));
    return base + QString::number(digitoChave(base));
}

namespace {

// The carrier signs its CT-e as issuers do (RSA-SHA1 over infCte, enveloped,
// its certificate in KeyInfo), with an A1 certificate made once for the run:
// the importer checks the signature of every document it loads.
class AssinadorCTe : public TspdNFe {
public:
    using TspdComponenteFiscal::assinaElementos;
};

// Each carrier's certificate, made once for the run under its own CNPJ (the
// importer takes only its issuer's signature); the folder and the
// certificates go when the program ends.
struct Transportadora {
    QTemporaryDir pasta, raizes;
    std::map<QString, std::unique_ptr<AssinadorCTe>> assinadores;
    const AssinadorCTe& de(const QString& cnpj) {
        std::unique_ptr<AssinadorCTe>& a = assinadores[cnpj];
        // Issued under a test authority the run trusts, as the firm installs the ICP-Brasil roots; a test that
        // names its own folder keeps it.
        if (!qEnvironmentVariableIsSet("ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS"))
            qputenv("ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS", QFile::encodeName(raizes.path()));
        if (a) return *a;
        a = std::make_unique<AssinadorCTe>();
        const QString senha = QStringLiteral("Rota#Pantanal-2026");
        a->CaminhoCertificado = pasta.filePath(cnpj + QStringLiteral(".pfx"));
        a->SenhaCertificado = senha;
        const QByteArray titular = QByteArrayLiteral("TRANSPORTADORA:") + cnpj.toLatin1();
        zelta::test::criaCertificadoPkcs12DaAc(a->CaminhoCertificado, senha, raizes.path(), 3650, titular.constData());
        return *a;
    }
};

const AssinadorCTe& assinadorDaTransportadora(const QString& cnpj) {
    static Transportadora transportadora;
    static QMutex trava;
    QMutexLocker travado(&trava);
    return transportadora.de(cnpj);
}

} // namespace

QString FakeMultiCTe::xmlCTe(const DocumentoCTe& d) {
    const QString chave = chaveCTe(d);
    const bool v2 = d.versao == u"2.00";
    const bool v4 = d.versao == u"4.00";
    // The taker's block was "toma03" up to layout 2.00, which also had no
    // taker's IE indicator; 4.00 added the issuer's tax regime and the
    // QR code block after infCte.
    const QString toma = v2 ? QStringLiteral("<toma03><toma>0</toma></toma03>")
                            : QStringLiteral("<indIEToma>1</indIEToma><toma3><toma>0</toma></toma3>");
    const QString crt = v4 ? QStringLiteral("<CRT>3</CRT>") : QString();
    const QString supl = v4 ? QStringLiteral(
                                  "<infCTeSupl><qrCodCTe><![CDATA[https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=%1"
                                  "&tpAmb=1]]></qrCodCTe></infCTeSupl>")
                                  .arg(chave)
                            : QString();
    // The authorisation number: the authority's code and year, then the CT-e number.
    const QString protocolo = QStringLiteral("15026%1").arg(d.numero, 10, 10, QChar(u'0'));
    const QString documento =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"%1\"><CTe><infCte Id=\"CTe%2\" "
            "versao=\"%1\">"
            "<ide><cUF>50</cUF><cCT>%3</cCT><CFOP>5353</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>"
            "<mod>57</mod><serie>1</serie><nCT>%4</nCT><dhEmi>%5T09:40:00-04:00</dhEmi><tpImp>1</tpImp>"
            "<tpEmis>1</tpEmis><cDV>%6</cDV><tpAmb>1</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi>"
            "<verProc>TMS 4.2</verProc><cMunEnv>5002704</cMunEnv><xMunEnv>CAMPO GRANDE</xMunEnv><UFEnv>MS</UFEnv>"
            "<modal>01</modal><tpServ>0</tpServ><cMunIni>5002704</cMunIni><xMunIni>CAMPO GRANDE</xMunIni>"
            "<UFIni>MS</UFIni><cMunFim>5003702</cMunFim><xMunFim>DOURADOS</xMunFim><UFFim>MS</UFFim>"
            "<retira>1</retira>%7</ide>"
            "<emit><CNPJ>%8</CNPJ><IE>283201774</IE><xNome>Transportes Rota do Pantanal Ltda</xNome>"
            "<enderEmit><xLgr>Avenida Costa e Silva</xLgr><nro>4120</nro><xBairro>Universitario</xBairro>"
            "<cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><CEP>79070900</CEP><UF>MS</UF></enderEmit>%12</emit>"
            "<rem><CNPJ>%9</CNPJ><IE>283104557</IE><xNome>Pantanal Carnes</xNome>"
            "<enderReme><xLgr>Rodovia BR-163</xLgr><nro>KM 478</nro><xBairro>Distrito Industrial</xBairro>"
            "<cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><CEP>79114000</CEP><UF>MS</UF></enderReme></rem>"
            "<dest><CNPJ>12845603000129</CNPJ><IE>283667104</IE><xNome>Frigomercado Dourados Ltda</xNome>"
            "<enderDest><xLgr>Rua Hayel Bon Faker</xLgr><nro>2316</nro><xBairro>Jardim Europa</xBairro>"
            "<cMun>5003702</cMun><xMun>DOURADOS</xMun><CEP>79826120</CEP><UF>MS</UF></enderDest></dest>"
            "<vPrest><vTPrest>%10</vTPrest><vRec>%10</vRec><Comp><xNome>FRETE PESO</xNome><vComp>%10</vComp></Comp>"
            "</vPrest><imp><ICMS><ICMS00><CST>00</CST><vBC>%10</vBC><pICMS>12.00</pICMS><vICMS>%11</vICMS>"
            "</ICMS00></ICMS></imp>"
            "<infCTeNorm><infCarga><vCarga>21487.36</vCarga><proPred>CARNE BOVINA</proPred><infQ><cUnid>01</cUnid>"
            "<tpMed>PESO BRUTO</tpMed><qCarga>1619.4920</qCarga></infQ></infCarga>"
            "<infModal versaoModal=\"%1\"><rodo><RNTRC>04518732</RNTRC></rodo></infModal>"
            "<cobr><fat><nFat>%4</nFat><vOrig>%10</vOrig><vLiq>%10</vLiq></fat></cobr></infCTeNorm>"
            "</infCte>%13"
            "</CTe>"
            "<protCTe versao=\"%1\"><infProt><tpAmb>1</tpAmb><verAplic>MS-CTe-1.0</verAplic>"
            "<chCTe>%2</chCTe><dhRecbto>%5T09:41:12-04:00</dhRecbto><nProt>%14</nProt>"
            "<digVal>q8Jc0dYx1eJm4Y9Pb6rQ2Vb0xqE=</digVal><cStat>100</cStat>"
            "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></cteProc>")
            .arg(d.versao, chave, chave.mid(35, 8), QString::number(d.numero), d.emissao.toString(Qt::ISODate),
                 chave.right(1), toma, d.emitente, d.tomador)
            .arg(d.valor, d.icms, crt, supl, protocolo);
    return assinadorDaTransportadora(d.emitente).assinaElementos(documento, "infCte", QStringLiteral("do CT-e"));
}

QStringList FakeMultiCTe::acoes() const {
    QStringList out;
    for (const RecordedRequest& r : service_.requests()) out << QString::fromUtf8(r.header("SOAPAction"));
    return out;
}

SoapCall FakeMultiCTe::ultimaChamada(const QString& operacao) const {
    const QList<RecordedRequest> rs = service_.requests();
    for (auto it = rs.crbegin(); it != rs.crend(); ++it)
        if (QString::fromUtf8(it->header("SOAPAction")).contains(u'/' + operacao)) return readSoapCall(*it);
    return {};
}

QList<SoapCall> FakeMultiCTe::chamadas(const QString& operacao) const {
    QList<SoapCall> out;
    for (const RecordedRequest& r : service_.requests())
        if (QString::fromUtf8(r.header("SOAPAction")).endsWith(u'/' + operacao + u'"') ||
            QString::fromUtf8(r.header("SOAPAction")).endsWith(u'/' + operacao))
            out << readSoapCall(r);
    return out;
}

QList<QByteArray> FakeMultiCTe::corpos(const QString& operacao) const {
    QList<QByteArray> out;
    for (const RecordedRequest& r : service_.requests())
        if (QString::fromUtf8(r.header("SOAPAction")).contains(u'/' + operacao)) out << r.body;
    return out;
}

QString FakeMultiCTe::cteEnviado(const DocumentoCTe& d) {
    return QStringLiteral(
               "<b:CFOP>5353</b:CFOP><b:Chave>%1</b:Chave><b:DataEmissao>%2T09:40:00-04:00</b:DataEmissao>"
               "<b:InformacaoAdicionalContribuinte>Carga resfriada entre 0 e 4 C</b:InformacaoAdicionalContribuinte>"
               "<b:InformacaoCarga><b:ProdutoPredominante>CARNE BOVINA</b:ProdutoPredominante>"
               "<b:ValorCargaAverbacao>21487.36</b:ValorCargaAverbacao><b:ValorTotalCarga>21487.36</b:ValorTotalCarga>"
               "</b:InformacaoCarga><b:ModalRodoviario><b:Lotacao>true</b:Lotacao><b:RNTRC>04518732</b:RNTRC>"
               "</b:ModalRodoviario><b:Numero>%3</b:Numero>"
               "<b:ObservacoesContribuinte><b:Observacao><b:Campo>Lacre</b:Campo><b:Texto>LC-77410</b:Texto>"
               "</b:Observacao></b:ObservacoesContribuinte>"
               "<b:ObservacoesGeral><b:Campo>Geral</b:Campo><b:Texto>Entrega agendada</b:Texto></b:ObservacoesGeral>"
               "<b:PesoTotal>1619.4920</b:PesoTotal><b:Protocolo>15026%4</b:Protocolo>"
               "<b:QuantidadesCarga><b:QuantidadeCarga><b:Medida>PESO BRUTO</b:Medida>"
               "<b:Quantidade>1619.4920</b:Quantidade><b:Unidade>KG</b:Unidade></b:QuantidadeCarga>"
               "</b:QuantidadesCarga>"
               "<b:Seguros><b:Seguro><b:Apolice>0741.22.118</b:Apolice><b:Averbacao>06513002647182000185</b:Averbacao>"
               "<b:CNPJSeguradora>61198164000160</b:CNPJSeguradora><b:ResponsavelSeguro>Emitente_CTE"
               "</b:ResponsavelSeguro><b:Seguradora>Atlantica Seguros</b:Seguradora><b:Valor>21487.36</b:Valor>"
               "</b:Seguro></b:Seguros>"
               "<b:Serie>1</b:Serie><b:SituacaoCTeSefaz>Autorizada</b:SituacaoCTeSefaz>"
               "<b:TipoModal>Rodoviario</b:TipoModal><b:TipoServico>Normal</b:TipoServico>"
               "<b:TipoTomador>Remetente</b:TipoTomador><b:Versao>%5</b:Versao><b:Xml>%6</b:Xml>")
        .arg(chaveCTe(d), d.emissao.toString(Qt::ISODate), QString::number(d.numero),
             QStringLiteral("%1").arg(d.numero, 10, 10, QChar(u'0')), d.versao, escapa(xmlCTe(d)));
}

} // namespace zelta::netdoubles
