// The item's lots and validity: one row per lot received (which packing of
// the material, how many, until when, the factory's lot number and three
// free references), each written to ZELTA_MAT.LOTE_VALIDADE as soon as it is
// posted or deleted.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_p.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QTreeView>
#include <QVBoxLayout>

namespace zelta {

using namespace item_antigo;

namespace {

// The grid's columns, in the order the column exit counts them.
enum ColunaLote { cNumero, cCodigo, cProduto, cUnidade, cQtde, cValidade, cLoteFabrica, cDocumento, cPureza, cGerminacao };

// Must keep the order of ColunaLote, because the handlers use those values as column positions:
// cQtde is 4 and entry 4 is colQtde. A new column goes into both at the same place. The trailing
// true marks what the user does not type, the lot's id and the data of its packing, and
// BloqueiaColunasLote reads it back.
const ui::ColumnSpec kColunasLote[] = {
    {"colNumeroLote", "ID_LOTE_VALIDADE", "Nº Lote", 70, true},
    {"colCodigoProduto", "CODIGO_PRODUTO", "Código", 70, true},
    {"colProduto", "DESCRICAO", "Produto", 180, true},
    {"colUnidade", "DESCRICAO_UNIDADE_MEDIDA", "Unidade", 80, true},
    {"colQtde", "QUANTIDADE", "Qtde", 90},
    {"colValidade", "DATA_VALIDADE", "Validade", 90},
    {"colLoteFabrica", "NUMERO_LOTE_FABRICA", "N° Lote Fábrica", 110},
    {"colDocumento", "DOCUMENTO", "At./Cert.", 90},
    {"colPureza", "REFERENCIA", "Pureza", 70},
    {"colGerminacao", "REFERENCIA2", "Germinação", 80},
};

// The item's own lots that were not moved to it, then the lots moved to it
// with the quantity moved.
const char* const kSqlLotes =
    "SELECT /*PRG #1757*/ L.ID_LOTE_VALIDADE, L.SEQUENCIAL_ITEM_ENTRADA, L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, "
    "P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA, L.QUANTIDADE, L.DATA_VALIDADE, "
    "NVL(L.NUMERO_LOTE_FABRICA, L.LOTE) NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA, L.REFERENCIA2 "
    "FROM ZELTA_MAT.LOTE_VALIDADE L "
    "LEFT JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
    "LEFT JOIN ZELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA "
    "WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND NOT EXISTS (SELECT 1 FROM "
    "ZELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE "
    "AND T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA) "
    "UNION ALL "
    "SELECT L.ID_LOTE_VALIDADE, NVL(L.SEQUENCIAL_ITEM_ENTRADA, T.SEQUENCIAL_ITEM_ENTRADA), L.SEQUENCIAL_PRODUTO, "
    "P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO, T.QUANTIDADE, L.DATA_VALIDADE, NVL(L.NUMERO_LOTE_FABRICA, L.LOTE), "
    "L.DOCUMENTO, L.REFERENCIA, L.REFERENCIA2 "
    "FROM ZELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T JOIN ZELTA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE "
    "LEFT JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
    "LEFT JOIN ZELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA "
    "WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY 1";

// SEQUENCIAL_ITEM_ENTRADA is not in the SET list, so editing a lot cannot move it to another item.
// The factory number is read as NVL(NUMERO_LOTE_FABRICA, LOTE) but written to NUMERO_LOTE_FABRICA,
// so once saved it is the value that counts and LOTE is left untouched.
const char* const kSqlAlteraLoteCompleto =
    "UPDATE /*PRG #1757*/ ZELTA_MAT.LOTE_VALIDADE SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, "
    "QUANTIDADE = :QUANTIDADE, DATA_VALIDADE = :DATA_VALIDADE, NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA, "
    "DOCUMENTO = :DOCUMENTO, REFERENCIA = :REFERENCIA, REFERENCIA2 = :REFERENCIA2 "
    "WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE";
// Writes the date and nothing else, so the other stored columns stay as they are whatever the row
// in memory holds. It is the counterpart of the column lock in BloqueiaColunasLote.
const char* const kSqlAlteraLoteValidade =
    "UPDATE /*PRG #1757*/ ZELTA_MAT.LOTE_VALIDADE SET DATA_VALIDADE = :DATA_VALIDADE "
    "WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE";

} // namespace

// Sets up the statements, then the controls inside TabLoteValidade, which must exist already.
// LigaLotes and PreparaLotes use what is created here, so this runs before them.
void TF_Nota_Entrada_Detalhe_Item::MontaLotes() {
    Q_LoteValidade.sql().setText(QString::fromUtf8(kSqlLotes));
    // With cached updates a post or delete changes just the rows in memory. The database is
    // written when the after-post and after-delete handlers call applyUpdates, which runs the
    // insert, update or delete statement of Upd_LoteValidade. The query joins and unites several
    // tables, so the statements are spelled out here.
    Q_LoteValidade.setCachedUpdates(true);
    Q_LoteValidade.setUpdateObject(&Upd_LoteValidade);
    // Lists columns of LOTE_VALIDADE alone. The product code, description and unit also sit in the
    // row, but they are there for the grid and come back through the joins at the next opening.
    Upd_LoteValidade.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, DATA_VALIDADE, NUMERO_LOTE_FABRICA, DOCUMENTO, REFERENCIA, REFERENCIA2) VALUES (:ID_LOTE_VALIDADE, "
        ":SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_VALIDADE, :NUMERO_LOTE_FABRICA, :DOCUMENTO, "
        ":REFERENCIA, :REFERENCIA2)"));
    // The full update is the starting choice; PreparaLotes replaces it according to the kind of
    // note.
    Upd_LoteValidade.modifySQL().setText(QString::fromUtf8(kSqlAlteraLoteCompleto));
    Upd_LoteValidade.deleteSQL().setText(
        QStringLiteral("DELETE /*PRG #1757*/ FROM ZELTA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE"));
    // The total in the material's stock unit, each lot converted from its packing's unit.
    Q_TotalLote.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ NVL(SUM(X.QUANTIDADE), 0) QUANTIDADE FROM (SELECT "
        "ZELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO, L.QUANTIDADE) QUANTIDADE "
        "FROM ZELTA_MAT.LOTE_VALIDADE L WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND NOT EXISTS "
        "(SELECT 1 FROM ZELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE "
        "AND T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA) UNION ALL SELECT "
        "ZELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO, T.QUANTIDADE) "
        "FROM ZELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T JOIN ZELTA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = "
        "T.ID_LOTE_VALIDADE WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA) X"));

    auto* lotes = new QVBoxLayout(TabLoteValidade);
    auto* botoes = new QHBoxLayout();
    b_adiciona_lote = new ui::SpeedButton(QStringLiteral("b_adiciona_lote"), QStringLiteral("Adiciona"), TabLoteValidade);
    b_modifica_lote = new ui::SpeedButton(QStringLiteral("b_modifica_lote"), QStringLiteral("Modifica"), TabLoteValidade);
    b_exclui_lote = new ui::SpeedButton(QStringLiteral("b_exclui_lote"), QStringLiteral("Exclui   "), TabLoteValidade);
    for (ui::SpeedButton* b : {b_adiciona_lote, b_modifica_lote, b_exclui_lote}) botoes->addWidget(b);
    botoes->addStretch(1);
    lblTotalLote = new QLabel(TabLoteValidade);
    lblTotalLote->setObjectName(QStringLiteral("lblTotalLote"));
    botoes->addWidget(lblTotalLote);
    lotes->addLayout(botoes);
    DBGridLote = new ui::DataGrid(QStringLiteral("DBGridLote"), TabLoteValidade);
    // Typing is opened by b_ModificaLoteClick and closed again by Q_LoteValidadeAfterPost, so a
    // lot is not changed by a stray key in the grid.
    DBGridLote->setReadOnly(true);
    DBGridLote->setDataSource(&DS_LoteValidade);
    DBGridLote->addColumns(kColunasLote);
    lotes->addWidget(DBGridLote, 1);
    PopupMenuLote = new ui::PopupMenu(QStringLiteral("PopupMenuLote"), this);
    Adiciona2 = PopupMenuLote->addItem(QStringLiteral("Adiciona2"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Exclui2 = PopupMenuLote->addItem(QStringLiteral("Exclui2"), QStringLiteral("&Exclui"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ui::setPopupMenu(DBGridLote, PopupMenuLote);
}

// Needs the controls from MontaLotes. The dataset hooks carry the rules of the tab: they refuse a
// row before it is inserted or posted, and write it to the database after the post or the delete.
void TF_Nota_Entrada_Detalhe_Item::LigaLotes() {
    ui::bindClick(b_adiciona_lote, this, &TF_Nota_Entrada_Detalhe_Item::b_AdicionaLoteClick);
    ui::bindClick(b_modifica_lote, this, &TF_Nota_Entrada_Detalhe_Item::b_ModificaLoteClick);
    ui::bindClick(b_exclui_lote, this, &TF_Nota_Entrada_Detalhe_Item::b_ExcluiLoteClick);
    ui::bindMenuClick(Adiciona2, this, &TF_Nota_Entrada_Detalhe_Item::Adiciona2Click);
    ui::bindMenuClick(Exclui2, this, &TF_Nota_Entrada_Detalhe_Item::Exclui2Click);
    Q_LoteValidade.beforeInsert = [this](db::DataSet&) { Q_LoteValidadeBeforeInsert(); };
    Q_LoteValidade.afterOpen = [this](db::DataSet&) { Q_LoteValidadeAfterOpen(); };
    // An inserted row gets the same field formats as freshly opened ones, hence the shared
    // handler.
    Q_LoteValidade.afterInsert = [this](db::DataSet&) { Q_LoteValidadeAfterOpen(); };
    Q_LoteValidade.beforePost = [this](db::DataSet&) { Q_LoteValidadeBeforePost(); };
    Q_LoteValidade.afterPost = [this](db::DataSet&) { Q_LoteValidadeAfterPost(); };
    Q_LoteValidade.afterDelete = [this](db::DataSet&) { Q_LoteValidadeAfterDelete(); };
    Q_TotalLote.afterOpen = [this](db::DataSet&) { Q_TotalLoteAfterOpen(); };
    // Leaving a column of the grid runs its exit; a refused exit keeps the column.
    QTreeView* vista = DBGridLote->view();
    connect(vista->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, vista](const QModelIndex& atual, const QModelIndex& anterior) {
                // Moves within one column are no column exit, and the first selection has no
                // previous cell. The flag skips the signal that the return to the old column sets
                // off below.
                if (voltandoColunaLote_ || !anterior.isValid() || atual.column() == anterior.column()) return;
                try {
                    // The exit may post the row, so a refusal in Q_LoteValidadeBeforePost arrives
                    // here as an Abort too. It is caught at this point and does not travel on
                    // through Qt's signal code.
                    DBGrid2ColExit(anterior.column());
                } catch (const Abort&) {
                    // Setting the current index emits currentChanged again. Without the flag the
                    // exit would run a second time for the move back and could refuse again. The
                    // guard clears it however the block is left.
                    voltandoColunaLote_ = true;
                    const auto fim = qScopeGuard([this] { voltandoColunaLote_ = false; });
                    // Combines the row moved to with the column left: going from row 2, column 5
                    // to row 3, column 6 and being refused ends on row 3, column 5.
                    const QModelIndex volta = vista->model()->index(atual.row(), anterior.column(), atual.parent());
                    vista->selectionModel()->setCurrentIndex(volta, QItemSelectionModel::NoUpdate);
                }
            });
}

// Closes before opening so that the rows are read again for the current item, including changes
// just written. The total is a query of its own and has to be reopened along with them.
void TF_Nota_Entrada_Detalhe_Item::AbreLotes() {
    const QVariant sequencial = valorDe(detalhe_->Q_Item_Entrada, "SEQUENCIAL_ITEM_ENTRADA");
    Q_LoteValidade.close();
    Q_LoteValidade.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencial}});
    AbreTotalLote();
}

// Kept apart from AbreLotes because a post or a delete needs a fresh total but should not reload
// the rows and lose the grid's position.
void TF_Nota_Entrada_Detalhe_Item::AbreTotalLote() {
    Q_TotalLote.close();
    Q_TotalLote.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(detalhe_->Q_Item_Entrada, "SEQUENCIAL_ITEM_ENTRADA")}});
}

// Queries again at each call, so the result is what the database holds; a change still waiting in
// the cache is not counted. As a side effect the opening rewrites the total's label through
// Q_TotalLoteAfterOpen.
core::Decimal TF_Nota_Entrada_Detalhe_Item::TotalLote() {
    AbreTotalLote();
    return db::values::toDecimal(Q_TotalLote.fieldByName("QUANTIDADE").value());
}

// The statement and the column locks have to change together: a column left open under the short
// update would accept typing that is never written. Clearing ClickAdiciona brings back the full
// checks at the next post.
void TF_Nota_Entrada_Detalhe_Item::PreparaLotes(bool recepcao) {
    // A note received from another unit changes only the validity dates.
    Upd_LoteValidade.modifySQL().setText(QString::fromUtf8(recepcao ? kSqlAlteraLoteValidade : kSqlAlteraLoteCompleto));
    BloqueiaColunasLote(recepcao);
    ClickAdiciona = false;
}

// Under the lock the validity is the one column that can be typed; without it each column returns
// to its own flag. The quantity, for instance, is locked in the first case and open in the second,
// while the lot number is read-only in both. The grid is filled from kColunasLote, so the same
// index fits both.
void TF_Nota_Entrada_Detalhe_Item::BloqueiaColunasLote(bool bloqueia) {
    for (int i = 0; i < DBGridLote->columnCount(); ++i)
        DBGridLote->columns().at(i)->setReadOnly(bloqueia ? i != cValidade : kColunasLote[i].readOnly);
}

// Runs after an opening and after an insert; a column missing from the result is skipped.
void TF_Nota_Entrada_Detalhe_Item::Q_LoteValidadeAfterOpen() {
    if (db::Field* f = Q_LoteValidade.findField(QStringLiteral("DATA_VALIDADE"))) f->setEditMask(QStringLiteral("!99/99/0000;1;_"));
    if (db::Field* f = Q_LoteValidade.findField(QStringLiteral("QUANTIDADE")))
        ui::setValueKind(*f, ui::ValueKind::Quantity);
}

// Fires at each opening of the total, so whoever reopens the query also brings the label up to
// date. The value kind is set before displayText is read, so that the label shows the number
// formatted as a quantity.
void TF_Nota_Entrada_Detalhe_Item::Q_TotalLoteAfterOpen() {
    db::Field& total = Q_TotalLote.fieldByName("QUANTIDADE");
    ui::setValueKind(total, ui::ValueKind::Quantity);
    // The lots add up in the material's stock unit, as the item's stock quantity does.
    const QString unidade =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ CODIGO_UNIDADE_MEDIDA FROM ZELTA_MAT.MATERIAL "
                                         "WHERE CODIGO_MATERIAL = :MATERIAL"),
                          {{QStringLiteral("MATERIAL"), valorDe(detalhe_->Q_Item_Entrada, "CODIGO_MATERIAL")}}, QString(),
                          DataBaseName())
            .toString();
    // With no unit found the label ends at the number, without a trailing blank.
    lblTotalLote->setText(QStringLiteral("Total do Lote: ") + total.displayText() +
                          (unidade.isEmpty() ? QString() : QLatin1Char(' ') + unidade));
}

// P is the material's packing of one in its own unit, and PR runs over all packings of the
// material. One such P and three packings in total give 3; without such a P the join is empty and
// the count is 0. The caller just asks whether the result is above 1.
int TF_Nota_Entrada_Detalhe_Item::QuantidadeEmbalagensLote() {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(PR.SEQUENCIAL_PRODUTO) FROM ZELTA_MAT.MATERIAL M, "
                                            "ZELTA_VEN.PRODUTO PR, ZELTA_VEN.PRODUTO P WHERE PR.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
                                            "AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND M.CODIGO_MATERIAL = :MATERIAL "
                                            "AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA AND P.QUANTIDADE_CAIXA = 1"),
                             {{QStringLiteral("MATERIAL"), valorDe(detalhe_->Q_Item_Entrada, "CODIGO_MATERIAL")}}, 0,
                             DataBaseName())
        .toInt();
}

void TF_Nota_Entrada_Detalhe_Item::b_AdicionaLoteClick(QObject*) {
    // Tells Q_LoteValidadeBeforePost to let the new row through without quantity, date or factory
    // number, since those are typed after the row has been stored.
    ClickAdiciona = true;
    db::Query& item = detalhe_->Q_Item_Entrada;
    if (!emEdicao(item)) return;
    // The lot hangs on the stored item.
    Grava();
    // Puts the item back into edit after the save, so it can still be typed in and the next click
    // on the button passes the test above.
    item.edit();
    // Q_LoteValidadeBeforeInsert aborts an insert while this is 0, so it has to be set before the
    // append further down.
    tagLoteValidade = 1;
    // Only the material's number (a stored integer) goes into the text. A
    // material sold one to a box in its own unit takes its lots in the other packings.
    const qlonglong material = valorDe(item, "CODIGO_MATERIAL").toLongLong();
    // True when the material has a single packing, or none of one in its own unit; the search then
    // lists every packing. Otherwise those in the material's own unit are left out: with a KG
    // packing of one, a bag and a box the count is 3, and the bag and the box are offered.
    const bool umaEmbalagem = QuantidadeEmbalagensLote() <= 1;
    QString sql = QStringLiteral("SELECT /*PRG #1757*/ P.CODIGO_PRODUTO \"%1\", P.DESCRICAO \"Descrição\", "
                                 "U.DESCRICAO \"Unidade Medida\" FROM ZELTA_VEN.PRODUTO P "
                                 "LEFT JOIN ZELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA "
                                 "WHERE P.CODIGO_MATERIAL = %2")
                      .arg(umaEmbalagem ? QStringLiteral("Código") : QStringLiteral("Codigo"))
                      .arg(material);
    if (!umaEmbalagem)
        sql += QStringLiteral(" AND P.CODIGO_UNIDADE_MEDIDA <> (SELECT M.CODIGO_UNIDADE_MEDIDA FROM ZELTA_MAT.MATERIAL M "
                              "WHERE M.CODIGO_MATERIAL = %1)")
                   .arg(material);
    // The search form is created at first use and then kept, so later searches reuse it. It has no
    // parent, so no other widget deletes it.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    // With nothing picked no lot is added, but the step after this block still runs and selects
    // the quantity column if the item has lots.
    if (!escolhido.isNull()) {
        db::Query produto(DataBaseName());
        // Reads the packing again by code and material, so a code of another material finds
        // nothing. The lot's id comes from the sequence in the same query, because it is needed to
        // find the row after the reload. A number drawn is used up even if the row is never
        // stored, so gaps in the ids are normal.
        produto.open(QStringLiteral("SELECT /*PRG #1757*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, "
                                    "U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA, ZELTA_MAT.SQ_LOTE_VALIDADE.NEXTVAL ID "
                                    "FROM ZELTA_VEN.PRODUTO P LEFT JOIN ZELTA_MAT.UNIDADE_MEDIDA U "
                                    "ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA "
                                    "WHERE P.CODIGO_PRODUTO = :PRODUTO AND P.CODIGO_MATERIAL = :MATERIAL"),
                     {{QStringLiteral("PRODUTO"), escolhido}, {QStringLiteral("MATERIAL"), material}});
        if (!produto.isEmpty()) {
            const QVariant id = produto.fieldByName("ID").value();
            Q_LoteValidade.append();
            // The column names are the same in both queries, which is what allows the plain copy.
            // SEQUENCIAL_PRODUTO is stored with the lot; the other three are for display.
            for (const char* c : {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "DESCRICAO_UNIDADE_MEDIDA"})
                Q_LoteValidade.fieldByName(c).setValue(produto.fieldByName(c).value());
            Q_LoteValidade.fieldByName("ID_LOTE_VALIDADE").setValue(id);
            Q_LoteValidade.fieldByName("SEQUENCIAL_ITEM_ENTRADA").setValue(valorDe(item, "SEQUENCIAL_ITEM_ENTRADA"));
            // Zero passes the post here: ClickAdiciona skips the zero check, and a quantity that
            // does not raise the total is not held to the item's limit.
            Q_LoteValidade.fieldByName("QUANTIDADE").setAsInteger(0);
            // Writes the lot at once through Q_LoteValidadeAfterPost. CODIGO_PRODUTO must be
            // filled by now, since that handler deletes a row without it.
            Q_LoteValidade.post();
            // The rows are read back from the database, with ids, joins and order as stored.
            // Reopening loses the current row, so the new lot is located by its id afterwards.
            AbreLotes();
            Q_LoteValidade.locate(QStringLiteral("ID_LOTE_VALIDADE"), id);
            if (DBGridLote->isVisible()) DBGridLote->setFocus(Qt::OtherFocusReason);
        }
    }
    // The quantity is typed next.
    if (!Q_LoteValidade.isEmpty()) {
        DBGridLote->setSelectedColumn(DBGridLote->columns().at(cQtde));
        if (DBGridLote->isVisible()) DBGridLote->setFocus(Qt::OtherFocusReason);
    }
}

void TF_Nota_Entrada_Detalhe_Item::b_ModificaLoteClick(QObject*) {
    // From here on the posts get the full checks, also for a lot just added with quantity zero and
    // no date.
    ClickAdiciona = false;
    if (!Q_LoteValidade.active() || Q_LoteValidade.isEmpty()) return;
    // The grid stays open until the post succeeds; Q_LoteValidadeAfterPost sets it back to
    // read-only.
    DBGridLote->setReadOnly(false);
    Q_LoteValidade.edit();
    if (DBGridLote->isVisible()) DBGridLote->setFocus(Qt::OtherFocusReason);
}

void TF_Nota_Entrada_Detalhe_Item::b_ExcluiLoteClick(QObject*) {
    if (!Q_LoteValidade.active() || Q_LoteValidade.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // The deletion reaches the database inside this call, through Q_LoteValidadeAfterDelete. That
    // handler does not refresh the total, so it is reopened next.
    Q_LoteValidade.del();
    AbreTotalLote();
}

void TF_Nota_Entrada_Detalhe_Item::Adiciona2Click(QObject* sender) {
    // The menu's shortcut follows the button's state, so Insert does nothing where the button is
    // disabled.
    if (b_adiciona_lote->isEnabled()) b_AdicionaLoteClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item::Exclui2Click(QObject* sender) {
    if (b_exclui_lote->isEnabled()) b_ExcluiLoteClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item::Q_LoteValidadeBeforeInsert() {
    // Rows come only from "Adiciona" (or a new item saved on its tab), never from the grid's own arrow.
    if (tagLoteValidade == 0) zelta::abort();
}

// Runs before every post of a lot, from the add button or from a column exit. The checks on the
// row's own values come before the one on the total, which needs several queries.
void TF_Nota_Entrada_Detalhe_Item::Q_LoteValidadeBeforePost() {
    // Ends in abort and so never returns to the check that called it. The column at fault is
    // selected first, so the user is left on the value to correct.
    const auto recusa = [this](const QString& texto, int coluna) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        DBGridLote->setSelectedColumn(DBGridLote->columns().at(coluna));
        zelta::abort();
    };
    const auto campo = [this](const char* nome) { return Q_LoteValidade.fieldByName(nome).value(); };
    // A lot being added is stored still incomplete, so these four checks wait until it is
    // modified.
    if (!ClickAdiciona) {
        if (db::values::toDecimal(campo("QUANTIDADE")).isZero())
            recusa(QStringLiteral("Quantidade do Lote não pode ser zero! "), cQtde);
        if (campo("DATA_VALIDADE").isNull()) recusa(QStringLiteral("Data de Validade não pode ser nula! "), cValidade);
        if (campo("NUMERO_LOTE_FABRICA").toString().trimmed().isEmpty())
            recusa(QStringLiteral("Número do Lote não pode ser nulo! "), cLoteFabrica);
        // Compares with the server's date and time and not with the workstation's clock. A date
        // without a time counts as midnight, so today's date is already past at nine in the
        // morning and is refused; tomorrow's is accepted.
        if (campo("DATA_VALIDADE").toDateTime() <= DataHoraServidor())
            recusa(QStringLiteral("Data de Validade tem que ser maior que a Data Atual !"), cValidade);
    }
    if (campo("SEQUENCIAL_ITEM_ENTRADA").isNull())
        recusa(QStringLiteral("Sequencial Item Entrada não pode ser nulo !"), cNumero);
    // The lots may not go above the item's stock quantity: the new total is
    // the stored one with this lot's stored quantity swapped for the typed one,
    // each in the stock unit. Refused here, nothing of it is written.
    const auto convertida = [](const QVariant& produto, const QVariant& quantidade) {
        // A quantity not filled in counts as zero in the sum, without asking the database.
        if (quantidade.isNull()) return core::Decimal();
        return db::values::toDecimal(db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1757*/ ZELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(:PRODUTO, "
                           ":QUANTIDADE) FROM DUAL"),
            {{QStringLiteral("PRODUTO"), produto}, {QStringLiteral("QUANTIDADE"), quantidade}}, 0, DataBaseName()));
    };
    const db::Field& quantidade = Q_LoteValidade.fieldByName("QUANTIDADE");
    const QVariant produto = campo("SEQUENCIAL_PRODUTO");
    // An insert has no earlier quantity in the stored total, so there is nothing to take out. For
    // an edit the old value is converted with the same packing as the new one, which keeps both in
    // the same unit.
    const core::Decimal antes = Q_LoteValidade.state() == db::State::Edit ? convertida(produto, quantidade.oldValue()) : core::Decimal();
    const core::Decimal nova = convertida(produto, quantidade.value());
    // With 100 stored and this lot going from 30 to 50, the total becomes 100 - 30 + 50 = 120, and
    // an item of 110 refuses it. Going from 30 to 20 gives 90, which passes even for an item of
    // 80, because lowering a lot must stay possible when the sum is already too high.
    const core::Decimal total = TotalLote() - antes + nova;
    // Only a post that raises the total is held to it.
    if (nova > antes && total > db::values::toDecimal(valorDe(detalhe_->Q_Item_Entrada, "QUANTIDADE_UND")))
        recusa(QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"), cQtde);
}

void TF_Nota_Entrada_Detalhe_Item::Q_LoteValidadeAfterPost() {
    // A row without a packing is not worth keeping. The del() runs Q_LoteValidadeAfterDelete,
    // which does its own applying, so nothing more is done here.
    if (Q_LoteValidade.fieldByName("CODIGO_PRODUTO").isNull()) {
        Q_LoteValidade.del();
        return;
    }
    {
        // The inner block closes the transaction before the cache is settled. If applyUpdates
        // throws, commitUpdates is not reached and the change is still pending in the dataset.
        db::Transaction t(Q_LoteValidade.database());
        Q_LoteValidade.applyUpdates();
        t.commit();
    }
    // Marks the cached changes as written, so the next applyUpdates does not send them again. It
    // has to follow the commit.
    Q_LoteValidade.commitUpdates();
    DBGridLote->setReadOnly(true);
    // Opened after the commit, so the label already includes this lot.
    AbreTotalLote();
}

void TF_Nota_Entrada_Detalhe_Item::Q_LoteValidadeAfterDelete() {
    {
        // The same order as after a post: apply, commit, then settle the cache. The total is left
        // to b_ExcluiLoteClick.
        db::Transaction t(Q_LoteValidade.database());
        Q_LoteValidade.applyUpdates();
        t.commit();
    }
    Q_LoteValidade.commitUpdates();
}

// Gets the column being left, as a ColunaLote value. An Abort from here, or from a post it starts,
// is caught in LigaLotes and sends the user back to that column.
void TF_Nota_Entrada_Detalhe_Item::DBGrid2ColExit(int coluna) {
    if (!Q_LoteValidade.active() || Q_LoteValidade.isEmpty()) zelta::abort();
    // Tells whether the three values the user must give are present; whether they are acceptable
    // is decided in Q_LoteValidadeBeforePost.
    const bool preenchido = !Q_LoteValidade.fieldByName("DATA_VALIDADE").isNull() &&
                            !Q_LoteValidade.fieldByName("QUANTIDADE").isNull() &&
                            !Q_LoteValidade.fieldByName("NUMERO_LOTE_FABRICA").asString().trimmed().isEmpty();
    // Leaving the factory's lot number or the last column counts as the end of typing, so the row
    // is posted even if incomplete and the user gets the message about what is missing.
    if (coluna == cLoteFabrica || coluna == cGerminacao) {
        if (Q_LoteValidade.fieldByName("CODIGO_PRODUTO").isNull()) {
            // A row still being inserted was never posted, so cancelling drops it; one already
            // posted has to be deleted. Either way the row is gone, hence the abort that follows.
            if (Q_LoteValidade.state() == db::State::Insert)
                Q_LoteValidade.cancel();
            else
                Q_LoteValidade.del();
            zelta::abort();
        }
        if (emEdicao(Q_LoteValidade)) Q_LoteValidade.post();
    } else if ((coluna == cQtde || coluna == cValidade) && Q_LoteValidade.state() == db::State::Edit && preenchido) {
        // Quantity and validity are posted early just when all three values are there. After
        // typing 10 into a new lot that has no date yet, leaving the column posts nothing and
        // brings no message; changing the quantity of a complete lot saves it straight away.
        Q_LoteValidade.post();
    }
}

} // namespace zelta
