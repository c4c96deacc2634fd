// The CalforaNorte firm's return form.
#include "layouts/returns/U_Impressao_Nota_Devolucao_CalforaNorte.h"

#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

const Posicao kCabecalho[] = {
    {2, 101, S("\"XX\"")},
    {2, 145, S("NUMERO_TEXTO"), {}, expandido},
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {7, 51, S("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, S("RAZAO_SOCIAL_CLIENTE")},
    {10, 110, S("DOCUMENTO")},
    {10, 145, S("DATA_EMISSAO")},
    {12, 2, S("ENDERECO_CLIENTE")},
    {12, 90, S("BAIRRO_CLIENTE")},
    {12, 123, S("CEP_CLIENTE")},
    {12, 145, S("DATA_ENTRADA")},
    {14, 2, S("CIDADE_CLIENTE")},
    {14, 64, S("FONE_CLIENTE")},
    {14, 94, S("UF_CLIENTE")},
    {14, 110, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

const Posicao kItem[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 11, S("DESCRICAO_PRODUTO"), {primeiros(53)}, {}, {}, true},
    {0, 86, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 91, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 97, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 105, S("PESO"), {mascara("#,###,###.000"), padLeft(12)}, {}, {}, true},
    {0, 117, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 138, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 157, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kTotais[] = {
    {40, 12, S("BASE_ICMS"), {Dinheiro}},
    {40, 44, S("IMPOSTO_ICMS"), {Dinheiro}},
    {40, 80, S("\"0,00\"")},
    {40, 110, S("\"0,00\"")},
    {40, 138, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {42, 12, S("FRETE"), {Dinheiro}},
    {42, 44, S("\"0,00\"")},
    {42, 80, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {42, 110, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {42, 138, S("VALOR_TOTAL"), {Dinheiro}},
    {45, 4, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 94, S("TIPO_FRETE")},
    {45, 103, S("PLACA_VEICULO"), {}, comp12},
    {45, 128, S("CGC_TRANSPORTADORA")},
    {47, 4, S("ENDERECO_TRANSPORTADORA")},
    {47, 82, S("CIDADE_TRANSPORTADORA")},
    {47, 120, S("UF_TRANSPORTADORA")},
    {47, 128, S("INSCRICAO_ESTADUAL_TRANSP")},
    {49, 15, S("QUANTIDADE_VOLUMES")},
    {49, 34, S("ESPECIE_VOLUMES")},
    {49, 116, S("PESO_BRUTO"), {mascara("###.000")}},
    {49, 142, S("PESO_LIQUIDO"), {mascara("###.000")}},
    {52, 4, S("\"Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota\"")},
    {61, 142, S("NUMERO_TEXTO"), {}, expandido},
};

// One row of the incoming invoice's ICMS lines.
const Posicao kLinhaIcms[] = {
    {0, 4, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 13, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 26, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 51, S("IMPOSTO_CREDITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 68, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

const QString kSqlLinhasIcms = QStringLiteral(
    "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, \n       BASE_CALCULO, \n       ALIQUOTA,   \n"
    "       IMPOSTO_CREDITADO, \n       SUBSTR(OBSERVACOES,1,20) OBSERVACAO \n  FROM ZELTA_MAT.TRIBUTACAO_ENTRADA \n"
    " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA \n   AND CODIGO_TIPO_IMPOSTO = 1 \n"
    "   AND CODIGO_TIPO_TRIBUTACAO = 3           ");

const Posicao kObservacao[] = {
    {36, 11, S("OBSERVACAO_PRIMEIRA")},
    // Up to 300 characters from column 11 of a 166-column form: the rest of
    // the row holds what reaches the sheet's edge.
    {37, 11, S("OBSERVACAO_SEGUNDA"), {}, {}, {}, false, true},
};

const QString kFonteIcms = QStringLiteral("icms");

DescricaoLayout descricao() {
    DescricaoLayout d;
    d.cabecalho = {{kFonteDevolucao, kCabecalho}};
    BandaLayout itens;
    itens.fonte = kItensDevolucao;
    itens.continua = false;
    itens.area.linhaInicial = 21;
    itens.tipos = {{QString(), kItem}};
    d.banda = itens;
    d.blocos = {
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = kObservacao},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = kTotais},
        {.tipo = BlocoLayout::Resumo, .fonte = kFonteIcms, .linha = 52, .mapa = kLinhaIcms},
    };
    return d;
}

void dadosCalforaNorte(const DevolucaoCorrente& d, DadosLayout& dados) {
    dados.linhas.insert(kFonteIcms, [&d] {
        return LinhasDaNota(kSqlLinhasIcms, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                            d.linha.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    });
}

} // namespace

void ImprimeNotaDevolucaoCalforaNorte(QObject* owner, print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("CalforaNorte");
    VariacaoDevolucao v;
    v.horaEntrada = false;
    v.tipoNota = false;
    v.substituicao = false;
    v.observacaoDaDevolucao = true;
    v.volumesZero = true;
    v.dialogo = true;
    v.setup = false;
    v.sqlItens = SqlItensSemDescontos(false, false);
    v.numero = NumeroDevolucao::ControleFormulario;
    v.situacaoDaNota = true;
    static const DescricaoLayout kDescricao =
        Verificada(QStringLiteral("U_Impressao_Nota_Devolucao_CalforaNorte"), descricao());
    ExecutaDevolucaoDescrita(membro, v, owner, *impressora, kDescricao, dadosCalforaNorte);
}

} // namespace zelta::layouts
