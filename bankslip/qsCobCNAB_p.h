#pragma once
// Fixed-width records of the banks' remittance and return files: fields
// written by position, and fields read back with an error that names the line
// and the field when the bank's file holds something else.
#include "bankslip/qsCobranca.h"

namespace zelta::cnab {

// Alphanumeric field: upper case without accents, left-justified, blank-filled, cut on the right.
QString X(const QString& texto, int tamanho);
// Numeric field: right-justified, zero-filled, cut on the left.
QString N(const QString& texto, int tamanho);
QString N(qint64 numero, int tamanho);
// Whether the title's nosso número fits a numeric field of `tamanho` digits
// (leading zeros aside).
bool NossoNumeroCabe(const TqsTitulo& ATitulo, int tamanho);
// The nosso número as a numeric field of `tamanho` digits. A number of more
// digits is refused, never cut: the bank would register another title.
QString NossoNumero(const TqsTitulo& ATitulo, int tamanho);
// An amount in cents (rounded, ties to even), zero-filled to tamanho digits.
// A negative amount cannot be written: callers refuse the title first.
QString Centavos(core::Money valor, int tamanho);
// Dates as DDMMYY and DDMMYYYY.
QString DDMMAA(core::DateTimeNumber data);
QString DDMMAAAA(core::DateTimeNumber data);

// A record built field by field; each field must start where the previous one
// ended and have exactly its width, so a mistake in a layout table shows at
// once instead of shifting the rest of the record.
class Registro {
public:
    explicit Registro(int tamanho) : tamanho_(tamanho) {}
    Registro& campo(int de, int ate, const QString& valor);
    Registro& brancos(int de, int ate) { return campo(de, ate, QString(ate - de + 1, u' ')); }
    Registro& zeros(int de, int ate) { return campo(de, ate, QString(ate - de + 1, u'0')); }
    // The payer's address from position de: street, number and complement
    // (40), district (larguraBairro), postal code (8, zeros on the right),
    // city (15) and state (2, right-aligned).
    Registro& endereco(int de, const TqsEndereco& e, int larguraBairro);
    // The finished record; raises when it is not complete.
    QString texto() const;

private:
    int tamanho_;
    QString s_;
};

// One line of a return file. Positions count from 1; a line shorter than a
// field reads blanks there.
class Linha {
public:
    Linha(const QString& texto, int numero) : t_(texto), n_(numero) {}

    QString campo(int de, int ate) const;
    // Digits only, nothing else (blanks included).
    int inteiro(int de, int ate, const char* nome) const;
    // A number with blanks around it (the file numbers of the headers).
    int inteiroAparado(int de, int ate, const char* nome) const;
    // Digits of cents, as an amount.
    core::Money valor(int de, int ate, const char* nome, bool aparar = false) const;
    // An amount some files leave blank (what was paid, on an entry): blank is zero.
    core::Money valorOpcional(int de, int ate, const char* nome) const;
    // DDMMYY, the year 70 to 99 in the 1900s and 00 to 69 in the 2000s.
    core::DateTimeNumber dataDDMMAA(int de, int ate, const char* nome) const;
    core::DateTimeNumber dataDDMMAAAA(int de, int ate, const char* nome) const;
    // The dates of a detail: blanks or zeros are no date (0). A confirmation
    // or a refusal carries no credit date, and a bank leaves it so.
    core::DateTimeNumber dataOpcionalDDMMAA(int de, int ate, const char* nome) const;
    core::DateTimeNumber dataOpcionalDDMMAAAA(int de, int ate, const char* nome) const;
    int numero() const { return n_; }
    const QString& texto() const { return t_; }

    // The error for a field that does not hold what the layout says.
    [[noreturn]] void erro(int de, int ate, const char* nome) const;

private:
    const QString& t_;
    int n_;
};

// The last record of a 400-position remittance: "9", blanks and its sequence number.
QString Trailer400(int sequencia);

// Registration type of a party in two digits: "01" person, "02" company, "03" other.
QString Inscricao2(TTipoInscricao ATipo);
// A registration type read back: the person's code, the company's, anything else.
TTipoInscricao InscricaoLida(const QString& ACodigo, const char* AFisica, const char* AJuridica);

// The check every reader makes first: a list without lines is no return.
void ExigirLinhas(const QStringList& ARetorno);
// True for a line of blanks (or the end-of-file mark some old systems append).
bool LinhaEmBranco(const QString& ALinha);
// Refuses a record that holds a control character (a NUL, a form feed): no bank writes one, and
// the record's fields would read it as data. The refusal names the line, the position and the code.
void RecusarCaracteresDeControle(const QStringList& ARetorno);

// A record of a fixed-width file has the layout's width: two records run
// together on one line, or one cut short, would read as one wrong title.
void ExigirLargura(const QString& ALinha, int ANumero, int ALargura);

// Where the details of a return end. The trailer is the first record after
// the header that is one (ETrailer), not merely the last line: a file cut
// short reads all its details and says the trailer is missing. Only blank
// lines may follow the trailer; a record after it (a second file appended,
// say) is refused rather than silently dropped.
struct FaixaDetalhes {
    qsizetype fim = 0;      // index one past the last detail line
    bool temTrailer = false;
};
FaixaDetalhes LocalizarTrailer(const QStringList& ARetorno, int ALargura, bool (*ETrailer)(const QString&));

// The trailers: a 400-position file's record type "9" at position 1, a
// 240-position file's "9" at position 8 (the batch trailer has "5" there).
bool ETrailer400(const QString& ALinha);
bool ETrailer240(const QString& ALinha);

// Says, in the component's notices, that the file ended without its trailer.
void AvisarSemTrailer(TqsCobranca& ACobranca);
// What a reader says at the end of a return file: the missing trailer, and a record lost on the way (a gap in
// a 400 file's sequence numbers, a 240 batch or file trailer counting other than the records there).
void ConferirFimDoArquivo(TqsCobranca& ACobranca, const QStringList& ARetorno, const FaixaDetalhes& AFaixa,
                          int ALargura);

// Whether a line between the header and the trailer is a detail of the
// layout's record type; a line of another type (a damaged record, say) is
// not read, and the component's notices say which line it was. Blank lines
// pass silently.
bool EDetalhe(TqsCobranca& ACobranca, const QString& ALinha, int ANumero, QChar ATipo);

// A title refused for a negative amount: the file would lose its fixed widths.
void ExigirValoresPositivos(const TqsTitulo& ATitulo, std::initializer_list<core::Money> AValores);

} // namespace zelta::cnab
