// "Detalhes do Produto" of the hand distribution, and the item's save: its
// boxes, weights, quantity limit, pauta price and ICMS group.
#include "invoices/U_Gera_Nota_Saida.h"

#include "billing/PesquisaFrete.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace zelta::distribuicao {

namespace {

// Grouping reaches down to the order item, so a product on two order items of the load gives two
// rows. The ORDER BY settles which one is read first: the row with the lowest
// SEQUENCIAL_ITEM_PEDIDO.
const char* const kSqlProduto =
    "SELECT /*PRG#4492*/ IP.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_UNIDADE_MEDIDA, "
    "       SUM(NVL(IP.QUANTIDADE_FATURAR, 0)) QUANTIDADE, IP.VALOR_UNITARIO VALOR, NVL(IP.DESCONTO, 0) DESCONTO, "
    "       IP.TIPO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME "
    "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PRODUTO PR "
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO "
    " GROUP BY IP.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_UNIDADE_MEDIDA, IP.VALOR_UNITARIO, "
    "       IP.DESCONTO, IP.TIPO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO, PR.DESCRICAO "
    " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO";

// For loads whose DISTRIBUIR is "C". It gives one row per product over all the load's orders,
// counting QUANTIDADE_EXPEDIDO instead of QUANTIDADE_FATURAR. The column names match kSqlProduto,
// so the readers need no second path, but order item is NULL and price and discount are 0.
// CalculaPesos therefore has to look for boxes by product on such loads.
const char* const kSqlProdutoDistribuir =
    "SELECT /*PRG#4492*/ PR.SEQUENCIAL_PRODUTO, NULL SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_UNIDADE_MEDIDA, "
    "       SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE, 0 VALOR, 0 DESCONTO, NULL TIPO_UNIDADE_MEDIDA, "
    "       PR.CODIGO_PRODUTO, PR.DESCRICAO NOME "
    "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PRODUTO PR "
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO "
    " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO, PR.DESCRICAO";

// Sums what all the load's invoices already hold of the product, not just the current invoice. An
// aggregate without GROUP BY returns one row even when nothing matches, and NVL turns that row's
// null into 0.
const char* const kSqlProdutoNota =
    "SELECT /*PRG#4492*/ NVL(SUM(I.QUANTIDADE), 0) QUANTIDADE FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, "
    "       ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.PRODUTO PR "
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
    "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO";

const char* const kSqlValorPauta =
    "SELECT /*PRG#4492*/ IP.PRECO FROM ZELTA_VEN.ITEM_PRECO IP, ZELTA_VEN.PRODUTO PR "
    " WHERE IP.SEQUENCIAL_TABELA_PRECO = :TABELA_PAUTA AND IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO "
    "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO";

// The free boxes of one order item, or of one product over the load's orders.
const char* const kSqlBkpItemPedidoLote =
    "SELECT /*PRG#4492*/ L.ID_ITEM_PEDIDO_LOTE, NVL(L.PESO, 0) PESO, NVL(L.PESO_EMBALAGEM, 0) PESO_EMBALAGEM "
    "  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO "
    "   AND NVL(L.DISTRIBUIDO, 0) = 0 AND L.ID_ITEM_SAIDA_PRODUTO IS NULL AND ROWNUM <= :QUANTIDADE_PESOS";
// A box's own product wins over its order item's, so a box that holds a child or similar product
// is found under that product. ROWNUM counts only rows that passed the other conditions, so fewer
// rows than asked means that there are not enough free boxes.
const char* const kSqlLotesProduto =
    "SELECT /*PRG#4492*/ L.ID_ITEM_PEDIDO_LOTE, NVL(L.PESO, 0) PESO, NVL(L.PESO_EMBALAGEM, 0) PESO_EMBALAGEM "
    "  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PEDIDO P "
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "   AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND NVL(L.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_PRODUTO) = :PRODUTO "
    "   AND NVL(L.DISTRIBUIDO, 0) = 0 AND L.ID_ITEM_SAIDA_PRODUTO IS NULL AND ROWNUM <= :QUANTIDADE_PESOS";

// A column that the query lacks and a null value both read as 0, so the sums and comparisons below
// need no null tests.
core::Decimal dec(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal(0);
}

// One batch query's boxes: their ids and weights.
struct Caixas {
    QList<double> ids;
    // Both sums must cover exactly the boxes in ids, because the item's net weight is their
    // difference and ids is what gets claimed.
    core::Decimal bruto, embalagem;
};

// Only reads: the boxes stay free until marcarLotesDistribuidos claims them. Two boxes of 10.5 and
// 9.8 with packaging of 0.5 and 0.4 give bruto 20.3 and embalagem 0.9.
Caixas caixas(const char* sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(sql), binds);
    Caixas c;
    for (q.first(); !q.eof(); q.next()) {
        c.ids << q.fieldByName("ID_ITEM_PEDIDO_LOTE").asFloat();
        c.bruto += dec(q, "PESO");
        c.embalagem += dec(q, "PESO_EMBALAGEM");
    }
    return c;
}

// Merges the boxes of several products into one item, keeping ids and weights in step.
void junta(Caixas& total, const Caixas& parte) {
    total.ids += parte.ids;
    total.bruto += parte.bruto;
    total.embalagem += parte.embalagem;
}

// The load holds weighed boxes of the product at all (free or not).
bool temCaixas(double romaneio, double produto) {
    // Leaves out the two "free" conditions on purpose. A count of 0 means the product is not
    // weighed by box on this load, while a positive count with too few free boxes means that they
    // are used up; CalculaPesos refuses only the second.
    return db::Query::scalar(QStringLiteral(
               "SELECT /*PRG#4492*/ COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PEDIDO P "
               " WHERE P.SEQUENCIAL_ROMANEIO = :R AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
               "   AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
               "   AND NVL(L.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_PRODUTO) = :P"),
                             {{QStringLiteral("R"), romaneio}, {QStringLiteral("P"), produto}}, 0)
               .toDouble() > 0;
}

// Does not return. It shows both counts and throws Abort, which leaves CalculaPesos before
// lotes_item is replaced.
void recusaCaixas(qint64 livres, qint64 pedidas) {
    ui::Dialogs::messageDlg(QStringLiteral("Restam apenas %1 caixa(s) livre(s) deste produto no romaneio; "
                                           "o item pede %2.")
                                .arg(livres)
                                .arg(pedidas),
                            ui::mtError, ui::mbOK);
    throw Abort();
}

} // namespace

TF_Gera_Nota_Saida_Produto::TF_Gera_Nota_Saida_Produto(TF_Gera_Nota_Saida* gera)
    : TF_DetailGrid2(gera), Q_Produto(DataBaseName(), QStringLiteral("Q_Produto")),
      Q_Produto_Nota(DataBaseName(), QStringLiteral("Q_Produto_Nota")),
      Q_ValorPauta(DataBaseName(), QStringLiteral("Q_ValorPauta")), gera_(gera) {
    setObjectName(QStringLiteral("F_Gera_Nota_Saida_Produto"));
    setCaption(QStringLiteral("Detalhes do Produto"));
    // The dialog edits the invoice window's own item query in place, so its fields, the window's
    // grid and Q_Item_SaidaBeforePost all work on the same record.
    MainTable = &gera_->Q_Item_Saida;
    db::DataSource* fonte = &gera_->DS_Item_Saida;
    // The SQL is chosen once, here, so carga.distribuir must already be set when the dialog is
    // built.
    Q_Produto.sql().setText(QString::fromUtf8(gera_->cargaDistribuir() ? kSqlProdutoDistribuir : kSqlProduto));
    Q_Produto_Nota.sql().setText(QString::fromUtf8(kSqlProdutoNota));
    Q_ValorPauta.sql().setText(QString::fromUtf8(kSqlValorPauta));

    auto* painel = new QWidget(this);
    // clang-format off
    const ui::FieldRow linhas[] = {
        {.name = "DBEdit1", .field = "CODIGO_PRODUTO", .label = "Produto", .into = DBEdit1},
        {.name = "b_produto", .kind = ui::ControlKind::Button, .into = b_produto, .beside = true},
        {.name = "DBText1", .field = "DESCRICAO_PRODUTO", .kind = ui::ControlKind::Text, .beside = true, .fill = true},
        {.name = "DBEdit3", .field = "QUANTIDADE", .label = "Quantidade", .into = DBEdit3},
        {.name = "DBEdit4", .field = "VALOR_UNITARIO", .label = "Valor Unitário", .into = DBEdit4},
        {.name = "DBEdit5", .field = "DESCONTO", .label = "Desconto (%)", .into = DBEdit5},
        {.name = "DBText2", .field = "PESO", .label = "Peso", .kind = ui::ControlKind::Text},
        {.name = "DBText3", .field = "VALOR_TOTAL", .label = "Valor Total", .kind = ui::ControlKind::Text},
    };
    // clang-format on
    ui::fillForm(new QFormLayout(painel), linhas, fonte, painel);
    ClientLayout()->addWidget(painel);

    FirstTabField = DBEdit1;
    // The flag tells a deletion, which frees the item's boxes, from a save, which claims them.
    OnCommit = [this](bool exclusao) { marcarLotesDistribuidos(exclusao); };
    ui::ControlEvents::of(DBEdit1)->onExit = [this] { DBEdit1Exit(); };
    // For an item sold by weight this total still uses the PESO already on the record. The weight
    // of the new quantity is known only at save, where Q_Item_SaidaBeforePost sets PESO and calls
    // Valor_Total again.
    ui::ControlEvents::of(DBEdit3)->onExit = [this] { Valor_Total(); };
    ui::bindClick(b_produto, this, [this](QObject*) { b_produtoClick(); });
    pesquisafrete::LigaF3(DBEdit1, b_produto);
    resize(480, 260);
}

void TF_Gera_Nota_Saida_Produto::FormShow(QObject* sender) {
    TF_DetailGrid2::FormShow(sender);
    // Cleared on each showing, because a flag left from an earlier exit would make DBEdit1Exit
    // return at once and no product would be filled in.
    sair = false;
    DBEdit1->setFocus();
}

void TF_Gera_Nota_Saida_Produto::B_SairClick(QObject* sender) {
    TF_DetailGrid2::B_SairClick(sender);
    // From here on, leaving the product field looks nothing up and shows no "não pertence"
    // message.
    sair = true;
}

void TF_Gera_Nota_Saida_Produto::b_produtoClick() {
    // The id goes through qint64 because QString::arg would print a large double in exponent form:
    // 1234567.0 would become 1.23457e+06 in the SQL.
    const QVariant escolhido = pesquisafrete::Pesquisa(
        QStringLiteral("SELECT /*PRG#4492*/ PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\", "
                       " SUM(IP.QUANTIDADE_FATURAR) \"Quantidade\" FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, "
                       " ZELTA_VEN.PRODUTO PR WHERE P.SEQUENCIAL_ROMANEIO = %1 AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                       "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO")
            .arg(qint64(gera_->carga.sequencial_romaneio)),
        1, 2);
    // Without a choice the item stays as it was, since Altera and the field write come only after
    // this test.
    if (escolhido.isNull()) return;
    Altera();
    MainTable->fieldByName("CODIGO_PRODUTO").setValue(escolhido);
    // Setting the field from code is not a focus change, so the lookup that normally runs on
    // leaving the field is called by hand.
    DBEdit1Exit();
}

void TF_Gera_Nota_Saida_Produto::AbreProduto(const QString& codigo) {
    // One set of binds serves both queries, so the load's quantity and the invoiced quantity
    // belong to the same product and load. Their difference is the balance used by DBEdit1Exit and
    // by the save.
    const db::Query::Binds binds{{QStringLiteral("SEQUENCIAL_ROMANEIO"), gera_->carga.sequencial_romaneio},
                                 {QStringLiteral("CODIGO_PRODUTO"), codigo}};
    // Closed before each opening so that both are read again for this code, including the items
    // saved since the last lookup.
    Q_Produto.close();
    Q_Produto.open(binds);
    Q_Produto_Nota.close();
    Q_Produto_Nota.open(binds);
}

void TF_Gera_Nota_Saida_Produto::DBEdit1Exit() {
    db::Query& item = *MainTable;
    const QString codigo = item.fieldByName("CODIGO_PRODUTO").asString().trimmed();
    // A quantity other than zero marks an item that is already filled in. Without that test,
    // merely tabbing through the product field would replace the clerk's quantity, price and
    // discount with the proposed ones.
    if (codigo.isEmpty() || codigo == QLatin1String("0") || sair || dec(item, "QUANTIDADE") != core::Decimal(0)) return;
    Q_ValorPauta.close();
    Q_ValorPauta.open({{QStringLiteral("TABELA_PAUTA"), LeConfiguracao(QStringLiteral("TABELA_PAUTA"))},
                       {QStringLiteral("CODIGO_PRODUTO"), codigo}});
    AbreProduto(codigo);
    // No row means that no order of this load has the product. Focus goes back to the code and the
    // item's other fields are left unwritten.
    if (Q_Produto.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Este produto não pertence a este pedido! "), ui::mtError, ui::mbOK);
        DBEdit1->setFocus();
        return;
    }
    Q_Produto.first();
    item.fieldByName("DESCRICAO_PRODUTO").setValue(Q_Produto.fieldByName("NOME").value());
    item.fieldByName("SEQUENCIAL_PRODUTO").setValue(Q_Produto.fieldByName("SEQUENCIAL_PRODUTO").value());
    item.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(Q_Produto.fieldByName("CODIGO_UNIDADE_MEDIDA").value());
    // The letter comes from the product's unit and not from the order item, whose column is NULL
    // in the query for "C" loads. Valor_Total reads it: "U" multiplies the price by quantity, "P"
    // by weight.
    item.fieldByName("TIPO_UNIDADE_MEDIDA")
        .setAsString(Q_Produto.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == QLatin1String("KG") ? QStringLiteral("P")
                                                                                                       : QStringLiteral("U"));
    // Proposes all that is left. With 50 on the load and 30 on its invoices the item starts at 20,
    // which the clerk may lower; the save refuses more than the balance.
    item.fieldByName("QUANTIDADE").setAsDecimal(dec(Q_Produto, "QUANTIDADE") - dec(Q_Produto_Nota, "QUANTIDADE"));
    // The pauta price replaces the order's only when the box is ticked, a table is configured, and
    // that table has a non-null price for the product. Otherwise the order item's price stands,
    // which is 0 on a "C" load.
    const bool pauta = gera_->CheckBoxPauta->isChecked() && LeConfiguracao(QStringLiteral("TABELA_PAUTA")).toDouble() != 0 &&
                       !Q_ValorPauta.isEmpty() && !Q_ValorPauta.fieldByName("PRECO").isNull();
    item.fieldByName("VALOR_UNITARIO").setAsDecimal(pauta ? dec(Q_ValorPauta, "PRECO") : dec(Q_Produto, "VALOR"));
    item.fieldByName("DESCONTO").setAsDecimal(dec(Q_Produto, "DESCONTO"));
    Valor_Total();
}

void TF_Gera_Nota_Saida_Produto::Valor_Total() {
    db::Query& item = *MainTable;
    // The quantity field also fires its exit while the record is only being browsed, when there is
    // nothing to recalculate.
    if (item.state() != db::State::Edit && item.state() != db::State::Insert) return;
    // Every letter other than "U", and null too, goes by weight. Three units weighing 30.6 at a
    // price of 10.00 give 30.00 with "U" and 306.00 otherwise.
    const bool unidade = item.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("U");
    const core::Decimal base = unidade ? dec(item, "QUANTIDADE") : dec(item, "PESO");
    // The product is rounded once, at the end, with ties going to the even digit: 2.50 x 1.25 =
    // 3.125 becomes 3.12, while 2.50 x 1.35 = 3.375 becomes 3.38.
    item.fieldByName("VALOR_TOTAL").setAsDecimal((dec(item, "VALOR_UNITARIO") * base).rounded(2, core::Rounding::HalfEven));
}

void TF_Gera_Nota_Saida_Produto::marcarLotesDistribuidos(bool exclusao) {
    if (exclusao) {
        LiberaLotes(gera_->item_saida);
        return;
    }
    try {
        // Relies on Q_Item_SaidaBeforePost having run for this same save: it sets
        // item_saida_produto and, through CalculaPesos, lotes_item.
        MarcaLotesDistribuidos(gera_->lotes_item, gera_->item_saida_produto);
    } catch (const Abort&) {
        // Abort passes through untouched so that no second message appears for a stop already
        // announced.
        throw;
    } catch (const Exception& e) {
        ui::Dialogs::messageDlg(TraduzMensagemErro(e.message()), ui::mtError, ui::mbOK);
        // The error has been shown, but the save must still fail; returning normally would keep an
        // item whose weight comes from boxes that it does not hold.
        throw Abort();
    }
}

// Finds boxes by one of three routes: those of the children of a composed product, those of the
// product itself, or those of its similars. The results are written only at the end, so a refusal
// midway leaves lotes_item and both weights unchanged.
void TF_Gera_Nota_Saida::CalculaPesos(db::DataSet& item, core::Decimal& bruto, core::Decimal& embalagem) {
    const double produto = item.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
    const core::Decimal quantidade = dec(item, "QUANTIDADE");
    // One box is asked for per unit of quantity, whatever the product's unit of measure.
    const qint64 pesos = quantidade.toInt64();
    const QVariant romaneio = carga.sequencial_romaneio;
    Caixas total;
    db::Query filhos(DataBaseName());
    // Children come back only when the parent has ROMANEIO_COMPOSICAO = 1. A product with a
    // composition but without that flag gives no rows and is handled as a simple product.
    filhos.open(QStringLiteral("SELECT /*PRG#4492*/ C.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE "
                               "  FROM ZELTA_VEN.COMPOSICAO C, ZELTA_VEN.PRODUTO P WHERE C.SEQUENCIAL_PRODUTO_PAI = :PRODUTO "
                               "   AND P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_PAI AND NVL(P.ROMANEIO_COMPOSICAO, 0) = 1"),
                {{QStringLiteral("PRODUTO"), produto}});
    if (!filhos.isEmpty()) {
        // Each child gives the item quantity times its own quantity of boxes.
        for (filhos.first(); !filhos.eof(); filhos.next()) {
            const double filho = filhos.fieldByName("SEQUENCIAL_PRODUTO_FILHO").asFloat();
            // An item of 5 whose child has quantity 2 asks for 10 boxes of that child.
            const qint64 pedidas = (quantidade * dec(filhos, "QUANTIDADE")).toInt64();
            const Caixas parte = caixas(kSqlLotesProduto, {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                                                           {QStringLiteral("PRODUTO"), filho},
                                                           {QStringLiteral("QUANTIDADE_PESOS"), pedidas}});
            // With 7 of those 10 free, the save is refused. A child that has no boxes on the load
            // at all adds no weight and does not stop the item.
            if (parte.ids.size() < pedidas && temCaixas(carga.sequencial_romaneio, filho)) recusaCaixas(parte.ids.size(), pedidas);
            junta(total, parte);
        }
    } else {
        // On an ordinary load the boxes come from the order item whose row is current in
        // Q_Produto, the one that supplied the price. A "C" load has no order item to go by, so
        // any order of the load may supply them.
        const Caixas direto =
            cargaDistribuir() || !produto_ || produto_->Q_Produto.isEmpty()
                ? caixas(kSqlLotesProduto, {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                                            {QStringLiteral("PRODUTO"), produto},
                                            {QStringLiteral("QUANTIDADE_PESOS"), pesos}})
                : caixas(kSqlBkpItemPedidoLote,
                         {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), produto_->Q_Produto.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()},
                          {QStringLiteral("QUANTIDADE_PESOS"), pesos}});
        // Finding only some of the boxes is refused: 4 asked and 3 free stops the save. Finding
        // none is not refused here and leads to the similars below.
        if (direto.ids.size() < pesos && !direto.ids.isEmpty()) recusaCaixas(direto.ids.size(), pesos);
        junta(total, direto);
        if (total.bruto == core::Decimal(0)) {
            // No box of the product itself: its similars stand in, one box each.
            db::Query similares(DataBaseName());
            similares.open(QStringLiteral("SELECT /*PRG#4492*/ PRODUTO_SUBSTITUIDO, 1 QUANTIDADE FROM ZELTA_VEN.GRUPO_PRODUTO "
                                          " WHERE SEQUENCIAL_PRODUTO = :PRODUTO"),
                           {{QStringLiteral("PRODUTO"), produto}});
            for (similares.first(); !similares.eof(); similares.next())
                junta(total, caixas(kSqlLotesProduto, {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                                                       {QStringLiteral("PRODUTO"), similares.fieldByName("PRODUTO_SUBSTITUIDO").value()},
                                                       {QStringLiteral("QUANTIDADE_PESOS"), pesos}}));
        }
    }
    // Replaced, not appended to, so boxes gathered for an earlier item or a failed save are never
    // claimed by this one.
    lotes_item = total.ids;
    bruto = total.bruto;
    embalagem = total.embalagem;
}

// The order of steps matters: the product must be known before the quantity check, the quantity
// accepted before boxes are chosen, and the boxes weighed before the total. Each refusal shows a
// message and throws Abort.
void TF_Gera_Nota_Saida::Q_Item_SaidaBeforePost(db::DataSet& d) {
    item_saida_produto = d.fieldByName("ID_ITEM_SAIDA_PRODUTO").asFloat();
    const QString codigo = d.fieldByName("CODIGO_PRODUTO").asString().trimmed();
    // Covers a save in which the product lookup has not been run or found nothing.
    if (produto_ && (!produto_->Q_Produto.active() || produto_->Q_Produto.isEmpty())) produto_->AbreProduto(codigo);
    // SEQUENCIAL_PRODUTO is null when a code was typed but never resolved by DBEdit1Exit, so it is
    // refused like an unknown product.
    if (!produto_ || produto_->Q_Produto.isEmpty() || d.fieldByName("SEQUENCIAL_PRODUTO").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Este produto não pertence a este pedido! "), ui::mtError, ui::mbOK);
        throw Abort();
    }
    // Left before any box is looked at: a refused quantity claims nothing.
    const core::Decimal saldo = dec(produto_->Q_Produto, "QUANTIDADE") - dec(produto_->Q_Produto_Nota, "QUANTIDADE");
    // Using up the balance exactly is accepted. With 50 on the load and 30 invoiced, 20 passes
    // because 50 > 50 is false, and 21 is refused with a balance of 20.
    if (dec(d, "QUANTIDADE") + dec(produto_->Q_Produto_Nota, "QUANTIDADE") > dec(produto_->Q_Produto, "QUANTIDADE")) {
        ui::Dialogs::messageDlg(QStringLiteral("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é ") +
                                    saldo.toString(),
                                ui::mtInformation, ui::mbOK);
        throw Abort();
    }
    core::Decimal bruto, embalagem;
    CalculaPesos(d, bruto, embalagem);
    // Net weight: gross 20.3 less packaging 0.9 stores 19.4.
    d.fieldByName("PESO").setAsDecimal(bruto - embalagem);
    // Must follow the line above, as the total of an item sold by weight is computed from PESO.
    produto_->Valor_Total();

    const QVariant tabela = LeConfiguracao(QStringLiteral("TABELA_PAUTA"));
    // Recorded whether or not CheckBoxPauta is ticked; that box only decides VALOR_UNITARIO. A
    // price of zero or less counts as no price.
    const QVariant pauta = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4492*/ PRECO FROM ZELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA "
                       "   AND SEQUENCIAL_PRODUTO = :PRODUTO AND PRECO > 0"),
        {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("PRODUTO"), d.fieldByName("SEQUENCIAL_PRODUTO").value()}});
    // No pauta price stores 0. A value already on the item is kept, so saving it again does not
    // replace the price recorded first.
    if (pauta.isNull())
        d.fieldByName("VALOR_UNITARIO_PAUTA").setAsFloat(0);
    else if (d.fieldByName("VALOR_UNITARIO_PAUTA").isNull())
        d.fieldByName("VALOR_UNITARIO_PAUTA").setValue(pauta);

    bool ok = false;
    // Category and client come from the window's header fields, not from the item. Empty or
    // non-numeric text is passed to the query below as 0.
    const double categoria = Edit3->text().trimmed().toDouble(&ok);
    bool okCliente = false;
    const double cliente = Edit2->text().trimmed().toDouble(&okCliente);
    db::Query grupo(DataBaseName());
    // The tax codes depend on the product's ICMS group, the order category and the region of the
    // client's state, so the same product can get different codes for merchants in different
    // regions.
    grupo.open(QStringLiteral("SELECT /*PRG#4492*/ IGI.CODIGO_SITUACAO_TRIBUTARIA, IGI.CODIGO_NATUREZA_OPERACAO "
                              "  FROM ZELTA_VEN.ITEM_GRUPO_ICMS IGI, ZELTA_VEN.PRODUTO P, ZELTA_FIN.CLIENTE C, ZELTA_MAT.ESTADO E "
                              " WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO AND IGI.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS "
                              "   AND IGI.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND C.CODIGO_CLIENTE = :CLIENTE "
                              "   AND E.UF = C.UF AND IGI.DESTINO = E.CODIGO_REGIAO_UF"),
               {{QStringLiteral("PRODUTO"), d.fieldByName("SEQUENCIAL_PRODUTO").value()},
                {QStringLiteral("CATEGORIA"), ok ? categoria : 0.0},
                {QStringLiteral("CLIENTE"), okCliente ? cliente : 0.0}});
    // An item must not be stored without its tax situation and operation codes, so a missing
    // combination stops the save.
    if (grupo.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! "),
                                ui::mtError, ui::mbOK);
        throw Abort();
    }
    d.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(grupo.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").value());
    d.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(grupo.fieldByName("CODIGO_NATUREZA_OPERACAO").value());
}

} // namespace zelta::distribuicao
