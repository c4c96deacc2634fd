// The item window's set-up around the item: the price tables the item may
// choose, the company's warehouse, the averages that turn units into kilos
// and back, the warehouse's commercial stock of the product, and the export
// data an export order's item carries.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

namespace zelta {

namespace {

// The price tables open to the order: the customer's own when it has any,
// else the agent's; neither cancelled.
const char* const kSqlTabelasItem = R"(SELECT TMP.* FROM (
SELECT T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,
       T.TIPO_QTDE_NEGOCIADA
  FROM ZELTA_FIN.CLIENTE_TABELA_PRECO CT, ZELTA_VEN.TABELA_PRECO T
 WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND CT.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND NVL(T.CANCELADO, 0) <> 1 %1
UNION
SELECT T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0),
       T.TIPO_QTDE_NEGOCIADA
  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TR
 WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND NVL(T.CANCELADO, 0) <> 1 %1
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE_TABELA_PRECO C2 WHERE C2.CODIGO_CLIENTE = :CODIGO_CLIENTE)
) TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA %2 ORDER BY TMP.NUMERO_TABELA)";

// Accepts a table by its TIPO_PRECO: CA needs the condition listed for the table, CO needs a
// priced item under that condition, and UN takes whatever condition the order has. A table with
// another type counts zero, and validaTabelaPrecoItem refuses it.
const char* const kSqlCondicaoDaTabela = R"(SELECT COUNT(*) FROM ZELTA_VEN.TABELA_PRECO T
 WHERE T.NUMERO_TABELA = :NUMERO_TABELA
   AND ((T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM ZELTA_VEN.TABELA_PRECO_CONDICAO TC
          WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
            AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO))
     OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PRECO IP
          WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
            AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO))
     OR T.TIPO_PRECO = 'UN'))";

// Newest record first, because the caller reads a single value and takes it as the table's present
// situation.
const char* const kSqlSituacaoTabela =
    R"(SELECT O.SITUACAO FROM ZELTA_VEN.OCORRENCIA_TABELA_PRECO O, ZELTA_VEN.TABELA_PRECO T
 WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND T.NUMERO_TABELA = :NUMERO_TABELA
 ORDER BY O.DATA DESC)";

// The agent's table counts only while the customer has no table of his own; one row in
// CLIENTE_TABELA_PRECO is enough to shut the first half out. The %1 mark stands in both halves and
// takes the same company condition, so a single arg() fills the two.
const char* const kSqlTabelaDoClienteOuAgente =
    R"(SELECT T.SEQUENCIAL_TABELA_PRECO FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TR
 WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE_TABELA_PRECO C2 WHERE C2.CODIGO_CLIENTE = :CLIENTE) %1
UNION
SELECT T.SEQUENCIAL_TABELA_PRECO FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_FIN.CLIENTE_TABELA_PRECO CT
 WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND CT.CODIGO_CLIENTE = :CLIENTE
   AND T.NUMERO_TABELA = :NUMERO_TABELA %1)";

// The commercial stock of one product in the warehouse by the shipping date,
// by the stock version the company runs.
const char* const kSqlEstoqueVenda =
    R"(SELECT S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO,
       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA
  FROM ZELTA_VEN.PRODUTO PR, ZELTA.CONFIG_ZELTA C,
       TABLE(ZELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO,
PR.CODIGO_MATERIAL, :DATA_EMBARQUE)) S
 WHERE S.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND NVL(C.VERSAO_ESTOQUE_COMERCIAL, 1) = 1
UNION ALL
SELECT S.QUANTIDADE_DISPONIVEL, S.PESO_DISPONIVEL, NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)
  FROM ZELTA_VEN.PRODUTO PR, ZELTA.CONFIG_ZELTA C,
       TABLE(ZELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(:CODIGO_ALMOXARIFADO,
PR.CODIGO_MATERIAL, :DATA_EMBARQUE)) S
 WHERE S.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND C.VERSAO_ESTOQUE_COMERCIAL = 2)";

// The outer joins keep an export row that has no entry note yet; its note, supplier and QUANTIDADE
// columns then come back null. QUANTIDADE is what the whole note brought in of the material, while
// QUANTIDADE_EXPORTADA is the part assigned to this item.
const char* const kSqlNotasExportacao =
    R"(SELECT E.ID_ITEM_PEDIDO_EXPORTACAO, E.SEQUENCIAL_ITEM_PEDIDO, E.SEQUENCIAL_NOTA_ENTRADA,
       E.CODIGO_MATERIAL, E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, N.NUMERO_NOTA NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA,
       F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR,
       (SELECT SUM(I.QUANTIDADE) FROM ZELTA_MAT.ITEM_ENTRADA I
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = E.CODIGO_MATERIAL) QUANTIDADE
  FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO E, ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.FORNECEDOR F
 WHERE N.SEQUENCIAL_NOTA_ENTRADA (+) = E.SEQUENCIAL_NOTA_ENTRADA
   AND F.CODIGO_FORNECEDOR (+) = N.CODIGO_FORNECEDOR
   AND E.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
 ORDER BY E.ID_ITEM_PEDIDO_EXPORTACAO)";

// A column that is missing from the query and one that is null both read as zero, so the sums and
// divisions below need no null test. A caller that must tell null from zero has to look at the
// field itself.
core::Decimal campo(db::DataSet& q, const char* nome) {
    db::Field* f = q.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

} // namespace

// Runs a statement whose text is put together at run time. Each name in binds must stand in the
// text, so callers that add an optional condition add its value under the same test.
void TF_DigitacaoPedidoDetalheProduto::abreCom(db::Query& q, const QString& sql,
                                               const QList<std::pair<QString, QVariant>>& binds) {
    q.close();
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.open();
}

// Sets only the texts. Estoque_Vendas and ConfiguraExportacao later open these two queries with
// values alone, so this has to run before either of them.
void TF_DigitacaoPedidoDetalheProduto::PreparaConsultas() {
    Q_ItemPedidoExportacao.sql().setText(QString::fromUtf8(kSqlNotasExportacao));
    Q_Estoque_venda.sql().setText(QString::fromUtf8(kSqlEstoqueVenda));
}

// Fills the table list for the order's customer and agent, then selects the item's table in both
// the list and the query. The query's current row matters afterwards, because
// validaTabelaPrecoItem reads the table number from it.
void TF_DigitacaoPedidoDetalheProduto::CarregaTabelasPreco(bool novo) {
    db::Query& p = *pedido_->MainTable;
    // Without a navigator, or with its parameters closed or empty, prices count as centralized and
    // no company condition is added.
    const bool descentralizada =
        pedido_->Navegador && pedido_->Navegador->Q_Parametros.active() &&
        !pedido_->Navegador->Q_Parametros.isEmpty() &&
        pedido_->Navegador->Q_Parametros.fieldByName("TABELA_PRECO_DESCENTRALIZADA").asInteger() == 1;
    const int variacao = int(p.fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger());
    QList<std::pair<QString, QVariant>> binds{
        {QStringLiteral("CODIGO_CLIENTE"), p.fieldByName("CODIGO_CLIENTE").value()},
        {QStringLiteral("CODIGO_REPRESENTANTE"), p.fieldByName("CODIGO_REPRESENTANTE").value()},
        {QStringLiteral("VARIACAO_UNIDADE_VENDIDA"), variacao}};
    // This bind and the one below go in only when the matching condition is written into the text.
    // With variacao 1 in a decentralized company the list carries five binds; with variacao 0 in a
    // centralized one it carries three.
    if (descentralizada) binds.append({QStringLiteral("CODIGO_EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()});
    if (variacao == 1)
        binds.append({QStringLiteral("TIPO_QTDE_NEGOCIADA"), p.fieldByName("TIPO_QTDE_NEGOCIADA").value()});
    // The first argument fills %1 in both halves of the union, the second fills %2 on the outer
    // select.
    abreCom(Q_TabelaPreco,
            QString::fromUtf8(kSqlTabelasItem)
                .arg(descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString(),
                     variacao == 1 ? QStringLiteral(" AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA") : QString()),
            binds);
    // Clearing, filling and selecting below would otherwise fire the combo's change signals as if
    // the clerk had chosen a table. The block lasts until the method ends.
    const QSignalBlocker calado(cmbTabelaPreco);
    cmbTabelaPreco->clear();
    // Each entry carries the table's key as a double, the same type that findData looks for below
    // and that cmbTabelaPrecoCloseUp reads back.
    for (Q_TabelaPreco.first(); !Q_TabelaPreco.eof(); Q_TabelaPreco.next())
        cmbTabelaPreco->addItem(Q_TabelaPreco.fieldByName("NUMERO_TABELA").asString() + QStringLiteral(" - ") +
                                    Q_TabelaPreco.fieldByName("DESCRICAO").asString(),
                                Q_TabelaPreco.fieldByName("SEQUENCIAL_TABELA_PRECO").asFloat());
    // A new item starts on the order's table; an existing one keeps the table it was priced by.
    const double tabela = novo ? p.fieldByName("SEQUENCIAL_TABELA_PRECO").asFloat()
                               : MainTable->fieldByName("SEQUENCIAL_TABELA_PRECO").asFloat();
    // When the table is not among those offered, findData gives -1 and the combo is left with
    // nothing selected.
    const int posicao = cmbTabelaPreco->findData(tabela);
    cmbTabelaPreco->setCurrentIndex(posicao);
    // The loop above left the query at its end, so it is moved back to the row of the selected
    // table.
    if (posicao >= 0) Q_TabelaPreco.locate(QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabela);
    // Only a new item may change its table; an existing one shows it locked.
    cmbTabelaPreco->setEnabled(novo);
    // The order's table is copied into a new item only if it is in the list; otherwise the field
    // is left as it was.
    if (novo && posicao >= 0) MainTable->fieldByName("SEQUENCIAL_TABELA_PRECO").setValue(tabela);
}

// Moves the item to the table picked in the list. It acts only where an order may mix tables, and
// only when something is selected.
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp() {
    if (!vMultiTabelaAppPedido || cmbTabelaPreco->currentIndex() < 0 || !MainTable) return;
    const double tabela = cmbTabelaPreco->currentData().toDouble();
    // The query follows the choice even when the table turns out to be the same, so that its
    // current row always matches the combo.
    Q_TabelaPreco.locate(QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabela);
    // Picking the same table again stops here and keeps the product already typed.
    if (tabela == vSequencialTabelaPreco) return;
    vSequencialTabelaPreco = tabela;
    // A browsed record must be put in edit before its fields can be written.
    if (MainTable->state() == db::State::Browse) MainTable->edit();
    MainTable->fieldByName("SEQUENCIAL_TABELA_PRECO").setValue(tabela);
    // The product was accepted against the other table: it is typed again.
    MainTable->fieldByName("CODIGO_PRODUTO").clear();
    MainTable->fieldByName("NOME").clear();
    // With no former product remembered, the next code typed counts as a change, even if it is the
    // same one, and brings its values in again.
    Old_produto.clear();
    // With the code box empty as well, this skips the product rules and only settles the campaign
    // panel and the shipping mode.
    Codigo_ProdutoExit();
    validaTabelaPrecoItem();
}

// Checks the table on the query's current row against the order: its payment condition, its
// blocking, then its owner. The result is true or an Abort, never false, so a caller needs no test
// of the return value. With no order or no table row there is nothing to check and it passes.
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
    if (!pedido_ || !pedido_->MainTable || !Q_TabelaPreco.active() || Q_TabelaPreco.isEmpty()) return true;
    db::Query& p = *pedido_->MainTable;
    const QVariant numero = Q_TabelaPreco.fieldByName("NUMERO_TABELA").value();
    // Does not return: after the message it throws Abort, so the checks that follow run only when
    // the earlier ones passed.
    const auto recusa = [](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
        throw Abort();
    };
    if (db::Query::scalar(QString::fromUtf8(kSqlCondicaoDaTabela),
                          {{QStringLiteral("NUMERO_TABELA"), numero},
                           {QStringLiteral("CONDICAO"), p.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()}},
                          0, DataBaseName())
            .toInt() == 0)
        recusa(
            QStringLiteral("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de "
                           "preço informada neste Item !"));
    // Only B in the latest record refuses the table; one with no record at all passes.
    if (db::Query::scalar(QString::fromUtf8(kSqlSituacaoTabela), {{QStringLiteral("NUMERO_TABELA"), numero}}, QString(),
                          DataBaseName())
            .toString() == u"B")
        recusa(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    const bool descentralizada =
        pedido_->Navegador && pedido_->Navegador->Q_Parametros.active() &&
        !pedido_->Navegador->Q_Parametros.isEmpty() &&
        pedido_->Navegador->Q_Parametros.fieldByName("TABELA_PRECO_DESCENTRALIZADA").asInteger() == 1;
    // The ownership test repeats the rule of the list, because the customer, the agent or the
    // company on the order may differ from those the list was loaded with.
    db::Query dono(DataBaseName());
    QList<std::pair<QString, QVariant>> binds{
        {QStringLiteral("REPRESENTANTE"), p.fieldByName("CODIGO_REPRESENTANTE").value()},
        {QStringLiteral("CLIENTE"), p.fieldByName("CODIGO_CLIENTE").value()},
        {QStringLiteral("NUMERO_TABELA"), numero}};
    if (descentralizada) binds.append({QStringLiteral("CODIGO_EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()});
    // Wrapping the union in a COUNT gives exactly one row, so QTDE can be read without testing for
    // an empty result.
    abreCom(dono,
            (QStringLiteral("SELECT COUNT(*) QTDE FROM (") + QString::fromUtf8(kSqlTabelaDoClienteOuAgente) +
             QStringLiteral(")"))
                .arg(descentralizada ? QStringLiteral("    AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA ") : QString()),
            binds);
    if (dono.fieldByName("QTDE").asInteger() == 0)
        recusa(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
    return true;
}

// Works out the figures that turn units into kilos and back, and shows one of them. An item
// already shipped uses its real shipped weight and quantity; otherwise the weight of one unit
// comes from the product's net weight or the stock average. An item in kilos shows how many units
// it makes, an item in units shows the weight of one.
void TF_DigitacaoPedidoDetalheProduto::CalculaMedias() {
    if (!MainTable || !pedido_) return;
    db::Query& item = *MainTable;
    // Cleared first, so that a path which finds no weight leaves zero and not the figures of the
    // previous product.
    xPeso = MediaPeso = core::Decimal();
    MediaQuantidade = 0;
    // Anything other than U is treated as sold by weight, an empty unit included.
    const bool quilos = item.fieldByName("UNIDADE").asString() != u"U";
    const QString unidadeProduto =
        db::Query::scalar(
            QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :COD"),
            {{QStringLiteral("COD"), item.fieldByName("CODIGO_PRODUTO").asString()}}, QString(), DataBaseName())
            .toString();
    // Reads the stored row, not the values being edited. For an item not yet saved both sums are
    // null, and campo turns them into zero.
    db::Query expedido(DataBaseName());
    expedido.open(
        QStringLiteral("SELECT SUM(NVL(QUANTIDADE_PESO, 0)) PESO_LIQUIDO, SUM(NVL(QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE "
                       "  FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :CHAVE"),
        {{QStringLiteral("CHAVE"), item.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
    const core::Decimal pesoExpedido = campo(expedido, "PESO_LIQUIDO");
    const core::Decimal qtdExpedida = campo(expedido, "QUANTIDADE");
    xPeso = MediaPeso = pesoExpedido;
    const bool emKg = unidadeProduto == u"KG";
    // Both figures must be nonzero: the quantity is the divisor below, and an item marked as
    // shipped without them falls through to the calculated averages.
    if (item.fieldByName("EXPEDIDO_ITEM").asInteger() == 1 && !xPeso.isZero() && !qtdExpedida.isZero()) {
        if (quilos) {
            lbDescMedia->setText(QStringLiteral("Unidade Média :"));
            // The shipped count is rounded half to even: 2.5 gives 2 and 3.5 gives 4.
            MediaQuantidade = qtdExpedida.rounded(0, core::Rounding::HalfEven).toInt64();
            lbMedia->setText(core::formatFloat(QStringLiteral(",0"), core::Decimal(MediaQuantidade)));
        } else {
            lbDescMedia->setText(QStringLiteral("Peso Médio :"));
            if (!emKg) {
                lbMedia->setText(QStringLiteral("0,000"));
            } else {
                // With 250 kg shipped in 20 units, xPeso becomes 12.5, while MediaPeso keeps the
                // 250.
                xPeso = pesoExpedido.divided(qtdExpedida, 18, core::Rounding::HalfEven);
                lbMedia->setText(ui::valueText(ui::ValueKind::Weight, xPeso));
            }
        }
        return;
    }
    const core::Decimal quantidade = campo(item, "QUANTIDADE");
    // The product's net weight; a company keeping reserved stock uses the average of its stock instead.
    const int reservado =
        db::Query::scalar(QStringLiteral("SELECT NVL(UTILIZA_ESTOQUE_RESERVADO, 0) FROM ZELTA_VEN.PARAMETROS "
                                         " WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), pedido_->MainTable->fieldByName("CODIGO_EMPRESA").value()}}, 0,
                          DataBaseName())
            .toInt();
    // Kept as a lambda so that the product is read only on the two paths that need its net weight.
    const auto pesoLiquido = [&] {
        return core::Decimal::fromVariant(db::Query::scalar(
            QStringLiteral("SELECT PESO_LIQUIDO FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :COD"),
            {{QStringLiteral("COD"), item.fieldByName("CODIGO_PRODUTO").asString()}}, QVariant(), DataBaseName()));
    };
    core::Decimal peso;
    if (reservado != 1) {
        peso = pesoLiquido();
        xPeso = MediaPeso = peso;
    } else {
        // The package receives the server's present date and time and the warehouse in
        // Codigo_Almoxarifado, so that member must be set before the averages are asked for.
        peso = core::Decimal::fromVariant(db::Query::scalar(
            QStringLiteral("SELECT ZELTA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(:SEQ, :CODIGO_EMPRESA, :DATA_EMISSAO, "
                           ":CODIGO_ALMOXARIFADO) FROM DUAL"),
            {{QStringLiteral("SEQ"), item.fieldByName("SEQUENCIAL_PRODUTO").value()},
             {QStringLiteral("CODIGO_EMPRESA"), pedido_->MainTable->fieldByName("CODIGO_EMPRESA").value()},
             {QStringLiteral("DATA_EMISSAO"), DataHoraServidor()},
             {QStringLiteral("CODIGO_ALMOXARIFADO"), Codigo_Almoxarifado}},
            QVariant(), DataBaseName()));
        xPeso = MediaPeso = peso;
        // A product with no average in stock falls back on the net weight, so that xPeso can still
        // turn kilos into units.
        if (peso.isZero()) {
            xPeso = pesoLiquido();
            MediaPeso = xPeso * quantidade;
        }
    }
    if (quilos) {
        lbDescMedia->setText(QStringLiteral("Unidade Média :"));
        // Without a positive weight and quantity there is no division, and MediaQuantidade stays
        // at the zero set above.
        if (xPeso > 0 && quantidade > 0) {
            // Units in the weight, to four places, then to the nearest whole unit (halves up); at least one.
            const core::Decimal unidades = quantidade.divided(xPeso, 4, core::Rounding::Truncate);
            // At 12.5 kg a unit, 31.25 kg gives 2.5 and counts as 3 units, while 4 kg gives 0.32,
            // rounds to 0 and is raised to 1.
            MediaQuantidade = std::max<qint64>(1, unidades.rounded(0, core::Rounding::HalfUp).toInt64());
        }
        lbMedia->setText(core::formatFloat(QStringLiteral(",0"), core::Decimal(MediaQuantidade)));
    } else {
        lbDescMedia->setText(QStringLiteral("Peso Médio :"));
        // The average weight is shown only for products measured in KG; others show a fixed zero.
        lbMedia->setText(emKg ? ui::valueText(ui::ValueKind::Weight, xPeso) : QStringLiteral("0,000"));
    }
}

// Looks up the product's stock in the warehouse for the order's shipping date. It does nothing
// while the stock box is hidden, which spares the query.
void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const QString& codigo) {
    if (!gbEstoqueVirtual->isVisibleTo(this) || !pedido_ || !pedido_->MainTable) return;
    db::Query& p = *pedido_->MainTable;
    // The date falls back in steps: shipping date, then delivery date, then the server's date, so
    // the query always receives a valid day.
    QDate embarque = p.fieldByName("DATA_EMBARQUE").asDateTime().date();
    if (!embarque.isValid()) embarque = p.fieldByName("DATA_ENTREGA").asDateTime().date();
    if (!embarque.isValid()) embarque = DataHoraServidor().date();
    Q_Estoque_venda.close();
    // The two halves of the statement test opposite stock versions, so only one of them can return
    // a row. An unset QTime makes the bound date midnight of that day.
    Q_Estoque_venda.open({{QStringLiteral("CODIGO_EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()},
                          {QStringLiteral("CODIGO_ALMOXARIFADO"), QString::number(Codigo_Almoxarifado)},
                          {QStringLiteral("CODIGO_PRODUTO"), codigo},
                          {QStringLiteral("DATA_EMBARQUE"), QDateTime(embarque, QTime())}});
    MostraEstoque();
}

// No row leaves both labels blank, which tells a product without stock data from one whose
// available stock is zero. Null figures in an existing row show as zero.
void TF_DigitacaoPedidoDetalheProduto::MostraEstoque() {
    const bool linha = Q_Estoque_venda.active() && !Q_Estoque_venda.isEmpty();
    lblVolumesEstoque->setText(
        linha ? core::formatFloat(QStringLiteral(",0.000"), campo(Q_Estoque_venda, "DISPONIVEL_CAIXA")) : QString());
    lblQuantidadeEstoque->setText(
        linha ? ui::valueText(ui::ValueKind::Weight, campo(Q_Estoque_venda, "DISPONIVEL_PESO")) +
                    QLatin1Char(' ') + Q_Estoque_venda.fieldByName("UNIDADE_MEDIDA").asString()
              : QString());
}

// The state of the window is the answer: ConfiguraExportacao shows the tab and the note box, and
// this reads them back, so it is meaningful only after that method has run. isVisibleTo asks
// whether the box would show with its tab, which holds even when the clerk is on another page.
bool TF_DigitacaoPedidoDetalheProduto::exportacaoIndireta() const {
    return TabExportacao && PageControl->isTabVisible(PageControl->indexOf(TabExportacao)) &&
           gbNotaReferenciada->isVisibleTo(TabExportacao);
}

// Starts with the tab and the note box hidden and shows each one as its condition is met, so every
// early return leaves the remaining parts hidden. exportacaoIndireta, and through it the quantity
// check on closing, depends on the outcome.
void TF_DigitacaoPedidoDetalheProduto::ConfiguraExportacao() {
    if (!pedido_ || !pedido_->MainTable || !MainTable) return;
    // Hiding and showing the tab again must not move the clerk off the page he is on.
    QWidget* pagina = PageControl->currentWidget();
    // Runs on every way out, the early returns included. If the page the clerk was on has just
    // been hidden, the test skips it.
    const auto volta = qScopeGuard([this, pagina] {
        const int i = PageControl->indexOf(pagina);
        if (i >= 0 && PageControl->isTabVisible(i)) PageControl->setCurrentIndex(i);
    });
    PageControl->setTabVisible(PageControl->indexOf(TabExportacao), false);
    gbNotaReferenciada->setVisible(false);
    // A nonzero setting ends here with the tab hidden; only zero goes on to look at the order's
    // category.
    if (LeConfiguracao(QStringLiteral("UTILIZA_EXPORTACAO")).toInt() != 0) return;
    db::Query categoria(DataBaseName());
    categoria.open(
        QStringLiteral("SELECT SUB_OPERACAO, NVL(VENDA_EXPORTACAO_INDIRETA, 0) VENDA_EXPORTACAO_INDIRETA "
                       "  FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
        {{QStringLiteral("CATEGORIA"), pedido_->MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // Only a category whose SUB_OPERACAO is EXP opens the tab, and only its indirect form, tested
    // next, asks for the entry notes.
    if (categoria.isEmpty() || categoria.fieldByName("SUB_OPERACAO").asString() != u"EXP") return;
    PageControl->setTabVisible(PageControl->indexOf(TabExportacao), true);
    if (categoria.fieldByName("VENDA_EXPORTACAO_INDIRETA").asInteger() != 1) return;
    gbNotaReferenciada->setVisible(true);
    Q_ItemPedidoExportacao.open(
        {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
    // Goods bought for export leave by hand, counted against the notes.
    if (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert)
        MainTable->fieldByName("MODO_EMBARQUE").setAsString(QStringLiteral("B"));
    rgFormaExpedicao->setEnabled(false);
}

// The item's own average wins when it is nonzero, and for items not sold by U it is returned even
// when zero. Otherwise the stored row decides: the stock average kept on the item, or the
// product's net weight when that is null. An item not yet saved has no stored row to answer from.
core::Decimal TF_DigitacaoPedidoDetalheProduto::PesoMedioExportacao() {
    const core::Decimal medio = campo(*MainTable, "PESO_MEDIO");
    if (MainTable->fieldByName("UNIDADE").asString() != u"U" || !medio.isZero()) return medio;
    return core::Decimal::fromVariant(db::Query::scalar(
        QStringLiteral(
            "SELECT NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
            " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
        {{QStringLiteral("ITEM"), MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}}, QVariant(),
        DataBaseName()));
}

// Shows on the export tab the quantity that the notes have to cover. Items in kilos show their
// quantity directly.
void TF_DigitacaoPedidoDetalheProduto::AtualizaQuantidadeExportacao() {
    if (!MainTable || !PageControl->isTabVisible(PageControl->indexOf(TabExportacao))) return;
    if (MainTable->fieldByName("UNIDADE").asString() != u"U") {
        lblQuantidadeExportacao->setText(ui::valueText(ui::ValueKind::Weight, campo(*MainTable, "QUANTIDADE")) +
                                         QStringLiteral(" Quilos"));
        return;
    }
    // Without an average weight of its own the item's stored row gives the stock's, so a pending item is saved first.
    const bool editando = MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert;
    // The save is tried only when the weight has to come from the stored row and a product is
    // already chosen; without a product there is nothing to weigh.
    if (editando && campo(*MainTable, "PESO_MEDIO").isZero() && !MainTable->fieldByName("SEQUENCIAL_PRODUTO").isNull()) {
        // Only Abort is swallowed, so another failure, such as a database error, still reaches the
        // caller.
        try {
            GravaItemPendente();
            MainTable->fieldByName("UNIDADE").setAsString(QStringLiteral("U"));
        } catch (const Abort&) {
            // The rule that refused the save said why; the weight is read as it stands.
        }
    }
    // The quantity in units is turned into weight: 20 units at 12.5 kg give 250.
    lblQuantidadeExportacao->setText(
        ui::valueText(ui::ValueKind::Weight, campo(*MainTable, "QUANTIDADE_ITEM") * PesoMedioExportacao()) +
        QStringLiteral(" Unidade"));
}

// Compares the weight on the export notes with the weight of the item and throws Abort when they
// differ. It applies to indirect exports on open orders; a closed order is let through.
void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {
    if (!MainTable || !pedido_ || !pedido_->MainTable || !exportacaoIndireta()) return;
    if (pedido_->MainTable->fieldByName("FECHADO").asInteger() != 0) return;
    const bool unidade = MainTable->fieldByName("UNIDADE").asString() == u"U";
    // Both sides are compared as weight, so an item in units is first converted with the same
    // average that the export tab shows.
    const core::Decimal pedido =
        unidade ? campo(*MainTable, "QUANTIDADE_ITEM") * PesoMedioExportacao() : campo(*MainTable, "QUANTIDADE");
    // An item without export rows counts as zero exported, so a nonzero quantity with no notes is
    // refused.
    const core::Decimal exportada = core::Decimal::fromVariant(db::Query::scalar(
        QStringLiteral("SELECT ROUND(NVL(SUM(QUANTIDADE_EXPORTADA), 0), 3) "
                       "  FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO "
                       " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
        {{QStringLiteral("ITEM"), MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}}, 0, DataBaseName()));
    // The match must be exact: for an item of 250, notes adding up to 249.999 are refused as
    // smaller.
    if (exportada == pedido) return;
    ui::Dialogs::messageDlg(
        QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está %1 "
                       "que a quantidade do item do Pedido! Quantidade exportada:%2, Quantidade do "
                       "pedido:%3.  Por Favor verifique!")
            .arg(exportada > pedido ? QStringLiteral("maior") : QStringLiteral("menor"), core::decimalToStr(exportada),
                 core::decimalToStr(pedido)),
        ui::mtError, ui::mbOK);
    FocaEditAposMensagem();
    throw Abort();
}

// The base class goes first, then the export tab is set up again on each activation, so it follows
// a category changed in the order meanwhile.
void TF_DigitacaoPedidoDetalheProduto::FormActivate(QObject* sender) {
    TF_DetailGrid5::FormActivate(sender);
    ConfiguraExportacao();
}

// Closes the window only after the export quantities pass, then hands the clerk back to the order.
// The check comes before the base class does its own closing, because its Abort has to leave the
// window as it was.
void TF_DigitacaoPedidoDetalheProduto::FormClose(QObject* sender, ui::CloseAction& action) {
    // The rollback restores the flag even when Abort leaves the method early.
    const QScopedValueRollback<bool> salvando(salvando_, true);
    // Notes that do not add up keep the window open.
    validaQuantidadeExpIndireta();
    TF_DetailGrid5::FormClose(sender, action);
    // Puts the field back on the plain quantity format when the window goes; the item may have no
    // dataset or no such field, hence the test.
    if (db::Field* q = MainTable ? MainTable->findField(QStringLiteral("QUANTIDADE")) : nullptr)
        ui::setValueKind(*q, ui::ValueKind::Quantity);
    if (!pedido_) return;
    pedido_->inseriu = true;
    // Back in the order, the clerk lands on its header: the agent, the sales team, or the first that can take it.
    for (QWidget* w :
         {static_cast<QWidget*>(pedido_->DBEdit1), static_cast<QWidget*>(pedido_->dbEquipeVenda),
          static_cast<QWidget*>(pedido_->Panel_AgenteCliente), static_cast<QWidget*>(pedido_->PageControl1)})
        if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            // Stops at the first control that takes the focus, so the order of the list is the
            // order of preference.
            w->setFocus();
            break;
        }
}

} // namespace zelta
