// The Aurelca firm's stand-alone form on the frame's run and two-area engine.
#include "layouts/standalone/U_ImpressaoNotaAvulsaAurelca.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/DuasAreas.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelVastoro.h"
#include "layouts/outgoing/PapelAurelca.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::comp20;
using print::expandido;
// Prints two stand-alone invoice forms, Aurelca and Vastoro, on one shared base class. For each
// invoice a fresh object reads the goods and service rows, then hands ImprimeDescricao a fixed
// list of blocks together with that invoice's data, conditions and hooks. Position tables name
// columns, and the dados_ lookup answers them from computed values first and from the invoice
// last. The totals hook must therefore fill extras_ before the totals map is printed, and
// continua_ turns true at a new page. The block lists are built once per form and serve later
// invoices too, so they must hold nothing that belongs to one invoice.
inline QString S(const char* t) { return QString::fromLatin1(t); }
// Must stay above the position tables: they copy this step while being initialised, and objects of
// one source file are initialised in the order they are defined.
const Passo Dinheiro = mascara("###,###,##0.00");
// Joins adjacent literals, so AST("******") is the asterisks with a quotation mark at each end as
// part of the text. The marks tell fixed text such as "XX" from a column name, which stands
// without them.
#define AST(n) S("\"" n "\"")

// Rows 6 to 18, on every page ("continua": a continued page's time).
const Posicao kCabecalhoProprio[] = {{6, 52, S("\"XX\"")}};
// The last text is a condition name and has to match a key of condicoes_. HORA_SERVIDOR is
// answered by the dados_ lookup, not by the invoice.
const Posicao kHoraContinua[] = {{18, 74, S("HORA_SERVIDOR"), {}, {}, S("continua")}};
// Each pair swaps a column name of the family's map for one that dados_ computes, so a foreign
// customer's fixed document and registration texts reach the family's positions without a second
// table.
const std::vector<Posicao> kCabecalho = MapasJuntos(
    {kCabecalhoProprio,
     MapaDaFamilia(aurelca::kCabecalho, {{"DOCUMENTO", "DOCUMENTO_AURELCA"}, {"INSCRICAO", "INSCRICAO_AURELCA"}}),
     kHoraContinua});

// Row 0 with the closing true is relative to the item's own line; the other maps give fixed form
// rows.
const Posicao kProdutoAntes[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, comp12, S("codigo"), true},
};
const Posicao kProdutoDepois[] = {
    {0, 44, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, comp12, {}, true},
    {0, 46, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, comp12, {}, true},
    {0, 76, S("ICMS"), {mascara("#0")}, comp12, {}, true},
};
// The item queries select VALOR_TOTAL and no TOTAL_ITEM, hence the swapped name in the family's
// map.
const std::vector<Posicao> kProduto =
    MapasJuntos({kProdutoAntes, MapaDaFamilia(aurelca::kItem, {{"TOTAL_ITEM", "VALOR_TOTAL"}}), kProdutoDepois});

// The boxes of a page that continues ("servicos": the service boxes), and its number.
const Posicao kAnuladosServicos[] = {
    {42, 70, AST("******"), {}, {}, S("servicos")},
    {44, 70, AST("******"), {}, {}, S("servicos")},
};
const Posicao kNumeroAnulado[] = {{69, 71, S("NUMERO"), {mascara("000000")}, expandido}};
const std::vector<Posicao> kAnulados = MapasJuntos({kAnuladosServicos, aurelca::kQuadrosAnulados, kNumeroAnulado});

// The two service boxes share the condition under which totais() fills their columns, so they are
// not asked for when nothing was computed. The freight carries no condition and prints on an
// invoice without services too.
const Posicao kTotaisServicos[] = {
    {42, 70, S("VALOR_ISS"), {Dinheiro, padLeft(10)}, {}, S("servicos")},
    {44, 70, S("VALOR_TOTAL_SERVICO"), {Dinheiro, padLeft(10)}, {}, S("servicos")},
    {49, 3, S("FRETE"), {Dinheiro, padLeft(10)}},
};
const Posicao kTotaisProprios[] = {
    {54, 62, S("UF_TRANSPORTADORA")},
    {54, 66, S("INSCRICAO_ESTADUAL_TRANSP")},
    {56, 33, S("MARCA")},
    {56, 56, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}},
    {56, 70, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
};
// TOTAL_PRODUTOS is redirected to the goods sum that totais() puts in extras_, and the carrier's
// document to the formatted one from dados_. This map therefore depends on the hook having run.
const std::vector<Posicao> kTotais = MapasJuntos(
    {kTotaisServicos,
     MapaDaFamilia(aurelca::kTotais,
                   {{"TOTAL_PRODUTOS", "VALOR_TOTAL_PRODUTO"}, {"DOCUMENTO_TRANSPORTADORA", "CGC_TRANSPORTADORA_AURELCA"}}),
     kTotaisProprios, aurelca::kCanhoto});

#undef AST

// Three titles a row from row 21, the rows not bounded: the due date, then the
// value; the first title of the second and later rows takes a narrower mask.
#define TITULO(data, valor, m)                                                  \
    {                                                                           \
        {0, data, S("DATA_VENCIMENTO"), {}, {}, {}, true}, {                    \
            0, valor, S("VALOR"), {mascara(m), alinhaDireita(10)}, {}, {}, true \
        }                                                                       \
    }
// Each slot is a pair of positions, date and value. With four titles, the first three fill columns
// 8, 34 and 60 of row 21, and the fourth goes back to column 8 one row down, with the mask of
// kTituloSeguinte.
const Posicao kTitulos[][2] = {TITULO(8, 19, "###,###,##0.00"), TITULO(34, 45, "###,###,##0.00"),
                               TITULO(60, 71, "###,###,##0.00")};
const Posicao kTituloSeguinte[] = TITULO(8, 19, "###,##0.00");
#undef TITULO

// From row 59, one a line: the ICMS discounted of a public body's purchase, or
// the reduced bases of any other sale.
const Posicao kIcmsDescontado[] = {
    {0, 2, S("VALOR_ICMS"), {mascara("#,###,##0.00"), prefixo("Valor do ICMS descontado R$ ")}, comp12, {}, true},
};
// OBSERVACAO comes ready from the query with the rate inside the text; only the summed base is
// formatted here.
const Posicao kBaseReduzida[] = {
    {0, 2, S("OBSERVACAO"), {}, comp17, {}, true},
    {0, 29, S("BASE_CALCULO"), {Dinheiro, padLeft(10)}, comp17, {}, true},
};

// Select list shared by the item queries. It ends in a comma, so each caller must go on with
// further columns. A unit of '0' zeroes quantity and unit price but leaves the total. The
// operation code shows a decimal only when it has one: 5102 gives 51020, whose last digit is 0, so
// '9999'; 5102.1 gives 51021, so '9999.9'.
QString colunasItens() {
    return S(
        R"(SELECT TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO,
       NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,
       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
       DECODE(MOD(TRUNC(NS.CODIGO_NATUREZA_OPERACAO * 10), 10), 0, TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999'),
              TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999.9')) CODIGO_NATUREZA_OPERACAO,
       NS.PESO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,
       NS.CODIGO_UNIDADE_MEDIDA, )");
}

// The outer joins keep an item whose product or fiscal classification is not registered; with
// plain joins its line would vanish from the form while its value still counted in the goods sum.
QString sqlProdutos() {
    return colunasItens() + S(R"(CF.Codigo_Classificacao, P.Classificacao_Fiscal
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS, ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF
 WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA
   AND P.Codigo_Produto (+)         = NS.Codigo_Produto
   AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal
   AND NS.TIPO = 'P' 
 ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

// Fills the two classification columns with constants, so goods and service rows carry the same
// column names.
QString sqlServicos() {
    return colunasItens() + S(R"(0 Codigo_Classificacao, '' Classificacao_Fiscal
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
   AND NS.TIPO = 'S' 
 ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

// The ICMS a public body's purchase is discounted by: each item's base less
// its reduction and the invoice's discount, at its ICMS rate, its IPI rate
// (while the IPI is recovered) and its ISS rate.
QString sqlDescontoIcms() {
    // Used by all three branches below. D is an aggregate without grouping, so it yields exactly
    // one row, 0 when the invoice has no discount, and the join without a condition neither drops
    // nor repeats items.
    const QString itens = S(R"(
     FROM ZELTA_MAT.ITEM_NOTA_SERVICO I, ZELTA_FIS.SITUACAO_TRIBUTARIA ST,
          (SELECT NVL(SUM(A.PERCENTUAL),0) DESCONTO  
             FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO A
            WHERE A.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D
    WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
      AND ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA)");
    // Reduction and discount are both taken from the full total, not one after the other: 1000
    // with a 20% reduction and a 5% discount gives 1000 - 200 - 50 = 750.
    const QString baseReduzida =
        S("I.VALOR_TOTAL - (I.VALOR_TOTAL * NVL(I.REDUCAO_BASE_ICMS,0) / 100) - (I.VALOR_TOTAL * D.DESCONTO / 100)");
    // The rate is a percentage, so rounding base times rate to a whole number and dividing by 100
    // rounds each tax to cents: 333.33 at 18 gives 5999.94, then 6000, then 60.00. UNION ALL
    // matters, since UNION would merge two items of equal value. The IPI branch takes off the
    // discount but not the reduction.
    return S("SELECT SUM(X.VALOR_ICMS) VALOR_ICMS FROM (\nSELECT (ROUND(V.BASE_CALCULO * V.ALIQUOTA) / 100 ) "
             "VALOR_ICMS "
             "FROM (\n   SELECT ") +
           baseReduzida + S(" BASE_CALCULO, I.ICMS ALIQUOTA") + itens +
           S("\n   UNION ALL\n   SELECT I.VALOR_TOTAL - (I.VALOR_TOTAL * D.DESCONTO / 100), I.IPI") + itens + S(R"(
      AND I.VALOR_TOTAL > 0
      AND EXISTS (SELECT 1 FROM ZELTA.CONFIG_ZELTA WHERE CONFIG_ZELTA.RECUPERA_IPI       = 1        )
   UNION ALL
   SELECT )") +
           baseReduzida + S(", I.ISS") + itens + S("\n      AND I.ISS > 0\n) V) X");
}

QString sqlBasesReduzidas() {
    // The inserted fragment must bring its own FROM and WHERE, because the text after it goes on
    // with AND and then closes the EXISTS and the inner query. DISTINCT counts rows equal in both
    // rate and base once before the sum per rate. A rate of 7 yields the text "Base
    // Calc.Reduzida7%.R$".
    return S(R"(SELECT V.ALIQUOTA,
        'Base Calc.Reduzida' || V.aliquota || '%.R$' OBSERVACAO, 
        SUM(V.BASE_CALCULO) BASE_CALCULO
  FROM (
          SELECT DISTINCT TRIBUTACAO_SAIDA.ALIQUOTA,TRIBUTACAO_SAIDA.BASE_CALCULO
            FROM ZELTA_FIS.TRIBUTACAO_SAIDA
           WHERE TRIBUTACAO_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
             AND TRIBUTACAO_SAIDA.ALIQUOTA > 0 
             AND EXISTS (SELECT 1
)") + SqlOrigemNotasGrupo() +
           S(R"(
   AND ITEM_NOTA_SERVICO.REDUCAO_BASE_ICMS > 0 
   AND ITEM_GRUPO_ICMS.REDUCAO   > 0 )
       ) V
 GROUP BY V.ALIQUOTA)");
}

QString sqlProdutoCadastrado() {
    // Only the presence of a row counts for the caller. The plain join to PRODUTO lets an invoice
    // through when at least one of its items has a registered product.
    return S(R"( SELECT DISTINCT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA
   FROM ZELTA_MAT.NOTA_SAIDA, ZELTA_MAT.ITEM_NOTA_SERVICO, ZELTA_FIN.CLIENTE, ZELTA_VEN.PRODUTO
  WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
    AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
    AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA
    AND PRODUTO.CODIGO_PRODUTO = ITEM_NOTA_SERVICO.CODIGO_PRODUTO)");
}

// Both arguments are spliced into the SQL text, so they must be fixed literals. The name becomes
// the column alias and has to equal the one later read with Primeiro. An invoice without items of
// the type still returns one row, holding null.
QString sqlSoma(const char* tipo, const char* nome) {
    return S("SELECT SUM(valor_total) ") + S(nome) +
           S("\n  FROM ZELTA_MAT.ITEM_NOTA_SERVICO\n WHERE sequencial_nota_saida = :Sequencial\n   AND tipo = '") +
           S(tipo) + u'\'';
}

// NVL covers single null amounts only; when no row matches, the sum itself is null, not zero.
QString sqlIss() {
    return S(R"(SELECT SUM(NVL(IMPOSTO_DEBITADO,0)) Valor_ISS
  FROM ZELTA_FIS.TRIBUTACAO_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND CODIGO_TIPO_IMPOSTO = 11)");
}

// Null is tested first because a typed null in a QVariant can convert to a text such as "0".
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// No rows give an invalid QVariant. Stored in extras_ it still counts as an entry, so the lookup
// returns it and does not fall back to the invoice's column.
QVariant Primeiro(const LinhasLayout& linhas, const char* coluna) {
    return linhas.empty() ? QVariant() : linhas.front().value(S(coluna));
}

// What the design's two forms share: the computed columns, the goods
// description pieces (27, then 32 at most six times) and the withheld-tax line.
class DesenhoAurelca {
protected:
    // dados_ captures this, so the object must stay in place until printing ends; the entry
    // functions ensure it by calling imprime() on a temporary within one expression. The person
    // type is read once here, while the other columns are read when asked for.
    explicit DesenhoAurelca(NotaAvulsaCorrente& nota) : nota_(nota), r_(nota.impressora) {
        const bool estrangeiro = Texto(nota_.valor(S("TIPO_PESSOA"))) == QLatin1String("E");
        dados_ = [this, estrangeiro](const QString& c) -> QVariant {
            if (c == QLatin1String("DOCUMENTO_AURELCA"))
                return estrangeiro ? S("00.000.000/0000-00") : nota_.valor(S("DOCUMENTO"));
            if (c == QLatin1String("INSCRICAO_AURELCA"))
                return estrangeiro ? S("ISENTO") : nota_.valor(S("INSCRICAO_ESTADUAL_CLIENTE"));
            // Read at each request, so a continued page shows the time at which its header is
            // printed.
            if (c == QLatin1String("HORA_SERVIDOR")) return DataHoraServidor().toString(S("HH:mm:ss"));
            if (c == QLatin1String("CGC_TRANSPORTADORA_AURELCA")) {
                // An empty text or a lone "." is passed on as it is, since neither has digits to
                // format as a CNPJ.
                QString cgc = Texto(nota_.valor(S("CGC_TRANSPORTADORA")));
                return cgc.isEmpty() || cgc == QLatin1String(".") ? cgc : FormataCNPJ(cgc);
            }
            // Asked before the invoice, so a value computed by the totals hook wins over an
            // invoice column of the same name.
            const auto it = extras_.find(c);
            if (it != extras_.end()) return it.value();
            return nota_.valor(c);
        };
    }

    // The engine's values both forms share; each gives its rows and columns.
    static ItensDuasAreas areasComuns(int colunaDescricao) {
        // Returned by value for each form to complete with its rows, maps and type column.
        // Services start at column 8 on both forms; the goods description starts at 8 on Aurelca
        // and at 11 on Vastoro.
        ItensDuasAreas a;
        a.fonteMercadorias = S("produtos");
        a.fonteServicos = S("servicos");
        a.fonte = kFonteNota;
        a.larguraServico = 27;
        a.colunaServico = 8;
        a.fontesServico = comp12;
        a.larguraOrcamento = 27;
        a.colunaDescricaoMercadoria = colunaDescricao;
        a.avancaAoEncher = true;
        a.retencaoNoFim = true;
        // The description in pieces of 27, then 32 at most six times.
        a.larguraPrimeiraPeca = 27;
        a.larguraPecas = 32;
        // A goods description is thus cut after at most 27 + 6 x 32 = 219 characters.
        a.pecasSeguintes = 6;
        a.textoRetencao = S("Imposto de Renda Retido na Fonte ");
        a.fontesRetencao = comp12;
        // Must equal the key under which imprimeDescricao registers its hook, or continua_ would
        // stay false and continued pages would lack their time.
        a.novaPagina = S("novaPagina");
        return a;
    }

    // Prints the member's description: its maps read the invoice, its hooks
    // are the member's named steps.
    void imprimeDescricao(const DescricaoLayout& d, DadosLayout dados, const LinhasLayout& produtos,
                          const LinhasLayout& servicos) {
        // dados is this function's own copy, so these entries replace any of the same name that
        // the caller set.
        dados.campos.insert(kFonteNota, dados_);
        // Copied here, so condicoes_ must be complete before this call. Conditions that capture
        // this still read current member values when they are evaluated.
        dados.condicoes = condicoes_;
        // Both row lists are captured by reference: they belong to the calling imprime() and must
        // outlive ImprimeDescricao. That holds because dados ends with this function.
        dados.linhas.insert(S("produtos"), [&produtos] { return produtos; });
        dados.linhas.insert(S("servicos"), [&servicos] { return servicos; });
        const QVariant seq = nota_.sequencial();
        dados.linhas.insert(S("titulos"),
                            [seq] { return LinhasDaNota(SqlQ2(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
        // Nothing sets the flag back within an object; the next invoice starts at false because it
        // gets a new one.
        dados.ganchos.insert(S("novaPagina"), [this](CorridaLayout&) { continua_ = true; });
        // A null observation gives no rows at all, while one that is present but empty still gives
        // a row.
        dados.linhas.insert(S("corpo"), [this] {
            const QVariant corpo = nota_.valor(S("OBSERVACOES_CORPO"));
            return corpo.isNull() ? LinhasLayout{} : LinhasLayout{{{S("OBSERVACOES_CORPO"), corpo}}};
        });
        ImprimeDescricao(r_, d, dados);
    }

    NotaAvulsaCorrente& nota_;
    print::RDprint& r_;
    FonteDados dados_;
    Condicoes condicoes_;
    // Columns computed during the run, keyed by the names the maps use; filled by the totals hook.
    QVariantHash extras_;
    bool continua_ = false;
};

// The Aurelca form. Beyond the base it decides which texts go under the service area, and it keeps
// two findings of those row sources, bases_ and adicionaisVazias_, for blocks that come later.
class ImpressaoAurelca : public DesenhoAurelca {
public:
    explicit ImpressaoAurelca(NotaAvulsaCorrente& nota) : DesenhoAurelca(nota) {}

    void imprime() {
        // The preview is always on, so its print button is the only way the
        // form reaches the printer (and the invoice its mark): it stays active.
        r_.OpcoesPreview.BotaoImprimir = print::Ativo;
        const QVariant seq = nota_.sequencial();
        // Both lists are read before anything is printed, because the "servicos" condition has to
        // be known for the boxes of a first page that continues.
        const LinhasLayout produtos = LinhasDaNota(sqlProdutos(), S("SEQ_NOTA"), seq);
        const LinhasLayout servicos = LinhasDaNota(sqlServicos(), S("SEQ_NOTA"), seq);
        const bool comServicos = !servicos.empty();
        const bool orgaoPublico = db::values::toDecimal(nota_.valor(S("VENDA_ORGAO_PUBLICO"))) != 0;
        // Two kinds of condition: "servicos" and "orgaoPublico" are fixed for the invoice and
        // captured by value, while "continua" and "adicionaisVazias" change during printing and
        // are read through this.
        condicoes_ = {{S("continua"), [this] { return continua_; }},
                      {S("servicos"), [comServicos] { return comServicos; }},
                      {S("orgaoPublico"), [orgaoPublico] { return orgaoPublico; }},
                      {S("adicionaisVazias"), [this] { return adicionaisVazias_; }}};
        // The header, titles three a row from row 21, both item areas, the
        // texts from row 59 (the ICMS lines, the additional observations and
        // the tax-group notes, one piece a line), the body observation in 12
        // cpi on rows 36 and 37, and the totals.
        using B = BlocoLayout;
        // Built at the first invoice and reused afterwards, so whatever varies must come through
        // dados, conditions or hooks. The names listed at the end are the columns this class
        // supplies itself; a new computed column used in a map belongs there as well.
        static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_ImpressaoNotaAvulsaAurelca (Aurelca)"), ComColunasDaNota([] {
            // Static because the block keeps only its address, which must stay valid for as long
            // as the description does.
            static const ItensDuasAreas kAreas = [] {
                ItensDuasAreas a = areasComuns(8);
                a.linhaMercadoria = a.linhaMercadoriaNova = 25;
                a.linhaServico = a.linhaServicoNova = 39;
                a.fontesDescricaoMercadoria = comp12;
                a.mercadoria = kProduto;
                a.anulados = kAnulados;
                a.cabecalho = kCabecalho;
                return a;
            }();
            // Four pieces of 70 from column 2, so at most 280 characters of each text are printed.
            const std::vector<ParteObservacao> pecas70(4, {70, 2, comp17});
            DescricaoLayout desc;
            // The order carries data. The reduced bases come before the additional observations,
            // whose source looks at bases_; the empty-line block follows the source that sets
            // adicionaisVazias_; and the totals hook stands right before the map that reads its
            // sums.
            desc.blocos = {
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
                {.tipo = B::Grade,
                 .fonte = S("titulos"),
                 .linha = 21,
                 .vagas = {kTitulos[0], kTitulos[1], kTitulos[2]},
                 .vagasSeguintes = {kTituloSeguinte}},
                {.tipo = B::DuasAreas, .duasAreas = &kAreas},
                // Each Resumo leaves the line on its last row, from 58 (none).
                {.tipo = B::Resumo,
                 .fonte = S("icmsDescontado"),
                 .linha = 58,
                 .mapa = kIcmsDescontado,
                 .quando = S("orgaoPublico"),
                 .sempre = true},
                {.tipo = B::Resumo,
                 .fonte = S("basesReduzidas"),
                 .linha = 58,
                 .mapa = kBaseReduzida,
                 .quando = S("!orgaoPublico"),
                 .sempre = true},
                {.tipo = B::Partes,
                 .fonte = S("adicionaisAurelca"),
                 .campo = S("OBSERVACOES_ADICIONAIS"),
                 .deslocamento = 1,
                 .partes = pecas70,
                 .sempre = true},
                // An additional observation that is there but empty still takes its line.
                {.tipo = B::Linha, .deslocamento = 1, .quando = S("adicionaisVazias")},
                {.tipo = B::Partes, .fonte = S("notasGrupo"), .campo = S("OBSERVACAO"), .partes = pecas70},
                {.tipo = B::Partes,
                 .fonte = S("corpo"),
                 .campo = S("OBSERVACOES_CORPO"),
                 .linha = 36,
                 .partes = {{95, 2, comp12}, {95, 2, comp12}}},
                {.tipo = B::Gancho, .gancho = S("totais")},
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
            };
            return desc;
        }(), nota_, {"DOCUMENTO_AURELCA", "INSCRICAO_AURELCA", "HORA_SERVIDOR", "CGC_TRANSPORTADORA_AURELCA",
                     "VALOR_ISS", "VALOR_TOTAL_SERVICO", "VALOR_TOTAL_PRODUTO"}));
        DadosLayout dados = DadosNotaAvulsa(nota_);
        // The sum query returns a row even when nothing matched, so the amount decides: only a sum
        // above zero gives a line.
        dados.linhas.insert(S("icmsDescontado"), [seq] {
            const LinhasLayout icms = LinhasDaNota(sqlDescontoIcms(), S("sequencial_nota_saida"), seq);
            return db::values::toDecimal(Primeiro(icms, "VALOR_ICMS")) > 0 ? icms : LinhasLayout{};
        });
        // Kept in bases_ as well as returned, since the additional observations need to know
        // whether there were any. The block is skipped for a public body, and then bases_ stays
        // empty and is not consulted.
        dados.linhas.insert(S("basesReduzidas"), [this, seq] {
            bases_ = LinhasDaNota(sqlBasesReduzidas(), S("sequencial_nota"), seq);
            return bases_;
        });
        // A public body's purchase shows them; any other sale only without
        // reduced bases and without a registered product.
        dados.linhas.insert(S("adicionaisAurelca"), [this, seq, orgaoPublico] {
            const QVariant texto = nota_.valor(S("OBSERVACOES_ADICIONAIS"));
            if (texto.isNull()) return LinhasLayout{};
            // The product query runs only for a sale that is not to a public body and has no
            // reduced bases; in the other cases the answer is already settled.
            if (!orgaoPublico &&
                (!bases_.empty() || !LinhasDaNota(sqlProdutoCadastrado(), S("sequencial_nota"), seq).empty()))
                return LinhasLayout{};
            // Set only when the text would have been shown. A suppressed or null text leaves the
            // flag false and takes no line.
            adicionaisVazias_ = TextoEmUmaLinha(texto.toString()).isEmpty();
            return LinhasLayout{{{S("OBSERVACOES_ADICIONAIS"), texto}}};
        });
        dados.linhas.insert(S("notasGrupo"),
                            [seq] { return LinhasDaNota(SqlQ4(QString()), S("sequencial_nota"), seq); });
        // Runs as a block of its own, so the sums are queried once per invoice, just ahead of the
        // totals map.
        dados.ganchos.insert(S("totais"), [this, seq, comServicos](CorridaLayout&) { totais(seq, comServicos); });
        imprimeDescricao(kDescricao, std::move(dados), produtos, servicos);
    }

private:
    // Fills extras_ for kTotais. The ISS and service sums are queried only when there are
    // services; without them the boxes' condition is false. The goods sum is always queried, and
    // is null for an invoice without goods.
    void totais(const QVariant& seq, bool comServicos) {
        if (comServicos) {
            extras_.insert(S("VALOR_ISS"),
                           Primeiro(LinhasDaNota(sqlIss(), S("SEQUENCIAL_NOTA_SAIDA"), seq), "VALOR_ISS"));
            extras_.insert(S("VALOR_TOTAL_SERVICO"),
                           Primeiro(LinhasDaNota(sqlSoma("S", "VALOR_TOTAL_SERVICO"), S("Sequencial"), seq),
                                    "VALOR_TOTAL_SERVICO"));
        }
        extras_.insert(
            S("VALOR_TOTAL_PRODUTO"),
            Primeiro(LinhasDaNota(sqlSoma("P", "VALOR_TOTAL_PRODUTO"), S("Sequencial"), seq), "VALOR_TOTAL_PRODUTO"));
    }

    LinhasLayout bases_;
    // Stays false until the source of the additional observations finds a text that is present but
    // empty once put on one line.
    bool adicionaisVazias_ = false;
};

// --- Vastoro -------------------------------------------------------------------------

#define AST(n) S("\"" n "\"")

const Posicao kMarcaVastoro[] = {{4, 110, S("\"XX\"")}};
// Printed only after a new page has been taken, under the same "continua" condition as on the
// Aurelca form.
const Posicao kHoraVastoro[] = {{20, 152, S("HORA_SERVIDOR"), {}, {}, S("continua")}};
// Takes the same computed document and registration columns as the Aurelca header; both forms get
// them from the shared base.
const std::vector<Posicao> kCabecalhoVastoro = MapasJuntos(
    {kMarcaVastoro,
     MapaDaFamilia(vastoro::kCabecalho, {{"DOCUMENTO", "DOCUMENTO_AURELCA"}, {"INSCRICAO", "INSCRICAO_AURELCA"}}),
     kHoraVastoro});

const Posicao kCodigoVastoro[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, S("codigo"), true},
};
const Posicao kQuantidadeVastoro[] = {
    {0, 100, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 103, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 160, S("ICMS"), {mascara("#0")}, {}, {}, true},
};
const std::vector<Posicao> kProdutoVastoro = MapasJuntos(
    {kCodigoVastoro, MapaDaFamilia(vastoro::kItem, {{"TOTAL_ITEM", "VALOR_TOTAL"}}), kQuantidadeVastoro});

// Serves twice: the area engine receives it as its foot, and the description prints it as the last
// block.
const auto& kRodapeVastoro = vastoro::kRodape;

const auto& kAnuladosVastoro = vastoro::kQuadrosAnulados;

const Posicao kFreteVastoro[] = {
    {63, 3, S("FRETE"), {Dinheiro, padLeft(10)}},
    {63, 60, S("DESPESAS_ACESSORIAS"), {Dinheiro, padLeft(10)}},
};
const Posicao kTransporteVastoro[] = {
    {69, 135, S("INSCRICAO_ESTADUAL_TRANSP")},
    {72, 50, S("MARCA")},
    {72, 90, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}},
    {72, 150, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
};
// As on the Aurelca form, the goods total and the carrier's document are swapped for computed
// columns, so the totals hook must run first.
const std::vector<Posicao> kTotaisVastoro = MapasJuntos(
    {kFreteVastoro,
     MapaDaFamilia(vastoro::kTotais,
                   {{"TOTAL_PRODUTOS", "VALOR_TOTAL_PRODUTO"}, {"DOCUMENTO_TRANSPORTADORA", "CGC_TRANSPORTADORA_AURELCA"}}),
     kTransporteVastoro});

#undef AST

// The goods rows, then one row per tax-group note (its columns empty), the
// goods in their order and the notes after them.
QString sqlProdutosVastoro() {
    // The fragment names its bind differently from the goods half. Renaming it leaves one name in
    // the whole statement, the only one that LinhasDaNota is given here.
    QString notas = SqlOrigemNotasGrupo();
    notas.replace(S(":sequencial_nota"), S(":SEQ_NOTA"));
    // Both halves of the union must keep the same 21 columns in the same order, so a column added
    // to colunasItens needs a counterpart in the second SELECT. ORDEM_ITEM repeats the item
    // sequence as a number because the first column is text, in which "10" sorts before "9". A
    // null TIPO marks a note row.
    return S("SELECT * FROM (\n") + colunasItens() + S(R"(CF.Codigo_Classificacao, P.Classificacao_Fiscal,
      NULL OBSERVACOES_CORPO, 0 ORDEM_NOTA, NS.SEQUENCIAL_ITEM_NOTA_SERVICO ORDEM_ITEM
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS, ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF
 WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA
   AND P.Codigo_Produto (+)         = NS.Codigo_Produto
   AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal
   AND NS.TIPO = 'P' 
 UNION ALL
  SELECT DISTINCT NULL, NULL TIPO, NULL, NULL, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL,
       ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACOES_CORPO, 1, 0
)") + notas +
           S("\n) ORDER BY ORDEM_NOTA, ORDEM_ITEM");
}

// Two titles a row from row 25: the value, then the due date; the first
// title of the second and later rows takes a narrower mask.
#define TITULO(valor, data, m)                                                   \
    {                                                                            \
        {0, valor, S("VALOR"), {mascara(m), alinhaDireita(10)}, {}, {}, true}, { \
            0, data, S("DATA_VENCIMENTO"), {}, {}, {}, true                      \
        }                                                                        \
    }
// Two slots a row: a third title starts the second row at column 52 and takes the mask of
// kTituloSeguinteVastoro.
const Posicao kTitulosVastoro[][2] = {TITULO(52, 90, "###,###,##0.00"), TITULO(120, 149, "###,###,##0.00")};
const Posicao kTituloSeguinteVastoro[] = TITULO(52, 90, "###,##0.00");
#undef TITULO

// The Vastoro form. It has no conditional service boxes or tax texts, so "continua" is its only
// condition and the goods sum its only computed total.
class ImpressaoVastoro : public DesenhoAurelca {
public:
    explicit ImpressaoVastoro(NotaAvulsaCorrente& nota) : DesenhoAurelca(nota) {
        condicoes_ = {{S("continua"), [this] { return continua_; }}};
    }

    void imprime() {
        // The preview always offers its print button here.
        r_.OpcoesPreview.BotaoImprimir = print::Ativo;
        const QVariant seq = nota_.sequencial();
        // This list holds the tax-group note rows behind the goods, so it can be non-empty for an
        // invoice without goods.
        const LinhasLayout produtos = LinhasDaNota(sqlProdutosVastoro(), S("SEQ_NOTA"), seq);
        const LinhasLayout servicos = LinhasDaNota(sqlServicos(), S("SEQ_NOTA"), seq);
        // The header, titles two a row from row 25, both item areas, from the
        // goods line after the areas' last row the body observation in pieces
        // of 150 and the notes in pieces of 145 (the rows not bounded), the
        // totals, the additional observations at row 82 and the foot.
        using B = BlocoLayout;
        // Built once and shared by later invoices, like the Aurelca description; the closing list
        // again names the columns supplied by the class.
        static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_ImpressaoNotaAvulsaAurelca (Vastoro)"), ComColunasDaNota([] {
            // A tax-group note row of the goods keeps its row blank.
            static const ItensDuasAreas kAreas = [] {
                ItensDuasAreas a = areasComuns(11);
                a.linhaMercadoria = a.linhaMercadoriaNova = 31;
                a.linhaServico = a.linhaServicoNova = 45;
                // Goods rows carry 'I' in TIPO and note rows null; this comparison is how the
                // engine tells them apart.
                a.colunaTipo = S("TIPO");
                a.tipoItem = S("I");
                a.mercadoria = kProdutoVastoro;
                a.anulados = kAnuladosVastoro;
                a.rodape = kRodapeVastoro;
                a.cabecalho = kCabecalhoVastoro;
                return a;
            }();
            DescricaoLayout desc;
            // The two observation blocks give no row of their own and go on from where the areas
            // left the line, so they must directly follow them. The totals hook again precedes its
            // map.
            desc.blocos = {
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalhoVastoro},
                {.tipo = B::Grade,
                 .fonte = S("titulos"),
                 .linha = 25,
                 .vagas = {kTitulosVastoro[0], kTitulosVastoro[1]},
                 .vagasSeguintes = {kTituloSeguinteVastoro}},
                {.tipo = B::DuasAreas, .duasAreas = &kAreas},
                {.tipo = B::PecasAteBranco,
                 .fonte = S("corpo"),
                 .campo = S("OBSERVACOES_CORPO"),
                 .coluna = 1,
                 .largura = 150},
                {.tipo = B::PecasAteBranco,
                 .fonte = S("notasGrupo"),
                 .campo = S("OBSERVACAO"),
                 .coluna = 1,
                 .largura = 145},
                {.tipo = B::Gancho, .gancho = S("totais")},
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotaisVastoro},
                {.tipo = B::Partes,
                 .fonte = kFonteAdicionais,
                 .campo = S("OBSERVACOES_ADICIONAIS"),
                 .linha = 82,
                 .partes = {{60, 26}, {60, 26}}},
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kRodapeVastoro},
            };
            return desc;
        }(), nota_, {"DOCUMENTO_AURELCA", "INSCRICAO_AURELCA", "HORA_SERVIDOR", "CGC_TRANSPORTADORA_AURELCA",
                     "VALOR_TOTAL_PRODUTO"}));
        DadosLayout dados = DadosNotaAvulsa(nota_);
        dados.linhas.insert(S("notasGrupo"),
                            [seq] { return LinhasDaNota(SqlQ4(S("/*PRG#7962*/")), S("sequencial_nota"), seq); });
        // Only the goods sum is needed: kTotaisVastoro names neither ISS nor a service total from
        // extras_.
        dados.ganchos.insert(S("totais"), [this, seq](CorridaLayout&) {
            extras_.insert(S("VALOR_TOTAL_PRODUTO"),
                           Primeiro(LinhasDaNota(sqlSoma("P", "VALOR_TOTAL_PRODUTO"), S("Sequencial"), seq),
                                    "VALOR_TOTAL_PRODUTO"));
        });
        imprimeDescricao(kDescricao, std::move(dados), produtos, servicos);
    }
};

} // namespace

// The flags adapt the shared invoice query to this form; vendaOrgaoPublico is on because imprime()
// reads VENDA_ORGAO_PUBLICO. The callback builds a new object for each invoice, which resets
// continua_, bases_ and extras_. The owner is not used.
void ImprimeNotaAvulsaAurelca(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.horaSaida = false;
    q1.substituicao = false;
    q1.empresa = false;
    q1.vendaOrgaoPublico = true;
    q1.previewLigado = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Aurelca"), q1, *impressora,
                      [](NotaAvulsaCorrente& nota) { ImpressaoAurelca(nota).imprime(); });
}

} // namespace zelta::layouts

namespace zelta::layouts {

// Same query flags as the Aurelca entry; only the member's name and the printing class differ.
// Here too each invoice gets a new object, so no page state carries over.
void ImprimeNotaAvulsaVastoro(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.horaSaida = false;
    q1.substituicao = false;
    q1.empresa = false;
    q1.vendaOrgaoPublico = true;
    q1.previewLigado = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Vastoro"), q1, *impressora,
                      [](NotaAvulsaCorrente& nota) { ImpressaoVastoro(nota).imprime(); });
}

} // namespace zelta::layouts
