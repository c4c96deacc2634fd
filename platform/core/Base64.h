#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QIODevice;

namespace zelta::core {

// Base64 (RFC 4648, standard alphabet) in pieces, for the documents partners
// send and take as text (PDFs, XML, attachments): no step holds a second
// copy of the whole. Decoding is strict: line breaks, spaces and tabs are
// skipped; any other character outside the alphabet, padding anywhere but
// at the end, or a text that stops mid-group is refused with an Exception
// naming `oque` ("O PDF do CT-e 123 não está em Base64: ...").
class Base64Decoder {
public:
    explicit Base64Decoder(QString oque);

    // The next piece of the text; answers the bytes it completes.
    QByteArray feed(QByteArrayView pedaco);
    QByteArray feed(QStringView pedaco);
    // After the last piece: the bytes of a last group left unpadded; raises
    // when the text stopped mid-group.
    QByteArray finish();

private:
    [[noreturn]] void recusa(const QString& motivo) const;
    QString oque_;
    quint32 grupo_ = 0;
    int letras_ = 0;  // letters in the group under way
    int padding_ = 0; // '=' seen: only more '=' and blanks may follow
    qint64 posicao_ = 0;
};

// The whole text decoded, read piece by piece.
QByteArray decodeBase64(QStringView texto, const QString& oque);
QByteArray decodeBase64(QByteArrayView texto, const QString& oque);
// Decodes the device's text, from its position to its end, into `destino` as
// it goes; answers the bytes written. Raises on a failed read or write too.
qint64 decodeBase64(QIODevice& origem, QIODevice& destino, const QString& oque);

// The encoding of `dados` appended to `destino`, broken every `linha`
// characters by `fimLinha` (also after the last line) when `linha` > 0.
void appendBase64(QByteArray& destino, QByteArrayView dados, int linha = 0, QByteArrayView fimLinha = "\r\n");
// Encodes the device's bytes, from its position to its end, into `destino`
// as it goes (lines as above); answers the characters written.
qint64 encodeBase64(QIODevice& origem, QIODevice& destino, int linha = 0, QByteArrayView fimLinha = "\r\n");

} // namespace zelta::core
