// The load-detail form, the freight of the load: the "Frete" page, the
// per-order grids of the manual and the automatic calculation, the price data
// of the carrier, the closing and reopening of the freight, the ICMS retained
// on interstate orders and the supervised alteration of the freight values.
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include "billing/U_Faturamento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>
#include <vector>

namespace zelta {

namespace {

// Callers both read and write through the returned reference. A column that may be absent from the
// data set is looked up with findField and a null test instead, as TipoFreteRomaneio does.
db::Field& campo(db::DataSet& d, const char* nome) { return d.fieldByName(nome); }

// A null data set counts as not being edited. The usual "if (!editando(MainTable))
// MainTable->edit()" therefore still calls through a null pointer unless the caller has checked
// MainTable first.
bool editando(const db::DataSet* d) { return d && (d->state() == db::State::Edit || d->state() == db::State::Insert); }

// Gross weight of the items of the orders in `filtro` (packaging added to
// what is billed when the item has no gross weight; not for bone-in meat).
QString pesoBruto(const QString& filtro) {
    // Returns a scalar subquery in parentheses, to be embedded in a larger SELECT; the filter must
    // be written against the alias PB. A stored gross weight wins. Otherwise an item billed at 100
    // with packaging of 0.02 per unit counts 100 + 0.02 * 100 = 102, or just 100 when its
    // classification is 'CCO'. The product is outer joined, so an item without one still counts,
    // and no items at all give 0 rather than null.
    return QStringLiteral("(SELECT NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_FATURAR, 0) + "
                          "        DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0, NVL(PR.PESO_EMBALAGEM, 0) * NVL(I.QUANTIDADE_FATURAR, 0)))), 0) "
                          "   FROM ZELTA_VEN.PEDIDO PB, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
                          "  WHERE %1 AND I.SEQUENCIAL_PEDIDO = PB.SEQUENCIAL_PEDIDO "
                          "    AND PR.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO)")
        .arg(filtro);
}

// One row per order of the load with its share of the freight: while the
// load is within the vehicle's capacity the whole capacity is paid at the
// order's rate and shared by gross weight, above it each order pays its rate
// on its own weight; the database rounds (halves away from zero).
// The columns each freight grid writes, as its SELECT reads them.
const QStringList kColunasPedidoFrete = {QStringLiteral("NVL(DESPESA_ADICIONAL, 0) DESPESA_ADICIONAL"),
                                         QStringLiteral("VALOR_FRETE"),
                                         QStringLiteral("NVL(RATEIO_FRETE, 1) RATEIO_FRETE"),
                                         QStringLiteral("FRETE_VALOR_SERVICO_RETENCAO"),
                                         QStringLiteral("FRETE_BASE_ICMS_RETENCAO"),
                                         QStringLiteral("FRETE_ALIQUOTA_ICMS_RETENCAO"),
                                         QStringLiteral("FRETE_VALOR_ICMS_RETENCAO"),
                                         QStringLiteral("FRETE_CFOP_RETENCAO")};
// Must list the same columns as the SET clause of Upd_FretePedidoAutomatico, each written as
// sqlPedidoFrete reads it. RATEIO_FRETE carries its NVL because the grid shows a stored null as 1;
// compared bare, an untouched null would look like another clerk's change.
const QStringList kColunasPedidoFreteAutomatico = {QStringLiteral("VALOR_FRETE"),
                                                   QStringLiteral("NVL(RATEIO_FRETE, 1) RATEIO_FRETE")};

// Used by both grids. The inner query gathers the figures and the outer one computes FRETE_PEDIDO
// from their aliases. With capacity 10000, rate 0.20, load weight 8000, and an order weighing 2000
// with 50 of expenses: 0.20 * 10000 / 8000 * 2000 + 50 = 550. With a load of 12000 and an order of
// 3000: 0.20 * 3000 + 50 = 650. An order that weighs nothing gets 0, and that branch also keeps
// the division from meeting a zero load weight.
QString sqlPedidoFrete() {
    // Correlated with the outer order P, so it is worked out per row, while the next one depends
    // on the load's parameter alone and gives the same total on each row.
    const QString doPedido = pesoBruto(QStringLiteral("PB.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"));
    const QString daCarga = pesoBruto(QStringLiteral("PB.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // VALOR_FRETE is selected twice on purpose: as stored, so the grid can show and write back a
    // null, and as VALOR_FRETE_KG with null taken as 0 for the arithmetic. The load totals
    // (TOTAL_FRETE_PAGAR, DESPESA_ADICIONAL_TOTAL, COBRAR_FRETE_VENDA and the like) repeat on each
    // row, which lets callers read them from whichever row is current.
    return QStringLiteral(
               "SELECT X.*, "
               "       ROUND(CASE WHEN X.PESO_BRUTO = 0 THEN 0 "
               "                  WHEN X.PESO_BRUTO_TOTAL > X.CAPACIDADE_CARGA THEN X.VALOR_FRETE_KG * X.PESO_BRUTO + X.DESPESA_ADICIONAL "
               "                  ELSE ROUND(X.TOTAL_FRETE_ROMANEIO / X.PESO_BRUTO_TOTAL * X.PESO_BRUTO + X.DESPESA_ADICIONAL, 2) "
               "             END, 2) FRETE_PEDIDO "
               "  FROM (SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.DESCRICAO CATEGORIA, CL.NOME CLIENTE, "
               "               CL.CIDADE || ' - ' || CL.UF CIDADE, NVL(P.DESPESA_ADICIONAL, 0) DESPESA_ADICIONAL, "
               "               P.VALOR_FRETE, NVL(P.VALOR_FRETE, 0) VALOR_FRETE_KG, P.VALOR_FRETE_PAGAR, "
               "               NVL(P.RATEIO_FRETE, 1) RATEIO_FRETE, P.FRETE_VALOR_SERVICO_RETENCAO, P.FRETE_BASE_ICMS_RETENCAO, "
               "               P.FRETE_ALIQUOTA_ICMS_RETENCAO, P.FRETE_VALOR_ICMS_RETENCAO, P.FRETE_CFOP_RETENCAO, "
               "               NVL(P.COBRAR_FRETE_VENDA, 0) HABILITA_FRETE_CLIENTE, "
               "               DECODE(CL.UF, E.UF, 0, 1) PEDIDO_INTERESTADUAL, "
               "               %1 PESO_BRUTO, %2 PESO_BRUTO_TOTAL, "
               "               (SELECT NVL(MAX(EQ.CAPACIDADE_CARGA), 0) FROM ZELTA_VEN.ROMANEIO R, ZELTA_FRO.EQUIPAMENTO EQ "
               "                 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
               "                   AND EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO) CAPACIDADE_CARGA, "
               "               NVL(P.VALOR_FRETE, 0) * (SELECT NVL(MAX(EQ.CAPACIDADE_CARGA), 0) "
               "                  FROM ZELTA_VEN.ROMANEIO R, ZELTA_FRO.EQUIPAMENTO EQ "
               "                 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
               "                   AND EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO) TOTAL_FRETE_ROMANEIO, "
               "               (SELECT NVL(SUM(NVL(P2.DESPESA_ADICIONAL, 0)), 0) FROM ZELTA_VEN.PEDIDO P2 "
               "                 WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) DESPESA_ADICIONAL_TOTAL, "
               "               (SELECT NVL(SUM(P2.VALOR_FRETE_PAGAR), 0) FROM ZELTA_VEN.PEDIDO P2 "
               "                 WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) TOTAL_FRETE_PAGAR, "
               "               (SELECT NVL(MAX(NVL(P2.COBRAR_FRETE_VENDA, 0)), 0) FROM ZELTA_VEN.PEDIDO P2 "
               "                 WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) COBRAR_FRETE_VENDA, "
               "               (SELECT COUNT(1) FROM ZELTA_VEN.PEDIDO P2, ZELTA_FIN.CLIENTE C2, ZELTA_FIS.EMPRESA E2 "
               "                 WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE "
               "                   AND E2.CODIGO_EMPRESA = P2.CODIGO_EMPRESA AND C2.UF <> E2.UF) POSSUI_PEDIDO_INTERESTADUAL, "
               "               (SELECT COUNT(1) FROM ZELTA_VEN.PEDIDO P2 "
               "                 WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) QUANTIDADE_PEDIDO "
               "          FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.CATEGORIA_PEDIDO C, ZELTA_FIN.CLIENTE CL, ZELTA_FIS.EMPRESA E "
               "         WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
               "           AND C.SEQUENCIAL_CATEGORIA_PEDIDO (+) = P.SEQUENCIAL_CATEGORIA_PEDIDO "
               "           AND CL.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE "
               "           AND E.CODIGO_EMPRESA (+) = P.CODIGO_EMPRESA) X "
               " ORDER BY X.NUMERO_PEDIDO")
        .arg(doPedido, daCarga);
}

// The carrier's calculation for the load: unloading, delivery fee, the label
// of the price kind, the fleet row's value and the expense switches.
const char* const kSqlValoresTela = R"(SELECT /*PRG#4407*/
       DECODE(NVL(CF.UTILIZA_DESPESAS_DESCARGA, 0), 1, ROUND(NVL(CF.VALOR_DESCARGA_TONELADA, 0) / 1000, 2), 0) VALOR_DESCARGA,
       CASE WHEN :QUANTIDADE_PEDIDO > NVL(CF.QUANTIDADE_ENTREGA, 0) AND :PAGAR_ENTREGA = 1
            THEN ROUND(NVL(CF.VALOR_ENTREGA, 0) / 1000, 2) ELSE 0 END VALOR_ENTREGA,
       DECODE(NVL(I.TIPO_VALOR, 'P'), 'F', 'Valor Frete', 'P', 'Valor Frete (Kg)', 'C', 'Frete Combinado',
              'M', 'Valor Frete (Km)', NULL) LABEL_FRETE,
       NVL((SELECT MAX(F.VALOR) FROM ZELTA_VEN.PRECO_FRETE_DESTINO_FROTA F, ZELTA_FRO.EQUIPAMENTO EQ
             WHERE F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM
               AND EQ.CODIGO_EQUIPAMENTO = :CODIGO_VEICULO AND F.TIPO_FROTA = EQ.CODIGO_TIPO), 0) VALOR_FRETE,
       CF.UTILIZA_DESPESAS_PEDAGIO, CF.UTILIZA_DESPESAS_SEGURO, CF.UTILIZA_DESPESAS_DESCARGA, CF.UTILIZA_DESPESAS_ADICIONAIS,
       CF.VALOR_PEDAGIO, CF.VALOR_SEGURO, CF.VALOR_DESPESAS_ADICIONAIS, CF.PERMITE_ALTERAR_PEDAGIO, CF.PERMITE_ALTERAR_SEGURO,
       CF.PERMITE_ALTERAR_DESCARGA, CF.PERMITE_ALTERAR_DESP_ADICIO, NVL(CF.VALOR_DESCARGA_TONELADA, 0) VALOR_DESCARGA_TONELADA,
       NVL(CF.DESCONSIDERAR_CAPACIDADE, 0) DESCONSIDERAR_CAPACIDADE
  FROM ZELTA_VEN.TRANSPORTADORA_FRETE_VENDA TFV, ZELTA_VEN.CALCULO_FRETE CF, ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM I
 WHERE TFV.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA
   AND TFV.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND CF.ID_CALCULO_FRETE = TFV.ID_CALCULO_FRETE
   AND I.ID_PRECO_FRETE_DESTINO (+) = CF.ID_PRECO_FRETE_DESTINO
   AND (I.ID_SETOR_ENTREGA IS NULL OR I.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA)
 ORDER BY I.ID_SETOR_ENTREGA)";

// Gives the load's table calculation type, its km-range freight and its distance. A null or zero
// routed distance falls back to the delivery sector's, so routed 0 with a sector at 120 km yields
// 120, and 0 when neither has one. The outer join keeps the row for a load without a sector.
// CalculaFretePedidos and AtualizaValoresTela use the km-range freight only when the type is 1.
const char* const kSqlTipoTabelaFrete = R"(SELECT /*PRG#4407*/
       ZELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE(R.SEQUENCIAL_ROMANEIO) TIPO_CALCULO_TABELA_FRETE,
       ZELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO(R.SEQUENCIAL_ROMANEIO) VALOR_FRETE_ROMANEIO_FAIXA_KM,
       DECODE(NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0), 0, NVL(S.DISTANCIA_KM, 0), R.KM_TOTAL_VIAGEM_ROTEIRIZACAO) TOTAL_KM_VIAGEM_ROTEIRIZACAO
  FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.SETOR_ENTREGA S
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND S.ID_SETOR_ENTREGA (+) = R.ID_SETOR_ENTREGA)";

// Two overloads: this one formats a double with the mask of its kind, the other hands a Decimal to
// valueText without turning it into a double here. Sums of amounts, such as the total in
// AbreTabelaPreco, go through the second.
QString numero(ui::ValueKind tipo, double v) { return core::formatFloat(ui::valueMask(tipo), v); }
QString numero(ui::ValueKind tipo, const core::Decimal& v) { return ui::valueText(tipo, v); }

// The price rows of the carrier's calculation for the load: one per fleet row
// of the vehicle's fleet type and km band (destination tables), or per
// km-range tariff that holds the distance (km tables). Three cases pick the
// calculation: an ordinary load takes the normal one; a load that has a
// transshipment load, or is one, takes the transshipment calculation.
struct CasoTabela {
    // Spliced into the SQL after "TFV.", because a column name cannot be a bind parameter; it has
    // to be a literal from kCasosTabela.
    const char* calculo;          // column of TRANSPORTADORA_FRETE_VENDA
    // A condition written against the alias R of the load, spliced in as the last fixed condition
    // of each template. Its NVL calls make a null flag count as 0.
    const char* carga;            // which loads the case applies to
    // True appends kSetoresClientes to the SELECT; false leaves the rows of the calculation's
    // sectors unfiltered by customer.
    bool setoresClientes;         // destination rows: only the sectors of the customers
    bool setoresClientesFaixaKm;  // the same for the km-range tariffs
};
// The first case asks for both flags to be off, so it never applies together with either of the
// others. The master of a transshipment (second case) is the one case that skips the customers'
// sector filter.
const CasoTabela kCasosTabela[] = {
    {"ID_CALCULO_FRETE", "NVL(R.TRANSBORDO_CARGA, 0) = 0 AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0", true, true},
    {"ID_CALCULO_TRANSBORDO", "NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 1", false, false},
    {"ID_CALCULO_TRANSBORDO", "NVL(R.TRANSBORDO_CARGA, 0) = 1", true, true},
};

// Some order of the load, or of a load it is the master of, is delivered in
// the row's sector (its load's sector, else its customer's).
const char* const kSetoresClientes = R"(
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO PS, ZELTA_VEN.ROMANEIO RS, ZELTA_FIN.CLIENTE CS
                WHERE RS.SEQUENCIAL_ROMANEIO = PS.SEQUENCIAL_ROMANEIO
                  AND (RS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO OR RS.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)
                  AND CS.CODIGO_CLIENTE (+) = PS.CODIGO_CLIENTE
                  AND NVL(RS.ID_SETOR_ENTREGA, CS.ID_SETOR_ENTREGA) = %1))";

// %1 is the calculation column, %2 the case's condition on the load and %3 the optional sector
// filter. The column list must match kTabelaFaixaKm in number and order, since the two are joined
// by UNION ALL; the trailing NULL VALOR_KM only holds that place. The km bands are outer joined: a
// fleet row with three bands gives three rows, one without bands gives a single row with null
// limits. The other joins are inner, so a load without carrier, vehicle or calculation gives none.
const char* const kTabelaDestino = R"(
SELECT D.ID_PRECO_FRETE_DESTINO, D.DESCRICAO, I.TIPO_VALOR, F.ID_PRECO_FRETE_DESTINO_FROTA, F.TIPO_FROTA,
       F.VALOR VALOR_ITEM, F.PESO_MAXIMO, K.FAIXA_KM_INICIAL, K.FAIXA_KM_FINAL, K.FATOR, K.TIPO,
       K.VALOR_BONUS_KM, K.VALOR_BONUS_KM_PESO, NULL VALOR_KM
  FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.TRANSPORTADORA_FRETE_VENDA TFV, ZELTA_VEN.CALCULO_FRETE CF,
       ZELTA_VEN.PRECO_FRETE_DESTINO D, ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM I, ZELTA_VEN.PRECO_FRETE_DESTINO_FROTA F,
       ZELTA_VEN.PRECO_FRETE_FAIXA_KM K, ZELTA_FRO.EQUIPAMENTO EQ
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND TFV.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND TFV.CODIGO_EMPRESA = R.CODIGO_EMPRESA
   AND CF.ID_CALCULO_FRETE = TFV.%1
   AND D.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO AND NVL(D.TIPO_CALCULO_FRETE, 0) = 0
   AND I.ID_PRECO_FRETE_DESTINO = D.ID_PRECO_FRETE_DESTINO AND I.ID_SETOR_ENTREGA IS NOT NULL
   AND F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM
   AND EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO AND F.TIPO_FROTA = EQ.CODIGO_TIPO
   AND K.ID_PRECO_FRETE_DESTINO_FROTA (+) = F.ID_PRECO_FRETE_DESTINO_FROTA
   AND %2%3)";

// Takes tables whose calculation type is 1, where kTabelaDestino takes 0 or null, so one table
// never comes from both. The fixed 'V' is the kind that makes AbreTabelaPreco show the km panel.
// The distance must lie within the tariff's limits, both included. The upper limit is returned as
// FAIXA_KM_INICIAL; as the distance never exceeds it, the km bonus computed from it in
// kTabelaPreco is 0 for these rows.
const char* const kTabelaFaixaKm = R"(
SELECT D.ID_PRECO_FRETE_DESTINO, D.DESCRICAO, 'V' TIPO_VALOR, NULL ID_PRECO_FRETE_DESTINO_FROTA, V.CODIGO_TIPO TIPO_FROTA,
       V.VALOR_TARIFA VALOR_ITEM, NULL PESO_MAXIMO, V.DISTANCIA_KM_VIAGEM FAIXA_KM_INICIAL, NULL FAIXA_KM_FINAL, NULL FATOR,
       NULL TIPO, NULL VALOR_BONUS_KM, NULL VALOR_BONUS_KM_PESO, V.VALOR_KM
  FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.TRANSPORTADORA_FRETE_VENDA TFV, ZELTA_VEN.CALCULO_FRETE CF,
       ZELTA_VEN.PRECO_FRETE_DESTINO D, ZELTA_VEN.V_FRETE_DESTINO_FAIXA_KM V, ZELTA_FRO.EQUIPAMENTO EQ
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND TFV.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND TFV.CODIGO_EMPRESA = R.CODIGO_EMPRESA
   AND CF.ID_CALCULO_FRETE = TFV.%1
   AND D.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO AND D.TIPO_CALCULO_FRETE = 1
   AND V.ID_PRECO_FRETE_DESTINO = D.ID_PRECO_FRETE_DESTINO
   AND EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO AND V.CODIGO_TIPO = EQ.CODIGO_TIPO
   AND V.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA
   AND :DISTANCIA BETWEEN V.DISTANCIA_INICIAL AND V.DISTANCIA_KM_VIAGEM
   AND %2%3)";

// What the group shows of each row: its kind's name, the value (a kg-range
// row takes the band that holds the load's net weight), the bonuses of the
// km beyond the band's start and of a weight above the agreed one.
const char* const kTabelaPreco = R"(SELECT /*PRG#4407*/ B.*,
       B.ID_PRECO_FRETE_DESTINO || ' - ' || B.DESCRICAO DESCRICAO_TABELA,
       DECODE(B.TIPO_VALOR, 'F', 'Valor Fechado', 'P', 'Peso', 'C', 'Combinado', 'K', 'Faixa Kg', 'M', 'Faixa Km',
              'V', 'Tarifa') DESCRICAO_TIPO_VALOR,
       TF.DESCRICAO DESCRICAO_FROTA, TF.CAPACIDADE_KG,
       CASE WHEN B.TIPO_VALOR = 'K'
            THEN (SELECT MAX(G.VALOR) FROM ZELTA_VEN.PRECO_FRETE_FAIXA_KG G
                   WHERE G.ID_PRECO_FRETE_DESTINO_FROTA = B.ID_PRECO_FRETE_DESTINO_FROTA
                     AND W.PESO_LIQUIDO BETWEEN G.FAIXA_KG_INICIAL AND G.FAIXA_KG_FINAL)
            ELSE B.VALOR_ITEM END VALOR,
       CASE WHEN NVL(B.FAIXA_KM_INICIAL, 0) < :DISTANCIA
            THEN NVL(B.VALOR_BONUS_KM, 0) * (:DISTANCIA - NVL(B.FAIXA_KM_INICIAL, 0)) ELSE 0 END BONUS_KM,
       CASE WHEN NVL(B.PESO_MAXIMO, 0) > 0 AND B.PESO_MAXIMO < W.PESO_BRUTO AND NVL(B.FAIXA_KM_INICIAL, 0) < :DISTANCIA
            THEN NVL(B.VALOR_BONUS_KM_PESO, 0) * (:DISTANCIA - NVL(B.FAIXA_KM_INICIAL, 0)) ELSE 0 END BONUS_PESO,
       '(Acima Peso Combinado ' || TRIM(TO_CHAR(B.PESO_MAXIMO, '999G999G999D999', 'NLS_NUMERIC_CHARACTERS='',.''')) || ' Kg)' LABEL_PESO_ACIMA,
       W.PESO_BRUTO PESO_BRUTO_ROMANEIO
  FROM (%1) B,
       (SELECT NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_FATURAR, 0) +
                   DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0, NVL(PR.PESO_EMBALAGEM, 0) * NVL(I.QUANTIDADE_FATURAR, 0)))), 0) PESO_BRUTO,
               NVL(SUM(I.QUANTIDADE_PESO), 0) PESO_LIQUIDO
          FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
         WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
           AND PR.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO) W,
       ZELTA_FRO.TIPO_FROTA TF
 WHERE TF.CODIGO_TIPO (+) = B.TIPO_FROTA
 ORDER BY B.ID_PRECO_FRETE_DESTINO, B.FAIXA_KM_INICIAL)";

// Fills the two templates for each of the three cases, six SELECTs in all, and wraps them as the
// inline view B of kTabelaPreco. The whole text depends on constants alone, so it is built once in
// ConfiguraFrete; the load and the distance arrive as parameters at each opening.
QString sqlTabelaPreco() {
    QStringList unioes;
    for (const char* modelo : {kTabelaDestino, kTabelaFaixaKm}) {
        // Compares addresses, not text: the loop variable holds one of the two template pointers
        // themselves.
        const bool faixaKm = modelo == kTabelaFaixaKm;
        for (const CasoTabela& c : kCasosTabela) {
            const bool restringe = faixaKm ? c.setoresClientesFaixaKm : c.setoresClientes;
            const QString setores =
                restringe ? QString::fromLatin1(kSetoresClientes).arg(faixaKm ? QStringLiteral("V.ID_SETOR_ENTREGA") : QStringLiteral("I.ID_SETOR_ENTREGA"))
                          : QString();
            unioes << QString::fromLatin1(modelo).arg(QLatin1String(c.calculo), QLatin1String(c.carga), setores);
        }
    }
    // UNION ALL keeps each row as its SELECT produced it. The bonuses, the load's weights and the
    // ordering are added by the outer query, once for all six.
    return QString::fromUtf8(kTabelaPreco).arg(unioes.join(QStringLiteral("\n UNION ALL")));
}

} // namespace

// --- TPedidoFrete ---------------------------------------------------------------------------

core::Decimal TPedidoFrete::CalcularManualRetencaoICMSFrete(bool pGravar) {
    // Works on what the caller has put in FBase and FAliquota; when writing, FCFOP and FSeqPedido
    // must be set as well. The tax is the rate in percent of the base, rounded to two places with
    // halves going to the even digit: 12.50 at 7% is 0.875 and gives 0.88, while 12.50 at 5% is
    // 0.625 and gives 0.62. With pGravar false nothing is stored and just the value comes back.
    const core::Decimal valor = FBase.percent(FAliquota).rounded(2, core::Rounding::HalfEven);
    if (pGravar) {
        db::Query q(DataBaseName());
        // The retained service value takes the same amount as the base, so both columns are fed by
        // one parameter.
        q.sql().setText(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO, "
                                       "  FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO, "
                                       "  FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO, "
                                       "  FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO, FRETE_VALOR_SERVICO_RETENCAO = :FRETE_BASE_ICMS_RETENCAO "
                                       " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        q.paramByName(QStringLiteral("FRETE_BASE_ICMS_RETENCAO")).setAsDecimal(FBase);
        q.paramByName(QStringLiteral("FRETE_ALIQUOTA_ICMS_RETENCAO")).setAsDecimal(FAliquota);
        q.paramByName(QStringLiteral("FRETE_VALOR_ICMS_RETENCAO")).setAsDecimal(valor);
        q.paramByName(QStringLiteral("FRETE_CFOP_RETENCAO")).setAsFloat(FCFOP);
        q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(FSeqPedido);
        // The commit follows the update, so an exception from execSql leaves the method before
        // reaching it.
        db::Transaction t(q.database());
        q.execSql();
        t.commit();
    }
    return valor;
}

// --- Layout and queries ---------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::ConfiguraFrete() {
    // Builds the controls, sets the SQL texts and hooks the events, but opens no query.
    // PreparaFrete later decides which pages and buttons the load gets and opens the data, so what
    // is set here must not depend on a load being present.
    b_CalcularFrete = ToolBar1->addButton(QStringLiteral("b_CalcularFrete"), QStringLiteral("Calcular Frete"));
    b_FecharFrete = ToolBar1->addButton(QStringLiteral("b_FecharFrete"), QStringLiteral("Fechar Frete"));

    tsFrete = PageControl1->addPage(QStringLiteral("tsFrete"), QStringLiteral("Frete"));
    auto* pagina = new QFormLayout(tsFrete);
    // clang-format off
    const ui::FieldRow linhasPesos[] = {
        {.name = "lblDistancia", .label = "Distância Km", .kind = ui::ControlKind::Label, .into = lblDistancia},
        {.name = "lblPesoLiquido", .label = "Peso Liquido Romaneio", .kind = ui::ControlKind::Label, .into = lblPesoLiquido},
        {.name = "lblPesoBruto", .label = "Peso Bruto Romaneio", .kind = ui::ControlKind::Label, .into = lblPesoBruto},
        {.name = "lblPesoBalancao", .label = "Peso Balanção", .kind = ui::ControlKind::Label, .into = lblPesoBalancao},
        {.name = "lblCapacidade", .label = "Capacidade Veículo", .kind = ui::ControlKind::Label, .into = lblCapacidade},
        {.name = "DBEdit101", .field = "VALOR_FRETE_TABELA", .label = "Valor Frete (Kg)", .width = 140, .into = DBEdit101,
         .labelName = "lblValorFrete", .labelInto = lblValorFrete},
    };
    // Kept apart from the first set because rows appear in the order they are added: the delivery
    // fee line is built by hand between the two fillForm calls.
    const ui::FieldRow linhasValores[] = {
        {.name = "edtValorDescarga", .field = "VALOR_DESCARGA", .label = "Valor Descarga", .width = 140,
         .into = edtValorDescarga},
        {.name = "edtValorPedagio", .field = "VALOR_PEDAGIO", .label = "Valor Pedágio", .width = 140,
         .into = edtValorPedagio},
        {.name = "edtValorSeguro", .field = "VALOR_SEGURO", .label = "Valor Seguro", .width = 140, .into = edtValorSeguro},
        {.name = "lblDespesaAdicional", .label = "Desp. Adicional", .kind = ui::ControlKind::Label,
         .into = lblDespesaAdicional},
        {.name = "lblTotalFrete", .label = "Total Frete", .kind = ui::ControlKind::Label, .into = lblTotalFrete},
    };
    // clang-format on
    ui::fillForm(pagina, linhasPesos, &DS_Romaneio, tsFrete);
    // Not bound to a field. PreparaFrete sets the tick from PAGAR_ENTREGA and the click handler
    // further down writes it back.
    cbPagarEntrega = new QCheckBox(QStringLiteral("Pagar Taxa No. Entregas"), tsFrete);
    cbPagarEntrega->setObjectName(QStringLiteral("cbPagarEntrega"));
    lblValorEntrega = new QLabel(tsFrete);
    lblValorEntrega->setObjectName(QStringLiteral("lblValorEntrega"));
    pagina->addRow(cbPagarEntrega, lblValorEntrega);
    ui::fillForm(pagina, linhasValores, &DS_Romaneio, tsFrete);
    ConfiguraTabelaFrete(pagina);
    // Has to stay a direct child of tsFrete: HabilitaBotoesFrete walks those children and leaves
    // this button out by its pointer, since it has an enabling rule of its own.
    b_AlterarFrete = new ui::SpeedButton(QStringLiteral("b_AlterarFrete"), QStringLiteral("&Alterar"), tsFrete);
    pagina->addRow(QString(), b_AlterarFrete);

    // The manual grid: each posted row is written to its order at once.
    tsFretePedidoManual = PageControl1->addPage(QStringLiteral("tsFretePedidoManual"), QStringLiteral("Fretes por Pedido"));
    auto* manual = new QVBoxLayout(tsFretePedidoManual);
    gridFretePedido = new ui::DataGrid(QStringLiteral("gridFretePedido"), tsFretePedidoManual);
    manual->addWidget(gridFretePedido, 1);
    DS_PedidoFrete.setDataSet(&Q_PedidoFrete);
    gridFretePedido->setDataSource(&DS_PedidoFrete);
    // clang-format off
    static const ui::ColumnSpec manuais[] = {
        {.name = "colPedido", .field = "NUMERO_PEDIDO", .caption = "Pedido", .width = 70, .readOnly = true},
        {.name = "colCategoria", .field = "CATEGORIA", .caption = "Categoria", .width = 140, .readOnly = true},
        {.name = "colCliente", .field = "CLIENTE", .caption = "Cliente", .width = 200, .readOnly = true},
        {.name = "colCidade", .field = "CIDADE", .caption = "Cidade", .width = 140, .readOnly = true},
        {.name = "colDespesa", .field = "DESPESA_ADICIONAL", .caption = "Despesas Adicionais", .width = 110},
        {.name = "colPesoBruto", .field = "PESO_BRUTO", .caption = "Peso Bruto", .width = 90, .readOnly = true},
        {.name = "colFreteReceber", .field = "VALOR_FRETE", .caption = "Frete à Receber Cliente", .width = 120},
        {.name = "colFretePagar", .field = "VALOR_FRETE_PAGAR", .caption = "Frete à Pagar Transp.", .width = 120, .readOnly = true},
        {.name = "colRateio", .field = "RATEIO_FRETE", .caption = "Rateio Frete", .width = 70},
        {.name = "colBaseRetencao", .field = "FRETE_BASE_ICMS_RETENCAO", .caption = "Base Retenção ICMS", .width = 110},
        {.name = "colAliquotaRetencao", .field = "FRETE_ALIQUOTA_ICMS_RETENCAO", .caption = "Alíquota Retenção", .width = 90},
        {.name = "colValorRetido", .field = "FRETE_VALOR_ICMS_RETENCAO", .caption = "Valor ICMS Retido", .width = 100, .readOnly = true},
        {.name = "colNatOperacao", .field = "FRETE_CFOP_RETENCAO", .caption = "Nat. Operação", .width = 80},
    };
    // clang-format on
    gridFretePedido->addColumns(manuais);
    // Both grids share this SELECT, so a column added for one of them reaches the other too. What
    // tells them apart is the update SQL and the list of columns that GravaPedidosFrete checks.
    Q_PedidoFrete.sql().setText(sqlPedidoFrete());
    // With cached updates a posted row stays in memory until applyUpdates. GravaPedidosFrete needs
    // that gap to compare the order with what was read, and to drop the change when it is refused.
    Q_PedidoFrete.setCachedUpdates(true);
    // The SET columns and kColunasPedidoFrete must be changed together: a column written here but
    // absent from that list would overwrite another clerk's change unnoticed. VALOR_FRETE_PAGAR is
    // shown but not written from the grid. The row is found by the key as it was read.
    Upd_PedidoFrete.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_VEN.PEDIDO SET DESPESA_ADICIONAL = :DESPESA_ADICIONAL, VALOR_FRETE = :VALOR_FRETE, "
        "  RATEIO_FRETE = :RATEIO_FRETE, FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO, "
        "  FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO, FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO, "
        "  FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO, FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO "
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    Q_PedidoFrete.setUpdateObject(&Upd_PedidoFrete);
    // The rows are the orders that belong to the load and the update object has just an UPDATE
    // statement, so adding and deleting are stopped before they start.
    Q_PedidoFrete.beforeInsert = [](db::DataSet&) { abort(); };
    Q_PedidoFrete.beforeDelete = [](db::DataSet&) { abort(); };
    // Remembers the split flag before the user changes it. Q_PedidoFreteAfterPost compares it with
    // the posted value to decide whether the load must be recalculated.
    Q_PedidoFrete.beforeEdit = [this](db::DataSet& d) { oldRateioFreteManual = campo(d, "RATEIO_FRETE").value(); };
    Q_PedidoFrete.afterPost = [this](db::DataSet& d) { Q_PedidoFreteAfterPost(d); };
    // Whether the customer's freight may be typed depends on the order (COBRAR_FRETE_VENDA), but
    // read-only is a setting of the whole column, so it is set again at each move to another row.
    Q_PedidoFrete.afterScroll = [this](db::DataSet& d) {
        if (auto* c = gridFretePedido->column(QStringLiteral("colFreteReceber")))
            c->setReadOnly(campo(d, "HABILITA_FRETE_CLIENTE").asInteger() == 0);
    };
    // Opening this query has an effect on the load too: if the freight is open and there is at
    // least one order, the load row goes into edit state and its VALOR_FRETE takes the sum of the
    // orders' freight to pay. The first row is enough, as the total repeats on all of them.
    Q_PedidoFrete.afterOpen = [this](db::DataSet& d) {
        // The order's freight is agreed per kilogram (times the vehicle's capacity), to four places.
        ui::setValueKinds(d, {{"VALOR_FRETE", ui::ValueKind::UnitPrice},
                              {"VALOR_FRETE_PAGAR", ui::ValueKind::UnitPrice},
                              {"DESPESA_ADICIONAL", ui::ValueKind::Money},
                              {"FRETE_BASE_ICMS_RETENCAO", ui::ValueKind::Money},
                              {"FRETE_VALOR_ICMS_RETENCAO", ui::ValueKind::Money},
                              {"FRETE_PEDIDO", ui::ValueKind::Money},
                              {"PESO_BRUTO", ui::ValueKind::Weight},
                              {"FRETE_ALIQUOTA_ICMS_RETENCAO", ui::ValueKind::Percent}});
        // The load's freight to pay, unless it is closed (the save does not write it).
        if (MainTable && !freteFechado() && !d.isEmpty()) {
            if (!editando(MainTable)) MainTable->edit();
            campo(*MainTable, "VALOR_FRETE").setValue(campo(d, "TOTAL_FRETE_PAGAR").value());
        }
    };

    // The automatic grid: only the customer's freight and the split flag are typed.
    tsFretePedidoAutomatico = PageControl1->addPage(QStringLiteral("tsFretePedidoAutomatico"), QStringLiteral("Fretes por Pedido"));
    auto* automatico = new QVBoxLayout(tsFretePedidoAutomatico);
    gridFretePedidoAutomatico = new ui::DataGrid(QStringLiteral("gridFretePedidoAutomatico"), tsFretePedidoAutomatico);
    automatico->addWidget(gridFretePedidoAutomatico, 1);
    DS_FretePedidoAutomatico.setDataSet(&Q_FretePedidoAutomatico);
    gridFretePedidoAutomatico->setDataSource(&DS_FretePedidoAutomatico);
    // Takes the first nine column specs, colPedido to colRateio, and leaves out the four of the
    // retained ICMS. A column inserted into the manual list before that point shifts the cut, so
    // the 9 must follow.
    std::vector<ui::ColumnSpec> automaticas(std::begin(manuais), std::begin(manuais) + 9);
    // Sets the flag for each copied column, whatever the manual grid had: just the two fields of
    // Upd_FretePedidoAutomatico stay open to typing, and DESPESA_ADICIONAL, which the manual grid
    // accepts, is locked.
    for (ui::ColumnSpec& c : automaticas)
        c.readOnly = qstrcmp(c.field, "VALOR_FRETE") != 0 && qstrcmp(c.field, "RATEIO_FRETE") != 0;
    gridFretePedidoAutomatico->addColumns(automaticas);
    Q_FretePedidoAutomatico.sql().setText(sqlPedidoFrete());
    Q_FretePedidoAutomatico.setCachedUpdates(true);
    // Writes two columns, the same two named in kColunasPedidoFreteAutomatico. The expenses and
    // the retention data of the order are left untouched in this mode.
    Upd_FretePedidoAutomatico.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_VEN.PEDIDO SET VALOR_FRETE = :VALOR_FRETE, RATEIO_FRETE = :RATEIO_FRETE "
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    Q_FretePedidoAutomatico.setUpdateObject(&Upd_FretePedidoAutomatico);
    Q_FretePedidoAutomatico.beforeInsert = [](db::DataSet&) { abort(); };
    Q_FretePedidoAutomatico.beforeDelete = [](db::DataSet&) { abort(); };
    // Unlike the manual grid, posting here only writes the order; the amounts to pay change when
    // the user presses "Calcular Frete".
    Q_FretePedidoAutomatico.afterPost = [this](db::DataSet&) {
        GravaPedidosFrete(Q_FretePedidoAutomatico, kColunasPedidoFreteAutomatico);
    };
    // The same rule per order as in the manual grid, with one more: once the freight is closed the
    // customer's freight is locked on every row.
    Q_FretePedidoAutomatico.afterScroll = [this](db::DataSet& d) {
        if (auto* c = gridFretePedidoAutomatico->column(QStringLiteral("colFreteReceber")))
            c->setReadOnly(campo(d, "HABILITA_FRETE_CLIENTE").asInteger() == 0 || freteFechado());
    };
    Q_FretePedidoAutomatico.afterOpen = [this](db::DataSet& d) {
        ui::setValueKinds(d, {{"VALOR_FRETE", ui::ValueKind::UnitPrice},
                              {"VALOR_FRETE_PAGAR", ui::ValueKind::Money},
                              {"PESO_BRUTO", ui::ValueKind::Weight}});
        // As in the manual grid, opening puts the load into edit state with its new freight total.
        // PreparaFrete depends on this, because AtualizaValoresTela does nothing while the load is
        // not in edit state.
        if (MainTable && !freteFechado() && !d.isEmpty()) {
            if (!editando(MainTable)) MainTable->edit();
            campo(*MainTable, "VALOR_FRETE").setValue(campo(d, "TOTAL_FRETE_PAGAR").value());
        }
    };
    Q_TabelaPreco.sql().setText(sqlTabelaPreco());
    // Coming back to the "Frete" page shows what the other pages changed.
    PageControl1->onChange = [this](QObject*) {
        if (tsFrete->tabVisible() && PageControl1->activePage() == tsFrete) AtualizaTelaFrete();
    };
    Q_ValoresTelaAutomatico.sql().setText(QString::fromUtf8(kSqlValoresTela));
    Qr_TipoTabelaFrete.sql().setText(QString::fromUtf8(kSqlTipoTabelaFrete));

    // A replaceable factory for the login dialog. Whoever calls it owns the dialog;
    // b_AlterarFreteClick frees it with a scope guard.
    CriaLoginConfirmacao = [](QWidget* dono) { return new TF_Login_Confirmacao(dono); };
    ui::bindClick(b_CalcularFrete, this, &TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick);
    ui::bindClick(b_FecharFrete, this, &TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick);
    ui::bindClick(b_AlterarFrete, this, &TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick);
    ui::bindExit(DBEdit101, this, &TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit);
    // QCheckBox emits clicked for a user's action and not for setChecked, so the tick set by
    // PreparaFrete does not write to the load. The row is put into edit state before the refresh
    // because AtualizaValoresTela returns early otherwise, and it then picks the delivery fee
    // again for the new tick.
    connect(cbPagarEntrega, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!editando(MainTable)) MainTable->edit();
        campo(*MainTable, "PAGAR_ENTREGA").setValue(marcado ? 1 : 0);
        AtualizaValoresTela();
    });
}

// The column name is spliced into the SQL, since it cannot be a parameter; pass literals only. The
// result is 0 without a load, for a null parameter and for a company with no row. Nothing is
// cached: each call is a trip to the database.
double TF_Faturamento_Detalhe_Romaneio::parametroFrete(const char* coluna) const {
    if (!MainTable) return 0;
    return db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ NVL(%1, 0) FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA")
                                 .arg(QLatin1String(coluna)),
                             {{QStringLiteral("EMPRESA"), MainTable->fieldByName("CODIGO_EMPRESA").value()}}, 0)
        .toDouble();
}

// Any value other than 0 means automatic. HabilitaBotoesFrete reads the raw parameter instead and
// tests it for exactly 1 or 0.
bool TF_Faturamento_Detalhe_Romaneio::freteAutomatico() const { return parametroFrete("CALCULA_FRETE_AUTOMATICO") != 0; }

// The closing date alone marks a freight as closed; the user column beside it is not consulted.
// Without a load the answer is false. The date is read from the row in memory, so a change shows
// here even before it is saved.
bool TF_Faturamento_Detalhe_Romaneio::freteFechado() const {
    return MainTable && !MainTable->fieldByName("DATA_FECHAMENTO_FRETE").isNull();
}

// Saves the load row (post, apply, commit) when it is being edited, and
// puts it back into edit state.
void TF_Faturamento_Detalhe_Romaneio::GravaRomaneioSeEditando() {
    // Does nothing for a row that is not being edited, so it can be called ahead of any step that
    // reads the load from the database, such as the calculation procedures.
    if (editando(MainTable)) GravaRomaneioJa();
}

void TF_Faturamento_Detalhe_Romaneio::AbreFretePedidos() {
    // The parameter picks the query, and the reopening runs its afterOpen, which may put the load
    // into edit state and change its VALOR_FRETE.
    db::Query& q = freteAutomatico() ? Q_FretePedidoAutomatico : Q_PedidoFrete;
    q.close();
    q.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
}

// --- Opening in freight mode ------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::PreparaFrete(bool fechaFrete) {
    // Created before the early return, so cPedidoFrete exists whichever mode the form opens in.
    // DBEdit101Exit uses it without a null check.
    cPedidoFrete = std::make_unique<TPedidoFrete>();
    const bool automatico = freteAutomatico();
    // The permission of the user connected to the database. Just the value 1 grants it; null or no
    // employee row counts as 0. It is kept in a member because HabilitaBotoesFrete needs it each
    // time the state changes.
    permiteFecharFrete_ = db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ NVL(PERMITE_FECHAMENTO_FRETE_VENDA, 0) "
                                                           "  FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = USER"),
                                            {}, 0)
                              .toInt() == 1;
    // Reset before the mode is known, so an earlier opening cannot leave the retention switched
    // on.
    vReterICMSFrete = false;
    if (!fechaFrete) {
        for (ui::TabSheet* t : {tsFrete, tsFretePedidoManual, tsFretePedidoAutomatico}) t->setTabVisible(false);
        b_CalcularFrete->setVisible(false);
        b_FecharFrete->setVisible(false);
        return;
    }
    tsFrete->setTabVisible(true);
    // Exactly one of the two per-order pages is visible, the one whose query AbreFretePedidos
    // would open.
    tsFretePedidoManual->setTabVisible(!automatico);
    tsFretePedidoAutomatico->setTabVisible(automatico);
    PageControl1->setVisible(true);
    b_CalcularFrete->setVisible(automatico);
    // Hidden when the parameter is 1. HabilitaBotoesFrete, called further on, brings the button
    // back only when the parameter is 0 and the button is enabled.
    b_FecharFrete->setVisible(parametroFrete("VALIDAR_FRETE_PREV_REALIZADO") != 1);
    b_AlterarFrete->setVisible(automatico);
    // In automatic mode the amounts come from the carrier's calculation, so the fields are locked
    // and changed through b_AlterarFrete. In manual mode they are open here; the freight value is
    // narrowed further down.
    for (ui::DBEdit* e : {DBEdit101, edtValorDescarga, edtValorPedagio, edtValorSeguro}) HabilitaComponente(e, !automatico);
    cbPagarEntrega->setChecked(MainTable->fieldByName("PAGAR_ENTREGA").asInteger() == 1);
    if (automatico) {
        // The order matters. AtualizaValoresTela needs this query open, for the number of orders,
        // and the load in edit state, which the query's afterOpen brings about. Swapped, it would
        // return at its first test and fill nothing.
        AbreFretePedidos();
        AtualizaValoresTela();
        HabilitaBotoesFrete();
        CalculaFretePedidos();
    } else {
        Q_PedidoFrete.close();
        // Opened before the retention is decided, since the count of interstate orders is read
        // from its rows.
        Q_PedidoFrete.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
        // Tax is retained only if three things hold: at least one order whose customer is in
        // another state than its company, the company's parameter at 1, and the load's freight
        // kind 'E'. The same flag later shows the four retention columns and lets DBEdit101Exit
        // write them.
        vReterICMSFrete = campo(Q_PedidoFrete, "POSSUI_PEDIDO_INTERESTADUAL").asInteger() >= 1 &&
                          parametroFrete("RETENCAO_ICMS_FRETE") == 1 && TipoFreteRomaneio() == QLatin1String("E");
        CalculaFretePedidos();
        HabilitaBotoesFrete();
        // Overrides the enabling done above: the freight value can be typed only under modality 0
        // or 3, while unloading, toll and insurance are not narrowed here.
        const int m = vCodigoModalidadeFrete;
        HabilitaComponente(DBEdit101, m == 0 || m == 3);
    }
    // Runs for both modes. In automatic mode the flag is still false, so the columns of the manual
    // grid are hidden.
    for (const char* c : {"colBaseRetencao", "colAliquotaRetencao", "colValorRetido", "colNatOperacao"})
        gridFretePedido->column(QString::fromLatin1(c))->setVisible(vReterICMSFrete);
    PageControl1->setActivePage(tsFrete);
    AtualizaTelaFrete();
}

// The kind letter lives in its own column: the load's FRETE column holds the
// freight value that billing types and prints. A load row that carries the
// letter itself (a list that selects it) wins over the stored one.
QString TF_Faturamento_Detalhe_Romaneio::TipoFreteRomaneio() const {
    if (!MainTable) return {};
    // findField gives null when the load's SELECT lacks the column, where fieldByName would not
    // do. A column that is present but null also falls through to the stored value. Both paths
    // trim, because the result is compared with a single letter.
    if (const db::Field* tipo = MainTable->findField(QStringLiteral("TIPO_FRETE")))
        if (!tipo->isNull()) return tipo->asString().trimmed();
    return db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ TIPO_FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
                             {{QStringLiteral("R"), romaneio()}}, QString())
        .toString()
        .trimmed();
}

// Also returns while tsFrete does not exist yet, so it may be called before ConfiguraFrete. The
// carrier's values go first because they can change DESPESA_ADICIONAL_FRETE, which the page then
// shows.
void TF_Faturamento_Detalhe_Romaneio::RefrescaFrete() {
    if (!MainTable || !tsFrete || !tsFrete->tabVisible()) return;
    AtualizaValoresTela();
    AtualizaTelaFrete();
}

// The figures of the "Frete" page.
void TF_Faturamento_Detalhe_Romaneio::AtualizaTelaFrete() {
    // Mixes two sources: weights, distance and total freight are read from the database, while
    // capacity and additional expense come from the load row in memory. An edit that is not saved
    // yet therefore shows in the latter two only.
    if (!MainTable || !tsFrete->tabVisible()) return;
    // Opened first because AbreTabelaPreco, at the end, takes the distance from this query.
    Qr_TipoTabelaFrete.close();
    Qr_TipoTabelaFrete.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    lblDistancia->setText(numero(ui::ValueKind::Quantity, campo(Qr_TipoTabelaFrete, "TOTAL_KM_VIAGEM_ROTEIRIZACAO").asFloat()));
    // The same rule for the gross weight as pesoBruto, written out so that the net weight comes
    // from the same pass. A change to the rule has to be made in both, and in kTabelaPreco as
    // well.
    const QString pesos = QStringLiteral(
        "SELECT /*PRG#4407*/ NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_FATURAR, 0) + "
        "       DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0, NVL(PR.PESO_EMBALAGEM, 0) * NVL(I.QUANTIDADE_FATURAR, 0)))), 0) BRUTO, "
        "       NVL(SUM(I.QUANTIDADE_PESO), 0) LIQUIDO "
        "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "   AND PR.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO");
    db::Query peso(DataBaseName());
    peso.open(pesos, {{QStringLiteral("ROMANEIO"), romaneio()}});
    lblPesoBruto->setText(numero(ui::ValueKind::Weight, campo(peso, "BRUTO").asFloat()));
    lblPesoLiquido->setText(numero(ui::ValueKind::Weight, campo(peso, "LIQUIDO").asFloat()));
    // Net weight at the scale: 28500 gross less 9000 tare shows 19500. A load without a weighing
    // shows 0.
    const QVariant balancao = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4407*/ NVL(PESO_BRUTO, 0) - NVL(TARA, 0) FROM ZELTA_PEC.PESAGEM WHERE ID_PESAGEM = :P"),
        {{QStringLiteral("P"), MainTable->fieldByName("ID_PESAGEM").value()}}, 0);
    lblPesoBalancao->setText(numero(ui::ValueKind::Weight, balancao.toDouble()));
    lblCapacidade->setText(numero(ui::ValueKind::Weight, MainTable->fieldByName("CAPACIDADE_CARGA").asFloat()));
    lblDespesaAdicional->setText(numero(ui::ValueKind::Money, MainTable->fieldByName("DESPESA_ADICIONAL_FRETE").asFloat()));
    // Reads the stored freight and not MainTable's field, which the grids' afterOpen may have
    // changed without saving.
    const QVariant total = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4407*/ NVL(VALOR_FRETE, 0) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
        {{QStringLiteral("R"), romaneio()}}, 0);
    // The freight is money: two places, as every amount shows.
    lblTotalFrete->setText(ui::valueText(ui::ValueKind::Money, core::Decimal::fromVariant(total)));
    AbreTabelaPreco();
}

// The group "Tabela Frete": the row's table and value with its kind, the km
// band of a tariff, the bonuses of a closed value, the fleet and capacity.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraTabelaFrete(QFormLayout* pagina) {
    // Only builds the group; AbreTabelaPreco fills it, and takes a null gbTabelaFrete as the sign
    // that this has not run.
    gbTabelaFrete = new QGroupBox(QStringLiteral("Tabela Frete"), tsFrete);
    gbTabelaFrete->setObjectName(QStringLiteral("gbTabelaFrete"));
    auto* grupo = new QFormLayout(gbTabelaFrete);
    // Makes a named label. The parent passed in owns it, so the labels are not deleted by hand.
    const auto rotulo = [](const char* nome, QWidget* pai, const QString& texto = QString()) {
        auto* l = new QLabel(texto, pai);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblTabela = rotulo("lblTabela", gbTabelaFrete);
    grupo->addRow(QStringLiteral("Tabela"), lblTabela);
    // A panel holds the value, its kind and the factor in a single form row, so that
    // AbreTabelaPreco can hide the row with its caption in one step.
    pnlValorTabela = new QWidget(gbTabelaFrete);
    pnlValorTabela->setObjectName(QStringLiteral("pnlValorTabela"));
    auto* valor = new QHBoxLayout(pnlValorTabela);
    valor->setContentsMargins(0, 0, 0, 0);
    lblValorTabela = rotulo("lblValorTabela", pnlValorTabela);
    lblTipoValorTabela = rotulo("lblTipoValorTabela", pnlValorTabela);
    lblFatorTabela = rotulo("lblFatorTabela", pnlValorTabela);
    for (QLabel* l : {lblValorTabela, lblTipoValorTabela, lblFatorTabela}) valor->addWidget(l);
    valor->addStretch(1);
    grupo->addRow(QStringLiteral("Valor"), pnlValorTabela);
    pnlFaixaKm = new QWidget(gbTabelaFrete);
    pnlFaixaKm->setObjectName(QStringLiteral("pnlFaixaKm"));
    auto* faixa = new QHBoxLayout(pnlFaixaKm);
    faixa->setContentsMargins(0, 0, 0, 0);
    lblFaixaKm = rotulo("lblFaixaKm", pnlFaixaKm);
    lblValorKm = rotulo("lblValorKm", pnlFaixaKm);
    faixa->addWidget(rotulo("lblFaixaTitulo", pnlFaixaKm, QStringLiteral("Faixa:")));
    faixa->addWidget(lblFaixaKm);
    faixa->addWidget(rotulo("lblFaixaKmUnidade", pnlFaixaKm, QStringLiteral("Km")));
    faixa->addWidget(rotulo("lblFaixaMoeda", pnlFaixaKm, QStringLiteral("R$")));
    faixa->addWidget(lblValorKm);
    faixa->addWidget(rotulo("lblFaixaPorKm", pnlFaixaKm, QStringLiteral("por Km")));
    faixa->addStretch(1);
    grupo->addRow(pnlFaixaKm);
    pnlBonus = new QWidget(gbTabelaFrete);
    pnlBonus->setObjectName(QStringLiteral("pnlBonus"));
    auto* bonus = new QFormLayout(pnlBonus);
    bonus->setContentsMargins(0, 0, 0, 0);
    lblValorFechado = rotulo("lblValorFechado", pnlBonus);
    bonus->addRow(QStringLiteral("Valor Fechado"), lblValorFechado);
    lblBonusKm = rotulo("lblBonusKm", pnlBonus);
    bonus->addRow(QStringLiteral("Bônus KM"), lblBonusKm);
    lblBonusPeso = rotulo("lblBonusPeso", pnlBonus);
    bonus->addRow(QStringLiteral("Bônus Peso"), lblBonusPeso);
    lblTotalTabela = rotulo("lblTotalTabela", pnlBonus);
    bonus->addRow(QStringLiteral("Total Frete"), lblTotalTabela);
    lblPesoAcima = rotulo("lblPesoAcima", pnlBonus);
    bonus->addRow(lblPesoAcima);
    grupo->addRow(pnlBonus);
    lblTipoFrota = rotulo("lblTipoFrota", gbTabelaFrete);
    grupo->addRow(QStringLiteral("Tipo Frota"), lblTipoFrota);
    lblCapacidadeTabela = rotulo("lblCapacidadeTabela", gbTabelaFrete);
    grupo->addRow(QStringLiteral("Capacidade"), lblCapacidadeTabela);
    // Both panels start hidden, because which of them applies is known only from the kind of the
    // row found.
    pnlFaixaKm->setVisible(false);
    pnlBonus->setVisible(false);
    pagina->addRow(gbTabelaFrete);
}

void TF_Faturamento_Detalhe_Romaneio::AbreTabelaPreco() {
    if (!MainTable || !gbTabelaFrete) return;
    // Relies on the caller having reopened Qr_TipoTabelaFrete for this load. Closed or empty, the
    // distance is 0, which earns no bonus and fits only a tariff that starts at 0.
    const double distancia = Qr_TipoTabelaFrete.active() && !Qr_TipoTabelaFrete.isEmpty()
                                 ? campo(Qr_TipoTabelaFrete, "TOTAL_KM_VIAGEM_ROTEIRIZACAO").asFloat()
                                 : 0;
    Q_TabelaPreco.close();
    Q_TabelaPreco.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}, {QStringLiteral("DISTANCIA"), distancia}});
    db::Query& t = Q_TabelaPreco;
    // The group describes the first row alone, in the query's order of table and band start, even
    // when several were found. With no row the texts below are emptied, so nothing of the previous
    // load stays on screen.
    const bool linha = !t.isEmpty();
    const QString tipo = linha ? campo(t, "TIPO_VALOR").asString() : QString();
    const ui::ValueKind dinheiro = ui::ValueKind::Money;
    // Both helpers return an empty text when there is no row. This avoids reading from an empty
    // query, and leaves the label blank instead of showing a zero amount.
    const auto texto = [&](const char* coluna) { return linha ? campo(t, coluna).asString() : QString(); };
    const auto valor = [&](const char* coluna) { return linha ? numero(dinheiro, campo(t, coluna).asFloat()) : QString(); };
    lblTabela->setText(texto("DESCRICAO_TABELA"));
    lblValorTabela->setText(valor("VALOR"));
    lblTipoValorTabela->setText(texto("DESCRICAO_TIPO_VALOR"));
    // A km-range row is priced by its band's factor, not by a value.
    const bool faixaKm = tipo == QLatin1String("M");
    // The band's TIPO tells what the factor applies to: 'R' the real gross weight when above the
    // capacity, 'C' the fleet's capacity. Any other band leaves the text empty.
    QString fator;
    if (faixaKm) {
        // Up to four decimals, with trailing zeros dropped: a factor of 1.2500 shows two decimals.
        const QString f = core::formatFloat(QStringLiteral("0.####"), campo(t, "FATOR").asFloat());
        const QString banda = campo(t, "TIPO").asString();
        if (banda == QLatin1String("R"))
            fator = QStringLiteral("- Fator:") + f + QStringLiteral(" Peso Real(Bruto) qdo acima da capacidade");
        else if (banda == QLatin1String("C"))
            fator = QStringLiteral("- Fator:") + f + QStringLiteral(" Capacidade Frota");
    }
    lblFatorTabela->setText(fator);
    // Factor and value exclude each other within the same panel: a km-range row shows the first,
    // any other row the second.
    lblFatorTabela->setVisible(faixaKm);
    lblValorTabela->setVisible(!faixaKm);
    // 'V' is the kind fixed by kTabelaFaixaKm. For those rows the band label shows the tariff's
    // upper distance, since that is what the SELECT returns as FAIXA_KM_INICIAL.
    pnlFaixaKm->setVisible(tipo == QLatin1String("V"));
    lblFaixaKm->setText(valor("FAIXA_KM_INICIAL"));
    lblValorKm->setText(valor("VALOR_KM"));
    // For this kind the bonus panel takes the place of the value row. The closed value appears
    // inside it, so the amount is not shown twice.
    const bool comBonus = tipo == QLatin1String("FB");
    // The value's row goes with its caption.
    if (auto* grupo = qobject_cast<QFormLayout*>(gbTabelaFrete->layout())) grupo->setRowVisible(pnlValorTabela, !comBonus);
    pnlBonus->setVisible(comBonus);
    lblValorFechado->setText(valor("VALOR"));
    lblBonusKm->setText(valor("BONUS_KM"));
    lblBonusPeso->setText(valor("BONUS_PESO"));
    // Added as decimals, so no binary fraction slips into the total. A value of 1500 with a band
    // start of 200 km, a distance of 260 km, a km bonus of 2.00 and a weight bonus of 0.50 gives
    // 1500 + 120 + 30 = 1650; the weight bonus counts only when the load weighs more than
    // PESO_MAXIMO.
    lblTotalTabela->setText(linha ? numero(dinheiro, campo(t, "VALOR").asDecimal() + campo(t, "BONUS_KM").asDecimal() +
                                                         campo(t, "BONUS_PESO").asDecimal())
                                  : QString());
    // In Oracle, joining a null to a text still gives a text, so LABEL_PESO_ACIMA is filled even
    // for a row without a weight limit. The limit itself has to be tested before showing it.
    lblPesoAcima->setText(linha && campo(t, "PESO_MAXIMO").asFloat() > 0 ? texto("LABEL_PESO_ACIMA") : QString());
    lblTipoFrota->setText(texto("DESCRICAO_FROTA"));
    // The load's own vehicle comes first, then the fleet type of the price row, then 0.
    const double capacidade = campo(*MainTable, "CODIGO_VEICULO").asFloat() > 0 ? campo(*MainTable, "CAPACIDADE_CARGA").asFloat()
                              : linha                                           ? campo(t, "CAPACIDADE_KG").asFloat()
                                                                                : 0;
    lblCapacidadeTabela->setText(numero(ui::ValueKind::Weight, capacidade));
}

// --- Recalculation ----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::CalculaFretePedidos() {
    // In automatic mode this only reopens the grid and sets its columns. In manual mode
    // VALOR_FRETE_TABELA decides: null takes the km-range freight or zeroes the load's freight, a
    // price of zero or below or a load without vehicle zeroes it, and a positive price runs the
    // database calculation.
    if (!MainTable) return;
    // A null modality must not pass for modality 0, which has a meaning of its own: only then are
    // the freight to pay and the split flag shown.
    const bool modalidadeZero = campo(*MainTable, "CODIGO_MODALIDADE_FRETE").asInteger() == 0 &&
                                !campo(*MainTable, "CODIGO_MODALIDADE_FRETE").isNull();
    if (freteAutomatico()) {
        Q_FretePedidoAutomatico.close();
        Q_FretePedidoAutomatico.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
        gridFretePedidoAutomatico->column(QStringLiteral("colFretePagar"))->setVisible(modalidadeZero);
        gridFretePedidoAutomatico->column(QStringLiteral("colRateio"))->setVisible(modalidadeZero);
        gridFretePedidoAutomatico->column(QStringLiteral("colFreteReceber"))
            ->setVisible(!Q_FretePedidoAutomatico.isEmpty() && campo(Q_FretePedidoAutomatico, "COBRAR_FRETE_VENDA").asInteger() > 0);
        // Returns before the price branches and AtualizaTelaFrete, so callers that need the
        // "Frete" page refreshed in automatic mode do it themselves, as PreparaFrete does.
        return;
    }
    Qr_TipoTabelaFrete.close();
    Qr_TipoTabelaFrete.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    // A reference into the load row, so the assignment in the km-range branch below writes the
    // load itself.
    db::Field& tabela = campo(*MainTable, "VALOR_FRETE_TABELA");
    const auto reabre = [this] {
        Q_PedidoFrete.close();
        Q_PedidoFrete.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    };
    // No price typed. Unless the table works by km range, the load's freight becomes 0. With a
    // km-range table the freight of the package is taken as the price and saved, but only if the
    // load is already being edited; otherwise nothing changes.
    if (tabela.isNull()) {
        if (campo(Qr_TipoTabelaFrete, "TIPO_CALCULO_TABELA_FRETE").asInteger() != 1) {
            if (!editando(MainTable)) MainTable->edit();
            campo(*MainTable, "VALOR_FRETE").setValue(0);
        } else if (editando(MainTable)) {
            tabela.setValue(campo(Qr_TipoTabelaFrete, "VALOR_FRETE_ROMANEIO_FAIXA_KM").value());
            GravaRomaneioJa();
        }
    } else if (tabela.asFloat() <= 0 || campo(*MainTable, "CODIGO_VEICULO").asFloat() == 0) {
        if (!editando(MainTable)) MainTable->edit();
        campo(*MainTable, "VALOR_FRETE").setValue(0);
        reabre();
    } else {
        // The procedure receives just the load's number and works from what is stored, so the load
        // row and a pending order have to be written first. Posting the grid runs
        // Q_PedidoFreteAfterPost, which does that for the order.
        GravaRomaneioSeEditando();
        if (editando(&Q_PedidoFrete)) Q_PedidoFrete.post();
        // Set up before the procedure runs, so the grid is reopened both after success and when an
        // exception leaves the block. Either way it shows what the database holds.
        const auto fim = qScopeGuard(reabre);
        db::Query calculo(DataBaseName());
        calculo.sql().setText(QStringLiteral("BEGIN \n  ZELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(:SEQUENCIAL_ROMANEIO); \nEND; "));
        calculo.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio());
        db::Transaction t(calculo.database());
        calculo.execSql();
        t.commit();
    }
    // True when at least one order of the load charges freight to the customer, as
    // COBRAR_FRETE_VENDA holds the load's maximum. The checks before it avoid reading a field from
    // a closed or empty grid.
    const bool cobra = Q_PedidoFrete.active() && !Q_PedidoFrete.isEmpty() && campo(Q_PedidoFrete, "COBRAR_FRETE_VENDA").asInteger() > 0;
    gridFretePedido->column(QStringLiteral("colFretePagar"))->setVisible(modalidadeZero);
    gridFretePedido->column(QStringLiteral("colRateio"))->setVisible(modalidadeZero);
    gridFretePedido->column(QStringLiteral("colFreteReceber"))->setVisible(cobra);
    AtualizaTelaFrete();
}

// Writes a freight grid's posted order. The grids read through a subquery
// their update SQL cannot trace, so the columns they write are compared here
// with the order as read: one another clerk changed since is refused.
void TF_Faturamento_Detalhe_Romaneio::GravaPedidosFrete(db::Query& grade, const QStringList& colunas) {
    // The check and the update run in the same transaction, so the order is compared and written
    // as one step. Whatever fails, the typed values are dropped and the exception goes on to the
    // caller; the steps after this call in Q_PedidoFreteAfterPost are then not reached.
    try {
        ExecutaNaTransacao(grade.database(), [&] {
            // The order is looked up by the key as read, and the list must cover the columns the
            // grid's update SQL writes.
            db::requireUnchanged(grade, QStringLiteral("ZELTA_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"),
                                 campo(grade, "SEQUENCIAL_PEDIDO").oldValue(), colunas, grade.databaseName());
            grade.applyUpdates();
        });
    } catch (...) {
        grade.cancelUpdates();
        throw;
    }
    // Reached only after the transaction has gone through. It clears the cached changes, so the
    // new values become the ones the next edit is compared with.
    grade.commitUpdates();
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterPost(db::DataSet& d) {
    // This and the expense sum are taken before the write, because afterwards the old values are
    // gone. With the load's expenses at 200 and this order going from 50 to 80, the sum is 80 - 50
    // + 200 = 230.
    const QVariant rateio = campo(d, "RATEIO_FRETE").value();
    // The load's other orders' expenses plus this order's new one, exactly.
    const core::Decimal despesaPedidos = campo(d, "DESPESA_ADICIONAL").asDecimal() -
                                         db::values::toDecimal(campo(d, "DESPESA_ADICIONAL").oldValue()) +
                                         campo(d, "DESPESA_ADICIONAL_TOTAL").asDecimal();
    GravaPedidosFrete(Q_PedidoFrete, kColunasPedidoFrete);
    // With the load not being edited only the order is stored; neither the load's expenses nor its
    // freight are worked out again.
    if (!editando(MainTable)) return;
    GravaRomaneioJa();
    // Compared at two places, the precision of money, so finer digits do not set off a
    // recalculation. New expenses go into both load fields before the calculation, which saves the
    // row ahead of the procedure when there is a price.
    if (despesaPedidos.rounded(2) != campo(*MainTable, "DESPESA_ADICIONAL_PEDIDO").asDecimal().rounded(2)) {
        campo(*MainTable, "DESPESA_ADICIONAL_PEDIDO").setAsDecimal(despesaPedidos);
        campo(*MainTable, "DESPESA_ADICIONAL_FRETE").setAsDecimal(despesaPedidos);
        CalculaFretePedidos();
    } else if (rateio != oldRateioFreteManual) {
        // Only reached when the expenses did not change, so one post recalculates at most once
        // from here. Changing other columns, such as the retention data, does not recalculate at
        // all.
        CalculaFretePedidos();
    }
}

// The freight value of the load's containers, offered when it differs.
void TF_Faturamento_Detalhe_Romaneio::validarFreteContainer() {
    // Takes the highest freight among the containers of the load's orders. The aggregates return a
    // row even without containers, so it is the count that tells "no container" from "freight 0".
    // Accepting changes VALOR_FRETE in memory only; saving is left to the caller.
    if (!MainTable) return;
    db::Query c(DataBaseName());
    c.open(QStringLiteral("SELECT /*PRG#4407*/ NVL(MAX(C.VALOR_FRETE), 0) VALOR_FRETE, COUNT(DISTINCT C.NUMERO_CONTAINER) QUANTIDADE "
                          "  FROM ZELTA_VEN.CONTAINER C, ZELTA_VEN.PEDIDO P "
                          " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
           {{QStringLiteral("ROMANEIO"), romaneio()}});
    const core::Decimal doContainer = campo(c, "VALOR_FRETE").asDecimal();
    db::Field& frete = campo(*MainTable, "VALOR_FRETE");
    // An exact decimal comparison: a difference in the last stored digit is enough to ask.
    if (campo(c, "QUANTIDADE").asInteger() < 1 || doContainer == frete.asDecimal()) return;
    // Four places, so two amounts that differ never read alike.
    const QString mascara = frete.displayFormat().isEmpty() ? ui::valueMask(ui::ValueKind::UnitPrice) : frete.displayFormat();
    if (ui::Dialogs::messageBox(
            QStringLiteral("O Valor do Frete informado no Container(") + core::formatFloat(mascara, doContainer) +
                QStringLiteral(") está diferente do valor informado no Fechamento dessa tela(") +
                core::formatFloat(mascara, frete.asDecimal()) + QStringLiteral(").\rDeseja usar o valor informado no Container?"),
            QStringLiteral(".:: Atenção ::."), ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES)
        return;
    if (!editando(MainTable)) MainTable->edit();
    frete.setAsDecimal(doContainer);
}

// --- Carrier's price data -----------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AtualizaValoresTela() {
    // Cleared first, so each early return below leaves the expenses locked in the alteration
    // dialog.
    vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
    // The load must be in edit state proper; a row being inserted does not qualify. The fields
    // further down are written straight into the row, so without this test they would be assigned
    // to a row that does not accept changes.
    if (!MainTable || !Q_FretePedidoAutomatico.active() || MainTable->state() != db::State::Edit || !freteAutomatico()) return;
    Q_ValoresTelaAutomatico.close();
    // The number of orders decides the delivery fee together with the tick: against an agreed
    // quantity of 3, four orders bring the fee and three do not. recordCount is why the automatic
    // grid has to be open already.
    Q_ValoresTelaAutomatico.open({{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), campo(*MainTable, "SEQUENCIAL_TRANSPORTADORA").value()},
                                  {QStringLiteral("CODIGO_EMPRESA"), campo(*MainTable, "CODIGO_EMPRESA").value()},
                                  {QStringLiteral("ID_SETOR_ENTREGA"), campo(*MainTable, "ID_SETOR_ENTREGA").value()},
                                  {QStringLiteral("CODIGO_VEICULO"), campo(*MainTable, "CODIGO_VEICULO").value()},
                                  {QStringLiteral("PAGAR_ENTREGA"), cbPagarEntrega->isChecked() ? 1 : 0},
                                  {QStringLiteral("QUANTIDADE_PEDIDO"), Q_FretePedidoAutomatico.recordCount()}});
    Qr_TipoTabelaFrete.close();
    Qr_TipoTabelaFrete.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    // A carrier without a calculation for the company leaves the load's amounts and the labels as
    // they were, with the four flags off.
    if (Q_ValoresTelaAutomatico.isEmpty()) return;
    db::Query& v = Q_ValoresTelaAutomatico;
    // An expense may be altered only when the calculation both uses it and permits its alteration.
    // The dialog reads the resulting flags in its FormShow.
    const auto liga = [&v](const char* chave, const char* permite) {
        return campo(v, chave).asInteger() == 1 && campo(v, permite).asInteger() == 1;
    };
    vPermiteAlterarPedagio = liga("UTILIZA_DESPESAS_PEDAGIO", "PERMITE_ALTERAR_PEDAGIO");
    vPermiteAlterarSeguro = liga("UTILIZA_DESPESAS_SEGURO", "PERMITE_ALTERAR_SEGURO");
    vPermiteAlterarDescarga = liga("UTILIZA_DESPESAS_DESCARGA", "PERMITE_ALTERAR_DESCARGA");
    vPermiteAlterarDespAdic = liga("UTILIZA_DESPESAS_ADICIONAIS", "PERMITE_ALTERAR_DESP_ADICIO");
    if (!campo(v, "LABEL_FRETE").isNull()) lblValorFrete->setText(campo(v, "LABEL_FRETE").asString());
    lblValorEntrega->setText(numero(ui::ValueKind::Money, campo(v, "VALOR_ENTREGA").asFloat()));
    // From here on the load's amounts are overwritten by the table's. A closed freight keeps its
    // figures, and so does one with a justification, which marks amounts altered by hand; a
    // justification of blanks counts as none.
    if (freteFechado() || !campo(*MainTable, "JUSTIFICATIVA_ALTERACAO_FRETE").asString().trimmed().isEmpty()) return;
    // The price comes from the km-range calculation when the table is of type 1, otherwise from
    // the row of the vehicle's fleet type, which is 0 when there is none.
    campo(*MainTable, "VALOR_FRETE_TABELA")
        .setValue(campo(Qr_TipoTabelaFrete, "TIPO_CALCULO_TABELA_FRETE").asInteger() == 1
                      ? campo(Qr_TipoTabelaFrete, "VALOR_FRETE_ROMANEIO_FAIXA_KM").value()
                      : campo(v, "VALOR_FRETE").value());
    campo(*MainTable, "VALOR_PEDAGIO").setValue(campo(v, "VALOR_PEDAGIO").value());
    campo(*MainTable, "VALOR_SEGURO").setValue(campo(v, "VALOR_SEGURO").value());
    campo(*MainTable, "DESPESA_ADICIONAL_FRETE").setValue(campo(v, "VALOR_DESPESAS_ADICIONAIS").value());
    // Adds up the stored gross weights only; the estimate from the billed quantity and packaging
    // used by pesoBruto does not enter this sum.
    db::Query peso(DataBaseName());
    peso.open(QStringLiteral("SELECT /*PRG#4407*/ NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, 0)), 0) FROM ZELTA_VEN.PEDIDO P, "
                             "       ZELTA_VEN.ITEM_PEDIDO I WHERE P.SEQUENCIAL_ROMANEIO = :R AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
              {{QStringLiteral("R"), romaneio()}});
    const core::Decimal bruto = db::values::toDecimal(peso.firstValue(0));
    const core::Decimal capacidade = campo(*MainTable, "CAPACIDADE_CARGA").asDecimal();
    // The unloading price is per tonne; the weights are in kilos.
    const core::Decimal porTonelada = campo(v, "VALOR_DESCARGA_TONELADA").asDecimal();
    // A load within the vehicle's capacity pays unloading on the whole capacity, unless the
    // calculation says to disregard it. At 15.00 per tonne and capacity 12000, a load of 9000 pays
    // 180.00, or 135.00 with capacity disregarded; a load of 13000 pays 195.00 either way.
    const core::Decimal quilos =
        capacidade >= bruto && campo(v, "DESCONSIDERAR_CAPACIDADE").asInteger() != 1 ? capacidade : bruto;
    campo(*MainTable, "VALOR_DESCARGA").setAsDecimal((porTonelada * quilos).divided(1000));
}

// --- Buttons ------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::HabilitaBotoesFrete() {
    if (!MainTable) return;
    // A null modality becomes -1, which keeps it apart from modality 0, the one under which the
    // freight can be closed.
    const int modalidade = campo(*MainTable, "CODIGO_MODALIDADE_FRETE").isNull() ? -1 : campo(*MainTable, "CODIGO_MODALIDADE_FRETE").asInteger();
    const bool fechado = freteFechado();
    const bool mostraFechar = parametroFrete("VALIDAR_FRETE_PREV_REALIZADO") == 0;
    const double automatico = parametroFrete("CALCULA_FRETE_AUTOMATICO");
    // Sets the caption and the enabled state together, so the text always says what a click would
    // do. It can make the button visible but never hides it; hiding is left to PreparaFrete.
    const auto fechar = [&](bool reabrir, bool habilita) {
        b_FecharFrete->setText(reabrir ? QStringLiteral("Reabrir Frete") : QStringLiteral("Fechar Frete"));
        b_FecharFrete->setEnabled(habilita);
        if (habilita && mostraFechar) b_FecharFrete->setVisible(true);
    };
    // Locks or frees for the whole grid the two columns that can be typed. The afterScroll handler
    // sets the first of them again for each order.
    const auto colunas = [this](bool somenteLeitura) {
        for (const char* c : {"colFreteReceber", "colRateio"})
            gridFretePedidoAutomatico->column(QString::fromLatin1(c))->setReadOnly(somenteLeitura);
    };
    if (automatico == 1) {
        // The defaults are a locked freight and editable load data. Each branch below changes only
        // what differs, and the widgets are set once at the end.
        bool calcular = false, alterar = false, pagina = false, dados = true;
        // Outside modality 0 there is no freight to calculate or close here, yet the load's data
        // stay editable.
        if (modalidade != 0) {
            fechar(false, false);
            colunas(false);
        } else if (permiteFecharFrete_ && !fechado) {
            // Open freight and a user with the permission: the one state where calculating,
            // altering and closing are all available.
            calcular = alterar = pagina = true;
            fechar(false, true);
            colunas(false);
            if (tsFrete->tabVisible()) AbreTabelaPreco();
        } else if (permiteFecharFrete_) {
            // Closed freight and a user with the permission: reopening is the one action left, and
            // the load's data are locked until then.
            fechar(true, true);
            dados = false;
            colunas(true);
        } else {
            // Without the permission, neither the freight nor the load's data can be changed while
            // the modality is 0, whether the freight is closed or not.
            fechar(false, false);
            dados = false;
            colunas(false);
        }
        b_CalcularFrete->setEnabled(calcular);
        b_AlterarFrete->setEnabled(alterar);
        gbFrete->setEnabled(pagina);
        // Direct children are enough, as Qt passes a disabled state down to the widgets they hold.
        // b_AlterarFrete keeps the state given to it just above.
        for (QWidget* w : tsFrete->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != b_AlterarFrete) w->setEnabled(pagina);
        Panel1->setEnabled(dados);
        // With a single order the split flag stays open to typing, even after closing. This comes
        // last because it overrides what the branches set for the column.
        if ((modalidade == 0 || modalidade == 3) && Q_FretePedidoAutomatico.active() && Q_FretePedidoAutomatico.recordCount() == 1)
            gridFretePedidoAutomatico->column(QStringLiteral("colRateio"))->setReadOnly(false);
    } else if (automatico == 0 && modalidade == 0) {
        // In manual mode only the button is handled. It reads "Reabrir Frete" when the freight is
        // closed and the user has the permission; without the permission it is disabled.
        fechar(permiteFecharFrete_ && fechado, permiteFecharFrete_);
    }
}

void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(QObject*) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja calcular o frete ?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Saved before the checks, as the procedure further on reads the stored load. The row returns
    // to edit state, so validarFreteContainer can still change it.
    GravaRomaneioSeEditando();
    // The kind of the price row that applies to the load's sector. Oracle sorts nulls last in
    // ascending order, so a row made for the sector comes ahead of a general one without sector,
    // and the first row is the one taken.
    const QVariant tipo = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4407*/ I.TIPO_VALOR "
                       "  FROM ZELTA_VEN.TRANSPORTADORA_FRETE_VENDA TFV, ZELTA_VEN.CALCULO_FRETE CF, ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM I "
                       " WHERE TFV.SEQUENCIAL_TRANSPORTADORA = :T AND TFV.CODIGO_EMPRESA = :E "
                       "   AND CF.ID_CALCULO_FRETE = TFV.ID_CALCULO_FRETE AND I.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO "
                       "   AND (I.ID_SETOR_ENTREGA IS NULL OR I.ID_SETOR_ENTREGA = :S) ORDER BY I.ID_SETOR_ENTREGA"),
        {{QStringLiteral("T"), campo(*MainTable, "SEQUENCIAL_TRANSPORTADORA").value()},
         {QStringLiteral("E"), campo(*MainTable, "CODIGO_EMPRESA").value()},
         {QStringLiteral("S"), campo(*MainTable, "ID_SETOR_ENTREGA").value()}});
    // Bands by kilogram are not handled by this calculation, so the user is sent to the other
    // program before anything is changed.
    if (tipo.toString() == QLatin1String("K")) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado "
                                               "somente no programa de Fechamento Frete Venda."),
                                ui::mtError, ui::mbOK);
        return;
    }
    if (freteFechado()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta "
                                               "operação deverá ser desfeito o fechamento do mesmo !"),
                                ui::mtError, ui::mbOK);
        return;
    }
    // A price of 0 or null stops here. The message quotes the label's current caption, because
    // AtualizaValoresTela changes it with the kind of price.
    if (campo(*MainTable, "VALOR_FRETE_TABELA").asFloat() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: Para calcular o frete é necessário informar o ") + lblValorFrete->text() +
                                    QStringLiteral(", existente no quadro \"Fretes\" !"),
                                ui::mtError, ui::mbOK);
        return;
    }
    validarFreteContainer();
    // The posted order is written by the grid's afterPost, so the customer's freight or split just
    // typed is in the database when the procedure runs.
    if (editando(&Q_FretePedidoAutomatico)) Q_FretePedidoAutomatico.post();
    db::Query calculo(DataBaseName());
    calculo.sql().setText(QStringLiteral("BEGIN \n  ZELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(:SEQUENCIAL_ROMANEIO); \nEND; "));
    calculo.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio());
    {
        // The inner block ends the transaction before the grid is reopened and the message box
        // waits for the user.
        db::Transaction t(calculo.database());
        calculo.execSql();
        t.commit();
    }
    // Brings in the amounts the procedure stored, and the query's afterOpen copies their sum into
    // the load's VALOR_FRETE.
    AbreFretePedidos();
    AtualizaTelaFrete();
    ui::Dialogs::messageDlg(QStringLiteral("Frete Calculado !"), ui::mtInformation, ui::mbOK);
}

void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(QObject*) {
    // Carrier and vehicle are required for both directions: a load without them can be neither
    // closed nor reopened here.
    if (campo(*MainTable, "SEQUENCIAL_TRANSPORTADORA").asFloat() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! É necessário informar a Transportadora. Por favor verifique."), ui::mtWarning,
                                ui::mbOK);
        return;
    }
    if (campo(*MainTable, "CODIGO_VEICULO").asFloat() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! É necessário informar o Veículo. Por favor verifique."), ui::mtWarning, ui::mbOK);
        return;
    }
    // One button serves both actions. The state is read once, ahead of the question, so the action
    // taken is the one the user was asked about.
    const bool fechado = freteFechado();
    if (ui::Dialogs::messageDlg(fechado ? QStringLiteral("Deseja desfazer o fechamento do cálculo do frete ?")
                                        : QStringLiteral("Deseja fechar o cálculo do frete ?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Outside edit state nothing is changed, even after a yes.
    if (MainTable->state() != db::State::Edit) return;
    if (fechado) {
        // Clearing the date is what reopens the freight, since freteFechado looks at nothing else;
        // the user is cleared with it so the pair stays consistent.
        campo(*MainTable, "DATA_FECHAMENTO_FRETE").clear();
        campo(*MainTable, "USUARIO_FECHAMENTO_FRETE").clear();
    } else {
        campo(*MainTable, "DATA_FECHAMENTO_FRETE").setAsDateTime(DataHoraServidor());
        campo(*MainTable, "USUARIO_FECHAMENTO_FRETE").setAsString(UsuarioAtual());
    }
    // Stored at once instead of waiting for the form's save, and the buttons are set afterwards
    // from the new state.
    GravaRomaneioJa();
    HabilitaBotoesFrete();
}

void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(QObject*) {
    // The dialog works on the same load row, so pending edits are saved first and do not mix with
    // the supervised change.
    GravaRomaneioSeEditando();
    TF_Login_Confirmacao* login = CriaLoginConfirmacao(this);
    // Declared right after the dialog is created, so each of the returns below frees it.
    const auto liberaLogin = qScopeGuard([login] { login->free(); });
    login->showModal();
    if (!login->conectou) return;
    // Asks for the permission of the user who has just logged in, not of the one connected to the
    // form. That lets a supervisor authorise the change at another user's workstation.
    if (db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ NVL(PERMITE_FECHAMENTO_FRETE_VENDA, 0) FROM ZELTA_RH.FUNCIONARIO "
                                         " WHERE USERNAME = :USUARIO"),
                          {{QStringLiteral("USUARIO"), login->current_user}}, 0)
            .toInt() != 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Usuário sem permissão para alterar o frete !"), ui::mtError, ui::mbOK);
        return;
    }
    // The pointer is copied so that the flag is cleared on the same form it was set on, even if
    // the global changes while the dialog is open.
    TF_Faturamento* faturamento = F_Faturamento;
    if (faturamento) faturamento->GravandoFreteRomaneio = true;
    // Runs on leaving, also through an exception: the flag goes back to false and the load returns
    // to edit state, which the "Frete" page needs. Guards run in reverse order, so the dialog is
    // freed before this and the login after it.
    const auto fim = qScopeGuard([this, faturamento] {
        if (faturamento) faturamento->GravandoFreteRomaneio = false;
        if (MainTable && MainTable->state() != db::State::Edit) MainTable->edit();
    });
    auto* dialogo = new TF_Faturamento_Detalhe_Romaneio_Frete(this);
    const auto liberaDialogo = qScopeGuard([dialogo] { dialogo->free(); });
    dialogo->AlteraRegistro(*MainTable);
}

// Runs on leaving the freight value. In manual mode the steps depend on each other: the
// container's freight is offered, the orders are recalculated, and the tax is then taken on the
// new FRETE_PEDIDO of each order. Without a vehicle it stops early, as the share needs its
// capacity.
void TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit() {
    if (F_Faturamento) F_Faturamento->grava_romaneio = false;
    if (!freteAutomatico()) {
        if (campo(*MainTable, "CODIGO_VEICULO").asFloat() == 0) {
            ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! É necessário informar o veículo."), ui::mtWarning, ui::mbOK);
            return;
        }
        validarFreteContainer();
        CalculaFretePedidos();
        if (vReterICMSFrete && Q_PedidoFrete.active()) {
            // The company's rate and CFOP are defaults for orders without their own, read once
            // before the loop.
            const core::Decimal aliquota = core::Decimal::fromDouble(parametroFrete("RETENCAO_ICMS_FRETE_ALIQUOTA"));
            const double cfop = parametroFrete("RETENCAO_ICMS_FRETE_CFOP");
            // The loop writes straight to the orders and not through the grid, so the grid is
            // reopened at the end to show the new values, also when one of the writes fails.
            const auto reabre = qScopeGuard([this] {
                Q_PedidoFrete.close();
                Q_PedidoFrete.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
            });
            for (Q_PedidoFrete.first(); !Q_PedidoFrete.eof(); Q_PedidoFrete.next()) {
                // Only orders whose customer is in another state than the company are taxed; the
                // others keep their retention data untouched.
                if (campo(Q_PedidoFrete, "PEDIDO_INTERESTADUAL").asInteger() != 1) continue;
                cPedidoFrete->FSeqPedido = campo(Q_PedidoFrete, "SEQUENCIAL_PEDIDO").asFloat();
                cPedidoFrete->FBase = campo(Q_PedidoFrete, "FRETE_PEDIDO").asDecimal();
                const core::Decimal a = campo(Q_PedidoFrete, "FRETE_ALIQUOTA_ICMS_RETENCAO").asDecimal();
                const double c = campo(Q_PedidoFrete, "FRETE_CFOP_RETENCAO").asFloat();
                // What is already on the order wins. With a company rate of 12, an order at 0 or
                // null takes 12 and an order at 7 keeps 7; the CFOP follows the same rule.
                cPedidoFrete->FAliquota = a > core::Decimal(0) ? a : aliquota;
                cPedidoFrete->FCFOP = c > 0 ? c : cfop;
                // Each order is written and committed on its own, so a failure stops the loop but
                // keeps the orders already written.
                cPedidoFrete->CalcularManualRetencaoICMSFrete(true);
            }
        }
    }
    AtualizaTelaFrete();
}

// --- "Valor Frete" ------------------------------------------------------------------------------

TF_Faturamento_Detalhe_Romaneio_Frete::TF_Faturamento_Detalhe_Romaneio_Frete(TF_Faturamento_Detalhe_Romaneio* detalhe, QWidget* owner)
    : TF_DetailGrid2(owner ? owner : detalhe), DS_Romaneio(QStringLiteral("DS_Romaneio")), detalhe_(detalhe) {
    // The controls are bound to DS_Romaneio, which has no data set until FormShow attaches the
    // load. The dialog keeps a plain pointer to the detail form and uses it in its events, so that
    // form has to outlive it; without an explicit owner the detail form is also the owner.
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_Romaneio_Frete"));
    setCaption(QStringLiteral("Valor Frete"));
    // The dialog alters the load it is given and creates none, so the button for a new record is
    // both hidden and disabled.
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    auto* campos = new QFormLayout;
    // clang-format off
    const ui::FieldRow linhas[] = {
        {.name = "edtValorFrete", .field = "VALOR_FRETE_TABELA", .label = "Valor Frete (KG)", .into = edtValorFrete,
         .labelInto = lblValorFrete},
        {.name = "edtDescarga", .field = "VALOR_DESCARGA", .label = "Valor Descarga", .into = edtDescarga},
        {.name = "edtPedagio", .field = "VALOR_PEDAGIO", .label = "Valor Pedágio", .into = edtPedagio},
        {.name = "edtSeguro", .field = "VALOR_SEGURO", .label = "Valor Seguro", .into = edtSeguro},
        {.name = "edtDespesa", .field = "DESPESA_ADICIONAL_FRETE", .label = "Despesa Adicional", .into = edtDespesa},
        {.name = "memoJustificativa", .field = "JUSTIFICATIVA_ALTERACAO_FRETE", .label = "Justificativa",
         .kind = ui::ControlKind::Memo, .into = memoJustificativa},
    };
    // clang-format on
    ui::fillForm(campos, linhas, &DS_Romaneio, this);
    ClientLayout()->addLayout(campos);
    // The same container check as on the page, run by the detail form. It compares with the load's
    // VALOR_FRETE, not with the price typed in this field.
    ui::bindExit(edtValorFrete, this, [this] { detalhe_->validarFreteContainer(); });
    resize(420, 330);
    // Called last, when all the controls it might touch exist.
    fireCreate();
}

void TF_Faturamento_Detalhe_Romaneio_Frete::FormShow(QObject* sender) {
    // Attached before the base class's FormShow, so that code already finds the fields bound to
    // the load.
    DS_Romaneio.setDataSet(MainTable);
    TF_DetailGrid2::FormShow(sender);
    // Takes over the caption of the carrier's price kind when the carrier's data are loaded;
    // otherwise the label from the constructor stays.
    if (detalhe_->Q_ValoresTelaAutomatico.active() && !detalhe_->Q_ValoresTelaAutomatico.isEmpty() &&
        !campo(detalhe_->Q_ValoresTelaAutomatico, "LABEL_FRETE").isNull())
        lblValorFrete->setText(campo(detalhe_->Q_ValoresTelaAutomatico, "LABEL_FRETE").asString());
    // The flags come from the last AtualizaValoresTela. If it returned early all four are false,
    // and only the freight value and the justification are left unlocked by this method.
    HabilitaComponente(edtDescarga, detalhe_->vPermiteAlterarDescarga);
    HabilitaComponente(edtPedagio, detalhe_->vPermiteAlterarPedagio);
    HabilitaComponente(edtSeguro, detalhe_->vPermiteAlterarSeguro);
    HabilitaComponente(edtDespesa, detalhe_->vPermiteAlterarDespAdic);
    edtValorFrete->setFocus();
}

} // namespace zelta
