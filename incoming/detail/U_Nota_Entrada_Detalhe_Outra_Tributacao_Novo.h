#pragma once
#include "platform/core/Decimal.h"
#include "frame/C_DetailGrid2.h"

#include <functional>

class QCheckBox;
class QFrame;

namespace zelta::db {
class DataSource;
class Query;
} // namespace zelta::db

namespace zelta::ui {
class DBEdit;
class DBText;
class SpeedButton;
}

namespace zelta {

class TF_Nota_Entrada_Detalhe_Novo;

// What the dialog needs of the detail window it serves: the other-taxes
// query (its :CODIGO_PAIS parameter names the country) with its data source,
// and the note's header. Both incoming families' detail windows give it.
struct TContextoOutraTributacao {
    db::Query* linha = nullptr;
    db::DataSource* fonte = nullptr;
    std::function<const db::Query&()> nota;
};

// "Detalhes Imposto": the record editor of a tax row other than ICMS/IPI on
// the detail window's Q_Outra_Tributacao: the tax type (with its fixed rate
// and withholding code when the type asks for them), base, rate and credited
// tax, which follows rate x base unless the clerk releases it to type it.
// A closed or cancelled note shows its rows read-only.
class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe);
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(QWidget* dono, TContextoOutraTributacao contexto);

    ui::DBEdit* DBEdit4 = nullptr;   // CODIGO_TIPO_IMPOSTO
    ui::SpeedButton* b_imposto = nullptr;
    ui::DBText* DBText3 = nullptr;   // NOME_IMPOSTO
    QFrame* PanelCodigoRetencao = nullptr;
    ui::DBEdit* DBEdit5 = nullptr;   // CODIGO_RETENCAO
    ui::SpeedButton* b_CodigoRetencao = nullptr;
    ui::DBText* DBText1 = nullptr;   // DESCRICAO_CODIGO_RETENCAO
    ui::DBEdit* DBEdit1 = nullptr;   // BASE_CALCULO
    ui::DBEdit* DBEdit2 = nullptr;   // ALIQUOTA
    ui::DBEdit* DBEdit3 = nullptr;   // IMPOSTO_CREDITADO
    QCheckBox* chkLiberadoImposto = nullptr;

    // The last base and rate seen, to tell whether the clerk changed them.
    // Set when a save stored the row (the caller then regenerates the items' taxation).
    bool gravou = false;
    core::Decimal baseCalculo_Old, baseCalculo_New, aliquota_Old, aliquota_New;

    void FormShow(QObject* sender) override;
    // Tax-code exit: names the tax, refuses one not allowed for the note's
    // category (aborts), applies its fixed rate and shows the withholding panel.
    void DBEdit4Exit(QObject* sender);
    // Withholding-code exit: the code must be permitted for the tax (aborts).
    void DBEdit5Exit(QObject* sender);
    void b_impostoClick(QObject* sender);
    void b_CodigoRetencaoClick(QObject* sender);
    // The release box: the credited tax is typed while checked, computed otherwise.
    void chkLiberadoImpostoClick(QObject* sender);
    // Base and rate exits: a changed value unchecks the release box; the credited tax follows.
    void DBEdit1Exit(QObject* sender);
    void DBEdit2Exit(QObject* sender);

private:
    db::Query& linha() const;
    bool notaFechada() const;
    bool frete() const;
    void pinta(QWidget* w, bool editavel);
    void recalcula();
    TContextoOutraTributacao ctx_;
};

} // namespace zelta
