// Banco do Brasil: agreements of 7 characters number the title with 17 digits
// and give the barcode another layout than the older 6-character agreements.
#include "bankslip/qsCobRegras.h"

namespace zelta {

using namespace parte;

namespace {
bool convenio7(const TqsTitulo& t) { return t.Cedente.CodigoConvenio.size() == 7; }
} // namespace

TqsRegraBanco RegraBanco001() {
    TqsRegraBanco r;
    r.Codigo = QStringLiteral("001");
    r.GetNomeBanco = regra::Nome("Banco do Brasil SA");
    r.CalcularDigitoNossoNumero = [](const TqsTitulo& t) {
        return Modulo11(JuntarDigitos(t, {NN(convenio7(t) ? 17 : 11)}), 9);
    };
    r.GetCampoLivreCodigoBarra = [](const TqsTitulo& t) {
        if (convenio7(t))
            return JuntarDigitos(t, {Texto("000000"), NN(17), Cart(2)});
        return JuntarDigitos(t, {NN(11), Ag(4), Ced(8), Cart(2)});
    };
    r.FormatarBoleto = Boleto(
        coluna::Escrever({Ag(4), Texto("-"), DigitoAgencia(), Texto("/"), Ced(8), Texto("-"), DigitoCodigoCedente()}),
        [](const TqsTitulo& t, QString& s) {
            s = Juntar(t, {NN(convenio7(t) ? 17 : 11)});
            if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
                s += u'-' + t.CalcularDigitoNossoNumero();
        },
        coluna::Escrever({Cart(2)}), regra::DM(), coluna::UsoAparado());
    return r;
}

} // namespace zelta
