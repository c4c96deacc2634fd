// "Gera Nota Fiscal" of a load distributed by hand: the window, its invoice
// header, the item list and the close of the distribution.
#include "invoices/U_Gera_Nota_Saida.h"

#include "billing/PesquisaFrete.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <memory>

namespace zelta::distribuicao {

namespace {

// One row per order of the load in loading sequence, so the first row, which supplies the window's
// defaults, is the order with the lowest ORDEM_CARREGAMENTO. The two quoted aliases join a
// zero-padded code and a name: client 42 reads "000042 - " plus its name.
const char* const kSqlPedido =
    "SELECT /*PRG#4492*/ P.*, LPAD(TO_CHAR(P.CODIGO_CLIENTE), 6, '0') || ' - ' || P.NOME_CLIENTE \"cliente\", "
    "       LPAD(TO_CHAR(NVL(P.CODIGO_REPRESENTANTE, 0)), 6, '0') || ' - ' || P.NOME_REPRESENTANTE \"representante\" "
    "  FROM ZELTA_VEN.V_PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY P.ORDEM_CARREGAMENTO";

// What the load's invoices already carry of a product.
#define ZELTA_FATURADO_PRODUTO(produto)                                                                          \
    "NVL((SELECT SUM(I.QUANTIDADE) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_MAT.NOTA_SAIDA N "                   \
    "      WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO " \
    "        AND I.SEQUENCIAL_PRODUTO = " produto "), 0)"

// One row per order item, with the quantity still to invoice: shipped minus what the load's notes
// already carry of the product. With 10 shipped and 4 invoiced the row shows 6; at 10 and 10 it
// disappears. The outer SELECT exists because QUANTIDADE is an alias that the inner WHERE could
// not test. The macro's argument must be a string literal, since it is pasted between two others.
const char* const kSqlItemPedido =
    "SELECT * FROM (SELECT /*PRG#4492*/ IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, "
    "       PR.DESCRICAO NOME, PR.CODIGO_UNIDADE_MEDIDA UNIDADE, PR.ESPECIE_VOLUME, PR.MARCA, "
    "       NVL(IP.QUANTIDADE_EXPEDIDO, 0) - " ZELTA_FATURADO_PRODUTO("IP.SEQUENCIAL_PRODUTO") " QUANTIDADE, "
    "       IP.VALOR_UNITARIO, NVL(IP.DESCONTO, 0) DESCONTO, NVL(IP.QUANTIDADE_PESO, 0) PESO "
    "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PRODUTO PR "
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO) X WHERE X.QUANTIDADE <> 0 ORDER BY X.NOME";

// Same column names as kSqlItemPedido, so the grid and AtivaQuery work with either text, but with
// one row per product over all orders of the load. Orders shipping 5 and 7 of a product with 4
// already invoiced give 8. No single order item stands behind such a row, hence the null item key
// and the zero price and discount.
const char* const kSqlItemPedidoDistribuir =
    "SELECT * FROM (SELECT /*PRG#4492*/ NULL SEQUENCIAL_ITEM_PEDIDO, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, "
    "       PR.DESCRICAO NOME, PR.CODIGO_UNIDADE_MEDIDA UNIDADE, PR.ESPECIE_VOLUME, PR.MARCA, "
    "       SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) - " ZELTA_FATURADO_PRODUTO("PR.SEQUENCIAL_PRODUTO") " QUANTIDADE, "
    "       0 VALOR_UNITARIO, 0 DESCONTO, SUM(NVL(IP.QUANTIDADE_PESO, 0)) PESO "
    "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PRODUTO PR "
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
    " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA, PR.ESPECIE_VOLUME, "
    "       PR.MARCA) X WHERE X.QUANTIDADE <> 0 ORDER BY X.NOME";

// VALOR_TOTAL multiplies the quantity for type 'U' and the weight for other types, takes DESCONTO
// as a percentage and rounds each item to 2 places: 10 units at 5.00 with discount 10 give 45.00.
// Atualiza_Totais repeats this expression, so both must change together or the window and the note
// will disagree. The outer join keeps an item whose product row is not found.
const char* const kSqlItemSaida =
    "SELECT /*PRG#4492*/ I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, "
    "       I.VALOR_UNITARIO, I.TIPO_UNIDADE_MEDIDA, I.DESCONTO, I.PESO, I.VALOR_UNITARIO_PAUTA, "
    "       I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_NATUREZA_OPERACAO, I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO, "
    "       PR.DESCRICAO DESCRICAO_PRODUTO, PR.ESPECIE_VOLUME, PR.MARCA, "
    "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE, "
    "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * "
    "             (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2) VALOR_TOTAL "
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO PR "
    " WHERE PR.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA = :nota_saida "
    " ORDER BY I.ID_ITEM_SAIDA_PRODUTO";

// The second value of each entry is a column name of the query; both order item queries must go on
// returning these five.
const ui::ColumnSpec kColunasPedido[] = {
    {"colProduto", "CODIGO_PRODUTO", "Produto", 70, false},
    {"colDescricao", "NOME", "Descrição", 260, false},
    {"colUnidade", "UNIDADE", "Unidade", 60, false},
    {"colQuantidade", "QUANTIDADE", "Quantidade", 80, false},
    {"colPeso", "PESO", "Peso", 90, false},
};

const ui::ColumnSpec kColunasSaida[] = {
    {"colProduto", "CODIGO_PRODUTO", "Produto", 70, false},
    {"colDescricao", "DESCRICAO_PRODUTO", "Descrição", 230, false},
    {"colTipo", "DESCRICAO_TIPO_UNIDADE", "Unidade", 60, false},
    {"colQuantidade", "QUANTIDADE", "Quantidade", 70, false},
    {"colUnitario", "VALOR_UNITARIO", "Valor Unitário", 90, false},
    {"colDesconto", "DESCONTO", "Desconto", 60, false},
    {"colPeso", "PESO", "Peso", 80, false},
    {"colTotal", "VALOR_TOTAL", "Valor Total", 90, false},
};

// Fields that the dataset does not have are skipped, so a list may name columns that only some
// queries return.
void formatos(db::DataSet& d, std::initializer_list<std::pair<const char*, const char*>> lista) {
    for (const auto& [campo, formato] : lista)
        if (db::Field* f = d.findField(QString::fromLatin1(campo))) f->setDisplayFormat(QString::fromLatin1(formato));
}

// A missing field and a null one both read as zero, which lets the sums in AtivaQuery run over
// items with no weight or total.
core::Decimal dec(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal(0);
}

core::Decimal decimalDe(const QVariant& v) { return v.isNull() ? core::Decimal(0) : core::Decimal::fromVariant(v); }

// Runs one statement with its named values and does not commit. The callers open a Transaction on
// the same database first and commit after it, so a new caller has to do the same.
void bloco(const QString& sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, v] : binds) q.paramByName(nome).setValue(v);
    q.execSql();
}

// The parent widget owns the result, so nobody deletes it by hand. The same holds for rotulo.
QLineEdit* edit(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

QLabel* rotulo(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// Builds the controls, gives the queries their texts and handlers, and connects the buttons. No
// query is opened here: FormShow does that, once the load's data can be read.
TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(QWidget* owner, CargaFaturamento carga_)
    : TF_Single_Form(owner), carga(std::move(carga_)), Q_Pedido(DataBaseName(), QStringLiteral("Q_Pedido")),
      Q_Item_Pedido(DataBaseName(), QStringLiteral("Q_Item_Pedido")),
      Q_Item_Saida(DataBaseName(), QStringLiteral("Q_Item_Saida")),
      Q_Peso_Romaneio(DataBaseName(), QStringLiteral("Q_Peso_Romaneio")),
      Q_Totais(DataBaseName(), QStringLiteral("Q_Totais")) {
    setObjectName(QStringLiteral("F_Gera_Nota_Saida"));
    setCaption(QStringLiteral("Gera Nota Fiscal"));
    // Settled before anything reads it: LimpaCabecalho copies this date into both date fields each
    // time a new header starts.
    if (!carga.data_faturamento.isValid()) carga.data_faturamento = QDate::currentDate();

    b_executa = AdicionaBotao(QStringLiteral("b_executa"), QStringLiteral("&Gerar Nota"), QStringLiteral("Gerar Nota (F9)"));
    SpeedButton1 = AdicionaBotao(QStringLiteral("SpeedButton1"), QStringLiteral("&Adiciona"), QStringLiteral("Adiciona produto"));
    SpeedButton2 = AdicionaBotao(QStringLiteral("SpeedButton2"), QStringLiteral("&Remove"), QStringLiteral("Remove produto"));
    SpeedButton3 = AdicionaBotao(QStringLiteral("SpeedButton3"), QStringLiteral("&Nova Nota"), QStringLiteral("Nova nota"));
    b_Detalhe = AdicionaBotao(QStringLiteral("b_Detalhe"), QStringLiteral("&Detalhes"), QStringLiteral("Detalhes das notas"));
    b_executa->setShortcut(QKeySequence(Qt::Key_F9));

    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    Edit2 = edit("Edit2", painel);
    b_cliente = BotaoPesquisa("b_cliente", painel);
    Label4 = rotulo("Label4", painel);
    f->addRow(QStringLiteral("Cliente"), LinhaControles(painel, {Edit2, b_cliente, Label4}));
    Edit2->setMaximumWidth(90);
    Label4->setMinimumWidth(320);
    Edit3 = edit("Edit3", painel);
    b_categoria = BotaoPesquisa("b_categoria", painel);
    Label7 = rotulo("Label7", painel);
    Edit3->setMaximumWidth(90);
    Label7->setMinimumWidth(320);
    f->addRow(QStringLiteral("Categoria"), LinhaControles(painel, {Edit3, b_categoria, Label7}));
    DataEmissao = new ui::DateEdit(QStringLiteral("DataEmissao"), painel);
    DataSaida = new ui::DateEdit(QStringLiteral("DataSaida"), painel);
    DataEmissao->setMaximumWidth(120);
    DataSaida->setMaximumWidth(120);
    CheckBoxPauta = new QCheckBox(QStringLiteral("Utiliza Pauta"), painel);
    CheckBoxPauta->setObjectName(QStringLiteral("CheckBoxPauta"));
    // Checked at first for every load; FormShow also locks it when the load is one to distribute.
    CheckBoxPauta->setChecked(true);
    Label8 = rotulo("Label8", painel);
    f->addRow(QStringLiteral("Emissão"), LinhaControles(painel, {DataEmissao, new QLabel(QStringLiteral("Saída"), painel),
                                                                   DataSaida, CheckBoxPauta}));
    f->addRow(QStringLiteral("Nota"), Label8);
    ClientLayout()->addWidget(painel);

    Q_Pedido.sql().setText(QString::fromUtf8(kSqlPedido));
    // The text is chosen once, here. Later reopenings only bind the load again, so the answer of
    // cargaDistribuir() at construction decides which list the window shows for its whole life.
    Q_Item_Pedido.sql().setText(QString::fromUtf8(cargaDistribuir() ? kSqlItemPedidoDistribuir : kSqlItemPedido));
    // Set as a handler and not applied once, because AtivaQuery closes and reopens the query after
    // each change and the formats are put on again at each opening.
    Q_Item_Pedido.afterOpen = [](db::DataSet& d) {
        formatos(d, {{"QUANTIDADE", "0"}});
        ui::setValueKinds(d, {{"PESO", ui::ValueKind::Weight}});
    };
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Item_Pedido);
    DBGrid1->addColumns(kColunasPedido);
    ClientLayout()->addWidget(DBGrid1, 1);
    LabelPeso = rotulo("LabelPeso", this);
    ClientLayout()->addWidget(LabelPeso);

    Q_Item_Saida.sql().setText(QString::fromUtf8(kSqlItemSaida));
    // The query joins the product table and adds calculated columns, so its rows are written
    // through the three statements of Upd_Item_Saida, which touch ITEM_SAIDA_PRODUTO alone.
    Q_Item_Saida.setCachedUpdates(true);
    Q_Item_Saida.setUpdateObject(&Upd_Item_Saida);
    Q_Item_Saida.setKeyFields(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"));
    // A null tax situation is stored as '040', here and in the update below; the two defaults have
    // to stay equal.
    Upd_Item_Saida.insertSQL().setText(QStringLiteral(
        "insert into ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA, "
        " CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA) values (:ID_ITEM_SAIDA_PRODUTO, "
        " :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA, :DESCONTO, "
        " :PESO, :VALOR_UNITARIO_PAUTA, NVL(:CODIGO_SITUACAO_TRIBUTARIA, '040'), :CODIGO_NATUREZA_OPERACAO, "
        " :CODIGO_UNIDADE_MEDIDA)"));
    // The row is found by the key it had when read (OLD_). The note's key is not among the columns
    // set, so an edit cannot move an item to another note.
    Upd_Item_Saida.modifySQL().setText(QStringLiteral(
        "update ZELTA_VEN.ITEM_SAIDA_PRODUTO set SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE, "
        " VALOR_UNITARIO = :VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, DESCONTO = :DESCONTO, "
        " PESO = :PESO, VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA, "
        " CODIGO_SITUACAO_TRIBUTARIA = NVL(:CODIGO_SITUACAO_TRIBUTARIA, '040'), "
        " CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA "
        " where ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    Upd_Item_Saida.deleteSQL().setText(
        QStringLiteral("delete from ZELTA_VEN.ITEM_SAIDA_PRODUTO where ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    Q_Item_Saida.afterOpen = [](db::DataSet& d) {
        formatos(d, {{"QUANTIDADE", "0"}});
        ui::setValueKinds(d, {{"VALOR_UNITARIO", ui::ValueKind::Money}, {"DESCONTO", ui::ValueKind::Money}, {"VALOR_TOTAL", ui::ValueKind::Money}, {"PESO", ui::ValueKind::Weight}});
    };
    Q_Item_Saida.onNewRecord = [this](db::DataSet& d) { Q_Item_SaidaNewRecord(d); };
    Q_Item_Saida.beforePost = [this](db::DataSet& d) { Q_Item_SaidaBeforePost(d); };
    // Once an item is posted, the order list steps to the next product, ready for the next
    // addition. AtivaQuery then remembers that product and returns to it after reloading.
    Q_Item_Saida.afterPost = [this](db::DataSet&) {
        if (Q_Item_Pedido.active() && !Q_Item_Pedido.eof()) Q_Item_Pedido.next();
    };
    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), this);
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(&DS_Item_Saida);
    DBGrid2->addColumns(kColunasSaida);
    ClientLayout()->addWidget(DBGrid2, 1);
    LabelTotais = rotulo("LabelTotais", this);
    ClientLayout()->addWidget(LabelTotais);

    ui::bindClick(b_executa, this, [this](QObject*) { b_executaClick(); });
    ui::bindClick(SpeedButton1, this, [this](QObject*) { SpeedButton1Click(); });
    ui::bindClick(SpeedButton2, this, [this](QObject*) { SpeedButton2Click(); });
    ui::bindClick(SpeedButton3, this, [this](QObject*) { SpeedButton3Click(); });
    ui::bindClick(b_Detalhe, this, [this](QObject*) { b_DetalheClick(); });
    ui::bindClick(b_cliente, this, [this](QObject*) { b_clienteClick(); });
    ui::bindClick(b_categoria, this, [this](QObject*) { b_categoriaClick(); });
    pesquisafrete::LigaF3(Edit2, b_cliente);
    pesquisafrete::LigaF3(Edit3, b_categoria);
    // Leaving a code field looks its name up again. Setting the text from code does not move the
    // focus, which is why other methods call Edit2Exit and Edit3Exit themselves.
    ui::ControlEvents::of(Edit2)->onExit = [this] { Edit2Exit(); };
    ui::ControlEvents::of(Edit3)->onExit = [this] { Edit3Exit(); };
    resize(860, 620);
    // Kept last, so that whatever it sets off finds the controls, queries and handlers in place.
    fireCreate();
}

// Loads the electronic invoice settings and the load's orders, then puts the window in its
// starting state, with no current note and the first order's client and category filled in.
void TF_Gera_Nota_Saida::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    db::Query nfe(DataBaseName());
    // The environment in the NF-e parameters comes first and the sales parameters supply it when
    // that one is null. The outer join keeps the company's row even when it has no NF-e
    // parameters.
    nfe.open(QStringLiteral("SELECT /*PRG#4492*/ NVL(V.UTILIZA_NFE, 0) UTILIZA_NFE, NVL(N.IDENTIFICACAO_AMBIENTE_NFE, "
                            " V.IDENTIFICACAO_AMBIENTE_NFE) IDENTIFICACAO_AMBIENTE_NFE FROM ZELTA_VEN.PARAMETROS V, "
                            " ZELTA_NFE.PARAMETROS N WHERE N.CODIGO_EMPRESA (+) = V.CODIGO_EMPRESA "
                            "   AND V.CODIGO_EMPRESA = ZELTA.PKG_ZELTA.GET_EMPRESA"));
    // Both settings fall back to 0 when the company has no parameter row; b_executaClick hands
    // them to NumeraNota.
    utiliza_nfe = nfe.isEmpty() ? 0 : nfe.fieldByName("UTILIZA_NFE").asInteger();
    tipo_ambiente = nfe.isEmpty() ? 0 : nfe.fieldByName("IDENTIFICACAO_AMBIENTE_NFE").asInteger();

    Q_Pedido.close();
    Q_Pedido.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), carga.sequencial_romaneio}});
    // b_executaClick reads fields of the current order without testing for an empty query, so the
    // button must stay off when the load has no orders.
    b_executa->setEnabled(!Q_Pedido.isEmpty());
    if (cargaDistribuir()) {
        CheckBoxPauta->setChecked(true);
        CheckBoxPauta->setEnabled(false);
        // List 0 is emptied before it is filled, so representatives of an earlier load do not
        // remain. b_clienteClick reads the same list through CHAVE = 0, so the two numbers must
        // match.
        LimpaClausulaIn(0);
        for (Q_Pedido.first(); !Q_Pedido.eof(); Q_Pedido.next())
            if (!Q_Pedido.fieldByName("CODIGO_REPRESENTANTE").isNull())
                InsereClausulaIn(0, Q_Pedido.fieldByName("CODIGO_REPRESENTANTE").asFloat());
        // The loop above ends past the last row. Going back makes the first order current again
        // for the client, category and freight read from it later.
        Q_Pedido.first();
    }
    // Zero means that there is no current note: Tributacao, Atualiza_Totais, Atualiza_Pesos and
    // SpeedButton1Click all return at once on it.
    nota_saida = 0;
    LimpaCabecalho();
    if (!Q_Pedido.isEmpty()) {
        Edit2->setText(Q_Pedido.fieldByName("CODIGO_CLIENTE").asString());
        Edit2Exit();
    }
    Edit2->setFocus();
    AtivaQuery();
}

// Dates back to billing's, weights to zero, the item buttons off, the category of the current order.
void TF_Gera_Nota_Saida::LimpaCabecalho() {
    peso_bruto = peso_liquido = core::Decimal(0);
    DataEmissao->setDate(carga.data_faturamento);
    DataSaida->setDate(carga.data_faturamento);
    // Items need a stored header. b_executaClick turns the first two buttons on after writing it,
    // and AtivaQuery turns the third on once the note has an item.
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
    Label8->clear();
    if (!Q_Pedido.isEmpty()) {
        Edit3->setText(Q_Pedido.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asString());
        Edit3Exit();
    }
}

// Only refreshes the name beside the code: the trade name or, if null, the registered one. An
// empty field or "0" clears the label without asking the database, and a code with no match leaves
// it blank.
void TF_Gera_Nota_Saida::Edit2Exit() {
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        Label4->clear();
        return;
    }
    Label4->setText(db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ NVL(FANTASIA, NOME) FROM ZELTA_VEN.ENTIDADE "
                                                     " WHERE CODIGO_ENTIDADE = :CODIGO"),
                                      {{QStringLiteral("CODIGO"), texto}})
                        .toString());
}

void TF_Gera_Nota_Saida::Edit3Exit() {
    Label7->setText(db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ DESCRICAO FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                                                     " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                                      {{QStringLiteral("CATEGORIA"), Edit3->text().trimmed()}})
                        .toString());
}

// Offers only clients tied to a representative of the load: any of those in list 0 for a load to
// distribute, otherwise the current order's. DISTINCT is needed because a client tied to several
// listed representatives would appear once for each.
void TF_Gera_Nota_Saida::b_clienteClick() {
    const QString colunas = QStringLiteral(
        " SELECT distinct E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
        " E.CPF_CNPJ \"CNPJ\" FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CLIENTE_REPRESENTANTE CR, ZELTA_VEN.ENTIDADE E "
        " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.CODIGO_ENTIDADE = C.CODIGO_CLIENTE ");
    // The representative code comes from the order row, a number.
    const QString sql = cargaDistribuir()
                            ? colunas + QStringLiteral(" AND CR.CODIGO_REPRESENTANTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN "
                                                       " WHERE CHAVE = 0) ORDER BY E.FANTASIA")
                            : colunas + QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = %1")
                                            .arg(qint64(Q_Pedido.isEmpty() ? 0 : Q_Pedido.fieldByName("CODIGO_REPRESENTANTE").asFloat()));
    // The code is column 1 of this search and column 2 of the one in b_categoriaClick; the first
    // number passed follows that position, so reordering the columns means changing it.
    const QVariant escolhido = pesquisafrete::Pesquisa(sql, 1, 2);
    // A null choice leaves the typed code and its name as they were.
    if (escolhido.isNull()) return;
    Edit2->setText(escolhido.toString());
    Edit2Exit();
}

void TF_Gera_Nota_Saida::b_categoriaClick() {
    const QVariant escolhido = pesquisafrete::Pesquisa(
        QStringLiteral("SELECT descricao \"Descrição\", sequencial_categoria_pedido \"Código\"  FROM ZELTA_VEN.categoria_pedido"),
        2, 1);
    if (escolhido.isNull()) return;
    Edit3->setText(escolhido.toString());
    Edit3Exit();
}

// Makes the invoice header in three stages: the checks that can refuse it, the numbering, and the
// insert in its own transaction. Only after the commit does the note become current and the first
// product dialog open.
void TF_Gera_Nota_Saida::b_executaClick() {
    const QString cliente = Edit2->text().trimmed(), categoria = Edit3->text().trimmed();
    bool clienteOk = false, categoriaOk = false;
    const double codigoCliente = cliente.toDouble(&clienteOk), codigoCategoria = categoria.toDouble(&categoriaOk);
    // Both codes must read wholly as numbers above zero: "12a", an empty field and "0" are all
    // refused.
    if (!clienteOk || !categoriaOk || codigoCliente <= 0 || codigoCategoria <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário digitar os parâmetros corretamente! "), ui::mtError, ui::mbOK);
        Edit2->setFocus();
        return;
    }
    // Sorted with the newest entry first, ties on the date being settled by the higher id, because
    // only the latest entry counts. A client blocked once and later given another type passes, as
    // does one with no history.
    const QString bloqueio = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4492*/ H.TIPO FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = :CLIENTE "
                       " ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC"),
        {{QStringLiteral("CLIENTE"), codigoCliente}}).toString();
    if (bloqueio == QLatin1String("B")) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), ui::mtError,
                                ui::mbOK);
        return;
    }
    const double pedido = Q_Pedido.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
    const int sintegraMarchant = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4492*/ NVL(CONSULTA_SINTEGRA_MARCHANT, 0) FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
        {{QStringLiteral("E"), carga.empresa_selecionada}}, 0).toInt();
    // Applies only when the company's parameter is 1. The consultation is recognised by the order
    // number held in characters 39 to 46 of the attachment's remark, so the layout of that text is
    // part of the rule.
    if (sintegraMarchant == 1 &&
        db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ COUNT(*) FROM ZELTA_FIN.ANEXO_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE "
                                         "   AND to_number(trim(substr(OBSERVACAO, 39, 8))) = :PEDIDO"),
                          {{QStringLiteral("CLIENTE"), codigoCliente}, {QStringLiteral("PEDIDO"), pedido}}, 0)
                .toDouble() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Cliente sem consulta no Sintegra para este Pedido!"), ui::mtError, ui::mbOK);
        return;
    }
    const QDate emissao = DataEmissao->date(), saida = DataSaida->date();
    // TRUNC drops the time of day, so a note issued at 14:30 matches the midnight value bound
    // here. A match does not forbid the note; the user is asked and any answer but yes stops.
    if (db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_CLIENTE = :CLIENTE "
                                         "   AND TRUNC(DATA_EMISSAO) = :EMISSAO"),
                          {{QStringLiteral("CLIENTE"), codigoCliente}, {QStringLiteral("EMISSAO"), QDateTime(emissao, QTime(0, 0))}}, 0)
                .toDouble() > 0 &&
        ui::Dialogs::messageDlg(QStringLiteral("Já existe Nota para o cliente nesta data! Deseja continuar?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;

    // Numbering comes after the last question, so a refused or abandoned request does not ask for
    // a number.
    const NumeroNota numero = NumeraNota(carga.codigo_empresa, Q_Pedido.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat(),
                                         utiliza_nfe, tipo_ambiente);
    // The provisional number stays on show during the insert; the note's own number replaces it
    // after the commit.
    Label8->setText(QString::number(numero.provisorio));
    // The key is drawn before the insert so that the window knows it afterwards without reading
    // the row back. Oracle does not take back a sequence value, so a failed insert leaves a gap in
    // the keys.
    const double nova = ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_SAIDA"));
    {
        db::Query q(DataBaseName());
        db::Transaction transacao(q.database());
        // Totals, volumes and weights start at zero; Atualiza_Totais and Atualiza_Pesos fill in
        // the totals and weights as items arrive. Both update only notes in situation 'G', the one
        // written here. Volume kind and brand come from the current row of the order list, or are
        // null when it is empty, and a carrier key of 0 is stored as null.
        bloco(QStringLiteral(
                  "BEGIN /*PRG#4492*/ INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
                  " CODIGO_EMPRESA, ESPECIE, SERIE, DATA_SAIDA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, "
                  " ESPECIE_VOLUMES, MARCA, SITUACAO, SEQUENCIAL_ROMANEIO, PESO_BRUTO, PESO_LIQUIDO, CODIGO_CLIENTE, "
                  " SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (:NOTA, :NUMERO, :PEDIDO, "
                  " :EMPRESA, :ESPECIE, :SERIE, TRUNC(:SAIDA), TRUNC(:EMISSAO), 0, 0, 0, :ESPECIE_VOLUMES, :MARCA, 'G', "
                  " :ROMANEIO, 0, 0, :CLIENTE, :TRANSPORTADORA, 'C', 0, :CATEGORIA); END;"),
              {{QStringLiteral("NOTA"), nova},
               {QStringLiteral("NUMERO"), numero.nota},
               {QStringLiteral("PEDIDO"), pedido},
               {QStringLiteral("EMPRESA"), carga.codigo_empresa},
               {QStringLiteral("ESPECIE"), numero.especie},
               {QStringLiteral("SERIE"), numero.serie},
               {QStringLiteral("SAIDA"), QDateTime(saida, QTime(0, 0))},
               {QStringLiteral("EMISSAO"), QDateTime(emissao, QTime(0, 0))},
               {QStringLiteral("ESPECIE_VOLUMES"), Q_Item_Pedido.isEmpty() ? QVariant() : Q_Item_Pedido.fieldByName("ESPECIE_VOLUME").value()},
               {QStringLiteral("MARCA"), Q_Item_Pedido.isEmpty() ? QVariant() : Q_Item_Pedido.fieldByName("MARCA").value()},
               {QStringLiteral("ROMANEIO"), carga.sequencial_romaneio},
               {QStringLiteral("CLIENTE"), codigoCliente},
               {QStringLiteral("TRANSPORTADORA"), carga.sequencial_transportadora > 0 ? QVariant(carga.sequencial_transportadora) : QVariant()},
               {QStringLiteral("CATEGORIA"), codigoCategoria}});
        transacao.commit();
    }
    // Set only after the commit, so an insert that throws leaves the window without a current note
    // instead of pointing at a row that was not stored.
    nota_saida = nova;
    // Makes FormClose ask before leaving. Starting another note does not clear it.
    gerouNota = true;
    Label8->setText(QString::number(numero.nota));
    Q_Item_Pedido.first();
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
    // Stops a second header from being generated while this note is open; SpeedButton3Click turns
    // the button on again.
    b_executa->setEnabled(false);
    SpeedButton1Click();
}

// Runs `acao` on a product dialog over the invoice's items; afterwards (also
// after a failure) the dialog goes, and the note's totals, weights and lists follow.
void TF_Gera_Nota_Saida::ComDialogoProduto(const std::function<void(TF_Gera_Nota_Saida_Produto&)>& acao) {
    auto* dialogo = new TF_Gera_Nota_Saida_Produto(this);
    produto_ = dialogo;
    // The pointer is cleared before the dialog is freed, so nothing reached from here can use a
    // dead dialog. Totals and weights are written before AtivaQuery reloads the lists.
    const auto fim = qScopeGuard([this, dialogo] {
        produto_ = nullptr;
        dialogo->free();
        Atualiza_Totais();
        Atualiza_Pesos();
        AtivaQuery();
    });
    acao(*dialogo);
}

void TF_Gera_Nota_Saida::SpeedButton1Click() {
    if (nota_saida == 0) return;
    // Reopened for the current note, so the dialog adds to the items as the database now holds
    // them.
    Q_Item_Saida.close();
    Q_Item_Saida.open({{QStringLiteral("nota_saida"), nota_saida}});
    ComDialogoProduto([this](TF_Gera_Nota_Saida_Produto& d) { d.NovoRegistro(Q_Item_Saida); });
}

void TF_Gera_Nota_Saida::SpeedButton2Click() {
    if (!Q_Item_Saida.active() || Q_Item_Saida.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há produto na nota para remover."), ui::mtInformation, ui::mbOK);
        return;
    }
    // Read while the row still exists, since the dialog's action is to remove it.
    item_saida = Q_Item_Saida.fieldByName("ID_ITEM_SAIDA_PRODUTO").asFloat();
    // The note's weights and totals follow the removal.
    ComDialogoProduto([this](TF_Gera_Nota_Saida_Produto& d) { d.ExcluiRegistro(Q_Item_Saida); });
}

// Has the database package work out the taxes of the current note. It runs whenever the user moves
// on from the note: to a new one, to the details or out of the window.
void TF_Gera_Nota_Saida::Tributacao() {
    if (nota_saida == 0) return;
    db::Query q(DataBaseName());
    db::Transaction transacao(q.database());
    bloco(QStringLiteral("begin zelta_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida); end;"),
          {{QStringLiteral("sequencial_nota_saida"), nota_saida}});
    transacao.commit();
}

void TF_Gera_Nota_Saida::SpeedButton3Click() {
    // Must come before nota_saida is zeroed, or it would return without taxing the note being
    // left.
    Tributacao();
    nota_saida = 0;
    LimpaCabecalho();
    // LimpaCabecalho resets dates, weights and category but not the client, which is therefore
    // cleared here and has to be chosen anew for the next note.
    Edit2->clear();
    Label4->clear();
    Q_Item_Saida.close();
    Edit2->setFocus();
    b_executa->setEnabled(!Q_Pedido.isEmpty());
    AtivaQuery();
}

void TF_Gera_Nota_Saida::b_DetalheClick() {
    // The callback is optional; an empty std::function would throw if called.
    if (carga.marcaDistribuido) carga.marcaDistribuido();
    Tributacao();
    // An invoice browser that is already open is reused. Otherwise one is created for this call
    // only and published in F_Nota_Faturada while it is on show.
    std::unique_ptr<TF_Nota_Faturada> propria;
    TF_Nota_Faturada* browser = F_Nota_Faturada;
    if (!browser) {
        propria = std::make_unique<TF_Nota_Faturada>(this);
        browser = propria.get();
        F_Nota_Faturada = browser;
    }
    // Declared after `propria`, so it runs before that pointer destroys the browser and the global
    // never points at a deleted window. A browser that was already there is left registered.
    const auto volta = qScopeGuard([&propria] {
        if (propria && F_Nota_Faturada == propria.get()) F_Nota_Faturada = nullptr;
    });
    browser->romaneio = carga.sequencial_romaneio;
    browser->showModal();
    AtivaQuery();
}

// Reloads both lists and recalculates what depends on them: the new-note button, the totals line
// and the load's weight. With no current note it binds 0 as the note's key.
void TF_Gera_Nota_Saida::AtivaQuery() {
    // Reopening loses the position, so the current product is noted first and looked up again
    // below. A product invoiced in full has left the list by then and cannot be found.
    const QVariant produto = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty()
                                 ? Q_Item_Pedido.fieldByName("SEQUENCIAL_PRODUTO").value()
                                 : QVariant();
    Q_Item_Pedido.close();
    Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), carga.sequencial_romaneio}});
    if (!produto.isNull()) Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto);
    Q_Item_Saida.close();
    Q_Item_Saida.open({{QStringLiteral("nota_saida"), nota_saida}});
    SpeedButton3->setEnabled(!Q_Item_Saida.isEmpty());

    core::Decimal pecas, valor, peso;
    // These sums cover the current note only, adding totals already rounded item by item: 45.00
    // and 100.00 show as 145.00.
    for (Q_Item_Saida.first(); !Q_Item_Saida.eof(); Q_Item_Saida.next()) {
        pecas += dec(Q_Item_Saida, "QUANTIDADE");
        valor += dec(Q_Item_Saida, "VALOR_TOTAL");
        peso += dec(Q_Item_Saida, "PESO");
    }
    // The loop leaves the query past its end; going back gives the grid and SpeedButton2Click a
    // current item.
    Q_Item_Saida.first();
    LabelTotais->setText(QStringLiteral("Peças: %1    Peso: %2    Valor Total: %3")
                             .arg(core::formatFloat(QStringLiteral("0"), pecas), ui::valueText(ui::ValueKind::Money, peso),
                                  ui::valueText(ui::ValueKind::Money, valor)));
    // Unlike the line above it, this weight covers all notes of the load except those in situation
    // 'C' or 'R'. A note with a null situation counts as 'G'.
    const core::Decimal distribuido = decimalDe(db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_MAT.NOTA_SAIDA N "
                       " WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = :R "
                       "   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')"),
        {{QStringLiteral("R"), carga.sequencial_romaneio}}, 0));
    LabelPeso->setText(QStringLiteral("Peso Total Distribuído: ") + ui::valueText(ui::ValueKind::Money, distribuido));
}

// The note's totals and weights are counted by the write itself from the
// items as they stand, so an item another clerk's dialog added meanwhile is
// never left out, and only on the note still generated: one cancelled or
// printed meanwhile keeps what it had.
void TF_Gera_Nota_Saida::Atualiza_Totais() {
    if (nota_saida == 0) return;
    // The freight is the current order's; no order or a null value adds nothing.
    const core::Decimal frete = Q_Pedido.isEmpty() ? core::Decimal(0) : dec(Q_Pedido, "VALOR_FRETE");
    db::Query q(DataBaseName());
    db::Transaction transacao(q.database());
    // Items of 100.00 and 45.00, discounts of 5.00 and freight of 20.00 give TOTAL_PRODUTOS 145.00
    // and VALOR_TOTAL 160.00. The item sum is written out twice because an UPDATE reads the old
    // column values: VALOR_TOTAL could not use the TOTAL_PRODUTOS being set beside it.
    bloco(QStringLiteral(
              "UPDATE /*PRG#4492*/ ZELTA_MAT.NOTA_SAIDA N SET "
              " TOTAL_PRODUTOS = (SELECT NVL(SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * "
              "      (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2)), 0) "
              "      FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :N), "
              " VALOR_TOTAL = (SELECT NVL(SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * "
              "      (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2)), 0) "
              "      FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :N) "
              "   - (SELECT NVL(SUM(D.VALOR), 0) FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :N) "
              "   + :FRETE "
              " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND NVL(N.SITUACAO, 'G') = 'G'"),
          {{QStringLiteral("FRETE"), frete.toVariant()}, {QStringLiteral("N"), nota_saida}});
    transacao.commit();
}

void TF_Gera_Nota_Saida::Atualiza_Pesos() {
    if (nota_saida == 0) return;
    // From what the note holds: the items' net weights and their boxes' gross weights.
    const db::Query::Binds nota{{QStringLiteral("N"), nota_saida}};
    db::Query q(DataBaseName());
    db::Transaction transacao(q.database());
    // Gross weight comes only from the lots linked to the items by ID_ITEM_SAIDA_PRODUTO, so an
    // item with no linked lot adds to the net weight but not to the gross.
    bloco(QStringLiteral(
              "UPDATE /*PRG#4492*/ ZELTA_MAT.NOTA_SAIDA N SET "
              " PESO_LIQUIDO = (SELECT NVL(SUM(I.PESO), 0) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I "
              "                  WHERE I.SEQUENCIAL_NOTA_SAIDA = :N), "
              " PESO_BRUTO = (SELECT NVL(SUM(L.PESO), 0) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.ITEM_SAIDA_PRODUTO I "
              "                WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA = :N) "
              " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND NVL(N.SITUACAO, 'G') = 'G'"),
          nota);
    // The weights the window keeps are the note's, as just written.
    db::Query pesos(DataBaseName());
    // Read before the commit, inside the same transaction. If the note is no longer in 'G' the
    // update changes no row, and the window takes the weights the note already had.
    pesos.open(QStringLiteral("SELECT PESO_LIQUIDO, PESO_BRUTO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
               nota);
    peso_liquido = pesos.isEmpty() ? core::Decimal(0) : dec(pesos, "PESO_LIQUIDO");
    peso_bruto = pesos.isEmpty() ? core::Decimal(0) : dec(pesos, "PESO_BRUTO");
    transacao.commit();
}

// Leaving the window also closes the load's distribution, so any step here can keep it open by
// setting the action to None.
void TF_Gera_Nota_Saida::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_Single_Form::FormClose(sender, action);
    // The base class may already have refused to close; then there is no question, no taxing and
    // no attempt to end the distribution.
    if (action == ui::CloseAction::None) return;
    // Asked only if this window generated a note, with No as the default button.
    if (gerouNota &&
        ui::Dialogs::messageDlg(QStringLiteral("Deseja Sair?"), ui::mtConfirmation, ui::mbYesNo, ui::mbNo) != ui::mrYes) {
        action = ui::CloseAction::None;
        return;
    }
    // The last note is taxed before the distribution is ended, as no later step of this window
    // would do it.
    Tributacao();
    // With fewer notes than orders the window stays open, with no current note and the lists
    // reloaded. Other results let it close.
    if (EncerraDistribuicao(carga.sequencial_romaneio) == Encerramento::NotasInsuficientes) {
        ui::Dialogs::messageDlg(QStringLiteral("Quantidade de Notas inferior à Quantidade de Pedidos! "), ui::mtError, ui::mbOK);
        nota_saida = 0;
        AtivaQuery();
        action = ui::CloseAction::None;
    }
}

void TF_Gera_Nota_Saida::Q_Item_SaidaNewRecord(db::DataSet& d) {
    // The key is taken when the row is created, not when it is written: Q_Item_Saida identifies
    // its rows by it, and lots refer to the item through it.
    d.fieldByName("ID_ITEM_SAIDA_PRODUTO").setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_ITEM_SAIDA_PRODUTO")));
    d.fieldByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(nota_saida);
    // Price, quantity and discount start at zero instead of null, so arithmetic on a fresh row
    // gives a number.
    d.fieldByName("VALOR_UNITARIO").setAsFloat(0);
    d.fieldByName("QUANTIDADE").setAsFloat(0);
    d.fieldByName("DESCONTO").setAsFloat(0);
}

} // namespace zelta::distribuicao
