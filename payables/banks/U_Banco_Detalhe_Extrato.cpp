// The bank editor's statement tab: the bank's reconciliation entries and
// their defaults and check.
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Banco_p.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

// Sets up the entries' query without opening it: the select, the three statements that write a row
// back, and the two hooks for defaults and check. The hooks capture this, so the query must not
// outlive the editor; it is a member, which ensures that.
void TF_Banco_Detalhe::PreparaExtrato() {
    Q_HistConcBanco.sql().setText(bancos::SqlHistConcBanco());
    // DESC_HIST_CRE and DESC_HIST_DEB, shown in the grid, are absent here and in the update. They
    // are display text that the entry editor fills in, and only the two history codes are stored.
    Upd_HistConcBanco.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG# 3467*/ INTO ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, "
        "CODIGO_BANCO,\n"
        "       HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO,\n"
        "       FORMA_BUSCA_HIST_BANCARIO)\n"
        "VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE, "
        ":CODIGO_HISTORICO_BANCARIO,\n"
        "        :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO, :FORMA_BUSCA_HIST_BANCARIO)"));
    // CODIGO_BANCO is not among the updated columns, so an entry stays with the bank it was
    // inserted under. The OLD_ parameter finds the row by the key it had before the change.
    Upd_HistConcBanco.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG# 3467*/ ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO\n"
        "   SET HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO = "
        ":CODIGO_HISTORICO_BANCARIO,\n"
        "       CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO,\n"
        "       FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO\n"
        " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    Upd_HistConcBanco.deleteSQL().setText(
        QStringLiteral("DELETE /*PRG# 3467*/ FROM ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO\n"
                       " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    // With cached updates a post changes only the local rows; the statements above run when the
    // updates are applied.
    Q_HistConcBanco.setCachedUpdates(true);
    Q_HistConcBanco.setUpdateObject(&Upd_HistConcBanco);
    Q_HistConcBanco.setKeyFields(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"));
    Q_HistConcBanco.afterInsert = [this](db::DataSet& d) { Q_HistConcBancoAfterInsert(d); };
    Q_HistConcBanco.beforePost = [this](db::DataSet& d) { Q_HistConcBancoBeforePost(d); };
}

// Builds buttons, grid and popup menu in that order, since the menu entries copy the button
// pointers. The grid is read-only: changes go through the three buttons and the entry editor.
void TF_Banco_Detalhe::MontaAbaExtrato() {
    TabSheet_Extrato = PageControl1->addPage(QStringLiteral("TabSheet_Extrato"), QStringLiteral("Extrato Bancário"));
    auto* l = new QVBoxLayout(TabSheet_Extrato);
    auto* botoes = new QHBoxLayout;
    b_adiciona = new ui::SpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), TabSheet_Extrato);
    b_modifica = new ui::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), TabSheet_Extrato);
    b_exclui = new ui::SpeedButton(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"), TabSheet_Extrato);
    for (ui::SpeedButton* b : {b_adiciona, b_modifica, b_exclui}) botoes->addWidget(b);
    botoes->addStretch(1);
    l->addLayout(botoes);
    DBGrid_Extrato = new ui::DataGrid(QStringLiteral("DBGrid_Extrato"), TabSheet_Extrato);
    DBGrid_Extrato->setDataSource(&DS_HistConcBanco);
    DBGrid_Extrato->setStyles(EstiloGrade());
    DBGrid_Extrato->setReadOnly(true);
    DBGrid_Extrato->setGridSorting(true);
    // Two columns carry the same title, Descrição, one beside each history code. These two are
    // given explicit names, while the others pass nullptr.
    const ui::ColumnSpec colunas[] = {{nullptr, "HISTORICO_CORRESPONDENTE", "Descrição Extrato", 190},
                                      {nullptr, "CODIGO_HISTORICO_BANCARIO", "Histórico Crédito", 90},
                                      {"DBGrid_ExtratoDescCre", "DESC_HIST_CRE", "Descrição", 150},
                                      {nullptr, "CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Débito", 90},
                                      {"DBGrid_ExtratoDescDeb", "DESC_HIST_DEB", "Descrição", 150},
                                      {nullptr, "FORMA_BUSCA_HIST_BANCARIO", "Forma Busca", 110},
                                      {nullptr, "ATUALIZA_EXTRATO", "Atualiza Extrato", 90}};
    DBGrid_Extrato->addColumns(colunas, QStringLiteral("DBGrid_Extrato"));
    DBGrid_Extrato->columnByField(QStringLiteral("ATUALIZA_EXTRATO"))
        ->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    // Only the drawn text is replaced, the field keeps its code. A stored 1 reads "Texto Iniciado
    // Por"; 0 reads "Texto Exato", and so does any other content, an empty one included.
    DBGrid_Extrato->onDrawCell = [](ui::GridCell& cell) {
        if (!cell.column || cell.column->fieldName() != QLatin1String("FORMA_BUSCA_HIST_BANCARIO")) return;
        cell.text =
            cell.text == QLatin1String("1") ? QStringLiteral("Texto Iniciado Por") : QStringLiteral("Texto Exato");
    };
    DBGrid_Extrato->onDblClick = [this](QObject*) { b_modificaClick(); };
    l->addWidget(DBGrid_Extrato, 1);

    PopupMenu_Extrato = new ui::PopupMenu(QStringLiteral("PopupMenu_Extrato"), DBGrid_Extrato);
    const struct {
        const char* nome;
        const char* titulo;
        QKeySequence atalho;
        // The pointer is copied when the table is built, so the buttons must already have been
        // created above. Filled in earlier, the entries would hold nullptr.
        ui::SpeedButton* botao;
    } itens[] = {{"MenuItem1", "Adiciona", QKeySequence(Qt::Key_Insert), b_adiciona},
                 {"MenuItem2", "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), b_modifica},
                 {"MenuItem3", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_exclui}};
    for (const auto& i : itens) {
        ui::MenuItem* item =
            PopupMenu_Extrato->addItem(QString::fromLatin1(i.nome), QString::fromUtf8(i.titulo), i.atalho);
        // The local copy is what the handler captures. The table and the loop variable are gone
        // when the method returns, long before a menu item is chosen.
        ui::SpeedButton* botao = i.botao;
        ui::bindMenuClick(item, this, [botao] { ui::performClick(botao); });
    }
    ui::setPopupMenu(DBGrid_Extrato, PopupMenu_Extrato);
    ui::bindClick(b_adiciona, this, &TF_Banco_Detalhe::b_adicionaClick);
    ui::bindClick(b_modifica, this, &TF_Banco_Detalhe::b_modificaClick);
    ui::bindClick(b_exclui, this, &TF_Banco_Detalhe::b_excluiClick);
}

// The save comes first: if it throws, the entry editor does not open. The values a new entry
// starts with come from Q_HistConcBancoAfterInsert.
void TF_Banco_Detalhe::b_adicionaClick() {
    GravaBancoAntes();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_modificaClick() {
    GravaBancoAntes();
    // active() is tested first, so isEmpty() is asked only of an open query. With an empty list
    // the bank has still been saved, but no editor opens; double-clicking the grid takes this same
    // path.
    if (Q_HistConcBanco.active() && !Q_HistConcBanco.isEmpty())
        F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_HistConcBanco);
}

// Follows the same steps as changing an entry: the bank is saved even when there turns out to be
// nothing to delete.
void TF_Banco_Detalhe::b_excluiClick() {
    GravaBancoAntes();
    if (Q_HistConcBanco.active() && !Q_HistConcBanco.isEmpty())
        F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::Q_HistConcBancoAfterInsert(db::DataSet& d) {
    // The key is drawn from the sequence at insert, not at post, so the row has its identifier
    // while it is still being filled in. An insert that is cancelled leaves a gap in the numbers.
    d.fieldByName("ID_HISTOR_CONCILIACAO_EXTRATO")
        .setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO")));
    d.fieldByName("CODIGO_BANCO").setValue(CodigoBanco());
    // A new entry starts with the update box ticked and the search on 0, which the entry editor
    // shows as "Texto Exato". Both codes must match the values given to the grid and to the
    // editor's controls.
    d.fieldByName("ATUALIZA_EXTRATO").setAsInteger(1);
    d.fieldByName("FORMA_BUSCA_HIST_BANCARIO").setAsInteger(0);
}

// Runs before each post of an entry. The text is trimmed for the test only, so a description of
// three blanks is refused, while " PIX " passes and keeps its blanks.
void TF_Banco_Detalhe::Q_HistConcBancoBeforePost(db::DataSet& d) {
    if (!d.fieldByName("HISTORICO_CORRESPONDENTE").asString().trimmed().isEmpty()) return;
    ui::Dialogs::messageDlg(QStringLiteral("Campo descrição precisa ser preenchido."), ui::mtInformation, ui::mbOK);
    // abort() leaves by exception, which stops the post and keeps the row in editing with what was
    // typed.
    abort();
}

} // namespace zelta
