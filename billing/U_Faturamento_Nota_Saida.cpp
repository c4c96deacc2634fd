// The invoice detail of the billed-invoices browser: its queries, the
// layout of its four pages, opening, totals, discounts, taxes and titles.
#include "billing/U_Faturamento_Nota_Saida.h"

#include "billing/ChamadaFaturamento.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/C_EntryGrid2.h"
#include "frame/Indisponivel.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Values.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "receivables/NotaFaturadaAberta.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Net price of an item: the unit price less its discount percentage.
#define PRECO_LIQUIDO "(NVL(I.VALOR_UNITARIO,0) - NVL(I.VALOR_UNITARIO,0) * NVL(I.DESCONTO,0) / 100)"
#define COLUNAS_ITEM                                                                                \
    "I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO, "    \
    "I.VALOR_UNITARIO_PAUTA, I.TIPO_UNIDADE_MEDIDA, I.DESCONTO, I.PESO, "                           \
    "I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS, I.ALIQUOTA_REDUCAO, P.CODIGO_UNIDADE_MEDIDA, "    \
    "DECODE(I.TIPO_UNIDADE_MEDIDA,'U','Unidade','Peso') DESCRICAO_TIPO_UNIDADE, P.CODIGO_PRODUTO, " \
    "P.DESCRICAO DESCRICAO_PRODUTO, "

// Items without batches count their own quantity; items with batches the
// batches' weight. The line value is what the grid shows and the totals add up.
const char* const kSqlItens =
    "SELECT /*PRG#4492*/ * FROM ( "
    "SELECT " COLUNAS_ITEM
    " I.QUANTIDADE, "
    "       ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE "
    "                  WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL THEN I.PESO ELSE I.QUANTIDADE END * " PRECO_LIQUIDO
    ", 2) VALOR_TOTAL "
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P "
    " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
    "   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
    "                    WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) "
    "UNION ALL "
    "SELECT " COLUNAS_ITEM
    " L.PESO_LOTES QUANTIDADE, "
    "       ROUND(CASE WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL "
    "                  THEN CASE WHEN P.CODIGO_UNIDADE_MEDIDA = 'KG' THEN L.PESO_LOTES ELSE I.QUANTIDADE END "
    "                  ELSE CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN P.PESO_BRUTO ELSE I.QUANTIDADE END END "
    "* " PRECO_LIQUIDO
    ", 2) VALOR_TOTAL "
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, "
    "       (SELECT ID_ITEM_SAIDA_PRODUTO, SUM(PESO) PESO_LOTES FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE "
    "         GROUP BY ID_ITEM_SAIDA_PRODUTO) L "
    " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO "
    "   AND I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
    ") ORDER BY ID_ITEM_SAIDA_PRODUTO";

// A slaughterhouse's items, each with its own quantity and weight.
const char* const kSqlItensMetodoC =
    "SELECT /*PRG#4492*/ " COLUNAS_ITEM
    " I.QUANTIDADE, "
    "       ROUND(CASE WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL "
    "                  THEN CASE WHEN P.CODIGO_UNIDADE_MEDIDA = 'KG' THEN I.PESO ELSE I.QUANTIDADE END "
    "                  ELSE CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN P.PESO_BRUTO ELSE I.QUANTIDADE END END "
    "* " PRECO_LIQUIDO
    ", 2) VALOR_TOTAL "
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P "
    " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
    " ORDER BY I.ID_ITEM_SAIDA_PRODUTO";

// The totals over the same line values the items grid shows. :METODO is the
// configured calculation: with "METODO_D" the IPI counts and the freight does not.
// :FRETE is the freight of the row being edited, which may not be stored yet.
const char* const kSqlTotais =
    "SELECT /*PRG#4492*/ T.TOTAL_PRODUTOS, T.TOTAL_DESCONTOS, "
    "       T.TOTAL_PRODUTOS - T.TOTAL_DESCONTOS + T.VALOR_FRETE + T.VALOR_IPI + T.ICMS_SUBSTITUICAO TOTAL_NOTA "
    "  FROM (SELECT (SELECT NVL(SUM(VALOR_TOTAL), 0) FROM (/*ITENS*/)) TOTAL_PRODUTOS, "
    "               (SELECT NVL(SUM(D.VALOR), 0) FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D "
    "                 WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
    "                   AND (:FRIG = 0 OR NVL(D.TIPO, ' ') <> 'ES')) TOTAL_DESCONTOS, "
    "               CASE WHEN :FRIG = 1 THEN DECODE(NVL(C.FRETE_VALOR_FIXO, 0), 1, NVL(:FRETE, 0), 0) "
    "                    WHEN :METODO = 'METODO_D' THEN 0 ELSE NVL(:FRETE, 0) END VALOR_FRETE, "
    "               CASE WHEN :METODO = 'METODO_D' THEN "
    "                    (SELECT NVL(SUM(S.IMPOSTO_DEBITADO), 0) FROM ZELTA_FIS.TRIBUTACAO_SAIDA S "
    "                      WHERE S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND S.CODIGO_TIPO_IMPOSTO = 2) "
    "                    ELSE 0 END VALOR_IPI, "
    "               CASE WHEN :FRIG = 1 THEN "
    "                    (SELECT NVL(SUM(S.IMPOSTO_DEBITADO), 0) FROM ZELTA_FIS.TRIBUTACAO_SAIDA S "
    "                      WHERE S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND S.CODIGO_TIPO_IMPOSTO = 1 "
    "                        AND S.CODIGO_TIPO_TRIBUTACAO = 5) "
    "                    ELSE 0 END ICMS_SUBSTITUICAO "
    "          FROM ZELTA_MAT.NOTA_SAIDA N "
    "          LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO "
    "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) T";

// The analytic SUM puts the same grand total on each row without grouping them: discounts of 10
// and 15 give two rows, both with VALOR_TOTAL 25. DESCRICAO_TIPO exists only in this result, not
// in the table; the grid shows it and the beforePost handler derives TIPO from it.
const char* const kSqlDescontos =
    "SELECT /*PRG#4492*/ D.ID_NOTA_SAIDA_DESCONTO, D.SEQUENCIAL_NOTA_SAIDA, D.TIPO, D.PERCENTUAL, D.VALOR, "
    "       DECODE(D.TIPO,'PR','Promocional','ES','Especial','CO','Concedido','TR','Troca','SF','Suframa',"
    "'IC','ICMS Dispensado','') DESCRICAO_TIPO, "
    "       SUM(D.VALOR) OVER () VALOR_TOTAL "
    "  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
    " ORDER BY D.ID_NOTA_SAIDA_DESCONTO";

// The left join keeps a tax line whose type has no row in TIPO_IMPOSTO; its TIPO_IMPOSTO text is
// then null. The sort by tax and then by taxation kind keeps the lines of one tax together in the
// grid.
const char* const kSqlTributacao =
    "SELECT /*PRG#4492*/ S.*, T.DESCRICAO TIPO_IMPOSTO, "
    "       DECODE(S.CODIGO_TIPO_TRIBUTACAO,1,'Tributado',2,'Isentas',3,'Outras',4,'Diferença',5,'Substituição','') "
    "TIPO_TRIBUTACAO "
    "  FROM ZELTA_FIS.TRIBUTACAO_SAIDA S LEFT JOIN ZELTA_FIS.TIPO_IMPOSTO T "
    "    ON T.CODIGO_TIPO_IMPOSTO = S.CODIGO_TIPO_IMPOSTO "
    " WHERE S.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
    " ORDER BY S.CODIGO_TIPO_IMPOSTO, S.CODIGO_TIPO_TRIBUTACAO";

// Titles of the invoice, or of its order before it was billed.
const char* const kSqlTitulos =
    "SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.NUMERO_TITULO, T.VALOR, T.DATA_EMISSAO, "
    "       T.DATA_VENCIMENTO, T.CODIGO_BANCO, T.ID_ESPECIE_COBRANCA, T.CODIGO_REPRESENTANTE, "
    "       NVL(T.VALOR_RECEBIDO, 0) VALOR_RECEBIDO, NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO, "
    "       SUBSTR(R.NOME, 1, 40) RAZAO_SOCIAL_REPRESENTANTE, E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, "
    "       T.DATA_BAIXA, COUNT(1) OVER () + 1 CONTADOR, "
    "       SUBSTR(ZELTA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO_TITULO, "
    "       ZELTA_FIN.DATA_LIQUIDACAO(T.SEQUENCIAL_TITULO_RECEBER) DATA_LIQUIDACAO "
    "  FROM ZELTA_FIN.TITULO_RECEBER T "
    "  LEFT JOIN ZELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE "
    "  LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN "
    "       (SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
    "         WHERE RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
    "            OR (RT.SEQUENCIAL_NOTA_SAIDA IS NULL AND RT.SEQUENCIAL_PEDIDO = "
    "                (SELECT N.SEQUENCIAL_PEDIDO FROM ZELTA_MAT.NOTA_SAIDA N "
    "                  WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida))) "
    " ORDER BY T.NUMERO_TITULO";

// The same titles as the receivables view shows them, with the index mask.
const char* const kSqlTitulosMetodoC =
    "SELECT /*PRG#4492*/ COUNT(1) OVER () + 1 CONTADOR, V.*, I.MASCARA "
    "  FROM ZELTA_FIN.V_TITULO_RECEBER V "
    "  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = V.CODIGO_INDICE "
    " WHERE V.SEQUENCIAL_TITULO_RECEBER IN "
    "       (SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
    "         WHERE RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
    "            OR (RT.SEQUENCIAL_NOTA_SAIDA IS NULL AND RT.SEQUENCIAL_PEDIDO = "
    "                (SELECT N.SEQUENCIAL_PEDIDO FROM ZELTA_MAT.NOTA_SAIDA N "
    "                  WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida))) "
    " ORDER BY V.NUMERO_TITULO";

// The second entry of each row is a column name in the result of the items query. FormShow puts
// either kSqlItens or kSqlItensMetodoC behind this grid, so a column added here has to come out of
// both.
const ui::ColumnSpec kColunasItens[] = {
    {"colProduto", "CODIGO_PRODUTO", "Produto", 60, true},
    {"colDescricao", "DESCRICAO_PRODUTO", "Descrição", 220, true},
    {"colQtde", "QUANTIDADE", "Qtde", 70, true},
    {"colPeso", "PESO", "Peso", 70, true},
    {"colUnidade", "DESCRICAO_TIPO_UNIDADE", "Unidade", 60, true},
    {"colUnitario", "VALOR_UNITARIO", "Valor Unitário", 85, true},
    {"colPauta", "VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 85, true},
    {"colDesconto", "DESCONTO", "Desc. (%)", 60, true},
    {"colTotal", "VALOR_TOTAL", "Valor Total", 90, true},
};
const ui::ColumnSpec kColunasDescontos[] = {
    {"colTipo", "DESCRICAO_TIPO", "Tipo", 120, false},
    {"colValor", "VALOR", "Valor", 90, false},
};
const ui::ColumnSpec kColunasTributos[] = {
    {"colImposto", "TIPO_IMPOSTO", "Imposto", 90, true},
    {"colTributacao", "TIPO_TRIBUTACAO", "Tributação", 90, true},
    {"colNatureza", "CODIGO_NATUREZA_OPERACAO", "CFOP", 50, true},
    {"colBase", "BASE_CALCULO", "Base Cálculo", 90, true},
    {"colAliquota", "ALIQUOTA", "Alíquota", 60, true},
    {"colImpostoValor", "IMPOSTO_DEBITADO", "Valor", 90, true},
};
// These fields are read from kSqlTitulos or from kSqlTitulosMetodoC, whichever FormShow has
// chosen, so each name has to exist in both results. FormShow also looks up colEmpenho by that
// name to change its caption.
const ui::ColumnSpec kColunasTitulos[] = {
    {"colBanco", "CODIGO_BANCO", "Banco", 45, true},
    {"colEmissao", "DATA_EMISSAO", "Data Emissão", 80, true},
    {"colVencimento", "DATA_VENCIMENTO", "Vencimento", 80, true},
    {"colNumero", "NUMERO_TITULO", "Número Título", 100, true},
    {"colValor", "VALOR", "Valor", 85, true},
    {"colEmpenho", "DESCRICAO_ESPECIE_COBRANCA", "Empenho", 120, true},
    {"colBaixa", "DATA_BAIXA", "Data Baixa", 80, true},
    {"colRecebido", "VALOR_RECEBIDO", "Valor Recebido", 85, true},
};

// Sets one display mask on several fields. findField is used with a test instead of fieldByName,
// so a name that the open query does not return is passed over and the same list can serve queries
// with different columns.
void formato(db::DataSet& d, std::initializer_list<const char*> campos, const char* mascara) {
    for (const char* c : campos)
        if (db::Field* f = d.findField(QString::fromLatin1(c))) f->setDisplayFormat(QString::fromLatin1(mascara));
}

// Gives the plain labels the Money text format, the same kind that the bound money fields get
// through setValueKind.
QString dinheiro(const core::Decimal& v) { return ui::valueText(ui::ValueKind::Money, v); }

} // namespace

// The queries are made first, all on the same database name, and montaTela then wires them to the
// controls, so nothing in montaTela may depend on an open query. notas_ is the browser that opened
// this window; the invoice row, the load and the company rules are all read from it, so it has to
// outlive this window.
TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(TF_Nota_Faturada* notas)
    : TF_DetailGrid2(notas),
      Q_Item_Saida(DataBaseName(), QStringLiteral("Q_Item_Saida")),
      Q_Desconto_Nota(DataBaseName(), QStringLiteral("Q_Desconto_Nota")),
      Q_Total_Desconto(DataBaseName(), QStringLiteral("Q_Total_Desconto")),
      Q_Tributacao_Saida(DataBaseName(), QStringLiteral("Q_Tributacao_Saida")),
      Q_Totais(DataBaseName(), QStringLiteral("Q_Totais")),
      Q_Titulos(DataBaseName(), QStringLiteral("Q_Titulos")),
      Q_ValidaPedido(DataBaseName(), QStringLiteral("Q_ValidaPedido")),
      Q_Titulos_MetodoC(DataBaseName(), QStringLiteral("Q_Titulos_MetodoC")),
      notas_(notas) {
    montaTela();
    // While this window exists the title window lets the value of a billed title be corrected.
    RegistraDetalheNotaFaturadaAberto(this);
}

TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida() = default;

// Asks the browser on each call instead of keeping a copy. The answer selects the items query, the
// titles query and the totals rules, so the grid and Atualiza_Totais must use the same answer for
// their line values to agree.
bool TF_Faturamento_Nota_Saida::frigSoap() const { return notas_->EmpresaFrigSoap(); }

// Builds the window once, in the constructor: first the queries with their update statements and
// handlers, then the header and the four pages, and last the click and exit bindings. The bindings
// come last because they need the control pointers that the earlier steps fill in. No query is
// opened here; FormShow does that for the current invoice.
void TF_Faturamento_Nota_Saida::montaTela() {
    setObjectName(QStringLiteral("F_Faturamento_Nota_Saida"));
    setCaption(QStringLiteral("Detalhes Nota Fiscal"));
    // The window has no invoice query of its own: MainTable points at the browser's query, and the
    // header fields are bound to the browser's data source. Whatever is edited here changes the
    // browser's current row directly.
    MainTable = &notas_->Q_Nota_Fiscal;
    db::DataSource* fonte = &notas_->DS_Nota_Fiscal;

    Q_Item_Saida.setUpdateObject(&Upd_Item_Saida);
    // With cached updates a posted row stays in memory until applyUpdates sends it through the
    // statements of Upd_Item_Saida. No SQL text is set for this query here, because the choice
    // between the two item queries is made in FormShow.
    Q_Item_Saida.setCachedUpdates(true);
    Q_Item_Saida.setKeyFields(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"));
    Q_Item_Saida.afterOpen = [](db::DataSet& d) {
        ui::setValueKinds(d, {{"VALOR_UNITARIO", ui::ValueKind::UnitPrice}, {"QUANTIDADE", ui::ValueKind::Quantity}});
        ui::setValueKind(d.fieldByName("VALOR_TOTAL"), ui::ValueKind::Money);
        formato(d, {"DESCONTO"}, "0.00");
        formato(d, {"VALOR_UNITARIO_PAUTA"}, "0.000");
    };
    // Only columns of ITEM_SAIDA_PRODUTO are written. The product's code and description, the unit
    // text and VALOR_TOTAL are joined or computed in the SELECT, so an edit to them reaches the
    // table only through a column that Q_Item_SaidaBeforePost derives. The OLD_ prefix finds the
    // row by the key it had when it was read.
    Upd_Item_Saida.modifySQL().setText(QStringLiteral(
        "update ZELTA_VEN.ITEM_SAIDA_PRODUTO set QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, "
        " TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, DESCONTO = :DESCONTO, PESO = :PESO, "
        " VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, "
        " ALIQUOTA_ICMS = :ALIQUOTA_ICMS, ALIQUOTA_REDUCAO = :ALIQUOTA_REDUCAO "
        "where ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    // The key is a parameter here, not something the statement generates, so it has to be in the
    // row already. Q_Item_SaidaAfterInsert draws it from the sequence when the row is created.
    Upd_Item_Saida.insertSQL().setText(QStringLiteral(
        "insert into ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA, "
        " CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO) "
        "values (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, "
        " :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :VALOR_UNITARIO_PAUTA, :CODIGO_NATUREZA_OPERACAO, :ALIQUOTA_ICMS, "
        " :ALIQUOTA_REDUCAO)"));
    // afterInsert gives a new row its key and defaults, and beforePost completes and checks it.
    // They hang on the dataset, so they run whichever window inserts or posts the item.
    Q_Item_Saida.afterInsert = [this](db::DataSet& d) { Q_Item_SaidaAfterInsert(d); };
    Q_Item_Saida.beforePost = [this](db::DataSet& d) { Q_Item_SaidaBeforePost(d); };
    Upd_Item_Saida.deleteSQL().setText(QStringLiteral(
        "delete from ZELTA_VEN.ITEM_SAIDA_PRODUTO where ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));

    Q_Desconto_Nota.sql().setText(QString::fromUtf8(kSqlDescontos));
    // Same arrangement as for the items: edits are cached and the statements below write them.
    // Here the afterPost handler applies them straight away, so the cache holds a discount only
    // for a moment.
    Q_Desconto_Nota.setUpdateObject(&Upd_Desconto_Nota);
    Q_Desconto_Nota.setCachedUpdates(true);
    Q_Desconto_Nota.setKeyFields(QStringLiteral("ID_NOTA_SAIDA_DESCONTO"));
    Q_Desconto_Nota.afterOpen = [](db::DataSet& d) {
        ui::setValueKinds(d, {{"VALOR", ui::ValueKind::Money}, {"VALOR_TOTAL", ui::ValueKind::Money}});
        formato(d, {"PERCENTUAL"}, "0.00");
    };
    // PERCENTUAL is selected for display but is in neither the update nor the insert, so a
    // discount is saved by its value alone.
    Upd_Desconto_Nota.modifySQL().setText(
        QStringLiteral("update ZELTA_MAT.NOTA_SAIDA_DESCONTO set TIPO = :TIPO, VALOR = :VALOR "
                       "where ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO"));
    Upd_Desconto_Nota.insertSQL().setText(QStringLiteral(
        "insert into ZELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
        "values (:ID_NOTA_SAIDA_DESCONTO, :SEQUENCIAL_NOTA_SAIDA, :TIPO, :VALOR)"));
    Upd_Desconto_Nota.deleteSQL().setText(QStringLiteral(
        "delete from ZELTA_MAT.NOTA_SAIDA_DESCONTO where ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO"));
    // The clerk types the description; the code follows it.
    Q_Desconto_Nota.beforePost = [](db::DataSet& d) {
        const QString t = d.fieldByName("DESCRICAO_TIPO").asString();
        d.fieldByName("TIPO").setAsString(t == QLatin1String("Promocional") ? QStringLiteral("PR")
                                          : t == QLatin1String("Especial")  ? QStringLiteral("ES")
                                          : t == QLatin1String("Concedido") ? QStringLiteral("CO")
                                                                            : QStringLiteral("TR"));
    };
    // Each discount is stored at once, and the totals follow it.
    Q_Desconto_Nota.afterPost = [this](db::DataSet&) {
        // The order matters. The row is written inside a transaction, then commitUpdates clears
        // the cache of changes already sent, and only then are the totals computed, because
        // Q_Totais sums the rows stored in the database. If applyUpdates throws, the other two
        // steps are skipped.
        ExecutaNaTransacao(Q_Desconto_Nota.database(), [this] { Q_Desconto_Nota.applyUpdates(); });
        Q_Desconto_Nota.commitUpdates();
        Atualiza_Totais();
    };
    Q_Total_Desconto.sql().setText(
        QStringLiteral("SELECT /*PRG#4492*/ NVL(SUM(VALOR),0) TOTAL_DESCONTO "
                       "  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO "
                       " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    Q_Tributacao_Saida.sql().setText(QString::fromUtf8(kSqlTributacao));
    Q_Tributacao_Saida.afterOpen = [](db::DataSet& d) {
        formato(d, {"BASE_CALCULO", "IMPOSTO_DEBITADO"}, "0.00");
        formato(d, {"ALIQUOTA"}, "0.0000");
    };
    // Q_Titulos is the query the grid and the title buttons use. Q_Titulos_MetodoC serves as a
    // holder of the other text: FormShow copies its SQL into Q_Titulos when frigSoap() is true.
    Q_Titulos.sql().setText(QString::fromUtf8(kSqlTitulos));
    Q_Titulos_MetodoC.sql().setText(QString::fromUtf8(kSqlTitulosMetodoC));
    Q_Titulos.afterOpen = [](db::DataSet& d) { formato(d, {"VALOR", "VALOR_RECEBIDO"}, "0.00"); };
    Q_ValidaPedido.sql().setText(
        QStringLiteral("SELECT /*PRG#4492*/ P.SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO P "
                       " WHERE P.NUMERO_PEDIDO = :PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO"));

    // Header.
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    // The rows below describe the header as data. fillForm creates one control for each row in
    // table order, binds it to the field of the browser's data source and stores it through .into
    // in the member named there, so those members can be used only after that call. A row with
    // .beside shares the line of the row before it.
    auto* fc = new QFormLayout(cabecalho);
    // clang-format off
    const ui::FieldRow linhasCabecalho[] = {
        {.name = "DBEdit1", .field = "NOTA_SAIDA", .label = "Nota / Espécie / Série", .into = DBEdit1},
        {.name = "DBEdit2", .field = "ESPECIE", .into = DBEdit2, .beside = true},
        {.name = "DBEdit3", .field = "SERIE", .into = DBEdit3, .beside = true},
        {.name = "DBEdit4", .field = "NUMERO_PEDIDO", .label = "Pedido", .into = DBEdit4},
        {.name = "b_pedido", .kind = ui::ControlKind::Button, .into = b_pedido, .beside = true},
        {.name = "DBEdit5", .field = "CODIGO_CLIENTE", .label = "Cliente", .into = DBEdit5},
        {.name = "b_cliente", .kind = ui::ControlKind::Button, .into = b_cliente, .beside = true},
        {.name = "DBText2", .field = "RAZAO_SOCIAL", .kind = ui::ControlKind::Text, .beside = true, .fill = true},
        {.name = "DBEdit11", .field = "SEQUENCIAL_CATEGORIA_PEDIDO", .label = "Categoria Nota", .into = DBEdit11},
        {.name = "b_categoria", .kind = ui::ControlKind::Button, .into = b_categoria, .beside = true},
        {.name = "DBText9", .field = "DESCRICAO_CATEGORIA", .kind = ui::ControlKind::Text, .beside = true, .fill = true},
        {.name = "DBEditEmissao", .field = "DATA_EMISSAO", .label = "Emissão / Saída", .into = DBEditEmissao},
        {.name = "DBEditSaida", .field = "DATA_SAIDA", .into = DBEditSaida, .beside = true},
    };
    const ui::FieldRow linhasSelo[] = {
        {.name = "DBEdit15", .field = "SELO_FISCAL_NUMERO", .into = DBEdit15},
        {.name = "DBEdit16", .field = "SELO_FISCAL_DIGITO", .into = DBEdit16},
        {.name = "DBEdit17", .field = "SELO_FISCAL_SERIE", .into = DBEdit17},
    };
    // clang-format on
    ui::fillForm(fc, linhasCabecalho, fonte, cabecalho);
    // The three stamp fields sit in a panel of their own with their label, so FormShow can show or
    // hide the whole line with one call, depending on the company's parameter.
    pnlSelo = new QWidget(cabecalho);
    auto* ls = new QHBoxLayout(pnlSelo);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(new QLabel(QStringLiteral("Selo Fiscal"), pnlSelo));
    ui::fillLine(ls, linhasSelo, fonte, pnlSelo);
    fc->addRow(pnlSelo);
    ClientLayout()->addWidget(cabecalho);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    ClientLayout()->addWidget(PageControl1, 1);

    // Items.
    QWidget* pItens = PageControl1->addPage(QStringLiteral("TabItens"), QStringLiteral("&Itens"));
    auto* vi = new QVBoxLayout(pItens);
    // The buttons and the product total share this panel, so disabling the panel also disables
    // everything in it. DesabilitaAlteracoes and FormShow list the panel as well as its buttons,
    // and both have to be enabled for a click to work.
    pnlItens = new QWidget(pItens);
    auto* li = new QHBoxLayout(pnlItens);
    li->setContentsMargins(0, 0, 0, 0);
    B_Adiciona = BotaoPesquisa("B_Adiciona", pnlItens, QStringLiteral("Adiciona"));
    B_Modifica = BotaoPesquisa("B_Modifica", pnlItens, QStringLiteral("Modifica"));
    B_Exclui = BotaoPesquisa("B_Exclui", pnlItens, QStringLiteral("Exclui"));
    for (QWidget* b : {B_Adiciona, B_Modifica, B_Exclui}) li->addWidget(b);
    li->addStretch(1);
    lblTotalProdutos = new QLabel(pnlItens);
    lblTotalProdutos->setObjectName(QStringLiteral("lblTotalProdutos"));
    lblTotalProdutos->setMinimumWidth(90);
    li->addWidget(new QLabel(QStringLiteral("Total Produtos"), pnlItens));
    li->addWidget(lblTotalProdutos);
    vi->addWidget(pnlItens);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), pItens);
    DBGrid1->setDataSource(&DS_Item_Saida);
    DBGrid1->addColumns(kColunasItens);
    // Items are never typed into the grid. They are changed through the item editor, which the
    // three buttons open, so that the audit line and the new totals go with each change.
    DBGrid1->setReadOnly(true);
    vi->addWidget(DBGrid1, 1);
    auto* fv = new QFormLayout();
    // clang-format off
    const ui::FieldRow linhasVolumes[] = {
        {.name = "DBEdit6", .field = "ESPECIE_VOLUMES", .label = "Espécie / Quantidade / Marca"},
        {.name = "DBEdit7", .field = "QUANTIDADE_VOLUMES", .beside = true},
        {.name = "DBEdit8", .field = "MARCA", .beside = true},
        {.name = "DBEdit9", .field = "PESO_LIQUIDO", .label = "Peso Líquido / Bruto"},
        {.name = "DBEdit10", .field = "PESO_BRUTO", .beside = true},
        {.name = "DBEditObsCorpo", .field = "OBSERVACOES_CORPO", .label = "&Observação Corpo"},
    };
    // clang-format on
    ui::fillForm(fv, linhasVolumes, fonte, pItens);
    vi->addLayout(fv);

    // Transport.
    QWidget* pTransp = PageControl1->addPage(QStringLiteral("TabTransporte"), QStringLiteral("Trans&porte"));
    // clang-format off
    const ui::FieldRow linhasTransporte[] = {
        {.name = "DBEdit12", .field = "SEQUENCIAL_TRANSPORTADORA", .label = "Transportadora", .into = DBEdit12},
        {.name = "b_transportadora", .kind = ui::ControlKind::Button, .into = b_transportadora, .beside = true},
        {.name = "DBText3", .field = "RAZAO_SOCIAL_TRANSPORTADORA", .kind = ui::ControlKind::Text, .beside = true,
         .fill = true},
        {.name = "DBEdit13", .field = "FRETE", .label = "Valor Frete", .into = DBEdit13},
        {.name = "DBEdit14", .field = "ALIQUOTA_FRETE", .label = "Frete (%)", .into = DBEdit14},
        {.name = "DBRadioGroup1", .field = "TIPO_FRETE", .label = nullptr, .caption = "Tipo Frete",
         .kind = ui::ControlKind::Choice},
    };
    // clang-format on
    // The freight type closes the table.
    auto* tipoFrete =
        qobject_cast<ui::DBRadioGroup*>(ui::fillForm(new QFormLayout(pTransp), linhasTransporte, fonte, pTransp).last());
    // The two lists pair up by position: the clerk sees CIF or FOB and the field TIPO_FRETE holds
    // C or F. The pointer comes from the last control that fillForm made, so the freight type has
    // to stay the last row of linhasTransporte; with another kind of control there, qobject_cast
    // would return null and this call would fail.
    tipoFrete->setItems({QStringLiteral("CIF"), QStringLiteral("FOB")}, {QStringLiteral("C"), QStringLiteral("F")});

    // Values: totals, discounts, taxes and the fiscal operation.
    QWidget* pValores = PageControl1->addPage(QStringLiteral("TabValores"), QStringLiteral("&Valores"));
    auto* vv = new QVBoxLayout(pValores);
    auto* totais = new QHBoxLayout();
    // This label and lblTotalNota are not bound to a field. FormShow and Atualiza_Totais write
    // their text, so any new code that changes the totals has to go through Atualiza_Totais to
    // keep them current. DBTextProdutos below is bound and follows the invoice row by itself.
    lblTotalDesconto = new QLabel(pValores);
    lblTotalDesconto->setObjectName(QStringLiteral("lblTotalDesconto"));
    lblTotalNota = new QLabel(pValores);
    lblTotalNota->setObjectName(QStringLiteral("lblTotalNota"));
    auto* produtos = LigaCampo(new ui::DBText(QStringLiteral("DBTextProdutos"), pValores), fonte, "TOTAL_PRODUTOS");
    totais->addWidget(new QLabel(QStringLiteral("Produtos"), pValores));
    totais->addWidget(produtos);
    totais->addWidget(new QLabel(QStringLiteral("Descontos"), pValores));
    totais->addWidget(lblTotalDesconto);
    totais->addWidget(new QLabel(QStringLiteral("Total"), pValores));
    totais->addWidget(lblTotalNota);
    totais->addStretch(1);
    vv->addLayout(totais);
    pnlDescontos = new QWidget(pValores);
    auto* ld = new QHBoxLayout(pnlDescontos);
    ld->setContentsMargins(0, 0, 0, 0);
    b_adiciona_desconto = BotaoPesquisa("b_adiciona_desconto", pnlDescontos, QStringLiteral("Adiciona"));
    b_modifica_desconto = BotaoPesquisa("b_modifica_desconto", pnlDescontos, QStringLiteral("Modifica"));
    b_exclui_desconto = BotaoPesquisa("b_exclui_desconto", pnlDescontos, QStringLiteral("Exclui"));
    for (QWidget* b : {b_adiciona_desconto, b_modifica_desconto, b_exclui_desconto}) ld->addWidget(b);
    ld->addStretch(1);
    vv->addWidget(pnlDescontos);
    DBGrid3 = new ui::DataGrid(QStringLiteral("DBGrid3"), pValores);
    DBGrid3->setDataSource(&DS_Desconto_Nota);
    DBGrid3->addColumns(kColunasDescontos);
    // The discounts are typed in the grid itself, so it starts disabled. The Adiciona and Modifica
    // buttons enable it once they have put the dataset into insert or edit mode or are about to.
    DBGrid3->setEnabled(false);
    vv->addWidget(DBGrid3, 1);
    b_gerar = BotaoPesquisa("b_gerar", pValores, QStringLiteral("Gerar"));
    vv->addWidget(LinhaControles(pValores, {new QLabel(QStringLiteral("Tributação"), pValores), b_gerar}));
    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), pValores);
    DBGrid2->setDataSource(&DS_Tributacao_Saida);
    DBGrid2->addColumns(kColunasTributos);
    DBGrid2->setReadOnly(true);
    vv->addWidget(DBGrid2, 1);
    vv->addWidget(LinhaControles(
        pValores,
        {new QLabel(QStringLiteral("Natureza Operação"), pValores),
         LigaCampo(new ui::DBText(QStringLiteral("DBText7"), pValores), fonte, "CODIGO_NATUREZA_OPERACAO"),
         LigaCampo(new ui::DBText(QStringLiteral("DBText8"), pValores), fonte, "DESCRICAO_NATUREZA_OPERACAO")}));
    vv->addWidget(ui::makeField({.name = "DBEditObservacoes", .field = "OBSERVACOES"}, fonte, pValores));

    // Titles.
    QWidget* pTitulos = PageControl1->addPage(QStringLiteral("TabTitulos"), QStringLiteral("Tít&ulos"));
    auto* vt = new QVBoxLayout(pTitulos);
    auto* ftit = new QFormLayout();
    // clang-format off
    const ui::FieldRow linhasTitulos[] = {
        {.name = "Edit1", .label = "Espécie Cobrança", .kind = ui::ControlKind::LineEdit, .into = Edit1},
        {.name = "b_especie_cobranca", .kind = ui::ControlKind::Button, .into = b_especie_cobranca, .beside = true},
        {.name = "Label24", .kind = ui::ControlKind::Label, .into = Label24, .beside = true},
        {.name = "Edit2", .label = "Agente de Vendas", .kind = ui::ControlKind::LineEdit, .into = Edit2},
        {.name = "b_agente", .kind = ui::ControlKind::Button, .into = b_agente, .beside = true},
        {.name = "Label25", .kind = ui::ControlKind::Label, .into = Label25, .beside = true},
        {.name = "Edit3", .label = "Condição Pagamento", .kind = ui::ControlKind::LineEdit, .into = Edit3},
        {.name = "b_condicao", .kind = ui::ControlKind::Button, .into = b_condicao, .beside = true},
        {.name = "Label27", .kind = ui::ControlKind::Label, .into = Label27, .beside = true},
    };
    // clang-format on
    ui::fillForm(ftit, linhasTitulos, nullptr, pTitulos);
    // The fields of this page have no data source; they only collect the choices for new titles.
    // The text 0 stands for no payment condition: Edit3Exit shows no description for it and
    // ChecaGeracaoTitulo refuses it.
    Edit3->setText(QStringLiteral("0"));
    vt->addLayout(ftit);
    b_GerarTitulo = BotaoPesquisa("b_GerarTitulo", pTitulos, QStringLiteral("G&erar Títulos "));
    b_adicionartitulo = BotaoPesquisa("b_adicionartitulo", pTitulos, QStringLiteral("Adiciona&r Títulos"));
    b_modificartitulo = BotaoPesquisa("b_modificartitulo", pTitulos, QStringLiteral("&Modificar Títu&los"));
    vt->addWidget(LinhaControles(pTitulos, {b_GerarTitulo, b_adicionartitulo, b_modificartitulo}));
    DBGrid4 = new ui::DataGrid(QStringLiteral("DBGrid4"), pTitulos);
    DBGrid4->setDataSource(&DS_Titulos);
    DBGrid4->addColumns(kColunasTitulos);
    DBGrid4->setReadOnly(true);
    vt->addWidget(DBGrid4, 1);

    FirstTabField = DBEdit1;

    // Bindings.
    ui::bindClick(b_gerar, this, [this](QObject*) { b_gerarClick(); });
    ui::bindClick(b_GerarTitulo, this, [this](QObject*) { b_GerarTituloClick(); });
    ui::bindClick(b_adiciona_desconto, this, [this](QObject*) { b_adiciona_descontoClick(); });
    ui::bindClick(b_exclui_desconto, this, [this](QObject*) { b_exclui_descontoClick(); });
    // The item editor, the searches and the title editor come with their own windows.
    ui::bindClick(b_modifica_desconto, this, [this](QObject*) {
        // With no discount there is no row to edit, so the click does nothing and the grid stays
        // as it was.
        if (Q_Desconto_Nota.isEmpty()) return;
        DBGrid3->setEnabled(true);
        Q_Desconto_Nota.edit();
    });
    ui::bindClick(B_Adiciona, this, [this](QObject*) { B_AdicionaClick(); });
    ui::bindClick(B_Modifica, this, [this](QObject*) { B_ModificaClick(); });
    ui::bindClick(B_Exclui, this, [this](QObject*) { B_ExcluiClick(); });
    ui::bindClick(b_adicionartitulo, this, [this](QObject*) { b_adicionartituloClick(); });
    ui::bindClick(b_modificartitulo, this, [this](QObject*) { b_modificartituloClick(); });
    // A double click on a title does the same as the Modifica button, including its message when
    // there is no title.
    DBGrid4->onDblClick = [this](QObject*) { b_modificartituloClick(); };
    LigaPesquisas();
    // A click on a column title sorts the items by that column.
    DBGrid1->onTitleClick = [](QObject*, ui::GridColumn* coluna) { OrdenaPorColuna(coluna); };
    // Leaving the freight value or rate recomputes the total at once.
    for (ui::DBEdit* e : {DBEdit13, DBEdit14}) ui::ControlEvents::of(e)->onExit = [this] { Atualiza_Totais(); };
    // Typing a payment condition shows its description as soon as the field is left. A code set
    // from the program does not leave the field, which is why FormShow calls Edit3Exit itself.
    ui::ControlEvents::of(Edit3)->onExit = [this] { Edit3Exit(); };
    PageControl1->onChange = [this](QObject*) {
        if (Q_Total_Desconto.active()) {
            Q_Total_Desconto.close();
            Q_Total_Desconto.open();
        }
    };
    resize(900, 620);
}

// --- Items ---------------------------------------------------------------------------------------

TF_Faturamento_Nota_Saida_Item& TF_Faturamento_Nota_Saida::EditorItem() {
    // The item editor is created at the first add, change or delete and then reused, so whatever a
    // caller sets on it stays set for the next call. B_ExcluiClick clears its OnCommit handler for
    // that reason.
    if (!F_Faturamento_Nota_Saida_Item) F_Faturamento_Nota_Saida_Item = new TF_Faturamento_Nota_Saida_Item(this);
    return *F_Faturamento_Nota_Saida_Item;
}

// Builds the audit text from the current row of Q_Item_Saida, so there has to be one; both callers
// return first when the query is empty. They also call it before the editor opens, so the text
// holds the quantity, weight and total from before the change. The date is the server's, not the
// workstation's.
QString TF_Faturamento_Nota_Saida::AuditoriaItem(const QString& acao) {
    return acao + QStringLiteral(" - ID Item Saida Produto: ") +
           Q_Item_Saida.fieldByName("ID_ITEM_SAIDA_PRODUTO").asString() + QStringLiteral(" - Quantidade: ") +
           Q_Item_Saida.fieldByName("QUANTIDADE").asString() + QStringLiteral(" - Peso: ") +
           Q_Item_Saida.fieldByName("PESO").asString() + QStringLiteral(" - Total: ") +
           Q_Item_Saida.fieldByName("VALOR_TOTAL").asString() + QStringLiteral(" - Usuário: ") + UsuarioAtual() +
           QStringLiteral(" - Data: ") + DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Runs after each item change but does something only when the configured calculation is exactly
// METODO_B. The weights are then recomputed by the database package from the stored rows, so the
// item must have been written before this call.
void TF_Faturamento_Nota_Saida::CalculaPesoMetodoB() {
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_B")) return;
    db::Query exec(DataBaseName());
    exec.sql().setText(
        QStringLiteral("Begin \nZELTA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL); \nCommit; \nEnd; "));
    exec.paramByName(QStringLiteral("SEQUENCIAL")).setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    exec.execSql();
    notas_->Ativa_Query(notas_->romaneio);
}

// Logs the request, makes sure the invoice is stored, lets the editor create the item and then
// recomputes totals and weights. The totals have to come after the editor, since they are summed
// from stored items.
void TF_Faturamento_Nota_Saida::B_AdicionaClick() {
    db::Query& nota = *MainTable;
    QString auditoria = QStringLiteral("(Inclusão - Itens NF) - Nota Saída: ") +
                        nota.fieldByName("NOTA_SAIDA").asString() + QStringLiteral(" - Valor Total: ") +
                        nota.fieldByName("VALOR_TOTAL").asString() + QStringLiteral(" - Usuário: ") + UsuarioAtual() +
                        QStringLiteral(" - Data: ") +
                        DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Logged before the editor opens, so the total in the text is the invoice's value without the
    // new item.
    GravaLogAuditoria(auditoria, QStringLiteral("insert"), QStringLiteral("F_Faturamento_Nota_Saida"));
    // An invoice that is being inserted or edited is saved first, so the new item refers to a
    // stored row. Grava takes the invoice out of edit mode, and edit() puts it back so the clerk
    // can go on working in the header.
    if (nota.state() != db::State::Browse) {
        Grava();
        nota.edit();
    }
    EditorItem().NovoRegistro(Q_Item_Saida);
    Atualiza_Totais();
    CalculaPesoMetodoB();
}

// Follows the steps of B_AdicionaClick without saving the invoice first. The audit text is built
// before AlteraRegistro, while the row still holds the old values.
void TF_Faturamento_Nota_Saida::B_ModificaClick() {
    if (Q_Item_Saida.isEmpty()) return;
    QString auditoria = AuditoriaItem(QStringLiteral("(Alteração - Itens NF)"));
    GravaLogAuditoria(auditoria, QStringLiteral("update"), QStringLiteral("F_Faturamento_Nota_Saida"));
    EditorItem().AlteraRegistro(Q_Item_Saida);
    Atualiza_Totais();
    CalculaPesoMetodoB();
}

// Deletes through the editor, as the other two buttons do, but adds a step to the editor's
// transaction when the item's batches have to be released. The totals and weights are recomputed
// afterwards in either case, also when the clerk gives up the deletion.
void TF_Faturamento_Nota_Saida::B_ExcluiClick() {
    if (Q_Item_Saida.isEmpty()) return;
    QString auditoria = AuditoriaItem(QStringLiteral("(Exclusão - Itens NF [Antes])"));
    GravaLogAuditoria(auditoria, QStringLiteral("delete"), QStringLiteral("F_Faturamento_Nota_Saida"));
    // The key is kept in a member now, because when OnCommit runs the deleted row may no longer be
    // the current one and Q_Item_Saida could give another item's key.
    item_saida = Q_Item_Saida.fieldByName("ID_ITEM_SAIDA_PRODUTO").asFloat();
    TF_Faturamento_Nota_Saida_Item& editor = EditorItem();
    // The batches of a distributed load go back to the load with the item, in the deletion's transaction.
    const bool libera =
        frigSoap() && (notas_->MarchantRomaneio > 0 || notas_->DistribuirRomaneio == QLatin1String("C"));
    // The handler receives whether the commit belongs to a deletion and leaves at once for
    // anything else. libera was worked out beforehand: with frigSoap() true, MarchantRomaneio at 0
    // and DistribuirRomaneio at C it is true, and with frigSoap() false it is false whatever the
    // load is.
    editor.OnCommit = [this, libera](bool exclusao) {
        if (!exclusao || !libera) return;
        db::Query u(DataBaseName());
        // Clears the mark and the link together, so the batch no longer points at the deleted
        // item. The test on DISTRIBUIDO limits the update to batches that are marked as
        // distributed.
        u.sql().setText(
            QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                           " WHERE ID_ITEM_SAIDA_PRODUTO = :ITEM AND DISTRIBUIDO = 1"));
        u.paramByName(QStringLiteral("ITEM")).setAsFloat(item_saida);
        u.execSql();
    };
    editor.ExcluiRegistro(Q_Item_Saida);
    // The editor is kept for later use, so the handler is taken off again; otherwise a later
    // operation in the editor would still run it with this deletion's values.
    editor.OnCommit = nullptr;
    Atualiza_Totais();
    CalculaPesoMetodoB();
}

// Prepares a new item: key from the sequence, link to the current invoice and zeros in the
// numbers. The fields that are left null, such as the tax rates and the list price, are filled in
// by Q_Item_SaidaBeforePost, which uses the null as the sign that nobody has typed a value.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterInsert(db::DataSet& d) {
    d.fieldByName("ID_ITEM_SAIDA_PRODUTO")
        .setAsFloat(ProximoValorSequence(QStringLiteral("zelta_ven.sq_item_saida_produto")));
    d.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    for (const char* c : {"VALOR_UNITARIO", "QUANTIDADE", "DESCONTO"}) d.fieldByName(c).setAsFloat(0);
    // The calculation method decides the default unit. METODO_B starts an item by unit (U) with
    // weight zero; the others start it by weight (P) and leave PESO null. The code and its text
    // are set together because the grid shows only the text.
    const bool metodoB = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_B");
    if (metodoB) d.fieldByName("PESO").setAsFloat(0);
    d.fieldByName("TIPO_UNIDADE_MEDIDA").setAsString(metodoB ? QStringLiteral("U") : QStringLiteral("P"));
    d.fieldByName("DESCRICAO_TIPO_UNIDADE").setAsString(metodoB ? QStringLiteral("Unidade") : QStringLiteral("Peso"));
}

// Completes the row just before it is posted: the product key from the typed code, the unit text,
// the list price and the tax data. Values the clerk has already typed are kept, since the last two
// are looked up only when a field is null. A refusal has to leave this method without returning to
// the caller, or the row would be posted incomplete.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost(db::DataSet& d) {
    db::Query p(DataBaseName());
    p.open(QStringLiteral(
               "SELECT SEQUENCIAL_PRODUTO, SEQUENCIAL_GRUPO_ICMS FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :C"),
           {{QStringLiteral("C"), d.fieldByName("CODIGO_PRODUTO").asString()}});
    // The lines below read the product's key from p, so an unknown code must stop here; abort()
    // ends the post after the message.
    if (p.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Produto não cadastrado!"), ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    // The clerk works with the product code, while the table stores the product's key. It is set
    // on every post, so changing the code of an existing item also changes the product it points
    // to.
    d.fieldByName("SEQUENCIAL_PRODUTO").setValue(p.fieldByName("SEQUENCIAL_PRODUTO").value());
    d.fieldByName("DESCRICAO_TIPO_UNIDADE")
        .setAsString(d.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("U") ? QStringLiteral("Unidade")
                                                                                           : QStringLiteral("Peso"));
    // Only a null is looked up; a zero counts as a value and stays.
    if (d.fieldByName("VALOR_UNITARIO_PAUTA").isNull()) {
        const QVariant pauta = db::Query::scalar(
            QStringLiteral(
                "SELECT MAX(I.PRECO) FROM ZELTA_VEN.ITEM_PRECO I, ZELTA.CONFIG_ZELTA C "
                " WHERE I.SEQUENCIAL_TABELA_PRECO = C.TABELA_PAUTA AND I.SEQUENCIAL_PRODUTO = :P AND I.PRECO > 0"),
            {{QStringLiteral("P"), p.fieldByName("SEQUENCIAL_PRODUTO").value()}});
        // MAX without grouping returns one row even when no price matches, and that row is null.
        // Zero is stored then, so the lookup is not repeated at the next post.
        d.fieldByName("VALOR_UNITARIO_PAUTA")
            .setAsDecimal(pauta.isNull() ? core::Decimal(0) : db::values::toDecimal(pauta));
    }
    // One null among the three is enough to run the lookup, and then all three are replaced. An
    // item with a typed rate of 18 but no operation code therefore gets the rate of its tax group,
    // not the 18.
    if (d.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull() || d.fieldByName("ALIQUOTA_ICMS").isNull() ||
        d.fieldByName("ALIQUOTA_REDUCAO").isNull()) {
        db::Query g(DataBaseName());
        // The rule depends on three things: the product's tax group, the invoice's category and
        // the region of the customer's state. Category and customer come from the invoice row, so
        // both need to be filled in before an item is posted.
        g.open(QStringLiteral(
                   "SELECT nvl(IG.aliquota,0) aliquota_icms, nvl(IG.reducao,0) aliquota_reducao, "
                   "       IG.codigo_natureza_operacao "
                   "  FROM ZELTA_VEN.ITEM_GRUPO_ICMS IG, ZELTA_MAT.ESTADO ES, ZELTA_FIN.CLIENTE CL "
                   " WHERE IG.SEQUENCIAL_GRUPO_ICMS = :GRUPO AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
                   "   AND CL.CODIGO_CLIENTE = :CLIENTE AND ES.UF = CL.UF AND IG.DESTINO = ES.CODIGO_REGIAO_UF"),
               {{QStringLiteral("GRUPO"), p.fieldByName("SEQUENCIAL_GRUPO_ICMS").value()},
                {QStringLiteral("CATEGORIA"), MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()},
                {QStringLiteral("CLIENTE"), MainTable->fieldByName("CODIGO_CLIENTE").value()}});
        // No row means that the group has no rule for this category and region. The post is
        // stopped, because the item would otherwise be saved without its tax data.
        if (g.isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("Grupo Icms não encontrado para o produto!"), ui::mtInformation,
                                    ui::mbOK);
            zelta::abort();
        }
        d.fieldByName("ALIQUOTA_ICMS").setValue(g.fieldByName("ALIQUOTA_ICMS").value());
        d.fieldByName("ALIQUOTA_REDUCAO").setValue(g.fieldByName("ALIQUOTA_REDUCAO").value());
        d.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(g.fieldByName("CODIGO_NATUREZA_OPERACAO").value());
    }
}

// Locks the invoice's header, freight, items and discounts. FormShow calls it each time and then
// unlocks the same controls for some loads, so a control added to this list belongs in the list
// there too, or it stays locked. The tax and title buttons are not in the list and remain usable.
void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes() {
    for (QWidget* c : std::initializer_list<QWidget*>{DBEdit13, DBEdit14, pnlItens, B_Adiciona, B_Modifica, B_Exclui,
                                                      DBEdit1, DBEditEmissao, DBEditSaida, DBEdit4, b_pedido, DBEdit5,
                                                      b_cliente, DBEdit11, b_categoria, pnlDescontos,
                                                      b_adiciona_desconto, b_modifica_desconto, b_exclui_desconto})
        HabilitaControle(c, false);
}

// Prepares the window for the browser's current invoice each time it is shown. It locks the
// controls, picks the query texts for the company, opens the detail queries with the invoice's
// key, fills the unbound labels and at the end unlocks the controls where the load allows it. Each
// step has to replace what the previous invoice left behind, since the window can be shown again.
void TF_Faturamento_Nota_Saida::FormShow(QObject* sender) {
    FirstTabField = DBEdit1;
    DesabilitaAlteracoes();
    TF_DetailGrid2::FormShow(sender);
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // The same column shows an accounting account or a commitment, depending on the configuration.
    // The caption is set in both cases, so a change of the setting takes effect the next time the
    // window is shown.
    if (ui::GridColumn* c = DBGrid4->column(QStringLiteral("colEmpenho")))
        c->setCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    db::Query& nota = *MainTable;
    const QVariant id = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    Q_Item_Saida.close();
    // The text is replaced while the query is closed, and before the loop below sets its parameter
    // and opens it. Atualiza_Totais makes the same choice from frigSoap() when it builds the
    // totals.
    Q_Item_Saida.sql().setText(QString::fromUtf8(frigSoap() ? kSqlItensMetodoC : kSqlItens));
    Q_Titulos.close();
    Q_Titulos.sql().setText(frigSoap() ? Q_Titulos_MetodoC.sql().text() : QString::fromUtf8(kSqlTitulos));
    // These four queries take the invoice's key under one parameter name. The value stays in the
    // query, which is why later code can refresh them with a bare close and open. Q_Titulos is
    // left out because AbreTitulos passes the key itself.
    for (db::Query* q : {&Q_Item_Saida, &Q_Tributacao_Saida, &Q_Desconto_Nota, &Q_Total_Desconto}) {
        q->close();
        q->paramByName(QStringLiteral("sequencial_nota_saida")).setValue(id);
        q->open();
    }
    AbreTitulos();
    // Species and series can be edited only when frigSoap() is false. These two fields are not in
    // the list of DesabilitaAlteracoes, so the load's state does not affect them.
    DBEdit2->setEnabled(!frigSoap());
    DBEdit3->setEnabled(!frigSoap());
    Edit3->setText(QStringLiteral("0"));
    Label27->clear();
    // The invoice stores the key of the payment condition, while Edit3 shows its code, so the key
    // is translated first. findField allows for a browser query without this column; the field
    // then keeps the 0 set above.
    if (const db::Field* c = nota.findField(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")); c && !c->isNull()) {
        Edit3->setText(
            db::Query::scalar(QStringLiteral("SELECT CODIGO_CONDICAO_PAGAMENTO FROM ZELTA_VEN.CONDICAO_PAGAMENTO "
                                             " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C"),
                              {{QStringLiteral("C"), c->value()}})
                .toString());
        Edit3Exit();
    }
    // Keeps the order number the invoice had when the window was shown, before the clerk can
    // change the field.
    numero_pedido =
        nota.findField(QStringLiteral("NUMERO_PEDIDO")) ? nota.fieldByName("NUMERO_PEDIDO").asString() : QString();
    // The window may still be on the page used for the last invoice, so it goes back to the first
    // one, the items.
    PageControl1->setActivePage(PageControl1->pages().at(0));
    // A merchant or distributed load is editable while none of its batches was distributed.
    const bool marchant = notas_->MarchantRomaneio > 0 || notas_->DistribuirRomaneio == QLatin1String("C");
    // The controls are still locked from the start of this method. They are unlocked only when the
    // count of distributed batches for the load is zero; with one batch distributed they stay
    // locked, and for any other kind of load this block does not run.
    if (marchant) {
        notas_->Q_Distribuido.close();
        notas_->Q_Distribuido.open({{QStringLiteral("sequencial_romaneio"), notas_->romaneio}});
        if (notas_->Q_Distribuido.fieldByName("QUANTIDADE").asInteger() == 0)
            for (QWidget* c : std::initializer_list<QWidget*>{
                     DBEdit13, DBEdit14, pnlItens, B_Adiciona, B_Modifica, B_Exclui, DBEdit1, DBEditEmissao,
                     DBEditSaida, DBEdit4, b_pedido, DBEdit5, b_cliente, DBEdit11, b_categoria, pnlDescontos,
                     b_adiciona_desconto, b_modifica_desconto, b_exclui_desconto})
                HabilitaControle(c, true);
    }
    // The last argument of scalar is the value used when the company has no row in PARAMETROS, so
    // the stamp line is hidden in that case as well.
    const int selo = db::Query::scalar(QStringLiteral("SELECT UTILIZA_SELO_FISCAL FROM ZELTA_VEN.PARAMETROS "
                                                      " WHERE CODIGO_EMPRESA = :E"),
                                       {{QStringLiteral("E"), nota.fieldByName("CODIGO_EMPRESA").value()}}, 0)
                         .toInt();
    pnlSelo->setVisible(selo == 1);
    // On opening, the product and invoice totals are the stored ones from the invoice row and only
    // the discount is summed afresh. Nothing is recomputed here, so merely looking at an invoice
    // does not put it into edit mode.
    const core::Decimal desconto = Q_Total_Desconto.fieldByName("TOTAL_DESCONTO").asDecimal();
    lblTotalDesconto->setText(dinheiro(desconto));
    lblTotalProdutos->setText(dinheiro(nota.fieldByName("TOTAL_PRODUTOS").asDecimal()));
    lblTotalNota->setText(dinheiro(nota.fieldByName("VALOR_TOTAL").asDecimal()));
}

// Recomputes the invoice from its stored items, discounts and taxes, and writes the result into
// the invoice row and the labels. The rows have to be applied to the database before the call,
// because the sums are made there. The invoice itself is not posted: it is left in edit mode with
// the new values, to be saved with the rest of the header.
void TF_Faturamento_Nota_Saida::Atualiza_Totais() {
    db::Query& nota = *MainTable;
    const QVariant id = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    Q_Totais.close();
    QString sql = QString::fromUtf8(kSqlTotais);
    QString itens = QString::fromUtf8(frigSoap() ? kSqlItensMetodoC : kSqlItens);
    // The items query is reused as a subquery, so that the total adds up the same line values the
    // grid shows. Each removal matches one of the two texts: the first the ordering of
    // kSqlItensMetodoC, the second the closing bracket and ordering of kSqlItens. They match by
    // exact text, so a change of spacing in those queries has to be repeated here.
    itens.remove(QStringLiteral(" ORDER BY I.ID_ITEM_SAIDA_PRODUTO"))
        .remove(QStringLiteral(") ORDER BY ID_ITEM_SAIDA_PRODUTO"));
    // Takes off the opening bracket that belongs to the closing one removed above. If only one of
    // the two were found, the brackets of the final SQL would not balance.
    if (!frigSoap()) itens.replace(QStringLiteral("SELECT /*PRG#4492*/ * FROM ( "), QString());
    sql.replace(QStringLiteral("/*ITENS*/"), itens);
    Q_Totais.sql().setText(sql);
    // With products 1000, discounts 50, freight 30 and IPI 80, and FRIG at 0, METODO_D gives 1000
    // - 50 + 0 + 80 = 1030 and any other method 1000 - 50 + 30 + 0 = 980. With FRIG at 1,
    // discounts of type ES are not subtracted, the freight counts only if the category has a fixed
    // freight, and the substitution tax is added.
    Q_Totais.open({{QStringLiteral("sequencial_nota_saida"), id},
                   {QStringLiteral("FRETE"), nota.fieldByName("FRETE").asDecimal().toVariant()},
                   {QStringLiteral("FRIG"), frigSoap() ? 1 : 0},
                   {QStringLiteral("METODO"), LeConfiguracao(QStringLiteral("calculo_faturamento")).toString()}});
    // The volume count is the sum of the QUANTIDADE column as the grid has it, so 2 and 3.5 give
    // 5.5. For an item with batches under kSqlItens that column holds the weight of the batches.
    // An invoice without items gives zero.
    core::Decimal quantidade;
    for (Q_Item_Saida.first(); !Q_Item_Saida.eof(); Q_Item_Saida.next())
        quantidade = quantidade + Q_Item_Saida.fieldByName("QUANTIDADE").asDecimal();
    // The loop walks the same dataset the grid shows and ends past the last row. Going back to the
    // first row gives the grid and the item buttons a current row again; the row the clerk had
    // selected is not kept.
    Q_Item_Saida.first();
    // Both queries still have the invoice's key from FormShow, so closing and opening them is
    // enough to read the discounts again, including the total repeated on each row.
    for (db::Query* q : {&Q_Desconto_Nota, &Q_Total_Desconto}) {
        q->close();
        q->open();
    }
    const core::Decimal total = Q_Totais.fieldByName("TOTAL_NOTA").asDecimal();
    // The fields can be written only in edit or insert mode. An invoice that is already being
    // changed is left in its state, so the clerk's other edits are kept.
    if (nota.state() == db::State::Browse) nota.edit();
    nota.fieldByName("VALOR_TOTAL").setAsDecimal(total);
    nota.fieldByName("TOTAL_PRODUTOS").setAsDecimal(Q_Totais.fieldByName("TOTAL_PRODUTOS").asDecimal());
    nota.fieldByName("QUANTIDADE_VOLUMES").setAsDecimal(quantidade);
    lblTotalProdutos->setText(dinheiro(Q_Totais.fieldByName("TOTAL_PRODUTOS").asDecimal()));
    // This label sums all the discounts of the invoice, whereas the total of the invoice leaves
    // out type ES when FRIG is 1. In that case the three figures shown need not add up to each
    // other.
    lblTotalDesconto->setText(dinheiro(Q_Total_Desconto.fieldByName("TOTAL_DESCONTO").asDecimal()));
    lblTotalNota->setText(dinheiro(total));
}

// Only the newest entry of the customer's history counts: the rows are sorted by date descending,
// and by key descending for entries of the same date. A block (B) followed by a later entry of
// another type therefore means not blocked, and a customer without any history is not blocked
// either.
bool TF_Faturamento_Nota_Saida::ClienteBloqueado(const QVariant& cliente) {
    return db::Query::scalar(QStringLiteral("SELECT H.TIPO FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H "
                                            " WHERE H.CODIGO_CLIENTE = :C "
                                            " ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC"),
                             {{QStringLiteral("C"), cliente}})
               .toString() == QLatin1String("B");
}

// Has the database compute the invoice's taxes and then shows them, together with the fiscal
// operation that results. The package reads the stored invoice, so pending edits are saved before
// it runs. The totals are not recomputed in this method.
void TF_Faturamento_Nota_Saida::b_gerarClick() {
    // Moves the focus off any edit field. If it was in a freight field, the exit handler runs
    // Atualiza_Totais now, before the invoice is saved below.
    DBGrid2->setFocus();
    db::Query& nota = *MainTable;
    if (nota.state() != db::State::Browse) {
        Grava();
        nota.edit();
    }
    const QVariant id = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    db::Query exec(DataBaseName());
    exec.sql().setText(QStringLiteral("BEGIN \nzelta_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida);\nEND;"));
    exec.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(id);
    exec.execSql();
    // The query still holds the invoice's key, so reopening it shows the lines the package has
    // just written.
    Q_Tributacao_Saida.close();
    Q_Tributacao_Saida.open();
    db::Query natureza(DataBaseName());
    // Both functions take the invoice's key and read what is stored for it, so this query has to
    // run after TRIBUTACAO.
    natureza.open(
        QStringLiteral("Select Zelta_ven.codigo_natureza(:sequencial_nota_saida) codigo_natureza, \n"
                       "       Zelta_ven.descricao_natureza(:sequencial_nota_saida) descricao_natureza from dual"),
        {{QStringLiteral("sequencial_nota_saida"), id}});
    // If the invoice was in browse mode at the start, nothing has put it into edit mode yet, and
    // the two fields below could not be written. They are saved only when the invoice is.
    if (nota.state() == db::State::Browse) nota.edit();
    nota.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(natureza.fieldByName("CODIGO_NATUREZA").value());
    nota.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(natureza.fieldByName("DESCRICAO_NATUREZA").value());
}

// Reloads the titles and decides whether titles may still be generated. FormShow calls it when an
// invoice is shown, and the title handlers call it after their work, so the grid and the buttons
// follow what is stored.
void TF_Faturamento_Nota_Saida::AbreTitulos() {
    Q_Titulos.close();
    Q_Titulos.open(
        {{QStringLiteral("sequencial_nota_saida"), MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    const bool existem = !Q_Titulos.isEmpty();
    // The fields show the collection kind and the agent of the first title in number order. When
    // there is no title, they are left alone, so what the clerk has typed survives a reload.
    if (existem) {
        Edit1->setText(Q_Titulos.fieldByName("ID_ESPECIE_COBRANCA").asString());
        Edit2->setText(Q_Titulos.fieldByName("CODIGO_REPRESENTANTE").asString());
        Label24->setText(Q_Titulos.fieldByName("DESCRICAO_ESPECIE_COBRANCA").asString());
        Label25->setText(Q_Titulos.fieldByName("RAZAO_SOCIAL_REPRESENTANTE").asString());
    }
    // One existing title is enough to lock the generation and its fields, which keeps a second set
    // from being generated for the invoice. The buttons to add and to change a single title are
    // not in the list and stay enabled.
    for (QWidget* c :
         std::initializer_list<QWidget*>{b_GerarTitulo, Edit1, Edit2, Edit3, b_agente, b_especie_cobranca, b_condicao})
        c->setEnabled(!existem);
}

// Adds one title by hand: checks the agent and the collection kind, prepares a new title from the
// invoice in a receivables list of its own, and hands it to the title window to be completed. All
// refusals come before that list is created, so they leave nothing to clean up.
void TF_Faturamento_Nota_Saida::b_adicionartituloClick() {
    db::Query& nota = *MainTable;
    // Only an invoice that has never been stored is saved first. One that is merely being edited
    // already has its row, so its pending changes are left as they are.
    if (nota.state() == db::State::Insert) {
        Grava();
        nota.edit();
    }
    // toLongLong() gives 0 for empty text and for text that is not a number, so both are refused
    // just like a typed 0.
    auto zero = [](QLineEdit* e) { return e->text().trimmed().toLongLong() == 0; };
    for (const auto& [edit, mensagem] : {std::pair{Edit2, "Agente de Vendas deve ser informado!"},
                                         std::pair{Edit1, "Espécie de cobrança deve ser informada!"}})
        if (zero(edit)) {
            ui::Dialogs::messageDlg(QString::fromUtf8(mensagem), ui::mtWarning, ui::mbOK);
            edit->setFocus();
            zelta::abort();
        }
    const qint64 especie = Edit1->text().trimmed().toLongLong();
    db::Query cobranca(DataBaseName());
    cobranca.sql().setText(QStringLiteral(
        "SELECT EC.SEQUENCIAL_ESPECIE_TITULO, EC.CODIGO_EMPENHO, ET.CODIGO_ESPECIE FROM ZELTA_FIN.ESPECIE_COBRANCA EC "
        "  LEFT JOIN ZELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = EC.SEQUENCIAL_ESPECIE_TITULO "
        " WHERE EC.ID_ESPECIE_COBRANCA = :ESPECIE"));
    cobranca.open({{QStringLiteral("ESPECIE"), especie}});
    // A number that has no row in ESPECIE_COBRANCA is refused here, because the new title copies
    // its kind and commitment codes from this row.
    if (cobranca.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Espécie de cobrança não cadastrada!"), ui::mtWarning, ui::mbOK);
        Edit1->setFocus();
        zelta::abort();
    }
    // The receivables' list owned by this window, for a title of the invoice
    // that its title window completes and saves.
    auto* lista = new TF_Titulo_Receber_Novo(this);
    // The guard runs on every way out from here on, also when a query or the title window throws.
    // It frees the list first and then reloads the titles, so q, which belongs to the list, must
    // not be used after this method ends.
    const auto libera = qScopeGuard([this, lista] {
        lista->free();
        AbreTitulos();
    });
    lista->avulsa = 0;
    lista->Q_Empresa.open();
    db::Query& q = lista->Q_Titulo_Receber;
    // The query is opened with the key 0 just to have its fields ready; the title itself is the
    // row that insert() adds.
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    q.open();
    q.insert();
    // Customer, company, kind, agent and issue date are copied, so the title agrees with the
    // invoice and the choices on the page. Due date and bank are not set here and are left to the
    // title window.
    q.fieldByName("CODIGO_CLIENTE").setValue(nota.fieldByName("CODIGO_CLIENTE").value());
    q.fieldByName("CODIGO_EMPRESA").setValue(nota.fieldByName("CODIGO_EMPRESA").value());
    q.fieldByName("ORIGEM").setAsString(QStringLiteral("F"));
    q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(cobranca.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
    q.fieldByName("CODIGO_ESPECIE").setValue(cobranca.fieldByName("CODIGO_ESPECIE").value());
    q.fieldByName("CODIGO_EMPENHO").setValue(cobranca.fieldByName("CODIGO_EMPENHO").value());
    q.fieldByName("CODIGO_REPRESENTANTE").setValue(Edit2->text().trimmed().toLongLong());
    q.fieldByName("ID_ESPECIE_COBRANCA").setValue(especie);
    q.fieldByName("DATA_EMISSAO").setValue(nota.fieldByName("DATA_EMISSAO").value());
    // Only in this case are value and number proposed as well: the full invoice total and a number
    // made from the invoice. Otherwise this method leaves both fields unset.
    if (frigSoap()) {
        q.fieldByName("VALOR").setAsDecimal(nota.fieldByName("VALOR_TOTAL").asDecimal());
        // The next instalment after the invoice's titles; the first when it has none.
        const qint64 contador =
            Q_Titulos.active() && !Q_Titulos.isEmpty() ? Q_Titulos.fieldByName("CONTADOR").asInteger() : 1;
        // CONTADOR is the number of titles plus one and is the same on each row, so it does not
        // matter which row is current. Invoice 1234 with two titles proposes 1234-3, and without
        // titles 1234-1.
        q.fieldByName("NUMERO_TITULO")
            .setAsString(nota.fieldByName("NOTA_SAIDA").asString() + u'-' + QString::number(contador));
    }
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    detalhe->ZozazoDBRadioGroup1->setEnabled(false);
    detalhe->B_Novo->setVisible(false);
    detalhe->Novo1->setVisible(false);
    // The new row is still in insert mode when it is passed on; the title window saves it or gives
    // it up. The guard frees the list as soon as this call returns.
    detalhe->AlteraRegistro(q);
}

// Opens the title window on the title selected in the grid. The grid's own query is only read for
// the key, and the change is made in the query of a separate list, so the grid shows it after the
// guard has reloaded the titles.
void TF_Faturamento_Nota_Saida::b_modificartituloClick() {
    if (!Q_Titulos.active() || Q_Titulos.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há título a receber para modificar."), ui::mtInformation, ui::mbOK);
        return;
    }
    // The receivables' list made for this title only, owned by this window;
    // its title window edits the title with its origin fixed and no "Novo".
    auto* lista = new TF_Titulo_Receber_Novo(this);
    // As when adding a title, the list is freed and the grid reloaded however the method ends,
    // including through the exception below.
    const auto libera = qScopeGuard([this, lista] {
        lista->free();
        AbreTitulos();
    });
    db::Query& q = lista->Q_Titulo_Receber;
    q.paramByName(QStringLiteral("CHAVE")).setValue(Q_Titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").value());
    q.open();
    // The title can have been deleted since the grid was loaded. There would then be no row for
    // the title window to edit.
    if (q.isEmpty()) throw Exception(QStringLiteral("Título a receber não encontrado."));
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    detalhe->ZozazoDBRadioGroup1->setEnabled(false);
    detalhe->B_Novo->setVisible(false);
    detalhe->Novo1->setVisible(false);
    detalhe->AlteraRegistro(q);
}

// Shows the description that belongs to the code in Edit3. The label is cleared first, so neither
// an empty code, nor 0, nor an unknown one leaves the description of an earlier code standing.
void TF_Faturamento_Nota_Saida::Edit3Exit() {
    Label27->clear();
    if (Edit3->text().trimmed() == QLatin1String("0") || Edit3->text().trimmed().isEmpty()) return;
    Label27->setText(db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_VEN.CONDICAO_PAGAMENTO "
                                                      " WHERE CODIGO_CONDICAO_PAGAMENTO = :C"),
                                       {{QStringLiteral("C"), Edit3->text().trimmed()}})
                         .toString());
}

// Checks what the title generation needs and returns the first refusal, as a message with the
// field to correct. It shows nothing and moves no focus, so the caller decides what to do with the
// answer. An empty message means that generation may go ahead.
TF_Faturamento_Nota_Saida::RecusaTitulo TF_Faturamento_Nota_Saida::ChecaGeracaoTitulo() {
    auto zero = [](QLineEdit* e) { return e->text().trimmed().toLongLong() == 0; };
    if (zero(Edit2)) return {QStringLiteral("Agente de Vendas deve ser informado!"), Edit2};
    if (zero(Edit1)) return {QStringLiteral("Espécie de cobrança deve ser informada!"), Edit1};
    // The condition is compared as text, unlike the agent and the collection kind above. Whatever
    // is not empty or 0 goes on to the lookup below, which decides whether the code exists.
    if (Edit3->text().trimmed() == QLatin1String("0") || Edit3->text().trimmed().isEmpty())
        return {QStringLiteral("Condição de Pagamento deve ser informada!"), Edit3};
    const QVariant condicao =
        db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM ZELTA_VEN.CONDICAO_PAGAMENTO "
                                         " WHERE CODIGO_CONDICAO_PAGAMENTO = :C"),
                          {{QStringLiteral("C"), Edit3->text().trimmed()}});
    if (condicao.isNull()) return {QStringLiteral("Condição de Pagamento não cadastrada!"), Edit3};
    // The field pointer has no use in this result, so callers have to test the message before they
    // touch campo.
    return {};
}

// Generates all the invoice's titles in the database from the agent, the collection kind and the
// payment condition on the page. The work is done by the package, which gets the invoice's key and
// no values from the screen, so it relies on what is stored for the invoice.
void TF_Faturamento_Nota_Saida::b_GerarTituloClick() {
    const RecusaTitulo recusa = ChecaGeracaoTitulo();
    if (!recusa.mensagem.isEmpty()) {
        ui::Dialogs::messageDlg(recusa.mensagem, ui::mtWarning, ui::mbOK);
        // campo is set in each refusal that ChecaGeracaoTitulo returns with a message, so it can
        // be used inside this branch.
        recusa.campo->setFocus();
        zelta::abort();
    }
    // The package wants the key of the condition, not the code the clerk typed. ChecaGeracaoTitulo
    // has already made sure that the code exists but does not hand the key back, so it is read
    // again.
    const QVariant condicao =
        db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM ZELTA_VEN.CONDICAO_PAGAMENTO "
                                         " WHERE CODIGO_CONDICAO_PAGAMENTO = :C"),
                          {{QStringLiteral("C"), Edit3->text().trimmed()}});
    db::Query exec(DataBaseName());
    exec.sql().setText(QStringLiteral(
        "Begin \nZELTA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:sequencial_nota_saida,:agente,:especie,:condicao);\n"
        "Commit; \nEnd; "));
    exec.paramByName(QStringLiteral("sequencial_nota_saida"))
        .setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    // The check above has refused empty text, zero and anything that is not a number, so the
    // conversions give usable numbers here.
    exec.paramByName(QStringLiteral("agente")).setValue(Edit2->text().trimmed().toLongLong());
    exec.paramByName(QStringLiteral("especie")).setValue(Edit1->text().trimmed().toLongLong());
    exec.paramByName(QStringLiteral("condicao")).setValue(condicao);
    exec.execSql();
    // The block has committed, so the new titles are found at once, and AbreTitulos then disables
    // the button that made them.
    AbreTitulos();
}

// Starts a new discount in the grid and leaves it there for the clerk to finish. Nothing is
// written yet: posting the row runs the afterPost handler, which stores it and recomputes the
// totals.
void TF_Faturamento_Nota_Saida::b_adiciona_descontoClick() {
    db::Query& nota = *MainTable;
    // The discount refers to the invoice by key, so an invoice with pending changes is saved first
    // and then put back into edit mode.
    if (nota.state() != db::State::Browse) {
        Grava();
        nota.edit();
    }
    DBGrid3->setEnabled(true);
    Q_Desconto_Nota.append();
    // The key is drawn when the row is created, because the insert statement takes it from the
    // row. A discount that is given up just leaves a gap in the sequence.
    Q_Desconto_Nota.fieldByName("ID_NOTA_SAIDA_DESCONTO")
        .setAsFloat(ProximoValorSequence(QStringLiteral("zelta_mat.sq_nota_saida_desconto")));
    Q_Desconto_Nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    Q_Desconto_Nota.fieldByName("TIPO").setAsString(QStringLiteral("PR"));
    // The description matters more than the code set above: beforePost derives TIPO from this text
    // again, so the two have to agree from the start.
    Q_Desconto_Nota.fieldByName("DESCRICAO_TIPO").setAsString(QStringLiteral("Promocional"));
}

// Deletes the selected discount after a confirmation, in the database and in the grid together.
// With no discount, or any answer other than yes, nothing happens.
void TF_Faturamento_Nota_Saida::b_exclui_descontoClick() {
    if (Q_Desconto_Nota.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    try {
        // del() only marks the row in the cache and applyUpdates sends the delete, both within one
        // transaction. commitUpdates comes after it, so the cache is cleared only once the
        // deletion has succeeded.
        ExecutaNaTransacao(Q_Desconto_Nota.database(), [this] {
            Q_Desconto_Nota.del();
            Q_Desconto_Nota.applyUpdates();
        });
        Q_Desconto_Nota.commitUpdates();
    } catch (const std::exception&) {
        // The row stays as it was; the failure is the clerk's to see.
        Q_Desconto_Nota.cancelUpdates();
        // The exception is passed on after the cache is restored, so the totals below are not
        // recomputed for a deletion that did not take place.
        throw;
    }
    Atualiza_Totais();
}

// Finishes what is still open before the window goes: first a discount in progress, then the
// closing steps of the base class, and last the browser's own total.
void TF_Faturamento_Nota_Saida::FormClose(QObject* sender, ui::CloseAction& action) {
    // A discount that is still being typed when the window closes is posted and stored instead of
    // being lost. An inactive query has no state worth testing, so that is checked first.
    if (Q_Desconto_Nota.active() && Q_Desconto_Nota.state() != db::State::Browse) {
        ExecutaNaTransacao(Q_Desconto_Nota.database(), [this] {
            Q_Desconto_Nota.post();
            Q_Desconto_Nota.applyUpdates();
        });
        Q_Desconto_Nota.commitUpdates();
        Atualiza_Totais();
    }
    TF_DetailGrid2::FormClose(sender, action);
    // Resets the browser's flag now that the detail window is done with the record.
    notas_->novo_registro = 0;
    notas_->Q_Total.close();
    // The total of the load is read again last, so that it takes in what was stored up to this
    // point, and the browser's label shows it without the clerk having to refresh the list.
    notas_->Q_Total.open({{QStringLiteral("romaneio"), notas_->romaneio}});
    notas_->Label4->setText(
        ui::valueText(ui::ValueKind::Money, notas_->Q_Total.fieldByName("VALOR_TOTAL").asDecimal()));
}

} // namespace zelta
