// What a serial cheque reader sends, cut into reads at the input's own
// points: the framing must never keep more than one packet's worth of bytes,
// and every packet text splits into fields that lie inside the cleaned line.
#include "fuzz/FuzzSupport.h"
#include "receivables/U_LeitorCheque.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QByteArray entrada = fuzz::bytes(data + 1, size - 1);
    const qsizetype passo = qMax<qsizetype>(1, data[0] % 64);
    TPacoteLeitorCheque pacotes;
    for (qsizetype i = 0; i < entrada.size(); i += passo) {
        for (const QString& texto : pacotes.adiciona(entrada.mid(i, passo))) {
            if (texto.size() > TPacoteLeitorCheque::kTamanhoMaximo) __builtin_trap();
            const LinhaCheque l = SeparaLinhaCheque(texto);
            if (l.banco.size() > 3 || l.agencia.size() > 4 || l.cheque.size() > 6 || l.conta.size() > 6 ||
                l.codigoBarra.size() > texto.size())
                __builtin_trap();
        }
    }
    (void)SeparaLinhaCheque(fuzz::text(data, size));
    (void)DispositivoPortaSerial(fuzz::text(data, size));
    return 0;
}
