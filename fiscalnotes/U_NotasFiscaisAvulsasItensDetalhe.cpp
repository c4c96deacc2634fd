/*
 * Edits one item of the note's Q_Item_Servico: amounts, product, CFOP and the tax pages. The
 * window creates the controls and lends them to a Tributacao object, which holds the shared tax
 * state and calculations; this class adds the item total, the ICMS group lookup and the
 * desoneration. Handlers run when an edit is left: several compare the field with a value
 * remembered in estado(), write dependent fields and then call verifica_situacao to open or close
 * edits. FormShow has to load the item and that remembered state before any of those comparisons
 * mean anything.
 */
#include "fiscalnotes/U_NotasFiscaisAvulsasItensDetalhe.h"

#include "fiscalnotes/DesoneracaoIcms.h"
#include "fiscalnotes/RegrasItemAvulso.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe_p.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

using core::Decimal;
using notasfiscaisdetalhe::editando;
using tela_item_saida::pinta;
using tributacao_item_saida::Controle;
using Janela = TF_NotasFiscaisAvulsasItensDetalhe;

namespace {

// The quoted aliases are the column headings of the search. The code, not the description, is what
// btnUnidadeClick stores in the item.
const char* const kSqlPesquisaUnidade = R"(SELECT /*PRG #6753*/ DESCRICAO "Descrição", CODIGO_UNIDADE_MEDIDA "Código"
  FROM ZELTA_MAT.UNIDADE_MEDIDA)";

const char* const kSqlPesquisaMaterial = R"(SELECT /*PRG #6753*/ NOME "Descrição", CODIGO_MATERIAL "Código"
  FROM ZELTA_MAT.MATERIAL
 WHERE TIPO_MATERIAL = 'S')";

const char* const kSqlPesquisaProduto = R"(SELECT /*PRG #6753*/ DESCRICAO "Descrição", CODIGO_PRODUTO "Código"
  FROM ZELTA_VEN.PRODUTO)";

// The outer join keeps a product without a fiscal classification and gives it a rate of 0.
// edtProdutoExit reads the columns by position, flag first and rate second, so their order
// matters.
const char* const kSqlIpiProduto = R"(SELECT /*PRG #6753*/ NVL(P.TRIBUTA_IPI, 0), NVL(CF.ALIQUOTA_IPI, 0)
  FROM ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF
 WHERE P.ID_CLASSIFICACAO_FISCAL = CF.ID_CLASSIFICACAO_FISCAL (+)
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// MAX with NVL brings back exactly one row, holding 0 when no group matches. COM_PRODUTO = 0
// switches the last condition off, so groups of any product count; with 1, only groups of products
// already stored among the note's service items do.
const char* const kSqlCfopGrupo = R"(SELECT /*PRG #6753*/ NVL(MAX(IG.CODIGO_NATUREZA_OPERACAO), 0)
  FROM ZELTA_VEN.ITEM_GRUPO_ICMS IG
 WHERE IG.DESTINO = (SELECT E.CODIGO_REGIAO_UF FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.ESTADO E
                      WHERE E.UF = N.UF AND N.SEQUENCIAL_NOTA_SAIDA = :NOTA)
   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = (SELECT N.SEQUENCIAL_CATEGORIA_PEDIDO FROM ZELTA_MAT.NOTA_SAIDA N
                                          WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA)
   AND (:COM_PRODUTO = 0 OR IG.SEQUENCIAL_GRUPO_ICMS IN (
        SELECT P.SEQUENCIAL_GRUPO_ICMS
          FROM ZELTA_MAT.ITEM_NOTA_SERVICO S, ZELTA_VEN.PRODUTO P
         WHERE P.CODIGO_PRODUTO = S.CODIGO_PRODUTO AND S.SEQUENCIAL_NOTA_SAIDA = :NOTA)))";

// exitProduto reads these by position, final consumer first and Simples second. A client without a
// matching entity gives no row, which is read there as 0 for both.
const char* const kSqlClienteSimples = R"(SELECT /*PRG #6753*/ NVL(C.CONSUMIDOR_FINAL, 0), NVL(E.SIMPLES_NACIONAL, 0)
  FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E
 WHERE E.ID_ENTIDADE = C.ID_ENTIDADE
   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// The group row of the item's base product (the product of the same material
// in the material's unit and one per box), by the Simples flag S, the
// final-consumer flag C and the row's Simples exception.
const char* const kSqlGrupoIcms = R"(SELECT /*PRG #6753*/
       CASE WHEN :S = 1 AND NVL(IG.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN IG.CST_SIMPLES_NACIONAL
            WHEN :C = 1 THEN NVL(IG.CST_CONSUMIDOR_FINAL, IG.CODIGO_SITUACAO_TRIBUTARIA)
            ELSE IG.CODIGO_SITUACAO_TRIBUTARIA END SITUACAO,
       NVL(CASE WHEN :S = 1 AND NVL(IG.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN IG.ALIQUOTA_SIMPLES_NACIONAL
                WHEN :C = 1 THEN NVL(IG.ALIQUOTA_CONSUMIDOR_FINAL, NVL(IG.ALIQUOTA, 0))
                ELSE NVL(IG.ALIQUOTA, 0) END, 0) ALIQUOTA,
       NVL(CASE WHEN :S = 1 AND NVL(IG.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN IG.REDUCAO_SIMPLES_NACIONAL
                WHEN :C = 1 THEN NVL(IG.REDUCAO_CONSUMIDOR_FINAL, NVL(IG.REDUCAO, 0))
                ELSE NVL(IG.REDUCAO, 0) END, 0) REDUCAO,
       NVL(CASE WHEN :S = 1 AND NVL(IG.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN IG.ICMS_DIFERIDO_SIMPLES_NACIONAL
                WHEN :S = 1 AND :C = 0 THEN IG.ICMS_DIFERIDO
                WHEN :C = 1 THEN NVL(IG.ICMS_DIFERIDO_CONSUMIDOR_FINAL, IG.ICMS_DIFERIDO)
                WHEN :S = 0 AND :C = 0 THEN IG.ICMS_DIFERIDO
                ELSE 0 END, 0) ICMS_DIFERIDO
  FROM ZELTA_VEN.PRODUTO PI, ZELTA_MAT.MATERIAL M, ZELTA_VEN.PRODUTO P, ZELTA_VEN.ITEM_GRUPO_ICMS IG
 WHERE PI.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND M.CODIGO_MATERIAL = PI.CODIGO_MATERIAL
   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
   AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA
   AND P.QUANTIDADE_CAIXA = 1
   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS
   AND IG.DESTINO = :DESTINO
   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO)";

const char* const kSqlNotaComplemento = R"(SELECT /*PRG #6753*/ NVL(NOTA_COMPLEMENTO, 0)
  FROM ZELTA_VEN.CATEGORIA_PEDIDO
 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO)";

// The outer join keeps a note whose category is missing, with NOTA_COMPLEMENTO as 0. PDV is null
// only when both point-of-sale columns are null, and valorBaseDesoneracao tests just that.
const char* const kSqlNotaDesoneracao = R"(SELECT /*PRG #6753*/ NVL(N.SEQUENCIAL_PDV, N.SEQUENCIAL_PONTO_VENDA) PDV, N.ID_CUPOM,
       NVL(C.NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.CATEGORIA_PEDIDO C
 WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO (+) = N.SEQUENCIAL_CATEGORIA_PEDIDO
   AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)";

const char* const kSqlPesquisaSituacaoIcms = R"(SELECT /*PRG #6753*/ DESCRICAO "Descrição",
       CODIGO_SITUACAO_TRIBUTARIA "Situação Tributária"
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA)";

const char* const kSqlPesquisaSituacaoIpi = R"(SELECT /*PRG #6753*/ DESCRICAO "Descrição",
       CODIGO_SITUACAO_IPI "Situação Tributária"
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI
 ORDER BY CODIGO_SITUACAO_IPI)";

const char* const kSqlPesquisaSituacaoPis = R"(SELECT /*PRG #6753*/ DESCRICAO "Descrição",
       CODIGO_SITUACAO_PIS_COFINS "Situação Tributária"
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS
 WHERE OPERACAO = 'S'
 ORDER BY CODIGO_SITUACAO_PIS_COFINS)";

// The situations' searches: ICMS and IPI by words, PIS/COFINS in the classic list.
const tela_item_saida::BuscaSituacao kBuscaSituacaoIcms{kSqlPesquisaSituacaoIcms};
const tela_item_saida::BuscaSituacao kBuscaSituacaoIpi{kSqlPesquisaSituacaoIpi};
// The window is wider while it shows the fuel panel.
const tela_item_saida::LargurasMonofasica kLargurasMonofasica{785, 666, 193, 439};
const tela_item_saida::BuscaSituacao kBuscaSituacaoPis{kSqlPesquisaSituacaoPis, tela_item_saida::BuscaSituacao::Lista::Classica, 2};

// The values index the list of pages that montaTela gives to Grades, so both must keep the same
// order: Ipi is 5 and TabIPI is the sixth page listed. Inserting an area in one place only would
// put edits on the wrong page.
enum Area { Cabecalho, Icms, SujeitoRetencao, RetidoAnteriormente, IcmsSt, Ipi, PisCofins, Outros, Difal, Rodape };

// Reads null as 0, so the arithmetic needs no null tests. It also makes an empty field and a typed
// 0 look the same to every comparison built on it.
Decimal dec(const db::Field& f) { return f.isNull() ? Decimal(0) : f.asDecimal(); }

} // namespace

// The order in the body is binding. Tributacao comes first because dsDief reads its query;
// montaTela creates the controls, registraControles lends them out and ligaEventos binds them, so
// running either of the last two earlier would meet null pointers. The note must not be null,
// since it is dereferenced straight away.
TF_NotasFiscaisAvulsasItensDetalhe::TF_NotasFiscaisAvulsasItensDetalhe(TF_NotasFiscaisDetalhe* nota, QWidget* owner)
    : TF_DetailGrid5(owner), dsDief(QStringLiteral("dsDief")), nota_(nota) {
    setObjectName(QStringLiteral("F_NotasFiscaisAvulsasItensDetalhe"));
    setCaption(QStringLiteral("Detalhes Item Saída - Serviços"));
    // Keeps references to the note window, its item dataset and this window. This window owns the
    // object but not the note, which therefore has to outlive it.
    tributacao_ = std::make_unique<tributacao_item_saida::Tributacao>(*nota, nota->Q_Item_Servico, *this);
    tributacao_item_saida::Tributacao& t = *tributacao_;
    // The shared routines reach the item's columns through these names. The two that are cleared
    // have no column assigned by this window.
    t.campoNomeNatureza = QStringLiteral("DESCRICAO_NATUREZA_OPERACAO");
    t.campoSituacaoIcms = QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA");
    t.campoReducao = QStringLiteral("REDUCAO_BASE_ICMS");
    t.campoReducaoSt = QStringLiteral("REDUCAO_BASE_ICMS_ST");
    t.campoAnulacao.clear();
    t.campoStRetido.clear();
    t.avulsa = true;
    dsDief.setDataSet(&t.qryDief);
    montaTela();
    registraControles();
    ligaEventos();
    B_Novo->hide();
    // Can be set only after montaTela has created the edit. FormShow opens the ICMS page, where
    // this edit sits.
    FirstTabField = edtSituacaoIcms;
    // The width of 666 is also one of the numbers in kLargurasMonofasica, so a change here has to
    // be matched there.
    resize(666, 560);
    fireCreate();
}

TF_NotasFiscaisAvulsasItensDetalhe::~TF_NotasFiscaisAvulsasItensDetalhe() = default;

// Lays out the pages from tables of FieldRow. Each row names the member its edit is stored in, so
// an edit exists only after g.campos has run for its table; code that paints, hides or configures
// an edit has to stay below those calls.
void TF_NotasFiscaisAvulsasItensDetalhe::montaTela() {
    db::DataSource* ds = &nota_->DS_Item_Servico;
    // INSS, IRRF and ISS have a page of their own before DIFAL.
    const tela_item_saida::Corpo c =
        tela_item_saida::montaCorpo<Janela>(*this, ClientLayout(), true, {{&Janela::TabOutros, "TabOutros", "Outros Impostos"}});
    QWidget* cabecalho = c.cabecalho;
    QWidget* rodape = c.rodape;

    const tela_item_saida::Monofasica monofasica{"ICMS sujeito a Retenção", "ICMS Retido Anteriormente"};
    const tela_item_saida::PaginaIcms paginaIcms = tela_item_saida::montaPaginaIcms(TabICMS, &monofasica);
    QWidget* icms = paginaIcms.edits;
    QWidget* retencao = paginaIcms.retencao;
    QWidget* retido = paginaIcms.retido;
    Pn_TributacaoMonofasica = paginaIcms.painel;

    tela_item_saida::Grades g(ds, {cabecalho, icms, retencao, retido, TabICMSST, TabIPI, TabPISCOFINS, TabOutros,
                                   TabDIFAL, rodape});
    // The edits by area, each at its line and place (three grid columns a place).
    constexpr auto Aberto = ui::ReadOnlyRule::Field, Travado = ui::ReadOnlyRule::Locked;
    // clang-format off
    const ui::FieldRow camposCabecalho[] = {
        {.name = "edtQuantidade", .field = "QUANTIDADE", .label = "Quantidade", .readOnly = Travado, .into = edtQuantidade, .line = 1, .column = 1},
        {.name = "edtValorUnitario", .field = "VALOR_UNITARIO", .label = "Valor Unitário", .readOnly = Travado, .into = edtValorUnitario, .line = 1, .column = 4},
        {.name = "edtValorTotal", .field = "VALOR_TOTAL", .label = "Valor Total", .readOnly = Travado, .into = edtValorTotal, .line = 1, .column = 7},
        {.name = "edtPeso", .field = "PESO", .label = "Peso", .readOnly = Travado, .into = edtPeso, .line = 2, .column = 1},
        {.name = "edtUnidade", .field = "CODIGO_UNIDADE_MEDIDA", .label = "Unidade Medida", .readOnly = Travado, .into = edtUnidade, .line = 2, .column = 4},
        {.name = "edtDescontoPercentual", .field = "DESCONTO_PERCENTUAL", .label = "Desconto %", .readOnly = Travado, .into = edtDescontoPercentual, .line = 3, .column = 1},
        {.name = "edtDescontoValor", .field = "DESCONTO_VALOR", .label = "Desconto", .readOnly = Travado, .into = edtDescontoValor, .line = 3, .column = 4},
        {.name = "edtPauta", .field = "VALOR_UNITARIO_PAUTA", .label = "Valor Unit. Pauta", .readOnly = Travado, .into = edtPauta, .line = 4, .column = 1},
        {.name = "edtDespesas", .field = "DESPESAS_ACESSORIAS", .label = "Despesas Acessórias", .readOnly = Travado, .into = edtDespesas, .line = 4, .column = 4},
        {.name = "edtNcm", .field = "CODIGO_NCM", .label = "NCM", .readOnly = Aberto, .into = edtNcm, .line = 4, .column = 7},
    };
    // Base and value start locked whatever the field allows. verifica_situacao unlocks them later
    // for transfer and complementary notes.
    const ui::FieldRow camposIcms[] = {
        {.name = "edtBaseIcms", .field = "BASE_CALCULO_ICMS", .label = "Base Cálculo", .readOnly = Travado, .into = edtBaseIcms, .line = 0, .column = 1, .labelInto = lblBaseIcms},
        {.name = "edtAliquotaIcms", .field = "ALIQUOTA_ICMS_NFE", .label = "Aliq.", .readOnly = Aberto, .into = edtAliquotaIcms, .line = 0, .column = 4, .labelInto = lblAliquotaIcms},
        {.name = "edtReducao", .field = "REDUCAO_BASE_ICMS", .label = "Aliq. Redução", .readOnly = Aberto, .into = edtReducao, .line = 1, .column = 1},
        {.name = "edtValorIcms", .field = "VALOR_ICMS_NFE", .label = "Valor Imposto", .readOnly = Travado, .into = edtValorIcms, .line = 1, .column = 4, .labelInto = lblValorIcms},
        {.name = "edtSituacaoIcms", .field = "CODIGO_SITUACAO_TRIBUTARIA", .label = "Situação Tributária ICMS", .readOnly = Aberto, .into = edtSituacaoIcms, .line = 2, .column = 1},
        {.name = "edtDiferido", .field = "ICMS_DIFERIDO", .label = "ICMS Diferido %", .readOnly = Aberto, .into = edtDiferido, .line = 3, .column = 1},
        {.name = "edtAliquotaDesoneracao", .field = "ALIQUOTA_DESONERACAO", .label = "Alíquota Desoneração", .readOnly = Aberto, .into = edtAliquotaDesoneracao, .line = 4, .column = 1},
        {.name = "edtValorDesoneracao", .field = "VALOR_DESONERACAO", .label = "Valor Desoneração", .readOnly = Aberto, .into = edtValorDesoneracao, .line = 4, .column = 4},
    };
    const ui::FieldRow camposIcmsSt[] = {
        {.name = "edtBaseSt", .field = "BASE_CALCULO_ICMS_ST", .label = "Base Cálculo", .readOnly = Aberto, .into = edtBaseSt, .line = 0, .column = 1},
        {.name = "edtValorSt", .field = "VALOR_ICMS_ST", .label = "Valor Imposto", .readOnly = Aberto, .into = edtValorSt, .line = 0, .column = 4},
        {.name = "edtAliquotaSt", .field = "ALIQUOTA_ICMS_ST", .label = "Aliq.", .readOnly = Aberto, .into = edtAliquotaSt, .line = 1, .column = 1},
        {.name = "edtReducaoSt", .field = "REDUCAO_BASE_ICMS_ST", .label = "Aliq. Redução", .readOnly = Aberto, .into = edtReducaoSt, .line = 1, .column = 4},
    };
    // The four IPI edits are locked, and the search button of the page is painted off further down
    // to match.
    const ui::FieldRow camposIpi[] = {
        {.name = "edtBaseIpi", .field = "BASE_CALCULO_IPI", .label = "Base Cálculo", .readOnly = Travado, .into = edtBaseIpi, .line = 0, .column = 1},
        {.name = "edtAliquotaIpi", .field = "ALIQUOTA_IPI_NFE", .label = "Aliq.", .readOnly = Travado, .into = edtAliquotaIpi, .line = 0, .column = 4},
        {.name = "edtValorIpi", .field = "VALOR_IPI_NFE", .label = "Valor Imposto", .readOnly = Travado, .into = edtValorIpi, .line = 0, .column = 7},
        {.name = "edtSituacaoIpi", .field = "SITUACAO_TRIBUTARIA_IPI", .label = "Situação Tributária IPI", .readOnly = Travado, .into = edtSituacaoIpi, .line = 1, .column = 1},
    };
    // One situation edit serves both taxes. It is bound to the PIS column, and edtSituacaoPisExit
    // copies the code to the COFINS column.
    const ui::FieldRow camposPisCofins[] = {
        {.name = "edtBasePis", .field = "BASE_CALCULO_PIS", .label = "Base Cálculo PIS", .readOnly = Aberto, .into = edtBasePis, .line = 0, .column = 1},
        {.name = "edtAliquotaPis", .field = "ALIQUOTA_PERCENTUAL_PIS", .label = "Aliquota PIS", .readOnly = Aberto, .into = edtAliquotaPis, .line = 0, .column = 4},
        {.name = "edtValorPis", .field = "VALOR_PIS_NFE", .label = "Valor PIS", .readOnly = Travado, .into = edtValorPis, .line = 0, .column = 7},
        {.name = "edtSituacaoPis", .field = "SITUACAO_TRIBUTARIA_PIS", .label = "Situação Tributária", .readOnly = Aberto, .into = edtSituacaoPis, .line = 1, .column = 1},
        {.name = "edtBaseCofins", .field = "BASE_CALCULO_COFINS", .label = "Base Cálculo COFINS", .readOnly = Aberto, .into = edtBaseCofins, .line = 2, .column = 1},
        {.name = "edtAliquotaCofins", .field = "ALIQUOTA_PERCENTUAL_COFINS", .label = "Aliquota COFINS", .readOnly = Aberto, .into = edtAliquotaCofins, .line = 2, .column = 4},
        {.name = "edtValorCofins", .field = "VALOR_COFINS_NFE", .label = "Valor COFINS", .readOnly = Travado, .into = edtValorCofins, .line = 2, .column = 7},
        {.name = "edtNaturezaReceita", .field = "codigo_natureza_receita", .label = "Natureza Receita", .readOnly = Aberto, .into = edtNaturezaReceita, .line = 3, .column = 1},
    };
    const ui::FieldRow camposOutros[] = {
        {.name = "edtInss", .field = "INSS", .label = "INSS", .readOnly = Aberto, .into = edtInss, .line = 0, .column = 1},
        {.name = "edtIrrf", .field = "IRRF", .label = "IRRF", .readOnly = Aberto, .into = edtIrrf, .line = 0, .column = 4},
        {.name = "edtIss", .field = "ISS", .label = "ISS", .readOnly = Aberto, .into = edtIss, .line = 0, .column = 7},
    };
    const ui::FieldRow camposDifal[] = {
        {.name = "edtBaseDestino", .field = "BASE_CALCULO_ICMS_UF_DESTINO", .label = "Base Calc. UF Término", .readOnly = Aberto, .into = edtBaseDestino, .line = 0, .column = 1},
        {.name = "edtAliquotaInterna", .field = "ALIQ_ICMS_INTERNA_UF_DESTINO", .label = "Aliquota UF Término", .readOnly = Aberto, .into = edtAliquotaInterna, .line = 0, .column = 4},
        {.name = "edtValorRemetente", .field = "VALOR_ICMS_INTER_UF_REM", .label = "Valor ICMS Início", .readOnly = Aberto, .into = edtValorRemetente, .line = 0, .column = 7},
        {.name = "edtReducaoDestino", .field = "ALIQ_INT_REDUCAO_DEST_DIFAL", .label = "Aliquota Redução UF Término", .readOnly = Aberto, .into = edtReducaoDestino, .line = 1, .column = 1},
        {.name = "edtPartilha", .field = "PERCENTUAL_ICMS_INTER_PART", .label = "Percentual Partilha", .readOnly = Aberto, .into = edtPartilha, .line = 1, .column = 4},
        {.name = "edtValorDestino", .field = "VALOR_ICMS_INTER_UF_DESTINO", .label = "Valor ICMS Término", .readOnly = Aberto, .into = edtValorDestino, .line = 1, .column = 7},
        {.name = "edtPercentualFundo", .field = "PERCENTUAL_COMBATE_POBREZA", .label = "Percentual Combate Pobreza", .readOnly = Aberto, .into = edtPercentualFundo, .line = 2, .column = 1},
        {.name = "edtValorFundo", .field = "VALOR_COMBATE_POBREZA", .label = "Valor Combate Pobreza", .readOnly = Aberto, .into = edtValorFundo, .line = 2, .column = 4},
        {.name = "edtAliquotaInter", .field = "ALIQUOTA_ICMS_INTER", .label = "Aliquota InterEstadual", .readOnly = Aberto, .into = edtAliquotaInter, .line = 2, .column = 7},
    };
    const ui::FieldRow camposRodape[] = {
        {.name = "edtNatureza", .field = "CODIGO_NATUREZA_OPERACAO", .label = "CFOP", .readOnly = Aberto, .into = edtNatureza, .line = 0, .column = 1},
    };
    // clang-format on
    g.campos(Cabecalho, camposCabecalho);
    g.campos(Icms, camposIcms);
    tela_item_saida::camposMonofasica<Janela>(g, SujeitoRetencao, RetidoAnteriormente, Travado);
    g.campos(IcmsSt, camposIcmsSt);
    g.campos(Ipi, camposIpi);
    g.campos(PisCofins, camposPisCofins);
    g.campos(Outros, camposOutros);
    g.campos(Difal, camposDifal);
    g.campos(Rodape, camposRodape);
    // An NCM code has eight digits.
    edtNcm->setMaxLength(8);
    // These stay closed to typing even if the edit is later enabled. Valor_Total still updates
    // VALOR_TOTAL because it writes to the field and not through the edit.
    for (ui::DBEdit* e : {edtValorTotal, edtPauta, edtDespesas}) e->setDataReadOnly(true);

    // The header: description, product and type.
    memDescricao = new ui::DBMemo(QStringLiteral("memDescricao"), cabecalho);
    memDescricao->setDataSource(ds);
    memDescricao->setDataField(QStringLiteral("DESCRICAO"));
    memDescricao->setMaximumHeight(44);
    pinta(memDescricao, false);
    g.grade(Cabecalho)->addWidget(new QLabel(QStringLiteral("Descrição"), cabecalho), 0, 0);
    g.grade(Cabecalho)->addWidget(memDescricao, 0, 1, 1, 8);
    btnUnidade = g.pesquisa("btnUnidade", "txtUnidade", "UNIDADE_MEDIDA", Cabecalho, 2, 5).first;
    // Bound to CODIGO_PRODUTO only to begin with: FormShow changes both the field and the label
    // according to the item's TIPO.
    edtProduto = g.edit("edtProduto", "CODIGO_PRODUTO", "Produto", Cabecalho, 3, 2, false);
    // Has to follow its edit directly, since ultimoRotulo takes no argument to say which label is
    // meant.
    lblProduto = g.ultimoRotulo();
    btnProduto = g.busca("btnProduto", Cabecalho, 3, 8);
    rgTipo = new ui::DBRadioGroup(QStringLiteral("rgTipo"), QStringLiteral("Tipo"), cabecalho);
    rgTipo->setDataSource(ds);
    rgTipo->setDataField(QStringLiteral("TIPO"));
    // Captions and stored values pair up by position, so Serviço stores S. The group is disabled
    // below: it shows the item's TIPO but does not let the clerk change it.
    rgTipo->setItems({QStringLiteral("Produto"), QStringLiteral("Serviço"), QStringLiteral("Matéria - Prima")},
                     {QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("M")});
    rgTipo->setEnabled(false);
    g.grade(Cabecalho)->addWidget(rgTipo, 5, 0, 1, 9);
    for (ui::SpeedButton* b : {btnUnidade, btnProduto}) pinta(b, false);

    // Both parts are kept here because FormShow hands txtSituacaoIcms to mostraMonofasica. The
    // other searches keep only their button, or nothing.
    std::tie(btnSituacaoIcms, txtSituacaoIcms) =
        g.pesquisa("btnSituacaoIcms", "txtSituacaoIcms", "DESCRICAO_SITUACAO_TRIBUTARIA", Icms, 2, 2);
    rgModalidadeIcms = g.pauta("rgModalidadeIcms", "MODALIDADE_ICMS", Icms, 5, 0, false);
    rgModalidadeSt = g.pauta("rgModalidadeSt", "MODALIDADE_ICMS_ST", IcmsSt, 2, 0, true);
    lkpcb_Dief = tela_item_saida::listaDief(ds, &dsDief, TabICMSST);
    g.linha("Operação DIEF", lkpcb_Dief, IcmsSt, 3, 5);
    btnSituacaoIpi = g.pesquisa("btnSituacaoIpi", "txtSituacaoIpi", "DESCRICAO_SITUACAO_IPI", Ipi, 1, 2).first;
    pinta(btnSituacaoIpi, false);
    btnSituacaoPis = g.pesquisa("btnSituacaoPis", "txtSituacaoPis", "DESCRICAO_SITUACAO_PIS", PisCofins, 1, 2).first;
    btnNaturezaReceita =
        g.pesquisa("btnNaturezaReceita", "txtNaturezaReceita", "DESCRICAO_NATUREZA_RECEITA_PC", PisCofins, 3, 2).first;
    btnCalculoDifal1 = new ui::SpeedButton(QStringLiteral("btnCalculoDifal1"), QStringLiteral("Calcular"), TabDIFAL);
    g.grade(Difal)->addWidget(btnCalculoDifal1, 3, 0, 1, 2);
    // The interstate rate is kept on the item but not offered to the clerk.
    edtAliquotaInter->hide();
    g.rotulo(edtAliquotaInter)->hide();
    btnNatureza = g.pesquisa("btnNatureza", "txtNatureza", "DESCRICAO_NATUREZA_OPERACAO", Rodape, 0, 2).first;
    g.estica();
}

void TF_NotasFiscaisAvulsasItensDetalhe::ligaEventos() {
    // All five share one handler because each is an input of the same total, which Valor_Total
    // works out again from all the fields.
    for (ui::DBEdit* e : {edtQuantidade, edtValorUnitario, edtPeso, edtDescontoPercentual, edtDescontoValor})
        ui::bindExit(e, this, &Janela::edtValoresExit);
    ui::bindExit(edtUnidade, this, &Janela::edtUnidadeExit);
    ui::bindClick(btnUnidade, this, &Janela::btnUnidadeClick);
    ui::bindExit(edtProduto, this, &Janela::edtProdutoExit);
    ui::bindClick(btnProduto, this, &Janela::btnProdutoClick);
    ui::bindExit(edtNatureza, this, &Janela::edtNaturezaExit);
    ui::bindClick(btnNatureza, this, &Janela::btnNaturezaClick);
    tela_item_saida::ligaSituacoes(*this);
    ui::bindEnter(edtSituacaoIpi, this, &Janela::edtSituacaoIpiEnter);
    ui::bindExit(edtSituacaoIpi, this, &Janela::edtSituacaoIpiExit);
    ui::bindClick(btnSituacaoIpi, this, &Janela::btnSituacaoIpiClick);
    // The lambdas hold a plain pointer. That works because tributacao_ is created before this
    // method runs and is not replaced afterwards.
    tributacao_item_saida::Tributacao* t = tributacao_.get();
    ui::bindExit(edtBaseIcms, this, [t] { t->calculaICMS(); });
    ui::bindExit(edtAliquotaIcms, this, &Janela::edtAliquotaIcmsExit);
    ui::bindExit(edtDiferido, this, [t] { t->aliquotaOuDiferimentoExit(); });
    ui::bindEnter(edtReducao, this, &Janela::edtReducaoEnter);
    ui::bindExit(edtReducao, this, &Janela::edtReducaoExit);
    // The ST value edit is left out on purpose of the rule in edtStExit: a value typed there
    // stands until base, rate or reduction is left.
    for (ui::DBEdit* e : {edtBaseSt, edtAliquotaSt, edtReducaoSt}) ui::bindExit(e, this, &Janela::edtStExit);
    ui::bindEnter(edtAliquotaDesoneracao, this, &Janela::edtAliquotaDesoneracaoEnter);
    ui::bindExit(edtAliquotaDesoneracao, this, &Janela::edtAliquotaDesoneracaoExit);
    tela_item_saida::ligaComuns(*this, t, btnCalculoDifal1);
    // Enter moves on from every edit, but a new line of the description is not the clerk's to type here.
    ui::bindKeyDown(memDescricao, this, [](QObject*, int& key, Qt::KeyboardModifiers) {
        // key is passed by reference, so setting it to 0 swallows the key press before the memo
        // can use it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) key = 0;
    });
    tela_item_saida::ligaF3(this, {{edtProduto, btnProduto},
                                   {edtNatureza, btnNatureza},
                                   {edtSituacaoIcms, btnSituacaoIcms},
                                   {edtSituacaoIpi, btnSituacaoIpi},
                                   {edtSituacaoPis, btnSituacaoPis},
                                   {edtNaturezaReceita, btnNaturezaReceita}});
}

// --- Controls lent to the shared routines ----------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::registraControles() { registraComuns(*this); }

// Called by the shared routines as well as from here, so it must cope with a CFOP edit that is
// disabled at the moment; then the focus stays where it is.
void TF_NotasFiscaisAvulsasItensDetalhe::focaNatureza() {
    if (edtNatureza->isEnabled()) edtNatureza->setFocus();
}
void TF_NotasFiscaisAvulsasItensDetalhe::focaSituacaoIcms() {
    // The page is brought forward first so that the focus lands on a visible edit. The page
    // changes even when the edit is disabled and gets no focus.
    PageControl1->setActivePage(TabICMS);
    if (edtSituacaoIcms->isEnabled()) edtSituacaoIcms->setFocus();
}

// Read from the dataset on each call, so it follows the current item. The codes are P, S and M,
// the values listed in rgTipo.
QString TF_NotasFiscaisAvulsasItensDetalhe::tipo() const { return MainTable->fieldByName("TIPO").asString(); }

// --- Opening ---------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::FormShow(QObject* sender) {
    // The steps depend on their order. The tax state is reset before the base class shows the
    // item, the pages are configured from the item's fields after that, and the remembered
    // situation codes are stored last.
    tributacao_item_saida::Tributacao& t = *tributacao_;
    db::DataSet& item = *MainTable;
    // 1.
    t.reinicia();
    // 2.
    TF_DetailGrid5::FormShow(sender);
    // 3.
    t.Q_Entidade.close();
    // The query is closed first so that it runs again with this note's codes. Both codes are
    // passed as they stand, so either may be null.
    t.Q_Entidade.open({{QStringLiteral("CODIGO_CLIENTE"), t.nota().fieldByName("CODIGO_CLIENTE").value()},
                       {QStringLiteral("CODIGO_FORNECEDOR"), t.nota().fieldByName("CODIGO_FORNECEDOR").value()}});
    // Otherwise the deferral of the previously shown item would remain until exitProduto finds a
    // group row for this one.
    estado().vicmsDiferidoGrupoICMS = Decimal(0);
    // 4. The product edit shows the code of the item's kind.
    const QString t_ = tipo();
    // Anything other than S or M, an empty type included, counts as a product. With "M" the index
    // is 2, so the label reads "Matéria - Prima" and the edit shows ID_ESPECIE_GADO.
    const int i = t_ == QLatin1String("S") ? 1 : t_ == QLatin1String("M") ? 2 : 0;
    static const char* const kLegendas[] = {"Produto", "Serviço", "Matéria - Prima"};
    static const char* const kCamposProduto[] = {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "ID_ESPECIE_GADO"};
    lblProduto->setText(QString::fromUtf8(kLegendas[i]));
    // The edit is rebound at each show because the same window serves items of all three kinds.
    edtProduto->setDataField(QString::fromLatin1(kCamposProduto[i]));
    // 5.
    metodo_pis_cofins = LeConfiguracao(QStringLiteral("metodo_pis_cofins")).toString();
    // 6.
    verifica_situacao(item.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(),
                      item.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
                      item.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString());
    PageControl1->setActivePage(TabICMS);
    // 7.
    t.configurarDief(item.fieldByName("OPERACAO").asString(), item.fieldByName("TIPO_NATUREZA").asString(),
                     dec(item.fieldByName("VALOR_ICMS_ST")));
    // The list draws on t.qryDief through dsDief, so it is reloaded once configurarDief has had
    // its turn with this item's operation.
    lkpcb_Dief->reloadList();
    t.habilitarDIFAL();
    // 8 to 10.
    t.abreIcms();
    // 11. Only a product can be a fuel.
    const bool monofasica = i == 0 && !item.fieldByName("SEQUENCIAL_PRODUTO").isNull() && t.produtoMonofasico();
    // For a service, a raw material or an item without SEQUENCIAL_PRODUTO the flag is false and
    // produtoMonofasico is not even asked. The call is made either way, so a window reused after a
    // fuel item is told to go back.
    tela_item_saida::mostraMonofasica(t, *this, txtSituacaoIcms, monofasica, kLargurasMonofasica);
    // These are the codes the exit handlers compare with. Stored at the end, they match the item
    // as shown, so leaving an untouched situation edit does not count as a change and starts no
    // recalculation.
    estado().situacaoTributariaICMSAnterior = item.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    estado().situacaoTributariaIPIAnterior = item.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
    estado().situacaoTributariaPISCOFINSAnterior = item.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
}

// --- Tax situations ----------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::verifica_situacao(const QString& icms, const QString& ipi,
                                                           const QString& pis) {
    tributacao_item_saida::Tributacao& t = *tributacao_;
    // The PIS code is passed twice, for PIS and for COFINS, since the window has one situation
    // edit for both.
    t.verifica_situacao(icms, ipi, pis, pis);
    // Falls back to 0, an ordinary note, when the category has no row.
    const int complemento =
        db::Query::scalar(QString::fromUtf8(kSqlNotaComplemento),
                          {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                            t.nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}},
                          0)
            .toInt();
    // 8. The ICMS base: a transfer note's "090" opens base, rate and value; a
    // complementary note opens the base (and the value for a taxed situation).
    const QString codigo = icms.trimmed();
    // The code is accepted with or without its leading zero. The transfer test comes first, so a
    // transfer note that is also complementary opens all three edits for "090"; with any other
    // code it is treated by the branches below. This branch leaves rgModalidadeIcms as it was.
    if (nota_->NFE_transferencia_icms == 1 && (codigo == QLatin1String("090") || codigo == QLatin1String("90"))) {
        for (QWidget* w : {edtBaseIcms, edtAliquotaIcms, edtValorIcms}) pinta(w, true);
    } else if (complemento == 1) {
        rgModalidadeIcms->setEnabled(true);
        pinta(edtBaseIcms, true);
        // On a complementary note the base is open for any situation, but the value opens only
        // when V_CodigoTipoTributacao is 1. That state has to be current, which is why the shared
        // verifica_situacao runs at the top.
        pinta(edtValorIcms, estado().V_CodigoTipoTributacao == 1);
    } else {
        // Closing is as necessary as opening: the previous code or the previous item may have left
        // these edits open.
        rgModalidadeIcms->setEnabled(false);
        pinta(edtBaseIcms, false);
        pinta(edtValorIcms, false);
    }
    // 9.
    if (t.monofasicaAtiva()) t.habilitarCamposMonofasica(codigo.right(2));
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtSituacaoIcmsEnter(QObject*) { tributacao_->situacaoIcmsEnter(); }

// Carries a new ICMS situation through everything that depends on it: description, group data,
// open edits, desoneration and fuel amounts. The search button calls it too, so it must not rely
// on the edit having just lost the focus.
void TF_NotasFiscaisAvulsasItensDetalhe::edtSituacaoIcmsExit(QObject*) {
    tributacao_item_saida::Tributacao& t = *tributacao_;
    db::DataSet& item = *MainTable;
    // 1.
    t.validarTributacaoMonofasica();
    // 2.
    const QString codigo = item.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    // Leaving the edit without a change stops here, so amounts typed by the clerk are not worked
    // out again.
    if (codigo == estado().situacaoTributariaICMSAnterior) return;
    // 3. An unknown code is told, and its attributes read as 0 below.
    if (editando(item)) {
        const QVariant descricao = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                              QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), codigo);
        item.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").setValue(descricao);
        // Telling the clerk and moving the focus back does not end the method: the steps below
        // still run with the unknown code.
        if (descricao.toString().isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("É necessário informar a situação tributária do ICMS!"),
                                    ui::mtError, ui::mbOK);
            focaSituacaoIcms();
        }
    }
    // 4.
    exitProduto(false);
    // 5.
    if (nota_->NFE_transferencia_icms == 1) {
        // On a transfer note the rate and value start again from 0 at each change of situation.
        // This comes before verifica_situacao, which then opens them for typing if the new code is
        // 090.
        item.fieldByName("ALIQUOTA_ICMS_NFE").setAsDecimal(Decimal(0));
        item.fieldByName("VALOR_ICMS_NFE").setAsDecimal(Decimal(0));
    }
    // 6.
    verifica_situacao(codigo, item.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
                      item.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString());
    // 7. The group's reduction now fills an opened, empty reduction.
    if (estado().V_PossuiResolucaoSefaz_33 == 1) exitProduto(false);
    // 8.
    calcularDesoneracao();
    // 9.
    estado().situacaoTributariaICMSAnterior = codigo;
    // 10.
    const bool M = tributacao_item_saida::CodigoMonofasico(codigo);
    // Three outcomes. Without a product or a fuel code, the base kept in Old_BaseCalculoICMS is
    // put back and the fuel fields are cleared. With both and the panel enabled, the parameters
    // are loaded before the amounts that use them are calculated. With both but the panel
    // disabled, nothing changes.
    if (tipo() != QLatin1String("P") || !M) {
        item.fieldByName("BASE_CALCULO_ICMS").setAsDecimal(estado().Old_BaseCalculoICMS);
        t.limpaMonofasica();
    } else if (habilitado(Controle::PainelMonofasica)) {
        t.carregarParametrosMonofasica();
        t.calcularICMSMonofasico();
    }
    // 11.
    legendasIcms(M);
}

void TF_NotasFiscaisAvulsasItensDetalhe::btnSituacaoIcmsClick(QObject*) {
    // The exit handler goes along as the callback, so a code picked from the list passes through
    // the same steps as a typed one. The IPI and PIS searches work the same way.
    tela_item_saida::pesquisaSituacao(kBuscaSituacaoIcms, *MainTable, edtSituacaoIcms,
                                      [this] { edtSituacaoIcmsExit(edtSituacaoIcms); });
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtSituacaoIpiEnter(QObject*) {
    // The code on entry is what the exit compares with. The exit does not store the new code
    // itself; the next entry does.
    estado().situacaoTributariaIPIAnterior = MainTable->fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtSituacaoIpiExit(QObject*) {
    db::DataSet& item = *MainTable;
    const QString codigo = item.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
    // The same pattern as for ICMS, but with less behind it: a new IPI code refreshes the
    // description and the open edits, and calculates no amounts.
    if (codigo == estado().situacaoTributariaIPIAnterior) return;
    if (editando(item)) {
        const QVariant descricao = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI"),
                                              QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_IPI"),
                                              QString(), codigo);
        item.fieldByName("DESCRICAO_SITUACAO_IPI").setValue(descricao);
        if (descricao.toString().isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("É necessário informar a situação tributária do IPI!"),
                                    ui::mtError, ui::mbOK);
            // Focus is requested only when the edit is enabled, as it starts out locked. The
            // method then goes on to verifica_situacao with the unknown code.
            if (edtSituacaoIpi->isEnabled()) edtSituacaoIpi->setFocus();
        }
    }
    verifica_situacao(item.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), codigo,
                      item.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString());
}

void TF_NotasFiscaisAvulsasItensDetalhe::btnSituacaoIpiClick(QObject*) {
    tela_item_saida::pesquisaSituacao(kBuscaSituacaoIpi, *MainTable, edtSituacaoIpi,
                                      [this] { edtSituacaoIpiExit(edtSituacaoIpi); });
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtSituacaoPisEnter(QObject*) { tributacao_->situacaoPisEnter(); }

void TF_NotasFiscaisAvulsasItensDetalhe::edtSituacaoPisExit(QObject*) {
    if (!tributacao_->situacaoPisMudou()) return;
    db::DataSet& item = *MainTable;
    const QString pis = item.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    // COFINS has no edit of its own and follows PIS here. An empty code is written as null and not
    // as an empty text.
    item.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(pis.isEmpty() ? QVariant() : QVariant(pis));
    verifica_situacao(item.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(),
                      item.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), pis);
}

void TF_NotasFiscaisAvulsasItensDetalhe::btnSituacaoPisClick(QObject*) {
    tela_item_saida::pesquisaSituacao(kBuscaSituacaoPis, *MainTable, edtSituacaoPis,
                                      [this] { edtSituacaoPisExit(edtSituacaoPis); });
}

// --- CFOP ----------------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::edtNaturezaExit(QObject*) {
    db::DataSet& item = *MainTable;
    // An item that is not being edited, or an empty CFOP, passes unchecked. Otherwise a refused
    // code raises Abort, so the action that made the clerk leave the edit does not carry on.
    if (!editando(item) || edtNatureza->text().trimmed().isEmpty()) return;
    // The check refreshes the DIFAL page whether it refuses or not.
    if (!tributacao_->verificaNatureza()) throw Abort();
}

void TF_NotasFiscaisAvulsasItensDetalhe::btnNaturezaClick(QObject*) {
    // With the focus on the edit, moving on after the search leaves it and so runs edtNaturezaExit
    // on the chosen code.
    edtNatureza->setFocus();
    tributacao_->pesquisaNatureza(false);
}

// --- ICMS edits ----------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::edtAliquotaIcmsExit(QObject*) {
    // Only a product's fuel amounts follow the rate.
    if (tipo() == QLatin1String("P") && tributacao_->monofasicaAtiva())
        tributacao_->calcularICMSMonofasico();
    else
        tributacao_->calculaICMS();
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtReducaoEnter(QObject*) { tributacao_->reducaoEnter(); }

void TF_NotasFiscaisAvulsasItensDetalhe::edtReducaoExit(QObject*) {
    const Decimal reducao = dec(MainTable->fieldByName("REDUCAO_BASE_ICMS"));
    // Null and 0 are equal here because dec reads null as 0, so clearing a reduction of 0 starts
    // nothing.
    if (reducao == estado().old_aliquota_reducao) return;
    // While the fuel taxation is active, the reduction feeds its amounts; otherwise it feeds the
    // desoneration. Only one of the two is calculated.
    if (tributacao_->monofasicaAtiva())
        tributacao_->calcularICMSMonofasico();
    else
        calcularDesoneracao();
    // Remembers the value just handled, so leaving the edit again unchanged does nothing. A
    // negative reduction is remembered as 0: after -5 the next exit still sees a difference and
    // calculates again.
    estado().old_aliquota_reducao = reducao > Decimal(0) ? reducao : Decimal(0);
}

// Works out the ST amount as the tax on the reduced ST base less the item's own ICMS. It runs when
// the ST base, rate or reduction is left.
void TF_NotasFiscaisAvulsasItensDetalhe::edtStExit(QObject*) {
    db::DataSet& item = *MainTable;
    const Decimal aliquota = dec(item.fieldByName("ALIQUOTA_ICMS_ST"));
    // Without a positive rate the method stops, so a VALOR_ICMS_ST typed by hand is kept and not
    // replaced by a negative amount.
    if (aliquota <= Decimal(0)) return;
    const Decimal cem(100);
    const Decimal base = dec(item.fieldByName("BASE_CALCULO_ICMS_ST"));
    // The reduction is a percentage of the base. With a base of 1000, a reduction of 10, a rate of
    // 18 and own ICMS of 100, the reduced base is 900, the tax on it 162 and the ST value 62.
    const Decimal reduzida = base - dec(item.fieldByName("REDUCAO_BASE_ICMS_ST")) * base / cem;
    item.fieldByName("VALOR_ICMS_ST").setAsDecimal(reduzida * aliquota / cem - dec(item.fieldByName("VALOR_ICMS_NFE")));
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtAliquotaDesoneracaoEnter(QObject*) {
    tributacao_->aliquotaDesoneracaoEnter();
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtAliquotaDesoneracaoExit(QObject*) {
    // The shared routine's answer decides whether the desoneration is worked out again.
    if (tributacao_->aliquotaDesoneracaoExit()) calcularDesoneracao();
}

// --- Header ------------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::Valor_Total() {
    db::DataSet& item = *MainTable;
    // Needs both an item in edit or insert state and a user allowed to change notes. Otherwise the
    // stored total stays, whatever edit was left.
    if (!editando(item) || !nota_->Usuario_Autorizado_Alterar_Notas()) return;
    regras_item_avulso::ValoresItem v;
    // The company's line of business is passed on as a flag, so CalculaValorTotal can treat "AGRI"
    // companies differently. The unit goes along for the same calculation, which is why a change
    // of unit also ends in Valor_Total.
    v.agricola = RamoAtividadeEmpresa(tributacao_->nota().fieldByName("CODIGO_EMPRESA").asFloat()) ==
                 QLatin1String("AGRI");
    v.unidade = item.fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
    v.quantidade = dec(item.fieldByName("QUANTIDADE"));
    v.peso = dec(item.fieldByName("PESO"));
    v.valorUnitario = dec(item.fieldByName("VALOR_UNITARIO"));
    v.descontoPercentual = dec(item.fieldByName("DESCONTO_PERCENTUAL"));
    v.descontoValor = dec(item.fieldByName("DESCONTO_VALOR"));
    v.ipi = dec(item.fieldByName("IPI"));
    // IPI_VALOR is both input and result: its current amount goes in here and is overwritten below
    // with v.valorIpi. The total alone must therefore not be written back without it.
    v.ipiValor = dec(item.fieldByName("IPI_VALOR"));
    regras_item_avulso::CalculaValorTotal(v);
    item.fieldByName("VALOR_TOTAL").setAsDecimal(v.valorTotal);
    item.fieldByName("IPI_VALOR").setAsDecimal(v.valorIpi);
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtValoresExit(QObject*) { Valor_Total(); }

void TF_NotasFiscaisAvulsasItensDetalhe::edtUnidadeExit(QObject*) {
    db::DataSet& item = *MainTable;
    if (!editando(item)) return;
    // The description is refreshed from the code before the total is recalculated. Only the total
    // depends on the code; the description is for display beside the edit.
    item.fieldByName("UNIDADE_MEDIDA")
        .setValue(BuscaValor(QStringLiteral("ZELTA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(),
                             item.fieldByName("CODIGO_UNIDADE_MEDIDA").value()));
    Valor_Total();
}

void TF_NotasFiscaisAvulsasItensDetalhe::btnUnidadeClick(QObject*) {
    const QVariant v =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaUnidade), {}, 2, 2, 1, pgSingle, QString());
    // Null means that nothing was chosen, so the item keeps its unit.
    if (v.isNull()) return;
    MainTable->fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(v);
    // Writing the field does not make the edit lose the focus, so the exit handler is called by
    // hand to refresh the description and the total.
    edtUnidadeExit(edtUnidade);
}

void TF_NotasFiscaisAvulsasItensDetalhe::btnProdutoClick(QObject*) {
    edtProduto->setFocus();
    // Decides both the query and the field written, and the two have to agree: a product search
    // returns a CODIGO_PRODUTO, the material search a CODIGO_MATERIAL.
    const bool produto = tipo() == QLatin1String("P");
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8(produto ? kSqlPesquisaProduto : kSqlPesquisaMaterial), {}, 2, 1, 1, pgWordSearch, QString());
    if (v.isNull()) return;
    MainTable->fieldByName(produto ? "CODIGO_PRODUTO" : "CODIGO_MATERIAL").setValue(v);
    edtProdutoExit(edtProduto);
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtProdutoExit(QObject*) {
    db::DataSet& item = *MainTable;
    if (!editando(item)) return;
    const QVariant codigo = item.fieldByName("CODIGO_PRODUTO").value();
    // Only an empty description is filled, so a text already on the item is kept. The unit is
    // filled in the same step, which means that changing the product of a described item leaves
    // its unit alone too.
    if (item.fieldByName("DESCRICAO").asString().isEmpty()) {
        item.fieldByName("DESCRICAO").setValue(BuscaValor(QStringLiteral("ZELTA_VEN.PRODUTO"),
                                                          QStringLiteral("DESCRICAO_FATURAMENTO"),
                                                          QStringLiteral("CODIGO_PRODUTO"), QString(), codigo));
        item.fieldByName("CODIGO_UNIDADE_MEDIDA")
            .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.PRODUTO"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                                 QStringLiteral("CODIGO_PRODUTO"), QString(), codigo));
    }
    // With METODO_C neither the IPI rate nor the CFOP is suggested. The group's ICMS data below is
    // applied under every method.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")) {
        db::Query q(DataBaseName(), QStringLiteral("Q_IpiProduto"));
        q.open(QString::fromUtf8(kSqlIpiProduto), {{QStringLiteral("CODIGO_PRODUTO"), codigo}});
        // The rate is copied only for a product flagged as taxed by IPI. For others the item's IPI
        // is left as it is, not set to 0.
        if (!q.isEmpty() && q.field(0).asInteger() == 1) item.fieldByName("IPI").setAsDecimal(dec(q.field(1)));
        // Only a new item gets a suggested CFOP, so editing a stored one does not replace the code
        // it was saved with.
        if (item.state() == db::State::Insert) {
            const double nota = item.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
            double cfop = buscarCFOPGrupoICMS(true, nota);
            // First the groups of the note's own products are searched, then those of any product
            // for the same destination and category. If the second search also finds nothing, 0 is
            // written.
            if (cfop == 0) cfop = buscarCFOPGrupoICMS(false, nota);
            item.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(cfop);
        }
    }
    exitProduto(true);
}

double TF_NotasFiscaisAvulsasItensDetalhe::buscarCFOPGrupoICMS(bool comProduto, double nota) {
    // The query uses :NOTA in three places, but it is bound once by name. The final 0 is the
    // answer when the query gives no value.
    return db::Query::scalar(QString::fromUtf8(kSqlCfopGrupo),
                             {{QStringLiteral("NOTA"), nota}, {QStringLiteral("COM_PRODUTO"), comProduto ? 1 : 0}}, 0)
        .toDouble();
}

// Reads the ICMS group row for the item's product, the client's region and the note's category.
// With saida true, after a product is chosen, the row overwrites the item's situation, rate and
// reduction; with false, after a situation change, it refreshes the remembered deferral and at
// most fills a missing reduction.
void TF_NotasFiscaisAvulsasItensDetalhe::exitProduto(bool saida) {
    db::DataSet& item = *MainTable;
    if (!editando(item)) return;
    db::DataSet& nota = tributacao_->nota();
    // 1. and 2.
    const QString regiao = RegiaoUFCliente(nota.fieldByName("CODIGO_CLIENTE").asFloat());
    db::Query cliente(DataBaseName(), QStringLiteral("Q_ClienteSimples"));
    cliente.open(QString::fromUtf8(kSqlClienteSimples),
                 {{QStringLiteral("CODIGO_CLIENTE"), nota.fieldByName("CODIGO_CLIENTE").value()}});
    // A client that is not found counts as neither final consumer nor Simples, so the general
    // columns of the group apply.
    const int C = cliente.isEmpty() ? 0 : cliente.field(0).asInteger();
    const int S = cliente.isEmpty() ? 0 : cliente.field(1).asInteger();
    // 3.
    db::Query grupo(DataBaseName(), QStringLiteral("Q_GrupoIcms"));
    // Simples wins over final consumer, but only on rows with the exception flag. With S = 1 and C
    // = 1, a flagged row gives ALIQUOTA_SIMPLES_NACIONAL; an unflagged one gives
    // ALIQUOTA_CONSUMIDOR_FINAL or, if that is null, ALIQUOTA. So a null consumer rate beside a
    // general rate of 18 gives 18. When no row is found, the item and the remembered deferral stay
    // unchanged.
    grupo.open(QString::fromUtf8(kSqlGrupoIcms),
               {{QStringLiteral("S"), S},
                {QStringLiteral("C"), C},
                {QStringLiteral("CODIGO_PRODUTO"), item.fieldByName("CODIGO_PRODUTO").value()},
                {QStringLiteral("DESTINO"), regiao},
                {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // 5.
    if (grupo.isEmpty()) return;
    // 4.
    const Decimal reducao = dec(grupo.fieldByName("REDUCAO"));
    if (saida) {
        item.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(grupo.fieldByName("SITUACAO").value());
        item.fieldByName("ICMS").setAsDecimal(dec(grupo.fieldByName("ALIQUOTA")));
        item.fieldByName("REDUCAO_BASE_ICMS").setAsDecimal(reducao);
        // Called after the new situation, rate and reduction are in the item, so the DIFAL page is
        // judged on them and not on the old product's values.
        tributacao_->habilitarDIFAL();
    }
    // Kept in the shared state rather than written to ICMS_DIFERIDO. It is refreshed in both
    // modes.
    estado().vicmsDiferidoGrupoICMS = dec(grupo.fieldByName("ICMS_DIFERIDO"));
    // The enabled state of the edit is part of the test, and verifica_situacao can change it. That
    // is why edtSituacaoIcmsExit calls this method a second time after that step: the first call
    // may have found the edit closed. A reduction other than 0 is never replaced here.
    if (estado().V_PossuiResolucaoSefaz_33 == 1 && !saida && dec(item.fieldByName("REDUCAO_BASE_ICMS")) == Decimal(0) &&
        reducao > Decimal(0) && edtReducao->isEnabled())
        item.fieldByName("REDUCAO_BASE_ICMS").setAsDecimal(reducao);
}

// --- Desoneration ----------------------------------------------------------------------------

Decimal TF_NotasFiscaisAvulsasItensDetalhe::valorBaseDesoneracao() {
    // Gathers facts about the stored note and the item's current amounts, and leaves the choice of
    // formula to BaseDesoneracaoAvulsa. The note is queried on each call, so its flags are those
    // in the database, while the amounts come from the item as edited.
    db::DataSet& item = *MainTable;
    db::Query q(DataBaseName(), QStringLiteral("Q_NotaDesoneracao"));
    q.open(QString::fromUtf8(kSqlNotaDesoneracao),
           {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), item.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    desoneracao_icms::NotaDesoneracao n;
    // When the note has no row yet, the three flags below are not read and keep the defaults of
    // the structure.
    n.existe = !q.isEmpty();
    if (n.existe) {
        n.complemento = q.fieldByName("NOTA_COMPLEMENTO").asInteger() == 1;
        n.pontoVenda = !q.fieldByName("PDV").isNull();
        n.cupom = !q.fieldByName("ID_CUPOM").isNull();
    }
    n.descontoValor = dec(item.fieldByName("DESCONTO_VALOR"));
    return desoneracao_icms::BaseDesoneracaoAvulsa(n, dec(item.fieldByName("VALOR_TOTAL")),
                                                   item.fieldByName("CODIGO_UNIDADE_MEDIDA").asString(),
                                                   dec(item.fieldByName("PESO")), dec(item.fieldByName("QUANTIDADE")),
                                                   dec(item.fieldByName("VALOR_UNITARIO")));
}

void TF_NotasFiscaisAvulsasItensDetalhe::calcularDesoneracao() {
    namespace d = desoneracao_icms;
    db::DataSet& item = *MainTable;
    const tributacao_item_saida::Estado& e = estado();
    d::EntradaAvulsa entrada;
    // Fills the shared part of the input first, so the assignments below have the last word on the
    // fields they set.
    tributacao_->dadosDesoneracao(entrada);
    entrada.resolucaoSefaz33 = e.V_PossuiResolucaoSefaz_33;
    // The total has to be current at this point, because it is read from the field and not worked
    // out again here.
    entrada.total = dec(item.fieldByName("VALOR_TOTAL"));
    entrada.aliquota = dec(item.fieldByName("ALIQUOTA_DESONERACAO"));
    entrada.reducao = dec(item.fieldByName("REDUCAO_BASE_ICMS"));
    // The base is read only when a grossed-up formula needs it.
    if (e.V_PossuiResolucaoSefaz_33 == 1) entrada.base = valorBaseDesoneracao();
    // The decision is passed as a lambda that reads entrada by reference, so every input must be
    // set before this call. When the resolution flag is not 1, base keeps its default and the
    // query behind valorBaseDesoneracao is spared.
    const d::Resultado r =
        tela_item_saida::decideDesoneracao([&entrada] { return d::DecideAvulsa(entrada); }, edtAliquotaDesoneracao);
    // The result reaches the item only here. The last argument names the column for the amount,
    // the one edtValorDesoneracao shows.
    d::Aplica(r, item, e.V_CodigoAjusteIcmsDesonerado, "VALOR_DESONERACAO");
}

} // namespace zelta
