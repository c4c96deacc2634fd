// The conference tab's pages: the note's divergences, those the purchasing
// console still handles, and the occurrence items the console resolved.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/RecepcaoFisicaComponentes.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Query.h"
#include "platform/core/Decimal.h"
#include "platform/db/Field.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ToolBar.h"

#include <QBoxLayout>
#include <QColor>

namespace zelta {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Every divergence of the note, resolved with the note once it is closed,
// cancelled or denied; with the purchasing console, only those the console
// has not taken as occurrence items.
const char* const kSqlDivergenciasNota = R"(SELECT /*PRG #1754*/ D.ID_NOTA_ENTRADA_DIVERGENCIA, D.TIPO,
       D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B,
       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') THEN 'R' ELSE 'P' END SITUACAO, N.SITUACAO SITUACAO_NOTA
  FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D, ZELTA_MAT.NOTA_ENTRADA N
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA
   AND (:CONSOLE = 0 OR NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_OCORR_ITEM O
                                     WHERE O.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA))
 ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA)";

// Divergences whose occurrence the console has not resolved yet.
const char* const kSqlDivergenciasCompra = R"(SELECT /*PRG #1754*/ DISTINCT D.ID_NOTA_ENTRADA_DIVERGENCIA, D.TIPO,
       D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, O.ID_NOTA_ENTRADA_OCORRENCIA,
       DECODE(O.SITUACAO, 'P', 'Pendente', 'A', 'Aguardando Aprovação', 'R', 'Resolvida', 'Pendente') SITUACAO_OCORRENCIA
  FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D
  JOIN ZELTA_MAT.NOTA_ENTRADA_OCORR_ITEM I ON I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA
  LEFT JOIN ZELTA_MAT.NOTA_ENTRADA_OCORRENCIA O ON O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND NVL(O.SITUACAO, 'P') <> 'R'
 ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA)";

// The items of the occurrences the console resolved.
const char* const kSqlItensOcorrencias = R"(SELECT /*PRG #1754*/ I.ID_NOTA_ENTRADA_OCORR_ITEM, I.ID_NOTA_ENTRADA_OCORRENCIA,
       D.DESCRICAO DIVERGENCIA,
       DECODE(I.TIPO_DIVERGENCIA, 'NO', 'Nota Entrada x Ordem Compra', 'NF', 'Nota Entrada x Físico') TIPO_DIVERGENCIA,
       DECODE(I.SITUACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'A', 'Aprovada', 'R', 'Reprovada') SITUACAO_ITEM,
       C.DESCRICAO OCORRENCIA_COMPRA, NVL(C.NECESSITA_JUSTIFICATIVA, 0) NECESSITA_JUSTIFICATIVA,
       NVL(C.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO, C.OPERACAO,
       DECODE(O.SITUACAO, 'P', 'Pendente', 'A', 'Aguardando Aprovação', 'R', 'Resolvida', 'Pendente') SITUACAO_OCORRENCIA
  FROM ZELTA_MAT.NOTA_ENTRADA_OCORR_ITEM I
  JOIN ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D ON D.ID_NOTA_ENTRADA_DIVERGENCIA = I.ID_NOTA_ENTRADA_DIVERGENCIA
  JOIN ZELTA_MAT.NOTA_ENTRADA_OCORRENCIA O ON O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA
  LEFT JOIN ZELTA_MAT.OCORRENCIAS_COMPRAS C ON C.ID_OCORRENCIAS_COMPRAS = I.ID_OCORRENCIAS_COMPRAS
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND O.SITUACAO = 'R'
 ORDER BY I.ID_NOTA_ENTRADA_OCORRENCIA, I.ID_NOTA_ENTRADA_OCORR_ITEM)";

// The note's history, newest first.
const char* const kSqlHistoricoNota = R"(SELECT /*PRG #1754*/ H.ID_NOTA_ENTRADA_HISTORICO, H.DATA, H.USUARIO, H.DESCRICAO
  FROM ZELTA_MAT.NOTA_ENTRADA_HISTORICO H
 WHERE H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
 ORDER BY H.DATA DESC, H.ID_NOTA_ENTRADA_HISTORICO DESC)";

} // namespace

// Builds the conference tab's pages, their queries and their grids once, without opening any
// query; pgcConferenciaChange opens them as the pages are chosen. The form owns the queries and
// data sources through unique_ptr, while the pages and grids belong to their Qt parents.
void TF_Nota_Entrada_Detalhe_Novo::CriaSubAbasConferencia() {
    auto* conferencia = qobject_cast<QBoxLayout*>(TabSheetConferencia->layout());
    Q_Compra.sql().setText(S(kSqlDivergenciasNota));
    // Filling CONSOLE here means whoever opens Q_Compra passes only the note's key. With 0 the NOT
    // EXISTS test is bypassed and the whole list comes back; with 1 a divergence leaves the list
    // as soon as an occurrence item points to it.
    Q_Compra.beforeOpen = [this](db::DataSet&) {
        Q_Compra.paramByName(S("CONSOLE")).setValue(UtilizaConsoleDivergencia() ? 1 : 0);
    };
    Q_DivergenciaCompra = std::make_unique<db::Query>(DataBaseName(), S("Q_DivergenciaCompra"));
    // The occurrence is outer joined and its null situation counts as 'P', so an item not yet tied
    // to an occurrence is listed as pending. DISTINCT folds several items of one divergence in the
    // same occurrence into one row; a divergence present in two occurrences still gives two rows.
    Q_DivergenciaCompra->sql().setText(S(kSqlDivergenciasCompra));
    DS_DivergenciaCompra = std::make_unique<db::DataSource>(S("DS_DivergenciaCompra"), Q_DivergenciaCompra.get());
    Q_ItensOcorencias = std::make_unique<db::Query>(DataBaseName(), S("Q_ItensOcorencias"));
    // The occurrence is inner joined here and must be at 'R', so an item without one does not
    // appear. Between them, this query and the previous one split the console's items by whether
    // their occurrence is resolved.
    Q_ItensOcorencias->sql().setText(S(kSqlItensOcorrencias));
    DS_ItensOcorencias = std::make_unique<db::DataSource>(S("DS_ItensOcorencias"), Q_ItensOcorencias.get());

    pgcConferencia = new ui::PageControl(S("pgcConferencia"), TabSheetConferencia);
    tbsDivergenciaNota = pgcConferencia->addPage(S("tbsDivergenciaNota"), S("Divergências Nota"));
    tbsDivergenciaCompra = pgcConferencia->addPage(S("tbsDivergenciaCompra"), S("Divergências Compra"));
    tbsDivergenciaResolvida = pgcConferencia->addPage(S("tbsDivergenciaResolvida"), S("Divergências Resolvidas"));
    tbsHistoricoNota = pgcConferencia->addPage(S("tbsHistoricoNota"), S("Histórico"));
    // The note's divergence grid moves onto its page, where the tab had it.
    const int posicao = conferencia ? conferencia->indexOf(grd_Divergencias) : -1;
    // The index is read before the grid is taken out, since a widget outside the layout has none.
    // It then tells where the page control goes.
    if (conferencia && posicao >= 0) conferencia->removeWidget(grd_Divergencias);
    (new QVBoxLayout(tbsDivergenciaNota))->addWidget(grd_Divergencias);
    // The page control takes the grid's old place: a grid found at index 2 puts it at 2, and a
    // grid not in the layout puts it at 1. The stretch of 1 lets it take the spare height or width
    // of the box.
    if (conferencia) conferencia->insertWidget(posicao >= 0 ? posicao : 1, pgcConferencia, 1);

    // The painting is borrowed from the divergence consultation, so a cell follows the same rules
    // in both places. The inner lambda copies the grid pointer because the parameter g is gone by
    // the time a cell is drawn.
    const auto pintaObrigatorias = [](ui::DataGrid* g) {
        g->onDrawCell = [g](ui::GridCell& c) { TF_Consulta_Divergencia_Detalhe_Novo::PintaCelula(*g, c); };
    };
    grd_DivergenciaCompra = new ui::DataGrid(S("grd_DivergenciaCompra"), tbsDivergenciaCompra);
    grd_DivergenciaCompra->setReadOnly(true);
    grd_DivergenciaCompra->setDataSource(DS_DivergenciaCompra.get());
    // The field names must match the column names and aliases of kSqlDivergenciasCompra; an alias
    // renamed there has to be renamed here too.
    static const ui::ColumnSpec compra[] = {
        {nullptr, "TIPO", "Tipo", 40},
        {nullptr, "OCORRENCIA", "Ocorrência", 440},
        {nullptr, "VALOR_A", "Valor A", 110},
        {nullptr, "VALOR_B", "Valor B", 110},
        {nullptr, "ID_NOTA_ENTRADA_OCORRENCIA", "Ocorrência Compra", 110},
        {nullptr, "SITUACAO_OCORRENCIA", "Situação", 140},
    };
    grd_DivergenciaCompra->addColumns(compra, S("grd_DivergenciaCompra"));
    pintaObrigatorias(grd_DivergenciaCompra);
    (new QVBoxLayout(tbsDivergenciaCompra))->addWidget(grd_DivergenciaCompra);

    grd_ItensOcorrencias = new ui::DataGrid(S("grd_ItensOcorrencias"), tbsDivergenciaResolvida);
    grd_ItensOcorrencias->setReadOnly(true);
    grd_ItensOcorrencias->setDataSource(DS_ItensOcorencias.get());
    // The field names follow the aliases of kSqlItensOcorrencias, and the occurrence's number has
    // to stay first because the grouping below takes the first column.
    static const ui::ColumnSpec itens[] = {
        {nullptr, "ID_NOTA_ENTRADA_OCORRENCIA", "Ocorrência", 140},
        {nullptr, "DIVERGENCIA", "Divergência", 300},
        {nullptr, "TIPO_DIVERGENCIA", "Tipo", 180},
        {nullptr, "SITUACAO_ITEM", "Situação Item", 130},
        {nullptr, "OCORRENCIA_COMPRA", "Ocorrência Compra", 220},
        {nullptr, "NECESSITA_JUSTIFICATIVA", "Justificativa", 80},
        {nullptr, "NECESSITA_APROVACAO", "Aprovação", 70},
        {nullptr, "OPERACAO", "Operação", 70},
        {nullptr, "SITUACAO_OCORRENCIA", "Situação Ocorrência", 130},
    };
    // addColumns hands back the created columns, and the first is ID_NOTA_ENTRADA_OCORRENCIA. The
    // query sorts by that same field first, so the rows of a group arrive together.
    ui::GridColumn* grupo = grd_ItensOcorrencias->addColumns(itens, S("grd_ItensOcorrencias")).first();
    // Grouped by the console's occurrence.
    grd_ItensOcorrencias->setGroupColumn(grupo);
    (new QVBoxLayout(tbsDivergenciaResolvida))->addWidget(grd_ItensOcorrencias);

    Q_HistoricoNota = std::make_unique<db::Query>(DataBaseName(), S("Q_HistoricoNota"));
    Q_HistoricoNota->sql().setText(S(kSqlHistoricoNota));
    // The format is applied after each opening, when the result's fields are there to be found. In
    // this mask mm is the month and nn the minutes.
    Q_HistoricoNota->afterOpen = [this](db::DataSet&) {
        if (db::Field* f = Q_HistoricoNota->findField(S("DATA"))) f->setDisplayFormat(S("dd/mm/yyyy hh:nn:ss"));
    };
    DS_HistoricoNota = std::make_unique<db::DataSource>(S("DS_HistoricoNota"), Q_HistoricoNota.get());
    grd_HistoricoNota = new ui::DataGrid(S("grd_HistoricoNota"), tbsHistoricoNota);
    grd_HistoricoNota->setReadOnly(true);
    grd_HistoricoNota->setDataSource(DS_HistoricoNota.get());
    static const ui::ColumnSpec historico[] = {
        {nullptr, "DATA", "Data", 140},
        {nullptr, "USUARIO", "Usuário", 120},
        {nullptr, "DESCRICAO", "Descrição", 700},
    };
    grd_HistoricoNota->addColumns(historico, S("grd_HistoricoNota"));
    (new QVBoxLayout(tbsHistoricoNota))->addWidget(grd_HistoricoNota);

    // The reception comparison: weights to the gram, pieces to the hundredth;
    // weight missing at the reception in red and bold.
    Q_DivergenciaRecepcaoFisica.afterOpen = [this](db::DataSet&) {
        // Looks fields up by name and skips those the result does not have, so a column dropped
        // from the query does not break the opening.
        db::Query& q = Q_DivergenciaRecepcaoFisica;
        for (const char* c : {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_NF_DEVOLUCAO", "PESO_NF_COMPLEMENTO",
                              "AJUSTE_ENTRADA", "AJUSTE_SAIDA", "DIFERENCA_PESO"})
            if (db::Field* f = q.findField(S(c))) ui::setValueKind(*f, ui::ValueKind::Weight);
        if (db::Field* f = q.findField(S("PESO_SAIDA"))) ui::setValueKind(*f, ui::ValueKind::Weight);
        // The adjustments come in two units: AJUSTE_ENTRADA and AJUSTE_SAIDA were formatted as
        // weights above, while their _PC counterparts are pieces and belong in this list.
        for (const char* c : {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO", "QTDE_NF_DEVOLUCAO", "QTDE_NF_COMPLEMENTO",
                              "DIFERENCA_QTDE", "QUANTIDADE_SAIDA", "AJUSTE_SAIDA_PC", "AJUSTE_ENTRADA_PC"})
            if (db::Field* f = q.findField(S(c))) ui::setValueKind(*f, ui::ValueKind::Quantity);
    };
    view_RecepcaoFisica->onDrawCell = [this](ui::GridCell& c) {
        // Other columns keep their normal look, and a selected cell keeps the selection's colours,
        // which red or black text could make hard to read.
        if (!c.column || c.column->fieldName() != QLatin1String("DIFERENCA_PESO") || c.selected) return;
        db::Query& q = Q_DivergenciaRecepcaoFisica;
        // The value is read for the row being drawn, which is usually not the query's current one.
        // A difference of -0.250 is below zero and comes out red and bold; 0 or 1.500 stays black
        // and normal.
        const bool falta =
            core::Decimal::fromVariant(q.atRow(c.row, [&q] { return q.fieldByName("DIFERENCA_PESO").value(); })) < core::Decimal(0);
        c.textColor = falta ? QColor(Qt::red) : QColor(Qt::black);
        c.bold = falta;
    };

    // The first page is chosen before the change handler is attached, so building the tab does not
    // run pgcConferenciaChange and open queries too early.
    pgcConferencia->setActivePage(tbsDivergenciaNota);
    pgcConferencia->onChange = [this](QObject* sender) { pgcConferenciaChange(sender); };
}

// Loads the components of the note's composite materials under the rows of the reception
// comparison. The query is created on the first call and reused afterwards with the new note's
// key.
void TF_Nota_Entrada_Detalhe_Novo::AbreComponentesRecepcao(const QVariant& chave) {
    if (!Q_DivergenciaRecepcaoFisicaDet) {
        Q_DivergenciaRecepcaoFisicaDet = std::make_unique<db::Query>(DataBaseName(), S("Q_DivergenciaRecepcaoFisicaDet"));
        Q_DivergenciaRecepcaoFisicaDet->sql().setText(detalhe_entrada::SqlRecepcaoFisicaComponentes());
    }
    db::Query& d = *Q_DivergenciaRecepcaoFisicaDet;
    // Closed before the test below, so a note without composite materials does not keep the
    // components of the previous note.
    d.close();
    if (!detalhe_entrada::ExistemItensCompostos(chave, DataBaseName())) {
        // Passing a null query removes the level that an earlier note with composite materials
        // left on the grid.
        if (view_RecepcaoFisica->hasDetailLevel()) view_RecepcaoFisica->setDetailLevel(nullptr, QString(), QString(), {});
        return;
    }
    d.open({{S("p_sequencial_nota"), chave}});
    // inteiro carries the same mask as dois, so the rebilled pieces are shown with the same
    // decimals as the other pieces.
    const QString tres = ui::valueMask(ui::ValueKind::Weight), dois = ui::valueMask(ui::ValueKind::Quantity),
                  inteiro = dois;
    // A component appears under the row whose CODIGO_MATERIAL equals its CODIGO_MATERIAL_PAI. The
    // two adjustment columns use the weight mask in spite of the QTDE in their field names.
    view_RecepcaoFisica->setDetailLevel(&d, S("CODIGO_MATERIAL"), S("CODIGO_MATERIAL_PAI"),
                                        {{S("Produto"), S("DESCRICAO_PRODUTO"), QString(), false, 253},
                                         {S("Und"), S("UNIDADE"), QString(), false, 40},
                                         {S("Pç Recepção"), S("QTDE_RECEPCAO"), dois, true, 80},
                                         {S("Kg Recepção"), S("PESO_RECEPCAO"), tres, true, 90},
                                         {S("Pç Refat."), S("QTDE_REFATURAMENTO"), inteiro, true, 70},
                                         {S("Kg Refat."), S("PESO_REFATURAMENTO"), tres, true, 90},
                                         {S("Ajus.Entrada"), S("QTDE_AJUSTE_ENTRADA"), tres, true, 90},
                                         {S("Ajus.Saída"), S("QTDE_AJUSTE_SAIDA"), tres, true, 90},
                                         {S("Pç Compl."), S("QTDE_COMPLEMENTO"), dois, true, 70},
                                         {S("Kg Compl."), S("PESO_COMPLEMENTO"), tres, true, 90},
                                         {S("Pç Dev."), S("QTDE_DEVOLUCAO"), dois, true, 70},
                                         {S("Kg Dev."), S("PESO_DEVOLUCAO"), tres, true, 90}});
    view_RecepcaoFisica->refreshDetail();
    // Expanding needs rows on both sides: it is skipped while the comparison is closed or when
    // there are no components.
    if (!Q_DivergenciaRecepcaoFisica.active() || d.isEmpty()) return;
    // Every material opens with its components shown.
    for (int linha = 0; linha < Q_DivergenciaRecepcaoFisica.rowCount(); ++linha) view_RecepcaoFisica->setExpanded(linha, true);
}

// Reads the parameter from the database on each call and keeps no copy, so a changed setting takes
// effect at the next page change or opening of Q_Compra. Only the value 1 turns the console on; a
// null column counts as 0.
bool TF_Nota_Entrada_Detalhe_Novo::UtilizaConsoleDivergencia() const {
    // The note's company's incoming-note parameters, as the list reads them.
    return db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(UTILIZA_CONSOLE_DIVERGENCIA, 0) FROM ZELTA_MAT.NOTA_ENTRADA_PARAMETROS "
                               "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                             {{S("CODIGO_EMPRESA"), lista_->Q_Nota_Entrada.fieldByName("CODIGO_EMPRESA").value()}}, 0,
                             DataBaseName())
               .toInt() == 1;
}

// Fits the pages to the note's company, and does nothing while the page control has not been
// created.
void TF_Nota_Entrada_Detalhe_Novo::ExibeSubAbasConferencia() {
    if (!pgcConferencia) return;
    // The console's pages only for a company whose purchasing console handles occurrences.
    const bool console = UtilizaConsoleDivergencia();
    tbsDivergenciaCompra->setTabVisible(console);
    tbsDivergenciaResolvida->setTabVisible(console);
    // Without the console, the selection goes back to the note's page from any other one, the
    // history included, so a page whose tab was just hidden does not stay in front.
    if (!console && pgcConferencia->activePage() != tbsDivergenciaNota) pgcConferencia->setActivePage(tbsDivergenciaNota);
}

// Opens the query of the page just chosen, using the current note's key. The history is served
// before the console test and so works for every company; the other pages are refreshed here only
// when the console is in use.
void TF_Nota_Entrada_Detalhe_Novo::pgcConferenciaChange(QObject*) {
    const QVariant chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    ui::TabSheet* pagina = pgcConferencia->activePage();
    // The purchasing page leaves a filter on Q_Compra, which would otherwise still hide rows when
    // the user returns to the note's page.
    Q_Compra.setFiltered(false);
    Q_Compra.setFilter(QString());
    if (pagina == tbsHistoricoNota) {
        // Closing first makes the history be read again at each visit, so entries written since
        // the last one appear.
        Q_HistoricoNota->close();
        Q_HistoricoNota->open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        return;
    }
    // Without the console the pages that depend on it are hidden, and Q_Compra is left as it was,
    // apart from the filter removed above.
    if (!UtilizaConsoleDivergencia()) return;
    if (pagina == tbsDivergenciaNota) {
        Q_Compra.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    } else if (pagina == tbsDivergenciaCompra) {
        // Only what is still pending of the note's own divergences.
        if (Q_Compra.active()) {
            // SITUACAO is worked out from the note, not from the single divergence: a note at 'F',
            // 'C' or 'R' gives 'R' on all rows and the filter leaves none, while a note at 'O'
            // gives 'P' and keeps them all. A closed Q_Compra is left without a filter.
            Q_Compra.setFilter(S("Situacao = 'P' "));
            Q_Compra.setFiltered(true);
        }
        Q_DivergenciaCompra->open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        // There is something to send or take back only when the console has unresolved
        // divergences, so the button follows the query just opened.
        b_EnviarAnalise->setEnabled(!Q_DivergenciaCompra->isEmpty());
        // The same button works both ways, and its caption depends on the note: at 'O' it offers
        // to undo the sending, otherwise to send for analysis.
        b_EnviarAnalise->setText(nota().fieldByName("SITUACAO").asString() == QLatin1String("O") ? S("Desfazer Envio")
                                                                                                 : S("Enviar para Análise"));
    } else if (pagina == tbsDivergenciaResolvida) {
        Q_ItensOcorencias->open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        // Done after the opening, because the groups come from the rows just loaded.
        grd_ItensOcorrencias->expandAll();
    }
}

} // namespace zelta
