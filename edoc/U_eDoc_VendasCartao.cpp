/*
 * Checks and later captures the card payments behind the authorised notes of the selection. Both
 * steps read the same list of notes, make one checkout client for the run and take the notes one
 * at a time, so a problem with one is logged and the next still gets its turn. A note the check
 * puts back to processing no longer matches the list's query, so the capture leaves it out while
 * it stays there. The client comes from a replaceable maker kept in one static, and the window
 * reaches both steps through its send hooks.
 */
#include "edoc/U_eDoc_VendasCartao.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "frame/U_ZELTA.h"
#include "integration/rest/Cielo.API.Checkout.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"

#include <QColor>

namespace zelta {

namespace {

const QColor verde(0, 128, 0);

// The checkout client of the integration layer.
class CheckoutIntegracao : public ICheckoutCartao {
public:
    // The client returns its result text, while the interface hands it back through `resultado`;
    // the two overrides only bridge that difference and let the client fill `json` itself.
    void ConsultarPagamentoCheckoutOrderNumber(const QString& pedido, QString& json, QString& resultado) override {
        resultado = cliente_.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
    }
    void CapturarTransacao(const QString& pedido, QString& json, QString& resultado) override {
        resultado = cliente_.CapturarTransacao(pedido, json);
    }

private:
    // Lives as long as the adapter, which the default maker creates anew for each run, so nothing
    // the client holds passes from one run to the next.
    TCieloCheckout cliente_;
};

// Returns a reference to a static set up on first use, so the maker can be replaced in place and
// does not depend on the initialisation order of other files.
TCriadorCheckout& criadorCheckout() {
    static TCriadorCheckout criador = [] { return std::unique_ptr<ICheckoutCartao>(new CheckoutIntegracao); };
    return criador;
}

// Filled by position in vendasCartao(): changing the order of these fields without changing the
// list there would put values in the wrong ones.
struct VendaCartao {
    double idNota = 0;
    QString documento;
    qint64 pedido = 0;
    double valorTotal = 0;
};

// Copies the rows out before any note is handled, so situations changed during the run do not
// disturb the loop over them.
QList<VendaCartao> vendasCartao() {
    db::Query q(DataBaseName(), QStringLiteral("Q_VendasCartao"));
    q.open(sqlVendasCartao());
    QList<VendaCartao> vendas;
    for (q.first(); !q.eof(); q.next())
        vendas.append({q.fieldByName("ID_NOTA_FISCAL").asFloat(),
                       q.fieldByName("DOCUMENTO").asString(),
                       qint64(q.fieldByName("SEQUENCIAL_PEDIDO").asFloat()),
                       q.fieldByName("VALOR_TOTAL").asFloat()});
    return vendas;
}

// A problem of a card-paid note: back to processing and in red in the log; a
// failure to set the situation is logged the same way.
void recusaNota(TF_eDoc& janela, double idNota, const QString& texto) {
    // The failure is caught here because recusaNota is also called from the callers' catch blocks,
    // where a new exception would end the whole run. The note's own problem is logged in either
    // case.
    try {
        setarSituacaoNFeProcessamento(idNota);
    } catch (const std::exception& e) {
        janela.exibirLog(TraduzMensagemErro(ui::exceptionMessage(e)), Qt::red);
    }
    janela.exibirLog(texto, Qt::red);
}

QString valor(double v) { return core::formatFloat(ui::valueMask(ui::ValueKind::Money), v); }

} // namespace

TCriadorCheckout defineCriadorCheckout(TCriadorCheckout criador) {
    // The old maker is moved out and the static refilled at once, as a moved-from std::function
    // has no dependable content. Giving the returned maker back to this function restores the
    // former state.
    TCriadorCheckout anterior = std::move(criadorCheckout());
    criadorCheckout() = std::move(criador);
    return anterior;
}

QString sqlVendasCartao() {
    // DISTINCT leaves one row per note and order when the joins repeat a pair. The join to CLIENTE
    // brings no column but drops an order whose customer is not found.
    return QStringLiteral(
        "SELECT DISTINCT NF.ID_NOTA_FISCAL, NS.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, P.SEQUENCIAL_PEDIDO,"
        "       EC.TIPO_INTEGRACAO_API, NF.VALOR_TOTAL"
        "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.PEDIDO P,"
        "       ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE C"
        " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
        "   AND NF.SITUACAO = 'A'"
        "   AND NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
        "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
        "   AND EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
        "   AND EC.TIPO = 'CT'"
        "   AND EC.TIPO_INTEGRACAO_API = 1"
        "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        " ORDER BY NF.ID_NOTA_FISCAL");
}

void verificarVendasCartao(TF_eDoc& janela) {
    const QList<VendaCartao> vendas = vendasCartao();
    if (vendas.isEmpty()) return;
    // Made only once there is a note to handle, and outside the per-note try: a failure to build
    // the client leaves the whole step instead of being charged to one note.
    std::unique_ptr<ICheckoutCartao> checkout = criadorCheckout()();
    db::Query historico(DataBaseName(), QStringLiteral("Q_HistoricoTransacaoCartao"));
    // The text is set once and reopened with each order's number. Only the first row is read, so
    // the descending sort makes the latest 'F' operation decide, with the higher id winning when
    // two share a DATA.
    historico.sql().setText(QStringLiteral(
        "SELECT ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, VIGENCIA_AUTORIZACAO, VALOR, STATUS,"
        "       DECODE(STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado',"
        "              6, 'Não Finalizado', 7, 'Autorizado', 'Chargeback') DESCRICAO_STATUS,"
        "       LINK_PREAUTORIZACAO, MOTIVO, BANDEIRA, CODIGO_AUTORIZACAO, DATA_EVENTO"
        "  FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO"
        " WHERE OPERACAO = 'F' AND SEQUENCIAL_PEDIDO = :sequencial_pedido"
        " ORDER BY DATA DESC, ID_HISTORICO_TRANSACAO_CARTAO DESC"));
    for (const VendaCartao& venda : vendas) {
        const QString pedido = QString::number(venda.pedido);
        try {
            janela.exibirLog(QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...") + venda.documento);
            QString json, resultado;
            // Has to come before the history is opened: the call brings the order's history up to
            // date, and the checks below judge what it recorded.
            checkout->ConsultarPagamentoCheckoutOrderNumber(pedido, json, resultado);
            // Any other answer is raised so that it takes the same path as an exception: the catch
            // below refuses the note and the loop goes on.
            if (resultado != u"OK") throw Exception(resultado);
            historico.open({{QStringLiteral("sequencial_pedido"), venda.pedido}});
            if (historico.isEmpty()) {
                recusaNota(janela, venda.idNota,
                           QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido %1 não foi localizada!").arg(pedido));
                continue;
            }
            const QVariant vigencia = historico.fieldByName("VIGENCIA_AUTORIZACAO").value();
            const int status = int(historico.fieldByName("STATUS").asInteger());
            const double autorizado = historico.fieldByName("VALOR").asFloat();
            // A null validity skips the expiry test, and the exact moment of expiry still passes.
            // The tests form one chain, so a note is refused for the first problem found only.
            if (!vigencia.isNull() && DataHoraServidor() > vigencia.toDateTime()) {
                recusaNota(janela, venda.idNota,
                           QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido %1 expirou!").arg(pedido));
            } else if (status != 2 && status != 7) {
                recusaNota(janela, venda.idNota,
                           QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido %1 está com status (%2)")
                               .arg(pedido, historico.fieldByName("DESCRICAO_STATUS").asString()));
            } else if (qRound64(venda.valorTotal * 100) > qRound64(autorizado * 100)) {
                recusaNota(janela, venda.idNota,
                           QStringLiteral("O Valor da Nota Fiscal (%1) ultrapassa o valor Pré Autorizado no Cartão de "
                                          "Crédito (%2)")
                               .arg(valor(venda.valorTotal), valor(autorizado)));
            }
        } catch (const std::exception& e) {
            recusaNota(janela, venda.idNota, TraduzMensagemErro(ui::exceptionMessage(e)));
        }
    }
}

// The history rows counted here are the 'V' operations, not the 'F' ones the check reads, so a
// valid pre-authorisation alone does not count as a capture. The count goes by order, not by note.
void capturarVendasCartao(TF_eDoc& janela) {
    const QList<VendaCartao> vendas = vendasCartao();
    if (vendas.isEmpty()) return;
    std::unique_ptr<ICheckoutCartao> checkout = criadorCheckout()();
    for (const VendaCartao& venda : vendas) {
        try {
            janela.exibirLog(QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ...") +
                             venda.documento);
            // A resolve after a send runs this step again: a transaction the
            // checkout already captured is never captured twice.
            const int capturas =
                db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO"
                                                 " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND OPERACAO = 'V' AND STATUS IN (2, 7)"),
                                  {{QStringLiteral("PEDIDO"), venda.pedido}}, 0, DataBaseName())
                    .toInt();
            if (capturas > 0) {
                janela.exibirLog(QStringLiteral("Integração Vendas Cartão - Transação já capturada"), verde);
                continue;
            }
            QString json, resultado;
            checkout->CapturarTransacao(QString::number(venda.pedido), json, resultado);
            if (resultado != u"OK") throw Exception(resultado);
            janela.exibirLog(QStringLiteral("Integração Vendas Cartão - Transação OK"), verde);
        } catch (const std::exception& e) {
            // A failed capture refuses this note only; captures already made for earlier notes
            // stand.
            recusaNota(janela, venda.idNota, TraduzMensagemErro(ui::exceptionMessage(e)));
        }
    }
}

void InstalaVendasCartao(TF_eDoc& janela) {
    janela.passosEnvioNFe.verificarVendasCartao = verificarVendasCartao;
    janela.passosEnvioNFe.capturarVendasCartao = capturarVendasCartao;
}

} // namespace zelta
