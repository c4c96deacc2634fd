// The Ospra firm's stand-alone form.
#include "layouts/standalone/U_ImpressaoNotaAvulsaOspra.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/standalone/DuasAreas.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/core/Decimal.h"
#include "platform/db/Values.h"

#include <memory>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

// Printed on the first form and again on every continued one.
const Posicao kCabecalho[] = {
    {5, 100, S("NOTA_SAIDA"), {mascara("000000")}, expandido},
    {7, 102, S("\"XX\"")},
    {12, 12, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {12, 58, S("CFOP")},
    {15, 12, S("NOME_CLIENTE")},
    {15, 110, S("DOCUMENTO")},
    {15, 144, S("DATA_EMISSAO")},
    {17, 12, S("ENDERECO_CLIENTE")},
    {17, 86, S("BAIRRO_CLIENTE")},
    {17, 120, S("CEP_CLIENTE")},
    {17, 144, S("DATA_SAIDA")},
    {19, 12, S("CIDADE_CLIENTE")},
    {19, 80, S("FONE_CLIENTE")},
    {19, 97, S("UF_CLIENTE")},
    {19, 104, S("INSCRICAO")},
};

const int kColunasVencimento[] = {59, 85, 113, 139};

const Posicao kMercadoria[] = {
    {0, 7, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(7)}, {}, S("codigo"), true},
    {0, 64, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 73, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 78, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 84, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 91, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 104, S("VALOR_UNITARIO"), {Dinheiro, padLeft(9)}, {}, {}, true},
    {0, 125, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 139, S("ICMS"), {mascara("#0")}, {}, {}, true},
    {0, 144, S("IPI"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kServico[] = {
    {0, 8, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 108, S("VALOR_UNITARIO"), {Dinheiro, padLeft(9)}, {}, {}, true},
    {0, 125, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

const Posicao kTotaisServico[] = {
    {56, 144, S("ALIQUOTA_ISS"), {mascara("#0.0"), padLeft(10)}},
    {59, 144, S("VALOR_ISS"), {Dinheiro, padLeft(10)}},
    {62, 144, S("VALOR_TOTAL_SERVICO"), {Dinheiro, padLeft(10)}},
};

const Posicao kTotais[] = {
    {66, 23, S("BASE_ICMS"), {Dinheiro}},
    {66, 52, S("IMPOSTO_ICMS"), {Dinheiro}},
    {66, 83, S("\"0,00\"")},
    {66, 111, S("\"0,00\"")},
    {66, 141, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {68, 23, S("FRETE_CAIXA")},
    {68, 52, S("\"0,00\"")},
    {68, 83, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {68, 111, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {68, 141, S("VALOR_TOTAL"), {Dinheiro}},
    {71, 12, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {71, 93, S("TIPO_FRETE")},
    {71, 98, S("PLACA_VEICULO")},
    {71, 130, S("CGC_TRANSPORTADORA")},
    {73, 12, S("ENDERECO_TRANSPORTADORA")},
    {73, 87, S("CIDADE_TRANSPORTADORA")},
    {73, 114, S("UF_TRANSPORTADORA")},
    {73, 133, S("INSCRICAO_ESTADUAL_TRANSP")},
    {75, 15, S("QUANTIDADE_VOLUMES")},
    {75, 30, S("ESPECIE_VOLUMES")},
    {75, 116, S("PESO_BRUTO"), {mascara("###.000")}},
    {75, 141, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

// A form that continues carries no totals: its total boxes are voided and its
// number repeated at the stub, so only the invoice's last form can be read as
// the invoice.
const Posicao kAnulada[] = {
    {56, 144, S("\"******\""), {}, {}, S("servicos")},
    {59, 144, S("\"******\""), {}, {}, S("servicos")},
    {62, 144, S("\"**********\""), {}, {}, S("servicos")},
    {66, 23, S("\"**********\"")},
    {66, 52, S("\"**********\"")},
    {66, 83, S("\"**********\"")},
    {66, 111, S("\"**********\"")},
    {66, 141, S("\"**********\"")},
    {68, 23, S("\"**********\"")},
    {68, 52, S("\"**********\"")},
    {68, 83, S("\"**********\"")},
    {68, 111, S("\"**********\"")},
    {68, 141, S("\"**********\"")},
    {71, 12, S("\"********************\"")},
    {71, 93, S("\"**\"")},
    {71, 98, S("\"**********\"")},
    {71, 130, S("\"********************\"")},
    {73, 12, S("\"********************\"")},
    {73, 87, S("\"********************\"")},
    {73, 114, S("\"**\"")},
    {73, 133, S("\"********************\"")},
    {75, 15, S("\"**********\"")},
    {75, 30, S("\"**********\"")},
    {75, 116, S("\"**********\"")},
    {75, 141, S("\"**********\"")},
    {97, 100, S("NOTA_SAIDA"), {mascara("000000")}, expandido},
};

const char kTransportar[] = "A TRANSPORTAR....    ";
const char kTransporte[] = "DE TRANSPORTE ..... ";
const int kLinhaImpostos = 78; // the tax lines' heading; the lines follow from 79

QString limpo(const QVariant& texto) { return zelta::TextoEmUmaLinha(zelta::RemoveAcentos(texto.toString())); }

// The goods and service areas on the two-area engine.
struct AreaItens {
    AreaItens(NotaAvulsaCorrente& nota, const LinhasLayout& mercadorias, const LinhasLayout& servicos) {
        print::RDprint& r = nota.impressora;
        d.linhaMercadoria = 30;
        d.linhaServico = 52;
        d.linhaMercadoriaNova = 26;
        d.linhaServicoNova = 52;
        d.larguraServico = 80;
        d.colunaServico = 20;
        d.larguraOrcamento = 45;
        d.colunaDescricaoMercadoria = 16;
        d.textoSaida = kTransportar;
        d.textoEntrada = kTransporte;
        d.pecasMercadoria = [](const QVariantHash& m) { return PartesTexto(limpo(m.value(S("DESCRICAO"))), 45, 4); };
        d.colunasMercadoria = [&r](const QVariantHash& m, int linha) {
            const Condicoes condicoes{{S("codigo"), [&m] { return !m.value(S("CODIGO_PRODUTO")).isNull(); }}};
            ImprimeMapa(
                r, kMercadoria, [&m](const QString& c) { return m.value(c.toUpper()); }, linha, condicoes);
        };
        d.colunasServico = [&r](const QVariantHash& s, int linha) {
            ImprimeMapa(
                r, kServico, [&s](const QString& c) { return s.value(c.toUpper()); }, linha);
        };
        d.linhaRetencao = [&r](int linha, const core::Decimal& aliquota, const core::Decimal& retido) {
            r.ImpF(linha, 8,
                   S("Imposto de Renda Retido na Fonte ") + Picture(S("#0"), QVariant::fromValue(aliquota)) +
                       S("% : ") + Picture(S("###,###,##0.00"), QVariant::fromValue(retido)),
                   comp12);
        };
        const bool comServicos = !servicos.empty();
        d.fechaPagina = [&r, &nota, comServicos] {
            const Condicoes condicoes{{S("servicos"), [comServicos] { return comServicos; }}};
            ImprimeMapa(r, kAnulada, nota.fonte(), 0, condicoes);
        };
        d.abrePagina = [&r, &nota] {
            ImprimeMapa(r, kCabecalho, nota.fonte());
            r.Imp(19, 114, zelta::DataHoraServidor().toString(S("HH:mm:ss")));
        };
        area = std::make_unique<DuasAreas>(r, d, mercadorias, servicos);
    }
    int imprime() { return area->imprime(); }

    DesenhoDuasAreas d;
    std::unique_ptr<DuasAreas> area;
};

QString sqlServicos() {
    return S(R"(SELECT TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO,
       TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO, 'I' TIPO, NS.CODIGO_PRODUTO, NS.DESCRICAO,
       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,
       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
       NS.PESO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,
       NS.CODIGO_UNIDADE_MEDIDA, 0 Codigo_Classificacao, '' Classificacao_Fiscal
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
   AND NS.TIPO = 'S'
 ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

QString sqlTotalServicos() {
    return S(R"(SELECT SUM(valor_total) VALOR_TOTAL_SERVICO, MAX(iss) ALIQUOTA_ISS
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO
 WHERE sequencial_nota_saida = :Sequencial
   AND tipo = 'S')");
}

QString sqlIss() {
    return S(R"(SELECT SUM(NVL(IMPOSTO_DEBITADO, 0)) Valor_ISS
  FROM ZELTA_FIS.TRIBUTACAO_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND CODIGO_TIPO_IMPOSTO = 11)");
}

void imprimeNota(NotaAvulsaCorrente& nota) {
    print::RDprint& r = nota.impressora;
    // The firm checks its forms on screen first; the preview is read when the
    // job ends, and a cancelled dialog leaves the caller's component as it was.
    r.OpcoesPreview.Preview = true;
    const QVariant seq = nota.sequencial();
    const LinhasLayout mercadorias = LinhasDaNota(SqlQ3(QString(), false, true), S("SEQ_NOTA"), seq);
    const LinhasLayout servicos = LinhasDaNota(sqlServicos(), S("SEQ_NOTA"), seq);
    ImprimeMapa(r, kCabecalho, nota.fonte());
    const LinhasLayout titulos = LinhasDaNota(SqlQ2(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq);
    for (size_t k = 0; k < titulos.size() && k < 4; ++k) {
        const QVariantHash& t = titulos[k];
        const int c = kColunasVencimento[k];
        r.Imp(26, c, zelta::AlinhaDireita(t.value(S("NUMERO_TITULO")).toString(), 20));
        r.Imp(28, c, zelta::AlinhaDireita(AplicaFormato(t.value(S("DATA_VENCIMENTO")), {}), 20));
        r.Imp(29, c, zelta::AlinhaDireita(Picture(S("###,###,##0.00"), t.value(S("VALOR"))), 20));
    }
    AreaItens area(nota, mercadorias, servicos);
    int linha = area.imprime() + 1;

    int observacoes = 0;
    auto pecas = [&](const QVariant& texto, int quantas) {
        const QString umaLinha = zelta::TextoEmUmaLinha(texto.toString());
        for (int i = 0; i < quantas; ++i) {
            const QString p = umaLinha.mid(i * 133, 133);
            if (p.isEmpty()) continue;
            r.Imp(linha++, 16, p);
            ++observacoes;
        }
    };
    pecas(nota.valor(S("OBSERVACOES_CORPO")), 2);
    for (const QVariantHash& o : LinhasDaNota(SqlQ4(QString()), S("sequencial_nota"), seq))
        pecas(o.value(S("OBSERVACAO")), 3);
    if (observacoes > 20) throw CapacidadeExcedida();

    if (!servicos.empty()) {
        QVariantHash totais = LinhasDaNota(sqlTotalServicos(), S("Sequencial"), seq).front();
        const LinhasLayout iss = LinhasDaNota(sqlIss(), S("SEQUENCIAL_NOTA_SAIDA"), seq);
        totais.insert(S("VALOR_ISS"), iss.empty() ? QVariant() : iss.front().value(S("VALOR_ISS")));
        ImprimeMapa(r, kTotaisServico, [&totais](const QString& c) { return totais.value(c.toUpper()); });
    }
    ImprimeMapa(r, kTotais, nota.fonte());

    const QStringList adicionais =
        PartesTexto(zelta::TextoEmUmaLinha(nota.valor(S("OBSERVACOES_ADICIONAIS")).toString()), 70, 6);
    for (int i = 0; i < adicionais.size(); ++i) r.Imp(78 + i, 12, adicionais[i]);

    const LinhasLayout impostos = LinhasDaNota(SqlQ5(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq);
    if (!impostos.empty()) r.Imp(kLinhaImpostos, 92, S("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
    int l = kLinhaImpostos + 1;
    for (const QVariantHash& t : impostos) {
        r.Imp(l, 93, zelta::AlinhaDireita(t.value(S("CODIGO_NATUREZA_OPERACAO")).toString(), 7));
        r.Imp(l, 97, zelta::AlinhaDireita(Picture(S("#,###,##0.00"), t.value(S("BASE_CALCULO"))), 12));
        r.Imp(l, 111, zelta::AlinhaEsquerda(t.value(S("OBSERVACAO")).toString(), 22));
        r.Imp(l, 129, zelta::AlinhaDireita(Picture(S("#,###,##0.00"), t.value(S("IMPOSTO_DEBITADO"))), 12));
        r.Imp(l, 146, Picture(S("##0.00"), t.value(S("ALIQUOTA"))));
        ++l;
    }
    const LinhasLayout classificacoes = LinhasDaNota(SqlQ6(QString()), S("SEQ_NOTA"), seq);
    const int colunas[] = {91, 107, 123, 139};
    for (size_t k = 0; k < classificacoes.size() && k < 8; ++k) {
        const QVariantHash& c = classificacoes[k];
        r.Imp(85 + int(k / 4), colunas[k % 4],
              c.value(S("CODIGO_CLASSIFICACAO")).toString() + u'-' + c.value(S("CLASSIFICACAO_FISCAL")).toString());
    }
}

} // namespace

void ImprimeNotaAvulsaOspra(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.horaSaida = false;
    q1.substituicao = false;
    q1.empresa = false;
    q1.vendaOrgaoPublico = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Ospra"), q1, *impressora, imprimeNota);
}

} // namespace zelta::layouts
