#pragma once
// The components' reading of TX2 records and their writing as the layout's
// XML: one table per record (the document and each repeatable group) says
// where each field goes.
//
// Each line of a table is a field's column name (any case) and its path
// under the record's element; "@name" is an attribute. A line "*group path"
// is where the records of that group go, a path ending in "/" putting the
// record's fields straight into that element. Lines follow the layout's
// order, which is the order the elements are written in. A path "-" is a
// field or group the layout no longer has: it writes nothing.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTextStream>

namespace zelta::componentes {

struct TDestino {
    int ordem = 0;
    QString caminho;
};
using TTabela = QHash<QString, TDestino>;

inline TTabela montaTabela(const char* texto) {
    TTabela tabela;
    int ordem = 0;
    for (const QString& linha : QString::fromLatin1(texto).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList partes = linha.simplified().split(u' ');
        if (partes.size() == 2) tabela.insert(partes.at(0).toLower(), TDestino{ordem++, partes.at(1)});
    }
    return tabela;
}


struct TRegistro {
    QString grupo;                         // "CTe" or the group's name
    QList<QPair<QString, QString>> campos; // column name and value, in text order
    QList<TRegistro> filhos;
};

// A column name that carries a layout field id (tag, "_", number; a modal's
// fields name the modal between them, "placa_rodo_6"); any other is a setting
// of the component.
bool campoDoLeiaute(const QString& nome);

// The record of the one document of a TX2 whose record opens with
// "incluir" + grupoDocumento; `documento` ("CT-e", "MDF-e") names it in the
// messages. Groups written after the document's own record belong to it.
// Raises for a misplaced marker or field, or a text without the document.
TRegistro leTX2(const QString& texto, const QString& grupoDocumento, const QString& documento);

// Writes a record and its groups into an element by the tables; `leiaute`
// ("4.00 do CT-e") names the layout in the messages. Raises for a field or
// group the tables do not have.
class TEscritorTX2 {
public:
    TEscritorTX2(QDomDocument& doc, const TTabela* (*tabela)(const QString& grupo), QString leiaute)
        : doc_(doc), tabela_(tabela), leiaute_(std::move(leiaute)) {}
    virtual ~TEscritorTX2() = default;

    void escreve(const TRegistro& registro, QDomElement elemento);

private:
    QDomElement garante(QHash<QString, QDomElement>& criados, const QString& caminho);

    QDomDocument& doc_;
    const TTabela* (*tabela_)(const QString& grupo);
    QString leiaute_;
};

// An element written as text, without indentation, as it will be signed or sent.
inline QString textoElemento(const QDomNode& no) {
    QString texto;
    QTextStream fluxo(&texto);
    no.save(fluxo, -1);
    return texto;
}

// The bytes in a gzip wrapper, as the synchronous reception services take a
// document; `documento` ("o CT-e") names it if compression fails.
QByteArray gzip(const QByteArray& dados, const QString& documento);

// Parses an XML the components read (a document, an authority's reply);
// declarations of types or entities are refused, and a text that is no XML
// raises with `origem` ("Retorno do CT-e") in the message.
QDomDocument leXml(const QString& texto, const QString& origem);

// A signature checker of one document family (VerificarAssinaturasCTe, ...):
// the number of signatures verified, below 1 when any fails.
using TVerificaAssinatura = int (*)(const QString& xml, QString* erro);

// The digest the document's own signature names (the DigestValue of the
// Signature under its root), when that signature verifies with `verifica`:
// the one value an authority's protocol (digVal) must carry to be this copy's.
// Empty for an unsigned copy, one whose signature fails, or unreadable text.
QString digestVerificado(const QString& documento, TVerificaAssinatura verifica);

// True when `protocolo` (protNFe, protCTe, protMDFe, ...) names that very
// copy: its digVal is the copy's verified digest.
bool protocoloDaCopia(const QDomElement& protocolo, const QString& documento, TVerificaAssinatura verifica);

// What a file of an authorised document (nfeProc, cteProc, mdfeProc) holds:
// the digVal of its protocol when that protocol authorised it (100, 150),
// empty when there is no such file or it authorised nothing.
QString digestAutorizadoGuardado(const QString& arquivo, const QString& tagProtocolo);

// Where the signed copy of a document waits while its authorisation is not
// known (a reply lost on the way): beside its processed document's file,
// "<key>-cte.xml" -> "<key>-cte-assinado.xml".
inline QString arquivoCopiaAssinada(const QString& arquivoProcessado) {
    return arquivoProcessado.endsWith(QLatin1String(".xml")) ? arquivoProcessado.chopped(4) + QStringLiteral("-assinado.xml")
                                                             : arquivoProcessado + QStringLiteral("-assinado");
}

// Keeps `documento` as the copy of `arquivoProcessado` that waits for its
// protocol (see arquivoCopiaAssinada).
void guardaCopiaAssinada(const QString& arquivoProcessado, const QString& documento);

// The signed element `raiz` ("CTe", "MDFe") of the copy kept for that
// processed document, as it was kept; empty when none is kept.
QString copiaAssinada(const QString& arquivoProcessado, const QString& raiz);

// What a synchronous reception's reply says of the document sent, and where
// the authorised document with its protocol (cteProc, mdfeProc) is kept.
struct TDocumentoProcessado {
    QString nome;       // "CT-e", "MDF-e", for messages
    QString documento;  // the signed element as it was sent
    QString chave;      // its access key
    QString protocolo;  // "protCTe", "protMDFe"
    QString chaveTag;   // "chCTe", "chMDFe"
    QString proc;       // "cteProc", "mdfeProc"
    QString ns, versao;
    QStringList guardados; // the codes whose document is kept
    TVerificaAssinatura verifica; // the family's signature check
};
// Writes `arquivo` with the document and the reply's protocol, the protocol
// cut from the reply as the authority sent it, when the reply's protocol is
// for this key, its code is one of `guardados` and its digest is the
// document's; true too when `arquivo` already holds this copy authorised.
// An authorised document already kept under another digest is never
// overwritten: false then, and false for any other reply.
bool gravaDocumentoProcessado(const TDocumentoProcessado& d, const QString& resposta, const QString& arquivo);

// The code the reply gives the document of that key: its protocol's cStat,
// or the reply's own when it carries no protocol; empty when unreadable.
QString codigoDoDocumento(const QString& resposta, const QString& tagProtocolo, const QString& chaveTag,
                          const QString& chave);

// True when the code refuses the copy sent for good, so a copy kept for a
// lost reply is no longer wanted: anything but authorised (100, 150), in
// processing (103, 105) or a duplicity (204, the authority may hold this
// very copy and the consultation will bring its protocol).
bool copiaRecusada(const QString& cStat);

// After a reply about the copy of `d` that was kept: joins it with its
// protocol (gravaDocumentoProcessado) and drops the kept copy once it is
// joined, or, for the reception's own reply (`envio`), once that reply
// refuses it for good (copiaRecusada); a consultation's "unknown" may be a
// copy that never arrived, which stays. True when `arquivoProcessado` holds
// the copy authorised.
bool resolveCopiaAssinada(const TDocumentoProcessado& d, const QString& resposta, const QString& arquivoProcessado,
                          bool envio);

} // namespace zelta::componentes
