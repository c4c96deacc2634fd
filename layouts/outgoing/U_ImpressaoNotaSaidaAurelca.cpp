// The Aurelca form: its position tables, the body rows by kind with the
// sheet break every 11 rows, the reduced-base and public-body ICMS line, the
// observations, the classification list, and the write-back once printed.
#include "layouts/outgoing/U_ImpressaoNotaSaidaAurelca.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/AreaItens.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelAurelca.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::comp20;
using print::expandido;
inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
const QString kTag = S("/*PRG#6197*/");
constexpr int kLinhasFolha = 11;
#define AST(n) S("\"" n "\"")

// Every sheet.
const Posicao kCabecalhoProprio[] = {{6, 52, S("\"XX\"")}};
const std::vector<Posicao> kCabecalho = MapasJuntos(
    {kCabecalhoProprio, MapaDaFamilia(aurelca::kCabecalho, {{"NUMERO", "NOTA_SAIDA"},
                                                             {"DOCUMENTO", "DOCUMENTO_CLIENTE"},
                                                             {"INSCRICAO", "INSCRICAO_CLIENTE"}})});

// The first sheet only: the server's time and the fiscal seal.
const Posicao kPrimeiraFolha[] = {
    {18, 74, S("HORA_SERVIDOR")},
    {19, 14, S("SELO"), {}, {}, S("selo")},
};

const Posicao kProdutoAntes[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, comp12, {}, true},
    {0, 8, S("DESCRICAO_AURELCA"), {}, comp12, {}, true},
};
// The quantity's padding reaches back over the unit and its digits into the
// unit price's padding: the price prints first (with the sheet's boxes), then
// the quantity, then the unit, so no blank covers a printed character.
const Posicao kProdutoDepois[] = {
    {0, 45, S("QUANTIDADE_AURELCA"), {mascara("##,###.000"), padLeft(12)}, comp12, {}, true},
    {0, 44, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, comp12, {}, true},
    {0, 76, S("ALIQUOTA_ICMS"), {mascara("#0"), padLeft(2)}, comp12, S("!suframa"), true},
};
const std::vector<Posicao> kProduto = MapasJuntos({kProdutoAntes, aurelca::kItem, kProdutoDepois});

// A seal row prints on the load's first order only; elsewhere its line stays blank.
const Posicao kLacre[] = {
    {0, 8, S("DESCRICAO"), {primeiros(40)}, comp12, S("primeiraOrdem"), true},
    {0, 65, S("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, comp12, S("primeiraOrdem"), true},
};

const Posicao kTexto[] = {
    {0, 8, S("DESCRICAO"), {primeiros(40)}, comp12, {}, true},
    {0, 65, S("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, comp12, {}, true},
};

const Posicao kObservacaoCorpo[] = {
    {0, 2, S("OBSERVACAO_UMA_LINHA"), {}, comp17, {}, true},
    {0, 65, S("DESCONTO_SUFRAMA_IMPRESSO"), {Dinheiro, padLeft(10)}, comp12, S("descontoSuframa"), true},
};

const Posicao kPortaria[] = {
    {37, 8, S("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\""), {}, comp12},
};
const std::vector<Posicao> kAnulados = MapasJuntos({kPortaria, aurelca::kQuadrosAnulados});

// Every sheet's stub.
const std::vector<Posicao> kCanhoto =
    MapaDaFamilia(aurelca::kCanhoto, {{"NUMERO", "NOTA_SAIDA"}});

const Posicao kTotaisAntes[] = {
    {37, 8, S("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\""), {}, {}, S("variasFolhas")},
    {49, 3, S("\"0,00\""), {padLeft(10)}, {}, S("freteZerado")},
    {49, 3, S("FRETE"), {Dinheiro, padLeft(10)}, {}, S("!freteZerado")},
};
const Posicao kTotaisProprios[] = {
    {54, 63, S("UF_TRANSPORTADORA")},
    {54, 66, S("INSCRICAO_ESTADUAL_TRANSP"), {}, {}, S("inscricaoTransportadora")},
    {56, 33, S("MARCA")},
    {56, 56, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}, {}, S("estrangeiro")},
    {56, 70, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
    {57, 13, S("VENDEDOR"), {}, comp17},
    {58, 7, S("NUMERO_PEDIDO"), {}, comp17},
    {58, 28, S("CODIGO_REPRESENTANTE"), {}, comp17},
    {58, 35, S("ORDEM_CARREGAMENTO"), {mascara("000"), prefixo("Seq.")}},
};
const std::vector<Posicao> kTotais = MapasJuntos(
    {kTotaisAntes, MapaDaFamilia(aurelca::kTotais, {{"DOCUMENTO_TRANSPORTADORA", "CGC_TRANSPORTADORA_FORMATADO"}}),
     kTotaisProprios});

core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }
QString texto(const QVariant& v) { return v.toString().trimmed(); }

// The carry lines of a full sheet and of the next one.
const Posicao kSaida[] = {
    {0, 8, S("\"A TRANSPORTAR...........................................\""), {}, comp12, {}, true},
    {0, 66, S("TOTAL"), {mascara("##,###,##0.00"), padLeft(9)}, comp12, {}, true},
};
const Posicao kEntrada[] = {
    {0, 8, S("\"DE TRANSPORTE...........................................\""), {}, comp12, {}, true},
    {0, 65, S("TOTAL"), {Dinheiro, padLeft(10)}, comp12, {}, true},
};
// Each text of these lists carries its own line and column.
const Posicao kVencimentos[] = {
    {0, 1, S("DATA_VENCIMENTO"), {}, {}, S("DATA_VENCIMENTO"), true},
    {0, 1, S("VALOR"), {Dinheiro, alinhaDireita(10)}, {}, S("VALOR"), true},
    {0, 1, S("VALOR_CURTO"), {mascara("###,##0.00"), alinhaDireita(10)}, {}, S("VALOR_CURTO"), true},
};
const Posicao kBaseReduzida[] = {
    {0, 1, S("ICMS_DESCONTADO"), {}, comp12, S("ICMS_DESCONTADO"), true},
    {0, 1, S("OBSERVACAO"), {}, comp17, S("OBSERVACAO"), true},
    {0, 1, S("BASE_CALCULO"), {Dinheiro, padLeft(10)}, {}, S("BASE_CALCULO"), true},
};
const Posicao kNcm[] = {{0, 1, S("NCM"), {}, comp17, {}, true}};
const Posicao kObservacao[] = {{0, 2, S("TEXTO"), {}, comp17, {}, true}};
const Posicao kFolhaFinal[] = {{65, 13, S("FOLHA_FINAL"), {}, {}, kVariasFolhas}};

enum TipoLinha { Produto, ObservacaoCorpo, Lacre, Texto };

// The form as data: the header on every sheet, the due dates three a line
// from line 21, the body rows by kind with a sheet break every 11 rows, line
// 59's reduced base, the observations, the totals, the classifications and
// the stub.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    const QString nota = S("nota");
    DescricaoLayout d;
    d.pagina = PaginaLayout{72, 83, print::Seis, print::S10cpp, true};
    d.cabecalho = {{nota, kCabecalho}};
    d.primeiraPagina = {{nota, kPrimeiraFolha}};
    d.antesDaBanda = {{.tipo = B::Colocados,
                       .fonte = S("vencimentos"),
                       .campo = S("LINHA"),
                       .campo2 = S("COLUNA"),
                       .mapa = kVencimentos}};
    BandaLayout banda;
    banda.fonte = S("itens");
    banda.colunaTotal = S("TOTAL_ITEM");
    banda.tipos = {{{}, kProduto}, {{}, kObservacaoCorpo}, {{}, kLacre}, {{}, kTexto}};
    TransporteLayout t;
    t.colunaTipo = S("TIPO_LINHA");
    t.pesos = {{}, {}, {}, {}};
    t.linhaInicial = 24;
    t.capacidade = kLinhasFolha;
    t.minimoLinhas = kLinhasFolha;
    t.entrada = kEntrada;
    t.saida = kSaida;
    t.antesRotulo = {{nota, kAnulados}};
    t.linhaFolha = 65;
    t.colunaFolha = 13;
    t.prefixoFolha = S("Folha ");
    t.sufixoFolha = S(" - Continua...");
    t.depoisRotulo = {{nota, kCanhoto}};
    banda.transporte = t;
    d.banda = banda;
    d.blocos = {
        {.tipo = B::Colocados,
         .fonte = S("baseReduzida"),
         .campo = S("LINHA"),
         .campo2 = S("COLUNA"),
         .mapa = kBaseReduzida},
        {.tipo = B::Resumo, .fonte = S("observacoes"), .linha = 59, .mapa = kObservacao, .quando = S("baseDiferente")},
        {.tipo = B::Gancho, .gancho = S("parametros")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kTotais},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kFolhaFinal},
        {.tipo = B::Colocados, .fonte = S("ncm"), .campo = S("LINHA"), .campo2 = S("COLUNA"), .mapa = kNcm},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kCanhoto},
    };
    return d;
}

// Returns the invoice's write-back (empty for one printed before).
std::function<void()> imprimeNota(const DescricaoLayout& d, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    j.numero_nota_inicial = ValorColuna(nota, "NOTA_SAIDA").toDouble();

    LinhasLayout linhas;
    auto folhas = [&linhas] { return std::max(1, PaginasContinuacao(int(linhas.size()), kLinhasFolha)); };
    int pecasObservacao = 0;
    QVariantHash linhaAtual;
    DadosLayout dl;
    dl.campos.insert(S("nota"), [&](const QString& c) -> QVariant {
        if (c == QLatin1String("NOTA_SAIDA")) return j.numero_nota_inicial;
        if (c == QLatin1String("HORA_SERVIDOR")) return DataHoraServidor().toString(S("HH:mm:ss"));
        if (c == QLatin1String("CGC_TRANSPORTADORA_FORMATADO")) return CgcTransportadoraFormatado(nota);
        if (c == QLatin1String("VENDEDOR"))
            return S("Vendedor: ") + ValorColuna(nota, "NOME_FANTASIA_REPRESENTANTE").toString().left(30) +
                   ValorColuna(nota, "FONE_REPRESENTANTE").toString();
        if (c == QLatin1String("FOLHA_FINAL")) return TextoFolha(folhas(), folhas());
        return ValorNotaSaida(j, c);
    });
    dl.condicoes = CondicoesNotaSaida(j, nota, linhaAtual);
    dl.condicoes.insert(S("selo"), [&j] { return ValorSeAberta(j.Q_Parametros, "UTILIZA_SELO_FISCAL").toInt() == 1; });
    dl.condicoes.insert(S("baseDiferente"), [&nota] {
        return decimal(ValorColuna(nota, "TOTAL_PRODUTOS")) != decimal(ValorColuna(nota, "BASE_ICMS"));
    });
    dl.condicoesLinha.insert(S("descontoSuframa"),
                             [](const QVariantHash& l) { return decimal(l.value(S("DESCONTO_SUFRAMA"))) != 0; });
    // Due dates, three a line from line 21.
    dl.linhas.insert(S("vencimentos"), [&j, seq] {
        static const int colunaData[] = {8, 34, 60};
        static const int colunaValor[] = {19, 45, 71};
        LinhasLayout lista;
        j.Q_Fatura.close();
        j.Q_Fatura.open({{S("sequencial_nota_saida"), seq}});
        int n = 0;
        for (j.Q_Fatura.first(); !j.Q_Fatura.eof(); j.Q_Fatura.next(), ++n) {
            const int linha = 21 + n / 3, slot = n % 3;
            lista.push_back({{S("LINHA"), linha},
                             {S("COLUNA"), colunaData[slot] - 1},
                             {S("DATA_VENCIMENTO"), j.Q_Fatura.fieldByName("DATA_VENCIMENTO").value()}});
            lista.push_back(
                {{S("LINHA"), linha},
                 {S("COLUNA"), colunaValor[slot] - 1},
                 {slot == 0 && n >= 3 ? S("VALOR_CURTO") : S("VALOR"), j.Q_Fatura.fieldByName("VALOR").value()}});
        }
        j.Q_Fatura.close();
        return lista;
    });
    // The body rows, counted before they print.
    dl.linhas.insert(S("itens"), [&j, &linhas, seq] {
        j.Q_Item_Nota.close();
        j.Q_Item_Nota.sql().clear();
        j.Q_Item_Nota.sql().setText(j.Q_Item_Nota_Aurelca.sql().text());
        j.Q_Item_Nota.open({{S("SEQUENCIAL_NOTA_SAIDA"), seq}});
        j.Q_Item_Nota.first();
        linhas = LinhasDoConjunto(j.Q_Item_Nota);
        for (QVariantHash& l : linhas) {
            TipoLinha tipo = Texto;
            if (!texto(l.value(S("CODIGO_PRODUTO"))).isEmpty())
                tipo = Produto;
            else if (!texto(l.value(S("OBSERVACAO_CORPO"))).isEmpty())
                tipo = ObservacaoCorpo;
            else if (l.value(S("TIPO")).toInt() == 3)
                tipo = Lacre;
            l.insert(S("TIPO_LINHA"), int(tipo));
            const bool kg = texto(l.value(S("CODIGO_UNIDADE_MEDIDA"))) == QLatin1String("KG");
            const QString descricao = l.value(S("DESCRICAO")).toString();
            l.insert(S("DESCRICAO_AURELCA"),
                     kg ? descricao.left(20) + S(" - ") + Picture(S("00#.###"), l.value(S("QUANTIDADE")))
                        : descricao.left(27));
            l.insert(S("QUANTIDADE_AURELCA"), l.value(kg ? S("PESO_LIQUIDO") : S("QUANTIDADE")));
            l.insert(S("OBSERVACAO_UMA_LINHA"), TextoEmUmaLinha(l.value(S("OBSERVACAO_CORPO")).toString()));
            l.insert(S("DESCONTO_SUFRAMA_IMPRESSO"), l.value(S("DESCONTO_SUFRAMA")));
        }
        return linhas;
    });
    // Line 59: a public body's sale shows the ICMS it is spared; any other
    // invoice its reduced-base groups.
    dl.linhas.insert(S("baseReduzida"), [&nota, seq] {
        LinhasLayout lista;
        if (ValorColuna(nota, "VENDA_ORGAO_PUBLICO").toInt() != 0) {
            const core::Decimal icms = decimal(db::Query::scalar(
                S(" SELECT %1 SUM(ROUND((I.BASE_CALCULO - ROUND(I.BASE_CALCULO * G.REDUCAO / 100, 2)) * "
                  "G.ALIQUOTA / 100, 2)) VALOR_ICMS "
                  "   FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_MAT.NOTA_SAIDA N, "
                  "        ZELTA_FIN.CLIENTE C, ZELTA_MAT.ESTADO E, ZELTA_VEN.ITEM_GRUPO_ICMS G "
                  "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
                  "    AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                  "    AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                  "    AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.UF = C.UF "
                  "    AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS "
                  "    AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO "
                  "    AND G.DESTINO = E.CODIGO_REGIAO_UF AND G.ALIQUOTA > 0 ")
                    .arg(kTag),
                {{S("sequencial_nota_saida"), seq}}, QVariant()));
            if (icms > 0)
                lista.push_back({{S("LINHA"), 59},
                                 {S("COLUNA"), 1},
                                 {S("ICMS_DESCONTADO"), S("Valor do ICMS descontado R$ ") +
                                                            Picture(S("#,###,##0.00"), QVariant::fromValue(icms))}});
            return lista;
        }
        db::Query q(DataBaseName());
        q.sql().setText(
            S(" SELECT %1 'Base C.Reduz.' || T.ALIQUOTA || '%.R$' OBSERVACAO, SUM(T.BASE_CALCULO) BASE_CALCULO "
              "   FROM (SELECT DISTINCT T.ALIQUOTA, T.BASE_CALCULO "
              "           FROM ZELTA_FIS.TRIBUTACAO_SAIDA T "
              "          WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
              "            AND RTRIM(T.OBSERVACOES) IS NOT NULL AND T.ALIQUOTA > 0 "
              "            AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, "
              "                               ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_MAT.ESTADO E, "
              "                               ZELTA_VEN.ITEM_GRUPO_ICMS G "
              "                         WHERE I.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA "
              "                           AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
              "                           AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
              "                           AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.UF = C.UF "
              "                           AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS "
              "                           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO "
              "                           AND G.DESTINO = E.CODIGO_REGIAO_UF AND G.REDUCAO > 0)) T "
              "  GROUP BY T.ALIQUOTA ORDER BY T.ALIQUOTA ")
                .arg(kTag));
        q.open({{S("sequencial_nota_saida"), seq}});
        bool primeiro = true;
        for (; !q.eof(); q.next()) {
            lista.push_back({{S("LINHA"), 59},
                             {S("COLUNA"), (primeiro ? 2 : 27) - 1},
                             {S("OBSERVACAO"), q.fieldByName("OBSERVACAO").asString()}});
            lista.push_back({{S("LINHA"), 59},
                             {S("COLUNA"), (primeiro ? 15 : 40) - 1},
                             {S("BASE_CALCULO"), q.fieldByName("BASE_CALCULO").value()}});
            primeiro = false;
        }
        return lista;
    });
    // The observations in pieces of 70 from line 60.
    dl.linhas.insert(S("observacoes"), [&j, &pecasObservacao, seq] {
        j.Q_Observacao.close();
        j.Q_Observacao.sql().setText(j.Q_Observacao_MetodoC.sql().text());
        j.Q_Observacao.open({{S("sequencial_nota_saida"), seq}});
        LinhasLayout pecas;
        for (const QVariantHash& obs : LinhasDoConjunto(j.Q_Observacao))
            for (const QString& p : PartesTexto(TextoEmUmaLinha(obs.value(S("OBSERVACAO")).toString()), 70, 3))
                pecas.push_back({{S("TEXTO"), p}});
        pecasObservacao = int(pecas.size());
        return pecas;
    });
    // Four classifications a line from the line after the observations, eight at most.
    dl.linhas.insert(S("ncm"), [&, seq] {
        const LinhasLayout ncm = LinhasNcmNota(kTag, seq);
        const int linhaNcm = 60 + pecasObservacao + (folhas() > 1 ? 1 : 0);
        LinhasLayout lista;
        for (int k = 0; k < int(ncm.size()) && k < 8; ++k)
            lista.push_back({{S("LINHA"), linhaNcm + k / 4},
                             {S("COLUNA"), 1 + (k % 4) * 16},
                             {S("NCM"), ncm[size_t(k)].value(S("CODIGO_CLASSIFICACAO")).toString() + u'-' +
                                            ncm[size_t(k)].value(S("CLASSIFICACAO_FISCAL")).toString()}});
        return lista;
    });
    dl.ganchos.insert(S("parametros"), [&](CorridaLayout&) {
        j.Q_Parametros.close();
        j.Q_Parametros.open({{S("CODIGO_EMPRESA"), EmpresaAtual()}});
        j.Q_Frete.close();
        j.Q_Frete.open(
            {{S("sequencial_nota_saida"), seq},
             {S("TIPO_FRETE"), linhas.empty() ? QString() : linhas.back().value(S("TIPO_FRETE")).toString()}});
    });
    ImprimeDescricao(r, d, dl);

    return GravacaoNotaImpressa(nota);
}

} // namespace

void ImprimeNotaSaidaAurelca(NotaParaImprimir** forma) {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaAurelca"), descricao());
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida l;
        l.descricao = d;
        l.colunasNota = LayoutNotaSaida::ColunasNota{QStringLiteral("U_ImpressaoNotaSaidaAurelca"), {S("NOTA_SAIDA"), S("HORA_SERVIDOR"), S("CGC_TRANSPORTADORA_FORMATADO"), S("VENDEDOR"), S("FOLHA_FINAL")}};
        l.preview = true;
        l.portaPorFaturamento = true;
        l.setup = true;
        l.imprimeNotaGravaAoImprimir = [](NotaParaImprimir& j, print::RDprint& r) { return imprimeNota(d, j, r); };
        return l;
    }();
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
