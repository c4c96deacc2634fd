#pragma once
#include "integration/partner-tms/soap/MultiCTeBinding.h"

// The parameters that the endpoints' operations share, named once.
namespace zelta::multicte::parametros {

// The load-and-order protocols by which every later call names a load.
inline constexpr Parametro kProtocolo{"protocolo", Tipo::Contrato, ns::WsCarga, "Protocolos"};
// Which renderings of the documents an answer carries.
inline constexpr Parametro kTipoDocumento{"tipoDocumentoRetorno", Tipo::Enum, ns::EmbEnumeradores,
                                          "TipoDocumentoRetorno"};
// The first item and the size of a page.
inline constexpr Parametro kInicio{"inicio", Tipo::Int32};
inline constexpr Parametro kLimite{"limite", Tipo::Int32};
// A file sent as a stream (Base64 text).
inline constexpr Parametro kArquivo{"arquivo", Tipo::Stream};

} // namespace zelta::multicte::parametros
