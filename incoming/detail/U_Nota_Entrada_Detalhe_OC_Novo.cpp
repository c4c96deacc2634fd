#include "incoming/detail/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>

namespace zelta {

namespace {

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

TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(QWidget* owner, db::DataSource* item)
    : TF_Single_Form(owner), Q_Notas(DataBaseName(), QStringLiteral("Q_Notas")), DS_Notas(QStringLiteral("DS_Notas"), &Q_Notas) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_OC_Novo"));
    setCaption(QStringLiteral("Notas de Entrada vinculadas ao Item da Ordem de Compra"));
    Q_Notas.sql().setText(QString::fromUtf8(kSqlNotas));
    lblMaterial = new QLabel(this);
    lblMaterial->setObjectName(QStringLiteral("lblMaterial"));
    QFont negrito = lblMaterial->font();
    negrito.setBold(true);
    lblMaterial->setFont(negrito);
    ClientLayout()->addWidget(lblMaterial);
    auto* item_ = new QGridLayout();
    const struct {
        const char* campo;
        const char* rotulo;
    } campos[] = {{"ORDEM_COMPRA", "Ordem de Compra"}, {"QUANTIDADE", "Quantidade"},   {"QUANTIDADE_RECEBIDA", "Recebida"},
                  {"QUANTIDADE_SALDO", "Saldo"},       {"VALOR_UNITARIO", "Valor Unitário"}, {"FRETE", "Frete"},
                  {"VALOR_IMPOSTOS", "Impostos"},      {"DESCONTO_VALOR", "Desconto"},  {"ACRESCIMO_VALOR", "Acréscimo"},
                  {"VALOR_TOTAL", "Valor Total"}};
    int coluna = 0;
    for (const auto& c : campos) {
        auto* valor = new ui::DBText(QStringLiteral("lbl") + QString::fromLatin1(c.campo), this);
        valor->setDataSource(item);
        valor->setDataField(QString::fromLatin1(c.campo));
        item_->addWidget(new QLabel(QString::fromUtf8(c.rotulo), this), 0, coluna);
        item_->addWidget(valor, 1, coluna++);
        valoresItem << valor;
    }
    ClientLayout()->addLayout(item_);
    grdNotas = new ui::DataGrid(QStringLiteral("grdNotas"), this);
    grdNotas->setReadOnly(true);
    grdNotas->setDataSource(&DS_Notas);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"CODIGO_MODELO_DOCUMENTO", "Modelo", 50}, {"ESPECIE", "Espécie", 55},
                   {"SERIE", "Série", 45},                   {"NOTA_ENTRADA", "Número", 75},
                   {"DATA_EMISSAO", "Emissão", 80},          {"DATA_ENTRADA", "Entrada", 80},
                   {"DESCRICAO_SITUACAO", "Situação", 100},  {"CODIGO_REMETENTE", "Remetente", 70},
                   {"NOME_REMETENTE", "Nome", 220},          {"QUANTIDADE", "Quantidade", 90},
                   {"UNIDADE_ENTRADA", "Un.", 40},           {"VALOR_UNITARIO", "Valor Unitário", 95},
                   {"VALOR_TOTAL", "Valor Total", 100}};
    for (const auto& c : colunas) {
        ui::GridColumn* col = grdNotas->addColumn(QStringLiteral("grdNotas") + QString::fromLatin1(c.campo), QString::fromLatin1(c.campo),
                                                  QString::fromUtf8(c.titulo), c.largura);
        if (QLatin1String(c.campo) == QLatin1String("QUANTIDADE")) col->setSummary(ui::SummaryKind::Sum, QStringLiteral(",0.0000"));
        if (QLatin1String(c.campo) == QLatin1String("VALOR_TOTAL")) col->setSummary(ui::SummaryKind::Sum, QStringLiteral(",0.00"));
    }
    grdNotas->setFooterVisible(true);
    ClientLayout()->addWidget(grdNotas, 1);
    resize(1180, 420);
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_OC_Novo::Abre(const QVariant& ano, const QVariant& numero, const QVariant& material) {
    Q_Notas.open({{QStringLiteral("ANO_ORDEM_COMPRA"), ano},
                  {QStringLiteral("NUMERO_ORDEM_COMPRA"), numero},
                  {QStringLiteral("CODIGO_MATERIAL"), material}});
}

} // namespace zelta
