// Slip and utility-bill codes: the length and check-digit tests, the split of
// a utility or tax barcode into its typed-line blocks, and the filling of the
// record by a barcode layout. The codes below were built by the published
// FEBRABAN rules (modulo 11 general digit of slips, modulo 10 field digits of
// their typed line; modulo 10 or 11 by the value identifier of utility bills),
// computed apart from this code.
#include "payables/paymentmode/U_CodigoBarraBoleto.h"

#include "tests/platform/core/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace zelta;
using core::Decimal;

namespace {

// One slip in both of its forms. `barra` has 44 digits: bank at 1-3, currency 4, general digit 5,
// due-date factor 6-9, value 10-19 and free field 20-44. `linha` has 47: three fields that end in
// their own digit at 10, 21 and 32, then the general digit at 33, the factor at 34-37 and the
// value at 38-47. A new row must hold the same slip in both forms, since one test converts the
// second into the first.
struct Boleto {
    int banco;
    const char* barra;
    const char* linha;
};
// In the first row 0000123457 at positions 10-19 is R$ 1.234,57. Its free field
// 0000002512345000000123417 is cut into 5, 10 and 10 digits in the typed line, and the field
// digits 9, 6 and 8 follow the cuts.
const Boleto kBoletos[] = {
    {1, "00191132700001234570000002512345000000123417", "00190000090251234500600001234178113270000123457"},
    {237, "23795134600000987651234090000012345670012340", "23791234059000001234556700123401513460000098765"},
    {341, "34196134000045678911091234567812345123456000", "34191091233456781234151234560004613400004567891"},
};
// Utility bill, segment 8, identifier 8 (modulo 11), due 10/02/2026, R$ 158,73.
const QString kConta = QStringLiteral("88800000001587300012026021012345678901234567");
// Every 11 digits of the barcode are followed by a digit of their own, which gives 48. Second
// block by modulo 11: 58730001202, weighted 2 to 9 from the right and then 2, 3, 4, sums 102; the
// remainder is 3 and 11 - 3 = 8.
const QString kContaLinha = QStringLiteral("888000000013587300012028602101234567789012345675");
// Tax bill, segment 6, identifier 6 (modulo 10), due 30/01/2026, R$ 2.843,19.
const QString kTributo = QStringLiteral("86600000028431912345678202601309876543210987");
// First block by modulo 10: 86600000028, weighted 2, 1, 2... from the right with the digits of
// each product added, sums 25, so its digit is 30 - 25 = 5.
const QString kTributoLinha = QStringLiteral("866000000285431912345672820260130985765432109872");
// The same with identifier 7 (also modulo 10).
const QString kTributo7 = QStringLiteral("86780000028431912345678202601309876543210987");
const QString kTributo7Linha = QStringLiteral("867800000285431912345672820260130985765432109872");

// Raises the digit at a position counted from 1, with 9 going round to 0, so the result keeps its
// length and stays numeric. `s` is a copy, so the shared codes above are not altered. The position
// must lie within the text.
QString trocaDigito(QString s, int posicao) {
    s[posicao - 1] = QChar(u'0' + (s[posicao - 1].unicode() - u'0' + 1) % 10);
    return s;
}

} // namespace

TEST(CodigoBoleto, SlipCodesOfThreeBanksPassAndAChangedDigitFails) {
    const QString barraErrada = QStringLiteral(
        "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de "
        "Barras não confere!");
    const QString linhaErrada = QStringLiteral(
        "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não "
        "conferem!");
    for (const Boleto& b : kBoletos) {
        SCOPED_TRACE(b.banco);
        const QString barra = QString::fromLatin1(b.barra), linha = QString::fromLatin1(b.linha);
        // An empty text means the code was accepted; the second argument says whether the code is
        // a typed line (true) or a barcode (false).
        EXPECT_EQ(VerificaCodigoBoleto(barra, false), QString());
        EXPECT_EQ(VerificaCodigoBoleto(linha, true), QString());
        // Position 5 is the general digit itself and 30 lies in the free field, so the check is
        // tried from both sides: a changed digit and changed data.
        EXPECT_EQ(VerificaCodigoBoleto(trocaDigito(barra, 5), false), barraErrada);
        EXPECT_EQ(VerificaCodigoBoleto(trocaDigito(barra, 30), false), barraErrada);
        // 10, 21 and 32 are the digits that close fields 1 to 3; 3 is the last digit of the bank
        // number, covered by the digit of field 1.
        for (int p : {10, 21, 32, 3}) EXPECT_EQ(VerificaCodigoBoleto(trocaDigito(linha, p), true), linhaErrada) << p;
    }
}

// A typed line whose fields 1 to 3 agree with their own digits but whose
// due-date factor, value or general digit was mistyped would pay another
// amount: the barcode built from it fails its general digit, and the line is
// refused naming field 4. One wrong digit in each field of each bank's line.
TEST(CodigoBoleto, ATypedLineIsRefusedWhenItsBarcodeFailsTheGeneralDigit) {
    const QString campos =
        QStringLiteral("Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!");
    const QString geral = QStringLiteral(
        "Atenção! Linha Digitável Incorreta!\nO dígito verificador geral (campo 4) não confere com o vencimento e o "
        "valor do campo 5. Confira o campo 4 e o campo 5 da linha digitável.");
    // `geral` picks the expected message. Positions up to 32 belong to fields with a digit of
    // their own; from 33 on only the general digit of the rebuilt barcode can show the error. In
    // the first slip, position 47 turns 0000123457 into 0000123458, one cent more, and fields 1 to
    // 3 still agree.
    const struct {
        int posicao;
        const char* campo;
        bool geral;
    } casos[] = {
        {2, "field 1", false},
        {15, "field 2", false},
        {27, "field 3", false},
        {33, "general digit", true},
        {35, "due-date factor", true},
        {40, "value, thousands", true},
        {46, "value, tens of cents", true},
        {47, "value, cents", true},
    };
    for (const Boleto& b : kBoletos) {
        const QString linha = QString::fromLatin1(b.linha);
        EXPECT_EQ(VerificaLinhaDigitavelBoleto(linha), QString()) << b.banco;
        // The conversion drops the three field digits and moves the general digit, factor and
        // value ahead of the free field. For bank 341 the pieces 10912, 3456781234 and 5123456000
        // join again into positions 20-44.
        EXPECT_EQ(LinhaDigitavelParaCodigoBarrasBoleto(linha), QString::fromLatin1(b.barra)) << b.banco;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::to_string(b.banco) + " " + c.campo);
            const QString errada = trocaDigito(linha, c.posicao);
            EXPECT_EQ(VerificaLinhaDigitavelBoleto(errada), c.geral ? geral : campos);
            // The general entry point must give the same answer as the typed-line check called
            // directly, message included.
            EXPECT_EQ(VerificaCodigoBoleto(errada, true), c.geral ? geral : campos);
        }
    }
}

TEST(CodigoBoleto, LengthAndCharacterCases) {
    const QString barra = QString::fromLatin1(kBoletos[0].barra), linha = QString::fromLatin1(kBoletos[0].linha);
    // A code that is too long has a message about its length, while one that is too short gets the
    // general "Incorreto" text. The replace() indexes count from 0: the letter falls on position
    // 21 of the barcode and the dot on position 6 of the line. Both edit a copy, as replace()
    // works in place.
    struct Caso {
        QString codigo;
        bool linha;
        QString comeco;
    } casos[] = {
        {barra + u'1', false, QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!")},
        {linha + u'1', true, QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")},
        {QStringLiteral("0019"), false, QStringLiteral("Atenção! Código de Barra Incorreto!")},
        {linha.left(31), true, QStringLiteral("Atenção! Linha Digitável Incorreta!")},
        // A pasted letter or a typed dot gets the check-digit message, never a conversion error.
        {QString(barra).replace(20, 1, u'A'), false, QStringLiteral("Atenção! Código de Barra Incorreto!")},
        {QString(linha).replace(5, 1, u'.'), true, QStringLiteral("Atenção! Linha Digitável Incorreta!")},
        {QStringLiteral("!"), false, QStringLiteral("Atenção! Código de Barra Incorreto!")},
    };
    for (const Caso& c : casos)
        EXPECT_TRUE(VerificaCodigoBoleto(c.codigo, c.linha).startsWith(c.comeco)) << c.codigo.toStdString();
}

TEST(CodigoBoleto, TestedModalitiesByBank) {
    // The modality is compared as text, so "081", "COB" and an empty one are valid input. The
    // answer depends on the bank and the file layout together: "19" of bank 237 is tested under
    // CNAB 240 and not otherwise, and "31" is tested for 237 and 41 but not for 745.
    struct Caso {
        int banco;
        bool cnab240;
        const char* modalidade;
        bool testa;
    } casos[] = {
        {1, false, "30", true},    {1, false, "01", false},   {33, false, "11", true},   {237, true, "19", true},
        {237, false, "19", false}, {237, false, "31", true},  {341, false, "28", true},  {399, false, "30", false},
        {745, false, "081", true}, {745, false, "31", false}, {41, false, "31", true},   {41, false, "3", true},
        {422, false, "COB", true}, {422, false, "30", false}, {756, false, "45", false}, {104, false, "30", false},
        {1, false, "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ModalidadeTestaCodigoBoleto(c.banco, c.cnab240, QString::fromLatin1(c.modalidade)), c.testa)
            << c.banco << " " << c.modalidade;
}

TEST(CodigoBarraFEBRABAN, SplitsUtilityAndTaxBills) {
    struct Caso {
        QString codigo, linha;
        QDate vencimento;
        Decimal valor;
    } casos[] = {
        {kConta, kContaLinha, QDate(2026, 2, 10), Decimal::parse("158.73")},
        {kTributo, kTributoLinha, QDate(2026, 1, 30), Decimal::parse("2843.19")},
        {kTributo7, kTributo7Linha, QDate(2026, 1, 30), Decimal::parse("2843.19")},
    };
    for (const Caso& c : casos) {
        TCodBarFEBRABAN r;
        // The date passed in is the emission, earlier here than every due date. ASSERT stops at a
        // refusal, as the fields checked below would then be cleared.
        ASSERT_EQ(DecompoeCodigoBarraFEBRABAN(c.codigo, QDate(2025, 12, 1), r), QString()) << c.codigo.toStdString();
        EXPECT_EQ(r.codigoBarra, c.codigo);
        EXPECT_EQ(r.linhaDigitavel(), c.linha);
        EXPECT_EQ(r.linhaDigitavelBloco2, c.linha.mid(12, 12));
        EXPECT_EQ(r.DataVencimento, c.vencimento);
        EXPECT_EQ(r.Valor, c.valor);
        EXPECT_TRUE(VerificaVencimentoCodigoBarra(c.codigo, QDate(2025, 12, 1)));
    }
}

TEST(CodigoBarraFEBRABAN, DueDateBeforeEmissionOrInvalidIsNone) {
    TCodBarFEBRABAN r;
    // One day after the due date of 10/02/2026. The code is still accepted and its value kept;
    // only the date is dropped, so a caller must test DataVencimento before using it.
    ASSERT_EQ(DecompoeCodigoBarraFEBRABAN(kConta, QDate(2026, 2, 11), r), QString());
    EXPECT_FALSE(r.DataVencimento.isValid());
    EXPECT_EQ(r.Valor, Decimal::parse("158.73"));
    EXPECT_FALSE(VerificaVencimentoCodigoBarra(kConta, QDate(2026, 2, 11)));
    // A due date equal to the emission counts as valid.
    EXPECT_TRUE(VerificaVencimentoCodigoBarra(kConta, QDate(2026, 2, 10)));
    // 30 February, identifier 9 (modulo 11).
    ASSERT_EQ(DecompoeCodigoBarraFEBRABAN(QStringLiteral("88910000001587300012026023012345678901234567"), {}, r),
              QString());
    EXPECT_FALSE(r.DataVencimento.isValid());
    // The third block, 60230123456, sums 132 by modulo 11. The remainder is 0, and since 11 - 0
    // does not fit one digit, the block ends in 0.
    EXPECT_EQ(r.linhaDigitavel(), QStringLiteral("889100000013587300012028602301234560789012345675"));
    // With 43 digits the answer is false.
    EXPECT_FALSE(VerificaVencimentoCodigoBarra(kConta.left(43), {}));
}

TEST(CodigoBarraFEBRABAN, RefusedCodesLeaveTheResultCleared) {
    const QString digito = QStringLiteral("Atenção! Dígito Verificador não confere!");
    // Only the code with 45 digits gets the length message; the short "8x8" and the one with a
    // letter in it get the digit message. Position 4 is the general digit and 40 lies near the
    // end, so the check must reach the whole code.
    struct Caso {
        QString codigo, mensagem;
    } casos[] = {
        {kConta + u'0', QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!")},
        {trocaDigito(kConta, 4), digito},
        {trocaDigito(kTributo, 40), digito},
        // A modulo-10 bill read by modulo 11 no longer matches.
        {QString(kTributo).replace(2, 1, u'8'), digito},
        {QString(kConta).replace(30, 1, u'x'), digito},
        {QStringLiteral("8x8"), digito},
    };
    for (const Caso& c : casos) {
        TCodBarFEBRABAN r;
        // A leftover value from an earlier code. Without it the zero expected below would prove
        // nothing about clearing.
        r.Valor = 7;
        EXPECT_EQ(DecompoeCodigoBarraFEBRABAN(c.codigo, {}, r), c.mensagem) << c.codigo.toStdString();
        EXPECT_TRUE(r.codigoBarra.isEmpty());
        EXPECT_EQ(r.Valor, Decimal(0));
    }
}

TEST(CodigoBarraFEBRABAN, TypedBlocks) {
    const QString b1 = kTributoLinha.left(12), b2 = kTributoLinha.mid(12, 12);
    // `bloco1` is the first typed block and `deixado` the one the clerk is leaving, which may be
    // block 1 itself, as in the second row. `aviso` is true for an incomplete block or a block 1
    // not yet filled, and false when the digit does not agree.
    struct Caso {
        QString bloco1, deixado;
        bool falha, aviso;
        QString comeco;
    } casos[] = {
        {b1, b2, false, false, {}},
        {b1, b1, false, false, {}},
        {kContaLinha.left(12), kContaLinha.mid(36, 12), false, false, {}},
        {b1, QString(), false, false, {}},
        {b1, b2.left(11), true, true, QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12")},
        {QString(), b2, true, true, QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes")},
        {b1, trocaDigito(b2, 12), true, false, QStringLiteral("Atenção! Dígito Verificardo não confere!")},
        {b1, QString(b2).replace(0, 1, u'a'), true, false, QStringLiteral("Atenção! Dígito Verificardo")},
        // The modulus comes from block 1: a modulo-11 block under a modulo-10 block 1 fails.
        {b1, kContaLinha.mid(12, 12), true, false, QStringLiteral("Atenção! Dígito Verificardo")},
    };
    // In the last row 58730001202 carries 8, its modulo-11 digit. Block 1 has identifier 6, so
    // modulo 10 is used; the sum is 26, the digit would be 4, and the block is refused.
    for (const Caso& c : casos) {
        const ResultadoBloco r = VerificaBlocoLinhaDigitavel(c.bloco1, c.deixado);
        EXPECT_EQ(!r.vazio(), c.falha) << c.deixado.toStdString();
        EXPECT_EQ(r.aviso, c.aviso) << c.deixado.toStdString();
        EXPECT_TRUE(r.mensagem.startsWith(c.comeco)) << r.mensagem.toStdString();
    }
}

namespace {
// Gives the layout code the type of each column, which decides how a piece is converted. Any name
// not listed, such as NOSSO_NUMERO or CARTEIRA, is text.
TipoColunaBoleto tipos(const QString& nome) {
    if (nome == QLatin1String("VALOR_DOCUMENTO") || nome == QLatin1String("VALOR")) return TipoColunaBoleto::Numero;
    if (nome == QLatin1String("DATA_VENCIMENTO_BOLETO")) return TipoColunaBoleto::Data;
    return TipoColunaBoleto::Texto;
}
} // namespace

TEST(LeiauteBoleto, FillsJoinedPiecesAndCents) {
    const QString barra = QString::fromLatin1(kBoletos[2].barra);
    // Each piece is a column, a start counted from 1 and a length. The two NOSSO_NUMERO pieces,
    // 341 and 10912, join in their order into one value at the place of the first, so four pieces
    // give three values. 0004567891 is read as cents: 45678.91.
    const PreenchimentoLeiaute r = PreencheLeiauteBoleto(
        barra, {{"NOSSO_NUMERO", 1, 3}, {"VALOR_DOCUMENTO", 10, 10}, {"NOSSO_NUMERO", 20, 5}, {"CARTEIRA", 44, 1}},
        tipos);
    ASSERT_EQ(r.mensagem, QString());
    ASSERT_EQ(r.valores.size(), 3);
    EXPECT_EQ(r.valores[0].first, QStringLiteral("NOSSO_NUMERO"));
    EXPECT_EQ(r.valores[0].second.toString(), QStringLiteral("34110912"));
    EXPECT_EQ(Decimal::fromVariant(r.valores[1].second), Decimal::parse("45678.91"));
    EXPECT_EQ(r.valores[2].second.toString(), QStringLiteral("0"));

    // The code needs to reach only as far as the layout does: ten digits are enough for a piece
    // that ends at 10.
    const PreenchimentoLeiaute c =
        PreencheLeiauteBoleto(QStringLiteral("0000012345"), {{"VALOR_DOCUMENTO", 1, 10}}, tipos);
    ASSERT_EQ(c.mensagem, QString());
    EXPECT_EQ(Decimal::fromVariant(c.valores[0].second), Decimal::parse("123.45"));
    EXPECT_TRUE(PreencheLeiauteBoleto(barra, {}, tipos).valores.isEmpty());
}

TEST(LeiauteBoleto, ShortCodeOrBadPieceFillsNothing) {
    const QString barra = QString::fromLatin1(kBoletos[0].barra);
    // The last piece ends at 43 + 2 - 1 = 44, past the 40 digits given. The first would fit, yet
    // it is not filled either.
    const PreenchimentoLeiaute curto =
        PreencheLeiauteBoleto(barra.left(40), {{"NOSSO_NUMERO", 1, 3}, {"CARTEIRA", 43, 2}}, tipos);
    EXPECT_EQ(curto.mensagem, QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                                             "parametrização desse banco!\nExistem campos parametrizados que vão até "
                                             "a posição 44 e o código de barras informado possui apenas 40 posições."));
    EXPECT_TRUE(curto.valores.isEmpty());
    // The value piece comes after a text piece that converts: still nothing is written.
    const QString letra = QString(barra).replace(12, 1, u'X');
    const PreenchimentoLeiaute ruim =
        PreencheLeiauteBoleto(letra, {{"NOSSO_NUMERO", 1, 3}, {"VALOR_DOCUMENTO", 10, 10}}, tipos);
    EXPECT_FALSE(ruim.mensagem.isEmpty());
    EXPECT_TRUE(ruim.valores.isEmpty());
    // The ten digits 0019113270 make no date, so a date column refuses them with a message.
    const PreenchimentoLeiaute data = PreencheLeiauteBoleto(barra, {{"DATA_VENCIMENTO_BOLETO", 1, 10}}, tipos);
    EXPECT_FALSE(data.mensagem.isEmpty());
    EXPECT_TRUE(data.valores.isEmpty());
}
