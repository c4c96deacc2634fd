// Reading TX2 records and writing them as a layout's XML by field tables.
#include "edoc/ComponentesFiscais_TX2.h"

#include "edoc/ComponentesFiscais_Xml.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <zlib.h>

namespace zelta::componentes {

// A layout field is a name, optionally an underscore and letters, then an underscore and digits:
// "vProd_12" and "vBC_ICMS_12" match, "Formato" and "vProd_I12" do not. leTX2 and escreve both
// rely on this test to tell layout fields, which must be known, from settings, which are skipped.
bool campoDoLeiaute(const QString& nome) {
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9]+(_[A-Za-z]+)?_[0-9]+$"));
    return id.match(nome).hasMatch();
}

// Reads line by line with a stack of open records: "incluirX" pushes, "salvarX" pops, "name=value"
// adds a field to the top one. The artificial root "lote" stays at the bottom, so a stack of size
// 1 means that no record is open. Exactly one document is accepted, and it is returned without the
// root.
TRegistro leTX2(const QString& texto, const QString& grupoDocumento, const QString& documento) {
    TRegistro raiz{QStringLiteral("lote"), {}, {}};
    // The stack points at records stored inside their parents' lists. Appending may move a list's
    // elements, but records are only appended to the innermost open one, or to the document when
    // none is open, and the children of those are already closed and off the stack. Appending
    // anywhere else could leave a pointer dangling.
    QList<TRegistro*> pilha{&raiz};
    int numeroLinha = 0;
    int documentos = 0;
    const auto erro = [&numeroLinha, &documento](const QString& motivo) {
        return Exception(
            QStringLiteral("TX2 do %1 inválido na linha %2: %3").arg(documento).arg(numeroLinha).arg(motivo));
    };
    for (QString linha : texto.split(u'\n')) {
        ++numeroLinha;
        linha = linha.trimmed();
        if (linha.isEmpty()) continue;
        // A line holding an equals sign is a field whatever it begins with; only the others are
        // tried as commands, in either case.
        if (!linha.contains(u'=')) {
            const QString minuscula = linha.toLower();
            if (minuscula.startsWith(QLatin1String("incluir"))) {
                // 7 is the length of "incluir", and the 6 used further down that of "salvar":
                // "incluirItem" opens the group "Item".
                const QString grupo = linha.mid(7);
                const bool documentoAberto = grupo.compare(grupoDocumento, Qt::CaseInsensitive) == 0;
                if (documentoAberto && pilha.size() != 1)
                    throw erro(QStringLiteral("incluir%1 dentro de outro registro").arg(grupoDocumento));
                // The counter moves only for a document's own record, thanks to the short circuit,
                // so the other groups don't count as documents.
                if (documentoAberto && ++documentos > 1)
                    throw erro(QStringLiteral("mais de um %1 no mesmo TX2").arg(documento));
                if (!documentoAberto && raiz.filhos.isEmpty())
                    throw erro(QStringLiteral("%1 fora de um %2").arg(linha, documento));
                // The document's groups follow its own record: they belong to it.
                TRegistro* pai = documentoAberto || pilha.size() > 1 ? pilha.last() : &raiz.filhos.last();
                // After incluirNFe, salvarNFe and incluirItem the stack is back to the root alone,
                // yet Item is added under NFe, the root's last child. An Item opened while another
                // record is open goes under that record instead.
                pai->filhos.append(TRegistro{grupo, {}, {}});
                pilha.append(&pai->filhos.last());
            } else if (minuscula.startsWith(QLatin1String("salvar"))) {
                // A record must be closed by its own name and innermost first. The size test keeps
                // the root from being popped by a stray "salvar".
                if (pilha.size() < 2 || pilha.last()->grupo.compare(linha.mid(6), Qt::CaseInsensitive) != 0)
                    throw erro(QStringLiteral("%1 sem a abertura do registro").arg(linha));
                pilha.removeLast();
            } else {
                throw erro(QStringLiteral("linha sem campo: %1").arg(linha.left(40)));
            }
            continue;
        }
        // Only the first equals sign separates, so "xObs_5=a=b" gives the value "a=b". Empty
        // values are kept here and dropped by escreve.
        const QString campo = linha.section(u'=', 0, 0).trimmed();
        const QString valor = linha.section(u'=', 1).trimmed();
        if (pilha.size() == 1) {
            // Outside the records only the component's settings ("Formato", the taker's e-mails).
            if (campoDoLeiaute(campo)) throw erro(QStringLiteral("campo %1 fora de um %2").arg(campo, documento));
            continue;
        }
        pilha.last()->campos.append({campo, valor});
    }
    // Anything still open at the end means the text was cut short or a "salvar" is missing; the
    // number reported is then that of the last line.
    if (pilha.size() != 1) throw erro(QStringLiteral("registro %1 sem salvar").arg(pilha.last()->grupo));
    if (raiz.filhos.isEmpty())
        throw Exception(
            QStringLiteral("O TX2 não tem nenhum %1 (incluir%2 ... salvar%2).").arg(documento, grupoDocumento));
    return raiz.filhos.first();
}

// Writes one record into `elemento`, calling itself for the child records. The group's table gives
// each field a path and a position, so the XML follows the layout's order whatever the order in
// the TX2. An unknown group, field or child raises rather than being left out silently.
void TEscritorTX2::escreve(const TRegistro& registro, QDomElement elemento) {
    const TTabela* t = tabela_(registro.grupo);
    if (!t)
        throw Exception(
            QStringLiteral("Registro %1 do TX2 não previsto no leiaute %2.").arg(registro.grupo, leiaute_));
    // Each entry carries either a field or a child record, the other pointer being null. The
    // pointers lead into `registro`, which must not change while the entries are in use.
    struct TEntrada {
        int ordem;
        QString caminho;
        const QPair<QString, QString>* campo;
        const TRegistro* filho;
    };
    QList<TEntrada> entradas;
    for (const auto& campo : registro.campos) {
        if (!campoDoLeiaute(campo.first)) continue;
        const auto destino = t->constFind(campo.first.toLower());
        if (destino == t->cend())
            throw Exception(QStringLiteral("Campo %1 do TX2 não previsto no leiaute %2 (registro %3).")
                                .arg(campo.first, leiaute_, registro.grupo));
        // The path "-" marks a field that the layout knows but that is not written. An empty value
        // writes no element at all, rather than an empty one.
        if (destino->caminho == u"-" || campo.second.isEmpty()) continue;
        entradas.append({destino->ordem, destino->caminho, &campo, nullptr});
    }
    for (const TRegistro& filho : registro.filhos) {
        // Child records share the table with the fields under a key with an asterisk, so the group
        // "Item" is looked up as "*item" and can't clash with a field of that name.
        const auto destino = t->constFind(QStringLiteral("*") + filho.grupo.toLower());
        if (destino == t->cend())
            throw Exception(
                QStringLiteral("Registro %1 do TX2 não previsto no leiaute %2 (dentro de %3).")
                    .arg(filho.grupo, leiaute_, registro.grupo));
        if (destino->caminho == u"-") continue;
        entradas.append({destino->ordem, destino->caminho, nullptr, &filho});
    }
    // The sort must be stable: repeated child records have the same position, and only their order
    // in the TX2 keeps the first item ahead of the second.
    std::stable_sort(entradas.begin(), entradas.end(),
                     [](const TEntrada& a, const TEntrada& b) { return a.ordem < b.ordem; });

    // Elements already made for this record, by path, the empty path being the record's own
    // element. A new table for each call gives each repeated record its own inner groups instead
    // of sharing those of the one before.
    QHash<QString, QDomElement> criados;
    criados.insert(QString(), elemento);
    for (const TEntrada& e : entradas) {
        if (e.filho) {
            // A path ending in a slash names a shared container: for "a/b/" the child writes
            // straight into a/b, made at most once. Without the slash, "a/b" makes a new b under
            // the shared a for each child, which is how repeated groups come out.
            if (e.caminho.endsWith(u'/')) {
                escreve(*e.filho, garante(criados, e.caminho.chopped(1)));
            } else {
                QDomElement pai = garante(criados, e.caminho.section(u'/', 0, -2));
                QDomElement parte = doc_.createElement(e.caminho.section(u'/', -1));
                pai.appendChild(parte);
                escreve(*e.filho, parte);
            }
            continue;
        }
        const QString nome = e.caminho.section(u'/', -1);
        QDomElement pai = garante(criados, e.caminho.section(u'/', 0, -2));
        QString valor = e.campo->second;
        // The technical responsible's CSRT id has three digits; the company keeps it as a number.
        if (nome == u"idCSRT" && valor.size() < 3) valor = valor.rightJustified(3, u'0');
        // A last step starting with "@" is an attribute of the element before it: "a/@x" sets x on
        // a. A path that is just "@x" sets it on the record's own element.
        if (nome.startsWith(u'@')) {
            pai.setAttribute(nome.mid(1), valor);
        } else {
            QDomElement campo = doc_.createElement(nome);
            // The value goes in as a text node, so characters such as & and < are escaped when the
            // document is written.
            campo.appendChild(doc_.createTextNode(valor));
            pai.appendChild(campo);
        }
    }
}

// Returns the element of a path, making the missing ones from the top down: for "a/b/c" it makes
// a, then a/b, then a/b/c, and remembers each. The recursion stops at the empty path, so `criados`
// must already hold it, as escreve sees to. A QDomElement is a handle, so the copies returned
// still change the same node.
QDomElement TEscritorTX2::garante(QHash<QString, QDomElement>& criados, const QString& caminho) {
    const auto achado = criados.constFind(caminho);
    if (achado != criados.cend()) return *achado;
    QDomElement pai = garante(criados, caminho.contains(u'/') ? caminho.section(u'/', 0, -2) : QString());
    QDomElement novo = doc_.createElement(caminho.section(u'/', -1));
    pai.appendChild(novo);
    criados.insert(caminho, novo);
    return novo;
}

QByteArray gzip(const QByteArray& dados, const QString& documento) {
    z_stream z{};
    // 31: a gzip wrapper around the deflate stream, as the reception service asks.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Exception(QStringLiteral("Não foi possível compactar %1.").arg(documento));
    // deflateBound gives the largest size the output can reach, so the single deflate call with
    // Z_FINISH can complete without a loop. A result other than Z_STREAM_END means it did not.
    QByteArray saida(static_cast<int>(deflateBound(&z, static_cast<uLong>(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = static_cast<uInt>(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int r = deflate(&z, Z_FINISH);
    // The length is read before deflateEnd, and the result tested after it, so zlib's state is
    // freed on failure too.
    const auto tamanho = static_cast<qsizetype>(z.total_out);
    deflateEnd(&z);
    if (r != Z_STREAM_END) throw Exception(QStringLiteral("Não foi possível compactar %1.").arg(documento));
    saida.truncate(tamanho);
    return saida;
}

// Type and entity declarations are refused by searching the text before the parser sees it, so no
// entity is ever expanded. The search doesn't look at context: the same words inside a comment or
// CDATA are refused as well.
QDomDocument leXml(const QString& texto, const QString& origem) {
    if (texto.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive) ||
        texto.contains(QLatin1String("<!ENTITY"), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("%1: XML com declarações de tipo não é aceito.").arg(origem));
    try {
        return net::xml::parse(texto, origem + QStringLiteral(": XML"));
    } catch (const net::XmlError& e) {
        throw Exception(e.message());
    }
}

// Returns the digest written in the document's signature, or an empty string when the XML can't be
// read, there is no digest, `verifica` is null or it returns less than 1. It doesn't raise for XML
// that leXml refuses, so callers take empty as "not proven".
QString digestVerificado(const QString& documento, TVerificaAssinatura verifica) {
    QDomDocument doc;
    try {
        doc = leXml(documento, QStringLiteral("Documento assinado"));
    } catch (const Exception&) {
        return {};
    }
    // The document's own signature beside its signed part; a document kept
    // inside its processed form (NFe in nfeProc) has it one level down.
    QDomElement assinatura;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (nomeLocal(e) == u"Signature") assinatura = e;
    if (assinatura.isNull()) assinatura = primeiro(doc.documentElement(), QStringLiteral("Signature"));
    // Base64 may be broken over lines: "ab", a line break and "cd" become "ab cd" and then "abcd".
    // The digVal values compared with it get the same treatment, otherwise equal digests could
    // differ by their spacing.
    const QString digest = primeiro(primeiro(assinatura, QStringLiteral("Reference")), QStringLiteral("DigestValue"))
                               .text()
                               .simplified()
                               .remove(u' ');
    // The text alone could be a copy changed after signing: its signature must still hold.
    if (digest.isEmpty() || !verifica || verifica(documento, nullptr) < 1) return {};
    return digest;
}

bool protocoloDaCopia(const QDomElement& protocolo, const QString& documento, TVerificaAssinatura verifica) {
    const QString digVal = primeiro(protocolo, QStringLiteral("digVal")).text().simplified().remove(u' ');
    // The test for an empty digVal comes first because digestVerificado also returns empty on
    // failure; without it, a protocol with no digest would match a document that could not be
    // verified.
    return !digVal.isEmpty() && digVal == digestVerificado(documento, verifica);
}

// Three answers: empty when the file holds no readable authorised document, "-" when it is
// authorised but its protocol names no digest, else the digest. Only cStat 100 and 150 count, so a
// file kept with another result may still be replaced.
QString digestAutorizadoGuardado(const QString& arquivo, const QString& tagProtocolo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QDomDocument doc;
    try {
        doc = leXml(QString::fromUtf8(f.readAll()), QStringLiteral("Documento guardado"));
    } catch (const Exception&) {
        return {};
    }
    const QDomElement prot = primeiro(doc.documentElement(), tagProtocolo);
    const QString cStat = primeiro(prot, QStringLiteral("cStat")).text().trimmed();
    if (cStat != u"100" && cStat != u"150") return {};
    const QString digVal = primeiro(prot, QStringLiteral("digVal")).text().simplified().remove(u' ');
    // An authorised document kept before digests were compared still is one: never replaced.
    return digVal.isEmpty() ? QStringLiteral("-") : digVal;
}

// Returns true when `arquivo` holds this copy with its protocol, whether written now or before.
// False leaves the file as it was: no protocol, a cStat not to be kept, another key, another
// digest, or a different authorised copy already there. It raises when the reply itself can't be
// read.
bool gravaDocumentoProcessado(const TDocumentoProcessado& d, const QString& resposta, const QString& arquivo) {
    const QDomDocument ret = leXml(resposta, QStringLiteral("Retorno do ") + d.nome);
    const QDomElement prot = primeiro(ret.documentElement(), d.protocolo);
    if (prot.isNull()) return false;
    const QString cStat = primeiro(prot, QStringLiteral("cStat")).text().trimmed();
    if (!d.guardados.contains(cStat) || primeiro(prot, d.chaveTag).text().trimmed() != d.chave) return false;
    // The protocol is this copy's only when it names this copy's digest.
    if (!protocoloDaCopia(prot, d.documento, d.verifica)) return false;
    const QString guardado = digestAutorizadoGuardado(arquivo, d.protocolo);
    // An authorised file is not written again. "-" equals no Base64 digest, so a file without one
    // gives false here.
    if (!guardado.isEmpty())
        return guardado == primeiro(prot, QStringLiteral("digVal")).text().simplified().remove(u' ');
    const qsizetype p0 = resposta.indexOf(u'<' + d.protocolo);
    const QString fecho = QStringLiteral("</") + d.protocolo + u'>';
    const qsizetype p1 = resposta.indexOf(fecho);
    // The protocol as the authority sent it, when the text cut is that very
    // element, whole; a name in a comment or CDATA before it, or a nested one,
    // would cut a piece that breaks the document kept: the element read is kept then.
    QString protocolo = textoElemento(prot);
    if (p0 >= 0 && p1 > p0) {
        // The cut includes the closing tag: with p0 at 100, p1 at 400 and the 10 characters of
        // "</protNFe>", it takes 310 characters from 100 on.
        const QString cortado = resposta.mid(p0, p1 + fecho.size() - p0);
        try {
            const QDomElement lido = leXml(cortado, QStringLiteral("Protocolo do ") + d.nome).documentElement();
            if (nomeLocal(lido) == d.protocolo && primeiro(lido, d.chaveTag).text().trimmed() == d.chave &&
                primeiro(lido, QStringLiteral("cStat")).text().trimmed() == cStat &&
                primeiro(lido, QStringLiteral("digVal")).text() == primeiro(prot, QStringLiteral("digVal")).text())
                protocolo = cortado;
        } catch (const Exception&) {
            // Not an element of its own: the one read stands.
        }
    }
    // The signed document goes in as text, not through the parser and back, since its signature
    // covers its exact content. For the same reason it must come without an XML declaration, which
    // is not allowed inside an element.
    const QString proc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 versao=\"%2\" xmlns=\"%3\">%4%5</%1>")
                             .arg(d.proc, d.versao, d.ns, d.documento, protocolo);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    core::writeFileWhole(arquivo, proc.toUtf8());
    return true;
}

// The code that applies to this document: the protocol's when there is one, else the reply's own.
// A reply with cStat 104 at the top and 100 in the protocol gives "100". A protocol that names
// another key gives empty, not the top code, which would say nothing about this document.
QString codigoDoDocumento(const QString& resposta, const QString& tagProtocolo, const QString& chaveTag,
                          const QString& chave) {
    QDomDocument ret;
    try {
        ret = leXml(resposta, QStringLiteral("Retorno"));
    } catch (const Exception&) {
        return {};
    }
    const QDomElement prot = primeiro(ret.documentElement(), tagProtocolo);
    if (!prot.isNull()) {
        const QString ch = primeiro(prot, chaveTag).text().trimmed();
        return ch.isEmpty() || ch == chave ? primeiro(prot, QStringLiteral("cStat")).text().trimmed() : QString();
    }
    // Only direct children of the root are looked at, so a cStat deeper down is not mistaken for
    // the reply's own.
    for (QDomElement e = ret.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (nomeLocal(e) == u"cStat") return e.text().trimmed();
    return {};
}

// Stores the signed text with a declaration in front, which copiaAssinada leaves out again, so
// what was stored and what is read back are the same text.
void guardaCopiaAssinada(const QString& arquivoProcessado, const QString& documento) {
    const QString arquivo = arquivoCopiaAssinada(arquivoProcessado);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    core::writeFileWhole(arquivo, (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + documento).toUtf8());
}

QString copiaAssinada(const QString& arquivoProcessado, const QString& raiz) {
    QFile f(arquivoCopiaAssinada(arquivoProcessado));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString texto = QString::fromUtf8(f.readAll());
    // Cuts from the first opening of `raiz` to its last closing, without parsing, so the signed
    // text comes back unchanged. A missing or incomplete file gives an empty string.
    const qsizetype inicio = texto.indexOf(u'<' + raiz);
    const QString fecho = QStringLiteral("</") + raiz + u'>';
    const qsizetype fim = texto.lastIndexOf(fecho);
    return inicio >= 0 && fim > inicio ? texto.mid(inicio, fim + fecho.size() - inicio) : QString();
}

// Settles the signed copy after a reply. It is removed once the processed document holds it, or
// when the reply to a sending refuses it; a refusal in a query's reply (`envio` false) leaves it.
// The processed file is written first, so if that raises, the copy is still there.
bool resolveCopiaAssinada(const TDocumentoProcessado& d, const QString& resposta, const QString& arquivoProcessado,
                          bool envio) {
    const bool guardado = gravaDocumentoProcessado(d, resposta, arquivoProcessado);
    if (guardado || (envio && copiaRecusada(codigoDoDocumento(resposta, d.protocolo, d.chaveTag, d.chave))))
        QFile::remove(arquivoCopiaAssinada(arquivoProcessado));
    return guardado;
}

// An empty code, as from an unreadable reply, is not a refusal, so in doubt the copy is kept. A
// sending answered with 204 keeps it too, while one answered with 539 drops it. A code missing
// from this list lets the copy be deleted.
bool copiaRecusada(const QString& cStat) {
    static const QStringList vivos{QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("103"),
                                   QStringLiteral("105"), QStringLiteral("204")};
    return !cStat.isEmpty() && !vivos.contains(cStat);
}

} // namespace zelta::componentes
