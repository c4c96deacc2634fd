#pragma once
#include "frame/C_DetailGridBase.h"

namespace zelta {

// The record editor of the older family. Novo and Grava are virtual: a
// derived editor that prepares a new row or saves differently overrides them
// and calls these. Grava takes care of the focused field itself.
class TF_DetailGrid2 : public TF_DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* owner = nullptr);

    // Asks "Deseja excluir registro?" and deletes the current row on Yes; the
    // window is not shown.
    void ExcluiRegistro(db::Query& query);
    // Without the question when `Pergunta` is false: a caller deleting
    // several rows asked once for all of them.
    void ExcluiRegistro(db::Query& query, bool Pergunta);

    // A new row in MainTable.
    virtual void Novo();
    // Saves: the focused field first, then post, the cached updates, OnCommit
    // and the commit in one transaction (see ExecutaNaTransacao). On failure
    // the row is back in edit state with the user's input and the failure propagates.
    virtual void Grava();
    // A focused data-aware control writes its text into its field and runs
    // its exit handler; other controls keep the focus.
    void ExecutaOnExit();

protected:
    void NovoDaJanela() override { Novo(); }
    void GravaDaJanela() override { Grava(); }
    QString TextoExcluir() const override;
    QString TextoGravar() const override;
};

} // namespace zelta
