// "Protocolo": the payment protocol of a closed incoming note, one block per
// payable title, shown in the preview.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/ProtocoloPagamentoNota.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/print/Report.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

namespace zelta {

void TF_Nota_Entrada_Detalhe_Novo::CriaProtocolo() {
    Q_Protocolo.setDatabaseName(DataBaseName());
    Q_Protocolo.sql().setText(detalhe_entrada::SqlProtocolo());
    ui::bindClick(btnProtocolo, this, &TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick);
    connect(Protocolo1, &QAction::triggered, this, [this] {
        ui::runGuarded(this, [this] { btnProtocoloClick(Protocolo1); });
    });
}

void TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick(QObject*) {
    detalhe_entrada::ImprimeProtocolo(this, Q_Protocolo, nota().fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).value(),
                                      [this](print::Report& r) { MontaProtocolo(r); });
}

void TF_Nota_Entrada_Detalhe_Novo::MontaProtocolo(print::Report& r) {
    detalhe_entrada::MontaProtocolo(r);
    r.detail.beforePrint = [this](print::Band& b, const print::ReportContext& c) { ppDetailBand1BeforePrint(b, c); };
    r.beforePrint = [this](print::Report& rel) { ppProtocoloBeforePrint(rel); };
}

void TF_Nota_Entrada_Detalhe_Novo::ppProtocoloBeforePrint(print::Report& r) {
    blocosPorPagina_ = detalhe_entrada::BlocosPorPagina(r);
    db::Query& config = lista_->Q_ConfigZelta;
    if (!config.active()) config.open();
    const bool comConfiguracao = !config.isEmpty();
    detalhe_entrada::MascarasProtocolo(Q_Protocolo, comConfiguracao, 
                                      comConfiguracao ? int(config.fieldByName("CODIGO_PAIS_EMPRESA").asInteger()) : 0);
}

void TF_Nota_Entrada_Detalhe_Novo::ppDetailBand1BeforePrint(print::Band& b, const print::ReportContext& c) {
    detalhe_entrada::MostraPartesProtocolo(b, c, blocosPorPagina_ > 0 ? c.row % blocosPorPagina_ + 1 : 1);
}

} // namespace zelta
