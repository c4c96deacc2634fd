// The Vitamor form: its own invoice statement over the window's list, the
// position tables, the body rows of the order items' statement with the sheet
// break (18 rows, then 17; a text row counts two), and the printed mark.
#include "layouts/outgoing/U_ImpressaoNotaSaidaVitamor.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelVitamor.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/core/Decimal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
#define AST(n) S("\"" n "\"")

// The invoices with their customer, carrier, order and load. The order is the
// one the invoice's general or export load items name; an invoice whose items
// name it more than once still comes once.
const QString kSelecao =
    QStringList(
        {
            S("SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.DATA_SAIDA, "
              "NOTA_SAIDA.DATA_EMISSAO,"),
            S("       NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES,"),
            S("       NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.OBSERVACOES_CORPO,"),
            S("       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES,"),
            S("       NOTA_SAIDA.MARCA, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.SITUACAO,"),
            S("       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,"),
            S("       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO "
              "ENDERECO_CLIENTE,"),
            S("       CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CNPJ CGC_CLIENTE, CLIENTE.INSCRICAO_ESTADUAL "
              "INSCRICAO_ESTADUAL_CLIENTE,"),
            S("       CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.CEP CEP_CLIENTE,"),
            S("       CLIENTE.TIPO_PESSOA, CLIENTE.UF UF_CLIENTE, CLIENTE.SUFRAMA,"),
            S("       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,"),
            S("       NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,"),
            S("       TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,"),
            S("       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,"),
            S("       TRANSPORTADORA.UF UF_TRANSPORTADORA, TRANSPORTADORA.CGC CGC_TRANSPORTADORA,"),
            S("       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"),
            S("       PEDIDO.PEDIDO_CLIENTE, PEDIDO.OBSERVACAO_NOTA, PEDIDO.DESCONTO_ESPECIAL, "
              "ROMANEIO.PLACA_VEICULO,"),
            S("       ZELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"),
            S("       ZELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"),
            S("       ZELTA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,"),
            S("       ZELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"),
            S("       ZELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"),
            S("       ZELTA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI"),
            S("  FROM ZELTA_MAT.NOTA_SAIDA, ZELTA_FIN.CLIENTE, ZELTA_VEN.PEDIDO, ZELTA_VEN.TRANSPORTADORA, "
              "ZELTA_VEN.ROMANEIO"),
            S(" WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"),
            S("   AND PEDIDO.SEQUENCIAL_PEDIDO = (SELECT MIN(ITEM_ROMANEIO.SEQUENCIAL_PEDIDO) FROM "
              "ZELTA_VEN.ITEM_ROMANEIO"),
            S("                                    WHERE ITEM_ROMANEIO.SEQUENCIAL_NOTA_SAIDA = "
              "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
            S("                                      AND ITEM_ROMANEIO.TIPO_ITEM IN ('GE','EX') )"),
            S("   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA(+) = PEDIDO.SEQUENCIAL_TRANSPORTADORA"),
            S("   AND ROMANEIO.SEQUENCIAL_ROMANEIO(+) = PEDIDO.SEQUENCIAL_ROMANEIO"),
            S(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN ("),
        })
        .join(u'\n');

// The sheet's header, items and totals as this family fills them.
const Posicao kCabecalhoProprio[] = {
    {2, 90, S("\"XX\"")},
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO")},
};
const std::vector<Posicao> kCabecalho = MapasJuntos(
    {kCabecalhoProprio, MapaDaFamilia(vitamor::kCabecalho, {{"NUMERO", "NUMERO_IMPRESSO"},
                                                             {"DOCUMENTO", "DOCUMENTO_VITAMOR"},
                                                             {"HORA", "HORA_ESTACAO"}})});

const Posicao kProdutoProprio[] = {
    {0, 10, S("NOME_PRODUTO"), {primeiros(50)}, {}, {}, true},
    // The rate's padding starts on the total's last column: the total prints
    // after it, so no blank covers its last digit.
    {0, 132, S("ALIQUOTA_IMPRESSA"), {alinhaDireita(5)}, {}, {}, true},
    {0, 119, S("VALOR_TOTAL_PRODUTO"), {mascara("##,###,##0.00#"), alinhaDireita(14)}, {}, {}, true},
};
const std::vector<Posicao> kProduto = MapasJuntos(
    {MapaDaFamilia(vitamor::kItem, {{"CODIGO_CLASSIFICACAO", "CLASSIFICACAO_FISCAL"}}), vitamor::kQuantidadeValor,
     kProdutoProprio});

const Posicao kNumeroAnulado[] = {{63, 124, S("NUMERO_IMPRESSO")}};
const std::vector<Posicao> kAnulados = MapasJuntos({vitamor::kQuadrosAnulados, kNumeroAnulado});

const Posicao kTotaisProprios[] = {
    {44, 91, S("VALOR_TOTAL_IPI"), {Dinheiro, alinhaDireita(12)}},
    {51, 4, S("QUANTIDADE_VOLUMES")},
    {54, 10, S("OBSERVACAO_UMA_LINHA")},
    {63, 124, S("NUMERO_IMPRESSO")},
};
const std::vector<Posicao> kTotais = MapasJuntos({vitamor::kTotais, kTotaisProprios});

core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }

// The number as the form prints it: its last six digits, no leading zeros.
QString numeroImpresso(double numero) {
    const QString t = QString::number(qint64(numero));
    return t.size() > 6 ? t.right(6) : t;
}

// The carrier's tax id: its entity's document by the entity's kind, else the
// carrier's own in the company picture.
QString documentoTransportadora(const db::Query& nota) {
    const QVariant transportadora = ValorColuna(nota, "SEQUENCIAL_TRANSPORTADORA");
    if (!transportadora.isNull()) {
        db::Query q(DataBaseName());
        q.sql().setLines({S(" SELECT E.TIPO_ENTIDADE, E.CPF_CNPJ "), S(" FROM ZELTA_VEN.ENTIDADE E, "),
                          S(" ZELTA_VEN.TRANSPORTADORA T "),
                          S(" WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP "),
                          S(" AND E.ID_ENTIDADE = T.ID_ENTIDADE ")});
        q.open({{S("SEQUENCIAL_TRANSP"), transportadora}});
        if (!q.eof()) {
            const QString doc = q.fieldByName("CPF_CNPJ").asString();
            return q.fieldByName("TIPO_ENTIDADE").asString().trimmed() == QLatin1String("J") ? PictureCnpj(doc)
                                                                                             : PictureCpf(doc);
        }
    }
    return PictureCnpj(ValorColuna(nota, "CGC_TRANSPORTADORA").toString());
}

// Marks the invoice printed (series "U" under form control) and commits.
void marcaImpressa(NotaParaImprimir& j, const QVariant& seq) {
    db::Database* banco = db::Database::find(DataBaseName());
    if (!banco) throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(DataBaseName()));
    db::Transaction transacao(*banco);
    db::Query q(DataBaseName());
    if (j.controla_formulario != 0)
        q.sql().setLines({S("UPDATE ZELTA_MAT.NOTA_SAIDA "), S("   SET SITUACAO = 'I' ,"), S("       SERIE = 'U' "),
                          S(" WHERE SEQUENCIAL_NOTA_SAIDA = :1 ")});
    else
        q.sql().setLines(
            {S("UPDATE ZELTA_MAT.NOTA_SAIDA "), S("   SET SITUACAO = 'I' "), S(" WHERE SEQUENCIAL_NOTA_SAIDA = :1 ")});
    q.paramByName(S("1")).setValue(seq.toDouble());
    q.execSql();
    transacao.commit();
}

// The carry lines of a full sheet and of the next one.
const Posicao kSaida[] = {
    {0, 28, S("\"A TRANSPORTAR....    \""), {}, {}, {}, true},
    {0, 49, S("TOTAL"), {mascara("##,###,##0.00")}, {}, {}, true},
};
const Posicao kEntrada[] = {
    {0, 10, S("\"DE TRANSPORTE .....  \""), {}, {}, {}, true},
    {0, 31, S("TOTAL"), {Dinheiro}, {}, {}, true},
};
const Posicao kObservacao[] = {{0, 15, S("OBSERVACAO_UMA_LINHA"), {}, {}, {}, true}};
// Due dates two a line from line 17; each text carries its own line and column.
const Posicao kTitulos[] = {
    {0, 1, S("NUMERO_TITULO"), {}, {}, S("NUMERO_TITULO"), true},
    {0, 1, S("VENCIMENTO"), {}, {}, S("VENCIMENTO"), true},
    {0, 1, S("VALOR_PARCELA"), {Dinheiro, alinhaDireita(21)}, {}, S("VALOR_PARCELA"), true},
};

enum TipoLinha { Produto, Observacao, Outra };

// The form as data: the header on every sheet, the due dates, the body rows
// with the sheet break (18 rows, then 17 once a total was carried; a text row
// counts two) and the totals.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    const QString nota = S("nota");
    DescricaoLayout d;
    // 80 columns at 17 cpi, but the form's texts reach column 136: the
    // grid is widened so that every one prints.
    d.pagina = PaginaLayout{
        66, std::max(ColunasNecessarias(80, {kCabecalho, kProduto, kAnulados, kTotais}), 136), {}, print::S17cpp, {}};
    d.cabecalho = {{nota, kCabecalho}};
    d.antesDaBanda = {
        {.tipo = B::Colocados, .fonte = S("titulos"), .campo = S("LINHA"), .campo2 = S("COLUNA"), .mapa = kTitulos}};
    BandaLayout banda;
    banda.fonte = S("itens");
    banda.colunaTotal = S("VALOR_TOTAL_PRODUTO");
    banda.tipos = {{{}, kProduto}, {{}, kObservacao}, {{}, {}}};
    TransporteLayout t;
    t.colunaTipo = S("TIPO_LINHA");
    t.pesos = {{1, 0, 0, true}, {2, 1, 0, false}, {1, 0, 0, false}};
    t.linhaInicial = 20;
    t.capacidade = 18;
    t.menosComTransporte = true;
    t.minimoLinhas = 17;
    t.entrada = kEntrada;
    t.saida = kSaida;
    t.antesRotulo = {{nota, kAnulados}};
    banda.transporte = t;
    d.banda = banda;
    d.blocos = {{.tipo = B::Mapa, .fonte = nota, .mapa = kTotais}};
    d.colunas = {{nota, ColunasDaConsulta(kSelecao, {"NUMERO_IMPRESSO", "HORA_ESTACAO", "DOCUMENTO_VITAMOR",
                                                     "DOCUMENTO_TRANSPORTADORA", "OBSERVACAO_UMA_LINHA"})},
                 {S("titulos"), {S("LINHA"), S("COLUNA"), S("NUMERO_TITULO"), S("VENCIMENTO"), S("VALOR_PARCELA")}}};
    return d;
}

void imprimeNota(const DescricaoLayout& d, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    if (j.controla_formulario == 0) j.numero_nota_inicial = ValorColuna(nota, "NOTA_SAIDA").toDouble();
    const QString numero = numeroImpresso(j.numero_nota_inicial);

    DadosLayout dl;
    dl.campos.insert(S("nota"), [&](const QString& c) -> QVariant {
        if (c == QLatin1String("NUMERO_IMPRESSO")) return numero;
        if (c == QLatin1String("HORA_ESTACAO")) return HoraEstacao().time().toString(S("hh:mm:ss"));
        if (c == QLatin1String("DOCUMENTO_VITAMOR")) {
            const QString cgc = ValorColuna(nota, "CGC_CLIENTE").toString();
            return ValorColuna(nota, "TIPO_PESSOA").toString().trimmed() == QLatin1String("J") ? PictureCnpj(cgc)
                                                                                               : PictureCpf(cgc);
        }
        if (c == QLatin1String("DOCUMENTO_TRANSPORTADORA")) return documentoTransportadora(nota);
        if (c == QLatin1String("OBSERVACAO_UMA_LINHA"))
            return TextoEmUmaLinha(ValorColuna(nota, "OBSERVACAO_NOTA").toString());
        return nota.fieldByName(c).value();
    });
    dl.linhas.insert(S("titulos"), [&j, seq] {
        LinhasLayout lista;
        j.Q_TituloNota.close();
        j.Q_TituloNota.open({{S("Sequencial_Nota_Saida"), seq}});
        int L = 17, conta = 0;
        for (j.Q_TituloNota.first(); !j.Q_TituloNota.eof(); j.Q_TituloNota.next()) {
            if (++conta > 2) {
                conta = 1;
                ++L;
            }
            const int base = conta == 1 ? 0 : 64;
            lista.push_back({{S("LINHA"), L},
                             {S("COLUNA"), 1 + base},
                             {S("NUMERO_TITULO"), j.Q_TituloNota.fieldByName("NUMERO_TITULO").asString()}});
            lista.push_back({{S("LINHA"), L},
                             {S("COLUNA"), 23 + base},
                             {S("VENCIMENTO"), j.Q_TituloNota.fieldByName("VENCIMENTO").asString()}});
            lista.push_back({{S("LINHA"), L},
                             {S("COLUNA"), 43 + base},
                             {S("VALOR_PARCELA"), j.Q_TituloNota.fieldByName("VALOR_PARCELA").value()}});
        }
        j.Q_TituloNota.close();
        return lista;
    });
    dl.linhas.insert(S("itens"), [&j, seq] {
        j.Q_Item_Pedido.close();
        j.Q_Item_Pedido.open({{S("SEQ_NOTA"), seq}});
        j.Q_Item_Pedido.first();
        LinhasLayout linhas = LinhasDoConjunto(j.Q_Item_Pedido);
        for (QVariantHash& l : linhas) {
            TipoLinha tipo = Outra;
            if (decimal(l.value(S("ID_ITEM_SAIDA_PRODUTO"))) != 0)
                tipo = Produto;
            else if (!l.value(S("OBSERVACAO")).toString().trimmed().isEmpty())
                tipo = Observacao;
            l.insert(S("TIPO_LINHA"), int(tipo));
            const QVariant a = l.value(S("ALIQUOTA_ICMS"));
            l.insert(S("ALIQUOTA_IMPRESSA"), Picture(a.isNull() ? S("##%") : S("0%"), a));
            l.insert(S("OBSERVACAO_UMA_LINHA"), TextoEmUmaLinha(l.value(S("OBSERVACAO")).toString()));
        }
        return linhas;
    });
    ImprimeDescricao(r, d, dl);

    marcaImpressa(j, seq);
    if (j.controla_formulario != 0) j.numero_nota_inicial += 1;
}

} // namespace

void ImprimeNotaSaidaVitamor(NotaParaImprimir** forma) {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaVitamor"), descricao());
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida l;
        l.impressora = &NotaParaImprimir::RDprint2;
        l.descricao = d;
        l.selecao = LayoutNotaSaida::Selecao::ClausulaIn;
        l.sqlProprio = kSelecao;
        l.ordemPropria = S(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");
        l.umTrabalho = true;
        l.setup = true;
        l.setupObrigatorio = true;
        l.imprimeNota = [](NotaParaImprimir& j, print::RDprint& r) { imprimeNota(d, j, r); };
        return l;
    }();
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
