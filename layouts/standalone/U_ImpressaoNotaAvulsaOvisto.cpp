// The Ovisto firm's stand-alone form on the frame's run and carry step.
#include "layouts/standalone/U_ImpressaoNotaAvulsaOvisto.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/standalone/FormularioAgricola.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/TransporteItens.h"
#include "platform/db/Values.h"

#include <memory>

namespace zelta::layouts {

namespace {

inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
#define AST(n) S("\"" n "\"")

// Rows 1 to 13 ("continua": a continued page).
const Posicao kCabecalho[] = {
    {1, 63, S("\"XX\"")},
    {1, 86, S("NUMERO"), {mascara("000000")}, {}, S("continua")},
    {6, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25), removeAcentos()}, {}, S("!continua")},
    {6, 1, S("NATUREZA_CONTINUA"), {primeiros(25)}, {}, S("continua")},
    {6, 33, S("CODIGO_NATUREZA_OPERACAO")},
    {9, 2, S("NOME_CLIENTE"), {removeAcentos()}},
    {9, 63, S("DOCUMENTO_AGRICOLA")},
    {9, 85, S("DATA_EMISSAO")},
    {11, 2, S("ENDERECO_CLIENTE"), {removeAcentos()}},
    {11, 48, S("BAIRRO_CLIENTE"), {removeAcentos()}},
    {11, 73, S("CEP_CLIENTE")},
    {11, 85, S("DATA_SAIDA")},
    {13, 2, S("CIDADE_CLIENTE"), {removeAcentos()}},
    {13, 45, S("FONE_CLIENTE")},
    {13, 59, S("UF_CLIENTE")},
    {13, 63, S("INSCRICAO_FORMATADA"), {}, {}, S("!continua")},
    {13, 85, S("HORA_ESTACAO"), {}, {}, S("!continua")},
};

const Posicao kTotais[] = {
    {36, 82, S("VALOR_ISS"), {Dinheiro}},
    {38, 82, S("SOMA_SERVICOS"), {Dinheiro}},
    {41, 8, S("BASE_ICMS"), {Dinheiro}},
    {41, 24, S("IMPOSTO_ICMS"), {Dinheiro}},
    {41, 50, S("\"0,00\"")},
    {41, 70, S("\"0,00\"")},
    {41, 82, S("SOMA_PRODUTOS"), {Dinheiro}},
    {43, 8, S("FRETE"), {Dinheiro}},
    {43, 24, S("\"0,00\"")},
    {43, 50, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {43, 70, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {43, 82, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {46, 4, S("RAZAO_SOCIAL_TRANSPORTADORA"), {removeAcentos()}},
    {46, 58, S("TIPO_FRETE")},
    {46, 60, S("PLACA_VEICULO")},
    {46, 75, S("CGC_TRANSPORTADORA")},
    {48, 4, S("ENDERECO_TRANSPORTADORA"), {removeAcentos()}},
    {48, 48, S("CIDADE_TRANSPORTADORA"), {removeAcentos()}},
    {48, 71, S("UF_TRANSPORTADORA")},
    {48, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 10, S("QUANTIDADE_VOLUMES")},
    {50, 20, S("ESPECIE_VOLUMES")},
    {50, 72, S("PESO_BRUTO"), {mascara("###.000")}},
    {50, 85, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

// The boxes of a page that continues, and its number at the foot.
const Posicao kAnulados[] = {
    {35, 82, AST("*****")},
    {37, 82, AST("*****")},
    {41, 8, AST("******")},
    {41, 24, AST("******")},
    {41, 50, AST("******")},
    {41, 70, AST("******")},
    {41, 82, AST("******")},
    {43, 8, AST("******")},
    {43, 24, AST("******")},
    {43, 50, AST("******")},
    {43, 70, AST("******")},
    {43, 82, AST("******")},
    {46, 4, AST("****************")},
    {46, 58, AST("***")},
    {46, 60, AST("********")},
    {46, 75, AST("***")},
    {48, 4, AST("****************")},
    {48, 48, AST("****************")},
    {48, 71, AST("***")},
    {48, 75, AST("*********")},
    {50, 10, AST("***")},
    {50, 20, AST("*****")},
    {50, 72, AST("*******")},
    {50, 85, AST("*******")},
    {62, 5, S("NUMERO_CONTINUA")},
};

#undef AST

QString sqlItens() {
    return S(R"( SELECT
 NS.CODIGO_PRODUTO, NS.DESCRICAO,
 DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,
 (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
 NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,
 P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE, NS.TIPO, L.DESCRICAO NOME_LINHA
FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS,
ZELTA_VEN.PRODUTO P,
ZELTA_MAT.V_MATERIAL M,
ZELTA_VEN.LINHA L
WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
AND ns.codigo_produto  = p.codigo_produto(+)
AND p.codigo_material  = m.codigo_material(+)
AND p.sequencial_linha = l.sequencial_linha(+)
ORDER BY TIPO, SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

QString sqlRetencoes() {
    return S(R"(SELECT I.DESCRICAO, T.ALIQUOTA,
SUM(T.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO
FROM ZELTA_FIS.TRIBUTACAO_SAIDA T,
ZELTA_FIS.TIPO_IMPOSTO I
WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA
AND T.CODIGO_TIPO_IMPOSTO   = I.CODIGO_TIPO_IMPOSTO
AND I.CODIGO_TIPO_IMPOSTO NOT IN (1,2,11)
GROUP BY I.DESCRICAO, T.ALIQUOTA)");
}

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A text at the running line of its block: a service piece, the last one
// cut at the page's edge; an observation piece in condensed print.
const Posicao kServico[] = {{0, 2, S("TEXTO"), {}, {}, {}, true}};
const Posicao kServicoAteBorda[] = {{0, 2, S("TEXTO"), {}, {}, {}, true, true}};
const Posicao kObservacao[] = {{0, 7, S("TEXTO"), {}, print::comp17, {}, true}};

const Posicao kRetencao[] = {
    {0, 2, S("DESCRICAO"), {}, {}, {}, true},
    {0, 14, S("ALIQUOTA"), {mascara("##0.00%")}, {}, {}, true},
    {0, 22, S("IMPOSTO_DEBITADO"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

const QString kItensOvisto = S("itensOvisto");

const FormaAgricola kForma{
    .pecas = {36, 7, 7, true}, .linhaCorpo = 29, .colunaCorpo = 7, .corpoSemAcentos = true, .linhaVencimentos = 16};

// Header rows 1 to 13, the titles from row 16, products from row 21 and
// services from row 33 on one carry step, the body observation from row 29,
// totals, carrier and volumes, the retained taxes from row 53.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        {.tipo = B::Gancho, .gancho = kVencimentosAgricolas},
        {.tipo = B::Gancho, .gancho = kItensOvisto},
        {.tipo = B::Gancho, .gancho = kCorpoAgricola},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
        {.tipo = B::Resumo,
         .fonte = S("retencoes"),
         .linha = 53,
         .coluna = 2,
         .texto = S("RETENCAO CONFORME LEI 10833/2003"),
         .mapa = kRetencao},
    };
    return d;
}

// What the item step leaves for the header and the boxes.
struct EstadoOvisto {
    bool continua = false;
    int linhaServico = 33;
    core::Decimal somaProdutos;
    core::Decimal somaServicos;
};

// Products on the item rows with their pieces and observations; services in
// their own block, up to 68 characters whole with their accents, longer
// without them in pieces of 68, 68 and 200 on consecutive rows outside the
// page's count; another item's observation on the product rows.
void itensOvisto(CorridaLayout& c, const DadosLayout& dados, EstadoOvisto& e, const LinhasLayout& itens) {
    print::RDprint& r = c.impressora;
    const FonteDados campos = dados.campos.value(kFonteNota);
    const auto texto = [](const QString& t) -> FonteDados { return [t](const QString&) { return QVariant(t); }; };
    TransporteItens t(
        r, 8, 21, [&] { ImprimeMapa(r, kAnulados, campos, 0, dados.condicoes); },
        [&] {
            e.linhaServico = 34;
            e.continua = true;
            ImprimeMapa(r, kCabecalho, campos, 0, dados.condicoes);
        },
        TransporteAgricola(1));
    // Every row an item takes counts, its observation's too: counting
    // only the item's own row let a page of observed products run on
    // over the services and the boxes without a break.
    for (const QVariantHash& i : itens) t.totalLinhas += LinhasItemAgricola(i.value(S("OBSERVACAO")));
    t.quebraAlem = [&e] { return e.linhaServico > 37; };
    t.aposEntrada = [&e] { ++e.linhaServico; };
    t.linha = 21;
    e.linhaServico = 33;
    const auto observacao = [&](const QString& obs) {
        ++t.naPagina;
        t.transporta();
        ImprimeMapa(r, kObservacao, texto(obs.left(55)), t.linha++);
        if (obs.size() <= 55) return;
        ++t.naPagina;
        t.transporta();
        ImprimeMapa(r, kObservacao, texto(obs.mid(55, 100)), t.linha++);
    };
    const auto servico = [&](const QString& descricao) {
        const QString umaLinha = TextoEmUmaLinha(descricao);
        if (umaLinha.size() <= 68) {
            ImprimeMapa(r, kServico, texto(umaLinha), e.linhaServico);
            return;
        }
        const QString sem = RemoveAcentos(umaLinha);
        ImprimeMapa(r, kServico, texto(sem.left(68)), e.linhaServico);
        ImprimeMapa(r, kServico, texto(sem.mid(68, 68)), ++e.linhaServico);
        ImprimeMapa(r, kServicoAteBorda, texto(sem.mid(136, 200)), ++e.linhaServico);
    };
    for (const QVariantHash& i : itens) {
        const core::Decimal valor = db::values::toDecimal(i.value(S("VALOR_TOTAL")));
        const QString tipo = Texto(i.value(S("TIPO"))).trimmed();
        const QVariant obs = i.value(S("OBSERVACAO"));
        t.acumulado += valor;
        if (tipo == QLatin1String("P")) {
            ++t.naPagina;
            const bool codigo = !i.value(S("CODIGO_PRODUTO")).isNull();
            ImprimeMapa(r, ColunasItemAgricola(), [&i](const QString& col) { return i.value(col.toUpper()); }, t.linha,
                        {{S("codigo"), [codigo] { return codigo; }}});
            e.somaProdutos += valor;
            ImprimeDescricaoEObservacao(r, t, DescricaoItemAgricola(i.value(S("DESCRICAO"))), obs, kForma.pecas);
        } else {
            if (tipo == QLatin1String("S")) {
                servico(Texto(i.value(S("DESCRICAO"))));
                e.somaServicos += valor;
            }
            // Another item's observation prints on the product rows; the
            // service block still moves on, so the next service never
            // prints over this one's last row.
            if (!obs.isNull()) observacao(RemoveAcentos(obs.toString()));
            ++e.linhaServico;
        }
        t.transporta();
    }
    c.L = t.linha;
}

void imprimeNota(NotaAvulsaCorrente& nota) {
    static const DescricaoLayout kDescricao = descricao();
    const QVariant seq = nota.sequencial();
    const LinhasLayout itens = LinhasDaNota(sqlItens(), S("SEQ_NOTA"), seq);
    auto e = std::make_shared<EstadoOvisto>();
    const QString documento = DocumentoAgricola(nota);
    const QString inscricao = InscricaoAgricola(nota);
    const QString hora = HoraEstacao().time().toString(S("hh:mm:ss"));
    DadosLayout dados = DadosNotaAvulsa(nota);
    dados.campos.insert(kFonteNota, [&nota, e, documento, inscricao, hora](const QString& c) -> QVariant {
        if (c == QLatin1String("DOCUMENTO_AGRICOLA")) return documento;
        if (c == QLatin1String("HORA_ESTACAO")) return hora;
        if (c == QLatin1String("INSCRICAO_FORMATADA")) return inscricao;
        if (const auto continua = CampoContinuaAgricola(nota, c)) return *continua;
        if (c == QLatin1String("SOMA_PRODUTOS")) return e->somaProdutos.toVariant();
        if (c == QLatin1String("SOMA_SERVICOS")) return e->somaServicos.toVariant();
        return nota.valor(c);
    });
    dados.condicoes.insert(S("continua"), [e] { return e->continua; });
    dados.linhas.insert(S("retencoes"), [seq] { return LinhasDaNota(sqlRetencoes(), S("SEQUENCIAL_NOTA"), seq); });
    GanchosFormaAgricola(dados, nota, kForma, {});
    dados.ganchos.insert(kItensOvisto, [&dados, e, &itens](CorridaLayout& c) { itensOvisto(c, dados, *e, itens); });
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

} // namespace

void ImprimeNotaAvulsaOvisto(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.nomeSemCodigo = true;
    q1.entidadeOpcional = true;
    q1.propriedadeAgricola = true;
    q1.enderecoPropriedade = VariacaoQ1::EnderecoPropriedade::SemNumero;
    q1.valorIss = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Ovisto"), q1, *impressora, imprimeNota);
}

} // namespace zelta::layouts
