/*
 * Ties the export names of the certificate and transit guide layouts to the functions that print
 * them, in one table built on first use. DialogoCertificadoTeste hands that table to
 * CarregaBiblioteca under the name faturex before each test and replaces it with an empty one
 * afterwards. A test then writes one of the names into ZELTA.CONFIG_ZELTA and prints through the
 * dialog, so the text in the configuration and the text in the table have to agree. The sweep test
 * walks the same table, which means a layout added here is printed there as well.
 */
#include "tests/layouts/certframe/DialogoCertificadoTeste.h"

#include "layouts/certframe/U_Impressao_Certificado_Avulso_Calfora.h"
#include "layouts/certframe/U_Impressao_Certificado_Avulso_Curto.h"
#include "layouts/certframe/U_Impressao_Certificado_Avulso_Glacen.h"
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Calfora.h"
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Curta.h"
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Glacen.h"
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Pelorra.h"

namespace zelta::test {

using namespace zelta::layouts;

// The table is a function's static, so it is built once, when the first fixture asks for it, and
// the reference stays good until the program ends. The names are string literals, so their
// pointers can be kept just as long.
const std::vector<ExportacaoBiblioteca>& ExportacoesCertificados() {
    // The cast to void* drops each function's signature, so the compiler no longer notices an
    // entry whose parameters differ from what the caller passes; check that by hand when adding
    // one. The name also steers the sweep test: if it contains "guia" in either case, as in
    // ex_ImpressaoGuiaTransitoPelmark, it is set as the guide and printed with document type 0,
    // otherwise as the certificate with type 1.
    static const std::vector<ExportacaoBiblioteca> tabela{
        {"ex_impressao_certificado_sanitario_glacen", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoGlacen)},
        {"ex_impressao_certificado_sanitario_glacen_sorrada",
         reinterpret_cast<void*>(&ImprimeCertificadoAvulsoGlacenSorrada)},
        {"ex_impressao_certificado_sanitario_glacen_morendo",
         reinterpret_cast<void*>(&ImprimeCertificadoAvulsoGlacenMorendo)},
        {"ex_ImpressaoCertificadoSanitarioGlacenPelorra",
         reinterpret_cast<void*>(&ImprimeCertificadoAvulsoGlacenPelorra)},
        {"ex_impressao_certificado_sanitario_bravia", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoBravia)},
        {"ex_impressao_guia_transito_glacen", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoGlacen)},
        {"ex_impressao_guia_transito_glacen_sorrada",
         reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoGlacenSorrada)},
        {"ex_ImpressaoGuiaTransitoGlacenPelorra", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoGlacenPelorra)},
        {"ex_impressao_guia_transito_brelton", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoBrelton)},
        {"ex_impressao_guia_transito_calfora", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoCalfora)},
        {"ex_impressao_certificado_sanitario_calfora", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoCalfora)},
        {"ex_impressao_certificado_sanitario_graniva", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoGraniva)},
        {"ex_impressao_certificado_sanitario_frezzo", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoFrezzo)},
        {"ex_impressao_certificado_sanitario_aurelca", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoAurelca)},
        {"ex_impressao_certificado_sanitario_calforanorte",
         reinterpret_cast<void*>(&ImprimeCertificadoAvulsoCalforaNorte)},
        {"ex_impressao_certificado_sanitario_pelmark", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoPelmark)},
        {"ex_ImpressaoGuiaTransitoPelmark", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoPelmark)},
        {"ex_impressao_certificado_sanitario_austrena", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoAustrena)},
        {"ex_impressao_certificado_sanitario_ombrel", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoOmbrel)},
        {"ex_impressao_guia_transito_bovanti", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoBovanti)},
        {"ex_impressaoGuiaTransitoWendora", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoWendora)},
        {"ex_impressao_guia_transito_austrena", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoAustrena)},
        {"ex_impressao_guia_transito_wendora_falnesse", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoWendoraFalnesse)},
        {"ex_impressao_certificado_sanitario_tauresa", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoTauresa)},
        {"ex_impressao_certificado_sanitario_avulso_wdxbeef", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoWDXBeef)},
        {"ex_impressao_certificado_sanitario_qzr_alimentos", reinterpret_cast<void*>(&ImprimeCertificadoAvulsoQZRAlimentos)},
        {"ex_impressao_guia_transito_tauresa", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoTauresa)},
        {"ex_impressao_guia_transito_avulso_wdxbeef", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoWDXBeef)},
        {"ex_impressao_guia_transito_qzr_alimentos", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoQZRAlimentos)},
        {"ex_impressao_guia_transito_pelorra", reinterpret_cast<void*>(&ImprimeGuiaTransitoAvulsoPelorra)},
    };
    return tabela;
}

} // namespace zelta::test
