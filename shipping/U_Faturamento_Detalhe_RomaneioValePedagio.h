#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace zelta::ui {
class DBEdit;
class DBLookupComboBox;
}

namespace zelta {

class TF_Faturamento_Detalhe_Romaneio;

// "Detalhes CT-e Vale Pedagio": one toll voucher of the load, edited on the
// load form's Q_CteValePedagio (whose checks before post refuse a voucher
// without supplier, number, responsible or value).
class TF_Faturamento_Detalhe_RomaneioValePedagio : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_RomaneioValePedagio(TF_Faturamento_Detalhe_Romaneio* romaneio);

    db::Query Q_TipoValePedagio, Q_CombinacaoVeicular;
    db::DataSource DS_TipoValePedagio, DS_CombinacaoVeicular;
    ui::DBEdit *edtFornecedorCNPJ = nullptr, *edtNumComprovante = nullptr, *edtResponsavelCNPJ = nullptr, *edtValor = nullptr;
    ui::DBLookupComboBox *cbTipo = nullptr, *cbCombinacaoVeicular = nullptr;

    // Loads the two code lists and starts on the supplier's CNPJ.
    void FormShow(QObject* sender) override;
};

} // namespace zelta
