#pragma once

// The outgoing-invoice layouts a library exports for the billed-invoices
// window: each export takes the address of the window's form variable and
// runs its layout; failures (the silent abort included) go on to the
// window's print command. One list serves every library that exports them.

#include "frame/LibraryFrame.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaFrezzo.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaPrimoza.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacen.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacenContinuo.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaCalfora.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaCamdrel.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAurelca.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaVastoro.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAgrelon.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaOmbrel.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaVitamor.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaRibandra.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaTelpo.h"

#define ZELTA_LAYOUTS_NOTA_SAIDA(X) \
    X(ex_impressao_nota_saida_frezzo, ImprimeNotaSaidaFrezzo) \
    X(ex_impressao_nota_saida_frezzocp, ImprimeNotaSaidaFrezzoCP) \
    X(ex_ImpressaoNotaSaidaTelpo, ImprimeNotaSaidaTelpo) \
    X(ex_impressao_nota_saida_quetzo, ImprimeNotaSaidaQuetzo) \
    X(ex_impressao_nota_saida_carnoval, ImprimeNotaSaidaCarnoval) \
    X(ex_impressao_nota_saida_glacen, ImprimeNotaSaidaGlacen) \
    X(ex_impressao_nota_saida_glacen_ravelo, ImprimeNotaSaidaGlacenRavelo) \
    X(ex_impressao_nota_saida_glacen_tavesso, ImprimeNotaSaidaGlacenTavesso) \
    X(ex_impressao_nota_saida_glacen_continuo, ImprimeNotaSaidaGlacenContinuo) \
    X(ex_impressao_nota_saida_sorrada, ImprimeNotaSaidaGlacenSorrada) \
    X(ex_impressao_nota_saida_glacen_morendo, ImprimeNotaSaidaGlacenMorendo) \
    X(ex_impressao_nota_saida_calfora, ImprimeNotaSaidaCalfora) \
    X(ex_impressao_nota_saida_calforanorte, ImprimeNotaSaidaCalforaNorte) \
    X(ex_impressao_nota_saida_camdrel, ImprimeNotaSaidaCamdrel) \
    X(ex_ImpressaoNotaSaidaCamdrelNovo, ImprimeNotaSaidaCamdrelNovo) \
    X(ex_impressao_nota_saida_ribandra, ImprimeNotaSaidaRibandra) \
    X(ex_impressao_nota_saida_aurelca, ImprimeNotaSaidaAurelca) \
    X(ex_impressao_nota_saida_vastoro, ImprimeNotaSaidaVastoro) \
    X(ex_impressao_nota_saida_vitamor, ImprimeNotaSaidaVitamor) \
    X(ex_impressao_nota_saida_ombrel, ImprimeNotaSaidaOmbrel) \
    X(ex_impressao_nota_saida_agrelon, ImprimeNotaSaidaAgrelon) \
    X(ex_ImpressaoNotaSaidaDunvale, ImprimeNotaSaidaDunvale) \
    X(ex_impressao_nota_saida_primoza, ImprimeNotaSaidaPrimoza)

#define ZELTA_EXPORTA_LAYOUT_NOTA_SAIDA(exportacao, rotina) \
    ZELTA_EXPORT void exportacao(zelta::TF_Nota_Faturada** forma) { zelta::layouts::rotina(forma); }

// Expands to one exported function per outgoing layout, and to their rows of
// a library's export table.
#define ZELTA_EXPORTA_LAYOUTS_NOTA_SAIDA() ZELTA_LAYOUTS_NOTA_SAIDA(ZELTA_EXPORTA_LAYOUT_NOTA_SAIDA)
#define ZELTA_ENTRADA_LAYOUT_NOTA_SAIDA(exportacao, rotina) ZELTA_EXPORT_ENTRY(exportacao),
#define ZELTA_ENTRADAS_LAYOUTS_NOTA_SAIDA() ZELTA_LAYOUTS_NOTA_SAIDA(ZELTA_ENTRADA_LAYOUT_NOTA_SAIDA)
