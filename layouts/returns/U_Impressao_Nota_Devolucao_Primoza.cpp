// The Primoza firm's return form.
#include "layouts/returns/U_Impressao_Nota_Devolucao_Primoza.h"

#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"
#include "platform/db/Values.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }
const QString kAsteriscos6 = S("\"******\"");

const Posicao kCabecalho[] = {
    {3, 119, S("\"XX\"")},
    {3, 144, S("NUMERO"), {mascara("000000")}, expandido},
    {8, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {8, 56, S("CODIGO_NATUREZA_OPERACAO")},
    {11, 1, S("RAZAO_SOCIAL_CLIENTE")},
    {11, 104, S("DOCUMENTO")},
    {11, 146, S("DATA_EMISSAO"), {}, {}, S("!continuacao")},
    {11, 148, S("DATA_EMISSAO"), {}, {}, S("continuacao")},
    {13, 1, S("ENDERECO_CLIENTE")},
    {13, 80, S("BAIRRO_CLIENTE")},
    {13, 124, S("CEP_CLIENTE")},
    {13, 146, S("DATA_ENTRADA")},
    {15, 1, S("CIDADE_CLIENTE")},
    {15, 66, S("FONE_CLIENTE")},
    {15, 97, S("UF_CLIENTE")},
    {15, 106, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

// A product sold by KG shows its quantity after the description and its
// weight in the quantity column; any other unit its quantity there, unless 0.
const Posicao kProduto[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 14, S("DESCRICAO_KG"), {}, {}, {}, true},
    {0, 55, S("PESO"), {mascara("#,###,###.000"), padLeft(12)}, {}, {}, true},
    {0, 77, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 85, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 94, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("!kg+comQuantidade"), true},
    {0, 91, S("PESO"), {mascara("#,###,###.000"), padLeft(12)}, {}, S("kg"), true},
    {0, 106, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 126, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 140, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kDesconto[] = {
    {0, 14, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 126, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {42, 12, S("BASE_ICMS"), {Dinheiro}},
    {42, 44, S("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 80, S("\"0,00\"")},
    {42, 110, S("\"0,00\"")},
    {42, 138, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 12, S("\"0,00\"")},
    {44, 44, S("\"0,00\"")},
    {44, 80, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {44, 110, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {44, 138, S("VALOR_TOTAL"), {Dinheiro}},
    {47, 1, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 94, S("TIPO_FRETE")},
    {47, 102, S("PLACA_VEICULO"), {}, comp12},
    {47, 128, S("DOCUMENTO_TRANSPORTADORA")},
    {49, 1, S("ENDERECO_TRANSPORTADORA")},
    {49, 82, S("CIDADE_TRANSPORTADORA")},
    {49, 120, S("UF_TRANSPORTADORA")},
    {49, 128, S("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 5, S("QUANTIDADE_VOLUMES")},
    {51, 20, S("ESPECIE_VOLUMES")},
    {51, 116, S("PESO_BRUTO"), {mascara("###.00")}},
    {51, 142, S("PESO_LIQUIDO"), {mascara("###.00")}},
};

// Every page's foot.
const Posicao kRodape[] = {
    {63, 40, S("CLIENTE_RODAPE")},
    {63, 105, S("VALOR_RODAPE")},
    {63, 144, S("NUMERO"), {mascara("000000")}, expandido},
};

const Posicao kAsteriscos[] = {
    {39, 12, S("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\"")},
    {42, 12, kAsteriscos6}, {42, 44, kAsteriscos6}, {42, 80, kAsteriscos6}, {42, 110, kAsteriscos6},
    {42, 138, kAsteriscos6}, {44, 12, kAsteriscos6}, {44, 44, kAsteriscos6}, {44, 80, kAsteriscos6},
    {44, 110, kAsteriscos6}, {44, 138, kAsteriscos6},
    {47, 2, S("\"****************\"")}, {47, 94, S("\"**\"")}, {47, 102, S("\"********\"")},
    {47, 128, S("\"********\"")},
    {49, 2, S("\"****************\"")}, {49, 82, S("\"****************\"")}, {49, 120, S("\"***\"")},
    {49, 128, S("\"*********\"")},
    {51, 5, S("\"***\"")}, {51, 20, S("\"*****\"")}, {51, 116, S("\"*******\"")}, {51, 142, S("\"*******\"")},
};

constexpr int kLinhasPagina = 17;
// The sheet's texts reach column 157 (the issue date of a continued page).
constexpr int kUltimaColuna = 157;

const QString kFontePrimoza = QStringLiteral("primoza");
const QString kItens = QStringLiteral("itens");

const Posicao kObservacao[] = {
    {37, 1, S("PARTE_OBSERVACAO_1")},
    {38, 1, S("PARTE_OBSERVACAO_2")},
    {39, 1, S("PARTE_OBSERVACAO_3")},
};

const QString kTipo = QStringLiteral("TIPO_LINHA_PRIMOZA");
const QString kFolhas = QStringLiteral("FOLHAS_PRIMOZA");
const QString kContinuada = QStringLiteral("folhaContinuada");

// The item rows carried over pages (a product by its map, any other row as a
// discount), the boxes, stub and sheet label of a page that continues.
DescricaoLayout descricao() {
    DescricaoLayout d;
    d.cabecalho = {{kFontePrimoza, kCabecalho}};
    BandaLayout b;
    b.fonte = kItens;
    b.colunaTotal = S("VALOR_TOTAL_PRODUTO");
    b.tipos = {{kTipo, kProduto}, {kTipo, kDesconto}};
    TransporteLayout t;
    t.colunaTipo = kTipo;
    t.pesos = {{1, 0, 0, true}, {1, 0, 0, false}};
    t.linhaInicial = 18;
    t.capacidade = kLinhasPagina;
    t.minimoLinhas = kLinhasPagina;
    t.menosComTransporte = true;
    t.entradaAguarda = true;
    t.entrada = kDeTransporteDevolucao;
    t.saida = kATransportarDevolucao;
    t.antesRotulo = {{kFonteDevolucao, kAsteriscos}, {kFontePrimoza, kRodape}};
    t.linhaFolha = 59;
    t.colunaFolha = 2;
    t.prefixoFolha = S("Folha ");
    t.sufixoFolha = S(" - Continua...");
    t.colunaFolhas = kFolhas;
    t.ganchoContinuada = kContinuada;
    b.transporte = t;
    d.banda = b;
    d.blocos = {
        {.tipo = BlocoLayout::Mapa, .fonte = kFontePrimoza, .mapa = kObservacao},
        {.tipo = BlocoLayout::Mapa, .fonte = kFontePrimoza, .mapa = kTotais},
        {.tipo = BlocoLayout::Folha, .linha = 59, .coluna = 2},
        BlocoNotasReferenciadas(54),
        {.tipo = BlocoLayout::Mapa, .fonte = kFontePrimoza, .mapa = kRodape},
    };
    return d;
}

class FormularioPrimoza {
public:
    explicit FormularioPrimoza(DevolucaoCorrente& d) : d_(d), r_(d.impressora) {}

    void imprime() {
        DadosLayout dados = DadosDevolucao(d_);
        dados.campos.insert(kFontePrimoza, fonte());
        dados.condicoes.insert(S("continuacao"), [this] { return continuacao_; });
        dados.linhas.insert(kItens, [this] { return linhas(); });
        dados.ganchos.insert(kContinuada, [this](CorridaLayout&) { continuacao_ = true; });
        dados.condicoesLinha.insert(S("kg"), [](const QVariantHash& item) {
            return item.value(S("CODIGO_UNIDADE_MEDIDA")).toString() == QLatin1String("KG");
        });
        dados.condicoesLinha.insert(S("comQuantidade"), [](const QVariantHash& item) {
            return db::values::toDecimal(item.value(S("QUANTIDADE"))) != core::Decimal();
        });
        static const DescricaoLayout kDescricao =
            Verificada(QStringLiteral("U_Impressao_Nota_Devolucao_Primoza"),
                       ComColunasDevolucao(descricao(), d_, kFontePrimoza,
                                           {"CLIENTE_RODAPE", "VALOR_RODAPE", "PARTE_OBSERVACAO_1", "PARTE_OBSERVACAO_2",
                                            "PARTE_OBSERVACAO_3", "DOCUMENTO_TRANSPORTADORA"}));
        ImprimeDescricao(r_, kDescricao, dados);
    }

private:
    // The band's rows by kind, a product's description with its weight in KG;
    // the first row carries the pages the return takes.
    LinhasLayout linhas() const {
        LinhasLayout linhas = d_.itens;
        const int folhas = PaginasTransportadas(d_.itens, kLinhasPagina, kLinhasPagina, false);
        for (QVariantHash& item : linhas) {
            const bool produto = TipoItem(item) == TipoItemDevolucao::Produto;
            item.insert(kTipo, produto ? 0 : 1);
            item.insert(kFolhas, folhas);
            if (!produto) continue;
            const QString descricao = item.value(S("DESCRICAO_PRODUTO")).toString().left(40);
            item.insert(S("DESCRICAO_KG"), item.value(S("CODIGO_UNIDADE_MEDIDA")).toString() != QLatin1String("KG")
                                               ? descricao
                                               : descricao + S(" - ") + Picture(S("00#.###"), item.value(S("QUANTIDADE"))));
        }
        return linhas;
    }

    FonteDados fonte() {
        return [this](const QString& coluna) -> QVariant {
            if (coluna == QLatin1String("CLIENTE_RODAPE"))
                return (S("Cliente: ") + d_.valor(S("RAZAO_SOCIAL_CLIENTE")).toString()).left(60);
            if (coluna == QLatin1String("VALOR_RODAPE"))
                return S("Valor Total: ") + Picture(S("###,###,##0.00"), d_.valor(S("VALOR_TOTAL")));
            // The observation in up to three rows of 152.
            if (coluna.startsWith(QLatin1String("PARTE_OBSERVACAO_"))) return ParteObservacao(d_, coluna, 152, 3);
            if (coluna == QLatin1String("DOCUMENTO_TRANSPORTADORA"))
                return DocumentoTransportadora(d_.valor(S("CGC_TRANSPORTADORA")).toString(),
                                               d_.valor(S("TIPO_PESSOA_TRANSP")).toString());
            return d_.valor(coluna);
        };
    }

    DevolucaoCorrente& d_;
    print::RDprint& r_;
    bool continuacao_ = false;
};

} // namespace

void ImprimeNotaDevolucaoPrimoza(QObject* owner, print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("Primoza");
    VariacaoDevolucao v;
    v.tag = QString::fromLatin1(membro.tag);
    v.horaEntrada = false;
    v.tipoNota = false;
    v.substituicao = false;
    v.observacaoDaDevolucao = true;
    v.tipoPessoaTransportadora = true;
    v.dialogo = true;
    v.setup = false;
    v.situacaoDaNota = true;
    v.colunasMinimas =
        std::max(kUltimaColuna, ColunasNecessarias(membro.pagina.colunas, {kCabecalho, kTotais, kAsteriscos},
                                                   membro.pagina.fonte.value_or(print::S10cpp)));
    ExecutaNotaDevolucao(membro, v, owner, *impressora, [](DevolucaoCorrente& d) { FormularioPrimoza(d).imprime(); });
}

} // namespace zelta::layouts
