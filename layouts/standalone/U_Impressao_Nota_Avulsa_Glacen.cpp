// The Glacen firm's own stand-alone form, after the plant dispatch.
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"

#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/CorpoLimitado.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
// Defined ahead of the tables because namespace-scope objects in one source file are initialised
// top to bottom, and the tables take this step while they are being built.
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

// A row gives form line, column and field, then any formatting steps and type size. A field with
// quotes inside the string, such as XX, is fixed text and not a column of the note.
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

// CLIENTE_CANHOTO and VALOR_CANHOTO are put together in imprimeNota. The cut to 60 counts the 9
// characters of the "Cliente: " prefix, so 51 are left for the name, and the text ends at column
// 95, short of the value at 104.
const Posicao kTotais[] = {
    {56, 19, S("BASE_ICMS"), {Dinheiro}},
    {56, 50, S("IMPOSTO_ICMS"), {Dinheiro}},
    {56, 85, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {56, 115, S("VALOR_ICMS_SUBSTITUICAO"), {Dinheiro}},
    // The last cells of the 160-column page: what passes its edge is lost.
    {56, 145, S("TOTAL_PRODUTOS"), {Dinheiro}, {}, {}, false, true},
    {59, 19, S("FRETE_CAIXA")},
    {59, 50, S("\"0,00\"")},
    {59, 85, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {59, 115, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {59, 145, S("VALOR_TOTAL"), {Dinheiro}, {}, {}, false, true},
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

// The amount in words, one piece a line.
const Posicao kExtenso[] = {{0, 14, S("TEXTO"), {}, {}, {}, true}};

const Posicao kTitulo[] = {
    {0, 101, S("NUMERO_TITULO"), {}, {}, {}, true},
    {0, 123, S("DATA_VENCIMENTO"), {}, {}, {}, true},
    {0, 145, S("VALOR"), {Dinheiro, alinhaDireita(10)}, {}, {}, true, true},
};

const Posicao kProdutor[] = {{71, 2, S("PRODUZIDA_POR")}};

// The aligned widths stop short of the next column: 90 plus 12 ends at 101 before 103, and 128
// plus 12 ends at 139 before 145. The additional observations can share these lines, since 70
// characters from column 2 end at 71.
const Posicao kResumo[] = {
    {0, 81, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 90, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 103, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 128, S("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 145, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

CorpoLimitado corpo() {
    CorpoLimitado c;
    c.linhaAntes = 32;
    c.item = kItem;
    c.colunaDescricao = 11;
    c.larguraDescricao = 50;
    c.pecasDescricao = 4;
    c.colunaCorpo = 11;
    // From column 11 a width of 150 ends exactly at column 160, the right edge of the page.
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

// The blocks keep this object's address and imprimeNota keeps the description in a static, so the
// settings must live as long as the program.
const CorpoLimitado kCorpo = corpo();

// One page an invoice: the body counted before anything is placed; the
// amount in words in up to three pieces of 80 from line 25 and up to five due
// dates from the line the amount left; the producer's line, the tax breakdown
// from line 72 and the additional observations after it; up to eight NCM pairs.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::ContaCorpo, .corpo = &kCorpo},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        {.tipo = B::Linha, .linha = 25},
        {.tipo = B::Resumo, .fonte = S("extenso"), .deslocamento = -1, .mapa = kExtenso},
        {.tipo = B::Resumo, .fonte = S("titulos"), .deslocamento = -1, .mapa = kTitulo},
        {.tipo = B::Corpo, .corpo = &kCorpo},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kProdutor},
        {.tipo = B::Resumo, .fonte = S("resumo"), .linha = 71, .mapa = kResumo, .sempre = true},
        {.tipo = B::Partes,
         .fonte = kFonteAdicionais,
         .campo = S("OBSERVACOES_ADICIONAIS"),
         .deslocamento = 1,
         .partes = {{70, 2}, {70, 2}}},
        {.tipo = B::Pares,
         .fonte = S("ncm"),
         .campo = S("CODIGO_CLASSIFICACAO"),
         .campo2 = S("CLASSIFICACAO_FISCAL"),
         .linha = 77,
         .coluna = 84,
         .porLinha = 4,
         .passo = 16,
         .maximo = 8},
    };
    return d;
}

void imprimeNota(NotaAvulsaCorrente& nota) {
    // Built and checked once, on the first note, then reused for the rest. The three names listed
    // are those the field function below works out itself; a new computed column has to be added
    // in both places.
    static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_Impressao_Nota_Avulsa_Glacen"),
                                                         ComColunasDaNota(descricao(), nota, {"CLIENTE_CANHOTO", "VALOR_CANHOTO", "PRODUZIDA_POR"}));
    const QVariant seq = nota.sequencial();
    DadosLayout dados = DadosNotaAvulsa(nota);
    // This entry takes the place of any DadosNotaAvulsa stored under kFonteNota. It holds the note
    // by reference, which is sound because ImprimeDescricao finishes before this function returns.
    dados.campos.insert(kFonteNota, [&nota](const QString& col) -> QVariant {
        if (col == QLatin1String("CLIENTE_CANHOTO"))
            return QStringLiteral("Cliente: ") + nota.valor(QStringLiteral("NOME_CLIENTE")).toString();
        if (col == QLatin1String("VALOR_CANHOTO"))
            return QStringLiteral("Valor Total: ") +
                   Picture(QStringLiteral("###,###,##0.00"), nota.valor(QStringLiteral("VALOR_TOTAL")));
        if (col == QLatin1String("PRODUZIDA_POR")) {
            const QString sif = nota.valor(QStringLiteral("SIF")).toString();
            // Company 15, or a note with a null or empty SIF, yields an empty value, so the
            // sentence is never printed with its number missing.
            if (nota.empresa() == 15 || sif.isEmpty()) return {};
            return QStringLiteral("MERCADORIA PRODUZIDA POR ") +
                   NomeProdutor(nota.empresa(), nota.valor(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).toString()) +
                   QStringLiteral(" SIF ") + sif;
        }
        return nota.valor(col);
    });
    // The key column is passed with each query because its name differs: SEQ_NOTA here,
    // sequencial_nota or SEQUENCIAL_NOTA_SAIDA below.
    dados.linhas.insert(S("itens"), [seq] { return LinhasDaNota(SqlQ3(QString()), S("SEQ_NOTA"), seq); });
    dados.linhas.insert(S("observacoes"), [seq] { return LinhasDaNota(SqlQ4(QString()), S("sequencial_nota"), seq); });
    dados.linhas.insert(S("extenso"), [&nota] {
        LinhasLayout pecas;
        for (const QString& p : ValorPorExtenso(db::values::toDecimal(nota.valor(S("VALOR_TOTAL"))), 80, 3))
            pecas.push_back({{S("TEXTO"), p}});
        return pecas;
    });
    dados.linhas.insert(S("titulos"), [seq] {
        LinhasLayout titulos = LinhasDaNota(SqlQ2(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq);
        if (titulos.size() > 5) titulos.resize(5);
        return titulos;
    });
    dados.linhas.insert(S("resumo"), [seq] { return LinhasDaNota(SqlQ5(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(S("ncm"), [seq] { return LinhasDaNota(SqlQ6(QString()), S("SEQ_NOTA"), seq); });
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

const RepasseNotaAvulsa kRepasses[] = {{4, &ImprimeNotaAvulsaGlacenRavelo}, {5, &ImprimeNotaAvulsaGlacenTavesso}};

} // namespace

// Shared with the continuous forms, so the plants are listed in one place. The span views a static
// array and stays valid.
std::span<const RepasseNotaAvulsa> RepassesGlacen() { return kRepasses; }

void ImprimeNotaAvulsaGlacen(QObject* owner, print::RDprint* impressora) {
    // The dispatch must come before the firm's own form. Nothing here tests its outcome, so
    // whether the next statement is reached is settled inside RepassaNotaAvulsa.
    RepassaNotaAvulsa(kRepasses, owner, impressora);
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Glacen"), VariacaoQ1{}, *impressora, imprimeNota);
}

} // namespace zelta::layouts
