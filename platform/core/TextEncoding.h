#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace zelta::core {

// Text is UTF-8/UTF-16 inside the program; these are the byte encodings that
// files, printers and outside services ask for.
//
// Windows-1252 is the code page the stored files are written in. Its five
// undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control of
// the same number, as Windows itself does, so any byte string survives a
// decode/encode round trip.
//
// Characters an 8-bit encoding cannot hold become one replacement character
// each ('?' unless the caller chooses another), one per code point, so a
// character outside the BMP never turns into two.
enum class Encoding { Utf8, Windows1252, Latin1, Utf16LE, Utf16BE };

QByteArray encode(const QString& text, Encoding encoding, char replacement = '?');
// Invalid UTF-8 or UTF-16 sequences decode to U+FFFD; a leading byte-order
// mark of those encodings is dropped.
QString decode(const QByteArray& bytes, Encoding encoding);

// Whether every character of the text has a byte form in the encoding.
bool canEncode(const QString& text, Encoding encoding);

QByteArray toWindows1252(const QString& text, char replacement = '?');
QString fromWindows1252(const QByteArray& bytes);
QByteArray toLatin1(const QString& text, char replacement = '?');
QString fromLatin1(const QByteArray& bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray& bytes);
bool isAscii(const QByteArray& bytes);

// The byte-order mark written at the start of a file in the encoding (empty for 8-bit ones).
QByteArray byteOrderMark(Encoding encoding);

struct DecodedText {
    QString text;
    Encoding encoding = Encoding::Windows1252;
    bool hasByteOrderMark = false;
};

// Reads file bytes whose encoding is not known beforehand: a byte-order mark
// decides (UTF-8, UTF-16 LE/BE); otherwise bytes that are valid UTF-8 and not
// plain ASCII are UTF-8; anything else, plain ASCII included, is read in the
// fallback encoding (Windows-1252 by default).
DecodedText decodeDetecting(const QByteArray& bytes, Encoding fallback = Encoding::Windows1252);

// Charset names as they appear in XML declarations and HTTP headers
// ("UTF-8", "windows-1252", "cp1252", "ISO-8859-1", "latin1", "UTF-16LE"...), any case.
std::optional<Encoding> encodingFromName(const QString& name);
QString encodingName(Encoding encoding);

// Accented Latin letters lose their accents (ã -> a, Ç -> C, ø -> o) and
// combining accents of decomposed text go; every other character, ASCII or
// not, is kept as it is.
QString foldAccents(const QString& text);

// Plain 7-bit ASCII for dot-matrix printers and fixed-layout files: accents
// dropped, ordinals and degree signs to letters (º ° -> o, ª -> a), ligatures
// and compatibility forms spelled out (æ -> ae, ß -> ss, ² -> 2, ™ -> TM,
// … -> ...), typographic quotes, dashes and spaces to their ASCII
// counterparts; whatever is left becomes the replacement character, one per
// code point. ASCII text comes back unchanged.
QString removeAccents(const QString& text, QChar replacement = u'?');

} // namespace zelta::core
