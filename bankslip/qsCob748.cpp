// Sicredi: the payee code falls back to the account number when it is zero,
// and the free field ends with its own modulo-11 digit.
#include "bankslip/qsCobRegras.h"

namespace zelta {

using namespace parte;

namespace {

// The payee code to 5, or the account to 5 when the code is all zeros.
TqsParte cedenteOuConta() {
    return Calculado([](const TqsTitulo& t) {
        const QString ced = JuntarDigitos(t, {Ced(5)});
        return ced == QLatin1String("00000") ? JuntarDigitos(t, {Cta(5)}) : ced;
    });
}

QString nossoNumero(const TqsTitulo& t) { return t.NossoNumero; }

} // namespace

TqsRegraBanco RegraBanco748() {
    TqsRegraBanco r;
    r.Codigo = QStringLiteral("748");
    r.GetNomeBanco = regra::Nome("SICREDI");
    r.CalcularDigitoNossoNumero = regra::DigitoMod11({Ag(4), Posto(2), cedenteOuConta(), NN(8)}, 9);
    r.GetCampoLivreCodigoBarra = [](const TqsTitulo& t) {
        const TqsParte tipo = Texto(t.CobrancaRegistrada == 1 ? QStringLiteral("1") : QStringLiteral("3"));
        const TqsParte nossoNumero = Zeros(QStringLiteral("NossoNumero"), [](const TqsTitulo& t) {
            return t.NossoNumero + t.CalcularDigitoNossoNumero();
        }, 9);
        const QString b = JuntarDigitos(t, {tipo, Cart(1), nossoNumero, Ag(4), Posto(2), cedenteOuConta(), Texto("10")});
        return b + Modulo11(b, 9);
    };
    r.FormatarBoleto = Boleto(
        coluna::Escrever({Ag(4), Texto("."), PostoAgencia(), Texto("."), Ced(5)}),
        coluna::Escrever({Trecho(QStringLiteral("NossoNumero"), nossoNumero, [](const QString& s) { return s.left(2); }, 2),
                          Texto("/"),
                          Trecho(QStringLiteral("NossoNumero"), nossoNumero, [](const QString& s) { return s.mid(2, 6); }, 6),
                          Texto("-"), DV()}),
        coluna::Escrever({Cart(3)}), regra::DM(), coluna::UsoSeDefinido(7));
    return r;
}

} // namespace zelta
