/*
 * Cancels a sales order with a chosen motive and then settles the card payment taken through a
 * checkout link. The work has two stages joined by the order's ESTORNO_CARTAO mark: the database
 * transaction cancels the order and sets the mark to P, and the checkout calls that follow turn it
 * into E once they succeed. Confirming in the dialog runs both stages, or the second alone when
 * the order is already cancelled with P; ConcluiEstornoPendente runs just the second. Callers set
 * SequencialPedido first, since each query here is bound to it.
 */
#include "orders/U_DigitacaoPedidoCancelamento.h"

#include "frame/U_CheckoutPedido.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

namespace {

// A member of the checkout's JSON reply as text, empty when the reply has
// none. A reply that is not a JSON object raises: read as "no payment", it
// would cancel the order without voiding a payment taken.
QString membroJson(const QString& json, const QString& membro) {
    const QJsonValue v = net::json::parseObject(json, QStringLiteral("JSON do pagamento do link")).value(membro);
    if (v.isString()) return v.toString();
    // Fixed notation with no decimals keeps a long order number whole: 1234567 gives "1234567",
    // where QString's default format would give "1.23457e+06".
    if (v.isDouble()) return QString::number(v.toDouble(), 'f', 0);
    // A missing member, a null, a boolean or a nested value ends here too, so the caller sees them
    // all as an absent number.
    return QString();
}

// Motive 1 is the one the system writes itself; 0 is the blank choice.
const char* const kSqlMotivo = R"(SELECT 0 SEQUENCIAL_MOTIVO_CANCELAMENTO, ' ' DESCRICAO FROM DUAL
UNION ALL
SELECT M.SEQUENCIAL_MOTIVO_CANCELAMENTO, M.DESCRICAO
  FROM ZELTA_VEN.MOTIVO_CANCELAMENTO M
 WHERE M.SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1
 ORDER BY 1)";

// The outer join keeps the order's row when it has no matching charge kind. TIPO is then null,
// which reads as an empty text and so as not a card.
const char* const kSqlPedido = R"(SELECT P.SITUACAO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.CARTAO_SITUACAO, P.ESTORNO_CARTAO,
       E.TIPO, E.TIPO_INTEGRACAO_API
  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.ESPECIE_COBRANCA E
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND E.ID_ESPECIE_COBRANCA (+) = P.ID_ESPECIE_COBRANCA)";

// The caller's transaction commits it: the block's COMMIT commits nothing inside one.
const char* const kSqlCancelar =
    " BEGIN /*PRG# 0263*/ "
    "   zelta_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, :sequencial_motivo ); "
    "   COMMIT;  "
    " END;       ";

// The void owed, written with the cancellation over an order that owed none.
const char* const kSqlMarcaEstorno = "UPDATE ZELTA_VEN.PEDIDO SET ESTORNO_CARTAO = 'P' "
                                     " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND ESTORNO_CARTAO IS NULL";
// The condition on P makes a repeat harmless: if another station has already written E, this
// statement changes no row.
const char* const kSqlEstornoFeito = "UPDATE ZELTA_VEN.PEDIDO SET ESTORNO_CARTAO = 'E' "
                                     " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND ESTORNO_CARTAO = 'P'";
// The marking update touches no row both when the order already carries a mark and when the order
// does not exist. This count tells the two apart: 1 in the first case, 0 in the second.
const char* const kSqlContaPedido =
    "SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

} // namespace

// The queries get their text here but are opened later: the motives in FormShow, the order when a
// cancellation or a void needs its current state. fireCreate comes last, when the controls and the
// button's handler are in place.
TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(QWidget* owner)
    : TF_Single_Form5(owner),
      Q_Motivo(DataBaseName(), QStringLiteral("Q_Motivo")),
      DS_Motivo(QStringLiteral("DS_Motivo"), &Q_Motivo),
      Q_Pedido(DataBaseName(), QStringLiteral("Q_Pedido")) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoCancelamento"));
    setCaption(QStringLiteral("Motivo Cancelamento Pedido"));
    Q_Motivo.sql().setText(QString::fromUtf8(kSqlMotivo));
    Q_Pedido.sql().setText(QString::fromUtf8(kSqlPedido));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Motivo"), this));
    cmbMotivo = new ui::DBLookupComboBox(QStringLiteral("cmbMotivo"), this);
    cmbMotivo->keyField = QStringLiteral("SEQUENCIAL_MOTIVO_CANCELAMENTO");
    cmbMotivo->listField = QStringLiteral("DESCRICAO");
    cmbMotivo->setListSource(&DS_Motivo);
    linha->addWidget(cmbMotivo, 1);
    ClientLayout()->addLayout(linha);
    ClientLayout()->addStretch(1);
    btnConfirmar = AdicionaBotao(QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"));
    ui::setTag(btnConfirmar, 1);
    ui::setTag(B_Sair, 2);
    ToolBar1->arrangeByTag();
    ui::bindClick(btnConfirmar, this, [this](QObject*) { btnConfirmarClick(); });
    resize(460, 130);
    fireCreate();
}

// Prepares the dialog for one showing. Cancelou is cleared so that a reused dialog does not report
// the previous order's result, and the motives are read again before the combo is refilled. Key 0
// selects the blank row, which btnConfirmarClick refuses, so the clerk has to make a choice.
void TF_DigitacaoPedidoCancelamento::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    Cancelou = false;
    Q_Motivo.close();
    Q_Motivo.open();
    cmbMotivo->reloadList();
    cmbMotivo->setKeyValue(0);
}

// The order is read afresh on every click because a click can leave it cancelled with its void
// pending. The next click then finds SITUACAO C and ESTORNO_CARTAO P, skips the motive and the
// cancellation, and goes straight to the void.
void TF_DigitacaoPedidoCancelamento::btnConfirmarClick() {
    const auto lePedido = [this] {
        Q_Pedido.close();
        Q_Pedido.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(SequencialPedido);
        Q_Pedido.open();
    };
    lePedido();
    const auto campo = [this](const char* nome) { return Q_Pedido.fieldByName(nome).asString().trimmed(); };
    const bool jaCancelado = !Q_Pedido.isEmpty() && campo("SITUACAO") == u"C";
    bool devido = !Q_Pedido.isEmpty() && campo("ESTORNO_CARTAO") == u"P";
    if (!jaCancelado) {
        const QVariant motivo = cmbMotivo->keyValue();
        if (!motivo.isValid() || motivo.isNull() || motivo.toDouble() == 0) {
            ui::Dialogs::messageDlg(QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"), ui::mtWarning,
                                    ui::mbOK);
            throw Abort();
        }
        // The kind alone does not decide that a void is owed. A CT order with integration 1 but an
        // empty ID_LINK is cancelled like a cash order: no P is written and the checkout is not
        // called.
        const bool cartao = !Q_Pedido.isEmpty() && campo("TIPO") == u"CT";
        const auto recusa = [this](const QString& texto) {
            ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
            setModalResult(ui::mrCancel);
            close();
        };
        // Only the checkout integration can void a card payment; another kind keeps the order, and the clerk is told why.
        if (cartao && Q_Pedido.fieldByName("TIPO_INTEGRACAO_API").asInteger() != 1)
            return recusa(QStringLiteral("O pedido não foi cancelado: a espécie de cobrança do pedido é um cartão "
                                         "de outra integração, cujo pagamento não pode ser estornado por aqui."));
        const bool estorno = cartao && !campo("ID_LINK").isEmpty();
        // Tested before anything is written, so a checkout that cannot be had stops the
        // cancellation instead of leaving a void nobody can request. The object made here is
        // dropped; EstornaPagamentoCartao obtains its own.
        if (estorno && !NovoCheckoutPedido())
            return recusa(QStringLiteral("O checkout de cartão não está disponível; o pedido não foi cancelado."));
        // The cancellation and the void it owes commit together, before the checkout is called.
        try {
            db::Query cancela(DataBaseName());
            // Opened on the same database name that the marking query uses, and committed after
            // both writes. An error in either one skips the commit and goes to the handler below,
            // which closes the dialog with Cancelou still false.
            db::Transaction t(cancela.database());
            cancela.sql().setText(QString::fromUtf8(kSqlCancelar));
            cancela.paramByName(QStringLiteral("sequencial_pedido")).setValue(SequencialPedido);
            cancela.paramByName(QStringLiteral("data")).setAsDateTime(DataHoraServidor());
            cancela.paramByName(QStringLiteral("sequencial_motivo")).setValue(motivo);
            cancela.execSql();
            if (estorno) {
                db::Query marca(DataBaseName());
                marca.sql().setText(QString::fromUtf8(kSqlMarcaEstorno));
                marca.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(SequencialPedido);
                marca.execSql();
                db::requireWritten(marca, QString::fromUtf8(kSqlContaPedido),
                                   {{QStringLiteral("SEQUENCIAL_PEDIDO"), SequencialPedido}});
            }
            t.commit();
        } catch (const std::exception& e) {
            ui::Dialogs::messageDlg(QStringLiteral("O pedido não foi cancelado e nenhum estorno foi pedido à Cielo:\r") +
                                        TraduzMensagemErro(ui::exceptionMessage(e)),
                                    ui::mtError, ui::mbOK);
            setModalResult(ui::mrCancel);
            close();
            return;
        }
        // Set as soon as the commit has passed, whatever the checkout answers later, because a
        // failed void does not bring the order back.
        Cancelou = true;
        // Replaces the value read at the start of the click, which predates the mark just written.
        devido = estorno;
    }
    // A void left owed keeps the dialog: "Confirmar" again finishes it.
    if (devido && !EstornaPagamentoCartao(SequencialPedido.toString(), jaCancelado)) return;
    // Cancelou outlives a failed void within one showing, so a second click that finishes it still
    // ends in mrOk. When the dialog was opened on an order already cancelled, the result is
    // mrCancel even though the void was completed.
    setModalResult(Cancelou ? ui::mrOk : ui::mrCancel);
    close();
}

bool TF_DigitacaoPedidoCancelamento::ConcluiEstornoPendente() {
    Q_Pedido.close();
    Q_Pedido.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(SequencialPedido);
    Q_Pedido.open();
    // Another station may have finished it since the list was read.
    if (Q_Pedido.isEmpty() || Q_Pedido.fieldByName("SITUACAO").asString().trimmed() != u"C" ||
        Q_Pedido.fieldByName("ESTORNO_CARTAO").asString().trimmed() != u"P") {
        ui::Dialogs::messageDlg(QStringLiteral("Não há estorno de cartão pendente para este pedido."),
                                ui::mtInformation, ui::mbOK);
        // Nothing owed counts as success, as does an order that is no longer found, so the caller
        // has nothing left to retry.
        return true;
    }
    return EstornaPagamentoCartao(SequencialPedido.toString(), true);
}

// Runs the checkout steps in a fixed order: query when needed, void, delete the link, write E.
// Each failing step returns through pendente before E is written, so the order keeps its P and a
// later call can resume. `retomada` is false just after the cancellation's own commit, when no
// void has been sent yet.
bool TF_DigitacaoPedidoCancelamento::EstornaPagamentoCartao(const QString& pedido, bool retomada) {
    const auto pendente = [](const QString& etapa, const QString& resposta) {
        ui::Dialogs::messageDlg(QStringLiteral("O pedido está cancelado, mas o estorno do pagamento no cartão não foi "
                                               "concluído na Cielo (") +
                                    etapa + QStringLiteral("):\r") + resposta +
                                    QStringLiteral("\rO estorno ficou pendente: confirme de novo para concluí-lo."),
                                ui::mtError, ui::mbOK);
        return false;
    };
    const auto lePedido = [this] {
        Q_Pedido.close();
        Q_Pedido.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(SequencialPedido);
        Q_Pedido.open();
    };
    const auto campo = [this](const char* nome) { return Q_Pedido.fieldByName(nome).asString().trimmed(); };
    std::unique_ptr<ICheckoutPedido> checkout = NovoCheckoutPedido();
    if (!checkout) return pendente(QStringLiteral("checkout"), QStringLiteral("O checkout de cartão não está disponível."));
    QString json;
    bool pagamento = true;
    lePedido();
    // The link goes only after the void: without it nothing is owed any more.
    if (!campo("ID_LINK").isEmpty()) {
        QString numero = campo("ORDER_NUMBER_LINK");
        // On a retry the checkout says first whether an earlier void went
        // through (its reply step records the payment's state on the order):
        // a void is never sent twice.
        if (numero.isEmpty() || retomada) {
            const QString resposta = checkout->ConsultarPagamentoIDLink(pedido, json);
            if (resposta != u"OK") return pendente(QStringLiteral("ConsultarPagamentoIDLink"), resposta);
            try {
                // The reply is parsed just when the order holds no number of its own. With a
                // stored number, the query serves to refresh the payment's state.
                if (numero.isEmpty()) numero = membroJson(json, QStringLiteral("orderNumber"));
            } catch (const net::JsonError& e) {
                return pendente(QStringLiteral("ConsultarPagamentoIDLink"), e.message());
            }
            // Read again because the query may have changed the row; the CARTAO_SITUACAO test
            // below must see the new state.
            lePedido();
        }
        pagamento = !numero.isEmpty();
        // CARTAO_SITUACAO is the payment's state, separate from the order's SITUACAO. Suppose the
        // void succeeded but deleting the link failed: on the retry the query records C, this step
        // is skipped and the link deletion alone is repeated.
        if (pagamento && campo("CARTAO_SITUACAO") != u"C") {
            const QString resposta = checkout->CancelarTransacao(pedido, json);
            if (resposta != u"OK") return pendente(QStringLiteral("CancelarTransacao"), resposta);
        }
        const QString resposta = checkout->ExcluirLinkPagamento(pedido, json);
        if (resposta != u"OK") return pendente(QStringLiteral("ExcluirLinkPagamento"), resposta);
    }
    db::Query feito(DataBaseName());
    feito.sql().setText(QString::fromUtf8(kSqlEstornoFeito));
    feito.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(SequencialPedido);
    feito.execSql();
    ui::Dialogs::messageDlg(pagamento ? QStringLiteral("Pedido cancelado. O pagamento no cartão foi estornado e o link "
                                                       "de pagamento excluído na Cielo.")
                                      : QStringLiteral("Pedido cancelado. Não havia pagamento no cartão a estornar; o "
                                                       "link de pagamento foi excluído na Cielo."),
                            ui::mtInformation, ui::mbOK);
    return true;
}

} // namespace zelta
