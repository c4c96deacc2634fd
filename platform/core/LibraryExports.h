#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The export tables of the libraries loaded into this process, by library
// name. Each library registers its own table when it is loaded and withdraws
// it when it is unloaded, so the host and its checks can see what a library
// finds by name without reading the library's file.
namespace zelta::core {

// What an export takes, so a caller that knows it only by name calls it
// with its own argument list.
enum class ExportSignature {
    Unknown,
    Housekeeping,              // DBSync, LibExit
    Window,                    // (void* owner, bool modal)
    Printer,                   // (QObject* owner, RDprint* printer): the invoices under key 0 of the selection
    IncomingInvoice,           // (void* owner, void* printer, double invoice id)
    BilledInvoicesForm,        // (TF_Nota_Faturada**): called by the billed-invoices window
    CertificateForm,           // (TF_CertificadoInspecao**): called by the certificate window
    StandaloneCertificateForm, // (TF_CertificadoInspecaoAvulsa**)
    StandaloneNoteDialog,      // (QPointer<TF_Rel_Nota_Avulsa_Certificado_Inspecao>*)
    Other,
};

// Registers (or replaces) the export names of `library`, with what each
// takes (`signatures` in the order of `exports`; missing ones are unknown).
void registerLibraryExports(const QString& library, const QStringList& exports,
                            const QList<ExportSignature>& signatures = {});
// Withdraws `library`'s table; nothing happens when it has none.
void unregisterLibraryExports(const QString& library);
// The export names `library` registered, in its table's order; nothing when
// no library of that name is loaded.
std::optional<QStringList> libraryExports(const QString& library);
// What `name` of `library` takes; Unknown when either is not registered.
ExportSignature libraryExportSignature(const QString& library, const QString& name);

} // namespace zelta::core
