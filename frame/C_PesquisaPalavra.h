#pragma once
#include "frame/C_PesquisaGlobalBase.h"

#include <QComboBox>
#include <QRadioButton>

namespace zelta {

// Styles of the word-search dialogs: only the grid, or the grid under the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// What TF_PesquisaGlobal2 and TF_PesquisaGlobal5 share: the caller's SQL
// wrapped with the WHERE and ORDER BY markers, a field list, an operator
// list and the case choice, and the condition built from them.
class PesquisaPalavraBase : public PesquisaGlobalBase {
    Q_OBJECT
public:
    PesquisaPalavraBase(QWidget* owner, const QStringList& operadores);

    QComboBox* ComboBox1 = nullptr;  // fields
    QComboBox* ComboBox2 = nullptr;  // operators
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    ui::MenuItem* Localizar1 = nullptr;

    // The comparison for the condition: the trimmed value as an SQL string
    // literal (quotes doubled), as a LIKE pattern for "Contendo", "Iniciado"
    // and "Finalizado", else after the operator; a blank follows. Only an
    // operator of the dialog's own list is accepted.
    QString Predicado(const QString& operador, const QString& valor) const;

    virtual void Localizar1Click(QObject* sender);
    virtual void DBGrid1TitleClick(QObject* sender, ui::GridColumn* column);
    virtual void Word_SearchChange(QObject* sender);

protected:
    // Open's steps around the modal show; `ordem` adds "ORDER BY" its field.
    // `binds` give the statement's parameters their values; they stay bound
    // when the search rewrites the condition.
    QVariant AbrePesquisa(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                          const QString& ordem, const QList<std::pair<QString, QVariant>>& binds = {});
    // Prepares the grid and panel for the style (after the query opened).
    virtual void PreparaEstilo(pgStyle style, int defaultField, int defaultOperator);
    // Rewrites the condition from the panel and reopens the query.
    void ExecutaPesquisa();
    // The search button's placement in the panel.
    void MontaPainel(QAbstractButton* botao);

private:
    QStringList operadores_;
};

} // namespace zelta
