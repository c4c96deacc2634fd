#include "billing/ChamadaNotaFaturada.h"

#include "billing/U_Nota_Faturada.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"

#include <QScopeGuard>

namespace zelta {

namespace {

// The one load the invoices are billed on.
double RomaneioDasNotas(const QList<qint64>& notas) {
    if (notas.isEmpty()) throw Exception(QStringLiteral("Informe as notas a imprimir."));
    double romaneio = 0;
    qint64 primeira = 0;
    for (qint64 nota : notas) {
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
               {{QStringLiteral("NOTA"), nota}});
        if (q.isEmpty()) throw Exception(QStringLiteral("A nota %1 não existe.").arg(nota));
        if (q.fieldByName("SEQUENCIAL_ROMANEIO").isNull())
            throw Exception(QStringLiteral("A nota %1 não pertence a um romaneio: ela não aparece na janela de notas "
                                           "faturadas.")
                                .arg(nota));
        const double deste = q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
        if (romaneio == 0) {
            romaneio = deste;
            primeira = nota;
        } else if (deste != romaneio) {
            throw Exception(QStringLiteral("As notas %1 e %2 são de romaneios diferentes (%3 e %4); a janela de notas "
                                           "faturadas mostra um romaneio por vez.")
                                .arg(primeira)
                                .arg(nota)
                                .arg(qint64(romaneio))
                                .arg(qint64(deste)));
        }
    }
    return romaneio;
}

// The window on the invoices' load with those invoices selected, in the
// order given, as the clerk selects them before pressing print; `imprime`
// runs the command. The window is not shown: what comes out is the layout's.
void ImprimeNaJanela(const core::ExportCall& chamada,
                     const std::function<void(TF_Nota_Faturada&)>& imprime) {
    const double romaneio = RomaneioDasNotas(chamada.notas);
    auto* janela = Application->createForm<TF_Nota_Faturada>();
    TF_Nota_Faturada* const anterior = F_Nota_Faturada;
    const auto libera = qScopeGuard([janela, anterior] {
        janela->free();
        F_Nota_Faturada = anterior;
    });
    F_Nota_Faturada = janela;
    janela->romaneio = romaneio;
    janela->FormShow();
    db::Query& notas = janela->Q_Nota_Fiscal;
    janela->DBGrid1->clearSelection();
    for (qint64 nota : chamada.notas) {
        if (!notas.active() || !notas.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), double(nota)))
            throw Exception(QStringLiteral("A nota %1 não está entre as notas faturadas do romaneio %2.")
                                .arg(nota)
                                .arg(qint64(romaneio)));
        janela->DBGrid1->selectRow(notas.recNo() - 1);
    }
    janela->LeSelecao();
    if (chamada.printer && chamada.printer->OpcoesPreview.Preview)
        for (print::RDprint* r : {&janela->RDprint, &janela->RDprint1, &janela->RDprint2, &janela->RDprint3,
                                  &janela->RDprint4, &janela->RDPrintDup})
            r->OpcoesPreview.Preview = true;
    imprime(*janela);
}

} // namespace

void ImprimeNotasFaturadasPelaExportacao(void* exportacao, const core::ExportCall& chamada) {
    ImprimeNaJanela(chamada, [exportacao](TF_Nota_Faturada& janela) {
        janela.ImprimeNotasCom(reinterpret_cast<LayoutNotaSaidaFn>(exportacao));
    });
}

void ImprimeDuplicatasPelaExportacao(void* exportacao, const core::ExportCall& chamada) {
    ImprimeNaJanela(chamada, [exportacao](TF_Nota_Faturada& janela) {
        janela.ImprimeDuplicatasCom(reinterpret_cast<LayoutNotaSaidaFn>(exportacao));
    });
}

void RegistraChamadoresNotaFaturada() {
    RegistraChamadorExportacao(ExportSignature::BilledInvoicesForm, &ImprimeNotasFaturadasPelaExportacao);
    RegistraChamadorExportacao(ExportSignature::BilledInvoicesTradeBill, &ImprimeDuplicatasPelaExportacao);
}

} // namespace zelta
