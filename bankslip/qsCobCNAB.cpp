// Fields of the fixed-width remittance and return records.
#include "bankslip/qsCobCNAB_p.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"

#include <QDate>

#include <stdexcept>
#include <vector>

namespace zelta::cnab {

// Text fields are left-aligned and filled with blanks, numeric ones right-aligned and filled with
// zeros: X("AB", 4) gives "AB  " and N("12", 4) gives "0012".
QString X(const QString& texto, int tamanho) { return FormatarCampo(texto, tamanho, true, u' '); }
QString N(const QString& texto, int tamanho) { return FormatarCampo(texto, tamanho, false, u'0'); }
// Expects a number that is not negative: a minus sign would be padded like a digit and end up
// inside the field.
QString N(qint64 numero, int tamanho) { return N(QString::number(numero), tamanho); }

// Leading zeros do not count towards the width: 000123 fits in 3 positions, 1234 does not. A
// number that is empty or all zeros fits in any width.
bool NossoNumeroCabe(const TqsTitulo& ATitulo, int tamanho) {
    QString s = ATitulo.NossoNumero.trimmed();
    while (s.startsWith(u'0')) s.remove(0, 1);
    return s.size() <= tamanho;
}

QString NossoNumero(const TqsTitulo& ATitulo, int tamanho) {
    // Checked before formatting, so a number that is too long raises with both of the title's
    // numbers in the message instead of going out altered.
    if (!NossoNumeroCabe(ATitulo, tamanho))
        throw Exception(QStringLiteral("Nosso número %1 não cabe nos %2 dígitos do arquivo remessa - Seu número: %3")
                            .arg(ATitulo.NossoNumero.trimmed())
                            .arg(tamanho)
                            .arg(ATitulo.SeuNumero));
    return N(ATitulo.NossoNumero.trimmed(), tamanho);
}

// Converts to whole cents and rounds ties to the even cent. At 100 units to the cent, 1250 units
// is a tie and stays at 12, 1350 is a tie and goes up to 14, and 1251 goes up to 13.
QString Centavos(core::Money valor, int tamanho) {
    const qint64 u = valor.units();
    constexpr qint64 porCentavo = core::Money::kScale / 100;
    qint64 c = u / porCentavo;
    const qint64 resto = u % porCentavo;
    if (2 * resto > porCentavo || (2 * resto == porCentavo && c % 2 != 0))
        ++c;
    // A logic_error, because user data should have been refused earlier by ExigirValoresPositivos,
    // whose message names the title.
    if (c < 0)
        throw std::logic_error("negative amount in a fixed-width field");
    return N(c, tamanho);
}

namespace {

// A day number that is no date formats as nothing; the record would lose its widths.
QString dataFormatada(const char* mascara, core::DateTimeNumber data, int tamanho) {
    const QString r = core::formatDateTime(QString::fromLatin1(mascara), data);
    // The length is the validity test: a date that formats to anything other than the field's
    // width raises.
    if (r.size() != tamanho)
        throw Exception(QStringLiteral("Data inválida para arquivo remessa: %1").arg(data, 0, 'f', 4));
    return r;
}

} // namespace

QString DDMMAA(core::DateTimeNumber data) { return dataFormatada("ddmmyy", data, 6); }
QString DDMMAAAA(core::DateTimeNumber data) { return dataFormatada("ddmmyyyy", data, 8); }

// Positions are 1-based and inclusive, as in bank layouts. A field must start right after the
// previous one and have exactly its width: after campo(1, 1, ...) the next starts at 2, and 2 to
// 394 needs 393 characters. A gap, overlap or wrong width is a mistake in the calling code, hence
// logic_error.
Registro& Registro::campo(int de, int ate, const QString& valor) {
    if (de != s_.size() + 1 || valor.size() != ate - de + 1 || ate > tamanho_)
        throw std::logic_error(QStringLiteral("record field %1-%2 holds %3 characters after position %4")
                                   .arg(de).arg(ate).arg(valor.size()).arg(s_.size())
                                   .toStdString());
    s_ += valor;
    return *this;
}

// Writes five adjoining fields, 65 positions plus larguraBairro. With de = 275 and larguraBairro =
// 12, the street takes 275-314, the district 315-326, the CEP 327-334, the city 335-349 and the
// state 350-351.
Registro& Registro::endereco(int de, const TqsEndereco& e, int larguraBairro) {
    const int bairro = de + 40;
    const int cep = bairro + larguraBairro;
    // The CEP is filled with zeros on the right, so a five-digit 01310 becomes 01310000.
    return campo(de, bairro - 1, X(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 40))
        .campo(bairro, cep - 1, X(e.Bairro, larguraBairro))
        .campo(cep, cep + 7, FormatarCampo(e.CEP.texto(), 8, true, u'0'))
        .campo(cep + 8, cep + 22, X(e.Cidade, 15))
        .campo(cep + 23, cep + 24, FormatarCampo(e.Estado.texto(), 2, false, u' '));
}

QString Registro::texto() const {
    // campo() stops a record from growing too long; this catches one that ends too short.
    if (s_.size() != tamanho_)
        throw std::logic_error(QStringLiteral("record of %1 characters instead of %2").arg(s_.size()).arg(tamanho_)
                                   .toStdString());
    return s_;
}

// Takes 1-based inclusive positions. A line that ends early is filled with blanks, so the result
// has the full width: positions 395 to 400 of a 396-character line give two characters and four
// blanks.
QString Linha::campo(int de, int ate) const {
    QString r = t_.mid(de - 1, ate - de + 1);
    if (r.size() < ate - de + 1)
        r += QString(ate - de + 1 - r.size(), u' ');
    return r;
}

namespace {

// The first control character of a text, or -1: a NUL quoted into a message would cut it short.
qsizetype primeiroControle(const QString& s) {
    // Tabs and the 0x1A end mark count as control characters here.
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i].unicode() < 0x20 || s[i].unicode() == 0x7F) return i;
    return -1;
}

} // namespace

// Throws on both paths. The readers below depend on that: they call it and then go on as if the
// value were valid. A control character is reported by position and code, so one at index 2 of a
// field starting at 10 is reported at position 12.
void Linha::erro(int de, int ate, const char* nome) const {
    const QString valor = campo(de, ate);
    const qsizetype controle = primeiroControle(valor);
    if (controle >= 0)
        throw Exception(QStringLiteral("Arquivo retorno, linha %1: o campo %2 (posições %3 a %4) não é válido: a "
                                       "posição %5 traz o caractere de controle de código %6")
                            .arg(n_).arg(QString::fromUtf8(nome)).arg(de).arg(ate)
                            .arg(de + controle).arg(valor[controle].unicode()));
    throw Exception(QStringLiteral("Arquivo retorno, linha %1: o campo %2 (posições %3 a %4) não é válido: \"%5\"")
                        .arg(n_).arg(QString::fromUtf8(nome)).arg(de).arg(ate).arg(valor));
}

// Meant to run before any title is added, since the message says nothing was read. It goes through
// the whole file and raises at the first hit.
void RecusarCaracteresDeControle(const QStringList& ARetorno) {
    for (qsizetype i = 0; i < ARetorno.size(); ++i) {
        // Lines made up of blanks, tabs or the end mark are let through here; the same characters
        // inside a record are refused.
        if (LinhaEmBranco(ARetorno[i])) continue;
        const qsizetype controle = primeiroControle(ARetorno[i]);
        if (controle < 0) continue;
        throw Exception(QStringLiteral("Arquivo retorno, linha %1: a posição %2 traz o caractere de controle de "
                                       "código %3, que nenhum registro de cobrança tem. Nada foi lido.")
                            .arg(i + 1).arg(controle + 1).arg(ARetorno[i][controle].unicode()));
    }
}

namespace {

// Accepts ASCII digits alone, and not an empty text, so the conversions that follow cannot fail on
// what passes.
bool soDigitos(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// Strict: a blank anywhere in the field raises, including those campo() adds to a short line.
int Linha::inteiro(int de, int ate, const char* nome) const {
    const QString s = campo(de, ate);
    // Nine digits always fit an int; the files' numeric fields are shorter.
    if (!soDigitos(s) || s.size() > 9)
        erro(de, ate, nome);
    return s.toInt();
}

// Looser than inteiro(): surrounding blanks and a sign are accepted, so " -5 " reads as -5. A
// wholly blank field still raises.
int Linha::inteiroAparado(int de, int ate, const char* nome) const {
    bool ok = false;
    const int n = campo(de, ate).trimmed().toInt(&ok);
    if (!ok)
        erro(de, ate, nome);
    return n;
}

// The digits are whole cents without a separator: 0000012345 is 123.45. Up to 15 digits are
// accepted, which a qint64 holds. With aparar, blanks around the digits are dropped first.
core::Money Linha::valor(int de, int ate, const char* nome, bool aparar) const {
    const QString s = aparar ? campo(de, ate).trimmed() : campo(de, ate);
    if (!soDigitos(s) || s.size() > 15)
        erro(de, ate, nome);
    return core::Money::fromUnits(s.toLongLong() * (core::Money::kScale / 100));
}

// A blank field means zero; anything else must pass valor().
core::Money Linha::valorOpcional(int de, int ate, const char* nome) const {
    return campo(de, ate).trimmed().isEmpty() ? core::Money() : valor(de, ate, nome);
}

namespace {

// Day, month and year in that order. The year is whatever follows the fourth digit, so the field
// must be six wide without seculo and eight wide with it.
core::DateTimeNumber data(const Linha& l, int de, int ate, const char* nome, bool seculo) {
    const QString s = l.campo(de, ate);
    if (!soDigitos(s))
        l.erro(de, ate, nome);
    int ano = s.mid(4).toInt();
    // Two-digit years turn at 70: 69 is read as 2069 and 70 as 1970.
    if (!seculo)
        ano += ano > 69 ? 1900 : 2000;
    const QDate d(ano, s.mid(2, 2).toInt(), s.left(2).toInt());
    // Catches digits that form no date, such as 310224 for 31 February.
    if (!d.isValid())
        l.erro(de, ate, nome);
    return core::toNumber(d);
}

} // namespace

namespace {

// Banks may fill an absent date with blanks or zeros; a mixture of both also counts as none.
bool semData(const QString& s) {
    for (QChar c : s)
        if (c != u' ' && c != u'0')
            return false;
    return true;
}

} // namespace

// Returns 0 for an absent date, so callers must treat 0 as "no date". A field with any other
// character has to be a valid date or it raises.
core::DateTimeNumber Linha::dataOpcionalDDMMAA(int de, int ate, const char* nome) const {
    return semData(campo(de, ate)) ? 0 : dataDDMMAA(de, ate, nome);
}

core::DateTimeNumber Linha::dataOpcionalDDMMAAAA(int de, int ate, const char* nome) const {
    return semData(campo(de, ate)) ? 0 : dataDDMMAAAA(de, ate, nome);
}

core::DateTimeNumber Linha::dataDDMMAA(int de, int ate, const char* nome) const {
    return data(*this, de, ate, nome, false);
}

core::DateTimeNumber Linha::dataDDMMAAAA(int de, int ate, const char* nome) const {
    return data(*this, de, ate, nome, true);
}

// 1 + 393 + 6 positions make 400, which texto() verifies. Record number 3 is written as 000003.
QString Trailer400(int sequencia) {
    return Registro(400).campo(1, 1, QStringLiteral("9")).brancos(2, 394).campo(395, 400, N(sequencia, 6)).texto();
}

QString Inscricao2(TTipoInscricao ATipo) {
    switch (ATipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    case tiOutro: break;
    }
    // Reached by tiOutro and by any value outside the enumeration.
    return QStringLiteral("03");
}

// The caller passes the codes because their width depends on the layout; the match is exact, so
// "1" does not match "01". An unknown code gives tiOutro and does not raise.
TTipoInscricao InscricaoLida(const QString& ACodigo, const char* AFisica, const char* AJuridica) {
    if (ACodigo == QLatin1String(AFisica))
        return tiPessoaFisica;
    if (ACodigo == QLatin1String(AJuridica))
        return tiPessoaJuridica;
    return tiOutro;
}

void ExigirLinhas(const QStringList& ARetorno) {
    if (ARetorno.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

// Needed because Linha::campo() fills a short line with blanks, which would hide a truncated
// record. ANumero is the 1-based line number shown to the user.
void ExigirLargura(const QString& ALinha, int ANumero, int ALargura) {
    if (ALinha.size() != ALargura)
        throw Exception(QStringLiteral("Arquivo retorno, linha %1: o registro tem %2 posições, mas os registros deste "
                                       "arquivo têm %3")
                            .arg(ANumero)
                            .arg(ALinha.size())
                            .arg(ALargura));
}

// Blanks, and the end-of-file mark some old systems still append.
bool LinhaEmBranco(const QString& s) {
    // An empty line counts as blank too.
    for (QChar c : s)
        if (c != u' ' && c != u'\t' && c != QChar(0x1A))
            return false;
    return true;
}

FaixaDetalhes LocalizarTrailer(const QStringList& ARetorno, int ALargura, bool (*ETrailer)(const QString&)) {
    FaixaDetalhes r;
    r.fim = ARetorno.size();
    for (qsizetype i = 1; i < ARetorno.size(); ++i) {
        if (!ETrailer(ARetorno[i]))
            continue;
        ExigirLargura(ARetorno[i], int(i + 1), ALargura);
        r.fim = i;
        r.temTrailer = true;
        // After the trailer only blank lines may follow, so two files joined into one raise
        // instead of losing the second.
        for (qsizetype k = i + 1; k < ARetorno.size(); ++k)
            if (!LinhaEmBranco(ARetorno[k]))
                throw Exception(QStringLiteral("Arquivo retorno, linha %1: há um registro depois do trailer do arquivo "
                                               "(linha %2)")
                                    .arg(k + 1)
                                    .arg(i + 1));
        return r;
    }
    // Without a trailer, blank lines at the end are dropped from the range. Stopping at 1 keeps
    // the header out of this.
    while (r.fim > 1 && LinhaEmBranco(ARetorno[r.fim - 1]))
        --r.fim;
    return r;
}

bool ETrailer400(const QString& ALinha) { return ALinha.startsWith(u'9'); }
// The record type is in position 8, index 7; the length is tested first so that a short line is
// not read past its end.
bool ETrailer240(const QString& ALinha) { return ALinha.size() >= 8 && ALinha[7] == u'9'; }

// The message states how many titles were read, so call it after the details have been added.
void AvisarSemTrailer(TqsCobranca& ACobranca) {
    ACobranca.Avisos << QStringLiteral("O arquivo %1 termina sem o registro trailer: pode estar incompleto. "
                                       "Foram lidos os %2 títulos que ele traz.")
                            .arg(ACobranca.NomeArquivo)
                            .arg(ACobranca.Titulos.Count());
}

namespace {

// A count written by the bank in the record, or -1 where the field holds no number.
int contagem(const QString& ALinha, int AInicio, int ATamanho) {
    // A line too short for the field gives -1, as does a digit outside ASCII, which isDigit()
    // alone would accept.
    const QString campo = ALinha.mid(AInicio - 1, ATamanho);
    if (campo.size() != ATamanho) return -1;
    for (QChar c : campo)
        if (!c.isDigit() || c.unicode() > 127) return -1;
    return campo.toInt();
}

// ALinha is the 0-based index and is shown plus one.
void avisarFalta(TqsCobranca& ACobranca, qsizetype ALinha, const QString& AOQue) {
    ACobranca.Avisos << QStringLiteral("O arquivo %1, linha %2: %3: falta ao menos um registro. Foram lidos os %4 "
                                       "títulos que ele traz; confira o arquivo com o banco.")
                            .arg(ACobranca.NomeArquivo)
                            .arg(ALinha + 1)
                            .arg(AOQue)
                            .arg(ACobranca.Titulos.Count());
}

// Every record of a 400-position file carries its sequence number (positions 395 to 400), from 1 on the header.
void conferirSequencia400(TqsCobranca& ACobranca, const QStringList& ARetorno, qsizetype AUltimo) {
    // The header decides: unless it carries 1, the sequence is not checked at all.
    if (contagem(ARetorno[0], 395, 6) != 1) return; // a file that does not number its records
    for (qsizetype i = 1; i <= AUltimo; ++i) {
        const int numero = contagem(ARetorno[i], 395, 6);
        // Index i should carry i + 1, so the first record after the header has number 2.
        if (numero == i + 1) continue;
        // Every number there, only not in order: no record is missing, two changed places.
        std::vector<bool> visto(std::size_t(AUltimo) + 2, false);
        // True when the records after the header hold the numbers 2 to AUltimo + 1 with no
        // repeats. With three such records, 3, 2, 4 is only out of order, while 2, 4, 5 fails
        // because 5 is above 4, so one is missing. The range test comes before visto is indexed.
        bool todos = true;
        for (qsizetype k = 1; k <= AUltimo && todos; ++k) {
            const int n = contagem(ARetorno[k], 395, 6);
            todos = n >= 2 && n <= AUltimo + 1 && !visto[std::size_t(n)];
            if (todos) visto[std::size_t(n)] = true;
        }
        if (todos) {
            ACobranca.Avisos << QStringLiteral("O arquivo %1, linha %2: os registros estão fora de ordem: o número "
                                               "sequencial do registro é %3, mas o esperado era %4. Foram lidos os %5 "
                                               "títulos que ele traz; confira o arquivo com o banco.")
                                    .arg(ACobranca.NomeArquivo)
                                    .arg(i + 1)
                                    .arg(numero)
                                    .arg(i + 1)
                                    .arg(ACobranca.Titulos.Count());
            return;
        }
        avisarFalta(ACobranca, i,
                    numero < 0 ? QStringLiteral("o registro não traz o número sequencial (esperado %1)").arg(i + 1)
                               : QStringLiteral("o número sequencial do registro é %1, mas o esperado era %2")
                                     .arg(numero)
                                     .arg(i + 1));
        return; // the first gap tells it; the later numbers all differ by it
    }
}

// A 240-position file counts its records: each batch trailer (type 5, positions 18 to 23) those of its batch,
// header and trailer included, the file trailer (type 9, positions 24 to 29) those of the whole file.
void conferirContagens240(TqsCobranca& ACobranca, const QStringList& ARetorno, qsizetype AUltimo, bool ATrailer) {
    // Index of the open batch's header, or -1 when none is open; a batch trailer with no open
    // batch is not checked.
    qsizetype inicioLote = -1;
    for (qsizetype i = 1; i <= AUltimo; ++i) {
        const QString& linha = ARetorno[i];
        if (linha.size() < 8) continue;
        if (linha[7] == u'1') inicioLote = i;
        if (linha[7] != u'5' || inicioLote < 0) continue;
        const int informados = contagem(linha, 18, 6);
        // Header and trailer both count: a batch from index 1 to index 6 has 6 records. A field
        // that holds no number gives -1 and is passed over.
        if (informados >= 0 && informados != i - inicioLote + 1)
            avisarFalta(ACobranca, i,
                        QStringLiteral("o trailer do lote informa %1 registros, mas o lote tem %2")
                            .arg(informados)
                            .arg(i - inicioLote + 1));
        inicioLote = -1;
    }
    // Without a file trailer, the last line is an ordinary record and its positions 24 to 29 hold
    // no count.
    if (!ATrailer) return;
    const int informados = contagem(ARetorno[AUltimo], 24, 6);
    if (informados >= 0 && informados != AUltimo + 1)
        avisarFalta(ACobranca, AUltimo,
                    QStringLiteral("o trailer do arquivo informa %1 registros, mas o arquivo tem %2")
                        .arg(informados)
                        .arg(AUltimo + 1));
}

} // namespace

// Call it after the titles have been read, because the warnings quote their count. Findings go to
// Avisos and do not raise, so the titles already read are kept.
void ConferirFimDoArquivo(TqsCobranca& ACobranca, const QStringList& ARetorno, const FaixaDetalhes& AFaixa,
                          int ALargura) {
    if (!AFaixa.temTrailer) AvisarSemTrailer(ACobranca);
    if (ARetorno.isEmpty()) return;
    // Index of the last real record: the trailer itself, or the last line before fim when there is
    // none.
    const qsizetype ultimo = AFaixa.temTrailer ? AFaixa.fim : AFaixa.fim - 1;
    if (ultimo >= ARetorno.size()) return;
    if (ALargura == 400)
        conferirSequencia400(ACobranca, ARetorno, ultimo);
    else
        conferirContagens240(ACobranca, ARetorno, ultimo, AFaixa.temTrailer);
}

// Blank lines are skipped in silence; any other type adds a warning and is skipped, so one unknown
// record does not stop the reading.
bool EDetalhe(TqsCobranca& ACobranca, const QString& ALinha, int ANumero, QChar ATipo) {
    if (ALinha.startsWith(ATipo)) return true;
    if (!LinhaEmBranco(ALinha))
        ACobranca.Avisos << QStringLiteral(
                                "O arquivo %1, linha %2: registro de tipo \"%3\" não é um detalhe do "
                                "retorno e não foi lido.")
                                .arg(ACobranca.NomeArquivo)
                                .arg(ANumero)
                                .arg(ALinha.left(1));
    return false;
}

// Zero is accepted. Run it before the amounts are formatted, so that the user sees which title is
// at fault.
void ExigirValoresPositivos(const TqsTitulo& ATitulo, std::initializer_list<core::Money> AValores) {
    for (core::Money v : AValores)
        if (v < core::Money())
            throw Exception(QStringLiteral("Valor negativo não pode ser enviado em arquivo remessa - Nosso número: %1 / "
                                           "Seu número: %2")
                                .arg(ATitulo.NossoNumero, ATitulo.SeuNumero));
}

} // namespace zelta::cnab
