#pragma once
#include "platform/db/Query.h"

#include <memory>

// The conference reports of the documents the manager cannot print yet:
// service notes (RPS) and CT-e, laid out so the clerk can check them on
// screen before they are sent. The documents come under the hand-over keys
// that the preview fills: 5 (service notes; CT-e of the system) and 25
// (CT-e typed by hand).
namespace zelta::print {
class Band;
class DataSetPipeline;
class Report;
class ReportItem;
struct ReportContext;
}

namespace zelta {

class TF_eDoc;

class TConferenciaNFSe {
public:
    explicit TConferenciaNFSe(TF_eDoc& janela);
    ~TConferenciaNFSe();

    // The service notes under key 5, their services and their receivable titles.
    db::Query Q_DanfeConferenciaNFSe;
    db::Query Q_DanfeConferenciaItem;
    db::Query Q_DanfeConferenciaFatura;
    // One page per note: issuer, recipient, instalments, services and total.
    std::unique_ptr<print::Report> relatorio;
    print::Report& RelatorioNFSe;
    print::ReportItem* ppImage5 = nullptr;
    print::ReportItem* ppParcelas = nullptr;

    void RelatorioNFSeBeforePrint(print::Report& report);
    void ppGroupHeaderBand9BeforePrint(print::Band& band, const print::ReportContext& context);
    void ppDetailBand19BeforePrint(print::Band& band, const print::ReportContext& context);

    // Shows the notes under key 5 in the preview window; false (nothing shown)
    // when there are none. A cancelled current note of a company that does not
    // stamp cancelled notes is refused with a warning.
    bool visualizar(db::DataSet& selecao);

private:
    void montaRelatorio();
    TF_eDoc& janela_;
    std::unique_ptr<print::DataSetPipeline> dados_, itens_;
};

class TConferenciaCTe {
public:
    explicit TConferenciaCTe(TF_eDoc& janela);
    ~TConferenciaCTe();

    // The CT-e under key 5 (parameter MANUAL 0) or key 25 (MANUAL 1), and,
    // for the current one, its documents, service components and vehicles.
    db::Query Q_DacteConferencia;
    db::Query Q_DocDacte;
    db::Query Q_ServicoDacte;
    db::Query Q_DacteTransportador;
    // The conference DACTE and the manual-document report share their layout.
    std::unique_ptr<print::Report> dacte, rct;
    print::Report& DacteConferencia;
    print::Report& ppRCT;
    print::ReportItem *ppImage2 = nullptr, *ppImage4 = nullptr;
    print::ReportItem *ppPagina2 = nullptr, *ppPagina4 = nullptr;
    // Pages printed since the documents routine reset it.
    int contadorPagina = 0;

    void DacteConferenciaBeforePrint(print::Report& report);
    void ppRCTBeforePrint(print::Report& report);

    // Opens the query for the manual flag and, with rows, shows its report;
    // false when there is nothing to show.
    bool visualizar(int manual);

private:
    void montaRelatorio(print::Report& relatorio, bool manual, print::ReportItem*& logo, print::ReportItem*& pagina);
    void cabecalhoBeforePrint(print::ReportItem* pagina, const print::ReportContext& context);
    void carregaLogo(print::ReportItem* logo);
    TF_eDoc& janela_;
    std::unique_ptr<print::DataSetPipeline> dados_, documentos_, servicos_, veiculos_;
};

} // namespace zelta
