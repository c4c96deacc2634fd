#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataGrid.h"

#include <QLineEdit>

namespace zelta {

class TF_DigitacaoPedidoDetalheProduto;

// The stock an order item's reservations are taken from: the cold stores'
// boxes of the item's product that may still be sold (old enough, neither
// shipped nor cancelled, on a stored or inventoried pallet, in a chamber open
// to sales and not the separation chamber, no separation under way, nothing of
// the pallet or box reserved yet). The clerk ticks rows; "&Reservar" writes
// them at once, apart from the item's save, and closes. The ticks live only
// here. The pallet and box pickers differ in their rows and in how they reserve.
class TF_DigitacaoPedidoDetalheReserva : public TF_Single_Form5 {
    Q_OBJECT
public:
    db::Query Q_Lista;
    db::UpdateSQL Upd_Lista;
    db::DataSource DS_Lista;
    ui::DataGrid* grdLista = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    ui::SpeedButton* btnPesquisar = nullptr;
    ui::SpeedButton* btnReservar = nullptr;
    ui::SpeedButton* btnMarcaTodos = nullptr;
    ui::SpeedButton* btnDesmarcaTodos = nullptr;

    // The item's product; opens the list.
    void Abre(const QVariant& sequencialProduto);
    // The list again, narrowed to the rows whose pallet or box number holds the search text.
    void Pesquisa();
    // Ticks (1) or unticks (0) every row the grid shows, as sorted and filtered.
    void MarcaTodos(int valor);
    // Asks, writes the ticked rows' reservations, refreshes the item window's and closes.
    void Reservar();
    // Enter moves between no fields here; in the search edit it searches.
    void FormKeyPress(QObject* sender, QChar& key) override;

    struct Variante {
        const char* nome;
        const char* titulo;
        const char* const* sql;    // what goes before and after the available boxes
        const char* filtro;        // appended to the list's text by a search
        const char* botaoPesquisa; // the search button's caption
        const char* pergunta;      // asked before reserving
    };

protected:
    TF_DigitacaoPedidoDetalheReserva(TF_DigitacaoPedidoDetalheProduto* item, const Variante& variante);
    void colunas(std::initializer_list<std::tuple<const char*, const char*, int>> lista);
    // Writes the ticked rows' reservations for the item, inside the caller's
    // transaction. A pallet or box another clerk reserved since the list was
    // read is not written: the refusal's text comes back (empty when all went in).
    virtual QString reserva(const QVariant& sequencialItem) = 0;
    bool marcado(db::DataSet& linha) const;
    // The list's text as the picker was made: the variant's rows over the available boxes.
    QString sqlLista() const;

    TF_DigitacaoPedidoDetalheProduto* item_;

private:
    const Variante& variante_;
    QVariant produto_;
};

// "Detalhe - Seleção de Pallet": whole pallets, reserved up to what the item still lacks.
class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DigitacaoPedidoDetalheReserva {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(TF_DigitacaoPedidoDetalheProduto* item);

protected:
    QString reserva(const QVariant& sequencialItem) override;
};

// "Detalhe - Seleção de Caixas": single boxes, with no limit against the item's quantity.
class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DigitacaoPedidoDetalheReserva {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(TF_DigitacaoPedidoDetalheProduto* item);

protected:
    QString reserva(const QVariant& sequencialItem) override;
};

} // namespace zelta
