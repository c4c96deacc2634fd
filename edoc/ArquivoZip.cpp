#include "edoc/ArquivoZip.h"

#include "platform/core/Exception.h"

#include <QtEndian>
#include <zlib.h>

namespace zelta {

namespace {

quint16 le16(const QByteArray& b, qsizetype pos) {
    if (pos < 0 || pos + 2 > b.size()) throw Exception(QStringLiteral("Arquivo do modelo danificado."));
    return qFromLittleEndian<quint16>(b.constData() + pos);
}
quint32 le32(const QByteArray& b, qsizetype pos) {
    if (pos < 0 || pos + 4 > b.size()) throw Exception(QStringLiteral("Arquivo do modelo danificado."));
    return qFromLittleEndian<quint32>(b.constData() + pos);
}

QByteArray inflaBruto(const QByteArray& comprimido, quint32 tamanho) {
    QByteArray saida(qsizetype(tamanho), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw Exception(QStringLiteral("Arquivo do modelo danificado."));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimido.constData()));
    z.avail_in = uInt(comprimido.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (r != Z_STREAM_END || z.total_out != tamanho) throw Exception(QStringLiteral("Arquivo do modelo danificado."));
    return saida;
}

void put16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void put32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

} // namespace

QList<TEntradaZip> lerZip(const QByteArray& pacote) {
    // The central directory ends with its own record within the last 64 KiB.
    qsizetype fim = -1;
    for (qsizetype p = pacote.size() - 22; p >= 0 && p >= pacote.size() - 22 - 65535; --p)
        if (le32(pacote, p) == 0x06054b50) {
            fim = p;
            break;
        }
    if (fim < 0) throw Exception(QStringLiteral("O arquivo do modelo não é um documento válido."));
    const quint16 total = le16(pacote, fim + 10);
    qsizetype pos = le32(pacote, fim + 16);
    QList<TEntradaZip> entradas;
    for (int i = 0; i < total; ++i) {
        if (le32(pacote, pos) != 0x02014b50) throw Exception(QStringLiteral("Arquivo do modelo danificado."));
        const quint16 metodo = le16(pacote, pos + 10);
        const quint32 comprimido = le32(pacote, pos + 20), tamanho = le32(pacote, pos + 24);
        const quint16 nomeLen = le16(pacote, pos + 28), extraLen = le16(pacote, pos + 30), comLen = le16(pacote, pos + 32);
        const qsizetype local = le32(pacote, pos + 42);
        const QString nome = QString::fromUtf8(pacote.mid(pos + 46, nomeLen));
        if (le32(pacote, local) != 0x04034b50) throw Exception(QStringLiteral("Arquivo do modelo danificado."));
        const qsizetype dados = local + 30 + le16(pacote, local + 26) + le16(pacote, local + 28);
        if (dados + qsizetype(comprimido) > pacote.size()) throw Exception(QStringLiteral("Arquivo do modelo danificado."));
        const QByteArray bruto = pacote.mid(dados, comprimido);
        if (metodo == 0) entradas.append({nome, bruto});
        else if (metodo == 8) entradas.append({nome, inflaBruto(bruto, tamanho)});
        else throw Exception(QStringLiteral("O arquivo do modelo usa uma compressão não suportada."));
        pos += 46 + nomeLen + extraLen + comLen;
    }
    return entradas;
}

QByteArray gravarZip(const QList<TEntradaZip>& entradas) {
    QByteArray saida, central;
    for (const TEntradaZip& e : entradas) {
        const QByteArray nome = e.nome.toUtf8();
        const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(e.dados.constData()), uInt(e.dados.size())));
        const quint32 local = quint32(saida.size());
        put32(saida, 0x04034b50);
        put16(saida, 20); put16(saida, 0x0800); put16(saida, 0); put16(saida, 0); put16(saida, 0x21);
        put32(saida, crc); put32(saida, quint32(e.dados.size())); put32(saida, quint32(e.dados.size()));
        put16(saida, quint16(nome.size())); put16(saida, 0);
        saida.append(nome);
        saida.append(e.dados);
        put32(central, 0x02014b50);
        put16(central, 20); put16(central, 20); put16(central, 0x0800); put16(central, 0); put16(central, 0);
        put16(central, 0x21);
        put32(central, crc); put32(central, quint32(e.dados.size())); put32(central, quint32(e.dados.size()));
        put16(central, quint16(nome.size())); put16(central, 0); put16(central, 0); put16(central, 0); put16(central, 0);
        put32(central, 0); put32(central, local);
        central.append(nome);
    }
    const quint32 inicio = quint32(saida.size());
    saida.append(central);
    put32(saida, 0x06054b50);
    put16(saida, 0); put16(saida, 0);
    put16(saida, quint16(entradas.size())); put16(saida, quint16(entradas.size()));
    put32(saida, quint32(central.size())); put32(saida, inicio);
    put16(saida, 0);
    return saida;
}

} // namespace zelta
