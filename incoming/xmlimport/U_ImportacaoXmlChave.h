#pragma once
#include <QDomElement>
#include <QString>

#include <functional>

class QWidget;

namespace zelta {

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

inline constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char* kNamespaceCTe = "http://www.portalfiscal.inf.br/cte";

// "NFE" or "CTE" for a document whose root (nfeProc or NFe, cteProc or CTe)
// is in the Portal Fiscal's namespace of its kind; empty for anything else.
QString EspecieDocumentoXml(const QDomElement& raiz);
// infNFe or infCte of such a document, with or without its authorisation envelope.
QDomElement InformacoesDocumentoXml(const QDomElement& raiz);
// The 44 digits of the document's own key (its Id); empty when the Id is not a key.
QString ChaveDocumentoXml(const QDomElement& inf);
// The refusal for a key an incoming invoice already has; empty when none has it.
QString NotaEntradaComChave(const QString& chave);
// "O XML da chave <chave>", or "O XML informado" when there is no key to name.
QString QuemXml(const QString& chave);
// The refusal of a document that is not an NF-e or a CT-e by its root and
// namespace; empty when it is one (its kind then in `especie`).
QString RecusaEspecieXml(const QString& chave, const QDomElement& raiz, QString* especie = nullptr);
// The refusal of a document of a known kind whose own Id is not `chave`
// (44 digits, its check digit right); empty when it is.
QString RecusaChaveXml(const QString& chave, const QDomElement& raiz);
// The refusal of a document of a known kind that is not the one of `chave`
// (its Id must be that key of 44 digits) or is not
// addressed to the company (for a CT-e, the company among its parties);
// empty when it passes.
QString RecusaDestinoXml(double codigoEmpresa, const QString& chave, const QDomElement& raiz);
// Both checks, as every road into the import makes them before a window
// loads the document.
QString RecusaDocumentoXml(double codigoEmpresa, const QString& chave, const QDomElement& raiz,
                           QString* especie = nullptr);

// The import by access key of the incoming-invoice list: reads the stored
// XML of the key (ZELTA_FIS.MDE_XMLNFE), refuses what is not an NF-e or
// CT-e, an NF-e of any layout but 4.00, a document whose own key is not the
// list's, one addressed to another company, and a key an incoming invoice
// already has, finds the
// NF-e's supplier by the issuer's document, and shows the NF-e 4.00 / CT-e 3.00
// import window modally, releasing it afterwards. Refusals are told to the
// clerk and end with the silent abort; database and parsing errors propagate.
// `aposCarregar`, when given, runs in the window once its showing has loaded
// the document, as a clerk's first steps would.
void ImportaXmlPorChaveAcesso(double codigoEmpresa, const QString& chave, QWidget* owner = nullptr,
                              const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)>& aposCarregar = {});

} // namespace zelta
