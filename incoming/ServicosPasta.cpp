// What the incoming invoices install when a library carrying them starts.
#include "frame/ServicosPastas.h"
#include "incoming/xmlimport/U_ImportacaoCTeParceiro.h"

namespace zelta {

namespace {

const RegistroBiblioteca kInstala[] = {
    {"importação dos CT-e do Multi CTe como notas de entrada", &RegistraImportacaoCTeParceiro},
};

} // namespace

ZELTA_SERVICOS_PASTA(zelta_incoming, kInstala, {})

} // namespace zelta
