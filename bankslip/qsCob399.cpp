// HSBC: registered and unregistered collection follow different rules; the
// unregistered free field carries the due date in the Julian form the caller
// supplies.
#include "bankslip/qsCobRegras.h"

namespace zelta {

using namespace parte;

namespace {

// The stored code is compared as text, so only the exact value "637" selects the correspondent
// layout.
bool correspondente637(const TqsTitulo& t) { return t.Cedente.ContaBancaria.BancoCorrespondente == QLatin1String("637"); }
bool digitoContaSimples(const TqsTitulo& t) { return t.Cedente.ContaBancaria.DigitoConta.size() == 1; }

} // namespace

// Day of the year followed by the last digit of the year: 1 February 2024 is day 32 and gives 324,
// 1 January 2025 gives 15. The decade is lost, so the same number comes back ten years later.
int DataJuliano(core::DateTimeNumber DT) {
    const QDate d = core::dateFromNumber(DT);
    return d.dayOfYear() * 10 + d.year() % 10;
}

TqsRegraBanco RegraBanco399() {
    TqsRegraBanco r;
    r.Codigo = QStringLiteral("399");
    r.GetNomeBanco = regra::Nome("HSBC");
    r.CalcularDigitoNossoNumero = [](const TqsTitulo& t) {
        if (t.CobrancaRegistrada != 0)
            return Modulo11(JuntarDigitos(t, {NN(10)}), 7);
        // The unregistered number goes in whole, as stored.
        return Modulo11(ExigirDigitos(QStringLiteral("NossoNumero"), t.NossoNumero), 9);
    };
    // Both branches add up to the 25 positions of the barcode's free field: 10 + 1 + 4 + 7 + 3
    // when registered, 7 + 13 + 4 + 1 when not.
    r.GetCampoLivreCodigoBarra = [](const TqsTitulo& t) {
        if (t.CobrancaRegistrada != 0) {
            TqsPartes conta;
            // Account and digit share seven positions: six plus one for correspondent 637 with a
            // one-character digit, five plus two otherwise. This test has to come first, because
            // the next one also matches that case.
            if (correspondente637(t) && digitoContaSimples(t))
                conta = {Cta(6), DigitoConta()};
            else if (correspondente637(t))
                conta = {Cta(5), DigitoConta()};
            else
                conta = {Cta(5), DCta(2)};
            TqsPartes partes{NN(10), Mod11({NN(10)}, 7), Ag(4)};
            partes.insert(partes.end(), conta.begin(), conta.end());
            partes.push_back(Texto("001"));
            return JuntarDigitos(t, partes);
        }
        // The last three characters of the number are not part of the barcode.
        const TqsParte numero = Trecho(QStringLiteral("NossoNumero"), [](const TqsTitulo& t) { return t.NossoNumero; },
                                       [](const QString& s) { return s.chopped(std::min<qsizetype>(3, s.size())); }, 13);
        // Padding to four keeps dates early in the year in place: 15 becomes 0015.
        const TqsParte juliana = Zeros(QStringLiteral("DataJuliana"), [](const TqsTitulo& t) { return t.DataJuliana; }, 4);
        return JuntarDigitos(t, {Ced(7), numero, juliana, Texto("2")});
    };
    // Exactly 1 is required here, while the digit and the free field take any nonzero value as
    // registered. The column lambdas copy this test because they outlive the call.
    auto registrada = [](const TqsTitulo& t) { return t.CobrancaRegistrada == 1; };
    r.FormatarBoleto = Boleto(
        [registrada](const TqsTitulo& t, QString& s) {
            // Returning early leaves s as the caller passed it.
            if (!registrada(t))
                return;
            const TqsParte digito2 = Zeros(QStringLiteral("DigitoConta"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.DigitoConta; }, 2);
            if (correspondente637(t) && digitoContaSimples(t))
                s = Juntar(t, {Ag(4), Texto("/"), Cta(6), Texto("-"), DigitoConta()});
            else
                s = Juntar(t, {Ag(4), Texto("/"), Cta(5), Texto("-"), digito2});
        },
        [registrada](const TqsTitulo& t, QString& s) {
            if (registrada(t))
                s = Juntar(t, {NN(10), Texto("-"), DV()});
        },
        {}, coluna::Texto(QString()),
        [registrada](const TqsTitulo& t, QString& s) {
            if (registrada(t))
                coluna::UsoAparado()(t, s);
        });
    return r;
}

} // namespace zelta
