// The continuous return forms of the Glacen plants Sorrada and Morendo: one
// design, two sheets. A full item area carries its total to a further page of
// the same return, under the header repeated, with the boxes of the page that
// continues struck out.
#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"

#include "frame/U_Texto.h"
#include "platform/db/Values.h"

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
const QString kMascaraTransporte = QStringLiteral("##,###,##0.00");

// One return on a continuous sheet. The line counter counts the item area's
// lines on the current page; the rows handled count item-query rows only, so
// the last row is always known and stays with the observation pieces.
class FormularioContinuo {
public:
    FormularioContinuo(DevolucaoCorrente& d, const FolhaContinua& f) : d_(d), f_(f), r_(d.impressora) {}

    void imprime() {
        cabecalho();
        d_.linhas = 0;
        const int partes = PartesObservacaoDevolucao(d_.observacao, 141);
        int tratadas = 0;
        for (const QVariantHash& item : d_.itens) {
            ++d_.linhaAtual;
            ++tratadas;
            ++d_.linhas;
            const bool ultima = tratadas == item.value(QStringLiteral("QTD_ITENS")).toInt();
            transporta(ultima ? partes : 0);
            switch (TipoItem(item)) {
            case TipoItemDevolucao::Produto:
                ImprimeMapa(r_, f_.produto, FonteItem(item), d_.linhaAtual);
                transportar_ += db::values::toDecimal(item.value(QStringLiteral("VALOR_TOTAL_PRODUTO")));
                break;
            case TipoItemDevolucao::Desconto:
                ImprimeMapa(r_, f_.desconto, FonteItem(item), d_.linhaAtual);
                break;
            case TipoItemDevolucao::Observacao:
                textoQuebrado(item.value(QStringLiteral("OBSERVACAO")).toString());
                break;
            }
        }
        if (!d_.itens.empty())
            for (const QString& parte : PartesTexto(d_.observacao, 141, partes)) {
                ++d_.linhaAtual;
                r_.Imp(d_.linhaAtual, f_.colunaObservacao, parte);
            }
        ImprimeMapa(r_, f_.totais, d_.fonte());
        referencias();
    }

private:
    void cabecalho() {
        ImprimeMapa(r_, f_.cabecalho, d_.fonte());
        d_.linhaAtual = f_.linhaAposCabecalho;
    }

    // The page is full when its lines run past the capacity, or when the
    // last row and the observation pieces (`restantes`) do not fit together:
    // the row then prints on a new page under the carried total.
    void transporta(int restantes) {
        if (d_.linhas <= f_.capacidade && (restantes == 0 || d_.linhas + restantes <= f_.capacidade)) return;
        const QString valor = Picture(kMascaraTransporte, QVariant::fromValue(transportar_));
        r_.Imp(d_.linhaAtual, 10, QStringLiteral("A TRANSPORTAR....           ") + valor);
        ImprimeMapa(r_, f_.asteriscos, d_.fonte());
        r_.Novapagina();
        cabecalho();
        ++d_.linhaAtual;
        r_.Imp(d_.linhaAtual, 10, QStringLiteral("DE TRANSPORTE....           ") + valor);
        d_.linhas = 2;
        ++d_.linhaAtual;
    }

    // An observation row one line per row at column 8, each further line
    // counted and carried over like an item line.
    void textoQuebrado(const QString& texto) {
        const QStringList pedacos = LinhasQuebradas(zelta::RemoveAcentos(texto));
        for (int i = 0; i < pedacos.size(); ++i) {
            if (i > 0) {
                ++d_.linhas;
                transporta(0);
            }
            r_.Imp(d_.linhaAtual, 8, pedacos[i]);
            if (i + 1 < pedacos.size()) ++d_.linhaAtual;
        }
    }

    void referencias() {
        if (d_.referenciadas.empty()) return;
        int linha = f_.linhaReferencias;
        r_.Imp(linha, 3, QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
        for (const QVariantHash& nota : d_.referenciadas) {
            if (linha >= kUltimaLinhaReferencias) break;
            ++linha;
            r_.Imp(linha, 3, TextoNotaReferenciada(nota));
        }
    }

    DevolucaoCorrente& d_;
    const FolhaContinua& f_;
    print::RDprint& r_;
    core::Decimal transportar_;
};

void executa(const char* nome, const FolhaContinua& folha, QObject* owner, print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome(nome);
    RepassaNotaDevolucao(membro, RepassesDevolucaoGlacen(), owner, impressora);
    VariacaoDevolucao v;
    v.tag = QString::fromLatin1(membro.tag);
    ExecutaNotaDevolucao(
        membro, v, owner, *impressora, [&](DevolucaoCorrente& d) { FormularioContinuo(d, folha).imprime(); }, true);
}

} // namespace

void ImprimeNotaDevolucaoGlacenSorrada(QObject* owner, print::RDprint* impressora) {
    executa("Glacen_Sorrada", kFolhaS, owner, impressora);
}

void ImprimeNotaDevolucaoGlacenMorendo(QObject* owner, print::RDprint* impressora) {
    executa("Glacen_Morendo", kFolhaM, owner, impressora);
}

} // namespace zelta::layouts
