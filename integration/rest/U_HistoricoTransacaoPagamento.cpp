#include "integration/rest/U_HistoricoTransacaoPagamento.h"

#include "frame/U_CheckoutPedido.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "integration/rest/Cielo.API.Checkout.h"
#include "platform/ui/NumberText.h"

namespace zelta {

namespace {

const char* const kSqlHistorico = R"(SELECT H.ID_HISTORICO_TRANSACAO_CARTAO,
       DECODE(H.OPERACAO, 'A', 'Pré-Autorização Crédito', 'C', 'Cancelamento', 'P', 'Consulta Pré-Autorização',
              'F', 'Consulta Faturamento', 'V', 'Captura de Valor', H.OPERACAO) OPERACAO,
       H.DATA, H.DATA_EVENTO, H.VIGENCIA_AUTORIZACAO, H.VALOR,
       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado', 6, 'Não Finalizado',
              7, 'Autorizado', 'Chargeback') STATUS,
       M.SIGNIFICADO MOTIVO
  FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO H, ZELTA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M
 WHERE M.CODIGO_RESPOSTA(+) = H.MOTIVO
   AND H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY H.DATA, H.DATA_EVENTO)";

// The order window's checkout: this library's card checkout and history window.
class CheckoutPedidoCielo : public ICheckoutPedido {
public:
    QString CriarLinkPagamento(const QString& idPedido, QString& json) override {
        return TCieloCheckout().CriarLinkPagamento(idPedido, json);
    }
    QString ExcluirLinkPagamento(const QString& idPedido, QString& json) override {
        return TCieloCheckout().ExcluirLinkPagamento(idPedido, json);
    }
    QString ConsultarPagamentoIDLink(const QString& idPedido, QString& json) override {
        return TCieloCheckout().ConsultarPagamentoIDLink(idPedido, json);
    }
    QString CancelarTransacao(const QString& idPedido, QString& json) override {
        return TCieloCheckout().CancelarTransacao(idPedido, json);
    }
    void MostraHistoricoTransacoes(QWidget* owner, double sequencialPedido) override {
        auto* janela = new TF_HistoricoTransacaoPagamento(owner);
        janela->SetSequencialPedido(sequencialPedido);
        janela->showModal();
        janela->free();
    }
};

} // namespace

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(QWidget* owner)
    : TF_Single_Form5(owner), Q_Historico(DataBaseName(), QStringLiteral("Q_Historico")),
      DS_Historico(QStringLiteral("DS_Historico"), &Q_Historico) {
    setObjectName(QStringLiteral("F_HistoricoTransacaoPagamento"));
    setCaption(QStringLiteral("Histórico Transação Pagamento"));
    Q_Historico.sql().setText(QString::fromUtf8(kSqlHistorico));
    cxGridHistorico = new ui::DataGrid(QStringLiteral("cxGridHistorico"), this);
    cxGridHistorico->setReadOnly(true);
    cxGridHistorico->setStyles(EstiloGrade());
    const std::pair<const char*, const char*> colunas[] = {
        {"OPERACAO", "Operação"}, {"DATA", "Data"},     {"DATA_EVENTO", "Data Evento"}, {"VIGENCIA_AUTORIZACAO", "Vigência"},
        {"VALOR", "Valor"},       {"STATUS", "Status"}, {"MOTIVO", "Motivo"}};
    for (const auto& [campo, titulo] : colunas)
        cxGridHistorico->addColumn(QStringLiteral("cxGridHistorico") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                                   QString::fromUtf8(titulo),
                                   qstrcmp(campo, "OPERACAO") == 0 ? 170 : qstrcmp(campo, "MOTIVO") == 0 ? 220 : 120);
    cxGridHistorico->setDataSource(&DS_Historico);
    ClientLayout()->addWidget(cxGridHistorico, 1);
    resize(900, 360);
}

void TF_HistoricoTransacaoPagamento::SetSequencialPedido(double sequencialPedido) {
    Q_Historico.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}});
    if (db::Field* f = Q_Historico.findField(QStringLiteral("VALOR"))) ui::setValueKind(*f, ui::ValueKind::Money);
}

void RegistraCheckoutPedidoCielo() {
    RegistraCheckoutPedido([] { return std::make_unique<CheckoutPedidoCielo>(); });
}

} // namespace zelta
