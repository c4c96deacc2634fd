// The Vitamore firm's return form.
#include "layouts/returns/U_Impressao_Nota_Devolucao_Vitamore.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelVitamor.h"
#include "layouts/TextosLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"
#include "platform/db/Query.h"

namespace zelta::layouts {

namespace {

const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

// The header rows both kinds of page share: the number, CEP, entry date and
// time as the form prints them (the first page the workstation's time, a
// continued one the entry's).
const Posicao kCabecalhoProprio[] = {
    {2, 109, S("\"X\"")},
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}},
};
const std::vector<Posicao> kCabecalho = MapasJuntos(
    {kCabecalhoProprio, MapaDaFamilia(vitamor::kCabecalho, {{"NUMERO", "NUMERO_6"},
                                                             {"CEP_CLIENTE", "CEP_IMPRESSO"},
                                                             {"DATA_SAIDA", "ENTRADA_DIA"},
                                                             {"HORA", "HORA_IMPRESSA"}})});

const Posicao kItemProprio[] = {
    {0, 10, S("DESCRICAO_PRODUTO"), {primeiros(50)}, {}, {}, true},
    {0, 84, S("QUANTIDADE"), {mascara("##0.000#"), alinhaDireita(10)}, {}, {}, true},
    {0, 95, S("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 115, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(11)}, {}, {}, true},
};
const std::vector<Posicao> kItem = MapasJuntos({vitamor::kItem, kItemProprio});

const Posicao kTotaisProprios[] = {{44, 91, S("VALOR_TOTAL_IPI"), {Dinheiro, alinhaDireita(15)}}};
const std::vector<Posicao> kTotais =
    MapasJuntos({MapaDaFamilia(vitamor::kTotais, {{"DOCUMENTO_TRANSPORTADORA", "CGC_TRANSPORTADORA"}}), kTotaisProprios});

const QString kSqlItens = QStringLiteral(R"(SELECT DEVOLUCAO_CLIENTE_ITEM.*,
       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO,
       PRODUTO.CODIGO_PRODUTO, PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, PRODUTO.CODIGO_UNIDADE_MEDIDA,
       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA,
       ITEM_GRUPO_ICMS.OBSERVACAO, ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, PRODUTO.ALIQUOTA_IPI, PRODUTO.EMBALAGEM,
       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, NOTA_SAIDA.NOTA_SAIDA
  FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA, ZELTA_VEN.ITEM_SAIDA_PRODUTO,
       ZELTA_VEN.PRODUTO, ZELTA_FIS.CLASSIFICACAO_FISCAL, ZELTA_FIN.CLIENTE, ZELTA_VEN.ITEM_GRUPO_ICMS,
       ZELTA_VEN.GRUPO_ICMS, ZELTA_MAT.ESTADO, ZELTA_MAT.NOTA_SAIDA
 WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA
   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO = PRODUTO.SEQUENCIAL_PRODUTO
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO
   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO.ID_CLASSIFICACAO_FISCAL
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND ESTADO.UF = CLIENTE.UF
   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO
 ORDER BY PRODUTO.CODIGO_PRODUTO)");

// The number as the form prints it: plain, its last six characters.
QString textoNumero(double numero) { return TextoNumero(numero).right(6); }

// The rate with its percent sign in five columns ("%" alone without a rate).
QString textoAliquota(const QVariant& aliquota) {
    const QString t = aliquota.isNull() ? QString() : AplicaFormato(aliquota, {mascara("0")});
    return (t + u'%').rightJustified(5);
}

const QString kFonteVitamore = QStringLiteral("vitamore");
const QString kFonteVolumes = QStringLiteral("volumes");
const QString kItens = QStringLiteral("itens");

const Posicao kAliquota[] = {{0, 132, S("ALIQUOTA_TEXTO"), {}, {}, {}, true}};
const Posicao kNotaItem[] = {{0, 15, S("NOTA_ITEM"), {}, {}, {}, true}};
const Posicao kNumeroAnulacao[] = {{63, 124, S("NUMERO_6")}};
const Posicao kObservacao[] = {
    {36, 30, S("PARTE_OBSERVACAO_1")},
    {37, 30, S("PARTE_OBSERVACAO_2")},
    {38, 30, S("PARTE_OBSERVACAO_3")},
};
const Posicao kVolumes[] = {{51, 4, S("VOLUMES")}};
const Posicao kNumeroCanhoto[] = {{62, 124, S("NUMERO_6")}};

const QString kTipo = QStringLiteral("TIPO_LINHA_VITAMORE");
const QString kContinuada = QStringLiteral("folhaContinuada");
const Posicao kATransportar[] = {{0, 28, S("\"A TRANSPORTAR....    \""), {}, {}, {}, true},
                                 {0, 49, S("TOTAL"), {mascara("##,###,##0.00")}, {}, {}, true}};
const Posicao kDeTransporte[] = {{0, 10, S("\"DE TRANSPORTE .....  \""), {}, {}, {}, true},
                                 {0, 31, S("TOTAL"), {mascara("###,###,##0.00")}, {}, {}, true}};

// The item rows carried over pages: every row its item map and rate, a row
// with an observation its note on the line below (two lines); only products
// carry their total. A continued page strikes out its boxes and repeats the number.
DescricaoLayout descricao() {
    DescricaoLayout d;
    d.cabecalho = {{kFonteVitamore, kCabecalho}};
    static const std::vector<Posicao> linha = [] {
        std::vector<Posicao> m = kItem;
        m.insert(m.end(), std::begin(kAliquota), std::end(kAliquota));
        return m;
    }();
    static const std::vector<Posicao> comNota = [] {
        std::vector<Posicao> m = linha;
        Posicao nota = kNotaItem[0];
        nota.linha = 1;
        m.push_back(nota);
        return m;
    }();
    BandaLayout b;
    b.fonte = kItens;
    b.colunaTotal = S("VALOR_TOTAL_PRODUTO");
    b.tipos = {{kTipo, linha}, {kTipo, comNota}, {kTipo, linha}, {kTipo, comNota}};
    TransporteLayout t;
    t.colunaTipo = kTipo;
    t.pesos = {{1, 0, 0, true}, {2, 0, 1, true}, {1, 0, 0, false}, {2, 0, 1, false}};
    t.linhaInicial = 20;
    t.capacidade = 18;
    t.minimoLinhas = 17;
    t.menosComTransporte = true;
    t.quebraNaUltima = true;
    t.entradaAguarda = true;
    t.entrada = kDeTransporte;
    t.saida = kATransportar;
    t.antesRotulo = {{kFonteDevolucao, vitamor::kQuadrosAnulados}, {kFonteVitamore, kNumeroAnulacao}};
    t.ganchoContinuada = kContinuada;
    b.transporte = t;
    d.banda = b;
    d.blocos = {
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteVitamore, .mapa = kObservacao},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteVitamore, .mapa = kTotais},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteVolumes, .mapa = kVolumes},
        BlocoNotasReferenciadas(53),
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteVitamore, .mapa = kNumeroCanhoto},
    };
    return d;
}

class FormularioVitamore {
public:
    explicit FormularioVitamore(DevolucaoCorrente& d) : d_(d), r_(d.impressora) {}

    void imprime() {
        DadosLayout dados = DadosDevolucao(d_);
        dados.campos.insert(kFonteVitamore, fonte());
        dados.campos.insert(kFonteVolumes, [this](const QString&) {
            return db::Query::scalar(
                QStringLiteral(" SELECT SUM(ns.quantidade_volumes) volumes FROM zelta_mat.nota_saida ns, "
                               "zelta_ven.devolucao_cliente_nota dcn WHERE ns.sequencial_nota_saida = "
                               "dcn.sequencial_nota_saida AND dcn.id_devolucao_cliente = :id_devolucao_cliente"),
                {{QStringLiteral("id_devolucao_cliente"), d_.id()}}, QVariant());
        });
        dados.linhas.insert(kItens, [this] { return linhas(); });
        dados.ganchos.insert(kContinuada, [this](CorridaLayout&) { continuacao_ = true; });
        static const DescricaoLayout kDescricao =
            Verificada(QStringLiteral("U_Impressao_Nota_Devolucao_Vitamore"),
                       ComColunasDevolucao(descricao(), d_, kFonteVitamore,
                                           {"NUMERO_6", "PARTE_OBSERVACAO_1", "PARTE_OBSERVACAO_2", "PARTE_OBSERVACAO_3",
                                            "CEP_IMPRESSO", "ENTRADA_DIA", "HORA_IMPRESSA"}));
        ImprimeDescricao(r_, kDescricao, dados);
    }

private:
    // The band's rows by kind, each with its rate's text and its observation in one line.
    LinhasLayout linhas() const {
        LinhasLayout linhas = d_.itens;
        for (QVariantHash& item : linhas) {
            const QVariant obs = item.value(S("OBSERVACAO"));
            const bool produto = TipoItem(item) == TipoItemDevolucao::Produto;
            item.insert(kTipo, (produto ? 0 : 2) + (obs.isNull() ? 0 : 1));
            item.insert(S("ALIQUOTA_TEXTO"), textoAliquota(item.value(S("ALIQUOTA_ICMS"))));
            if (!obs.isNull()) item.insert(S("NOTA_ITEM"), zelta::TextoEmUmaLinha(obs.toString()).left(80));
        }
        return linhas;
    }

    FonteDados fonte() {
        return [this](const QString& coluna) -> QVariant {
            if (coluna == QLatin1String("NUMERO_6")) return textoNumero(d_.numero);
            if (coluna.startsWith(QLatin1String("PARTE_OBSERVACAO_"))) return ParteObservacao(d_, coluna, 80, 3);
            if (coluna == QLatin1String("CEP_IMPRESSO")) {
                const QString cep = d_.valor(QStringLiteral("CEP_CLIENTE")).toString();
                return continuacao_ ? cep.left(5) + u'-' + cep.mid(5, 3) : cep;
            }
            if (coluna == QLatin1String("ENTRADA_DIA") || coluna == QLatin1String("HORA_IMPRESSA")) {
                const QString entrada = AplicaFormato(d_.valor(QStringLiteral("DATA_ENTRADA")), {});
                if (coluna == QLatin1String("ENTRADA_DIA")) return entrada.left(10);
                return continuacao_ ? entrada.mid(10, 8) : HoraEstacao().toString(QStringLiteral("hh:mm:ss"));
            }
            return d_.valor(coluna);
        };
    }

    DevolucaoCorrente& d_;
    print::RDprint& r_;
    bool continuacao_ = false;
};

} // namespace

void ImprimeNotaDevolucaoVitamore(QObject* owner, print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("Vitamore");
    VariacaoDevolucao v;
    v.horaEntrada = false;
    v.tipoNota = false;
    v.substituicao = false;
    v.setup = false;
    v.observacaoDaDevolucao = true;
    v.clienteDoCadastro = true;
    v.ordem = QStringLiteral("ORDER BY NOTA_ENTRADA.NUMERO_NOTA");
    v.sqlItens = kSqlItens;
    v.gravaSoSituacao = true;
    v.unidadeDaCorrida = true;
    ExecutaNotaDevolucao(membro, v, owner, *impressora, [](DevolucaoCorrente& d) { FormularioVitamore(d).imprime(); });
}

} // namespace zelta::layouts
