// The detail window's "Histórico do Bem" tab: history notes of the fixed
// assets an invoice concerns, and their dialog.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Historico_Equipamento.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>

namespace zelta {

// Keeps the asset history notes of an invoice: a grid on the detail window's tab and the dialog
// that edits its rows. The dialog has no query of its own but works on the window's
// Q_HistoricoEquip, so the window's insert and post handlers also apply to what is typed in it.
// MontaHistoricoEquipamento must run first, to set up query, grid and buttons;
// AbreHistoricoEquipamento then loads the rows of the current note and is called again after each
// add, change or removal. A post is refused when the asset has no entry in the invoice's cost
// records.
TF_Nota_Entrada_Detalhe_Historico_Equipamento::TF_Nota_Entrada_Detalhe_Historico_Equipamento(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Historico_Equipamento"));
    setCaption(QStringLiteral("Detalhes Histórico do Equipamento"));
    // Points at a member of the detail window, which must therefore outlive the dialog's use of
    // it.
    MainTable = &detalhe->Q_HistoricoEquip;
    db::DataSource* fonte = &detalhe->DS_HistoricoEquip;
    auto* f = new QFormLayout;
    DBEdit4 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit4"), this), fonte, "ID_BEM");
    LabelBem = new QLabel(this);
    LabelBem->setObjectName(QStringLiteral("LabelBem"));
    auto* bem = new QHBoxLayout;
    bem->addWidget(DBEdit4);
    bem->addWidget(LabelBem, 1);
    f->addRow(QStringLiteral("Bem"), bem);
    DBMemo1 = LigaCampo(new ui::DBMemo(QStringLiteral("DBMemo1"), this), fonte, "OBSERVACOES");
    f->addRow(QStringLiteral("Observações"), DBMemo1);
    ClientLayout()->addLayout(f);
    ui::bindExit(DBEdit4, this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento::DBEdit4Exit);
    resize(520, 240);
    // Called last, when the controls exist and are bound to their fields.
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento::FormShow(QObject* sender) {
    // Set before the inherited FormShow so that the base form already finds it there.
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow(sender);
    // Called directly because no exit event has occurred yet; otherwise LabelBem could still show
    // the asset from the previous time the dialog was open.
    DBEdit4Exit(this);
}

// Looks up the asset by the key held in the dataset, not by the text in the edit. Code 1520 with
// description Torno gives "1520 - Torno"; a null or unknown key empties the label.
void TF_Nota_Entrada_Detalhe_Historico_Equipamento::DBEdit4Exit(QObject*) {
    const QVariant bem = detalhe_->Q_HistoricoEquip.fieldByName("ID_BEM").value();
    db::Query b(DataBaseName());
    b.open(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_BEM, DESCRICAO FROM ZELTA_FIS.BEM WHERE ID_BEM = :BEM"),
           {{QStringLiteral("BEM"), bem}});
    LabelBem->setText(b.isEmpty() ? QString()
                                  : b.fieldByName("CODIGO_BEM").asString() + QStringLiteral(" - ") +
                                        b.fieldByName("DESCRICAO").asString());
}

// Like LigaFrete, this is for one run per window, since it puts a new layout on
// TabSheetEquipamento.
void TF_Nota_Entrada_Detalhe::MontaHistoricoEquipamento() {
    Q_HistoricoEquip.setDatabaseName(DataBaseName());
    // OBSERVACAO is a preview of the first 50 characters for the grid, while OBSERVACOES holds the
    // whole text that the dialog edits. The left join keeps a history row visible even if its
    // asset is not found.
    Q_HistoricoEquip.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ H.ID_HISTORICO_NOTA_EQUIPAMENTO, H.ID_BEM, H.SEQUENCIAL_NOTA_ENTRADA, H.OBSERVACOES, "
        "B.DESCRICAO, B.CODIGO_BEM, SUBSTR(H.OBSERVACOES, 1, 50) OBSERVACAO FROM ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO H "
        "LEFT JOIN ZELTA_FIS.BEM B ON B.ID_BEM = H.ID_BEM WHERE H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
        "ORDER BY H.ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Upd_HistoricoEquip.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM, "
        "SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES) VALUES (:ID_HISTORICO_NOTA_EQUIPAMENTO, :ID_BEM, :SEQUENCIAL_NOTA_ENTRADA, "
        ":OBSERVACOES)"));
    // The invoice key is not among the updated columns, so a change may name another asset but
    // never moves the row to another invoice.
    Upd_HistoricoEquip.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1754*/ ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO SET ID_BEM = :ID_BEM, OBSERVACOES = :OBSERVACOES "
        "WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Upd_HistoricoEquip.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = "
        ":OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Q_HistoricoEquip.setCachedUpdates(true);
    Q_HistoricoEquip.setUpdateObject(&Upd_HistoricoEquip);
    Q_HistoricoEquip.setKeyFields(QStringLiteral("ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Q_HistoricoEquip.afterOpen = [this](db::DataSet&) {
        // Lifted at each open because the joined columns and the preview are not typed in by the
        // user and may be empty when the row is posted.
        for (db::Field* f : Q_HistoricoEquip.fields()) f->setRequired(false);
    };
    // Gives a new row its invoice and its key at once, which leaves the asset and the text to the
    // user. The invoice key comes from the header, so the header must have been saved by then.
    Q_HistoricoEquip.afterInsert = [this](db::DataSet& ds) {
        ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
        ds.fieldByName("ID_HISTORICO_NOTA_EQUIPAMENTO")
            .setValue(qlonglong(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO"))));
    };
    Q_HistoricoEquip.beforePost = [this](db::DataSet& ds) { Q_HistoricoEquipBeforePost(ds); };
    DS_HistoricoEquip.setDataSet(&Q_HistoricoEquip);

    auto* aba = new QVBoxLayout(TabSheetEquipamento);
    DBGrid9 = new ui::DataGrid(QStringLiteral("DBGrid9"), TabSheetEquipamento);
    DBGrid9->setReadOnly(true);
    DBGrid9->setDataSource(&DS_HistoricoEquip);
    // The grid shows the asset's code and description from the join, not ID_BEM, which is what the
    // dialog's field is bound to.
    for (auto [campo, titulo, largura] : {std::tuple{"CODIGO_BEM", "Código Bem", 90}, std::tuple{"DESCRICAO", "Descrição", 260},
                                          std::tuple{"OBSERVACAO", "Observação", 360}})
        DBGrid9->addColumn(QStringLiteral("DBGrid9") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                           QString::fromUtf8(titulo), largura);
    aba->addWidget(DBGrid9, 1);
    auto* botoes = new QHBoxLayout;
    b_AdicionaHistorico = new ui::SpeedButton(QStringLiteral("b_AdicionaHistorico"), QStringLiteral("Adiciona"), TabSheetEquipamento);
    b_ModificaHist = new ui::SpeedButton(QStringLiteral("b_ModificaHist"), QStringLiteral("Modifica"), TabSheetEquipamento);
    b_ExcluiHistorico = new ui::SpeedButton(QStringLiteral("b_ExcluiHistorico"), QStringLiteral("Exclui"), TabSheetEquipamento);
    for (ui::SpeedButton* b : {b_AdicionaHistorico, b_ModificaHist, b_ExcluiHistorico}) botoes->addWidget(b);
    botoes->addStretch(1);
    aba->addLayout(botoes);
    ui::bindClick(b_AdicionaHistorico, this, &TF_Nota_Entrada_Detalhe::b_AdicionaHistoricoClick);
    ui::bindClick(b_ModificaHist, this, &TF_Nota_Entrada_Detalhe::b_ModificaHistClick);
    ui::bindClick(b_ExcluiHistorico, this, &TF_Nota_Entrada_Detalhe::b_ExcluiHistoricoClick);
    // The grid is read only, so a double click opens the dialog through the Modifica button and
    // meets the same checks as a click on it.
    DBGrid9->onDblClick = [this](QObject*) { ui::performClick(b_ModificaHist); };
}

// Reloads the rows and sets the buttons from two facts: whether the note is open and whether it
// has rows. An open note without rows allows adding only; a closed one allows nothing, however
// many rows it has.
void TF_Nota_Entrada_Detalhe::AbreHistoricoEquipamento() {
    Q_HistoricoEquip.close();
    Q_HistoricoEquip.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    const bool aberta = !SituacaoFechada();
    b_AdicionaHistorico->setEnabled(aberta);
    b_ModificaHist->setEnabled(aberta && !Q_HistoricoEquip.isEmpty());
    b_ExcluiHistorico->setEnabled(aberta && !Q_HistoricoEquip.isEmpty());
}

// Builds the dialog at the first request and returns the same one afterwards.
// Q_HistoricoEquipBeforePost reads historico_ directly, and so has to allow for null.
TF_Nota_Entrada_Detalhe_Historico_Equipamento& TF_Nota_Entrada_Detalhe::DialogoHistorico() {
    if (!historico_) historico_ = new TF_Nota_Entrada_Detalhe_Historico_Equipamento(this);
    return *historico_;
}

void TF_Nota_Entrada_Detalhe::b_AdicionaHistoricoClick(QObject*) {
    if (!b_AdicionaHistorico->isEnabled()) return;
    // Saved before the insert, because the new row copies the header's key in afterInsert.
    GravaCabecalho();
    DialogoHistorico().NovoRegistro(Q_HistoricoEquip);
    AbreHistoricoEquipamento();
}

void TF_Nota_Entrada_Detalhe::b_ModificaHistClick(QObject*) {
    // Tests the list as well as the button, as there must be a row to change. The header is not
    // saved here: the row already carries its invoice key.
    if (!b_ModificaHist->isEnabled() || Q_HistoricoEquip.isEmpty()) return;
    DialogoHistorico().AlteraRegistro(Q_HistoricoEquip);
    AbreHistoricoEquipamento();
}

void TF_Nota_Entrada_Detalhe::b_ExcluiHistoricoClick(QObject*) {
    if (!b_ExcluiHistorico->isEnabled() || Q_HistoricoEquip.isEmpty()) return;
    DialogoHistorico().ExcluiRegistro(Q_HistoricoEquip);
    // Reloading also switches off Modifica and Exclui when the last row has gone.
    AbreHistoricoEquipamento();
}

// Lets a history note through only if its asset appears in the cost records of this same invoice.
// The scalar query falls back to a null value when no row matches, so null means refused; an empty
// ID_BEM matches nothing and is refused too.
void TF_Nota_Entrada_Detalhe::Q_HistoricoEquipBeforePost(db::DataSet& ds) {
    const bool lancado = !db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ID_BEM = :BEM"),
                                            {{QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                                             {QStringLiteral("BEM"), ds.fieldByName("ID_BEM").value()}},
                                            QVariant(), DataBaseName())
                               .isNull();
    if (!lancado) {
        ui::Dialogs::messageDlg(QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !"),
                                ui::mtInformation, ui::mbOK);
        // The cursor goes back to the asset field before Abort stops the post, so the user can
        // correct it in the open dialog. The null test covers a post made before the dialog was
        // ever created.
        if (historico_ && historico_->DBEdit4->isVisible()) historico_->DBEdit4->setFocus();
        throw Abort();
    }
    // Refreshes the preview on the row in memory; the column is in neither the insert nor the
    // update statement, and the next open computes it again from the stored text.
    ds.fieldByName("OBSERVACAO").setValue(ds.fieldByName("OBSERVACOES").asString().left(40));
}

} // namespace zelta
