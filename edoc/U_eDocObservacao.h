#pragma once
#include "frame/C_Filter.h"

class QPlainTextEdit;

// The observation editor of the manager window's documents: the caller hands
// over the document's situation, the kind of observation ("ne", "ns", "ct",
// "mdf"), the database and the data source whose OBSERVACOES field is edited
// (a query with cached updates and an update object), shows it modally and
// releases it. Only a document in typing ("D") may be changed; OK writes the
// text in one transaction and closes with mrOk.
namespace zelta {

class IImplementsEdoc;
namespace db {
class Database;
class DataSource;
}

class TF_eDocObservacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocObservacao(QWidget* owner = nullptr);

    QPlainTextEdit* MemoObservacao = nullptr;

    void prc_set_situacaoDocumento(const QString& situacao);
    void prc_set_tipoObservacao(const QString& tipo);
    void prc_set_database(db::Database* database);
    void prc_set_dsObservacoes(db::DataSource* fonte);
    void prc_set_telaEdoc(IImplementsEdoc* tela);

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;

private:
    QString situacao_, tipo_;
    db::Database* database_ = nullptr;
    db::DataSource* fonte_ = nullptr;
    IImplementsEdoc* tela_ = nullptr;
};

} // namespace zelta
