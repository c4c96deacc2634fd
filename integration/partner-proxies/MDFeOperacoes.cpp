#include "integration/partner-proxies/ParametrosComuns.h"
#include "integration/partner-proxies/WSMDFe.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "platform/core/Exception.h"

namespace zelta::multicte {

using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

using namespace parametros;

constexpr const char* kPagina = "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU";

// IMDFe in the order of its slots. The date-time of the waterway status is
// not registered: it goes in the service namespace and is never nil.
const Operacao kOperacoes[] = {
    {"BuscarMDFes", kPagina, {{"protocoloIntegracaoCarga", Tipo::Int32}, kTipoDocumento, kInicio, kLimite}, 1},
    {"BuscarMDFesPorCarga", kPagina, {{"protocoloIntegracaoCarga", Tipo::Int32}, kTipoDocumento, kInicio, kLimite}, 2},
    {"BuscarMDFesPorPeriodo",
     kPagina,
     {{"dataInicial", Tipo::Texto}, {"dataFinal", Tipo::Texto}, kTipoDocumento, kInicio, kLimite},
     3},
    {"BuscarMDFePorProtocolo", "RetornoOfMDFeUBGeyIFJ", {{"protocoloMDFe", Tipo::Int32}, kTipoDocumento}, 4},
    {"SolicitarEncerramentoMDFePorChaveCTe", "RetornoOfboolean", {{"chaveCTe", Tipo::Texto}}, 5},
    {"EnviarArquivoXMLMDFe", "RetornoOfstring", {kArquivo}, 6},
    {"ConsultaStatusMDFePorChaveCTe", "RetornoOfStatusMDFeCgwIm_SdB", {{"chaveCTe", Tipo::Texto}}, 7},
    {"SolicitarEmissaoMDFe",
     "RetornoOfProtocoloMDFeManualUBGeyIFJ",
     {{"mdfeManual", Tipo::Contrato, ns::WsMDFe, "MDFeManual"}},
     8},
    {"BuscarMDFesPorMDFeManual",
     kPagina,
     {{"protocoloIntegracaoMDFeManual", Tipo::Int32}, kTipoDocumento, kInicio, kLimite},
     9},
    {"EnviarMDFeAquaviario",
     "RetornoOfboolean",
     {{"mdfeAquaviario", Tipo::Contrato, ns::WsMDFe, "MDFeAquaviario"}},
     10},
    {"AtualizarSituacaoMDFeAquaviario",
     "RetornoOfboolean",
     {{"chaveMDFe", Tipo::Texto},
      {"statusMDFe", Tipo::Enum, ns::Enumeradores, "StatusMDFe"},
      {"protocolo", Tipo::Texto},
      {"dataEvento", Tipo::DataHora},
      {"mensagemRetornoSefaz", Tipo::Texto},
      {"motivo", Tipo::Texto}},
     11},
};

QString texto(const SoapObject& o, const char* campo) { return o.value(QString::fromLatin1(campo)).toString(); }

// The PDF travels as Base64 text; anything else in it is refused rather
// than kept as a broken file. Line breaks some services insert are allowed.
QByteArray pdfDe(const Retorno& retorno, const SoapObject& mdfe) {
    return retorno.documento(texto(mdfe, "PDF"),
                             QStringLiteral("O PDF do MDF-e %1 (chave %2) vindo do serviço Multi CTe")
                                 .arg(mdfe.value(QStringLiteral("Numero")).toInt())
                                 .arg(texto(mdfe, "Chave")));
}

} // namespace

std::span<const Operacao> operacoesMDFe() { return kOperacoes; }

std::optional<Retorno> buscarMDFesPorCarga(ProxyMultiCTe& proxy, qint64 protocoloCarga, qint64 limite) {
    // The PDFs stream to their files: a page of large ones never sits in the memory.
    std::shared_ptr<const net::xml::Base64Fields> pdfs;
    const SoapValue resultado = proxy.chamaComDocumentos(
        QStringLiteral("BuscarMDFesPorCarga"),
        {SoapValue(protocoloCarga), SoapValue(QStringLiteral("PDF")), SoapValue(0), SoapValue(limite)},
        QStringLiteral("PDF"), pdfs);
    return Retorno::de(resultado, std::move(pdfs));
}

bool mdfesAceitos(const std::optional<Retorno>& retorno) {
    return retornoAceito(QStringLiteral("BuscarMDFesPorCarga"), retorno);
}

std::vector<ManifestoDaCarga> manifestosDaCarga(const Retorno& retorno) {
    std::vector<ManifestoDaCarga> out;
    const auto pagina = Pagina::de(retorno);
    if (!pagina) return out;
    for (qsizetype i = 0; i < pagina->quantidade(); ++i) {
        const SoapObject* m = pagina->item(i);
        if (!m) continue; // a nil item carries no manifest
        ManifestoDaCarga d;
        d.numero = m->value(QStringLiteral("Numero")).toInt();
        d.serie = m->value(QStringLiteral("Serie")).toInt();
        d.chave = texto(*m, "Chave");
        d.dataEmissao = texto(*m, "DataEmissao");
        if (const SoapValue* s = m->find(QStringLiteral("StatusMDFe")); s && !s->isNil()) d.status = s->toString();
        d.pdf = pdfDe(retorno, *m);
        out.push_back(std::move(d));
    }
    return out;
}

QString letraSituacaoMDFe(const std::optional<QString>& status) {
    if (!status) return QStringLiteral("P");
    if (*status == u"Autorizado" || *status == u"Encerrado") return QStringLiteral("A");
    if (*status == u"Cancelado") return QStringLiteral("C");
    if (*status == u"EmDigitacao" || *status == u"Rejeicao") return QStringLiteral("D");
    return QStringLiteral("P");
}

} // namespace zelta::multicte
