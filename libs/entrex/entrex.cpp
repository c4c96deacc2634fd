// entrex: the incoming-invoice entry points (current and earlier form
// families) and the incoming-invoice print layouts of the customer firms.
// This file is the library's block: its exports, the table that names them
// and what its start-up registers.
#include "edoc/U_ControleTipoDocumento.h"
#include "frame/LibraryFrame.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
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
#include "layouts/incoming/U_NotaEntradaVelumia.h"
#include "layouts/incoming/U_NotaEntradaWendora.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/ui/Application.h"

#include <QObject>
#include <exception>

ZELTA_EXPORT void DBSync(void*, void* conexao, void*) { zelta::BibliotecaDBSync(conexao); }

ZELTA_EXPORT void LibExit() { zelta::BibliotecaLibExit(); }

// The incoming-invoice list of the earlier family; `modal` non-zero shows it modally.
ZELTA_EXPORT void executa_nota_entrada(void*, bool modal) {
    try {
        zelta::ExecutaNotaEntrada(modal);
    } catch (...) {
        if (zelta::Application) zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// The incoming-invoice list of the current family; `modal` non-zero shows it modally.
ZELTA_EXPORT void Ex_F_Nota_Entrada_Novo(void*, bool modal) {
    try {
        zelta::ExecutaNotaEntradaNovo(modal);
    } catch (...) {
        if (zelta::Application) zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// Incoming-invoice layouts: (owner, printer component, invoice id). A failure
// or the silent abort goes on to the caller's handler, so a caller never takes
// an invoice that did not print for a printed one.
namespace {

void imprimeNotaEntrada(zelta::layouts::RotinaNotaEntrada layout, void* owner, void* impressora, double nota) {
    zelta::GaranteConexaoBiblioteca();
    layout(static_cast<QObject*>(owner), static_cast<zelta::print::RDprint*>(impressora), nota);
}

} // namespace

ZELTA_EXPORT void ex_imprime_nota_entrada_glacen_ravelo(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaGlacenRavelo, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_glacen_tavesso(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaGlacenTavesso, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_glacen(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaGlacen, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_glacen_continuo(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaGlacenContinuo, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_glacen_sorrada(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaGlacenSorrada, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_glacen_morendo(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaGlacenMorendo, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_carnoval(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaCarnoval, owner, impressora, nota);
}
ZELTA_EXPORT void ex_ImprimeNotaEntradaTelpo(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaTelpo, owner, impressora, nota);
}
ZELTA_EXPORT void ex_ImpressaoNotaEntradaBreltonsQuessaly(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaBreltonsQuessaly, owner, impressora, nota);
}
ZELTA_EXPORT void ex_ImpressaoNotaEntradaDunvale(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaDunvale, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_frezzoCP(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaFrezzoCP, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_velumia(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaVelumia, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_aurelca(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaAurelca, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_vastoro(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaVastoro, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_camdrel(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaCamdrel, owner, impressora, nota);
}
ZELTA_EXPORT void ex_ImprimeNotaEntradaCamdrelNovo(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaCamdrelNovo, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_agrelon(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaAgrelon, owner, impressora, nota);
}
ZELTA_EXPORT void ex_imprime_nota_entrada_wendora(void* owner, void* impressora, double nota) {
    imprimeNotaEntrada(&zelta::layouts::ImprimeNotaEntradaWendora, owner, impressora, nota);
}

namespace {

// Every export of the library: what the host may call, and what the
// library's own dispatchers find by name.
const zelta::ExportacaoBiblioteca kExportacoes[] = {
    ZELTA_EXPORT_ENTRY(DBSync),
    ZELTA_EXPORT_ENTRY(LibExit),
    ZELTA_EXPORT_ENTRY(executa_nota_entrada),
    ZELTA_EXPORT_ENTRY(Ex_F_Nota_Entrada_Novo),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_glacen_ravelo),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_glacen_tavesso),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_glacen),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_glacen_continuo),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_glacen_sorrada),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_glacen_morendo),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_carnoval),
    ZELTA_EXPORT_ENTRY(ex_ImprimeNotaEntradaTelpo),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoNotaEntradaBreltonsQuessaly),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoNotaEntradaDunvale),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_frezzoCP),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_velumia),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_wendora),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_aurelca),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_vastoro),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_camdrel),
    ZELTA_EXPORT_ENTRY(ex_ImprimeNotaEntradaCamdrelNovo),
    ZELTA_EXPORT_ENTRY(ex_imprime_nota_entrada_agrelon),
};

// The start-up installs what the folders the library carries bring
// (libs/CMakeLists.txt); the block adds nothing of its own.
const zelta::BlocoBiblioteca bloco(QStringLiteral("entrex"), kExportacoes);

} // namespace
