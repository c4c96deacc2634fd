// The SAT service's text replies of a point of sale: the rows cut by the
// company's delimiter, the send reply (protocol, key, status, text), the
// offline query reply (key, status, emission date and time, number, text)
// and the cancellation reply (protocol, status, text), and the extract address of a PDF-mode print
// reply checked against the PDV's service.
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
    RespostaSAT envio;
    fuzz::tolerateErrors([&] { (void)TSAT::lerRespostaEnvio(resposta, delimitador, envio); });
    fuzz::tolerateErrors([&] { (void)TSAT::lerRespostaConsulta(resposta, delimitador, consulta); });
    fuzz::tolerateErrors([&] { TSAT::lerRespostaCancelamento(resposta, delimitador, cancelamento); });
    fuzz::tolerateErrors([&] { TSAT::VerificarExcecaoRetorno(resposta, delimitador); });
    (void)TSAT::enderecoPdf(resposta, TSAT::enderecoServico(delimitador, QStringLiteral("8078")));
    (void)TSAT::enderecoPdf(resposta, QStringLiteral("http://127.0.0.1:8078"));
    return 0;
}
