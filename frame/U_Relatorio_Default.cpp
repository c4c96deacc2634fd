#include "frame/U_Relatorio_Default.h"

#include "frame/U_ZELTA.h"
#include "platform/print/ListingReport.h"

namespace zelta {

TF_Relatorio_Default::TF_Relatorio_Default(bool cinco) {
    landscape = false;
    marginsMm = QMarginsF(10, 10, 10, 10);
    printIfEmpty = cinco;
    const double largura = bandWidth();

    pageHeader.height = 40;
    QRImage1 = &pageHeader.addImage(QStringLiteral("QRImage1"), QRectF(0, 0, 90, 34), QImage());
    QRLabel1 = &pageHeader.addLabel(QStringLiteral("QRLabel1"), QRectF(100, 8, largura - 100, 20),
                                    QStringLiteral("Título do Relatório"));
    QRLabel1->alignment = Qt::AlignRight | Qt::AlignVCenter;
    QRLabel1->font.setPointSize(12);
    QRLabel1->font.setBold(true);
    LinhaCabecalho = &pageHeader.addLine(cinco ? QStringLiteral("QRShape2") : QStringLiteral("QRShape1"),
                                         QPointF(0, 38), QPointF(largura, 38));

    pageFooter.height = 22;
    LinhaRodape = &pageFooter.addLine(cinco ? QStringLiteral("ShapeRodape") : QStringLiteral("QRShape2"),
                                      QPointF(0, 2), QPointF(largura, 2));
    QRLabel4 = &pageFooter.addLabel(QStringLiteral("QRLabel4"), QRectF(0, 6, 200, 12),
                                    cinco ? QStringLiteral(" ZELTA - Sistemas Corporativos")
                                          : QStringLiteral("ZELTA - Sistemas Corporativos"));
    QRLabel5 = &pageFooter.addLabel(QStringLiteral("QRLabel5"), QRectF(largura - 250, 6, 45, 12), QStringLiteral("Emissão:"));
    QRSysData1 = &pageFooter.addSysData(QStringLiteral("QRSysData1"), QRectF(largura - 205, 6, 105, 12),
                                        print::SysVar::PrintDateTime);
    QRLabel6 = &pageFooter.addLabel(QStringLiteral("QRLabel6"), QRectF(largura - 95, 6, 45, 12), QStringLiteral("Página:"));
    QRSysData2 = &pageFooter.addSysData(QStringLiteral("QRSysData2"), QRectF(largura - 50, 6, 50, 12),
                                        print::SysVar::PageNumber);
    QRSysData2->alignment = Qt::AlignRight | Qt::AlignTop;

    beforePrint = [this](print::Report&) { CarregaLogotipo(); };
}

void TF_Relatorio_Default::CarregaLogotipo() {
    if (!LogoHabilitado || logoCarregado_) return;
    logoCarregado_ = true;
    // Printing goes on without the logo when the database cannot give it.
    try {
        QRImage1->image = LogotipoEmpresa();
    } catch (const std::exception&) {
    }
}

} // namespace zelta
