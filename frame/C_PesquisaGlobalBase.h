#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVariant>

namespace zelta {

// What the three search dialogs share: the query on "Data_Base" behind a
// read-only grid, the tool bar with OK, Cancel and the hidden "Tabela"
// button, the search panel at the top (filled by each dialog), and the
// form's popup menu (search item F3, OK on Enter, Cancel on Esc).
class PesquisaGlobalBase : public ui::Form {
    Q_OBJECT
public:
    explicit PesquisaGlobalBase(QWidget* owner);

    // 1-based column of the chosen row that Open gives back.
    int ResultField = 1;
    bool WordSearch = false;
    // The caller's window; the dialogs themselves do not use it.
    ui::Form* TableForm = nullptr;

    db::Query Query;
    db::DataSource DataSource1;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_Tabela = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;

    virtual void B_OKClick(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);
    virtual void DBGrid1DblClick(QObject* sender);
    virtual void DBGrid3D1DblClick(QObject* sender);
    virtual void OK1Click(QObject* sender);
    virtual void Cancela1Click(QObject* sender);
    // Clicks the dialog's search button.
    virtual void Pesquisar1Click(QObject* sender);

protected:
    // The button the search menu item and the panel's Enter click.
    virtual QAbstractButton* BotaoPesquisa() const = 0;
    // Column `coluna` (1-based) of the current row; a column out of range is an error.
    QVariant ValorColuna(int coluna) const;
    // The panel's row of controls.
    QHBoxLayout* LinhaPainel() const { return linhaPainel_; }
    // Grid columns follow the query's fields whenever the field list changes
    // (the dialogs are reused with other SQL).
    void AjustaColunas();

private:
    QHBoxLayout* linhaPainel_ = nullptr;
};

// An SQL string literal: the text in single quotes, each embedded quote doubled.
QString LiteralSQL(const QString& texto);

} // namespace zelta
