// The billing tab's load list: its refresh, the ticks, the button state of
// the current load, the row colours and the billing remarks.
#include "billing/U_Faturamento.h"
#include "platform/db/MarkRows.h"
#include "billing/U_Faturamento_p.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>

namespace zelta {

using namespace faturamento;

QColor faturamento::CorTipoRomaneio(const QString& tipo) {
    if (tipo == QLatin1String("A")) return QColor(62, 158, 255);
    if (tipo == QLatin1String("F")) return QColor(Qt::darkBlue);
    if (tipo == QLatin1String("I")) return QColor(Qt::darkGreen);
    return QColor(Qt::black);
}

void TF_Faturamento::AtualizaRomaneios() {
    setActiveControl(nullptr);
    QVariant lembrado;
    if (Q_Romaneio.active() && !Q_Romaneio.isEmpty())
        lembrado = Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").value();
    if (PodeReceberFoco(cxGrid1)) cxGrid1->view()->setFocus();

    if (!ValidaPeriodo(ComboPeriodo, DataInicial, DataFinal)) {
        Q_Romaneio.close();
        return;
    }
    empresa = EmpresaTrabalho();
    Q_Romaneio.close();
    AplicaPeriodo(ComboPeriodo, DataInicial, DataFinal);

    // The period is bound as dates: the whole first day to the end of the last.
    Q_Romaneio.open({{QStringLiteral("DATA_INICIAL"), QDateTime(DataInicial->date(), QTime(0, 0, 0))},
                     {QStringLiteral("DATA_FINAL"), QDateTime(DataFinal->date(), QTime(23, 59, 59))},
                     {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()},
                     {QStringLiteral("PENDENTES"), cbPendentes->isChecked() ? 1 : 0},
                     {QStringLiteral("APTOS"), cbAptosFaturar->isChecked() ? 1 : 0},
                     {QStringLiteral("FATURADOS"), cbFaturados->isChecked() ? 1 : 0},
                     {QStringLiteral("AURORIZADOS"), cbAutorizados->isChecked() ? 1 : 0}});
    const QString ramo = vRamoAtividade.toUpper();
    if ((ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")) && !lembrado.isNull())
        Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), lembrado);
    Q_ObservacaoFaturamento.close();
    Q_ObservacaoFaturamento.open();
    AtualizaBotoesRomaneio();
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
}

QList<TF_Faturamento::RomaneioSelecionado> TF_Faturamento::RomaneiosSelecionados() {
    QList<RomaneioSelecionado> lista;
    if (!Q_Romaneio.active()) return lista;
    auto texto = [this](int linha, const QString& coluna) { return cxGrid1->displayText(linha, cxGrid1->column(coluna)); };
    for (int linha : cxGrid1->displayRows()) {
        const bool marcado = Q_Romaneio.atRow(linha, [this] {
            return Q_Romaneio.fieldByName("SELECAO_EDOC").asInteger() == 1;
        });
        if (!marcado) continue;
        RomaneioSelecionado r;
        r.romaneio = TextoParaNumero(texto(linha, QStringLiteral("cxGrid1DBTVRomaneio")).remove(u'.'), 0);
        r.local_expedicao = texto(linha, QStringLiteral("cxGrid1DBTVLocalExpedicao"));
        r.modalidade = texto(linha, QStringLiteral("cxGrid1DBTVModalidadeFrete"));
        r.tipo = texto(linha, QStringLiteral("cxGrid1DBTVTipoRomaneio"));
        lista << r;
    }
    return lista;
}

int TF_Faturamento::QuantidadeRomaneiosSelecionados() { return int(RomaneiosSelecionados().size()); }

void TF_Faturamento::ReabreRomaneios(double romaneio) {
    Q_Romaneio.disableControls();
    const auto reativa = qScopeGuard([this] { Q_Romaneio.enableControls(); });
    if (romaneio == 0 && Q_Romaneio.active() && !Q_Romaneio.isEmpty())
        romaneio = Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    Q_Romaneio.close();
    Q_Romaneio.open();
    Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
}

void TF_Faturamento::AtualizaBotoesRomaneio() {
    b_frete->hide();
    Frete1->setItemVisible(false);
    b_faturar->setText(QStringLiteral("&Faturar"));
    b_faturar->setToolTip(QStringLiteral("Gerar Notas Fiscais para os Pedidos do Romaneio"));
    if (!Q_Romaneio.active() || Q_Romaneio.isEmpty()) return;
    const QString ramo = RamoAtividadeEmpresa(Q_Romaneio.fieldByName("CODIGO_EMPRESA").asFloat()).toUpper();
    if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP")) return;
    const bool distribui = Q_Romaneio.fieldByName("TIPO_ROMANEIO").asString() == QLatin1String("P") &&
                           (Q_Romaneio.fieldByName("MARCHANT").asFloat() > 0 ||
                            Q_Romaneio.fieldByName("DISTRIBUIR").asString() == QLatin1String("C"));
    b_distribuir->setVisible(distribui);
    Distribuir1->setEnabled(distribui);
}

void TF_Faturamento::MarcaTodosRomaneios(int valor) {
    Q_Romaneio.close();
    Q_Romaneio.open();
    Q_Romaneio.first();
    cxGrid1->expandAll();
    MarcaRomaneiosDaGrade(db::markOf(valor));
}

// The loads the grid shows, as it shows them (its filter and grouping).
void TF_Faturamento::MarcaRomaneiosDaGrade(db::Mark marca) {
    db::markRows(Q_Romaneio, QStringLiteral("SELECAO_EDOC"), marca, cxGrid1->displayRows());
}

void TF_Faturamento::InverteSelecaoRomaneios() {
    if (!Q_Romaneio.active() || Q_Romaneio.isEmpty()) return;
    MarcaRomaneiosDaGrade(db::Mark::Invert);
}

void TF_Faturamento::b_SelecionarTodosClick(QObject*) { MarcaTodosRomaneios(1); }

void TF_Faturamento::b_DesmarcarTodosClick(QObject*) { MarcaTodosRomaneios(0); }

void TF_Faturamento::b_InverterSelecaoClick(QObject*) { InverteSelecaoRomaneios(); }

void TF_Faturamento::cxGrid1DBTableView1CustomDrawCell(ui::GridCell& cell) {
    if (cell.selected) {
        cell.textColor = Qt::white;
        cell.background = QColor(10, 36, 106);
        return;
    }
    const QString tipo = Q_Romaneio.findField(QStringLiteral("TIPO_ROMANEIO"))
                             ? Q_Romaneio.fieldByName("TIPO_ROMANEIO").asString()
                             : QString();
    cell.textColor = CorTipoRomaneio(tipo);
}

void TF_Faturamento::cxRomaneioPropertiesEditValueChanged() { grava_romaneio = false; }

void TF_Faturamento::Q_ObservacaoFaturamentoAfterOpen(db::DataSet& d) { gpbObservacoesFaturamento->setVisible(!d.isEmpty()); }

} // namespace zelta
