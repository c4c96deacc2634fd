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
};
// Writes `arquivo` with the document and the reply's protocol, the protocol
// cut from the reply as the authority sent it, when the reply's protocol is
// for this key and its code is one of `guardados`; false otherwise.
bool gravaDocumentoProcessado(const TDocumentoProcessado& d, const QString& resposta, const QString& arquivo);

} // namespace zelta::componentes
