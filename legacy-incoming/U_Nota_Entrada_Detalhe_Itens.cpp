// The Itens tab of the earlier incoming-invoice detail window: the item
// dataset, its add, change and delete, the defaults of a new item and what an
// item's save or deletion rebuilds.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "incoming/detail/RecepcaoFisicaComponentes.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

namespace {

const char* const kSqlItemEntrada = R"(SELECT /*PRG #1754*/
       I.*,
       NVL(I.LIBERADO_VALOR_ICMS_NFE, 0) LIBERADO_VALOR_ICMS_NFE1, NVL(I.LIBERADO_VALOR_IPI_NFE, 0) LIBERADO_VALOR_IPI_NFE1,
       NVL(I.LIBERADO_VALOR_PIS_NFE, 0) LIBERADO_VALOR_PIS_NFE1, NVL(I.LIBERADO_VALOR_COFINS_NFE, 0) LIBERADO_VALOR_COFINS_NFE1,
       NVL(I.LIBERADO_VALOR_ISS, 0) LIBERADO_VALOR_ISS1,
       M.CODIGO_MATERIAL "MATERIAL.CODIGO_MATERIAL", A.CODIGO_ALMOXARIFADO "A.CODIGO_ALMOXARIFADO",
       M.CODIGO_UNIDADE_MEDIDA "UM.CODIGO_UNIDADE_MEDIDA", I.VALOR_TOTAL "I.VALOR_TOTAL",
       NVL((SELECT MIN(CASE WHEN EXISTS (SELECT 1 FROM ZELTA_VEN.CONTAINER CT, ZELTA_VEN.CONTAINER_PRODUTO CP
                                          WHERE CT.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND CP.ID_CONTAINER = CT.ID_CONTAINER)
                            THEN P.DESCRICAO_EXPORTACAO ELSE P.DESCRICAO_FATURAMENTO END)
              FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, ZELTA_VEN.PRODUTO P
             WHERE B.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
               AND BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV
               AND P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL),
           NVL(M.NOME, M.DESCRICAO)) NOME_MATERIAL,
       M.CODIGO_UNIDADE_MEDIDA UNIDADE_ESTOQUE, M.UTILIZA_LOTE_VALIDADE, A.NOME NOME_ALMOXARIFADO,
       ZELTA_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, SYSDATE, N.CODIGO_EMPRESA) CUSTO_MEDIO,
       (SELECT MAX(MF.CODIGO_MATERIAL_FORNECEDOR) FROM ZELTA_MAT.MATERIAL_FORNECEDOR MF
         WHERE MF.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND MF.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR) CODIGO_MATERIAL_FORNECEDOR,
       N.CODIGO_EMPRESA, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,
       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA, N.CODIGO_FORNECEDOR,
       TO_CHAR(M.CODIGO_MATERIAL, '000009') || ' - ' || SUBSTR(NVL(M.NOME, M.DESCRICAO), 1, 200) MATERIAL,
       TO_CHAR(A.CODIGO_ALMOXARIFADO, '0009') || ' - ' || SUBSTR(A.NOME, 1, 50) ALMOXARIFADO,
       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, SIPI.DESCRICAO DESCRICAO_SITUACAO_IPI,
       NAT.NOME DESCRICAO_NATUREZA_OPERACAO, ST.CODIGO_TIPO_TRIBUTACAO, STO.DESCRICAO DESC_CST_OBS_ICMS,
       CAT.DESCRICAO DESC_CATEGORIA, MB.DESCRICAO DESC_MARCA_BEM, MOB.DESCRICAO DESC_MODELO_BEM,
       LB.DESCRICAO DESC_LOCAL, OCB.DESCRICAO DESC_OBJETO_CUSTO, AG.CODIGO_BEM CODIGO_AGREGADO, AG.DESCRICAO DESC_AGREGADO,
       (SELECT MIN('Pedido: ' || B.SEQUENCIAL_PEDIDO || ' - ' || DECODE(B.OPERACAO, 'I', 'Integral', 'Parcial'))
          FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B WHERE B.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) DESC_BOLETIM,
       SPC.DESCRICAO descricao_situacao_pis_cofins,
       UFD.NOME UF_DESEMBARACO_DESCRICAO, FEX.CODIGO_FORNECEDOR CODIGO_FORNECEDOR_EXPORTADOR,
       FEX.RAZAO_SOCIAL RAZAO_FORNECEDOR_EXPORTADOR,
       UE.DESCRICAO DESC_UNIDADE_ENTRADA, CF.CODIGO_NCM, M.ID_CLASSIFICACAO_FISCAL,
       I.IMPORT_ID_ENTIDADE_INTER ID_ENTIDADE_INTERMEDIADOR, EIN.NOME NOME_INTERMEDIADOR,
       CASE WHEN EXISTS (SELECT 1 FROM ZELTA_VEN.PRODUTO P, ZELTA_VEN.COMPOSICAO C
                          WHERE P.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND C.SEQUENCIAL_PRODUTO_PAI = P.SEQUENCIAL_PRODUTO)
            THEN 1 ELSE 0 END POSSUI_COMPOSICAO,
       (SELECT NVL(SUM(PR.VALOR), 0) FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO PR
         WHERE PR.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND PR.TIPO = 'P') PREV_VALOR_PROCESSO_PRINCIPAL,
       (SELECT NVL(SUM(PR.VALOR), 0) FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO PR
         WHERE PR.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND PR.TIPO = 'A') PREV_VALOR_PROCESSO_ADICIONAL,
       NVL(I.PREV_RETENCAO_PRINCIPAL, 0) - NVL(I.PREV_RETENCAO_SUBCONTRATADO, 0) -
         (SELECT NVL(SUM(PR.VALOR), 0) FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO PR
           WHERE PR.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND PR.TIPO = 'P') PREV_TOTAL_PRINCIPAL,
       NVL(I.PREV_RETENCAO_ADICIONAL, 0) -
         (SELECT NVL(SUM(PR.VALOR), 0) FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO PR
           WHERE PR.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND PR.TIPO = 'A') PREV_TOTAL_ADICIONAL,
       NVL(I.PREV_RETENCAO_PRINCIPAL, 0) - NVL(I.PREV_RETENCAO_SUBCONTRATADO, 0) + NVL(I.PREV_RETENCAO_ADICIONAL, 0) -
         (SELECT NVL(SUM(PR.VALOR), 0) FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO PR
           WHERE PR.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND PR.TIPO IN ('P', 'A')) PREV_TOTAL_GERAL,
       NS.NOTA_SAIDA NOTA_REMESSA, BCP.DESCRICAO DESCRICAO_BASE_CREDITO, TCP.DESCRICAO DESCRICAO_TIPO_CREDITO,
       TIP.DESCRICAO DESCRICAO_TIPO_IMPOSTO, NVL(TIP.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS,
       RCS.DESCRICAO DESCRICAO_TIPO_SERVICO,
       CASE WHEN NVL(I.DIFERENCIAL_ALIQUOTA, 0) > 0 AND I.ALIQUOTA_ESTADO_ORIGEM IS NULL AND NVL(I.ALIQUOTA_ICMS_INTERNO, 0) > 0
            THEN I.ALIQUOTA_ICMS_INTERNO - I.DIFERENCIAL_ALIQUOTA END ALIQUOTAESTADOORIGEM
  FROM ZELTA_MAT.ITEM_ENTRADA I
  JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
  JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
  JOIN ZELTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO
  LEFT JOIN ZELTA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA
  LEFT JOIN ZELTA_FIS.SITUACAO_TRIBUTARIA STO ON STO.CODIGO_SITUACAO_TRIBUTARIA = I.IMPRIME_OBS_CST_ICMS_NOTA
  LEFT JOIN ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI SIPI ON SIPI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI
  LEFT JOIN ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SPC ON SPC.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS
  LEFT JOIN ZELTA_MAT.NATUREZA_OPERACAO NAT ON NAT.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO
  LEFT JOIN ZELTA_FIS.CATEGORIA CAT ON CAT.ID_CATEGORIA = I.ID_CATEGORIA_BEM
  LEFT JOIN ZELTA_FIS.MARCA_BEM MB ON MB.ID_MARCA_BEM = I.ID_MARCA_BEM
  LEFT JOIN ZELTA_FIS.MODELO_BEM MOB ON MOB.ID_MODELO_BEM = I.ID_MODELO_BEM
  LEFT JOIN ZELTA_FIS.LOCAL LB ON LB.ID_LOCAL = I.ID_LOCAL_BEM
  LEFT JOIN ZELTA_GER.OBJETO_CUSTO OCB ON OCB.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM
  LEFT JOIN ZELTA_FIS.BEM AG ON AG.ID_BEM = I.ID_AGREGADO
  LEFT JOIN ZELTA_MAT.ESTADO UFD ON UFD.UF = I.UF_DESEMBARACO
  LEFT JOIN ZELTA_MAT.FORNECEDOR FEX ON FEX.CODIGO_FORNECEDOR = I.ID_FORNECEDOR_EXPORTADOR
  LEFT JOIN ZELTA_MAT.UNIDADE_MEDIDA UE ON UE.CODIGO_UNIDADE_MEDIDA = I.UNIDADE_ENTRADA
  LEFT JOIN ZELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL
  LEFT JOIN ZELTA_VEN.ENTIDADE EIN ON EIN.ID_ENTIDADE = I.IMPORT_ID_ENTIDADE_INTER
  LEFT JOIN ZELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN ZELTA_FIS.BASE_CREDITO_PIS_COFINS BCP ON BCP.CODIGO_CREDITO = I.CODIGO_BASE_CREDITO
  LEFT JOIN ZELTA_FIS.TIPO_CREDITO_PIS_COFINS TCP ON TCP.CODIGO_CREDITO = I.CODIGO_TIPO_CREDITO
  LEFT JOIN ZELTA_FIS.TIPO_IMPOSTO TIP ON TIP.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO
  LEFT JOIN ZELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS RCS ON RCS.CODIGO = I.CODIGO_TIPO_SERVICO
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND I.CODIGO_ALMOXARIFADO > 0 AND I.CODIGO_MATERIAL > 0 AND I.SEQUENCIAL_NOTA_ENTRADA > 0
 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA)";

// The columns both write statements store, each with whether a null is stored as 0.
struct ColunaItem {
    const char* nome;
    bool nuloZero;
};
const ColunaItem kColunasItem[] = {
    {"CODIGO_MATERIAL", false},
    {"CODIGO_UNIDADE_MEDIDA", false},
    {"NCM", false},
    {"IVA_INCISO", false},
    {"IVA_CAIXA", false},
    {"CODIGO_BASE_CREDITO", false},
    {"CODIGO_TIPO_CREDITO", false},
    {"CODIGO_ALMOXARIFADO", false},
    {"QUANTIDADE", true},
    {"QUANTIDADE_CONFERIDA", true},
    {"QUANTIDADE_CONVERSAO", true},
    {"QUANTIDADE_UND", true},
    {"UNIDADE_ENTRADA", false},
    {"VALOR_UNITARIO", true},
    {"VALOR_UNITARIO_ITEM", false},
    {"VALOR_TOTAL", true},
    {"VALOR_MERCADORIA", true},
    {"DETALHES", false},
    {"ICMS", true},
    {"IPI", true},
    {"REDUCAO_ICMS", true},
    {"ALIQUOTA_ICMS", false},
    {"BASE_ICMS", false},
    {"VALOR_ICMS", false},
    {"VALOR_IPI", true},
    {"CODIGO_NATUREZA_OPERACAO", false},
    {"CODIGO_SITUACAO_TRIBUTARIA", false},
    {"SITUACAO_TRIBUTARIA_IPI", false},
    {"SITUACAO_TRIBUTARIA_PIS", false},
    {"SITUACAO_TRIBUTARIA_COFINS", false},
    {"CREDITA_ICMS", true},
    {"CREDITA_IPI", true},
    {"CREDITA_PIS", false},
    {"CREDITA_COFINS", false},
    // The credit rates the item checks set beside the credit flags.
    {"ALIQUOTA_PIS", false},
    {"ALIQUOTA_COFINS", false},
    {"CREDITA_DIFERENCIAL_ALIQUOTA", false},
    {"PERCENTUAL_DESCONTO", true},
    {"VALOR_DESCONTO", true},
    {"PERCENTUAL_ACRESCIMO", true},
    {"VALOR_ACRESCIMO", true},
    {"PERCENTUAL_DESCONTO_ITEM", false},
    {"VALOR_DESCONTO_ITEM", false},
    {"DESPESAS_ACESSORIAS", false},
    {"DESCONTO_NOTA", false},
    {"APLICACAO_DIRETA", false},
    {"VALOR_BASE_DEPRECIACAO_BEM", false},
    {"VIDA_UTIL_BEM", false},
    {"TAXA_DEPRECIACAO_BEM", false},
    {"VALOR_DEPRECIACAO_ACUMULADA", false},
    {"VALOR_BASE_CIAP_BEM", false},
    {"VALOR_ORIGINAL_CIAP_BEM", false},
    {"GERAR_CIAP_BEM", false},
    {"CALCULAR_DEPRECIACAO", false},
    {"CREDITA_ICMS_ST", false},
    {"BASE_CALCULO_ICMS_ST", false},
    {"ALIQUOTA_ICMS_ST", false},
    {"ALIQUOTA_REDUCAO_ICMS_ST", false},
    {"VALOR_ICMS_ST", false},
    {"VALOR_ICMS_ST_RETIDO", false},
    {"TRIBUTACAO_ALTERADA_MANUAL", false},
    {"ALIQUOTA_PERCENTUAL_PIS", false},
    {"ALIQUOTA_PERCENTUAL_COFINS", false},
    {"CREDITO_PRESUMIDO_PIS_COFINS", false},
    {"VALOR_PIS_NFE", false},
    {"VALOR_COFINS_NFE", false},
    {"BASE_CALCULO_PIS", false},
    {"BASE_CALCULO_COFINS", false},
    {"VALOR_ISS", false},
    {"ALIQUOTA_ISS", false},
    {"BASE_CALCULO_ISS", false},
    {"BASE_CALCULO_IMPORTACAO", false},
    {"VALOR_IMPOSTO_IMPORTACAO", false},
    {"DESPESAS_ADUANEIRAS", false},
    {"IOF", false},
    {"DESTACA_IPI_BASE_CALCULO_ICMS", false},
    {"IMPRIME_OBS_LIVROS", false},
    {"IMPORT_VALOR_ADICIONAL_RENOV", false},
    {"IMPORT_TIPO_INTERMEDIADOR", false},
    {"TPVIA_TRANSPORTE_INTERMEDIARIO", false},
    {"NAO_CONSIDERA_DESCONTO", false},
    {"LIBERA_RETENCAO_PRINCIPAL", false},
    {"LIBERA_RETENCAO_ADICIONAL", false},
    {"PREV_BASE_CALCULO", false},
    {"PREV_RETENCAO_PRINCIPAL", false},
    {"PREV_RETENCAO_SUBCONTRATADO", false},
    {"PREV_RETENCAO_ADICIONAL", false},
    {"PREV_ALIQUOTA", false},
    {"PREV_BASE_15_ANOS", false},
    {"PREV_ALIQUOTA_15_ANOS", false},
    {"PREV_BASE_20_ANOS", false},
    {"PREV_ALIQUOTA_20_ANOS", false},
    {"PREV_BASE_25_ANOS", false},
    {"PREV_ALIQUOTA_25_ANOS", false},
    {"BASE_DIFERENCIAL_ALIQUOTA", false},
    {"LIBERA_BASE_DIF_ALIQUOTA", false},
    {"VALOR_DIFERENCIAL_ALIQUOTA", false},
    {"ALIQUOTA_ESTADO_ORIGEM", false},
    {"ICMS_DIFERIDO", false},
    {"VALOR_ICMS_DESTACADO_NFE", false},
    {"PREV_POSSUI_CONTRIBUICAO", false},
    {"TIPO_DI", false},
    {"SEQUENCIAL_NOTA_SAIDA", false},
    {"ALIQUOTA_ICMS_INTERNO", false},
    {"DIFERENCIAL_ALIQUOTA", false},
    {"BASE_CALCULO_ICMS", false},
    {"VALOR_ICMS_NFE", false},
    {"BASE_CALCULO_IPI", false},
    {"VALOR_IPI_NFE", false},
    {"DIFAL_BASE_ICMS_DESTINO", false},
    {"DIFAL_VALOR_ICMS_INICIO", false},
    {"DIFAL_VALOR_ICMS_DESTINO", false},
    {"DIFAL_VALOR_COMBATE_POBREZA", false},
    {"DIFAL_ALIQUOTA_ICMS_DESTINO", false},
    {"DIFAL_PERCENTUAL_PARTILHA", false},
    {"DIFAL_ALIQUOTA_REDUCAO_DESTINO", false},
    {"DIFAL_ALIQUOTA_INTERESTADUAL", false},
    {"DIFAL_PERCENTUAL_POBREZA", false},
    {"IMPRIME_OBS_CST_ICMS_NOTA", false},
    {"IMPRIME_OBS_ALIQUOTA_ICMS", false},
    {"IMPRIME_OBS_ALIQUOTA_REDUCAO", false},
    {"IMPRIME_OBS_BASE_CALCULO_ICMS", false},
    {"IMPRIME_OBS_VALOR_ICMS", false},
    {"ID_AGREGADO", false},
    {"IMPORT_ID_ENTIDADE_INTER", false},
    {"UF_DESEMBARACO", false},
    {"ID_FORNECEDOR_EXPORTADOR", false},
    // The rest of the import declaration the item form edits.
    {"ID_ENTIDADE_EXPORTADOR", false},
    {"NUMERO_DI", false},
    {"NUMERO_ACDRAW", false},
    {"DATA_REGISTRO_DI", false},
    {"LOCAL_DESEMBARACO", false},
    {"DATA_DESEMBARACO", false},
    {"ALIQUOTA_ICMS_ST_RETIDO", false},
    {"ALIQUOTA_RED_ICMS_ST_RETIDO", false},
    {"BASE_CALCULO_ICMS_ST_RETIDO", false},
    // The asset data the Patrimônio tab edits.
    {"CODIGO_BEM", false},
    {"ID_BEM", false},
    {"CODIGO_BEM_INICIAL", false},
    {"DESCRICAO_BEM", false},
    {"COMPLEMENTO_BEM", false},
    {"NUMERO_SERIE_BEM", false},
    {"ID_CATEGORIA_BEM", false},
    {"CODIGO_MARCA_BEM", false},
    {"ID_MARCA_BEM", false},
    {"CODIGO_MODELO_BEM", false},
    {"ID_MODELO_BEM", false},
    {"CODIGO_OBJETO_CUSTO_BEM", false},
    {"ID_LOCAL_BEM", false},
    {"RESPONSAVEL_BEM", false},
    {"OBSERVACAO_LOCAL_BEM", false},
    {"NUMERO_PARCELA_CIAP_BEM", false},
    // The pension retention's types, which the item form's save demands.
    {"CODIGO_TIPO_IMPOSTO", false},
    {"CODIGO_TIPO_SERVICO", false},
};
// Stored under another name: the row's column, the table's column.
const std::pair<const char*, const char*> kColunasCopiadas[] = {
    {"LIBERADO_VALOR_ICMS_NFE1", "LIBERADO_VALOR_ICMS_NFE"}, {"LIBERADO_VALOR_IPI_NFE1", "LIBERADO_VALOR_IPI_NFE"},
    {"LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_PIS_NFE"},   {"LIBERADO_VALOR_COFINS_NFE1", "LIBERADO_VALOR_COFINS_NFE"},
    {"LIBERADO_VALOR_ISS1", "LIBERADO_VALOR_ISS"},           {"ICMS", "ALIQUOTA_ICMS_NFE"},
    {"IPI", "ALIQUOTA_IPI_NFE"},                             {"CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_ICMS"},
};

QString valorColuna(const char* parametro, bool nuloZero) {
    const QString p = QStringLiteral(":") + QString::fromLatin1(parametro);
    return nuloZero ? QStringLiteral("NVL(%1, 0)").arg(p) : p;
}

QString sqlInsereItem() {
    QStringList colunas{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                        QStringLiteral("SEQUENCIAL_MATERIAL")};
    QStringList valores{QStringLiteral(":SEQUENCIAL_ITEM_ENTRADA"), QStringLiteral(":SEQUENCIAL_NOTA_ENTRADA"),
                        QStringLiteral(":SEQUENCIAL_MATERIAL")};
    for (const ColunaItem& c : kColunasItem) {
        colunas << QString::fromLatin1(c.nome);
        valores << valorColuna(c.nome, c.nuloZero);
    }
    for (const auto& [origem, destino] : kColunasCopiadas) {
        colunas << QString::fromLatin1(destino);
        valores << valorColuna(origem, QByteArray(origem) == "ICMS" || QByteArray(origem) == "IPI");
    }
    return QStringLiteral("INSERT /*PRG #1754*/ INTO ZELTA_MAT.ITEM_ENTRADA (%1) VALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString sqlModificaItem() {
    QStringList sets;
    for (const ColunaItem& c : kColunasItem)
        sets << QString::fromLatin1(c.nome) + QStringLiteral(" = ") + valorColuna(c.nome, c.nuloZero);
    for (const auto& [origem, destino] : kColunasCopiadas)
        sets << QString::fromLatin1(destino) + QStringLiteral(" = ") +
                    valorColuna(origem, QByteArray(origem) == "ICMS" || QByteArray(origem) == "IPI");
    sets << QStringLiteral("OPERACAO_ST_DIEF = :OPERACAO_ST_DIEF");
    return QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_MAT.ITEM_ENTRADA SET %1 WHERE SEQUENCIAL_ITEM_ENTRADA = "
                          ":OLD_SEQUENCIAL_ITEM_ENTRADA")
        .arg(sets.join(QStringLiteral(", ")));
}

struct TipoItem {
    ui::ValueKind tipo;
    std::initializer_list<const char*> campos;
};
const TipoItem kTiposItem[] = {
    {ui::ValueKind::Money,
     {"VALOR_TOTAL",
      "I.VALOR_TOTAL",
      "VALOR_IPI",
      "VALOR_MERCADORIA",
      "VALOR_DESCONTO",
      "VALOR_ACRESCIMO",
      "VALOR_BASE_DEPRECIACAO_BEM",
      "VALOR_DEPRECIACAO_ACUMULADA",
      "BASE_CALCULO_ICMS_ST",
      "VALOR_ICMS_ST",
      "VALOR_ICMS_NFE",
      "BASE_CALCULO_ICMS",
      "VALOR_FRETE",
      "VALOR_IPI_NFE",
      "BASE_CALCULO_IPI",
      "BASE_CALCULO_COFINS",
      "VALOR_PIS_NFE",
      "VALOR_COFINS_NFE",
      "BASE_CALCULO_PIS",
      "BASE_CALCULO_ISS",
      "VALOR_ISS",
      "DESPESAS_ACESSORIAS",
      "DESPESAS_ADUANEIRAS",
      "IOF",
      "BASE_CALCULO_IMPORTACAO",
      "VALOR_IMPOSTO_IMPORTACAO",
      "BASE_CALCULO_ICMS_ST_RETIDO",
      "DESCONTO_NOTA",
      "VALOR_ICMS_ST_RETIDO",
      "IMPRIME_OBS_VALOR_ICMS",
      "IMPRIME_OBS_BASE_CALCULO_ICMS",
      "DIFAL_BASE_ICMS_DESTINO",
      "DIFAL_VALOR_ICMS_INICIO",
      "DIFAL_VALOR_ICMS_DESTINO",
      "DIFAL_VALOR_COMBATE_POBREZA",
      "BASE_DIFERENCIAL_ALIQUOTA",
      "DIFERENCIAL_ALIQUOTA",
      "VALOR_ICMS_DESTACADO_NFE",
      "VALOR_DIFERENCIAL_ALIQUOTA",
      "VALOR_ICMS",
      "BASE_ICMS",
      "VALOR_DESCONTO_ITEM",
      "VALOR_ORIGINAL_CIAP_BEM",
      "VALOR_BASE_CIAP_BEM"}},
    {ui::ValueKind::Percent,
     {"ICMS",
      "IPI",
      "PERCENTUAL_DESCONTO",
      "PERCENTUAL_ACRESCIMO",
      "ALIQUOTA_ICMS_ST",
      "CREDITO_PRESUMIDO_PIS_COFINS",
      "ALIQUOTA_ICMS_INTERNO",
      "ALIQUOTA_ISS",
      "ALIQUOTA_ICMS_ST_RETIDO",
      "ALIQUOTA_RED_ICMS_ST_RETIDO",
      "IMPRIME_OBS_ALIQUOTA_ICMS",
      "IMPRIME_OBS_ALIQUOTA_REDUCAO",
      "IMPORT_VALOR_ADICIONAL_RENOV",
      "DIFAL_ALIQUOTA_ICMS_DESTINO",
      "DIFAL_PERCENTUAL_PARTILHA",
      "DIFAL_ALIQUOTA_REDUCAO_DESTINO",
      "DIFAL_ALIQUOTA_INTERESTADUAL",
      "DIFAL_PERCENTUAL_POBREZA",
      "ALIQUOTA_ESTADO_ORIGEM",
      "PREV_ALIQUOTA",
      "PREV_ALIQUOTA_15_ANOS",
      "PREV_ALIQUOTA_20_ANOS",
      "PREV_ALIQUOTA_25_ANOS",
      "PERCENTUAL_DESCONTO_ITEM",
      "TAXA_DEPRECIACAO_BEM"}},
    {ui::ValueKind::UnitPrice,
     {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "QUANTIDADE_CONVERSAO", "REDUCAO_ICMS",
      "ALIQUOTA_REDUCAO_ICMS_ST", "ICMS_DIFERIDO"}},
};
// The document's own precision: its unit prices to seven places, the average cost to six, the quantity in the
// purchase unit to four.
const struct {
    const char* formato;
    const char* campo;
} kPrecisosItem[] = {{"###,##0.0000000", "VALOR_UNITARIO"},
                     {",0.0000000", "VALOR_UNITARIO_ITEM"},
                     {"###,##0.000000", "CUSTO_MEDIO"},
                     {",0.0000", "QUANTIDADE_UND"}};

// Set to 0 on a new item.
const char* const kZeradosNovoItem[] = {
    "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA", "APLICACAO_DIRETA",
    "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "VALOR_BASE_CIAP_BEM",
    "VALOR_ORIGINAL_CIAP_BEM", "GERAR_CIAP_BEM", "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST",
    "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "DESPESAS_ACESSORIAS", "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS",
    "ALIQUOTA_PERCENTUAL_COFINS", "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS",
    "BASE_CALCULO_COFINS", "VALOR_ISS", "ALIQUOTA_ISS", "BASE_CALCULO_ISS", "BASE_CALCULO_IMPORTACAO",
    "VALOR_IMPOSTO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "IOF", "DESTACA_IPI_BASE_CALCULO_ICMS", "DESCONTO_NOTA",
    "VALOR_ICMS_ST_RETIDO", "IMPRIME_OBS_LIVROS", "IMPORT_VALOR_ADICIONAL_RENOV", "NAO_CONSIDERA_DESCONTO",
    "LIBERADO_VALOR_ICMS_NFE1", "LIBERADO_VALOR_IPI_NFE1", "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1",
    "LIBERADO_VALOR_ISS1", "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL", "BASE_DIFERENCIAL_ALIQUOTA",
    "LIBERA_BASE_DIF_ALIQUOTA", "ICMS_DIFERIDO", "VALOR_ICMS_DESTACADO_NFE", "ALIQUOTA_ESTADO_ORIGEM",
    "VALOR_DIFERENCIAL_ALIQUOTA", "PREV_POSSUI_CONTRIBUICAO"};
const char* const kUmNovoItem[] = {"CALCULAR_DEPRECIACAO", "TPVIA_TRANSPORTE_INTERMEDIARIO", "IMPORT_TIPO_INTERMEDIADOR"};

void executa(const QString& sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

} // namespace

void TF_Nota_Entrada_Detalhe::PreparaItens() {
    Q_Item_Entrada.sql().setText(QString::fromUtf8(kSqlItemEntrada));
    Upd_Item_Entrada.insertSQL().setText(sqlInsereItem());
    Upd_Item_Entrada.modifySQL().setText(sqlModificaItem());
    Upd_Item_Entrada.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
    Q_Item_Entrada.setCachedUpdates(true);
    Q_Item_Entrada.setUpdateObject(&Upd_Item_Entrada);
    Q_Item_Entrada.setKeyFields(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
    Q_Item_Entrada.afterOpen = [this](db::DataSet& ds) { Q_Item_EntradaAfterOpen(ds); };
    Q_Item_Entrada.afterInsert = [this](db::DataSet& ds) { Q_Item_EntradaAfterInsert(ds); };
    Q_Item_Entrada.afterEdit = [this](db::DataSet& ds) { Q_Item_EntradaAfterEdit(ds); };
    Q_Item_Entrada.beforePost = [this](db::DataSet& ds) { Q_Item_EntradaBeforePost(ds); };
    Q_Item_Entrada.beforeDelete = [this](db::DataSet& ds) { Q_Item_EntradaBeforeDelete(ds); };
    Q_Item_Entrada.afterDelete = [this](db::DataSet& ds) { Q_Item_EntradaAfterDelete(ds); };
    Q_Item_Entrada.afterScroll = [this](db::DataSet& ds) { Q_Item_EntradaAfterScroll(ds); };
    Q_VerificaLoteValidade.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ COUNT(*) QTDE FROM ZELTA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = "
        ":SEQUENCIAL_ITEM_ENTRADA AND ETIQUETA_IMPRESSA = 1"));
}

void TF_Nota_Entrada_Detalhe::AbreItens() {
    Q_Item_Entrada.close();
    Q_Item_Entrada.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_Item_Entrada.open();
}

void TF_Nota_Entrada_Detalhe::Q_Item_EntradaAfterOpen(db::DataSet&) {
    for (const TipoItem& k : kTiposItem)
        for (const char* nome : k.campos)
            if (db::Field* c = Q_Item_Entrada.findField(QString::fromLatin1(nome))) ui::setValueKind(*c, k.tipo);
    for (const auto& p : kPrecisosItem)
        if (db::Field* c = Q_Item_Entrada.findField(QString::fromLatin1(p.campo)))
            c->setDisplayFormat(QString::fromLatin1(p.formato));
    // Composite products count boxes in fractions.
    if (db::Field* caixas = Q_Item_Entrada.findField(QStringLiteral("QUANTIDADE_CAIXA"))) {
        const db::Field* composto = Q_Item_Entrada.findField(QStringLiteral("POSSUI_COMPOSICAO"));
        caixas->setDisplayFormat(composto && composto->asInteger() != 0 ? QStringLiteral(",0.00") : QStringLiteral(",0"));
    }
}

// --- Add, change, delete -----------------------------------------------------------

void TF_Nota_Entrada_Detalhe::b_add_itemClick(QObject*) {
    if (!b_add_item->isEnabled()) return;
    GravaCabecalho();
    item_->NovoRegistro(Q_Item_Entrada);
    habilitaDesabilitaCampos();
    AbreItens();
}

void TF_Nota_Entrada_Detalhe::b_modifica_itemClick(QObject*) {
    if (!b_modifica_item->isEnabled()) return;
    if (!Q_Item_Entrada.active() || Q_Item_Entrada.isEmpty()) return;
    item_->b_almoxarifado->setEnabled(true);
    item_->DBEdit11->setEnabled(true);
    Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").setReadOnly(true);
    item_->b_fornecedor->setEnabled(false);
    // The row edited is the last one selected; the cursor comes back to the first.
    const QList<db::Bookmark> marcas = DBGrid3->selectedBookmarks();
    for (const db::Bookmark& m : marcas) Q_Item_Entrada.gotoBookmark(m);
    {
        const auto liberaMaterial = qScopeGuard([this] {
            if (db::Field* f = Q_Item_Entrada.findField(QStringLiteral("CODIGO_MATERIAL"))) f->setReadOnly(false);
        });
        item_->AlteraRegistro(Q_Item_Entrada);
    }
    AbreItens();
    for (auto it = marcas.crbegin(); it != marcas.crend(); ++it)
        if (Q_Item_Entrada.bookmarkValid(*it)) Q_Item_Entrada.gotoBookmark(*it);
}

void TF_Nota_Entrada_Detalhe::b_exclui_itemClick(QObject*) {
    if (!Q_Item_Entrada.active() || Q_Item_Entrada.isEmpty() || !b_exclui_item->isEnabled()) return;
    const bool importada = campo("IMPORTADA").asInteger() == 1;
    const int selecionados = DBGrid3->selectedRowCount();
    if (importada && qMax(selecionados, 1) != Q_Item_Entrada.recordCount()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! \nSelecione Todos os itens para realizar a exclusão.\nNão é permitido "
                                               "excluir itens individuais quando a Nota Fiscal for importada por XML"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    try {
        if (selecionados < 2) {
            item_->ExcluiRegistro(Q_Item_Entrada);
        } else if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mtConfirmation,
                                           ui::mbYesNo) == ui::mrYes) {
            const QList<db::Bookmark> marcas = DBGrid3->selectedBookmarks();
            // Each item goes with its dependent rows, or nothing of it goes;
            // its own questions come before its transaction.
            for (auto it = marcas.crbegin(); it != marcas.crend(); ++it) {
                Q_Item_Entrada.gotoBookmark(*it);
                item_->ExcluiRegistro(Q_Item_Entrada, false);
            }
        }
    } catch (const Abort&) {
        // A refused confirmation stops the deletions; what went is rebuilt below.
    }
    RefazTributacaoAutomatica();
    AbreItens();
    if (importada && Q_Item_Entrada.isEmpty())
        ui::Dialogs::messageDlg(QStringLiteral("Atenção!\nO XML desta Nota Fiscal deverá ser importado novamente para continuar "
                                               "a escrituração do mesmo"),
                                ui::mtInformation, ui::mbOK);
    AtualizaValorNota();
    Valor_Total();
    // What the deleted items distributed may be gone from the note's distribution.
    Q_DistribuicaoCusto.close();
    Q_DistribuicaoCusto.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    AbreTotalCusto();
    habilitaDesabilitaCampos();
}

void TF_Nota_Entrada_Detalhe::B_SelecionarTodosClick(QObject*) {
    DBGrid3->selectAll();
}

// --- Dataset events -----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe::Q_Item_EntradaAfterInsert(db::DataSet&) {
    db::Query& i = Q_Item_Entrada;
    auto poe = [&i](const char* nome, const QVariant& v) {
        if (db::Field* f = i.findField(QString::fromLatin1(nome))) f->setValue(v);
    };
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    i.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota);
    i.fieldByName("CODIGO_MATERIAL").setReadOnly(false);
    item_->b_fornecedor->setEnabled(true);
    item_->DBEdit11->setEnabled(true);
    item_->b_almoxarifado->setEnabled(true);

    const QVariant categoria = campo("SEQUENCIAL_CATEGORIA_ENTRADA").value();
    db::Query credito(DataBaseName());
    credito.open(QStringLiteral("SELECT /*PRG #1754*/ CREDITA_ICMS, CREDITA_IPI FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                                "WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                 {{QStringLiteral("CATEGORIA"), categoria}});
    poe("CREDITA_ICMS", credito.isEmpty() ? QVariant(1) : credito.fieldByName("CREDITA_ICMS").value());
    poe("CREDITA_IPI", credito.isEmpty() ? QVariant(0) : credito.fieldByName("CREDITA_IPI").value());
    poe("CREDITA_PIS", 0);
    poe("CREDITA_COFINS", 0);
    poe("SEQUENCIAL_NOTA_ENTRADA", nota);
    poe("SEQUENCIAL_ITEM_ENTRADA", ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA")));
    for (const char* nome : kZeradosNovoItem) poe(nome, 0);
    for (const char* nome : kUmNovoItem) poe(nome, 1);
    poe("CREDITA_DIFERENCIAL_ALIQUOTA",
        BuscaValor(QStringLiteral("ZELTA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA"),
                   QStringLiteral("CODIGO_CATEGORIA"), QString(), categoria));
    const int paisEmpresa = PaisEmpresa();
    if (campo("CODIGO_PAIS").asInteger() != 55 && paisEmpresa != 5860) poe("SITUACAO_TRIBUTARIA_IPI", QStringLiteral("003"));
    if (campo("IMPORTACAO").asInteger() == 1) {
        poe("TIPO_DI", 0);
        item_->cxDBRadioGroup2->setItemIndex(0);
    }
    db::Query ultimo(DataBaseName());
    ultimo.open(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA FROM ZELTA_MAT.ITEM_ENTRADA "
                               "WHERE SEQUENCIAL_ITEM_ENTRADA = (SELECT MAX(SEQUENCIAL_ITEM_ENTRADA) FROM ZELTA_MAT.ITEM_ENTRADA "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA)"),
                {{QStringLiteral("NOTA"), nota}});
    if (!ultimo.isEmpty()) {
        const QVariant cfop = ultimo.fieldByName("CODIGO_NATUREZA_OPERACAO").value();
        if (!cfop.isNull()) {
            poe("CODIGO_NATUREZA_OPERACAO", cfop);
            try {
                item_->DBEdit18Exit(item_->DBEdit18);
            } catch (const Abort&) {
                // The nature's exit has told the clerk what is wrong with the proposed code.
            }
        }
        const QVariant situacao = ultimo.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").value();
        if (!situacao.isNull()) poe("CODIGO_SITUACAO_TRIBUTARIA", situacao);
    }
    poe("SITUACAO_TRIBUTARIA_PIS", 70);
    poe("SITUACAO_TRIBUTARIA_COFINS", 70);
    if (paisEmpresa == 5860) poe("SITUACAO_TRIBUTARIA_IPI", QStringLiteral("003"));
    item_->DBEdit1->setDataReadOnly(false);
    item_->DBEdit1->setEnabled(true);
    PintaCampo(item_->DBEdit1, true);
    item_->b_fornecedor->setEnabled(true);
    item_->MostraIntermediador();
}

void TF_Nota_Entrada_Detalhe::Q_Item_EntradaAfterEdit(db::DataSet&) {
    db::Field& ipi = Q_Item_Entrada.fieldByName("SITUACAO_TRIBUTARIA_IPI");
    if (campo("CODIGO_PAIS").asInteger() != 55 && PaisEmpresa() != 5860 && ipi.isNull()) ipi.setAsString(QStringLiteral("003"));
}

void TF_Nota_Entrada_Detalhe::Q_Item_EntradaAfterPost(db::DataSet&) {
    if (!DBEdit8->isEnabled()) item_->configurarCampoDesconto(0, 0, QStringLiteral("S"));
    AtualizaValorNota();
    Valor_Total();
    const bool grade = LeConfiguracao(QStringLiteral("compra_grade")).toInt() == 1;
    item_->DBEdit1->setDataReadOnly(grade);
    item_->b_fornecedor->setEnabled(!grade);
    const QVariant custo = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const db::Field& entrada = campo("DATA_ENTRADA");
    DBDateEdit1->setEnabled(custo.isNull() || entrada.isNull() || custo.toDateTime().date() <= entrada.asDateTime().date());
    RefazTributacaoAutomatica();
    item_->Q_SeriePlaca.close();
    item_->Q_SeriePlaca.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        .setValue(Q_Item_Entrada.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value());
    item_->Q_SeriePlaca.open();
    AtualizaValorNota();
}

void TF_Nota_Entrada_Detalhe::PerguntasAntesDeExcluirItem() {
    db::Query& i = Q_Item_Entrada;
    const QVariant item = i.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value();
    Q_VerificaLoteValidade.close();
    Q_VerificaLoteValidade.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(item);
    Q_VerificaLoteValidade.open();
    if (Q_VerificaLoteValidade.fieldByName("QTDE").asInteger() > 0 &&
        ui::Dialogs::messageDlg(QStringLiteral("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a "
                                               "exclusão as etiquetas deverão ser substituídas!Deseja continuar?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        abort();
    const int ajustes = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE "
                                                         "WHERE CODIGO_MATERIAL = :MATERIAL AND SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                          {{QStringLiteral("MATERIAL"), i.fieldByName("CODIGO_MATERIAL").value()},
                                           {QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}},
                                          0)
                            .toInt();
    if (ajustes > 0 &&
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o "
                                               "ajuste será excluído também. Deseja Continuar?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        abort();
}

void TF_Nota_Entrada_Detalhe::Q_Item_EntradaBeforeDelete(db::DataSet&) {
    db::Query& i = Q_Item_Entrada;
    const QVariant item = i.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value();
    // The dependent rows go inside the item's own deletion transaction, so a
    // failed deletion keeps them with the item.
    for (const char* tabela : {"ZELTA_MAT.ITEM_ENTRADA_ADICAO", "ZELTA_MAT.ITEM_ENTRADA_BEM", "ZELTA_FIS.LOCALIZACAO_BEM"})
        executa(QStringLiteral("DELETE /*PRG #1754*/ FROM %1 WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA")
                    .arg(QString::fromLatin1(tabela)),
                {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item}});
    item_->excluirCiapItem(item.toDouble());
    if (!DBEdit8->isEnabled())
        item_->configurarCampoDesconto(0, -i.fieldByName("VALOR_DESCONTO_ITEM").asDecimal(), QStringLiteral("S"));
}

void TF_Nota_Entrada_Detalhe::Q_Item_EntradaAfterDelete(db::DataSet&) {
    if (Q_Item_Entrada.isEmpty())
        ExcluiTitulosDifal(campo("CODIGO_EMPRESA").asFloat(), campo("SEQUENCIAL_NOTA_ENTRADA").asFloat());
}

void TF_Nota_Entrada_Detalhe::Q_Item_EntradaAfterScroll(db::DataSet&) {
    if (db::Field* f = Q_Item_Entrada.findField(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")))
        item_->Edit1->setText(f->asString());
}

// --- Server work ------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe::RefazTributacaoAutomatica() {
    detalhe_entrada::GeraTributacaoNota(campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
}

void TF_Nota_Entrada_Detalhe::ExcluiTitulosDifal(double empresa, double nota) {
    const int gera = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(GERAR_TITULO_PAGAR_DIFAL, 0) FROM "
                                                      "ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                       {{QStringLiteral("EMPRESA"), empresa}}, 0)
                         .toInt();
    if (gera != 1) return;
    executa(QStringLiteral("DELETE /*PRG #1754*/ FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                           "AND SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT T.SEQUENCIAL_TRIBUTACAO_ENTRADA FROM "
                           "ZELTA_MAT.TRIBUTACAO_ENTRADA T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND "
                           "T.CODIGO_TIPO_TRIBUTACAO = 4 AND T.DIFERENCIAL_ALIQUOTA IS NOT NULL AND T.CODIGO_TIPO_IMPOSTO = 1)"),
            {{QStringLiteral("NOTA"), nota}});
}

bool TF_Nota_Entrada_Detalhe::existemItensCompostos() {
    return detalhe_entrada::ExistemItensCompostos(campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
}

bool TF_Nota_Entrada_Detalhe::Verifica_RateioItem() {
    db::Query& item = Q_Item_Entrada;
    const auto num = [&item](const char* c) {
        db::Field* f = item.findField(QString::fromLatin1(c));
        return f ? f->asDecimal() : core::Decimal();
    };
    // The key of the distribution rows: the item form's open rows, else the item row.
    QVariant material = item.fieldByName("CODIGO_MATERIAL").value();
    QVariant almoxarifado = item.fieldByName("CODIGO_ALMOXARIFADO").value();
    QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    db::Query* rateio = item_ ? &item_->Q_Objeto_Custo_Empenho : nullptr;
    if (rateio && rateio->active() && !rateio->isEmpty()) {
        material = rateio->fieldByName("CODIGO_MATERIAL").value();
        almoxarifado = rateio->fieldByName("CODIGO_ALMOXARIFADO").value();
        nota = rateio->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    }
    db::Query soma(DataBaseName());
    soma.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(VALOR), 0) VALOR, NVL(SUM(NVL(QUANTIDADE_OS_MANUTENCAO, 0)), 0) QUANTIDADE "
                             "FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_MATERIAL = :MATERIAL "
                             "AND NVL(CODIGO_ALMOXARIFADO, -1) = NVL(:ALMOXARIFADO, -1) AND SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
              {{QStringLiteral("MATERIAL"), material}, {QStringLiteral("ALMOXARIFADO"), almoxarifado}, {QStringLiteral("NOTA"), nota}});
    const QString mascara = ui::valueMask(ui::ValueKind::Money);
    const QString rateado = core::formatFloat(mascara, soma.fieldByName("VALOR").asDecimal());
    const auto avisa = [&rateado](const QString& valorNota) {
        ui::Dialogs::messageDlg(QStringLiteral("O total do rateio custo ( ") + rateado + QStringLiteral(" ) não confere com o\n") +
                                    QStringLiteral("valor da nota ( ") + valorNota + QStringLiteral(" ) !"),
                                ui::mtWarning, ui::mbOK);
    };
    if (num("VALOR_MERCADORIA") == 0) {
        if (rateio && rateio->active() && !rateio->isEmpty())
            avisa(ui::valueText(ui::ValueKind::Money, core::Decimal()));
        return true;
    }
    const core::Decimal descontos = campo("DESCONTOS").asDecimal();
    const core::Decimal produtos = campo("TOTAL_PRODUTOS").asDecimal() + campo("VALOR_SERVICO").asDecimal();
    core::Decimal valor = (descontos <= 0 || produtos <= 0) ? num("VALOR_TOTAL") : num("VALOR_TOTAL") - num("DESCONTO_NOTA");
    valor += num("VALOR_FRETE") + num("DESPESAS_ACESSORIAS");
    if (num("VALOR_ICMS_ST") <= 0) valor += num("VALOR_ICMS_ST_RETIDO");
    const QString texto = num("VALOR_TOTAL") != 0 ? core::formatFloat(mascara, valor) : QString();
    if (texto != rateado) {
        // During an XML import the mapping form answers for the distribution: no message.
        if (DadosXmlVisivel()) return false;
        avisa(texto);
        return true;
    }
    const core::Decimal quantidadeOs = soma.fieldByName("QUANTIDADE").asDecimal();
    db::Field* exige = Cabecalho().findField(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA"));
    if (num("QUANTIDADE_CONVERSAO").rounded(4) != quantidadeOs.rounded(4) && exige && exige->asInteger() == 1 &&
        Situacao() != QLatin1String("F")) {
        ui::Dialogs::messageDlg(QStringLiteral("A quantidade ( ") + core::decimalToStr(quantidadeOs) +
                                    QStringLiteral(" ) da ordem de serviço na distribuição não confere com a\n") +
                                    QStringLiteral("quantidade do item ( ") + core::decimalToStr(num("QUANTIDADE_CONVERSAO")) +
                                    QStringLiteral(" ) ! Por Favor verifique!"),
                                ui::mtError, ui::mbOK);
        return false;
    }
    return true;
}

} // namespace zelta
