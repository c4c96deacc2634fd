// The bank editor's tab of barcode layout types: the list, the default type's
// check, adding, changing, deleting and copying a type.
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_TipoCodBar.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Insert counts as editing too: calling edit() is needed only when the row is in neither state.
bool Editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// In Qt isVisible() is also false when a parent is hidden, so a button counts as unavailable while
// its tab is not showing, even if it was not hidden itself.
bool Disponivel(const QWidget* b) { return b->isEnabled() && b->isVisible(); }

} // namespace

// Creates the buttons before the grid and the menu, because the menu table copies their pointers.
// The grid is for reading; its double click runs the same method as the Modifica button.
void TF_Banco_Detalhe::MontaAbaTipos() {
    TabSheet_Tipos =
        PageControl1->addPage(QStringLiteral("TabSheet_Tipos"), QStringLiteral("Tipos de Códigos de Barra"));
    auto* l = new QVBoxLayout(TabSheet_Tipos);
    auto* botoes = new QHBoxLayout;
    const struct {
        ui::SpeedButton** botao;
        const char* nome;
        const char* titulo;
    } lista[] = {{&bt_AdicionaTpCodBar, "bt_AdicionaTpCodBar", "Adiciona"},
                 {&bt_ModificaTpCodBar, "bt_ModificaTpCodBar", "Modifica"},
                 {&bt_ExcluirTpCodBar, "bt_ExcluirTpCodBar", "Exclui"},
                 {&b_copiaTpCodBar, "b_copiaTpCodBar", "&Copia"}};
    // Writes through the address of each member, so after this loop the four button members are
    // set and can be used by the menu and the bindings.
    for (const auto& b : lista) {
        *b.botao = new ui::SpeedButton(QString::fromLatin1(b.nome), QString::fromUtf8(b.titulo), TabSheet_Tipos);
        botoes->addWidget(*b.botao);
    }
    botoes->addStretch(1);
    l->addLayout(botoes);
    DBGrid_TipoCodBar = new ui::DataGrid(QStringLiteral("DBGrid_TipoCodBar"), TabSheet_Tipos);
    DBGrid_TipoCodBar->setDataSource(&DS_TipoCodBar);
    DBGrid_TipoCodBar->setStyles(EstiloGrade());
    DBGrid_TipoCodBar->setReadOnly(true);
    DBGrid_TipoCodBar->setGridSorting(true);
    const ui::ColumnSpec colunas[] = {{nullptr, "ID_TIPO_CODBAR", "Código", 70},
                                      {nullptr, "DESCRICAO", "Descrição", 380}};
    DBGrid_TipoCodBar->addColumns(colunas, QStringLiteral("DBGrid_TipoCodBar"));
    // The bank's default type in blue.
    DBGrid_TipoCodBar->onDrawCell = [this](ui::GridCell& cell) {
        // The selected row stays white on the highlight even for the default type; returning here
        // keeps the colour choice below from overriding it.
        if (cell.selected) {
            cell.textColor = ui::colors::clWhite;
            return;
        }
        cell.textColor =
            Q_TipoCodBar.fieldByName("CODIGO_BARRA_PADRAO").asInteger() == 1 ? ui::colors::clBlue : ui::colors::clBlack;
    };
    DBGrid_TipoCodBar->onDblClick = [this](QObject*) { bt_ModificaTpCodBarClick(); };
    l->addWidget(DBGrid_TipoCodBar, 1);
    auto* legenda = new QHBoxLayout;
    auto* quadro = new QLabel(TabSheet_Tipos);
    quadro->setFixedSize(12, 12);
    quadro->setStyleSheet(QStringLiteral("background-color: navy;"));
    legenda->addWidget(quadro);
    legenda->addWidget(new QLabel(QStringLiteral("Código de Barra Padrão"), TabSheet_Tipos));
    legenda->addStretch(1);
    l->addLayout(legenda);

    PopupMenu_Tipos = new ui::PopupMenu(QStringLiteral("PopupMenu_Tipos"), DBGrid_TipoCodBar);
    const struct {
        const char* nome;
        const char* titulo;
        QKeySequence atalho;
        ui::SpeedButton* botao;
    } itens[] = {{"Adiciona2", "Adiciona", QKeySequence(Qt::Key_Insert), bt_AdicionaTpCodBar},
                 {"Modifica2", "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), bt_ModificaTpCodBar},
                 {"Exclui2", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), bt_ExcluirTpCodBar},
                 {"Copia2", "Cópia", QKeySequence(), b_copiaTpCodBar}};
    for (const auto& i : itens) {
        // Compares pointers to find the copy entry and sets it apart from the three that add,
        // change and delete.
        if (i.botao == b_copiaTpCodBar) PopupMenu_Tipos->addSeparator();
        ui::MenuItem* item =
            PopupMenu_Tipos->addItem(QString::fromLatin1(i.nome), QString::fromUtf8(i.titulo), i.atalho);
        // The handler needs its own copy of the pointer, since the table ends with this method.
        ui::SpeedButton* botao = i.botao;
        // Each item runs its button only while the button is enabled.
        ui::bindMenuClick(item, this, [botao] {
            if (botao->isEnabled()) ui::performClick(botao);
        });
    }
    ui::setPopupMenu(DBGrid_TipoCodBar, PopupMenu_Tipos);
    ui::bindClick(bt_AdicionaTpCodBar, this, &TF_Banco_Detalhe::bt_AdicionaTpCodBarClick);
    ui::bindClick(bt_ModificaTpCodBar, this, &TF_Banco_Detalhe::bt_ModificaTpCodBarClick);
    ui::bindClick(bt_ExcluirTpCodBar, this, &TF_Banco_Detalhe::bt_ExcluirTpCodBarClick);
    ui::bindClick(b_copiaTpCodBar, this, &TF_Banco_Detalhe::b_copiaTpCodBarClick);
}

// Loads the types of the list's current bank. The query is closed first so that the new parameter
// takes effect on opening. Reopening loses the current row; a caller that wants it back must
// locate it, as the copy does.
void TF_Banco_Detalhe::AbreTipos() {
    Q_TipoCodBar.close();
    Q_TipoCodBar.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(CodigoBanco());
    Q_TipoCodBar.open();
}

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick() {
    GravaBancoAntes();
    // Covers a bank that was not in editing when the button was clicked. The bank row is in
    // editing while its types are worked on.
    if (!Editando(lista_->Q_Banco)) lista_->Q_Banco.edit();
    // Availability is tested after the save, so it reflects the button's state at the moment the
    // type editor would open.
    if (Disponivel(bt_AdicionaTpCodBar)) F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick() {
    GravaBancoAntes();
    if (!Editando(lista_->Q_Banco)) lista_->Q_Banco.edit();
    // With no types the method ends here, but the bank has already been saved and put into
    // editing.
    if (Q_TipoCodBar.isEmpty()) return;
    if (Disponivel(bt_ModificaTpCodBar)) F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

// Takes one of two paths by the number of CONFIG_BOLETO rows of the type: with none, the type
// editor's own deletion runs; with some, a single question covers both the fields and the type.
void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick() {
    if (!Disponivel(bt_ExcluirTpCodBar)) return;
    if (!Q_TipoCodBar.active() || Q_TipoCodBar.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"),
                                kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // The key is read now, while the row is still current; the statements below use this copy.
    const QVariant tipo = Q_TipoCodBar.fieldByName("ID_TIPO_CODBAR").value();
    const int campos = db::Query::scalar(QStringLiteral("SELECT /*PRG# 3467*/ COUNT(*) FROM ZELTA_FIN.CONFIG_BOLETO "
                                                        " WHERE ID_TIPO_CODBAR = :ID"),
                                         {{QStringLiteral("ID"), tipo}}, 0)
                           .toInt();
    if (campos > 0) {
        // Any answer but yes leaves fields, type and the bank's state untouched.
        if (ui::Dialogs::messageBox(QStringLiteral("Existem registros de campos para esse tipo de CodBar.\n"
                                                   "Deseja excluir eles para poder continuar?"),
                                    QStringLiteral(".:: Confirmação ::."),
                                    ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::mrYes)
            return;
        // The fields and their type go together, or neither: a type is never left without its fields.
        try {
            // Opened on the type query's database, so that applyUpdates() below works within it.
            // If anything throws before commit(), the transaction ends without being committed.
            db::Transaction t(Q_TipoCodBar.database());
            db::Query q(DataBaseName());
            q.sql().setText(
                QStringLiteral("DELETE /*PRG# 3467*/ FROM ZELTA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID"));
            q.paramByName(QStringLiteral("ID")).setValue(tipo);
            // The fields go before the type they refer to, so at no moment do rows name a type
            // that is already gone.
            q.execSql();
            // The deletion is only cached here; applyUpdates() sends it to the database, still
            // inside the transaction.
            Q_TipoCodBar.del();
            Q_TipoCodBar.applyUpdates();
            t.commit();
        } catch (...) {
            // Drops the cached deletion so that the list shows the type again, in line with a
            // database where nothing was removed. The error then goes on to the caller.
            Q_TipoCodBar.cancelUpdates();
            throw;
        }
        // The cache is cleared only after the database commit has succeeded. Done earlier, a
        // failing commit would leave cancelUpdates() with nothing to restore.
        Q_TipoCodBar.commitUpdates();
    } else {
        F_TipoCodBar->ExcluiRegistro(Q_TipoCodBar);
    }
    // Reached after both ways of deleting. The state test leaves a bank that is already being
    // edited or inserted as it is.
    if (lista_->Q_Banco.state() == db::State::Browse) lista_->Q_Banco.edit();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick() {
    if (!Q_TipoCodBar.active() || Q_TipoCodBar.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"),
                                kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // Remembered so that the same type can be selected again after the list is reloaded.
    const QVariant atual = Q_TipoCodBar.fieldByName("ID_TIPO_CODBAR").value();
    {
        // The block ends the copy dialog before the list is reopened. Source bank and type are
        // handed over as values plus label texts of the form "code - name", set before the dialog
        // is shown.
        TF_Copia_Config_Boleto copia(this);
        copia.codigoBancoOrigem = CodigoBanco();
        copia.idTipoCodBarOrigem = atual;
        copia.lblBancoOrigem->setText(CodigoBanco().toString() + QStringLiteral(" - ") +
                                      lista_->Q_Banco.fieldByName("NOME").asString());
        copia.lblTipoCodBarOrigem->setText(atual.toString() + QStringLiteral(" - ") +
                                           Q_TipoCodBar.fieldByName("DESCRICAO").asString());
        copia.showModal();
    }
    // Reloads whether the dialog was confirmed or cancelled, so a copy made into this same bank
    // appears at once.
    AbreTipos();
    Q_TipoCodBar.locate(QStringLiteral("ID_TIPO_CODBAR"), atual);
}

void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert(db::DataSet& d) {
    // The key comes from the sequence at insert, so the type has its identifier before it is
    // posted. A cancelled insert leaves a gap.
    d.fieldByName("ID_TIPO_CODBAR").setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_TIPO_CODBAR")));
    d.fieldByName("CODIGO_BANCO").setValue(CodigoBanco());
    // A new type starts as not default; Q_TipoCodBarBeforePost sets the final value from the check
    // box.
    d.fieldByName("CODIGO_BARRA_PADRAO").setAsInteger(0);
}

// Keeps at most one default type per bank. With type 7 already the default, posting type 9 with
// the box ticked is refused; unticked, it is stored with 0 and no lookup is made.
void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(db::DataSet& d) {
    // The check box, not the field, decides: CODIGO_BARRA_PADRAO is written from it below on each
    // post. F_TipoCodBar must therefore exist whenever a type is posted.
    const bool padrao = F_TipoCodBar->DBCheckBox_Padrao->isChecked();
    if (padrao &&
        ExisteOutroTipoCodBarPadrao(d.fieldByName("CODIGO_BANCO").value(), d.fieldByName("ID_TIPO_CODBAR").value())) {
        ui::Dialogs::messageBox(
            QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."),
            QStringLiteral(".:: Informação ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
        // Stops the post by exception, before the flag is written, so the row stays in editing.
        abort();
    }
    d.fieldByName("CODIGO_BARRA_PADRAO").setAsInteger(padrao ? 1 : 0);
}

} // namespace zelta
