#include "platform/net/XmlBase64.h"

#include "platform/core/Base64.h"
#include "platform/core/Exception.h"
#include "platform/core/PrivateTemp.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QBuffer>
#include <QIODevice>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>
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
    // `guardaFalha`: a refused text is kept as the field's failure instead of raised, and the rest of the text
    // passed over, so that the document's other fields are still read.
    Campo(QIODevice& destino, const QString& what, bool guardaFalha = false)
        : destino_(destino), what_(what), decoder_(what), guardaFalha_(guardaFalha) {}

    // Text of the field; false once its end ('<') is reached, `consumido`
    // telling how much of `dados` was text.
    bool texto(QByteArrayView dados, qsizetype& consumido) {
        if (!falha_.isEmpty()) {
            const qsizetype fim = dados.indexOf('<');
            consumido = fim < 0 ? dados.size() : fim;
            return fim < 0;
        }
        try {
            return leTexto(dados, consumido);
        } catch (const Exception& e) {
            if (!guardaFalha_) throw;
            falha_ = e.message();
            qsizetype resto = 0;
            const bool continua = texto(dados.sliced(consumido), resto);
            consumido += resto;
            return continua;
        }
    }

    void termina() {
        if (!falha_.isEmpty()) return;
        try {
            if (referencia_) recusa(what_, QStringLiteral("referência de caractere sem fim no campo em Base64"));
            escreve(decoder_.finish());
        } catch (const Exception& e) {
            if (!guardaFalha_) throw;
            falha_ = e.message();
        }
    }

    qint64 escritos() const { return escritos_; }
    // Why the field was refused (naming `what`); empty when it was not.
    const QString& falha() const { return falha_; }

private:
    bool leTexto(QByteArrayView dados, qsizetype& consumido) {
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
    bool guardaFalha_;
    QString falha_;
};

// Reads the document from `envelope` with the guarded reader's rules, handing the text of each element named
// `localName` (in `namespaceUri`, any when empty) to the field `abre` makes for it, or reading it as any other
// element when `abre` makes none. `copia`, when given, receives the document without the fields' texts, each
// field's place holding what `abre` wrote there. Answers the fields read.
int percorre(QIODevice& envelope, const QString& localName, const QString& namespaceUri, const QString& what,
             const std::function<Campo*(QByteArray* copia)>& abre, QByteArray* copia) {
    QXmlStreamReader reader;
    reader.setNamespaceProcessing(true);
    enum class Estado { Fora, NoCampo, FimDoCampo } estado = Estado::Fora;
    int depth = 0, depthCampo = 0, campos = 0;
    bool raizVista = false;
    Campo* campo = nullptr;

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
                if (estado == Estado::Fora && reader.name() == localName &&
                    (namespaceUri.isEmpty() || reader.namespaceUri() == namespaceUri)) {
                    campo = abre(autoFechado ? nullptr : copia);
                    if (!campo) break;
                    ++campos;
                    depthCampo = depth;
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
                if (estado == Estado::FimDoCampo && depth == depthCampo) estado = Estado::Fora;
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
        const QByteArray tag = resto.first(n).toByteArray();
        if (copia) copia->append(tag);
        reader.addData(tag);
        pos += n;
        le(fimTag > 0 && resto[fimTag - 1] == '/');
    }
    if (envelope.bytesAvailable() > 0 || (!envelope.isSequential() && !envelope.atEnd()))
        throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(what, envelope.errorString()));
    if (estado == Estado::NoCampo || !raizVista || depth != 0)
        recusa(what, QStringLiteral("o documento termina antes do fim"));
    return campos;
}

// Stands for the field's own name in the failure kept for it, until the reader of the document names it.
const QString kNomeDoCampo = QStringLiteral("\uE000");

} // namespace

qint64 decodeBase64Element(QIODevice& envelope, const QString& localName, const QString& namespaceUri,
                           QIODevice& target, const QString& what) {
    std::optional<Campo> campo;
    percorre(
        envelope, localName, namespaceUri, what,
        [&](QByteArray*) -> Campo* {
            if (campo) return nullptr; // only the first is decoded
            return &campo.emplace(target, what);
        },
        nullptr);
    if (!campo) recusa(what, QStringLiteral("o campo %1 não foi encontrado").arg(localName));
    return campo->escritos();
}

QByteArray Base64Fields::bytes(QStringView place, const QString& what) const {
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    copy(place, destino, what);
    return destino.data();
}

qint64 Base64Fields::copy(QStringView place, QIODevice& target, const QString& what) const {
    if (place.trimmed().isEmpty()) return 0; // a field that came empty or nil
    bool ok = false;
    const qsizetype i = place.trimmed().toLongLong(&ok);
    if (!ok || i < 0 || i >= qsizetype(fields_.size()))
        throw Exception(QStringLiteral("%1 não está entre os campos lidos da resposta").arg(what));
    const Field& f = fields_[std::size_t(i)];
    if (!f.failure.isEmpty()) throw Exception(QString(f.failure).replace(kNomeDoCampo, what));
    QFile origem(spool_);
    if (!origem.open(QIODevice::ReadOnly) || !origem.seek(f.offset))
        throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(what, origem.errorString()));
    qint64 copiados = 0;
    while (copiados < f.length) {
        const QByteArray pedaco = origem.read(std::min(kPedaco, f.length - copiados));
        if (pedaco.isEmpty())
            throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(what, origem.errorString()));
        if (target.write(pedaco) != pedaco.size())
            throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(what, target.errorString()));
        copiados += pedaco.size();
    }
    return copiados;
}

QByteArray decodeBase64Elements(QIODevice& envelope, const QString& localName, const QString& namespaceUri,
                                Base64Fields& fields, const QString& what) {
    // Every field goes into one file of a private folder, one after the other: a page of many fields
    // holds one descriptor and one file, and a field's bytes are found by where they start.
    auto pasta = std::make_unique<QTemporaryDir>();
    if (!pasta->isValid())
        throw Exception(
            QStringLiteral("Não foi possível criar a pasta temporária de %1: %2").arg(what, pasta->errorString()));
    const std::unique_ptr<QFile> spool = core::createNewFile(pasta->filePath(QStringLiteral("campos")));
    std::vector<Base64Fields::Field> lidos;
    std::unique_ptr<Campo> campo;
    const auto fecha = [&] {
        if (!campo) return;
        lidos.back().length = campo->escritos();
        lidos.back().failure = campo->falha();
        campo.reset();
    };
    QByteArray documento;
    percorre(
        envelope, localName, namespaceUri, what,
        [&](QByteArray* copia) -> Campo* {
            fecha();
            if (lidos.size() >= kMaxBase64Fields)
                recusa(what, QStringLiteral("a resposta traz mais de %1 campos %2").arg(kMaxBase64Fields).arg(localName));
            lidos.push_back({spool->pos(), 0, QString()});
            campo = std::make_unique<Campo>(*spool, kNomeDoCampo, true);
            // The field's place in the document holds its number, for the reader of the rest to find it.
            if (copia) copia->append(QByteArray::number(qsizetype(lidos.size() - 1)));
            return campo.get();
        },
        &documento);
    fecha();
    if (!spool->flush())
        throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(what, spool->errorString()));
    spool->close();
    fields.fields_ = std::move(lidos);
    fields.spool_ = spool->fileName();
    fields.folder_ = std::move(pasta);
    return documento;
}

} // namespace zelta::net::xml
