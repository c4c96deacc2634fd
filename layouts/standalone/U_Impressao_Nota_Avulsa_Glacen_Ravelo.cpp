// The Glacen plant forms, Ravelo (company 4) and Tavesso (company 5): one
// design, each plant's positions as data.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelGlacenRavelo.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/CorpoLimitado.h"
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"

#include <memory>
#include <optional>

namespace zelta::layouts {

namespace {

using print::comp12;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

// What sets one plant's form apart; descricao() turns it into blocks. The spans only view their
// tables, so the tables need static lifetime and must be defined above the FormaPlanta objects
// that use them.
struct FormaPlanta {
    // The key for MembroNotaAvulsaPorNome, which also supplies the tag for the detail queries.
    const char* membro;
    VariacaoQ1 q1;
    std::span<const Posicao> cabecalho;
    std::vector<std::span<const Posicao>> vencimentos; // one map a title, in the title's order
    // Held by value, but the description keeps its address, so a FormaPlanta must outlive the
    // descriptions made from it.
    CorpoLimitado corpo;
    std::span<const Posicao> totais; // totals, carrier and volumes
    int linhaSif;                    // the producer text's first line
    int linhaQ5;                     // the ICMS rows' running line
    int linhaQ6;
    std::span<const Posicao> canhoto;
    // Adds the copy of the customer and the items after the stub.
    bool secaoInferior;
};

const Posicao kNumeroRavelo[] = {
    {3, 87, S("\"XX\"")},
    {3, 120, S("NUMERO"), {mascara("000000")}, comp12},
};
// Joins the two rows above with the map shared with the outgoing form, where the time column is
// called HORA; the rename makes it read HORA_SAIDA from this note. A change to the shared map
// moves this form too.
const std::vector<Posicao> kCabecalhoRavelo =
    MapasJuntos({kNumeroRavelo, MapaDaFamilia(glacen_ravelo::kCabecalho, {{"HORA", "HORA_SAIDA"}})});

// Written out in full and not joined from the shared map, so changes made there do not reach this
// plant.
const Posicao kCabecalhoTavesso[] = {
    {2, 85, S("\"XX\"")},
    {2, 120, S("NUMERO"), {mascara("000000")}, comp12},
    {7, 5, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {7, 47, S("CFOP")},
    {10, 5, S("NOME_CLIENTE")},
    {11, 88, S("DOCUMENTO")},
    {11, 123, S("DATA_EMISSAO")},
    {12, 5, S("ENDERECO_CLIENTE")},
    {13, 81, S("BAIRRO_CLIENTE")},
    {13, 103, S("CEP_CLIENTE")},
    {13, 123, S("DATA_SAIDA")},
    {14, 5, S("CIDADE_CLIENTE")},
    {15, 61, S("FONE_CLIENTE")},
    {15, 81, S("UF_CLIENTE")},
    {15, 123, S("HORA_SAIDA")},
    {15, 92, S("INSCRICAO")},
};

// A title's number, due date and value, at the form's box of that title.
const Posicao kTitulo1[] = {
    {17, 12, S("NUMERO_TITULO")}, {17, 38, S("DATA_VENCIMENTO")}, {17, 57, S("VALOR"), {Dinheiro, alinhaDireita(10)}}};
const Posicao kTitulo2[] = {{17, 79, S("NUMERO_TITULO")},
                            {17, 104, S("DATA_VENCIMENTO")},
                            {17, 123, S("VALOR"), {Dinheiro, alinhaDireita(10)}}};
const Posicao kTitulo3[] = {
    {18, 12, S("NUMERO_TITULO")}, {18, 38, S("DATA_VENCIMENTO")}, {18, 57, S("VALOR"), {Dinheiro, alinhaDireita(10)}}};
const Posicao kTitulo4[] = {{18, 79, S("NUMERO_TITULO")},
                            {18, 104, S("DATA_VENCIMENTO")},
                            {18, 123, S("VALOR"), {Dinheiro, alinhaDireita(10)}}};
const Posicao kTitulo5[] = {{19, 79, S("NUMERO_TITULO")},
                            {19, 104, S("DATA_VENCIMENTO")},
                            {19, 123, S("VALOR"), {Dinheiro, alinhaDireita(10)}}};

// Only the cells that the shared item map does not supply in the form needed here; the next table
// joins the two.
const Posicao kItemProprioRavelo[] = {
    {0, 6, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 68, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 91, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 104, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(12)}, {}, {}, true},
    {0, 134, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
};
// The shared map calls the item's total TOTAL_ITEM, while the item rows read here carry it as
// VALOR_TOTAL. This vector owns the cells that kRavelo views, so it has to be built first.
const std::vector<Posicao> kItemRavelo =
    MapasJuntos({kItemProprioRavelo, MapaDaFamilia(glacen_ravelo::kItem, {{"TOTAL_ITEM", "VALOR_TOTAL"}})});
// The cells are packed closely: the unit of 3 takes 87 to 89 before the weight at 91, and the unit
// price of 12 takes 100 to 111 before the total at 118. Widening one means moving its neighbours.
const Posicao kItemTavesso[] = {
    {0, 6, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 72, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 83, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 87, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 91, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 100, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(12)}, {}, {}, true},
    {0, 118, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 133, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
};

// What only this family prints in the totals and transport boxes.
const Posicao kTotaisProprios[] = {
    {43, 75, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {43, 101, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {45, 21, S("FRETE_CAIXA")},
    {48, 92, S("PLACA_VEICULO"), {}, comp12},
    {52, 11, S("QUANTIDADE_VOLUMES")},
    {52, 100, S("PESO_BRUTO"), {mascara("###.00")}},
    {52, 120, S("PESO_LIQUIDO"), {mascara("###.00")}},
};
// No rename is needed here, since the shared totals are taken with their own column names.
const std::vector<Posicao> kTotaisRavelo = MapasJuntos({glacen_ravelo::kTotais, kTotaisProprios});
// The totals stand four lines higher than on the Ravelo sheet, 39 and 41 against 43 and 45, but
// the weights only three, 49 against 52, so the block cannot be shifted by one constant.
const Posicao kTotaisTavesso[] = {
    {39, 21, S("BASE_ICMS"), {Dinheiro}},
    {39, 46, S("IMPOSTO_ICMS"), {Dinheiro}},
    {39, 75, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {39, 101, S("VALOR_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {39, 126, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {41, 21, S("FRETE_CAIXA")},
    {41, 46, S("\"0,00\"")},
    {41, 75, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {41, 101, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {41, 126, S("VALOR_TOTAL"), {Dinheiro}},
    {44, 5, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 89, S("TIPO_FRETE")},
    {45, 91, S("PLACA_VEICULO"), {}, comp12},
    {45, 120, S("CGC_TRANSPORTADORA")},
    {46, 5, S("ENDERECO_TRANSPORTADORA")},
    {47, 74, S("CIDADE_TRANSPORTADORA")},
    {47, 102, S("UF_TRANSPORTADORA")},
    {47, 120, S("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 11, S("QUANTIDADE_VOLUMES")},
    {48, 32, S("ESPECIE_VOLUMES")},
    {49, 100, S("PESO_BRUTO"), {mascara("###.00")}},
    {49, 120, S("PESO_LIQUIDO"), {mascara("###.00")}},
};

// The cut to 52 includes the 9 characters of "Cliente: ", which leaves 43 for the name; the text
// ends at column 87, before the value at 90.
const Posicao kCanhotoRavelo[] = {
    {66, 20, S("DATA_EMISSAO")},
    {66, 36, S("CLIENTE_CANHOTO"), {primeiros(52)}},
    {66, 90, S("VALOR_CANHOTO")},
    {66, 118, S("NUMERO"), {mascara("000000")}, comp12},
};
const Posicao kCanhotoTavesso[] = {
    {64, 20, S("DATA_EMISSAO")},
    {64, 36, S("CLIENTE_CANHOTO"), {primeiros(52)}},
    {64, 90, S("VALOR_CANHOTO")},
    {64, 118, S("NUMERO"), {mascara("000000")}, comp12},
};

// Here the client's name is printed without a prefix, so the cut to 52 applies to the name alone.
const Posicao kSecaoInferior[] = {
    {70, 11, S("NOME_CLIENTE"), {primeiros(52)}},
    {70, 75, S("NUMERO"), {mascara("000000")}},
    {70, 114, S("DATA_EMISSAO")},
};
// DESCRICAO_LIMPA is not a column of the item query; the "inferior" source in imprimeNota adds it
// to each row. Its 50 characters end at column 66, well before the weight.
const Posicao kItemInferior[] = {
    {0, 9, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 17, S("DESCRICAO_LIMPA"), {primeiros(50)}, {}, {}, true},
    {0, 101, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 108, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(12)}, {}, {}, true},
    {0, 122, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

// Only the starting line and the item cells differ between the plants. The description takes
// columns 16 to 65, which clears the quantity at 68 on one sheet and at 72 on the other, so a
// wider description would have to be checked against both.
CorpoLimitado corpoPlanta(int linhaAntes, std::span<const Posicao> item) {
    CorpoLimitado c;
    c.linhaAntes = linhaAntes;
    c.item = item;
    c.colunaDescricao = 16;
    c.larguraDescricao = 50;
    c.pecasDescricao = 4;
    c.colunaCorpo = 16;
    c.larguraCorpo = 122;
    c.pecasCorpo = 2;
    c.colunaQ4 = 16;
    // Differs from colunaQ4 on these sheets, while the firm's own form sets both to the same
    // column.
    c.colunaQ4Demais = 11;
    c.larguraQ4 = 122;
    c.pecasQ4 = 3;
    c.colunaFrete = 16;
    c.limiteBranco = 19;
    c.capacidade = 20;
    return c;
}

// The values follow the member order of FormaPlanta: 55, 54 and 62 are linhaSif, linhaQ5 and
// linhaQ6. The ICMS rows step down before printing, so a running line of 54 puts the first on 55,
// level with the producer's text; they do not collide, as that text takes columns 5 to 52 and the
// rows begin at 54.
const FormaPlanta kRavelo{"Glacen_Ravelo",
                          {QString(), true, true, true},
                          kCabecalhoRavelo,
                          {kTitulo1, kTitulo2, kTitulo3, kTitulo4, kTitulo5},
                          corpoPlanta(21, kItemRavelo),
                          kTotaisRavelo,
                          55,
                          54,
                          62,
                          kCanhotoRavelo,
                          true};
// Four title maps and no lower section. The text inside the braces goes with the main query's
// variation; the detail queries take their tag from the member instead, so the two are changed
// separately.
const FormaPlanta kTavesso{"Glacen_Tavesso",
                           {QStringLiteral("/*PRG#7919*/"), true, true, false},
                           kCabecalhoTavesso,
                           {kTitulo1, kTitulo2, kTitulo3, kTitulo4},
                           corpoPlanta(20, kItemTavesso),
                           kTotaisTavesso,
                           51,
                           51,
                           59,
                           kCanhotoTavesso,
                           false};

// The ICMS rows, one a line after the plant's running line.
const Posicao kResumo[] = {
    {0, 54, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 63, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 76, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 95, S("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 111, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

// Texts at column 5 in pieces of 48, the line moving down one for each.
std::vector<ParteObservacao> pecasNaColuna5(int pecas) { return std::vector<ParteObservacao>(size_t(pecas), {48, 5}); }

// One page an invoice: the body counted before anything is placed, the
// titles at their boxes, the body, the totals; the producer's text from the
// plant's line, then the additional observations from the line it left (from
// the body's last line without it); the ICMS rows, the NCM pairs, the stub
// and, on the Ravelo sheet, the copy of the items below it.
DescricaoLayout descricao(const FormaPlanta& f) {
    using B = BlocoLayout;
    DescricaoLayout d;
    // The additional observations give no line of their own and go on from wherever the line was
    // left, so a block that moves the line must not come between them and the producer's text. The
    // NCM pairs stand 16 columns apart, at 54, 70, 86 and 102, with up to eight pairs on two
    // lines.
    d.blocos = {
        {.tipo = B::ContaCorpo, .corpo = &f.corpo},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = f.cabecalho},
        {.tipo = B::Vagas, .fonte = S("titulos"), .vagas = f.vencimentos},
        {.tipo = B::Corpo, .corpo = &f.corpo},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = f.totais},
        {.tipo = B::Partes,
         .fonte = S("produtor"),
         .campo = S("TEXTO"),
         .linha = f.linhaSif,
         .partes = pecasNaColuna5(3)},
        {.tipo = B::Partes,
         .fonte = kFonteAdicionais,
         .campo = S("OBSERVACOES_ADICIONAIS"),
         .partes = pecasNaColuna5(6)},
        {.tipo = B::Resumo, .fonte = S("resumo"), .linha = f.linhaQ5, .mapa = kResumo},
        {.tipo = B::Pares,
         .fonte = S("ncm"),
         .campo = S("CODIGO_CLASSIFICACAO"),
         .campo2 = S("CLASSIFICACAO_FISCAL"),
         .linha = f.linhaQ6,
         .coluna = 54,
         .porLinha = 4,
         .passo = 16,
         .maximo = 8},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = f.canhoto},
    };
    // Both blocks go in after the stub. The item rows start from 71 and step down first, so the
    // first lands on 72, two below the customer's line at 70.
    if (f.secaoInferior) {
        d.blocos.push_back({.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kSecaoInferior});
        d.blocos.push_back({.tipo = B::Resumo, .fonte = S("inferior"), .linha = 71, .mapa = kItemInferior});
    }
    return d;
}

// The description comes in as a parameter because both plants share this function; a static one
// here would keep the first plant's positions for the other.
void imprimeNota(const DescricaoLayout& descricao, NotaAvulsaCorrente& nota, const QString& tag) {
    const QVariant seq = nota.sequencial();
    DadosLayout dados = DadosNotaAvulsa(nota);
    // Answers the two composed stub texts itself and passes other names on to the note. The
    // reference to the note holds because printing ends before this function returns.
    dados.campos.insert(kFonteNota, [&nota](const QString& col) -> QVariant {
        if (col == QLatin1String("CLIENTE_CANHOTO"))
            return QStringLiteral("Cliente: ") + nota.valor(QStringLiteral("NOME_CLIENTE")).toString();
        if (col == QLatin1String("VALOR_CANHOTO"))
            return QStringLiteral("Valor Total: ") +
                   Picture(QStringLiteral("###,###,##0.00"), nota.valor(QStringLiteral("VALOR_TOTAL")));
        return nota.valor(col);
    });
    // The items are read once: the body and the copy below the stub print the same rows.
    auto itens = std::make_shared<std::optional<LinhasLayout>>();
    // The optional tells "not read yet" from "read and empty", so an invoice without items is not
    // queried twice. Both sources hold the same shared pointer, and it is created anew for each
    // note, so rows never carry over to the next invoice. The explicit return type avoids a copy
    // of the rows here.
    const auto leItens = [itens, tag, seq]() -> const LinhasLayout& {
        if (!*itens) *itens = LinhasDaNota(SqlQ3(tag), S("SEQ_NOTA"), seq);
        return **itens;
    };
    dados.linhas.insert(S("itens"), leItens);
    dados.linhas.insert(S("observacoes"), [tag, seq] { return LinhasDaNota(SqlQ4(tag), S("sequencial_nota"), seq); });
    dados.linhas.insert(S("titulos"), [tag, seq] { return LinhasDaNota(SqlQ2(tag), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(S("produtor"), [&nota]() -> LinhasLayout {
        const QVariant sif = nota.valor(S("SIF"));
        // A null or empty SIF gives no row at all, so the block has nothing to print. Company 15
        // is not left out here, as it is on the firm's own form.
        if (sif.isNull() || sif.toString().isEmpty()) return {};
        return {{{S("TEXTO"), QStringLiteral("MERCADORIA PRODUZIDA POR ") +
                                  NomeProdutor(nota.empresa(), nota.valor(S("RAZAO_SOCIAL_EMPRESA")).toString()) +
                                  QStringLiteral(" SIF ") + sif.toString()}}};
    });
    dados.linhas.insert(S("resumo"), [tag, seq] { return LinhasDaNota(SqlQ5(tag), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(S("ncm"), [tag, seq] { return LinhasDaNota(SqlQ6(tag), S("SEQ_NOTA"), seq); });
    dados.linhas.insert(S("inferior"), [leItens] {
        // Works on a copy, since the cached rows must keep their original description for the
        // body. Accents are removed and the text brought to a single line because the lower
        // section gives each item just one line.
        LinhasLayout linhas = leItens();
        for (QVariantHash& l : linhas)
            l.insert(S("DESCRICAO_LIMPA"),
                     zelta::TextoEmUmaLinha(zelta::RemoveAcentos(l.value(S("DESCRICAO")).toString())));
        return linhas;
    });
    ImprimeDescricao(nota.impressora, descricao, dados);
}

// The description is built once for the run and lent by reference to the callback, together with
// the tag; both live until ExecutaNotaAvulsa returns. The printer is dereferenced there, so it
// must not be null.
void imprimePlanta(const FormaPlanta& f, print::RDprint* impressora) {
    const MembroNotaAvulsa& membro = MembroNotaAvulsaPorNome(f.membro);
    const QString tag = QString::fromLatin1(membro.tag);
    const DescricaoLayout d = descricao(f);
    ExecutaNotaAvulsa(membro, f.q1, *impressora, [&](NotaAvulsaCorrente& nota) { imprimeNota(d, nota, tag); });
}

} // namespace

// The owner is unused, but the signature has to match the function pointers in the dispatch list.
// As a target of that dispatch, a plant form makes no dispatch of its own, which would otherwise
// lead back here.
void ImprimeNotaAvulsaGlacenRavelo(QObject*, print::RDprint* impressora) { imprimePlanta(kRavelo, impressora); }

void ImprimeNotaAvulsaGlacenTavesso(QObject*, print::RDprint* impressora) { imprimePlanta(kTavesso, impressora); }

} // namespace zelta::layouts
