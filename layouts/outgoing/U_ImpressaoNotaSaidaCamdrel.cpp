// The Camdrel forms: the print statement read from the rural property, the
// body rows of the form's own statement broken into pages of 20 with the
// total carried, and the numbering written back once the page is composed.
#include "layouts/outgoing/U_ImpressaoNotaSaidaCamdrel.h"

#include "frame/U_ZELTA.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <QDateTime>

#include <algorithm>

namespace zelta::layouts {

namespace {

// Prints an invoice by describing the page as data and answering the names that description uses.
// The two public entries pass their variant to executa, which rewrites the window's statement,
// picks the variant's checked description and hands both to ExecutaLayoutNotaSaida with
// imprimeNota as the callback. For the current row of Q_Imprime_Nota, imprimeNota settles the
// number first, then builds the callbacks for fields, conditions and body rows, then calls
// ImprimeDescricao, and last calls grava. Names in the position tables must therefore match a
// column of the statement, a name answered in imprimeNota, or a column added to the body rows. The
// variants share everything but the product map, one page setting, one extra column and the choice
// of tax id picture.
inline QString S(const char* t) { return QString::fromLatin1(t); }
// Must stay above the tables that use it: objects at namespace level in one source file are
// initialised from top to bottom, and those tables are built at start-up.
const Passo Dinheiro = mascara("###,###,##0.00");

// The column expressions of the window's statement and what they become.
struct Reescrita {
    // Text searched for literally, spaces and case included, so it has to follow any change in the
    // window's statement.
    const char* janela;
    const char* camdrel;
};
// The property is joined with (+), so an invoice without one keeps its row and NVL falls back to
// the customer's own data. For a customer whose UF is 'EX' the state registration, phone, CEP and
// UF come out blank, while address, district and city still print. The last two entries add the
// table and its join; without them the PROPRIEDADE_RURAL columns above would not resolve.
const Reescrita kColunas[] = {
    {"TRIM(CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO) ENDERECO_CLIENTE",
     "NVL(PROPRIEDADE_RURAL.ENDERECO,CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) ENDERECO_CLIENTE"},
    {"CLIENTE.BAIRRO BAIRRO_CLIENTE", "NVL(PROPRIEDADE_RURAL.BAIRRO,CLIENTE.BAIRRO) BAIRRO_CLIENTE"},
    {"CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE",
     "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL,CLIENTE.INSCRICAO_ESTADUAL)) "
     "INSCRICAO_ESTADUAL_CLIENTE"},
    {"ENTIDADE.FONE FONE_CLIENTE",
     "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.TELEFONE,CLIENTE.FONE))FONE_CLIENTE"},
    {"CLIENTE.CIDADE CIDADE_CLIENTE", "NVL(PROPRIEDADE_RURAL.CIDADE,CLIENTE.CIDADE) CIDADE_CLIENTE"},
    {"CLIENTE.CEP CEP_CLIENTE", "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CEP, CLIENTE.CEP)) CEP_CLIENTE"},
    {"DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.UF) UF_CLIENTE",
     "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.UF,CLIENTE.UF)) UF_CLIENTE"},
    {"ZELTA_FIN.CLIENTE,", "ZELTA_FIN.CLIENTE, ZELTA_VEN.PROPRIEDADE_RURAL,"},
    {"AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
     "AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
     "   AND PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+) = NOTA_SAIDA.ID_PROPRIEDADE_RURAL"},
};
// Kept out of kColunas because its replacement depends on the variant: SqlImpressaoCamdrel may
// append CNPJ_PR to it.
const char* const kCgcJanela = "CLIENTE.CNPJ CGC_CLIENTE";
const char* const kCgcCamdrel = "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CNPJ,CLIENTE.CGC)) CGC_CLIENTE";

// Three sets joined by position, so a column added to one must be added to all in the same place.
// Products carry ORDEM 0 and their order sequence; discounts (1) and ICMS observations (2) carry
// sequence 999999999999 and item id 0, which sorts them last and lets Produto tell them apart.
// Weight is the sum of the lots, or the item's own without lots. The total is weight times
// discounted price: 12.345 at 10.00 less 5% is 12.345 x 9.50 = 117.2775, rounded to 117.28.
// CODIGO_GRUPO is filled only when a matching observation exists, so the mark on a product points
// to a line below.
const char* const kSqlItens = R"(SELECT /*PRG#4492*/ * FROM (
SELECT NULL OBSERVACAO, I.ID_ITEM_SAIDA_PRODUTO, NVL(I.SEQUENCIAL_ITEM_PEDIDO, 0) SEQUENCIAL_ITEM_PEDIDO, 0 ORDEM,
       I.QUANTIDADE, I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100 VALOR_UNITARIO, P.CODIGO_PRODUTO,
       (SELECT '(' || TRIM(G.CODIGO_GRUPO_ICMS) || ')' FROM ZELTA_VEN.GRUPO_ICMS G
         WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS
           AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_GRUPO_ICMS IG, ZELTA_MAT.ESTADO E
                        WHERE IG.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS
                          AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO
                          AND E.UF = C.UF AND IG.DESTINO = E.CODIGO_REGIAO_UF AND IG.OBSERVACAO IS NOT NULL)) CODIGO_GRUPO,
       NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) NOME_PRODUTO,
       NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS,
       I.ALIQUOTA_IPI, NVL(I.VALOR_IPI, 0) VALOR_IPI,
       NVL((SELECT SUM(L.PESO) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO),
           I.PESO) PESO_LIQUIDO,
       I.CODIGO_SITUACAO_TRIBUTARIA,
       ROUND(NVL((SELECT SUM(L.PESO) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO),
                 I.PESO) * (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2) VALOR_TOTAL_PRODUTO
  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE
UNION ALL
SELECT NULL, 0, 999999999999, 1, NULL, D.PERCENTUAL, NULL, NULL,
       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', 'DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO',
              'TR', 'DESCONTO PROMOCIONAL **'),
       NULL, NULL, NULL, NULL, NULL, NULL, D.VALOR
  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D
 WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
UNION ALL
SELECT DISTINCT '(' || TRIM(G.CODIGO_GRUPO_ICMS) || ') ' || IG.OBSERVACAO, 0, 999999999999, 2, NULL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL
  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_VEN.GRUPO_ICMS G, ZELTA_VEN.ITEM_GRUPO_ICMS IG,
       ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_MAT.ESTADO E
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND IG.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS
   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO
   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.UF = C.UF AND IG.DESTINO = E.CODIGO_REGIAO_UF
   AND IG.OBSERVACAO IS NOT NULL
) ORDER BY SEQUENCIAL_ITEM_PEDIDO, ORDEM, ID_ITEM_SAIDA_PRODUTO, OBSERVACAO
)";

// Header of every page; CLIENTE_DOC is the tax id in its kind's picture.
const Posicao kCabecalho[] = {
    {3, 130, S("NUMERO_IMPRESSO")},
    {3, 104, S("\"X\"")},
    {8, 24, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}},
    {8, 50, S("CODIGO_NATUREZA_OPERACAO")},
    {11, 24, S("CLIENTE")},
    {11, 101, S("CLIENTE_DOC")},
    {11, 126, S("DATA_EMISSAO")},
    {13, 24, S("ENDERECO_CLIENTE")},
    {13, 81, S("BAIRRO_CLIENTE")},
    {13, 109, S("CEP_CLIENTE")},
    {13, 126, S("DATA_SAIDA_DATA")},
    {15, 24, S("CIDADE_CLIENTE")},
    {15, 75, S("FONE_CLIENTE")},
    {15, 92, S("UF_CLIENTE")},
    {15, 102, S("INSCRICAO_ESTADUAL_CLIENTE")},
    {15, 126, S("DATA_SAIDA_HORA")},
};

// Rows here are 0 because the band supplies the line, starting at 18. Columns leave little slack:
// the name is cut to 25 characters from column 33, so it ends at 57, just before the quantity at
// 60.
const Posicao kProduto[] = {
    {0, 20, S("CODIGO_GRUPO"), {}, {}, {}, true},
    {0, 24, S("CODIGO_PRODUTO"), {mascara("######"), alinhaDireita(7)}, {}, {}, true},
    {0, 33, S("NOME_PRODUTO"), {primeiros(25)}, {}, {}, true},
    {0, 60, S("QUANTIDADE"), {mascara("###"), alinhaDireita(3)}, {}, {}, true},
    {0, 65, S("\"PC\""), {}, {}, {}, true},
    {0, 89, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 93, S("CODIGO_UNIDADE_MEDIDA"), {}, {}, {}, true},
    {0, 95, S("PESO_LIQUIDO"), {mascara("##0.000#"), alinhaDireita(10)}, {}, {}, true},
    {0, 107, S("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 122, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(11)}, {}, {}, true},
    {0, 133, S("ALIQUOTA_ICMS_5"), {}, {}, {}, true},
};

// Equal to kProduto up to the "PC" at column 65; from there the columns move left to make room for
// the IPI rate and value, and the ICMS rate uses its 3-character text instead of the 5-character
// one.
const Posicao kProdutoNovo[] = {
    {0, 20, S("CODIGO_GRUPO"), {}, {}, {}, true},
    {0, 24, S("CODIGO_PRODUTO"), {mascara("######"), alinhaDireita(7)}, {}, {}, true},
    {0, 33, S("NOME_PRODUTO"), {primeiros(25)}, {}, {}, true},
    {0, 60, S("QUANTIDADE"), {mascara("###"), alinhaDireita(3)}, {}, {}, true},
    {0, 65, S("\"PC\""), {}, {}, {}, true},
    {0, 80, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 88, S("CODIGO_UNIDADE_MEDIDA"), {}, {}, {}, true},
    {0, 89, S("PESO_LIQUIDO"), {mascara("##0.000#"), alinhaDireita(10)}, {}, {}, true},
    {0, 96, S("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 111, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(11)}, {}, {}, true},
    {0, 123, S("ALIQUOTA_ICMS_3"), {}, {}, {}, true},
    {0, 127, S("ALIQUOTA_IPI_3"), {}, {}, {}, true},
    {0, 129, S("VALOR_IPI"), {mascara("###,##0.00"), alinhaDireita(9)}, {}, {}, true},
};

// With no quantity on the row, the name may run to 35 characters. The longest text the statement
// gives, "DESCONTO PROMOCIONAL **", has 23, so none is cut.
const Posicao kDesconto[] = {
    {0, 33, S("NOME_PRODUTO"), {primeiros(35)}, {}, {}, true},
    {0, 101, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(11)}, {}, {}, true},
};

// The last page's boxes.
const Posicao kTotais[] = {
    {39, 45, S("OBSERVACOES")},
    {41, 24, S("BASE_ICMS"), {Dinheiro, alinhaDireita(15)}},
    {41, 41, S("IMPOSTO_ICMS"), {Dinheiro, alinhaDireita(15)}},
    {41, 72, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro, alinhaDireita(15)}},
    {41, 94, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro, alinhaDireita(15)}},
    {41, 105, S("TOTAL_PRODUTOS"), {Dinheiro, alinhaDireita(21)}},
    {43, 24, S("FRETE"), {Dinheiro, alinhaDireita(15)}},
    {43, 52, S("\"0,00\"")},
    {43, 94, S("\"0,00\"")},
    {43, 105, S("VALOR_TOTAL"), {Dinheiro, alinhaDireita(21)}},
    {44, 65, S("\"CARGA PROPRIA\""), {}, {}, S("cargaPropria")},
    {46, 24, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 91, S("TIPO_FRETE"), {}, {}, S("cargaTerceiro")},
    {46, 95, S("PLACA_VEICULO")},
    {46, 109, S("UF_TRANSPORTADORA")},
    {46, 114, S("CGC_TRANSPORTADORA")},
    {48, 24, S("ENDERECO_TRANSPORTADORA")},
    {48, 81, S("CIDADE_TRANSPORTADORA")},
    {48, 114, S("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 30, S("QUANTIDADE_VOLUMES")},
    {50, 46, S("ESPECIE_VOLUMES")},
    {50, 64, S("\"DIVERSAS\"")},
    {50, 83, S("NUMERO_PEDIDO")},
    {50, 102, S("PESO_BRUTO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {50, 119, S("PESO_LIQUIDO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {58, 24, S("ICMS_FRETE"), {}, {}, S("icmsFrete")},
    {59, 24, S("\" grafica.\""), {}, {}, S("icmsFrete")},
};

// Adds the inner quotes that mark a position as fixed text rather than a field name: AST("***")
// yields "***" with its quotes. It joins adjacent literals, so the argument must itself be a
// string literal.
#define AST(n) S("\"" n "\"")
// The boxes of a page that continues.
const Posicao kAnulados[] = {
    {41, 24, AST("******")},
    {41, 52, AST("******")},
    {41, 72, AST("******")},
    {41, 94, AST("******")},
    {41, 115, AST("******")},
    {43, 24, AST("******")},
    {43, 52, AST("******")},
    {43, 94, AST("******")},
    {43, 115, AST("******")},
    {46, 24, AST("****************")},
    {46, 95, AST("*******")},
    {46, 114, AST("********")},
    {48, 24, AST("****************")},
    {48, 81, AST("*******")},
    {48, 114, AST("*********")},
    {50, 30, AST("***")},
    {50, 46, AST("*****")},
    {50, 64, S("\"DIVERSAS\"")},
    {50, 83, S("NUMERO_PEDIDO")},
    {50, 102, AST("*******")},
    {50, 119, AST("*******")},
};
#undef AST

// Every page: the order reference, the fiscal post, the representative, the number.
const Posicao kRodape[] = {
    {51, 55, S("REF_PEDIDO"), {}, {}, S("refPedido")},
    {53, 78, S("POSTO_FISCAL")},
    {59, 78, S("REPRESENTANTE_FANTASIA")},
    {64, 124, S("NUMERO_IMPRESSO")},
};

// The form is 80 columns by its set-up, yet its boxes reach column 137 (the
// rates and the six digits of the number): the page holds them all.
constexpr int kColunasImpressas = 137;

// What separates the two variants. Both instances live as long as the program, which matters
// because executa's callback keeps a reference to the one it was given.
struct FormaCamdrel {
    // A view only, not a copy: it has to point at a table of static lifetime, such as kProduto.
    std::span<const Posicao> produto;
    // Drives three choices: the optional last page setting, the extra CNPJ_PR column in the
    // statement, and whether that column may decide the tax id picture.
    bool novo;
};
const FormaCamdrel kCamdrel{kProduto, false};
const FormaCamdrel kCamdrelNovo{kProdutoNovo, true};

// Null becomes an empty string before formatting, so concatenated texts such as the customer line
// simply lose that part.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : AplicaFormato(v, {}); }

// Goes through Decimal with no decimal places, so callers can count and cut digits on the result.
QString TextoNumero(double n) { return core::Decimal::fromDouble(n).toString(0); }

// A rate as the form prints it: "0%" of the value, "%" for none, right-aligned.
QString Aliquota(const QVariant& v, int largura) {
    // Null and zero differ here. The item statement turns a null ICMS rate into 0 for products but
    // leaves a null IPI rate null, so only the latter reaches the bare "%".
    const QString t =
        v.isNull() ? QStringLiteral("%") : core::formatFloat(QStringLiteral("0%"), db::values::toDecimal(v));
    // Pads but does not cut: a null rate gives four blanks and "%" at width 5, two blanks and "%"
    // at width 3, and a text longer than the width stays whole.
    return t.rightJustified(largura, u' ');
}

// A date-time printed whole: its time too when it has one.
QString TextoData(const QVariant& v) {
    // An empty result keeps both the date box and the time box blank, since left() and mid() of an
    // empty string are empty.
    if (v.isNull()) return {};
    const QDateTime d = v.toDateTime();
    // Midnight counts as having no time, so a departure at exactly 00:00:00 prints its date and
    // leaves the time box blank.
    if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("dd/MM/yyyy"));
    // The date takes the first 10 characters. DATA_SAIDA_DATA takes those and DATA_SAIDA_HORA
    // everything from position 10, its leading blank included; changing this pattern breaks both
    // cuts.
    return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Relies on the item statement giving id 0 to discounts and observations.
bool Produto(const QVariantHash& l) { return db::values::toDecimal(l.value(S("ID_ITEM_SAIDA_PRODUTO"))) != 0; }
// A row that is neither a product nor an observation is taken as a discount; see where TIPO_LINHA
// is set.
bool Observacao(const QVariantHash& l) { return !Produto(l) && !l.value(S("OBSERVACAO")).isNull(); }

// The carry lines of a full sheet and of the next one.
const Posicao kSaida[] = {
    {0, 32, S("\"A TRANSPORTAR....    \""), {}, {}, {}, true},
    {0, 53, S("TOTAL"), {mascara("##,###,##0.00")}, {}, {}, true},
};
const Posicao kEntrada[] = {
    {0, 32, S("\"DE TRANSPORTE .....  \""), {}, {}, {}, true},
    {0, 53, S("TOTAL"), {Dinheiro}, {}, {}, true},
};
// Reads a column that is not in the statement: the body rows callback adds it, with the
// observation flattened to one line.
const Posicao kObservacaoLinha[] = {{0, 24, S("OBSERVACAO_UMA_LINHA"), {}, {}, {}, true}};
const Posicao kTitulo[] = {{16, 45, S("TITULO")}};
const Posicao kObservacaoNota[] = {{0, 24, S("OBSERVACAO_NOTA_LINHA"), {}, {}, {}, true}};

// The form as data: the header on every page, the titles line, the body rows
// (products weigh 1, discounts and observations 2) in pages of 20 with the
// total carried, the invoice's observation, the totals and the foot.
DescricaoLayout descricao(const FormaCamdrel& f) {
    using B = BlocoLayout;
    const QString nota = S("nota");
    DescricaoLayout d;
    // The width is the larger of the fixed 137 and what the tables need, so a position added
    // further right widens the page by itself.
    d.pagina =
        PaginaLayout{68, std::max(kColunasImpressas, ColunasNecessarias(80, {kCabecalho, f.produto, kTotais, kRodape})),
                     print::Oito, print::S17cpp, f.novo ? std::optional<bool>(true) : std::nullopt};
    // An invoice printed before keeps its number and is not written back.
    d.numeracao = RegraNumeracao{false, false};
    d.cabecalho = {{nota, kCabecalho}};
    d.primeiraPagina = {{nota, kTitulo}};
    BandaLayout banda;
    banda.fonte = S("itens");
    banda.colunaTotal = S("VALOR_TOTAL_PRODUTO");
    // Order matters: TIPO_LINHA is the index into this list, 0 product, 1 observation, 2 discount.
    // The weights below follow the same order, so a new kind of row needs an entry in both and a
    // value in the body rows callback.
    banda.tipos = {{{}, f.produto}, {{}, kObservacaoLinha}, {{}, kDesconto}};
    TransporteLayout t;
    t.colunaTipo = S("TIPO_LINHA");
    // The first figure is the weight against the capacity of 20. For example, 16 products and 2
    // discounts weigh 16 + 2 x 2 = 20.
    t.pesos = {{1, 0, 0, true}, {2, 0, 1, false}, {2, 0, 0, false}};
    t.linhaInicial = 18;
    t.capacidade = 20;
    t.menosComTransporte = true;
    t.minimoLinhas = 20;
    t.quebraNaUltima = true;
    t.transporteNegativo = true;
    t.entrada = kEntrada;
    t.saida = kSaida;
    // A page that continues does not get the closing blocks below, so the foot is listed here as
    // well as there; a change to one list alone makes the pages differ.
    t.antesRotulo = {{nota, kAnulados}, {nota, kRodape}};
    t.limitaQuebras = true;
    banda.transporte = t;
    d.banda = banda;
    // Closing part of the last page, in print order. The observation block depends on its
    // condition, so an invoice without one goes straight to the totals.
    d.blocos = {
        {.tipo = B::Mapa, .fonte = nota, .deslocamento = 1, .mapa = kObservacaoNota, .quando = S("observacaoNota")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kTotais},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kRodape},
    };
    return d;
}

// Works on the row where Q_Imprime_Nota stands and does not move it. The callbacks built here hold
// references to local variables, so they are valid only until this method returns;
// ImprimeDescricao must use them within its call.
void imprimeNota(const FormaCamdrel& f, const DescricaoLayout& d, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    const QString situacao = ValorColuna(nota, "SITUACAO").toString().trimmed();

    // An invoice printed before keeps its number and is not written back.
    NumeroNotaSaida numero(j, d);
    // Starts as the invoice's own number, which is what a reprint (situation "I") keeps, since the
    // block below is then skipped.
    double impresso = ValorColuna(nota, "NOTA_SAIDA").toDouble();
    if (situacao != QLatin1String("I")) {
        // Must run before the number is read: the lines below take it from j.numero_nota_inicial.
        // The preview flag is passed on so that the numbering knows which kind of run this is.
        numero.determina(empresa, r.OpcoesPreview.Preview, situacao);
        const QString texto = TextoNumero(j.numero_nota_inicial);
        // Only with form control 0. 3000000 would print as "000000", so it becomes 3000001 and
        // prints "000001". The step is made on the shared field before it is copied, so the
        // printed number and the window's stay equal.
        if (j.controla_formulario == 0 && texto.size() > 6 && texto.right(6) == QLatin1String("000000"))
            j.numero_nota_inicial += 1;
        impresso = j.numero_nota_inicial;
        j.numero_impresso = impresso;
    }

    // No customer row leaves this empty, which counts as not "J" and leads to the person's picture
    // unless the property's CNPJ decides otherwise.
    const QString tipoPessoa =
        db::Query::scalar(S("select tipo_pessoa from zelta_fin.cliente where codigo_cliente = :codigo_cliente"),
                          {{S("codigo_cliente"), ValorColuna(nota, "CODIGO_CLIENTE")}}, QVariant())
            .toString();
    const QString cgc = ValorColuna(nota, "CGC_CLIENTE").toString();
    // f.novo is tested first because only that variant's statement has CNPJ_PR. There, a person
    // whose property has a CNPJ gets the company's picture, as CGC_CLIENTE then carries the
    // property's id.
    const bool juridica =
        tipoPessoa == QLatin1String("J") || (f.novo && !ValorColuna(nota, "CNPJ_PR").toString().trimmed().isEmpty());
    // The same picture on every page (a person's id never in the company's).
    const QString documento = cgc.isEmpty() ? QString() : juridica ? PictureCnpj(cgc) : PictureCpf(cgc);

    // Computed names are answered first; any other name is read as a column of the invoice row. A
    // computed name therefore hides a column of the same name.
    const FonteDados dados = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("NUMERO_IMPRESSO")) {
            const QString t = TextoNumero(impresso);
            // Keeps the last six digits: 1234567 prints "234567". Shorter numbers are not padded,
            // so 42 prints "42".
            return t.size() > 6 ? t.right(6) : t;
        }
        if (c == QLatin1String("CLIENTE"))
            return Texto(ValorColuna(nota, "CODIGO_CLIENTE")) + S("- ") +
                   Texto(ValorColuna(nota, "RAZAO_SOCIAL_CLIENTE"));
        if (c == QLatin1String("CLIENTE_DOC")) return documento;
        if (c == QLatin1String("DATA_SAIDA_DATA")) return TextoData(ValorColuna(nota, "DATA_SAIDA")).left(10);
        if (c == QLatin1String("DATA_SAIDA_HORA")) return TextoData(ValorColuna(nota, "DATA_SAIDA")).mid(10, 20);
        if (c == QLatin1String("REF_PEDIDO"))
            return QString::fromUtf8("Ref. Pedido Nº ") + Texto(ValorColuna(nota, "PEDIDO_CLIENTE"));
        if (c == QLatin1String("POSTO_FISCAL"))
            return S("CODIGO DO POSTO FISCAL: ") + Texto(LeConfiguracao(S("codigo_posto_fiscal_camdrel")));
        // The sentence ends on the next printed line, where kTotais holds " grafica." as fixed
        // text. Both positions share the condition icmsFrete so that neither appears alone.
        if (c == QLatin1String("ICMS_FRETE"))
            return S("ICMS do Frete R$ ") +
                   core::formatFloat(S("###,###,##0.00"),
                                     db::values::toDecimal(ValorColuna(nota, "VALOR_ICMS_FRETE"))) +
                   S(" , a ser recolhido em conta");
        return ValorColuna(nota, c.toLatin1().constData());
    };
    Condicoes condicoes;
    const QString transporte = ValorColuna(nota, "TIPO_TRANSPORTE").toString().trimmed();
    // This condition and the next are exact opposites, so one of them holds for every invoice; a
    // null transport type counts as third-party.
    condicoes.insert(S("cargaPropria"), [transporte] { return transporte == QLatin1String("PR"); });
    condicoes.insert(S("cargaTerceiro"), [transporte] { return transporte != QLatin1String("PR"); });
    // Null is ruled out before the conversion, and zero hides the sentence as well.
    condicoes.insert(S("icmsFrete"), [&nota] {
        const QVariant v = ValorColuna(nota, "VALOR_ICMS_FRETE");
        return !v.isNull() && db::values::toDecimal(v) != 0;
    });
    // Only "S/N" and "-" suppress the line. A null reference equals neither, so the label prints
    // with nothing after it.
    condicoes.insert(S("refPedido"), [&nota] {
        const QString ref = ValorColuna(nota, "PEDIDO_CLIENTE").toString();
        return ref != QLatin1String("S/N") && ref != QLatin1String("-");
    });

    // The titles line: the order's title with the earliest due date.
    auto linhaTitulo = [&]() -> QString {
        db::Query titulos(DataBaseName());
        titulos.sql().add(
            S(" SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO, decode(C.IMPRESSAO_VENCIMENTO_FAT, "
              "'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO, "));
        titulos.sql().add(S("         T.VALOR,   R.SEQUENCIAL_NOTA_SAIDA"));
        titulos.sql().add(
            S(" FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER T, ZELTA.CONFIG_ZELTA C "));
        titulos.sql().add(S(" WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER "));
        titulos.sql().add(S(" AND   R.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO "));
        // The qualified name sorts by the table's due date, even when the configuration 'O' makes
        // the selected DATA_VENCIMENTO the original one. The date printed is thus that of the
        // title due first by its current date.
        titulos.sql().add(S(" ORDER BY T.DATA_VENCIMENTO  "));
        titulos.open({{S("SEQUENCIAL_PEDIDO"), ValorColuna(nota, "SEQUENCIAL_PEDIDO")}});
        titulos.first();
        // An order without titles leaves the titles line blank.
        if (titulos.eof()) return {};
        const QString t = titulos.fieldByName("NUMERO_TITULO").asString();
        // Only what follows the first dash of the title number is kept, behind the invoice number.
        // With invoice 4500, title "88-2" prints "4500-2", and "88", having no dash, prints
        // "4500-88". The invoice number is whole here, not cut to six digits.
        const qsizetype traco = t.indexOf(u'-');
        return S("Titulo : ") + TextoNumero(impresso) + u'-' + (traco < 0 ? t : t.mid(traco + 1)) + S("  VENC : ") +
               Texto(titulos.fieldByName("DATA_VENCIMENTO").value()) + S(" Valor : ") +
               core::decimalToStr(titulos.fieldByName("VALOR").asDecimal(), core::FormatSettings::brazilian());
    };
    DadosLayout dl;
    // Adds two names that only the layout asks for; TITULO runs its query when the name is
    // requested, not beforehand. dados is captured by copy, yet it still refers to the locals of
    // this method.
    dl.campos.insert(S("nota"), [&, dados](const QString& c) -> QVariant {
        if (c == QLatin1String("TITULO")) return linhaTitulo();
        if (c == QLatin1String("OBSERVACAO_NOTA_LINHA"))
            return TextoEmUmaLinha(ValorColuna(nota, "OBSERVACAO_NOTA").toString());
        return dados(c);
    });
    dl.condicoes = condicoes;
    dl.condicoes.insert(S("observacaoNota"), [&nota] { return !ValorColuna(nota, "OBSERVACAO_NOTA").isNull(); });
    // The form's own statement of body rows.
    dl.linhas.insert(S("itens"), [seq] {
        db::Query itens(DataBaseName());
        itens.sql().setText(SqlItemNotaCamdrel());
        itens.open({{S("SEQ_NOTA"), seq}});
        itens.first();
        // The rows are loaded into memory because columns the statement does not have are added to
        // each below.
        LinhasLayout linhas = LinhasDoConjunto(itens);
        for (QVariantHash& l : linhas) {
            // The value is the index into the band's tipos and pesos, so these three numbers and
            // the order of those lists change together.
            l.insert(S("TIPO_LINHA"), int(Produto(l) ? 0 : Observacao(l) ? 1 : 2));
            // Both ICMS widths are filled for every row, whichever variant is printing: kProduto
            // reads the 5-character text and kProdutoNovo the 3-character one. That spares this
            // callback from knowing the variant.
            l.insert(S("ALIQUOTA_ICMS_5"), Aliquota(l.value(S("ALIQUOTA_ICMS")), 5));
            l.insert(S("ALIQUOTA_ICMS_3"), Aliquota(l.value(S("ALIQUOTA_ICMS")), 3));
            l.insert(S("ALIQUOTA_IPI_3"), Aliquota(l.value(S("ALIQUOTA_IPI")), 3));
            l.insert(S("OBSERVACAO_UMA_LINHA"), TextoEmUmaLinha(l.value(S("OBSERVACAO")).toString()));
        }
        return linhas;
    });
    // If this throws, grava below is not reached and the invoice's number is not written back from
    // here.
    ImprimeDescricao(r, d, dl);

    // Written back once the page is composed, in the unit that holds the number.
    numero.grava(seq.toDouble(), ValorColuna(nota, "SEQUENCIAL_PEDIDO").toDouble(), empresa);
}

void executa(NotaParaImprimir** forma, const FormaCamdrel& f) {
    // Checks both the pointer and what it points to before the dereference on the next line.
    if (!forma || !*forma) throw Exception(QStringLiteral("Janela de notas faturadas não informada."));
    NotaParaImprimir& janela = **forma;
    // Built and checked once, on the first print of either variant, then reused; nothing in them
    // depends on an invoice. Both are built together, so an exception in either stops that first
    // run, and the next call tries again.
    static const DescricaoLayout camdrel = Verificada(QStringLiteral("U_ImpressaoNotaSaidaCamdrel (camdrel)"),
                                                      descricao(kCamdrel)),
                                 novo = Verificada(QStringLiteral("U_ImpressaoNotaSaidaCamdrel (novo)"),
                                                   descricao(kCamdrelNovo));
    const DescricaoLayout& d = f.novo ? novo : camdrel;
    LayoutNotaSaida l;
    l.impressora = &NotaParaImprimir::RDprint1;
    l.descricao = d;
    // The names imprimeNota computes itself and that are not columns of the statement. Keep the
    // list in step with dados and dl.campos when a computed name is added or removed.
    l.colunasNota = LayoutNotaSaida::ColunasNota{QStringLiteral("U_ImpressaoNotaSaidaCamdrel"), {S("NUMERO_IMPRESSO"), S("CLIENTE"), S("CLIENTE_DOC"), S("DATA_SAIDA_DATA"), S("DATA_SAIDA_HORA"), S("REF_PEDIDO"), S("POSTO_FISCAL"), S("ICMS_FRETE"), S("TITULO"), S("OBSERVACAO_NOTA_LINHA")}};
    l.selecao = LayoutNotaSaida::Selecao::ClausulaIn;
    // Ends with an open "IN (" on purpose: the statement is incomplete until the selected invoices
    // and the closing parenthesis follow, which goes with the ClausulaIn selection.
    l.sqlProprio =
        SqlImpressaoCamdrel(janela.sql_impressao, f.novo) + S("\n AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (");
    l.ordemPropria = S(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");
    l.umTrabalho = true;
    // Capturing by reference holds because f is one of the two global variants and d one of the
    // static descriptions, both outliving the run.
    l.imprimeNota = [&f, &d](NotaParaImprimir& j, print::RDprint& r) { imprimeNota(f, d, j, r); };
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace

// Takes the window's statement as it is, once: a second pass over its own result throws, because
// the first expression is no longer there.
QString SqlImpressaoCamdrel(const QString& sqlJanela, bool novo) {
    QString sql = sqlJanela;
    auto troca = [&sql](const QString& de, const QString& para) {
        // Stops with the missing text in the message. QString::replace alone would change nothing
        // and the form would quietly print the customer's address instead of the property's.
        if (!sql.contains(de))
            throw Exception(QStringLiteral("Consulta de impressão sem a coluna esperada: %1").arg(de));
        sql.replace(de, para);
    };
    for (const Reescrita& r : kColunas) troca(QString::fromLatin1(r.janela), QString::fromLatin1(r.camdrel));
    // The added CNPJ_PR is the property's CNPJ alone, without the fallback to the customer, so
    // imprimeNota can tell whether the property has one.
    troca(QString::fromLatin1(kCgcJanela),
          QString::fromLatin1(kCgcCamdrel) + (novo ? S(", PROPRIEDADE_RURAL.CNPJ CNPJ_PR") : QString()));
    return sql;
}

QString SqlItemNotaCamdrel() { return QString::fromLatin1(kSqlItens); }

void ImprimeNotaSaidaCamdrel(NotaParaImprimir** forma) { executa(forma, kCamdrel); }

void ImprimeNotaSaidaCamdrelNovo(NotaParaImprimir** forma) { executa(forma, kCamdrelNovo); }

} // namespace zelta::layouts
