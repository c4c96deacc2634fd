/*
 * Builds the window for typing one order item and keeps its controls in step with the order that
 * opened it. The constructor lays out tabs and fields bound to the order window's item source,
 * then wires the handlers. FormShow decides what the clerk may see and change, from the order's
 * state, the company's parameters and the user's rights, and it runs again for the next item after
 * B_NovoClick has saved one. Saving goes through B_NovoClick or B_GravaClick, which share the
 * Gravou and salvando_ flags, while B_SairClick drops what is still pending.
 */
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Convert.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelta {

// Only builds and wires; whatever depends on the current item or on rights is left to FormShow.
// The pedido argument is dereferenced right away for its item source, so it can't be null here,
// even though later methods test pedido_.
TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe* pedido)
    : TF_DetailGrid5(pedido),
      Q_TabelaPreco(DataBaseName(), QStringLiteral("Q_TabelaPreco")),
      Q_Estoque_venda(DataBaseName(), QStringLiteral("Q_Estoque_venda")),
      Q_Disponibilidade(DataBaseName(), QStringLiteral("Q_Disponibilidade")),
      Q_ItemPedidoExportacao(DataBaseName(), QStringLiteral("Q_ItemPedidoExportacao")),
      DS_ItemPedidoExportacao(QStringLiteral("DS_ItemPedidoExportacao"), &Q_ItemPedidoExportacao),
      Q_ReservaPallet(DataBaseName(), QStringLiteral("Q_ReservaPallet")),
      Q_ReservaCaixa(DataBaseName(), QStringLiteral("Q_ReservaCaixa")),
      Q_Reserva(DataBaseName(), QStringLiteral("Q_Reserva")),
      DS_ReservaPallet(QStringLiteral("DS_ReservaPallet"), &Q_ReservaPallet),
      DS_ReservaCaixa(QStringLiteral("DS_ReservaCaixa"), &Q_ReservaCaixa),
      Q_CriterioExpedicao(DataBaseName(), QStringLiteral("Q_CriterioExpedicao")),
      UPD_CriterioExpedicao(QStringLiteral("UPD_CriterioExpedicao")),
      DS_CriterioExpedicao(QStringLiteral("DS_CriterioExpedicao"), &Q_CriterioExpedicao),
      pedido_(pedido) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheProduto"));
    setCaption(QStringLiteral("Detalhe Itens"));
    // Bound controls point at the order window's own item source, so what is typed here lands in
    // the order's item dataset.
    db::DataSource* itens = &pedido->DS_Item_Pedido;
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Takes the tab pointer by reference so that the member is set at once and can serve as a
    // layout parent below. Titles go through fromUtf8 because of their accents; the object names
    // are plain ASCII.
    const auto aba = [&](QWidget*& tab, const char* nome, const char* titulo) {
        tab = new QWidget(PageControl);
        tab->setObjectName(QString::fromLatin1(nome));
        PageControl->addTab(tab, QString::fromUtf8(titulo));
    };
    aba(TabGeral, "TabGeral", "Geral");
    aba(TabCriterioExpedicao, "TabCriterioExpedicao", "Critério Expedição");
    aba(TabCriterioFaturamento, "TabCriterioFaturamento", "Critério Faturamento");
    aba(TabObservacao, "TabObservacao", "Observação");
    aba(TabExportacao, "TabExportacao", "Exportação");
    auto* g = new QGridLayout(TabGeral);
    const auto texto = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(QString::fromLatin1(nome), TabGeral);
        t->setDataSource(itens);
        t->setDataField(QString::fromLatin1(campo));
        return t;
    };
    // The parent is a parameter because a field placed on a panel has to hide and show with that
    // panel.
    const auto edicao = [&](const char* nome, const char* campo, QWidget* pai) {
        auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
        e->setDataSource(itens);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(120);
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("Produto"), TabGeral), 0, 0);
    Codigo_Produto = edicao("Codigo_Produto", "CODIGO_PRODUTO", TabGeral);
    g->addWidget(Codigo_Produto, 0, 1);
    btnProduto = new QPushButton(QStringLiteral("..."), TabGeral);
    btnProduto->setObjectName(QStringLiteral("btnProduto"));
    btnProduto->setMaximumWidth(30);
    g->addWidget(btnProduto, 0, 2);
    g->addWidget(texto("DBText_Descricao", "NOME"), 0, 3);
    rgTipoUnidade = new ui::DBRadioGroup(QStringLiteral("rgTipoUnidade"), QStringLiteral("Tipo de Medida"), TabGeral);
    // Captions and stored values pair up by position: "Quilos" writes "P", not "Q". FormShow and
    // dbRgTipoUnidadeMedidaExit compare against these codes, so a changed code must change there
    // too.
    rgTipoUnidade->setItems({QStringLiteral("Unidade"), QStringLiteral("Quilos")},
                            {QStringLiteral("U"), QStringLiteral("P")});
    rgTipoUnidade->setDataSource(itens);
    rgTipoUnidade->setDataField(QStringLiteral("UNIDADE"));
    g->addWidget(rgTipoUnidade, 1, 0, 1, 2);
    rgFormaExpedicao =
        new ui::DBRadioGroup(QStringLiteral("rgFormaExpedicao"), QStringLiteral("Forma de Expedição"), TabGeral);
    // "Manual" is stored as "B" and "Leitor" as "L". MostraQuantidadeAuxiliar tests for "B", and
    // FormShow tests for "L" when it decides whether to show the stock boxes.
    rgFormaExpedicao->setItems({QStringLiteral("Leitor"), QStringLiteral("Manual")},
                               {QStringLiteral("L"), QStringLiteral("B")});
    rgFormaExpedicao->setDataSource(itens);
    rgFormaExpedicao->setDataField(QStringLiteral("MODO_EMBARQUE"));
    g->addWidget(rgFormaExpedicao, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), TabGeral), 2, 0);
    edtQuantidade = edicao("edtQuantidade", "QUANTIDADE", TabGeral);
    {
        // The quantity reads in the item's unit ("UNIDADE" or "QUILOS").
        auto* q = new QHBoxLayout;
        q->addWidget(edtQuantidade);
        q->addWidget(texto("DBText_DescUnidade", "DESC_UNIDADE"));
        g->addLayout(q, 2, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Valor Unitário"), TabGeral), 3, 0);
    edtValorUnitario = edicao("edtValorUnitario", "VALOR_UNITARIO", TabGeral);
    g->addWidget(edtValorUnitario, 3, 1);
    // The discount is kept by the item but not typed here: the line's right only enables it.
    auto* lblDesconto = new QLabel(QStringLiteral("Desconto %"), TabGeral);
    g->addWidget(lblDesconto, 5, 2);
    edtDesconto = edicao("edtDesconto", "DESCONTO", TabGeral);
    g->addWidget(edtDesconto, 5, 3);
    // The pair sits in the same grid cells as pnlCampanha, so showing both at once would draw one
    // over the other.
    lblDesconto->setVisible(false);
    edtDesconto->setVisible(false);
    pnlCampanha = new QWidget(TabGeral);
    pnlCampanha->setObjectName(QStringLiteral("pnlCampanha"));
    auto* cf = new QHBoxLayout(pnlCampanha);
    cf->setContentsMargins(0, 0, 0, 0);
    cf->addWidget(new QLabel(QStringLiteral("Campanha FIFO"), pnlCampanha));
    edtI_CamanhaFIFO = edicao("edtI_CamanhaFIFO", "ID_CAMPANHA_FIFO", pnlCampanha);
    edtI_CamanhaFIFO->setMaximumWidth(70);
    cf->addWidget(edtI_CamanhaFIFO);
    B_Campanha = new QPushButton(QStringLiteral("..."), pnlCampanha);
    B_Campanha->setObjectName(QStringLiteral("B_Campanha"));
    B_Campanha->setMaximumWidth(30);
    cf->addWidget(B_Campanha);
    lblDescricaoCampanha = new ui::DBText(QStringLiteral("lblDescricaoCampanha"), pnlCampanha);
    lblDescricaoCampanha->setDataSource(itens);
    lblDescricaoCampanha->setDataField(QStringLiteral("DESCRICAO_CAMPANHA"));
    cf->addWidget(lblDescricaoCampanha, 1);
    pnlCampanha->setVisible(false);
    g->addWidget(pnlCampanha, 5, 2, 1, 2);
    pnlComissao = new QWidget(TabGeral);
    pnlComissao->setObjectName(QStringLiteral("pnlComissao"));
    auto* cm = new QGridLayout(pnlComissao);
    cm->setContentsMargins(0, 0, 0, 0);
    cm->addWidget(new QLabel(QStringLiteral("Comissão"), pnlComissao), 0, 0);
    edtComissao = edicao("edtComissao", "COMISSAO", pnlComissao);
    cm->addWidget(edtComissao, 0, 1);
    g->addWidget(pnlComissao, 6, 2, 1, 2);
    lb_descricao_preco = new QLabel(TabGeral);
    lb_descricao_preco->setObjectName(QStringLiteral("lb_descricao_preco"));
    g->addWidget(lb_descricao_preco, 3, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Total"), TabGeral), 4, 0);
    lblTotal = new QLabel(TabGeral);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    g->addWidget(lblTotal, 4, 1);
    // A re-billing order takes the quantity the returned goods were shipped in.
    pnlRefaturamento = new QWidget(TabGeral);
    pnlRefaturamento->setObjectName(QStringLiteral("pnlRefaturamento"));
    auto* r = new QGridLayout(pnlRefaturamento);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(new QLabel(QStringLiteral("Qtde. Expedida"), pnlRefaturamento), 0, 0);
    edtQuantidadeExpedida = edicao("edtQuantidadeExpedida", "QUANTIDADE_EXPEDIDO", pnlRefaturamento);
    r->addWidget(edtQuantidadeExpedida, 0, 1);
    g->addWidget(pnlRefaturamento, 5, 0, 1, 3);
    pnlItemCliente = new QWidget(TabGeral);
    pnlItemCliente->setObjectName(QStringLiteral("pnlItemCliente"));
    auto* c = new QGridLayout(pnlItemCliente);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(new QLabel(QStringLiteral("Item Pedido Cliente"), pnlItemCliente), 0, 0);
    c->addWidget(edicao("edtItemPedidoCliente", "CODIGO_ITEM_PEDIDO_CLIENTE", pnlItemCliente), 0, 1);
    c->addWidget(new QLabel(QStringLiteral("Produto Cliente"), pnlItemCliente), 0, 2);
    c->addWidget(edicao("edtCodigoProdutoCliente", "CODIGO_PRODUTO_CLIENTE", pnlItemCliente), 0, 3);
    g->addWidget(pnlItemCliente, 6, 0, 1, 4);
    pnlDesativarValidacao = new QWidget(TabGeral);
    pnlDesativarValidacao->setObjectName(QStringLiteral("pnlDesativarValidacao"));
    auto* d = new QVBoxLayout(pnlDesativarValidacao);
    d->setContentsMargins(0, 0, 0, 0);
    chkDesativarContrato = new ui::DBCheckBox(QStringLiteral("chkDesativarContrato"),
                                              QStringLiteral("Desativar Validação da Ordem de Venda"),
                                              pnlDesativarValidacao);
    chkDesativarContrato->setDataSource(itens);
    chkDesativarContrato->setDataField(QStringLiteral("DESATIVAR_CONTRATO"));
    chkDesativarContrato->valueChecked = QStringLiteral("1");
    chkDesativarContrato->valueUnchecked = QStringLiteral("0");
    d->addWidget(chkDesativarContrato);
    // Qt sends clicked for a user's action but not when the box is set by code, so loading an item
    // doesn't run the handler.
    ui::connect(chkDesativarContrato, &QCheckBox::clicked, this, [this] { chkDesativarContratoClick(); });
    g->addWidget(pnlDesativarValidacao, 7, 0, 1, 4);
    pnlBotoesExportacao = new QWidget(TabGeral);
    pnlBotoesExportacao->setObjectName(QStringLiteral("pnlBotoesExportacao"));
    pnlTabelaPreco = new QWidget(TabGeral);
    pnlTabelaPreco->setObjectName(QStringLiteral("pnlTabelaPreco"));
    auto* t = new QGridLayout(pnlTabelaPreco);
    t->setContentsMargins(0, 0, 0, 0);
    t->addWidget(new QLabel(QStringLiteral("Tabela Preço"), pnlTabelaPreco), 0, 0);
    // A plain combo, not bound to the item: each entry carries its price table's key as item data,
    // which FormShow reads with currentData().
    cmbTabelaPreco = new QComboBox(pnlTabelaPreco);
    cmbTabelaPreco->setObjectName(QStringLiteral("cmbTabelaPreco"));
    cmbTabelaPreco->setMinimumWidth(260);
    t->addWidget(cmbTabelaPreco, 0, 1);
    t->setColumnStretch(2, 1);
    g->addWidget(pnlTabelaPreco, 8, 0, 1, 4);
    lbDescMedia = new QLabel(QStringLiteral("Unidade Média :"), TabGeral);
    lbDescMedia->setObjectName(QStringLiteral("lbDescMedia"));
    g->addWidget(lbDescMedia, 4, 2);
    lbMedia = new QLabel(QStringLiteral("0"), TabGeral);
    lbMedia->setObjectName(QStringLiteral("lbMedia"));
    g->addWidget(lbMedia, 4, 3);
    gbEstoqueVirtual = new QGroupBox(QStringLiteral("Estoque Comercial"), TabGeral);
    gbEstoqueVirtual->setObjectName(QStringLiteral("gbEstoqueVirtual"));
    auto* e = new QGridLayout(gbEstoqueVirtual);
    e->addWidget(new QLabel(QStringLiteral("Volumes"), gbEstoqueVirtual), 0, 0);
    lblVolumesEstoque = new QLabel(gbEstoqueVirtual);
    lblVolumesEstoque->setObjectName(QStringLiteral("lblVolumesEstoque"));
    e->addWidget(lblVolumesEstoque, 0, 1);
    e->addWidget(new QLabel(QStringLiteral("Quantidade"), gbEstoqueVirtual), 1, 0);
    lblQuantidadeEstoque = new QLabel(gbEstoqueVirtual);
    lblQuantidadeEstoque->setObjectName(QStringLiteral("lblQuantidadeEstoque"));
    e->addWidget(lblQuantidadeEstoque, 1, 1);
    btnAtualizaEstoque = new QPushButton(QStringLiteral("Atualizar"), gbEstoqueVirtual);
    btnAtualizaEstoque->setObjectName(QStringLiteral("btnAtualizaEstoque"));
    btnAtualizaEstoque->setToolTip(QStringLiteral("Atualizar Situação do Cliente"));
    e->addWidget(btnAtualizaEstoque, 0, 2, 2, 1);
    lblVolumesEstoque->setMinimumWidth(110);
    lblQuantidadeEstoque->setMinimumWidth(110);
    g->addWidget(gbEstoqueVirtual, 2, 2, 2, 2);
    CriaCota(g);
    // The auxiliary quantity a category that moves stock by it asks of an item shipped by hand.
    pnlQuantidadeAuxiliar = new QWidget(TabGeral);
    pnlQuantidadeAuxiliar->setObjectName(QStringLiteral("pnlQuantidadeAuxiliar"));
    auto* qa = new QHBoxLayout(pnlQuantidadeAuxiliar);
    qa->setContentsMargins(0, 0, 0, 0);
    qa->addWidget(new QLabel(QStringLiteral("Qtde. Auxiliar"), pnlQuantidadeAuxiliar));
    qa->addWidget(edicao("edtQuantidadeAuxiliar", "QUANTIDADE_AUXILIAR", pnlQuantidadeAuxiliar));
    pnlQuantidadeAuxiliar->setVisible(false);
    g->addWidget(pnlQuantidadeAuxiliar, 9, 0, 1, 2);
    g->setColumnStretch(3, 1);
    // Row 10 holds no widget and takes the spare height, which keeps the rows above packed at the
    // top. A new row of fields means moving this stretch down.
    g->setRowStretch(10, 1);
    // Export data of an export order's item.
    auto* x = new QGridLayout(TabExportacao);
    x->addWidget(new QLabel(QStringLiteral("Quantidade"), TabExportacao), 0, 0);
    lblQuantidadeExportacao = new QLabel(TabExportacao);
    lblQuantidadeExportacao->setObjectName(QStringLiteral("lblQuantidadeExportacao"));
    x->addWidget(lblQuantidadeExportacao, 0, 1);
    x->addWidget(new QLabel(QStringLiteral("Drawnback"), TabExportacao), 1, 0);
    x->addWidget(edicao("edtDrawnback", "NUMERO_DRAWNBACK", TabExportacao), 1, 1);
    gbNotaReferenciada =
        new QGroupBox(QStringLiteral("Nota Entrada Referenciada (Exportação Indireta)"), TabExportacao);
    gbNotaReferenciada->setObjectName(QStringLiteral("gbNotaReferenciada"));
    auto* n = new QVBoxLayout(gbNotaReferenciada);
    grdNotaReferenciada = new ui::DataGrid(QStringLiteral("grdNotaReferenciada"), gbNotaReferenciada);
    // The grid only displays; the linked notes are changed through the three buttons built below.
    grdNotaReferenciada->setReadOnly(true);
    grdNotaReferenciada->setDataSource(&DS_ItemPedidoExportacao);
    grdNotaReferenciada->addColumn(QStringLiteral("colEspecie"), QStringLiteral("ESPECIE"), QStringLiteral("Espécie"));
    grdNotaReferenciada->addColumn(QStringLiteral("colSerie"), QStringLiteral("SERIE"), QStringLiteral("Série"));
    grdNotaReferenciada->addColumn(QStringLiteral("colDocumento"), QStringLiteral("NOTA_ENTRADA"),
                                   QStringLiteral("Documento"));
    grdNotaReferenciada->addColumn(QStringLiteral("colFornecedor"), QStringLiteral("FORNECEDOR"),
                                   QStringLiteral("Fornecedor"));
    grdNotaReferenciada->addColumn(QStringLiteral("colEmissao"), QStringLiteral("DATA_ENTRADA"),
                                   QStringLiteral("Emissão"));
    grdNotaReferenciada->addColumn(QStringLiteral("colQtdCompra"), QStringLiteral("QUANTIDADE"),
                                   QStringLiteral("Qtd. Compra"));
    grdNotaReferenciada->addColumn(QStringLiteral("colQtdExportada"), QStringLiteral("QUANTIDADE_EXPORTADA"),
                                   QStringLiteral("Qtd. Exportada"));
    grdNotaReferenciada->addColumn(QStringLiteral("colNumeroRE"), QStringLiteral("NUMERO_RE"),
                                   QStringLiteral("Nro. RE"));
    n->addWidget(grdNotaReferenciada);
    auto* botoesNota = new QHBoxLayout;
    using J = TF_DigitacaoPedidoDetalheProduto;
    // One row for each button, with the member function it runs, so a further button needs only a
    // further row.
    const struct {
        const char* nome;
        const char* titulo;
        const char* dica;
        void (J::*acao)();
    } kBotoesNota[] = {
        {"btnIncluiNota", "Incluir", "Inclui Nota Referenciada", &J::IncluiNotaExportacao},
        {"btnAlteraNota", "Alterar", "Altera Nota Relacionada de exportação", &J::AlteraNotaExportacao},
        {"btnExcluiNota", "Excluir", "Exclui Nota Relacionada de Exportação", &J::ExcluiNotaExportacao},
    };
    for (const auto& b : kBotoesNota) {
        auto* botao = new QPushButton(QString::fromUtf8(b.titulo), gbNotaReferenciada);
        botao->setObjectName(QString::fromLatin1(b.nome));
        botao->setToolTip(QString::fromUtf8(b.dica));
        // The member pointer is copied into the lambda. Capturing b by reference would leave it
        // dangling, since the table is a local of the constructor and the click comes long after.
        ui::connect(botao, &QPushButton::clicked, this, [this, acao = b.acao] { (this->*acao)(); });
        botoesNota->addWidget(botao);
    }
    botoesNota->addStretch(1);
    n->addLayout(botoesNota);
    x->addWidget(gbNotaReferenciada, 2, 0, 1, 3);
    x->setColumnStretch(2, 1);
    x->setRowStretch(2, 1);
    PreparaConsultas();
    PreparaExportacao();
    auto* o = new QVBoxLayout(TabObservacao);
    auto* memo = new ui::DBMemo(QStringLiteral("mmObservacao"), TabObservacao);
    memo->setDataSource(itens);
    memo->setDataField(QStringLiteral("OBSERVACAO"));
    o->addWidget(memo);
    CriaCriterioExpedicao();
    CriaCriterioFaturamento();
    CriaReservas();
    ClientLayout()->addWidget(PageControl, 1);
    // textEdited comes from typing only, not from text set by code, so the total isn't
    // recalculated while an item loads. That is why FormShow calls AtualizaTotal itself at its
    // end.
    for (ui::DBEdit* e : {edtQuantidade, edtValorUnitario})
        ui::connect(e, &QLineEdit::textEdited, this, [this] { AtualizaTotal(); });
    ui::connect(btnProduto, &QPushButton::clicked, this, [this] { B_ProdutoClick(); });
    ui::bindEnter(Codigo_Produto, this, [this](QObject*) { Codigo_ProdutoEnter(); });
    // F3 does what the "..." button does, but only while that button is enabled; otherwise the
    // keyboard would get round the lock on an existing item's product.
    ui::bindKeyDown(Codigo_Produto, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && btnProduto->isEnabled()) ui::performClick(btnProduto);
    });
    // editingFinished is sent on Enter as well as on loss of focus, so this handler can run while
    // the cursor is still in the field.
    ui::connect(Codigo_Produto, &QLineEdit::editingFinished, this, [this] { Codigo_ProdutoExit(); });
    ui::bindEnter(edtQuantidade, this, [this](QObject*) { DBEdit2Enter(); });
    ui::bindExit(edtQuantidade, this, [this](QObject*) { DBEdit2Exit(); });
    ui::bindExit(edtValorUnitario, this, [this](QObject*) { DBEdit3Exit(); });
    ui::bindExit(edtDesconto, this, [this](QObject*) { DBEdit5Exit(); });
    ui::bindKeyPress(edtDesconto, this, [this](QObject*, QChar& tecla) {
        if (tecla == QChar(13)) AvancaProximoItem(true);
    });
    ui::bindExit(edtComissao, this, [this](QObject*) { DBEdit1Exit(); });
    ui::connect(B_Campanha, &QPushButton::clicked, this, [this] { B_CampanhaClick(); });
    ui::bindExit(edtI_CamanhaFIFO, this, [this](QObject*) { edtI_CamanhaFIFOExit(); });
    ui::bindKeyDown(edtI_CamanhaFIFO, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && B_Campanha->isEnabled()) ui::performClick(B_Campanha);
    });
    // The radio group's inner button group is looked up to reach idClicked, which reports clicks
    // and not values set by code. Loading an item in kilos therefore doesn't wipe its quantity.
    if (auto* tipos = rgTipoUnidade->findChild<QButtonGroup*>())
        ui::connect(tipos, &QButtonGroup::idClicked, this, [this] {
            // A quantity typed in the other measure means nothing in this one.
            if (MainTable && (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert))
                MainTable->fieldByName("QUANTIDADE").clear();
            CalculaMedias();
        });
    ui::bindContainerExit(rgTipoUnidade, this, [this] { dbRgTipoUnidadeMedidaExit(); });
    // The export tab's quantity follows the item each time the clerk changes page.
    ui::connect(PageControl, &QTabWidget::currentChanged, this, [this] { AtualizaQuantidadeExportacao(); });
    if (auto* modos = rgFormaExpedicao->findChild<QButtonGroup*>())
        ui::connect(modos, &QButtonGroup::idClicked, this, [this] { MostraQuantidadeAuxiliar(); });
    // activated reports the user's choice only, even when the same entry is picked again. Filling
    // the list from FormShow doesn't set it off, as currentIndexChanged would.
    ui::connect(cmbTabelaPreco, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbTabelaPrecoCloseUp(); });
    ui::connect(btnAtualizaEstoque, &QPushButton::clicked, this, [this] {
        // Closing first forces a fresh read. With an empty product code the query simply stays
        // closed, and MostraEstoque then shows the state without a product, as FormShow does for a
        // new item.
        Q_Estoque_venda.close();
        const QString codigo = Codigo_Produto->text().trimmed();
        if (!codigo.isEmpty()) Estoque_Vendas(codigo);
        MostraEstoque();
    });
    // Starting point for a new item; FormShow points it at the quantity when an existing item is
    // opened.
    FirstTabField = Codigo_Produto;
    resize(900, 460);
    // Kept last so that whatever it sets off finds the controls and connections above already in
    // place.
    fireCreate();
}

// Brings the unit's text, the averages and the product's name in line with the item after a choice
// of unit. The item is written only in Edit or Insert; in any other state the method changes
// nothing.
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit() {
    if (!MainTable) return;
    db::Query& item = *MainTable;
    const bool editando = item.state() == db::State::Edit || item.state() == db::State::Insert;
    if (editando) {
        ui::setValueKind(item.fieldByName("QUANTIDADE"), ui::ValueKind::Quantity);
        // Any value other than "U" counts as kilos: "P" gives "QUILOS", and so does an empty unit.
        // FormShow follows the same rule for an existing item's vUnidadeMedida.
        item.fieldByName("DESC_UNIDADE")
            .setAsString(item.fieldByName("UNIDADE").asString() != u"U" ? QStringLiteral("QUILOS")
                                                                       : QStringLiteral("UNIDADE"));
        CalculaMedias();
    }
    // The product's name as the catalogue has it now.
    const QString codigo = Codigo_Produto->text().trimmed();
    if (codigo.isEmpty() || !editando) return;
    // The code comes from the edit's text, so one just typed counts even if the dataset doesn't
    // hold it yet. The invalid default makes a missing product recognisable below, and then NOME
    // keeps what it had.
    const QVariant nome =
        db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO"),
                          {{QStringLiteral("CODIGO"), codigo}}, QVariant(), DataBaseName());
    if (nome.isValid() && !nome.isNull()) item.fieldByName("NOME").setValue(nome);
}

// Also false when there is no dataset, so a caller that gets true may use MainTable without
// testing it, as B_SairClick does.
bool TF_DigitacaoPedidoDetalheProduto::inserindo() const {
    return MainTable && MainTable->state() == db::State::Insert;
}

// Works from the two edits' text, so the label follows each keystroke before the dataset has the
// values, and no field is written. With "3" and "1,234" the product is 3.702 and the label gets
// 3.70. The item's own total is left to Valor_Total, called when saving.
void TF_DigitacaoPedidoDetalheProduto::AtualizaTotal() {
    // What the clerk typed, in the screen's convention ("1.234,56") or plain; anything else counts as 0.
    const auto numero = [](const QString& t) {
        core::Decimal v;
        // The screen's convention is tried first, so a text that both parsers accept gets that
        // reading. Half-typed or empty text ends as 0 and doesn't raise an error in the middle of
        // typing.
        if (core::tryStrToDecimal(t.trimmed(), v)) return v;
        return core::Decimal::tryParse(t.trimmed()).value_or(core::Decimal());
    };
    lblTotal->setText(ui::valueText(ui::ValueKind::Money,
                                     (numero(edtQuantidade->text()) * numero(edtValorUnitario->text())).rounded(2)));
}

// Both conditions must hold: the item ships by hand ("B") and the order has vExigeInfQtdeAuxiliar
// at 1. An item with "L" hides the panel even when the order asks for the quantity. Called on each
// click of the shipping mode and from FormShow.
void TF_DigitacaoPedidoDetalheProduto::MostraQuantidadeAuxiliar() {
    const bool manual = MainTable && MainTable->fieldByName("MODO_EMBARQUE").asString() == u"B";
    pnlQuantidadeAuxiliar->setVisible(manual && pedido_ && pedido_->vExigeInfQtdeAuxiliar == 1);
}

// Puts the cursor where the clerk can go on after a message: the product code for a new item, the
// quantity for one being edited, and nowhere in other states.
void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    if (!MainTable) return;
    QWidget* alvo = inserindo()                             ? static_cast<QWidget*>(Codigo_Produto)
                    : MainTable->state() == db::State::Edit ? static_cast<QWidget*>(edtQuantidade)
                                                            : nullptr;
    // isVisible is false while another tab is in front, so in that case the focus stays where it
    // is.
    if (alvo && alvo->isEnabled() && alvo->isVisible()) alvo->setFocus();
}

// Looks up a product's internal sequence by its code; 0 is the default for a code without a row.
double TF_DigitacaoPedidoDetalheProduto::RetornaSequencialProduto(double codigo) {
    return db::Query::scalar(QStringLiteral("select sequencial_produto from zelta_ven.produto "
                                            " where codigo_produto = :codigo_produto"),
                             {{QStringLiteral("codigo_produto"), QString::number(qint64(codigo))}}, 0, DataBaseName())
        .toDouble();
}

// Reads one numeric flag from the employee row of the connected database user; a null flag, or no
// row, reads as 0. The column name is spliced into the SQL because an identifier can't be a bound
// parameter, so pass only names fixed in the code. With maiusculas false the stored name must
// match USER exactly: a row with "operador" isn't found for user OPERADOR.
int TF_DigitacaoPedidoDetalheProduto::usuario(const char* coluna, bool maiusculas) {
    return db::Query::scalar(QStringLiteral("SELECT NVL(%1, 0) FROM ZELTA_RH.FUNCIONARIO WHERE %2 = USER")
                                 .arg(QString::fromLatin1(coluna),
                                      maiusculas ? QStringLiteral("UPPER(USERNAME)") : QStringLiteral("USERNAME")),
                             {}, 0, DataBaseName())
        .toInt();
}

// An order counts as re-billing if the window was opened with origin "BO", which needs no query,
// or if it is linked to a return in DEVOLUCAO_PEDIDO_REFATURADO.
bool TF_DigitacaoPedidoDetalheProduto::pedidoDeRefaturamento() {
    if (pedido_ && pedido_->Navegador && pedido_->Navegador->origem == u"BO") return true;
    // Without an order the parameter stays null. In SQL a comparison with null matches no row, so
    // the count is 0 and the answer false.
    const QVariant pedido =
        pedido_ && pedido_->MainTable ? pedido_->MainTable->fieldByName("SEQUENCIAL_PEDIDO").value() : QVariant();
    return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO D, "
                                            "       ZELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO R "
                                            " WHERE R.ID_DEVOLUCAO_PEDIDO = D.ID_DEVOLUCAO_PEDIDO "
                                            "   AND R.SEQUENCIAL_PEDIDO = :PEDIDO"),
                             {{QStringLiteral("PEDIDO"), pedido}}, 0, DataBaseName())
               .toInt() > 0;
}

// A null parameter and a company without a parameter row both come out as 0, meaning no lock at
// company level.
int TF_DigitacaoPedidoDetalheProduto::BloqueiaFormaExpedicao(const QVariant& empresa) {
    return db::Query::scalar(QStringLiteral("SELECT NVL(BLOQUEIA_FORMA_EXPEDICAO, 0) FROM ZELTA_VEN.PARAMETROS "
                                            " WHERE CODIGO_EMPRESA = :EMPRESA"),
                             {{QStringLiteral("EMPRESA"), empresa}}, 0, DataBaseName())
        .toInt();
}

// Two levels decide, and the company's comes first. With the company's lock at 1 only the user
// list counts: a listed user may change the mode even if the order's own flag is 1. Without that
// lock the list is ignored and the order's flag must be 0, so a listed user is refused when it is
// 1.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao() {
    if (!pedido_ || !pedido_->MainTable) return false;
    db::Query& p = *pedido_->MainTable;
    const QVariant empresa = p.fieldByName("CODIGO_EMPRESA").value();
    if (BloqueiaFormaExpedicao(empresa) == 1)
        return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.USUARIO_FORMA_EXPEDICAO "
                                                " WHERE UPPER(USUARIO) = UPPER(USER) AND CODIGO_EMPRESA = :EMPRESA"),
                                 {{QStringLiteral("EMPRESA"), empresa}}, 0, DataBaseName())
                   .toInt() > 0;
    return p.fieldByName("BLOQUEIA_FORMA_EXPEDICAO").asInteger() == 0;
}

// The simplified manual process overrules any permission, and testing it first also spares the
// queries. FormShow may still lock the group after this call, so the result here isn't final.
void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao() {
    const bool manual = pedido_ && pedido_->Navegador && pedido_->Navegador->ProcessoSimplificadoExpedicaoManual;
    rgFormaExpedicao->setEnabled(!manual && PermiteAlterarFormaExpedicao());
}

void TF_DigitacaoPedidoDetalheProduto::AplicaPermissaoEdicao() {
    if (!pedido_) return;
    const bool bo = pedido_->Navegador && pedido_->Navegador->origem == u"BO";
    // A "BO" order not yet billed can be saved without asking alterarPedido, but takes no new
    // items. Once it is "Faturado" it falls into the general branch like any other order.
    if (bo && pedido_->MainTable && pedido_->MainTable->fieldByName("SITUACAO_PED").asString() != u"Faturado") {
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
        B_Grava->setEnabled(true);
        Grava1->setEnabled(true);
    } else {
        const bool altera = pedido_->alterarPedido();
        // TabGeral isn't in the list because its fields follow separate rules, set one by one in
        // FormShow and by the read-only flags below.
        for (QWidget* tab : {TabCriterioExpedicao, TabCriterioFaturamento, TabObservacao})
            HabilitaControles(tab, altera);
        // The order window hands this one its existing item to change; new items come through "Adicionar".
        B_Novo->setEnabled(altera && inserindo());
        Novo1->setEnabled(B_Novo->isEnabled());
        B_Grava->setEnabled(altera);
        Grava1->setEnabled(altera);
        // Read-only and not disabled: the enabled state FormShow has set stays as it was, and the
        // values can still be selected and copied.
        edtQuantidade->setReadOnly(!altera);
        edtValorUnitario->setReadOnly(!altera);
    }
    // Leaving stays possible whatever the rights are.
    B_Sair->setEnabled(true);
    if (pedido_->pnlNotaDevolucao && pedido_->pnlNotaDevolucao->isVisible()) rgFormaExpedicao->setEnabled(false);
}

// Runs on opening and again after B_NovoClick has started the next item, so each state set for the
// previous item must be set anew here. The order matters: price table first, then locks from the
// order's state, then the user's rights, then the last locks on the shipping mode. Where two steps
// touch the same control, the later one wins.
void TF_DigitacaoPedidoDetalheProduto::FormShow(QObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    if (!MainTable || !pedido_ || !pedido_->MainTable) return;
    db::Query& item = *MainTable;
    db::Query& p = *pedido_->MainTable;
    const bool novo = inserindo();
    pedido_->sequencial_linha = item.fieldByName("SEQUENCIAL_LINHA").asFloat();
    // The item's own price table, where the company allows one per item.
    vMultiTabelaAppPedido = LeConfiguracao(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    pnlTabelaPreco->setVisible(vMultiTabelaAppPedido);
    // The list has to be filled before the next statement reads its selection.
    if (vMultiTabelaAppPedido) CarregaTabelasPreco(novo);
    // If nothing is selected in the combo (index -1), or the company has no table per item, the
    // order's own price table applies.
    vSequencialTabelaPreco = vMultiTabelaAppPedido && cmbTabelaPreco->currentIndex() >= 0
                                 ? cmbTabelaPreco->currentData().toDouble()
                                 : p.fieldByName("SEQUENCIAL_TABELA_PRECO").asFloat();
    // The default warehouse counts only if the view ties it to the order's company; otherwise the
    // result is 0.
    Codigo_Almoxarifado =
        db::Query::scalar(QStringLiteral("SELECT P.ALMOXARIFADO_PADRAO FROM ZELTA_VEN.PARAMETROS P "
                                         " WHERE EXISTS (SELECT 1 FROM ZELTA_MAT.V_ALMOXARIFADO A "
                                         "                WHERE A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO "
                                         "                  AND A.CODIGO_EMPRESA = :EMPRESA)"),
                          {{QStringLiteral("EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()}}, 0, DataBaseName())
            .toLongLong();
    PageControl->setCurrentWidget(TabGeral);
    // Depends on the price table chosen above, so it can't move ahead of it.
    AlteraPreco = TabelaPermiteAlterarPreco(vSequencialTabelaPreco);
    lb_descricao_preco->clear();
    // An existing item is held against the standard commission of its product, as a new one is.
    pnlComissao->setVisible(false);
    if (!novo) {
        AtualizaComissao(false);
        // isVisibleTo(this) goes by what would show once the window is open, so it works before
        // the window is on screen. It needs TabGeral in front, as set above, because QTabWidget
        // hides its other pages.
        if (pnlComissao->isVisibleTo(this) && !item.fieldByName("SEQUENCIAL_PRODUTO").isNull())
            OldComissao = ComissaoPadrao();
    }
    // An order that came from another order is locked just like a closed one.
    const bool fechado =
        p.fieldByName("FECHADO").asInteger() == 1 || !p.fieldByName("SEQUENCIAL_PEDIDO_ORIGEM").isNull();
    // The item query hands the stored unit ("U" units, "P" kilos) in UNIDADE and its "UN"/"KG" text beside it.
    const QString unidade = item.fieldByName("UNIDADE").asString();
    const bool manual = pedido_->Navegador && pedido_->Navegador->ProcessoSimplificadoExpedicaoManual;
    // What the order lets the clerk change of its item.
    if (fechado) {
        // The casts give the braced list a single element type; with mixed pointer types the loop
        // wouldn't compile.
        for (QWidget* w : {static_cast<QWidget*>(Codigo_Produto), static_cast<QWidget*>(rgTipoUnidade),
                           static_cast<QWidget*>(rgFormaExpedicao), static_cast<QWidget*>(btnProduto),
                           static_cast<QWidget*>(edtQuantidade), static_cast<QWidget*>(edtValorUnitario)})
            w->setEnabled(false);
        pnlRefaturamento->setVisible(false);
        pnlBotoesExportacao->setEnabled(false);
    } else if (pedidoDeRefaturamento()) {
        for (QWidget* w : {static_cast<QWidget*>(Codigo_Produto), static_cast<QWidget*>(btnProduto),
                           static_cast<QWidget*>(rgTipoUnidade), static_cast<QWidget*>(rgFormaExpedicao)})
            w->setEnabled(false);
        // The shipped quantity is asked for only when the item is measured in kilos ("P").
        pnlRefaturamento->setVisible(unidade == u"P");
        // findField copes with an item query that doesn't carry this column; without it the
        // quantities stay open.
        const db::Field* trava = item.findField(QStringLiteral("TRAVA_QTDE_ITEM_REFATURADO"));
        const bool travado = trava && trava->asInteger() == 1;
        edtQuantidade->setEnabled(!travado);
        edtQuantidadeExpedida->setEnabled(!travado);
    } else {
        // Opens these for new and existing items alike. The loop further down locks product, unit
        // and button again for an existing item, so it has to stay after this branch.
        Codigo_Produto->setEnabled(true);
        rgTipoUnidade->setEnabled(true);
        rgFormaExpedicao->setEnabled(!manual);
        btnProduto->setEnabled(true);
        edtQuantidade->setEnabled(true);
        pnlRefaturamento->setVisible(false);
        pnlBotoesExportacao->setEnabled(true);
    }
    pnlDesativarValidacao->setVisible(usuario("PERMITE_DESATIVAR_VALIDACAO", true) == 1);
    PageControl->setTabVisible(PageControl->indexOf(TabCriterioExpedicao),
                               usuario("VISUALIZA_CRITERIO_EXPEDICAO", false) == 1);
    vVisualizaCriterioFat =
        db::Query::scalar(QStringLiteral("SELECT NVL(HABILITA_CRITERIO_FATURAMENTO, 0) FROM ZELTA_VEN.PARAMETROS "
                                         " WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()}}, 0, DataBaseName())
            .toInt();
    PageControl->setTabVisible(PageControl->indexOf(TabCriterioFaturamento), vVisualizaCriterioFat == 1);
    // A new item starts in units whatever its field holds, so "P" gives "UN" when new but "KG" on
    // an existing item.
    vUnidadeMedida = novo || unidade == u"U" ? QStringLiteral("UN") : QStringLiteral("KG");
    // Keeps the quantity the item was opened with, before the clerk types over it.
    if (item.state() == db::State::Edit) Quantidade = item.fieldByName("QUANTIDADE").asDecimal();
    CalculaMedias();
    // The warehouse's stock of the product; an existing item shipped by hand has nothing to read on the floor.
    const bool leitor = novo || item.fieldByName("MODO_EMBARQUE").asString() == u"L";
    // At most one of the two stock boxes shows, chosen by vValidarCotaEstoqueComercial. An
    // existing item shipped by hand shows neither.
    gbEstoqueVirtual->setVisible(leitor && !pedido_->vValidarCotaEstoqueComercial);
    gbEstoqueDisponibilidade->setVisible(leitor && pedido_->vValidarCotaEstoqueComercial);
    if (novo)
        FechaDisponibilidade();
    else
        AbreDisponibilidade();
    if (novo) {
        Q_Estoque_venda.close();
        MostraEstoque();
    } else {
        Estoque_Vendas(item.fieldByName("CODIGO_PRODUTO").asString());
        ui::setValueKind(item.fieldByName("QUANTIDADE"), ui::ValueKind::Quantity);
    }
    // An existing item keeps its product, unit and shipping mode.
    for (QWidget* w : {static_cast<QWidget*>(rgTipoUnidade), static_cast<QWidget*>(Codigo_Produto),
                       static_cast<QWidget*>(btnProduto)})
        if (!novo) w->setEnabled(false);
    if (!novo) rgFormaExpedicao->setEnabled(false);
    // B_GravaClick returns without saving while Gravou is true, and B_NovoClick has just set it
    // when it calls here. Without this reset the next item couldn't be saved with B_Grava.
    Gravou = false;
    Old_produto = item.fieldByName("CODIGO_PRODUTO").asString();
    sequencial_produto = item.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
    pnlItemCliente->setVisible(pedido_->vExigeInfPedidoCompraXML);
    AplicaPermissaoEdicao();
    ConfiguraExportacao();
    if (!fechado && !exportacaoIndireta()) HabilitaFormaExpedicao();
    // Has to follow HabilitaFormaExpedicao, which may have just enabled the group for an item
    // whose shipping mode is already settled.
    if (!novo && !fechado && item.state() == db::State::Edit) rgFormaExpedicao->setEnabled(false);
    if (manual) rgFormaExpedicao->setEnabled(false);
    TravaCampanha();
    MostraQuantidadeAuxiliar();
    AtualizaDadosReserva();
    criterio = 0;
    ReabreCriterios();
    AtualizaCriterioFifo();
    HabilitaCriterioExpedicao();
    // The product code is locked on an existing item, so typing starts at the quantity. The next
    // line sets no focus on a disabled field.
    if (!novo && edtQuantidade->isEnabled()) FirstTabField = edtQuantidade;
    if (FirstTabField && FirstTabField->isEnabled()) FirstTabField->setFocus();
    AtualizaTotal();
}

// Saves the item on screen and opens a blank one in the same window. Failures raised while saving
// end here: the item stays for correction and nothing is passed on, unlike in B_GravaClick.
void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(QObject*) {
    if (Codigo_Produto->text().trimmed().isEmpty()) {
        Codigo_Produto->setFocus();
        return;
    }
    // The rollback object restores the earlier value on every way out, exceptions included, so
    // salvando_ can't stay set after a failed save.
    const QScopedValueRollback<bool> salvando(salvando_, true);
    // The check and the total come before the try block, so an exception from either leaves the
    // method without passing through the handlers below.
    validaQuantidadeExpIndireta();
    Codigo_Produto->setEnabled(true);
    Valor_Total();
    const db::Field* campanha = MainTable ? MainTable->findField(QStringLiteral("ID_CAMPANHA_FIFO")) : nullptr;
    // A missing column and a campaign of 0 are treated alike: the panel is hidden before the next
    // item starts.
    if (!campanha || campanha->asFloat() == 0) pnlCampanha->setVisible(false);
    try {
        // Order matters: Novo may only run once Grava has returned, or the typed item would be
        // lost, and FormShow must come after Novo because it reads the state of the new record.
        Grava();
        Novo();
        Gravou = true;
        FormShow(this);
    } catch (const Abort&) {
        // A refused item stays on screen unsaved, for the clerk to correct; its rule said why.
        Gravou = false;
        Estoque_Vendas(Codigo_Produto->text().trimmed());
    } catch (const std::exception& e) {
        Gravou = false;
        Estoque_Vendas(Codigo_Produto->text().trimmed());
        // Shown here because the exception stops at this handler; the Abort branch stays silent
        // since its message has already been given.
        ui::Dialogs::messageDlg(TraduzMensagemErro(QString::fromUtf8(e.what())), ui::mtError, ui::mbOK);
    }
}

void TF_DigitacaoPedidoDetalheProduto::FormKeyPress(QObject* sender, QChar& key) {
    // Enter in an empty product code leaves the window.
    if (key == QChar(13) && Codigo_Produto->hasFocus() && Codigo_Produto->text().trimmed().isEmpty()) {
        // Clearing the key and returning before the base handler keeps this Enter from being
        // handled a second time as normal navigation.
        key = QChar();
        ui::performClick(B_Sair);
        return;
    }
    TF_DetailGrid5::FormKeyPress(sender, key);
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick(QObject* sender) {
    const QScopedValueRollback<bool> salvando(salvando_, true);
    // A new item without a product holds nothing to keep: leaving drops it without asking.
    if (inserindo() && Codigo_Produto->text().trimmed().isEmpty() &&
        MainTable->fieldByName("SEQUENCIAL_PRODUTO").isNull())
        MainTable->cancel();
    TF_DetailGrid5::B_SairClick(sender);
    // Comes after the base exit, so whatever is to be kept has to be written by then; changes
    // still cached are discarded.
    if (MainTable) MainTable->cancelUpdates();
}

// Saves the item through the base handler, at most once for each showing: after a success Gravou
// stays true and further clicks return early until FormShow resets it.
void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(QObject* sender) {
    const QScopedValueRollback<bool> salvando(salvando_, true);
    // Taking the focus away from the field being typed in makes its exit handler run before the
    // checks below. An existing item has this edit disabled, so its focus isn't moved.
    if (Codigo_Produto->isEnabled()) Codigo_Produto->setFocus();
    if (Gravou) return;
    // Both must be empty for the refusal: a product already in the dataset is enough to go on even
    // if the edit shows nothing.
    if (Codigo_Produto->text().trimmed().isEmpty() && MainTable && MainTable->fieldByName("CODIGO_PRODUTO").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe os dados antes de gravar !"), ui::mtWarning, ui::mbOK);
        FocaEditAposMensagem();
        return;
    }
    validaQuantidadeExpIndireta();
    Valor_Total();
    // Set before the save and not after it, so a second call arriving while the base handler is
    // running returns at the check above.
    Gravou = true;
    try {
        TF_DetailGrid5::B_GravaClick(sender);
    } catch (...) {
        // Without this the clerk could correct the item but not save it again. The stock is read
        // anew and the exception goes on to the caller.
        Gravou = false;
        if (!Codigo_Produto->text().trimmed().isEmpty()) Estoque_Vendas(Codigo_Produto->text().trimmed());
        throw;
    }
}

} // namespace zelta
