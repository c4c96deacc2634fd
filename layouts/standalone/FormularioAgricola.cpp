/*
 * Builds the shared parts of an agricultural invoice form: column tables, block descriptions and
 * the row sources that feed them. A block holds no data; it names its source by a string key, and
 * FontesFormaAgricola registers a closure under the same key, so the two sides must agree. The
 * closures for observations and titles read the invoice and the form by reference when called, so
 * both must outlive the printing. The additional observations have two blocks on the same row, and
 * opposite length tests in their sources let one of them at most receive text.
 */
#include "layouts/DescricaoLayout.h"
#include "layouts/ItensAgricolas.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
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
    // The result has no trailing space, tagged or not, so whatever is appended must begin with
    // one.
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

// The span points at a table with static storage, so it never expires. The table is filled at
// program start, so another file's static initialiser must not read it.
std::span<const Posicao> ColunasItemAgricola() { return kColunasItem; }

QString DocumentoAgricola(const NotaAvulsaCorrente& nota) {
    const QString cgc = Texto(nota.valor(S("CGC_CLIENTE")));
    // The trim lets a padded "J " count as "J". A null person type becomes an empty string and so
    // takes the CPF picture.
    return Texto(nota.valor(S("TIPO_PESSOA"))).trimmed() == QLatin1String("J") ? PictureCnpj(cgc) : PictureCpf(cgc);
}

QString InscricaoAgricola(const NotaAvulsaCorrente& nota, const QString& tag) {
    // Each call is a round trip to the database, because the formatting rule lives in a database
    // function. Null columns are bound as empty strings.
    return Texto(db::Query::scalar(
        select(tag, "Select") +
            S(" zelta.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL "),
        {{S("inscricao"), Texto(nota.valor(S("INSCRICAO_ESTADUAL_CLIENTE")))},
         {S("tipo_pessoa"), Texto(nota.valor(S("TIPO_PESSOA")))},
         {S("uf"), Texto(nota.valor(S("UF_CLIENTE")))}}));
}

QString NumeroContinuaAgricola(double numero) {
    const QString n = core::Decimal::fromDouble(numero).toString(0);
    // 1234567 prints as "234567", while 42 stays "42": a short number is not padded with zeros.
    return n.size() > 6 ? n.right(6) : n;
}

// A std::nullopt tells the caller to look the column up elsewhere, which differs from a value that
// happens to be empty.
std::optional<QVariant> CampoContinuaAgricola(const NotaAvulsaCorrente& nota, const QString& coluna) {
    if (coluna == QLatin1String("NUMERO_CONTINUA")) return NumeroContinuaAgricola(nota.numero);
    // The hyphen is added even when both parts are null, so the result is then a bare "-".
    if (coluna == QLatin1String("NATUREZA_CONTINUA"))
        return Texto(nota.valor(S("CODIGO_NATUREZA_OPERACAO"))) + u'-' +
               Texto(nota.valor(S("DESCRICAO_NATUREZA_OPERACAO")));
    return std::nullopt;
}

namespace {

// The titles' four boxes: two rows of two, each a number, a due date and a value.
const Posicao kTitulo1[] = {
    {0, 2, S("NUMERO_TITULO"), {}, {}, {}, true},
    {0, 17, S("DATA_VENCIMENTO"), {}, {}, {}, true},
    {0, 31, S("VALOR"), {mascara("###,###,##0.00"), padLeft(15)}, {}, {}, true},
};
// Same columns as the first box, one row lower: the boxes fill downwards before moving right.
const Posicao kTitulo2[] = {
    {1, 2, S("NUMERO_TITULO"), {}, {}, {}, true},
    {1, 17, S("DATA_VENCIMENTO"), {}, {}, {}, true},
    {1, 31, S("VALOR"), {mascara("###,###,##0.00"), padLeft(15)}, {}, {}, true},
};
// Back to the first row, in the right half. The left half's value starts at column 31 and is
// padded to 15 characters, so it ends at 45, clear of this box at 50.
const Posicao kTitulo3[] = {
    {0, 50, S("NUMERO_TITULO"), {}, {}, {}, true},
    {0, 65, S("DATA_VENCIMENTO"), {}, {}, {}, true},
    {0, 78, S("VALOR"), {mascara("###,###,##0.00"), padLeft(15)}, {}, {}, true},
};
const Posicao kTitulo4[] = {
    {1, 50, S("NUMERO_TITULO"), {}, {}, {}, true},
    {1, 65, S("DATA_VENCIMENTO"), {}, {}, {}, true},
    {1, 78, S("VALOR"), {mascara("###,###,##0.00"), padLeft(15)}, {}, {}, true},
};

// These keys tie a block's `fonte` to the source registered in FontesFormaAgricola. A key used on
// one side alone would leave the block without its rows.
const QString kCorpoAgricola = S("corpoAgricola");
const QString kAdicionaisInteiros = S("adicionaisInteiros");
const QString kAdicionaisEmPecas = S("adicionaisEmPecas");
const QString kVencimentosAgricolas = S("vencimentosAgricolas");

// The text in one line, without accents when the form prints it so; a row
// holding it as TEXTO when `vale` says it prints.
LinhasLayout linhaDeTexto(const QVariant& texto, bool semAcentos, const std::function<bool(const QString&)>& vale) {
    if (texto.isNull()) return {};
    // The text is folded and stripped of accents before `vale` sees it, so a length test measures
    // what will actually print.
    QString t = TextoEmUmaLinha(texto.toString());
    if (semAcentos) t = RemoveAcentos(t);
    if (!vale(t)) return {};
    return {{{S("TEXTO"), t}}};
}

} // namespace

// Hands over the member's measures and names kItensAgricolas as the row source, the key under
// which FontesFormaAgricola registers the items. The spans in `f` do not own their tables, which
// must stay alive as long as the result is used.
ItensAgricolas ItensDaForma(const FormaAgricola& f) {
    return {.capacidade = f.capacidade,
            .reinicio = f.reinicio,
            .colunaEntrada = f.colunaEntrada,
            .linhaInicial = f.linhaInicial,
            .item = f.item,
            .pecas = f.pecas,
            .fonte = f.fonte,
            .anulados = f.anulados,
            .cabecalho = f.cabecalho,
            .novaPagina = f.novaPagina,
            .fonteItens = kItensAgricolas};
}

BlocoLayout BlocoCorpoAgricola(const FormaAgricola& f) {
    // Four pieces of 90 give room for 360 characters, on rows starting at `linhaCorpo`.
    return {.tipo = BlocoLayout::Partes,
            .fonte = kCorpoAgricola,
            .campo = S("TEXTO"),
            .linha = f.linhaCorpo,
            .partes = std::vector<ParteObservacao>(4, ParteObservacao{90, f.colunaCorpo})};
}

BlocoLayout BlocoAdicionaisInteiros(const FormaAgricola& f, const QString& quando) {
    // The single piece is exactly as wide as the limit its source tests, so a text that passes the
    // test fits whole.
    return {.tipo = BlocoLayout::Partes,
            .fonte = kAdicionaisInteiros,
            .campo = S("TEXTO"),
            .linha = f.linhaAdicionais,
            .partes = {{f.adicionaisInteirosAte, f.colunaAdicionais}},
            .quando = quando};
}

BlocoLayout BlocoAdicionaisEmPecas(const FormaAgricola& f, const QString& quando) {
    return {.tipo = BlocoLayout::Partes,
            .fonte = kAdicionaisEmPecas,
            .campo = S("TEXTO"),
            .linha = f.linhaAdicionais,
            .partes = std::vector<ParteObservacao>(4, ParteObservacao{42, f.colunaAdicionais, print::comp12}),
            .quando = quando};
}

BlocoLayout BlocoVencimentosAgricolas(const FormaAgricola& f) {
    // The slots are listed in the order the titles arrive, so the query's sort decides which title
    // lands in which box.
    return {.tipo = BlocoLayout::Vagas,
            .fonte = kVencimentosAgricolas,
            .linha = f.linhaVencimentos,
            .vagas = {kTitulo1, kTitulo2, kTitulo3, kTitulo4}};
}

void FontesFormaAgricola(DadosLayout& dados, const NotaAvulsaCorrente& nota, const FormaAgricola& forma,
                         LinhasLayout itens) {
    // The rows are moved into the closure, and each call returns a copy, so the source can be read
    // more than once.
    dados.linhas.insert(kItensAgricolas, [itens = std::move(itens)] { return itens; });
    dados.linhas.insert(kCorpoAgricola, [&nota, &forma] {
        return linhaDeTexto(nota.valor(S("OBSERVACOES_CORPO")), forma.corpoSemAcentos,
                            [](const QString&) { return true; });
    });
    // The limit itself counts as whole: with `adicionaisInteirosAte` at 80, a text of 80
    // characters comes from here and one of 81 from kAdicionaisEmPecas. Changing one comparison
    // without the other would print both blocks or neither.
    dados.linhas.insert(kAdicionaisInteiros, [&nota, &forma] {
        return linhaDeTexto(nota.valor(S("OBSERVACOES_ADICIONAIS")), forma.adicionaisSemAcentos,
                            [&forma](const QString& t) { return t.size() <= forma.adicionaisInteirosAte; });
    });
    dados.linhas.insert(kAdicionaisEmPecas, [&nota, &forma] {
        return linhaDeTexto(nota.valor(S("OBSERVACOES_ADICIONAIS")), forma.adicionaisSemAcentos,
                            [&forma](const QString& t) { return t.size() > forma.adicionaisInteirosAte; });
    });
    // The query runs when the block asks for its rows. NUMERO_TITULO breaks ties between equal due
    // dates, so a reprint puts the titles in the same boxes.
    dados.linhas.insert(kVencimentosAgricolas, [&nota, &forma] {
        const QString sql = S(" ") + select(forma.tag) +
                            S(" T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  T.VALOR\n"
                              " FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER T \n"
                              " WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER \n"
                              " AND   R.SEQUENCIAL_NOTA_SAIDA      = :SEQUENCIAL_NOTA_SAIDA \n"
                              " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO  ");
        return LinhasDaNota(sql, S("SEQUENCIAL_NOTA_SAIDA"), nota.sequencial());
    });
}

} // namespace zelta::layouts
