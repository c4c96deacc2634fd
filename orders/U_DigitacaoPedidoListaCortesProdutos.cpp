// The cuts list: pending and discarded cuts, their rescue into the open order and their discard.
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/db/MarkRows.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace zelta {

namespace {

constexpr int kChaveSelecao = 19;

// A cut's weight and units, whatever the item is sold by. An item without an
// average unit weight counts one kilogram a unit, so no division fails.
#define ZELTA_CORTE_COLUNAS                                                                                                 \
    "DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', IP.QUANTIDADE_CORTE, "                                                            \
    "       ROUND(IP.QUANTIDADE_CORTE * NVL(IP.PESO_MEDIO_ESTOQUE, 0), 3)) PESO_CORTE, "                                   \
    "DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE_CORTE, "                                                            \
    "       ROUND(IP.QUANTIDADE_CORTE / NVL(NULLIF(IP.PESO_MEDIO_ESTOQUE, 0), 1) + 0.499)) QTDE_CORTE, "                   \
    "DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE_MEDIDO, "

const char* const kSqlPendentes =
    "SELECT X.*, ROUND(DECODE(X.UNIDADE_MEDIDA_PRODUTO, 'KG', X.PESO_CORTE, X.QTDE_CORTE) * X.VALOR_UNITARIO, 2) "
    "       VALOR_TOTAL_ITEM "
    "  FROM (SELECT 0 FLAG, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, "
    "               NVL(PR.CODIGO_UNIDADE_MEDIDA, 'KG') UNIDADE_MEDIDA_PRODUTO, PD.NUMERO_PEDIDO, " ZELTA_CORTE_COLUNAS
    "               IP.VALOR_UNITARIO, NVL(S.QTDE_DISPONIVEL_PRODUCAO, 0) DISPONIVEL_CAIXA, "
    "               NVL(S.PESO_DISPONIVEL_PRODUCAO, 0) DISPONIVEL_PESO, IP.DATA_CORTE, IP.USUARIO_CORTE, "
    "               IP.JUSTIFICATIVA_CORTE, IP.DATA_DESCARTE, IP.USUARIO_DESCARTE, IP.SEQUENCIAL_ITEM_PEDIDO, "
    "               NVL(IP.QUANTIDADE_RESGATADA, 0) QUANTIDADE_RESGATADA "
    "          FROM ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PEDIDO PD, ZELTA_VEN.PRODUTO PR, "
    "               TABLE(ZELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(PD.CODIGO_EMPRESA, 0, PR.CODIGO_MATERIAL, "
    "                     TRUNC(SYSDATE))) S "
    "         WHERE PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
    "           AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
    "           AND S.SEQUENCIAL_PRODUTO (+) = IP.SEQUENCIAL_PRODUTO "
    "           AND PD.CODIGO_CLIENTE     = DECODE(:CODIGO_CLIENTE, 0, PD.CODIGO_CLIENTE, :CODIGO_CLIENTE) "
    "           AND (:LISTA_PEDIDOS = 0 OR PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) "
    "           AND NVL(IP.QUANTIDADE_CORTE, 0) > 0 "
    "           AND IP.DATA_DESCARTE IS NULL AND IP.USUARIO_DESCARTE IS NULL) X "
    // Pending while units of the cut are left to rescue: both sides in units, whatever the item is sold by.
    " WHERE X.QTDE_CORTE - X.QUANTIDADE_RESGATADA > 0 "
    " ORDER BY TO_NUMBER(X.CODIGO_PRODUTO) ASC, X.DATA_CORTE ASC";

const char* const kSqlDescartados =
    "SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, PD.NUMERO_PEDIDO, " ZELTA_CORTE_COLUNAS
    "       IP.VALOR_UNITARIO, IP.DATA_DESCARTE, IP.USUARIO_DESCARTE "
    "  FROM ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PEDIDO PD, ZELTA_VEN.PRODUTO PR "
    " WHERE PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
    "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
    "   AND PD.CODIGO_CLIENTE     = DECODE(:CODIGO_CLIENTE, 0, PD.CODIGO_CLIENTE, :CODIGO_CLIENTE) "
    "   AND (:LISTA_PEDIDOS = 0 OR PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) "
    "   AND NVL(IP.QUANTIDADE_CORTE, 0) > 0 "
    "   AND IP.DATA_DESCARTE IS NOT NULL AND IP.USUARIO_DESCARTE IS NOT NULL "
    " ORDER BY TO_NUMBER(PR.CODIGO_PRODUTO) ASC, IP.DATA_DESCARTE DESC";

// The cuts chosen for a rescue, as they are stored now, with the stock of their product.
const char* const kSqlCortesResgate =
    "SELECT /*PRG #8959*/ IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, IP.QUANTIDADE_CORTE, IP.VALOR_UNITARIO, "
    "       IP.MODO_EMBARQUE, IP.VALOR_UNITARIO_TABELA, IP.TIPO_UNIDADE_MEDIDA, IP.PESO_MEDIO_ESTOQUE, "
    "       NVL(IP.QUANTIDADE_RESGATADA, 0) QUANTIDADE_RESGATADA, " ZELTA_CORTE_COLUNAS
    "       NVL(S.QTDE_DISPONIVEL_PRODUCAO, 0) DISPONIVEL_CAIXA, NVL(S.PESO_DISPONIVEL_PRODUCAO, 0) DISPONIVEL_PESO "
    "  FROM ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PEDIDO PD, ZELTA_VEN.PRODUTO PR, "
    "       TABLE(ZELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(PD.CODIGO_EMPRESA, 0, PR.CODIGO_MATERIAL, "
    "             TRUNC(SYSDATE))) S "
    " WHERE IP.SEQUENCIAL_ITEM_PEDIDO IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C WHERE C.CHAVE = 19) "
    "   AND PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
    "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
    "   AND S.SEQUENCIAL_PRODUTO (+) = IP.SEQUENCIAL_PRODUTO "
    "   AND IP.DATA_DESCARTE IS NULL "
    " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO";

const char* const kSqlItemDestino =
    "SELECT SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA FROM ZELTA_VEN.ITEM_PEDIDO "
    " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO "
    " ORDER BY SEQUENCIAL_ITEM_PEDIDO";

const char* const kSqlSomaItem =
    "UPDATE /*PRG #8959*/ ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = NVL(QUANTIDADE, 0) + :QUANTIDADE, "
    "       EXPEDIDO = DECODE(NVL(QUANTIDADE, 0) + :QUANTIDADE, 0, 1, 0) "
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO";

const char* const kSqlNovoItem =
    "INSERT /*PRG #8959*/ INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, "
    "       QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, MODO_EMBARQUE, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, "
    "       PESO_MEDIO_ESTOQUE, EXPEDIDO) "
    "VALUES (ZELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, :QUANTIDADE, :QUANTIDADE, "
    "       :VALOR_UNITARIO, :MODO_EMBARQUE, :VALOR_UNITARIO_TABELA, :TIPO_UNIDADE_MEDIDA, :PESO_MEDIO_ESTOQUE, 0)";

const char* const kSqlDescarta =
    "UPDATE /*PRG #8959*/ ZELTA_VEN.ITEM_PEDIDO SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = USER "
    " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C WHERE C.CHAVE = 19) "
    "   AND DATA_DESCARTE IS NULL";

void executa(const char* sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromUtf8(sql));
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// The cut's rescued units, from the quantity the rescue read to the new one:
// a rescue another clerk made of the same cut meanwhile stops this one, so
// the cut is never taken into orders twice.
void marcaResgate(const QVariant& item, const core::Decimal& lida, const core::Decimal& nova) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "UPDATE /*PRG #8959*/ ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = :QUANTIDADE_RESGATADA "
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO AND NVL(QUANTIDADE_RESGATADA, 0) = :RESGATADA_LIDA"));
    q.paramByName(QStringLiteral("QUANTIDADE_RESGATADA")).setValue(nova.toVariant());
    q.paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setValue(item);
    q.paramByName(QStringLiteral("RESGATADA_LIDA")).setValue(lida.toVariant());
    q.execSql();
    db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :S"),
                       {{QStringLiteral("S"), item}});
}

double num(const db::DataSet& q, const char* campo) {
    return const_cast<db::DataSet&>(q).fieldByName(campo).asFloat();
}

core::Decimal dec(const db::DataSet& q, const char* campo) {
    const db::Field& f = const_cast<db::DataSet&>(q).fieldByName(campo);
    return f.isNull() ? core::Decimal() : f.asDecimal();
}

void avisoCredito(const QString& texto) {
    ui::Dialogs::messageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
}

} // namespace

namespace pedidos {

core::Decimal UnidadesResgatadas(const core::Decimal& qtdeCorte, const core::Decimal& jaResgatada,
                                 const core::Decimal& disponivelCaixa) {
    const core::Decimal falta = std::max(core::Decimal(), qtdeCorte - jaResgatada);
    return std::max(core::Decimal(), std::min(falta, disponivelCaixa));
}

core::Decimal PesoResgatado(const core::Decimal& unidades, const core::Decimal& qtdeCorte,
                            const core::Decimal& pesoCorte, const core::Decimal& pesoMedio) {
    if (unidades <= 0) return core::Decimal();
    if (unidades >= qtdeCorte) return pesoCorte;
    const core::Decimal porUnidade = pesoMedio > 0 ? pesoMedio : core::Decimal(1);
    return std::min(pesoCorte, (unidades * porUnidade).rounded(3, core::Rounding::HalfUp));
}

} // namespace pedidos

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(TF_DigitacaoPedidoDetalhe* pedido)
    : TF_Single_Form5(pedido), Q_Pendentes(DataBaseName(), QStringLiteral("Q_Pendentes")),
      DS_Pendentes(QStringLiteral("DS_Pendentes"), &Q_Pendentes), Q_Descartados(DataBaseName(), QStringLiteral("Q_Descartados")),
      DS_Descartados(QStringLiteral("DS_Descartados"), &Q_Descartados), pedido_(pedido) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoListaCortesProdutos"));
    setCaption(QStringLiteral("Lista de Cortes de Produtos"));
    Q_Pendentes.sql().setText(QString::fromUtf8(kSqlPendentes));
    // The selection column only lives in the window: nothing is ever written back.
    Q_Pendentes.setCachedUpdates(true);
    Q_Descartados.sql().setText(QString::fromUtf8(kSqlDescartados));

    btnRecuperar = AdicionaBotao(QStringLiteral("btnRecuperar"), QStringLiteral("&Recuperar"), QStringLiteral("Recuperar"));
    btnDescartar = AdicionaBotao(QStringLiteral("btnDescartar"), QStringLiteral("&Descartar"), QStringLiteral("Descartar"));
    ui::bindClick(btnRecuperar, this, [this](QObject*) { btnRecuperarClick(); });
    ui::bindClick(btnDescartar, this, [this](QObject*) { btnDescartarClick(); });
    for (auto [nome, titulo, acao] : {std::tuple{"Recuperar1", "Recuperar ", 0}, std::tuple{"Descartar1", "Descartar", 1}}) {
        auto* item = new QAction(QString::fromLatin1(titulo), this);
        item->setObjectName(QString::fromLatin1(nome));
        connect(item, &QAction::triggered, this, [this, acao = acao] {
            ui::runGuarded(this, [this, acao] { acao == 0 ? btnRecuperarClick() : btnDescartarClick(); });
        });
        addAction(item);
    }

    auto* filtro = new QGroupBox(this);
    filtro->setObjectName(QStringLiteral("rdgTipoFiltro"));
    auto* hf = new QHBoxLayout(filtro);
    rdgTipoFiltroTodos = new QRadioButton(QStringLiteral("Todos"), filtro);
    rdgTipoFiltroMeuPedido = new QRadioButton(QStringLiteral("Meu Pedido"), filtro);
    rdgTipoFiltroTodos->setChecked(true);
    hf->addWidget(rdgTipoFiltroTodos);
    hf->addWidget(rdgTipoFiltroMeuPedido);
    hf->addStretch(1);
    auto* grupo = new QButtonGroup(filtro);
    grupo->addButton(rdgTipoFiltroTodos, 0);
    grupo->addButton(rdgTipoFiltroMeuPedido, 1);
    connect(grupo, &QButtonGroup::idClicked, this, [this](int) { ui::runGuarded(this, [this] { rdgTipoFiltroClick(); }); });
    ClientLayout()->addWidget(filtro);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tabPendentes = new QWidget(PageControl1);
    tabPendentes->setObjectName(QStringLiteral("tabPendentes"));
    auto* vp = new QVBoxLayout(tabPendentes);
    pnlBotoes = new QFrame(tabPendentes);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto* hb = new QHBoxLayout(pnlBotoes);
    hb->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const char* nome, const QString& titulo, int modo) {
        auto* b = new QPushButton(titulo, pnlBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        ui::bindClick(b, this, [this, modo](QObject*) { Selecao(modo); });
        hb->addWidget(b);
        return b;
    };
    btnSelecionarTodos = botao("btnSelecionarTodos", QStringLiteral("Selecionar Todos"), 1);
    btnDesmarcarTodos = botao("btnDesmarcarTodos", QStringLiteral("Desmarcar Todos"), 0);
    btnInverterSelecao = botao("btnInverterSelecao", QStringLiteral("Inverter Seleção"), 2);
    hb->addStretch(1);
    vp->addWidget(pnlBotoes);

    enum Banda { Corte, Estoque };
    cxGridPendentes = new ui::DataGrid(QStringLiteral("cxGridPendentes"), tabPendentes);
    cxGridPendentes->setDataSource(&DS_Pendentes);
    cxGridPendentes->addBand(QStringLiteral("Corte"));
    cxGridPendentes->addBand(QStringLiteral("Estoque Diponível"));
    // clang-format off
    static const ui::ColumnSpec pendentes[] = {
        {.name = nullptr, .field = "FLAG", .caption = "...", .width = 28, .checked = "1", .unchecked = "0"},
        {.name = nullptr, .field = "CODIGO_PRODUTO", .caption = "Código", .width = 60, .readOnly = true},
        {.name = nullptr, .field = "DESCRICAO_PRODUTO", .caption = "Descrição", .width = 220, .readOnly = true},
        {.name = nullptr, .field = "NUMERO_PEDIDO", .caption = "Pedido", .width = 60, .readOnly = true},
        {.name = nullptr, .field = "QTDE_CORTE", .caption = "Qtde", .width = 55, .readOnly = true, .format = "###,##0", .band = Corte, .sum = "###,##0"},
        {.name = nullptr, .field = "PESO_CORTE", .caption = "KG", .width = 75, .readOnly = true, .band = Corte, .sum = "", .valueKind = ui::ValueKind::Weight},
        {.name = nullptr, .field = "CODIGO_UNIDADE_MEDIDO", .caption = "Unid.", .width = 40, .readOnly = true, .band = Corte},
        {.name = nullptr, .field = "VALOR_UNITARIO", .caption = "Vlr. Unit.", .width = 80, .readOnly = true, .band = Corte, .valueKind = ui::ValueKind::UnitPrice},
        {.name = nullptr, .field = "VALOR_TOTAL_ITEM", .caption = "Vlr. Total Item", .width = 90, .readOnly = true, .band = Corte, .valueKind = ui::ValueKind::Money},
        {.name = nullptr, .field = "DISPONIVEL_CAIXA", .caption = "Qtde", .width = 55, .readOnly = true, .format = "###,##0", .band = Estoque, .sum = "###,##0"},
        {.name = nullptr, .field = "DISPONIVEL_PESO", .caption = "KG", .width = 75, .readOnly = true, .band = Estoque, .sum = "", .valueKind = ui::ValueKind::Weight},
        {.name = nullptr, .field = "DATA_CORTE", .caption = "Data Corte", .width = 120, .readOnly = true},
        {.name = nullptr, .field = "USUARIO_CORTE", .caption = "Usuário Corte", .width = 90, .readOnly = true},
        {.name = nullptr, .field = "SEQUENCIAL_ITEM_PEDIDO", .caption = "sequencial_item_pedido", .width = 60, .readOnly = true, .hidden = true},
        {.name = nullptr, .field = "JUSTIFICATIVA_CORTE", .caption = "Justificativa Corte", .width = 260, .readOnly = true},
    };
    // clang-format on
    cxGridPendentes->addColumns(pendentes, QStringLiteral("cxGridPendentes"));
    cxGridPendentes->setFooterVisible(true);
    vp->addWidget(cxGridPendentes, 1);
    PageControl1->addTab(tabPendentes, QStringLiteral("Pendentes"));

    tabDescartados = new QWidget(PageControl1);
    tabDescartados->setObjectName(QStringLiteral("tabDescartados"));
    auto* vd = new QVBoxLayout(tabDescartados);
    cxGridDescartados = new ui::DataGrid(QStringLiteral("cxGridDescartados"), tabDescartados);
    cxGridDescartados->setReadOnly(true);
    cxGridDescartados->setDataSource(&DS_Descartados);
    cxGridDescartados->addBand(QStringLiteral("Corte"));
    // clang-format off
    static const ui::ColumnSpec descartados[] = {
        {.name = nullptr, .field = "CODIGO_PRODUTO", .caption = "Código", .width = 60, .readOnly = true},
        {.name = nullptr, .field = "DESCRICAO_PRODUTO", .caption = "Descrição", .width = 220, .readOnly = true},
        {.name = nullptr, .field = "NUMERO_PEDIDO", .caption = "Pedido", .width = 60, .readOnly = true},
        {.name = nullptr, .field = "QTDE_CORTE", .caption = "Qtde", .width = 55, .readOnly = true, .format = "###,##0", .band = Corte, .sum = "###,##0"},
        {.name = nullptr, .field = "PESO_CORTE", .caption = "KG", .width = 75, .readOnly = true, .band = Corte, .sum = "", .valueKind = ui::ValueKind::Weight},
        {.name = nullptr, .field = "CODIGO_UNIDADE_MEDIDO", .caption = "Unid.", .width = 40, .readOnly = true, .band = Corte},
        {.name = nullptr, .field = "VALOR_UNITARIO", .caption = "Vlr. Unit.", .width = 80, .readOnly = true, .valueKind = ui::ValueKind::UnitPrice},
        {.name = nullptr, .field = "DATA_DESCARTE", .caption = "Data Descarte", .width = 120, .readOnly = true},
        {.name = nullptr, .field = "USUARIO_DESCARTE", .caption = "Usuário Descarte", .width = 100, .readOnly = true},
    };
    // clang-format on
    cxGridDescartados->addColumns(descartados, QStringLiteral("cxGridDescartados"));
    cxGridDescartados->setFooterVisible(true);
    vd->addWidget(cxGridDescartados, 1);
    PageControl1->addTab(tabDescartados, QStringLiteral("Descartados"));
    ClientLayout()->addWidget(PageControl1, 1);

    Q_Pendentes.beforeOpen = [this](db::DataSet&) {
        Q_Pendentes.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoPedido("CODIGO_CLIENTE").toDouble());
        Q_Pendentes.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campoPedido("SEQUENCIAL_PEDIDO").toDouble());
        Q_Pendentes.paramByName(QStringLiteral("LISTA_PEDIDOS")).setValue(rdgTipoFiltro());
    };
    Q_Descartados.beforeOpen = [this](db::DataSet&) {
        Q_Descartados.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoPedido("CODIGO_CLIENTE").toDouble());
        Q_Descartados.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campoPedido("SEQUENCIAL_PEDIDO").toDouble());
        Q_Descartados.paramByName(QStringLiteral("LISTA_PEDIDOS")).setValue(rdgTipoFiltro());
    };
    Q_Pendentes.afterOpen = [this](db::DataSet&) {
        const bool linhas = !Q_Pendentes.isEmpty();
        btnRecuperar->setEnabled(linhas);
        btnDescartar->setEnabled(linhas);
        for (QWidget* w : pnlBotoes->findChildren<QWidget*>()) w->setEnabled(linhas);
    };
    resize(1100, 480);
}

QVariant TF_DigitacaoPedidoListaCortesProdutos::campoPedido(const char* nome) const {
    if (!pedido_ || !pedido_->MainTable) return QVariant();
    db::Field* f = pedido_->MainTable->findField(QString::fromLatin1(nome));
    return f ? f->value() : QVariant();
}

int TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltro() const { return rdgTipoFiltroMeuPedido->isChecked() ? 1 : 0; }

void TF_DigitacaoPedidoListaCortesProdutos::abreListas() {
    Q_Pendentes.close();
    Q_Descartados.close();
    Q_Pendentes.open();
    Q_Descartados.open();
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    cxGridPendentes->setStyles(ui::GridStyleSheet::windowsStandard());
    cxGridDescartados->setStyles(ui::GridStyleSheet::windowsStandard());
    PageControl1->setCurrentIndex(0);
    abreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick() { abreListas(); }

void TF_DigitacaoPedidoListaCortesProdutos::Selecao(int modo) {
    // 1 ticks, 0 clears, 2 inverts.
    db::markRows(Q_Pendentes, QStringLiteral("FLAG"), modo == 2 ? db::Mark::Invert : db::markOf(modo));
}

bool TF_DigitacaoPedidoListaCortesProdutos::MarcaItem(double sequencialItemPedido, bool marcado) {
    if (!Q_Pendentes.active() || !Q_Pendentes.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItemPedido))
        return false;
    Q_Pendentes.edit();
    Q_Pendentes.fieldByName("FLAG").setValue(marcado ? 1 : 0);
    Q_Pendentes.post();
    return true;
}

QList<double> TF_DigitacaoPedidoListaCortesProdutos::selecionados(bool soComEstoque,
                                                                  core::Decimal* valorPendente) const {
    QList<double> itens;
    auto& q = const_cast<db::Query&>(Q_Pendentes);
    if (!q.active()) return itens;
    q.checkBrowseMode();
    for (int i = 0; i < q.rowCount(); ++i) {
        q.atRow(i, [&] {
            if (q.fieldByName("FLAG").asInteger() != 1) return 0;
            if (soComEstoque && (dec(q, "DISPONIVEL_PESO") <= 0 || dec(q, "DISPONIVEL_CAIXA") <= 0)) {
                itens << -1;   // chosen, but nothing in stock to rescue it with
                return 0;
            }
            itens << num(q, "SEQUENCIAL_ITEM_PEDIDO");
            if (valorPendente) *valorPendente += dec(q, "VALOR_TOTAL_ITEM");
            return 0;
        });
    }
    return itens;
}

void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick() {
    if (!btnRecuperar->isEnabled() || ocupado_ || !pedido_) return;
    ocupado_ = true;
    auto libera = qScopeGuard([this] { ocupado_ = false; });
    core::Decimal pendente;
    QList<double> escolhidos = selecionados(true, &pendente);
    const bool algum = !escolhidos.isEmpty();
    escolhidos.removeAll(-1);

    // The credit tests come first: a customer over the limit hears so even with nothing chosen.
    if (pedido_->UltrapassouLimiteCredito(1, pendente)) {
        avisoCredito(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        return;
    }
    const QString tipoLimite =
        db::Query::scalar(QStringLiteral("SELECT NVL(TIPO_LIMITE_PEDIDO, ' ') FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                          {{QStringLiteral("C"), campoPedido("CODIGO_CLIENTE").toDouble()}}, QString(), DataBaseName())
            .toString();
    if (tipoLimite != u"D") {
        if (pedido_->UltrapassouLimitePedido(pendente)) {
            avisoCredito(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
            return;
        }
    } else if (pedido_->UltrapassouLimiteDia(pendente)) {
        avisoCredito(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
        return;
    }
    if (!algum) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há itens selecionados para recuperar!"), ui::mtWarning, ui::mbOK);
        return;
    }

    const double pedidoAberto = campoPedido("SEQUENCIAL_PEDIDO").toDouble();
    db::Query cursor(DataBaseName());
    db::Transaction transacao(cursor.database());
    LimpaClausulaIn(kChaveSelecao);
    for (double item : escolhidos) InsereClausulaIn(kChaveSelecao, item);
    cursor.open(QString::fromUtf8(kSqlCortesResgate));
    for (; !cursor.eof(); cursor.next()) {
        const core::Decimal qtdeCorte = dec(cursor, "QTDE_CORTE");
        const core::Decimal jaResgatada = dec(cursor, "QUANTIDADE_RESGATADA");
        const core::Decimal r = pedidos::UnidadesResgatadas(qtdeCorte, jaResgatada, dec(cursor, "DISPONIVEL_CAIXA"));
        if (r <= 0 || dec(cursor, "DISPONIVEL_PESO") <= 0) continue;
        const core::Decimal pesoCorte = dec(cursor, "PESO_CORTE"), pesoMedio = dec(cursor, "PESO_MEDIO_ESTOQUE");
        // Only what stock covers goes into the order, the weight in step with the units booked as rescued.
        const core::Decimal kg = pedidos::PesoResgatado(jaResgatada + r, qtdeCorte, pesoCorte, pesoMedio) -
                                 pedidos::PesoResgatado(jaResgatada, qtdeCorte, pesoCorte, pesoMedio);
        const QVariant produto = cursor.fieldByName("SEQUENCIAL_PRODUTO").value();
        db::Query destino(DataBaseName());
        destino.open(QString::fromUtf8(kSqlItemDestino),
                     {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedidoAberto}, {QStringLiteral("SEQUENCIAL_PRODUTO"), produto}});
        if (!destino.isEmpty()) {
            const bool porPeso = destino.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == u"P";
            executa(kSqlSomaItem, {{QStringLiteral("QUANTIDADE"), (porPeso ? kg : r).toVariant()},
                                   {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                                    destino.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
        } else {
            const QString tipo = cursor.fieldByName("TIPO_UNIDADE_MEDIDA").asString();
            executa(kSqlNovoItem,
                    {{QStringLiteral("SEQUENCIAL_PRODUTO"), produto},
                     {QStringLiteral("SEQUENCIAL_PEDIDO"), pedidoAberto},
                     {QStringLiteral("QUANTIDADE"), (tipo == u"P" ? kg : r).toVariant()},
                     {QStringLiteral("VALOR_UNITARIO"), cursor.fieldByName("VALOR_UNITARIO").value()},
                     {QStringLiteral("MODO_EMBARQUE"), cursor.fieldByName("MODO_EMBARQUE").value()},
                     {QStringLiteral("VALOR_UNITARIO_TABELA"),
                      cursor.fieldByName("VALOR_UNITARIO_TABELA").value()},
                     {QStringLiteral("TIPO_UNIDADE_MEDIDA"), tipo},
                     {QStringLiteral("PESO_MEDIO_ESTOQUE"),
                      cursor.fieldByName("PESO_MEDIO_ESTOQUE").value()}});
        }
        executa("BEGIN ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;", {});
        auto desliga = qScopeGuard([] { executa("BEGIN ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;", {}); });
        marcaResgate(cursor.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value(), jaResgatada, jaResgatada + r);
    }
    cursor.close();
    transacao.commit();
    abreListas();
    setModalResult(ui::mrOk);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick() {
    if (!btnDescartar->isEnabled() || ocupado_) return;
    ocupado_ = true;
    auto libera = qScopeGuard([this] { ocupado_ = false; });
    const QList<double> escolhidos = selecionados(false, nullptr);
    if (escolhidos.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há itens selecionados para realizar o descarte!"), ui::mtWarning, ui::mbOK);
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como corte a "
                                               "ser resgatado. Confirma Operação?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    {
        db::Query sessao(DataBaseName());
        db::Transaction transacao(sessao.database());
        LimpaClausulaIn(kChaveSelecao);
        for (double item : escolhidos) InsereClausulaIn(kChaveSelecao, item);
        executa(kSqlDescarta, {});
        transacao.commit();
    }
    abreListas();
}

} // namespace zelta
