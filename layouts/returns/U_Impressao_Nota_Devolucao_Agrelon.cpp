// The Agrelon firm's return form.
#include "layouts/returns/U_Impressao_Nota_Devolucao_Agrelon.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaAgrelon.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <algorithm>
#include <cmath>

namespace zelta::layouts {

namespace {

using print::comp17;
const QString kTag = QStringLiteral("/*PRG #6470*/");
const QString kBase = QStringLiteral("Data_Base");
inline QString S(const char* t) { return QString::fromLatin1(t); }

const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Peso = mascara("#,##0.000");

// The header on every page; the address rows are the property's or the customer's.
const Posicao kCabecalho[] = {
    {2, 75, S("\"XX\"")},
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}},
    {7, 34, S("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, S("RAZAO_SOCIAL_CLIENTE")},
    {10, 64, S("DOCUMENTO")},
    {10, 87, S("DATA_EMISSAO")},
    {12, 2, S("ENDERECO_CLIENTE")},
    {12, 48, S("BAIRRO_CLIENTE")},
    {12, 73, S("CEP_CLIENTE")},
    {12, 87, S("DATA_ENTRADA"), {primeiros(10)}},
    {14, 2, S("CIDADE_CLIENTE")},
    {14, 60, S("UF_CLIENTE")},
    {14, 64, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

const Posicao kAnulacao[] = {
    {40, 78, S("REGISTRO_MINISTERIO")},
    {42, 8, S("\"******\"")},  {42, 24, S("\"******\"")}, {42, 50, S("\"******\"")}, {42, 70, S("\"******\"")},
    {42, 82, S("\"******\"")}, {44, 8, S("\"******\"")},  {44, 24, S("\"******\"")}, {44, 50, S("\"******\"")},
    {44, 70, S("\"******\"")}, {44, 82, S("\"******\"")},
    {47, 4, S("\"****************\"")}, {47, 58, S("\"***\"")}, {47, 60, S("\"********\"")}, {47, 75, S("\"***\"")},
    {49, 4, S("\"****************\"")}, {49, 48, S("\"****************\"")}, {49, 71, S("\"***\"")},
    {49, 75, S("\"*********\"")},
    {51, 10, S("\"***\"")}, {51, 20, S("\"*****\"")}, {51, 72, S("\"*******\"")}, {51, 85, S("\"*******\"")},
};

const Posicao kFechamento[] = {
    {40, 78, S("REGISTRO_MINISTERIO")},
    {42, 8, S("BASE_ICMS"), {Dinheiro}},
    {42, 24, S("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 50, S("\"0,00\"")},
    {42, 70, S("\"0,00\"")},
    {42, 82, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 8, S("FRETE"), {Dinheiro}},
    {44, 24, S("\"0,00\"")},
    {44, 50, S("\"0,00\"")},
    {44, 70, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {44, 82, S("VALOR_TOTAL"), {Dinheiro}},
    {47, 4, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 58, S("TIPO_FRETE")},
    {47, 60, S("PLACA_VEICULO")},
    {47, 75, S("CGC_TRANSPORTADORA")},
    {49, 4, S("ENDERECO_TRANSPORTADORA")},
    {49, 48, S("CIDADE_TRANSPORTADORA")},
    {49, 71, S("UF_TRANSPORTADORA")},
    {49, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 20, S("ESPECIE_VOLUMES")},
    {51, 72, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {51, 85, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
};

// The joins both item parts share: the returned items of the return, their
// outgoing item, invoice and customer, and the ICMS group item of the
// material's product sold one a box in the material's own unit.
const QString kJuncoes = QStringLiteral(R"(
 WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA
   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO
   AND MATERIAL.CODIGO_MATERIAL = PRODUTO.CODIGO_MATERIAL
   AND PRODUTO_P.CODIGO_MATERIAL = PRODUTO.CODIGO_MATERIAL
   AND PRODUTO_P.CODIGO_UNIDADE_MEDIDA = MATERIAL.CODIGO_UNIDADE_MEDIDA
   AND PRODUTO_P.QUANTIDADE_CAIXA = 1
   AND FAMILIA.CODIGO_FAMILIA = MATERIAL.CODIGO_FAMILIA
   AND GRUPO.CODIGO_FAMILIA = FAMILIA.CODIGO_FAMILIA
   AND GRUPO.CODIGO_GRUPO = MATERIAL.CODIGO_GRUPO
   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO_P.ID_CLASSIFICACAO_FISCAL
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND ESTADO.UF = CLIENTE.UF
   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO_P.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO)");

const QString kTabelas = QStringLiteral(R"(
  FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA, ZELTA_VEN.ITEM_SAIDA_PRODUTO,
       ZELTA_VEN.PRODUTO, ZELTA_VEN.PRODUTO PRODUTO_P, ZELTA_VEN.ITEM_GRUPO_ICMS, ZELTA_VEN.GRUPO_ICMS,
       ZELTA_MAT.MATERIAL, ZELTA_MAT.FAMILIA, ZELTA_MAT.GRUPO, ZELTA_MAT.ESTADO, ZELTA_MAT.NOTA_SAIDA,
       ZELTA_FIS.CLASSIFICACAO_FISCAL, ZELTA_FIN.CLIENTE)");

// The products with their lots, then the distinct tax notes of the return's
// products (bind :ID_DEVOLUCAO_CLIENTE). The referenced-invoices row the form
// adds last is built from the return's invoice numbers, not read here.
const QString kSqlItens =
    QStringLiteral(R"(SELECT /*PRG #6470*/ DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE, DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO,
       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO,
       PRODUTO.CODIGO_PRODUTO,
       SUBSTR(PRODUTO.DESCRICAO_FATURAMENTO,1,25) ||'/'|| SUBSTR(LINHA.DESCRICAO,1,20) DESCRICAO_PRODUTO,
       PRODUTO.CODIGO_UNIDADE_MEDIDA, PRODUTO.ALIQUOTA_IPI,
       SUBSTR(PRODUTO.OBSERVACAO,1,85) ||
       DECODE(ZELTA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM), NULL, NULL,
              '     Lotes: ' || ZELTA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM)) OBSERVACAO_PRODUTO,
       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA,
       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, NOTA_SAIDA.NOTA_SAIDA, NULL OBSERVACAO)") +
    kTabelas + QStringLiteral(", ZELTA_VEN.LINHA") + kJuncoes +
    QStringLiteral("\n   AND PRODUTO.SEQUENCIAL_LINHA = LINHA.SEQUENCIAL_LINHA\nUNION ALL \n"
                   "SELECT DISTINCT 0, 0, 0, NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0, ITEM_GRUPO_ICMS.OBSERVACAO") +
    kTabelas + kJuncoes + QStringLiteral("\n   AND ITEM_GRUPO_ICMS.OBSERVACAO IS NOT NULL");

// The rural property's address, "0" for each value it lacks (bind :propriedade).
const QString kSqlPropriedade = QStringLiteral(
    "select /*PRG #6470*/ nome ||'-'|| nvl(endereco,'0') endereco, ' ' bairro, nvl(cidade,'0') cidade, "
    "nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_estadual,'0') inscricao_produtor  from zelta_agr.propriedade_rural "
    " where id_propriedade_rural  = :propriedade");

// The rural property of the return's first outgoing invoice (bind :ID_DEVOLUCAO_CLIENTE).
const QString kSqlPropriedadeDaDevolucao = QStringLiteral(
    " SELECT /*PRG #6470*/ NS.ID_PROPRIEDADE_RURAL FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN "
    " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE AND NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA "
    " ORDER BY NS.NOTA_SAIDA ");

QString textoNumero(double numero) { return TextoNumero(numero).right(6); }

bool ehProduto(const QVariantHash& item) { return item.value(S("OBSERVACAO")).isNull(); }

// The lines a return's item area is expected to take: each row one, a
// product observation one more up to 30 characters and two more beyond.
int estimativaLinhas(const LinhasLayout& itens) {
    int linhas = 0;
    for (const QVariantHash& item : itens) {
        ++linhas;
        const QVariant obs = item.value(S("OBSERVACAO_PRODUTO"));
        if (!obs.isNull()) linhas += obs.toString().size() <= 30 ? 1 : 2;
    }
    return linhas;
}

// "DEVOLUCAO REFERENTE NF(s): " and the referenced invoices' numbers, ascending, joined by "/".
QString textoReferencias(const LinhasLayout& referenciadas) {
    std::vector<double> numeros;
    for (const QVariantHash& n : referenciadas) numeros.push_back(n.value(S("NOTA_SAIDA")).toDouble());
    std::sort(numeros.begin(), numeros.end());
    QStringList textos;
    for (double n : numeros) textos << TextoNumero(n);
    return QStringLiteral("DEVOLUCAO REFERENTE NF(s): ") + textos.join(u'/');
}

// The item band's kinds: a product with none, one or two pieces of its
// observation on the rows below it, and a note (a tax note or the
// referenced invoices) in one or two pieces from the row below, which the
// next row prints over.
enum TipoAgrelon { Produto, ProdutoUmaParte, ProdutoDuasPartes, Nota, NotaDuasPartes };
const QString kTipo = S("TIPO_AGRELON");
const QString kFolhas = S("FOLHAS_AGRELON");
const QString kItens = S("itensAgrelon");
const QString kAgrelon = S("agrelon");
const QString kDeclaracao = S("declaracaoAgrelon");

// The unit and the quantity share column 53; the quantity, printed after,
// covers the unit as the firm's printer does.
const SobreposicaoConhecida kSobreposicoes[] = {
    {"item", 0, 53, "a quantidade, alinhada à direita, cobre a unidade de medida"},
};
const Posicao kProduto[] = {
    {0, 2, S("CODIGO_PRODUTO"), {}, {}, {}, true},
    {0, 8, S("DESCRICAO_PRODUTO"), {primeiros(39)}, {}, {}, true},
    {0, 48, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 53, S("CODIGO_UNIDADE_MEDIDA"), {}, {}, {}, true},
    {0, 53, S("QUANTIDADE"), {mascara("##0.000#"), alinhaDireita(10)}, {}, {}, true},
    {0, 65, S("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 79, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(11)}, {}, {}, true},
    {0, 94, S("ALIQUOTA_TEXTO"), {}, {}, {}, true},
};
const Posicao kParte1Produto = {1, 8, S("PARTE_1"), {}, comp17, {}, true};
const Posicao kParte2Produto = {2, 8, S("PARTE_2"), {}, comp17, {}, true};
const Posicao kNota1[] = {{1, 2, S("PARTE_1"), {}, comp17, {}, true}};
const Posicao kNota2[] = {{1, 2, S("PARTE_1"), {}, comp17, {}, true}, {2, 2, S("PARTE_2"), {}, comp17, {}, true}};

// The carried total: in on the row before the next sheet's first item, out
// on the row below the sheet's last line.
const Posicao kDeTransporte[] = {{0, 1, S("\"DE TRANSPORTE .....  \""), {}, {}, {}, true},
                                 {0, 22, S("TOTAL"), {mascara("###,###,##0.00")}, {}, {}, true}};
const Posicao kATransportar[] = {{0, 28, S("\"A TRANSPORTAR....    \""), {}, {}, {}, true},
                                 {0, 49, S("TOTAL"), {mascara("##,###,##0.00")}, {}, {}, true}};
const Posicao kNumeroContinua[] = {{63, 5, S("NUMERO_CONTINUA")}};
const Posicao kObservacao[] = {{36, 2, S("OBSERVACAO_1"), {}, comp17},
                               {37, 2, S("OBSERVACAO_2"), {}, comp17},
                               {38, 2, S("OBSERVACAO_3"), {}, comp17}};
const Posicao kFinal[] = {{51, 10, S("VOLUMES")}, {61, 5, S("NUMERO_FORMULARIO")}};
const Posicao kLinhaDeclaracao[] = {{0, 2, S("TEXTO"), {}, comp17, {}, true}};

const DescricaoLayout& descricao() {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_Impressao_Nota_Devolucao_Agrelon"), [] {
        DescricaoLayout l;
        l.cabecalho = {{kFonteDevolucao, kCabecalho}};
        BandaLayout b;
        b.fonte = kItens;
        b.colunaTotal = S("VALOR_TOTAL_PRODUTO");
        static const std::vector<Posicao> produto1 = [] {
            std::vector<Posicao> m(std::begin(kProduto), std::end(kProduto));
            m.push_back(kParte1Produto);
            return m;
        }();
        static const std::vector<Posicao> produto2 = [] {
            std::vector<Posicao> m = produto1;
            m.push_back(kParte2Produto);
            return m;
        }();
        b.tipos = {{kTipo, kProduto}, {kTipo, produto1}, {kTipo, produto2}, {kTipo, kNota1}, {kTipo, kNota2}};
        TransporteLayout t;
        t.colunaTipo = kTipo;
        t.pesos = {{1, 0, 0, true}, {2, 0, 1, true}, {3, 0, 2, true}, {1, 0, 0, false, 1}, {2, 0, 1, false, 1}};
        t.linhaInicial = 21;
        t.capacidade = 15;
        t.menosComTransporte = true;
        t.quebraNaUltima = true;
        t.transporteNegativo = true;
        t.entrada = kDeTransporte;
        t.saida = kATransportar;
        t.antesRotulo = {{kFonteDevolucao, kAnulacao}};
        t.depoisRotulo = {{kAgrelon, kNumeroContinua}};
        t.colunaFolhas = kFolhas;
        t.quebraSoComFolhas = true;
        t.entradaAguarda = true;
        b.transporte = t;
        l.banda = b;
        l.blocos = {{.tipo = BlocoLayout::Mapa, .fonte = kAgrelon, .mapa = kObservacao},
                    {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = kFechamento},
                    {.tipo = BlocoLayout::Resumo, .fonte = kDeclaracao, .linha = 52, .mapa = kLinhaDeclaracao},
                    {.tipo = BlocoLayout::Mapa, .fonte = kAgrelon, .mapa = kFinal}};
        l.sobreposicoes = kSobreposicoes;
        // The member's own source answers only these.
        l.colunas.insert(kAgrelon, {S("NUMERO_CONTINUA"), S("NUMERO_FORMULARIO"), S("OBSERVACAO_1"), S("OBSERVACAO_2"),
                                    S("OBSERVACAO_3"), S("VOLUMES")});
        return l;
    }());
    return d;
}

// The band's rows: each by its kind, a product's ICMS rate as "18%" (or
// "%"), its observation and a note in one line cut in pieces of 55 and 100;
// the first row carries the pages the member expects.
LinhasLayout linhasDaBanda(const LinhasLayout& itens) {
    LinhasLayout linhas = itens;
    const int folhas = int(std::ceil(estimativaLinhas(itens) / 15.0));
    for (QVariantHash& item : linhas) {
        const bool produto = ehProduto(item);
        const QVariant texto = item.value(produto ? S("OBSERVACAO_PRODUTO") : S("OBSERVACAO"));
        const QString t = texto.isNull() ? QString() : zelta::TextoEmUmaLinha(texto.toString());
        const bool duas = t.size() > 55;
        if (produto) {
            const QVariant aliquota = item.value(S("ALIQUOTA_ICMS"));
            item.insert(S("ALIQUOTA_TEXTO"),
                        aliquota.isNull() ? QStringLiteral("%") : AplicaFormato(aliquota, {mascara("0")}) + u'%');
            item.insert(kTipo, texto.isNull() ? Produto : duas ? ProdutoDuasPartes : ProdutoUmaParte);
        } else {
            item.insert(kTipo, duas ? NotaDuasPartes : Nota);
        }
        item.insert(S("PARTE_1"), duas ? t.left(55) : t);
        item.insert(S("PARTE_2"), duas ? t.mid(55, 100) : QString());
        item.insert(kFolhas, folhas);
    }
    return linhas;
}

void imprimeFolha(DevolucaoCorrente& d) {
    // Each return prints its own property's address, when it has one.
    const QVariant idPropriedade =
        db::Query::scalar(kSqlPropriedadeDaDevolucao, {{S("ID_DEVOLUCAO_CLIENTE"), d.id()}}, QVariant());
    const LinhasLayout propriedade =
        idPropriedade.isNull() ? LinhasLayout{} : LinhasDaNota(kSqlPropriedade, S("propriedade"), idPropriedade);
    if (!propriedade.empty()) {
        static const std::pair<const char*, const char*> kEndereco[] = {
            {"ENDERECO_CLIENTE", "ENDERECO"}, {"BAIRRO_CLIENTE", "BAIRRO"}, {"CEP_CLIENTE", "CEP"},
            {"CIDADE_CLIENTE", "CIDADE"},     {"UF_CLIENTE", "UF"},         {"INSCRICAO_ESTADUAL_CLIENTE", "INSCRICAO_PRODUTOR"}};
        for (const auto& [coluna, dePropriedade] : kEndereco)
            d.linha.insert(S(coluna), propriedade.front().value(S(dePropriedade)));
    }
    d.linha.insert(S("REGISTRO_MINISTERIO"), LeConfiguracao(S("registro_ministerio_agrelon")).toString());
    LinhasLayout itens = d.itens;
    QVariantHash referencias;
    for (const char* numero : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL_PRODUTO", "ALIQUOTA_IPI", "ALIQUOTA_ICMS",
                               "NOTA_SAIDA"})
        referencias.insert(S(numero), 0);
    for (const char* texto : {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CODIGO_UNIDADE_MEDIDA", "OBSERVACAO_PRODUTO",
                              "CODIGO_CLASSIFICACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
        referencias.insert(S(texto), QVariant());
    referencias.insert(S("OBSERVACAO"), textoReferencias(d.referenciadas));
    itens.push_back(referencias);

    DadosLayout dados = DadosDevolucao(d);
    dados.linhas.insert(kItens, [itens] { return linhasDaBanda(itens); });
    dados.linhas.insert(kDeclaracao, [] {
        LinhasLayout linhas;
        for (const QString& l : DeclaracaoLoteValidade()) linhas.push_back({{S("TEXTO"), l}});
        return linhas;
    });
    dados.campos.insert(kAgrelon, [&d](const QString& coluna) -> QVariant {
        if (coluna == QLatin1String("NUMERO_CONTINUA")) return QVariant(textoNumero(d.numero));
        if (coluna == QLatin1String("NUMERO_FORMULARIO")) return QVariant(Picture(QStringLiteral("000000"), d.numero));
        for (int i = 0; i < 3; ++i)
            if (coluna == QStringLiteral("OBSERVACAO_%1").arg(i + 1)) return QVariant(d.observacao.mid(60 * i, 60));
        if (coluna == QLatin1String("VOLUMES")) {
            const QVariant volumes = db::Query::scalar(
                QStringLiteral(" SELECT /*PRG #6470*/ SUM(ns.quantidade_volumes) volumes FROM zelta_mat.nota_saida ns, "
                               "zelta_ven.devolucao_cliente_nota dcn WHERE ns.sequencial_nota_saida = "
                               "dcn.sequencial_nota_saida AND dcn.id_devolucao_cliente = :id_devolucao_cliente"),
                {{S("id_devolucao_cliente"), d.id()}}, QVariant());
            return volumes.isNull() ? QVariant() : QVariant(AplicaFormato(volumes, {}));
        }
        return QVariant();
    });
    ImprimeDescricao(d.impressora, descricao(), dados);
}

// The return marked printed, with its number when the run drew one for an
// incoming invoice neither printed nor cancelled; the company's sequence
// brought up to every number drawn, so none is drawn twice; the returned
// lots' stock entries stamped with the printed number. A return another
// workstation printed meanwhile is left as it is.
void gravaDevolucao(const GravacaoDevolucao& g) {
    const bool guardaNumero = g.numerada && g.situacaoNota != QLatin1String("I") && g.situacaoNota != QLatin1String("C");
    db::Query q(kBase);
    q.sql().setText(QStringLiteral("UPDATE /*PRG #6470*/ ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I'") +
                    (guardaNumero ? QStringLiteral(", NUMERO_NOTA_ENTRADA = :nota") : QString()) +
                    QStringLiteral(" WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE AND NVL(SITUACAO, ' ') NOT IN ('I', 'C')"));
    if (guardaNumero) q.paramByName(S("nota")).setValue(g.nota);
    q.paramByName(S("ID_DEVOLUCAO_CLIENTE")).setValue(g.id);
    q.execSql();
    if (q.rowsAffected() == 0) return;
    if (g.numerada) {
        db::Query s(kBase);
        s.sql().setText(QStringLiteral("UPDATE /*PRG #6470*/ ZELTA_MAT.NOTA_SAIDA_SEQUENCIA "
                                       "SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota) "
                                       "WHERE CODIGO_EMPRESA = :empresa"));
        s.paramByName(S("nota")).setValue(g.nota);
        s.paramByName(S("empresa")).setValue(g.empresa);
        s.execSql();
    }
    db::Query l(kBase);
    l.sql().setText(QStringLiteral(R"(UPDATE /*PRG #6470*/ ZELTA_MAT.CONTA_CORRENTE_PRODUTO
   SET DOCUMENTO = :nota
 WHERE SEQUENCIAL_CONTA_CORRENTE IN (SELECT L.SEQUENCIAL_CONTA_CORRENTE
                                       FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE L, ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM I,
                                            ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA N
                                      WHERE I.ID_DEVOLUCAO_CLIENTE_ITEM = L.ID_DEVOLUCAO_CLIENTE_ITEM
                                        AND N.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA
                                        AND N.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE))"));
    l.paramByName(S("nota")).setValue(TextoNumero(g.nota));
    l.paramByName(S("ID_DEVOLUCAO_CLIENTE")).setValue(g.id);
    l.execSql();
}

} // namespace

void ImprimeNotaDevolucaoAgrelon(QObject* owner, print::RDprint* impressora) {
    VariacaoDevolucao v;
    v.tag = kTag;
    v.propriedade = false;
    v.observacaoDaDevolucao = true;
    v.clienteDoCadastro = true;
    v.ordem = QStringLiteral("ORDER BY NOTA_ENTRADA.NUMERO_NOTA");
    v.sqlItens = kSqlItens;
    v.numero = NumeroDevolucao::ControleFormularioSemZeros;
    // A first print takes a number, whatever its incoming invoice's
    // situation; a transfer ("T") keeps the incoming invoice's.
    v.numeraDevolucao = [](const QVariantHash& devolucao) {
        return devolucao.value(S("SITUACAO_DEVOLUCAO")).toString().trimmed() != QLatin1String("I") &&
               devolucao.value(S("TIPO_NOTA")).toString().trimmed() != QLatin1String("T");
    };
    v.gravacao = gravaDevolucao;
    v.unidadeDaCorrida = true;
    ExecutaNotaDevolucao(MembroNotaDevolucaoPorNome("Agrelon"), v, owner, *impressora, imprimeFolha);
}

} // namespace zelta::layouts
