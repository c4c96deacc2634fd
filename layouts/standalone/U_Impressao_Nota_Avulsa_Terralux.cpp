// The Terralux firm's stand-alone form on the frame's run and carry step.
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Terralux.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/ItensAgricolas.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/standalone/FormularioAgricola.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Values.h"

#include <memory>
#include <optional>

namespace zelta::layouts {

namespace {

// Prints one stand-alone invoice from constant tables of rows, columns and field names. The entry
// point at the end gives imprimeNota to the shared invoice runner, and imprimeNota pairs the
// description built by descricao with the values of the current note. A field reader, a condition
// and a page hook, looked up by name, link the tables to those values. The reader and the hook
// share one small page record, so the hook must run before the header is printed.
inline QString S(const char* t) { return QString::fromLatin1(t); }
// The tables below copy this mask while they are initialised, and constants in one source file are
// initialised from top to bottom, so it has to stay above them.
const Passo Dinheiro = mascara("###,###,##0.00");
// Joins adjacent literals, so the argument must itself be a string literal. The quotes become part
// of the text: AST("**") yields four characters, marking a constant where the other tables give a
// field name.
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

// Shares its boxes with kAnulados, so a box moved here has to be moved there as well. The two ISS
// names are not read from the note: the field reader in imprimeNota answers them from sqlIss.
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

// An item's values after its description, row relative.
const Posicao kItem[] = {
    {0, 57, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 69, S("VALOR_UNITARIO"), {mascara("###,##0.0000"), padLeft(8)}, {}, {}, true},
    {0, 81, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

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

// The column names must equal the form's field names without their _ISS ending, because the field
// reader cuts that ending off to find the value.
QString sqlIss() {
    return S(
        "SELECT ts.base_calculo,\nts.imposto_debitado\n FROM zelta_fis.tributacao_saida ts\n"
        "WHERE ts.sequencial_nota_saida = :sequencial_nota_saida\n  AND ts.codigo_tipo_imposto = 11");
}

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The registration and the time of day are read again for every page's header.
const QString kLeCabecalho = S("leCabecalho");

// Nineteen lines starting at row 18 reach row 36, which leaves the body text at row 38 free. A
// change to the capacity or the first row has to keep that gap.
const FormaAgricola kForma{.capacidade = 19,
                           .reinicio = 18,
                           .colunaEntrada = 28,
                           .linhaInicial = 18,
                           .item = kItem,
                           .pecas = {40, 14, 5, true},
                           .fonte = kFonteNota,
                           .anulados = kAnulados,
                           .cabecalho = kCabecalho,
                           .novaPagina = kLeCabecalho,
                           .linhaCorpo = 38,
                           .colunaCorpo = 5,
                           .corpoSemAcentos = true,
                           .linhaAdicionais = 52,
                           .colunaAdicionais = 2,
                           .adicionaisInteirosAte = 41,
                           .adicionaisSemAcentos = true};
// The description keeps a pointer to this object, so it lives at namespace scope and outlasts the
// static description in imprimeNota.
const ItensAgricolas kItens = ItensDaForma(kForma);

// Header rows 8 to 15, the carried items from row 18, the body observation
// from row 38, the ISS, totals, carrier and volumes, and the additional
// observations from row 52 unless a lot-controlled product carries an
// observation.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    // Blocks run in this order. The hook comes first so that the first header already has its
    // registration and time; later pages get theirs through novaPagina in kForma. The last two
    // blocks depend on the condition name registered in imprimeNota.
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::Gancho, .gancho = kLeCabecalho},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        {.tipo = B::Agricolas, .agricolas = &kItens},
        BlocoCorpoAgricola(kForma),
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kRodape},
        BlocoAdicionaisInteiros(kForma, S("!loteValidade")),
        BlocoAdicionaisEmPecas(kForma, S("!loteValidade")),
    };
    return d;
}

void imprimeNota(NotaAvulsaCorrente& nota) {
    // Built and checked once, on the first note printed, then reused for later notes. Nothing that
    // belongs to a single note's values may therefore go into it; those go into dados.
    static const DescricaoLayout kDescricao =
        Verificada(QStringLiteral("U_Impressao_Nota_Avulsa_Terralux"),
                   ComColunasDaNota(descricao(), nota,
                                    {"DOCUMENTO_TERRALUX", "HORA_ESTACAO", "INSCRICAO_FORMATADA", "BASE_CALCULO_ISS",
                                     "IMPOSTO_DEBITADO_ISS", "NUMERO_CONTINUA", "NATUREZA_CONTINUA"}));
    const QVariant seq = nota.sequencial();
    const LinhasLayout itens = LinhasDaNota(sqlItens(), S("SEQ_NOTA"), seq);
    bool loteValidade = false;
    // Both conditions must hold on the same item. An observation on a product marked "N", plus a
    // product marked "S" without one, leaves the flag false and the additional observations are
    // printed.
    for (const QVariantHash& i : itens)
        if (!i.value(S("OBSERVACAO")).isNull() && Texto(i.value(S("UTILIZA_LOTE_VALIDADE"))) == QLatin1String("S"))
            loteValidade = true;
    struct Pagina {
        QString inscricao, hora;
        // Empty optional means not read yet, while an empty list inside it means the note has no
        // ISS row; without that difference the query would run again for the second box.
        std::optional<LinhasLayout> iss;
    };
    auto pagina = std::make_shared<Pagina>();
    const QString documento = DocumentoAgricola(nota);
    DadosLayout dados = DadosNotaAvulsa(nota);
    // The note is captured by reference, so dados must not outlive this call. Names computed here
    // are tested first and the rest fall through to the note's own columns.
    dados.campos.insert(kFonteNota, [&nota, pagina, documento, seq](const QString& c) -> QVariant {
        if (c == QLatin1String("DOCUMENTO_TERRALUX")) return documento;
        if (c == QLatin1String("HORA_ESTACAO")) return pagina->hora;
        if (c == QLatin1String("INSCRICAO_FORMATADA")) return pagina->inscricao;
        if (c == QLatin1String("BASE_CALCULO_ISS") || c == QLatin1String("IMPOSTO_DEBITADO_ISS")) {
            // Read once, when the boxes print.
            if (!pagina->iss) pagina->iss = LinhasDaNota(sqlIss(), S("sequencial_nota_saida"), seq);
            if (pagina->iss->empty()) return 0;
            // Dropping the last four characters turns BASE_CALCULO_ISS into BASE_CALCULO, the
            // column sqlIss selects. The first row alone is used.
            return pagina->iss->front().value(c.left(c.size() - 4));
        }
        return nota.valor(c);
    });
    dados.condicoes.insert(S("loteValidade"), [loteValidade] { return loteValidade; });
    dados.ganchos.insert(kLeCabecalho, [&nota, pagina](CorridaLayout&) {
        pagina->inscricao = InscricaoAgricola(nota);
        pagina->hora = HoraEstacao().time().toString(S("hh:mm:ss"));
    });
    // Adds the item and observation sources to dados, so it has to come before the print call.
    FontesFormaAgricola(dados, nota, kForma, itens);
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

} // namespace

// The first argument is ignored, but the printer is dereferenced and must not be null. The q1
// options are set before the run because the runner receives them together with the imprimeNota
// callback.
void ImprimeNotaAvulsaTerralux(QObject*, print::RDprint* impressora) {
    VariacaoQ1 q1;
    q1.nomeSemCodigo = true;
    q1.entidadeOpcional = true;
    q1.propriedadeAgricola = true;
    q1.enderecoPropriedade = VariacaoQ1::EnderecoPropriedade::SemNumero;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Terralux"), q1, *impressora, imprimeNota);
}

} // namespace zelta::layouts
