// The authority's replies as the fiscal components read them (the guarded
// reader of the EPEC, EnviarNF, ConsultarRecibo and TX2 replies) and keep
// them: a reply whose protocol is the document's has the authorised document
// written with it, and what is written must be a well-formed document whose
// protocol names that key. Anything else is refused, never a crash.
#include "edoc/ComponentesFiscais_TX2.h"
#include "edoc/ComponentesFiscais_Xml.h"
#include "fuzz/FuzzSupport.h"
#include "platform/net/Xml.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace zelta;

ZELTA_FUZZ_INIT

namespace {

const QString kChave = QStringLiteral("50260302467183000185570010000077311100077319");

componentes::TDocumentoProcessado descritor(const char* nome, const char* raiz, const char* protocolo,
                                            const char* chaveTag, const char* proc, const char* ns) {
    const QString n = QString::fromLatin1(ns);
    return {QString::fromLatin1(nome),
            QStringLiteral("<%1 xmlns=\"%2\"><inf Id=\"%3\"/><Signature><SignedInfo><Reference><DigestValue>"
                           "ZGlnZXN0</DigestValue></Reference></SignedInfo></Signature></%1>")
                .arg(QString::fromLatin1(raiz), n, kChave),
            kChave,
            QString::fromLatin1(protocolo),
            QString::fromLatin1(chaveTag),
            QString::fromLatin1(proc),
            n,
            QStringLiteral("4.00"),
            {QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("110"), QStringLiteral("301")},
            // The signature is taken as sound: what is fuzzed is the reply.
            [](const QString&, QString*) { return 1; }};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir pasta;
    const QString resposta = fuzz::text(data, size);
    for (const char* origem : {"EnviarNF", "ConsultarRecibo", "Retorno do EPEC"})
        fuzz::tolerateErrors([&] { (void)componentes::leXml(resposta, QString::fromLatin1(origem)); });
    static const componentes::TDocumentoProcessado descritores[] = {
        descritor("CT-e", "CTe", "protCTe", "chCTe", "cteProc", "http://www.portalfiscal.inf.br/cte"),
        descritor("MDF-e", "MDFe", "protMDFe", "chMDFe", "mdfeProc", "http://www.portalfiscal.inf.br/mdfe"),
        descritor("NF-e", "NFe", "protNFe", "chNFe", "nfeProc", "http://www.portalfiscal.inf.br/nfe")};
    for (const auto& d : descritores) {
        const QString arquivo = pasta.filePath(d.proc + QStringLiteral(".xml"));
        QFile::remove(arquivo);
        bool gravou = false;
        fuzz::tolerateErrors([&] { gravou = componentes::gravaDocumentoProcessado(d, resposta, arquivo); });
        if (!gravou) continue;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) std::abort();
        QDomDocument escrito;
        try {
            escrito = net::xml::parse(f.readAll(), QStringLiteral("documento gravado"));
        } catch (const std::exception&) {
            std::abort(); // a document kept that no reader can read
        }
        // The protocol kept is the one for this key.
        const QDomElement protocolo = componentes::primeiro(escrito.documentElement(), d.protocolo);
        if (protocolo.isNull() || componentes::primeiro(protocolo, d.chaveTag).text().trimmed() != d.chave)
            std::abort();
    }
    return 0;
}
