// The checks an order item passes before it is posted from the item window:
// a quantity and a unit value that make sense, an order that may still
// change, and the customer's limits held against the order as the item
// leaves it. The order row's total follows every item that is posted.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// The item's value for its current quantity and unit value, by the same
// server function the item list shows.
const char* const kSqlValorItem = R"(SELECT ZELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(:EXPEDIDO, :UNIDADE,
       :QUANTIDADE_PESO, :VALOR_UNITARIO, :QUANTIDADE_EXPEDIDO, :QUANTIDADE, :PESO_MEDIO_ESTOQUE,
       PR.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA_PESO, PR.PESO_LIQUIDO, C.CODIGO_PAIS_EMPRESA,
       :V_INDICE_DOLAR, NULL, 2) VALOR_TOTAL
  FROM ZELTA_VEN.PRODUTO PR, ZELTA.CONFIG_ZELTA C
 WHERE PR.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)";

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

core::Decimal decimal(db::DataSet& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

QVariant valor(db::DataSet& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    throw Abort();
}

[[noreturn]] void recusaLimite(const QString& texto) {
    ui::Dialogs::messageBox(texto, kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
    throw Abort();
}

} // namespace

core::Decimal TF_DigitacaoPedidoDetalhe::ValorItem(db::DataSet& item) {
    const QVariant v = db::Query::scalar(QString::fromUtf8(kSqlValorItem),
                                         {{QStringLiteral("EXPEDIDO"), valor(item, "EXPEDIDO_ITEM")},
                                          {QStringLiteral("UNIDADE"), valor(item, "UNIDADE")},
                                          {QStringLiteral("QUANTIDADE_PESO"), valor(item, "QUANTIDADE_PESO")},
                                          {QStringLiteral("VALOR_UNITARIO"), valor(item, "VALOR_UNITARIO")},
                                          {QStringLiteral("QUANTIDADE_EXPEDIDO"), valor(item, "QUANTIDADE_EXPEDIDO")},
                                          {QStringLiteral("QUANTIDADE"), valor(item, "QUANTIDADE")},
                                          {QStringLiteral("PESO_MEDIO_ESTOQUE"), valor(item, "PESO_MEDIO_ESTOQUE")},
                                          {QStringLiteral("V_INDICE_DOLAR"), IndicePrecoLembrado},
                                          {QStringLiteral("SEQUENCIAL_PRODUTO"), valor(item, "SEQUENCIAL_PRODUTO")}},
                                         QVariant(), DataBaseName());
    return core::Decimal::fromVariant(v);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(db::DataSet& item) {
    const bool insercao = item.state() == db::State::Insert;
    const auto volta = [this] {
        if (ItemJanela) ItemJanela->FocaEditAposMensagem();
    };

    // An item keeps its own price table only when it differs from the order's.
    db::Field& tabela = item.fieldByName("SEQUENCIAL_TABELA_PRECO");
    if (!tabela.isNull() && tabela.asFloat() == Campo("SEQUENCIAL_TABELA_PRECO").toDouble()) tabela.clear();
    if (!tabela.isNull() && ItemJanela) ItemJanela->validaTabelaPrecoItem();

    if (insercao && limite_itens_pedido > 0 &&
        QuantidadeItensPedido(Campo("SEQUENCIAL_PEDIDO").toDouble()) >= limite_itens_pedido) {
        ui::Dialogs::messageDlg(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), ui::mtWarning,
                                ui::mbOK);
        volta();
        throw Abort();
    }

    // Goods already picked by batch fix the way the item is shipped until the picking is reversed.
    if (!insercao && item.fieldByName("MODO_EMBARQUE").value() != item.fieldByName("MODO_EMBARQUE").oldValue() &&
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE "
                                         " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                          {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), valor(item, "SEQUENCIAL_ITEM_PEDIDO")}}, 0,
                          DataBaseName())
                .toInt() > 0) {
        volta();
        throw Exception(
            QStringLiteral("Existe Expedição efetuada para este item!\nFaça o estorno para poder alterar a "
                           "\"Forma de Expedição\"!"));
    }

    const core::Decimal quantidade = decimal(item, "QUANTIDADE");
    if (quantidade <= 0)
        recusa(QStringLiteral("Valor inválido para o campo quantidade.\nValor informado: ") +
                   core::decimalToStr(quantidade),
               ui::mtWarning);

    // The unit value keeps four places, cut as the database cuts it.
    db::Field& unitario = item.fieldByName("VALOR_UNITARIO");
    const core::Decimal preco = unitario.isNull() ? core::Decimal() : unitario.asDecimal().truncated(4);
    unitario.setAsDecimal(preco);
    if (preco.isZero()) recusa(QStringLiteral("O item está com o valor unitário zerado. Verifique!"), ui::mtError);
    if (preco.isNegative())
        recusa(QStringLiteral("Valor inválido para o campo valor unitário.\nValor informado: ") +
                   core::decimalToStr(preco),
               ui::mtError);

    // A changed commission is held against the product's standard one, by the user's right.
    if (!insercao && ItemJanela && !(Navegador && Navegador->origem == u"BO") &&
        !ItemJanela->ValidaPermissaoUsuario(decimal(item, "COMISSAO")))
        throw Abort();

    // An order billed meanwhile (another clerk, billing) takes no change.
    const QString situacao = db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO "
                                                              " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                               {{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}},
                                               QString(), DataBaseName())
                                 .toString();
    if (situacao == u"F") recusa(QStringLiteral("Alteração não permitida! O Pedido já foi faturado!"), ui::mtError);

    // Companies of country 5860 print a limited number of items per invoice; the item being changed is not counted
    // twice.
    const int itensNota = v_total_itens_nota.toInt();
    if (v_codigo_pais_empresa.toInt() == 5860 && itensNota > 0 &&
        db::Query::scalar(QStringLiteral("select count(1) + 1 quantidade_itens from zelta_ven.item_pedido "
                                         " where sequencial_pedido = :sequencial_pedido "
                                         "   and sequencial_item_pedido <> :sequencial_item_pedido"),
                          {{QStringLiteral("sequencial_pedido"), Campo("SEQUENCIAL_PEDIDO")},
                           {QStringLiteral("sequencial_item_pedido"), valor(item, "SEQUENCIAL_ITEM_PEDIDO")}},
                          0, DataBaseName())
                .toInt() > itensNota) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Este pedido excedeu o total de %1 itens! Por favor, gere um novo pedido! ").arg(itensNota),
            ui::mtError, ui::mbOK);
        volta();
        throw Abort();
    }

    // What the item adds to the order, in cents.
    const core::Decimal novo = ValorItem(item).rounded(2, core::Rounding::HalfEven);
    const core::Decimal antigo =
        insercao ? core::Decimal()
                 : core::Decimal::fromVariant(item.fieldByName("VALOR_TOTAL").oldValue());
    const core::Decimal diferenca = (novo - antigo).rounded(2, core::Rounding::HalfEven);
    if (db::Field* total = item.findField(QStringLiteral("VALOR_TOTAL"))) total->setAsDecimal(novo);

    if (insercao || diferenca > 0) {
        if (UltrapassouLimiteCredito(1, diferenca))
            recusaLimite(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        const QString tipoLimite =
            db::Query::scalar(QStringLiteral("SELECT NVL(TIPO_LIMITE_PEDIDO, ' ') FROM ZELTA_FIN.CLIENTE "
                                             " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                              {{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")}}, QString(), DataBaseName())
                .toString();
        if (tipoLimite == u"D") {
            if (UltrapassouLimiteDia(diferenca))
                recusaLimite(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
        } else if (UltrapassouLimitePedido(diferenca)) {
            recusaLimite(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
        }
    }

    // The order row carries its total as it stands, for the order's own save rules.
    if (MainTable && !diferenca.isZero()) {
        db::Query& pedido = *MainTable;
        if (pedido.state() == db::State::Browse) pedido.edit();
        if (db::Field* total = pedido.findField(QStringLiteral("VALOR_TOTAL")))
            total->setAsDecimal(total->asDecimal() + diferenca);
    }
}

} // namespace zelta
