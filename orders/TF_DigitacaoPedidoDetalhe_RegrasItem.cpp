// The checks an order item passes before it is posted from the item window:
// a quantity and a unit value that make sense, an order that may still
// change, and the customer's limits held against the order as the item
// leaves it. The order row's total follows every item that is posted.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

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

    // An order billed meanwhile (another clerk, billing) takes no change.
    const QString situacao = db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO "
                                                              " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                               {{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}},
                                               QString(), DataBaseName())
                                 .toString();
    if (situacao == u"F") recusa(QStringLiteral("Alteração não permitida! O Pedido já foi faturado!"), ui::mtError);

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
