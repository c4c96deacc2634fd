// U_NotasFiscaisDetalhe, part 4: the form's controls, laid out and bound to the note's datasets.
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"

#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>

namespace zelta {

namespace {

// Each row gives a column's object name, the dataset field it shows, its caption and its width.
// The array has static storage, so the span that MontaItens hands to the grid never dangles. A
// field named here has to exist in the dataset behind DS_Item_Saida, since the names are plain
// text that the compiler cannot check.
const ui::ColumnSpec kColunasItens[] = {
    {"DBGrid_ItensProduto", "CODIGO_PRODUTO", "Produto", 60},
    {"DBGrid_ItensDescricao", "DESCRICAO_PRODUTO", "Descrição", 220},
    {"DBGrid_ItensQtde", "QUANTIDADE", "Qtde", 70},
    {"DBGrid_ItensPeso", "PESO", "Peso", 70},
    {"DBGrid_ItensUnidade", "DESCRICAO_TIPO_UNIDADE", "Unidade", 55},
    {"DBGrid_ItensValorUnitario", "VALOR_UNITARIO", "Valor Unitário", 95},
    {"DBGrid_ItensPauta", "VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 90},
    {"DBGrid_ItensDesconto", "DESCONTO", "Desc. (%)", 60},
    {"DBGrid_ItensValorTotal", "VALOR_TOTAL", "Valor Total", 90},
    {"DBGrid_ItensCfop", "CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
    {"DBGrid_ItensIcms", "ALIQUOTA_ICMS", "Alíquota ICMS", 75},
    {"DBGrid_ItensIpi", "ALIQUOTA_IPI", "Alíquota IPI", 70},
    {"DBGrid_ItensReducao", "ALIQUOTA_REDUCAO", "Alíquota Redução", 80},
    {"DBGrid_ItensBase", "BASE_CALCULO_ICMS", "Base Cálculo", 85},
};
// Two quantities stand side by side, each followed by its own unit: QUANTIDADE_DIGITADA with
// CODIGO_UNIDADE_DIGITADA, then QUANTIDADE with CODIGO_UNIDADE_MEDIDA. Both unit columns are
// captioned "Und.", so only their position tells the reader which quantity they belong to. Keep
// each unit right after its quantity when columns are moved.
const ui::ColumnSpec kColunasDevolucao[] = {
    {"DBGrid_DevolucaoNota", "NOTA_ENTRADA", "Nota Entrada", 80},
    {"DBGrid_DevolucaoMaterial", "CODIGO_MATERIAL", "Material", 70},
    {"DBGrid_DevolucaoNome", "NOME", "Nome", 220},
    {"DBGrid_DevolucaoAlmox", "CODIGO_ALMOXARIFADO", "Almox.", 50},
    {"DBGrid_DevolucaoQtdDigitada", "QUANTIDADE_DIGITADA", "Quantidade", 80},
    {"DBGrid_DevolucaoUndDigitada", "CODIGO_UNIDADE_DIGITADA", "Und.", 45},
    {"DBGrid_DevolucaoQtd", "QUANTIDADE", "Qtd. Principal", 85},
    {"DBGrid_DevolucaoUnd", "CODIGO_UNIDADE_MEDIDA", "Und.", 45},
    {"DBGrid_DevolucaoUnitario", "VALOR_UNITARIO", "Valor Unitário", 95},
    {"DBGrid_DevolucaoTotal", "VALOR_TOTAL", "Valor Total", 90},
};
// Several field names match those of kColunasDevolucao, but they are read from DS_Item_Gado. A
// field renamed in one query must therefore be renamed in that query's table alone.
const ui::ColumnSpec kColunasGado[] = {
    {"DBGrid_GadoNota", "NOTA_ENTRADA", "Nota Entrada", 80},
    {"DBGrid_GadoDescricao", "DESCRICAO", "Descrição", 240},
    {"DBGrid_GadoQtd", "QUANTIDADE", "Quantidade", 80},
    {"DBGrid_GadoUnd", "CODIGO_UNIDADE_MEDIDA", "Und.", 45},
    {"DBGrid_GadoUnitario", "VALOR_UNITARIO", "Valor Unitário", 95},
    {"DBGrid_GadoTotal", "VALOR_TOTAL", "Valor Total", 90},
};
// Shown on the tab tbItensAvulsa through DS_Item_Servico, so the tab's name and the grid's name
// differ for the same list.
const ui::ColumnSpec kColunasServicos[] = {
    {"DBGrid_ServicosDescricao", "DESCRICAO", "Descrição", 240},
    {"DBGrid_ServicosQtde", "QUANTIDADE", "Quantidade", 75},
    {"DBGrid_ServicosPeso", "PESO", "Peso", 70},
    {"DBGrid_ServicosUnitario", "VALOR_UNITARIO", "Valor Unitário", 95},
    {"DBGrid_ServicosTotal", "VALOR_TOTAL", "Valor Total", 90},
    {"DBGrid_ServicosCfop", "CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
    {"DBGrid_ServicosInss", "INSS", "INSS", 50},
    {"DBGrid_ServicosIrrf", "IRRF", "IRRF", 50},
};
// These columns belong to the one grid of this form that is not set read-only, so a width or field
// changed here affects data entry and not just display.
const ui::ColumnSpec kColunasDesconto[] = {
    {"DBGrid_DescontoTipo", "DESCRICAO_TIPO", "Tipo", 140},
    {"DBGrid_DescontoPercentual", "PERCENTUAL", "Percentual", 80},
    {"DBGrid_DescontoValor", "VALOR", "Valor", 100},
};
// The last column, captioned "Valor", shows IMPOSTO_DEBITADO. The grid is read-only, and rows are
// added, changed or removed through the three buttons above it.
const ui::ColumnSpec kColunasTributacao[] = {
    {"DBGrid_TributacaoImposto", "DESCRICAO_TIPO_IMPOSTO", "Imposto", 100},
    {"DBGrid_TributacaoTipo", "TIPO_TRIBUTACAO", "Tributação", 85},
    {"DBGrid_TributacaoNatureza", "NOME", "Natureza Operação", 220},
    {"DBGrid_TributacaoBase", "BASE_CALCULO", "Base Cálculo", 95},
    {"DBGrid_TributacaoAliquota", "ALIQUOTA", "Alíquota", 70},
    {"DBGrid_TributacaoValor", "IMPOSTO_DEBITADO", "Valor", 90},
};
const ui::ColumnSpec kColunasDocumentos[] = {
    {"DBGrid_DocumentosModelo", "CODIGO", "Modelo", 50},
    {"DBGrid_DocumentosTipo", "TIPO_DOCUMENTO", "Tipo", 60},
    {"DBGrid_DocumentosEspecie", "ESPECIE", "Espécie", 55},
    {"DBGrid_DocumentosSerie", "SERIE", "Série", 45},
    {"DBGrid_DocumentosNumero", "NUMERO_DOCUMENTO", "Documento", 80},
    {"DBGrid_DocumentosCategoria", "CATEGORIA", "Categoria", 70},
    {"DBGrid_DocumentosEmissao", "DATA_EMISSAO", "Emissão", 80},
    {"DBGrid_DocumentosValor", "VALOR_TOTAL", "Valor ", 90},
};

} // namespace

// --- Layout -----------------------------------------------------------------------

namespace {

// Creates an edit and ties it to one field of one source, which is all the data binding an edit
// needs. The object name and the field name go through fromLatin1, so they have to stay plain
// ASCII; captions with accents are passed as QString elsewhere.
ui::DBEdit* edicao(QWidget* pai, db::DataSource* ds, const char* nome, const char* campo, int largura = 90) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(ds);
    e->setDataField(QString::fromLatin1(campo));
    // The width is an upper limit in pixels, and zero or less means no limit. With the default the
    // edit stops growing at 90, while edtChaveAcesso passes 0 and fills the grid cells it spans.
    if (largura > 0) e->setMaximumWidth(largura);
    return e;
}
// The display counterpart of edicao, used for names and descriptions that accompany a code. It
// sets no width, so the layout decides how much of the text fits.
ui::DBText* texto(QWidget* pai, db::DataSource* ds, const char* nome, const char* campo) {
    auto* t = new ui::DBText(QString::fromLatin1(nome), pai);
    t->setDataSource(ds);
    t->setDataField(QString::fromLatin1(campo));
    return t;
}
// Makes the narrow "..." button that stands beside a code edit. The hint promises F3, but the key
// itself is tied to the button by the kBuscas table in LigaEventos, so a new search button needs
// an entry there as well.
ui::SpeedButton* botaoPesquisa(QWidget* pai, const char* nome) {
    auto* b =
        new ui::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), pai, QStringLiteral("Pesquisar (F3)"));
    b->setMaximumWidth(26);
    return b;
}
// The label is owned by pai through Qt's parent link, so callers may drop the returned pointer, as
// most of them do.
QLabel* rotulo(QWidget* pai, const QString& t) { return new QLabel(t, pai); }

} // namespace

// Builds the strip above the pages on a grid of ten columns, numbered 0 to 9. The controls kept in
// members are created first and placed afterwards, while labels and plain texts are created in the
// call that places them. The order of creation matters for the keyboard, because Qt's default tab
// order follows it and not the grid position.
void TF_NotasFiscaisDetalhe::MontaCabecalho() {
    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto* g = new QGridLayout(pnlCabecalho);
    QWidget* p = pnlCabecalho;
    edtNumero = edicao(p, &DS_Nota, "edtNumero", "NOTA_SAIDA");
    edtEspecie = edicao(p, &DS_Nota, "edtEspecie", "ESPECIE", 50);
    edtSerie = edicao(p, &DS_Nota, "edtSerie", "SERIE", 40);
    // Label, code edit and name are members, unlike the other captions of this strip, so other
    // code of the form can reach them. They start out as the client's: caption "Cliente" with
    // CODIGO_CLIENTE and RAZAO_SOCIAL_CLIENTE.
    lblDestinatario = rotulo(p, QStringLiteral("Cliente"));
    lblDestinatario->setObjectName(QStringLiteral("lblDestinatario"));
    edtCodigoDestinatario = edicao(p, &DS_Nota, "edtCodigoDestinatario", "CODIGO_CLIENTE");
    txtDestinatario = texto(p, &DS_Nota, "txtDestinatario", "RAZAO_SOCIAL_CLIENTE");
    edtEmpresa = edicao(p, &DS_Nota, "edtEmpresa", "CODIGO_EMPRESA", 50);
    edtUF = edicao(p, &DS_Nota, "edtUF", "UF", 40);
    edtPropriedade = edicao(p, &DS_Nota, "edtPropriedade", "ID_PROPRIEDADE_RURAL");
    btnPropriedade = botaoPesquisa(p, "btnPropriedade");
    edtCategoria = edicao(p, &DS_Nota, "edtCategoria", "SEQUENCIAL_CATEGORIA_PEDIDO");
    btnCategoria = botaoPesquisa(p, "btnCategoria");
    // The access key is much longer than the other codes, hence no width limit; it spans three
    // columns in the last row.
    edtChaveAcesso = edicao(p, &DS_Nota, "edtChaveAcesso", "CHAVE_ACESSO_NFE", 0);
    g->addWidget(rotulo(p, QStringLiteral("Número")), 0, 0);
    g->addWidget(edtNumero, 0, 1);
    g->addWidget(rotulo(p, QStringLiteral("Espécie")), 0, 2);
    g->addWidget(edtEspecie, 0, 3);
    g->addWidget(rotulo(p, QStringLiteral("Série")), 0, 4);
    g->addWidget(edtSerie, 0, 5);
    g->addWidget(rotulo(p, QStringLiteral("Situação")), 0, 6);
    g->addWidget(texto(p, &DS_Nota, "txtSituacao", "DESC_SITUACAO"), 0, 7, 1, 3);
    g->addWidget(lblDestinatario, 1, 0);
    g->addWidget(edtCodigoDestinatario, 1, 1);
    // Starts at column 2 and spans 8, so it ends at column 9 like the other long rows (3 + 7 for
    // the property, 7 + 3 for the access key). A wider span would add an eleventh column and take
    // the stretch away from the right edge.
    g->addWidget(txtDestinatario, 1, 2, 1, 8);
    g->addWidget(rotulo(p, QStringLiteral("Empresa")), 2, 0);
    g->addWidget(edtEmpresa, 2, 1);
    g->addWidget(texto(p, &DS_Nota, "txtEmpresa", "RAZAO_SOCIAL"), 2, 2, 1, 4);
    g->addWidget(rotulo(p, QStringLiteral("UF")), 2, 6);
    g->addWidget(edtUF, 2, 7);
    g->addWidget(texto(p, &DS_Nota, "txtUF", "DESCRICAO_UF"), 2, 8, 1, 2);
    g->addWidget(rotulo(p, QStringLiteral("Propriedade Rural")), 3, 0);
    g->addWidget(edtPropriedade, 3, 1);
    g->addWidget(btnPropriedade, 3, 2);
    g->addWidget(texto(p, &DS_Nota, "txtPropriedade", "DESCRICAO"), 3, 3, 1, 7);
    g->addWidget(rotulo(p, QStringLiteral("Categoria")), 4, 0);
    g->addWidget(edtCategoria, 4, 1);
    g->addWidget(btnCategoria, 4, 2);
    g->addWidget(texto(p, &DS_Nota, "txtCategoria", "DESCRICAO_CATEGORIA"), 4, 3, 1, 3);
    g->addWidget(rotulo(p, QStringLiteral("Chave de acesso NFe")), 4, 6);
    g->addWidget(edtChaveAcesso, 4, 7, 1, 3);
    // Column 9 takes the spare width. Without it Qt would spread the extra space over all the
    // columns and pull labels away from their edits.
    g->setColumnStretch(9, 1);
    ClientLayout()->addWidget(pnlCabecalho);
}

// Builds the page with the note's general data inside a scroll area. The widgets hang on the inner
// panel corpo and not on the tab itself, so a control added to this page must take corpo as parent
// to scroll with the rest.
void TF_NotasFiscaisDetalhe::MontaCorpo() {
    tbCorpo = PageControl1->addPage(QStringLiteral("tbCorpo"), QStringLiteral("Corpo da Nota"));
    // The body scrolls, so the window keeps the height its category gives it.
    auto* rolagem = new QScrollArea(tbCorpo);
    rolagem->setObjectName(QStringLiteral("sbCorpo"));
    // Lets the inner panel grow to the width of the scroll area. Without it the panel would stay
    // at its size hint and the column stretch below would have no effect.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    (new QVBoxLayout(tbCorpo))->addWidget(rolagem);
    auto* corpo = new QWidget(rolagem);
    corpo->setObjectName(QStringLiteral("pnlCorpo"));
    rolagem->setWidget(corpo);
    auto* g = new QGridLayout(corpo);
    // This group and pnlCupomFiscal are kept in members, so each can be reached as a whole. Their
    // controls have the group as parent and follow it when it is hidden or disabled.
    pnlNotaReferencia = new QGroupBox(QStringLiteral("Nota Referência"), corpo);
    pnlNotaReferencia->setObjectName(QStringLiteral("pnlNotaReferencia"));
    auto* gr = new QHBoxLayout(pnlNotaReferencia);
    edtEspecieReferenciada = edicao(pnlNotaReferencia, &DS_Nota, "edtEspecieReferenciada", "ESPECIE_REFERENCIADA", 50);
    edtSerieReferenciada = edicao(pnlNotaReferencia, &DS_Nota, "edtSerieReferenciada", "SERIE_REFERENCIADA", 40);
    edtNumeroReferenciada = edicao(pnlNotaReferencia, &DS_Nota, "edtNumeroReferenciada", "NUMERO_NOTA_REFERENCIADA");
    btnNotaReferencia = botaoPesquisa(pnlNotaReferencia, "btnNotaReferencia");
    // The series and species of the referenced note are shown but cannot be typed. The number edit
    // and the search button stay enabled as the ways to name the referenced note.
    edtEspecieReferenciada->setEnabled(false);
    edtSerieReferenciada->setEnabled(false);
    // The list fixes the left-to-right order, with each caption just before its control. The
    // explicit initializer_list<QWidget*> is needed because labels, edits and buttons are of
    // different types, from which a plain brace list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{
             rotulo(pnlNotaReferencia, QStringLiteral("Espécie")), edtEspecieReferenciada,
             rotulo(pnlNotaReferencia, QStringLiteral("Série")), edtSerieReferenciada,
             rotulo(pnlNotaReferencia, QStringLiteral("Número")), edtNumeroReferenciada, btnNotaReferencia,
             rotulo(pnlNotaReferencia, QStringLiteral("Emissão")),
             texto(pnlNotaReferencia, &DS_Nota, "txtEmissaoReferenciada", "DATA_EMISSAO_REFERENCIADA")})
        gr->addWidget(w);
    // The stretch at the end keeps the controls packed to the left when the window is wide.
    gr->addStretch(1);
    pnlCupomFiscal = new QGroupBox(QStringLiteral("Cupom Fiscal Referenciado"), corpo);
    pnlCupomFiscal->setObjectName(QStringLiteral("pnlCupomFiscal"));
    auto* gc = new QHBoxLayout(pnlCupomFiscal);
    edtPdv = edicao(pnlCupomFiscal, &DS_Nota, "edtPdv", "CODIGO_PDV", 60);
    btnPdv = botaoPesquisa(pnlCupomFiscal, "btnPdv");
    for (QWidget* w :
         std::initializer_list<QWidget*>{rotulo(pnlCupomFiscal, QStringLiteral("Equipamento ECF")), edtPdv, btnPdv,
                                         texto(pnlCupomFiscal, &DS_Nota, "txtPdv", "NOME_PDV"),
                                         rotulo(pnlCupomFiscal, QStringLiteral("Número Cupom Fiscal")),
                                         edicao(pnlCupomFiscal, &DS_Nota, "edtCupom", "NUMERO_CUPOM_FISCAL"),
                                         rotulo(pnlCupomFiscal, QStringLiteral("Data Emissão")),
                                         edicao(pnlCupomFiscal, &DS_Nota, "edtDataCupom", "DATA_EMISSAO_CUPOM_FISCAL")})
        gc->addWidget(w);
    gc->addStretch(1);
    // Both groups span columns 0 to 5, the full width of this grid, and sit in rows of their own.
    // A hidden group takes no height, so the rows below move up.
    g->addWidget(pnlNotaReferencia, 0, 0, 1, 6);
    g->addWidget(pnlCupomFiscal, 1, 0, 1, 6);
    QWidget* t = corpo;
    edtIndice = edicao(t, &DS_Nota, "edtIndice", "CODIGO_INDICE", 50);
    btnIndice = botaoPesquisa(t, "btnIndice");
    edtEmissao = edicao(t, &DS_Nota, "edtEmissao", "DATA_EMISSAO");
    edtSaida = edicao(t, &DS_Nota, "edtSaida", "DATA_SAIDA");
    g->addWidget(rotulo(t, QStringLiteral("Moeda")), 2, 0);
    g->addWidget(edtIndice, 2, 1);
    g->addWidget(btnIndice, 2, 2);
    g->addWidget(texto(t, &DS_Nota, "txtIndice", "DESCRICAO_INDICE"), 2, 3);
    g->addWidget(rotulo(t, QStringLiteral("Emissão")), 3, 0);
    g->addWidget(edtEmissao, 3, 1);
    g->addWidget(rotulo(t, QStringLiteral("Saída")), 3, 2);
    g->addWidget(edtSaida, 3, 3);
    g->addWidget(rotulo(t, QStringLiteral("Selo Fiscal")), 4, 0);
    g->addWidget(edicao(t, &DS_Nota, "edtSeloNumero", "SELO_FISCAL_NUMERO"), 4, 1);
    g->addWidget(edicao(t, &DS_Nota, "edtSeloDigito", "SELO_FISCAL_DIGITO", 30), 4, 2);
    g->addWidget(rotulo(t, QStringLiteral("Série")), 4, 3);
    g->addWidget(edicao(t, &DS_Nota, "edtSeloSerie", "SELO_FISCAL_SERIE", 50), 4, 4);
    auto* volumes = new QGroupBox(QStringLiteral("Características dos Volumes"), t);
    volumes->setObjectName(QStringLiteral("gbVolumes"));
    auto* gv = new QGridLayout(volumes);
    // Caption, object name and field of each volume edit. The caption has accents and is read as
    // UTF-8, while the two names are ASCII. Adding a row here is enough to add another edit.
    const std::pair<const char*, std::pair<const char*, const char*>> kVolumes[] = {
        {"Espécie", {"edtEspecieVolumes", "ESPECIE_VOLUMES"}},
        {"Quantidade", {"edtQuantidadeVolumes", "QUANTIDADE_VOLUMES"}},
        {"Peso Líquido", {"edtPesoLiquido", "PESO_LIQUIDO"}},
        {"Peso Bruto", {"edtPesoBruto", "PESO_BRUTO"}},
        {"Despesas Acessórias", {"edtDespesas", "DESPESAS_ACESSORIAS"}},
        {"Marca", {"edtMarca", "MARCA"}},
    };
    int c = 0;
    // Each turn fills one column: caption in row 0, edit in row 1. The counter advances only in
    // the second addWidget, so the first entry lands in (0,0) and (1,0) and the sixth in (0,5) and
    // (1,5).
    for (const auto& [legenda, controle] : kVolumes) {
        gv->addWidget(rotulo(volumes, QString::fromUtf8(legenda)), 0, c);
        ui::DBEdit* e = edicao(volumes, &DS_Nota, controle.first, controle.second, 110);
        // The accessory expenses are shown among the volumes but cannot be typed here. The test
        // compares the text of the field name and not the pointers, so it holds wherever the
        // literal is stored.
        if (QLatin1String(controle.second) == QLatin1String("DESPESAS_ACESSORIAS")) e->setReadOnly(true);
        gv->addWidget(e, 1, c++);
    }
    g->addWidget(volumes, 5, 0, 1, 6);
    // Makes the three remarks memos alike. The height limit of 48 keeps them to a few lines each,
    // so they do not push one another off the page.
    const auto memo = [&](const char* nome, const char* campo) {
        auto* m = new ui::DBMemo(QString::fromLatin1(nome), t);
        m->setDataSource(&DS_Nota);
        m->setDataField(QString::fromLatin1(campo));
        m->setMaximumHeight(48);
        return m;
    };
    g->addWidget(rotulo(t, QStringLiteral("Observação Corpo")), 6, 0);
    g->addWidget(memo("memObservacaoCorpo", "OBSERVACOES_CORPO"), 6, 1, 1, 5);
    auto* livro = rotulo(t, QStringLiteral("Observação &Livro Fiscal"));
    livro->setObjectName(QStringLiteral("lblObservacaoLivro"));
    g->addWidget(livro, 7, 0);
    g->addWidget(memo("memObservacaoLivro", "OBSERVACAO_MANUAL_LIVRO"), 7, 1, 1, 5);
    g->addWidget(rotulo(t, QStringLiteral("Observações")), 8, 0);
    g->addWidget(memo("memObservacoes", "OBSERVACOES"), 8, 1, 1, 5);
    g->setColumnStretch(5, 1);
    // Rows 0 to 8 hold controls; the empty row 9 takes the spare height and keeps the others at
    // the top.
    g->setRowStretch(9, 1);
}

// Builds four item pages of the same shape, each with its own grid, dataset and button. The pages
// share the caption "&Itens" and its shortcut, so code must tell them apart by the member or the
// object name and not by the text on the tab.
void TF_NotasFiscaisDetalhe::MontaItens() {
    // The grid and the button are passed as references to the form's member pointers, which the
    // lambda fills in. The members are therefore set only once MontaItens has run, and LigaEventos
    // reads the four buttons after that.
    const auto lista = [this](ui::TabSheet* aba, ui::DataGrid*& grade, const char* nome, db::DataSource* ds,
                              std::span<const ui::ColumnSpec> colunas, ui::SpeedButton*& botao, const char* nomeBotao) {
        auto* l = new QVBoxLayout(aba);
        auto* barra = new QHBoxLayout;
        botao = new ui::SpeedButton(QString::fromLatin1(nomeBotao), QStringLiteral("&Modifica"), aba,
                                    QStringLiteral("Modifica o item"));
        barra->addWidget(botao);
        barra->addStretch(1);
        barra->addWidget(rotulo(aba, QStringLiteral("Total Produtos")));
        // The text is named after the grid, for example "DBGrid_ItensTotal". The temporary
        // QByteArray lives until the end of this statement, which is long enough because texto
        // copies the characters into a QString. All four pages show the same TOTAL_PRODUTOS of
        // DS_Totais.
        barra->addWidget(texto(aba, &DS_Totais, (QByteArray(nome) + "Total").constData(), "TOTAL_PRODUTOS"));
        l->addLayout(barra);
        grade = new ui::DataGrid(QString::fromLatin1(nome), aba);
        // The list cannot be edited in place; an item is changed through the button above it,
        // whose click goes to B_ModificaClick.
        grade->setReadOnly(true);
        grade->setDataSource(ds);
        grade->addColumns(colunas);
        // The factor 1 gives the grid all the height that the bar above leaves.
        l->addWidget(grade, 1);
    };
    tbItensFaturamento = PageControl1->addPage(QStringLiteral("tbItensFaturamento"), QStringLiteral("&Itens"));
    lista(tbItensFaturamento, DBGrid_Itens, "DBGrid_Itens", &DS_Item_Saida, kColunasItens, B_Modifica, "B_Modifica");
    tbItensAvulsa = PageControl1->addPage(QStringLiteral("tbItensAvulsa"), QStringLiteral("&Itens"));
    lista(tbItensAvulsa, DBGrid_Servicos, "DBGrid_Servicos", &DS_Item_Servico, kColunasServicos, b_modifica_item,
          "b_modifica_item");
    tbItensDevolucao = PageControl1->addPage(QStringLiteral("tbItensDevolucao"), QStringLiteral("&Itens"));
    lista(tbItensDevolucao, DBGrid_Devolucao, "DBGrid_Devolucao", &DS_Item_Devolucao, kColunasDevolucao,
          b_modifica_item_devolucao, "b_modifica_item_devolucao");
    tbItensGado = PageControl1->addPage(QStringLiteral("tbItensGado"), QStringLiteral("&Itens"));
    lista(tbItensGado, DBGrid_Gado, "DBGrid_Gado", &DS_Item_Gado, kColunasGado, b_modifica_item_gado,
          "b_modifica_item_gado");
}

// Builds the transport page, where edits, texts and the freight list all work on the note's own
// row through DS_Nota.
void TF_NotasFiscaisDetalhe::MontaTransporte() {
    tbTransporte = PageControl1->addPage(QStringLiteral("tbTransporte"), QStringLiteral("Transporte"));
    QWidget* t = tbTransporte;
    auto* g = new QGridLayout(t);
    edtTransportadora = edicao(t, &DS_Nota, "edtTransportadora", "SEQUENCIAL_TRANSPORTADORA");
    btnTransportadora = botaoPesquisa(t, "btnTransportadora");
    // Kept in a member, unlike the other captions of this page, so that its text or visibility can
    // be changed later together with edtValorFrete.
    lblValorFrete = rotulo(t, QStringLiteral("Valor Frete"));
    lblValorFrete->setObjectName(QStringLiteral("lblValorFrete"));
    edtValorFrete = edicao(t, &DS_Nota, "edtValorFrete", "FRETE", 110);
    edtAliquotaFrete = edicao(t, &DS_Nota, "edtAliquotaFrete", "ALIQUOTA_FRETE", 70);
    // Two sources meet in this control: DS_Nota holds the chosen value in TIPO_FRETE, and
    // DS_ModalidadeFrete supplies the rows to choose from. CODIGO is the key matched with
    // TIPO_FRETE, and DESCRICAO is the text the user sees.
    cbModalidadeFrete = new ui::DBLookupComboBox(QStringLiteral("cbModalidadeFrete"), t);
    cbModalidadeFrete->setDataSource(&DS_Nota);
    cbModalidadeFrete->setDataField(QStringLiteral("TIPO_FRETE"));
    cbModalidadeFrete->keyField = QStringLiteral("CODIGO");
    cbModalidadeFrete->listField = QStringLiteral("DESCRICAO");
    cbModalidadeFrete->setListSource(&DS_ModalidadeFrete);
    cbModalidadeFrete->setMinimumWidth(360);
    g->addWidget(rotulo(t, QStringLiteral("Transportadora")), 0, 0);
    g->addWidget(edtTransportadora, 0, 1);
    g->addWidget(btnTransportadora, 0, 2);
    g->addWidget(texto(t, &DS_Nota, "txtTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA"), 0, 3, 1, 3);
    g->addWidget(lblValorFrete, 1, 0);
    g->addWidget(edtValorFrete, 1, 1);
    g->addWidget(rotulo(t, QStringLiteral("Alíquota Frete")), 1, 2);
    g->addWidget(edtAliquotaFrete, 1, 3);
    g->addWidget(rotulo(t, QStringLiteral("Valor ICMS Frete")), 1, 4);
    g->addWidget(texto(t, &DS_Nota, "txtValorIcmsFrete", "VALOR_ICMS_FRETE"), 1, 5);
    g->addWidget(rotulo(t, QStringLiteral("Placa / UF")), 2, 0);
    g->addWidget(edicao(t, &DS_Nota, "edtPlaca", "PLACA_VEICULO"), 2, 1);
    g->addWidget(edicao(t, &DS_Nota, "edtUFPlaca", "UF_PLACA", 40), 2, 3);
    g->addWidget(rotulo(t, QStringLiteral("Modalidade Frete")), 3, 0);
    g->addWidget(cbModalidadeFrete, 3, 1, 1, 5);
    g->setColumnStretch(5, 1);
    g->setRowStretch(4, 1);
}

// Stacks three blocks from top to bottom: the totals, the discounts and the taxes. Only the tax
// grid has a stretch factor, so it alone takes the extra height.
void TF_NotasFiscaisDetalhe::MontaValores() {
    tbValores = PageControl1->addPage(QStringLiteral("tbValores"), QStringLiteral("Valores"));
    QWidget* t = tbValores;
    auto* l = new QVBoxLayout(t);
    auto* totais = new QGroupBox(QStringLiteral("Totais Nota"), t);
    totais->setObjectName(QStringLiteral("gbTotais"));
    auto* gt = new QHBoxLayout(totais);
    edtTotalProdutos = edicao(totais, &DS_Nota, "edtTotalProdutos", "TOTAL_PRODUTOS", 120);
    edtValorIpi = edicao(totais, &DS_Nota, "edtValorIpi", "VALOR_IPI", 120);
    edtValorTotal = edicao(totais, &DS_Nota, "edtValorTotal", "VALOR_TOTAL", 120);
    // The discount total is read from DS_Totais, while products, IPI and the note's total come
    // from DS_Nota. After a change of discounts both sources have to be current for the line to
    // add up on screen.
    lblDescontos = texto(totais, &DS_Totais, "txtDescontos", "TOTAL_DESCONTOS");
    for (QWidget* w : std::initializer_list<QWidget*>{rotulo(totais, QStringLiteral("Produtos")), edtTotalProdutos,
                                                      rotulo(totais, QStringLiteral("Descontos")), lblDescontos,
                                                      rotulo(totais, QStringLiteral("IPI")), edtValorIpi,
                                                      rotulo(totais, QStringLiteral("Total")), edtValorTotal})
        gt->addWidget(w);
    gt->addStretch(1);
    l->addWidget(totais);
    auto* barraDesconto = new QHBoxLayout;
    barraDesconto->addWidget(rotulo(t, QStringLiteral("Descontos")));
    B_Modifica_Desconto = new ui::SpeedButton(QStringLiteral("B_Modifica_Desconto"), QStringLiteral("Modi&fica"), t,
                                              QStringLiteral("Modifica o desconto"));
    barraDesconto->addWidget(B_Modifica_Desconto);
    barraDesconto->addStretch(1);
    l->addLayout(barraDesconto);
    // This grid is not set read-only, unlike the other grids of the form, and LigaEventos gives it
    // a key handler. The limit of 120 in height leaves the room to the taxes below.
    DBGrid_Desconto = new ui::DataGrid(QStringLiteral("DBGrid_Desconto"), t);
    DBGrid_Desconto->setDataSource(&DS_Desconto_Nota);
    DBGrid_Desconto->addColumns(kColunasDesconto);
    DBGrid_Desconto->setMaximumHeight(120);
    l->addWidget(DBGrid_Desconto);
    auto* barraTributacao = new QHBoxLayout;
    barraTributacao->addWidget(rotulo(t, QStringLiteral("Tributação de Impostos")));
    B_Adiciona_Tributacao =
        new ui::SpeedButton(QStringLiteral("B_Adiciona_Tributacao"), QStringLiteral("A&diciona"), t);
    B_Modifica_Tributacao = new ui::SpeedButton(QStringLiteral("B_Modifica_Tributacao"), QStringLiteral("Modifica"), t);
    B_Exclui_Tributacao = new ui::SpeedButton(QStringLiteral("B_Exclui_Tributacao"), QStringLiteral("E&xclui"), t);
    for (QWidget* w : {B_Adiciona_Tributacao, B_Modifica_Tributacao, B_Exclui_Tributacao})
        barraTributacao->addWidget(w);
    barraTributacao->addStretch(1);
    l->addLayout(barraTributacao);
    DBGrid_Tributacao = new ui::DataGrid(QStringLiteral("DBGrid_Tributacao"), t);
    DBGrid_Tributacao->setReadOnly(true);
    DBGrid_Tributacao->setDataSource(&DS_Tributacao_Saida);
    DBGrid_Tributacao->addColumns(kColunasTributacao);
    l->addWidget(DBGrid_Tributacao, 1);
}

// A page for viewing only: the grid is read-only, has no buttons, and LigaEventos ties nothing to
// it.
void TF_NotasFiscaisDetalhe::MontaDocumentos() {
    tbDocumentos = PageControl1->addPage(QStringLiteral("tbDocumentos"), QStringLiteral("Documentos Referenciados"));
    auto* l = new QVBoxLayout(tbDocumentos);
    DBGrid_Documentos = new ui::DataGrid(QStringLiteral("DBGrid_Documentos"), tbDocumentos);
    DBGrid_Documentos->setReadOnly(true);
    DBGrid_Documentos->setDataSource(&DS_NotaSaidaDocumentos);
    DBGrid_Documentos->addColumns(kColunasDocumentos);
    l->addWidget(DBGrid_Documentos, 1);
}

// Connects controls and datasets to the form's handlers. It must run after all the Monta methods,
// because it uses the pointers they fill in and dereferences two of the grids.
void TF_NotasFiscaisDetalhe::LigaEventos() {
    ui::bindExit(edtCategoria, this, &TF_NotasFiscaisDetalhe::edtCategoriaExit);
    ui::bindExit(edtIndice, this, &TF_NotasFiscaisDetalhe::edtIndiceExit);
    ui::bindExit(edtTransportadora, this, &TF_NotasFiscaisDetalhe::edtTransportadoraExit);
    ui::bindExit(edtPdv, this, &TF_NotasFiscaisDetalhe::edtPdvExit);
    ui::bindExit(edtNumeroReferenciada, this, &TF_NotasFiscaisDetalhe::edtNumeroReferenciadaExit);
    ui::bindClick(btnCategoria, this, &TF_NotasFiscaisDetalhe::btnCategoriaClick);
    ui::bindClick(btnIndice, this, &TF_NotasFiscaisDetalhe::btnIndiceClick);
    ui::bindClick(btnTransportadora, this, &TF_NotasFiscaisDetalhe::btnTransportadoraClick);
    ui::bindClick(btnPdv, this, &TF_NotasFiscaisDetalhe::btnPdvClick);
    ui::bindClick(btnNotaReferencia, this, &TF_NotasFiscaisDetalhe::btnNotaReferenciaClick);
    ui::bindClick(B_Modifica_Desconto, this, &TF_NotasFiscaisDetalhe::B_Modifica_DescontoClick);
    ui::bindClick(B_Adiciona_Tributacao, this, &TF_NotasFiscaisDetalhe::B_Adiciona_TributacaoClick);
    ui::bindClick(B_Modifica_Tributacao, this, &TF_NotasFiscaisDetalhe::B_Modifica_TributacaoClick);
    ui::bindClick(B_Exclui_Tributacao, this, &TF_NotasFiscaisDetalhe::B_Exclui_TributacaoClick);
    // The four item pages share one handler, so B_ModificaClick has to find out by itself which
    // kind of item is meant.
    ui::bindClick(B_Modifica, this, &TF_NotasFiscaisDetalhe::B_ModificaClick);
    ui::bindClick(b_modifica_item, this, &TF_NotasFiscaisDetalhe::B_ModificaClick);
    ui::bindClick(b_modifica_item_devolucao, this, &TF_NotasFiscaisDetalhe::B_ModificaClick);
    ui::bindClick(b_modifica_item_gado, this, &TF_NotasFiscaisDetalhe::B_ModificaClick);
    // F3 opens the edit's search.
    const std::pair<QWidget*, ui::SpeedButton*> kBuscas[] = {
        {edtCategoria, btnCategoria}, {edtIndice, btnIndice}, {edtTransportadora, btnTransportadora}, {edtPdv, btnPdv}};
    for (const auto& busca : kBuscas) {
        // The button pointer is copied into a local so the lambda can capture it by value.
        // Capturing busca by reference would leave the handler with a dangling reference, since
        // kBuscas ends with this method.
        ui::SpeedButton* botao = busca.second;
        ui::bindKeyDown(busca.first, this, [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            // F3 goes through the button's own click, so key and mouse take the same path. A
            // disabled button, or one on a page that is not showing, blocks the key too.
            if (key == Qt::Key_F3 && botao->isEnabled() && botao->isVisible()) ui::performClick(botao);
        });
    }
    // Qt numbers the letter keys like the capital letters in ASCII, so the code turns directly
    // into a character: the S key gives 'S' with or without Shift. Digits, arrows and other keys
    // do not reach DBGrid_DescontoKeyPress.
    DBGrid_Desconto->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            QChar c(key);
            DBGrid_DescontoKeyPress(c);
        }
    };
    // A double click counts as the Modifica button, and the check on isEnabled keeps it from
    // opening a row that the button would refuse.
    DBGrid_Tributacao->onDblClick = [this](QObject*) {
        if (B_Modifica_Tributacao->isEnabled()) ui::performClick(B_Modifica_Tributacao);
    };
    // From here on a post runs the form's checks before the row is written and its follow-up work
    // afterwards, whoever starts the post. Q_Tributacao_Saida also gets a hook for new records,
    // and Q_Item_Gado has only the one after the post.
    Q_Desconto_Nota.beforePost = [this](db::DataSet& ds) { Q_Desconto_NotaBeforePost(ds); };
    Q_Desconto_Nota.afterPost = [this](db::DataSet& ds) { Q_Desconto_NotaAfterPost(ds); };
    Q_Tributacao_Saida.onNewRecord = [this](db::DataSet& ds) { Q_Tributacao_SaidaNewRecord(ds); };
    Q_Tributacao_Saida.beforePost = [this](db::DataSet& ds) { Q_Tributacao_SaidaBeforePost(ds); };
    Q_Item_Saida.beforePost = [this](db::DataSet& ds) { Q_Item_SaidaBeforePost(ds); };
    Q_Item_Saida.afterPost = [this](db::DataSet& ds) { Q_Item_SaidaAfterPost(ds); };
    Q_Item_Servico.beforePost = [this](db::DataSet& ds) { Q_Item_ServicoBeforePost(ds); };
    Q_Item_Servico.afterPost = [this](db::DataSet& ds) { Q_Item_ServicoAfterPost(ds); };
    Q_Item_Devolucao.beforePost = [this](db::DataSet& ds) { Q_Item_DevolucaoBeforePost(ds); };
    Q_Item_Devolucao.afterPost = [this](db::DataSet& ds) { Q_Item_DevolucaoAfterPost(ds); };
    Q_Item_Gado.afterPost = [this](db::DataSet& ds) { Q_Item_GadoAfterPost(ds); };
}

} // namespace zelta
