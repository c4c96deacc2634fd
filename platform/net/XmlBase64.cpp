#include "platform/net/XmlBase64.h"

#include "platform/core/Base64.h"
#include "platform/core/Exception.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include <optional>

namespace zelta::net::xml {

namespace {

constexpr qint64 kPedaco = 48 * 1024;

[[noreturn]] void recusa(const QString& what, const QString& motivo) {
    throw XmlError(
        QStringLiteral("%1 inválido: %2").arg(what.isEmpty() ? QStringLiteral("documento XML") : what, motivo));
}

// The field's text is taken from the bytes as they come, never through the
// XML reader, which keeps a text node whole: the reader sees the field
// empty. A character reference may stand for a line break inside the text
// (some SOAP stacks write "&#13;"); nothing else but the alphabet may.
class Campo {
public:
    Campo(QIODevice& destino, const QString& what) : destino_(destino), what_(what), decoder_(what) {}

    // Text of the field; false once its end ('<') is reached, `consumido`
    // telling how much of `dados` was text.
    bool texto(QByteArrayView dados, qsizetype& consumido) {
        QByteArray letras;
        letras.reserve(dados.size());
        consumido = 0;
        for (; consumido < dados.size(); ++consumido) {
            const char c = dados[consumido];
            if (referencia_) {
                if (c == ';') {
                    aceitaReferencia();
                    referencia_.reset();
                } else if (referencia_->size() > 8) {
                    recusa(what_, QStringLiteral("referência de caractere inválida no campo em Base64"));
                } else {
                    referencia_->append(c);
                }
                continue;
            }
            if (c == '<') break;
            if (c == '&') {
                referencia_.emplace();
                continue;
            }
            letras.append(c);
        }
        escreve(decoder_.feed(QByteArrayView(letras)));
        return consumido == dados.size();
    }

    void termina() {
        if (referencia_) recusa(what_, QStringLiteral("referência de caractere sem fim no campo em Base64"));
        escreve(decoder_.finish());
    }

    qint64 escritos() const { return escritos_; }

private:
    void aceitaReferencia() {
        const QByteArray r = referencia_->toLower();
        bool ok = false;
        const int codigo = r.startsWith("#x") ? r.mid(2).toInt(&ok, 16) : r.startsWith('#') ? r.mid(1).toInt(&ok) : -1;
        if (!ok || (codigo != 9 && codigo != 10 && codigo != 13 && codigo != 32))
            recusa(what_, QStringLiteral("o campo em Base64 contém a referência \"&%1;\"")
                              .arg(QString::fromLatin1(*referencia_)));
    }

    void escreve(const QByteArray& bytes) {
        if (bytes.isEmpty()) return;
        if (destino_.write(bytes) != bytes.size())
            throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(what_, destino_.errorString()));
        escritos_ += bytes.size();
    }

    QIODevice& destino_;
    const QString& what_;
    core::Base64Decoder decoder_;
    std::optional<QByteArray> referencia_;
    qint64 escritos_ = 0;
};

} // namespace

qint64 decodeBase64Element(QIODevice& envelope, const QString& localName, const QString& namespaceUri,
                           QIODevice& target, const QString& what) {
    QXmlStreamReader reader;
    reader.setNamespaceProcessing(true);
    enum class Estado { Antes, NoCampo, FimDoCampo, Depois } estado = Estado::Antes;
    int depth = 0, depthCampo = 0;
    bool raizVista = false;
    std::optional<Campo> campo;

    // Reads the tokens the reader can make of what it was given so far;
    // `autoFechado`: that piece ended with "/>".
    const auto le = [&](bool autoFechado) {
        while (true) {
            const auto token = reader.readNext();
            switch (token) {
            case QXmlStreamReader::Invalid:
                if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) return;
                recusa(what, QStringLiteral("%1 (linha %2, coluna %3)")
                                 .arg(reader.errorString())
                                 .arg(reader.lineNumber())
                                 .arg(reader.columnNumber()));
            case QXmlStreamReader::DTD:
                recusa(what, QStringLiteral("declarações de tipo de documento (DTD) não são aceitas"));
            case QXmlStreamReader::EntityReference:
                recusa(what, QStringLiteral("referências a entidades não são aceitas"));
            case QXmlStreamReader::StartElement:
                raizVista = true;
                if (++depth > kMaxDepth)
                    recusa(what, QStringLiteral("elementos aninhados além de %1 níveis").arg(kMaxDepth));
                if (estado == Estado::FimDoCampo)
                    recusa(what, QStringLiteral("o campo %1 contém elementos").arg(localName));
                if (estado == Estado::Antes && reader.name() == localName &&
                    (namespaceUri.isEmpty() || reader.namespaceUri() == namespaceUri)) {
                    depthCampo = depth;
                    campo.emplace(target, what);
                    if (autoFechado) {
                        campo->termina();
                        estado = Estado::FimDoCampo;
                        break;
                    }
                    estado = Estado::NoCampo;
                    return; // the bytes after this tag are the field's text
                }
                break;
            case QXmlStreamReader::EndElement:
                if (estado == Estado::FimDoCampo && depth == depthCampo) estado = Estado::Depois;
                --depth;
                break;
            case QXmlStreamReader::Characters:
                if (estado == Estado::FimDoCampo && !reader.isWhitespace())
                    recusa(what, QStringLiteral("o campo %1 contém elementos").arg(localName));
                break;
            default:
                break;
            }
        }
    };

    QByteArray pedaco;
    qsizetype pos = 0;
    while (true) {
        if (pos >= pedaco.size()) {
            pedaco = envelope.read(kPedaco);
            pos = 0;
            if (pedaco.isEmpty()) break;
        }
        const QByteArrayView resto = QByteArrayView(pedaco).sliced(pos);
        if (estado == Estado::NoCampo) {
            qsizetype lidos = 0;
            const bool continua = campo->texto(resto, lidos);
            pos += lidos;
            if (!continua) {
                campo->termina();
                estado = Estado::FimDoCampo;
            }
            continue;
        }
        // A piece ends with each tag, so that the reader never sees past the field's start.
        const qsizetype fimTag = resto.indexOf('>');
        const qsizetype n = fimTag < 0 ? resto.size() : fimTag + 1;
        reader.addData(resto.first(n).toByteArray());
        pos += n;
        le(fimTag > 0 && resto[fimTag - 1] == '/');
    }
    if (envelope.bytesAvailable() > 0 || (!envelope.isSequential() && !envelope.atEnd()))
        throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(what, envelope.errorString()));
    if (estado == Estado::NoCampo || !raizVista || depth != 0)
        recusa(what, QStringLiteral("o documento termina antes do fim"));
    if (estado == Estado::Antes) recusa(what, QStringLiteral("o campo %1 não foi encontrado").arg(localName));
    return campo->escritos();
}

} // namespace zelta::net::xml
