/*
 * Prints an incoming invoice on a dot-positioned form and marks it as printed. Two printing routes
 * share one course: read the invoice, set the page, open the job, build a description of places
 * plus named data sources, have it verified and printed, then ask for the set-up, close the job
 * and mark the invoice. One route holds the items on a single page within a capacity and may give
 * the invoice its number; the other carries items and total over pages. The mark comes after the
 * job is closed, so a refused or failed print leaves the invoice unmarked. A separate dispatcher
 * can hand the invoice to another layout by its company.
 */
#include "layouts/incoming/U_LayoutNotaEntrada.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/JanelaNotaEntrada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/TrabalhoImpressao.h"
#include "layouts/DescricaoVerificada.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

#include <optional>

namespace zelta::layouts {

const QString kMensagemItensExcedidos = QStringLiteral("A nota possui mais itens que o permitido!");
const QString kNotaEntradaNaoEncontrada = QStringLiteral("Nota Fiscal não encontrada para impressão.");
const QString kCaptionAdvertenciaNotaEntrada = QStringLiteral(".:: Advertência ::.");
// The name ImprimeNotaEntrada registers its document-type test under. A place or block that names
// this condition depends on the company's IMPRIME_TIPO_NOTA being 2 or 3.
const QString kCondicaoTipoNota = QStringLiteral("tipoNota");

namespace {

// The invoice with its supplier (or the rural property the goods come from),
// carrier, nature of operation and tax totals. %1 is the member's tag, %2 the
// hour of printing, %3 and %4 the supplier's table and join.
const char* const kSqlNota = R"(SELECT %1 NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NUMERO_NOTA NOTA_ENTRADA,
       NOTA_ENTRADA.CODIGO_FORNECEDOR, NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.ESPECIE, NOTA_ENTRADA.SERIE,
       TO_CHAR(NOTA_ENTRADA.DATA_EMISSAO,'DD/MM/YYYY') DATA_EMISSAO,
       TO_CHAR(NOTA_ENTRADA.DATA_ENTRADA,'DD/MM/YYYY') DATA_ENTRADA,
%2       NOTA_ENTRADA.TOTAL_PRODUTOS, NOTA_ENTRADA.VALOR_TOTAL, NOTA_ENTRADA.FRETE, NOTA_ENTRADA.OBSERVACOES,
       NOTA_ENTRADA.DESCONTOS DESCONTO, NOTA_ENTRADA.DESPESAS_ACESSORIAS, NOTA_ENTRADA.USO_INTERNO,
       E.TIPO_ENTIDADE TIPO_PESSOA, E.ID_ENTIDADE,
       TO_CHAR(E.CODIGO_ENTIDADE, '00000000') ||' - '|| E.NOME RAZAO_SOCIAL_FORNECEDOR,
       TRANSLATE(E.CPF_CNPJ,'0123456789.-/','0123456789') CGC_FORNECEDOR,
       NVL(PR.INSCRICAO_PRODUTOR, E.RG_INSCRICAO) IE_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.ENDERECO ||' '|| E.NUMERO, PR.DESCRICAO) ENDERECO_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.BAIRRO, PR.BAIRRO) BAIRRO_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.CIDADE, C.DESCRICAO) CIDADE_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.CEP, PR.CEP) CEP_FORNECEDOR,
       E.FONE FONE_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.UF, C.UF) UF_FORNECEDOR,
       E.REGIME_ESPECIAL, EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       SUBSTR(CATEGORIA_NOTA_ENTRADA.DESCRICAO, 1, 40) NOME_CATEGORIA, CATEGORIA_NOTA_ENTRADA.FRETE EH_FRETE,
       NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O Mesmo') RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,
       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,
       TRANSPORTADORA.UF UF_TRANSPORTADORA,
       (SELECT SUM(I.QUANTIDADE_UND) FROM ZELTA_MAT.ITEM_ENTRADA I
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) QUANTIDADE_VOLUMES,
       NVL(TRANSPORTADORA.PLACA_VEICULO, NVL(NOTA_ENTRADA.PLACA_VEICULO, 'DVS')) PLACA_CAMINHAO,
       NOTA_ENTRADA.ESPECIE_VOLUMES, NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO,
       DECODE(TRANSPORTADORA.RAZAO_SOCIAL, 'PROPRIO', 1, 2) TIPO_FRETE,
       ZELTA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,
       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_CALCULO_ICMS,
       ZELTA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_ICMS,
       ZELTA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_IPI
  FROM ZELTA_MAT.NOTA_ENTRADA, ZELTA_FIS.EMPRESA, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA, %3,
       ZELTA_VEN.ENTIDADE E, ZELTA_VEN.PROPRIEDADE_RURAL PR, ZELTA_FIN.CEP, ZELTA_FIN.CIDADE C,
       ZELTA_VEN.TRANSPORTADORA, ZELTA_MAT.NATUREZA_OPERACAO
 WHERE NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND EMPRESA.CODIGO_EMPRESA = NOTA_ENTRADA.CODIGO_EMPRESA
   AND CATEGORIA_NOTA_ENTRADA.CODIGO_CATEGORIA = NOTA_ENTRADA.SEQUENCIAL_CATEGORIA_ENTRADA
%4   AND PR.ID_PROPRIEDADE_RURAL(+) = NOTA_ENTRADA.ID_PROPRIEDADE_RURAL
   AND PR.CEP = CEP.CEP(+)
   AND CEP.CODIGO_CIDADE = C.ID_CIDADE(+)
   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA(+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA
   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = ZELTA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA))";

// The invoice with a customer record as the other party and a carrier, if
// any: those of the printing window's row when it stands on the invoice, else
// the invoice's own. %1 is the member's tag.
const char* const kSqlNotaCliente = R"(SELECT %1 NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NUMERO_NOTA NOTA_ENTRADA,
       NOTA_ENTRADA.CODIGO_FORNECEDOR, NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.ESPECIE, NOTA_ENTRADA.SERIE,
       NOTA_ENTRADA.DATA_EMISSAO, NOTA_ENTRADA.DATA_ENTRADA,
       NOTA_ENTRADA.TOTAL_PRODUTOS, NOTA_ENTRADA.VALOR_TOTAL, NOTA_ENTRADA.FRETE,
       NOTA_ENTRADA.OBSERVACOES OBSERVACOES_CORPO, NOTA_ENTRADA.OBSERVACOES,
       NOTA_ENTRADA.DESCONTOS DESCONTO, NOTA_ENTRADA.DESPESAS_ACESSORIAS, NOTA_ENTRADA.USO_INTERNO, NOTA_ENTRADA.SITUACAO,
       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,
       CLIENTE.CGC CGC_CLIENTE, CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE,
       CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.FONE FONE_CLIENTE,
       CLIENTE.FAX FAX_CLIENTE, CLIENTE.TIPO_PESSOA,
       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.INSCRICAO_ESTADUAL) IE_CLIENTE,
       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.CEP) CEP_CLIENTE,
       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.UF) UF_CLIENTE,
       NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O Mesmo') RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,
       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,
       TRANSPORTADORA.UF UF_TRANSPORTADORA,
       (SELECT SUM(I.QUANTIDADE_UND) FROM ZELTA_MAT.ITEM_ENTRADA I
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) QUANTIDADE_VOLUMES,
       NOTA_ENTRADA.ESPECIE_VOLUMES, NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO, '2' TIPO_FRETE,
       ZELTA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,
       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,
       ZELTA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_ICMS,
       ZELTA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_IPI
  FROM ZELTA_MAT.NOTA_ENTRADA, ZELTA_FIN.CLIENTE, ZELTA_MAT.NATUREZA_OPERACAO, ZELTA_VEN.TRANSPORTADORA
 WHERE NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND CLIENTE.CODIGO_CLIENTE = NVL(:CODIGO_CLIENTE, NOTA_ENTRADA.CODIGO_CLIENTE)
   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = ZELTA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)
   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA(+) = NVL(:TRANSPORTADORA, NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA))";

// The payable titles of the invoice, limited to the kind 'TIT' by the join to ESPECIE_TITULO. The
// due date comes as ready text while VALOR stays a number, because the slots and the run-on entry
// each put their own mask on it. There is no place for a tag here, so the text is opened as it
// stands.
const char* const kSqlParcelas = R"(SELECT TITULO_PAGAR.NUMERO_TITULO,
       TO_CHAR(TITULO_PAGAR.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO, TITULO_PAGAR.VALOR
  FROM ZELTA_FIN.TITULO_PAGAR, ZELTA_MAT.NOTA_ENTRADA, ZELTA_FIN.ESPECIE_TITULO
 WHERE TITULO_PAGAR.SEQUENCIAL_NOTA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA
   AND TITULO_PAGAR.SEQUENCIAL_ESPECIE_TITULO = ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO
   AND ESPECIE_TITULO.CODIGO_ESPECIE = 'TIT'
   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

// %1 is the tag, %2 the unit value expression, %3 and %4 extra columns after the tax situation and
// the ICMS rate. The outer join keeps an item whose material has no fiscal classification.
// DETALHES, when filled, replaces the material's name in the print, yet the order still follows
// the material's name.
const char* const kSqlItens = R"(SELECT %1 I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, %2 VALOR_UNITARIO,
       I.VALOR_TOTAL, M.CODIGO_MATERIAL, DECODE(I.DETALHES,NULL,M.NOME,I.DETALHES) DESCRICAO,
       C.CODIGO_NCM, I.CODIGO_SITUACAO_TRIBUTARIA%3, 0 DESCONTO, I.ALIQUOTA_ICMS%4
  FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M, ZELTA_FIS.CLASSIFICACAO_FISCAL C
 WHERE I.CODIGO_MATERIAL = M.CODIGO_MATERIAL
   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL
   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
 ORDER BY M.NOME)";

// ClienteDaNota takes a template of its own, which needs two more binds than the other. For the
// rest, supplier and customer share one template and differ in the table that leads to ENTIDADE
// and in the printing hour. The fragments bring their own commas and line ends, since %2 and %4
// stand at the start of a template line.
QString sqlNota(const QString& tag, FornecedorNota fornecedor) {
    if (fornecedor == FornecedorNota::ClienteDaNota) return QString::fromLatin1(kSqlNotaCliente).arg(tag);
    const bool cliente = fornecedor == FornecedorNota::Cliente;
    return QString::fromLatin1(kSqlNota)
        .arg(tag, cliente ? QStringLiteral("       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,\n") : QString(),
             cliente ? QStringLiteral("ZELTA_FIN.CLIENTE CL") : QStringLiteral("ZELTA_MAT.FORNECEDOR F"),
             cliente ? QStringLiteral("   AND NOTA_ENTRADA.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
                                      "   AND CL.ID_ENTIDADE = E.ID_ENTIDADE\n")
                     : QStringLiteral("   AND NOTA_ENTRADA.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR\n"
                                      "   AND F.ID_ENTIDADE = E.ID_ENTIDADE\n"));
}

// Extra columns are pasted straight after an existing one, so a non-empty fragment must begin with
// its own comma, as ", C.CODIGO_CLASSIFICACAO" does; an empty one adds nothing.
QString sqlItens(const QString& tag, const char* depoisSituacao, const char* depoisAliquota,
                 const char* valorUnitario = "I.VALOR_UNITARIO_ITEM") {
    return QString::fromLatin1(kSqlItens)
        .arg(tag, QString::fromLatin1(valorUnitario), QString::fromLatin1(depoisSituacao),
             QString::fromLatin1(depoisAliquota));
}

// A member's item query: its columns, its unit value, its classification.
QString sqlItensDe(const LayoutNotaEntrada& layout) {
    // With the classification taken through the product, its code takes the place of the layout's
    // own colunasItem, which are then not read.
    QString sql = sqlItens(layout.tag, layout.classificacaoPeloProduto ? ", C.CODIGO_CLASSIFICACAO" : layout.colunasItem,
                           "", layout.colunaValorUnitario);
    // These replacements look for the exact table name and join text of kSqlItens. If that text
    // changes, even in its blanks, nothing matches, no error is raised here, and the
    // classification goes on being the material's. Both joins are outer ones, so an item without a
    // product still prints.
    if (layout.classificacaoPeloProduto)
        sql.replace(QStringLiteral("ZELTA_FIS.CLASSIFICACAO_FISCAL C"),
                    QStringLiteral("ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL C"))
            .replace(QStringLiteral("AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL"),
                     QStringLiteral("AND P.CODIGO_MATERIAL(+) = M.CODIGO_MATERIAL\n"
                                    "   AND C.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL"));
    return sql;
}

// Holds the query by reference and reads the row it stands on at each call, so the query must stay
// alive and open as long as the returned function is used.
FonteDados dadosDe(db::Query& q) {
    return [&q](const QString& coluna) { return q.fieldByName(coluna).value(); };
}

// M3: the set-up dialog only at the first print through this component.
// Answers false when the clerk refused it (the kit then dropped the job).
bool ConfiguraNaPrimeira(print::RDprint& impressora) {
    if (impressora.Tag != 0) return true;
    // Set before the dialog opens, so a refusal counts as the first time too: while Tag stays
    // non-zero, later prints through this component go out without asking.
    impressora.Tag = 1;
    return impressora.Setup();
}

} // namespace

// Gives other units the same text this one prints from. Whoever opens it must bind
// SEQUENCIAL_NOTA_ENTRADA and, for ClienteDaNota, also CODIGO_CLIENTE and TRANSPORTADORA.
QString SqlNotaEntrada(const QString& tag, FornecedorNota fornecedor) { return sqlNota(tag, fornecedor); }

// Uses the same mask and width of 10 as the amount in the instalment slots, so a value written
// through here lines up with those: a masked text of eight characters gets two blanks before it.
QString ValorF2Alinhado(const QVariant& valor) {
    return AlinhaDireita(Picture(QStringLiteral("###,###,##0.00"), valor), 10);
}

// Sets the mark without touching NUMERO_NOTA, in a transaction of its own. The 'I' stored here is
// what NumeroNaImpressao looks for, so an invoice marked this way gets no new number at a later
// print. An exception in the update leaves before the commit.
void MarcaNotaEntradaImpressa(double nota) {
    db::Database* base = db::Database::find(DataBaseName());
    // Checked here because the transaction below dereferences the pointer; the message names the
    // database that was looked for.
    if (!base)
        throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(DataBaseName()));
    db::Transaction transacao(*base);
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I'"),
                      QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")});
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota);
    q.execSql();
    transacao.commit();
}

namespace {

// The company's next incoming-invoice number: series B (the especie and serie
// of its parameters) when it controls its own numbering, else series A
// (especie "NF"); returned invoices (origem "D") aside. No parameters row: no
// row at all.
const char* const kSqlProximoNumero = R"(SELECT /*PRG #7591*/ DECODE(P.CONTROLA_NUMERACAO_NOTA, 1,
       (SELECT NVL(MAX(N.NUMERO_NOTA), 0) + 1 FROM ZELTA_MAT.NOTA_ENTRADA N
         WHERE N.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND N.ESPECIE = P.ESPECIE AND N.SERIE = P.SERIE
           AND NVL(N.ORIGEM, ' ') <> 'D'),
       (SELECT NVL(MAX(N.NUMERO_NOTA), 0) + 1 FROM ZELTA_MAT.NOTA_ENTRADA N
         WHERE N.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND N.ESPECIE = 'NF' AND NVL(N.ORIGEM, ' ') <> 'D')) nota_entrada,
       SYSDATE data
  FROM ZELTA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :empresa)";

} // namespace

// Both the reservation and the storing describe the invoice through this one function, so label,
// table, key and the watched USO_INTERNO stay the same in the two steps. The 'f' format without
// decimals keeps a large key from showing with an exponent in the label.
NotaLida NotaEntradaLida(const db::DataSet& q, double nota) {
    return NotaLidaDe(QStringLiteral("A nota de entrada (sequencial %1)").arg(nota, 0, 'f', 0),
                      QStringLiteral("ZELTA_MAT.NOTA_ENTRADA"), QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota, q,
                      {"USO_INTERNO"});
}

namespace {

// Number at the first print: reserves the company's next number, or refuses a
// company without its parameters row before anything prints.
std::optional<double> NumeroNaImpressao(NumeracaoImpressao& numeracao, const db::Query& notaEntrada) {
    // An invoice already marked keeps the number it has: the empty answer makes ImprimeNotaEntrada
    // print the stored number and later set the mark alone.
    if (notaEntrada.fieldByName("USO_INTERNO").asString().trimmed() == QLatin1String("I")) return std::nullopt;
    const int empresa = int(notaEntrada.fieldByName("CODIGO_EMPRESA").asInteger());
    const double sequencial = notaEntrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    const NotaLida lida = NotaEntradaLida(notaEntrada, sequencial);
    const double numero = numeracao.reserva(QStringLiteral("ZELTA_MAT.NOTA_ENTRADA"), empresa, lida, [empresa] {
        // The highest number stored plus one: 457 gives 458, and a company without invoices in its
        // series starts at 1. A null can thus only come from a missing parameters row, and -1
        // stands for that case.
        const QVariant proximo = db::Query::scalar(QString::fromLatin1(kSqlProximoNumero),
                                                   {{QStringLiteral("empresa"), empresa}}, QVariant(), DataBaseName());
        return proximo.isNull() ? -1.0 : proximo.toDouble();
    });
    if (numero < 0) {
        // Released before the message, so that the numbering is not held while the box waits for
        // the clerk. The abort then leaves the function; without it the -1 would go back as a
        // number to print.
        numeracao.libera();
        ui::Dialogs::messageDlg(MensagemSemParametrosNumeracao(empresa), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    return numero;
}

// M4 with the number at the first print: the number and the mark in one unit.
void MarcaComNumero(NumeracaoImpressao& numeracao, const db::DataSet& notaEntrada, double nota, double numero) {
    // The update runs as a callback inside grava and commits nothing itself, unlike
    // MarcaNotaEntradaImpressa. One statement sets both columns, so the row cannot carry the mark
    // without its number.
    numeracao.grava(NotaEntradaLida(notaEntrada, nota), [&] {
        db::Query q(DataBaseName());
        q.sql().setLines({QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I', NUMERO_NOTA = :NUMERO"),
                          QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")});
        q.paramByName(QStringLiteral("NUMERO")).setValue(numero);
        q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota);
        q.execSql();
    });
}

// The instalments as the form's entries read them: title, due date and value
// as the query gives them, and an entry's whole text for forms that run them on.
LinhasLayout LinhasParcelas(db::Query& parcelas, const LayoutNotaEntrada::ParcelasEmLinha& p) {
    const QString separador = QString::fromLatin1(p.separador);
    LinhasLayout linhas;
    // Rewinds first, so the result does not depend on where the cursor stood. An invoice without
    // titles gives an empty list.
    for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
        const QString titulo = parcelas.fieldByName("NUMERO_TITULO").asString();
        const QString vencimento = parcelas.fieldByName("DATA_VENCIMENTO").asString();
        const QVariant valor = parcelas.fieldByName("VALOR").value();
        // VALOR stays raw for the slot's own mask, while ENTRADA already holds the masked amount,
        // with the separator between title and date and again between date and amount.
        linhas.push_back({{QStringLiteral("NUMERO_TITULO"), titulo},
                          {QStringLiteral("DATA_VENCIMENTO"), vencimento},
                          {QStringLiteral("VALOR"), valor},
                          {QStringLiteral("ENTRADA"), titulo + separador + vencimento + separador +
                                                          Picture(QStringLiteral("###,###,##0.00"), valor)}});
    }
    return linhas;
}

// The observation's pieces on their fixed lines (see ObservacaoFixa): piece k
// as column OBSERVACAO_FIXA_k.
QVariant PecaObservacaoFixa(const LayoutNotaEntrada::ObservacaoFixa& o, const QString& observacoes, int k) {
    // Pieces count from 0 and start at k times the width: with a width of 60, piece 2 takes
    // characters 120 to 179. A piece that begins past the end of the text is empty, and text
    // beyond the last piece is not printed.
    const QString texto = o.juntaLinhas ? TextoEmUmaLinha(observacoes) : observacoes;
    QString peca = texto.mid(k * o.largura, o.largura);
    if (k + 1 == o.pecas) {
        // The last piece without blanks or control characters at either end.
        qsizetype i = 0, f = peca.size();
        while (i < f && peca[i].unicode() <= 32) ++i;
        while (f > i && peca[f - 1].unicode() <= 32) --f;
        // A piece of blanks alone ends with both indexes equal and becomes empty. Control
        // characters go as well, while a no-break space (code 160) stays; QString::trimmed would
        // treat both differently.
        peca = peca.mid(i, f - i);
    }
    return peca;
}

// Three spots must agree on this prefix followed by the piece's number: the places built in
// LugaresNotaEntrada, the "nota" source that cuts it off again, and the column list handed to the
// verification.
const QString kPecaObservacaoFixa = QStringLiteral("OBSERVACAO_FIXA_");

// The member's places that depend on its numbers rather than on its tables:
// instalment slots (moved down under the amount in words), the amount in
// words, the fixed observation lines and the observation's own lines.
struct LugaresNotaEntrada {
    // The object owns the places that ImprimeNotaEntrada puts into its description. The slot spans
    // there point into these vectors, so the object must outlive the printing and must not change
    // after the spans are taken.
    std::vector<std::vector<Posicao>> vagas;
    std::vector<Posicao> extenso;
    std::vector<Posicao> observacaoFixa;
    std::vector<Posicao> entrada;
    std::vector<Posicao> linhaObservacao;

    LugaresNotaEntrada(const LayoutNotaEntrada& layout, int linhasExtenso) {
        // Words that take three lines push the instalments down two rows; one line, or none,
        // leaves them in place. This applies only to forms that set parcelasNaUltima.
        const int desce = layout.extenso.parcelasNaUltima ? std::max(0, linhasExtenso - 1) : 0;
        const Passo f2 = mascara("###,###,##0.00");
        for (const LayoutNotaEntrada::Parcela& p : layout.parcelas)
            vagas.push_back({{p.linha + desce, p.colunaTitulo, QStringLiteral("NUMERO_TITULO")},
                             {p.linha + desce, p.colunaVencimento, QStringLiteral("DATA_VENCIMENTO")},
                             {p.linha + desce, p.colunaValor, QStringLiteral("VALOR"), {f2, alinhaDireita(10)}}});
        // The row is 0 because the block that uses the map brings the starting row; the same goes
        // for the run-on entry and the observation's lines below.
        extenso = {{0, layout.extenso.coluna, QStringLiteral("TEXTO"), {}, {}, {}, true}};
        const auto& o = layout.observacaoFixa;
        // Piece k goes k rows below the first. A form without fixed lines has linha 0, and the
        // list then stays empty whatever pecas says.
        for (int k = 0; o.linha > 0 && k < o.pecas; ++k)
            observacaoFixa.push_back({o.linha + k, o.coluna, kPecaObservacaoFixa + QString::number(k)});
        entrada = {{0, 0, QStringLiteral("ENTRADA"), {}, {}, {}, true}};
        linhaObservacao = {{0, layout.colunaObservacaoEmLinhas, QStringLiteral("TEXTO"), {}, {}, {}, true}};
    }
};

// One row for each text under the column TEXTO, the name that the places for the amount in words
// and for the observation's lines read. An empty list gives no rows.
LinhasLayout LinhasDeTexto(const QStringList& textos) {
    LinhasLayout linhas;
    for (const QString& t : textos) linhas.push_back({{QStringLiteral("TEXTO"), t}});
    return linhas;
}

} // namespace

QString MensagemSemParametrosNumeracao(int empresa) {
    return QStringLiteral("A empresa %1 não possui parâmetros (ZELTA_VEN.PARAMETROS): a nota de entrada não pode ser "
                          "numerada para impressão.")
        .arg(empresa);
}

// The sources handed over are functions over this function's locals, asked for by name during
// ImprimeDescricao, so their order here is not the printing order and the locals they capture must
// live until it returns. An invoice that is not found leaves without printing or marking.
void ImprimeNotaEntrada(const LayoutNotaEntrada& layout, QObject* owner, print::RDprint* impressora, double nota) {
    if (!impressora)
        throw Exception(QStringLiteral("Impressora não informada."));
    db::Query notaEntrada(DataBaseName(), QStringLiteral("Q_NotaEntrada"));
    // The two extra binds exist only in this variant's query, hence the separate open. Where the
    // owner window's row gives a null customer or carrier, the query's NVL falls back to the
    // invoice's own.
    if (layout.fornecedor == FornecedorNota::ClienteDaNota) {
        const PartesDaLinha partes = PartesDaLinhaDoDono(owner, nota);
        notaEntrada.open(sqlNota(layout.tag, layout.fornecedor), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota},
                                                                  {QStringLiteral("CODIGO_CLIENTE"), partes.codigoCliente},
                                                                  {QStringLiteral("TRANSPORTADORA"), partes.transportadora}});
    } else {
        notaEntrada.open(sqlNota(layout.tag, layout.fornecedor), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    }
    db::Query parcelas(DataBaseName(), QStringLiteral("Q_Parcelas"));
    parcelas.open(QString::fromLatin1(kSqlParcelas), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    NumeracaoImpressao numeracao(DataBaseName());
    std::optional<double> numero;
    // Reserved before the page is set and the job opened, so a company that cannot be numbered
    // stops with no job begun. Without an invoice row there is no company to number for. The value
    // stays empty for forms that do not number and for invoices already marked.
    if (layout.numeraNaImpressao && !notaEntrada.eof()) numero = NumeroNaImpressao(numeracao, notaEntrada);

    // A copy, because the layout is shared and constant while the grid may have to grow for this
    // print.
    PaginaLayout pagina = layout.pagina;
    // With 80 columns declared and 90 needed, the grid becomes 90 + 13 = 103; when 80 is enough it
    // stays 80. The places are measured with the printer's default size if the form names no font.
    pagina.colunas = ColunasNecessarias(pagina.colunas, {layout.cabecalho, layout.item, layout.itemSegundaLista},
                                        pagina.fonte.value_or(impressora->FonteTamanhoPadrao));
    // A form whose places pass its declared grid still gets its values whole:
    // room for a date or an amount after the furthest place.
    if (pagina.colunas > layout.pagina.colunas) pagina.colunas += 13;
    AplicaPagina(*impressora, pagina);
    // Only ever switched on here: a form that does not ask for the preview leaves the printer's
    // present setting as it is.
    if (layout.preview) impressora->OpcoesPreview.Preview = true;
    TrabalhoImpressao trabalho(*impressora);
    // Unlike ConfiguraNaPrimeira at the end, this dialog does not depend on Tag, so such a form
    // asks at each print.
    if (layout.setupAposAbrir && !impressora->Setup())
        return; // refused: the kit dropped the job; nothing printed, nothing marked
    if (notaEntrada.eof())
        return; // no such invoice: nothing printed, nothing marked, the job discarded

    DadosLayout dados;
    const FonteDados daNota = dadosDe(notaEntrada);
    // The number printed is the one the first print gives, when it gives one.
    const FonteDados campos = [&daNota, &numero](const QString& coluna) {
        return numero && coluna == QLatin1String("NOTA_ENTRADA") ? QVariant(*numero) : daNota(coluna);
    };
    // F10: the words of the invoice total, one piece a line.
    const QStringList extenso = layout.extenso.largura > 0
                                    ? ValorPorExtenso(db::values::toDecimal(campos(QStringLiteral("VALOR_TOTAL"))),
                                                      layout.extenso.largura, layout.extenso.maximo)
                                    : QStringList();
    // The words must be split first, since the number of their lines decides how far the
    // instalment slots move down.
    const LugaresNotaEntrada lugares(layout, int(extenso.size()));
    const auto& emLinha = layout.parcelasEmLinha;
    const QString observacoes = campos(QStringLiteral("OBSERVACOES")).toString();

    using B = BlocoLayout;
    DescricaoLayout descricao;
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.continua = false;
    // The band counts from the row before its first item: items that begin on row 20 give 19 here.
    banda.area.linhaInicial = layout.linhaItens - 1;
    banda.tipos = {{QString(), layout.item}};
    descricao.banda = banda;
    // Views of the slots held by lugares, one for each instalment place; nothing is copied.
    std::vector<std::span<const Posicao>> vagas(lugares.vagas.begin(), lugares.vagas.end());
    // In the conditions "!" negates and "+" joins two that must both hold. The three instalment
    // blocks therefore exclude each other: fixed slots, entries flowing within a width limit, or a
    // plain list. That matters because the "parcelas" source closes its query when read and cannot
    // serve a second block.
    descricao.antesDaBanda = {
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("extenso"),
         .linha = layout.extenso.linha - 1,
         .mapa = lugares.extenso,
         .quando = QStringLiteral("extenso")},
        // M1: the slots in order; rows past the last slot are read and not printed.
        {.tipo = B::Vagas,
         .fonte = QStringLiteral("parcelas"),
         .quando = QStringLiteral("!parcelasEmLinha"),
         .vagas = vagas},
        {.tipo = B::Fluxo,
         .fonte = QStringLiteral("parcelas"),
         .linha = emLinha.linha,
         .coluna = emLinha.coluna,
         .mapa = lugares.entrada,
         .passo = emLinha.passo,
         .largura = emLinha.limite,
         .quando = QStringLiteral("parcelasEmLinha+parcelasComLimite")},
        {.tipo = B::Lista,
         .fonte = QStringLiteral("parcelas"),
         .campo = QStringLiteral("ENTRADA"),
         .linha = emLinha.linha,
         .coluna = emLinha.coluna,
         .quando = QStringLiteral("parcelasEmLinha+!parcelasComLimite")},
    };
    // The observation may take up to three parts, all with the same width and column.
    const std::vector<ParteObservacao> partes(3, ParteObservacao{layout.larguraObservacao, layout.colunaObservacao});
    // What goes with the items once the band is described. The parts and the fixed lines of the
    // observation cannot both print, as the first asks for observacaoFixa.linha to be 0 and the
    // second for it to be above 0. The capacity block carries the message for an invoice with more
    // items than the form holds.
    descricao.blocos = {
        {.tipo = B::Partes,
         .fonte = QStringLiteral("observacao"),
         .campo = QStringLiteral("OBSERVACOES"),
         .deslocamento = layout.linhasAntesObservacao,
         .partes = partes,
         .quando = QStringLiteral("observacao")},
        {.tipo = B::Capacidade, .texto = kMensagemItensExcedidos, .maximo = layout.capacidade},
        // The observation's lines, whole, from the line after the last item.
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("linhasObservacao"),
         .mapa = lugares.linhaObservacao,
         .quando = QStringLiteral("observacaoEmLinhas")},
        {.tipo = B::Mapa,
         .fonte = QStringLiteral("nota"),
         .linha = layout.observacaoFixa.linha,
         .mapa = lugares.observacaoFixa,
         .quando = QStringLiteral("observacaoFixa")},
        {.tipo = B::Mapa, .fonte = QStringLiteral("nota"), .mapa = layout.cabecalho},
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("itens"),
         .linha = layout.linhaSegundaLista - 1,
         .mapa = layout.itemSegundaLista,
         .quando = QStringLiteral("segundaLista")},
    };

    // The fixed pieces are not columns of the query, so they are caught before the row is asked:
    // OBSERVACAO_FIXA_2 becomes piece 2. Any other name is read from the invoice.
    dados.campos.insert(QStringLiteral("nota"), [&](const QString& coluna) -> QVariant {
        if (coluna.startsWith(kPecaObservacaoFixa))
            return PecaObservacaoFixa(layout.observacaoFixa, observacoes,
                                      coluna.mid(kPecaObservacaoFixa.size()).toInt());
        return campos(coluna);
    });
    // Declared outside its source because the band and the second list may both ask for the items:
    // the first request opens the query, and a later one finds it active and only rewinds it.
    db::Query itens(DataBaseName(), QStringLiteral("Q_Itens"));
    dados.linhas.insert(QStringLiteral("itens"), [&] {
        if (!itens.active())
            itens.open(sqlItensDe(layout), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
        itens.first();
        return LinhasDoConjunto(itens);
    });
    dados.linhas.insert(QStringLiteral("observacao"), [&] {
        return LinhasLayout{{{QStringLiteral("OBSERVACOES"), TextoEmUmaLinha(observacoes)}}};
    });
    dados.linhas.insert(QStringLiteral("extenso"), [&extenso] { return LinhasDeTexto(extenso); });
    dados.linhas.insert(QStringLiteral("parcelas"), [&] {
        LinhasLayout linhas = LinhasParcelas(parcelas, emLinha);
        // The rows already hold their own values, so the query can be closed before they are
        // printed.
        parcelas.close();
        return linhas;
    });
    dados.linhas.insert(QStringLiteral("linhasObservacao"), [&observacoes] {
        // An empty observation gives no rows at all, rather than one blank line after the items.
        return observacoes.isEmpty() ? LinhasLayout() : LinhasDeTexto(LinhasQuebradas(observacoes));
    });
    // Gives way to the fixed lines: a form that sets both a width and observacaoFixa prints only
    // the latter.
    dados.condicoes.insert(QStringLiteral("observacao"),
                           [&layout] { return layout.larguraObservacao > 0 && layout.observacaoFixa.linha == 0; });
    dados.condicoes.insert(QStringLiteral("segundaLista"), [&layout] { return layout.linhaSegundaLista > 0; });
    dados.condicoes.insert(QStringLiteral("extenso"), [&layout] { return layout.extenso.largura > 0; });
    dados.condicoes.insert(QStringLiteral("parcelasEmLinha"), [&emLinha] { return emLinha.linha > 0; });
    dados.condicoes.insert(QStringLiteral("parcelasComLimite"), [&emLinha] { return emLinha.limite > 0; });
    dados.condicoes.insert(QStringLiteral("observacaoFixa"), [&layout] { return layout.observacaoFixa.linha > 0; });
    dados.condicoes.insert(QStringLiteral("observacaoEmLinhas"),
                           [&layout] { return layout.colunaObservacaoEmLinhas > 0; });
    // Asks the database when the condition is evaluated, not when it is registered. A company
    // without a parameters row gives an invalid value, which reads as 0 and so as false.
    dados.condicoes.insert(kCondicaoTipoNota, [&campos] {
        const QVariant tipo = db::Query::scalar(
            QStringLiteral("SELECT IMPRIME_TIPO_NOTA FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            {{QStringLiteral("CODIGO_EMPRESA"), campos(QStringLiteral("CODIGO_EMPRESA")).toDouble()}}, QVariant(),
            DataBaseName());
        return tipo.toInt() == 2 || tipo.toInt() == 3;
    });
    // The names come from the same query text that was opened, so a column added there is known
    // here too. The fixed pieces are added by hand, since no query yields them.
    QStringList colunasNota = ColunasDaConsulta(sqlNota(layout.tag, layout.fornecedor));
    for (int k = 0; k < layout.observacaoFixa.pecas; ++k) colunasNota.append(kPecaObservacaoFixa + QString::number(k));
    // The columns each source can give, for the check below. A source that gains a column outside
    // its query needs it listed here as well.
    descricao.colunas = {
        {QStringLiteral("nota"), colunasNota},
        {QStringLiteral("itens"), ColunasDaConsulta(sqlItensDe(layout))},
        {QStringLiteral("parcelas"),
         {QStringLiteral("NUMERO_TITULO"), QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("VALOR"),
          QStringLiteral("ENTRADA")}},
        {QStringLiteral("observacao"), {QStringLiteral("OBSERVACOES")}},
        {QStringLiteral("extenso"), {QStringLiteral("TEXTO")}},
        {QStringLiteral("linhasObservacao"), {QStringLiteral("TEXTO")}},
    };
    // Comes before the first output, so a description that fails the check prints nothing and
    // marks nothing.
    VerificaDescricao(QStringLiteral("U_LayoutNotaEntrada"), descricao);
    ImprimeDescricao(*impressora, descricao, dados);

    impressora->Novapagina();
    if (!ConfiguraNaPrimeira(*impressora))
        return; // refused: the kit dropped the job; an unprinted invoice is not marked
    // Closed before the mark is stored: if sending raises an error, the invoice stays unmarked and
    // the next attempt is again its first print, with a number to be given anew.
    trabalho.fechar();
    // The number is present only when this print reserved one. Otherwise the mark alone is written
    // and NUMERO_NOTA keeps its value.
    if (numero)
        MarcaComNumero(numeracao, notaEntrada, nota, *numero);
    else
        MarcaNotaEntradaImpressa(nota);
}

namespace {

const char* const kSqlEmpresa =
    "select %1codigo_empresa from zelta_mat.nota_entrada where sequencial_nota_entrada = :nota_entrada";

// The tag gets a blank of its own because %1 touches the column name in the query; without a tag
// nothing is inserted. An invoice that does not exist answers 0 and raises no error.
double EmpresaNotaEntrada(const QString& tag, double nota) {
    db::Query q(DataBaseName());
    q.open(QString::fromLatin1(kSqlEmpresa).arg(tag.isEmpty() ? QString() : tag + u' '),
           {{QStringLiteral("nota_entrada"), nota}});
    return q.eof() ? 0.0 : q.fieldByName("codigo_empresa").asFloat();
}

} // namespace

// Hands the invoice to the layout listed for its company. A normal return means that no entry
// matched, and the caller goes on to print the invoice itself.
void RepassaNotaEntradaPorEmpresa(std::span<const RepasseNotaEntrada> repasses, const QString& tag,
                                  LeituraEmpresa leitura, QObject* owner, print::RDprint* impressora, double nota) {
    double empresa = 0;
    if (leitura == LeituraEmpresa::Direta) {
        empresa = EmpresaNotaEntrada(tag, nota);
    } else {
        // Only a database error is turned into a message, leaving the company at 0; with a direct
        // reading the same error goes up to the caller. An invoice not found raises nothing, so it
        // shows no message in either case.
        try {
            empresa = EmpresaNotaEntrada(tag, nota);
        } catch (const db::DatabaseError&) {
            // The member prints the invoice itself, as company 0.
            ui::Dialogs::messageBox(kNotaEntradaNaoEncontrada, kCaptionAdvertenciaNotaEntrada,
                                    ui::MB_OK | ui::MB_ICONWARNING);
        }
    }
    for (const RepasseNotaEntrada& r : repasses)
        if (empresa == r.empresa) {
            r.layout(owner, impressora, nota);
            // Leaves through the abort so that the caller does not print the same invoice again
            // after the other layout. It also ends the search, so only the first matching entry
            // runs.
            zelta::abort();
        }
}

// Prints with the customer as the other party and gives no number. An invoice that is not found is
// not a return here as it is in ImprimeNotaEntrada: the body is skipped, the job still goes
// through the dialog and is closed, and nothing is marked.
void ImprimeNotaEntradaContinua(const LayoutNotaEntradaContinua& layout, QObject*, print::RDprint* impressora,
                                double nota) {
    if (!impressora)
        throw Exception(QStringLiteral("Impressora não informada."));
    db::Query notaEntrada(DataBaseName(), QStringLiteral("Q_NotaEntrada"));
    notaEntrada.open(sqlNota(layout.tag, FornecedorNota::Cliente), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    PaginaLayout pagina = layout.pagina;
    pagina.colunas = ColunasNecessarias(pagina.colunas, {layout.cabecalho, layout.item, layout.ultimaPagina},
                                        pagina.fonte.value_or(impressora->FonteTamanhoPadrao));
    AplicaPagina(*impressora, pagina);
    TrabalhoImpressao trabalho(*impressora);
    print::RDprint& r = *impressora;
    const FonteDados campos = dadosDe(notaEntrada);
    // The observation's pieces of 130 are rows of the area after the items:
    // the last item keeps them with it on its page.
    const std::vector<Posicao> pecaObservacao = {
        {0, layout.colunaObservacao, QStringLiteral("PECA_OBSERVACAO"), {}, {}, {}, true}};
    DescricaoLayout descricao;
    descricao.cabecalho = {{QStringLiteral("nota"), layout.cabecalho}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.linhasContadas = true;
    // Set on the last item alone: the number of observation rows that follow it and must stay on
    // its page.
    banda.colunaSeguintes = QStringLiteral("SEGUINTES");
    // The item column summed for the amount carried from page to page. Rows holding a piece of the
    // observation have no such value.
    banda.colunaTotal = QStringLiteral("VALOR_TOTAL");
    banda.area.R = layout.capacidade;
    banda.area.linhaInicial = layout.linhaCabecalho;
    banda.area.colunaSaida = layout.colunaTransporte;
    // Both texts have the same length, trailing blanks included, so the carried amount begins in
    // the same column at the foot of one page and the head of the next.
    banda.area.textoSaida = QStringLiteral("A TRANSPORTAR....           ");
    banda.area.textoEntrada = QStringLiteral("DE TRANSPORTE....           ");
    banda.area.mascaraSaida = QStringLiteral("##,###,##0.00");
    // Two kinds of rows share the band: those with a PECA_OBSERVACAO column take the observation's
    // place, the others the item's places.
    banda.tipos = {{QStringLiteral("PECA_OBSERVACAO"), pecaObservacao}, {QString(), layout.item}};
    // A page that continues gets the places of anulados at its foot; the closing places of
    // ultimaPagina come from the block after the band.
    banda.rodapeContinuacao = {QStringLiteral("nota"), layout.anulados};
    descricao.banda = banda;
    descricao.blocos = {{.tipo = BlocoLayout::Mapa, .fonte = QStringLiteral("nota"), .mapa = layout.ultimaPagina}};
    // The analytic count puts the number of items on each row without grouping them. The unit
    // value keeps its default column, as no other is passed.
    const QString sqlDosItens = sqlItens(layout.tag, "", ",\n       COUNT(1) OVER() QTD_ITENS");
    descricao.colunas = {
        {QStringLiteral("nota"), ColunasDaConsulta(sqlNota(layout.tag, FornecedorNota::Cliente))},
        {QStringLiteral("itens"), ColunasDaConsulta(sqlDosItens, {"SEGUINTES", "PECA_OBSERVACAO"})},
    };
    DadosLayout dados;
    dados.campos.insert(QStringLiteral("nota"), campos);
    dados.linhas.insert(QStringLiteral("itens"), [&] {
        db::Query itens(DataBaseName(), QStringLiteral("Q_Itens"));
        itens.open(sqlDosItens, {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
        LinhasLayout linhas = LinhasDoConjunto(itens);
        // An invoice without items prints no observation either, since the pieces hang on the last
        // item; back() below also needs at least one row.
        if (linhas.empty()) return linhas;
        const QString observacao = TextoEmUmaLinha(campos(QStringLiteral("OBSERVACOES")).toString());
        // Rounds up to whole pieces: 300 characters give (300 + 129) / 130 = 3, exactly 130 give
        // 1, and an empty text gives 0. Changing the width means changing 129, 130 and the cuts in
        // the loop below together.
        linhas.back().insert(QStringLiteral("SEGUINTES"), int((observacao.size() + 129) / 130));
        // A text of 300 characters gives rows of 130, 130 and 40. The loop ends once the rest is
        // blank, so no empty row is added.
        for (QString resto = observacao; !resto.trimmed().isEmpty(); resto.remove(0, 130))
            linhas.push_back({{QStringLiteral("PECA_OBSERVACAO"), resto.left(130)}});
        return linhas;
    });
    VerificaDescricao(QStringLiteral("U_LayoutNotaEntrada"), descricao);
    auto corpo = [&] { ImprimeDescricao(r, descricao, dados); };
    // Taken once before printing, as it decides both whether the body runs and whether the invoice
    // is marked at the end.
    const bool temNota = !notaEntrada.eof();
    try {
        if (temNota) corpo();
    } catch (...) {
        // The pages made so far still go out; the error goes on to the caller.
        if (ConfiguraNaPrimeira(r)) trabalho.fechar();
        // Passes on the same exception and skips the mark below, so an invoice whose printing
        // broke off counts as unprinted even though some pages went out.
        throw;
    }
    if (!ConfiguraNaPrimeira(r))
        return; // refused: the kit dropped the job; an unprinted invoice is not marked
    trabalho.fechar();
    // This form reserves no number, so the plain mark is enough and NUMERO_NOTA stays as it was.
    if (temNota) MarcaNotaEntradaImpressa(nota);
}

} // namespace zelta::layouts
