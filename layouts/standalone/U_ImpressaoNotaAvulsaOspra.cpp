// The Ospra firm's stand-alone form.
#include "layouts/standalone/U_ImpressaoNotaAvulsaOspra.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/CorpoLimitadoLayout.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/DuasAreas.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/core/Decimal.h"
#include "platform/db/Values.h"

#include <iterator>
#include <memory>
#include <optional>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::expandido;
// Built at load time, and the position tables below copy it. Objects at namespace scope in one
// file are initialised from top to bottom, so this mask has to stay above the tables that use it.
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

// Left edges of the four title columns. kTitulo has its fields at column 0, so each title is
// shifted by one of these. A field aligned in 20 columns takes 59 to 78, the next starts at 85,
// then 113 and 139; a gap under 20 would make neighbours overlap.
const int kColunasVencimento[] = {59, 85, 113, 139};

// Row 0 stands for the line the goods area is on, so this map carries columns alone. The
// description is not listed because Areas() places it: the code padded to 7 takes columns 7 to 13,
// a piece of 45 at column 16 ends at 60, and the quantity starts at 64. Widening the description
// means moving the quantity too.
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

// Again relative to the current line, but of the service area. A service piece of 80 at column 20
// ends at 99, which leaves it clear of the unit price at 108.
const Posicao kServico[] = {
    {0, 8, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 108, S("VALOR_UNITARIO"), {Dinheiro, padLeft(9)}, {}, {}, true},
    {0, 125, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

// These names are answered by the "servicos" source in imprimeNota, not by the note. The block
// that prints them runs under the condition of the same name, and so do the three matching marks
// in kAnulada, so an invoice without services leaves these boxes blank on every form.
const Posicao kTotaisServico[] = {
    {56, 144, S("ALIQUOTA_ISS"), {mascara("#0.0"), padLeft(10)}},
    {59, 144, S("VALOR_ISS"), {Dinheiro, padLeft(10)}},
    {62, 144, S("VALOR_TOTAL_SERVICO"), {Dinheiro, padLeft(10)}},
};

// A name inside quotes is printed as literal text, which is how the fixed "0,00" boxes are made.
// Every box here has a mark at the same row and column in kAnulada, so a box moved in one table
// has to move in the other, or a continued form would be voided in the wrong place.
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

// A continued form's header shows the server's time.
const Posicao kHoraContinua[] = {{19, 114, S("HORA")}};

// Up to four titles side by side: number, due date and value, each right
// aligned in 20.
const Posicao kTitulo[] = {
    {0, 0, S("NUMERO_TITULO"), {alinhaDireita(20)}, {}, {}, true},
    {2, 0, S("DATA_VENCIMENTO"), {alinhaDireita(20)}, {}, {}, true},
    {3, 0, S("VALOR"), {Dinheiro, alinhaDireita(20)}, {}, {}, true},
};

// One tax line, relative to its own row. With the heading on 78 and the lines from 79, rows 79 to
// 84 leave room for six of them before the NCM pairs begin on 85; moving either block changes that
// number.
const Posicao kImposto[] = {
    {0, 93, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 97, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 111, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 129, S("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 146, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

const int kLinhaImpostos = 78; // the tax lines' heading; the lines follow from 79
const QString kContinuada = S("continuada");

// The goods area from row 30 (26 on a continued form), ten rows a form, each
// description in pieces of 45 at 16; the service area from row 52, five
// service pieces of 80 at 20 a form, each service's withheld income tax on the
// line after its first piece, in 12 cpi at 8 with the service's rate. A form
// that continues voids its boxes; the next one shows the header and the time.
const ItensDuasAreas& Areas() {
    // Static because areas, which lives until the program ends, is built from it. It must be
    // declared first. Joining the two maps gives the continued form the normal header plus the
    // time, while the first form prints kCabecalho alone.
    static const std::vector<Posicao> cabecalho = MapasJuntos({kCabecalho, kHoraContinua});
    // The source named here is kContinuada rather than the note's own, because the continued
    // header asks for HORA, which imprimeNota answers there. The withheld-tax texts go round the
    // rate: a rate of 2 under the mask "#0" reads "Imposto de Renda Retido na Fonte 2% : ".
    static const ItensDuasAreas areas{.fonteMercadorias = S("mercadorias"),
                                      .fonteServicos = S("itensServico"),
                                      .fonte = kContinuada,
                                      .linhaMercadoria = 30,
                                      .linhaServico = 52,
                                      .linhaMercadoriaNova = 26,
                                      .linhaServicoNova = 52,
                                      .larguraServico = 80,
                                      .colunaServico = 20,
                                      .larguraOrcamento = 45,
                                      .colunaDescricaoMercadoria = 16,
                                      .larguraPrimeiraPeca = 45,
                                      .larguraPecas = 45,
                                      .pecasSeguintes = 3,
                                      .mercadoria = kMercadoria,
                                      .servico = kServico,
                                      .textoRetencao = S("Imposto de Renda Retido na Fonte "),
                                      .fontesRetencao = comp12,
                                      .anulados = kAnulada,
                                      .cabecalho = cabecalho,
                                      .colunaRetencao = 8,
                                      .mascaraAliquota = S("#0"),
                                      .textoAposAliquota = S("% : ")};
    // The layout block stores the address of this object, so it has to be the static one and not a
    // temporary.
    return areas;
}

// The unit code '0' marks a service billed without quantity: quantity 3 at 50.00 with a total of
// 150.00 comes back as 0, 0 and 150.00. A null unit takes different branches: DECODE keeps the
// quantity, while the CASE comparison is not true and gives a unit price of 0. The sort uses the
// NS column and not the TO_CHAR alias of the same name, so item 10 follows item 9 instead of item
// 1.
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

// One rate is shown for the whole invoice, the highest among its services: items at 2 and 5 print
// 5, while the total adds both. Having aggregates and no GROUP BY, the query returns exactly one
// row even when nothing matches, with nulls in it.
QString sqlTotalServicos() {
    return S(R"(SELECT SUM(valor_total) VALOR_TOTAL_SERVICO, MAX(iss) ALIQUOTA_ISS
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO
 WHERE sequencial_nota_saida = :Sequencial
   AND tipo = 'S')");
}

// The NVL counts a null tax amount as zero, but with no row of type 11 at all the sum itself is
// null. Oracle folds the unquoted alias to upper case, which is why it is read back as VALOR_ISS.
QString sqlIss() {
    return S(R"(SELECT SUM(NVL(IMPOSTO_DEBITADO, 0)) Valor_ISS
  FROM ZELTA_FIS.TRIBUTACAO_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND CODIGO_TIPO_IMPOSTO = 11)");
}

// The same constant names the hook in the block list and in the data, so the two cannot drift
// apart.
const QString kLimiteObservacoes = S("limiteObservacoes");
// Gives n equal pieces, each 133 characters wide at column 16. Two of them hold 266 characters of
// the body observation, three hold 399 of a tax-group note.
std::vector<ParteObservacao> pecas133(size_t n) { return std::vector<ParteObservacao>(n, {133, 16}); }

// Header, the titles from row 26, both item areas, then from the line after
// the goods the body observation (two pieces of 133) and each tax-group note
// (three), at most 20 in all; the services' and the invoice's totals, the
// additional observations in pieces of 70 from row 78, the ICMS lines under
// their heading at 78 and the NCM pairs from row 85.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    // The order of the blocks matters. The line step and the two observation blocks give no row of
    // their own, so they go on from where the item areas stopped. The limit hook has to follow
    // both, since it tests the rows used so far. The later blocks name fixed rows and do not
    // depend on how long the items were.
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        {.tipo = B::Colunas,
         .fonte = S("titulos"),
         .linha = 26,
         .mapa = kTitulo,
         .colunas = {std::begin(kColunasVencimento), std::end(kColunasVencimento)}},
        {.tipo = B::DuasAreas, .duasAreas = &Areas()},
        {.tipo = B::Linha, .deslocamento = 1},
        {.tipo = B::Partes, .fonte = S("corpo"), .campo = S("OBSERVACOES_CORPO"), .partes = pecas133(2)},
        {.tipo = B::Partes, .fonte = S("observacoes"), .campo = S("OBSERVACAO"), .partes = pecas133(3)},
        {.tipo = B::Gancho, .gancho = kLimiteObservacoes},
        {.tipo = B::Mapa, .fonte = S("servicos"), .mapa = kTotaisServico, .quando = S("servicos")},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
        {.tipo = B::Partes,
         .fonte = kFonteAdicionais,
         .campo = S("OBSERVACOES_ADICIONAIS"),
         .linha = 78,
         .partes = std::vector<ParteObservacao>(6, {70, 12})},
        {.tipo = B::Resumo,
         .fonte = S("impostos"),
         .linha = kLinhaImpostos,
         .coluna = 92,
         .texto = S("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"),
         .mapa = kImposto},
        {.tipo = B::Pares,
         .fonte = S("ncm"),
         .campo = S("CODIGO_CLASSIFICACAO"),
         .campo2 = S("CLASSIFICACAO_FISCAL"),
         .linha = 85,
         .coluna = 91,
         .porLinha = 4,
         .passo = 16,
         .maximo = 8},
    };
    return d;
}

// Prints one invoice: it reads both item lists, fills the table of sources, conditions and hooks
// that the description refers to by name, then runs the description. The description is static and
// built at the first invoice, so nothing belonging to a single invoice may go into it; such values
// pass through dados.
void imprimeNota(NotaAvulsaCorrente& nota) {
    static const DescricaoLayout kDescricao =
        Verificada(QStringLiteral("U_ImpressaoNotaAvulsaOspra"), ComColunasDaNota(descricao(), nota, {}));
    // The firm checks its forms on screen first; the preview is read when the
    // job ends, and a cancelled dialog leaves the caller's component as it was.
    nota.impressora.OpcoesPreview.Preview = true;
    const QVariant seq = nota.sequencial();
    // Goods and services are read up front. The service list is needed at once to decide the
    // "servicos" condition, and both lists are lent by reference to the sources below, so they
    // must stay alive until ImprimeDescricao returns.
    const LinhasLayout mercadorias = LinhasDaNota(SqlQ3(QString(), false, true), S("SEQ_NOTA"), seq);
    const LinhasLayout servicos = LinhasDaNota(sqlServicos(), S("SEQ_NOTA"), seq);
    DadosLayout dados = DadosNotaAvulsa(nota);
    const bool comServicos = !servicos.empty();
    dados.condicoes.insert(S("servicos"), [comServicos] { return comServicos; });
    dados.linhas.insert(S("titulos"),
                        [seq] { return LinhasDaNota(SqlQ2(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(S("mercadorias"), [&mercadorias] { return mercadorias; });
    dados.linhas.insert(S("itensServico"), [&servicos] { return servicos; });
    // Source for continued forms. HORA asks the server when the field is printed, so each
    // continued form shows its own time. Any other name goes to the note's source, of which the
    // lambda keeps its own copy.
    dados.campos.insert(kContinuada, [campos = nota.fonte()](const QString& c) -> QVariant {
        if (c == QLatin1String("HORA")) return zelta::DataHoraServidor().toString(S("HH:mm:ss"));
        return campos(c);
    });
    // Wraps the single text of the note as a list of one row, the shape the pieces block reads.
    // The row is present even when the text is null.
    dados.linhas.insert(S("corpo"), [&nota]() -> LinhasLayout {
        return {{{S("OBSERVACOES_CORPO"), nota.valor(S("OBSERVACOES_CORPO"))}}};
    });
    dados.linhas.insert(S("observacoes"), [seq] { return LinhasDaNota(SqlQ4(QString()), S("sequencial_nota"), seq); });
    dados.ganchos.insert(kLimiteObservacoes, [](CorridaLayout& c) {
        // Exactly 20 used rows pass and the 21st throws. The exception leaves the layout run
        // before the totals are printed.
        if (c.usadas > 20) throw CapacidadeExcedida();
    });
    // The services' totals are read when their boxes print.
    auto totais = std::make_shared<std::optional<QVariantHash>>();
    // The first box asked for runs both queries and the other two read the stored result, so three
    // boxes cost two queries and an invoice without services costs none. The shared pointer lets
    // the lambda, whose captures are const, fill the store, and copies of the lambda share it.
    dados.campos.insert(S("servicos"), [totais, seq](const QString& c) -> QVariant {
        if (!*totais) {
            // Taking the first row without a test relies on sqlTotalServicos always returning one;
            // adding a GROUP BY there would break this line.
            QVariantHash t = LinhasDaNota(sqlTotalServicos(), S("Sequencial"), seq).front();
            const LinhasLayout iss = LinhasDaNota(sqlIss(), S("SEQUENCIAL_NOTA_SAIDA"), seq);
            // The ISS value comes from the tax table and is merged into the row of item totals, so
            // the three boxes can be read from one place.
            t.insert(S("VALOR_ISS"), iss.empty() ? QVariant() : iss.front().value(S("VALOR_ISS")));
            *totais = t;
        }
        // The stored keys are in upper case, so the requested name is raised to match. A name that
        // is not in the row gives an invalid value, not an error.
        return (*totais)->value(c.toUpper());
    });
    dados.linhas.insert(S("impostos"),
                        [seq] { return LinhasDaNota(SqlQ5(QString()), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(S("ncm"), [seq] { return LinhasDaNota(SqlQ6(QString()), S("SEQ_NOTA"), seq); });
    // Comes last because the description looks up its sources, conditions and hooks by name in
    // dados; each has to be there before the run starts.
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

} // namespace

// The owner is not used. The printer component is dereferenced here, so the caller has to pass a
// real one. The switches shape the note query and so have to suit the columns the tables above
// read: one added to a table may need its switch turned on here.
void ImprimeNotaAvulsaOspra(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.horaSaida = false;
    q1.substituicao = false;
    q1.empresa = false;
    q1.vendaOrgaoPublico = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Ospra"), q1, *impressora, imprimeNota);
}

} // namespace zelta::layouts
