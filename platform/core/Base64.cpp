#include "platform/core/Base64.h"

#include "platform/core/Exception.h"

#include <QIODevice>

#include <array>
#include <utility>

namespace zelta::core {

namespace {

// Pieces small enough to keep the working set flat, large enough to read fast.
constexpr qsizetype kPedaco = 48 * 1024; // a multiple of 3 and of 4

constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<qint8, 256> tabela() {
    std::array<qint8, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlfabeto[i])] = qint8(i);
    return t;
}
constexpr std::array<qint8, 256> kValor = tabela();

bool branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

QString descreve(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7f ? QStringLiteral("\"%1\"").arg(QLatin1Char(c))
                                 : QStringLiteral("o byte 0x%1").arg(u, 2, 16, QLatin1Char('0'));
}

void escreve(QIODevice& destino, const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    if (destino.write(bytes) != bytes.size())
        throw Exception(
            QStringLiteral("Não foi possível gravar os dados decodificados: %1").arg(destino.errorString()));
}

// Encodes `dados` (the tail padded when `fim`, else only whole groups of
// three, the rest left in `resto`), breaking lines every `linha` characters.
void codifica(QByteArray& destino, QByteArrayView dados, bool fim, QByteArray& resto, int linha,
              QByteArrayView fimLinha, int& coluna) {
    const auto emite = [&](char c) {
        destino += c;
        if (linha > 0 && ++coluna == linha) {
            destino += fimLinha;
            coluna = 0;
        }
    };
    QByteArray junto;
    if (!resto.isEmpty()) {
        junto = resto + dados.toByteArray();
        dados = QByteArrayView(junto);
        resto.clear();
    }
    qsizetype i = 0;
    for (; i + 3 <= dados.size(); i += 3) {
        const quint32 g =
            (quint32(quint8(dados[i])) << 16) | (quint32(quint8(dados[i + 1])) << 8) | quint8(dados[i + 2]);
        emite(kAlfabeto[(g >> 18) & 63]);
        emite(kAlfabeto[(g >> 12) & 63]);
        emite(kAlfabeto[(g >> 6) & 63]);
        emite(kAlfabeto[g & 63]);
    }
    const qsizetype sobra = dados.size() - i;
    if (sobra == 0) return;
    if (!fim) {
        resto = dados.sliced(i).toByteArray();
        return;
    }
    const quint32 g = (quint32(quint8(dados[i])) << 16) | (sobra == 2 ? quint32(quint8(dados[i + 1])) << 8 : 0);
    emite(kAlfabeto[(g >> 18) & 63]);
    emite(kAlfabeto[(g >> 12) & 63]);
    emite(sobra == 2 ? kAlfabeto[(g >> 6) & 63] : '=');
    emite('=');
}

} // namespace

Base64Decoder::Base64Decoder(QString oque) : oque_(std::move(oque)) {}

void Base64Decoder::recusa(const QString& motivo) const {
    throw Exception(QStringLiteral("%1 não está em Base64: %2.").arg(oque_, motivo));
}

QByteArray Base64Decoder::feed(QByteArrayView pedaco) {
    QByteArray saida;
    saida.reserve(pedaco.size() / 4 * 3 + 3);
    for (const char c : pedaco) {
        const qint64 aqui = posicao_++;
        if (branco(c)) continue;
        if (c == '=') {
            // Padding closes a group of two or three letters, and nothing but padding follows.
            if (padding_ == 0 && letras_ < 2) recusa(QStringLiteral("\"=\" fora do fim, na posição %1").arg(aqui + 1));
            ++padding_;
            if (letras_ + padding_ > 4) recusa(QStringLiteral("\"=\" a mais na posição %1").arg(aqui + 1));
            if (letras_ + padding_ == 4) {
                if (letras_ == 2) saida += char(grupo_ >> 4);
                if (letras_ == 3) {
                    saida += char(grupo_ >> 10);
                    saida += char(grupo_ >> 2);
                }
                letras_ = 4; // the group is closed
                grupo_ = 0;
            }
            continue;
        }
        const qint8 v = kValor[static_cast<unsigned char>(c)];
        if (v < 0) recusa(QStringLiteral("%1 na posição %2").arg(descreve(c)).arg(aqui + 1));
        if (padding_ > 0) recusa(QStringLiteral("texto depois do \"=\" final, na posição %1").arg(aqui + 1));
        grupo_ = (grupo_ << 6) | quint32(v);
        if (++letras_ == 4) {
            saida += char(grupo_ >> 16);
            saida += char(grupo_ >> 8);
            saida += char(grupo_);
            letras_ = 0;
            grupo_ = 0;
        }
    }
    return saida;
}

QByteArray Base64Decoder::feed(QStringView pedaco) {
    QByteArray latin;
    latin.reserve(pedaco.size());
    for (const QChar c : pedaco) {
        if (c.unicode() > 0x7f) {
            // What comes before is judged first; a letter beyond ASCII is no Base64 either.
            feed(QByteArrayView(latin));
            recusa(QStringLiteral("\"%1\" na posição %2").arg(c).arg(posicao_ + 1));
        }
        latin += char(c.unicode());
    }
    return feed(QByteArrayView(latin));
}

QByteArray Base64Decoder::finish() {
    if (padding_ > 0 && letras_ != 4) recusa(QStringLiteral("o \"=\" final não fecha o último grupo"));
    if (padding_ == 0 && letras_ == 1) recusa(QStringLiteral("o texto acaba no meio de um grupo"));
    QByteArray saida;
    // A last group without its padding, as some services send it.
    if (padding_ == 0 && letras_ == 2) saida += char(grupo_ >> 4);
    if (padding_ == 0 && letras_ == 3) {
        saida += char(grupo_ >> 10);
        saida += char(grupo_ >> 2);
    }
    letras_ = 0;
    grupo_ = 0;
    return saida;
}

namespace {

// The whole text in pieces, whichever kind of characters it holds.
template <typename Vista>
QByteArray decodificaEmPedacos(Vista texto, const QString& oque) {
    Base64Decoder d(oque);
    QByteArray saida;
    saida.reserve(texto.size() / 4 * 3);
    for (qsizetype i = 0; i < texto.size(); i += kPedaco)
        saida += d.feed(texto.sliced(i, qMin(kPedaco, texto.size() - i)));
    saida += d.finish();
    return saida;
}

} // namespace

QByteArray decodeBase64(QByteArrayView texto, const QString& oque) { return decodificaEmPedacos(texto, oque); }

QByteArray decodeBase64(QStringView texto, const QString& oque) { return decodificaEmPedacos(texto, oque); }

// The next piece of a device; raises on a failed read.
static QByteArray le(QIODevice& origem, const QString& oque) {
    QByteArray pedaco(kPedaco, Qt::Uninitialized);
    const qint64 lidos = origem.read(pedaco.data(), kPedaco);
    if (lidos < 0) throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(oque, origem.errorString()));
    pedaco.truncate(lidos);
    return pedaco;
}

qint64 decodeBase64(QIODevice& origem, QIODevice& destino, const QString& oque) {
    Base64Decoder d(oque);
    qint64 total = 0;
    for (QByteArray pedaco = le(origem, oque); !pedaco.isEmpty(); pedaco = le(origem, oque)) {
        const QByteArray bytes = d.feed(QByteArrayView(pedaco));
        escreve(destino, bytes);
        total += bytes.size();
    }
    const QByteArray fim = d.finish();
    escreve(destino, fim);
    return total + fim.size();
}

void appendBase64(QByteArray& destino, QByteArrayView dados, int linha, QByteArrayView fimLinha) {
    const qsizetype letras = (dados.size() + 2) / 3 * 4;
    destino.reserve(destino.size() + letras + (linha > 0 ? (letras / linha + 1) * fimLinha.size() : 0));
    int coluna = 0;
    QByteArray resto;
    codifica(destino, dados, true, resto, linha, fimLinha, coluna);
    if (linha > 0 && coluna > 0) destino += fimLinha;
}

qint64 encodeBase64(QIODevice& origem, QIODevice& destino, int linha, QByteArrayView fimLinha) {
    int coluna = 0;
    qint64 total = 0;
    QByteArray resto;
    const QString oque = QStringLiteral("os dados a codificar");
    for (;;) {
        const QByteArray pedaco = le(origem, oque);
        const bool fim = pedaco.isEmpty();
        QByteArray saida;
        codifica(saida, QByteArrayView(pedaco), fim, resto, linha, fimLinha, coluna);
        if (fim && linha > 0 && coluna > 0) saida += fimLinha;
        if (!saida.isEmpty() && destino.write(saida) != saida.size())
            throw Exception(QStringLiteral("Não foi possível gravar o texto em Base64: %1").arg(destino.errorString()));
        total += saida.size();
        if (fim) return total;
    }
}

} // namespace zelta::core
