// The risk-management partner's replies: the object test, the partner codes
// and the message lists, read as the trip-monitoring window reads them. No
// reply may crash a reader.
#include "fuzz/FuzzSupport.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Respostas.h"
#include "integration/rest/Integracao.API.Comum.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString resposta = QString::fromUtf8(fuzz::bytes(data, size));
    (void)gerenciadoraRisco::Objeto(resposta);
    for (const char* membro : {"codigo", "codigo_embarcador", "cod_viagem"}) {
        (void)gerenciadoraRisco::Codigo(resposta, QString::fromLatin1(membro));
        (void)getCamposJsonString(resposta, QString::fromLatin1(membro));
    }
    (void)gerenciadoraRisco::Mensagens(resposta, QStringLiteral("mensagem"));
    (void)gerenciadoraRisco::Mensagens(resposta, QStringLiteral("error"));
    return 0;
}
