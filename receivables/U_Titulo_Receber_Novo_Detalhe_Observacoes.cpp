// The receivable-title window: the "Observações" page, free rows of day,
// invoice number, series and value that a cooperative keeps on the title.
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The aliases DIA, N_NOTA, SERIE and VALOR are the names the rest of the page works with: the
// parameters of the write statements, the grid columns and the handlers. Renaming one here means
// renaming it in all of those. Ordering by the id keeps the rows in the order of their sequence
// numbers.
const char* const kSqlObservacao =
    "SELECT /*PRG #4043*/ O.ID_TITULO_RECEBER_OBSERVACAO, O.SEQUENCIAL_TITULO_RECEBER, O.OBSERVACAO1 DIA, "
    "O.OBSERVACAO2 N_NOTA, O.OBSERVACAO3 SERIE, O.OBSERVACAO4 VALOR FROM ZELTA_FIN.TITULO_RECEBER_OBSERVACAO O "
    "WHERE O.SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY O.ID_TITULO_RECEBER_OBSERVACAO";

} // namespace

// Sets up the query, its three write statements and its handlers before any control exists, then
// builds the buttons and the grid. The query is not opened here; b_add_pagarClick opens it itself
// if nothing has done so before.
void TF_Titulo_Receber_Novo_Detalhe::MontaObservacoes(QWidget* pagina) {
    Q_Observacao.sql().setText(QString::fromLatin1(kSqlObservacao));
    UpdateObservacao.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
        "OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (:ID_TITULO_RECEBER_OBSERVACAO, "
        ":SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)"));
    // The row is found by the :OLD_ parameter, and the SET list leaves the id out, so an edit
    // cannot give a row another id.
    UpdateObservacao.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_FIN.TITULO_RECEBER_OBSERVACAO SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, "
        "OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = :SERIE, OBSERVACAO4 = :VALOR "
        "WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    UpdateObservacao.deleteSQL().setText(
        QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER_OBSERVACAO WHERE ID_TITULO_RECEBER_OBSERVACAO = "
                       ":OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    // With cached updates a post stays in memory until applyUpdates sends it through
    // UpdateObservacao. That is why Q_ObservacaoAfterPost can drop an incomplete row before it
    // reaches the table, and why both writing methods call applyUpdates and then commitUpdates.
    Q_Observacao.setCachedUpdates(true);
    Q_Observacao.setUpdateObject(&UpdateObservacao);
    Q_Observacao.setKeyFields(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"));
    Q_Observacao.afterOpen = [this](db::DataSet& d) { Q_ObservacaoAfterOpen(d); };
    Q_Observacao.afterInsert = [this](db::DataSet& d) { Q_ObservacaoAfterInsert(d); };
    Q_Observacao.afterPost = [this](db::DataSet& d) { Q_ObservacaoAfterPost(d); };

    auto* l = new QVBoxLayout(pagina);
    auto* botoes = new QWidget(pagina);
    auto* lb = new QHBoxLayout(botoes);
    b_add_pagar = new ui::SpeedButton(QStringLiteral("b_add_pagar"), QStringLiteral("Adiciona"), botoes);
    b_modifica_pagar = new ui::SpeedButton(QStringLiteral("b_modifica_pagar"), QStringLiteral("Modifica"), botoes);
    b_exclui_pagar = new ui::SpeedButton(QStringLiteral("b_exclui_pagar"), QStringLiteral("Exclui"), botoes);
    for (ui::SpeedButton* b : {b_add_pagar, b_modifica_pagar, b_exclui_pagar}) lb->addWidget(b);
    lb->addStretch(1);
    l->addWidget(botoes);
    DBGridObservacao = new ui::DataGrid(QStringLiteral("DBGridObservacao"), pagina);
    DBGridObservacao->setDataSource(&DS_Observacao);
    DBGridObservacao->setGridSorting(true);
    // The list is static, so it is built once and serves every window of this class. The object
    // names are left null, and the prefix for them is handed to addColumns instead.
    static const ui::ColumnSpec kColunas[] = {{.name = nullptr, .field = "DIA", .caption = "Dia", .width = 90},
                                              {.name = nullptr, .field = "N_NOTA", .caption = "Nota Nº", .width = 110},
                                              {.name = nullptr, .field = "SERIE", .caption = "Série", .width = 70},
                                              {.name = nullptr,
                                               .field = "VALOR",
                                               .caption = "Valor",
                                               .width = 120,
                                               .alignment = Qt::AlignRight | Qt::AlignVCenter,
                                               .valueKind = ui::ValueKind::Money}};
    DBGridObservacao->addColumns(kColunas, QStringLiteral("DBGridObservacao_"));
    l->addWidget(DBGridObservacao, 1);
    ui::bindClick(b_add_pagar, this, &TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick);
    ui::bindClick(b_modifica_pagar, this, &TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick);
    ui::bindClick(b_exclui_pagar, this, &TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterOpen(db::DataSet& d) {
    if (db::Field* valor = d.findField(QStringLiteral("VALOR")))
        ui::setValueKind(*valor, ui::ValueKind::Money);
}

// Fills the two keys the user does not see. The id is fetched from the sequence as soon as the row
// is appended, not when it is written, so a row that is cancelled or dropped leaves a gap in the
// numbering. The title's key is read from the title at that same moment, so it must already have
// its final value.
void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterInsert(db::DataSet& d) {
    d.fieldByName("ID_TITULO_RECEBER_OBSERVACAO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT zelta_fin.sq_titulo_receber_observacao.NEXTVAL FROM DUAL")));
    d.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(campo("SEQUENCIAL_TITULO_RECEBER").value());
}

// Both conditions count alone: a row with a day but no value goes, and so does one with a value
// whose day is just blanks. A value of 0 is not null and stays. The note number and the series may
// be left empty.
void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterPost(db::DataSet& d) {
    // A row without its day or its value says nothing: it goes away again.
    if (d.fieldByName("DIA").asString().trimmed().isEmpty() || d.fieldByName("VALOR").isNull()) d.del();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick() {
    // A new title exists in the database before its rows point at it.
    if (Inserindo()) {
        // Grava saves the title, and edit puts it back in editing so the user can go on with the
        // other fields. Only then is the title's key used, first to open the rows and then by the
        // insert handler.
        TF_DetailGrid2::Grava();
        browse_->Q_Titulo_Receber.edit();
    }
    if (!Q_Observacao.active())
        Reabre(Q_Observacao, {{QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_RECEBER").value()}});
    // A row still being typed is posted before the next is appended. The post runs
    // Q_ObservacaoAfterPost, so pressing the button twice on an untouched row replaces it instead
    // of leaving a blank one behind.
    if (Q_Observacao.state() != db::State::Browse) Q_Observacao.post();
    Q_Observacao.append();
    DBGridObservacao->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick() {
    if (!Q_Observacao.active() || Q_Observacao.isEmpty()) return;
    Q_Observacao.edit();
    DBGridObservacao->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick() {
    if (!Q_Observacao.active() || Q_Observacao.isEmpty()) return;
    if (Q_Observacao.state() != db::State::Browse) Q_Observacao.cancel();
    // The set is tested again because the cancel above may have removed its one row, if that row
    // was new, and del needs a row to work on.
    if (Q_Observacao.isEmpty()) return;
    // The deletion is written at once, with whatever rows were still pending.
    ExecutaNaTransacao(Q_Observacao.database(), [this] {
        Q_Observacao.del();
        Q_Observacao.applyUpdates();
    });
    // The cache is confirmed after ExecutaNaTransacao has returned, not inside the work handed to
    // it, so the changes are still marked as pending while they are being written.
    Q_Observacao.commitUpdates();
}

// Writes whatever the page still holds. An inactive query means the rows were not opened, so there
// is nothing to write. The post comes first because applyUpdates works on posted rows, and it also
// lets the handler drop an incomplete last row. Unlike the delete button it opens no transaction
// of its own, so the caller decides what the writes belong to.
void TF_Titulo_Receber_Novo_Detalhe::GravaObservacoesPendentes() {
    if (!Q_Observacao.active()) return;
    if (Q_Observacao.state() != db::State::Browse) Q_Observacao.post();
    Q_Observacao.applyUpdates();
    Q_Observacao.commitUpdates();
}

} // namespace zelta
