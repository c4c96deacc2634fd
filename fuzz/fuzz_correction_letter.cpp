// The correction letters' readers of outside text: the manager's situation
// and send replies, its error replies, the printers list, and the text a
// clerk types before it goes to the service.
#include "fiscalnotes/RegrasCartaCorrecao.h"
#include "fuzz/FuzzSupport.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    const QString delimitador = size ? QString(QChar(data[0])) : QStringLiteral("|");
    fuzz::tolerateErrors([&] { validaException(texto, delimitador); });
    (void)LeRetornoConsultaCCe(texto, delimitador);
    (void)LeRetornoEnvioCCe(texto, delimitador);
    (void)LeRetornoEnvioCCe(texto, QString());
    (void)ImpressorasEdoc(texto);
    const QString enviado = removeCaracteresEnter(texto);
    // The filter keeps no line break: the service's text is one line.
    if (enviado.contains(u'\n') || enviado.contains(u'\r')) __builtin_trap();
    return 0;
}
