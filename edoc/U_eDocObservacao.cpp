/*
 * Lets the user edit one document's observation text and saves it through the query the caller
 * supplies. The setters must run before the form is shown, because FormShow uses the data source
 * and the situation to fill the memo and decide whether it may be edited. B_OKClick tests the same
 * conditions again and writes to the current row of that query, so the query has to stay open on
 * its row meanwhile.
 */
#include "edoc/U_eDocObservacao.h"

#include "platform/core/Exception.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace zelta {

TF_eDocObservacao::TF_eDocObservacao(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_eDocObservacao"));
    setCaption(QStringLiteral("Observações"));
    MemoObservacao = new QPlainTextEdit(this);
    MemoObservacao->setObjectName(QStringLiteral("MemoObservacao"));
    ClientLayout()->addWidget(MemoObservacao);
    resize(520, 260);
}

void TF_eDocObservacao::prc_set_situacaoDocumento(const QString& situacao) { situacao_ = situacao; }
void TF_eDocObservacao::prc_set_tipoObservacao(const QString& tipo) { tipo_ = tipo; }
void TF_eDocObservacao::prc_set_database(db::Database* database) { database_ = database; }
void TF_eDocObservacao::prc_set_dsObservacoes(db::DataSource* fonte) { fonte_ = fonte; }
void TF_eDocObservacao::prc_set_telaEdoc(IImplementsEdoc* tela) { tela_ = tela; }

void TF_eDocObservacao::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    db::DataSet* dados = fonte_ ? fonte_->dataSet() : nullptr;
    // No source, a closed query and an empty result all lead to a blank, read-only memo with OK
    // disabled.
    const bool temTexto = dados && dados->active() && !dados->isEmpty();
    MemoObservacao->setPlainText(temTexto ? dados->fieldByName(QStringLiteral("OBSERVACOES")).asString() : QString());
    // Only a document still in typing takes new observations.
    MemoObservacao->setReadOnly(!temTexto || situacao_ != QLatin1String("D"));
    B_OK->setEnabled(!MemoObservacao->isReadOnly());
}

void TF_eDocObservacao::B_OKClick(QObject*) {
    // Saving needs the cached-update calls of db::Query; for another kind of data set the cast
    // gives null and OK just closes.
    auto* consulta = fonte_ ? dynamic_cast<db::Query*>(fonte_->dataSet()) : nullptr;
    if (!consulta || !consulta->active() || consulta->isEmpty() || situacao_ != QLatin1String("D")) {
        close();
        return;
    }
    db::Database& base = database_ ? *database_ : consulta->database();
    try {
        db::Transaction transacao(base);
        consulta->edit();
        consulta->fieldByName(QStringLiteral("OBSERVACOES")).setAsString(MemoObservacao->toPlainText());
        consulta->post();
        consulta->applyUpdates();
        transacao.commit();
        // Clearing the cached change waits for the database commit, so a failed commit still has a
        // pending change for cancelUpdates to drop.
        consulta->commitUpdates();
    } catch (...) {
        consulta->cancelUpdates();
        throw;
    }
    setModalResult(ui::mrOk);
}

} // namespace zelta
