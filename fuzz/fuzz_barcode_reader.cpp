// The serial barcode reader's bytes, in chunks of any size, split into its
// lines; and a settings row of any texts applied to the port settings. No
// line may hold the line end, and the settings must stay ones the port knows.
#include "fuzz/FuzzSupport.h"
#include "payables/paymentmode/U_LeitorCodBar.h"

#include <algorithm>

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    SeparadorPacotes s;
    const size_t passo = size_t(data[0] % 16) + 1;
    for (size_t i = 1; i < size; i += passo) {
        const QByteArray pedaco(reinterpret_cast<const char*>(data + i), qsizetype(std::min(passo, size - i)));
        for (const QString& linha : s.recebe(pedaco))
            if (linha.contains(QLatin1String("\r\n"))) __builtin_trap();
    }
    const QStringList campos = fuzz::text(data + 1, size - 1).split(u'|');
    auto campo = [&campos](int i) { return i < campos.size() ? QVariant(campos.at(i)) : QVariant(); };
    ConfiguracaoLeitor c;
    AplicaParametrosLeitor(c, {campo(0), campo(1), campo(2), campo(3), campo(4), campo(5)});
    if (c.bitsDados < 5 || c.bitsDados > 8) __builtin_trap();
    if (c.velocidade != 9600 && c.velocidade != 2400 && c.velocidade != 4800 && c.velocidade != 14400 &&
        c.velocidade != 19200 && c.velocidade != 38400)
        __builtin_trap();
    return 0;
}
