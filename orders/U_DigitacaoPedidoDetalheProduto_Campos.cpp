// The fields of an order item as the clerk leaves them: a changed quantity
// reprices the item where the table or the campaign asks for it and may not
// fall below what was already shipped; leaving the price, the discount or the
// commission recomputes the total and, with all typed, saves the item: a new
// one goes on to the next item, a changed one is saved and the window closes.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Guard.h"

#include <QPushButton>
#include <QTabWidget>

namespace zelta {

namespace {

core::Decimal decimal(db::DataSet& q, const char* nome) {
    const db::Field* f = q.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

} // namespace

bool TF_DigitacaoPedidoDetalheProduto::podeSairDoCampo() const {
    return !salvando_ && isVisible() && MainTable &&
           (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert);
}

void TF_DigitacaoPedidoDetalheProduto::AvancaProximoItem(bool avanca) {
    if (!avanca || !MainTable || salvando_) return;
    if (!MainTable->fieldByName("VALOR_UNITARIO").isNull() && !Codigo_Produto->text().trimmed().isEmpty() &&
        Codigo_Produto->isEnabled() && inserindo())
        ui::performClick(B_Novo);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit() {
    if (!podeSairDoCampo()) return;
    Valor_Total();
    const bool bo = pedido_ && pedido_->Navegador && pedido_->Navegador->origem == u"BO";
    if (bo || edtDesconto->isVisible() || edtComissao->isVisible()) return;
    db::Query& item = *MainTable;
    const bool exportacao = PageControl->isTabVisible(PageControl->indexOf(TabExportacao));
    if (decimal(item, "VALOR_UNITARIO") > 0 && decimal(item, "QUANTIDADE") > 0 && !exportacao) {
        if (btnProduto->isEnabled()) Codigo_Produto->setEnabled(true);
        if (item.state() == db::State::Edit)
            ui::performClick(B_Grava);
        else
            AvancaProximoItem(true);
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit() {
    if (!podeSairDoCampo()) return;
    Valor_Total();
    if (!edtComissao->isVisible() && decimal(*MainTable, "VALOR_UNITARIO") > 0) {
        Codigo_Produto->setEnabled(true);
        AvancaProximoItem(true);
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit() {
    if (!podeSairDoCampo()) return;
    Valor_Total();
    Codigo_Produto->setEnabled(true);
    AvancaProximoItem(true);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter() {
    if (!MainTable) return;
    vUnidadeMedida = MainTable->fieldByName("UNIDADE").asString() != u"U" ? QStringLiteral("KG") : QStringLiteral("UN");
    // A quantity means nothing before its product: the clerk is sent back to the code.
    if (Codigo_Produto->text().trimmed().isEmpty() && Codigo_Produto->isEnabled()) Codigo_Produto->setFocus();
    Old_quantidade = decimal(*MainTable, "QUANTIDADE");
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit() {
    CalculaMedias();
    if (!podeSairDoCampo()) return;
    VerificaExpedicao();
    db::Query& item = *MainTable;
    const core::Decimal nova = decimal(item, "QUANTIDADE");
    if (nova == Old_quantidade) return;
    const bool porItem = pedido_ && pedido_->Navegador && pedido_->Navegador->vQtdeNegociadaPorItem;
    const bool acrescer =
        pedido_ && pedido_->MainTable && pedido_->MainTable->fieldByName("CONDICAO_DESCONTO_ACRESCER").asInteger() == 1;
    // A table whose price the clerk types keeps the typed price, unless the condition adds its discount.
    const bool precoDigitado = AlteraPreco && !acrescer;
    const QString codigo = item.fieldByName("CODIGO_PRODUTO").asString();
    db::Field& unitario = item.fieldByName("VALOR_UNITARIO");
    if (porItem) {
        unitario.setAsDecimal(RetornaPrecoItem(codigo));
    } else if (inserindo()) {
        if (pedido_ && pedido_->vExigeInfQtdeAuxiliar == 1 && !precoDigitado)
            unitario.setAsDecimal(RetornaPrecoItem(codigo));
    } else if (!precoDigitado && unitario.isNull()) {
        unitario.setAsDecimal(RetornaPrecoItem(codigo));
    }
    // A campaign's price follows the quantity, even on a table whose price is typed.
    if (!decimal(item, "ID_CAMPANHA_FIFO").isZero()) unitario.setAsDecimal(RetornaPrecoItem(codigo));
    Valor_Total();
    Old_quantidade = nova;
}

void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
    if (!MainTable) return;
    db::Query& item = *MainTable;
    const bool unidades = item.fieldByName("UNIDADE").asString() == u"U";
    const core::Decimal expedido = core::Decimal::fromVariant(db::Query::scalar(
        QStringLiteral("SELECT SUM(NVL(%1, 0)) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :chave")
            .arg(unidades ? QStringLiteral("QUANTIDADE_EXPEDIDO") : QStringLiteral("QUANTIDADE_PESO")),
        {{QStringLiteral("chave"), item.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}}, 0, DataBaseName()));
    const bool bo = pedido_ && pedido_->Navegador && pedido_->Navegador->origem == u"BO";
    if (expedido > 0 && !bo && decimal(item, "QUANTIDADE") < expedido)
        throw Exception(QStringLiteral("Este Item está Expedido. Somente quantidades maiores do que a expedida (") +
                        core::formatFloat(QStringLiteral("###,###,##0.000"), expedido) +
                        QStringLiteral(") serão aceitas."));
}

} // namespace zelta
