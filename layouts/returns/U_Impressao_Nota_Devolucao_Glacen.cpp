// The Glacen firm's own return form, and the dispatcher of its continuous forms.
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Peso = mascara("#,##0.000");
inline QString S(const char* t) { return QString::fromLatin1(t); }

const Posicao kCabecalho[] = {
    {6, 116, S("\"XX\"")},
    {4, 117, S("NUMERO"), {mascara("000000")}, expandido},
    {12, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {12, 51, S("CODIGO_NATUREZA_OPERACAO")},
    {16, 1, S("RAZAO_SOCIAL_CLIENTE")},
    {16, 96, S("DOCUMENTO")},
    {16, 140, S("DATA_EMISSAO")},
    {19, 1, S("ENDERECO_CLIENTE")},
    {19, 83, S("BAIRRO_CLIENTE")},
    {19, 112, S("CEP_CLIENTE")},
    {19, 140, S("DATA_ENTRADA")},
    {21, 1, S("CIDADE_CLIENTE")},
    {21, 61, S("FONE_CLIENTE")},
    {21, 89, S("UF_CLIENTE")},
    {21, 96, S("INSCRICAO_ESTADUAL_CLIENTE")},
    {21, 140, S("HORA_ENTRADA")},
};

const Posicao kProduto[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 11, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 60, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 69, S("CLASSIFICACAO_FISCAL"), {primeiros(5)}, {}, {}, true},
    {0, 76, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 84, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 97, S("PESO"), {mascara("#,###,###.000"), padLeft(7)}, {}, {}, true},
    {0, 113, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 135, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 148, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kDesconto[] = {
    {0, 11, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 135, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {56, 19, S("BASE_ICMS"), {Dinheiro}},
    {56, 50, S("IMPOSTO_ICMS"), {Dinheiro}},
    {56, 85, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {56, 115, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {56, 145, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {59, 19, S("\"0,00\"")},
    {59, 54, S("\"0,00\"")},
    {59, 85, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {59, 115, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {59, 145, S("VALOR_TOTAL"), {Dinheiro}},
    {63, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 95, S("TIPO_FRETE")},
    {63, 100, S("PLACA_VEICULO"), {}, comp12},
    {63, 126, S("CGC_TRANSPORTADORA")},
    {65, 2, S("ENDERECO_TRANSPORTADORA")},
    {65, 90, S("CIDADE_TRANSPORTADORA")},
    {65, 120, S("UF_TRANSPORTADORA")},
    {65, 126, S("INSCRICAO_ESTADUAL_TRANSP")},
    {68, 11, S("QUANTIDADE_VOLUMES")},
    {68, 20, S("ESPECIE_VOLUMES")},
    {68, 120, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {68, 146, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
};

FolhaDevolucao folha() {
    FolhaDevolucao f;
    f.cabecalho = kCabecalho;
    f.linhaAntesItens = 32;
    f.produto = kProduto;
    f.desconto = kDesconto;
    f.colunaTextoItem = 8;
    f.larguraObservacao = 141;
    f.colunaObservacao = 11;
    f.totais = kTotais;
    f.linhaReferencias = 72;
    f.colunaReferencias = 2;
    f.maximoReferencias = 6;
    return f;
}

} // namespace

void ImprimeNotaDevolucaoGlacen(QObject* owner, print::RDprint* impressora) {
    static const FolhaDevolucao kFolha = folha();
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("Glacen");
    RepassaNotaDevolucao(membro, RepassesDevolucaoGlacen(), owner, impressora);
    ExecutaNotaDevolucao(membro, VariacaoDevolucao{}, owner, *impressora,
                         [&](DevolucaoCorrente& d) { ImprimeFolhaDevolucao(d, kFolha, membro.capacidade); });
}

void ImprimeNotaDevolucaoGlacenContinuo(QObject* owner, print::RDprint* impressora) {
    int empresa = 0;
    try {
        empresa = EmpresaDevolucaoCorrente(owner, QStringLiteral("/*PRG #7956*/"));
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        // Without the company the plant is unknown: no form is guessed.
        AvisaNotaNaoEncontrada();
        return;
    }
    if (empresa == 4)
        ImprimeNotaDevolucaoGlacenRavelo(owner, impressora);
    else
        ImprimeNotaDevolucaoGlacenTavesso(owner, impressora);
}

} // namespace zelta::layouts
