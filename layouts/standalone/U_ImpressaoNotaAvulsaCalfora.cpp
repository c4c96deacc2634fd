// The Calfora design: Calfora, CalforaNorte and Graniva.
#include "layouts/standalone/U_ImpressaoNotaAvulsaCalfora.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/ItensTransportados.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <QDateTime>

#include <algorithm>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::normal;
// This has to stay above the tables that use it: constants of one source file are built from top
// to bottom, and the item and totals tables copy it while they are being built.
const Passo Dinheiro = mascara("###,###,##0.00");
// Reads a literal as Latin-1, one character per byte. The names passed here are plain ASCII; an
// accented letter in a source saved as UTF-8 would come out as two characters and shift the
// columns after it.
inline QString S(const char* t) { return QString::fromLatin1(t); }

// One firm's form of the design: its positions and the few rules that differ.
struct FormularioCalfora {
    // The name imprimeCalfora() looks the firm up by, so it has to be one that
    // MembroNotaAvulsaPorNome knows.
    const char* membro;
    // The switches of the invoice query, handed unchanged to ExecutaNotaAvulsa; q1Calfora() fills
    // them.
    VariacaoQ1 q1;
    bool ultimosSeis;     // a number longer than six digits prints its last six
    print::Fontes fontes; // the flag of the plain texts printed in a box (0: Imp throughout)
    // The font of the description pieces and of the additional observations. The body observation,
    // printed from linhaObservacao, is given no font of its own.
    print::Fontes fontesCorpo;
    // Line and column pairs for the "XX" mark, the number at the top and the number at the foot.
    // The tables below fill this struct by position, so two integers exchanged here still compile
    // and simply print in the wrong place.
    int linhaXX, colunaXX, linhaNumero, colunaNumero, linhaNumeroRodape, colunaNumeroRodape;
    std::span<const Posicao> cabecalho; // every page
    std::span<const Posicao> item;      // relative to the row's line
    int colunaDescricao;
    // Handed to the carry step as linhaInicial, capacidade and reinicio. In the three forms
    // reinicio is one less than primeiraLinha, for instance 18 and 19, so a form whose item area
    // moves needs both changed.
    int primeiraLinha, capacidade, reinicio;
    // The first line of the body observation, which goes out in up to four pieces of 90 characters
    // at column 7 once the item rows are done.
    int linhaObservacao;
    std::span<const Posicao> totais; // last page
    int linhaAdicionais, colunaAdicionais;
    // Holds the asterisks alone; the constructor adds the foot number, so a page left behind still
    // carries its number.
    std::span<const Posicao> anulados; // a page the invoice continues after
};

// --- Calfora ---------------------------------------------------------------------

const Posicao kCabecalhoCalfora[] = {
    {8, 2, S("NATUREZA"), {primeiros(25)}, normal}, {8, 30, S("CODIGO_NATUREZA_OPERACAO"), {}, normal},
    {11, 2, S("NOME_CLIENTE"), {}, normal},         {11, 62, S("CGC_MASCARA"), {}, normal},
    {11, 85, S("DATA_EMISSAO"), {}, normal},        {13, 2, S("ENDERECO_CLIENTE"), {}, normal},
    {13, 53, S("BAIRRO_CLIENTE"), {}, normal},      {13, 73, S("CEP_CLIENTE"), {}, normal},
    {13, 85, S("DATA_SAIDA"), {}, normal},          {14, 86, S("HORA_SERVIDOR")},
    {15, 2, S("CIDADE_CLIENTE"), {}, normal},       {15, 38, S("FONE_CLIENTE"), {}, normal},
    {15, 57, S("UF_CLIENTE"), {}, normal},          {15, 62, S("INSCRICAO_FORMATADA"), {}, normal},
};

const Posicao kItemCalfora[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, comp12, S("codigo"), true},
    {0, 51, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, comp12, {}, true},
    {0, 55, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, comp12, {}, true},
    {0, 57, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, comp12, {}, true},
    {0, 65, S("PESO"), {mascara("#####.00"), padLeft(6)}, comp12, {}, true},
    {0, 72, S("VALOR_UNITARIO"), {mascara("###,##0.00"), padLeft(8)}, comp12, {}, true},
    {0, 83, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, comp12, {}, true},
    {0, 94, S("ICMS"), {mascara("#0")}, comp12, {}, true},
};

// Printed by the block that follows the items, so it lands on the last page. A text with its own
// double quotes, such as "0,00", is printed as it stands; one without them names a column of the
// invoice. Each entry has a partner at the same line and column in kAnuladosCalfora, so a box that
// moves has to move in both tables.
const Posicao kTotaisCalfora[] = {
    {41, 8, S("BASE_ICMS"), {Dinheiro}, normal},
    {41, 24, S("IMPOSTO_ICMS"), {Dinheiro}, normal},
    {41, 50, S("\"0,00\""), {}, normal},
    {41, 70, S("\"0,00\""), {}, normal},
    {41, 82, S("TOTAL_PRODUTOS"), {Dinheiro}, normal},
    {43, 8, S("FRETE"), {Dinheiro}, normal},
    {43, 24, S("\"0,00\""), {}, normal},
    {43, 50, S("DESPESAS_ACESSORIAS"), {Dinheiro}, normal},
    {43, 70, S("VALOR_TOTAL_IPI"), {Dinheiro}, normal},
    {43, 82, S("VALOR_TOTAL"), {Dinheiro}, normal},
    {46, 2, S("RAZAO_SOCIAL_TRANSPORTADORA"), {}, normal},
    {46, 56, S("TIPO_FRETE"), {}, normal},
    {46, 59, S("PLACA_VEICULO"), {}, normal},
    {46, 75, S("CGC_TRANSPORTADORA"), {}, normal},
    {48, 2, S("ENDERECO_TRANSPORTADORA"), {}, normal},
    {48, 48, S("CIDADE_TRANSPORTADORA"), {primeiros(18)}, normal},
    {48, 71, S("UF_TRANSPORTADORA"), {}, normal},
    {48, 75, S("INSCRICAO_ESTADUAL_TRANSP"), {}, normal},
    {50, 10, S("QUANTIDADE_VOLUMES"), {}, normal},
    {50, 20, S("ESPECIE_VOLUMES"), {}, normal},
    {50, 67, S("PESO_BRUTO"), {mascara("###.000")}, normal},
    {50, 84, S("PESO_LIQUIDO"), {mascara("###.000")}, normal},
};

// "n" asterisks.
#define AST(n) S("\"" n "\"")
// The same 22 places as kTotaisCalfora, filled with asterisks where the page is left for another.
// Since the texts are fixed, no amount of the invoice can appear on a page that is not its last.
const Posicao kAnuladosCalfora[] = {
    {41, 8, AST("******")},
    {41, 24, AST("******")},
    {41, 50, AST("******")},
    {41, 70, AST("******")},
    {41, 82, AST("******")},
    {43, 8, AST("******")},
    {43, 24, AST("******")},
    {43, 50, AST("******")},
    {43, 70, AST("******")},
    {43, 82, AST("******")},
    {46, 2, AST("****************")},
    {46, 56, AST("**")},
    {46, 59, AST("********")},
    {46, 75, AST("********")},
    {48, 2, AST("****************")},
    {48, 48, AST("****************")},
    {48, 71, AST("***")},
    {48, 75, AST("*********")},
    {50, 10, AST("***")},
    {50, 20, AST("*****")},
    {50, 67, AST("*******")},
    {50, 84, AST("*******")},
};

// --- CalforaNorte: every text plain ------------------------------------------

const Posicao kCabecalhoNorte[] = {
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(28)}},
    {7, 31, S("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, S("NOME_CLIENTE")},
    {10, 62, S("CGC_MASCARA")},
    {10, 86, S("DATA_EMISSAO")},
    {12, 2, S("ENDERECO_CLIENTE")},
    {12, 53, S("BAIRRO_CLIENTE")},
    {12, 73, S("CEP_CLIENTE")},
    {12, 86, S("DATA_SAIDA")},
    {14, 86, S("HORA_SERVIDOR")},
    {14, 2, S("CIDADE_CLIENTE")},
    {14, 37, S("FONE_CLIENTE")},
    {14, 57, S("UF_CLIENTE")},
    {14, 62, S("INSCRICAO_FORMATADA")},
};

// Same columns and masks as kItemCalfora, with the font left empty. The condition "codigo" and the
// name it goes by must stay equal to what imprime() adds to the rows.
const Posicao kItemNorte[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, S("codigo"), true},
    {0, 51, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 55, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 57, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 65, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 72, S("VALOR_UNITARIO"), {mascara("###,##0.00"), padLeft(8)}, {}, {}, true},
    {0, 83, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 94, S("ICMS"), {mascara("#0")}, {}, {}, true},
};

// The boxes sit one line above Calfora's, 40 against 41 for the first row of amounts. The
// carrier's city is not cut to 18 characters as it is there, so a long name can run on towards the
// state at column 70.
const Posicao kTotaisNorte[] = {
    {40, 14, S("BASE_ICMS"), {Dinheiro}},
    {40, 30, S("IMPOSTO_ICMS"), {Dinheiro}},
    {40, 55, S("\"0,00\"")},
    {40, 70, S("\"0,00\"")},
    {40, 82, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {42, 14, S("FRETE"), {Dinheiro}},
    {42, 30, S("\"0,00\"")},
    {42, 55, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {42, 70, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {42, 82, S("VALOR_TOTAL"), {Dinheiro}},
    {45, 4, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 57, S("TIPO_FRETE")},
    {45, 59, S("PLACA_VEICULO")},
    {45, 75, S("CGC_TRANSPORTADORA")},
    {47, 4, S("ENDERECO_TRANSPORTADORA")},
    {47, 48, S("CIDADE_TRANSPORTADORA")},
    {47, 70, S("UF_TRANSPORTADORA")},
    {47, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {49, 10, S("QUANTIDADE_VOLUMES")},
    {49, 20, S("ESPECIE_VOLUMES")},
    {49, 67, S("PESO_BRUTO"), {mascara("###.000")}},
    {49, 84, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

// Pairs box for box with kTotaisNorte; the two have to be moved together.
const Posicao kAnuladosNorte[] = {
    {40, 14, AST("******")},
    {40, 30, AST("******")},
    {40, 55, AST("******")},
    {40, 70, AST("******")},
    {40, 82, AST("******")},
    {42, 14, AST("******")},
    {42, 30, AST("******")},
    {42, 55, AST("******")},
    {42, 70, AST("******")},
    {42, 82, AST("******")},
    {45, 4, AST("****************")},
    {45, 57, AST("**")},
    {45, 59, AST("********")},
    {45, 75, AST("********")},
    {47, 4, AST("****************")},
    {47, 48, AST("****************")},
    {47, 70, AST("***")},
    {47, 75, AST("*********")},
    {49, 10, AST("***")},
    {49, 20, AST("*****")},
    {49, 67, AST("*******")},
    {49, 84, AST("*******")},
};

// --- Graniva: every text plain, no server time ----------------------------------

const Posicao kCabecalhoGraniva[] = {
    {9, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(28)}},
    {9, 30, S("CODIGO_NATUREZA_OPERACAO")},
    {12, 2, S("NOME_CLIENTE")},
    {12, 62, S("CGC_MASCARA")},
    {12, 86, S("DATA_EMISSAO")},
    {14, 2, S("ENDERECO_CLIENTE")},
    {14, 52, S("BAIRRO_CLIENTE")},
    {14, 73, S("CEP_CLIENTE")},
    {14, 86, S("DATA_SAIDA")},
    {16, 2, S("CIDADE_CLIENTE")},
    {16, 37, S("FONE_CLIENTE")},
    {16, 56, S("UF_CLIENTE")},
    {16, 62, S("INSCRICAO_FORMATADA")},
};

// The tax code, unit, quantity and weight start one column to the left of the other two forms, and
// the weight has one decimal instead of two. The remaining columns are the same.
const Posicao kItemGraniva[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, S("codigo"), true},
    {0, 50, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 54, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 56, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 64, S("PESO"), {mascara("#####.0"), padLeft(6)}, {}, {}, true},
    {0, 72, S("VALOR_UNITARIO"), {mascara("###,##0.00"), padLeft(8)}, {}, {}, true},
    {0, 83, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 94, S("ICMS"), {mascara("#0")}, {}, {}, true},
};

// One line below Calfora's boxes, 42 against 41 for the first row of amounts. The foot number and
// the additional observations are lower on this form as well, at 63 and 54.
const Posicao kTotaisGraniva[] = {
    {42, 8, S("BASE_ICMS"), {Dinheiro}},
    {42, 24, S("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 50, S("\"0,00\"")},
    {42, 70, S("\"0,00\"")},
    {42, 82, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 8, S("FRETE"), {Dinheiro}},
    {44, 24, S("\"0,00\"")},
    {44, 50, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {44, 70, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {44, 82, S("VALOR_TOTAL"), {Dinheiro}},
    {47, 4, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 55, S("TIPO_FRETE")},
    {47, 59, S("PLACA_VEICULO")},
    {47, 75, S("CGC_TRANSPORTADORA")},
    {49, 4, S("ENDERECO_TRANSPORTADORA")},
    {49, 48, S("CIDADE_TRANSPORTADORA")},
    {49, 70, S("UF_TRANSPORTADORA")},
    {49, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 10, S("QUANTIDADE_VOLUMES")},
    {51, 20, S("ESPECIE_VOLUMES")},
    {51, 67, S("PESO_BRUTO"), {mascara("###.000")}},
    {51, 84, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

// Pairs box for box with kTotaisGraniva; the two have to be moved together.
const Posicao kAnuladosGraniva[] = {
    {42, 8, AST("******")},
    {42, 24, AST("******")},
    {42, 50, AST("******")},
    {42, 70, AST("******")},
    {42, 82, AST("******")},
    {44, 8, AST("******")},
    {44, 24, AST("******")},
    {44, 50, AST("******")},
    {44, 70, AST("******")},
    {44, 82, AST("******")},
    {47, 4, AST("****************")},
    {47, 55, AST("**")},
    {47, 59, AST("********")},
    {47, 75, AST("********")},
    {49, 4, AST("****************")},
    {49, 48, AST("****************")},
    {49, 70, AST("***")},
    {49, 75, AST("*********")},
    {51, 10, AST("***")},
    {51, 20, AST("*****")},
    {51, 67, AST("*******")},
    {51, 84, AST("*******")},
};
#undef AST

// Builds the query switches the three firms share. The one that varies is
// enderecoDescricaoPropriedade, on for Graniva alone; a member not set here keeps the default of
// VariacaoQ1.
VariacaoQ1 q1Calfora(bool graniva) {
    VariacaoQ1 v;
    v.horaSaida = false;
    v.substituicao = false;
    v.empresa = false;
    v.nomeSemCodigo = true;
    v.enderecoDescricaoPropriedade = graniva;
    return v;
}

const FormularioCalfora kCalfora{"Calfora",
                                 q1Calfora(false),
                                 true,
                                 normal,
                                 comp12,
                                 3,
                                 60,
                                 3,
                                 86,
                                 61,
                                 86,
                                 kCabecalhoCalfora,
                                 kItemCalfora,
                                 7,
                                 19,
                                 14,
                                 18,
                                 34,
                                 kTotaisCalfora,
                                 53,
                                 1,
                                 kAnuladosCalfora};
// Here the rows start three lines lower than Calfora's, at 22, and the capacity is three less, 11
// instead of 14, so the item area ends at the same line while the observation stays at 34. The
// empty braces leave both fonts unset.
const FormularioCalfora kCalforaNorte{"CalforaNorte",
                                      q1Calfora(false),
                                      false,
                                      {},
                                      {},
                                      2,
                                      61,
                                      2,
                                      88,
                                      61,
                                      86,
                                      kCabecalhoNorte,
                                      kItemNorte,
                                      7,
                                      22,
                                      11,
                                      21,
                                      34,
                                      kTotaisNorte,
                                      53,
                                      2,
                                      kAnuladosNorte};
const FormularioCalfora kGraniva{"Graniva",
                                 q1Calfora(true),
                                 false,
                                 {},
                                 {},
                                 4,
                                 60,
                                 4,
                                 86,
                                 63,
                                 86,
                                 kCabecalhoGraniva,
                                 kItemGraniva,
                                 7,
                                 20,
                                 14,
                                 19,
                                 33,
                                 kTotaisGraniva,
                                 54,
                                 1,
                                 kAnuladosGraniva};

// The items as the invoice stores them: no product or classification join.
QString SqlItens() {
    // An item with unit '0' comes back with quantity and unit value 0, but its VALOR_TOTAL is left
    // as stored, so the row still counts in the total carried between pages. The final ORDER BY
    // sets the order in which the rows print.
    return QStringLiteral(R"(SELECT CODIGO_PRODUTO, DESCRICAO,
       DECODE(CODIGO_UNIDADE_MEDIDA,'0',0,QUANTIDADE) QUANTIDADE, PESO,
       (CASE WHEN (CODIGO_UNIDADE_MEDIDA <> '0') THEN VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
       VALOR_TOTAL, INSS, IRRF, IPI, ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
 ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

// The null test matters for numeric columns: a null QVariant of a number type would turn into "0",
// where the form and the joined texts need an empty string.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// One invoice on the form: "XX", the number and the header on every page,
// the rows carried from a full page to the next, the totals on the last and
// the number at the foot of every page.
class ImpressaoCalfora {
public:
    // Puts together the maps the pages share, once per invoice. The order counts: topo_, rodape_
    // and anulados_ must be complete before itens_ receives them, and the foot number has to exist
    // before it is appended to the voided boxes.
    ImpressaoCalfora(const FormularioCalfora& f, NotaAvulsaCorrente& nota) : f_(f), nota_(nota), r_(nota.impressora) {
        // The function keeps a pointer to this object, so the object must not be copied or moved
        // once built. imprimeCalfora() runs imprime() on it where it is created, which respects
        // that.
        dados_ = [this](const QString& c) { return dado(c); };
        topo_ = {{f.linhaXX, f.colunaXX, S("\"XX\""), {}, f.fontes}};
        // Adds two entries for the same place, the short number and the whole one; their opposite
        // conditions let one of them print.
        for (const Posicao& p : numero(f.linhaNumero, f.colunaNumero)) topo_.push_back(p);
        topo_.insert(topo_.end(), f.cabecalho.begin(), f.cabecalho.end());
        rodape_ = numero(f.linhaNumeroRodape, f.colunaNumeroRodape);
        // The block that prints rodape_ runs once, after the last page. A page left behind gets
        // its foot number from this list instead.
        anulados_.assign(f.anulados.begin(), f.anulados.end());
        anulados_.insert(anulados_.end(), rodape_.begin(), rodape_.end());
        // The carry step sums VALOR_TOTAL over the rows and prints the description in up to five
        // pieces of 40, which gives room for 200 characters. On a page change it voids the boxes
        // with anulados_, calls the "inscricao" hook and prints topo_ again.
        itens_ = {.capacidade = f.capacidade,
                  .reinicio = f.reinicio,
                  .linhaInicial = f.primeiraLinha,
                  .item = f.item,
                  .colunaValor = S("VALOR_TOTAL"),
                  .colunaDescricao = S("DESCRICAO"),
                  .larguraDescricao = 40,
                  .pecasDescricao = 5,
                  .colunaPecas = f.colunaDescricao,
                  .fonte = kFonteNota,
                  .anulados = anulados_,
                  .cabecalho = topo_,
                  .fonteItens = S("itens"),
                  .novaPagina = S("inscricao"),
                  .fontesPecas = f.fontesCorpo,
                  // Every row the items take, their description's further pieces too.
                  .linhasContadasAntes = true};
    }

    // Reads the rows, lists the blocks of the form, registers where each block finds its data and
    // then prints. The names that tie blocks to data, such as "itens", "corpo" and "inscricao",
    // are plain texts and have to be spelled alike on both sides.
    void imprime() {
        LinhasLayout itens = LinhasDaNota(SqlItens(), S("SEQ_NOTA"), nota_.sequencial());
        // Gives each row the flag the item tables test as "codigo": a row with no product code
        // gets 0, any other gets 1.
        for (QVariantHash& i : itens) i.insert(S("CODIGO"), i.value(S("CODIGO_PRODUTO")).isNull() ? 0 : 1);
        using B = BlocoLayout;
        DescricaoLayout d;
        // Blocks run in this order. The hook comes first because the header prints the
        // registration it reads; the totals come after the carried rows, when the form is on its
        // last page.
        d.blocos = {
            {.tipo = B::Gancho, .gancho = S("inscricao")},
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = topo_},
            {.tipo = B::Transportados, .transportados = &itens_},
            {.tipo = B::Partes,
             .fonte = S("corpo"),
             .campo = S("OBSERVACOES_CORPO"),
             .linha = f_.linhaObservacao,
             .partes = {{90, 7}, {90, 7}, {90, 7}, {90, 7}}},
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = f_.totais},
            // The additional observations in pieces of 42.
            {.tipo = B::Partes,
             .fonte = kFonteAdicionais,
             .campo = S("OBSERVACOES_ADICIONAIS"),
             .linha = f_.linhaAdicionais,
             .partes = std::vector<ParteObservacao>(4, {42, f_.colunaAdicionais, f_.fontesCorpo})},
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = rodape_},
        };
        // The names listed are the columns dado() works out itself, not columns of the query. A
        // new computed column needs its name both here and in dado().
        d = Verificada(S("U_ImpressaoNotaAvulsaCalfora"),
                       ComColunasDaNota(std::move(d), nota_,
                                        {"NATUREZA", "CGC_MASCARA", "INSCRICAO_FORMATADA", "HORA_SERVIDOR", "NUMERO_SEIS"}));
        DadosLayout dados = DadosNotaAvulsa(nota_);
        dados.campos.insert(kFonteNota, dados_);
        // The number's entries refer to this as "seis" and "!seis", so this one function decides
        // between them.
        dados.condicoes.insert(S("seis"), [this] { return seis(); });
        // Captures the local list by reference, which holds because the list lives until
        // ImprimeDescricao returns.
        dados.linhas.insert(S("itens"), [&itens] { return itens; });
        // Hands the body observation over as a list of one row, the shape a Partes block reads
        // from its source; a null observation becomes an empty text.
        dados.linhas.insert(S("corpo"), [this]() -> LinhasLayout {
            return {{{S("OBSERVACOES_CORPO"), Texto(nota_.valor(S("OBSERVACOES_CORPO")))}}};
        });
        // The registration as the database formats it now, read again for every page's header.
        dados.ganchos.insert(S("inscricao"), [this](CorridaLayout&) {
            // Runs before the first header and again at each page change, leaving the result in
            // inscricao_ for dado() to return. The values go in as binds, and a null result leaves
            // the text empty.
            inscricao_ = Texto(db::Query::scalar(
                S("Select zelta.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From "
                  "DUAL"),
                {{S("inscricao"), Texto(nota_.valor(S("INSCRICAO_ESTADUAL_CLIENTE")))},
                 {S("tipo_pessoa"), Texto(nota_.valor(S("TIPO_PESSOA")))},
                 {S("uf"), Texto(nota_.valor(S("UF_CLIENTE")))}}));
        });
        ImprimeDescricao(r_, d, dados);
    }

private:
    // Answers the columns the maps ask for: the computed ones first, then whatever the invoice row
    // holds under that name. The names are compared exactly, upper case included.
    QVariant dado(const QString& c) {
        // Code and description joined, so 5102 and VENDA give "5102-VENDA". Only Calfora's header
        // uses it, cut there to 25 characters; the other two print the code and the description in
        // separate boxes.
        if (c == QLatin1String("NATUREZA"))
            return Texto(nota_.valor(S("CODIGO_NATUREZA_OPERACAO"))) + u'-' +
                   Texto(nota_.valor(S("DESCRICAO_NATUREZA_OPERACAO")));
        // Person type "J" gets the CNPJ mask; any other value, a null included, gets the CPF mask.
        if (c == QLatin1String("CGC_MASCARA")) {
            const QString cgc = Texto(nota_.valor(S("CGC_CLIENTE")));
            return Texto(nota_.valor(S("TIPO_PESSOA"))) == QLatin1String("J") ? PictureCnpj(cgc) : PictureCpf(cgc);
        }
        if (c == QLatin1String("INSCRICAO_FORMATADA")) return inscricao_;
        // Takes the server's clock when the header is printed and keeps hours and minutes:
        // "14:07:32" becomes "14:07". Pages of one invoice can therefore show different times.
        if (c == QLatin1String("HORA_SERVIDOR")) return DataHoraServidor().time().toString(S("hh:mm:ss")).left(5);
        if (c == QLatin1String("NUMERO_SEIS")) return numeroInteiro().right(6);
        return nota_.valor(c);
    }

    // Goes through Decimal because Qt's default text for a double turns to exponents at seven
    // digits: 1234567 would read "1.23457e+06", and both the length test and the last six digits
    // would be wrong.
    QString numeroInteiro() const { return core::Decimal::fromDouble(nota_.numero).toString(0); }
    // The number's last six digits alone, in the page's font, when it is longer.
    bool seis() const { return f_.ultimosSeis && numeroInteiro().size() > 6; }
    // Two entries for one place with opposite conditions. On Calfora 1234567 prints as "234567" in
    // the default font, while 123 goes through the mask and prints as "000123" in the form's font.
    // On the other two forms seis() is false, so the masked entry is the one that prints.
    std::vector<Posicao> numero(int linha, int coluna) const {
        return {{linha, coluna, S("NUMERO_SEIS"), {}, {}, S("seis")},
                {linha, coluna, S("NUMERO"), {mascara("000000")}, f_.fontes, S("!seis")}};
    }

    // One of the three constant tables of this file, so the reference stays valid for the whole
    // run.
    const FormularioCalfora& f_;
    // Belongs to the caller and is valid during the callback that ExecutaNotaAvulsa makes for this
    // invoice.
    NotaAvulsaCorrente& nota_;
    print::RDprint& r_;
    FonteDados dados_;
    // Empty until the "inscricao" hook has run.
    QString inscricao_;
    std::vector<Posicao> topo_, rodape_, anulados_;
    // The item block receives a pointer to this member, so it has to outlive the printing.
    ItensTransportados itens_;
};

// The callback builds a new ImpressaoCalfora for the invoice it is given, so nothing read for one
// invoice, such as its registration, is left over for the next. The printer pointer is
// dereferenced without a test and must not be null.
void imprimeCalfora(const FormularioCalfora& f, print::RDprint* impressora) {
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome(f.membro), f.q1, *impressora,
                      [&f](NotaAvulsaCorrente& nota) { ImpressaoCalfora(f, nota).imprime(); });
}

} // namespace

// The three entry points differ in the table they pass; the owner object is not used.
void ImprimeNotaAvulsaCalfora(QObject*, print::RDprint* impressora) { imprimeCalfora(kCalfora, impressora); }
void ImprimeNotaAvulsaCalforaNorte(QObject*, print::RDprint* impressora) { imprimeCalfora(kCalforaNorte, impressora); }
void ImprimeNotaAvulsaGraniva(QObject*, print::RDprint* impressora) { imprimeCalfora(kGraniva, impressora); }

} // namespace zelta::layouts
