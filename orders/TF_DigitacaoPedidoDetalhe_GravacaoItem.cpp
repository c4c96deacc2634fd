// Steps of the rules an order item passes before it is written: the agent's
// line and the item's table must still sell the product, the shipped figures
// come from the database, the billing criterion must name a unit of the
// product other than the item's own, an order the grouping program took is
// not changed, a re-billing item carries the figures it is shipped by, and a
// customer who references his purchase orders gets them on every item.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// Checks and completes one order item through separate methods that share the item's data set, the
// open item window and the order header behind Campo. A refusal shows a message and throws Abort,
// which skips the rest of the caller's steps. The data set is changed in place: the shipping,
// billing and re-billing steps write derived fields that a later step may read, so their order
// matters. The small helpers treat a column the data set lacks like a null one, which lets the
// same steps run over item sets with different columns.
core::Decimal numero(db::DataSet& q, const char* campo) {
    const db::Field* f = q.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

// An absent column comes back as an empty QVariant, so isNull() is true and toString() is empty
// both for it and for a null value.
QVariant valor(db::DataSet& q, const char* campo) {
    const db::Field* f = q.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

// Writing to a column the data set lacks does nothing and is not reported, so a misspelt name here
// goes unnoticed.
void poeCampo(db::DataSet& q, const char* campo, const QVariant& v) {
    if (db::Field* f = q.findField(QString::fromLatin1(campo))) f->setValue(v);
}

// Being [[noreturn]], it can end a branch without a return after it. It does not move the focus,
// which is why the checks that send the clerk back to the edit write out their own message and
// throw.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    throw Abort();
}

// The item's database row and whether any batch was picked for it.
const char* const kSqlExpedicaoItem = R"(SELECT I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, I.EXPEDIDO,
       (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L
         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) LOTES
  FROM ZELTA_VEN.ITEM_PEDIDO I
 WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)";

// Counts the conversions registered for the material behind the product, since conversions hang on
// CODIGO_MATERIAL and not on the product itself. Zero means the unit may not be used for billing.
const char* const kSqlUnidadeConversao =
    R"(SELECT COUNT(*) FROM ZELTA_MAT.CONVERSAO_UNIDADE C, ZELTA_MAT.UNIDADE_MEDIDA U,
       ZELTA_VEN.PRODUTO P
 WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO
   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL
   AND C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// The order's items in a distribution of the grouping program, and those of them whose distribution's
// order has no invoice or one that is not cancelled.
const char* const kSqlDistribuicaoPedido = R"(SELECT COUNT(*) TEM_DISTRIBUICAO,
       SUM(CASE WHEN NVL(NS.SITUACAO, 'X') <> 'C' THEN 1 ELSE 0 END) TEM_NOTA
  FROM ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP, ZELTA_VEN.DISTRIBUICAO_PEDIDO DP, ZELTA_VEN.ITEM_PEDIDO I,
       ZELTA_MAT.NOTA_SAIDA NS
 WHERE DP.ID_DISTRIBUICAO_PEDIDO = IDP.ID_DISTRIBUICAO_PEDIDO
   AND I.SEQUENCIAL_ITEM_PEDIDO = IDP.SEQUENCIAL_ITEM_PEDIDO
   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND NS.SEQUENCIAL_PEDIDO (+) = DP.SEQUENCIAL_PEDIDO)";

} // namespace

// The agent comes from the order header and the product code from the item. One match between the
// product's line and the agent's lines is enough. A null code equals nothing in SQL, so it counts
// zero and is refused.
void TF_DigitacaoPedidoDetalhe::ValidaLinhaAgenteItem(db::DataSet& item) {
    const int linhas =
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PRODUTO P, ZELTA_VEN.LINHA_REPRESENTANTE L "
                                         " WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA "
                                         "   AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                                         "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                          {{QStringLiteral("CODIGO_REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")},
                           {QStringLiteral("CODIGO_PRODUTO"), valor(item, "CODIGO_PRODUTO")}},
                          0, DataBaseName())
            .toInt();
    if (linhas > 0) return;
    ui::Dialogs::messageDlg(QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\n"
                                           "Verifique as preferências do cadastro do agente."),
                            ui::mtWarning, ui::mbOK);
    // The focus call comes after the message box has been answered and before the throw, since
    // nothing below the throw runs. The checks can also run with no item window open, hence the
    // test.
    if (ItemJanela) ItemJanela->FocaEditAposMensagem();
    throw Abort();
}

// The table is passed in by the caller and not read from the item, so the caller decides which
// price table the product is tested against. The product is looked up by SEQUENCIAL_PRODUTO here,
// whereas the line check uses CODIGO_PRODUTO; both fields must already describe the same product.
void TF_DigitacaoPedidoDetalhe::ValidaProdutoNaTabelaItem(db::DataSet& item, const QVariant& tabela) {
    const int precos =
        db::Query::scalar(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PRECO "
                           " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO"),
            {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("PRODUTO"), valor(item, "SEQUENCIAL_PRODUTO")}}, 0,
            DataBaseName())
            .toInt();
    if (precos > 0) return;
    ui::Dialogs::messageDlg(QStringLiteral("Este produto não pertence à esta tabela! "), ui::mtWarning, ui::mbOK);
    if (ItemJanela) ItemJanela->FocaEditAposMensagem();
    throw Abort();
}

// Settles the shipped figures in three layers, where a later one overrides an earlier one: the
// database row, then a raised quantity, then the boarding mode. For instance, an item opened with
// 100 and raised to 120 is put back to not shipped, yet mode "B" then marks it shipped again.
void TF_DigitacaoPedidoDetalhe::AtualizaExpedicaoItem(db::DataSet& item) {
    // What was shipped comes from the picked batches as the database holds them, not from the screen.
    if (!(Navegador && Navegador->origem == u"BO")) {
        // Items with origin "BO" skip this read, because their figures come from the bulletin and
        // would be overwritten here; AtualizaQuantidadesRefaturamentoItem maintains those.
        db::Query banco(DataBaseName());
        banco.open(QString::fromUtf8(kSqlExpedicaoItem),
                   {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), valor(item, "SEQUENCIAL_ITEM_PEDIDO")}});
        // An item not yet in the database returns no row, so the emptiness test has to come before
        // the field is read.
        const bool lotes = !banco.isEmpty() && banco.fieldByName("LOTES").asInteger() > 0;
        // Without a picked batch the row's own figures are ignored: a row holding 50 shipped and
        // LOTES 0 gives 0 in all three fields. Zero is written, not null. The flag is EXPEDIDO in
        // the table but EXPEDIDO_ITEM in the item's data set.
        poeCampo(item, "QUANTIDADE_EXPEDIDO", lotes ? banco.fieldByName("QUANTIDADE_EXPEDIDO").value() : QVariant(0));
        poeCampo(item, "QUANTIDADE_PESO", lotes ? banco.fieldByName("QUANTIDADE_PESO").value() : QVariant(0));
        poeCampo(item, "EXPEDIDO_ITEM", lotes ? banco.fieldByName("EXPEDIDO").value() : QVariant(0));
    }
    // More than was opened has still to be shipped.
    if (ItemJanela && numero(item, "QUANTIDADE") > ItemJanela->Quantidade) poeCampo(item, "EXPEDIDO_ITEM", 0);
    // In the simplified manual process the boarding mode has no say, so the flag stays as the two
    // steps above left it.
    if (Navegador && Navegador->ProcessoSimplificadoExpedicaoManual) return;
    const QString modo = valor(item, "MODO_EMBARQUE").toString();
    // Mode "B" counts as shipped whatever the figures say. Mode "L" loses the flag only when both
    // count and weight are zero; one of them above zero leaves it alone.
    if (modo == u"B")
        poeCampo(item, "EXPEDIDO_ITEM", 1);
    else if (modo == u"L" && numero(item, "QUANTIDADE_EXPEDIDO").isZero() && numero(item, "QUANTIDADE_PESO").isZero())
        poeCampo(item, "EXPEDIDO_ITEM", 0);
}

// Fills the billing product's key from its code, then checks the billing unit in two ways: against
// the product's conversions, and against the unit chosen in the item window.
void TF_DigitacaoPedidoDetalhe::ValidaCriterioFaturamentoItem(db::DataSet& item) {
    const QString produtoFaturamento = valor(item, "CODIGO_PRODUTO_FATURAMENTO").toString().trimmed();
    // Clearing the code must clear the key too, or the item would go on pointing at the billing
    // product it had before.
    if (valor(item, "CODIGO_PRODUTO_FATURAMENTO").isNull())
        poeCampo(item, "SEQUENCIAL_PRODUTO_FATURAMENTO", QVariant());
    else
        poeCampo(item, "SEQUENCIAL_PRODUTO_FATURAMENTO",
                 BuscaValor(QStringLiteral("ZELTA_VEN.PRODUTO"), QStringLiteral("sequencial_produto"),
                            QStringLiteral("codigo_produto"), QString(), valor(item, "CODIGO_PRODUTO_FATURAMENTO")));
    // A blank unit means no billing unit was chosen, so there is no conversion to look for.
    const QString unidade = valor(item, "UNIDADE_MEDIDA_FATURAMENTO").toString().trimmed();
    if (!unidade.isEmpty()) {
        // The conversion must belong to the product that will be billed. With item product 100,
        // billing product 200 and unit "CX", it is 200 that needs a "CX" conversion; with no
        // billing product it is 100.
        const QString produto =
            produtoFaturamento.isEmpty() ? valor(item, "CODIGO_PRODUTO").toString().trimmed() : produtoFaturamento;
        if (db::Query::scalar(QString::fromUtf8(kSqlUnidadeConversao),
                              {{QStringLiteral("UNIDADE"), unidade}, {QStringLiteral("CODIGO_PRODUTO"), produto}}, 0,
                              DataBaseName())
                .toInt() == 0) {
            ui::Dialogs::messageDlg(QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade "
                                                   "de medida nas conversões de unidade do cadastro de produto."),
                                    ui::mtWarning, ui::mbOK);
            if (ItemJanela) ItemJanela->FocaEditAposMensagem();
            throw Abort();
        }
    }
    // The two units are compared only while the window shows the billing criterion.
    if (ItemJanela && ItemJanela->vVisualizaCriterioFat == 1 &&
        valor(item, "UNIDADE_MEDIDA_FATURAMENTO").toString() == ItemJanela->vUnidadeMedida)
        recusa(QStringLiteral("A unidade de medida do critério de faturamento tem que ser diferente da unidade de "
                              "medida informada no folder geral opção \"Tipo de Medida\"."),
               ui::mtError);
}

// Stops changes to orders that take part in a grouping. It looks at
// SEQUENCIAL_PRODUTO_FATURAMENTO, which ValidaCriterioFaturamentoItem writes, so a changed billing
// product is noticed here only when that step has run before.
void TF_DigitacaoPedidoDetalhe::ValidaPedidoAgrupadoItem(db::DataSet& item) {
    // Compares with the value the field had before this edit; an absent column counts as
    // unchanged.
    const auto mudou = [&](const char* campo) {
        const db::Field* f = item.findField(QString::fromLatin1(campo));
        return f && f->value() != f->oldValue();
    };
    const bool criterio = ItemJanela && ItemJanela->vVisualizaCriterioFat == 1;
    // A new unit price alone counts as a change only when the billing criterion is in view.
    const bool alterado = mudou("SEQUENCIAL_PRODUTO_FATURAMENTO") || mudou("UNIDADE_MEDIDA_FATURAMENTO") ||
                          mudou("QUANTIDADE_FATURAMENTO") || mudou("VALOR_UNITARIO_FATURAMENTO") ||
                          mudou("SEQUENCIAL_PRODUTO") || mudou("QUANTIDADE") || (mudou("VALOR_UNITARIO") && criterio);
    // The setting is read only after a change was found, because || stops at the first true side.
    // Saving an item with none of these fields touched costs no query.
    if (!alterado || LeConfiguracao(QStringLiteral("UTILIZA_PEDIDO_PLATAFORMA")).toString() != u"1") return;
    if (Campo("PEDIDO_PLATAFORMA").toInt() == 1) {
        db::Query distribuicao(DataBaseName());
        // The query has aggregates and no GROUP BY, so it returns one row even for an order in no
        // distribution. TEM_NOTA is then null, which is why TEM_DISTRIBUICAO is tested first.
        distribuicao.open(QString::fromUtf8(kSqlDistribuicaoPedido),
                          {{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
        if (distribuicao.fieldByName("TEM_DISTRIBUICAO").asInteger() != 0 &&
            distribuicao.fieldByName("TEM_NOTA").asInteger() == 1)
            recusa(QStringLiteral("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de "
                                  "Pedidos!"),
                   ui::mtError);
        // An order flagged PEDIDO_PLATAFORMA is judged by its items' distributions alone. The
        // query below asks the reverse question, whether this order is itself the product of a
        // grouping.
        return;
    }
    if (db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_PEDIDO "
                                         " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                          {{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}}, 0, DataBaseName())
            .toInt() > 0)
        recusa(QStringLiteral("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É "
                              "necessário Desfazer o Agrupamento para efetuar a alteração!"),
               ui::mtError);
}

// Recomputes count, weight and gross weight of a "BO" item after its quantity was changed. The
// quantity is a weight when UNIDADE is "P" and a count otherwise, and the other figure is derived
// from it.
void TF_DigitacaoPedidoDetalhe::AtualizaQuantidadesRefaturamentoItem(db::DataSet& item) {
    if (!(Navegador && Navegador->origem == u"BO")) return;
    const db::Field& quantidadeCampo = item.fieldByName("QUANTIDADE");
    // An untouched quantity keeps the figures copied from the bulletin, which need not equal what
    // the product's weights would give.
    if (quantidadeCampo.value() == quantidadeCampo.oldValue()) return;
    db::Query produto(DataBaseName());
    // NVL turns a missing weight or package count into 0, so the tests below treat null and zero
    // alike.
    produto.open(QStringLiteral("SELECT NVL(PESO_BRUTO, 0) PESO_BRUTO, NVL(QUANTIDADE_EMBALAGEM, 0) "
                                "QUANTIDADE_EMBALAGEM, CODIGO_UNIDADE_MEDIDA FROM ZELTA_VEN.PRODUTO "
                                " WHERE SEQUENCIAL_PRODUTO = :PRODUTO"),
                 {{QStringLiteral("PRODUTO"), valor(item, "SEQUENCIAL_PRODUTO")}});
    const core::Decimal quantidade = numero(item, "QUANTIDADE");
    const core::Decimal pesoBruto = numero(produto, "PESO_BRUTO");
    const core::Decimal embalagem = numero(produto, "QUANTIDADE_EMBALAGEM");
    core::Decimal expedido = numero(item, "QUANTIDADE_EXPEDIDO");
    // A product without gross weight or package count keeps the figure it had, instead of a division by zero.
    if (valor(item, "UNIDADE").toString() != u"P") {
        // The count is the quantity itself. Its weight depends on the product: with unit "P" it is
        // quantity times PESO_BRUTO, otherwise PESO_BRUTO is shared among the package. 24 pieces
        // at 10 per package of 12 weigh 24 * 10 / 12 = 20.
        expedido = quantidade;
        poeCampo(item, "QUANTIDADE_EXPEDIDO", expedido.toVariant());
        if (produto.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == u"P")
            poeCampo(item, "QUANTIDADE_PESO", (quantidade * pesoBruto).toVariant());
        else if (embalagem > 0)
            poeCampo(item, "QUANTIDADE_PESO", (quantidade * pesoBruto / embalagem).toVariant());
    } else {
        poeCampo(item, "QUANTIDADE_PESO", quantidade.toVariant());
        if (pesoBruto > 0) {
            // Half-even rounding sends a tie to the even count: 25 / 10 = 2.5 gives 2, while 35 /
            // 10 = 3.5 gives 4.
            expedido = (quantidade / pesoBruto).rounded(0, core::Rounding::HalfEven);
            poeCampo(item, "QUANTIDADE_EXPEDIDO", expedido.toVariant());
        }
    }
    // Here expedido is the count just derived, or the item's earlier one when the product has no
    // gross weight.
    const core::Decimal bruto = core::Decimal::fromVariant(db::Query::scalar(
        QStringLiteral("SELECT ZELTA_VEN.PESO_BRUTO_PRODUTO(:p_sequencial_produto, :p_peso_refaturar, 0, "
                       ":P_quantidade_refaturar) qtde_peso_bruto FROM DUAL"),
        {{QStringLiteral("p_sequencial_produto"), valor(item, "SEQUENCIAL_PRODUTO")},
         {QStringLiteral("p_peso_refaturar"), quantidade.toVariant()},
         {QStringLiteral("P_quantidade_refaturar"), expedido.toVariant()}},
        0, DataBaseName()));
    // A result that is not positive leaves the gross weight the item already had.
    if (bruto > 0) poeCampo(item, "QUANTIDADE_PESO_BRUTO", bruto.toVariant());
}

// Two settings decide what is demanded: one asks for the customer's item number and product code,
// the other for an auxiliary quantity. The first gap found stops the check, so the clerk is told
// of one at a time.
void TF_DigitacaoPedidoDetalhe::ValidaReferenciasClienteItem(db::DataSet& item) {
    // Finds the edit by its object name, so renaming the widget in the form silently loses the
    // focus. Hidden or disabled edits are passed over, because they cannot take it.
    const auto foca = [this](const char* nome) {
        if (!ItemJanela) return;
        if (auto* w = ItemJanela->findChild<QWidget*>(QString::fromLatin1(nome)); w && w->isEnabled() && w->isVisible())
            w->setFocus();
    };
    if (vExigeInfPedidoCompraXML) {
        // Absent, null and zero numbers all read as 0 and are refused together with negative ones.
        if (numero(item, "CODIGO_ITEM_PEDIDO_CLIENTE") <= 0) {
            ui::Dialogs::messageDlg(
                QStringLiteral("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"),
                ui::mtWarning, ui::mbOK);
            foca("edtItemPedidoCliente");
            throw Abort();
        }
        if (valor(item, "CODIGO_PRODUTO_CLIENTE").toString().trimmed().isEmpty()) {
            ui::Dialogs::messageDlg(
                QStringLiteral("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"),
                ui::mtWarning, ui::mbOK);
            foca("edtCodigoProdutoCliente");
            throw Abort();
        }
    }
    // The auxiliary quantity is asked only of items in boarding mode "B".
    if (vExigeInfQtdeAuxiliar == 1 && valor(item, "MODO_EMBARQUE").toString() == u"B" &&
        numero(item, "QUANTIDADE_AUXILIAR") <= 0) {
        ui::Dialogs::messageDlg(
            QStringLiteral("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"),
            ui::mtWarning, ui::mbOK);
        foca("edtQuantidadeAuxiliar");
        throw Abort();
    }
}

// Stores the count and the weight the caller worked out, without checking that they agree with
// each other.
void TF_DigitacaoPedidoDetalhe::GuardaQuantidadesItem(db::DataSet& item, const core::Decimal& contagem,
                                                      const core::Decimal& peso) {
    // The average weight is taken from the window only for items sold by weight; for others the
    // field keeps its value.
    if (valor(item, "UNIDADE").toString() == u"P" && ItemJanela)
        poeCampo(item, "PESO_MEDIO_ESTOQUE", ItemJanela->xPeso.toVariant());
    poeCampo(item, "QUANTIDADE_ITEM", contagem.toVariant());
    poeCampo(item, "PESO_ITEM", peso.toVariant());
    // The unit kind is written from UNIDADE ("U"/"P"); TIPO_UNIDADE_MEDIDA keeps the "UN"/"KG" the list shows.
}

} // namespace zelta
