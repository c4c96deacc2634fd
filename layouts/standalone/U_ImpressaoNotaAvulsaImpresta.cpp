// The Impresta firm's stand-alone form on the frame's run and two-area engine.
#include "layouts/standalone/U_ImpressaoNotaAvulsaImpresta.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/standalone/DuasAreas.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Values.h"

#include <algorithm>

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
    {0, 8, S("DESCRICAO_DESCONTO"), {}, {}, {}, true},
    {0, 74, S("VALOR_UNITARIO"), {mascara("##0.00%"), padLeft(10)}, {}, {}, true},
    {0, 84, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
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

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QVariant Primeiro(const LinhasLayout& linhas, const char* coluna) {
    return linhas.empty() ? QVariant() : linhas.front().value(S(coluna));
}
bool desconto(const QVariantHash& l) { return Texto(l.value(S("TIPO"))) != QLatin1String("I"); }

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
        DesenhoDuasAreas d;
        d.linhaMercadoria = d.linhaMercadoriaNova = 26;
        d.linhaServico = d.linhaServicoNova = 42;
        d.capacidadeMercadorias = 12;
        d.passosServico = 13;
        d.segundaPecaSempre = true;
        d.larguraServico = 45;
        d.colunaServico = 5;
        d.larguraOrcamento = 45;
        d.colunaDescricaoMercadoria = 8;
        d.colunaEntradaMercadoria = 2;
        d.pecasMercadoria = [](const QVariantHash& p) {
            const QString t = TextoEmUmaLinha(RemoveAcentos(Texto(p.value(S("DESCRICAO")))));
            QStringList pecas{TiraAcentos(t.left(45))};
            for (int k = 1; k < 5 && t.size() > 45 * k; ++k) pecas << TiraAcentos(t.mid(45 * k, 45));
            return pecas;
        };
        d.colunasMercadoria = [this](const QVariantHash& p, int linha) {
            const bool codigo = !p.value(S("CODIGO_PRODUTO")).isNull();
            ImprimeMapa(r_, kProduto, [&p](const QString& c) { return p.value(c.toUpper()); }, linha,
                        {{S("codigo"), [codigo] { return codigo; }}});
        };
        // A goods-list discount prints only on an invoice without services;
        // with them its row stays blank. Neither counts as a goods line.
        d.linhaEmBranco = desconto;
        d.colunasEmBranco = [this, comServicos](const QVariantHash& p, int linha) {
            if (!comServicos) ImprimeMapa(r_, kDescontoProduto, dadosDesconto(p, false), linha);
        };
        d.colunasServico = [this](const QVariantHash& s, int linha) {
            ImprimeMapa(
                r_, kServico, [&s](const QString& c) { return s.value(c.toUpper()); }, linha);
        };
        d.descontoServico = desconto;
        d.colunasDescontoServico = [this](const QVariantHash& s, int linha) {
            ImprimeMapa(r_, kDescontoServico, dadosDesconto(s, true), linha);
        };
        if (primeiroTipo == u'S') d.depoisDoBlocoServico = [this](int& linha) { observacaoCorpo(linha); };
        d.fechaPagina = [this] { ImprimeMapa(r_, kAnulados, dados_, 0, condicoes_); };
        d.abrePagina = [this] {
            continua_ = true;
            cabecalho();
        };
        // The header and titles, both item areas with the body observation
        // after the one that opens the invoice, the totals and the notes.
        using B = BlocoLayout;
        static const DescricaoLayout kDescricao = [] {
            DescricaoLayout desc;
            desc.blocos = {
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
                {.tipo = B::Gancho, .gancho = S("vencimentos")},
                {.tipo = B::Gancho, .gancho = S("areas")},
                {.tipo = B::Gancho, .gancho = S("totais")},
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
                {.tipo = B::Gancho, .gancho = S("observacoes")},
            };
            return desc;
        }();
        DadosLayout dados = DadosNotaAvulsa(nota_);
        dados.campos.insert(kFonteNota, dados_);
        dados.condicoes = condicoes_;
        dados.ganchos.insert(S("vencimentos"), [this, seq](CorridaLayout&) { vencimentos(seq); });
        dados.ganchos.insert(S("areas"), [&, primeiroTipo](CorridaLayout&) {
            int linha = DuasAreas(r_, d, produtos, servicos).imprime();
            if (primeiroTipo == u'P') observacaoCorpo(linha);
        });
        dados.ganchos.insert(S("totais"), [this, seq, comServicos](CorridaLayout&) {
            if (comServicos) {
                extras_.insert(S("VALOR_ISS"), Primeiro(LinhasDaNota(sqlIss(), S("Sequencial"), seq), "VALOR_ISS"));
                extras_.insert(S("VALOR_TOTAL_SERVICO"),
                               Primeiro(LinhasDaNota(sqlTotalServico(), S("Sequencial"), seq), "VALOR_TOTAL_SERVICO"));
            }
            extras_.insert(S("VALOR_TOTAL_PRODUTO"),
                           Primeiro(LinhasDaNota(sqlTotalProduto(), S("Sequencial"), seq), "VALOR_TOTAL_PRODUTO"));
        });
        dados.ganchos.insert(S("observacoes"), [this, seq](CorridaLayout&) { observacoes(seq); });
        ImprimeDescricao(r_, kDescricao, dados);
    }

private:
    void cabecalho() { ImprimeMapa(r_, kCabecalho, dados_, 0, condicoes_); }

    void texto(int linha, int coluna, const QString& t, print::Fontes fontes = {}) {
        ImprimeTextoNota(r_, linha, coluna, t, fontes);
    }

    static FonteDados dadosDesconto(const QVariantHash& l, bool primeiros36) {
        return [&l, primeiros36](const QString& c) -> QVariant {
            if (c == QLatin1String("DESCRICAO_DESCONTO")) {
                const QString t = TiraAcentos(TextoEmUmaLinha(Texto(l.value(S("DESCRICAO")))));
                return primeiros36 ? t.left(36) : t;
            }
            return l.value(c.toUpper());
        };
    }

    // Six titles, two a row, from row 21, after the payment condition.
    void vencimentos(const QVariant& seq) {
        const LinhasLayout titulos = LinhasDaNota(sqlTitulos(), S("SEQUENCIAL_NOTA_SAIDA"), seq);
        if (titulos.empty()) return;
        texto(21, 1, S("Condicao.:") + Texto(nota_.valor(S("DESCRICAO_PAGAMENTO"))));
        const int datas[] = {28, 51, 74};
        const int valores[] = {36, 59, 82};
        for (size_t k = 0; k < titulos.size() && k < 6; ++k) {
            const int linha = 21 + int(k % 2), coluna = int(k / 2);
            texto(linha, datas[coluna], AplicaFormato(titulos[k].value(S("DATA_VENCIMENTO")), {}));
            texto(linha, valores[coluna], PadLeft(Picture(S("###,###,##0.00"), titulos[k].value(S("VALOR"))), 13));
        }
    }

    // The body observation below the area's row: one row down for a text of
    // up to 90 characters, four for a longer one, which prints in pieces of
    // 90 on up to four rows; the area goes on below the last piece.
    void observacaoCorpo(int& linha) {
        const QString corpo = TextoEmUmaLinha(Texto(nota_.valor(S("OBSERVACOES_CORPO"))));
        const int inicio = linha + (corpo.size() <= 90 ? 1 : 4);
        int impressas = 0;
        for (int k = 0; k < 4 && (k == 0 || corpo.size() > 90 * k); ++k) {
            const QString peca = corpo.mid(90 * k, 90);
            if (peca.isEmpty()) continue;
            texto(inicio + k, 7, peca);
            impressas = k + 1;
        }
        linha = inicio + impressas;
    }

    // From row 70: the tax-group notes joined by "/" (or the additional
    // observations), then the tax observations of the invoice's taxes.
    void observacoes(const QVariant& seq) {
        int linha = 70;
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
        if (!notas.isEmpty()) {
            if (notas.size() <= 48) {
                texto(linha, 7, notas);
            } else {
                texto(linha, 7, notas.left(45), comp12);
                for (int k = 1; k < 4 && notas.size() > 45 * k; ++k)
                    texto(++linha, 7, notas.mid(45 * k, k == 3 ? 42 : 45), comp12);
            }
            ++linha;
        }
        // A failing query ends the run like any database error: swallowing
        // it would print the invoice without its tax texts and mark it.
        for (const QVariantHash& o : LinhasDaNota(sqlObservacoesImposto(), S("sequencial_nota_saida"), seq)) {
            const QString t = TextoEmUmaLinha(Texto(o.value(S("OBSERVACAO"))));
            const int inicios[] = {0, 46, 92, 138, 184};
            const int larguras[] = {46, 46, 46, 46, 25};
            for (int k = 0; k < 5; ++k) {
                const QString peca = t.mid(inicios[k], larguras[k]);
                if (peca.isEmpty()) continue;
                texto(linha, 7, peca);
                ++linha;
            }
        }
    }

    NotaAvulsaCorrente& nota_;
    print::RDprint& r_;
    QString documento_;
    FonteDados dados_;
    Condicoes condicoes_;
    QVariantHash extras_;
    bool continua_ = false;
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
