// The receipt query's reply as the NF-e component reads it to keep each
// final note's processed document: every 44-digit key in the input stands
// for a note that was sent. What is kept must be a note that was sent, once,
// in a well-formed nfeProc holding the note as sent and a protocol naming its
// key. Anything else is refused, never a crash.
#include "edoc/ComponentesFiscais_Recibo.h"
#include "fuzz/FuzzSupport.h"
#include "platform/net/Xml.h"

#include <QRegularExpression>
#include <QSet>

#include <cstdlib>

using namespace zelta;

ZELTA_FUZZ_INIT

namespace {

// The first element of that local name under `pai`, in document order.
QDomElement primeiro(const QDomElement& pai, const QString& nome) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString local = e.localName().isEmpty() ? e.tagName().section(u':', -1) : e.localName();
        if (local == nome) return e;
        if (const QDomElement dentro = primeiro(e, nome); !dentro.isNull()) return dentro;
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString resposta = fuzz::text(data, size);
    static const QRegularExpression chave(QStringLiteral("[0-9]{44}"));
    QHash<QString, QString> enviadas;
    for (auto it = chave.globalMatch(resposta); it.hasNext() && enviadas.size() < 64;) {
        const QString c = it.next().captured(0);
        enviadas.insert(c, QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" "
                                          "versao=\"4.00\"/><Signature><SignedInfo><Reference><DigestValue>ZGlnZXN0</DigestValue></Reference>"
                                          "</SignedInfo></Signature></NFe>")
                               .arg(c));
    }
    std::vector<ProcessoNFe> processos;
    try {
        // The signatures are taken as sound: what is fuzzed is the reply.
        processos = processosDoRecibo(resposta, enviadas, [](const QString&, QString*) { return 1; });
    } catch (const Exception&) {
        return 0;
    }
    QSet<QString> vistas;
    for (const ProcessoNFe& p : processos) {
        if (!enviadas.contains(p.chave) || vistas.contains(p.chave)) std::abort();
        vistas.insert(p.chave);
        if (!p.nfeProc.contains(enviadas.value(p.chave))) std::abort(); // the note as sent, byte for byte
        QDomDocument proc;
        try {
            proc = net::xml::parse(p.nfeProc, QStringLiteral("nfeProc gravado"));
        } catch (const std::exception&) {
            std::abort(); // a document kept that no reader can read
        }
        if (proc.documentElement().localName() != u"nfeProc") std::abort();
        const QDomElement prot = primeiro(proc.documentElement(), QStringLiteral("protNFe"));
        if (prot.isNull() || primeiro(prot, QStringLiteral("chNFe")).text().trimmed() != p.chave) std::abort();
    }
    return 0;
}
