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
#include "platform/ui/Dialogs.h"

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

QLabel* rotulo(QWidget* pai, const char* texto) { return new QLabel(QString::fromUtf8(texto), pai); }

} // namespace

void TF_Nota_Entrada_Detalhe::MontaConferencia() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    auto* conferencia = new QVBoxLayout(TabSheetConferencia);

    // What settled the divergences: the direct write-off, or the workflow request.
    Panel14 = new QFrame(TabSheetConferencia);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    auto* baixa = new QGridLayout(Panel14);
    const struct {
        const char *nome, *campo, *titulo;
    } dadosBaixa[] = {{"DBText_DataBaixa", "DATA_BAIXA_DIVERGENCIA", "Data da Baixa"},
                      {"DBText_UsuarioBaixa", "USUARIO_BAIXA_DIVERGENCIA", "Usuário"},
                      {"DBText_Justificativa", "JUSTIFICATIVA_BAIXA_DIVERGEN", "Justificativa"}};
    int coluna = 0;
    for (const auto& d : dadosBaixa) {
        auto* t = new ui::DBText(QString::fromLatin1(d.nome), Panel14);
        t->setDataSource(fonte);
        t->setDataField(QString::fromLatin1(d.campo));
        baixa->addWidget(rotulo(Panel14, d.titulo), 0, coluna);
        baixa->addWidget(t, 1, coluna);
        ++coluna;
    }
    baixa->setColumnStretch(2, 1);
    conferencia->addWidget(Panel14);
    pnlWorkflow = new QFrame(TabSheetConferencia);
    pnlWorkflow->setObjectName(QStringLiteral("pnlWorkflow"));
    auto* workflow = new QGridLayout(pnlWorkflow);
    coluna = 0;
    for (const char* c : {"DATA", "USUARIO", "SITUACAO", "JUSTIFICATIVA"}) {
        static const char* const titulos[] = {"Data", "Usuário", "Situação", "Justificativa"};
        auto* t = new ui::DBText(QStringLiteral("DBTextWorkflow") + QString::fromLatin1(c), pnlWorkflow);
        t->setDataSource(&DS_Workflow);
        t->setDataField(QString::fromLatin1(c));
        workflow->addWidget(rotulo(pnlWorkflow, titulos[coluna]), 0, coluna);
        workflow->addWidget(t, 1, coluna);
        ++coluna;
    }
    workflow->setColumnStretch(3, 1);
    pnlWorkflow->hide();
    conferencia->addWidget(pnlWorkflow);

    Q_Compra.sql().setText(QString::fromUtf8(kSqlCompra));
    cxGrdConferencia = new ui::DataGrid(QStringLiteral("cxGrdConferencia"), TabSheetConferencia);
    cxGrdConferencia->setReadOnly(true);
    cxGrdConferencia->setColumnFiltering(true);
    cxGrdConferencia->setDataSource(&DS_Compra);
    cxGrdConferencia->addColumn(QStringLiteral("cxGrdConferenciaTIPO"), QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40);
    cxGrdConferencia->addColumn(QStringLiteral("cxGrdConferenciaOCORRENCIA"), QStringLiteral("OCORRENCIA"),
                                QStringLiteral("Ocorrência"), 520);
    cxGrdConferencia->addColumn(QStringLiteral("cxGrdConferenciaVALOR_A"), QStringLiteral("VALOR_A"), QStringLiteral("Valor A"), 120);
    cxGrdConferencia->addColumn(QStringLiteral("cxGrdConferenciaVALOR_B"), QStringLiteral("VALOR_B"), QStringLiteral("Valor B"), 120);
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
    const struct {
        const char *nome, *campo, *titulo;
        int banda, largura;
    } colunas[] = {{"RecepcaoFisicaDBCodigo", "CODIGO_MATERIAL", "Código", 0, 70},
                   {"RecepcaoFisicaDBProduto", "DESCRICAO_MATERIAL", "Descrição", 0, 193},
                   {"RecepcaoFisicaDBTolerancia", "TOLERANCIA_DESC", "Tolerância", 0, 70},
                   {"RecepcaoFisicaDBUnidade", "UNIDADE_ENTRADA", "Und", 0, 40},
                   {"RecepcaoFisicaDBQtdeNota", "QTDE_NOTA", "Pç", 1, 70},
                   {"RecepcaoFisicaDBPesoNota", "PESO_NOTA", "Kg", 1, 90},
                   {"RecepcaoFisicaDBQtdeRecepcao", "QTDE_RECEPCAO", "Pç", 2, 70},
                   {"RecepcaoFisicaDBPesoRecepcao", "PESO_RECEPCAO", "Kg", 2, 90},
                   {"RecepcaoFisicaDBQtdeRefat", "QTDE_REFATURAMENTO", "Pç", 3, 70},
                   {"RecepcaoFisicaDBPesoRefat", "PESO_REFATURAMENTO", "Kg", 3, 90},
                   {"RecepcaoFisicaDBQtdeAjEntrada", "AJUSTE_ENTRADA_PC", "Pç", 4, 70},
                   {"RecepcaoFisicaDBPesoAjEntrada", "AJUSTE_ENTRADA", "Kg", 4, 90},
                   {"RecepcaoFisicaDBQtdeAjSaida", "AJUSTE_SAIDA_PC", "Pç", 5, 70},
                   {"RecepcaoFisicaDBPesoAjSaida", "AJUSTE_SAIDA", "Kg", 5, 90},
                   {"RecepcaoFisicaDBQtdeSaida", "QUANTIDADE_SAIDA", "Pç", 6, 70},
                   {"RecepcaoFisicaDBPesoSaida", "PESO_SAIDA", "Kg", 6, 90},
                   {"RecepcaoFisicaDBQtdeCompl", "QTDE_NF_COMPLEMENTO", "Pç", 7, 70},
                   {"RecepcaoFisicaDBPesoCompl", "PESO_NF_COMPLEMENTO", "Kg", 7, 90},
                   {"RecepcaoFisicaDBQtdeDev", "QTDE_NF_DEVOLUCAO", "Pç", 8, 70},
                   {"RecepcaoFisicaDBPesoDev", "PESO_NF_DEVOLUCAO", "Kg", 8, 90},
                   {"RecepcaoFisicaDBDifQtde", "DIFERENCA_QTDE", "Pç", 9, 70},
                   {"RecepcaoFisicaDBDifPeso", "DIFERENCA_PESO", "Kg", 9, 90}};
    for (const auto& c : colunas)
        RecepcaoFisica->addColumn(QString::fromLatin1(c.nome), QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo),
                                  c.largura)
            ->setBand(c.banda);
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
        q.fieldByName(c).setDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
    q.fieldByName("PESO_SAIDA").setDisplayFormat(QStringLiteral("#,###,###,##0.000"));
    for (const char* c : {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO", "QTDE_NF_DEVOLUCAO", "QTDE_NF_COMPLEMENTO",
                          "DIFERENCA_QTDE", "QUANTIDADE_SAIDA", "AJUSTE_SAIDA_PC", "AJUSTE_ENTRADA_PC"})
        q.fieldByName(c).setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    mmResolucaoDivergecia->setPlainText(q.isEmpty() ? QString() : q.fieldByName("COMO_RESOLVER").asString());
}

void TF_Nota_Entrada_Detalhe::Q_DivergenciaRecepcaoFisicaDetAfterOpen() {
    db::Query& d = Q_DivergenciaRecepcaoFisicaDet;
    const QString tres = QStringLiteral("#,###,###,##0.000"), dois = QStringLiteral("#,###,###,##0.00"),
                  inteiro = QStringLiteral("#,###,###,##0");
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
