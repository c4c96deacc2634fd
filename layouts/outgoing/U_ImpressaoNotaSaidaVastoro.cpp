// The Vastoro form: its position tables, the body rows by kind with the sheet
// break every 20 rows, the totals, the classification list and the
// write-back once printed.
#include "layouts/outgoing/U_ImpressaoNotaSaidaVastoro.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/AreaItens.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelVastoro.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp20;
// Column names, conditions and literals here are plain Latin-1 text, so one short helper turns
// them into QString.
inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
const QString kTag = S("/*PRG#6197*/");
// Shared by the band's sheet break and by the final sheet count in imprimeNota. Both must use the
// same figure or the printed count would disagree with the sheets.
constexpr int kLinhasFolha = 20;
#define AST(n) S("\"" n "\"")

// Every sheet.
const Posicao kCabecalhoProprio[] = {{4, 110, S("\"XX\"")}};
const Posicao kHora[] = {{20, 152, S("HORA_SERVIDOR")}};
// The family's header map is reused with three of its names mapped to this form's columns.
// NOTA_SAIDA is then answered by imprimeNota itself.
const std::vector<Posicao> kCabecalho = MapasJuntos(
    {kCabecalhoProprio,
     MapaDaFamilia(vastoro::kCabecalho,
                   {{"NUMERO", "NOTA_SAIDA"}, {"DOCUMENTO", "DOCUMENTO_CLIENTE"}, {"INSCRICAO", "INSCRICAO_CLIENTE"}}),
     kHora});

const Posicao kProdutoAntes[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, {}, true},
    {0, 11, S("DESCRICAO"), {primeiros(27)}, {}, {}, true},
};
// The unit is cut to three characters, columns 100 to 102, because the quantity starts right after
// it at 103. The ICMS rate is left out when the suframa condition holds.
const Posicao kProdutoDepois[] = {
    {0, 100, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 103, S("QUANTIDADE"), {mascara("##,###.000"), padLeft(12)}, {}, {}, true},
    {0, 160, S("ALIQUOTA_ICMS"), {mascara("#0"), padLeft(2)}, {}, S("!suframa"), true},
};
const std::vector<Posicao> kProduto = MapasJuntos(
    {kProdutoAntes, MapaDaFamilia(vastoro::kItem, {{"PESO", "PESO_LIQUIDO"}}), kProdutoDepois});

// OBSERVACAO_UMA_LINHA is no column of the query: the itens source in imprimeNota adds it to every
// row. The discount prints only on rows where it is not zero.
const Posicao kObservacaoCorpo[] = {
    {0, 2, S("OBSERVACAO_UMA_LINHA"), {}, comp20, {}, true},
    {0, 65, S("DESCONTO_SUFRAMA"), {Dinheiro, padLeft(10)}, {}, S("descontoSuframa"), true},
};

// A seal row prints on the load's first order only; elsewhere its line stays blank.
const Posicao kLacre[] = {
    {0, 11, S("DESCRICAO"), {primeiros(40)}, {}, S("primeiraOrdem"), true},
    {0, 65, S("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, S("primeiraOrdem"), true},
};

// The fallback kind: unlike a seal row, it prints whatever the order of the load, and it starts at
// column 2.
const Posicao kTexto[] = {
    {0, 2, S("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 65, S("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, {}, true},
};

const auto& kAnulados = vastoro::kQuadrosAnulados;

// Every sheet's foot after its sheet label.
const std::vector<Posicao> kRodape = MapaDaFamilia(vastoro::kRodape, {{"NUMERO", "NOTA_SAIDA"}});

// The first two entries share one position under opposite conditions, so one of them prints: a
// literal 0,00 or the freight value.
const Posicao kTotaisAntes[] = {
    {63, 3, S("\"0,00\""), {padLeft(10)}, {}, S("freteZerado")},
    {63, 3, S("FRETE"), {Dinheiro, padLeft(10)}, {}, S("!freteZerado")},
    {63, 40, S("DESPESAS_ACESSORIAS"), {Dinheiro, padLeft(10)}},
};
const Posicao kTotaisDepois[] = {
    {69, 135, S("INSCRICAO_ESTADUAL_TRANSP"), {}, {}, S("inscricaoTransportadora")},
    {72, 50, S("MARCA")},
    {72, 90, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}, {}, S("estrangeiro")},
    {72, 150, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
};
const std::vector<Posicao> kTotais = MapasJuntos(
    {kTotaisAntes, MapaDaFamilia(vastoro::kTotais, {{"DOCUMENTO_TRANSPORTADORA", "CGC_TRANSPORTADORA_FORMATADO"}}),
     kTotaisDepois});

// The carry lines of a full sheet and of the next one.
const Posicao kSaida[] = {
    {0, 8, S("\"A TRANSPORTAR...........................................\""), {}, comp12, {}, true},
    {0, 66, S("TOTAL"), {mascara("##,###,##0.00"), padLeft(9)}, comp12, {}, true},
};
// The carried total starts at 65 with width 10 and the outgoing one at 66 with width 9, so both
// end at column 74, under the row totals.
const Posicao kEntrada[] = {
    {0, 8, S("\"DE TRANSPORTE...........................................\""), {}, comp12, {}, true},
    {0, 65, S("TOTAL"), {Dinheiro, padLeft(10)}, comp12, {}, true},
};
// Due dates two a line from line 25: odd ones on the left pair, even ones on
// the right; each text of the list carries its own line and column.
const Posicao kVencimentos[] = {
    {0, 1, S("VALOR"), {Dinheiro, alinhaDireita(10)}, {}, S("VALOR"), true},
    {0, 1, S("DATA_VENCIMENTO"), {}, {}, S("DATA_VENCIMENTO"), true},
};
const Posicao kFolhaFinal[] = {{89, 153, S("FOLHA_FINAL"), {}, {}, kVariasFolhas}};
// Eight classifications at most, one a line.
const Posicao kNcm[] = {{0, 2, S("NCM"), {}, {}, {}, true}};

// The values index the band's tipos and pesos lists: Lacre is 2 and so selects the third map,
// kLacre. A new or moved kind must change the enum and both lists together.
enum TipoLinha { Produto, ObservacaoCorpo, Lacre, Texto };

core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }
// Trimming makes a column holding only spaces count as empty when the row kind is chosen.
QString texto(const QVariant& v) { return v.toString().trimmed(); }

// "NN / NN" on line 89.
QString rotuloFolha(int folha, int folhas) { return Picture(S("00"), folha) + S(" / ") + Picture(S("00"), folhas); }

// The form as data: the header on every sheet, the due dates, the body rows by
// kind with the sheet break every 20 rows, the totals, the foot and the
// classification list.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    const QString nota = S("nota");
    DescricaoLayout d;
    d.pagina = PaginaLayout{96, 175, print::Oito, print::S20cpp, true};
    d.cabecalho = {{nota, kCabecalho}};
    // Each row of the vencimentos source brings its own line and column, so the due dates need no
    // fixed positions in the map.
    d.antesDaBanda = {{.tipo = B::Colocados,
                       .fonte = S("vencimentos"),
                       .campo = S("LINHA"),
                       .campo2 = S("COLUNA"),
                       .mapa = kVencimentos}};
    BandaLayout banda;
    banda.fonte = S("itens");
    // The item totals of this column feed the TOTAL shown on the carry lines.
    banda.colunaTotal = S("TOTAL_ITEM");
    banda.tipos = {{{}, kProduto}, {{}, kObservacaoCorpo}, {{}, kLacre}, {{}, kTexto}};
    TransporteLayout t;
    t.colunaTipo = S("TIPO_LINHA");
    t.pesos = {{}, {}, {}, {}};
    t.linhaInicial = 31;
    t.capacidade = kLinhasFolha;
    t.minimoLinhas = kLinhasFolha;
    // A full sheet always carries, the last one too.
    t.quebraNaUltima = true;
    t.entrada = kEntrada;
    t.saida = kSaida;
    // A carried sheet gets the voided boxes, then its sheet label, then the foot. The last sheet
    // gets its foot from the blocks below instead.
    t.antesRotulo = {{nota, kAnulados}};
    t.linhaFolha = 89;
    t.colunaFolha = 153;
    t.depoisRotulo = {{nota, kRodape}};
    banda.transporte = t;
    d.banda = banda;
    d.blocos = {
        {.tipo = B::Gancho, .gancho = S("parametros")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kTotais},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kFolhaFinal},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kRodape},
        {.tipo = B::Resumo,
         .fonte = S("ncm"),
         .linha = 76,
         .mapa = kNcm,
         .maximo = 8,
         .quando = S("!") + kVariasFolhas},
        {.tipo = B::Resumo, .fonte = S("ncm"), .linha = 77, .mapa = kNcm, .maximo = 8, .quando = kVariasFolhas},
    };
    return d;
}

// Returns the invoice's write-back (empty for one printed before).
std::function<void()> imprimeNota(const DescricaoLayout& d, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    // The number is kept on the window object, and the NOTA_SAIDA field below is read from there
    // rather than from the query.
    j.numero_nota_inicial = ValorColuna(nota, "NOTA_SAIDA").toDouble();

    // Filled by the itens source and read later by FOLHA_FINAL and the parametros hook. The
    // functions below hold references to these locals, so they may run only while this call is
    // active.
    LinhasLayout linhas;
    QVariantHash linhaAtual;
    DadosLayout dl;
    dl.campos.insert(S("nota"), [&](const QString& c) -> QVariant {
        if (c == QLatin1String("NOTA_SAIDA")) return j.numero_nota_inicial;
        if (c == QLatin1String("HORA_SERVIDOR")) return DataHoraServidor().toString(S("HH:mm:ss"));
        if (c == QLatin1String("CGC_TRANSPORTADORA_FORMATADO")) return CgcTransportadoraFormatado(nota);
        if (c == QLatin1String("FOLHA_FINAL")) {
            // The count comes from the loaded rows, so this field is meaningful only after the
            // itens source has run. The final label repeats it on both sides, as in 03 / 03.
            const int folhas = PaginasContinuacao(int(linhas.size()), kLinhasFolha);
            return rotuloFolha(folhas, folhas);
        }
        return ValorNotaSaida(j, c);
    });
    dl.condicoes = CondicoesNotaSaida(j, nota, linhaAtual);
    dl.condicoesLinha.insert(S("descontoSuframa"),
                             [](const QVariantHash& l) { return decimal(l.value(S("DESCONTO_SUFRAMA"))) != 0; });
    dl.linhas.insert(S("vencimentos"), [&j, seq] {
        LinhasLayout lista;
        j.Q_Fatura.close();
        j.Q_Fatura.open({{S("Sequencial_Nota_Saida"), seq}});
        int n = 0;
        for (j.Q_Fatura.first(); !j.Q_Fatura.eof(); j.Q_Fatura.next(), ++n) {
            const int linha = 25 + n / 2;
            const bool direita = n % 2 == 1;
            // Value and date go in as separate rows because each has its own column. A row carries
            // only one of the two keys, and the map's conditions pick the matching entry. The 1
            // taken off makes up for the map's own column 1.
            lista.push_back({{S("LINHA"), linha},
                             {S("COLUNA"), (direita ? 120 : 52) - 1},
                             {S("VALOR"), j.Q_Fatura.fieldByName("VALOR").value()}});
            lista.push_back({{S("LINHA"), linha},
                             {S("COLUNA"), (direita ? 149 : 90) - 1},
                             {S("DATA_VENCIMENTO"), j.Q_Fatura.fieldByName("DATA_VENCIMENTO").value()}});
        }
        j.Q_Fatura.close();
        return lista;
    });
    // The body rows, counted before they print.
    dl.linhas.insert(S("itens"), [&j, &linhas, seq] {
        // The item query takes the text of Q_Item_Nota_Geral before it opens, so whatever SQL it
        // held earlier is replaced for each invoice.
        j.Q_Item_Nota.close();
        j.Q_Item_Nota.sql().clear();
        j.Q_Item_Nota.sql().setText(j.Q_Item_Nota_Geral.sql().text());
        j.Q_Item_Nota.open({{S("sequencial_nota_saida"), seq}});
        j.Q_Item_Nota.first();
        linhas = LinhasDoConjunto(j.Q_Item_Nota);
        for (QVariantHash& l : linhas) {
            // The first match wins: a row with a product code is a product even if it also has a
            // body observation or TIPO 3. A row matching nothing stays plain text.
            TipoLinha tipo = Texto;
            if (!texto(l.value(S("CODIGO_PRODUTO"))).isEmpty())
                tipo = Produto;
            else if (!texto(l.value(S("OBSERVACAO_CORPO"))).isEmpty())
                tipo = ObservacaoCorpo;
            else if (l.value(S("TIPO")).toInt() == 3)
                tipo = Lacre;
            l.insert(S("TIPO_LINHA"), int(tipo));
            l.insert(S("OBSERVACAO_UMA_LINHA"), TextoEmUmaLinha(l.value(S("OBSERVACAO_CORPO")).toString()));
        }
        return linhas;
    });
    dl.linhas.insert(S("ncm"), [seq] {
        LinhasLayout ncm = LinhasNcmNota(kTag, seq);
        // Code and classification are joined by a hyphen, so code 3 with 84119900 gives
        // 3-84119900.
        for (QVariantHash& l : ncm)
            l.insert(S("NCM"), l.value(S("CODIGO_CLASSIFICACAO")).toString() + u'-' +
                                   l.value(S("CLASSIFICACAO_FISCAL")).toString());
        return ncm;
    });
    // A single sheet keeps the parameters the window holds open.
    dl.ganchos.insert(S("parametros"), [&](CorridaLayout& c) {
        // After several sheets the parameters are closed and read again for the current company;
        // otherwise they are opened only if they are not already active.
        if (c.folhas > 1) j.Q_Parametros.close();
        if (!j.Q_Parametros.active()) j.Q_Parametros.open({{S("CODIGO_EMPRESA"), EmpresaAtual()}});
        j.Q_Frete.close();
        // The freight type comes from the last body row, so the rows must be loaded by now. An
        // invoice without rows passes an empty string.
        j.Q_Frete.open(
            {{S("sequencial_nota_saida"), seq},
             {S("TIPO_FRETE"), linhas.empty() ? QString() : linhas.back().value(S("TIPO_FRETE")).toString()}});
    });
    // The sources, conditions and hooks registered above are called from here, so all of them must
    // be in place first.
    ImprimeDescricao(r, d, dl);

    // Nothing is written here: the caller receives the function and decides when to run it.
    return GravacaoNotaImpressa(nota);
}

} // namespace

void ImprimeNotaSaidaVastoro(NotaParaImprimir** forma) {
    // Built and checked once, on the first call, then reused by later runs. Being static, it can
    // also be used by the print function below without a capture.
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaVastoro"), descricao());
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida l;
        l.descricao = d;
        // These four names are the ones imprimeNota answers itself; other columns go to
        // ValorNotaSaida. A field added to or removed from that function must be changed here too.
        l.colunasNota = LayoutNotaSaida::ColunasNota{QStringLiteral("U_ImpressaoNotaSaidaVastoro"), {S("NOTA_SAIDA"), S("HORA_SERVIDOR"), S("CGC_TRANSPORTADORA_FORMATADO"), S("FOLHA_FINAL")}};
        l.preview = true;
        l.setup = true;
        l.imprimeNotaGravaAoImprimir = [](NotaParaImprimir& j, print::RDprint& r) { return imprimeNota(d, j, r); };
        return l;
    }();
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
