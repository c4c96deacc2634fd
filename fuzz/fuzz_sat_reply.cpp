// The SAT service's text replies of a point of sale: the rows cut by the
// company's delimiter, the query reply (status, key, number, series, text)
// and the cancellation reply.
#include "fuzz/FuzzSupport.h"
#include "invoices/sat/U_SAT.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The head is the delimiter the company configured, the rest the reply.
    const auto [head, body] = fuzz::splitAtNul(fuzz::bytes(data, size));
    const QString delimitador = QString::fromUtf8(head.left(4));
    const QString resposta = QString::fromUtf8(body);
    (void)TSAT::camposResposta(resposta, delimitador);
    TRetornoManager consulta, cancelamento;
    fuzz::tolerateErrors([&] { (void)TSAT::lerRespostaConsulta(resposta, delimitador, consulta); });
    fuzz::tolerateErrors([&] { TSAT::lerRespostaCancelamento(resposta, delimitador, cancelamento); });
    return 0;
}
