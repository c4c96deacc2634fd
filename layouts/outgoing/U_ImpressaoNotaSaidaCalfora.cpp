// The Calfora forms: one way of printing an invoice, each form its page, its
// position tables and the lines its item count moves the body to.
#include "layouts/outgoing/U_ImpressaoNotaSaidaCalfora.h"

#include "frame/U_ZELTA.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <QDateTime>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::normal;

const Passo Dinheiro = mascara("###,###,##0.00");

// The firm that runs a plant, as its two lines print under the additional data.
struct Planta {
    const char* firma;
    const char* cidade;
    const char* uf;
    const char* cnpj;
};
const Planta kPlantas[] = {
    {"CALFORA ALIMENTOS LTDA", "ARAGUAINA", "TO", "04512377000162"},
    {"GRANIVA FRIGORIFICO LTDA", "GURUPI", "TO", "07833416000105"},
};

// Where each form puts what moves with the item count.
struct FormaCalfora {
    print::RDprint NotaParaImprimir::*impressora;
    bool estreita;
    std::span<const Posicao> cabecalho;
    std::span<const Posicao> item;
    std::span<const Posicao> rodape;
    int primeiraItem;  // the first item's line
    int corpoOnzeDoze; // the body's line after 11 or 12 items (one less below 10, one more above 12)
    int primeiraObs;   // additional data: first and last line
    int ultimaObs;
    std::span<const Posicao> planta; // the plant's two lines
    bool vencimentos;                // the due-date line of collected orders
};

// --- Narrow form (RDprint4, 66 x 96) ---

const Posicao kCabecalhoEstreita[] = {
    {3, 60, QStringLiteral("\"XX\""), {}, normal},
    {3, 86, QStringLiteral("NUMERO_IMPRESSO"), {}, normal},
    {8, 2, QStringLiteral("NATUREZA"), {}, normal},
    {8, 30, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {}, normal},
    {11, 2, QStringLiteral("NOME_ENTIDADE_CLIENTE"), {}, normal},
    {11, 62, QStringLiteral("DOCUMENTO"), {}, normal},
    {11, 85, QStringLiteral("DATA_EMISSAO"), {}, normal},
    {13, 2, QStringLiteral("ENDERECO_CLIENTE"), {}, normal},
    {13, 53, QStringLiteral("BAIRRO_CLIENTE"), {}, normal},
    {13, 73, QStringLiteral("CEP_CLIENTE"), {}, normal},
    {13, 85, QStringLiteral("DATA_SAIDA"), {}, normal},
    {14, 86, QStringLiteral("HORA")},
    {15, 2, QStringLiteral("CIDADE_CLIENTE"), {}, normal},
    {15, 38, QStringLiteral("FONE_CLIENTE"), {}, normal},
    {15, 57, QStringLiteral("UF_CLIENTE"), {}, normal},
    {15, 62, QStringLiteral("INSCRICAO_FORMATADA"), {}, normal},
    {16, 10, QStringLiteral("SELO"), {}, normal, QStringLiteral("selo")},
};

const Posicao kItemEstreita[] = {
    {0, 1, QStringLiteral("CODIGO_PRODUTO"), {mascara("####"), padLeft(5)}, comp12, {}, true},
    {0, 7, QStringLiteral("DESCRICAO"), {primeiros(40)}, comp12, {}, true},
    {0, 51, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, comp12, {}, true},
    {0, 55, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(2)}, comp12, {}, true},
    {0, 57, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, comp12, {}, true},
    {0, 65, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(6)}, comp12, {}, true},
    {0, 72, QStringLiteral("VALOR_UNITARIO"), {mascara("###,##0.00"), padLeft(8)}, comp12, {}, true},
    {0, 83, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, comp12, {}, true},
    {0, 94, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0")}, comp12, {}, true},
};

const Posicao kRodapeEstreita[] = {
    {39, 40, QStringLiteral("OBSERVACOES")},
    {41, 8, QStringLiteral("BASE_ICMS"), {Dinheiro}, normal},
    {41, 24, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}, normal},
    {41, 50, QStringLiteral("\"0,00\""), {}, normal},
    {41, 70, QStringLiteral("\"0,00\""), {}, normal},
    {41, 82, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}, normal},
    {43, 8, QStringLiteral("\"0,00\""), {}, normal, QStringLiteral("freteZerado")},
    {43, 8, QStringLiteral("FRETE"), {Dinheiro}, normal, QStringLiteral("!freteZerado")},
    {43, 24, QStringLiteral("\"0,00\""), {}, normal},
    {43, 50, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}, normal},
    {43, 70, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}, normal},
    {43, 82, QStringLiteral("VALOR_TOTAL"), {Dinheiro}, normal},
    {46, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"), {}, normal},
    {46, 56, QStringLiteral("TIPO_FRETE"), {}, normal},
    {46, 59, QStringLiteral("PLACA_VEICULO"), {}, normal},
    {46, 75, QStringLiteral("CNPJ_TRANSPORTADORA"), {}, normal},
    {48, 2, QStringLiteral("ENDERECO_TRANSPORTADORA"), {}, normal},
    {48, 48, QStringLiteral("CIDADE_TRANSPORTADORA"), {primeiros(18)}, normal},
    {48, 71, QStringLiteral("UF_TRANSPORTADORA"), {}, normal},
    {48, 75, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP"), {}, normal},
    {50, 10, QStringLiteral("QUANTIDADE_VOLUMES"), {}, normal},
    {50, 20, QStringLiteral("ESPECIE"), {}, normal},
    {50, 67, QStringLiteral("PESO_BRUTO"), {mascara("###.000")}, normal},
    {50, 84, QStringLiteral("PESO_NOTA"), {mascara("###.000")}, normal},
    {62, 54, QStringLiteral("\"RG:\""), {}, comp12},
    {62, 86, QStringLiteral("NUMERO_IMPRESSO"), {}, comp12},
    {64, 20, QStringLiteral("NOME_CLIENTE"), {}, comp12},
    {64, 75, QStringLiteral("VALOR_RS"), {}, comp12},
};

// --- Wide form (RDprint, 66 x 166) ---

const Posicao kCabecalhoLarga[] = {
    {2, 60, QStringLiteral("\"XX\"")},
    {2, 86, QStringLiteral("numero_nota_inicial"), {mascara("000000")}},
    {7, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(28)}},
    {7, 30, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, QStringLiteral("NOME_ENTIDADE_CLIENTE")},
    {10, 62, QStringLiteral("DOCUMENTO")},
    {10, 86, QStringLiteral("DATA_EMISSAO")},
    {12, 2, QStringLiteral("ENDERECO_CLIENTE")},
    {12, 52, QStringLiteral("BAIRRO_CLIENTE")},
    {12, 73, QStringLiteral("CEP_CLIENTE")},
    {12, 86, QStringLiteral("DATA_SAIDA")},
    {14, 2, QStringLiteral("CIDADE_CLIENTE")},
    {14, 37, QStringLiteral("FONE_CLIENTE")},
    {14, 56, QStringLiteral("UF_CLIENTE")},
    {14, 62, QStringLiteral("INSCRICAO_FORMATADA")},
    {14, 86, QStringLiteral("HORA")},
    {15, 10, QStringLiteral("SELO"), {}, {}, QStringLiteral("selo")},
};

const Posicao kItemLarga[] = {
    {0, 1, QStringLiteral("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, {}, true},
    {0, 7, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 50, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 54, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 56, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 64, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 72, QStringLiteral("VALOR_UNITARIO"), {mascara("###,##0.00"), padLeft(8)}, {}, {}, true},
    {0, 83, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 94, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0")}, {}, {}, true},
};

const Posicao kRodapeLarga[] = {
    {38, 40, QStringLiteral("OBSERVACOES")},
    {40, 8, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {40, 24, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {40, 50, QStringLiteral("\"0,00\"")},
    {40, 70, QStringLiteral("\"0,00\"")},
    {40, 82, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {42, 8, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {42, 8, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("!freteZerado")},
    {42, 24, QStringLiteral("\"0,00\"")},
    {42, 50, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {42, 70, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {42, 82, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {45, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 55, QStringLiteral("TIPO_FRETE")},
    {45, 59, QStringLiteral("PLACA_VEICULO")},
    {45, 75, QStringLiteral("CGC_TRANSPORTADORA")},
    {47, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {47, 48, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {47, 70, QStringLiteral("UF_TRANSPORTADORA")},
    {47, 75, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {49, 10, QStringLiteral("QUANTIDADE_VOLUMES")},
    {49, 20, QStringLiteral("ESPECIE")},
    {49, 67, QStringLiteral("PESO_BRUTO"), {mascara("###.000")}},
    {49, 84, QStringLiteral("PESO_NOTA"), {mascara("###.000")}},
    {61, 54, QStringLiteral("\"RG:\"")},
    {61, 86, QStringLiteral("numero_nota_inicial"), {mascara("000000")}},
    {63, 20, QStringLiteral("NOME_CLIENTE")},
    {63, 75, QStringLiteral("VALOR_RS")},
};

const Posicao kPlantaEstreita[] = {
    {57, 1, QStringLiteral("PLANTA_1"), {}, comp12},
    {58, 1, QStringLiteral("PLANTA_2"), {}, comp12},
};
const Posicao kPlantaLarga[] = {
    {56, 1, QStringLiteral("PLANTA_1")},
    {57, 1, QStringLiteral("PLANTA_2")},
};
// A plant's invoice takes the due dates above its plant lines.
const Posicao kVencimentos[] = {
    {55, 1, QStringLiteral("VENCIMENTOS"), {}, comp17, QStringLiteral("planta")},
    {57, 1, QStringLiteral("VENCIMENTOS"), {}, comp17, QStringLiteral("!planta")},
};

const FormaCalfora kEstreita{&NotaParaImprimir::RDprint4,
                             true,
                             kCabecalhoEstreita,
                             kItemEstreita,
                             kRodapeEstreita,
                             19,
                             36,
                             53,
                             56,
                             kPlantaEstreita,
                             false};
const FormaCalfora kLarga{
    &NotaParaImprimir::RDprint, false, kCabecalhoLarga, kItemLarga, kRodapeLarga, 23, 35, 52, 55, kPlantaLarga, true};

// The line the body text starts on after n items printed from `primeira`.
int linhaAposItens(const FormaCalfora& f, int n) {
    if (n == 11 || n == 12) return f.corpoOnzeDoze;
    if (n < 10) return f.corpoOnzeDoze - 1;
    if (n > 12) return f.corpoOnzeDoze + 1;
    return f.primeiraItem + n; // ten items: where the loop left the counter
}

// Six digits of the number: its last six when it has more.
QString seisDigitos(double numero) {
    const QString texto = Picture(QStringLiteral("000000"), numero);
    return texto.right(6);
}

QVariant umValor(const QString& sql, const QString& nome, const QVariant& valor) {
    return db::Query::scalar(sql, {{nome, valor}}, QVariant());
}

void imprimeNota(const FormaCalfora& f, const DescricaoLayout& d, bool metodoE, NotaParaImprimir& j,
                 print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    const QString situacao = ValorColuna(nota, "SITUACAO").toString().trimmed();

    // An invoice printed before prints again under its own number and is not
    // written back (renumbering it would rename its titles and burn a number).
    NumeroNotaSaida numero(j, d);
    const bool reimpressao = situacao == QLatin1String("I");
    double impresso = ValorColuna(nota, "NOTA_SAIDA").toDouble();
    if (!reimpressao) {
        numero.determina(empresa, r.OpcoesPreview.Preview, situacao);
        // The narrow form's six digits never read "000000".
        const qint64 n = qint64(j.numero_nota_inicial);
        if (f.estreita && j.controla_formulario == 0 && n > 999999 && n % 1000000 == 0)
            j.numero_nota_inicial = double(n + 1);
        impresso = j.numero_nota_inicial;
        j.numero_impresso = impresso;
    }

    // Items, as the window's item statement gives them (product rows only);
    // under the "METODO_E" billing method one row per item in product-code order.
    LinhasLayout itens;
    LinhasLayout lidas;
    if (metodoE) {
        j.Q_Item_Nota.close();
        j.Q_Item_Nota.sql().clear();
        j.Q_Item_Nota.sql().setText(j.Q_Item_Nota_MetodoC.sql().text());
        j.Q_Item_Nota.open({{QStringLiteral("sequencial_nota_saida"), seq}});
        j.Q_Item_Nota.first();
        lidas = LinhasDoConjunto(j.Q_Item_Nota);
    } else {
        lidas = LinhasItensNota(j);
    }
    for (const QVariantHash& l : lidas)
        if (!l.value(QStringLiteral("CODIGO_PRODUTO")).isNull()) itens.push_back(l);
    const QVariantHash ultimo = itens.empty() ? QVariantHash() : itens.back();

    const QString inscricao =
        db::Query::scalar(QStringLiteral("Select zelta.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) "
                                         "INSCRICAO_ESTADUAL_CLIENTE From DUAL "),
                          {{QStringLiteral("inscricao"), ValorColuna(nota, "INSCRICAO_ESTADUAL_CLIENTE").toString()},
                           {QStringLiteral("tipo_pessoa"), ValorColuna(nota, "TIPO_PESSOA").toString()},
                           {QStringLiteral("uf"), ValorColuna(nota, "UF_CLIENTE").toString()}},
                          QVariant())
            .toString();
    const QString hora = DataHoraServidor().time().toString(QStringLiteral("HH:mm:ss")).left(5);

    j.Q_Parametros.close();
    j.Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}});
    j.Q_Frete.close();
    j.Q_Frete.open({{QStringLiteral("sequencial_nota_saida"), seq},
                    {QStringLiteral("TIPO_FRETE"), ultimo.value(QStringLiteral("TIPO_FRETE")).toString()}});
    j.Q_PesoNota.close();
    j.Q_PesoNota.open({{QStringLiteral("sequencial_nota_saida"), seq}});

    const int categoria = ValorColuna(nota, "CATEGORIA_PEDIDO_NOTA").toInt();
    const Planta* planta = empresa == 1 && categoria < 210 ? &kPlantas[0] : empresa == 2 ? &kPlantas[1] : nullptr;

    const FonteDados dados = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("numero_nota_inicial")) return impresso;
        if (c == QLatin1String("NUMERO_IMPRESSO")) return seisDigitos(impresso);
        if (c == QLatin1String("NATUREZA"))
            return ValorColuna(nota, "CODIGO_NATUREZA_OPERACAO").toString() + u'-' +
                   ValorColuna(nota, "DESCRICAO_NATUREZA_OPERACAO").toString().left(25);
        if (c == QLatin1String("DOCUMENTO")) {
            const QString cgc = ValorColuna(nota, "CGC_CLIENTE").toString();
            return ValorColuna(nota, "TIPO_PESSOA").toString() == QLatin1String("J") ? PictureCnpj(cgc)
                                                                                     : PictureCpf(cgc);
        }
        if (c == QLatin1String("HORA")) return hora;
        if (c == QLatin1String("INSCRICAO_FORMATADA")) return inscricao;
        if (c == QLatin1String("CNPJ_TRANSPORTADORA")) {
            const QString cgc = ValorColuna(nota, "CGC_TRANSPORTADORA").toString();
            return cgc.size() == 14 ? PictureCnpj(cgc) : cgc;
        }
        if (c == QLatin1String("ESPECIE")) {
            const core::Decimal q = db::values::toDecimal(ultimo.value(QStringLiteral("QUANTIDADE")));
            return q <= core::Decimal(1) ? ValorColuna(nota, "ESPECIE_VOLUMES") : QStringLiteral("DIVERSOS");
        }
        if (c == QLatin1String("PESO_NOTA")) return ValorSeAberta(j.Q_PesoNota, "PESO_LIQUIDO");
        if (c == QLatin1String("VENCIMENTOS")) {
            j.Q_Fatura.close();
            j.Q_Fatura.open({{QStringLiteral("sequencial_nota_saida"), seq}});
            QString venc = QStringLiteral("Venc. ");
            for (j.Q_Fatura.first(); !j.Q_Fatura.eof(); j.Q_Fatura.next())
                venc += AplicaFormato(j.Q_Fatura.fieldByName("DATA_VENCIMENTO").value(), {}) + QStringLiteral("  ");
            return venc;
        }
        if (c == QLatin1String("PLANTA_1") && planta)
            return QStringLiteral("GADO ABATIDO NO ") + QString::fromLatin1(planta->firma) + u' ';
        if (c == QLatin1String("PLANTA_2") && planta)
            return QString::fromLatin1(planta->cidade) + u'/' + QString::fromLatin1(planta->uf) +
                   QStringLiteral(" - CNPJ ") + PictureCnpj(QString::fromLatin1(planta->cnpj));
        if (c.startsWith(QLatin1String("PLANTA_"))) return QString();
        if (c == QLatin1String("VALOR_RS"))
            return QStringLiteral("R$ ") + Picture(QStringLiteral("###,###,##0.00"), ValorColuna(nota, "VALOR_TOTAL"));
        return ValorNotaSaida(j, c);
    };
    DadosLayout dl;
    dl.campos.insert(QStringLiteral("nota"), dados);
    dl.linhas.insert(QStringLiteral("itens"), [&itens] { return itens; });
    dl.linhas.insert(QStringLiteral("corpo"), [&nota] {
        const QVariant corpo = ValorColuna(nota, "OBSERVACOES_CORPO");
        return corpo.isNull() ? LinhasLayout{} : LinhasLayout{{{QStringLiteral("OBSERVACOES_CORPO"), corpo}}};
    });
    dl.linhas.insert(QStringLiteral("observacoes"), [&j] { return LinhasObservacoesNota(j); });
    dl.condicoes.insert(QStringLiteral("selo"),
                        [&j] { return ValorSeAberta(j.Q_Parametros, "UTILIZA_SELO_FISCAL").toInt() == 1; });
    dl.condicoes.insert(QStringLiteral("freteZerado"), [&j] {
        return ValorSeAberta(j.Q_Parametros, "IMPRIME_FRETE_NOTA").toInt() == 0 &&
               ValorSeAberta(j.Q_Frete, "TIPO_FRETE").toInt() != 1;
    });
    dl.condicoes.insert(QStringLiteral("planta"), [planta] { return planta != nullptr; });
    dl.condicoes.insert(QStringLiteral("vencimentos"), [&] {
        return f.vencimentos &&
               umValor(QStringLiteral("Select 1 \n  from zelta_ven.pedido p,\n       zelta_fin.especie_cobranca e\n"
                                      " where p.sequencial_pedido = :sequencial_pedido \n"
                                      "   and p.id_especie_cobranca = e.id_especie_cobranca\n   and e.tipo = 'CO' "),
                       QStringLiteral("sequencial_pedido"), ValorColuna(nota, "SEQUENCIAL_PEDIDO"))
                   .isValid();
    });
    // The body text's line follows the item count, not the last item's line.
    dl.ganchos.insert(QStringLiteral("linhaCorpo"),
                      [&](CorridaLayout& c) { c.L = linhaAposItens(f, int(itens.size())); });
    ImprimeDescricao(r, d, dl);

    numero.grava(seq.toDouble(), ValorColuna(nota, "SEQUENCIAL_PEDIDO").toDouble(), empresa);
}

// The form as data: header, the items from their first line, the body text
// on the line the item count gives, the foot, the additional data in its box,
// the collected order's due dates and the plant's lines.
DescricaoLayout descricao(const FormaCalfora& f) {
    using B = BlocoLayout;
    const QString nota = QStringLiteral("nota");
    DescricaoLayout d;
    d.pagina = PaginaLayout{66, f.estreita ? 96 : 166, {}, print::S12cpp, {}};
    // An invoice printed before prints again under its own number and is not
    // written back (renumbering it would rename its titles and burn a number).
    d.numeracao = RegraNumeracao{false, false};
    d.cabecalho = {{nota, f.cabecalho}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.continua = false;
    banda.area.linhaInicial = f.primeiraItem - 1;
    banda.tipos = {{QString(), f.item}};
    d.banda = banda;
    B corpo{B::Palavras};
    corpo.fonte = QStringLiteral("corpo");
    corpo.campo = QStringLiteral("OBSERVACOES_CORPO");
    corpo.coluna = 11;
    corpo.largura = 61;
    B rodape{B::Mapa};
    rodape.fonte = nota;
    rodape.mapa = f.rodape;
    B adicionais{B::Palavras};
    adicionais.fonte = QStringLiteral("observacoes");
    adicionais.campo = QStringLiteral("OBSERVACAO");
    adicionais.linha = f.primeiraObs;
    adicionais.coluna = 2;
    adicionais.largura = 61;
    adicionais.maximo = f.ultimaObs;
    adicionais.fontes = comp17;
    B vencimentos{B::Mapa};
    vencimentos.fonte = nota;
    vencimentos.mapa = kVencimentos;
    vencimentos.quando = QStringLiteral("vencimentos");
    B planta{B::Mapa};
    planta.fonte = nota;
    planta.mapa = f.planta;
    B linhaCorpo{B::Gancho};
    linhaCorpo.gancho = QStringLiteral("linhaCorpo");
    d.blocos = {linhaCorpo, corpo, rodape, adicionais, vencimentos, planta};
    return d;
}

void executa(NotaParaImprimir** forma, const FormaCalfora& f) {
    const bool metodoE = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_E");
    static const DescricaoLayout estreita = Verificada(QStringLiteral("U_ImpressaoNotaSaidaCalfora (estreita)"),
                                                       descricao(kEstreita)),
                                 larga = Verificada(QStringLiteral("U_ImpressaoNotaSaidaCalfora (larga)"),
                                                    descricao(kLarga));
    const DescricaoLayout& d = f.estreita ? estreita : larga;
    LayoutNotaSaida l;
    l.impressora = f.impressora;
    l.descricao = d;
    l.colunasNota = LayoutNotaSaida::ColunasNota{
        QStringLiteral("U_ImpressaoNotaSaidaCalfora"),
        {QStringLiteral("NUMERO_IMPRESSO"), QStringLiteral("NATUREZA"), QStringLiteral("DOCUMENTO"), QStringLiteral("HORA"),
         QStringLiteral("INSCRICAO_FORMATADA"), QStringLiteral("CNPJ_TRANSPORTADORA"), QStringLiteral("ESPECIE"),
         QStringLiteral("PESO_NOTA"), QStringLiteral("VENCIMENTOS"), QStringLiteral("PLANTA_1"), QStringLiteral("PLANTA_2"),
         QStringLiteral("VALOR_RS")}};
    l.umTrabalho = true;
    l.dialogoImpressora = f.estreita;
    l.setup = !f.estreita;
    l.setupObrigatorio = !f.estreita;
    l.imprimeNota = [&f, &d, metodoE](NotaParaImprimir& janela, print::RDprint& r) {
        imprimeNota(f, d, metodoE, janela, r);
    };
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace

void ImprimeNotaSaidaCalfora(NotaParaImprimir** forma) { executa(forma, kEstreita); }

void ImprimeNotaSaidaCalforaNorte(NotaParaImprimir** forma) { executa(forma, kLarga); }

} // namespace zelta::layouts
