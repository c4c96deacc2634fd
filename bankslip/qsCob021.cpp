// BANESTES: a two-digit nosso-número digit and the ASBACE key, whose second
// digit may push the first one up.
#include "bankslip/qsCobRegras.h"

namespace zelta {

using namespace parte;

QString CalcularDuploDigitoASBACE(const QString& B) {
    // The first digit is the plain modulo-10 digit (a product above 9 counts as
    // the product minus 9, the same as adding its two digits).
    int d1 = Modulo10(B).toInt();
    for (;;) {
        const int r = Modulo11(B + QString::number(d1), 7, true).toInt();
        if (r != 1)
            return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
        d1 = (d1 + 1) % 10;
    }
}

TqsRegraBanco RegraBanco021() {
    TqsRegraBanco r;
    r.Codigo = QStringLiteral("021");
    r.GetNomeBanco = regra::Nome("BANESTES");
    r.CalcularDigitoNossoNumero = [](const TqsTitulo& t) {
        const QString nn = JuntarDigitos(t, {NN(8)});
        const QString d1 = Modulo11(nn, 9);
        return d1 + Modulo11(nn + d1, 10);
    };
    r.GetCampoLivreCodigoBarra = [](const TqsTitulo& t) {
        const TqsParte conta = Zeros(QStringLiteral("NumeroConta + DigitoConta"), [](const TqsTitulo& t) {
            return (t.Cedente.ContaBancaria.NumeroConta + t.Cedente.ContaBancaria.DigitoConta).left(11);
        }, 11);
        const QString b = JuntarDigitos(t, {NN(8), conta, Texto("4"), Texto("021")});
        return b + CalcularDuploDigitoASBACE(b);
    };
    r.FormatarBoleto = Boleto(coluna::Escrever({Ag(4), Texto("/"), Ced(11), Texto("-"), DigitoCodigoCedente()}),
                              coluna::Escrever({NN(8), Texto("-"), DV()}), coluna::Escrever({Cart(2)}), regra::DM(),
                              coluna::UsoAparado());
    return r;
}

} // namespace zelta
