#pragma once
#include "frame/C_Filter.h"
#include "platform/db/DataSource.h"

#include <QString>

namespace zelta {

namespace db {
class Query;
}
namespace ui {
class DBMemo;
}
class IImplementsEdoc;

// The manager's observation editor ("Observações"): the clerk edits the
// observation of one document (field OBSERVACOES of the caller's query, which
// writes it through its update object). Only a document in typing ("D") may
// be changed; any other is shown read-only. OK saves and closes; a failed save
// keeps the dialog open with the clerk's text; Cancel drops the changes.
class TF_eDocObservacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocObservacao(QWidget* owner = nullptr);
    ~TF_eDocObservacao() override;

    void prc_set_situacaoDocumento(const QString& situacao);
    // "ne" incoming note, "ns" outgoing note, "ct" CT-e, "mdf" MDF-e.
    void prc_set_tipoObservacao(const QString& tipo);
    void prc_set_database(const QString& databaseName) { databaseName_ = databaseName; }
    void prc_set_dsObservacoes(db::Query* observacoes);
    void prc_set_telaEdoc(IImplementsEdoc* tela) { telaEdoc_ = tela; }

    ui::DBMemo* MemoObservacoes = nullptr;

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;
    bool gravado() const { return gravado_; }

private:
    bool editavel() const;

    QString situacao_, tipo_, databaseName_;
    db::Query* observacoes_ = nullptr;
    db::DataSource DS_Observacoes{QStringLiteral("DS_Observacoes")};
    IImplementsEdoc* telaEdoc_ = nullptr;
    bool gravado_ = false;
};

// Installs this editor as the manager's observation editor.
void RegistraEditorObservacaoNotaAvulsa();

} // namespace zelta
