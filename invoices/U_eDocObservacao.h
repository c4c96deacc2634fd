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

// The manager's observation editor ("Observações"): the clerk reads and edits
// the observation of the current document (field OBSERVACOES of the caller's
// query). OK writes the text into every document of the kind the manager has
// selected (its NF-e selection for incoming and outgoing notes, its CT-e
// selection for CT-e), after a question when there are several, all in one
// transaction; an MDF-e's text goes to that MDF-e alone through the caller's
// query. A cancelled document, or a selection holding any document no longer
// in typing, is shown read-only. A failed save is undone as a whole and keeps
// the dialog open with the clerk's text; Cancel drops the changes.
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
    // The manager's selection of the kind; null for an MDF-e or without a manager.
    db::Query* selecaoDoTipo() const;
    // False when the clerk declined the question for several documents.
    bool gravaNaSelecao(const QString& texto);

    QString situacao_, tipo_, databaseName_;
    db::Query* observacoes_ = nullptr;
    db::DataSource DS_Observacoes{QStringLiteral("DS_Observacoes")};
    IImplementsEdoc* telaEdoc_ = nullptr;
    bool gravado_ = false;
};

// Installs this editor as the manager's observation editor.
void RegistraEditorObservacaoNotaAvulsa();

} // namespace zelta
