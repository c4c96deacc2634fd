#pragma once
#include "frame/C_PesquisaPalavra.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace zelta {

// notex's fourth global search dialog: TF_PesquisaGlobal5's pick-one search
// over any SQL, read through a provider into an in-memory copy (cdsMain) that
// the grid shows. The query runs on the library's own connection. The typed
// word always reaches the query as a bound value.
//
// A search or sort whose query fails raises the database error and leaves
// the dialog on the rows (and the SQL) it had.
class TF_PesquisaGlobalXE : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget* owner = nullptr);

    db::Query query;
    db::ClientDataSet cdsMain;
    db::DataSource DataSource1;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_Tabela = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QComboBox* ComboBox1 = nullptr;   // fields
    QComboBox* ComboBox2 = nullptr;   // operators
    QPushButton* B_Localiza = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Localizar2 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Localizar1 = nullptr;

    // The chosen row's value of column ResultField (1-based), Null on cancel.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    // The condition for an operator of ComboBox2, its value left to the bind
    // :PALAVRA ("LIKE :PALAVRA", "<= :PALAVRA"); raises for any other operator.
    QString Predicado(const QString& operador, const QString& valor) const;
    // The value bound to :PALAVRA for that operator: trimmed, with the LIKE
    // wildcards of "Contendo", "Iniciado" and "Finalizado".
    QString ValorPredicado(const QString& operador, const QString& valor) const;

    virtual void FormShow(QObject* sender);
    virtual void B_OKClick(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);
    virtual void B_LocalizaClick(QObject* sender);
    virtual void DBGrid1DblClick(QObject* sender);
    virtual void DBGrid1TitleClick(QObject* sender, ui::GridColumn* column);
    virtual void Word_SearchChange(QObject* sender);
    virtual void Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void cdsMainAfterOpen(db::DataSet& dataSet);

private:
    // Runs `linhas` with `binds` through the provider into cdsMain; on a
    // failure the query's former SQL and binds come back and cdsMain is untouched.
    void Reabre(const QStringList& linhas, const QVariantMap& binds);
    void PreparaEstilo(pgStyle style, int defaultField, int defaultOperator);
    bool pesquisaPalavra_ = false;
};

extern QPointer<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

// notex's slot for its fourth search dialog in the library's start-up and exit.
void CriaPesquisaGlobalXE();
void LiberaPesquisaGlobalXE();

} // namespace zelta
