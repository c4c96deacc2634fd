#pragma once
#include "frame/C_DetailGrid5.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPointer>

namespace zelta {

class TF_Dados_XML;

// What the XML dialog needs of each of the family's mapping forms: the
// document text it hands over, the parse (ExecutaWS) and the parties it reads.
class TF_Nota_Entrada_DE_PARA_Base : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The dialog owns the form and is read for the document type and company.
    explicit TF_Nota_Entrada_DE_PARA_Base(TF_Dados_XML* dados);

    // The document text, as the dialog puts it.
    QString XMLDocument1;
    QString CNPJEmitente, CNPJEmitenteCTe, CNPJTipoCTe;
    double codigo_fornecedor = 0;

    // Parses XMLDocument1 as the dialog's document type says (an NF-e or a
    // CT-e) through the guarded reader (no document types, bounded), and
    // writes the dialog's CNPJDestinatario (recipient's CNPJ, else CPF),
    // CNPJEmitente and, for a CT-e, the taker's CNPJ and role. Raises the
    // reader's error for text that is not well-formed or declares a DTD, and
    // a refusal for a document that is not of the chosen kind.
    void ExecutaWS();

    struct TomadorCTe {
        QString cnpj, tipo;
    };
    // The CT-e's taker (service taker) from ide/toma3 (layout 3.00),
    // ide/toma03 (2.00 and 1.04) or ide/toma4, as code 0 sender, 1
    // dispatcher, 2 receiver, 3 recipient, 4 the taker of its own; any other
    // code the sender. Only a CNPJ is read: a CPF taker gives an empty CNPJ.
    static TomadorCTe retornaCNPJTomadorCTe(const QDomElement& infCte);

    TF_Dados_XML* dados() const { return dados_; }
    // The dialog's document type is CT-e.
    bool documentoCTe() const;

protected:
    // infNFe or infCte of the parsed document.
    const QDomElement& inf() const { return inf_; }
    // The signatures ExecutaWS found on the document (-1: nothing read yet),
    // and the clerk's word once given for a document without one.
    int assinaturasLidas_ = -1;
    QString semConfiancaLida_;
    ConfirmacaoSemAssinatura semAssinatura_;

private:
    TF_Dados_XML* dados_;
    QDomDocument doc_;
    QDomElement inf_;
};

} // namespace zelta
