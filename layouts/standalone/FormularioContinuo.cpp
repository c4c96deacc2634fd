/*
 * Turns a member's table into a layout description once per run and prints each selected invoice
 * through it. ImprimeNotaAvulsaContinua builds the description and gives ExecutaNotaAvulsa a
 * callback; for each invoice, imprimeNota registers the row sources that the description names,
 * and ImprimeDescricao prints from the two. The item area is one flat list of rows, in which a
 * marker column tells an item from a description piece, an observation or the freight note. The
 * description points into vectors held beside it, so that object must live until the run ends.
 */
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/FormularioContinuo.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

inline QString S(const char* t) { return QString::fromLatin1(t); }

// Pieces of `largura` while the rest, trimmed, is not empty.
QStringList pecas(const QString& texto, int largura) {
    // Cuts at fixed widths, not at words: 100 characters at a width of 45 give pieces of 45, 45
    // and 10. Blank or empty text gives an empty list. `largura` must be positive, because a width
    // of 0 would never shorten the rest and the loop would not end.
    QStringList lista;
    for (QString resto = texto; !resto.trimmed().isEmpty(); resto = resto.mid(largura)) lista << resto.left(largura);
    return lista;
}

// One text of the item area at its column, on the row's own line.
std::vector<Posicao> textoNaColuna(const char* coluna, int posicao) {
    return {{0, posicao, S(coluna), {}, {}, {}, true}};
}

// The member's table as a description; its maps live as long as it.
struct DescricaoContinua {
    // `d` refers to these vectors without owning them. Each is filled before `d` takes it and must
    // not be resized afterwards, and a copy of this struct would still point at the original's
    // vectors.
    std::vector<Posicao> item, peca, corpo, q4, frete, extenso, vencimento, produtor, resumo;
    DescricaoLayout d;

    explicit DescricaoContinua(const FormularioContinuo& f) {
        using B = BlocoLayout;
        // The member's value columns are copied so that the description column can be added
        // without touching the member's own table.
        item.assign(f.item.begin(), f.item.end());
        item.push_back({0, f.colunaDescricao, S("DESCRICAO_PECA"), {}, {}, {}, true});
        peca = textoNaColuna("PECA", f.colunaDescricao);
        corpo = textoNaColuna("CORPO", 7);
        q4 = textoNaColuna("Q4", f.colunaQ4);
        frete = textoNaColuna("FRETE", f.colunaFrete);
        extenso = textoNaColuna("TEXTO", 17);
        vencimento = {
            {0, f.colunasVencimento[0], S("NUMERO_TITULO"), {}, {}, {}, true},
            {0, f.colunasVencimento[1], S("DATA_VENCIMENTO"), {}, {}, {}, true},
            {0, f.colunasVencimento[2], S("VALOR"), {mascara("###,###,##0.00"), alinhaDireita(10)}, {}, {}, true},
        };
        // The row here is a position on the page, since a Mapa block prints it, unlike the maps
        // above, whose row 0 is the current line.
        produtor = {{f.linhaProdutor, 3, S("PRODUTOR")}};
        // The order of `colunasQ5` is fixed by this map: nature, tax base, observation, debited
        // tax, rate.
        const int* c = f.colunasQ5;
        resumo = {
            {0, c[0], S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
            {0, c[1], S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
            {0, c[2], S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
            {0, c[3], S("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
            {0, c[4], S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
        };

        d.cabecalho = {{kFonteNota, f.cabecalho}};
        if (f.linhaAntesExtenso > 0)
            d.antesDaBanda.push_back(
                {.tipo = B::Resumo, .fonte = S("extenso"), .linha = f.linhaAntesExtenso, .mapa = extenso});
        d.antesDaBanda.push_back({.tipo = B::Resumo,
                                  .fonte = S("titulos"),
                                  .linha = f.primeiraLinhaVencimento - 1,
                                  .mapa = vencimento,
                                  .maximo = f.ultimaLinhaVencimento - f.primeiraLinhaVencimento + 1});

        BandaLayout banda;
        banda.fonte = S("corpo");
        banda.linhasContadas = true;
        banda.area.R = f.capacidade;
        banda.area.linhaInicial = f.linhaAntesItens;
        banda.area.colunaSaida = 10;
        banda.area.textoSaida = S("A TRANSPORTAR....           ");
        banda.area.textoEntrada = S("DE TRANSPORTE....           ");
        banda.area.mascaraSaida = S("##,###,##0.00");
        // The column summed for the carried total. Only ITEM rows hold it, so description pieces
        // and notes use up lines without changing the sum.
        banda.colunaTotal = S("VALOR_TOTAL");
        // Each name is the marker column that linhasCorpo puts in a row of that kind, paired with
        // the map that prints it. A new kind of row needs an entry here as well as its marker
        // there.
        banda.tipos = {{S("ITEM"), item}, {S("PECA"), peca}, {S("CORPO"), corpo}, {S("Q4"), q4}, {S("FRETE"), frete}};
        banda.rodapeContinuacao = {kFonteNota, f.anulados};
        d.banda = std::move(banda);

        d.blocos = {
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = f.totais},
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = produtor},
            {.tipo = B::Partes,
             .fonte = kFonteAdicionais,
             .campo = S("OBSERVACOES_ADICIONAIS"),
             .linha = f.linhaObservacao,
             .partes = {{70, 3}, {70, 3}}},
        };
        // Without `tributos` neither block exists, so the "resumo" and "ncm" queries are not asked
        // for. With it, `colunasQ6` must hold at least one column, because front() is taken below.
        if (f.tributos) {
            d.blocos.push_back({.tipo = B::Resumo, .fonte = S("resumo"), .linha = f.linhaQ5 - 1, .mapa = resumo});
            // The step comes from the first two columns alone, so the columns must be evenly
            // spaced: {3, 40, 77} gives three per line, 37 apart. A single column needs no step
            // and gets 0.
            const int porLinha = int(f.colunasQ6.size());
            d.blocos.push_back({.tipo = B::Pares,
                                .fonte = S("ncm"),
                                .campo = S("CODIGO_CLASSIFICACAO"),
                                .campo2 = S("CLASSIFICACAO_FISCAL"),
                                .linha = f.linhaQ6,
                                .coluna = f.colunasQ6.front(),
                                .porLinha = porLinha,
                                .passo = porLinha > 1 ? f.colunasQ6[1] - f.colunasQ6[0] : 0,
                                .maximo = std::numeric_limits<int>::max()});
        }
        d.blocos.push_back({.tipo = B::Mapa, .fonte = kFonteNota, .mapa = f.rodape});
    }
};

// The item area's rows, one a line: each item with the first piece of its
// description, its further pieces, the body observation's and the tax-group
// notes' pieces, and the freight note of an invoice whose freight the sender pays.
LinhasLayout linhasCorpo(const NotaAvulsaCorrente& nota, const FormularioContinuo& f, const QString& tag,
                         const QVariant& seq) {
    // Rows are appended in print order, and each one takes a line of the area's capacity.
    LinhasLayout linhas;
    for (QVariantHash item : LinhasDaNota(SqlQ3(tag), S("SEQ_NOTA"), seq)) {
        const QStringList partes =
            pecas(zelta::TextoEmUmaLinha(zelta::RemoveAcentos(item.value(S("DESCRICAO")).toString())), 45);
        item.insert(S("ITEM"), true);
        // value(0) gives an empty string when there are no pieces, so an item without a
        // description still prints its line of values.
        item.insert(S("DESCRICAO_PECA"), partes.value(0));
        linhas.push_back(item);
        // A description of 100 characters makes one ITEM row and two PECA rows, three counted
        // lines in all.
        for (qsizetype p = 1; p < partes.size(); ++p) linhas.push_back({{S("PECA"), partes[p]}});
    }
    for (const QString& p : pecas(zelta::TextoEmUmaLinha(nota.valor(S("OBSERVACOES_CORPO")).toString()), 150))
        linhas.push_back({{S("CORPO"), p}});
    for (const QVariantHash& o : LinhasDaNota(SqlQ4(tag), S("sequencial_nota"), seq))
        for (const QString& p : pecas(zelta::TextoEmUmaLinha(o.value(S("OBSERVACAO")).toString()), 145))
            linhas.push_back({{S("Q4"), p}});
    // TIPO_FRETE is "1" when the invoice holds 'C', as SqlQ1 translates it. A freight of zero adds
    // no line.
    if (f.colunaFrete > 0 && nota.valor(S("TIPO_FRETE")).toString() == QLatin1String("1") &&
        db::values::toDecimal(nota.valor(S("FRETE"))) > 0)
        linhas.push_back({{S("FRETE"), TextoFreteCif(nota.valor(S("FRETE")))}});
    return linhas;
}

// The producer line: by company (none for 15 or without SIF) or always.
QString produtor(const NotaAvulsaCorrente& nota, const FormularioContinuo& f) {
    const int empresa = nota.empresa();
    const QString sif = nota.valor(S("SIF")).toString();
    const QString razao = nota.valor(S("RAZAO_SOCIAL_EMPRESA")).toString();
    // Tested before the company and SIF checks, so these members print the line even for company
    // 15 or with an empty SIF.
    if (f.produtorSempre) return QStringLiteral("MERCADORIA PRODUZIDA POR ") + razao + QStringLiteral(" SIF ") + sif;
    if (empresa == 15 || sif.isEmpty()) return {};
    // The fixed name needs both the member's flag and company 9; other cases go through
    // NomeProdutor, which has its own exceptions.
    const QString nome = f.produtorEmpresa9 && empresa == 9 ? QStringLiteral("DORUNA. IND. COM. ALIM. LTDA.")
                                                            : NomeProdutor(empresa, razao);
    return QStringLiteral("MERCADORIA PRODUZIDA POR ") + nome + QStringLiteral(" SIF ") + sif;
}

void imprimeNota(const FormularioContinuo& f, const DescricaoLayout& descricao, const QString& tag,
                 NotaAvulsaCorrente& nota) {
    const QVariant seq = nota.sequencial();
    DadosLayout dados = DadosNotaAvulsa(nota);
    // Replaces the plain field source set by DadosNotaAvulsa, so the composed columns are answered
    // here first and the rest falls through to the invoice, which throws on a column it does not
    // know.
    dados.campos.insert(kFonteNota, [&nota, &f](const QString& col) -> QVariant {
        // The cut at 60 includes the 9 characters of "Cliente: ", which leaves 51 for the name.
        if (col == QLatin1String("CLIENTE_CANHOTO"))
            return (QStringLiteral("Cliente: ") + nota.valor(S("NOME_CLIENTE")).toString()).left(60);
        if (col == QLatin1String("VALOR_CANHOTO"))
            return QStringLiteral("Valor Total: ") + Picture(S("###,###,##0.00"), nota.valor(S("VALOR_TOTAL")));
        if (col == QLatin1String("PRODUTOR")) return produtor(nota, f);
        return nota.valor(col);
    });
    dados.linhas.insert(S("extenso"), [&nota] {
        LinhasLayout linhas;
        for (const QString& p : ValorPorExtenso(db::values::toDecimal(nota.valor(S("VALOR_TOTAL"))), 80))
            linhas.push_back({{S("TEXTO"), p}});
        return linhas;
    });
    // The parameter name given to LinhasDaNota must match the placeholder in the query, and the
    // queries do not all use the same one.
    dados.linhas.insert(S("titulos"), [tag, seq] { return LinhasDaNota(SqlQ2(tag), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(S("corpo"), [&nota, &f, tag, seq] { return linhasCorpo(nota, f, tag, seq); });
    dados.linhas.insert(S("resumo"), [tag, seq] { return LinhasDaNota(SqlQ5(tag), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    dados.linhas.insert(S("ncm"), [tag, seq] { return LinhasDaNota(SqlQ6(tag), S("SEQ_NOTA"), seq); });
    ImprimeDescricao(nota.impressora, descricao, dados);
}

} // namespace

// `impressora` must not be null. A member name missing from the table throws here, before a job is
// opened.
void ImprimeNotaAvulsaContinua(const FormularioContinuo& f, print::RDprint* impressora) {
    const MembroNotaAvulsa& membro = MembroNotaAvulsaPorNome(f.membro);
    const QString tag = QString::fromLatin1(membro.tag);
    // Built once and shared by all invoices of the run. It stays in scope until ExecutaNotaAvulsa
    // returns, which keeps the spans inside it valid.
    const DescricaoContinua descricao(f);
    ExecutaNotaAvulsa(membro, VariacaoQ1{tag}, *impressora,
                      [&](NotaAvulsaCorrente& nota) { imprimeNota(f, descricao.d, tag, nota); });
}

} // namespace zelta::layouts
