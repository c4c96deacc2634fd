/*
 * Prints notes still in typing on a pre-printed form, using the layout stored for each note's
 * category, and marks each one as printed. InstalaPainelImpressao hooks the routine to two pages
 * of the window and keeps the window's controls disabled while it runs. The routine checks the
 * selection, has the clerk confirm the first form's number, then takes the notes one by one: read
 * the note and its lines, load the layout, print, mark. The order matters, since a note is marked
 * only after its own print call returns, so a run that stops halfway leaves the remaining notes in
 * typing.
 */
#include "edoc/U_eDoc_PainelImpressao.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Controles.h"

#include "platform/core/Convert.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/ReportTemplate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"

#include <QHash>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

namespace {

// One note as the invoice templates read it (pipeline "RBpp_NotaFiscal"):
// amounts as text, the recipient's tax id with its check digit apart, the
// payment terms, the IVA of 5 % and the total in Spanish words in the
// currency of the note's index; for an export sale, what its sales order
// says through the order's container and export invoice: the advance, the
// ship, the incoterms, the container and the invoice number. An order
// loaded in several containers prints its first one, so the note stays one
// row. The note reaches its order, load and category by its kind: an
// outgoing note through its outgoing-note row and order category, an
// incoming one (a return) through its incoming note, that note's category
// and the return occurrence that names the order. The load gives its
// departure, vehicle brand and driver; the carrier and the issuer come from
// the note's NF-e view. Several aliases of one value stay side by side:
// stored templates read the names they were drawn with. Every column of the
// note follows; where its name is taken by the printed text above, the text
// keeps the name and the raw value comes with a suffix ("VALOR_ICMS_1").
const char* const kNotaFiscal =
    R"(SELECT NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.ESPECIE,
       NF.DATA_EMISSAO, NF.DATA_SAIDA, NF.SITUACAO, NF.FORMA_EMISSAO, NF.NATUREZA_OPERACAO, NF.TIPO_DOCUMENTO,
       NF.CHAVE_ACESSO, NF.MODALIDADE_FRETE, NF.PLACA_VEICULO, NF.UF_VEICULO, NF.QUANTIDADE_VOLUMES,
       NF.ESPECIE_VOLUMES, NF.MARCA_VOLUMES, NF.INFORMACOES_COMPLEMENTARES, NF.INFORMACOES_FISCO,
       NF.DEST_NOME, NF.DEST_CNPJ_CPF, 1 SEL,
       DECODE(NF.DEST_CNPJ_CPF, NULL, NULL,
              SUBSTR(NF.DEST_CNPJ_CPF, 1, LENGTH(NF.DEST_CNPJ_CPF) - 1) || '-' || SUBSTR(NF.DEST_CNPJ_CPF, -1)) DEST_DOCUMENTO,
       NF.DEST_INSCRICAO_ESTADUAL, NF.DEST_LOGRADOURO, NF.DEST_NUMERO, NF.DEST_BAIRRO,
       NF.DEST_MUNICIPIO, NF.DEST_UF, NF.DEST_CEP, NF.DEST_FONE,
       NF.DEST_MUNICIPIO MUNICIPIO_DEST, NF.DEST_LOGRADOURO || ', ' || NF.DEST_NUMERO ENDERECO_DEST,
       DECODE(NF.TIPO_DOCUMENTO, 1, 'Saída', 'Entrada') TIPO,
       DECODE(NF.SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Impressa', 'C', 'Cancelada',
              'G', 'Denegada', NF.SITUACAO) SITUACAO_DESCRICAO,
       DECODE(NF.SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Impressa', 'C', 'Cancelada',
              'G', 'Denegada', NF.SITUACAO) SITUACAO_NOTA,
       DECODE(NF.FORMA_EMISSAO, 1, 'Normal', 2, 'Contingência FS', 3, 'Contingência SCAN', 4, 'Contingência DPEC',
              5, 'Contingência FS-DA', 6, 'Contingência SVC-AN', 7, 'Contingência SVC-RS', NF.FORMA_EMISSAO) FORMA_EMISSAO_DESCRICAO,
       ZELTA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO) MODO,
       DECODE(NF.NUMERO_PROTOCOLO, NULL, NULL,
              NF.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(NF.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')) PROTOCOLO_AUTORIZACAO,
       DECODE(NF.NUMERO_PROTOCOLO, NULL, NULL,
              NF.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(NF.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')) PROTOCOLO,
       DECODE(NF.NUMERO_PROTOCOLO_CANCELAMENTO, NULL, NULL,
              NF.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(NF.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')) PROTOCOLO_CANCELAMENTO,
       TO_CHAR(NF.VALOR_PRODUTOS, 'FM999999990D00') VALOR_PRODUTOS,
       TO_CHAR(NF.VALOR_PRODUTOS, 'FM999999990D00') TOTAL_PRODUTOS,
       TO_CHAR(NF.VALOR_BASE_ICMS, 'FM999999990D00') BASE_CALCULO_ICMS,
       TO_CHAR(NF.VALOR_ICMS, 'FM999999990D00') VALOR_ICMS,
       TO_CHAR(NF.VALOR_DESCONTO, 'FM999999990D00') VALOR_DESCONTO,
       TO_CHAR(NF.VALOR_FRETE, 'FM999999990D00') VALOR_FRETE,
       TO_CHAR(NF.VALOR_OUTRAS_DESPESAS, 'FM999999990D00') DESPESAS_ACESSORIAS,
       TO_CHAR(NF.VALOR_SEGURO, 'FM999999990D00') VALOR_SEGURO,
       TO_CHAR(NF.BASE_ICMS_RETIDO_TRANSPORTE, 'FM999999990D00') TRANSP_BASE_ICMS_RETENCAO,
       TO_CHAR(NF.VALOR_ICMS_RETIDO_TRANSPORTE, 'FM999999990D00') TRANSP_VALOR_ICMS_RETENCAO,
       TO_CHAR(NF.ALIQUOTA_ICMS_RETIDO_TRANSPORTE, 'FM990D00') TRANSP_ALIQUOTA_ICMS_RETENCAO,
       TO_CHAR(NF.VALOR_TOTAL, 'FM999999990D00') VALOR_TOTAL,
       TO_CHAR(NF.PESO_LIQUIDO, 'FM999990D00') PESO_LIQUIDO, TO_CHAR(NF.PESO_BRUTO, 'FM999990D00') PESO_BRUTO,
       V.EMIT_CNPJ_CPF CNPJ_EMIT, V.TRANSP_ENDERECO XENDER_TRANS, V.TRANSP_MUNICIPIO XMUN_TRANS, V.TRANSP_UF UF_TRANS,
       V.TRANSP_IE IE_TRANS, V.TRANSP_CNPJ_CPF CPF_CNPJ_TRANS, V.TRANSP_NOME RAZAO_SOCIAL_TRANSP, V.TRANSP_CNPJ_CPF CNPJ_TRANSP,
       TO_CHAR((SELECT SUM(I.VALOR_ICMS) FROM ZELTA_NFE.ITEM_NOTA I
                 WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 5), 'FM999999990D00') VALOR_IVA_5,
       (SELECT TO_CHAR(SUM(DECODE(UPPER(I.UNIDADE_COMERCIAL), 'KG', I.QUANTIDADE_TRIBUTAVEL, I.QUANTIDADE_COMERCIAL)),
                       'FM999999990D000')
          FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) TOTAL_QUANTIDADE,
       (SELECT TO_CHAR(SUM(DECODE(UPPER(I.UNIDADE_COMERCIAL), 'KG', I.QUANTIDADE_COMERCIAL, I.QUANTIDADE_TRIBUTAVEL)),
                       'FM999990D00')
          FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) TOTAL_PESO,
       B.OBSERVACOES_CORPO, NVL(B.ID_LAYOUT_NOTA_FISCAL, 0) ID_LAYOUT_NOTA_FISCAL, B.DESC_CATEGORIA,
       CPG.DESCRICAO FORMA_PAGAMENTO, CPG.SEQUENCIAL_CONDICAO_PAGAMENTO,
       DECODE(NVL(CPG.TIPO_CONDICAO, 0), 0, 'CONTADO', 'CREDITO') CONDICAO_VENDA,
       (SELECT MAX(PC.QUANTIDADE_DIAS) FROM ZELTA_VEN.PARCELA_CONDICAO PC
         WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CPG.SEQUENCIAL_CONDICAO_PAGAMENTO) PRAZO_MAXIMO,
       ZELTA.EXTENSO_ESPANHOL(NF.VALOR_TOTAL, B.CODIGO_INDICE) VALOR_EXTENSO,
       TO_CHAR(OV.VALOR_ADIANTAMENTO, 'FM999999990D00') VALOR_ADIANTAMENTO, OV.NOME_NAVIO,
       OV.CODIGO_INCOTERMS, INC.DESCRICAO DESC_INCOTERMS, CT.NUMERO_CONTAINER, INV.NUMERO_INVOICE,
       OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.DESCRICAO DESC_ORDEM_VENDA,
       DECODE(NF.DEST_CNPJ_CPF, NULL, NULL,
              SUBSTR(NF.DEST_CNPJ_CPF, 1, LENGTH(NF.DEST_CNPJ_CPF) - 1) || '-' || SUBSTR(NF.DEST_CNPJ_CPF, -1)) CNPJ_CPF_DEST,
       (SELECT MAX(PC.QUANTIDADE_DIAS) FROM ZELTA_VEN.PARCELA_CONDICAO PC
         WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CPG.SEQUENCIAL_CONDICAO_PAGAMENTO) PRAZO,
       ZELTA.EXTENSO_ESPANHOL(NF.VALOR_TOTAL, B.CODIGO_INDICE) VALOR_TOTAL_EXTENSO,
       ZELTA.EXTENSO_INGLES(NF.VALOR_TOTAL, B.CODIGO_INDICE) VALOR_TOTAL_EXTENSO_INGLES,
       TO_CHAR((SELECT SUM(I.VALOR_ICMS) FROM ZELTA_NFE.ITEM_NOTA I
                 WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 10), 'FM999999990D00') VALOR_IVA_10,
       TO_CHAR((SELECT SUM(I.VALOR_ICMS) FROM ZELTA_NFE.ITEM_NOTA I
                 WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS IN (5, 10)), 'FM999999990D00') VALOR_IVA,
       TO_CHAR(NF.VALOR_TOTAL - NVL(OV.VALOR_ADIANTAMENTO, 0), 'FM999999990D00') VALOR_LIQUIDO,
       R.DATA_SAIDA DATA_SAIDA_ROMANEIO, MA.DESCRICAO DESC_MARCA_VEICULO,
       NVL(F.NOME, R.NOME_MOTORISTA) NOME_MOTORISTA, EM.RG_INSCRICAO RG_MOTORISTA,
       DECODE(EM.ENDERECO, NULL, NULL, EM.ENDERECO || ', ' || EM.NUMERO) ENDERECO_MOTORISTA,
       V.EMIT_LOGRADOURO || ', ' || V.EMIT_NUMERO || ' - ' || V.EMIT_MUNICIPIO PONTO_PARTIDA,
       NF.DEST_LOGRADOURO || ', ' || NF.DEST_NUMERO || ' - ' || NF.DEST_MUNICIPIO PONTO_CHEGADA,
       'EMBARQUE No.: ' || B.SEQUENCIAL_ROMANEIO || ' Pedido: ' || B.SEQUENCIAL_PEDIDO || ' NF: ' || NF.NUMERO_DOCUMENTO RODAPE,
       SUBSTR(NF.NATUREZA_OPERACAO, 1, 4) CODIGO_NATUREZA_OPERACAO, SUBSTR(NF.NATUREZA_OPERACAO, 5) DESC_NATUREZA_OPERACAO,
       TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_EMISSAO,
       DECODE(NF.TIPO_DOCUMENTO, 0, 'X') ENTRADA, DECODE(NVL(NF.TIPO_DOCUMENTO, 1), 0, NULL, 'X') SAIDA,
       NF.*
  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_NFE.VW_NFE2 V,
       (SELECT NF1.ID_NOTA_FISCAL, CP.ID_LAYOUT_NOTA_FISCAL, CP.DESCRICAO DESC_CATEGORIA, NS.SEQUENCIAL_PEDIDO,
               NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_CONDICAO_PAGAMENTO, NS.CODIGO_INDICE, NS.OBSERVACOES_CORPO
          FROM ZELTA_NFE.NOTA_FISCAL NF1, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.CATEGORIA_PEDIDO CP
         WHERE NF1.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
           AND NVL(NF1.TIPO_DOCUMENTO, 1) <> 0
           AND NS.ID_NOTA_FISCAL(+) = NF1.ID_NOTA_FISCAL
           AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = NVL(NF1.SEQUENCIAL_CATEGORIA_PEDIDO, NS.SEQUENCIAL_CATEGORIA_PEDIDO)
        UNION ALL
        SELECT NF0.ID_NOTA_FISCAL, CNE.ID_LAYOUT_NOTA_FISCAL, CNE.DESCRICAO, PD.SEQUENCIAL_PEDIDO,
               PD.SEQUENCIAL_ROMANEIO, PD.SEQUENCIAL_CONDICAO_PAGAMENTO, NE.CODIGO_INDICE, NULL
          FROM ZELTA_NFE.NOTA_FISCAL NF0, ZELTA_MAT.NOTA_ENTRADA NE, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CNE,
               (SELECT BO.SEQUENCIAL_NOTA_ENTRADA, MIN(BO.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO
                  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV BO
                 WHERE BO.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL
                 GROUP BY BO.SEQUENCIAL_NOTA_ENTRADA) BD,
               ZELTA_VEN.PEDIDO PD
         WHERE NF0.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
           AND NF0.TIPO_DOCUMENTO = 0
           AND NE.SEQUENCIAL_NOTA_ENTRADA(+) = NF0.SEQUENCIAL_NOTA_ENTRADA
           AND CNE.CODIGO_CATEGORIA(+) = NE.SEQUENCIAL_CATEGORIA_ENTRADA
           AND BD.SEQUENCIAL_NOTA_ENTRADA(+) = NE.SEQUENCIAL_NOTA_ENTRADA
           AND PD.SEQUENCIAL_PEDIDO(+) = BD.SEQUENCIAL_PEDIDO) B,
       ZELTA_VEN.CONDICAO_PAGAMENTO CPG,
       (SELECT C.SEQUENCIAL_PEDIDO, MIN(C.ID_CONTAINER) ID_CONTAINER
          FROM ZELTA_VEN.CONTAINER C GROUP BY C.SEQUENCIAL_PEDIDO) PC,
       ZELTA_VEN.CONTAINER CT, ZELTA_VEN.INVOICE INV, ZELTA_VEN.ORDEM_VENDA OV, ZELTA_VEN.INCOTERMS INC,
       ZELTA_VEN.ROMANEIO R, ZELTA_FRO.EQUIPAMENTO EQ, ZELTA_FRO.MARCA MA, ZELTA_RH.FUNCIONARIO F, ZELTA_VEN.ENTIDADE EM
 WHERE B.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
   AND V.ID_NOTA_FISCAL(+) = NF.ID_NOTA_FISCAL
   AND CPG.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = B.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND PC.SEQUENCIAL_PEDIDO(+) = B.SEQUENCIAL_PEDIDO
   AND CT.ID_CONTAINER(+) = PC.ID_CONTAINER
   AND INV.ID_INVOICE(+) = CT.ID_INVOICE
   AND OV.ID_ORDEM_VENDA(+) = INV.ID_ORDEM_VENDA
   AND INC.CODIGO_INCOTERMS(+) = OV.CODIGO_INCOTERMS
   AND R.SEQUENCIAL_ROMANEIO(+) = B.SEQUENCIAL_ROMANEIO
   AND EQ.CODIGO_EQUIPAMENTO(+) = R.CODIGO_VEICULO
   AND MA.ID_MARCA(+) = EQ.ID_MARCA
   AND F.CODIGO_FUNCIONARIO(+) = R.CODIGO_MOTORISTA
   AND EM.ID_ENTIDADE(+) = F.ID_ENTIDADE
   AND NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)";

// Its lines (pipeline "RBpp_ItemNota"), with the columns the stored layouts
// read (desc_item, the bases and totals by IVA rate, the item total with five
// places, NCM and CST under their layout names, the note's quantity and
// weight over all its lines): the invoice's items with the IVA
// split by rate (exempt, 5 and 10 %) and, for a note billed from service
// items only, those. Items sold by weight ("KG") carry the weight in their
// commercial quantity; the other quantity is the taxable one.
const char* const kItemNota = R"(SELECT X.*,
       X.BASE_IVA_ISENTAS_N BASE_IVA_ISENTAS, X.BASE_IVA_5_N BASE_IVA_5, X.BASE_IVA_10_N BASE_IVA_10,
       X.QUANTIDADE_COMERCIAL QUANTIDADECOMERCIAL, X.UNIDADE UNIDADE_MEDIDA, X.NCM CLASSIFICACAO_FISCAL,
       X.CST SITUACAO_TRIBUTARIA, X.TOTAL_ITEM VALOR_TOTAL_ITEM,
       TO_CHAR(X.QUANTIDADE_N) || ' UNID. ' || X.DESCRICAO || ' ' ||
         REPLACE(TO_CHAR(TRUNC(X.PESO_N, 2), 'FM999999990.00'), '.', ',') || ' KG.' DESC_ITEM,
       (SELECT TO_CHAR(SUM(DECODE(NVL(I.ALIQUOTA_ICMS, 0), 0, I.VALOR_PRODUTO, 0)), 'FM999999990D00')
          FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) TOTAL_IVA_ISENTAS,
       (SELECT TO_CHAR(SUM(DECODE(I.ALIQUOTA_ICMS, 5, I.VALOR_PRODUTO, 0)), 'FM999999990D00')
          FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) TOTAL_IVA_5,
       (SELECT TO_CHAR(SUM(DECODE(I.ALIQUOTA_ICMS, 10, I.VALOR_PRODUTO, 0)), 'FM999999990D00')
          FROM ZELTA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) TOTAL_IVA_10,
       TO_CHAR(SUM(X.QUANTIDADE_N) OVER (), 'FM999999990D000') QUANTIDADE_TOTAL,
       TO_CHAR(SUM(X.PESO_N) OVER (), 'FM999999990D000') PESO_TOTAL
  FROM (SELECT I.NUMERO_ITEM ORDEM, I.CODIGO_PRODUTO, I.DESCRICAO_PRODUTO DESCRICAO, I.UNIDADE_COMERCIAL UNIDADE,
       TO_CHAR(DECODE(UPPER(I.UNIDADE_COMERCIAL), 'KG', I.QUANTIDADE_TRIBUTAVEL, I.QUANTIDADE_COMERCIAL), 'FM999999990D000') QUANTIDADE,
       TO_CHAR(DECODE(UPPER(I.UNIDADE_COMERCIAL), 'KG', I.QUANTIDADE_COMERCIAL, I.QUANTIDADE_TRIBUTAVEL), 'FM999990D00') PESO,
       TO_CHAR(I.QUANTIDADE_COMERCIAL, 'FM999999990D000') QUANTIDADE_COMERCIAL,
       TO_CHAR(I.VALOR_UNITARIO_COMERCIAL, 'FM999999990D00') VALOR_UNITARIO,
       TO_CHAR(DECODE(NVL(I.ALIQUOTA_ICMS, 0), 0, I.VALOR_PRODUTO, NULL), 'FM999999990D00') VALOR_EXENTO,
       TO_CHAR(DECODE(I.ALIQUOTA_ICMS, 5, I.VALOR_PRODUTO, NULL), 'FM999999990D00') VALOR_IVA5_BASE,
       TO_CHAR(DECODE(I.ALIQUOTA_ICMS, 10, I.VALOR_PRODUTO, NULL), 'FM999999990D00') VALOR_IVA10_BASE,
       TO_CHAR(DECODE(I.ALIQUOTA_ICMS, 5, I.VALOR_ICMS, NULL), 'FM999999990D00') VALOR_IVA5,
       TO_CHAR(DECODE(I.ALIQUOTA_ICMS, 10, I.VALOR_ICMS, NULL), 'FM999999990D00') VALOR_IVA10,
       TO_CHAR(I.ALIQUOTA_ICMS, 'FM990D00') ALIQUOTA,
       TO_CHAR(I.VALOR_PRODUTO, 'FM999999990D00') VALOR_TOTAL,
       I.CODIGO_NCM NCM, LPAD(NVL(I.CST_ICMS, '0'), 3, '0') CST,
       TO_CHAR(I.VALOR_PRODUTO, 'FM999990D00000') TOTAL_ITEM,
       TO_CHAR(DECODE(NVL(I.ALIQUOTA_ICMS, 0), 0, I.VALOR_PRODUTO, 0), 'FM999999990D00') BASE_IVA_ISENTAS_N,
       TO_CHAR(DECODE(I.ALIQUOTA_ICMS, 5, I.VALOR_PRODUTO, 0), 'FM999999990D00') BASE_IVA_5_N,
       TO_CHAR(DECODE(I.ALIQUOTA_ICMS, 10, I.VALOR_PRODUTO, 0), 'FM999999990D00') BASE_IVA_10_N,
       DECODE(UPPER(I.UNIDADE_COMERCIAL), 'KG', I.QUANTIDADE_COMERCIAL, I.QUANTIDADE_TRIBUTAVEL) PESO_N,
       DECODE(UPPER(I.UNIDADE_COMERCIAL), 'KG', I.QUANTIDADE_TRIBUTAVEL, I.QUANTIDADE_COMERCIAL) QUANTIDADE_N
  FROM ZELTA_NFE.ITEM_NOTA I
 WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
UNION ALL
SELECT S.SEQUENCIAL_ITEM_NOTA_SERVICO, S.CODIGO_PRODUTO, S.DESCRICAO, S.UNIDADE,
       TO_CHAR(S.QUANTIDADE, 'FM999999990D000'), TO_CHAR(S.PESO, 'FM999990D00'),
       TO_CHAR(S.QUANTIDADE, 'FM999999990D000'), TO_CHAR(S.VALOR_UNITARIO, 'FM999999990D00'),
       TO_CHAR(S.VALOR_TOTAL, 'FM999999990D00'), NULL, NULL, NULL, NULL, NULL,
       TO_CHAR(S.VALOR_TOTAL, 'FM999999990D00'), NULL, '000',
       TO_CHAR(S.VALOR_TOTAL, 'FM999990D00000'), TO_CHAR(S.VALOR_TOTAL, 'FM999999990D00'),
       TO_CHAR(0, 'FM999999990D00'), TO_CHAR(0, 'FM999999990D00'), S.PESO, S.QUANTIDADE
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO S, ZELTA_MAT.NOTA_SAIDA NS
 WHERE S.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
   AND NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
   AND NOT EXISTS (SELECT 1 FROM ZELTA_NFE.ITEM_NOTA I2 WHERE I2.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)
) X
 ORDER BY 1)";

} // namespace

// --- The printer's invoice form --------------------------------------------------------------------

QString sqlNotaFiscalLayout() { return QString::fromUtf8(kNotaFiscal); }
// Both functions hand out the very text that imprimirNotasLayout runs, so a column renamed or
// dropped in either query affects their callers as well as the stored layouts. Whoever runs the
// text must bind :ID_NOTA_FISCAL, which appears several times in it.
QString sqlItemNotaLayout() { return QString::fromUtf8(kItemNota); }

// --- Confirmation of the first form's number ----------------------------------------------------

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(QWidget* owner) : TFilter5(owner) {
    // The dialog adds a single field to the base filter form. The caller must fill v_numero_nota
    // before showing it, as the confirm button compares the typed text with that value.
    setObjectName(QStringLiteral("F_eDocValidaNumeroNota"));
    setCaption(QStringLiteral("Formulário de Confirmação"));
    auto* grupo = new QGroupBox(QStringLiteral("Informe o Número da Nota"), this);
    auto* linha = new QHBoxLayout(grupo);
    auto* rotulo = new QLabel(QStringLiteral("Número"), grupo);
    // The group box is the Qt parent of the field and the label and deletes them with itself;
    // Edit1 is kept only so the click handler can read it.
    Edit1 = new QLineEdit(grupo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    rotulo->setBuddy(Edit1);
    linha->addWidget(rotulo);
    linha->addWidget(Edit1);
    ClientLayout()->addWidget(grupo);
}

// Confirms only when the typed number equals v_numero_nota. A blank or different number shows an
// error and returns before the base handler, so the dialog stays open for another try.
void TF_eDocValidaNumeroNota::SpeedButton2Click(QObject*) {
    // The text is kept as typed so that the error message can quote it; only the tests use the
    // trimmed form.
    const QString digitado = Edit1->text();
    if (digitado.trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o número da Nota!"), ui::mtError, ui::mbOK);
        Edit1->setFocus();
        return;
    }
    // A text that is not a number raises the conversion error; the dialog stays.
    if (core::strToFloat(digitado.trimmed()) != v_numero_nota) {
        // Numbers are compared, not texts: with 1234 expected, "01234" is accepted, while 1235 is
        // refused with both numbers in the message.
        ui::Dialogs::messageDlg(QStringLiteral("O Número de Documento informado (") + digitado +
                                    QStringLiteral(") não corresponde com a Sequencia correta de Numeração das Notas (") +
                                    core::floatToStr(v_numero_nota) + QStringLiteral("). Por favor, verifique!"),
                                ui::mtError, ui::mbOK);
        return;
    }
    // The base handler is reached only by a matching number; imprimirNotasLayout goes on to print
    // only when the dialog ends with mrOk.
    TFilter5::SpeedButton2Click(nullptr);
}

// --- The panel ------------------------------------------------------------------------------------

TPainelImpressao::TPainelImpressao(TF_eDoc& janela) : janela_(janela) {}

// Says whether the selection may be printed, showing one warning for the first rule it breaks: no
// note, too many notes, or a note not in typing. It only reports; stopping the run is left to the
// caller.
bool TPainelImpressao::verificaSelecaoImpressao(db::Query& selecao) {
    auto aviso = [](const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); };
    // A closed query counts as an empty selection, and its record count is not asked for.
    const int notas = selecao.active() ? selecao.recordCount() : 0;
    if (notas == 0) {
        aviso(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        return false;
    }
    // Fifty notes still pass; fifty-one are refused.
    if (notas > 50) {
        aviso(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas"));
        return false;
    }
    // The situation is read from the database and not from the selection's rows, which may be out
    // of date. The query finds the notes through ZELTA.CLAUSULA_IN under CHAVE 1, so the selected
    // ids must already be there when this runs. NVL makes a null situation count as outside
    // typing; a plain comparison with NULL would leave such a note uncounted.
    const qint64 fora = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL\n"
                                                         " WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                                         "   AND NVL(SITUACAO, ' ') <> 'D'"),
                                          {}, 0)
                            .toLongLong();
    // One note outside typing is enough to refuse the whole selection; nothing is printed for the
    // others.
    if (fora > 0) {
        aviso(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"));
        return false;
    }
    return true;
}

// Finds the printer set in the preferences of the logged-in user. USER is the Oracle session's
// user, matched to the employee's USERNAME in upper case, and the entity id leads from the
// employee to the preferences. A blank setting is trimmed to an empty name and passed on as it is.
QString TPainelImpressao::impressoraPreferencia() const {
    return db::Query::scalar(QStringLiteral("SELECT UP.IMPRESSORA\n"
                                            "  FROM ZELTA.USUARIO_PREFERENCIAS UP, ZELTA_RH.FUNCIONARIO F\n"
                                            " WHERE UP.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                            "   AND UPPER(F.USERNAME) = TRIM(USER)"))
        .toString()
        .trimmed();
}

// Moves one note from D to A. It is called right after the note's print, once per note, so each
// mark stands apart from the rest of the batch.
void TPainelImpressao::marcarNotaImpressa(double idNota) {
    // Only a note still in typing, as the selection was checked: one another
    // clerk sent, cancelled or printed meanwhile is refused.
    executaGravacao(QStringLiteral("Problemas ao setar a situação da Nota para Impressa! \r"), [&](db::Query& q) {
        // The situation is tested in the UPDATE itself, so the check and the change are one
        // statement and no other session can slip in between them.
        q.sql().setText(QStringLiteral(
            "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :p_id_nota AND SITUACAO = 'D'"));
        q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
        q.execSql();
        // An UPDATE that matches no row is not an error in Oracle, so without this check a note
        // that had left typing would pass as marked.
        db::requireWritten(q, kContaNotaFiscal, {{QStringLiteral("p_id_nota"), idNota}});
    });
}

// Runs the whole batch. Each note is printed and marked before the next is read, so when a later
// one fails, those already done stay printed and marked: if the third of five has no layout, two
// are done and three remain in typing.
void TPainelImpressao::imprimirNotasLayout(db::Query& selecao) {
    // The warning has already been shown by the check, so the run just ends here.
    if (!verificaSelecaoImpressao(selecao)) zelta::abort();
    // From here on each way out marks the selection again: the normal end, a dismissed dialog, an
    // abort or an exception. A selection refused above never gets this far and is left alone.
    auto remarca = qScopeGuard([&] { janela_.remarcarSelecaoNFe(selecao); });

    // The pre-printed form is 18 by 18 centimetres.
    TF_LayoutNotaFiscal::SetCustomForm(QStringLiteral("Custom"), 18, 18);

    // Only the first note's number is confirmed, once for the batch; the numbers of the following
    // notes are not compared with their forms.
    TF_eDocValidaNumeroNota confirmacao(&janela_);
    selecao.first();
    confirmacao.v_numero_nota = selecao.fieldByName("NUMERO_DOCUMENTO").asFloat();
    // Leaving the dialog without confirming ends the run with nothing printed and no message.
    if (confirmacao.showModal() != ui::mrOk) return;

    // Read once, so the whole batch goes to the same printer.
    const QString impressora = impressoraPreferencia();
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        // The row is addressed by its index, and the id is copied out before anything else is done
        // with the note; all that follows works from that id.
        const double id = selecao.atRow(linha, [&] { return selecao.fieldByName("ID_NOTA_FISCAL").asFloat(); });
        // Both queries are made anew for each note, so nothing of the previous note's rows or
        // parameters carries over.
        db::Query nota(DataBaseName()), itens(DataBaseName());
        // The note must come back as a single row. Its subquery B has one branch for outgoing
        // notes and one for incoming ones, and as a null TIPO_DOCUMENTO is read as 1, a note falls
        // into just one of them. Orders, loads and drivers are outer joined, so a missing one
        // blanks its columns instead of dropping the note. DEST_DOCUMENTO sets the last character
        // apart: 1234567 becomes 123456-7.
        nota.sql().setText(QString::fromUtf8(kNotaFiscal));
        nota.open({{QStringLiteral("ID_NOTA_FISCAL"), id}});
        // Service items are returned only when the note has no invoice items, so the two kinds
        // never mix. For a "KG" line with commercial quantity 850,5 and taxable quantity 40,
        // QUANTIDADE is 40 and PESO is 850,5; for other units the two are swapped. An item at 10 %
        // worth 200 puts 200 in BASE_IVA_10 and 0 in BASE_IVA_5 and BASE_IVA_ISENTAS. Lines come
        // in item number order.
        itens.sql().setText(QString::fromUtf8(kItemNota));
        itens.open({{QStringLiteral("ID_NOTA_FISCAL"), id}});
        // The query turns a missing layout id into 0, so this one test covers a category without a
        // layout and an order without a category. The emptiness test must come first, as the field
        // is read from the row.
        if (nota.isEmpty() || nota.fieldByName("ID_LAYOUT_NOTA_FISCAL").asInteger() <= 0) {
            // The category is named only if the note was found; otherwise that part of the message
            // stays blank.
            ui::Dialogs::messageDlg(QStringLiteral("Layout não cadastrado na Categoria ") +
                                        (nota.isEmpty() ? QString() : nota.fieldByName("DESC_CATEGORIA").asString()) +
                                        QStringLiteral("! Por favor, verifique!"),
                                    ui::mtError, ui::mbOK);
            // The code below reads the note's row and its layout id, so the run must not go past
            // this point. The rest of the batch is given up too.
            zelta::abort();
        }
        db::Query layout(DataBaseName());
        layout.sql().setText(QStringLiteral("SELECT DESCRICAO, LAYOUT FROM ZELTA_FIS.LAYOUT_NOTA_FISCAL\n"
                                            " WHERE ID_LAYOUT_NOTA_FISCAL = :ID"));
        // The layout id is passed on as the value read from the note, without a conversion between
        // the two queries.
        layout.open({{QStringLiteral("ID"), nota.fieldByName("ID_LAYOUT_NOTA_FISCAL").value()}});
        // Here the category does hold a layout id, but no stored layout answers to it. This case
        // raises an exception with the same text instead of showing the message and aborting.
        if (layout.isEmpty())
            throw Exception(QStringLiteral("Layout não cadastrado na Categoria ") +
                            nota.fieldByName("DESC_CATEGORIA").asString() + QStringLiteral("! Por favor, verifique!"));

        // The pipelines stand on the two open queries, and the template receives their addresses.
        // They are declared before the report and so destroyed after it.
        print::DataSetPipeline dadosNota(nota), dadosItens(itens);
        // The stored layout refers to its data by these two names, so they must stay exactly as
        // written for existing layouts to find their columns.
        std::unique_ptr<print::Report> relatorio = print::ReportTemplate::load(
            layout.fieldByName("LAYOUT").asString(),
            {{QStringLiteral("RBpp_NotaFiscal"), &dadosNota}, {QStringLiteral("RBpp_ItemNota"), &dadosItens}});
        // From here the settings of the loaded template are replaced by those of this run: title,
        // paper, device and printer.
        relatorio->title = layout.fieldByName("DESCRICAO").asString();
        // Takes the size of the "Custom" form set before the loop, so the name must be the same in
        // both places.
        relatorio->paperSizeMm = TF_LayoutNotaFiscal::formulario(QStringLiteral("Custom"));
        relatorio->device = QStringLiteral("Printer");
        // The printer is already chosen, and a dialog here would come up again for each note of
        // the batch.
        relatorio->showPrintDialog = false;
        relatorio->printerName = impressora;
        relatorio->print();
        // Only a note the printer took is printed; a failed job leaves it in typing.
        marcarNotaImpressa(id);
    }
}

// Switches the window's buttons around a run. With habilitar true the first three are enabled;
// with it false, habilitarCasoException can still keep the receipt and document buttons enabled
// while both cancel buttons stay disabled.
void TPainelImpressao::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    janela_.BtnCancelaIntegral->setEnabled(habilitar);
    janela_.btnComprovantePy->setEnabled(habilitar || habilitarCasoException);
    janela_.btnDocumentosPy->setEnabled(habilitar || habilitarCasoException);
    // The page must be both visible and the active one. The form cancelling button is enabled for
    // that page only, whatever habilitar says elsewhere.
    const bool romaneio = janela_.TabSheetRomaneio->tabVisible() &&
                          janela_.PageControl1->activePage() == janela_.TabSheetRomaneio;
    janela_.BtnCancelaFormulario->setEnabled(habilitar && romaneio);
}

// Registers one routine for both pages, so the invoice and service invoice pages print in exactly
// the same way.
void InstalaPainelImpressao(TF_eDoc& janela) {
    const auto imprime = [](TF_eDoc& j, db::Query& selecao) {
        // The panel lives for one click and holds only a reference to the window, so no state is
        // carried from one run to the next.
        TPainelImpressao painel(j);
        // Disabled before the selection is even checked, so the buttons cannot start another
        // action while the dialogs of this run are open.
        painel.habilitaControlesImpressao(false);
        // The guard enables the controls again on each way out, including an abort or an exception
        // from the print. It is declared after the panel it refers to, so it runs while the panel
        // still exists.
        auto reabilita = qScopeGuard([&painel] { painel.habilitaControlesImpressao(true); });
        painel.imprimirNotasLayout(selecao);
    };
    // The lambda captures nothing and gets the window as an argument, so the same copyable routine
    // can be registered under each page.
    for (TPaginaEdoc pagina : {TPaginaEdoc::NFe, TPaginaEdoc::NFSe})
        janela.defineRotinaAcao(pagina, TAcaoEdoc::ImprimeFormulario, imprime);
}

} // namespace zelta
