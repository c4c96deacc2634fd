#pragma once
#include <QByteArray>

namespace zelta::netdoubles {

// A request's document that travels gzipped (the CT-e and MDF-e receptions
// take it so, in base64): the bytes it holds, or empty when it is not a gzip
// stream or unpacks past 4 MiB.
QByteArray descompactaGzip(const QByteArray& dados);

} // namespace zelta::netdoubles
