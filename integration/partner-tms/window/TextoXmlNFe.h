#pragma once
#include <QByteArray>
#include <QString>

namespace zelta::multicte {

// The text of a stored NF-e XML file, decoded by the encoding its declaration
// names (UTF-8 when it names none, or one this system does not read), so its
// accents and its signed content reach the partner as written.
QString textoXmlNFe(const QByteArray& arquivo);

} // namespace zelta::multicte
