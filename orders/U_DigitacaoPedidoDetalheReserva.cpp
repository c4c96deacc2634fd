/*
 * Lists the stock of one product that is free to reserve, lets the clerk search and tick rows, and
 * writes the ticked ones as reservations of an order item. The base form holds the list, search,
 * ticks and confirmation, while the pallet and box forms supply the SQL around the shared stock
 * query, the texts, the columns and the inserts. Abre must run before the form is shown, because
 * it stores the product that later searches bind again. Reservar runs the form's reserva in one
 * transaction, undoes it when a refusal text comes back, then refreshes the item window and
 * closes.
 */
#include "orders/U_DigitacaoPedidoDetalheReserva.h"
#include "platform/db/MarkRows.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>

namespace zelta {

namespace {

// The product's boxes that may still be sold, with where each stands: its
// pallet's address, else its own. A pallet covers its boxes' quantities when
// the product moves by batch, else their count.
const char* const kSqlCaixasDisponiveis =
    R"(SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.ID_PALLET, L.SEQUENCIAL_PRODUTO,
       C.DESCRICAO CAMARA, E.DESCRICAO ENDERECO,
       NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO)) DATA_PRODUCAO, L.DATA_VALIDADE,
       DECODE(PR.FORMA_MOVIMENTACAO, 'L', L.QUANTIDADE, 1) QUANTIDADE
  FROM ZELTA_PCP.LOTE_ENTRADA L, ZELTA_VEN.PRODUTO PR, ZELTA_PCP.PALLET P,
       ZELTA_MAT.ENDERECO_ALMOXARIFADO E, ZELTA_MAT.CAMARA C
 WHERE L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
   AND PR.PRINCIPAL = 1
   AND NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO)) <= SYSDATE - NVL(PR.TEMPO_INCUBACAO, 0) / 24
   AND L.EXPEDIDO = 0
   AND L.CANCELADO = 0
   AND P.ID_PALLET = L.ID_PALLET
   AND P.SITUACAO IN ('C', 'I')
   AND E.ID_ENDERECO_ALMOXARIFADO = NVL(P.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)
   AND C.ID_CAMARA = E.ID_CAMARA
   AND C.NAO_DISPONIVEL_VENDA = 0
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ALMOXARIFADO A, ZELTA_VEN.PARAMETROS PA
                    WHERE A.CODIGO_ALMOXARIFADO = C.CODIGO_ALMOXARIFADO
                      AND PA.CODIGO_EMPRESA = A.CODIGO_EMPRESA
                      AND PA.ID_CAMARA_SEPARACAO = C.ID_CAMARA)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.LOTE_SEPARACAO_OCORRENCIA O
                    WHERE O.ID_PALLET = L.ID_PALLET AND O.DATA_ESTORNO IS NULL)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_RESERVA_PALLET RP WHERE RP.ID_PALLET = L.ID_PALLET)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_RESERVA_CAIXA RC WHERE RC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA))";

// One row a pallet: its oldest production and expiry dates and what its boxes cover.
const char* const kSqlPallets[] = {
    "SELECT TMP.* FROM (SELECT 0 SELECIONADO, X.ID_PALLET, X.SEQUENCIAL_PRODUTO, "
    "X.CAMARA, X.ENDERECO, MIN(X.DATA_PRODUCAO) MENOR_DATA_PRODUCAO, "
    "MIN(X.DATA_VALIDADE) MENOR_DATA_VALIDADE, SUM(X.QUANTIDADE) DISPONIVEL\n  FROM (",
    ") X\n GROUP BY X.ID_PALLET, X.SEQUENCIAL_PRODUTO, X.CAMARA, X.ENDERECO) TMP"};
// The two halves go before and after the stock query, as with the pallets. The constant 0 starts
// each row unticked, and the outer select under the alias T lets a search condition be added at
// the end of the finished statement.
const char* const kSqlCaixas[] = {"SELECT T.* FROM (SELECT 0 SELECIONADO, X.* FROM (", ") X) T"};

// Ties go to the even neighbour, so 0.5 becomes 0 and 1.5 becomes 2. The pallet form applies it to
// the ordered, reserved and available quantities before subtracting them.
core::Decimal inteiro(const core::Decimal& v) { return v.rounded(0, core::Rounding::HalfEven); }

// A column that is not in the dataset gives zero just as a null does, so callers can calculate
// with the result without testing it first.
core::Decimal decimal(db::DataSet& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

} // namespace

// Builds everything the two lists share, but opens nothing, since the product is known only when
// Abre is called. The columns are left to the derived constructors, which then call fireCreate.
TF_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva(TF_DigitacaoPedidoDetalheProduto* item,
                                                                   const Variante& variante)
    : TF_Single_Form5(item),
      Q_Lista(DataBaseName(), QStringLiteral("Q_Lista")),
      Upd_Lista(QStringLiteral("Upd_Lista")),
      DS_Lista(QStringLiteral("DS_Lista"), &Q_Lista),
      item_(item),
      variante_(variante) {
    setObjectName(QString::fromLatin1(variante.nome));
    setCaption(QString::fromUtf8(variante.titulo));
    Q_Lista.sql().setText(sqlLista());
    // The ticks live only here: the update object has no statements.
    Q_Lista.setCachedUpdates(true);
    // With cached updates a tick changes only the rows in memory. Reading the list again therefore
    // drops every tick.
    Q_Lista.setUpdateObject(&Upd_Lista);
    // Runs at each open, so the formats are also set after a search. Fields are looked up with
    // findField because the two lists differ: the pallets have the MENOR_ dates and DISPONIVEL,
    // the boxes the plain dates, and a name that is absent is passed over.
    Q_Lista.afterOpen = [](db::DataSet& q) {
        for (const char* campo : {"DATA_PRODUCAO", "DATA_VALIDADE", "MENOR_DATA_PRODUCAO", "MENOR_DATA_VALIDADE"})
            if (db::Field* f = q.findField(QString::fromLatin1(campo)))
                f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        if (db::Field* f = q.findField(QStringLiteral("DISPONIVEL")))
            ui::setValueKind(*f, ui::ValueKind::Quantity);
    };

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisa"), this));
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    busca->addWidget(edtPesquisa, 1);
    ClientLayout()->addLayout(busca);
    grdLista = new ui::DataGrid(QStringLiteral("grdLista"), this);
    grdLista->setDataSource(&DS_Lista);
    ClientLayout()->addWidget(grdLista, 1);

    btnReservar = AdicionaBotao(QStringLiteral("btnReservar"), QStringLiteral("&Reservar"));
    btnPesquisar = AdicionaBotao(QStringLiteral("btnPesquisar"), QString::fromUtf8(variante.botaoPesquisa));
    btnMarcaTodos =
        AdicionaBotao(QStringLiteral("btnMarcaTodos"), QStringLiteral("Marcar"), QStringLiteral("Selecionar Todos"));
    btnDesmarcaTodos = AdicionaBotao(QStringLiteral("btnDesmarcaTodos"), QStringLiteral("Desmarcar"),
                                     QStringLiteral("Desmarcar Todos"));
    ui::bindClick(btnReservar, this, [this](QObject*) { Reservar(); });
    ui::bindClick(btnPesquisar, this, [this](QObject*) { Pesquisa(); });
    ui::bindClick(btnMarcaTodos, this, [this](QObject*) { MarcaTodos(1); });
    ui::bindClick(btnDesmarcaTodos, this, [this](QObject*) { MarcaTodos(0); });
    // Enter moves between no fields here: in the search edit it searches.
    ui::connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] { Pesquisa(); });
    resize(760, 420);
}

// The order matters: the second part closes the parenthesis that the first opens around the stock
// query. The text ends right after the alias TMP or T, which is where Pesquisa adds its WHERE.
QString TF_DigitacaoPedidoDetalheReserva::sqlLista() const {
    return QString::fromUtf8(variante_.sql[0]) + QString::fromUtf8(kSqlCaixasDisponiveis) +
           QString::fromUtf8(variante_.sql[1]);
}

// Blanks only the carriage return, character 13; other keys pass unchanged. Searching on Enter
// does not depend on this method, as it hangs on the edit's own returnPressed signal.
void TF_DigitacaoPedidoDetalheReserva::FormKeyPress(QObject*, QChar& tecla) {
    if (tecla == QChar(13)) tecla = QChar();
}

// Called once by each derived constructor with its own list. That list must contain SELECIONADO,
// because its column is looked up at the end and used without a test for null.
void TF_DigitacaoPedidoDetalheReserva::colunas(std::initializer_list<std::tuple<const char*, const char*, int>> lista) {
    for (const auto& [campo, titulo, largura] : lista) {
        ui::GridColumn* c = grdLista->addColumn(QStringLiteral("grdLista") + QString::fromLatin1(campo),
                                                QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
        // Only the tick can be edited; the rest is stock data that this form never writes.
        // QLatin1String makes this a comparison of the text, where comparing the two pointers
        // would not be reliable.
        c->setReadOnly(QLatin1String(campo) != QLatin1String("SELECIONADO"));
    }
    // A tick is stored as 1 and a cleared box as 0. marcado tests for the same "1", so the two
    // must change together.
    grdLista->columnByField(QStringLiteral("SELECIONADO"))->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
}

// Keeps the product for later searches and loads the full list. The SQL is set again without a
// filter, so opening the form for another product does not carry over an earlier search.
void TF_DigitacaoPedidoDetalheReserva::Abre(const QVariant& sequencialProduto) {
    produto_ = sequencialProduto;
    Q_Lista.close();
    Q_Lista.sql().setText(sqlLista());
    Q_Lista.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto_);
    Q_Lista.open();
}

// Reads the list again for the stored product, with or without the search text. As every row comes
// back with SELECIONADO at 0, ticks made before the search are lost.
void TF_DigitacaoPedidoDetalheReserva::Pesquisa() {
    // The text is bound, never written into the statement.
    const QString texto = edtPesquisa->text().trimmed();
    Q_Lista.close();
    // The PESQUISA parameter exists only when the filter is added, so the test on the text here
    // and the one before the binding must stay the same. An empty or blank text brings back the
    // full list.
    Q_Lista.sql().setText(sqlLista() + (texto.isEmpty() ? QString() : QString::fromLatin1(variante_.filtro)));
    Q_Lista.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto_);
    // The text may stand anywhere in the number: "12" is bound as %12% and also finds 5123. A % or
    // _ typed by the clerk acts as a wildcard in LIKE.
    if (!texto.isEmpty())
        Q_Lista.paramByName(QStringLiteral("PESQUISA")).setValue(QLatin1Char('%') + texto + QLatin1Char('%'));
    Q_Lista.open();
}

// Takes 1 to tick and 0 to clear, and works on the rows that the grid reports as displayed.
void TF_DigitacaoPedidoDetalheReserva::MarcaTodos(int valor) {
    db::markRows(Q_Lista, QStringLiteral("SELECIONADO"), db::markOf(valor), grdLista->displayRows());
}

bool TF_DigitacaoPedidoDetalheReserva::marcado(db::DataSet& linha) const {
    return linha.fieldByName("SELECIONADO").asString() == u"1";
}

void TF_DigitacaoPedidoDetalheReserva::Reservar() {
    // A tick just made may still sit in a row being edited. Posting it first puts it among the
    // rows that reserva reads.
    if (Q_Lista.state() == db::State::Edit) Q_Lista.post();
    // A "no" returns before the closing guard exists, so the form stays open with its ticks and
    // nothing is written.
    if (ui::Dialogs::messageDlg(QString::fromUtf8(variante_.pergunta), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // What was written stays written; the item window shows it, even after a failure.
    const auto fecha = qScopeGuard([this] {
        // The guard is declared before the transaction and so runs after the transaction object is
        // destroyed; the refresh then reads the final outcome. It also runs after a refusal, so
        // the clerk must open the form again to pick once more.
        if (item_) item_->AtualizaDadosReserva();
        setModalResult(ui::mrOk);
        close();
    });
    if (!item_ || !item_->MainTable) return;
    // One pick is written whole or not at all.
    db::Transaction transacao(Q_Lista.database());
    // The derived form does the inserts and answers with text: empty means that all went well,
    // anything else is the reason for refusal. It must not commit by itself, or the rows already
    // written could not be undone here.
    const QString recusa = reserva(item_->MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value());
    if (!recusa.isEmpty()) {
        // Rolled back before the message appears, so the rows already inserted are not held in an
        // open transaction while the clerk reads it.
        transacao.rollback();
        ui::Dialogs::messageDlg(recusa, ui::mtWarning, ui::mbOK);
        return;
    }
    transacao.commit();
}

namespace {

// The filter names the alias TMP from kSqlPallets and the parameter PESQUISA that Pesquisa binds;
// a change to either name has to be made in both places.
const TF_DigitacaoPedidoDetalheReserva::Variante kPallet{"F_DigitacaoPedidoDetalheReservaPallet",
                                                         "Detalhe - Seleção de Pallet",
                                                         kSqlPallets,
                                                         " WHERE TMP.ID_PALLET LIKE :PESQUISA",
                                                         "&Pesquisar Pallet",
                                                         "Deseja incluir os Pallet's selecionados na reserva?"};

// The search goes by NUMERO_CAIXA, the number the clerk sees, while the reservation itself is
// written with ID_LOTE_ENTRADA.
const TF_DigitacaoPedidoDetalheReserva::Variante kCaixa{"F_DigitacaoPedidoDetalheReservaCaixa",
                                                        "Detalhe - Seleção de Caixas",
                                                        kSqlCaixas,
                                                        " WHERE T.NUMERO_CAIXA LIKE :PESQUISA",
                                                        "&Pesquisar Caixa",
                                                        "Deseja incluir as Caixas selecionados na reserva?"};

// The grid shows the oldest stock first, then by address; the list keeps its own order.
void ordena(ui::DataGrid* grade, const char* data) {
    // Needs the columns to exist already, so it must follow colunas. The date is added first and
    // leads; the address only decides between rows of the same date.
    grade->addSortColumn(grade->columnByField(QString::fromLatin1(data)), Qt::AscendingOrder);
    grade->addSortColumn(grade->columnByField(QStringLiteral("ENDERECO")), Qt::AscendingOrder);
    grade->setGridSorting(true);
}

} // namespace

// The base constructor receives the pallet texts and SQL, then columns, sorting and fireCreate
// follow in that order. fireCreate is called here because a virtual call made from the base
// constructor would not yet reach this class.
TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DigitacaoPedidoDetalheReserva(item, kPallet) {
    colunas({{"SELECIONADO", "", 30},
             {"ID_PALLET", "Pallet", 80},
             {"CAMARA", "Câmara", 120},
             {"ENDERECO", "Endereço", 140},
             {"MENOR_DATA_PRODUCAO", "Menor Data Produção", 130},
             {"MENOR_DATA_VALIDADE", "Menor Data Validade", 130},
             {"DISPONIVEL", "Disponível", 90}});
    ordena(grdLista, "MENOR_DATA_PRODUCAO");
    fireCreate();
}

// Pallets in the list's own order, each covering what the item still lacks, until nothing is lacking.
QString TF_DigitacaoPedidoDetalheReservaPallet::reserva(const QVariant& sequencialItem) {
    db::Query& item = *item_->MainTable;
    // Starts from what the item lacks: the ordered quantity less the total the item window last
    // read. With 50 ordered and 20 reserved, 30 remain. If that query is not open, the full
    // ordered quantity counts as lacking.
    core::Decimal resta = inteiro(decimal(item, "QUANTIDADE"));
    if (item_->Q_Reserva.active()) resta = resta - inteiro(decimal(item_->Q_Reserva, "TOTAL_RESERVA"));
    db::Query insere(DataBaseName());
    // Written only while nobody holds the pallet: the check and the write are one statement.
    insere.sql().setText(QStringLiteral(
        "insert into zelta_ven.item_reserva_pallet (id_item_reserva_pallet, sequencial_item_pedido,id_pallet,"
        "data_reserva, usuario_reserva, quantidade_reservada) "
        "select zelta_ven.sq_item_reserva_pallet.nextval, :sequencial_item_pedido, :id_pallet, sysdate, user, "
        ":quantidade_reservada from dual "
        " where not exists (select 1 from zelta_ven.item_reserva_pallet r where r.id_pallet = :id_pallet)"));
    QString recusa;
    // Stops as soon as nothing is lacking, so further ticked pallets are left alone. If the item
    // is already covered, the loop does not run, no row is written and the empty text counts as
    // success.
    for (int i = 0; i < Q_Lista.rowCount() && resta > 0 && recusa.isEmpty(); ++i) {
        Q_Lista.atRow(i, [&] {
            if (!marcado(Q_Lista)) return;
            const core::Decimal quantidade = decimal(Q_Lista, "DISPONIVEL");
            insere.paramByName(QStringLiteral("sequencial_item_pedido")).setValue(sequencialItem);
            insere.paramByName(QStringLiteral("id_pallet")).setValue(Q_Lista.fieldByName("ID_PALLET").value());
            // The last pallet is reserved only for what is left. With 50 lacking and pallets of 30
            // and 40, the first row gets 30 and the second 20. Even a partly reserved pallet
            // leaves the list for everyone, because the stock query excludes any pallet that has a
            // reservation.
            insere.paramByName(QStringLiteral("quantidade_reservada"))
                .setAsDecimal(quantidade <= resta ? quantidade : resta);
            insere.execSql();
            // No row inserted means that the NOT EXISTS failed: the pallet gained a reservation
            // after the list was read. The text ends the loop and makes Reservar undo the pallets
            // already written.
            if (insere.rowsAffected() == 0) {
                recusa = QStringLiteral("O Pallet %1 foi reservado por outro usuário. Nenhum Pallet foi reservado; "
                                        "selecione novamente.")
                             .arg(Q_Lista.fieldByName("ID_PALLET").asString());
                return;
            }
            // Takes off the pallet's whole quantity, not just the part reserved, so the result may
            // fall below zero. In the example above 20 less 40 gives -20, which ends the loop just
            // as zero would.
            resta = resta - inteiro(quantidade);
        });
    }
    return recusa;
}

// Shows the box number but not ID_LOTE_ENTRADA, which reserva reads from the dataset. The sorting
// uses the box's own production date, where the pallet form uses the oldest on the pallet.
TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DigitacaoPedidoDetalheReserva(item, kCaixa) {
    colunas({{"SELECIONADO", "", 30},
             {"NUMERO_CAIXA", "Caixa", 100},
             {"ID_PALLET", "Pallet", 80},
             {"CAMARA", "Câmara", 120},
             {"ENDERECO", "Endereço", 140},
             {"DATA_PRODUCAO", "Data Produção", 110},
             {"DATA_VALIDADE", " Data Validade", 110}});
    ordena(grdLista, "DATA_PRODUCAO");
    fireCreate();
}

// Writes one row for each ticked box. No quantity is involved, so unlike the pallet form it
// neither works out what the item lacks nor stops once the order is covered.
QString TF_DigitacaoPedidoDetalheReservaCaixa::reserva(const QVariant& sequencialItem) {
    db::Query insere(DataBaseName());
    // Written only while nobody holds the box or its pallet: the check and the write are one statement.
    insere.sql().setText(QStringLiteral(
        "insert into zelta_ven.item_reserva_caixa (id_item_reserva_caixa, sequencial_item_pedido,id_lote_Entrada,"
        "data_reserva, usuario_reserva) "
        "select zelta_ven.sq_item_reserva_caixa.nextval, :sequencial_item_pedido, :id_lote_entrada, sysdate, user "
        "  from dual "
        " where not exists (select 1 from zelta_ven.item_reserva_caixa r where r.id_lote_entrada = :id_lote_entrada) "
        "   and not exists (select 1 from zelta_ven.item_reserva_pallet r, zelta_pcp.lote_entrada l "
        "                    where l.id_lote_entrada = :id_lote_entrada and r.id_pallet = l.id_pallet)"));
    QString recusa;
    // The first refusal ends the loop. If the third of five ticked boxes is taken, the first two
    // were already inserted and Reservar rolls them back, while the last two are never tried.
    for (int i = 0; i < Q_Lista.rowCount() && recusa.isEmpty(); ++i) {
        Q_Lista.atRow(i, [&] {
            // Leaves only the function for this row; the loop goes on with the next one.
            if (!marcado(Q_Lista)) return;
            insere.paramByName(QStringLiteral("sequencial_item_pedido")).setValue(sequencialItem);
            insere.paramByName(QStringLiteral("id_lote_entrada"))
                .setValue(Q_Lista.fieldByName("ID_LOTE_ENTRADA").value());
            insere.execSql();
            // Zero rows means that the box, or the pallet it stands on, was reserved after the
            // list was read. The message gives the box number shown in the grid, not the key used
            // in the insert.
            if (insere.rowsAffected() == 0)
                recusa = QStringLiteral("A Caixa %1 foi reservada por outro usuário. Nenhuma Caixa foi reservada; "
                                        "selecione novamente.")
                             .arg(Q_Lista.fieldByName("NUMERO_CAIXA").asString());
        });
    }
    return recusa;
}

} // namespace zelta
