/*
 * Shows one returned item of a fiscal note and lets the clerk correct its tax data, working
 * directly on the row of the note form's Q_Item_Devolucao. Leaving an edit starts the work: a tax
 * situation is looked up, its flags open, close or zero the dependent edits, and the ICMS, ST,
 * PIS/COFINS and DIFAL amounts are worked out again. The methods share V_CodigoTipoTributacao,
 * which verificarSituacaoDevolucao sets and the handling of the highlighted ICMS reads, so the
 * situations must be applied before that. The Enter handlers keep the old value so that an edit
 * left unchanged costs nothing. Amounts are written only while the row is being edited.
 */
#include "fiscalnotes/U_NotasFiscaisDevolucaoItensDetalhe.h"

#include "fiscalnotes/RegrasItemDevolucao.h"
#include "fiscalnotes/TelaItemSaida.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe_p.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Difal.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

using core::Decimal;
using notasfiscaisdetalhe::editando;
using tela_item_saida::pinta;
using tributacao_item_saida::Controle;
using Janela = TF_NotasFiscaisDevolucaoItensDetalhe;

namespace {

// The columns are read by position in verificarSituacaoDevolucao, as tax type, reduction type,
// deferral and substitution, so their order is part of the contract. NVL makes a missing flag
// count as 0, that is, as not applying.
const char* const kSqlSituacaoIcms = R"(SELECT /*PRG #6753*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0),
       NVL(DIFERIMENTO, 0), NVL(SUBSTITUICAO_TRIBUTARIA, 0)
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA
 WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO)";

const char* const kSqlTipoPis = R"(SELECT /*PRG #6753*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0)
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS
 WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO)";

// A row comes back only for a situation flagged as having its own exception. Finding no row is
// therefore meaningful: recalcularBasePisCofins then turns to the company's settings.
const char* const kSqlDeducoesSituacao = R"(SELECT /*PRG #6753*/ NVL(DEDUZ_ICMS_BASE_PIS, 0), NVL(DEDUZ_ICMS_BASE_COFINS, 0),
       NVL(DEDUZ_FECP_BASE_PIS, 0), NVL(DEDUZ_FECP_BASE_COFINS, 0)
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS
 WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO
   AND NVL(POSSUI_EXCECAO_BASE_PIS_COFINS, 0) = 1)";

// The four flags stand in the same order as in kSqlDeducoesSituacao, namely ICMS from PIS, ICMS
// from COFINS, FECP from PIS and FECP from COFINS. Both results are read through the same indexes,
// so change the two queries together.
const char* const kSqlDeducoesEmpresa = R"(SELECT /*PRG #6753*/ NVL(DEDUZ_ICMS_PIS, 0), NVL(DEDUZ_ICMS_COFINS, 0),
       NVL(DEDUZ_FECP_BASE_PIS, 0), NVL(DEDUZ_FECP_BASE_COFINS, 0)
  FROM ZELTA_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = :CODIGO)";

// Tells whether the supplier has an injunction that takes ICMS out of the PIS base. The
// recalculation of the PIS/COFINS bases depends on this flag.
const char* const kSqlLiminar = R"(SELECT /*PRG #6753*/ NVL(LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0)
  FROM ZELTA_MAT.FORNECEDOR
 WHERE CODIGO_FORNECEDOR = :CODIGO)";

// Finds the quantity with which the material came in on the note being returned. The caller reads
// the first row only, so the ORDER BY decides which entry counts when the material appears more
// than once.
const char* const kSqlQuantidadeEntrada = R"(SELECT /*PRG #6753*/ NVL(IE.QUANTIDADE, 0)
  FROM ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO E
  JOIN ZELTA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA
 WHERE E.ID_ENTRADA_NOTA_DEVOLUCAO = :ID_ENTRADA_NOTA_DEVOLUCAO
   AND IE.CODIGO_MATERIAL = :CODIGO_MATERIAL
 ORDER BY IE.SEQUENCIAL_ITEM_ENTRADA)";

const char* const kSqlPesquisaSituacaoIcms = R"(SELECT /*PRG #6753*/ DESCRICAO "Descrição",
       CODIGO_SITUACAO_TRIBUTARIA "Situação Tributária"
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA)";

const char* const kSqlPesquisaSituacaoIpi = R"(SELECT /*PRG #6753*/ DESCRICAO "Descrição",
       CODIGO_SITUACAO_IPI "Código Situação Tributária"
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI)";

const char* const kSqlPesquisaSituacaoPis = R"(SELECT /*PRG #6753*/ DESCRICAO, CODIGO_SITUACAO_PIS_COFINS "Situação Tributária"
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS)";

// The situations' searches: ICMS and IPI by words (IPI sorted by its code), PIS/COFINS in the classic list.
const tela_item_saida::BuscaSituacao kBuscaSituacaoIcms{kSqlPesquisaSituacaoIcms};
const tela_item_saida::BuscaSituacao kBuscaSituacaoIpi{kSqlPesquisaSituacaoIpi, tela_item_saida::BuscaSituacao::Lista::Palavras, 2, "Código Situação Tributária"};
const tela_item_saida::BuscaSituacao kBuscaSituacaoPis{kSqlPesquisaSituacaoPis, tela_item_saida::BuscaSituacao::Lista::Classica, 2};

const char* const kSqlPesquisaMaterial = R"(SELECT /*PRG #6753*/ NOME "Nome", CODIGO_MATERIAL "Código"
  FROM ZELTA_MAT.MATERIAL)";

const char* const kSqlPesquisaUnidade = R"(SELECT /*PRG #6753*/ DESCRICAO "Descrição", CODIGO_UNIDADE_MEDIDA "Código"
  FROM ZELTA_MAT.UNIDADE_MEDIDA)";

// Lists the warehouses of the note's company only, which matches the check that kSqlAlmoxarifado
// makes on a typed code.
const char* const kSqlPesquisaAlmoxarifado = R"(SELECT /*PRG #6753*/ NOME "Nome", CODIGO_ALMOXARIFADO "Código"
  FROM ZELTA_MAT.V_ALMOXARIFADO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The inner join gives a row only if the material's warehouse is present in V_ALMOXARIFADO.
// Otherwise edtMaterialExit finds nothing and leaves the item's name and warehouse as they were.
const char* const kSqlMaterial = R"(SELECT /*PRG #6753*/ M.NOME, M.CODIGO_ALMOXARIFADO, A.NOME NOME_ALMOXARIFADO
  FROM ZELTA_MAT.MATERIAL M
  JOIN ZELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL)";

const char* const kSqlAlmoxarifado = R"(SELECT /*PRG #6753*/ NOME
  FROM ZELTA_MAT.V_ALMOXARIFADO
 WHERE CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Numbers the areas of the window. The values index the list of widgets given to Grades in
// montaTela, so Icms = 1 means the second widget there, and a new area goes into the same place in
// both. NOnde is the number of areas, 7, and must stay last.
enum Onde { Cabecalho, Icms, IcmsSt, Ipi, PisCofins, Difal, Rodape, NOnde };

// Reads an empty amount as zero, so the formulas below need no null checks. Code that must tell an
// empty field from a zero, as with the DIFAL percentages, tests isNull itself.
Decimal dec(const db::Field& f) { return f.isNull() ? Decimal(0) : f.asDecimal(); }

// A column of the note's browser row; null when the row has no such column.
QVariant campoNota(const db::DataSet& nota, const char* nome) {
    const db::Field* f = nota.findField(QString::fromLatin1(nome));
    return f ? f->value() : QVariant();
}
Decimal decNota(const db::DataSet& nota, const char* nome) {
    // A column that the row lacks and a column that is null both give zero.
    const db::Field* f = nota.findField(QString::fromLatin1(nome));
    return f ? dec(*f) : Decimal(0);
}

// The integer columns of the first row of `sql` for `codigo`; zeros when there is no row.
QList<int> inteiros(const char* sql, const QVariant& codigo, int colunas) {
    db::Query q(DataBaseName(), QStringLiteral("Q_Leitura"));
    // The parameter is always called CODIGO, so a query passed to this helper has to use that name
    // for its key.
    q.open(QString::fromUtf8(sql), {{QStringLiteral("CODIGO"), codigo}});
    QList<int> v;
    // The list has exactly `colunas` entries even without a row, which is why callers may index
    // the result without checking its size.
    for (int i = 0; i < colunas; ++i) v.append(q.isEmpty() ? 0 : q.field(i).asInteger());
    return v;
}

} // namespace

// The order of the steps matters. The tax helper is created first, because dsDief points to its
// query and the DIEF list uses dsDief; the controls come next, then the handlers that refer to
// them, and fireCreate runs last on a complete window. The note form is dereferenced at once and
// kept as a plain pointer, so it must not be null and has to outlive this window.
TF_NotasFiscaisDevolucaoItensDetalhe::TF_NotasFiscaisDevolucaoItensDetalhe(TF_NotasFiscaisDetalhe* nota,
                                                                           QWidget* owner)
    : TF_DetailGrid5(owner), dsDief(QStringLiteral("dsDief")), nota_(nota) {
    setObjectName(QStringLiteral("F_NotasFiscaisDevolucaoItensDetalhe"));
    setCaption(QStringLiteral("Detalhes Itens Devolução - Faturamento"));
    tributacao_ = std::make_unique<tributacao_item_saida::Tributacao>(*nota, nota->Q_Item_Devolucao, *this);
    // The returned item keeps its CFOP apart from the nature the view reads.
    tributacao_->campoNatureza = QStringLiteral("CODIGO_NATUREZA_DEVOLUCAO");
    tributacao_->campoNomeNatureza = QStringLiteral("DESCRICAO_NATUREZA_OPERACAO");
    // The ST tab's DIEF list follows the CFOP; a return carries no retained ST.
    tributacao_->campoStRetido.clear();
    dsDief.setDataSet(&tributacao_->qryDief);
    montaTela();
    ligaEventos();
    B_Novo->hide();
    FirstTabField = edtSituacaoIcms;
    resize(680, 520);
    fireCreate();
}

// Defined at a point where tributacao_item_saida::Tributacao is a complete type, as
// std::unique_ptr requires in order to delete it.
TF_NotasFiscaisDevolucaoItensDetalhe::~TF_NotasFiscaisDevolucaoItensDetalhe() = default;

// Describes the edits in one table per area and lets Grades create and place them, so most layout
// changes are a matter of editing a row. The `into` entry names the member that receives the edit.
// The read-only rule given here is the starting point, and verificarSituacaoDevolucao later opens
// or closes the tax edits according to the situations.
void TF_NotasFiscaisDevolucaoItensDetalhe::montaTela() {
    db::DataSource* ds = &nota_->DS_Item_Devolucao;
    const tela_item_saida::Corpo c = tela_item_saida::montaCorpo(*this, ClientLayout(), true);
    QWidget* cabecalho = c.cabecalho;
    QWidget* rodape = c.rodape;
    // No fuel panel: a returned item's ICMS edits fill the page.
    QWidget* icms = tela_item_saida::montaPaginaIcms(TabICMS, nullptr).edits;
    // The widgets stand in the order of the enum Onde, which is used as the index for the calls
    // below.
    tela_item_saida::Grades g(ds, {cabecalho, icms, TabICMSST, TabIPI, TabPISCOFINS, TabDIFAL, rodape});
    // The edits by area, each at its line and place (three grid columns a place).
    constexpr auto Aberto = ui::ReadOnlyRule::Field, Travado = ui::ReadOnlyRule::Locked;
    // clang-format off
    const ui::FieldRow camposCabecalho[] = {
        {.name = "edtMaterial", .field = "CODIGO_MATERIAL", .label = "Material", .readOnly = Travado, .into = edtMaterial, .line = 0, .column = 1},
        {.name = "edtUnidade", .field = "CODIGO_UNIDADE_DIGITADA", .label = "Unidade Medida Digitada", .readOnly = Travado, .into = edtUnidade, .line = 1, .column = 1},
        {.name = "edtQuantidadeDigitada", .field = "QUANTIDADE_DIGITADA", .label = "Quantidade Digitada", .readOnly = Travado, .into = edtQuantidadeDigitada, .line = 2, .column = 1},
        {.name = "edtValorUnitario", .field = "VALOR_UNITARIO", .label = "Valor Unitário", .readOnly = Travado, .into = edtValorUnitario, .line = 2, .column = 4},
        {.name = "edtValorTotal", .field = "VALOR_TOTAL", .label = "Valor Total", .readOnly = Travado, .into = edtValorTotal, .line = 2, .column = 7},
        {.name = "edtAlmoxarifado", .field = "CODIGO_ALMOXARIFADO", .label = "Almox.", .readOnly = Travado, .into = edtAlmoxarifado, .line = 3, .column = 1},
        {.name = "edtQuantidade", .field = "QUANTIDADE", .label = "Quantidade", .readOnly = Travado, .into = edtQuantidade, .line = 4, .column = 1},
        {.name = "edtNotaEntrada", .field = "NOTA_ENTRADA", .label = "Nota Entrada", .readOnly = Travado, .into = edtNotaEntrada, .line = 4, .column = 4},
        {.name = "edtNcm", .field = "NCM", .label = "NCM", .readOnly = Aberto, .into = edtNcm, .line = 4, .column = 7},
    };
    const ui::FieldRow camposIcms[] = {
        {.name = "edtSituacaoIcms", .field = "SITUACAO_TRIBUTARIA_ICMS", .label = "Situação Tributária ICMS", .readOnly = Aberto, .into = edtSituacaoIcms, .line = 0, .column = 1},
        {.name = "edtBaseIcms", .field = "BASE_CALCULO_ICMS", .label = "Base Cálculo", .readOnly = Travado, .into = edtBaseIcms, .line = 1, .column = 1},
        {.name = "edtAliquotaIcms", .field = "ALIQUOTA_ICMS_NFE", .label = "Aliq.", .readOnly = Aberto, .into = edtAliquotaIcms, .line = 1, .column = 4},
        {.name = "edtReducaoIcms", .field = "REDUCAO_BASE_ICMS", .label = "Aliq. Redução", .readOnly = Aberto, .into = edtReducaoIcms, .line = 1, .column = 7},
        {.name = "edtValorIcms", .field = "VALOR_ICMS_NFE", .label = "Valor Imposto", .readOnly = Travado, .into = edtValorIcms, .line = 2, .column = 1},
        {.name = "edtDiferido", .field = "ICMS_DIFERIDO", .label = "ICMS Diferido %", .readOnly = Aberto, .into = edtDiferido, .line = 2, .column = 4},
        {.name = "edtIcmsDestacado", .field = "VALOR_ICMS_DESTACADO_NFE", .label = "ICMS Destacado Nota", .readOnly = Aberto, .into = edtIcmsDestacado, .line = 2, .column = 7},
    };
    const ui::FieldRow camposIcmsSt[] = {
        {.name = "edtBaseSt", .field = "BASE_CALCULO_ICMS_ST", .label = "Base Cálculo", .readOnly = Travado, .into = edtBaseSt, .line = 0, .column = 1},
        {.name = "edtAliquotaSt", .field = "ALIQUOTA_ICMS_ST", .label = "Aliq.", .readOnly = Aberto, .into = edtAliquotaSt, .line = 0, .column = 4},
        {.name = "edtValorSt", .field = "VALOR_ICMS_ST", .label = "Valor Imposto", .readOnly = Travado, .into = edtValorSt, .line = 0, .column = 7},
    };
    const ui::FieldRow camposIpi[] = {
        {.name = "edtSituacaoIpi", .field = "SITUACAO_TRIBUTARIA_IPI", .label = "Situação Tributária IPI", .readOnly = Travado, .into = edtSituacaoIpi, .line = 0, .column = 1},
        {.name = "edtBaseIpi", .field = "BASE_CALCULO_IPI", .label = "Base Cálculo", .readOnly = Travado, .into = edtBaseIpi, .line = 1, .column = 1},
        {.name = "edtAliquotaIpi", .field = "ALIQUOTA_IPI_NFE", .label = "Aliq.", .readOnly = Travado, .into = edtAliquotaIpi, .line = 1, .column = 4},
        {.name = "edtValorIpi", .field = "VALOR_IPI_NFE", .label = "Valor Imposto", .readOnly = Travado, .into = edtValorIpi, .line = 1, .column = 7},
    };
    // PIS and COFINS have separate bases, rates and values but a single situation edit, bound to
    // the PIS code. The COFINS lines follow that code too, in verificarSituacaoDevolucao.
    const ui::FieldRow camposPisCofins[] = {
        {.name = "edtSituacaoPis", .field = "SITUACAO_TRIBUTARIA_PIS", .label = "Situação Tributária", .readOnly = Aberto, .into = edtSituacaoPis, .line = 0, .column = 1},
        {.name = "edtBasePis", .field = "BASE_CALCULO_PIS", .label = "Base Cálculo PIS", .readOnly = Aberto, .into = edtBasePis, .line = 1, .column = 1},
        {.name = "edtAliquotaPis", .field = "ALIQUOTA_PERCENTUAL_PIS", .label = "Aliquota PIS", .readOnly = Aberto, .into = edtAliquotaPis, .line = 1, .column = 4},
        {.name = "edtValorPis", .field = "VALOR_PIS_NFE", .label = "Valor PIS", .readOnly = Travado, .into = edtValorPis, .line = 1, .column = 7},
        {.name = "edtBaseCofins", .field = "BASE_CALCULO_COFINS", .label = "Base Cálculo COFINS", .readOnly = Aberto, .into = edtBaseCofins, .line = 2, .column = 1},
        {.name = "edtAliquotaCofins", .field = "ALIQUOTA_PERCENTUAL_COFINS", .label = "Aliquota COFINS", .readOnly = Aberto, .into = edtAliquotaCofins, .line = 2, .column = 4},
        {.name = "edtValorCofins", .field = "VALOR_COFINS_NFE", .label = "Valor COFINS", .readOnly = Travado, .into = edtValorCofins, .line = 2, .column = 7},
    };
    const ui::FieldRow camposDifal[] = {
        {.name = "edtDifalBase", .field = "DIFAL_BASE_ICMS_DESTINO", .label = "Base Calc. UF Término", .readOnly = Aberto, .into = edtDifalBase, .line = 0, .column = 1},
        {.name = "edtDifalAliquotaDestino", .field = "DIFAL_ALIQUOTA_ICMS_DESTINO", .label = "Alíquota UF Término", .readOnly = Aberto, .into = edtDifalAliquotaDestino, .line = 0, .column = 4},
        {.name = "edtDifalPartilha", .field = "DIFAL_PERCENTUAL_PARTILHA", .label = "Percentual Partilha", .readOnly = Aberto, .into = edtDifalPartilha, .line = 0, .column = 7},
        {.name = "edtDifalInicio", .field = "DIFAL_VALOR_ICMS_INICIO", .label = "Valor ICMS Início", .readOnly = Aberto, .into = edtDifalInicio, .line = 1, .column = 1},
        {.name = "edtDifalDestino", .field = "DIFAL_VALOR_ICMS_DESTINO", .label = "Valor ICMS Término", .readOnly = Aberto, .into = edtDifalDestino, .line = 1, .column = 4},
        {.name = "edtDifalPercPobreza", .field = "DIFAL_PERCENTUAL_POBREZA", .label = "% Combate Pobreza", .readOnly = Aberto, .into = edtDifalPercPobreza, .line = 1, .column = 7},
        {.name = "edtDifalValorPobreza", .field = "DIFAL_VALOR_COMBATE_POBREZA", .label = "Valor Combate Pobreza", .readOnly = Aberto, .into = edtDifalValorPobreza, .line = 2, .column = 1},
        {.name = "edtDifalReducao", .field = "DIFAL_ALIQUOTA_REDUCAO_DESTINO", .label = "Alíq. Redução UF Término", .readOnly = Aberto, .into = edtDifalReducao, .line = 2, .column = 4},
        {.name = "edtDifalInterestadual", .field = "DIFAL_ALIQUOTA_INTERESTADUAL", .label = "Alíquota InterEstadual", .readOnly = Aberto, .into = edtDifalInterestadual, .line = 2, .column = 7},
    };
    // The CFOP edit is bound to the return's own nature, CODIGO_NATUREZA_DEVOLUCAO, the same field
    // that the constructor names to the tax helper. The two have to agree, or the helper would
    // check another code than the one typed.
    const ui::FieldRow camposRodape[] = {
        {.name = "edtCfop", .field = "CODIGO_NATUREZA_DEVOLUCAO", .label = "CFOP", .readOnly = Aberto, .into = edtCfop, .line = 0, .column = 1},
        {.name = "edtPercDevolvido", .field = "PERC_MERCADORIA_DEVOLVIDA", .label = "Perc. Mercadoria Devolvida %", .readOnly = Travado, .into = edtPercDevolvido, .line = 1, .column = 1},
        {.name = "edtIpiDevolvido", .field = "VALOR_IPI_DEVOLVIDO", .label = "Valor IPI Devolvido", .readOnly = Aberto, .into = edtIpiDevolvido, .line = 1, .column = 4},
    };
    // clang-format on
    g.campos(Cabecalho, camposCabecalho);
    g.campos(Icms, camposIcms);
    g.campos(IcmsSt, camposIcmsSt);
    g.campos(Ipi, camposIpi);
    g.campos(PisCofins, camposPisCofins);
    g.campos(Difal, camposDifal);
    g.campos(Rodape, camposRodape);
    // An NCM code has eight digits.
    edtNcm->setMaxLength(8);
    for (ui::DBEdit* e : {edtValorUnitario, edtQuantidade, edtPercDevolvido}) e->setDataReadOnly(true);
    const auto pesquisa = [&g](const char* botao, const char* texto, const char* campo, Onde onde, int linha) {
        return g.pesquisa(botao, texto, campo, onde, linha, 2).first;
    };
    btnMaterial = pesquisa("btnMaterial", "txtMaterial", "NOME_MATERIAL", Cabecalho, 0);
    btnUnidade = pesquisa("btnUnidade", "txtUnidade", "UNIDADE_MEDIDA", Cabecalho, 1);
    btnAlmoxarifado = pesquisa("btnAlmoxarifado", "txtAlmoxarifado", "NOME_ALMOXARIFADO", Cabecalho, 3);
    // The lookups of material, unit and warehouse start out closed, in line with their edits,
    // which the table above locks.
    for (ui::SpeedButton* b : {btnMaterial, btnUnidade, btnAlmoxarifado}) pinta(b, false);
    lkpcb_Dief = tela_item_saida::listaDief(ds, &dsDief, TabICMSST);
    g.linha("Operação DIEF", lkpcb_Dief, IcmsSt, 2, 5);
    btnSituacaoIcms = pesquisa("btnSituacaoIcms", "txtSituacaoIcms", "DESCRICAO_SITUACAO_TRIBUTARIA", Icms, 0);
    btnSituacaoIpi = pesquisa("btnSituacaoIpi", "txtSituacaoIpi", "DESCRICAO_SITUACAO_IPI", Ipi, 0);
    pinta(btnSituacaoIpi, false);
    btnSituacaoPis = pesquisa("btnSituacaoPis", "txtSituacaoPis", "DESCRICAO_SITUACAO_PIS", PisCofins, 0);
    btnCfop = pesquisa("btnCfop", "txtCfop", "DESCRICAO_NATUREZA_OPERACAO", Rodape, 0);
    btnCalculoDifal = new ui::SpeedButton(QStringLiteral("btnCalculoDifal"), QStringLiteral("Calcular"), TabDIFAL);
    g.grade(Difal)->addWidget(btnCalculoDifal, 3, 0, 1, 2);

    chkEstornoDebito = new ui::DBCheckBox(QStringLiteral("chkEstornoDebito"),
                                          QStringLiteral("Gera Estorno de Débito Indevido na Apuração"), TabICMS);
    chkEstornoDebito->setDataSource(ds);
    chkEstornoDebito->setDataField(QStringLiteral("GERA_ESTORNO_DEBITO_INDEVIDO"));
    // The box stores 1 or 0 in the field. FormShow relies on this when it reads the field as a
    // number to see whether the item already carries the reversal.
    chkEstornoDebito->valueChecked = QStringLiteral("1");
    chkEstornoDebito->valueUnchecked = QStringLiteral("0");
    g.grade(Icms)->addWidget(chkEstornoDebito, 3, 0, 1, 6);
    rgModalidadeIcms = g.pauta("rgModalidadeIcms", "MODALIDADE_ICMS", Icms, 4, 0, false);
    rgModalidadeSt = g.pauta("rgModalidadeSt", "MODALIDADE_ICMS_ST", IcmsSt, 1, 0, false);
    // Runs after everything is placed, because rowCount has to be final: the stretch goes to the
    // row just past the last one and pushes the lines to the top. Column 8 is the last of the
    // three places of three columns (0 to 2, 3 to 5, 6 to 8) and takes the spare width.
    for (int i = 0; i < NOnde; ++i) {
        g.grade(i)->setColumnStretch(8, 1);
        g.grade(i)->setRowStretch(g.grade(i)->rowCount(), 1);
    }
}

// Ties the edits to the calculations. Most handlers hang on leaving an edit and not on each
// keystroke, so a half-typed number never enters a formula.
void TF_NotasFiscaisDevolucaoItensDetalhe::ligaEventos() {
    for (ui::DBEdit* e : {edtQuantidadeDigitada, edtQuantidade, edtValorUnitario})
        ui::bindExit(e, this, &Janela::edtValoresExit);
    ui::bindExit(edtUnidade, this, &Janela::edtUnidadeExit);
    ui::bindClick(btnUnidade, this, &Janela::btnUnidadeClick);
    ui::bindExit(edtMaterial, this, &Janela::edtMaterialExit);
    ui::bindClick(btnMaterial, this, &Janela::btnMaterialClick);
    ui::bindClick(btnAlmoxarifado, this, &Janela::btnAlmoxarifadoClick);
    ui::bindExit(edtAlmoxarifado, this, &Janela::edtAlmoxarifadoExit);
    tela_item_saida::ligaSituacoes(*this);
    // Base, rate and deferral go to the short formula in calcularICMSItem. The reduction has a
    // handler of its own, since it changes the base and needs the note's full ICMS calculation.
    for (ui::DBEdit* e : {edtBaseIcms, edtAliquotaIcms, edtDiferido})
        ui::bindExit(e, this, [this](QObject*) { calcularICMSItem(); });
    ui::bindExit(edtReducaoIcms, this, &Janela::edtReducaoIcmsExit);
    ui::bindEnter(edtIcmsDestacado, this, &Janela::edtIcmsDestacadoEnter);
    ui::bindExit(edtIcmsDestacado, this, &Janela::edtIcmsDestacadoExit);
    for (ui::DBEdit* e : {edtAliquotaSt, edtBaseSt}) ui::bindExit(e, this, &Janela::edtValorStExit);
    // Enter and exit work as a pair: the first keeps the code found in the item, the second
    // compares with it and does nothing if it is the same.
    ui::bindEnter(edtSituacaoIpi, this, &Janela::edtSituacaoIpiEnter);
    ui::bindExit(edtSituacaoIpi, this, &Janela::edtSituacaoIpiExit);
    ui::bindClick(btnSituacaoIpi, this, &Janela::btnSituacaoIpiClick);
    ui::bindExit(edtIpiDevolvido, this, &Janela::edtIpiDevolvidoExit);
    for (ui::DBEdit* e : {edtBasePis, edtAliquotaPis, edtBaseCofins, edtAliquotaCofins})
        ui::bindExit(e, this, &Janela::edtValoresPisCofinsExit);
    ui::bindExit(edtDifalValorPobreza, this, &Janela::edtDifalValorPobrezaExit);
    ui::bindClick(btnCalculoDifal, this, &Janela::btnCalculoDifalClick);
    ui::bindExit(edtCfop, this, &Janela::edtCfopExit);
    ui::bindClick(btnCfop, this, &Janela::btnCfopClick);
    tela_item_saida::ligaF3(this, {{edtMaterial, btnMaterial},
                                   {edtUnidade, btnUnidade},
                                   {edtAlmoxarifado, btnAlmoxarifado},
                                   {edtSituacaoIcms, btnSituacaoIcms},
                                   {edtSituacaoIpi, btnSituacaoIpi},
                                   {edtSituacaoPis, btnSituacaoPis},
                                   {edtCfop, btnCfop}});
    // Showing the DIFAL page puts the clerk on its base.
    PageControl1->onChange = [this](QObject*) {
        if (PageControl1->activePage() == TabDIFAL && edtDifalBase->isEnabled()) edtDifalBase->setFocus();
    };
}

// Lets the tax helper switch parts of this window without knowing its widgets. It knows two
// controls, the DIEF list and the DIFAL tab, and ignores requests for others. The tab is hidden as
// well as disabled, so its page cannot be reached when the CFOP has no DIFAL.
void TF_NotasFiscaisDevolucaoItensDetalhe::habilita(Controle c, bool habilitado) {
    if (c == Controle::ListaDief) {
        lkpcb_Dief->setEnabled(habilitado);
        return;
    }
    if (c != Controle::AbaDifal) return;
    TabDIFAL->setEnabled(habilitado);
    TabDIFAL->setTabVisible(habilitado);
}

// Answers for the DIFAL tab, whose visibility is the state that habilita sets; another control
// gives false.
bool TF_NotasFiscaisDevolucaoItensDetalhe::habilitado(Controle c) const {
    return c == Controle::AbaDifal && TabDIFAL->tabVisible();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::focaNatureza() {
    if (edtCfop->isEnabled()) edtCfop->setFocus();
}

// Applies the rules for the codes now in the item. The arguments go in the order ICMS, IPI,
// COFINS, PIS, and as all four are strings the compiler would not notice a swap.
void TF_NotasFiscaisDevolucaoItensDetalhe::aplicaSituacoes() {
    const db::DataSet& i = item();
    verificarSituacaoDevolucao(i.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString(),
                               i.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
                               i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(),
                               i.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString());
}

// Prepares the window for the item it is about to show, as the same window can be shown again for
// another one. State left from before is reset first, then the situations are applied, and only
// then are the parts set that depend on their outcome.
void TF_NotasFiscaisDevolucaoItensDetalhe::FormShow(QObject* sender) {
    tributacao_->reinicia();
    FirstTabField = edtSituacaoIcms;
    TF_DetailGrid5::FormShow(sender);
    tributacao_item_saida::Tributacao& t = *tributacao_;
    // Closed first so that it opens again with the client and supplier of the current note.
    t.Q_Entidade.close();
    t.Q_Entidade.open({{QStringLiteral("CODIGO_CLIENTE"), campoNota(nota(), "CODIGO_CLIENTE")},
                       {QStringLiteral("CODIGO_FORNECEDOR"), campoNota(nota(), "CODIGO_FORNECEDOR")}});
    // Reset before aplicaSituacoes, which uses it as the default deferral percentage. A value left
    // over from an earlier showing would otherwise be written into this item.
    vicmsDiferidoGrupoICMS = Decimal(0);
    metodo_pis_cofins = LeConfiguracao(QStringLiteral("metodo_pis_cofins")).toString();
    aplicaSituacoes();
    db::DataSet& i = item();
    // Fills in the description for the stored code. It is a write to the row, so it is skipped
    // when the item is only being viewed.
    if (!edtSituacaoIcms->text().trimmed().isEmpty() && editando(i))
        i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA")
            .setValue(BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(),
                                 i.fieldByName("SITUACAO_TRIBUTARIA_ICMS").value()));
    PageControl1->setActivePage(TabICMS);
    habilitarAbaDifal();
    t.configurarDief(i.fieldByName("OPERACAO").asString(), i.fieldByName("TIPO_NATUREZA").asString(),
                     dec(i.fieldByName("VALOR_ICMS_ST")));
    // Comes after configurarDief, which receives the operation, the nature type and the ST amount
    // that the choice of DIEF rows depends on.
    lkpcb_Dief->reloadList();
    // The reversal of an undue debit: where the category allows it, or on an item that already carries it.
    chkEstornoDebito->setVisible(Gera_Estorno_Debito_Indevido_Devolucao > 0 ||
                                 i.fieldByName("GERA_ESTORNO_DEBITO_INDEVIDO").asInteger() > 0);
    // While editing, this equals what verificarSituacaoDevolucao has just stored in the row. When
    // viewing, that method writes nothing to the row, so the type saved with the item replaces the
    // one looked up from the table.
    V_CodigoTipoTributacao = i.fieldByName("CODIGO_TIPO_TRIBUTACAO_ICMS").asInteger();
    habilitarIcmsDestacado(V_CodigoTipoTributacao);
}

// Turns the situation codes into the state of the window and the item. The IPI and COFINS codes
// are accepted but not used: the ICMS code decides on ICMS, ST and deferral, and the PIS code
// decides for both PIS and COFINS. Edits are opened or closed in any state, while amounts change
// only during editing, so viewing an item leaves its figures alone.
void TF_NotasFiscaisDevolucaoItensDetalhe::verificarSituacaoDevolucao(const QString& icms, const QString&,
                                                                      const QString&, const QString& pis) {
    db::DataSet& i = item();
    const bool escreve = editando(i);
    // Writes an amount only while the row is being edited and is silent otherwise, so the rules
    // below need no check of their own.
    const auto poe = [&](const char* campo, const Decimal& v) {
        if (escreve) i.fieldByName(campo).setAsDecimal(v);
    };
    // An unknown or empty ICMS code yields four zeros. It is then treated as untaxed, without
    // reduction, deferral or substitution.
    const QList<int> s = inteiros(kSqlSituacaoIcms, icms, 4);
    const int tipo = s[0], reducao = s[1], diferimento = s[2], st = s[3];
    if (diferimento != 1) {
        poe("ICMS_DIFERIDO", Decimal(0));
        pinta(edtDiferido, false);
    } else {
        pinta(edtDiferido, true);
        // Only a zero or empty percentage receives the default, so one that the clerk has typed
        // survives each new pass through this method.
        if (dec(i.fieldByName("ICMS_DIFERIDO")) == Decimal(0)) poe("ICMS_DIFERIDO", vicmsDiferidoGrupoICMS);
    }
    // The type goes both into the row, where edtReducaoIcmsExit reads it, and into the member,
    // where the handling of the highlighted ICMS reads it.
    if (escreve) i.fieldByName("CODIGO_TIPO_TRIBUTACAO_ICMS").setAsInteger(tipo);
    V_CodigoTipoTributacao = tipo;
    const int tipoPis = inteiros(kSqlTipoPis, pis, 1)[0];
    const bool pisTributado = tipoPis == 1 || tipoPis == 3;
    pinta(edtAliquotaPis, pisTributado);
    pinta(edtAliquotaCofins, pisTributado);
    // Rates and values are cleared for both contributions, but the bases stay as they are.
    if (!pisTributado)
        for (const char* c : {"VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            poe(c, Decimal(0));
    // Type 1 opens the rate, and the reduction opens only if the situation has a reduction type.
    // For example, flags 1, 0, 0, 1 open the rate and the ST controls, while the reduction and the
    // deferral are closed and set to zero.
    if (tipo == 1) {
        pinta(edtAliquotaIcms, true);
        pinta(edtReducaoIcms, reducao != 0);
        if (reducao == 0) poe("REDUCAO_BASE_ICMS", Decimal(0));
    } else {
        pinta(edtAliquotaIcms, false);
        pinta(edtReducaoIcms, false);
        // Rate, reduction and value go to zero for the other types. VALOR_ICMS_DESTACADO_NFE is
        // left alone, because the clerk may type it for these types.
        for (const char* c : {"ALIQUOTA_ICMS_NFE", "REDUCAO_BASE_ICMS", "VALOR_ICMS_NFE"}) poe(c, Decimal(0));
    }
    const std::initializer_list<QWidget*> controlesSt = {rgModalidadeSt, edtBaseSt, edtValorSt, edtAliquotaSt};
    if (st != 1) {
        for (QWidget* w : controlesSt) pinta(w, false);
    } else {
        // The ST modality takes over the one of the ICMS, but only if it is still empty, so an
        // earlier choice is kept.
        if (escreve && i.fieldByName("MODALIDADE_ICMS_ST").isNull())
            i.fieldByName("MODALIDADE_ICMS_ST").setValue(i.fieldByName("MODALIDADE_ICMS").value());
        // Substitution alone is not enough: the ST controls open only when the item is also of
        // type 1.
        for (QWidget* w : controlesSt) pinta(w, tipo == 1);
    }
    // Comes last, since it reads the PIS and COFINS rates that may have been set to zero above.
    recalcularBasePisCofins();
}

// Works out the ICMS as base times rate, less the deferred share. A base of 1000 at 18 % with 20 %
// deferred gives 1000 * 18 / 100 = 180, and 180 * (1 - 0.20) = 144. It acts only in the Edit
// state, so unlike the handlers that use editando it does nothing on a row being inserted.
void TF_NotasFiscaisDevolucaoItensDetalhe::calcularICMSItem() {
    db::DataSet& i = item();
    if (i.state() != db::State::Edit) return;
    const Decimal valor = dec(i.fieldByName("BASE_CALCULO_ICMS")) * dec(i.fieldByName("ALIQUOTA_ICMS_NFE")) /
                          Decimal(100) * (Decimal(1) - dec(i.fieldByName("ICMS_DIFERIDO")) / Decimal(100));
    i.fieldByName("VALOR_ICMS_NFE").setAsDecimal(valor);
    // With the supplier's injunction the PIS/COFINS bases depend on the ICMS, so a new value is
    // carried on to them at once.
    if (fornecedorPossuiLiminar(campoNota(nota(), "CODIGO_FORNECEDOR")) == 1) atualizarIcmsDestacado();
}

// For type 1 the highlighted ICMS is copied from the calculated value and locked. For the other
// types, where the calculated value is set to zero, the clerk may type it.
void TF_NotasFiscaisDevolucaoItensDetalhe::habilitarIcmsDestacado(int tipoTributacao) {
    const bool livre = tipoTributacao != 1;
    pinta(edtIcmsDestacado, livre);
    edtIcmsDestacado->setDataReadOnly(!livre);
}

// Brings the highlighted amount in line with the calculated ICMS and then applies the situations,
// which also refreshes the PIS/COFINS bases. The copy has to come first, because those bases are
// computed from the highlighted amount. There is no endless loop, as verificarSituacaoDevolucao
// does not call back here.
void TF_NotasFiscaisDevolucaoItensDetalhe::atualizarIcmsDestacado() {
    db::DataSet& i = item();
    if (V_CodigoTipoTributacao == 1 && editando(i))
        i.fieldByName("VALOR_ICMS_DESTACADO_NFE").setValue(i.fieldByName("VALOR_ICMS_NFE").value());
    aplicaSituacoes();
}

// A note without a supplier counts as having no injunction, and the database is not asked.
int TF_NotasFiscaisDevolucaoItensDetalhe::fornecedorPossuiLiminar(const QVariant& fornecedor) {
    return fornecedor.isNull() ? 0 : inteiros(kSqlLiminar, fornecedor, 1)[0];
}

// Works out the PIS/COFINS bases again for suppliers with an injunction; for the others the bases
// stay as entered. The same BASE_CALCULO_ICMS is the starting point each time and not the previous
// PIS base, so running it repeatedly does not deduct twice.
void TF_NotasFiscaisDevolucaoItensDetalhe::recalcularBasePisCofins() {
    db::DataSet& i = item();
    if (!editando(i) || fornecedorPossuiLiminar(campoNota(nota(), "CODIGO_FORNECEDOR")) != 1) return;
    // The exception of the incoming note's situation, else the company's own deductions.
    db::Query q(DataBaseName(), QStringLiteral("Q_Excecao"));
    // Looks up the situation from the incoming note, which need not be the one now in
    // SITUACAO_TRIBUTARIA_PIS until edtSituacaoPisExit makes them equal.
    q.open(QString::fromUtf8(kSqlDeducoesSituacao),
           {{QStringLiteral("CODIGO"), i.fieldByName("ST_NOTA_ENTRADA_PIS_COFINS").value()}});
    QList<int> f;
    for (int c = 0; c < 4; ++c) f.append(q.isEmpty() ? 0 : q.field(c).asInteger());
    // The test is on the row and not on its flags. A situation with an exception whose four flags
    // are 0 still wins over the company and deducts nothing.
    if (q.isEmpty()) f = inteiros(kSqlDeducoesEmpresa, campoNota(nota(), "codigo_empresa"), 4);
    regras_item_devolucao::DeducoesLiminar d;
    d.icmsPis = f[0] == 1;
    d.icmsCofins = f[1] == 1;
    d.pobrezaPis = f[2] == 1;
    d.pobrezaCofins = f[3] == 1;
    const regras_item_devolucao::PisCofinsLiminar r = regras_item_devolucao::BasesPisCofinsLiminar(
        dec(i.fieldByName("BASE_CALCULO_ICMS")), dec(i.fieldByName("VALOR_ICMS_DESTACADO_NFE")),
        dec(i.fieldByName("DIFAL_VALOR_COMBATE_POBREZA")), d, dec(i.fieldByName("ALIQUOTA_PERCENTUAL_PIS")),
        dec(i.fieldByName("ALIQUOTA_PERCENTUAL_COFINS")));
    i.fieldByName("BASE_CALCULO_PIS").setAsDecimal(r.basePis);
    i.fieldByName("BASE_CALCULO_COFINS").setAsDecimal(r.baseCofins);
    // The bases are written every time, but a value is written only if the rule returned one;
    // otherwise the amount in the item stays.
    if (r.valorPis) i.fieldByName("VALOR_PIS_NFE").setAsDecimal(*r.valorPis);
    if (r.valorCofins) i.fieldByName("VALOR_COFINS_NFE").setAsDecimal(*r.valorCofins);
}

// Computes the total from QUANTIDADE and the unit price, so 12 units at 3.50 give 42.00.
// QUANTIDADE_DIGITADA, which may be in another unit, does not enter into it.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtValoresExit(QObject*) {
    db::DataSet& i = item();
    if (!editando(i)) return;
    i.fieldByName("VALOR_TOTAL").setAsDecimal(dec(i.fieldByName("QUANTIDADE")) * dec(i.fieldByName("VALOR_UNITARIO")));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::edtUnidadeExit(QObject*) {
    db::DataSet& i = item();
    if (!editando(i)) return;
    i.fieldByName("UNIDADE_MEDIDA")
        .setValue(BuscaValor(QStringLiteral("ZELTA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(),
                             i.fieldByName("CODIGO_UNIDADE_DIGITADA").value()));
}

// The pattern of the search buttons: go to the edit, open the search, and leave the item alone if
// nothing was picked. A picked code is written to the field, which does not count as leaving the
// edit, so the exit handler is called directly to bring the description along.
void TF_NotasFiscaisDevolucaoItensDetalhe::btnUnidadeClick(QObject*) {
    if (edtUnidade->isEnabled()) edtUnidade->setFocus();
    const QVariant v =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaUnidade), {}, 2, 2, 1, pgSingle, QString());
    if (v.isNull()) return;
    item().fieldByName("CODIGO_UNIDADE_DIGITADA").setValue(v);
    edtUnidadeExit(edtUnidade);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::btnMaterialClick(QObject*) {
    if (edtMaterial->isEnabled()) edtMaterial->setFocus();
    const QVariant v =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaMaterial), {}, 2, 2, 1, pgWordSearch, QString());
    if (v.isNull()) return;
    item().fieldByName("CODIGO_MATERIAL").setValue(v);
    edtMaterialExit(edtMaterial);
}

// Brings the name and the warehouse that belong to the material. With no code or no matching row
// the item keeps what it had.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtMaterialExit(QObject*) {
    db::DataSet& i = item();
    if (i.fieldByName("CODIGO_MATERIAL").isNull()) return;
    db::Query q(DataBaseName(), QStringLiteral("Q_Material"));
    q.open(QString::fromUtf8(kSqlMaterial), {{QStringLiteral("CODIGO_MATERIAL"), i.fieldByName("CODIGO_MATERIAL").value()}});
    if (q.isEmpty()) return;
    i.fieldByName("NOME_MATERIAL").setValue(q.field(0).value());
    i.fieldByName("CODIGO_ALMOXARIFADO").setValue(q.field(1).value());
    i.fieldByName("NOME_ALMOXARIFADO").setValue(q.field(2).value());
}

void TF_NotasFiscaisDevolucaoItensDetalhe::btnAlmoxarifadoClick(QObject*) {
    if (edtAlmoxarifado->isEnabled()) edtAlmoxarifado->setFocus();
    const QVariant v = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaAlmoxarifado),
                                               {{QStringLiteral("CODIGO_EMPRESA"), campoNota(nota(), "codigo_empresa")}},
                                               2, 2, 1, pgSingle, QString());
    if (v.isNull()) return;
    item().fieldByName("CODIGO_ALMOXARIFADO").setValue(v);
    edtAlmoxarifadoExit(edtAlmoxarifado);
}

// An empty edit clears the name and is accepted. A code that does not exist for the note's company
// is reported, code and name are cleared, and Abort stops whatever the exit was part of, so a
// rejected warehouse does not stay in the item.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtAlmoxarifadoExit(QObject*) {
    db::DataSet& i = item();
    if (!editando(i)) return;
    if (edtAlmoxarifado->text().trimmed().isEmpty()) {
        i.fieldByName("NOME_ALMOXARIFADO").clear();
        return;
    }
    db::Query q(DataBaseName(), QStringLiteral("Q_Almoxarifado"));
    q.open(QString::fromUtf8(kSqlAlmoxarifado),
           {{QStringLiteral("CODIGO_ALMOXARIFADO"), i.fieldByName("CODIGO_ALMOXARIFADO").value()},
            {QStringLiteral("CODIGO_EMPRESA"), campoNota(nota(), "codigo_empresa")}});
    if (q.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "),
                                QStringLiteral("Atenção"), ui::MB_ICONERROR | ui::MB_OK);
        i.fieldByName("CODIGO_ALMOXARIFADO").clear();
        i.fieldByName("NOME_ALMOXARIFADO").clear();
        throw Abort();
    }
    i.fieldByName("NOME_ALMOXARIFADO").setValue(q.field(0).value());
}

void TF_NotasFiscaisDevolucaoItensDetalhe::edtSituacaoIcmsEnter(QObject*) {
    situacaoIcmsAnterior_ = item().fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString();
}

// Carries a changed ICMS situation through the item. The order is fixed: the description proves
// that the code exists, the situation sets the tax type, the ICMS is calculated with that type,
// and the highlighted amount is taken from the result.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtSituacaoIcmsExit(QObject*) {
    db::DataSet& i = item();
    // Besides saving queries, this protects a highlighted amount typed by hand, which the copy
    // further down would overwrite each time the clerk merely passes through the edit.
    if (i.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString() == situacaoIcmsAnterior_) return;
    if (editando(i)) {
        const QVariant d = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(),
                                      i.fieldByName("SITUACAO_TRIBUTARIA_ICMS").value());
        i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").setValue(d);
        if (d.toString().isEmpty()) {
            ui::Dialogs::messageBox(QStringLiteral("É necessário informar a situação tributária do ICMS!"),
                                    QStringLiteral("Atenção"), ui::MB_ICONERROR | ui::MB_OK);
            edtSituacaoIcms->setFocus();
            throw Abort();
        }
    }
    aplicaSituacoes();
    // Has to follow aplicaSituacoes, because the calculation reads the tax type and the reduction
    // that it has just stored.
    edtReducaoIcmsExit(edtReducaoIcms);
    // Copies the amount for every tax type, whereas atualizarIcmsDestacado does so for type 1
    // only. For the other types this gives the highlighted ICMS a fresh start, which the clerk may
    // then change.
    if (editando(i)) i.fieldByName("VALOR_ICMS_DESTACADO_NFE").setValue(i.fieldByName("VALOR_ICMS_NFE").value());
    atualizarIcmsDestacado();
    habilitarIcmsDestacado(V_CodigoTipoTributacao);
    // Remembers the code as dealt with, so a second exit, for instance after the search has
    // already run this handler, does no work twice.
    situacaoIcmsAnterior_ = i.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::btnSituacaoIcmsClick(QObject*) {
    // The search gets the exit handler as its follow-up, so a picked code goes through the same
    // checks as a typed one.
    tela_item_saida::pesquisaSituacao(kBuscaSituacaoIcms, item(), edtSituacaoIcms,
                                      [this] { edtSituacaoIcmsExit(edtSituacaoIcms); });
}

// Has the note form calculate the ICMS, since the item's base also depends on the note's discount,
// product total and expenses. The six last arguments are local copies. Of these only base and
// valor are stored afterwards, so changes to the rate, reduction, discount or expenses made during
// the calculation do not reach the item.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtReducaoIcmsExit(QObject*) {
    db::DataSet& i = item();
    if (!editando(i)) return;
    db::DataSet& n = nota();
    Decimal aliquota = dec(i.fieldByName("ALIQUOTA_ICMS_NFE")), reducao = dec(i.fieldByName("REDUCAO_BASE_ICMS")),
            base = dec(i.fieldByName("BASE_CALCULO_ICMS")), desconto, despesas = dec(i.fieldByName("DESPESAS_ACESSORIAS")),
            valor = dec(i.fieldByName("VALOR_ICMS_NFE"));
    // The IPI enters the ICMS base only if the item says so: with an IPI of 50 the calculation
    // receives 50 when DESTACA_IPI_BASE_CALCULO_ICMS is 1, and 0 otherwise.
    const Decimal ipi = i.fieldByName("DESTACA_IPI_BASE_CALCULO_ICMS").asInteger() == 1
                            ? dec(i.fieldByName("VALOR_IPI_NFE"))
                            : Decimal(0);
    nota_->CalculoIcms(decNota(n, "DESCONTO"), dec(i.fieldByName("VALOR_TOTAL")),
                       decNota(n, "TOTAL_PRODUTOS"), decNota(n, "DESPESAS_ACESSORIAS"),
                       dec(i.fieldByName("VALOR_FRETE")), ipi, i.fieldByName("CODIGO_TIPO_TRIBUTACAO_ICMS").asInteger(),
                       true, true, aliquota, reducao, base, desconto, despesas, valor);
    i.fieldByName("BASE_CALCULO_ICMS").setAsDecimal(base);
    i.fieldByName("VALOR_ICMS_NFE").setAsDecimal(valor);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::edtIcmsDestacadoEnter(QObject*) {
    destacadoAnterior_ = dec(item().fieldByName("VALOR_ICMS_DESTACADO_NFE"));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::edtIcmsDestacadoExit(QObject*) {
    // The situations are applied again only if the amount differs from the one kept on entry, as
    // the PIS/COFINS bases depend on it.
    if (dec(item().fieldByName("VALOR_ICMS_DESTACADO_NFE")) != destacadoAnterior_) aplicaSituacoes();
}

// The ST is the tax on its own base less the item's ICMS. A base of 1500 at 18 % gives 270, and
// with an ICMS of 180 the ST is 90. Without a positive rate the stored value is kept and not set
// to zero.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtValorStExit(QObject*) {
    db::DataSet& i = item();
    const Decimal aliquota = dec(i.fieldByName("ALIQUOTA_ICMS_ST"));
    if (!editando(i) || aliquota <= Decimal(0)) return;
    i.fieldByName("VALOR_ICMS_ST")
        .setAsDecimal(dec(i.fieldByName("BASE_CALCULO_ICMS_ST")) * aliquota / Decimal(100) -
                      dec(i.fieldByName("VALOR_ICMS_NFE")));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::edtSituacaoIpiEnter(QObject*) {
    situacaoIpiAnterior_ = item().fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
}

// Works like the ICMS exit but without Abort: after the message for an unknown code the method
// goes on and applies the situations. The IPI code itself changes no amounts there.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtSituacaoIpiExit(QObject*) {
    db::DataSet& i = item();
    if (i.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString() == situacaoIpiAnterior_) return;
    if (editando(i)) {
        const QVariant d = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("CODIGO_SITUACAO_IPI"), QString(),
                                      i.fieldByName("SITUACAO_TRIBUTARIA_IPI").value());
        i.fieldByName("DESCRICAO_SITUACAO_IPI").setValue(d);
        if (d.toString().isEmpty()) {
            ui::Dialogs::messageBox(QStringLiteral("É necessário informar a situação tributária do IPI!"),
                                    QStringLiteral("Atenção"), ui::MB_ICONERROR | ui::MB_OK);
            if (edtSituacaoIpi->isEnabled()) edtSituacaoIpi->setFocus();
        }
    }
    aplicaSituacoes();
    situacaoIpiAnterior_ = i.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::btnSituacaoIpiClick(QObject*) {
    tela_item_saida::pesquisaSituacao(kBuscaSituacaoIpi, item(), edtSituacaoIpi,
                                      [this] { edtSituacaoIpiExit(edtSituacaoIpi); });
}

// Keeps the returned IPI and the returned percentage consistent. An IPI of 0 sets the percentage
// to 0, and an IPI above 0 with a percentage of 0 has it calculated. A percentage already present
// is kept, so changing the IPI from 10 to 20 does not recalculate it.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtIpiDevolvidoExit(QObject*) {
    db::DataSet& i = item();
    if (!editando(i)) return;
    const Decimal ipi = dec(i.fieldByName("VALOR_IPI_DEVOLVIDO"));
    const Decimal perc = dec(i.fieldByName("PERC_MERCADORIA_DEVOLVIDA"));
    if (ipi == Decimal(0)) {
        if (perc > Decimal(0)) i.fieldByName("PERC_MERCADORIA_DEVOLVIDA").setAsDecimal(Decimal(0));
    } else if (ipi > Decimal(0) && perc == Decimal(0)) {
        calcularPercentualDevolvido();
    }
}

// Derives the percentage from the quantity that came in, the quantity typed for the return and the
// returned IPI. If no entry is found the incoming quantity counts as 0. When the rule gives no
// result, the field is not touched.
void TF_NotasFiscaisDevolucaoItensDetalhe::calcularPercentualDevolvido() {
    db::DataSet& i = item();
    db::Query q(DataBaseName(), QStringLiteral("Q_QuantidadeEntrada"));
    q.open(QString::fromUtf8(kSqlQuantidadeEntrada),
           {{QStringLiteral("ID_ENTRADA_NOTA_DEVOLUCAO"), i.fieldByName("ID_ENTRADA_NOTA_DEVOLUCAO").value()},
            {QStringLiteral("CODIGO_MATERIAL"), i.fieldByName("CODIGO_MATERIAL").value()}});
    const Decimal entrada = q.isEmpty() ? Decimal(0) : dec(q.field(0));
    if (const auto p = regras_item_devolucao::PercentualDevolvido(
            entrada, dec(i.fieldByName("QUANTIDADE_DIGITADA")), dec(i.fieldByName("VALOR_IPI_DEVOLVIDO"))))
        i.fieldByName("PERC_MERCADORIA_DEVOLVIDA").setAsDecimal(*p);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::edtSituacaoPisEnter(QObject*) {
    situacaoPisAnterior_ = item().fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
}

// Checks a changed PIS/COFINS situation and applies it. An unknown code is removed from both the
// PIS and the COFINS field before Abort, so the item is not left with a code that has no
// description.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtSituacaoPisExit(QObject*) {
    db::DataSet& i = item();
    const QString codigo = i.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    if (codigo == situacaoPisAnterior_ || edtSituacaoPis->text().trimmed().isEmpty()) return;
    const QVariant d = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QString(), codigo);
    if (d.toString().isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Situação Tributária Inválida."), QStringLiteral("Atenção"),
                                ui::MB_ICONERROR | ui::MB_OK);
        i.fieldByName("SITUACAO_TRIBUTARIA_PIS").clear();
        i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").clear();
        edtSituacaoPis->setFocus();
        throw Abort();
    }
    i.fieldByName("DESCRICAO_SITUACAO_PIS").setValue(d);
    // Must be written before the situations are applied, because recalcularBasePisCofins uses this
    // field to look for the exception and would otherwise judge by the previous code.
    i.fieldByName("ST_NOTA_ENTRADA_PIS_COFINS").setValue(codigo);
    verificarSituacaoDevolucao(i.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString(),
                               i.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), codigo, codigo);
    situacaoPisAnterior_ = codigo;
}

void TF_NotasFiscaisDevolucaoItensDetalhe::btnSituacaoPisClick(QObject*) {
    tela_item_saida::pesquisaSituacao(kBuscaSituacaoPis, item(), edtSituacaoPis,
                                      [this] { edtSituacaoPisExit(edtSituacaoPis); });
}

// Serves four edits and finds out from the sender which contribution is meant; a sender that is
// not a PIS edit is taken for COFINS.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtValoresPisCofinsExit(QObject* sender) {
    db::DataSet& i = item();
    if (!editando(i)) return;
    const bool pis = sender == edtBasePis || sender == edtAliquotaPis;
    const bool saiuDaBase = sender == edtBasePis || sender == edtBaseCofins;
    const Decimal base = dec(i.fieldByName(pis ? "BASE_CALCULO_PIS" : "BASE_CALCULO_COFINS"));
    const Decimal aliquota = dec(i.fieldByName(pis ? "ALIQUOTA_PERCENTUAL_PIS" : "ALIQUOTA_PERCENTUAL_COFINS"));
    // Leaving the rate always recalculates the value, so clearing the rate brings it to 0. Leaving
    // the base needs both factors above zero. With a base of 1000 and a rate of 1.65 the value is
    // 16.50, and it stays 16.50 if the base is then cleared.
    if (!saiuDaBase || (base > Decimal(0) && aliquota > Decimal(0)))
        i.fieldByName(pis ? "VALOR_PIS_NFE" : "VALOR_COFINS_NFE").setAsDecimal(base * aliquota / Decimal(100));
    // For a supplier with an injunction this may replace the base just typed by the one the rule
    // works out.
    if (dec(i.fieldByName("VALOR_ICMS_DESTACADO_NFE")) > Decimal(0)) recalcularBasePisCofins();
}

// The amount for the poverty fund can be deducted from the PIS/COFINS bases, so they are worked
// out again. Without an injunction or a highlighted ICMS there is nothing to deduct.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtDifalValorPobrezaExit(QObject*) {
    if (fornecedorPossuiLiminar(campoNota(nota(), "CODIGO_FORNECEDOR")) == 1 &&
        dec(item().fieldByName("VALOR_ICMS_DESTACADO_NFE")) > Decimal(0))
        aplicaSituacoes();
}

// Asks first only if one of the three DIFAL amounts is already above zero, since the calculation
// would replace it. A tab still empty is filled without a question.
void TF_NotasFiscaisDevolucaoItensDetalhe::btnCalculoDifalClick(QObject*) {
    const db::DataSet& i = item();
    if (dec(i.fieldByName("DIFAL_VALOR_ICMS_INICIO")) <= Decimal(0) &&
        dec(i.fieldByName("DIFAL_VALOR_ICMS_DESTINO")) <= Decimal(0) &&
        dec(i.fieldByName("DIFAL_VALOR_COMBATE_POBREZA")) <= Decimal(0)) {
        calcularDifalDevolucao();
    } else if (ui::Dialogs::messageBox(
                   QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."), QString(),
                   ui::MB_ICONQUESTION | ui::MB_YESNO) == ui::IDYES) {
        calcularDifalDevolucao();
    }
    // Amounts written by code do not trigger the edit's exit, so its handler is called here to
    // carry the new poverty fund amount to the PIS/COFINS bases.
    edtDifalValorPobrezaExit(edtDifalValorPobreza);
}

// Calculates the DIFAL of the return in three steps: find the form of calculation, fill the rule's
// input from the item, and write back what the rule returned.
void TF_NotasFiscaisDevolucaoItensDetalhe::calcularDifalDevolucao() {
    db::DataSet& i = item();
    if (!editando(i)) return;
    db::DataSet& n = nota();
    QString forma = i.fieldByName("FORMA_CALCULO_DIFAL").asString().trimmed();
    // A form already stored in the item is used as it stands. Otherwise it is looked up with the
    // data of the original purchase: the supplier's state as origin, the company's as destination,
    // and the nature of the operation rather than that of the return.
    if (forma.isEmpty()) {
        zelta::item::TChaveFormaDifal chave;
        chave.categoria = campoNota(n, "SEQUENCIAL_CATEGORIA_ENTRADA");
        chave.ufOrigem = campoNota(n, "UF_CLIENTE_FORNECEDOR").toString();
        chave.ufDestino = campoNota(n, "UF_EMPRESA").toString();
        chave.natureza = i.fieldByName("CODIGO_NATUREZA_OPERACAO").value();
        chave.enquadramento = campoNota(n, "ENQUADRAMENTO");
        chave.classificacaoFiscal = i.fieldByName("ID_CLASSIFICACAO_FISCAL").value();
        chave.dataEntrada = campoNota(n, "DATA_ENTRADA").toDateTime();
        chave.fornecedor = campoNota(n, "CODIGO_FORNECEDOR");
        forma = zelta::item::RetornaFormaCalculoDifal(chave, DataBaseName());
    }
    regras_item_devolucao::DifalDevolucao d;
    d.forma = forma;
    d.baseIcms = dec(i.fieldByName("BASE_CALCULO_ICMS"));
    d.aliquotaInterestadual = dec(i.fieldByName("DIFAL_ALIQUOTA_INTERESTADUAL"));
    d.aliquotaDestino = dec(i.fieldByName("DIFAL_ALIQUOTA_ICMS_DESTINO"));
    // An empty percentage is left unset and not passed as 0, so the rule can tell "not given" from
    // "zero". The percentages that were actually used come back in partilhaUsada and pobrezaUsada
    // and are shown to the clerk.
    if (!i.fieldByName("DIFAL_PERCENTUAL_PARTILHA").isNull())
        d.partilha = i.fieldByName("DIFAL_PERCENTUAL_PARTILHA").asDecimal();
    if (!i.fieldByName("DIFAL_PERCENTUAL_POBREZA").isNull())
        d.pobreza = i.fieldByName("DIFAL_PERCENTUAL_POBREZA").asDecimal();
    d.reducaoDestino = dec(i.fieldByName("DIFAL_ALIQUOTA_REDUCAO_DESTINO"));
    d.valorMercadoria = dec(i.fieldByName("VALOR_MERCADORIA"));
    regras_item_devolucao::CalculaDifalDevolucao(d, DataBaseName());
    i.fieldByName("DIFAL_PERCENTUAL_PARTILHA").setAsDecimal(d.partilhaUsada);
    i.fieldByName("DIFAL_PERCENTUAL_POBREZA").setAsDecimal(d.pobrezaUsada);
    const std::pair<const char*, const std::optional<Decimal>*> saidas[] = {
        {"DIFAL_BASE_ICMS_DESTINO", &d.baseDestino},
        {"DIFAL_VALOR_ICMS_INICIO", &d.valorInicio},
        {"DIFAL_VALOR_ICMS_DESTINO", &d.valorDestino},
        {"DIFAL_VALOR_COMBATE_POBREZA", &d.valorPobreza}};
    // Only results that the rule has set are written; the other DIFAL fields keep their previous
    // amounts.
    for (const auto& [campo, valor] : saidas)
        if (*valor) i.fieldByName(campo).setAsDecimal(**valor);
    // Storing the form means that the next calculation of this item skips the lookup and uses the
    // same one.
    i.fieldByName("FORMA_CALCULO_DIFAL").setAsString(forma);
    // The message is given after the fields are written and does not abort.
    if (d.baseDuplaImpossivel)
        ui::Dialogs::messageBox(QString::fromUtf8(tributacao_item_saida::kMensagemBaseDuplaImpossivel),
                                QStringLiteral("Atenção"), ui::MB_ICONERROR | ui::MB_OK);
}

// Decides from the CFOP whether the DIFAL tab is offered. The text in the edit comes first, and
// the field is used only when the edit is empty.
void TF_NotasFiscaisDevolucaoItensDetalhe::habilitarAbaDifal() {
    habilita(Controle::AbaDifal, tributacao_item_saida::NaturezaComDifal(edtCfop->text().isEmpty()
                                                                             ? item().fieldByName("CODIGO_NATUREZA_DEVOLUCAO").asString()
                                                                             : edtCfop->text()));
}

// Has the tax helper check a typed CFOP. The tab is adjusted before Abort is thrown, so it matches
// the code in the edit even if the nature was refused. With an empty edit, or when only viewing,
// nothing is checked.
void TF_NotasFiscaisDevolucaoItensDetalhe::edtCfopExit(QObject*) {
    if (!editando(item()) || edtCfop->text().trimmed().isEmpty()) {
        habilitarAbaDifal();
        return;
    }
    const bool aceita = tributacao_->verificaNatureza();
    habilitarAbaDifal();
    if (!aceita) throw Abort();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::btnCfopClick(QObject*) {
    if (edtCfop->isEnabled()) edtCfop->setFocus();
    tributacao_->pesquisaNatureza(false);
}

} // namespace zelta
