// Bradesco: the rules change with the correspondent bank through which the
// account collects. Titles collected for Safra (422) carry the current year
// and Safra's own digit inside the nosso-número.
#include "bankslip/qsCobRegras.h"

#include <QDate>

namespace zelta {

using namespace parte;

namespace {

// Builds the rule set of bank 237 as a group of callbacks: the nosso-número digit, the free field
// of the barcode and the columns of the printed slip. Each callback picks a form by the title's
// correspondent bank code, then joins an ordered list of parts into text. The order and width of
// the parts are the rule itself, so a change to the Safra form has to be carried through the
// digit, the barcode and the slip alike.
const QString& correspondente(const TqsTitulo& t) { return t.Cedente.ContaBancaria.BancoCorrespondente; }

// The year of the clock, not of the title: Safra numbers by the year of issue.
TqsParte anoAtual() {
    // Two digits with a leading zero: 2031 gives "31" and 2005 gives "05". The clock is read each
    // time the part is evaluated, not when the rule is built.
    return Calculado([](const TqsTitulo&) { return QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0')); });
}

TqsParte digitoSafra() {
    return Calculado([](const TqsTitulo& t) { return Modulo11Safra(JuntarDigitos(t, {NN(8)}), 9); });
}

} // namespace

TqsRegraBanco RegraBanco237() {
    TqsRegraBanco r;
    r.Codigo = QStringLiteral("237");
    r.GetNomeBanco = regra::Nome("BRADESCO S.A.");
    // Whichever form applies, the digit is taken over 13 digits: the wallet's 2 plus 11 more.
    // Those are agency 2 and number 9 for 320, year 2, number 8 and Safra digit 1 for 422, and the
    // plain number otherwise.
    r.CalcularDigitoNossoNumero = [](const TqsTitulo& t) {
        const QString& c = correspondente(t);
        if (c == QLatin1String("320")) {
            const TqsParte agencia = Zeros(QStringLiteral("CodigoAgenciaCorrespondente"), [](const TqsTitulo& t) {
                return t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente;
            }, 2);
            return DigitoBase7P(JuntarDigitos(t, {Cart(2), agencia, NN(9)}));
        }
        if (c == QLatin1String("422"))
            return DigitoBase7P(JuntarDigitos(t, {Cart(2), anoAtual(), NN(8), digitoSafra()}));
        return DigitoBase7P(JuntarDigitos(t, {Cart(2), NN(11)}));
    };
    // Every form must come to the barcode's 25 free digits: 4 + 2 + 11 + 7 + 1. For Safra the 11
    // are made of 2 + 8 + 1.
    r.GetCampoLivreCodigoBarra = [](const TqsTitulo& t) {
        const QString& c = correspondente(t);
        // These two correspondents take the payee's code where the other forms take the account
        // number.
        if (c == QLatin1String("229") || c == QLatin1String("707"))
            return JuntarDigitos(t, {Ag(4), Cart(2), NN(11), Ced(7), Texto("0")});
        if (c == QLatin1String("422"))
            return JuntarDigitos(t, {Ag(4), Cart(2), anoAtual(), NN(8), digitoSafra(), Cta(7), Texto("0")});
        return JuntarDigitos(t, {Ag(4), Cart(2), NN(11), Cta(7), Texto("0")});
    };

    // Nosso-número, wallet and bank use come in three forms.
    auto padrao = [](const TqsTitulo& t) {
        // The standard form requires an empty correspondent, so it can never hold together with
        // the Safra one.
        return correspondente(t).isEmpty() && t.Cedente.ContaBancaria.NossoNumeroRegraPadrao == 1;
    };
    auto safra = [](const TqsTitulo& t) { return correspondente(t) == QLatin1String("422"); };
    // The callbacks outlive this function, so padrao and safra are captured by value; references
    // would dangle.
    r.FormatarBoleto = Boleto(
        coluna::Escrever({Ag(4), Texto("-"), DigitoAgencia(), Texto("/"), CedW(), Texto("-"), DigitoCodigoCedente()}),
        [padrao, safra](const TqsTitulo& t, QString& s) {
            if (padrao(t)) {
                const TqsParte inicio = Trecho(QStringLiteral("NossoNumero"), [](const TqsTitulo& t) { return t.NossoNumero; },
                                               [](const QString& s) { return s.left(4); }, 4);
                s = Juntar(t, {Cart(3), Texto("/"), inicio, Texto("/"), NN(7), Texto("-"), DV()});
            } else if (safra(t)) {
                // Worked out from the digits of the number as stored, while digitoSafra starts
                // from its eight-digit form.
                const TqsParte safraGravado = Calculado([](const TqsTitulo& t) {
                    return Modulo11Safra(ExigirDigitos(QStringLiteral("NossoNumero"), t.NossoNumero), 9);
                });
                s = Juntar(t, {Cart(2), Texto("/"), anoAtual(), NN(8), safraGravado, Texto("-"), DV()});
            } else {
                s = Juntar(t, {Cart(2), Texto("/"), NN(11), Texto("-"), DV()});
            }
        },
        [padrao](const TqsTitulo& t, QString& s) { s = Juntar(t, {Cart(padrao(t) ? 3 : 2)}); },
        regra::DM(),
        [padrao, safra](const TqsTitulo& t, QString& s) {
            if (padrao(t)) {
                coluna::UsoSeDefinido(7)(t, s);
            } else if (safra(t)) {
                // Only Safra has a fallback text, and trimming first makes a field of blanks count
                // as empty.
                s = t.Cedente.ContaBancaria.UsoBanco.trimmed();
                if (s.isEmpty())
                    s = QStringLiteral("CIP130");
            } else {
                s = t.Cedente.ContaBancaria.UsoBanco;
            }
        });
    return r;
}

} // namespace zelta
