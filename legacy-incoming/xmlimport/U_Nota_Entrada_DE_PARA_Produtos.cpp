// The parse the earlier family's mapping forms share.
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"

#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

namespace zelta {

namespace xml = net::xml;

// Turns the text in XMLDocument1 into a parsed document and its parties, for the mapping forms
// derived from this class. ExecutaWS takes the document kind from the dialog, has the reader parse
// the text, then keeps the tree, the signature data and the issuer, and writes the recipient back
// to the dialog. For a CT-e it also finds the taker. XMLDocument1 must be filled first, and inf()
// is null until one parse succeeds.
TF_Nota_Entrada_DE_PARA_Base::TF_Nota_Entrada_DE_PARA_Base(TF_Dados_XML* dados)
    : TF_DetailGrid5(dados), dados_(dados) {}

// Index 0 of the group is the NF-e; a form without a dialog also counts as NF-e.
bool TF_Nota_Entrada_DE_PARA_Base::documentoCTe() const { return dados_ && dados_->RGPTIPO->itemIndex() != 0; }

void TF_Nota_Entrada_DE_PARA_Base::ExecutaWS() {
    const bool cte = documentoCTe();
    const DocumentoFornecedor d =
        LeDocumentoFornecedor(XMLDocument1, cte ? QStringLiteral("CTE") : QStringLiteral("NFE"));
    // Refusing before the members are assigned leaves the previously read document intact.
    if (d.inf.isNull())
        throw Exception(!cte ? QStringLiteral("O XML informado não é de uma NF-e (nfeProc/NFe/infNFe não encontrado).")
                             : QStringLiteral("O XML informado não é de um CT-e (cteProc/CTe/infCte não encontrado)."));
    doc_ = d.xml;
    inf_ = d.inf;
    assinaturasLidas_ = d.assinaturas;
    semConfiancaLida_ = d.semConfianca;
    // A confirmation given for one document must not carry over to the next.
    semAssinatura_ = {};
    const ParticipantesDocumentoFornecedor p = LeParticipantesDocumentoFornecedor(inf_, !cte);
    if (dados_) dados_->setCNPJDestinatario(p.destinatario);
    CNPJEmitente = p.emitente;
    if (cte) {
        const TomadorCTe t = retornaCNPJTomadorCTe(inf_);
        CNPJEmitenteCTe = t.cnpj;
        CNPJTipoCTe = t.tipo;
    }
}

TF_Nota_Entrada_DE_PARA_Base::TomadorCTe TF_Nota_Entrada_DE_PARA_Base::retornaCNPJTomadorCTe(
    const QDomElement& infCte) {
    const QDomElement ide = xml::child(infCte, QStringLiteral("ide"));
    // Layout 3.00 names the taker in toma3, the earlier ones in toma03.
    QString codigo = xml::text(ide, QStringLiteral("toma3/toma"));
    if (codigo.isEmpty()) codigo = xml::text(ide, QStringLiteral("toma03/toma"));
    if (codigo.isEmpty() && !xml::child(ide, QStringLiteral("toma4")).isNull())
        codigo = xml::text(ide, QStringLiteral("toma4/toma"));
    // Paths start at infCte: code "3" reads dest/CNPJ and gives the role "Destinatario".
    static const struct {
        const char* codigo;
        const char* caminho;
        const char* tipo;
    } tomadores[] = {{"0", "rem/CNPJ", "Remetente"},
                     {"1", "exped/CNPJ", "Expedidor"},
                     {"2", "receb/CNPJ", "Recebedor"},
                     {"3", "dest/CNPJ", "Destinatario"},
                     {"4", "ide/toma4/CNPJ", "Tomador"}};
    for (const auto& t : tomadores)
        if (codigo == QLatin1String(t.codigo))
            return {xml::text(infCte, QString::fromLatin1(t.caminho)), QString::fromLatin1(t.tipo)};
    return {xml::text(infCte, QStringLiteral("rem/CNPJ")), QStringLiteral("Remetente")};
}

} // namespace zelta
