// The Aurelca form: its position tables, the body rows by kind with the
// sheet break every 11 rows, the reduced-base and public-body ICMS line, the
// observations, the classification list, and the write-back once printed.
#include "layouts/outgoing/U_ImpressaoNotaSaidaAurelca.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/LayoutKit.h"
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
const Posicao kCabecalho[] = {
    {6, 52, S("\"XX\"")},
    {6, 70, S("NOTA_SAIDA"), {mascara("000000")}, expandido},
    {11, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {11, 28, S("CFOP"), {}, comp20},
    {14, 2, S("NOME_CLIENTE"), {primeiros(94)}, comp17},
    {14, 53, S("DOCUMENTO_CLIENTE")},
    {14, 73, S("DATA_EMISSAO")},
    {16, 2, S("ENDERECO_CLIENTE"), {primeiros(77)}, comp17},
    {16, 49, S("BAIRRO_CLIENTE"), {primeiros(23)}, comp17},
    {16, 62, S("CEP_CLIENTE")},
    {16, 73, S("DATA_SAIDA")},
    {18, 2, S("CIDADE_CLIENTE")},
    {18, 38, S("FONE_CLIENTE"), {}, comp17},
    {18, 49, S("UF_CLIENTE")},
    {18, 53, S("INSCRICAO_CLIENTE")},
};

// The first sheet only: the server's time and the fiscal seal.
const Posicao kPrimeiraFolha[] = {
    {18, 74, S("HORA_SERVIDOR")},
    {19, 14, S("SELO"), {}, {}, S("selo")},
};

const Posicao kProduto[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, comp12, {}, true},
    {0, 8, S("DESCRICAO_AURELCA"), {}, comp12, {}, true},
    {0, 31, S("CODIGO_NATUREZA_OPERACAO"), {primeiros(25)}, comp12, {}, true},
    {0, 36, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, comp12, {}, true},
    {0, 40, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, comp12, {}, true},
    // The quantity's padding reaches back over the unit and its digits into
    // the unit price's padding: the price prints first, then the quantity,
    // then the unit, so no blank covers a printed character.
    {0, 55, S("VALOR_UNITARIO"), {Dinheiro, padLeft(9)}, comp12, {}, true},
    {0, 45, S("QUANTIDADE_AURELCA"), {mascara("##,###.000"), padLeft(12)}, comp12, {}, true},
    {0, 44, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, comp12, {}, true},
    {0, 65, S("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, comp12, {}, true},
    {0, 76, S("ALIQUOTA_ICMS"), {mascara("#0"), padLeft(2)}, comp12, S("!suframa"), true},
};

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

const Posicao kAnulados[] = {
    {37, 8, S("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\""), {}, comp12},
    {47, 2, AST("**********")},
    {47, 20, AST("**********")},
    {47, 36, AST("**********")},
    {47, 50, AST("**********")},
    {47, 67, AST("**********")},
    {49, 2, AST("**********")},
    {49, 20, AST("**********")},
    {49, 36, AST("**********")},
    {49, 50, AST("**********")},
    {49, 67, AST("**********")},
    {52, 2, AST("********************")},
    {52, 53, AST("**********")},
    {52, 63, AST("**")},
    {52, 67, AST("**********")},
    {54, 2, AST("********************")},
    {54, 44, AST("********************")},
    {54, 63, AST("**")},
    {54, 67, AST("**********")},
    {56, 2, AST("**")},
    {56, 15, AST("**********")},
    {56, 33, AST("**********")},
    {56, 44, AST("**********")},
    {56, 57, AST("**********")},
    {56, 71, AST("**********")},
};

// Every sheet's stub.
const Posicao kCanhoto[] = {
    {69, 24, S("NOME_CLIENTE"), {primeiros(60)}, comp17},
    {69, 57, S("VALOR_TOTAL"), {mascara("#0.00"), padLeft(10)}},
    {69, 71, S("NOTA_SAIDA"), {mascara("000000")}, expandido},
};

const Posicao kTotais[] = {
    {37, 8, S("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\""), {}, {}, S("variasFolhas")},
    {47, 3, S("BASE_ICMS"), {Dinheiro, padLeft(10)}},
    {47, 20, S("IMPOSTO_ICMS"), {Dinheiro, padLeft(10)}},
    {47, 70, S("TOTAL_PRODUTOS"), {Dinheiro, padLeft(10)}},
    {49, 3, S("\"0,00\""), {padLeft(10)}, {}, S("freteZerado")},
    {49, 3, S("FRETE"), {Dinheiro, padLeft(10)}, {}, S("!freteZerado")},
    {49, 36, S("DESPESAS_ACESSORIAS"), {Dinheiro, padLeft(10)}},
    {49, 50, S("VALOR_TOTAL_IPI"), {Dinheiro, padLeft(10)}},
    {49, 70, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}},
    {52, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {52, 50, S("TIPO_FRETE")},
    {52, 53, S("PLACA_VEICULO"), {}, comp12},
    {52, 65, S("CGC_TRANSPORTADORA_FORMATADO")},
    {54, 2, S("ENDERECO_TRANSPORTADORA")},
    {54, 44, S("CIDADE_TRANSPORTADORA")},
    {54, 63, S("UF_TRANSPORTADORA")},
    {54, 66, S("INSCRICAO_ESTADUAL_TRANSP"), {}, {}, S("inscricaoTransportadora")},
    {56, 6, S("QUANTIDADE_VOLUMES")},
    {56, 19, S("ESPECIE_VOLUMES")},
    {56, 33, S("MARCA")},
    {56, 56, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}, {}, S("estrangeiro")},
    {56, 70, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
    {57, 13, S("VENDEDOR"), {}, comp17},
    {58, 7, S("NUMERO_PEDIDO"), {}, comp17},
    {58, 28, S("CODIGO_REPRESENTANTE"), {}, comp17},
    {58, 35, S("ORDEM_CARREGAMENTO"), {mascara("000"), prefixo("Seq.")}},
};

core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }
QString texto(const QVariant& v) { return v.toString().trimmed(); }

// Due dates, three a line from line 21.
void imprimeVencimentos(NotaParaImprimir& j, print::RDprint& r, const QVariant& seq) {
    static const int colunaData[] = {8, 34, 60};
    static const int colunaValor[] = {19, 45, 71};
    j.Q_Fatura.close();
    j.Q_Fatura.open({{S("sequencial_nota_saida"), seq}});
    int n = 0;
    for (j.Q_Fatura.first(); !j.Q_Fatura.eof(); j.Q_Fatura.next(), ++n) {
        const int linha = 21 + n / 3, slot = n % 3;
        const QString mascaraValor = slot == 0 && n >= 3 ? S("###,##0.00") : S("###,###,##0.00");
        r.Imp(linha, colunaData[slot], AplicaFormato(j.Q_Fatura.fieldByName("DATA_VENCIMENTO").value(), {}));
        r.Imp(linha, colunaValor[slot],
              AlinhaDireita(Picture(mascaraValor, j.Q_Fatura.fieldByName("VALOR").value()), 10));
    }
    j.Q_Fatura.close();
}

// Line 59: a public body's sale shows the ICMS it is spared; any other
// invoice its reduced-base groups.
void imprimeBaseReduzida(print::RDprint& r, const db::Query& nota, const QVariant& seq) {
    if (ValorColuna(nota, "VENDA_ORGAO_PUBLICO").toInt() != 0) {
        const core::Decimal icms = decimal(
            db::Query::scalar(S(" SELECT %1 SUM(ROUND((I.BASE_CALCULO - ROUND(I.BASE_CALCULO * G.REDUCAO / 100, 2)) * "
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
            r.ImpF(59, 2, S("Valor do ICMS descontado R$ ") + Picture(S("#,###,##0.00"), QVariant::fromValue(icms)),
                   comp12);
        return;
    }
    db::Query q(DataBaseName());
    q.sql().setText(S(" SELECT %1 'Base C.Reduz.' || T.ALIQUOTA || '%.R$' OBSERVACAO, SUM(T.BASE_CALCULO) BASE_CALCULO "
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
        r.ImpF(59, primeiro ? 2 : 27, q.fieldByName("OBSERVACAO").asString(), comp17);
        r.Imp(59, primeiro ? 15 : 40, PadLeft(Picture(S("###,###,##0.00"), q.fieldByName("BASE_CALCULO").value()), 10));
        primeiro = false;
    }
}

// Returns the invoice's write-back (empty for one printed before).
std::function<void()> imprimeNota(NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    j.numero_nota_inicial = ValorColuna(nota, "NOTA_SAIDA").toDouble();

    QVariantHash linhaAtual;
    const FonteDados dados = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("NOTA_SAIDA")) return j.numero_nota_inicial;
        if (c == QLatin1String("HORA_SERVIDOR")) return DataHoraServidor().toString(S("HH:mm:ss"));
        if (c == QLatin1String("CGC_TRANSPORTADORA_FORMATADO")) return CgcTransportadoraFormatado(nota);
        if (c == QLatin1String("VENDEDOR"))
            return S("Vendedor: ") + ValorColuna(nota, "NOME_FANTASIA_REPRESENTANTE").toString().left(30) +
                   ValorColuna(nota, "FONE_REPRESENTANTE").toString();
        return ValorNotaSaida(j, c);
    };
    const FonteDados dadosLinha = [&](const QString& c) -> QVariant {
        const bool kg = texto(linhaAtual.value(S("CODIGO_UNIDADE_MEDIDA"))) == QLatin1String("KG");
        if (c == QLatin1String("DESCRICAO_AURELCA")) {
            const QString d = linhaAtual.value(S("DESCRICAO")).toString();
            return kg ? d.left(20) + S(" - ") + Picture(S("00#.###"), linhaAtual.value(S("QUANTIDADE"))) : d.left(27);
        }
        if (c == QLatin1String("QUANTIDADE_AURELCA")) return linhaAtual.value(kg ? S("PESO_LIQUIDO") : S("QUANTIDADE"));
        if (c == QLatin1String("OBSERVACAO_UMA_LINHA"))
            return TextoEmUmaLinha(linhaAtual.value(S("OBSERVACAO_CORPO")).toString());
        if (c == QLatin1String("DESCONTO_SUFRAMA_IMPRESSO")) return linhaAtual.value(S("DESCONTO_SUFRAMA"));
        return linhaAtual.value(c);
    };

    int folhas = 1;
    Condicoes condicoes = CondicoesNotaSaida(j, nota, linhaAtual);
    condicoes.insert(S("selo"), [&j] { return ValorSeAberta(j.Q_Parametros, "UTILIZA_SELO_FISCAL").toInt() == 1; });
    condicoes.insert(S("variasFolhas"), [&folhas] { return folhas > 1; });

    ImprimeMapa(r, kCabecalho, dados, 0, condicoes);
    ImprimeMapa(r, kPrimeiraFolha, dados, 0, condicoes);
    imprimeVencimentos(j, r, seq);

    // The body rows, counted before they print.
    j.Q_Item_Nota.close();
    j.Q_Item_Nota.sql().clear();
    j.Q_Item_Nota.sql().setText(j.Q_Item_Nota_Aurelca.sql().text());
    j.Q_Item_Nota.open({{S("SEQUENCIAL_NOTA_SAIDA"), seq}});
    j.Q_Item_Nota.first();
    const LinhasLayout linhas = LinhasDoConjunto(j.Q_Item_Nota);
    const int n = int(linhas.size());
    folhas = PaginasContinuacao(n, kLinhasFolha);
    if (folhas == 0) folhas = 1;

    int L = 24, naFolha = 0, p = 0;
    bool transporte = false;
    core::Decimal total;
    for (int i = 0; i < n; ++i) {
        linhaAtual = linhas[size_t(i)];
        ++L;
        if (transporte && total > 0) {
            r.ImpF(L, 8, S("DE TRANSPORTE") + QString(43, u'.'), comp12);
            r.ImpF(L, 65, PadLeft(Picture(S("###,###,##0.00"), QVariant::fromValue(total)), 10), comp12);
            ++L;
        }
        transporte = false;
        if (!texto(linhaAtual.value(S("CODIGO_PRODUTO"))).isEmpty())
            ImprimeMapa(r, kProduto, dadosLinha, L, condicoes);
        else if (!texto(linhaAtual.value(S("OBSERVACAO_CORPO"))).isEmpty())
            ImprimeMapa(r, kObservacaoCorpo, dadosLinha, L, condicoes);
        else if (linhaAtual.value(S("TIPO")).toInt() == 3)
            ImprimeMapa(r, kLacre, dadosLinha, L, condicoes);
        else
            ImprimeMapa(r, kTexto, dadosLinha, L, condicoes);
        total = total + decimal(linhaAtual.value(S("TOTAL_ITEM")));
        ++naFolha;
        if (n > kLinhasFolha && naFolha == kLinhasFolha && i < n - 1) {
            ++L;
            r.ImpF(L, 8, S("A TRANSPORTAR") + QString(43, u'.'), comp12);
            r.ImpF(L, 66, PadLeft(Picture(S("##,###,##0.00"), QVariant::fromValue(total)), 9), comp12);
            ++p;
            ImprimeMapa(r, kAnulados, dados, 0, condicoes);
            r.Imp(65, 13, TextoFolha(p, folhas) + S(" - Continua..."));
            ImprimeMapa(r, kCanhoto, dados, 0, condicoes);
            r.Novapagina();
            ImprimeMapa(r, kCabecalho, dados, 0, condicoes);
            L = 24;
            naFolha = 0;
            transporte = true;
        }
    }

    imprimeBaseReduzida(r, nota, seq);
    int O = 60;
    if (decimal(ValorColuna(nota, "TOTAL_PRODUTOS")) != decimal(ValorColuna(nota, "BASE_ICMS"))) {
        j.Q_Observacao.close();
        j.Q_Observacao.sql().setText(j.Q_Observacao_MetodoC.sql().text());
        j.Q_Observacao.open({{S("sequencial_nota_saida"), seq}});
        for (const QVariantHash& obs : LinhasDoConjunto(j.Q_Observacao))
            ImprimeObservacaoEmPartes(r, obs.value(S("OBSERVACAO")).toString(), O, 70, 2, comp17);
    }

    j.Q_Parametros.close();
    j.Q_Parametros.open({{S("CODIGO_EMPRESA"), EmpresaAtual()}});
    j.Q_Frete.close();
    j.Q_Frete.open({{S("sequencial_nota_saida"), seq},
                    {S("TIPO_FRETE"), linhas.empty() ? QString() : linhas.back().value(S("TIPO_FRETE")).toString()}});
    ImprimeMapa(r, kTotais, dados, 0, condicoes);
    if (folhas > 1) r.Imp(65, 13, TextoFolha(folhas, folhas));

    // Four classifications a line from the line after the observations, eight at most.
    const LinhasLayout ncm = LinhasNcmNota(kTag, seq);
    const int linhaNcm = O + (folhas > 1 ? 1 : 0);
    for (int k = 0; k < int(ncm.size()) && k < 8; ++k)
        r.ImpF(linhaNcm + k / 4, 2 + (k % 4) * 16,
               ncm[size_t(k)].value(S("CODIGO_CLASSIFICACAO")).toString() + u'-' +
                   ncm[size_t(k)].value(S("CLASSIFICACAO_FISCAL")).toString(),
               comp17);
    ImprimeMapa(r, kCanhoto, dados, 0, condicoes);

    return GravacaoNotaImpressa(nota);
}

} // namespace

void ImprimeNotaSaidaAurelca(NotaParaImprimir** forma) {
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida l;
        l.descricao.pagina = PaginaLayout{72, 83, print::Seis, print::S10cpp, true};
        l.preview = true;
        l.portaPorFaturamento = true;
        l.setup = true;
        l.imprimeNotaGravaAoImprimir = &imprimeNota;
        return l;
    }();
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
