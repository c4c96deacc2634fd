// The Ovisto firm's stand-alone form on the frame's run and carry step.
#include "layouts/standalone/U_ImpressaoNotaAvulsaOvisto.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/standalone/FormularioAgricola.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/TransporteItens.h"
#include "platform/db/Values.h"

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

class ImpressaoOvisto {
public:
    explicit ImpressaoOvisto(NotaAvulsaCorrente& nota) : nota_(nota), r_(nota.impressora) {
        documento_ = DocumentoAgricola(nota_);
        dados_ = [this](const QString& c) -> QVariant {
            if (c == QLatin1String("DOCUMENTO_AGRICOLA")) return documento_;
            if (c == QLatin1String("HORA_ESTACAO")) return hora_;
            if (c == QLatin1String("INSCRICAO_FORMATADA")) return inscricao_;
            if (c == QLatin1String("NUMERO_CONTINUA")) return NumeroContinuaAgricola(nota_.numero);
            if (c == QLatin1String("NATUREZA_CONTINUA"))
                return Texto(nota_.valor(S("CODIGO_NATUREZA_OPERACAO"))) + u'-' +
                       Texto(nota_.valor(S("DESCRICAO_NATUREZA_OPERACAO")));
            if (c == QLatin1String("SOMA_PRODUTOS")) return somaProdutos_.toVariant();
            if (c == QLatin1String("SOMA_SERVICOS")) return somaServicos_.toVariant();
            return nota_.valor(c);
        };
        condicoes_ = {{S("continua"), [this] { return continua_; }}};
    }

    void imprime() {
        const QVariant seq = nota_.sequencial();
        const LinhasLayout itens = LinhasDaNota(sqlItens(), S("SEQ_NOTA"), seq);
        TransporteItens t(
            r_, 8, 21, [this] { ImprimeMapa(r_, kAnulados, dados_, 0, condicoes_); },
            [this] {
                linhaServico_ = 34;
                continua_ = true;
                ImprimeMapa(r_, kCabecalho, dados_, 0, condicoes_);
            },
            TransporteAgricola(1));
        // Every row an item takes counts, its observation's too: counting
        // only the item's own row let a page of observed products run on
        // over the services and the boxes without a break.
        for (const QVariantHash& i : itens) t.totalLinhas += LinhasItemAgricola(i.value(S("OBSERVACAO")));
        t.quebraAlem = [this] { return linhaServico_ > 37; };
        t.aposEntrada = [this] { ++linhaServico_; };

        inscricao_ = InscricaoAgricola(nota_);
        hora_ = HoraEstacao().time().toString(S("hh:mm:ss"));
        ImprimeMapa(r_, kCabecalho, dados_, 0, condicoes_);
        ImprimeVencimentosAgricolas(r_, seq, 16);
        t.linha = 21;
        linhaServico_ = 33;
        for (const QVariantHash& i : itens) {
            const core::Decimal valor = db::values::toDecimal(i.value(S("VALOR_TOTAL")));
            const QString tipo = Texto(i.value(S("TIPO"))).trimmed();
            const QVariant obs = i.value(S("OBSERVACAO"));
            t.acumulado += valor;
            if (tipo == QLatin1String("P")) {
                ++t.naPagina;
                const bool codigo = !i.value(S("CODIGO_PRODUTO")).isNull();
                ImprimeMapa(r_, ColunasItemAgricola(), [&i](const QString& c) { return i.value(c.toUpper()); }, t.linha,
                            {{S("codigo"), [codigo] { return codigo; }}});
                somaProdutos_ += valor;
                ImprimeDescricaoEObservacao(r_, t, DescricaoItemAgricola(i.value(S("DESCRICAO"))), obs,
                                            {36, 7, 7, true});
            } else {
                if (tipo == QLatin1String("S")) {
                    servico(Texto(i.value(S("DESCRICAO"))));
                    somaServicos_ += valor;
                }
                // Another item's observation prints on the product rows; the
                // service block still moves on, so the next service never
                // prints over this one's last row.
                if (!obs.isNull()) observacao(t, RemoveAcentos(obs.toString()));
                ++linhaServico_;
            }
            t.transporta();
        }
        ImprimeCorpoAgricola(r_, nota_.valor(S("OBSERVACOES_CORPO")), 29, 7, true);
        ImprimeMapa(r_, kTotais, dados_, 0, condicoes_);
        retencoes(seq);
    }

private:
    // Up to 68 characters whole with its accents; longer without them in
    // pieces of 68, 68 and 200 on consecutive rows, outside the page's count.
    void servico(const QString& descricao) {
        const QString texto = TextoEmUmaLinha(descricao);
        if (texto.size() <= 68) {
            r_.Imp(linhaServico_, 2, texto);
            return;
        }
        const QString sem = RemoveAcentos(texto);
        r_.Imp(linhaServico_, 2, sem.left(68));
        r_.Imp(++linhaServico_, 2, sem.mid(68, 68));
        // The 166-column page keeps what reaches its edge of the last piece.
        r_.Imp(++linhaServico_, 2, CabeAteBorda(r_, 2, sem.mid(136, 200), {}));
    }

    void observacao(TransporteItens& t, const QString& texto) {
        ++t.naPagina;
        t.transporta();
        r_.ImpF(t.linha++, 7, texto.left(55), print::comp17);
        if (texto.size() <= 55) return;
        ++t.naPagina;
        t.transporta();
        r_.ImpF(t.linha++, 7, texto.mid(55, 100), print::comp17);
    }

    // From row 53: the title when the invoice has retained taxes, then one
    // row per tax name and rate.
    void retencoes(const QVariant& seq) {
        const LinhasLayout linhas = LinhasDaNota(sqlRetencoes(), S("SEQUENCIAL_NOTA"), seq);
        int linha = 53;
        if (!linhas.empty()) r_.Imp(linha, 2, S("RETENCAO CONFORME LEI 10833/2003"));
        ++linha;
        for (const QVariantHash& l : linhas) {
            r_.Imp(linha, 2, Texto(l.value(S("DESCRICAO"))));
            r_.Imp(linha, 14, Picture(S("##0.00%"), l.value(S("ALIQUOTA"))));
            r_.Imp(linha, 22, PadLeft(Picture(S("###,###,##0.00"), l.value(S("IMPOSTO_DEBITADO"))), 10));
            ++linha;
        }
    }

    NotaAvulsaCorrente& nota_;
    print::RDprint& r_;
    QString documento_;
    QString inscricao_;
    QString hora_;
    FonteDados dados_;
    Condicoes condicoes_;
    bool continua_ = false;
    int linhaServico_ = 33;
    core::Decimal somaProdutos_;
    core::Decimal somaServicos_;
};

} // namespace

void ImprimeNotaAvulsaOvisto(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.nomeSemCodigo = true;
    q1.entidadeOpcional = true;
    q1.propriedadeAgricola = true;
    q1.enderecoPropriedade = VariacaoQ1::EnderecoPropriedade::SemNumero;
    q1.valorIss = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Ovisto"), q1, *impressora,
                      [](NotaAvulsaCorrente& nota) { ImpressaoOvisto(nota).imprime(); });
}

} // namespace zelta::layouts
