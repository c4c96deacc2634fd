// The Primoza form: 66 x 160 through the spooler to the printer chosen in the
// window's print dialog, continuation pages that carry the running total, body
// notes broken line by line inside the page logic, and every printed invoice
// recorded with the series of the company's sales parameters.
#include "layouts/outgoing/U_ImpressaoNotaSaidaPrimoza.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/AreaItens.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;

const QString kTag = QStringLiteral("/*PRG#7592*/");
const Passo Dinheiro = mascara("###,###,##0.00");

// Rows counted on the first page; later pages hold one less (the carry-in line).
constexpr int kR = 17;
constexpr int kLinhaItens = 18;

const Posicao kCabecalho[] = {
    {3, 103, QStringLiteral("\"XX\""), {}, comp12},
    {3, 144, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {8, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {8, 56, QStringLiteral("CFOP")},
    {11, 1, QStringLiteral("NOME_CLIENTE")},
    {11, 104, QStringLiteral("DOCUMENTO_CLIENTE")},
    {11, 146, QStringLiteral("DATA_EMISSAO"), {}, {}, QStringLiteral("primeira")},
    {11, 148, QStringLiteral("DATA_EMISSAO"), {}, {}, QStringLiteral("!primeira")},
    {13, 1, QStringLiteral("ENDERECO_CLIENTE")},
    {13, 80, QStringLiteral("BAIRRO_CLIENTE")},
    {13, 124, QStringLiteral("CEP_CLIENTE")},
    {13, 146, QStringLiteral("DATA_SAIDA")},
    {15, 1, QStringLiteral("CIDADE_CLIENTE")},
    {15, 66, QStringLiteral("FONE_CLIENTE")},
    {15, 97, QStringLiteral("UF_CLIENTE")},
    {15, 106, QStringLiteral("INSCRICAO_CLIENTE")},
    {16, 10, QStringLiteral("SELO"), {}, {}, QStringLiteral("primeira+selo")},
};

const Posicao kProduto[] = {
    {0, 2, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 14, QStringLiteral("DESCRICAO_KG"), {}, {}, QStringLiteral("kg"), true},
    {0, 14, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, QStringLiteral("!kg"), true},
    {0, 70, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 77, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 85, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 91, QStringLiteral("PESO_LIQUIDO"), {mascara("#,###,###.000"), padLeft(12)}, {}, QStringLiteral("kg"), true},
    {0, 94, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("!kg+quantidade"), true},
    {0, 106, QStringLiteral("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(10)}, {}, {}, true},
    {0, 126, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 140, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

// Discounts, the seal number and similar lines of the item query.
const Posicao kTexto[] = {
    {0, 14, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 126, QStringLiteral("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {42, 12, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {42, 44, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 80, QStringLiteral("\"0,00\"")},
    {42, 110, QStringLiteral("\"0,00\"")},
    {42, 138, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 12, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {44, 12, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("!freteZerado")},
    {44, 44, QStringLiteral("\"0,00\"")},
    {44, 80, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {44, 110, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {44, 138, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {47, 1, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 94, QStringLiteral("TIPO_FRETE")},
    {47, 102, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {47, 128, QStringLiteral("DOCUMENTO_TRANSPORTADORA")},
    {49, 1, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {49, 82, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {49, 120, QStringLiteral("UF_TRANSPORTADORA")},
    {49, 128, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 5, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {51, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {51, 54, QStringLiteral("MARCA")},
    {51, 116, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {51, 142, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {52, 30, QStringLiteral("PEDIDO")},
};

const Posicao kRodape[] = {
    {63, 40, QStringLiteral("CLIENTE_RODAPE")},
    {63, 105, QStringLiteral("VALOR_RODAPE")},
    {63, 144, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
};

const Posicao kRodapeContinuacao[] = {
    {39, 12, QStringLiteral("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\"")},
    {42, 12, QStringLiteral("\"******\"")},
    {42, 44, QStringLiteral("\"******\"")},
    {42, 80, QStringLiteral("\"******\"")},
    {42, 110, QStringLiteral("\"******\"")},
    {42, 138, QStringLiteral("\"******\"")},
    {44, 12, QStringLiteral("\"******\"")},
    {44, 44, QStringLiteral("\"******\"")},
    {44, 80, QStringLiteral("\"******\"")},
    {44, 110, QStringLiteral("\"******\"")},
    {44, 138, QStringLiteral("\"******\"")},
    {47, 2, QStringLiteral("\"****************\"")},
    {47, 94, QStringLiteral("\"**\"")},
    {47, 102, QStringLiteral("\"********\"")},
    {47, 128, QStringLiteral("\"********\"")},
    {49, 2, QStringLiteral("\"****************\"")},
    {49, 82, QStringLiteral("\"****************\"")},
    {49, 120, QStringLiteral("\"***\"")},
    {49, 128, QStringLiteral("\"*********\"")},
    {51, 5, QStringLiteral("\"***\"")},
    {51, 20, QStringLiteral("\"*****\"")},
    {51, 116, QStringLiteral("\"*******\"")},
    {51, 142, QStringLiteral("\"*******\"")},
};

const Posicao kResumo[] = {
    {0, 1, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 10, QStringLiteral("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 23, QStringLiteral("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 48, QStringLiteral("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 65, QStringLiteral("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

// The carried total, out at the foot of a full page and in on the next one.
const Posicao kSaida[] = {
    {0, 28, QStringLiteral("\"A TRANSPORTAR....    \""), {}, {}, {}, true},
    {0, 49, QStringLiteral("TOTAL"), {mascara("##,###,##0.00")}, {}, {}, true},
};
const Posicao kEntrada[] = {
    {0, 10, QStringLiteral("\"DE TRANSPORTE .....  \""), {}, {}, {}, true},
    {0, 31, QStringLiteral("TOTAL"), {Dinheiro}, {}, {}, true},
};
// "Folha F / P - Continua..." on a page that continues.
const Posicao kFolhaContinua[] = {{59, 2, QStringLiteral("FOLHA")}};
// A line of a body note.
const Posicao kLinhaNota[] = {{0, 1, QStringLiteral("TEXTO"), {}, {}, {}, true}};

const ParteObservacao kPartes[] = {{152, 1}, {152, 1}, {152, 1}};

const SobreposicaoConhecida kSobreposicoes[] = {
    {"rodapé", 0, 2,
     "\"Folha P / P\" fica na última linha do resumo do ICMS e cobre a natureza de operação a partir da segunda "
     "coluna"},
    {"observações", 39, 12, "a frase da portaria CAT cobre a terceira parte de uma observação longa"},
};

const QString kCat = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

using Linha = QVariantHash;

bool kg(const Linha& l) {
    return l.value(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).toString().trimmed() == QLatin1String("KG");
}

// The values the position tables name that are not plain columns of the print query.
FonteDados fonteNota(NotaParaImprimir& j) {
    return [&j](const QString& c) -> QVariant {
        const db::Query& q = j.Q_Imprime_Nota;
        if (c == QLatin1String("DOCUMENTO_TRANSPORTADORA")) {
            QString id = ValorColuna(q, "CGC_TRANSPORTADORA").toString();
            const QString tipo = ValorColuna(q, "TIPO_PESSOA_TRANSP").toString();
            // A carrier registered without a tax id prints as it stands instead
            // of stopping the invoice halfway through its page.
            const bool temDigito = std::any_of(id.begin(), id.end(), [](QChar ch) { return ch.isDigit(); });
            if (id == QLatin1String(".") || !temDigito) return id;
            if (tipo == QLatin1String("J")) return zelta::FormataCNPJ(id);
            if (tipo == QLatin1String("F")) return zelta::FormataCPF(id);
            return id;
        }
        return ValorNotaSaida(j, c);
    };
}

// The invoice's continuation values and the printer they write to. A dry run
// (no printer) only counts the pages the rows make, so that every "Folha"
// shows the pages really made.
struct Continuacao {
    Continuacao(print::RDprint* impressora, const FonteDados& dados, Condicoes& quando)
        : r(impressora), campos(dados), condicoes(quando) {}

    print::RDprint* r;
    const FonteDados& campos;
    Condicoes& condicoes;
    int L = kLinhaItens;
    int N = 0;
    int P = 0;
    int B = 0;
    int F = 0;
    core::Decimal T;
    bool transporta = false;
    int n = 0;
    int c = 0;
    int folhas = 1; // pages made (known in full after the dry run)

    // A map of the rows' area on line L, read from `valores` (nothing in a dry run).
    void mapa(std::span<const Posicao> m, int linha, const QVariantHash& valores) const {
        if (r)
            ImprimeMapa(
                *r, m, [&valores](const QString& c) { return valores.value(c); }, linha);
    }

    void cabecalho(bool primeira) {
        if (!r) return;
        condicoes.insert(QStringLiteral("primeira"), [primeira] { return primeira; });
        ImprimeMapa(*r, kCabecalho, campos, 0, condicoes);
    }

    void rodapeContinuacao() {
        if (!r) return;
        ImprimeMapa(*r, kRodapeContinuacao, campos, 0, condicoes);
        mapa(kFolhaContinua, 0, {{QStringLiteral("FOLHA"), TextoFolha(F, folhas) + QStringLiteral(" - Continua...")}});
        ImprimeMapa(*r, kRodape, campos, 0, condicoes);
    }

    // Before every row and at every carriage return of a note: the page test
    // (carry the total out and, while breaks remain, a new page), then the
    // next line, then the carried total brought in.
    void transportaPagina() {
        if (n >= kR - c && N > kR) {
            transporta = true;
            ++L;
            mapa(kSaida, L, {{QStringLiteral("TOTAL"), T.toVariant()}});
            if (B != 0) {
                ++F;
                rodapeContinuacao();
                if (r) r->Novapagina();
                cabecalho(false);
                L = kLinhaItens;
                --B;
                n = 0;
                if (!r) ++folhas;
            }
        }
        ++L;
        if (transporta && T > core::Decimal(0)) {
            mapa(kEntrada, L, {{QStringLiteral("TOTAL"), T.toVariant()}});
            c = 1;
            transporta = false;
            ++L;
        }
    }

    // A note row: a line per carriage return (line feeds dropped, accents kept),
    // each piece counted; an empty piece leaves a blank line.
    void textoQuebrado(const QString& texto) {
        QString pendente;
        --L;
        for (const QChar ch : texto) {
            if (ch == u'\n') continue;
            if (ch == u'\r') {
                transportaPagina();
                ++n;
                ++N;
                mapa(kLinhaNota, L, {{QStringLiteral("TEXTO"), pendente}});
                pendente.clear();
                continue;
            }
            pendente += ch;
        }
        if (!pendente.isEmpty()) {
            ++n;
            ++L;
            mapa(kLinhaNota, L, {{QStringLiteral("TEXTO"), pendente}});
        }
    }

    void itens(const std::vector<Linha>& linhas) {
        L = kLinhaItens;
        N = int(linhas.size());
        P = PaginasContinuacao(N, kR);
        B = P;
        F = 0;
        T = core::Decimal(0);
        transporta = false;
        n = 0;
        c = 0;
        for (const Linha& l : linhas) {
            transportaPagina();
            auto valor = [&l](const QString& coluna) -> QVariant {
                if (coluna == QLatin1String("DESCRICAO_KG"))
                    return l.value(QStringLiteral("DESCRICAO")).toString().left(40) + QStringLiteral(" - ") +
                           Picture(QStringLiteral("00#.###"), l.value(QStringLiteral("QUANTIDADE")));
                return l.value(coluna);
            };
            if (!l.value(QStringLiteral("CODIGO_PRODUTO")).isNull()) {
                if (r) {
                    Condicoes linha = condicoes;
                    linha.insert(QStringLiteral("kg"), [&l] { return kg(l); });
                    linha.insert(QStringLiteral("quantidade"), [&l] {
                        return db::values::toDecimal(l.value(QStringLiteral("QUANTIDADE"))) != core::Decimal(0);
                    });
                    ImprimeMapa(*r, kProduto, valor, L, linha);
                }
                ++n;
            } else if (!l.value(QStringLiteral("OBSERVACAO_CORPO")).isNull()) {
                textoQuebrado(l.value(QStringLiteral("OBSERVACAO_CORPO")).toString());
            } else {
                if (r) ImprimeMapa(*r, kTexto, valor, L, condicoes);
                ++n;
            }
            T = T + db::values::toDecimal(l.value(QStringLiteral("TOTAL_ITEM")));
        }
    }
};

// Situation "I" and the series: "1" where the company does not control the
// numbering (or has no sales parameters), the company's own otherwise.
void grava(const db::Query& nota) {
    db::Query p(DataBaseName());
    p.sql().setLines({QStringLiteral("select %1 controla_numeracao_nota, serie from zelta_ven.parametros ").arg(kTag),
                      QStringLiteral(" where codigo_empresa = :empresa ")});
    p.open({{QStringLiteral("empresa"), ValorColuna(nota, "CODIGO_EMPRESA")}});
    const bool controla = !p.eof() && p.fieldByName("controla_numeracao_nota").asInteger() != 0;
    const QString serie = controla ? p.fieldByName("serie").asString() : QStringLiteral("1");
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral(" BEGIN "), QStringLiteral(" UPDATE %1 ZELTA_MAT.NOTA_SAIDA ").arg(kTag),
                      QStringLiteral("    SET SITUACAO = 'I', "), QStringLiteral("        SERIE    = :serie  "),
                      QStringLiteral("  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; "),
                      QStringLiteral(" UPDATE %1 ZELTA_VEN.PEDIDO ").arg(kTag),
                      QStringLiteral("    SET DATA_IMPRESSAO_NOTA = SYSDATE "),
                      QStringLiteral("  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; "), QStringLiteral(" COMMIT; "),
                      QStringLiteral(" END; ")});
    q.paramByName(QStringLiteral("serie")).setValue(serie);
    q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA"));
    q.paramByName(QStringLiteral("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO"));
    q.execSql();
}

// An export invoice's order observation: five pieces of 79 at most, from line 54.
const Posicao kObservacaoPedido[] = {{0, 1, QStringLiteral("TEXTO"), {}, {}, {}, true}};
constexpr int kPedacoPedido = 79;
constexpr int kPedacosPedido = 5;
const Posicao kContrato[] = {{52, 60, QStringLiteral("NUMERO_CONTRATO")}};

// The form as data: the header, the items through the continuation routine,
// the observations from line 37, the totals and carrier, the export block or
// the ICMS summary, the page label, the fiscal classifications and the foot.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    const QString nota = QStringLiteral("nota");
    DescricaoLayout d;
    d.pagina = PaginaLayout{66, 160, print::Seis, print::S20cpp, true};
    d.sobreposicoes = kSobreposicoes;
    d.cabecalho = {{nota, kCabecalho}};
    B itens{B::Gancho};
    itens.gancho = QStringLiteral("itens");
    B linhaObservacoes{B::Linha};
    linhaObservacoes.linha = 37;
    B observacoes{B::Partes};
    observacoes.fonte = QStringLiteral("observacoes");
    observacoes.campo = QStringLiteral("OBSERVACAO");
    observacoes.partes = {std::begin(kPartes), std::end(kPartes)};
    observacoes.quando = QStringLiteral("baseReduzida");
    B cat{B::Texto};
    cat.linha = 39;
    cat.coluna = 12;
    cat.texto = kCat;
    cat.quando = kVariasFolhas;
    B parametros{B::Gancho};
    parametros.gancho = QStringLiteral("parametros");
    B totais{B::Mapa};
    totais.fonte = nota;
    totais.mapa = kTotais;
    B contrato{B::Mapa};
    contrato.fonte = QStringLiteral("exportacao");
    contrato.mapa = kContrato;
    contrato.quando = QStringLiteral("exportacao");
    B observacaoPedido{B::Resumo};
    observacaoPedido.fonte = QStringLiteral("observacaoPedido");
    observacaoPedido.linha = 53;
    observacaoPedido.mapa = kObservacaoPedido;
    observacaoPedido.quando = QStringLiteral("exportacao");
    B linhaExportacao{B::Linha};
    linhaExportacao.linha = 58;
    linhaExportacao.quando = QStringLiteral("exportacao");
    B resumo{B::Resumo};
    resumo.fonte = QStringLiteral("resumo");
    resumo.linha = 54;
    resumo.coluna = 1;
    resumo.texto = QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    resumo.mapa = kResumo;
    resumo.sempre = true;
    resumo.quando = QStringLiteral("resumoIcms");
    B folha{B::Folha};
    folha.coluna = 2;
    // Up to eight classifications, four a line, on the line after the label's.
    B ncm{B::Pares};
    ncm.fonte = QStringLiteral("ncm");
    ncm.campo = QStringLiteral("CODIGO_CLASSIFICACAO");
    ncm.campo2 = QStringLiteral("CLASSIFICACAO_FISCAL");
    ncm.deslocamento = 1;
    ncm.coluna = 2;
    ncm.colunaPrimeiro = 1;
    ncm.passo = 16;
    ncm.porLinha = 4;
    ncm.maximo = 8;
    B rodape{B::Mapa};
    rodape.fonte = nota;
    rodape.mapa = kRodape;
    d.blocos = {itens,           linhaObservacoes, observacoes, cat, parametros, totais, contrato, observacaoPedido,
                linhaExportacao, resumo,           folha,       ncm, rodape};
    return d;
}

const DescricaoLayout& formulario() {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaPrimoza"), descricao());
    return d;
}

void imprimeNota(NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    j.numero_nota_inicial = ValorColuna(nota, "NOTA_SAIDA").toDouble();
    const FonteDados campos = fonteNota(j);
    Condicoes condicoes;
    condicoes.insert(QStringLiteral("primeira"), [] { return true; });
    condicoes.insert(QStringLiteral("selo"),
                     [&j] { return ValorSeAberta(j.Q_Parametros, "UTILIZA_SELO_FISCAL").toInt() == 1; });
    condicoes.insert(QStringLiteral("freteZerado"), [&j] {
        return ValorSeAberta(j.Q_Parametros, "IMPRIME_FRETE_NOTA").toInt() == 0 &&
               ValorSeAberta(j.Q_Frete, "TIPO_FRETE").toInt() != 1;
    });
    condicoes.insert(QStringLiteral("volumes"), [&nota] {
        return db::values::toDecimal(ValorColuna(nota, "QUANTIDADE_VOLUMES")) != core::Decimal(0);
    });

    const LinhasLayout linhas = LinhasItensNota(j);
    DadosLayout dados;
    dados.condicoes = condicoes;
    dados.condicoes.insert(QStringLiteral("baseReduzida"), [&nota] {
        return db::values::toDecimal(ValorColuna(nota, "TOTAL_PRODUTOS")) !=
               db::values::toDecimal(ValorColuna(nota, "BASE_ICMS"));
    });
    auto exportacao = [&nota] { return ValorColuna(nota, "UF_CLIENTE").toString().isEmpty(); };
    dados.condicoes.insert(QStringLiteral("exportacao"), exportacao);
    dados.condicoes.insert(QStringLiteral("resumoIcms"), [&j, exportacao] {
        return !exportacao() &&
               db::values::toDecimal(ValorSeAberta(j.Q_Parametros, "PERCENTUAL_BASE")) == core::Decimal(0);
    });
    dados.campos.insert(QStringLiteral("nota"), campos);
    dados.campos.insert(QStringLiteral("exportacao"), [&seq](const QString&) -> QVariant {
        return db::Query::scalar(
            QStringLiteral("SELECT %1 ZELTA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO \n"
                           "  FROM ZELTA_MAT.NOTA_SAIDA N\n WHERE N.SEQUENCIAL_NOTA_SAIDA =:seq_nota_saida")
                .arg(kTag),
            {{QStringLiteral("seq_nota_saida"), seq}});
    });
    dados.linhas.insert(QStringLiteral("observacoes"), [&j, &seq] {
        db::Query& obs = j.Q_Observacao;
        obs.close();
        obs.sql().clear();
        obs.sql().setText(j.Q_Observacao_MetodoC.sql().text());
        obs.open({{QStringLiteral("sequencial_nota_saida"), seq}});
        return LinhasDoConjunto(obs);
    });
    dados.linhas.insert(QStringLiteral("observacaoPedido"), [&nota] {
        db::Query obs(DataBaseName());
        obs.sql().setLines(
            {QStringLiteral(" select %1 REPLACE(observacao_nota,CHR(13),'') observacao from zelta_ven.pedido ")
                 .arg(kTag),
             QStringLiteral("  where sequencial_pedido = :sequencial ")});
        obs.open({{QStringLiteral("sequencial"), ValorColuna(nota, "SEQUENCIAL_PEDIDO")}});
        LinhasLayout pedacos;
        if (obs.eof()) return pedacos;
        const QString texto = zelta::TextoEmUmaLinha(zelta::RemoveAcentos(obs.fieldByName("observacao").asString()));
        for (int i = 0; i < kPedacosPedido && (i == 0 || texto.size() > i * kPedacoPedido); ++i)
            pedacos.push_back({{QStringLiteral("TEXTO"), texto.mid(i * kPedacoPedido, kPedacoPedido)}});
        return pedacos;
    });
    dados.linhas.insert(QStringLiteral("resumo"), [&j] { return LinhasResumoNota(j); });
    dados.linhas.insert(QStringLiteral("ncm"), [&seq] { return LinhasNcmNota(kTag, seq); });
    // The pages the rows make (a dry run), then the rows on the pages.
    dados.ganchos.insert(QStringLiteral("itens"), [&](CorridaLayout& c) {
        Continuacao seco(nullptr, campos, condicoes);
        seco.itens(linhas);
        Continuacao corrida(&c.impressora, campos, condicoes);
        corrida.folhas = seco.folhas;
        corrida.itens(linhas);
        c.folhas = seco.folhas;
    });
    dados.ganchos.insert(QStringLiteral("parametros"), [&](CorridaLayout&) {
        j.Q_Parametros.close();
        j.Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}});
        // The freight type is the last product row's: a seal, discount or note
        // row after it has none, which would leave the freight box at "0,00".
        QVariant tipoFrete;
        for (auto it = linhas.rbegin(); it != linhas.rend(); ++it)
            if (!it->value(QStringLiteral("CODIGO_PRODUTO")).isNull()) {
                tipoFrete = it->value(QStringLiteral("TIPO_FRETE"));
                break;
            }
        j.Q_Frete.close();
        j.Q_Frete.open(
            {{QStringLiteral("sequencial_nota_saida"), seq},
             {QStringLiteral("TIPO_FRETE"), tipoFrete.isNull() ? QVariant() : QVariant(tipoFrete.toString())}});
    });
    ImprimeDescricao(r, formulario(), dados);

    grava(nota);
}

} // namespace

void ImprimeNotaSaidaPrimoza(NotaParaImprimir** forma) {
    LeConfiguracao(QStringLiteral("calculo_faturamento"));
    LayoutNotaSaida l;
    // The printer dialog first: not confirmed, nothing is set up, opened or written.
    l.dialogoImpressora = true;
    l.descricao = Verificada(QStringLiteral("U_ImpressaoNotaSaidaPrimoza (formulário)"), formulario());
    l.colunasNota =
        LayoutNotaSaida::ColunasNota{QStringLiteral("U_ImpressaoNotaSaidaPrimoza"), {QStringLiteral("DOCUMENTO_TRANSPORTADORA")}};
    l.imprimeNota = [](NotaParaImprimir& janela, print::RDprint& r) { imprimeNota(janela, r); };
    ExecutaLayoutNotaSaida(forma, l);
}

std::span<const SobreposicaoConhecida> SobreposicoesPrimoza() { return kSobreposicoes; }

} // namespace zelta::layouts
