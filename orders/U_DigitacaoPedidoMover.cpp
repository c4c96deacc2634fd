#include "orders/U_DigitacaoPedidoMover.h"

#include "orders/U_DigitacaoPedido.h"

#include "frame/U_ZELTA.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace zelta {

namespace {

// The user's companies the order may go to: every permitted one but its own.
const char* const kSqlEmpresasDestino = R"(SELECT E.CODIGO_EMPRESA,
       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL
  FROM ZELTA_FIS.EMPRESA E, ZELTA.EMPRESAS_PERMITIDAS EP
 WHERE EP.CODIGO_EMPRESA = E.CODIGO_EMPRESA
   AND E.CODIGO_EMPRESA <> :CODIGO_EMPRESA_ORIGEM
 ORDER BY 2)";

const char* const kSqlMover =
    " BEGIN "
    "   ZELTA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, "
    ":CODIGO_EMPRESA_DESTINO); "
    "   COMMIT;  "
    " END;       ";

} // namespace

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(TF_DigitacaoPedido* navegador)
    : TF_Single_Form5(navegador),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa),
      navegador_(navegador) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoMover"));
    setCaption(QStringLiteral("Mover Pedido"));
    Q_Empresa.sql().setText(QString::fromUtf8(kSqlEmpresasDestino));

    gbPedidoOrigem = new QGroupBox(QStringLiteral("Pedido Origem"), this);
    gbPedidoOrigem->setObjectName(QStringLiteral("gbPedidoOrigem"));
    auto* g = new QGridLayout(gbPedidoOrigem);
    const struct {
        QLabel* TF_DigitacaoPedidoMover::*membro;
        const char* nome;
        const char* rotulo;
    } kCampos[] = {
        {&TF_DigitacaoPedidoMover::txtEmpresa, "txtEmpresa", "Empresa"},
        {&TF_DigitacaoPedidoMover::txtPedido, "txtPedido", "Pedido"},
        {&TF_DigitacaoPedidoMover::txtAgente, "txtAgente", "Agente"},
        {&TF_DigitacaoPedidoMover::txtCliente, "txtCliente", "Cliente"},
        {&TF_DigitacaoPedidoMover::txtCategoria, "txtCategoria", "Categoria"},
        {&TF_DigitacaoPedidoMover::txtTotalPedido, "txtTotalPedido", "Total Pedido"},
    };
    int linha = 0;
    for (const auto& c : kCampos) {
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo) + QLatin1Char(':'), gbPedidoOrigem), linha, 0);
        auto* valor = new QLabel(gbPedidoOrigem);
        valor->setObjectName(QString::fromLatin1(c.nome));
        this->*c.membro = valor;
        g->addWidget(valor, linha++, 1);
    }
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(gbPedidoOrigem);
    auto* destino = new QHBoxLayout;
    destino->addWidget(new QLabel(QStringLiteral("Empresa Destino"), this));
    ComboEmpresa = new ui::DBLookupComboBox(QStringLiteral("ComboEmpresa"), this);
    ComboEmpresa->keyField = QStringLiteral("CODIGO_EMPRESA");
    ComboEmpresa->listField = QStringLiteral("RAZAO_SOCIAL");
    ComboEmpresa->setListSource(&DS_Empresa);
    destino->addWidget(ComboEmpresa, 1);
    ClientLayout()->addLayout(destino);
    ClientLayout()->addStretch(1);

    B_Confirmar = AdicionaBotao(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"));
    ui::setTag(B_Confirmar, 1);
    ui::setTag(B_Sair, 2);
    ToolBar1->arrangeByTag();
    ui::bindClick(B_Confirmar, this, [this](QObject*) { B_ConfirmarClick(); });
    resize(520, 300);
    fireCreate();
}

void TF_DigitacaoPedidoMover::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    MostraPedidoOrigem();
    Q_Empresa.close();
    Q_Empresa.paramByName(QStringLiteral("CODIGO_EMPRESA_ORIGEM"))
        .setValue(navegador_->MainTable.fieldByName("CODIGO_EMPRESA").value());
    Q_Empresa.open();
    ComboEmpresa->reloadList();
    ComboEmpresa->setKeyValue(Q_Empresa.isEmpty() ? QVariant() : Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
}

void TF_DigitacaoPedidoMover::MostraPedidoOrigem() {
    db::Query& p = navegador_->MainTable;
    const auto texto = [&p](const char* campo) { return p.fieldByName(QString::fromLatin1(campo)).asString(); };
    const auto par = [&](const char* codigo, const char* nome) {
        return texto(codigo) + QStringLiteral(" - ") + texto(nome);
    };
    const QString razao =
        db::Query::scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA "
                                         " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                          {{QStringLiteral("CODIGO_EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()}}, QString(),
                          DataBaseName())
            .toString();
    txtEmpresa->setText(texto("CODIGO_EMPRESA") + QStringLiteral(" - ") + razao);
    txtPedido->setText(texto("NUMERO_PEDIDO"));
    txtAgente->setText(par("CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE"));
    txtCliente->setText(par("CODIGO_ENTIDADE_CLIENTE", "NOME_FANTASIA_CLIENTE"));
    txtCategoria->setText(par("SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA"));
    const db::Field& total = p.fieldByName("VALOR_TOTAL_GRID");
    txtTotalPedido->setText(total.isNull() ? QString()
                                           : ui::valueText(ui::ValueKind::Money, total.asDecimal()));
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick() {
    db::Query& p = navegador_->MainTable;
    const QVariant destino = ComboEmpresa->keyValue();
    if (!destino.isValid() || destino.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe a Empresa Destino!"), ui::mtWarning, ui::mbOK);
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("O Pedido ") + p.fieldByName("NUMERO_PEDIDO").asString() +
                                    QStringLiteral(" será cancelado na Empresa ") +
                                    p.fieldByName("CODIGO_EMPRESA").asString() +
                                    QStringLiteral(" e será movido para a Empresa ") + destino.toString() +
                                    QStringLiteral(". Confirma a operação?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    db::Query move(DataBaseName());
    move.sql().setText(QString::fromUtf8(kSqlMover));
    move.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")).setValue(p.fieldByName("SEQUENCIAL_PEDIDO").value());
    move.paramByName(QStringLiteral("CODIGO_EMPRESA_DESTINO")).setValue(destino);
    move.execSql();
    setModalResult(ui::mrOk);
    close();
}

} // namespace zelta
