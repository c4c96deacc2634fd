// notex: the outgoing fiscal-notes browser with correction letters and fiscal
// events, and the sanitary-certificate and transit-guide print layouts.
// This file is the library's block: its exports, the table that names them
// and what its start-up registers.
#include "edoc/U_ControleTipoDocumento.h"
#include "fiscalnotes/C_PesquisaGlobalXE.h"
#include "fiscalnotes/U_NotasFiscais.h"
#include "frame/LibraryFrame.h"
#include "platform/ui/Application.h"

#include <exception>

ZELTA_EXPORT void DBSync(void*, void* conexao, void*) { zelta::BibliotecaDBSync(conexao); }

ZELTA_EXPORT void LibExit() { zelta::BibliotecaLibExit(); }

// The fiscal-notes browser; `modal` non-zero shows it modally.
ZELTA_EXPORT void Ex_F_NotasFiscais(void*, bool modal) {
    try {
        zelta::ExecutaNotasFiscais(modal);
    } catch (...) {
        if (zelta::Application) zelta::Application->handleException(nullptr, std::current_exception());
    }
}

namespace {

// Every export of the library: what the host may call, and what the
// library's own dispatchers find by name.
const zelta::ExportacaoBiblioteca kExportacoes[] = {
    ZELTA_EXPORT_ENTRY(DBSync),
    ZELTA_EXPORT_ENTRY(LibExit),
    ZELTA_EXPORT_ENTRY(Ex_F_NotasFiscais),
};

// What the start-up installs, in this order, before any export runs.
const zelta::RegistroBiblioteca kRegistros[] = {
    {"gerenciadores de documentos fiscais", &zelta::RegistraGerenciadoresEdoc},
};

// notex's fourth search dialog takes the place the other libraries give their report search.
const zelta::BlocoBiblioteca bloco(QStringLiteral("notex"), kExportacoes, kRegistros,
                                   {&zelta::CriaPesquisaGlobalXE, &zelta::LiberaPesquisaGlobalXE});

} // namespace
