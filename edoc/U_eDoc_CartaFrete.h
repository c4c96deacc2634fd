#pragma once
#include "platform/db/Query.h"

#include <QList>
#include <array>
#include <memory>

namespace zelta::print {
class Band;
class DataSetPipeline;
class Report;
class ReportItem;
struct ReportContext;
}

// The freight letters of the firm's trips carried by subcontracted carriers
// (ZELTA_FIS.CTE_CARTA_FRETE), printed from the trip documents of the
// manager window: three copies on a page, every valid print recorded, valid
// second copies only for the users listed for them (others get "Sem Valor"
// copies), and afterwards the incoming invoice that pays each letter.
// Letters of the firm's own fleet are never printed.
namespace zelta {

class TF_eDoc;

class TCartaFreteEdoc {
public:
    explicit TCartaFreteEdoc(TF_eDoc& janela);
    ~TCartaFreteEdoc();
    TCartaFreteEdoc(const TCartaFreteEdoc&) = delete;
    TCartaFreteEdoc& operator=(const TCartaFreteEdoc&) = delete;

    // Prints (true: to the printer, no dialog) or previews the letters of the
    // window's CT-e selection: new letters first, then the second-copy flow
    // for letters printed before. Only authorised CT-e, or CT-e issued in
    // contingency, have their letters printed. A print is recorded once it
    // has printed. The action buttons are off meanwhile.
    void imprimeCartaFrete(bool imprimir);
    // One emission row for the letter.
    void registrarEmissaoCartaFrete(double sequencialCartaFrete);
    // Second copies of the letters printed before: valid ones (recorded) only
    // for listed users who untick "Modo Rascunho.", "Sem Valor" ones otherwise.
    void reimprimirCartaFrete(bool imprimir);
    void imprimirCartasFreteImpressas(bool imprimir);
    // The incoming invoice of each letter of the last run: always for a first
    // print, for a reprint only when the letter has none yet.
    void geraNotaEntradaCartaFrete();

    // The report's set-up for the letter row being printed.
    void ppCartaFreteBeforePrint(const print::ReportContext& contexto);
    void verificaCabecalhoCartaFrete(const print::ReportContext& contexto);
    // With the CIOT rule: the header and its CIOT captions shown (a letter
    // with a CIOT code) or hidden (one without); the title goes in both cases.
    void exibirCabecalhoCartaFrete(bool exibir);
    // The company's logo in the three copies, loaded once.
    void ppDetailBand7BeforePrint();

    db::Query Q_CartaFrete, Q_CartaFreteImpressa, qryImpressaocartaFrete;
    std::unique_ptr<print::Report> relatorio_;
    print::Report& ppCartaFrete;

    // Items of the three copies; index 0 carries the names the system gives them.
    std::array<print::ReportItem*, 3> ppMemo{}, pplblSemValor{}, ppLogo{}, titulo{}, subtitulo{};
    std::array<QList<print::ReportItem*>, 3> cabecalho, legendasCiot;
    print::ReportItem*& ppMemo1 = ppMemo[0];
    print::ReportItem*& ppMemo2 = ppMemo[1];
    print::ReportItem*& ppMemo3 = ppMemo[2];
    print::ReportItem*& pplblcontrato = titulo[0];
    print::ReportItem*& ppLabel278 = subtitulo[0];
    print::ReportItem*& ppLogoEmpresa = ppLogo[0];

private:
    void montaQueries();
    void montaRelatorio();
    void montaVia(print::Band& banda, int via, double topo);
    void imprimeRelatorio(db::Query& cartas, bool imprimir);
    void marcaSemValor(bool visivel);
    bool usuarioSegundaVia() const;

    TF_eDoc& janela_;
    std::unique_ptr<print::DataSetPipeline> dadosNovas_, dadosImpressas_;
    print::DataSetPipeline* dadosAtuais_ = nullptr;
    // The letters of the last run: (letter, CT-e), first prints and reprints.
    QList<std::pair<double, double>> novas_, reimpressas_;
};

} // namespace zelta
