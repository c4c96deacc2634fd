// The order window's opening steps that follow the company's, the user's and
// the origin's set-up (price-table columns, the commission update of items,
// cuts, delivery address, freight, item buttons, the connected agent, the
// bulletin panel, view-only mode, price release, store network) and its
// closing by origin.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "frame/Indisponivel.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedido_Regras.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QTreeView>

namespace zelta {

namespace {

// The item update when the company lets the commission be changed per item:
// it writes the commission and the original quantity, and leaves the shipped
// quantities and weights, the observation, the stock weight and the item's
// price table as the database has them.
const char* const kUpdItemComissao = R"(UPDATE ZELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,
       QUANTIDADE = :QUANTIDADE, QUANTIDADE_ORIGINAL = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,
       VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, ACRESCIMO_FINANCEIRO = NVL(:ACRESCIMO_FINANCEIRO, 0),
       DESCONTO = :DESCONTO, TIPO_UNIDADE_MEDIDA = :UNIDADE, MODO_EMBARQUE = :MODO_EMBARQUE,
       PRECO_CUSTO = :PRECO_CUSTO, EXPEDIDO = :EXPEDIDO_ITEM, COMISSAO = :COMISSAO, DATA_VALIDADE = :DATA_VALIDADE,
       LIMITE_CREDITO_CLIENTE = :LIMITE_CREDITO_CLIENTE
 WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO)";

// The agent the connected database user is (the agent kinds live with the sales agents).
const char* const kSqlAgenteConectado = R"(SELECT NVL(e.codigo_entidade, e.id_entidade) codigo_entidade,
       r.codigo_representante,
       r.tipo_agente,
       e.fantasia,
       r.venda_padrao
  FROM zelta_ven.representante r
      ,zelta_ven.entidade e
      ,zelta_rh.funcionario f
 WHERE r.id_entidade = e.id_entidade
   AND e.id_entidade = f.id_entidade
   AND f.username = USER)";

// The customer's own address and its delivery places (all of them for place
// 0); the place's texts only when a place is asked for (LOCAL_ENTREGA 1).
const char* const kSqlLocalEntrega = R"(SELECT /*PRG#270*/
       DECODE(C.ENDERECO, NULL, '', 'Endereço: ' || C.ENDERECO || DECODE(C.NUMERO, NULL, '', ', ' || C.NUMERO)) ENDERECO_CLIENTE,
       DECODE(C.BAIRRO, NULL, '', 'Bairro: ' || C.BAIRRO) BAIRRO_CLIENTE,
       DECODE(C.CIDADE, NULL, '', 'Cidade: ' || C.CIDADE) CIDADE_CLIENTE,
       DECODE(C.CEP, NULL, '', 'Cep: ' || C.CEP) CEP_CLIENTE,
       DECODE(C.UF, NULL, '', 'UF: ' || C.UF) UF_CLIENTE,
       L.SEQUENCIAL_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL,
              DECODE(L.ENDERECO, NULL, '', 'Endereço: ' || L.ENDERECO || DECODE(L.NUMERO, NULL, '', ', ' || L.NUMERO))) ENDERECO_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.BAIRRO, NULL, '', 'Bairro: ' || L.BAIRRO)) BAIRRO_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.CIDADE, NULL, '', 'Cidade: ' || L.CIDADE)) CIDADE_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.CEP, NULL, '', 'Cep: ' || L.CEP)) CEP_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.UF, NULL, '', 'UF: ' || L.UF)) UF_LOCAL_ENTREGA,
       DECODE(:LOCAL_ENTREGA, 0, NULL,
              ZELTA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(:CODIGO_CLIENTE, L.SEQUENCIAL_LOCAL_ENTREGA)) DESCRICAO_LOCAL_ENTREGA
  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.LOCAL_ENTREGA L
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND L.CODIGO_CLIENTE (+) = C.CODIGO_CLIENTE
   AND (NVL(:SEQUENCIAL_LOCAL_ENTREGA, 0) = 0 OR L.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA)
 ORDER BY L.NOME, L.SEQUENCIAL_LOCAL_ENTREGA)";

bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

void pinta(QWidget* w, bool janela) {
    w->setStyleSheet(janela ? QStringLiteral("background-color: white")
                            : QStringLiteral("background-color: palette(window)"));
}

int parametroEmpresa(const QVariant& empresa, const char* coluna) {
    return db::Query::scalar(QStringLiteral("SELECT NVL(") + QString::fromLatin1(coluna) +
                                 QStringLiteral(", 0) FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                             {{QStringLiteral("EMPRESA"), empresa}}, 0, DataBaseName())
        .toInt();
}

} // namespace

void TF_DigitacaoPedidoDetalhe::montaAbertura() {
    auto* botoes = qobject_cast<QBoxLayout*>(Panel2->layout());
    btnLiberarPrecoVenda = new QPushButton(QStringLiteral("Liberar Preço de Venda"), Panel2);
    btnLiberarPrecoVenda->setObjectName(QStringLiteral("btnLiberarPrecoVenda"));
    btnLiberarPrecoVenda->hide();
    botoes->insertWidget(botoes->indexOf(btnCortarProdutoPedido) + 1, btnLiberarPrecoVenda);
    ui::bindClick(btnLiberarPrecoVenda, this, [this](QObject*) { btnLiberarPrecoVendaClick(); });

    gbAdicionaItensBO = new QGroupBox(QStringLiteral("Itens do Boletim de Ocorrência"), Tab_Produto);
    gbAdicionaItensBO->setObjectName(QStringLiteral("gbAdicionaItensBO"));
    auto* bo = new QHBoxLayout(gbAdicionaItensBO);
    B_AdicionaItens = new QPushButton(QStringLiteral("Incluir Produto do Boletim Ocorrência"), gbAdicionaItensBO);
    B_AdicionaItens->setObjectName(QStringLiteral("B_AdicionaItens"));
    b_Composicao = new QPushButton(QStringLiteral("Incluir Produto Composição"), gbAdicionaItensBO);
    b_Composicao->setObjectName(QStringLiteral("b_Composicao"));
    bo->addWidget(B_AdicionaItens);
    bo->addWidget(b_Composicao);
    bo->addStretch(1);
    gbAdicionaItensBO->hide();
    if (auto* produtos = qobject_cast<QBoxLayout*>(Tab_Produto->layout()))
        produtos->insertWidget(produtos->indexOf(Panel2) + 1, gbAdicionaItensBO);

    // The grid's pop-up: entries 4-5 are the cuts, 7-8 the bulletin items.
    PopupMenuItens = new ui::PopupMenu(QStringLiteral("PopupMenuItens"), this);
    Adiciona2 =
        PopupMenuItens->addItem(QStringLiteral("Adiciona2"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica2 = PopupMenuItens->addItem(QStringLiteral("Modifica2"), QStringLiteral("&Modifica"),
                                        QKeySequence(Qt::CTRL | Qt::Key_Return));
    Exclui2 = PopupMenuItens->addItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"),
                                      QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenuItens->addSeparator();
    ListaCortes2 =
        PopupMenuItens->addItem(QStringLiteral("ListaCortes2"), QStringLiteral("Lista de Cortes de Produtos"));
    CortarProduto2 = PopupMenuItens->addItem(QStringLiteral("CortarProduto2"), QStringLiteral("Cortar Produto"));
    PopupMenuItens->addSeparator();
    IncluirBoletim2 = PopupMenuItens->addItem(QStringLiteral("IncluirBoletim2"),
                                              QStringLiteral("Incluir Produto do Boletim Ocorrência"));
    IncluirComposicao2 =
        PopupMenuItens->addItem(QStringLiteral("IncluirComposicao2"), QStringLiteral("Incluir Produto Composição"));
    const std::pair<ui::MenuItem*, QAbstractButton*> ligacoes[] = {{Adiciona2, B_Adiciona},
                                                                   {Modifica2, B_Altera},
                                                                   {Exclui2, B_Exclui},
                                                                   {ListaCortes2, btnListaCortesProdutos},
                                                                   {CortarProduto2, btnCortarProdutoPedido},
                                                                   {IncluirBoletim2, B_AdicionaItens},
                                                                   {IncluirComposicao2, b_Composicao}};
    for (const auto& [item, botao] : ligacoes) {
        QAbstractButton* b = botao;
        // The entry acts as its button does, and not while the button is off.
        ui::bindMenuClick(item, this, [this, b](QObject*) {
            if (b->isEnabled() && b->isVisibleTo(this)) ui::performClick(b);
        });
    }
    ui::setPopupMenu(cxGridItens, PopupMenuItens);

    // The delivery address above the place selector.
    if (auto* local = qobject_cast<QGridLayout*>(TbS_Local->layout())) {
        auto* endereco = new QGroupBox(QStringLiteral("Endereço de Entrega"), TbS_Local);
        endereco->setObjectName(QStringLiteral("gbEnderecoEntrega"));
        auto* g = new QGridLayout(endereco);
        check_enderecoprincipal = new QCheckBox(QStringLiteral("Endereço Principal"), endereco);
        check_enderecoprincipal->setObjectName(QStringLiteral("check_enderecoprincipal"));
        check_outro = new QCheckBox(QStringLiteral("Outro"), endereco);
        check_outro->setObjectName(QStringLiteral("check_outro"));
        B_Local_Entrega = new ui::SpeedButton(QStringLiteral("B_Local_Entrega"), QStringLiteral("..."), endereco);
        B_Local_Entrega->setEnabled(false);
        g->addWidget(check_enderecoprincipal, 0, 0);
        g->addWidget(check_outro, 0, 1);
        g->addWidget(B_Local_Entrega, 0, 2);
        int linha = 1;
        for (const char* campo :
             {"ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CIDADE_CLIENTE", "CEP_CLIENTE", "UF_CLIENTE"}) {
            auto* t = new ui::DBText(QStringLiteral("DBText_") + QString::fromLatin1(campo), endereco);
            t->setDataSource(&DS_LocalEntrega);
            t->setDataField(QString::fromLatin1(campo));
            g->addWidget(t, linha++, 0, 1, 3);
        }
        QLabel** rotulos[] = {&lb_bairro_local_entrega, &lb_cidade_local_entrega, &lb_cep_local_entrega,
                              &lb_uf_local_entrega};
        const char* nomes[] = {"lb_bairro_local_entrega", "lb_cidade_local_entrega", "lb_cep_local_entrega",
                               "lb_uf_local_entrega"};
        for (int i = 0; i < 4; ++i) {
            *rotulos[i] = new QLabel(endereco);
            (*rotulos[i])->setObjectName(QString::fromLatin1(nomes[i]));
            g->addWidget(*rotulos[i], linha++, 0, 1, 3);
        }
        g->setColumnStretch(2, 1);
        local->setRowStretch(3, 0);
        local->addWidget(endereco, 4, 0, 1, 2);
        local->setRowStretch(5, 1);
    }
    Q_LocalEntrega.sql().setText(QString::fromUtf8(kSqlLocalEntrega));
    DBLookupComboBox2->listField = QStringLiteral("ENDERECO_LOCAL_ENTREGA");
    DBLookupComboBox2->onCloseUp = [this](QObject*) { DBLookupComboBox2CloseUp(); };
    ui::connect(check_enderecoprincipal, &QCheckBox::clicked, this, [this] { check_enderecoprincipalClick(); });
    ui::connect(check_outro, &QCheckBox::clicked, this, [this] { check_outroClick(); });
    ui::connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
}

void TF_DigitacaoPedidoDetalhe::ConfiguraGradeTabelas() {
    const bool multiTabela = LeConfiguracao(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    for (const char* campo : {"NUMERO_TABELA", "DESCRICAO_TABELA"})
        if (ui::GridColumn* c = cxGridItens->columnByField(QString::fromLatin1(campo))) c->setVisible(multiTabela);
    // With the table columns the grid scrolls; without them the columns share the grid's width.
    cxGridItens->view()->header()->setSectionResizeMode(multiTabela ? QHeaderView::Interactive : QHeaderView::Stretch);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraUpdateItem() {
    if (vUpdateItemPedido.isEmpty()) vUpdateItemPedido = UpdQ_Item_Pedido.modifySQL().text();
    UpdQ_Item_Pedido.modifySQL().setText(parametroEmpresa(Campo("CODIGO_EMPRESA"), "ALTERA_COMISSAO_ITEM_PEDIDO") != 0
                                             ? QString::fromUtf8(kUpdItemComissao)
                                             : vUpdateItemPedido);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraCortes() {
    const bool cortes = parametroEmpresa(Campo("CODIGO_EMPRESA"), "CORTE_AUTOMATICO_PEDIDO") != 0;
    for (QWidget* b : {static_cast<QWidget*>(btnListaCortesProdutos), static_cast<QWidget*>(btnCortarProdutoPedido)}) {
        b->setEnabled(cortes);
        b->setVisible(cortes);
    }
    for (ui::MenuItem* m : {ListaCortes2, CortarProduto2}) {
        m->setItemVisible(cortes);
        m->setEnabled(cortes);
    }
}

void TF_DigitacaoPedidoDetalhe::AbreLocalEntrega(int localEntrega, const QVariant& sequencial) {
    Q_LocalEntrega.close();
    Q_LocalEntrega.open({{QStringLiteral("LOCAL_ENTREGA"), localEntrega},
                         {QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")},
                         {QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), sequencial}});
    DBLookupComboBox2->reloadList();
}

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp() {
    const QVariant chave = DBLookupComboBox2->keyValue();
    const bool comLocal = chave.isValid() && !chave.isNull() && Q_LocalEntrega.active() && !Q_LocalEntrega.isEmpty();
    const std::pair<QLabel*, const char*> rotulos[] = {{lb_bairro_local_entrega, "BAIRRO_LOCAL_ENTREGA"},
                                                       {lb_cidade_local_entrega, "CIDADE_LOCAL_ENTREGA"},
                                                       {lb_cep_local_entrega, "CEP_LOCAL_ENTREGA"},
                                                       {lb_uf_local_entrega, "UF_LOCAL_ENTREGA"}};
    for (const auto& [rotulo, campo] : rotulos)
        rotulo->setText(comLocal ? Q_LocalEntrega.fieldByName(campo).asString() : QString());
}

void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick() {
    const bool principal = check_enderecoprincipal->isChecked();
    check_outro->setEnabled(!principal);
    check_outro->setChecked(!principal);
    B_Local_Entrega->setEnabled(!principal);
    DBLookupComboBox2->setEnabled(!principal);
    AbreLocalEntrega(principal ? 0 : 1);
    if (principal) {
        db::Query& p = Pedido();
        if (editando(p) && !Campo("SEQUENCIAL_LOCAL_ENTREGA").isNull())
            p.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").clear();
        DBLookupComboBox2->setKeyValue(QVariant());
    }
    DBLookupComboBox2CloseUp();
}

void TF_DigitacaoPedidoDetalhe::check_outroClick() {
    const bool outro = check_outro->isChecked();
    DBLookupComboBox2->setEnabled(outro);
    B_Local_Entrega->setEnabled(outro);
    check_enderecoprincipal->setEnabled(!outro);
    check_enderecoprincipal->setChecked(!outro);
    AbreLocalEntrega(outro ? 1 : 0);
    if (!outro) {
        db::Query& p = Pedido();
        if (editando(p) && !Campo("SEQUENCIAL_LOCAL_ENTREGA").isNull())
            p.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").clear();
        DBLookupComboBox2->setKeyValue(QVariant());
    } else if (!Campo("SEQUENCIAL_LOCAL_ENTREGA").isNull()) {
        DBLookupComboBox2->setKeyValue(Campo("SEQUENCIAL_LOCAL_ENTREGA"));
    }
    DBLookupComboBox2CloseUp();
}

void TF_DigitacaoPedidoDetalhe::ConfiguraLocalEntrega() {
    const bool principal = Campo("SEQUENCIAL_LOCAL_ENTREGA").isNull();
    if (principal) {
        check_enderecoprincipal->setChecked(true);
        check_enderecoprincipalClick();
    } else {
        check_outro->setChecked(true);
        check_outroClick();
    }
}

void TF_DigitacaoPedidoDetalhe::ConfiguraFrete() {
    const bool frete = parametroEmpresa(Campo("CODIGO_EMPRESA"), "UTILIZA_FRETE_PEDIDO") == 1 &&
                       db::Query::scalar(QStringLiteral(" SELECT /*PRG#270*/ visualiza_frete_pedido "
                                                        "   FROM zelta_rh.funcionario "
                                                        "  WHERE username = USER "),
                                         {}, 0, DataBaseName())
                               .toInt() == 1;
    for (QWidget* w : {static_cast<QWidget*>(chkCobrarFrete), static_cast<QWidget*>(lblValorFrete),
                       static_cast<QWidget*>(edtValorFrete)})
        w->setVisible(frete);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraBotoesItens() {
    if (!Navegador) return;
    pedidos::EntradaBotoesAbertura e;
    e.calculoFaturamento = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    e.formaFaturamento = LeConfiguracao(QStringLiteral("FORMA_FATURAMENTO")).toString();
    e.origem = Navegador->origem;
    e.situacaoPed = Campo("SITUACAO_PED").toString();
    e.condicaoPedido = Campo("CONDICAO_PEDIDO").toString();
    e.semLacre = Campo("NUMERO_LACRE").toString().trimmed().isEmpty();
    e.modoEmbarque = Campo("MODO_EMBARQUE").toDouble();
    e.refaturado = Campo("PEDIDO_REFATURADO").toInt() == 1;
    db::Field* expedido = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty()
                              ? Q_Item_Pedido.findField(QStringLiteral("EXPEDIDO"))
                              : nullptr;
    e.itemExpedido = expedido && !expedido->isNull() && expedido->asFloat() > 0;
    const pedidos::BotoesItens b = pedidos::BotoesItensAbertura(e);
    if (b.adiciona) B_Adiciona->setEnabled(*b.adiciona);
    if (b.altera) B_Altera->setEnabled(*b.altera);
    if (b.exclui) B_Exclui->setEnabled(*b.exclui);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraAgenteConectado() {
    db::Query& pedido = Pedido();
    db::Query agente(DataBaseName());
    agente.open(QString::fromUtf8(kSqlAgenteConectado));
    vRepresentanteDigitando = !agente.isEmpty();
    vCodigoRepresentanteConectado = 0;
    vTipoRepresentante.clear();
    const bool novo = pedido.state() == db::State::Insert;
    const QString condicao = Campo("CONDICAO_PEDIDO").toString();
    const bool aberto = condicao != u"FATURADO" && condicao != u"CANCELADO" && Campo("PEDIDO_REFATURADO").toInt() != 1;
    auto poe = [&pedido](const char* campo, const QVariant& valor) {
        if (db::Field* f = pedido.findField(QString::fromLatin1(campo))) f->setValue(valor);
    };
    if (vRepresentanteDigitando) {
        vCodigoRepresentanteConectado = agente.fieldByName("CODIGO_ENTIDADE").asFloat();
        vTipoRepresentante = agente.fieldByName("TIPO_AGENTE").asString();
        if (novo) {
            poe("CODIGO_ENTIDADE_REPRESENTANTE", agente.fieldByName("CODIGO_ENTIDADE").value());
            poe("CODIGO_REPRESENTANTE", agente.fieldByName("CODIGO_REPRESENTANTE").value());
            poe("NOME_FANTASIA_REPRESENTANTE", agente.fieldByName("FANTASIA").value());
            poe("FORMA_PEDIDO", agente.fieldByName("VENDA_PADRAO").value());
            if (Campo("CODIGO_EQUIPE_VENDA").toString().trimmed().isEmpty() && vFiltro_digitacao_pedido == u"E") {
                const QString equipe =
                    EquipeVendaPadrao(agente.fieldByName("CODIGO_REPRESENTANTE").asFloat());
                if (!equipe.isEmpty()) poe("CODIGO_EQUIPE_VENDA", equipe);
                dbEquipeVendaExit();
            }
        }
        if (vFiltro_digitacao_pedido == u"E" && aberto) {
            const bool escolhe = vTipoRepresentante == u"S" || vTipoRepresentante == u"G";
            DBEdit1->setDataReadOnly(!escolhe);
            pinta(DBEdit1, escolhe);
            b_representante->setEnabled(escolhe);
        }
    } else {
        if (novo)
            for (const char* campo : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE",
                                      "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
                if (db::Field* f = pedido.findField(QString::fromLatin1(campo)); f && !f->isNull()) f->clear();
        if (aberto) {
            DBEdit1->setDataReadOnly(false);
            pinta(DBEdit1, true);
            b_representante->setEnabled(true);
        }
    }
}

void TF_DigitacaoPedidoDetalhe::RestringeAgenteEEndereco() {
    const QString condicao = Campo("CONDICAO_PEDIDO").toString();
    const bool aberto = condicao != u"FATURADO" && condicao != u"CANCELADO" && Campo("PEDIDO_REFATURADO").toInt() != 1;
    // An agent typing in sales-team mode keeps its own orders unless it supervises or manages.
    if (vRepresentanteDigitando && vFiltro_digitacao_pedido == u"E" && aberto && vTipoRepresentante != u"S" &&
        vTipoRepresentante != u"G") {
        DBEdit1->setDataReadOnly(true);
        pinta(DBEdit1, false);
        b_representante->setEnabled(false);
    }
    // The main address and "Outro" exclude each other: the one not chosen's controls stay off.
    if (check_enderecoprincipal->isChecked()) {
        check_outro->setEnabled(false);
        B_Local_Entrega->setEnabled(false);
        DBLookupComboBox2->setEnabled(false);
    } else if (check_outro->isChecked()) {
        check_enderecoprincipal->setEnabled(false);
    }
}

void TF_DigitacaoPedidoDetalhe::ConfiguraBoletim() {
    const bool boletim = Navegador && Navegador->origem == u"BO";
    gbAdicionaItensBO->setVisible(boletim);
    for (ui::MenuItem* m : {IncluirBoletim2, IncluirComposicao2}) m->setItemVisible(boletim);
    if (ui::GridColumn* c = cxGridItens->columnByField(QStringLiteral("QUANTIDADE_EXPEDIDO"))) c->setVisible(boletim);
    const db::State estado = Pedido().state();
    // A closed order takes no items, as the editing rules decide.
    const bool habilita = boletim && (estado == db::State::Edit || estado == db::State::Insert) &&
                          Campo("SITUACAO_PED").toString() != u"Faturado" && Campo("FECHADO").toInt() != 1;
    HabilitaControles(gbAdicionaItensBO, habilita);
    for (ui::MenuItem* m : {IncluirBoletim2, IncluirComposicao2}) m->setEnabled(habilita);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraSomenteVisualizacao() {
    if (!TF_DigitacaoPedido::somenteVisualizacao() && !(Navegador && Navegador->origem == u"CO")) return;
    B_Sair->setEnabled(true);
    for (ui::MenuItem* m : {Novo1, Grava1, Adiciona2, Exclui2})
        if (m) m->setEnabled(false);
}

namespace {

// The item's own release first, then one made for no item.
const char* const kSqlLiberacaoPreco = R"(SELECT /*PRG#263*/ ID_LIBERACAO_PRECO
  FROM ZELTA_VEN.LIBERACAO_PRECO
 WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DATA_VENCIMENTO = :DATA_VENCIMENTO
   AND NVL(PESO_MINIMO_LIBERACAO, 0) = :QUANTIDADE
   AND (SEQUENCIAL_ITEM_PEDIDO IS NULL OR SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)
 ORDER BY SEQUENCIAL_ITEM_PEDIDO NULLS LAST)";

} // namespace

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick() {
    if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return;
    // A release is priced for the planned quantity, which the items must reach first.
    if (core::Decimal::fromVariant(Campo("RESTANTE_MIX_PRODUTO")) > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é permitido lançar Liberação de Preço enquanto a quantidade "
                                               "restante for maior que zero"),
                                ui::mtError, ui::mbOK);
        return;
    }
    if (!F_LiberacaoPreco) F_LiberacaoPreco = new TF_LiberacaoPreco(this);
    TF_LiberacaoPreco& lista = *F_LiberacaoPreco;
    TF_LiberacaoPrecoDetalhe& editor = *lista.F_LiberacaoPrecoDetalhe;
    const QVariant item = Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
    const core::Decimal prevista = core::Decimal::fromVariant(Campo("QUANTIDADE_PREVISTA"));
    const QDate emissao = Campo("DATA_EMISSAO").toDate();
    Q_LiberacaoPreco.close();
    Q_LiberacaoPreco.sql().setText(QString::fromUtf8(kSqlLiberacaoPreco));
    for (const char* p : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_TABELA_PRECO", "CODIGO_EMPRESA"})
        Q_LiberacaoPreco.paramByName(QString::fromLatin1(p)).setValue(Campo(p));
    Q_LiberacaoPreco.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        .setValue(Q_Item_Pedido.fieldByName("SEQUENCIAL_PRODUTO").value());
    Q_LiberacaoPreco.paramByName(QStringLiteral("DATA_VENCIMENTO")).setValue(QDateTime(emissao, QTime()));
    Q_LiberacaoPreco.paramByName(QStringLiteral("QUANTIDADE")).setValue(prevista.toVariant());
    Q_LiberacaoPreco.paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setValue(item);
    Q_LiberacaoPreco.open();

    const core::Decimal unitario = core::Decimal::fromVariant(Q_Item_Pedido.fieldByName("VALOR_UNITARIO").value());
    lista.DBLookupComboBox1->setKeyValue(Campo("CODIGO_EMPRESA"));
    editor.vLiberacaoTelaPedido.assign(1, TLiberacaoTelaPedido{});
    auto abre = [&] {
        lista.B_LocalizaClick(lista.B_Localiza);
        TLiberacaoTelaPedido& r = editor.vLiberacaoTelaPedido.front();
        r.PRECO_LIBERADO = unitario;
        if (!Q_LiberacaoPreco.isEmpty() &&
            lista.MainTable.locate(QStringLiteral("ID_LIBERACAO_PRECO"),
                                   Q_LiberacaoPreco.fieldByName("ID_LIBERACAO_PRECO").value())) {
            lista.B_NovoClick(lista.B_Altera);
            return;
        }
        r.CODIGO_CLIENTE = Campo("CODIGO_ENTIDADE_CLIENTE");
        r.CODIGO_EMPRESA = Campo("CODIGO_EMPRESA");
        r.CODIGO_REPRESENTANTE = Campo("CODIGO_ENTIDADE_REPRESENTANTE");
        r.SEQUENCIAL_TABELA_PRECO = Campo("SEQUENCIAL_TABELA_PRECO");
        r.NUMERO_TABELA = Campo("NUMERO_TABELA").toString();
        r.CODIGO_PRODUTO = Q_Item_Pedido.fieldByName("CODIGO_PRODUTO").value();
        r.DATA = emissao;
        r.SEQUENCIAL_ITEM_PEDIDO = item;
        const QString negociada = Campo("TIPO_QTDE_NEGOCIADA").toString();
        if (negociada == u"P")
            r.PESO_MINIMO_LIBERACAO = prevista;
        else if (negociada == u"I")
            r.PESO_MINIMO_LIBERACAO = core::Decimal::fromVariant(Q_Item_Pedido.fieldByName("QUANTIDADE_ITEM_FATOR").value());
        r.SEQUENCIAL_CONDICAO_PAGAMENTO = Campo("SEQUENCIAL_CONDICAO_PAGAMENTO");
        r.CODIGO_CONDICAO_PAGAMENTO = Campo("CODIGO_CONDICAO_PAGAMENTO").toString();
        lista.B_NovoClick(lista.B_Novo);
    };
    // The hand-over lasts for this release only, whatever the editor does;
    // the items are read again, their prices may have changed.
    try {
        abre();
    } catch (...) {
        editor.vLiberacaoTelaPedido.clear();
        throw;
    }
    editor.vLiberacaoTelaPedido.clear();
    ReabreMantendoPosicao(Q_Item_Pedido);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraLiberacaoPreco() {
    vPERMITE_LIBERAR_PRECO_VENDA =
        db::Query::scalar(QStringLiteral("SELECT NVL(PERMITE_LIBERAR_PRECO_VENDA, 0) FROM ZELTA_RH.FUNCIONARIO "
                                         "WHERE USERNAME = USER"),
                          {}, 0, DataBaseName())
            .toInt() == 1;
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->text() == QString::fromLatin1(pedidos::kCaptionFechar) &&
                                     Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull());
    btnLiberarPrecoVenda->setVisible(vPERMITE_LIBERAR_PRECO_VENDA);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraDistribuicaoRede() {
    const bool rede = Campo("DISTRIBUICAO_REDE").toInt() == 1;
    ckbDistribuicaoRede->setChecked(rede);
    PageControl1->setTabVisible(PageControl1->indexOf(tabDistribuicaoRede), rede);
    if (rede)
        Q_ItemDistribuicaoRede.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
    else
        Q_ItemDistribuicaoRede.close();
}

void TF_DigitacaoPedidoDetalhe::AtualizaDataEntrega() {
    const bool comData = CheckBox1->isChecked();
    if (!comData) {
        db::Query& p = Pedido();
        if (editando(p) && !Campo("DATA_ENTREGA").isNull()) p.fieldByName("DATA_ENTREGA").clear();
    }
    ZozazoDBDateTimeEdit1->setEnabled(comData);
    pinta(ZozazoDBDateTimeEdit1, comData);
}

void TF_DigitacaoPedidoDetalhe::CheckBox1Click() {
    AtualizaDataEntrega();
    // The due dates shown with the credit depend on the delivery date.
    AtualizaSituacaoCliente();
}

bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
    try {
        const QVariant v = LeConfiguracao(QStringLiteral("UTILIZA_TABELA_PRECO"));
        bool numero = false;
        return !v.isNull() && v.toDouble(&numero) == 1 && numero;
    } catch (const std::exception&) {
        return false;
    }
}

double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double seqPedido) {
    return db::Query::scalar(QStringLiteral("select /*PRG#4189*/ count(1) QTD_ITENS\n"
                                            "from   ZELTA_VEN.ITEM_PEDIDO\n"
                                            "where  SEQUENCIAL_PEDIDO = :PEDIDO"),
                             {{QStringLiteral("PEDIDO"), seqPedido}}, 0, DataBaseName())
        .toDouble();
}

void TF_DigitacaoPedidoDetalhe::FormClose(QObject* sender, ui::CloseAction& action) {
    if (exibeMensagem) {
        TF_DetailGrid5::FormClose(sender, action);
        if (action == ui::CloseAction::None) return;
    }
    ValidaFecharAutomatico();
    const QString origem = Navegador ? Navegador->origem : QString();
    if (origem == u"CA") {
        sair = true;
        // The window may serve the next order: its agent and customer are free again.
        for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(b_representante),
                           static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(B_Cliente)})
            w->setEnabled(true);
    } else if (origem == u"BO") {
        sair = true;
    } else {
        setModalResult(ui::mrCancel);
    }
}

} // namespace zelta
