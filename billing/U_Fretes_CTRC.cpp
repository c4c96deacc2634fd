/*
 * Lists the freight bills of one company and period in a grid and drives what a clerk does with
 * them: edit, delete, cancel, release, print and put on a manifest. The filter controls feed the
 * parameters of Q_Fretes, and opening or scrolling that query works out again which buttons are
 * enabled. Actions run on the marked rows, or on the current row when none is marked. Issuing a
 * bill follows a fixed order: look up which titles are due, ask for their data, check that nobody
 * changed the bill meanwhile, generate the titles through the server package, then change the
 * bill's state. Edits and deletions go through cached updates, while state changes use direct SQL
 * that mostly requires the row to be as the list read it.
 */
#include "billing/U_Fretes_CTRC.h"

#include "billing/U_Fretes_CTRC_Detalhe.h"
#include "billing/U_Fretes_CTRC_Titulo.h"
#include "billing/U_ManifestoCarga.h"
#include "frame/FiltroEmpresaPeriodo.h"
#include "frame/U_ZELTA.h"
#include "layouts/ChamadaLayout.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

// Set just before an external print layout runs, because the layout is handed the address of this
// pointer and not the window itself. The destructor clears it.
TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;

namespace {

// The joins on parties, cities, cargo, carrier and driver are outer, so a bill that lacks one of
// them still appears with blanks. The bill's own plate state is read as UF_PLACA_V because
// UF_PLACA is taken by the plate city's state, and the write statements bind that alias. The CFOP
// becomes text with a decimal only when it has one: 5353 gives "5353" and 5353.1 gives "5353.1".
// QUEMPAGA 2 has no entry in the DECODE, so PAGO_PAGAR is null for it.
const char* const kSqlFretes = R"(SELECT/*PRG# 5128*/ * FROM(
SELECT FR.ID_FRETE_CTRC, FR.CODIGO_EMPRESA, FR.NUMERO_CTRC, FR.SERIE, TRUNC(FR.DATA_EMISSAO) DATA_EMISSAO, FR.SITUACAO,
       FR.LIBERADO, FR.SITUACAO_CTE, FR.TIPO_CONHECIMENTO, FR.TIPO_SERVICO, FR.TIPO_VIAGEM, FR.DATA_RETORNO,
       FR.DATA_PREVISAO_ENTREGA, FR.ALTERADO, FR.USUARIO_ALTERACAO, FR.DATA_INCLUSAO, FR.USUARIO_INCLUSAO,
       FR.DATA_CANCELAMENTO, FR.USUARIO_CANCELAMENTO, FR.ID_ENTIDADE_REMETENTE, FR.ID_ENTIDADE_DESTINATARIO,
       FR.ID_ENTIDADE_CONSIGNATARIO, FR.PROPRIEDADE_RURAL_REMETENTE, FR.PROPRIEDADE_RURAL_DESTINATARIO,
       FR.ID_PROPRIEDADE_REMETENTE, FR.ID_PROPRIEDADE_DESTINATARIO, FR.ENDERECO_DESTINATARIO, FR.CIDADE_DESTINATARIO,
       FR.UF_DESTINATARIO, FR.ENDERECO_CONSIGNATARIO, FR.CIDADE_CONSIGNATARIO, FR.UF_CONSIGNATARIO, FR.ID_CIDADE_COLETA,
       FR.ID_CIDADE_ENTREGA, FR.CODIGO_VEICULO, FR.MARCA_VEICULO, FR.PLACA, FR.UF_PLACA UF_PLACA_V, FR.ID_CIDADE_PLACA,
       FR.PLACA_CARRETA, FR.CODIGO_MOTORISTA, FR.TRANSPORTADORA, FR.ID_VIAGEM_TRANSPORTADORA, FR.ID_NATUREZA_CARGA,
       FR.QTDE_VOLUMES, FR.ESPECIE, FR.PESO_FATURA, FR.M3_LITROS, FR.TOTAL_FATURA, FR.UNIDADE_MEDIDA,
       FR.SEQUENCIAL_NOTA_SAIDA, NVL(FR.NOTA_SAIDA_TRANSPORTADA, NVL(NS.NOTA_SAIDA, 0)) NOTA_SAIDA_TRANSPORTADA,
       FR.NOTA_PROPRIA, FR.SERIE_NF_TRANSPORTADA, FR.EMISSAO_NF_TRANSPORTADA, FR.TOTAL_NF_TRANSPORTADA,
       FR.MODELO_NF_TRANSPORTADA, FR.ID_PRECO_FRETE, FR.TIPO_PRECO, FR.PESO_FRETE, ROUND(FR.VALOR_SUBTOTAL, 2) VALOR_SUBTOTAL,
       FR.VALOR_SEC_CAT, FR.VALOR_DESPESAS, FR.VALOR_PEDAGIO, FR.VALOR_OUTROS, ROUND(FR.BASE_CALCULO, 2) BASE_CALCULO,
       FR.ALIQUOTA, FR.VALOR_ICMS, FR.ALIQUOTA_REDUCAO, FR.SITUACAO_TRIBUTACAO_ICMS, ROUND(FR.VALOR_TOTAL, 2) VALOR_TOTAL,
       DECODE(TRUNC(FR.CODIGO_NATUREZA_OPERACAO), FR.CODIGO_NATUREZA_OPERACAO, TRIM(TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO, '9999')),
              TRIM(TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO, '9999.9'))) CODIGO_NATUREZA_OPERACAO,
       FR.QUEMPAGA, FR.TIPO_FRETE, FR.CODIGO_FRETE, FR.EMPRESA_ORIGEM_FRETE, FR.NUMERO_RNTRC, FR.SEGURADORA,
       FR.NUMERO_APOLICE, FR.AVERBACAO, FR.RESPONSAVEL_SEGURO, FR.OBSERVACAO, FR.SEQUENCIAL_NOTA_ENTRADA,
       FR.SEQUENCIAL_NOTA_SAIDA_FRETE, FR.NOTAS_MANIFESTO,
       DECODE(FR.QUEMPAGA, 0, 'Pago', 1, 'A Pagar', 3, 'Pago por') PAGO_PAGAR,
       DECODE(FR.UNIDADE_MEDIDA, 0, 'M3', 1, 'KG', 2, 'TON', 3, 'UNIDADE', 4, 'LITROS') DESCRICAO_UNIDADE,
       ER.NOME NOME_REMETENTE, TRIM(ER.ENDERECO || ' ' || ER.NUMERO) END_REMETENTE, ER.CIDADE CID_REMETENTE,
       ER.UF UF_REMETENTE, ER.CPF_CNPJ CPF_CNPJ_REMETENTE, ER.RG_INSCRICAO RG_INSC_REMETENTE,
       ED.NOME NOME_DESTINATARIO, TRIM(ED.ENDERECO || ' ' || ED.NUMERO) END_DESTIN, ED.CIDADE CID_DESTIN, ED.UF UF_DESTIN,
       ED.CPF_CNPJ CPF_CNPJ_DESTINATARIO, ED.RG_INSCRICAO RG_INSC_DESTINATARIO,
       EC.NOME NOME_CONSIGNATARIO, EC.CPF_CNPJ CPF_CNPJ_CONSIGNATARIO, EC.RG_INSCRICAO RG_INSC_CONSIGNATARIO,
       CC.NOME CIDADE_COLETA, CC.UF UF_COLETA, CE.NOME CIDADE_ENTREGA, CE.UF UF_ENTREGA, CP.NOME CIDADE_PLACA, CP.UF UF_PLACA,
       NC.DESCRICAO DESCRICAO_NATUREZA, NS.CODIGO_EMPRESA EMPRESA_NOTA, NS.NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO,
       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,
       T.CGC CGC_TRANSPORTADORA, ET.FONE TELEFONE_TRANSPORTADORA,
       MO.NOME NOME_MOTORISTA, EM.RG_INSCRICAO CNH_MOTORISTA, EM.CPF_CNPJ CPF_MOTORISTA, EM.RG_INSCRICAO RG_MOTORISTA,
       EM.FONE FONE_MOTORISTA, SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(FR.CODIGO_VEICULO), 1, 30) DESCRICAO_VEICULO
  FROM ZELTA_PEC.FRETE_CTRC FR, ZELTA_VEN.ENTIDADE ER, ZELTA_VEN.ENTIDADE ED, ZELTA_VEN.ENTIDADE EC,
       ZELTA_PEC.NATUREZA_CARGA NC, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIN.CIDADE CP, ZELTA_FIN.CIDADE CC, ZELTA_FIN.CIDADE CE,
       ZELTA_VEN.TRANSPORTADORA T, ZELTA_VEN.ENTIDADE ET, ZELTA_RH.FUNCIONARIO MO, ZELTA_VEN.ENTIDADE EM
 WHERE ER.ID_ENTIDADE (+) = FR.ID_ENTIDADE_REMETENTE
   AND ED.ID_ENTIDADE (+) = FR.ID_ENTIDADE_DESTINATARIO
   AND EC.ID_ENTIDADE (+) = FR.ID_ENTIDADE_CONSIGNATARIO
   AND NC.ID_NATUREZA_CARGA (+) = FR.ID_NATUREZA_CARGA
   AND NS.SEQUENCIAL_NOTA_SAIDA (+) = FR.SEQUENCIAL_NOTA_SAIDA
   AND CP.CODIGO_CIDADE (+) = FR.ID_CIDADE_PLACA
   AND CC.CODIGO_CIDADE (+) = FR.ID_CIDADE_COLETA
   AND CE.CODIGO_CIDADE (+) = FR.ID_CIDADE_ENTREGA
   AND T.CODIGO_TRANSPORTADORA (+) = FR.TRANSPORTADORA
   AND ET.ID_ENTIDADE (+) = T.ID_ENTIDADE
   AND MO.CODIGO_FUNCIONARIO (+) = FR.CODIGO_MOTORISTA
   AND EM.ID_ENTIDADE (+) = MO.ID_ENTIDADE
   AND FR.CODIGO_EMPRESA = :EMPRESA
   AND FR.SITUACAO IN (:Pendentes, :Impressos, :Cancelados)
   AND TRUNC(FR.DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL
 ORDER BY FR.NUMERO_CTRC, FR.DATA_EMISSAO)
)";

// The columns the record editor writes, as the list reads them (amounts
// through NVL, the CFOP and the issue date through TRUNC below).
const char* const kColunasGravadas[] = {"CODIGO_EMPRESA",
                                        "NUMERO_CTRC",
                                        "SERIE",
                                        "TIPO_CONHECIMENTO",
                                        "TIPO_SERVICO",
                                        "TIPO_VIAGEM",
                                        "DATA_RETORNO",
                                        "DATA_PREVISAO_ENTREGA",
                                        "ALTERADO",
                                        "USUARIO_ALTERACAO",
                                        "ID_ENTIDADE_REMETENTE",
                                        "ID_ENTIDADE_DESTINATARIO",
                                        "ID_ENTIDADE_CONSIGNATARIO",
                                        "ID_PROPRIEDADE_REMETENTE",
                                        "ID_PROPRIEDADE_DESTINATARIO",
                                        "ENDERECO_DESTINATARIO",
                                        "CIDADE_DESTINATARIO",
                                        "UF_DESTINATARIO",
                                        "ENDERECO_CONSIGNATARIO",
                                        "CIDADE_CONSIGNATARIO",
                                        "UF_CONSIGNATARIO",
                                        "ID_CIDADE_COLETA",
                                        "ID_CIDADE_ENTREGA",
                                        "CODIGO_VEICULO",
                                        "MARCA_VEICULO",
                                        "PLACA",
                                        "ID_CIDADE_PLACA",
                                        "PLACA_CARRETA",
                                        "CODIGO_MOTORISTA",
                                        "TRANSPORTADORA",
                                        "ID_VIAGEM_TRANSPORTADORA",
                                        "ID_NATUREZA_CARGA",
                                        "QTDE_VOLUMES",
                                        "ESPECIE",
                                        "PESO_FATURA",
                                        "M3_LITROS",
                                        "TOTAL_FATURA",
                                        "UNIDADE_MEDIDA",
                                        "SEQUENCIAL_NOTA_SAIDA",
                                        "NOTA_SAIDA_TRANSPORTADA",
                                        "NOTA_PROPRIA",
                                        "SERIE_NF_TRANSPORTADA",
                                        "EMISSAO_NF_TRANSPORTADA",
                                        "TOTAL_NF_TRANSPORTADA",
                                        "MODELO_NF_TRANSPORTADA",
                                        "ID_PRECO_FRETE",
                                        "TIPO_PRECO",
                                        "PESO_FRETE",
                                        "ALIQUOTA_REDUCAO",
                                        "SITUACAO_TRIBUTACAO_ICMS",
                                        "QUEMPAGA",
                                        "TIPO_FRETE",
                                        "EMPRESA_ORIGEM_FRETE",
                                        "NUMERO_RNTRC",
                                        "SEGURADORA",
                                        "NUMERO_APOLICE",
                                        "AVERBACAO",
                                        "RESPONSAVEL_SEGURO",
                                        "OBSERVACAO"};
// Columns written as 0 when the editor leaves them null, so a bill with no toll stores
// VALOR_PEDAGIO = 0. A column belongs in this list or in the one above, not in both: montaTela
// joins the two, and a repeated name would make the UPDATE and the INSERT invalid.
const char* const kColunasNvl[] = {"VALOR_SUBTOTAL",
                                   "VALOR_SEC_CAT",
                                   "VALOR_DESPESAS",
                                   "VALOR_PEDAGIO",
                                   "VALOR_OUTROS",
                                   "BASE_CALCULO",
                                   "ALIQUOTA",
                                   "VALOR_ICMS",
                                   "VALOR_TOTAL",
                                   "PROPRIEDADE_RURAL_REMETENTE",
                                   "PROPRIEDADE_RURAL_DESTINATARIO",
                                   "CODIGO_FRETE"};

// The second entry of each line must be a column or alias of kSqlFretes. PAGO_PAGAR is the decoded
// text, not the stored number, and SEQUENCIAL_ROMANEIO comes from the joined own invoice, so it is
// blank on a bill without one.
const ui::ColumnSpec kColunas[] = {
    {"colNumero", "NUMERO_CTRC", "Número", 70, true},
    {"colEmissao", "DATA_EMISSAO", "Emissão", 80, true},
    {"colRemetente", "NOME_REMETENTE", "Remetente", 220, true},
    {"colDestinatario", "NOME_DESTINATARIO", "Destinatário", 220, true},
    {"colPesoFrete", "PESO_FRETE", "Peso Frete", 90, true},
    {"colValorTotal", "VALOR_TOTAL", "Valor Total", 90, true},
    {"colTipo", "PAGO_PAGAR", "Tipo", 70, true},
    {"colRomaneio", "SEQUENCIAL_ROMANEIO", "Romaneio", 75, true},
};

// Offers just the companies for which the server's permission function answers 1 for this session.
// The sort is on the label, and the code padded to two digits keeps it in numeric order: "(03)"
// comes before "(12)", where a bare "3" would come after it.
const char* const kSqlEmpresa = R"(SELECT /*PRG# 5128*/ EMPRESA.CODIGO_EMPRESA,
       '(' || LPAD(EMPRESA.CODIGO_EMPRESA, 2, '0') || ') ' || EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL,
       EMPRESA.UF, EMPRESA.MUNICIPIO CIDADE, EMPRESA.RAMO_ATIVIDADE
  FROM ZELTA_FIS.EMPRESA EMPRESA
 WHERE ZELTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1
 ORDER BY 2)";

// One company's freight settings. The supplier is an outer join, so a company with no
// FORNECEDOR_FRETE still gets its row. No row at all means the company has no parameters, which
// GeraNotasFrete treats like a missing title supplier.
const char* const kSqlParametros =
    R"(SELECT /*PRG# 5128*/ P.FORNECEDOR_TITULO_FRETE, F.ID_ENTIDADE, P.SERIE, P.OBSERVACAO_CTRC,
       P.ICMS_PAGO_TOMADOR, P.ESPECIE_NOTA_FRETE, P.SERIE_NOTA_FRETE, P.CONTROLA_CTRC_EMPRESA, P.UTILIZA_CTE,
       P.IDENTIFICACAO_AMBIENTE_CTE, P.SERIE_CTE
  FROM ZELTA_VEN.PARAMETROS P, ZELTA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR (+) = P.FORNECEDOR_FRETE
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The paying party: the sender when the freight is paid, else the recipient.
#define DOC_TOMADOR "TRANSLATE(DECODE(FR.QUEMPAGA, 0, ER.CPF_CNPJ, ED.CPF_CNPJ), 'A./-', 'A')"

// Returns the bill when its payer is one of the firm's own companies and the supplier set for
// freight titles is one too; no row means no. Documents are compared without punctuation:
// TRANSLATE maps "A" to itself and drops ".", "/" and "-", so "12.3/4-5" becomes "12345". The "A"
// is needed because Oracle treats an empty third argument as null and would return null for every
// document.
const char* const kSqlColigada =
    "SELECT /*PRG# 5128*/ FR.ID_FRETE_CTRC FROM ZELTA_PEC.FRETE_CTRC FR, ZELTA_VEN.ENTIDADE ER, "
    "       ZELTA_VEN.ENTIDADE ED, ZELTA_VEN.PARAMETROS P "
    " WHERE FR.ID_FRETE_CTRC = :ID_FRETE_CTRC AND ER.ID_ENTIDADE (+) = FR.ID_ENTIDADE_REMETENTE "
    "   AND ED.ID_ENTIDADE (+) = FR.ID_ENTIDADE_DESTINATARIO AND P.CODIGO_EMPRESA = FR.CODIGO_EMPRESA "
    "   AND EXISTS (SELECT 1 FROM ZELTA_FIS.EMPRESA E WHERE TRANSLATE(E.CGC, 'A./-', 'A') = " DOC_TOMADOR
    ") "
    "   AND EXISTS (SELECT 1 FROM ZELTA_FIS.EMPRESA E, ZELTA_MAT.FORNECEDOR F "
    "                WHERE F.CODIGO_FORNECEDOR = P.FORNECEDOR_TITULO_FRETE "
    "                  AND TRANSLATE(E.CGC, 'A./-', 'A') = TRANSLATE(F.CGC, 'A./-', 'A'))";
// The opposite payer case: the payer is none of the firm's companies, and the company is set to
// raise receivables for third-party freight. The payer test is the exact negation of the one in
// kSqlColigada, so one bill cannot match both on the same data. A payer with no document equals no
// company and therefore counts as a third party here.
const char* const kSqlTerceiros =
    "SELECT /*PRG# 5128*/ FR.ID_FRETE_CTRC FROM ZELTA_PEC.FRETE_CTRC FR, ZELTA_VEN.ENTIDADE ER, "
    "       ZELTA_VEN.ENTIDADE ED, ZELTA_VEN.PARAMETROS P "
    " WHERE FR.ID_FRETE_CTRC = :ID_FRETE_CTRC AND ER.ID_ENTIDADE (+) = FR.ID_ENTIDADE_REMETENTE "
    "   AND ED.ID_ENTIDADE (+) = FR.ID_ENTIDADE_DESTINATARIO AND P.CODIGO_EMPRESA = FR.CODIGO_EMPRESA "
    "   AND NVL(P.GERAR_RECEBER_FRETE_TERCEIRO, 0) = 1 "
    "   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.EMPRESA E WHERE TRANSLATE(E.CGC, 'A./-', 'A') = " DOC_TOMADOR ")";
#undef DOC_TOMADOR

const char* const kSelecione = "ATENÇÃO: É necessário selecionar o(s) frete(s) !";

QString texto(const db::DataSet& d, const char* campo) { return d.fieldByName(campo).asString(); }
int inteiro(const db::DataSet& d, const char* campo) { return d.fieldByName(campo).asInteger(); }

void informa(const QString& mensagem) { ui::Dialogs::messageDlg(mensagem, ui::mtInformation, ui::mbOK); }
void erro(const QString& mensagem) { ui::Dialogs::messageDlg(mensagem, ui::mtError, ui::mbOK); }

// A bill's row as the list read it: its key with its situation, release and CT-e state.
const char* const kFreteComoLido =
    " WHERE ID_FRETE_CTRC = :ID AND NVL(LIBERADO, 0) = NVL(:LIBERADO_LIDO, 0) "
    "   AND NVL(SITUACAO, ' ') = NVL(:SITUACAO_LIDA, ' ') AND NVL(SITUACAO_CTE, ' ') = NVL(:CTE_LIDA, ' ')";

// A copy of the state a bill had when the list was read, used to detect a change by another clerk.
// It takes the old values, so an edit pending in the cached updates does not alter the comparison.
// Since the values are copied, it stays valid after the list is scrolled or reopened. Q_Fretes
// must be on the wanted bill when it is built.
struct FreteLido {
    QVariant id, liberado, situacao, cte;
    explicit FreteLido(db::Query& fretes)
        : id(fretes.fieldByName("ID_FRETE_CTRC").value()), liberado(fretes.fieldByName("LIBERADO").oldValue()),
          situacao(fretes.fieldByName("SITUACAO").oldValue()), cte(fretes.fieldByName("SITUACAO_CTE").oldValue()) {}
    // Binds kFreteComoLido's parameters on `q`.
    void liga(db::Query& q) const {
        // The four names must match those in kFreteComoLido, so any statement that ends with that
        // text can be bound here. Its NVL on both sides lets null match null: a CT-e state read as
        // null still matches while it is null, but gives no row once someone has set it to 'D'.
        q.paramByName(QStringLiteral("ID")).setValue(id);
        q.paramByName(QStringLiteral("LIBERADO_LIDO")).setValue(liberado);
        q.paramByName(QStringLiteral("SITUACAO_LIDA")).setValue(situacao);
        q.paramByName(QStringLiteral("CTE_LIDA")).setValue(cte);
    }
};
// Back to pending, the bill as the list read it: the server takes its titles
// back (refused once one is settled) and its state becomes pending, in the
// caller's transaction. A bill another clerk changed meanwhile is refused.
void voltaPendente(const FreteLido& lido) {
    // This block has no COMMIT, unlike the one in executaPacote, so the titles taken back and the
    // new state stand or fall together with the caller's transaction.
    db::Query pacote(DataBaseName());
    pacote.sql().setText(
        QStringLiteral("BEGIN /*PRG# 5128*/\n  ZELTA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA(:id_frete_ctrc);\nEND;"));
    pacote.paramByName(QStringLiteral("id_frete_ctrc")).setValue(lido.id);
    pacote.execSql();
    // The package has already run at this point, so a refusal below must leave by exception and
    // reach the caller before its commit; otherwise the titles would be gone while the bill kept
    // its old state. The count handed to requireWritten looks for the bill by key alone, without
    // the as-read condition.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("UPDATE /*PRG# 5128*/ ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'P', ALTERADO = 1 ") +
                    QString::fromUtf8(kFreteComoLido));
    lido.liga(q);
    q.execSql();
    db::requireWritten(q,
                       QStringLiteral("SELECT /*PRG# 5128*/ COUNT(*) FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID"),
                       {{QStringLiteral("ID"), lido.id}});
}

// Anything but an explicit Yes counts as a refusal, including closing the dialog.
bool confirma(const QString& pergunta) {
    return ui::Dialogs::messageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
}

} // namespace

// The queries get just their database and name here. Their SQL is set in montaTela, which has to
// run before any of them is opened.
TF_Fretes_CTRC::TF_Fretes_CTRC(QWidget* owner)
    : TF_EntryGrid2(owner),
      Q_Fretes(DataBaseName(), QStringLiteral("Q_Fretes")),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_Verifica_Coligada(DataBaseName(), QStringLiteral("Q_Verifica_Coligada")),
      Q_Terceiros(DataBaseName(), QStringLiteral("Q_Terceiros")),
      Q_PropriedadeRural(DataBaseName(), QStringLiteral("Q_PropriedadeRural")) {
    montaTela();
}

TF_Fretes_CTRC::~TF_Fretes_CTRC() {
    // Another instance of the window may have printed last, and its pointer must survive when this
    // one closes.
    if (F_Fretes_CTRC == this) F_Fretes_CTRC = nullptr;
}

// Builds the window once: SQL first, then the write statements, the filter bar, the grid and the
// buttons, and last the click handlers. Nothing is queried here; the first load comes from
// FormShow.
void TF_Fretes_CTRC::montaTela() {
    setObjectName(QStringLiteral("F_Fretes_CTRC"));
    setCaption(QStringLiteral("Conhecimento de Transportes Rodoviário de Cargas"));
    MainTable = &Q_Fretes;
    Q_Fretes.sql().setText(QString::fromUtf8(kSqlFretes));
    // The two column lists become both write statements. sets feeds the UPDATE; colunas and
    // valores feed the INSERT and must grow in step, since SQL pairs them by position. SERIE, for
    // example, adds "SERIE = :SERIE" to the first, "SERIE" to the second and ":SERIE" to the
    // third.
    QStringList sets, colunas, valores;
    for (const char* c : kColunasGravadas) {
        const QString coluna = QString::fromLatin1(c);
        sets << QStringLiteral("  %1 = :%1").arg(coluna);
        colunas << coluna;
        valores << u':' + coluna;
    }
    for (const char* c : kColunasNvl) {
        const QString coluna = QString::fromLatin1(c);
        sets << QStringLiteral("  %1 = NVL(:%1, 0)").arg(coluna);
        colunas << coluna;
        valores << QStringLiteral("NVL(:%1, 0)").arg(coluna);
    }
    // These three go into the UPDATE alone, because the INSERT text below already names them and a
    // column listed twice is an error. TRUNC drops the time of the issue date and the decimal of
    // the CFOP, so 5353.1 is stored as 5353.
    sets << QStringLiteral("  UF_PLACA = :UF_PLACA_V") << QStringLiteral("  DATA_EMISSAO = TRUNC(:DATA_EMISSAO)")
         << QStringLiteral("  CODIGO_NATUREZA_OPERACAO = TRUNC(:CODIGO_NATUREZA_OPERACAO)");
    // SITUACAO, LIBERADO and SITUACAO_CTE are left out on purpose of this statement's reach:
    // saving the editor cannot overwrite a release or a cancellation made meanwhile. Those columns
    // change through the separate state updates further down.
    upd_Fretes.modifySQL().setText(QStringLiteral("update /*PRG# 14960*/ ZELTA_PEC.FRETE_CTRC set\n") +
                                   sets.join(QStringLiteral(",\n")) +
                                   QStringLiteral("\nwhere ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC"));
    // The eight fixed columns must stay in the same order as the eight fixed values, ahead of the
    // generated lists. The inclusion date and user come from the database session, not from the
    // workstation.
    upd_Fretes.insertSQL().setText(
        QStringLiteral(
            "insert /*PRG# 14960*/ into ZELTA_PEC.FRETE_CTRC (ID_FRETE_CTRC, LIBERADO, SITUACAO_CTE, UF_PLACA, "
            "DATA_EMISSAO, CODIGO_NATUREZA_OPERACAO, DATA_INCLUSAO, USUARIO_INCLUSAO, %1)\n"
            "values (:ID_FRETE_CTRC, NVL(:LIBERADO, 0), :SITUACAO_CTE, :UF_PLACA_V, TRUNC(:DATA_EMISSAO), "
            "TRUNC(:CODIGO_NATUREZA_OPERACAO), SYSDATE, USER, %2)")
            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    upd_Fretes.deleteSQL().setText(
        QStringLiteral("delete /*PRG# 14960*/ from ZELTA_PEC.FRETE_CTRC where ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC"));
    // Edits and deletions wait in memory until applyUpdates, which lets ExcluirFretes send a whole
    // selection inside one transaction. The list is a join of many tables, so the update object
    // supplies the statements that write to FRETE_CTRC alone.
    Q_Fretes.setCachedUpdates(true);
    Q_Fretes.setUpdateObject(&upd_Fretes);
    Q_Fretes.setKeyFields(QStringLiteral("ID_FRETE_CTRC"));
    Q_Fretes.afterScroll = [this](db::DataSet&) { Q_FretesAfterScroll(); };
    // Runs on each open because the fields are looked up anew, and findField lets a missing one
    // pass. The button update is called here as well, so the buttons are also right when the new
    // list is empty and there is no row to scroll to.
    Q_Fretes.afterOpen = [this](db::DataSet& ds) {
        for (const char* c : {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"})
            if (db::Field* f = ds.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
        Q_FretesAfterScroll();
    };
    Q_Empresa.sql().setText(QString::fromUtf8(kSqlEmpresa));
    Q_Parametros.sql().setText(QString::fromUtf8(kSqlParametros));
    Q_Verifica_Coligada.sql().setText(QString::fromUtf8(kSqlColigada));
    Q_Terceiros.sql().setText(QString::fromUtf8(kSqlTerceiros));
    // The address of one rural property. Its own CNPJ wins over the document of the party that
    // owns it, and a property whose postal code is unknown still returns its name and
    // registration.
    Q_PropriedadeRural.sql().setText(QStringLiteral(
        "SELECT /*PRG# 5128*/ P.DESCRICAO \"Propriedade\", C.NOME \"Cidade\", C.UF \"UF\", "
        "       TRIM(CE.LOGRADOURO) \"Endereco\", P.INSCRICAO_ESTADUAL \"Inscricao\", NVL(P.CNPJ_PROPRIEDADE, "
        "E.CPF_CNPJ) \"CPF\" "
        "  FROM ZELTA_PEC.PROPRIEDADE_RURAL P, ZELTA_VEN.ENTIDADE E, ZELTA_FIN.CEP CE, ZELTA_FIN.CIDADE C "
        " WHERE P.ID_PROPRIEDADE_RURAL = :Propriedade AND E.ID_ENTIDADE (+) = P.ID_ENTIDADE "
        "   AND CE.CEP (+) = P.CEP AND C.CODIGO_CIDADE (+) = CE.CODIGO_CIDADE"));

    // Company, period and states over the grid.
    auto* topo = new QFrame(this);
    topo->setObjectName(QStringLiteral("pnlFiltro"));
    auto* linha = new QHBoxLayout(topo);
    linha->addWidget(new QLabel(QStringLiteral("Empresa"), topo));
    DBLookupComboBox1 = ComboEmpresas(QStringLiteral("DBLookupComboBox1"), DS_Empresa, topo, 300);
    linha->addWidget(DBLookupComboBox1);
    linha->addWidget(new QLabel(QStringLiteral("Período"), topo));
    ZozazoDateTimeEdit1 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit1"), topo);
    ZozazoDateTimeEdit2 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit2"), topo);
    linha->addWidget(ZozazoDateTimeEdit1);
    linha->addWidget(new QLabel(QStringLiteral("a"), topo));
    linha->addWidget(ZozazoDateTimeEdit2);
    // Makes one state box in the same colour that DBGrid1DrawColumnCell gives the rows of that
    // state, so the filter bar doubles as the legend of the grid.
    const auto caixa = [&](const char* nome, const char* titulo, const QColor& cor) {
        auto* c = new QCheckBox(QString::fromUtf8(titulo), topo);
        c->setObjectName(QString::fromLatin1(nome));
        c->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(cor.name()));
        linha->addWidget(c);
        return c;
    };
    cbPendentes = caixa("cbPendentes", "Pendentes", Qt::blue);
    cbImpressos = caixa("cbImpressos", "Impressos", Qt::black);
    cbCancelados = caixa("cbCancelados", "Cancelados", Qt::red);
    // Without this the first load would have no state selected; with it the window opens on
    // pending bills.
    cbPendentes->setChecked(true);
    linha->addStretch(1);
    ClientLayout()->addWidget(topo);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(&DS_Fretes);
    DBGrid1->addColumns(kColunas);
    DBGrid1->onDrawCell = [this](ui::GridCell& cell) { DBGrid1DrawColumnCell(cell); };
    DBGrid1->openWithButton(B_Altera);
    LigaCliqueTitulo(DBGrid1);
    Grid = DBGrid1;
    ClientLayout()->addWidget(DBGrid1, 1);

    B_Print->setToolTip(QStringLiteral("Imprime o Frete"));
    B_Visualiza = AdicionaBotao(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"));
    B_Cancela = AdicionaBotao(QStringLiteral("B_Cancela"), QStringLiteral("&Cancelar"));
    B_Libera = AdicionaBotao(QStringLiteral("B_Libera"), QStringLiteral("&Liberar"));
    SpeedButton1 = AdicionaBotao(QStringLiteral("SpeedButton1"), QStringLiteral("&Manifesto"));
    SpeedButton2 = AdicionaBotao(QStringLiteral("SpeedButton2"), QStringLiteral("&Imprime Manifesto"));
    // The caption is more than a label: b_liberar_emissaoClick compares it with kLiberarEmissao to
    // decide which of its two jobs to do. Changing the text elsewhere changes what the button
    // does.
    b_liberar_emissao =
        AdicionaBotao(QStringLiteral("b_liberar_emissao"), QString::fromUtf8(fretectrc::kLiberarEmissao));

    // The three buttons share one handler that tells them apart by sender. Print and preview below
    // are paired in the same way.
    ui::bindClick(B_Novo, this, &TF_Fretes_CTRC::B_NovoClick);
    ui::bindClick(B_Altera, this, &TF_Fretes_CTRC::B_NovoClick);
    ui::bindClick(B_Exclui, this, &TF_Fretes_CTRC::B_NovoClick);
    ui::bindClick(B_Print, this, &TF_Fretes_CTRC::B_PrintClick);
    ui::bindClick(B_Visualiza, this, &TF_Fretes_CTRC::B_PrintClick);
    ui::bindClick(B_Cancela, this, [this](QObject*) { B_CancelaClick(); });
    ui::bindClick(B_Libera, this, [this](QObject*) { B_LiberaClick(); });
    ui::bindClick(SpeedButton1, this, [this](QObject*) { SpeedButton1Click(); });
    ui::bindClick(SpeedButton2, this, [this](QObject*) { SpeedButton2Click(); });
    ui::bindClick(b_liberar_emissao, this, [this](QObject*) { b_liberar_emissaoClick(); });
    for (QCheckBox* c : {cbPendentes, cbImpressos, cbCancelados})
        ui::bindClick(c, this, [this](QObject*) { FiltrarTipo(); });
    // The parameters are read before the list, because opening the list works out the buttons from
    // the new company's CT-e settings.
    DBLookupComboBox1->onCloseUp = [this](QObject*) {
        abreParametros();
        FiltrarTipo();
    };
    // Leaving the end date reloads the list, so a period is typed start first. The guard is needed
    // because this is a plain Qt connection, and Qt does not support exceptions that leave a slot.
    connect(ZozazoDateTimeEdit2, &QLineEdit::editingFinished, this,
            [this] { ui::runGuarded(this, [this] { FiltrarTipo(); }); });
}

// With no company chosen the key converts to 0, and the list is then filtered on company 0.
int TF_Fretes_CTRC::empresa() const { return DBLookupComboBox1->keyValue().toInt(); }

// Reloads the settings of the chosen company and shows the CT-e release button just for companies
// that use the CT-e. Must run after the company combo has its value.
void TF_Fretes_CTRC::abreParametros() {
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    Q_Parametros.open();
    b_liberar_emissao->setVisible(inteiro(Q_Parametros, "UTILIZA_CTE") == 1);
}

void TF_Fretes_CTRC::FormShow(QObject* sender) {
    TF_EntryGrid2::FormShow(sender);
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->reloadList();
    // With editar_frete set, the company and period already in the controls are kept. Otherwise
    // the window starts on the current company and on today by the server's clock, so a wrong
    // workstation date does not hide bills.
    if (!editar_frete) {
        DBLookupComboBox1->setKeyValue(EmpresaAtual());
        const QDate hoje = DataHoraServidor().date();
        ZozazoDateTimeEdit1->setDate(hoje);
        ZozazoDateTimeEdit2->setDate(hoje);
    }
    abreParametros();
    FiltrarTipo();
}

// Reloads the list from the filter controls; nearly every action ends here to show the new states.
// A cleared box sends a blank in place of its letter: with just Pendentes checked the SQL reads IN
// ('P', ' ', ' '). Both dates are included in full, because the query truncates the issue date.
void TF_Fretes_CTRC::FiltrarTipo() {
    Q_Fretes.close();
    Q_Fretes.paramByName(QStringLiteral("Pendentes"))
        .setValue(cbPendentes->isChecked() ? QStringLiteral("P") : QStringLiteral(" "));
    Q_Fretes.paramByName(QStringLiteral("Impressos"))
        .setValue(cbImpressos->isChecked() ? QStringLiteral("I") : QStringLiteral(" "));
    Q_Fretes.paramByName(QStringLiteral("Cancelados"))
        .setValue(cbCancelados->isChecked() ? QStringLiteral("C") : QStringLiteral(" "));
    Q_Fretes.paramByName(QStringLiteral("EMPRESA")).setValue(empresa());
    Q_Fretes.paramByName(QStringLiteral("DATA_INICIAL")).setValue(ZozazoDateTimeEdit1->date());
    Q_Fretes.paramByName(QStringLiteral("DATA_FINAL")).setValue(ZozazoDateTimeEdit2->date());
    Q_Fretes.open();
}

void TF_Fretes_CTRC::Q_FretesAfterScroll() {
    // The scroll and open handlers are wired in montaTela before the buttons exist; a call that
    // early has nothing to update.
    if (!B_Visualiza) return;
    fretectrc::EstadoFrete f;
    if (Q_Fretes.active() && !Q_Fretes.isEmpty()) {
        f.situacao = texto(Q_Fretes, "SITUACAO");
        f.liberado = inteiro(Q_Fretes, "LIBERADO");
        f.situacaoCte = texto(Q_Fretes, "SITUACAO_CTE");
    }
    if (Q_Parametros.active() && !Q_Parametros.isEmpty()) {
        f.utilizaCte = inteiro(Q_Parametros, "UTILIZA_CTE");
        f.ambienteCte = inteiro(Q_Parametros, "IDENTIFICACAO_AMBIENTE_CTE");
    }
    // The previous button state goes in as well as the bill's, so the result can depend on both
    // and botoes_ has to be kept between calls. With no current bill, f keeps its defaults.
    botoes_ = fretectrc::EstadoDosBotoes(f, botoes_);
    // An empty list also disables the buttons that need a bill. Cancel and the two manifest
    // buttons are not tied to it here; their handlers check for a bill themselves.
    const bool vazio = !Q_Fretes.active() || Q_Fretes.isEmpty();
    B_Exclui->setEnabled(botoes_.exclui && !vazio && !NO_Delete);
    B_Altera->setEnabled(!vazio && !NO_Update);
    b_liberar_emissao->setText(botoes_.legendaLiberar);
    b_liberar_emissao->setEnabled(botoes_.liberarEmissao && !vazio);
    B_Print->setEnabled(botoes_.imprime && !vazio);
    B_Visualiza->setEnabled(botoes_.visualiza && !vazio);
    B_Cancela->setEnabled(botoes_.cancela);
    B_Libera->setEnabled(botoes_.libera && !vazio);
    SpeedButton1->setEnabled(botoes_.manifesto);
    SpeedButton2->setEnabled(botoes_.imprimeManifesto);
}

void TF_Fretes_CTRC::DBGrid1DrawColumnCell(ui::GridCell& cell) {
    // White stays readable on the highlight, so a selected row does not show its state colour.
    if (cell.selected) {
        cell.textColor = Qt::white;
        return;
    }
    const QString s = texto(Q_Fretes, "SITUACAO");
    // Whatever is neither pending nor printed is drawn red, so a state other than 'P', 'I' or 'C'
    // would look cancelled.
    cell.textColor = s == QLatin1String("P")   ? QColor(Qt::blue)
                     : s == QLatin1String("I") ? QColor(Qt::black)
                                               : QColor(Qt::red);
}

// The marked rows, or the current row when none is marked. The result is empty only when nothing
// is marked and the list is closed or has no rows. b_liberar_emissaoClick relies on the fallback:
// it clears the marks so that GeraNotasFrete handles just the current bill.
QList<db::Bookmark> TF_Fretes_CTRC::Selecionados() const {
    QList<db::Bookmark> lista = DBGrid1->selectedBookmarks();
    if (lista.isEmpty() && Q_Fretes.active() && !Q_Fretes.isEmpty()) lista << Q_Fretes.bookmark();
    return lista;
}

bool TF_Fretes_CTRC::temSelecao() const { return !Selecionados().isEmpty(); }

// Runs one package routine on one bill and commits inside the block, so it is unsuitable within a
// transaction that may still have to roll back. The routine name is placed in the SQL text, since
// PL/SQL cannot bind it, while the id is bound.
void TF_Fretes_CTRC::executaPacote(const QString& rotina, const QVariant& idFrete) {
    db::Query q(DataBaseName());
    q.sql().setText(
        QStringLiteral("BEGIN /*PRG# 5128*/\n  ZELTA_PEC.PKG_FRETE_CTRC.%1(:id_frete_ctrc);\n  COMMIT;\nEND;")
            .arg(rotina));
    q.paramByName(QStringLiteral("id_frete_ctrc")).setValue(idFrete);
    q.execSql();
}

// --- New, change, delete --------------------------------------------------------------------

void TF_Fretes_CTRC::B_NovoClick(QObject* sender) {
    TF_Fretes_CTRC_Detalhe detalhe(this);
    // Any sender that is not a New or Change control falls through to deletion, so a control newly
    // bound to this handler needs its own branch.
    if (sender == B_Novo || sender == Novo1)
        detalhe.NovoRegistro(Q_Fretes);
    else if (sender == B_Altera || sender == Altera1)
        detalhe.AlteraRegistro(Q_Fretes);
    else
        ExcluirFretes();
    Q_FretesAfterScroll();
}

// All the selected bills go, or none: one transaction for the whole selection.
void TF_Fretes_CTRC::ExcluirFretes() {
    if (!temSelecao()) return;
    if (!confirma(QStringLiteral("Deseja excluir registro?"))) return;
    // The bookmarks are turned into ids before anything is deleted, because removing rows changes
    // the list they point into. Each bill is then found again by its key.
    const QList<db::Bookmark> fretes = Selecionados();
    QVariantList ids;
    for (const db::Bookmark& b : fretes) {
        Q_Fretes.gotoBookmark(b);
        ids << Q_Fretes.fieldByName("ID_FRETE_CTRC").value();
    }
    try {
        db::Transaction t(Q_Fretes.database());
        for (const QVariant& id : ids) {
            if (!Q_Fretes.locate(QStringLiteral("ID_FRETE_CTRC"), id)) continue;
            // Only pending bills may go; one printed meanwhile stops the deletion.
            if (db::Query::scalar(
                    QStringLiteral("SELECT /*PRG# 5128*/ SITUACAO FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID"),
                    {{QStringLiteral("ID"), id}})
                    .toString() != QLatin1String("P"))
                throw Exception(QStringLiteral("O frete %1 não está pendente e não pode ser excluído!")
                                    .arg(Q_Fretes.fieldByName("NUMERO_CTRC").asString()));
            // The bill's invoice rows are deleted first, in the same transaction, so neither an
            // invoice without its bill nor a bill stripped of its invoices can remain.
            db::Query notas(DataBaseName());
            notas.sql().setText(
                QStringLiteral("DELETE /*PRG# 5128*/ FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :ID"));
            notas.paramByName(QStringLiteral("ID")).setValue(id);
            notas.execSql();
            // This removes the row from the cached list only; the DELETE reaches the server with
            // applyUpdates below, still ahead of the commit.
            Q_Fretes.del();
        }
        Q_Fretes.applyUpdates();
        t.commit();
    } catch (...) {
        // By now the transaction has gone out of scope without a commit. Dropping the cached
        // deletions brings the rows back to the list, and the rethrow lets the caller report the
        // error.
        Q_Fretes.cancelUpdates();
        throw;
    }
    // The cache is settled only after the database commit; done earlier, a failed commit would
    // leave the list without rows that still exist.
    Q_Fretes.commitUpdates();
    DBGrid1->clearSelection();
}

// --- Back to pending, cancel, release ------------------------------------------------------

void TF_Fretes_CTRC::B_LiberaClick() {
    if (!temSelecao()) return informa(QString::fromUtf8(kSelecione));
    if (!confirma(QStringLiteral("Deseja Voltar o Frete para a Situação Pendente ???"))) return;
    // The whole selection or none of it.
    db::Transaction t(Q_Fretes.database());
    for (const db::Bookmark& b : Selecionados()) {
        Q_Fretes.gotoBookmark(b);
        voltaPendente(FreteLido(Q_Fretes));
    }
    // Reached only when every selected bill went back. An exception from voltaPendente for one of
    // them skips this line, and the earlier ones are not committed either.
    t.commit();
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_CancelaClick() {
    if (!confirma(QStringLiteral("Deseja Realmente Cancelar o CTRC ???"))) return;
    if (!temSelecao()) return informa(QString::fromUtf8(kSelecione));
    // Unlike the return to pending, each cancellation is committed on its own: if the third of
    // five bills fails, the first two stay cancelled and the last two are not tried.
    for (const db::Bookmark& b : Selecionados()) {
        Q_Fretes.gotoBookmark(b);
        executaPacote(QStringLiteral("CANCELA_FRETE"), Q_Fretes.fieldByName("ID_FRETE_CTRC").value());
    }
    FiltrarTipo();
}

// Works out, for the current bill, which kind of title may be due and whether its cargo type also
// asks for a payable. The answers stay in casoTitulo_ and incluiTituloPagar_, so this must run
// before VerificaDadosTitulo and GeraNotasFrete, which read them.
void TF_Fretes_CTRC::abreVerificacoes() {
    const QVariant id = Q_Fretes.fieldByName("ID_FRETE_CTRC").value();
    for (db::Query* q : {&Q_Verifica_Coligada, &Q_Terceiros}) {
        q->close();
        q->paramByName(QStringLiteral("ID_FRETE_CTRC")).setValue(id);
        q->open();
    }
    casoTitulo_.coligada = !Q_Verifica_Coligada.isEmpty();
    casoTitulo_.terceiros = !Q_Terceiros.isEmpty();
    casoTitulo_.gerarTitulo = LeConfiguracao(QStringLiteral("gerar_titulo_frete_ctrc")).toInt() == 1;
    // MAX makes the query return one row even when the bill has no cargo type, and NVL turns its
    // null into 0, meaning no payable.
    incluiTituloPagar_ =
        db::Query::scalar(QStringLiteral("SELECT /*PRG# 5128*/ NVL(MAX(INCLUI_TITULO_PAGAR), 0) "
                                         "  FROM ZELTA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :N"),
                          {{QStringLiteral("N"), Q_Fretes.fieldByName("ID_NATUREZA_CARGA").value()}}, 0)
            .toInt();
}

// Asks for the title data if the case calls for it and returns whether the issue may go on. When
// no dialog is due it returns true at once and nothing is validated. False means the clerk has
// already been told why, so callers just leave.
bool TF_Fretes_CTRC::VerificaDadosTitulo() {
    if (!casoTitulo_.dialogoDevido()) return true;
    {
        TF_Fretes_CTRC_Titulo titulo(this);
        if (titulo.showModal() != ui::mrOk) {
            informa(QStringLiteral("Processo Cancelado!\nO frete não será impresso."));
            return false;
        }
    }
    fretectrc::DadosTitulo dados;
    dados.objetoCusto = objeto_custo;
    dados.especieCobrancaReceber = especie_cobranca_receber;
    // An empty text means the data is accepted. Only the cost object and the charge type for
    // receivables are handed over for this check, not the due dates or notes.
    const QString recusa = fretectrc::RecusaDadosTitulo(casoTitulo_, dados, incluiTituloPagar_);
    if (!recusa.isEmpty()) {
        erro(recusa);
        return false;
    }
    return true;
}

// Returns an empty text while the current bill is still as the list read it, else a message that
// ends with `quando`, the caller's account of what was not done. A bill deleted meanwhile also
// counts 0 and gets the message.
QString TF_Fretes_CTRC::FreteAlterado(const QString& quando) {
    db::Query c(DataBaseName());
    c.sql().setText(QStringLiteral("SELECT /*PRG# 5128*/ COUNT(*) FROM ZELTA_PEC.FRETE_CTRC") +
                    QString::fromUtf8(kFreteComoLido));
    FreteLido(Q_Fretes).liga(c);
    c.open();
    if (c.fields().at(0)->asInteger() > 0) return QString();
    return QStringLiteral("O CTRC %1 foi alterado por outro usuário (liberado, autorizado ou cancelado) enquanto os "
                          "dados do título eram informados. ")
               .arg(Q_Fretes.fieldByName("NUMERO_CTRC").asString()) +
           quando;
}

// Generates the titles of the selected bills. With modo 0, used by printing, each bill also
// becomes 'I'; with modo 1, used by the CT-e release, the caller sets the state. The same title
// data and title case serve every bill of the selection.
void TF_Fretes_CTRC::GeraNotasFrete(int modo) {
    const QDate hoje = DataHoraServidor().date();
    // Filled by position, so this order must follow the member order of DadosTitulo. Several
    // neighbours are of like type, and swapping two could compile without a complaint.
    fretectrc::DadosTitulo dados{objeto_custo,       observacao,           empenho_pagar,
                                 vencimento_pagar,   objeto_custo_receber, especie_cobranca_receber,
                                 observacao_receber, empenho_receber,      vencimento_receber};
    for (const db::Bookmark& b : Selecionados()) {
        Q_Fretes.gotoBookmark(b);
        abreParametros();
        if (Q_Parametros.isEmpty() || Q_Parametros.fieldByName("FORNECEDOR_TITULO_FRETE").isNull()) {
            ui::Dialogs::messageBox(QStringLiteral("Fornecedor Nota/Título não Configurado!\n"
                                                   "Configure em Parâmetros Venda -> Aba Frete -> Entrada - CTRC"),
                                    QStringLiteral("Atenção"), ui::MB_ICONWARNING);
            return;
        }
        const fretectrc::ArgumentosGeraNota a = fretectrc::MontaArgumentosGeraNota(casoTitulo_, dados, hoje);
        const QVariant id = Q_Fretes.fieldByName("ID_FRETE_CTRC").value();
        db::Query q(DataBaseName());
        // The block commits, so the titles are final before the state is updated below. That is
        // why callers compare the bill with the list before coming here.
        q.sql().setText(QStringLiteral(
            "BEGIN /*PRG# 5128*/\n"
            "  ZELTA_PEC.PKG_FRETE_CTRC.GERA_NOTA(:id_frete_ctrc, :objeto_custo_pagar, :observacao, "
            ":vencimento_pagar,\n"
            "    :objeto_custo_receber, :especie_cobranca_receber, :vencimento_receber, :observacao_receber,\n"
            "    :empenho_receber, :empenho_pagar);\n"
            "  COMMIT;\nEND;"));
        // The values are bound by name, so this order is free, but each name must occur in the
        // block above.
        const std::pair<const char*, QVariant> valores[] = {{"id_frete_ctrc", id},
                                                            {"objeto_custo_pagar", a.objetoCustoPagar},
                                                            {"observacao", a.observacao},
                                                            {"vencimento_pagar", a.vencimentoPagar},
                                                            {"objeto_custo_receber", a.objetoCustoReceber},
                                                            {"especie_cobranca_receber", a.especieCobrancaReceber},
                                                            {"vencimento_receber", a.vencimentoReceber},
                                                            {"observacao_receber", a.observacaoReceber},
                                                            {"empenho_receber", a.empenhoReceber},
                                                            {"empenho_pagar", a.empenhoPagar}};
        for (const auto& [nome, valor] : valores) q.paramByName(QString::fromLatin1(nome)).setValue(valor);
        q.execSql();
        if (modo == 0) {
            db::Query s(DataBaseName());
            s.sql().setText(QStringLiteral("UPDATE /*PRG# 5128*/ ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'I' ") +
                            QString::fromUtf8(kFreteComoLido));
            FreteLido(Q_Fretes).liga(s);
            s.execSql();
            db::requireWritten(s,
                               QStringLiteral("SELECT /*PRG# 5128*/ COUNT(*) FROM ZELTA_PEC.FRETE_CTRC WHERE "
                                              "ID_FRETE_CTRC = :ID"),
                               {{QStringLiteral("ID"), id}});
        }
    }
}

// One button with two jobs, chosen by its caption: release the current bill for CT-e issue, or
// take the selected bills back so that they can be changed.
void TF_Fretes_CTRC::b_liberar_emissaoClick() {
    if (b_liberar_emissao->text() == QString::fromUtf8(fretectrc::kLiberarEmissao)) {
        if (!Q_Fretes.active() || Q_Fretes.isEmpty()) return informa(QString::fromUtf8(kSelecione));
        const QVariant id = Q_Fretes.fieldByName("ID_FRETE_CTRC").value();
        const int notas =
            db::Query::scalar(QStringLiteral("SELECT /*PRG# 5128*/ COUNT(1) FROM ZELTA_PEC.FRETE_CTRC_NOTA "
                                             " WHERE ID_FRETE_CTRC = :ID"),
                              {{QStringLiteral("ID"), id}}, 0)
                .toInt();
        if (notas == 0)
            return erro(QStringLiteral(
                "Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!"));
        abreVerificacoes();
        // These fields belong to the window and outlive each action; cleared, they do not carry an
        // earlier bill's title data into this one.
        objeto_custo.clear();
        observacao.clear();
        objeto_custo_receber.clear();
        especie_cobranca_receber.clear();
        observacao_receber.clear();
        empenho_receber.clear();
        vencimento_pagar = vencimento_receber = DataHoraServidor().date();
        // The bill as the list showed it: one another clerk released,
        // authorised or cancelled while the title data was asked gets no
        // titles, and its CT-e state is not put back.
        const FreteLido lido(Q_Fretes);
        if (!VerificaDadosTitulo()) return;
        if (const QString alterado = FreteAlterado(QStringLiteral("Nada foi liberado.")); !alterado.isEmpty()) {
            erro(alterado);
            ReabreMantendoPosicao(Q_Fretes);
            return;
        }
        // Only the current bill is released; without a title due it goes with the no-title values.
        DBGrid1->clearSelection();
        // The marks are gone, so this covers the current bill alone. It must precede the update
        // below: if generating the titles throws, the bill is not marked as released.
        GeraNotasFrete(1);
        db::Query q(DataBaseName());
        // Bound with the copy taken before the dialog, so the release applies only if the bill
        // still has the release flag, situation and CT-e state it had then.
        q.sql().setText(QStringLiteral("UPDATE /*PRG# 5128*/ ZELTA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'D' ") +
                        QString::fromUtf8(kFreteComoLido));
        lido.liga(q);
        q.execSql();
        db::requireWritten(q,
                           QStringLiteral("SELECT /*PRG# 5128*/ COUNT(*) FROM ZELTA_PEC.FRETE_CTRC WHERE "
                                          "ID_FRETE_CTRC = :ID"),
                           {{QStringLiteral("ID"), id}});
        ReabreMantendoPosicao(Q_Fretes);
        return;
    }
    if (!temSelecao()) return informa(QString::fromUtf8(kSelecione));
    if (!confirma(QStringLiteral("Deseja Liberar o Frete para alteração ???"))) return;
    for (const db::Bookmark& b : Selecionados()) {
        Q_Fretes.gotoBookmark(b);
        const QVariant id = Q_Fretes.fieldByName("ID_FRETE_CTRC").value();
        // Read from the table and not from the list, which may be older than an authorisation. An
        // authorised bill ends the loop; bills handled before it are already committed and stay
        // changed.
        const QString cte =
            db::Query::scalar(QStringLiteral("SELECT /*PRG# 5128*/ SITUACAO_CTE FROM ZELTA_PEC.FRETE_CTRC "
                                             " WHERE ID_FRETE_CTRC = :ID"),
                              {{QStringLiteral("ID"), id}})
                .toString();
        if (cte == QLatin1String("A")) {
            erro(QStringLiteral("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!"));
            break;
        }
        db::Transaction t(Q_Fretes.database());
        // Must come before LIBERADO is set to 0, because its update compares LIBERADO with the
        // value read: on a bill read as 1, clearing the flag first would leave 0 against 1 and
        // match no row.
        voltaPendente(FreteLido(Q_Fretes));
        // Not over a CT-e authorised since the check above.
        db::Query q(DataBaseName());
        // NVL is needed because a null CT-e state compared with 'A' is neither true nor false in
        // SQL, and a bill without a CT-e would then be missed.
        q.sql().setText(QStringLiteral("UPDATE /*PRG# 5128*/ ZELTA_PEC.FRETE_CTRC SET LIBERADO = 0 WHERE ID_FRETE_CTRC = "
                                       ":ID AND NVL(SITUACAO_CTE, ' ') <> 'A'"));
        q.paramByName(QStringLiteral("ID")).setValue(id);
        q.execSql();
        db::requireWritten(q,
                           QStringLiteral("SELECT /*PRG# 5128*/ COUNT(*) FROM ZELTA_PEC.FRETE_CTRC WHERE "
                                          "ID_FRETE_CTRC = :ID"),
                           {{QStringLiteral("ID"), id}});
        t.commit();
    }
    FiltrarTipo();
}

// --- Print ------------------------------------------------------------------------------------

void TF_Fretes_CTRC::B_PrintClick(QObject* sender) {
    objeto_custo.clear();
    observacao.clear();
    observacao_receber.clear();
    objeto_custo_receber.clear();
    especie_cobranca_receber.clear();
    empenho_receber.clear();
    vencimento_pagar = vencimento_receber = DataHoraServidor().date();
    // Kept in the window and not in a local, with B_Print as the single sender that means a real
    // print; any other sender gives a preview.
    Imprimir = sender == B_Print;
    const QList<db::Bookmark> fretes = Selecionados();
    if (fretes.isEmpty()) return informa(QString::fromUtf8(kSelecione));
    if (Imprimir) {
        // Uses the bill the list is on at this moment, before the loop below moves through the
        // selection.
        abreVerificacoes();
        if (!VerificaDadosTitulo()) return;
        // Every bill as the list read it, before any is issued: one another
        // clerk changed while the title data was asked stops the run whole.
        for (const db::Bookmark& b : fretes) {
            Q_Fretes.gotoBookmark(b);
            if (const QString alterado = FreteAlterado(QStringLiteral("Nenhum frete foi impresso.")); !alterado.isEmpty()) {
                erro(alterado);
                FiltrarTipo();
                return;
            }
        }
        RDprint1.OpcoesPreview.Preview = false;
        // Titles and the printed state come before the output. A layout that fails to load
        // therefore does not undo the issue, and the reload afterwards shows the bills as printed.
        GeraNotasFrete(0);
    } else {
        // A preview generates no titles and changes no state, so its print button is disabled;
        // otherwise a bill could be put on paper without having been issued.
        RDprint1.OpcoesPreview.Preview = true;
        RDprint1.OpcoesPreview.BotaoImprimir = print::Inativo;
    }
    // A configured name selects an external layout; blank or only spaces selects the printing
    // built into this window.
    const QString layout = LeConfiguracao(QStringLiteral("imprime_ctrc")).toString().trimmed();
    if (!layout.isEmpty()) {
        try {
            // The cast is unchecked: the routine found under that name must have exactly the
            // LayoutFreteCtrcFn signature, or the call is undefined behaviour. The global pointer
            // has to be set before the call, since its address is the argument.
            auto* rotina = reinterpret_cast<LayoutFreteCtrcFn>(layouts::EnderecoLayout(layout));
            F_Fretes_CTRC = this;
            rotina(&F_Fretes_CTRC);
        } catch (const layouts::ErroCarregandoDll&) {
            erro(QStringLiteral(
                "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"));
        }
        FiltrarTipo();
        return;
    }
    // Closes an open report and reloads the list on every way out, also when ImprimeFretes throws.
    // The reload is guarded because an exception leaving a destructor during unwinding would end
    // the program.
    struct Finaliza {
        TF_Fretes_CTRC& w;
        ~Finaliza() {
            if (w.RDprint1.aberto()) w.RDprint1.Fechar();
            ui::runGuarded(&w, [this] { w.FiltrarTipo(); });
        }
    } finaliza{*this};
    ImprimeFretes(fretes);
}

// --- Manifests --------------------------------------------------------------------------------

void TF_Fretes_CTRC::SpeedButton1Click() {
    if (!Q_Fretes.active() || Q_Fretes.isEmpty()) {
        informa(QStringLiteral("É necessário selecionar o(s) fretes !"));
        DBGrid1->setFocus();
        return;
    }
    TF_ManifestoCarga manifestos(this);
    // The flag is set before the window is opened for the company, and the click on its New button
    // comes last, so the clerk lands directly in a new manifest.
    manifestos.frete = true;
    manifestos.abre(empresa());
    ui::performClick(manifestos.B_Novo);
}

void TF_Fretes_CTRC::SpeedButton2Click() {
    // The button stays enabled on an empty list, so the check is made here, before
    // ImprimeManifesto needs a current bill.
    if (!Q_Fretes.active() || Q_Fretes.isEmpty()) {
        informa(QStringLiteral("É necessário selecionar o frete !"));
        DBGrid1->setFocus();
        return;
    }
    ImprimeManifesto();
}

} // namespace zelta
