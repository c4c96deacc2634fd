#include "shipping/U_DistribuicaoMarchant.h"

#include "billing/ChamadaFaturamento.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "shipping/U_DistribuicaoMarchantDetalhe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The merchant's orders of the load; the window works on the first.
const char* const kPedido = R"(SELECT /*PRG#8766*/ P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE,
       R.NOME_FANTASIA, P.SEQUENCIAL_CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.REPRESENTANTE R, ZELTA_VEN.CONDICAO_PAGAMENTO CP
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND R.CODIGO_REPRESENTANTE (+) = P.CODIGO_REPRESENTANTE
   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = P.SEQUENCIAL_CONDICAO_PAGAMENTO
 ORDER BY P.SEQUENCIAL_PEDIDO)";

// The order's quantities to bill by product, a kit line by its components
// line by line, less what the order's distributions already hold. The list
// and the item dialog read the same figures, so nothing beyond what billing
// bills can be distributed.
const char* const kADistribuir = R"(SELECT /*PRG#8766*/ X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA,
       NVL(PR.PESO_BRUTO, 0) PESO_BRUTO, SUM(X.QUANTIDADE) QUANTIDADE, MAX(X.VALOR_UNITARIO) VALOR_UNITARIO
  FROM (SELECT I.SEQUENCIAL_PRODUTO, NVL(I.QUANTIDADE_FATURAR, 0) QUANTIDADE, I.VALOR_UNITARIO
          FROM ZELTA_VEN.ITEM_PEDIDO I
         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
           AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO_PAI = I.SEQUENCIAL_PRODUTO)
        UNION ALL
        SELECT C.SEQUENCIAL_PRODUTO, NVL(I.QUANTIDADE_FATURAR, 0) * NVL(C.QUANTIDADE, 0), I.VALOR_UNITARIO
          FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.COMPOSICAO C
         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND C.SEQUENCIAL_PRODUTO_PAI = I.SEQUENCIAL_PRODUTO
        UNION ALL
        SELECT DI.SEQUENCIAL_PRODUTO, -NVL(DI.QUANTIDADE, 0), NULL
          FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI
         WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT) X,
       ZELTA_VEN.PRODUTO PR
 WHERE PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO%1
 GROUP BY X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_BRUTO
HAVING SUM(X.QUANTIDADE) <> 0
 ORDER BY PR.CODIGO_PRODUTO)";

const char* const kCabecalho = R"(SELECT /*PRG#8766*/ ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,
       SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA
  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT
 WHERE ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT AND CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

const char* const kItens = R"(SELECT /*PRG#8766*/ DI.ID_DISTRIBUICAO_MARCHANT_ITEM, DI.ID_DISTRIBUICAO_MARCHANT, DI.SEQUENCIAL_PRODUTO,
       DI.QUANTIDADE, DI.VALOR_UNITARIO, DI.CODIGO_CLIENTE, NVL(DI.PESO_MARCHANT, 0) PESO_MARCHANT,
       PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA
  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI, ZELTA_VEN.PRODUTO PR
 WHERE DI.ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT
   AND PR.SEQUENCIAL_PRODUTO (+) = DI.SEQUENCIAL_PRODUTO
 ORDER BY DI.ID_DISTRIBUICAO_MARCHANT_ITEM)";

// A customer is blocked when the latest entry of its block history says so.
const char* const kNaoBloqueado = R"(NVL((SELECT H.TIPO FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
             WHERE H.ID_HISTORICO_BLOQUEIO =
                   (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2
                     WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                       AND H2.DATA = (SELECT MAX(H3.DATA) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3
                                       WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE))), 'L') <> 'B')";

using ui::typedNumber;
QString inteiro(double v) { return QString::number(static_cast<qint64>(v)); }

QLineEdit* campoNumero(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(QStringLiteral("0"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(100);
    e->setToolTip(QStringLiteral("F3 - Pesquisa"));
    return e;
}

QLabel* rotulo(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

QString TF_DistribuicaoMarchant::SqlClienteNaoBloqueado() { return QString::fromLatin1(kNaoBloqueado); }

QString TF_DistribuicaoMarchant::SqlADistribuir(bool porCodigo) {
    return QString::fromLatin1(kADistribuir).arg(porCodigo ? QStringLiteral(" AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO") : QString());
}

TF_DistribuicaoMarchant::TF_DistribuicaoMarchant(QWidget* owner, double romaneio)
    : TF_DistribuicaoMarchant(owner, romaneio, SqlADistribuir(false),
                              [](TF_DistribuicaoMarchant* janela) { return new TF_DistribuicaoMarchantDetalhe(janela); }) {}

TF_DistribuicaoMarchant::TF_DistribuicaoMarchant(QWidget* owner, double romaneio, const QString& sqlProdutos,
                                                 const CriaDetalhe& criaDetalhe)
    : TF_Single_Form(owner), Q_Pedido(DataBaseName(), QStringLiteral("Q_Pedido")),
      Q_Produto(DataBaseName(), QStringLiteral("Q_Produto")),
      Q_DistribuicaoMarchant(DataBaseName(), QStringLiteral("Q_DistribuicaoMarchant")),
      Q_ItemDistribuicao(DataBaseName(), QStringLiteral("Q_ItemDistribuicao")),
      Upd_DistribuicaoMarchant(QStringLiteral("Upd_DistribuicaoMarchant")), Upd_ItemDistribuicao(QStringLiteral("Upd_ItemDistribuicao")),
      DS_Produto(QStringLiteral("DS_Produto"), &Q_Produto),
      DS_ItemDistribuicao(QStringLiteral("DS_ItemDistribuicao"), &Q_ItemDistribuicao), romaneio_(romaneio) {
    setObjectName(QStringLiteral("F_DistribuicaoMarchant"));
    setCaption(QStringLiteral("Distribuição"));
    configuraConsultas(sqlProdutos);
    montaTela();
    F_Detalhe = criaDetalhe(this);
    resize(980, 640);
    fireCreate();
}

TF_DistribuicaoMarchant::~TF_DistribuicaoMarchant() {
    if (F_Detalhe) F_Detalhe->free();
}

void TF_DistribuicaoMarchant::configuraConsultas(const QString& sqlProdutos) {
    Q_Pedido.sql().setText(QString::fromLatin1(kPedido));
    Q_Produto.sql().setText(sqlProdutos);
    Q_DistribuicaoMarchant.sql().setText(QString::fromLatin1(kCabecalho));
    Q_DistribuicaoMarchant.setCachedUpdates(true);
    Upd_DistribuicaoMarchant.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
        " SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA) VALUES (:ID_DISTRIBUICAO_MARCHANT, :SEQUENCIAL_PEDIDO, "
        " :CODIGO_CLIENTE, :SEQUENCIAL_CONDICAO_PAGAMENTO, :ID_ESPECIE_COBRANCA)"));
    Upd_DistribuicaoMarchant.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_VEN.DISTRIBUICAO_MARCHANT SET CODIGO_CLIENTE = :CODIGO_CLIENTE, "
        " SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA "
        " WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT AND CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE "
        "   AND NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, -1) = NVL(:OLD_SEQUENCIAL_CONDICAO_PAGAMENTO, -1) "
        "   AND NVL(ID_ESPECIE_COBRANCA, -1) = NVL(:OLD_ID_ESPECIE_COBRANCA, -1)"));
    Upd_DistribuicaoMarchant.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT"));
    Q_DistribuicaoMarchant.setUpdateObject(&Upd_DistribuicaoMarchant);

    Q_ItemDistribuicao.sql().setText(QString::fromLatin1(kItens));
    Q_ItemDistribuicao.setCachedUpdates(true);
    // The item carries the receiving customer too: billing's invoice per customer reads it there.
    Upd_ItemDistribuicao.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, "
        " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, CODIGO_CLIENTE, PESO_MARCHANT) "
        "VALUES (:ID_DISTRIBUICAO_MARCHANT_ITEM, :ID_DISTRIBUICAO_MARCHANT, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, "
        " :CODIGO_CLIENTE, NVL(:PESO_MARCHANT, 0))"));
    // Written only over the row as it was read: a clerk's change meanwhile is not overwritten.
    Upd_ItemDistribuicao.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE, "
        " VALOR_UNITARIO = :VALOR_UNITARIO, PESO_MARCHANT = NVL(:PESO_MARCHANT, 0) "
        " WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM "
        "   AND SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO AND QUANTIDADE = :OLD_QUANTIDADE "
        "   AND NVL(PESO_MARCHANT, 0) = NVL(:OLD_PESO_MARCHANT, 0)"));
    Upd_ItemDistribuicao.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM"));
    Q_ItemDistribuicao.setUpdateObject(&Upd_ItemDistribuicao);
    Q_ItemDistribuicao.onNewRecord = [this](db::DataSet& d) {
        d.fieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM").setValue(ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM")));
        d.fieldByName("ID_DISTRIBUICAO_MARCHANT").setValue(sequencial_distribuicao);
        d.fieldByName("CODIGO_CLIENTE").setValue(cliente());
        d.fieldByName("PESO_MARCHANT").setValue(0);
    };
    Q_ItemDistribuicao.beforePost = [](db::DataSet& d) {
        if (d.fieldByName("QUANTIDADE").asDecimal() > core::Decimal()) return;
        ui::Dialogs::messageDlg(QStringLiteral("Quantidade Informada deve ser maior que zero!"), ui::mtWarning, ui::mbOK);
        throw Abort();
    };
    Q_Produto.afterOpen = [this](db::DataSet& d) { b_adiciona->setEnabled(!d.isEmpty()); };
}

void TF_DistribuicaoMarchant::montaTela() {
    auto* pedido = new QGroupBox(QStringLiteral("Pedido"), this);
    auto* linhaPedido = new QFormLayout(pedido);
    lblPedido = rotulo("lblPedido", pedido);
    lblAgente = rotulo("lblAgente", pedido);
    lblCondicaoPedido = rotulo("lblCondicaoPedido", pedido);
    linhaPedido->addRow(QStringLiteral("Pedido"), lblPedido);
    linhaPedido->addRow(QStringLiteral("Agente"), lblAgente);
    linhaPedido->addRow(QStringLiteral("Cond. Pagamento"), lblCondicaoPedido);
    ClientLayout()->addWidget(pedido);

    auto* cabecalho = new QGroupBox(QStringLiteral("Distribuição"), this);
    auto* campos = new QFormLayout(cabecalho);
    campos_ = campos;
    const auto linha = [&](const char* titulo, QLineEdit* campo, QLabel* descricao) {
        auto* w = new QWidget(cabecalho);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(campo);
        auto* pesquisa = new ui::SpeedButton(campo->objectName() + QStringLiteral("_Pesquisa"), QStringLiteral("..."), w,
                                             QStringLiteral("Pesquisa"));
        pesquisa->setFocusPolicy(Qt::NoFocus);
        h->addWidget(pesquisa);
        ui::connect(pesquisa, &QAbstractButton::clicked, this, [this, campo] { ui::runGuarded(this, [&] { Pesquisa(campo); }); });
        if (descricao) h->addWidget(descricao, 1);
        else h->addStretch(1);
        campos->addRow(QString::fromUtf8(titulo), w);
        if (campo == edtDistribuicao) linhaDistribuicao_ = w;
        ui::bindKeyDown(campo, this, [this, campo](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) {
                key = 0;
                Pesquisa(campo);
            } else if (campo == edtDistribuicao && enterNaDistribuicao_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                key = 0;
                // Loads the typed distribution, then adds an item to it.
                if (typedNumber(edtDistribuicao) != sequencial_distribuicao) edtDistribuicaoExit();
                if (b_adiciona->isEnabled()) b_adicionaClick();
            }
        });
    };
    edtCliente = campoNumero("edtCliente", cabecalho);
    lblCliente = rotulo("lblCliente", cabecalho);
    linha("Cliente", edtCliente, lblCliente);
    edtCondicao = campoNumero("edtCondicao", cabecalho);
    lblCondicao = rotulo("lblCondicao", cabecalho);
    linha("Cond. Pagamento", edtCondicao, lblCondicao);
    edtDistribuicao = campoNumero("edtDistribuicao", cabecalho);
    linha("Distribuição", edtDistribuicao, nullptr);
    b_executa = new ui::SpeedButton(QStringLiteral("b_executa"), QStringLiteral("&Mostrar"), cabecalho);
    b_executa->setToolTip(QStringLiteral("F9 - Mostrar a distribuição"));
    campos->addRow(QString(), b_executa);
    ClientLayout()->addWidget(cabecalho);

    auto* aDistribuir = new QGroupBox(QStringLiteral("A Distribuir"), this);
    gridProduto = new ui::DataGrid(QStringLiteral("gridProduto"), aDistribuir);
    (new QVBoxLayout(aDistribuir))->addWidget(gridProduto);
    gridProduto->setReadOnly(true);
    gridProduto->setDataSource(&DS_Produto);
    static const ui::ColumnSpec produtos[] = {
        {"colCodigo", "CODIGO_PRODUTO", "Código", 70, true},      {"colProduto", "DESCRICAO", "Produto", 280, true},
        {"colUnidade", "CODIGO_UNIDADE_MEDIDA", "Unidade", 60, true}, {"colQuantidade", "QUANTIDADE", "Quantidade", 90, true},
        {"colValorUnitario", "VALOR_UNITARIO", "Vlr Unit", 90, true}, {"colPesoMedio", "PESO_BRUTO", "Peso Médio", 90, true},
    };
    gridProduto->addColumns(produtos);
    gridProduto->column(QStringLiteral("colQuantidade"))->setValueKind(ui::ValueKind::Quantity);
    gridProduto->column(QStringLiteral("colPesoMedio"))->setValueKind(ui::ValueKind::Weight);
    gridProduto->column(QStringLiteral("colValorUnitario"))->setValueKind(ui::ValueKind::Money);
    ClientLayout()->addWidget(aDistribuir, 1);

    auto* distribuicao = new QGroupBox(QStringLiteral("Distribuição"), this);
    auto* linhaItens = new QHBoxLayout(distribuicao);
    gridItens = new ui::DataGrid(QStringLiteral("gridItens"), distribuicao);
    gridItens->setReadOnly(true);
    gridItens->setDataSource(&DS_ItemDistribuicao);
    static const ui::ColumnSpec itens[] = {
        {"colCodigoItem", "CODIGO_PRODUTO", "Código", 70, true},        {"colProdutoItem", "DESCRICAO", "Produto", 280, true},
        {"colUnidadeItem", "CODIGO_UNIDADE_MEDIDA", "Unidade", 60, true}, {"colQuantidadeItem", "QUANTIDADE", "Quantidade", 90, true},
        {"colValorUnitarioItem", "VALOR_UNITARIO", "Vlr Unit.", 90, true},
    };
    gridItens->addColumns(itens);
    gridItens->column(QStringLiteral("colQuantidadeItem"))->setValueKind(ui::ValueKind::Quantity);
    gridItens->column(QStringLiteral("colValorUnitarioItem"))->setValueKind(ui::ValueKind::Money);
    linhaItens->addWidget(gridItens, 1);
    auto* botoes = new QVBoxLayout;
    b_adiciona = new ui::SpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), distribuicao);
    b_modifica = new ui::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), distribuicao);
    b_exclui = new ui::SpeedButton(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"), distribuicao);
    b_desfaz = new ui::SpeedButton(QStringLiteral("b_desfaz"), QStringLiteral("&Desfazer Distribuição"), distribuicao);
    for (auto* b : {b_adiciona, b_modifica, b_exclui, b_desfaz}) botoes->addWidget(b);
    botoes->addStretch(1);
    linhaItens->addLayout(botoes);
    gridItens->openWithButton(b_modifica);
    ClientLayout()->addWidget(distribuicao, 1);

    ui::bindClick(b_executa, this, [this](QObject*) { b_executaClick(); });
    ui::bindClick(b_adiciona, this, [this](QObject*) { b_adicionaClick(); });
    ui::bindClick(b_modifica, this, [this](QObject*) { b_modificaClick(); });
    ui::bindClick(b_exclui, this, [this](QObject*) { b_excluiClick(); });
    ui::bindClick(b_desfaz, this, [this](QObject*) { b_desfazClick(); });
    B_Sair->disconnect();
    ui::bindClick(B_Sair, this, [this](QObject*) { B_SairClick(); });
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    ui::connect(f9, &QShortcut::activated, this, [this] { ui::runGuarded(this, [this] { b_executaClick(); }); });
    // Exits as the clerk moves between the window's fields (a dialog taking
    // the focus is no exit).
    ui::bindExit(edtCliente, this, [this] { edtClienteExit(); });
    ui::bindExit(edtCondicao, this, [this] { edtCondicaoExit(); });
    ui::bindExit(edtDistribuicao, this, [this] { edtDistribuicaoExit(); });
}

double TF_DistribuicaoMarchant::pedido() const {
    return Q_Pedido.active() && !Q_Pedido.isEmpty() ? Q_Pedido.fieldByName("SEQUENCIAL_PEDIDO").asFloat() : 0;
}

double TF_DistribuicaoMarchant::cliente() const { return typedNumber(edtCliente); }

void TF_DistribuicaoMarchant::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    edtCliente->setFocus();
    lblCliente->clear();
    lblCondicao->clear();
    b_desfaz->setEnabled(false);
    Q_Pedido.close();
    Q_Pedido.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio_}});
    if (!Q_Pedido.isEmpty()) {
        lblPedido->setText(Q_Pedido.fieldByName("NUMERO_PEDIDO").asString());
        lblAgente->setText(Q_Pedido.fieldByName("CODIGO_REPRESENTANTE").asString() + QStringLiteral(" - ") +
                           Q_Pedido.fieldByName("NOME_FANTASIA").asString());
        lblCondicaoPedido->setText(Q_Pedido.fieldByName("CODIGO_CONDICAO_PAGAMENTO").asString() + QStringLiteral(" - ") +
                                   Q_Pedido.fieldByName("DESCRICAO_CONDICAO").asString());
    }
    abreCabecalho();
    Atualiza();
    abreItens(0);
}

void TF_DistribuicaoMarchant::Atualiza() {
    Q_Produto.close();
    Q_Produto.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido()}});
}

void TF_DistribuicaoMarchant::abreCabecalho() {
    Q_DistribuicaoMarchant.close();
    Q_DistribuicaoMarchant.open({{QStringLiteral("ID_DISTRIBUICAO_MARCHANT"), typedNumber(edtDistribuicao)},
                                 {QStringLiteral("CODIGO_CLIENTE"), cliente()},
                                 {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido()}});
}

void TF_DistribuicaoMarchant::abreItens(double distribuicao) {
    Q_ItemDistribuicao.close();
    Q_ItemDistribuicao.open({{QStringLiteral("ID_DISTRIBUICAO_MARCHANT"), distribuicao}});
    if (!Q_ItemDistribuicao.isEmpty()) b_desfaz->setEnabled(true);
}

void TF_DistribuicaoMarchant::mostraCondicao(const QVariant& sequencial) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG#8766*/ CODIGO_CONDICAO_PAGAMENTO, DESCRICAO FROM ZELTA_VEN.CONDICAO_PAGAMENTO "
                          " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL"),
           {{QStringLiteral("SEQUENCIAL"), sequencial}});
    sequencial_condicao = sequencial.toDouble();
    edtCondicao->setText(q.isEmpty() ? QStringLiteral("0") : q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").asString());
    lblCondicao->setText(q.isEmpty() ? QString() : q.fieldByName("DESCRICAO").asString());
}

// The customer's distribution for the order, shown; false when he has none.
bool TF_DistribuicaoMarchant::carregaDistribuicaoDoCliente() {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG#8766*/ D.ID_DISTRIBUICAO_MARCHANT, D.SEQUENCIAL_CONDICAO_PAGAMENTO "
                          "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.CONDICAO_PAGAMENTO CP "
                          " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND D.CODIGO_CLIENTE = :CLIENTE "
                          "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = D.SEQUENCIAL_CONDICAO_PAGAMENTO "
                          " ORDER BY D.ID_DISTRIBUICAO_MARCHANT"),
           {{QStringLiteral("PEDIDO"), pedido()}, {QStringLiteral("CLIENTE"), cliente()}});
    if (q.isEmpty()) return false;
    if (!q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull()) mostraCondicao(q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
    sequencial_distribuicao = q.fieldByName("ID_DISTRIBUICAO_MARCHANT").asFloat();
    edtDistribuicao->setText(inteiro(sequencial_distribuicao));
    b_executaClick();
    return true;
}

bool TF_DistribuicaoMarchant::edtClienteExit() {
    edtDistribuicao->setText(QStringLiteral("0"));
    if (cliente() <= 0) return true;
    const QVariant nome = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#8766*/ C.NOME_FANTAZIA FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E, "
                       "       ZELTA_FIN.CLIENTE_REPRESENTANTE CR "
                       " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :CLIENTE "
                       "   AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND ") +
            QString::fromLatin1(kNaoBloqueado),
        {{QStringLiteral("CLIENTE"), cliente()},
         {QStringLiteral("REPRESENTANTE"), Q_Pedido.isEmpty() ? QVariant() : Q_Pedido.fieldByName("CODIGO_REPRESENTANTE").value()}});
    if (nome.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Cliente bloqueado ou não pertence a este Agente!"), ui::mtError, ui::mbOK);
        edtCliente->setFocus();
        return false;
    }
    lblCliente->setText(nome.toString());
    if (carregaDistribuicaoDoCliente()) return true;
    sequencial_distribuicao = 0;
    Atualiza();
    abreCabecalho();
    abreItens(0);
    edtCondicao->setText(QStringLiteral("0"));
    lblCondicao->clear();
    edtDistribuicao->setText(QStringLiteral("0"));
    return true;
}

void TF_DistribuicaoMarchant::edtCondicaoExit() {
    // Checked on every exit: a condition the customer may not have never reaches a save.
    if (edtCondicao->text().trimmed() == QLatin1String("0")) return;
    sequencial_condicao = condicaoDigitada().toDouble();
    if (cliente() == 0 && condicaoExigeCliente_) {
        avisoSemCliente();
        return;
    }
    const QVariant descricao = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#8766*/ CP.DESCRICAO FROM ZELTA_VEN.CONDICAO_PAGAMENTO CP, ZELTA_FIN.CONDICAO_SITUACAO CS, "
                       "       ZELTA_FIN.CLIENTE C "
                       " WHERE CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO AND C.CODIGO_CLIENTE = :CLIENTE "
                       "   AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO "
                       "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"),
        {{QStringLiteral("CODIGO"), edtCondicao->text().trimmed()}, {QStringLiteral("CLIENTE"), cliente()}});
    if (descricao.isNull()) {
        lblCondicao->clear();
        ui::Dialogs::messageDlg(QStringLiteral("Condição de Pagamento inexistente ou não permitida para este cliente ! "),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    lblCondicao->setText(descricao.toString());
}

void TF_DistribuicaoMarchant::edtDistribuicaoExit() {
    const double id = typedNumber(edtDistribuicao);
    if (id == 0) return;
    // Read by its id alone, as typed.
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG#8766*/ D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE, C.RAZAO_SOCIAL, D.SEQUENCIAL_CONDICAO_PAGAMENTO "
                          "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_FIN.CLIENTE C "
                          " WHERE D.ID_DISTRIBUICAO_MARCHANT = :ID AND C.CODIGO_CLIENTE (+) = D.CODIGO_CLIENTE"),
           {{QStringLiteral("ID"), id}});
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Distribuição não Cadastrada. Por Favor Verifique!"), ui::mtWarning, ui::mbOK);
        return;
    }
    edtCliente->setText(q.fieldByName("CODIGO_CLIENTE").asString());
    lblCliente->setText(q.fieldByName("RAZAO_SOCIAL").asString());
    mostraCondicao(q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
    sequencial_distribuicao = id;
    b_desfaz->setEnabled(true);
    const bool outra = !Q_ItemDistribuicao.active() || Q_ItemDistribuicao.isEmpty() ||
                       Q_ItemDistribuicao.fieldByName("ID_DISTRIBUICAO_MARCHANT").asFloat() != id;
    if (outra) b_executaClick();
}

void TF_DistribuicaoMarchant::avisoSemCliente() {
    ui::Dialogs::messageDlg(mensagemSemCliente_, ui::mtWarning, ui::mbOK);
    edtCliente->setFocus();
}

QVariant TF_DistribuicaoMarchant::condicaoDigitada() const {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG#8766*/ SEQUENCIAL_CONDICAO_PAGAMENTO FROM ZELTA_VEN.CONDICAO_PAGAMENTO "
                                            " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO"),
                             {{QStringLiteral("CODIGO"), edtCondicao->text().trimmed()}});
}

void TF_DistribuicaoMarchant::b_executaClick() {
    if (cliente() == 0) {
        avisoSemCliente();
        return;
    }
    Atualiza();
    abreCabecalho();
    abreItens(typedNumber(edtDistribuicao));
    b_desfaz->setEnabled(!Q_ItemDistribuicao.isEmpty());
}

void TF_DistribuicaoMarchant::editaCabecalho() {
    if (Q_DistribuicaoMarchant.state() == db::State::Browse) Q_DistribuicaoMarchant.edit();
    Q_DistribuicaoMarchant.fieldByName("CODIGO_CLIENTE").setValue(cliente());
    Q_DistribuicaoMarchant.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(condicaoDigitada());
    sequencial_distribuicao = Q_DistribuicaoMarchant.fieldByName("ID_DISTRIBUICAO_MARCHANT").asFloat();
}

bool TF_DistribuicaoMarchant::Grava() {
    if (cliente() == 0) {
        avisoSemCliente();
        return false;
    }
    if (typedNumber(edtDistribuicao) != 0) {
        abreCabecalho();
        if (Q_DistribuicaoMarchant.isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("Distribuição não Cadastrada. Por Favor Verifique!"), ui::mtWarning, ui::mbOK);
            return false;
        }
        editaCabecalho();
    } else if (carregaDistribuicaoDoCliente()) {
        // The customer's own distribution is reused: its stored condition stays.
        abreCabecalho();
        Q_DistribuicaoMarchant.edit();
    } else {
        Q_DistribuicaoMarchant.append();
        sequencial_distribuicao = ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_DISTRIBUICAO_MARCHANT"));
        Q_DistribuicaoMarchant.fieldByName("ID_DISTRIBUICAO_MARCHANT").setValue(sequencial_distribuicao);
        Q_DistribuicaoMarchant.fieldByName("SEQUENCIAL_PEDIDO").setValue(pedido());
        editaCabecalho();
    }
    gravaCabecalho();
    return true;
}

void TF_DistribuicaoMarchant::gravaCabecalho() {
    // Its own unit of work: inside a transaction the caller opened, only a
    // savepoint, so the caller's work is neither committed nor undone here.
    try {
        db::Transaction transacao(Q_DistribuicaoMarchant.database());
        Q_DistribuicaoMarchant.post();
        Q_DistribuicaoMarchant.applyUpdates();
        transacao.commit();
    } catch (...) {
        Q_DistribuicaoMarchant.cancelUpdates();
        throw;
    }
    Q_DistribuicaoMarchant.commitUpdates();
    edtDistribuicao->setText(inteiro(sequencial_distribuicao));
    abreCabecalho();
}

void TF_DistribuicaoMarchant::Cancela() {
    Q_DistribuicaoMarchant.cancelUpdates();
    abreCabecalho();
}

bool TF_DistribuicaoMarchant::VerificaItens() {
    const double id = typedNumber(edtDistribuicao);
    const int itens = db::Query::scalar(QStringLiteral("SELECT /*PRG#8766*/ COUNT(1) FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM "
                                                       " WHERE ID_DISTRIBUICAO_MARCHANT = :ID"),
                                        {{QStringLiteral("ID"), id}}, 0)
                          .toInt();
    if (itens > 0) return true;
    ui::Dialogs::messageDlg(QStringLiteral("A distribuição de código ") + inteiro(id) + QStringLiteral(" não possue itens. Verifique."),
                            ui::mtInformation, ui::mbOK);
    edtDistribuicao->setFocus();
    b_executaClick();
    return false;
}

void TF_DistribuicaoMarchant::b_adicionaClick() {
    if (!Grava()) return;
    quantidade = core::Decimal();
    abreItens(sequencial_distribuicao);
    F_Detalhe->NovoRegistro(Q_ItemDistribuicao);
    Atualiza();
    edtDistribuicao->setText(inteiro(sequencial_distribuicao));
    abreItens(sequencial_distribuicao);
    edtCliente->setFocus();
    VerificaItens();
}

void TF_DistribuicaoMarchant::b_modificaClick() {
    if (!Q_ItemDistribuicao.active() || Q_ItemDistribuicao.isEmpty()) return;
    const QVariant item = Q_ItemDistribuicao.fieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM").value();
    if (!Grava()) return;
    abreItens(sequencial_distribuicao);
    if (!Q_ItemDistribuicao.locate(QStringLiteral("ID_DISTRIBUICAO_MARCHANT_ITEM"), item)) return;
    quantidade = Q_ItemDistribuicao.fieldByName("QUANTIDADE").asDecimal();
    F_Detalhe->AlteraRegistro(Q_ItemDistribuicao);
    Atualiza();
    abreItens(sequencial_distribuicao);
    VerificaItens();
}

void TF_DistribuicaoMarchant::b_excluiClick() {
    if (!Q_ItemDistribuicao.active() || Q_ItemDistribuicao.isEmpty()) return;
    const QVariant item = Q_ItemDistribuicao.fieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM").value();
    if (!Grava()) return;
    abreItens(sequencial_distribuicao);
    if (!Q_ItemDistribuicao.locate(QStringLiteral("ID_DISTRIBUICAO_MARCHANT_ITEM"), item)) return;
    F_Detalhe->ExcluiRegistro(Q_ItemDistribuicao);
    Atualiza();
    abreItens(sequencial_distribuicao);
    VerificaItens();
}

void TF_DistribuicaoMarchant::b_desfazClick() {
    const double id = typedNumber(edtDistribuicao) != 0 ? typedNumber(edtDistribuicao) : sequencial_distribuicao;
    // The lines as the clerk sees them (or, for a distribution typed and not
    // shown, as they stand when asked): a line another clerk added or removed
    // meanwhile stops the undo, and nothing is deleted.
    const bool mostrada = id == sequencial_distribuicao && Q_ItemDistribuicao.active();
    const qint64 linhas = mostrada ? Q_ItemDistribuicao.recordCount() : db::Query::scalar(QStringLiteral("SELECT /*PRG#8766*/ COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM "
                                                           " WHERE ID_DISTRIBUICAO_MARCHANT = :ID"),
                                            {{QStringLiteral("ID"), id}}, 0)
                              .toLongLong();
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja desfazer a Distribuição ") + inteiro(id) + QStringLiteral(" ?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    {
        db::Query q(DataBaseName());
        db::Transaction transacao(q.database());
        q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT = :ID"));
        q.paramByName(QStringLiteral("ID")).setAsFloat(id);
        q.execSql();
        db::requireWrittenAll(q.rowsAffected(), linhas);
        q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = :ID"));
        q.paramByName(QStringLiteral("ID")).setAsFloat(id);
        q.execSql();
        db::requireWritten(q,
                           QStringLiteral("SELECT /*PRG#8766*/ COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT "
                                          " WHERE ID_DISTRIBUICAO_MARCHANT = :ID"),
                           {{QStringLiteral("ID"), id}});
        transacao.commit();
    }
    edtDistribuicao->setText(QStringLiteral("0"));
    sequencial_distribuicao = 0;
    b_executaClick();
}

void TF_DistribuicaoMarchant::B_SairClick() {
    Atualiza();
    if (!Q_Produto.isEmpty() &&
        ui::Dialogs::messageDlg(QStringLiteral("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes) {
        edtCliente->setFocus();
        return;
    }
    const int vazias = db::Query::scalar(QStringLiteral("SELECT /*PRG#8766*/ COUNT(1) FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D "
                                                        " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND NOT EXISTS "
                                                        "   (SELECT 1 FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI "
                                                        "     WHERE DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)"),
                                         {{QStringLiteral("PEDIDO"), pedido()}}, 0)
                           .toInt();
    if (vazias > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."),
                                ui::mtInformation, ui::mbOK);
        db::Query q(DataBaseName());
        db::Transaction transacao(q.database());
        q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO "
                                       "   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI "
                                       "                    WHERE DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)"));
        q.paramByName(QStringLiteral("PEDIDO")).setAsFloat(pedido());
        q.execSql();
        transacao.commit();
    }
    close();
}

void TF_DistribuicaoMarchant::FormClose(QObject* sender, ui::CloseAction& action) {
    if (Q_DistribuicaoMarchant.active() && Q_DistribuicaoMarchant.state() == db::State::Edit &&
        Q_DistribuicaoMarchant.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").asFloat() != sequencial_condicao)
        Grava();
    else if (Q_DistribuicaoMarchant.active() && Q_DistribuicaoMarchant.state() != db::State::Browse)
        Q_DistribuicaoMarchant.cancel();
    TF_Single_Form::FormClose(sender, action);
}

void TF_DistribuicaoMarchant::Pesquisa(QLineEdit* campo) {
    if (!F_PesquisaGlobal2) return;
    // Only numbers of the order itself enter the search text.
    const QString pedidoTexto = inteiro(pedido());
    const QString representante = Q_Pedido.isEmpty() ? QStringLiteral("0") : inteiro(Q_Pedido.fieldByName("CODIGO_REPRESENTANTE").asFloat());
    QString sql;
    int padrao = 2;
    if (campo == edtCliente) {
        sql = QStringLiteral("SELECT DISTINCT /*PRG#8766*/ E.CODIGO_ENTIDADE \"Código\", C.NOME_FANTAZIA \"Fantasia\", "
                             "       C.RAZAO_SOCIAL \"Razão Social\", E.CPF_CNPJ \"CNPJ\" "
                             "  FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E, ZELTA_FIN.CLIENTE_REPRESENTANTE CR "
                             " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
                             "   AND CR.CODIGO_REPRESENTANTE = ") +
              representante + QStringLiteral(" AND ") + QString::fromLatin1(kNaoBloqueado) + QStringLiteral(" ORDER BY 2");
    } else if (campo == edtCondicao) {
        if (cliente() == 0 && condicaoExigeCliente_) {
            avisoSemCliente();
            return;
        }
        sql = QStringLiteral("SELECT /*PRG#8766*/ CP.CODIGO_CONDICAO_PAGAMENTO \"Código\", CP.DESCRICAO \"Descrição\" "
                             "  FROM ZELTA_VEN.CONDICAO_PAGAMENTO CP, ZELTA_FIN.CONDICAO_SITUACAO CS, ZELTA_FIN.CLIENTE C "
                             " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO "
                             "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = ") +
              inteiro(cliente());
    } else {
        sql = QStringLiteral("SELECT /*PRG#8766*/ D.ID_DISTRIBUICAO_MARCHANT \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\", "
                             "       C.RAZAO_SOCIAL \"Razão Social\", CP.DESCRICAO \"Cond. Pagamento\" "
                             "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_FIN.CLIENTE C, ZELTA_VEN.CONDICAO_PAGAMENTO CP "
                             " WHERE C.CODIGO_CLIENTE (+) = D.CODIGO_CLIENTE "
                             "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = D.SEQUENCIAL_CONDICAO_PAGAMENTO "
                             "   AND D.SEQUENCIAL_PEDIDO = ") +
              pedidoTexto;
        padrao = 3;
    }
    abrePesquisa(campo, sql, padrao);
}

void TF_DistribuicaoMarchant::abrePesquisa(QLineEdit* campo, const QString& sql, int padrao) {
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, padrao, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    campo->setText(escolhido.toString());
    if (campo == edtCliente) edtClienteExit();
    else if (campo == edtCondicao) edtCondicaoExit();
    else if (campo == edtDistribuicao) edtDistribuicaoExit();
    else if (auto* saida = ui::ControlEvents::of(campo); saida && saida->onExitDirect) saida->onExitDirect();
}

void RegistraDistribuicaoMarchantShipping() {
    RegistraDistribuicaoMarchant([](QWidget* owner, double romaneio) -> ui::Form* { return new TF_DistribuicaoMarchant(owner, romaneio); });
}

} // namespace zelta
