// Unibanco: the free field carries the due date itself and a second digit
// over "1" + nosso-número + its digit.
#include "bankslip/qsCobRegras.h"

namespace zelta {

using namespace parte;

namespace {

// Six digits, year first: 5 March 2024 becomes 240305.
TqsParte vencimentoAAMMDD() {
    return Calculado([](const TqsTitulo& t) {
        return core::dateFromNumber(t.DataVencimento).toString(QStringLiteral("yyMMdd"));
    });
}

// The sum includes DV(), so the number's own digit has to be worked out first. The free field and
// the slip both take this piece, which keeps the two printed digits equal.
TqsParte superDigito() {
    return Mod11({Texto("1"), NN(10), DV()}, 9);
}

} // namespace

TqsRegraBanco RegraBanco409() {
    TqsRegraBanco r;
    r.Codigo = QStringLiteral("409");
    r.GetNomeBanco = regra::Nome("UNIBANCO");
    r.CalcularDigitoNossoNumero = regra::DigitoMod11({NN(10)}, 9);
    // 2 + 6 + 4 + 1 + 10 + 1 + 1 fills the 25 positions; a change of one width must be made up in
    // another.
    r.GetCampoLivreCodigoBarra =
        regra::CampoLivre({Texto("04"), vencimentoAAMMDD(), Ag(4), DAg(1), NN(10), DV(), superDigito()});
    r.FormatarBoleto = Boleto(
        coluna::Escrever({Brancos(QStringLiteral("CodigoAgencia"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.CodigoAgencia; }, 4),
                          Texto("-"), DAg(1), Texto("/"), Ced(6), Texto("-"), DCed(1)}),
        coluna::Escrever({Texto("1/"), NN(10), DV(), Texto("/"), superDigito()}), coluna::Escrever({CartEsq(3)}),
        regra::DM(), coluna::UsoAparado());
    return r;
}

} // namespace zelta
