#pragma once
#include "frame/C_DetailGrid5.h"

#include <QList>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace zelta::db {
class DataSet;
}
namespace zelta::ui {
class DBEdit;
class DBMemo;
class SpeedButton;
class OpenDialog;
} // namespace zelta::ui

namespace zelta {

class TF_Titulo_Pagar_Detalhe;

// "Título Pagar Detalhe Anexos": the record editor of one attachment of a
// payable title (a file and its description) on the detail window's
// Q_TituloPagarAnexos. The file's bytes are written in the save's
// transaction, right after the row, so a row never stays without the file
// chosen for it; changing only the description keeps the stored file.
class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* detalhe);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;

    ui::DBEdit* edtArquivo = nullptr;   // NOME_ARQUIVO, read-only
    ui::DBMemo* edtDescricao = nullptr; // DESCRICAO, 250 characters
    ui::SpeedButton* B_Anexo = nullptr;
    std::unique_ptr<ui::OpenDialog> OpenDialogAnexo;
    // Full path of the file chosen since the dialog was shown (empty: none).
    QString arquivoAnexado;

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void B_AnexoClick();
    // Writes the chosen file's bytes into the stored row (inside the save).
    void GravaArquivo();

private:
    TF_Titulo_Pagar_Detalhe* detalhe_;
};

// The attachments an incoming note shows (:SEQUENCIAL_NOTA_ENTRADA): its
// own, TIPO "N", and those of its payable titles, TIPO "T" with "Título - "
// and the title's number as ORIGEM, their note columns Null. ID_ANEXO is the
// row's key in its own table.
QString SqlAnexosNotaEntrada();
// The stored name and bytes (:ID) of one of those rows' file, by its TIPO.
QString SqlArquivoAnexoNotaEntrada(const QString& tipo);
// The refusal of an attachment row without a file or a description; empty when it may be kept.
QString RecusaAnexo(const db::DataSet& d);

// The copies of stored attachments handed to the desktop: each open gets a
// private folder of its own (owner only), the file under the stored name's
// last component, readable and writable by the owner and never executable.
// The folders go when the owner goes.
class CopiasAnexos {
public:
    CopiasAnexos();
    ~CopiasAnexos();
    // Writes the bytes and returns the copy's path.
    QString Grava(const QString& nomeGuardado, const QByteArray& bytes);
    // The name a copy takes: the last component of a stored name, never empty,
    // "." or "..".
    static QString NomeSeguro(const QString& nomeGuardado);
    void Limpa();

private:
    QList<QTemporaryDir*> pastas_;
};

} // namespace zelta
