#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Sql_p.h"

#include "billing/U_Faturamento_Mensagem.h"
#include "frame/U_ZELTA.h"
#include "layouts/ChamadaLayout.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"
#include "platform/ui/Dialogs.h"
#include "receivables/NotaFaturadaAberta.h"

#include <QLabel>
#include <QPushButton>

namespace zelta {

namespace notafaturada {
extern const char* const kSqlImpressaoDuplicataMetodoC;
}

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

namespace {

// The invoice header the layouts print; it ends with its join conditions and
// blank lines, so that the layouts can append " AND ..." and " ORDER BY ...".
const char* const kSqlImprimeNota = R"(SELECT /*PRG#4492*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA,
       NOTA_SAIDA.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, NVL(PEDIDO.CODIGO_EMPRESA, NOTA_SAIDA.CODIGO_EMPRESA) CODIGO_EMPRESA,
       NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE,
       NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA_PEDIDO_NOTA, CATEGORIA_PEDIDO.SERIE SERIE_CATEGORIA,
       CATEGORIA_PEDIDO.ESPECIE ESPECIE_CATEGORIA, CATEGORIA_PEDIDO.VALIDA_SUFRAMA,
       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO,
       CATEGORIA_PEDIDO.DESTACA_ICMS, CATEGORIA_PEDIDO.CALCULA_ICMS_SOBRE_FRETE, CATEGORIA_PEDIDO.CATEGORIA_SEROSA,
       PEDIDO.DESCONTO_PROMOCIONAL, PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.DATA_EMISSAO DATA_PEDIDO,
       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA,
       ZELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,
       ZELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,
       NOTA_SAIDA.CODIGO_CLIENTE, CLIENTE.NOME NOME_CLIENTE, ENTIDADE.NOME NOME_ENTIDADE_CLIENTE,
       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.CNPJ CGC_CLIENTE,
       NVL(CLIENTE.TIPO_PESSOA, DECODE(LENGTH(CLIENTE.CNPJ), 14, 'J', 'F')) TIPO_PESSOA,
       CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,
       TRIM(CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO) ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CEP CEP_CLIENTE,
       CLIENTE.CIDADE CIDADE_CLIENTE, DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.UF) UF_CLIENTE, ENTIDADE.FONE FONE_CLIENTE,
       CLIENTE.SUFRAMA, CLIENTE.DATA_VALIDADE_SUFRAMA, CLIENTE.NOME_FANTAZIA, NOTA_SAIDA.SELO_FISCAL,
       NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS,
       ZELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,
       ZELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,
       ZELTA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,
       ZELTA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,
       NOTA_SAIDA.VALOR_IPI VALOR_TOTAL_IPI, NOTA_SAIDA.OBSERVACOES,
       NOTA_SAIDA.OBSERVACOES_CORPO, PEDIDO.OBSERVACAO_NOTA, PEDIDO.OBSERVACAO_CORPO_NOTA,
       NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA, TRANSPORTADORA.CGC CGC_TRANSPORTADORA,
       DECODE(LENGTH(TRANSPORTADORA.CGC), 14, 'J', 11, 'F', NULL) TIPO_PESSOA_TRANSP,
       TRIM(TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO) ENDERECO_TRANSPORTADORA,
       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,
       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,
       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE, ROMANEIO.PLACA_VEICULO,
       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO,
       LOCAL_ENTREGA.NOME FILIAL_LOCAL_ENTREGA, PEDIDO.PEDIDO_CLIENTE, ROMANEIO.TIPO_TRANSPORTE,
       ROUND(NOTA_SAIDA.FRETE * NVL(NOTA_SAIDA.ALIQUOTA_FRETE, 0) / 100, 2) VALOR_ICMS_FRETE,
       (SELECT REPRESENTANTE.CODIGO_REPRESENTANTE || '-' || ENT_REP.FANTASIA
          FROM ZELTA_VEN.REPRESENTANTE REPRESENTANTE, ZELTA_VEN.ENTIDADE ENT_REP
         WHERE REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
           AND ENT_REP.ID_ENTIDADE(+) = REPRESENTANTE.ID_ENTIDADE) REPRESENTANTE_FANTASIA,
       PEDIDO.CODIGO_REPRESENTANTE,
       (SELECT ENT_REP.FANTASIA FROM ZELTA_VEN.REPRESENTANTE REPRESENTANTE, ZELTA_VEN.ENTIDADE ENT_REP
         WHERE REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
           AND ENT_REP.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE) NOME_FANTASIA_REPRESENTANTE,
       (SELECT ENT_REP.FONE FROM ZELTA_VEN.REPRESENTANTE REPRESENTANTE, ZELTA_VEN.ENTIDADE ENT_REP
         WHERE REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
           AND ENT_REP.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE) FONE_REPRESENTANTE,
       PEDIDO.ORDEM_CARREGAMENTO,
       (SELECT MIN(P2.ORDEM_CARREGAMENTO) FROM ZELTA_VEN.PEDIDO P2
         WHERE P2.SEQUENCIAL_ROMANEIO = NOTA_SAIDA.SEQUENCIAL_ROMANEIO) MENOR_ORDEM_CARREGAMENTO
  FROM ZELTA_MAT.NOTA_SAIDA, ZELTA_VEN.PEDIDO, ZELTA_FIN.CLIENTE, ZELTA_VEN.ENTIDADE, ZELTA_VEN.CATEGORIA_PEDIDO,
       ZELTA_VEN.TRANSPORTADORA, ZELTA_VEN.ROMANEIO, ZELTA_FIN.LOCAL_ENTREGA
 WHERE PEDIDO.SEQUENCIAL_PEDIDO(+) = NOTA_SAIDA.SEQUENCIAL_PEDIDO
   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA(+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA
   AND ROMANEIO.SEQUENCIAL_ROMANEIO(+) = NOTA_SAIDA.SEQUENCIAL_ROMANEIO
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO(+) = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO
   AND LOCAL_ENTREGA.SEQUENCIAL_LOCAL_ENTREGA(+) = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA
   AND ENTIDADE.ID_ENTIDADE(+) = CLIENTE.ID_ENTIDADE

)";

#define DESCONTO_SUFRAMA(tipo, texto, tipoDesconto, condicao)                                                  \
    LINHA_TEXTO(tipo, "NULL", "0", "D.VALOR", texto)                                                           \
    "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.NOTA_SAIDA_DESCONTO D, ZELTA_FIN.CLIENTE C, ZELTA_VEN.CATEGORIA_PEDIDO CP" \
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA" \
    "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = N.SEQUENCIAL_CATEGORIA_PEDIDO" \
    "   AND D.TIPO = '" tipoDesconto "'" condicao

// Kinds: 1 products, 2 discounts, 3 the load's seal, 4-6 the body observation
// in slices of 130, 7-9 the delivery place, 10-13 SUFRAMA and ICMS discounts.
const char* const kSqlItemNotaFrig =
    "SELECT /*PRG#4495*/ TMP.*, COUNT(1) OVER () QUANTIDADE_REGISTROS, SUM(TMP.TOTAL_ITEM) OVER () TOTAL_PRODUTOS FROM ("
    "SELECT 1 TIPO, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, PE.CODIGO_REPRESENTANTE,"
    "       DECODE(P.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE,"
    "       SUBSTR(DECODE(C.UF, 'EX', NVL(P.DESCRICAO_EXPORTACAO, P.DESCRICAO), NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)), 1, 50) DESCRICAO,"
    "       I.PESO PESO_LIQUIDO, " GRUPO_ICMS("CODIGO_SITUACAO_TRIBUTARIA") " CODIGO_SITUACAO_TRIBUTARIA,"
    "       NVL(I.CODIGO_UNIDADE_MEDIDA, NVL(P.CODIGO_UNIDADE_MEDIDA_PESO, P.CODIGO_UNIDADE_MEDIDA)) CODIGO_UNIDADE_MEDIDA,"
    "       I.QUANTIDADE, I.VALOR_UNITARIO,"
    "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, NVL2(I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.PESO))"
    "             * (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2) TOTAL_ITEM,"
    "       0 DESCONTO_SUFRAMA, NVL(" GRUPO_ICMS("ALIQUOTA") ", 0) ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI,"
    "       CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL, NULL OBSERVACAO_CORPO, I.TIPO_UNIDADE_MEDIDA,"
    "       I.CODIGO_UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA_FATURAM"
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.PEDIDO PE,"
    "       ZELTA_FIN.CLIENTE C, ZELTA_FIS.CLASSIFICACAO_FISCAL CF"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND PE.SEQUENCIAL_PEDIDO(+) = N.SEQUENCIAL_PEDIDO"
    "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND CF.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL"
    " UNION ALL "
    LINHA_TEXTO("2", "DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL.....:  ', 'CO', 'DESCONTO CONCEDIDO.......:  ', NULL) || TRIM(TO_CHAR(D.PERCENTUAL, '990.00')) || '%'", "D.VALOR", "0", "NULL")
    "  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND D.TIPO NOT IN ('ES', 'SF', 'IC', 'SP', 'SC')"
    " UNION ALL "
    LINHAS_LACRE_OBSERVACAO_ENTREGA(LINHA_TEXTO)
    " UNION ALL "
    DESCONTO_SUFRAMA("10", "'Desconto Referente ICMS Suframa'", "SF",
                     " AND NVL(CP.VALIDA_SUFRAMA, 0) = 1 AND C.SUFRAMA IS NOT NULL AND C.DATA_VALIDADE_SUFRAMA >= N.DATA_EMISSAO")
    " UNION ALL "
    DESCONTO_SUFRAMA("11", "'ICMS DISPENSADO'", "IC", "")
    " UNION ALL "
    DESCONTO_SUFRAMA("12", "'Desconto Referente PIS Suframa: ' || REPLACE(TO_CHAR(D.PERCENTUAL, 'FM990.00'), '.', ',') || '%'", "SP", "")
    " UNION ALL "
    DESCONTO_SUFRAMA("13", "'Desconto Referente Cofins Suframa: ' || REPLACE(TO_CHAR(D.PERCENTUAL, 'FM990.00'), '.', ',') || '%'", "SC", "")
    ") TMP ORDER BY TMP.CODIGO_PRODUTO, TMP.TIPO";

// The distinct observations of the items' ICMS groups for the customer's
// region and the order's category, carriage returns removed, cut to `tamanho`.
QString sqlObservacaoGrupo(int tamanho, const char* tag) {
    return QStringLiteral(R"(SELECT %2 DISTINCT SUBSTR(REPLACE(ITEM_GRUPO_ICMS.OBSERVACAO, CHR(13), ''), 1, %1) OBSERVACAO
  FROM ZELTA_MAT.ESTADO, ZELTA_VEN.PRODUTO, ZELTA_FIN.CLIENTE, ZELTA_VEN.PEDIDO, ZELTA_MAT.NOTA_SAIDA,
       ZELTA_VEN.ITEM_SAIDA_PRODUTO, ZELTA_VEN.ITEM_GRUPO_ICMS
 WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA
   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND ESTADO.UF = CLIENTE.UF
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF
   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL)")
        .arg(tamanho)
        .arg(QString::fromLatin1(tag));
}

const char* const kSqlFrete = R"(SELECT /*PRG#4497*/ N.CODIGO_CLIENTE, N.FRETE, N.ALIQUOTA_FRETE ALIQUOTA_ICMS, NVL(PF.TIPO_FRETE, 1) TIPO_FRETE
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_FIN.CEP CE, ZELTA_PEC.PRECO_FRETE PF
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
   AND CE.CEP = C.CEP
   AND PF.CODIGO_CIDADE = CE.CODIGO_CIDADE
   AND PF.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND NVL(PF.TIPO_FRETE, 1) = :TIPO_FRETE)";

const char* const kSqlResumo = R"(SELECT /*PRG#4498*/ DISTINCT
       DECODE(TRUNC(T.CODIGO_NATUREZA_OPERACAO), T.CODIGO_NATUREZA_OPERACAO, TO_CHAR(T.CODIGO_NATUREZA_OPERACAO, 'FM9999'),
              TO_CHAR(T.CODIGO_NATUREZA_OPERACAO, 'FM9999.9')) CODIGO_NATUREZA_OPERACAO,
       T.BASE_CALCULO, T.ALIQUOTA, T.IMPOSTO_DEBITADO, SUBSTR(T.OBSERVACOES, 1, 20) OBSERVACAO
  FROM ZELTA_FIS.TRIBUTACAO_SAIDA T
 WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND T.CODIGO_TIPO_IMPOSTO = 1
   AND T.CODIGO_TIPO_TRIBUTACAO = 1)";

const char* const kSqlVerificaPauta = R"(SELECT /*PRG#4499*/ PRECO
  FROM ZELTA_VEN.ITEM_PRECO
 WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
   AND PRECO > 0)";

const char* const kSqlVerificaReducao = R"(SELECT /*PRG#4499*/ G.REDUCAO, G.ALIQUOTA
  FROM ZELTA_VEN.ITEM_GRUPO_ICMS G, ZELTA_VEN.PRODUTO P, ZELTA_VEN.PEDIDO PE, ZELTA_FIN.CLIENTE C, ZELTA_MAT.ESTADO E
 WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND PE.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND C.CODIGO_CLIENTE = PE.CODIGO_CLIENTE
   AND E.UF = C.UF
   AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS
   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO
   AND G.DESTINO = E.CODIGO_REGIAO_UF)";

const char* const kSqlFatura = R"(SELECT /*PRG#4500*/ TR.NUMERO_TITULO,
       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO), TR.DATA_VENCIMENTO) DATA_VENCIMENTO,
       TR.VALOR
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR, ZELTA_FIN.ESPECIE_COBRANCA EC
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
   AND NVL(R.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA) = N.SEQUENCIAL_NOTA_SAIDA
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND EC.ID_ESPECIE_COBRANCA(+) = TR.ID_ESPECIE_COBRANCA)";

// Printed with the category's series and species; the unit of work that
// holds the numbering lock commits it.
const char* const kSqlAtualizaNotaC = R"(BEGIN
  UPDATE ZELTA_MAT.NOTA_SAIDA
     SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie, NOTA_SAIDA = :nota
   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;
  UPDATE ZELTA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;
  UPDATE ZELTA_FIN.TITULO_RECEBER
     SET NUMERO_TITULO = TO_CHAR(:nota) || DECODE(INSTR(NUMERO_TITULO, '-'), 0, NULL, SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')))
   WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER
                                         FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                        WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido
                                          AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida);
  UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota WHERE CODIGO_EMPRESA = :empresa;
  UPDATE ZELTA_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = TO_CHAR(:nota)
   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND NVL(DOCUMENTO, '-') <> TO_CHAR(:nota);
END;)";

// Printed, numbered, its order's print date, the order's titles renumbered
// (the part of the old number from its first "-" kept), and the company's
// last number. The unit of work that holds the numbering lock commits it.
const char* const kSqlAtualizaNota = R"(BEGIN
  UPDATE ZELTA_MAT.NOTA_SAIDA
     SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota
   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;
  UPDATE ZELTA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;
  UPDATE ZELTA_FIN.TITULO_RECEBER
     SET NUMERO_TITULO = TO_CHAR(:nota) || DECODE(INSTR(NUMERO_TITULO, '-'), 0, NULL, SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')))
   WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER
                                         FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                        WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido
                                          AND NVL(R.TITULO_ADIANTAMENTO, 0) = 0
                                          AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida);
  UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota WHERE CODIGO_EMPRESA = :empresa;
END;)";

const char* const kSqlAtualizaTitulo = R"(BEGIN
  UPDATE ZELTA_FIN.TITULO_RECEBER
     SET NUMERO_TITULO = TO_CHAR(:nota) || DECODE(INSTR(NUMERO_TITULO, '-'), 0, NULL, SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')))
   WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER
                                         FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                        WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido
                                          AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida);
END;)";

void projeta(print::RDprint& r, int linhas, int colunas, print::TamanhoLPP lpp, print::TamanhoFonte fonte,
             TF_Nota_Faturada* janela) {
    r.TamanhoQteLinhas = linhas;
    r.TamanhoQteColunas = colunas;
    r.TamanhoQteLPP = lpp;
    r.FonteTamanhoPadrao = fonte;
    r.UsaGerenciadorImpr = true;
    r.PortaComunicacao = QStringLiteral("LPT1");
    r.OnCancel = [janela] { janela->RDprintCancel(); };
}

} // namespace

TF_Nota_Faturada::TF_Nota_Faturada(QWidget* owner)
    : TF_EntryGrid2(owner),
      layouts::NotaParaImprimir(DataBaseName()),
      Q_Doc(DataBaseName(), QStringLiteral("Q_Doc")),
      Q_Item(DataBaseName(), QStringLiteral("Q_Item")),
      Q_Tit(DataBaseName(), QStringLiteral("Q_Tit")),
      Q_Atualiza_Titulo(DataBaseName(), QStringLiteral("Q_Atualiza_Titulo")),
      Q_Total(DataBaseName(), QStringLiteral("Q_Total")),
      Q_Peso_Romaneio(DataBaseName(), QStringLiteral("Q_Peso_Romaneio")),
      Q_ItemPedidoLote(DataBaseName(), QStringLiteral("Q_ItemPedidoLote")),
      Q_Distribuido(DataBaseName(), QStringLiteral("Q_Distribuido")),
      Q_VerificaBExcluir(DataBaseName(), QStringLiteral("Q_VerificaBExcluir")),
      Q_Romaneio(DataBaseName(), QStringLiteral("Q_Romaneio")),
      Q_VerificaFreteCTRC(DataBaseName(), QStringLiteral("Q_VerificaFreteCTRC")),
      Q_Impressao_Duplicata_MetodoC(DataBaseName(), QStringLiteral("Q_Impressao_Duplicata_MetodoC")),
      Q_Nota_Farinha(DataBaseName(), QStringLiteral("Q_Nota_Farinha")),
      Q_Duplicata_Marchant(DataBaseName(), QStringLiteral("Q_Duplicata_Marchant")) {
    projeta(RDprint, 72, 170, print::Seis, print::S20cpp, this);
    projeta(RDprint1, 64, 80, print::Oito, print::S17cpp, this);
    projeta(RDprint2, 66, 80, print::Seis, print::S12cpp, this);
    projeta(RDprint3, 66, 80, print::Seis, print::S12cpp, this);
    projeta(RDprint4, 66, 80, print::Seis, print::S10cpp, this);
    projeta(RDPrintDup, 36, 80, print::Seis, print::S10cpp, this);
    Q_Impressao_Duplicata_MetodoC.sql().setText(QString::fromUtf8(notafaturada::kSqlImpressaoDuplicataMetodoC));
    Q_Imprime_Nota.sql().setText(QString::fromUtf8(kSqlImprimeNota));
    sql_impressao = Q_Imprime_Nota.sql().text();
    Q_Parametros.sql().setText(QStringLiteral("SELECT /*PRG#4493*/ * FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_Atualiza_Nota.sql().setText(QString::fromUtf8(kSqlAtualizaNota));
    Q_Atualiza_Titulo.sql().setText(QString::fromUtf8(kSqlAtualizaTitulo));
    Q_Atualiza_NotaC.sql().setText(QString::fromUtf8(kSqlAtualizaNotaC));
    Q_Item_Nota_Frig.sql().setText(QString::fromUtf8(kSqlItemNotaFrig));
    Q_ObservacaoMarchant.sql().setText(sqlObservacaoGrupo(145, "/*PRG#4494*/"));
    Q_Observacao_MetodoC.sql().setText(sqlObservacaoGrupo(450, "/*PRG#4494*/"));
    Q_Frete.sql().setText(QString::fromUtf8(kSqlFrete));
    Q_Resumo.sql().setText(QString::fromUtf8(kSqlResumo));
    Q_VerificaPauta.sql().setText(QString::fromUtf8(kSqlVerificaPauta));
    Q_VerificaReducao.sql().setText(QString::fromUtf8(kSqlVerificaReducao));
    Q_Fatura.sql().setText(QString::fromUtf8(kSqlFatura));
    PreparaConsultasLayouts();
    montaTela();
    // While this list exists a title added for one of its invoices keeps billing's company data.
    RegistraNotaFaturadaAberta(this);
    fireCreate();
}

TF_Nota_Faturada::~TF_Nota_Faturada() {
    if (F_Nota_Faturada == this)
        F_Nota_Faturada = nullptr;
}

void TF_Nota_Faturada::RDprintCancel() { zelta::abort(); }

QString TF_Nota_Faturada::RetRec(const QString& texto, int largura) const {
    return texto.size() >= largura ? texto : QString(largura - texto.size(), u' ') + texto;
}

QString TF_Nota_Faturada::RetZero(const QString& texto, int largura) const {
    return texto.size() >= largura ? texto : QString(largura - texto.size(), u'0') + texto;
}

QString TF_Nota_Faturada::RetSpace(const QString& texto, int largura) const {
    if (largura <= 0) return QString();
    return texto.size() >= largura ? texto.left(largura) : texto + QString(largura - texto.size(), u' ');
}

void TF_Nota_Faturada::pula_linha() {
    if (!F.isOpen() || !F.isWritable())
        throw Exception(QStringLiteral("Erro de E/S: o arquivo de impressão não está aberto para gravação."));
    for (int i = 0; i < num; ++i)
        if (F.write("\r\n", 2) != 2)
            throw Exception(QStringLiteral("Erro de E/S ao gravar o arquivo de impressão: ") + F.errorString());
}

} // namespace zelta
