#include "layouts/incoming/U_NotaEntradaAgrelon.h"

#include "frame/U_Texto.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/NotaEntradaNumerada.h"

namespace zelta::layouts {

namespace {

const Passo kDinheiro = mascara("###,###,##0.00");
const Passo kPeso = mascara("#,##0.000");

const Posicao kCabecalho[] = {
    {2, 75, QStringLiteral("\"XX\"")},
    {7, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}},
    {7, 33, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, QStringLiteral("RAZAO_SOCIAL_CLIENTE")},
    {10, 63, QStringLiteral("CGC_CLIENTE")},
    {10, 86, QStringLiteral("DATA_EMISSAO_TEXTO")},
    {12, 2, QStringLiteral("ENDERECO_CLIENTE")},
    {12, 48, QStringLiteral("BAIRRO_CLIENTE")},
    {12, 73, QStringLiteral("CEP_CLIENTE")},
    {12, 86, QStringLiteral("DATA_ENTRADA_DIA")},
    {14, 2, QStringLiteral("CIDADE_CLIENTE")},
    {14, 45, QStringLiteral("FONE_CLIENTE")},
    {14, 59, QStringLiteral("UF_CLIENTE")},
    {14, 63, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")},
};

const QString k6 = QStringLiteral("\"******\"");
const QString k16 = QStringLiteral("\"****************\"");
const Posicao kRodapeContinua[] = {
    {42, 8, k6}, {42, 24, k6}, {42, 50, k6}, {42, 70, k6}, {42, 82, k6},
    {44, 8, k6}, {44, 24, k6}, {44, 50, k6}, {44, 70, k6}, {44, 82, k6},
    {47, 4, k16}, {47, 58, QStringLiteral("\"***\"")}, {47, 60, QStringLiteral("\"********\"")},
    {47, 75, QStringLiteral("\"***\"")},
    {49, 4, k16}, {49, 48, k16}, {49, 71, QStringLiteral("\"***\"")}, {49, 75, QStringLiteral("\"*********\"")},
    {51, 10, QStringLiteral("\"***\"")}, {51, 20, QStringLiteral("\"*****\"")},
    {51, 72, QStringLiteral("\"*******\"")}, {51, 85, QStringLiteral("\"*******\"")},
};

const Posicao kFinal[] = {
    {42, 8, QStringLiteral("BASE_ICMS"), {kDinheiro, alinhaDireita(12)}},
    {42, 24, QStringLiteral("IMPOSTO_ICMS"), {kDinheiro, alinhaDireita(11)}},
    {42, 50, QStringLiteral("\"0,00\"")},
    {42, 70, QStringLiteral("\"0,00\"")},
    {42, 80, QStringLiteral("TOTAL_PRODUTOS"), {kDinheiro, alinhaDireita(16)}},
    {44, 8, QStringLiteral("FRETE"), {kDinheiro, alinhaDireita(12)}},
    {44, 24, QStringLiteral("\"0,00\"")},
    {44, 50, QStringLiteral("\"0,00\"")},
    {44, 70, QStringLiteral("\"0,00\"")},
    {44, 80, QStringLiteral("VALOR_TOTAL"), {kDinheiro, alinhaDireita(16)}},
    {47, 4, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 58, QStringLiteral("TIPO_FRETE")},
    {47, 75, QStringLiteral("CGC_TRANSPORTADORA")},
    {49, 4, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {49, 48, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {49, 71, QStringLiteral("UF_TRANSPORTADORA")},
    {49, 75, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 10, QStringLiteral("QUANTIDADE_VOLUMES")},
    {51, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {51, 72, QStringLiteral("PESO_BRUTO"), {kPeso, alinhaDireita(11)}},
    {51, 85, QStringLiteral("PESO_LIQUIDO"), {kPeso, alinhaDireita(11)}},
};

// Every value prints, zero and negative ones too; a null rate reads "0%".
const Posicao kItem[] = {
    {0, 1, QStringLiteral("CODIGO_MATERIAL"), {alinhaDireita(5)}, {}, {}, true},
    {0, 7, QStringLiteral("NOME"), {primeiros(35)}, {}, {}, true},
    {0, 48, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 52, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 55, QStringLiteral("QUANTIDADE_UND"), {mascara("00#.###"), alinhaDireita(6)}, {}, {}, true},
    {0, 65, QStringLiteral("VALOR_UNITARIO"), {mascara(",##0.0000"), alinhaDireita(10)}, {}, {}, true},
    {0, 79, QStringLiteral("VALOR_TOTAL"), {mascara(",##0.00"), alinhaDireita(11)}, {}, {}, true},
    {0, 91, QStringLiteral("TAXA_ICMS"), {alinhaDireita(6)}, {}, {}, true},
};

FormaNumerada forma() {
    FormaNumerada f;
    f.pagina = PaginaLayout{66, 166, print::Seis, print::S12cpp, true};
    f.setupAposAbrir = true;
    f.linhaInicial = 21;
    f.linhaAposQuebra = 22;
    f.capacidade = 14;
    f.itensOrcamento = 14;
    f.colunaEntrada = 1;
    f.colunaSaida = 28;
    f.cabecalho = kCabecalho;
    f.rodapeContinua = kRodapeContinua;
    f.final = kFinal;
    f.item = kItem;
    f.taxaNula = QStringLiteral("0%");
    f.linhaObservacaoLinhas = 27;
    f.colunaObservacao = 20;
    f.transportadoraDaJanela = true;
    return f;
}

} // namespace

void ImprimeNotaEntradaAgrelon(QObject* owner, print::RDprint* impressora, double nota) {
    static const FormaNumerada f = forma();
    ImprimeNotaEntradaNumerada(f, owner, impressora, nota);
}

} // namespace zelta::layouts
