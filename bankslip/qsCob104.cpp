// Caixa Econômica Federal: the 17-digit nosso-número is spread over the free
// field around the payee code, and the species has the bank's own initials.
#include "bankslip/qsCobRegras.h"

namespace zelta {

using namespace parte;

namespace {

// These initials go into the slip's species column. The 240-position file has numeric codes of its
// own in especie(), so a new species needs an entry in both. One that is not listed here prints as
// an empty column.
QString especie104(TEspecieDocumento e) {
    switch (e) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    default: return {};
    }
}

} // namespace

TqsRegraBanco RegraBanco104() {
    TqsRegraBanco r;
    r.Codigo = QStringLiteral("104");
    r.GetNomeBanco = regra::Nome("Caixa Econ. Federal");
    r.CalcularDigitoNossoNumero = regra::DigitoMod11({NN(17)}, 9);
    r.GetCampoLivreCodigoBarra = [](const TqsTitulo& t) {
        // With 7 positions the payee code carries no separate digit.
        const QString cedente = t.Cedente.Cedente7posicoes ? JuntarDigitos(t, {Ced(7)}) : JuntarDigitos(t, {Ced(6), DCed(1)});
        // The number is first brought to 17 digits, because the cuts below go by fixed position.
        const QString n = JuntarDigitos(t, {NN(17)});
        // The cuts use each of the 17 digits once, in another order. For 12345678901234567 they
        // give 345, 1, 678, 2 and 901234567. After the seven positions of the payee code this
        // makes 24 digits.
        const QString b = cedente + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) + n.mid(8, 9);
        // The closing digit covers the payee code as well as the number, so it is worked out last,
        // over the finished sequence. It is not the digit of the nosso-número, which is taken over
        // the 17 digits alone.
        return b + Modulo11(b, 9);
    };
    r.FormatarBoleto = Boleto(
        [](const TqsTitulo& t, QString& s) {
            s = Juntar(t, {Ag(4), Texto("/"), Ced(t.Cedente.Cedente7posicoes ? 7 : 6), Texto("-"), DigitoCodigoCedente()});
        },
        coluna::Escrever({NN(17), Texto("-"), DV()}), coluna::Escrever({CartEsq(2)}),
        coluna::Escrever([](const TqsTitulo& t) { return especie104(t.EspecieDocumento); }), coluna::UsoAparado());
    return r;
}

} // namespace zelta
