#include "layouts/standalone/FormularioAgricola.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

inline QString S(const char* t) { return QString::fromLatin1(t); }
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// "SELECT" with the program tag after it, when the form has one.
QString select(const QString& tag, const char* palavra = "SELECT") {
    return tag.isEmpty() ? S(palavra) : S(palavra) + u' ' + tag;
}

const Posicao kColunasItem[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, S("codigo"), true},
    {0, 48, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 52, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 53, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 65, S("VALOR_UNITARIO"), {mascara("###,##0.0000"), padLeft(8)}, {}, {}, true},
    {0, 79, S("VALOR_TOTAL"), {mascara("###,###,##0.00"), padLeft(10)}, {}, {}, true},
    {0, 94, S("ICMS"), {mascara("#0")}, {}, {}, true},
};

} // namespace

std::span<const Posicao> ColunasItemAgricola() { return kColunasItem; }

int LinhasItemAgricola(const QVariant& observacao) {
    if (observacao.isNull()) return 1;
    return observacao.toString().size() > 55 ? 3 : 2;
}

QString DocumentoAgricola(const NotaAvulsaCorrente& nota) {
    const QString cgc = Texto(nota.valor(S("CGC_CLIENTE")));
    return Texto(nota.valor(S("TIPO_PESSOA"))).trimmed() == QLatin1String("J") ? PictureCnpj(cgc) : PictureCpf(cgc);
}

QString InscricaoAgricola(const NotaAvulsaCorrente& nota, const QString& tag) {
    return Texto(db::Query::scalar(
        select(tag, "Select") +
            S(" zelta.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL "),
        {{S("inscricao"), Texto(nota.valor(S("INSCRICAO_ESTADUAL_CLIENTE")))},
         {S("tipo_pessoa"), Texto(nota.valor(S("TIPO_PESSOA")))},
         {S("uf"), Texto(nota.valor(S("UF_CLIENTE")))}}));
}

void ImprimeVencimentosAgricolas(print::RDprint& impressora, const QVariant& sequencial, int linha,
                                 const QString& tag) {
    const QString sql = S(" ") + select(tag) +
                        S(" T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  T.VALOR\n"
                          " FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER T \n"
                          " WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER \n"
                          " AND   R.SEQUENCIAL_NOTA_SAIDA      = :SEQUENCIAL_NOTA_SAIDA \n"
                          " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO  ");
    const LinhasLayout titulos = LinhasDaNota(sql, S("SEQUENCIAL_NOTA_SAIDA"), sequencial);
    struct Colunas {
        int numero, vencimento, valor;
    };
    const Colunas colunas[] = {{2, 17, 31}, {50, 65, 78}};
    for (size_t k = 0; k < titulos.size() && k < 4; ++k) {
        const int l = linha + int(k % 2);
        const Colunas& c = colunas[k / 2];
        ImprimeTextoNota(impressora, l, c.numero, Texto(titulos[k].value(S("NUMERO_TITULO"))));
        ImprimeTextoNota(impressora, l, c.vencimento, AplicaFormato(titulos[k].value(S("DATA_VENCIMENTO")), {}));
        ImprimeTextoNota(impressora, l, c.valor,
                         PadLeft(Picture(S("###,###,##0.00"), titulos[k].value(S("VALOR"))), 15));
    }
}

LinhasTransporte TransporteAgricola(int colunaEntrada) {
    LinhasTransporte l;
    l.colunaSaida = 28;
    l.colunaEntrada = colunaEntrada;
    l.avancaAposPasso = false;
    l.saidaNaLinhaSeguinte = false;
    l.textoEntrada = "DE TRANSPORTE ..... ";
    return l;
}

void ImprimeCorpoAgricola(print::RDprint& impressora, const QVariant& texto, int linha, int coluna,
                          bool semAcentos) {
    QString t = TextoEmUmaLinha(Texto(texto));
    if (semAcentos) t = RemoveAcentos(t);
    for (int k = 0; k < 4 && (k == 0 || t.size() > 90 * k); ++k)
        ImprimeTextoNota(impressora, linha + k, coluna, t.mid(90 * k, 90));
}

void ImprimeAdicionaisAgricolas(print::RDprint& impressora, const QVariant& texto, int linha, int coluna,
                                int inteiroAte, bool semAcentos) {
    if (texto.isNull()) return;
    QString t = TextoEmUmaLinha(texto.toString());
    if (semAcentos) t = RemoveAcentos(t);
    if (t.size() <= inteiroAte) {
        ImprimeTextoNota(impressora, linha, coluna, t);
        return;
    }
    for (int k = 0; k < 4 && (k == 0 || t.size() > 42 * k); ++k)
        ImprimeTextoNota(impressora, linha + k, coluna, t.mid(42 * k, 42), print::comp12);
}

QString NumeroContinuaAgricola(double numero) {
    const QString n = core::Decimal::fromDouble(numero).toString(0);
    return n.size() > 6 ? n.right(6) : n;
}

std::optional<QVariant> CampoContinuaAgricola(const NotaAvulsaCorrente& nota, const QString& coluna) {
    if (coluna == QLatin1String("NUMERO_CONTINUA")) return NumeroContinuaAgricola(nota.numero);
    if (coluna == QLatin1String("NATUREZA_CONTINUA"))
        return Texto(nota.valor(S("CODIGO_NATUREZA_OPERACAO"))) + u'-' +
               Texto(nota.valor(S("DESCRICAO_NATUREZA_OPERACAO")));
    return std::nullopt;
}

QString DescricaoItemAgricola(const QVariant& descricao) {
    return TextoEmUmaLinha(RemoveAcentos(descricao.isNull() ? QString() : descricao.toString()));
}

void ImprimeDescricaoEObservacao(print::RDprint& impressora, TransporteItens& t, const QString& descricao,
                                 const QVariant& observacao, const PecasItemAgricola& pecas) {
    ImprimeTextoNota(impressora, t.linha, pecas.colunaDescricao, descricao.left(pecas.largura));
    for (int k = 1; k <= 4 && descricao.size() > k * pecas.largura; ++k) {
        ++t.linha;
        ++t.naPagina;
        ++t.totalLinhas;
        t.transporta();
        ImprimeTextoNota(impressora, t.linha, pecas.colunaDescricao, descricao.mid(k * pecas.largura, pecas.largura));
    }
    ++t.linha;
    if (observacao.isNull()) return;
    const QString texto = pecas.observacaoSemAcentos ? RemoveAcentos(observacao.toString()) : observacao.toString();
    ++t.naPagina;
    t.transporta();
    ImprimeTextoNota(impressora, t.linha, pecas.colunaObservacao, texto.left(55), print::comp17);
    ++t.linha;
    if (texto.size() <= 55) return;
    ++t.naPagina;
    t.transporta();
    ImprimeTextoNota(impressora, t.linha, pecas.colunaObservacao, texto.mid(55, 100), print::comp17);
    ++t.linha;
}

void GanchosFormaAgricola(DadosLayout& dados, const NotaAvulsaCorrente& nota, const FormaAgricola& forma,
                          LinhasLayout itens) {
    // Sources and conditions are looked up when a step runs: the member may add them after this.
    dados.ganchos.insert(kItensAgricolas, [&dados, &forma, itens = std::move(itens)](CorridaLayout& c) {
        print::RDprint& r = c.impressora;
        const FonteDados campos = dados.campos.value(forma.fonte);
        if (!campos) throw Exception(QStringLiteral("Fonte desconhecida no layout: %1").arg(forma.fonte));
        TransporteItens t(
            r, forma.capacidade, forma.reinicio, [&] { ImprimeMapa(r, forma.anulados, campos, 0, dados.condicoes); },
            [&] {
                if (!forma.novaPagina.isEmpty()) {
                    const auto gancho = dados.ganchos.find(forma.novaPagina);
                    if (gancho == dados.ganchos.end())
                        throw Exception(QStringLiteral("Passo do layout sem código: %1").arg(forma.novaPagina));
                    gancho.value()(c);
                }
                ImprimeMapa(r, forma.cabecalho, campos, 0, dados.condicoes);
            },
            TransporteAgricola(forma.colunaEntrada));
        // Every row an item takes counts, its observation's too.
        for (const QVariantHash& i : itens) t.totalLinhas += LinhasItemAgricola(i.value(S("OBSERVACAO")));
        t.linha = forma.linhaInicial;
        for (const QVariantHash& i : itens) {
            t.acumulado += db::values::toDecimal(i.value(S("VALOR_TOTAL")));
            ++t.naPagina;
            Condicoes condicoes = dados.condicoes;
            const bool codigo = !i.value(S("CODIGO_PRODUTO")).isNull();
            condicoes.insert(S("codigo"), [codigo] { return codigo; });
            ImprimeMapa(
                r, forma.item, [&i](const QString& col) { return i.value(col.toUpper()); }, t.linha, condicoes);
            ImprimeDescricaoEObservacao(r, t, DescricaoItemAgricola(i.value(S("DESCRICAO"))), i.value(S("OBSERVACAO")),
                                        forma.pecas);
            t.transporta();
        }
        c.L = t.linha;
    });
    dados.ganchos.insert(kCorpoAgricola, [&nota, &forma](CorridaLayout& c) {
        ImprimeCorpoAgricola(c.impressora, nota.valor(S("OBSERVACOES_CORPO")), forma.linhaCorpo, forma.colunaCorpo,
                             forma.corpoSemAcentos);
    });
    dados.ganchos.insert(kAdicionaisAgricolas, [&nota, &forma](CorridaLayout& c) {
        ImprimeAdicionaisAgricolas(c.impressora, nota.valor(S("OBSERVACOES_ADICIONAIS")), forma.linhaAdicionais,
                                   forma.colunaAdicionais, forma.adicionaisInteirosAte, forma.adicionaisSemAcentos);
    });
    dados.ganchos.insert(kVencimentosAgricolas, [&nota, &forma](CorridaLayout& c) {
        ImprimeVencimentosAgricolas(c.impressora, nota.sequencial(), forma.linhaVencimentos, forma.tag);
    });
}

} // namespace zelta::layouts
