/*
 * Edits one item of a distribution in a dialog bound to the window's item data source, keeping its
 * product and quantity within what the order still has to distribute. Leaving the product goes
 * through AceitaProduto, which opens the balance and fills the item from it; leaving the quantity
 * goes through LimitaQuantidade, which re-reads the balance and lowers an excessive value. The
 * OnCommit handler repeats the balance check when the item is written. These steps share Q_Saldo,
 * the last accepted or refused code in produtoLembrado_, and the window's quantidade, which holds
 * the item's former quantity.
 */
#include "shipping/U_DistribuicaoMarchantDetalhe.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "shipping/U_DistribuicaoMarchant.h"

#include <QFormLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

namespace {

// A null counts as zero, so empty fields can enter the sums and comparisons below.
core::Decimal decimal(const db::Field& f) { return f.isNull() ? core::Decimal() : f.asDecimal(); }

} // namespace

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(TF_DistribuicaoMarchant* janela)
    : TF_DistribuicaoMarchantDetalhe(janela, TF_DistribuicaoMarchant::SqlADistribuir(true)) {}

// Besides taking the two parameters, sqlSaldo must return QUANTIDADE, DESCRICAO,
// SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA and VALOR_UNITARIO, which the product's exit copies
// into the item.
TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(TF_DistribuicaoMarchant* janela, const QString& sqlSaldo)
    : TF_DetailGrid2(janela), Q_Saldo(DataBaseName(), QStringLiteral("Q_Saldo")), janela_(janela) {
    setObjectName(QStringLiteral("F_DistribuicaoMarchantDetalhe"));
    setCaption(QStringLiteral("Detalhes Distribuição"));
    // OnCommit runs this same text again, so the dialog and the final check measure the balance by
    // one rule.
    Q_Saldo.sql().setText(sqlSaldo);
    db::DataSource* ds = &janela->DS_ItemDistribuicao;
    auto* painel = new QWidget(this);
    auto* form = new QFormLayout(painel);
    // Kept for derived dialogs, which add rows by position: product is row 0, quantity row 1, unit
    // price row 2.
    painel_ = painel;
    form_ = form;
    // Captures locals by reference, so it may be called only while this constructor runs.
    const auto edicao = [&](const char* nome, const char* campo) {
        auto* e = new ui::DBEdit(QString::fromLatin1(nome), painel);
        e->setDataSource(ds);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(140);
        return e;
    };
    edtProduto = edicao("edtProduto", "CODIGO_PRODUTO");
    edtProduto->setToolTip(QStringLiteral("F3 - Pesquisa"));
    lblProduto = new QLabel(painel);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    auto* linha = new QWidget(painel);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edtProduto);
    h->addWidget(lblProduto, 1);
    form->addRow(QStringLiteral("Produto"), linha);
    edtQuantidade = edicao("edtQuantidade", "QUANTIDADE");
    form->addRow(QStringLiteral("Quantidade"), edtQuantidade);
    edtValorUnitario = edicao("edtValorUnitario", "VALOR_UNITARIO");
    edtValorUnitario->setReadOnly(true);
    form->addRow(QStringLiteral("Vlr Unitário"), edtValorUnitario);
    ClientLayout()->addWidget(painel);
    ClientLayout()->addStretch(1);

    // The exits are virtual, so a derived dialog's override runs through these same bindings.
    ui::bindExit(edtProduto, this, [this] { edtProdutoExit(); });
    ui::bindExit(edtQuantidade, this, [this] { edtQuantidadeExit(); });
    ui::bindKeyDown(edtProduto, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !F_PesquisaGlobal2) return;
        key = 0;
        // The order's key is a number of the window, never typed text.
        const QString sql = QStringLiteral("SELECT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\", QUANTIDADE \"Quantidade\" FROM (") +
                            TF_DistribuicaoMarchant::SqlADistribuir(false).replace(
                                QStringLiteral(":SEQUENCIAL_PEDIDO"), QString::number(static_cast<qint64>(janela_->pedido()))) +
                            QStringLiteral(")");
        const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
        if (escolhido.isNull()) return;
        MainTable->fieldByName("CODIGO_PRODUTO").setValue(escolhido);
        // The chosen code passes the same check as a typed one.
        edtProdutoExit();
    });
    // Held where the item is written, inside its transaction: another clerk
    // may have distributed the same product since this dialog read its balance.
    OnCommit = [this](bool exclusao) {
        // Removing an item gives quantity back, so it cannot overdraw the order.
        if (exclusao || !MainTable) return;
        db::Query resto(DataBaseName());
        resto.open(Q_Saldo.sql().text(),
                   {{QStringLiteral("SEQUENCIAL_PEDIDO"), janela_->pedido()},
                    {QStringLiteral("CODIGO_PRODUTO"), MainTable->fieldByName("CODIGO_PRODUTO").asString().trimmed()}});
        // No row means nothing left and nothing overdrawn. The item's own quantity is taken as
        // already counted in this balance, so only a negative result is a refusal.
        const core::Decimal falta = resto.isEmpty() ? core::Decimal() : decimal(resto.fieldByName("QUANTIDADE"));
        if (falta >= core::Decimal()) return;
        // With 10 ordered, 7 given elsewhere and 5 in this item, falta is -2 and 5 - 2 = 3 still
        // fits. If the others alone took 12, falta is -7 and the result is held at 0.
        const core::Decimal cabe = std::max(core::Decimal(), decimal(MainTable->fieldByName("QUANTIDADE")) + falta);
        throw Exception(QStringLiteral("Quantidade Informada maior que disponível ! Qtde a ser inserida: ") +
                        core::formatFloat(QStringLiteral("0.###"), cabe));
    };
    resize(520, 200);
    fireCreate();
}

void TF_DistribuicaoMarchantDetalhe::abreSaldo(const QString& codigo) {
    Q_Saldo.close();
    Q_Saldo.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), janela_->pedido()}, {QStringLiteral("CODIGO_PRODUTO"), codigo}});
}

// A closed query, an empty one and a null quantity all give zero; a caller that must tell a
// missing product apart tests Q_Saldo itself.
core::Decimal TF_DistribuicaoMarchantDetalhe::saldo() const {
    return Q_Saldo.active() && !Q_Saldo.isEmpty() ? decimal(Q_Saldo.fieldByName("QUANTIDADE")) : core::Decimal();
}

void TF_DistribuicaoMarchantDetalhe::FormShow(QObject* sender) {
    // A non-zero former quantity marks an item being modified; zero marks a new one.
    const bool modificando = (janela_->quantidade <=> core::Decimal()) != 0;
    FirstTabField = modificando ? static_cast<QWidget*>(edtQuantidade) : static_cast<QWidget*>(edtProduto);
    TF_DetailGrid2::FormShow(sender);
    // Remembered so that leaving an unchanged product later does not clear the window's former
    // quantity.
    produtoLembrado_ = MainTable->fieldByName("CODIGO_PRODUTO").asString().trimmed();
    lblProduto->setText(MainTable->fieldByName("DESCRICAO").asString());
    // A modified item may go straight to the quantity, so its balance must be open already; for a
    // new item the previous product's balance must not linger.
    if (modificando) abreSaldo(produtoLembrado_);
    else Q_Saldo.close();
}

bool TF_DistribuicaoMarchantDetalhe::AceitaProduto() {
    const QString produto = MainTable->fieldByName("CODIGO_PRODUTO").asString().trimmed();
    // Another product: the item's former quantity no longer counts as available.
    if (produto != produtoLembrado_) janela_->quantidade = core::Decimal();
    produtoLembrado_ = produto;
    if (produto.isEmpty()) {
        // The pending row is dropped before closing, so callers must not write to the item after a
        // false.
        MainTable->cancel();
        close();
        return false;
    }
    abreSaldo(produto);
    if (Q_Saldo.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Este produto não consta na lista de produtos ou já foi distribuído ! "), ui::mtWarning,
                                ui::mbOK);
        edtProduto->setFocus();
        return false;
    }
    if (saldo() > core::Decimal()) {
        for (const char* c : {"DESCRICAO", "SEQUENCIAL_PRODUTO", "CODIGO_UNIDADE_MEDIDA"})
            MainTable->fieldByName(c).setValue(Q_Saldo.fieldByName(c).value());
        lblProduto->setText(Q_Saldo.fieldByName("DESCRICAO").asString());
    }
    return true;
}

bool TF_DistribuicaoMarchantDetalhe::edtProdutoExit() {
    // Read first, because AceitaProduto may cancel the row.
    const core::Decimal digitada = decimal(MainTable->fieldByName("QUANTIDADE"));
    if (!AceitaProduto()) return false;
    // This test leaves out the former quantity, but LimitaQuantidade adds it back: with 3 left, 5
    // held before and 6 typed, the check runs and 6 stays, since 8 are available.
    if (saldo() > core::Decimal() && saldo() - digitada < core::Decimal()) edtQuantidadeExit();
    // The highest price of the product's lines, a kit component its kit line's.
    MainTable->fieldByName("VALOR_UNITARIO").setValue(Q_Saldo.fieldByName("VALOR_UNITARIO").value());
    return true;
}

void TF_DistribuicaoMarchantDetalhe::edtQuantidadeExit() { LimitaQuantidade(); }

void TF_DistribuicaoMarchantDetalhe::LimitaQuantidade() {
    // The balance as it stands now: another clerk's distribution counts too.
    if (Q_Saldo.active() && !produtoLembrado_.isEmpty()) abreSaldo(produtoLembrado_);
    // Without a balance row the typed quantity stands here, and OnCommit still checks it.
    if (!Q_Saldo.active() || Q_Saldo.isEmpty()) return;
    db::Field& quantidade = MainTable->fieldByName("QUANTIDADE");
    // The stored item is already subtracted from the balance, so its former quantity is available
    // again: 4 left plus 6 held allow 10, and a typed 12 becomes 10.
    const core::Decimal disponivel = saldo() + janela_->quantidade;
    if (decimal(quantidade) <= disponivel) return;
    ui::Dialogs::messageDlg(QStringLiteral("Quantidade Informada maior que disponível ! Qtde a ser inserida: ") +
                                core::formatFloat(QStringLiteral("0.###"), disponivel),
                            ui::mtWarning, ui::mbOK);
    quantidade.setValue(disponivel.toVariant());
}

} // namespace zelta
