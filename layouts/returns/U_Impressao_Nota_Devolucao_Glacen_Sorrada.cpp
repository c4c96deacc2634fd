// The continuous return forms of the Glacen plants Sorrada and Morendo: one
// design, two sheets. A full item area carries its total to a further page of
// the same return, under the header repeated, with the boxes of the page that
// continues struck out.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"

#include "frame/U_Texto.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::comp20;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Peso = mascara("#,##0.000");
inline QString S(const char* t) { return QString::fromLatin1(t); }
const QString kAsteriscos = QStringLiteral("\"********\"");

// A continuous sheet: where its header leaves the row counter, its lines a
// page, its maps and where its referenced invoices go.
struct FolhaContinua {
    std::span<const Posicao> cabecalho;
    int linhaAposCabecalho;
    int capacidade;
    std::span<const Posicao> produto;
    std::span<const Posicao> desconto;
    int colunaObservacao;
    std::span<const Posicao> totais;
    std::span<const Posicao> asteriscos;
    int linhaReferencias;
};

// --- Sheet S (Sorrada) -----------------------------------------------------------

const Posicao kCabecalhoS[] = {
    {1, 147, S("NUMERO"), {mascara("000000")}, expandido},
    {3, 112, S("\"XX\"")},
    {9, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp20},
    {9, 48, S("CODIGO_NATUREZA_OPERACAO")},
    {13, 3, S("RAZAO_SOCIAL_CLIENTE")},
    {13, 104, S("DOCUMENTO")},
    {13, 150, S("DATA_EMISSAO")},
    {16, 3, S("ENDERECO_CLIENTE")},
    {16, 90, S("BAIRRO_CLIENTE")},
    {16, 119, S("CEP_CLIENTE")},
    {16, 150, S("DATA_ENTRADA")},
    {19, 3, S("CIDADE_CLIENTE")},
    {19, 66, S("FONE_CLIENTE")},
    {19, 95, S("UF_CLIENTE")},
    {19, 103, S("INSCRICAO_ESTADUAL_CLIENTE")},
    {19, 150, S("HORA_ENTRADA")},
    {81, 147, S("NUMERO"), {mascara("000000")}, expandido},
};

const Posicao kProdutoS[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#######"), alinhaDireita(7)}, {}, {}, true},
    {0, 10, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 53, S("QUANTIDADE"), {mascara("00#.###"), alinhaDireita(8)}, {}, {}, true},
    {0, 64, S("CLASSIFICACAO_FISCAL"), {primeiros(5)}, {}, {}, true},
    {0, 70, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 75, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 79, S("PESO"), {mascara("#,###,###.000"), alinhaDireita(10)}, {}, {}, true},
    {0, 88, S("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 110, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 132, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kDescontoS[] = {
    {0, 10, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 135, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

const Posicao kTotaisS[] = {
    {53, 18, S("BASE_ICMS"), {Dinheiro}},
    {53, 45, S("IMPOSTO_ICMS"), {Dinheiro}},
    {53, 80, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {53, 110, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {53, 145, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {56, 19, S("\"0,00\"")},
    {56, 45, S("\"0,00\"")},
    {56, 80, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {56, 110, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {56, 145, S("VALOR_TOTAL"), {Dinheiro}},
    {60, 3, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {60, 92, S("TIPO_FRETE")},
    {60, 98, S("PLACA_VEICULO"), {}, comp12},
    {60, 133, S("CGC_TRANSPORTADORA")},
    {62, 3, S("ENDERECO_TRANSPORTADORA")},
    {62, 80, S("CIDADE_TRANSPORTADORA")},
    {62, 119, S("UF_TRANSPORTADORA")},
    {62, 133, S("INSCRICAO_ESTADUAL_TRANSP")},
    {65, 11, S("QUANTIDADE_VOLUMES")},
    {65, 23, S("ESPECIE_VOLUMES")},
    {65, 117, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {65, 145, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
};

const Posicao kAsteriscosS[] = {
    {53, 18, kAsteriscos},  {53, 45, kAsteriscos},   {53, 80, kAsteriscos},  {53, 110, kAsteriscos},
    {53, 145, kAsteriscos}, {56, 19, kAsteriscos},   {56, 45, kAsteriscos},  {56, 80, kAsteriscos},
    {56, 110, kAsteriscos}, {56, 145, kAsteriscos},  {60, 2, kAsteriscos},   {60, 92, S("\"*\"")},
    {60, 98, kAsteriscos},  {60, 133, kAsteriscos},  {62, 3, kAsteriscos},   {62, 80, kAsteriscos},
    {62, 119, S("\"**\"")}, {62, 133, kAsteriscos},  {65, 5, kAsteriscos},   {65, 23, kAsteriscos},
    {65, 117, kAsteriscos}, {65, 145, kAsteriscos},
};

const FolhaContinua kFolhaS{kCabecalhoS, 27, 24, kProdutoS, kDescontoS, 10, kTotaisS, kAsteriscosS, 68};

// --- Sheet M (Morendo) -----------------------------------------------------------

const Posicao kCabecalhoM[] = {
    {2, 115, S("\"XX\"")},
    {3, 147, S("NUMERO"), {mascara("000000")}, expandido},
    {9, 3, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {9, 55, S("CODIGO_NATUREZA_OPERACAO")},
    {12, 3, S("RAZAO_SOCIAL_CLIENTE")},
    {12, 104, S("DOCUMENTO")},
    {12, 150, S("DATA_EMISSAO")},
    {14, 3, S("ENDERECO_CLIENTE")},
    {14, 90, S("BAIRRO_CLIENTE")},
    {14, 119, S("CEP_CLIENTE")},
    {14, 150, S("DATA_ENTRADA")},
    {16, 3, S("CIDADE_CLIENTE")},
    {16, 64, S("FONE_CLIENTE")},
    {16, 93, S("UF_CLIENTE")},
    {16, 103, S("INSCRICAO_ESTADUAL_CLIENTE")},
    {16, 150, S("HORA_ENTRADA")},
    {83, 147, S("NUMERO"), {mascara("000000")}, expandido},
};

const Posicao kProdutoM[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#######"), alinhaDireita(7)}, {}, {}, true},
    {0, 14, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 61, S("QUANTIDADE"), {mascara("00#.###"), alinhaDireita(8)}, {}, {}, true},
    {0, 71, S("CLASSIFICACAO_FISCAL"), {primeiros(5)}, {}, {}, true},
    {0, 79, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 89, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 100, S("PESO"), {mascara("#,###,###.000"), alinhaDireita(10)}, {}, {}, true},
    {0, 120, S("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 140, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 153, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kDescontoM[] = {
    {0, 14, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 135, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

const Posicao kTotaisM[] = {
    {52, 19, S("BASE_ICMS"), {Dinheiro}},
    {52, 50, S("IMPOSTO_ICMS"), {Dinheiro}},
    {52, 85, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {52, 115, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {52, 145, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {54, 19, S("\"0,00\"")},
    {54, 50, S("\"0,00\"")},
    {54, 85, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {54, 115, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {54, 145, S("VALOR_TOTAL"), {Dinheiro}},
    {58, 3, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {58, 99, S("TIPO_FRETE")},
    {58, 107, S("PLACA_VEICULO"), {}, comp12},
    {58, 133, S("CGC_TRANSPORTADORA")},
    {60, 3, S("ENDERECO_TRANSPORTADORA")},
    {60, 96, S("CIDADE_TRANSPORTADORA")},
    {60, 126, S("UF_TRANSPORTADORA")},
    {60, 133, S("INSCRICAO_ESTADUAL_TRANSP")},
    {62, 11, S("QUANTIDADE_VOLUMES")},
    {62, 23, S("ESPECIE_VOLUMES")},
    {62, 125, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {62, 149, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
    // The plant's second number, over the referenced invoices' area.
    {69, 108, S("NUMERO"), {mascara("000000")}},
};

const Posicao kAsteriscosM[] = {
    {52, 19, kAsteriscos},  {52, 50, kAsteriscos},  {52, 85, kAsteriscos},   {52, 115, kAsteriscos},
    {52, 145, kAsteriscos}, {54, 19, kAsteriscos},  {54, 50, kAsteriscos},   {54, 85, kAsteriscos},
    {54, 115, kAsteriscos}, {54, 145, kAsteriscos}, {58, 3, kAsteriscos},    {58, 99, S("\"*\"")},
    {58, 107, kAsteriscos}, {58, 133, kAsteriscos}, {60, 3, kAsteriscos},    {60, 96, kAsteriscos},
    {60, 126, S("\"**\"")}, {60, 133, kAsteriscos}, {62, 11, S("\"*****\"")}, {62, 23, S("\"*****\"")},
    {62, 125, kAsteriscos}, {62, 149, kAsteriscos},
};

const FolhaContinua kFolhaM{kCabecalhoM, 26, 25, kProdutoM, kDescontoM, 11, kTotaisM, kAsteriscosM, 64};

// The last row the referenced invoices may take.
constexpr int kUltimaLinhaReferencias = 77;
constexpr int kLarguraObservacao = 141;

const QString kSeguintes = QStringLiteral("#SEGUINTES");
const QString kPartes = QStringLiteral("partes");

// One return on a continuous sheet, described: every item-area line counted
// on its page; the last item-query row keeps the observation pieces with it
// (it goes on to a new page under the carried total when they do not fit
// together); an observation row prints one line per carriage return at
// column 8, each further line counted like an item line; only products'
// totals are carried. Then the pieces, the totals and the referenced invoices.
struct DescricaoContinua {
    explicit DescricaoContinua(const FolhaContinua& f)
        : parte{{0, f.colunaObservacao, QStringLiteral("PARTE"), {}, {}, {}, true}},
          referencia{{0, 3, QStringLiteral("TEXTO_REFERENCIA"), {}, {}, {}, true}} {
        d.cabecalho = {{kFonteDevolucao, f.cabecalho}};
        BandaLayout b;
        b.fonte = kItensDevolucao;
        b.linhasContadas = true;
        b.area.R = f.capacidade;
        b.area.linhaInicial = f.linhaAposCabecalho;
        b.area.colunaSaida = 10;
        b.area.textoSaida = QStringLiteral("A TRANSPORTAR....           ");
        b.area.textoEntrada = QStringLiteral("DE TRANSPORTE....           ");
        b.area.mascaraSaida = QStringLiteral("##,###,##0.00");
        b.colunaTotal = kItemTransporte;
        b.colunaSeguintes = kSeguintes;
        b.tipos = {{kItemProduto, f.produto}, {kItemTexto, {}, 8}, {{}, f.desconto}};
        b.rodapeContinuacao = {kFonteDevolucao, f.asteriscos};
        d.banda = b;
        d.blocos = {
            {.tipo = BlocoLayout::Resumo, .fonte = kPartes, .mapa = parte},
            {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = f.totais},
            {.tipo = BlocoLayout::Resumo,
             .fonte = kReferenciadasDevolucao,
             .linha = f.linhaReferencias,
             .coluna = 3,
             .texto = QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"),
             .mapa = referencia,
             .maximo = kUltimaLinhaReferencias - f.linhaReferencias},
        };
    }
    std::vector<Posicao> parte, referencia;
    DescricaoLayout d;
};

void imprimeDevolucao(const DescricaoContinua& descricao, const DevolucaoCorrente& d) {
    DadosLayout dados = DadosDevolucao(d);
    const int partes = PartesObservacaoDevolucao(d.observacao, kLarguraObservacao);
    dados.linhas.insert(kItensDevolucao, [&d, partes] {
        LinhasLayout itens = ItensPorTipo(d.itens);
        int tratadas = 0;
        // The rows handled count item-query rows only, so the last one is known.
        for (QVariantHash& item : itens)
            if (++tratadas == item.value(QStringLiteral("QTD_ITENS")).toInt()) item.insert(kSeguintes, partes);
        return itens;
    });
    dados.linhas.insert(kPartes, [&d, partes] {
        LinhasLayout linhas;
        if (!d.itens.empty())
            for (const QString& p : PartesTexto(d.observacao, kLarguraObservacao, partes))
                linhas.push_back({{QStringLiteral("PARTE"), p}});
        return linhas;
    });
    ImprimeDescricao(d.impressora, descricao.d, dados);
}

void executa(const char* nome, const FolhaContinua& folha, QObject* owner, print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome(nome);
    RepassaNotaDevolucao(membro, RepassesDevolucaoGlacen(), owner, impressora);
    VariacaoDevolucao v;
    v.tag = QString::fromLatin1(membro.tag);
    const DescricaoContinua descricao(folha);
    ExecutaNotaDevolucao(
        membro, v, owner, *impressora, [&](DevolucaoCorrente& d) { imprimeDevolucao(descricao, d); }, true);
}

} // namespace

void ImprimeNotaDevolucaoGlacenSorrada(QObject* owner, print::RDprint* impressora) {
    executa("Glacen_Sorrada", kFolhaS, owner, impressora);
}

void ImprimeNotaDevolucaoGlacenMorendo(QObject* owner, print::RDprint* impressora) {
    executa("Glacen_Morendo", kFolhaM, owner, impressora);
}

} // namespace zelta::layouts
