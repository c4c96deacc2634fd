#pragma once
#include "frame/C_DetailGrid5.h"

namespace zelta::ui {
class DBEdit;
class DBMemo;
class SpeedButton;
class OpenDialog;
}

namespace zelta {

class TF_Nota_Entrada_Detalhe_Novo;

// "Detalhes Anexos": the record editor of one attachment of an incoming note
// (a file and its description) on the detail window's Q_NotaEntradaAnexos.
// The row keeps the file's name; the file's bytes are stored in the save's
// transaction, so a row is never kept without the file the clerk chose.
class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Anexos_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe);
    ~TF_Nota_Entrada_Detalhe_Anexos_Novo() override;

    ui::DBEdit* edtArquivo = nullptr;     // NOME_ARQUIVO, read-only
    ui::DBMemo* edtDescricao = nullptr;   // DESCRICAO, 250 characters
    ui::SpeedButton* B_Anexo = nullptr;
    std::unique_ptr<ui::OpenDialog> OpenDialogAnexo;
    // Full path of the file chosen for the row being edited (empty: none chosen).
    QString arquivoAnexado;

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    // Chooses the file: its name goes into the row, its path is kept for the save.
    void B_AnexoClick(QObject* sender);
    void edtArquivoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    // Inside the save: writes the chosen file's bytes into the stored row.
    void GravaArquivo(bool exclusao);

private:
    TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};

} // namespace zelta
