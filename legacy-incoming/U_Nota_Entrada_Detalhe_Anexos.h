#pragma once
#include "frame/C_DetailGrid5.h"

#include <memory>

namespace zelta::ui {
class DBEdit;
class DBMemo;
class OpenDialog;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe;

// "Detalhes Anexos": one file attached to an earlier incoming invoice (a row
// of the detail window's Q_NotaEntradaAnexos). The chosen file's path waits
// in `arquivoAnexado` until the detail window stores its bytes.
class TF_Nota_Entrada_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Anexos(TF_Nota_Entrada_Detalhe* detalhe);
    ~TF_Nota_Entrada_Detalhe_Anexos() override;

    ui::DBEdit* edtArquivo = nullptr;    // NOME_ARQUIVO, read-only
    ui::DBMemo* edtDescricao = nullptr;  // DESCRICAO
    ui::SpeedButton* B_Anexo = nullptr;
    std::unique_ptr<ui::OpenDialog> OpenDialogAnexo;
    // Full path of the file chosen for the current row (empty: none chosen).
    QString arquivoAnexado;

    void FormShow(QObject* sender) override;
    // Chooses the file: its name goes into the row, its path is kept for the save.
    void B_AnexoClick(QObject* sender);

private:
    TF_Nota_Entrada_Detalhe* detalhe_;
};

} // namespace zelta
