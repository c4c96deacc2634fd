/*
 * Prepares the arguments and the token header of the partner calls and interprets what comes back.
 * One constant table of accepted code ranges decides whether a reply counts as done, through
 * codigoAceito() and retornoAceito(). Small builders fill the contracts that the operation tables
 * name as parameters, and two readers pick single values out of a reply without assuming that they
 * are there. The functions keep no state between calls.
 */
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "platform/core/Exception.h"

namespace zelta::multicte {

using net::soap::SoapHeaderBlock;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

// No endpoints are named, so registraGrupos() registers this for every endpoint that reads the
// group. The order of the values gives their ordinals: Nenhum is 0, PDF 1.
constexpr Enumeracao kEnumeracoes[] = {
    {"TipoDocumentoRetorno", ns::EmbEnumeradores, {"Nenhum", "PDF", "XML", "Todos"}},
};

// Codes of the partner's envelopes that each call takes as done. They are
// the partner's, kept as given: 500 is a success for the calls that add.
constexpr AceiteOperacao kAceites[] = {
    {"AdicionarCarga", {{200, 299}, {500, 500}}},
    {"BuscarSituacaoCarga", {{0, 299}}},
    {"SolicitarCancelamentoDaCarga", {{200, 299}}},
    {"ConsultarDetalhesCancelamentoDaCarga", {{200, 299}}},
    {"EnviarArquivoXMLNFe", {{0, 299}, {500, 500}}},
    {"IntegrarNotasFiscais", {{200, 299}, {500, 500}}},
    {"BuscarCTesPorCarga", {{0, 299}}},
    {"BuscarMDFesPorCarga", {{0, 299}}},
};

SoapObject protocolos() { return SoapObject(QStringLiteral("Protocolos"), dataContract(ns::WsCarga)); }

} // namespace

// The group has no contracts, only the enumeration. It is static because gruposContratos() stores
// its address.
const GrupoContratos& grupoOperacoes() {
    static const GrupoContratos grupo{"operações da janela", Convencao::Servico, {}, kEnumeracoes};
    return grupo;
}

std::span<const AceiteOperacao> aceites() { return kAceites; }

// Finds the operation's row by exact name and tests its ranges, both ends included. After
// AdicionarCarga, 500 misses 200-299 but fits 500-500 and is accepted, while 300 is refused; after
// BuscarSituacaoCarga even 0 is accepted. A new operation needs a row in kAceites before its
// replies can be judged.
bool codigoAceito(const QString& operacao, qint64 codigoMensagem) {
    for (const AceiteOperacao& a : kAceites) {
        if (operacao != QLatin1String(a.operacao)) continue;
        for (const FaixaCodigos& f : a.faixas)
            if (codigoMensagem >= f.de && codigoMensagem <= f.ate) return true;
        // The row was found, so this is a refused code; going on would end in the exception meant
        // for an operation without a row.
        return false;
    }
    throw Exception(QStringLiteral("Operação %1 do serviço Multi CTe sem faixa de códigos aceitos").arg(operacao));
}

// A missing envelope is false before the table is consulted, so an untabled operation raises only
// when an envelope came back. The envelope's status and payload play no part.
bool retornoAceito(const QString& operacao, const std::optional<Retorno>& retorno) {
    return retorno && codigoAceito(operacao, retorno->codigoMensagem());
}

SoapHeaderBlock cabecalhoToken(const QString& token) {
    SoapHeaderBlock h;
    h.name = QStringLiteral("Token");
    // The namespace is this bare word; it does not go through dataContract() as the contracts'
    // namespaces do.
    h.ns = QStringLiteral("Token");
    h.value = SoapValue(token);
    return h;
}

SoapObject protocolosDaCarga(qint64 protocoloCarga) {
    SoapObject p = protocolos();
    p.set(QStringLiteral("protocoloIntegracaoCarga"), protocoloCarga);
    return p;
}

SoapObject protocolosDoPedido(qint64 protocoloCarga, qint64 protocoloPedido) {
    SoapObject p = protocolosDaCarga(protocoloCarga);
    p.set(QStringLiteral("protocoloIntegracaoPedido"), protocoloPedido);
    return p;
}

SoapObject tokenFaturamento(const QString& token) {
    SoapObject t(QStringLiteral("TokenNF"), dataContract(ns::EmbNFe));
    t.set(QStringLiteral("TipoNotaFiscalIntegrada"), QStringLiteral("Faturamento"));
    t.set(QStringLiteral("Token"), token);
    return t;
}

// Tells two kinds of absence apart: no first load to read gives none, while a load whose situation
// is missing or nil gives a default name.
std::optional<QString> situacaoDaCarga(const Retorno& retorno) {
    const net::soap::SoapList& cargas = retorno.objetoLista();
    if (cargas.empty() || !cargas.front().isObject()) return std::nullopt;
    const SoapValue* s = cargas.front().object().find(QStringLiteral("SituacaoCarga"));
    if (!s || s->isNil()) return QStringLiteral("NaLogistica");
    return s->toString();
}

std::optional<qint64> primeiroProtocoloDePedido(const SoapObject& cte) {
    const SoapValue* l = cte.find(QStringLiteral("ProtocolosDePedidos"));
    // The list check comes before items() is read, and the empty check before front(), which needs
    // at least one item.
    if (!l || !l->isList() || l->items().empty()) return std::nullopt;
    return l->items().front().toInt();
}

} // namespace zelta::multicte
