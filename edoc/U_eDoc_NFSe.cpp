/*
 * Sends service notes (NFS-e) to the e-Doc manager and brings the local notes into line with its
 * replies. Queries turn a note, its items and its receivable titles into the lines of a TX2 text,
 * in a common layout or in the one for the city SORVANI. A send joins the selected notes in one
 * lot, posts it and treats each reply line separately: the line leads to a consultation, the
 * consulted record is read by field position, and its situation letter decides the update made in
 * the database. Resolving skips the lot and goes directly from consultation to update. The
 * routines work on the window's parameters query, log, buttons and manager connection, so the
 * parameters must be open for the city and CNPJ to be filled. The installation at the end ties
 * these flows to the actions of the NFS-e page.
 */
#include "edoc/U_eDoc_NFSe.h"

#include "edoc/U_eDocSetaChaveNFSe.h"
#include <QLineEdit>
#include "edoc/U_eDoc_Controles.h"

#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_ExportacaoNFe.h"
#include "edoc/U_eDoc_NFSe_Exportacao.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Timer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <tuple>

namespace zelta {

namespace {

const QString kNFSe = QStringLiteral("nfse");
// Kept in upper case because layoutSorvani compares it with the upper-cased city. kTagsNFSe
// repeats the same name inside its SQL text, so the two have to change together.
const QString kSorvani = QStringLiteral("SORVANI");

// The fields every query of an NFS-e asks the manager for, in their order.
const QString kCamposConsulta = QStringLiteral(
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc");

// The receivable titles of a note's outgoing invoice.
const QString kTitulosNota = QStringLiteral(
    "FROM ZELTA_FIN.TITULO_RECEBER TR WHERE TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA");

// What the municipality prints on the NFS-e besides the layout's fields.
const QString kDadosImpressao = QStringLiteral(
    "SELECT 'NumeroFatura=' || (SELECT MAX(TR.NUMERO_TITULO) %1)\n"
    "       || '|ValorTotalLiquido=' || (SELECT TO_CHAR(SUM(TR.VALOR), 'FM999999999990.00') %1)\n"
    "       || '|DataVencimentoFatura=' || (SELECT CASE COUNT(*) WHEN 0 THEN NULL\n"
    "                                                  WHEN 1 THEN TO_CHAR(MAX(TR.DATA_VENCIMENTO), 'DD/MM/YYYY')\n"
    "                                                  ELSE 'Parcelado' END %1)\n"
    "       || '|PrestacaoServ=xxxxx'\n"
    "       || '|ValorExtenso=' || ZELTA.VALOR_EXTENSO((SELECT SUM(TR.VALOR) %1))\n"
    "       || '|EndCobranca=' || NVL(C.ENDERECO_COBRANCA, C.ENDERECO) DADOS_IMPRESSAO\n"
    "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIN.CLIENTE C\n"
    " WHERE C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE\n"
    "   AND NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL").arg(kTitulosNota);

// Totals of a note's service items: the withheld taxes (base x rate, or total
// x rate, over 100), the quantity and the largest description, price, ISS rate
// and operation nature.
const QString kTotaisItens = QStringLiteral(
    "(SELECT I.SEQUENCIAL_NOTA_SAIDA,\n"
    "        ROUND(SUM(NVL(I.BASE_CALCULO_PIS, 0) * NVL(I.ALIQUOTA_PERCENTUAL_PIS, 0) / 100), 2) VALOR_PIS,\n"
    "        ROUND(SUM(NVL(I.BASE_CALCULO_COFINS, 0) * NVL(I.ALIQUOTA_PERCENTUAL_COFINS, 0) / 100), 2) VALOR_COFINS,\n"
    "        ROUND(SUM(NVL(I.VALOR_TOTAL, 0) * NVL(I.CSLL, 0) / 100), 2) VALOR_CSLL,\n"
    "        ROUND(SUM(NVL(I.VALOR_TOTAL, 0) * NVL(I.IRRF, 0) / 100), 2) VALOR_IR,\n"
    "        ROUND(SUM(NVL(I.VALOR_TOTAL, 0) * NVL(I.INSS, 0) / 100), 2) VALOR_INSS,\n"
    "        SUM(I.QUANTIDADE) QUANTIDADE, MAX(I.DESCRICAO) DESCRICAO, MAX(I.VALOR_UNITARIO) VALOR_UNITARIO,\n"
    "        MAX(I.ALIQUOTA_ISSQN_NFE) ALIQUOTA_ISS, MAX(I.CODIGO_NATUREZA_OPERACAO) NATUREZA\n"
    "   FROM ZELTA_MAT.ITEM_NOTA_SERVICO I\n"
    "  GROUP BY I.SEQUENCIAL_NOTA_SAIDA) IT");

// Shared tail of both tag queries. The (+) joins keep the note's row when it has no parameters,
// carrier or service items, leaving those columns null. The outgoing invoice and the company are
// inner joins, so a note without either gives no row at all. The text ends inside the WHERE
// clause, which lets kTagsNFSe append one more AND.
const QString kJuncaoNota = QStringLiteral(
    "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIS.EMPRESA E, ZELTA_NFE.PARAMETROS P,\n"
    "       ZELTA_VEN.ENTIDADE T, ") + kTotaisItens + QStringLiteral("\n"
    " WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "   AND E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "   AND P.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA\n"
    "   AND T.ID_ENTIDADE(+) = NF.CODIGO_TRANSPORTADORA\n"
    "   AND IT.SEQUENCIAL_NOTA_SAIDA(+) = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL");

// With environment 2 a fixed registration replaces the company's own. Any other value, including
// the null of a company without a parameters row, falls to the default of the DECODE and uses
// INSCRICAO_MUNICIPAL.
const QString kInscricaoPrestador =
    QStringLiteral("DECODE(P.IDENTIFICACAO_AMBIENTE_NFE, 2, '555555', E.INSCRICAO_MUNICIPAL)");

// The common layout. The aliases are the layout's field names; the last
// column is the key and writes no line. Values travel with a point and two
// decimals, quantities with three.
const QString kTagsNFSe = QStringLiteral(
    "SELECT NF.NUMERO_DOCUMENTO NumeroRps, NF.SERIE SerieRps, TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') DataEmissao,\n"
    "       6 TipoTributacao, E.CODIGO_MUNICIPIO CodigoCidadePrestacao,\n"
    "       NF.DEST_NOME RazaoSocialTomador, NF.DEST_LOGRADOURO EnderecoTomador, NF.DEST_NUMERO NumeroTomador,\n"
    "       NF.DEST_MUNICIPIO DescricaoCidadeTomador, NF.DEST_CODIGO_MUNICIPIO CodigoCidadeTomador,\n"
    "       NF.DEST_UF UfTomador, NF.DEST_PAIS PaisTomador, NF.DEST_FONE TelefoneTomador, NF.DEST_CEP CepTomador,\n"
    "       NF.DEST_BAIRRO BairroTomador, NF.DEST_CNPJ_CPF CpfCnpjTomador,\n"
    "       NF.DEST_INSCRICAO_ESTADUAL InscricaoEstadualTomador,\n"
    "       %1 InscricaoMunicipalPrestador, E.RAZAO_SOCIAL razaoSocialPrestador,\n"
    "       NS.CODIGO_ATIVIDADE_SERVICO CodigoTributacaoMunicipio,\n"
    "       NF.DEST_INSCRICAO_MUNICIPAL InscricaoMunicipalTomador,\n"
    "       TO_CHAR(IT.VALOR_PIS, 'FM999999999990.00') ValorPis,\n"
    "       TO_CHAR(IT.VALOR_COFINS, 'FM999999999990.00') ValorCofins,\n"
    "       TO_CHAR(IT.VALOR_CSLL, 'FM999999999990.00') ValorCsll,\n"
    "       TO_CHAR(IT.VALOR_IR, 'FM999999999990.00') ValorIr,\n"
    "       TO_CHAR(IT.VALOR_INSS, 'FM999999999990.00') ValorInss,\n"
    "       TO_CHAR(IT.QUANTIDADE, 'FM9999999990.000') QuantidadeServicos,\n"
    "       IT.DESCRICAO DiscriminacaoServico,\n"
    "       TO_CHAR(IT.VALOR_UNITARIO, 'FM999999999990.00') ValorUnitarioServico,\n"
    "       TO_CHAR(IT.ALIQUOTA_ISS, 'FM999999999990.00') AliquotaISS, 2 IssRetido,\n"
    "       NF.ID_NOTA_FISCAL idIntegracao,\n"
    "       :DADOS_IMPRESSAO || '|Observacao=' || NS.OBSERVACOES_CORPO dadosimpressao,\n"
    "       NF.ID_NOTA_FISCAL\n").arg(kInscricaoPrestador) + kJuncaoNota + QStringLiteral("\n"
    "   AND UPPER(E.MUNICIPIO) <> 'SORVANI'");

// Same rules as the common layout: aliases are field names and the key comes last. The item
// descriptions and prices are absent because kItensNFSeSorvani supplies them as separate groups.
// The person type comes from the length of the document: 11 characters give 'F', while 14, or a
// null document, give 'J'. The city is not filtered here; gerarNFSe picks this query through
// layoutSorvani.
const QString kTagsNFSeSorvani = QStringLiteral(
    "SELECT NF.NUMERO_DOCUMENTO Numerort, NF.SERIE codigoseriert, TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') DataEmissaoRT,\n"
    "       0 NumeroNfd, NF.SERIE CodSerieDocumento, IT.NATUREZA CodNaturezaOperacao,\n"
    "       E.CODIGO_MUNICIPIO CodigoCidade, %1 InscricaoMunicipalEmissor,\n"
    "       TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') DataEmissao,\n"
    "       NF.DEST_NOME RazaoTomador, NF.DEST_NOME NomeFantasiaTomador, NF.DEST_LOGRADOURO EnderecoTomador,\n"
    "       NF.DEST_NUMERO NumeroEnderecoTomador, NF.DEST_MUNICIPIO CidadeTomador, NF.DEST_UF EstadoTomador,\n"
    "       NF.DEST_PAIS PaisTomador, NF.DEST_FONE FoneTomador, NF.DEST_FONE FaxTomador, NF.DEST_CEP CepTomador,\n"
    "       NF.DEST_BAIRRO BairroTomador, E.EMAIL_FINANCEIRO EmailTomador,\n"
    "       DECODE(LENGTH(NF.DEST_CNPJ_CPF), 11, 'F', 'J') tppessoa, NF.DEST_CNPJ_CPF CpfCnpjTomador,\n"
    "       NF.DEST_INSCRICAO_ESTADUAL InscricaoEstadualTomador,\n"
    "       NF.DEST_INSCRICAO_MUNICIPAL InscricaoMunicipalTomador, NS.OBSERVACOES_CORPO Observacao,\n"
    "       T.NOME RazaoTransportadora, T.CPF_CNPJ CpfCnpjTransportadora, '' EnderecoTransportadora,\n"
    "       TO_CHAR(IT.VALOR_PIS, 'FM999999999990.00') Pis, TO_CHAR(IT.VALOR_COFINS, 'FM999999999990.00') Cofins,\n"
    "       TO_CHAR(IT.VALOR_CSLL, 'FM999999999990.00') Csll, TO_CHAR(IT.VALOR_IR, 'FM999999999990.00') Irrf,\n"
    "       TO_CHAR(IT.VALOR_INSS, 'FM999999999990.00') Inss,\n"
    "       '' DescDeducoesConstrucao, 0 TotalDeducoesConstrucao, 'True' TributadoNoMunicipio,\n"
    "       :DADOS_IMPRESSAO DADOSIMPRESSAO, NF.ID_NOTA_FISCAL idIntegracao,\n"
    "       NF.ID_NOTA_FISCAL\n").arg(kInscricaoPrestador) + kJuncaoNota;

// CONT repeats the note's total number of titles on each row, so the caller can decide from the
// first row alone. Three titles give three rows, each with CONT = 3, in order of due date.
const QString kFaturaNFSe = QStringLiteral(
    "SELECT TR.NUMERO_TITULO, TO_CHAR(TR.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO,\n"
    "       TO_CHAR(TR.VALOR, 'FM999999999990.00') VALOR,\n"
    "       (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER X WHERE X.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) CONT\n"
    "  FROM ZELTA_FIN.TITULO_RECEBER TR, ZELTA_MAT.NOTA_SAIDA NS\n"
    " WHERE TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
    " ORDER BY TR.DATA_VENCIMENTO, TR.NUMERO_TITULO");

// One row per service item in item order, with the aliases serving as field names. The masks fix
// the text whatever the session's decimal character: a quantity of 1.5 becomes "1.500" and a price
// of 20 becomes "20.00".
const QString kItensNFSeSorvani = QStringLiteral(
    "SELECT TO_CHAR(I.QUANTIDADE, 'FM9999999990.000') Quantidade, I.DESCRICAO Descricao,\n"
    "       NS.CODIGO_ATIVIDADE_SERVICO Codatividade, TO_CHAR(I.VALOR_UNITARIO, 'FM999999999990.00') ValorUnitario,\n"
    "       TO_CHAR(I.ALIQUOTA_ISSQN_NFE, 'FM999999999990.00') Aliquota, 'False' ImpostoRetido\n"
    "  FROM ZELTA_MAT.ITEM_NOTA_SERVICO I, ZELTA_MAT.NOTA_SAIDA NS\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
    " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO");

// The list of the page: one row per note under the caller's key.
const QString kListaNFSe = QStringLiteral(
    "SELECT DECODE(NF.SITUACAO, 'P', 1, 'D', 1, 0) SEL, M.CODIGO MODELO, NS.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,\n"
    "       SUBSTR(DECODE(NF.SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Autorizada',\n"
    "                     'C', 'Cancelada', 'G', 'Denegada', NF.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
    "       SUBSTR(ZELTA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,\n"
    "       NF.CATEGORIA, NF.ID_ENTIDADE_DEST, NF.ID_ENTIDADE_DEST CODIGO_ENTIDADE_DEST, NF.DEST_NOME NOME_DEST,\n"
    "       NF.DEST_NOME RAZAO_SOCIAL, NF.DATA_EMISSAO, NF.DATA_SAIDA DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL,\n"
    "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO,\n"
    "       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO,\n"
    "       NS.SEQUENCIAL_NOTA_SAIDA, NF.USUARIO_CRIACAO,\n"
    "       (SELECT MIN(TR.SEQUENCIAL_TITULO_RECEBER) %1) SEQUENCIAL_TITULO_RECEBER,\n"
    "       '' LINHA_DIGITAVEL\n"
    "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIS.MODELO_DOCUMENTO_EFD M\n"
    " WHERE NS.ID_NOTA_FISCAL(+) = NF.ID_NOTA_FISCAL\n"
    "   AND M.ID_MODELO_DOCUMENTO_EFD(+) = NF.ID_MODELO_DOCUMENTO_EFD\n"
    "   AND NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :ID_NOTA_FISCAL)\n"
    " ORDER BY NS.ESPECIE, NF.SERIE, NS.NOTA_SAIDA, NF.NUMERO_DOCUMENTO").arg(kTitulosNota);

// The text between `inicio` and the next ")" of a reply line; empty when absent.
QString entre(const QString& linha, const QString& inicio) {
    // The search ignores case and takes the first occurrence. For "RPS(123) Série(1)", the mark
    // "rps(" gives "123" and the mark "série(" gives "1".
    const qsizetype a = linha.indexOf(inicio, 0, Qt::CaseInsensitive);
    if (a < 0) return {};
    const qsizetype de = a + inicio.size();
    const qsizetype ate = linha.indexOf(u')', de);
    // When the closing parenthesis is missing, the whole rest of the line is taken.
    return (ate < 0 ? linha.mid(de) : linha.mid(de, ate - de)).trimmed();
}

QString campoTexto(const db::DataSet& q, const QString& nome) { return q.fieldByName(nome).asString(); }

} // namespace

// The object works directly on the window's queries, log and connection, so the window has to
// outlive it. The page actions below build one for a single call and drop it afterwards.
TNFSeEdoc::TNFSeEdoc(TF_eDoc& janela) : janela_(janela) {}

// Closed or empty parameters give an empty city instead of an error. That value also goes to the
// manager as nomecidade or NomeCidade in the posts below.
QString TNFSeEdoc::cidade() const {
    const db::Query& p = janela_.Q_Parametros;
    return p.active() && !p.isEmpty() ? campoTexto(p, QStringLiteral("CIDADE")).trimmed() : QString();
}

// Guarded like cidade(): without an open parameters row the CNPJ is empty, and the filters built
// from it carry an empty value.
QString TNFSeEdoc::cnpj() const {
    const db::Query& p = janela_.Q_Parametros;
    return p.active() && !p.isEmpty() ? campoTexto(p, QStringLiteral("CNPJ")).trimmed() : QString();
}

// An empty city counts as the common layout. The choice rests on CIDADE of the parameters, while
// kTagsNFSe also tests MUNICIPIO of the note's company, so the two registers must name the same
// city for a row to come back.
bool TNFSeEdoc::layoutSorvani() const { return cidade().toUpper() == kSorvani; }

// Used where a single record is expected; further lines are ignored. An empty reply has no first
// line to take, hence the test before first().
QString TNFSeEdoc::primeiraLinha(const QString& resposta) const {
    const QStringList linhas = TConexaoManagerEdoc::linhas(resposta);
    return linhas.isEmpty() ? QString() : linhas.first();
}

// --- The RPS record ------------------------------------------------------------------------------

void TNFSeEdoc::incluirImpressoraTX2(QStringList& lista) {
    // The preferences are found through the database session's user, matched with the employee's
    // user name in upper case. A user without an employee or preferences row adds no printer line.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("SELECT NVL(UP.UTILIZA_IMPRESSAO_EDOC, 0) UTILIZA_IMPRESSAO_EDOC, UP.IMPRESSORA\n"
                                   "  FROM ZELTA.USUARIO_PREFERENCIAS UP, ZELTA_RH.FUNCIONARIO F\n"
                                   " WHERE UP.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                   "   AND UPPER(F.USERNAME) = TRIM(USER)"));
    q.open();
    if (q.isEmpty()) return;
    const qint64 utiliza = q.fieldByName("UTILIZA_IMPRESSAO_EDOC").asInteger();
    if (utiliza == 0) return;
    // With printing through the manager ticked, the line goes only when the
    // clerk chose a printer other than the manager's default (the list's first).
    const bool escolhida = janela_.ComboBoxImpressoras && janela_.ComboBoxImpressoras->currentIndex() > 0;
    // Only the value 1 depends on the combo box: a missing combo, no choice or index 0 writes
    // nothing, and index 1 or above writes the line. Any other non-zero value writes the line
    // whatever the combo shows.
    if (utiliza == 1 && !escolhida) return;
    lista << QStringLiteral("IMPRESSORA=") + campoTexto(q, QStringLiteral("IMPRESSORA"));
}

// Fills registro.NFe with the complete text of one note and stores the same text on it. The caller
// must have set id_nota; previous lines in NFe are discarded. The order of the lines is part of
// the record, since each INCLUIR line opens a group that its SALVAR line closes.
void TNFSeEdoc::gerarNFSe(TNFe& registro) {
    registro.NFe = QStringList{QStringLiteral("INCLUIRRPS")};
    const double id = registro.id_nota;

    db::Query dados(DataBaseName());
    dados.sql().setText(kDadosImpressao);
    dados.open({{QStringLiteral("ID_NOTA_FISCAL"), id}});
    // The value is copied out before the query is closed, because both layouts bind it as a
    // parameter further down. No row leaves it null.
    const QVariant impressao = dados.isEmpty() ? QVariant() : dados.fieldByName("DADOS_IMPRESSAO").value();
    dados.close();

    db::Query tags(DataBaseName());
    // The guard closes the query on every way out, including an exception thrown while the lines
    // are being written.
    auto fecha = qScopeGuard([&tags] { tags.close(); });
    // A reference, not a copy: what is appended to tx2 lands in the caller's record.
    QStringList& tx2 = registro.NFe;
    if (!layoutSorvani()) {
        tags.sql().setText(kTagsNFSe);
        // The common layout joins this parameter to the note's remarks, and a single space stands
        // in for a null. With the remark "Teste" the field then becomes " |Observacao=Teste".
        const QVariant texto = impressao.isNull() ? QVariant(QStringLiteral(" ")) : impressao;
        tags.open({{QStringLiteral("ID_NOTA_FISCAL"), id}, {QStringLiteral("DADOS_IMPRESSAO"), texto}});
        escreverCamposTX2(tx2, tags);
        incluirImpressoraTX2(tx2);
        // In this layout the e-mail lines belong inside the RPS group, so they have to come before
        // SALVARRPS. The other branch writes them after its service groups.
        gerarEmailTX2NFSe(tx2, id);
        tx2 << QStringLiteral("SALVARRPS");
    } else {
        tags.sql().setText(kTagsNFSeSorvani);
        tags.open({{QStringLiteral("ID_NOTA_FISCAL"), id}, {QStringLiteral("DADOS_IMPRESSAO"), impressao}});
        escreverCamposTX2(tx2, tags);
        incluirImpressoraTX2(tx2);
        // The RPS group is closed here, before the invoice and service groups, which follow it as
        // groups of their own.
        tx2 << QStringLiteral("SALVARRPS");

        db::Query faturas(DataBaseName());
        faturas.sql().setText(kFaturaNFSe);
        faturas.open({{QStringLiteral("ID_NOTA_FISCAL"), id}});
        // A single title is the note's own due date: no invoice group for it.
        if (!faturas.isEmpty() && faturas.fieldByName("CONT").asInteger() > 1) {
            // Two titles, for example, write two INCLUIRFATURA to SALVARFATURA groups, the earlier
            // due date first. With one title or none the loop is never reached.
            for (faturas.first(); !faturas.eof(); faturas.next()) {
                tx2 << QStringLiteral("INCLUIRFATURA")
                    << QStringLiteral("NumFatura=") + campoTexto(faturas, QStringLiteral("NUMERO_TITULO"))
                    << QStringLiteral("VencimentoFatura=") + campoTexto(faturas, QStringLiteral("DATA_VENCIMENTO"))
                    << QStringLiteral("ValorFatura=") + campoTexto(faturas, QStringLiteral("VALOR"))
                    << QStringLiteral("SALVARFATURA");
            }
        }
        db::Query itens(DataBaseName());
        itens.sql().setText(kItensNFSeSorvani);
        itens.open({{QStringLiteral("ID_NOTA_FISCAL"), id}});
        // Each service item becomes one group of its own, and a note without items writes none.
        // The column aliases of kItensNFSeSorvani are what escreverCamposTX2 works from.
        for (itens.first(); !itens.eof(); itens.next()) {
            tx2 << QStringLiteral("INCLUIRSERVICO");
            escreverCamposTX2(tx2, itens);
            tx2 << QStringLiteral("SALVARSERVICO");
        }
        gerarEmailTX2NFSe(tx2, id);
    }

    // The text stays on the note for consultation.
    db::Query grava(DataBaseName());
    grava.sql().setText(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :tx2 WHERE ID_NOTA_FISCAL = :id"));
    // Bound as a memo because the text grows with the titles and items of the note. It is stored
    // before the lot is posted, so this is the text as generated, not as answered by the manager.
    grava.paramByName(QStringLiteral("tx2")).setAsMemo(textoTX2(tx2));
    grava.paramByName(QStringLiteral("id")).setAsFloat(id);
    grava.execSql();
}

// --- Sending -------------------------------------------------------------------------------------

void TNFSeEdoc::enviarNFSe(db::Query& selecao) {
    // A refused selection returns before the log is cleared or a note is marked. The issue mode is
    // passed as a function, so it is read from the window only if the validation asks for it.
    if (!validaSelecaoNFe(selecao, QStringLiteral("E"), [this] { return janela_.formaEmissaoNFe(); })) return;
    try {
        // Errors of single reply lines are logged inside the lot and do not come back here. What
        // escapes is a failure while the lot is built or posted, or an Abort, and both skip the
        // billing step below.
        enviarLoteNFSe(selecao);
        janela_.exibirLog(QString());
        // The billing step is an optional hook and is called only when it has been set. It runs
        // after the replies have been applied, so it finds the notes in their updated situation.
        if (janela_.passosEnvioNFe.gerenciarBoletosDocumentos)
            janela_.passosEnvioNFe.gerenciarBoletosDocumentos(janela_, selecao);
        janela_.remarcarSelecaoNFe(selecao);
    } catch (const Abort&) {
        // Abort ends the action without a message in the log, unlike the handler below, but the
        // selection is marked again all the same.
        janela_.remarcarSelecaoNFe(selecao);
    } catch (const std::exception& e) {
        janela_.exibirLog(ui::exceptionMessage(e), Qt::red);
        janela_.remarcarSelecaoNFe(selecao);
    }
}

void TNFSeEdoc::enviarLoteNFSe(db::Query& selecao) {
    // The status panel is refreshed only when there is something to send. atualizarStatusNFSe does
    // nothing if its button is still disabled by an earlier refresh.
    if (selecao.active() && !selecao.isEmpty()) atualizarStatusNFSe();
    janela_.RichProgresso->clear();
    janela_.exibirLog(QStringLiteral("Montando lote de envio NFSe..."));
    // These header lines appear once, ahead of the records of all notes. The padrao line goes only
    // with the common layout; the city closes the header in both cases.
    QStringList lote{QStringLiteral("formato=tx2")};
    if (!layoutSorvani()) lote << QStringLiteral("padrao=TecnoNFSe");
    lote << QStringLiteral("nomecidade=") + cidade();

    for (selecao.first(); !selecao.eof(); selecao.next()) {
        const double id = selecao.fieldByName("ID_NOTA_FISCAL").asFloat();
        // The note is marked as in processing before its text exists. The reply handled further
        // down, or a later resolve, moves it to its next situation.
        setarSituacaoNFeProcessamento(id);
        // Number, series and key are read again from the database after the marking, so the log
        // line at the end of this loop shows the note's current number.
        atualizarNumeracaoNota(janela_, selecao);
        TNFe registro;
        registro.id_nota = int(id);
        gerarNFSe(registro);
        // Appends the record's lines one after another. Two selected notes therefore give one
        // header followed by two INCLUIRRPS records in a single text.
        lote << registro.NFe;
        janela_.exibirLog(QStringLiteral("NFSe ") + campoTexto(selecao, QStringLiteral("NUMERO_DOCUMENTO")) +
                          QStringLiteral(" adicionada ao lote."));
    }

    janela_.exibirLog(QStringLiteral("Enviando Lote...aguardando retorno..."));
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    // The whole selection goes in one request. An exception here leaves the method before any
    // reply is read, and enviarNFSe writes it to the log.
    const QString resposta = conexao.post(TConexaoManagerEdoc::caminho(kNFSe, QStringLiteral("envia")),
                                          {{QStringLiteral("arquivo"), textoTX2(lote)}});
    // Each reply line has its own try, so a rejected note is logged in red and the lines of the
    // other notes are still processed. Only Abort stops the remaining lines.
    for (const QString& linha : TConexaoManagerEdoc::linhas(resposta)) {
        try {
            processarLinhaEnvio(linha, selecao);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            janela_.exibirLog(ui::exceptionMessage(e), Qt::red);
            janela_.remarcarSelecaoNFe(selecao);
        }
    }
}

// Looks for the number in the selected rows first, where a send keeps the refreshed numbering, and
// asks the database only when the id is not among them. Ids arrive as floating point and are
// compared as whole numbers.
QString TNFSeEdoc::numeroNota(double idNota, db::Query& selecao) const {
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        const auto [id, numero] = selecao.atRow(linha, [&] {
            return std::pair{selecao.fieldByName("ID_NOTA_FISCAL").asFloat(),
                             campoTexto(selecao, QStringLiteral("NUMERO_DOCUMENTO"))};
        });
        if (qint64(id) == qint64(idNota)) return numero;
    }
    return db::Query::scalar(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                             {{QStringLiteral("ID"), idNota}})
        .toString();
}

// Turns one line of the send's reply into an updated note. Both paths end with a consultation in
// the same field order, which is then checked, read, applied and shown.
void TNFSeEdoc::processarLinhaEnvio(const QString& linha, db::Query& selecao) {
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    QString resposta;
    // Tested before validaException, because this error is not reported to the clerk: the note is
    // already at the manager, so its record is consulted by the RPS number and series quoted in
    // the line.
    if (linha.contains(QLatin1String("EspdManNFSeJaExiste"), Qt::CaseInsensitive)) {
        resposta = consultarNFSeExistente(linha);
    } else {
        // value(0) gives an empty text when the line has no fields, so a blank line ends in the
        // return below instead of an error.
        const QString handle = conexao.campos(linha).value(0).trimmed();
        // A line without a handle says nothing of any note; the next ones still may.
        if (handle.isEmpty()) return;
        conexao.validaException(linha);
        // The note of this handle: the manager's record names it by its integration id.
        const TRetornoManager antes = lerRetornoNFSe(primeiraLinha(consultarNFSePorHandle(handle)));
        // The integration id sent with the RPS is the note's own id, so it leads back to the
        // note's number. A record without it falls back to the current row of the selection.
        const QString numero = antes.id_documento > 0 ? numeroNota(antes.id_documento, selecao)
                                                      : campoTexto(selecao, QStringLiteral("NUMERO_DOCUMENTO"));
        // An optional hook, which InstalaNFSe ties to a dialog. It must run before the resolve
        // request, because the key is meant to be informed by then.
        if (informarChaveNFSe) informarChaveNFSe(numero);
        const QString resolve = conexao.post(TConexaoManagerEdoc::caminho(kNFSe, QStringLiteral("resolve")),
                                             {{QStringLiteral("NomeCidade"), cidade()}, {QStringLiteral("Handle"), handle}});
        conexao.validaException(resolve);
        // Consulted again on purpose: the record read into `antes` predates the resolve request
        // and may no longer hold the current situation.
        resposta = consultarNFSePorHandle(handle);
    }
    conexao.validaException(resposta);
    const TRetornoManager r = lerRetornoNFSe(primeiraLinha(resposta));
    // The note is updated first and shown afterwards, so an update that throws does not display a
    // result that was not recorded.
    aplicarRetornoNFSe(r);
    TEnvioNFe(janela_).exibirRetorno(r, QStringLiteral("NFS-e"));
}

// --- Replies -------------------------------------------------------------------------------------

TRetornoManager lerRetornoNFSe(const QString& linha, const QString& delimitador) {
    TRetornoManager r;
    // Fields are taken strictly by position, in the order of kCamposConsulta. Adding, removing or
    // moving a field there requires the same change in the reads below, or each later value lands
    // in the wrong member.
    TCortaCampos campos(linha, delimitador);
    r.protocolo = campos.proximo().trimmed();
    const QString integracao = campos.proximo().trimmed();
    r.descricaoRetorno = campos.proximo();
    // Upper case, because the situation words are compared in upper case further down.
    const QString situacao = campos.proximo().trimmed().toUpper();
    r.eMailEnviado = campos.proximo();
    r.destinatariosEmail = campos.proximo();
    r.dataCancelamento = campos.proximo().trimmed();
    r.dataAutorizacao = campos.proximo().trimmed();
    r.numero_documento = campos.proximo().trimmed();
    r.serie_documento = campos.proximo().trimmed();
    r.protocoloCancelamento = campos.proximo().trimmed();
    // An empty id leaves the member untouched, and text that is not a number converts to 0.
    // aplicarRetornoNFSe ignores ids of zero or less.
    if (!integracao.isEmpty()) r.id_documento = integracao.toLongLong();

    // The rule every document's reader follows, motives included (a
    // rejection for duplicity is still in processing); then the RPS the
    // manager only registered or holds pending goes back to typing.
    r.situacao = letraSituacaoManager(situacao, r.descricaoRetorno, false, false).toUpper();
    // Handles the words that letraSituacaoManager hands back without turning them into a letter:
    // "PENDENTE" ends as "D" and "RECEBIDA" as "P". A word outside both lists passes unchanged,
    // and aplicarRetornoNFSe then does nothing with it.
    if (r.situacao == QLatin1String("REGISTRADA") || r.situacao == QLatin1String("PENDENTE"))
        r.situacao = QStringLiteral("D");
    // Still travelling: a word kept as the note's one-letter situation would be lost.
    else if (r.situacao == QLatin1String("ENVIADA") || r.situacao == QLatin1String("RECEBIDA") ||
             r.situacao == QLatin1String("EMPROCESSAMENTO") || r.situacao == QLatin1String("EM PROCESSAMENTO"))
        r.situacao = QStringLiteral("P");
    // The page shows the letter as its own description.
    r.descricaoSituacao = r.situacao;
    // A blank motive would leave the clerk without text, so the situation takes its place: an
    // authorized note without a motive shows "A".
    if (r.descricaoRetorno.trimmed().isEmpty()) r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

// Supplies the delimiter of the current connection. The zelta:: prefix is required, since inside
// the class the plain name finds the member and not the free function.
TRetornoManager TNFSeEdoc::lerRetornoNFSe(const QString& linha) {
    return zelta::lerRetornoNFSe(linha, janela_.conexaoManager.delimitador());
}

// Records the manager's situation on the local note, one branch per letter. An unknown note id or
// a letter outside A, G, C, P and D changes nothing.
void TNFSeEdoc::aplicarRetornoNFSe(const TRetornoManager& r) {
    const double id = r.id_documento;
    if (id <= 0) return;
    if (r.situacao == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(id, r.dataAutorizacao, r.protocolo);
    } else if (r.situacao == QLatin1String("G")) {
        setarSituacaoNFeDenegada(id);
    } else if (r.situacao == QLatin1String("C")) {
        // The NFS-e reader fills in no access key, so the note's id is passed along with the
        // cancellation data.
        janela_.setarSituacaoNFeCancelada(r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, id);
    } else if (r.situacao == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(id);
    } else if (r.situacao == QLatin1String("D")) {
        // The manager's copy is discarded before the note returns to typing. descartarNFSe throws
        // when it fails, so in that case the next line is not reached and the note does not reopen
        // while the manager still holds it.
        descartarNFSe(id);
        setarSituacaoNFeDigitacao(id);
    }
}

// Asks for a single record and only its handle, filtered by the company's CNPJ and the note's id.
// The first reply line is therefore the handle itself, with no fields to split.
QString TNFSeEdoc::buscarHandleNFSe(double idNota) {
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    // Converted to a whole number first, because QString::number on a double keeps six significant
    // digits: 1234567 would go out as "1.23457e+06" and match no note.
    const QString id = QString::number(qint64(idNota));
    const QString resposta = conexao.get(
        TConexaoManagerEdoc::caminho(kNFSe, QStringLiteral("consulta")) +
        QStringLiteral("?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=") + cnpj() +
        QStringLiteral("+and+idintegracao=") + id);
    conexao.validaException(resposta);
    // A blank reply, or one saying NENHUM, becomes an exception. The discard and the e-mail
    // routines thus stop here instead of posting without a handle.
    if (resposta.contains(QLatin1String("NENHUM"), Qt::CaseInsensitive) || resposta.trimmed().isEmpty())
        throw Exception(QStringLiteral("NFSe não encontrada no Manager e-Doc! CNPJ ") + cnpj() +
                        QStringLiteral("Código Integração: ") + id);
    return primeiraLinha(resposta).trimmed();
}

// Removes the note from the manager, looking its handle up first. A note that is not found counts
// as a failure too, since buscarHandleNFSe throws.
void TNFSeEdoc::descartarNFSe(double idNota) {
    try {
        const QString handle = buscarHandleNFSe(idNota);
        const QString resposta = janela_.conexaoManager.post(
            TConexaoManagerEdoc::caminho(kNFSe, QStringLiteral("descarta")),
            {{QStringLiteral("NomeCidade"), cidade()}, {QStringLiteral("handle"), handle}});
        janela_.conexaoManager.validaException(resposta);
    } catch (const Abort&) {
        // Abort passes through unwrapped so that the outer handlers still treat it as a silent
        // stop. Other errors gain a prefix that tells the clerk which step failed.
        throw;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!") + ui::exceptionMessage(e));
    }
}

// Returns the raw reply; checking it for errors is left to the caller. The handle is
// percent-encoded because it becomes part of the address, where a character such as "&" would end
// the filter.
QString TNFSeEdoc::consultarNFSePorHandle(const QString& handle) {
    return janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(kNFSe, QStringLiteral("consulta")) +
                                      QStringLiteral("?Campos=") + kCamposConsulta +
                                      QStringLiteral("&visao=TspdNFSe&Filtro=handle=") +
                                      QString::fromLatin1(QUrl::toPercentEncoding(handle)));
}

// Filters by the integration id alone, which is the local note id sent in the RPS. The field list
// is the shared one, so the reply can go to lerRetornoNFSe.
QString TNFSeEdoc::consultarNFSePorIntegracao(const QString& idNota) {
    return janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(kNFSe, QStringLiteral("consulta")) +
                                      QStringLiteral("?Campos=") + kCamposConsulta +
                                      QStringLiteral("&visao=TspdNFSe&Filtro=idintegracao=") +
                                      QString::fromLatin1(QUrl::toPercentEncoding(idNota)));
}

// Identifies a note by company, RPS number and series together, for cases where the integration id
// is not at hand or finds nothing.
QString TNFSeEdoc::consultarNFSePorRps(const QString& cnpjEmpresa, const QString& numeroRps, const QString& serie) {
    // Each value is encoded separately, leaving the "+and+" between the filter terms as it is. A
    // series "A/1" travels as "A%2F1".
    auto codifica = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(kNFSe, QStringLiteral("consulta")) +
                                      QStringLiteral("?Campos=") + kCamposConsulta +
                                      QStringLiteral("&Visao=TspdNFSe&Filtro=cnpj=") + codifica(cnpjEmpresa) +
                                      QStringLiteral("+and+nrps=") + codifica(numeroRps) +
                                      QStringLiteral("+and+serie=") + codifica(serie));
}

// An error line containing "rps(123)" and "série(1)" leads to a query for number 123, series 1, of
// the current company. A mark missing from the line leaves its value empty.
QString TNFSeEdoc::consultarNFSeExistente(const QString& linha) {
    return consultarNFSePorRps(cnpj(), entre(linha, QStringLiteral("rps(")), entre(linha, QStringLiteral("série(")));
}

// Tells only whether a record came back. An error text would also count as found, so callers run
// validaException on the reply first.
bool TNFSeEdoc::nfseEncontrada(const QString& resposta) {
    return !resposta.contains(QLatin1String("NENHUM"), Qt::CaseInsensitive) && !resposta.trimmed().isEmpty();
}

// --- Resolve -------------------------------------------------------------------------------------

void TNFSeEdoc::resolverNFSe(db::Query& selecao) {
    // Same frame as enviarNFSe with the operation "R": a refusal ends the action quietly, Abort is
    // not logged, and other errors are logged in red.
    if (!validaSelecaoNFe(selecao, QStringLiteral("R"), [this] { return janela_.formaEmissaoNFe(); })) return;
    try {
        resolverLoteNFSe(selecao);
    } catch (const Abort&) {
        janela_.remarcarSelecaoNFe(selecao);
    } catch (const std::exception& e) {
        janela_.exibirLog(ui::exceptionMessage(e), Qt::red);
        janela_.remarcarSelecaoNFe(selecao);
    }
}

// Asks the manager what became of each selected note and applies the answer. Nothing is sent again
// here; a note the manager does not know returns to typing so the clerk can send it.
void TNFSeEdoc::resolverLoteNFSe(db::Query& selecao) {
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    if (selecao.active() && !selecao.isEmpty()) atualizarStatusNFSe();
    janela_.RichProgresso->clear();
    janela_.exibirLog(QStringLiteral("Resolvendo..."));
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        // The row's values are copied into locals before the manager is called, so the rest of the
        // loop body does not depend on where the query's cursor stands.
        const auto [id, numero, serie] = selecao.atRow(linha, [&] {
            return std::tuple{selecao.fieldByName("ID_NOTA_FISCAL").asFloat(),
                              campoTexto(selecao, QStringLiteral("NUMERO_DOCUMENTO")),
                              campoTexto(selecao, QStringLiteral("SERIE"))};
        });
        try {
            janela_.exibirLog(QStringLiteral("NFSe ") + numero);
            janela_.exibirLog(QStringLiteral("Consultando primeira tentativa..."));
            QString resposta = consultarNFSePorIntegracao(QString::number(qint64(id)));
            // Must come before nfseEncontrada, which would take a non-blank error text for a found
            // note.
            conexao.validaException(resposta);
            bool encontrada = nfseEncontrada(resposta);
            if (!encontrada) {
                janela_.exibirLog(QStringLiteral("  NFSe não localizada..."));
                janela_.exibirLog(QStringLiteral("Consultando segunda tentativa......"));
                // The second attempt drops the integration id and searches by CNPJ, number and
                // series, which reaches a record stored under another id or under none.
                resposta = consultarNFSePorRps(cnpj(), numero, serie);
                conexao.validaException(resposta);
                encontrada = nfseEncontrada(resposta);
            }
            if (encontrada) {
                janela_.exibirLog(QStringLiteral("Resolvendo NFSe..."));
                TRetornoManager r = lerRetornoNFSe(primeiraLinha(resposta));
                // Found by its RPS, the record may not carry the integration id.
                if (r.id_documento <= 0) r.id_documento = id;
                // Applying the record can itself contact the manager: a situation "D" discards the
                // note there before reopening it.
                aplicarRetornoNFSe(r);
                TEnvioNFe(janela_).exibirRetorno(r, QStringLiteral("NFS-e"));
            } else {
                // Reached only after both consultations passed validaException and found nothing.
                // A failed consultation throws instead, so it does not reopen the note.
                setarSituacaoNFeDigitacao(id);
                janela_.exibirLog(QStringLiteral("  NFSe não localizada, envie-a novamente..."));
            }
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            // The error concerns only this note; the loop goes on with the next row. Abort,
            // rethrown above, ends the whole action.
            janela_.exibirLog(ui::exceptionMessage(e), Qt::red);
            janela_.remarcarSelecaoNFe(selecao);
        }
    }
    janela_.exibirLog(QString());
    janela_.remarcarSelecaoNFe(selecao);
}

// --- Status --------------------------------------------------------------------------------------

void TNFSeEdoc::atualizarStatusNFSe() {
    // The button doubles as the marker of a recent refresh. While it is disabled, further calls
    // return at once, so sending and then resolving shortly afterwards resets the panel only once.
    if (!janela_.B_Atualiza->isEnabled()) return;
    // Hiding the failure panel gives the action buttons back: the status button is taken after it.
    janela_.exibirFalhaComunicacao(false, QString());
    janela_.B_Atualiza->setEnabled(false);
    janela_.lblAmbiente->setText(QStringLiteral("Produção"));
    // The first mode is selected and the combo is then locked, which leaves the clerk no other
    // issue mode on this page. An empty combo is left without a selection.
    if (janela_.comboModo->count() > 0) janela_.comboModo->setCurrentIndex(0);
    janela_.comboModo->setEnabled(false);
    janela_.GroupBoxMotivoContingencia->hide();
    janela_.lblSituacaoSefaz->setText(QStringLiteral("-"));
    janela_.lblSituacaoScan->setText(QStringLiteral("-"));
    // The timer starts its count again; it gives the button back when it runs out.
    janela_.TimerAtualizaStatus->setEnabled(false);
    janela_.TimerAtualizaStatus->setEnabled(true);
}

// --- E-mail --------------------------------------------------------------------------------------

bool TNFSeEdoc::verificaSelecaoReenviarEmailNFSe(db::Query& selecao) {
    if (!selecao.active() || selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Selecione uma NFS-e para prosseguir! "), ui::mtWarning, ui::mbOK);
        return false;
    }
    // The refused numbers are gathered first so that a single message names them all.
    QStringList numeros;
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        const auto [situacao, numero] = selecao.atRow(linha, [&] {
            return std::pair{campoTexto(selecao, QStringLiteral("SITUACAO")),
                             campoTexto(selecao, QStringLiteral("NUMERO_DOCUMENTO"))};
        });
        // Only authorized (A) and cancelled (C) notes may go by e-mail. With notes 10, 11 and 12
        // in situations A, P and C, the message names 11 and the whole selection is refused,
        // including 10 and 12.
        if (!situacao.startsWith(u'A') && !situacao.startsWith(u'C')) numeros << numero;
    }
    if (!numeros.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Para a(s) NFSe(s) ") + numeros.join(u',') +
                                    QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido "
                                                   "enviar e-mail de NFSes Autorizadas ou Canceladas! "),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

void TNFSeEdoc::gerenciaReenvioemailsNFSe(db::Query& selecao) {
    // The selection is checked before the question, so the clerk is not asked to confirm something
    // that would then be refused.
    if (!verificaSelecaoReenviarEmailNFSe(selecao)) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja reenviar o email da NFS-e?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::IDYES)
        return;
    gerenciaEnvioemailsNFSe(selecao);
}

// Sends without checking or asking; gerenciaReenvioemailsNFSe does both before calling it.
void TNFSeEdoc::gerenciaEnvioemailsNFSe(db::Query& selecao) {
    janela_.RichProgresso->clear();
    janela_.habilitarBotoes(false);
    // The guard gives the buttons back on every way out, including an Abort that enviarEmailNFSe
    // lets through.
    auto reabilita = qScopeGuard([this] { janela_.habilitarBotoes(true); });
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        const auto [id, nome, numero, entidade] = selecao.atRow(linha, [&] {
            return std::tuple{selecao.fieldByName("ID_NOTA_FISCAL").asFloat(),
                              campoTexto(selecao, QStringLiteral("DEST_NOME")),
                              campoTexto(selecao, QStringLiteral("NUMERO_DOCUMENTO")),
                              selecao.fieldByName("ID_ENTIDADE_DEST").asFloat()};
        });
        // Errors other than Abort are logged inside the call, so one note's failure does not keep
        // the following notes from being sent.
        enviarEmailNFSe(id, nome, numero, entidade);
    }
}

void TNFSeEdoc::enviarEmailNFSe(double idNota, const QString& nomeDestinatario, const QString& numeroDocumento,
                                double idEntidadeDestinatario) {
    try {
        const QString assunto = QStringLiteral("Envio de Nota de Serviço Eletronica - ") + numeroDocumento;
        const QString texto =
            QStringLiteral("Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: ") + numeroDocumento;
        janela_.exibirLog(QStringLiteral("Configurando envio de email..."));
        janela_.exibirLog(QStringLiteral("Carregando parâmetros..."));
        db::Query enderecos(DataBaseName());
        enderecos.sql().setText(QStringLiteral("SELECT EMAIL FROM ZELTA_VEN.ENTIDADE_EMAIL\n"
                                               " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA'\n"
                                               " ORDER BY ID_ENTIDADE_EMAIL"));
        enderecos.open({{QStringLiteral("ID_ENTIDADE"), idEntidadeDestinatario}});
        // Only addresses of type 'FA' count. A recipient without one is reported in red and
        // skipped with a plain return, which lets the next note go on.
        if (enderecos.isEmpty()) {
            janela_.exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + nomeDestinatario +
                                  QStringLiteral(", nota :") + numeroDocumento,
                              Qt::red);
            return;
        }
        TConexaoManagerEdoc& conexao = janela_.conexaoManager;
        // One request goes out per address, in the order of registration. An error at the second
        // of three addresses ends this note: the first has been sent and the third is not tried.
        for (enderecos.first(); !enderecos.eof(); enderecos.next()) {
            const QString handle = buscarHandleNFSe(idNota);
            janela_.exibirLog(QStringLiteral("Enviando email..."));
            const QString resposta = conexao.post(TConexaoManagerEdoc::caminho(kNFSe, QStringLiteral("email")),
                                                  {{QStringLiteral("EmailTomador"), campoTexto(enderecos, QStringLiteral("EMAIL")).trimmed()},
                                                   {QStringLiteral("Handle"), handle},
                                                   {QStringLiteral("CNPJ"), cnpj()},
                                                   {QStringLiteral("NomeCidade"), cidade()},
                                                   {QStringLiteral("EmailCCo"), QString()},
                                                   {QStringLiteral("EmailCC"), QString()},
                                                   {QStringLiteral("Assunto"), assunto},
                                                   {QStringLiteral("Texto"), texto}});
            janela_.exibirLog(QStringLiteral("Recuperando retorno..."));
            // The success line below shows the reply itself, so the reply is checked first to keep
            // an error from appearing in green.
            conexao.validaException(resposta);
            janela_.exibirLog(resposta.trimmed() + QStringLiteral("! Nota: ") + numeroDocumento +
                                  QStringLiteral(" ! Destinatário :") + nomeDestinatario,
                              Qt::darkGreen);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        janela_.habilitarBotoes(true, true);
        janela_.exibirLog(ui::exceptionMessage(e), Qt::red);
    }
}

// --- Numbering -----------------------------------------------------------------------------------

void atualizarNumeracaoNota(TF_eDoc& janela, db::Query& origem) {
    // Without a current row there is no id to refresh from.
    if (!origem.active() || origem.isEmpty()) return;
    // Taken before the list's cursor is moved below, while the current row of `origem` is certain
    // to be the note being handled.
    const QVariant id = origem.fieldByName("ID_NOTA_FISCAL").value();
    db::Query nota(DataBaseName());
    nota.sql().setText(QStringLiteral("SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL\n"
                                      " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    nota.open({{QStringLiteral("ID_NOTA_FISCAL"), id}});
    if (nota.isEmpty()) return;
    // Copies the three fields into the current row of the given query. The caller must have placed
    // it on the right note, as nothing here checks the id.
    auto copia = [&nota](db::DataSet& destino) {
        destino.edit();
        for (const QString& campo : {QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("SERIE"), QStringLiteral("CHAVE_ACESSO")})
            if (db::Field* f = destino.findField(campo)) f->setValue(nota.fieldByName(campo).value());
        destino.post();
    };
    db::Query* lista = janela.documentosAtivos();
    // The page's list is refreshed only if it is another query, is open and works with cached
    // updates, where a post stays in memory and writes nothing to the database.
    if (lista && lista != &origem && lista->active() && lista->cachedUpdates()) {
        // Remembers the clerk's row. If the list stood on note 5 and note 9 is refreshed, the
        // cursor goes to 9 for the copy and then returns to 5.
        const QVariant atual = lista->fieldByName("ID_NOTA_FISCAL").value();
        if (lista->locate(QStringLiteral("ID_NOTA_FISCAL"), id)) copia(*lista);
        if (!atual.isNull()) lista->locate(QStringLiteral("ID_NOTA_FISCAL"), atual);
    }
    // No search is needed here: the selection already stands on the note, and moving it would
    // disturb the loop in enviarLoteNFSe.
    if (origem.cachedUpdates()) copia(origem);
    // Lets pending paint events run, so the new numbers appear while the send loop is still busy.
    ui::Application::processMessages();
}

// --- Installation --------------------------------------------------------------------------------

void InstalaNFSe(TF_eDoc& janela) {
    // Only the text is set here; the key parameter is bound when the list is opened. The cancel
    // action below is looked up in what the NF-e page has registered, so that page must be
    // installed first, or this one gets no cancel action.
    janela.Q_NFSe.sql().setText(kListaNFSe);
    // The numbering refreshed during a send is kept in the selection's rows only.
    janela.Q_NFSeSelecionada.setCachedUpdates(true);
    // Each click builds a fresh object for the duration of the call. The hook captures the window
    // by reference, which holds because the object ends before the action returns.
    janela.defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::Envia, [](TF_eDoc& j, db::Query& selecao) {
        TNFSeEdoc nfse(j);
        // A note the city hall took without its key: the clerk types it before the manager resolves the handle.
        nfse.informarChaveNFSe = [&j](const QString& numero) {
            TF_eDocSetaChaveNFSe dialogo(&j);
            dialogo.edNFSe->setText(numero);
            // The dialog blocks until it is closed and its outcome is not examined, so the resolve
            // request goes out whether the clerk typed a key or just closed it.
            dialogo.showModal();
        };
        nfse.enviarNFSe(selecao);
    });
    // Cancelling a service note runs the NF-e page's facade over the page's selection.
    if (const auto cancela = janela.rotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Cancela))
        janela.defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::Cancela, cancela);
    // A service note has no access key: the manager finds its XML by number and day.
    janela.defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::ExportaXML, exportarXmlNFSeFacade);
    janela.defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::Resolve, [](TF_eDoc& j, db::Query& selecao) {
        TNFSeEdoc nfse(j);
        nfse.resolverNFSe(selecao);
    });
    // The selection is ignored: the refresh concerns the page's status panel and works with no
    // note selected.
    janela.defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::Atualiza, [](TF_eDoc& j, db::Query&) {
        TNFSeEdoc nfse(j);
        nfse.atualizarStatusNFSe();
    });
    // Goes through the routine that checks and confirms, not directly to gerenciaEnvioemailsNFSe,
    // so a note still in typing cannot be mailed from the page.
    janela.defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::ReenviaEmail, [](TF_eDoc& j, db::Query& selecao) {
        TNFSeEdoc nfse(j);
        nfse.gerenciaReenvioemailsNFSe(selecao);
    });
}

} // namespace zelta
