#pragma once
#include "frame/C_DetailGridBase.h"

namespace zelta::ui {
class DataGrid;
class GridColumn;
class Translator;
}

namespace zelta {

// The record editor of the "5" family. Novo and Grava are plain operations
// (the base calls these, whatever a derived editor declares); the buttons and
// the close take care of the focused field before they save. Its questions
// follow the library's language (IDS_0, IDS_1).
class TF_DetailGrid5 : public TF_DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr);

    ui::Translator* siLang_DetailGrid5 = nullptr;

    // Deletes the current row, without showing the window. With `Pergunta`
    // it asks IDS_0 and goes on only on Yes; without, it goes on only when
    // `Retorno` is the Yes result (a caller that asked already).
    void ExcluiRegistro(db::Query& query, bool Pergunta, int Retorno);

    // A new row in MainTable.
    void Novo();
    // Saves: post, the cached updates, OnCommit and the commit in one
    // transaction (see ExecutaNaTransacao). On failure the row is back in
    // edit state with the user's input and the failure propagates.
    void Grava();
    // The focus leaves the focused control (so that it writes its text); a
    // data-aware control's exit handler runs once; the focus then returns.
    void ExecutaOnExit();

    // Title click of a derived window's grid: sorts its query by the column.
    void CliqueTitulo(ui::GridColumn* Column);
    // Binds a grid's title click to CliqueTitulo.
    void LigaCliqueTitulo(ui::DataGrid* grade);

    // FirstTabField defaults to the control focused when the window was built.
    void FormCreate(QObject* sender) override;

protected:
    void NovoDaJanela() override { TF_DetailGrid5::Novo(); }
    void GravaDaJanela() override { TF_DetailGrid5::Grava(); }
    QString TextoExcluir() const override;
    QString TextoGravar() const override;
};

} // namespace zelta
