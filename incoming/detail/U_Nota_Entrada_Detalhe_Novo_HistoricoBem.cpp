// The asset-history tab of the incoming invoice: notes on the assets the
// invoice charged, kept through the equipment-history dialog.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"

#include <QBoxLayout>

namespace zelta {

namespace {

// Literals are UTF-8, so the accented captions and messages must be decoded as such.
QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

// Prepares the history query and its write statements, then fills the existing page
// tbsHistoricoBem with grid, buttons and menu. The page must have been created before this call.
// The other methods of the tab rely on the dialog and the buttons made here.
void TF_Nota_Entrada_Detalhe_Novo::criaAbaHistoricoBem() {
    Q_HistoricoEquip.setDatabaseName(DataBaseName());
    // OBSERVACAO is what the grid shows of the whole note (OBSERVACOES).
    Q_HistoricoEquip.sql().setText(
        S("SELECT /*PRG #1754*/ H.ID_HISTORICO_NOTA_EQUIPAMENTO, H.ID_BEM, H.SEQUENCIAL_NOTA_ENTRADA, H.OBSERVACOES, "
          "SUBSTR(H.OBSERVACOES, 1, 50) OBSERVACAO, B.CODIGO_BEM, B.DESCRICAO FROM ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO H "
          "LEFT JOIN ZELTA_FIS.BEM B ON B.ID_BEM = H.ID_BEM WHERE H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
          "ORDER BY H.ID_HISTORICO_NOTA_EQUIPAMENTO"));
    // Only the table's own columns are written. The asset's code and description come from the
    // join, and OBSERVACAO is computed by the select.
    Upd_HistoricoEquip.insertSQL().setText(
        S("INSERT /*PRG #1754*/ INTO ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM, "
          "SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES) VALUES (:ID_HISTORICO_NOTA_EQUIPAMENTO, :ID_BEM, :SEQUENCIAL_NOTA_ENTRADA, "
          ":OBSERVACOES)"));
    // The invoice key is not among the updated columns, so a changed note stays with the invoice
    // it was created for.
    Upd_HistoricoEquip.modifySQL().setText(
        S("UPDATE /*PRG #1754*/ ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO SET ID_BEM = :ID_BEM, OBSERVACOES = :OBSERVACOES "
          "WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Upd_HistoricoEquip.deleteSQL().setText(
        S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = "
          ":OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    // Posted rows are held in memory until the updates are applied, and the key field identifies
    // them meanwhile.
    Q_HistoricoEquip.setCachedUpdates(true);
    Q_HistoricoEquip.setUpdateObject(&Upd_HistoricoEquip);
    Q_HistoricoEquip.setKeyFields(S("ID_HISTORICO_NOTA_EQUIPAMENTO"));
    DS_HistoricoEquip.setDataSet(&Q_HistoricoEquip);
    // The two hooks bracket the life of a new row: the first gives it its keys, the second refuses
    // an asset that the invoice did not charge.
    Q_HistoricoEquip.afterInsert = [this](db::DataSet&) { Q_HistoricoEquipAfterInsert(); };
    Q_HistoricoEquip.beforePost = [this](db::DataSet&) { Q_HistoricoEquipBeforePost(); };

    auto* pagina = new QHBoxLayout(tbsHistoricoBem);
    view_HistoricoEquip = new ui::DataGrid(S("view_HistoricoEquip"), tbsHistoricoBem);
    // Typing goes through the dialog, where the whole note can be edited and not just its
    // shortened text.
    view_HistoricoEquip->setReadOnly(true);
    view_HistoricoEquip->setDataSource(&DS_HistoricoEquip);
    view_HistoricoEquip->addColumn(S("view_HistoricoEquipCODIGO_BEM"), S("CODIGO_BEM"), S("Código"), 80);
    view_HistoricoEquip->addColumn(S("view_HistoricoEquipDESCRICAO"), S("DESCRICAO"), S("Bem"), 260);
    view_HistoricoEquip->addColumn(S("view_HistoricoEquipOBSERVACAO"), S("OBSERVACAO"), S("Observação"), 360);
    pagina->addWidget(view_HistoricoEquip, 1);
    auto* botoes = new QVBoxLayout();
    b_AdicionaHistorico = new ui::SpeedButton(S("b_AdicionaHistorico"), S("Adiciona"), tbsHistoricoBem, S("Adiciona um novo registro"));
    b_ModificaHist = new ui::SpeedButton(S("b_ModificaHist"), S("Modifica"), tbsHistoricoBem, S("Edita o registro corrente"));
    b_ExcluiHistorico = new ui::SpeedButton(S("b_ExcluiHistorico"), S("Exclui"), tbsHistoricoBem, S("Exclui o registro corrente"));
    for (ui::SpeedButton* b : {b_AdicionaHistorico, b_ModificaHist, b_ExcluiHistorico}) botoes->addWidget(b);
    botoes->addStretch(1);
    pagina->addLayout(botoes);
    PopupMenuHistorico = new ui::PopupMenu(S("PopupMenuHistorico"), this);
    MenuItem6 = PopupMenuHistorico->addItem(S("MenuItem6"), S("Adiciona"));
    MenuItem7 = PopupMenuHistorico->addItem(S("MenuItem7"), S("Modifica"));
    MenuItem8 = PopupMenuHistorico->addItem(S("MenuItem8"), S("Exclui"));
    ui::setPopupMenu(view_HistoricoEquip, PopupMenuHistorico);
    ui::bindClick(b_AdicionaHistorico, this, &TF_Nota_Entrada_Detalhe_Novo::b_AdicionaHistoricoClick);
    ui::bindClick(b_ModificaHist, this, &TF_Nota_Entrada_Detalhe_Novo::b_ModificaHistClick);
    ui::bindClick(b_ExcluiHistorico, this, &TF_Nota_Entrada_Detalhe_Novo::b_ExcluiHistoricoClick);
    // Menu items press the matching button, so a disabled button also blocks its menu item. The
    // guard handles what the click throws, as the call comes from a Qt signal.
    for (const auto& [item, botao] : {std::pair{MenuItem6, b_AdicionaHistorico}, std::pair{MenuItem7, b_ModificaHist},
                                      std::pair{MenuItem8, b_ExcluiHistorico}}) {
        // A copy of the pointer is captured, because structured bindings cannot be captured before
        // C++20.
        ui::SpeedButton* b = botao;
        connect(item, &QAction::triggered, this, [this, b] {
            if (b->isEnabled()) ui::runGuarded(this, [b] { b->click(); });
        });
    }
    // A double-click edits the current row under the same condition as the button. An empty grid
    // does nothing, since the handler checks for that itself.
    view_HistoricoEquip->onDblClick = [this](QObject*) {
        if (b_ModificaHist->isEnabled()) ui::runGuarded(this, [this] { b_ModificaHistClick(view_HistoricoEquip); });
    };
    F_HistoricoEquip = new TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(this);
}

// Loads the history of the invoice on screen; reopening also replaces what the grid was showing
// with the stored rows.
void TF_Nota_Entrada_Detalhe_Novo::AbreHistoricoEquip() {
    Q_HistoricoEquip.open({{S("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
}

// A history row refers to the invoice by key, so the invoice is saved before the dialog opens. An
// exception from Grava ends the method before any row is added.
void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaHistoricoClick(QObject*) {
    if (!b_AdicionaHistorico->isEnabled()) return;
    db::Query& n = nota();
    // The invoice must be in edit or insert when Grava runs, so a merely browsed one is put in
    // edit first.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    Grava();
    // After the save the invoice returns to edit, so the user's work on it can continue.
    if (n.state() != db::State::Edit) n.edit();
    // The query is opened only if it is closed; rows already loaded are kept as they are.
    if (!Q_HistoricoEquip.active()) AbreHistoricoEquip();
    F_HistoricoEquip->NovoRegistro(Q_HistoricoEquip);
}

void TF_Nota_Entrada_Detalhe_Novo::b_ModificaHistClick(QObject*) {
    // A closed query is caught before it is asked for its rows, and with no current row there is
    // nothing to change.
    if (!b_ModificaHist->isEnabled() || !Q_HistoricoEquip.active() || Q_HistoricoEquip.isEmpty()) return;
    F_HistoricoEquip->AlteraRegistro(Q_HistoricoEquip);
    // Reading again makes the grid show what the database holds, including the asset's code and
    // description from the join.
    AbreHistoricoEquip();
}

void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiHistoricoClick(QObject*) {
    if (!b_ExcluiHistorico->isEnabled() || !Q_HistoricoEquip.active() || Q_HistoricoEquip.isEmpty()) return;
    F_HistoricoEquip->ExcluiRegistro(Q_HistoricoEquip);
}

// Ties the new row to the invoice on screen and takes its key from the sequence. The asset and the
// text are left for the user to give.
void TF_Nota_Entrada_Detalhe_Novo::Q_HistoricoEquipAfterInsert() {
    Q_HistoricoEquip.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
    Q_HistoricoEquip.fieldByName(S("ID_HISTORICO_NOTA_EQUIPAMENTO"))
        .setValue(ProximoValorSequence(S("ZELTA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO")));
}

// Accepts the row only if the invoice has a cost entry for the same asset. The lookup returns null
// when no entry exists. An empty asset is refused too, because in SQL a comparison with null
// matches no row.
void TF_Nota_Entrada_Detalhe_Novo::Q_HistoricoEquipBeforePost() {
    const bool lancado = !db::Query::scalar(S("SELECT /*PRG #1754*/ O.ID_BEM  FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
                                              "WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA   AND O.ID_BEM      = "
                                              ":ID_BEM"),
                                            {{S("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()},
                                             {S("ID_BEM"), Q_HistoricoEquip.fieldByName(S("ID_BEM")).value()}})
                               .isNull();
    if (!lancado) {
        ui::Dialogs::messageDlg(S("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !"), ui::mtInformation, ui::mbOK);
        // The field can take focus only while the dialog is showing it.
        if (F_HistoricoEquip->DBEdit4->isVisible()) F_HistoricoEquip->DBEdit4->setFocus();
        // Abort stops the post; the user has already been told why by the message above.
        throw Abort();
    }
    // The select computes this column only when rows are read, so a row posted now gets its short
    // text here for the grid.
    Q_HistoricoEquip.fieldByName(S("OBSERVACAO")).setValue(Q_HistoricoEquip.fieldByName(S("OBSERVACOES")).asString().left(40));
}

} // namespace zelta
