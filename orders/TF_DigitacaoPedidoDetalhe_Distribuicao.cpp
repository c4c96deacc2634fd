// The order-entry window's store-network distribution: the check box, the
// "Distribuição Rede" page with "Destinos" and the grid of one column per
// store, the per-cell and per-row checks of the distributed total and the
// immediate write of each row. Also builds this part's controls (the
// negotiated-quantity group, the check box and the page) and wires the item
// page's price, cut and card buttons.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "orders/U_DigitacaoPedido_Regras.h"

#include "frame/U_DataModule_Library.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>
#include <QVBoxLayout>

namespace zelta {

namespace {

constexpr int kColunas = 50;

bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

// One row per item of the order with its 50 store columns; the statement is
// built from column numbers only.
QString sqlItemDistribuicaoRede() {
    QStringList colunas;
    for (int n = 1; n <= kColunas; ++n) {
        colunas << QStringLiteral("D.CODIGO_CLIENTE_%1, D.QUANTIDADE_%1").arg(n);
        if (n <= 15)
            colunas << QStringLiteral("(SELECT C.RAZAO_SOCIAL FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = "
                                      "D.CODIGO_CLIENTE_%1) RAZAO_SOCIAL_%1")
                           .arg(n);
        colunas << QStringLiteral("(SELECT C.NOME_FANTAZIA FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = "
                                  "D.CODIGO_CLIENTE_%1) NOME_FANTASIA_%1")
                       .arg(n);
    }
    QStringList soma;
    for (int n = 1; n <= kColunas; ++n) soma << QStringLiteral("NVL(D.QUANTIDADE_%1, 0)").arg(n);
    return QStringLiteral("SELECT /*PRG#270*/ D.ID_PEDIDO_DISTRIBUICAO_REDE, I.SEQUENCIAL_ITEM_PEDIDO, ") +
           colunas.join(QStringLiteral(",\n       ")) + QStringLiteral(",\n       ") + soma.join(QStringLiteral(" + ")) +
           QStringLiteral(R"( TOTAL_DISTRIBUIDO,
       PR.CODIGO_PRODUTO, PR.DESCRICAO,
       CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO)
            WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))
            ELSE NVL(I.QUANTIDADE, 0) END PESO_ITEM,
       CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO)
            WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 1)
            WHEN NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)) > 0
                 AND I.QUANTIDADE / NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)) >= 1
            THEN I.QUANTIDADE / NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))
            ELSE 1 END QUANTIDADE_ITEM,
       I.QUANTIDADE,
       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', I.TIPO_UNIDADE_MEDIDA) TIPO_UNIDADE_MEDIDA
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR, ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D
 WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND D.SEQUENCIAL_ITEM_PEDIDO (+) = I.SEQUENCIAL_ITEM_PEDIDO
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)");
}

QString sqlAtualizaDistribuicao() {
    QStringList sets;
    for (int n = 1; n <= kColunas; ++n) sets << QStringLiteral("QUANTIDADE_%1 = :QUANTIDADE_%1").arg(n);
    return QStringLiteral("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ID_PEDIDO_DISTRIBUICAO_REDE = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE");
}

QString nomeQuantidade(int n) { return QStringLiteral("QUANTIDADE_%1").arg(n); }

} // namespace

void TF_DigitacaoPedidoDetalhe::montaItensPrecosDistribuicao() {
    db::DataSource* pedido = FontePedido();

    // The negotiated quantity of a mix order, beside the item buttons.
    gbQtdeNegociadaMixProduto =
        new QGroupBox(QStringLiteral("Quantidade Negociada Por Pedido (Mix de Produtos)"), Tab_Produto);
    gbQtdeNegociadaMixProduto->setObjectName(QStringLiteral("gbQtdeNegociadaMixProduto"));
    auto* mix = new QHBoxLayout(gbQtdeNegociadaMixProduto);
    mix->addWidget(new QLabel(QStringLiteral("Quantidade Prevista"), gbQtdeNegociadaMixProduto));
    edtQuantidadePrevista = new ui::DBEdit(QStringLiteral("edtQuantidadePrevista"), gbQtdeNegociadaMixProduto);
    edtQuantidadePrevista->setDataSource(pedido);
    edtQuantidadePrevista->setDataField(QStringLiteral("QUANTIDADE_PREVISTA"));
    edtQuantidadePrevista->setMaximumWidth(90);
    mix->addWidget(edtQuantidadePrevista);
    mix->addWidget(new QLabel(QStringLiteral("Restante"), gbQtdeNegociadaMixProduto));
    txtRestanteMixProduto = new ui::DBText(QStringLiteral("txtRestanteMixProduto"), gbQtdeNegociadaMixProduto);
    txtRestanteMixProduto->setDataSource(pedido);
    txtRestanteMixProduto->setDataField(QStringLiteral("RESTANTE_MIX_PRODUTO"));
    mix->addWidget(txtRestanteMixProduto, 1);
    btnCalcular->setParent(gbQtdeNegociadaMixProduto);
    btnCalcular->setToolTip(QStringLiteral("Calcula Preço Mínimo para os itens do pedido"));
    mix->addWidget(btnCalcular);
    gbQtdeNegociadaMixProduto->hide();
    ckbDistribuicaoRede = new QCheckBox(QStringLiteral("Distribuição Rede"), Tab_Produto);
    ckbDistribuicaoRede->setObjectName(QStringLiteral("ckbDistribuicaoRede"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(gbQtdeNegociadaMixProduto, 1);
    linha->addWidget(ckbDistribuicaoRede);
    static_cast<QVBoxLayout*>(Tab_Produto->layout())->insertLayout(1, linha);
    ui::bindExit(edtQuantidadePrevista, this, [this](QObject*) { edtQuantidadePrevistaExit(); });
    ui::connect(ckbDistribuicaoRede, &QCheckBox::clicked, this, [this] { ckbDistribuicaoRedeClick(); });

    // The minimum price of each item, shown only while prices may be released below it.
    ui::GridColumn* minimo = cxGridItens->addColumn(QStringLiteral("cxGridItensPRECO_MINIMO"), QStringLiteral("PRECO_MINIMO"),
                                                    QStringLiteral("Preço Mínimo"), 85);
    minimo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    minimo->setVisible(false);

    // "Distribuição Rede": the stores' columns of each item.
    tabDistribuicaoRede = new QWidget(PageControl1);
    tabDistribuicaoRede->setObjectName(QStringLiteral("tabDistribuicaoRede"));
    auto* dist = new QVBoxLayout(tabDistribuicaoRede);
    btnDestinos = new QPushButton(QStringLiteral("Destinos"), tabDistribuicaoRede);
    btnDestinos->setObjectName(QStringLiteral("btnDestinos"));
    btnDestinos->setToolTip(QStringLiteral("Adicionar Clientes Distribuição"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(btnDestinos);
    topo->addStretch(1);
    dist->addLayout(topo);
    Q_ItemDistribuicaoRede.sql().setText(sqlItemDistribuicaoRede());
    Q_ItemDistribuicaoRede.setCachedUpdates(true);
    UPD_ItemDistribuicaoRede.modifySQL().setText(sqlAtualizaDistribuicao());
    Q_ItemDistribuicaoRede.setUpdateObject(&UPD_ItemDistribuicaoRede);
    Q_ItemDistribuicaoRede.beforePost = [this](db::DataSet&) {
        if (!Q_ItemDistribuicaoRedeBeforePost()) throw Abort();
    };
    Q_ItemDistribuicaoRede.afterPost = [this](db::DataSet&) {
        // Each posted row reaches its distribution row at once.
        if (!Q_ItemDistribuicaoRede.updatesPending()) return;
        db::Transaction transacao(Q_ItemDistribuicaoRede.database());
        Q_ItemDistribuicaoRede.applyUpdates();
        transacao.commit();
        Q_ItemDistribuicaoRede.commitUpdates();
    };
    cxGridDistribuicaoRede = new ui::DataGrid(QStringLiteral("cxGridDistribuicaoRede"), tabDistribuicaoRede);
    cxGridDistribuicaoRede->setStyles(EstiloGrade());
    const int produto = cxGridDistribuicaoRede->addBand(QStringLiteral("Item"));
    const int distribuicao = cxGridDistribuicaoRede->addBand(QStringLiteral("Distribuição"));
    // The item's own columns under its band; the row's id, hidden, opens the stores' band.
    const ui::ColumnSpec fixas[] = {
        // clang-format off
        {.name = "cxGridDistribuicaoRedeDBBTVCODIGO_PRODUTO", .field = "CODIGO_PRODUTO", .caption = "Produto", .width = 61, .readOnly = true, .band = produto},
        {.name = "cxGridDistribuicaoRedeDBBTVDESCRICAO", .field = "DESCRICAO", .caption = "Descrição", .width = 205, .readOnly = true, .band = produto},
        {.name = "cxGridDistribuicaoRedeDBBTVQUANTIDADE_ITEM", .field = "QUANTIDADE_ITEM", .caption = "Qtde", .width = 74, .readOnly = true, .band = produto, .valueKind = ui::ValueKind::Quantity},
        {.name = "cxGridDistribuicaoRedeDBBTVPESO_ITEM", .field = "PESO_ITEM", .caption = "Peso", .width = 78, .readOnly = true, .band = produto, .valueKind = ui::ValueKind::Weight},
        {.name = "cxGridDistribuicaoRedeDBBTVTIPO_UNIDADE_MEDIDA", .field = "TIPO_UNIDADE_MEDIDA", .caption = "Und.", .width = 29, .readOnly = true, .band = produto},
        {.name = "cxGridDistribuicaoRedeDBBTVTOTAL_DISTRIBUIDO", .field = "TOTAL_DISTRIBUIDO", .caption = "Total   Distribuido", .width = 84, .readOnly = true, .band = produto, .valueKind = ui::ValueKind::Quantity},
        {.name = "cxGridDistribuicaoRedeDBBTVID", .field = "ID_PEDIDO_DISTRIBUICAO_REDE", .caption = nullptr, .width = 0, .hidden = true, .band = distribuicao},
        // clang-format on
    };
    cxGridDistribuicaoRede->addColumns(fixas);
    for (int n = 1; n <= kColunas; ++n) {
        ui::GridColumn* c = cxGridDistribuicaoRede->addColumn(
            QStringLiteral("cxGridDistribuicaoRedeDBBTVQUANTIDADE_%1").arg(n), nomeQuantidade(n), QString(), 100);
        c->setBand(distribuicao);
        c->setAlignment(Qt::AlignCenter);
        c->setValueKind(ui::ValueKind::Quantity);
        c->setVisible(false);
    }
    cxGridDistribuicaoRede->setDataSource(&DS_ItemDistribuicaoRede);
    // The stores' quantities stand out in light yellow.
    cxGridDistribuicaoRede->onDrawCell = [](ui::GridCell& cell) {
        if (!cell.selected && cell.column && cell.column->fieldName().startsWith(QStringLiteral("QUANTIDADE_")))
            cell.background = QColor(255, 255, 128);
    };
    // One check for all 50 store columns: the row's total may not pass the item's quantity.
    cxGridDistribuicaoRede->onValidateCell = [this](ui::GridColumn* coluna, const QString& texto, QString& erro) {
        const QString campo = coluna ? coluna->fieldName() : QString();
        if (!campo.startsWith(QStringLiteral("QUANTIDADE_"))) return;
        bool ok = false;
        const int n = campo.mid(11).toInt(&ok);
        if (!ok) return;
        const core::Decimal total = calculaTotalDistribuido(texto, n);
        if (total > Q_ItemDistribuicaoRede.fieldByName("QUANTIDADE").asDecimal())
            erro = QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar a "
                                  "quantidade do pedido. Por favor verifique.");
    };
    // A typed value is posted (and written) at once.
    QObject::connect(
        cxGridDistribuicaoRede->view()->model(), &QAbstractItemModel::dataChanged, this,
        [this] {
            ui::runGuarded(this, [this] {
                if (editando(Q_ItemDistribuicaoRede)) Q_ItemDistribuicaoRede.post();
            });
        },
        Qt::QueuedConnection);
    dist->addWidget(cxGridDistribuicaoRede, 1);
    PageControl1->addTab(tabDistribuicaoRede, QStringLiteral("Distribuição Rede"));
    PageControl1->setTabVisible(PageControl1->indexOf(tabDistribuicaoRede), false);
    ui::bindClick(btnDestinos, this, [this](QObject*) { btnDestinosClick(); });
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == tabDistribuicaoRede) montaGradeDistribuicao();
    });

    // The item page's buttons of prices, cuts and card payments.
    ui::bindClick(btnCalcular, this, [this](QObject*) { btnCalcularClick(); });
    ui::bindClick(btnListaCortesProdutos, this, [this](QObject*) { btnListaCortesProdutosClick(); });
    ui::bindClick(btnCortarProdutoPedido, this, [this](QObject*) { btnCortarProdutoPedidoClick(); });
    ui::bindClick(btnSituacaoPagamento, this, [this](QObject*) { btnSituacaoPagamentoClick(); });
    ui::connect(ZozazoDBDateTimeEdit1, &QLineEdit::textEdited, this, [this] {
        if (MainTable && editando(*MainTable)) MainTable->updateRecord();
        ZozazoDBDateTimeEdit1PropertiesChange();
    });
    onCloseQuery = [this](QObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

void TF_DigitacaoPedidoDetalhe::preparaItensPrecosDistribuicao() {
    // An order with a delivery date shows its box ticked, so that closing keeps the date.
    if (!Campo("DATA_ENTREGA").isNull()) CheckBox1->setChecked(true);
    AtualizaQuantidadeNegociada();
    AtualizaPrecoMinimoGrid();
    HabilitaCondicaoPagamento();
}

void TF_DigitacaoPedidoDetalhe::colunasDistribuicaoEditaveis(bool editaveis) {
    for (int n = 1; n <= kColunas; ++n) cxGridDistribuicaoRede->columnByField(nomeQuantidade(n))->setReadOnly(!editaveis);
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick() {
    if (!ckbDistribuicaoRede->isEnabled()) return;
    db::Query& p = Pedido();
    const bool marcada = ckbDistribuicaoRede->isChecked();
    if (editando(p)) p.fieldByName("DISTRIBUICAO_REDE").setValue(marcada ? 1 : 0);
    PageControl1->setTabVisible(PageControl1->indexOf(tabDistribuicaoRede), marcada);
    if (marcada)
        Q_ItemDistribuicaoRede.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
    else
        Q_ItemDistribuicaoRede.close();
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick() {
    db::Query& p = Pedido();
    if (editando(p)) {
        Grava();
        if (p.state() == db::State::Browse) p.edit();
    }
    auto* lojas = new TF_DigitacaoPedidoDetalhesRedeLojas(this, Campo("SEQUENCIAL_PEDIDO").toDouble());
    // The dialog goes and the grid is rebuilt even when the dialog fails.
    auto depois = qScopeGuard([&] {
        lojas->free();
        montaGradeDistribuicao();
    });
    lojas->showModal();
}

void TF_DigitacaoPedidoDetalhe::PreparaDistribuicaoRede() {
    const QVariant pedido = Campo("SEQUENCIAL_PEDIDO");
    db::Query exec(DataBaseName());
    db::Transaction transacao(exec.database());
    exec.sql().setText(QStringLiteral(
        "BEGIN\n"
        "  INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)\n"
        "  SELECT ZELTA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO I\n"
        "   WHERE I.SEQUENCIAL_PEDIDO = :P AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
        "                                                   WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO);\n"
        "END;"));
    exec.paramByName(QStringLiteral("P")).setValue(pedido);
    exec.execSql();
    if (Campo("SITUACAO").toString() != u"C") {
        // Every item carries the same store in column n: the first one found among the order's rows.
        QStringList primeiros;
        for (int n = 1; n <= kColunas; ++n) primeiros << QStringLiteral("MIN(D.CODIGO_CLIENTE_%1)").arg(n);
        db::Query localiza(DataBaseName(), QStringLiteral("Q_LocalizaColuna"));
        localiza.open(QStringLiteral("SELECT ") + primeiros.join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D, ZELTA_VEN.ITEM_PEDIDO I "
                                         "WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO "
                                         "AND I.SEQUENCIAL_PEDIDO = :P"),
                      {{QStringLiteral("P"), pedido}});
        for (int n = 1; !localiza.isEmpty() && n <= kColunas; ++n) {
            const QVariant loja = localiza.fields().at(n - 1)->value();
            if (loja.isNull()) continue;
            exec.sql().setText(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_%1 = :LOJA "
                                              "WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM "
                                              "ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P)")
                                   .arg(n));
            exec.paramByName(QStringLiteral("LOJA")).setValue(loja);
            exec.paramByName(QStringLiteral("P")).setValue(pedido);
            exec.execSql();
        }
    }
    transacao.commit();
}

void TF_DigitacaoPedidoDetalhe::montaGradeDistribuicao() {
    PreparaDistribuicaoRede();
    Q_ItemDistribuicaoRede.close();
    Q_ItemDistribuicaoRede.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
    for (int n = 1; n <= kColunas; ++n) cxGridDistribuicaoRede->columnByField(nomeQuantidade(n))->setVisible(false);
    larguraBandaDistribuicao = 0;
    int mostradas = 0;
    if (Q_ItemDistribuicaoRede.active() && !Q_ItemDistribuicaoRede.isEmpty()) {
        Q_ItemDistribuicaoRede.first();
        for (int n = 1; n <= kColunas; ++n) {
            const QVariant loja = Q_ItemDistribuicaoRede.fieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n)).value();
            if (loja.isNull()) continue;
            ui::GridColumn* c = cxGridDistribuicaoRede->columnByField(nomeQuantidade(n));
            c->setCaption(pedidos::TituloColunaLoja(
                loja, Q_ItemDistribuicaoRede.fieldByName(QStringLiteral("NOME_FANTASIA_%1").arg(n)).asString()));
            c->setWidth(80);
            c->setVisible(true);
            ++mostradas;
        }
    }
    if (mostradas > 0) larguraBandaDistribuicao = 80 * mostradas;
    cxGridDistribuicaoRede->view()->header()->setMinimumHeight(32);
}

core::Decimal TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const QVariant& novoValor, int coluna) {
    if (!Q_ItemDistribuicaoRede.active() || Q_ItemDistribuicaoRede.isEmpty()) return core::Decimal();
    QList<QVariant> quantidades;
    for (int n = 1; n <= kColunas; ++n) quantidades << Q_ItemDistribuicaoRede.fieldByName(nomeQuantidade(n)).value();
    return pedidos::TotalDistribuido(quantidades, novoValor, coluna);
}

bool TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost() {
    // A store takes goods or none: a negative line would hide a surplus in another store's.
    for (int n = 1; n <= kColunas; ++n) {
        db::Field& loja = Q_ItemDistribuicaoRede.fieldByName(nomeQuantidade(n));
        if (loja.isNull() || !loja.asDecimal().isNegative()) continue;
        ui::Dialogs::messageDlg(
            QStringLiteral("Operação não permitida! A quantidade distribuída não pode ser negativa. "
                           "Valor informado: ") +
                core::decimalToStr(loja.asDecimal()) + QStringLiteral(". Por favor verifique."),
            ui::mtError, ui::mbOK);
        return false;
    }
    const core::Decimal total = calculaTotalDistribuido(QVariant(), 0);
    if (Q_ItemDistribuicaoRede.fieldByName("QUANTIDADE").asDecimal() < total) {
        ui::Dialogs::messageDlg(QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar "
                                               "a quantidade do pedido. Por favor verifique."),
                                ui::mtError, ui::mbOK);
        return false;
    }
    Q_ItemDistribuicaoRede.fieldByName("TOTAL_DISTRIBUIDO").setAsDecimal(total);
    return true;
}

} // namespace zelta
