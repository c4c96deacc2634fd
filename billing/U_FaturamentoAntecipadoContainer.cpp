/*
 * Lets the clerk pick one outgoing invoice that is not yet tied to a load and whose customer has
 * an order on the given load. The list is read once, in the constructor, and confirming stores the
 * current row's key in SequencialNotaFiscalAntecipada.
 */
#include "billing/U_FaturamentoAntecipadoContainer.h"

#include "billing/U_Faturamento.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(QWidget* owner, double romaneio)
    : TFilter(owner), Q_NotasAntecipadas(DataBaseName(), QStringLiteral("Q_NotasAntecipadas")) {
    setObjectName(QStringLiteral("F_FaturamentoAntecipadoContainer"));
    setCaption(QStringLiteral("Faturamento Antecipado"));
    // The IN subquery keeps a customer with three orders on the load from listing each invoice
    // three times, as a join to PEDIDO would. Only orders carrying this exact load number count,
    // and the newest issue date comes first, so the cursor starts there.
    Q_NotasAntecipadas.sql().setText(QStringLiteral(
        "SELECT /*PRG# 4405*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL, N.CODIGO_CLIENTE, "
        "       NVL(C.RAZAO_SOCIAL, C.NOME) RAZAO_SOCIAL "
        "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C "
        " WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND N.SITUACAO = 'I' AND N.SEQUENCIAL_ROMANEIO IS NULL "
        "   AND N.CODIGO_CLIENTE IN (SELECT P.CODIGO_CLIENTE FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO) "
        " ORDER BY N.DATA_EMISSAO DESC, N.NOTA_SAIDA DESC"));
    grdNotas = new ui::DataGrid(QStringLiteral("grdNotas"), this);
    grdNotas->setReadOnly(true);
    grdNotas->setDataSource(&DS_NotasAntecipadas);
    grdNotas->addColumn(QStringLiteral("colNota"), QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 80);
    grdNotas->addColumn(QStringLiteral("colSerie"), QStringLiteral("SERIE"), QStringLiteral("Série"), 50);
    grdNotas->addColumn(QStringLiteral("colEmissao"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 90);
    grdNotas->addColumn(QStringLiteral("colCliente"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cliente"), 240);
    grdNotas->addColumn(QStringLiteral("colValor"), QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor"), 100);
    ClientLayout()->addWidget(grdNotas, 1);
    Q_NotasAntecipadas.open({{QStringLiteral("ROMANEIO"), romaneio}});
    resize(640, 360);
    fireCreate();
}

void TF_FaturamentoAntecipadoContainer::B_OKClick(QObject* sender) {
    // With no rows there is no key to read, so 0 stands for "no invoice"; the dialog still closes
    // with mrOk, and that result alone does not prove a choice.
    SequencialNotaFiscalAntecipada =
        Q_NotasAntecipadas.isEmpty() ? 0 : Q_NotasAntecipadas.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    setModalResult(ui::mrOk);
    TFilter::B_OKClick(sender);
}

} // namespace zelta
