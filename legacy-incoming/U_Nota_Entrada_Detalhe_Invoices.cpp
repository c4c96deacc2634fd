// The detail window's "Invoices" tab (the export invoices whose expenses the
// note pays, with the amount charged to each) and the import-declaration
// check of an import note's items.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QBoxLayout>

namespace zelta {

namespace {

bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// An invoice with its sales order.
const char* const kColunasInvoice = "I.NUMERO_INVOICE, O.ID_ORDEM_VENDA, O.DESCRICAO, O.CODIGO_EMPRESA";
// The left join keeps an invoice whose sales order is missing; its order columns then come back
// null.
const char* const kJuncaoOrdem = " LEFT JOIN ZELTA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA";

} // namespace

// Sets up the tab: the two queries and their statements first, then the grid, buttons and menu
// that use them. No row is read here; AbreInvoices does that for the current note.
void TF_Nota_Entrada_Detalhe::MontaInvoices() {
    for (db::Query* q : {&Q_NotaEntradaInvoice, &Q_Invoice}) q->setDatabaseName(DataBaseName());
    Q_NotaEntradaInvoice.sql().setText(
        QStringLiteral("SELECT * FROM (SELECT /*PRG #1754*/ NI.ID_NOTA_ENTRADA_INVOICE, NI.SEQUENCIAL_NOTA_ENTRADA, "
                       "NI.ID_INVOICE, NI.VALOR, ") +
        QString::fromLatin1(kColunasInvoice) +
        QStringLiteral(" FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE NI LEFT JOIN ZELTA_VEN.INVOICE I ON I.ID_INVOICE = NI.ID_INVOICE") +
        QString::fromLatin1(kJuncaoOrdem) +
        QStringLiteral(" WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X ORDER BY X.ID_NOTA_ENTRADA_INVOICE"));
    // Reads one invoice under the same column names as the grid's query, so the search can copy
    // them over by name.
    Q_Invoice.sql().setText(QStringLiteral("SELECT /*PRG #1754*/ I.ID_INVOICE, ") + QString::fromLatin1(kColunasInvoice) +
                            QStringLiteral(" FROM ZELTA_VEN.INVOICE I") + QString::fromLatin1(kJuncaoOrdem) +
                            QStringLiteral(" WHERE I.ID_INVOICE = :ID_INVOICE"));
    // The three statements touch just the link table's own columns; the number, order and
    // description are joined for show and have nowhere to be stored. The update also leaves the
    // row's note as it was.
    Upd_NotaEntradaInvoice.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA, "
        "ID_INVOICE, VALOR) VALUES (:ID_NOTA_ENTRADA_INVOICE, :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)"));
    Upd_NotaEntradaInvoice.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_INVOICE SET ID_INVOICE = :ID_INVOICE, VALOR = :VALOR "
        "WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE"));
    Upd_NotaEntradaInvoice.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_NOTA_ENTRADA_INVOICE = "
        ":OLD_ID_NOTA_ENTRADA_INVOICE"));
    // A posted or deleted row is written at once: the grid and the table never differ.
    Q_NotaEntradaInvoice.setUpdateObject(&Upd_NotaEntradaInvoice);
    Q_NotaEntradaInvoice.setKeyFields(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"));
    // The fields are there once the query is open, so they are set up at each opening. None is
    // left required: what a row must have is decided by Q_NotaEntradaInvoiceBeforePost.
    Q_NotaEntradaInvoice.afterOpen = [this](db::DataSet&) {
        ui::setValueKind(Q_NotaEntradaInvoice.fieldByName("VALOR"), ui::ValueKind::Money);
        for (db::Field* f : Q_NotaEntradaInvoice.fields()) f->setRequired(false);
    };
    // The key is taken as soon as the row starts, because the duplicate check before the post
    // compares it: against a null key its "<>" would hold for no row, and a repeated invoice would
    // pass.
    Q_NotaEntradaInvoice.afterInsert = [this](db::DataSet& ds) {
        ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
        ds.fieldByName("ID_NOTA_ENTRADA_INVOICE")
            .setValue(qlonglong(ProximoValorSequence(QStringLiteral("zelta_mat.sq_nota_entrada_invoice"))));
    };
    Q_NotaEntradaInvoice.beforePost = [this](db::DataSet& ds) { Q_NotaEntradaInvoiceBeforePost(ds); };

    auto* aba = new QHBoxLayout(TabInvoice);
    cxGrid1 = new ui::DataGrid(QStringLiteral("cxGrid1"), TabInvoice);
    cxGrid1->setDataSource(&DS_NotaEntradaInvoice);
    cxGrid1->setReadOnly(false);
    // These four come from the invoice and its order and are filled by the search, so they are not
    // typed; the amount, added next, is the column the user writes.
    for (auto [campo, titulo, largura] :
         {std::tuple{"CODIGO_EMPRESA", "Empresa", 60}, std::tuple{"NUMERO_INVOICE", "Número Invoice", 130},
          std::tuple{"ID_ORDEM_VENDA", "Ordem de Venda", 100}, std::tuple{"DESCRICAO", "Descrição", 300}})
        cxGrid1->addColumn(QStringLiteral("cxGrid1DBTableView1") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                           QString::fromUtf8(titulo), largura)
            ->setReadOnly(true);
    ui::GridColumn* valor =
        cxGrid1->addColumn(QStringLiteral("cxGrid1DBTableView1VALOR"), QStringLiteral("VALOR"), QStringLiteral("Valor Despesa"), 110);
    valor->setSummary(ui::SummaryKind::Sum, QStringLiteral("0.00"));
    cxGrid1->setFooterVisible(true);
    cxGrid1->onFooterText = [this](ui::GridColumn* coluna, QString& texto) {
        if (coluna->fieldName() == QLatin1String("VALOR")) RodapeInvoices(texto);
    };
    // The invoice number's search: F3 or a double click on the row.
    cxGrid1->onKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(cxGrid1);
    };
    cxGrid1->onDblClick = [this](QObject*) { cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(cxGrid1); };
    aba->addWidget(cxGrid1, 1);
    auto* botoes = new QVBoxLayout;
    SpeedButton4 = new ui::SpeedButton(QStringLiteral("SpeedButton4"), QStringLiteral("Adiciona"), TabInvoice);
    SpeedButton6 = new ui::SpeedButton(QStringLiteral("SpeedButton6"), QStringLiteral("Exclui"), TabInvoice);
    b_invoice = new ui::SpeedButton(QStringLiteral("b_invoice"), QStringLiteral("Invoice..."), TabInvoice);
    for (ui::SpeedButton* b : {SpeedButton4, SpeedButton6, b_invoice}) botoes->addWidget(b);
    botoes->addStretch(1);
    aba->addLayout(botoes);
    ui::bindClick(SpeedButton4, this, &TF_Nota_Entrada_Detalhe::SpeedButton4Click);
    ui::bindClick(SpeedButton6, this, &TF_Nota_Entrada_Detalhe::SpeedButton6Click);
    ui::bindClick(b_invoice, this, &TF_Nota_Entrada_Detalhe::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick);
    auto* menu = new ui::PopupMenu(QStringLiteral("PopupMenu11"), this);
    ui::MenuItem* adiciona = menu->addItem(QStringLiteral("MenuItem12"), QStringLiteral("Adiciona"));
    ui::MenuItem* exclui = menu->addItem(QStringLiteral("MenuItem14"), QStringLiteral("Exclui"));
    connect(adiciona, &QAction::triggered, this, [this] { ui::performClick(SpeedButton4); });
    connect(exclui, &QAction::triggered, this, [this] { ui::performClick(SpeedButton6); });
    ui::setPopupMenu(cxGrid1, menu);
}

// Reads the note's rows and fits the tab to its state. On a closed note the grid is read-only and
// the three buttons are disabled, which also stops the F3 and double-click search, since that
// tests b_invoice. The total is taken after the opening, from the rows just read.
void TF_Nota_Entrada_Detalhe::AbreInvoices() {
    Q_NotaEntradaInvoice.close();
    Q_NotaEntradaInvoice.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    const bool aberta = !SituacaoFechada();
    for (ui::SpeedButton* b : {SpeedButton4, SpeedButton6, b_invoice}) b->setEnabled(aberta);
    cxGrid1->setReadOnly(!aberta);
    valor_total_invoice = SomaInvoices();
}

// Adds the amounts row by row, a null one as zero: 100.00, null and 50.50 give 150.50. A query
// that is not open gives zero.
core::Decimal TF_Nota_Entrada_Detalhe::SomaInvoices() const {
    core::Decimal soma;
    const db::Query& q = Q_NotaEntradaInvoice;
    if (!q.active()) return soma;
    for (int i = 0; i < q.rowCount(); ++i)
        soma = soma + q.atRow(i, [&] {
                   const db::Field& v = q.fieldByName("VALOR");
                   return v.isNull() ? core::Decimal() : v.asDecimal();
               });
    return soma;
}

// Writes the footer's sum, keeps it in valor_total_invoice and warns when it passes the note's
// total. On a note of 1000.00, rows of 600.00 and 500.00 give 1100.00 and the message; a sum equal
// to the total gives none. The rows are left as typed.
void TF_Nota_Entrada_Detalhe::RodapeInvoices(QString& texto) {
    const core::Decimal soma = SomaInvoices();
    valor_total_invoice = soma;
    texto = core::formatFloat(QStringLiteral("0.00"), soma);
    const core::Decimal total = campo("VALOR_TOTAL").isNull() ? core::Decimal() : campo("VALOR_TOTAL").asDecimal();
    if (!(soma > core::Decimal()) || !(soma > total)) return;
    ui::Dialogs::messageDlg(QStringLiteral("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! "),
                            ui::mtError, ui::mbOK);
    if (cxGrid1->isVisible() && cxGrid1->isEnabled()) cxGrid1->setFocus();
}

namespace {

// The invoice rows belong to a stored note: it is saved first and stays in edit.
void gravaAntes(TF_Nota_Entrada_Detalhe& d) {
    db::Query& n = d.Cabecalho();
    // The header is put in edit before the save and, if the save took it out, again after it.
    if (!editando(n)) n.edit();
    d.Grava();
    if (!editando(n)) n.edit();
}

} // namespace

// Adds an empty row for the user to fill. A row still being edited is posted first; if its check
// refuses it, the abort ends this click before a new row is started.
void TF_Nota_Entrada_Detalhe::SpeedButton4Click(QObject*) {
    if (!SpeedButton4->isEnabled()) return;
    gravaAntes(*this);
    if (!Q_NotaEntradaInvoice.active()) AbreInvoices();
    cxGrid1->setFocus();
    if (editando(Q_NotaEntradaInvoice)) Q_NotaEntradaInvoice.post();
    Q_NotaEntradaInvoice.append();
}

void TF_Nota_Entrada_Detalhe::SpeedButton6Click(QObject*) {
    if (!SpeedButton6->isEnabled()) return;
    gravaAntes(*this);
    db::Query& q = Q_NotaEntradaInvoice;
    if (!q.active()) AbreInvoices();
    // A row not yet posted is dropped with no question and no deletion, as the table does not have
    // it.
    if (q.state() == db::State::Insert) {
        q.cancel();
        return;
    }
    if (q.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Edits in progress are discarded first, so the deletion acts on the row as it was read.
    if (q.state() == db::State::Edit) q.cancel();
    q.del();
}

// Fills the current row with an invoice picked from the search. The key is set first and the shown
// columns are then read through Q_Invoice, so that they match what the next opening of the tab
// will show.
void TF_Nota_Entrada_Detalhe::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(QObject*) {
    if (!b_invoice->isEnabled()) return;
    db::Query& q = Q_NotaEntradaInvoice;
    if (!q.active()) AbreInvoices();
    // An empty grid has no row to fill: the search starts one.
    if (q.isEmpty() && q.state() != db::State::Insert) {
        SpeedButton4Click(b_invoice);
        // No new row means that the add stopped early, for example on a disabled button, and there
        // is nothing to fill.
        if (q.state() != db::State::Insert) return;
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant escolhida = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1754*/ O.CODIGO_EMPRESA \"Empresa\", I.ID_INVOICE \"Código\", "
                       "I.NUMERO_INVOICE \"Número Invoice\", O.ID_ORDEM_VENDA \"Ordem de Venda\", O.DESCRICAO \"Descrição\" "
                       "FROM ZELTA_VEN.INVOICE I JOIN ZELTA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        {}, 2, 3, 3, pgWordSearch, QString());
    if (escolhida.isNull()) return;
    // The row goes into edit after a choice, not before, so leaving the search without one does
    // not start an edit.
    if (!editando(q)) q.edit();
    q.fieldByName("ID_INVOICE").setValue(escolhida);
    Q_Invoice.close();
    Q_Invoice.open({{QStringLiteral("ID_INVOICE"), escolhida}});
    // If the invoice is not found, the four columns are cleared rather than left from the row's
    // former invoice.
    for (const char* c : {"NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO", "CODIGO_EMPRESA"})
        q.fieldByName(c).setValue(Q_Invoice.isEmpty() ? QVariant() : Q_Invoice.fieldByName(c).value());
}

// Refuses a row without an invoice, then one whose invoice the note already has. Both refusals
// throw Abort, so the row is not stored.
void TF_Nota_Entrada_Detalhe::Q_NotaEntradaInvoiceBeforePost(db::DataSet& ds) {
    if (ds.fieldByName("ID_INVOICE").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe a invoice da linha!"), ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    if (!TabInvoice->tabVisible()) return;
    // The count leaves out the row's own key: editing the amount of row 7 does not find row 7
    // itself, but a row 9 of the same note and invoice gives 1 and is refused.
    const int repetidas =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE "
                                         "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ID_INVOICE = :INVOICE "
                                         "AND ID_NOTA_ENTRADA_INVOICE <> :LINHA"),
                          {{QStringLiteral("NOTA"), ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                           {QStringLiteral("INVOICE"), ds.fieldByName("ID_INVOICE").value()},
                           {QStringLiteral("LINHA"), ds.fieldByName("ID_NOTA_ENTRADA_INVOICE").value()}},
                          0, DataBaseName())
            .toInt();
    if (repetidas == 0) return;
    ui::Dialogs::messageDlg(QStringLiteral("OPeração não permitida ! Selecione uma invoice que não esteja relacionada "
                                           "para esta Nota de Entrada !"),
                            ui::mtWarning, ui::mbOK);
    // The repeated row goes.
    Q_NotaEntradaInvoice.cancel();
    throw Abort();
}

// Tests the current item row; an empty result means no objection and shows nothing.
void TF_Nota_Entrada_Detalhe::validaDadosImportacao() {
    if (const std::optional<RecusaItem> r = RecusaDadosImportacaoItem(Q_Item_Entrada)) MostraRecusaItem(*r);
}

} // namespace zelta
