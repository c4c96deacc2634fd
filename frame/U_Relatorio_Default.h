#pragma once
#include "platform/print/Report.h"

namespace zelta {

// The page frame of the band listings: A4 portrait, 10 mm margins, the
// company logo and the title at the top of every page, and a footer with the
// product line, the print date and the page number. `TF_Relatorio_Default`
// prints nothing for an empty dataset; the "5" base prints its frame anyway.
class TF_Relatorio_Default : public print::Report {
public:
    explicit TF_Relatorio_Default(bool cinco = false);

    print::ReportItem* QRImage1 = nullptr;
    print::ReportItem* QRLabel1 = nullptr;  // the title
    print::ReportItem* QRLabel4 = nullptr;
    print::ReportItem* QRLabel5 = nullptr;  // "Emissão:"
    print::ReportItem* QRSysData1 = nullptr;
    print::ReportItem* QRLabel6 = nullptr;  // "Página:"
    print::ReportItem* QRSysData2 = nullptr;
    print::ReportItem* LinhaCabecalho = nullptr;
    print::ReportItem* LinhaRodape = nullptr;
    // A report that turns this off keeps its own picture.
    bool LogoHabilitado = true;

    // Loads the company's logo once per report; a company without one leaves
    // the area empty, and a failure to read it is ignored.
    void CarregaLogotipo();

private:
    bool logoCarregado_ = false;
};

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
public:
    TF_Relatorio_Default5() : TF_Relatorio_Default(true) {}
};

} // namespace zelta
