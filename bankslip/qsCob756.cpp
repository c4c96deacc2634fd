// Sicoob: its own weights (3, 1, 9, 7) for the nosso-número digit, and the
// instalment closing the free field.
#include "bankslip/qsCobRegras.h"

namespace zelta {

using namespace parte;

namespace {

// Zeros are stripped before the code is fitted to six positions, so a longer stored code keeps its
// significant digits: 0000001234 becomes 1234 and then 001234.
TqsParte cedenteSemZeros() {
    return Trecho(QStringLiteral("CodigoCedente"), [](const TqsTitulo& t) { return t.Cedente.CodigoCedente; },
                  RemoverZerosEsquerda, 6);
}

} // namespace

// Weights run from the left over 21 digits (4 + 9 + 1 + 7), so a changed width shifts the weight
// of all that follows. Agency 1, payee 123, payee digit 4 and number 5 give 7 + 9 + 14 + 9 + 4 +
// 15 = 58.
QString CalcularDigitoSicoob(const TqsTitulo& ATitulo) {
    static const int pesos[4] = {3, 1, 9, 7};
    const QString texto = JuntarDigitos(ATitulo, {Ag(4), Ced(9), DCed(1), NN(7)});
    int soma = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        soma += (texto[i].unicode() - u'0') * pesos[i % 4];
    // 58 leaves remainder 3 and gives 8. Remainders 0 and 1 would give 11 and 10, which do not fit
    // one position, so both become 0.
    const int r = soma % 11;
    return QString::number(r > 1 ? 11 - r : 0);
}

TqsRegraBanco RegraBanco756() {
    TqsRegraBanco r;
    r.Codigo = QStringLiteral("756");
    r.GetNomeBanco = regra::Nome("SICOOB");
    r.CalcularDigitoNossoNumero = CalcularDigitoSicoob;
    // The instalment is written left-aligned and padded with zeros, so 1 becomes 100.
    const TqsParte parcela = {QStringLiteral("Parcela"), [](const TqsTitulo& t) { return t.Parcela; },
                              [](const QString& s) { return FormatarCampo(s, 3, true, u'0'); }};
    r.GetCampoLivreCodigoBarra =
        regra::CampoLivre({Cart(1), Ag(4), Cart(2), cedenteSemZeros(), DCed(1), NN(7), DV(), parcela});
    r.FormatarBoleto = Boleto(
        coluna::Escrever({Ag(4), Texto("/"), cedenteSemZeros(), DigitoCodigoCedente()}),
        [](const TqsTitulo& t, QString& s) {
            s = Juntar(t, {NN(7)});
            // This flag affects the slip alone; the free field carries the digit either way.
            if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
                s += u'-' + t.CalcularDigitoNossoNumero();
        },
        coluna::Escrever({Cart(1)}), regra::DM(), coluna::UsoAparado());
    return r;
}

} // namespace zelta
