// Santander: a nosso-número of more than 7 characters is used with 12 digits,
// a shorter one with 7.
#include "bankslip/qsCobRegras.h"

namespace zelta {

using namespace parte;

namespace {
// The test is on the text's length, so leading zeros count: "00001234" has 8 characters and takes
// the 12-digit form. The check digit, the free field and the slip's column must all ask here, or
// they would disagree on the width.
bool nossoNumeroLongo(const TqsTitulo& t) { return t.NossoNumero.size() > 7; }
} // namespace

TqsRegraBanco RegraBanco033() {
    TqsRegraBanco r;
    r.Codigo = QStringLiteral("033");
    r.GetNomeBanco = regra::Nome("Santander");
    r.CalcularDigitoNossoNumero = [](const TqsTitulo& t) {
        return Modulo11(JuntarDigitos(t, {NN(nossoNumeroLongo(t) ? 12 : 7)}), 9);
    };
    r.GetCampoLivreCodigoBarra = [](const TqsTitulo& t) {
        // Five fixed zeros and seven digits fill the same 12 positions as the long form, so what
        // follows keeps its place.
        const TqsParte nn = nossoNumeroLongo(t) ? NN(12) : Calculado([](const TqsTitulo& t) {
            return QStringLiteral("00000") + JuntarDigitos(t, {NN(7)});
        });
        return JuntarDigitos(t, {Texto("9"), Ced(7), nn, DV(), Texto("0"), Cart(3)});
    };
    r.FormatarBoleto = Boleto(
        [](const TqsTitulo& t, QString& s) {
            s = Juntar(t, {Ag(4), Texto("/"), Ced(t.Cedente.CodigoCedente.size() > 7 ? 9 : 7)});
        },
        [](const TqsTitulo& t, QString& s) { s = Juntar(t, {NN(nossoNumeroLongo(t) ? 12 : 7), Texto("-"), DV()}); },
        coluna::Escrever({Cart(3)}), regra::DM(), coluna::UsoAparado());
    return r;
}

} // namespace zelta
