#pragma once
#include "frame/C_EntryGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Form.h"
#include "platform/ui/ToolBar.h"

namespace zelta::ui {
class DBCtrlGrid;
class DBNavigator;
class DBComboBox;
class DBEdit;
}

namespace zelta {

// The criteria-grid filter dialog ("Filtro") of the "5" list window: rows of
// field, operator, values and connector become the query's WHERE clause,
// tested against the database before the query is rewritten and reopened.
// Typed values reach the database as bind parameters, each read by its
// field's kind; fields come from the query and operators from the fixed list.
class TF_FiltroGlobal2 : public ui::Form, public DialogoFiltroGlobal2 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);
    ~TF_FiltroGlobal2() override;

    // The criteria rows (in memory only): CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2.
    db::Query Q_Criterio;
    db::UpdateSQL Upd_Criterio;
    db::DataSource DS_Criterio;
    db::Query QryTeste;

    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    ui::DBCtrlGrid* DBCtrlGrid1 = nullptr;
    ui::DBComboBox* DBComboBox1 = nullptr;   // CAMPO
    ui::DBComboBox* DBComboBox2 = nullptr;   // OPERADOR
    ui::DBComboBox* DBComboBox3 = nullptr;   // CONECTOR
    ui::DBEdit* DBEdit1 = nullptr;           // VALOR1
    ui::DBEdit* DBEdit2 = nullptr;           // VALOR2

    db::DataSet& Criterios() override;
    void Filtro(db::Query& MTable) override;
    bool OK() const override { return OK_; }

    void B_OK1Click(QObject* sender);
    void B_Cancela1Click(QObject* sender);
    void Q_CriterioAfterInsert(db::DataSet& dataSet);
    void DBComboBox2Change(QObject* sender);
    void DBEdit1Click(QObject* sender);
    void DBEdit2Click(QObject* sender);

    // The SQL that the criteria rows give for `MTable`'s lines, and the
    // values of its filter parameters; false (after telling the user) when a
    // row cannot be written.
    struct Clausula {
        QStringList linhas;
        db::Params valores;
    };
    bool MontaClausula(db::Query& MTable, Clausula& clausula);

private:
    bool OK_ = false;
    QString CampoDefault;
    QList<db::Param> ParametersValues;
};

} // namespace zelta
