// The Vitamor firm's stand-alone form on the frame's run and carry step.
#include "layouts/standalone/U_ImpressaoNotaAvulsaVitamor.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/ItensTransportados.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelVitamor.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/core/Decimal.h"
#include "platform/db/Values.h"

#include <memory>

namespace zelta::layouts {

namespace {

using print::comp17;
inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
#define AST(n) S("\"" n "\"")

// Rows 2 to 14, on every page ("primeira": the first page's shorter nature).
const Posicao kCabecalhoProprio[] = {
    {2, 90, S("\"X\"")},
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}, {}, S("primeira")},
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(30)}, {}, S("!primeira")},
};
// Joins this form's own entries with the family's header map, in which two columns are renamed.
// NUMERO_VITAMOR and HORA_ESTACAO are not query columns; the field source set up in imprimeNota
// computes them.
const std::vector<Posicao> kCabecalho = MapasJuntos(
    {kCabecalhoProprio, MapaDaFamilia(vitamor::kCabecalho, {{"NUMERO", "NUMERO_VITAMOR"}, {"HORA", "HORA_ESTACAO"}})});

// The two rate entries share a column and have opposite conditions, so one of them applies to each
// item: a rate that is present, zero included, takes the mask 0%, a null one takes ##%.
const Posicao kItemProprio[] = {
    {0, 115, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(14)}, {}, {}, true},
    {0, 132, S("ALIQUOTA_ICMS"), {mascara("0%"), alinhaDireita(5)}, {}, S("aliquota"), true},
    {0, 132, S("ALIQUOTA_ICMS"), {mascara("##%"), alinhaDireita(5)}, {}, S("!aliquota"), true},
};
const std::vector<Posicao> kItem = MapasJuntos({vitamor::kItem, vitamor::kQuantidadeValor, kItemProprio});

// Same row and column as the number in kTotaisProprios, so the invoice number stands in the same
// place on a page that is carried over and on the last one.
const Posicao kNumeroAnulado[] = {{63, 124, S("NUMERO_VITAMOR")}};
const std::vector<Posicao> kAnulados = MapasJuntos({vitamor::kQuadrosAnulados, kNumeroAnulado});

const Posicao kTotaisProprios[] = {
    {44, 91, S("VALOR_IPI"), {Dinheiro, alinhaDireita(12)}},
    {51, 4, S("QUANTIDADE_VOLUMES")},
    {63, 124, S("NUMERO_VITAMOR")},
};
// The family's carrier document column is mapped to CGC_TRANSPORTADORA, the name under which
// sqlNotas selects it.
const std::vector<Posicao> kTotais =
    MapasJuntos({MapaDaFamilia(vitamor::kTotais, {{"DOCUMENTO_TRANSPORTADORA", "CGC_TRANSPORTADORA"}}), kTotaisProprios});

#undef AST

// The client from the client register, the carrier optional, any origin.
QString sqlNotas() {
    // For a customer whose UF is 'EX' the tax number, state registration, phone, postal code and
    // UF come back empty, while name and address remain. TIPO_FRETE becomes 1 for 'C' and 2 for
    // anything else, null included. The join to CATEGORIA_PEDIDO is an inner one, so an invoice
    // without a category is not returned.
    return S(R"(SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.DATA_SAIDA,
       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES,
       NOTA_SAIDA.DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.OBSERVACOES_CORPO,
       NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES,
       NOTA_SAIDA.MARCA, DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE, NOTA_SAIDA.PESO_BRUTO,
       NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.VALOR_IPI, NOTA_SAIDA.PLACA_VEICULO, NOTA_SAIDA.CODIGO_EMPRESA,
       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE,
       CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.TIPO_PESSOA, CLIENTE.SUFRAMA,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) CGC_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.FONE) FONE_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE,
       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,
       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN '' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,
       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,
       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,
       ZELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,
       ZELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,
       ZELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,
       ZELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,
       ZELTA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI,
       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA
  FROM ZELTA_MAT.NOTA_SAIDA, ZELTA_FIN.CLIENTE, ZELTA_VEN.TRANSPORTADORA, ZELTA_VEN.CATEGORIA_PEDIDO,
       ZELTA_FIN.TIPO_CLIENTE
 WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA 
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE 
   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO 
   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) 
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0))");
}

// The invoice's items of every kind and its tax-group notes in one list,
// the notes (without a product) after the items.
QString sqlItens() {
    // Both halves must list the same 13 columns in the same order, as UNION ALL matches them by
    // position and takes the names from the first. A note has id 0, which ehNota tests, and a null
    // product code, which Oracle sorts after the items that have one. As the note's other columns
    // are constants, DISTINCT leaves each observation text once. The text from SqlOrigemNotasGrupo
    // completes the second SELECT and has to supply ITEM_GRUPO_ICMS.
    return S(R"( SELECT V.* FROM ( 
 SELECT NULL OBSERVACAO, 
        I.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO, I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA,
        I.QUANTIDADE, I.VALOR_UNITARIO, I.DESCRICAO NOME_PRODUTO, I.ICMS ALIQUOTA_ICMS, I.IPI ALIQUOTA_IPI,
        I.IPI_VALOR VALOR_IPI, I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, C.CODIGO_CLASSIFICACAO, I.CODIGO_PRODUTO
   FROM ZELTA_MAT.ITEM_NOTA_SERVICO I, ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL C 
  WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
    AND P.CODIGO_PRODUTO (+) = I.CODIGO_PRODUTO
    AND C.ID_CLASSIFICACAO_FISCAL (+) = P.ID_CLASSIFICACAO_FISCAL
 UNION ALL
 SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO, 
        0 ID_ITEM_SAIDA_PRODUTO, NULL, NULL, 0, 0, NULL, NULL, NULL, 0, 0, NULL, NULL
)") + SqlOrigemNotasGrupo() +
           S(R"(
 ) V ORDER BY V.CODIGO_PRODUTO )");
}

// The due dates in date order (their text would put 05/02 before 20/01).
QString sqlVencimentos() {
    // The setting impressao_vencimento_fat picks the original due date for 'O' and the current one
    // otherwise. The choice is made twice, as text in the session's date format for printing and
    // as a date for sorting, and the two must stay alike. CONFIG_ZELTA is joined without a
    // condition, so the query relies on its having a single row; a second would repeat every
    // title.
    return S(R"(SELECT V.* FROM (
 SELECT COUNT(N.SEQUENCIAL_NOTA_SAIDA) OVER() TOTAL_TITULOS,
        T.NUMERO_TITULO, T.VALOR VALOR_PARCELA,
        decode(C.impressao_vencimento_fat, 'O', TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL), TO_CHAR(T.DATA_VENCIMENTO)) VENCIMENTO,
        decode(C.impressao_vencimento_fat, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_ORDEM
   FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R,
        ZELTA.CONFIG_ZELTA C
  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
    AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
    AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
) V
ORDER BY V.DATA_ORDEM, V.NUMERO_TITULO)");
}

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The number as plain digits, its last six when longer.
QString NumeroVitamor(double numero) {
    // For example 1234567 gives 234567 and 1000042 gives 000042, zeros kept, while 1234 stays 1234
    // without padding.
    const QString texto = core::Decimal::fromDouble(numero).toString();
    return texto.size() > 6 ? texto.right(6) : texto;
}

// A title on the left or the right of its row.
const Posicao kTituloEsquerda[] = {
    {0, 2, S("NUMERO_TITULO"), {}, {}, {}, true},
    {0, 24, S("VENCIMENTO"), {}, {}, {}, true},
    {0, 44, S("VALOR_PARCELA"), {Dinheiro, alinhaDireita(21)}, {}, {}, true},
};
const Posicao kTituloDireita[] = {
    {0, 70, S("NUMERO_TITULO"), {}, {}, {}, true},
    {0, 89, S("VENCIMENTO"), {}, {}, {}, true},
    {0, 108, S("VALOR_PARCELA"), {Dinheiro, alinhaDireita(21)}, {}, {}, true},
};
// These names tie the description to the data: the blocks and kItens refer to them, and
// imprimeNota registers its sources and its hook under the same ones.
const QString kTitulos = S("titulos");
const QString kContinuada = S("continuada");
const QString kLista = S("lista");
// A column that no query returns. imprimeNota adds it to each row, and its value is the index into
// the types of kItens: 0 for an item, 1 for a note.
const QString kTipoLinha = S("TIPO_LINHA");

// The list's rows: an item (0) with its description pieces of 50, or a note
// (1) after a blank row, in pieces of 55 and 100 in 17 cpi; an item counts
// its row and each further piece as it prints, a note its pieces (at least
// one) before the list prints.
const ItensTransportados kItens{
    .capacidade = 14,
    .reinicio = 20,
    .linhas = {.colunaSaida = 28, .colunaEntrada = 10, .avancaAposPasso = false},
    .linhaInicial = 21,
    .colunaValor = S("VALOR_TOTAL_PRODUTO"),
    .fonte = kFonteNota,
    .anulados = kAnulados,
    .cabecalho = kCabecalho,
    .fonteItens = kLista,
    .novaPagina = kContinuada,
    .colunaTipo = kTipoLinha,
    .tipos = {{.mapa = kItem,
               .pecas = {{.coluna = S("NOME_PRODUTO"),
                          .larguras = {50, 50, 50, 50},
                          .colunaImpressa = 10,
                          .contadas = true}}},
              {.soma = false,
               .pecas = {{.coluna = S("OBSERVACAO"),
                          .corte = PecasTransportadas::Inteiro,
                          .larguras = {55, 100},
                          .colunaImpressa = 7,
                          .fontes = comp17,
                          .primeiraNaLinha = false}},
               .linhasContadas = 0,
               .minimoContado = 1}},
    .linhaAposCada = true,
};

// Header rows 2 to 14, two titles a row from row 17 (the rows are not
// bounded), the list of items and notes from row 21 on the carry step, the
// body observation in pieces of 90 from row 36, totals, carrier and volumes.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    // The carry block keeps the address of kItens, which is possible because kItens lives at
    // namespace scope and outlasts this function. Eight titles fill rows 17 to 20, just above the
    // list's first row at 21. The four pieces of the body observation cover 360 characters.
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        {.tipo = B::Grade, .fonte = kTitulos, .linha = 17, .vagas = {kTituloEsquerda, kTituloDireita}, .mantemLinha = true},
        {.tipo = B::Transportados, .transportados = &kItens},
        {.tipo = B::Partes,
         .fonte = S("corpo"),
         .campo = S("OBSERVACOES_CORPO"),
         .linha = 36,
         .partes = {{90, 7}, {90, 7}, {90, 7}, {90, 7}}},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
    };
    return d;
}

// Relies on the 0 that sqlItens gives as id to the tax-group notes, so a real item must have
// another value there.
bool ehNota(const QVariantHash& l) { return db::values::toDecimal(l.value(S("ID_ITEM_SAIDA_PRODUTO"))) == 0; }

// Prints one invoice: it loads the rows, registers sources, conditions and the page hook under the
// names the description uses, then runs the description. Some of the closures hold references to
// nota and to the local linhas, so they must not be used after this function returns.
void imprimeNota(NotaAvulsaCorrente& nota) {
    // Built and checked on the first call and then shared by all later invoices, so nothing that
    // varies from one invoice to the next may go into it. The two computed names are passed along
    // because the query does not return them.
    static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_ImpressaoNotaAvulsaVitamor"),
                                                         ComColunasDaNota(descricao(), nota, {"NUMERO_VITAMOR", "HORA_ESTACAO"}));
    const QVariant seq = nota.sequencial();
    LinhasLayout linhas = LinhasDaNota(sqlItens(), S("sequencial_nota"), seq);
    // The type has to be on each row before printing starts, since the list chooses the row's map
    // and pieces by it.
    for (QVariantHash& l : linhas) l.insert(kTipoLinha, ehNota(l) ? 1 : 0);
    // Shared because the condition reads the flag and the continuation hook clears it, each from
    // its own closure. A new one for each invoice means that every invoice starts with the
    // 25-character nature, and its continued pages use 30.
    auto primeira = std::make_shared<bool>(true);
    DadosLayout dados = DadosNotaAvulsa(nota);
    // Answers the two computed names here and passes any other column on to the invoice.
    dados.campos.insert(kFonteNota, [&nota](const QString& c) -> QVariant {
        if (c == QLatin1String("NUMERO_VITAMOR")) return NumeroVitamor(nota.numero);
        if (c == QLatin1String("HORA_ESTACAO")) return HoraEstacao().time().toString(S("hh:mm:ss"));
        return nota.valor(c);
    });
    dados.condicoes.insert(S("primeira"), [primeira] { return *primeira; });
    // Gives exactly one row, with an empty text when the observation is null.
    dados.linhas.insert(S("corpo"), [&nota]() -> LinhasLayout {
        return {{{S("OBSERVACOES_CORPO"), Texto(nota.valor(S("OBSERVACOES_CORPO")))}}};
    });
    // The due dates are queried when the block asks for them; the id is captured by value.
    dados.linhas.insert(kTitulos, [seq] { return LinhasDaNota(sqlVencimentos(), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(kLista, [&linhas] { return linhas; });
    dados.condicoesLinha.insert(S("aliquota"),
                                [](const QVariantHash& l) { return !l.value(S("ALIQUOTA_ICMS")).isNull(); });
    dados.ganchos.insert(kContinuada, [primeira](CorridaLayout&) { *primeira = false; });
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

} // namespace

// Supplies this form's query and its printing function to the common run, which finds the form's
// registration by the name Vitamor, so the two spellings must agree. The printer is dereferenced
// here and must not be null.
void ImprimeNotaAvulsaVitamor(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.sqlProprio = sqlNotas();
    // Every way out closes the job: the forms already placed go out, as
    // their invoices are already marked.
    q1.enviaFormulariosEmErro = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Vitamor"), q1, *impressora, imprimeNota);
}

} // namespace zelta::layouts
