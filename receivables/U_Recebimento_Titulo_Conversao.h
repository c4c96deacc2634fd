#pragma once
#include "frame/C_Filter.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QPointer>

class QLabel;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Conversao_Detalhe;

// "Detalhes Recebimento" of a conversion: the prepared titles of one customer
// are settled by new titles of the same customer (promissory notes by
// default). The new titles stay in this dialog's cache while the clerk enters
// them; OK, with both sums equal to the cent, writes them together with the
// conversion and its items as one unit of its own. Cancel writes nothing.
class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao(QWidget* owner);
    ~TF_Recebimento_Titulo_Conversao() override;

    // The value proposed for the next new title.
    core::Decimal valor_novo_titulo;

    db::Query Q_Titulo_Destino;
    db::UpdateSQL Upd_Titulo_Destino;
    db::DataSource DS_Titulo_Destino;

    ui::DataGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QLabel *Label_Cliente = nullptr, *Label_Total = nullptr, *Label_Total_Titulo = nullptr;
    ui::SpeedButton *b_exclui_origem = nullptr, *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr,
                    *B_Imprime = nullptr;
    TF_Recebimento_Titulo_Conversao_Detalhe* Detalhe = nullptr;

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;
    void b_exclui_origemClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_ImprimeClick();
    // The origin total: the gross values of the work rows.
    core::Decimal TotalOrigem() const;
    core::Decimal TotalDestino();
    void Total_Titulo();
    // Reopens the destination list empty.
    void AbreDestino();

private:
    void Q_Titulo_DestinoAfterInsert(db::DataSet& d);
    void Q_Titulo_DestinoBeforePost(db::DataSet& d);
    TF_Recebimento_Titulo* form_;
};

extern QPointer<TF_Recebimento_Titulo_Conversao> F_Recebimento_Titulo_Conversao;

} // namespace zelta
