#pragma once
#include "platform/core/LibraryExports.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <span>

class QObject;
template <class T>
class QPointer;

namespace zelta::ui {
class Application;
class Form;
}
namespace zelta::print {
class RDprint;
}
namespace zelta::db {
class Query;
}
namespace zelta {
class TF_Nota_Faturada;
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
} // namespace zelta
namespace zelta::layouts {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
} // namespace zelta::layouts

// What every library does around its windows: the start-up block, binding to
// the host's session (DBSync), unloading (LibExit), showing an entry's main
// window, and finding the library's own exports by name.
//
// This code is linked into each library, so each library has its own
// application object, error form and data module, as the host expects.
namespace zelta {

// Marks a function as one of the library's exports (C names, visible outside the library).
#define ZELTA_EXPORT extern "C" __attribute__((visibility("default")))
// One row of a library's export table: the exact export name, its address
// and what it takes (read from its type, so a row cannot say otherwise).
#define ZELTA_EXPORT_ENTRY(function)                                                                  \
    ::zelta::ExportacaoBiblioteca {                                                                   \
#function, reinterpret_cast < void*>(&(function)), ::zelta::AssinaturaExportacao(&(function)) \
    }

// A trade-bill layout's row: it takes the billed-invoices form as the invoice
// layouts do, but the window's trade-bill command is what calls it.
#define ZELTA_EXPORT_ENTRY_DUPLICATA(function)                                                             \
    ::zelta::ExportacaoBiblioteca {                                                                        \
#function, reinterpret_cast < void*>(&(function)), ::zelta::AssinaturaDuplicata(&(function)) \
    }

using core::ExportSignature;

constexpr ExportSignature AssinaturaExportacao(void (*)()) { return ExportSignature::Housekeeping; }
constexpr ExportSignature AssinaturaExportacao(void (*)(void*, void*, void*)) { return ExportSignature::Housekeeping; }
constexpr ExportSignature AssinaturaExportacao(void (*)(void*, bool)) { return ExportSignature::Window; }
constexpr ExportSignature AssinaturaExportacao(void (*)(QObject*, print::RDprint*)) { return ExportSignature::Printer; }
constexpr ExportSignature AssinaturaExportacao(void (*)(void*, void*, double)) {
    return ExportSignature::IncomingInvoice;
}
constexpr ExportSignature AssinaturaExportacao(void (*)(TF_Nota_Faturada**)) {
    return ExportSignature::BilledInvoicesForm;
}
constexpr ExportSignature AssinaturaDuplicata(void (*)(TF_Nota_Faturada**)) {
    return ExportSignature::BilledInvoicesTradeBill;
}
constexpr ExportSignature AssinaturaExportacao(void (*)(db::Query&, print::RDprint&)) {
    return ExportSignature::SlipQuery;
}
constexpr ExportSignature AssinaturaExportacao(void (*)(layouts::TF_CertificadoInspecao**)) {
    return ExportSignature::CertificateForm;
}
constexpr ExportSignature AssinaturaExportacao(void (*)(layouts::TF_CertificadoInspecaoAvulsa**)) {
    return ExportSignature::StandaloneCertificateForm;
}
constexpr ExportSignature AssinaturaExportacao(void (*)(QPointer<TF_Rel_Nota_Avulsa_Certificado_Inspecao>*)) {
    return ExportSignature::StandaloneNoteDialog;
}
template <class F>
constexpr ExportSignature AssinaturaExportacao(F) {
    return ExportSignature::Other;
}

struct ExportacaoBiblioteca {
    const char* nome;
    void* endereco;
    ExportSignature assinatura = ExportSignature::Unknown;
};

// One thing a library installs at start-up, before any export does its work
// (the fiscal-document managers in their factory, for instance): what it is,
// and the routine of its subsystem that installs it. Each library lists its
// own, so what it carries shows in its block.
struct RegistroBiblioteca {
    const char* nome;
    void (*registra)();
};

// A library's own fourth global search dialog: the start-up block calls
// `cria` right after creating TF_PesquisaGlobal5 (before TF_Erro), LibExit
// calls `libera` in the same place of its order. Each clears and frees the
// library's own reference to the dialog.
struct PesquisaGlobalBiblioteca {
    void (*cria)() = nullptr;
    void (*libera)() = nullptr;
};

// The library's application object (owner of its forms, exception hook).
extern ui::Application* Application;

// Called when the library is loaded: remembers its name, export table,
// start-up registrations and its own fourth search dialog. The start-up block
// itself runs once, before the first export does its work (the host has its
// application object by then, and every global of the library is built).
void CarregaBiblioteca(const QString& nome, std::span<const ExportacaoBiblioteca> exportacoes,
                       std::span<const RegistroBiblioteca> registros = {},
                       PesquisaGlobalBiblioteca quartaPesquisa = {}) noexcept;

// Each library defines one of these after its export table: built when the
// host loads the library, destroyed when the host unloads it.
class BlocoBiblioteca {
public:
    BlocoBiblioteca(const QString& nome, std::span<const ExportacaoBiblioteca> exportacoes,
                    std::span<const RegistroBiblioteca> registros = {},
                    PesquisaGlobalBiblioteca quartaPesquisa = {}) noexcept {
        CarregaBiblioteca(nome, exportacoes, registros, quartaPesquisa);
    }
    ~BlocoBiblioteca();
    BlocoBiblioteca(const BlocoBiblioteca&) = delete;
    BlocoBiblioteca& operator=(const BlocoBiblioteca&) = delete;
};
// The start-up block: application object, error form, data module, the
// short date format "dd/mm/yyyy", then the library's registrations in the
// order listed. Runs once; later calls do nothing.
void IniciaBiblioteca();
bool BibliotecaIniciada();
// Frees the application object and whatever it still owns (the library is
// being unloaded). Does nothing once the process's QApplication is gone.
void FinalizaBiblioteca() noexcept;

// What a form entry does first: when the host has not bound the library with
// DBSync, Database1 opens a connection of its own from its design-time
// parameters (the deployment's development settings), which runs
// Database1AfterConnect. The host is expected to call DBSync first.
void GaranteConexaoBiblioteca();

// The work of the exports DBSync and LibExit.
void BibliotecaDBSync(void* conexao);
void BibliotecaLibExit();

// Registers, for this library, how a caller from outside it (the host) calls
// its exports of one kind; a start-up registration calls it.
void RegistraChamadorExportacao(ExportSignature assinatura, core::ExportCaller chamador);

// The address of one of the library's own exports by its exact name (case
// matters); nullptr when the library has no such export.
void* EnderecoExportacao(const QString& nome);
QStringList NomesExportacoes();
// What the library's start-up registers, by name, in the order it runs them:
// the block's own, then those of the folders it carries.
QStringList NomesRegistros();
// The name the library registered its block under.
const QString& NomeBibliotecaCarregada();

// Shows an entry's main form (created by the entry as an application form).
// Modal: refused with a warning when the server's clock and the local one
// are more than three hours apart, shown modally otherwise, freed in both
// cases. Not modal: shown as it is and left to the application; the clocks
// are read but not compared. Global form references should be QPointers, as
// the form may be freed here.
void ShowLibraryForm(ui::Form* form, bool modal);
void ShowLibraryForm(ui::Form* form, bool modal, const std::function<QDateTime()>& relogioLocal);

} // namespace zelta
