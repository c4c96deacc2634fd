#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo_p.h"

#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "incoming/item/NotaDoItemEntrada.h"
#include "incoming/item/U_MsgRegraNaoLocalizada.h"
#include "incoming/item/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Difal.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_ImpostoAuto.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/rules/U_RegraImpostoEntrada.h"
#include "frame/C_PesquisaGlobal2.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FieldRows.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <array>
#include <memory>
#include <span>

namespace zelta {

QPointer<TF_Nota_Entrada_Detalhe_Item_Novo> F_Nota_Entrada_Detalhe_Item_Novo;

bool PaisBrasil(const QVariant& codigoPais) {
    return codigoPais.isNull() || codigoPais.toInt() == 55 || codigoPais.toInt() == 1058;
}

namespace {

bool travada(const QString& s) {
    return s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("O") || s == QLatin1String("R");
}

ui::DBCheckBox* caixaCredito(QWidget* pai, const char* nome, const char* titulo, db::DataSource* fonte, const char* campo) {
    auto* c = new ui::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(titulo), pai);
    c->setDataSource(fonte);
    c->setDataField(QString::fromLatin1(campo));
    c->valueChecked = QStringLiteral("1");
    c->valueUnchecked = QStringLiteral("0");
    return c;
}

void pinta(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(g, QPalette::Base, cor);
    w->setPalette(p);
}

void habilita(QWidget* w, bool sim) {
    w->setEnabled(sim);
    PintaCampo(w, sim);
}

using Item = TF_Nota_Entrada_Detalhe_Item_Novo;

// What the item credits or adds to its cost.
const struct {
    ui::DBCheckBox* Item::*caixa;
    const char* nome;
    const char* titulo;
    const char* campo;
} kCreditos[] = {
    {&Item::cbIcms, "cbIcms", "ICMS (-)", "CREDITA_ICMS"},
    {&Item::cbIpi, "cbIpi", "IPI (-)", "CREDITA_IPI"},
    {&Item::cbPis, "cbPis", "PIS (-)", "CREDITA_PIS"},
    {&Item::cbCofins, "cbCofins", "COFINS (-)", "CREDITA_COFINS"},
    {&Item::CBICMSST, "CBICMSST", "ICMS ST (+)", "CREDITA_ICMS_ST"},
    {&Item::cbxDifAliquota, "cbxDifAliquota", "DIF (+)", "CREDITA_DIFERENCIAL_ALIQUOTA"},
};

struct PaginaItem {
    ui::TabSheet* Item::*pagina;
    const char* nome;
    const char* titulo;
};
const PaginaItem kPaginasTributacao[] = {
    {&Item::tsICMS, "tsICMS", "ICMS"},    {&Item::tsICMSST, "tsICMSST", "ICMS ST"},
    {&Item::tsIPI, "tsIPI", "IPI"},       {&Item::tsPISCOFINS, "tsPISCOFINS", "PIS/COFINS"},
    {&Item::tsISS, "tsISS", "ISS"},       {&Item::tsIVA, "tsIVA", "IVA"},
    {&Item::tsDIFAL, "tsDIFAL", "DIFAL"}, {&Item::tsPrevidencia, "tsPrevidencia", "Previdência"},
};
const PaginaItem kPaginasInferiores[] = {
    {&Item::TabSheet2, "TabSheet2", "Distribuição Financeira"},
    {&Item::TabLoteValidade, "TabLoteValidade", "Lote Validade"},
    {&Item::TabSheet1, "TabSheet1", "Patrimônio"},
    {&Item::TS_Importacao, "TS_Importacao", "Importação"},
};

// Lots: product, quantity, validity and the maker's lot number.
const struct {
    const char* campo;
    const char* titulo;
    int largura;
} kColunasLote[] = {
    {"ID_LOTE_VALIDADE", "Lote", 70},
    {"CODIGO_PRODUTO", "Produto", 70},
    {"DESCRICAO", "Descrição", 200},
    {"DESCRICAO_UNIDADE_MEDIDA", "Unidade", 80},
    {"QUANTIDADE", "Quantidade", 90},
    {"DATA_VALIDADE", "Validade", 80},
    {"NUMERO_LOTE_FABRICA", "Lote Fábrica", 100},
    {"DOCUMENTO", "Documento", 80},
    {"REFERENCIA", "Referência", 80},
    {"REFERENCIA2", "Referência 2", 80},
};

QLabel* rotulo(QWidget* pai, const char* texto) { return new QLabel(QString::fromUtf8(texto), pai); }

} // namespace

TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(NotaDoItemEntrada* detalhe)
    : TF_DetailGrid2(detalhe->janelaNota()),
      Q_Objeto_Custo_Empenho(detalhe->itensEntrada().databaseName(), QStringLiteral("Q_Objeto_Custo_Empenho")),
      UPD_Objeto_Custo_Empenho(QStringLiteral("UPD_Objeto_Custo_Empenho")),
      DS_Objeto_Custo_Empenho(QStringLiteral("DS_Objeto_Custo_Empenho"), &Q_Objeto_Custo_Empenho),
      Q_Total_Custo(detalhe->itensEntrada().databaseName(), QStringLiteral("Q_Total_Custo")),
      DS_Total_Custo(QStringLiteral("DS_Total_Custo"), &Q_Total_Custo),
      Q_LoteValidade(detalhe->itensEntrada().databaseName(), QStringLiteral("Q_LoteValidade")),
      Upd_LoteValidade(QStringLiteral("Upd_LoteValidade")),
      DS_LoteValidade(QStringLiteral("DS_LoteValidade"), &Q_LoteValidade),
      Q_Adicao(detalhe->itensEntrada().databaseName(), QStringLiteral("Q_Adicao")),
      Upd_Adicao(QStringLiteral("Upd_Adicao")),
      DS_Adicao(QStringLiteral("DS_Adicao"), &Q_Adicao),
      Q_SeriePlaca(detalhe->itensEntrada().databaseName(), QStringLiteral("Q_SeriePlaca")),
      Upd_SeriePlaca(QStringLiteral("Upd_SeriePlaca")),
      DS_SeriePlaca(QStringLiteral("DS_SeriePlaca"), &Q_SeriePlaca),
      Q_Localizacao_Bem(detalhe->itensEntrada().databaseName(), QStringLiteral("Q_Localizacao_Bem")),
      Upd_Localizacao_Bem(QStringLiteral("Upd_Localizacao_Bem")),
      DS_Localizacao_Bem(QStringLiteral("DS_Localizacao_Bem"), &Q_Localizacao_Bem),
      Q_CiapBem(detalhe->itensEntrada().databaseName(), QStringLiteral("Q_CiapBem")),
      Upd_CiapBem(QStringLiteral("Upd_CiapBem")),
      DS_CiapBem(QStringLiteral("DS_CiapBem"), &Q_CiapBem),
      detalhe_(detalhe),
      Q_Unidade(detalhe->itensEntrada().databaseName(), QStringLiteral("Q_Unidade")),
      DS_Unidade(QStringLiteral("DS_Unidade"), &Q_Unidade) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo"));
    Q_Unidade.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO FROM ZELTA_MAT.CONVERSAO_UNIDADE C, ZELTA_MAT.UNIDADE_MEDIDA U "
        "WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO AND C.CODIGO_MATERIAL = :CODIGO_MATERIAL "
        "ORDER BY U.CODIGO_UNIDADE_MEDIDA"));
    setCaption(QStringLiteral("Detalhes Item Entrada"));
    CriaPainelCodigo();
    CriaPainelValores();
    CriaPaginasTributacao();
    CriaPaginasInferiores();
    regras_ = new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(this);
    LigaEventos();
    LigaEventosTributacao();
    LigaEventosImportacao();
    resize(900, 515);
    fireCreate();
}

// Material, supplier's code and warehouse.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPainelCodigo() {
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    pnCodigo = new QFrame(this);
    pnCodigo->setObjectName(QStringLiteral("pnCodigo"));
    auto* gc = new QGridLayout(pnCodigo);
    ui::makeField({.name = "DBEdit1", .field = "CODIGO_MATERIAL", .into = DBEdit1}, fonte, pnCodigo);
    DBEdit1->setFixedWidth(90);
    b_fornecedor = new ui::SpeedButton(QStringLiteral("b_fornecedor"), QStringLiteral("..."), pnCodigo);
    ui::makeField(
        {.name = "lblNomeMaterial", .field = "NOME_MATERIAL", .kind = ui::ControlKind::Text, .into = lblNomeMaterial},
        fonte, pnCodigo);
    Edit1 = new QLineEdit(pnCodigo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(120);
    ui::makeField({.name = "DBEdit11", .field = "CODIGO_ALMOXARIFADO", .into = DBEdit11}, fonte, pnCodigo);
    DBEdit11->setFixedWidth(90);
    b_almoxarifado = new ui::SpeedButton(QStringLiteral("b_almoxarifado"), QStringLiteral("..."), pnCodigo);
    ui::makeField({.name = "lblUnidade", .field = "UNIDADE_ENTRADA", .kind = ui::ControlKind::Text, .into = lblUnidade},
                  fonte, pnCodigo);
    lblUnidade->setMinimumWidth(60);
    DBLookupComboBox1 = new ui::DBLookupComboBox(QStringLiteral("DBLookupComboBox1"), pnCodigo);
    DBLookupComboBox1->setDataSource(fonte);
    DBLookupComboBox1->setDataField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    DBLookupComboBox1->keyField = QStringLiteral("CODIGO_UNIDADE_MEDIDA");
    DBLookupComboBox1->listField = QStringLiteral("DESCRICAO");
    DBLookupComboBox1->setListSource(&DS_Unidade);
    cbAplicacaoDireta = caixaCredito(pnCodigo, "cbAplicacaoDireta", "Aplicação Direta", fonte, "APLICACAO_DIRETA");
    ui::makeField({.name = "lblNomeAlmoxarifado",
                   .field = "NOME_ALMOXARIFADO",
                   .kind = ui::ControlKind::Text,
                   .into = lblNomeAlmoxarifado},
                  fonte, pnCodigo);
    DBMemo1 = new ui::DBMemo(QStringLiteral("DBMemo1"), pnCodigo);
    DBMemo1->setDataSource(fonte);
    DBMemo1->setDataField(QStringLiteral("DETALHES"));
    DBMemo1->setFixedHeight(44);
    lblNotaRemessa = rotulo(pnCodigo, "Nota Remessa");
    ui::makeField({.name = "edtNotaRemessa", .field = "NOTA_REMESSA", .into = edtNotaRemessa}, fonte, pnCodigo);
    edtNotaRemessa->setFixedWidth(90);
    b_nota_remessa = new ui::SpeedButton(QStringLiteral("b_nota_remessa"), QStringLiteral("..."), pnCodigo);
    const struct {
        const char* titulo; // a caption in the cell, else the control
        QWidget* controle;
        int linha, coluna, colunas;
    } celulas[] = {
        {"Material", nullptr, 0, 0, 1},
        {nullptr, DBEdit1, 0, 1, 1},
        {nullptr, b_fornecedor, 0, 2, 1},
        {nullptr, lblNomeMaterial, 0, 3, 3},
        {"Código Fabricante", nullptr, 1, 0, 1},
        {nullptr, Edit1, 1, 1, 2},
        {"Unidade", nullptr, 1, 3, 1},
        {nullptr, lblUnidade, 1, 4, 1},
        {nullptr, DBLookupComboBox1, 1, 5, 1},
        {"Almoxarifado", nullptr, 2, 0, 1},
        {nullptr, DBEdit11, 2, 1, 1},
        {nullptr, b_almoxarifado, 2, 2, 1},
        {nullptr, lblNomeAlmoxarifado, 2, 3, 2},
        {nullptr, cbAplicacaoDireta, 2, 5, 1},
        {"Detalhes", nullptr, 3, 0, 1},
        {nullptr, DBMemo1, 3, 1, 5},
    };
    gc->addWidget(lblNotaRemessa, 4, 0);
    gc->addWidget(edtNotaRemessa, 4, 1);
    gc->addWidget(b_nota_remessa, 4, 2);
    for (const auto& c : celulas)
        gc->addWidget(c.titulo ? rotulo(pnCodigo, c.titulo) : c.controle, c.linha, c.coluna, 1, c.colunas);
    gc->setColumnStretch(5, 1);
    ClientLayout()->addWidget(pnCodigo);
}

// Quantities, values, the boxes or pieces and the credits.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPainelValores() {
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    pnValores = new QFrame(this);
    pnValores->setObjectName(QStringLiteral("pnValores"));
    auto* gv = new QGridLayout(pnValores);
    // Quantities and values, four a row with the caption above; the worked-out ones read only.
    // clang-format off
    const ui::FieldRow valores[] = {
        {.name = "DBEdit13", .field = "QUANTIDADE_CONVERSAO", .label = "Qtde Compra", .into = DBEdit13, .line = 1, .column = 0, .captionAbove = true},
        {.name = "edtQuantidadeEstoque", .field = "QUANTIDADE_UND", .label = "Qtde Estoque", .into = edtQuantidadeEstoque, .line = 1, .column = 1, .captionAbove = true},
        {.name = "edtValorUnitarioItem", .field = "VALOR_UNITARIO_ITEM", .label = "Valor Unitário", .into = edtValorUnitarioItem, .line = 1, .column = 2, .captionAbove = true},
        {.name = "edtPercentualDesconto", .field = "PERCENTUAL_DESCONTO_ITEM", .label = "% Desconto", .into = edtPercentualDesconto, .line = 1, .column = 3, .captionAbove = true},
        {.name = "edtValorDesconto", .field = "VALOR_DESCONTO_ITEM", .label = "Valor Desconto", .into = edtValorDesconto, .line = 3, .column = 0, .captionAbove = true},
        {.name = "edtValorMercadoria", .field = "VALOR_MERCADORIA", .label = "Valor Produtos", .into = edtValorMercadoria, .line = 3, .column = 1, .captionAbove = true},
        {.name = "edtValorIPI", .field = "VALOR_IPI", .label = "Valor IPI", .into = edtValorIPI, .line = 3, .column = 2, .captionAbove = true},
        {.name = "edtValorICMSST", .field = "VALOR_ICMS_ST", .label = "Valor ICMS ST", .into = edtValorICMSST, .line = 3, .column = 3, .captionAbove = true},
        {.name = "edtValorFrete", .field = "VALOR_FRETE", .label = "Valor Frete", .into = edtValorFrete, .line = 5, .column = 0, .captionAbove = true},
        {.name = "edtValorTotal", .field = "VALOR_TOTAL", .label = "Valor Total", .into = edtValorTotal, .line = 5, .column = 1, .captionAbove = true},
        {.name = "edtCustoMedio", .field = "VALOR_UNITARIO", .label = "Custo Médio Unit.", .into = edtCustoMedio, .line = 5, .column = 2, .captionAbove = true},
    };
    // clang-format on
    ui::placeFields(gv, valores, fonte, pnValores);
    for (ui::DBEdit* calculado : {edtQuantidadeEstoque, edtValorTotal, edtCustoMedio}) {
        calculado->setReadOnly(true);
        calculado->setFocusPolicy(Qt::NoFocus);
    }
    // Boxes or pieces, for categories that count them.
    lblQuantidadeCaixa = new QLabel(QStringLiteral("Quantidade Caixas / Peças"), pnValores);
    ui::makeField({.name = "edtQuantidadeCaixa", .field = "QUANTIDADE_CAIXA", .into = edtQuantidadeCaixa}, fonte,
                  pnValores);
    gv->addWidget(lblQuantidadeCaixa, 4, 3);
    gv->addWidget(edtQuantidadeCaixa, 5, 3);
    auto* creditos = new QHBoxLayout;
    for (const auto& c : kCreditos) {
        this->*c.caixa = caixaCredito(pnValores, c.nome, c.titulo, fonte, c.campo);
        creditos->addWidget(this->*c.caixa);
    }
    creditos->addStretch();
    gv->addLayout(creditos, 6, 0, 1, 4);
    ClientLayout()->addWidget(pnValores);
}

// The tax pages: the fields of this window here, those the tax rules add in CriaCamposTributacao.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPaginasTributacao() {
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    GroupBox1 = new QGroupBox(QStringLiteral("Tributação"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* lt = new QVBoxLayout(GroupBox1);
    pcTributacao = new ui::PageControl(QStringLiteral("pcTributacao"), GroupBox1);
    for (const auto& p : kPaginasTributacao)
        this->*p.pagina = pcTributacao->addPage(QString::fromLatin1(p.nome), QString::fromUtf8(p.titulo));

    auto* gi = new QGridLayout(tsICMS);
    // clang-format off
    const ui::FieldRow camposICMS[] = {
        {.name = "edtCFOP", .field = "CODIGO_NATUREZA_OPERACAO", .label = "CFOP", .into = edtCFOP, .line = 0, .column = 1},
        {.name = "edtSituacaoICMS", .field = "CODIGO_SITUACAO_TRIBUTARIA", .label = "Sit. Tributária", .into = edtSituacaoICMS, .line = 0, .column = 4},
        {.name = "edtAliquotaICMS", .field = "ICMS", .label = "% ICMS", .into = edtAliquotaICMS, .line = 1, .column = 1},
        {.name = "edtReducaoICMS", .field = "REDUCAO_ICMS", .label = "% Redução", .into = edtReducaoICMS, .line = 1, .column = 4},
        // The ICMS value comes with the item; the PIS/COFINS follow every change of it.
        {.name = "DBEdit44", .field = "VALOR_ICMS_NFE", .label = "Valor ICMS", .into = DBEdit44, .line = 1, .column = 7},
        {.name = "edtIcmsDiferido", .field = "ICMS_DIFERIDO", .label = "% Diferido", .into = edtIcmsDiferido, .line = 8, .column = 1},
    };
    // clang-format on
    ui::placeFields(gi, camposICMS, fonte, tsICMS);
    b_cfop = new ui::SpeedButton(QStringLiteral("b_cfop"), QStringLiteral("..."), tsICMS);
    b_STributaria = new ui::SpeedButton(QStringLiteral("b_STributaria"), QStringLiteral("..."), tsICMS);
    gi->addWidget(b_cfop, 0, 2);
    gi->addWidget(b_STributaria, 0, 5);
    DBEdit44->setDataReadOnly(true);
    gi->setColumnStretch(8, 1);

    auto* gp = new QGridLayout(tsIPI);
    // clang-format off
    const ui::FieldRow camposIPI[] = {
        {.name = "edtSituacaoIPI", .field = "SITUACAO_TRIBUTARIA_IPI", .label = "Sit. Tributária", .into = edtSituacaoIPI, .line = 0, .column = 1},
        {.name = "edtAliquotaIPI", .field = "IPI", .label = "% IPI", .into = edtAliquotaIPI, .line = 1, .column = 1},
    };
    // clang-format on
    ui::placeFields(gp, camposIPI, fonte, tsIPI);
    SpeedButton11 = new ui::SpeedButton(QStringLiteral("SpeedButton11"), QStringLiteral("..."), tsIPI);
    gp->addWidget(SpeedButton11, 0, 2);
    gp->setColumnStretch(3, 1);

    auto* gs = new QGridLayout(tsPISCOFINS);
    // clang-format off
    const ui::FieldRow camposPISCOFINS[] = {
        {.name = "edtSituacaoPIS", .field = "SITUACAO_TRIBUTARIA_PIS", .label = "Sit. Tributária", .into = edtSituacaoPIS, .line = 0, .column = 1},
    };
    // clang-format on
    ui::placeFields(gs, camposPISCOFINS, fonte, tsPISCOFINS);
    b_sit_pis_cofins = new ui::SpeedButton(QStringLiteral("b_sit_pis_cofins"), QStringLiteral("..."), tsPISCOFINS);
    gs->addWidget(b_sit_pis_cofins, 0, 2);
    gs->setColumnStretch(3, 1);

    auto* gst = new QGridLayout(tsICMSST);
    // Four a row with the caption above; the retained value's format is a list
    // between the item's own ST and the retained one (1: retained earlier in
    // the chain; 2: worked out on entry into the establishment).
    // clang-format off
    const ui::FieldRow camposST[] = {
        {.name = "edtBaseICMSST", .field = "BASE_CALCULO_ICMS_ST", .label = "Base ICMS ST", .into = edtBaseICMSST, .line = 1, .column = 0, .captionAbove = true},
        {.name = "edtAliquotaICMSST", .field = "ALIQUOTA_ICMS_ST", .label = "% ICMS ST", .into = edtAliquotaICMSST, .line = 1, .column = 1, .captionAbove = true},
        {.name = "edtReducaoICMSST", .field = "ALIQUOTA_REDUCAO_ICMS_ST", .label = "% Redução ST", .into = edtReducaoICMSST, .line = 1, .column = 2, .captionAbove = true},
        {.name = "edtValorICMSSTPagina", .field = "VALOR_ICMS_ST", .label = "Valor ICMS ST", .into = edtValorICMSSTPagina, .line = 1, .column = 3, .captionAbove = true},
        {.name = "cbFormatoICMSSTRetido", .field = "FORMATO_ICMS_ST_RETIDO", .label = "Formato ST Retido", .kind = ui::ControlKind::Combo, .into = cbFormatoICMSSTRetido, .hint = "1 - ICMS ST Retido Anteriormente; 2 - ICMS ST Apurado no Momento da Entrada no Estabelecimento", .line = 3, .column = 0, .captionAbove = true},
        {.name = "edtBaseICMSSTRetido", .field = "BASE_CALCULO_ICMS_ST_RETIDO", .label = "Base ST Retido", .into = edtBaseICMSSTRetido, .line = 3, .column = 1, .captionAbove = true},
        {.name = "edtAliquotaICMSSTRetido", .field = "ALIQUOTA_ICMS_ST_RETIDO", .label = "% ST Retido", .into = edtAliquotaICMSSTRetido, .line = 3, .column = 2, .captionAbove = true},
        {.name = "edtReducaoICMSSTRetido", .field = "ALIQUOTA_RED_ICMS_ST_RETIDO", .label = "% Red. ST Retido", .into = edtReducaoICMSSTRetido, .line = 3, .column = 3, .captionAbove = true},
        {.name = "edtValorICMSSTRetido", .field = "VALOR_ICMS_ST_RETIDO", .label = "Valor ST Retido", .into = edtValorICMSSTRetido, .line = 5, .column = 0, .captionAbove = true},
    };
    // clang-format on
    ui::placeFields(gst, camposST, fonte, tsICMSST);
    cbFormatoICMSSTRetido->addItems({QString(), QStringLiteral("1"), QStringLiteral("2")});
    gst->setColumnStretch(4, 1);

    auto* gdf = new QGridLayout(tsDIFAL);
    // The first four before the base's release box, the value after it (in the tab order too).
    // clang-format off
    const ui::FieldRow camposDIFAL[] = {
        {.name = "edtAliquotaEstadoOrigem", .field = "ALIQUOTA_ESTADO_ORIGEM", .label = "% Estado Origem", .into = edtAliquotaEstadoOrigem, .line = 0, .column = 1},
        {.name = "edtAliquotaICMSInterno", .field = "ALIQUOTA_ICMS_INTERNO", .label = "% ICMS Interno", .into = edtAliquotaICMSInterno, .line = 0, .column = 3},
        {.name = "edtDiferencialAliquota", .field = "DIFERENCIAL_ALIQUOTA", .label = "% Diferencial", .into = edtDiferencialAliquota, .line = 0, .column = 5},
        {.name = "DBEditBASEDIFERENCIAL", .field = "BASE_DIFERENCIAL_ALIQUOTA", .label = "Base Diferencial", .into = DBEditBASEDIFERENCIAL, .line = 1, .column = 1},
        {.name = "edtValorDiferencial", .field = "VALOR_DIFERENCIAL_ALIQUOTA", .label = "Valor Diferencial", .into = edtValorDiferencial, .line = 1, .column = 4},
    };
    // clang-format on
    ui::placeFields(gdf, std::span(camposDIFAL).first(4), fonte, tsDIFAL);
    CKLIBERABASEDIF = caixaCredito(tsDIFAL, "CKLIBERABASEDIF", "", fonte, "LIBERA_BASE_DIF_ALIQUOTA");
    CKLIBERABASEDIF->setToolTip(QStringLiteral("Alterar o valor da base de cálculo diferencial aliquota"));
    gdf->addWidget(CKLIBERABASEDIF, 1, 2);
    ui::placeFields(gdf, std::span(camposDIFAL).subspan(4), fonte, tsDIFAL);
    edtValorDiferencial->setEnabled(false);
    // The destination state's statement: its base, the split of the difference and the poverty fund.
    // clang-format off
    const ui::FieldRow camposPartilha[] = {
        {.name = "edtDifalBaseDestino", .field = "DIFAL_BASE_ICMS_DESTINO", .label = "Base Calc. UF Término", .into = edtDifalBaseDestino, .line = 2, .column = 1},
        {.name = "edtDifalAliquotaDestino", .field = "DIFAL_ALIQUOTA_ICMS_DESTINO", .label = "Alíquota UF Término", .into = edtDifalAliquotaDestino, .line = 2, .column = 3},
        {.name = "edtDifalPercentualPartilha", .field = "DIFAL_PERCENTUAL_PARTILHA", .label = "Percentual Partilha", .into = edtDifalPercentualPartilha, .line = 2, .column = 5},
        {.name = "edtDifalReducaoDestino", .field = "DIFAL_ALIQUOTA_REDUCAO_DESTINO", .label = "Alíq. Redução UF Término", .into = edtDifalReducaoDestino, .line = 3, .column = 1},
        {.name = "edtDifalAliquotaInterestadual", .field = "DIFAL_ALIQUOTA_INTERESTADUAL", .label = "Alíquota InterEstadual", .into = edtDifalAliquotaInterestadual, .line = 3, .column = 3},
        {.name = "edtDifalValorInicio", .field = "DIFAL_VALOR_ICMS_INICIO", .label = "Valor ICMS Início", .into = edtDifalValorInicio, .line = 3, .column = 5},
        {.name = "edtDifalValorDestino", .field = "DIFAL_VALOR_ICMS_DESTINO", .label = "Valor ICMS Término", .into = edtDifalValorDestino, .line = 4, .column = 1},
        {.name = "edtDifalPercentualPobreza", .field = "DIFAL_PERCENTUAL_POBREZA", .label = "% Combate Pobreza", .into = edtDifalPercentualPobreza, .line = 4, .column = 3},
        {.name = "edtDifaValorCombatePobreza", .field = "DIFAL_VALOR_COMBATE_POBREZA", .label = "Valor Combate Pobreza", .into = edtDifaValorCombatePobreza, .line = 4, .column = 5},
    };
    // clang-format on
    ui::placeFields(gdf, camposPartilha, fonte, tsDIFAL);
    btnCalculoDifal = new ui::SpeedButton(QStringLiteral("btnCalculoDifal"), QStringLiteral("Calcular"), tsDIFAL);
    gdf->addWidget(btnCalculoDifal, 4, 6);
    gdf->setColumnStretch(7, 1);

    auto* gva = new QGridLayout(tsIVA);
    // IVA: rubro, inciso and casilla of the material, the rate in the ICMS column.
    // clang-format off
    const ui::FieldRow camposIVA[] = {
        {.name = "edtRubro", .field = "CODIGO_SITUACAO_TRIBUTARIA", .label = "Rubro", .into = edtRubro, .line = 0, .column = 1},
        {.name = "edtInciso", .field = "IVA_INCISO", .label = "Inciso", .into = edtInciso, .line = 0, .column = 3},
        {.name = "edtCasilla", .field = "IVA_CAIXA", .label = "Casilla", .into = edtCasilla, .line = 1, .column = 1},
        {.name = "edtAliquotaIVA", .field = "ICMS", .label = "% IVA", .into = edtAliquotaIVA, .line = 1, .column = 3},
    };
    // clang-format on
    ui::placeFields(gva, camposIVA, fonte, tsIVA);
    gva->setColumnStretch(4, 1);
    CriaCamposTributacao();

    auto* gpr = new QGridLayout(tsPrevidencia);
    cbPossuiRetencao = caixaCredito(tsPrevidencia, "cbPossuiRetencao", "Possui Retenção da Contribuição Previdenciária",
                                    fonte, "PREV_POSSUI_CONTRIBUICAO");
    gpr->addWidget(cbPossuiRetencao, 0, 0, 1, 2);
    // Social-security retention: a retained item names its tax and service types.
    // clang-format off
    const ui::FieldRow camposPrevidencia[] = {
        {.name = "edtTipoImposto", .field = "CODIGO_TIPO_IMPOSTO", .label = "Tipo Imposto", .into = edtTipoImposto, .line = 1, .column = 1},
        {.name = "edtTipoServico", .field = "CODIGO_TIPO_SERVICO", .label = "Tipo Serviço", .into = edtTipoServico, .line = 1, .column = 3},
    };
    // clang-format on
    ui::placeFields(gpr, camposPrevidencia, fonte, tsPrevidencia);
    CriaPaginaPrevidencia(gpr, fonte);

    btnVisualizaRegrasImpostos = new ui::SpeedButton(QStringLiteral("btnVisualizaRegrasImpostos"), QStringLiteral("Regras"),
                                                     GroupBox1, QStringLiteral("Visualizar Regras de Impostos"));
    btnVisualizaRegrasImpostos->setVisible(false);
    // Beside the tax pages' tabs, so the pages keep the group's height.
    pcTributacao->setCornerWidget(btnVisualizaRegrasImpostos, Qt::TopRightCorner);
    pcTributacao->setMinimumHeight(250);
    lt->addWidget(pcTributacao);
    ClientLayout()->addWidget(GroupBox1);
}

// The lower pages: financial distribution, lots, fixed assets and import.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPaginasInferiores() {
    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    for (const auto& p : kPaginasInferiores)
        this->*p.pagina = PageControl1->addPage(QString::fromLatin1(p.nome), QString::fromUtf8(p.titulo));
    CriaPaginaPatrimonio();
    CriaPaginaImportacao();
    CriaPaginaDistribuicao();
    Q_LoteValidade.sql().setText(QString::fromUtf8(item::kSqlLoteValidade));
    Q_LoteValidade.setCachedUpdates(true);
    Q_LoteValidade.setUpdateObject(&Upd_LoteValidade);
    auto* gl = new QGridLayout(TabLoteValidade);
    DBGridLote = new ui::DataGrid(QStringLiteral("DBGridLote"), TabLoteValidade);
    DBGridLote->setReadOnly(true);
    DBGridLote->setDataSource(&DS_LoteValidade);
    for (const auto& c : kColunasLote)
        DBGridLote->addColumn(QStringLiteral("DBGridLote") + QString::fromLatin1(c.campo), QString::fromLatin1(c.campo),
                              QString::fromUtf8(c.titulo), c.largura);
    b_adiciona_lote = new ui::SpeedButton(QStringLiteral("b_adiciona_lote"), QStringLiteral("Adiciona"), TabLoteValidade);
    b_modifica_lote = new ui::SpeedButton(QStringLiteral("b_modifica_lote"), QStringLiteral("Modifica"), TabLoteValidade);
    b_exclui_lote = new ui::SpeedButton(QStringLiteral("b_exclui_lote"), QStringLiteral("Exclui"), TabLoteValidade);
    lblTotalLote = new QLabel(TabLoteValidade);
    lblTotalLote->setObjectName(QStringLiteral("lblTotalLote"));
    gl->addWidget(DBGridLote, 0, 0, 4, 1);
    gl->addWidget(b_adiciona_lote, 0, 1);
    gl->addWidget(b_modifica_lote, 1, 1);
    gl->addWidget(b_exclui_lote, 2, 1);
    gl->addWidget(lblTotalLote, 4, 0);
    gl->setColumnStretch(0, 1);
    ClientLayout()->addWidget(PageControl1, 1);
}

// Every event of the window's own controls; the tax pages' fields bind theirs in LigaEventosTributacao.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaEventos() {
    connect(DBEdit44, &QLineEdit::textChanged, this, [this] {
        if (isVisible()) ui::runGuarded(this, [this] { AtualizaIcmsDestacado(); });
    });
    ui::bindClick(btnCalculoDifal, this, &TF_Nota_Entrada_Detalhe_Item_Novo::btnCalculoDifalClick);
    ui::bindExit(edtDifaValorCombatePobreza, this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtDifaValorCombatePobrezaExit);
    PageControl1->onChange = [this](QObject* s) { PageControl1Change(s); };
    ui::bindClick(b_exclui_lote, this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_exclui_loteClick);
    ui::bindClick(b_adiciona_lote, this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_adiciona_loteClick);
    ui::bindClick(b_modifica_lote, this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_modifica_loteClick);
    Q_LoteValidade.beforePost = [this](db::DataSet&) { Q_LoteValidadeBeforePost(); };
    Q_LoteValidade.afterPost = [this](db::DataSet&) { Q_LoteValidadeAfterPost(); };
    ui::bindExit(DBEdit11, this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit);
    // The rates and the base give the difference, the DIFAL and the cost again.
    ui::bindEnter(edtAliquotaICMSInterno, this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtAliquotaICMSInternoEnter);
    ui::bindExit(edtAliquotaICMSInterno, this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtAliquotaICMSInternoExit);
    ui::bindExit(edtNotaRemessa, this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit);
    pcTributacao->onChange = [this](QObject* s) {
        pcTributacaoChange(s);
        if (pcTributacao->activePage() == tsPrevidencia) tbPrevidenciaShow(tsPrevidencia);
    };
    ui::bindClick(b_nota_remessa, this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_nota_remessaClick);
    ui::bindKeyDown(edtNotaRemessa, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_nota_remessa->isEnabled()) b_nota_remessa->click();
    });
    for (ui::DBEdit* e : {edtAliquotaEstadoOrigem, DBEditBASEDIFERENCIAL})
        ui::bindExit(e, this, [this](QObject* s) {
            CalculaDiferencialAliquota();
            RecalculaDifalItem();
            Valor_Unitario(s);
        });
    ui::bindExit(edtDiferencialAliquota, this, [this](QObject* s) {
        MarcaDiferencialAliquota();
        RecalculaDifalItem();
        Valor_Unitario(s);
    });
    connect(CKLIBERABASEDIF, &QCheckBox::clicked, this, [this] {
        CKLIBERABASEDIFClick();
        Valor_Unitario(this);
    });
    // F3 in the warehouse opens its search.
    ui::bindKeyDown(DBEdit11, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_almoxarifado->isEnabled()) b_almoxarifado->click();
    });

    // Values.
    ui::bindEnter(DBEdit13, this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Enter);
    ui::bindExit(DBEdit13, this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit);
    // A unit chosen in the combo, by mouse or by keys, works the stock quantity out at once.
    DBLookupComboBox1->onCloseUp = [this](QObject* s) { DBEdit13Exit(s); };
    ui::bindExit(DBLookupComboBox1, this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit);
    for (ui::DBEdit* e : {edtValorUnitarioItem, edtPercentualDesconto})
        ui::bindExit(e, this, [this](QObject* s) { Valor_Total_Item(s); Valor_Total(s); Valor_Unitario(s); });
    ui::bindExit(edtValorDesconto, this, [this](QObject* s) {
        if (emEdicao())
            configurarCampoDesconto(MainTable->fieldByName("SEQUENCIAL_ITEM_ENTRADA").asFloat(),
                                    MainTable->fieldByName("VALOR_DESCONTO_ITEM").asDecimal(),
                                    QStringLiteral("S"));
        Valor_Total_Item(s);
        Valor_Total(s);
        Valor_Unitario(s);
    });
    ui::bindExit(edtValorMercadoria, this, [this](QObject* s) { Valor_Unitario_Item(s); Valor_Total(s); Valor_Unitario(s); });
    for (ui::DBEdit* e : {edtValorIPI, edtValorICMSST, edtValorFrete, edtAliquotaICMS, edtReducaoICMS, edtAliquotaIPI})
        ui::bindExit(e, this, [this](QObject* s) { Valor_Total(s); Valor_Unitario(s); });
    for (ui::DBCheckBox* c : {cbIcms, cbIpi, cbPis, cbCofins, CBICMSST})
        connect(c, &QCheckBox::clicked, this, [this] { Valor_Unitario(this); });
    connect(cbxDifAliquota, &QCheckBox::clicked, this, [this] { cbxDifAliquotaClick(); });
    ui::bindClick(cbAplicacaoDireta, this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick);
    OnCommit = [this](bool exclusao) {
        if (exclusao) return;
        ApagaObjetosCustoDesmarcados();
        GravaPrevidencia();
    };
    ui::bindExit(DBEdit1, this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit);
    ui::bindExit(Edit1, this, &TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit);
    ui::bindClick(b_fornecedor, this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick);
    ui::bindClick(b_almoxarifado, this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick);
    // F3 in the material code opens the search.
    ui::bindKeyDown(DBEdit1, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_fornecedor->isEnabled()) b_fornecedor->click();
    });
    for (ui::DBEdit* e : {edtValorICMSSTPagina, edtValorICMSSTRetido})
        ui::bindExit(e, this, [this](QObject* s) { Valor_Total(s); Valor_Unitario(s); });
    ui::bindClick(btnVisualizaRegrasImpostos, this, [this](QObject*) {
        regras_->ChamaTela(valorItem("ID_PARAMETRO_IMP_ENT_ICMS").toDouble(), valorItem("ID_PARAMETRO_IMP_ENT_IPI").toDouble(),
                           valorItem("ID_PARAMETRO_IMP_ENT_PISCOFINS").toDouble());
    });
}

db::Query& TF_Nota_Entrada_Detalhe_Item_Novo::nota() const {
    return detalhe_->notaEditada() ? *detalhe_->notaEditada() : F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

QVariant TF_Nota_Entrada_Detalhe_Item_Novo::valorNota(const char* campo) const {
    db::Query& n = nota();
    if (!n.active()) return {};
    db::Field* f = n.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

db::Field* TF_Nota_Entrada_Detalhe_Item_Novo::campoItem(const char* nome) const {
    db::Query& q = detalhe_->itensEntrada();
    return q.active() ? q.findField(QString::fromLatin1(nome)) : nullptr;
}

QVariant TF_Nota_Entrada_Detalhe_Item_Novo::valorItem(const char* nome) const {
    db::Field* f = campoItem(nome);
    return f ? f->value() : QVariant();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::emEdicao() const {
    return MainTable && MainTable->active() &&
           (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert);
}

// --- Values ------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item(QObject*) {
    if (!emEdicao()) return;
    const auto preco = item::ValorUnitarioItem([this](const QString& c) { return MainTable->fieldByName(c).value(); });
    if (preco) MainTable->fieldByName("VALOR_UNITARIO_ITEM").setAsDecimal(*preco);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item(QObject*) {
    if (!emEdicao()) return;
    const item::TValorMercadoria r =
        item::ValorTotalItem([this](const QString& c) { return MainTable->fieldByName(c).value(); });
    if (r.descontoAcimaDoBruto) {
        ui::Dialogs::messageDlg(QString::fromUtf8(item::kMsgDescontoAcimaDoBruto), ui::mtWarning, ui::mbOK);
        MainTable->fieldByName("VALOR_DESCONTO_ITEM").setAsDecimal(0);
        if (edtValorDesconto->isVisible()) edtValorDesconto->setFocus();
    }
    if (r.valorMercadoria) MainTable->fieldByName("VALOR_MERCADORIA").setAsDecimal(*r.valorMercadoria);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total(QObject*) {
    if (!emEdicao()) return;
    const core::Decimal total =
        item::ValorTotal([this](const QString& c) { return MainTable->fieldByName(c).value(); });
    MainTable->fieldByName("VALOR_TOTAL").setAsDecimal(total);
    old_total_item = new_total_item;
    new_total_item = total;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(QObject*) {
    if (!emEdicao()) return;
    Custo_medio_unit_old = MainTable->fieldByName("VALOR_UNITARIO").asDecimal();
    // The item's own DIFAL enters its cost: worked out again first.
    const core::Decimal custo = item::CustoMedioUnitarioDaNota(
        *MainTable, [this](const QString& c) { return valorNota(c.toLatin1().constData()); },
        valorNota("SEQUENCIAL_NOTA_ENTRADA").toDouble(), [this] { CalculaDifalItem(); });
    MainTable->fieldByName("VALOR_UNITARIO").setAsDecimal(custo);
    Custo_medio_unit_new = custo;
    if (custo > 0) Base_Depreciacao_Bem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(double sequencial_item_entrada,
                                                                const core::Decimal& desconto_item,
                                                                const QString& gravar_valor) {
    const core::Decimal outros = db::values::toDecimal(db::Query::scalar(
        QStringLiteral(
            "SELECT /*PRG #1757*/ SUM(COALESCE(I.VALOR_DESCONTO_ITEM, 0)) DESCONTO "
            "FROM ZELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
            "AND ((I.SEQUENCIAL_ITEM_ENTRADA <> :SEQUENCIAL_ITEM_ENTRADA) OR (:SEQUENCIAL_ITEM_ENTRADA = 0))"),
        {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")},
         {QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencial_item_entrada}},
        0, detalhe_->itensEntrada().databaseName()));
    const core::Decimal total = outros + desconto_item;
    if (QWidget* descontoNota = detalhe_->totalTravadoPeloItem()) {
        descontoNota->setEnabled(total == 0);
        PintaCampo(descontoNota, total == 0);
    }
    db::Query& n = nota();
    if (gravar_valor == QLatin1String("S") && (n.state() == db::State::Edit || n.state() == db::State::Insert))
        n.fieldByName("DESCONTOS").setAsDecimal(total);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaQuantidadeEstoque() {
    if (!emEdicao() || !vCalculaQtdeEstoque) return;
    db::Query& it = *MainTable;
    const QVariant fator = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ zelta_mat.f_fator_conversao_compra(:cod_material,:unidade) FATOR_CONVERSAO FROM Dual"),
        {{QStringLiteral("cod_material"), it.fieldByName("CODIGO_MATERIAL").value()},
         {QStringLiteral("unidade"), it.fieldByName("CODIGO_UNIDADE_MEDIDA").value()}},
        QVariant(), it.databaseName());
    Qtde_Conv = db::values::toDecimal(fator) * decimalItem("QUANTIDADE_CONVERSAO");
    it.fieldByName("QUANTIDADE_UND").setAsDecimal(Qtde_Conv);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreUnidades() {
    Q_Unidade.close();
    Q_Unidade.open({{QStringLiteral("CODIGO_MATERIAL"), valorItem("CODIGO_MATERIAL")}});
    DBLookupComboBox1->reloadList();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verificaBoletimNotaEntrada() {
    if (detalhe_->solicitarBoletimOcorrencia() != 1) return;
    const bool vinculado =
        db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(OPERACAO, ' ') <> 'R'"),
            {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")}}, QVariant(0),
            detalhe_->itensEntrada().databaseName())
            .toInt() > 0;
    if (vinculado)
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia "
                                               "vinculado na Nota de Entrada "),
                                ui::mtWarning, ui::mbOK);
    // Unlocking gives back only what the lock took: the no-stock rule's locks stay.
    if (!vinculado && !travadoPorBoletim_) return;
    travadoPorBoletim_ = vinculado;
    for (ui::DBEdit* e : {DBEdit13, edtValorUnitarioItem, edtValorMercadoria}) e->setEnabled(!vinculado);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Enter(QObject*) {
    verificaBoletimNotaEntrada();
    quantidade_Old = DBEdit13->text().trimmed().isEmpty() ? core::Decimal() : decimalItem("QUANTIDADE_CONVERSAO");
    qtd_compra_old = quantidade_Old;
    qtd_estoque_old = decimalItem("QUANTIDADE_UND");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit(QObject* sender) {
    if (!emEdicao() || !DBEdit13->isEnabled() || DBEdit13->isReadOnly()) return;
    CalculaQuantidadeEstoque();
    Valor_Total_Item(sender);
    Valor_Unitario(sender);
    Valor_Total(sender);
    qtd_estoque_new = decimalItem("QUANTIDADE_UND");
    qtd_compra_new = DBEdit13->text().trimmed().isEmpty() ? core::Decimal() : decimalItem("QUANTIDADE_CONVERSAO");
    quantidade_new = decimalItem("QUANTIDADE_CONVERSAO");
    const bool mudou = quantidade_Old != quantidade_new;
    // A new quantity makes every value the clerk released his own again, to be worked out anew.
    if (mudou)
        for (ui::DBCheckBox* c :
             {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS, chkLiberadoISS})
            LimpaLiberacao(c);
    TAtualizaImpostos atualiza;
    atualiza.base = !chkLiberadaBaseICMS->isChecked();
    atualiza.valorImposto = !chkLiberadoICMS->isChecked();
    atualiza.baseIpi = atualiza.basePisCofins = atualiza.baseIss = mudou;
    atualiza.valorIpi = !chkLiberadoIPI->isChecked();
    atualiza.valorPis = !chkLiberadoPIS->isChecked();
    atualiza.valorCofins = !chkLiberadoCOFINS->isChecked();
    atualiza.valorIss = !chkLiberadoISS->isChecked();
    verifica_situacao(valorItem("CODIGO_SITUACAO_TRIBUTARIA").toString(), valorItem("SITUACAO_TRIBUTARIA_IPI").toString(),
                      valorItem("SITUACAO_TRIBUTARIA_PIS").toString(), atualiza);
    TabSheet7->setTabVisible(quantidade_new == 1 && vOperacaoControlePatrimonial == QLatin1String("A"));
    quantidade_Old = quantidade_new;
}

// --- Material ------------------------------------------------------------------

QString TF_Nota_Entrada_Detalhe_Item_Novo::DescricaoBoletim(const QVariant& material) const {
    const QString base = MainTable ? MainTable->databaseName() : detalhe_->itensEntrada().databaseName();
    const QVariant nota = valorNota("SEQUENCIAL_NOTA_ENTRADA");
    // The note's first return report that still stands stands for the report in view.
    const QVariant boletim = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ MIN(ID_BOLETIM_OCORRENCIA_DEV) FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA AND NVL(OPERACAO, ' ') <> 'R'"),
        {{QStringLiteral("V_SEQ_NOTA_ENTRADA"), nota}}, QVariant(), base);
    if (boletim.isNull() || boletim.toDouble() <= 0) return {};
    db::Query q(base);
    q.open(QStringLiteral(
               "SELECT /*PRG #1757*/ P.DESCRICAO_EXPORTACAO, P.DESCRICAO_FATURAMENTO, "
               "CASE WHEN EXISTS (SELECT 1 FROM ZELTA_VEN.CONTAINER C JOIN ZELTA_VEN.CONTAINER_PRODUTO CP "
               "ON CP.ID_CONTAINER = C.ID_CONTAINER WHERE C.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO "
               "AND CP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) THEN 1 ELSE 0 END NO_CONTAINER "
               "FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
               "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
               "JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO "
               "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA AND NVL(B.OPERACAO, ' ') <> 'R' "
               "AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL ORDER BY BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM"),
           {{QStringLiteral("V_SEQ_NOTA_ENTRADA"), nota}, {QStringLiteral("CODIGO_MATERIAL"), material}});
    QString exportacao, faturamento;
    for (q.first(); !q.eof(); q.next()) {
        if (exportacao.isEmpty() && q.fieldByName("NO_CONTAINER").asInteger() == 1)
            exportacao = q.fieldByName("DESCRICAO_EXPORTACAO").asString();
        if (faturamento.isEmpty()) faturamento = q.fieldByName("DESCRICAO_FATURAMENTO").asString();
    }
    return !exportacao.isEmpty() ? exportacao : faturamento;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DadosMaterial(const QVariant& material) {
    db::Query& it = *MainTable;
    AbreUnidades();
    db::Query m(it.databaseName());
    m.open(QStringLiteral("SELECT /*PRG #1757*/ M.NOME, M.DESCRICAO, M.CODIGO_UNIDADE_MEDIDA, M.SITUACAO, M.TIPO_MATERIAL, "
                          "M.UTILIZA_LOTE_VALIDADE, M.APLICACAO_DIRETA, M.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, "
                          "ZELTA.SO_NUMERO(CF.CODIGO_NCM) NCM, NVL(M.DESTACA_IPI_BASE_CALCULO_ICMS, 0) DESTACA_IPI_BASE_CALCULO_ICMS, "
                          "CASE WHEN EXISTS (SELECT 1 FROM ZELTA_VEN.PRODUTO P JOIN ZELTA_VEN.COMPOSICAO C "
                          "ON C.SEQUENCIAL_PRODUTO_PAI = P.SEQUENCIAL_PRODUTO WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) "
                          "THEN 1 ELSE 0 END POSSUI_COMPOSICAO, "
                          "U.DESCRICAO DESC_UNIDADE "
                          "FROM ZELTA_MAT.MATERIAL M "
                          "LEFT JOIN ZELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL "
                          "LEFT JOIN ZELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA "
                          "WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
           {{QStringLiteral("CODIGO_MATERIAL"), material}});
    if (m.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Código Informado não é um material cadastrado!"), ui::mtError, ui::mbOK);
        if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        zelta::abort();
    }
    if (m.fieldByName("SITUACAO").asString() == QLatin1String("B"))
        ui::Dialogs::messageDlg(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"),
                                ui::mtInformation, ui::mbOK);
    const auto poe = [&](const char* campo, const QVariant& v) {
        if (db::Field* f = it.findField(QString::fromLatin1(campo))) f->setValue(v);
    };
    const QString nome = m.fieldByName("NOME").asString();
    const QString descricaoBoletim = DescricaoBoletim(material);
    poe("NOME_MATERIAL", !descricaoBoletim.isEmpty() ? QVariant(descricaoBoletim)
                         : nome.isEmpty()            ? m.fieldByName("DESCRICAO").value()
                                                     : QVariant(nome));
    poe("UNIDADE_ENTRADA", m.fieldByName("CODIGO_UNIDADE_MEDIDA").value());
    poe("DESC_UNIDADE_ENTRADA", m.fieldByName("DESC_UNIDADE").value());
    poe("ID_CLASSIFICACAO_FISCAL", m.fieldByName("ID_CLASSIFICACAO_FISCAL").value());
    poe("CODIGO_NCM", m.fieldByName("CODIGO_NCM").value());
    poe("NCM", m.fieldByName("NCM").value());
    poe("DESTACA_IPI_BASE_CALCULO_ICMS", m.fieldByName("DESTACA_IPI_BASE_CALCULO_ICMS").value());
    const bool composicao = m.fieldByName("POSSUI_COMPOSICAO").asInteger() != 0;
    poe("POSSUI_COMPOSICAO", composicao ? 1 : 0);
    // Boxes of a composed product come in fractions.
    if (db::Field* caixas = it.findField(QStringLiteral("QUANTIDADE_CAIXA")))
        caixas->setDisplayFormat(composicao ? QStringLiteral(",0.00") : QStringLiteral(",0"));
    // The IVA layout takes the material's own CFOP, rubro, inciso, casilla and rate, and locks them.
    if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860) {
        const item::TParametrosIVA iva = item::ParametrosIVA(material, it.databaseName());
        if (iva.completos) {
            poe("CODIGO_NATUREZA_OPERACAO", iva.cfop);
            poe("CODIGO_SITUACAO_TRIBUTARIA", iva.rubro);
            poe("IVA_INCISO", iva.inciso);
            poe("IVA_CAIXA", iva.caixa);
            poe("ICMS", iva.aliquota);
            for (QWidget* w : {static_cast<QWidget*>(edtCFOP), static_cast<QWidget*>(b_cfop), static_cast<QWidget*>(edtRubro),
                               static_cast<QWidget*>(edtInciso), static_cast<QWidget*>(edtCasilla),
                               static_cast<QWidget*>(edtAliquotaIVA)})
                w->setEnabled(false);
        } else {
            const QString nomeMaterial = valorItem("NOME_MATERIAL").toString();
            ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! \rO Produto informado ") + material.toString() + QStringLiteral(" - ") +
                                        nomeMaterial +
                                        QStringLiteral("\r não possui Parametros IVA cadastrado para o mesmo! Por favor, verifique!"),
                                    ui::mtError, ui::mbOK);
            if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        }
    }
    // The purchase unit the supplier sells the material in; a failure leaves the unit to the clerk.
    if (it.fieldByName("CODIGO_UNIDADE_MEDIDA").isNull()) {
        try {
            const QVariant unidade = db::Query::scalar(
                QStringLiteral("SELECT /*PRG #1757*/ ZELTA_MAT.F_UNIDADE_COMPRA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL) FROM DUAL"),
                {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")},
                 {QStringLiteral("CODIGO_MATERIAL"), material}},
                QVariant(), it.databaseName());
            poe("CODIGO_UNIDADE_MEDIDA", unidade.isNull() ? m.fieldByName("CODIGO_UNIDADE_MEDIDA").value() : unidade);
        } catch (const std::exception&) {
            poe("CODIGO_UNIDADE_MEDIDA", m.fieldByName("CODIGO_UNIDADE_MEDIDA").value());
        }
    }
    // A new item starts in a warehouse of the note's company that stocks the material.
    if (it.state() == db::State::Insert && material.toDouble() > 0) {
        const QVariant almoxarifado = AlmoxarifadoPadrao(material);
        if (almoxarifado.isNull()) {
            ui::Dialogs::messageDlg(QStringLiteral("Este material não possui almoxarifado !"), ui::mtError, ui::mbOK);
            if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
            zelta::abort();
        }
        PoeAlmoxarifado(almoxarifado);
        DBEdit11Exit(DBEdit1);
    }
    // The company's automatic cost discount, unless the product pays PIS/COFINS by substitution.
    if (it.state() == db::State::Insert) {
        db::Query desconto(it.databaseName());
        desconto.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(PM.DESCONTO_AUTOMATICO_CUSTO, 0) AUTOMATICO, "
                                     "NVL(P.SUBSTITUICAO_PIS_COFINS, 0) SUBSTITUICAO, PM.PERCENTUAL_DESCONTO_CUSTO "
                                     "FROM ZELTA_MAT.MATERIAL M "
                                     "JOIN ZELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                                     "AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA "
                                     "JOIN ZELTA_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                                     "WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
                      {{QStringLiteral("CODIGO_EMPRESA"), valorNota("CODIGO_EMPRESA")}, {QStringLiteral("CODIGO_MATERIAL"), material}});
        if (!desconto.isEmpty() && desconto.fieldByName("AUTOMATICO").asInteger() == 1)
            poe("PERCENTUAL_DESCONTO", desconto.fieldByName("SUBSTITUICAO").asInteger() != 0
                                           ? QVariant(0)
                                           : desconto.fieldByName("PERCENTUAL_DESCONTO_CUSTO").value());
    }
    if (valorNota("TRANSFERENCIA").toInt() == 0) {
        const bool lote = m.fieldByName("UTILIZA_LOTE_VALIDADE").asString() == QLatin1String("S");
        TabLoteValidade->setTabVisible(lote);
        poe("UTILIZA_LOTE_VALIDADE", m.fieldByName("UTILIZA_LOTE_VALIDADE").value());
        // A service is always a direct application.
        if (m.fieldByName("TIPO_MATERIAL").asString() == QLatin1String("S")) poe("APLICACAO_DIRETA", 1);
        cbAplicacaoDireta->setEnabled(it.fieldByName("APLICACAO_DIRETA").asInteger() != 1);
    }
    VerificaAplicacaoDireta();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(QObject*) {
    if (!emEdicao()) return;
    db::Query& it = *MainTable;
    const QVariant material = it.fieldByName("CODIGO_MATERIAL").value();
    if (material.isNull() || material.toString().trimmed().isEmpty()) return;
    // The material's own data only when the row has changed; the taxes and closing steps every time.
    if (RegistroAlterado(MainTable)) DadosMaterial(material);
    const auto poe = [&](const char* campo, const QVariant& v) {
        if (db::Field* f = it.findField(QString::fromLatin1(campo))) f->setValue(v);
    };

    // Automatic entry taxes.
    VerificaImpostoEntradaAutomatico();
    if (vImpostoEntradaAutomatico) {
        const int categoria = valorNota("SEQUENCIAL_CATEGORIA_ENTRADA").toInt();
        const QDateTime entrada = valorNota("DATA_ENTRADA").toDateTime();
        const int classificacao = it.fieldByName("ID_CLASSIFICACAO_FISCAL").asInteger();
        const int fornecedor = valorNota("CODIGO_FORNECEDOR").toInt();
        const QVariant entidade =
            fornecedor != 0
                ? db::Query::scalar(QStringLiteral("SELECT ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :C"),
                                    {{QStringLiteral("C"), fornecedor}}, 0, it.databaseName())
                : db::Query::scalar(QStringLiteral("SELECT ID_ENTIDADE FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                    {{QStringLiteral("C"), valorNota("CODIGO_CLIENTE")}}, 0, it.databaseName());
        bool faltaIcms = false, faltaIpi = false, faltaPis = false;
        const auto aplica = [&](QWidget* edicao, const char* campo, const QVariant& v, bool tem) {
            if (tem) poe(campo, v);
            if (edicao) habilita(edicao, !tem);
        };
        const auto credito = [&](ui::DBCheckBox* caixa, const char* campo, const QVariant& v) {
            bool ok = false;
            const int n = v.toString().toInt(&ok);
            poe(campo, ok ? n : 0);
            if (ok && n > 0) caixa->setEnabled(false);
        };
        const TRetornaRegra icms = BuscarRegraImpostoEntradaICMS(
            categoria, valorNota("UF_CLIENTE_FORNECEDOR").toString(), valorNota("UF_EMPRESA").toString(),
            valorNota("NATUREZA_ESTABELECIMENTO").toInt(), valorNota("ENQUADRAMENTO").toInt(), classificacao, entrada);
        if (icms.value(0).toDouble() <= 0) {
            faltaIcms = true;
        } else {
            poe("ID_PARAMETRO_IMP_ENT_ICMS", icms[0]);
            aplica(edtCFOP, "CODIGO_NATUREZA_OPERACAO", icms[8], icms[8].toDouble() > 0);
            b_cfop->setEnabled(!(icms[8].toDouble() > 0));
            aplica(edtSituacaoICMS, "CODIGO_SITUACAO_TRIBUTARIA", icms[9], !icms[9].toString().isEmpty());
            b_STributaria->setEnabled(icms[9].toString().isEmpty());
            aplica(edtAliquotaICMS, "ICMS", icms[10], icms[10].toDouble() > 0);
            aplica(edtReducaoICMS, "REDUCAO_ICMS", icms[11], icms[11].toDouble() > 0);
            if (icms[15].toDouble() > 0) poe("ICMS_DIFERIDO", icms[15]);
            if (icms[21].toDouble() > 0) {
                poe("DIFERENCIAL_ALIQUOTA", icms[21]);
                habilita(edtDiferencialAliquota, false);
                MarcaDiferencialAliquota();
            }
            aplica(edtReducaoICMSST, "ALIQUOTA_REDUCAO_ICMS_ST", icms[14], icms[14].toDouble() > 0);
            aplica(edtAliquotaICMSST, "ALIQUOTA_ICMS_ST", icms[13], icms[13].toDouble() > 0);
            credito(cbIcms, "CREDITA_ICMS", icms[22]);
            credito(CBICMSST, "CREDITA_ICMS_ST", icms[23]);
            credito(cbxDifAliquota, "CREDITA_DIFERENCIAL_ALIQUOTA", icms[24]);
            if (!icms[25].isNull() && !icms[25].toString().trimmed().isEmpty()) {
                poe("FORMATO_ICMS_ST_RETIDO", icms[25]);
                cbFormatoICMSSTRetido->setEnabled(false);
            }
            if (icms[26].toDouble() > 0) {
                poe("ALIQUOTA_ESTADO_ORIGEM", icms[26]);
                habilita(edtAliquotaEstadoOrigem, false);
            }
            if (icms[27].toDouble() > 0) {
                poe("ALIQUOTA_ICMS_INTERNO", icms[27]);
                habilita(edtAliquotaICMSInterno, false);
            }
        }
        const TRetornaRegra ipi = BuscarRegraImpostoEntradaIPI(categoria, classificacao, entidade.toInt(), entrada);
        if (ipi.value(0).toDouble() <= 0) {
            faltaIpi = true;
        } else {
            poe("ID_PARAMETRO_IMP_ENT_IPI", ipi[0]);
            aplica(edtSituacaoIPI, "SITUACAO_TRIBUTARIA_IPI", ipi[5], !ipi[5].toString().isEmpty());
            SpeedButton11->setEnabled(ipi[5].toString().isEmpty());
            aplica(edtAliquotaIPI, "IPI", ipi[6], ipi[6].toDouble() > 0);
            credito(cbIpi, "CREDITA_IPI", ipi[12]);
        }
        const TRetornaRegra pis = BuscarRegraImpostoEntradaPisCofins(categoria, classificacao, valorNota("ENQUADRAMENTO").toInt(),
                                                                      entidade.toInt(), entrada);
        if (pis.value(0).toDouble() <= 0) {
            faltaPis = true;
        } else {
            poe("ID_PARAMETRO_IMP_ENT_PISCOFINS", pis[0]);
            aplica(edtSituacaoPIS, "SITUACAO_TRIBUTARIA_PIS", pis[8], !pis[8].toString().isEmpty());
            b_sit_pis_cofins->setEnabled(pis[8].toString().isEmpty());
            if (pis[9].toDouble() > 0) poe("ALIQUOTA_PERCENTUAL_PIS", pis[9]);
            if (pis[10].toDouble() > 0) poe("ALIQUOTA_PERCENTUAL_COFINS", pis[10]);
            credito(cbPis, "CREDITA_PIS", pis[17]);
            credito(cbCofins, "CREDITA_COFINS", pis[18]);
        }
        if (faltaIcms || faltaIpi || faltaPis) {
            // Freed exactly once, whatever the dialog does on closing.
            auto dialogo = std::make_unique<TF_MsgRegraNaoLocalizada>(&it, &nota(), this);
            dialogo->ChamaTela(faltaIcms, faltaIpi, faltaPis);
            dialogo.reset();
            LimpaCamposTributacao();
            if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
            return;
        }
    }
    Valor_Unitario(this);
    AjustaForm();
    ValorUnitarioAntigo = it.fieldByName("VALOR_UNITARIO").asDecimal();
    CalculaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit(QObject*) {
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty() || !emEdicao()) return;
    db::Query& it = *MainTable;
    db::Query m(it.databaseName());
    m.open(QStringLiteral("SELECT /*PRG #1757*/ M.CODIGO_MATERIAL, NVL(M.NOME, M.DESCRICAO) NOME, M.CODIGO_UNIDADE_MEDIDA, "
                          "M.CODIGO_ALMOXARIFADO, U.DESCRICAO DESC_UNIDADE FROM ZELTA_MAT.MATERIAL_FORNECEDOR MF "
                          "JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL "
                          "LEFT JOIN ZELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA "
                          "WHERE MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO"),
           {{QStringLiteral("CODIGO_FORNECEDOR"), valorNota("CODIGO_FORNECEDOR")}, {QStringLiteral("CODIGO"), codigo}});
    if (m.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Código Material Fornecedor não Cadastrado !"), ui::mtError, ui::mbOK);
        if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        return;
    }
    const auto poe = [&](const char* campo, const QVariant& v) {
        if (db::Field* f = it.findField(QString::fromLatin1(campo))) f->setValue(v);
    };
    if (!it.fieldByName("CODIGO_MATERIAL").readOnly()) {
        poe("NOME_MATERIAL", m.fieldByName("NOME").value());
        poe("CODIGO_MATERIAL", m.fieldByName("CODIGO_MATERIAL").value());
    }
    poe("CODIGO_MATERIAL_FORNECEDOR", codigo);
    poe("UNIDADE_ENTRADA", m.fieldByName("CODIGO_UNIDADE_MEDIDA").value());
    poe("DESC_UNIDADE_ENTRADA", m.fieldByName("DESC_UNIDADE").value());
    if (it.fieldByName("CODIGO_UNIDADE_MEDIDA").isNull())
        poe("CODIGO_UNIDADE_MEDIDA", m.fieldByName("CODIGO_UNIDADE_MEDIDA").value());
    if (it.state() == db::State::Insert && !m.fieldByName("CODIGO_ALMOXARIFADO").isNull())
        poe("CODIGO_ALMOXARIFADO", m.fieldByName("CODIGO_ALMOXARIFADO").value());
    if (DBEdit13->isEnabled() && DBEdit13->isVisible()) DBEdit13->setFocus();
}

QVariant TF_Nota_Entrada_Detalhe_Item_Novo::AlmoxarifadoPadrao(const QVariant& material) const {
    const QString banco = detalhe_->itensEntrada().databaseName();
    const QVariant empresa = valorNota("CODIGO_EMPRESA");
    db::Query proprio(banco);
    proprio.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(A.CODIGO_ALMOXARIFADO, -1) CODIGO_ALMOXARIFADO "
                                "FROM ZELTA_MAT.MATERIAL M JOIN ZELTA_MAT.V_ALMOXARIFADO A "
                                "ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                                "WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
                 {{QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("CODIGO_MATERIAL"), material}});
    if (!proprio.isEmpty()) {
        const QVariant v = proprio.fieldByName("CODIGO_ALMOXARIFADO").value();
        if (v.toInt() != -1) return v;
    }
    // A warehouse without a company serves every company.
    return db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM ZELTA_MAT.ESTOQUE E "
                       "JOIN ZELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO "
                       "WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND E.ATIVO = '1' "
                       "AND NVL(A.CODIGO_EMPRESA, :CODIGO_EMPRESA) = :CODIGO_EMPRESA), M.CODIGO_ALMOXARIFADO) "
                       "FROM ZELTA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
        {{QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("CODIGO_MATERIAL"), material}}, QVariant(), banco);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(QObject*) {
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
    const qlonglong fornecedor = LeConfiguracao(QStringLiteral("utiliza_material_fornecedor")).toInt() == 1
                                     ? valorNota("CODIGO_FORNECEDOR").toLongLong()
                                     : 0;
    const int boletim =
        db::Query::scalar(
            QStringLiteral("SELECT NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                           "WHERE CODIGO_CATEGORIA = :C"),
            {{QStringLiteral("C"), valorNota("SEQUENCIAL_CATEGORIA_ENTRADA")}}, 0,
            detalhe_->itensEntrada().databaseName())
            .toInt();
    const QString sql = item::SqlPesquisaMaterial(fornecedor, boletim == 1);
    TF_PesquisaGlobal2& pesquisa = *F_PesquisaGlobal2;
    pesquisa.DBGrid1->onDrawCell = [this](ui::GridCell& cell) { CorGridPesquisa(cell); };
    const auto solta = qScopeGuard([&pesquisa] { pesquisa.DBGrid1->onDrawCell = nullptr; });
    const QVariant escolhido = pesquisa.Open(sql, 2, 1, 1, pgWordSearch);
    if (escolhido.isNull() || !emEdicao()) return;
    db::Field& codigo = MainTable->fieldByName("CODIGO_MATERIAL");
    if (codigo.readOnly()) return;
    codigo.setValue(escolhido);
    DBEdit1Exit(b_fornecedor);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CorGridPesquisa(ui::GridCell& cell) {
    if (cell.selected && cell.gridFocused) {
        cell.textColor = Qt::white;
        return;
    }
    const db::Field* situacao = F_PesquisaGlobal2->Query.findField(QStringLiteral("Situação"));
    if (situacao && situacao->asString() == QLatin1String("Bloqueado")) cell.textColor = Qt::red;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick(QObject*) {
    if (DBEdit11->isEnabled() && DBEdit11->isVisible()) DBEdit11->setFocus();
    if (!emEdicao()) return;
    // Only numbers go into the text: the note's company and the item's material.
    const QString sql = QStringLiteral("SELECT /*PRG #1757*/ A.NOME \"Nome\", A.CODIGO_ALMOXARIFADO \"Código\" "
                                       "FROM ZELTA_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_EMPRESA = %1 "
                                       "AND EXISTS (SELECT 1 FROM ZELTA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
                                       "AND E.CODIGO_MATERIAL = %2 AND E.ATIVO = '1')")
                            .arg(valorNota("CODIGO_EMPRESA").toLongLong())
                            .arg(valorItem("CODIGO_MATERIAL").toLongLong());
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgSingle);
    if (escolhido.isNull()) return;
    MainTable->fieldByName("CODIGO_ALMOXARIFADO").setValue(escolhido);
    DBEdit11Exit(b_almoxarifado);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(QObject*) {
    if (!emEdicao() || !DBEdit11->isEnabled() || DBEdit11->isReadOnly()) return;
    db::Query& it = *MainTable;
    const QVariant empresa = it.state() == db::State::Insert ? valorNota("CODIGO_EMPRESA") : valorItem("CODIGO_EMPRESA");
    const QVariant almoxarifado = it.fieldByName("CODIGO_ALMOXARIFADO").value();
    QString nome;
    if (almoxarifado.toDouble() > 0) {
        nome = item::ValidaAlmoxarifado(it.fieldByName("CODIGO_MATERIAL").value(), empresa, almoxarifado,
                                        it.databaseName());
        if (nome.isEmpty()) {
            if (DBEdit11->isVisible()) DBEdit11->setFocus();
            zelta::abort();
        }
    }
    if (db::Field* f = it.findField(QStringLiteral("NOME_ALMOXARIFADO"))) f->setAsString(nome);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PoeAlmoxarifado(const QVariant& codigo) {
    MainTable->fieldByName("CODIGO_ALMOXARIFADO").setValue(codigo);
    if (db::Field* nome = MainTable->findField(QStringLiteral("NOME_ALMOXARIFADO")))
        nome->setValue(db::Query::scalar(QStringLiteral("SELECT NOME FROM ZELTA_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = :A"),
                                         {{QStringLiteral("A"), codigo}}, QVariant(), MainTable->databaseName()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FocaICMSST(QWidget* campo) {
    GroupBox1->setVisible(true);
    tsICMSST->setTabVisible(true);
    pcTributacao->setActivePage(tsICMSST);
    if (campo && campo->isEnabled() && isVisible()) campo->setFocus();
}

// --- Automatic entry taxes ----------------------------------------------------

QList<QWidget*> TF_Nota_Entrada_Detalhe_Item_Novo::camposTributacao() const {
    return {edtCFOP,          edtSituacaoICMS,        edtAliquotaICMS,         edtReducaoICMS,         edtDiferencialAliquota,
            edtAliquotaICMSInterno, edtReducaoICMSST, edtAliquotaICMSST, edtAliquotaEstadoOrigem, cbFormatoICMSSTRetido,
            edtSituacaoIPI,   edtAliquotaIPI,         edtSituacaoPIS};
}

QList<QAbstractButton*> TF_Nota_Entrada_Detalhe_Item_Novo::botoesTributacao() const {
    return {b_cfop, b_STributaria, SpeedButton11, b_sit_pis_cofins};
}

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaImpostoEntradaAutomatico() {
    QDate inicio;
    vImpostoEntradaAutomatico =
        item::VerificaImpostoEntradaAutomatico(valorNota("SEQUENCIAL_CATEGORIA_ENTRADA"), valorNota("DATA_ENTRADA"), &inicio);
    vDataImpostoEntradaAutomatico = inicio;
    btnVisualizaRegrasImpostos->setVisible(vImpostoEntradaAutomatico);
    if (vImpostoEntradaAutomatico) BloqueiaCamposTributacao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaCamposTributacao() {
    for (QWidget* w : camposTributacao()) w->setEnabled(false);
    for (QAbstractButton* b : botoesTributacao()) b->setEnabled(false);
    for (QWidget* c : {cbIcms, cbIpi, cbPis, cbCofins, CBICMSST, cbxDifAliquota}) c->setEnabled(false);
    PintaCamposTributacao(ui::colors::clBtnFace);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::LimpaCamposTributacao() {
    if (emEdicao()) item::LimpaCamposTributacao(*MainTable);
    for (QWidget* w : camposTributacao()) w->setEnabled(false);
    for (QAbstractButton* b : botoesTributacao()) b->setEnabled(false);
    PintaCamposTributacao(ui::colors::clBtnFace);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PintaCamposTributacao(const QColor& cor) {
    for (QWidget* w : camposTributacao()) pinta(w, cor);
}

// --- Frame ---------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm() {
    bool inferior = false;
    for (ui::TabSheet* p : {TabSheet2, TabLoteValidade, TabSheet1, TS_Importacao}) inferior = inferior || p->tabVisible();
    PageControl1->setVisible(inferior);
    resize(width(), inferior ? 742 : 515);
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->geometry();
    int x = qMax(0, this->x()), y = qMax(0, this->y());
    if (x + width() > area.width()) x = area.width() - width();
    if (y + height() > area.height() - 30) y = area.height() - height() - 30;
    move(qMax(0, x), qMax(0, y));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow(QObject* sender) {
    db::Query& it = detalhe_->itensEntrada();
    // The asset settings are the category's, read again below; none of the last item's lingers meanwhile.
    controle_patrimonial = 0;
    vOperacaoControlePatrimonial.clear();
    ValorUnitarioAntigo = it.fieldByName("VALOR_UNITARIO").asDecimal();
    executaVerificaSituacao = false;
    vCalculaQtdeEstoque = true;
    apagaObjetosCusto_ = false;
    // What the quantity and the internal rate exits compare with, until their edits are entered.
    quantidade_Old = qtd_compra_old = decimalItem("QUANTIDADE_CONVERSAO");
    qtd_estoque_old = decimalItem("QUANTIDADE_UND");
    aliq_icms_interno_old = decimalItem("ALIQUOTA_ICMS_INTERNO");
    AbreUnidades();
    for (QWidget* w : {static_cast<QWidget*>(lblNotaRemessa), static_cast<QWidget*>(edtNotaRemessa),
                       static_cast<QWidget*>(b_nota_remessa)})
        w->setVisible(detalhe_->realizaApontamentoRetornoRemessa() == 1);
    const QString situacao = valorNota("SITUACAO").toString();
    const bool importada = valorNota("IMPORTADA").toInt() == 1;
    const bool novoItem = it.state() == db::State::Insert;

    // Editing by import and situation: an imported open note keeps only the
    // unit, boxes and IPI value editable.
    if (!travada(situacao)) {
        const bool livre = !importada;
        for (QFrame* painel : {pnCodigo, pnValores})
            for (QWidget* w : painel->findChildren<QWidget*>()) {
                if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!livre);
                else if (qobject_cast<QAbstractButton*>(w)) w->setEnabled(livre);
            }
        if (importada) {
            edtValorIPI->setReadOnly(false);
            edtQuantidadeCaixa->setReadOnly(false);
        }
        for (ui::DBEdit* e : {edtQuantidadeEstoque, edtValorTotal, edtCustoMedio}) e->setReadOnly(true);
    }

    // Country layout: the IVA page alone for country 5860.
    const bool iva = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
    for (QWidget* c : {cbIcms, cbIpi, cbPis, cbCofins, CBICMSST, cbxDifAliquota}) c->setVisible(!iva);
    for (ui::TabSheet* p : {tsICMS, tsICMSST, tsIPI, tsPISCOFINS, tsISS}) p->setTabVisible(!iva);
    tsIVA->setTabVisible(iva);
    pcTributacao->setActivePage(iva ? tsIVA : tsICMS);

    executaVerificaSituacao = true;

    if (novoItem) cbAplicacaoDireta->setEnabled(true);
    ClickAdiciona = false;

    // Warehouse: chosen for a new item only.
    if (detalhe_->solicitaBoletimOcorrencia() == 0) {
        habilita(DBEdit11, novoItem);
        b_almoxarifado->setEnabled(novoItem);
    }
    // An earlier item's report lock does not carry over to this one.
    if (travadoPorBoletim_) {
        for (ui::DBEdit* e : {DBEdit13, edtValorUnitarioItem, edtValorMercadoria}) e->setEnabled(true);
        travadoPorBoletim_ = false;
    }
    // A category that moves no stock, on a note without orders or reports,
    // takes no quantities or prices.
    const bool semValores = detalhe_->semEstoqueNemOrdens();
    for (ui::DBEdit* e : {DBEdit13, edtValorUnitarioItem, edtPercentualDesconto, edtValorDesconto}) habilita(e, !semValores);
    if (semValores && emEdicao())
        for (const char* c : {"QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM",
                              "VALOR_DESCONTO_ITEM"})
            if (db::Field* f = it.findField(QString::fromLatin1(c))) f->setAsDecimal(0);

    // Material edit and first field.
    const bool codigoLivre = !it.fieldByName("CODIGO_MATERIAL").readOnly();
    habilita(DBEdit1, novoItem || codigoLivre);
    b_fornecedor->setEnabled(codigoLivre && !importada);
    FirstTabField = DBEdit1->isEnabled() ? static_cast<QWidget*>(DBEdit1)
                    : DBEdit11->isEnabled() ? static_cast<QWidget*>(DBEdit11)
                                            : static_cast<QWidget*>(DBEdit13);
    TF_DetailGrid2::FormShow(sender);

    if (emEdicao() && it.findField(QStringLiteral("UTILIZACAO")) && it.fieldByName("UTILIZACAO").asString().isEmpty())
        it.fieldByName("UTILIZACAO").setAsString(QStringLiteral("C"));

    // Lower pages.
    const QVariant categoria = valorNota("SEQUENCIAL_CATEGORIA_ENTRADA");
    const auto flag = [&](const char* coluna) {
        return db::Query::scalar(QStringLiteral("SELECT NVL(%1, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C")
                                     .arg(QString::fromLatin1(coluna)),
                                 {{QStringLiteral("C"), categoria}}, 0, it.databaseName())
            .toInt();
    };
    TabSheet2->setTabVisible(flag("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") != 0 || valorItem("APLICACAO_DIRETA").toInt() == 1);
    AbreObjetosCusto();
    if (TabSheet2->tabVisible()) TabSheet2Show(TabSheet2);
    MostraPrevidencia();
    TabLoteValidade->setTabVisible(valorItem("UTILIZA_LOTE_VALIDADE").toString() == QLatin1String("S") &&
                                   valorNota("TRANSFERENCIA").toInt() == 0 && situacao != QLatin1String("C") &&
                                   situacao != QLatin1String("R") && situacao != QLatin1String("O"));
    AbreLotes(false);
    ClickAdiciona = false;
    // Lots of a note received from another unit ("R") keep all but their validity.
    const bool recebida = valorNota("ORIGEM").toString() == QLatin1String("R");
    // A closed or analysed note keeps its lots as they are.
    const bool lotesFechados = situacao == QLatin1String("F") || situacao == QLatin1String("O");
    b_adiciona_lote->setEnabled(!recebida && !lotesFechados);
    b_modifica_lote->setEnabled(!lotesFechados);
    Upd_LoteValidade.modifySQL().setText(
        recebida ? QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_MAT.LOTE_VALIDADE SET DATA_VALIDADE = :DATA_VALIDADE "
                                  "WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE")
                 : QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = :QUANTIDADE, "
                                  "DATA_VALIDADE = :DATA_VALIDADE, NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA, DOCUMENTO = :DOCUMENTO, "
                                  "REFERENCIA = :REFERENCIA, REFERENCIA2 = :REFERENCIA2 WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE"));
    DBGridLote->setReadOnly(true);
    b_exclui_lote->setEnabled(!recebida && !lotesFechados);
    // Only a service is described in words.
    if (!novoItem) {
        const QString tipo = db::Query::scalar(QStringLiteral("SELECT TIPO_MATERIAL FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M"),
                                               {{QStringLiteral("M"), valorItem("CODIGO_MATERIAL")}}, QVariant(), it.databaseName())
                                 .toString();
        habilita(DBMemo1, tipo == QLatin1String("S"));
    } else {
        habilita(DBMemo1, true);
    }
    // Asset control by the category and its operation.
    ConfiguraPatrimonio();
    // The CIAP box's set-up run may have set or emptied the number of instalments: the stored one stands.
    if (emEdicao() && it.state() != db::State::Insert) {
        const QVariant parcelas = db::Query::scalar(
            QStringLiteral("select numero_parcela_ciap_bem from zelta_mat.item_entrada where sequencial_item_entrada = :item_entrada"),
            {{QStringLiteral("item_entrada"), valorItem("SEQUENCIAL_ITEM_ENTRADA")}}, QVariant(), it.databaseName());
        if (campoItem("NUMERO_PARCELA_CIAP_BEM")->value() != parcelas) campoItem("NUMERO_PARCELA_CIAP_BEM")->setValue(parcelas);
        AbreSeriePlaca();
    }
    validaBaseCiap = true;
    TS_Importacao->setTabVisible(flag("IMPORTACAO") == 1);
    if (TS_Importacao->tabVisible()) AbreAdicoes();
    const bool caixas = flag("UTILIZA_QUANTIDADE_CAIXA") == 1;
    lblQuantidadeCaixa->setVisible(caixas);
    edtQuantidadeCaixa->setVisible(caixas);

    // Taxes only for Brazilian notes (or the IVA layout).
    GroupBox1->setVisible(PaisBrasil(valorNota("CODIGO_PAIS")) || iva);

    // Closed or analysed notes are read-only.
    const bool somenteLeitura = situacao == QLatin1String("F") || situacao == QLatin1String("O");
    for (QFrame* painel : {pnCodigo, pnValores})
        if (somenteLeitura)
            for (QWidget* w : painel->findChildren<QWidget*>()) {
                if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
                else if (qobject_cast<QAbstractButton*>(w)) w->setEnabled(false);
            }
    for (QWidget* b : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Grava)}) b->setEnabled(!somenteLeitura && !NO_Update);
    Novo1->setEnabled(B_Novo->isEnabled());
    Grava1->setEnabled(B_Grava->isEnabled());
    HabilitaImportacao(!somenteLeitura && !NO_Update);

    AjustaForm();
    // Item discounts and a note discount exclude each other.
    const bool descontoNota = db::values::toDecimal(valorNota("DESCONTOS")) != 0;
    habilita(edtPercentualDesconto, edtPercentualDesconto->isEnabled() && !descontoNota);
    habilita(edtValorDesconto, edtValorDesconto->isEnabled() && !descontoNota);
    old_total_item = new_total_item = novoItem ? core::Decimal() : decimalItem("VALOR_MERCADORIA");

    // The stock quantity is typed where the category says so, and the boxes give way to it;
    // otherwise it follows the purchase quantity and is only shown.
    const bool qtdeDigitada = detalhe_->informaQtdeAuxMovEstoque() == 1;
    edtQuantidadeEstoque->setDataReadOnly(!qtdeDigitada);
    edtQuantidadeEstoque->setFocusPolicy(qtdeDigitada ? Qt::StrongFocus : Qt::NoFocus);
    edtQuantidadeEstoque->setFrame(qtdeDigitada);
    QFont fonteEstoque = edtQuantidadeEstoque->font();
    fonteEstoque.setBold(!qtdeDigitada);
    edtQuantidadeEstoque->setFont(fonteEstoque);
    vCalculaQtdeEstoque = !qtdeDigitada;
    if (qtdeDigitada) {
        lblQuantidadeCaixa->setVisible(false);
        edtQuantidadeCaixa->setVisible(false);
        if (emEdicao() && !it.fieldByName("QUANTIDADE_CAIXA").isNull())
            it.fieldByName("QUANTIDADE_CAIXA").clear();
    }
    CKLIBERABASEDIFClick();
    VerificaImpostoEntradaAutomatico();
    // The codes as the clerk finds them: what their exits compare with.
    Cfop_Old = CFOP_new = it.fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat();
    sit_trib_Old = sit_trib_New = it.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    sitTribIPIOld = sitTribIPINew = it.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new = it.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    aliq_New = it.fieldByName("ICMS").asDecimal();
    V_CteDifal = CalculaDifalCTe();
    DescreveTributacao();
    edtValorDiferencial->setEnabled(false);
    CalculaDiferencialAliquota();
    // What the depreciation base follows, as the clerk finds it.
    GuardaBasePatrimonio();
    // Last: a product found with direct application is told and stops here.
    VerificaAplicacaoDireta();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick(QObject* sender) {
    TiraFoco();
    Valor_Total(sender);
    Valor_Unitario(sender);
    // A retained item must say which tax and which service it retains for.
    if (emEdicao() && valorItem("PREV_POSSUI_CONTRIBUICAO").toInt() == 1 &&
        (valorItem("CODIGO_TIPO_IMPOSTO").toDouble() == 0 || valorItem("CODIGO_TIPO_SERVICO").toDouble() == 0)) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da "
                                               "Nota de Entrada!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClick(QObject* sender) {
    Novo = true;
    const auto fim = qScopeGuard([this] { Novo = false; });
    TF_DetailGrid2::B_NovoClick(sender);
    habilita(DBEdit11, true);
    b_almoxarifado->setEnabled(true);
    if (db::Field* f = campoItem("CODIGO_MATERIAL")) f->setReadOnly(false);
    b_fornecedor->setEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClick(QObject* sender) {
    if (B_Grava->isEnabled()) {
        TF_DetailGrid2::B_SairClick(sender);
        return;
    }
    // Nothing can be saved here: leave without asking.
    if (MainTable && MainTable->active()) {
        if (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert) MainTable->cancel();
        Cancela();
    }
    close();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(QObject* sender, ui::CloseAction& action) {
    fechando_ = true;
    const auto fim = qScopeGuard([this] { fechando_ = false; });
    if (!NO_Update && B_Grava->isEnabled() && !PodeFechar()) {
        action = ui::CloseAction::None;
        return;
    }
    TF_DetailGrid2::FormClose(sender, action);
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::PodeFechar() {
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return true;
    // The CIAP instalments must agree with the item, and the assets' locations with its quantity.
    if (!validaSomaParcelaCIAPBem() || !VerificaLocalizacaoBens()) return false;
    // An item kept by lot leaves only with its lots adding up to its stock quantity.
    const QString situacao = valorNota("SITUACAO").toString();
    // An unattended Multi CT-e import logs a lot difference when saving the item instead of stopping on it.
    if (detalhe_->registraInconsistenciasMultiCte()) return true;
    if (valorItem("UTILIZA_LOTE_VALIDADE").toString() == QLatin1String("S") && valorNota("TRANSFERENCIA").toInt() == 0 &&
        situacao != QLatin1String("C") && situacao != QLatin1String("R")) {
        // A lot still being typed is written first: the item is measured against what is stored.
        if (Q_LoteValidade.active() && (Q_LoteValidade.state() == db::State::Edit || Q_LoteValidade.state() == db::State::Insert)) {
            try {
                Q_LoteValidade.post();
            } catch (const Abort&) {
                return false;
            }
        }
        if (TotalLote() != decimalItem("QUANTIDADE_UND")) {
            ui::Dialogs::messageDlg(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mtError, ui::mbOK);
            if (MainTable->state() == db::State::Browse) MainTable->edit();
            return false;
        }
        if (item::ExcluiLotesZerados(valorItem("SEQUENCIAL_ITEM_ENTRADA"), MainTable->databaseName()) > 0) AbreLotes(false);
    }
    return true;
}

core::Decimal TF_Nota_Entrada_Detalhe_Item_Novo::TotalLote() const {
    return item::TotalLote(valorItem("SEQUENCIAL_ITEM_ENTRADA"), detalhe_->itensEntrada().databaseName());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLotes(bool propoe) {
    const QVariant sequencial = valorItem("SEQUENCIAL_ITEM_ENTRADA");
    Q_LoteValidade.close();
    Q_LoteValidade.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(sequencial);
    Q_LoteValidade.open();
    if (propoe && Q_LoteValidade.isEmpty() && !sequencial.isNull()) {
        // The server proposes the first lot of an item that has none.
        db::Query gera(Q_LoteValidade.databaseName());
        gera.sql().setText(QStringLiteral("BEGIN /*PRG #1757*/ zelta_mat.pkg_lote_validade.gera_lote_validade(:sequencial_item,"
                                          ":codigo_material); COMMIT; END;"));
        gera.paramByName(QStringLiteral("sequencial_item")).setValue(sequencial);
        gera.paramByName(QStringLiteral("codigo_material")).setValue(valorItem("CODIGO_MATERIAL"));
        gera.execSql();
        Q_LoteValidade.close();
        Q_LoteValidade.open();
    }
    if (db::Field* q = Q_LoteValidade.findField(QStringLiteral("QUANTIDADE")))
        ui::setValueKind(*q, ui::ValueKind::Quantity);
    // The total is in the material's stock unit.
    const QString unidadeEstoque = valorItem("UNIDADE_ESTOQUE").isNull() ? valorItem("UNIDADE_ENTRADA").toString()
                                                                          : valorItem("UNIDADE_ESTOQUE").toString();
    lblTotalLote->setText(QStringLiteral("Total do Lote: ") + ui::valueText(ui::ValueKind::Quantity, TotalLote()) +
                          QLatin1Char(' ') + unidadeEstoque);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(QObject*) {
    // A new item without asset data yet is written first: its registry, locations and instalments hang on its stored row.
    if (PageControl1->activePage() == TabSheet1 && MainTable && MainTable->state() == db::State::Insert) {
        bool vazio = true;
        for (const char* c : {"CODIGO_BEM_INICIAL", "DESCRICAO_BEM", "ID_CATEGORIA_BEM", "CODIGO_MARCA_BEM", "CODIGO_MODELO_BEM"})
            vazio = vazio && valorItem(c).toString().isEmpty();
        if (vazio) {
            Grava();
            MainTable->edit();
        }
        return;
    }
    if (PageControl1->activePage() != TabLoteValidade) return;
    const QString situacao = valorNota("SITUACAO").toString();
    if (valorItem("UTILIZA_LOTE_VALIDADE").toString() != QLatin1String("S") || valorNota("TRANSFERENCIA").toInt() != 0 ||
        situacao == QLatin1String("C") || situacao == QLatin1String("R"))
        return;
    // A new item is written first: its lots hang on its stored row.
    if (MainTable && MainTable->state() == db::State::Insert) {
        Grava();
        MainTable->edit();
    }
    AbreLotes(true);
    if (!Q_LoteValidade.isEmpty() && DBGridLote->isVisible()) DBGridLote->setFocus();
}

int TF_Nota_Entrada_Detalhe_Item_Novo::QuantidadeProdutosUnitarios() const {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ COUNT(PR.SEQUENCIAL_PRODUTO) FROM ZELTA_MAT.MATERIAL M, "
                              "ZELTA_VEN.PRODUTO PR, ZELTA_VEN.PRODUTO P WHERE PR.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
                              "AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL "
                              "AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA AND P.QUANTIDADE_CAIXA = 1"),
               {{QStringLiteral("CODIGO_MATERIAL"), valorItem("CODIGO_MATERIAL")}}, 0,
               detalhe_->itensEntrada().databaseName())
        .toInt();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_adiciona_loteClick(QObject*) {
    ClickAdiciona = true;
    if (!emEdicao()) return;
    // The lot hangs on the stored item.
    Grava();
    MainTable->edit();
    // Only the material's number goes into the text. Where the material is sold one to a box in its own
    // unit, that product is the item itself and the lots come in the other products.
    const qlonglong material = valorItem("CODIGO_MATERIAL").toLongLong();
    QString sql = QStringLiteral("SELECT /*PRG #1757*/ P.CODIGO_PRODUTO \"%1\", P.DESCRICAO \"Descrição\", "
                                 "U.DESCRICAO \"Unidade Medida\" FROM ZELTA_VEN.PRODUTO P "
                                 "LEFT JOIN ZELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA "
                                 "WHERE P.CODIGO_MATERIAL = %2")
                      .arg(QuantidadeProdutosUnitarios() <= 1 ? QStringLiteral("Código") : QStringLiteral("Codigo"))
                      .arg(material);
    if (QuantidadeProdutosUnitarios() > 1)
        sql += QStringLiteral(" AND P.CODIGO_UNIDADE_MEDIDA <> (SELECT M.CODIGO_UNIDADE_MEDIDA FROM ZELTA_MAT.MATERIAL M "
                              "WHERE M.CODIGO_MATERIAL = %1)")
                   .arg(material);
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    const QString banco = Q_LoteValidade.databaseName();
    const QVariant produto = db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM ZELTA_VEN.PRODUTO "
                                                              "WHERE CODIGO_PRODUTO = :P AND CODIGO_MATERIAL = :M"),
                                               {{QStringLiteral("P"), escolhido}, {QStringLiteral("M"), material}}, QVariant(), banco);
    const QVariant id = db::Query::scalar(QStringLiteral("SELECT ZELTA_MAT.SQ_LOTE_VALIDADE.NEXTVAL FROM DUAL"), {}, QVariant(), banco);
    {
        db::Transaction transacao(Q_LoteValidade.database());
        db::Query insere(banco);
        insere.sql().setText(QStringLiteral("INSERT /*PRG #1757*/ INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, "
                                            "SEQUENCIAL_PRODUTO, QUANTIDADE, ETIQUETA_IMPRESSA) VALUES (:ID, :ITEM, :PRODUTO, 0, 0)"));
        insere.paramByName(QStringLiteral("ID")).setValue(id);
        insere.paramByName(QStringLiteral("ITEM")).setValue(valorItem("SEQUENCIAL_ITEM_ENTRADA"));
        insere.paramByName(QStringLiteral("PRODUTO")).setValue(produto);
        insere.execSql();
        transacao.commit();
    }
    AbreLotes(false);
    Q_LoteValidade.locate(QStringLiteral("ID_LOTE_VALIDADE"), id);
    // The quantity is typed next.
    DBGridLote->setReadOnly(false);
    if (ui::GridColumn* c = DBGridLote->columnByField(QStringLiteral("QUANTIDADE"))) DBGridLote->setSelectedColumn(c);
    if (DBGridLote->isVisible()) DBGridLote->setFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_modifica_loteClick(QObject*) {
    ClickAdiciona = false;
    if (!Q_LoteValidade.active() || Q_LoteValidade.isEmpty()) return;
    const bool recebida = valorNota("ORIGEM").toString() == QLatin1String("R");
    // A lot received from another unit keeps everything but its validity.
    for (db::Field* f : Q_LoteValidade.fields()) f->setReadOnly(recebida && f->fieldName().toUpper() != QLatin1String("DATA_VALIDADE"));
    DBGridLote->setReadOnly(false);
    Q_LoteValidade.edit();
    if (DBGridLote->isVisible()) DBGridLote->setFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeBeforePost() {
    const auto recusa = [this](const char* texto, const char* coluna) {
        ui::Dialogs::messageDlg(QString::fromUtf8(texto), ui::mtError, ui::mbOK);
        if (ui::GridColumn* c = DBGridLote->columnByField(QString::fromLatin1(coluna))) DBGridLote->setSelectedColumn(c);
        zelta::abort();
    };
    const auto campo = [this](const char* nome) { return Q_LoteValidade.fieldByName(nome).value(); };
    if (!ClickAdiciona) {
        if (db::values::toDecimal(campo("QUANTIDADE")) == 0)
            recusa("Quantidade do Lote não pode ser zero! ", "QUANTIDADE");
        if (campo("DATA_VALIDADE").isNull()) recusa("Data de Validade não pode ser nula! ", "DATA_VALIDADE");
        if (campo("NUMERO_LOTE_FABRICA").toString().trimmed().isEmpty())
            recusa("Número do Lote não pode ser nulo! ", "NUMERO_LOTE_FABRICA");
        if (campo("DATA_VALIDADE").toDateTime() <= DataHoraServidor())
            recusa("Data de Validade tem que ser maior que a Data Atual !", "DATA_VALIDADE");
    }
    if (valorItem("SEQUENCIAL_ITEM_ENTRADA").isNull()) recusa("Sequencial Item Entrada não pode ser nulo !", "ID_LOTE_VALIDADE");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterPost() {
    {
        db::Transaction transacao(Q_LoteValidade.database());
        Q_LoteValidade.applyUpdates();
        transacao.commit();
    }
    Q_LoteValidade.commitUpdates();
    DBGridLote->setReadOnly(true);
    AbreLotes(false);
    // The lot stays written; the clerk is told it now exceeds the item.
    if (TotalLote() > decimalItem("QUANTIDADE_UND")) {
        ui::Dialogs::messageDlg(QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"), ui::mtError, ui::mbOK);
        zelta::abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_exclui_loteClick(QObject*) {
    if (!Q_LoteValidade.active() || Q_LoteValidade.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Through the lots' own update object, which compares the lot with the row as listed:
    // one another clerk changed or deleted meanwhile is told, and nothing is deleted.
    // Only while still the item's: a lot another clerk moved to another item stays there.
    Upd_LoteValidade.deleteSQL().setText(
        QStringLiteral("DELETE /*PRG #1757*/ FROM ZELTA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE "
                       "AND SEQUENCIAL_ITEM_ENTRADA = %1")
            .arg(QString::number(valorItem("SEQUENCIAL_ITEM_ENTRADA").toLongLong())));
    try {
        Q_LoteValidade.del();
        db::Transaction transacao(Q_LoteValidade.database());
        Q_LoteValidade.applyUpdates();
        transacao.commit();
        Q_LoteValidade.commitUpdates();
    } catch (...) {
        Q_LoteValidade.cancelUpdates();
        AbreLotes(false);
        throw;
    }
    AbreLotes(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Cancela() {
    if (fechando_ && MainTable && MainTable->active() && MainTable->state() != db::State::Insert) {
        const int objetoCusto =
            db::Query::scalar(QStringLiteral("SELECT NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                                             "WHERE CODIGO_CATEGORIA = :C"),
                              {{QStringLiteral("C"), valorNota("SEQUENCIAL_CATEGORIA_ENTRADA")}}, 0, MainTable->databaseName())
                .toInt();
        if ((objetoCusto == 1 || valorItem("APLICACAO_DIRETA").toInt() == 1) && !detalhe_->Verifica_RateioItem()) {
            if (MainTable->state() == db::State::Browse) MainTable->edit();
            zelta::abort();
        }
    }
    TF_DetailGrid2::Cancela();
}

// --- Rate difference (DIFAL) ------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::difalEditavel() const {
    const QString situacao = valorNota("SITUACAO").toString();
    for (const char* t : {"C", "F", "O", "R"})
        if (situacao.startsWith(QLatin1String(t))) return false;
    return emEdicao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::poeNumero(const char* campo, const core::Decimal& valor) {
    db::Field* f = MainTable->findField(QString::fromLatin1(campo));
    if (f && (f->isNull() ? core::Decimal() : f->asDecimal()) != valor) f->setAsDecimal(valor);
}

core::Decimal TF_Nota_Entrada_Detalhe_Item_Novo::decimalItem(const char* nome) const {
    return db::values::toDecimal(valorItem(nome));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDiferencialAliquota() {
    if (!difalEditavel()) return;
    poeNumero("DIFERENCIAL_ALIQUOTA", item::CalcularDiferencialAliquota(valorItem("ALIQUOTA_ESTADO_ORIGEM"),
                                                                       valorItem("ALIQUOTA_ICMS_INTERNO"), MainTable->databaseName()));
    MarcaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaDiferencialAliquota() {
    if (!difalEditavel()) return;
    const bool marca = item::MarcarAutoDifal(valorNota("CODIGO_EMPRESA"), MainTable->databaseName()) &&
                       decimalItem("DIFERENCIAL_ALIQUOTA") > 0;
    if (marca == (valorItem("CREDITA_DIFERENCIAL_ALIQUOTA").toInt() == 1)) return;
    cbxDifAliquota->setChecked(marca);
    cbxDifAliquotaClick();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbxDifAliquotaClick() {
    if (!emEdicao()) return;
    poeNumero("CREDITA_DIFERENCIAL_ALIQUOTA", cbxDifAliquota->isChecked() ? 1 : 0);
    Valor_Unitario(cbxDifAliquota);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaDifalItem() {
    if (!difalEditavel()) return;
    for (const char* c : {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
        if (valorItem(c).toString().trimmed().isEmpty()) return;
    CalculaDifalItem();
}

QString TF_Nota_Entrada_Detalhe_Item_Novo::FormaCalculoDifal() {
    db::Query& it = *MainTable;
    QString forma;
    if (detalhe_->solicitaBoletimOcorrencia() == 1) {
        forma = valorItem("FORMA_CALCULO_DIFAL").toString();
    } else {
        item::TChaveFormaDifal chave;
        chave.categoria = valorNota("SEQUENCIAL_CATEGORIA_ENTRADA");
        chave.ufOrigem = valorNota("UF_CLIENTE_FORNECEDOR").toString();
        chave.ufDestino = valorNota("UF_EMPRESA").toString();
        chave.natureza = valorNota("NATUREZA_ESTABELECIMENTO");
        chave.enquadramento = valorNota("ENQUADRAMENTO");
        chave.classificacaoFiscal = valorItem("ID_CLASSIFICACAO_FISCAL");
        chave.dataEntrada = valorNota("DATA_ENTRADA").toDateTime();
        chave.fornecedor = valorNota("CODIGO_FORNECEDOR");
        forma = item::RetornaFormaCalculoDifal(chave, it.databaseName());
        if (db::Field* f = it.findField(QStringLiteral("FORMA_CALCULO_DIFAL")); f && f->asString() != forma) f->setAsString(forma);
    }
    return forma;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaPartilhaDifal() {
    if (!emEdicao()) return;
    const QString forma = FormaCalculoDifal();
    // An empty share is the destination's whole; a fund not above 0 is none.
    if (decimalItem("DIFAL_PERCENTUAL_PARTILHA") == 0) poeNumero("DIFAL_PERCENTUAL_PARTILHA", 100);
    if (decimalItem("DIFAL_PERCENTUAL_POBREZA") <= 0) poeNumero("DIFAL_PERCENTUAL_POBREZA", 0);
    const core::Decimal destino = decimalItem("DIFAL_ALIQUOTA_ICMS_DESTINO");
    const core::Decimal interestadual = decimalItem("DIFAL_ALIQUOTA_INTERESTADUAL");
    const core::Decimal parte = decimalItem("DIFAL_PERCENTUAL_PARTILHA");
    if (destino > 0 && interestadual > 0 && parte > 0) {
        if (decimalItem("VALOR_MERCADORIA") <= 0) return;
        const core::Decimal base = decimalItem("BASE_CALCULO_ICMS");
        const core::Decimal diferencial = item::CalcularDiferencialAliquota(
            interestadual.toVariant(), destino.toVariant(), MainTable->databaseName());
        const item::TDifal difal =
            item::CalcularDifal(forma, base, diferencial, interestadual, destino, false, 0, MainTable->databaseName());
        const item::TPartilhaDifal r = item::CalculaPartilha(forma, base, destino, interestadual, parte,
                                                             decimalItem("DIFAL_ALIQUOTA_REDUCAO_DESTINO"),
                                                             decimalItem("DIFAL_PERCENTUAL_POBREZA"), difal);
        poeNumero("DIFAL_BASE_ICMS_DESTINO", r.baseDestino);
        poeNumero("DIFAL_VALOR_ICMS_DESTINO", r.valorDestino);
        poeNumero("DIFAL_VALOR_ICMS_INICIO", r.valorInicio);
        poeNumero("DIFAL_VALOR_COMBATE_POBREZA", r.valorPobreza);
        return;
    }
    for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA"})
        poeNumero(c, 0);
    if (destino <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("A Alíquota UF Término não foi informada.\nPor Favor Verifique!"), ui::mtWarning, ui::mbOK);
        if (edtDifalAliquotaDestino->isVisible() && edtDifalAliquotaDestino->isEnabled()) edtDifalAliquotaDestino->setFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifalItem() {
    if (!emEdicao()) return;
    db::Query& it = *MainTable;
    const QString forma = FormaCalculoDifal();
    const core::Decimal mercadoria = decimalItem("VALOR_MERCADORIA");
    if (mercadoria <= 0) return;
    // The ICMS base; an item whose base is still empty is worked out on its goods value.
    core::Decimal baseIcms = decimalItem("BASE_CALCULO_ICMS");
    if (baseIcms <= 0) baseIcms = decimalItem("BASE_ICMS");
    if (baseIcms <= 0) baseIcms = mercadoria;
    const item::TDifal difal =
        item::CalcularDifal(forma, baseIcms, decimalItem("DIFERENCIAL_ALIQUOTA"), decimalItem("ALIQUOTA_ESTADO_ORIGEM"),
                            decimalItem("ALIQUOTA_ICMS_INTERNO"), CKLIBERABASEDIF->isChecked(),
                            decimalItem("BASE_DIFERENCIAL_ALIQUOTA"), it.databaseName());
    poeNumero("VALOR_DIFERENCIAL_ALIQUOTA", difal.valor);
    poeNumero("BASE_DIFERENCIAL_ALIQUOTA", difal.base);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CKLIBERABASEDIFClick() {
    if (!emEdicao()) return;
    const bool liberada = CKLIBERABASEDIF->isChecked();
    if (!liberada && DBEditBASEDIFERENCIAL->isEnabled() && DBEditBASEDIFERENCIAL->isVisible()) CalculaDifalItem();
    // Typed only once released: light yellow, else button face with grey text.
    DBEditBASEDIFERENCIAL->setDataReadOnly(!liberada);
    pinta(DBEditBASEDIFERENCIAL, liberada ? QColor(255, 255, 174) : ui::colors::clBtnFace);
    QPalette p = DBEditBASEDIFERENCIAL->palette();
    p.setColor(QPalette::Text, liberada ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    DBEditBASEDIFERENCIAL->setPalette(p);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnCalculoDifalClick(QObject*) {
    CalculaPartilhaDifal();
    RecalculaPisCofinsLiminar();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtDifaValorCombatePobrezaExit(QObject*) { RecalculaPisCofinsLiminar(); }

void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaPisCofinsLiminar() {
    if (!emEdicao() || decimalItem("VALOR_ICMS_DESTACADO_NFE") <= 0 ||
        item::BuscaLiminarExcluirIcmsBasePis(valorNota("CODIGO_FORNECEDOR"), MainTable->databaseName()) != 1)
        return;
    RecalculaPisCofins(true, !liberado("LIBERADO_VALOR_PIS_NFE"), !liberado("LIBERADO_VALOR_COFINS_NFE"));
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::liberado(const char* coluna) const {
    // The item query reads the releases under their own names; a row made here may carry them with a "1".
    const QByteArray comUm = QByteArray(coluna) + '1';
    if (const db::Field* f = campoItem(comUm.constData())) return f->asInteger() == 1;
    return valorItem(coluna).toInt() == 1;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaPisCofins(bool atualiza_base_pis_cofins, bool atualiza_valor_pis,
                                                           bool atualiza_valor_cofins) {
    if (!executaVerificaSituacao || !emEdicao() || valorNota("SITUACAO").toString() == QLatin1String("F")) return;
    item::RecalculaPisCofinsItem(*MainTable,
                                 {valorNota("CODIGO_FORNECEDOR"), valorNota("CODIGO_EMPRESA"),
                                  valorNota("CREDITO_CIAP").toInt() != 0,
                                  valorNota("CATEGORIA_NOTA_COMPLEMENTO").toInt() != 0},
                                 atualiza_base_pis_cofins, atualiza_valor_pis, atualiza_valor_cofins);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaIcmsDestacado() {
    if (!emEdicao()) return;
    const QString banco = MainTable->databaseName();
    const int tipoIcms =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM "
                                         "ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :S"),
                          {{QStringLiteral("S"), valorItem("CODIGO_SITUACAO_TRIBUTARIA")}}, 0, banco)
            .toInt();
    if (tipoIcms == 1) poeNumero("VALOR_ICMS_DESTACADO_NFE", decimalItem("VALOR_ICMS_NFE"));
    RecalculaPisCofins(item::BuscaLiminarExcluirIcmsBasePis(valorNota("CODIGO_FORNECEDOR"), banco) == 1,
                       !liberado("LIBERADO_VALOR_PIS_NFE"), !liberado("LIBERADO_VALOR_COFINS_NFE"));
}

} // namespace zelta
