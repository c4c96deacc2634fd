/*
 * Lets a clerk edit the taxes of one outgoing-note item directly in the note form's item dataset,
 * so results land in the bound fields. The constructor builds the edits, lends them to the shared
 * Tributacao object and wires their exits. FormShow then sets the baseline values in estado() that
 * the exit handlers compare with to tell a real change from a mere visit. A changed ICMS situation
 * runs the longest path: situation rules, base, ST groups, product-group defaults, desoneration
 * and the monophasic branch. Unless the calculation method is METODO_C, closing is held back while
 * the weighing lots disagree with the item's quantity.
 */
#include "fiscalnotes/U_NotasFiscaisFaturamentoItensDetalhe.h"

#include "fiscalnotes/DesoneracaoIcms.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe_p.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

using core::Decimal;
using notasfiscaisdetalhe::editando;
using tela_item_saida::pinta;
using tributacao_item_saida::Controle;
using Janela = TF_NotasFiscaisFaturamentoItensDetalhe;

namespace {

// Opened in FormShow for the item on screen. Verifica_Pesagens uses the rows just to learn whether
// the item has lots; the totals it compares come from separate queries on the same table.
const char* const kSqlItemLote = R"(SELECT /*PRG #6753*/ L.*
  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE L
 WHERE L.ID_ITEM_SAIDA_PRODUTO = :id_item_saida_produto
 ORDER BY L.ID_ITEM_SAIDA_PRODUTO_LOTE)";

// The extra row with a null code gets ORDEM 0 and so sorts ahead of the real formats, which have
// 1. It gives the list an empty entry beside the codes of the view.
const char* const kSqlFormato = R"(SELECT /*PRG #6753*/ CODIGO, DESCRICAO FROM (
SELECT NULL CODIGO, '' DESCRICAO, 0 ORDEM FROM DUAL
UNION ALL
SELECT CODIGO, DESCRICAO, 1 FROM ZELTA_FIS.VW_FORMATO_ICMS_ST_RETIDO)
 ORDER BY ORDEM, CODIGO)";

// Read by habilitarGruposST, which compares the result with 1. The NVL makes a situation whose
// flag was never filled count as one without ST.
const char* const kSqlSubstituicao = R"(SELECT /*PRG #6753*/ NVL(SUBSTITUICAO_TRIBUTARIA, 0)
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA
 WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA)";

// The column order matters: kBuscaSituacaoIcms takes the code from column 1, so swapping the two
// columns means changing that number as well.
const char* const kSqlPesquisaSituacaoIcms = R"(SELECT /*PRG #6753*/ CODIGO_SITUACAO_TRIBUTARIA "Situação Tributária",
       DESCRICAO "Descrição"
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA
 ORDER BY CODIGO_SITUACAO_TRIBUTARIA)";

const char* const kSqlPesquisaSituacaoPis = R"(SELECT /*PRG #6753*/ DESCRICAO "Descrição",
       CODIGO_SITUACAO_PIS_COFINS "Situação Tributária"
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS
 ORDER BY CODIGO_SITUACAO_PIS_COFINS)";

// The situations' searches: the classic list, the ICMS code in its first column.
const tela_item_saida::BuscaSituacao kBuscaSituacaoIcms{kSqlPesquisaSituacaoIcms, tela_item_saida::BuscaSituacao::Lista::Classica, 1};
// The window is wider while it shows the fuel panel.
const tela_item_saida::LargurasMonofasica kLargurasMonofasica{781, 643, 189, 399};
// The final 2 is the place of the code in this query, which lists the description first. The ICMS
// search has them the other way round and therefore uses 1.
const tela_item_saida::BuscaSituacao kBuscaSituacaoPis{kSqlPesquisaSituacaoPis, tela_item_saida::BuscaSituacao::Lista::Classica, 2};

// The left join keeps a customer that has no ENTIDADE row, with the Simples flag as 0. A plain
// join would return no row and lose the final-consumer flag too.
const char* const kSqlClienteSimples = R"(SELECT /*PRG #6753*/ NVL(E.SIMPLES_NACIONAL, 0), NVL(C.CONSUMIDOR_FINAL, 0)
  FROM ZELTA_FIN.CLIENTE C
  LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// The ICMS group row of the note and the product: rate, reduction and deferral
// by the customer's Simples and final-consumer flags (S and F).
const char* const kSqlGrupoProduto = R"(SELECT /*PRG #6753*/
       NVL(CASE WHEN :S = 1 AND NVL(IG.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN IG.ALIQUOTA_SIMPLES_NACIONAL
                WHEN :F = 1 THEN NVL(IG.ALIQUOTA_CONSUMIDOR_FINAL, IG.ALIQUOTA)
                ELSE IG.ALIQUOTA END, 0) ALIQUOTA_ICMS,
       NVL(CASE WHEN :S = 1 AND NVL(IG.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN IG.REDUCAO_SIMPLES_NACIONAL
                WHEN :F = 1 THEN NVL(IG.REDUCAO_CONSUMIDOR_FINAL, IG.REDUCAO)
                ELSE IG.REDUCAO END, 0) ALIQUOTA_REDUCAO,
       IG.CODIGO_NATUREZA_OPERACAO,
       CASE WHEN :S = 1 AND NVL(IG.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN IG.ICMS_DIFERIDO_SIMPLES_NACIONAL
            WHEN :S = 1 AND :F = 0 THEN IG.ICMS_DIFERIDO
            WHEN :F = 1 THEN NVL(IG.ICMS_DIFERIDO_CONSUMIDOR_FINAL, IG.ICMS_DIFERIDO)
            WHEN :S = 0 AND :F = 0 THEN IG.ICMS_DIFERIDO
            ELSE 0 END ICMS_DIFERIDO
  FROM ZELTA_MAT.NOTA_SAIDA N
  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  JOIN ZELTA_MAT.ESTADO E ON E.UF = C.UF
  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
  JOIN ZELTA_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS
                                   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO
                                   AND IG.DESTINO = E.CODIGO_REGIAO_UF
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)";

// Where each edit sits: its container (see kConteineres), grid row and column.
enum Conteiner {
    // The values are positions in the container list that montaTela hands to Grades: ComCredito is
    // 4 and gbComCredito is the fifth entry there. A new area must go into the same place in both,
    // or the edits land in another box.
    Cabecalho,
    Icms,
    SujeitoRetencao,
    RetidoAnteriormente,
    ComCredito,
    SemCredito,
    Ipi,
    PisCofins,
    Difal,
    // Must stay last: its value, 9, is the number of containers, and the loop at the end of
    // montaTela runs up to it.
    NConteineres
};

// Turns a blank field into zero so that the sums below can go on. It can't tell a blank from a
// typed 0, which is why existeProduto tests isNull itself where the difference matters.
Decimal dec(const db::Field& f) { return f.isNull() ? Decimal(0) : f.asDecimal(); }

} // namespace

// The note form is kept as a plain pointer and its Q_Item_Saida is handed on to Tributacao, so the
// note form has to outlive this window.
TF_NotasFiscaisFaturamentoItensDetalhe::TF_NotasFiscaisFaturamentoItensDetalhe(TF_NotasFiscaisDetalhe* nota,
                                                                               QWidget* owner)
    : TF_DetailGrid5(owner),
      Q_Item_Lote(DataBaseName(), QStringLiteral("Q_Item_Lote")),
      Q_Formato(DataBaseName(), QStringLiteral("Q_Formato")),
      DS_Formato(QStringLiteral("DS_Formato"), &Q_Formato),
      dsDief(QStringLiteral("dsDief")),
      nota_(nota) {
    setObjectName(QStringLiteral("F_NotasFiscaisFaturamentoItensDetalhe"));
    setCaption(QStringLiteral("Detalhes Item Saída - Faturamento"));
    // Created ahead of the rest because dsDief points at its qryDief and ligaEventos passes it on.
    // It receives this window as its set of controls, which are still unbuilt here and get
    // registered below.
    tributacao_ = std::make_unique<tributacao_item_saida::Tributacao>(*nota, nota->Q_Item_Saida, *this);
    dsDief.setDataSet(&tributacao_->qryDief);
    Q_Item_Lote.sql().setText(QString::fromUtf8(kSqlItemLote));
    Q_Formato.sql().setText(QString::fromUtf8(kSqlFormato));
    // The order of these three calls is fixed: montaTela fills the edit and button pointers that
    // registraControles registers and ligaEventos binds.
    montaTela();
    registraControles();
    ligaEventos();
    B_Novo->hide();
    FirstTabField = edtNatureza;
    // The width 643 also appears in kLargurasMonofasica, next to the wider 781; change both
    // together.
    resize(643, 520);
    // Comes last so that whatever it triggers finds the controls built, registered and wired.
    fireCreate();
}

TF_NotasFiscaisFaturamentoItensDetalhe::~TF_NotasFiscaisFaturamentoItensDetalhe() = default;

// Each FieldRow names the dataset field, the grid place and, in "into", the member that receives
// the new edit. Those members can be used only after the matching g.campos call, so the extra
// buttons, texts and lists are added further down.
void TF_NotasFiscaisFaturamentoItensDetalhe::montaTela() {
    db::DataSource* ds = &nota_->DS_Item_Saida;
    // Has to come first, since the pages and boxes below are built inside the header and tabs of
    // this body.
    const tela_item_saida::Corpo c = tela_item_saida::montaCorpo(*this, ClientLayout(), false);
    QWidget* cabecalho = c.cabecalho;

    const tela_item_saida::Monofasica monofasica{"Sujeito a Retenção", "Retido Anteriormente", "GB_SujeitoRetencao",
                                                 "GB_RetidoAnteriormente"};
    const tela_item_saida::PaginaIcms paginaIcms = tela_item_saida::montaPaginaIcms(TabICMS, &monofasica);
    QWidget* icms = paginaIcms.edits;
    Pn_TributacaoMonofasica = paginaIcms.painel;
    GB_SujeitoRetencao = paginaIcms.retencao;
    GB_RetidoAnteriormente = paginaIcms.retido;

    // The DIEF operation sits in its own widget outside the two group boxes. habilitarGruposST
    // walks the children of those boxes, so this list stays out of its reach.
    auto* st = new QWidget(TabICMSST);
    auto* colunaSt = new QVBoxLayout(TabICMSST);
    gbComCredito = new QGroupBox(QStringLiteral("ICMS ST"), TabICMSST);
    gbComCredito->setObjectName(QStringLiteral("gbComCredito"));
    gbSemCredito = new QGroupBox(QStringLiteral("ICMS ST Retido Anteriormente"), TabICMSST);
    gbSemCredito->setObjectName(QStringLiteral("gbSemCredito"));
    colunaSt->addWidget(gbComCredito);
    colunaSt->addWidget(gbSemCredito);
    colunaSt->addWidget(st);

    tela_item_saida::Grades g(ds, {cabecalho, icms, GB_SujeitoRetencao, GB_RetidoAnteriormente, gbComCredito,
                                   gbSemCredito, TabIPI, TabPISCOFINS, TabDIFAL});
    // The edits by area, each at its line and place (three grid columns a place).
    constexpr auto Aberto = ui::ReadOnlyRule::Field, Travado = ui::ReadOnlyRule::Locked;
    // clang-format off
    const ui::FieldRow camposCabecalho[] = {
        {.name = "edtProduto", .field = "CODIGO_PRODUTO", .label = "Produto", .readOnly = Travado, .into = edtProduto, .line = 0, .column = 1},
        {.name = "edtQuantidade", .field = "QUANTIDADE", .label = "Quantidade", .readOnly = Travado, .into = edtQuantidade, .line = 1, .column = 1},
        {.name = "edtValorUnitario", .field = "VALOR_UNITARIO", .label = "Valor Unitário", .readOnly = Travado, .into = edtValorUnitario, .line = 1, .column = 4},
        {.name = "edtPeso", .field = "PESO", .label = "Peso", .readOnly = Travado, .into = edtPeso, .line = 1, .column = 7},
        {.name = "edtValorTotal", .field = "VALOR_TOTAL", .label = "Valor Total", .readOnly = Travado, .into = edtValorTotal, .line = 2, .column = 1},
        {.name = "edtPauta", .field = "VALOR_UNITARIO_PAUTA", .label = "Valor Unit. Pauta", .readOnly = Travado, .into = edtPauta, .line = 2, .column = 4},
        {.name = "edtNcm", .field = "CODIGO_NCM", .label = "NCM", .readOnly = Aberto, .into = edtNcm, .line = 2, .column = 7},
        {.name = "edtNatureza", .field = "CODIGO_NATUREZA_OPERACAO", .label = "Natureza Operação", .readOnly = Aberto, .into = edtNatureza, .line = 3, .column = 1},
    };
    // The rate and value shown are the NF-e ones (ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE). They are not
    // the ALIQUOTA_ICMS that edtStExit and existeProduto read, so typing a rate here does not by
    // itself write that other field.
    const ui::FieldRow camposIcms[] = {
        {.name = "edtSituacaoIcms", .field = "SITUACAO_TRIBUTARIA_ICMS", .label = "Situação Tributária", .readOnly = Aberto, .into = edtSituacaoIcms, .line = 0, .column = 1},
        {.name = "edtBaseIcms", .field = "BASE_CALCULO_ICMS", .label = "Base Cálculo", .readOnly = Travado, .into = edtBaseIcms, .line = 1, .column = 1, .labelInto = lblBaseIcms},
        {.name = "edtAliquotaIcms", .field = "ALIQUOTA_ICMS_NFE", .label = "Aliq.", .readOnly = Aberto, .into = edtAliquotaIcms, .line = 1, .column = 4, .labelInto = lblAliquotaIcms},
        {.name = "edtValorIcms", .field = "VALOR_ICMS_NFE", .label = "Valor Imposto", .readOnly = Travado, .into = edtValorIcms, .line = 1, .column = 7, .labelInto = lblValorIcms},
        {.name = "edtReducao", .field = "ALIQUOTA_REDUCAO", .label = "Redução Base (%)", .readOnly = Aberto, .into = edtReducao, .line = 2, .column = 1},
        {.name = "edtDiferido", .field = "ICMS_DIFERIDO", .label = "ICMS Diferido (%)", .readOnly = Aberto, .into = edtDiferido, .line = 2, .column = 4},
        {.name = "edtAliquotaDesoneracao", .field = "ALIQUOTA_DESONERACAO", .label = "Alíq. Desoneração (%)", .readOnly = Aberto, .into = edtAliquotaDesoneracao, .line = 3, .column = 1},
        {.name = "edtValorDesoneracao", .field = "VALOR_DESONERACAO_ICMS", .label = "Valor ICMS Desonerado", .readOnly = Aberto, .into = edtValorDesoneracao, .line = 3, .column = 4},
    };
    // The ST value may be typed by hand, but leaving one of the other four edits recomputes it
    // through edtStExit whenever the ST rate is above zero.
    const ui::FieldRow camposComCredito[] = {
        {.name = "edtBaseSt", .field = "BASE_CALCULO_ICMS_ST", .label = "Base Cálculo", .readOnly = Aberto, .into = edtBaseSt, .line = 0, .column = 1},
        {.name = "edtAliquotaSt", .field = "ALIQUOTA_ICMS_ST", .label = "Alíquota (%)", .readOnly = Aberto, .into = edtAliquotaSt, .line = 0, .column = 4},
        {.name = "edtReducaoSt", .field = "ALIQUOTA_REDUCAO_ICMS_ST", .label = "Redução (%)", .readOnly = Aberto, .into = edtReducaoSt, .line = 1, .column = 1},
        {.name = "edtValorSt", .field = "VALOR_ICMS_ST", .label = "Valor", .readOnly = Aberto, .into = edtValorSt, .line = 1, .column = 4},
        {.name = "edtAnulacao", .field = "ANULACAO_PROPORCIONAL", .label = "Anulação Proporcional (%)", .readOnly = Aberto, .into = edtAnulacao, .line = 2, .column = 1},
    };
    const ui::FieldRow camposSemCredito[] = {
        {.name = "edtBaseStRetido", .field = "BASE_CALCULO_ICMS_ST_RETIDO", .label = "Base Cálculo", .readOnly = Aberto, .into = edtBaseStRetido, .line = 1, .column = 1},
        {.name = "edtAliquotaStRetido", .field = "ALIQUOTA_ICMS_ST_RETIDO", .label = "Alíquota (%)", .readOnly = Aberto, .into = edtAliquotaStRetido, .line = 1, .column = 4},
        {.name = "edtReducaoStRetido", .field = "ALIQUOTA_RED_ICMS_ST_RETIDO", .label = "Redução (%)", .readOnly = Aberto, .into = edtReducaoStRetido, .line = 2, .column = 1},
        {.name = "edtValorStRetido", .field = "VALOR_ICMS_ST_RETIDO", .label = "Valor", .readOnly = Aberto, .into = edtValorStRetido, .line = 2, .column = 4},
    };
    // IPI is shown but locked throughout. Its value still matters elsewhere: edtReducaoExit adds
    // VALOR_IPI_NFE to the ICMS calculation for an item with agregar_ipi_icms at 1.
    const ui::FieldRow camposIpi[] = {
        {.name = "edtSituacaoIpi", .field = "SITUACAO_TRIBUTARIA_IPI", .label = "Situação Tributária", .readOnly = Travado, .into = edtSituacaoIpi, .line = 0, .column = 1},
        {.name = "edtBaseIpi", .field = "BASE_CALCULO_IPI", .label = "Base Cálculo", .readOnly = Travado, .into = edtBaseIpi, .line = 1, .column = 1},
        {.name = "edtAliquotaIpi", .field = "ALIQUOTA_IPI_NFE", .label = "Alíquota (%)", .readOnly = Travado, .into = edtAliquotaIpi, .line = 1, .column = 4},
        {.name = "edtValorIpi", .field = "VALOR_IPI_NFE", .label = "Valor", .readOnly = Travado, .into = edtValorIpi, .line = 1, .column = 7},
    };
    // There is a single situation edit for both contributions; the handlers pass the PIS code in
    // the COFINS place too. Bases and rates can be open, while the two resulting values are
    // locked.
    const ui::FieldRow camposPisCofins[] = {
        {.name = "edtSituacaoPis", .field = "SITUACAO_TRIBUTARIA_PIS", .label = "Situação Tributária", .readOnly = Aberto, .into = edtSituacaoPis, .line = 0, .column = 1},
        {.name = "edtBasePis", .field = "BASE_CALCULO_PIS", .label = "Base PIS", .readOnly = Aberto, .into = edtBasePis, .line = 1, .column = 1},
        {.name = "edtAliquotaPis", .field = "ALIQUOTA_PERCENTUAL_PIS", .label = "Alíquota PIS (%)", .readOnly = Aberto, .into = edtAliquotaPis, .line = 1, .column = 4},
        {.name = "edtValorPis", .field = "VALOR_PIS_NFE", .label = "Valor PIS", .readOnly = Travado, .into = edtValorPis, .line = 1, .column = 7},
        {.name = "edtBaseCofins", .field = "BASE_CALCULO_COFINS", .label = "Base COFINS", .readOnly = Aberto, .into = edtBaseCofins, .line = 2, .column = 1},
        {.name = "edtAliquotaCofins", .field = "ALIQUOTA_PERCENTUAL_COFINS", .label = "Alíquota COFINS (%)", .readOnly = Aberto, .into = edtAliquotaCofins, .line = 2, .column = 4},
        {.name = "edtValorCofins", .field = "VALOR_COFINS_NFE", .label = "Valor COFINS", .readOnly = Travado, .into = edtValorCofins, .line = 2, .column = 7},
        {.name = "edtNaturezaReceita", .field = "codigo_natureza_receita", .label = "Natureza Receita", .readOnly = Aberto, .into = edtNaturezaReceita, .line = 3, .column = 1},
    };
    const ui::FieldRow camposDifal[] = {
        {.name = "edtBaseDestino", .field = "BASE_CALCULO_ICMS_UF_DESTINO", .label = "Base UF Destino", .readOnly = Aberto, .into = edtBaseDestino, .line = 0, .column = 1},
        {.name = "edtAliquotaInterna", .field = "ALIQ_ICMS_INTERNA_UF_DESTINO", .label = "Alíq. Interna Destino (%)", .readOnly = Aberto, .into = edtAliquotaInterna, .line = 0, .column = 4},
        {.name = "edtValorRemetente", .field = "VALOR_ICMS_INTER_UF_REM", .label = "ICMS UF Origem", .readOnly = Aberto, .into = edtValorRemetente, .line = 0, .column = 7},
        {.name = "edtReducaoDestino", .field = "ALIQ_INT_REDUCAO_DEST_DIFAL", .label = "Redução Base Destino (%)", .readOnly = Aberto, .into = edtReducaoDestino, .line = 1, .column = 1},
        {.name = "edtPartilha", .field = "PERCENTUAL_ICMS_INTER_PART", .label = "Partilha Destino (%)", .readOnly = Aberto, .into = edtPartilha, .line = 1, .column = 4},
        {.name = "edtValorDestino", .field = "VALOR_ICMS_INTER_UF_DESTINO", .label = "ICMS UF Destino", .readOnly = Aberto, .into = edtValorDestino, .line = 1, .column = 7},
        {.name = "edtPercentualFundo", .field = "PERCENTUAL_COMBATE_POBREZA", .label = "Fundo Pobreza (%)", .readOnly = Aberto, .into = edtPercentualFundo, .line = 2, .column = 1},
        {.name = "edtValorFundo", .field = "VALOR_COMBATE_POBREZA", .label = "Valor Fundo Pobreza", .readOnly = Aberto, .into = edtValorFundo, .line = 2, .column = 4},
        {.name = "edtAliquotaInter", .field = "ALIQUOTA_ICMS_INTER", .label = "Alíq. Interestadual (%)", .readOnly = Aberto, .into = edtAliquotaInter, .line = 2, .column = 7},
    };
    // clang-format on
    g.campos(Cabecalho, camposCabecalho);
    // The index picks the container and the array gives the edits, so an array passed with another
    // index would still build, but in the wrong tab.
    g.campos(Icms, camposIcms);
    tela_item_saida::camposMonofasica<Janela>(g, SujeitoRetencao, RetidoAnteriormente, Aberto);
    g.campos(ComCredito, camposComCredito);
    g.campos(SemCredito, camposSemCredito);
    g.campos(Ipi, camposIpi);
    g.campos(PisCofins, camposPisCofins);
    g.campos(Difal, camposDifal);
    const auto texto = [&g](const char* nome, const char* campo, Conteiner onde, int linha, int coluna, int largura) {
        return g.texto(nome, campo, onde, linha, coluna, largura);
    };
    const auto busca = [&g](const char* nome, Conteiner onde, int linha, int coluna) {
        return g.busca(nome, onde, linha, coluna);
    };
    txtProduto = texto("txtProduto", "DESCRICAO_PRODUTO", Cabecalho, 0, 2, 6);
    btnNatureza = busca("btnNatureza", Cabecalho, 3, 2);
    txtNatureza = texto("txtNatureza", "NATUREZA_OPERACAO", Cabecalho, 3, 3, 5);
    std::tie(btnSituacaoIcms, txtSituacaoIcms) =
        g.pesquisa("btnSituacaoIcms", "txtSituacaoIcms", "DESCRICAO_SITUACAO_TRIBUTARIA", Icms, 0, 2);
    lblUnidadeAliquota = new QLabel(QStringLiteral("%"), icms);
    lblUnidadeAliquota->setObjectName(QStringLiteral("lblUnidadeAliquota"));
    g.grade(Icms)->addWidget(lblUnidadeAliquota, 1, 5);
    btnSituacaoIpi = g.pesquisa("btnSituacaoIpi", "txtSituacaoIpi", "DESCRICAO_SITUACAO_IPI", Ipi, 0, 2).first;
    // The pesquisa helper brings a search button along with the description text. As the IPI
    // situation is locked, the button is switched off, and it is also absent from the F3 list in
    // ligaEventos.
    pinta(btnSituacaoIpi, false);
    std::tie(btnSituacaoPis, txtSituacaoPis) =
        g.pesquisa("btnSituacaoPis", "txtSituacaoPis", "DESCRICAO_SITUACAO_PIS", PisCofins, 0, 2);
    std::tie(btnNaturezaReceita, txtNaturezaReceita) =
        g.pesquisa("btnNaturezaReceita", "txtNaturezaReceita", "descricao_natureza_receita_pc", PisCofins, 3, 2);
    btnCalculoDifal1 = new ui::SpeedButton(QStringLiteral("btnCalculoDifal1"), QStringLiteral("Calcular"), TabDIFAL);
    g.grade(Difal)->addWidget(btnCalculoDifal1, 3, 0, 1, 2);
    // The interstate rate is kept on the item but not offered to the clerk.
    edtAliquotaInter->hide();
    // The label is a separate widget; hiding the edit alone would leave its caption on the tab.
    g.rotulo(edtAliquotaInter)->hide();

    rgTipoUnidade = new ui::DBRadioGroup(QStringLiteral("rgTipoUnidade"), QStringLiteral("Tipo Unidade"), cabecalho);
    rgTipoUnidade->setDataSource(ds);
    rgTipoUnidade->setDataField(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    rgTipoUnidade->setItems({QStringLiteral("Peso"), QStringLiteral("Unidade")},
                            {QStringLiteral("P"), QStringLiteral("U")});
    // Shown for information, not for choosing. The stored P or U decides whether edtReducaoExit
    // multiplies the price by weight or by quantity, and how Verifica_Pesagens totals the lots.
    rgTipoUnidade->setEnabled(false);
    g.grade(Cabecalho)->addWidget(rgTipoUnidade, 0, 8, 3, 2);
    rgModalidadeIcms = g.pauta("rgModalidadeIcms", "MODALIDADE_ICMS", Icms, 4, 0, false, "Base com Preço de Pauta");
    rgModalidadeSt =
        g.pauta("rgModalidadeSt", "MODALIDADE_ICMS_ST", ComCredito, 2, 3, true, "Base com Preço de Pauta", 3);

    // This list lives inside gbSemCredito but is neither a DBEdit nor a DBRadioGroup, so the loops
    // that enable the ST boxes pass it by. FormShow and habilitarGruposST set it separately.
    DBLKFormato = new ui::DBLookupComboBox(QStringLiteral("DBLKFormato"), gbSemCredito);
    DBLKFormato->setDataSource(ds);
    DBLKFormato->setDataField(QStringLiteral("formato_icms_st_retido"));
    DBLKFormato->setListSource(&DS_Formato);
    DBLKFormato->keyField = QStringLiteral("CODIGO");
    DBLKFormato->listField = QStringLiteral("DESCRICAO");
    g.linha("Formato", DBLKFormato, SemCredito, 0, 4);

    lkpcb_Dief = tela_item_saida::listaDief(ds, &dsDief, st);
    auto* linhaDief = new QHBoxLayout(st);
    linhaDief->addWidget(new QLabel(QStringLiteral("Operação ST DIEF"), st));
    linhaDief->addWidget(lkpcb_Dief, 1);

    // Columns count from 0, so columnCount() is the index just past the last used one: a grid
    // using columns 0 to 8 gets its stretch on the empty column 9. That column takes the spare
    // width and keeps the edits together on the left. It must run after the last widget is added,
    // or the stretch would fall on a used column.
    for (int i = 0; i < NConteineres; ++i) g.grade(i)->setColumnStretch(g.grade(i)->columnCount(), 1);
}

// Runs once, after montaTela. The enter handlers for the reduction and the desoneration rate are
// paired with exit handlers, which need the value noted on entry to know whether the clerk changed
// anything.
void TF_NotasFiscaisFaturamentoItensDetalhe::ligaEventos() {
    tela_item_saida::ligaSituacoes(*this);
    ui::bindExit(edtNatureza, this, &Janela::edtNaturezaExit);
    ui::bindClick(btnNatureza, this, &Janela::btnNaturezaClick);
    for (ui::DBEdit* e : {edtBaseSt, edtAliquotaSt, edtReducaoSt, edtAnulacao})
        ui::bindExit(e, this, &Janela::edtStExit);
    ui::bindEnter(edtReducao, this, &Janela::edtReducaoEnter);
    ui::bindExit(edtReducao, this, &Janela::edtReducaoExit);
    ui::bindEnter(edtAliquotaDesoneracao, this, &Janela::edtAliquotaDesoneracaoEnter);
    ui::bindExit(edtAliquotaDesoneracao, this, &Janela::edtAliquotaDesoneracaoExit);
    ui::bindExit(edtPartilha, this, &Janela::edtPartilhaExit);
    ui::bindExit(edtAliquotaIcms, this, &Janela::edtAliquotaIcmsExit);
    // The deferral shares the rate's exit handler: both end in
    // Tributacao::aliquotaOuDiferimentoExit, so a change to either goes through the same
    // calculation.
    ui::bindExit(edtDiferido, this, &Janela::edtAliquotaIcmsExit);
    tela_item_saida::ligaComuns(*this, tributacao_.get(), btnCalculoDifal1);
    // F3 opens the search of the field whose button is enabled.
    tela_item_saida::ligaF3(this, {{edtNatureza, btnNatureza},
                                   {edtSituacaoIcms, btnSituacaoIcms},
                                   {edtSituacaoPis, btnSituacaoPis},
                                   {edtNaturezaReceita, btnNaturezaReceita}});
}

// --- Controls lent to the shared routines ----------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::registraControles() {
    registraComuns(*this);
    // Added on top of the common set. Without a registration here, the shared routines would have
    // no edit behind Controle::StAnulacao.
    registra(Controle::StAnulacao, {edtAnulacao});
    legendaUnidade_ = lblUnidadeAliquota;
}

void TF_NotasFiscaisFaturamentoItensDetalhe::focaNatureza() {
    // A disabled widget can't take the focus, so the request is dropped when the rules have closed
    // the nature edit.
    if (edtNatureza->isEnabled()) edtNatureza->setFocus();
}
void TF_NotasFiscaisFaturamentoItensDetalhe::focaSituacaoIcms() {
    // The page comes forward first, so the edit is visible when it receives the focus.
    PageControl1->setActivePage(TabICMS);
    if (edtSituacaoIcms->isEnabled()) edtSituacaoIcms->setFocus();
}

// --- Opening and closing ------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::FormShow(QObject* sender) {
    // The steps depend on one another: the state is reset before the base class shows the item,
    // the situation rules run before the ST boxes are set, and the baseline situations are noted
    // at the very end.
    tributacao_item_saida::Tributacao& t = *tributacao_;
    db::DataSet& item = *MainTable;
    // 1.
    t.reinicia();
    FirstTabField = edtNatureza;
    TF_DetailGrid5::FormShow(sender);
    estado().vicmsDiferidoGrupoICMS = Decimal(0);
    // The nature the item came with. edtNaturezaExit lets this value pass unchecked, so an old
    // item can be opened and left without a new validation.
    naturezaCarregada_ = item.fieldByName("CODIGO_NATUREZA_OPERACAO").value();
    // 2.
    Q_Item_Lote.open({{QStringLiteral("id_item_saida_produto"), item.fieldByName("ID_ITEM_SAIDA_PRODUTO").value()}});
    // findField is used instead of fieldByName because the query selects L.*: the weight format is
    // applied if the column is there and skipped if it is not.
    if (db::Field* peso = Q_Item_Lote.findField(QStringLiteral("PESO")))
        ui::setValueKind(*peso, ui::ValueKind::Weight);
    t.Q_Entidade.open({{QStringLiteral("CODIGO_CLIENTE"), t.nota().fieldByName("CODIGO_CLIENTE").value()},
                       {QStringLiteral("CODIGO_FORNECEDOR"), t.nota().fieldByName("CODIGO_FORNECEDOR").value()}});
    // 3.
    t.configurarDief(item.fieldByName("OPERACAO").asString(), item.fieldByName("TIPO_NATUREZA").asString(),
                     dec(item.fieldByName("VALOR_ICMS_ST")) + dec(item.fieldByName("VALOR_ICMS_ST_RETIDO")));
    // Must follow configurarDief: the list shows the rows of qryDief through dsDief, and has to be
    // read again once that query is set up for this item's operation, nature and ST values.
    lkpcb_Dief->reloadList();
    // 4.
    const QString situacao = item.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString();
    // Passed twice below, for PIS and for COFINS, because this window keeps one situation for the
    // two.
    const QString pis = item.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    t.verifica_situacao(situacao, item.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), pis, pis);
    // 5.
    PageControl1->setActivePage(TabICMS);
    // Called after verifica_situacao, so that it works on the item and controls as the situation
    // rules left them.
    t.habilitarDIFAL();
    Q_Formato.close();
    Q_Formato.open();
    DBLKFormato->reloadList();
    // 6.
    if (situacao.trimmed().isEmpty()) {
        // With no situation there is no ST flag to look up, so the edits of both boxes are closed
        // directly and the format list with them.
        for (QGroupBox* g : {gbComCredito, gbSemCredito})
            for (QWidget* w : g->findChildren<ui::DBEdit*>()) pinta(w, false);
        DBLKFormato->setEnabled(false);
    } else {
        habilitarGruposST(situacao);
    }
    // 7 to 9.
    t.abreIcms();
    // 10.
    tela_item_saida::mostraMonofasica(t, *this, txtSituacaoIcms, t.produtoMonofasico(), kLargurasMonofasica);
    // The baseline for the exit handlers, taken once the opening work is over. An item opened with
    // situation 20 and left at 20 gives mudou as false, so visiting the edit does not recalculate
    // anything.
    estado().situacaoTributariaICMSAnterior = situacao;
    estado().situacaoTributariaPISCOFINSAnterior = pis;
}

// The base class goes first and may refuse the close by setting None; then the weighings are not
// checked, since the window stays open anyway.
void TF_NotasFiscaisFaturamentoItensDetalhe::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
    if (action == ui::CloseAction::None) return;
    // Verifica_Pesagens totals the lots with SQL on the table, so a lot row still being edited
    // would be missing from the total unless it is posted here.
    if (editando(Q_Item_Lote)) Q_Item_Lote.post();
    // Under METODO_C the lots need not match the quantity, and the window closes without the
    // check. The pending lot row has already been posted by then.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C")) return;
    try {
        Verifica_Pesagens();
    } catch (const Abort&) {
        // The message has been shown and the item is back in edit mode, so the Abort is turned
        // into a refused close and goes no further.
        action = ui::CloseAction::None;
    }
}

void TF_NotasFiscaisFaturamentoItensDetalhe::B_NovoClick(QObject* sender) {
    // Posted before the check for the same reason as in FormClose. Here an Abort from
    // Verifica_Pesagens is not caught: it leaves this handler before the base class can start a
    // new item.
    if (editando(Q_Item_Lote)) Q_Item_Lote.post();
    Verifica_Pesagens();
    TF_DetailGrid5::B_NovoClick(sender);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::Verifica_Pesagens() {
    // An item without lots has nothing to compare and passes. The others are compared by count
    // when the unit is U, and by summed weight otherwise; a mismatch ends in a message and an
    // Abort.
    if (!Q_Item_Lote.active() || Q_Item_Lote.isEmpty()) return;
    db::DataSet& item = *MainTable;
    const QVariant id = item.fieldByName("ID_ITEM_SAIDA_PRODUTO").value();
    const Decimal quantidade = dec(item.fieldByName("QUANTIDADE"));
    QString lotes, qtde;
    if (item.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("U")) {
        // One lot row stands for one unit here, so the rows are counted and their weights ignored.
        const Decimal n = db::values::toDecimal(db::Query::scalar(
            QStringLiteral("SELECT COUNT(1) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :ID"),
            {{QStringLiteral("ID"), id}}, 0));
        // The quantity is rounded half to even before the comparison: 12.5 becomes 12 and matches
        // 12 lots, while 13.5 becomes 14 and needs 14.
        if (core::formatFloat(QStringLiteral(",0"), n) ==
            core::formatFloat(QStringLiteral(",0"), quantidade.rounded(0, core::Rounding::HalfEven)))
            return;
        lotes = core::formatFloat(QStringLiteral("0"), n);
        // The message shows the quantity as stored, not the rounded one used in the comparison, so
        // the clerk sees 12.5 and not 12.
        qtde = core::decimalToStr(quantidade);
    } else {
        const Decimal w = db::values::toDecimal(db::Query::scalar(
            QStringLiteral("SELECT SUM(PESO) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :ID"),
            {{QStringLiteral("ID"), id}}, 0));
        lotes = core::formatFloat(QStringLiteral(",0.000"), w);
        qtde = core::formatFloat(QStringLiteral(",0.000"), quantidade);
        // Comparing the formatted texts limits the check to three decimals: 10.0004 against 10.000
        // passes, 10.001 against 10.000 does not.
        if (lotes == qtde) return;
    }
    ui::Dialogs::messageDlg(QStringLiteral("O total de pesagens ( ") + lotes +
                                QStringLiteral(" ), não confere com a quantidade do item ( ") + qtde +
                                QStringLiteral(" ) !"),
                            ui::mtError, ui::mbOK);
    // The item may have left edit mode on the way here, so it is reopened for the clerk to correct
    // the quantity. The Abort that follows tells the caller to stop without a second message.
    if (!editando(item)) item.edit();
    throw Abort();
}

// --- ICMS situation and ST ------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::habilitarGruposST(const QString& situacao) {
    // Callers pass a situation that is not blank. The code is trimmed because the lookup is by
    // equality, and surrounding blanks could make it miss the row.
    const bool st = db::Query::scalar(QString::fromUtf8(kSqlSubstituicao),
                                      {{QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), situacao.trimmed()}}, 0)
                        .toInt() == 1;
    // Walks the children by class, so an edit or radio group later added to either box follows the
    // ST flag by itself. Labels and other widgets are left as they are.
    for (QGroupBox* g : {gbComCredito, gbSemCredito})
        for (QWidget* w : g->findChildren<QWidget*>())
            if (qobject_cast<ui::DBEdit*>(w) || qobject_cast<ui::DBRadioGroup*>(w)) pinta(w, st);
    DBLKFormato->setEnabled(st);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtSituacaoIcmsEnter(QObject*) { tributacao_->situacaoIcmsEnter(); }

void TF_NotasFiscaisFaturamentoItensDetalhe::edtSituacaoIcmsExit(QObject*) {
    tributacao_item_saida::Tributacao& t = *tributacao_;
    // The order matters: the situation rules and the new base come before the ST boxes, and the
    // desoneration comes after existeProduto. This handler also runs after the search button,
    // through its callback.
    db::DataSet& item = *MainTable;
    // 1.
    t.validarTributacaoMonofasica();
    const QString codigo = item.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString();
    // Worked out once and kept, because step 5 overwrites the previous situation and a later
    // comparison would find no change.
    const bool mudou = codigo != estado().situacaoTributariaICMSAnterior;
    // 2.
    if (mudou) {
        // The description is stored in the item next to the code, so it has to be refreshed
        // whenever the code changes.
        item.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA")
            .setValue(BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), codigo));
        const QString pis = item.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
        t.verifica_situacao(codigo, item.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), pis, pis);
        // Called by hand because the clerk did not leave the reduction edit. It recomputes the
        // base and the ICMS value from the item as verifica_situacao has just left it, hence the
        // place after that call.
        edtReducaoExit(edtReducao);
    }
    // 3.
    if (codigo.trimmed().isEmpty()) {
        for (QGroupBox* g : {gbComCredito, gbSemCredito})
            for (QWidget* w : g->findChildren<ui::DBEdit*>()) pinta(w, false);
    } else {
        habilitarGruposST(codigo);
    }
    // 4.
    existeProduto(false);
    // 5.
    if (mudou) {
        // Needed although edtReducaoExit may have done it already: that handler does so only when
        // the reduction changed, whereas here the situation changed. It also comes after
        // existeProduto, which can fill in the reduction this calculation reads.
        calcularDesoneracao();
        // Moves the baseline to the new code, so leaving the edit again without typing does not
        // repeat the recalculation.
        estado().situacaoTributariaICMSAnterior = codigo;
        if (t.monofasicaAtiva()) {
            // The parameters are loaded before the calculation, which would otherwise run on those
            // of the earlier situation.
            t.carregarParametrosMonofasica();
            t.calcularICMSMonofasico();
        } else {
            // The base the window opened with comes back only for an item that was
            // monophasic, whose base was a quantity; otherwise it would undo the base
            // the reduction's exit just took from the server and leave the ICMS value
            // computed on another base.
            if (estado().V_SituacaoTributariaIcmsOrigemMonofasica)
                item.fieldByName("BASE_CALCULO_ICMS").setAsDecimal(estado().Old_BaseCalculoICMS);
            t.limpaMonofasica();
        }
        // The captions are chosen from the new code itself, after both branches, so they switch in
        // either direction between a monophasic item and a common one.
        legendasIcms(tributacao_item_saida::CodigoMonofasico(codigo));
    }
}

void TF_NotasFiscaisFaturamentoItensDetalhe::btnSituacaoIcmsClick(QObject*) {
    // The callback runs the normal exit handler after the search, so a situation picked from the
    // list goes through the same steps as a typed one.
    tela_item_saida::pesquisaSituacao(kBuscaSituacaoIcms, *MainTable, edtSituacaoIcms,
                                      [this] { edtSituacaoIcmsExit(edtSituacaoIcms); });
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtSituacaoPisEnter(QObject*) { tributacao_->situacaoPisEnter(); }

void TF_NotasFiscaisFaturamentoItensDetalhe::edtSituacaoPisExit(QObject*) {
    // An unchanged code stops here, so bases, rates and values adjusted by the clerk are not
    // reworked by passing through the edit.
    if (!tributacao_->situacaoPisMudou()) return;
    db::DataSet& item = *MainTable;
    const QString pis = item.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    // The ICMS and IPI situations are passed as they stand in the item, because the rules are
    // applied for the whole set at once. The PIS code again serves for COFINS.
    tributacao_->verifica_situacao(item.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString(),
                                   item.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), pis, pis);
    // Tested after verifica_situacao, which may have just closed the base edit for the new
    // situation.
    if (edtBasePis->isEnabled() && edtBasePis->isVisible()) edtBasePis->setFocus();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::btnSituacaoPisClick(QObject*) {
    tela_item_saida::pesquisaSituacao(kBuscaSituacaoPis, *MainTable, edtSituacaoPis,
                                      [this] { edtSituacaoPisExit(edtSituacaoPis); });
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtNaturezaExit(QObject*) {
    db::DataSet& item = *MainTable;
    // A blank nature is let through without a check, as is an item that is not being edited.
    if (!editando(item) || edtNatureza->text().trimmed().isEmpty()) return;
    // Only a nature the clerk changed is checked.
    if (item.fieldByName("CODIGO_NATUREZA_OPERACAO").value() == naturezaCarregada_) return;
    // The Abort cuts the exit short when the nature is refused. naturezaCarregada_ is not moved
    // here, so a changed nature is checked again each time the edit is left during this opening.
    if (!tributacao_->verificaNatureza()) throw Abort();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::btnNaturezaClick(QObject*) {
    // With the focus on the edit before the search opens, leaving it later runs edtNaturezaExit,
    // so a nature picked from the list is checked like a typed one.
    edtNatureza->setFocus();
    tributacao_->pesquisaNatureza(false);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtStExit(QObject*) {
    db::DataSet& item = *MainTable;
    const Decimal aliquotaSt = dec(item.fieldByName("ALIQUOTA_ICMS_ST"));
    // With the ST rate blank or zero, the ST value is left untouched, so an amount typed by hand
    // stays.
    if (aliquotaSt <= Decimal(0)) return;
    const Decimal cem(100);
    // The item's stored ICMS rate, not the NF-e one; the ST reduction does not enter.
    const Decimal aliquota = dec(item.fieldByName("ALIQUOTA_ICMS"));
    const Decimal base = dec(item.fieldByName("BASE_CALCULO_ICMS"));
    // The item's own ICMS, to be taken off the ST. With ST rate 18, ST base 1400, ICMS rate 12 and
    // base 1000, the own ICMS is 120 and the ST is 252 - 120 = 132.
    const Decimal proprio = aliquota / cem * base;
    // The proportional annulment shrinks the deduction, so it raises the ST. With an own ICMS of
    // 120 and an annulment of 50, only 60 is taken off and 252 gives 192. The result is stored
    // without rounding.
    item.fieldByName("VALOR_ICMS_ST")
        .setAsDecimal(aliquotaSt / cem * dec(item.fieldByName("BASE_CALCULO_ICMS_ST")) -
                      (proprio - proprio * dec(item.fieldByName("ANULACAO_PROPORCIONAL")) / cem));
}

// --- ICMS base, the group's defaults and the desoneration --------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::edtReducaoEnter(QObject*) { tributacao_->reducaoEnter(); }

// Recomputes the ICMS base and value of a common item whenever it runs, since price, weight or
// note totals may differ from the last time. The desoneration, and the whole monophasic
// calculation, wait for a changed reduction.
void TF_NotasFiscaisFaturamentoItensDetalhe::edtReducaoExit(QObject*) {
    tributacao_item_saida::Tributacao& t = *tributacao_;
    db::DataSet& item = *MainTable;
    const Decimal reducao = dec(item.fieldByName("ALIQUOTA_REDUCAO"));
    // Called after the work is done, so that the next exit compares with the reduction already
    // applied. A negative reduction is remembered as 0.
    const auto guardaReducao = [this, &reducao] {
        estado().old_aliquota_reducao = reducao > Decimal(0) ? reducao : Decimal(0);
    };
    // The base of a monophasic item is a quantity, not an amount of money, so it must not reach
    // the CalculoIcms call below.
    if (t.monofasicaAtiva()) {
        if (reducao != estado().old_aliquota_reducao) {
            t.calcularICMSMonofasico();
            guardaReducao();
        }
        return;
    }
    const Decimal unitario = dec(item.fieldByName("VALOR_UNITARIO"));
    const Decimal pauta = dec(item.fieldByName("VALOR_UNITARIO_PAUTA"));
    // The higher of the unit price and the list price (pauta) is taxed: 10 against a pauta of 12
    // gives 12. A blank pauta counts as 0, so the unit price wins.
    const Decimal preco = unitario >= pauta ? unitario : pauta;
    // Price times measure is the gross amount: an item of type P with weight 5 at price 12 gives
    // 60, whatever its quantity. Types other than P use the quantity.
    const Decimal medida = item.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("P")
                               ? dec(item.fieldByName("PESO"))
                               : dec(item.fieldByName("QUANTIDADE"));
    const Decimal ipi =
        item.fieldByName("agregar_ipi_icms").asInteger() == 1 ? dec(item.fieldByName("VALOR_IPI_NFE")) : Decimal(0);
    // CalculoIcms changes some of its arguments, so it works on these local copies. Only the base
    // and the ICMS value go back to the item; whatever happens to the rate, reduction, discount
    // and expenses copies is dropped.
    Decimal aliquota = dec(item.fieldByName("ALIQUOTA_ICMS_NFE"));
    Decimal red = reducao;
    Decimal base = dec(item.fieldByName("BASE_CALCULO_ICMS"));
    Decimal desconto = dec(item.fieldByName("DESCONTO"));
    Decimal despesasItem(0);
    Decimal valorIcms = dec(item.fieldByName("VALOR_ICMS_NFE"));
    db::DataSet& nota = t.nota();
    // The discount, product total and accessory expenses come from the note, while the gross
    // amount, freight, IPI and tax type belong to the item. Mind the order when editing, as many
    // arguments are plain decimals and a swap would still compile.
    nota_->CalculoIcms(dec(nota.fieldByName("DESCONTO")), medida * preco, dec(nota.fieldByName("TOTAL_PRODUTOS")),
                       dec(nota.fieldByName("DESPESAS_ACESSORIAS")), dec(item.fieldByName("VALOR_FRETE")), ipi,
                       item.fieldByName("CODIGO_TIPO_TRIBUTACAO_ICMS").asInteger(), true, true, aliquota, red, base,
                       desconto, despesasItem, valorIcms);
    item.fieldByName("BASE_CALCULO_ICMS").setAsDecimal(base);
    item.fieldByName("VALOR_ICMS_NFE").setAsDecimal(valorIcms);
    // Must follow the two writes above, because calcularDesoneracao reads BASE_CALCULO_ICMS from
    // the item and would otherwise use the old base.
    if (reducao != estado().old_aliquota_reducao) {
        calcularDesoneracao();
        guardaReducao();
    }
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtAliquotaDesoneracaoEnter(QObject*) {
    tributacao_->aliquotaDesoneracaoEnter();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtAliquotaDesoneracaoExit(QObject*) {
    // The shared routine tells whether there is something to recalculate; passing through the edit
    // without a change leaves the desoneration as it is.
    if (tributacao_->aliquotaDesoneracaoExit()) calcularDesoneracao();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtPartilhaExit(QObject*) { existeProduto(true); }

void TF_NotasFiscaisFaturamentoItensDetalhe::edtAliquotaIcmsExit(QObject*) { tributacao_->aliquotaOuDiferimentoExit(); }

// With saida true it refreshes the product description and stops before the group query. With
// false, from the change of ICMS situation, it leaves the description alone and goes on to the
// ICMS group's defaults.
void TF_NotasFiscaisFaturamentoItensDetalhe::existeProduto(bool saida) {
    db::DataSet& item = *MainTable;
    // Fields can be written only while the item is being edited, so a browsed item is left alone.
    if (!editando(item)) return;
    // 1.
    if (saida)
        item.fieldByName("descricao_produto")
            .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_PRODUTO"), QString(),
                                 item.fieldByName("Codigo_Produto").value()));
    // 2.
    db::Query cliente(DataBaseName(), QStringLiteral("Q_ClienteSimples"));
    cliente.open(QString::fromUtf8(kSqlClienteSimples),
                 {{QStringLiteral("CODIGO_CLIENTE"), tributacao_->nota().fieldByName("codigo_cliente").value()}});
    // A customer that is not found counts as neither Simples nor final consumer, which leads the
    // group query to its general columns.
    const int S = cliente.isEmpty() ? 0 : cliente.field(0).asInteger();
    const int F = cliente.isEmpty() ? 0 : cliente.field(1).asInteger();
    // 3. Only from the situation change, and only for an item whose nature, rate and reduction are all filled.
    if (saida) return;
    // Null and zero differ here: an item with a blank reduction stops at this point, while one
    // with a reduction of 0 goes on and may receive the group's reduction below.
    for (const char* c : {"codigo_natureza_operacao", "aliquota_icms", "aliquota_reducao"})
        if (item.fieldByName(c).isNull()) return;
    // 4.
    db::Query grupo(DataBaseName(), QStringLiteral("Q_GrupoProduto"));
    // The Simples exception wins over the final-consumer values. For S = 1 and F = 1, a group with
    // the exception gives the Simples deferral; without it, the final-consumer deferral is used,
    // or the general one if that is null.
    grupo.open(QString::fromUtf8(kSqlGrupoProduto),
               {{QStringLiteral("S"), S},
                {QStringLiteral("F"), F},
                {QStringLiteral("SEQUENCIAL_PRODUTO"), item.fieldByName("SEQUENCIAL_PRODUTO").value()},
                {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), item.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    // The group row needs a match on product group, order category and destination region at once.
    // Without one there is no default to apply.
    if (grupo.isEmpty()) return;
    // 5.
    estado().vicmsDiferidoGrupoICMS = dec(grupo.fieldByName("ICMS_DIFERIDO"));
    // The group's reduction fills a gap and never replaces a value: an item at 0 with a group at
    // 30 becomes 30, an item at 10 stays at 10. The edit must also be enabled, so a situation that
    // closes the reduction does not receive one this way.
    const Decimal reducaoGrupo = dec(grupo.fieldByName("ALIQUOTA_REDUCAO"));
    if (estado().V_PossuiResolucaoSefaz_33 == 1 && dec(item.fieldByName("aliquota_reducao")) == Decimal(0) &&
        reducaoGrupo > Decimal(0) && edtReducao->isEnabled())
        item.fieldByName("aliquota_reducao").setAsDecimal(reducaoGrupo);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::calcularDesoneracao() {
    namespace d = desoneracao_icms;
    // Gathers the inputs, lets Decide work out the result and Aplica write it. It reads the base
    // and reduction from the item, so callers store those first.
    db::DataSet& item = *MainTable;
    const tributacao_item_saida::Estado& e = estado();
    d::Entrada entrada;
    // Fills its part of the inputs first; the assignments below come after it and therefore
    // prevail for the members they set.
    tributacao_->dadosDesoneracao(entrada);
    // The same setting that FormClose reads to skip the weighing check, so changing it affects
    // both the desoneration and the closing of the window.
    entrada.metodo = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    entrada.resolucaoSefaz33 = e.V_PossuiResolucaoSefaz_33;
    entrada.aliquota = dec(item.fieldByName("ALIQUOTA_DESONERACAO"));
    entrada.base = dec(item.fieldByName("BASE_CALCULO_ICMS"));
    entrada.preco = dec(item.fieldByName("PRECO_NOTA_FISCAL"));
    entrada.reducao = dec(item.fieldByName("ALIQUOTA_REDUCAO"));
    // Decide is handed over as a call and run by the helper, which also gets the rate edit. The
    // lambda holds entrada by reference, so it has to be completely filled before this point.
    const d::Resultado r =
        tela_item_saida::decideDesoneracao([&entrada] { return d::Decide(entrada); }, edtAliquotaDesoneracao);
    // The adjustment code comes from estado(), not from the item, so it has to be set there before
    // a desoneration is applied.
    d::Aplica(r, item, e.V_CodigoAjusteIcmsDesonerado);
}

} // namespace zelta
