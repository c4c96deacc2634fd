// Invoices tab of the incoming note: the export invoices whose expenses the
// note pays, with the value charged to each. A row reaches the database as
// soon as it is posted or deleted.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Decodes the UTF-8 literals, including the accented column aliases of the search, which must
// match the name handed to the search dialog.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// The link row with the invoice's number and sales order beside it. Only the NI columns are ever
// written; the rest is for display. The left joins keep a row visible even if its invoice has no
// sales order.
const char* const kSqlNotaEntradaInvoice =
    "SELECT /*PRG #1754*/ NI.ID_NOTA_ENTRADA_INVOICE, NI.SEQUENCIAL_NOTA_ENTRADA, NI.ID_INVOICE, NI.VALOR, "
    "I.NUMERO_INVOICE, O.ID_ORDEM_VENDA, O.DESCRICAO, O.CODIGO_EMPRESA "
    "FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE NI "
    "LEFT JOIN ZELTA_VEN.INVOICE I ON I.ID_INVOICE = NI.ID_INVOICE "
    "LEFT JOIN ZELTA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA "
    "WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY NI.ID_NOTA_ENTRADA_INVOICE";

// Gives the display columns for one invoice under the same names as in the grid's query, so they
// can be copied field by field after a search.
const char* const kSqlInvoice =
    "SELECT /*PRG #1754*/ I.ID_INVOICE, I.NUMERO_INVOICE, O.ID_ORDEM_VENDA, O.DESCRICAO, O.CODIGO_EMPRESA "
    "FROM ZELTA_VEN.INVOICE I LEFT JOIN ZELTA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA "
    "WHERE I.ID_INVOICE = :ID_INVOICE";

// Here the sales order is an inner join, so an invoice without one is not offered. The statement
// has no parameters, and its alias "Número Invoice" is passed to the search by name.
const char* const kSqlPesquisaInvoice =
    " SELECT /*PRG #1754*/ o.codigo_empresa \"Empresa\", i.id_invoice \"Código\", i.numero_invoice \"Número Invoice\", "
    "o.id_ordem_venda \"Ordem de Venda\", o.descricao \"Descrição\"    FROM zelta_ven.invoice i, zelta_ven.ordem_venda o "
    "WHERE i.Id_Ordem_Venda = O.Id_Ordem_Venda";

} // namespace

// Creates the queries, the grid with its value total, the buttons and the menu, and adds them to
// the layout it is given. The queries are created here and not with the form, so methods that may
// run earlier test the pointers first. TabInvoice must already exist, as it is the parent of the
// controls.
void TF_Nota_Entrada_Detalhe_Novo::criaAbaInvoices(QBoxLayout* pagina) {
    Q_NotaEntradaInvoice = std::make_unique<db::Query>(DataBaseName(), S("Q_NotaEntradaInvoice"));
    Upd_NotaEntradaInvoice = std::make_unique<db::UpdateSQL>(S("Upd_NotaEntradaInvoice"));
    Q_Invoice = std::make_unique<db::Query>(DataBaseName(), S("Q_Invoice"));
    Q_Invoice->sql().setText(S(kSqlInvoice));
    db::Query& q = *Q_NotaEntradaInvoice;
    q.sql().setText(S(kSqlNotaEntradaInvoice));
    // The parameters are named after the fields of the grid's query, which is where the values of
    // a posted row come from.
    Upd_NotaEntradaInvoice->insertSQL().setText(
        S("INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA, "
          "ID_INVOICE, VALOR) VALUES (:ID_NOTA_ENTRADA_INVOICE, :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)"));
    // The update layer refuses a row another clerk changed since it was read.
    Upd_NotaEntradaInvoice->modifySQL().setText(
        S("UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_INVOICE SET ID_INVOICE = :ID_INVOICE, VALOR = :VALOR "
          "WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE"));
    Upd_NotaEntradaInvoice->deleteSQL().setText(
        S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE"));
    // Without cached updates post and delete write the row at once.
    q.setUpdateObject(Upd_NotaEntradaInvoice.get());
    // A new row gets its keys in the first hook; the second can still stop a row before it is
    // written.
    q.afterInsert = [this](db::DataSet&) { Q_NotaEntradaInvoiceAfterInsert(); };
    q.beforePost = [this](db::DataSet&) { Q_NotaEntradaInvoiceBeforePost(); };
    DS_NotaEntradaInvoice = std::make_unique<db::DataSource>(S("DS_NotaEntradaInvoice"), &q);

    auto* linha = new QHBoxLayout();
    grd_NotaEntradaInvoice = new ui::DataGrid(S("grd_NotaEntradaInvoice"), TabInvoice);
    grd_NotaEntradaInvoice->setDataSource(DS_NotaEntradaInvoice.get());
    grd_NotaEntradaInvoice->setReadOnly(false);   // only the value takes typing; the invoice comes from its search
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "NUMERO_INVOICE", "Número Invoice", 130, true},
        {nullptr, "ID_ORDEM_VENDA", "Ordem de Venda", 100, true},
        {nullptr, "DESCRICAO", "Descrição", 300, true},
        {nullptr, "CODIGO_EMPRESA", "Empresa", 70, true},
    };
    grd_NotaEntradaInvoice->addColumns(colunas, S("cxGrid1DBTableView1"));
    ui::GridColumn* valor = grd_NotaEntradaInvoice->addColumn(S("cxGrid1DBTableView1VALOR"), S("VALOR"), S("Valor"), 110);
    valor->setValueKind(ui::ValueKind::Money);
    // The footer adds up the values of the rows, so the total charged can be compared with the
    // note.
    valor->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    grd_NotaEntradaInvoice->setFooterVisible(true);
    // The invoice number's search: its button, a double-click or F3 on the row.
    grd_NotaEntradaInvoice->onDblClick = [this](QObject*) {
        if (b_invoice->isEnabled()) cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(grd_NotaEntradaInvoice);
    };
    grd_NotaEntradaInvoice->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_invoice->isEnabled()) cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(grd_NotaEntradaInvoice);
    };
    linha->addWidget(grd_NotaEntradaInvoice, 1);
    auto* botoes = new QVBoxLayout();
    SpeedButton4 = new ui::SpeedButton(S("SpeedButton4"), S("Adiciona"), TabInvoice, S("Adiciona uma invoice à nota"));
    SpeedButton6 = new ui::SpeedButton(S("SpeedButton6"), S("Exclui"), TabInvoice, S("Exclui a invoice corrente"));
    b_invoice = new ui::SpeedButton(S("b_invoice"), S("Invoice..."), TabInvoice, S("Escolhe a invoice da linha corrente (F3)"));
    for (QWidget* b : {static_cast<QWidget*>(SpeedButton4), static_cast<QWidget*>(SpeedButton6), static_cast<QWidget*>(b_invoice)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    pagina->addLayout(linha, 1);

    PopupMenuInvoice = new ui::PopupMenu(S("PopupMenuInvoice"), this);
    MenuItem12 = PopupMenuInvoice->addItem(S("MenuItem12"), S("Adicionar Invoice"));
    MenuItem14 = PopupMenuInvoice->addItem(S("MenuItem14"), S("Excluir Invoice"));
    ui::setPopupMenu(grd_NotaEntradaInvoice, PopupMenuInvoice);
    ui::bindClick(SpeedButton4, this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton4Click);
    ui::bindClick(SpeedButton6, this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton6Click);
    ui::bindClick(b_invoice, this, &TF_Nota_Entrada_Detalhe_Novo::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick);
    // The menu calls the handlers directly and not through the buttons, so the enabled test at the
    // top of each handler is what blocks a disabled action here.
    connect(MenuItem12, &QAction::triggered, this, [this] { SpeedButton4Click(MenuItem12); });
    connect(MenuItem14, &QAction::triggered, this, [this] { SpeedButton6Click(MenuItem14); });
}

// The tab may not have been built yet, in which case there is nothing to load.
void TF_Nota_Entrada_Detalhe_Novo::abreInvoices() {
    if (!Q_NotaEntradaInvoice) return;
    Q_NotaEntradaInvoice->open({{S("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

namespace {

// The invoice rows belong to a stored note: it is saved first and stays in edit.
template <class Janela>
db::Query& salvaNota(Janela& janela, db::Query& n) {
    // Grava needs the note in edit or insert, so a browsed note is put in edit first. If the save
    // throws, the callers stop before touching the invoice rows.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    janela.Grava();
    n.edit();
    db::Query& q = *janela.Q_NotaEntradaInvoice;
    // The rows are loaded after the save, when the note's key is the stored one. An open query is
    // left alone, so a row being typed is not lost.
    if (!q.active()) janela.abreInvoices();
    return q;
}

} // namespace

// Adds an empty row for the note after saving the note itself.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton4Click(QObject*) {
    if (!SpeedButton4->isEnabled()) return;
    db::Query& q = salvaNota(*this, nota());
    grd_NotaEntradaInvoice->setFocus();
    // A row still being typed is written first. If its check refuses it, Abort leaves the method
    // here and no second row is appended.
    if (q.state() == db::State::Edit || q.state() == db::State::Insert) q.post();
    // Appending runs the insert hook, which gives the row its note and key; the invoice is chosen
    // afterwards.
    q.append();
}

// Removes the current row, with the note saved beforehand. That save happens even if the user then
// answers no.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton6Click(QObject*) {
    if (!SpeedButton6->isEnabled()) return;
    db::Query& q = salvaNota(*this, nota());
    // A row still being inserted is not in the database yet, so cancelling is enough and no
    // question is asked.
    if (q.state() == db::State::Insert) {
        q.cancel();
        return;
    }
    if (q.isEmpty()) return;
    if (ui::Dialogs::messageDlg(S("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Unsaved typing is dropped first, so that the row is deleted from a browsing state and its
    // checks before posting are not run for it.
    if (q.state() == db::State::Edit) q.cancel();
    // Without cached updates this deletes the row in the database at once.
    q.del();
}

// Searches for an invoice and puts it, with its display columns, into the current row. The row is
// left in edit or insert, so nothing is written until it is posted.
void TF_Nota_Entrada_Detalhe_Novo::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(QObject*) {
    if (!F_PesquisaGlobal5 || !Q_NotaEntradaInvoice || !Q_NotaEntradaInvoice->active()) return;
    db::Query& q = *Q_NotaEntradaInvoice;
    // An empty grid has no row to fill: the search starts a new one.
    if (q.isEmpty() && q.state() != db::State::Insert) {
        SpeedButton4Click(b_invoice);
        // The add handler returns without a new row when its button is disabled, and then there is
        // nothing to fill.
        if (q.state() != db::State::Insert) return;
    }
    const QVariant escolhido = F_PesquisaGlobal5->Open(S(kSqlPesquisaInvoice), 2, 3, 3, pgWordSearch, S("Número Invoice"));
    // A cancelled search changes no field. A row started just above stays in insert, still without
    // an invoice.
    if (escolhido.isNull()) return;
    if (q.state() != db::State::Edit && q.state() != db::State::Insert) q.edit();
    q.fieldByName("ID_INVOICE").setValue(escolhido);
    db::Query& i = *Q_Invoice;
    // The lookup query is reused for each search, so it is closed before being opened with the new
    // key.
    i.close();
    i.open({{S("ID_INVOICE"), escolhido}});
    // The joined columns are not recalculated when the invoice key changes, so they are copied by
    // hand. If the invoice is not found they are cleared, so the row does not go on showing the
    // previous invoice's number.
    for (const char* campo : {"NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO", "CODIGO_EMPRESA"})
        q.fieldByName(campo).setValue(i.isEmpty() ? QVariant() : i.fieldByName(campo).value());
}

// Links the new row to the note on screen and takes its key from the sequence, before the user
// chooses anything. The duplicate check depends on this key to tell the row from the others.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceAfterInsert() {
    db::Query& q = *Q_NotaEntradaInvoice;
    q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    q.fieldByName("ID_NOTA_ENTRADA_INVOICE").setValue(ProximoValorSequence(S("ZELTA_MAT.SQ_NOTA_ENTRADA_INVOICE")));
}

// Refuses a row without an invoice, and one whose invoice is already linked to the note. The first
// check leaves the row open for correction; the second discards it.
void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaInvoiceBeforePost() {
    db::Query& q = *Q_NotaEntradaInvoice;
    if (q.fieldByName("ID_INVOICE").isNull()) {
        ui::Dialogs::messageDlg(S("Informe a invoice da linha!"), ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    // The duplicate check is made only while the tab is visible, whereas the missing invoice is
    // refused in either case.
    if (!TabInvoice->tabVisible()) return;
    // The row's own key is excluded, so changing only the value of a stored row is not taken for a
    // duplicate. If row 5 already holds invoice 30, posting row 7 with invoice 30 counts 1 and is
    // refused; with row 7 alone the count is 0.
    const bool repetida =
        db::Query::scalar(S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE "
                            " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND ID_INVOICE = :ID_INVOICE "
                            "   AND ID_NOTA_ENTRADA_INVOICE <> :ID_NOTA_ENTRADA_INVOICE"),
                          {{S("SEQUENCIAL_NOTA_ENTRADA"), q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                           {S("ID_INVOICE"), q.fieldByName("ID_INVOICE").value()},
                           {S("ID_NOTA_ENTRADA_INVOICE"), q.fieldByName("ID_NOTA_ENTRADA_INVOICE").value()}},
                          0)
            .toInt() > 0;
    if (repetida) {
        ui::Dialogs::messageDlg(
            S("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de Entrada !"),
            ui::mtWarning, ui::mbOK);
        // The typed changes are dropped before the post is aborted, so the repeated invoice does
        // not remain in the grid.
        q.cancel();
        throw Abort();
    }
}

} // namespace zelta
