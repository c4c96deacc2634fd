#pragma once
// The notes for which the NF-e generation run wrote no record, with a hint on
// the registrations that usually cause it.
#include "platform/ui/Form.h"

#include <QStringList>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace zelta {

// One reported note: sequence number, "Nota: ...", "Série: ...", "Destinatário: ...".
using TMnota = std::vector<QStringList>;

class TF_NFe_Msg : public ui::Form {
    Q_OBJECT
public:
    explicit TF_NFe_Msg(QWidget* owner = nullptr);

    // Fills the grid with columns 2 to 4 of the first `mtx_linha` rows.
    void preencher_grid(const TMnota& mtx_nota, int mtx_linha);
    // The batch file the run wrote for the other notes, said above the list (empty: none).
    void informaArquivoGerado(const QString& texto);

    QLabel* Label_Arquivo = nullptr;

    QTableWidget* Grid = nullptr;
    QPushButton* BitBtn_Ok = nullptr;
    QPushButton* BitBtn_Dica = nullptr;
    QWidget* Panel_Dica = nullptr;
    QPlainTextEdit* Memo_Dica = nullptr;

private:
    void FormShow();
    void BitBtn_OkClick();
    void BitBtn_DicaClick();
    // The height the file's line takes over the window's own.
    int alturaArquivo() const;
};

} // namespace zelta
