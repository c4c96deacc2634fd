#pragma once
#include "frame/C_Print_Form5.h"

class QCheckBox;

namespace zelta {

// Asks which receipt documents of the selected notes to print (the delivery
// receipt and the list of invoice stubs) and whether to preview or print them.
// The result is OK only after "&Visualiza" or "Im&prime" with a kind ticked;
// the caller then reads the boxes and vVisualiza.
class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc_Impressao_Comprovantes(QWidget* owner = nullptr);

    QCheckBox* cbxComprovanteEntrega = nullptr;
    QCheckBox* cbxRelacaoCanhotos = nullptr;
    // True when the user chose to preview, false to print.
    bool vVisualiza = false;

    void FormShow(QObject* sender) override;
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;
    void B_SairClick(QObject* sender) override;

private:
    void escolhe(bool visualiza);
};

} // namespace zelta
