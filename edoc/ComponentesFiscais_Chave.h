#pragma once
// The check of the access keys the components write: a document's own key
// against its fields, and every key it references (notes, bills, manifests)
// by its check digit, state, month, issuer's document and model. One check for the NF-e, the CT-e and the
// MDF-e, raising with the key and the field named before anything is signed.
#include <QDomElement>
#include <QString>
#include <QStringList>

namespace zelta::componentes {

// The document's own key against the fields the layout writes in `inf`
// (infNFe, infCte, infMDFe): state, year and month of emission, issuer's
// CNPJ or CPF, model, series, number, emission form, numeric code and check
// digit. `com` and `em` ("o CT-e", "no CT-e") name it in the messages;
// `numero` and `codigo` are the layout's tags of the number and numeric code
// ("nCT", "cCT").
// Raises for a key that is not 44 digits, a wrong check digit or a field
// that disagrees with the key.
void confereChavePropria(const QDomElement& inf, const QString& chave, const QString& com, const QString& em,
                         const char* numero, const char* codigo);

// What makes a well-formed key no key any document can have: a state code
// of no state, a month outside 01-12, an issuer's CNPJ (or "000" and a CPF)
// whose check digits fail or that is one digit repeated; empty when none.
QString campoImpossivelDaChave(const QString& chave);

// A key a document references, found under `inf` as the element `tag`
// of a `pai` element, with the model it must carry ("55" for an NF-e).
// `oQue` ("NF-e transportada") and `documento` ("do CT-e 5126...") name it
// in the message.
struct TChaveReferenciada {
    const char* pai;
    const char* tag;
    QStringList modelos;
    const char* oQue;
};
void confereChavesReferenciadas(const QDomElement& inf, const QList<TChaveReferenciada>& referencias,
                                const QString& documento);

} // namespace zelta::componentes
