// The Carnoval design and its Telpo and Quetzo forms.
#include "layouts/standalone/U_ImpressaoNotaAvulsaCarnoval.h"

#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/CorpoLimitado.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaOspra.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
// Prints one invoice design in three variants whose differences sit in constant tables of rows and
// columns. A public entry point hands its table to executa, which deals with forwarding by company
// and then has imprimeNota called with the current invoice. That function builds the position
// maps, the body limits and the block description, attaches the data sources and passes all of it
// to ImprimeDescricao. The blocks point into those local objects, so they must stay alive until
// printing returns. Dinheiro must stay above the tables that copy it, because namespace constants
// are initialised in order of definition.
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

// The rows (and the few columns) that tell the three forms apart.
struct FormaCarnoval {
    const char* membro;
    int linhaNumero, colunaNumero;
    int linhaXX; // 0: no "XX"
    int natureza, cliente, saida, endereco, cidade;
    int tituloNumero, tituloVencimento, tituloValor;
    int linhaAntes; // the row before the first item line
    int totais1, totais2;
    int transportadora, colunaTipoFrete, colunaPlaca;
    int transportadora2;
    int volumes, colunaEspecie;
    int resumo; // the breakdown's heading; 0: no breakdown or NCM list
    int adicionais;
    int ncm;
    bool quetzo; // a blank carrier and a zero ICMS base without ICMS
};

// Values are matched to FormaCarnoval's fields by position, and nearly all are ints, so a field
// added in the middle shifts the rest without a compile error. Here 4 and 106 place the number, 6
// is the "XX" row and 78, 79, 85 are resumo, adicionais and ncm.
const FormaCarnoval kCarnoval{"Carnoval", 4,  106, 6,  14,  18, 20, 21, 23, 26, 28, 29,   34,
                              61,         64, 68,  99, 104, 71, 73, 28, 78, 79, 85, false};
// The 0 in third place leaves out "XX". The exit date and the address share row 18, which works
// because the date stands at column 149, right of the postcode at 120.
const FormaCarnoval kTelpo{"Telpo", 1,  127, 0,   11,  15, 18, 18, 20, 23, 25, 26,   31,
                           58,      61, 65,  102, 107, 67, 70, 28, 75, 76, 82, false};
// Zeros for resumo and ncm make descricao stop after the additional observations, and the final
// true turns on the two substitutions in imprimeNota.
const FormaCarnoval kQuetzo{"Quetzo", 7,  106, 0,  13,  17, 19, 20, 22, 27, 29, 30,  33,
                            60,       63, 67,  99, 104, 70, 72, 45, 0,  79, 0,  true};

std::vector<Posicao> cabecalho(const FormaCarnoval& f) {
    std::vector<Posicao> m = {
        {f.linhaNumero, f.colunaNumero, S("NUMERO"), {mascara("000000")}, comp12},
        {f.natureza, 12, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
        {f.natureza, 58, S("CFOP")},
        {f.cliente, 12, S("NOME_CLIENTE")},
        {f.cliente, 110, S("DOCUMENTO")},
        {f.cliente, 149, S("DATA_EMISSAO")},
        {f.saida, 149, S("DATA_SAIDA")},
        {f.endereco, 12, S("ENDERECO_CLIENTE")},
        {f.endereco, 86, S("BAIRRO_CLIENTE")},
        {f.endereco, 120, S("CEP_CLIENTE")},
        {f.cidade, 12, S("CIDADE_CLIENTE")},
        {f.cidade, 66, S("FONE_CLIENTE")},
        {f.cidade, 97, S("UF_CLIENTE")},
        {f.cidade, 104, S("INSCRICAO")},
    };
    // Inserted right after NUMERO so the map stays in descending page order: on Carnoval row 4,
    // then 6, then 14. The inner quotes mark constant text, as opposed to a column name.
    if (f.linhaXX > 0) m.insert(m.begin() + 1, Posicao{f.linhaXX, 108, S("\"XX\"")});
    return m;
}

// BASE_ICMS_FORMA and TRANSPORTADORA_FORMA are not columns of the invoice; imprimeNota works them
// out. A rename here must be repeated there, both in the list of extra names and in the
// comparisons.
std::vector<Posicao> totais(const FormaCarnoval& f) {
    return {
        {f.totais1, 23, S("BASE_ICMS_FORMA"), {Dinheiro}},
        {f.totais1, 52, S("IMPOSTO_ICMS"), {Dinheiro}},
        {f.totais1, 83, S("\"0,00\"")},
        {f.totais1, 111, S("\"0,00\"")},
        {f.totais1, 141, S("TOTAL_PRODUTOS"), {Dinheiro}},
        {f.totais2, 23, S("FRETE_CAIXA")},
        {f.totais2, 52, S("\"0,00\"")},
        {f.totais2, 83, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
        {f.totais2, 111, S("VALOR_TOTAL_IPI"), {Dinheiro}},
        {f.totais2, 141, S("VALOR_TOTAL"), {Dinheiro}},
        {f.transportadora, 12, S("TRANSPORTADORA_FORMA")},
        {f.transportadora, f.colunaTipoFrete, S("TIPO_FRETE")},
        {f.transportadora, f.colunaPlaca, S("PLACA_VEICULO"), {}, comp12},
        {f.transportadora, 133, S("CGC_TRANSPORTADORA")},
        {f.transportadora2, 12, S("ENDERECO_TRANSPORTADORA")},
        {f.transportadora2, 87, S("CIDADE_TRANSPORTADORA")},
        {f.transportadora2, 127, S("UF_TRANSPORTADORA")},
        {f.transportadora2, 133, S("INSCRICAO_ESTADUAL_TRANSP")},
        {f.volumes, 15, S("QUANTIDADE_VOLUMES")},
        {f.volumes, f.colunaEspecie, S("ESPECIE_VOLUMES")},
        {f.volumes, 120, S("PESO_BRUTO"), {mascara("###.000")}},
        {f.volumes, 141, S("PESO_LIQUIDO"), {mascara("###.000")}},
    };
}

// Rows are 0 because the body decides where an item lands. The description is absent from this
// table: corpo places it at column 20, 45 wide, so it ends at 64, clear of the quantity at 79.
const Posicao kItem[] = {
    {0, 11, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 79, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 91, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 99, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 109, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 124, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(10)}, {}, {}, true},
    {0, 145, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 157, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
};

// Positions must follow the heading text in descricao, which starts at column 97. The base,
// right-aligned in 12 from column 104, ends at 115, just before the note at 117.
const Posicao kResumo[] = {
    {0, 98, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 104, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 117, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 135, S("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 152, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

// A title's number, due date and value, each right-aligned in 20 columns.
const Posicao kTitulo[] = {
    {0, 0, S("NUMERO_TITULO"), {alinhaDireita(20)}, {}, {}, true},
    {2, 0, S("DATA_VENCIMENTO"), {alinhaDireita(20)}, {}, {}, true},
    {3, 0, S("VALOR"), {Dinheiro, alinhaDireita(20)}, {}, {}, true},
};

CorpoLimitado corpo(const FormaCarnoval& f) {
    CorpoLimitado c;
    // Items start on the row after this one. With a capacity of 20, Carnoval's 34 gives rows 35 to
    // 54, ahead of the totals on 61; check that gap when changing either number.
    c.linhaAntes = f.linhaAntes;
    c.item = kItem;
    c.colunaDescricao = 20;
    c.larguraDescricao = 45;
    // Four pieces of 45 give a description room for 180 characters, and its extra lines use up the
    // same 20-line capacity.
    c.pecasDescricao = 4;
    c.colunaCorpo = 20;
    c.larguraCorpo = 133;
    c.pecasCorpo = 2;
    c.colunaQ4 = 20;
    c.colunaQ4Demais = 20;
    c.larguraQ4 = 133;
    c.pecasQ4 = 3;
    c.notaFrete = false;
    c.capacidade = 20;
    return c;
}

// One sheet an invoice: the body counted before anything is placed, four
// titles side by side, the additional observations in six pieces of 70 and,
// where the form has them, the tax breakdown and up to eight NCM pairs.
DescricaoLayout descricao(const FormaCarnoval& f, const CorpoLimitado& c, std::span<const Posicao> cabecalho,
                          std::span<const Posicao> totais) {
    using B = BlocoLayout;
    // The blocks keep the address of c and views of the two maps, not copies, so the caller must
    // own them until the print ends. Titles take their first row from tituloNumero and the others
    // from kTitulo's offsets: 26, 28 and 29 on Carnoval.
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::ContaCorpo, .corpo = &c},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = cabecalho},
        {.tipo = B::Colunas,
         .fonte = S("titulos"),
         .linha = f.tituloNumero,
         .mapa = kTitulo,
         .colunas = {59, 85, 113, 139}},
        {.tipo = B::Corpo, .corpo = &c},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = totais},
        {.tipo = B::Partes,
         .fonte = kFonteAdicionais,
         .campo = S("OBSERVACOES_ADICIONAIS"),
         .linha = f.adicionais,
         .partes = std::vector<ParteObservacao>(6, ParteObservacao{70, 12})},
    };
    // This return skips the NCM pairs as well as the breakdown, so a form with resumo at 0 gets no
    // NCM list whatever its ncm row says.
    if (f.resumo == 0) return d;
    d.blocos.push_back({.tipo = B::Resumo,
                        .fonte = S("resumo"),
                        .linha = f.resumo,
                        .coluna = 97,
                        .texto = S("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"),
                        .mapa = kResumo});
    // Eight pairs at four a line make two lines, at columns 91, 107, 123 and 139. On Carnoval the
    // six observation pieces fill rows 79 to 84, which leaves 85 for the first line.
    d.blocos.push_back({.tipo = B::Pares,
                        .fonte = S("ncm"),
                        .campo = S("CODIGO_CLASSIFICACAO"),
                        .campo2 = S("CLASSIFICACAO_FISCAL"),
                        .linha = f.ncm,
                        .coluna = 91,
                        .porLinha = 4,
                        .passo = 16,
                        .maximo = 8});
    return d;
}

// The description is rebuilt for the current invoice because it depends on f. Making it static
// would freeze the rows of whichever form printed first in the process.
void imprimeNota(const FormaCarnoval& f, NotaAvulsaCorrente& nota) {
    const CorpoLimitado c = corpo(f);
    const std::vector<Posicao> mapaCabecalho = cabecalho(f), mapaTotais = totais(f);
    // The two extra names are declared beside the invoice's own columns because they are computed
    // below and not read from the query.
    const DescricaoLayout d =
        Verificada(S("U_ImpressaoNotaAvulsaCarnoval"), ComColunasDaNota(descricao(f, c, mapaCabecalho, mapaTotais), nota,
                                                                       {"BASE_ICMS_FORMA", "TRANSPORTADORA_FORMA"}));
    const QVariant seq = nota.sequencial();
    DadosLayout dados = DadosNotaAvulsa(nota);
    // Takes the place of the field source that DadosNotaAvulsa set up, so it must come after that
    // call. Names other than the two computed ones fall through to the invoice unchanged.
    dados.campos.insert(kFonteNota, [&nota, &f](const QString& col) -> QVariant {
        if (col == QLatin1String("BASE_ICMS_FORMA")) {
            // On Quetzo an invoice with a base of 1500 and ICMS of 0 shows a base of 0; the other
            // two forms show 1500.
            if (f.quetzo && db::values::toDecimal(nota.valor(S("IMPOSTO_ICMS"))) == 0) return 0;
            return nota.valor(S("BASE_ICMS"));
        }
        if (col == QLatin1String("TRANSPORTADORA_FORMA")) {
            // The test is on the carrier's key, not its name, and blanks the name alone; the
            // carrier's other columns are still read from the invoice.
            if (f.quetzo && nota.valor(S("SEQUENCIAL_TRANSPORTADORA")).isNull()) return S(" ");
            return nota.valor(S("RAZAO_SOCIAL_TRANSPORTADORA"));
        }
        return nota.valor(col);
    });
    // The key column is spelled differently from query to query: SEQ_NOTA for items and NCM,
    // sequencial_nota for observations, SEQUENCIAL_NOTA_SAIDA for titles and breakdown. The
    // lambdas copy seq, so they do not depend on the local variable.
    dados.linhas.insert(S("itens"), [seq] { return LinhasDaNota(SqlQ3(QString(), false), S("SEQ_NOTA"), seq); });
    dados.linhas.insert(S("observacoes"), [seq] { return LinhasDaNota(SqlQ4(QString()), S("sequencial_nota"), seq); });
    dados.linhas.insert(S("titulos"),
                        [seq] { return LinhasDaNota(SqlQ2(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(S("resumo"), [seq] { return LinhasDaNota(SqlQ5(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(S("ncm"), [seq] { return LinhasDaNota(SqlQ6(QString()), S("SEQ_NOTA"), seq); });
    ImprimeDescricao(nota.impressora, d, dados);
}

const RepasseNotaAvulsa kRepasses[] = {{3, ImprimeNotaAvulsaOspra}};

void executa(const FormaCarnoval& f, QObject* owner, print::RDprint* impressora) {
    // Runs before this design prints anything, since the choice of form concerns the whole
    // selection and not a single invoice.
    RepassaNotaAvulsa(kRepasses, owner, impressora);
    VariacaoQ1 q1;
    q1.horaSaida = false;
    q1.substituicao = false;
    q1.empresa = false;
    // Capturing f by reference is sound because the callers pass namespace constants, which
    // outlive the run.
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome(f.membro), q1, *impressora,
                      [&f](NotaAvulsaCorrente& nota) { imprimeNota(f, nota); });
}

} // namespace

void ImprimeNotaAvulsaCarnoval(QObject* owner, print::RDprint* impressora) { executa(kCarnoval, owner, impressora); }
void ImprimeNotaAvulsaTelpo(QObject* owner, print::RDprint* impressora) { executa(kTelpo, owner, impressora); }
void ImprimeNotaAvulsaQuetzo(QObject* owner, print::RDprint* impressora) { executa(kQuetzo, owner, impressora); }

} // namespace zelta::layouts
