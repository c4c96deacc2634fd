// The Ombrel firm's stand-alone form on the frame's run and carry step.
#include "layouts/standalone/U_ImpressaoNotaAvulsaOmbrel.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/ItensTransportados.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <memory>
#include <optional>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;
// Decodes byte by byte as Latin-1, so the literals given to it stay plain ASCII; an accented
// letter saved as UTF-8 would come out as two characters.
inline QString S(const char* t) { return QString::fromLatin1(t); }
// Stands ahead of the tables because namespace-scope objects in one source file are initialised
// from top to bottom, and the tables below copy this step while they are being built.
const Passo Dinheiro = mascara("###,###,##0.00");
// An SQL comment placed right after SELECT in the items, parameters and breakdown queries, and
// also handed to the shared run as its tag. Company 6's base query goes without it.
const QString kTag = S("/*PRG# 4453*/");
// Wraps a literal in double quotes, the form in which these tables give a fixed text where a
// column name would otherwise stand. It works by joining adjacent literals, so the argument has to
// be a string literal, not a variable.
#define AST(n) S("\"" n "\"")

// Rows 7 to 21, on every page.
const Posicao kCabecalho[] = {
    {7, 148, S("NUMERO"), {mascara("000000")}, expandido},
    {8, 105, S("\"XX\""), {}, {}, S("xx")},
    {14, 5, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {14, 48, S("CODIGO_NATUREZA_OPERACAO")},
    {17, 5, S("NOME_CLIENTE")},
    {17, 115, S("DOCUMENTO")},
    {17, 150, S("DATA_EMISSAO")},
    {19, 5, S("ENDERECO_CLIENTE")},
    {19, 85, S("BAIRRO_CLIENTE")},
    {19, 128, S("CEP_CLIENTE")},
    {19, 150, S("DATA_SAIDA")},
    {21, 5, S("CIDADE_CLIENTE")},
    {21, 70, S("FONE_CLIENTE")},
    {21, 98, S("UF_CLIENTE")},
    {21, 120, S("INSCRICAO_OMBREL")},
};

// An item's first row, without ("!ipi") or with ("ipi") the IPI columns.
const Posicao kItem[] = {
    {0, 5, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 77, S("PESO"), {mascara("#,###,###.000"), padLeft(12)}, {}, S("!ipi"), true},
    {0, 92, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, S("!ipi"), true},
    {0, 97, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, S("!ipi"), true},
    {0, 105, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("!ipi"), true},
    {0, 121, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, S("!ipi"), true},
    {0, 147, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, S("!ipi"), true},
    {0, 159, S("ICMS"), {mascara("##0.00")}, {}, S("!ipi"), true},
    {0, 70, S("PESO"), {mascara("#,###,###.000"), padLeft(12)}, {}, S("ipi"), true},
    {0, 86, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, S("ipi"), true},
    {0, 92, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, S("ipi"), true},
    {0, 95, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("ipi"), true},
    {0, 103, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, S("ipi"), true},
    {0, 127, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, S("ipi"), true},
    {0, 142, S("ICMS"), {mascara("##0.00")}, {}, S("ipi"), true},
    {0, 148, S("IPI"), {mascara("##0.00")}, {}, S("ipi"), true},
    {0, 154, S("IPI_VALOR"), {mascara("##0.00"), alinhaDireita(8)}, {}, S("ipi"), true},
};

// The boxes of a page that continues, and its number.
const Posicao kAnulados[] = {
    {45, 26, AST("******")},
    {45, 60, AST("******")},
    {45, 90, AST("******")},
    {45, 120, AST("******")},
    {45, 148, AST("******")},
    {47, 26, AST("******")},
    {47, 60, AST("******")},
    {47, 90, AST("******")},
    {47, 120, AST("******")},
    {47, 148, AST("******")},
    {50, 9, AST("****************")},
    {50, 94, AST("**")},
    {50, 103, AST("********")},
    {50, 138, AST("********")},
    {52, 9, AST("****************")},
    {52, 79, AST("****************")},
    {52, 122, AST("***")},
    {52, 138, AST("*********")},
    {54, 20, AST("***")},
    {54, 34, AST("*****")},
    {54, 130, AST("*******")},
    {54, 152, AST("*******")},
    {68, 107, S("NUMERO"), {mascara("000000")}, expandido},
};

// Total boxes ("ipi": the substitution tax and IPI boxes four columns left),
// carrier and volumes.
const Posicao kTotais[] = {
    {45, 26, S("BASE_ICMS_CAIXA"), {Dinheiro}},
    {45, 60, S("IMPOSTO_ICMS_CAIXA"), {Dinheiro}},
    {45, 85, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {45, 120, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}, {}, S("!ipi")},
    {45, 116, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}, {}, S("ipi")},
    {45, 148, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {47, 26, S("FRETE"), {Dinheiro}},
    {47, 60, S("\"0,00\"")},
    {47, 85, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {47, 120, S("VALOR_TOTAL_IPI"), {Dinheiro}, {}, S("!ipi")},
    {47, 116, S("VALOR_TOTAL_IPI"), {Dinheiro}, {}, S("ipi")},
    {47, 148, S("VALOR_TOTAL"), {Dinheiro}},
    {50, 9, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {50, 94, S("TIPO_FRETE")},
    {50, 103, S("PLACA_VEICULO"), {}, comp12},
    {50, 138, S("CGC_TRANSPORTADORA")},
    {52, 9, S("ENDERECO_TRANSPORTADORA")},
    {52, 79, S("CIDADE_TRANSPORTADORA")},
    {52, 122, S("UF_TRANSPORTADORA")},
    {52, 138, S("INSCRICAO_ESTADUAL_TRANSP")},
    {54, 20, S("QUANTIDADE_VOLUMES")},
    {54, 34, S("ESPECIE_VOLUMES")},
    {54, 130, S("PESO_BRUTO"), {mascara("###.000")}},
    {54, 152, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

// One row of the ICMS breakdown.
const Posicao kResumo[] = {
    {0, 10, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 19, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 32, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 57, S("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 74, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

// The freight box instead of the breakdown: the service's value, its base
// at the company's percentage and the tax retained at the invoice's rate.
const Posicao kFrete[] = {
    {57, 10, S("\"SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)\"")},
    {58,
     10,
     S("FRETE_PRESTACAO"),
     {mascara("#,###,##0.00"), alinhaDireita(12), prefixo("VALOR DA PRESTACAO R$        ")}},
    {59, 10, S("FRETE_BASE"), {mascara("#,###,##0.00"), alinhaDireita(12), prefixo("BASE DE CALCULO    R$        ")}},
    {60, 10, S("FRETE_RETIDO"), {mascara("#,###,##0.00"), alinhaDireita(12), prefixo("ICMS A SER RETIDO  R$        ")}},
    {61, 10, S("RESPONSAVEL_FRETE"), {prefixo("RESPONSAVEL PELO ICMS - ")}},
};

// The stub, from the line after the additional observations: company 6's
// ICMS base when it has one, the request to return the stub, the number.
const Posicao kCanhoto[] = {
    {0, 10, S("BASE_EMPRESA6"), {}, {}, S("base6"), true},
    {0, 10, AST("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."), {}, {}, S("!base6"), true},
    {1, 10, AST("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."), {}, {}, S("base6"), true},
    {68, 107, S("NUMERO"), {mascara("000000")}, expandido},
    {69, 115, S("PEDIDO"), {}, {}, S("empresa60")},
};

#undef AST

// Reads the invoice's items in their entry order. A line whose unit is '0' gets zero quantity and
// unit value but keeps its total: 3 at 10.00 with total 30.00 comes back as 0, 0 and 30.00. The
// column names must stay as kItem and kItens spell them, aliases included.
QString sqlItens() {
    return S("SELECT ") + kTag + S(R"( TO_CHAR(CODIGO_PRODUTO, '9999999') CODIGO_PRODUTO, DESCRICAO,
       DECODE(CODIGO_UNIDADE_MEDIDA,'0',0,QUANTIDADE) QUANTIDADE, PESO,
       DECODE(CODIGO_UNIDADE_MEDIDA,'0',0,VALOR_UNITARIO) VALOR_UNITARIO,
       VALOR_TOTAL, INSS, IRRF, IPI, ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA, IPI_VALOR
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
 ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

// Reads the company's switches for the form. The caller uses the first row alone, and every column
// named here is looked up by the same name in imprimeNota.
QString sqlParametros() {
    return S("SELECT ") + kTag + S(R"( IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA
  FROM ZELTA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :empresa)");
}

// Supplies the rows of kResumo. TRUNC drops the decimals of the operation code, so 5.102 becomes
// 5, and DISTINCT works after that: rows whose codes differ only in the decimals merge when base,
// rate, tax and the 20-character observation are equal too. No order is requested, so the database
// decides the sequence of the rows.
QString sqlResumo() {
    return S("SELECT ") + kTag + S(R"( DISTINCT TRUNC(CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO, BASE_CALCULO,
       ALIQUOTA, IMPOSTO_DEBITADO, SUBSTR(OBSERVACOES,1,20) OBSERVACAO
  FROM ZELTA_FIS.TRIBUTACAO_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND CODIGO_TIPO_IMPOSTO = 1
   AND CODIGO_TIPO_TRIBUTACAO = 1)");
}

// Company 6's ICMS base, a row only when ICMS was debited.
QString sqlBaseEmpresa6() {
    // SUM without GROUP BY returns one row even when nothing matches, with null sums. The outer
    // WHERE removes that row, since null > 0 is not true, and removes a zero tax as well. An empty
    // result therefore means another company or no ICMS debited, and the "base6" condition relies
    // on that.
    return S(R"(SELECT * FROM (
SELECT SUM(t.base_calculo) base_calculo, SUM(t.imposto_debitado) imposto_debitado
  FROM zelta_fis.tributacao_saida t, zelta_mat.nota_saida n
 WHERE t.sequencial_nota_saida = n.sequencial_nota_saida
   AND t.codigo_tipo_imposto   = 1
   AND n.sequencial_nota_saida = :sequencial_nota_saida
   AND n.codigo_empresa        = 6
)WHERE imposto_debitado > 0)");
}

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// Goes through the decimal conversion, as numeric columns may arrive in different variant types.
// The flags below test for exactly 1 or 3, so any other number counts as switched off.
int Inteiro(const QVariant& v) { return db::values::toDecimal(v).toInt64(); }

// Description pieces of 53 characters from column 15 end on column 67, just short of the weight,
// which starts at column 70 in the layout with IPI. Widening them or moving the weight left would
// make the two overlap. The layout block keeps a pointer to this object, so it must live as long
// as the static description in imprimeNota.
const ItensTransportados kItens{.capacidade = 14,
                                .reinicio = 26,
                                .linhaInicial = 28,
                                .item = kItem,
                                .colunaValor = S("VALOR_TOTAL"),
                                .colunaDescricao = S("DESCRICAO"),
                                .larguraDescricao = 53,
                                .pecasDescricao = 4,
                                .colunaPecas = 15,
                                .fonte = kFonteNota,
                                .anulados = kAnulados,
                                .cabecalho = kCabecalho,
                                .fonteItens = S("itens")};

// The header, the carried items, the body observation in up to two pieces
// from row 41, totals, the ICMS breakdown or the freight box from row 57,
// the additional observations in pieces of 80 from row 61 and the stub after
// them (from row 62 without them).
DescricaoLayout descricao() {
    using B = BlocoLayout;
    // The blocks follow the form downwards, and their order matters at the end: the stub's first
    // rows are relative to the line the preceding block leaves, so the additional observations and
    // the jump to row 62 must stay directly before it. "!frete" and "frete" exclude each other,
    // which lets the breakdown and the freight box share the rows from 57. In the body
    // observation, 165 - 8 gives 157 characters, which from column 9 end exactly on column 165.
    DescricaoLayout d;
    d.blocos = {
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
        {.tipo = B::Transportados, .transportados = &kItens},
        {.tipo = B::Partes,
         .fonte = S("corpo"),
         .campo = S("OBSERVACOES_CORPO"),
         .linha = 41,
         // Characters 151 to 450 on row 42, as far as the form's column 165 reaches.
         .partes = {{150, 9}, {165 - 8, 9}}},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
        {.tipo = B::Resumo,
         .fonte = S("resumo"),
         .linha = 57,
         .coluna = 10,
         .texto = S("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"),
         .mapa = kResumo,
         .quando = S("!frete"),
         .sempre = true},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kFrete, .quando = S("frete")},
        {.tipo = B::Partes,
         .fonte = kFonteAdicionais,
         .campo = S("OBSERVACOES_ADICIONAIS"),
         .linha = 61,
         .partes = {{80, 1}, {80, 1}, {80, 1}, {80, 1}}},
        {.tipo = B::Linha, .linha = 62, .quando = S("semAdicionais")},
        {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCanhoto},
    };
    return d;
}

void imprimeNota(NotaAvulsaCorrente& nota) {
    // Built once, on the first invoice, and reused for the later ones, so nothing that varies by
    // invoice may be fixed in it; such values go through dados instead. The nine names listed are
    // the columns that the field lambda below computes itself. A new computed column belongs in
    // both places.
    static const DescricaoLayout kDescricao = Verificada(QStringLiteral("U_ImpressaoNotaAvulsaOmbrel"),
                                                         ComColunasDaNota(descricao(), nota, {"BASE_ICMS_CAIXA", "IMPOSTO_ICMS_CAIXA", "INSCRICAO_OMBREL", "FRETE_PRESTACAO", "FRETE_BASE", "FRETE_RETIDO", "RESPONSAVEL_FRETE", "BASE_EMPRESA6", "PEDIDO"}));
    // The firm checks every form on screen; the preview is read when the job ends.
    nota.impressora.OpcoesPreview.Preview = true;
    // The sequence and the company are taken out as plain values so that the lambdas below can
    // hold their own copies.
    const QVariant seq = nota.sequencial();
    const int empresa = nota.empresa();
    // Stays empty when the company has no row; looking up a missing key then yields an invalid
    // variant rather than an error.
    QVariantHash parametros;
    {
        // The inner braces end the query's life before printing starts, and only the copied row in
        // parametros goes on.
        db::Query q(S("Data_Base"));
        q.sql().setText(sqlParametros());
        q.paramByName(S("empresa")).setValue(empresa);
        q.open();
        // No row of parameters: no "XX", no IPI columns, the breakdown.
        if (!q.eof()) parametros = LinhaDoConjunto(q);
    }
    const int tipo = Inteiro(parametros.value(S("IMPRIME_TIPO_NOTA")));
    // Types 1 and 3 both print the "XX" mark of the header; the other types leave it out.
    const bool xx = tipo == 1 || tipo == 3;
    // Chooses between the two sets of item columns and between the two positions of the
    // substitution tax and IPI boxes. Both sets are in the tables, and the "ipi" and "!ipi"
    // conditions let one of them through.
    const bool ipi = Inteiro(parametros.value(S("IMPRIME_IPI_NOTA"))) == 1;
    const core::Decimal percentual = db::values::toDecimal(parametros.value(S("PERCENTUAL_BASE")));
    // Both settings are needed: with the freight switch at 1 but a percentage of 0, the ICMS
    // breakdown is printed, because the freight base would come to nothing.
    const bool frete = percentual > 0 && Inteiro(parametros.value(S("IMPRIME_FRETE_NOTA"))) == 1;
    // ICMS boxes hold "0,00" when the invoice carries a substitution base,
    // but not for a company of the "SOAP" branch.
    const bool zeraIcms = db::values::toDecimal(nota.valor(S("BASE_ICMS_SUBSTITUICAO"))) > 0 &&
                          RamoAtividadeEmpresa(empresa) != QLatin1String("SOAP");
    // "ISENTO" replaces the state registration only for person type "F" without a rural property.
    // With a property the customer's own registration is printed, and a null person type becomes
    // an empty text, which also leads to the registration.
    const bool isento =
        Texto(nota.valor(S("TIPO_PESSOA"))) == QLatin1String("F") && nota.valor(S("ID_PROPRIEDADE_RURAL")).isNull();
    // Company 6's base is read when the stub prints, after the breakdown.
    auto base6 = std::make_shared<std::optional<LinhasLayout>>();
    // The condition and the field each hold a copy of this lambda, but the copies share one result
    // through the shared pointer. Whichever is called first runs the query and the other reuses
    // its rows, so the test and the printed value cannot disagree.
    const auto leBase6 = [base6, seq]() -> const LinhasLayout& {
        // The optional separates "not read yet" from "read and empty". An empty result is
        // remembered too, and the query runs once for the invoice at most.
        if (!*base6) *base6 = LinhasDaNota(sqlBaseEmpresa6(), S("sequencial_nota_saida"), seq);
        // The first star reaches the shared optional and the second its rows. The reference stays
        // valid while some copy of the lambda is alive.
        return **base6;
    };

    DadosLayout dados = DadosNotaAvulsa(nota);
    // Answers the columns computed for this form and passes the rest on to the invoice. The
    // invoice is captured by reference, so dados must not be used after nota is gone.
    dados.campos.insert(kFonteNota, [&nota, zeraIcms, isento, percentual, leBase6](const QString& c) -> QVariant {
        // The zero still passes through the money mask of kTotais, like a real amount. Only the
        // form's own ICMS boxes are affected; the substitution boxes keep reading the invoice's
        // values.
        if (c == QLatin1String("BASE_ICMS_CAIXA")) return zeraIcms ? QVariant(0) : nota.valor(S("BASE_ICMS"));
        if (c == QLatin1String("IMPOSTO_ICMS_CAIXA")) return zeraIcms ? QVariant(0) : nota.valor(S("IMPOSTO_ICMS"));
        if (c == QLatin1String("INSCRICAO_OMBREL"))
            return isento ? S("ISENTO") : nota.valor(S("INSCRICAO_ESTADUAL_CLIENTE"));
        // The freight figures depend on each other. With freight 200.00, a company percentage of
        // 80 and a freight rate of 12, the service value is 200.00, the base 200.00 * 80 / 100 =
        // 160.00 and the retained tax 12 * 160.00 / 100 = 19.20.
        const core::Decimal prestacao = db::values::toDecimal(nota.valor(S("FRETE")));
        const core::Decimal base = prestacao * percentual / 100;
        if (c == QLatin1String("FRETE_PRESTACAO")) return QVariant::fromValue(prestacao);
        if (c == QLatin1String("FRETE_BASE")) return QVariant::fromValue(base);
        // The rate applies to the reduced base, not to the full freight.
        if (c == QLatin1String("FRETE_RETIDO"))
            return QVariant::fromValue(db::values::toDecimal(nota.valor(S("ALIQUOTA_FRETE"))) * base / 100);
        if (c == QLatin1String("RESPONSAVEL_FRETE")) return S(kResponsavelIcmsFreteOmbrel);
        // front() needs at least one row. kCanhoto asks for this column only under "base6", which
        // is true just when the rows are not empty; using the column without that condition would
        // read from an empty list.
        if (c == QLatin1String("BASE_EMPRESA6"))
            return S("BASE ICMS(R$ ") + Picture(S("##,###,##0.00"), leBase6().front().value(S("BASE_CALCULO"))) + u')';
        // Requested only under "empresa60". Without an order number the label is printed alone,
        // since a null becomes an empty text.
        if (c == QLatin1String("PEDIDO")) return S("Pedido No. - ") + Texto(nota.valor(S("SEQUENCIAL_PEDIDO")));
        // Columns such as NUMERO or VALOR_TOTAL, which need no calculation here, are read straight
        // from the invoice.
        return nota.valor(c);
    });
    // These keys are the names used in the tables and blocks, where a leading "!" stands for the
    // opposite case. They are functions rather than ready values, so "base6" does not query the
    // database until it is asked.
    dados.condicoes = {
        {S("xx"), [xx] { return xx; }},
        {S("ipi"), [ipi] { return ipi; }},
        {S("frete"), [frete] { return frete; }},
        {S("semAdicionais"),
         [&nota] { return TextoEmUmaLinha(Texto(nota.valor(S("OBSERVACOES_ADICIONAIS")))).isEmpty(); }},
        {S("base6"), [leBase6] { return !leBase6().empty(); }},
        {S("empresa60"), [empresa] { return empresa == 60; }},
    };
    // The key must equal fonteItens in kItens. The parameter name is the placeholder of that
    // particular query; the three queries read by invoice each spell theirs differently, so the
    // name and the SQL text have to change together.
    dados.linhas.insert(S("itens"), [seq] { return LinhasDaNota(sqlItens(), S("SEQ_NOTA"), seq); });
    // Presents the invoice's single observation field as a list of one row, the shape a row source
    // must have, so the block can cut it into pieces.
    dados.linhas.insert(S("corpo"), [&nota]() -> LinhasLayout {
        return {{{S("OBSERVACOES_CORPO"), nota.valor(S("OBSERVACOES_CORPO"))}}};
    });
    dados.linhas.insert(S("resumo"), [seq] { return LinhasDaNota(sqlResumo(), S("SEQUENCIAL_NOTA_SAIDA"), seq); });
    // Comes last because the fields, conditions and row sources must all be in place before the
    // blocks start asking for them.
    ImprimeDescricao(nota.impressora, kDescricao, dados);
}

} // namespace

// The owner is not used. The printer is dereferenced without a test, so the caller must pass a
// valid one.
void ImprimeNotaAvulsaOmbrel(QObject*, print::RDprint* impressora) {
    // Settings for the shared run, which receives imprimeNota as the step that prints an invoice.
    // The run also takes kTag, the same mark that the queries here carry.
    VariacaoQ1 q1;
    q1.tag = kTag;
    q1.horaSaida = false;
    q1.substituicaoComoImposto = true;
    q1.empresa = false;
    q1.entidadeOpcional = true;
    q1.freteEPropriedade = true;
    // The form reaches row 69 and column 165 (the item's ICMS rate).
    q1.linhasMinimas = 69;
    // The second piece of the body observation ends on this column too, so a change to its width
    // or start column has to be matched here.
    q1.colunasMinimas = 165;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome("Ombrel"), q1, *impressora, imprimeNota);
}

} // namespace zelta::layouts
