// The slip service's replies as the slip API reads them: its escapes turned
// back into characters (ReplaceHexToString, HexToString), then the JSON and
// the members it takes. A reply may be refused with the readers' errors,
// never crash them.
#include "fuzz/FuzzSupport.h"
#include "platform/net/Json.h"
#include "receivables/FMXUtils.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString resposta = QString::fromUtf8(fuzz::bytes(data, size));
    fuzz::tolerateErrors([&] { (void)TFMXUtils::HexToString(resposta); });
    fuzz::tolerateErrors([&] {
        const QJsonDocument d = net::json::parse(TFMXUtils::ReplaceHexToString(resposta), QStringLiteral("boletos"));
        for (const char* caminho : {"_dados._sucesso[0].idintegracao", "_dados._falha[0]._erro.erros", "_dados.protocolo",
                                    "_dados[0].situacao", "_dados[0].IdIntegracao"})
            (void)net::json::text(d, QString::fromLatin1(caminho));
    });
    return 0;
}
