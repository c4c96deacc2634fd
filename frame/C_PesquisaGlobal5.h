#pragma once
#include "frame/C_PesquisaPalavra.h"

#include <QPointer>
#include <QPushButton>

namespace zelta {

// The search dialog of the "5" family: as TF_PesquisaGlobal2, with an
// initial order, ROWID columns hidden, and a search with exactly one match
// choosing that row at once.
class TF_PesquisaGlobal5 : public PesquisaPalavraBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    QPushButton* B_Localiza = nullptr;

    QVariant Open(const QString& SQL, int resultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);
    // The same over a statement with parameters, each given its value.
    QVariant Open(const QString& SQL, const QList<std::pair<QString, QVariant>>& binds, int resultField, int DefaultField,
                  int DefaultOperator, pgStyle Style, const QString& OrderField);

    virtual void FormShow(QObject* sender);
    virtual void B_LocalizaClick(QObject* sender);
    virtual void Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void QueryAfterOpen(db::DataSet& dataSet);
    // Close handlers no control of the dialog uses.
    virtual void B_SairClick(QObject* sender);
    virtual void B_SairClick2(QObject* sender);

protected:
    QAbstractButton* BotaoPesquisa() const override { return B_Localiza; }
    void PreparaEstilo(pgStyle style, int defaultField, int defaultOperator) override;
};

extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

} // namespace zelta
