/*
 * Shows the orders of one load in a read-only grid. The constructor stores the SQL and chains
 * grid, DS_Pedido and Q_Pedido together, but does not open the query: the load number is a bind
 * parameter, so it has to be set first.
 */
#include "billing/U_Faturamento_Detalhe.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(QWidget* owner)
    : TF_Single_Form(owner), Q_Pedido(DataBaseName(), QStringLiteral("Q_Pedido")) {
    setObjectName(QStringLiteral("F_Faturamento_Detalhe"));
    setCaption(QStringLiteral("Detalhe do Romaneio"));
    // VALOR multiplies the price by the weight for unit type 'P' and by the quantity otherwise,
    // rounding each item before the sum: two items of 1.5 x 3.33 give 5.00 + 5.00 = 10.00, not
    // 9.99. Cancelled items count in neither total, and an order without items shows 0. NOTA_SAIDA
    // is the highest note outside situations C and R, or null. The outer join keeps orders whose
    // customer row is missing.
    Q_Pedido.sql().setText(QStringLiteral(
        "SELECT /*PRG# 4405*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.ORDEM_CARREGAMENTO, P.CODIGO_CLIENTE, "
        "       NVL(C.RAZAO_SOCIAL, C.NOME) RAZAO_SOCIAL, C.UF, "
        "       DECODE(P.SITUACAO, 'E', 'Pendente', 'L', 'Liberado', 'A', 'Aprovado', 'F', 'Faturado', 'C', 'Cancelado', "
        "              P.SITUACAO) SITUACAO, "
        "       (SELECT NVL(SUM(I.QUANTIDADE_PESO), 0) FROM ZELTA_VEN.ITEM_PEDIDO I "
        "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(I.CANCELADO, 0) = 0) PESO, "
        "       (SELECT NVL(SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', NVL(I.QUANTIDADE_PESO, 0), NVL(I.QUANTIDADE, 0)) "
        "                         * NVL(I.VALOR_UNITARIO, 0), 2)), 0) FROM ZELTA_VEN.ITEM_PEDIDO I "
        "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(I.CANCELADO, 0) = 0) VALOR, "
        "       (SELECT MAX(N.NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "           AND N.SITUACAO NOT IN ('C', 'R')) NOTA_SAIDA "
        "  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C "
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND C.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE "
        " ORDER BY P.ORDEM_CARREGAMENTO, P.NUMERO_PEDIDO"));
    gridPedido = new ui::DataGrid(QStringLiteral("gridPedido"), this);
    gridPedido->setReadOnly(true);
    gridPedido->setDataSource(&DS_Pedido);
    // The second argument of each column must match a column name or alias of the SELECT above.
    gridPedido->addColumn(QStringLiteral("colOrdem"), QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("Ordem"), 50);
    gridPedido->addColumn(QStringLiteral("colPedido"), QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 80);
    gridPedido->addColumn(QStringLiteral("colCliente"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 70);
    gridPedido->addColumn(QStringLiteral("colRazao"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 240);
    gridPedido->addColumn(QStringLiteral("colUF"), QStringLiteral("UF"), QStringLiteral("UF"), 40);
    gridPedido->addColumn(QStringLiteral("colPeso"), QStringLiteral("PESO"), QStringLiteral("Peso"), 90);
    gridPedido->addColumn(QStringLiteral("colValor"), QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    gridPedido->addColumn(QStringLiteral("colSituacao"), QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 90);
    gridPedido->addColumn(QStringLiteral("colNota"), QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 80);
    ClientLayout()->addWidget(gridPedido, 1);
    resize(900, 420);
    // Comes last, so whatever it triggers finds the query and grid already set up.
    fireCreate();
}

} // namespace zelta
