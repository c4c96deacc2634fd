// The reservations of an order item: the pallets (with the quantity each
// covers) and the single boxes set aside for it in the cold stores, what they
// still leave uncovered, and taking a reservation off. Reservations are
// written at once, apart from the item's own save.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheReserva.h"
#include "platform/db/GuardedWrite.h"

#include "frame/U_ZELTA.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

namespace {

// A pallet covers its boxes of the product: their quantities when the product moves by batch, else their count.
const char* const kSqlReservaPallet = R"(SELECT R.ID_ITEM_RESERVA_PALLET, R.ID_PALLET,
       (SELECT C.DESCRICAO FROM ZELTA_MAT.CAMARA C, ZELTA_MAT.ENDERECO_ALMOXARIFADO E
         WHERE E.ID_ENDERECO_ALMOXARIFADO = P.ID_ENDERECO_ALMOXARIFADO AND C.ID_CAMARA = E.ID_CAMARA) CAMARA,
       (SELECT E.DESCRICAO FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO E
         WHERE E.ID_ENDERECO_ALMOXARIFADO = P.ID_ENDERECO_ALMOXARIFADO) ENDERECO,
       (SELECT NVL(SUM(DECODE(PR.FORMA_MOVIMENTACAO, 'L', L.QUANTIDADE, 1)), 0)
          FROM ZELTA_PCP.LOTE_ENTRADA L, ZELTA_VEN.PRODUTO PR
         WHERE L.ID_PALLET = R.ID_PALLET AND PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
           AND L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) QUANTIDADE,
       R.QUANTIDADE_RESERVADA
  FROM ZELTA_VEN.ITEM_RESERVA_PALLET R, ZELTA_PCP.PALLET P
 WHERE R.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND P.ID_PALLET (+) = R.ID_PALLET
 ORDER BY R.ID_ITEM_RESERVA_PALLET)";

// A box stands where its pallet stands, else at its own address.
const char* const kSqlReservaCaixa = R"(SELECT X.ID_ITEM_RESERVA_CAIXA, X.ID_LOTE_ENTRADA, X.ID_PALLET,
       (SELECT C.DESCRICAO FROM ZELTA_MAT.CAMARA C, ZELTA_MAT.ENDERECO_ALMOXARIFADO E
         WHERE E.ID_ENDERECO_ALMOXARIFADO = X.ID_ENDERECO_ALMOXARIFADO AND C.ID_CAMARA = E.ID_CAMARA) CAMARA,
       (SELECT E.DESCRICAO FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO E
         WHERE E.ID_ENDERECO_ALMOXARIFADO = X.ID_ENDERECO_ALMOXARIFADO) ENDERECO
  FROM (SELECT R.ID_ITEM_RESERVA_CAIXA, R.ID_LOTE_ENTRADA, L.ID_PALLET,
               NVL((SELECT P.ID_ENDERECO_ALMOXARIFADO FROM ZELTA_PCP.PALLET P WHERE P.ID_PALLET = L.ID_PALLET),
                   L.ID_ENDERECO_ALMOXARIFADO) ID_ENDERECO_ALMOXARIFADO
          FROM ZELTA_VEN.ITEM_RESERVA_CAIXA R, ZELTA_PCP.LOTE_ENTRADA L
         WHERE R.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
           AND L.ID_LOTE_ENTRADA (+) = R.ID_LOTE_ENTRADA) X
 ORDER BY X.ID_ITEM_RESERVA_CAIXA)";

// Pallets add the quantity each one reserves, while every reserved box adds one. SUM over no rows
// is null, so it needs the NVL, whereas COUNT already gives 0. An item with pallets reserved for
// 30 and 12 and three single boxes totals 45. With no reservations the query still returns one
// row, holding 0, because it selects from DUAL.
const char* const kSqlTotalReserva = R"(SELECT NVL((SELECT SUM(QUANTIDADE_RESERVADA) FROM ZELTA_VEN.ITEM_RESERVA_PALLET
                    WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO), 0) +
       (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_RESERVA_CAIXA
         WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO) TOTAL_RESERVA
  FROM DUAL)";

// Ties go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Both sides of the "Faltam"
// subtraction pass through here, which keeps the difference a whole number.
core::Decimal inteiro(const core::Decimal& v) { return v.rounded(0, core::Rounding::HalfEven); }

} // namespace

// Builds the whole group in code and reads nothing from the database. The grids stay empty and the
// labels keep their starting texts until AtualizaDadosReserva opens the queries behind
// DS_ReservaPallet and DS_ReservaCaixa and writes the totals.
void TF_DigitacaoPedidoDetalheProduto::CriaReservas() {
    // The cast gives null when the tab has no layout or one of another kind. The group is still
    // built then, as a child of the tab, but the last line of this method cannot place it.
    auto* l = qobject_cast<QVBoxLayout*>(TabCriterioExpedicao->layout());
    gbReservas = new QGroupBox(QStringLiteral(" Reservas "), TabCriterioExpedicao);
    gbReservas->setObjectName(QStringLiteral("gbReservas"));
    auto* g = new QGridLayout(gbReservas);
    // Both grids are made read-only, since a reservation changes only through the buttons below,
    // each of which writes its own statement. The group box owns the grids.
    const auto grade = [&](const char* nome, db::DataSource* ds) {
        auto* grid = new ui::DataGrid(QString::fromLatin1(nome), gbReservas);
        grid->setReadOnly(true);
        grid->setDataSource(ds);
        return grid;
    };
    grdReservaPallet = grade("grdReservaPallet", &DS_ReservaPallet);
    grdReservaPallet->addColumn(QStringLiteral("colPallet"), QStringLiteral("ID_PALLET"), QStringLiteral("Pallet"));
    grdReservaPallet->addColumn(QStringLiteral("colCamaraPallet"), QStringLiteral("CAMARA"), QStringLiteral("Câmara"));
    grdReservaPallet->addColumn(QStringLiteral("colEnderecoPallet"), QStringLiteral("ENDERECO"),
                                QStringLiteral("Endereço"));
    grdReservaPallet->addColumn(QStringLiteral("colQuantidadePallet"), QStringLiteral("QUANTIDADE"),
                                QStringLiteral("Qtde."));
    grdReservaPallet->addColumn(QStringLiteral("colReserva"), QStringLiteral("QUANTIDADE_RESERVADA"),
                                QStringLiteral("Reserva"));
    grdReservaCaixa = grade("grdReservaCaixa", &DS_ReservaCaixa);
    grdReservaCaixa->addColumn(QStringLiteral("colCaixa"), QStringLiteral("ID_LOTE_ENTRADA"),
                               QStringLiteral("Número Caixa"));
    grdReservaCaixa->addColumn(QStringLiteral("colPalletCaixa"), QStringLiteral("ID_PALLET"), QStringLiteral("Pallet"));
    grdReservaCaixa->addColumn(QStringLiteral("colCamaraCaixa"), QStringLiteral("CAMARA"), QStringLiteral("Câmara"));
    grdReservaCaixa->addColumn(QStringLiteral("colEnderecoCaixa"), QStringLiteral("ENDERECO"),
                               QStringLiteral("Endereço"));
    // Each grid has its include and delete buttons.
    using Acao = void (TF_DigitacaoPedidoDetalheProduto::*)();
    // One helper serves both grids by taking the two actions as member pointers. The prefix goes
    // into the object names, so "Pallet" gives btnIncluiPallet and btnExcluiPallet.
    const auto botoes = [&](const char* prefixo, Acao inclui_, Acao exclui) {
        auto* linha = new QHBoxLayout;
        auto* inclui = new QPushButton(QStringLiteral("Incluir"), gbReservas);
        inclui->setObjectName(QStringLiteral("btnInclui%1").arg(QString::fromLatin1(prefixo)));
        inclui->setToolTip(QStringLiteral("Inclui Itens Pedido"));
        // The member pointer is captured by value because the click comes long after this helper
        // has returned. A capture by reference would then point at a parameter that no longer
        // exists.
        ui::connect(inclui, &QPushButton::clicked, this, [this, inclui_] { (this->*inclui_)(); });
        auto* remove = new QPushButton(QStringLiteral("Excluir"), gbReservas);
        remove->setObjectName(QStringLiteral("btnExclui%1").arg(QString::fromLatin1(prefixo)));
        remove->setToolTip(QStringLiteral("Exclui Itens Pedido"));
        ui::connect(remove, &QPushButton::clicked, this, [this, exclui] { (this->*exclui)(); });
        linha->addWidget(inclui);
        linha->addWidget(remove);
        linha->addStretch(1);
        return linha;
    };
    g->addWidget(new QLabel(QStringLiteral("Pallets"), gbReservas), 0, 0);
    g->addWidget(grdReservaPallet, 1, 0);
    // The row returned by the helper has no parent yet; addLayout takes ownership of it. Pallets
    // fill column 0 and boxes column 1, each with title, grid and buttons in rows 0 to 2.
    g->addLayout(botoes("Pallet", &TF_DigitacaoPedidoDetalheProduto::IncluiReservaPallet,
                        &TF_DigitacaoPedidoDetalheProduto::ExcluiReservaPallet),
                 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Caixas"), gbReservas), 0, 1);
    g->addWidget(grdReservaCaixa, 1, 1);
    g->addLayout(botoes("Caixa", &TF_DigitacaoPedidoDetalheProduto::IncluiReservaCaixa,
                        &TF_DigitacaoPedidoDetalheProduto::ExcluiReservaCaixa),
                 2, 1);
    auto* totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Total do Ítem:"), gbReservas));
    lblTotalItem = new QLabel(QStringLiteral("00"), gbReservas);
    lblTotalItem->setObjectName(QStringLiteral("lblTotalItem"));
    totais->addWidget(lblTotalItem);
    totais->addSpacing(24);
    totais->addWidget(new QLabel(QStringLiteral("Faltam:"), gbReservas));
    lblFaltam = new QLabel(QStringLiteral("0"), gbReservas);
    lblFaltam->setObjectName(QStringLiteral("lblFaltam"));
    totais->addWidget(lblFaltam);
    totais->addStretch(1);
    // The totals belong to both grids, so their row spans the two columns.
    g->addLayout(totais, 3, 0, 1, 2);
    if (l) l->addWidget(gbReservas, 1);
}

// Reads both lists and the total again and then rewrites the labels. The delete methods here and
// the picker's Reservar call it after their work, since their statements go straight to the tables
// and the open queries would not show the change. With no MainTable it leaves everything as it
// was.
void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    if (!MainTable) return;
    db::Query& item = *MainTable;
    // Each query is closed before it is opened, so the rows come from a new read with the item's
    // current keys. The pallet list also needs the product, because the quantity it shows counts
    // only that product's boxes on the pallet.
    Q_ReservaPallet.close();
    Q_ReservaPallet.open(
        QString::fromUtf8(kSqlReservaPallet),
        {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()},
         {QStringLiteral("SEQUENCIAL_PRODUTO"), item.fieldByName("SEQUENCIAL_PRODUTO").value()}});
    Q_ReservaCaixa.close();
    Q_ReservaCaixa.open(QString::fromUtf8(kSqlReservaCaixa), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                                                               item.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
    // This query stays open after the method ends. The pallet picker reads TOTAL_RESERVA from it
    // to work out how much the item still lacks, so closing it here would make the picker start
    // from the full ordered quantity.
    Q_Reserva.close();
    Q_Reserva.open(QString::fromUtf8(kSqlTotalReserva),
                   {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
    // The ordered quantity comes from the item's dataset and not from a new read of the database;
    // a null counts as zero.
    const db::Field& q = item.fieldByName("QUANTIDADE");
    const core::Decimal quantidade = inteiro(q.isNull() ? core::Decimal() : q.asDecimal());
    const db::Field& t = Q_Reserva.fieldByName("TOTAL_RESERVA");
    const core::Decimal faltam = quantidade - inteiro(t.isNull() ? core::Decimal() : t.asDecimal());
    // Reservations may exceed the order, and a negative shortfall is shown as "0". With 40 ordered
    // and 45 reserved the difference is -5 and the label reads "0"; with 36 reserved the remaining
    // 4 goes through the "00" mask.
    lblFaltam->setText(faltam < 1 ? QStringLiteral("0") : core::formatFloat(QStringLiteral("00"), faltam));
    lblTotalItem->setText(core::formatFloat(QStringLiteral("00"), quantidade));
}

namespace {

// A picker owned by the item window, over the item's product, shown modally and freed afterwards.
template <class Seletor>
void abreSeletor(TF_DigitacaoPedidoDetalheProduto& item) {
    // Without an item dataset there is no product to list, so no picker is created.
    if (!item.MainTable) return;
    auto* seletor = new Seletor(&item);
    // The guard frees the picker on every way out, including an exception from Abre or showModal.
    // Abre comes before showModal because it supplies the product and loads the list that the
    // clerk will see.
    auto libera = qScopeGuard([seletor] { seletor->free(); });
    seletor->Abre(item.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
    seletor->showModal();
}

} // namespace

// Nothing is refreshed here after the picker closes: the picker calls AtualizaDadosReserva itself
// once the clerk has confirmed, and without that confirmation it has written nothing.
void TF_DigitacaoPedidoDetalheProduto::IncluiReservaPallet() {
    abreSeletor<TF_DigitacaoPedidoDetalheReservaPallet>(*this);
}

void TF_DigitacaoPedidoDetalheProduto::IncluiReservaCaixa() {
    abreSeletor<TF_DigitacaoPedidoDetalheReservaCaixa>(*this);
}

// Removes the pallet reservation on the current grid row with a single delete. It does nothing
// when the list is closed or empty, as there would be no current row to take the key from.
void TF_DigitacaoPedidoDetalheProduto::ExcluiReservaPallet() {
    if (!Q_ReservaPallet.active() || Q_ReservaPallet.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir o Pallet da reserva?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    // Set only after the clerk has agreed, so a "no" costs no new read. It is declared before the
    // query and the key, so it runs after both are gone, and it runs on success and on failure
    // alike; the grid then shows what the table really holds.
    const auto atualiza = qScopeGuard([this] { AtualizaDadosReserva(); });
    // Only the reservation as the grid shows it: one another clerk moved to
    // another pallet or quantity, or took off, while the question was up is told.
    const QVariant id = Q_ReservaPallet.fieldByName("ID_ITEM_RESERVA_PALLET").value();
    db::Query apaga(DataBaseName());
    // The key alone would also remove a row that has changed since it was read, so pallet and
    // quantity must still match. If the grid shows 20 and the table now holds 15, no row is
    // deleted. NVL is needed because in SQL null never equals null, and a reservation without a
    // pallet would otherwise never match.
    apaga.sql().setText(
        QStringLiteral("delete zelta_ven.item_reserva_pallet "
                       "where id_item_reserva_pallet = :id_item_reserva_pallet "
                       "and nvl(id_pallet, -1) = nvl(:pallet_lido, -1) "
                       "and nvl(quantidade_reservada, 0) = :quantidade_lida"));
    apaga.paramByName(QStringLiteral("id_item_reserva_pallet")).setValue(id);
    apaga.paramByName(QStringLiteral("pallet_lido")).setValue(Q_ReservaPallet.fieldByName("ID_PALLET").value());
    apaga.paramByName(QStringLiteral("quantidade_lida"))
        .setAsDecimal(Q_ReservaPallet.fieldByName("QUANTIDADE_RESERVADA").asDecimal());
    apaga.execSql();
    // The count searches by key only, without the values read. It therefore still finds a
    // reservation that was changed and gives 0 for one that is gone, two cases the delete alone
    // cannot tell apart, since both leave it with no rows.
    db::requireWritten(apaga,
                       QStringLiteral("select count(*) from zelta_ven.item_reserva_pallet "
                                      "where id_item_reserva_pallet = :id_item_reserva_pallet"),
                       {{QStringLiteral("id_item_reserva_pallet"), id}});
}

// Works like ExcluiReservaPallet, with the same order of question, refresh guard and guarded
// delete, on the current row of the box grid.
void TF_DigitacaoPedidoDetalheProduto::ExcluiReservaCaixa() {
    if (!Q_ReservaCaixa.active() || Q_ReservaCaixa.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir a Caixa da reserva?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    const auto atualiza = qScopeGuard([this] { AtualizaDadosReserva(); });
    const QVariant id = Q_ReservaCaixa.fieldByName("ID_ITEM_RESERVA_CAIXA").value();
    db::Query apaga(DataBaseName());
    // A box reservation has no quantity of its own, so only the box read into the grid is compared
    // besides the key. The -1 on both sides lets a row with no box match itself.
    apaga.sql().setText(
        QStringLiteral("delete zelta_ven.item_reserva_caixa "
                       "where id_item_reserva_caixa = :id_item_reserva_caixa "
                       "and nvl(id_lote_entrada, -1) = nvl(:lote_lido, -1)"));
    apaga.paramByName(QStringLiteral("id_item_reserva_caixa")).setValue(id);
    apaga.paramByName(QStringLiteral("lote_lido")).setValue(Q_ReservaCaixa.fieldByName("ID_LOTE_ENTRADA").value());
    apaga.execSql();
    db::requireWritten(apaga,
                       QStringLiteral("select count(*) from zelta_ven.item_reserva_caixa "
                                      "where id_item_reserva_caixa = :id_item_reserva_caixa"),
                       {{QStringLiteral("id_item_reserva_caixa"), id}});
}

} // namespace zelta
