// The receivable-title window: the information pages around the title:
// "Histórico Recebimento" (every settlement, the sums liquidated per currency
// and the exchange position), "Comissão", "Hist. Cancelamento Baixa" and
// "Conversão", their loading on a page change, and the quotation reset.
#include "frame/C_OrdenaTitulo.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/db/Query.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The five sources of the settlement history: bank settlements, cheques,
// invoice receipts, invoice receipts still waiting for approval, and the
// title's own settlement when nothing else records it. A receipt without a
// settlement type or currency is still listed (in the national currency).
const char* const kSqlBaixa = R"(SELECT * FROM (
SELECT /*PRG #4043*/ RT.DATA, MB.CODIGO_ESPECIE_MOVIMENTO ESPECIE, NVL(MB.DOCUMENTO, '0') DOCUMENTO,
       NVL(MB.DATA, RT.DATA) DATA_CREDITO, NVL(CC.CODIGO_BANCO, 0) BANCO, NVL(AG.CODIGO_AGENCIA, NVL(CC.AGENCIA, '0')) AGENCIA,
       NVL(CC.NUMERO_CONTA, '0') CONTA, RT.CODIGO_TIPO_BAIXA, TB.DESCRICAO DESCRICAO_TIPO_BAIXA, I.CIFRA,
       RT.VALOR_BRUTO, NVL(RT.ACRESCIMO1, 0) + NVL(RT.ACRESCIMO2, 0) ACRESCIMOS,
       NVL(RT.DESCONTO1, 0) + NVL(RT.DESCONTO2, 0) DESCONTOS, RT.VALOR_LIQUIDO,
       ZELTA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(RT.SEQUENCIAL_TITULO_RECEBER, TB.TIPO) ID_TRANSACAO,
       'Aprovação' SITUACAO, RT.USUARIO, TO_CHAR(NULL) NUMERO_COMPROVANTE_RETENCAO, TO_DATE(NULL) DATA_PAGAMENTO,
       TO_CHAR(NULL) NUMERO_FATURA, TO_CHAR(NULL) OBSERVACAO
  FROM ZELTA_FIN.RECEBIMENTO_TITULO RT
  CROSS JOIN ZELTA.CONFIG_ZELTA CZ
  LEFT JOIN ZELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RT.CODIGO_TIPO_BAIXA
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = NVL(RT.MOEDA_RECEBIMENTO, CZ.MOEDA_NACIONAL)
  LEFT JOIN ZELTA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = RT.SEQUENCIAL_MOVIMENTO_BANCARIO
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN ZELTA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
 WHERE RT.SEQUENCIAL_TITULO_RECEBER = :CHAVE
UNION ALL
SELECT RC.DATA, 'PRE', CP.NUMERO_CHEQUE, NVL(CP.VENCIMENTO, RC.DATA), NVL(CP.CODIGO_BANCO, 0), NVL(CP.CODIGO_AGENCIA, '0'),
       NVL(CP.NUMERO_CONTA, '0'), RC.CODIGO_TIPO_BAIXA, TB.DESCRICAO, I.CIFRA, RC.VALOR_BRUTO,
       NVL(RC.ACRESCIMO1, 0) + NVL(RC.ACRESCIMO2, 0), NVL(RC.DESCONTO1, 0) + NVL(RC.DESCONTO2, 0), RC.VALOR_LIQUIDO,
       (SELECT MAX(E.ID_TRANSACAO) FROM ZELTA_FIN.TRANSACAO_BAIXAS_EFETUADAS E, ZELTA_FIN.TRANSACAO_TIPO_BAIXA TT
         WHERE TT.ID_TRANSACAO = E.ID_TRANSACAO AND E.SEQUENCIAL_CHEQUE_PRE = CP.SEQUENCIAL_CHEQUE_PRE
           AND TT.TIPO = TB.TIPO),
       'Aprovação', RC.USUARIO, TO_CHAR(NULL), TO_DATE(NULL), TO_CHAR(NULL), TO_CHAR(NULL)
  FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE RC
  JOIN ZELTA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = RC.ID_RECEBIMENTO_TITULO_CHEQUE
  JOIN ZELTA_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE
  CROSS JOIN ZELTA.CONFIG_ZELTA CZ
  LEFT JOIN ZELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RC.CODIGO_TIPO_BAIXA
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = CZ.MOEDA_NACIONAL
 WHERE RC.SEQUENCIAL_TITULO_RECEBER = :CHAVE
UNION ALL
SELECT RF.DATA, 'FAT', T.NUMERO_TITULO, RF.DATA, 0, '0', '0', RF.CODIGO_TIPO_BAIXA, TB.DESCRICAO, I.CIFRA, RF.VALOR_BRUTO,
       NVL(RF.ACRESCIMO1, 0) + NVL(RF.ACRESCIMO2, 0), NVL(RF.DESCONTO1, 0) + NVL(RF.DESCONTO2, 0), RF.VALOR_LIQUIDO,
       ZELTA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(RF.SEQUENCIAL_TITULO_RECEBER, TB.TIPO),
       'Aprovação', RF.USUARIO, RF.NUMERO_COMPROVANTE_RETENCAO, RF.DATA_PAGAMENTO, RF.NUMERO_FATURA,
       SUBSTR(RF.OBSERVACAO, 1, 240)
  FROM ZELTA_FIN.RECEBIMENTO_FATURA RF
  JOIN ZELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER
  CROSS JOIN ZELTA.CONFIG_ZELTA CZ
  LEFT JOIN ZELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE IN (CZ.MOEDA_ESTRANGEIRA1, CZ.MOEDA_ESTRANGEIRA2)
                                                          THEN T.CODIGO_INDICE ELSE CZ.MOEDA_NACIONAL END
 WHERE RF.SEQUENCIAL_TITULO_RECEBER = :CHAVE
UNION ALL
SELECT RW.DATA, 'FAT', T.NUMERO_TITULO, RW.DATA, 0, '0', '0', RW.CODIGO_TIPO_BAIXA, TB.DESCRICAO, I.CIFRA, RW.VALOR_BRUTO,
       NVL(RW.ACRESCIMO1, 0) + NVL(RW.ACRESCIMO2, 0), NVL(RW.DESCONTO1, 0) + NVL(RW.DESCONTO2, 0), RW.VALOR_LIQUIDO,
       TO_NUMBER(NULL), 'Aguardando Aprovação', RW.USUARIO, RW.NUMERO_COMPROVANTE_RETENCAO, RW.DATA_PAGAMENTO,
       RW.NUMERO_FATURA, SUBSTR(RW.OBSERVACAO, 1, 240)
  FROM ZELTA_GER.RECEBIMENTO_FATURA_WF RW
  JOIN ZELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RW.SEQUENCIAL_TITULO_RECEBER
  CROSS JOIN ZELTA.CONFIG_ZELTA CZ
  LEFT JOIN ZELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RW.CODIGO_TIPO_BAIXA
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE IN (CZ.MOEDA_ESTRANGEIRA1, CZ.MOEDA_ESTRANGEIRA2)
                                                          THEN T.CODIGO_INDICE ELSE CZ.MOEDA_NACIONAL END
 WHERE RW.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND RW.SITUACAO = 'P'
UNION ALL
SELECT T.DATA_BAIXA, 'BAI', T.NUMERO_TITULO, T.DATA_BAIXA, 0, '0', '0', T.CODIGO_TIPO_BAIXA, TB.DESCRICAO, I.CIFRA, T.VALOR,
       0, 0, T.VALOR_RECEBIDO, TO_NUMBER(NULL), 'Aprovação', T.USUARIO_BAIXA, TO_CHAR(NULL), TO_DATE(NULL), TO_CHAR(NULL),
       TO_CHAR(NULL)
  FROM ZELTA_FIN.TITULO_RECEBER T
  CROSS JOIN ZELTA.CONFIG_ZELTA CZ
  LEFT JOIN ZELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = NVL(T.CODIGO_INDICE, CZ.MOEDA_NACIONAL)
 WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND T.DATA_BAIXA IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.RECEBIMENTO_FATURA X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.RECEBIMENTO_TITULO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
) H)";

// Kept apart from kSqlBaixa because a title click in the history grid swaps this clause for
// another. The leading space keeps it off the closing "H" of the query. BANCO is 0 for cheques
// without a bank and for rows that come from invoices or from the title itself, so within one day
// those stand before the rows with a bank number.
const char* const kOrdemBaixa = " ORDER BY DATA, BANCO";

// The net amounts the title received, one row each: its bank settlements, its
// invoice receipts (only those of types "D" and "F" while profit and loss is not
// controlled) and its cheques. Summed exactly by the window.
const char* const kSqlRecebido =
    R"(SELECT /*PRG #4043*/ NVL(RT.VALOR_LIQUIDO, 0) VALOR FROM ZELTA_FIN.RECEBIMENTO_TITULO RT
 WHERE RT.SEQUENCIAL_TITULO_RECEBER = :CHAVE
UNION ALL
SELECT NVL(RF.VALOR_LIQUIDO, 0) FROM ZELTA_FIN.RECEBIMENTO_FATURA RF
  LEFT JOIN ZELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA
 WHERE RF.SEQUENCIAL_TITULO_RECEBER = :CHAVE
   AND (NVL((SELECT MAX(CONTROLA_LUCRO_PERDA) FROM ZELTA.CONFIG_ZELTA), 0) <> 0 OR TB.TIPO IN ('D', 'F'))
UNION ALL
SELECT NVL(RC.VALOR_LIQUIDO, 0) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE RC WHERE RC.SEQUENCIAL_TITULO_RECEBER = :CHAVE)";

// The configured currencies and the title's first two receipt currencies
// other than the national one, in the order of their movements.
const char* const kSqlConfigZelta = R"(SELECT C.*,
       (SELECT MIN(X.MOEDA_RECEBIMENTO) FROM ZELTA_FIN.RECEBIMENTO_TITULO X
         WHERE X.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND X.MOEDA_RECEBIMENTO <> C.MOEDA_NACIONAL
           AND X.MOEDA_RECEBIMENTO <> C.MOEDA_RECEBIMENTO1
           AND X.SEQUENCIAL_MOVIMENTO_BANCARIO = (SELECT MIN(Y.SEQUENCIAL_MOVIMENTO_BANCARIO) FROM ZELTA_FIN.RECEBIMENTO_TITULO Y
                                                   WHERE Y.SEQUENCIAL_TITULO_RECEBER = :CHAVE
                                                     AND Y.MOEDA_RECEBIMENTO <> C.MOEDA_NACIONAL
                                                     AND Y.MOEDA_RECEBIMENTO <> C.MOEDA_RECEBIMENTO1)) MOEDA_RECEBIMENTO2
  FROM (SELECT /*PRG #4043*/ CZ.MOEDA_NACIONAL, CZ.MOEDA_ESTRANGEIRA1, CZ.MOEDA_ESTRANGEIRA2,
               NVL(CZ.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL,
               (SELECT MIN(X.MOEDA_RECEBIMENTO) FROM ZELTA_FIN.RECEBIMENTO_TITULO X
                 WHERE X.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND X.MOEDA_RECEBIMENTO <> CZ.MOEDA_NACIONAL
                   AND X.SEQUENCIAL_MOVIMENTO_BANCARIO = (SELECT MIN(Y.SEQUENCIAL_MOVIMENTO_BANCARIO)
                                                            FROM ZELTA_FIN.RECEBIMENTO_TITULO Y
                                                           WHERE Y.SEQUENCIAL_TITULO_RECEBER = :CHAVE
                                                             AND Y.MOEDA_RECEBIMENTO <> CZ.MOEDA_NACIONAL)) MOEDA_RECEBIMENTO1
          FROM ZELTA.CONFIG_ZELTA CZ) C)";

// What was liquidated per currency: bank settlements in their currency,
// cheques in the national one, invoice receipts in the title's foreign currency
// (when it is one of the two configured) or the national one; a receipt that
// liquidated an exchange contract counts, in national currency, the rounded
// sum of its movements at their rates, and its foreign amount apart. Without
// international accounting, foreign sums that stay zero come from the two
// receipt currencies given.
const char* const kSqlResumo = R"(SELECT /*PRG #4043*/
       NVL(SUM(CASE WHEN X.MOEDA = C.MOEDA_NACIONAL THEN X.VALOR_LIQUIDO END), 0) VALOR_LIQUIDO_N,
       CASE WHEN NVL(MAX(C.CONTA_MOEDA_INTERNACIONAL), 0) = 0
                 AND NVL(SUM(CASE WHEN X.MOEDA = C.MOEDA_ESTRANGEIRA1 THEN X.VALOR_LIQUIDO END), 0) = 0
            THEN NVL(SUM(CASE WHEN X.MOEDA = :MOEDA_RECEBIMENTO1 THEN X.VALOR_LIQUIDO END), 0)
            ELSE NVL(SUM(CASE WHEN X.MOEDA = C.MOEDA_ESTRANGEIRA1 THEN X.VALOR_LIQUIDO END), 0) END VALOR_LIQUIDO_E1,
       CASE WHEN NVL(MAX(C.CONTA_MOEDA_INTERNACIONAL), 0) = 0
                 AND NVL(SUM(CASE WHEN X.MOEDA = C.MOEDA_ESTRANGEIRA2 THEN X.VALOR_LIQUIDO END), 0) = 0
            THEN NVL(SUM(CASE WHEN X.MOEDA = :MOEDA_RECEBIMENTO2 THEN X.VALOR_LIQUIDO END), 0)
            ELSE NVL(SUM(CASE WHEN X.MOEDA = C.MOEDA_ESTRANGEIRA2 THEN X.VALOR_LIQUIDO END), 0) END VALOR_LIQUIDO_E2,
       NVL(SUM(X.VALOR_ESTRANGEIRO), 0) VALOR_LIQUIDO_DOLAR
  FROM (SELECT NVL(RT.MOEDA_RECEBIMENTO, CZ.MOEDA_NACIONAL) MOEDA, RT.VALOR_LIQUIDO, 0 VALOR_ESTRANGEIRO
          FROM ZELTA_FIN.RECEBIMENTO_TITULO RT, ZELTA.CONFIG_ZELTA CZ WHERE RT.SEQUENCIAL_TITULO_RECEBER = :CHAVE
        UNION ALL
        SELECT CZ.MOEDA_NACIONAL, RC.VALOR_LIQUIDO, 0
          FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE RC, ZELTA.CONFIG_ZELTA CZ WHERE RC.SEQUENCIAL_TITULO_RECEBER = :CHAVE
        UNION ALL
        SELECT CASE WHEN T.CODIGO_INDICE IN (CZ.MOEDA_ESTRANGEIRA1, CZ.MOEDA_ESTRANGEIRA2) THEN T.CODIGO_INDICE
                    ELSE CZ.MOEDA_NACIONAL END, RF.VALOR_LIQUIDO, 0
          FROM ZELTA_FIN.RECEBIMENTO_FATURA RF, ZELTA_FIN.TITULO_RECEBER T, ZELTA.CONFIG_ZELTA CZ
         WHERE RF.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER
           AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.MOVIMENTO_CONTRATO_CAMBIO M
                            WHERE M.SEQUENCIAL_RECEBIMENTO_FATURA = RF.SEQUENCIAL_RECEBIMENTO_FATURA)
        UNION ALL
        SELECT CZ.MOEDA_NACIONAL, ROUND(SUM(M.VALOR * M.TAXA_CONVERSAO), 2), SUM(M.VALOR)
          FROM ZELTA_FIN.RECEBIMENTO_FATURA RF, ZELTA_FIN.MOVIMENTO_CONTRATO_CAMBIO M, ZELTA.CONFIG_ZELTA CZ
         WHERE RF.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND M.SEQUENCIAL_RECEBIMENTO_FATURA = RF.SEQUENCIAL_RECEBIMENTO_FATURA
         GROUP BY RF.SEQUENCIAL_RECEBIMENTO_FATURA, CZ.MOEDA_NACIONAL) X,
       ZELTA.CONFIG_ZELTA C)";

// The exchange position: what the title's exchange contracts liquidated
// (foreign) and what stays open of the converted total, both also at today's
// quotation, the foreign sums liquidated at today's quotation, the exchange
// (a billed title's own value, else the index of the day) and the day's
// quotation (the day before's when the day has none).
const char* const kSqlCotacao = R"(SELECT /*PRG #4043*/ NVL(L.LIQUIDADO, 0) VALOR_LIQUIDADO,
       NVL(:VALOR_TOTAL, 0) - NVL(L.LIQUIDADO, 0) VALOR_ABERTO,
       ROUND(NVL(L.LIQUIDADO, 0) * Q.COTACAO_HOJE, 2) VALOR_LIQUIDADO_HOJE,
       ROUND((NVL(:VALOR_TOTAL, 0) - NVL(L.LIQUIDADO, 0)) * Q.COTACAO_HOJE, 2) VALOR_ABERTO_HOJE,
       ROUND(NVL(:VALOR_LIQUIDO_E1, 0) * Q.COTACAO_HOJE, 2) VALOR_LIQUIDO_E1_HOJE,
       ROUND(NVL(:VALOR_LIQUIDO_E2, 0) * Q.COTACAO_HOJE, 2) VALOR_LIQUIDO_E2_HOJE,
       DECODE(:ORIGEM, 'F', :VALOR, ZELTA_FIN.VALOR_INDICE(:INDICE, :HOJE)) VALOR_CAMBIO, Q.COTACAO_HOJE
  FROM (SELECT SUM(M.VALOR) LIQUIDADO
          FROM ZELTA_FIN.CONTRATO_CAMBIO CC, ZELTA_FIN.MOVIMENTO_CONTRATO_CAMBIO M, ZELTA_FIN.RECEBIMENTO_FATURA RF
         WHERE CC.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND M.ID_CONTRATO_CAMBIO = CC.ID_CONTRATO_CAMBIO
           AND RF.SEQUENCIAL_RECEBIMENTO_FATURA = M.SEQUENCIAL_RECEBIMENTO_FATURA) L,
       (SELECT DECODE(ZELTA_FIN.VALOR_INDICE(:INDICE, :HOJE), 0, ZELTA_FIN.VALOR_INDICE(:INDICE, :HOJE - 1),
                      ZELTA_FIN.VALOR_INDICE(:INDICE, :HOJE)) COTACAO_HOJE FROM DUAL) Q)";

// V.* passes every column of the view through, and the commission grid picks its columns from
// there by name, so a column renamed in the view leaves the grid without its field. The outer join
// keeps an entry whose representative has no record, with an empty name. The id in the ORDER BY
// fixes the order of entries created at the same moment.
const char* const kSqlComissao = R"(SELECT /*PRG #4043*/ V.*, R.NOME RAZAO_SOCIAL_REPRESENTANTE
  FROM ZELTA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE V
  LEFT JOIN ZELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = V.CODIGO_REPRESENTANTE
 WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE
 ORDER BY V.DATA_CRIACAO, V.ID_CONTA_CORRENTE_AGENTE)";

// The titles a conversion of this title made, when the conversion's type moves
// the commission to them.
const char* const kSqlComissaoTransferida = R"(SELECT /*PRG #4043*/ T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER
  FROM ZELTA_FIN.CONVERSAO_TITULO_RECEBER C
  JOIN ZELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA
  JOIN ZELTA_FIN.ITEM_CONVERSAO_RECEBER IO ON IO.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
  JOIN ZELTA_FIN.ITEM_CONVERSAO_RECEBER ID ON ID.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
  JOIN ZELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = ID.SEQUENCIAL_TITULO_DESTINO
 WHERE TB.GERAR_ESTORNO_COMISSAO = 2 AND IO.SEQUENCIAL_TITULO_ORIGEM = :CHAVE
 ORDER BY T.SEQUENCIAL_TITULO_RECEBER)";

// Cancellations come oldest first. A title that was settled and cancelled twice gives two rows,
// each with its own settlement date and value.
const char* const kSqlHistCancelamento =
    R"(SELECT /*PRG #4043*/ SEQUENCIAL_TITULO_RECEBER, DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR
  FROM ZELTA_FIN.V_CANCELAMENTO_TIT_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY DATA_CANCELAMENTO)";

// EXISTS instead of a join gives one row per conversion however many of its items name the title.
// A title that is both source and destination of the same conversion shows as 'Origem', because
// that test comes first. The ascending order matters: CarregaConversao takes the last row as the
// conversion whose destinations it shows.
const char* const kSqlConversao =
    R"(SELECT /*PRG #4043*/ C.SEQUENCIAL_CONVERSAO, C.DATA, C.CODIGO_TIPO_BAIXA, TB.DESCRICAO DESCRICAO_TIPO_BAIXA,
       CASE WHEN EXISTS (SELECT 1 FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER O WHERE O.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
                          AND O.SEQUENCIAL_TITULO_ORIGEM = :CHAVE) THEN 'Origem' ELSE 'Destino' END PARTICIPACAO
  FROM ZELTA_FIN.CONVERSAO_TITULO_RECEBER C
  LEFT JOIN ZELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA
 WHERE EXISTS (SELECT 1 FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER I WHERE I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
                  AND (I.SEQUENCIAL_TITULO_ORIGEM = :CHAVE OR I.SEQUENCIAL_TITULO_DESTINO = :CHAVE))
 ORDER BY C.SEQUENCIAL_CONVERSAO)";

// A title of a conversion with what the page shows of it.
#define TITULO_CONVERSAO                                                                                     \
    "T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, IX.DESCRICAO DESCRICAO_INDICE, " \
    "ET.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR "                                        \
    "FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER I "                                                               \
    "JOIN ZELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "

// The macro ends in the middle of the join condition, so the next literal must supply the column
// to join on. DISTINCT is needed because a source title may stand in several items, for example
// once per destination, or in several of the listed conversions. The conversions come from list 50
// of ZELTA.CLAUSULA_IN, and this number must stay the same as the one CarregaConversao clears and
// fills.
const char* const kSqlOrigem =
    "SELECT /*PRG #4043*/ DISTINCT " TITULO_CONVERSAO
    "I.SEQUENCIAL_TITULO_ORIGEM "
    "LEFT JOIN ZELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE "
    "LEFT JOIN ZELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
    "WHERE I.SEQUENCIAL_CONVERSAO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 50) "
    "ORDER BY T.SEQUENCIAL_TITULO_RECEBER";

// Works on a single conversion given as a bind, unlike the source query, which covers every
// conversion in the list. The inner join to the title drops items that have no destination.
// Without DISTINCT, a title named by two items appears twice.
const char* const kSqlDestino =
    "SELECT /*PRG #4043*/ " TITULO_CONVERSAO
    "I.SEQUENCIAL_TITULO_DESTINO "
    "LEFT JOIN ZELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE "
    "LEFT JOIN ZELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
    "WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO "
    "ORDER BY T.SEQUENCIAL_TITULO_RECEBER";
#undef TITULO_CONVERSAO


// Sets how the named fields are displayed and leaves their values alone. A name the result lacks
// is skipped, so a misspelt name raises no error and only leaves that column in its default
// format.
void Formata(db::DataSet& d, std::initializer_list<const char*> campos, ui::ValueKind tipo) {
    for (const char* c : campos)
        if (db::Field* f = d.findField(QString::fromLatin1(c))) ui::setValueKind(*f, tipo);
}

// The parent widget owns the label and deletes it, so callers may keep the pointer only as long as
// the panel lives.
QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The caption with the currency's symbol appended the system's way.
QString ComCifra(const QString& texto, const QString& cifra) {
    // "Liquidado" with the symbol "US$" becomes "Liquidado (US$) ", trailing space included. An
    // empty symbol still leaves the brackets. The text is appended and never replaced, so a
    // caption has to be set back to its plain form before a second call.
    return texto + QStringLiteral(" (") + cifra + QStringLiteral(") ");
}

} // namespace

// Prepares the queries and their handlers and builds the page, but opens no query; loading happens
// afterwards. It expects a page without a layout and is meant for one call per window, since it
// also adds a field to Q_Baixa.
void TF_Titulo_Receber_Novo_Detalhe::MontaHistoricoRecebimento(QWidget* pagina) {
    // The five SELECTs are joined by position and take their column names from the first one, so a
    // new column has to go in the same place in all five. The outer SELECT lets the ORDER BY use
    // any of those names. The main text is read as UTF-8 because it holds accented literals such
    // as 'Aprovação'; the order clause is plain ASCII.
    Q_Baixa.sql().setText(QString::fromUtf8(kSqlBaixa) + QString::fromLatin1(kOrdemBaixa));
    // This column exists only in the window, not in the SQL. It is filled by onCalcFields below,
    // and for the same reason the title click refuses to sort by it.
    Q_Baixa.addField(QStringLiteral("VALOR_RECEBIDO"), db::FieldType::Money, db::FieldKind::Calculated);
    Q_Baixa.beforeOpen = [this](db::DataSet&) {
        // Read once per opening: every row shows the same total.
        core::Decimal total;
        // A separate query is used so that the sum can be read while Q_Baixa is itself in the
        // middle of opening.
        db::Query q(DataBaseName());
        // UNION ALL keeps equal amounts apart: two receipts of 50.00 count as 100.00, where a
        // plain UNION would count 50.00. Receipts still waiting for approval are listed in the
        // grid but are not part of this sum. An invoice receipt without a settlement type has no
        // TB.TIPO, so it counts only while profit and loss is controlled.
        q.open(QString::fromUtf8(kSqlRecebido),
               {{QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_RECEBER").value()}});
        // The sum is made in Decimal, so cents stay exact. Receipts of 100.10, 50.00 and 25.25
        // give 175.25, and every row of the history then shows 175.25.
        for (q.first(); !q.eof(); q.next()) total += q.fieldByName("VALOR").asDecimal();
        valorRecebido_ = total;
    };
    // Runs for each row, so it only copies the total that beforeOpen stored. A query here would be
    // repeated for every line of the grid.
    Q_Baixa.onCalcFields = [this](db::DataSet& d) {
        d.fieldByName("VALOR_RECEBIDO").setAsDecimal(valorRecebido_);
    };
    Q_Baixa.afterOpen = [](db::DataSet& d) {
        Formata(d, {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_RECEBIDO"}, ui::ValueKind::Money);
    };
    // The first receipt currency is the one of the lowest bank movement number that is not in
    // national currency; the second is found the same way with the first excluded. With movement
    // 10 in the national currency, 11 in currency 2 and 14 in currency 3, the result is 2 and 3.
    // When there is no first currency the comparison with it matches nothing, so the second is
    // null too.
    Q_ConfigZelta.sql().setText(QString::fromUtf8(kSqlConfigZelta));
    // A receipt with exchange movements is left out of the plain invoice branch and counted only
    // in the last one, so it never counts twice. Movements of 100.00 at 5.10 and 50.00 at 5.20 add
    // 770.00 to the national sum and 150.00 to VALOR_LIQUIDO_DOLAR. The two receipt currencies it
    // takes as binds bear the names of the columns of Q_ConfigZelta, which must be read first.
    // Being an aggregate without GROUP BY, it gives one row of zeros for a title with no receipts.
    Q_Resumo.sql().setText(QString::fromUtf8(kSqlResumo));
    Q_Resumo.afterOpen = [](db::DataSet& d) {
        Formata(d, {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"}, ui::ValueKind::Money);
    };
    // With a converted total of 1000.00, contracts that liquidated 400.00 and a quotation of 5.25,
    // this gives 600.00 open, 2100.00 liquidated and 3150.00 open at the quotation. Both
    // subqueries give exactly one row, so a title without contracts still gets a result, with 0
    // liquidated and the whole total open.
    Q_Cotacao.sql().setText(QString::fromUtf8(kSqlCotacao));
    Q_Cotacao.afterOpen = [](db::DataSet& d) {
        Formata(d,
                {"VALOR_LIQUIDADO", "VALOR_ABERTO", "VALOR_LIQUIDADO_HOJE", "VALOR_ABERTO_HOJE",
                 "VALOR_LIQUIDO_E1_HOJE", "VALOR_LIQUIDO_E2_HOJE", "VALOR_CAMBIO", "COTACAO_HOJE"},
                ui::ValueKind::Money);
    };

    auto* l = new QVBoxLayout(pagina);
    // The field names must match the column names of the first SELECT of kSqlBaixa, plus the
    // calculated VALOR_RECEBIDO.
    DBGrid1 = GradeSomenteLeitura(
        "DBGrid1", pagina, &DS_Baixa,
        {{.name = nullptr, .field = "DATA", .caption = "Data", .width = 76},
         {.name = nullptr, .field = "ESPECIE", .caption = "Espécie", .width = 50},
         {.name = nullptr, .field = "DOCUMENTO", .caption = "Documento", .width = 90},
         {.name = nullptr, .field = "DATA_CREDITO", .caption = "Crédito", .width = 76},
         {.name = nullptr, .field = "BANCO", .caption = "Banco", .width = 44},
         {.name = nullptr, .field = "AGENCIA", .caption = "Agência", .width = 56},
         {.name = nullptr, .field = "CONTA", .caption = "Conta", .width = 70},
         {.name = nullptr, .field = "CODIGO_TIPO_BAIXA", .caption = "Tipo", .width = 40},
         {.name = nullptr, .field = "DESCRICAO_TIPO_BAIXA", .caption = "Descrição Tipo", .width = 120},
         {.name = nullptr, .field = "CIFRA", .caption = "Moeda", .width = 44},
         {.name = nullptr, .field = "VALOR_BRUTO", .caption = "Bruto", .width = 84},
         {.name = nullptr, .field = "ACRESCIMOS", .caption = "Acréscimos", .width = 80},
         {.name = nullptr, .field = "DESCONTOS", .caption = "Descontos", .width = 80},
         {.name = nullptr, .field = "VALOR_LIQUIDO", .caption = "Líquido", .width = 84},
         {.name = nullptr, .field = "VALOR_RECEBIDO", .caption = "Total Recebido", .width = 90},
         {.name = nullptr, .field = "ID_TRANSACAO", .caption = "Transação", .width = 70},
         {.name = nullptr, .field = "SITUACAO", .caption = "Situação", .width = 130},
         {.name = nullptr, .field = "USUARIO", .caption = "Usuário", .width = 80},
         {.name = nullptr, .field = "NUMERO_COMPROVANTE_RETENCAO", .caption = "Comprovante Retenção", .width = 110},
         {.name = nullptr, .field = "DATA_PAGAMENTO", .caption = "Data Pagamento", .width = 90},
         {.name = nullptr, .field = "NUMERO_FATURA", .caption = "Fatura", .width = 80},
         {.name = nullptr, .field = "OBSERVACAO", .caption = "Observação", .width = 200}});
    // A title click sorts the history by that column, each click reversing it.
    DBGrid1->onTitleClick = [this](QObject*, ui::GridColumn* coluna) {
        const AlvoOrdenacao alvo = AlvoDaColuna(DBGrid1, coluna);
        // Ignores columns that lead to another query or to no field. VALOR_RECEBIDO is unknown to
        // the database, so an ORDER BY on it would make the query fail.
        if (alvo.query != &Q_Baixa || alvo.campo.isEmpty() || alvo.campo == QLatin1String("VALOR_RECEBIDO")) return;
        const QString ordem = QStringLiteral(" ORDER BY ") + alvo.campo;
        const QString atual = Q_Baixa.sql().text();
        // The SQL text itself is the only record of the current order. Starting from " ORDER BY
        // DATA, BANCO", a click on DATA does not match the ending and sorts ascending; the second
        // click finds " ORDER BY DATA" at the end and adds DESC; the third no longer matches,
        // because the text ends in DESC, and returns to ascending.
        const bool descendente = atual.endsWith(ordem);
        Q_Baixa.close();
        Q_Baixa.sql().setText(QString::fromUtf8(kSqlBaixa) + ordem +
                              (descendente ? QStringLiteral(" DESC") : QString()));
        // The key is bound again with the reopening. Opening also runs beforeOpen, so the total
        // received is read afresh with each sort.
        Reabre(Q_Baixa, {{QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_RECEBER").value()}});
    };
    l->addWidget(DBGrid1, 1);

    // The title's own amounts come from the row of the browse window, while the sums come from
    // this window's queries. The panels below mix both, so a line can be out of date if only one
    // side has been reread.
    db::DataSource* fonte = &browse_->DS_Titulo_Receber;
    auto* resumo = new QHBoxLayout;
    // Builds a framed panel with a bold heading in row 0 across both columns, which is why the
    // callers start their lines at row 1. cabecalho may be null when the heading never changes;
    // otherwise it receives the label so that ExibeResumo can rewrite it.
    auto painel = [&](const char* nome, const char* rotulo, const QString& titulo, QLabel** cabecalho) {
        auto* p = new QFrame(pagina);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::StyledPanel);
        auto* g = new QGridLayout(p);
        QLabel* c = Rotulo(p, rotulo, titulo);
        QFont negrito = c->font();
        negrito.setBold(true);
        c->setFont(negrito);
        g->addWidget(c, 0, 0, 1, 2);
        if (cabecalho) *cabecalho = c;
        resumo->addWidget(p);
        return std::pair<QWidget*, QGridLayout*>{p, g};
    };
    // Right alignment and a common minimum width keep the amounts of a panel in one straight
    // column.
    auto valor = [&](QWidget* p, const char* nome, db::DataSource* ds, const char* campoValor) {
        auto* t = LigaCampo(new ui::DBText(QString::fromLatin1(nome), p), ds, campoValor);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setMinimumWidth(90);
        return t;
    };
    {
        auto [p, g] = painel("pnlMoedaNacional", "lbMoedaNacional", QStringLiteral("Moeda Nacional"), &lbMoedaNacional);
        pnlMoedaNacional = p;
        lbLiquidadoN = Rotulo(p, "lbLiquidadoN", QStringLiteral("Liquidado"));
        // The two foreign lines are kept in members, label and value alike, because ExibeResumo
        // shows, hides and renames them for each title.
        lbLiquidadoE1 = Rotulo(p, "lbLiquidadoE1", QStringLiteral("Liquidado"));
        lbLiquidadoE2 = Rotulo(p, "lbLiquidadoE2", QStringLiteral("Liquidado"));
        DBTextLiquidadoE1 = valor(p, "DBTextLiquidadoE1", &DS_Resumo, "VALOR_LIQUIDO_E1");
        DBTextLiquidadoE2 = valor(p, "DBTextLiquidadoE2", &DS_Resumo, "VALOR_LIQUIDO_E2");
        const std::tuple<QLabel*, QWidget*> linhas[] = {
            {Rotulo(p, "lbOriginal", QStringLiteral("Original")),
             valor(p, "DBTextOriginal", fonte, "VALOR_CONVERTIDO")},
            {Rotulo(p, "lbAtualizado", QStringLiteral("Atualizado")),
             valor(p, "DBTextAtualizado", fonte, "VALOR_ATUALIZADO")},
            {lbLiquidadoN, valor(p, "DBTextLiquidadoN", &DS_Resumo, "VALOR_LIQUIDO_N")},
            {lbLiquidadoE1, DBTextLiquidadoE1},
            {lbLiquidadoE2, DBTextLiquidadoE2},
            {Rotulo(p, "lbEmAberto", QStringLiteral("Em Aberto")), valor(p, "DBTextEmAberto", fonte, "VALOR_ABERTO")},
        };
        // The row number goes up only with the second widget, so label and value share a row:
        // "Original" lands in row 1 and "Em Aberto" in row 6.
        int i = 1;
        for (const auto& [r, v] : linhas) {
            g->addWidget(r, i, 0);
            g->addWidget(v, i++, 1);
        }
    }
    {
        auto [p, g] = painel("pnlCotacao", "lbCotacao", QStringLiteral("Cotação"), nullptr);
        pnlCotacao = p;
        // "Hoje" and "Câmbio" read the title row, not Q_Cotacao, although that query has columns
        // of the same names. This is why RestauraCotacao changes the title row when it wants the
        // panel to show a zero quotation.
        const std::tuple<const char*, const char*, db::DataSource*, const char*> linhas[] = {
            {"Hoje", "DBTextCotacaoHoje", fonte, "COTACAO_HOJE"},
            {"Câmbio", "DBTextValorCambio", fonte, "VALOR_CAMBIO"},
            {"Liquidado Convertido", "DBTextLiquidadoHoje", &DS_Cotacao, "VALOR_LIQUIDADO_HOJE"},
            {"Aberto Convertido", "DBTextAbertoHoje", &DS_Cotacao, "VALOR_ABERTO_HOJE"},
        };
        int i = 1;
        for (const auto& [r, nome, ds, c] : linhas) {
            g->addWidget(new QLabel(QString::fromUtf8(r), p), i, 0);
            g->addWidget(valor(p, nome, ds, c), i++, 1);
        }
    }
    {
        // The heading starts empty and receives the title's currency symbol in ExibeResumo.
        // "Liquidado" here counts only what exchange contracts liquidated; a foreign receipt
        // without such a movement shows in the "Liquidado" lines of the national panel.
        auto [p, g] = painel("pnlMoedaEstrangeira", "lbMoedaEstrangeira", QString(), &lbMoedaEstrangeira);
        pnlMoedaEstrangeira = p;
        const std::tuple<const char*, const char*, db::DataSource*, const char*> linhas[] = {
            {"Original", "DBTextTotalConvertido", fonte, "VALOR_TOTAL_CONVERTIDO"},
            {"Atualizado", "DBTextAtualizadoDolar", fonte, "VALOR_ATUALIZADO_DOLAR"},
            {"Liquidado", "DBTextLiquidadoDolar", &DS_Resumo, "VALOR_LIQUIDO_DOLAR"},
            {"Em Aberto", "DBTextAbertoDolar", fonte, "VALOR_ABERTO_DOLAR"},
        };
        int i = 1;
        for (const auto& [r, nome, ds, c] : linhas) {
            g->addWidget(new QLabel(QString::fromUtf8(r), p), i, 0);
            g->addWidget(valor(p, nome, ds, c), i++, 1);
        }
    }
    resumo->addStretch(1);
    l->addLayout(resumo);
}

// True means the title is in a currency other than the national one, and the quotation and foreign
// panels then appear beside the national one, which stays visible in both cases.
void TF_Titulo_Receber_Novo_Detalhe::ExibePainelMoeda(bool flag) {
    pnlMoedaNacional->setVisible(true);
    pnlCotacao->setVisible(flag);
    pnlMoedaEstrangeira->setVisible(flag);
    // Beside the other two the national panel is narrower.
    pnlMoedaNacional->setFixedWidth(flag ? 260 : 400);
}

// Expects Q_ConfigZelta and Q_Resumo to be open already for the current title. If one is closed or
// empty it falls back to nulls and zeros instead of failing. It first sets the captions and the
// visible lines, then opens Q_Cotacao, which needs the sums of Q_Resumo as binds.
void TF_Titulo_Receber_Novo_Detalhe::ExibeResumo() {
    db::Query& t = browse_->Q_Titulo_Receber;
    Formata(t,
            {"VALOR_CONVERTIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR",
             "VALOR_ABERTO_DOLAR"},
            ui::ValueKind::Money);
    // Quotations keep the places they are quoted with.
    Formata(t, {"COTACAO_HOJE", "VALOR_CAMBIO"}, ui::ValueKind::UnitPrice);
    // The captions are reset because ComCifra appends to what is there. Without this, the second
    // title shown would read "Liquidado (US$)  (US$) ".
    for (QLabel* l : {lbLiquidadoN, lbLiquidadoE1, lbLiquidadoE2}) l->setText(QStringLiteral("Liquidado"));
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    // With no configuration row every value is null. The national currency is then unknown, so
    // only the national panel shows, and both foreign lines are hidden by the first case below.
    auto config = [this](const char* c) {
        return Q_ConfigZelta.active() && !Q_ConfigZelta.isEmpty()
                   ? Q_ConfigZelta.fieldByName(c).value()
                   : QVariant();
    };
    const QVariant nacional = config("MOEDA_NACIONAL"), estrangeira1 = config("MOEDA_ESTRANGEIRA1"),
                   estrangeira2 = config("MOEDA_ESTRANGEIRA2"), recebimento1 = config("MOEDA_RECEBIMENTO1"),
                   recebimento2 = config("MOEDA_RECEBIMENTO2");
    // A null converts to 0, so a missing configuration counts as having no international
    // accounting.
    const int contaInternacional = config("CONTA_MOEDA_INTERNACIONAL").toInt();
    // A null currency gives an empty symbol without a lookup in CifraMoeda.
    auto cifra = [this](const QVariant& indice) { return indice.isNull() ? QString() : CifraMoeda(indice); };
    lbMoedaNacional->setText(ComCifra(lbMoedaNacional->text(), cifra(nacional)));
    // Both codes must be known before they are compared. With national currency 1, a title in
    // index 2 shows all three panels; a title in index 1, or one without an index, shows only the
    // national one.
    const bool outraMoeda = !campo("CODIGO_INDICE").isNull() && !nacional.isNull() &&
                            campo("CODIGO_INDICE").asInteger() != nacional.toLongLong();
    lbMoedaEstrangeira->setText(outraMoeda ? campo("CIFRA").asString() : QString());
    ExibePainelMoeda(outraMoeda);

    auto linha = [](QLabel* rotulo, QWidget* valor, bool mostra) {
        rotulo->setVisible(mostra);
        valor->setVisible(mostra);
    };
    const bool semRecebimentoEstrangeiro = recebimento1.isNull() && recebimento2.isNull();
    // First of three cases: no foreign currency configured, no international accounting and no
    // foreign receipt, so both foreign lines would have nothing to name and are hidden.
    if (estrangeira1.isNull() && contaInternacional == 0 && semRecebimentoEstrangeiro) {
        linha(lbLiquidadoE1, DBTextLiquidadoE1, false);
        linha(lbLiquidadoE2, DBTextLiquidadoE2, false);
    } else if (contaInternacional != 1 && semRecebimentoEstrangeiro) {
        // Nothing was received in foreign currency and international accounting is not 1, so the
        // lines carry the two configured currencies, normally with sums that stay zero unless
        // invoice receipts filled them.
        linha(lbLiquidadoE1, DBTextLiquidadoE1, true);
        linha(lbLiquidadoE2, DBTextLiquidadoE2, true);
        lbLiquidadoE1->setText(ComCifra(lbLiquidadoE1->text(), cifra(estrangeira1)));
        lbLiquidadoE2->setText(ComCifra(lbLiquidadoE2->text(), cifra(estrangeira2)));
    } else {
        // Here the receipts decide: each line shows only if its receipt currency exists, and
        // carries that currency's symbol. With international accounting set to 1 and no foreign
        // receipt, this case hides both lines.
        linha(lbLiquidadoE1, DBTextLiquidadoE1, !recebimento1.isNull());
        linha(lbLiquidadoE2, DBTextLiquidadoE2, !recebimento2.isNull());
        if (!recebimento1.isNull()) lbLiquidadoE1->setText(ComCifra(lbLiquidadoE1->text(), cifra(recebimento1)));
        if (!recebimento2.isNull()) lbLiquidadoE2->setText(ComCifra(lbLiquidadoE2->text(), cifra(recebimento2)));
    }

    // The exchange position on the title's issue day.
    auto resumo = [this](const char* c) {
        return Q_Resumo.active() && !Q_Resumo.isEmpty() ? Q_Resumo.fieldByName(c).value()
                                                        : QVariant(0);
    };
    // The query is closed before its binds change, so that the opening below reads the position
    // for the new values and not for the previous title.
    Q_Cotacao.close();
    // HOJE receives the issue date, so the columns ending in _HOJE are worked out at the quotation
    // of that day, or of the day before when its quotation is 0. VALOR matters only when ORIGEM is
    // 'F'; the SQL then uses it as the exchange value.
    const std::pair<const char*, QVariant> binds[] = {
        {"CHAVE", campo("SEQUENCIAL_TITULO_RECEBER").value()},
        {"HOJE", campo("DATA_EMISSAO").value()},
        {"ORIGEM", campo("ORIGEM").value()},
        {"VALOR", campo("VALOR").value()},
        {"INDICE", campo("CODIGO_INDICE").value()},
        {"VALOR_TOTAL", campo("VALOR_TOTAL_CONVERTIDO").value()},
        {"VALOR_LIQUIDO_E1", resumo("VALOR_LIQUIDO_E1")},
        {"VALOR_LIQUIDO_E2", resumo("VALOR_LIQUIDO_E2")},
    };
    // Binding goes by name, and a name the SQL does not contain is passed over, so a parameter may
    // be removed from the query without breaking this loop.
    for (const auto& [nome, v] : binds)
        if (db::Parameter* p = Q_Cotacao.findParam(QString::fromLatin1(nome))) p->setValue(v);
    Q_Cotacao.open();
}

// Sets the quotation shown for a fully settled title to 0. It depends on Q_Resumo being open for
// the same title, and returns without touching anything when there is no current row or no
// summary.
void TF_Titulo_Receber_Novo_Detalhe::RestauraCotacao() {
    db::Query& t = browse_->Q_Titulo_Receber;
    if (!t.active() || t.currentRow() < 0 || !Q_Resumo.active() || Q_Resumo.isEmpty()) return;
    const db::Field& aberto = campo("VALOR_ABERTO");
    // A null balance is unknown, not zero, so the quotation is left as it is.
    if (aberto.isNull() || aberto.asDecimal() != 0) return;
    // A zero balance alone is not enough: at least one liquidated sum must be above zero.
    // VALOR_LIQUIDO_DOLAR needs no test of its own, because the receipts behind it also count in
    // VALOR_LIQUIDO_N.
    bool liquidado = false;
    for (const char* c : {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_E1"})
        liquidado = liquidado || Q_Resumo.fieldByName(c).asDecimal() > 0;
    if (!liquidado) return;
    const db::Field& cotacao = campo("COTACAO_HOJE");
    // Already zero means there is nothing to do, so repeated calls do not reread the row. A null
    // quotation goes on and becomes 0.
    if (!cotacao.isNull() && cotacao.asDecimal() == 0) return;
    // The day's quotation is read, never written: setting it must not leave
    // the clerk a change to save. An untouched row is reread with the value;
    // a row the clerk changed carries it with the changes (it is no column of
    // the title, so saving ignores it).
    if (t.state() == db::State::Browse) {
        t.refreshValue(QStringLiteral("COTACAO_HOJE"), 0);
    } else if (t.state() == db::State::Edit && !t.modified() && !RegistroAlterado(&t)) {
        // cancel() would throw away the clerk's input, hence the two separate checks for changes
        // before it. The row is put back into edit afterwards, so the window stays in the state
        // the clerk left it in.
        t.cancel();
        t.refreshValue(QStringLiteral("COTACAO_HOJE"), 0);
        t.edit();
    } else {
        // Reached for a row with changes and also for a new row being inserted, where a reread
        // from the database would lose what was typed.
        campo("COTACAO_HOJE").setAsInteger(0);
    }
}

// --- "Comissão", "Hist. Cancelamento Baixa", "Conversão" ------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::MontaComissao(QWidget* pagina) {
    Q_Comissao.sql().setText(QString::fromUtf8(kSqlComissao));
    Q_Comissao.afterOpen = [](db::DataSet& d) { Formata(d, {"VALOR_BASE", "VALOR"}, ui::ValueKind::Money); };
    Q_Comissao_Transferida.sql().setText(QString::fromUtf8(kSqlComissaoTransferida));
    // The key is taken from the current title at the moment of opening, so CarregaComissao can
    // simply close and open this query without passing a value.
    Q_Comissao_Transferida.beforeOpen = [this](db::DataSet&) {
        Q_Comissao_Transferida.paramByName(QStringLiteral("CHAVE"))
            .setValue(campo("SEQUENCIAL_TITULO_RECEBER").value());
    };
    auto* l = new QVBoxLayout(pagina);
    pnlComissaoTransferida = new QGroupBox(QStringLiteral("Comissão transferida para o(s) Título(s)"), pagina);
    pnlComissaoTransferida->setObjectName(QStringLiteral("pnlComissaoTransferida"));
    auto* lt = new QVBoxLayout(pnlComissaoTransferida);
    lbComissaoTransferida = Rotulo(pnlComissaoTransferida, "lbComissaoTransferida", QString());
    lbComissaoTransferida->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lt->addWidget(lbComissaoTransferida, 1);
    // The panel starts collapsed by its height and not hidden; CarregaComissao lifts the limit
    // when there are transfers to list.
    pnlComissaoTransferida->setMaximumHeight(0);
    l->addWidget(pnlComissaoTransferida);
    DBGridComissao = GradeSomenteLeitura(
        "DBGridComissao", pagina, &DS_Comissao,
        {{.name = nullptr, .field = "ID_CONTA_CORRENTE_AGENTE", .caption = "Conta Corrente Agente", .width = 90},
         {.name = nullptr, .field = "CODIGO_EMPRESA", .caption = "Empresa", .width = 50},
         {.name = nullptr, .field = "DATA_CRIACAO", .caption = "Criação", .width = 76},
         {.name = nullptr, .field = "DATA_LIBERACAO", .caption = "Liberação", .width = 76},
         {.name = nullptr, .field = "STATUS", .caption = "Status", .width = 44},
         {.name = nullptr, .field = "CODIGO_REPRESENTANTE", .caption = "Agente", .width = 50},
         {.name = nullptr, .field = "RAZAO_SOCIAL_REPRESENTANTE", .caption = "Razão Social", .width = 180},
         {.name = nullptr, .field = "SEQUENCIAL_ESPECIE_COMISSAO", .caption = "Cód. Especie Comissão", .width = 60},
         {.name = nullptr, .field = "DESCRICAO_ESPECIE_COMISSAO", .caption = "Descrição Espec. Comissão", .width = 150},
         {.name = nullptr, .field = "DOCUMENTO", .caption = "Documento", .width = 80},
         {.name = nullptr, .field = "VALOR_BASE", .caption = "Valor Base", .width = 84},
         {.name = nullptr, .field = "ALIQUOTA_COMISSAO", .caption = "Aliquota", .width = 56},
         {.name = nullptr, .field = "VALOR", .caption = "Comissão", .width = 84},
         {.name = nullptr, .field = "ID_TIPO_COMISSAO", .caption = "Tipo Comissão", .width = 56},
         {.name = nullptr, .field = "DESCRICAO_TIPO_COMISSAO", .caption = "Descrição Tipo Comissão", .width = 140},
         {.name = nullptr, .field = "OPERACAO", .caption = "Operação", .width = 56},
         {.name = nullptr, .field = "SEQUENCIAL_PEDIDO", .caption = "Pedido", .width = 60},
         {.name = nullptr, .field = "CODIGO_INSTRUCAO_COBRANCA", .caption = "Cód. Instrução", .width = 60},
         {.name = nullptr, .field = "DESCRICAO_INSTRUCAO", .caption = "Descrição Instrução", .width = 140},
         {.name = nullptr, .field = "SEQUENCIAL_TITULO_PAGAR", .caption = "Titulo Pagar", .width = 70},
         {.name = nullptr, .field = "DATA_EMISSAO_TITULO_PAGAR", .caption = "Emissão Titulo Pagar", .width = 90},
         {.name = nullptr,
          .field = "DATA_VENCIMENTO_TITULO_PAGAR",
          .caption = "Vencimento Titulo Pagar",
          .width = 90}});
    l->addWidget(DBGridComissao, 1);
}

void TF_Titulo_Receber_Novo_Detalhe::CarregaComissao() {
    // The commission entries are loaded even when the grid ends up hidden by a transfer, so the
    // grid always matches the current title.
    Reabre(Q_Comissao, {{QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_RECEBER").value()}});
    // Closing first makes the opening run beforeOpen again with the key of the current title.
    Q_Comissao_Transferida.close();
    Q_Comissao_Transferida.open();
    QString texto;
    // Adds one entry per destination title, such as "1001, chave 58231". With no transfer the text
    // stays empty and so clears what the previous title left in the label.
    for (Q_Comissao_Transferida.first(); !Q_Comissao_Transferida.eof(); Q_Comissao_Transferida.next())
        texto += Q_Comissao_Transferida.fieldByName("NUMERO_TITULO").asString() +
                 QStringLiteral(", chave ") +
                 Q_Comissao_Transferida.fieldByName("SEQUENCIAL_TITULO_RECEBER").asString() + u'\r';
    lbComissaoTransferida->setText(texto);
    // With transfers the panel fills the page; otherwise it stays collapsed.
    const bool transferida = !Q_Comissao_Transferida.isEmpty();
    // Panel and grid exclude each other: one row in the transfer query is enough to open the panel
    // and hide the grid, and the next title without transfers reverses both.
    pnlComissaoTransferida->setMaximumHeight(transferida ? QWIDGETSIZE_MAX : 0);
    DBGridComissao->setVisible(!transferida);
}

void TF_Titulo_Receber_Novo_Detalhe::MontaHistCancelamento(QWidget* pagina) {
    // The title key is selected but has no column in the grid, since it is the same on every row.
    Q_HistCancelamentoBaixa.sql().setText(QString::fromUtf8(kSqlHistCancelamento));
    Q_HistCancelamentoBaixa.afterOpen = [](db::DataSet& d) { Formata(d, {"VALOR"}, ui::ValueKind::Money); };
    auto* l = new QVBoxLayout(pagina);
    DBGridHistCancelamento =
        GradeSomenteLeitura("DBGridHistCancelamento", pagina, &DS_HistCancelamentoBaixa,
                            {{.name = nullptr, .field = "DATA_CANCELAMENTO", .caption = "Cancelamento", .width = 120},
                             {.name = nullptr, .field = "USUARIO", .caption = "Usuário", .width = 100},
                             {.name = nullptr, .field = "DATA_BAIXA", .caption = "Baixa", .width = 90},
                             {.name = nullptr, .field = "VALOR", .caption = "Valor", .width = 100}});
    l->addWidget(DBGridHistCancelamento, 1);
}

void TF_Titulo_Receber_Novo_Detalhe::MontaConversao(QWidget* pagina) {
    // The three queries only receive their SQL here. Q_Conversao leads: Q_Destino follows its
    // current row, while Q_Origem depends on the list that CarregaConversao fills from it.
    Q_Conversao.sql().setText(QString::fromUtf8(kSqlConversao));
    Q_Origem.sql().setText(QString::fromLatin1(kSqlOrigem));
    Q_Destino.sql().setText(QString::fromLatin1(kSqlDestino));
    Q_Origem.afterOpen = [](db::DataSet& d) { Formata(d, {"VALOR"}, ui::ValueKind::Money); };
    Q_Destino.afterOpen = [](db::DataSet& d) { Formata(d, {"VALOR"}, ui::ValueKind::Money); };
    // The destinations follow the conversion the clerk moves to.
    Q_Conversao.afterScroll = [this](db::DataSet& d) {
        // Without a row there is no conversion number to bind, so the destinations stay as they
        // are; CarregaConversao sets them itself for a title without conversions.
        if (!Q_Destino.sql().text().isEmpty() && d.active() && !d.isEmpty())
            Reabre(Q_Destino, {{QStringLiteral("SEQUENCIAL_CONVERSAO"),
                                d.fieldByName("SEQUENCIAL_CONVERSAO").value()}});
    };
    auto* l = new QVBoxLayout(pagina);
    auto* divisor = new QSplitter(Qt::Vertical, pagina);
    // The grids are created on the page and moved into a titled group here. The order of the calls
    // to bloco is the order of the groups from top to bottom.
    auto bloco = [&](const QString& titulo, ui::DataGrid* grade) {
        auto* g = new QGroupBox(titulo, divisor);
        auto* lg = new QVBoxLayout(g);
        grade->setParent(g);
        lg->addWidget(grade);
        divisor->addWidget(g);
    };
    // The list is a named variable because the column data behind an initializer_list lasts only
    // as long as the list object it was created for.
    const std::initializer_list<ui::ColumnSpec> titulos = {
        {.name = nullptr, .field = "CODIGO_EMPRESA", .caption = "Empresa", .width = 50},
        {.name = nullptr, .field = "SEQUENCIAL_TITULO_RECEBER", .caption = "Chave", .width = 70},
        {.name = nullptr, .field = "DESCRICAO_INDICE", .caption = "Índice", .width = 100},
        {.name = nullptr, .field = "CODIGO_ESPECIE", .caption = "Espécie", .width = 50},
        {.name = nullptr, .field = "NUMERO_TITULO", .caption = "Número", .width = 100},
        {.name = nullptr, .field = "DATA_VENCIMENTO", .caption = "Vencimento", .width = 80},
        {.name = nullptr, .field = "VALOR", .caption = "Valor", .width = 90}};
    DBGridConversao = GradeSomenteLeitura(
        "DBGridConversao", pagina, &DS_Conversao,
        {{.name = nullptr, .field = "SEQUENCIAL_CONVERSAO", .caption = "Conversão", .width = 70},
         {.name = nullptr, .field = "DATA", .caption = "Data", .width = 80},
         {.name = nullptr, .field = "CODIGO_TIPO_BAIXA", .caption = "Tipo", .width = 40},
         {.name = nullptr, .field = "DESCRICAO_TIPO_BAIXA", .caption = "Descrição Tipo", .width = 150},
         {.name = nullptr, .field = "PARTICIPACAO", .caption = "Título como", .width = 80}});
    DBGridOrigem = GradeSomenteLeitura("DBGridOrigem", pagina, &DS_Origem, titulos);
    DBGridDestino =
        GradeSomenteLeitura("DBGridDestino", pagina, &DS_Destino,
                            {{.name = nullptr, .field = "CODIGO_EMPRESA_LOCAL", .caption = "Local", .width = 50},
                             {.name = nullptr, .field = "CODIGO_EMPRESA", .caption = "Empresa", .width = 50},
                             {.name = nullptr, .field = "SEQUENCIAL_TITULO_RECEBER", .caption = "Chave", .width = 70},
                             {.name = nullptr, .field = "DESCRICAO_INDICE", .caption = "Índice", .width = 100},
                             {.name = nullptr, .field = "CODIGO_ESPECIE", .caption = "Espécie", .width = 50},
                             {.name = nullptr, .field = "NUMERO_TITULO", .caption = "Número", .width = 100},
                             {.name = nullptr, .field = "DATA_VENCIMENTO", .caption = "Vencimento", .width = 80},
                             {.name = nullptr, .field = "VALOR", .caption = "Valor", .width = 90}});
    bloco(QStringLiteral("Conversões"), DBGridConversao);
    bloco(QStringLiteral("Títulos de Origem"), DBGridOrigem);
    bloco(QStringLiteral("Títulos de Destino"), DBGridDestino);
    l->addWidget(divisor, 1);
}

// Loads the three grids in a fixed order: the conversions first, then the list of their numbers,
// then the source titles that read this list, and last the destinations. For conversions 12, 15
// and 31, the sources of all three are listed together, while the destinations start with those of
// 31.
void TF_Titulo_Receber_Novo_Detalhe::CarregaConversao() {
    const QVariant chave = campo("SEQUENCIAL_TITULO_RECEBER").value();
    // Clears the destinations of the previous title before the conversions change.
    Q_Destino.close();
    Reabre(Q_Conversao, {{QStringLiteral("CHAVE"), chave}});
    // The list must be emptied before it is filled; numbers left from the previous title would
    // bring its source titles into this one.
    LimpaClausulaIn(50);
    QVariant ultima;
    // The loop also leaves the conversion grid at its end, and since the rows come in ascending
    // order, ultima holds the highest number. It stays null when the title has no conversion.
    for (Q_Conversao.first(); !Q_Conversao.eof(); Q_Conversao.next()) {
        ultima = Q_Conversao.fieldByName("SEQUENCIAL_CONVERSAO").value();
        // The key goes as a number of the list's kind (ids fit a double exactly).
        InsereClausulaIn(50, double(Q_Conversao.fieldByName("SEQUENCIAL_CONVERSAO").asInteger()));
    }
    // Opened only now because the query reads list 50 while it runs. An empty list gives an empty
    // grid.
    Reabre(Q_Origem, {});
    // This sets the final content of the destination grid, whatever afterScroll loaded while the
    // loop moved through the rows. With no conversion, -1 is bound in place of a number so that
    // the query still opens with a value and replaces the earlier rows.
    Reabre(Q_Destino, {{QStringLiteral("SEQUENCIAL_CONVERSAO"), ultima.isNull() ? QVariant(-1) : ultima}});
}

} // namespace zelta
