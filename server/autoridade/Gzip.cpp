#include "server/autoridade/Gzip.h"

#include <zlib.h>

namespace zelta::netdoubles {

QByteArray descompactaGzip(const QByteArray& dados) {
    z_stream z{};
    if (inflateInit2(&z, 31) != Z_OK) return {};
    QByteArray saida;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = static_cast<uInt>(dados.size());
    char bloco[16384];
    int r = Z_OK;
    while (r == Z_OK && saida.size() < 4 * 1024 * 1024) {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        saida.append(bloco, static_cast<qsizetype>(sizeof bloco - z.avail_out));
    }
    inflateEnd(&z);
    return r == Z_STREAM_END ? saida : QByteArray();
}

} // namespace zelta::netdoubles
