// The listing of payable titles ("Listagem de Títulos a Pagar"): the titles
// the list shows, with the state boxes and company of the search, totals and
// the user who printed it, previewed on screen.
#include "payables/titles/U_Titulo_Pagar.h"

#include "frame/ColunasListagem.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/NumberText.h"
#include "platform/core/NumberFormat.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>

namespace zelta {

using print::ReportContext;
using print::ReportItem;
using print::SysVar;

namespace {

// One mask serves both the detail lines and the totals, so the amounts of a column read alike.
const QString kFormatoValor = ui::valueMask(ui::ValueKind::Money);

// The report's columns.
const ColunaListagem kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 24, false},
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 24, 36, false},
    {"Esp.", "CODIGO_ESPECIE", 62, 26, false},
    {"Número", "NUMERO_TITULO", 90, 56, false},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 148, 120, false},
    {"Emissão", "DATA_EMISSAO", 270, 46, false},
    {"Vencimento", "DATA_VENCIMENTO", 318, 48, false},
    {"Vr. Original", "VALOR", 368, 52, true},
    {"Vr. Aberto", "VALOR_ABERTO", 422, 52, true},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 476, 52, true},
    {"Vr.Pago", "VALOR_PAGO", 530, 38, true},
};

QString Caixa(const QCheckBox* c) { return (c->isChecked() ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + c->text(); }

} // namespace

void TF_Titulo_Pagar::MontaRelatorio(print::Report& r) {
    r.title = QStringLiteral("Listagem de Títulos a Pagar");
    // 6.35 mm is a quarter of an inch on each side.
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    // Taken once and before the footer is built, because the footer prints this same moment.
    r.printDate = QDateTime::currentDateTime();
    QFont negrito(QStringLiteral("DejaVu Sans"), 7);
    negrito.setBold(true);
    QFont normal(QStringLiteral("DejaVu Sans"), 7);

    // The company's logo is read once and kept for later listings; a failure leaves the image empty.
    if (!logotipoLido_) {
        logotipo_ = LogotipoEmpresa();
        // This flag, not the image, records that the logo was looked up, so a company without one
        // is not queried again at each listing.
        logotipoLido_ = true;
    }
    r.pageHeader.height = 78;
    // Without a logo its space stays blank; the title and the boxes keep their left edge at 70.
    if (!logotipo_.isNull()) r.pageHeader.addImage(QStringLiteral("Logo"), QRectF(0, 0, 60, 40), logotipo_);
    ReportItem& titulo = r.pageHeader.addLabel(QStringLiteral("Titulo"), QRectF(70, 0, 400, 18), r.title);
    titulo.font = QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    const QCheckBox* caixas[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    // The boxes stand 80 apart, at 70, 150, 230 and 310, and are 78 wide, which leaves a gap of 2.
    for (int i = 0; i < 4; ++i)
        r.pageHeader.addLabel(QStringLiteral("Caixa%1").arg(i + 1), QRectF(70 + i * 80, 22, 78, 12), Caixa(caixas[i])).font = normal;
    r.pageHeader.addLabel(QStringLiteral("Empresa"), QRectF(70, 36, 400, 12),
                          QStringLiteral("Empresa: ") + Combo_Empresa->currentText()).font = normal;
    // The table kColunas feeds the headings, the detail lines and the totals alike, so a column
    // moved or widened there shifts in all three places.
    CabecalhoColunas(r, kColunas, 62, negrito);
    r.pageHeader.addLine(QStringLiteral("Linha"), QPointF(0, 76), QPointF(r.bandWidth(), 76));

    r.detail.height = 11;
    DetalheColunas(r, kColunas, normal,
                   [](const QVariant& v) { return core::formatFloat(kFormatoValor, core::Decimal::fromVariant(v)); });

    // Totals of the listed titles.
    r.summary.height = 16;
    // The line begins at 368, the left edge of the "Vr. Original" column, so it spans just the
    // amounts; a change to that position in kColunas has to be repeated here.
    r.summary.addLine(QStringLiteral("LinhaTotal"), QPointF(368, 1), QPointF(r.bandWidth(), 1));
    r.summary.addLabel(QStringLiteral("Total"), QRectF(300, 3, 60, 11), QStringLiteral("Total")).font = negrito;
    TotaisColunas(r, kColunas, Q_TituloPagar, kFormatoValor, negrito);

    r.pageFooter.height = 16;
    r.pageFooter.addLine(QStringLiteral("LinhaRodape"), QPointF(0, 1), QPointF(r.bandWidth(), 1));
    r.pageFooter.addLabel(QStringLiteral("Sistema"), QRectF(0, 3, 150, 11), QStringLiteral("ZELTA - Sistemas Corporativos")).font = normal;
    r.pageFooter.addLabel(QStringLiteral("Emissao"), QRectF(160, 3, 140, 11),
                          QStringLiteral("Emissão: ") + r.printDate.toString(QStringLiteral("MM/dd/yyyy H:mm:ss"))).font = normal;
    r.pageFooter.addSysData(QStringLiteral("Pagina"), QRectF(310, 3, 100, 11), SysVar::PageNofM, QStringLiteral("Página ")).font = normal;
    r.pageFooter.addLabel(QStringLiteral("Usuario"), QRectF(420, 3, 150, 11), QStringLiteral("Usuário: ") + UsuarioAtual()).font = normal;
}

void TF_Titulo_Pagar::B_PrintClick(QObject*) {
    if (!Q_TituloPagar.active()) return;
    // The report keeps only a pointer to this pipeline, so it must live until Execute has
    // returned.
    print::DataSetPipeline dados(Q_TituloPagar);
    print::Report relatorio;
    MontaRelatorio(relatorio);
    relatorio.data = &dados;
    // The controls are detached so that the list on screen does not follow the cursor while the
    // report walks the rows.
    Q_TituloPagar.disableControls();
    // The guard attaches them again on every way out, also when building or showing the preview
    // throws.
    const auto volta = qScopeGuard([this] { Q_TituloPagar.enableControls(); });
    TF_Preview(this).Execute(relatorio);
}

} // namespace zelta
