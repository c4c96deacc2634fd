// The order-entry window's item cuts (which item may be cut, the cut and the
// cuts-list buttons), the card payment link of an order with its guarded
// removal and transaction history, and whether the payment condition may change.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"

#include "frame/U_CheckoutPedido.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>
#include <QScopeGuard>

namespace zelta {

namespace {

bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

const char* const kSqlItemCorte = R"(SELECT I.EXPEDIDO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO PRODUTO,
       COUNT(L.ID_ITEM_PEDIDO_LOTE) LOTES
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR, ZELTA_VEN.ITEM_PEDIDO_LOTE L
 WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND L.SEQUENCIAL_ITEM_PEDIDO (+) = I.SEQUENCIAL_ITEM_PEDIDO
 GROUP BY PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO, I.EXPEDIDO)";

const char* const kSqlEspecieCobranca = R"(SELECT TIPO, ID_INTEGRACAO_API, TIPO_INTEGRACAO_API, ID_AUTO_TEXTO_INTEGRACAO
  FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA)";

// The customer's other orders of the order's issue day, not cancelled; with a
// network limit, those of every customer of the network.
// The day's other orders of the customer, or of its whole network (branches
// and head office) when the head office has a limit; each item valued as
// shipped or as ordered, by weight for products sold in kilograms.
const char* const kSqlPedidosDia = R"(SELECT /*PRG#270*/ NVL(SUM(ROUND(NVL(
       CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN
                 CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                           AND NVL(PR.CODIGO_UNIDADE_MEDIDA_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                      THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE * PR.PESO_LIQUIDO, I.QUANTIDADE_PESO)
                           * I.VALOR_UNITARIO
                      WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                      THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO) * I.VALOR_UNITARIO
                      ELSE DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO) * I.VALOR_UNITARIO END
            ELSE CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                           AND NVL(PR.CODIGO_UNIDADE_MEDIDA_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                      THEN I.QUANTIDADE * PR.PESO_LIQUIDO * I.VALOR_UNITARIO
                      WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * I.VALOR_UNITARIO
                      ELSE NVL(I.QUANTIDADE, 0) * I.VALOR_UNITARIO END
       END, 0), 2)), 0) VALOR_TOTAL
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND P.SEQUENCIAL_PEDIDO <> :P_SEQUENCIAL_PEDIDO
   AND P.SITUACAO <> 'C'
   AND TRUNC(P.DATA_EMISSAO) = TRUNC(:P_DATA_EMISSAO)
   AND ((NVL(:LIMITE_REDE, 0) = 0 AND P.CODIGO_CLIENTE = :P_CODIGO_CLIENTE)
        OR (NVL(:LIMITE_REDE, 0) > 0
            AND P.CODIGO_CLIENTE IN (SELECT F.CODIGO_CLIENTE FROM ZELTA_FIN.CLIENTE F, ZELTA_FIN.CLIENTE X
                                      WHERE X.CODIGO_CLIENTE = :P_CODIGO_CLIENTE
                                        AND ((F.CGC_MATRIZ = X.CGC_MATRIZ AND F.CNPJ <> X.CGC_MATRIZ)
                                             OR F.CNPJ = X.CGC_MATRIZ)))))";

const char* const kSqlLimiteRede = R"(SELECT NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM ZELTA_FIN.CLIENTE M
                    WHERE M.CNPJ = C.CGC_MATRIZ), 0)
  FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// A checkout failure as the clerk sees it.
[[noreturn]] void falhaCheckout(const QString& motivo) {
    throw Exception(QStringLiteral("Erro ao comunicar com a Cielo \r") + motivo);
}

} // namespace

bool TF_DigitacaoPedidoDetalhe::ItemPermiteCorte(const QString&, double idItem) {
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlItemCorte), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), idItem}});
    if (q.isEmpty() || q.fieldByName("LOTES").asInteger() <= 0) return true;
    ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: O produto ") + q.fieldByName("PRODUTO").asString() +
                                QStringLiteral(" encontra-se em expedição! Não será possível realizar o corte de produtos."),
                            ui::mtInformation, ui::mbOK);
    return false;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(const core::Decimal& valorPendente) {
    const QVariant cliente = Campo("CODIGO_CLIENTE");
    core::Decimal limite, limiteRede;
    try {
        limiteRede = core::Decimal::fromVariant(db::Query::scalar(
            QString::fromUtf8(kSqlLimiteRede), {{QStringLiteral("CODIGO_CLIENTE"), cliente}}, 0, DataBaseName()));
        if (!Q_Credito_Cliente.active()) AtualizaSituacaoCliente();
        const core::Decimal proprio =
            Q_Credito_Cliente.isEmpty()
                ? core::Decimal()
                : Q_Credito_Cliente.fieldByName("VALOR_LIMITE_PEDIDO").asDecimal();
        limite = proprio > 0 ? proprio : (proprio.isZero() && limiteRede > 0 ? limiteRede : core::Decimal());
    } catch (const std::exception& e) {
        // A limit that cannot be read refuses, as the limit per order does: "no limit" would let any order through.
        throw Exception(QStringLiteral("Não foi possível ler o limite por dia do cliente: ") +
                        QString::fromUtf8(e.what()));
    }
    const core::Decimal outros = core::Decimal::fromVariant(
        db::Query::scalar(QString::fromUtf8(kSqlPedidosDia),
                          {{QStringLiteral("P_CODIGO_CLIENTE"), cliente},
                           {QStringLiteral("P_SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")},
                           {QStringLiteral("P_DATA_EMISSAO"), Campo("DATA_EMISSAO").toDateTime().date().startOfDay()},
                           {QStringLiteral("LIMITE_REDE"), limiteRede.toVariant()}},
                          0, DataBaseName()));
    // No limit passes; a limit the day's other orders already used up is passed by any value. Compared in cents.
    if (limite <= 0) return false;
    const core::Decimal resta = (limite - outros).rounded(2);
    return resta < (TotalPedido() + valorPendente).rounded(2);
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick() {
    if (!btnCortarProdutoPedido->isEnabled() || !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return;
    if (!ItemPermiteCorte(Q_Item_Pedido.fieldByName("NOME").asString(),
                          Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asFloat()))
        throw Abort();
    const double item = Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asFloat();
    auto reabre = qScopeGuard([&] { Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}}); });
    auto* corte = new TF_DigitacaoPedidoCorteProduto(this, item);
    auto libera = qScopeGuard([corte] { corte->free(); });
    corte->showModal();
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick() {
    if (!btnListaCortesProdutos->isEnabled()) return;
    auto atualiza = qScopeGuard([&] {
        Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
        AtualizaSituacaoCliente();
    });
    auto* lista = new TF_DigitacaoPedidoListaCortesProdutos(this);
    auto libera = qScopeGuard([lista] { lista->free(); });
    lista->showModal();
}

bool TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
    db::Query& p = Pedido();
    if (editando(p)) {
        Grava();
        if (p.state() == db::State::Browse) p.edit();
    }
    Q_EspecieCobranca.open(QString::fromUtf8(kSqlEspecieCobranca),
                           {{QStringLiteral("ID_ESPECIE_COBRANCA"), Campo("ID_ESPECIE_COBRANCA")}});
    if (Q_EspecieCobranca.isEmpty() || Q_EspecieCobranca.fieldByName("TIPO").asString() != u"CT" ||
        Q_EspecieCobranca.fieldByName("TIPO_INTEGRACAO_API").asInteger() != 1)
        return false;
    try {
        std::unique_ptr<ICheckoutPedido> checkout = NovoCheckoutPedido();
        if (!checkout) throw Exception(QStringLiteral("O checkout de cartão não está disponível nesta instalação."));
        QString json;
        const QString resultado = checkout->CriarLinkPagamento(Campo("SEQUENCIAL_PEDIDO").toString(), json);
        if (resultado != u"OK") throw Exception(resultado);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        falhaCheckout(QString::fromUtf8(e.what()));
    }
    return true;
}

bool TF_DigitacaoPedidoDetalhe::ExcluiSuperLinkCartao() {
    Q_EspecieCobranca.open(QString::fromUtf8(kSqlEspecieCobranca),
                           {{QStringLiteral("ID_ESPECIE_COBRANCA"), Campo("ID_ESPECIE_COBRANCA")}});
    if (Q_EspecieCobranca.isEmpty() || Q_EspecieCobranca.fieldByName("TIPO").asString() != u"CT")
        return false;
    const QString numeroLink =
        db::Query::scalar(QStringLiteral("SELECT TRIM(ORDER_NUMBER_LINK) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                          {{QStringLiteral("P"), Campo("SEQUENCIAL_PEDIDO")}}, QString(), DataBaseName())
            .toString();
    if (!numeroLink.isEmpty())
        throw Exception(QStringLiteral("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui "
                                       "Pagamento por meio de Cartão de Crédito, porque já foi enviado Requisição de "
                                       "Pré-Autorização para a Operadora do Cartão!"));
    if (Q_EspecieCobranca.fieldByName("TIPO_INTEGRACAO_API").asInteger() != 1) return false;
    try {
        std::unique_ptr<ICheckoutPedido> checkout = NovoCheckoutPedido();
        if (!checkout) throw Exception(QStringLiteral("O checkout de cartão não está disponível nesta instalação."));
        QString json;
        const QString resultado = checkout->ExcluirLinkPagamento(Campo("SEQUENCIAL_PEDIDO").toString(), json);
        if (resultado != u"OK") throw Exception(resultado);
    } catch (const std::exception& e) {
        falhaCheckout(QString::fromUtf8(e.what()));
    }
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick() {
    std::unique_ptr<ICheckoutPedido> checkout = NovoCheckoutPedido();
    if (!checkout) {
        naoDisponivel(QStringLiteral("O histórico de pagamento"));
        return;
    }
    checkout->MostraHistoricoTransacoes(this, Campo("SEQUENCIAL_PEDIDO").toDouble());
}

void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    // The items are priced for the condition: it changes only while the order has none.
    const bool habilita = QuantidadeItensPedido(Campo("SEQUENCIAL_PEDIDO").toDouble()) <= 0;
    if (auto* condicao = findChild<ui::DBEdit*>(QStringLiteral("DBEdit6"))) {
        condicao->setReadOnly(!habilita);
        condicao->setStyleSheet(habilita ? QStringLiteral("background-color: white")
                                         : QStringLiteral("background-color: palette(button)"));
    }
}

} // namespace zelta
