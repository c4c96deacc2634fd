// The Ribandra form: its position tables, the body text's line by item count,
// the wrapped observations and the additional data (the ICMS summary, or the
// transport service under agreement 25/90).
#include "layouts/outgoing/U_ImpressaoNotaSaidaRibandra.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaCalfora.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

// fromLatin1 makes one character of each byte, so the text given must be plain ASCII. An entry
// with an accent uses QStringLiteral instead, as the freight base line of kFreteResumo does.
inline QString S(const char* t) { return QString::fromLatin1(t); }
// The tables below copy this step while they are built. Objects of one source file are initialised
// in the order they are written, so it has to stay above them.
const Passo Dinheiro = mascara("###,###,##0.00");

// Text within inner quotes prints as it stands; a bare name is looked up through the "nota" source
// that imprimeNota registers. Lines here count from the top of the page.
const Posicao kCabecalho[] = {
    {2, 61, S("\"XX\"")},
    {2, 88, S("numero_nota_inicial"), {mascara("000000")}},
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(28)}},
    {7, 31, S("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, S("NOME_ENTIDADE_CLIENTE")},
    {10, 62, S("DOCUMENTO")},
    {10, 86, S("EMISSAO")},
    {12, 2, S("ENDERECO_CLIENTE")},
    {12, 53, S("BAIRRO_CLIENTE")},
    {12, 73, S("CEP_CLIENTE")},
    {12, 86, S("SAIDA")},
    {14, 2, S("CIDADE_CLIENTE")},
    {14, 37, S("FONE_CLIENTE")},
    {14, 57, S("UF_CLIENTE")},
    {14, 62, S("INSCRICAO_FORMATADA")},
    {15, 10, S("SELO"), {}, {}, S("selo")},
};

const Posicao kItem[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, {}, true},
    {0, 7, S("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 51, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 55, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 57, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 65, S("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 72, S("VALOR_UNITARIO"), {mascara("###,##0.00"), padLeft(8)}, {}, {}, true},
    {0, 83, S("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 94, S("ALIQUOTA_ICMS"), {mascara("#0")}, {}, {}, true},
};

const Posicao kRodape[] = {
    {38, 40, S("OBSERVACOES")},
    {40, 14, S("BASE_ICMS"), {Dinheiro}},
    {40, 30, S("IMPOSTO_ICMS"), {Dinheiro}},
    {40, 55, S("\"0,00\"")},
    {40, 70, S("\"0,00\"")},
    {40, 82, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {42, 14, S("\"0,00\""), {}, {}, S("freteZerado")},
    {42, 14, S("FRETE"), {Dinheiro}, {}, S("!freteZerado")},
    {42, 30, S("\"0,00\"")},
    {42, 55, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {42, 70, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {42, 82, S("VALOR_TOTAL"), {Dinheiro}},
    {45, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 57, S("TIPO_FRETE")},
    {45, 59, S("PLACA_VEICULO")},
    {45, 75, S("CGC_TRANSPORTADORA")},
    {47, 2, S("ENDERECO_TRANSPORTADORA")},
    {47, 48, S("CIDADE_TRANSPORTADORA")},
    {47, 70, S("UF_TRANSPORTADORA")},
    {47, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {49, 10, S("QUANTIDADE_VOLUMES")},
    {49, 20, S("ESPECIE")},
    {49, 67, S("PESO_BRUTO"), {mascara("###.000")}},
    {49, 84, S("PESO_NOTA"), {mascara("###.000")}},
    {51, 20, S("PEDIDO")},
    {61, 86, S("numero_nota_inicial"), {mascara("000000")}},
    {63, 20, S("NOME_CLIENTE")},
    {63, 75, S("VALOR_RS")},
};

// The body text's first line after n items printed from line 23.
int linhaObservacoes(int n) {
    if (n < 10) return 34;
    if (n == 10) return 33;
    return n <= 12 ? 35 : 36;
}

// A date as the form prints it: its time too when it is not midnight.
QString dataHora(const QVariant& v) {
    if (v.isNull()) return {};
    const QDateTime d = v.toDateTime();
    // A value at 15:30 prints its day followed by 15:30:00. One at 00:00 prints the day alone,
    // because midnight is taken to mean that no time was given.
    const QString dia = d.date().toString(QStringLiteral("dd/MM/yyyy"));
    return d.time() == QTime(0, 0) ? dia : dia + u' ' + d.time().toString(QStringLiteral("hh:mm:ss"));
}

core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }

// The additional data from line 52: the ICMS summary by nature of operation
// (the freight taken out of it when the company prints the freight), or the
// transport service whose ICMS the customer retains.
const Posicao kResumo[] = {
    {0, 2, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 10, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, S("!imprimeFrete"), true},
    {0, 25, S("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, S("!imprimeFrete"), true},
    {0, 39, S("ALIQUOTA"), {mascara("##0.00")}, {}, S("!imprimeFrete"), true},
    {0, 11, S("BASE_SEM_FRETE"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, S("imprimeFrete"), true},
    {0, 24, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, S("imprimeFrete"), true},
    {0, 49, S("IMPOSTO_SEM_FRETE"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, S("imprimeFrete"), true},
    {0, 66, S("ALIQUOTA"), {mascara("##0.00")}, {}, S("imprimeFrete"), true},
};
const Posicao kFreteResumo[] = {
    {0, 2, QStringLiteral("\"Base de Cálculo do Frete: \""), {}, {}, {}, true},
    {0, 31, S("FRETE_ADICIONAIS"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 57, S("\"ICMS Frete: \""), {}, {}, {}, true},
    {0, 66, S("ICMS_FRETE"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
};
// Fixed lines from 52, where the ICMS summary starts too. They cannot meet: the summary needs
// PERCENTUAL_BASE equal to 0 and this block needs it above 0. Above 0 with freight printing off,
// neither appears.
const Posicao kServicoTransporte[] = {
    {52, 2, S("\"SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)\"")},
    {53, 5, S("\"VALOR DA PRESTACAO R$        \"")},
    {53, 34, S("FRETE_ADICIONAIS"), {mascara("#,###,##0.00"), alinhaDireita(12)}},
    {54, 5, S("\"BASE DE CALCULO    R$        \"")},
    {54, 34, S("BASE_SERVICO"), {mascara("#,###,##0.00"), alinhaDireita(12)}},
    {55, 5, S("\"ICMS A SER RETIDO  R$        \"")},
    {55, 34, S("ICMS_SERVICO"), {mascara("#,###,##0.00"), alinhaDireita(12)}},
};

// The form as data: header, items from line 23, the body text and the tax
// observations wrapped from the line the item count gives, the foot and the
// additional data.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    const QString nota = S("nota");
    DescricaoLayout d;
    d.pagina = PaginaLayout{66, 166, {}, print::S12cpp, {}};
    // An invoice printed before prints again under its own number and is not
    // written back (renumbering it would rename its titles and burn a number).
    d.numeracao = RegraNumeracao{false, false};
    d.cabecalho = {{nota, kCabecalho}};
    BandaLayout banda;
    banda.fonte = S("itens");
    banda.continua = false;
    banda.area.linhaInicial = 22;
    banda.tipos = {{QString(), kItem}};
    d.banda = banda;
    // Sets the running line from the item count, so it must come before the body text that starts
    // there and the observations that follow.
    B linhaObs{B::Gancho};
    linhaObs.gancho = S("linhaObservacoes");
    B corpo{B::Palavras};
    corpo.fonte = S("corpo");
    corpo.campo = S("OBSERVACOES_CORPO");
    corpo.coluna = 11;
    corpo.largura = 61;
    B observacoes = corpo;
    observacoes.fonte = S("observacoes");
    observacoes.campo = S("OBSERVACAO");
    // Opens the parameter, freight and weight queries. The foot, the summary and the transport
    // block depend on their values, so below them this hook would leave them reading whatever was
    // open before.
    B parametros{B::Gancho};
    parametros.gancho = S("parametros");
    B rodape{B::Mapa};
    rodape.fonte = nota;
    rodape.mapa = kRodape;
    B resumo{B::Resumo};
    resumo.fonte = S("resumo");
    resumo.linha = 52;
    resumo.coluna = 2;
    resumo.texto = S("Nat Op Base Calc ICMS  Valor do ICMS Aliq");
    resumo.mapa = kResumo;
    resumo.sempre = true;
    resumo.quando = S("resumoIcms");
    // Goes one line below the end of the summary, whose length varies, and names two conditions
    // joined by "+".
    B freteResumo{B::Mapa};
    freteResumo.fonte = nota;
    freteResumo.deslocamento = 1;
    freteResumo.mapa = kFreteResumo;
    freteResumo.quando = S("resumoIcms+imprimeFrete");
    B servico{B::Mapa};
    servico.fonte = nota;
    servico.mapa = kServicoTransporte;
    servico.quando = S("servicoTransporte");
    d.blocos = {linhaObs, corpo, observacoes, parametros, rodape, resumo, freteResumo, servico};
    return d;
}

// Works in a fixed order: settle the number, open the items, register sources, conditions and
// hooks by name, let ImprimeDescricao walk the description, then write back. The names inserted
// here must match those in the tables and in descricao(). The lambdas hold references to locals,
// so they are valid only until this function returns.
void imprimeNota(const DescricaoLayout& d, bool metodoJ, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    const QString situacao = ValorColuna(nota, "SITUACAO").toString().trimmed();

    NumeroNotaSaida numero(j, d);
    // An invoice in situation "I" keeps its own NOTA_SAIDA and skips determina; otherwise the
    // number determined replaces it before anything prints.
    double impresso = ValorColuna(nota, "NOTA_SAIDA").toDouble();
    if (situacao != QLatin1String("I")) impresso = numero.determina(empresa, r.OpcoesPreview.Preview, situacao);

    const QString inscricao =
        db::Query::scalar(S("Select zelta.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) "
                            "INSCRICAO_ESTADUAL_CLIENTE From DUAL "),
                          {{S("inscricao"), ValorColuna(nota, "INSCRICAO_ESTADUAL_CLIENTE").toString()},
                           {S("tipo_pessoa"), ValorColuna(nota, "TIPO_PESSOA").toString()},
                           {S("uf"), ValorColuna(nota, "UF_CLIENTE").toString()}},
                          QVariant())
            .toString();

    // Items: one row per item of the window's item statement (under "METODO_J"
    // the one-row-per-item statement in product-code order).
    j.Q_Item_Nota.close();
    // Only the text of the window's query is replaced. It was closed just before and opens below
    // with the same parameter, so the other statement must accept sequencial_nota_saida too.
    if (metodoJ) {
        j.Q_Item_Nota.sql().clear();
        j.Q_Item_Nota.sql().setText(j.Q_Item_Nota_MetodoC.sql().text());
    }
    j.Q_Item_Nota.open({{S("sequencial_nota_saida"), seq}});
    j.Q_Item_Nota.first();
    // Held in memory because the item count and the last row are needed after the band has
    // printed. Without items `ultimo` is an empty hash, whose lookups give invalid values rather
    // than fail.
    const LinhasLayout itens = LinhasDoConjunto(j.Q_Item_Nota);
    const QVariantHash ultimo = itens.empty() ? QVariantHash() : itens.back();

    // Answers computed names first and hands the rest to ValorNotaSaida. The computed names are
    // also listed in colunasNota in ImprimeNotaSaidaRibandra, so keep the two in step.
    const FonteDados dados = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("numero_nota_inicial")) return impresso;
        if (c == QLatin1String("DOCUMENTO")) {
            const QString cgc = ValorColuna(nota, "CGC_CLIENTE").toString();
            return ValorColuna(nota, "TIPO_PESSOA").toString() == QLatin1String("J") ? PictureCnpj(cgc)
                                                                                     : PictureCpf(cgc);
        }
        if (c == QLatin1String("EMISSAO")) return dataHora(ValorColuna(nota, "DATA_EMISSAO"));
        if (c == QLatin1String("SAIDA")) return dataHora(ValorColuna(nota, "DATA_SAIDA"));
        if (c == QLatin1String("INSCRICAO_FORMATADA")) return inscricao;
        // Tests the quantity on the last item row, not the number of items: a last row of 1 prints
        // the invoice's ESPECIE_VOLUMES, a last row of 3 prints "DIVERSOS".
        if (c == QLatin1String("ESPECIE"))
            return decimal(ultimo.value(S("QUANTIDADE"))) <= core::Decimal(1) ? ValorColuna(nota, "ESPECIE_VOLUMES")
                                                                              : QVariant(S("DIVERSOS"));
        if (c == QLatin1String("PESO_NOTA")) return ValorSeAberta(j.Q_PesoNota, "PESO_LIQUIDO");
        if (c == QLatin1String("VALOR_RS"))
            return S("R$ ") + Picture(S("###,###,##0.00"), ValorColuna(nota, "VALOR_TOTAL"));
        return ValorNotaSaida(j, c);
    };
    const core::Decimal frete = decimal(ValorColuna(nota, "FRETE"));
    // These three are functions, not values: the "parametros" hook reopens the queries halfway
    // through the print, and a value taken here would predate it.
    auto percentualBase = [&j] { return decimal(ValorSeAberta(j.Q_Parametros, "PERCENTUAL_BASE")); };
    auto imprimeFrete = [&j] { return ValorSeAberta(j.Q_Parametros, "IMPRIME_FRETE_NOTA").toInt() == 1; };
    auto aliquotaFrete = [&j] { return decimal(ValorSeAberta(j.Q_Frete, "ALIQUOTA_ICMS")); };
    DadosLayout dl;
    // Adds the freight figures on top of `dados`. With a freight of 200, a rate of 12 and a base
    // percentage of 80, ICMS_FRETE is 24, BASE_SERVICO 160 and ICMS_SERVICO 19.20.
    dl.campos.insert(S("nota"), [&, dados](const QString& c) -> QVariant {
        if (c == QLatin1String("FRETE_ADICIONAIS")) return QVariant::fromValue(frete);
        if (c == QLatin1String("ICMS_FRETE")) return QVariant::fromValue(aliquotaFrete() * frete / 100);
        if (c == QLatin1String("BASE_SERVICO")) return QVariant::fromValue(percentualBase() * frete / 100);
        if (c == QLatin1String("ICMS_SERVICO"))
            return QVariant::fromValue(aliquotaFrete() * (percentualBase() * frete / 100) / 100);
        return dados(c);
    });
    dl.linhas.insert(S("itens"), [&itens] { return itens; });
    // A null text yields no row at all; otherwise the whole text travels as a single row and the
    // block wraps it.
    dl.linhas.insert(S("corpo"), [&nota] {
        const QVariant corpo = ValorColuna(nota, "OBSERVACOES_CORPO");
        return corpo.isNull() ? LinhasLayout{} : LinhasLayout{{{S("OBSERVACOES_CORPO"), corpo}}};
    });
    dl.linhas.insert(S("observacoes"), [&j] { return LinhasObservacoesNota(j); });
    dl.linhas.insert(S("resumo"), [&] {
        LinhasLayout linhas = LinhasResumoNota(j);
        // The figures are added whether or not they print; the map's conditions choose the
        // columns. A row with base 1000 and tax 120, under a freight of 200 at 12 percent, gives
        // 800 and 96.
        for (QVariantHash& l : linhas) {
            l.insert(S("BASE_SEM_FRETE"), QVariant::fromValue(decimal(l.value(S("BASE_CALCULO"))) - frete));
            l.insert(S("IMPOSTO_SEM_FRETE"),
                     QVariant::fromValue(decimal(l.value(S("IMPOSTO_DEBITADO"))) - aliquotaFrete() * frete / 100));
        }
        return linhas;
    });
    // The seal line reads the parameters as the invoice before left them.
    dl.condicoes.insert(S("selo"), [&j] { return ValorSeAberta(j.Q_Parametros, "UTILIZA_SELO_FISCAL").toInt() == 1; });
    // With the parameter at 0, freight type 2 prints "0,00" while type 1 still prints the amount.
    dl.condicoes.insert(S("freteZerado"), [&j] {
        return ValorSeAberta(j.Q_Parametros, "IMPRIME_FRETE_NOTA").toInt() == 0 &&
               ValorSeAberta(j.Q_Frete, "TIPO_FRETE").toInt() != 1;
    });
    dl.condicoes.insert(S("imprimeFrete"), imprimeFrete);
    dl.condicoes.insert(S("resumoIcms"), [percentualBase] { return percentualBase() == 0; });
    dl.condicoes.insert(S("servicoTransporte"),
                        [percentualBase, imprimeFrete] { return percentualBase() > 0 && imprimeFrete(); });
    // The body text's line follows the item count, not the last item's line.
    dl.ganchos.insert(S("linhaObservacoes"), [&itens](CorridaLayout& c) { c.L = linhaObservacoes(int(itens.size())); });
    // The foot reads the session company's parameters and the invoice's freight and weight.
    dl.ganchos.insert(S("parametros"), [&](CorridaLayout&) {
        // Closed before each opening so that the rows belong to this invoice. The freight type
        // comes from the last item row; without items the parameter is an empty text.
        j.Q_Parametros.close();
        j.Q_Parametros.open({{S("CODIGO_EMPRESA"), EmpresaAtual()}});
        j.Q_Frete.close();
        j.Q_Frete.open(
            {{S("sequencial_nota_saida"), seq}, {S("TIPO_FRETE"), ultimo.value(S("TIPO_FRETE")).toString()}});
        j.Q_PesoNota.close();
        j.Q_PesoNota.open({{S("sequencial_nota_saida"), seq}});
    });
    ImprimeDescricao(r, d, dl);

    // Stands after the print, so an exception while printing skips the write-back.
    numero.grava(seq.toDouble(), ValorColuna(nota, "SEQUENCIAL_PEDIDO").toDouble(), empresa);
}

} // namespace

void ImprimeNotaSaidaRibandra(NotaParaImprimir** forma) {
    const bool metodoJ = LeConfiguracao(S("calculo_faturamento")).toString() == QLatin1String("METODO_J");
    // Built and verified on the first call, then kept for the life of the program. The print
    // lambda uses this static object directly and does not depend on the copy placed in `l`.
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaRibandra"), descricao());
    LayoutNotaSaida l;
    l.descricao = d;
    l.colunasNota = LayoutNotaSaida::ColunasNota{QStringLiteral("U_ImpressaoNotaSaidaRibandra"), {S("DOCUMENTO"), S("EMISSAO"), S("SAIDA"), S("INSCRICAO_FORMATADA"), S("ESPECIE"), S("PESO_NOTA"), S("VALOR_RS"), S("FRETE_ADICIONAIS"), S("ICMS_FRETE"), S("BASE_SERVICO"), S("ICMS_SERVICO")}};
    l.umTrabalho = true;
    l.dialogoImpressora = true;
    l.imprimeNota = [metodoJ](NotaParaImprimir& janela, print::RDprint& r) { imprimeNota(d, metodoJ, janela, r); };
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
