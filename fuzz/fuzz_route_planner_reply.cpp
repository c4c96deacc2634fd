// The route-planning partner's replies: the success test, the routes of a
// route list, the orders of a route and the state of a trip, read as the
// trip-monitoring window reads them, and the monitoring partner's token.
// No reply may crash a reader; a token refused always says why.
#include "fuzz/FuzzSupport.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Respostas.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString resposta = QString::fromUtf8(fuzz::bytes(data, size));
    (void)roteirizador::Sucesso(200, resposta);
    for (const roteirizador::Rota& r : roteirizador::LeRotas(resposta)) (void)r.km.toString();
    (void)roteirizador::LeItensRota(resposta);
    (void)roteirizador::SituacaoViagem(resposta);
    QString causa;
    for (const QString& membro : {QStringLiteral("access_token"), QStringLiteral("token")})
        if (monitoramento::LeToken(resposta, membro, &causa).isEmpty() && causa.isEmpty()) __builtin_trap();
    return 0;
}
