// Slip and utility-bill codes as typed, pasted or read by the barcode reader:
// the length and check-digit tests, the utility-bill split, the typed-line
// block check and the filling of a layout whose positions come from the input.
// None may throw or read outside the code.
#include "fuzz/FuzzSupport.h"
#include "payables/paymentmode/U_CodigoBarraBoleto.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const QString codigo = fuzz::text(data + 4, size - 4);
    (void)VerificaCodigoBoleto(codigo, false);
    (void)VerificaCodigoBoleto(codigo, true);
    // A typed line of any length converts without reading outside it.
    if (VerificaLinhaDigitavelBoleto(codigo).isEmpty() && LinhaDigitavelParaCodigoBarrasBoleto(codigo).size() != 44)
        __builtin_trap();
    (void)ModalidadeTestaCodigoBoleto(int(data[0]) * 3, data[1] & 1, codigo.left(3));
    TCodBarFEBRABAN r;
    if (DecompoeCodigoBarraFEBRABAN(codigo, QDate(2020, 1, 1), r).isEmpty() && r.linhaDigitavel().size() != 48 &&
        codigo.size() == 44)
        __builtin_trap();
    (void)VerificaVencimentoCodigoBarra(codigo, QDate(2020, 1, 1));
    (void)VerificaBlocoLinhaDigitavel(codigo.left(12), codigo.mid(12, 12));
    const QList<CampoLeiaute> campos = {{QStringLiteral("NOSSO_NUMERO"), int(int8_t(data[0])), int(int8_t(data[1]))},
                                        {QStringLiteral("VALOR_DOCUMENTO"), int(data[2] % 50), int(data[3] % 16)},
                                        {QStringLiteral("VALOR"), int(data[1] % 50), int(data[0] % 12)},
                                        {QStringLiteral("VALOR_DOCUMENTO"), int(data[3] % 50), int(data[2] % 5)},
                                        {QStringLiteral("DATA_VENCIMENTO_BOLETO"), int(data[2] % 40), 10}};
    const auto tipo = [](const QString& nome) {
        if (nome.startsWith(QLatin1String("VALOR"))) return TipoColunaBoleto::Numero;
        if (nome.startsWith(QLatin1String("DATA"))) return TipoColunaBoleto::Data;
        return TipoColunaBoleto::Texto;
    };
    const PreenchimentoLeiaute p = PreencheLeiauteBoleto(codigo, campos, tipo);
    // All columns or none.
    if (!p.mensagem.isEmpty() && !p.valores.isEmpty()) __builtin_trap();
    return 0;
}
