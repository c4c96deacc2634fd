// The Ovisto firm's stand-alone form on the frame's run and carry step.
#include "layouts/standalone/U_ImpressaoNotaAvulsaOvisto.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/ItensAgricolas.h"
#include "layouts/ItensTransportados.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/standalone/FormularioAgricola.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Values.h"

#include <memory>

namespace zelta::layouts {

namespace {

inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
// Adds the inner quotes that mark literal text: AST("***") becomes S("\"***\""). It works by
// joining adjacent string literals, so its argument must be a literal and not a variable. It is
// undefined again after the table.
#define AST(n) S("\"" n "\"")

// Rows 1 to 13 ("continua": a continued page).
const Posicao kCabecalho[] = {
    {1, 63, S("\"XX\"")},
    {1, 86, S("NUMERO"), {mascara("000000")}, {}, S("continua")},
    {6, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25), removeAcentos()}, {}, S("!continua")},
    {6, 1, S("NATUREZA_CONTINUA"), {primeiros(25)}, {}, S("continua")},
    {6, 33, S("CODIGO_NATUREZA_OPERACAO")},
    {9, 2, S("NOME_CLIENTE"), {removeAcentos()}},
    {9, 63, S("DOCUMENTO_AGRICOLA")},
    {9, 85, S("DATA_EMISSAO")},
    {11, 2, S("ENDERECO_CLIENTE"), {removeAcentos()}},
    {11, 48, S("BAIRRO_CLIENTE"), {removeAcentos()}},
    {11, 73, S("CEP_CLIENTE")},
    {11, 85, S("DATA_SAIDA")},
    {13, 2, S("CIDADE_CLIENTE"), {removeAcentos()}},
    {13, 45, S("FONE_CLIENTE")},
    {13, 59, S("UF_CLIENTE")},
    {13, 63, S("INSCRICAO_FORMATADA"), {}, {}, S("!continua")},
    {13, 85, S("HORA_ESTACAO"), {}, {}, S("!continua")},
};

// SOMA_PRODUTOS and SOMA_SERVICOS are not columns of the note. imprimeNota adds them up over all
// the items before printing starts, so on an invoice of several pages these boxes show the whole
// invoice and not the last page. VALOR_ISS depends on the valorIss switch set in the entry
// function.
const Posicao kTotais[] = {
    {36, 82, S("VALOR_ISS"), {Dinheiro}},
    {38, 82, S("SOMA_SERVICOS"), {Dinheiro}},
    {41, 8, S("BASE_ICMS"), {Dinheiro}},
    {41, 24, S("IMPOSTO_ICMS"), {Dinheiro}},
    {41, 50, S("\"0,00\"")},
    {41, 70, S("\"0,00\"")},
    {41, 82, S("SOMA_PRODUTOS"), {Dinheiro}},
    {43, 8, S("FRETE"), {Dinheiro}},
    {43, 24, S("\"0,00\"")},
    {43, 50, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {43, 70, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {43, 82, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {46, 4, S("RAZAO_SOCIAL_TRANSPORTADORA"), {removeAcentos()}},
    {46, 58, S("TIPO_FRETE")},
    {46, 60, S("PLACA_VEICULO")},
    {46, 75, S("CGC_TRANSPORTADORA")},
    {48, 4, S("ENDERECO_TRANSPORTADORA"), {removeAcentos()}},
    {48, 48, S("CIDADE_TRANSPORTADORA"), {removeAcentos()}},
    {48, 71, S("UF_TRANSPORTADORA")},
    {48, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 10, S("QUANTIDADE_VOLUMES")},
    {50, 20, S("ESPECIE_VOLUMES")},
    {50, 72, S("PESO_BRUTO"), {mascara("###.000")}},
    {50, 85, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

// The boxes of a page that continues, and its number at the foot.
const Posicao kAnulados[] = {
    {35, 82, AST("*****")},
    {37, 82, AST("*****")},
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
    {46, 4, AST("****************")},
    {46, 58, AST("***")},
    {46, 60, AST("********")},
    {46, 75, AST("***")},
    {48, 4, AST("****************")},
    {48, 48, AST("****************")},
    {48, 71, AST("***")},
    {48, 75, AST("*********")},
    {50, 10, AST("***")},
    {50, 20, AST("*****")},
    {50, 72, AST("*******")},
    {50, 85, AST("*******")},
    {62, 5, S("NUMERO_CONTINUA")},
};

#undef AST

// The outer joins keep an item whose product, material or product line is missing, with nulls in
// the joined columns. Inner joins would drop it from the form and also from the sums made over
// these rows. Sorting by TIPO first puts "P" ahead of "S", so the products come before the
// services, each group in item order.
QString sqlItens() {
    return S(R"( SELECT
 NS.CODIGO_PRODUTO, NS.DESCRICAO,
 DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,
 (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
 NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,
 P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE, NS.TIPO, L.DESCRICAO NOME_LINHA
FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS,
ZELTA_VEN.PRODUTO P,
ZELTA_MAT.V_MATERIAL M,
ZELTA_VEN.LINHA L
WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
AND ns.codigo_produto  = p.codigo_produto(+)
AND p.codigo_material  = m.codigo_material(+)
AND p.sequencial_linha = l.sequencial_linha(+)
ORDER BY TIPO, SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

// Types 1, 2 and 11 are left out of the block. Grouping by name and rate gives one line for each
// pair: amounts of 10.00 and 5.00 under one tax at the same rate print as 15.00, while the same
// tax at two rates takes two lines.
QString sqlRetencoes() {
    return S(R"(SELECT I.DESCRICAO, T.ALIQUOTA,
SUM(T.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO
FROM ZELTA_FIS.TRIBUTACAO_SAIDA T,
ZELTA_FIS.TIPO_IMPOSTO I
WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA
AND T.CODIGO_TIPO_IMPOSTO   = I.CODIGO_TIPO_IMPOSTO
AND I.CODIGO_TIPO_IMPOSTO NOT IN (1,2,11)
GROUP BY I.DESCRICAO, T.ALIQUOTA)");
}

// A null column becomes an empty text, so an item without a type matches neither "P" nor "S" below
// and is treated as the third kind.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

const Posicao kRetencao[] = {
    {0, 2, S("DESCRICAO"), {}, {}, {}, true},
    {0, 14, S("ALIQUOTA"), {mascara("##0.00%")}, {}, {}, true},
    {0, 22, S("IMPOSTO_DEBITADO"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

const QString kItensOvisto = S("itensOvisto");
// This name has two uses: the condition the header fields test as "continua" and "!continua", and
// the hook run for a new page. The literals in kCabecalho must keep the same spelling.
const QString kContinua = S("continua");
const QString kTipoLinha = S("TIPO_LINHA");

// One set of measures shared by the items, the due dates and the body observation, so that a
// change here moves them together. The rows depend on each other: eight product rows from 21 end
// at 28, and the body text begins on 29.
const FormaAgricola kForma{
    .pecas = {36, 7, 7, true}, .linhaCorpo = 29, .colunaCorpo = 7, .corpoSemAcentos = true, .linhaVencimentos = 16};

// The product rows from row 21, eight a page: a product (0) with its
// description pieces of 36 and its observation under it in 17 cpi, 55
// characters and the next 100; a service (1) in its own area from row 33 (34
// on a continued page), up to 68 characters whole with their accents, longer
// without them in pieces of 68, 68 and 200 on consecutive rows; any other
// item (2) moves the service area on. Every row carries its value and prints
// its product's observation on the product rows; all count their row and the
// observation's before the first prints, a product its further pieces as
// they print. The page breaks once the service area passes row 37.
ItensTransportados ItensOvisto() {
    // Used by all three item types. The two widths hold 155 characters: an observation of 120
    // prints 55 on its first row and the other 65 on the next.
    const PecasTransportadas observacao{.coluna = S("OBSERVACAO"),
                                        .corte = PecasTransportadas::SemAcentos,
                                        .larguras = {55, 100},
                                        .colunaImpressa = kForma.pecas.colunaObservacao,
                                        .fontes = print::comp17,
                                        .primeiraNaLinha = false,
                                        .primeiraSempre = true,
                                        .reinicia = false};
    // A description of 68 characters stays whole; one of 70 is cut into 68 and 2. The three widths
    // together hold 336 characters.
    const PecasTransportadas servico{.coluna = S("DESCRICAO"),
                                     .corte = PecasTransportadas::InteiroOuPecas,
                                     .larguras = {68, 68, 200},
                                     .colunaImpressa = 2,
                                     .ateBorda = true};
    // The position in tipos is the number stored in TIPO_LINHA, so the entries must keep the order
    // product, service, other that imprimeNota assigns. Just the first has a row map; the others
    // take no product row of their own and push the second area on by one. A product description
    // has five pieces of 36, or 180 characters. Service rows run from 33 to 37, five lines, and
    // from 34 on a continued page, four.
    return {.capacidade = 8,
            .reinicio = 21,
            .linhas = TransporteAgricola(1),
            .linhaInicial = 21,
            .colunaValor = S("VALOR_TOTAL"),
            .fonte = kFonteNota,
            .anulados = kAnulados,
            .cabecalho = kCabecalho,
            .fonteItens = kItensOvisto,
            .novaPagina = kContinua,
            .colunaTipo = kTipoLinha,
            .tipos = {{.mapa = ColunasItemAgricola(),
                       .pecas = {{.coluna = S("DESCRICAO"),
                                  .larguras = std::vector<int>(5, kForma.pecas.largura),
                                  .colunaImpressa = kForma.pecas.colunaDescricao,
                                  .contadas = true,
                                  .reinicia = false},
                                 observacao}},
                      {.linhaPropria = false, .pecas = {observacao}, .segundaArea = {servico}, .avancaSegunda = 1},
                      {.linhaPropria = false, .pecas = {observacao}, .avancaSegunda = 1}},
            .linhaAposCada = true,
            .linhaSegunda = 33,
            .linhaSegundaNova = 34,
            .ultimaLinhaSegunda = 37};
}

// Built at load time from the tables and names above, so it must stay below them: initialisation
// follows the order in the file. The layout block keeps its address, so it also has to outlive the
// description.
const ItensTransportados kItens = ItensOvisto();

// Header rows 1 to 13, the titles from row 16, products from row 21 and
// services from row 33 on one carry step, the body observation from row 29,
// totals, carrier and volumes, the retained taxes from row 53.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    // The first header prints while the page state still says "not continued", so it takes the
    // "!continua" fields. The item block may then turn that state on for the headers it repeats.
    // The totals come after the items and test no condition, so they print once, on the last page.
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        BlocoVencimentosAgricolas(kForma),
        {.tipo = B::Transportados, .transportados = &kItens},
        BlocoCorpoAgricola(kForma),
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
        {.tipo = B::Resumo,
         .fonte = S("retencoes"),
         .linha = 53,
         .coluna = 2,
         .texto = S("RETENCAO CONFORME LEI 10833/2003"),
         .mapa = kRetencao},
    };
    return d;
}

// The state a continued page's header and the totals read.
struct EstadoOvisto {
    // Goes from false to true at the first page break and is not set back. That is enough because
    // imprimeNota creates a new state for each invoice, which therefore starts with the first-page
    // header.
    bool continua = false;
    core::Decimal somaProdutos;
    core::Decimal somaServicos;
};

void imprimeNota(NotaAvulsaCorrente& nota) {
    // The names in the list are fields that the source below answers and the note does not hold as
    // columns. A new computed field has to be added both to this list and to that source.
    static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_ImpressaoNotaAvulsaOvisto"),
                                                         ComColunasDaNota(descricao(), nota, {"DOCUMENTO_AGRICOLA", "HORA_ESTACAO", "INSCRICAO_FORMATADA", "NUMERO_CONTINUA", "NATUREZA_CONTINUA", "SOMA_PRODUTOS", "SOMA_SERVICOS"}));
    const QVariant seq = nota.sequencial();
    LinhasLayout itens = LinhasDaNota(sqlItens(), S("SEQ_NOTA"), seq);
    auto e = std::make_shared<EstadoOvisto>();
    // One pass does two jobs: it adds the values by type and marks each row with its layout
    // number. It works on references, because the marks must be in the rows that the item source
    // later returns.
    for (QVariantHash& i : itens) {
        // Trimming lets a value padded with blanks, such as "P ", still count as "P".
        const QString tipo = Texto(i.value(S("TIPO"))).trimmed();
        const core::Decimal valor = db::values::toDecimal(i.value(S("VALOR_TOTAL")));
        if (tipo == QLatin1String("P")) e->somaProdutos += valor;
        if (tipo == QLatin1String("S")) e->somaServicos += valor;
        // Products of 100 and 50, a service of 30 and another item of 20 give 150 for products and
        // 30 for services. The 20 enters neither sum, yet its row stays in the list as type 2.
        i.insert(kTipoLinha, tipo == QLatin1String("P") ? 0 : tipo == QLatin1String("S") ? 1 : 2);
    }
    const QString documento = DocumentoAgricola(nota);
    const QString inscricao = InscricaoAgricola(nota);
    // Taken once, together with the two texts above, so the values do not change while the invoice
    // prints. Without an AM/PM mark in the format, Qt writes "hh" on the 24-hour clock.
    const QString hora = HoraEstacao().time().toString(S("hh:mm:ss"));
    DadosLayout dados = DadosNotaAvulsa(nota);
    // Computed names are tried first and the note's columns last, so a computed name wins over a
    // column spelled the same way. The state is held by shared pointer and so outlives this
    // function for as long as the source does.
    dados.campos.insert(kFonteNota, [&nota, e, documento, inscricao, hora](const QString& c) -> QVariant {
        if (c == QLatin1String("DOCUMENTO_AGRICOLA")) return documento;
        if (c == QLatin1String("HORA_ESTACAO")) return hora;
        if (c == QLatin1String("INSCRICAO_FORMATADA")) return inscricao;
        // An empty result means the name is not one of the continued-page fields, and the search
        // goes on.
        if (const auto continua = CampoContinuaAgricola(nota, c)) return *continua;
        if (c == QLatin1String("SOMA_PRODUTOS")) return e->somaProdutos.toVariant();
        if (c == QLatin1String("SOMA_SERVICOS")) return e->somaServicos.toVariant();
        return nota.valor(c);
    });
    // Reads the state at each call. A flag copied here would stay false, and continued pages would
    // repeat the first-page header.
    dados.condicoes.insert(kContinua, [e] { return e->continua; });
    dados.linhas.insert(S("retencoes"), [seq] { return LinhasDaNota(sqlRetencoes(), S("SEQUENCIAL_NOTA"), seq); });
    FontesFormaAgricola(dados, nota, kForma, {});
    // Borrows the marked list, which must live until the print call below returns.
    dados.linhas.insert(kItensOvisto, [&itens] { return itens; });
    // Run through novaPagina in the item layout. From then on the header shows the note number at
    // the top right and drops the registration and the station's time.
    dados.ganchos.insert(kContinua, [e](CorridaLayout&) { e->continua = true; });
    dados.condicoesLinha.insert(S("codigo"),
                                [](const QVariantHash& i) { return !i.value(S("CODIGO_PRODUTO")).isNull(); });
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

} // namespace

// The switches decide what the note query brings: valorIss, for one, is behind the ISS box in
// kTotais. The owner is ignored, and the printer must not be null because it is dereferenced here.
void ImprimeNotaAvulsaOvisto(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.nomeSemCodigo = true;
    q1.entidadeOpcional = true;
    q1.propriedadeAgricola = true;
    q1.enderecoPropriedade = VariacaoQ1::EnderecoPropriedade::SemNumero;
    q1.valorIss = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Ovisto"), q1, *impressora, imprimeNota);
}

} // namespace zelta::layouts
