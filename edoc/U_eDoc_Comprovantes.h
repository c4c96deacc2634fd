#pragma once
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"

#include <QSet>

#include <memory>

namespace zelta {

class TF_eDoc;

// The manager window's delivery receipts and list of invoice stubs of the
// selected notes. One object serves one click of "Comprovantes"; its reports
// go to the preview or the printer as the receipts dialog chose.
class TComprovantesEdoc {
public:
    explicit TComprovantesEdoc(TF_eDoc& janela);
    ~TComprovantesEdoc();
    TComprovantesEdoc(const TComprovantesEdoc&) = delete;
    TComprovantesEdoc& operator=(const TComprovantesEdoc&) = delete;

    db::Query Q_ComprovanteQuebra, Q_Comprovante, Q_ComprovanteTitulos, Q_ComprovanteTotal, Q_ParametrosVendas, Q_Canhotos;
    // The slaughter lots of the boxes delivered on the printed orders (key 13),
    // for companies that print them on the receipt.
    db::Query Q_ComprovanteRastreabilidade;
    print::Report ppComprovante, ppCanhotos;

    // The receipts of the notes under key 1 in chunks of `linhas` item lines,
    // one page per chunk; the note's totals only on its last chunk. The
    // orders of the printed notes are left under key 13. A note whose receipt
    // this window already sent to the printer is labelled "2a. Via".
    void imprimeComprovante(int linhas, bool preview);
    // The stub list of the notes under key 1 (put under key 13); nothing
    // prints when none of them is an NF-e of a permitted company.
    void imprimeRelacaoCanhotos(bool preview);

private:
    void montaComprovante();
    void montaCanhotos();
    void antesDoPedaco(print::Band& banda, const print::ReportContext& c);
    void antesDosTotais(print::Band& banda, const print::ReportContext& c);
    void antesDaRastreabilidade(print::Band& banda);

    TF_eDoc& janela_;
    std::unique_ptr<print::DataSetPipeline> dadosQuebra_, dadosItens_, dadosCanhotos_;
    QSet<double> notasImpressas() const;

    QSet<double> pedidosMarcados_;
    bool logoCarregado_ = false;
    bool logoRastreabilidade_ = false;
    bool reciboPagamento_ = false, paginaRastreabilidade_ = false;
};

// gera_doc_sem_validade_fiscal of the note's order category (0 when none).
int geraDocSemValidadeFiscal(double idNotaFiscal);

// "Comprovantes": checks the selection of the visible page, asks which
// documents to print and prints them. Failures are logged, never shown.
void btnComprovanteClick(TF_eDoc& janela, db::Query& selecao);

// Binds "Comprovantes" of the NF-e pages to btnComprovanteClick.
void InstalaComprovantes(TF_eDoc& janela);

} // namespace zelta
