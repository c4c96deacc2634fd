// The fiscal-document manager service's text replies: rows, fields cut by a
// delimiter, the twelve fields of a query row, the service's errors and the
// recipient's XML out of its wrapping.
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc_RetornoNFCe.h"
#include "fuzz/FuzzSupport.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The head is the delimiter the company configured, the rest the reply.
    const auto [head, body] = fuzz::splitAtNul(fuzz::bytes(data, size));
    const QString delimitador = QString::fromUtf8(head.left(4));
    const QString resposta = QString::fromUtf8(body);
    (void)TConexaoManagerEdoc::contemException(resposta);
    for (const QString& linha : TConexaoManagerEdoc::linhas(resposta)) {
        TCortaCampos campos(linha, delimitador);
        TRetornoManager r;
        fuzz::tolerateErrors([&] { (void)lerCamposConsulta(campos, r); });
        (void)campos.proximo();
        (void)campos.resto();
    }
    (void)LimparXMLDestinatario(resposta);
    (void)situacaoRetornoNFCe(delimitador, resposta.left(200));
    return 0;
}
