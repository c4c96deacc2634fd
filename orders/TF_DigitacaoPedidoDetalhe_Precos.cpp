// The order-entry window's minimum prices: the price function of the order's
// table, each item's minimum in the grid, the planned quantity of a mix order
// and "&Calcular", which rewrites the items' prices to their minimum.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedido_Regras.h"

#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>
#include <QScopeGuard>

namespace zelta {

namespace {

// Works out minimum prices by running one database price function per order item through the
// shared query Q_PPL_TABELA_PRECO. AtualizaPrecoMinimoGrid keeps the results as text by item key
// for PrecoMinimoItem to hand out, while btnCalcularClick writes them to the items in one
// transaction. In a mix order the planned quantity enters the price, so leaving its edit updates
// the remainder and then the grid's prices. Since both users reopen the same query, a price has to
// be read before the next call replaces it.
const char* const kSqlPplTabelaPreco = R"(SELECT PPL.*
  FROM TABLE(ZELTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,
       :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,
       :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA,
       :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO)) PPL)";

// Over the quantity the price was worked out from, as the item list read it: an item
// another clerk changed meanwhile is told, and no item takes a price from stale quantities.
const char* const kSqlAtualizaPrecoItem = R"(UPDATE ZELTA_VEN.ITEM_PEDIDO
   SET VALOR_UNITARIO = :PRECO_MINIMO, VALOR_UNITARIO_MINIMO = :PRECO_MINIMO,
       PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_TABELA = :PRECO_MINIMO_TABELA
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND NVL(ROUND(QUANTIDADE, 3), 0) = NVL(:QUANTIDADE_LIDA, 0))";

// Both states mean the record has an open edit; it decides whether there is anything to save or
// cancel before the prices are recalculated.
bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

// Null or absent reads as 0.0. This form serves keys and the price function's double arguments;
// amounts that are stored or compared go through decimal().
double numero(const db::Query& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Keeps prices and quantities exact where a detour through double could change the last digits.
core::Decimal decimal(const db::Query& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

} // namespace

// The parameters run in the reverse order of the SQL's own list, and apart from DATA they are
// double, so two swapped arguments compile without a word. Check a call against this signature,
// not against the statement.
void TF_DigitacaoPedidoDetalhe::AbrePrecoTabela(const QDateTime& DATA, double ID_CAMPANHA_FIFO,
                                                double SEQUENCIAL_ITEM_PEDIDO, double QUANTIDADE_PREVISTA, double PESO,
                                                double ID_SECAO_COMERCIAL, double SEQ_ESPECIE_COBRANCA,
                                                double CODIGO_REPRESENTANTE, double SEQUENCIAL_REGIAO_VENDA,
                                                double SEQUENCIAL_LINHA, double SEQ_CONDICAO_PAGAMENTO,
                                                double CODIGO_CLIENTE, double CODIGO_EMPRESA, double SEQ_PRODUTO,
                                                double SEQ_TABELA_PRECO) {
    // The query is closed first so that the rows of the item priced before cannot be taken for
    // this one's.
    Q_PPL_TABELA_PRECO.close();
    // The text is set only while it is empty, so a statement already placed in the query stays in
    // use.
    if (Q_PPL_TABELA_PRECO.sql().text().isEmpty()) Q_PPL_TABELA_PRECO.sql().setText(QString::fromUtf8(kSqlPplTabelaPreco));
    Q_PPL_TABELA_PRECO.open({{QStringLiteral("SEQ_TABELA_PRECO"), SEQ_TABELA_PRECO},
                             {QStringLiteral("SEQ_PRODUTO"), SEQ_PRODUTO},
                             {QStringLiteral("CODIGO_EMPRESA"), CODIGO_EMPRESA},
                             {QStringLiteral("CODIGO_CLIENTE"), CODIGO_CLIENTE},
                             {QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), SEQ_CONDICAO_PAGAMENTO},
                             {QStringLiteral("DATA"), DATA},
                             {QStringLiteral("SEQUENCIAL_LINHA"), SEQUENCIAL_LINHA},
                             {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), SEQUENCIAL_REGIAO_VENDA},
                             {QStringLiteral("CODIGO_REPRESENTANTE"), CODIGO_REPRESENTANTE},
                             {QStringLiteral("SEQ_ESPECIE_COBRANCA"), SEQ_ESPECIE_COBRANCA},
                             {QStringLiteral("ID_SECAO_COMERCIAL"), ID_SECAO_COMERCIAL},
                             {QStringLiteral("PESO"), PESO},
                             {QStringLiteral("QUANTIDADE_PREVISTA"), QUANTIDADE_PREVISTA},
                             {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), SEQUENCIAL_ITEM_PEDIDO},
                             {QStringLiteral("ID_CAMPANHA_FIFO"), ID_CAMPANHA_FIFO}});
}

// Variant for callers that hold the parameters by name. It sets just the names it is given and
// resets none, so the list should be complete.
void TF_DigitacaoPedidoDetalhe::AbrePrecoTabela(const QList<std::pair<QString, QVariant>>& binds) {
    Q_PPL_TABELA_PRECO.close();
    if (Q_PPL_TABELA_PRECO.sql().text().isEmpty())
        Q_PPL_TABELA_PRECO.sql().setText(QString::fromUtf8(kSqlPplTabelaPreco));
    for (const auto& [nome, valor] : binds) Q_PPL_TABELA_PRECO.paramByName(nome).setValue(valor);
    Q_PPL_TABELA_PRECO.open();
}

// Looks the price up under the key cut to qint64, the same way the grid refresh stores it. It runs
// no query, so the text is as old as the last refresh.
QString TF_DigitacaoPedidoDetalhe::PrecoMinimoItem(double sequencialItemPedido) const {
    return precoMinimo_.value(qint64(sequencialItemPedido));
}

// Prices the loaded items one after the other for display; nothing is written to the database.
void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoGrid() {
    if (!MainTable || !Navegador) return;
    // A closed order is not priced again; whatever the map already holds stays.
    if (Campo("FECHADO").toDouble() > 0) return;
    // The hint panel is hidden before the list is tested, so it disappears even when no items are
    // loaded.
    if (Campo("VARIACAO_UNIDADE_VENDIDA").toDouble() > 0) pnlMensagemGrid->hide();
    if (!Q_Item_Pedido.active()) return;
    const bool mix = Navegador->vExibirQtdeNegociadaMixProduto;
    const double prevista = Campo("QUANTIDADE_PREVISTA").toDouble();
    const QDateTime emissao = Campo("DATA_EMISSAO").toDateTime();
    for (int linha = 0; linha < Q_Item_Pedido.rowCount(); ++linha) {
        Q_Item_Pedido.atRow(linha, [&] {
            const double total = numero(Q_Item_Pedido, "TOTAL_QUANTIDADE_ITEM");
            // In a mix order the larger of planned and ordered quantity counts: planned 100 with
            // 80 ordered is priced for 100, with 130 ordered for 130. Otherwise the item's own
            // converted quantity is used.
            const double quantidade =
                mix ? (prevista >= total ? prevista : total) : numero(Q_Item_Pedido, "QUANTIDADE_ITEM_FATOR");
            // An item with its own price table is priced by that one; 0, which also stands for
            // null, falls back to the order's table.
            const double tabelaItem = numero(Q_Item_Pedido, "SEQUENCIAL_TABELA_PRECO");
            AbrePrecoTabela(emissao, numero(Q_Item_Pedido, "ID_CAMPANHA_FIFO"),
                            numero(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO"), quantidade, 0,
                            Campo("ID_SECAO_COMERCIAL").toDouble(), Campo("ID_ESPECIE_COBRANCA").toDouble(),
                            Campo("CODIGO_REPRESENTANTE").toDouble(), Campo("SEQUENCIAL_REGIAO_VENDA").toDouble(),
                            numero(Q_Item_Pedido, "SEQUENCIAL_LINHA"), Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").toDouble(),
                            Campo("CODIGO_CLIENTE").toDouble(), Campo("CODIGO_EMPRESA").toDouble(),
                            numero(Q_Item_Pedido, "SEQUENCIAL_PRODUTO"),
                            tabelaItem != 0 ? tabelaItem : Campo("SEQUENCIAL_TABELA_PRECO").toDouble());
            // No row from the function gives a zero minimum, so the map gets an entry for the item
            // in any case.
            const core::Decimal minimo =
                Q_PPL_TABELA_PRECO.isEmpty() ? core::Decimal() : decimal(Q_PPL_TABELA_PRECO, "PRECO_MINIMO");
            // Inserting under the same key replaces the earlier text. Entries of items no longer
            // listed are not removed here.
            precoMinimo_.insert(qint64(numero(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO")),
                                ui::valueText(ui::ValueKind::UnitPrice, minimo));
        });
    }
    // The prices live outside the data set, so the view has to be told to repaint.
    if (cxGridItens) cxGridItens->view()->viewport()->update();
}

// Brings the planned-quantity group, the close button's caption and two grid columns in line with
// the order as it stands.
void TF_DigitacaoPedidoDetalhe::AtualizaQuantidadeNegociada() {
    if (!MainTable || !Navegador) return;
    // An order derived from another one does not show the group, even where the mix setting is on.
    const bool derivado = !Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull();
    const bool visivel = !derivado && Navegador->vExibirQtdeNegociadaMixProduto;
    gbQtdeNegociadaMixProduto->setVisible(visivel);
    const bool fechado = Campo("FECHADO").toInt() == 1;
    if (visivel) {
        QuantidadePrevista_OK = core::Decimal::fromVariant(Campo("QUANTIDADE_PREVISTA")) > 0;
        const bool temItens = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty();
        // Calculating needs an open order with at least one item loaded.
        btnCalcular->setEnabled(!fechado && temItens);
        edtQuantidadePrevista->setReadOnly(fechado);
        edtQuantidadePrevista->setDataReadOnly(fechado);
        edtQuantidadePrevista->setStyleSheet(fechado ? QStringLiteral("background-color: palette(button)")
                                                     : QStringLiteral("background-color: white"));
    } else {
        // With the group hidden nobody can enter a planned quantity, so the flag must not stand as
        // a missing entry.
        QuantidadePrevista_OK = true;
    }
    B_FecharPedido->setText(QString::fromLatin1(fechado ? pedidos::kCaptionReabrir : pedidos::kCaptionFechar));
    const bool variacao = Campo("VARIACAO_UNIDADE_VENDIDA").toDouble() > 0;
    // The list may lack one of these columns, hence the null test before it is shown or hidden.
    for (const char* campo : {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO"})
        if (ui::GridColumn* c = cxGridItens->columnByField(QString::fromLatin1(campo))) c->setVisible(variacao);
}

// Recomputes what is left of the planned quantity, may open the item entry, and refreshes the
// minimum prices.
void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit() {
    if (!Navegador || !Navegador->vExibirQtdeNegociadaMixProduto) return;
    db::Query& p = Pedido();
    // The remainder is a field of the order, and a field can be written only while the record is
    // being edited.
    if (p.state() == db::State::Browse) p.edit();
    // With no items loaded the whole planned quantity is still open.
    const core::Decimal total = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty()
                                    ? decimal(Q_Item_Pedido, "TOTAL_QUANTIDADE_ITEM")
                                    : core::Decimal();
    const core::Decimal prevista = core::Decimal::fromVariant(Campo("QUANTIDADE_PREVISTA"));
    if (db::Field* f = p.findField(QStringLiteral("RESTANTE_MIX_PRODUTO")))
        f->setAsDecimal(pedidos::RestanteMixProduto(prevista, total));
    // This has to be set before the chain below, which counts it among the conditions for opening
    // the item entry.
    QuantidadePrevista_OK = prevista > 0;
    // The header is complete: the item entry opens by itself.
    if (p.state() == db::State::Insert && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK &&
        CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK)
        ui::performClick(B_Adiciona);
    // The planned quantity is part of the price in a mix order, so the shown minimums are out of
    // date once it changes.
    AtualizaPrecoMinimoGrid();
}

// Brings the order to a saved state, then reads the price of each item and writes it over the
// item's unit price. It can save up to two times: once to settle the items before a lowered
// planned quantity is taken from them, and once to store that quantity.
void TF_DigitacaoPedidoDetalhe::btnCalcularClick() {
    if (!btnCalcular->isEnabled()) return;
    db::Query& p = Pedido();
    // Saves the open edit if alterarPedido agrees and drops it otherwise. It then reopens the
    // order for editing, because the code after the first call writes fields of the order.
    const auto gravaOuCancela = [&] {
        if (!editando(p)) return;
        if (alterarPedido())
            Grava();
        else
            p.cancel();
        if (p.state() == db::State::Browse) p.edit();
    };
    // A positive remainder means fewer units were ordered than planned. Answering no leaves by
    // Abort before anything is saved.
    if (core::Decimal::fromVariant(Campo("RESTANTE_MIX_PRODUTO")) > 0) {
        if (ui::Dialogs::messageDlg(
                QStringLiteral("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade "
                               "prevista e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova "
                               "quantidade prevista)."),
                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            throw Abort();
        if (editando(p)) {
            modifica_item = true;
            gravaOuCancela();
            const core::Decimal total =
                Q_Item_Pedido.isEmpty() ? core::Decimal() : decimal(Q_Item_Pedido, "TOTAL_QUANTIDADE_ITEM");
            // The plan is lowered to what was ordered and the remainder becomes 0. With 100
            // planned and 80 ordered, 80 goes through ArredondaPar and becomes the new plan, so
            // the same question does not come up again.
            p.fieldByName("QUANTIDADE_PREVISTA").setAsDecimal(pedidos::ArredondaPar(total));
            if (db::Field* f = p.findField(QStringLiteral("RESTANTE_MIX_PRODUTO"))) f->setValue(0);
        }
    }
    // The edit is settled before the prices are worked out, including the quantity set just above.
    if (editando(p)) {
        modifica_item = false;
        gravaOuCancela();
    }
    if (cxGridItens->isVisible()) cxGridItens->setFocus();
    // Pending changes of the list are dropped, so the loop runs over what was read from the
    // database and not over unsaved input.
    Q_Item_Pedido.cancelUpdates();
    Q_Item_Pedido.disableControls();
    // The guard also runs on an exception, so the controls are not left disabled. It is declared
    // before the transaction, and locals are destroyed in reverse order, so the list is reopened
    // after the transaction has ended and shows its outcome.
    auto reabre = qScopeGuard([&] {
        Q_Item_Pedido.enableControls();
        Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
    });
    // The company chosen in the navigator goes first; the order's own is used when none is loaded.
    const double empresa = Navegador && Navegador->Q_Empresa.active() && !Navegador->Q_Empresa.isEmpty()
                               ? numero(Navegador->Q_Empresa, "CODIGO_EMPRESA")
                               : Campo("CODIGO_EMPRESA").toDouble();
    db::Query atualiza(DataBaseName());
    atualiza.sql().setText(QString::fromUtf8(kSqlAtualizaPrecoItem));
    db::Transaction transacao(atualiza.database());
    for (Q_Item_Pedido.first(); !Q_Item_Pedido.eof(); Q_Item_Pedido.next()) {
        // The window's remembered product line serves every item, as the price list of the order does.
        AbrePrecoTabela(Campo("DATA_EMISSAO").toDateTime(), numero(Q_Item_Pedido, "ID_CAMPANHA_FIFO"),
                        numero(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO"), numero(Q_Item_Pedido, "TOTAL_QUANTIDADE_ITEM"), 0,
                        Campo("ID_SECAO_COMERCIAL").toDouble(), Campo("ID_ESPECIE_COBRANCA").toDouble(),
                        Campo("CODIGO_REPRESENTANTE").toDouble(), Campo("SEQUENCIAL_REGIAO_VENDA").toDouble(),
                        sequencial_linha, Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").toDouble(),
                        Campo("CODIGO_CLIENTE").toDouble(), empresa, numero(Q_Item_Pedido, "SEQUENCIAL_PRODUTO"),
                        Campo("SEQUENCIAL_TABELA_PRECO").toDouble());
        // An item without a positive minimum keeps the price it has, since 0 would otherwise
        // become its selling price. The continue still moves to the next item through the loop's
        // step.
        if (Q_PPL_TABELA_PRECO.isEmpty() || decimal(Q_PPL_TABELA_PRECO, "PRECO_MINIMO") <= 0) continue;
        // One value feeds both the unit price and the minimum unit price, so a price negotiated
        // above the minimum is replaced as well.
        atualiza.paramByName(QStringLiteral("PRECO_MINIMO")).setAsDecimal(decimal(Q_PPL_TABELA_PRECO, "PRECO_MINIMO"));
        atualiza.paramByName(QStringLiteral("PESO_MINIMO_NEGOCIADO"))
            .setValue(Q_PPL_TABELA_PRECO.fieldByName("PESO_MINIMO_NEGOCIADO").value());
        atualiza.paramByName(QStringLiteral("PRECO_MINIMO_TABELA"))
            .setValue(Q_PPL_TABELA_PRECO.fieldByName("PRECO_MINIMO_TABELA").value());
        atualiza.paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
            .setValue(numero(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO"));
        // This is the quantity as the list read it. If it read 10 and the row now holds 12, the
        // WHERE matches nothing and no price is written.
        atualiza.paramByName(QStringLiteral("QUANTIDADE_LIDA")).setValue(Q_Item_Pedido.fieldByName("QUANTIDADE").value());
        atualiza.execSql();
        // An UPDATE that matches nothing is no SQL error, so it has to be looked for. The count
        // goes by key alone: 1 when the item is still there with another quantity, 0 when it was
        // removed.
        db::requireWritten(atualiza,
                           QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                           {{QStringLiteral("ITEM"), numero(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO")}});
    }
    // The items' new prices land together: a failure leaves every price as it was.
    transacao.commit();
}

} // namespace zelta
