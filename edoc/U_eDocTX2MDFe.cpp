/*
 * Turns one stored manifest into a list of TX2 lines and keeps a copy of the text in the database.
 * The constructor loads a fixed SQL text into each query object; gerarTX2MDFe opens the header
 * query, takes the access key from it, writes the header, and then passes the group queries one by
 * one to escreveGrupo with a shared list of bind values. Nested groups are written from inside the
 * outer row, using a key read from it, so the outer query has to stay open meanwhile. The queries
 * are members reused by each run, so one run on an object must end before another begins. The text
 * is stored only after the last group has been written.
 */
#include "edoc/U_eDocTX2MDFe.h"

#include "edoc/TextoSecreto.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/Exception.h"

#include <QScopeGuard>

// The MDF-e record: the header and fourteen groups, each group its opening
// line, one field line per non-null column but the last, and its closing
// line, repeated per row. Numbers leave the database already as text with "."
// for decimals, the way the layout writes them.

#include <QDateTime>
#include <cstdlib>

namespace zelta {

namespace {

// Each alias is the field name that reaches the output, and a null column writes no line, which is
// why optional values are built as CASE without ELSE: a total of zero CT-e leaves qCTe_69 out. The
// date is tested for null because Oracle joins null as empty text, and the field would otherwise
// hold the bare offset. A null or zero weight is sent as 0.0001. TRANSLATE strips dashes, dots and
// blanks, so "12345-678" becomes "12345678"; its leading '0' keeps the third argument from being
// empty, which would make Oracle return null. The join to PARAMETROS is not outer: a company
// without a row there yields no header.
const char* const kTagsMDFe = R"SQL(SELECT '3.00' versao_2,
       'MDFe' || V.CHAVE_ACESSO id_3,
       LPAD(V.EMITENTE_UF_CODIGO_IBGE, 2, '0') cUF_5,
       V.TIPO_AMBIENTE tpAmb_6,
       V.TIPO_EMITENTE tpEmit_7,
       DECODE(V.TIPO_TRANSPORTADOR, 'ETC', 1, 'TAC', 2, 'CTC', 3) tpTransp_20,
       LPAD(V.MODELO_CODIGO_DOCUMENTO, 2, '0') mod_8,
       V.SERIE serie_9,
       V.NUMERO_MDFE nMDF_10,
       LPAD(V.ID_MDFE, 8, '0') cMDF_11,
       V.CHAVE_ACESSO_DIGITO cDV_12,
       V.MODALIDADE_TRANSPORTE modal_13,
       CASE WHEN V.DATA_EMISSAO IS NOT NULL THEN TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD"T"HH24:MI:SS') || :FUSO_SESSAO END dhEmi_14,
       V.FORMA_EMISSAO tpEmis_15,
       V.PROCESSO_EMISSAO procEmi_16,
       V.PROCESSO_EMISSAO_VERSAO verProc_17,
       V.UF_CARREGAMENTO_INICIAL UFIni_18,
       V.UF_DESCARREGAMENTO_FINAL UFFim_19,
       V.EMITENTE_CNPJ CNPJ_26,
       V.EMITENTE_INSCRICAO_ESTADUAL IE_27,
       V.EMITENTE_RAZAO_SOCIAL xNome_28,
       V.EMITENTE_NOME_FANTASIA xFant_29,
       V.EMITENTE_ENDERECO xLgr_31,
       V.EMITENTE_ENDERECO_NUMERO nro_32,
       V.EMITENTE_COMPLEMENTO xCpl_33,
       V.EMITENTE_BAIRRO xBairro_34,
       LPAD(V.EMITENTE_MUNICIPIO_CODIGO, 7, '0') cMun_35,
       V.EMITENTE_MUNICIPIO_NOME xMun_36,
       TRANSLATE(V.EMITENTE_CEP, '0-. ', '0') CEP_37,
       V.EMITENTE_UF UF_38,
       V.EMITENTE_FONE fone_39,
       V.EMITENTE_EMAIL email_40,
       V.PROCESSO_EMISSAO_VERSAO versaoModal_42,
       CASE WHEN NVL(V.TOTAL_QUANTIDADE_CTE, 0) <> 0 THEN REPLACE(TO_CHAR(V.TOTAL_QUANTIDADE_CTE), ',', '.') END qCTe_69,
       CASE WHEN NVL(V.TOTAL_QUANTIDADE_CT, 0) <> 0 THEN REPLACE(TO_CHAR(V.TOTAL_QUANTIDADE_CT), ',', '.') END qCT_70,
       CASE WHEN NVL(V.TOTAL_QUANTIDADE_NFE, 0) <> 0 THEN REPLACE(TO_CHAR(V.TOTAL_QUANTIDADE_NFE), ',', '.') END qNFe_71,
       CASE WHEN NVL(V.TOTAL_QUANTIDADE_NF, 0) <> 0 THEN REPLACE(TO_CHAR(V.TOTAL_QUANTIDADE_NF), ',', '.') END qNF_72,
       REPLACE(TO_CHAR(V.TOTAL_VALOR_MERCADORIA_TRANSP, 'fm999999990.00'), ',', '.') vCarga_73,
       V.TOTAL_UNIDADE_MEDIDA_CARGA cUnid_74,
       TRIM(REPLACE(TO_CHAR(CASE WHEN NVL(V.TOTAL_PESO_BRUTO_CARGA, 0) = 0 THEN 0.0001 ELSE V.TOTAL_PESO_BRUTO_CARGA END, '999999990.0000'), ',', '.')) qCarga_75,
       V.INFORMACAO_FISCO infAdFisco_79,
       V.INFORMACAO_COMPLEMENTAR infCpl_80,
       LPAD(V.TIPO_CARGA, 2, '0') tpCarga_200,
       V.PRODUTO_PREDOMINANTE xProd_201,
       V.CEAN cEAN_202,
       TRANSLATE(CF.CODIGO_NCM, '0-. ', '0') NCM_203,
       TRANSLATE(V.CEP_INICIAL, '0-. ', '0') CEP_204,
       TRANSLATE(V.CEP_FINAL, '0-. ', '0') CEP_207,
       P.CNPJ_RESP_TECNICO CNPJ_179,
       P.NOME_RESP_TECNICO XCONTATO_180,
       P.EMAIL_RESP_TECNICO EMAIL_181,
       P.FONE_RESP_TECNICO FONE_182,
       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN P.ID_CSRT_RESP_TECNICO END idCSRT_183,
       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :hashCSRT END hashCSRT_184,
       V.ID_MDFE
  FROM ZELTA_FIS.V_MDFE V, ZELTA_FIS.CLASSIFICACAO_FISCAL CF, ZELTA_NFE.PARAMETROS P, ZELTA_MAT.ESTADO ES
 WHERE CF.ID_CLASSIFICACAO_FISCAL(+) = V.ID_CLASSIFICACAO_FISCAL
   AND P.CODIGO_EMPRESA = V.CODIGO_EMPRESA
   AND ES.UF(+) = V.EMITENTE_UF
   AND V.ID_MDFE = :ID_MDFE)SQL";

// Grouping reduces repeated rows with the same code and name to a single group. The constant CHAVE
// exists only to occupy the last position, which is never written; without it the municipality
// name would be dropped from the output.
const char* const kMunicipioCarregamento = R"SQL(SELECT LPAD(L.MUNICIPIO_CODIGO, 7, '0') cMunCarrega_21,
       SUBSTR(L.MUNICIPIO_NOME, 1, 60) xMunCarrega_22,
       0 CHAVE
  FROM ZELTA_FIS.MDFE_LOCAL_CARREGAMENTO L
 WHERE L.ID_MDFE = :ID_MDFE
 GROUP BY L.MUNICIPIO_CODIGO, L.MUNICIPIO_NOME
 ORDER BY L.MUNICIPIO_CODIGO)SQL";

// The row key does double duty here: it sorts the states and fills the unwritten last position.
const char* const kPercurso = R"SQL(SELECT U.UF UFPer_24, U.ID_MDFE_UF_PERCURSO
  FROM ZELTA_FIS.MDFE_UF_PERCURSO U
 WHERE U.ID_MDFE = :ID_MDFE
 ORDER BY U.ID_MDFE_UF_PERCURSO)SQL";

// One row per IBGE code, however many documents or city rows share it; MAX picks one name when the
// descriptions differ. The code is selected twice, first as the written field and then as CODIGO,
// which gerarTX2MDFe reads to find the documents of that municipality. Documents with no matching
// city drop out through the inner join.
const char* const kMunicipioDescarga = R"SQL(SELECT C.CODIGO_MUNICIPIO_IBGE cMunDescarga_46,
       MAX(C.DESCRICAO) xMunDescarga_47,
       C.CODIGO_MUNICIPIO_IBGE CODIGO
  FROM ZELTA_FIS.MDFE_DOCUMENTO D, ZELTA_FIN.CIDADE C
 WHERE C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID
   AND D.ID_MDFE = :ID_MDFE
 GROUP BY C.CODIGO_MUNICIPIO_IBGE
 ORDER BY C.CODIGO_MUNICIPIO_IBGE)SQL";

// The documents of one unloading municipality and one kind.
QString documentosDoMunicipio(const QString& colunas, const QString& tabelas, const QString& juncao, int tipo) {
    // The fragments are pasted in as they come, so `tabelas` must start with a comma and `juncao`
    // must bring its own AND and a closing newline; both may be empty. The document key is added
    // after `colunas` so that the last requested field is not the one left unwritten. The filter
    // is on the IBGE code and not on the city id, matching the grouping of kMunicipioDescarga, so
    // documents of two city rows with one code land in the same group.
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(", D.ID_MDFE_DOCUMENTO\n"
           "  FROM ZELTA_FIS.MDFE_DOCUMENTO D, ZELTA_FIN.CIDADE C") + tabelas + QStringLiteral("\n"
           " WHERE C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID\n") + juncao + QStringLiteral(
           "   AND C.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE\n"
           "   AND D.MODELO_TIPO = ") + QString::number(tipo) + QStringLiteral("\n"
           "   AND D.ID_MDFE = :ID_MDFE\n"
           " ORDER BY D.ID_MDFE_DOCUMENTO");
}

const char* const kLacre = R"SQL(SELECT L.LACRE nLacre_77, L.ID_MDFE_LACRE
  FROM ZELTA_FIS.MDFE_LACRE L
 WHERE L.ID_MDFE = :ID_MDFE
 ORDER BY L.ID_MDFE_LACRE)SQL";

// The owner fields are filled only when the vehicle is flagged as belonging to someone else, and
// the owner type then selects CPF for 'F' or CNPJ for 'J', so the two never appear together. The
// toll subquery needs MAX because a manifest can have several vouchers and a scalar subquery
// returning two rows is an error; with no voucher it gives null and the field is omitted.
const char* const kModalRodoviario = R"SQL(SELECT LPAD(V.RNTRC, 8, '0') RNTRC_rodo_2,
       V.VEICULO1_CODIGO cInt_rodo_5,
       V.VEICULO1_PLACA placa_rodo_6,
       V.VEICULO1_TARA tara_rodo_7,
       V.VEICULO1_CAPACIDADEKG capKG_rodo_8,
       V.VEICULO1_CAPACIDADEM3 capM3_rodo_9,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO1_PROPRIETARIO_TIPO = 'F' THEN V.VEICULO1_PROPRIETARIO_CPF_CNPJ END CPF_rodo_28,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO1_PROPRIETARIO_TIPO = 'J' THEN V.VEICULO1_PROPRIETARIO_CPF_CNPJ END CNPJ_rodo_29,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN LPAD(V.VEICULO1_PROPRIETARIO_RNTC, 8, '0') END RNTRC_rodo_11,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_NOME END xNome_rodo_30,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_IE END IE_rodo_31,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_UF END UF_rodo_32,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN '2' END tpProp_33,
       V.VEICULO1_TIPO_RODADO tpRod_rodo_34,
       V.VEICULO1_TIPO_CARROCERIA tpCar_rodo_35,
       V.VEICULO1_UF UF_rodo_36,
       CASE WHEN :NT_2021_001 = 1 THEN (SELECT LPAD(MAX(VP.COMBINACAO_VEICULAR), 2, '0')
                                          FROM ZELTA_FIS.MDFE_VALE_PEDAGIO VP
                                         WHERE VP.ID_MDFE = V.ID_MDFE) END CATEGCOMBVEIC_RODO_213,
       V.ID_MDFE
  FROM ZELTA_FIS.V_MDFE V
 WHERE V.ID_MDFE = :ID_MDFE)SQL";

// Only rows with both the registration and the responsible CNPJ count. kContratante repeats this
// same test to decide whether the contracting party is written, so a change to the condition here
// has to be made there too.
const char* const kCiot = R"SQL(SELECT LPAD(C.REGISTRO_CIOT, 12, '0') CIOT_rodo_3,
       C.CNPJ_RESPONSAVEL_CIOT CNPJ_rodo_161,
       C.ID_MDFE_CIOT
  FROM ZELTA_FIS.MDFE_CIOT C
 WHERE C.ID_MDFE = :ID_MDFE
   AND C.REGISTRO_CIOT IS NOT NULL
   AND C.CNPJ_RESPONSAVEL_CIOT IS NOT NULL
 ORDER BY C.ID_MDFE_CIOT)SQL";

const char* const kCondutor = R"SQL(SELECT M.NOME xNome_rodo_13, M.CPF CPF_rodo_14, M.ID_MDFE_MOTORISTA
  FROM ZELTA_FIS.MDFE_MOTORISTA M
 WHERE M.ID_MDFE = :ID_MDFE
 ORDER BY M.ID_MDFE_MOTORISTA)SQL";

// One select per trailer n, present when its code is.
QString reboque(int n) {
    // The # stands for the vehicle number throughout the template, including the final "# ORDEM",
    // which becomes a literal such as "2 ORDEM". That literal is the fifteenth column: it sorts
    // the trailers and takes the unwritten last position. Columns must stay in the same number and
    // order, since the constructor joins three copies with UNION ALL and sorts by position 15.
    QString s = QStringLiteral(
        "SELECT V.VEICULO#_CODIGO cInt_rodo_16, V.VEICULO#_PLACA placa_rodo_17, V.VEICULO#_TARA tara_rodo_18,\n"
        "       V.VEICULO#_CAPACIDADEKG capKG_rodo_19, V.VEICULO#_CAPACIDADEM3 capM3_rodo_20,\n"
        "       CASE WHEN NVL(V.VEICULO#_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO#_PROPRIETARIO_TIPO = 'F' THEN V.VEICULO#_PROPRIETARIO_CPF_CNPJ END CPF_rodo_37,\n"
        "       CASE WHEN NVL(V.VEICULO#_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO#_PROPRIETARIO_TIPO = 'J' THEN V.VEICULO#_PROPRIETARIO_CPF_CNPJ END CNPJ_rodo_38,\n"
        "       CASE WHEN NVL(V.VEICULO#_OUTRO_PROPRIETARIO, 0) <> 0 THEN LPAD(V.VEICULO#_PROPRIETARIO_RNTC, 8, '0') END RNTRC_rodo_22,\n"
        "       CASE WHEN NVL(V.VEICULO#_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO#_PROPRIETARIO_NOME END xNome_rodo_39,\n"
        "       CASE WHEN NVL(V.VEICULO#_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO#_PROPRIETARIO_IE END IE_rodo_40,\n"
        "       CASE WHEN NVL(V.VEICULO#_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO#_PROPRIETARIO_UF END UF_rodo_41,\n"
        "       CASE WHEN NVL(V.VEICULO#_OUTRO_PROPRIETARIO, 0) <> 0 THEN '2' END tpProp_42,\n"
        "       V.VEICULO#_TIPO_CARROCERIA tpCar_rodo_43, V.VEICULO#_UF UF_rodo_44, # ORDEM\n"
        "  FROM ZELTA_FIS.V_MDFE V\n"
        " WHERE V.ID_MDFE = :ID_MDFE AND V.VEICULO#_CODIGO IS NOT NULL");
    // With n = 3, V.VEICULO#_PLACA becomes V.VEICULO3_PLACA. Every # is replaced, so the template
    // cannot carry one for any other purpose.
    return s.replace(u'#', QString::number(n));
}

// The fm prefix removes the padding blanks TO_CHAR would put before the number, so 1234.5 is
// written as "1234.50". The voucher type is null, and so left out, until its technical note is in
// force.
const char* const kValePedagio = R"SQL(SELECT VP.VALE_PEDAGIO_FORNECEDOR_CNPJ CNPJForn_rodo_25,
       VP.VALE_PEDAGIO_RESPONSAVEL_CNPJ CNPJPg_rodo_26,
       VP.VALE_PEDAGIO_NUM_COMPROVANTE nCompra_rodo_27,
       REPLACE(TO_CHAR(VP.VALOR, 'fm999999990.00'), ',', '.') vValePed_rodo_71,
       CASE WHEN :NT_2021_001 = 1 THEN VP.TIPO END tpValePed_rodo_212,
       VP.ID_MDFE_VALE_PEDAGIO
  FROM ZELTA_FIS.MDFE_VALE_PEDAGIO VP
 WHERE VP.ID_MDFE = :ID_MDFE
 ORDER BY VP.ID_MDFE_VALE_PEDAGIO)SQL";

// The contracting party goes only when neither a complete CIOT nor a toll voucher does.
const char* const kContratante = R"SQL(SELECT C.CPF_CONTRATANTE CPF_rodo_172,
       C.CNPJ_CONTRATANTE CNPJ_rodo_173,
       C.NOME_CONTRATANTE xNome_210,
       C.ID_ESTRANGEIRO idEstrangeiro_211,
       CASE WHEN :NT_2022_001 = 1 THEN C.NUMERO_CONTRATO END NroContrato_219,
       CASE WHEN :NT_2022_001 = 1 THEN REPLACE(TO_CHAR(C.VALOR_GLOBAL_CONTRATO, 'FM99999999990.00'), ',', '.') END vContratoGlobal_220,
       C.ID_MDFE_CONTRATANTE
  FROM ZELTA_FIS.MDFE_CONTRATANTE C
 WHERE C.ID_MDFE = :ID_MDFE
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.MDFE_CIOT CI
                    WHERE CI.ID_MDFE = C.ID_MDFE
                      AND CI.REGISTRO_CIOT IS NOT NULL AND CI.CNPJ_RESPONSAVEL_CIOT IS NOT NULL)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.MDFE_VALE_PEDAGIO VP WHERE VP.ID_MDFE = C.ID_MDFE)
 ORDER BY C.ID_MDFE_CONTRATANTE)SQL";

// Responsible codes 4 and 5 are sent as 1 and 2, and any other value passes through unchanged.
// ID_MDFE_SEGURO has to remain selected although it is not written, because gerarTX2MDFe reads it
// to fetch the endorsements of each policy.
const char* const kSeguro = R"SQL(SELECT DECODE(S.RESPONSAVEL_SEGURO, 4, 1, 5, 2, S.RESPONSAVEL_SEGURO) respSeg_153,
       S.CNPJ_RESPONSAVEL CNPJ_154,
       S.NOME_SEGURADORA xSeg_156,
       S.CNPJ_SEGURADORA CNPJ_157,
       S.NUMERO_APOLICE nApol_158,
       S.ID_MDFE_SEGURO
  FROM ZELTA_FIS.MDFE_SEGURO S
 WHERE S.ID_MDFE = :ID_MDFE
 ORDER BY S.ID_MDFE_SEGURO)SQL";

// In Oracle TRIM turns an all-blank number into null, so its length compares as unknown and the
// row is rejected, just as for a null number. Without the filter a null number would produce an
// opening and a closing line with nothing between them.
const char* const kAverbacao = R"SQL(SELECT A.NUMERO_AVERBACAO nAver_159, A.ID_MDFE_SEGURO_AVERBACAO
  FROM ZELTA_FIS.MDFE_SEGURO_AVERBACAO A
 WHERE A.ID_MDFE_SEGURO = :ID_MDFE_SEGURO
   AND LENGTH(TRIM(A.NUMERO_AVERBACAO)) > 0
 ORDER BY A.ID_MDFE_SEGURO_AVERBACAO)SQL";

// Once note 2021.001 is in force a PIX key replaces the bank details.
const char* const kInfPag = R"SQL(SELECT E.NOME xnome_185,
       CASE WHEN E.TIPO_ENTIDADE = 'F' THEN E.CPF_CNPJ END CPF_186,
       CASE WHEN E.TIPO_ENTIDADE = 'J' THEN E.CPF_CNPJ END CNPJ_187,
       CASE WHEN E.TIPO_ENTIDADE = 'E' THEN E.CPF_CNPJ END idEstrangeiro_188,
       REPLACE(TO_CHAR(NVL(PF.VALOR_CONTRATO, 0), 'FM99999999990.00'), ',', '.') vContrato_189,
       CASE WHEN :NT_2021_001 = 1 AND PF.TRANSPORTE_ALTO_DESEMPENHO = 1 THEN PF.TRANSPORTE_ALTO_DESEMPENHO END indAltoDesemp_214,
       PF.TIPO_PAGAMENTO indPag_190,
       CASE WHEN :NT_2021_001 = 1 THEN PF.CHAVE_PIX END PIX_215,
       CASE WHEN NOT (:NT_2021_001 = 1 AND PF.CHAVE_PIX IS NOT NULL) THEN LPAD(PF.CODIGO_BANCO, 3, '0') END codBanco_191,
       CASE WHEN NOT (:NT_2021_001 = 1 AND PF.CHAVE_PIX IS NOT NULL) THEN PF.AGENCIA || PF.DIGITO_AGENCIA END codAgencia_192,
       CASE WHEN NOT (:NT_2021_001 = 1 AND PF.CHAVE_PIX IS NOT NULL) THEN PF.CNPJ_EPEF END CNPJIPEF_193,
       CASE WHEN :NT_2021_002 = 1 AND NVL(PF.TIPO_PAGAMENTO, 0) = 1
            THEN REPLACE(TO_CHAR(NVL(PF.VALOR_ADIANTAMENTO, 0), 'FM99999999990.00'), ',', '.') END vAdiant_216,
       CASE WHEN :NT_2022_001 = 1 AND NVL(PF.PERMITE_ANTECIPAR_ADIANTAMENTO, 0) > 0 THEN PF.PERMITE_ANTECIPAR_ADIANTAMENTO END indAntecipaAdiant_217,
       CASE WHEN :NT_2022_001 = 1 THEN NVL(PF.ANTECIPACAO_PARCELA, 0) END tpAntecip_218,
       PF.ID_MDFE_PAGAMENTO_FRETE
  FROM ZELTA_FIS.MDFE_PAGAMENTO_FRETE PF, ZELTA_FIS.MDFE M, ZELTA_VEN.ENTIDADE E
 WHERE M.ID_MDFE = PF.ID_MDFE
   AND E.ID_ENTIDADE(+) = PF.ID_RESPONSAVEL_PAGAMENTO
   AND PF.ID_MDFE = :ID_MDFE
 ORDER BY PF.ID_MDFE_PAGAMENTO_FRETE)SQL";

// Types absent from V_TIPO_COMPONENTE_FRETE are not written. The order is by payment first and
// component second, so the components of one payment stay together.
const char* const kComp = R"SQL(SELECT LPAD(C.TIPO_COMPONENTE, 2, '0') tpComp_194,
       REPLACE(TO_CHAR(C.VALOR_COMPONENTE, 'FM99999999990.00'), ',', '.') vComp_195,
       SUBSTR(C.DESCRICAO, 1, 60) xComp_196,
       C.ID_MDFE_COMPONENTES_PAG_FRETE
  FROM ZELTA_FIS.MDFE_COMPONENTES_PAG_FRETE C, ZELTA_FIS.MDFE_PAGAMENTO_FRETE PF
 WHERE PF.ID_MDFE_PAGAMENTO_FRETE = C.ID_MDFE_PAGAMENTO_FRETE
   AND PF.ID_MDFE = :ID_MDFE
   AND C.TIPO_COMPONENTE IN (SELECT T.TIPO_COMPONENTE FROM ZELTA_FIS.V_TIPO_COMPONENTE_FRETE T)
 ORDER BY PF.ID_MDFE_PAGAMENTO_FRETE, C.ID_MDFE_COMPONENTES_PAG_FRETE)SQL";

// ROWNUM is taken outside the sorted subselect on purpose: on the same level as ORDER BY it would
// be assigned before sorting, and the numbers would not follow the due dates. Three instalments
// come out as 001, 002 and 003, earliest first, with the key settling equal dates. Only payments
// of type 1 contribute rows.
const char* const kInfPrazo = R"SQL(SELECT LPAD(ROWNUM, 3, '0') nParcela_197, X.dVenc_198, X.vParcela_199, X.ID_PRAZO
  FROM (SELECT TO_CHAR(PP.DATA_VENCIMENTO, 'YYYY-MM-DD') dVenc_198,
               REPLACE(TO_CHAR(PP.VALOR_CONTRATO, 'FM99999999990.00'), ',', '.') vParcela_199,
               PP.ID_MDFE_PAGAMENTO_PRAZO ID_PRAZO
          FROM ZELTA_FIS.MDFE_PAGAMENTO_PRAZO PP, ZELTA_FIS.MDFE_PAGAMENTO_FRETE PF
         WHERE PF.ID_MDFE_PAGAMENTO_FRETE = PP.ID_MDFE_PAGAMENTO_FRETE
           AND NVL(PF.TIPO_PAGAMENTO, 0) = 1
           AND PF.ID_MDFE = :ID_MDFE
         ORDER BY PP.DATA_VENCIMENTO, PP.ID_MDFE_PAGAMENTO_PRAZO) X)SQL";

// Assigns the binds the statement has; the groups share one set of values.
void atribui(db::Query& q, const QList<QPair<QString, QVariant>>& valores) {
    // The shared list usually holds more values than a statement uses: kLacre has only :ID_MDFE,
    // so the note switches are skipped for it. The reverse case is silent here, as a bind missing
    // from the list is simply not set by this function.
    for (const auto& [nome, valor] : valores)
        if (db::Parameter* p = q.findParam(nome)) p->setValue(valor);
}

// Writes one group per row of the query: opening line, fields, `dentro` of
// the row (nested groups), closing line. The query is closed afterwards,
// also when it fails.
void escreveGrupo(QStringList& linhas, db::Query& q, const QList<QPair<QString, QVariant>>& valores,
                  const QString& abre, const QString& fecha, const std::function<void()>& dentro = {}) {
    // Nested queries come through here once per outer row, so the previous result is closed before
    // the new values are bound.
    q.close();
    // The guard closes the query on an exception as well, but lines already appended are not taken
    // back: a failure in the middle of a row leaves its opening line without the closing one.
    auto fechaConsulta = qScopeGuard([&q] { q.close(); });
    atribui(q, valores);
    q.open();
    // A query without rows appends nothing, not even the opening and closing lines.
    for (q.first(); !q.eof(); q.next()) {
        linhas << abre;
        escreverCamposTX2(linhas, q);
        // Runs while `q` still stands on the current row, so the callback can read its fields. It
        // must work with other query objects, because calling escreveGrupo on `q` again would
        // close the loop's own cursor.
        if (dentro) dentro();
        linhas << fecha;
    }
}

} // namespace

// The sign is handled apart from the digits so that the division and remainder work on a positive
// number: -12600 seconds gives 210 minutes, hence 3 and 30, and the text "-03:30". An offset of
// zero yields "+00:00". The value is that of the current moment, so in a zone with daylight saving
// it changes with the season.
QString fusoHorarioSessao() {
    const int segundos = QDateTime::currentDateTime().offsetFromUtc();
    const int minutos = std::abs(segundos) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(segundos < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// The database name is also kept for the work done outside the member queries: the hash lookup and
// the query that gravarTX2MDFe creates for itself.
TDataModule_TX2MDFe::TDataModule_TX2MDFe(const QString& databaseName)
    : Q_TagsMDFe(databaseName, QStringLiteral("Q_TagsMDFe")),
      Q_TagsMDFeMunicipioCarregamento(databaseName, QStringLiteral("Q_TagsMDFeMunicipioCarregamento")),
      Q_TagsMDFePercurso(databaseName, QStringLiteral("Q_TagsMDFePercurso")),
      Q_TagsMunicipioDescarga(databaseName, QStringLiteral("Q_TagsMunicipioDescarga")),
      Q_TagsMDFeCTe(databaseName, QStringLiteral("Q_TagsMDFeCTe")),
      Q_TagsMDFeCT(databaseName, QStringLiteral("Q_TagsMDFeCT")),
      Q_TagsMDFeNFe(databaseName, QStringLiteral("Q_TagsMDFeNFe")),
      Q_TagsMDFeNF(databaseName, QStringLiteral("Q_TagsMDFeNF")),
      Q_TagsMDFeLacre(databaseName, QStringLiteral("Q_TagsMDFeLacre")),
      Q_TagsMDFeModalRodoviario(databaseName, QStringLiteral("Q_TagsMDFeModalRodoviario")),
      Q_TagsMDFeCiotRodoviario(databaseName, QStringLiteral("Q_TagsMDFeCiotRodoviario")),
      Q_TagsMDFeCondutor(databaseName, QStringLiteral("Q_TagsMDFeCondutor")),
      Q_TagsMDFeReboque(databaseName, QStringLiteral("Q_TagsMDFeReboque")),
      Q_TagsMDFeValePedagio(databaseName, QStringLiteral("Q_TagsMDFeValePedagio")),
      Q_TagsMDFeContratante(databaseName, QStringLiteral("Q_TagsMDFeContratante")),
      Q_TagsMDFeSeguro(databaseName, QStringLiteral("Q_TagsMDFeSeguro")),
      Q_TagsMDFeAverbacao(databaseName, QStringLiteral("Q_TagsMDFeAverbacao")),
      Q_TagsMDFeInfPag(databaseName, QStringLiteral("Q_TagsMDFeInfPag")),
      Q_TagsMDFeComp(databaseName, QStringLiteral("Q_TagsMDFeComp")),
      Q_TagsMDFeInfPrazo(databaseName, QStringLiteral("Q_TagsMDFeInfPrazo")),
      databaseName_(databaseName) {
    Q_TagsMDFe.sql().setText(QString::fromUtf8(kTagsMDFe));
    Q_TagsMDFeMunicipioCarregamento.sql().setText(QString::fromUtf8(kMunicipioCarregamento));
    Q_TagsMDFePercurso.sql().setText(QString::fromUtf8(kPercurso));
    Q_TagsMunicipioDescarga.sql().setText(QString::fromUtf8(kMunicipioDescarga));
    // The outer join keeps documents that have no CT-e row in this database; NVL then falls back
    // from the CT-e's own key to the one recorded on the document. The final number selects the
    // document kind: 1 here, then 2, 3 and 4 for the three queries that follow.
    Q_TagsMDFeCTe.sql().setText(documentosDoMunicipio(
        QStringLiteral("NVL(CT.CHAVE_ACESSO, D.CHAVE_ACESSO) chCTe_49"), QStringLiteral(", ZELTA_FIS.CTE CT"),
        QStringLiteral("   AND CT.ID_CTE(+) = D.ID_CTE\n"), 1));
    Q_TagsMDFeCT.sql().setText(documentosDoMunicipio(
        QStringLiteral("D.NUMERO_DOCUMENTO nCT_52, D.SERIE serie_53, TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_55, "
                       "D.VALOR_TOTAL_CARGA vCarga_56"),
        QString(), QString(), 2));
    // Same fallback for the key as in the CT-e query. The second field is computed only for
    // invoices whose emission form is 5; for the others it is null and writes no line.
    Q_TagsMDFeNFe.sql().setText(documentosDoMunicipio(
        QStringLiteral("NVL(NF.CHAVE_ACESSO, D.CHAVE_ACESSO) chNFe_58, "
                       "CASE WHEN NF.FORMA_EMISSAO = 5 THEN ZELTA_NFE.CHAVE_ACESSO_CONTINGENCIA(NF.ID_NOTA_FISCAL) END SegCodBarra_59"),
        QStringLiteral(", ZELTA_NFE.NOTA_FISCAL NF"), QStringLiteral("   AND NF.ID_NOTA_FISCAL(+) = D.ID_NOTA_FISCAL\n"), 3));
    Q_TagsMDFeNF.sql().setText(documentosDoMunicipio(
        QStringLiteral("D.EMITENTE_CNPJ CNPJ_61, C.UF UF_62, D.NUMERO_DOCUMENTO nNF_63, D.SERIE serie_64, "
                       "TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_65, D.VALOR_TOTAL_CARGA vNF_66, D.EMITENTE_PIN_SUFRAMA PIN_67"),
        QString(), QString(), 4));
    Q_TagsMDFeLacre.sql().setText(QString::fromUtf8(kLacre));
    Q_TagsMDFeModalRodoviario.sql().setText(QString::fromUtf8(kModalRodoviario));
    Q_TagsMDFeCiotRodoviario.sql().setText(QString::fromUtf8(kCiot));
    Q_TagsMDFeCondutor.sql().setText(QString::fromUtf8(kCondutor));
    // The sort applies to the joined result, so trailers come out in the order 2, 3, 4, and a
    // vehicle with no code contributes no row. Adding or removing a column in reboque() means
    // changing the 15 as well.
    Q_TagsMDFeReboque.sql().setText(reboque(2) + QStringLiteral("\nUNION ALL\n") + reboque(3) +
                                    QStringLiteral("\nUNION ALL\n") + reboque(4) + QStringLiteral("\n ORDER BY 15"));
    Q_TagsMDFeValePedagio.sql().setText(QString::fromUtf8(kValePedagio));
    Q_TagsMDFeContratante.sql().setText(QString::fromUtf8(kContratante));
    Q_TagsMDFeSeguro.sql().setText(QString::fromUtf8(kSeguro));
    Q_TagsMDFeAverbacao.sql().setText(QString::fromUtf8(kAverbacao));
    // With the 2021.001 switch on and a PIX key present, the bank, agency and IPEF columns turn
    // null together and PIX_215 is written; with the switch off the key is ignored and the bank
    // columns go out. The outer join to ENTIDADE keeps a payment whose responsible party is not
    // found.
    Q_TagsMDFeInfPag.sql().setText(QString::fromUtf8(kInfPag));
    Q_TagsMDFeComp.sql().setText(QString::fromUtf8(kComp));
    Q_TagsMDFeInfPrazo.sql().setText(QString::fromUtf8(kInfPrazo));
}

// Results are 1 and 0 because the SQL texts compare the binds with 1. Each note is asked for
// separately, so any combination can occur: with only 2021.001 in force the PIX key is written
// while the advance value and the contract number are not.
TNotasTecnicasMDFe TDataModule_TX2MDFe::notasTecnicas(double idMdfe) const {
    TNotasTecnicasMDFe n;
    // Calling an empty std::function would throw, so the unset callback is caught here and the
    // zeros from the struct's defaults are returned.
    if (!notaTecnicaVigente) return n;
    n.NT_2021_001 = notaTecnicaVigente(QStringLiteral("2021.001"), 1.01, idMdfe) ? 1 : 0;
    n.NT_2021_002 = notaTecnicaVigente(QStringLiteral("2021.002"), 1.02, idMdfe) ? 1 : 0;
    n.NT_2022_001 = notaTecnicaVigente(QStringLiteral("2022.001"), 1, idMdfe) ? 1 : 0;
    return n;
}

void TDataModule_TX2MDFe::gerarTX2MDFe(TMDFe& registro, double lote) {
    // Emptied before anything can fail, so an error in the header leaves no lines from an earlier
    // run in the record.
    registro.MDFe = QStringList();
    QStringList& linhas = registro.MDFe;
    const double id = registro.id_mdfe;
    // Obtained before the header opens because the header statement takes it as a bind. An empty
    // hash is bound as null further down, which leaves hashCSRT_184 out of the output.
    const QString hash = hashCSRTMDFe(id, databaseName_);

    Q_TagsMDFe.close();
    auto fechaCabecalho = qScopeGuard([this] { Q_TagsMDFe.close(); });
    // The emission time is the database's clock, so it carries the session's
    // offset, not the issuer state's.
    Q_TagsMDFe.open({{QStringLiteral("ID_MDFE"), id},
                     {QStringLiteral("hashCSRT"), hash.isEmpty() ? QVariant() : QVariant(hash)},
                     {QStringLiteral("FUSO_SESSAO"), fusoHorarioSessao()}});
    // The field holds "MDFe" followed by the key, so mid(4, 44) skips the four letters and takes
    // the 44 digits. When the key is null the field is just "MDFe" and the result is empty, so a
    // missing key and a missing header row both end in the exception below.
    registro.chave_acesso = Q_TagsMDFe.isEmpty() ? QString() : Q_TagsMDFe.fieldByName("ID_3").asString().mid(4, 44);
    if (registro.chave_acesso.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));

    // The lot number arrives as a double and is converted to an integer first: QString::number on
    // the double itself would write 1234567 as "1.23457e+06".
    linhas << QStringLiteral("incluirenviMDFe") << QStringLiteral("idLote=") + QString::number(qint64(lote))
           << QStringLiteral("versao=3.00");
    escreverCamposTX2(linhas, Q_TagsMDFe);
    // The header is closed before the groups begin, so they follow it in the list and are not
    // nested inside it.
    linhas << QStringLiteral("salvarenviMDFe");

    // Evaluated once for the whole manifest, so the groups all work with the same switches and
    // related fields cannot disagree about which notes apply.
    const TNotasTecnicasMDFe nt = notasTecnicas(id);
    const QList<QPair<QString, QVariant>> valores{{QStringLiteral("ID_MDFE"), id},
                                                  {QStringLiteral("NT_2021_001"), nt.NT_2021_001},
                                                  {QStringLiteral("NT_2021_002"), nt.NT_2021_002},
                                                  {QStringLiteral("NT_2022_001"), nt.NT_2022_001}};
    const auto L = [](const char* s) { return QString::fromLatin1(s); };

    escreveGrupo(linhas, Q_TagsMDFeMunicipioCarregamento, valores, L("incluirinfMunCarrega"), L("salvarinfMunCarrega"));
    escreveGrupo(linhas, Q_TagsMDFePercurso, valores, L("incluirinfPercurso"), L("salvarinfPercurso"));
    escreveGrupo(linhas, Q_TagsMunicipioDescarga, valores, L("incluirinfMunDescarga"), L("salvarinfMunDescarga"), [&] {
        // A fresh copy for each municipality; appending to `valores` itself would pile up the
        // codes of earlier rows and pass them on to later groups.
        QList<QPair<QString, QVariant>> doMunicipio = valores;
        doMunicipio.append({QStringLiteral("CODIGO_MUNICIPIO_IBGE"), Q_TagsMunicipioDescarga.fieldByName("CODIGO").value()});
        // Documents go by kind within the municipality, each query limited to the code just bound.
        // A municipality with two NF-e therefore gets its own fields, two infNFe groups and then
        // its closing line, while the kinds it lacks write nothing.
        escreveGrupo(linhas, Q_TagsMDFeCTe, doMunicipio, L("incluirinfCTe"), L("salvarinfCTe"));
        escreveGrupo(linhas, Q_TagsMDFeCT, doMunicipio, L("incluirinfCT"), L("salvarinfCT"));
        escreveGrupo(linhas, Q_TagsMDFeNFe, doMunicipio, L("incluirinfNFe"), L("salvarinfNFe"));
        escreveGrupo(linhas, Q_TagsMDFeNF, doMunicipio, L("incluirinfNF"), L("salvarinfNF"));
    });
    escreveGrupo(linhas, Q_TagsMDFeLacre, valores, L("incluirlacres"), L("salvarlacres"));
    escreveGrupo(linhas, Q_TagsMDFeModalRodoviario, valores, L("incluirRodo"), L("salvarRodo"));
    escreveGrupo(linhas, Q_TagsMDFeCiotRodoviario, valores, L("INCLUIRINFCIOT"), L("SALVARINFCIOT"));
    escreveGrupo(linhas, Q_TagsMDFeCondutor, valores, L("incluircondutor"), L("salvarcondutor"));
    escreveGrupo(linhas, Q_TagsMDFeReboque, valores, L("incluirveicReboque"), L("salvarveicReboque"));
    escreveGrupo(linhas, Q_TagsMDFeValePedagio, valores, L("incluirdisp"), L("salvardisp"));
    escreveGrupo(linhas, Q_TagsMDFeContratante, valores, L("INCLUIRINFCONTRATANTE"), L("SALVARINFCONTRATANTE"));
    escreveGrupo(linhas, Q_TagsMDFeSeguro, valores, L("incluirseg"), L("salvarseg"), [&] {
        QList<QPair<QString, QVariant>> doSeguro = valores;
        // The policy key is read from the row the outer loop stands on, which ties each
        // endorsement to its own insurance and keeps it between that insurance's opening and
        // closing lines.
        doSeguro.append({QStringLiteral("ID_MDFE_SEGURO"), Q_TagsMDFeSeguro.fieldByName("ID_MDFE_SEGURO").value()});
        escreveGrupo(linhas, Q_TagsMDFeAverbacao, doSeguro, L("INCLUIRNAVER"), L("SALVARNAVER"));
    });
    escreveGrupo(linhas, Q_TagsMDFeInfPag, valores, L("incluirinfPag"), L("salvarinfPag"));
    escreveGrupo(linhas, Q_TagsMDFeComp, valores, L("incluirComp"), L("salvarComp"));
    escreveGrupo(linhas, Q_TagsMDFeInfPrazo, valores, L("incluirinfPrazo"), L("salvarinfPrazo"));

    // Closed explicitly so that the header cursor is not still open during the update; the guard
    // above covers the paths that leave early.
    Q_TagsMDFe.close();
    // Reached only when the groups have all succeeded, so a partly written manifest never replaces
    // the stored text.
    gravarTX2MDFe(registro);
}

void TDataModule_TX2MDFe::gravarTX2MDFe(const TMDFe& registro) {
    try {
        // The query is local, so its constructor lies inside the try as well and a failure there
        // is swallowed like one in the update.
        db::Query q(databaseName_);
        // Update and commit travel as one PL/SQL block, so the text is permanent once the call
        // returns. An Oracle commit covers the whole session transaction, including any changes
        // still pending on the same connection. An id that matches no row updates nothing and
        // raises no error.
        q.sql().setText(QStringLiteral("BEGIN\n"
                                       "  UPDATE ZELTA_FIS.MDFE SET ARQUIVO_TX2 = :TX2 WHERE ID_MDFE = :ID_MDFE;\n"
                                       "  COMMIT;\n"
                                       "END;"));
        q.paramByName(QStringLiteral("TX2")).setValue(textoTX2(registro.MDFe));
        q.paramByName(QStringLiteral("ID_MDFE")).setValue(registro.id_mdfe);
        q.execSql();
    } catch (const std::exception&) {
        // The stored text is a copy for reference; the send goes on without it.
    }
}

double proximoLoteMDFe() { return ProximoValorSequence(QStringLiteral("zelta_fis.sq_mdfe_numero_lote")); }

QString hashCSRTMDFe(double idMdfe, const QString& databaseName) {
    // The switch is tested in the WHERE clause, so a company that does not send the hash yields no
    // row. kTagsMDFe applies the same test to idCSRT_183 and hashCSRT_184; the two conditions must
    // stay equal, or the header could carry the identifier without its hash.
    return hashCSRTDocumento(QStringLiteral("SELECT M.CHAVE_ACESSO, P.CSRT_RESP_TECNICO\n"
                                            "  FROM ZELTA_FIS.MDFE M, ZELTA_NFE.PARAMETROS P\n"
                                            " WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA\n"
                                            "   AND NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1\n"
                                            "   AND M.ID_MDFE = :ID_MDFE"),
                             QStringLiteral("ID_MDFE"), idMdfe, databaseName);
}

} // namespace zelta
