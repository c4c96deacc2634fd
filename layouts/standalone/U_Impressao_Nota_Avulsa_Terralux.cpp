// The Terralux firm's stand-alone form on the frame's run and carry step.
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Terralux.h"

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

// Rows 8 to 15, on every page.
const Posicao kCabecalho[] = {
    {8, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25), removeAcentos()}},
    {8, 30, S("CODIGO_NATUREZA_OPERACAO")},
    {11, 2, S("NOME_CLIENTE"), {removeAcentos()}},
    {11, 62, S("DOCUMENTO_TERRALUX")},
    {11, 85, S("DATA_EMISSAO")},
    {13, 2, S("ENDERECO_CLIENTE"), {removeAcentos()}},
    {13, 53, S("BAIRRO_CLIENTE"), {removeAcentos()}},
    {13, 71, S("CEP_CLIENTE")},
    {13, 85, S("DATA_SAIDA")},
    {15, 2, S("CIDADE_CLIENTE"), {removeAcentos()}},
    {15, 39, S("FONE_CLIENTE")},
    {15, 58, S("UF_CLIENTE")},
    {15, 63, S("INSCRICAO_FORMATADA")},
    {15, 86, S("HORA_ESTACAO")},
};

const Posicao kRodape[] = {
    {43, 6, S("BASE_CALCULO_ISS"), {Dinheiro}},
    {43, 21, S("IMPOSTO_DEBITADO_ISS"), {Dinheiro}},
    {43, 75, S("VALOR_TOTAL"), {Dinheiro}},
    {46, 2, S("RAZAO_SOCIAL_TRANSPORTADORA"), {removeAcentos()}},
    {46, 56, S("TIPO_FRETE")},
    {46, 59, S("PLACA_VEICULO")},
    {46, 77, S("CGC_TRANSPORTADORA")},
    {48, 2, S("ENDERECO_TRANSPORTADORA"), {removeAcentos()}},
    {48, 50, S("CIDADE_TRANSPORTADORA"), {removeAcentos()}},
    {48, 73, S("UF_TRANSPORTADORA")},
    {48, 77, S("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 6, S("QUANTIDADE_VOLUMES")},
    {50, 15, S("ESPECIE_VOLUMES")},
    {50, 71, S("PESO_BRUTO"), {mascara("###.000")}},
    {50, 86, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

// The boxes of a page that continues.
const Posicao kAnulados[] = {
    {43, 2, AST("**********")},
    {43, 19, AST("**********")},
    {43, 72, AST("*******************")},
    {46, 2, AST("****************************************")},
    {46, 56, AST("*")},
    {46, 59, AST("**********")},
    {46, 76, AST("************")},
    {48, 2, AST("****************************************")},
    {48, 50, AST("*********************")},
    {48, 73, AST("**")},
    {48, 76, AST("*************")},
    {50, 2, AST("*******")},
    {50, 12, AST("*******")},
    {50, 70, AST("**********")},
    {50, 85, AST("**********")},
};

#undef AST

QString sqlItens() {
    return S(R"(SELECT NS.CODIGO_PRODUTO, NS.DESCRICAO,
       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,
       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.VALOR_UNITARIO) VALOR_UNITARIO,
       NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,
       NS.CODIGO_UNIDADE_MEDIDA, NS.CODIGO_UNIDADE_MEDIDA,
       P.OBSERVACAO,
       M.UTILIZA_LOTE_VALIDADE,
       L.DESCRICAO NOME_LINHA
FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS, ZELTA_VEN.PRODUTO P, ZELTA_MAT.V_MATERIAL M, ZELTA_VEN.LINHA L
WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
AND ns.codigo_produto  = p.codigo_produto(+)
AND p.codigo_material  = m.codigo_material(+)
AND p.sequencial_linha = l.sequencial_linha(+)
ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

QString sqlIss() {
    return S(
        "SELECT ts.base_calculo,\nts.imposto_debitado\n FROM zelta_fis.tributacao_saida ts\n"
        "WHERE ts.sequencial_nota_saida = :sequencial_nota_saida\n  AND ts.codigo_tipo_imposto = 11");
}

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

class ImpressaoTerralux {
public:
    explicit ImpressaoTerralux(NotaAvulsaCorrente& nota) : nota_(nota), r_(nota.impressora) {
        documento_ = DocumentoAgricola(nota_);
        dados_ = [this](const QString& c) -> QVariant {
            if (c == QLatin1String("DOCUMENTO_TERRALUX")) return documento_;
            if (c == QLatin1String("HORA_ESTACAO")) return hora_;
            if (c == QLatin1String("INSCRICAO_FORMATADA")) return inscricao_;
            const auto it = extras_.find(c);
            if (it != extras_.end()) return it.value();
            return nota_.valor(c);
        };
    }

    void imprime() {
        const QVariant seq = nota_.sequencial();
        const LinhasLayout itens = LinhasDaNota(sqlItens(), S("SEQ_NOTA"), seq);
        TransporteItens t(
            r_, 19, 18, [this] { ImprimeMapa(r_, kAnulados, dados_); }, [this] { cabecalho(); }, TransporteAgricola(28));
        // The lines the invoice needs: each item's own and its observation's.
        bool loteValidade = false;
        for (const QVariantHash& i : itens) {
            const QVariant obs = i.value(S("OBSERVACAO"));
            t.totalLinhas += LinhasItemAgricola(obs);
            if (!obs.isNull() && Texto(i.value(S("UTILIZA_LOTE_VALIDADE"))) == QLatin1String("S")) loteValidade = true;
        }
        cabecalho();
        t.linha = 18;
        for (const QVariantHash& i : itens) {
            t.acumulado += db::values::toDecimal(i.value(S("VALOR_TOTAL")));
            ++t.naPagina;
            r_.Imp(t.linha, 57, PadLeft(Picture(S("00#.###"), i.value(S("QUANTIDADE"))), 7));
            r_.Imp(t.linha, 69, PadLeft(Picture(S("###,##0.0000"), i.value(S("VALOR_UNITARIO"))), 8));
            r_.Imp(t.linha, 81, PadLeft(Picture(S("###,###,##0.00"), i.value(S("VALOR_TOTAL"))), 10));
            ImprimeDescricaoEObservacao(r_, t, DescricaoItemAgricola(i.value(S("DESCRICAO"))), i.value(S("OBSERVACAO")),
                                        {40, 14, 5, true});
            t.transporta();
        }
        ImprimeCorpoAgricola(r_, nota_.valor(S("OBSERVACOES_CORPO")), 38, 5, true);
        const LinhasLayout iss = LinhasDaNota(sqlIss(), S("sequencial_nota_saida"), seq);
        extras_.insert(S("BASE_CALCULO_ISS"), iss.empty() ? QVariant(0) : iss.front().value(S("BASE_CALCULO")));
        extras_.insert(S("IMPOSTO_DEBITADO_ISS"), iss.empty() ? QVariant(0) : iss.front().value(S("IMPOSTO_DEBITADO")));
        ImprimeMapa(r_, kRodape, dados_);
        if (!loteValidade) ImprimeAdicionaisAgricolas(r_, nota_.valor(S("OBSERVACOES_ADICIONAIS")), 52, 2, 41, true);
    }

private:
    // Rows 8 to 15 with the registration as the database formats it and the
    // workstation's time of day, both read again on every page.
    void cabecalho() {
        inscricao_ = InscricaoAgricola(nota_);
        hora_ = HoraEstacao().time().toString(S("hh:mm:ss"));
        ImprimeMapa(r_, kCabecalho, dados_);
    }

    NotaAvulsaCorrente& nota_;
    print::RDprint& r_;
    QString documento_;
    QString inscricao_;
    QString hora_;
    FonteDados dados_;
    QVariantHash extras_;
};

} // namespace

void ImprimeNotaAvulsaTerralux(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.nomeSemCodigo = true;
    q1.entidadeOpcional = true;
    q1.propriedadeAgricola = true;
    q1.enderecoPropriedade = VariacaoQ1::EnderecoPropriedade::SemNumero;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Terralux"), q1, *impressora,
                      [](NotaAvulsaCorrente& nota) { ImpressaoTerralux(nota).imprime(); });
}

} // namespace zelta::layouts
