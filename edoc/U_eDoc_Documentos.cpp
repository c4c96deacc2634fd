// "Documentos" of the manager window: the financial documents of the
// selected NF-e (trade bills, bank slips, return voucher, missing stubs) and
// the trip-documents dialog of the selected CT-e and MDF-e.
#include "edoc/U_eDoc_Documentos.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_PainelImpressao.h"
#include "frame/LibraryFrame.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Extenso.h"
#include "platform/print/Report.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

namespace {

// One row per NF-e whose ID_NOTA_FISCAL stands under key 7, newest invoice first. The load, the
// order and both charge species are outer joined, so an invoice without any of them still comes
// back. DUPLICATA is 'S' when the order's species is of type 'CA'; the invoice's own species
// counts only when the order gives no type. MARCHANT counts the load's orders whose representative
// and customer are the same entity and whose commission type has COMPOSICAO 'R'.
const QString kDocumentosFinanceiros = QStringLiteral(R"(SELECT N.CODIGO_EMPRESA, R.DISTRIBUIR,
       NVL((SELECT COUNT(1)
              FROM ZELTA_VEN.PEDIDO P2, ZELTA_FIN.REPRESENTANTE RP, ZELTA_FIN.CLIENTE CL, ZELTA_FIN.TIPO_COMISSAO TC
             WHERE P2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
               AND RP.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE
               AND CL.CODIGO_CLIENTE = P2.CODIGO_CLIENTE
               AND RP.ID_ENTIDADE = CL.ID_ENTIDADE
               AND TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO
               AND TC.COMPOSICAO = 'R'), 0) MARCHANT,
       N.SEQUENCIAL_ROMANEIO,
       DECODE(NVL(EP.TIPO, EN.TIPO), 'CA', 'S', 'N') DUPLICATA,
       N.SEQUENCIAL_NOTA_SAIDA
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.ROMANEIO R, ZELTA_VEN.PEDIDO P,
       ZELTA_FIN.ESPECIE_COBRANCA EP, ZELTA_FIN.ESPECIE_COBRANCA EN
 WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 7)
   AND R.SEQUENCIAL_ROMANEIO(+) = N.SEQUENCIAL_ROMANEIO
   AND P.SEQUENCIAL_PEDIDO(+) = N.SEQUENCIAL_PEDIDO
   AND EP.ID_ESPECIE_COBRANCA(+) = P.ID_ESPECIE_COBRANCA
   AND EN.ID_ESPECIE_COBRANCA(+) = N.ID_ESPECIE_COBRANCA
 ORDER BY N.SEQUENCIAL_NOTA_SAIDA DESC)");

// Unlike the MARCHANT count above, this one looks only at the representative's commission type and
// does not ask whether the customer is the same entity. A plain COUNT returns one row even when
// nothing matches, so the caller reads QUANTIDADE without testing for an empty result. With a null
// load the comparison matches no order and the count is 0.
const QString kVerificaMarchant = QStringLiteral(R"(SELECT COUNT(1) QUANTIDADE
  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.REPRESENTANTE RP
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
   AND RP.ID_TIPO_COMISSAO = 3)");

// Titles of species "CA" linked to the invoice, or to its order when the link names no invoice.
const QString kImpressaoDuplicata = QStringLiteral(R"(SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO,
       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO) DATA_VENCIMENTO,
       TR.DESCONTO, TR.VALOR, TR.DATA_DESCONTO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,
       C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.CEP, NVL(C.CGC, C.CNPJ) CGC, C.INSCRICAO_ESTADUAL,
       CI.DESCRICAO, CI.UF
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR,
       ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE C, ZELTA_FIN.CIDADE CI
 WHERE (R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
        OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO))
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA
   AND EC.TIPO = 'CA'
   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE
   AND CI.NOME(+) = C.CIDADE
   AND CI.UF(+) = C.UF
)");

// Titles of any species, with the customer of the title and its own city and state.
const QString kImpressaoDuplicataMetodoC = QStringLiteral(R"(SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO,
       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO) DATA_VENCIMENTO,
       TR.DESCONTO, TR.VALOR, TR.DATA_DESCONTO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,
       C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.CEP, NVL(C.CGC, C.CNPJ) CGC, C.INSCRICAO_ESTADUAL,
       C.CIDADE DESCRICAO, C.UF
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR,
       ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE C
 WHERE (R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
        OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO))
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND EC.ID_ESPECIE_COBRANCA(+) = TR.ID_ESPECIE_COBRANCA
   AND C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE
)");

// A merchant's load: one bill per invoice, numbered after it with "-1", for the invoice's total.
const QString kDuplicataMarchant = QStringLiteral(R"(SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, NF.NOTA_SAIDA || '-1' NUMERO_TITULO,
       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO) DATA_VENCIMENTO,
       TR.DESCONTO, NF.VALOR_TOTAL VALOR, TR.DATA_DESCONTO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,
       C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.CEP, NVL(C.CGC, C.CNPJ) CGC, C.INSCRICAO_ESTADUAL,
       C.CIDADE DESCRICAO, C.UF
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR,
       ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE C
 WHERE (R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
        OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO))
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND EC.ID_ESPECIE_COBRANCA(+) = TR.ID_ESPECIE_COBRANCA
   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE
)");

// One bill per invoice without titles, due after the order's payment-condition days.
const QString kDuplicataSemTitulo = QStringLiteral(R"(SELECT NF.DATA_EMISSAO, TO_CHAR(NF.NOTA_SAIDA) NUMERO_TITULO,
       NF.DATA_EMISSAO + NVL((SELECT SUM(PC.QUANTIDADE_DIAS) FROM ZELTA_VEN.PARCELA_CONDICAO PC
                              WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO), 0) DATA_VENCIMENTO,
       NF.DESCONTO, NF.VALOR_TOTAL VALOR, NULL DATA_DESCONTO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,
       C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.CEP, NVL(C.CGC, C.CNPJ) CGC, C.INSCRICAO_ESTADUAL,
       C.CIDADE DESCRICAO, C.UF
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_VEN.PEDIDO P, ZELTA_VEN.CONDICAO_PAGAMENTO CP, ZELTA_FIN.CLIENTE C
 WHERE P.SEQUENCIAL_PEDIDO(+) = NF.SEQUENCIAL_PEDIDO
   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = P.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE
)");

// The standard bill ("PADRAO") of the invoices under key 8: the titles of the
// invoice, and those of its order hung on no invoice (worth the invoice's
// total). The company's heading pieces come apart so that a missing one
// leaves no lone separator.
const QString kDuplicata = QStringLiteral(R"(SELECT * FROM (
SELECT E.RAZAO_SOCIAL EMPRESA, E.LOGRADOURO LOGRADOURO_EMPRESA, E.NUMERO NUMERO_EMPRESA, E.BAIRRO BAIRRO_EMPRESA,
       E.MUNICIPIO MUNICIPIO_EMPRESA, E.UF UF_EMPRESA, E.FONE FONE_EMPRESA, E.CGC CGC_EMPRESA,
       E.INSCRICAO_ESTADUAL IE_EMPRESA,
       N.NOTA_SAIDA NUMERO_FATURA, N.VALOR_TOTAL VALOR_FATURA, TR.NUMERO_TITULO NUMERO_DUPLICATA,
       TR.VALOR VALOR_DUPLICATA, TR.DATA_EMISSAO, TR.DATA_VENCIMENTO,
       TR.DESCONTO, TR.DATA_DESCONTO, C.RAZAO_SOCIAL SACADO, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO,
       C.CIDADE, C.UF, C.CEP, NVL(C.CGC, C.CNPJ) CNPJ, C.INSCRICAO_ESTADUAL, E.CODIGO_EMPRESA,
       N.SEQUENCIAL_NOTA_SAIDA, TR.SEQUENCIAL_TITULO_RECEBER
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR,
       ZELTA_FIS.EMPRESA E, ZELTA_FIN.CLIENTE C
 WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 8)
   AND N.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS)
   AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
UNION ALL
SELECT E.RAZAO_SOCIAL, E.LOGRADOURO, E.NUMERO, E.BAIRRO, E.MUNICIPIO, E.UF, E.FONE, E.CGC, E.INSCRICAO_ESTADUAL,
       N.NOTA_SAIDA, N.VALOR_TOTAL, TR.NUMERO_TITULO, N.VALOR_TOTAL, TR.DATA_EMISSAO, TR.DATA_VENCIMENTO,
       TR.DESCONTO, TR.DATA_DESCONTO, C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO),
       C.CIDADE, C.UF, C.CEP, NVL(C.CGC, C.CNPJ), C.INSCRICAO_ESTADUAL, E.CODIGO_EMPRESA,
       N.SEQUENCIAL_NOTA_SAIDA, TR.SEQUENCIAL_TITULO_RECEBER
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR,
       ZELTA_FIS.EMPRESA E, ZELTA_FIN.CLIENTE C
 WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 8)
   AND N.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS)
   AND R.SEQUENCIAL_NOTA_SAIDA IS NULL
   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
) ORDER BY SACADO, NUMERO_FATURA, DATA_VENCIMENTO)");

// The NF-e is matched with the incoming invoice of the return, not with the outgoing one, so an
// ordinary sale gives no row. A null VOUCHER_UTILIZADO counts as not used yet. The sale invoice is
// found through the order of the occurrence and is outer joined, so a return whose order has no
// invoice is still listed.
const QString kVoucher = QStringLiteral(R"(SELECT B.ID_BOLETIM_OCORRENCIA_DEV, NE.NUMERO_NOTA NUMERO_NOTA_ENTRADA, NE.SERIE SERIE_NOTA_ENTRADA,
       NS.NOTA_SAIDA NUMERO_NOTA_SAIDA, NS.SERIE SERIE_NOTA_SAIDA, NE.VALOR_TOTAL, NE.SEQUENCIAL_NOTA_ENTRADA,
       NS.CODIGO_EMPRESA
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_MAT.NOTA_ENTRADA NE, ZELTA_MAT.NOTA_SAIDA NS
 WHERE B.OPCAO_DEVOLUCAO = 'C'
   AND NE.SEQUENCIAL_NOTA_ENTRADA = B.SEQUENCIAL_NOTA_ENTRADA
   AND NVL(NE.VOUCHER_UTILIZADO, 0) = 0
   AND NE.ID_NOTA_FISCAL = :ID_NOTAFISCAL
   AND NS.SEQUENCIAL_PEDIDO(+) = B.SEQUENCIAL_PEDIDO)");

// Lists every overdue invoice of the customers found in the loads under key 14, not just the
// invoices of those loads. The first half takes invoices with an order, the second those without
// one and with ORIGEM other than 'A', so the halves do not overlap. With CANHOTO_PENDENTE_DIAS at
// 10, an invoice that left 9.5 days ago is left out and one that left 10 days ago is in. A null
// DATA_SAIDA never qualifies, and a stub row without a number still counts as missing.
const QString kRelatorio = QStringLiteral(R"(SELECT * FROM (
SELECT N.CODIGO_CLIENTE, C.RAZAO_SOCIAL, N.DATA_EMISSAO, N.NOTA_SAIDA, N.VALOR_TOTAL, N.DATA_SAIDA,
       P.CODIGO_REPRESENTANTE
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_VEN.PEDIDO P, ZELTA_VEN.PARAMETROS VP
 WHERE N.CODIGO_CLIENTE IN (SELECT NS.CODIGO_CLIENTE FROM ZELTA_MAT.NOTA_SAIDA NS
                             WHERE NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14))
   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
   AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
   AND VP.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND SYSDATE - N.DATA_SAIDA >= NVL(VP.CANHOTO_PENDENTE_DIAS, 0)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA_CANHOTO CA
                    WHERE CA.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND CA.NUMERO_CANHOTO IS NOT NULL)
   AND NVL(N.SITUACAO, 'X') <> 'C'
   AND NVL(VP.IMPRIME_CANHOTO_PENDENTE_FAT, 0) = 1
   AND N.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS)
UNION
SELECT N.CODIGO_CLIENTE, C.RAZAO_SOCIAL, N.DATA_EMISSAO, N.NOTA_SAIDA, N.VALOR_TOTAL, N.DATA_SAIDA,
       NULL
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_VEN.PARAMETROS VP
 WHERE N.CODIGO_CLIENTE IN (SELECT NS.CODIGO_CLIENTE FROM ZELTA_MAT.NOTA_SAIDA NS
                             WHERE NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14))
   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
   AND NVL(N.ORIGEM, 'X') <> 'A'
   AND N.SEQUENCIAL_PEDIDO IS NULL
   AND VP.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND SYSDATE - N.DATA_SAIDA >= NVL(VP.CANHOTO_PENDENTE_DIAS, 0)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA_CANHOTO CA
                    WHERE CA.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND CA.NUMERO_CANHOTO IS NOT NULL)
   AND NVL(N.SITUACAO, 'X') <> 'C'
   AND NVL(VP.IMPRIME_CANHOTO_PENDENTE_FAT, 0) = 1
   AND N.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS)
) ORDER BY RAZAO_SOCIAL, DATA_EMISSAO, NOTA_SAIDA)");

// Kept in upper case because imprimeDuplicatas raises the configured name to upper case before it
// looks here. "PADRAO" is not in the list: it is tested by itself and drawn by this unit. A name
// added here also needs an entry in layoutsDuplicataEdoc, or the button answers that the bills
// could not be printed.
const QStringList kLayoutsAceitos{QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_GRANIVA"),
                                  QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_CAMDREL"),
                                  QStringLiteral("EX_IMPRESSAO_DUPLICATA_GRANIVA")};

QFont fonte(double pontos, bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Goes through double and turns a null into "0,00"; 1234.5 becomes "1.234,50". The voucher and the
// stub list use it, while the trade bill goes through dinheiroExato.
QString dinheiro(const QVariant& v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); }
// A null date gives an empty text, so a title without a date leaves its place blank.
QString data(const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")); }

// The non-blank pieces joined by `separador`.
QString juntaPartes(const QStringList& partes, const QString& separador) {
    // Blank pieces are dropped before the join, so a separator only ever stands between two
    // printed values: "CAMPINAS" and "SP" with "-" give "CAMPINAS-SP", while "CAMPINAS" and ""
    // give "CAMPINAS". The pieces are trimmed but the separator is not, which lets callers pass a
    // run of spaces as a gap.
    QStringList cheias;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty()) cheias << p.trimmed();
    return cheias.join(separador);
}

// A caption and its value, or nothing when there is no value.
QString rotulado(const QString& rotulo, const QString& valor) {
    // The empty result matters to juntaPartes, which drops it together with its separator. The
    // caption keeps its own trailing space, because only the value is trimmed.
    return valor.trimmed().isEmpty() ? QString() : rotulo + valor.trimmed();
}

// The standard trade bill: one page per title holding two identical copies,
// "1ª Via" above and "2ª Via" below.
constexpr double kMm = 72.0 / 25.4;
// Top of the second copy in points: 140.23 mm x 72 / 25.4 is about 397.5. The last item of a copy,
// its "Via" mark, ends 390 points below the copy's top, so some 7 points stay free between the
// two. Anything that makes montaCopiaDuplicata taller than that runs into the second copy.
constexpr double kSegundaVia = 140.23 * kMm;

// Stays in Decimal from the field to the text, with no double between, so the printed cents are
// those of the database. A null gives a blank, where dinheiro would print "0,00".
QString dinheiroExato(const QVariant& v) {
    return v.isNull() ? QString()
                      : core::formatFloat(ui::valueMask(ui::ValueKind::Money), core::Decimal::fromVariant(v),
                                          core::FormatSettings::brazilian());
}

// Draws one copy with all its positions counted from `y0`, so both copies come from the same code
// and differ only in offset, name suffix and `via` mark. The suffix keeps item names apart within
// the band: the second copy's logo is "ppLogo2", the name imprimeDuplicatas looks up to fill it
// in. The blocks hang on each other (yq, ys, ye, ya, yi), so moving one moves those below it.
void montaCopiaDuplicata(print::Band& d, double w, double y0, const QString& sufixo, const QString& via) {
    auto nome = [&](const char* n) { return QString::fromLatin1(n) + sufixo; };
    auto italico = [](double pontos, bool negrito) {
        QFont f = fonte(pontos, negrito);
        f.setItalic(true);
        return f;
    };
    // Placed with an empty image, since the company is not known while the layout is built. The
    // band's beforePrint hook puts the logo in by item name.
    d.addImage(nome("ppLogo"), QRectF(0, y0, 90, 50), QImage());
    print::ReportItem& empresa = d.addField(nome("ppEmpresa"), QRectF(100, y0, w - 100, 16), QStringLiteral("EMPRESA"));
    empresa.font = italico(12, true);
    empresa.alignment = Qt::AlignHCenter | Qt::AlignTop;
    // A company without some of its address prints only the pieces it has:
    // no lone "," or "-" and no caption without its value.
    const struct {
        const char* nome;
        bool italico;
        std::function<QString(const print::ReportContext&)> valor;
    } cabecalho[] = {
        {"ppENDERECO_EMPRESA", false,
         [](const print::ReportContext& c) {
             // Street and number are joined by a space; without a number the street stands alone.
             return juntaPartes(
                 {c.text(QStringLiteral("LOGRADOURO_EMPRESA")), c.text(QStringLiteral("NUMERO_EMPRESA"))},
                 QStringLiteral(" "));
         }},
        {"ppCIDADE_FONE_EMPRESA", false,
         [](const print::ReportContext& c) {
             // Two joins, one inside the other: city and state with "-", then that pair and the
             // telephone with thirteen spaces. A company without a telephone loses the "Fone "
             // caption and the gap as well, because rotulado gives an empty piece.
             return juntaPartes(
                 {juntaPartes({c.text(QStringLiteral("MUNICIPIO_EMPRESA")), c.text(QStringLiteral("UF_EMPRESA"))},
                              QStringLiteral("-")),
                  rotulado(QStringLiteral("Fone "), c.text(QStringLiteral("FONE_EMPRESA")))},
                 QString(13, u' '));
         }},
        {"ppCNPJ_INSC_EMPRESA", true,
         [](const print::ReportContext& c) {
             return juntaPartes({rotulado(QStringLiteral("Insc. CNPJ: "), c.text(QStringLiteral("CGC_EMPRESA"))),
                                 rotulado(QStringLiteral("Insc. Est.: "), c.text(QStringLiteral("IE_EMPRESA")))},
                                QString(13, u' '));
         }},
    };
    double y = y0 + 18;
    // The three rows start at 18, 30 and 42 points below the top of the copy and end at 54. The
    // issue date begins at 60, so a fourth row of 12 points would run over it.
    for (const auto& linha : cabecalho) {
        print::ReportItem& i = d.addExpression(nome(linha.nome), QRectF(100, y, w - 100, 12), linha.valor);
        i.font = linha.italico ? italico(8, false) : fonte(8);
        i.alignment = Qt::AlignHCenter | Qt::AlignTop;
        y += 12;
    }
    d.addLabel(nome("ppRotuloEmissao"), QRectF(0, y0 + 62, 110, 14), QStringLiteral("DATA DE EMISSÃO:")).font =
        fonte(10, true);
    d.addExpression(nome("ppDATA_EMISSAO"), QRectF(112, y0 + 60, 120, 16), [](const print::ReportContext& c) {
         return data(c.value(QStringLiteral("DATA_EMISSAO")));
     }).font = fonte(12, true);
    // The boxes: the invoice, the bill, its due date and the bank's own.
    const double yq = y0 + 82, hq = 44;
    // Widths of the first three boxes; the bank's box takes what is left of the band, w - 400
    // points. The captions and values below are placed from the same three numbers, so changing
    // one moves its contents too.
    const double lf = 150, ld = 150, lv = 100;
    d.addBox(nome("ppQuadroFatura"), QRectF(0, yq, lf, hq));
    d.addBox(nome("ppQuadroDuplicata"), QRectF(lf, yq, ld, hq));
    d.addBox(nome("ppQuadroVencimento"), QRectF(lf + ld, yq, lv, hq));
    d.addBox(nome("ppQuadroInstituicao"), QRectF(lf + ld + lv, yq, w - lf - ld - lv, hq));
    // Adds a label centred in its rectangle, with the copy's suffix already on its name. It
    // reaches `nome` by reference and is used only while the layout is being built.
    auto centrado = [&](const char* n, const QRectF& r, const QString& t, const QFont& f) {
        print::ReportItem& i = d.addLabel(nome(n), r, t);
        i.font = f;
        i.alignment = Qt::AlignHCenter | Qt::AlignTop;
    };
    centrado("ppFatura", QRectF(0, yq + 2, lf, 12), QStringLiteral("F A T U R A"), fonte(10, true));
    centrado("ppDuplicata", QRectF(lf, yq + 2, ld, 12), QStringLiteral("D U P L I C A T A"), fonte(10, true));
    centrado("ppVencimento", QRectF(lf + ld, yq + 2, lv, 12), QStringLiteral("VENCIMENTO"), fonte(10, true));
    centrado("ppInstituicao", QRectF(lf + ld + lv, yq + 2, w - lf - ld - lv, 24),
             QStringLiteral("Para uso da Instituição Financeira"), fonte(8));
    // The four cells under the first two captions, two to a box: the invoice's value covers 0 to
    // 75 and its number 75 to 150, and the bill's pair does the same from 150 to 300. `valor`
    // chooses between money and plain text when the cell is printed.
    const struct {
        const char* nome;
        double x, largura;
        const char* rotulo;
        const char* campo;
        bool valor;
    } quadros[] = {
        {"ppVALOR_FATURA", 0, lf / 2, "Valor R$", "VALOR_FATURA", true},
        {"ppNUMERO_FATURA", lf / 2, lf / 2, "Número", "NUMERO_FATURA", false},
        {"ppVALOR_DUPLICATA", lf, ld / 2, "Valor R$", "VALOR_DUPLICATA", true},
        {"ppNUMERO_DUPLICATA", lf + ld / 2, ld / 2, "N° Ordem", "NUMERO_DUPLICATA", false},
    };
    for (const auto& q : quadros) {
        // The temporary std::string lives to the end of this statement, and `nome` has made its
        // own QString from it by then. Here the suffix comes last ("ppVALOR_FATURARotulo2"),
        // whereas the payer's labels carry it before "Rotulo" ("ppSACADO2Rotulo"); a search by
        // name has to follow the right form.
        centrado((std::string(q.nome) + "Rotulo").c_str(), QRectF(q.x, yq + 16, q.largura, 10),
                 QString::fromUtf8(q.rotulo), fonte(7));
        // Copied into locals so that the expression can hold them by value. It runs when the
        // report prints, after this function has returned and its `quadros` table is gone, so
        // capturing `q` by reference would leave it dangling.
        const QString campo = QString::fromLatin1(q.campo);
        const bool valor = q.valor;
        print::ReportItem& i = d.addExpression(nome(q.nome), QRectF(q.x, yq + 28, q.largura, 14),
                                               [campo, valor](const print::ReportContext& c) {
                                                   return valor ? dinheiroExato(c.value(campo)) : c.text(campo);
                                               });
        i.font = fonte(9, true);
        i.alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    print::ReportItem& vencimento =
        d.addExpression(nome("ppDATA_VENCIMENTO"), QRectF(lf + ld, yq + 22, lv, 16),
                        [](const print::ReportContext& c) { return data(c.value(QStringLiteral("DATA_VENCIMENTO"))); });
    vencimento.font = fonte(11, true);
    vencimento.alignment = Qt::AlignHCenter | Qt::AlignTop;
    d.addExpression(nome("ppDesconto"), QRectF(0, yq + hq + 4, w, 12), [](const print::ReportContext& c) {
         // The line is left blank for a null or zero discount. The test compares the Decimal
         // value, so no rounding can turn a small discount into zero.
         const QVariant desconto = c.value(QStringLiteral("DESCONTO"));
         if (desconto.isNull() || core::Decimal::fromVariant(desconto) == 0) return QString();
         return QStringLiteral("Desconto de ") + dinheiroExato(desconto) + QStringLiteral(" até ") +
                data(c.value(QStringLiteral("DATA_DESCONTO")));
     }).font = fonte(9);
    // The payer.
    const double ys = yq + hq + 22;
    // A short label takes a narrow box, so its field keeps room for its text:
    // the state's two letters stand clear of "Cep:".
    const struct {
        const char* nome;
        double x, y, largura;
        const char* rotulo;
        const char* campo;
        // The width a row gets when it names none. For the state, 40 puts the value at 250 + 40 +
        // 2 = 292 and leaves it 48 points up to "Cep:" at 340; the default 80 would leave only 8
        // of the row's 90 points.
        double larguraRotulo = 80;
    } sacado[] = {
        {"ppSACADO", 0, 0, w, "Nome Sacado:", "SACADO"},
        {"ppENDERECO", 0, 14, w, "Endereço:", "ENDERECO"},
        {"ppCIDADE", 0, 28, 250, "Município:", "CIDADE"},
        {"ppUF", 250, 28, 90, "Estado:", "UF", 40},
        {"ppCEP", 340, 28, w - 340, "Cep:", "CEP", 26},
        {"ppPRACA", 0, 42, w, "Praça Pagto.:", "CIDADE"},
        {"ppCNPJ", 0, 56, 250, "Insc. CNPJ N°:", "CNPJ"},
        {"ppINSCRICAO_ESTADUAL", 250, 56, w - 250, "Inscr. Est. N°:", "INSCRICAO_ESTADUAL"},
    };
    // Each row gives a label and, two points to its right, the value in the width that remains.
    // "Praça Pagto." reads CIDADE like "Município", so the place of payment printed is the payer's
    // city.
    for (const auto& c : sacado) {
        const QString rotulo = QString::fromUtf8(c.rotulo);
        d.addLabel(nome(c.nome) + QStringLiteral("Rotulo"), QRectF(c.x, ys + c.y, c.larguraRotulo, 12), rotulo).font =
            fonte(9);
        const QString campo = QString::fromLatin1(c.campo);
        d.addExpression(nome(c.nome), QRectF(c.x + c.larguraRotulo + 2, ys + c.y, c.largura - c.larguraRotulo - 2, 12),
                        [campo](const print::ReportContext& r) -> QString {
                            // The field is read at print time for the current title. Only CNPJ
                            // goes through FormataCNPJ, and the query has already put C.CGC or,
                            // when that is null, C.CNPJ into it.
                            QString t = r.text(campo);
                            return campo == u"CNPJ" ? FormataCNPJ(t) : t;
                        })
            .font = fonte(9, true);
    }
    // The amount in words, from the exact value.
    const double ye = ys + 76;
    d.addLabel(nome("ppValorPor"), QRectF(0, ye, 70, 12), QStringLiteral("VALOR POR")).font = fonte(9, true);
    d.addLabel(nome("ppExtensoRotulo"), QRectF(0, ye + 12, 70, 12), QStringLiteral("EXTENSO")).font = fonte(9, true);
    print::ReportItem& extenso =
        d.addExpression(nome("ppVALOR_EXTENSO"), QRectF(72, ye, w - 72, 26), [](const print::ReportContext& c) {
            // A new converter for each title, so nothing carries over from the bill before. The
            // asterisks close both ends of the text, which is centred in a box as high as the two
            // captions beside it and wraps when it is long.
            print::TExtenso e;
            e.setValue(core::Decimal::fromVariant(c.value(QStringLiteral("VALOR_DUPLICATA"))));
            return QStringLiteral("**") + e.Text().toUpper() + QStringLiteral("**");
        });
    extenso.font = fonte(9, true);
    extenso.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    extenso.wordWrap = true;
    // The acceptance, word for word.
    const double ya = ye + 32;
    print::ReportItem& aceite = d.addMemo(nome("ppMENSAGEM"), QRectF(0, ya, w, 30), QString(), false);
    // The memo's fixed text is empty because the sentence names the company of the current row,
    // known only when printing. The literal that follows the name begins with its own full stop
    // and comma, so the company goes in without punctuation added.
    aceite.expression = [](const print::ReportContext& c) {
        return QStringLiteral(
                   "Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima "
                   "que pagarei à ") +
               c.text(QStringLiteral("EMPRESA")) +
               QStringLiteral("., ou à sua ordem na praça e vencimento acima indicados.");
    };
    aceite.font = fonte(9);
    aceite.wordWrap = true;
    d.addLabel(nome("ppEmAceite"), QRectF(0, ya + 44, 200, 12), QStringLiteral("Em ______/_______/_______")).font =
        fonte(9);
    centrado("ppDataAceite", QRectF(0, ya + 58, 200, 10), QStringLiteral("Data do Aceite"), fonte(8));
    d.addLine(nome("ppLinhaSacado"), QPointF(230, ya + 56), QPointF(w, ya + 56));
    centrado("ppAssinaturaSacado", QRectF(230, ya + 58, w - 230, 10), QStringLiteral("Assinatura do Sacado"), fonte(8));
    // The issuer.
    const double yi = ya + 76;
    print::ReportItem& emitente = d.addField(nome("ppEmitente"), QRectF(0, yi, w, 16), QStringLiteral("EMPRESA"));
    emitente.font = fonte(12, true);
    emitente.alignment = Qt::AlignHCenter | Qt::AlignTop;
    d.addLine(nome("ppLinhaEmitente"), QPointF(w / 4, yi + 34), QPointF(3 * w / 4, yi + 34));
    centrado("ppAssinaturaEmitente", QRectF(0, yi + 36, w, 10), QStringLiteral("Assinatura do emitente"), fonte(8));
    // The lowest item of the copy: yi is 332 points below its top, and the mark runs from 382 to
    // 390. The spacing of the two copies relies on that end.
    print::ReportItem& marca = d.addLabel(nome("ppVia"), QRectF(w - 60, yi + 50, 60, 8), via);
    marca.font = fonte(6, true);
    marca.alignment = Qt::AlignRight | Qt::AlignBottom;
}

// Only builds the layout: `dados` is kept as a pointer, so the pipeline and the query under it
// must stay alive until the preview has returned. The logo is added afterwards by the caller,
// which knows the company.
void montaDuplicata(print::Report& r, const print::DataPipeline* dados) {
    r.title = QStringLiteral("Duplicata");
    r.data = dados;
    r.showPrintDialog = false;
    r.printIfEmpty = false;
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    const double w = r.bandWidth();
    print::Band& d = r.detail;
    // Both copies belong to a single detail band, so one title fills the band. The height is about
    // 790.5 points and the second copy ends near 397.5 + 390 = 787.5, which leaves some 3 points
    // at the foot.
    d.height = 278.871 * kMm;
    montaCopiaDuplicata(d, w, 0, QString(), QStringLiteral("1ª Via"));
    montaCopiaDuplicata(d, w, kSegundaVia, QStringLiteral("2"), QStringLiteral("2ª Via"));
}

// The logo goes in the title band and is therefore filled by that band's hook, not the detail's as
// in the trade bill. The detail repeats for each voucher found, and `dados` must outlive the
// preview here too.
void montaVoucher(print::Report& r, const print::DataPipeline* dados) {
    r.title = QStringLiteral("Voucher de Devolução");
    r.data = dados;
    r.showPrintDialog = false;
    r.printIfEmpty = false;
    const double w = r.bandWidth();
    r.titleBand.height = 60;
    r.titleBand.addImage(QStringLiteral("ppImageLogo"), QRectF(0, 0, 90, 50), QImage());
    r.titleBand.addLabel(QStringLiteral("ppTituloVoucher"), QRectF(100, 10, w - 100, 20), QStringLiteral("VOUCHER DE DEVOLUÇÃO"))
        .font = fonte(14, true);
    print::Band& d = r.detail;
    d.height = 60;
    d.addExpression(QStringLiteral("ppBoletim"), QRectF(0, 0, w, 14), [](const print::ReportContext& c) {
        return QStringLiteral("Boletim de Ocorrência: ") + c.text(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"));
    });
    d.addExpression(QStringLiteral("ppNotas"), QRectF(0, 16, w, 14), [](const print::ReportContext& c) {
        return QStringLiteral("Nota de Devolução: ") + c.text(QStringLiteral("NUMERO_NOTA_ENTRADA")) + u'/' +
               c.text(QStringLiteral("SERIE_NOTA_ENTRADA")) + QStringLiteral("   Nota de Venda: ") +
               c.text(QStringLiteral("NUMERO_NOTA_SAIDA")) + u'/' + c.text(QStringLiteral("SERIE_NOTA_SAIDA"));
    });
    d.addExpression(QStringLiteral("ppValorVoucher"), QRectF(0, 32, w, 16), [](const print::ReportContext& c) {
        return QStringLiteral("Valor do Voucher: R$ ") + dinheiro(c.value(QStringLiteral("VALOR_TOTAL")));
    }).font = fonte(11, true);
}

// The captions go in the page header and so come again on each page, while the values go in the
// detail, one line of 14 points per invoice.
void montaRelatorio(print::Report& r, const print::DataPipeline* dados) {
    r.title = QStringLiteral("Notas sem Canhoto Retornado");
    r.data = dados;
    r.showPrintDialog = false;
    r.printIfEmpty = false;
    const double w = r.bandWidth();
    r.pageHeader.height = 34;
    r.pageHeader.addLabel(QStringLiteral("ppTituloRelatorio"), QRectF(0, 0, w, 18),
                          QStringLiteral("NOTAS FISCAIS SEM CANHOTO RETORNADO"))
        .font = fonte(12, true);
    // Positions and widths are fractions of the band and the four widths add up to 1 (0.45 + 0.15
    // + 0.15 + 0.25). Both caption and value take x and width from the same row, which keeps them
    // aligned. A new column needs its share taken from the others.
    const struct {
        const char* campo;
        const char* rotulo;
        double x, largura;
    } colunas[] = {{"RAZAO_SOCIAL", "Cliente", 0, 0.45}, {"DATA_EMISSAO", "Emissão", 0.45, 0.15},
                   {"NOTA_SAIDA", "Nota", 0.6, 0.15}, {"VALOR_TOTAL", "Valor", 0.75, 0.25}};
    print::Band& d = r.detail;
    d.height = 14;
    for (const auto& c : colunas) {
        r.pageHeader.addLabel(QStringLiteral("ppRotulo") + QLatin1String(c.campo), QRectF(c.x * w, 20, c.largura * w, 12),
                              QString::fromUtf8(c.rotulo))
            .font = fonte(8, true);
        const QString campo = QLatin1String(c.campo);
        d.addExpression(QStringLiteral("pp") + campo, QRectF(c.x * w, 0, c.largura * w, 12),
                        [campo](const print::ReportContext& ctx) {
                            // Dates and amounts are formatted here by field name; a column added
                            // to the table above prints as plain text unless it gets a line of its
                            // own.
                            if (campo == QLatin1String("DATA_EMISSAO")) return data(ctx.value(campo));
                            if (campo == QLatin1String("VALOR_TOTAL")) return dinheiro(ctx.value(campo));
                            return ctx.text(campo);
                        })
            .font = fonte(8);
    }
}

// Shows a report over `q` in the preview window when `q` has rows.
void visualiza(print::Report& r) {
    // The device is set here, so each report of this unit goes to the preview. The callers test
    // their query for rows first and keep query, pipeline and report as locals around this call.
    r.device = QStringLiteral("Screen");
    TF_Preview(nullptr).Execute(r);
}

// An absent or null logo gives an empty image, and the document prints without it. The result is
// an independent image that the print hooks can hold by value.
QImage logotipo(double empresa) {
    const QByteArray bytes =
        db::Query::scalar(QStringLiteral("SELECT LOGOTIPO FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                          {{QStringLiteral("E"), empresa}}, QVariant(), DataBaseName())
            .toByteArray();
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

// The trade bills of key 8 in the configured layout; false (after its
// warning) when the name is not one the manager accepts.
bool imprimeDuplicatas(TF_eDoc& janela) {
    // An empty setting means that no bills are printed but the button goes on, hence true.
    // Trimming and upper case make the comparison with "PADRAO" and kLayoutsAceitos independent of
    // how the name was typed.
    const QString nome = LeConfiguracao(QStringLiteral("IMPRIME_DUPLICATA")).toString().toUpper().trimmed();
    if (nome.isEmpty()) return true;
    // Only this refusal answers false and stops the rest of the button. An accepted name whose
    // layout cannot be found further down shows an error yet answers true, so slips, voucher and
    // stub list still follow.
    if (nome != QLatin1String("PADRAO") && !kLayoutsAceitos.contains(nome)) {
        ui::Dialogs::messageDlg(QStringLiteral("Layout de Duplicata (") + nome +
                                    QStringLiteral(") não homologado para o eDoc! Verifique os parametros de configuração do "
                                                   "sistema."),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    if (nome == QLatin1String("PADRAO")) {
        db::Query Q_Duplicata(DataBaseName(), QStringLiteral("Q_Duplicata"));
        Q_Duplicata.sql().add(kDuplicata);
        Q_Duplicata.open();
        if (!Q_Duplicata.isEmpty()) {
            print::DataSetPipeline dados(Q_Duplicata);
            print::Report ppRpDuplicata;
            montaDuplicata(ppRpDuplicata, &dados);
            // The logo is read once, from the first row's company, and used for every page of the
            // run.
            const QImage logo = logotipo(Q_Duplicata.fieldByName("CODIGO_EMPRESA").asFloat());
            // The hook owns a copy of the image and fills both copies of the bill, looking each
            // item up by its suffixed name and skipping one that is not in the band.
            ppRpDuplicata.detail.beforePrint = [logo](print::Band& b, const print::ReportContext&) {
                for (const char* nome : {"ppLogo", "ppLogo2"})
                    if (print::ReportItem* i = b.item(QString::fromLatin1(nome))) i->image = logo;
            };
            visualiza(ppRpDuplicata);
        }
        Q_Duplicata.close();
        return true;
    }
    // The library exports its layouts under lower-case names: the configured
    // name is matched without regard to case, and only a layout that prints
    // from the manager window is called with it.
    QString exportado;
    // Keeps the library's own spelling, not the configured one, because the map search below is
    // case-sensitive. For "EX_IMPRESSAO_DUPLICATA_GRANIVA" the key searched is the name as
    // exported.
    for (const QString& e : NomesExportacoes())
        if (e.compare(nome, Qt::CaseInsensitive) == 0) exportado = e;
    const auto& layouts = layoutsDuplicataEdoc();
    const auto layout = exportado.isEmpty() ? layouts.end() : layouts.find(exportado);
    // Three cases end here: the library does not export the name, no layout is registered under
    // it, or the registered entry is empty. The last test matters because calling an empty entry
    // would fail.
    if (layout == layouts.end() || !layout->second) {
        ui::Dialogs::messageDlg(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), ui::mtError,
                                ui::mbOK);
        return true;
    }
    layout->second(janela);
    return true;
}

} // namespace

// Serves both the CT-e and the MDF-e pages. Key 16 is emptied before it is filled, so documents of
// an earlier run do not show up in the dialog. An Abort while filling it leaves before the dialog
// opens, whereas other standard exceptions still let it open.
void imprimirDocumentosViagem(TF_eDoc& janela) {
    LimpaClausulaIn(16);
    try {
        db::Query* ctes = janela.selecionarCTe();
        for (ctes->first(); !ctes->eof(); ctes->next()) InsereClausulaIn(16, ctes->fieldByName("ID_CTE").asFloat());
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        // The dialog shows what it finds under key 16; a partial list is no reason to stop.
    }
    TF_eDocImpressaoDocumentos dialogo(&janela, &janela);
    dialogo.showModal();
    // Runs once the dialog has closed, and however it was closed, since showModal's result is not
    // looked at.
    dialogo.geraNotaEntradaCartaFrete();
}

namespace {

// False when a refused trade-bill layout stopped the button: nothing else of it runs.
bool documentosFinanceiros(TF_eDoc& janela) {
    // Key 7 is cleared and refilled before the query opens, as the query takes its invoices from
    // there and not from the grid. Key 8 then feeds the standard bill, which makes the order of
    // these steps part of the result.
    LimpaClausulaIn(7);
    db::Query* notas = janela.selecionarNFe();
    for (notas->first(); !notas->eof(); notas->next())
        InsereClausulaIn(7, notas->fieldByName("ID_NOTA_FISCAL").asFloat());
    db::Query Q_Documentos_Financeiros(DataBaseName(), QStringLiteral("Q_Documentos_Financeiros"));
    Q_Documentos_Financeiros.sql().add(kDocumentosFinanceiros);
    Q_Documentos_Financeiros.open();
    // No invoice found is not a refusal: true lets the button finish normally, stub list included.
    if (Q_Documentos_Financeiros.isEmpty()) return true;

    // Reads from whatever row the query stands on. Before the loop that is the first row, the
    // newest invoice of the selection.
    const auto campo = [&Q_Documentos_Financeiros](const char* nome) -> db::Field& {
        return Q_Documentos_Financeiros.fieldByName(QLatin1String(nome));
    };
    // Company, line of business and the base query of the bills are decided once, by the newest
    // invoice, and hold for the whole selection.
    const double empresa = campo("CODIGO_EMPRESA").asFloat();
    const QString ramo = RamoAtividadeEmpresa(empresa);
    QString base = QStringLiteral("Q_Impressao_Duplicata");
    if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")) {
        // For these two lines of business, a MARCHANT count above 0 or DISTRIBUIR 'C' picks
        // Q_Duplicata_Marchant. Otherwise the load's representatives decide: with MARCHANT 0 and
        // one order of commission type 3 it is Q_DuplicataSemTitulo, with none it is the MetodoC
        // query. An invoice without a load has a null load number, counts 0 and so takes MetodoC.
        if (campo("MARCHANT").asFloat() <= 0 && campo("DISTRIBUIR").asString() != QLatin1String("C")) {
            base = QStringLiteral("Q_Impressao_Duplicata_MetodoC");
            db::Query Q_VerificaMarchant(DataBaseName(), QStringLiteral("Q_VerificaMarchant"));
            Q_VerificaMarchant.sql().add(kVerificaMarchant);
            Q_VerificaMarchant.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), campo("SEQUENCIAL_ROMANEIO").value()}});
            if (Q_VerificaMarchant.fieldByName("QUANTIDADE").asFloat() > 0)
                base = QStringLiteral("Q_DuplicataSemTitulo");
        } else {
            base = QStringLiteral("Q_Duplicata_Marchant");
        }
    }
    // Left on the window before imprimeDuplicatas runs, since a registered layout receives nothing
    // but the window. The standard bill does not use it: it has its own query over key 8.
    janela.sql_impressao_duplicata = sqlBaseDuplicata(base);

    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, boletos = false;
    // Each invoice goes under exactly one key, 8 for trade bills or 9 for bank slips. A mixed
    // selection sets both flags and runs both parts below.
    for (Q_Documentos_Financeiros.first(); !Q_Documentos_Financeiros.eof(); Q_Documentos_Financeiros.next()) {
        const bool duplicata = campo("DUPLICATA").asString() == QLatin1String("S");
        InsereClausulaIn(duplicata ? 8 : 9, campo("SEQUENCIAL_NOTA_SAIDA").asFloat());
        (duplicata ? duplicatas : boletos) = true;
    }

    if (duplicatas && !imprimeDuplicatas(janela)) return false;

    db::Query* autorizadas = janela.selecionarNFe();
    // Stands after the trade bills and before the slips: an exception raised here stops slips and
    // voucher, but the bills have already been shown.
    janela.verificaSelecaoAutorizada(*autorizadas);

    if (boletos) {
        // Settled titles give a warning, and a negative answer from
        // verificarHomologacaoBoletosDocumentos skips the slips without a message from here. In
        // both cases the voucher is still looked for.
        if (titulosNotasQuitados()) {
            ui::Dialogs::messageDlg(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser "
                                                   "feito direto no programa de Títulos a Receber."),
                                    ui::mtWarning, ui::mbOK);
        } else if (verificarHomologacaoBoletosDocumentos()) {
            const auto& cria = servicosBoleto().criaImpressaoBoleto;
            // The slip printer comes from a replaceable factory, which may not be set. Raising
            // here gives the clerk a readable message in place of a call through an empty
            // function; the scope guard in btnDocumentosClick then clears the keys and restores
            // the controls.
            if (!cria) throw Exception(QStringLiteral("A geração de boletos não está disponível."));
            std::unique_ptr<TImpressaoBoleto> boleto = cria(janela);
            boleto->Empresa = empresa;
            boleto->EnviaBoletoApenasSeNaoExistir = false;
            boleto->GerenciarGeracaoBoleto(TImpressaoBoleto::opVisualizar, true, false);
        }
    }

    // The voucher of the last note of the selection.
    autorizadas->last();
    if (!autorizadas->eof() || !autorizadas->isEmpty()) {
        db::Query QVoucher(DataBaseName(), QStringLiteral("QVoucher"));
        QVoucher.sql().add(kVoucher);
        // The cursor was moved to the last note, so with several selected only that one is checked
        // for a return voucher.
        QVoucher.open({{QStringLiteral("ID_NOTAFISCAL"), autorizadas->fieldByName("ID_NOTA_FISCAL").value()}});
        if (!QVoucher.isEmpty()) {
            print::DataSetPipeline dados(QVoucher);
            print::Report ppVoucher;
            montaVoucher(ppVoucher, &dados);
            const QImage logo = logotipo(QVoucher.fieldByName("CODIGO_EMPRESA").asFloat());
            ppVoucher.titleBand.beforePrint = [logo](print::Band& b, const print::ReportContext&) {
                if (print::ReportItem* i = b.item(QStringLiteral("ppImageLogo"))) i->image = logo;
            };
            visualiza(ppVoucher);
        }
    }
    return true;
}

// Takes no selection: its customers come from the loads under key 14, so it can run after keys 7
// to 9 have been cleared. No rows means no preview. An Abort still goes up to the caller.
void relacaoCanhotosPendentes() {
    try {
        db::Query Q_Relatorio(DataBaseName(), QStringLiteral("Q_Relatorio"));
        Q_Relatorio.sql().add(kRelatorio);
        Q_Relatorio.open();
        if (Q_Relatorio.isEmpty()) return;
        print::DataSetPipeline dados(Q_Relatorio);
        print::Report ppRelatorio;
        montaRelatorio(ppRelatorio, &dados);
        visualiza(ppRelatorio);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        // The list of missing stubs is a reminder: it never spoils the documents printed before it.
    }
}

} // namespace

// Any name not listed gives the general query, the one documentosFinanceiros starts from. A new
// base query must be added here, or its name falls back to that one without notice.
QString sqlBaseDuplicata(const QString& nome) {
    if (nome == QLatin1String("Q_Impressao_Duplicata_MetodoC")) return kImpressaoDuplicataMetodoC;
    if (nome == QLatin1String("Q_Duplicata_Marchant")) return kDuplicataMarchant;
    if (nome == QLatin1String("Q_DuplicataSemTitulo")) return kDuplicataSemTitulo;
    return kImpressaoDuplicata;
}

// The map is created at the first call, so a layout may be registered from another unit's start-up
// code whatever order the units start in. The reference is to the one shared map: what a caller
// adds stays for the life of the program.
std::map<QString, TLayoutDuplicataEdoc>& layoutsDuplicataEdoc() {
    static std::map<QString, TLayoutDuplicataEdoc> layouts;
    return layouts;
}

// The remittance type of the default account picks the route: "PM", "PA" and "PG" hand over to
// incluirBoletosPlugBoleto, "SM" runs the documents below, and any other value does nothing. Both
// early exits come before a control is disabled, so they have nothing to restore.
void btnDocumentosClick(TF_eDoc& janela) {
    const QString remessa = tipoRemessaContaPadrao(janela);
    if (remessa == QLatin1String("PM") || remessa == QLatin1String("PA") || remessa == QLatin1String("PG")) {
        incluirBoletosPlugBoleto(janela);
        return;
    }
    if (remessa != QLatin1String("SM")) return;

    // Decides only which controls are disabled during the run, those of the panel or the buttons
    // of the window. The same flag must choose on the way out, or the wrong set would be enabled
    // again.
    const bool paraguai = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
    TPainelImpressao painel(janela);
    if (paraguai) painel.habilitaControlesImpressao(false);
    else janela.habilitarBotoes(false);
    // Covers the early returns and exceptions up to dismiss. It is declared after `painel`, so it
    // is destroyed first and the panel still exists when its controls are enabled. Errors from
    // clearing the keys are caught inside because an exception leaving a destructor ends the
    // program.
    auto limpa = qScopeGuard([&] {
        // Whatever happened the selection keys go and the controls come back.
        try {
            LimpaClausulaIn(7);
            LimpaClausulaIn(8);
            LimpaClausulaIn(9);
        } catch (const std::exception&) {
            // The keys are refilled by the next run; a failure here must not hide the first error.
        }
        if (paraguai) painel.habilitaControlesImpressao(true);
        else janela.habilitarBotoes(true);
    });

    if (janela.paginaAtiva() == TPaginaEdoc::CTe || janela.paginaAtiva() == TPaginaEdoc::MDFe) {
        imprimirDocumentosViagem(janela);
        return;
    }
    // On a refused layout the guard is still armed, so this return clears the keys and brings the
    // controls back.
    if (!documentosFinanceiros(janela)) return;
    // From here the function does the clearing itself, outside the guard's catch, so a failure to
    // clear the keys is reported and not swallowed. The controls come back only after the list of
    // missing stubs has been shown.
    limpa.dismiss();
    LimpaClausulaIn(7);
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    relacaoCanhotosPendentes();
    if (paraguai) painel.habilitaControlesImpressao(true);
    else janela.habilitarBotoes(true);
}

// The same routine serves the three pages, and btnDocumentosClick finds out the active page by
// itself. The query handed to the handler is left aside, because the selection is read again
// through selecionarNFe or selecionarCTe.
void InstalaDocumentos(TF_eDoc& janela) {
    for (TPaginaEdoc pagina : {TPaginaEdoc::NFe, TPaginaEdoc::CTe, TPaginaEdoc::MDFe})
        janela.defineRotinaAcao(pagina, TAcaoEdoc::Documentos, [](TF_eDoc& j, db::Query&) { btnDocumentosClick(j); });
}

} // namespace zelta
