#pragma once
#include "frame/C_PesquisaGlobalBase.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace zelta {

// The oldest search dialog: the caller writes the query (comparing an
// upper-cased column with LIKE :WordSearch when WordSearch is set), sets
// ResultField and WordSearch, and calls Open; the other columns of the chosen
// row stay at hand through GetResults.
class TF_PesquisaGlobal : public PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    QPushButton* B_Pesquisa = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "Conteúdo"
    QRadioButton* RadioButton2 = nullptr;  // "Iniciado por"
    QRadioButton* RadioButton3 = nullptr;  // "Finalizado por"
    ui::MenuItem* Pesquisar2 = nullptr;

    // Column ResultField of the chosen row, or null when the user cancels.
    QVariant Open();
    // Column `index` (1-based) of the row chosen by the last successful Open.
    QVariant GetResults(int index) const;

    virtual void FormShow(QObject* sender);
    virtual void B_PesquisaClick(QObject* sender);
    virtual void Pesquisar2Click(QObject* sender); // NOLINT(bugprone-virtual-near-miss): its own menu item
    virtual void DBGrid1TitleClick(QObject* sender, ui::GridColumn* column);

protected:
    QAbstractButton* BotaoPesquisa() const override { return B_Pesquisa; }

private:
    // Gives :WordSearch the typed word with the pattern of the chosen mode.
    void AtribuiPalavra();
    // What the show does: the panel by WordSearch, the word cleared, the query reopened.
    void PreparaPesquisa();
    QVariantList Results;
};

// The library-wide instance (created at start-up, freed by LibExit).
extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

} // namespace zelta
