// The Ombrel firm's return form.
#include "layouts/returns/U_Impressao_Nota_Devolucao_Ombrel.h"

#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Peso = mascara("###.000");
inline QString S(const char* t) { return QString::fromLatin1(t); }

const Posicao kCabecalho[] = {
    {8, 119, S("\"XX\"")},
    {14, 8, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {14, 52, S("CODIGO_NATUREZA_OPERACAO")},
    {17, 9, S("RAZAO_SOCIAL_CLIENTE")},
    {17, 115, S("DOCUMENTO")},
    {17, 150, S("DATA_EMISSAO")},
    {19, 9, S("ENDERECO_CLIENTE")},
    {19, 89, S("BAIRRO_CLIENTE")},
    {19, 128, S("CEP_CLIENTE")},
    {19, 150, S("DATA_ENTRADA")},
    {21, 9, S("CIDADE_CLIENTE")},
    {21, 70, S("FONE_CLIENTE")},
    {21, 98, S("UF_CLIENTE")},
    {21, 120, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

const Posicao kItem[] = {
    {0, 18, S("DESCRICAO_PRODUTO"), {primeiros(53)}, {}, {}, true},
    {0, 70, S("PESO"), {mascara("#,###,###.000"), padLeft(12)}, {}, {}, true},
    {0, 91, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 97, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 100, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 108, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 135, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 156, S("ALIQUOTA_ICMS"), {mascara("##0.00")}, {}, {}, true},
};

const Posicao kTotais[] = {
    {45, 26, S("BASE_ICMS"), {Dinheiro}},
    {45, 60, S("IMPOSTO_ICMS"), {Dinheiro}},
    {45, 90, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {45, 120, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {45, 148, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {47, 26, S("FRETE"), {Dinheiro}},
    {47, 60, S("\"0,00\"")},
    {47, 90, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {47, 120, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {47, 148, S("VALOR_TOTAL"), {Dinheiro}},
    {50, 9, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {50, 92, S("TIPO_FRETE")},
    {50, 103, S("PLACA_VEICULO"), {}, comp12},
    {50, 138, S("CGC_TRANSPORTADORA")},
    {52, 9, S("ENDERECO_TRANSPORTADORA")},
    {52, 79, S("CIDADE_TRANSPORTADORA")},
    {52, 122, S("UF_TRANSPORTADORA")},
    {52, 138, S("INSCRICAO_ESTADUAL_TRANSP")},
    {54, 20, S("QUANTIDADE_VOLUMES")},
    {54, 34, S("ESPECIE_VOLUMES")},
    {54, 130, S("PESO_BRUTO"), {Peso}},
    {54, 152, S("PESO_LIQUIDO"), {Peso}},
    {57, 10, S("\"Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota\"")},
};

const Posicao kLinhaIcms[] = {
    {0, 10, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 19, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 32, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 57, S("IMPOSTO_CREDITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 74, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

// The incoming invoice's ICMS lines (bind :SEQUENCIAL_NOTA_ENTRADA).
const QString kSqlTributacao = QStringLiteral(
    "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, "
    "SUBSTR(OBSERVACOES,1,20) OBSERVACAO FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
    "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND CODIGO_TIPO_IMPOSTO = 1 "
    "AND CODIGO_TIPO_TRIBUTACAO = 3");

const Posicao kNumero[] = {
    {7, 144, S("NUMERO_TEXTO"), {}, expandido},
};

const Posicao kNumeroCanhoto[] = {
    {68, 107, S("NUMERO_TEXTO"), {}, expandido},
};

const Posicao kObservacao[] = {
    {41, 9, S("OBSERVACAO_PRIMEIRA")},
    // Up to 300 characters from column 9 of a 170-column form: the row holds
    // what reaches the sheet's edge.
    {42, 9, S("OBSERVACAO_SEGUNDA"), {}, {}, {}, false, true},
};

const QString kFonteIcms = QStringLiteral("icms");

DescricaoLayout descricao() {
    DescricaoLayout d;
    d.cabecalho = {{kFonteDevolucao, kNumero}, {kFonteDevolucao, kCabecalho}};
    BandaLayout itens;
    itens.fonte = kItensDevolucao;
    itens.continua = false;
    itens.area.linhaInicial = 27;
    itens.tipos = {{QString(), kItem}};
    d.banda = itens;
    d.blocos = {
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = kObservacao},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = kTotais},
        {.tipo = BlocoLayout::Resumo, .fonte = kFonteIcms, .linha = 57, .mapa = kLinhaIcms},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = kNumeroCanhoto},
    };
    return d;
}

void dadosOmbrel(const DevolucaoCorrente& d, DadosLayout& dados) {
    dados.linhas.insert(kFonteIcms, [&d] {
        return LinhasDaNota(kSqlTributacao, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                            d.linha.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    });
}

} // namespace

void ImprimeNotaDevolucaoOmbrel(QObject* owner, print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("Ombrel");
    VariacaoDevolucao v;
    v.horaEntrada = false;
    v.tipoNota = false;
    v.dialogo = true;
    v.setup = false;
    v.preview = true;
    v.observacaoDaDevolucao = true;
    v.volumesZero = true;
    v.sqlItens = SqlItensSemDescontos(false, false);
    v.numero = NumeroDevolucao::ControleFormulario;
    v.situacaoDaNota = true;
    v.unidadeDaCorrida = true;
    v.reimprimeNumeroGravado = true;
    static const DescricaoLayout kDescricao =
        Verificada(QStringLiteral("U_Impressao_Nota_Devolucao_Ombrel"), descricao());
    ExecutaDevolucaoDescrita(membro, v, owner, *impressora, kDescricao, dadosOmbrel);
}

} // namespace zelta::layouts
