// The "Conferência" tab of an earlier incoming note: the divergences the
// closing check found (obligatory ones in red), the write-off or the workflow
// request that settled them, and for goods received physically the comparison
// per material of the note with its reception and the documents that correct
// it, with the component products of composite materials beneath. The
// "Protocolo" button prints one block per payable title, to be signed on
// receipt, check and authorisation.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/ProtocoloPagamentoNota.h"
#include "incoming/detail/RecepcaoFisicaComponentes.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

namespace {

const char* const kSqlCompra =
    "SELECT /*PRG #1754*/ D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D "
    "WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY D.TIPO DESC, D.ID_NOTA_ENTRADA_DIVERGENCIA";

const char* const kSqlRecepcaoFisica = R"(SELECT /*PRG #1754*/ R.*,
       SUBSTR(R.CODIGO_MATERIAL || ' - ' || R.DESCRICAO_MATERIAL, 1, 255) PRODUTO,
       LPAD(REPLACE(TO_CHAR(NVL(R.TOLERANCIA, 0), '990.00'), '.', ',') || '%', 9, ' ') TOLERANCIA_DESC
  FROM TABLE(ZELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:P_SEQUENCIAL_NOTA_ENTRADA)) R
 ORDER BY R.CODIGO_MATERIAL)";


const QColor kSelecao(10, 36, 106);

} // namespace

void TF_Nota_Entrada_Detalhe::MontaConferencia() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    auto* conferencia = new QVBoxLayout(TabSheetConferencia);

    // What settled the divergences: the direct write-off, or the workflow request.
    Panel14 = new QFrame(TabSheetConferencia);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    auto* baixa = new QGridLayout(Panel14);
    // clang-format off
    const ui::FieldRow dadosBaixa[] = {
        {.name = "DBText_DataBaixa", .field = "DATA_BAIXA_DIVERGENCIA", .label = "Data da Baixa", .kind = ui::ControlKind::Text, .line = 1, .column = 0, .captionAbove = true},
        {.name = "DBText_UsuarioBaixa", .field = "USUARIO_BAIXA_DIVERGENCIA", .label = "Usuário", .kind = ui::ControlKind::Text, .line = 1, .column = 1, .captionAbove = true},
        {.name = "DBText_Justificativa", .field = "JUSTIFICATIVA_BAIXA_DIVERGEN", .label = "Justificativa", .kind = ui::ControlKind::Text, .line = 1, .column = 2, .captionAbove = true},
    };
    // clang-format on
    ui::placeFields(baixa, dadosBaixa, fonte, Panel14);
    baixa->setColumnStretch(2, 1);
    conferencia->addWidget(Panel14);
    pnlWorkflow = new QFrame(TabSheetConferencia);
    pnlWorkflow->setObjectName(QStringLiteral("pnlWorkflow"));
    auto* workflow = new QGridLayout(pnlWorkflow);
    // clang-format off
    const ui::FieldRow dadosWorkflow[] = {
        {.name = "DBTextWorkflowDATA", .field = "DATA", .label = "Data", .kind = ui::ControlKind::Text, .line = 1, .column = 0, .captionAbove = true},
        {.name = "DBTextWorkflowUSUARIO", .field = "USUARIO", .label = "Usuário", .kind = ui::ControlKind::Text, .line = 1, .column = 1, .captionAbove = true},
        {.name = "DBTextWorkflowSITUACAO", .field = "SITUACAO", .label = "Situação", .kind = ui::ControlKind::Text, .line = 1, .column = 2, .captionAbove = true},
        {.name = "DBTextWorkflowJUSTIFICATIVA", .field = "JUSTIFICATIVA", .label = "Justificativa", .kind = ui::ControlKind::Text, .line = 1, .column = 3, .captionAbove = true},
    };
    // clang-format on
    ui::placeFields(workflow, dadosWorkflow, &DS_Workflow, pnlWorkflow);
    workflow->setColumnStretch(3, 1);
    pnlWorkflow->hide();
    conferencia->addWidget(pnlWorkflow);

    Q_Compra.sql().setText(QString::fromUtf8(kSqlCompra));
    cxGrdConferencia = new ui::DataGrid(QStringLiteral("cxGrdConferencia"), TabSheetConferencia);
    cxGrdConferencia->setReadOnly(true);
    cxGrdConferencia->setColumnFiltering(true);
    cxGrdConferencia->setDataSource(&DS_Compra);
    static const ui::ColumnSpec colunasConferencia[] = {
        {nullptr, "TIPO", "Tipo", 40},
        {nullptr, "OCORRENCIA", "Ocorrência", 520},
        {nullptr, "VALOR_A", "Valor A", 120},
        {nullptr, "VALOR_B", "Valor B", 120},
    };
    cxGrdConferencia->addColumns(colunasConferencia, QStringLiteral("cxGrdConferencia"));
    cxGrdConferencia->setRowAutoHeight(true);
    cxGrdConferencia->onDrawCell = [this](ui::GridCell& c) {
        TF_Consulta_Divergencia_Detalhe_Novo::PintaCelula(*cxGrdConferencia, c);
    };
    conferencia->addWidget(cxGrdConferencia, 1);

    grpRecepcaoFisica = new QGroupBox(QStringLiteral("Detalhes da Recepção Física"), TabSheetConferencia);
    grpRecepcaoFisica->setObjectName(QStringLiteral("grpRecepcaoFisica"));
    auto* fisica = new QVBoxLayout(grpRecepcaoFisica);
    Q_DivergenciaRecepcaoFisica.sql().setText(QString::fromUtf8(kSqlRecepcaoFisica));
    Q_DivergenciaRecepcaoFisica.afterOpen = [this](db::DataSet&) { Q_DivergenciaRecepcaoFisicaAfterOpen(); };
    Q_DivergenciaRecepcaoFisica.afterScroll = [this](db::DataSet&) {
        mmResolucaoDivergecia->setPlainText(Q_DivergenciaRecepcaoFisica.isEmpty()
                                                ? QString()
                                                : Q_DivergenciaRecepcaoFisica.fieldByName("COMO_RESOLVER").asString());
    };
    Q_DivergenciaRecepcaoFisicaDet.sql().setText(detalhe_entrada::SqlRecepcaoFisicaComponentes());
    Q_DivergenciaRecepcaoFisicaDet.afterOpen = [this](db::DataSet&) { Q_DivergenciaRecepcaoFisicaDetAfterOpen(); };
    RecepcaoFisica = new ui::DataGrid(QStringLiteral("RecepcaoFisica"), grpRecepcaoFisica);
    RecepcaoFisica->setReadOnly(true);
    RecepcaoFisica->setDataSource(&DS_DivergenciaRecepcaoFisica);
    for (const char* banda : {"Produto", "Nota Fiscal", "Recepção", "Refaturamento", "Ajus.Entrada(-)", "Ajus.Saída(+)",
                              "NF Saída", "NF Compl.", "NF Dev.", "Diferença"})
        RecepcaoFisica->addBand(QString::fromUtf8(banda));
    // clang-format off
    static const ui::ColumnSpec colunas[] = {
        {.name = "RecepcaoFisicaDBCodigo", .field = "CODIGO_MATERIAL", .caption = "Código", .width = 70, .band = 0},
        {.name = "RecepcaoFisicaDBProduto", .field = "DESCRICAO_MATERIAL", .caption = "Descrição", .width = 193, .band = 0},
        {.name = "RecepcaoFisicaDBTolerancia", .field = "TOLERANCIA_DESC", .caption = "Tolerância", .width = 70, .band = 0},
        {.name = "RecepcaoFisicaDBUnidade", .field = "UNIDADE_ENTRADA", .caption = "Und", .width = 40, .band = 0},
        {.name = "RecepcaoFisicaDBQtdeNota", .field = "QTDE_NOTA", .caption = "Pç", .width = 70, .band = 1},
        {.name = "RecepcaoFisicaDBPesoNota", .field = "PESO_NOTA", .caption = "Kg", .width = 90, .band = 1},
        {.name = "RecepcaoFisicaDBQtdeRecepcao", .field = "QTDE_RECEPCAO", .caption = "Pç", .width = 70, .band = 2},
        {.name = "RecepcaoFisicaDBPesoRecepcao", .field = "PESO_RECEPCAO", .caption = "Kg", .width = 90, .band = 2},
        {.name = "RecepcaoFisicaDBQtdeRefat", .field = "QTDE_REFATURAMENTO", .caption = "Pç", .width = 70, .band = 3},
        {.name = "RecepcaoFisicaDBPesoRefat", .field = "PESO_REFATURAMENTO", .caption = "Kg", .width = 90, .band = 3},
        {.name = "RecepcaoFisicaDBQtdeAjEntrada", .field = "AJUSTE_ENTRADA_PC", .caption = "Pç", .width = 70, .band = 4},
        {.name = "RecepcaoFisicaDBPesoAjEntrada", .field = "AJUSTE_ENTRADA", .caption = "Kg", .width = 90, .band = 4},
        {.name = "RecepcaoFisicaDBQtdeAjSaida", .field = "AJUSTE_SAIDA_PC", .caption = "Pç", .width = 70, .band = 5},
        {.name = "RecepcaoFisicaDBPesoAjSaida", .field = "AJUSTE_SAIDA", .caption = "Kg", .width = 90, .band = 5},
        {.name = "RecepcaoFisicaDBQtdeSaida", .field = "QUANTIDADE_SAIDA", .caption = "Pç", .width = 70, .band = 6},
        {.name = "RecepcaoFisicaDBPesoSaida", .field = "PESO_SAIDA", .caption = "Kg", .width = 90, .band = 6},
        {.name = "RecepcaoFisicaDBQtdeCompl", .field = "QTDE_NF_COMPLEMENTO", .caption = "Pç", .width = 70, .band = 7},
        {.name = "RecepcaoFisicaDBPesoCompl", .field = "PESO_NF_COMPLEMENTO", .caption = "Kg", .width = 90, .band = 7},
        {.name = "RecepcaoFisicaDBQtdeDev", .field = "QTDE_NF_DEVOLUCAO", .caption = "Pç", .width = 70, .band = 8},
        {.name = "RecepcaoFisicaDBPesoDev", .field = "PESO_NF_DEVOLUCAO", .caption = "Kg", .width = 90, .band = 8},
        {.name = "RecepcaoFisicaDBDifQtde", .field = "DIFERENCA_QTDE", .caption = "Pç", .width = 70, .band = 9},
        {.name = "RecepcaoFisicaDBDifPeso", .field = "DIFERENCA_PESO", .caption = "Kg", .width = 90, .band = 9},
    };
    // clang-format on
    RecepcaoFisica->addColumns(colunas);
    RecepcaoFisica->onDrawCell = [this](ui::GridCell& c) { RecepcaoFisicaDBDifPesoCustomDrawCell(c); };
    fisica->addWidget(RecepcaoFisica, 1);
    auto* resolucao = new QGroupBox(QStringLiteral("Resolução da Divergência"), grpRecepcaoFisica);
    auto* r = new QVBoxLayout(resolucao);
    mmResolucaoDivergecia = new QPlainTextEdit(resolucao);
    mmResolucaoDivergecia->setObjectName(QStringLiteral("mmResolucaoDivergecia"));
    mmResolucaoDivergecia->setReadOnly(true);
    mmResolucaoDivergecia->setMaximumHeight(60);
    r->addWidget(mmResolucaoDivergecia);
    fisica->addWidget(resolucao);
    conferencia->addWidget(grpRecepcaoFisica, 2);

    Q_Protocolo.sql().setText(detalhe_entrada::SqlProtocolo());
}

void TF_Nota_Entrada_Detalhe::AbreConferencia() {
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    Q_Compra.close();
    Q_Compra.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    Q_DivergenciaRecepcaoFisica.close();
    Q_DivergenciaRecepcaoFisica.open({{QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"), nota}});
    Q_DivergenciaRecepcaoFisicaDet.close();
    // Only composite materials have components to show beneath them.
    if (existemItensCompostos()) {
        Q_DivergenciaRecepcaoFisicaDet.open({{QStringLiteral("p_sequencial_nota"), nota}});
    } else if (RecepcaoFisica->hasDetailLevel()) {
        RecepcaoFisica->setDetailLevel(nullptr, QString(), QString(), {});
    }
}

void TF_Nota_Entrada_Detalhe::ReabreConferencia() {
    if (Q_Compra.active() || Q_DivergenciaRecepcaoFisica.active()) AbreConferencia();
}

void TF_Nota_Entrada_Detalhe::Q_DivergenciaRecepcaoFisicaAfterOpen() {
    db::Query& q = Q_DivergenciaRecepcaoFisica;
    for (const char* c : {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_NF_DEVOLUCAO", "PESO_NF_COMPLEMENTO",
                          "AJUSTE_ENTRADA", "AJUSTE_SAIDA", "DIFERENCA_PESO"})
        ui::setValueKind(q.fieldByName(c), ui::ValueKind::Weight);
    ui::setValueKind(q.fieldByName("PESO_SAIDA"), ui::ValueKind::Weight);
    for (const char* c : {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO", "QTDE_NF_DEVOLUCAO", "QTDE_NF_COMPLEMENTO",
                          "DIFERENCA_QTDE", "QUANTIDADE_SAIDA", "AJUSTE_SAIDA_PC", "AJUSTE_ENTRADA_PC"})
        ui::setValueKind(q.fieldByName(c), ui::ValueKind::Quantity);
    mmResolucaoDivergecia->setPlainText(q.isEmpty() ? QString() : q.fieldByName("COMO_RESOLVER").asString());
}

void TF_Nota_Entrada_Detalhe::Q_DivergenciaRecepcaoFisicaDetAfterOpen() {
    db::Query& d = Q_DivergenciaRecepcaoFisicaDet;
    const QString tres = ui::valueMask(ui::ValueKind::Weight), dois = ui::valueMask(ui::ValueKind::Quantity),
                  inteiro = dois;
    RecepcaoFisica->setDetailLevel(&d, QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("CODIGO_MATERIAL_PAI"),
                                   {{QStringLiteral("Produto"), QStringLiteral("DESCRICAO_PRODUTO"), QString(), false, 253},
                                    {QStringLiteral("Und"), QStringLiteral("UNIDADE"), QString(), false, 40},
                                    {QStringLiteral("Pç Nota"), QStringLiteral("QTDE_NOTA"), dois, true, 70},
                                    {QStringLiteral("Kg Nota"), QStringLiteral("PESO_NOTA"), tres, true, 90},
                                    {QStringLiteral("Pç Recepção"), QStringLiteral("QTDE_RECEPCAO"), dois, true, 70},
                                    {QStringLiteral("Kg Recepção"), QStringLiteral("PESO_RECEPCAO"), tres, true, 90},
                                    {QStringLiteral("Pç Refat."), QStringLiteral("QTDE_REFATURAMENTO"), inteiro, true, 70},
                                    {QStringLiteral("Kg Refat."), QStringLiteral("PESO_REFATURAMENTO"), tres, true, 90},
                                    {QStringLiteral("Ajus.Entrada"), QStringLiteral("QTDE_AJUSTE_ENTRADA"), tres, true, 90},
                                    {QStringLiteral("Ajus.Saída"), QStringLiteral("QTDE_AJUSTE_SAIDA"), tres, true, 90},
                                    {QStringLiteral("Pç Compl."), QStringLiteral("QTDE_COMPLEMENTO"), dois, true, 70},
                                    {QStringLiteral("Kg Compl."), QStringLiteral("PESO_COMPLEMENTO"), tres, true, 90},
                                    {QStringLiteral("Pç Dev."), QStringLiteral("QTDE_DEVOLUCAO"), dois, true, 70},
                                    {QStringLiteral("Kg Dev."), QStringLiteral("PESO_DEVOLUCAO"), tres, true, 90}});
    RecepcaoFisica->refreshDetail();
    if (!Q_DivergenciaRecepcaoFisica.active() || d.isEmpty()) return;
    // Every material opens with its components shown.
    for (int linha = 0; linha < Q_DivergenciaRecepcaoFisica.rowCount(); ++linha) RecepcaoFisica->setExpanded(linha, true);
}

void TF_Nota_Entrada_Detalhe::RecepcaoFisicaDBDifPesoCustomDrawCell(ui::GridCell& c) {
    if (!c.column || c.column->fieldName() != QLatin1String("DIFERENCA_PESO")) return;
    db::Query& q = Q_DivergenciaRecepcaoFisica;
    const core::Decimal diferenca =
        core::Decimal::fromVariant(q.atRow(c.row, [&q] { return q.fieldByName("DIFERENCA_PESO").value(); }));
    if (c.selected) {
        c.background = kSelecao;
        c.textColor = Qt::white;
        c.bold = false;
        return;
    }
    const bool negativa = diferenca < core::Decimal(0);
    c.textColor = negativa ? QColor(Qt::red) : QColor(Qt::black);
    c.bold = negativa;
}

// --- The payment protocol ------------------------------------------------------

void TF_Nota_Entrada_Detalhe::MontaProtocolo(print::Report& r) {
    detalhe_entrada::MontaProtocolo(r);
    r.detail.beforePrint = [this](print::Band& banda, const print::ReportContext& c) { ppDetailBand1BeforePrint(banda, c); };
    r.beforePrint = [this](print::Report& rel) { ppProtocoloBeforePrint(rel); };
}

void TF_Nota_Entrada_Detalhe::ppDetailBand1BeforePrint(print::Band& b, const print::ReportContext& c) {
    detalhe_entrada::MostraPartesProtocolo(b, c, blocosNaPagina(c));
}

int TF_Nota_Entrada_Detalhe::blocosNaPagina(const print::ReportContext& c) const {
    return blocosPorPagina_ > 0 ? c.row % blocosPorPagina_ + 1 : 1;
}

void TF_Nota_Entrada_Detalhe::ppProtocoloBeforePrint(print::Report& r) {
    blocosPorPagina_ = detalhe_entrada::BlocosPorPagina(r);
    if (!lista_->Q_ConfigZelta.active()) lista_->Q_ConfigZelta.open();
    const bool configuracao = !lista_->Q_ConfigZelta.isEmpty();
    detalhe_entrada::MascarasProtocolo(Q_Protocolo, configuracao, configuracao ? PaisEmpresa() : 0);
}

void TF_Nota_Entrada_Detalhe::btnProtocoloClick(QObject*) {
    detalhe_entrada::ImprimeProtocolo(this, Q_Protocolo, campo("SEQUENCIAL_NOTA_ENTRADA").value(),
                                      [this](print::Report& r) { MontaProtocolo(r); });
}

} // namespace zelta
