#pragma once
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/net/SoapCodec.h"

#include <optional>

// The operations of the partner service that the partner window calls, as
// the window fills their parameters and judges their replies.
namespace zelta::multicte {

// The kinds of rendering a document fetch is to carry, and the enumerations
// the operations name themselves.
const GrupoContratos& grupoOperacoes();

// The `CodigoMensagem` values each operation accepts, as the partner gives
// them: one table that every caller reads.
struct FaixaCodigos {
    qint64 de, ate;
};
struct AceiteOperacao {
    const char* operacao;
    std::initializer_list<FaixaCodigos> faixas;
};
std::span<const AceiteOperacao> aceites();
// Whether the code is accepted after the operation; raises for an
// operation without a range.
bool codigoAceito(const QString& operacao, qint64 codigoMensagem);
// An envelope that came back and whose code the operation accepts.
bool retornoAceito(const QString& operacao, const std::optional<Retorno>& retorno);

// The access token of the partner's API row, as the service takes it: the
// element Token in the namespace named "Token".
net::soap::SoapHeaderBlock cabecalhoToken(const QString& token);

// The load-and-order protocols naming a load, or one of its orders; the
// other fields stay unset and are not written.
net::soap::SoapObject protocolosDaCarga(qint64 protocoloCarga);
net::soap::SoapObject protocolosDoPedido(qint64 protocoloCarga, qint64 protocoloPedido);
// The token of an uploaded NF-e XML, linked as a billing invoice.
net::soap::SoapObject tokenFaturamento(const QString& token);

// What the window takes from the replies.
// The situation of the first load listed, by its value name; a load without
// one is at the enumeration's first value. None for an empty list.
std::optional<QString> situacaoDaCarga(const Retorno& retorno);
// The first of a returned CT-e's order protocols; none when it lists none.
std::optional<qint64> primeiroProtocoloDePedido(const net::soap::SoapObject& cte);

} // namespace zelta::multicte
