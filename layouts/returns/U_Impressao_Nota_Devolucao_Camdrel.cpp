// The Camdrel firm's return forms (Camdrel and CamdrelNovo: one routine, two
// item rows).
#include "layouts/returns/U_Impressao_Nota_Devolucao_Camdrel.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"

#include <QDateTime>

#include <algorithm>

namespace zelta::layouts {

namespace {

const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }
const QString kAsteriscos6 = S("\"******\"");

const Posicao kCabecalho[] = {
    {3, 112, S("\"X\"")},
    {3, 130, S("NUMERO_IMPRESSO")},
    {8, 24, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}},
    {8, 50, S("CODIGO_NATUREZA_OPERACAO")},
    {11, 24, S("CLIENTE_RAZAO")},
    {11, 101, S("CGC_CLIENTE")},
    {11, 126, S("DATA_EMISSAO")},
    {13, 24, S("ENDERECO_CLIENTE")},
    {13, 81, S("BAIRRO_CLIENTE")},
    {13, 109, S("CEP_IMPRESSO")},
    {13, 126, S("DATA_ENTRADA_DIA")},
    {15, 24, S("CIDADE_CLIENTE")},
    {15, 75, S("FONE_CLIENTE")},
    {15, 92, S("UF_CLIENTE")},
    {15, 102, S("INSCRICAO_ESTADUAL_CLIENTE")},
    {15, 126, S("DATA_ENTRADA_HORA")},
};

// The item row; the rates print "%" alone when they are null.
const Posicao kItem[] = {
    {0, 24, S("CODIGO_PRODUTO"), {mascara("######"), alinhaDireita(7)}, {}, {}, true},
    {0, 33, S("DESCRICAO_PRODUTO"), {primeiros(25)}, {}, {}, true},
    {0, 89, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 95, S("QUANTIDADE"), {mascara("##0.000#"), alinhaDireita(10)}, {}, {}, true},
    {0, 107, S("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 122, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(11)}, {}, {}, true},
    {0, 133, S("ALIQUOTA_ICMS"), {mascara("0%"), alinhaDireita(5)}, {}, S("comAliquota"), true},
    {0, 133, S("ALIQUOTA_ICMS"), {mascara("###%"), alinhaDireita(5)}, {}, S("!comAliquota"), true},
};

// The quantity's last two columns lie under the unit price's, and the IPI
// rate's last under the IPI value's: the padded field goes first, so its
// blanks never cover the other's digits (no position moves).
const Posicao kItemNovo[] = {
    {0, 24, S("CODIGO_PRODUTO"), {mascara("######"), alinhaDireita(7)}, {}, {}, true},
    {0, 33, S("DESCRICAO_PRODUTO"), {primeiros(25)}, {}, {}, true},
    {0, 80, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 96, S("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 88, S("QUANTIDADE"), {mascara("##0.000#"), alinhaDireita(10)}, {}, {}, true},
    {0, 111, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(11)}, {}, {}, true},
    {0, 123, S("ALIQUOTA_ICMS"), {mascara("0%"), alinhaDireita(3)}, {}, S("comAliquota"), true},
    {0, 123, S("ALIQUOTA_ICMS"), {mascara("##%"), alinhaDireita(3)}, {}, S("!comAliquota"), true},
    {0, 129, S("VALOR_IPI"), {mascara("###,##0.00"), alinhaDireita(9)}, {}, {}, true},
    {0, 127, S("ALIQUOTA_IPI"), {mascara("0%"), alinhaDireita(3)}, {}, S("comIpi"), true},
    {0, 127, S("ALIQUOTA_IPI"), {mascara("##%"), alinhaDireita(3)}, {}, S("!comIpi"), true},
};

const Posicao kTotais[] = {
    {41, 24, S("BASE_ICMS"), {Dinheiro, alinhaDireita(15)}},
    {41, 41, S("IMPOSTO_ICMS"), {Dinheiro, alinhaDireita(15)}},
    {41, 72, S("\"0,00\"")},
    {41, 94, S("\"0,00\"")},
    {41, 105, S("TOTAL_PRODUTOS"), {Dinheiro, alinhaDireita(21)}},
    {43, 24, S("FRETE"), {Dinheiro, alinhaDireita(15)}},
    {43, 52, S("\"0,00\"")},
    {43, 94, S("\"0,00\"")},
    {43, 105, S("VALOR_TOTAL"), {Dinheiro, alinhaDireita(21)}},
    {46, 24, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 91, S("TIPO_FRETE")},
    {46, 109, S("UF_TRANSPORTADORA")},
    {46, 114, S("CGC_TRANSPORTADORA")},
    {48, 24, S("ENDERECO_TRANSPORTADORA")},
    {48, 81, S("CIDADE_TRANSPORTADORA")},
    {50, 30, S("QUANTIDADE_VOLUMES")},
    {50, 46, S("ESPECIE_VOLUMES")},
    {50, 102, S("PESO_BRUTO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {50, 119, S("PESO_LIQUIDO"), {mascara("#,##0.000"), alinhaDireita(9)}},
};

// Every page's foot: the fiscal post and the number.
const Posicao kRodape[] = {
    {53, 78, S("POSTO_FISCAL")},
    {64, 124, S("NUMERO_IMPRESSO")},
};

const Posicao kAsteriscos[] = {
    {41, 24, kAsteriscos6},
    {41, 52, kAsteriscos6},
    {41, 72, kAsteriscos6},
    {41, 94, kAsteriscos6},
    {41, 114, kAsteriscos6},
    {43, 24, kAsteriscos6},
    {43, 52, kAsteriscos6},
    {43, 94, kAsteriscos6},
    {43, 114, kAsteriscos6},
    {46, 24, S("\"****************\"")},
    {46, 109, S("\"***\"")},
    {46, 114, S("\"********\"")},
    {48, 24, S("\"****************\"")},
    {48, 81, S("\"*******\"")},
    {48, 114, S("\"*********\"")},
    {50, 30, S("\"***\"")},
    {50, 46, S("\"*****\"")},
    {50, 64, S("\"DIVERSAS\"")},
    {50, 102, S("\"*******\"")},
    {50, 119, S("\"*******\"")},
};

// Lines the first page holds, and lines a return may take before it continues.
constexpr int kLinhasPagina = 19;
constexpr int kLinhasSemQuebra = 20;
constexpr int kUltimaColuna = 137;

// The number as the form prints it: at most its last six digits.
QString numeroImpresso(double numero) { return TextoNumero(numero).right(6); }

const QString kFonteCamdrel = QStringLiteral("camdrel");
const QString kItens = QStringLiteral("itens");

// An item's tax-group note, on the row after it.
const Posicao kNotaItem[] = {
    {0, 33, S("NOTA_ITEM"), {}, {}, {}, true},
};

const Posicao kObservacao[] = {
    {36, 33, S("PARTE_OBSERVACAO_1")},
    {37, 33, S("PARTE_OBSERVACAO_2")},
    {38, 33, S("PARTE_OBSERVACAO_3")},
};

const QString kTipo = QStringLiteral("TIPO_LINHA_CAMDREL");
const QString kContinuada = QStringLiteral("folhaContinuada");
const Posicao kATransportar[] = {{0, 32, S("\"A TRANSPORTAR....    \""), {}, {}, {}, true},
                                 {0, 53, S("TOTAL"), {mascara("##,###,##0.00")}, {}, {}, true}};
const Posicao kDeTransporte[] = {{0, 32, S("\"DE TRANSPORTE .....  \""), {}, {}, {}, true},
                                 {0, 53, S("TOTAL"), {mascara("###,###,##0.00")}, {}, {}, true}};

// The item rows carried over pages, by the form's item map (`item`; with the
// tax-group note on the row after it, `comNota`: two lines); only products
// carry their total, and the return continues once its lines pass those a
// page takes without a break.
DescricaoLayout descricao(std::span<const Posicao> item, std::span<const Posicao> comNota) {
    DescricaoLayout d;
    d.cabecalho = {{kFonteCamdrel, kCabecalho}};
    BandaLayout b;
    b.fonte = kItens;
    b.colunaTotal = S("VALOR_TOTAL_PRODUTO");
    b.tipos = {{kTipo, item}, {kTipo, comNota}, {kTipo, item}, {kTipo, comNota}};
    TransporteLayout t;
    t.colunaTipo = kTipo;
    t.pesos = {{1, 0, 0, true}, {2, 0, 1, true}, {1, 0, 0, false}, {2, 0, 1, false}};
    t.linhaInicial = 18;
    t.capacidade = kLinhasPagina;
    t.minimoLinhas = kLinhasSemQuebra;
    t.minimoPorPeso = true;
    t.menosComTransporte = true;
    t.quebraNaUltima = true;
    t.entradaAguarda = true;
    t.entrada = kDeTransporte;
    t.saida = kATransportar;
    t.antesRotulo = {{kFonteDevolucao, kAsteriscos}, {kFonteCamdrel, kRodape}};
    t.ganchoContinuada = kContinuada;
    b.transporte = t;
    d.banda = b;
    d.blocos = {
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteCamdrel, .mapa = kObservacao},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteCamdrel, .mapa = kTotais},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteCamdrel, .mapa = kRodape},
    };
    return d;
}

// One return on the Camdrel sheet, its lines carried over as they fill pages.
class FormularioCamdrel {
public:
    FormularioCamdrel(DevolucaoCorrente& d, std::span<const Posicao> item) : d_(d), item_(item), r_(d.impressora) {}

    void imprime() {
        DadosLayout dados = DadosDevolucao(d_);
        dados.campos.insert(kFonteCamdrel, fonte());
        dados.linhas.insert(kItens, [this] { return linhas(); });
        dados.ganchos.insert(kContinuada, [this](CorridaLayout&) { continuacao_ = true; });
        dados.condicoesLinha.insert(S("comAliquota"),
                                    [](const QVariantHash& i) { return !i.value(S("ALIQUOTA_ICMS")).isNull(); });
        dados.condicoesLinha.insert(S("comIpi"), [](const QVariantHash& i) { return !i.value(S("ALIQUOTA_IPI")).isNull(); });
        std::vector<Posicao> comNota(item_.begin(), item_.end());
        Posicao nota = kNotaItem[0];
        nota.linha = 1;
        comNota.push_back(nota);
        ImprimeDescricao(r_, descricao(item_, comNota), dados);
    }

private:
    // The band's rows by kind, a note in one line of at most 80.
    LinhasLayout linhas() const {
        LinhasLayout linhas = d_.itens;
        for (QVariantHash& i : linhas) {
            const bool produto = TipoItem(i) == TipoItemDevolucao::Produto;
            i.insert(kTipo, (produto ? 0 : 2) + (temNota(i) ? 1 : 0));
            if (temNota(i)) i.insert(S("NOTA_ITEM"), zelta::TextoEmUmaLinha(i.value(S("OBSERVACAO")).toString()).left(80));
        }
        return linhas;
    }

    static bool temNota(const QVariantHash& item) { return !item.value(S("OBSERVACAO")).isNull(); }

    FonteDados fonte() {
        return [this](const QString& coluna) -> QVariant {
            if (coluna == QLatin1String("NUMERO_IMPRESSO")) return numeroImpresso(d_.numero);
            if (coluna == QLatin1String("CLIENTE_RAZAO"))
                return d_.valor(S("CODIGO_CLIENTE")).toString() + S("- ") + d_.valor(S("RAZAO_SOCIAL_CLIENTE")).toString();
            if (coluna == QLatin1String("CEP_IMPRESSO")) {
                const QString cep = d_.valor(S("CEP_CLIENTE")).toString();
                return continuacao_ ? cep.mid(0, 5) + u'-' + cep.mid(5, 3) : cep;
            }
            if (coluna == QLatin1String("DATA_ENTRADA_DIA") || coluna == QLatin1String("DATA_ENTRADA_HORA")) {
                const QDateTime entrada = d_.valor(S("DATA_ENTRADA")).toDateTime();
                if (coluna == QLatin1String("DATA_ENTRADA_DIA")) return entrada.toString(S("dd/MM/yyyy"));
                return entrada.time() == QTime(0, 0) ? QString() : entrada.toString(S(" HH:mm:ss"));
            }
            if (coluna.startsWith(QLatin1String("PARTE_OBSERVACAO_"))) return ParteObservacao(d_, coluna, 80, 3);
            if (coluna == QLatin1String("POSTO_FISCAL"))
                return S("CODIGO DO POSTO FISCAL: ") +
                       LeConfiguracao(S("codigo_posto_fiscal_camdrel")).toString();
            return d_.valor(coluna);
        };
    }

    DevolucaoCorrente& d_;
    std::span<const Posicao> item_;
    print::RDprint& r_;
    bool continuacao_ = false;
};

QString sqlDevolucoes() {
    return QStringLiteral(R"(SELECT DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE, DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO,
       DEVOLUCAO_CLIENTE.OBSERVACAO, NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.USO_INTERNO,
       NOTA_ENTRADA.NUMERO_NOTA NOTA_ENTRADA, NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.CODIGO_FORNECEDOR, NOTA_ENTRADA.ESPECIE,
       NOTA_ENTRADA.SERIE, NOTA_ENTRADA.DATA_ENTRADA, NOTA_ENTRADA.DATA_EMISSAO, NOTA_ENTRADA.TOTAL_PRODUTOS,
       NOTA_ENTRADA.VALOR_TOTAL, NOTA_ENTRADA.DESCONTOS DESCONTO, NOTA_ENTRADA.FRETE, NOTA_ENTRADA.DESPESAS_ACESSORIAS,
       0 QUANTIDADE_VOLUMES, NOTA_ENTRADA.ESPECIE_VOLUMES, NOTA_ENTRADA.SITUACAO,
       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,
       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO, NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO,
       CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA,
       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,
       NVL(PROPRIEDADE_RURAL.ENDERECO,CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) ENDERECO_CLIENTE,
       NVL(PROPRIEDADE_RURAL.BAIRRO, CLIENTE.BAIRRO) BAIRRO_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL,CLIENTE.INSCRICAO_ESTADUAL)) INSCRICAO_ESTADUAL_CLIENTE,
       NVL(PROPRIEDADE_RURAL.CIDADE,CLIENTE.CIDADE) CIDADE_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CEP,CLIENTE.CEP)) CEP_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.UF,CLIENTE.UF)) UF_CLIENTE,
       NVL(PROPRIEDADE_RURAL.CNPJ,CLIENTE.CGC)   CGC_CLIENTE,
       CLIENTE.E_MAIL, NVL(PROPRIEDADE_RURAL.TELEFONE,CLIENTE.FONE) FONE_CLIENTE, CLIENTE.FAX FAX_CLIENTE,
       CLIENTE.CEP_COBRANCA, CLIENTE.CIDADE_COBRANCA, CLIENTE.CAIXA_POSTAL,
       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA, CLIENTE.BAIRRO_COBRANCA,
       CLIENTE.UF_COBRANCA, CLIENTE.E_MAIL_COBRANCA, CLIENTE.FONE_COBRANCA, CLIENTE.FAX_COBRANCA,
       CLIENTE.CAIXA_POSTAL_COBRANCA, CLIENTE.TIPO_PESSOA, CLIENTE.CGC_MATRIZ, CLIENTE.CODIGO_CONTA_CONTABIL,
       CLIENTE.SUFRAMA, CLIENTE.LIMITE_CREDITO, CLIENTE.ID_ENTIDADE, CLIENTE.PONTO_REFERENCIA,
       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE, TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,
       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,
       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,
       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,
       TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.FAX FAX_TRANSPORTADORA,
       TRANSPORTADORA.PLACA_VEICULO,
       ZELTA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,
       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,
       ZELTA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,
       ZELTA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,
       ZELTA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI
  FROM ZELTA_MAT.NOTA_ENTRADA, ZELTA_FIN.CLIENTE, ZELTA_VEN.TRANSPORTADORA, ZELTA_FIN.TIPO_CLIENTE,
       ZELTA_VEN.DEVOLUCAO_CLIENTE, ZELTA_MAT.NATUREZA_OPERACAO, ZELTA_COOP.PROPRIEDADE_RURAL
 WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE
   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA
   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)
   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA
   AND NOTA_ENTRADA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+)
   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = ZELTA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)
   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from zelta.clausula_in where chave = 0)
 ORDER BY NOTA_ENTRADA.NUMERO_NOTA)");
}

void executa(const char* nome, std::span<const Posicao> item, bool ipi, QObject* owner, print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome(nome);
    VariacaoDevolucao v;
    v.setup = false;
    v.propriedade = false;
    v.sqlDevolucoes = [](bool) { return sqlDevolucoes(); };
    v.sqlItens = SqlItensSemDescontos(true, ipi);
    v.numero = NumeroDevolucao::AntesDoFormulario;
    v.situacaoDaNota = true;
    // The sheet's texts reach column 137 (the rates and the entry date and time).
    v.colunasMinimas = std::max(
        kUltimaColuna, ColunasNecessarias(membro.pagina.colunas, {kCabecalho, item, kTotais, kRodape, kAsteriscos},
                                          membro.pagina.fonte.value_or(print::S10cpp)));
    ExecutaNotaDevolucao(membro, v, owner, *impressora,
                         [&](DevolucaoCorrente& d) { FormularioCamdrel(d, item).imprime(); });
}

} // namespace

void ImprimeNotaDevolucaoCamdrel(QObject* owner, print::RDprint* impressora) {
    executa("Camdrel", kItem, false, owner, impressora);
}

void ImprimeNotaDevolucaoCamdrelNovo(QObject* owner, print::RDprint* impressora) {
    executa("CamdrelNovo", kItemNovo, true, owner, impressora);
}

} // namespace zelta::layouts
