/*
 * Distributes an order among customers by weight, on top of the distribution by quantity. Leaving
 * the customer checks it against those sharing an agent with the order's customer, then either
 * loads the customer's distribution or clears the window for a new one. Whether the distribution
 * row is visible is shared state: it tells Grava to update or append, and tells the species field
 * what Enter does. The product list shows the averages computed in SQL, and the item dialog reads
 * the chosen one through criterioPeso and applies it to the typed quantity.
 */
#include "shipping/U_DistribuicaoMarchantPeso.h"

#include "billing/ChamadaFaturamento.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "shipping/U_DistribuicaoMarchantDetalhePeso.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zelta {

namespace {

// Per product of the order's lines (kits as they are): what remains to
// distribute, the weight its lots shipped (a kit's by its components' lots)
// and what the order's distributions already gave away.
const char* const kProdutosPeso = R"(SELECT /*PRG#8768*/ X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA,
       SUM(X.QUANTIDADE) QUANTIDADE, MAX(X.VALOR_UNITARIO) VALOR_UNITARIO, SUM(X.PESO) PESO_DISTRIBUICAO,
       SUM(X.QUANTIDADE_DISTRIBUICAO) QUANTIDADE_DISTRIBUICAO, SUM(X.PESO) - SUM(X.PESO_MARCHANT) PESO_A_DISTRIBUIR,
       NVL(PR.PESO_BRUTO, 0) PESO_MEDIO_PRODUTO,
       SUM(X.PESO) / DECODE(TRUNC(SUM(X.QUANTIDADE_DISTRIBUICAO)), 0, 1, SUM(X.QUANTIDADE_DISTRIBUICAO)) PESO_MEDIO_EMBARCADO,
       (SUM(X.PESO) - SUM(X.PESO_MARCHANT)) / DECODE(TRUNC(SUM(X.QUANTIDADE)), 0, 1, SUM(X.QUANTIDADE)) PESO_MEDIO_DISTRIBUIR
  FROM (SELECT I.SEQUENCIAL_PRODUTO, NVL(I.QUANTIDADE_FATURAR, 0) QUANTIDADE, I.VALOR_UNITARIO,
               NVL(I.QUANTIDADE_FATURAR, 0) QUANTIDADE_DISTRIBUICAO,
               (SELECT NVL(SUM(L.PESO), 0) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L
                 WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
                   AND ((NVL(P.ROMANEIO_COMPOSICAO, 0) = 1
                         AND L.SEQUENCIAL_PRODUTO IN (SELECT C.SEQUENCIAL_PRODUTO FROM ZELTA_VEN.COMPOSICAO C
                                                       WHERE C.SEQUENCIAL_PRODUTO_PAI = I.SEQUENCIAL_PRODUTO))
                     OR (NVL(P.ROMANEIO_COMPOSICAO, 0) = 0 AND NVL(L.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PRODUTO) = I.SEQUENCIAL_PRODUTO))) PESO,
               0 PESO_MARCHANT
          FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO P
         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
        UNION ALL
        SELECT DI.SEQUENCIAL_PRODUTO, -NVL(DI.QUANTIDADE, 0), NULL, 0, 0, NVL(DI.PESO_MARCHANT, 0)
          FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI
         WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT) X,
       ZELTA_VEN.PRODUTO PR
 WHERE PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO%1
 GROUP BY X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_BRUTO
HAVING SUM(X.QUANTIDADE) <> 0
 ORDER BY PR.CODIGO_PRODUTO)";

// Customers sharing an agent with the order's customer, not blocked.
const char* const kClientesDoAgente = R"(FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E, ZELTA_FIN.CLIENTE_REPRESENTANTE CR
 WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND CR.CODIGO_REPRESENTANTE IN (SELECT CR2.CODIGO_REPRESENTANTE FROM ZELTA_FIN.CLIENTE_REPRESENTANTE CR2
                                    WHERE CR2.CODIGO_CLIENTE = %1)
   AND )";

// The constant ends in AND, so the condition for customers not blocked must follow it directly.
// Callers put their SELECT in front and may append further conditions or an ORDER BY, using the
// aliases C and E. A customer sharing several agents comes back once per agent, which is why both
// callers select DISTINCT.
QString clientesDoAgente(const QString& clientePedido) {
    return QString::fromLatin1(kClientesDoAgente).arg(clientePedido) + TF_DistribuicaoMarchant::SqlClienteNaoBloqueado();
}

// Keys travel as double, and QString::number on a double would turn 1234567 into 1.23457e+06.
// Going through qint64 writes plain digits that can be placed in SQL.
QString inteiro(double v) { return QString::number(static_cast<qint64>(v)); }
using ui::typedNumber;

} // namespace

// Order lines enter the sums with positive quantities and their lots' weight, distributed items
// with negative quantities and their own weight. A line of 10 weighing 120, with 4 distributed at
// 60, gives 6 and 60 to distribute, a shipped average of 120 / 10 = 12 and a remaining average of
// 60 / 6 = 10. The shipped quantity stays 10 because distributed items add 0 to it. With porCodigo
// the caller must also bind CODIGO_PRODUTO.
QString TF_DistribuicaoMarchantPeso::SqlProdutosPeso(bool porCodigo) {
    return QString::fromLatin1(kProdutosPeso).arg(porCodigo ? QStringLiteral(" AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO") : QString());
}

TF_DistribuicaoMarchantPeso::TF_DistribuicaoMarchantPeso(QWidget* owner, double romaneio)
    // The weight detail needs this window whole, so it is made here, once
    // the base part is built, not by the base's constructor.
    : TF_DistribuicaoMarchant(owner, romaneio, SqlProdutosPeso(false),
                              [](TF_DistribuicaoMarchant*) -> TF_DistribuicaoMarchantDetalhe* { return nullptr; }) {
    // The detail dialog binds to the base's item data source, which exists by now. It keeps this
    // window's pointer but asks for the weight criterion only when a quantity is left, so the
    // radio group may still be created below.
    F_Detalhe = new TF_DistribuicaoMarchantDetalhePeso(this);
    setObjectName(QStringLiteral("F_DistribuicaoMarchantPeso"));
    mensagemSemCliente_ = QStringLiteral("Informe um Cliente !");
    condicaoExigeCliente_ = false;
    enterNaDistribuicao_ = false;

    auto* especie = new QWidget(this);
    auto* h = new QHBoxLayout(especie);
    h->setContentsMargins(0, 0, 0, 0);
    // Zero stands for no species: leaving the field then looks nothing up, and Grava neither
    // validates nor stores it.
    Edit_Especie = new QLineEdit(QStringLiteral("0"), especie);
    Edit_Especie->setObjectName(QStringLiteral("Edit_Especie"));
    Edit_Especie->setMaximumWidth(100);
    Edit_Especie->setToolTip(QStringLiteral("F3 - Pesquisa"));
    lblEspecie = new QLabel(especie);
    lblEspecie->setObjectName(QStringLiteral("lblEspecie"));
    h->addWidget(Edit_Especie);
    h->addWidget(lblEspecie, 1);
    campos_->insertRow(2, QStringLiteral("Espécie Cobrança"), especie);
    // The row belongs to the base window, so its label is looked up here to be hidden together
    // with the field. The cast gives null if the row has no QLabel, which mostraDistribuicao
    // allows for.
    lblDistribuicao = qobject_cast<QLabel*>(campos_->labelForField(linhaDistribuicao_));

    auto* grupo = new QGroupBox(QStringLiteral("Distribuição por peso:"), this);
    grupo->setObjectName(QStringLiteral("cxRadioGroup1"));
    grupo->setToolTip(QStringLiteral("Peso médio produto = Peso médio no cadastro do produto - Peso médio embarcado = Peso total do "
                                     "produto / quantidade - Peso Médio Distribuído = Peso que falta distribuir do romaneio / pela "
                                     "quantidade restante"));
    auto* opcoes = new QHBoxLayout(grupo);
    cxRadioGroup1 = new QButtonGroup(grupo);
    // The position of each title becomes its button id and the value of criterioPeso, which the
    // item dialog switches on. Reordering the titles without changing that switch would apply the
    // wrong average.
    const char* const titulos[] = {"Peso Médio Produto", "Peso Médio Embarcado", "Peso Médio Distribuído"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(titulos[i]), grupo);
        r->setObjectName(QStringLiteral("rbPeso%1").arg(i));
        cxRadioGroup1->addButton(r, i);
        opcoes->addWidget(r);
    }
    // One option is checked from the start, so checkedId does not return -1 for an empty group.
    cxRadioGroup1->button(0)->setChecked(true);
    campos_->addRow(grupo);

    // The list's weights and averages, under their band.
    gridProduto->clearColumns();
    // The second entry of each column must match a column alias of SqlProdutosPeso, and the first
    // is the name by which the columns are fetched again below.
    static const ui::ColumnSpec produtos[] = {
        {"colCodigo", "CODIGO_PRODUTO", "Código", 70, true},       {"colProduto", "DESCRICAO", "Produto", 240, true},
        {"colUnidade", "CODIGO_UNIDADE_MEDIDA", "Unidade", 55, true}, {"colQuantidade", "QUANTIDADE", "Quantidade", 80, true},
        {"colValorUnitario", "VALOR_UNITARIO", "Vlr Unit", 80, true}, {"colPesoADistribuir", "PESO_A_DISTRIBUIR", "Peso a Distribuir", 100, true},
        {"colMediaProduto", "PESO_MEDIO_PRODUTO", "Produto", 70, true}, {"colMediaEmbarcado", "PESO_MEDIO_EMBARCADO", "Embarcado", 75, true},
        {"colMediaDistribuido", "PESO_MEDIO_DISTRIBUIR", "Distribuído", 75, true},
    };
    gridProduto->addColumns(produtos);
    // The band carries the words the three average columns leave out, so their own captions can be
    // as short as "Produto" or "Embarcado".
    const int media = gridProduto->addBand(QStringLiteral("Média Peso"));
    for (const char* c : {"colPesoADistribuir", "colMediaProduto", "colMediaEmbarcado", "colMediaDistribuido"})
        gridProduto->column(QString::fromLatin1(c))->setValueKind(ui::ValueKind::Weight);
    // The weight still to distribute is a total, not an average, so it has the weight format but
    // stays outside the band.
    for (const char* c : {"colMediaProduto", "colMediaEmbarcado", "colMediaDistribuido"})
        gridProduto->column(QString::fromLatin1(c))->setBand(media);
    gridProduto->column(QStringLiteral("colQuantidade"))->setDisplayFormat(QStringLiteral("0.##"));
    gridProduto->column(QStringLiteral("colValorUnitario"))->setValueKind(ui::ValueKind::Money);
    // The item list keeps the base's columns and gains the weight, unlike the product list, which
    // is rebuilt.
    auto* peso = gridItens->addColumn(QStringLiteral("colPesoItem"), QStringLiteral("PESO_MARCHANT"), QStringLiteral("Peso"), 90);
    peso->setValueKind(ui::ValueKind::Weight);

    ui::bindExit(Edit_Especie, this, [this] { Edit_EspecieExit(); });
    ui::bindKeyDown(Edit_Especie, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            Pesquisa(Edit_Especie);
        } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !linhaDistribuicao_->isVisibleTo(this)) {
            // With the distribution row hidden the species is the last field to fill, so Enter
            // goes on to adding an item. With the row visible the key is left alone.
            key = 0;
            // The handler is called directly, which a disabled button would not prevent, hence the
            // test.
            if (b_adiciona->isEnabled()) b_adicionaClick();
        }
    });
}

int TF_DistribuicaoMarchantPeso::criterioPeso() const { return cxRadioGroup1->checkedId(); }

// Besides the display, this sets what Grava relies on: a visible row with a non-zero number means
// an existing distribution, anything else a new one. Those tests use isVisibleTo, which reports
// the row's own state even while the window itself is not shown.
void TF_DistribuicaoMarchantPeso::mostraDistribuicao(bool mostra) {
    linhaDistribuicao_->setVisible(mostra);
    if (lblDistribuicao) lblDistribuicao->setVisible(mostra);
}

void TF_DistribuicaoMarchantPeso::FormShow(QObject* sender) {
    // The base runs first, so the row hidden below is the state the window opens with, that of a
    // new distribution.
    TF_DistribuicaoMarchant::FormShow(sender);
    lblEspecie->clear();
    mostraDistribuicao(false);
}

bool TF_DistribuicaoMarchantPeso::edtClienteExit() {
    // The number shown may belong to the previous customer; Grava would otherwise take it as the
    // distribution to update.
    edtDistribuicao->setText(QStringLiteral("0"));
    // Without an order row the agents of customer 0 are looked up, which keeps the SQL valid.
    const QString pedidoCliente = Q_Pedido.isEmpty() ? QStringLiteral("0") : inteiro(Q_Pedido.fieldByName("CODIGO_CLIENTE").asFloat());
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT DISTINCT /*PRG#8768*/ C.RAZAO_SOCIAL ") + clientesDoAgente(pedidoCliente) +
               QStringLiteral(" AND E.CODIGO_ENTIDADE = :CLIENTE"),
           {{QStringLiteral("CLIENTE"), cliente()}});
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Cliente bloqueado!"), ui::mtError, ui::mbOK);
        edtCliente->setFocus();
        return false;
    }
    if (cliente() <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Cliente inexistente!"), ui::mtError, ui::mbOK);
        edtCliente->setFocus();
        return false;
    }
    lblCliente->setText(q.fieldByName("RAZAO_SOCIAL").asString());
    Atualiza();
    // An existing distribution stops here with its row shown and undo enabled; b_executaClick is
    // reached only for a new one.
    if (carregaDistribuicaoDoCliente()) {
        mostraDistribuicao(true);
        b_desfaz->setEnabled(true);
        return true;
    }
    // The key is cleared before header and items are reopened, so nothing of the former customer's
    // distribution stays on screen.
    sequencial_distribuicao = 0;
    abreCabecalho();
    abreItens(0);
    lblCondicao->clear();
    // Hidden before b_executaClick, so that what runs from there finds the window already set for
    // a new distribution.
    mostraDistribuicao(false);
    b_executaClick();
    return true;
}

void TF_DistribuicaoMarchantPeso::edtDistribuicaoExit() {
    // A zero leaves the button as it was rather than disabling it.
    if (typedNumber(edtDistribuicao) != 0) b_desfaz->setEnabled(true);
}

void TF_DistribuicaoMarchantPeso::Edit_EspecieExit() {
    if (typedNumber(Edit_Especie) == 0) return;
    // An unknown species gives a null, whose text is empty, so the old description does not stay
    // beside the new code.
    lblEspecie->setText(db::Query::scalar(QStringLiteral("SELECT /*PRG#8768*/ DESCRICAO FROM ZELTA_FIN.ESPECIE_COBRANCA "
                                                         " WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
                                          {{QStringLiteral("ESPECIE"), typedNumber(Edit_Especie)}})
                            .toString());
}

// A species whose titles go to an account ('CO') needs the account by species.
bool TF_DistribuicaoMarchantPeso::especieValida() {
    // NVL turns a missing type into a blank, so a null result can only mean that the species does
    // not exist. A blank needs a space here, since Oracle treats an empty string as null.
    const QVariant tipo = db::Query::scalar(QStringLiteral("SELECT /*PRG#8768*/ NVL(TIPO, ' ') FROM ZELTA_FIN.ESPECIE_COBRANCA "
                                                           " WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
                                            {{QStringLiteral("ESPECIE"), typedNumber(Edit_Especie)}});
    // True for an unknown species, or for a 'CO' one with no account row. Other types pass without
    // the count being run, and a 'CO' species with one account or more passes too.
    const bool semConta =
        tipo.isNull() ||
        (tipo.toString().trimmed() == QLatin1String("CO") &&
         db::Query::scalar(QStringLiteral("SELECT /*PRG#8768*/ COUNT(1) FROM ZELTA_FIN.CONTA_CORRENTE_ESPECIE WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
                           {{QStringLiteral("ESPECIE"), typedNumber(Edit_Especie)}}, 0)
                 .toInt() == 0);
    if (!semConta) return true;
    ui::Dialogs::messageDlg(QStringLiteral("Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! "),
                            ui::mtWarning, ui::mbOK);
    Edit_Especie->setFocus();
    return false;
}

bool TF_DistribuicaoMarchantPeso::Grava() {
    // Validated before the header is touched, so a refusal leaves no record half edited. A species
    // of 0 skips the check.
    if (typedNumber(Edit_Especie) != 0 && !especieValida()) return false;
    if (linhaDistribuicao_->isVisibleTo(this) && typedNumber(edtDistribuicao) != 0) {
        // Reopened so that the header is read for the distribution about to be changed; an empty
        // result means it does not exist, and nothing is written.
        abreCabecalho();
        if (Q_DistribuicaoMarchant.isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("Distribuição não Cadastrada. Por Favor Verifique!"), ui::mtWarning, ui::mbOK);
            return false;
        }
        editaCabecalho();
    } else {
        // The record is put in insert mode before its key is set. The sequence is drawn only on
        // this path, so updating an existing distribution uses up no number.
        Q_DistribuicaoMarchant.append();
        sequencial_distribuicao = ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_DISTRIBUICAO_MARCHANT"));
        Q_DistribuicaoMarchant.fieldByName("ID_DISTRIBUICAO_MARCHANT").setValue(sequencial_distribuicao);
        Q_DistribuicaoMarchant.fieldByName("SEQUENCIAL_PEDIDO").setValue(pedido());
        editaCabecalho();
    }
    // A species left at 0 keeps the one stored.
    if (typedNumber(Edit_Especie) != 0) Q_DistribuicaoMarchant.fieldByName("ID_ESPECIE_COBRANCA").setValue(typedNumber(Edit_Especie));
    // Comes after both branches and the species, so the header is written once with all its
    // fields.
    gravaCabecalho();
    return true;
}

void TF_DistribuicaoMarchantPeso::Pesquisa(QLineEdit* campo) {
    if (!F_PesquisaGlobal2) return;
    // The order's customer decides which agents count, here as in edtClienteExit.
    const QString pedidoCliente = Q_Pedido.isEmpty() ? QStringLiteral("0") : inteiro(Q_Pedido.fieldByName("CODIGO_CLIENTE").asFloat());
    if (campo == edtCliente) {
        // Built on the same clause as the check in edtClienteExit, so the search offers customers
        // by the rule that later accepts them.
        abrePesquisa(campo,
                     QStringLiteral("SELECT DISTINCT /*PRG#8768*/ E.CODIGO_ENTIDADE \"Código\", C.NOME_FANTAZIA \"Fantasia\", "
                                    "       C.RAZAO_SOCIAL \"Razão Social\", E.CPF_CNPJ \"CNPJ\" ") +
                         clientesDoAgente(pedidoCliente) + QStringLiteral(" ORDER BY 2"),
                     2);
    } else if (campo == Edit_Especie) {
        abrePesquisa(campo,
                     QStringLiteral("SELECT /*PRG#8768*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM ZELTA_FIN.ESPECIE_COBRANCA "
                                    " ORDER BY 1"),
                     2);
    } else if (campo == edtDistribuicao) {
        // The outer join keeps a distribution in the list even if its customer has no row in
        // CLIENTE. Order and customer are written into the text as digits, since the search is
        // handed finished SQL with no parameters.
        abrePesquisa(campo,
                     QStringLiteral("SELECT /*PRG#8768*/ D.ID_DISTRIBUICAO_MARCHANT \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\", "
                                    "       C.RAZAO_SOCIAL \"Razão Social\" "
                                    "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_FIN.CLIENTE C "
                                    " WHERE C.CODIGO_CLIENTE (+) = D.CODIGO_CLIENTE AND D.SEQUENCIAL_PEDIDO = ") +
                         inteiro(pedido()) + QStringLiteral(" AND D.CODIGO_CLIENTE = ") + inteiro(cliente()),
                     3);
    } else {
        // The fields this window does not treat differently keep the base's search.
        TF_DistribuicaoMarchant::Pesquisa(campo);
    }
}

void RegistraDistribuicaoMarchantPesoShipping() {
    // Hands over a factory rather than a window, so one is built for the given owner and load each
    // time the factory is called. It has to be registered before the billing side asks for the
    // window.
    RegistraDistribuicaoMarchantPeso([](QWidget* owner, double romaneio) -> ui::Form* { return new TF_DistribuicaoMarchantPeso(owner, romaneio); });
}

} // namespace zelta
