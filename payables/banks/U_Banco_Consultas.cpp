// The bank registry's statements. The bank's insert and update are built from
// the two column lists, so the list, the insert and the update never disagree.
#include "payables/banks/U_Banco_p.h"

namespace zelta::bancos {

const QStringList& ColunasGravadas() {
    static const QStringList colunas{
        // identification and electronic payment
        QStringLiteral("CODIGO_BANCO"), QStringLiteral("NOME"), QStringLiteral("HOME_PAGE"),
        QStringLiteral("BANCO_CORRESPONDENTE"), QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO"),
        QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO"), QStringLiteral("LEIAUTE_PAGFOR"), QStringLiteral("CODIGO_ISPB"),
        QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR"),
        QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"),
        // cheque layout
        QStringLiteral("QUANTIDADE_CHEQUES"), QStringLiteral("QUANTIDADE_LINHAS"), QStringLiteral("LARGURA"),
        QStringLiteral("DIGITO_IMPRESSORA_CHEQUE"), QStringLiteral("LINHA_VALOR"), QStringLiteral("COLUNA_VALOR"),
        QStringLiteral("LINHA_EXTENSO1"), QStringLiteral("COLUNA_EXTENSO1"), QStringLiteral("LINHA_EXTENSO2"),
        QStringLiteral("COLUNA_EXTENSO2"), QStringLiteral("LINHA_NOMINAL"), QStringLiteral("COLUNA_NOMINAL"),
        QStringLiteral("LINHA_DATA"), QStringLiteral("COLUNA_DATA"), QStringLiteral("LINHA_ANO"),
        QStringLiteral("COLUNA_ANO"), QStringLiteral("ANO_QUANTIDADE_CASAS"), QStringLiteral("DESCRICAO_VENCIMENTO"),
        QStringLiteral("LINHA_VENCIMENTO"), QStringLiteral("COLUNA_VENCIMENTO"),
        // carried back as they stand
        QStringLiteral("IMPRESSAO_OITAVOS"), QStringLiteral("COLUNA_VALOR_CHEQUE2"),
        QStringLiteral("COLUNA_EXTENSO1_CHEQUE2"), QStringLiteral("COLUNA_EXTENSO2_CHEQUE2"),
        QStringLiteral("COLUNA_NOMINAL_CHEQUE2"), QStringLiteral("COLUNA_DATA_CHEQUE2"),
        QStringLiteral("COLUNA_ANO_CHEQUE2"), QStringLiteral("COLUNA_VALOR_CHEQUE3"),
        QStringLiteral("COLUNA_EXTENSO1_CHEQUE3"), QStringLiteral("COLUNA_EXTENSO2_CHEQUE3"),
        QStringLiteral("COLUNA_NOMINAL_CHEQUE3"), QStringLiteral("COLUNA_DATA_CHEQUE3"),
        QStringLiteral("COLUNA_ANO_CHEQUE3"), QStringLiteral("TAXA"), QStringLiteral("ENDERECO"),
        QStringLiteral("CIDADE"), QStringLiteral("CEP"), QStringLiteral("SEQUENCIAL_CONTA_GARANTIDA"),
        QStringLiteral("INCIDE_FLUXO"), QStringLiteral("SEQUENCIAL_CONTA_COBRANCA"),
        QStringLiteral("TIPO_NUMERACAO_BOLETO"), QStringLiteral("NUMERO_DOCUMENTO_BOLETO")};
    return colunas;
}

const QStringList& ColunasLidas() {
    static const QStringList colunas{QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                     QStringLiteral("PROCEDURE_IMPRIME_BOLETO"),
                                     QStringLiteral("CODIGO_EMPRESA_BANCO"),
                                     QStringLiteral("DIGITO_EMPRESA_BANCO"),
                                     QStringLiteral("POS_ID_TITULO_CODIGO_BARRA"),
                                     QStringLiteral("TAM_ID_TITULO_CODIGO_BARRA"),
                                     QStringLiteral("OBSERVACAO_BOLETO"),
                                     QStringLiteral("NUMERO_BOLETO"),
                                     QStringLiteral("REMESSA_COBRANCA_ELETRONICA"),
                                     QStringLiteral("RETORNO_COBRANCA_ELETRONICA"),
                                     QStringLiteral("PREFIXO_REMESSA"),
                                     QStringLiteral("EXTENSAO_REMESSA"),
                                     QStringLiteral("PREFIXO_RETORNO"),
                                     QStringLiteral("EXTENSAO_RETORNO"),
                                     QStringLiteral("LOCAL_PAGAMENTO"),
                                     QStringLiteral("PREFIXO_BOLETO"),
                                     QStringLiteral("VERSAO_LEIAUTE_ARQUIVO"),
                                     QStringLiteral("VERSAO_LEIAUTE_LOTE"),
                                     QStringLiteral("DENSIDADE_GRAVACAO")};
    return colunas;
}

namespace {

// An empty first remittance number is stored as 1.
QString Valor(const QString& coluna) {
    return coluna == QLatin1String("NUMERO_INICIAL_REMESSA_PAGFOR") ? QStringLiteral("NVL(:%1, 1)").arg(coluna)
                                                                    : u':' + coluna;
}

} // namespace

QString SqlBanco() {
    QStringList colunas;
    for (const QString& c : ColunasGravadas() + ColunasLidas()) colunas << QStringLiteral("B.") + c;
    return QStringLiteral(
               "SELECT * FROM (\nSELECT /*PRG# 3466*/ %1,\n       C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE\n"
               "  FROM ZELTA_FIN.BANCO B, ZELTA_FIN.CONTA_CORRENTE C\n"
               " WHERE C.SEQUENCIAL_CONTA_CORRENTE (+) = B.SEQUENCIAL_CONTA_CORRENTE\n"
               " ORDER BY B.CODIGO_BANCO\n)")
        .arg(colunas.join(QStringLiteral(", ")));
}

QString SqlInsereBanco() {
    QStringList valores;
    for (const QString& c : ColunasGravadas()) valores << Valor(c);
    return QStringLiteral("INSERT /*PRG# 3466*/ INTO ZELTA_FIN.BANCO (%1)\nVALUES (%2)")
        .arg(ColunasGravadas().join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString SqlAlteraBanco() {
    QStringList sets;
    for (const QString& c : ColunasGravadas()) sets << c + QStringLiteral(" = ") + Valor(c);
    return QStringLiteral("UPDATE /*PRG# 3466*/ ZELTA_FIN.BANCO\n   SET %1\n WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO")
        .arg(sets.join(QStringLiteral(",\n       ")));
}

QString SqlExcluiBanco() {
    return QStringLiteral("DELETE /*PRG# 3466*/ FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
}

const QStringList& SqlExcluiDependentesBanco() {
    static const QStringList sql = {
        QStringLiteral("DELETE /*PRG# 3466*/ FROM ZELTA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR IN "
                       "(SELECT ID_TIPO_CODBAR FROM ZELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :CODIGO_BANCO)"),
        QStringLiteral("DELETE /*PRG# 3466*/ FROM ZELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :CODIGO_BANCO"),
        QStringLiteral(
            "DELETE /*PRG# 3466*/ FROM ZELTA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = :CODIGO_BANCO"),
        QStringLiteral(
            "DELETE /*PRG# 3466*/ FROM ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = :CODIGO_BANCO"),
    };
    return sql;
}

QString SqlHomologacaoBoleto() {
    return QStringLiteral(R"(SELECT /*PRG# 3467*/ C.SEQUENCIAL_CONTA_CORRENTE
  FROM ZELTA_FIN.CONTA_CORRENTE C, ZELTA_FIN.AGENCIA A, ZELTA_FIN.HOMOLOGACAO_BOLETO H
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND A.CODIGO_BANCO = :CODIGO_BANCO
   AND H.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE
UNION
SELECT C.SEQUENCIAL_CONTA_CORRENTE
  FROM ZELTA_FIN.CONTA_CORRENTE C, ZELTA_FIN.AGENCIA A, ZELTA_FIN.CONTA_CORRENTE O, ZELTA_FIN.HOMOLOGACAO_BOLETO H
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND A.CODIGO_BANCO = :CODIGO_BANCO
   AND O.SEQ_CONTA_CORRESPONDENTE IS NOT NULL
   AND O.SEQ_CONTA_CORRESPONDENTE = C.SEQUENCIAL_CONTA_CORRENTE
   AND H.SEQUENCIAL_CONTA_CORRENTE = O.SEQUENCIAL_CONTA_CORRENTE)");
}

QString SqlProdutoFinanceiro() {
    return QStringLiteral(
        R"(SELECT /*PRG# 3467*/ BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO, BP.CODIGO_BANCO, P.DESCRICAO
  FROM ZELTA_FIN.BANCO_PRODUTO_FINANCEIRO BP, ZELTA_FIN.PRODUTO_FINANCEIRO P
 WHERE P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO
   AND BP.CODIGO_BANCO = :CODIGO_BANCO
 ORDER BY BP.ID_PRODUTO_FINANCEIRO)");
}

QString SqlPesquisaProdutoFinanceiro() {
    return QStringLiteral(R"(SELECT P.ID_PRODUTO_FINANCEIRO "Código", P.DESCRICAO "Descrição"
  FROM ZELTA_FIN.PRODUTO_FINANCEIRO P
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.BANCO_PRODUTO_FINANCEIRO BP
                    WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO
                      AND BP.CODIGO_BANCO = :CODIGO_BANCO))");
}

QString SqlTipoCodBar() {
    return QStringLiteral(R"(SELECT /*PRG# 3467*/ T.ID_TIPO_CODBAR, T.CODIGO_BANCO, T.DESCRICAO, T.CODIGO_BARRA_PADRAO
  FROM ZELTA_FIN.TIPO_CODBAR T
 WHERE T.CODIGO_BANCO = :CODIGO_BANCO
 ORDER BY T.ID_TIPO_CODBAR)");
}

QString SqlConfigBoleto() {
    return QStringLiteral(R"(SELECT /*PRG# 3467*/ V.*
  FROM ZELTA_FIN.V_CONFIG_BOLETO V
 WHERE V.ID_TIPO_CODBAR = :ID_TIPO_CODBAR
 ORDER BY V.TIPO, V.ORDEM)");
}

QString SqlHistConcBanco() {
    return QStringLiteral(
        R"(SELECT /*PRG# 3467*/ H.ID_HISTOR_CONCILIACAO_EXTRATO, H.CODIGO_BANCO, H.HISTORICO_CORRESPONDENTE,
       H.CODIGO_HISTORICO_BANCARIO, H.CODIGO_HISTORICO_BANCARIO_DEB, H.ATUALIZA_EXTRATO, H.FORMA_BUSCA_HIST_BANCARIO,
       HC.DESCRICAO DESC_HIST_CRE, HD.DESCRICAO DESC_HIST_DEB
  FROM ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO H, ZELTA_FIN.HISTORICO_BANCARIO HC, ZELTA_FIN.HISTORICO_BANCARIO HD
 WHERE HC.CODIGO_HISTORICO_BANCARIO (+) = H.CODIGO_HISTORICO_BANCARIO
   AND HD.CODIGO_HISTORICO_BANCARIO (+) = H.CODIGO_HISTORICO_BANCARIO_DEB
   AND H.CODIGO_BANCO = :CODIGO_BANCO)");
}

} // namespace zelta::bancos
