// The dispatch criteria of an order item: how its goods are picked at
// dispatch (production or expiry dates within a range, or a batch, each in a
// quantity), whether the day's production may be loaded, the sales order
// (contract) the item belongs to and its destination market. Criteria are
// stored by their editor at once, apart from the item's own save.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

namespace {

// A null AUTOMATICO reads as 0, so such a row counts as entered by hand and may be changed or
// removed. The order by id keeps the list stable and decides which row is current after opening,
// the one AtualizaCriterioFifo takes the kind from.
const char* const kSqlCriterios = R"(SELECT /*PRG# 271*/ C.ID_CRITERIO_EXPEDICAO, C.SEQUENCIAL_ITEM_PEDIDO, C.DATA_INICIAL,
       C.DATA_FINAL, C.QUANTIDADE, C.USUARIO_CRIACAO, NVL(C.AUTOMATICO, 0) AUTOMATICO, C.NUMERO_LOTE, C.CRITERIO
  FROM ZELTA_VEN.CRITERIO_EXPEDICAO C
 WHERE C.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
 ORDER BY C.ID_CRITERIO_EXPEDICAO)";

// AUTOMATICO is left out on purpose of this window's writes: a criterion entered here takes the
// column's default, and a null there is read back as 0.
const char* const kUpdCriterioInsert = R"(INSERT INTO ZELTA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO,
       SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO, NUMERO_LOTE, CRITERIO)
VALUES (:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO, :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE, :USUARIO_CRIACAO,
       :NUMERO_LOTE, :CRITERIO))";

// The row is found by the OLD_ value, the key as it was read, so the match does not depend on what
// the edited record holds.
const char* const kUpdCriterioModify = R"(UPDATE ZELTA_VEN.CRITERIO_EXPEDICAO SET
       SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL,
       QUANTIDADE = :QUANTIDADE, USUARIO_CRIACAO = :USUARIO_CRIACAO, NUMERO_LOTE = :NUMERO_LOTE, CRITERIO = :CRITERIO
 WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO)";

const char* const kUpdCriterioDelete =
    R"(DELETE FROM ZELTA_VEN.CRITERIO_EXPEDICAO WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO)";

// The item's quantity in units, a composed product counting its parts; kilos count nothing.
const char* const kSqlPeso = R"(SELECT NVL(SUM(X.QUANTIDADE), 0) QUANTIDADE FROM (
SELECT I.QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO I
 WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND I.TIPO_UNIDADE_MEDIDA = 'U'
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO_PAI = I.SEQUENCIAL_PRODUTO)
UNION ALL
SELECT I.QUANTIDADE * C.QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.COMPOSICAO C
 WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND I.TIPO_UNIDADE_MEDIDA = 'U'
   AND C.SEQUENCIAL_PRODUTO_PAI = I.SEQUENCIAL_PRODUTO) X)";

// What the item's stored criteria already take, for an item sold in units.
const char* const kSqlTotalCriterios = R"(SELECT NVL(SUM(C.QUANTIDADE), 0)
  FROM ZELTA_VEN.CRITERIO_EXPEDICAO C, ZELTA_VEN.ITEM_PEDIDO I
 WHERE C.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
   AND I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND I.TIPO_UNIDADE_MEDIDA = 'U')";

// The sales orders holding the product; the product is bound.
const char* const kSqlOrdensVenda = R"(SELECT OV.ID_ORDEM_VENDA "Código", OV.DESCRICAO "Descrição"
  FROM ZELTA_VEN.ORDEM_VENDA OV
 WHERE EXISTS (SELECT 1 FROM ZELTA_VEN.ORDEM_VENDA_ITEM OI
                WHERE OI.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA
                  AND OI.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)
 ORDER BY OV.DESCRICAO)";

// A null ATIVO counts as active. edtDestinoAbateExit applies the same condition, so a market
// picked from this list is also accepted when the field is left.
const char* const kSqlDestinos = R"(SELECT ID_DESTINO_ABATE "Código", DESCRICAO "Descrição", SIGLA "Sigla"
  FROM ZELTA_PEC.DESTINO_ABATE
 WHERE NVL(ATIVO, 1) = 1
 ORDER BY DESCRICAO)";

// Accepts a null pointer, which lets callers test the item and its state in one call.
bool editando(const db::Query* q) {
    return q && (q->state() == db::State::Edit || q->state() == db::State::Insert);
}

core::Decimal decimalDe(const db::Field& f) { return f.isNull() ? core::Decimal() : f.asDecimal(); }

// Makes F3 in the field do what the button does. The key asks the button whether it is enabled, so
// disabling the button also closes the keyboard's way to the search.
void ligaF3(ui::DBEdit* campo, QPushButton* botao, QObject* dono) {
    ui::bindKeyDown(campo, dono, [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && botao->isEnabled()) ui::performClick(botao);
    });
}

} // namespace

// Sets up the criteria query and builds its page. It must run once pedido_ and
// TabCriterioExpedicao exist, as both are used without a test. The fields on the left are bound to
// the order's item and saved with it; the grid on the right shows the criteria, which have their
// own query and their own statements.
void TF_DigitacaoPedidoDetalheProduto::CriaCriterioExpedicao() {
    using J = TF_DigitacaoPedidoDetalheProduto;
    db::DataSource* itens = &pedido_->DS_Item_Pedido;
    Q_CriterioExpedicao.sql().setText(QString::fromUtf8(kSqlCriterios));
    // With cached updates a posted row stays in memory until it is applied through the update
    // object's three statements. Reopening the query reads the database again, so a criterion has
    // to be applied before ReabreCriterios runs.
    Q_CriterioExpedicao.setCachedUpdates(true);
    UPD_CriterioExpedicao.insertSQL().setText(QString::fromUtf8(kUpdCriterioInsert));
    UPD_CriterioExpedicao.modifySQL().setText(QString::fromUtf8(kUpdCriterioModify));
    UPD_CriterioExpedicao.deleteSQL().setText(QString::fromUtf8(kUpdCriterioDelete));
    Q_CriterioExpedicao.setUpdateObject(&UPD_CriterioExpedicao);
    // The key is drawn from the sequence as soon as the record is started, so an insertion that is
    // given up leaves a gap in the numbers. The item's key ties the criterion to the item on
    // screen.
    Q_CriterioExpedicao.onNewRecord = [this](db::DataSet& q) {
        q.fieldByName("ID_CRITERIO_EXPEDICAO")
            .setValue(ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_CRITERIO_EXPEDICAO")));
        q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setValue(MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value());
    };
    Q_CriterioExpedicao.beforePost = [this](db::DataSet& q) { Q_CriterioExpedicaoBeforePost(q); };
    // The formats are set after each opening, so they also hold after ReabreCriterios closes and
    // opens the query.
    Q_CriterioExpedicao.afterOpen = [](db::DataSet& q) {
        for (const char* campo : {"DATA_INICIAL", "DATA_FINAL"})
            q.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        ui::setValueKind(q.fieldByName("QUANTIDADE"), ui::ValueKind::Quantity);
    };

    auto* l = new QVBoxLayout(TabCriterioExpedicao);
    auto* topo = new QHBoxLayout;
    auto* campos = new QGridLayout;
    chkPermiteCarregarProducaoDia =
        new ui::DBCheckBox(QStringLiteral("chkPermiteCarregarProducaoDia"), QStringLiteral("Permite Carregar Produção Dia"),
                           TabCriterioExpedicao);
    chkPermiteCarregarProducaoDia->setDataSource(itens);
    chkPermiteCarregarProducaoDia->setDataField(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"));
    chkPermiteCarregarProducaoDia->valueChecked = QStringLiteral("1");
    chkPermiteCarregarProducaoDia->valueUnchecked = QStringLiteral("0");
    campos->addWidget(chkPermiteCarregarProducaoDia, 0, 0, 1, 4);
    // Builds one search row: label, key field, button and description. The widget pointers come in
    // by reference so that the window's own members are filled, and the panel passed as pai must
    // already carry a QGridLayout, since the row is added to the layout found there.
    const auto pesquisa = [&](int linha, const char* titulo, const char* nomeCampo, const char* campo,
                              const char* nomeBotao, const char* nomeTexto, const char* campoTexto,
                              ui::DBEdit*& edicao, QPushButton*& botao, ui::DBText*& texto, QWidget* pai) {
        auto* g = qobject_cast<QGridLayout*>(pai->layout());
        g->addWidget(new QLabel(QString::fromUtf8(titulo), pai), linha, 0);
        edicao = new ui::DBEdit(QString::fromLatin1(nomeCampo), pai);
        edicao->setDataSource(itens);
        edicao->setDataField(QString::fromLatin1(campo));
        edicao->setMaximumWidth(90);
        g->addWidget(edicao, linha, 1);
        botao = new QPushButton(QStringLiteral("..."), pai);
        botao->setObjectName(QString::fromLatin1(nomeBotao));
        botao->setMaximumWidth(30);
        g->addWidget(botao, linha, 2);
        texto = new ui::DBText(QString::fromLatin1(nomeTexto), pai);
        texto->setDataSource(itens);
        texto->setDataField(QString::fromLatin1(campoTexto));
        texto->setMinimumWidth(220);
        g->addWidget(texto, linha, 3);
    };
    auto* ordem = new QWidget(TabCriterioExpedicao);
    ordem->setObjectName(QStringLiteral("pnlOrdemVenda"));
    auto* go = new QGridLayout(ordem);
    go->setContentsMargins(0, 0, 0, 0);
    pesquisa(0, "Ordem de Venda", "edtOrdemVenda", "ID_ORDEM_VENDA", "btnOrdemVenda", "lblDescOrdemVenda",
             "DESC_ORDEM_VENDA", edtOrdemVenda, btnOrdemVenda, lblDescOrdemVenda, ordem);
    campos->addWidget(ordem, 1, 0, 1, 4);
    // The market has a panel of its own so that HabilitaCriterioExpedicao can hide label, field,
    // button and description together.
    pnlDestinoAbate = new QWidget(TabCriterioExpedicao);
    pnlDestinoAbate->setObjectName(QStringLiteral("pnlDestinoAbate"));
    auto* gd = new QGridLayout(pnlDestinoAbate);
    gd->setContentsMargins(0, 0, 0, 0);
    pesquisa(0, "Mercado Destino", "edtDestinoAbate", "ID_DESTINO_ABATE", "btnDestinoAbate", "lblDescDestinoAbate",
             "DESCRICAO_DESTINO_ABATE", edtDestinoAbate, btnDestinoAbate, lblDescDestinoAbate, pnlDestinoAbate);
    campos->addWidget(pnlDestinoAbate, 2, 0, 1, 4);
    campos->setRowStretch(3, 1);
    topo->addLayout(campos, 1);

    gbFifoFefo = new QGroupBox(QStringLiteral(" FIFO / FEFO "), TabCriterioExpedicao);
    gbFifoFefo->setObjectName(QStringLiteral("gbFifoFefo"));
    auto* f = new QVBoxLayout(gbFifoFefo);
    f->addWidget(new QLabel(QStringLiteral("Critério"), gbFifoFefo));
    rbDataProducao = new QRadioButton(QStringLiteral("Data de Produção"), gbFifoFefo);
    rbDataProducao->setObjectName(QStringLiteral("rbDataProducao"));
    // Production date is the kind offered to an item that has no criteria yet.
    rbDataProducao->setChecked(true);
    rbDataValidade = new QRadioButton(QStringLiteral("Data de Validade"), gbFifoFefo);
    rbDataValidade->setObjectName(QStringLiteral("rbDataValidade"));
    f->addWidget(rbDataProducao);
    f->addWidget(rbDataValidade);
    grdCriterioExpedicao = new ui::DataGrid(QStringLiteral("grdCriterioExpedicao"), gbFifoFefo);
    // The grid only shows the criteria; changes go through the editor, where the checks on
    // campaign, automatic rows and quantity apply.
    grdCriterioExpedicao->setReadOnly(true);
    grdCriterioExpedicao->setDataSource(&DS_CriterioExpedicao);
    grdCriterioExpedicao->addColumn(QStringLiteral("colDataInicial"), QStringLiteral("DATA_INICIAL"),
                                    QStringLiteral("Data Inicial"), 90);
    grdCriterioExpedicao->addColumn(QStringLiteral("colDataFinal"), QStringLiteral("DATA_FINAL"),
                                    QStringLiteral("Data Final"), 90);
    grdCriterioExpedicao->addColumn(QStringLiteral("colQuantidade"), QStringLiteral("QUANTIDADE"),
                                    QStringLiteral("Quantidade"), 90);
    grdCriterioExpedicao->setMinimumHeight(90);
    f->addWidget(grdCriterioExpedicao, 1);
    auto* botoes = new QHBoxLayout;
    // Creates a button of the row under the grid and ties its click to a method of this window.
    // Clicks go through ui::connect like the others on this page, and the button is returned so
    // that its member can be enabled and disabled later.
    const auto botao = [&](const char* nome, const char* titulo, const char* dica, void (J::*acao)()) {
        auto* b = new QPushButton(QString::fromUtf8(titulo), gbFifoFefo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(dica));
        ui::connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
        botoes->addWidget(b);
        return b;
    };
    btnIncluiCriterio = botao("btnIncluiCriterio", "Incluir", "Inclui Itens Pedido", &J::IncluiCriterio);
    btnAlteraCriterio = botao("btnAlteraCriterio", "Alterar", "Altera Itens Pedido", &J::AlteraCriterio);
    btnExcluiCriterio = botao("btnExcluiCriterio", "Excluir", "Exclui Itens Pedido", &J::ExcluiCriterio);
    botoes->addStretch(1);
    f->addLayout(botoes);
    topo->addWidget(gbFifoFefo, 1);
    l->addLayout(topo);

    // A double click obeys the state of the change button, so an item that is locked cannot be
    // changed through the grid.
    grdCriterioExpedicao->onDblClick = [this](QObject*) {
        if (btnAlteraCriterio->isEnabled()) AlteraCriterio();
    };
    // Qt sends clicked for the clerk's own choice but not for setChecked, which is why
    // AtualizaCriterioFifo adjusts the columns itself.
    for (QRadioButton* r : {rbDataProducao, rbDataValidade})
        ui::connect(r, &QRadioButton::clicked, this, [this] { AjustaColunasCriterio(); });
    ui::connect(btnOrdemVenda, &QPushButton::clicked, this, [this] { btnOrdemVendaClick(); });
    ligaF3(edtOrdemVenda, btnOrdemVenda, this);
    ui::bindExit(edtOrdemVenda, this, [this](QObject*) { edtOrdemVendaExit(); });
    ui::connect(btnDestinoAbate, &QPushButton::clicked, this, [this] { btnDestinoAbateClick(); });
    ligaF3(edtDestinoAbate, btnDestinoAbate, this);
    ui::bindExit(edtDestinoAbate, this, [this](QObject*) { edtDestinoAbateExit(); });
}

// The parameter changes while the query is closed and takes effect on opening. Without an item it
// is null, which matches no row, so the list ends open and empty instead of keeping the previous
// item's criteria.
void TF_DigitacaoPedidoDetalheProduto::ReabreCriterios() {
    Q_CriterioExpedicao.close();
    Q_CriterioExpedicao.paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        .setValue(MainTable ? MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value() : QVariant());
    Q_CriterioExpedicao.open();
}

// Brings the kind buttons in line with the stored criteria. They can be chosen only while the list
// is empty; afterwards they are locked to the kind of the current row, and since
// Q_CriterioExpedicaoBeforePost takes the kind from them, further criteria follow it. With an
// empty list they keep the choice they had.
void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterioFifo() {
    const bool vazio = !Q_CriterioExpedicao.active() || Q_CriterioExpedicao.isEmpty();
    rbDataProducao->setEnabled(vazio);
    rbDataValidade->setEnabled(vazio);
    if (!vazio) {
        // The stored criteria decide the kind; a batch criterion checks neither.
        const QString tipo = Q_CriterioExpedicao.fieldByName("CRITERIO").asString();
        // An exclusive group does not let its checked button be unchecked, so for a batch, where
        // both must end unchecked, one would stay marked. The exclusion is lifted for the two
        // assignments and then restored for the clerk's clicks.
        rbDataProducao->setAutoExclusive(false);
        rbDataValidade->setAutoExclusive(false);
        rbDataProducao->setChecked(tipo == u"P");
        rbDataValidade->setChecked(tipo == u"V");
        rbDataProducao->setAutoExclusive(true);
        rbDataValidade->setAutoExclusive(true);
    }
    AjustaColunasCriterio();
}

// The two date kinds show the range and hide the quantity; a batch, recognised by neither button
// being checked, shows the quantity and hides the dates.
void TF_DigitacaoPedidoDetalheProduto::AjustaColunasCriterio() {
    const bool datas = rbDataProducao->isChecked() || rbDataValidade->isChecked();
    grdCriterioExpedicao->columnByField(QStringLiteral("DATA_INICIAL"))->setVisible(datas);
    grdCriterioExpedicao->columnByField(QStringLiteral("DATA_FINAL"))->setVisible(datas);
    grdCriterioExpedicao->columnByField(QStringLiteral("QUANTIDADE"))->setVisible(!datas);
}

// Opens or locks the page for the item on screen. It is free while nothing of it has been shipped
// and the order may be altered; without an order window only the shipping counts.
void TF_DigitacaoPedidoDetalheProduto::HabilitaCriterioExpedicao() {
    if (!MainTable) return;
    const bool livre = MainTable->fieldByName("EXPEDIDO").asInteger() <= 0 && (!pedido_ || pedido_->alterarPedido());
    for (QWidget* w : std::initializer_list<QWidget*>{chkPermiteCarregarProducaoDia, edtOrdemVenda, btnOrdemVenda,
                                                      lblDescOrdemVenda, edtDestinoAbate, btnDestinoAbate,
                                                      lblDescDestinoAbate, btnIncluiCriterio, btnAlteraCriterio,
                                                      btnExcluiCriterio})
        w->setEnabled(livre);
    // The destination market applies to items classified as CCO; for the others the whole panel
    // disappears.
    pnlDestinoAbate->setVisible(MainTable->fieldByName("TIPO_CLASSIFICACAO").asString() == u"CCO");
    chkDesativarContrato->setEnabled(livre);
    // The loop above has just enabled the contract fields again, so a ticked box has to be applied
    // once more to disable them.
    if (livre && chkDesativarContrato->isChecked()) chkDesativarContratoClick();
}

// Reads the item as stored, so unsaved changes do not count and the caller must save first. An
// item of 10 whose product is composed of 2 of one part and 3 of another gives 20 + 30 = 50;
// without a composition it gives 10, and an item sold by weight gives 0. MainTable must be set.
core::Decimal TF_DigitacaoPedidoDetalheProduto::QuantidadeEmUnidades() {
    return core::Decimal::fromVariant(
        db::Query::scalar(QString::fromUtf8(kSqlPeso),
                          {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}},
                          0, DataBaseName()));
}

// Shared path for a new and a changed criterion. It leaves in situacao_alteracao,
// quantidade_pedido and peso_anterior what Q_CriterioExpedicaoBeforePost needs to check the
// quantity, so all three must be set before the editor opens and posts.
void TF_DigitacaoPedidoDetalheProduto::AbreEditorCriterio(bool novo) {
    auto* editor = new TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(this);
    // The guard frees the editor on every way out, including an exception thrown while saving the
    // item or inside the editor.
    auto libera = qScopeGuard([editor] { editor->free(); });
    // The criteria are checked against the item as stored.
    GravaItemPendente();
    // 0 marks a new criterion and 1 a changed one; only for 1 is the former quantity taken off the
    // stored total.
    situacao_alteracao = novo ? 0 : 1;
    quantidade_pedido = QuantidadeEmUnidades();
    if (novo) {
        peso_anterior = core::Decimal();
        editor->NovoRegistro(Q_CriterioExpedicao);
        ReabreCriterios();
    } else {
        // The quantity is kept before the editor can change it, rounded to whole units with halves
        // going to the even number: 12.5 becomes 12 and 13.5 becomes 14.
        peso_anterior = decimalDe(Q_CriterioExpedicao.fieldByName("QUANTIDADE")).rounded(0, core::Rounding::HalfEven);
        editor->AlteraRegistro(Q_CriterioExpedicao);
    }
    // The first criterion locks the kind buttons, so they are brought up to date after the editor
    // closes.
    AtualizaCriterioFifo();
}

// Items in a campaign take no criteria by hand: the clerk is told that they are entered
// automatically and the action is aborted before any editor is created. A null campaign reads as
// no campaign.
void TF_DigitacaoPedidoDetalheProduto::IncluiCriterio() {
    if (!MainTable) return;
    if (MainTable->fieldByName("ID_CAMPANHA_FIFO").asFloat() != 0) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"),
            ui::mtWarning, ui::mbYes);
        throw Abort();
    }
    AbreEditorCriterio(true);
}

// With no criterion to change the click does nothing. A criterion marked automatic is refused with
// a message before the item is saved or the editor opened.
void TF_DigitacaoPedidoDetalheProduto::AlteraCriterio() {
    if (!MainTable || !Q_CriterioExpedicao.active() || Q_CriterioExpedicao.isEmpty()) return;
    if (Q_CriterioExpedicao.fieldByName("AUTOMATICO").asInteger() == 1) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Alterar !"),
            ui::mtWarning, ui::mbYes);
        throw Abort();
    }
    AbreEditorCriterio(false);
}

// Removes the current criterion under the same conditions as a change. Unlike AbreEditorCriterio
// it does not save the item first, as removing a row involves no check against the item's
// quantity.
void TF_DigitacaoPedidoDetalheProduto::ExcluiCriterio() {
    if (!MainTable || !Q_CriterioExpedicao.active() || Q_CriterioExpedicao.isEmpty()) return;
    if (Q_CriterioExpedicao.fieldByName("AUTOMATICO").asInteger() == 1) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Excluir !"),
            ui::mtWarning, ui::mbYes);
        throw Abort();
    }
    auto* editor = new TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(this);
    auto libera = qScopeGuard([editor] { editor->free(); });
    editor->ExcluiRegistro(Q_CriterioExpedicao, true, 0);
    // The list is read again before the buttons are updated: once the last criterion is gone,
    // AtualizaCriterioFifo finds it empty and lets the kind be chosen again.
    ReabreCriterios();
    criterio = 1;
    AtualizaCriterioFifo();
}

// Completes the criterion before it is posted and refuses one that takes more units than the item
// has. The user is stamped on changes too, so the column holds whoever posted last.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(db::DataSet& q) {
    q.fieldByName("USUARIO_CRIACAO").setAsString(UsuarioAtual());
    const bool datas = rbDataProducao->isChecked() || rbDataValidade->isChecked();
    // Fields of the other kind are emptied, so a row holds either a date range or a batch number,
    // not both.
    if (datas) {
        q.fieldByName("NUMERO_LOTE").clear();
    } else {
        q.fieldByName("DATA_INICIAL").clear();
        q.fieldByName("DATA_FINAL").clear();
    }
    // P is production date, V expiry date and L batch. AtualizaCriterioFifo reads the same letters
    // back to mark the buttons, so the two must change together.
    q.fieldByName("CRITERIO").setAsString(rbDataProducao->isChecked()   ? QStringLiteral("P")
                                          : rbDataValidade->isChecked() ? QStringLiteral("V")
                                                                        : QStringLiteral("L"));
    // The limit applies to items sold in units; for the others the criterion is posted without a
    // quantity check.
    if (MainTable->fieldByName("UNIDADE").asString() != u"U") return;
    // Units picked by the criteria may not exceed the item's, its composition counted.
    core::Decimal total = core::Decimal::fromVariant(db::Query::scalar(
        QString::fromUtf8(kSqlTotalCriterios),
        {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}}, 0,
        DataBaseName()));
    // The stored total already includes the row being changed, so its former quantity is taken off
    // before the new one is added. With 50 units in the item and criteria of 20 and 25, changing
    // the 20 to 30 gives 45 - 20 + 30 = 55 and is refused; changing it to 25 gives 50 and passes.
    if (situacao_alteracao == 1) total = total - peso_anterior;
    total = total + decimalDe(q.fieldByName("QUANTIDADE"));
    if (total > quantidade_pedido) {
        ui::Dialogs::messageDlg(QStringLiteral("Quantidade do critério(") + core::decimalToStr(total) +
                                    QStringLiteral(") deve ser menor ou igual a quantidade do Pedido(") +
                                    core::decimalToStr(quantidade_pedido) +
                                    QStringLiteral(")!!\r\rObs: Aqui é considerado a quantidade da composição do produto."),
                                ui::mtWarning, ui::mbOK);
        // Thrown from the before-post event, Abort keeps the record from being posted.
        throw Abort();
    }
}

// Offers the sales orders that hold the item's product and, once one is chosen, runs the field's
// exit by hand to fetch its description. Giving up the search leaves the item as it was.
void TF_DigitacaoPedidoDetalheProduto::btnOrdemVendaClick() {
    if (!MainTable || !F_PesquisaGlobal5) return;
    edtOrdemVenda->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kSqlOrdensVenda),
        {{QStringLiteral("SEQUENCIAL_PRODUTO"), MainTable->fieldByName("SEQUENCIAL_PRODUTO").value()}}, 1, 2, 3,
        pgWordSearch, QString());
    if (!escolhido.isValid() || escolhido.isNull()) return;
    // The item may be only browsed at this point, and a field can be written only in edit or
    // insert.
    if (!editando(MainTable)) MainTable->edit();
    MainTable->fieldByName("ID_ORDEM_VENDA").setValue(escolhido);
    edtOrdemVendaExit();
}

// Keeps the description in step with the contract's id. While the item is merely browsed nothing
// is looked up, since the result could not be written.
void TF_DigitacaoPedidoDetalheProduto::edtOrdemVendaExit() {
    if (!editando(MainTable)) return;
    MainTable->fieldByName("DESC_ORDEM_VENDA")
        .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_ORDEM_VENDA"), QString(),
                             MainTable->fieldByName("ID_ORDEM_VENDA").value()));
}

// Switches the contract off for the item. Ticking disables its fields and, if the item is being
// edited, clears id and description; it does not put the item in edit by itself. Unticking enables
// the fields but does not bring back a contract already cleared. An item already shipped is left
// alone.
void TF_DigitacaoPedidoDetalheProduto::chkDesativarContratoClick() {
    if (!MainTable || MainTable->fieldByName("EXPEDIDO").asInteger() != 0) return;
    const bool desativa = chkDesativarContrato->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edtOrdemVenda, lblDescOrdemVenda, btnOrdemVenda})
        w->setEnabled(!desativa);
    if (desativa && editando(MainTable)) {
        MainTable->fieldByName("ID_ORDEM_VENDA").clear();
        MainTable->fieldByName("DESC_ORDEM_VENDA").clear();
    }
}

// Unlike the sales orders, the list of markets does not depend on the product, so the statement
// takes no parameters.
void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick() {
    if (!MainTable || !F_PesquisaGlobal5) return;
    edtDestinoAbate->setFocus();
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlDestinos), {}, 1, 2, 3, pgWordSearch, QString());
    if (!escolhido.isValid() || escolhido.isNull()) return;
    if (!editando(MainTable)) MainTable->edit();
    MainTable->fieldByName("ID_DESTINO_ABATE").setValue(escolhido);
    edtDestinoAbateExit();
}

// Checks the typed market and fetches its description. It also works on an item that is being
// browsed, putting it in edit only if something really has to change.
void TF_DigitacaoPedidoDetalheProduto::edtDestinoAbateExit() {
    if (!MainTable) return;
    db::Field& id = MainTable->fieldByName("ID_DESTINO_ABATE");
    db::Field& descricao = MainTable->fieldByName("DESCRICAO_DESTINO_ABATE");
    // Writes a field only when its content differs, so simply passing through the market field
    // does not open the item for editing. Value and nullness are compared separately, so that a
    // null and a value that compares equal to it still count as different.
    const auto poe = [&](db::Field& campo, const QVariant& v) {
        if (campo.value() == v && campo.isNull() == v.isNull()) return;
        if (!editando(MainTable)) MainTable->edit();
        campo.setValue(v);
    };
    // An empty market is valid: the description is cleared and no lookup or message follows.
    if (id.isNull() || id.asString().trimmed().isEmpty()) {
        poe(descricao, QVariant());
        return;
    }
    // The lookup accepts active markets only, so one that has since been made inactive is refused
    // when the field is left, even if the item already had it.
    const QVariant achado = BuscaValor(QStringLiteral("ZELTA_PEC.DESTINO_ABATE"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("ID_DESTINO_ABATE"), QStringLiteral("NVL(ATIVO,1) = 1 "),
                                       id.value());
    if (!achado.isValid() || achado.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Destino Abate não cadastrado ou inativo!"), ui::mtWarning, ui::mbOK);
        // Id and description are both cleared before the Abort, so the item does not keep a market
        // that was refused.
        poe(id, QVariant());
        poe(descricao, QVariant());
        throw Abort();
    }
    poe(descricao, achado);
}

} // namespace zelta
