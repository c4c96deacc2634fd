// The Impresta firm's stand-alone form on the frame's run and two-area engine.
#include "layouts/standalone/U_ImpressaoNotaAvulsaImpresta.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/DuasAreas.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Values.h"

#include <algorithm>
#include <optional>

namespace zelta::layouts {

namespace {

using print::comp12;
inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
#define AST(n) S("\"" n "\"")

// Rows 3 to 18, on every page ("continua": a continued page's shorter nature).
const Posicao kCabecalho[] = {
    {3, 86, S("NUMERO"), {mascara("000000")}},
    {4, 63, S("\"XX\"")},
    {11, 1, S("NATUREZA_IMPRESTA"), {primeiros(30)}, {}, S("!continua")},
    {11, 1, S("NATUREZA_IMPRESTA"), {primeiros(25)}, {}, S("continua")},
    {11, 33, S("CODIGO_NATUREZA_OPERACAO")},
    {14, 2, S("NOME_CLIENTE")},
    {14, 63, S("DOCUMENTO_IMPRESTA")},
    {14, 86, S("DATA_EMISSAO")},
    {16, 2, S("ENDERECO_CLIENTE")},
    {16, 49, S("BAIRRO_CLIENTE")},
    {16, 73, S("CEP_CLIENTE")},
    {16, 86, S("DATA_SAIDA")},
    {18, 2, S("CIDADE_CLIENTE")},
    {18, 45, S("FONE_CLIENTE")},
    {18, 59, S("UF_CLIENTE")},
    {18, 63, S("INSCRICAO")},
};

const Posicao kProduto[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("######"), padLeft(6)}, {}, S("codigo"), true},
    {0, 57, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 62, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 65, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 74, S("VALOR_UNITARIO"), {mascara("###,##0.0000"), padLeft(10)}, {}, {}, true},
    {0, 84, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 95, S("ICMS"), {mascara("#0"), padLeft(2)}, {}, {}, true},
};

const Posicao kDescontoProduto[] = {
    {0, 8, S("DESCRICAO_DESCONTO"), {}, {}, S("!servicos"), true},
    {0, 74, S("VALOR_UNITARIO"), {mascara("##0.00%"), padLeft(10)}, {}, S("!servicos"), true},
    {0, 84, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, S("!servicos"), true},
};

const Posicao kServico[] = {
    {0, 50, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 65, S("VALOR_UNITARIO"), {mascara("###,##0.0000"), padLeft(10)}, {}, {}, true},
    {0, 74, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

const Posicao kDescontoServico[] = {
    {0, 8, S("DESCRICAO_DESCONTO"), {primeiros(36)}, {}, {}, true},
    {0, 65, S("VALOR_UNITARIO"), {mascara("##0.00%"), padLeft(10)}, {}, {}, true},
    {0, 74, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

// The boxes of a page that continues ("servicos": the service boxes), and its number.
const Posicao kAnulados[] = {
    {48, 86, AST("******"), {}, {}, S("servicos")},
    {53, 86, AST("******"), {}, {}, S("servicos")},
    {58, 8, AST("******")},
    {58, 24, AST("******")},
    {58, 50, AST("******")},
    {58, 70, AST("******")},
    {58, 82, AST("******")},
    {60, 8, AST("******")},
    {60, 24, AST("******")},
    {60, 50, AST("******")},
    {60, 70, AST("******")},
    {60, 82, AST("******")},
    {63, 4, AST("****************")},
    {63, 56, AST("*")},
    {63, 60, AST("********")},
    {63, 75, AST("********")},
    {65, 4, AST("****************")},
    {65, 48, AST("****************")},
    {65, 70, AST("**")},
    {65, 75, AST("*********")},
    {67, 10, AST("***")},
    {67, 20, AST("*****")},
    {67, 72, AST("*******")},
    {67, 85, AST("*******")},
    {84, 87, S("NUMERO_CONTINUA")},
};

const Posicao kTotais[] = {
    {48, 84, S("VALOR_ISS"), {Dinheiro, padLeft(10)}, {}, S("servicos")},
    {53, 84, S("VALOR_TOTAL_SERVICO"), {Dinheiro, padLeft(10)}, {}, S("servicos")},
    {58, 8, S("BASE_ICMS"), {Dinheiro}},
    {58, 24, S("IMPOSTO_ICMS"), {Dinheiro}},
    {58, 50, S("\"0,00\"")},
    {58, 70, S("\"0,00\"")},
    {58, 82, S("VALOR_TOTAL_PRODUTO"), {Dinheiro}},
    {60, 8, S("FRETE"), {Dinheiro}},
    {60, 24, S("\"0,00\"")},
    {60, 50, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {60, 70, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {60, 82, S("VALOR_TOTAL"), {Dinheiro}},
    {63, 4, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 56, S("TIPO_FRETE")},
    {63, 60, S("PLACA_VEICULO")},
    {63, 75, S("CGC_TRANSPORTADORA")},
    {65, 4, S("ENDERECO_TRANSPORTADORA")},
    {65, 48, S("CIDADE_TRANSPORTADORA")},
    {65, 70, S("UF_TRANSPORTADORA")},
    {65, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {67, 10, S("QUANTIDADE_VOLUMES")},
    {67, 20, S("ESPECIE_VOLUMES")},
    {67, 72, S("PESO_BRUTO"), {mascara("###.000")}},
    {67, 85, S("PESO_LIQUIDO"), {mascara("###.000")}},
    {84, 87, S("NUMERO"), {mascara("000000")}},
};

#undef AST

// The items of one type and, for an invoice with at least one item of that
// type, its discounts.
QString sqlItens(bool servicos) {
    const QString tipo = servicos ? S("'S'") : S("'P'");
    QString s =
        S(R"(SELECT TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO,
       )");
    s += servicos ? S("NS.DESCRICAO,\n") : S("LTRIM(NS.DESCRICAO) DESCRICAO,\n");
    s += S("       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n");
    s += servicos ? S("       NS.VALOR_UNITARIO VALOR_UNITARIO,\n")
                  : S("       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.VALOR_UNITARIO) VALOR_UNITARIO,\n");
    s += S("       NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.ISS, NS.IPI, NS.ICMS");
    if (!servicos)
        s += S(",\n       NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, NS.CODIGO_UNIDADE_MEDIDA");
    s += S("\n  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS\n WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n   AND TIPO = ") + tipo;
    s += S(R"(
 UNION ALL
SELECT DISTINCT '' SEQUENCIAL_ITEM_NOTA_SERVICO, 'D' TIPO, NULL CODIGO_PRODUTO,
       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO',
              'TR', 'DESCONTO PROMOCIONAL **', '') DESCRICAO,
       0 QUANTIDADE, 0 PESO, D.PERCENTUAL VALOR_UNITARIO, D.VALOR VALOR_TOTAL, 0 INSS, 0 IRRF, 0 ISS, 0 IPI, 0 ICMS)");
    if (!servicos) s += S(", '' CODIGO_SITUACAO_TRIBUTARIA, '' CODIGO_UNIDADE_MEDIDA, '' CODIGO_UNIDADE_MEDIDA");
    s += S(R"(
  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D, ZELTA_MAT.ITEM_NOTA_SERVICO I
 WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
   AND D.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
   AND I.TIPO = )") +
         tipo;
    return s;
}

// Items by their number (9 before 10), the discounts after them. The list's
// key is text, and sorting it as text would put item 10 before item 9.
LinhasLayout itensOrdenados(bool servicos, const QVariant& seq) {
    LinhasLayout linhas = LinhasDaNota(sqlItens(servicos), S("SEQ_NOTA"), seq);
    const auto chave = [](const QVariantHash& l) {
        const QString t = l.value(S("SEQUENCIAL_ITEM_NOTA_SERVICO")).toString().trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        return std::pair<bool, qlonglong>(!ok, ok ? n : 0);
    };
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const QVariantHash& a, const QVariantHash& b) { return chave(a) < chave(b); });
    for (QVariantHash& l : linhas)
        l.insert(S("DESCRICAO_DESCONTO"), TiraAcentos(TextoEmUmaLinha(l.value(S("DESCRICAO")).toString())));
    return linhas;
}

QString sqlTitulos() {
    return S(
        " SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  T.VALOR"
        " FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER T "
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        " AND   R.SEQUENCIAL_NOTA_SAIDA      = :SEQUENCIAL_NOTA_SAIDA "
        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO  ");
}

QString sqlTotalServico() {
    return S(
        "SELECT SUM(I.valor_total) valor_total_servico   FROM ZELTA_MAT.ITEM_NOTA_SERVICO I           WHERE "
        "I.sequencial_nota_saida = :Sequencial     AND tipo = 'S'");
}

QString sqlTotalProduto() {
    return S(
        "SELECT sum(valor_total) valor_total_produto\n  FROM ZELTA_MAT.ITEM_NOTA_SERVICO\n"
        " WHERE sequencial_nota_saida = :Sequencial\n   AND tipo = 'P'");
}

QString sqlIss() {
    return S(
        "SELECT SUM(NVL(IMPOSTO_DEBITADO,0)) Valor_ISS\n  FROM ZELTA_FIS.TRIBUTACAO_SAIDA\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial\n   AND CODIGO_TIPO_IMPOSTO = 11");
}

QString sqlNotasGrupo() {
    return S(R"(SELECT DISTINCT ig.observacao observacao
  FROM zelta_ven.item_grupo_icms ig,
       ZELTA_MAT.ITEM_NOTA_SERVICO i, ZELTA_MAT.NOTA_SAIDA n
 WHERE n.sequencial_categoria_pedido = ig.sequencial_categoria_pedido
   AND i.sequencial_nota_saida = n.sequencial_nota_saida
   AND n.sequencial_nota_saida = :p_sequencial_nota_saida)");
}

QString sqlObservacoesImposto() {
    return S(R"(SELECT DISTINCT o.sequencial_natureza_operacao, o.observacao
  FROM ZELTA_MAT.OBSERVACAO_IMPOSTO o, ZELTA_FIS.TRIBUTACAO_SAIDA trib
 WHERE o.sequencial_natureza_operacao = trib.codigo_natureza_operacao
   AND o.codigo_tipo_imposto          = trib.codigo_tipo_imposto
   AND trib.sequencial_nota_saida = :sequencial_nota_saida)");
}

// Six titles, two a row from row 21, after the payment condition: each
// slot's due date and value.
#define TITULO(r, d, v)                                                              \
    {                                                                                \
        {r, d, S("DATA_VENCIMENTO"), {}, {}, {}, true}, {                            \
            r, v, S("VALOR"), {mascara("###,###,##0.00"), padLeft(13)}, {}, {}, true \
        }                                                                            \
    }
const Posicao kTitulos[][2] = {TITULO(0, 28, 36), TITULO(1, 28, 36), TITULO(0, 51, 59),
                               TITULO(1, 51, 59), TITULO(0, 74, 82), TITULO(1, 74, 82)};
#undef TITULO
const Posicao kCondicao[] = {{21, 1, S("CONDICAO_IMPRESTA"), {}, {}, S("titulos")}};

// The body observation below the area's row: one row down for a text of up
// to 90 characters, four for a longer one, in pieces of 90 on up to four rows;
// the area goes on below the last piece.
const std::vector<ParteObservacao> kPecasCorpo = {{90, 7}, {90, 7}, {90, 7}, {90, 7}};
const BlocoLayout kCorpoServicos[] = {
    {.tipo = BlocoLayout::Partes,
     .fonte = S("corpo"),
     .campo = S("OBSERVACOES_CORPO"),
     .deslocamento = 1,
     .partes = kPecasCorpo,
     .quando = S("primeiroServico+corpoCurto"),
     .sempre = true},
    {.tipo = BlocoLayout::Partes,
     .fonte = S("corpo"),
     .campo = S("OBSERVACOES_CORPO"),
     .deslocamento = 4,
     .partes = kPecasCorpo,
     .quando = S("primeiroServico+!corpoCurto"),
     .sempre = true},
};

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QVariant Primeiro(const LinhasLayout& linhas, const char* coluna) {
    return linhas.empty() ? QVariant() : linhas.front().value(S(coluna));
}

class ImpressaoImpresta {
public:
    explicit ImpressaoImpresta(NotaAvulsaCorrente& nota) : nota_(nota), r_(nota.impressora) {
        const QString tipo = Texto(nota_.valor(S("TIPO_PESSOA"))).trimmed();
        const QString cgc = Texto(nota_.valor(S("CGC_CLIENTE")));
        // No foreign case on this form: the mask goes over whatever the id holds.
        documento_ = tipo == QLatin1String("J") ? PictureCnpj(cgc) : PictureCpf(cgc);
        dados_ = [this](const QString& c) -> QVariant {
            if (c == QLatin1String("NATUREZA_IMPRESTA"))
                return Texto(nota_.valor(S("CODIGO_NATUREZA_OPERACAO"))) + u'-' +
                       Texto(nota_.valor(S("DESCRICAO_NATUREZA_OPERACAO")));
            if (c == QLatin1String("DOCUMENTO_IMPRESTA")) return documento_;
            if (c == QLatin1String("CONDICAO_IMPRESTA"))
                return S("Condicao.:") + Texto(nota_.valor(S("DESCRICAO_PAGAMENTO")));
            if (c == QLatin1String("NUMERO_CONTINUA")) {
                const QString n = core::Decimal::fromDouble(nota_.numero).toString(0);
                return n.size() > 6 ? n.right(6) : n;
            }
            const auto it = extras_.find(c);
            if (it != extras_.end()) return it.value();
            return nota_.valor(c);
        };
    }

    void imprime() {
        const QVariant seq = nota_.sequencial();
        const LinhasLayout produtos = itensOrdenados(false, seq);
        const LinhasLayout servicos = itensOrdenados(true, seq);
        const bool comServicos = !servicos.empty();
        // The area that opens the invoice carries the body observation.
        const QChar primeiroTipo = !produtos.empty() ? u'P' : comServicos ? u'S' : u' ';
        condicoes_ = {{S("continua"), [this] { return continua_; }},
                      {S("servicos"), [comServicos] { return comServicos; }}};
        // The header and titles, both item areas with the body observation
        // after the one that opens the invoice, the totals and the notes.
        using B = BlocoLayout;
        static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_ImpressaoNotaAvulsaImpresta"), ComColunasDaNota([] {
            // A discount row (its type not "I") of the goods prints only on an
            // invoice without services, with them its row stays blank; neither
            // counts as a goods line.
            static const ItensDuasAreas kAreas = [] {
                ItensDuasAreas a;
                a.fonteMercadorias = S("produtos");
                a.fonteServicos = S("servicos");
                a.fonte = kFonteNota;
                a.linhaMercadoria = a.linhaMercadoriaNova = 26;
                a.linhaServico = a.linhaServicoNova = 42;
                a.capacidadeMercadorias = 12;
                a.passosServico = 13;
                a.segundaPecaSempre = true;
                a.larguraServico = 45;
                a.colunaServico = 5;
                a.larguraOrcamento = 45;
                a.colunaDescricaoMercadoria = 8;
                a.colunaEntradaMercadoria = 2;
                a.larguraPrimeiraPeca = a.larguraPecas = 45;
                a.pecasSeguintes = 4;
                a.pecasSemAcentos = true;
                a.mercadoria = kProduto;
                a.colunaTipo = S("TIPO");
                a.tipoItem = S("I");
                a.emBranco = kDescontoProduto;
                a.servico = kServico;
                a.descontoServico = kDescontoServico;
                a.depoisDoBlocoServico = kCorpoServicos;
                a.anulados = kAnulados;
                a.novaPagina = S("novaPagina");
                a.cabecalho = kCabecalho;
                return a;
            }();
            DescricaoLayout desc;
            desc.blocos = {
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCondicao},
                {.tipo = B::Vagas,
                 .fonte = S("titulos"),
                 .linha = 21,
                 .vagas = {kTitulos[0], kTitulos[1], kTitulos[2], kTitulos[3], kTitulos[4], kTitulos[5]}},
                {.tipo = B::DuasAreas, .duasAreas = &kAreas},
                {.tipo = B::Partes,
                 .fonte = S("corpo"),
                 .campo = S("OBSERVACOES_CORPO"),
                 .deslocamento = 1,
                 .partes = kPecasCorpo,
                 .quando = S("primeiroProduto+corpoCurto"),
                 .sempre = true},
                {.tipo = B::Partes,
                 .fonte = S("corpo"),
                 .campo = S("OBSERVACOES_CORPO"),
                 .deslocamento = 4,
                 .partes = kPecasCorpo,
                 .quando = S("primeiroProduto+!corpoCurto"),
                 .sempre = true},
                {.tipo = B::Gancho, .gancho = S("totais")},
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
                // From row 70: the tax-group notes joined by "/" (or the additional
                // observations), whole up to 48 characters, else in pieces of 45
                // (the fourth 42) in 12 cpi; then the tax observations of the
                // invoice's taxes in pieces of 46 (the fifth 25).
                {.tipo = B::Linha, .linha = 70},
                {.tipo = B::Partes,
                 .fonte = S("notas"),
                 .campo = S("TEXTO"),
                 .partes = {{48, 7}},
                 .quando = S("notaCurta")},
                {.tipo = B::Partes,
                 .fonte = S("notas"),
                 .campo = S("TEXTO"),
                 .partes = {{45, 7, comp12}, {45, 7, comp12}, {45, 7, comp12}, {42, 7, comp12}},
                 .quando = S("!notaCurta")},
                {.tipo = B::Partes,
                 .fonte = S("observacoesImposto"),
                 .campo = S("OBSERVACAO"),
                 .partes = {{46, 7}, {46, 7}, {46, 7}, {46, 7}, {25, 7}}},
            };
            return desc;
        }(), nota_, {"NATUREZA_IMPRESTA", "DOCUMENTO_IMPRESTA", "CONDICAO_IMPRESTA", "NUMERO_CONTINUA", "VALOR_ISS",
                     "VALOR_TOTAL_SERVICO", "VALOR_TOTAL_PRODUTO"}));
        DadosLayout dados = DadosNotaAvulsa(nota_);
        dados.campos.insert(kFonteNota, dados_);
        dados.condicoes = condicoes_;
        const LinhasLayout titulos = LinhasDaNota(sqlTitulos(), S("SEQUENCIAL_NOTA_SAIDA"), seq);
        const bool comTitulos = !titulos.empty();
        dados.condicoes.insert(S("titulos"), [comTitulos] { return comTitulos; });
        dados.linhas.insert(S("titulos"), [&titulos] {
            return LinhasLayout(titulos.begin(), titulos.begin() + std::min<size_t>(titulos.size(), 6));
        });
        const QString corpo = TextoEmUmaLinha(Texto(nota_.valor(S("OBSERVACOES_CORPO"))));
        dados.linhas.insert(S("corpo"), [corpo] {
            return corpo.isEmpty() ? LinhasLayout{} : LinhasLayout{{{S("OBSERVACOES_CORPO"), corpo}}};
        });
        dados.condicoes.insert(S("corpoCurto"), [corpo] { return corpo.size() <= 90; });
        dados.condicoes.insert(S("primeiroProduto"), [primeiroTipo] { return primeiroTipo == u'P'; });
        dados.condicoes.insert(S("primeiroServico"), [primeiroTipo] { return primeiroTipo == u'S'; });
        dados.linhas.insert(S("notas"), [this, seq] {
            const QString t = notas(seq);
            return t.isEmpty() ? LinhasLayout{} : LinhasLayout{{{S("TEXTO"), t}}};
        });
        dados.condicoes.insert(S("notaCurta"), [this, seq] { return notas(seq).size() <= 48; });
        // A failing query ends the run like any database error: swallowing
        // it would print the invoice without its tax texts and mark it.
        dados.linhas.insert(S("observacoesImposto"),
                            [seq] { return LinhasDaNota(sqlObservacoesImposto(), S("sequencial_nota_saida"), seq); });
        dados.linhas.insert(S("produtos"), [&produtos] { return produtos; });
        dados.linhas.insert(S("servicos"), [&servicos] { return servicos; });
        dados.ganchos.insert(S("novaPagina"), [this](CorridaLayout&) { continua_ = true; });
        // The area that opens the invoice carries the body observation.
        dados.ganchos.insert(S("totais"), [this, seq, comServicos](CorridaLayout&) {
            if (comServicos) {
                extras_.insert(S("VALOR_ISS"), Primeiro(LinhasDaNota(sqlIss(), S("Sequencial"), seq), "VALOR_ISS"));
                extras_.insert(S("VALOR_TOTAL_SERVICO"),
                               Primeiro(LinhasDaNota(sqlTotalServico(), S("Sequencial"), seq), "VALOR_TOTAL_SERVICO"));
            }
            extras_.insert(S("VALOR_TOTAL_PRODUTO"),
                           Primeiro(LinhasDaNota(sqlTotalProduto(), S("Sequencial"), seq), "VALOR_TOTAL_PRODUTO"));
        });
        ImprimeDescricao(r_, kDescricao, dados);
    }

private:
    // The tax-group notes joined by "/", or else the additional observations;
    // read once.
    const QString& notas(const QVariant& seq) {
        if (notas_) return *notas_;
        QString notas;
        bool comecou = false;
        for (const QVariantHash& n : LinhasDaNota(sqlNotasGrupo(), S("p_sequencial_nota_saida"), seq)) {
            const QString t = TextoEmUmaLinha(Texto(n.value(S("OBSERVACAO"))));
            // Once the text has begun, an empty note still adds its separator.
            if (comecou)
                notas += u'/' + t;
            else if (!t.isEmpty()) {
                notas = t;
                comecou = true;
            }
        }
        if (notas.isEmpty() && !nota_.valor(S("OBSERVACOES_ADICIONAIS")).isNull())
            notas = TextoEmUmaLinha(nota_.valor(S("OBSERVACOES_ADICIONAIS")).toString());
        notas_ = notas;
        return *notas_;
    }

    NotaAvulsaCorrente& nota_;
    print::RDprint& r_;
    QString documento_;
    FonteDados dados_;
    Condicoes condicoes_;
    QVariantHash extras_;
    bool continua_ = false;
    std::optional<QString> notas_;
};

} // namespace

void ImprimeNotaAvulsaImpresta(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.nomeSemCodigo = true;
    q1.condicaoEEspecie = true;
    q1.previewLigado = true;
    try {
        ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Impresta"), q1, *impressora,
                          [](NotaAvulsaCorrente& nota) { ImpressaoImpresta(nota).imprime(); });
    } catch (const Abort&) {
        // The print dialog, the run's only refusal, was cancelled: nothing
        // was opened, printed or written, and the layout simply returns.
        return;
    }
    impressora->Tag = 0;
}

} // namespace zelta::layouts
