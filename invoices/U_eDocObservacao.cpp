#include "invoices/U_eDocObservacao.h"

#include "frame/U_EditorObservacao.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

TF_eDocObservacao::TF_eDocObservacao(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_eDocObservacao"));
    setCaption(QStringLiteral("Observações"));
    auto* corpo = new QVBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Observações:"), this);
    rotulo->setObjectName(QStringLiteral("lblObservacoes"));
    MemoObservacoes = new ui::DBMemo(QStringLiteral("MemoObservacoes"), this);
    MemoObservacoes->setDataSource(&DS_Observacoes);
    MemoObservacoes->setDataField(QStringLiteral("OBSERVACOES"));
    corpo->addWidget(rotulo);
    corpo->addWidget(MemoObservacoes, 1);
    ClientLayout()->addLayout(corpo, 1);
    resize(560, 300);
    fireCreate();
}

TF_eDocObservacao::~TF_eDocObservacao() {
    // Whatever the clerk left unsaved is dropped with the dialog.
    if (observacoes_ && observacoes_->active() && observacoes_->state() != db::State::Browse) observacoes_->cancel();
    DS_Observacoes.setDataSet(nullptr);
}

void TF_eDocObservacao::prc_set_situacaoDocumento(const QString& situacao) { situacao_ = situacao.trimmed().toUpper(); }

void TF_eDocObservacao::prc_set_tipoObservacao(const QString& tipo) { tipo_ = tipo.trimmed().toLower(); }

void TF_eDocObservacao::prc_set_dsObservacoes(db::Query* observacoes) {
    observacoes_ = observacoes;
    DS_Observacoes.setDataSet(observacoes);
}

bool TF_eDocObservacao::editavel() const {
    static const QStringList tipos{QStringLiteral("ne"), QStringLiteral("ns"), QStringLiteral("ct"), QStringLiteral("mdf")};
    return situacao_ == QLatin1String("D") && tipos.contains(tipo_) && observacoes_ && observacoes_->active() &&
           !observacoes_->isEmpty();
}

void TF_eDocObservacao::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    const bool pode = editavel();
    MemoObservacoes->setReadOnly(!pode);
    MemoObservacoes->dataLink().setReadOnly(!pode);
    B_OK->setEnabled(pode);
}

void TF_eDocObservacao::B_OKClick(QObject* sender) {
    if (!editavel()) return TFilter::B_OKClick(sender);
    db::Query& q = *observacoes_;
    try {
        if (q.state() == db::State::Browse) q.edit();
        q.fieldByName(QStringLiteral("OBSERVACOES")).setAsString(MemoObservacoes->toPlainText());
        q.post();
        db::Database& base = q.database();
        const bool propria = !base.inTransaction();
        if (propria) base.startTransaction();
        try {
            q.applyUpdates();
            if (propria) base.commit();
        } catch (...) {
            if (propria && base.inTransaction()) base.rollback();
            throw;
        }
        q.commitUpdates();
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao gravar as observações!\r") + ui::exceptionMessage(e), ui::mtError,
                                ui::mbOK);
        return;
    }
    gravado_ = true;
    setModalResult(ui::mrOk);
    TFilter::B_OKClick(sender);
}

void TF_eDocObservacao::B_CancelaClick(QObject* sender) {
    if (observacoes_ && observacoes_->active()) {
        if (observacoes_->state() != db::State::Browse) observacoes_->cancel();
        observacoes_->cancelUpdates();
    }
    TFilter::B_CancelaClick(sender);
}

void RegistraEditorObservacaoNotaAvulsa() {
    RegistraEditorObservacaoEdoc([](QWidget* dono, const QString& situacao, const QString& tipo, db::Query& observacoes,
                                    IImplementsEdoc* tela) {
        TF_eDocObservacao editor(dono);
        editor.prc_set_situacaoDocumento(situacao);
        editor.prc_set_tipoObservacao(tipo);
        editor.prc_set_database(observacoes.databaseName());
        editor.prc_set_dsObservacoes(&observacoes);
        editor.prc_set_telaEdoc(tela);
        editor.showModal();
    });
}

} // namespace zelta
