/*
 * Merges several loads into the lowest-numbered one among the rows under key 14 of
 * ZELTA.CLAUSULA_IN. The window lists the loads from the billing window's Q_AgruparRomaneios, and
 * after a confirmation AgrupaRomaneios moves first the orders and then the outgoing invoices
 * inside one transaction. The list shown and the key 14 rows are two separate sources, both filled
 * before the window opens, and they must describe the same loads. The registration function at the
 * end hands the billing side the factories that create the load windows.
 */
#include "shipping/U_Faturamento_Agrupar_Romaneios.h"

#include "shipping/U_FaturamentoAntecipadoContainer.h"
#include "shipping/U_Faturamento_Detalhe.h"

#include "billing/U_Faturamento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// Each order of the other loads, load by load in loading order, continues the
// target's loading order among its orders of the same situation and company;
// one block, so every order sees the numbers given before it.
const char* const kMoveOrders = R"(BEGIN /*PRG# 4405*/
  FOR P IN (SELECT PE.SEQUENCIAL_PEDIDO, PE.SEQUENCIAL_ROMANEIO, PE.SITUACAO, PE.CODIGO_EMPRESA
              FROM ZELTA_VEN.PEDIDO PE
             WHERE PE.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14)
               AND PE.SEQUENCIAL_ROMANEIO <> :DESTINO
             ORDER BY PE.SEQUENCIAL_ROMANEIO, PE.ORDEM_CARREGAMENTO, PE.SEQUENCIAL_PEDIDO) LOOP
    UPDATE ZELTA_VEN.PEDIDO X
       SET X.SEQUENCIAL_ROMANEIO_ANTERIOR = P.SEQUENCIAL_ROMANEIO,
           X.ORDEM_CARREGAMENTO = (SELECT NVL(MAX(NVL(Y.ORDEM_CARREGAMENTO, 0)), 0) + 1
                                     FROM ZELTA_VEN.PEDIDO Y
                                    WHERE Y.SEQUENCIAL_ROMANEIO = :DESTINO
                                      AND NVL(Y.SITUACAO, '#') = NVL(P.SITUACAO, '#')
                                      AND Y.CODIGO_EMPRESA = P.CODIGO_EMPRESA),
           X.SEQUENCIAL_ROMANEIO = :DESTINO
     WHERE X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO;
  END LOOP;
END;)";

} // namespace

TF_Faturamento_Agrupar_Romaneios::TF_Faturamento_Agrupar_Romaneios(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Faturamento_Agrupar_Romaneios"));
    setCaption(QStringLiteral("Agrupar Romaneios"));
    // The inherited save button becomes the merge button, so the merge runs through the
    // B_GravaClick override; creating a new record has no meaning here and both of its entry
    // points are hidden.
    B_Novo->hide();
    Novo1->setItemVisible(false);
    B_Grava->setText(QStringLiteral("&Agrupar"));
    B_Grava->setToolTip(QStringLiteral("Agrupar os romaneios no romaneio de menor número"));
    B_Sair->setText(QStringLiteral("&Cancelar"));

    grdRomaneios = new ui::DataGrid(QStringLiteral("grdRomaneios"), this);
    grdRomaneios->setReadOnly(true);
    static const ui::ColumnSpec colunas[] = {
        {"colRomaneio", "SEQUENCIAL_ROMANEIO", "Romaneio", 80},   {"colData", "DATA_ROMANEIO", "Data", 90},
        {"colPedidos", "PEDIDOS", "Pedidos", 70},                 {"colNotas", "NOTAS_FISCAIS", "Notas Fiscais", 90},
        {"colPlaca", "PLACA_VEICULO", "Placa", 80},               {"colTransportadora", "SEQUENCIAL_TRANSPORTADORA", "Transportadora", 100},
        {"colRazao", "RAZAO_SOCIAL", "Razão Social", 260},
    };
    grdRomaneios->addColumns(colunas);
    // The billing window fills the table in load order.
    if (F_Faturamento) grdRomaneios->setDataSource(&F_Faturamento->DS_AgruparRomaneios);
    ClientLayout()->addWidget(grdRomaneios, 1);
    resize(760, 320);
    fireCreate();
}

double TF_Faturamento_Agrupar_Romaneios::AgrupaRomaneios() {
    const double destino =
        db::Query::scalar(QStringLiteral("SELECT /*PRG# 4405*/ MIN(NUMERO) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14"), {}, 0).toDouble();
    if (destino <= 0) return 0;
    db::Query q(DataBaseName());
    db::Transaction transacao(q.database());
    // If the target already holds three orders of one situation and company, numbered up to 3, the
    // first order moved into that group becomes 4 and the next 5; a group the target lacks starts
    // at 1.
    q.sql().setText(QString::fromLatin1(kMoveOrders));
    q.paramByName(QStringLiteral("DESTINO")).setAsFloat(destino);
    q.execSql();
    // The invoices move under the same transaction as the orders, so a failure here skips the
    // commit of both. The target's own invoices match as well and are rewritten with the number
    // they already hold.
    db::Query notas(DataBaseName());
    notas.sql().setText(QStringLiteral("UPDATE /*PRG# 4405*/ ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :DESTINO "
                                       " WHERE SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14)"));
    notas.paramByName(QStringLiteral("DESTINO")).setAsFloat(destino);
    notas.execSql();
    transacao.commit();
    return destino;
}

void TF_Faturamento_Agrupar_Romaneios::B_GravaClick(QObject*) {
    // Nothing is asked or moved while the billing window is absent or its list is closed or empty.
    if (!F_Faturamento || !F_Faturamento->Q_AgruparRomaneios.active() || F_Faturamento->Q_AgruparRomaneios.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // An exception from the merge skips the lines below, so the window stays open and no mrOk is
    // reported.
    AgrupaRomaneios();
    setModalResult(ui::mrOk);
    close();
}

void RegistraJanelasRomaneioShipping() {
    RegistraDetalhePedidosRomaneio(&CriaDetalhePedidosRomaneio);
    RegistraAgruparRomaneios([](QWidget* owner) -> ui::Form* { return new TF_Faturamento_Agrupar_Romaneios(owner); });
    RegistraFaturamentoAntecipadoContainer(&CriaFaturamentoAntecipadoContainer);
}

} // namespace zelta
