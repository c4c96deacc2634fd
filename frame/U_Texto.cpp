/*
 * Pads, trims and filters text, computes and verifies check digits, and hashes or encodes short
 * texts. The exported functions are thin layers over the helpers of the unnamed namespace:
 * trimming rests on two index scans, accent removal on one table-driven mapper, and several modulo
 * 11 digits on one weighted sum. Calls share no state beyond two lookup tables, built at first use
 * and then read. Bad input is met in one of two ways: a raised Exception, or a neutral result such
 * as false, zero or the caller's default.
 */
#include "frame/U_Texto.h"

#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"

#include <QCryptographicHash>
#include <QHash>

namespace zelta {

namespace {

const QChar kBlank = u' ';

// Blanks (or zeros) to put before/after: width less the untrimmed length.
int fillCount(const QString& texto, int largura) { return std::max(0, largura - int(texto.size())); }

// An all-blank text gives its full length, so RemoveEspacosEsquerda then returns an empty text.
int trimmedStart(const QString& t) {
    int i = 0;
    while (i < t.size() && t[i] == kBlank) ++i;
    return i;
}

int trimmedEnd(const QString& t) {
    int j = t.size();
    while (j > 0 && t[j - 1] == kBlank) --j;
    return j;
}

// The value of a character that must be a digit.
int digitAt(const QString& texto, int i) {
    const QChar c = texto[i];
    // Compared with ASCII 0 to 9, so digits of other scripts raise too; the subtraction below
    // holds for that range alone.
    if (c < u'0' || c > u'9')
        throw Exception(QStringLiteral("'%1' não é um número válido").arg(texto));
    return c.unicode() - u'0';
}

// Sum of digits weighted 2..maxWeight from the right, cycling back to 2.
int weightedSumFromRight(const QString& texto, int maxWeight) {
    int sum = 0, weight = 2;
    for (int i = texto.size() - 1; i >= 0; --i) {
        sum += digitAt(texto, i) * weight;
        // With maxWeight 9, "1234" gives 4*2 + 3*3 + 2*4 + 1*5 = 30; the ninth digit from the
        // right takes weight 2 again.
        weight = weight >= maxWeight ? 2 : weight + 1;
    }
    return sum;
}

// Modulo 10 with weights 2 and 1 from the right, product digits summed.
int modulo10(const QString& digits) {
    int sum = 0, weight = 2;
    for (int i = digits.size() - 1; i >= 0; --i) {
        // Characters are taken as digits unchecked: ValidaLinhaDigitavel has already run allDigits
        // over the whole line.
        const int p = (digits[i].unicode() - u'0') * weight;
        // A two-digit product counts as the sum of its digits: for "18", 8*2 = 16 adds 7 and 1*1
        // adds 1, so the sum is 8 and the check digit 2.
        sum += p / 10 + p % 10;
        weight = weight == 2 ? 1 : 2;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

// An empty text passes as well, so the callers test the length first.
bool allDigits(const QString& t) {
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Accent table of RemoveAcentos: each source character and its replacement.
const QHash<QChar, QChar>& removeAcentosTable() {
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> t;
        auto map = [&t](const char16_t* from, QChar to) {
            for (const char16_t* p = from; *p; ++p) t.insert(QChar(*p), to);
        };
        map(u"\"'£¤©¬±¶¼½¾¿Þ÷þ”†‡", kBlank);
        map(u"ÀÁÂÃÄÅÆ", u'A');
        map(u"àáâãäåæ¦ª", u'a');
        map(u"Ç", u'C');
        map(u"ç¢", u'c');
        map(u"Ð", u'D');
        map(u"ÈÉÊË", u'E');
        map(u"èéêë", u'e');
        map(u"ÌÍÎÏ¡", u'I');
        map(u"ìíîï", u'i');
        map(u"Ñ", u'N');
        map(u"ñ", u'n');
        map(u"ÒÓÔÕÖØ", u'O');
        map(u"òóôõöø§°º", u'o');
        map(u"ÙÚÛ", u'U');
        map(u"ùúûµ", u'u');
        map(u"ÝŸ", u'Y');
        map(u"ýÿ¥", u'y');
        map(u"ß", u'b');
        map(u"²", u'2');
        map(u"³", u'3');
        map(u"Œ", u'R');
        map(u"œŠ", u'S');
        map(u"Ž", u'Z');
        map(u"ž", u'z');
        map(u"ƒ", u'f');
        return t;
    }();
    return table;
}

// Pairs the two strings by position, so they must stay equally long and in step. Unlike
// removeAcentosTable, it covers accented letters alone and turns no sign into a blank.
const QHash<QChar, QChar>& tiraAcentosTable() {
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> t;
        const char16_t* from = u"ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü";
        const char16_t* to = u"AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu";
        for (int i = 0; from[i]; ++i) t.insert(QChar(from[i]), QChar(to[i]));
        return t;
    }();
    return table;
}

QString mapChars(const QString& texto, const QHash<QChar, QChar>& table) {
    QString out = texto;
    // A character missing from the table is its own default, so the result keeps the length of the
    // text.
    for (QChar& c : out) c = table.value(c, c);
    return out;
}

const QString kMeses[12] = {
    QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
    QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
    QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
    QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
};

} // namespace

// Padding does not cut: a text wider than largura comes back whole, less its outer blanks. The
// same holds for AlinhaEsquerda and ZerosEsquerda.
QString AlinhaDireita(const QString& texto, int largura) {
    return QString(fillCount(texto, largura), kBlank) + RemoveEspacos(texto);
}

QString AlinhaEsquerda(const QString& texto, int largura) {
    return RemoveEspacos(texto) + QString(fillCount(texto, largura), kBlank);
}

QString ZerosEsquerda(const QString& texto, int largura) {
    return QString(fillCount(texto, largura), u'0') + RemoveEspacos(texto);
}

QString RemoveEspacos(const QString& texto) { return RemoveEspacosDireita(RemoveEspacosEsquerda(texto)); }

QString RemoveEspacosEsquerda(const QString& texto) { return texto.mid(trimmedStart(texto)); }

QString RemoveEspacosDireita(const QString& texto) { return texto.left(trimmedEnd(texto)); }

QString ReplicaCaractere(QChar caractere, int quantidade) { return QString(std::max(0, quantidade), caractere); }

QString ReplicaTexto(const QString& texto, int quantidade) { return texto.repeated(std::max(0, quantidade)); }

QString Espacos(int quantidade) { return ReplicaCaractere(kBlank, quantidade); }

QString ApagaTexto(const QString& texto, int posicao, int quantidade) {
    // Positions count from 1, and one outside the text leaves it unchanged. ApagaTexto("abcdef",
    // 2, 3) gives "aef"; a quantity running past the end removes up to the end.
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0) return texto;
    QString out = texto;
    out.remove(posicao - 1, quantidade);
    return out;
}

QString SubstituiCaractere(const QString& texto, QChar caractere, QChar novo) {
    QString out = texto;
    out.replace(caractere, novo);
    return out;
}

QString SomenteNumeros(const QString& texto) {
    QString out;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

// "12-3" gives 000000000000123, and a text without digits gives fifteen zeros. The size is tested
// explicitly because rightJustified would let a longer number through uncut.
QString Numero15Digitos(const QString& texto) {
    QString digits = SomenteNumeros(texto);
    // Leading zeros carry no value; more than 15 significant digits do not fit the field.
    while (digits.startsWith(u'0')) digits.remove(0, 1);
    if (digits.size() > 15)
        throw Exception(QStringLiteral("'%1' não cabe em 15 dígitos").arg(texto));
    return digits.rightJustified(15, u'0');
}

QString RemoveAcentos(const QString& texto) { return mapChars(texto, removeAcentosTable()); }

QString TiraAcentos(const QString& texto) { return mapChars(texto, tiraAcentosTable()); }

double TextoParaNumero(const QString& texto, double padrao) {
    const core::FormatSettings& fs = core::FormatSettings::current();
    // Points are dropped as thousands separators, which is right only where the decimal separator
    // is a comma; under other settings the default is returned unread. "1.234,56" becomes
    // "1234,56" and then 1234.56.
    if (fs.decimalSeparator != u',') return padrao;
    QString t = texto;
    t.remove(u'.');
    double value = 0;
    return core::tryStrToFloat(t, value, fs) ? value : padrao;
}

QDate PrimeiroDiaMes(const QDate& data) { return QDate(data.year(), data.month(), 1); }

TDataHora DecodificaDataHora(const QDateTime& dataHora) {
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    // The order must follow the fields of TDataHora, since they are filled by position.
    return {quint16(d.year()), quint16(d.month()), quint16(d.day()), quint16(t.hour()),
            quint16(t.minute()), quint16(t.second()), quint16(t.msec())};
}

QString MesExtenso(int mes) {
    if (mes < 1 || mes > 12)
        throw Exception(QStringLiteral("Mês inválido: %1").arg(mes));
    return kMeses[mes - 1];
}

// A zero is a value and is kept; the substitute is for null alone.
QVariant Nvl(const QVariant& valor, const QVariant& substituto) { return valor.isNull() ? substituto : valor; }

QString DigitoModulo11(const QString& texto, int pesoMaximo, bool restoPuro) {
    const int resto = weightedSumFromRight(texto, pesoMaximo) % 11;
    // The bare remainder can be 10 and so take two characters.
    if (restoPuro) return QString::number(resto);
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. For
    // "1234" with pesoMaximo 9, the sum 30 leaves 8 and the digit is 3.
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString DigitoModulo11Sete(const QString& numero) {
    // Weights run from left to right here: "1234567" sums to 2+14+18+20+20+18+14 = 106, which
    // leaves 7 and gives digit 4.
    static const int kPesos[7] = {2, 7, 6, 5, 4, 3, 2};
    const QString t = ZerosEsquerda(numero, 7);
    if (t.size() > 7)
        throw Exception(QStringLiteral("'%1' tem mais de 7 dígitos").arg(numero));
    int sum = 0;
    for (int i = 0; i < 7; ++i) sum += digitAt(t, i) * kPesos[i];
    const int resto = sum % 11;
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

// Drops whatever is not a digit instead of raising as DigitoModulo11 does. Zero is also the answer
// for an unsupported modulo and for a text with no digits, so it does not prove a computed digit.
int DigitoModulo(const QString& texto, int modulo) {
    if (modulo != 10 && modulo != 11) return 0;
    const QString digits = SomenteNumeros(texto);
    if (modulo == 10) {
        int sum = 0, weight = 2;
        for (int i = digits.size() - 1; i >= 0; --i) {
            const int p = (digits[i].unicode() - u'0') * weight;
            sum += p / 10 + p % 10;
            weight = weight == 2 ? 1 : 2;
        }
        if (sum < 1) return 0;
        return sum % 10 == 0 ? 0 : 10 - sum % 10;
    }
    const int sum = weightedSumFromRight(digits, 9);
    if (sum < 1) return 0;
    const int resto = sum % 11;
    return resto <= 1 ? 0 : 11 - resto;
}

bool ValidaCodigoBarrasBoleto(const QString& codigo) {
    if (codigo.size() != 44 || !allDigits(codigo)) return false;
    // The fifth character is the check digit itself and must be left out of the sum, which runs
    // over the other 43.
    const QString semDigito = codigo.left(4) + codigo.mid(5);
    const int resto = weightedSumFromRight(semDigito, 9) % 11;
    // The digit here is not allowed to be 0: remainders 0 and 1 become 1, unlike in DigitoModulo.
    // A remainder of 4 gives 7.
    const int digito = (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
    return codigo[4].unicode() - u'0' == digito;
}

bool ValidaLinhaDigitavel(const QString& linha) {
    if (linha.size() != 47 || !allDigits(linha)) return false;
    // Each field's digit follows it: positions 10, 21 and 32 (1-based).
    const struct { int start, length, digitPos; } campos[] = {{0, 9, 9}, {10, 10, 20}, {21, 10, 31}};
    for (const auto& c : campos)
        if (modulo10(linha.mid(c.start, c.length)) != linha[c.digitPos].unicode() - u'0') return false;
    return true;
}

TSHA1Digest SHA1Texto(const QString& texto) {
    QByteArray bytes(texto.size(), '\0');
    // Keeps the low byte of each character, so é is hashed as the single byte E9 and not as its
    // UTF-8 pair.
    for (int i = 0; i < texto.size(); ++i) bytes[i] = char(texto[i].unicode() & 0xFF);
    const QByteArray h = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    TSHA1Digest d{};
    std::copy(h.begin(), h.end(), d.begin());
    return d;
}

QString SHA1Hex(const TSHA1Digest& digest) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest.data()), int(digest.size())).toHex());
}

QString CodificaRadix64(const QString& texto) {
    // The order of the alphabet is part of the format: a value of 10 is written as A, one of 36 as
    // a.
    static const char kAlfabeto[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    QString out;
    quint32 acc = 0;
    int bits = 0;
    for (QChar c : texto) {
        acc = (acc << 8) | (c.unicode() & 0xFF);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += QLatin1Char(kAlfabeto[(acc >> bits) & 0x3F]);
        }
        // Drops the bits already written, leaving at most four, so the accumulator cannot overflow
        // however long the text is.
        acc &= (1u << bits) - 1;
    }
    // Leftover bits are filled with zeros on the right: "A" is 01000001, giving 010000 and then 01
    // widened to 010000, so "GG".
    if (bits > 0) out += QLatin1Char(kAlfabeto[(acc << (6 - bits)) & 0x3F]);
    return out;
}

} // namespace zelta
