// The Primoza firm's stand-alone form.
#include "layouts/standalone/U_ImpressaoNotaAvulsaPrimoza.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/ItensTransportados.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }
const QString kTag = S("/*PRG#7593*/");

// Kept apart from kCabecalho but printed with it, once at the start and again on each continued
// page, where Itens() joins the two maps in the same order.
const Posicao kTopo[] = {
    {3, 103, S("\"XX\""), {}, comp12},
    {3, 144, S("NUMERO"), {mascara("000000")}, comp12},
};

const Posicao kCabecalho[] = {
    {8, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {8, 56, S("CFOP")},
    {11, 1, S("NOME_CLIENTE")},
    {11, 104, S("DOCUMENTO")},
    {11, 146, S("DATA_EMISSAO")},
    {13, 1, S("ENDERECO_CLIENTE")},
    {13, 80, S("BAIRRO_CLIENTE")},
    {13, 124, S("CEP_CLIENTE")},
    {13, 146, S("DATA_SAIDA")},
    {15, 1, S("CIDADE_CLIENTE")},
    {15, 66, S("FONE_CLIENTE")},
    {15, 97, S("UF_CLIENTE")},
    {15, 106, S("INSCRICAO")},
};

// An item row; "kg" the quantity and weight of an item sold by the kilo.
const Posicao kItem[] = {
    {0, 2, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 58, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("kg"), true},
    {0, 70, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 77, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 85, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 91, S("PESO"), {mascara("#,###,###.000"), padLeft(12)}, {}, S("kg"), true},
    {0, 94, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("!kg+quantidade"), true},
    {0, 106, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(10)}, {}, {}, true},
    {0, 126, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 140, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
    {0, 146, S("IPI"), {mascara("#0.0")}, {}, {}, true},
    {0, 150, S("IPI_VALOR"), {Dinheiro, padLeft(8)}, {}, {}, true},
};

// CGC_TRANSPORTADORA_FORMATADO is computed in imprimeNota from the carrier's number and kind; the
// rest of the names come from the note. Quoted names are literal text. These boxes are voided
// through kAnulados on a page that continues, so a new box here needs its mark there.
const Posicao kTotais[] = {
    {42, 12, S("BASE_ICMS"), {Dinheiro}},
    {42, 44, S("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 80, S("\"0,00\"")},
    {42, 110, S("\"0,00\"")},
    {42, 138, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 12, S("FRETE"), {Dinheiro}},
    {44, 44, S("\"0,00\"")},
    {44, 80, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {44, 110, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {44, 138, S("VALOR_TOTAL"), {Dinheiro}},
    {47, 1, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 94, S("TIPO_FRETE")},
    {47, 102, S("PLACA_VEICULO"), {}, comp12},
    {47, 128, S("CGC_TRANSPORTADORA_FORMATADO")},
    {49, 1, S("ENDERECO_TRANSPORTADORA")},
    {49, 82, S("CIDADE_TRANSPORTADORA")},
    {49, 120, S("UF_TRANSPORTADORA")},
    {49, 128, S("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 5, S("QUANTIDADE_VOLUMES")},
    {51, 20, S("ESPECIE_VOLUMES")},
    {51, 116, S("PESO_BRUTO"), {mascara("###.000")}},
    {51, 142, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

// Puts the argument between the quotes that mark literal text, by joining string literals;
// AST("**") gives a name that prints two asterisks.
#define AST(n) S("\"" n "\"")
const Posicao kAnulados[] = {
    {42, 12, AST("******")},
    {42, 44, AST("******")},
    {42, 80, AST("******")},
    {42, 110, AST("******")},
    {42, 138, AST("******")},
    {44, 12, AST("******")},
    {44, 44, AST("******")},
    {44, 80, AST("******")},
    {44, 110, AST("******")},
    {44, 138, AST("******")},
    {47, 2, AST("****************")},
    {47, 94, AST("**")},
    {47, 102, AST("********")},
    {47, 128, AST("********")},
    {49, 2, AST("****************")},
    {49, 82, AST("****************")},
    {49, 120, AST("***")},
    {49, 128, AST("*********")},
    {51, 5, AST("***")},
    {51, 20, AST("*****")},
    {51, 116, AST("*******")},
    {51, 142, AST("*******")},
};
#undef AST

// The fixed widths keep the columns apart: the operation code takes 2 to 8, the base 11 to 22, the
// note 24 to 45 and the tax 49 to 60, with the rate from 66. The heading text in descricao() is
// spaced by hand to match, so a column moved here calls for a new heading.
const Posicao kResumo[] = {
    {0, 2, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 11, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 24, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 49, S("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 66, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

// Closes every page: descricao() prints it last, and Itens() joins it to the voided boxes of a
// page that continues. The total is the note's own, so continued pages show the total of the whole
// invoice and not a subtotal. The mask comes before the prefix because it needs the bare number.
const Posicao kRodape[] = {
    {63, 40, S("NOME_CLIENTE"), {primeiros(60)}},
    {63, 105, S("VALOR_TOTAL"), {Dinheiro, prefixo("Valor Total: ")}},
    {63, 144, S("NUMERO"), {mascara("000000")}, expandido},
};

// The items, then the body observations in pieces of 130 as rows of their
// own, told apart by their item id (null for a piece) and kept in text order.
QString SqlLinhas() {
    // The first SELECT fixes the column names and types for the whole union, so each branch below
    // must give the same 18 columns in the same order. Items are part 0. The outer joins keep an
    // item that has no product or no fiscal classification.
    QString s = S("SELECT ") + kTag + S(R"( V.* FROM (
SELECT NS.CODIGO_PRODUTO, NS.DESCRICAO,
       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,
       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
       NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,
       NS.CODIGO_UNIDADE_MEDIDA, CF.Codigo_Classificacao Codigo_Classificacao, P.Classificacao_Fiscal,
       NULL OBSERVACAO_CORPO, NS.SEQUENCIAL_ITEM_NOTA_SERVICO, 0 PARTE
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS, ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
   AND P.Codigo_Produto (+) = NS.Codigo_Produto
   AND CF.Id_Classificacao_Fiscal (+) = P.Id_Classificacao_Fiscal)");
    // Each pass adds a piece of up to 130 characters, if the text is long enough to have one. For
    // 300 characters, piece 1 starts at 1, piece 2 at 131 and piece 3 at 261 with the last 40. The
    // strict comparison avoids an empty piece when the length is exactly 130 or 260. Three pieces
    // hold 390 characters, and anything beyond is not selected.
    for (int parte = 1; parte <= 3; ++parte)
        s += S(R"(
UNION ALL
SELECT NULL, NULL, 0, NULL, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL,
       SUBSTR(N.OBSERVACOES_CORPO, %1, 130), NULL, %2
  FROM ZELTA_MAT.NOTA_SAIDA N
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
   AND N.OBSERVACOES_CORPO IS NOT NULL
   AND LENGTH(N.OBSERVACOES_CORPO) > %3)")
                 .arg((parte - 1) * 130 + 1)
                 .arg(parte)
                 .arg((parte - 1) * 130);
    // UNION ALL promises no order, so the sort is what puts the items, as part 0, ahead of the
    // observation and keeps its pieces in reading order.
    return s + S("\n) V\n ORDER BY V.PARTE, V.SEQUENCIAL_ITEM_NOTA_SERVICO");
}

// Null becomes an empty text, so the callers can compare and scan it without a test of their own.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The carrier's number in the form of its kind; as stored for another kind,
// for ".", and for a number without any digit, which has no form to take.
QString DocumentoTransportadora(const QString& tipo, const QString& numero) {
    // An empty text has no digit and comes back as it is, as does a word such as "ISENTO". Just a
    // number with at least one digit goes on to the test of its kind.
    bool temDigito = false;
    for (const QChar c : numero) temDigito = temDigito || c.isDigit();
    if (numero == QLatin1String(".") || !temDigito) return numero;
    QString copia = numero;
    // "J" takes the CNPJ form of a company and "F" the CPF form of a person. The letter must match
    // exactly; an empty kind or any other falls through to the number as stored.
    if (tipo == QLatin1String("J")) return FormataCNPJ(copia);
    if (tipo == QLatin1String("F")) return FormataCPF(copia);
    return numero;
}

const QString kLinhas = S("linhas");
const QString kAdicionais = S("adicionaisPrimoza");
const QString kTipoLinha = S("TIPO_LINHA");

// The rows from row 19, each after the carry step: an item (0) with its
// description pieces of 40 at 14, each further piece counted as it prints;
// a body observation piece (1), a line at column 1 for each carriage return.
// A page that continues voids its boxes and prints its foot; the next one
// its top and header again.
const ItensTransportados& Itens() {
    // Both joined maps are static and declared before itens, which is built from them at the first
    // call and lives until the program ends.
    static const std::vector<Posicao> anulados = MapasJuntos({kAnulados, kRodape});
    static const std::vector<Posicao> cabecalho = MapasJuntos({kTopo, kCabecalho});
    // The starting row is the one before the first print: with passoAntes the step comes first, so
    // the first row lands on 19 and 17 rows end at 35, above the notes on 37. A description piece
    // of 40 at column 14 ends at 53, clear of the quantity at 58. The position in tipos is the
    // number in TIPO_LINHA: 0 for items, 1 for observation pieces, which are kept out of the
    // carried sum.
    static const ItensTransportados itens{.capacidade = 17,
                                          .reinicio = 18,
                                          .linhaInicial = 18,
                                          .colunaValor = S("VALOR_TOTAL"),
                                          .fonte = kFonteNota,
                                          .anulados = anulados,
                                          .cabecalho = cabecalho,
                                          .fonteItens = kLinhas,
                                          .colunaTipo = kTipoLinha,
                                          .tipos = {{.mapa = kItem,
                                                     .pecas = {{.coluna = S("DESCRICAO"),
                                                                .larguras = {40, 40, 40, 40, 40},
                                                                .colunaImpressa = 14,
                                                                .contadas = true}}},
                                                    {.linhaPropria = false,
                                                     .soma = false,
                                                     .pecas = {{.coluna = S("OBSERVACAO_CORPO"),
                                                                .corte = PecasTransportadas::Retornos,
                                                                .colunaImpressa = 1,
                                                                .contadas = true}}}},
                                          .passoAntes = true};
    return itens;
}

// The top and header, the rows of items and body observation pieces from
// row 18 on the carry step, the tax-group notes in pieces of 152 from row
// 37, totals, the ICMS lines under their heading at 54, the additional
// observations after them, the NCM pairs at 59 and the foot.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    // The step to row 53 is there for the additional observations, which start one row after the
    // last one used. Without tax lines they begin on 54; with a heading on 54 and two lines on 55
    // and 56 they begin on 57. The item block has to come before the totals, as it may void this
    // page and open another.
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTopo},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        {.tipo = B::Transportados, .transportados = &Itens()},
        {.tipo = B::Partes,
         .fonte = S("observacoes"),
         .campo = S("OBSERVACAO"),
         .linha = 37,
         .partes = {{152, 1}, {152, 1}, {152, 1}}},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
        {.tipo = B::Linha, .linha = 53},
        {.tipo = B::Resumo,
         .fonte = S("resumo"),
         .linha = 54,
         .coluna = 2,
         .texto = S("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"),
         .mapa = kResumo},
        {.tipo = B::Pedacos,
         .fonte = kAdicionais,
         .campo = S("OBSERVACOES_ADICIONAIS"),
         .deslocamento = 1,
         .coluna = 1,
         .maximo = 5,
         .largura = 79,
         .linhaMaxima = 59,
         .pecasLivres = 4},
        {.tipo = B::Pares,
         .fonte = S("ncm"),
         .campo = S("CODIGO_CLASSIFICACAO"),
         .campo2 = S("CLASSIFICACAO_FISCAL"),
         .linha = 59,
         .coluna = 2,
         .porLinha = 4,
         .passo = 16,
         .maximo = 8,
         .colunaPrimeiro = 1},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kRodape},
    };
    return d;
}

// Prints one invoice. The description is shared by all invoices and made at the first, with the
// one computed field named apart from the note's columns; everything that changes from note to
// note reaches it through dados.
void imprimeNota(NotaAvulsaCorrente& nota) {
    static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_ImpressaoNotaAvulsaPrimoza"),
                                                         ComColunasDaNota(descricao(), nota, {"CGC_TRANSPORTADORA_FORMATADO"}));
    const QVariant seq = nota.sequencial();
    LinhasLayout linhas = LinhasDaNota(SqlLinhas(), S("SEQ_NOTA"), seq);
    // The observation branches of SqlLinhas select NULL as the item id, and that alone tells the
    // two kinds of row apart. Giving those branches an id would make their pieces print as items.
    for (QVariantHash& l : linhas) l.insert(kTipoLinha, l.value(S("SEQUENCIAL_ITEM_NOTA_SERVICO")).isNull() ? 1 : 0);
    DadosLayout dados = DadosNotaAvulsa(nota);
    dados.campos.insert(kFonteNota, [&nota](const QString& c) -> QVariant {
        // Works because the entry function turns on tipoPessoaTransportadora, which the carrier's
        // kind depends on. The number is formatted each time the box is printed, and the stored
        // value is left alone.
        if (c == QLatin1String("CGC_TRANSPORTADORA_FORMATADO"))
            return DocumentoTransportadora(Texto(nota.valor(S("TIPO_PESSOA_TRANSP"))),
                                           Texto(nota.valor(S("CGC_TRANSPORTADORA"))));
        return nota.valor(c);
    });
    // The marked rows are borrowed, not copied into the lambda, so they must outlive the print
    // call at the end.
    dados.linhas.insert(kLinhas, [&linhas] { return linhas; });
    // Chooses the columns in kItem: a "KG" item shows its quantity at 58 and its weight at 91,
    // while another unit moves the quantity to 94 and leaves the weight out. The comparison is
    // exact, so "kg" in lower case or a null unit counts as not sold by the kilo.
    dados.condicoesLinha.insert(S("kg"), [](const QVariantHash& l) {
        return Texto(l.value(S("CODIGO_UNIDADE_MEDIDA"))) == QLatin1String("KG");
    });
    dados.linhas.insert(S("observacoes"), [seq] { return LinhasDaNota(SqlQ4(kTag), S("sequencial_nota"), seq); });
    dados.linhas.insert(S("resumo"), [seq] { return LinhasDaNota(SqlQ5(kTag), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    // In one line without accents, from the line after the ICMS lines (54 without them).
    dados.linhas.insert(kAdicionais, [&nota]() -> LinhasLayout {
        const QVariant adicionais = nota.valor(S("OBSERVACOES_ADICIONAIS"));
        // An empty list gives the block no row at all, so nothing is printed for a note without
        // additional observations.
        if (adicionais.isNull()) return {};
        // The text is joined into one line before the layout cuts it into pieces of 79; line
        // breaks left inside would end a printed piece early.
        return {{{S("OBSERVACOES_ADICIONAIS"), TextoEmUmaLinha(RemoveAcentos(adicionais.toString()))}}};
    });
    dados.linhas.insert(S("ncm"), [seq] { return LinhasDaNota(SqlQ6(kTag), S("SEQ_NOTA"), seq); });
    // Runs the whole form while the rows and the note, which the sources hold by reference, are
    // still alive. The remaining queries run when their blocks ask for them.
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

} // namespace

// The tag set here marks the note query in the same way as the others. The owner plays no part,
// and the printer must be a real component since it is dereferenced in the call.
void ImprimeNotaAvulsaPrimoza(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.tag = kTag;
    q1.horaSaida = false;
    q1.substituicao = false;
    q1.empresa = false;
    q1.tipoPessoaTransportadora = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Primoza"), q1, *impressora, imprimeNota);
}

} // namespace zelta::layouts
