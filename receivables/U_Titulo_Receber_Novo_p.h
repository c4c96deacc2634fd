#pragma once
// The receivable-titles browser's list statement (private to receivables).
namespace zelta::titulo_receber_novo {

// Every title with what the list shows of it; its optional blocks come off.
extern const char* const kSqlTitulo;

} // namespace zelta::titulo_receber_novo
