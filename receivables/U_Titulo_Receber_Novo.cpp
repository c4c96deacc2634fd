// The receivable-title browse: the title query the title window edits, its
// flags and the record-editor entries.
#include "receivables/U_Titulo_Receber_Novo.h"
#include "platform/db/MarkRows.h"
#include "receivables/U_Titulo_Receber_Novo_p.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_Rel_DivergenciaHomologacao.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTreeView>
#include <memory>

namespace zelta {

// FormCreate sets this pointer to the title window it makes, and FormDestroy clears it when that
// window belongs to the browse being destroyed. MostraTitulo and MostraTituloSomenteLeitura rely
// on it right after making a browse.
QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;
// The browse created last. TF_Titulo_Receber_Inconsistencias finds the focused title through it,
// so it has to be set before that window is shown.
QPointer<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

namespace titulo_receber_novo {

// The title with the names of what it refers to, the company and customer
// data of slip notices, and what the list shows about its slips.
const char* const kSqlTitulo = R"(SELECT * FROM (
SELECT /*PRG #4049*/ 0 "check", T.*, T.SEQUENCIAL_TITULO_RECEBER CHAVE,
       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CLIENTE_CNPJ, C.ID_ENTIDADE, C.NOME_FANTAZIA,
       SUBSTR(NVL(C.RAZAO_SOCIAL, EMP.DESCRICAO), 1, 40) DESCRICAO_TITULO,
       SUBSTR(NVL(C.RAZAO_SOCIAL, EMP.DESCRICAO), 1, 40) FAVORECIDO,
       CID.NOME CIDADE_CLIENTE,
       EMP.DESCRICAO DESCRICAO_EMPENHO,
       B.NOME NOME_BANCO,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,
       E.LOGRADOURO || DECODE(E.NUMERO, NULL, NULL, ', ' || E.NUMERO) EMPRESA_ENDERECO, E.CEP EMPRESA_CEP,
       E.UF EMPRESA_UF, E.MUNICIPIO EMPRESA_CIDADE,
       ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,
       R.NOME RAZAO_SOCIAL_REPRESENTANTE,
       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, EC.TIPO TIPO_COBRANCA,
       EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,
       CE.RAZAO_SOCIAL EMITENTE,
       TO_CHAR(NULL) DESCRICAO_OBJETO_CUSTO,
       CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE,
       CD.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE,
       I.DESCRICAO DESCRICAO_INDICE, I.CIFRA,
       -- What the title's links name: the first outgoing note, and the export
       -- invoice and sales order of the orders linked beside a note. Each is
       -- read from the title's own links by index as its row is read, so the
       -- first page costs the same however many titles and links there are.
       (SELECT NS.NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA NS
         WHERE NS.SEQUENCIAL_NOTA_SAIDA =
               (SELECT MIN(RTR.SEQUENCIAL_NOTA_SAIDA) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RTR
                 WHERE RTR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)) NOTA_SAIDA_RELACIONADA,
       (SELECT MAX(INV.NUMERO_INVOICE)
          FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RTR
          JOIN ZELTA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = RTR.SEQUENCIAL_PEDIDO
          JOIN ZELTA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE
         WHERE RTR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
           AND RTR.SEQUENCIAL_NOTA_SAIDA IS NOT NULL) NUMERO_INVOICE,
       (SELECT MAX(OV.ID_ORDEM_VENDA)
          FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RTR
          JOIN ZELTA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = RTR.SEQUENCIAL_PEDIDO
          JOIN ZELTA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE
          JOIN ZELTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA
         WHERE RTR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
           AND RTR.SEQUENCIAL_NOTA_SAIDA IS NOT NULL) NUMERO_ORDEM_VENDA,
       (SELECT MAX(OV.NUMERO_REFERENCIA_FRIGORIFICO)
          FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RTR
          JOIN ZELTA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = RTR.SEQUENCIAL_PEDIDO
          JOIN ZELTA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE
          JOIN ZELTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA
         WHERE RTR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
           AND RTR.SEQUENCIAL_NOTA_SAIDA IS NOT NULL) NUMERO_REFERENCIA_FRIGORIFICO,
       (SELECT MAX(OV.NUMERO_REFERENCIA_CLIENTE)
          FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RTR
          JOIN ZELTA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = RTR.SEQUENCIAL_PEDIDO
          JOIN ZELTA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE
          JOIN ZELTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA
         WHERE RTR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
           AND RTR.SEQUENCIAL_NOTA_SAIDA IS NOT NULL) NUMERO_REFERENCIA_CLIENTE,
       (SELECT IM.CIFRA FROM ZELTA_FIN.INDICE IM, ZELTA.CONFIG_ZELTA CZ WHERE IM.CODIGO_INDICE = CZ.MOEDA_NACIONAL) CIFRA_MOEDA_NACIONAL,
       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' ||
         TO_CHAR(ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE), 'FM9990D00000') COTACAO_DIA,
       TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' ||
         TO_CHAR(ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO), 'FM9990D00000') COTACAO_EMISSAO,
       NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO,
       CASE WHEN NVL(T.VALOR_LUCRO_PERDA, 0) <> 0 AND NVL(T.CODIGO_INDICE_LUCRO_PERDA, -1) <> NVL(T.CODIGO_INDICE, -1)
              THEN ZELTA_FIN.VALOR_TITULO_LUCRO_PERDA(T.SEQUENCIAL_TITULO_RECEBER, NVL(T.DATA_BAIXA, :HOJE))
            WHEN NVL(T.CODIGO_INDICE, MOE.MOEDA_NACIONAL) <> MOE.MOEDA_NACIONAL
              THEN T.VALOR * CASE WHEN T.ORIGEM = 'F' AND T.VALOR_CAMBIO_FATURAMENTO IS NOT NULL
                                  THEN T.VALOR_CAMBIO_FATURAMENTO
                                  ELSE ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO) END
            ELSE T.VALOR END VALOR_CONVERTIDO,
       CASE WHEN NVL(T.VALOR_LUCRO_PERDA, 0) <> 0 AND NVL(T.CODIGO_INDICE_LUCRO_PERDA, -1) <> NVL(T.CODIGO_INDICE, -1)
              THEN ZELTA_FIN.VALOR_TITULO_LUCRO_PERDA(T.SEQUENCIAL_TITULO_RECEBER, NVL(T.DATA_BAIXA, :HOJE))
            ELSE T.VALOR END VALOR_TOTAL_CONVERTIDO,
       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_CANCELADO,
       CASE WHEN NVL(T.CODIGO_INDICE, MOE.MOEDA_NACIONAL) NOT IN
                   (NVL(MOE.MOEDA_NACIONAL, -1), NVL(MOE.MOEDA_ESTRANGEIRA1, -1), NVL(MOE.MOEDA_ESTRANGEIRA2, -1))
              THEN ROUND(NVL(T.VALOR, 0) - ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 2)
                   * ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)
            WHEN NVL(T.CODIGO_INDICE, MOE.MOEDA_NACIONAL) <> MOE.MOEDA_NACIONAL
              THEN ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE)
                   * ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)
            ELSE ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) END VALOR_ATUALIZADO,
       CASE WHEN NVL(T.CODIGO_INDICE, MOE.MOEDA_NACIONAL) NOT IN
                   (NVL(MOE.MOEDA_NACIONAL, -1), NVL(MOE.MOEDA_ESTRANGEIRA1, -1), NVL(MOE.MOEDA_ESTRANGEIRA2, -1))
              THEN ROUND(NVL(T.VALOR, 0) - ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 2)
                   * ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)
            WHEN NVL(T.CODIGO_INDICE, MOE.MOEDA_NACIONAL) <> MOE.MOEDA_NACIONAL
              THEN ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE)
                   * ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)
            ELSE ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) END VALOR_ABERTO,
       -- The foreign panel: what is open in the own currency of a title in
       -- none of the configured currencies; else the national value above
       -- divided by the quotation of the issue day (a zero quotation leaves
       -- the value empty rather than failing the list); the quotation of the
       -- national currency is 1.
       CASE WHEN NVL(T.CODIGO_INDICE, MOE.MOEDA_NACIONAL) NOT IN
                   (NVL(MOE.MOEDA_NACIONAL, -1), NVL(MOE.MOEDA_ESTRANGEIRA1, -1), NVL(MOE.MOEDA_ESTRANGEIRA2, -1))
              THEN ROUND(NVL(T.VALOR, 0) - ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 2)
            WHEN NVL(T.CODIGO_INDICE, MOE.MOEDA_NACIONAL) = MOE.MOEDA_NACIONAL
              THEN ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE)
            ELSE ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE)
                 * ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)
                 / NULLIF(ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, NVL(T.DATA_EMISSAO, :HOJE)), 0) END VALOR_ATUALIZADO_DOLAR,
       CASE WHEN NVL(T.CODIGO_INDICE, MOE.MOEDA_NACIONAL) NOT IN
                   (NVL(MOE.MOEDA_NACIONAL, -1), NVL(MOE.MOEDA_ESTRANGEIRA1, -1), NVL(MOE.MOEDA_ESTRANGEIRA2, -1))
              THEN ROUND(NVL(T.VALOR, 0) - ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 2)
            WHEN NVL(T.CODIGO_INDICE, MOE.MOEDA_NACIONAL) = MOE.MOEDA_NACIONAL
              THEN ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE)
            ELSE ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE)
                 * ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)
                 / NULLIF(ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, NVL(T.DATA_EMISSAO, :HOJE)), 0) END VALOR_ABERTO_DOLAR,
       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE, T.CODIGO_INDICE) VALOR_RECEBIDO_GRID,
       CASE WHEN T.ORIGEM = 'F' AND T.VALOR_CAMBIO_FATURAMENTO IS NOT NULL THEN T.VALOR_CAMBIO_FATURAMENTO
            ELSE ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO) END VALOR_CAMBIO,
       NVL(NULLIF(ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE), 0),
           ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE - 1)) COTACAO_HOJE,
       BC.NOME NOME_BANCO_CORRESPONDENTE, CCR.NUMERO_CONTA NUMERO_CONTA_CORRES, CCR.NOME NOME_CONTA_CORRES,
       DECODE(T.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'R', 'Reprovado', 'Aprovado')
         DESCRICAO_SITUACAO_APROVACAO,
       NVL(T.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,
       -- Who approved and when: the creator for a title that needs no approval,
       -- nobody while it is pending.
       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.DATA_CRIACAO
            WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL
            ELSE T.DATA_APROVACAO END DATA_APROVA,
       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.USUARIO_CRIACAO
            WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL
            ELSE T.USUARIO_APROVACAO END USUARIO_APROVA,
       NVL(T.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,
       (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA TI
         WHERE TI.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTDE_INCONSISTENCIAS,
       (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO TB
         WHERE TB.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTDE_BOLETOS,
       CASE WHEN NOT EXISTS (SELECT 1 FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA TI
                              WHERE TI.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
             AND EXISTS (SELECT 1 FROM ZELTA_FIN.TITULO_RECEBER_BOLETO TB
                          WHERE TB.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
            THEN 'Sim' ELSE 'Não' END GERADO,
       :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO, :VENCIDO P_VENCIDO, :CHAVE P_CHAVE, :EMPRESA P_EMPRESA,
       :HOJE P_HOJE, :USUARIO P_USUARIO
  FROM ZELTA_FIN.TITULO_RECEBER T
  JOIN ZELTA.EMPRESAS_PERMITIDAS EP ON EP.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  -- The currencies of the installation; one row even before it is configured.
  JOIN (SELECT MAX(Z.MOEDA_NACIONAL) MOEDA_NACIONAL, MAX(Z.MOEDA_ESTRANGEIRA1) MOEDA_ESTRANGEIRA1,
               MAX(Z.MOEDA_ESTRANGEIRA2) MOEDA_ESTRANGEIRA2
          FROM ZELTA.CONFIG_ZELTA Z) MOE ON 1 = 1
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN ZELTA_FIN.CEP CP ON CP.CEP = C.CEP
  LEFT JOIN ZELTA_FIN.CIDADE CID ON CID.CODIGO_CIDADE = CP.CODIGO_CIDADE
  LEFT JOIN ZELTA_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = T.CODIGO_EMPENHO
  LEFT JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN ZELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZELTA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
  LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN ZELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL
  LEFT JOIN ZELTA_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN ZELTA_FIN.CLIENTE CD ON CD.CODIGO_CLIENTE = T.CODIGO_CEDENTE
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
  LEFT JOIN ZELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CCR ON CCR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE
 WHERE 1 = 1
/*CRITERIO-00(I)*/ AND T.NUMERO_TITULO == :NUMERO_TITULO /*CRITERIO-00(F)*/
/*CRITERIO-01(I)*/ AND T.SEQUENCIAL_TITULO_RECEBER == :CHAVE /*CRITERIO-01(F)*/
/*CRITERIO-02(I)*/ AND ET.CODIGO_ESPECIE == :CODIGO_ESPECIE /*CRITERIO-02(F)*/
/*CRITERIO-03(I)*/ AND T.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/
/*CRITERIO-04(I)*/ AND C.RAZAO_SOCIAL == :FAVORECIDO /*CRITERIO-04(F)*/
/*CRITERIO-05(I)*/ AND C.NOME_FANTAZIA == :NOME_FANTAZIA /*CRITERIO-05(F)*/
/*CRITERIO-07(I)*/ AND T.DATA_EMISSAO == :DATA_EMISSAO /*CRITERIO-07(F)*/
/*CRITERIO-08(I)*/ AND T.DATA_VENCIMENTO == :DATA_VENCIMENTO /*CRITERIO-08(F)*/
/*CRITERIO-09(I)*/ AND T.DATA_VENCIMENTO_ORIGINAL == :DATA_VENCIMENTO_ORIGINAL /*CRITERIO-09(F)*/
/*CRITERIO-10(I)*/ AND T.DATA_BAIXA == :DATA_BAIXA /*CRITERIO-10(F)*/
/*CRITERIO-11(I)*/ AND T.VALOR == :VALOR /*CRITERIO-11(F)*/
/*CRITERIO-12(I)*/ AND R.NOME == :AGENTE /*CRITERIO-12(F)*/
/*CRITERIO-13(I)*/ AND EMP.DESCRICAO == :EMPENHO /*CRITERIO-13(F)*/
/*CRITERIO-14(I)*/ AND T.SEQUENCIAL_BORDERO == :BORDERO /*CRITERIO-14(F)*/
/*CRITERIO-15(I)*/ AND TO_CHAR(T.CODIGO_CLIENTE) == :CODIGO_CLIENTE /*CRITERIO-15(F)*/
/*CRITERIO-20(I)*/ AND CASE WHEN NOT EXISTS (SELECT 1 FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA TI WHERE TI.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) AND EXISTS (SELECT 1 FROM ZELTA_FIN.TITULO_RECEBER_BOLETO TB WHERE TB.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) THEN 'Sim' ELSE 'Não' END == :GERADO /*CRITERIO-20(F)*/
/*CRITERIO-A(I)*/ AND T.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/
/*CRITERIO-B(I)*/ AND T.DATA_VENCIMENTO >= :HOJE /*CRITERIO-B(F)*/
/*CRITERIO-C(I)*/ AND T.DATA_VENCIMENTO < :HOJE /*CRITERIO-C(F)*/
/*CRITERIO-D(I)*/ AND T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY') /*CRITERIO-D(F)*/
/*CRITERIO-U(I)*/ AND T.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/
/*CRITERIO-E(I)*/ AND T.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/
/*CRITERIO-F(I)*/ AND (T.DATA_VENCIMENTO >= :HOJE OR T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')) /*CRITERIO-F(F)*/
/*CRITERIO-21(I)*/ AND T.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL /*CRITERIO-21(F)*/
) TITULO_RECEBER
 -- The searches by what the links name, over the columns read above.
 WHERE 1 = 1
/*CRITERIO-06(I)*/ AND TITULO_RECEBER.NOTA_SAIDA_RELACIONADA == :nota_saida /*CRITERIO-06(F)*/
/*CRITERIO-16(I)*/ AND TITULO_RECEBER.NUMERO_INVOICE == :NUMERO_INVOICE /*CRITERIO-16(F)*/
/*CRITERIO-17(I)*/ AND TITULO_RECEBER.NUMERO_ORDEM_VENDA == :NUMERO_ORDEM_VENDA /*CRITERIO-17(F)*/
/*CRITERIO-18(I)*/ AND TITULO_RECEBER.NUMERO_REFERENCIA_FRIGORIFICO == :NUMERO_REFERENCIA_FRIGORIFICO /*CRITERIO-18(F)*/
/*CRITERIO-19(I)*/ AND TITULO_RECEBER.NUMERO_REFERENCIA_CLIENTE == :NUMERO_REFERENCIA_CLIENTE /*CRITERIO-19(F)*/
/*ORDENACAO*/)";

} // namespace titulo_receber_novo

using titulo_receber_novo::kSqlTitulo;

namespace {

// Every optional block of the title query.
const QStringList& blocosOpcionais() {
    // Built once, on the first call, and shared by all later opens. A block added to the title
    // query has to be named here too, or it is not switched off before the wanted ones are
    // switched on.
    static const QStringList blocos = [] {
        QStringList l;
        // Two digits, padded with zero: 0 gives CRITERIO-00 and 21 gives CRITERIO-21. Fixed width
        // keeps one name from being the beginning of another, as CRITERIO-1 would be of
        // CRITERIO-10.
        for (int i = 0; i <= 21; ++i) l << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
        for (const char* b : {"A", "B", "C", "D", "U", "E", "F"}) l << QStringLiteral("CRITERIO-") + QLatin1String(b);
        return l;
    }();
    return blocos;
}

// How the search text becomes the field's parameter.
enum class Conversao { Texto, Numero, NumeroOuZero, Data, Periodo };
// One entry of the search box: the caption the clerk picks, the query parameter the typed text
// goes to, and the way the text is converted for it. The conversion also decides which operators
// OperadoresCampo offers.
struct CampoPesquisa {
    const char* caption;
    const char* parametro;
    Conversao conversao;
};
// The position in this table is the number of the field's block in the title query: "Valor" stands
// at 11 and switches on CRITERIO-11. Inserting or moving an entry therefore means renumbering the
// blocks, and kCampoGerado and kCampoPeriodo with them.
const CampoPesquisa kCamposPesquisa[] = {
    {"Numero Titulo", "NUMERO_TITULO", Conversao::Texto},
    {"Chave", "CHAVE", Conversao::Numero},
    {"Codigo Especie", "CODIGO_ESPECIE", Conversao::Texto},
    {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", Conversao::Texto},
    {"Favorecido", "FAVORECIDO", Conversao::Texto},
    {"Nome Fantasia Cliente", "NOME_FANTAZIA", Conversao::Texto},
    {"Nota Saida", "nota_saida", Conversao::Numero},
    {"Data Emissao", "DATA_EMISSAO", Conversao::Data},
    {"Data Vencimento", "DATA_VENCIMENTO", Conversao::Data},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", Conversao::Data},
    {"Data Baixa", "DATA_BAIXA", Conversao::Data},
    {"Valor", "VALOR", Conversao::Numero},
    {"Agente", "AGENTE", Conversao::Texto},
    {"Conta Contabil - Empenho", "EMPENHO", Conversao::Texto},
    {"Borderô", "BORDERO", Conversao::NumeroOuZero},
    {"Código Cliente", "CODIGO_CLIENTE", Conversao::Texto},
    {"Invoice", "NUMERO_INVOICE", Conversao::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", Conversao::NumeroOuZero},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", Conversao::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", Conversao::Texto},
    {"Boleto Gerado", "GERADO", Conversao::Texto},
    {"Data Vencimento (Período)", "", Conversao::Periodo},
};
// Position of "Boleto Gerado", whose text must match the query's 'Sim' or 'Não' letter for letter
// and so is left out of the case conversion.
constexpr int kCampoGerado = 20;
// Four screens of a maximised grid.
constexpr int kTitulosPorPagina = 100;
// Position of the period, the last entry. Every position below it is searched by typed text, which
// is why the checks elsewhere read "campo < kCampoPeriodo".
constexpr int kCampoPeriodo = 21;

// The title's own columns the window edits, written back as they are.
const char* const kColunasEditaveis[] = {
    "CODIGO_EMPRESA",
    "CODIGO_EMPRESA_LOCAL",
    "NUMERO_TITULO",
    "CODIGO_CLIENTE",
    "CODIGO_CLIENTE_EMITENTE",
    "CODIGO_REPRESENTANTE",
    "CODIGO_EMPENHO",
    "CODIGO_OBJETO_CUSTO",
    "ID_ESPECIE_COBRANCA",
    "CODIGO_BANCO",
    "SEQUENCIAL_CONTA_CORRENTE",
    "BANCO_CORRESPONDENTE",
    "SEQ_CONTA_CORRESPONDENTE",
    "CODIGO_CEDENTE",
    "ORIGEM",
    "MANUAL",
    "SITUACAO_APROVACAO",
    "DATA_EMISSAO",
    "DATA_VENCIMENTO_ORIGINAL",
    "DATA_VENCIMENTO",
    "VALOR",
    "MULTA",
    "MORA_DIARIA",
    "DESCONTO",
    "DATA_DESCONTO",
    "DESPESAS",
    "CODIGO_INDICE",
    "DATA_FECHAMENTO_CAMBIO",
    "VALOR_FECHAMENTO_CAMBIO",
    "NOTA_SAIDA",
    "ESPECIE_NOTA",
    "SERIE_NOTA",
    "OBSERVACAO",
    "DATA_LUCRO_PERDA",
    "CODIGO_INDICE_LUCRO_PERDA",
    "VALOR_LUCRO_PERDA",
    "ABATIMENTO",
    "COMISSAO",
    "TERMO_RESPONSABILIDADE",
    "SEQUENCIAL_TITULO_ANTERIOR",
    "DATA_REABERTURA",
    "USUARIO_REABERTURA",
};

// The species is typed by its code; the title keeps the species' key.
const char* const kEspecie =
    "(SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO_ESPECIE)";

// Builds the statement that saves an edited title. Each editable column becomes "VALOR = :VALOR";
// the species is added by itself because the window edits its code while the table stores its key.
// The parameters starting with OLD_ stand for the values the row had before the edit.
QString sqlAltera() {
    QStringList sets;
    for (const char* c : kColunasEditaveis) sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
    // Species may share a code: a title keeps its own while its code stays.
    sets << QStringLiteral(
                "SEQUENCIAL_ESPECIE_TITULO = NVL((SELECT E.SEQUENCIAL_ESPECIE_TITULO FROM ZELTA_FIN.ESPECIE_TITULO E "
                "WHERE E.SEQUENCIAL_ESPECIE_TITULO = :OLD_SEQUENCIAL_ESPECIE_TITULO AND E.CODIGO_ESPECIE = "
                ":CODIGO_ESPECIE), ") +
                QString::fromLatin1(kEspecie) + u')';
    // For example, if species 4 and 9 share a code, a title on 9 keeps 9 as long as the code is
    // untouched. Once the code is changed to another one, the inner select finds nothing and NVL
    // falls back to the lowest key with the new code.
    return QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
}

// Builds the insert from the same column list as the update, plus the key, the creator and the
// creation date, which an update leaves alone.
QString sqlInsere() {
    QStringList colunas{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("USUARIO_CRIACAO"),
                        QStringLiteral("DATA_CRIACAO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")};
    // Kept in step with the column list above: entry for entry, the value has to stand at its
    // column's position. The species takes a subselect here in place of a plain parameter.
    QStringList valores{QStringLiteral(":SEQUENCIAL_TITULO_RECEBER"), QStringLiteral(":USUARIO_CRIACAO"),
                        QStringLiteral(":DATA_CRIACAO"), QString::fromLatin1(kEspecie)};
    // Both lists grow in the same pass, so a column added to kColunasEditaveis reaches the insert
    // and the update without further change.
    for (const char* c : kColunasEditaveis) {
        colunas << QString::fromLatin1(c);
        valores << u':' + QString::fromLatin1(c);
    }
    return QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + u')';
}

} // namespace

// The captions in table order, so an index in ComboBox1 can be used directly as an index in
// kCamposPesquisa.
QStringList TF_Titulo_Receber_Novo::CamposPesquisa() {
    QStringList l;
    for (const CampoPesquisa& p : kCamposPesquisa) l << QString::fromUtf8(p.caption);
    return l;
}

// Gives the operators that make sense for a field. The first one in the list is the one
// preselected: "Contendo" for texts, "=" for numbers and dates, "Entre" for the period.
QStringList TF_Titulo_Receber_Novo::OperadoresCampo(int campo) {
    static const QStringList comparacoes{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                         QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    if (campo == kCampoPeriodo) return {QStringLiteral("Entre")};
    // The range is checked before the table is read. An index outside it, such as the -1 of a
    // combo with nothing chosen, falls through to the text operators.
    if (campo >= 0 && campo < int(std::size(kCamposPesquisa)) && kCamposPesquisa[campo].conversao != Conversao::Texto)
        return comparacoes;
    return QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")} +
           comparacoes;
}

// Puts the clerk's operator in place of the "==" that stands as a placeholder in the searchable
// conditions. With CRITERIO-05 and "Contendo", "C.NOME_FANTAZIA == :NOME_FANTAZIA" becomes
// "C.NOME_FANTAZIA LIKE :NOME_FANTAZIA"; with ">=" it takes that sign instead.
QString TF_Titulo_Receber_Novo::AplicaOperadorCriterio(const QString& sql, const QString& bloco,
                                                       const QString& operador) {
    // The three text operators all become LIKE. What tells them apart is where the % signs go in
    // the value, which Q_Titulo_ReceberBeforeOpen adds.
    const bool like = operador == u"Contendo" || operador == u"Iniciado" || operador == u"Finalizado";
    // Works line by line, so a block's name and its condition have to stay on one line of the
    // query. Splitting a condition over two lines would leave its "==" in place, and Oracle does
    // not accept that.
    QStringList linhas = sql.split(u'\n');
    for (QString& linha : linhas)
        if (linha.contains(bloco)) linha.replace(QStringLiteral("=="), like ? QStringLiteral("LIKE") : operador);
    return linhas.join(u'\n');
}

// Turns the three situation boxes into query blocks. A title counts as settled when it has a
// settlement date, and as overdue when its due date lies before today.
QStringList TF_Titulo_Receber_Novo::BlocosSituacao(const QString& aberto, const QString& liquidado,
                                                   const QString& vencido) {
    const bool a = aberto == u"S", l = liquidado == u"S", v = vencido == u"S";
    // Open alone means not settled and not yet overdue. An unsettled title due today or tomorrow
    // is listed; one due yesterday is left out and appears with the overdue box.
    if (a && !l && !v) return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};
    // Open together with settled needs an OR, which two blocks joined by AND cannot express, so
    // CRITERIO-F holds both halves in one condition.
    if (a && l && !v) return {QStringLiteral("CRITERIO-F")};
    // Open together with overdue covers the unsettled titles whatever their due date, so the
    // settlement date is the only test.
    if (a && !l && v) return {QStringLiteral("CRITERIO-A")};
    if (!a && l && !v) return {QStringLiteral("CRITERIO-D")};
    if (!a && l && v) return {QStringLiteral("CRITERIO-C")};
    if (!a && !l && v) return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};
    // All three boxes, or none of them, put no condition on the situation. CliqueCheck keeps the
    // clerk from reaching the case with none.
    return {};
}

// Sets up the queries and their events before MontaTela builds the controls, because the grid is
// attached to DS_Titulo_Receber. The tail of the constructor then tells the base which query and
// which grid it works with, and fireCreate comes last, when everything it may touch exists.
TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* owner)
    : TF_EntryGrid2(owner),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      Q_Titulo_Receber(DataBaseName(), QStringLiteral("Q_Titulo_Receber")),
      UpdateSQL1(QStringLiteral("UpdateSQL1")),
      DS_Titulo_Receber(QStringLiteral("DS_Titulo_Receber"), &Q_Titulo_Receber),
      Q_RelatorioTituloReceber(DataBaseName(), QStringLiteral("Q_RelatorioTituloReceber")) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo"));
    setCaption(QStringLiteral("Títulos a Receber"));
    // The extra row with code 0 stands for all companies; a 0 in the EMPRESA parameter later
    // leaves the company condition off. The other rows are limited to the companies
    // PERMISSAO_EMPRESA grants.
    Q_Empresa.sql().setText(QStringLiteral(
        "SELECT /*PRG #4049*/ 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL UNION ALL "
        "SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA "
        "WHERE ZELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2"));
    Q_Titulo_Receber.sql().setText(QString::fromUtf8(kSqlTitulo));
    UpdateSQL1.modifySQL().setText(sqlAltera());
    UpdateSQL1.insertSQL().setText(sqlInsere());
    UpdateSQL1.deleteSQL().setText(
        QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"));
    // Edits are held in memory and written through the statements of UpdateSQL1, needed because
    // the title query joins many tables and is wrapped in an outer select. The grid's ticks use
    // the same cache.
    Q_Titulo_Receber.setCachedUpdates(true);
    Q_Titulo_Receber.setUpdateObject(&UpdateSQL1);
    Q_Titulo_Receber.setKeyFields(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    // Grid mode: the titles the grid shows and a page ahead are read as it
    // scrolls; the count, the listing, the export and the grid's own
    // filtering read the rest.
    Q_Titulo_Receber.setFetchOnDemand(kTitulosPorPagina);
    // A 0 here means that no caller asked for one title, and a 0 in EMPRESA means every company.
    Q_Titulo_Receber.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    Q_Titulo_Receber.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    // A caller that opens the query itself sees every title until the search sets the boxes.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        Q_Titulo_Receber.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    // The text as written, with each "==" and the order marker still in it. Opening the query
    // changes the text it holds, so B_PesquisaClick goes back to this copy for each new search.
    sql_anterior = Q_Titulo_Receber.sql().text();
    // Each handler forwards to a method of the form. The one before the open is essential: without
    // it the raw text, with its "==" placeholders, would go to the database.
    Q_Titulo_Receber.beforeOpen = [this](db::DataSet& d) { Q_Titulo_ReceberBeforeOpen(d); };
    Q_Titulo_Receber.afterOpen = [this](db::DataSet& d) { Q_Titulo_ReceberAfterOpen(d); };
    Q_Titulo_Receber.onNewRecord = [this](db::DataSet& d) { Q_Titulo_ReceberNewRecord(d); };
    Q_Titulo_Receber.beforePost = [this](db::DataSet& d) { Q_Titulo_ReceberBeforePost(d); };
    Q_Titulo_Receber.afterPost = [this](db::DataSet& d) { Q_Titulo_ReceberAfterPost(d); };
    // DBGrid1 is made in here, so Grid can be set only afterwards.
    MontaTela();
    MainTable = &Q_Titulo_Receber;
    Grid = DBGrid1;
    fireCreate();
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() = default;

// Builds the window from top to bottom: company, situation boxes and search, then the grid with
// its buttons, then the row of selection buttons. It only creates and connects; the first values
// and the first search come in FormShow.
void TF_Titulo_Receber_Novo::MontaTela() {
    resize(1000, 560);
    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    // Two rows, so a maximised window on a small screen still shows every caption:
    // the company and the situation boxes, then the search.
    auto* linhas = new QVBoxLayout(topo);
    auto* linha = new QHBoxLayout;
    linhas->addLayout(linha);
    auto* rotuloEmpresa = new QLabel(QStringLiteral("Em&presa"), topo);
    linha->addWidget(rotuloEmpresa);
    DBLookupComboBox1 = new QComboBox(topo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    rotuloEmpresa->setBuddy(DBLookupComboBox1);
    DBLookupComboBox1->setMinimumWidth(220);
    linha->addWidget(DBLookupComboBox1);
    auto* pesquisa = new QGroupBox(QStringLiteral("Pesquisa"), topo);
    auto* gp = new QVBoxLayout(pesquisa);
    auto* lp = new QHBoxLayout;
    auto* lcaixa = new QHBoxLayout;
    gp->addLayout(lp);
    gp->addLayout(lcaixa);
    ComboBox1 = new QComboBox(pesquisa);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(CamposPesquisa());
    ComboBox2 = new QComboBox(pesquisa);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Matches the field at position 0, which the combo shows at first.
    ComboBox2->addItems(OperadoresCampo(0));
    Word_Search = new QLineEdit(pesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    pnlPeriodo = new QWidget(pesquisa);
    pnlPeriodo->setObjectName(QStringLiteral("pnlPeriodo"));
    auto* lper = new QHBoxLayout(pnlPeriodo);
    lper->setContentsMargins(0, 0, 0, 0);
    edtDataInicial = new QDateEdit(pnlPeriodo);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QDateEdit(pnlPeriodo);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QDateEdit* e : {edtDataInicial, edtDataFinal}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        lper->addWidget(e);
    }
    // The period's two dates take the place of the text box. ComboBox1Change shows one or the
    // other.
    pnlPeriodo->setVisible(false);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), pesquisa);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Minúsculas"), pesquisa);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("Idêntico"), pesquisa);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    B_Pesquisa = new ui::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("Pesquisa"), pesquisa);
    B_Pesquisa->setShortcut(QKeySequence(Qt::Key_F9));
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search, pnlPeriodo, B_Pesquisa})
        lp->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioMaiuscula, RadioMinuscula, RadioIdentico})
        lcaixa->addWidget(w);
    lcaixa->addStretch(1);
    // The activated signal comes from a choice made by the user, not from setCurrentIndex.
    // FormShow therefore calls ComboBox1Change itself after resetting the combo.
    ui::connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    // Puts "sim" or "nao" into the query's spelling as soon as the clerk leaves the text box or
    // presses Enter.
    ui::connect(Word_Search, &QLineEdit::editingFinished, this, [this] { Word_SearchExit(); });
    CheckBox1 = new QCheckBox(QStringLiteral("Abertos"), topo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Liquidados"), topo);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Vencidos"), topo);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) {
        linha->addWidget(c);
        // Connected to clicked, which setChecked does not emit, so the box that CliqueCheck ticks
        // in answer does not call it again.
        ui::connect(c, &QCheckBox::clicked, this, [this, c] { CliqueCheck(c); });
    }
    ToggleSwitchFiltros = new QCheckBox(QStringLiteral("Opções de filtragem"), topo);
    ToggleSwitchFiltros->setObjectName(QStringLiteral("ToggleSwitchFiltros"));
    linha->addWidget(ToggleSwitchFiltros);
    linha->addStretch(1);
    linhas->addWidget(pesquisa);
    ui::connect(ToggleSwitchFiltros, &QCheckBox::clicked, this, [this] { ToggleSwitchFiltrosClick(); });
    ui::connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBLookupComboBox1Click(); });
    ClientLayout()->addWidget(topo);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_Titulo_Receber);
    // Four bands are made before the columns because each column names its band by the number
    // addBand returned.
    DBGrid1->setStyles(EstiloGrade());
    // Four bands as the clerk knows them: the title, its slip, its values and
    // dates, and the export order it belongs to. The title's band, up to its
    // value, fits an 800-pixel screen without scrolling sideways.
    const int bandaTitulo = DBGrid1->addBand(QStringLiteral("Título"));
    const int bandaBoleto = DBGrid1->addBand(QStringLiteral("Boleto"));
    const int bandaValores = DBGrid1->addBand(QStringLiteral("Valores e Datas"));
    const int bandaOrdem = DBGrid1->addBand(QStringLiteral("Ordem Venda"));
    // Only "Gerar" is the clerk's to tick; the title is changed in its own window.
    // clang-format off
    const ui::ColumnSpec colunas[] = {
        {.name = nullptr, .field = "CODIGO_EMPRESA", .caption = "Empresa", .width = 55, .readOnly = true, .band = bandaTitulo},
        {.name = nullptr, .field = "CHAVE", .caption = "Chave", .width = 60, .readOnly = true, .band = bandaTitulo},
        {.name = nullptr, .field = "CODIGO_ESPECIE", .caption = "Esp.", .width = 45, .readOnly = true, .band = bandaTitulo},
        {.name = nullptr, .field = "NUMERO_TITULO", .caption = "Número", .width = 80, .readOnly = true, .band = bandaTitulo},
        {.name = nullptr, .field = "CODIGO_CLIENTE", .caption = "Cliente", .width = 60, .readOnly = true, .band = bandaTitulo},
        {.name = nullptr, .field = "DESCRICAO_TITULO", .caption = "Favorecido", .width = 140, .readOnly = true, .band = bandaTitulo},
        {.name = nullptr, .field = "CIDADE_CLIENTE", .caption = "Cidade", .width = 110, .readOnly = true, .band = bandaTitulo},
        {.name = nullptr, .field = "DATA_VENCIMENTO", .caption = "Vencimento", .width = 80, .readOnly = true, .band = bandaTitulo},
        {.name = nullptr, .field = "CIFRA", .caption = "Moeda", .width = 45, .readOnly = true, .band = bandaTitulo},
        {.name = nullptr, .field = "VALOR", .caption = "Valor", .width = 90, .readOnly = true, .format = ",0.00;-R$ ,0.00", .band = bandaTitulo},
        {.name = "DBGrid1DATA_BAIXA_OCULTA", .field = "DATA_BAIXA", .caption = "Data Baixa", .width = 80, .readOnly = true, .hidden = true, .band = bandaTitulo},
        {.name = nullptr, .field = "TIPO_COBRANCA", .caption = "Tipo Cobrança", .width = 40, .readOnly = true, .hidden = true, .band = bandaTitulo},
        {.name = nullptr, .field = "QTDE_INCONSISTENCIAS", .caption = "Inconsistências", .width = 40, .readOnly = true, .hidden = true, .band = bandaTitulo},
        {.name = nullptr, .field = "QTDE_BOLETOS", .caption = "Boletos", .width = 40, .readOnly = true, .hidden = true, .band = bandaTitulo},
        {.name = nullptr, .field = "check", .caption = "Gerar", .width = 40, .band = bandaBoleto, .checked = "1", .unchecked = "0"},
        {.name = nullptr, .field = "GERADO", .caption = "Gerado", .width = 50, .readOnly = true, .band = bandaBoleto},
        {.name = nullptr, .field = "DESCRICAO_ESPECIE_COBRANCA", .caption = "Espécie Cobrança", .width = 130, .readOnly = true, .band = bandaBoleto},
        {.name = nullptr, .field = "VALOR_CANCELADO", .caption = "Valor Cancelado", .width = 95, .readOnly = true, .format = ",0.00;-R$ ,0.00", .band = bandaValores},
        {.name = nullptr, .field = "VALOR_RECEBIDO_GRID", .caption = "Valor Recebido", .width = 95, .readOnly = true, .format = ",0.00;-R$ ,0.00", .band = bandaValores},
        {.name = nullptr, .field = "VALOR_ATUALIZADO", .caption = "Valor Atualizado", .width = 100, .readOnly = true, .format = ",0.00;-R$ ,0.00", .band = bandaValores},
        {.name = nullptr, .field = "DATA_EMISSAO", .caption = "Emissão", .width = 80, .readOnly = true, .band = bandaValores},
        {.name = nullptr, .field = "CODIGO_TIPO_BAIXA", .caption = "Tipo Baixa", .width = 60, .readOnly = true, .band = bandaValores},
        {.name = nullptr, .field = "CODIGO_EMPENHO", .caption = "Empenho", .width = 70, .readOnly = true, .band = bandaValores},
        {.name = nullptr, .field = "DATA_BAIXA", .caption = "Liquidacao", .width = 80, .readOnly = true, .band = bandaValores},
        {.name = nullptr, .field = "SEQUENCIAL_BORDERO", .caption = "Borderô", .width = 60, .readOnly = true, .band = bandaValores},
        {.name = nullptr, .field = "NUMERO_ORDEM_VENDA", .caption = "No. Ordem Venda", .width = 80, .readOnly = true, .band = bandaOrdem},
        {.name = nullptr, .field = "NUMERO_REFERENCIA_FRIGORIFICO", .caption = "No. Referência Frigorífico", .width = 120, .readOnly = true, .band = bandaOrdem},
        {.name = nullptr, .field = "NUMERO_REFERENCIA_CLIENTE", .caption = "No. Referência Cliente", .width = 120, .readOnly = true, .band = bandaOrdem},
    };
    // clang-format on
    DBGrid1->addColumns(colunas, QStringLiteral("DBGrid1"));
    // Drawing and sorting are answered by the form: colours depend on the title's dates, and a
    // sort normally goes back to the database, since the grid may hold just the first page of
    // titles.
    DBGrid1->onDrawCell = [this](ui::GridCell& cell) { view_TituloReceberCustomDrawCell(cell); };
    DBGrid1->onSortingChanged = [this](QObject*) { view_TituloReceberSortingChanged(); };
    b_Boleto = AdicionaBotao(QStringLiteral("b_Boleto"), QStringLiteral("&Boletos"),
                             QStringLiteral("Gerar os boletos dos títulos marcados"));
    ui::bindClick(b_Boleto, this, &TF_Titulo_Receber_Novo::b_BoletoClick);
    b_exportar = AdicionaBotao(QStringLiteral("b_exportar"), QStringLiteral("E&xportar"),
                               QStringLiteral("Exportar os títulos listados para um arquivo"));
    ui::bindClick(b_exportar, this, &TF_Titulo_Receber_Novo::b_exportarClick);
    // The base keeps its print off; this window's listing is its own.
    B_Print->setEnabled(true);
    // Reopening is offered only where a caller shows and enables it.
    b_reabertura = AdicionaBotao(QStringLiteral("b_reabertura"), QStringLiteral("&Reabertura"),
                                 QStringLiteral("Reabrir o título como um novo título"));
    // Hidden and disabled from the start; a caller has to undo both before the clerk can reopen a
    // title.
    b_reabertura->setVisible(false);
    b_reabertura->setEnabled(false);
    ui::bindClick(b_reabertura, this, &TF_Titulo_Receber_Novo::b_reaberturaClick);
    // The base may come without a popup menu, in which case the button is the only way to export.
    if (PopupMenu1) {
        Exportar1 = PopupMenu1->addItem(QStringLiteral("Exportar1"), QStringLiteral("Exportar"));
        ui::bindMenuClick(Exportar1, this, [this] { b_exportarClick(); });
    }
    DBGrid1->onDblClick = [this](QObject* s) { B_AlteraClick(s); };
    ui::connect(DBGrid1->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        const ui::GridColumn* c = DBGrid1->columns().value(i.column());
        // The column lookup yields null for an index outside the list, hence the test of c. The
        // same GeradoTemBotao decides on the icon in the cell, so a click does something exactly
        // where the icon is drawn.
        if (c && c->fieldName() == QLatin1String("GERADO") && GeradoTemBotao()) view_TituloReceberGeradoButtonClick();
    });
    LigaCliqueTitulo(DBGrid1);
    ClientLayout()->addWidget(DBGrid1, 1);
    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("Panel2"));
    auto* lr = new QHBoxLayout(rodape);
    b_SelecionarTodos =
        new ui::SpeedButton(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"), rodape);
    b_DesmarcarTodos =
        new ui::SpeedButton(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"), rodape);
    b_InverterSelecao =
        new ui::SpeedButton(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"), rodape);
    for (QWidget* w : std::initializer_list<QWidget*>{b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        lr->addWidget(w);
    lr->addStretch(1);
    // All three buttons end in MarcaEmMassa, which differs only in the mark it is given.
    ui::bindClick(b_SelecionarTodos, this, [this] { MarcaTodosTitulos(true); });
    ui::bindClick(b_DesmarcarTodos, this, [this] { MarcaTodosTitulos(false); });
    ui::bindClick(b_InverterSelecao, this, &TF_Titulo_Receber_Novo::InverteSelecaoTitulos);
    ClientLayout()->addWidget(rodape);
    ui::bindClick(B_Novo, this, &TF_Titulo_Receber_Novo::B_NovoClick);
    ui::bindClick(B_Pesquisa, this, &TF_Titulo_Receber_Novo::B_PesquisaClick);
}

// Resets the fields a caller may fill after creating the window, then publishes the browse and its
// two helper windows through the globals. The reset of vSeqNotaSaida matters: FormDestroy links
// titles to a note whenever it is above 0.
void TF_Titulo_Receber_Novo::FormCreate(QObject* sender) {
    TF_EntryGrid2::FormCreate(sender);
    cte = 0;
    id_cte = 0;
    telaAdiantamentoFornecedor = false;
    id_adiantamento_fornecedor = 0;
    vSeqPedido = 0;
    vSeqNotaSaida = 0;
    F_Titulo_Receber_Novo = this;
    // Owned by this browse, so FormDestroy can recognise it by its parent.
    F_Titulo_Receber_Novo_Detalhe = new TF_Titulo_Receber_Novo_Detalhe(this);
    F_Titulo_Receber_Inconsistencias = new TF_Titulo_Receber_Inconsistencias(this);
    // The instalments listed by the last generation belong to no one any more.
    LimpaClausulaIn(33);
}

// Puts the window into its starting state and runs the first search. The company list, the search
// field and the dates are all set before B_PesquisaClick, because the search reads them from the
// controls.
void TF_Titulo_Receber_Novo::FormShow(QObject* sender) {
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->clear();
    // The company code travels as the entry's data; the searches read it back from there and not
    // from the text.
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
        DBLookupComboBox1->addItem(Q_Empresa.fieldByName("RAZAO_SOCIAL").asString(),
                                   Q_Empresa.fieldByName("CODIGO_EMPRESA").asInteger());
    // Starts on the caller's company when it is in the list. Otherwise, for instance when the user
    // has no permission for it, the entry for all companies is chosen.
    const int inicial = DBLookupComboBox1->findData(EmpresaInicial);
    DBLookupComboBox1->setCurrentIndex(inicial >= 0 ? inicial : DBLookupComboBox1->findData(0));
    vSelecao = false;
    // Forgets the sort of an earlier showing, so the first list comes in the query's own order.
    OrdenacaoCxGrid.clear();
    ComboBox1->setCurrentIndex(0);
    // Needed after setCurrentIndex, which does not raise the signal this method is connected to.
    // It clears the text and loads the operators of the first field.
    ComboBox1Change();
    // The database server's date, not the workstation's, as in the query's own idea of today.
    const QDate hoje = DataHoraServidor().date();
    edtDataInicial->setDate(hoje);
    edtDataFinal->setDate(hoje);
    ToggleSwitchFiltros->setChecked(false);
    B_PesquisaClick();
    TF_EntryGrid2::FormShow(sender);
    ComboBox2->setCurrentIndex(0);
    CALCULO_FATURAMENTO = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    // Any value but 1, a missing setting included, counts as 0. The flag then picks the caption of
    // the CODIGO_EMPENHO column.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt() == 1 ? 1 : 0;
    if (ui::GridColumn* empenho = DBGrid1->columnByField(QStringLiteral("CODIGO_EMPENHO")))
        empenho->setCaption(plano_contas_unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Links generated titles to their note, releases the title window and withdraws the browse from
// the globals before the base takes the window down.
void TF_Titulo_Receber_Novo::FormDestroy(QObject* sender) {
    // The instalments generated for an invoice belong to it even when the
    // link fails: the error is shown and the window still goes.
    if (vSeqNotaSaida > 0) ui::runGuarded(this, [this] { RelacionaTitulosNota(); });
    // The global may by now point at the title window of another, newer browse. Testing the parent
    // makes sure that this browse frees just its own.
    if (F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->parent() == this) {
        F_Titulo_Receber_Novo_Detalhe->free();
        F_Titulo_Receber_Novo_Detalhe = nullptr;
    }
    // The same care for the browse: a newer one that has taken over the global is left in place.
    if (F_Titulo_Receber_Novo == this) F_Titulo_Receber_Novo = nullptr;
    TF_EntryGrid2::FormDestroy(sender);
}

// Starts a new search from the controls. The order matters: the list is closed, the text is
// checked, the query goes back to its original wording, the parameters are set, and only then is
// it opened, whereupon Q_Titulo_ReceberBeforeOpen builds the conditions.
void TF_Titulo_Receber_Novo::B_PesquisaClick() {
    // F9 can start the search while the cursor is still in the text box, so the spelling of "Sim"
    // and "Não" is settled here as well.
    if (!Word_Search->text().trimmed().isEmpty()) Word_SearchExit();
    vSelecao = false;
    db::Query& q = Q_Titulo_Receber;
    q.close();
    // A value the field cannot read is refused with the list left closed, so
    // no earlier search's rows pass for this one's.
    const int campo = ComboBox1->currentIndex();
    const QString texto = Word_Search->text().trimmed();
    // An empty text means no search condition, and the period has its own date boxes, so neither
    // is checked here.
    if (campo >= 0 && campo < kCampoPeriodo && !texto.isEmpty()) {
        core::Decimal d;
        // Only Numero is refused. A field marked NumeroOuZero accepts any text, and an unreadable
        // one is later searched as 0.
        if (kCamposPesquisa[campo].conversao == Conversao::Numero && !core::tryStrToDecimal(texto, d))
            throw Exception(QStringLiteral("'%1' não é um número válido.").arg(texto));
        if (kCamposPesquisa[campo].conversao == Conversao::Data &&
            !QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
            throw Exception(QStringLiteral("'%1' não é uma data válida.").arg(texto));
    }
    ui::BusyCursor espera;
    // After an open, the "==" of the searched block has already given way to an operator and the
    // order marker may be gone. Starting over from the saved text lets the newly chosen operator
    // take effect.
    q.sql().setText(sql_anterior);
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(DBLookupComboBox1->currentData().toInt());
    // Clears the key an earlier open may have left. A value other than 0 would be taken for a
    // caller's title and switch the situation and the search field off.
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    const auto sn = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    q.paramByName(QStringLiteral("ABERTO")).setAsString(sn(CheckBox1));
    q.paramByName(QStringLiteral("LIQUIDADO")).setAsString(sn(CheckBox2));
    q.paramByName(QStringLiteral("VENCIDO")).setAsString(sn(CheckBox3));
    // Passes the filter switch on to the grid. The query is still closed, so nothing is fetched
    // here; Q_Titulo_ReceberAfterOpen reads all rows if the switch is on.
    ToggleSwitchFiltrosClick();
    q.open();
    // Returns to the title whose key was noted in v_new_sequencial; 0 means there is none to look
    // for.
    if (v_new_sequencial != 0) q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), v_new_sequencial);
}

// Each open assembles its conditions: the situation, the company, a caller's
// title, the search field with its operator, the period and the grid's order.
// The typed text only ever reaches the database as a parameter.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(db::DataSet&) {
    db::Query& q = Q_Titulo_Receber;
    // Parameters set before the text changes survive only where they are named in
    // the select list; the search parameters are set after the blocks switch.
    const QVariant chave = q.paramByName(QStringLiteral("CHAVE")).value();
    // These are read from the parameters and not from the controls, so a caller that opens the
    // query itself, as MostraTitulo does, decides on the company and the situation.
    const int empresa = q.paramByName(QStringLiteral("EMPRESA")).value().toInt();
    const QString aberto = q.paramByName(QStringLiteral("ABERTO")).value().toString();
    const QString liquidado = q.paramByName(QStringLiteral("LIQUIDADO")).value().toString();
    const QString vencido = q.paramByName(QStringLiteral("VENCIDO")).value().toString();
    // Every block is switched off first, because the text may still carry the choice of the
    // preceding open, for example after a sort or a change of company.
    QString sql = AtivaBlocosSQL(q.sql().text(), blocosOpcionais(), false);
    QStringList ativos;
    const QString usuario = UsuarioAtual().trimmed();
    // The employee's setting for seeing other people's titles. The default is a null value, so a
    // user without an employee row gets no restriction.
    const QVariant visualiza = db::Query::scalar(
        QStringLiteral("SELECT VISUALIZAR_TITULO_RECEBER FROM ZELTA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = UPPER(:U)"),
        {{QStringLiteral("U"), usuario}}, QVariant(), DataBaseName());
    // Just an explicit 0 limits the list to titles the user created; null and any other number
    // leave it open.
    if (!visualiza.isNull() && visualiza.toInt() == 0) ativos << QStringLiteral("CRITERIO-U");
    if (empresa != 0) ativos << QStringLiteral("CRITERIO-E");
    // A key set by a caller wins: the title is found whatever its situation, and the search text
    // is ignored.
    const bool porChave = !chave.isNull() && chave.toDouble() != 0;
    if (porChave) {
        ativos << QStringLiteral("CRITERIO-01");
        // A caller's key has no operator of its own, so its placeholder is filled with a plain
        // equals sign.
        sql = AplicaOperadorCriterio(sql, QStringLiteral("CRITERIO-01"), QStringLiteral("="));
    } else {
        ativos << BlocosSituacao(aberto, liquidado, vencido);
    }
    const int campo = ComboBox1->currentIndex();
    const QString texto = Word_Search->text().trimmed();
    // The same conditions under which B_PesquisaClick checks the text, with the addition that no
    // single title was asked for. With an empty text the field's block stays off and every value
    // passes.
    const bool pesquisa = !porChave && campo >= 0 && campo < kCampoPeriodo && !texto.isEmpty();
    if (pesquisa) {
        // The field's position becomes its block name, padded to two digits as in blocosOpcionais:
        // position 6 gives CRITERIO-06.
        const QString bloco = QStringLiteral("CRITERIO-%1").arg(campo, 2, 10, QLatin1Char('0'));
        ativos << bloco;
        sql = AplicaOperadorCriterio(sql, bloco, ComboBox2->currentText());
    }
    const bool periodo = campo == kCampoPeriodo;
    if (periodo) ativos << QStringLiteral("CRITERIO-21");
    // One pass switches on everything collected above; the blocks are joined by AND, so each one
    // narrows the list further.
    sql = AtivaBlocosSQL(sql, ativos, true);
    // An earlier open with a sort has replaced the marker by its ORDER BY. That tail is cut off
    // and the marker put back, so "ORDER BY VALOR ASC" gives way to the new order instead of being
    // followed by a second one. This relies on the title query having no other ORDER BY inside it.
    if (!sql.contains(QStringLiteral("/*ORDENACAO*/"))) {
        const qsizetype order = sql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
        if (order >= 0) sql.truncate(order);
        sql += QStringLiteral("\n\n/*ORDENACAO*/");
    }
    if (!OrdenacaoCxGrid.isEmpty())
        sql = SubstituiTexto(sql, QStringLiteral("/*ORDENACAO*/"), QStringLiteral(" ORDER BY ") + OrdenacaoCxGrid);
    // From here on the text is final. Parameters that belong to the switched blocks may be set
    // only below this line.
    if (sql != q.sql().text()) q.sql().setText(sql);
    q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    // Midnight of the server's date. A title due today then satisfies DATA_VENCIMENTO >= :HOJE and
    // is not yet overdue.
    q.paramByName(QStringLiteral("HOJE")).setAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    q.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
    if (pesquisa) {
        const CampoPesquisa& c = kCamposPesquisa[campo];
        QString valor = texto;
        // The radio buttons suit texts stored in one case. "Boleto Gerado" is compared with 'Sim'
        // and 'Não', which upper case would turn into "SIM", matching no row.
        if (campo != kCampoGerado) {
            if (RadioMaiuscula->isChecked())
                valor = valor.toUpper();
            else if (RadioMinuscula->isChecked())
                valor = valor.toLower();
        }
        // Adds the wildcards for LIKE. With upper case chosen, "abc" becomes "%ABC%" for
        // "Contendo", "ABC%" for "Iniciado" and "%ABC" for "Finalizado". For the other operators
        // the value stays as typed.
        const QString op = ComboBox2->currentText();
        if (op == u"Contendo")
            valor = u'%' + valor + u'%';
        else if (op == u"Iniciado")
            valor += u'%';
        else if (op == u"Finalizado")
            valor = u'%' + valor;
        db::Parameter& p = q.paramByName(QString::fromUtf8(c.parametro));
        const bool like = op == u"Contendo" || op == u"Iniciado" || op == u"Finalizado";
        // Binds the value with the type its column needs. The checks for numbers and dates stand
        // here again because a sort or a change of company opens the query without going through
        // B_PesquisaClick.
        switch (c.conversao) {
        case Conversao::Texto:
            p.setAsString(valor);
            break;
        case Conversao::Numero: {
            core::Decimal d;
            // A text operator cannot apply to a number, and its % signs would not convert either.
            // The message quotes what the clerk typed, without the additions.
            if (like || !core::tryStrToDecimal(valor, d))
                throw Exception(QStringLiteral("'%1' não é um número válido.").arg(texto));
            p.setAsDecimal(d);
            break;
        }
        case Conversao::NumeroOuZero: {
            core::Decimal d;
            // Unreadable text is searched as 0 instead of being refused: "abc" under "Borderô"
            // looks for number 0.
            p.setAsDecimal(core::tryStrToDecimal(valor, d) ? d : core::Decimal(0));
            break;
        }
        case Conversao::Data: {
            // Read from the typed text and not from valor, and bound as midnight of that day.
            const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
            if (!data.isValid()) throw Exception(QStringLiteral("'%1' não é uma data válida.").arg(texto));
            p.setAsDateTime(QDateTime(data, QTime(0, 0)));
            break;
        }
        // Does nothing: the period is left out of pesquisa and gets its two dates below.
        case Conversao::Periodo:
            break;
        }
    }
    if (periodo) {
        // BETWEEN includes both ends, so the same date in both boxes lists that one day. A first
        // date after the last one lists nothing.
        q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(QDateTime(edtDataInicial->date(), QTime(0, 0)));
        q.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(edtDataFinal->date(), QTime(0, 0)));
    }
}

// Prepares the search controls for the chosen field. The old text is dropped, since a name typed
// for one field would make no sense as the date or number of the next.
void TF_Titulo_Receber_Novo::ComboBox1Change() {
    Word_Search->clear();
    Word_Search->setVisible(true);
    pnlPeriodo->setVisible(false);
    const int campo = ComboBox1->currentIndex();
    // The operators depend on the field, so the list is rebuilt each time and its first entry
    // selected at the end.
    ComboBox2->clear();
    ComboBox2->addItems(OperadoresCampo(campo));
    // The period starts out as today to today, with the date boxes shown in place of the text box.
    if (campo == kCampoPeriodo) {
        const QDate hoje = DataHoraServidor().date();
        edtDataInicial->setDate(hoje);
        edtDataFinal->setDate(hoje);
        Word_Search->setVisible(false);
        pnlPeriodo->setVisible(true);
    }
    ComboBox2->setCurrentIndex(0);
}

// Brings the answer for "Boleto Gerado" into the exact spelling the query yields, so "SIM" becomes
// "Sim" and "nao" becomes "Não". Other fields, and any other text such as part of a word for LIKE,
// are left as typed.
void TF_Titulo_Receber_Novo::Word_SearchExit() {
    if (ComboBox1->currentIndex() != kCampoGerado) return;
    const QString t = Word_Search->text().trimmed().toLower();
    if (t == u"sim")
        Word_Search->setText(QStringLiteral("Sim"));
    else if (t == u"não" || t == u"nao")
        Word_Search->setText(QStringLiteral("Não"));
}

// Keeps at least one situation box ticked. Removing the last tick sets another: "Liquidados" when
// "Abertos" was the one removed, otherwise "Abertos". Without this, no box at all would list
// everything, as BlocosSituacao then gives no condition.
void TF_Titulo_Receber_Novo::CliqueCheck(QCheckBox* clicada) {
    if (CheckBox1->isChecked() || CheckBox2->isChecked() || CheckBox3->isChecked()) return;
    (clicada == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
}

// Changing the company reopens the list with the query text as it stands. Conditions and order are
// still put together anew, because every open passes through Q_Titulo_ReceberBeforeOpen.
void TF_Titulo_Receber_Novo::DBLookupComboBox1Click() {
    Q_Titulo_Receber.close();
    Q_Titulo_Receber.paramByName(QStringLiteral("EMPRESA")).setAsInteger(DBLookupComboBox1->currentData().toInt());
    Q_Titulo_Receber.open();
}

// Turns the grid's sort into the list of an ORDER BY and reads the titles again in that order,
// because with reading by pages the grid does not hold all of them. Sorting by due date and then
// by value downwards gives "DATA_VENCIMENTO ASC,VALOR DESC ".
void TF_Titulo_Receber_Novo::view_TituloReceberSortingChanged() {
    QStringList partes;
    for (ui::GridColumn* c : DBGrid1->sortedColumns())
        if (c->sortOrder())
            partes << c->fieldName() +
                          (*c->sortOrder() == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC "));
    // Clearing every sort keeps the order the clerk last asked for.
    if (!partes.isEmpty()) OrdenacaoCxGrid = partes.join(u',');
    // The order has already been noted above, so it still applies to the next open even though
    // nothing is read again now.
    if (ToggleSwitchFiltros->isChecked()) return; // the grid sorts the rows it holds
    Q_Titulo_Receber.close();
    Q_Titulo_Receber.open();
}

// Switches between two ways of sorting: by the database, with rows read as needed, and by the
// grid, which must then hold them all. With the query closed the fetch is left to
// Q_Titulo_ReceberAfterOpen.
void TF_Titulo_Receber_Novo::ToggleSwitchFiltrosClick() {
    DBGrid1->setGridSorting(ToggleSwitchFiltros->isChecked());
    // The grid's own filtering and sorting work on every title.
    if (ToggleSwitchFiltros->isChecked() && Q_Titulo_Receber.active()) Q_Titulo_Receber.fetchAll();
}

// Common end of the three selection buttons: marks every listed title, or inverts its mark, and
// commits the cached changes once. With the list closed it does nothing.
void TF_Titulo_Receber_Novo::MarcaEmMassa(db::Mark marca) {
    db::Query& q = Q_Titulo_Receber;
    if (!q.active()) return;
    // The ticks never reach the database: committed once, not after each post.
    const auto fim = qScopeGuard([&] {
        if (q.active()) q.commitUpdates();
    });
    // Works on the query's "check" column, which the title query selects as a constant 0; the
    // ticks therefore vanish with the next open.
    db::markRows(q, QStringLiteral("check"), marca);
}

void TF_Titulo_Receber_Novo::MarcaTodosTitulos(bool marca) {
    MarcaEmMassa(marca ? db::Mark::On : db::Mark::Off);
}

void TF_Titulo_Receber_Novo::InverteSelecaoTitulos() { MarcaEmMassa(db::Mark::Invert); }

// Settled rows black; open ones red when overdue by the workstation's clock, else blue.
void TF_Titulo_Receber_Novo::view_TituloReceberCustomDrawCell(ui::GridCell& cell) {
    // The "Gerado" cell of a title whose slip was refused carries the button to its reasons.
    if (cell.column && cell.column->fieldName() == QLatin1String("GERADO") && GeradoTemBotao())
        cell.image = QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    // The selected row has fixed colours, white on dark blue, and returns early so that the red or
    // blue of an open title does not make it unreadable. The icon above is set before this, so a
    // selected row keeps it.
    if (cell.selected) {
        cell.textColor = Qt::white;
        cell.background = QColor(0, 0, 128);
        return;
    }
    // The dates come from the query's current record, so the query has to stand on the row being
    // drawn.
    db::Query& q = Q_Titulo_Receber;
    if (!q.fieldByName("DATA_BAIXA").isNull())
        cell.textColor = Qt::black;
    else if (q.fieldByName("DATA_VENCIMENTO").asDateTime().date() < QDate::currentDate())
        cell.textColor = Qt::red;
    else
        cell.textColor = Qt::blue;
}

// Opens one title for editing without the list being shown. It makes a hidden browse, loads the
// single title into it and lets that browse's title window edit it.
void TF_Titulo_Receber_Novo::MostraTitulo(double sequencialTitulo) {
    auto* browse = new TF_Titulo_Receber_Novo(nullptr);
    // Frees the browse on every way out, the exception for an unknown title included.
    // AlteraRegistro must be done with the query when it returns, because the query is destroyed
    // with the browse.
    auto libera = qScopeGuard([browse] { browse->free(); });
    db::Query& q = browse->Q_Titulo_Receber;
    // A key other than 0 makes the open skip the situation and the search field, so settled titles
    // are found too.
    q.paramByName(QStringLiteral("CHAVE")).setAsFloat(sequencialTitulo);
    q.open();
    if (q.isEmpty())
        throw Exception(QStringLiteral("Título a receber %1 não encontrado.").arg(qint64(sequencialTitulo)));
    // Made by the new browse in its FormCreate, so hiding the buttons for new titles affects this
    // one use only.
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    detalhe->B_Novo->setVisible(false);
    detalhe->Novo1->setVisible(false);
    detalhe->AlteraRegistro(q);
}

// Shows one title that cannot be changed. It works like MostraTitulo, but takes the company as a
// further condition (0 for any) and goes through the list's own B_AlteraClick with consulta set.
void TF_Titulo_Receber_Novo::MostraTituloSomenteLeitura(double sequencialTitulo, int empresa) {
    auto* lista = new TF_Titulo_Receber_Novo(nullptr);
    auto libera = qScopeGuard([lista] { lista->free(); });
    lista->Q_Empresa.close();
    lista->Q_Empresa.open();
    db::Query& q = lista->Q_Titulo_Receber;
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    q.paramByName(QStringLiteral("CHAVE")).setAsFloat(sequencialTitulo);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    q.open();
    if (q.isEmpty())
        throw Exception(QStringLiteral("Título a receber %1 não encontrado.").arg(qint64(sequencialTitulo)));
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    // Everything is disabled at one stroke, then the exit button is enabled again, as otherwise
    // the clerk could not leave by it. The two steps cannot be swapped.
    HabilitaControles(detalhe, false);
    detalhe->B_Sair->setEnabled(true);
    // The menu entries are handled apart from the buttons, because they would offer the same
    // actions a second way. Either pointer may be null.
    for (ui::MenuItem* m : {detalhe->Novo1, detalhe->Grava1})
        if (m) {
            m->setVisible(false);
            m->setEnabled(false);
        }
    detalhe->B_Novo->setVisible(false);
    detalhe->B_Grava->setVisible(false);
    detalhe->b_parcela->setVisible(false);
    // Has to be set before B_AlteraClick, which chooses between ConsultaRegistro and
    // AlteraRegistro by it. It also makes B_ExcluiClick return at once.
    lista->consulta = true;
    lista->B_AlteraClick(lista->B_Altera);
    detalhe->b_del_instrucao->setEnabled(false);
}

// Records why a title got no slip. The rows are counted by the title query and listed in the
// window that view_TituloReceberGeradoButtonClick opens; one such row is enough for the title to
// show "Não" under "Gerado", even when it has a slip.
void TF_Titulo_Receber_Novo::InsereInconsistencia(const QString& msg, double sequencial_titulo_receber) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, "
        "MENSAGEM, "
        "DATA_CRIACAO) VALUES (ZELTA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :TITULO, :MENSAGEM, SYSDATE)"));
    q.paramByName(QStringLiteral("TITULO")).setAsFloat(sequencial_titulo_receber);
    // Longer messages, such as a database error with its call stack, are cut to their first 4000
    // characters.
    q.paramByName(QStringLiteral("MENSAGEM")).setAsString(msg.left(4000));
    q.execSql();
}

// A new title is added to the list's own query, which has to be open for that. A refused search
// leaves it closed; the search is then run again, and if it is refused again no new record is
// started.
void TF_Titulo_Receber_Novo::B_NovoClick(QObject*) {
    if (!Q_Titulo_Receber.active()) B_PesquisaClick();
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(Q_Titulo_Receber);
}

// Opens the focused title, for reading when consulta is set and for editing otherwise. A double
// click in the grid comes here too, hence the test for a closed or empty list.
void TF_Titulo_Receber_Novo::B_AlteraClick(QObject*) {
    if (!Q_Titulo_Receber.active() || Q_Titulo_Receber.isEmpty()) return;
    if (consulta)
        F_Titulo_Receber_Novo_Detalhe->ConsultaRegistro(Q_Titulo_Receber);
    else
        F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

namespace {

// What keeps a title in the database: each count above 0 refuses the deletion.
const struct {
    // May return several rows through UNION ALL, one count for each table looked at. Every
    // statement takes the title's key as :T.
    const char* sql;
    // The message shown to the clerk when one of the counts is above 0.
    const char* recusa;
} kRecusasExclusao[] = {
    {"SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T AND (DATA_BAIXA IS NOT NULL "
     "OR NVL(VALOR_RECEBIDO, 0) <> 0) "
     "UNION ALL SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T "
     "UNION ALL SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = :T "
     "UNION ALL SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T",
     "Exclusão não permitida! O título possui recebimento lançado."},
    {"SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
     "Exclusão não permitida! O título possui boleto gerado."},
    {"SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T "
     "AND SEQUENCIAL_BORDERO IS NOT NULL",
     "Exclusão não permitida! O título está em um borderô."},
    {"SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T "
     "AND (SEQUENCIAL_REMESSA IS NOT NULL OR SEQUENCIAL_RETORNO IS NOT NULL)",
     "Exclusão não permitida! O título possui instrução enviada ao banco em remessa ou retornada."},
    {"SELECT COUNT(*) FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :T "
     "OR SEQUENCIAL_TITULO_DESTINO = :T",
     "Exclusão não permitida! O título participa de uma conversão."},
};

// The rows that exist only for the title, children before nothing: no table
// here is referenced by another.
const char* const kRelacoesTitulo[] = {
    "DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
    "DELETE FROM ZELTA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
    "DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO_ALTERACAO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
    "DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
    "DELETE FROM ZELTA_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
    "DELETE FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T",
    "DELETE FROM ZELTA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
    "DELETE FROM ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
    "DELETE FROM ZELTA_FIS.CTE_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
};

} // namespace

// Gives the reason why a title must stay, or an empty text when it may go. The reasons are tried
// in table order and the first that applies is returned, so a title with both a receipt and a slip
// is refused for its receipt.
QString TF_Titulo_Receber_Novo::RecusaExclusaoTitulo(const QVariant& chave) {
    for (const auto& r : kRecusasExclusao) {
        db::Query q(DataBaseName());
        q.open(QString::fromLatin1(r.sql), {{QStringLiteral("T"), chave}});
        // Reads every row and not just the first: a title without a settlement date but with a row
        // in RECEBIMENTO_TITULO gives the counts 0, 1, 0, 0 and is refused at the second.
        for (; !q.eof(); q.next())
            if (q.field(0).asInteger() > 0) return QString::fromUtf8(r.recusa);
    }
    return QString();
}

// Deletes what hangs on the title. It makes no check itself, so RecusaExclusaoTitulo has to have
// passed right before; instructions already sent to the bank, for one, would be deleted without a
// question.
void TF_Titulo_Receber_Novo::ExcluiRelacoesTitulo(const QVariant& chave) {
    for (const char* sql : kRelacoesTitulo) {
        db::Query q(DataBaseName());
        q.sql().setText(QString::fromLatin1(sql));
        q.paramByName(QStringLiteral("T")).setValue(chave);
        q.execSql();
    }
}

// Deletes the focused title in two stages: the checks here give the clerk a plain message, and the
// title window then carries the deletion out with a handler lent to it for the occasion.
void TF_Titulo_Receber_Novo::B_ExcluiClick(QObject*) {
    // The button's state is tested as well, since the call may come by a way other than a click on
    // it.
    if (consulta || !B_Exclui->isEnabled() || !Q_Titulo_Receber.active() || Q_Titulo_Receber.isEmpty()) return;
    if (LeDireitosUsuario().NO_Delete) {
        ui::Dialogs::messageDlg(QStringLiteral("Usuário sem permissão para excluir títulos a receber."), ui::mtWarning,
                                ui::mbOK);
        return;
    }
    const QVariant chave = Q_Titulo_Receber.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    // Refused before the question, and again inside the deletion: another
    // clerk may have settled the title or made its slip meanwhile.
    if (const QString recusa = RecusaExclusaoTitulo(chave); !recusa.isEmpty()) {
        ui::Dialogs::messageDlg(recusa, ui::mtWarning, ui::mbOK);
        return;
    }
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    // The window's own handler is kept and put back by the guard, also when the deletion throws.
    // Left in place, the borrowed one would check and clear this title's key at every later
    // deletion.
    const auto proprio = detalhe->OnCommit;
    const auto volta = qScopeGuard([detalhe, proprio] { detalhe->OnCommit = proprio; });
    // The key is captured by value, so the handler keeps working on this title even if the query's
    // focus moves during the deletion.
    detalhe->OnCommit = [chave](bool exclusao) {
        // Called with false for a commit that is not a deletion, where the title's relations must
        // stay.
        if (!exclusao) return;
        // Thrown and not shown as a message, so ExcluiRelacoesTitulo below is not reached when the
        // title has become undeletable.
        if (const QString recusa = RecusaExclusaoTitulo(chave); !recusa.isEmpty()) throw Exception(recusa);
        ExcluiRelacoesTitulo(chave);
    };
    detalhe->ExcluiRegistro(Q_Titulo_Receber);
}

// Runs after every open of the list: gives the amounts their formats, reads all rows if the grid
// does the filtering, and lets the title window load what belongs to the focused title.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(db::DataSet& d) {
    // Amounts shown as money. Columns are looked up with findField, so a name the query does not
    // have is passed over instead of raising an error.
    static const char* const dinheiro[] = {"VALOR",
                                           "VALOR_CONVERTIDO",
                                           "VALOR_CANCELADO",
                                           "VALOR_RECEBIDO",
                                           "VALOR_LUCRO_PERDA",
                                           "ABATIMENTO",
                                           "DESCONTO",
                                           "MULTA",
                                           "VALOR_ATUALIZADO",
                                           "VALOR_ABERTO",
                                           "VALOR_RECEBIDO_GRID",
                                           "VALOR_TOTAL_CONVERTIDO",
                                           "VALOR_ATUALIZADO_DOLAR",
                                           "VALOR_ABERTO_DOLAR"};
    // Rates and quotations are kept apart from the amounts and get the format of a unit price.
    static const char* const cotacoes[] = {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};
    {
        // The grid lays its columns out again on each format set one by one:
        // the formats are set quietly and the grid redrawn once.
        d.disableControls();
        // The guard belongs to the inner block, so the controls are on again before the rows are
        // fetched and the title window is called.
        const auto redesenha = qScopeGuard([&d] { d.enableControls(); });
        for (const char* f : dinheiro)
            if (db::Field* campo = d.findField(QString::fromLatin1(f)))
                ui::setValueKind(*campo, ui::ValueKind::Money);
        for (const char* f : cotacoes)
            if (db::Field* campo = d.findField(QString::fromLatin1(f)))
                ui::setValueKind(*campo, ui::ValueKind::UnitPrice);
    }
    if (ToggleSwitchFiltros->isChecked()) d.fetchAll();
    // The pointer is tested because a list may be opened when no title window exists.
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->AbreInformacoesTitulo();
}

// Counts the ticked titles; with somenteNovos, just those without a stored slip. A closed list
// counts as 0. The walk moves the query, so the focused title is noted first and restored at the
// end.
int TF_Titulo_Receber_Novo::QuantidadeTitulosSelecionados(bool somenteNovos) {
    int n = 0;
    db::Query& q = Q_Titulo_Receber;
    if (!q.active()) return 0;
    const db::Bookmark volta = q.bookmark();
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName("check").asInteger() == 1 &&
            (!somenteNovos || q.fieldByName("QTDE_BOLETOS").asInteger() == 0))
            ++n;
    // The bookmark is tested first, so a row that can no longer be reached leaves the query where
    // it is.
    if (q.bookmarkValid(volta)) q.gotoBookmark(volta);
    return n;
}

// The slips of the ticked titles: the new ones through the title window's
// batch, then the stored ones opened or printed as the first dialog chose;
// each title's refusal is recorded as its inconsistency.
void TF_Titulo_Receber_Novo::b_BoletoClick() {
    // Counts every tick, with or without a slip, for the question to the clerk. The plural follows
    // from it: one title asks for "do boleto do Título selecionado", two or more for "dos boletos
    // dos Títulos selecionados".
    const int n = QuantidadeTitulosSelecionados(false);
    if (n < 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum título foi selecionado."), ui::mtWarning, ui::mbOK);
        return;
    }
    const QString s = n >= 2 ? QStringLiteral("s") : QString();
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma a geração do") + s + QStringLiteral(" boleto") + s +
                                    QStringLiteral(" do") + s + QStringLiteral(" Título") + s +
                                    QStringLiteral(" selecionado") + s + u'?',
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!d) return;
    db::Query& q = Q_Titulo_Receber;
    // Ticked titles with no slip yet. The number decides whether the batch runs at all and is
    // passed on to the slip window further down.
    BoletosNovos = QuantidadeTitulosSelecionados(true);
    // Both flags are cleared before the run, as they tell what happened during it: whether a print
    // choice has been made, and whether a divergence was found.
    d->vMostrouTelaImpressaoBoleto = false;
    d->vErroHomologacao = false;
    // Reads the list again however the run ends, so the new slips and refusals appear. The ticks
    // are gone after that, because the query selects them as 0.
    auto fim = qScopeGuard([&] {
        d->ImpressaoBoletoPelaTelaTituloReceber = false;
        q.close();
        q.open();
    });
    if (BoletosNovos > 0) {
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        d->btnNovoBoleto->setEnabled(true);
        d->GeraBoletosLote();
    }
    // Second stage: titles whose row shows a stored slip. Those without one were the batch's
    // business and are skipped.
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName("check").asInteger() != 1 || q.fieldByName("QTDE_BOLETOS").asInteger() == 0) continue;
        const double titulo = q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
        // Set again for each title, since the first stage sets it only when there were new slips
        // to make.
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        // One title's failure must not stop the others, so the whole treatment of a title, the
        // clearing of its old reasons included, sits in this block.
        try {
            // The reasons of an earlier run go first. Without this a title that now succeeds would
            // still show "Não", because one inconsistency row is enough for that.
            db::Query limpa(DataBaseName());
            limpa.sql().setText(QStringLiteral(
                "DELETE FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
            limpa.paramByName(QStringLiteral("T")).setAsFloat(titulo);
            limpa.execSql();
            // Refusals are recorded and not shown one by one, so a run over many titles is not
            // held up. Only species of type CO are accepted, and only titles without a settlement
            // date.
            if (q.fieldByName("TIPO_COBRANCA").asString() != QLatin1String("CO")) {
                InsereInconsistencia(
                    QStringLiteral(
                        "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"),
                    titulo);
            } else if (!q.fieldByName("DATA_BAIXA").isNull()) {
                InsereInconsistencia(QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"), titulo);
            } else if (d->vMostrouTelaImpressaoBoleto) {
                TF_eDocImpressaoBoleto documento(this);
                documento.ImpressaoBoletoPelaTelaTituloReceber = true;
                documento.Empresa = q.fieldByName("CODIGO_EMPRESA").asFloat();
                // Once a choice has been made, the remaining slips follow it without a further
                // window: "V" in ImprimeVisualiza is passed on as true.
                documento.ImprimeBoletoGerado(titulo, ImprimeVisualiza == QLatin1String("V"));
            } else {
                // The first stored slip opens the window where the clerk chooses. It is shown as a
                // modal window, so the loop waits for the answer before going on to the next
                // title.
                auto janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this, d, this);
                janela->ImpressaoBoletoPelaTelaTituloReceber = true;
                janela->setSequencialTitulo(titulo);
                janela->HabilitaDesabilitaComponentes(BoletosNovos > 0);
                janela->showModal();
                // Set only after the window has come back. If it fails with an error, the next
                // title brings it up again.
                d->vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const Abort&) {
            // Abort has its own handler ahead of the general one: it ends the whole run and is not
            // noted as a reason against the title. The guard above still reads the list again.
            throw;
        } catch (const std::exception& e) {
            InsereInconsistencia(QString::fromUtf8(e.what()), titulo);
        }
    }
    // Comes after the loop, so one report covers the divergences of the whole run.
    if (d->vErroHomologacao) ExibeDivergenciasHomologacao();
}

// One block, so every key-33 title is linked or none is.
void TF_Titulo_Receber_Novo::RelacionaTitulosNota() {
    // Links the titles generated for an invoice to its outgoing note. FormDestroy calls it when
    // vSeqNotaSaida is above 0. The titles are those whose keys stand under key 33 in CLAUSULA_IN,
    // the list FormCreate clears at the start.
    db::Query q(DataBaseName(), QStringLiteral("Q_RelacionaTitulos"));
    q.sql().setText(QStringLiteral(
        "BEGIN\n"
        "  FOR T IN (SELECT TR.SEQUENCIAL_TITULO_RECEBER FROM ZELTA.CLAUSULA_IN C, ZELTA_FIN.TITULO_RECEBER TR\n"
        "             WHERE C.CHAVE = 33 AND TR.SEQUENCIAL_TITULO_RECEBER = C.NUMERO) LOOP\n"
        "    UPDATE ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = DECODE(:PEDIDO, 0, NULL, :PEDIDO)\n"
        "     WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER;\n"
        "    IF SQL%ROWCOUNT = 0 THEN\n"
        "      INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,\n"
        "             SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
        "      VALUES (ZELTA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, T.SEQUENCIAL_TITULO_RECEBER,\n"
        "              DECODE(:PEDIDO, 0, NULL, :PEDIDO), :NOTA);\n"
        "    END IF;\n"
        "  END LOOP;\n"
        "END;"));
    // 0 stands for no sales order, and the DECODE in the block stores it as null. The update is
    // tried first and a row inserted only when there was none, so a second run does not create the
    // same link twice.
    q.paramByName(QStringLiteral("PEDIDO")).setAsFloat(vSeqPedido);
    q.paramByName(QStringLiteral("NOTA")).setAsFloat(vSeqNotaSaida);
    q.execSql();
}

// Tells whether the current title was refused a slip and has reasons to show. The drawing of the
// cell and the click on it both ask here, so they cannot disagree. It reads the query's current
// record and is false for a closed or empty list.
bool TF_Titulo_Receber_Novo::GeradoTemBotao() {
    db::Query& q = Q_Titulo_Receber;
    return q.active() && !q.isEmpty() && q.fieldByName("GERADO").asString() == QStringLiteral("Não") &&
           q.fieldByName("QTDE_INCONSISTENCIAS").asInteger() > 0;
}

// The window takes the title from the browse's query when it is shown. It is made here if it no
// longer exists, and otherwise used again.
void TF_Titulo_Receber_Novo::view_TituloReceberGeradoButtonClick() {
    if (!F_Titulo_Receber_Inconsistencias)
        F_Titulo_Receber_Inconsistencias = new TF_Titulo_Receber_Inconsistencias(this);
    F_Titulo_Receber_Inconsistencias->showModal();
}

// Quotes a text for the export file when it needs it. A plain text goes out unchanged; one holding
// 5" tubo, preto is put in quotation marks with its own mark doubled, giving "5"" tubo, preto".
QString TF_Titulo_Receber_Novo::CampoExportacao(const QString& valor) {
    if (!valor.contains(u',') && !valor.contains(u'"') && !valor.contains(u'\n') && !valor.contains(u'\r'))
        return valor;
    QString v = valor;
    // The inner marks are doubled before the outer ones are added; the other way round, the outer
    // ones would be doubled too.
    v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

// The listed titles as a comma-separated text file. A text with a comma, a
// quote or a line break is quoted, so every line keeps its columns; the file
// is written whole or not at all.
void TF_Titulo_Receber_Novo::b_exportarClick() {
    // Exports what the list holds, with its present search and order. The file is chosen first,
    // then the list is checked, so an empty list ends in a message and no file.
    ui::OpenDialog dialogo;
    dialogo.title = QStringLiteral("Exportar");
    if (!dialogo.execute()) return;
    if (dialogo.fileName.trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"), ui::mtError, ui::mbOK);
        return;
    }
    db::Query& q = Q_Titulo_Receber;
    if (!q.active() || q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há dados para serem gerados !"), ui::mtInformation, ui::mbOK);
        return;
    }
    q.fetchAll();
    // The three helpers read the row the query stands on when they are called, so they can be
    // defined once and used in the loop. A null becomes an empty cell, not a 0 or an invented
    // date.
    const auto data = [&q](const char* campo) {
        const db::Field& f = q.fieldByName(campo);
        return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    const auto texto = [&q](const char* campo) {
        const db::Field& f = q.fieldByName(campo);
        return f.isNull() ? QString() : CampoExportacao(f.asString());
    };
    const auto numero = [&q](const char* campo) {
        const db::Field& f = q.fieldByName(campo);
        return f.isNull() ? QString() : f.asDecimal().toString(2);
    };
    QString conteudo = QStringLiteral(
        "Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,"
        "Vencimento ,Vencimento Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, "
        "Espécie Cobrança \r\n");
    // Keeps the grid from following the walk over all titles; the guard turns it on again also
    // when a field cannot be read.
    q.disableControls();
    const auto volta = qScopeGuard([&q] { q.enableControls(); });
    for (q.first(); !q.eof(); q.next()) {
        const QStringList campos{texto("CODIGO_EMPRESA"),   texto("CHAVE"),
                                 texto("CODIGO_ESPECIE"),   texto("NUMERO_TITULO"),
                                 texto("DESCRICAO_TITULO"), texto("CODIGO_CLIENTE"),
                                 texto("CODIGO_EMPENHO"),   data("DATA_EMISSAO"),
                                 data("DATA_VENCIMENTO"),   data("DATA_VENCIMENTO_ORIGINAL"),
                                 numero("VALOR"),           numero("VALOR_RECEBIDO"),
                                 data("DATA_BAIXA")};
        // The last two values are added outside the join, with a space after the comma between
        // them as in the heading. Any column added to the file has to be added to the heading as
        // well.
        conteudo += campos.join(u',') + u',' + texto("CODIGO_TIPO_BAIXA") + QStringLiteral(", ") +
                    texto("DESCRICAO_ESPECIE_COBRANCA") + QStringLiteral("\r\n");
    }
    // The ending is added to whatever name was chosen. The text is written in Latin-1, which
    // covers the Portuguese accents.
    core::writeFileWhole(dialogo.fileName + QStringLiteral(".csv"), conteudo.toLatin1());
    ui::Dialogs::messageDlg(QStringLiteral("Arquivo gerado !"), ui::mtInformation, ui::mbOK);
}

// The focused title again as a new one ("-1" after its number), linked to
// it; nothing is written until the clerk saves it in the title window.
void TF_Titulo_Receber_Novo::b_reaberturaClick() {
    // Starts a copy of the focused title in the list's own query and opens it in the title window.
    // It does not touch the old title, which stays as it is.
    db::Query& q = Q_Titulo_Receber;
    if (!q.active() || q.isEmpty()) return;
    const QVariant anterior = q.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    // The old values are read into a query of their own, because the append below takes the list
    // off the old row. The species comes as its code, the form in which the title window edits it.
    db::Query velho(DataBaseName(), QStringLiteral("Q_Reabertura"));
    velho.open(QStringLiteral(
                   "SELECT T.NUMERO_TITULO, T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.DATA_VENCIMENTO, "
                   "T.DATA_VENCIMENTO_ORIGINAL, T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.DATA_DESCONTO, "
                   "T.ABATIMENTO, T.DESPESAS, T.NUMERO_TITULO_BANCO, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_REPRESENTANTE, "
                   "T.COMISSAO, T.TERMO_RESPONSABILIDADE, E.CODIGO_ESPECIE FROM ZELTA_FIN.TITULO_RECEBER T "
                   "LEFT JOIN ZELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
                   "WHERE T.SEQUENCIAL_TITULO_RECEBER = :T"),
               {{QStringLiteral("T"), anterior}});
    if (velho.isEmpty())
        throw Exception(QStringLiteral("Título a receber %1 não encontrado.").arg(anterior.toString()));
    q.append();
    // Copied after the append, so these values replace whatever the new record was given at its
    // start. Fields outside this list, such as the bank and the current account, are not taken
    // over.
    for (const char* c :
         {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL", "VALOR", "MULTA",
          "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "ABATIMENTO", "DESPESAS", "NUMERO_TITULO_BANCO",
          "CODIGO_EMPRESA_LOCAL", "CODIGO_REPRESENTANTE", "COMISSAO", "TERMO_RESPONSABILIDADE", "CODIGO_ESPECIE"})
        q.fieldByName(c).setValue(velho.fieldByName(c).value());
    // The suffix is added to the number as it stands: "123" becomes "123-1", and reopening that
    // one gives "123-1-1".
    q.fieldByName("NUMERO_TITULO").setAsString(velho.fieldByName("NUMERO_TITULO").asString() + QStringLiteral("-1"));
    // The link back to the old title. It is among the editable columns, so the insert writes it
    // with the rest.
    q.fieldByName("SEQUENCIAL_TITULO_ANTERIOR").setValue(anterior);
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    q.fieldByName("DATA_REABERTURA").setAsDateTime(hoje);
    q.fieldByName("DATA_EMISSAO").setAsDateTime(hoje);
    q.fieldByName("ORIGEM").setAsString(QStringLiteral("D"));
    // UID is Oracle's number for the database user of the session, not a name.
    q.fieldByName("USUARIO_REABERTURA")
        .setValue(db::Query::scalar(QStringLiteral("SELECT UID FROM DUAL"), {}, QVariant(), DataBaseName()));
    // The new title belongs to the company the user is working in, which may differ from the old
    // title's.
    q.fieldByName("CODIGO_EMPRESA").setValue(EmpresaAtual());
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(q);
}

} // namespace zelta
