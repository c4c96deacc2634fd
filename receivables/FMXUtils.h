#pragma once
#include <QString>

namespace zelta {

// Text helpers of the bank-slip service client: hexadecimal codes, the
// "\u" escapes the JSON writer and the service produce, and plain ASCII.
class TFMXUtils {
public:
    // Each character's code as (at least two) upper-case hexadecimal digits: "AB" gives "4142".
    static QString StringToHex(const QString& texto);
    // Each pair of hexadecimal digits as the character of that code, the first
    // character dropped and the rest cut to 100: "00E1" gives "á" (only the
    // low byte of a code above U+00FF survives; ReplaceHexToString decodes
    // escapes in full). Raises for a pair that is not hexadecimal.
    static QString HexToString(const QString& texto);
    // Every "\uXXXX" escape turned back into its character. Escapes of the
    // characters JSON must keep escaped (quote, backslash, controls) stay as
    // they are, so a JSON text remains JSON. Raises a conversion error for a
    // "\u" not followed by four hexadecimal digits.
    static QString ReplaceHexToString(const QString& texto);
    // The text without double quotes.
    static QString ReplaceCommaText(const QString& ALista);
    // Plain 7-bit ASCII: accented letters lose their accents ("ação" gives
    // "acao"), characters without an ASCII counterpart become "?".
    static QString RemoveAcento(const QString& AInputString);
};

} // namespace zelta
