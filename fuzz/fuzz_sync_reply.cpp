// The manager's reply to a distribution synchronisation, as the incoming
// note reads it: any text (with any delimiter) ends in one outcome and a
// text for the clerk, never a crash; an authentication failure's class never
// reaches the clerk.
#include "fuzz/FuzzSupport.h"
#include "incoming/nfe/ConsultaChaveSefaz.h"

#include <cstdlib>

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    // The first character stands for the installation's delimiter.
    const QString delimitador = texto.left(1);
    const QString resposta = texto.mid(1);
    (void)TConsultaChaveSefaz::Classifica(resposta, delimitador);
    const QString erro = TConsultaChaveSefaz::TextoErro(resposta, delimitador);
    if (erro.contains(QStringLiteral("EXCEPTION,EspdAPIWebAuthenticationException,"))) std::abort();
    return 0;
}
