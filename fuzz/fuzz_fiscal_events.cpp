// The fiscal events of an NF-e: the tax authority's situation reply and the
// manager's event records, as the events query reads them.
#include "fiscalnotes/U_EventosNFe.h"
#include "fuzz/FuzzSupport.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    fuzz::tolerateErrors([&] {
        TRetEventos eventos;
        LerRetornoEventosNFe(texto, eventos);
    });
    for (const QStringList& campos : RegistrosEventosManager(texto, size ? QChar(data[0]) : QChar(u'|')))
        for (const QString& campo : campos) (void)ParteNomeArquivo(campo);
    fuzz::tolerateErrors([&] {
        QString nome;
        RetornaDescricaoTipoEvento(texto.left(12), nome);
    });
    return 0;
}
