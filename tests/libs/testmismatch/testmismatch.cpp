// A library whose export table disagrees with its exports both ways, so the
// export-table check can be shown to catch either mistake.
#include "frame/LibraryFrame.h"

ZELTA_EXPORT void DBSync(void*, void* conexao, void*) { zelta::BibliotecaDBSync(conexao); }

ZELTA_EXPORT void LibExit() { zelta::BibliotecaLibExit(); }

// Exported, but left out of the table: the library's dispatchers cannot find it.
ZELTA_EXPORT void ex_fora_da_tabela(void*, bool) {}

namespace {

// In the table, but not exported: the host cannot find it.
void ex_so_na_tabela(void*, bool) {}

const zelta::ExportacaoBiblioteca kExportacoes[] = {
    ZELTA_EXPORT_ENTRY(DBSync),
    ZELTA_EXPORT_ENTRY(LibExit),
    ZELTA_EXPORT_ENTRY(ex_so_na_tabela),
};

const zelta::BlocoBiblioteca bloco(QStringLiteral("zelta_testmismatch"), kExportacoes);

} // namespace
