/*
 * Shows the incoming notes that received one purchase-order item, under a strip with the item's
 * own figures. The constructor builds the widgets and stores the query text but fetches nothing;
 * Abre then binds the order's year and number and the material, and the rows reach the grid
 * through DS_Notas. The figures come from the caller's data source, not from Abre's arguments, so
 * a caller has to keep both on the same item. Calling Abre again with other keys reuses the same
 * window and query.
 */
#include "incoming/detail/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldRows.h"

#include <QGridLayout>

namespace zelta {

namespace {

// The order is linked to whole notes, so the join on the item narrows each note to its lines of
// the given material: a note without it drops out, and one with two such lines gives two rows. The
// document model falls back to that of the note's category. A filled DATA_BAIXA_DIVERGENCIA wins
// over SITUACAO: code D reads DIVERGÊNCIAS while the date is null and FECHADA once it is set.
// DECODE's last value also turns a null or unlisted code into FECHADA.
const char* const kSqlNotas = R"(SELECT /*PRG #1754*/ NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO,
       N.ESPECIE, N.SERIE, N.NUMERO_NOTA NOTA_ENTRADA, N.DATA_EMISSAO, N.DATA_ENTRADA,
       CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'
            ELSE DECODE(N.SITUACAO, 'A', 'ABERTA', 'C', 'CANCELADA', 'R', 'DENEGADA', 'D', 'DIVERGÊNCIAS',
                        'V', 'ADVERTÊNCIAS', 'FECHADA') END DESCRICAO_SITUACAO,
       NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) CODIGO_REMETENTE, NVL(F.RAZAO_SOCIAL, CL.RAZAO_SOCIAL) NOME_REMETENTE,
       I.QUANTIDADE, I.UNIDADE_ENTRADA, I.VALOR_UNITARIO, I.VALOR_TOTAL
  FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE OE
  JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = OE.SEQUENCIAL_NOTA_ENTRADA
  JOIN ZELTA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL
  LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
  LEFT JOIN ZELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE
 WHERE OE.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND OE.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA
 ORDER BY N.NUMERO_NOTA DESC)";

} // namespace

// DS_Notas takes the address of Q_Notas, so Q_Notas has to stay declared first in the class:
// members are built in declaration order, whatever order this list has.
TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(QWidget* owner, db::DataSource* item)
    : TF_Single_Form(owner), Q_Notas(DataBaseName(), QStringLiteral("Q_Notas")), DS_Notas(QStringLiteral("DS_Notas"), &Q_Notas) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_OC_Novo"));
    setCaption(QStringLiteral("Notas de Entrada vinculadas ao Item da Ordem de Compra"));
    // Decoded as UTF-8 because the status names in the statement carry accents.
    Q_Notas.sql().setText(QString::fromUtf8(kSqlNotas));
    lblMaterial = new QLabel(this);
    lblMaterial->setObjectName(QStringLiteral("lblMaterial"));
    // font() gives a read-only reference, so bold is set on a copy that is then handed back.
    QFont negrito = lblMaterial->font();
    negrito.setBold(true);
    lblMaterial->setFont(negrito);
    ClientLayout()->addWidget(lblMaterial);
    // The callback passed to placeFields casts each value widget to QLabel unchecked, which holds
    // only while every row below is of kind Text.
    auto* item_ = new QGridLayout();
    // The item's figures side by side, each under its caption.
    // clang-format off
    static const ui::FieldRow campos[] = {
        {.name = "lblORDEM_COMPRA", .field = "ORDEM_COMPRA", .label = "Ordem de Compra", .kind = ui::ControlKind::Text, .line = 1, .column = 0, .captionAbove = true},
        {.name = "lblQUANTIDADE", .field = "QUANTIDADE", .label = "Quantidade", .kind = ui::ControlKind::Text, .line = 1, .column = 1, .captionAbove = true},
        {.name = "lblQUANTIDADE_RECEBIDA", .field = "QUANTIDADE_RECEBIDA", .label = "Recebida", .kind = ui::ControlKind::Text, .line = 1, .column = 2, .captionAbove = true},
        {.name = "lblQUANTIDADE_SALDO", .field = "QUANTIDADE_SALDO", .label = "Saldo", .kind = ui::ControlKind::Text, .line = 1, .column = 3, .captionAbove = true},
        {.name = "lblVALOR_UNITARIO", .field = "VALOR_UNITARIO", .label = "Valor Unitário", .kind = ui::ControlKind::Text, .line = 1, .column = 4, .captionAbove = true},
        {.name = "lblFRETE", .field = "FRETE", .label = "Frete", .kind = ui::ControlKind::Text, .line = 1, .column = 5, .captionAbove = true},
        {.name = "lblVALOR_IMPOSTOS", .field = "VALOR_IMPOSTOS", .label = "Impostos", .kind = ui::ControlKind::Text, .line = 1, .column = 6, .captionAbove = true},
        {.name = "lblDESCONTO_VALOR", .field = "DESCONTO_VALOR", .label = "Desconto", .kind = ui::ControlKind::Text, .line = 1, .column = 7, .captionAbove = true},
        {.name = "lblACRESCIMO_VALOR", .field = "ACRESCIMO_VALOR", .label = "Acréscimo", .kind = ui::ControlKind::Text, .line = 1, .column = 8, .captionAbove = true},
        {.name = "lblVALOR_TOTAL", .field = "VALOR_TOTAL", .label = "Valor Total", .kind = ui::ControlKind::Text, .line = 1, .column = 9, .captionAbove = true},
    };
    // clang-format on
    ui::placeFields(item_, campos, item, this,
                    [this](QWidget* valor, QLabel*) { valoresItem << static_cast<QLabel*>(valor); });
    ClientLayout()->addLayout(item_);
    grdNotas = new ui::DataGrid(QStringLiteral("grdNotas"), this);
    grdNotas->setReadOnly(true);
    grdNotas->setDataSource(&DS_Notas);
    // clang-format off
    static const ui::ColumnSpec colunas[] = {
        {.name = nullptr, .field = "CODIGO_MODELO_DOCUMENTO", .caption = "Modelo", .width = 50},
        {.name = nullptr, .field = "ESPECIE", .caption = "Espécie", .width = 55},
        {.name = nullptr, .field = "SERIE", .caption = "Série", .width = 45},
        {.name = nullptr, .field = "NOTA_ENTRADA", .caption = "Número", .width = 75},
        {.name = nullptr, .field = "DATA_EMISSAO", .caption = "Emissão", .width = 80},
        {.name = nullptr, .field = "DATA_ENTRADA", .caption = "Entrada", .width = 80},
        {.name = nullptr, .field = "DESCRICAO_SITUACAO", .caption = "Situação", .width = 100},
        {.name = nullptr, .field = "CODIGO_REMETENTE", .caption = "Remetente", .width = 70},
        {.name = nullptr, .field = "NOME_REMETENTE", .caption = "Nome", .width = 220},
        {.name = nullptr, .field = "QUANTIDADE", .caption = "Quantidade", .width = 90, .sum = "", .valueKind = ui::ValueKind::Quantity},
        {.name = nullptr, .field = "UNIDADE_ENTRADA", .caption = "Un.", .width = 40},
        {.name = nullptr, .field = "VALOR_UNITARIO", .caption = "Valor Unitário", .width = 95},
        {.name = nullptr, .field = "VALOR_TOTAL", .caption = "Valor Total", .width = 100, .sum = "", .valueKind = ui::ValueKind::Money},
    };
    // clang-format on
    grdNotas->addColumns(colunas, QStringLiteral("grdNotas"));
    // The footer carries the sums of QUANTIDADE and VALOR_TOTAL; unit prices are not added up. Two
    // notes of 10 at 5,00 and 20 at 5,50 show 30 and 160,00.
    grdNotas->setFooterVisible(true);
    // Stretch 1 gives the grid the spare height; the label and the figures keep their own.
    ClientLayout()->addWidget(grdNotas, 1);
    // The column widths add up to 1100, which leaves 80 for borders and a scroll bar.
    resize(1180, 420);
    fireCreate();
}

// A null argument gives an empty grid, since an SQL comparison with null is never true.
void TF_Nota_Entrada_Detalhe_OC_Novo::Abre(const QVariant& ano, const QVariant& numero, const QVariant& material) {
    // The names must match the placeholders in kSqlNotas.
    Q_Notas.open({{QStringLiteral("ANO_ORDEM_COMPRA"), ano},
                  {QStringLiteral("NUMERO_ORDEM_COMPRA"), numero},
                  {QStringLiteral("CODIGO_MATERIAL"), material}});
}

} // namespace zelta
