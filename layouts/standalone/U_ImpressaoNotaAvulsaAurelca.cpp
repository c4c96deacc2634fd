// The Aurelca firm's stand-alone form on the frame's run and two-area engine.
#include "layouts/standalone/U_ImpressaoNotaAvulsaAurelca.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/standalone/DuasAreas.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::comp20;
using print::expandido;
inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
#define AST(n) S("\"" n "\"")

// Rows 6 to 18, on every page ("continua": a continued page's time).
const Posicao kCabecalho[] = {
    {6, 52, S("\"XX\"")},
    {6, 70, S("NUMERO"), {mascara("000000")}, expandido},
    {11, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {11, 28, S("CFOP"), {}, comp20},
    {14, 2, S("NOME_CLIENTE"), {primeiros(94)}, comp17},
    {14, 53, S("DOCUMENTO_AURELCA")},
    {14, 73, S("DATA_EMISSAO")},
    {16, 2, S("ENDERECO_CLIENTE"), {primeiros(77)}, comp17},
    {16, 49, S("BAIRRO_CLIENTE"), {primeiros(23)}, comp17},
    {16, 62, S("CEP_CLIENTE")},
    {16, 73, S("DATA_SAIDA")},
    {18, 2, S("CIDADE_CLIENTE")},
    {18, 38, S("FONE_CLIENTE"), {}, comp17},
    {18, 49, S("UF_CLIENTE")},
    {18, 53, S("INSCRICAO_AURELCA")},
    {18, 74, S("HORA_SERVIDOR"), {}, {}, S("continua")},
};

const Posicao kProduto[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, comp12, S("codigo"), true},
    {0, 31, S("CODIGO_NATUREZA_OPERACAO"), {primeiros(25)}, comp12, {}, true},
    {0, 36, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, comp12, {}, true},
    {0, 40, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, comp12, {}, true},
    {0, 44, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, comp12, {}, true},
    {0, 46, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, comp12, {}, true},
    {0, 55, S("VALOR_UNITARIO"), {Dinheiro, padLeft(9)}, comp12, {}, true},
    {0, 65, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, comp12, {}, true},
    {0, 76, S("ICMS"), {mascara("#0")}, comp12, {}, true},
};

// The boxes of a page that continues ("servicos": the service boxes), and its number.
const Posicao kAnulados[] = {
    {42, 70, AST("******"), {}, {}, S("servicos")},
    {44, 70, AST("******"), {}, {}, S("servicos")},
    {47, 2, AST("**********")},
    {47, 20, AST("**********")},
    {47, 36, AST("**********")},
    {47, 50, AST("**********")},
    {47, 67, AST("**********")},
    {49, 2, AST("**********")},
    {49, 20, AST("**********")},
    {49, 36, AST("**********")},
    {49, 50, AST("**********")},
    {49, 67, AST("**********")},
    {52, 2, AST("********************")},
    {52, 53, AST("**********")},
    {52, 63, AST("**")},
    {52, 67, AST("**********")},
    {54, 2, AST("********************")},
    {54, 44, AST("********************")},
    {54, 63, AST("**")},
    {54, 67, AST("**********")},
    {56, 2, AST("**")},
    {56, 15, AST("**********")},
    {56, 33, AST("**********")},
    {56, 44, AST("**********")},
    {56, 57, AST("**********")},
    {56, 71, AST("**********")},
    {69, 71, S("NUMERO"), {mascara("000000")}, expandido},
};

const Posicao kTotais[] = {
    {42, 70, S("VALOR_ISS"), {Dinheiro, padLeft(10)}, {}, S("servicos")},
    {44, 70, S("VALOR_TOTAL_SERVICO"), {Dinheiro, padLeft(10)}, {}, S("servicos")},
    {47, 3, S("BASE_ICMS"), {Dinheiro, padLeft(10)}},
    {47, 20, S("IMPOSTO_ICMS"), {Dinheiro, padLeft(10)}},
    {47, 70, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}},
    {49, 3, S("FRETE"), {Dinheiro, padLeft(10)}},
    {49, 36, S("DESPESAS_ACESSORIAS"), {Dinheiro, padLeft(10)}},
    {49, 50, S("VALOR_TOTAL_IPI"), {Dinheiro, padLeft(10)}},
    {49, 70, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}},
    {52, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {52, 50, S("TIPO_FRETE")},
    {52, 53, S("PLACA_VEICULO"), {}, comp12},
    {52, 65, S("CGC_TRANSPORTADORA_AURELCA")},
    {54, 2, S("ENDERECO_TRANSPORTADORA")},
    {54, 44, S("CIDADE_TRANSPORTADORA")},
    {54, 62, S("UF_TRANSPORTADORA")},
    {54, 66, S("INSCRICAO_ESTADUAL_TRANSP")},
    {56, 6, S("QUANTIDADE_VOLUMES")},
    {56, 19, S("ESPECIE_VOLUMES")},
    {56, 33, S("MARCA")},
    {56, 56, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}},
    {56, 70, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
    {69, 24, S("NOME_CLIENTE"), {primeiros(60)}, comp17},
    {69, 57, S("VALOR_TOTAL"), {mascara("#0.00"), padLeft(10)}},
    {69, 71, S("NUMERO"), {mascara("000000")}, expandido},
};

#undef AST

QString colunasItens() {
    return S(
        R"(SELECT TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO,
       NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,
       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
       DECODE(MOD(TRUNC(NS.CODIGO_NATUREZA_OPERACAO * 10), 10), 0, TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999'),
              TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999.9')) CODIGO_NATUREZA_OPERACAO,
       NS.PESO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,
       NS.CODIGO_UNIDADE_MEDIDA, )");
}

QString sqlProdutos() {
    return colunasItens() + S(R"(CF.Codigo_Classificacao, P.Classificacao_Fiscal
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS, ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF
 WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA
   AND P.Codigo_Produto (+)         = NS.Codigo_Produto
   AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal
   AND NS.TIPO = 'P' 
 ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

QString sqlServicos() {
    return colunasItens() + S(R"(0 Codigo_Classificacao, '' Classificacao_Fiscal
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
   AND NS.TIPO = 'S' 
 ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

// The ICMS a public body's purchase is discounted by: each item's base less
// its reduction and the invoice's discount, at its ICMS rate, its IPI rate
// (while the IPI is recovered) and its ISS rate.
QString sqlDescontoIcms() {
    const QString itens = S(R"(
     FROM ZELTA_MAT.ITEM_NOTA_SERVICO I, ZELTA_FIS.SITUACAO_TRIBUTARIA ST,
          (SELECT NVL(SUM(A.PERCENTUAL),0) DESCONTO  
             FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO A
            WHERE A.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D
    WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
      AND ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA)");
    const QString baseReduzida =
        S("I.VALOR_TOTAL - (I.VALOR_TOTAL * NVL(I.REDUCAO_BASE_ICMS,0) / 100) - (I.VALOR_TOTAL * D.DESCONTO / 100)");
    return S("SELECT SUM(X.VALOR_ICMS) VALOR_ICMS FROM (\nSELECT (ROUND(V.BASE_CALCULO * V.ALIQUOTA) / 100 ) "
             "VALOR_ICMS "
             "FROM (\n   SELECT ") +
           baseReduzida + S(" BASE_CALCULO, I.ICMS ALIQUOTA") + itens +
           S("\n   UNION ALL\n   SELECT I.VALOR_TOTAL - (I.VALOR_TOTAL * D.DESCONTO / 100), I.IPI") + itens + S(R"(
      AND I.VALOR_TOTAL > 0
      AND EXISTS (SELECT 1 FROM ZELTA.CONFIG_ZELTA WHERE CONFIG_ZELTA.RECUPERA_IPI       = 1        )
   UNION ALL
   SELECT )") +
           baseReduzida + S(", I.ISS") + itens + S("\n      AND I.ISS > 0\n) V) X");
}

QString sqlBasesReduzidas() {
    return S(R"(SELECT V.ALIQUOTA,
        'Base Calc.Reduzida' || V.aliquota || '%.R$' OBSERVACAO, 
        SUM(V.BASE_CALCULO) BASE_CALCULO
  FROM (
          SELECT DISTINCT TRIBUTACAO_SAIDA.ALIQUOTA,TRIBUTACAO_SAIDA.BASE_CALCULO
            FROM ZELTA_FIS.TRIBUTACAO_SAIDA
           WHERE TRIBUTACAO_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
             AND TRIBUTACAO_SAIDA.ALIQUOTA > 0 
             AND EXISTS (SELECT 1
)") + SqlOrigemNotasGrupo() +
           S(R"(
   AND ITEM_NOTA_SERVICO.REDUCAO_BASE_ICMS > 0 
   AND ITEM_GRUPO_ICMS.REDUCAO   > 0 )
       ) V
 GROUP BY V.ALIQUOTA)");
}

QString sqlProdutoCadastrado() {
    return S(R"( SELECT DISTINCT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA
   FROM ZELTA_MAT.NOTA_SAIDA, ZELTA_MAT.ITEM_NOTA_SERVICO, ZELTA_FIN.CLIENTE, ZELTA_VEN.PRODUTO
  WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
    AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
    AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA
    AND PRODUTO.CODIGO_PRODUTO = ITEM_NOTA_SERVICO.CODIGO_PRODUTO)");
}

QString sqlSoma(const char* tipo, const char* nome) {
    return S("SELECT SUM(valor_total) ") + S(nome) +
           S("\n  FROM ZELTA_MAT.ITEM_NOTA_SERVICO\n WHERE sequencial_nota_saida = :Sequencial\n   AND tipo = '") +
           S(tipo) + u'\'';
}

QString sqlIss() {
    return S(R"(SELECT SUM(NVL(IMPOSTO_DEBITADO,0)) Valor_ISS
  FROM ZELTA_FIS.TRIBUTACAO_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND CODIGO_TIPO_IMPOSTO = 11)");
}

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QVariant Primeiro(const LinhasLayout& linhas, const char* coluna) {
    return linhas.empty() ? QVariant() : linhas.front().value(S(coluna));
}

// What the design's two forms share: the computed columns, the goods
// description pieces (27, then 32 at most six times) and the withheld-tax line.
class DesenhoAurelca {
protected:
    explicit DesenhoAurelca(NotaAvulsaCorrente& nota) : nota_(nota), r_(nota.impressora) {
        const bool estrangeiro = Texto(nota_.valor(S("TIPO_PESSOA"))) == QLatin1String("E");
        dados_ = [this, estrangeiro](const QString& c) -> QVariant {
            if (c == QLatin1String("DOCUMENTO_AURELCA"))
                return estrangeiro ? S("00.000.000/0000-00") : nota_.valor(S("DOCUMENTO"));
            if (c == QLatin1String("INSCRICAO_AURELCA"))
                return estrangeiro ? S("ISENTO") : nota_.valor(S("INSCRICAO_ESTADUAL_CLIENTE"));
            if (c == QLatin1String("HORA_SERVIDOR")) return DataHoraServidor().toString(S("HH:mm:ss"));
            if (c == QLatin1String("CGC_TRANSPORTADORA_AURELCA")) {
                QString cgc = Texto(nota_.valor(S("CGC_TRANSPORTADORA")));
                return cgc.isEmpty() || cgc == QLatin1String(".") ? cgc : FormataCNPJ(cgc);
            }
            const auto it = extras_.find(c);
            if (it != extras_.end()) return it.value();
            return nota_.valor(c);
        };
    }

    static QStringList pecasMercadoria(const QVariantHash& p) {
        const QString t = TextoEmUmaLinha(RemoveAcentos(Texto(p.value(S("DESCRICAO")))));
        QStringList pecas{t.left(27)};
        for (int k = 0; k < 6 && t.size() > 27 + 32 * k; ++k) pecas << t.mid(27 + 32 * k, 32);
        return pecas;
    }

    // The engine's values both forms share; each gives its rows and columns.
    void desenhoComum(DesenhoDuasAreas& d, int colunaDescricao) {
        d.larguraServico = 27;
        d.colunaServico = 8;
        d.fontesServico = comp12;
        d.larguraOrcamento = 27;
        d.colunaDescricaoMercadoria = colunaDescricao;
        d.avancaAoEncher = true;
        d.retencaoNoFim = true;
        d.pecasMercadoria = pecasMercadoria;
        d.linhaRetencao = [this](int linha, const core::Decimal&, const core::Decimal& retido) {
            imprimeTexto(
                linha, 8,
                S("Imposto de Renda Retido na Fonte ") + Picture(S("###,###,##0.00"), QVariant::fromValue(retido)),
                comp12);
        };
    }

    void imprimeTexto(int linha, int coluna, const QString& t, print::Fontes fontes = {}) {
        ImprimeTextoNota(r_, linha, coluna, t, fontes);
    }

    // Prints the member's description: its maps read the invoice, its hooks
    // are the member's named steps.
    void imprimeDescricao(const DescricaoLayout& d, const QHash<QString, std::function<void()>>& passos) {
        DadosLayout dados = DadosNotaAvulsa(nota_);
        dados.campos.insert(kFonteNota, dados_);
        dados.condicoes = condicoes_;
        for (auto it = passos.begin(); it != passos.end(); ++it)
            dados.ganchos.insert(it.key(), [passo = it.value()](CorridaLayout&) { passo(); });
        ImprimeDescricao(r_, d, dados);
    }

    NotaAvulsaCorrente& nota_;
    print::RDprint& r_;
    FonteDados dados_;
    Condicoes condicoes_;
    QVariantHash extras_;
    bool continua_ = false;
};

class ImpressaoAurelca : public DesenhoAurelca {
public:
    explicit ImpressaoAurelca(NotaAvulsaCorrente& nota) : DesenhoAurelca(nota) {}

    void imprime() {
        // The preview is always on, so its print button is the only way the
        // form reaches the printer (and the invoice its mark): it stays active.
        r_.OpcoesPreview.BotaoImprimir = print::Ativo;
        const QVariant seq = nota_.sequencial();
        const LinhasLayout produtos = LinhasDaNota(sqlProdutos(), S("SEQ_NOTA"), seq);
        const LinhasLayout servicos = LinhasDaNota(sqlServicos(), S("SEQ_NOTA"), seq);
        const bool comServicos = !servicos.empty();
        condicoes_ = {{S("continua"), [this] { return continua_; }},
                      {S("servicos"), [comServicos] { return comServicos; }}};
        DesenhoDuasAreas d;
        d.linhaMercadoria = d.linhaMercadoriaNova = 25;
        d.linhaServico = d.linhaServicoNova = 39;
        desenhoComum(d, 8);
        d.fontesDescricaoMercadoria = comp12;
        d.colunasMercadoria = [this](const QVariantHash& p, int linha) {
            const bool codigo = !p.value(S("CODIGO_PRODUTO")).isNull();
            ImprimeMapa(r_, kProduto, [&p](const QString& c) { return p.value(c.toUpper()); }, linha,
                        {{S("codigo"), [codigo] { return codigo; }}});
        };
        d.fechaPagina = [this] { ImprimeMapa(r_, kAnulados, dados_, 0, condicoes_); };
        d.abrePagina = [this] {
            continua_ = true;
            cabecalho();
        };
        // The header, titles three a row from row 21, both item areas, the
        // texts from row 59, the body observation in 12 cpi on rows 36 and
        // 37, and the totals.
        using B = BlocoLayout;
        static const DescricaoLayout kDescricao = [] {
            DescricaoLayout desc;
            desc.blocos = {
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
                {.tipo = B::Gancho, .gancho = S("vencimentos")},
                {.tipo = B::Gancho, .gancho = S("areas")},
                {.tipo = B::Gancho, .gancho = S("textos")},
                {.tipo = B::Gancho, .gancho = S("corpo")},
                {.tipo = B::Gancho, .gancho = S("totais")},
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
            };
            return desc;
        }();
        imprimeDescricao(kDescricao, {{S("vencimentos"), [&] { vencimentos(seq); }},
                                      {S("areas"), [&] { DuasAreas(r_, d, produtos, servicos).imprime(); }},
                                      {S("textos"), [&] { textos(seq); }},
                                      {S("corpo"), [&] { corpo(); }},
                                      {S("totais"), [&] { totais(seq, comServicos); }}});
    }

private:
    void corpo() {
        const QString corpo = TextoEmUmaLinha(Texto(nota_.valor(S("OBSERVACOES_CORPO"))));
        if (!corpo.left(95).isEmpty()) imprimeTexto(36, 2, corpo.left(95), comp12);
        if (!corpo.mid(95, 95).isEmpty()) imprimeTexto(37, 2, corpo.mid(95, 95), comp12);
    }

    void totais(const QVariant& seq, bool comServicos) {
        if (comServicos) {
            extras_.insert(S("VALOR_ISS"),
                           Primeiro(LinhasDaNota(sqlIss(), S("SEQUENCIAL_NOTA_SAIDA"), seq), "VALOR_ISS"));
            extras_.insert(S("VALOR_TOTAL_SERVICO"),
                           Primeiro(LinhasDaNota(sqlSoma("S", "VALOR_TOTAL_SERVICO"), S("Sequencial"), seq),
                                    "VALOR_TOTAL_SERVICO"));
        }
        extras_.insert(
            S("VALOR_TOTAL_PRODUTO"),
            Primeiro(LinhasDaNota(sqlSoma("P", "VALOR_TOTAL_PRODUTO"), S("Sequencial"), seq), "VALOR_TOTAL_PRODUTO"));
    }

    void cabecalho() { ImprimeMapa(r_, kCabecalho, dados_, 0, condicoes_); }

    // Three titles a row from row 21; the rows are not bounded.
    void vencimentos(const QVariant& seq) {
        const int colunas[][2] = {{8, 19}, {34, 45}, {60, 71}};
        int k = 0;
        for (const QVariantHash& t : LinhasDaNota(SqlQ2(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq)) {
            const int linha = 21 + k / 3, par = k % 3;
            const QString mascaraValor = linha > 21 && par == 0 ? S("###,##0.00") : S("###,###,##0.00");
            imprimeTexto(linha, colunas[par][0], AplicaFormato(t.value(S("DATA_VENCIMENTO")), {}));
            imprimeTexto(linha, colunas[par][1], AlinhaDireita(Picture(mascaraValor, t.value(S("VALOR"))), 10));
            ++k;
        }
    }

    // From row 59: the ICMS lines, the additional observations, the tax-group notes.
    void textos(const QVariant& seq) {
        int linha = 59;
        bool adicionais = true;
        if (db::values::toDecimal(nota_.valor(S("VENDA_ORGAO_PUBLICO"))) != 0) {
            const QVariant icms =
                Primeiro(LinhasDaNota(sqlDescontoIcms(), S("sequencial_nota_saida"), seq), "VALOR_ICMS");
            if (db::values::toDecimal(icms) > 0) {
                imprimeTexto(linha, 2, S("Valor do ICMS descontado R$ ") + Picture(S("#,###,##0.00"), icms), comp12);
                ++linha;
            }
        } else {
            const LinhasLayout bases = LinhasDaNota(sqlBasesReduzidas(), S("sequencial_nota"), seq);
            for (const QVariantHash& b : bases) {
                imprimeTexto(linha, 2, Texto(b.value(S("OBSERVACAO"))), comp17);
                imprimeTexto(linha, 29, PadLeft(Picture(S("###,###,##0.00"), b.value(S("BASE_CALCULO"))), 10), comp17);
                ++linha;
            }
            adicionais = bases.empty() && LinhasDaNota(sqlProdutoCadastrado(), S("sequencial_nota"), seq).empty();
        }
        const QVariant texto = nota_.valor(S("OBSERVACOES_ADICIONAIS"));
        if (adicionais && !texto.isNull()) {
            const QStringList pecas = PartesTexto(TextoEmUmaLinha(texto.toString()), 70, 4);
            for (int p = 0; p < pecas.size(); ++p) {
                if (p > 0) ++linha;
                imprimeTexto(linha, 2, pecas[p], comp17);
            }
            ++linha;
        }
        for (const QVariantHash& o : LinhasDaNota(SqlQ4(QString()), S("sequencial_nota"), seq))
            for (const QString& peca : PartesTexto(TextoEmUmaLinha(Texto(o.value(S("OBSERVACAO")))), 70, 4)) {
                imprimeTexto(linha, 2, peca, comp17);
                ++linha;
            }
    }
};

// --- Vastoro -------------------------------------------------------------------------

#define AST(n) S("\"" n "\"")

const Posicao kCabecalhoVastoro[] = {
    {4, 110, S("\"XX\"")},
    {4, 155, S("NUMERO"), {mascara("000000")}},
    {11, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {11, 62, S("CFOP")},
    {15, 2, S("NOME_CLIENTE")},
    {15, 110, S("DOCUMENTO_AURELCA")},
    {15, 151, S("DATA_EMISSAO")},
    {17, 2, S("ENDERECO_CLIENTE")},
    {17, 90, S("BAIRRO_CLIENTE")},
    {17, 130, S("CEP_CLIENTE")},
    {17, 151, S("DATA_SAIDA")},
    {20, 2, S("CIDADE_CLIENTE")},
    {20, 75, S("FONE_CLIENTE")},
    {20, 103, S("UF_CLIENTE")},
    {20, 115, S("INSCRICAO_AURELCA")},
    {20, 152, S("HORA_SERVIDOR"), {}, {}, S("continua")},
};

const Posicao kProdutoVastoro[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, S("codigo"), true},
    {0, 69, S("PESO"), {mascara("##,###.000"), padLeft(12)}, {}, {}, true},
    {0, 87, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 93, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 100, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 103, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 122, S("VALOR_UNITARIO"), {Dinheiro, padLeft(9)}, {}, {}, true},
    {0, 145, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 160, S("ICMS"), {mascara("#0")}, {}, {}, true},
};

const Posicao kRodapeVastoro[] = {
    {90, 80, S("NOME_FANTAZIA")},
    {90, 132, S("PLACA_VEICULO")},
    {90, 151, S("NUMERO"), {mascara("000000")}},
};

const Posicao kAnuladosVastoro[] = {
    {60, 3, AST("**********")},
    {60, 40, AST("**********")},
    {60, 77, AST("**********")},
    {60, 115, AST("**********")},
    {60, 145, AST("**********")},
    {63, 3, AST("**********")},
    {63, 40, AST("**********")},
    {63, 77, AST("**********")},
    {63, 115, AST("**********")},
    {63, 145, AST("**********")},
    {67, 3, AST("********************")},
    {67, 89, AST("**")},
    {67, 105, AST("**********")},
    {67, 124, AST("**")},
    {67, 135, AST("**********")},
    {69, 3, AST("********************")},
    {69, 75, AST("********************")},
    {69, 124, AST("**")},
    {69, 135, AST("**********")},
    {72, 3, AST("**")},
    {72, 30, AST("**********")},
    {72, 45, AST("**********")},
    {72, 75, AST("**********")},
    {72, 105, AST("**********")},
    {72, 150, AST("**********")},
};

const Posicao kTotaisVastoro[] = {
    {60, 3, S("BASE_ICMS"), {Dinheiro, padLeft(10)}},
    {60, 40, S("IMPOSTO_ICMS"), {Dinheiro, padLeft(10)}},
    {60, 145, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}},
    {63, 3, S("FRETE"), {Dinheiro, padLeft(10)}},
    {63, 60, S("DESPESAS_ACESSORIAS"), {Dinheiro, padLeft(10)}},
    {63, 110, S("VALOR_TOTAL_IPI"), {Dinheiro, padLeft(10)}},
    {63, 145, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}},
    {67, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {67, 89, S("TIPO_FRETE")},
    {67, 105, S("PLACA_VEICULO")},
    {67, 135, S("CGC_TRANSPORTADORA_AURELCA")},
    {69, 2, S("ENDERECO_TRANSPORTADORA")},
    {69, 75, S("CIDADE_TRANSPORTADORA")},
    {69, 124, S("UF_TRANSPORTADORA")},
    {69, 135, S("INSCRICAO_ESTADUAL_TRANSP")},
    {72, 6, S("QUANTIDADE_VOLUMES")},
    {72, 30, S("ESPECIE_VOLUMES")},
    {72, 50, S("MARCA")},
    {72, 90, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}},
    {72, 150, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
};

#undef AST

// The goods rows, then one row per tax-group note (its columns empty), the
// goods in their order and the notes after them.
QString sqlProdutosVastoro() {
    QString notas = SqlOrigemNotasGrupo();
    notas.replace(S(":sequencial_nota"), S(":SEQ_NOTA"));
    return S("SELECT * FROM (\n") + colunasItens() + S(R"(CF.Codigo_Classificacao, P.Classificacao_Fiscal,
      NULL OBSERVACOES_CORPO, 0 ORDEM_NOTA, NS.SEQUENCIAL_ITEM_NOTA_SERVICO ORDEM_ITEM
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS, ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF
 WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA
   AND P.Codigo_Produto (+)         = NS.Codigo_Produto
   AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal
   AND NS.TIPO = 'P' 
 UNION ALL
  SELECT DISTINCT NULL, NULL TIPO, NULL, NULL, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL,
       ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACOES_CORPO, 1, 0
)") + notas +
           S("\n) ORDER BY ORDEM_NOTA, ORDEM_ITEM");
}

class ImpressaoVastoro : public DesenhoAurelca {
public:
    explicit ImpressaoVastoro(NotaAvulsaCorrente& nota) : DesenhoAurelca(nota) {
        condicoes_ = {{S("continua"), [this] { return continua_; }}};
    }

    void imprime() {
        // The preview always offers its print button here.
        r_.OpcoesPreview.BotaoImprimir = print::Ativo;
        const QVariant seq = nota_.sequencial();
        const LinhasLayout produtos = LinhasDaNota(sqlProdutosVastoro(), S("SEQ_NOTA"), seq);
        const LinhasLayout servicos = LinhasDaNota(sqlServicos(), S("SEQ_NOTA"), seq);
        DesenhoDuasAreas d;
        d.linhaMercadoria = d.linhaMercadoriaNova = 31;
        d.linhaServico = d.linhaServicoNova = 45;
        desenhoComum(d, 11);
        d.linhaEmBranco = [](const QVariantHash& p) { return Texto(p.value(S("TIPO"))) != QLatin1String("I"); };
        d.colunasMercadoria = [this](const QVariantHash& p, int linha) {
            const bool codigo = !p.value(S("CODIGO_PRODUTO")).isNull();
            ImprimeMapa(r_, kProdutoVastoro, [&p](const QString& c) { return p.value(c.toUpper()); }, linha,
                        {{S("codigo"), [codigo] { return codigo; }}});
        };
        d.fechaPagina = [this] {
            ImprimeMapa(r_, kAnuladosVastoro, dados_);
            ImprimeMapa(r_, kRodapeVastoro, dados_);
        };
        d.abrePagina = [this] {
            continua_ = true;
            ImprimeMapa(r_, kCabecalhoVastoro, dados_, 0, condicoes_);
        };
        // The header, titles two a row from row 25, both item areas, the
        // observations after the goods, the totals, the additional
        // observations at row 82 and the foot.
        using B = BlocoLayout;
        static const DescricaoLayout kDescricao = [] {
            DescricaoLayout desc;
            desc.blocos = {
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalhoVastoro},
                {.tipo = B::Gancho, .gancho = S("vencimentos")},
                {.tipo = B::Gancho, .gancho = S("itens")},
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotaisVastoro},
                {.tipo = B::Partes,
                 .fonte = kFonteAdicionais,
                 .campo = S("OBSERVACOES_ADICIONAIS"),
                 .linha = 82,
                 .partes = {{60, 26}, {60, 26}}},
                {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kRodapeVastoro},
            };
            return desc;
        }();
        imprimeDescricao(kDescricao, {{S("vencimentos"), [&] { vencimentos(seq); }},
                                      {S("itens"), [&] { itens(d, produtos, servicos, seq); }}});
    }

private:
    void itens(const DesenhoDuasAreas& d, const LinhasLayout& produtos, const LinhasLayout& servicos,
               const QVariant& seq) {
        int linha = DuasAreas(r_, d, produtos, servicos).imprime();

        // Body observations in pieces of 150, then the notes in pieces of 145,
        // from the row after the goods area's last row; the rows are not bounded.
        const auto pecas = [&](const QString& texto, int largura) {
            QString resto = TextoEmUmaLinha(texto);
            while (!resto.trimmed().isEmpty()) {
                imprimeTexto(linha++, 1, resto.left(largura));
                resto.remove(0, largura);
            }
        };
        pecas(Texto(nota_.valor(S("OBSERVACOES_CORPO"))), 150);
        for (const QVariantHash& o : LinhasDaNota(SqlQ4(S("/*PRG#7962*/")), S("sequencial_nota"), seq))
            pecas(Texto(o.value(S("OBSERVACAO"))), 145);

        extras_.insert(
            S("VALOR_TOTAL_PRODUTO"),
            Primeiro(LinhasDaNota(sqlSoma("P", "VALOR_TOTAL_PRODUTO"), S("Sequencial"), seq), "VALOR_TOTAL_PRODUTO"));
    }

    // Two titles a row from row 25: the value, then the due date.
    void vencimentos(const QVariant& seq) {
        const int colunas[][2] = {{52, 90}, {120, 149}};
        int k = 0;
        for (const QVariantHash& t : LinhasDaNota(SqlQ2(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq)) {
            const int linha = 25 + k / 2, par = k % 2;
            const QString mascaraValor = linha > 25 && par == 0 ? S("###,##0.00") : S("###,###,##0.00");
            imprimeTexto(linha, colunas[par][0], AlinhaDireita(Picture(mascaraValor, t.value(S("VALOR"))), 10));
            imprimeTexto(linha, colunas[par][1], AplicaFormato(t.value(S("DATA_VENCIMENTO")), {}));
            ++k;
        }
    }
};

} // namespace

void ImprimeNotaAvulsaAurelca(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.horaSaida = false;
    q1.substituicao = false;
    q1.empresa = false;
    q1.vendaOrgaoPublico = true;
    q1.previewLigado = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Aurelca"), q1, *impressora,
                      [](NotaAvulsaCorrente& nota) { ImpressaoAurelca(nota).imprime(); });
}

} // namespace zelta::layouts

namespace zelta::layouts {

void ImprimeNotaAvulsaVastoro(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.horaSaida = false;
    q1.substituicao = false;
    q1.empresa = false;
    q1.vendaOrgaoPublico = true;
    q1.previewLigado = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Vastoro"), q1, *impressora,
                      [](NotaAvulsaCorrente& nota) { ImpressaoVastoro(nota).imprime(); });
}

} // namespace zelta::layouts
