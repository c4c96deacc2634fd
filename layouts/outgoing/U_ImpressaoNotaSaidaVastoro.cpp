// The Vastoro form: its position tables, the body rows by kind with the sheet
// break every 20 rows, the totals, the classification list and the
// write-back once printed.
#include "layouts/outgoing/U_ImpressaoNotaSaidaVastoro.h"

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
using print::comp20;
inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
const QString kTag = S("/*PRG#6197*/");
constexpr int kLinhasFolha = 20;
#define AST(n) S("\"" n "\"")

// Every sheet.
const Posicao kCabecalho[] = {
    {4, 110, S("\"XX\"")},
    {4, 155, S("NOTA_SAIDA"), {mascara("000000")}},
    {11, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {11, 62, S("CFOP")},
    {15, 2, S("NOME_CLIENTE")},
    {15, 110, S("DOCUMENTO_CLIENTE")},
    {15, 151, S("DATA_EMISSAO")},
    {17, 2, S("ENDERECO_CLIENTE")},
    {17, 90, S("BAIRRO_CLIENTE")},
    {17, 130, S("CEP_CLIENTE")},
    {17, 151, S("DATA_SAIDA")},
    {20, 2, S("CIDADE_CLIENTE")},
    {20, 75, S("FONE_CLIENTE")},
    {20, 103, S("UF_CLIENTE")},
    {20, 115, S("INSCRICAO_CLIENTE")},
    {20, 152, S("HORA_SERVIDOR")},
};

const Posicao kProduto[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, {}, true},
    {0, 11, S("DESCRICAO"), {primeiros(27)}, {}, {}, true},
    {0, 69, S("PESO_LIQUIDO"), {mascara("##,###.000"), padLeft(12)}, {}, {}, true},
    {0, 87, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 93, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 100, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 103, S("QUANTIDADE"), {mascara("##,###.000"), padLeft(12)}, {}, {}, true},
    {0, 122, S("VALOR_UNITARIO"), {Dinheiro, padLeft(9)}, {}, {}, true},
    {0, 145, S("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 160, S("ALIQUOTA_ICMS"), {mascara("#0"), padLeft(2)}, {}, S("!suframa"), true},
};

const Posicao kObservacaoCorpo[] = {
    {0, 2, S("OBSERVACAO_UMA_LINHA"), {}, comp20, {}, true},
    {0, 65, S("DESCONTO_SUFRAMA"), {Dinheiro, padLeft(10)}, {}, S("descontoSuframa"), true},
};

// A seal row prints on the load's first order only; elsewhere its line stays blank.
const Posicao kLacre[] = {
    {0, 11, S("DESCRICAO"), {primeiros(40)}, {}, S("primeiraOrdem"), true},
    {0, 65, S("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, S("primeiraOrdem"), true},
};

const Posicao kTexto[] = {
    {0, 2, S("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 65, S("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, {}, true},
};

const Posicao kAnulados[] = {
    {60, 3, AST("**********")},
    {60, 40, AST("**********")},
    {60, 77, AST("**********")},
    {60, 115, AST("**********")},
    {60, 145, AST("**********")},
    {63, 3, AST("**********")},
    {63, 40, AST("**********")},
    {63, 77, AST("**********")},
    {63, 115, AST("**********")},
    {63, 145, AST("**********")},
    {67, 3, AST("********************")},
    {67, 89, AST("**")},
    {67, 105, AST("**********")},
    {67, 124, AST("**")},
    {67, 135, AST("**********")},
    {69, 3, AST("********************")},
    {69, 75, AST("********************")},
    {69, 124, AST("**")},
    {69, 135, AST("**********")},
    {72, 3, AST("**")},
    {72, 30, AST("**********")},
    {72, 45, AST("**********")},
    {72, 75, AST("**********")},
    {72, 105, AST("**********")},
    {72, 150, AST("**********")},
};

// Every sheet's foot after its sheet label.
const Posicao kRodape[] = {
    {90, 80, S("NOME_FANTAZIA")},
    {90, 132, S("PLACA_VEICULO")},
    {90, 151, S("NOTA_SAIDA"), {mascara("000000")}},
};

const Posicao kTotais[] = {
    {60, 3, S("BASE_ICMS"), {Dinheiro, padLeft(10)}},
    {60, 40, S("IMPOSTO_ICMS"), {Dinheiro, padLeft(10)}},
    {60, 145, S("TOTAL_PRODUTOS"), {Dinheiro, padLeft(10)}},
    {63, 3, S("\"0,00\""), {padLeft(10)}, {}, S("freteZerado")},
    {63, 3, S("FRETE"), {Dinheiro, padLeft(10)}, {}, S("!freteZerado")},
    {63, 40, S("DESPESAS_ACESSORIAS"), {Dinheiro, padLeft(10)}},
    {63, 110, S("VALOR_TOTAL_IPI"), {Dinheiro, padLeft(10)}},
    {63, 145, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}},
    {67, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {67, 89, S("TIPO_FRETE")},
    {67, 105, S("PLACA_VEICULO")},
    {67, 135, S("CGC_TRANSPORTADORA_FORMATADO")},
    {69, 2, S("ENDERECO_TRANSPORTADORA")},
    {69, 75, S("CIDADE_TRANSPORTADORA")},
    {69, 124, S("UF_TRANSPORTADORA")},
    {69, 135, S("INSCRICAO_ESTADUAL_TRANSP"), {}, {}, S("inscricaoTransportadora")},
    {72, 6, S("QUANTIDADE_VOLUMES")},
    {72, 30, S("ESPECIE_VOLUMES")},
    {72, 50, S("MARCA")},
    {72, 90, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}, {}, S("estrangeiro")},
    {72, 150, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
};

core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }
QString texto(const QVariant& v) { return v.toString().trimmed(); }

// "NN / NN" on line 89.
QString rotuloFolha(int folha, int folhas) { return Picture(S("00"), folha) + S(" / ") + Picture(S("00"), folhas); }

// Due dates two a line from line 25: odd ones on the left pair, even ones on the right.
void imprimeVencimentos(NotaParaImprimir& j, print::RDprint& r, const QVariant& seq) {
    j.Q_Fatura.close();
    j.Q_Fatura.open({{S("Sequencial_Nota_Saida"), seq}});
    int n = 0;
    for (j.Q_Fatura.first(); !j.Q_Fatura.eof(); j.Q_Fatura.next(), ++n) {
        const int linha = 25 + n / 2;
        const bool direita = n % 2 == 1;
        r.Imp(linha, direita ? 120 : 52,
              AlinhaDireita(Picture(S("###,###,##0.00"), j.Q_Fatura.fieldByName("VALOR").value()), 10));
        r.Imp(linha, direita ? 149 : 90, AplicaFormato(j.Q_Fatura.fieldByName("DATA_VENCIMENTO").value(), {}));
    }
    j.Q_Fatura.close();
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
        return ValorNotaSaida(j, c);
    };
    const FonteDados dadosLinha = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("OBSERVACAO_UMA_LINHA"))
            return TextoEmUmaLinha(linhaAtual.value(S("OBSERVACAO_CORPO")).toString());
        return linhaAtual.value(c);
    };
    const Condicoes condicoes = CondicoesNotaSaida(j, nota, linhaAtual);

    ImprimeMapa(r, kCabecalho, dados, 0, condicoes);
    imprimeVencimentos(j, r, seq);

    // The body rows, counted before they print.
    j.Q_Item_Nota.close();
    j.Q_Item_Nota.sql().clear();
    j.Q_Item_Nota.sql().setText(j.Q_Item_Nota_Geral.sql().text());
    j.Q_Item_Nota.open({{S("sequencial_nota_saida"), seq}});
    j.Q_Item_Nota.first();
    const LinhasLayout linhas = LinhasDoConjunto(j.Q_Item_Nota);
    const int n = int(linhas.size());
    const int folhas = PaginasContinuacao(n, kLinhasFolha);
    int restantes = folhas, folha = 0, naFolha = 0, L = 31;
    bool pendente = false;
    core::Decimal carregado;
    for (const QVariantHash& linha : linhas) {
        linhaAtual = linha;
        ++L;
        if (pendente && carregado > 0) {
            r.ImpF(L, 8, S("DE TRANSPORTE") + QString(43, u'.'), comp12);
            r.ImpF(L, 65, PadLeft(Picture(S("###,###,##0.00"), QVariant::fromValue(carregado)), 10), comp12);
            ++L;
        }
        pendente = false;
        ++naFolha;
        if (!texto(linha.value(S("CODIGO_PRODUTO"))).isEmpty())
            ImprimeMapa(r, kProduto, dadosLinha, L, condicoes);
        else if (!texto(linha.value(S("OBSERVACAO_CORPO"))).isEmpty())
            ImprimeMapa(r, kObservacaoCorpo, dadosLinha, L, condicoes);
        else if (linha.value(S("TIPO")).toInt() == 3)
            ImprimeMapa(r, kLacre, dadosLinha, L, condicoes);
        else
            ImprimeMapa(r, kTexto, dadosLinha, L, condicoes);
        carregado = carregado + decimal(linha.value(S("TOTAL_ITEM")));
        // A full sheet always carries, the last one too.
        if (naFolha == kLinhasFolha && n > kLinhasFolha) {
            pendente = true;
            ++L;
            r.ImpF(L, 8, S("A TRANSPORTAR") + QString(43, u'.'), comp12);
            r.ImpF(L, 66, PadLeft(Picture(S("##,###,##0.00"), QVariant::fromValue(carregado)), 9), comp12);
            if (restantes != 0) {
                ++folha;
                ImprimeMapa(r, kAnulados, dados, 0, condicoes);
                r.Imp(89, 153, rotuloFolha(folha, folhas));
                ImprimeMapa(r, kRodape, dados, 0, condicoes);
                r.Novapagina();
                ImprimeMapa(r, kCabecalho, dados, 0, condicoes);
                L = 31;
                --restantes;
                naFolha = 0;
            }
        }
    }

    // A single sheet keeps the parameters the window holds open.
    if (folhas > 1) j.Q_Parametros.close();
    if (!j.Q_Parametros.active()) j.Q_Parametros.open({{S("CODIGO_EMPRESA"), EmpresaAtual()}});
    j.Q_Frete.close();
    j.Q_Frete.open({{S("sequencial_nota_saida"), seq},
                    {S("TIPO_FRETE"), linhas.empty() ? QString() : linhas.back().value(S("TIPO_FRETE")).toString()}});
    ImprimeMapa(r, kTotais, dados, 0, condicoes);
    if (folhas > 1) r.Imp(89, 153, rotuloFolha(folhas, folhas));
    ImprimeMapa(r, kRodape, dados, 0, condicoes);

    // Eight classifications at most, one a line.
    const LinhasLayout ncm = LinhasNcmNota(kTag, seq);
    const int linhaNcm = folhas > 1 ? 78 : 77;
    for (int k = 0; k < int(ncm.size()) && k < 8; ++k)
        r.Imp(linhaNcm + k, 2,
              ncm[size_t(k)].value(S("CODIGO_CLASSIFICACAO")).toString() + u'-' +
                  ncm[size_t(k)].value(S("CLASSIFICACAO_FISCAL")).toString());

    return GravacaoNotaImpressa(nota);
}

} // namespace

void ImprimeNotaSaidaVastoro(NotaParaImprimir** forma) {
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida l;
        l.descricao.pagina = PaginaLayout{96, 175, print::Oito, print::S20cpp, true};
        l.preview = true;
        l.setup = true;
        l.imprimeNotaGravaAoImprimir = &imprimeNota;
        return l;
    }();
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
