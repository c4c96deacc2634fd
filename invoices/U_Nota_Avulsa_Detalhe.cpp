// The stand-alone note's detail: layout, show, the category's panels,
// closing, reopening and the tab changes.
#include "invoices/U_Nota_Avulsa_Detalhe.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace zelta {

namespace {

// Reads one company's parameters. The NVLs give defaults for null columns only: a company with no
// row yields an empty result, so code reading these fields tests isEmpty() first. FormShow, for
// instance, falls back to version 3.10 by itself in that case.
const char* const kSqlParametros =
    "SELECT /*PRG# 4488*/ IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, ESPECIE, "
    "       NVL(CONTROLA_NUMERACAO_NOTA, 0) CONTROLA_NUMERACAO_NOTA, SERIE_NFE_SAI_PRODUTOR_RURAL, "
    "       ESPECIE_NFE_SAI_PRODUTOR_RURAL, NVL(VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE "
    "  FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA";

// The freight modes: 0 and 1 keep the letters the notes store.
const char* const kSqlModalidadeFrete =
    "SELECT /*PRG# 4488*/ DECODE(CODIGO_MODALIDADE_FRETE, 0, 'C', 1, 'F', TO_CHAR(CODIGO_MODALIDADE_FRETE)) CODIGO, "
    "       CODIGO_MODALIDADE_FRETE || ' - ' || SUBSTR(DESCRICAO, 1, 120) DESCRICAO "
    "  FROM ZELTA_FIS.MODALIDADE_FRETE_NFE "
    " WHERE :TODAS = 1 OR CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) "
    " ORDER BY CODIGO_MODALIDADE_FRETE";

// The (+) keeps a tax row whose tax type is not registered, with a null description, while the
// join to NATUREZA_OPERACAO is an inner one and needs a matching operation. DECODE has no default,
// so a taxation type other than 1, 2, 3 or 5 shows an empty description.
const char* const kSqlTributacao =
    "SELECT /*PRG# 4488*/ T.*, DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 5, "
    "'Substituição') DESCRICAO_TIPO_TRIBUTACAO, TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO, "
    "       N.CODIGO_NATUREZA_OPERACAO || ' - ' || N.NOME CODIGO_NOME_NATUREZA_OPERACAO, N.NOME NOME_NATUREZA_OPERACAO "
    "  FROM ZELTA_FIS.TRIBUTACAO_SAIDA T, ZELTA_FIS.TIPO_IMPOSTO TI, ZELTA_MAT.NATUREZA_OPERACAO N "
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :NOTA AND TI.CODIGO_TIPO_IMPOSTO(+) = T.CODIGO_TIPO_IMPOSTO "
    "   AND N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO "
    " ORDER BY T.SEQUENCIAL_TRIBUTACAO_SAIDA";

// These rows are what closing looks at: b_conferir_notaClick runs the validation, counts the
// note's rows in this table and refuses to close while there are some. The list query derives
// situation 'D' from the same table.
const char* const kSqlDivergencias =
    "SELECT /*PRG# 4488*/ DESCRICAO, VALOR_A, VALOR_B FROM ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE "
    "SEQUENCIAL_NOTA_SAIDA = :NOTA";

// Each entry gives the dataset field, the heading and the width. The field names must match the
// columns that the item query returns, and their display formats are set separately in
// Q_Item.afterOpen.
const ui::ColumnSpec kColunasItens[] = {
    {nullptr, "CONTADOR", "Item", 40},
    {nullptr, "DESCRICAO", "Descrição", 240},
    {nullptr, "QUANTIDADE", "Quantidade", 80},
    {nullptr, "PESO", "Peso", 80},
    {nullptr, "VALOR_UNITARIO", "Valor Unitário", 110},
    {nullptr, "VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 100},
    {nullptr, "DESPESAS_ACESSORIAS", "Despesas Acessórias", 100},
    {nullptr, "DESCONTO_VALOR", "Descontos", 80},
    {nullptr, "VALOR_TOTAL", "Valor Total", 90},
    {nullptr, "CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
    {nullptr, "INSS", "INSS", 45},
    {nullptr, "IRRF", "IRRF", 45},
    {nullptr, "ISS", "ISS", 45},
    {nullptr, "IPI", "IPI", 45},
    {nullptr, "ICMS", "ICMS", 55},
    {nullptr, "REDUCAO_BASE_ICMS", "Redução", 60},
};
// CODIGO_NOME_NATUREZA_OPERACAO and the two DESCRICAO_ columns do not exist in the tax table. They
// are aliases built in kSqlTributacao, so renaming one there means renaming it here as well.
const ui::ColumnSpec kColunasTributacao[] = {
    {nullptr, "CODIGO_NOME_NATUREZA_OPERACAO", "Natureza Operação", 220},
    {nullptr, "DESCRICAO_TIPO_IMPOSTO", "Tipo Imposto", 120},
    {nullptr, "DESCRICAO_TIPO_TRIBUTACAO", "Tipo Tributação", 100},
    {nullptr, "BASE_CALCULO", "Base Cálculo", 100},
    {nullptr, "ALIQUOTA", "Alíquota", 70},
    {nullptr, "IMPOSTO_DEBITADO", "Imposto Debitado", 110},
};
// The two values are shown side by side as the validation stored them. No format is set for them,
// because Q_Divergencia has no afterOpen handler in this unit.
const ui::ColumnSpec kColunasDivergencias[] = {
    {nullptr, "DESCRICAO", "Descrição", 380},
    {nullptr, "VALOR_A", "Valor A", 120},
    {nullptr, "VALOR_B", "Valor B", 120},
};

// Applies one display mask to several fields. A name the dataset does not have is skipped without
// an error, so a query may drop a column without breaking its afterOpen handler, but a misspelled
// name goes unnoticed too.
void formato(db::DataSet& d, std::initializer_list<const char*> campos, const char* mascara) {
    for (const char* c : campos)
        if (db::Field* f = d.findField(QString::fromLatin1(c))) f->setDisplayFormat(QString::fromLatin1(mascara));
}

// The text is converted from UTF-8 because captions carry accents, as in "Condição Pagamento". The
// parent widget owns the label, so callers need not keep the pointer.
QLabel* rotulo(const char* texto, QWidget* pai) { return new QLabel(QString::fromUtf8(texto), pai); }

// Builds a grid that displays its source and takes no typing. Rows are changed through the buttons
// of the same tab, which is why montaAbas creates grid and buttons together.
ui::DataGrid* grade(const char* nome, db::DataSource* fonte, QWidget* pai) {
    auto* g = new ui::DataGrid(QString::fromLatin1(nome), pai);
    g->setReadOnly(true);
    g->setDataSource(fonte);
    return g;
}

// Runs a statement or block on the session, inside its open transaction if any.
void executa(const QString& sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    // Binding goes by name, so the order of the pairs is free, but each name must appear as a
    // parameter in the text given to the query just before.
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// These captions also hold the screen's state: b_conferir_notaClick and B_CancelaClick compare the
// button's text with kFechar to tell an open note from a closed one. Setting the button's text to
// anything else, even a changed accelerator, would send the next click down the reopening path.
const QString kFechar = QStringLiteral("Fec&har");
const QString kReabrir = QStringLiteral("&Reabrir");

} // namespace

// The detail works on the browser's own dataset: nota is bound to b->Q_Nota_Saida, not to a copy.
// Edits, saves and closings of that query made here are therefore seen by the list at once, and
// the browser must outlive this form. The other queries belong to the detail.
TF_Nota_Avulsa_Detalhe::TF_Nota_Avulsa_Detalhe(TF_Nota_Avulsa* b)
    : TF_DetailGrid2(b),
      browser(*b),
      nota(b->Q_Nota_Saida),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_Modalidade_Frete(DataBaseName(), QStringLiteral("Q_Modalidade_Frete")),
      Q_Item(DataBaseName(), QStringLiteral("Q_Item")),
      Q_Tributacao(DataBaseName(), QStringLiteral("Q_Tributacao")),
      Q_Divergencia(DataBaseName(), QStringLiteral("Q_Divergencia")),
      Q_Titulo_Receber(DataBaseName(), QStringLiteral("Q_Titulo_Receber")),
      Q_Container(DataBaseName(), QStringLiteral("Q_Container")),
      Q_NotaSaidaDocumentos(DataBaseName(), QStringLiteral("Q_NotaSaidaDocumentos")) {
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe"));
    setCaption(QStringLiteral("Detalhes da Nota Fiscal de Saída Manual"));
    // Tells the base form which dataset it handles. FormShow sets it again before it reads the
    // note.
    MainTable = &nota;
    Q_Parametros.sql().setText(QString::fromUtf8(kSqlParametros));
    Q_Modalidade_Frete.sql().setText(QString::fromUtf8(kSqlModalidadeFrete));
    // The formats hang on afterOpen so that they are put back at each opening, after the query's
    // fields exist. A call placed here in the constructor would run before the item query has any
    // fields.
    Q_Item.afterOpen = [](db::DataSet& d) {
        ui::setValueKinds(d, {{"QUANTIDADE", ui::ValueKind::Quantity}, {"VALOR_UNITARIO_PAUTA", ui::ValueKind::Money}, {"VALOR_TOTAL", ui::ValueKind::Money}, {"DESPESAS_ACESSORIAS", ui::ValueKind::Money}});
        // Unit prices get a mask of their own with eight decimals instead of the Money kind used
        // for the totals, so a price with many decimals is shown without being cut to cents.
        formato(d, {"VALOR_UNITARIO"}, "##,###,##0.00000000");
        ui::setValueKinds(d, {{"PESO", ui::ValueKind::Weight}});
        ui::setValueKinds(d, {{"INSS", ui::ValueKind::Percent}, {"IRRF", ui::ValueKind::Percent}, {"IPI", ui::ValueKind::Percent}});
        ui::setValueKinds(d, {{"ICMS", ui::ValueKind::UnitPrice}, {"REDUCAO_BASE_ICMS", ui::ValueKind::UnitPrice}});
        ui::setValueKinds(d, {{"DESCONTO_VALOR", ui::ValueKind::Money}, {"IPI_VALOR", ui::ValueKind::Money}, {"BASE_CALCULO_ICMS", ui::ValueKind::Money}, {"VALOR_ICMS_NFE", ui::ValueKind::Money}});
    };
    Q_Tributacao.sql().setText(QString::fromUtf8(kSqlTributacao));
    Q_Tributacao.afterOpen = [](db::DataSet& d) {
        ui::setValueKinds(d, {{"BASE_CALCULO", ui::ValueKind::Money}, {"IMPOSTO_DEBITADO", ui::ValueKind::Money}});
        ui::setValueKinds(d, {{"ALIQUOTA", ui::ValueKind::UnitPrice}});
    };
    Q_Divergencia.sql().setText(QString::fromUtf8(kSqlDivergencias));
    // The order counts. montaTela creates the pages, grids and buttons. The event wiring in
    // ligaEventos dereferences those pointers, so it must come after the building steps, or it
    // would work on controls that do not exist yet.
    montaTela();
    montaTitulos();
    montaItens();
    ligaEventos();
    ligaPesquisas();
}

TF_Nota_Avulsa_Detalhe::~TF_Nota_Avulsa_Detalhe() = default;

// --- Layout ----------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::montaTela() {
    // 660 is the height without the coupon or referenced-note panel. AplicaCategoria goes to 700
    // when one of them is shown and back to 660 when neither is, so a change of this height has to
    // be made there too.
    resize(900, 660);
    db::DataSource* fonte = &browser.DS_Nota_Saida;
    // The button starts with the closing caption and serves both actions. AtivaDesativaTela
    // switches it to reopening when the note shown is already closed.
    b_conferir_nota =
        AdicionaBotao(QStringLiteral("b_conferir_nota"), kFechar, QStringLiteral("Efetua o Fechamento da Nota Fiscal"));
    B_Cancela = AdicionaBotao(QStringLiteral("B_Cancela"), QStringLiteral("Cance&la"),
                              QStringLiteral("Efetua o Cancelamento da Nota Fiscal"));
    Fechar1 =
        PopupMenu1->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fecha&r"), QKeySequence(Qt::CTRL | Qt::Key_R));
    // The header adds itself to the client layout, and the page control is added further down.
    // Calling it first is what puts the header above the tabs.
    montaCabecalho(fonte);
    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    // All pages are created before any is filled, because montaCorpo, montaTransporte and
    // montaAbas install their layouts on these page pointers. The order of the calls is also the
    // order of the tabs.
    tsCorpo = PageControl1->addPage(QStringLiteral("tsCorpo"), QStringLiteral("Corpo da Nota"));
    tsTransporte = PageControl1->addPage(QStringLiteral("tsTransporte"), QStringLiteral("Transportador/Volumes"));
    tsItens = PageControl1->addPage(QStringLiteral("tsItens"), QStringLiteral("Itens"));
    tsTitulos = PageControl1->addPage(QStringLiteral("tsTitulos"), QStringLiteral("Títulos"));
    tsTributacao = PageControl1->addPage(QStringLiteral("tsTributacao"), QStringLiteral("Tributação"));
    tsDivergencias = PageControl1->addPage(QStringLiteral("tsDivergencias"), QStringLiteral("Divergências"));
    tsDocumentos = PageControl1->addPage(QStringLiteral("tsDocumentos"), QStringLiteral("Documentos Referenciados"));
    tsContainer = PageControl1->addPage(QStringLiteral("tsContainer"), QStringLiteral("Container"));
    montaCorpo(fonte);
    montaTransporte(fonte);
    montaAbas();
    // The stretch of 1 gives the tabs the spare height, while the header, added with none, keeps
    // to what it needs.
    ClientLayout()->addWidget(PageControl1, 1);
    FirstTabField = edEspecie;
}

// Builds the part that stays visible whichever tab is active. Fields that depend on the category
// or on a parameter sit in small widgets of their own, so that one show or hide takes label, edit,
// button and description together.
void TF_Nota_Avulsa_Detalhe::montaCabecalho(db::DataSource* fonte) {
    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto* g = new QGridLayout(pnlCabecalho);
    // Creates an edit and binds it to a field of the note in one step. The parent passed matters:
    // it decides with which panel the edit is hidden or disabled, so edits inside pnlPedido or
    // pnlAtividade name that panel and not the header.
    auto edit = [&](const char* nome, const char* c, QWidget* pai) {
        return LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), pai), fonte, c);
    };
    // The same for read-only text. These show descriptions that the list query joins in, next to
    // the code the user types.
    auto texto = [&](const char* nome, const char* c, QWidget* pai) {
        return LigaCampo(new ui::DBText(QString::fromLatin1(nome), pai), fonte, c);
    };
    edCliente = edit("edCliente", "CODIGO_CLIENTE", pnlCabecalho);
    b_cliente = BotaoPesquisa("b_cliente", pnlCabecalho);
    g->addWidget(rotulo("Cliente", pnlCabecalho), 0, 0);
    g->addWidget(
        LinhaControles(pnlCabecalho, {edCliente, b_cliente, texto("txtCliente", "RAZAO_SOCIAL_CLIENTE", pnlCabecalho)}),
        0, 1, 1, 3);

    // The margins of this nested layout are set to zero so that its controls line up with the rows
    // placed directly in the grid.
    pnlPropriedade = new QWidget(pnlCabecalho);
    auto* lp = new QHBoxLayout(pnlPropriedade);
    lp->setContentsMargins(0, 0, 0, 0);
    edPropriedade = edit("edPropriedade", "ID_PROPRIEDADE_RURAL", pnlPropriedade);
    b_propriedade = BotaoPesquisa("b_propriedade", pnlPropriedade);
    lp->addWidget(rotulo("Propriedade Rural", pnlPropriedade));
    lp->addWidget(edPropriedade);
    lp->addWidget(b_propriedade);
    lp->addWidget(texto("txtPropriedade", "DESCRICAO", pnlPropriedade), 1);
    g->addWidget(pnlPropriedade, 1, 0, 1, 4);

    edNota = edit("edNota", "NOTA_SAIDA", pnlCabecalho);
    edComplemento = edit("edComplemento", "NUMERO_COMPLEMENTO", pnlCabecalho);
    // Stands between the number and its complement. FormShow shows or hides it together with
    // edComplemento, so that no stray "a" remains when the complement is switched off.
    lblComplemento = rotulo("a", pnlCabecalho);
    edEspecie = edit("edEspecie", "ESPECIE", pnlCabecalho);
    edSerie = edit("edSerie", "SERIE", pnlCabecalho);
    ckNotaManual = LigaCampo(
        new ui::DBCheckBox(QStringLiteral("ckNotaManual"), QStringLiteral("Nota Impressa Manualmente"), pnlCabecalho),
        fonte, "NOTA_MANUAL");
    // The field stores text "1" or "0" for the two states of the box, so these values must agree
    // with what the notes hold in NOTA_MANUAL.
    ckNotaManual->valueChecked = QStringLiteral("1");
    ckNotaManual->valueUnchecked = QStringLiteral("0");
    g->addWidget(rotulo("Nota / Espécie / Série", pnlCabecalho), 2, 0);
    g->addWidget(
        LinhaControles(pnlCabecalho, {edNota, lblComplemento, edComplemento, edEspecie, edSerie, ckNotaManual}), 2, 1,
        1, 3);

    edCategoria = edit("edCategoria", "SEQUENCIAL_CATEGORIA_PEDIDO", pnlCabecalho);
    b_categoria = BotaoPesquisa("b_categoria", pnlCabecalho);
    g->addWidget(rotulo("Categoria", pnlCabecalho), 3, 0);
    g->addWidget(LinhaControles(pnlCabecalho,
                                {edCategoria, b_categoria, texto("txtCategoria", "DESCRICAO_CATEGORIA", pnlCabecalho)}),
                 3, 1, 1, 3);

    // Shown or hidden by the company's parameter EXIBIR_PEDIDO_NOTA_AVULSA in FormShow. When that
    // parameter is null, the panel stays as it was built, that is, shown.
    pnlPedido = new QWidget(pnlCabecalho);
    auto* lpe = new QHBoxLayout(pnlPedido);
    lpe->setContentsMargins(0, 0, 0, 0);
    edPedido = edit("edPedido", "NUMERO_PEDIDO", pnlPedido);
    b_pedido = BotaoPesquisa("b_pedido", pnlPedido);
    lpe->addWidget(rotulo("Pedido", pnlPedido));
    lpe->addWidget(edPedido);
    lpe->addWidget(b_pedido);
    lpe->addWidget(texto("txtEmissaoPedido", "EMISSAO_PEDIDO", pnlPedido), 1);
    g->addWidget(pnlPedido, 4, 0, 1, 2);
    // The access key is locked and released together with number, species and series in
    // controlaNumeracao.
    edChave = edit("edChave", "CHAVE_ACESSO_NFE", pnlCabecalho);
    g->addWidget(rotulo("Chave de Acesso NF-e", pnlCabecalho), 4, 2);
    g->addWidget(edChave, 4, 3);

    // Appears only for a category with NOTA_SERVICO_ELETRONICA = 1. Both AplicaCategoria and
    // CategoriaExit set it.
    pnlAtividade = new QWidget(pnlCabecalho);
    auto* la = new QHBoxLayout(pnlAtividade);
    la->setContentsMargins(0, 0, 0, 0);
    edAtividade = edit("edAtividade", "CODIGO_ATIVIDADE_SERVICO", pnlAtividade);
    b_atividade = BotaoPesquisa("b_atividade", pnlAtividade);
    la->addWidget(rotulo("Código Atividade", pnlAtividade));
    la->addWidget(edAtividade);
    la->addWidget(b_atividade);
    la->addWidget(texto("txtAtividade", "DESCRICAO_COD_ATIVIDADE", pnlAtividade), 1);
    g->addWidget(pnlAtividade, 5, 0, 1, 4);
    ClientLayout()->addWidget(pnlCabecalho);
}

// Lays out the page that is active when the form shows. The two panels at its foot, coupon and
// referenced note, are never shown together: AplicaCategoria picks one or none.
void TF_Nota_Avulsa_Detalhe::montaCorpo(db::DataSource* fonte) {
    auto* g = new QGridLayout(tsCorpo);
    auto edit = [&](const char* nome, const char* c, QWidget* pai) {
        return LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), pai), fonte, c);
    };
    auto texto = [&](const char* nome, const char* c, QWidget* pai) {
        return LigaCampo(new ui::DBText(QString::fromLatin1(nome), pai), fonte, c);
    };
    edIndice = edit("edIndice", "CODIGO_INDICE", tsCorpo);
    b_indice = BotaoPesquisa("b_indice", tsCorpo);
    g->addWidget(rotulo("Moeda", tsCorpo), 0, 0);
    g->addWidget(LinhaControles(tsCorpo, {edIndice, b_indice, texto("txtIndice", "DESCRICAO_INDICE", tsCorpo)}), 0, 1);
    g->addWidget(rotulo("Saída / Emissão", tsCorpo), 0, 2);
    g->addWidget(
        LinhaControles(tsCorpo, {edit("edSaida", "DATA_SAIDA", tsCorpo), edit("edEmissao", "DATA_EMISSAO", tsCorpo)}),
        0, 3);
    g->addWidget(rotulo("Valor Produtos / Valor Total", tsCorpo), 1, 0);
    g->addWidget(LinhaControles(
                     tsCorpo, {edit("edProdutos", "TOTAL_PRODUTOS", tsCorpo), edit("edTotal", "VALOR_TOTAL", tsCorpo)}),
                 1, 1);
    // The IPI value can be seen but not typed, although VALOR_IPI is among the columns the list
    // writes.
    auto* edIpi = edit("edIpi", "VALOR_IPI", tsCorpo);
    edIpi->setReadOnly(true);
    g->addWidget(rotulo("Valor Frete / Valor IPI", tsCorpo), 1, 2);
    g->addWidget(LinhaControles(tsCorpo, {edit("edFrete", "FRETE", tsCorpo), edIpi}), 1, 3);
    edCondicao = edit("edCondicao", "CODIGO_CONDICAO_PAGAMENTO", tsCorpo);
    b_condicao = BotaoPesquisa("b_condicao", tsCorpo);
    g->addWidget(rotulo("Condição Pagamento", tsCorpo), 2, 0);
    g->addWidget(LinhaControles(
                     tsCorpo, {edCondicao, b_condicao, texto("txtCondicao", "DESCRICAO_CONDICAO_PAGAMENTO", tsCorpo)}),
                 2, 1);
    edEspecieCobranca = edit("edEspecieCobranca", "ID_ESPECIE_COBRANCA", tsCorpo);
    b_especieCobranca = BotaoPesquisa("b_especieCobranca", tsCorpo);
    g->addWidget(rotulo("Espécie Cobrança", tsCorpo), 2, 2);
    g->addWidget(LinhaControles(tsCorpo, {edEspecieCobranca, b_especieCobranca,
                                          texto("txtEspecieCobranca", "DESCRICAO_ESPECIE_COBRANCA", tsCorpo)}),
                 2, 3);
    mmObservacoes = LigaCampo(new ui::DBMemo(QStringLiteral("mmObservacoes"), tsCorpo), fonte, "OBSERVACOES_CORPO");
    mmAdicionais = LigaCampo(new ui::DBMemo(QStringLiteral("mmAdicionais"), tsCorpo), fonte, "OBSERVACOES_ADICIONAIS");
    g->addWidget(rotulo("Observações", tsCorpo), 3, 0);
    g->addWidget(mmObservacoes, 3, 1);
    g->addWidget(rotulo("Observações Adicionais", tsCorpo), 3, 2);
    g->addWidget(mmAdicionais, 3, 3);
    edSelo = edit("edSelo", "SELO_FISCAL", tsCorpo);
    edSelo->setMaxLength(8);
    lblSelo = rotulo("Selo Fiscal", tsCorpo);
    g->addWidget(rotulo("Alíquota Frete", tsCorpo), 4, 0);
    g->addWidget(LinhaControles(tsCorpo, {edit("edAliquotaFrete", "ALIQUOTA_FRETE", tsCorpo), lblSelo, edSelo}), 4, 1);
    edDespesas = edit("edDespesas", "DESPESAS_ACESSORIAS", tsCorpo);
    // Read-only, and VALOR_ICMS_ST is not among the columns the list writes, so a value put in
    // this field would not reach the table through the note's own save.
    auto* edSt = edit("edSt", "VALOR_ICMS_ST", tsCorpo);
    edSt->setReadOnly(true);
    g->addWidget(rotulo("Despesas Acessórias / ICMS Subst.", tsCorpo), 4, 2);
    g->addWidget(LinhaControles(tsCorpo, {edDespesas, edSt}), 4, 3);
    // Built like any other edit, but FormShow disables it and its label after the screen has been
    // activated. The total discount beside it, DESCONTO, is not part of that.
    edDesconto = edit("edDesconto", "DESCONTO_VALOR", tsCorpo);
    lblDesconto = rotulo("Descontos", tsCorpo);
    g->addWidget(lblDesconto, 5, 0);
    g->addWidget(LinhaControles(tsCorpo, {edit("edDescontoTotal", "DESCONTO", tsCorpo), edDesconto}), 5, 1);

    // Holds the coupon a note refers to. Hiding it through AplicaCategoria also empties its fields
    // while the note is being edited, so a coupon typed under one category does not stay behind
    // under another.
    pnlCupom = new QFrame(tsCorpo);
    pnlCupom->setObjectName(QStringLiteral("pnlCupom"));
    auto* lc = new QHBoxLayout(pnlCupom);
    edPdv = edit("edPdv", "CODIGO_PDV", pnlCupom);
    b_pdv = BotaoPesquisa("b_pdv", pnlCupom);
    edCupom = edit("edCupom", "NUMERO_CUPOM_FISCAL", pnlCupom);
    btnPesquisaCupom = BotaoPesquisa("btnPesquisaCupom", pnlCupom);
    edDataCupom = edit("edDataCupom", "DATA_EMISSAO_CUPOM_FISCAL", pnlCupom);
    // The element type is written out because the list mixes labels, edits and buttons, from which
    // the compiler could not deduce one common pointer type. The order of the list is the order on
    // screen from left to right.
    for (QWidget* w : std::initializer_list<QWidget*>{
             rotulo("ECF", pnlCupom), edPdv, b_pdv, texto("txtPdv", "NOME_PDV", pnlCupom), rotulo("Cupom", pnlCupom),
             edCupom, btnPesquisaCupom, rotulo("Data Cupom", pnlCupom), edDataCupom})
        lc->addWidget(w);
    g->addWidget(pnlCupom, 6, 0, 1, 4);

    pnlNotaReferenciada = new QFrame(tsCorpo);
    pnlNotaReferenciada->setObjectName(QStringLiteral("pnlNotaReferenciada"));
    auto* ln = new QHBoxLayout(pnlNotaReferenciada);
    edEspecieRef = edit("edEspecieRef", "ESPECIE_REFERENCIADA", pnlNotaReferenciada);
    edSerieRef = edit("edSerieRef", "SERIE_REFERENCIADA", pnlNotaReferenciada);
    edNotaRef = edit("edNotaRef", "NUMERO_NOTA_REFERENCIADA", pnlNotaReferenciada);
    b_notaReferenciada = BotaoPesquisa("b_notaReferenciada", pnlNotaReferenciada);
    rgFinalidade = LigaCampo(
        new ui::DBRadioGroup(QStringLiteral("rgFinalidade"), QStringLiteral("Finalidade Emissão"), pnlNotaReferenciada),
        fonte, "FINALIDADE_EMISSAO");
    // The first list is what the user reads and the second what is stored: "Complemento" writes 2
    // and "Ajuste" writes 3. A value of 1 matches neither button, which is why CategoriaExit turns
    // an empty value or 1 into 2 when this panel is shown.
    rgFinalidade->setItems({QStringLiteral("Complemento"), QStringLiteral("Ajuste")},
                           {QStringLiteral("2"), QStringLiteral("3")});
    for (QWidget* w : std::initializer_list<QWidget*>{
             rotulo("Nota Referenciada", pnlNotaReferenciada), edEspecieRef, edSerieRef, edNotaRef, b_notaReferenciada,
             texto("txtEmissaoRef", "DATA_EMISSAO_REFERENCIADA", pnlNotaReferenciada), rgFinalidade})
        ln->addWidget(w);
    g->addWidget(pnlNotaReferenciada, 7, 0, 1, 4);
    // Row 8 holds nothing. Giving it the stretch pushes the rows above to the top instead of
    // spreading them over the page.
    g->setRowStretch(8, 1);
}

void TF_Nota_Avulsa_Detalhe::montaTransporte(db::DataSource* fonte) {
    auto* g = new QGridLayout(tsTransporte);
    auto edit = [&](const char* nome, const char* c, QWidget* pai) {
        return LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), pai), fonte, c);
    };
    edTransportadora = edit("edTransportadora", "SEQUENCIAL_TRANSPORTADORA", tsTransporte);
    b_transportadora = BotaoPesquisa("b_transportadora", tsTransporte);
    g->addWidget(rotulo("Transportadora", tsTransporte), 0, 0);
    g->addWidget(
        LinhaControles(tsTransporte, {edTransportadora, b_transportadora,
                                      LigaCampo(new ui::DBText(QStringLiteral("txtTransportadora"), tsTransporte),
                                                fonte, "RAZAO_SOCIAL_TRANSPORTADORA")}),
        0, 1, 1, 3);
    edEspecieVolumes = edit("edEspecieVolumes", "ESPECIE_VOLUMES", tsTransporte);
    edVolumes = edit("edVolumes", "QUANTIDADE_VOLUMES", tsTransporte);
    g->addWidget(rotulo("Espécie / Quantidade Volumes", tsTransporte), 1, 0);
    g->addWidget(LinhaControles(tsTransporte, {edEspecieVolumes, edVolumes}), 1, 1);
    edPesagem = edit("edPesagem", "ID_PESAGEM", tsTransporte);
    b_pesagem = BotaoPesquisa("b_pesagem", tsTransporte);
    g->addWidget(rotulo("Pesagem", tsTransporte), 1, 2);
    g->addWidget(LinhaControles(tsTransporte, {edPesagem, b_pesagem}), 1, 3);
    edPlaca = edit("edPlaca", "PLACA_VEICULO", tsTransporte);
    edUfPlaca = edit("edUfPlaca", "UF_PLACA", tsTransporte);
    g->addWidget(rotulo("Placa / UF", tsTransporte), 2, 0);
    g->addWidget(LinhaControles(tsTransporte, {edPlaca, edUfPlaca}), 2, 1);
    edPesoLiquido = edit("edPesoLiquido", "PESO_LIQUIDO", tsTransporte);
    edPesoBruto = edit("edPesoBruto", "PESO_BRUTO", tsTransporte);
    g->addWidget(rotulo("Peso Líquido / Bruto", tsTransporte), 2, 2);
    g->addWidget(LinhaControles(tsTransporte, {edPesoLiquido, edPesoBruto}), 2, 3);
    // The user sees DESCRICAO and the note stores CODIGO. That code comes out of
    // kSqlModalidadeFrete already translated, so mode 0 is stored as 'C', mode 1 as 'F' and mode 9
    // as '9'. The list is empty until FormShow opens the query and reloads the combo.
    cbTipoFrete = LigaCampo(new ui::DBLookupComboBox(QStringLiteral("cbTipoFrete"), tsTransporte), fonte, "TIPO_FRETE");
    cbTipoFrete->keyField = QStringLiteral("CODIGO");
    cbTipoFrete->listField = QStringLiteral("DESCRICAO");
    cbTipoFrete->setListSource(&DS_Modalidade_Frete);
    g->addWidget(rotulo("Modalidade Frete", tsTransporte), 3, 0);
    g->addWidget(cbTipoFrete, 3, 1, 1, 3);
    // Visible only when the category's SUB_OPERACAO is 'EXP'. EstadoParaGravacao reports whether
    // it is shown, so its visibility counts in the save and not just on screen.
    pnlPorto = new QFrame(tsTransporte);
    pnlPorto->setObjectName(QStringLiteral("pnlPorto"));
    auto* lp = new QHBoxLayout(pnlPorto);
    edPorto = edit("edPorto", "SEQUENCIAL_PORTO", pnlPorto);
    b_porto = BotaoPesquisa("b_porto", pnlPorto);
    lp->addWidget(rotulo("Porto Embarque", pnlPorto));
    lp->addWidget(edPorto);
    lp->addWidget(b_porto);
    lp->addWidget(LigaCampo(new ui::DBText(QStringLiteral("txtPorto"), pnlPorto), fonte, "DESC_PORTO"), 1);
    g->addWidget(pnlPorto, 4, 0, 1, 4);
    g->setRowStretch(5, 1);
}

// Fills the pages that consist of a grid under a row of buttons. Columns for items, taxation and
// divergences are added here. The grids for titles, documents and containers get only their source
// in this method.
void TF_Nota_Avulsa_Detalhe::montaAbas() {
    // Installs a vertical layout on the page: the buttons in the order given, pushed to the left
    // by the stretch, then the grid with the rest of the height.
    auto aba = [](ui::TabSheet* pagina, ui::DataGrid* g, std::initializer_list<ui::SpeedButton*> botoes) {
        auto* l = new QVBoxLayout(pagina);
        auto* barra = new QHBoxLayout;
        for (ui::SpeedButton* b : botoes) barra->addWidget(b);
        barra->addStretch(1);
        l->addLayout(barra);
        l->addWidget(g, 1);
    };
    // The hint is optional, and a button created without one gets no tooltip. The object name is
    // converted as Latin-1 since it is plain ASCII, the caption as UTF-8 since it may hold
    // accents.
    auto botao = [](const char* nome, const char* titulo, QWidget* pai, const char* dica = nullptr) {
        auto* b = new ui::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(titulo), pai);
        if (dica) b->setToolTip(QString::fromUtf8(dica));
        return b;
    };
    gridItens = grade("gridItens", &DS_Item, tsItens);
    gridItens->addColumns(kColunasItens, QStringLiteral("gridItens"));
    b_add_item = botao("b_add_item", "&Adiciona", tsItens);
    b_modifica_item = botao("b_modifica_item", "&Modifica", tsItens);
    b_exclui_item = botao("b_exclui_item", "&Exclui", tsItens);
    aba(tsItens, gridItens, {b_add_item, b_modifica_item, b_exclui_item});

    gridTitulos = grade("gridTitulos", &DS_Titulo_Receber, tsTitulos);
    b_add_titulo = botao("b_add_titulo", "A&diciona", tsTitulos);
    b_modifica_titulo = botao("b_modifica_titulo", "M&odifica", tsTitulos);
    b_exclui_titulo = botao("b_exclui_titulo", "E&xclui", tsTitulos);
    aba(tsTitulos, gridTitulos, {b_add_titulo, b_modifica_titulo, b_exclui_titulo});

    gridTributacao = grade("gridTributacao", &DS_Tributacao, tsTributacao);
    gridTributacao->addColumns(kColunasTributacao, QStringLiteral("gridTributacao"));
    // Visible only for some companies: PageControl1Change decides it by the country code of the
    // note's company when the tab is entered.
    b_ReprocessaTributacao =
        botao("b_ReprocessaTributacao", "Re&processar", tsTributacao, "Exclui Tributação e Gera Novamente");
    B_Adiciona_Trib = botao("B_Adiciona_Trib", "Adi&ciona", tsTributacao);
    B_Modifica_Trib = botao("B_Modifica_Trib", "Modi&fica", tsTributacao);
    B_Exclui_Trib = botao("B_Exclui_Trib", "Exclu&i", tsTributacao);
    aba(tsTributacao, gridTributacao, {B_Adiciona_Trib, B_Modifica_Trib, B_Exclui_Trib, b_ReprocessaTributacao});

    gridDivergencias = grade("gridDivergencias", &DS_Divergencia, tsDivergencias);
    gridDivergencias->addColumns(kColunasDivergencias, QStringLiteral("gridDivergencias"));
    // No buttons: the rows come from the validation that runs when the note is closed, and the
    // user corrects the note rather than the list.
    aba(tsDivergencias, gridDivergencias, {});

    gridDocumentos = grade("gridDocumentos", &DS_NotaSaidaDocumentos, tsDocumentos);
    bAdicionaDocumentosReferenciados = botao("bAdicionaDocumentosReferenciados", "A&diciona", tsDocumentos);
    bExcluiDocumentosReferenciados = botao("bExcluiDocumentosReferenciados", "E&xclui", tsDocumentos);
    aba(tsDocumentos, gridDocumentos, {bAdicionaDocumentosReferenciados, bExcluiDocumentosReferenciados});

    gridContainer = grade("gridContainer", &DS_Container, tsContainer);
    b_AddContainer = botao("b_AddContainer", "A&diciona", tsContainer, "Inclui Item");
    b_ModificaContainer = botao("b_ModificaContainer", "M&odifica", tsContainer, "Altera Item");
    b_ExcluiContainer = botao("b_ExcluiContainer", "E&xclui", tsContainer, "Exclui Item");
    aba(tsContainer, gridContainer, {b_AddContainer, b_ModificaContainer, b_ExcluiContainer});
}

// Connects controls to handlers. The lambdas capture this, and those in loops also capture the
// button by value. Capturing the loop variable by reference would leave each handler with a
// dangling reference once the loop ends.
void TF_Nota_Avulsa_Detalhe::ligaEventos() {
    ui::bindClick(b_conferir_nota, this, [this](QObject*) { b_conferir_notaClick(); });
    // The menu item forwards to the button instead of calling the handler itself, so menu,
    // shortcut and mouse share one path.
    ui::bindMenuClick(Fechar1, this, [this](QObject*) { ui::performClick(b_conferir_nota); });
    ui::bindClick(B_Cancela, this, [this](QObject*) { B_CancelaClick(); });
    PageControl1->onChanging = [this](QObject*, bool& permite) { PageControl1Changing(permite); };
    PageControl1->onChange = [this](QObject*) { PageControl1Change(); };
    // Enter and exit work as a pair: entering remembers the category, leaving compares it with the
    // one now in the field. Without the first, CategoriaExit would compare with the category of an
    // earlier visit.
    ui::ControlEvents::of(edCategoria)->onEnter = [this] { CategoriaEnter(); };
    ui::ControlEvents::of(edCategoria)->onExit = [this] { CategoriaExit(); };
    // Leaving either of the two edits recomputes the number, since species and series together
    // select the numbering sequence.
    ui::ControlEvents::of(edEspecie)->onExit = [this] { RenumeraNota(); };
    ui::ControlEvents::of(edSerie)->onExit = [this] { RenumeraNota(); };
    // One handler serves the three buttons and learns from the pointer passed to it which action
    // was asked for.
    for (ui::SpeedButton* b : {b_add_item, b_modifica_item, b_exclui_item})
        ui::bindClick(b, this, [this, b](QObject*) { b_add_itemClick(b); });
    // Opening a row in the grid goes through the modify button, so both ways lead to the same
    // handler.
    gridItens->openWithButton(b_modifica_item);
    ui::bindClick(b_ReprocessaTributacao, this, [this](QObject*) { b_ReprocessaTributacaoClick(); });
    for (ui::SpeedButton* b : {B_Adiciona_Trib, B_Modifica_Trib, B_Exclui_Trib})
        ui::bindClick(b, this, [this, b](QObject*) { B_TributacaoClick(b); });
    gridTributacao->openWithButton(B_Modifica_Trib);
    for (ui::SpeedButton* b : {b_AddContainer, b_ModificaContainer, b_ExcluiContainer})
        ui::bindClick(b, this, [this, b](QObject*) { B_ContainerClick(b); });
    ui::bindClick(bAdicionaDocumentosReferenciados, this,
                  [this](QObject*) { bAdicionaDocumentosReferenciadosClick(); });
    ui::bindClick(bExcluiDocumentosReferenciados, this, [this](QObject*) { bExcluiDocumentosReferenciadosClick(); });
    ui::bindClick(b_add_titulo, this, [this](QObject*) { b_add_tituloClick(); });
    ui::bindClick(b_modifica_titulo, this, [this](QObject*) { b_modifica_tituloClick(); });
    ui::bindClick(b_exclui_titulo, this, [this](QObject*) { b_exclui_tituloClick(); });
    gridTitulos->openWithButton(b_modifica_titulo);
}

// --- Helpers ---------------------------------------------------------------------------------

bool TF_Nota_Avulsa_Detalhe::editando() const {
    // True while the note has unsaved input, whether new or existing. Handlers test it before they
    // write to the note, because they also run when the note is merely shown.
    return nota.state() == db::State::Insert || nota.state() == db::State::Edit;
}

// Returns a field ready to be assigned: a note in Browse state is put into Edit first, while one
// already in Insert or Edit is left alone. After one call the other fields can be written
// directly, as closing does with SITUACAO_NOTA right after SITUACAO.
db::Field& TF_Nota_Avulsa_Detalhe::campo(const char* nome) {
    if (nota.state() == db::State::Browse) nota.edit();
    return nota.fieldByName(nome);
}

// Reads one value of the note's category straight from the table, using the category now in the
// dataset even if it is not saved yet. The column expression becomes part of the SQL text and is
// not a bind, so callers must pass fixed text from the code. The second argument is the alias
// under which it is read: "NVL(NOTA_TRANSFERENCIA_ICMS, 0) T" goes with "T".
QVariant TF_Nota_Avulsa_Detalhe::daCategoria(const QString& colunas, const char* coluna) {
    db::Query q(DataBaseName());
    q.open(
        QStringLiteral("SELECT /*PRG# 4488*/ %1 FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C")
            .arg(colunas),
        {{QStringLiteral("C"), nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // With no category, or one that does not exist, the result is an invalid QVariant. Its toInt()
    // gives 0 and its toString() an empty text, so callers treat a missing category as one with
    // every flag off.
    return q.isEmpty() ? QVariant() : q.fieldByName(coluna).value();
}

// Asks the database on each call, so the answer follows the category at that moment. A caller that
// needs the same answer twice keeps it, as closing does in fora.
bool TF_Nota_Avulsa_Detalhe::NFeTrasmitidaForaSistema() {
    return daCategoria(QStringLiteral("NVL(NFE_TRANSMITIDA_FORA_SISTEMA, 0) F"), "F").toInt() == 1;
}

// Sets the reference point for RenumeraNota: the species, series and number to go back to.
// FormShow calls it for the note as opened, and PageControl1Change calls it again after saving, so
// the reference moves on to what was stored.
void TF_Nota_Avulsa_Detalhe::recordaNumero() {
    serie_inicial = nota.fieldByName("SERIE").asString();
    especie_inicial = nota.fieldByName("ESPECIE").asString();
    nota_inicial = nota.fieldByName("NOTA_SAIDA").asFloat();
}

// Saves and goes on editing. If the save leaves the note out of Insert and Edit, Altera puts it
// back, so the code after the call can assign fields without caring about the state.
void TF_Nota_Avulsa_Detalhe::GravaEContinua() {
    Grava();
    if (!editando()) Altera();
}

// Cancelling is offered for a note of situation 'I', the letter closing gives when the category's
// NF-e is transmitted outside the system. Visibility depends on the stored SITUACAO and the
// category, enabling on SITUACAO_NOTA not being 'C'. As the category counts, CategoriaExit calls
// this again.
void TF_Nota_Avulsa_Detalhe::mostraCancela() {
    B_Cancela->setEnabled(nota.fieldByName("SITUACAO_NOTA").asString() != u"C");
    B_Cancela->setVisible(NFeTrasmitidaForaSistema() && nota.fieldByName("SITUACAO").asString() == u"I");
}

// Number, species, series and key are the system's when it numbers the notes
// (and the category's NF-e is not transmitted outside it).
void TF_Nota_Avulsa_Detalhe::controlaNumeracao(bool foraDoSistema) {
    // Testing active() and isEmpty() first lets this run before the parameters are open or for a
    // company without any. The numbering then counts as not controlled.
    const bool controlada = Q_Parametros.active() && !Q_Parametros.isEmpty() &&
                            Q_Parametros.fieldByName("CONTROLA_NUMERACAO_NOTA").asInteger() == 1;
    const bool producao = utiliza_nfe == 1 && tipo_ambiente == 1;
    // Either reason is enough to lock, and transmission outside the system lifts both. With
    // CONTROLA_NUMERACAO_NOTA = 1 and foraDoSistema false the four edits are locked. With the same
    // parameter and foraDoSistema true they are open, because the number then comes from elsewhere
    // and has to be typed.
    const bool bloqueia = (controlada || producao) && !foraDoSistema;
    for (ui::DBEdit* e : {edNota, edEspecie, edSerie, edChave}) e->setEnabled(!bloqueia);
    ui::applyLook(edChave, bloqueia ? ui::Look::Disabled : ui::Look::Editable);
}

void TF_Nota_Avulsa_Detalhe::limpaCupom() {
    // AplicaCategoria calls this also while a note is merely being displayed. Without the guard,
    // showing a note would try to change it.
    if (!editando()) return;
    for (const char* c :
         {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
        nota.fieldByName(c).clear();
}

// --- What the browser asks ---------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::HabilitaControles(bool habilitar) {
    // The qualification is needed: inside the class the plain name means this member, which would
    // hide the free function of the same name.
    zelta::HabilitaControles(pnlCabecalho, habilitar);
    zelta::HabilitaControles(PageControl1, habilitar);
    for (ui::SpeedButton* b : {B_Novo, B_Grava, b_conferir_nota, B_Cancela}) b->setEnabled(habilitar);
    // Set last and regardless of the argument, so the user can leave the form even when everything
    // else is disabled.
    B_Sair->setEnabled(true);
}

void TF_Nota_Avulsa_Detalhe::HabilitaMenus(bool habilitar) {
    // Covers the menu counterparts of the buttons. HabilitaControles does not touch them, so
    // disabling the whole form takes both calls.
    for (ui::MenuItem* m : {Novo1, Grava1, Fechar1}) m->setEnabled(habilitar);
}

void TF_Nota_Avulsa_Detalhe::habilita_campos_transportadora() {
    // Opens the carrier edits again on a form that may have been disabled. Each needs all three
    // settings: enabled, not read-only, and the look that shows it. ID_PESAGEM and the freight
    // mode are not in the list and keep their state.
    for (ui::DBEdit* e :
         {edTransportadora, edEspecieVolumes, edVolumes, edPesoLiquido, edPesoBruto, edPlaca, edUfPlaca}) {
        e->setEnabled(true);
        e->setReadOnly(false);
        ui::applyLook(e, ui::Look::Editable);
    }
    b_transportadora->setEnabled(true);
}

void TF_Nota_Avulsa_Detalhe::HabilitaTransferencia() {
    // A narrow reopening: number, the two observation texts and the carrier data can be changed
    // and saved, but the menu items for a new note and for closing are turned off, as is the
    // button for a new note.
    for (QWidget* w : std::initializer_list<QWidget*>{edNota, mmObservacoes, mmAdicionais}) {
        w->setEnabled(true);
        ui::applyLook(w, ui::Look::Editable);
    }
    edNota->setReadOnly(false);
    mmObservacoes->setReadOnly(false);
    mmAdicionais->setReadOnly(false);
    // The controls were released above, but the fields have a read-only flag of their own. Both
    // levels must be open for typed text to reach the dataset.
    for (const char* c : {"NOTA_SAIDA", "OBSERVACOES_CORPO", "OBSERVACOES_ADICIONAIS"})
        nota.fieldByName(c).setReadOnly(false);
    B_Sair->setEnabled(true);
    B_Grava->setEnabled(true);
    B_Novo->setEnabled(false);
    for (ui::MenuItem* m : {Novo1, Fechar1}) m->setEnabled(false);
    Grava1->setEnabled(true);
    habilita_campos_transportadora();
}

EstadoDetalheNotaAvulsa TF_Nota_Avulsa_Detalhe::EstadoParaGravacao() {
    // Gathers what the saving code needs to know about the screen, so that it does not have to
    // reach into this form's controls.
    EstadoDetalheNotaAvulsa e;
    e.vCategoria = vCategoria;
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false when
    // the panel sits on a tab that is not the active one, so pnlPorto, on the transport tab, would
    // count as absent while the user is on the first tab.
    e.painelNotaReferenciada = !pnlNotaReferenciada->isHidden();
    e.painelCupom = !pnlCupom->isHidden();
    e.painelPorto = !pnlPorto->isHidden();
    e.propriedadeRural = edPropriedade->text();
    // If the title query was never opened, the list stays empty instead of failing. Each key is
    // read through atRow, which evaluates the lambda for row i.
    if (Q_Titulo_Receber.active())
        for (int i = 0; i < Q_Titulo_Receber.rowCount(); ++i)
            e.titulos << Q_Titulo_Receber.atRow(
                i, [&] { return Q_Titulo_Receber.fieldByName("SEQUENCIAL_TITULO_RECEBER").value(); });
    return e;
}

void TF_Nota_Avulsa_Detalhe::FocaCampo(const QString& c, bool primeiraAba) {
    // The tab is changed before the field name is looked at, so a call with an empty name can
    // still bring the user to the first tab.
    if (primeiraAba) PageControl1->setActivePage(tsCorpo);
    if (c.isEmpty()) return;
    // Searches all edits of the form by bound field, ignoring case, and stops at the first enabled
    // match. If the field has no edit, or only disabled ones, the focus stays where it is.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
        if (e->dataField().compare(c, Qt::CaseInsensitive) == 0 && e->isEnabled()) {
            e->setFocus();
            return;
        }
}

// --- Show and close --------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::FormShow(QObject* sender) {
    // Set before the base handler runs, so the base already finds the right starting control.
    FirstTabField = edEspecie;
    TF_DetailGrid2::FormShow(sender);
    db::Query p(DataBaseName());
    // These parameters are read for the company currently selected, while Q_Parametros further
    // down is opened for the company of the note itself. A missing row turns the two numbers into
    // 0.
    p.open(QStringLiteral("SELECT /*PRG# 4488*/ NVL(UTILIZA_NFE, 0) U, NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) A, "
                          "EXIBIR_PEDIDO_NOTA_AVULSA E "
                          "FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), EmpresaAtual()}});
    utiliza_nfe = p.isEmpty() ? 0 : int(p.fieldByName("U").asInteger());
    tipo_ambiente = p.isEmpty() ? 0 : int(p.fieldByName("A").asInteger());
    // Taken without a default, because null has a meaning of its own below: 1 shows the order
    // panel, 0 hides it, and null leaves it alone.
    const QVariant exibePedido = p.isEmpty() ? QVariant() : p.fieldByName("E").value();

    MainTable = &nota;
    // Must run before the user can change species or series, because it stores the number that
    // RenumeraNota gives back.
    recordaNumero();
    // The category the note opened with: leaving its edit unchanged never renumbers.
    CategoriaEnter();

    b_conferir_nota->setEnabled(NFeTrasmitidaForaSistema());
    Fechar1->setEnabled(true);
    // A null or missing SUB_OPERACAO becomes an empty text and hides the panel.
    pnlPorto->setVisible(daCategoria(QStringLiteral("SUB_OPERACAO"), "SUB_OPERACAO").toString() == u"EXP");
    vObrigatorioTituloReceber = daCategoria(QStringLiteral("NVL(OBRIGATORIO_TITULO_RECEBER, 0) O"), "O").toInt();
    NFE_transferencia_icms = daCategoria(QStringLiteral("NVL(NOTA_TRANSFERENCIA_ICMS, 0) T"), "T").toDouble();

    PageControl1->setActivePage(tsCorpo);
    const QVariant chave = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    AbreItens();
    // The query is closed first so that it runs again with this note's company. Left open from an
    // earlier showing, it could still hold another company's row.
    Q_Parametros.close();
    Q_Parametros.open({{QStringLiteral("EMPRESA"), nota.fieldByName("CODIGO_EMPRESA").value()}});
    const QString versao =
        Q_Parametros.isEmpty() ? QStringLiteral("3.10") : Q_Parametros.fieldByName("VERSAO_XML_NFE").asString();
    Q_Modalidade_Frete.close();
    // Only the first character of the version counts. "3.10" gives 3, which is not above 3, so
    // TODAS is 0 and the list is limited to modes 0, 1, 2, 3, 4 and 9. "4.00" gives 4, TODAS is 1,
    // and every registered mode is offered.
    Q_Modalidade_Frete.open({{QStringLiteral("TODAS"), versao.left(1).toInt() > 3 ? 1 : 0}});
    // The combo has to be told to read its list again, since the query behind it has just been
    // reopened with a different filter.
    cbTipoFrete->reloadList();

    mostraCancela();
    controlaNumeracao(false);
    // Edit and label are hidden together unless the note's company uses the seal, and the mask is
    // set only when the edit can be seen.
    const bool selo = !Q_Parametros.isEmpty() && Q_Parametros.fieldByName("UTILIZA_SELO_FISCAL").asInteger() == 1;
    edSelo->setVisible(selo);
    lblSelo->setVisible(selo);
    if (selo) nota.fieldByName("SELO_FISCAL").setEditMask(QStringLiteral("0000000 0"));
    const bool complemento = LeConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    edComplemento->setVisible(complemento);
    lblComplemento->setVisible(complemento);

    AbreTitulos();
    Q_Tributacao.close();
    Q_Tributacao.open({{QStringLiteral("NOTA"), chave}});
    nota.fieldByName("PLACA_VEICULO").setEditMask(QStringLiteral("aaa 9a99;0;_"));
    const QString calculo = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    ckNotaManual->setVisible(calculo == u"METODO_A");
    // The validity test separates "no parameter row" from "null in the row". Both leave the panel
    // untouched, as does a value other than 0 and 1.
    if (exibePedido.isValid() && !exibePedido.isNull()) {
        if (exibePedido.toInt() == 1)
            pnlPedido->show();
        else if (exibePedido.toInt() == 0)
            pnlPedido->hide();
    }
    // Written only while the note is being inserted, so showing an existing note does not
    // overwrite the observations it was saved with.
    if (calculo == u"METODO_E" && nota.state() == db::State::Insert)
        nota.fieldByName("OBSERVACOES_ADICIONAIS")
            .setAsString(QStringLiteral("ICMS DIFERIDO NOS TERMOS DO ARTIGO 364 DO RICMS / 00 - DECRETO 45.490/00."));
    // Comes before the coupon block below, which asks whether pnlCupom is hidden. Only this call
    // settles that for the current category.
    AplicaCategoria();
    if (!pnlCupom->isHidden() && nota.state() == db::State::Edit) {
        const QString situacaoNfe =
            db::Query::scalar(
                QStringLiteral("SELECT /*PRG# 4488*/ SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                {{QStringLiteral("ID"), nota.fieldByName("ID_NOTA_FISCAL").value()}})
                .toString();
        // Once the linked NF-e has situation 'A', the coupon it refers to can no longer be edited.
        // A note without an NF-e yields an empty text and stays editable.
        const bool livre = situacaoNfe != u"A";
        for (QWidget* w : std::initializer_list<QWidget*>{edPdv, b_pdv, edCupom, edDataCupom}) {
            w->setEnabled(livre);
            ui::applyLook(w, livre ? ui::Look::Editable : ui::Look::Disabled);
        }
    }
    const QString situacao = nota.fieldByName("SITUACAO").asString();
    // A note in situation G, I, C or R opens locked, with the button offering to reopen it. Any
    // other value opens it for editing, including the null of a note not closed yet.
    AtivaDesativaTela(!(situacao == u"G" || situacao == u"I" || situacao == u"C" || situacao == u"R"));
    valida_cfop = int(nota.fieldByName("VALIDA_CFOP").asInteger());
    // Has to follow AtivaDesativaTela, which switches the controls of every page and would
    // otherwise turn this edit on again for an open note.
    edDesconto->setEnabled(false);
    lblDesconto->setEnabled(false);
    AbreDocumentos();
    AbreContainers();
    tsContainer->setTabVisible(daCategoria(QStringLiteral("NVL(INFORMAR_OS_TERCEIRO, 0) I"), "I").toInt() == 1);
}

void TF_Nota_Avulsa_Detalhe::AplicaCategoria() {
    // Reads the category's flags and arranges the screen by them: activity, referenced note,
    // coupon, documents tab and form height. It runs when the form shows and each time the
    // category edit is left, so it must give the right result from whatever arrangement came
    // before.
    db::Query c(DataBaseName());
    c.open(QStringLiteral(
               "SELECT /*PRG# 4488*/ NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO, NVL(NOTA_SERVICO_ELETRONICA, 0) NSE, "
               "NVL(CUPOM_FISCAL_REFERENCIADO, 0) CUPOM, OPERACAO, NVL(INFORMAR_REF_NFE, 0) REF_NFE, "
               "NVL(OBRIGATORIO_TITULO_RECEBER, 0) TITULO, NVL(NFE_PRODUTOR_RURAL, 0) PRODUTOR "
               "FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
           {{QStringLiteral("C"), nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // Missing category means 0 for each flag, which leads to the last branch: no extra panel and
    // the normal height.
    const auto valor = [&](const char* n) { return c.isEmpty() ? 0 : int(c.fieldByName(n).asInteger()); };
    NOTA_SERVICO_ELETRONICA = valor("NSE");
    NFE_PRODUTOR_RURAL = valor("PRODUTOR");
    vCategoria = valor("PRODUTOR");
    vObrigatorioTituloReceber = valor("TITULO");
    // Hidden first and shown again only at the end of the last branch, so the other branches need
    // not think of it.
    tsDocumentos->setTabVisible(false);
    // OPERACAO comes joined from the category in the list query, so it has to be refreshed here
    // when the category changes. It is not among the written columns, hence this keeps the row in
    // memory consistent and stores nothing.
    if (editando() && !c.isEmpty()) nota.fieldByName("OPERACAO").setValue(c.fieldByName("OPERACAO").value());
    pnlAtividade->setVisible(valor("NSE") == 1);
    // The order of the tests is a precedence. A category with both NOTA_COMPLEMENTO and
    // CUPOM_FISCAL_REFERENCIADO set to 1 gets the referenced-note panel, and its coupon fields are
    // cleared.
    if (valor("NOTA_COMPLEMENTO") == 1) {
        pnlNotaReferenciada->show();
        pnlCupom->hide();
        resize(width(), 700);
        limpaCupom();
    } else if (valor("CUPOM") == 1) {
        // The one branch that does not call limpaCupom, because here the coupon data are in use.
        pnlCupom->show();
        pnlNotaReferenciada->hide();
        resize(width(), 700);
    } else {
        pnlCupom->hide();
        pnlNotaReferenciada->hide();
        resize(width(), 660);
        limpaCupom();
        // The documents tab is therefore offered only to categories that use neither of the two
        // panels.
        if (valor("REF_NFE") == 1) tsDocumentos->setTabVisible(true);
    }
}

void TF_Nota_Avulsa_Detalhe::CategoriaEnter() {
    // A null category is kept as the field's numeric value like any other, so the comparison in
    // CategoriaExit needs no special case for it.
    OldCategoria = nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat();
}

void TF_Nota_Avulsa_Detalhe::CategoriaExit() {
    // Reacts to a changed category in a fixed order: read the flags, validate, then refresh
    // buttons, numbering and panels, and last fill in defaults that depend on which panel is now
    // shown.
    db::Query c(DataBaseName());
    c.open(QStringLiteral(
               "SELECT /*PRG# 4488*/ DESCRICAO, NVL(PERMITE_NOTA_AVULSA, 0) PERMITE, NVL(ATIVA, 0) ATIVA, "
               "NVL(GERA_DOC_SEM_VALIDADE_FISCAL, 0) SEM_VALIDADE, NVL(NOTA_SERVICO_ELETRONICA, 0) NSE, SUB_OPERACAO, "
               "NVL(OBRIGATORIO_TITULO_RECEBER, 0) TITULO, NVL(NFE_PRODUTOR_RURAL, 0) PRODUTOR, "
               "NVL(NOTA_TRANSFERENCIA_ICMS, 0) TRANSFERENCIA, NVL(INFORMAR_OS_TERCEIRO, 0) OS "
               "FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
           {{QStringLiteral("C"), nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    const auto valor = [&](const char* n) { return c.isEmpty() ? 0 : int(c.fieldByName(n).asInteger()); };
    // A category that is inactive or not allowed for stand-alone notes loses its description on
    // screen, while the code typed stays in the field.
    if (editando())
        nota.fieldByName("DESCRICAO_CATEGORIA")
            .setValue(valor("PERMITE") == 1 && valor("ATIVA") == 1 ? c.fieldByName("DESCRICAO").value() : QVariant());
    NewCategoria = nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat();
    NOTA_SERVICO_ELETRONICA = valor("NSE");
    vObrigatorioTituloReceber = valor("TITULO");
    NFE_PRODUTOR_RURAL = valor("PRODUTOR");
    vCategoria = valor("PRODUTOR");
    NFE_transferencia_icms = valor("TRANSFERENCIA");
    // A new note is validated each time the edit is left, an existing one only if the category
    // differs. Entering with 12 and leaving with 12 in Edit state does nothing, while leaving with
    // 15 validates. This keeps a mere pass with the Tab key from renumbering a stored note.
    if (nota.state() == db::State::Insert || (nota.state() == db::State::Edit && OldCategoria != NewCategoria)) {
        if (valor("SEM_VALIDADE") == 1)
            browser.ValidarCategoria_SemValidacao();
        else
            browser.ValidarCategoria_ComValidacao();
    }
    // The cancel button and the locks on number, species, series and key depend on the category as
    // well, so they are recomputed after validation, with the category that resulted from it.
    mostraCancela();
    controlaNumeracao(NFeTrasmitidaForaSistema());
    AplicaCategoria();
    if (!pnlNotaReferenciada->isHidden() && editando()) {
        // The referenced note starts with this note's own species and series, but what the user
        // already entered is kept. This is done before the producer block below replaces ESPECIE
        // and SERIE, so the values copied are those from before that replacement.
        if (nota.fieldByName("ESPECIE_REFERENCIADA").asString().isEmpty())
            nota.fieldByName("ESPECIE_REFERENCIADA").setValue(nota.fieldByName("ESPECIE").value());
        if (nota.fieldByName("SERIE_REFERENCIADA").asString().isEmpty())
            nota.fieldByName("SERIE_REFERENCIADA").setValue(nota.fieldByName("SERIE").value());
        // The edit lives on the first tab, so it is focused only while that tab is the active one.
        if (PageControl1->activePage() == tsCorpo) edNotaRef->setFocus();
        // A note that refers to another must be a complement or an adjustment, so empty or 1
        // becomes 2, while a 3 chosen earlier is left as it is.
        const QString finalidade = nota.fieldByName("FINALIDADE_EMISSAO").asString();
        if (finalidade.isEmpty() || finalidade == u"1")
            nota.fieldByName("FINALIDADE_EMISSAO").setAsString(QStringLiteral("2"));
    }
    // Rural-producer categories use their own species and series from the company's parameters.
    // The assignment goes to the dataset directly and does not pass through the exit events of the
    // two edits.
    if (vCategoria == 1 && editando() && !Q_Parametros.isEmpty()) {
        nota.fieldByName("ESPECIE").setValue(Q_Parametros.fieldByName("ESPECIE_NFE_SAI_PRODUTOR_RURAL").value());
        nota.fieldByName("SERIE").setValue(Q_Parametros.fieldByName("SERIE_NFE_SAI_PRODUTOR_RURAL").value());
    }
    pnlAtividade->setVisible(valor("NSE") == 1);
    pnlPorto->setVisible(!c.isEmpty() && c.fieldByName("SUB_OPERACAO").asString() == u"EXP");
    tsContainer->setTabVisible(valor("OS") == 1);
}

void TF_Nota_Avulsa_Detalhe::RenumeraNota() {
    // Nothing happens unless the note is being edited and its company lets the system number the
    // notes. The empty test must come before the field is read.
    if (!editando() || Q_Parametros.isEmpty() || Q_Parametros.fieldByName("CONTROLA_NUMERACAO_NOTA").asInteger() != 1)
        return;
    const QString especie = nota.fieldByName("ESPECIE").asString();
    const QString serie = nota.fieldByName("SERIE").asString();
    // Going back to the original pair restores the original number instead of drawing another. A
    // note opened as series 1, number 120, gets a new number when the series is changed to 2, and
    // 120 again when it is set back to 1. The pending numbering in the browser is dropped, as no
    // new number is in use.
    if (especie == especie_inicial && serie == serie_inicial) {
        nota.fieldByName("NOTA_SAIDA").setValue(qint64(nota_inicial));
        browser.numeracao.reset();
        return;
    }
    notaavulsa::Numeracao n;
    n.fonte = notaavulsa::Numeracao::Fonte::MaiorMaisUm;
    n.especieConsulta = especie;
    n.serieConsulta = serie;
    // The number is computed from the highest one of this company, species and series, as the
    // Fonte value set above records.
    n.numero = notaavulsa::ProximoNumero(int(nota.fieldByName("CODIGO_EMPRESA").asInteger()), especie, serie, false);
    nota.fieldByName("NOTA_SAIDA").setValue(n.numero);
    // The browser keeps the number together with the species and series it was computed for, so
    // the code that saves can tell how it was obtained.
    browser.numeracao = n;
}

// --- Closing, reopening, cancelling --------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::AtivaDesativaTela(bool status) {
    // With status true the note is open: the controls work and the button offers to close it. With
    // false they are locked and the button offers to reopen. The caption must be set here, as the
    // click handler decides by it.
    b_conferir_nota->setText(status ? kFechar : kReabrir);
    b_conferir_nota->setToolTip(status ? QStringLiteral("Efetua o Fechamento da Nota Fiscal")
                                       : QStringLiteral("Reabri a Nota Fiscal"));
    Fechar1->setText(status ? QStringLiteral("Fecha&r") : kReabrir);
    zelta::HabilitaControles(pnlCabecalho, status);
    // Goes page by page, so the controls inside the tabs are switched, including those on pages
    // not active now.
    for (ui::TabSheet* t : PageControl1->pages()) zelta::HabilitaControles(t, status);
    gridContainer->setEnabled(status);
    b_ModificaContainer->setEnabled(status);
    b_ExcluiContainer->setEnabled(status);
}

void TF_Nota_Avulsa_Detalhe::b_conferir_notaClick() {
    // Read at the start, because the procedure calls below need the note's key and the row is
    // saved and put back into editing on the way.
    const QVariant chave = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    if (b_conferir_nota->text() == kFechar) {
        // The validation is a database procedure and sees what is in the tables. Typed values that
        // are not saved yet would escape it.
        if (editando()) GravaEContinua();
        executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(:NOTA); END;"),
                {{QStringLiteral("NOTA"), chave}});
        // The procedure returns no result. Its findings are rows in the divergence table, so
        // counting them is the test: 0 lets the note close, 1 or more keeps it open.
        const int divergencias =
            db::Query::scalar(QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA "
                                             "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                              {{QStringLiteral("N"), chave}}, 0)
                .toInt();
        const bool fora = NFeTrasmitidaForaSistema();
        // Taken here because both outcomes need it, and in both the apportioning of the freight
        // runs after the note has been saved.
        const bool temFrete = nota.fieldByName("FRETE").asDecimal() > 0;
        if (divergencias == 0) {
            // 'I' marks a note whose NF-e is transmitted outside the system, 'G' all others. Both
            // lock the form the next time it is shown, and only 'I' makes the cancel button
            // appear.
            const QString letra = fora ? QStringLiteral("I") : QStringLiteral("G");
            // campo() puts the note into Edit if needed, which is what allows the direct
            // assignment to SITUACAO_NOTA on the next line.
            campo("SITUACAO").setAsString(letra);
            nota.fieldByName("SITUACAO_NOTA").setAsString(letra);
            // The note's situation and its NF-e row change together.
            ExecutaNaTransacao(nota.database(), [&] {
                Grava();
                // Runs after Grava and in the same transaction, so if the update raises an error
                // the situation just saved is undone with it. The row is matched by note, series,
                // company and number, which are read from the note after saving.
                if (fora)
                    executa(QStringLiteral(
                                "BEGIN UPDATE /*PRG# 4488*/ ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' "
                                " WHERE SEQUENCIAL_NOTA = :NOTA AND SERIE = :SERIE AND CODIGO_EMPRESA = :EMPRESA "
                                "   AND NUMERO_DOCUMENTO = :NUMERO AND TIPO_DOCUMENTO = 1; END;"),
                            {{QStringLiteral("NOTA"), chave},
                             {QStringLiteral("SERIE"), nota.fieldByName("SERIE").value()},
                             {QStringLiteral("EMPRESA"), nota.fieldByName("CODIGO_EMPRESA").value()},
                             {QStringLiteral("NUMERO"), nota.fieldByName("NOTA_SAIDA").value()}});
            });
            // The freight is spread over the items after the transaction has ended, so an error
            // here leaves the note closed already.
            if (temFrete)
                executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(:NOTA); END;"),
                        {{QStringLiteral("NOTA"), chave}});
            // Closing the form leads to FormClose, which may offer to create a title and then
            // reopens the browser's list.
            close();
            return;
        }
        // Only the displayed situation becomes 'D'. SITUACAO stays as it was, and the list query
        // arrives at the same 'D' by finding divergence rows.
        campo("SITUACAO_NOTA").setAsString(QStringLiteral("D"));
        GravaEContinua();
        PageControl1->setActivePage(tsDivergencias);
        // The validation has just rewritten what this query shows, so it is closed and opened
        // again instead of relying on rows loaded earlier.
        Q_Divergencia.close();
        Q_Divergencia.open({{QStringLiteral("NOTA"), chave}});
        if (temFrete)
            executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(:NOTA); END;"),
                    {{QStringLiteral("NOTA"), chave}});
        return;
    }
    // From here on the note is being reopened, since the caption was not the closing one. The note
    // must be editable before its fields are cleared.
    Altera();
    // An open note is one with null in SITUACAO, not one with a letter of its own. 'P' is set
    // beside it only for the screen, as SITUACAO_NOTA is computed by the list query and not
    // stored.
    nota.fieldByName("SITUACAO").clear();
    nota.fieldByName("SITUACAO_NOTA").setAsString(QStringLiteral("P"));
    GravaEContinua();
    // Unlocks the controls and turns the caption back to closing, so the next click validates the
    // note again.
    AtivaDesativaTela(true);
}

void TF_Nota_Avulsa_Detalhe::B_CancelaClick() {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja Cancelar a Nota Fiscal?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    if (b_conferir_nota->text() == kFechar) b_conferir_notaClick();
    const QVariant chave = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    db::Query q(DataBaseName());
    // The NF-e's key is read from the table and not from the dataset, whose row was loaded earlier
    // and may not hold it yet.
    q.open(QStringLiteral(
               "SELECT /*PRG# 4488*/ ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
           {{QStringLiteral("N"), chave}});
    if (q.isEmpty()) return;
    try {
        // The user is set in the same block, immediately before the cancellation, so both run in
        // one call on one session. The reason is fixed text, and the date comes from
        // DataHoraServidor() and not from this machine's clock.
        executa(
            QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_USUARIO(USER); "
                           "ZELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:ID, 0, 'Erro na Digitação da Nota Fiscal', :DATA, "
                           "NULL, NULL, NULL); END;"),
            {{QStringLiteral("ID"), q.fieldByName("ID_NOTA_FISCAL").value()},
             {QStringLiteral("DATA"), DataHoraServidor()}});
    } catch (const Exception& e) {
        throw Exception(e.message());
    }
    // The closing step above may already have closed this form, so it is closed here only if it is
    // still showing.
    if (isVisible()) close();
}

// Leaves permite unchanged, so the change of tab is never refused beforehand. The check for a
// customer comes after the change, in PageControl1Change, which sends the user back.
void TF_Nota_Avulsa_Detalhe::PageControl1Changing(bool& permite) { Q_UNUSED(permite); }

void TF_Nota_Avulsa_Detalhe::PageControl1Change() {
    // The new tab is already active at this point, so refusing means returning to the first one.
    // Nothing is saved in that case.
    if (nota.fieldByName("CODIGO_CLIENTE").asString().trimmed().isEmpty()) {
        PageControl1->setActivePage(tsCorpo);
        ui::Dialogs::messageDlg(
            QStringLiteral("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!"),
            ui::mtInformation, ui::mbOK);
        return;
    }
    // The other tabs hold rows that refer to the note by its key, and procedures called below read
    // it from the database, so pending input is stored before the tab is used. The reference for
    // renumbering then moves to the saved number.
    if (editando()) {
        GravaEContinua();
        recordaNumero();
    }
    ui::TabSheet* aba = PageControl1->activePage();
    const QVariant chave = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    if (aba == tsTributacao) {
        const QString pais =
            db::Query::scalar(
                QStringLiteral("SELECT /*PRG# 4488*/ P.CODIGO_PAIS FROM ZELTA_FIS.PAIS P, ZELTA_FIS.EMPRESA E "
                               "WHERE P.ID_PAIS = E.ID_PAIS AND E.CODIGO_EMPRESA = :E"),
                {{QStringLiteral("E"), nota.fieldByName("CODIGO_EMPRESA").value()}})
                .toString();
        // If the company or its country is not found, the text is empty and the button is hidden.
        b_ReprocessaTributacao->setVisible(pais == u"55");
    } else if (aba == tsTitulos) {
        AbreTitulos();
        // A title is generated when the tab is entered and none exists, unless the category's flag
        // is 2, which leaves titles out. The list is read again afterwards, because the procedure
        // inserts into the tables and not into this query.
        if (vObrigatorioTituloReceber != 2 && Q_Titulo_Receber.isEmpty()) {
            executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(:NOTA); END;"),
                    {{QStringLiteral("NOTA"), chave}});
            AbreTitulos();
        }
    } else if (aba == tsDivergencias) {
        // Reloaded on each visit, as a validation may have changed the rows since the last one.
        Q_Divergencia.close();
        Q_Divergencia.open({{QStringLiteral("NOTA"), chave}});
    }
}

void TF_Nota_Avulsa_Detalhe::B_NovoClick(QObject* sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    // Done after the base handler, so a customer edit left disabled by the previous note can be
    // used for the new one.
    edCliente->setEnabled(true);
}

void TF_Nota_Avulsa_Detalhe::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    // The base handler may refuse the close by setting None. The form then stays open, so neither
    // the question about the title nor the reload of the list may happen.
    if (action == ui::CloseAction::None) return;
    if (!nota.active() || nota.isEmpty()) return;
    const QVariant chave = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const bool semTitulo =
        db::Query::scalar(QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                                         "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                          {{QStringLiteral("N"), chave}}, 0)
            .toInt() == 0;
    // The row in the dataset does not prove that the note was stored: a new one may have been
    // abandoned. Only a note found in the table can get a title.
    const bool guardada =
        db::Query::scalar(
            QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
            {{QStringLiteral("N"), chave}}, 0)
            .toInt() > 0;
    // The question comes last in the chain, so the user is asked only when all the rest holds: the
    // note is stored, the category does not exclude titles, payment condition and collection type
    // are filled in, and no title is linked yet.
    if (guardada && vObrigatorioTituloReceber != 2 &&
        !nota.fieldByName("CODIGO_CONDICAO_PAGAMENTO").asString().trimmed().isEmpty() &&
        !nota.fieldByName("ID_ESPECIE_COBRANCA").isNull() && semTitulo &&
        ui::Dialogs::messageDlg(
            QStringLiteral("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"),
            ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
        executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(:NOTA); END;"),
                {{QStringLiteral("NOTA"), chave}});
    // The list is read again so that its joined columns and derived situation show what was saved.
    // This is the same dataset as nota, so everything needed from the current row has to be read
    // before this point.
    browser.Q_Nota_Saida.close();
    browser.Q_Nota_Saida.open();
}

void RegistraDetalheNotaAvulsaPadrao() {
    // Registers a factory, so the browser can create this form through the IDetalheNotaAvulsa
    // interface without naming its class. qobject_cast gives null for an owner that is not a
    // TF_Nota_Avulsa, and the factory then returns null instead of a form, which the caller has to
    // expect.
    RegistraDetalheNotaAvulsa([](QWidget* owner) -> IDetalheNotaAvulsa* {
        auto* b = qobject_cast<TF_Nota_Avulsa*>(owner);
        return b ? new TF_Nota_Avulsa_Detalhe(b) : nullptr;
    });
}

} // namespace zelta
