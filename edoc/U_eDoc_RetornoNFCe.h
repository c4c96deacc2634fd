#pragma once
#include "edoc/U_eDoc.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_RetornoManager.h"

#include <QString>

// Reading the manager service's replies about NFC-e coupons: one reply row
// becomes a TRetornoManager whose situation is a coupon letter of
// ZELTA_PDV.CUPOM.SITUACAO, and a send made in a contingency mode is told
// apart from a failed one.
namespace zelta {

// How a coupon is sent: as an NFC-e, as an NF-e, or as a CF-e through the SAT.
// The manager's "/nfce/" operations serve teNFCE only; every other type goes
// to its "/nfe/" ones.
enum TTipoEnvioNFCe : int { teNFCE = 0, TeNFE = 1, TeCFE = 2 };

// The coupon letter of a manager situation word ("AUTORIZADA" -> "A", ...)
// as the reply's motive corrects it: a motive that shows the coupon is still
// on its way at the tax authority gives "P".
QString situacaoRetornoNFCe(const QString& situacao, const QString& motivo);

// The first 100 characters of the database's description of a coupon
// situation. A failed lookup is shown as a warning and gives an empty text;
// so does a situation the database does not describe.
QString descricaoSituacaoNFCe(const QString& situacao, const QString& databaseName = DataBaseName());

// The recipient's XML as the manager hands it over, out of its CDATA wrapping.
QString LimparXMLDestinatario(const QString& xml);

class TRetornoNFCe {
public:
    // The coupons' statements run on `databaseName`.
    explicit TRetornoNFCe(TF_eDoc& janela, QString databaseName = DataBaseName());

    // One reply row of a coupon query (the fields nprotenvio, chave, cstat,
    // xmotivo, situacao, envemail, email, dtCancelamento, dtAutorizacao, nnf,
    // serie, nprotcanc and the recipient's XML, in that order, split by the
    // window's delimiter) for the coupon `idCupom`.
    TRetornoManager LerRetornoConsultaNFCe(const QString& resposta, double idCupom) const;

    // The manager's record of the coupon with that access key; an authorised
    // one carries the authorisation text in descricaoRetorno. An error the
    // service answers with is raised.
    TRetornoManager ConsultarChaveNFCe(const QString& chave, TTipoEnvioNFCe tipoEnvio, double idCupom) const;

    // The reply row of a coupon sent in emission mode `modo`. A coupon the
    // manager registered in contingency comes back as such: in processing
    // ("P"), or back in typing ("R") when the mode is "OFFLINE", with the
    // contingency text for NF-e (tipoEnvio TeNFE) or NFC-e.
    TRetornoManager interpretarRetornoEnvioNFCe(double idCupom, const QString& modo, const QString& resposta,
                                                TTipoEnvioNFCe tipoEnvio) const;

private:
    TF_eDoc& janela_;
    QString databaseName_;
};

} // namespace zelta
