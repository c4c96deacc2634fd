/*
 * Lists the orders of a load together with those of the loads it is master of, and can send a
 * shipped order back to dispatch. The factory binds the load number and opens the query; from then
 * on each scroll decides whether the button is enabled for the current row. A click writes
 * EXPEDIDO = 0 only if the order still has the situation and shipping flag the list read, then
 * reopens the list on the same order. The factory has to run after the constructor has hooked the
 * scroll event, so that the first row already sets the button.
 */
#include "shipping/U_Faturamento_Detalhe.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

namespace zelta {

namespace {

// The outer joins keep an order in the list even when its customer or representative record is
// missing. SITUACAO is selected raw beside its decoded text because the button rules compare the
// letter, while the grid shows the text.
const char* const kPedidos = R"(SELECT /*PRG# 4405*/ P.SEQUENCIAL_ROMANEIO, P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ORDEM_CARREGAMENTO,
       P.DATA_EMISSAO, P.DATA_CHEGADA, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL, P.CODIGO_REPRESENTANTE,
       R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO, P.EXPEDIDO,
       DECODE(P.SITUACAO, 'A', 'ABERTO', 'E', 'EXPEDIDO', 'F', 'FATURADO', 'C', 'CANCELADO', '') SITUACAO_PEDIDO
  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C, ZELTA_FIN.REPRESENTANTE R
 WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT RO.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO RO
                                  WHERE RO.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
                                     OR RO.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO)
   AND C.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE
   AND R.CODIGO_REPRESENTANTE (+) = P.CODIGO_REPRESENTANTE
 ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO)";

} // namespace

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(QWidget* owner)
    : TF_Single_Form(owner), Q_Pedido(DataBaseName(), QStringLiteral("Q_Pedido")) {
    setObjectName(QStringLiteral("F_Faturamento_Detalhe"));
    setCaption(QStringLiteral("Detalhe do Romaneio"));
    Q_Pedido.sql().setText(QString::fromLatin1(kPedidos));
    B_VoltarExpedicao = AdicionaBotao(QStringLiteral("B_VoltarExpedicao"), QStringLiteral("&Voltar para Expedição"),
                                      QStringLiteral("Continuar Expedição"));
    gridPedido = new ui::DataGrid(QStringLiteral("gridPedido"), this);
    gridPedido->setReadOnly(true);
    gridPedido->setDataSource(&DS_Pedido);
    static const ui::ColumnSpec colunas[] = {
        {"colRomaneio", "SEQUENCIAL_ROMANEIO", "Romaneio", 70},  {"colPedido", "NUMERO_PEDIDO", "Número Pedido", 90},
        {"colSequencia", "ORDEM_CARREGAMENTO", "Sequência", 70}, {"colEmissao", "DATA_EMISSAO", "Data Emissão", 90},
        {"colChegada", "DATA_CHEGADA", "Data Chegada", 90},      {"colCliente", "CODIGO_CLIENTE", "Cliente", 70},
        {"colRazao", "RAZAO_SOCIAL", "Razão Social", 220},       {"colAgente", "CODIGO_REPRESENTANTE", "Agente", 60},
        {"colRazaoAgente", "RAZAO_SOCIAL_REPRESENTANTE", "Razão Social", 180},
        {"colSituacao", "SITUACAO_PEDIDO", "Situação", 90},
    };
    gridPedido->addColumns(colunas);
    ClientLayout()->addWidget(gridPedido, 1);

    Q_Pedido.afterScroll = [this](db::DataSet& d) { Q_PedidoAfterScroll(d); };
    ui::bindClick(B_VoltarExpedicao, this, &TF_Faturamento_Detalhe::B_VoltarExpedicaoClick);
    resize(1000, 420);
    // Comes last because FormCreate works on B_VoltarExpedicao, which has to exist by then.
    fireCreate();
}

void TF_Faturamento_Detalhe::FormCreate(QObject* sender) {
    TF_Single_Form::FormCreate(sender);
    v_forma_faturamento = LeConfiguracao(QStringLiteral("FORMA_FATURAMENTO")).toString();
    B_VoltarExpedicao->setVisible(v_forma_faturamento == QLatin1String("P"));
    // Starts disabled; only a scroll onto a suitable row enables it.
    B_VoltarExpedicao->setEnabled(false);
}

void TF_Faturamento_Detalhe::Q_PedidoAfterScroll(db::DataSet& d) {
    // isVisibleTo asks whether the button would show once its window does. A plain isVisible would
    // be false while the factory opens the list before the form is shown, and the first row would
    // leave the button disabled.
    if (!B_VoltarExpedicao->isVisibleTo(this)) return;
    B_VoltarExpedicao->setEnabled(!d.isEmpty() && d.fieldByName("SITUACAO").asString() != QLatin1String("C") &&
                                  d.fieldByName("EXPEDIDO").asInteger() != 0);
}

void TF_Faturamento_Detalhe::B_VoltarExpedicaoClick(QObject*) {
    if (!B_VoltarExpedicao->isEnabled() || !Q_Pedido.active() || Q_Pedido.isEmpty()) return;
    // A billed order keeps the button enabled on purpose: the scroll rule excludes only "C", and
    // the click explains here that the billing must be undone first.
    if (Q_Pedido.fieldByName("SITUACAO").asString() == QLatin1String("F")) {
        ui::Dialogs::messageDlg(
            QStringLiteral("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!"),
            ui::mtInformation, ui::mbOK);
        return;
    }
    // Copied before the query is closed, since the current row is gone after that and locate needs
    // the key to return to it.
    const QVariant pedido = Q_Pedido.fieldByName("SEQUENCIAL_PEDIDO").value();
    {
        db::Query q(DataBaseName());
        db::Transaction transacao(q.database());
        // The order only as the list read it: one another clerk billed or
        // sent back meanwhile stays as that clerk left it.
        q.sql().setText(QStringLiteral(
            "UPDATE /*PRG #7843*/ ZELTA_VEN.PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
            "   AND NVL(SITUACAO, ' ') = NVL(:SITUACAO_LIDA, ' ') AND NVL(EXPEDIDO, 0) = NVL(:EXPEDIDO_LIDO, 0)"));
        q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        // oldValue gives what the list read from the database. Read as 'A' and 1, the order
        // matches only while it is still 'A' and 1; if another clerk has set EXPEDIDO to 0, 0 = 1
        // fails and no row is updated. The NVL on both sides lets a null match a null.
        q.paramByName(QStringLiteral("SITUACAO_LIDA")).setValue(Q_Pedido.fieldByName("SITUACAO").oldValue());
        q.paramByName(QStringLiteral("EXPEDIDO_LIDO")).setValue(Q_Pedido.fieldByName("EXPEDIDO").oldValue());
        q.execSql();
        // Checked before the commit, so an exception raised for an update that hit no row leaves
        // the transaction uncommitted.
        db::requireWritten(q,
                           QStringLiteral("SELECT /*PRG #7843*/ COUNT(*) FROM ZELTA_VEN.PEDIDO "
                                          " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                           {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
        transacao.commit();
    }
    // The list is read again because the row on screen still holds the old EXPEDIDO; the scroll
    // that follows sets the button anew.
    Q_Pedido.close();
    Q_Pedido.open();
    Q_Pedido.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
}

ui::Form* CriaDetalhePedidosRomaneio(QWidget* owner, double romaneio) {
    auto* detalhe = new TF_Faturamento_Detalhe(owner);
    detalhe->Q_Pedido.close();
    // The SQL uses this parameter twice, once for the load itself and once for the loads that name
    // it as master; binding by name serves both.
    detalhe->Q_Pedido.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
    detalhe->Q_Pedido.open();
    return detalhe;
}

} // namespace zelta
