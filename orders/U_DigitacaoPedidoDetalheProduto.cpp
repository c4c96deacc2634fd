#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Convert.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>

namespace zelta {

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe* pedido)
    : TF_DetailGrid5(pedido), pedido_(pedido) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheProduto"));
    setCaption(QStringLiteral("Detalhe Itens"));
    db::DataSource* itens = &pedido->DS_Item_Pedido;
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlItem"));
    auto* g = new QGridLayout(painel);
    const auto texto = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(QString::fromLatin1(nome), painel);
        t->setDataSource(itens);
        t->setDataField(QString::fromLatin1(campo));
        return t;
    };
    const auto edicao = [&](const char* nome, const char* campo) {
        auto* e = new ui::DBEdit(QString::fromLatin1(nome), painel);
        e->setDataSource(itens);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(120);
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("Produto"), painel), 0, 0);
    g->addWidget(texto("DBText_Produto", "CODIGO_PRODUTO"), 0, 1);
    g->addWidget(texto("DBText_Descricao", "NOME"), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Unidade"), painel), 1, 0);
    g->addWidget(texto("DBText_Unidade", "TIPO_UNIDADE_MEDIDA"), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), painel), 2, 0);
    edtQuantidade = edicao("edtQuantidade", "QUANTIDADE");
    g->addWidget(edtQuantidade, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Unitário"), painel), 3, 0);
    edtValorUnitario = edicao("edtValorUnitario", "VALOR_UNITARIO");
    g->addWidget(edtValorUnitario, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Total"), painel), 4, 0);
    lblTotal = new QLabel(painel);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    g->addWidget(lblTotal, 4, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(5, 1);
    ClientLayout()->addWidget(painel, 1);
    // New items come from the order window's "Adicionar"; this window edits the one given to it.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    for (ui::DBEdit* e : {edtQuantidade, edtValorUnitario})
        ui::connect(e, &QLineEdit::textEdited, this, [this] { AtualizaTotal(); });
    FirstTabField = edtQuantidade;
    resize(560, 260);
    fireCreate();
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaTotal() {
    // What the clerk typed, in the screen's convention ("1.234,56") or plain; anything else counts as 0.
    const auto numero = [](const QString& t) {
        core::Decimal v;
        if (core::tryStrToDecimal(t.trimmed(), v)) return v;
        return core::Decimal::tryParse(t.trimmed()).value_or(core::Decimal());
    };
    lblTotal->setText(core::formatFloat(QStringLiteral("#,##0.00"),
                                        (numero(edtQuantidade->text()) * numero(edtValorUnitario->text())).rounded(2)));
}

void TF_DigitacaoPedidoDetalheProduto::FormShow(QObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    if (pedido_) pedido_->sequencial_linha = MainTable ? MainTable->fieldByName("SEQUENCIAL_LINHA").asFloat() : 0;
    // An order that may no longer change shows its item only.
    if (pedido_ && !pedido_->alterarPedido()) {
        edtQuantidade->setReadOnly(true);
        edtValorUnitario->setReadOnly(true);
        B_Grava->setEnabled(false);
        Grava1->setEnabled(false);
    }
    AtualizaTotal();
}

} // namespace zelta
