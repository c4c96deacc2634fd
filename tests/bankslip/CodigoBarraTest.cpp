// Barcode assembly, the digitable line, the bar pattern and picture, and the
// errors for fields that had to be digits.
#include "TituloFixture.h"
#include "bankslip/qsCobRegras.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {

QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("<sem erro>");
}

// The raw modulo-11 remainder, weights 2..base from the right.
int restoMod11(const QString& t, int base) {
    int soma = 0, peso = 2;
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        soma += t[i].digitValue() * peso;
        peso = peso == base ? 2 : peso + 1;
    }
    return soma % 11;
}

} // namespace

TEST(CodigoBarra, GeneralDigitIsNeverZero) {
    // Nosso-números 3 and 9 give a body with remainder 0 and 1.
    const struct { const char* nn; const char* codigo; } casos[] = {
        {"3", "23791101600001234561234090000000000312345670"},
        {"9", "23791101600001234561234090000000000912345670"},
    };
    for (const auto& c : casos) {
        TqsTitulo t;
        teste::montarTitulo(t, QStringLiteral("237"), {{"nn", c.nn}, {"cta", "1234567"}});
        const QString codigo = t.CodigoBarra().Codigo;
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        const QString corpo = codigo.left(4) + codigo.mid(5);
        EXPECT_LE(restoMod11(corpo, 9), 1);
    }
}

TEST(CodigoBarra, AmountInWholeCents) {
    const struct { const char* valor; const char* campo; } casos[] = {
        {"1234,56", "0000123456"}, {"0,005", "0000000001"}, {"0,0049", "0000000000"},
        {"99999999,99", "9999999999"}, {"0", "0000000000"},
    };
    for (const auto& c : casos) {
        TqsTitulo t;
        teste::montarTitulo(t, QStringLiteral("341"));
        t.ValorDocumento = core::Money::parse(QString::fromLatin1(c.valor));
        const QString codigo = t.CodigoBarra().Codigo;
        EXPECT_EQ(codigo.size(), 44);
        EXPECT_EQ(codigo.mid(9, 10), QString::fromLatin1(c.campo)) << c.valor;
    }
}

TEST(CodigoBarra, RefusesAmountsTheBarcodeCannotCarry) {
    TqsTitulo t;
    teste::montarTitulo(t, QStringLiteral("341"));
    t.ValorDocumento = core::Money::parse(QStringLiteral("100000000"));
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }),
              QStringLiteral("O valor do documento (100000000,00) excede o máximo do código de barras (99999999,99)"));
    t.ValorDocumento = core::Money::parse(QStringLiteral("-1,5"));
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }),
              QStringLiteral("O valor do documento (-1,50) não pode ser negativo no código de barras"));
}

TEST(CodigoBarra, DueDateFactor) {
    TqsTitulo t;
    teste::montarTitulo(t, QStringLiteral("341"));
    t.DataVencimento = core::toNumber(QDate(2025, 2, 21));
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("9999"));
    t.DataVencimento = core::toNumber(QDate(2025, 2, 22));
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("1000"));
    // Past 13/10/2049 the factor starts again at 1000: never the "no due date" 0000.
    t.DataVencimento = core::toNumber(QDate(2049, 10, 13));
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("9999"));
    t.DataVencimento = core::toNumber(QDate(2049, 10, 14));
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("1000"));
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel().right(14).left(4), QStringLiteral("1000"));
    // A title without due date carries the FEBRABAN "no factor" 0000.
    t.DataVencimento = 0;
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("0000"));
    t.DataVencimento = core::toNumber(QDate(1997, 10, 1));
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }),
              QStringLiteral("A data de vencimento 01/10/1997 é anterior à data base do fator de vencimento (07/10/1997)"));
}

TEST(CodigoBarra, AsbaceKeyKeptOnlyForBank021) {
    TqsTitulo t;
    teste::montarTitulo(t, QStringLiteral("021"), {{"cta", "1234567890"}, {"dcta", "1"}});
    const QString codigo = t.CodigoBarra().Codigo;
    EXPECT_EQ(t.ChaveASBACE, codigo.mid(19, 25));
    EXPECT_EQ(t.ChaveASBACE, QStringLiteral("1234567812345678901402131"));
    t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("237"));
    t.CodigoBarra();
    EXPECT_TRUE(t.ChaveASBACE.isEmpty());
    t.ChaveASBACE = QStringLiteral("anterior");
    t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("998"));
    EXPECT_THROW(t.CodigoBarra(), Exception);
    EXPECT_EQ(t.ChaveASBACE, QStringLiteral("anterior"));
}

TEST(LinhaDigitavel, FieldsAndRoundTrip) {
    TqsCobCodBar c;
    c.Codigo = QStringLiteral("23791101600001234561234090000000000312345670");
    const QString linha = c.LinhaDigitavel();
    EXPECT_EQ(linha.size(), 54);
    EXPECT_EQ(linha, QStringLiteral("23791.23405 90000.000001 03123.456703 1 10160000123456"));
    EXPECT_EQ(teste::conferirLinha(linha), QString());
    EXPECT_EQ(teste::linhaParaCodigo(linha), c.Codigo);
}

TEST(LinhaDigitavel, NonDigitsInTheCheckedFieldsRaise) {
    TqsCobCodBar c;
    c.Codigo = QStringLiteral("23791101600001234561234090000000000312345670");
    c.Codigo[25] = u'X';
    EXPECT_EQ(mensagem([&] { c.LinhaDigitavel(); }),
              QStringLiteral("O campo Codigo contém caracteres que não são dígitos: \"9X00000000\""));
    // The factor and amount go through no check digit: the line is still cut.
    c.Codigo = QStringLiteral("23791101600001234561234090000000000312345670");
    c.Codigo[10] = u'X';
    EXPECT_TRUE(c.LinhaDigitavel().endsWith(QStringLiteral(" 10160X00123456")));
}

TEST(CodificarBarras, InterleavedTwoOfFive) {
    const struct { const char* codigo; const char* padrao; } casos[] = {
        {"12", "0000" "1001000011" "100"},
        {"123", "0000" "0100101001" "0111000010" "100"},   // odd: a leading zero
        {"", "0000100"},
        {"12a", "Erro"},
    };
    for (const auto& c : casos) {
        TqsCobCodBar b;
        b.Codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(b.CodificarBarras(), QString::fromLatin1(c.padrao)) << c.codigo;
    }
    TqsCobCodBar b;
    b.Codigo = QStringLiteral("23791101600001234561234090000000000312345670");
    const QString padrao = b.CodificarBarras();
    EXPECT_EQ(padrao.size(), 4 + 22 * 10 + 3);
    EXPECT_EQ(padrao.count(u'1'), 44 * 2 + 1);
}

TEST(Imagem, BarsOneAndThreePixelsWide) {
    TqsCobCodBar b;
    b.Codigo = QStringLiteral("12");
    const QImage img = b.Imagem();
    // "0000 1001000011 100": black at even positions, white at odd ones.
    const QString esperado = QStringLiteral("PBPB" "PPPBPBBBPBPBPPPBBB" "PPPBP");
    ASSERT_EQ(img.width(), esperado.size());
    ASSERT_EQ(img.height(), 50);
    for (int y : {0, 25, 49}) {
        QString linha;
        for (int x = 0; x < img.width(); ++x)
            linha += qGray(img.pixel(x, y)) < 128 ? u'P' : u'B';
        EXPECT_EQ(linha, esperado) << "linha " << y;
    }

    b.Codigo = QStringLiteral("23791101600001234561234090000000000312345670");
    EXPECT_EQ(b.Imagem().width(), 227 + 2 * 89);
}

TEST(Imagem, ErrorPictureCarriesTheWord) {
    TqsCobCodBar b;
    b.Codigo = QStringLiteral("12a");
    const QImage img = b.Imagem();
    ASSERT_EQ(img.height(), 50);
    bool tinta = false;
    for (int y = 0; y < 20 && !tinta; ++y)
        for (int x = 0; x < img.width(); ++x)
            tinta = tinta || qGray(img.pixel(x, y)) < 128;
    EXPECT_TRUE(tinta);
    for (int x = 0; x < img.width(); ++x)
        EXPECT_GE(qGray(img.pixel(x, 49)), 128) << "no bar reaches the bottom";
}

TEST(CamposNumericos, NonDigitsRaiseNamingTheField) {
    const struct { const char* banco; teste::Campos campos; const char* mensagem; } casos[] = {
        {"341", {{"nn", "12A45678"}}, "O campo NossoNumero contém caracteres que não são dígitos: \"12A45678\""},
        {"237", {{"ag", "12-4"}}, "O campo CodigoAgencia contém caracteres que não são dígitos: \"12-4\""},
        {"399", {{"reg", "0"}, {"nn", "123 4567"}}, "O campo NossoNumero contém caracteres que não são dígitos: \"123 4567\""},
        {"756", {{"parcela", "A"}}, "O campo Parcela contém caracteres que não são dígitos: \"A\""},
        {"399", {{"reg", "0"}, {"jul", "12x"}}, "O campo DataJuliana contém caracteres que não são dígitos: \"12x\""},
        {"453", {{"numcontrato", "12.345"}}, "O campo NumeroContrato contém caracteres que não são dígitos: \"12.345\""},
    };
    for (const auto& c : casos) {
        TqsTitulo t;
        teste::montarTitulo(t, QString::fromLatin1(c.banco), c.campos);
        EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }), QString::fromUtf8(c.mensagem)) << c.banco;
    }
    TqsTitulo t;
    teste::montarTitulo(t, QStringLiteral("341"), {{"nn", "12A45678"}});
    EXPECT_EQ(mensagem([&] { t.CalcularDigitoNossoNumero(); }),
              QStringLiteral("O campo NossoNumero contém caracteres que não são dígitos: \"12A45678\""));
}

TEST(CamposNumericos, CharactersCutAwayByTheWidthDoNotMatter) {
    TqsTitulo a, b;
    teste::montarTitulo(a, QStringLiteral("237"), {{"nn", "AB12345678901"}});
    teste::montarTitulo(b, QStringLiteral("237"), {{"nn", "12345678901"}});
    EXPECT_EQ(a.CalcularDigitoNossoNumero(), b.CalcularDigitoNossoNumero());
    EXPECT_EQ(a.CodigoBarra().Codigo, b.CodigoBarra().Codigo);
}

TEST(Banco237, CorrespondentSafraUsesTheYearOfTheClock) {
    TqsTitulo t;
    teste::montarTitulo(t, QStringLiteral("237"), {{"corr", "422"}, {"nn", "12345678"}, {"cta", "1234567"}, {"uso", " "}});
    // Dates of the title far from today make no difference.
    t.DataDocumento = core::toNumber(QDate(2001, 1, 1));
    const QString ano = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'));
    const int rs = restoMod11(QStringLiteral("12345678"), 9);
    const QString safra = QString::number(rs == 0 ? 1 : rs == 1 ? 0 : 11 - rs);
    EXPECT_EQ(safra, QStringLiteral("9"));
    const int r = restoMod11(QStringLiteral("09") + ano + QStringLiteral("12345678") + safra, 7);
    const QString dv = r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("P") : QString::number(11 - r);

    EXPECT_EQ(t.CalcularDigitoNossoNumero(), dv);
    EXPECT_EQ(TqsRegistroBancos::Padrao().GetCampoLivreCodigoBarra(t),
              QStringLiteral("123409") + ano + QStringLiteral("12345678") + safra + QStringLiteral("12345670"));
    QString ag, nn, cart, esp, uso;
    TqsRegistroBancos::Padrao().FormatarBoleto(t, ag, nn, cart, esp, uso);
    EXPECT_EQ(nn, QStringLiteral("09/") + ano + QStringLiteral("12345678") + safra + u'-' + dv);
    EXPECT_EQ(cart, QStringLiteral("09"));
    EXPECT_EQ(uso, QStringLiteral("CIP130"));
    t.Cedente.ContaBancaria.UsoBanco = QStringLiteral(" 77 ");
    TqsRegistroBancos::Padrao().FormatarBoleto(t, ag, nn, cart, esp, uso);
    EXPECT_EQ(uso, QStringLiteral("77"));
}

TEST(FormatarBoleto, SpeciesOfAReceiptByBank) {
    for (const QString& banco : TqsRegistroBancos::Padrao().Codigos()) {
        TqsTitulo t;
        teste::montarTitulo(t, banco);
        ASSERT_EQ(t.EspecieDocumento, edRecibo);
        QString ag, nn, cart, esp = QStringLiteral("<ESP>"), uso;
        TqsRegistroBancos::Padrao().FormatarBoleto(t, ag, nn, cart, esp, uso);
        const QString esperado = banco == u"104" ? QStringLiteral("RC")
                               : banco == u"347" ? QStringLiteral("05")
                               : banco == u"745" ? QStringLiteral("<ESP>")
                               : banco == u"275" || banco == u"399" ? QString()
                               : QStringLiteral("DM");
        EXPECT_EQ(esp, esperado) << banco.toStdString();
    }
}

TEST(FormatarBoleto, SpeciesTablesOfBanks104And347) {
    const char* const caixa[31] = {"", "AP", "CH", "", "", "", "", "", "", "DM", "DMI", "DR", "DS", "DSI", "FAT", "LC",
                                   "ME", "NCC", "NCE", "NCI", "NCR", "ND", "NP", "NPR", "NS", "", "PC", "RC", "TM", "TS", ""};
    const char* const sudameris[31] = {"", "", "", "", "", "", "", "", "", "01", "01", "", "08", "08", "", "",
                                       "", "", "", "", "", "", "", "", "03", "", "", "05", "", "", ""};
    for (int e = 0; e <= int(edWarrant); ++e) {
        for (const auto& [banco, tabela] : {std::pair{"104", caixa}, std::pair{"347", sudameris}}) {
            TqsTitulo t;
            teste::montarTitulo(t, QString::fromLatin1(banco));
            t.EspecieDocumento = TEspecieDocumento(e);
            QString ag, nn, cart, esp = QStringLiteral("x"), uso;
            TqsRegistroBancos::Padrao().FormatarBoleto(t, ag, nn, cart, esp, uso);
            EXPECT_EQ(esp, QString::fromLatin1(tabela[e])) << banco << " especie " << e;
        }
    }
}

TEST(FormatarBoleto, FailingDigitLeavesTheTextsAsPassed) {
    TqsTitulo t;
    teste::montarTitulo(t, QStringLiteral("004"), {{"nn", "12X"}});
    QString ag = "a", nn = "n", cart = "c", esp = "e", uso = "u";
    EXPECT_THROW(TqsRegistroBancos::Padrao().FormatarBoleto(t, ag, nn, cart, esp, uso), Exception);
    EXPECT_EQ(ag + nn + cart + esp + uso, QStringLiteral("anceu"));
}

TEST(CodigoBarra, RefusesAFreeFieldOfAnotherLength) {
    // HSBC through correspondent 637 writes the account digit as stored; without one the field is short.
    TqsTitulo t;
    teste::montarTitulo(t, QStringLiteral("399"), {{"corr", "637"}, {"dcta", ""}, {"nn", "1234567890"}});
    EXPECT_EQ(TqsRegistroBancos::Padrao().GetCampoLivreCodigoBarra(t).size(), 23);
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }),
              QStringLiteral("O campo livre do código de barras do banco 399 tem 23 posições em vez de 25"));
}
