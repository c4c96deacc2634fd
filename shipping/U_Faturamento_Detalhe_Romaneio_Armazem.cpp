// Load detail, "Expedição Armazém": the warehouse's return note and the
// import of its physical-reception return file, validated by the server
// against the load's orders; its undo; the divergences and the lots it wrote.
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include "billing/U_Faturamento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/FileErrorText.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "shipping/U_FaturamentoRemessaFormacaoLote.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "shipping/U_RetornoArmazenagem.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <tuple>

namespace zelta {

namespace {

// The caption doubles as the state of the import: btnImportarClick compares the button's text with
// kDesfazer to choose between undo and import. Set the text from these two constants only,
// accelerator mark included, or the undo branch is not reached.
const QString kImportar = QStringLiteral("&Importar");
const QString kDesfazer = QStringLiteral("Desfazer &Importar");

// The %1 takes an extra condition. ConfiguraArmazem fills it with nothing for the full list and
// with TIPO = 'O' for the list that blocks an import.
const char* const kInconsistencias = R"(SELECT DISTINCT /*PRG#4407*/ ID_ROMANEIO_DIVERGENCIA, TIPO, DESCRICAO
  FROM ZELTA_VEN.ROMANEIO_DIVERGENCIA
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO%1
 ORDER BY ID_ROMANEIO_DIVERGENCIA)";

// Runs one PKG_ROMANEIO procedure with the load number as its argument. A procedure name cannot be
// a bind variable, so it is spliced into the block and has to come from a literal in the code. It
// does not commit: the callers open a transaction first and commit after it.
void chama(const char* rotina, double romaneio) {
    db::Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("BEGIN ZELTA_VEN.PKG_ROMANEIO.%1(:p_sequencial_romaneio); END;").arg(QLatin1String(rotina)));
    q.paramByName(QStringLiteral("p_sequencial_romaneio")).setAsFloat(romaneio);
    q.execSql();
}

// QUANTIDADE_ENVIADA is what the note still offers this order item: the note's total for the
// material less what other order items exported from the same note and material. Orders in
// SITUACAO 'C' or with a BOLETIM_OCORRENCIA_DEV row do not count against it. With 100 on the note
// and 30 exported by another item it gives 70, whatever this row's own QUANTIDADE_EXPORTADA is.
// The outer joins keep rows whose client or note is not found.
const char* const kItemPedidoExportacao = R"(SELECT /*PRG#4407*/ E.ID_ITEM_PEDIDO_EXPORTACAO, P.SEQUENCIAL_PEDIDO, C.NOME CLIENTE_PEDIDO,
       NF.NUMERO_DOCUMENTO, NF.SERIE, NF.DATA_EMISSAO, NF.DEST_NOME, PR.CODIGO_PRODUTO, PR.DESCRICAO,
       (SELECT NVL(SUM(IN2.QUANTIDADE_COMERCIAL), 0) FROM ZELTA_NFE.ITEM_NOTA IN2, ZELTA_VEN.PRODUTO P2
         WHERE IN2.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND P2.CODIGO_PRODUTO = IN2.CODIGO_PRODUTO
           AND P2.CODIGO_MATERIAL = E.CODIGO_MATERIAL)
     - (SELECT NVL(SUM(E2.QUANTIDADE_EXPORTADA), 0) FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO E2, ZELTA_VEN.ITEM_PEDIDO I2, ZELTA_VEN.PEDIDO P3
         WHERE E2.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA AND E2.CODIGO_MATERIAL = E.CODIGO_MATERIAL
           AND E2.SEQUENCIAL_ITEM_PEDIDO <> E.SEQUENCIAL_ITEM_PEDIDO AND I2.SEQUENCIAL_ITEM_PEDIDO = E2.SEQUENCIAL_ITEM_PEDIDO
           AND P3.SEQUENCIAL_PEDIDO = I2.SEQUENCIAL_PEDIDO AND NVL(P3.SITUACAO, ' ') <> 'C'
           AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B WHERE B.SEQUENCIAL_PEDIDO = P3.SEQUENCIAL_PEDIDO)) QUANTIDADE_ENVIADA,
       E.QUANTIDADE_EXPORTADA,
       P.NUMERO_PEDIDO || ' - ' || C.NOME QUEBRA_1_PEDIDO,
       'Formação Lote ' || ' - ' || NF.NUMERO_DOCUMENTO || ' - Série: ' || NF.SERIE || ' - Emissão: ' ||
       TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') || ' -  Cliente:' || NF.DEST_NOME GRUPO_2_NOTA
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO E, ZELTA_FIN.CLIENTE C,
       ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.PRODUTO PR
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND E.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND C.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE
   AND NF.ID_NOTA_FISCAL (+) = E.SEQUENCIAL_NOTA_SAIDA AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 ORDER BY P.SEQUENCIAL_PEDIDO, NF.NUMERO_DOCUMENTO, PR.CODIGO_PRODUTO)";

} // namespace

// Builds the page and sets the query's SQL without opening it. It has to run before
// ExibeRemessaFormacaoLote, which uses the page and the grid created here.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraRemessaLote() {
    tsRemessaFormacaoLote = PageControl1->addPage(QStringLiteral("tsRemessaFormacaoLote"), QStringLiteral("Remessa Formação Lote"));
    auto* linha = new QHBoxLayout(tsRemessaFormacaoLote);
    gridRemessaLote = new ui::DataGrid(QStringLiteral("gridRemessaLote"), tsRemessaFormacaoLote);
    gridRemessaLote->setReadOnly(true);
    Q_ItemPedidoExportacao.setDatabaseName(QStringLiteral("Data_Base"));
    Q_ItemPedidoExportacao.sql().setText(QString::fromUtf8(kItemPedidoExportacao));
    DS_ItemPedidoExportacao.setDataSet(&Q_ItemPedidoExportacao);
    gridRemessaLote->setDataSource(&DS_ItemPedidoExportacao);
    const ui::ColumnSpec colunas[] = {
        {"colPedidoLote", "QUEBRA_1_PEDIDO", "Pedido:", 200, true}, {"colNotaLote", "GRUPO_2_NOTA", "NFe", 300, true},
        {"colProdutoLote", "CODIGO_PRODUTO", "Produto", 70, true},  {"colDescricaoLote", "DESCRICAO", "Descrição", 220, true},
        {"colQtdeLote", "QUANTIDADE_ENVIADA", "Qtde Lote", 80, true}, {"colExportadoLote", "QUANTIDADE_EXPORTADA", "Quantidade Exportado", 120, true},
    };
    gridRemessaLote->addColumns(colunas);
    // The column is looked up by name, so this has to follow addColumns.
    gridRemessaLote->setGroupColumn(gridRemessaLote->column(QStringLiteral("colPedidoLote")));
    linha->addWidget(gridRemessaLote, 1);
    auto* botoes = new QVBoxLayout;
    btnIncluiRemessaLote = new ui::SpeedButton(QStringLiteral("btnIncluiRemessaLote"), QStringLiteral("Inclui Remessa Formação Lote"),
                                               tsRemessaFormacaoLote);
    btnExcluiRemessaLote = new ui::SpeedButton(QStringLiteral("btnExcluiRemessaLote"), QStringLiteral("Exclui Remessa Formação Lote"),
                                               tsRemessaFormacaoLote);
    botoes->addWidget(btnIncluiRemessaLote);
    botoes->addWidget(btnExcluiRemessaLote);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    ui::bindClick(btnIncluiRemessaLote, this, [this](QObject*) { btnIncluiRemessaLoteClick(); });
    ui::bindClick(btnExcluiRemessaLote, this, [this](QObject*) { btnExcluiRemessaLoteClick(); });
}

// Reads the lots of the current load again. It serves the first display as well as the reload
// after an inclusion or a deletion, hence the close before the open. The groups are expanded after
// the new rows are in.
void TF_Faturamento_Detalhe_Romaneio::AbreRemessaLote() {
    Q_ItemPedidoExportacao.close();
    Q_ItemPedidoExportacao.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    gridRemessaLote->expandAll();
}

void TF_Faturamento_Detalhe_Romaneio::ExibeRemessaFormacaoLote() {
    // MAX makes one order enough: with category flags 0, null and 1 the result is 1 and the page
    // shows. A load without orders yields no maximum, which counts as 0 and hides it.
    const bool lote = db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ MAX(NVL(CP.VENDA_EXPORTACAO_LOTE, 0)) "
                                                       "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.CATEGORIA_PEDIDO CP "
                                                       " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO "
                                                       "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"),
                                        {{QStringLiteral("ROMANEIO"), romaneio()}}, 0)
                          .toInt() == 1;
    tsRemessaFormacaoLote->setTabVisible(lote);
    // Loads without such an order leave here, so the larger lot query is not run for them and the
    // active page stays as it was.
    if (!lote) return;
    AbreRemessaLote();
    PageControl1->setVisible(true);
    PageControl1->setActivePage(tsRemessaFormacaoLote);
}

void TF_Faturamento_Detalhe_Romaneio::btnIncluiRemessaLoteClick() {
    auto* lote = new TF_FaturamentoRemessaFormacaoLote(this);
    // Runs on normal return and on an exception alike. The grid is reloaded whatever the dialog's
    // outcome, since its result is not examined.
    const auto libera = qScopeGuard([this, lote] {
        lote->free();
        AbreRemessaLote();
    });
    // Has to be set before showModal, which returns only once the dialog is closed.
    lote->FSequencialRomaneio = romaneio();
    lote->showModal();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluiRemessaLoteClick() {
    if (!Q_ItemPedidoExportacao.active() || Q_ItemPedidoExportacao.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir o registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Declared before the transaction, so it is destroyed after it: the grid is read again once
    // the deletion has been settled, also when an exception leaves the method.
    const auto reabre = qScopeGuard([this] { AbreRemessaLote(); });
    const QVariant id = Q_ItemPedidoExportacao.fieldByName("ID_ITEM_PEDIDO_EXPORTACAO").value();
    db::Query q(QStringLiteral("Data_Base"));
    db::Transaction transacao(q.database());
    // Only the row as the grid shows it: one another clerk changed or removed
    // while the question was up is told, not deleted.
    q.sql().setText(QStringLiteral("DELETE /*PRG#4407*/ FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = :ID "
                                   "AND NVL(QUANTIDADE_EXPORTADA, 0) = :QUANTIDADE_LIDA"));
    q.paramByName(QStringLiteral("ID")).setValue(id);
    // The quantity comes from the grid's row, not from a new read, which is what exposes a change
    // made meanwhile. If the grid shows 50 and the table now holds 40, the DELETE matches no row.
    q.paramByName(QStringLiteral("QUANTIDADE_LIDA")).setAsDecimal(Q_ItemPedidoExportacao.fieldByName("QUANTIDADE_EXPORTADA").asDecimal());
    q.execSql();
    // Stands between the DELETE and the commit. The count by ID alone separates the two reasons
    // for no match: 1 when the row exists with another quantity, 0 when it is gone.
    db::requireWritten(q,
                       QStringLiteral("SELECT /*PRG#4407*/ COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE "
                                      "ID_ITEM_PEDIDO_EXPORTACAO = :ID"),
                       {{QStringLiteral("ID"), id}});
    transacao.commit();
}

// Builds the warehouse page with its fields bound to the load's own row, so a return note typed
// here is part of the load's edit. Button captions, enabled states and the visible tabs depend on
// the load and are set later by MostraArmazem and EstadoArmazem.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraArmazem() {
    tsExpedicaoArmazem = PageControl1->addPage(QStringLiteral("tsExpedicaoArmazem"), QStringLiteral("Expedição Armazém"));
    auto* coluna = new QVBoxLayout(tsExpedicaoArmazem);
    auto* campos = new QFormLayout;
    DBText_Armazem = new ui::DBText(QStringLiteral("DBText_Armazem"), tsExpedicaoArmazem);
    DBText_Armazem->setDataSource(&DS_Romaneio);
    DBText_Armazem->setDataField(QStringLiteral("DESC_ARMAZEM"));
    campos->addRow(QStringLiteral("Armazém"), DBText_Armazem);
    auto* nota = new QWidget(tsExpedicaoArmazem);
    auto* linhaNota = new QHBoxLayout(nota);
    linhaNota->setContentsMargins(0, 0, 0, 0);
    edtNotaRetorno = new ui::DBEdit(QStringLiteral("edtNotaRetorno"), nota);
    edtNotaRetorno->setDataSource(&DS_Romaneio);
    edtNotaRetorno->setDataField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    edtNotaRetorno->setMaximumWidth(110);
    linhaNota->addWidget(edtNotaRetorno);
    // The name decides which member receives the control: anything other than DBText_NotaEntrada
    // goes to DBText_DataEmissao. A third entry in this list would therefore overwrite that
    // pointer unless the choice below is extended.
    for (auto [nome, campo, titulo] : {std::tuple{"DBText_NotaEntrada", "NOTA_ENTRADA", "Número"},
                                       std::tuple{"DBText_DataEmissao", "DATA_EMISSAO", "Data Emissão"}}) {
        linhaNota->addWidget(new QLabel(QString::fromUtf8(titulo), nota));
        auto* t = new ui::DBText(QString::fromLatin1(nome), nota);
        t->setDataSource(&DS_Romaneio);
        t->setDataField(QString::fromLatin1(campo));
        linhaNota->addWidget(t, 1);
        (QLatin1String(nome) == QLatin1String("DBText_NotaEntrada") ? DBText_NotaEntrada : DBText_DataEmissao) = t;
    }
    campos->addRow(QStringLiteral("Nota Retorno"), nota);
    coluna->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    btnImportar = new ui::SpeedButton(QStringLiteral("btnImportar"), kImportar, tsExpedicaoArmazem);
    btnImportar->setMinimumWidth(150);
    btnDetalhes = new ui::SpeedButton(QStringLiteral("btnDetalhes"), QStringLiteral("&Detalhes"), tsExpedicaoArmazem);
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnDetalhes);
    botoes->addStretch(1);
    coluna->addLayout(botoes);

    pcArmazem = new ui::PageControl(QStringLiteral("pcArmazem"), tsExpedicaoArmazem);
    tsPedidosArmazem = pcArmazem->addPage(QStringLiteral("tsPedidosArmazem"), QStringLiteral("Pedidos"));
    tsInconsistencias = pcArmazem->addPage(QStringLiteral("tsInconsistencias"), QStringLiteral("Inconsistências"));
    coluna->addWidget(pcArmazem, 1);

    gridPedidosArmazem = new ui::DataGrid(QStringLiteral("gridPedidosArmazem"), tsPedidosArmazem);
    (new QVBoxLayout(tsPedidosArmazem))->addWidget(gridPedidosArmazem);
    gridPedidosArmazem->setReadOnly(true);
    gridPedidosArmazem->setDataSource(&DS_Item_Pedido);
    const ui::ColumnSpec pedidos[] = {
        {"colPedidoArmazem", "DESCRICAO_PEDIDO", "Pedido", 200, true},
        {"colProdutoArmazem", "CODIGO_PRODUTO", "Produto", 70, true},
        {"colDescricaoArmazem", "DESCRICAO", "Descrição", 240, true},
        {"colQuantidadeArmazem", "QUANTIDADE_EXPEDIDO", "Quantidade", 90, true},
        {"colVolumeArmazem", "QUANTIDADE_PESO", "Volume", 90, true},
        {"colUndArmazem", "CODIGO_UNIDADE_MEDIDA", "Und", 50, true},
        {"colPesoBrutoArmazem", "QUANTIDADE_PESO_BRUTO", "Peso Bruto", 90, true},
    };
    gridPedidosArmazem->addColumns(pedidos);
    // The totals differ by mask: pieces use the quantity format, while volume and gross weight
    // share the weight format.
    gridPedidosArmazem->column(QStringLiteral("colQuantidadeArmazem"))
        ->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Quantity));
    for (const char* c : {"colVolumeArmazem", "colPesoBrutoArmazem"})
        gridPedidosArmazem->column(QString::fromLatin1(c))->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Weight));
    gridPedidosArmazem->setFooterVisible(true);
    gridPedidosArmazem->setGroupColumn(gridPedidosArmazem->column(QStringLiteral("colPedidoArmazem")));

    gridInconsistencias = new ui::DataGrid(QStringLiteral("gridInconsistencias"), tsInconsistencias);
    (new QVBoxLayout(tsInconsistencias))->addWidget(gridInconsistencias);
    gridInconsistencias->setReadOnly(true);
    DS_Inconsistencias.setDataSet(&Q_Inconsistencias);
    gridInconsistencias->setDataSource(&DS_Inconsistencias);
    const ui::ColumnSpec inconsistencias[] = {{"colTipo", "TIPO", "Tipo", 50, true}, {"colDescricaoInconsistencia", "DESCRICAO", "Descrição", 600, true}};
    gridInconsistencias->addColumns(inconsistencias);
    for (db::Query* q : {&Q_Inconsistencias, &Q_InconsistenciasObrigatorias}) q->setDatabaseName(QStringLiteral("Data_Base"));
    // The first query lists all divergences and governs the tab and the details button; the second
    // holds those of TIPO 'O' and decides whether the file is applied. The empty argument is
    // needed to take the %1 marker out of the SQL.
    Q_Inconsistencias.sql().setText(QString::fromLatin1(kInconsistencias).arg(QString()));
    Q_InconsistenciasObrigatorias.sql().setText(QString::fromLatin1(kInconsistencias).arg(QStringLiteral(" AND TIPO = 'O'")));

    ui::bindClick(btnImportar, this, [this](QObject*) { btnImportarClick(); });
    ui::bindClick(btnDetalhes, this, [this](QObject*) { btnDetalhesClick(); });
    // Tied to leaving the field, so the note is looked up once the number is complete and not at
    // each keystroke.
    ui::bindExit(edtNotaRetorno, this, &TF_Faturamento_Detalhe_Romaneio::edtNotaRetornoExit);
}

// A load counts as imported when its ARQUIVO_IMPORTADO is not null. DECODE turns the column into 1
// or null, so the stored file itself is not fetched just to test for it.
bool TF_Faturamento_Detalhe_Romaneio::ArquivoImportado() const {
    return !db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ DECODE(ARQUIVO_IMPORTADO, NULL, NULL, 1) FROM ZELTA_VEN.ROMANEIO "
                                             " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                              {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}})
                .isNull();
}

// Reopens both lists together so they describe the same moment. Call it before testing either one
// with isEmpty, or the answer belongs to an earlier load or import.
void TF_Faturamento_Detalhe_Romaneio::AbreInconsistencias() {
    for (db::Query* q : {&Q_Inconsistencias, &Q_InconsistenciasObrigatorias}) {
        q->close();
        q->open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    }
}

void TF_Faturamento_Detalhe_Romaneio::HabilitaNotaRetorno(bool habilita) {
    HabilitaComponente(edtNotaRetorno, habilita);
    // The search button is found by its object name, and the test allows for a form on which it
    // was not created.
    if (auto* pesquisa = findChild<QWidget*>(QStringLiteral("edtNotaRetorno_Pesquisa"))) pesquisa->setEnabled(habilita);
}

// Sets the tab from what the database says, not from what was last clicked. Before an import the
// button imports and the return note can be edited. After one the button undoes and the note is
// locked. With 3 divergences their tab shows and the details button is off; with none it is the
// other way round.
void TF_Faturamento_Detalhe_Romaneio::EstadoArmazem() {
    const bool importado = ArquivoImportado();
    btnImportar->setText(importado ? kDesfazer : kImportar);
    // The divergence lists are not opened on this path; hiding the tab keeps rows left from an
    // earlier load out of view.
    if (!importado) {
        pcArmazem->setTabVisible(pcArmazem->indexOf(tsInconsistencias), false);
        btnDetalhes->setEnabled(false);
        HabilitaNotaRetorno(true);
        return;
    }
    AbreInconsistencias();
    pcArmazem->setTabVisible(pcArmazem->indexOf(tsInconsistencias), !Q_Inconsistencias.isEmpty());
    btnDetalhes->setEnabled(Q_Inconsistencias.isEmpty());
    // btnImportarClick asks for the return note before an undo too, so the note stays fixed for as
    // long as the import stands.
    HabilitaNotaRetorno(false);
}

void TF_Faturamento_Detalhe_Romaneio::MostraArmazem() {
    const QString local = MainTable->fieldByName("LOCAL_EXPEDICAO").asString();
    // The page belongs to loads whose LOCAL_EXPEDICAO is A or M; for other values it is hidden and
    // its state is not queried.
    const bool armazem = local == QLatin1String("A") || local == QLatin1String("M");
    tsExpedicaoArmazem->setTabVisible(armazem);
    if (!armazem) return;
    EstadoArmazem();
    // Only while the billing window lists the pending loads.
    btnImportar->setEnabled(F_Faturamento == nullptr || F_Faturamento->cbPendentes == nullptr || F_Faturamento->cbPendentes->isChecked());
    gridPedidosArmazem->expandAll();
}

// Copies number and issue date of the typed return note into the load's row, where the two texts
// beside the field read them.
void TF_Faturamento_Detalhe_Romaneio::edtNotaRetornoExit() {
    if (!MainTable || !MainTable->active()) return;
    const QVariant nota = MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const auto busca = [&nota](const char* coluna) {
        // An emptied note gives null for both values without a lookup, so number and date are
        // cleared along with it.
        return nota.isNull() ? QVariant()
                             : BuscaValor(QStringLiteral("ZELTA_MAT.NOTA_ENTRADA"), QString::fromLatin1(coluna),
                                          QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QString(), nota.toString());
    };
    const QVariant numero = busca("NUMERO_NOTA"), emissao = busca("DATA_EMISSAO");
    db::Field& numeroCampo = MainTable->fieldByName("NOTA_ENTRADA");
    db::Field& emissaoCampo = MainTable->fieldByName("DATA_EMISSAO");
    // Compared before the dataset is touched: passing through the field without changing the note
    // must not put the load into edit mode.
    if (numeroCampo.value() == numero && emissaoCampo.value() == emissao) return;
    // The fields can be written only in edit or insert state, and a load being inserted has to
    // stay in insert.
    if (MainTable->state() != db::State::Edit && MainTable->state() != db::State::Insert) MainTable->edit();
    numeroCampo.setValue(numero);
    emissaoCampo.setValue(emissao);
}

// One button serves import and undo. The order is: save, demand the return note, undo if the
// caption says so, and otherwise get the layout, read the file, validate it and apply it.
void TF_Faturamento_Detalhe_Romaneio::btnImportarClick() {
    // 1. A load being edited is saved first and stays in edit mode.
    if (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert) GravaRomaneioJa();
    // Read after the save and used for undo, layout, validation and import alike, so these steps
    // work on the same load.
    const double carga = romaneio();
    // Reloads the items on the way out by any path, a cancelled file dialog or an exception
    // included. It is declared ahead of the transactions, so it runs after they have ended.
    const auto recarrega = qScopeGuard([this] {
        AbreItens();
        gridPedidosArmazem->expandAll();
    });
    if (MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar a Nota de Retorno! "), ui::mtError, ui::mbOK);
        throw Abort();
    }
    // If the procedure fails, the exception skips both the commit and EstadoArmazem, so the button
    // keeps its undo caption. On success the state is read after the commit and the caption
    // returns to import.
    if (btnImportar->text() == kDesfazer) {
        db::Database& base = Q_Inconsistencias.database();
        db::Transaction desfaz(base);
        chama("DESFAZER_IMPORTACAO_REMESSA", carga);
        desfaz.commit();
        EstadoArmazem();
        return;
    }
    // The warehouse's layout is fetched before the file dialog, so the clerk is not asked for a
    // file that could not be interpreted.
    const QList<CampoLayoutRetorno> layout = LayoutRetornoArmazenagem(carga);
    if (layout.isEmpty()) {
        ui::Dialogs::messageDlg(
            QStringLiteral("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! "),
            ui::mtError, ui::mbOK);
        throw Abort();
    }
    ui::OpenDialog dialogo;
    // Cancelling is no error: nothing has been written yet and no message appears.
    if (!dialogo.execute()) return;
    QFile arquivo(dialogo.fileName);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(dialogo.fileName, core::fileErrorText(arquivo)));
    // Opened without text translation, so the validation gets the bytes with their original line
    // ends. The file is read whole and closed before the transaction begins.
    const QByteArray conteudo = arquivo.readAll();
    arquivo.close();

    // The whole import is one unit of work: a failure leaves nothing of it.
    db::Transaction transacao(Q_Inconsistencias.database());
    // Two outcomes end in a commit, a file applied and a file held back for its divergences. This
    // flag keeps the success message to the first.
    bool aplicado = false;
    try {
        ValidaArquivoRetornoArmazenagem(carga, layout, conteudo);
        // The validation's findings are read inside the same transaction, before it is committed,
        // and the choice below rests on them.
        AbreInconsistencias();
        pcArmazem->setTabVisible(pcArmazem->indexOf(tsInconsistencias), !Q_Inconsistencias.isEmpty());
        // One divergence of TIPO 'O' is enough to hold the file back. With two other divergences
        // and none of TIPO 'O' the import goes ahead, but the tab shows and the details button
        // stays off.
        if (!Q_InconsistenciasObrigatorias.isEmpty()) {
            // The file is kept for the clerk to see, and nothing of it reaches the load.
            ui::Dialogs::messageDlg(QStringLiteral("O Arquivo possui inconsistências. Por favor, verifique! ") +
                                        QStringLiteral("\rO arquivo não foi aplicado à carga: desfaça a importação, "
                                                       "corrija o arquivo e importe-o novamente."),
                                    ui::mtInformation, ui::mbOK);
            btnDetalhes->setEnabled(false);
        } else {
            aplicado = true;
            chama("IMPORTACAO_REMESSA", carga);
            btnDetalhes->setEnabled(Q_Inconsistencias.isEmpty());
        }
        // Applies to both branches: a file held back is stored as well, so it has to be undone
        // before another can be imported.
        btnImportar->setText(kDesfazer);
        HabilitaNotaRetorno(false);
        transacao.commit();
    } catch (...) {
        // Comes before EstadoArmazem, which queries the database and would otherwise see the rows
        // of the failed import.
        transacao.rollback();
        // What the tab shows follows the database again: nothing was imported.
        EstadoArmazem();
        if (MainTable->state() != db::State::Edit && MainTable->state() != db::State::Insert) MainTable->edit();
        // Passes the original exception on, which also skips the success message although the flag
        // may already be set.
        throw;
    }
    // Shown after the commit, so success is not announced for an import that could still fail.
    if (aplicado) ui::Dialogs::messageDlg(QStringLiteral("Arquivo Importado com Sucesso! "), ui::mtInformation, ui::mbOK);
}

// Loads the lots of the current load into the dialog's own query before showing it. The guard
// frees the dialog even if that query fails to open.
void TF_Faturamento_Detalhe_Romaneio::btnDetalhesClick() {
    auto* detalhes = new TF_Faturamento_Detalhe_Romaneio_Remessa(this);
    const auto libera = qScopeGuard([detalhes] { detalhes->free(); });
    detalhes->Q_Item_Pedido_Lote.close();
    detalhes->Q_Item_Pedido_Lote.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    detalhes->showModal();
}

} // namespace zelta
