#pragma once
#include "frame/C_DetailGrid2.h"

#include <functional>

class QFrame;

namespace zelta::db {
class DataSource;
class Query;
} // namespace zelta::db

namespace zelta::ui {
class DBEdit;
class DBRadioGroup;
}

namespace zelta {

class TF_Nota_Entrada_Detalhe_Novo;

// What the dialog needs of the detail window it serves: its taxes grid, the
// note's header, the operation nature chosen on the tab and the standard
// remark of a row. Both incoming families' detail windows give it.
struct TContextoTributacaoManual {
    db::Query* tributacao = nullptr;
    db::DataSource* fonte = nullptr;
    std::function<const db::Query&()> nota;
    std::function<QString()> natureza;
    // (company, taxation type, tax type, nature) -> the standard remark.
    std::function<QVariant(const QVariant&, const QVariant&, const QVariant&, const QVariant&)> observacao;
};

// "Nota Entrada Tributação Detalhe ": the record editor of one ICMS or IPI
// row typed by hand on the detail window's taxation grid (Q_Grid_Tributacao).
// A row may only be typed as exempt ("Isentas") or other ("Outras"), on notes
// that are not freight notes; generated rows (ORIGEM other than "M") and
// freight notes show every value locked.
class TF_Nota_Entrada_Detalhe_Tributacao_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Tributacao_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe);
    TF_Nota_Entrada_Detalhe_Tributacao_Novo(QWidget* dono, TContextoTributacaoManual contexto);

    QFrame* PnlTributacao = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;  // BASE_CALCULO
    ui::DBEdit* DBEdit2 = nullptr;  // ALIQUOTA
    ui::DBEdit* DBEdit3 = nullptr;  // IMPOSTO_CREDITADO
    ui::DBEdit* DBEdit4 = nullptr;  // ALIQUOTA_ICMS_CORRESP
    ui::DBEdit* DBEdit5 = nullptr;  // OBSERVACOES
    ui::DBRadioGroup* rtipoimposto = nullptr;  // ICMS "1", IPI "2"
    ui::DBRadioGroup* cx = nullptr;            // tax treatment 1..5

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    // Enables the values a clerk may type on this row (also on every click of the tax kind).
    void HabilitaCampos();
    // Leaving the treatment of a new row fills its observation for the chosen kind and treatment.
    void cxExit();
    // Leaving the values panel (also by going on past its last field) saves the row and closes, as "Grava" does.
    void PnlTributacaoExit();

private:
    TContextoTributacaoManual ctx_;
};

} // namespace zelta
