#include "orders/U_DigitacaoPedidoCancelamento.h"

#include "frame/U_CheckoutPedido.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"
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
    if (v.isDouble()) return QString::number(v.toDouble(), 'f', 0);
    return QString();
}

// Motive 1 is the one the system writes itself; 0 is the blank choice.
const char* const kSqlMotivo = R"(SELECT 0 SEQUENCIAL_MOTIVO_CANCELAMENTO, ' ' DESCRICAO FROM DUAL
UNION ALL
SELECT M.SEQUENCIAL_MOTIVO_CANCELAMENTO, M.DESCRICAO
  FROM ZELTA_VEN.MOTIVO_CANCELAMENTO M
 WHERE M.SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1
 ORDER BY 1)";

const char* const kSqlPedido = R"(SELECT P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO, E.TIPO_INTEGRACAO_API
  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.ESPECIE_COBRANCA E
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND E.ID_ESPECIE_COBRANCA (+) = P.ID_ESPECIE_COBRANCA)";

const char* const kSqlCancelar =
    " BEGIN /*PRG# 0263*/ "
    "   zelta_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, :sequencial_motivo ); "
    "   COMMIT;  "
    " END;       ";

} // namespace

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

void TF_DigitacaoPedidoCancelamento::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    Cancelou = false;
    Q_Motivo.close();
    Q_Motivo.open();
    cmbMotivo->reloadList();
    cmbMotivo->setKeyValue(0);
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick() {
    const QVariant motivo = cmbMotivo->keyValue();
    if (!motivo.isValid() || motivo.isNull() || motivo.toDouble() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"), ui::mtWarning,
                                ui::mbOK);
        throw Abort();
    }
    if (CancelaPagamentoCartao(SequencialPedido.toString())) {
        db::Query cancela(DataBaseName());
        cancela.sql().setText(QString::fromUtf8(kSqlCancelar));
        cancela.paramByName(QStringLiteral("sequencial_pedido")).setValue(SequencialPedido);
        cancela.paramByName(QStringLiteral("data")).setAsDateTime(DataHoraServidor());
        cancela.paramByName(QStringLiteral("sequencial_motivo")).setValue(motivo);
        cancela.execSql();
        Cancelou = true;
    }
    setModalResult(Cancelou ? ui::mrOk : ui::mrCancel);
    close();
}

bool TF_DigitacaoPedidoCancelamento::CancelaPagamentoCartao(const QString& pedido) {
    Q_Pedido.close();
    Q_Pedido.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    Q_Pedido.open();
    if (Q_Pedido.isEmpty() || Q_Pedido.fieldByName("TIPO").asString() != u"CT") return true;
    // Only the checkout integration can void a card payment; another kind keeps the order, and the clerk is told why.
    if (Q_Pedido.fieldByName("TIPO_INTEGRACAO_API").asInteger() != 1) {
        ui::Dialogs::messageDlg(
            QStringLiteral("O pedido não foi cancelado: a espécie de cobrança do pedido é um cartão "
                           "de outra integração, cujo pagamento não pode ser estornado por aqui."),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    if (Q_Pedido.fieldByName("ID_LINK").asString().trimmed().isEmpty()) return true;
    std::unique_ptr<ICheckoutPedido> checkout = NovoCheckoutPedido();
    if (!checkout) {
        ui::Dialogs::messageDlg(QStringLiteral("O checkout de cartão não está disponível; o pedido não foi cancelado."),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    // The order is cancelled only when the payment is voided and its link deleted: any other answer keeps it.
    const auto recusa = [](const QString& etapa, const QString& resposta) {
        ui::Dialogs::messageDlg(etapa + u'\r' + resposta, ui::mtError, ui::mbOK);
        return false;
    };
    QString json;
    QString numero = Q_Pedido.fieldByName("ORDER_NUMBER_LINK").asString().trimmed();
    if (numero.isEmpty()) {
        const QString resposta = checkout->ConsultarPagamentoIDLink(pedido, json);
        if (resposta != u"OK")
            return recusa(QStringLiteral("Erro cancelamento Cielo (ConsultarPagamentoIDLink) "), resposta);
        try {
            numero = membroJson(json, QStringLiteral("orderNumber"));
        } catch (const net::JsonError& e) {
            return recusa(QStringLiteral("Erro cancelamento Cielo (ConsultarPagamentoIDLink) "), e.message());
        }
    }
    if (!numero.isEmpty()) {
        const QString resposta = checkout->CancelarTransacao(pedido, json);
        if (resposta != u"OK") return recusa(QStringLiteral("Erro cancelamento Cielo (CancelarTransacao) "), resposta);
    }
    const QString resposta = checkout->ExcluirLinkPagamento(pedido, json);
    if (resposta != u"OK") return recusa(QStringLiteral("Erro cancelamento Cielo(ExcluirLinkPagamento) "), resposta);
    return true;
}

} // namespace zelta
