#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

// The change history of one outgoing note: what the server recorded in
// ZELTA_MAT.HISTORICO_ALTERACAO_NF_SAIDA (nothing here writes it), read-only,
// sorted by a click on a column title.
class TF_HistoricoAlteracaoNFSaida : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_HistoricoAlteracaoNFSaida(QWidget* owner = nullptr);

    // The note's SEQUENCIAL_NOTA_SAIDA.
    double SequencialNota = 0;

    db::Query Q_Historico;
    db::DataSource DS_Historico;
    ui::DataGrid* DBGrid1 = nullptr;

    void FormShow(QObject* sender) override;
    virtual void Q_HistoricoBeforeOpen(db::DataSet& dataSet);
    virtual void DBGrid1TitleClick(QObject* sender, ui::GridColumn* column);
};

} // namespace zelta
