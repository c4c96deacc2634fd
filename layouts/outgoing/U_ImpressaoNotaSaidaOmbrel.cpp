// The Ombrel form: its position tables (the body's columns by whether the
// company prints the IPI), the promotional-discount block and the observation
// start by item count, the ICMS summary or the freight-service statement, the
// closing lines and the stub.
#include "layouts/outgoing/U_ImpressaoNotaSaidaOmbrel.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;
// Decodes as Latin-1, so it suits plain ASCII names and texts. An accented literal goes through
// QStringLiteral instead, as in the freight line's "Base Cálculo FRETE:", because its UTF-8 bytes
// would otherwise come out as separate characters.
inline QString S(const char* t) { return QString::fromLatin1(t); }
// Stays above the position tables: namespace objects in one source file are initialised in the
// order they are written, and the tables copy this step while they are being built.
const Passo Dinheiro = mascara("###,###,##0.00");

// Each row gives line, column, source expression, formatting steps, font and condition. An
// expression in inner quotes is literal text, anything else a column asked of the "nota" source.
// Lines here are absolute on the page; tables whose rows end in true count them from the current
// line instead.
const Posicao kCabecalho[] = {
    {7, 148, S("numero_nota_inicial"), {mascara("000000")}, expandido},
    {8, 105, S("\"XX\""), {}, {}, S("tipoNota")},
    {14, 5, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {14, 48, S("CODIGO_NATUREZA_OPERACAO")},
    {17, 5, S("NOME_CLIENTE")},
    {17, 115, S("DOCUMENTO_OMBREL")},
    {17, 150, S("DATA_EMISSAO")},
    {19, 5, S("ENDERECO_CLIENTE")},
    {19, 85, S("BAIRRO_CLIENTE")},
    {19, 128, S("CEP_CLIENTE")},
    {19, 150, S("DATA_SAIDA")},
    {21, 5, S("CIDADE_CLIENTE")},
    {21, 70, S("FONE_CLIENTE")},
    {21, 98, S("UF_CLIENTE")},
    {21, 120, S("INSCRICAO_OMBREL")},
    {24, 9, S("SELO"), {}, {}, S("selo")},
    {26, 65, S("\"NCM\"")},
};

// One body row; "ipi": the company prints the IPI columns.
const Posicao kItem[] = {
    {0, 5, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 15, S("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 60, S("CODIGO_NCM"), {padLeft(8)}, {}, {}, true},
    {0, 70, S("PESO_LIQUIDO"), {mascara("#,###,###.000"), padLeft(12)}, {}, S("ipi"), true},
    {0, 77, S("PESO_LIQUIDO"), {mascara("#,###,###.000"), padLeft(12)}, {}, S("!ipi"), true},
    {0, 86, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, S("ipi"), true},
    {0, 92, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, S("!ipi"), true},
    {0, 92, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, S("ipi"), true},
    {0, 97, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, S("!ipi"), true},
    {0, 95, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("ipi"), true},
    {0, 105, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("!ipi"), true},
    {0, 103, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, S("ipi"), true},
    {0, 121, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, S("!ipi"), true},
    {0, 127, S("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, S("ipi"), true},
    {0, 147, S("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, S("!ipi"), true},
    {0, 142, S("ALIQUOTA_ICMS"), {mascara("##0.00")}, {}, S("ipi"), true},
    {0, 159, S("ALIQUOTA_ICMS"), {mascara("##0.00")}, {}, S("!ipi"), true},
    {0, 148, S("ALIQUOTA_IPI"), {mascara("##0.00")}, {}, S("ipi"), true},
    {0, 154, S("VALOR_IPI"), {mascara("##0.00"), alinhaDireita(8)}, {}, S("ipi"), true},
};

const Posicao kTotais[] = {
    {43, 45, S("OBSERVACOES")},
    {45, 26, S("\"0,00\""), {}, {}, S("substituicaoZera")},
    {45, 26, S("BASE_ICMS"), {Dinheiro}, {}, S("!substituicaoZera")},
    {45, 60, S("\"0,00\""), {}, {}, S("substituicaoZera")},
    {45, 60, S("IMPOSTO_ICMS"), {Dinheiro}, {}, S("!substituicaoZera+destaca")},
    {45, 60, S("\"0,00\""), {}, {}, S("!substituicaoZera+!destaca")},
    {45, 85, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {45, 116, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}, {}, S("ipi")},
    {45, 120, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}, {}, S("!ipi")},
    {45, 148, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {47, 26, S("FRETE"), {Dinheiro}, {}, S("serosa")},
    {47, 26, S("\"0,00\""), {}, {}, S("!serosa")},
    {47, 60, S("\"0,00\"")},
    {47, 85, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {47, 116, S("VALOR_TOTAL_IPI"), {Dinheiro}, {}, S("ipi")},
    {47, 120, S("VALOR_TOTAL_IPI"), {Dinheiro}, {}, S("!ipi")},
    {47, 148, S("VALOR_TOTAL"), {Dinheiro}},
    {50, 9, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {50, 94, S("TIPO_FRETE")},
    {50, 103, S("PLACA_VEICULO"), {}, comp12},
    {50, 138, S("CGC_TRANSPORTADORA")},
    {52, 9, S("ENDERECO_TRANSPORTADORA")},
    {52, 79, S("CIDADE_TRANSPORTADORA")},
    {52, 124, S("UF_TRANSPORTADORA")},
    {52, 138, S("INSCRICAO_ESTADUAL_TRANSP")},
    {54, 20, S("QUANTIDADE_VOLUMES")},
    {54, 34, S("ESPECIE_OMBREL")},
    {54, 130, S("PESO_BRUTO"), {mascara("###.000")}},
    {54, 152, S("PESO_OMBREL"), {mascara("###.000")}},
};

core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }
// Trimmed so that padded column values still match one-letter codes such as "J" or "I", and a
// column of blanks counts as empty.
QString texto(const QVariant& v) { return v.toString().trimmed(); }
// For amounts placed inside a composed text, where a table's formatting step cannot reach. The
// parameter hides the function mascara within this body.
QString dinheiro(const QString& mascara, const core::Decimal& v) { return Picture(mascara, QVariant::fromValue(v)); }

// The discount block's first line, and the observations' first line.
int linhaDesconto(int itens) {
    // The first line depends on the item count alone: 9 items give 35, 10 give 38, 11 and 12 give
    // 36, and 13 or more give 37. The block takes four lines from there, so with 10 items it runs
    // from 38 to 41.
    if (itens <= 9) return 35;
    if (itens == 10) return 38;
    return itens <= 12 ? 36 : 37;
}
int linhaObservacoes(int itens, int linhaAtual) {
    // Ten items is the one count that uses linhaAtual; the others start on a fixed line. Without a
    // discount the caller passes 28 + 10 = 38, with one 38 + 3 = 41.
    if (itens == 10) return linhaAtual;
    return itens <= 12 ? 39 : 41;
}

// The promotional-discount block from its first line.
const Posicao kDesconto[] = {
    {0, 121, S("\"SUBTOTAL.........: \""), {}, {}, {}, true},
    {0, 147, S("SUBTOTAL_DESCONTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {1, 121, S("ROTULO_DESCONTO"), {}, {}, {}, true},
    {1, 147, S("VALOR_DESCONTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {2, 147, S("\"................. \""), {}, {}, {}, true},
    {3, 121, S("\"VALOR TOTAL......: \""), {}, {}, {}, true},
    {3, 147, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
};
// One line of text at column 9 (observations) or 10 (closing lines; the
// order line carries its region and date at 33 and 38).
const Posicao kObservacao[] = {{0, 9, S("TEXTO"), {}, {}, {}, true}};
// A closing line is a text or the order line, never both.
const SobreposicaoConhecida kSobreposicoes[] = {
    {"fechamento", 0, 10, "cada linha traz o texto ou o pedido; o vazio não cobre o outro"},
};
// The order text opens with 13 characters, so its number starts at column 23 and has ten columns
// before the region at 33. The region opens with " - ", which leaves it two columns before the
// date at 38. Widening one of these texts means moving the columns after it.
const Posicao kFechamento[] = {
    {0, 10, S("TEXTO"), {}, {}, {}, true},
    {0, 10, S("PEDIDO"), {}, {}, {}, true},
    {0, 33, S("REGIAO"), {}, {}, {}, true},
    {0, 38, S("DATA_PEDIDO"), {}, {}, {}, true},
};
// The ICMS summary by nature of operation (freight taken out unless the
// invoice leaves it in), and the freight line under it.
const Posicao kResumo[] = {
    {0, 10, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 19, S("BASE_IMPRESSA"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 32, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 57, S("IMPOSTO_IMPRESSO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 74, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};
// Its rows are relative and its block is set one line down, so it follows the last summary row
// however many natures of operation the invoice has.
const Posicao kFreteResumo[] = {
    {0, 10, QStringLiteral("\"Base Cálculo FRETE:\""), {}, {}, {}, true},
    {0, 30, S("FRETE_AREA"), {mascara("##,##0.00"), alinhaDireita(9)}, {}, {}, true},
    {0, 42, S("\"Valor ICMS Frete:\""), {}, {}, {}, true},
    {0, 58, S("ICMS_FRETE"), {mascara("##,##0.00"), alinhaDireita(9)}, {}, {}, true},
    {0, 67, S("\" Aliq:\""), {}, {}, {}, true},
    {0, 74, S("ALIQUOTA_FRETE"), {mascara("##0.00")}, {}, {}, true},
};
// The freight service under agreement 25/90; its base and retained ICMS only
// between states.
const Posicao kServico[] = {
    {57, 10, S("\"SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)\"")},
    {58, 10, S("\"VALOR DA PRESTACAO R$        \"")},
    {58, 39, S("FRETE_AREA"), {mascara("#,###,##0.00"), alinhaDireita(12)}},
    {59, 10, S("\"BASE DE CALCULO    R$        \""), {}, {}, S("interestadual")},
    {59, 39, S("BASE_SERVICO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, S("interestadual")},
    {60, 10, S("\"ICMS A SER RETIDO  R$        \""), {}, {}, S("interestadual")},
    {60, 39, S("ICMS_SERVICO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, S("interestadual")},
};
const Posicao kResponsavel[] = {{0, 10, S("RESPONSAVEL"), {}, {}, {}, true}};
// Absolute lines, so the stub stays in place whatever the length of the closing lines printed
// before it.
const Posicao kCanhoto[] = {
    {68, 107, S("numero_nota_inicial"), {mascara("000000")}, expandido},
    {69, 115, S("PEDIDO"), {}, {}, S("empresa60")},
};

// The company whose ICMS base the closing lines show.
constexpr int kEmpresaBaseIcms = 6;

// The form as data: the header, the items from line 28, the discount block
// and the observations by item count, the totals, the fiscal area by the
// company's base percentage, the closing lines and the stub.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    // Source, hook and condition names here are plain strings that imprimeNota registers in
    // DadosLayout; renaming one means changing both places. In a condition "!" negates and "+"
    // requires both sides.
    const QString nota = S("nota");
    DescricaoLayout d;
    // Every invoice printed is numbered and written back, one printed before
    // too (its titles follow the new number); a preview writes nothing.
    d.numeracao = RegraNumeracao{false, true};
    d.cabecalho = {{nota, kCabecalho}};
    BandaLayout banda;
    banda.fonte = S("itens");
    banda.continua = false;
    banda.area.linhaInicial = 27;
    banda.tipos = {{QString(), kItem}};
    d.banda = banda;
    // The order matters. Hooks set the current line that the relative blocks after them print
    // from, and "parametros" opens the datasets that the totals, the summary and the freight
    // statement read. The two Linha blocks place the current line at the end of the freight
    // statement, so the responsible party prints on 59 within a state and on 61 between states.
    d.blocos = {
        {.tipo = B::Gancho, .quando = S("descontoPromocional"), .gancho = S("linhaDesconto")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kDesconto, .quando = S("descontoPromocional")},
        {.tipo = B::Gancho, .gancho = S("linhaObservacoes")},
        {.tipo = B::Resumo, .fonte = S("observacoes"), .deslocamento = -1, .mapa = kObservacao},
        {.tipo = B::Gancho, .gancho = S("parametros")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kTotais},
        {.tipo = B::Resumo,
         .fonte = S("resumo"),
         .linha = 57,
         .coluna = 10,
         .texto = S("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"),
         .mapa = kResumo,
         .quando = S("resumoIcms"),
         .sempre = true},
        {.tipo = B::Mapa,
         .fonte = nota,
         .deslocamento = 1,
         .mapa = kFreteResumo,
         .quando = S("resumoIcms+freteResumo")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kServico, .quando = S("servico")},
        {.tipo = B::Linha, .linha = 58, .quando = S("servico")},
        {.tipo = B::Linha, .linha = 60, .quando = S("servico+interestadual")},
        {.tipo = B::Mapa, .fonte = nota, .deslocamento = 1, .mapa = kResponsavel, .quando = S("servico")},
        // Without either area the closing lines follow the observations' line.
        {.tipo = B::Gancho, .quando = S("!resumoIcms+!servico"), .gancho = S("linhaFechamento")},
        {.tipo = B::Resumo, .fonte = S("fechamento"), .mapa = kFechamento},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kCanhoto},
    };
    d.sobreposicoes = kSobreposicoes;
    return d;
}

void imprimeNota(const DescricaoLayout& d, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    const QString situacao = texto(ValorColuna(nota, "SITUACAO"));

    // The number is settled before any field is printed, since the header and the stub both show
    // it, and is written back only after the layout has run.
    NumeroNotaSaida numero(j, d);
    // A preview shows an invoice printed before under its own number.
    double impresso = ValorColuna(nota, "NOTA_SAIDA").toDouble();
    if (situacao != QLatin1String("I") || !r.OpcoesPreview.Preview)
        impresso = numero.determina(empresa, r.OpcoesPreview.Preview, situacao);

    // The branch of activity changes two things: for SOAP the company's own ICMS base and tax are
    // not zeroed under substitution, and three extra closing lines are printed.
    const QString ramo = RamoAtividadeEmpresa(empresa);
    const bool soap = ramo == QLatin1String("SOAP");
    const core::Decimal frete = decimal(ValorColuna(nota, "FRETE"));
    const auto parametro = [&j](const char* c) { return ValorSeAberta(j.Q_Parametros, c); };
    const core::Decimal descontoPromocional = decimal(ValorColuna(nota, "DESCONTO_PROMOCIONAL"));
    // A lambda and not a value, like imprimeFrete and aliquotaFrete: the "parametros" hook reopens
    // the datasets halfway through the form, and each use must read the row current at that
    // moment. Values taken from the invoice row itself are read once.
    auto percentualBase = [parametro] { return decimal(parametro("PERCENTUAL_BASE")); };
    auto imprimeFrete = [parametro] { return parametro("IMPRIME_FRETE_NOTA").toInt() == 1; };
    const bool serosa = ValorColuna(nota, "CATEGORIA_SEROSA").toInt() == 1;
    auto aliquotaFrete = [&j] { return decimal(ValorSeAberta(j.Q_Frete, "ALIQUOTA_ICMS")); };

    LinhasLayout itens;
    // Meaningful only once the "itens" source has filled the list. With no items it returns an
    // empty hash, so a lookup in it gives an invalid QVariant and not an access past the end.
    auto ultimo = [&itens] { return itens.empty() ? QVariantHash() : itens.back(); };
    int fimObservacoes = 0; // the line after the observations

    DadosLayout dl;
    // Answers the columns this form computes and passes the others on to ValorNotaSaida. The
    // lambdas capture locals of this function by reference, which holds because ImprimeDescricao
    // uses them before the function returns.
    dl.campos.insert(S("nota"), [&](const QString& c) -> QVariant {
        if (c == QLatin1String("numero_nota_inicial")) return impresso;
        if (c == QLatin1String("DOCUMENTO_OMBREL")) {
            // TIPO_PESSOA "J" selects the CNPJ picture and any other value the CPF one. The state
            // registration below makes the same choice, printing ISENTO for those others.
            const QString cgc = ValorColuna(nota, "CGC_CLIENTE").toString();
            return texto(ValorColuna(nota, "TIPO_PESSOA")) == QLatin1String("J") ? PictureCnpj(cgc) : PictureCpf(cgc);
        }
        if (c == QLatin1String("INSCRICAO_OMBREL"))
            return texto(ValorColuna(nota, "TIPO_PESSOA")) == QLatin1String("J")
                       ? ValorColuna(nota, "INSCRICAO_ESTADUAL_CLIENTE")
                       : QVariant(S("ISENTO"));
        if (c == QLatin1String("ESPECIE_OMBREL")) {
            // Trimmed only for the emptiness test: a blank kind of volume becomes DIVERSOS, while
            // a filled one prints exactly as stored.
            const QString e = texto(ValorColuna(nota, "ESPECIE_VOLUMES"));
            return e.isEmpty() ? S("DIVERSOS") : ValorColuna(nota, "ESPECIE_VOLUMES").toString();
        }
        if (c == QLatin1String("PESO_OMBREL")) {
            // The weight from Q_PesoNota wins when it is above zero; otherwise the invoice's own
            // net weight prints. Q_PesoNota is opened by the "parametros" hook, which therefore
            // comes before the totals.
            const QVariant p = ValorSeAberta(j.Q_PesoNota, "PESO_LIQUIDO");
            return decimal(p) > 0 ? p : ValorColuna(nota, "PESO_LIQUIDO");
        }
        // The products' total is taken from the last item row, not summed here. With a total of
        // 1,000.00 and a discount of 5, the block shows 1,000.00 and 50.00; its final value is the
        // invoice's VALOR_TOTAL column and is not derived from these two.
        const core::Decimal produtos = decimal(ultimo().value(S("TOTAL_PRODUTOS")));
        if (c == QLatin1String("SUBTOTAL_DESCONTO")) return QVariant::fromValue(produtos);
        if (c == QLatin1String("ROTULO_DESCONTO"))
            return S("DESCONTO (") + dinheiro(S("##0.00"), descontoPromocional) + S("%) :");
        if (c == QLatin1String("VALOR_DESCONTO")) return QVariant::fromValue(descontoPromocional * produtos / 100);
        if (c == QLatin1String("FRETE_AREA")) return QVariant::fromValue(frete);
        if (c == QLatin1String("ICMS_FRETE")) return QVariant::fromValue(aliquotaFrete() * frete / 100);
        if (c == QLatin1String("ALIQUOTA_FRETE")) return QVariant::fromValue(aliquotaFrete());
        if (c == QLatin1String("BASE_SERVICO")) return QVariant::fromValue(percentualBase() * frete / 100);
        // The rate applies to the reduced base, not to the whole freight: freight 1,000.00, base
        // percentage 80 and rate 12 give a base of 800.00 and a retained ICMS of 96.00.
        if (c == QLatin1String("ICMS_SERVICO"))
            return QVariant::fromValue(aliquotaFrete() * (percentualBase() * frete / 100) / 100);
        // Freight type F prints a single blank in place of the statement, so the row is still
        // there but shows nothing.
        if (c == QLatin1String("RESPONSAVEL"))
            return ValorSeAberta(j.Q_Nota_Fiscal, "TIPO_FRETE").toString().trimmed() != QLatin1String("F")
                       ? S("RESPONSAVEL PELO ICMS - WENDORA EXPORT. DE ALIM. E LOGISTICA LTDA")
                       : S(" ");
        // The stub's order number. The closing lines build the same text in their own rows, so a
        // change of wording is needed in both places.
        if (c == QLatin1String("PEDIDO"))
            return S("Pedido No. - ") + AplicaFormato(ValorColuna(nota, "NUMERO_PEDIDO"), {});
        // Reached only by names not matched above, so a computed name takes precedence over an
        // invoice column of the same name.
        return ValorNotaSaida(j, c);
    });
    Condicoes& condicoes = dl.condicoes;
    condicoes.insert(S("tipoNota"), [parametro] {
        const int t = parametro("IMPRIME_TIPO_NOTA").toInt();
        return t == 1 || t == 3;
    });
    condicoes.insert(S("selo"), [parametro] { return parametro("UTILIZA_SELO_FISCAL").toInt() == 1; });
    condicoes.insert(S("ipi"), [parametro] { return parametro("IMPRIME_IPI_NOTA").toInt() == 1; });
    // Holds when the invoice has a substitution base, except for the SOAP branch. A substitution
    // base of 500.00 prints the own ICMS base and tax as "0,00"; for SOAP the stored base prints,
    // and the tax follows destaca.
    condicoes.insert(S("substituicaoZera"),
                     [&nota, soap] { return decimal(ValorColuna(nota, "BASE_ICMS_SUBSTITUICAO")) > 0 && !soap; });
    condicoes.insert(S("destaca"), [&nota] { return ValorColuna(nota, "DESTACA_ICMS").toInt() == 1; });
    condicoes.insert(S("serosa"), [serosa] { return serosa; });
    condicoes.insert(S("descontoPromocional"), [descontoPromocional] { return descontoPromocional > 0; });
    // Excludes "servico", which needs a percentage above zero, so at most one of the two areas
    // prints. A percentage above zero without freight printing gives neither, and the closing
    // lines then move up under the observations.
    condicoes.insert(S("resumoIcms"), [percentualBase] { return percentualBase() == 0; });
    condicoes.insert(S("freteResumo"), [imprimeFrete, serosa] { return imprimeFrete() || serosa; });
    condicoes.insert(S("servico"), [percentualBase, imprimeFrete] { return percentualBase() > 0 && imprimeFrete(); });
    // Compares the company's state with the invoice's, both from Q_PesquisaEmpresa, so it has a
    // meaning only after the "parametros" hook has opened that dataset.
    condicoes.insert(S("interestadual"), [&j] {
        return ValorSeAberta(j.Q_PesquisaEmpresa, "UF_EMPRESA").toString() !=
               ValorSeAberta(j.Q_PesquisaEmpresa, "UF_NOTA").toString();
    });
    condicoes.insert(S("empresa60"), [empresa] { return empresa == 60; });

    // The body: always the one-row-per-item statement, which carries the NCM
    // and the products' total the form prints.
    dl.linhas.insert(S("itens"), [&j, &itens, seq] {
        // Q_Item_Nota is closed and given the statement text of Q_Item_Nota_MetodoC before it
        // opens for this invoice. The rows are also kept in itens, whose size and last row the
        // later hooks and fields depend on, so this source has to be read before them.
        j.Q_Item_Nota.close();
        j.Q_Item_Nota.sql().clear();
        j.Q_Item_Nota.sql().setText(j.Q_Item_Nota_MetodoC.sql().text());
        j.Q_Item_Nota.open({{S("sequencial_nota_saida"), seq}});
        j.Q_Item_Nota.first();
        itens = LinhasDoConjunto(j.Q_Item_Nota);
        return itens;
    });
    dl.ganchos.insert(S("linhaDesconto"), [&itens](CorridaLayout& c) { c.L = linhaDesconto(int(itens.size())); });
    dl.ganchos.insert(S("linhaObservacoes"), [&](CorridaLayout& c) {
        const int n = int(itens.size());
        // With a discount this is the block's last line, otherwise the line after the last item.
        // It counts only for 10 items: 5 items start the observations on 39 and 15 on 41,
        // whichever branch is taken.
        const int L = descontoPromocional > 0 ? linhaDesconto(n) + 3 : 28 + n;
        c.L = linhaObservacoes(n, L);
    });
    // The body text in pieces of 150, then each tax observation in pieces of 139.
    dl.linhas.insert(S("observacoes"), [&](void) {
        LinhasLayout pecas;
        // Joined into one line before cutting, so line breaks typed into the text do not use up
        // printed lines; each piece becomes one row of the form.
        const QString corpo = TextoEmUmaLinha(ValorColuna(nota, "OBSERVACOES_CORPO").toString());
        for (const QString& p : PartesTexto(corpo, 150, 3)) pecas.push_back({{S("TEXTO"), p}});
        for (const QVariantHash& obs : LinhasObservacoesNota(j))
            for (const QString& p : PartesTexto(TextoEmUmaLinha(obs.value(S("OBSERVACAO")).toString()), 139, 3))
                pecas.push_back({{S("TEXTO"), p}});
        // Repeats the start-line calculation of the "linhaObservacoes" hook and adds the printed
        // pieces, so the two must change together. Five items and two pieces give 39 + 2 = 41. The
        // value exists only after this source has been read, and "linhaFechamento" uses it later.
        fimObservacoes =
            linhaObservacoes(int(itens.size()),
                             descontoPromocional > 0 ? linhaDesconto(int(itens.size())) + 3 : 28 + int(itens.size())) +
            int(pecas.size());
        return pecas;
    });
    // Runs after the body because Q_Frete needs the freight type of the last item row; without
    // items that parameter is an empty string. Each dataset is closed first, so that it opens
    // again with this invoice's parameters and does not keep an earlier invoice's rows.
    dl.ganchos.insert(S("parametros"), [&](CorridaLayout&) {
        j.Q_Parametros.close();
        // Opened for EmpresaAtual(), whereas Q_PesquisaEmpresa below takes the invoice's own
        // company.
        j.Q_Parametros.open({{S("CODIGO_EMPRESA"), EmpresaAtual()}});
        j.Q_Frete.close();
        j.Q_Frete.open(
            {{S("sequencial_nota_saida"), seq}, {S("TIPO_FRETE"), ultimo().value(S("TIPO_FRETE")).toString()}});
        j.Q_PesoNota.close();
        j.Q_PesoNota.open({{S("sequencial_nota_saida"), seq}});
        j.Q_PesquisaEmpresa.close();
        j.Q_PesquisaEmpresa.open({{S("codigo_empresa"), empresa}, {S("sequencial_nota_saida"), seq}});
    });
    dl.linhas.insert(S("resumo"), [&] {
        // The amounts stay whole in two cases: neither the parameter nor the SEROSA category calls
        // for freight, or the category holds and the invoice does not calculate ICMS on freight.
        // Otherwise freight comes off: base 1,000.00 and tax 120.00, with freight 100.00 at 12
        // percent, print as 900.00 and 108.00.
        const bool semFrete =
            (!imprimeFrete() && !serosa) || (ValorColuna(nota, "CALCULA_ICMS_SOBRE_FRETE").toInt() == 0 && serosa);
        const core::Decimal icmsFrete = aliquotaFrete() * frete / 100;
        LinhasLayout linhas = LinhasResumoNota(j);
        for (QVariantHash& l : linhas) {
            const core::Decimal base = decimal(l.value(S("BASE_CALCULO")));
            const core::Decimal imposto = decimal(l.value(S("IMPOSTO_DEBITADO")));
            // Stored under new names, so BASE_CALCULO and IMPOSTO_DEBITADO keep their original
            // values in the row.
            l.insert(S("BASE_IMPRESSA"), QVariant::fromValue(semFrete ? base : base - frete));
            l.insert(S("IMPOSTO_IMPRESSO"), QVariant::fromValue(semFrete ? imposto : imposto - icmsFrete));
        }
        return linhas;
    });
    // Needed only when no fiscal area has moved the current line; the first closing line then
    // prints on the line after this one.
    dl.ganchos.insert(S("linhaFechamento"), [&fimObservacoes](CorridaLayout& c) { c.L = fimObservacoes; });
    // Closing lines, each on the line after the current one.
    dl.linhas.insert(S("fechamento"), [&] {
        LinhasLayout linhas;
        auto linha = [&linhas](const QString& t) { linhas.push_back({{S("TEXTO"), t}}); };
        // The inner sum returns one row even when nothing matches, with null totals. The outer
        // test on imposto_debitado drops that row as well as a zero tax, so an empty result means
        // that no base line is printed.
        db::Query q(DataBaseName());
        q.sql().setLines({S("SELECT *"), S("  FROM(SELECT SUM(base_calculo) base_calculo,"),
                          S("              SUM(t.imposto_debitado) imposto_debitado"),
                          S("         FROM zelta_mat.nota_saida n,"), S("              zelta_fis.tributacao_saida t"),
                          S("        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida"),
                          S("          AND t.codigo_tipo_imposto   = 1"),
                          S("          AND n.codigo_empresa        = :codigo_empresa"),
                          S("          AND n.sequencial_nota_saida = :sequencial_nota_saida"),
                          S(")WHERE imposto_debitado > 0")});
        // The company is a fixed filter and not the invoice's own, so an invoice of another
        // company finds no tax rows and goes without the base line.
        q.open({{S("codigo_empresa"), kEmpresaBaseIcms}, {S("sequencial_nota_saida"), seq}});
        if (!q.eof())
            linha(S("BASE ICMS(R$ ") + Picture(S("##,###,##0.00"), q.fieldByName("base_calculo").value()) + u')');
        if (soap) {
            linha(S("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"));
            linha(S("COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"));
            linha(S("DO RICMS."));
        }
        linha(S("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
        // The order row carries no TEXTO and the rows before it carry nothing else, which is what
        // lets both share column 10.
        linhas.push_back({{S("PEDIDO"), S("Pedido No. - ") + AplicaFormato(ValorColuna(nota, "NUMERO_PEDIDO"), {})},
                          {S("REGIAO"), S(" - ") + AplicaFormato(ValorColuna(nota, "SEQUENCIAL_REGIAO_VENDA"), {})},
                          {S("DATA_PEDIDO"), S(" - ") + AplicaFormato(ValorColuna(nota, "DATA_PEDIDO"), {})}});
        return linhas;
    });
    ImprimeDescricao(r, d, dl);

    // Runs after ImprimeDescricao, so an exception while printing leaves the invoice unwritten.
    // The lambda receives the number to store and sets every parameter anew, because the query
    // object is shared between invoices.
    numero.grava(empresa, [&](double n) {
        db::Query& q = j.Q_Atualiza_NotaC;
        q.paramByName(S("nota")).setValue(n);
        q.paramByName(S("empresa")).setValue(empresa);
        q.paramByName(S("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO"));
        q.paramByName(S("sequencial_nota_saida")).setValue(seq);
        q.paramByName(S("serie")).setValue(ValorColuna(nota, "SERIE_CATEGORIA"));
        q.paramByName(S("especie")).setValue(ValorColuna(nota, "ESPECIE_CATEGORIA"));
        q.execSql();
    });
}

} // namespace

void ImprimeNotaSaidaOmbrel(NotaParaImprimir** forma) {
    // Static, so the description is built and passed through Verificada once, on the first call,
    // and the lambda below can use it without a capture. Building it here and not at namespace
    // level also means that the position tables are already initialised.
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaOmbrel"), descricao());
    LayoutNotaSaida l;
    l.descricao = d;
    // These are the names the "nota" source works out itself, apart from numero_nota_inicial. A
    // computed column added to or removed from that lambda changes this list too.
    l.colunasNota = LayoutNotaSaida::ColunasNota{QStringLiteral("U_ImpressaoNotaSaidaOmbrel"), {S("DOCUMENTO_OMBREL"), S("INSCRICAO_OMBREL"), S("ESPECIE_OMBREL"), S("PESO_OMBREL"), S("SUBTOTAL_DESCONTO"), S("ROTULO_DESCONTO"), S("VALOR_DESCONTO"), S("FRETE_AREA"), S("ICMS_FRETE"), S("ALIQUOTA_FRETE"), S("BASE_SERVICO"), S("ICMS_SERVICO"), S("RESPONSAVEL"), S("PEDIDO")}};
    l.umTrabalho = true;
    l.dialogoImpressora = true;
    l.imprimeNota = [](NotaParaImprimir& j, print::RDprint& r) { imprimeNota(d, j, r); };
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
