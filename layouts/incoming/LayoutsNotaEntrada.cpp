// The incoming-invoice layouts by the names of their exports.
#include "layouts/incoming/U_LayoutNotaEntrada.h"
#include "layouts/incoming/U_NotaEntradaAgrelon.h"
#include "layouts/incoming/U_NotaEntradaAurelca.h"
#include "layouts/incoming/U_NotaEntradaBreltonsQuessaly.h"
#include "layouts/incoming/U_NotaEntradaCamdrel.h"
#include "layouts/incoming/U_NotaEntradaDunvale.h"
#include "layouts/incoming/U_NotaEntradaFrezzoCP.h"
#include "layouts/incoming/U_NotaEntradaGlacen.h"
#include "layouts/incoming/U_NotaEntradaGlacenRavelo.h"
#include "layouts/incoming/U_NotaEntradaGlacenTavesso.h"
#include "layouts/incoming/U_NotaEntradaOspra.h"
#include "layouts/incoming/U_NotaEntradaWendora.h"
#include "layouts/incoming/U_NotaEntradaVelumia.h"

namespace zelta::layouts {

namespace {

// Maps the export name of an incoming-invoice layout to the routine that prints it. The table is
// fixed at compile time and private to this translation unit, so LayoutNotaEntradaPorExportacao is
// the way in: it takes a name, walks the table and hands back the routine without calling it. A
// new layout needs a row here, or a search for its name finds nothing.
struct LayoutExportado {
    const char* exportacao;
    RotinaNotaEntrada rotina;
};

// Ospra has no export: it prints only what Carnoval and Telpo hand it.
const LayoutExportado kLayouts[] = {
    {"ex_imprime_nota_entrada_glacen_ravelo", &ImprimeNotaEntradaGlacenRavelo},
    {"ex_imprime_nota_entrada_glacen_tavesso", &ImprimeNotaEntradaGlacenTavesso},
    {"ex_imprime_nota_entrada_glacen", &ImprimeNotaEntradaGlacen},
    {"ex_imprime_nota_entrada_glacen_continuo", &ImprimeNotaEntradaGlacenContinuo},
    {"ex_imprime_nota_entrada_glacen_sorrada", &ImprimeNotaEntradaGlacenSorrada},
    {"ex_imprime_nota_entrada_glacen_morendo", &ImprimeNotaEntradaGlacenMorendo},
    {"ex_imprime_nota_entrada_carnoval", &ImprimeNotaEntradaCarnoval},
    {"ex_ImprimeNotaEntradaTelpo", &ImprimeNotaEntradaTelpo},
    {"ex_ImpressaoNotaEntradaBreltonsQuessaly", &ImprimeNotaEntradaBreltonsQuessaly},
    {"ex_ImpressaoNotaEntradaDunvale", &ImprimeNotaEntradaDunvale},
    {"ex_imprime_nota_entrada_frezzoCP", &ImprimeNotaEntradaFrezzoCP},
    {"ex_imprime_nota_entrada_wendora", &ImprimeNotaEntradaWendora},
    {"ex_imprime_nota_entrada_velumia", &ImprimeNotaEntradaVelumia},
    {"ex_imprime_nota_entrada_aurelca", &ImprimeNotaEntradaAurelca},
    {"ex_imprime_nota_entrada_vastoro", &ImprimeNotaEntradaVastoro},
    {"ex_imprime_nota_entrada_camdrel", &ImprimeNotaEntradaCamdrel},
    {"ex_ImprimeNotaEntradaCamdrelNovo", &ImprimeNotaEntradaCamdrelNovo},
    {"ex_imprime_nota_entrada_agrelon", &ImprimeNotaEntradaAgrelon},
};

} // namespace

// The comparison is exact and case-sensitive, and the first matching row wins. The names mix two
// spellings: "ex_imprime_nota_entrada_glacen" is found, while "ex_ImprimeNotaEntradaGlacen" is
// not.
RotinaNotaEntrada LayoutNotaEntradaPorExportacao(const QString& exportacao) {
    for (const LayoutExportado& l : kLayouts)
        if (exportacao == QLatin1String(l.exportacao)) return l.rotina;
    // An unknown name gives a null pointer and not an exception, so the result has to be tested
    // before it is called.
    return nullptr;
}

} // namespace zelta::layouts
