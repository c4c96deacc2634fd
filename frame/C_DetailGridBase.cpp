/*
 * Drives a modal record editor over one row of a caller's query. An entry method stores the query
 * in MainTable, puts the row in the state it needs and shows the window; saving and deleting then
 * post, apply cached updates and run OnCommit inside one transaction. The buttons, the menu items
 * and the close all reach the save through GravaDaJanela, so a derived editor supplies its own.
 * Closing compares the row with a snapshot taken at show time to decide whether to ask. When the
 * user may not update, activation switches the window to read-only, and the saved control states
 * must be given back before new ones are recorded.
 */
#include "frame/C_DetailGridBase.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

#include <QScopeGuard>
#include <utility>

namespace zelta {

namespace {

// The record's data fields as text, pictures and texts as whether they were loaded.
QStringList valoresRegistro(const db::DataSet& tabela) {
    QStringList valores;
    for (const db::Field* f : tabela.fields()) {
        if (f->fieldKind() != db::FieldKind::Data) continue;
        // Null becomes "\x01" so that it differs from an empty text. A row with 7, a null and an
        // untouched picture gives "7", "\x01", "0"; loading a picture turns that "0" into "1",
        // even when it is the same picture.
        valores << (f->isBlob() ? QString::number(f->blobModified()) : f->isNull() ? QStringLiteral("\x01") : f->asString());
    }
    return valores;
}

// Accepts null and closed tables, so callers need no check of their own before asking.
bool editando(const db::DataSet* tabela) {
    return tabela && tabela->active() && (tabela->state() == db::State::Edit || tabela->state() == db::State::Insert);
}

// The form a component belongs to (a menu item through its menu).
const ui::Form* formaDona(const QObject* objeto) {
    // The search starts at the parent, so a form is not its own owner, and the nearest form wins:
    // a control inside an embedded form belongs to that form, not to the outer window.
    for (const QObject* o = objeto->parent(); o; o = o->parent())
        if (auto* forma = qobject_cast<const ui::Form*>(o)) return forma;
    return nullptr;
}

db::Query& tabelaDefinida(db::Query* tabela) {
    if (!tabela) throw Exception(QStringLiteral("MainTable não definida."));
    return *tabela;
}

} // namespace

DireitosUsuario LeDireitosUsuario() {
    db::Query direitos(DataBaseName(), QStringLiteral("Q_Direitos"));
    // NVL turns an unset package value into 0, and below only exactly 1 denies, so a right that
    // was not set counts as granted.
    direitos.sql().add(QStringLiteral(
        "SELECT NVL(zelta.pkg_zelta.get_NO_INSERT,0) NO_INSERT, NVL(zelta.pkg_zelta.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(zelta.pkg_zelta.get_NO_DELETE,0) NO_DELETE from DUAL"));
    direitos.open();
    DireitosUsuario d;
    d.NO_Insert = direitos.fieldByName("NO_INSERT").asInteger() == 1;
    d.NO_Update = direitos.fieldByName("NO_UPDATE").asInteger() == 1;
    d.NO_Delete = direitos.fieldByName("NO_DELETE").asInteger() == 1;
    return d;
}

void ExecutaNaTransacao(db::Database& base, const std::function<void()>& trabalho) {
    // The commit is reached only when `trabalho` returns. An exception skips it, and the undo then
    // happens as `transacao` goes out of scope, so work that swallows its own failure would be
    // committed.
    db::Transaction transacao(base);
    trabalho();
    transacao.commit();
}

TF_DetailGridBase::TF_DetailGridBase(QWidget* owner, const VarianteEditor& variante)
    : JanelaModelo(owner, variante.familia), variante_(variante) {
    setKeyPreview(true);

    B_Novo = AdicionaBotao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), variante.dicaNovo);
    B_Grava = AdicionaBotao(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), variante.dicaGrava);
    B_Sair = AdicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), variante.dicaSair);
    ui::bindClick(B_Novo, this, &TF_DetailGridBase::B_NovoClick);
    ui::bindClick(B_Grava, this, &TF_DetailGridBase::B_GravaClick);
    ui::bindClick(B_Sair, this, &TF_DetailGridBase::B_SairClick);

    PopupMenu1 = new ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = PopupMenu1->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    ui::bindMenuClick(Novo1, this, &TF_DetailGridBase::Novo1Click);
    ui::bindMenuClick(Grava1, this, &TF_DetailGridBase::Grava1Click);
    ui::bindMenuClick(Sair1, this, &TF_DetailGridBase::Sair1Click);
    setPopupMenu(PopupMenu1);

    PopupMenu2 = new ui::PopupMenu(QStringLiteral("PopupMenu2"), this);
    Adiciona1 = PopupMenu2->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), variante.atalhoModifica);
    Exclui1 = PopupMenu2->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // The record is taken as the clerk gets it: after the window's own FormShow.
    onShow = [this, mostra = onShow](QObject* sender) {
        // `mostra` is the handler installed before this line, captured by value. Code that later
        // assigns onShow must call the previous handler as well, or the snapshot that FormClose
        // relies on is no longer taken.
        if (mostra) mostra(sender);
        RetrataRegistroEntregue();
    };
}

void TF_DetailGridBase::LeDireitos() {
    const DireitosUsuario d = LeDireitosUsuario();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGridBase::NovoRegistro(db::Query& query) {
    LeDireitos();
    // Must come before the new row is shown: controls disabled by an earlier read-only call would
    // otherwise stay disabled. SaveObjectsNow is then cleared, so a user who may not update can
    // still fill in a new row.
    RestauraObjetos();
    MainTable = &query;
    SaveObjectsNow = false;
    NovoDaJanela();
    MostraECancelaPendente();
}

void TF_DetailGridBase::AlteraRegistro(db::Query& query) {
    MainTable = &query;
    LeDireitos();
    // A read-only mode leaves onShow empty until its states are given back. The handler is needed
    // again here, before the show, or FormShow and the snapshot would not run.
    if (!onShow && SavedOnShow) onShow = SavedOnShow;
    // This only arms the read-only mode; FormActivate puts it in force once the window is up.
    SaveObjectsNow = NO_Update;
    Altera();
    MostraECancelaPendente();
}

void TF_DetailGridBase::ConsultaRegistro(db::Query& query) {
    MainTable = &query;
    const bool gravaAntes = Grava1->isEnabled();
    const bool novoAntes = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // Runs when showModal returns or throws. If Grava1 was disabled before the call, a variant
    // with consultaRestauraEstados leaves both it and B_Grava disabled; the other variant enables
    // both. The buttons follow the former state of the menu items, not their own.
    const auto volta = qScopeGuard([&] {
        const bool grava = variante_.consultaRestauraEstados ? gravaAntes : true;
        const bool novo = variante_.consultaRestauraEstados ? novoAntes : true;
        B_Grava->setEnabled(grava);
        Grava1->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Novo1->setEnabled(novo);
    });
    showModal();
}

void TF_DetailGridBase::MostraECancelaPendente() {
    showModal();
    // The caller's query is never left half-edited.
    if (editando(MainTable)) MainTable->cancel();
}

void TF_DetailGridBase::Altera() { tabelaDefinida(MainTable).edit(); }

void TF_DetailGridBase::Cancela() { tabelaDefinida(MainTable).cancelUpdates(); }

void TF_DetailGridBase::InsereNovaLinha() { tabelaDefinida(MainTable).insert(); }

void TF_DetailGridBase::GravaRegistro() {
    db::Query& tabela = tabelaDefinida(MainTable);
    // Outside the try block: when it throws, nothing was posted and the row keeps its state, so
    // there is no edit state to rebuild.
    if (AntesDeGravar) AntesDeGravar();
    try {
        ExecutaNaTransacao(tabela.database(), [&] {
            // A row already posted (by a grid on the same query) has nothing to post.
            if (editando(&tabela)) tabela.post();
            tabela.applyUpdates();
            // Comes after applyUpdates so that dependent rows can refer to the record already
            // written; a failure here undoes both.
            if (OnCommit) OnCommit(false);
        });
    } catch (...) {
        try {
            // The post may already have ended the edit state, and the user must be able to correct
            // the input and save again.
            Altera();
        } catch (const std::exception&) {
            // The save's failure is the one to report.
        }
        throw;
    }
    // The cache is cleared only after the transaction succeeded. Cleared earlier, a failed save
    // would have no pending changes left to apply on the next try.
    tabela.commitUpdates();
    if (DepoisDeGravar) DepoisDeGravar();
}

void TF_DetailGridBase::ExcluiLinha(db::Query& query) {
    MainTable = &query;
    if (AntesDeExcluir) AntesDeExcluir();
    try {
        ExecutaNaTransacao(query.database(), [&] {
            query.del();
            query.applyUpdates();
            if (OnCommit) OnCommit(true);
        });
    } catch (...) {
        try {
            // The row was already removed from the local dataset when the failure came; cancelling
            // the cached updates brings it back. The call is virtual, so a derived editor's
            // conditions apply here too.
            Cancela();
        } catch (const std::exception&) {
            // The deletion's failure is the one to report.
        }
        throw;
    }
    query.commitUpdates();
}

void TF_DetailGridBase::ExecutaSaidaDoControle() {
    QWidget* foco = activeControl();
    if (!foco) return;
    auto* dado = dynamic_cast<ui::DataControl*>(foco);
    if (!dado && !variante_.saidaDeQualquerControle) return;
    // The exit handler may destroy the control, so the guard below checks this pointer before
    // touching it again.
    QPointer<QWidget> anterior(foco);
    // Detached, so that leaving the control does not run it a second time.
    // It runs here without its guard: when it fails, the save stops with its
    // message, as a control refusing its text stops it.
    ui::ControlEvents::Notify saida, saidaDireta;
    if (dado) {
        ui::ControlEvents* eventos = ui::ControlEvents::of(foco);
        saida = std::exchange(eventos->onExit, {});
        saidaDireta = std::exchange(eventos->onExitDirect, {});
    }
    // Declared before the commit and the focus change so that the handlers return to the control
    // even when one of those steps throws.
    const auto volta = qScopeGuard([&] {
        if (!anterior) return;
        if (dado) {
            ui::ControlEvents* eventos = ui::ControlEvents::of(anterior);
            eventos->onExit = saida;
            eventos->onExitDirect = saidaDireta;
        }
        if (PodeReceberFoco(anterior)) anterior->setFocus(Qt::OtherFocusReason);
    });
    // The text goes into the field first, since the exit handler may read or change that field.
    // Only one handler then runs: the direct one if set, otherwise the ordinary one.
    if (dado) dado->dataLink().commit();
    setActiveControl(nullptr);
    if (saidaDireta)
        saidaDireta();
    else if (saida)
        saida();
}

void TF_DetailGridBase::AtivaSomenteLeitura() {
    raise();
    // Still in force from an earlier call: the states to keep are those before it.
    RestauraObjetos();
    SavedOnShow = onShow;
    onShow = nullptr;
    SavedObjects.clear();
    for (QObject* objeto : findChildren<QObject*>()) {
        // findChildren also returns the contents of embedded forms; those are left alone. B_Sair
        // and Sair1 are skipped below so that the user can still leave.
        if (formaDona(objeto) != this) continue;
        if (auto* botao = qobject_cast<ui::SpeedButton*>(objeto); botao && botao != B_Sair) {
            SavedObjects.push_back({botao, TSavedObject::Classe::SpeedButton, botao->isEnabled(), false});
            botao->setEnabled(false);
        } else if (auto* item = qobject_cast<ui::MenuItem*>(objeto); item && item != Sair1) {
            SavedObjects.push_back({item, TSavedObject::Classe::MenuItem, item->isEnabled(), false});
            item->setEnabled(false);
        } else if (auto* grade = qobject_cast<ui::DataGrid*>(objeto)) {
            SavedObjects.push_back({grade, TSavedObject::Classe::DataGrid, false, grade->readOnly()});
            grade->setReadOnly(true);
        }
    }
    SavedObjectsAtivos = true;
    // Disarmed so that activating the window again does not repeat the switch.
    SaveObjectsNow = false;
}

void TF_DetailGridBase::RestauraObjetos() {
    if (!SavedObjectsAtivos) return;
    onShow = SavedOnShow;
    for (const TSavedObject& salvo : SavedObjects) {
        QObject* objeto = salvo.SavedObject.data();
        // A control destroyed since the states were saved is skipped. The casts below rely on
        // SavedClass having been recorded from a successful qobject_cast.
        if (!objeto) continue;
        switch (salvo.SavedClass) {
        case TSavedObject::Classe::SpeedButton: static_cast<ui::SpeedButton*>(objeto)->setEnabled(salvo.Enabled); break;
        case TSavedObject::Classe::MenuItem: static_cast<ui::MenuItem*>(objeto)->setEnabled(salvo.Enabled); break;
        case TSavedObject::Classe::DataGrid: static_cast<ui::DataGrid*>(objeto)->setReadOnly(salvo.ReadOnly); break;
        }
    }
    SavedObjects.clear();
    SavedObjectsAtivos = false;
}

void TF_DetailGridBase::B_NovoClick(QObject*) {
    // In the variant with saidaNaGravacao the save handles the focused control itself; doing it
    // here too would run the exit handler twice.
    if (!variante_.saidaNaGravacao) ExecutaSaidaDoControle();
    GravaDaJanela();
    // Reached only when the save did not throw, so a refused record is not replaced by a blank
    // one. The onShow call below also takes a new snapshot, which lets an untouched new row be
    // closed unasked.
    NovoDaJanela();
    // The window prepares its controls for the new row as when it showed.
    if (onShow) onShow(B_Novo);
}

void TF_DetailGridBase::B_GravaClick(QObject*) {
    if (!variante_.saidaNaGravacao) ExecutaSaidaDoControle();
    GravaDaJanela();
    close();
}

void TF_DetailGridBase::B_SairClick(QObject*) { close(); }

void TF_DetailGridBase::Novo1Click(QObject*) { ui::performClick(B_Novo); }

void TF_DetailGridBase::Grava1Click(QObject*) { ui::performClick(B_Grava); }

void TF_DetailGridBase::Sair1Click(QObject*) { ui::performClick(B_Sair); }

void TF_DetailGridBase::FormCreate(QObject*) {
    // Fills only an empty slot, so a routine that a derived constructor assigned survives.
    if (!OnCommit) OnCommit = [](bool) {};
    if (!OnCancel) OnCancel = [] {};
}

void TF_DetailGridBase::FormShow(QObject*) {
    if (PodeReceberFoco(FirstTabField)) FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGridBase::FormActivate(QObject*) {
    if (SaveObjectsNow) AtivaSomenteLeitura();
}

void TF_DetailGridBase::FormClose(QObject*, ui::CloseAction& action) {
    // Without the right to update there is nothing to ask; MostraECancelaPendente cancels the edit
    // state after the modal show.
    if (!MainTable || NO_Update) return;
    if (editando(MainTable)) {
        if (variante_.saidaNaGravacao)
            // Text still in the focused editor counts as a change too, or closing would drop it unasked.
            MainTable->updateRecord();
        else
            ExecutaSaidaDoControle();
    }
    // Evaluated after the focused text was written to the field, otherwise the last typed value
    // would be missed. A query without cached updates closes without a question.
    if (!MainTable->cachedUpdates() || !(MainTable->updatesPending() || RegistroAlterado(MainTable))) return;
    // A record the clerk left as it was handed over, the window's defaults
    // included, has nothing to save: closing drops it unasked.
    if (RegistroComoEntregue()) return;
    switch (ui::Dialogs::messageDlg(TextoGravar(), ui::mtConfirmation, ui::mbYesNoCancel)) {
    case ui::mrYes: GravaDaJanela(); break;
    case ui::mrNo: Cancela(); break;
    // Cancel, or any answer other than Yes and No, keeps the window open with the row as it is.
    default: action = ui::CloseAction::None; break;
    }
}

void TF_DetailGridBase::RetrataRegistroEntregue() {
    // Reset first, so a missing or closed table leaves the snapshot invalid and
    // RegistroComoEntregue answers false.
    entregue_ = {};
    if (!MainTable || !MainTable->active()) return;
    entregue_ = {true,           MainTable, MainTable->state(), MainTable->currentRow(), MainTable->updatesPending(),
                 valoresRegistro(*MainTable)};
}

bool TF_DetailGridBase::RegistroComoEntregue() const {
    const db::Query* t = MainTable;
    // Updates already pending when it showed came from elsewhere: the clerk decides on them.
    if (!entregue_.valido || entregue_.tabela != t || entregue_.pendentes || !t->active()) return false;
    // Values are compared, not keystrokes: changing "Ana" to "Anna" and back counts as untouched
    // while the row, its state and the absence of pending updates are the same.
    return t->state() == entregue_.estado && t->currentRow() == entregue_.linha && !t->updatesPending() &&
           valoresRegistro(*t) == entregue_.valores;
}

void TF_DetailGridBase::FormKeyPress(QObject*, QChar& key) { enterKey(key, regra_enter::MemoNovaLinha); }

} // namespace zelta
