// The invoice list a freight bill carries for its manifest (written by the
// server, read back as numbers) and the observation block of the printed
// form. The text up to the first NUL is the list, the rest the observation.
#include "billing/U_Fretes_CTRC_Regras.h"
#include "fuzz/FuzzSupport.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::splitAtNul(fuzz::bytes(data, size));
    const QString lista = QString::fromUtf8(parts.first);
    if (const auto numeros = fretectrc::NumerosManifesto(lista))
        for (qint64 n : *numeros)
            if (n < 0) __builtin_trap();
    fretectrc::DadosObservacao o;
    o.observacao = QString::fromUtf8(parts.second);
    o.seguradora = lista.left(60);
    o.responsavelSeguro = size ? int(data[0] % 8) : 0;
    const QStringList fatias = fretectrc::FatiasObservacao(fretectrc::TextoObservacao(o));
    if (fatias.size() != 7 || fatias.first().size() > 54) __builtin_trap();
    return 0;
}
