// The Agrelon firm's stand-alone form on the frame's run and carry step.
#include "layouts/standalone/U_ImpressaoNotaAvulsaAgrelon.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/ItensAgricolas.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/standalone/FormularioAgricola.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaOvisto.h"
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Terralux.h"
#include "platform/db/Values.h"

#include <memory>

namespace zelta::layouts {

namespace {

// Reads its literal as Latin-1, so accented text has to use QStringLiteral instead, as the
// declaration's text does.
inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
// Goes into the invoice query, the registration lookup and the form; sqlItens spells the same tag
// out itself, so a change must be made in both places.
const QString kTag = S("/*PRG #6418*/");
// Wraps a string literal in quotes, which makes a map entry a constant text instead of a column
// name.
#define AST(n) S("\"" n "\"")

// Rows 2 to 14 ("continua": a continued page).
const Posicao kCabecalho[] = {
    {2, 63, S("\"XX\"")},
    {2, 86, S("NUMERO"), {mascara("000000")}, {}, S("continua")},
    {7, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}, {}, S("!continua")},
    {7, 1, S("NATUREZA_CONTINUA"), {primeiros(25)}, {}, S("continua")},
    {7, 33, S("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, S("NOME_CLIENTE")},
    {10, 63, S("DOCUMENTO_AGRICOLA")},
    {10, 86, S("DATA_EMISSAO")},
    {12, 2, S("ENDERECO_CLIENTE")},
    {12, 48, S("BAIRRO_CLIENTE")},
    {12, 73, S("CEP_CLIENTE")},
    {12, 86, S("DATA_SAIDA")},
    {14, 2, S("CIDADE_CLIENTE")},
    {14, 45, S("FONE_CLIENTE")},
    {14, 59, S("UF_CLIENTE")},
    {14, 63, S("INSCRICAO_FORMATADA"), {}, {}, S("!continua")},
};

// Each position here has its counterpart in kAnulados, so a box moved in one table must be moved
// in the other, or a continued page voids the wrong place.
const Posicao kTotais[] = {
    {42, 8, S("BASE_ICMS"), {Dinheiro}},
    {42, 24, S("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 50, S("\"0,00\"")},
    {42, 70, S("\"0,00\"")},
    {42, 82, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 8, S("FRETE"), {Dinheiro}},
    {44, 24, S("\"0,00\"")},
    {44, 50, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {44, 70, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {44, 82, S("VALOR_TOTAL"), {Dinheiro}},
    {47, 4, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 58, S("TIPO_FRETE")},
    {47, 60, S("PLACA_VEICULO")},
    {47, 75, S("CGC_TRANSPORTADORA")},
    {49, 4, S("ENDERECO_TRANSPORTADORA")},
    {49, 48, S("CIDADE_TRANSPORTADORA")},
    {49, 71, S("UF_TRANSPORTADORA")},
    {49, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 10, S("QUANTIDADE_VOLUMES")},
    {51, 20, S("ESPECIE_VOLUMES")},
    {51, 72, S("PESO_BRUTO"), {mascara("###.000")}},
    {51, 85, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

// The boxes of a page that continues, and its number at the foot.
const Posicao kAnulados[] = {
    {42, 8, AST("******")},
    {42, 24, AST("******")},
    {42, 50, AST("******")},
    {42, 70, AST("******")},
    {42, 82, AST("******")},
    {44, 8, AST("******")},
    {44, 24, AST("******")},
    {44, 50, AST("******")},
    {44, 70, AST("******")},
    {44, 82, AST("******")},
    {47, 4, AST("****************")},
    {47, 58, AST("***")},
    {47, 60, AST("********")},
    {47, 75, AST("***")},
    {49, 4, AST("****************")},
    {49, 48, AST("****************")},
    {49, 71, AST("***")},
    {49, 75, AST("*********")},
    {51, 10, AST("***")},
    {51, 20, AST("*****")},
    {51, 72, AST("*******")},
    {51, 85, AST("*******")},
    {63, 5, S("NUMERO_CONTINUA")},
};

#undef AST

// A unit of '0' gives quantity 0 and unit price 0, while VALOR_TOTAL keeps its value. A null unit
// matches neither test: the quantity stays and the unit price becomes 0. The outer joins keep an
// item whose product, material or line is absent, with nulls in those columns.
QString sqlItens() {
    return S(" SELECT /*PRG #6418*/ ") + S(R"(
 NS.CODIGO_PRODUTO, NS.DESCRICAO,
 DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,
 (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
 NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,
 P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE, L.DESCRICAO NOME_LINHA
FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS,
ZELTA_VEN.PRODUTO P,
ZELTA_MAT.V_MATERIAL M,
ZELTA_VEN.LINHA L
WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
AND P.Codigo_Produto(+)      = NS.Codigo_Produto
AND P.Codigo_Material     = M.Codigo_Material (+)
AND P.SEQUENCIAL_LINHA    = L.SEQUENCIAL_LINHA (+)
ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The return site's line when the setting is empty (104 characters, as the
// form's declaration is laid out for).
const QString kLocalDevolucaoPadrao =
    S("CENTRAL DE RECEBIMENTO DE EMBALAGENS VAZIAS - ROD. MS-080 KM 9, CAMPO GRANDE/MS - AGENDAR (67) 3341-7700");

// A further page's header shows the number and the continued nature.
const QString kContinua = S("continua");

// Must stay below the tables, kContinua and kTag: constants of one source file are initialized in
// the order they are defined, and a QString copied too early would be empty. Thirteen single lines
// from row 22 end at row 34, clear of the body text on row 36, so capacidade, linhaInicial and
// linhaCorpo have to change together.
const FormaAgricola kForma{.capacidade = 13,
                           .reinicio = 22,
                           .colunaEntrada = 1,
                           .linhaInicial = 22,
                           .item = ColunasItemAgricola(),
                           .pecas = {36, 7, 7, false},
                           .fonte = kFonteNota,
                           .anulados = kAnulados,
                           .cabecalho = kCabecalho,
                           .novaPagina = kContinua,
                           .linhaCorpo = 36,
                           .colunaCorpo = 7,
                           .corpoSemAcentos = false,
                           .linhaAdicionais = 54,
                           .colunaAdicionais = 1,
                           .adicionaisInteirosAte = 42,
                           .adicionaisSemAcentos = false,
                           .linhaVencimentos = 17,
                           .tag = kTag};
// The description keeps this object's address and lives in a static, so it cannot become a local
// of descricao().
const ItensAgricolas kItens = ItensDaForma(kForma);

// The declaration's pieces, one a row, in condensed print.
const Posicao kDeclaracao[] = {{0, 2, S("TEXTO"), {}, print::comp17, {}, true}};

// Header rows 2 to 14, the titles from row 17, the carried items from row 22,
// the body observation from row 36, totals, carrier and volumes; from row 54
// the lot-control declaration when a lot-controlled product carries an
// observation, the additional observations otherwise.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    // The blocks hold names rather than data: each source and condition named here is looked up in
    // the DadosLayout of the invoice, so a new name also needs its entry in imprimeNota.
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        BlocoVencimentosAgricolas(kForma),
        {.tipo = B::Agricolas, .agricolas = &kItens},
        BlocoCorpoAgricola(kForma),
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
        {.tipo = B::Resumo, .fonte = S("declaracao"), .linha = 53, .mapa = kDeclaracao, .quando = S("declaracao")},
        BlocoAdicionaisInteiros(kForma, S("!declaracao")),
        BlocoAdicionaisEmPecas(kForma, S("!declaracao")),
    };
    return d;
}

void imprimeNota(NotaAvulsaCorrente& nota) {
    // Built and checked once, on the first invoice, then reused. A new computed column needs its
    // name in this list as well as an answer from the field source below.
    static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_ImpressaoNotaAvulsaAgrelon"),
                                                         ComColunasDaNota(descricao(), nota, {"DOCUMENTO_AGRICOLA", "INSCRICAO_FORMATADA", "NUMERO_CONTINUA", "NATUREZA_CONTINUA"}));
    // Read once, for both the declaration test and the printed rows.
    const LinhasLayout itens = LinhasDaNota(sqlItens(), S("SEQ_NOTA"), nota.sequencial());
    // One item must meet both conditions: an observation on one product and the lot flag "S" on
    // another do not bring the declaration.
    bool declaracao = false;
    for (const QVariantHash& i : itens)
        if (!i.value(S("OBSERVACAO")).isNull() && Texto(i.value(S("UTILIZA_LOTE_VALIDADE"))) == QLatin1String("S"))
            declaracao = true;
    // The condition and the hook need the same flag, hence the shared pointer. It starts false for
    // every invoice, so the first page prints the full nature and the state registration; once the
    // hook sets it, headers show the number and NATUREZA_CONTINUA instead, and it is not reset
    // within the invoice.
    auto continua = std::make_shared<bool>(false);
    const QString documento = DocumentoAgricola(nota);
    const QString inscricao = InscricaoAgricola(nota, kTag);
    DadosLayout dados = DadosNotaAvulsa(nota);
    // Takes the place of any source already under this name, so it must end in nota.valor for the
    // plain columns. The invoice is held by reference, which is enough because printing ends
    // before this function returns.
    dados.campos.insert(kFonteNota, [&nota, documento, inscricao](const QString& c) -> QVariant {
        if (c == QLatin1String("DOCUMENTO_AGRICOLA")) return documento;
        if (c == QLatin1String("INSCRICAO_FORMATADA")) return inscricao;
        // This continua is the value found for the column, not the page flag of the same name.
        if (const auto continua = CampoContinuaAgricola(nota, c)) return *continua;
        return nota.valor(c);
    });
    dados.condicoes.insert(kContinua, [continua] { return *continua; });
    dados.condicoes.insert(S("declaracao"), [declaracao] { return declaracao; });
    dados.ganchos.insert(kContinua, [continua](CorridaLayout&) { *continua = true; });
    // The setting is read only when the block asks for its lines, so invoices without the
    // declaration skip it.
    dados.linhas.insert(S("declaracao"), [] {
        LinhasLayout linhas;
        for (const QString& l : DeclaracaoLoteValidade()) linhas.push_back({{S("TEXTO"), l}});
        return linhas;
    });
    FontesFormaAgricola(dados, nota, kForma, itens);
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

// Companies 3 and 7 have their own forms; the others stay with this one.
const RepasseNotaAvulsa kRepasses[] = {{3, ImprimeNotaAvulsaOvisto}, {7, ImprimeNotaAvulsaTerralux}};

} // namespace

QStringList DeclaracaoLoteValidade() {
    // A setting of blanks alone counts as empty and takes the default site.
    QString local = Texto(LeConfiguracao(S("local_devolucao_embalagem"))).trimmed();
    if (local.isEmpty()) local = kLocalDevolucaoPadrao;
    const QString texto = QStringLiteral(
                              "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) "
                              "para suportar os riscos de carregamento, transporte, descarga e transbordo conf. "
                              "Legislação em vigor.Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO "
                              "DE EMBALAGEM VAZIA:") +
                          local;
    // The form's printer takes each piece after a line feed and a blank, so
    // every piece starts at the first piece's column on the row below.
    QStringList linhas;
    // Six pieces of 60 and one of 40 hold 400 characters. The fixed text takes 270, so with the
    // default site's 104 the total is 374 and the last piece has 14; a site longer than 130 is
    // cut. A short site leaves the last pieces empty, and those are dropped so that no blank rows
    // print.
    for (int k = 0; k < 7; ++k) {
        const QString peca = texto.mid(60 * k, k < 6 ? 60 : 40);
        if (!peca.isEmpty()) linhas << peca;
    }
    return linhas;
}

void ImprimeNotaAvulsaAgrelon(QObject* owner, print::RDprint* impressora) {
    // The result can be ignored: when another form takes the selection, the silent abort leaves
    // this function here, so the code below runs only for the companies not in kRepasses.
    RepassaNotaAvulsa(kRepasses, owner, impressora);
    VariacaoQ1 q1;
    q1.tag = kTag;
    q1.nomeSemCodigo = true;
    q1.entidadeOpcional = true;
    q1.propriedadeAgricola = true;
    q1.enderecoPropriedade = VariacaoQ1::EnderecoPropriedade::NomeEEndereco;
    q1.numeraSoComControleZero = true;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Agrelon"), q1, *impressora, imprimeNota);
}

} // namespace zelta::layouts
