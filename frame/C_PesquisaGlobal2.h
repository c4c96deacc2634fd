#pragma once
#include "frame/C_PesquisaPalavra.h"

#include <QPointer>
#include <QPushButton>

namespace zelta {

// The search dialog over the caller's SQL text with a word search built from
// a field, an operator and the word.
class TF_PesquisaGlobal2 : public PesquisaPalavraBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    QPushButton* B_Pesquisa = nullptr;

    // Column resultField of the chosen row, or null when the user cancels.
    // defaultField and defaultOperator are 1-based entries of the field and
    // operator lists.
    QVariant Open(const QString& SQL, int resultField, int DefaultField, int DefaultOperator, pgStyle Style);
    // The same with the statement's parameters bound to `binds`.
    QVariant Open(const QString& SQL, const QList<std::pair<QString, QVariant>>& binds, int resultField, int DefaultField,
                  int DefaultOperator, pgStyle Style);

    virtual void FormShow(QObject* sender);
    virtual void B_PesquisaClick(QObject* sender);
    virtual void Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void DBGrid1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

protected:
    QAbstractButton* BotaoPesquisa() const override { return B_Pesquisa; }
};

extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

} // namespace zelta
