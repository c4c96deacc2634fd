// The supplier document's reader, apart from the import window: the
// structure, the item limit and the signature are checked here once, so the
// window and every other caller meet only documents that passed them.
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"

#include "edoc/ComponentesFiscais.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

namespace zelta {

namespace {

constexpr const char* kNamespaceAssinatura = "http://www.w3.org/2000/09/xmldsig#";

} // namespace

QDomElement ConteudoDocumentoFornecedor(const QDomDocument& documento, bool nfe) {
    const QDomElement doc = documento.documentElement();
    const QString raiz = nfe ? QStringLiteral("NFe") : QStringLiteral("CTe");
    const QString inf = nfe ? QStringLiteral("infNFe") : QStringLiteral("infCte");
    return doc.localName() == raiz ? net::xml::child(doc, inf) : net::xml::find(doc, raiz + u'/' + inf);
}

DocumentoFornecedor LeDocumentoFornecedor(const QString& texto, const QString& especie) {
    const bool nfe = especie == QLatin1String("NFE");
    DocumentoFornecedor d;
    d.xml = net::xml::parse(texto.toUtf8(), QStringLiteral("XML do documento"));
    d.inf = ConteudoDocumentoFornecedor(d.xml, nfe);
    if (nfe) {
        // A longer document is not one the authority could have authorised.
        d.itens = int(net::xml::children(d.inf, QStringLiteral("det")).size());
        if (d.itens > kMaximoItensNFe)
            throw Exception(QStringLiteral("O XML do documento tem %1 itens (det): uma NF-e tem no máximo %2 itens. "
                                           "O documento não foi carregado.")
                                .arg(d.itens)
                                .arg(kMaximoItensNFe));
    }
    // The issuer's signature sits beside the content it signs. A document that
    // carries one anywhere is trusted only when it is there and still matches
    // what was signed: a signature moved away from its content is no signature.
    if (d.inf.isNull()) return d;
    if (d.xml.elementsByTagNameNS(QString::fromLatin1(kNamespaceAssinatura), QStringLiteral("Signature")).isEmpty())
        return d;
    QString erro;
    d.assinaturas = nfe ? VerificarAssinaturasNFe(texto, &erro) : VerificarAssinaturasCTe(texto, &erro);
    if (d.assinaturas < 0)
        throw Exception(QStringLiteral("A assinatura digital do XML não confere com o seu conteúdo (%1). "
                                       "O documento pode ter sido alterado depois de assinado pelo emitente e não foi "
                                       "carregado: peça ao fornecedor o XML original ou baixe-o novamente da SEFAZ.")
                            .arg(erro));
    return d;
}

} // namespace zelta
