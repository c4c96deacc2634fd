#pragma once
#include "edoc/U_eDoc.h"

#include <QString>
#include <QStringList>
#include <functional>

// "Imprime" and "Preview" of the manager window: documents the manager can
// print (authorised, or emitted in contingency) are printed by the manager on
// its printer or fetched as PDFs and printed or opened here; the others go
// under key 5 for the conference report.
namespace zelta {

class TImpressaoEdoc {
public:
    explicit TImpressaoEdoc(TF_eDoc& janela);

    // "Imprime": the imported incoming document, or the selection of the page.
    void imprimeFacade(db::Query& selecao);
    // "Preview": the imported incoming document, or the selection of the page.
    void previewFacade(db::Query& selecao);

    // Printing by page. MDF-e and CT-e are always printed by the manager; a
    // manager error stops the walk and leaves to the caller.
    void imprimirMDFe(db::Query& selecao);
    void imprimirCTe(db::Query& selecao);
    // NF-e or NFS-e, as PDFs printed here or by the manager, as the company's
    // IMPRIME_DOCUMENTO_PDF asks; cancelled notes of a company that stamps
    // them are printed from the conference report.
    void imprimirNotas(db::Query& selecao, bool nfse);

    void previewNFe(db::Query& selecao);
    void previewNFSe(db::Query& selecao);
    void previewCTe(db::Query& selecao);

    // The downloaded PDFs of the preview running, in selection order.
    QStringList sDanfes;

    // Where a CT-e's DACTE comes from, for the selection's current row: by
    // default the manager's (its PDF downloaded, or printed by it); the
    // local-component window draws it with its CT-e component.
    std::function<void(db::Query& linha, const QString& arquivoPdf)> exportaDACTE;
    std::function<void(db::Query& linha)> imprimeDACTE;

private:
    void previewNotas(db::Query& selecao, bool nfse);
    void registraErro(const std::exception& erro);

    TF_eDoc& janela_;
};

// The emission form of a document row; 1 (normal) when it was never recorded.
int formaEmissaoDocumento(const db::DataSet& d);
// A cancelled note of a company that prints its cancelled notes stamped "Cancelado".
bool canceladaComTarja(const db::DataSet& d);
// The PDFs merged, in order, into the temporary folder's `prefixo` + "ddmmyyyyhhmmss" + ".pdf".
QString mesclaPDFs(const QStringList& arquivos, const QString& prefixo);
// Tells the clerk which documents were not printed and why, or that all were.
void mensagemImpressao(const QStringList& naoImpressos, int impressos);

// Installs printing and preview as the pages' "Imprime" and "Preview" routines of the window.
void InstalaImpressao(TF_eDoc& janela);

} // namespace zelta
