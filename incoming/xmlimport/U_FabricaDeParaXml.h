#pragma once
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace zelta {

namespace net {
class HttpClient;
}

// What a product-mapping window reads of the XML-data window that opened it
// ("Dados XML"), and the one value it writes back. The XML-data window stays
// alive, and these answers unchanged, while the mapping window is open.
class OrigemDeParaXml {
public:
    virtual ~OrigemDeParaXml() = default;
    // The company the document is imported into.
    virtual QVariant EmpresaDeParaXml() const = 0;
    // "NFE" or "CTE".
    virtual QString EspecieDeParaXml() const = 0;
    // The trimmed access key the clerk typed or looked for; empty for a CT-e
    // read from a file.
    virtual QString ChaveDeParaXml() const = 0;
    // The document's whole text, as the manager or the file gave it.
    virtual QString TextoDeParaXml() const = 0;
    // The HTTP client set up for the company's XML manager (headers and login)
    // and the manager's base address.
    virtual net::HttpClient& ClienteGerenciadorXml() = 0;
    virtual QString ServidorGerenciadorXml() const = 0;
    // The recipient's CNPJ read from the document, written by the mapping
    // window's parsing; the XML-data window compares it with the company.
    virtual void setCNPJDestinatario(const QString& cnpj) = 0;
    virtual QString CNPJDestinatario() const = 0;
    // After a save: the CT-e taken from a pick-up folder goes to its backup folder.
    virtual void moverXML() = 0;
    // After a first-generation save: the key typed for the document is
    // cleared, so the next import starts empty. An origin without a key
    // editor has nothing to clear.
    virtual void LimpaChaveDeParaXml() {}
};

// A mapping window as the XML-data window drives it: parse, check, show.
class JanelaDeParaXml {
public:
    virtual ~JanelaDeParaXml() = default;
    // Parses the origin's text (its species) and writes the recipient back
    // into the origin. A document that cannot be read raises.
    virtual void ExecutaWS() = 0;
    // The issuer's CNPJ (digits) the parsing found.
    virtual QString CNPJEmitente() const = 0;
    // A CT-e's service taker (the party that pays the freight), as the
    // parsing found it; empty for an NF-e and for a window that does not
    // name it.
    virtual QString CNPJTomadorCTe() const { return QString(); }
    // The supplier the XML-data window found for the issuer.
    virtual void setCodigoFornecedor(double codigo) = 0;
    // Shows the window modally; the clerk maps and saves there.
    virtual void Mostra() = 0;
    // The window itself (tests and the modal runner find it by class).
    virtual QWidget* Janela() = 0;
};

// The three generations of mapping windows, by the layouts they read.
enum class GeracaoDeParaXml {
    NFe400CTe300, // NF-e 4.00, CT-e 3.00 and 4.00
    NFe310CTe200, // NF-e 3.10, CT-e 2.00 (and any CT-e layout not named)
    NFe200CTe104, // NF-e 2.00, CT-e 1.04
};

// The generation that reads a document of the species ("NFE"/"CTE") and
// layout version. An NF-e version other than 2.00, 3.10 and 4.00 has none:
// the caller refuses it before asking.
GeracaoDeParaXml GeracaoDaVersaoXml(const QString& especie, const QString& versao);
// "Importação de XML CTe 3.00 e NFe 4.00" and its siblings: the caption of the
// generation's window, for messages.
QString NomeGeracaoDeParaXml(GeracaoDeParaXml geracao);

// How a generation's window is created for an origin, owned by `dono`.
using FabricaDeParaXml = std::function<std::unique_ptr<JanelaDeParaXml>(OrigemDeParaXml& origem, QWidget* dono)>;

// Installs (or, with an empty function, removes) the window of a generation
// and returns the one it replaces. The NF-e 4.00 / CT-e 3.00 window is
// installed from the start.
FabricaDeParaXml RegistraDeParaXml(GeracaoDeParaXml geracao, FabricaDeParaXml fabrica);
bool DeParaXmlDisponivel(GeracaoDeParaXml geracao);
// Creates the generation's window for the origin. A generation without a
// window tells the clerk that its import is not available yet (a warning)
// and ends with the silent abort.
std::unique_ptr<JanelaDeParaXml> CriaDeParaXml(GeracaoDeParaXml geracao, OrigemDeParaXml& origem, QWidget* dono);

} // namespace zelta
