#pragma once
// The digest an authority computes of a signed fiscal document, on its own:
// SHA-1 of the inclusive canonical form (C14N 1.0) of the signed element
// (infNFe, infCte, infMDFe), in base64, as the protocol's digVal carries it.
#include <QString>

namespace zelta::netdoubles {

// The digest of the first element of that local name in `xml`; empty when
// the text is no XML or has no such element.
QString digestoCalculado(const QString& xml, const QString& elemento);

} // namespace zelta::netdoubles
