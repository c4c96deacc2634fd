// The data sets of the payment receipts: the paying company, the receipts of
// the selected titles by supplier and settled state, what each supplier was
// paid and how, one day's payment history, and layout A's titles.
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Parameter.h"

#include <QDateTime>

namespace zelta {

namespace {

// A date as day " de " month name " de " year, the month in Portuguese
// (in capitals when asked).
QString DataPorExtenso(const QString& data, bool maiusculas) {
    static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    QString decode = QStringLiteral("DECODE(TO_CHAR(%1, 'MM')").arg(data);
    for (int m = 0; m < 12; ++m) {
        const QString nome = QString::fromUtf8(meses[m]);
        decode += QStringLiteral(", '%1', '%2'").arg(m + 1, 2, 10, QLatin1Char('0')).arg(maiusculas ? nome.toUpper() : nome);
    }
    return QStringLiteral("TO_NUMBER(TO_CHAR(%1, 'DD')) || ' de ' || %2) || ' de ' || TO_CHAR(%1, 'YYYY')").arg(data, decode);
}

// The selected titles of permitted companies; under the layouts that print
// one day's payments, only those paid on the receipt's date.
const char* const kFiltroRecibo = R"(CI.CHAVE = 0 AND T.SEQUENCIAL_TITULO_PAGAR = CI.NUMERO
   AND T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS EP)
   AND (NVL((SELECT MAX(CZ.IMPRIME_RECIBO_PAGAR) FROM ZELTA.CONFIG_ZELTA CZ), ' ') NOT IN ('LAYOUT_C', 'LAYOUT_D')
        OR EXISTS (SELECT 1 FROM ZELTA_FIN.PAGAMENTO_TITULO PD
                    WHERE PD.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(PD.DATA) = TRUNC(:DATA))))";

QString SqlRecibo() {
    const QString filtro = QString::fromUtf8(kFiltroRecibo);
    QString filtro2 = filtro;
    filtro2.replace(QStringLiteral("CI."), QStringLiteral("C2.")).replace(QStringLiteral("T."), QStringLiteral("T2."));
    return QStringLiteral(
               R"(SELECT X.CODIGO_EMPRESA, X.CODIGO_FORNECEDOR, X.RAZAO_SOCIAL_FORNECEDOR, X.ENDERECO_FORNECEDOR,
       X.CIDADE_FORNECEDOR, X.CGC, X.BAIXA_LIQUIDADA,
       %1 ATUAL_EMISSAO,
       ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(X.CODIGO_FORNECEDOR, :DATA) NUMERO_TITULO,
       TRIM(ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(X.CODIGO_FORNECEDOR, :DATA)) EMISSAO,
       ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(X.CODIGO_FORNECEDOR, :DATA) VENCIMENTO,
       TRIM(ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(X.CODIGO_FORNECEDOR, :DATA)) OBSERVACAO,
       (SELECT SUM(T2.VALOR) FROM ZELTA_FIN.TITULO_PAGAR T2, ZELTA.CLAUSULA_IN C2
         WHERE %3 AND NVL(T2.CODIGO_CLIENTE, T2.CODIGO_FORNECEDOR) = X.CODIGO_FORNECEDOR) VALOR_TITULO
  FROM (SELECT DISTINCT T.CODIGO_EMPRESA, NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR,
               DECODE(T.CODIGO_CLIENTE, NULL, F.RAZAO_SOCIAL, NVL(C.RAZAO_SOCIAL, C.NOME)) RAZAO_SOCIAL_FORNECEDOR,
               DECODE(T.CODIGO_CLIENTE, NULL, F.ENDERECO || DECODE(F.NUMERO, NULL, '', ', ' || F.NUMERO),
                      C.ENDERECO || DECODE(C.NUMERO, NULL, '', ', ' || C.NUMERO)) ENDERECO_FORNECEDOR,
               DECODE(T.CODIGO_CLIENTE, NULL, F.CIDADE, C.CIDADE) CIDADE_FORNECEDOR,
               DECODE(DECODE(T.CODIGO_CLIENTE, NULL, F.TIPO_PESSOA, C.TIPO_PESSOA), 'J',
                      ZELTA.FORMATA_CNPJ(DECODE(T.CODIGO_CLIENTE, NULL, F.CGC, C.CGC)),
                      ZELTA.FORMATA_CPF(DECODE(T.CODIGO_CLIENTE, NULL, F.CGC, C.CGC))) CGC,
               DECODE(T.DATA_BAIXA, NULL, 0, 1) BAIXA_LIQUIDADA
          FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI, ZELTA_MAT.FORNECEDOR F, ZELTA_FIN.CLIENTE C
         WHERE %2
           AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR
           AND C.CODIGO_CLIENTE (+) = T.CODIGO_CLIENTE) X
 ORDER BY X.RAZAO_SOCIAL_FORNECEDOR, X.CODIGO_FORNECEDOR, X.BAIXA_LIQUIDADA DESC, X.CODIGO_EMPRESA)")
        .arg(DataPorExtenso(QStringLiteral("NVL(:DATA, SYSDATE)"), true), filtro, filtro2);
}

// The five kinds of rows of what one supplier's selected titles were paid:
// payments, invoice payments, each reversal as the movement it reversed and
// (negative) the movement it generated, and the occurrences that add a paid
// amount to the title.
const char* const kFontesPagamento =
    R"(SELECT (SELECT TB.DESCRICAO FROM ZELTA_FIN.TIPO_BAIXA TB WHERE TO_CHAR(TB.CODIGO_TIPO_BAIXA) = P.CODIGO_TIPO_BAIXA) TIPO,
       '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(M.DOCUMENTO, '0') DOCUMENTO, P.DATA, NVL(P.VALOR_LIQUIDO, P.VALOR_PAGO) VALOR
  FROM ZELTA_FIN.PAGAMENTO_TITULO P, ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI, ZELTA_FIN.MOVIMENTO_BANCARIO M
 WHERE /*SELECAO*/ AND P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO (+) = P.SEQUENCIAL_MOVIMENTO_BANCARIO
UNION ALL
SELECT (SELECT TB.DESCRICAO FROM ZELTA_FIN.TIPO_BAIXA TB WHERE TO_CHAR(TB.CODIGO_TIPO_BAIXA) = PF.CODIGO_TIPO_BAIXA),
       '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, PF.DATA, PF.VALOR_LIQUIDO
  FROM ZELTA_FIN.PAGAMENTO_FATURA PF, ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI, ZELTA_FIN.ESPECIE_TITULO ES
 WHERE /*SELECAO*/ AND PF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND ES.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO
UNION ALL
SELECT (SELECT TB.DESCRICAO FROM ZELTA_FIN.TIPO_BAIXA TB WHERE TO_CHAR(TB.CODIGO_TIPO_BAIXA) = EPT.CODIGO_TIPO_BAIXA),
       '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(M.DOCUMENTO, '0'), M.DATA, EPT.VALOR_LIQUIDO
  FROM ZELTA_FIN.ESTORNO_PAGAMENTO EP, ZELTA_FIN.ESTORNO_PAGAMENTO_TITULO EPT, ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI,
       ZELTA_FIN.MOVIMENTO_BANCARIO M
 WHERE /*SELECAO*/ AND EPT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO (+) = EP.ID_MOVIMENTO_ESTORNADO
UNION ALL
SELECT (SELECT TB.DESCRICAO FROM ZELTA_FIN.TIPO_BAIXA TB WHERE TO_CHAR(TB.CODIGO_TIPO_BAIXA) = EPT.CODIGO_TIPO_BAIXA),
       '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(M.DOCUMENTO, '0'), EP.DATA, -EPT.VALOR_LIQUIDO
  FROM ZELTA_FIN.ESTORNO_PAGAMENTO EP, ZELTA_FIN.ESTORNO_PAGAMENTO_TITULO EPT, ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI,
       ZELTA_FIN.MOVIMENTO_BANCARIO M
 WHERE /*SELECAO*/ AND EPT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO (+) = EP.ID_MOVIMENTO_GERADO
UNION ALL
SELECT O.DESCRICAO, '(OCOR.)', H.DATA, TO_NUMBER(H.COMPLEMENTO)
  FROM ZELTA_FIN.HISTORICO_OCORRENCIA H, ZELTA_FIN.OCORRENCIA_PAGAR O, ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI
 WHERE /*SELECAO*/ AND H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR
   AND O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A')";

QString FontesPagamento() {
    return QString::fromUtf8(kFontesPagamento)
        .replace(QStringLiteral("/*SELECAO*/"),
                 QStringLiteral("CI.CHAVE = 0 AND T.SEQUENCIAL_TITULO_PAGAR = CI.NUMERO "
                                "AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :codigo_fornecedor"));
}

// A payment's settlement kind pays ("B", "C" or "D" with PAGAR 1).
const char* const kTipoPaga = "TB%1.PAGAR = 1 AND TB%1.TIPO IN ('B', 'C', 'D')";

QString SqlHistorico() {
    const QString paga = QString::fromLatin1(kTipoPaga);
    // How many qualifying payments of both kinds the title has, on any date.
    const QString quantas = QStringLiteral(
                                "(SELECT COUNT(*) FROM ZELTA_FIN.PAGAMENTO_TITULO P3, ZELTA_FIN.TIPO_BAIXA TB3 "
                                "  WHERE P3.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND "
                                "TO_CHAR(TB3.CODIGO_TIPO_BAIXA) = P3.CODIGO_TIPO_BAIXA AND %1) "
                                "+ (SELECT COUNT(*) FROM ZELTA_FIN.PAGAMENTO_FATURA P4, ZELTA_FIN.TIPO_BAIXA TB4 "
                                "  WHERE P4.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND "
                                "TO_CHAR(TB4.CODIGO_TIPO_BAIXA) = P4.CODIGO_TIPO_BAIXA AND %2)")
                                .arg(paga.arg(3), paga.arg(4));
    return QStringLiteral(
               R"(SELECT H.Data_Pagamento, H.Data_Baixa, SUM(H.VALOR_LIQUIDO) OVER () total_valor_liquido, H.qtd_baixas,
       H.DESCRICAO || CASE WHEN H.VARIOS > 1 THEN ' no valor de ' || H.CIFRA || TO_CHAR(H.VALOR_LIQUIDO, 'FM99G999G990D00') END DESCRICAO,
       H.sequencial_titulo_pagar, 'Título No. ' || H.NUMERO_TITULO || ': ' numero_titulo, H.OBSERVACAO
  FROM (SELECT P.DATA Data_Pagamento, T.DATA_BAIXA Data_Baixa, NVL(P.VALOR_LIQUIDO, P.VALOR_PAGO) VALOR_LIQUIDO,
               %1 qtd_baixas,
               TB.DESCRICAO || DECODE(TB.CODIGO_TIPO_BAIXA, 29, '', ' Nº ' || M.DOCUMENTO)
                 || ' do Banco ' || NVL(CC.CODIGO_BANCO, 0) || ' - ' || B.NOME DESCRICAO,
               (SELECT COUNT(*) FROM ZELTA_FIN.PAGAMENTO_TITULO P2, ZELTA_FIN.TIPO_BAIXA TB2
                 WHERE P2.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P2.DATA) = TRUNC(P.DATA)
                   AND TO_CHAR(TB2.CODIGO_TIPO_BAIXA) = P2.CODIGO_TIPO_BAIXA AND %2) VARIOS,
               NVL(I.CIFRA, (SELECT IX.CIFRA FROM ZELTA_FIN.INDICE IX, ZELTA.CONFIG_ZELTA CX WHERE IX.CODIGO_INDICE = CX.MOEDA_NACIONAL)) CIFRA,
               T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, P.OBSERVACAO, P.SEQUENCIAL_PAGAMENTO_TITULO ORDEM
          FROM ZELTA_FIN.PAGAMENTO_TITULO P, ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI, ZELTA_FIN.TIPO_BAIXA TB,
               ZELTA_FIN.MOVIMENTO_BANCARIO M, ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.BANCO B, ZELTA_FIN.INDICE I
         WHERE CI.CHAVE = 0 AND T.SEQUENCIAL_TITULO_PAGAR = CI.NUMERO
           AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR
           AND P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:Data)
           AND TO_CHAR(TB.CODIGO_TIPO_BAIXA) = P.CODIGO_TIPO_BAIXA AND %3
           AND M.SEQUENCIAL_MOVIMENTO_BANCARIO (+) = P.SEQUENCIAL_MOVIMENTO_BANCARIO
           AND CC.SEQUENCIAL_CONTA_CORRENTE (+) = M.SEQUENCIAL_CONTA_CORRENTE
           AND B.CODIGO_BANCO (+) = CC.CODIGO_BANCO
           AND I.CODIGO_INDICE (+) = P.MOEDA_PAGAMENTO
        UNION ALL
        SELECT PF.DATA, T.DATA_BAIXA, PF.VALOR_LIQUIDO, %1,
               TB.DESCRICAO || DECODE(TB.CODIGO_TIPO_BAIXA, 29, '', ' Nº ' || T.NUMERO_TITULO) || ' do Banco 0 - ',
               2,
               (SELECT IX.CIFRA FROM ZELTA_FIN.INDICE IX, ZELTA.CONFIG_ZELTA CX
                 WHERE IX.CODIGO_INDICE = DECODE(T.CODIGO_INDICE, CX.MOEDA_ESTRANGEIRA1, CX.MOEDA_ESTRANGEIRA1, CX.MOEDA_NACIONAL)),
               T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, PF.OBSERVACAO, PF.SEQUENCIAL_PAGAMENTO_FATURA
          FROM ZELTA_FIN.PAGAMENTO_FATURA PF, ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI, ZELTA_FIN.TIPO_BAIXA TB
         WHERE CI.CHAVE = 0 AND T.SEQUENCIAL_TITULO_PAGAR = CI.NUMERO
           AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR
           AND PF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(PF.DATA) = TRUNC(:Data)
           AND TO_CHAR(TB.CODIGO_TIPO_BAIXA) = PF.CODIGO_TIPO_BAIXA AND %3) H
 ORDER BY H.Data_Pagamento, H.sequencial_titulo_pagar, H.ORDEM)")
        .arg(quantas, paga.arg(2), paga.arg(QString()));
}

// Layout A: one row per selected title, with its charges as the receipt
// shows them and the payee's registered data. The fine is charged once, when
// paid after the due date, and the discount once, when paid by it, so that
// the value plus the additions less the deductions is the net value printed.
QString SqlLayoutA() {
    return QStringLiteral(R"(SELECT Y.*, Y.MULTA + Y.MORA_DIARIA + Y.VALOR_JUROS ACRESCIMOS,
       Y.DESCONTO + Y.ABATIMENTO + Y.DESCONTO_DIARIO DESCONTOS,
       DECODE(Y.TIPO_PESSOA, 'J', ZELTA.FORMATA_CNPJ(Y.CNPJ), ZELTA.FORMATA_CPF(Y.CNPJ)) CGC
  FROM (SELECT V.SEQUENCIAL_TITULO_PAGAR, V.VALOR, V.NUMERO_TITULO,
       CASE WHEN TRUNC(NVL(V.DATA_BAIXA, SYSDATE)) > TRUNC(V.DATA_VENCIMENTO_ORIGINAL)
            THEN (TRUNC(NVL(V.DATA_BAIXA, SYSDATE)) - TRUNC(V.DATA_VENCIMENTO_ORIGINAL)) * NVL(V.MORA_DIARIA, 0) ELSE 0 END MORA_DIARIA,
       NVL(V.VALOR_JUROS, 0) VALOR_JUROS,
       CASE WHEN V.VALOR <> ZELTA_FIN.VALOR_LIQUIDO_PAGAR(V.SEQUENCIAL_TITULO_PAGAR)
                 AND TRUNC(NVL(V.DATA_BAIXA, SYSDATE)) > TRUNC(V.DATA_VENCIMENTO)
            THEN NVL(V.MULTA, 0) ELSE 0 END MULTA,
       CASE WHEN V.VALOR <> ZELTA_FIN.VALOR_LIQUIDO_PAGAR(V.SEQUENCIAL_TITULO_PAGAR)
                 AND TRUNC(NVL(V.DATA_BAIXA, SYSDATE)) <= TRUNC(V.DATA_VENCIMENTO)
            THEN NVL(V.DESCONTO, 0) ELSE 0 END DESCONTO,
       NVL(V.ABATIMENTO, 0) ABATIMENTO,
       CASE WHEN TRUNC(SYSDATE) < TRUNC(V.DATA_VENCIMENTO_ORIGINAL)
            THEN NVL(V.DESCONTO_DIARIO, 0) * (TRUNC(V.DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE)) ELSE 0 END DESCONTO_DIARIO,
       V.DATA_VENCIMENTO, ZELTA_FIN.VALOR_LIQUIDO_PAGAR(V.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,
       DECODE(V.CODIGO_CLIENTE, NULL, F.TIPO_PESSOA, C.TIPO_PESSOA) TIPO_PESSOA,
       DECODE(V.CODIGO_CLIENTE, NULL, F.RAZAO_SOCIAL, NVL(C.RAZAO_SOCIAL, C.NOME)) RAZAO_SOCIAL,
       DECODE(V.CODIGO_CLIENTE, NULL, F.ENDERECO || DECODE(F.NUMERO, NULL, '', ', ' || F.NUMERO),
              C.ENDERECO || DECODE(C.NUMERO, NULL, '', ', ' || C.NUMERO)) ENDERECO,
       DECODE(V.CODIGO_CLIENTE, NULL, F.UF, C.UF) UF, DECODE(V.CODIGO_CLIENTE, NULL, F.CIDADE, C.CIDADE) CIDADE,
       DECODE(V.CODIGO_CLIENTE, NULL, F.CGC, C.CGC) CNPJ, DECODE(V.CODIGO_CLIENTE, NULL, F.FONE, C.FONE) FONE,
       DECODE(V.CODIGO_CLIENTE, NULL, F.CODIGO_BANCO, NULL) CODIGO_BANCO,
       DECODE(V.CODIGO_CLIENTE, NULL, F.CODIGO_AGENCIA, NULL) CODIGO_AGENCIA,
       DECODE(V.CODIGO_CLIENTE, NULL, F.CONTA_CORRENTE_FORNECEDOR, NULL) CONTA_CORRENTE_FORNECEDOR,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.MUNICIPIO CIDADE_EMPRESA,
       UPPER(E.MUNICIPIO) || ', ' || %1 DATA_VENCIMENTO_DESC,
       'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) RECEBEMOS_DE
  FROM ZELTA_FIN.V_TITULO_PAGAR V, ZELTA.CLAUSULA_IN CI, ZELTA_MAT.FORNECEDOR F, ZELTA_FIN.CLIENTE C, ZELTA_FIS.EMPRESA E
 WHERE CI.CHAVE = 0 AND V.SEQUENCIAL_TITULO_PAGAR = CI.NUMERO
   AND V.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS EP)
   AND F.CODIGO_FORNECEDOR (+) = V.CODIGO_FORNECEDOR AND C.CODIGO_CLIENTE (+) = V.CODIGO_CLIENTE
   AND E.CODIGO_EMPRESA = V.CODIGO_EMPRESA) Y
 ORDER BY Y.NUMERO_TITULO, Y.SEQUENCIAL_TITULO_PAGAR)")
        .arg(DataPorExtenso(QStringLiteral("V.DATA_VENCIMENTO"), false));
}

} // namespace

void TF_Titulo_Pagar_DataPagamento::MontaConsultas() {
    Q_Empresa_Report.sql().setText(QStringLiteral(
        R"(SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.LOGRADOURO || DECODE(E.NUMERO, NULL, '', ', ' || E.NUMERO) FILIAL,
       E.MUNICIPIO || ' - ' || E.CEP ENDERECO, NVL(E.FONE, E.FAX) FAX, E.CGC,
       DECODE(E.TIPO_PESSOA, 'F', ZELTA.FORMATA_CPF(E.CGC), ZELTA.FORMATA_CNPJ(E.CGC)) CGC_FORMATADO,
       E.INSCRICAO_ESTADUAL, ZELTA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, E.TIPO_PESSOA, E.UF) INSCRICAO_ESTADUAL_FORMATADO
  FROM ZELTA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA)"));
    Q_Firma.sql().setText(QStringLiteral(
        "SELECT E.RAZAO_SOCIAL, E.MUNICIPIO CIDADE, E.MUNICIPIO || ' - ' || E.UF CIDADE_UF "
        "  FROM ZELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Recibo.sql().setText(SqlRecibo());
    Q_Recibo.beforeOpen = [this](db::DataSet& d) { Q_ReciboBeforeOpen(d); };
    Q_Pagamento.sql().setText(QStringLiteral("SELECT NVL(SUM(X.VALOR), 0) VALOR_PAGO FROM (") + FontesPagamento() + u')' +
                              QStringLiteral(" X"));
    Q_FormaPagamento.sql().setText(
        QStringLiteral("SELECT 'Tipo: ' || RPAD(NVL(X.TIPO, ' '), 30) TIPO, 'Documento: ' || RPAD(X.DOCUMENTO, 35) DOCUMENTO, "
                       "       'Data: ' || TO_CHAR(X.DATA, 'DD/MM/YYYY') DATA, 'Valor : ' || TO_CHAR(X.VALOR, 'FM99G999G990D00') VALOR "
                       "  FROM (") +
        FontesPagamento() + QStringLiteral(") X ORDER BY X.DATA"));
    Q_FormaPagamento.beforeOpen = [this](db::DataSet& d) { Q_FormaPagamentoBeforeOpen(d); };
    Q_HistoricoPagamento.sql().setText(SqlHistorico());
    Q_Recibo_layoutA.sql().setText(SqlLayoutA());
}

void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen(db::DataSet&) {
    Q_Recibo.paramByName(QStringLiteral("DATA")).setValue(ParametroData());
}

void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen(db::DataSet&) {
    Q_FormaPagamento.paramByName(QStringLiteral("codigo_fornecedor"))
        .setValue(Q_Recibo.active() && !Q_Recibo.isEmpty() ? Q_Recibo.fieldByName("CODIGO_FORNECEDOR").value()
                                                           : QVariant());
}

void TF_Titulo_Pagar_DataPagamento::AbreEmpresa(const QVariant& empresa) {
    Q_Empresa_Report.open({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    Q_Firma.open({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
}

core::Decimal TF_Titulo_Pagar_DataPagamento::ValorPago(const QVariant& fornecedor) {
    Q_Pagamento.open({{QStringLiteral("codigo_fornecedor"), fornecedor}});
    const db::Field& f = Q_Pagamento.fieldByName("VALOR_PAGO");
    return f.isNull() ? core::Decimal() : f.asDecimal();
}

void TF_Titulo_Pagar_DataPagamento::AbreHistorico(const QVariant& fornecedor) {
    Q_HistoricoPagamento.open(
        {{QStringLiteral("CODIGO_FORNECEDOR"), fornecedor}, {QStringLiteral("Data"), ParametroData()}});
}

} // namespace zelta
