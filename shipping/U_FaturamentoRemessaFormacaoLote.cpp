/*
 * Records, for the items of one order of the load, how much of a remittance note's material they
 * export and under which RE number. Control runs from the order to the note to the item grid:
 * leaving the order field checks it against the load, leaving the note field opens Q_Itens for
 * that pair, and leaving the RE field fills the rows still blank. Grid edits stay in memory until
 * btnOkClick writes them in one transaction. The note's key and number each have an old copy,
 * compared on exit to decide whether to read the items again. Refused input is reported and then
 * thrown as Abort.
 */
#include "shipping/U_FaturamentoRemessaFormacaoLote.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

namespace {

// What left the plant on the remittance note for the item's material.
#define ZELTA_QTD_NOTA                                                                                          \
    "(SELECT NVL(SUM(IN2.QUANTIDADE_COMERCIAL), 0) FROM ZELTA_NFE.ITEM_NOTA IN2, ZELTA_VEN.PRODUTO P2 "         \
    "  WHERE IN2.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND P2.CODIGO_PRODUTO = IN2.CODIGO_PRODUTO "                \
    "    AND P2.CODIGO_MATERIAL = PR.CODIGO_MATERIAL)"
// What order items exported from the note for the material; orders cancelled
// or returned do not count.
#define ZELTA_EXPORTADO(COND)                                                                                   \
    "(SELECT NVL(SUM(E.QUANTIDADE_EXPORTADA), 0) FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO E, ZELTA_VEN.ITEM_PEDIDO I3, " \
    "        ZELTA_VEN.PEDIDO P3 "                                                                              \
    "  WHERE E.SEQUENCIAL_NOTA_SAIDA = NF.ID_NOTA_FISCAL AND E.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "          \
    "    AND I3.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO AND P3.SEQUENCIAL_PEDIDO = I3.SEQUENCIAL_PEDIDO " \
    "    AND NVL(P3.SITUACAO, ' ') <> 'C' "                                                                     \
    "    AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B WHERE B.SEQUENCIAL_PEDIDO = P3.SEQUENCIAL_PEDIDO)" \
    COND ")"
// A remittance note qualifies: an authorised NF-e with an item of a lot-forming nature.
#define ZELTA_NOTA_REMESSA                                                                                      \
    "NF.SITUACAO = 'A' AND EXISTS (SELECT 1 FROM ZELTA_NFE.ITEM_NOTA IN1, ZELTA_MAT.NATUREZA_OPERACAO NO "      \
    "  WHERE IN1.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND NO.CODIGO_NATUREZA_OPERACAO = TRUNC(IN1.CFOP) "         \
    "    AND NVL(NO.REMESSA_FORMACAO_LOTE, 0) = 1)"

// The order's items of a material the note carries: by its key, the balance
// left to this item; by its document number, what the note has left.
const char* const kItens = "SELECT /*PRG#8770*/ I.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_MATERIAL, "
                           "       NF.ID_NOTA_FISCAL, NF.DEST_NOME, "
                           "       DECODE(SIGN(:ID_NOTA_FISCAL), 1, " ZELTA_QTD_NOTA " - " ZELTA_EXPORTADO(
                               " AND E.SEQUENCIAL_ITEM_PEDIDO <> I.SEQUENCIAL_ITEM_PEDIDO") ", " ZELTA_QTD_NOTA
                           " - " ZELTA_EXPORTADO("") ") SALDO_REMESSA, "
                           "       DECODE(SIGN(:ID_NOTA_FISCAL), 1, " ZELTA_QTD_NOTA " - " ZELTA_EXPORTADO(
                               " AND E.SEQUENCIAL_ITEM_PEDIDO <> I.SEQUENCIAL_ITEM_PEDIDO") ", NVL(I.QUANTIDADE, 0)) QTDE_EXPORTADA, "
                           "       NVL(:NUMERO_RE, RPAD(' ', 30)) NUMERO_RE "
                           "  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR, ZELTA_NFE.NOTA_FISCAL NF "
                           " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                           "   AND ((SIGN(:ID_NOTA_FISCAL) = 1 AND NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) "
                           "     OR (SIGN(:ID_NOTA_FISCAL) <> 1 AND NF.NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO)) "
                           "   AND " ZELTA_NOTA_REMESSA " AND " ZELTA_QTD_NOTA " > 0 "
                           " ORDER BY PR.CODIGO_PRODUTO";

// The load's orders whose category sells by export lot.
const char* const kPedidosLote = "FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_FIN.CLIENTE C "
                                 " WHERE P.SEQUENCIAL_ROMANEIO = %1 AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                                 "   AND NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1 AND C.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE";

// Going through a 64-bit integer keeps large keys exact in labels and SQL text: QString::number on
// the double 1234567 would give 1.23457e+06, while this gives 1234567. A fraction is cut off, not
// rounded.
QString inteiro(double v) { return QString::number(static_cast<qint64>(v)); }
using ui::typedNumber;

QLineEdit* campo(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

} // namespace

TF_FaturamentoRemessaFormacaoLote::TF_FaturamentoRemessaFormacaoLote(QWidget* owner)
    : TF_Single_Form(owner), Q_Itens(DataBaseName(), QStringLiteral("Q_Itens")), DS_Itens(QStringLiteral("DS_Itens"), &Q_Itens) {
    setObjectName(QStringLiteral("F_FaturamentoRemessaFormacaoLote"));
    setCaption(QStringLiteral("Remessa Formação Lote"));
    Q_Itens.sql().setText(QString::fromLatin1(kItens));
    // Posting a row changes just the copy in memory. Nothing here applies those cached updates;
    // btnOkClick reads the rows and writes them with its own statement, so edits not confirmed
    // there never reach the database.
    Q_Itens.setCachedUpdates(true);
    auto* painel = new QWidget(this);
    auto* form = new QFormLayout(painel);
    lblRomaneio = new QLabel(painel);
    lblRomaneio->setObjectName(QStringLiteral("lblRomaneio"));
    form->addRow(QStringLiteral("Romaneio"), lblRomaneio);
    // Builds one row of field, search button and label. The label comes in as a reference to the
    // member pointer, which is filled here. The search is a pointer to a member function and is
    // copied into both handlers, because they outlive this lambda.
    const auto linha = [&](const char* titulo, QLineEdit* e, QLabel*& rotulo, const char* nomeRotulo, auto pesquisa) {
        auto* w = new QWidget(painel);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        e->setMaximumWidth(120);
        e->setToolTip(QStringLiteral("F3 - Pesquisa"));
        h->addWidget(e);
        auto* b = new ui::SpeedButton(e->objectName() + QStringLiteral("_Pesquisa"), QStringLiteral("..."), w, QStringLiteral("Pesquisa"));
        // Without this, a click would take the focus from the field and could run its exit check
        // on a half-typed value, refusing it before the search opens.
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(b);
        rotulo = new QLabel(w);
        rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
        h->addWidget(rotulo, 1);
        form->addRow(QString::fromUtf8(titulo), w);
        // A search can throw Abort, and Qt does not support exceptions leaving a slot, hence the
        // guard.
        ui::connect(b, &QAbstractButton::clicked, this, [this, pesquisa] { ui::runGuarded(this, [&] { (this->*pesquisa)(); }); });
        ui::bindKeyDown(e, this, [this, pesquisa](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            key = 0;
            (this->*pesquisa)();
        });
    };
    edtPedido = campo("edtPedido", painel);
    linha("Pedido", edtPedido, lblCliente, "lblCliente", &TF_FaturamentoRemessaFormacaoLote::PesquisaPedido);
    edtNFeLote = campo("edtNFeLote", painel);
    linha("NFe Lote", edtNFeLote, lblDestinatario, "lblDestinatario", &TF_FaturamentoRemessaFormacaoLote::PesquisaNFeLote);
    edtNumeroRE = campo("edtNumeroRE", painel);
    edtNumeroRE->setMaxLength(12);
    form->addRow(QStringLiteral("Número RE"), edtNumeroRE);
    ClientLayout()->addWidget(painel);
    pnlAguarde = new QLabel(QStringLiteral("Por favor aguarde... Localizando os dados da NFe Lote Informada"), this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->setVisible(false);
    ClientLayout()->addWidget(pnlAguarde);
    gridItens = new ui::DataGrid(QStringLiteral("gridItens"), this);
    gridItens->setDataSource(&DS_Itens);
    static const ui::ColumnSpec colunas[] = {
        {"colProduto", "CODIGO_PRODUTO", "Produto", 70, true},          {"colDescricao", "DESCRICAO", "Descrição", 260, true},
        {"colSaldo", "SALDO_REMESSA", "Qtde Lote", 90, true},           {"colExportada", "QTDE_EXPORTADA", "Qtde Exportada", 100, false},
        {"colNumeroRE", "NUMERO_RE", "Número RE", 120, false},
    };
    gridItens->addColumns(colunas);
    ClientLayout()->addWidget(gridItens, 1);
    btnOk = AdicionaBotao(QStringLiteral("btnOk"), QStringLiteral("&Ok"), QStringLiteral("Confirmar Remessa Formação Lote"));
    btnCancelar = AdicionaBotao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));

    // Runs on every post, both from the grid and from edtNumeroREExit. The exported quantity may
    // equal the balance but not pass it: with a balance of 100, 100 is accepted and 120 refused.
    // The comparison uses decimals, so fractional quantities are not upset by binary rounding.
    Q_Itens.beforePost = [](db::DataSet& d) {
        QString recusa;
        if (d.fieldByName("QTDE_EXPORTADA").asDecimal() > d.fieldByName("SALDO_REMESSA").asDecimal())
            recusa = QStringLiteral("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! ");
        else if (d.fieldByName("NUMERO_RE").asString().trimmed().isEmpty())
            recusa = QStringLiteral("Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
        if (recusa.isEmpty()) return;
        ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
        // The row goes back to its values before the edit, and Abort then stops the post. Without
        // the throw, the post would carry on after the message.
        d.cancel();
        throw Abort();
    };
    // The RE number can be typed only while there are rows to receive it; an empty result or a
    // closed query disables the field.
    Q_Itens.afterOpen = [this](db::DataSet& d) { edtNumeroRE->setEnabled(!d.isEmpty()); };
    Q_Itens.afterClose = [this](db::DataSet&) { edtNumeroRE->setEnabled(false); };
    ui::bindExit(edtPedido, this, [this] { edtPedidoExit(); });
    ui::bindEnter(edtNFeLote, this, [this] { edtNFeLoteEnter(); });
    ui::bindExit(edtNFeLote, this, [this] { edtNFeLoteExit(); });
    ui::bindExit(edtNumeroRE, this, [this] { edtNumeroREExit(); });
    ui::bindClick(btnOk, this, [this](QObject*) { btnOkClick(); });
    ui::bindClick(btnCancelar, this, [this](QObject*) { close(); });
    resize(820, 480);
    fireCreate();
}

void TF_FaturamentoRemessaFormacaoLote::limpaNota() {
    edtNFeLote->setText(QStringLiteral("0"));
    edtNFeLoteExit();
}

void TF_FaturamentoRemessaFormacaoLote::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    lblRomaneio->setText(inteiro(FSequencialRomaneio));
    // The window can be shown more than once, so the order, the note and their old copies start
    // from zero. This must come before edtPedidoExit below, which compares against them.
    // FSequencialRomaneio has to be set before the show.
    FSequencialPedido = FSequencialPedidoOLD = FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    edtPedido->clear();
    edtNFeLote->clear();
    lblCliente->clear();
    lblDestinatario->clear();
    edtNumeroRE->clear();
    edtNumeroRE->setEnabled(false);
    db::Query pedidos(DataBaseName());
    pedidos.open(QStringLiteral("SELECT /*PRG#8770*/ P.SEQUENCIAL_PEDIDO ") + QString::fromLatin1(kPedidosLote).arg(inteiro(FSequencialRomaneio)));
    // A single eligible order is filled in for the user; with none or several the field stays
    // blank. Setting the text does not leave the field, so its exit handler is called directly.
    if (pedidos.recordCount() == 1) {
        edtPedido->setText(pedidos.fieldByName("SEQUENCIAL_PEDIDO").asString());
        edtPedidoExit();
    }
}

// Accepts an order only if it is in the load and its category sells by export lot. It does not
// return false: a value of zero or less is taken as no order, and a refusal leaves by Abort.
bool TF_FaturamentoRemessaFormacaoLote::edtPedidoExit() {
    FSequencialPedido = typedNumber(edtPedido);
    if (FSequencialPedido <= 0) {
        lblCliente->clear();
        FSequencialPedidoOLD = 0;
        limpaNota();
        return true;
    }
    const QVariant nome = db::Query::scalar(QStringLiteral("SELECT /*PRG#8770*/ C.NOME_FANTAZIA ") +
                                                QString::fromLatin1(kPedidosLote).arg(inteiro(FSequencialRomaneio)) +
                                                QStringLiteral(" AND P.SEQUENCIAL_PEDIDO = :PEDIDO"),
                                            {{QStringLiteral("PEDIDO"), FSequencialPedido}}, QVariant());
    // The name cannot show whether the order exists: the customer is outer-joined, so a valid
    // order may have a null name. The count decides instead.
    const bool existe = db::Query::scalar(QStringLiteral("SELECT /*PRG#8770*/ COUNT(1) ") +
                                              QString::fromLatin1(kPedidosLote).arg(inteiro(FSequencialRomaneio)) +
                                              QStringLiteral(" AND P.SEQUENCIAL_PEDIDO = :PEDIDO"),
                                          {{QStringLiteral("PEDIDO"), FSequencialPedido}}, 0)
                            .toInt() > 0;
    if (!existe) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Pedido não localizado. Por favor verifique! "), ui::mtError, ui::mbOK);
        // With the old copy at zero, the next order found counts as changed, even if it is the one
        // accepted before.
        FSequencialPedidoOLD = 0;
        limpaNota();
        throw Abort();
    }
    lblCliente->setText(nome.toString());
    // Leaving the field again with the same order keeps the loaded items and the edits made to
    // them.
    if (FSequencialPedido != FSequencialPedidoOLD) limpaNota();
    FSequencialPedidoOLD = FSequencialPedido;
    return true;
}

void TF_FaturamentoRemessaFormacaoLote::PesquisaPedido() {
    if (!F_PesquisaGlobal2) return;
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG#8770*/ P.SEQUENCIAL_PEDIDO \"Pedido\", C.NOME_FANTAZIA \"Nome Fantasia\" ") +
            QString::fromLatin1(kPedidosLote).arg(inteiro(FSequencialRomaneio)),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    edtPedido->setText(escolhido.toString());
    edtPedidoExit();
}

// The order comes first because the search offers just the notes carrying a material of that
// order's products. A note whose matching items use two commercial units appears once per unit,
// with the same key.
void TF_FaturamentoRemessaFormacaoLote::PesquisaNFeLote() {
    if (FSequencialPedido <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! É necessário informa o Pedido. Por favor verifique! "), ui::mtError, ui::mbOK);
        edtPedido->setFocus();
        throw Abort();
    }
    if (!F_PesquisaGlobal2) return;
    // Notes with a material of the order's products and quantity still to export.
    const QString sql = QStringLiteral(
        "SELECT /*PRG#8770*/ NF.ID_NOTA_FISCAL \"Chave\", NF.DATA_EMISSAO \"Data Emissão\", 'NFe' \"Espécie\", NF.SERIE \"Série\", "
        "       NF.NUMERO_DOCUMENTO \"Documento\", NF.DEST_NOME \"Cliente\", SUM(IN1.QUANTIDADE_COMERCIAL) \"Qtde Enviada\", "
        "       IN1.UNIDADE_COMERCIAL \"Unidade Medida\" "
        "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_NFE.ITEM_NOTA IN1, ZELTA_VEN.PRODUTO PR "
        " WHERE IN1.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND PR.CODIGO_PRODUTO = IN1.CODIGO_PRODUTO AND " ZELTA_NOTA_REMESSA
        "   AND PR.CODIGO_MATERIAL IN (SELECT P4.CODIGO_MATERIAL FROM ZELTA_VEN.ITEM_PEDIDO I4, ZELTA_VEN.PRODUTO P4 "
        "                               WHERE I4.SEQUENCIAL_PEDIDO = ") + inteiro(FSequencialPedido) +
                        QStringLiteral(" AND P4.SEQUENCIAL_PRODUTO = I4.SEQUENCIAL_PRODUTO) "
                                       "   AND " ZELTA_QTD_NOTA " >= " ZELTA_EXPORTADO("") " "
                                       " GROUP BY NF.ID_NOTA_FISCAL, NF.DATA_EMISSAO, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.DEST_NOME, "
                                       "          IN1.UNIDADE_COMERCIAL "
                                       " ORDER BY NF.DATA_EMISSAO DESC");
    // The balance test in the query is >=, so a note with 100 sent and 100 exported is still
    // listed. Loading it by key leaves out each item's own export, so an item that took those 100
    // sees them as available again.
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 5, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    // Zeroing the old key makes the exit handler see a change even when the same note is picked
    // again. The positive key then makes the query select by key, whatever text the field holds.
    FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    FIDNotaFiscal = escolhido.toDouble();
    edtNFeLoteExit();
}

// Remembers the number on entry, so that leaving the field untouched does not reload the items.
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter() { FNumeroNFeOld = typedNumber(edtNFeLote); }

// Loads the items when the key or the number differs from its old copy. In the query a positive
// key takes precedence, and the document number counts only without one. With neither, the items
// are closed, which also disables the RE field.
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit() {
    FNumeroNFe = typedNumber(edtNFeLote);
    if (FIDNotaFiscal == FIDNotaFiscalOld && FNumeroNFe == FNumeroNFeOld) return;
    if (FIDNotaFiscal <= 0 && FNumeroNFe <= 0) {
        edtNFeLote->clear();
        lblDestinatario->clear();
        Q_Itens.close();
        return;
    }
    pnlAguarde->setVisible(true);
    const QString re = edtNumeroRE->text().trimmed();
    Q_Itens.close();
    // The key changes how quantities are worked out. Say the note sent 100 of a material, this
    // item exported 30 of it earlier and other items 50. By key, the balance and the proposed
    // quantity are both 100 - 50 = 50. By document number, the balance is 100 - 80 = 20 and the
    // proposal is the item's ordered quantity. A blank RE is bound as null and comes back as 30
    // spaces, which is why readers of that column trim it.
    Q_Itens.open({{QStringLiteral("ID_NOTA_FISCAL"), FIDNotaFiscal},
                  {QStringLiteral("SEQUENCIAL_PEDIDO"), FSequencialPedido},
                  {QStringLiteral("NUMERO_RE"), re.isEmpty() ? QVariant() : QVariant(re)},
                  {QStringLiteral("NUMERO_DOCUMENTO"), FNumeroNFe}});
    pnlAguarde->setVisible(false);
    // No rows can also mean that the note is not authorised, has no item of a lot-forming nature,
    // or shares no material with the order.
    if (Q_Itens.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! "),
                                ui::mtError, ui::mbOK);
        throw Abort();
    }
    lblDestinatario->setText(Q_Itens.fieldByName("DEST_NOME").asString());
    FIDNotaFiscal = FIDNotaFiscalOld = Q_Itens.fieldByName("ID_NOTA_FISCAL").asFloat();
    // From here on the field shows the note's key instead of its document number. If document 150
    // has key 9001, the text becomes 9001 and so do both number copies; the next untouched visit
    // compares 9001 with 9001 and leaves the grid edits alone.
    FNumeroNFe = FNumeroNFeOld = FIDNotaFiscal;
    edtNFeLote->setText(inteiro(FIDNotaFiscal));
}

// Copies the RE number to the rows that have none. Numbers already in the grid are kept, so typing
// another one later does not change the rows filled before; those are edited in the grid.
void TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit() {
    const QString re = edtNumeroRE->text().trimmed();
    if (re.isEmpty() || !Q_Itens.active()) return;
    for (Q_Itens.first(); !Q_Itens.eof(); Q_Itens.next()) {
        if (!Q_Itens.fieldByName("NUMERO_RE").asString().trimmed().isEmpty()) continue;
        Q_Itens.edit();
        Q_Itens.fieldByName("NUMERO_RE").setAsString(re);
        // The post goes through beforePost, so the number has to be set first. A row whose
        // quantity passes its balance is refused there, and the Abort ends the loop at that row.
        Q_Itens.post();
    }
    Q_Itens.first();
}

void TF_FaturamentoRemessaFormacaoLote::btnOkClick() {
    // This always throws, so each test below runs only when the ones before it have passed.
    const auto recusa = [](const char* texto, QWidget* foco) {
        ui::Dialogs::messageDlg(QString::fromUtf8(texto), ui::mtError, ui::mbOK);
        if (foco) foco->setFocus();
        throw Abort();
    };
    if (typedNumber(edtPedido) <= 0) recusa("É obrigatório informar o Pedido.", edtPedido);
    if (typedNumber(edtNFeLote) <= 0) recusa("É obrigatório informar a NFe Lote.", edtNFeLote);
    if (edtNumeroRE->text().trimmed().isEmpty()) recusa("É obrigatório informar o Número RE.", edtNumeroRE);
    if (!Q_Itens.active() || Q_Itens.isEmpty()) recusa("Não existem itens para serem incluídos.", nullptr);
    // A row still being edited is posted first, so its values are checked and included. This
    // stands outside the try block, so a refusal leaves as Abort and is not reported as a failed
    // insert.
    if (Q_Itens.state() != db::State::Browse) Q_Itens.post();
    try {
        // One transaction covers all rows: if the third of five fails, control leaves the block
        // before the commit.
        db::Transaction transacao(Q_Itens.database());
        db::Query grava(DataBaseName());
        // Deleting first makes a repeated confirmation replace the record of the same note,
        // material and item. An item saved with 30 and confirmed again with 40 ends with 40; two
        // records would count as 70 in later balances. Its records for other notes are untouched.
        grava.sql().setText(QStringLiteral(
            "BEGIN DELETE /*PRG#8770*/ FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
            "   AND CODIGO_MATERIAL = :MATERIAL AND SEQUENCIAL_ITEM_PEDIDO = :ITEM; "
            " INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, "
            "   QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) "
            " VALUES (ZELTA_VEN.SQ_ITEM_PEDIDO_EXPEDIR.NEXTVAL, :ITEM, :MATERIAL, :QUANTIDADE, :RE, :NOTA); END;"));
        for (Q_Itens.first(); !Q_Itens.eof(); Q_Itens.next()) {
            // The key is taken from the row, not from the field, so each record names the note its
            // balance was worked out from.
            grava.paramByName(QStringLiteral("NOTA")).setValue(Q_Itens.fieldByName("ID_NOTA_FISCAL").value());
            grava.paramByName(QStringLiteral("MATERIAL")).setValue(Q_Itens.fieldByName("CODIGO_MATERIAL").value());
            grava.paramByName(QStringLiteral("ITEM")).setValue(Q_Itens.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value());
            grava.paramByName(QStringLiteral("QUANTIDADE")).setAsDecimal(Q_Itens.fieldByName("QTDE_EXPORTADA").asDecimal());
            grava.paramByName(QStringLiteral("RE")).setAsString(Q_Itens.fieldByName("NUMERO_RE").asString().trimmed());
            grava.execSql();
        }
        transacao.commit();
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Falha ao inserir a Remessa Formação Lote. Erro: ") + TraduzMensagemErro(QString::fromUtf8(e.what())),
                                ui::mtError, ui::mbOK);
        // The window stays open without a result, with the rows still in the grid for another
        // attempt.
        return;
    }
    // Set only after the commit, so an OK result means the records were written.
    setModalResult(ui::mrOk);
}

} // namespace zelta
