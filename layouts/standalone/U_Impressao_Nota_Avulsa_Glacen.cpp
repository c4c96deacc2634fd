// The Glacen firm's own stand-alone form, after the plant dispatch.
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"

#include "platform/db/Values.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/standalone/CorpoLimitado.h"

namespace zelta::layouts {

namespace {

using print::comp12;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

const Posicao kCabecalho[] = {
    {6, 98, S("\"XX\"")},
    {4, 98, S("NUMERO"), {mascara("000000")}, comp12},
    {12, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {12, 52, S("CFOP")},
    {16, 1, S("NOME_CLIENTE")},
    {16, 96, S("DOCUMENTO")},
    {16, 140, S("DATA_EMISSAO")},
    {19, 1, S("ENDERECO_CLIENTE")},
    {19, 83, S("BAIRRO_CLIENTE")},
    {19, 112, S("CEP_CLIENTE")},
    {19, 140, S("DATA_SAIDA")},
    {21, 1, S("CIDADE_CLIENTE")},
    {21, 61, S("FONE_CLIENTE")},
    {21, 89, S("UF_CLIENTE")},
    {21, 96, S("INSCRICAO")},
    {21, 140, S("HORA_SAIDA")},
};

const Posicao kItem[] = {
    {0, 1, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 60, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 70, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 76, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 84, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 97, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 113, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(10)}, {}, {}, true},
    {0, 135, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 149, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
    {0, 155, S("IPI"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kTotais[] = {
    {56, 19, S("BASE_ICMS"), {Dinheiro}},
    {56, 50, S("IMPOSTO_ICMS"), {Dinheiro}},
    {56, 85, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {56, 115, S("VALOR_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {56, 145, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {59, 19, S("FRETE_CAIXA")},
    {59, 50, S("\"0,00\"")},
    {59, 85, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {59, 115, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {59, 145, S("VALOR_TOTAL"), {Dinheiro}},
    {63, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 95, S("TIPO_FRETE")},
    {63, 100, S("PLACA_VEICULO"), {}, comp12},
    {63, 126, S("CGC_TRANSPORTADORA")},
    {65, 2, S("ENDERECO_TRANSPORTADORA")},
    {65, 90, S("CIDADE_TRANSPORTADORA")},
    {65, 120, S("UF_TRANSPORTADORA")},
    {65, 126, S("INSCRICAO_ESTADUAL_TRANSP")},
    {68, 11, S("QUANTIDADE_VOLUMES")},
    {68, 20, S("ESPECIE_VOLUMES")},
    {68, 120, S("PESO_BRUTO"), {mascara("###.00")}},
    {68, 146, S("PESO_LIQUIDO"), {mascara("###.00")}},
    {86, 36, S("CLIENTE_CANHOTO"), {primeiros(60)}},
    {86, 104, S("VALOR_CANHOTO")},
};

const int kColunasQ6[] = {84, 100, 116, 132};

CorpoLimitado corpo() {
    CorpoLimitado c;
    c.linhaAntes = 32;
    c.item = kItem;
    c.colunaDescricao = 11;
    c.larguraDescricao = 50;
    c.pecasDescricao = 4;
    c.colunaCorpo = 11;
    c.larguraCorpo = 150;
    c.pecasCorpo = 2;
    c.colunaQ4 = 11;
    c.colunaQ4Demais = 11;
    c.larguraQ4 = 143;
    c.pecasQ4 = 3;
    c.colunaFrete = 11;
    c.limiteBranco = 19;
    c.capacidade = 20;
    return c;
}

void imprimeNota(NotaAvulsaCorrente& nota) {
    static const CorpoLimitado kCorpo = corpo();
    print::RDprint& r = nota.impressora;
    const QVariant seq = nota.sequencial();
    const LinhasLayout itens = LinhasDaNota(SqlQ3(QString()), QStringLiteral("SEQ_NOTA"), seq);
    const LinhasLayout observacoes = LinhasDaNota(SqlQ4(QString()), QStringLiteral("sequencial_nota"), seq);
    VerificaCorpoLimitado(nota, kCorpo, itens, observacoes);
    const FonteDados dados = [&](const QString& col) -> QVariant {
        if (col == QLatin1String("CLIENTE_CANHOTO"))
            return QStringLiteral("Cliente: ") + nota.valor(QStringLiteral("NOME_CLIENTE")).toString();
        if (col == QLatin1String("VALOR_CANHOTO"))
            return QStringLiteral("Valor Total: ") +
                   Picture(QStringLiteral("###,###,##0.00"), nota.valor(QStringLiteral("VALOR_TOTAL")));
        return nota.valor(col);
    };
    ImprimeMapa(r, kCabecalho, dados);
    // The amount in words, up to three pieces of 80 from line 25; the due
    // dates start on the line the amount left.
    int linha = 25;
    const QStringList extenso =
        ValorPorExtenso(db::values::toDecimal(nota.valor(QStringLiteral("VALOR_TOTAL"))), 80, 3);
    for (int i = 0; i < extenso.size(); ++i) {
        if (i > 0) ++linha;
        r.Imp(linha, 14, extenso[i]);
    }
    const LinhasLayout titulos = LinhasDaNota(SqlQ2(QString()), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), seq);
    for (size_t i = 0; i < titulos.size() && i < 5; ++i) {
        const int l = linha + int(i);
        r.Imp(l, 101, titulos[i].value(QStringLiteral("NUMERO_TITULO")).toString());
        r.Imp(l, 123, AplicaFormato(titulos[i].value(QStringLiteral("DATA_VENCIMENTO")), {}));
        r.Imp(l, 145,
              zelta::AlinhaDireita(Picture(QStringLiteral("###,###,##0.00"), titulos[i].value(QStringLiteral("VALOR"))),
                                   10));
    }
    ImprimeCorpoLimitado(nota, kCorpo, itens, observacoes);
    ImprimeMapa(r, kTotais, dados);
    const QVariant sif = nota.valor(QStringLiteral("SIF"));
    if (nota.empresa() != 15 && !sif.toString().isEmpty())
        r.Imp(71, 2,
              QStringLiteral("MERCADORIA PRODUZIDA POR ") +
                  NomeProdutor(nota.empresa(), nota.valor(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).toString()) +
                  QStringLiteral(" SIF ") + sif.toString());
    linha = 71;
    for (const QVariantHash& q5 : LinhasDaNota(SqlQ5(QString()), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), seq)) {
        ++linha;
        r.Imp(linha, 81,
              zelta::AlinhaDireita(AplicaFormato(q5.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), {}), 7));
        r.Imp(linha, 90,
              zelta::AlinhaDireita(Picture(QStringLiteral("#,###,##0.00"), q5.value(QStringLiteral("BASE_CALCULO"))),
                                   12));
        r.Imp(linha, 103, zelta::AlinhaEsquerda(q5.value(QStringLiteral("OBSERVACAO")).toString(), 22));
        r.Imp(linha, 128,
              zelta::AlinhaDireita(
                  Picture(QStringLiteral("#,###,##0.00"), q5.value(QStringLiteral("IMPOSTO_DEBITADO"))), 12));
        r.Imp(linha, 145, Picture(QStringLiteral("##0.00"), q5.value(QStringLiteral("ALIQUOTA"))));
    }
    ++linha;
    ImprimeObservacaoAdicional(r, nota.valor(QStringLiteral("OBSERVACOES_ADICIONAIS")), linha, 2);
    ImprimeClassificacoes(r, LinhasDaNota(SqlQ6(QString()), QStringLiteral("SEQ_NOTA"), seq), 77, kColunasQ6, 8);
}

const RepasseNotaAvulsa kRepasses[] = {{4, &ImprimeNotaAvulsaGlacenRavelo}, {5, &ImprimeNotaAvulsaGlacenTavesso}};

} // namespace

std::span<const RepasseNotaAvulsa> RepassesGlacen() { return kRepasses; }

void ImprimeNotaAvulsaGlacen(QObject* owner, print::RDprint* impressora) {
    RepassaNotaAvulsa(kRepasses, owner, impressora);
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Glacen"), VariacaoQ1{}, *impressora, imprimeNota);
}

} // namespace zelta::layouts
