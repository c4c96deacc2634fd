#pragma once
#include "frame/C_JanelaModelo.h"
#include "platform/db/DataSet.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

namespace zelta::db {
class Database;
class Query;
}

namespace zelta {

// The user's denials, from ZELTA.PKG_ZELTA (1 in the database = denied).
struct DireitosUsuario {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
// Reads them on "Data_Base"; a failure of the query propagates.
DireitosUsuario LeDireitosUsuario();

// Runs `trabalho` as one unit on `base`. When no transaction is open it
// starts one and commits it at the end. When the caller has one open, the
// work joins it under a savepoint and leaves the commit to the caller. On
// failure its own transaction is rolled back, or the joined one rolled back
// to the savepoint (the caller's earlier work stays), and the failure propagates.
void ExecutaNaTransacao(db::Database& base, const std::function<void()>& trabalho);

// How the two record editors differ, where the difference is only data.
struct VarianteEditor {
    FamiliaJanela familia;
    QString dicaNovo;
    QString dicaGrava;
    QString dicaSair;
    QKeySequence atalhoModifica;
    // Grava itself first runs ExecutaOnExit; otherwise the buttons and the
    // close do, before they save.
    bool saidaNaGravacao;
    // ExecutaOnExit moves the focus off any control (not only off a data-aware one).
    bool saidaDeQualquerControle;
    // After ConsultaRegistro the save and new commands take the states their
    // menu items had before (instead of being enabled).
    bool consultaRestauraEstados;
};

// What TF_DetailGrid2 and TF_DetailGrid5 share: the record editor. A list
// window passes its query to NovoRegistro, AlteraRegistro or ConsultaRegistro;
// the editor works on the query's current row through its data-aware
// controls, saves it with cached updates inside a transaction (Grava, with
// the window's OnCommit writing dependent rows in the same transaction), and
// asks before losing changes. A user who may not update sees the row in a
// read-only mode.
//
// A derived editor sets FirstTabField before the base FormShow runs, points
// OnCommit at its own routine (in its FormCreate, after the base one, or in
// its constructor), and binds its controls to the list's data source.
class TF_DetailGridBase : public JanelaModelo {
    Q_OBJECT
public:
    db::Query* MainTable = nullptr;
    // The control focused when the window shows.
    QPointer<QWidget> FirstTabField;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Runs inside the save's or delete's transaction, after the cached updates
    // were applied and before the commit; true for a deletion.
    std::function<void(bool Exclusao)> OnCommit;
    // Runs before the save's transaction opens: the questions the save needs
    // answered (a clerk reading one holds no workstation's writes). Aborting
    // stops the save; refusals belong in the save's rules, inside it.
    std::function<void()> AntesDeGravar;
    // Runs once the save's work is done and committed (left to the caller
    // when the save joined a caller's transaction): follow-up questions and
    // work of their own, with no workstation's writes held.
    std::function<void()> DepoisDeGravar;
    // Runs before a deletion's transaction opens, on the row to delete: the
    // questions the deletion needs answered. Aborting keeps the row; the
    // dependent rows still go in the dataset's BeforeDelete, inside it.
    std::function<void()> AntesDeExcluir;
    // Kept for derived windows; the base never calls it.
    std::function<void()> OnCancel;

    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Grava = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Novo1 = nullptr;
    ui::MenuItem* Grava1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    // For the detail grids of derived windows; the base binds no action to it.
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Adiciona1 = nullptr;
    ui::MenuItem* Modifica1 = nullptr;
    ui::MenuItem* Exclui1 = nullptr;

    // New row: rights, the controls of an earlier read-only mode back, a new
    // row, the modal show; a row left in edit or insert is cancelled afterwards.
    void NovoRegistro(db::Query& query);
    // The current row: rights, read-only mode when the user may not update,
    // edit state, the modal show; a row left in edit or insert is cancelled afterwards.
    void AlteraRegistro(db::Query& query);
    // The current row, shown with the save and new commands disabled.
    void ConsultaRegistro(db::Query& query);

    // Puts MainTable into edit state.
    void Altera();
    // Cancels every cached update of MainTable. An editor whose discarding
    // has conditions checks them first and aborts to keep the row.
    virtual void Cancela();

    virtual void B_NovoClick(QObject* sender);
    virtual void B_GravaClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void Novo1Click(QObject* sender);
    virtual void Grava1Click(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void FormKeyPress(QObject* sender, QChar& key) override;

    // Whether the clerk left the record as the window handed it over: no
    // field changed since, no update made pending, no picture or text loaded.
    // Closing then asks nothing.
    bool RegistroComoEntregue() const;

protected:
    TF_DetailGridBase(QWidget* owner, const VarianteEditor& variante);

    // The window's Novo and Grava as the base calls them: TF_DetailGrid2's
    // are virtual, TF_DetailGrid5's plain.
    virtual void NovoDaJanela() = 0;
    virtual void GravaDaJanela() = 0;
    // The questions, in the window's language.
    virtual QString TextoExcluir() const = 0;
    virtual QString TextoGravar() const = 0;

    // The work of Novo: a new row in MainTable.
    void InsereNovaLinha();
    // The work of Grava after the focused field was taken care of.
    void GravaRegistro();
    // The focused data-aware control writes its text and runs its exit handler.
    void ExecutaSaidaDoControle();
    // Deletes the query's current row, applied and committed (the question was
    // asked): AntesDeExcluir first, then the deletion's transaction.
    void ExcluiLinha(db::Query& query);

    const VarianteEditor& variante() const { return variante_; }

private:
    struct TSavedObject {
        QPointer<QObject> SavedObject;
        enum class Classe { SpeedButton, MenuItem, DataGrid } SavedClass;
        bool Enabled = false;
        bool ReadOnly = false;
    };
    void LeDireitos();
    void AtivaSomenteLeitura();
    void RestauraObjetos();
    void MostraECancelaPendente();
    // Keeps the record as the window hands it to the clerk, defaults included
    // (after the window's FormShow).
    void RetrataRegistroEntregue();

    VarianteEditor variante_;
    bool SaveObjectsNow = false;
    // A read-only mode is in force (its saved states not given back yet).
    bool SavedObjectsAtivos = false;
    // The window's OnShow handler kept while a read-only mode detaches it.
    ui::NotifyEvent SavedOnShow;
    // Controls whose state a read-only mode changed, with the state before.
    std::vector<TSavedObject> SavedObjects;
    // The record as it was shown (valid while `entregue_` holds).
    struct RegistroEntregue {
        bool valido = false;
        const db::DataSet* tabela = nullptr;
        db::State estado = db::State::Inactive;
        int linha = -1;
        bool pendentes = false;
        QStringList valores;
    } entregue_;
};

} // namespace zelta
