#pragma once
// "Tributação Nota Avulsa": one taxation row of a stand-alone note, typed by
// hand on the detail's taxation dataset and saved by the record editor.
#include "frame/C_DetailGrid2.h"
#include "platform/core/Decimal.h"

#include <memory>
#include <optional>

class QLabel;

namespace zelta::db {
class DataSet;
class DataSource;
class Query;
} // namespace zelta::db

namespace zelta::ui {
class DBEdit;
class DBText;
class DBRadioGroup;
class SpeedButton;
class DBLookupComboBox;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Avulsa_Detalhe;

// The tax of a taxation row: the rate on the base, rounded to the cent (halves
// to even); empty when the base is 0 and the tax stays as typed.
std::optional<core::Decimal> ImpostoDebitado(const core::Decimal& aliquota, const core::Decimal& base);

class TF_Nota_Avulsa_Detalhe_Tributacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Tributacao(TF_Nota_Avulsa_Detalhe* detalhe);

    void FormShow(QObject* sender) override;
    // The nature of operation: unknown or of the wrong kind for the states is refused (aborts).
    void DBEdit1Exit();
    void b_naturezaClick();
    // The tax type: its description; "Substituição Tributária" only for ICMS (type 1).
    void DBEdit3Exit();
    void b_impostoClick();
    // The kind: the rate only for "Tributado".
    void ZozazoDBRadioGroup2Exit();
    // The labels and the edits each kind opens; run on show and on every click.
    void HabilitaDesabilita();
    // The rate: the tax follows the base.
    void DBEdit5Exit();

    TF_Nota_Avulsa_Detalhe& detalhe;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr, *DBEdit2 = nullptr,
               *DBEdit6 = nullptr, *DBEdit7 = nullptr;
    ui::DBRadioGroup* ZozazoDBRadioGroup2 = nullptr;
    ui::SpeedButton *b_natureza = nullptr, *b_imposto = nullptr;
    QLabel* lblBase = nullptr;

private:
    db::DataSet& linha();
    bool editando();
    void substituicaoPermitida(bool permitida);
};

// "Detalhes Container": one of the note's containers, on the detail's container dataset.
class TF_Nota_Avulsa_Detalhe_Container : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Container(TF_Nota_Avulsa_Detalhe* detalhe);
    ~TF_Nota_Avulsa_Detalhe_Container() override;
    void FormShow(QObject* sender) override;

    std::unique_ptr<db::Query> Q_TipoContainer;
    std::unique_ptr<db::DataSource> DS_TipoContainer;
    ui::DBEdit *edNumeroOs = nullptr, *edNumeroContainer = nullptr;
    ui::DBLookupComboBox* cbTipoContainer = nullptr;
};

} // namespace zelta
