#pragma once
#include "frame/C_PesquisaPalavra.h"
#include "platform/db/ClientDataSet.h"

#include <QPointer>
#include <QPushButton>
#include <QVariant>

namespace zelta {

// notex's fourth global search dialog: TF_PesquisaGlobal5's pick-one search
// over any SQL, read through a provider into an in-memory copy (cdsMain) that
// the grid shows. The query (the base's Query, on the library's own
// connection) feeds the copy; the typed word always reaches it as a bound value.
//
// A search or sort whose query fails raises the database error and leaves
// the dialog on the rows (and the SQL) it had.
class TF_PesquisaGlobalXE : public PesquisaPalavraBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget* owner = nullptr);

    db::Query& query;            // the provider's query
    db::ClientDataSet cdsMain;   // what the grid shows
    QPushButton* B_Localiza = nullptr;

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
    virtual void B_LocalizaClick(QObject* sender);
    void DBGrid1TitleClick(QObject* sender, ui::GridColumn* column) override;
    virtual void Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void cdsMainAfterOpen(db::DataSet& dataSet);

protected:
    QAbstractButton* BotaoPesquisa() const override { return B_Localiza; }
    void PreparaEstilo(pgStyle style, int defaultField, int defaultOperator) override;

private:
    // Runs `linhas` with `binds` through the provider into cdsMain; on a
    // failure the query's former SQL and binds come back and cdsMain is untouched.
    void Reabre(const QStringList& linhas, const QVariantMap& binds);
};

extern QPointer<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

// notex's slot for its fourth search dialog in the library's start-up and exit.
void CriaPesquisaGlobalXE();
void LiberaPesquisaGlobalXE();

} // namespace zelta
