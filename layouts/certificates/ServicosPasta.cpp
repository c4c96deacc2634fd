// What the certificate window's layouts install when a library carrying them starts.
#include "frame/ServicosPastas.h"
#include "layouts/certificates/ChamadaCertificados.h"

namespace zelta {

namespace {

const RegistroBiblioteca kInstala[] = {
    {"impressão pela janela de certificados para quem chama um leiaute pelo nome",
     &layouts::RegistraChamadoresCertificados},
};

} // namespace

ZELTA_SERVICOS_PASTA(zelta_certificates, kInstala, {})

} // namespace zelta
