#pragma once
#include "frame/C_DetailGrid2.h"

namespace zelta::ui {
class DBEdit;
class DBMemo;
class DBText;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe_Novo;

// "Detalhes Histórico do Equipamento": one note on an asset the invoice
// charged (its repair, its parts), on the detail window's Q_HistoricoEquip.
// Only assets with a cost-object line on this invoice may be chosen.
class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe);

    ui::DBEdit* DBEdit4 = nullptr;     // CODIGO_BEM
    ui::SpeedButton* b_equipamento = nullptr;
    ui::DBText* DBText5 = nullptr;     // DESCRICAO
    ui::DBMemo* DBMemo1 = nullptr;     // OBSERVACOES, 512 characters

    void FormShow(QObject* sender) override;
    // The assets charged on this invoice, by their description.
    void b_equipamentoClick(QObject* sender);
    // The typed asset must be one of them; fills its key and description.
    void DBEdit4Exit(QObject* sender);

    // The assets with a cost-object line on the invoice :SEQUENCIAL_NOTA_ENTRADA.
    static const char* const kSqlBensDaNota;

private:
    TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};

} // namespace zelta
