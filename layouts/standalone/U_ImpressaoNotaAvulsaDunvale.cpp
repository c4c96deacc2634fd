// The Dunvale firm's stand-alone form.
#include "layouts/standalone/U_ImpressaoNotaAvulsaDunvale.h"

#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/standalone/CorpoLimitado.h"

namespace zelta::layouts {

namespace {

using print::comp12;
// Prints a single fixed invoice form from constant tables of rows and columns. The entry point has
// imprimeNota called with the current invoice; it pairs a description built once with that
// invoice's own rows and hands both to ImprimeDescricao. The description keeps pointers to kCorpo
// and the tables, so these must live as long as it does. The tables copy Dinheiro when they are
// initialised, so it must stay defined above them.
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

// Rows are absolute and end at 16, which leaves 18 free for the due dates and 22 onwards for the
// body.
const Posicao kCabecalho[] = {
    {4, 96, S("\"XX\"")},
    {4, 128, S("NUMERO"), {mascara("000000")}, comp12},
    {9, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {9, 52, S("CFOP")},
    {12, 1, S("NOME_CLIENTE")},
    {12, 96, S("DOCUMENTO")},
    {12, 138, S("DATA_EMISSAO")},
    {14, 1, S("ENDERECO_CLIENTE")},
    {14, 83, S("BAIRRO_CLIENTE")},
    {14, 111, S("CEP_CLIENTE")},
    {14, 138, S("DATA_SAIDA")},
    {16, 1, S("CIDADE_CLIENTE")},
    {16, 68, S("FONE_CLIENTE")},
    {16, 89, S("UF_CLIENTE")},
    {16, 96, S("INSCRICAO")},
};

// A due date: "number  date  value".
const Posicao kVencimento[] = {
    {0, 0, S("NUMERO_TITULO")},
    {0, 0, S("DATA_VENCIMENTO")},
    {0, 0, S("VALOR"), {Dinheiro}},
};

// Row 0 stands for whatever line the body has reached. The description is not listed because corpo
// gives its column, 9, between the product code at 1 and the classification at 76.
const Posicao kItem[] = {
    {0, 1, S("CODIGO_PRODUTO"), {padLeft(5)}, {}, {}, true},
    {0, 76, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 84, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 93, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 97, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 108, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(10)}, {}, {}, true},
    {0, 127, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 145, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
};

// The first totals row, 41, must stay below the body, whose last line is 34. The quoted "0,00"
// entries are constant text printed in boxes that take no value from the invoice.
const Posicao kTotais[] = {
    {41, 19, S("BASE_ICMS"), {Dinheiro}},
    {41, 50, S("IMPOSTO_ICMS"), {Dinheiro}},
    {41, 85, S("\"0,00\"")},
    {41, 115, S("\"0,00\"")},
    {41, 140, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {43, 19, S("FRETE_CAIXA")},
    {43, 50, S("\"0,00\"")},
    {43, 85, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {43, 115, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {43, 140, S("VALOR_TOTAL"), {Dinheiro}},
    {46, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 73, S("TIPO_FRETE")},
    {46, 79, S("PLACA_VEICULO"), {}, comp12},
    {46, 105, S("CGC_TRANSPORTADORA")},
    {48, 2, S("ENDERECO_TRANSPORTADORA")},
    {48, 70, S("CIDADE_TRANSPORTADORA")},
    {48, 97, S("UF_TRANSPORTADORA")},
    {48, 105, S("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 11, S("QUANTIDADE_VOLUMES")},
    {50, 20, S("ESPECIE_VOLUMES")},
    {50, 105, S("PESO_BRUTO"), {mascara("###.000")}},
    {50, 138, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

CorpoLimitado corpo() {
    CorpoLimitado c;
    // The first body line is 22, and 13 lines of capacity end at 34.
    c.linhaAntes = 21;
    c.item = kItem;
    c.colunaDescricao = 9;
    c.larguraDescricao = 0;
    c.descricaoLimpa = false;
    c.colunaCorpo = 9;
    // From column 9, a width of 150 reaches column 158, inside the form's 160; moving the column
    // right means narrowing this too.
    c.larguraCorpo = 150;
    c.pecasCorpo = 2;
    c.colunaQ4 = 9;
    c.colunaQ4Demais = 9;
    c.larguraQ4 = 143;
    c.pecasQ4 = 3;
    c.colunaFrete = 11;
    c.limiteBranco = 12;
    c.capacidade = 13;
    return c;
}

// Kept at namespace scope because the blocks store its address inside a static description; a
// local object would be gone by the next invoice.
const CorpoLimitado kCorpo = corpo();

// One page an invoice: the body counted first, so a form that cannot hold it
// stays blank; the due dates flow along line 18, ten blanks apart, to column 146.
DescricaoLayout descricao() {
    DescricaoLayout d;
    // A title with a 6-character number, a 10-character date and an 8-character value takes
    // 6+2+10+2+8 = 28 columns, so the first fills 1 to 28 and the next starts at 39.
    d.blocos = {
        {.tipo = BlocoLayout::ContaCorpo, .corpo = &kCorpo},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        {.tipo = BlocoLayout::Fluxo,
         .fonte = S("titulos"),
         .linha = 18,
         .coluna = 1,
         .separador = S("  "),
         .mapa = kVencimento,
         .passo = 10,
         .largura = 146},
        {.tipo = BlocoLayout::Corpo, .corpo = &kCorpo},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteNota, .mapa = kTotais},
    };
    // Takes the column names from the same SqlQ2 that later supplies the titles' rows, so the two
    // uses must change together.
    d.colunas.insert(S("titulos"), ColunasDaConsulta(SqlQ2(QString())));
    return d;
}

void imprimeNota(NotaAvulsaCorrente& nota) {
    // Built on the first invoice and reused for later ones, which works because nothing in it but
    // the column list comes from nota, and that list belongs to the query. Values of one invoice
    // must not be put in here.
    static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_ImpressaoNotaAvulsaDunvale"),
                                                         ComColunasDaNota(descricao(), nota, {}));
    // Read afresh for the current invoice and copied into the lambdas, so the rows follow the
    // invoice although the description is shared.
    const QVariant seq = nota.sequencial();
    DadosLayout dados = DadosNotaAvulsa(nota);
    dados.linhas.insert(S("itens"), [seq] { return LinhasDaNota(SqlQ3(QString(), false), S("SEQ_NOTA"), seq); });
    dados.linhas.insert(S("observacoes"), [seq] { return LinhasDaNota(SqlQ4(QString()), S("sequencial_nota"), seq); });
    dados.linhas.insert(S("titulos"),
                        [seq] { return LinhasDaNota(SqlQ2(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

} // namespace

void ImprimeNotaAvulsaDunvale(QObject*, print::RDprint* impressora) {
    // The braces fill VariacaoQ1 by position, so reordering its members would change which options
    // are switched off here. The owner goes unnamed because this form forwards to no other.
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Dunvale"), VariacaoQ1{QString(), false, false}, *impressora,
                      imprimeNota);
}

} // namespace zelta::layouts
