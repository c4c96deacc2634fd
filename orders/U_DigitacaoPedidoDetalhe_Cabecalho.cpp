// The order header's freight mode and charge, the default collection species
// of a customer, the species check on activation, the tax-registry box switch,
// the header panel heights and the credit-request button.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>

namespace zelta {

namespace {
bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }
} // namespace

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp() {
    db::Query& pedido = Pedido();
    const int modalidade = Campo("CODIGO_MODALIDADE_FRETE").toInt();
    if (modalidade != 0 && modalidade != 3) {
        chkCobrarFrete->setChecked(false);
        chkCobrarFrete->setEnabled(false);
        if (editando(pedido)) pedido.fieldByName("COBRAR_FRETE_VENDA").setValue(0);
    } else {
        chkCobrarFrete->setEnabled(Campo("FECHADO").toInt() == 0);
    }
    cxDBCheckBox1PropertiesChange();
}

void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange() {
    db::Query& pedido = Pedido();
    const bool cobrar = Campo("COBRAR_FRETE_VENDA").toInt() == 1;
    if (!cobrar) {
        edtValorFrete->setDataReadOnly(true);
        edtValorFrete->setStyleSheet(QStringLiteral("background-color: palette(button)"));
        if (editando(pedido) && Campo("VALOR_FRETE").toDouble() > 0)
            pedido.fieldByName("VALOR_FRETE").setValue(0);
    } else if (Campo("FECHADO").toInt() == 0) {
        edtValorFrete->setDataReadOnly(false);
        edtValorFrete->setStyleSheet(QStringLiteral("background-color: white"));
    }
}

void TF_DigitacaoPedidoDetalhe::buscaModalidadeFretePadrao() {
    db::Query& pedido = Pedido();
    Q_ModalidadePadrao.open({{QStringLiteral("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")},
                             {QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")}});
    dblkModalidadeFrete->reloadList();
    if (Q_ModalidadePadrao.isEmpty() || pedido.state() != db::State::Insert) return;
    Q_ModalidadePadrao.first();
    const QVariant modalidade = Q_ModalidadePadrao.fieldByName("CODIGO_MODALIDADE_FRETE").value();
    const bool cobrar = Q_ModalidadePadrao.fieldByName("COBRAR_FRETE_VENDA").asInteger() == 1;
    dblkModalidadeFrete->setKeyValue(modalidade);
    pedido.fieldByName("CODIGO_MODALIDADE_FRETE").setValue(modalidade);
    dblkModalidadeFreteCloseUp();
    if (chkCobrarFrete->isEnabled() || !chkCobrarFrete->dataLink().readOnly()) {
        pedido.fieldByName("COBRAR_FRETE_VENDA").setValue(cobrar ? 1 : 0);
        chkCobrarFrete->setChecked(cobrar);
        cxDBCheckBox1PropertiesChange();
    }
}

double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente,
                                                             double codigoCategoria, double sequencialCondicaoPagamento) {
    double candidato = db::Query::scalar(QStringLiteral(
        "SELECT E.ID_ESPECIE_COBRANCA FROM ZELTA_FIN.ESPECIE_COBRANCA E, ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE EC "
        " WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND EC.CODIGO_CLIENTE = :CLIENTE "
        "   AND ZELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, :CONDICAO) = 1 "
        " ORDER BY NVL(EC.PADRAO, 0) DESC"),
        {{QStringLiteral("CLIENTE"), codigoCliente}, {QStringLiteral("CONDICAO"), sequencialCondicaoPagamento}}, 0)
                           .toDouble();
    if (candidato == 0)
        candidato = db::Query::scalar(QStringLiteral(
            "SELECT NVL(P.ID_ESPECIE_COBRANCA, 0) FROM ZELTA_VEN.PEDIDO P "
            " WHERE P.CODIGO_CLIENTE = :CLIENTE AND P.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND P.SITUACAO = 'F' "
            "   AND P.CODIGO_EMPRESA = :EMPRESA "
            "   AND P.DATA_CRIACAO = (SELECT MAX(P2.DATA_CRIACAO) FROM ZELTA_VEN.PEDIDO P2 "
            "                          WHERE P2.CODIGO_CLIENTE = :CLIENTE AND P2.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
            "                            AND P2.SITUACAO = 'F' AND P2.CODIGO_EMPRESA = :EMPRESA)"),
            {{QStringLiteral("CLIENTE"), codigoCliente},
             {QStringLiteral("CATEGORIA"), codigoCategoria},
             {QStringLiteral("EMPRESA"), codigoEmpresa}},
            0)
                        .toDouble();
    if (candidato != 0) return candidato;
    return db::Query::scalar(QStringLiteral("SELECT ID_ESPECIE_COBRANCA_PADRAO FROM ZELTA_VEN.PARAMETROS "
                                            " WHERE CODIGO_EMPRESA = :EMPRESA"),
                             {{QStringLiteral("EMPRESA"), codigoEmpresa}}, 0)
        .toDouble();
}

void TF_DigitacaoPedidoDetalhe::FormActivate(QObject* sender) {
    TF_DetailGrid5::FormActivate(sender);
    if (!MainTable || Pedido().state() == db::State::Insert) return;
    const int busca = db::Query::scalar(QStringLiteral("SELECT NVL(BUSCA_ESPECIE_COBRANCA_VENDA, 0) FROM ZELTA_VEN.PARAMETROS "
                                                       " WHERE CODIGO_EMPRESA = :EMPRESA"),
                                        {{QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")}}, 0)
                          .toInt();
    if (busca != 0) return;
    const QVariant cliente = DBEdit4->text().trimmed().toDouble();
    const QVariant especie = DBEdit11->text().trimmed().toDouble();
    const int especiesCliente =
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"),
                          {{QStringLiteral("CLIENTE"), cliente}}, 0)
            .toInt();
    const int encontrado =
        especiesCliente == 0
            ? db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES "
                                               " WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE AND ID_ESPECIE_COBRANCA = :ESPECIE"),
                                {{QStringLiteral("REPRESENTANTE"), DBEdit1->text().trimmed().toDouble()},
                                 {QStringLiteral("ESPECIE"), especie}},
                                0)
                  .toInt()
            : db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE "
                                               " WHERE CODIGO_CLIENTE = :CLIENTE AND ID_ESPECIE_COBRANCA = :ESPECIE"),
                                {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("ESPECIE"), especie}}, 0)
                  .toInt();
    if (encontrado > 0) return;
    ui::Dialogs::messageDlg(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"), ui::mtError, ui::mbOK);
    DBEdit11->setEnabled(true);
    DBEdit11->setReadOnly(false);
    DBEdit11->setStyleSheet(QStringLiteral("background-color: white"));
    B_EspecieCobranca->setEnabled(true);
    if (DBEdit11->isVisible()) DBEdit11->setFocus();
    throw Abort();
}

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) {
    if (categoriaPedido == 0) return true;
    return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                                            " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
                                            "   AND NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1"),
                             {{QStringLiteral("CATEGORIA"), categoriaPedido}}, 0)
               .toInt() > 0;
}

void TF_DigitacaoPedidoDetalhe::ajustaAlturaPaineis() {
    // The parts (category, return note, delivery date) are rows of the panel's grid: its own
    // height is the sum of the visible ones. Summing every control of those rows made the header
    // twice as tall as its fields and the window taller than the screen.
    int altura = pnlCategoriaTabela->layout()->sizeHint().height();
    if (!gbConsultaSefaz->isHidden() && altura < 170) altura = 170;
    pnlCategoriaTabela->setMinimumHeight(altura);
    // The header's grid holds its visible panels the same way, so its height follows theirs.
    pnlCabecalho->setMinimumHeight(0);
    pnlCabecalho->updateGeometry();
    QCoreApplication::processEvents();
}

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick() {
    if (Campo("CODIGO_ENTIDADE_CLIENTE").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("É Necessário Selecionar um Cliente Para Solicitar Crédito"), ui::mtInformation,
                                ui::mbOK);
        if (DBEdit4->isVisible()) DBEdit4->setFocus();
        throw Abort();
    }
    SolicitaCreditoPedido(Campo("CODIGO_CLIENTE").toDouble());
}

} // namespace zelta
