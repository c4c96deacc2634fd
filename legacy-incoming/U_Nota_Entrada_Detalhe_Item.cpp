// The item form of the earlier incoming invoice: the record editor the items
// tab opens on its current row, with the operations the tab calls.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "frame/Indisponivel.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelta {

QPointer<TF_Nota_Entrada_Detalhe_Item> F_Nota_Entrada_Detalhe_Item;

namespace {

// An edit of the item row for a layout of the form's own.
ui::DBEdit* editItem(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    return static_cast<ui::DBEdit*>(ui::makeField({.name = nome, .field = campo}, fonte, pai));
}

// A line of a grid the form lays out itself: its caption, then the rows'
// controls, one a column.
void linhaGrade(QGridLayout* grade, int linha, const char* rotulo, std::span<const ui::FieldRow> linhas,
                db::DataSource* fonte, QWidget* pai) {
    grade->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, 0);
    int coluna = 1;
    for (const ui::FieldRow& r : linhas) grade->addWidget(ui::makeField(r, fonte, pai), linha, coluna++);
}

// The tax pages show three rows of edits before they scroll.
constexpr int kAlturaPaginaImposto = 110;

// A page whose content scrolls when the window is smaller than it, so that
// the window keeps the sizes it is given.
QWidget* rolavel(QWidget* pagina, int alturaMinima = 0) {
    auto* area = new QScrollArea(pagina);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Its content's height asks for no room: the window's layout decides.
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    area->setMinimumHeight(alturaMinima);
    auto* dentro = new QWidget(area);
    area->setWidget(dentro);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area, 1);
    return dentro;
}

// The item form's grids: captions, edits at least 110 wide, beside them the
// switch or search of the line, the room below left empty.
struct TabelaItem {
    QGridLayout* grade;
    QList<QWidget*> made;
    QGridLayout* layout() const { return grade; }
};
TabelaItem tabelaItem(QWidget* pai, db::DataSource* fonte, std::span<const ui::FieldRow> linhas) {
    ui::FieldGrid g(pai, fonte);
    QList<QWidget*> feitos = g.minimumEditWidth(110).add(linhas);
    g.stretchBelow();
    return {g.layout(), feitos};
}

} // namespace

// A box of the item row storing 1 or 0.
ui::DBCheckBox* TF_Nota_Entrada_Detalhe_Item::caixaItem(QWidget* pai, const char* nome, const char* titulo,
                                                        const char* campo) {
    return static_cast<ui::DBCheckBox*>(ui::makeField(
        {.name = nome, .field = campo, .caption = titulo, .kind = ui::ControlKind::Check}, &DS_Item, pai));
}

namespace {} // namespace

TF_Nota_Entrada_Detalhe_Item::TF_Nota_Entrada_Detalhe_Item(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid2(nullptr),
      DS_Item(QStringLiteral("DS_Item"), &detalhe->Q_Item_Entrada),
      Q_SeriePlaca(DataBaseName(), QStringLiteral("Q_SeriePlaca")),
      Q_Categoria(DataBaseName(), QStringLiteral("Q_Categoria")),
      Q_LoteValidade(DataBaseName(), QStringLiteral("Q_LoteValidade")),
      Q_TotalLote(DataBaseName(), QStringLiteral("Q_TotalLote")),
      DS_LoteValidade(QStringLiteral("DS_LoteValidade"), &Q_LoteValidade),
      Q_Objeto_Custo_Empenho(DataBaseName(), QStringLiteral("Q_Objeto_Custo_Empenho")),
      DS_Objeto_Custo_Empenho(QStringLiteral("DS_Objeto_Custo_Empenho"), &Q_Objeto_Custo_Empenho),
      Q_Localizacao_Bem(DataBaseName(), QStringLiteral("Q_Localizacao_Bem")),
      DS_Localizacao_Bem(QStringLiteral("DS_Localizacao_Bem"), &Q_Localizacao_Bem),
      Q_Bens(DataBaseName(), QStringLiteral("Q_Bens")),
      Q_Unidade(DataBaseName(), QStringLiteral("Q_Unidade")),
      DS_Unidade(QStringLiteral("DS_Unidade"), &Q_Unidade),
      Q_Adicao(DataBaseName(), QStringLiteral("Q_Adicao")),
      Upd_Adicao(QStringLiteral("Upd_Adicao")),
      DS_Adicao(QStringLiteral("DS_Adicao"), &Q_Adicao),
      Upd_Objeto_Custo_Empenho(QStringLiteral("Upd_Objeto_Custo_Empenho")),
      DS_SeriePlaca(QStringLiteral("DS_SeriePlaca"), &Q_SeriePlaca),
      detalhe_(detalhe) {
    Q_Localizacao_Bem.sql().setText(
        QStringLiteral("SELECT /*PRG #1757*/ L.ID_LOCALIZACAO_BEM, L.SEQUENCIAL_ITEM_ENTRADA, L.CODIGO_OBJETO_CUSTO, "
                       "O.DESCRICAO, L.QUANTIDADE "
                       "FROM ZELTA_FIS.LOCALIZACAO_BEM L LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = "
                       "L.CODIGO_OBJETO_CUSTO "
                       "WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY L.ID_LOCALIZACAO_BEM"));
    Upd_Localizacao_Bem.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO ZELTA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, "
        "CODIGO_OBJETO_CUSTO, QUANTIDADE) VALUES (:ID_LOCALIZACAO_BEM, :SEQUENCIAL_ITEM_ENTRADA, "
        ":CODIGO_OBJETO_CUSTO, :QUANTIDADE)"));
    Upd_Localizacao_Bem.modifySQL().setText(
        QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_FIS.LOCALIZACAO_BEM SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, "
                       "QUANTIDADE = :QUANTIDADE WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM"));
    Upd_Localizacao_Bem.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1757*/ FROM ZELTA_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM"));
    Q_Localizacao_Bem.setCachedUpdates(true);
    Q_Localizacao_Bem.setUpdateObject(&Upd_Localizacao_Bem);
    Q_Localizacao_Bem.setKeyFields(QStringLiteral("ID_LOCALIZACAO_BEM"));
    Q_Localizacao_Bem.onNewRecord = [this](db::DataSet& ds) {
        ds.fieldByName("ID_LOCALIZACAO_BEM")
            .setAsFloat(ProximoValorSequence(QStringLiteral("zelta_fis.sq_localizacao_bem")));
        ds.fieldByName("SEQUENCIAL_ITEM_ENTRADA")
            .setValue(detalhe_->Q_Item_Entrada.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value());
    };
    // Each change reaches the table at once: the close reads the rows back from it.
    const auto gravaLocalizacao = [this](db::DataSet&) {
        Q_Localizacao_Bem.applyUpdates();
        Q_Localizacao_Bem.commitUpdates();
    };
    Q_Localizacao_Bem.afterPost = gravaLocalizacao;
    // A typed cost object shows its name; an unknown or inactive one shows none.
    Q_Localizacao_Bem.afterOpen = [this](db::DataSet& ds) {
        ds.fieldByName("CODIGO_OBJETO_CUSTO").onChange = [this](db::Field& f) {
            Q_Localizacao_Bem.fieldByName("DESCRICAO")
                .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO "
                                                           "WHERE CODIGO_OBJETO_CUSTO = :CODIGO AND ATIVO = 1"),
                                            {{QStringLiteral("CODIGO"), f.value()}}, QVariant()));
        };
    };
    Q_Localizacao_Bem.afterDelete = gravaLocalizacao;
    Q_Bens.sql().setText(
        QStringLiteral("SELECT /*PRG #1757*/ ID_BEM FROM ZELTA_FIS.BEM "
                       "WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY ID_BEM"));
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item"));
    setCaption(QStringLiteral("Detalhes Item Entrada"));
    MainTable = &detalhe->Q_Item_Entrada;
    // One row per asset unit, with the asset's code once the assets exist.
    Q_SeriePlaca.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ ROWNUM SEQ, X.* FROM (SELECT B.ID_ITEM_ENTRADA_BEM, B.SEQUENCIAL_ITEM_ENTRADA, B.ID_BEM, "
        "B.NUMERO_SERIE, B.NUMERO_PLACA_REGISTRO, BEM.CODIGO_BEM FROM ZELTA_MAT.ITEM_ENTRADA_BEM B "
        "LEFT JOIN ZELTA_FIS.BEM BEM ON BEM.ID_BEM = B.ID_BEM "
        "WHERE B.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY B.ID_ITEM_ENTRADA_BEM) X"));
    Q_SeriePlaca.setCachedUpdates(true);
    Q_SeriePlaca.setUpdateObject(&UPD_SeriePlaca);
    UPD_SeriePlaca.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1757*/ ZELTA_MAT.ITEM_ENTRADA_BEM SET ID_ITEM_ENTRADA_BEM = :ID_ITEM_ENTRADA_BEM, "
        "SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, ID_BEM = :ID_BEM, NUMERO_SERIE = :NUMERO_SERIE, "
        "NUMERO_PLACA_REGISTRO = :NUMERO_PLACA_REGISTRO WHERE ID_ITEM_ENTRADA_BEM = :OLD_ID_ITEM_ENTRADA_BEM"));
    Q_Categoria.sql().setText(QStringLiteral(
        "SELECT /*PRG# 1757*/ NVL(CONTROLE_PATRIMONIAL, 0) CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL, "
        "NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0) SOLICITAR_BOLETIM_OCORRENCIA, NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO, "
        "NVL(IMPORTACAO, 0) IMPORTACAO, NVL(NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS, "
        "NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) OBJETO_CUSTO_ITEM_NOTA_ENTRADA, NVL(UTILIZA_QUANTIDADE_CAIXA, 0) UTILIZA_QUANTIDADE_CAIXA "
        "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :SEQUENCIAL_CATEGORIA_ENTRADA"));
    PreparaDistribuicao();
    // Each addition with its manufacturer (an active supplier's entity) and discount.
    Q_Adicao.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ A.ID_ITEM_ENTRADA_ADICAO, A.SEQUENCIAL_ITEM_ENTRADA, A.NUMERO_ADICAO, A.CODIGO_FABRICANTE, "
        "A.DESCONTO, F.RAZAO_SOCIAL RAZAO_SOCIAL_FABRICANTE, F.CODIGO_FORNECEDOR FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO A "
        "LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = A.CODIGO_FABRICANTE "
        "WHERE A.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY A.NUMERO_ADICAO"));
    Upd_Adicao.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO ZELTA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, "
        "NUMERO_ADICAO, CODIGO_FABRICANTE, DESCONTO) VALUES (:ID_ITEM_ENTRADA_ADICAO, :SEQUENCIAL_ITEM_ENTRADA, "
        ":NUMERO_ADICAO, :CODIGO_FABRICANTE, :DESCONTO)"));
    // An addition another clerk changed since it was read is not overwritten.
    Upd_Adicao.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1757*/ ZELTA_MAT.ITEM_ENTRADA_ADICAO SET SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, "
        "NUMERO_ADICAO = :NUMERO_ADICAO, CODIGO_FABRICANTE = :CODIGO_FABRICANTE, DESCONTO = :DESCONTO "
        "WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO AND NVL(NUMERO_ADICAO, -1) = NVL(:OLD_NUMERO_ADICAO, -1) "
        "AND NVL(CODIGO_FABRICANTE, -1) = NVL(:OLD_CODIGO_FABRICANTE, -1) AND NVL(DESCONTO, -1) = NVL(:OLD_DESCONTO, -1)"));
    Upd_Adicao.deleteSQL().setText(
        QStringLiteral("DELETE /*PRG #1757*/ FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO "
                       "WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO"));
    Q_Adicao.setCachedUpdates(true);
    Q_Adicao.setUpdateObject(&Upd_Adicao);
    Q_Adicao.setKeyFields(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"));
    Q_Adicao.onNewRecord = [this](db::DataSet& ds) {
        ds.fieldByName("ID_ITEM_ENTRADA_ADICAO")
            .setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA_ADICAO")));
        ds.fieldByName("SEQUENCIAL_ITEM_ENTRADA")
            .setValue(detalhe_->Q_Item_Entrada.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value());
    };
    MontaTela();
    LigaTributacao();
    LigaMaterial();
    LigaNatureza();
    LigaAliquotas();
    LigaSituacoes();
    LigaEdicoes();
    LigaPrevidencia();
    ui::bindClick(SpeedButton8, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton8Click);
    ui::bindExit(DBEdit29, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit29Exit);
    ui::bindExit(DBEdit23, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit23Exit);
    ui::bindClick(btnNotaRemessa, this, &TF_Nota_Entrada_Detalhe_Item::btnNotaRemessaClick);
    ui::bindClick(SpeedButton6, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton6Click);
    ui::bindKeyDown(DBEdit33, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && SpeedButton6->isEnabled()) SpeedButton6->click();
    });
    ui::bindExit(edtNotaRemessa, this, &TF_Nota_Entrada_Detalhe_Item::edtNotaRemessaExit);
    ui::bindKeyDown(edtNotaRemessa, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && btnNotaRemessa->isEnabled()) btnNotaRemessa->click();
    });
    DBEdit22 = pnlBemGeral->findChild<ui::DBEdit*>(QStringLiteral("DBEditCategoriaBem"));
    ui::bindExit(DBEdit22, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit22Exit);
    MontaPesquisasBem();
    ui::bindExit(DBEditTaxaDepreciacao, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit31Exit);
    ui::bindEnter(DBEdit34, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit34Enter);
    ui::bindExit(DBEdit34, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit34Exit);
    for (const auto& par :
         {std::pair<ui::DBEdit*, ui::SpeedButton*>{DBEdit29, SpeedButton8}, {DBEdit23, b_objeto_custo_bem}}) {
        ui::SpeedButton* botao = par.second;
        ui::bindKeyDown(par.first, this, [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled()) botao->click();
        });
    }
    // The value edits remember their value on entry, so an exit knows whether it changed.
    // The quantity, price and goods value are locked on entry under an occurrence bulletin.
    const auto lembra = [this](ui::DBEdit* e, core::Decimal& antigo, const char* campo) {
        ui::bindEnter(e, this, [this, e, &antigo, campo](QObject*) {
            const db::Field* f = detalhe_->Q_Item_Entrada.findField(QString::fromLatin1(campo));
            antigo = f && !f->isNull() ? f->asDecimal() : core::Decimal();
            if (e == DBEdit3 || e == DBEdit14) verificaBoletimNotaEntrada();
        });
    };
    ui::bindEnter(DBEdit13, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit13Enter);
    ui::bindExit(DBEdit13, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit13Exit);
    ui::bindExit(DBLookupComboBox1, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit13Exit);
    lembra(DBEdit3, valor_unitario_old, "VALOR_UNITARIO_ITEM");
    lembra(DBEdit12, desconto_Old, "PERCENTUAL_DESCONTO_ITEM");
    lembra(DBEdit14, valor_total_Old, "VALOR_MERCADORIA");
    lembra(DBEdit15, valor_ipi_Old, "VALOR_IPI");
    lembra(DBEdit17, valorDescontoOld, "VALOR_DESCONTO_ITEM");
    ui::bindExit(DBEdit3, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit3Exit);
    ui::bindExit(DBEdit12, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit12Exit);
    ui::bindExit(DBEdit14, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit14Exit);
    ui::bindExit(DBEdit15, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit15Exit);
    ui::bindExit(DBEdit17, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit17Exit);
    ui::bindExit(DBEdit9, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit9Exit);
    LigaLotes();
    LigaImportacao();
    LigaCiap();
    LigaSeriesLocalizacao();
    PageControl1->onChange = [this](QObject* sender) { PageControl1Change(sender); };
    FirstTabField = DBEdit1;
    resize(760, 510);
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Item::MontaTela() {
    using enum ui::ControlKind;
    const auto tabela = [this](QWidget* pai, std::span<const ui::FieldRow> linhas) {
        return tabelaItem(pai, &DS_Item, linhas);
    };
    auto* raiz = new QVBoxLayout();
    ClientLayout()->addLayout(raiz, 1);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The top area keeps only the room it needs; the lower tabs take the rest.
    Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* cima = new QVBoxLayout(Panel1);
    raiz->addWidget(Panel1);
    // The code panels in one row: the product, the remittance note (only
    // for categories that record returned remittances), the supplier's code
    // and the direct application; posicionaPaineisCodigo puts them in order.
    pnlPaineisCodigo = new QFrame(Panel1);
    pnlPaineisCodigo->setObjectName(QStringLiteral("pnlPaineisCodigo"));
    auto* paineis = new QHBoxLayout(pnlPaineisCodigo);
    paineis->setContentsMargins(0, 0, 0, 0);
    cima->addWidget(pnlPaineisCodigo);
    auto* topo = new QHBoxLayout();
    cima->addLayout(topo);
    // Each panel as wide as its controls, so the row keeps its free room at the end.
    const auto painel = [this](const char* nome, std::span<const ui::FieldRow> linhas) {
        auto* p = new QFrame(pnlPaineisCodigo);
        p->setObjectName(QString::fromLatin1(nome));
        ui::fillStrip(p, linhas, &DS_Item, {.trailingRoom = false});
        return p;
    };
    const ui::FieldRow codigoProduto[] = {
        {.name = "", .caption = "Código Produto", .kind = Label},
        {.name = "DBEdit1",
         .field = "CODIGO_MATERIAL",
         .width = 110,
         .widthRule = ui::WidthRule::Minimum,
         .into = DBEdit1},
        {.name = "b_fornecedor", .kind = Button, .into = b_fornecedor},
    };
    const ui::FieldRow fabricante[] = {
        {.name = "", .caption = "Código Fabricante", .kind = Label},
        {.name = "Edit1",
         .kind = LineEdit,
         .width = 110,
         .widthRule = ui::WidthRule::Minimum,
         .readOnly = ui::ReadOnlyRule::Always,
         .into = Edit1},
    };
    // The remittance note the item returns.
    const ui::FieldRow notaRemessa[] = {
        {.name = "", .caption = "Nota Remessa", .kind = Label},
        {.name = "edtNotaRemessa", .field = "NOTA_REMESSA", .into = edtNotaRemessa},
        {.name = "btnNotaRemessa", .kind = Button, .into = btnNotaRemessa},
    };
    const ui::FieldRow aplicacaoDireta[] = {
        {.name = "cbTipoAplicacao",
         .field = "APLICACAO_DIRETA",
         .caption = "Aplicação Direta",
         .kind = Check,
         .into = cbTipoAplicacao},
    };
    pnlCodigoProduto = painel("pnlCodigoProduto", codigoProduto);
    pnlFabricante = painel("pnlFabricante", fabricante);
    pnlNotaSaida = painel("pnlNotaSaida", notaRemessa);
    pnlNotaSaida->hide();
    pnlAplicacaoDireta = painel("pnlAplicacaoDireta", aplicacaoDireta);
    for (QFrame* p : {pnlCodigoProduto, pnlFabricante, pnlAplicacaoDireta}) paineis->addWidget(p);
    paineis->addStretch(1);

    pnlCodigo = new QFrame(Panel1);
    pnlCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    // Each code with its search, and the description beside it.
    const ui::FieldRow codigos[] = {
        {.name = "DBEdit11", .field = "CODIGO_ALMOXARIFADO", .label = "Almoxarifado", .into = DBEdit11},
        {.name = "b_almoxarifado", .kind = Button, .into = b_almoxarifado, .beside = true},
        {.name = "DBEdit18", .field = "CODIGO_NATUREZA_OPERACAO", .label = "CFOP", .into = DBEdit18},
        {.name = "b_cfop", .kind = Button, .into = b_cfop, .beside = true},
        {.name = "LabelNatureza", .kind = Label, .into = LabelNatureza, .beside = true},
        {.name = "DBEdit20", .field = "CODIGO_SITUACAO_TRIBUTARIA", .label = "Sit. Tributária ICMS", .into = DBEdit20},
        {.name = "b_STributaria", .kind = Button, .into = b_STributaria, .beside = true},
        {.name = "TxtSituacaoTributaria",
         .field = "DESCRICAO_SITUACAO_TRIBUTARIA",
         .kind = Text,
         .into = TxtSituacaoTributaria,
         .beside = true},
        {.name = "DBEdit38", .field = "SITUACAO_TRIBUTARIA_IPI", .label = "Sit. Trib. IPI", .into = DBEdit38},
        {.name = "SpeedButton11", .kind = Button, .into = SpeedButton11, .beside = true},
    };
    tabela(pnlCodigo, codigos);
    // The details of a service.
    DBMemo1 = new ui::DBMemo(QStringLiteral("DBMemo1"), pnlCodigo);
    DBMemo1->setDataSource(&DS_Item);
    DBMemo1->setDataField(QStringLiteral("DETALHES"));
    DBMemo1->setMaximumHeight(48);
    auto* codigo = static_cast<QGridLayout*>(pnlCodigo->layout());
    const int linhaCodigo = codigo->rowCount();
    codigo->addWidget(new QLabel(QStringLiteral("Detalhes"), pnlCodigo), linhaCodigo, 0);
    codigo->addWidget(DBMemo1, linhaCodigo, 1, 1, 2);
    topo->addWidget(pnlCodigo, 1);

    pnlValores = new QFrame(Panel1);
    pnlValores->setObjectName(QStringLiteral("pnlValores"));
    // The purchase unit is one of the units the material converts into; the list shows their names.
    const ui::FieldRow valores[] = {
        {.name = "DBLookupComboBox1",
         .field = "CODIGO_UNIDADE_MEDIDA",
         .label = "Unidade",
         .kind = Lookup,
         .into = DBLookupComboBox1},
        {.name = "DBEdit19", .field = "QUANTIDADE_CAIXA", .label = "Quantidade Caixas / Peças", .into = DBEdit19},
        {.name = "DBEdit13", .field = "QUANTIDADE_CONVERSAO", .label = "Quantidade Compra", .into = DBEdit13},
        {.name = "DBTxtQdtEstoque", .field = "QUANTIDADE_UND", .label = "Quantidade Estoque", .into = DBTxtQdtEstoque},
        {.name = "DBEdit3", .field = "VALOR_UNITARIO_ITEM", .label = "Valor Unitário", .into = DBEdit3},
        {.name = "DBEdit12", .field = "PERCENTUAL_DESCONTO_ITEM", .label = "% Desconto", .into = DBEdit12},
        {.name = "DBEdit17", .field = "VALOR_DESCONTO_ITEM", .label = "Valor Desconto", .into = DBEdit17},
        {.name = "DBEdit14", .field = "VALOR_TOTAL", .label = "Valor Total", .into = DBEdit14},
        {.name = "DBEdit15", .field = "VALOR_IPI", .label = "Valor IPI", .into = DBEdit15},
        {.name = "DBEdit46", .field = "VALOR_FRETE", .label = "Valor Frete", .into = DBEdit46},
    };
    auto* g = tabela(pnlValores, valores).layout();
    DBLookupComboBox1->keyField = QStringLiteral("CODIGO_UNIDADE_MEDIDA");
    DBLookupComboBox1->listField = QStringLiteral("DESCRICAO");
    DBLookupComboBox1->setListSource(&DS_Unidade);
    LabelCaixas = qobject_cast<QLabel*>(g->itemAtPosition(1, 0)->widget());
    topo->addWidget(pnlValores, 1);

    auto* direita = new QVBoxLayout();
    topo->addLayout(direita, 1);
    GroupBox2 = new QGroupBox(QStringLiteral("Estoque"), Panel1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* estoque = new QGridLayout(GroupBox2);
    // The costs' values, a caption and its edit a line (the captions are the
    // members the rules hide with their edits), and the costs module's note.
    const ui::FieldRow custos[] = {
        {.name = "", .caption = "Custo Médio Unitário", .kind = Label, .into = LabelCustoMedio},
        {.name = "DBEdit10", .field = "VALOR_UNITARIO", .readOnly = ui::ReadOnlyRule::Always, .into = DBEdit10},
        {.name = "", .caption = "Outras Despesas", .kind = Label, .into = LabelOutrasDespesas},
        {.name = "DBEdit9", .field = "VALOR_ACRESCIMO", .into = DBEdit9},
    };
    ui::fillCells(estoque, custos, 2, &DS_Item, GroupBox2);
    estoque->addWidget(
        ui::makeField(
            {.name = "", .caption = "(Para uso exclusivo do módulo de custos)", .kind = Label, .into = LabelUsoCustos},
            &DS_Item, GroupBox2),
        2, 0, 1, 2);
    const ui::FieldRow creditos[] = {
        {.name = "chkCreditaICMS", .field = "CREDITA_ICMS", .caption = "ICMS (-)", .kind = Check},
        {.name = "chkCreditaIPI", .field = "CREDITA_IPI", .caption = "IPI (-)", .kind = Check},
        {.name = "chkCreditaPIS", .field = "CREDITA_PIS", .caption = "PIS (-)", .kind = Check},
        {.name = "chkCreditaCOFINS", .field = "CREDITA_COFINS", .caption = "COFINS (-)", .kind = Check},
        {.name = "chkCreditaICMSST", .field = "CREDITA_ICMS_ST", .caption = "ICMS ST (+)", .kind = Check},
        {.name = "chkCreditaDIF", .field = "CREDITA_DIFERENCIAL_ALIQUOTA", .caption = "DIF (+)", .kind = Check},
    };
    // Three boxes a line under the costs' values.
    for (int c = 0; c < int(std::size(creditos)); ++c) {
        auto* caixa = static_cast<ui::DBCheckBox*>(ui::makeField(creditos[c], &DS_Item, GroupBox2));
        estoque->addWidget(caixa, 3 + c / 3, c % 3);
        CaixasCredito << caixa;
    }
    direita->addWidget(GroupBox2);

    GroupBox1 = new QGroupBox(QStringLiteral("Tributação"), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* trib = new QVBoxLayout(GroupBox1);
    PageControl4 = new ui::PageControl(QStringLiteral("PageControl4"), GroupBox1);
    trib->addWidget(PageControl4);
    tsICMS = PageControl4->addPage(QStringLiteral("tsICMS"), QStringLiteral("ICMS"));
    tsICMSST = PageControl4->addPage(QStringLiteral("tsICMSST"), QStringLiteral("ICMS ST"));
    tsIPI = PageControl4->addPage(QStringLiteral("tsIPI"), QStringLiteral("IPI"));
    tsPISCOFINS = PageControl4->addPage(QStringLiteral("tsPISCOFINS"), QStringLiteral("PIS/COFINS"));
    tsISS = PageControl4->addPage(QStringLiteral("tsISS"), QStringLiteral("ISS"));
    tsIVA = PageControl4->addPage(QStringLiteral("tsIVA"), QStringLiteral("IVA"));
    // The pair the taxes' recalculation writes; BASE_ICMS and VALOR_ICMS are the books' own.
    const ui::FieldRow icms[] = {
        {.name = "DBEditBaseIcms", .field = "BASE_CALCULO_ICMS", .label = "Base ICMS", .into = DBEditBaseIcms},
        {.name = "chkLiberaBase",
         .field = "TRIBUTACAO_ALTERADA_MANUAL",
         .caption = "Alterar o valor da base de cálculo",
         .kind = Check,
         .into = chkLiberaBase,
         .beside = true},
        {.name = "DBEdit4", .field = "ICMS", .label = "Alíquota ICMS", .into = DBEdit4},
        {.name = "DBEdit16", .field = "REDUCAO_ICMS", .label = "Redução ICMS", .into = DBEdit16},
        {.name = "DBEditIcms", .field = "VALOR_ICMS_NFE", .label = "Valor ICMS", .into = DBEditIcms},
        {.name = "chkLiberadoICMS",
         .field = "LIBERADO_VALOR_ICMS_NFE1",
         .caption = "Alterar o valor do imposto",
         .kind = Check,
         .into = chkLiberadoICMS,
         .beside = true},
        {.name = "edtIcmsDiferido", .field = "ICMS_DIFERIDO", .label = "% ICMS Diferido", .into = edtIcmsDiferido},
        {.name = "Edt_ValorIcmsDestacadoNfe",
         .field = "VALOR_ICMS_DESTACADO_NFE",
         .label = "ICMS Destacado Nota",
         .into = Edt_ValorIcmsDestacadoNfe},
    };
    auto* gIcms = tabela(rolavel(tsICMS, kAlturaPaginaImposto), icms).layout();
    // What the books' observation prints of the ICMS.
    gbObsLivros = new QGroupBox(QStringLiteral("Observação dos Livros"), tsICMS);
    gbObsLivros->setObjectName(QStringLiteral("gbObsLivros"));
    auto* obs = new QGridLayout(gbObsLivros);
    dbCheckImprimeObsLivros =
        caixaItem(gbObsLivros, "dbCheckImprimeObsLivros", "Imprime na OBS. dos Livros", "IMPRIME_OBS_LIVROS");
    obs->addWidget(dbCheckImprimeObsLivros, 0, 0, 1, 4);
    const ui::FieldRow cstObservacao[] = {
        {.name = "edtObsCst", .field = "IMPRIME_OBS_CST_ICMS_NOTA", .into = edtObsCst},
        {.name = "b_cst_obs", .kind = Button, .into = b_cst_obs},
        {.name = "lblDescCstObs", .field = "DESC_CST_OBS_ICMS", .kind = Text, .into = lblDescCstObs},
    };
    linhaGrade(obs, 1, "CST", cstObservacao, &DS_Item, gbObsLivros);
    EditsObsLivros << edtObsCst;
    const ui::FieldRow observacao[] = {
        {.name = "edtObsAliquota", .field = "IMPRIME_OBS_ALIQUOTA_ICMS", .label = "Alíquota"},
        {.name = "edtObsReducao", .field = "IMPRIME_OBS_ALIQUOTA_REDUCAO", .label = "Alíquota Reduzida"},
        {.name = "edtObsBase", .field = "IMPRIME_OBS_BASE_CALCULO_ICMS", .label = "Base Cálculo"},
        {.name = "edtObsValor", .field = "IMPRIME_OBS_VALOR_ICMS", .label = "Valor ICMS"},
    };
    for (QWidget* w : ui::FieldGrid(gbObsLivros, &DS_Item).add(observacao))
        EditsObsLivros << static_cast<ui::DBEdit*>(w);
    gIcms->addWidget(gbObsLivros, gIcms->rowCount(), 0, 1, 3);
    // The ST the item's situation credits, or the ST withheld before without credit.
    auto* st = new QHBoxLayout(rolavel(tsICMSST, kAlturaPaginaImposto));
    gbIcmsStCredito = new QGroupBox(QStringLiteral("Aproveitamento de Crédito"), tsICMSST);
    gbIcmsStCredito->setObjectName(QStringLiteral("gbIcmsStCredito"));
    const ui::FieldRow stCredito[] = {
        {.name = "DBEditBaseSt", .field = "BASE_CALCULO_ICMS_ST", .label = "Base ICMS ST"},
        {.name = "DBEditAliquotaSt", .field = "ALIQUOTA_ICMS_ST", .label = "Alíquota ICMS ST"},
        {.name = "DBEditReducaoSt", .field = "ALIQUOTA_REDUCAO_ICMS_ST", .label = "% Redução ST"},
        {.name = "DBEditValorSt", .field = "VALOR_ICMS_ST", .label = "Valor ICMS ST"},
    };
    for (QWidget* w : tabela(gbIcmsStCredito, stCredito).made) EditsIcmsStCredito << static_cast<ui::DBEdit*>(w);
    gbIcmsStRetido = new QGroupBox(QStringLiteral("Sem Aproveitamento de Crédito"), tsICMSST);
    gbIcmsStRetido->setObjectName(QStringLiteral("gbIcmsStRetido"));
    const ui::FieldRow stRetido[] = {
        {.name = "DBLCBFormatoICMSST",
         .field = "FORMATO_ICMS_ST_RETIDO",
         .label = "Formato ST Retido",
         .kind = Combo,
         .into = DBLCBFormatoICMSST,
         .hint = "1 - ICMS ST Retido Anteriormente; 2 - ICMS ST Apurado no Momento da Entrada no Estabelecimento"},
        {.name = "DBEditBaseStRetido", .field = "BASE_CALCULO_ICMS_ST_RETIDO", .label = "Base ST Retido"},
        {.name = "DBEditAliquotaStRetido", .field = "ALIQUOTA_ICMS_ST_RETIDO", .label = "Alíquota ST Retido"},
        {.name = "DBEditReducaoStRetido", .field = "ALIQUOTA_RED_ICMS_ST_RETIDO", .label = "% Redução ST Retido"},
        {.name = "DbEdtValorSAproveitamentoICMSST", .field = "VALOR_ICMS_ST_RETIDO", .label = "Valor ST Retido"},
    };
    for (QWidget* w : tabela(gbIcmsStRetido, stRetido).made.mid(1)) EditsIcmsStRetido << static_cast<ui::DBEdit*>(w);
    DBLCBFormatoICMSST->addItems({QString(), QStringLiteral("1"), QStringLiteral("2")});
    // Only the show lets an open invoice's format be chosen.
    DBLCBFormatoICMSST->setEnabled(false);
    st->addWidget(gbIcmsStCredito, 1);
    st->addWidget(gbIcmsStRetido, 1);
    const ui::FieldRow ipi[] = {
        {.name = "DBEdit47", .field = "BASE_CALCULO_IPI", .label = "Base IPI", .into = DBEdit47},
        {.name = "DBEdit5", .field = "IPI", .label = "Alíquota IPI", .into = DBEdit5},
        {.name = "DBEditValorIpi", .field = "VALOR_IPI_NFE", .label = "Valor IPI", .into = DBEditValorIpi},
        {.name = "chkLiberadoIPI",
         .field = "LIBERADO_VALOR_IPI_NFE1",
         .caption = "Alterar o valor do imposto",
         .kind = Check,
         .into = chkLiberadoIPI,
         .beside = true},
    };
    tabela(rolavel(tsIPI, kAlturaPaginaImposto), ipi);
    const ui::FieldRow pisCofins[] = {
        {.name = "DBEdit51", .field = "SITUACAO_TRIBUTARIA_PIS", .label = "Sit. Trib. PIS/COFINS", .into = DBEdit51},
        {.name = "b_sit_pis_cofins", .kind = Button, .into = b_sit_pis_cofins, .beside = true},
        {.name = "DBEdit52", .field = "BASE_CALCULO_PIS", .label = "Base PIS", .into = DBEdit52},
        {.name = "DBEdit53", .field = "ALIQUOTA_PERCENTUAL_PIS", .label = "Alíquota PIS", .into = DBEdit53},
        {.name = "DBEdit54", .field = "ALIQUOTA_PERCENTUAL_COFINS", .label = "Alíquota COFINS", .into = DBEdit54},
        {.name = "Edt_BaseCalculoCofins",
         .field = "BASE_CALCULO_COFINS",
         .label = "Base COFINS",
         .into = Edt_BaseCalculoCofins},
        {.name = "DBEdit49", .field = "CODIGO_BASE_CREDITO", .label = "Base Crédito", .into = DBEdit49},
        {.name = "b_base_credito", .kind = Button, .into = b_base_credito, .beside = true},
        {.name = "lblBaseCredito", .field = "DESCRICAO_BASE_CREDITO", .kind = Text, .into = lblBaseCredito},
        {.name = "DBEdit50", .field = "CODIGO_TIPO_CREDITO", .label = "Tipo Crédito", .into = DBEdit50},
        {.name = "b_tipo_credito", .kind = Button, .into = b_tipo_credito, .beside = true},
        {.name = "lblTipoCredito", .field = "DESCRICAO_TIPO_CREDITO", .kind = Text, .into = lblTipoCredito},
        {.name = "DBEditValorPis", .field = "VALOR_PIS_NFE", .label = "Valor PIS", .into = DBEditValorPis},
        {.name = "chkLiberadoPIS",
         .field = "LIBERADO_VALOR_PIS_NFE1",
         .caption = "Alterar o valor do imposto",
         .kind = Check,
         .into = chkLiberadoPIS,
         .beside = true},
        {.name = "DBEditValorCofins", .field = "VALOR_COFINS_NFE", .label = "Valor COFINS", .into = DBEditValorCofins},
        {.name = "chkLiberadoCOFINS",
         .field = "LIBERADO_VALOR_COFINS_NFE1",
         .caption = "Alterar o valor do imposto",
         .kind = Check,
         .into = chkLiberadoCOFINS,
         .beside = true},
    };
    tabela(rolavel(tsPISCOFINS, kAlturaPaginaImposto), pisCofins);
    const ui::FieldRow iss[] = {
        {.name = "DBEdit58", .field = "BASE_CALCULO_ISS", .label = "Base ISS", .into = DBEdit58},
        {.name = "DBEdit59", .field = "ALIQUOTA_ISS", .label = "Alíquota ISS", .into = DBEdit59},
        {.name = "DBEditValorIss", .field = "VALOR_ISS", .label = "Valor ISS", .into = DBEditValorIss},
        {.name = "chkLiberadoISS",
         .field = "LIBERADO_VALOR_ISS1",
         .caption = "Alterar o valor do imposto",
         .kind = Check,
         .into = chkLiberadoISS,
         .beside = true},
    };
    tabela(rolavel(tsISS, kAlturaPaginaImposto), iss);
    // The rate difference of an interstate purchase.
    tsDIFAL = PageControl4->addPage(QStringLiteral("tsDIFAL"), QStringLiteral("DIFAL"));
    const ui::FieldRow difal[] = {
        {.name = "Edt_AliquotaEstadoOrigem",
         .field = "ALIQUOTA_ESTADO_ORIGEM",
         .label = "Alíquota Estado Origem",
         .into = Edt_AliquotaEstadoOrigem},
        {.name = "Edt_AliquotaIcmsInterno",
         .field = "ALIQUOTA_ICMS_INTERNO",
         .label = "Alíquota ICMS Interno",
         .into = DBEdit37},
        {.name = "Edt_DiferencialAliquota",
         .field = "DIFERENCIAL_ALIQUOTA",
         .label = "Diferencial de Alíquota",
         .into = Edt_DiferencialAliquota},
        {.name = "Edt_BaseDiferencialAliquota",
         .field = "BASE_DIFERENCIAL_ALIQUOTA",
         .label = "Base Diferencial",
         .into = Edt_BaseDiferencialAliquota},
        {.name = "CKLIBERABASEDIF",
         .field = "LIBERA_BASE_DIF_ALIQUOTA",
         .caption = "Alterar a base",
         .kind = Check,
         .into = CKLIBERABASEDIF,
         .beside = true},
        {.name = "Edt_ValorDiferencialAliquota",
         .field = "VALOR_DIFERENCIAL_ALIQUOTA",
         .label = "Valor Diferencial",
         .into = Edt_ValorDiferencialAliquota},
        // The destination state's share of the difference.
        {.name = "edtDifalAliquotaDestino",
         .field = "DIFAL_ALIQUOTA_ICMS_DESTINO",
         .label = "Alíquota UF Término",
         .into = edtDifalAliquotaDestino},
        {.name = "btnCalculoDifal", .caption = "Calcular", .kind = Button, .into = btnCalculoDifal, .beside = true},
        {.name = "edtDifalAliquotaInterestadual",
         .field = "DIFAL_ALIQUOTA_INTERESTADUAL",
         .label = "Alíquota Interestadual"},
        {.name = "edtDifalPercentualPartilha", .field = "DIFAL_PERCENTUAL_PARTILHA", .label = "% Partilha UF Término"},
        {.name = "edtDifalReducaoDestino", .field = "DIFAL_ALIQUOTA_REDUCAO_DESTINO", .label = "% Redução UF Término"},
        {.name = "edtDifalPercentualPobreza", .field = "DIFAL_PERCENTUAL_POBREZA", .label = "% Fundo Pobreza"},
        {.name = "edtDifalBaseDestino", .field = "DIFAL_BASE_ICMS_DESTINO", .label = "Base UF Término"},
        {.name = "edtDifalValorInicio", .field = "DIFAL_VALOR_ICMS_INICIO", .label = "ICMS UF Início"},
        {.name = "edtDifalValorDestino", .field = "DIFAL_VALOR_ICMS_DESTINO", .label = "ICMS UF Término"},
        {.name = "edtDifaValorCombatePobreza",
         .field = "DIFAL_VALOR_COMBATE_POBREZA",
         .label = "Fundo Pobreza",
         .into = edtDifaValorCombatePobreza},
    };
    tabela(rolavel(tsDIFAL, kAlturaPaginaImposto), difal);
    const ui::FieldRow iva[] = {
        {.name = "DBEditRubro", .field = "CODIGO_SITUACAO_TRIBUTARIA", .label = "Rubro", .into = DBEditRubro},
        {.name = "B_Rubro", .kind = Button, .into = B_Rubro, .beside = true},
        {.name = "DBEditIncisoIva", .field = "IVA_INCISO", .label = "Inciso"},
        {.name = "DBEditCasillaIva", .field = "IVA_CAIXA", .label = "Casilla"},
        {.name = "DBEditBaseIVA", .field = "BASE_CALCULO_ICMS", .label = "Base IVA", .into = DBEditBaseIVA},
        {.name = "DBEditAliquotaIva", .field = "ICMS", .label = "Alíquota IVA"},
        {.name = "DBEditValorIva", .field = "VALOR_ICMS_NFE", .label = "Valor IVA"},
    };
    const QList<QWidget*> feitosIva = tabela(rolavel(tsIVA, kAlturaPaginaImposto), iva).made;
    EditsIva = {feitosIva[2], feitosIva[3], feitosIva[5], feitosIva[6]};
    cbNaoConsideraDesconto =
        caixaItem(GroupBox1, "cbNaoConsideraDesconto", "Não Considerar Desconto nos Impostos", "NAO_CONSIDERA_DESCONTO");
    trib->addWidget(cbNaoConsideraDesconto);
    direita->addWidget(GroupBox1);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    raiz->addWidget(PageControl1, 1);
    TabSheet2 = PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Distribuição Financeira"));
    TabLoteValidade = PageControl1->addPage(QStringLiteral("TabLoteValidade"), QStringLiteral("Lote Validade"));
    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Patrimônio"));
    TS_Importacao = PageControl1->addPage(QStringLiteral("TS_Importacao"), QStringLiteral("Importação"));
    // The asset tab: the cost objects where the item's assets are located.
    auto* patrimonio = new QVBoxLayout(rolavel(TabSheet1));
    auto* codigoBem = new QHBoxLayout();
    // A purchase numbers its new assets from the initial code; a revaluation names the asset.
    LabelBemInicial = new QLabel(QStringLiteral("Código Bem Inicial"), TabSheet1);
    DBEdit34 = editItem(TabSheet1, "DBEdit34", &DS_Item, "CODIGO_BEM_INICIAL");
    LabelCodigoBem = new QLabel(QStringLiteral("Código Bem"), TabSheet1);
    DBEdit29 = editItem(TabSheet1, "DBEdit29", &DS_Item, "CODIGO_BEM");
    SpeedButton8 = new ui::SpeedButton(QStringLiteral("SpeedButton8"), QStringLiteral("..."), TabSheet1);
    DBEdit21 = editItem(TabSheet1, "DBEdit21", &DS_Item, "DESCRICAO_BEM");
    DBEdit21->setMinimumWidth(220);
    LabelAcumulada = new QLabel(QStringLiteral("Acumulada"), TabSheet1);
    DBEdit32 = editItem(TabSheet1, "DBEdit32", &DS_Item, "VALOR_DEPRECIACAO_ACUMULADA");
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelBemInicial, DBEdit34, LabelCodigoBem, DBEdit29, SpeedButton8})
        codigoBem->addWidget(w);
    codigoBem->addWidget(new QLabel(QStringLiteral("Descrição"), TabSheet1));
    codigoBem->addWidget(DBEdit21, 1);
    codigoBem->addWidget(LabelAcumulada);
    codigoBem->addWidget(DBEdit32);
    patrimonio->addLayout(codigoBem);
    pcPatrimonio = new ui::PageControl(QStringLiteral("pcPatrimonio"), TabSheet1);
    tsBemGeral = pcPatrimonio->addPage(QStringLiteral("tsBemGeral"), QStringLiteral("Dados Gerais"));
    tsDepreciacao = pcPatrimonio->addPage(QStringLiteral("tsDepreciacao"), QStringLiteral("Depreciação"));
    tsSeriePlaca = pcPatrimonio->addPage(QStringLiteral("tsSeriePlaca"), QStringLiteral("Série e Placa (Registro)"));
    tsLocalizacao = pcPatrimonio->addPage(QStringLiteral("tsLocalizacao"), QStringLiteral("Localização"));
    tsCIAP = pcPatrimonio->addPage(QStringLiteral("tsCIAP"), QStringLiteral("CIAP"));
    auto* bemGeral = new QHBoxLayout(tsBemGeral);
    pnlBemGeral = new QFrame(tsBemGeral);
    pnlBemGeral->setObjectName(QStringLiteral("pnlBemGeral"));
    const ui::FieldRow bemGeralLinhas[] = {
        {.name = "DBEditCategoriaBem", .field = "ID_CATEGORIA_BEM", .label = "Categoria"},
        {.name = "DBTextCategoria", .field = "DESC_CATEGORIA", .kind = Text, .beside = true},
        {.name = "DBEditComplementoBem", .field = "COMPLEMENTO_BEM", .label = "Complemento"},
        {.name = "DBEditSerieBem", .field = "NUMERO_SERIE_BEM", .label = "Número de Série"},
    };
    tabela(pnlBemGeral, bemGeralLinhas);
    pnlDepreciacao = new QFrame(tsBemGeral);
    pnlDepreciacao->setObjectName(QStringLiteral("pnlDepreciacao"));
    const ui::FieldRow depreciacao[] = {
        {.name = "cbCalcularDepreciacao",
         .field = "CALCULAR_DEPRECIACAO",
         .label = "Depreciação",
         .caption = "Calcular Depreciação",
         .kind = Check},
        {.name = "DBEditVidaUtil", .field = "VIDA_UTIL_BEM", .label = "Vida Útil (meses)", .into = DBEditVidaUtil},
        {.name = "DBEditTaxaDepreciacao",
         .field = "TAXA_DEPRECIACAO_BEM",
         .label = "Taxa Depreciação",
         .into = DBEditTaxaDepreciacao},
    };
    tabela(pnlDepreciacao, depreciacao);
    bemGeral->addWidget(pnlBemGeral, 1);
    bemGeral->addWidget(pnlDepreciacao, 1);
    const ui::FieldRow baseDepreciacao[] = {
        {.name = "DBEditBaseDepreciacao", .field = "VALOR_BASE_DEPRECIACAO_BEM", .label = "Base Depreciação"}};
    tabela(tsDepreciacao, baseDepreciacao);
    auto* series = new QVBoxLayout(tsSeriePlaca);
    auto* gradeSeries = DBGridSeriePlaca = new ui::DataGrid(QStringLiteral("DBGridSeriePlaca"), tsSeriePlaca);
    gradeSeries->setReadOnly(true);
    gradeSeries->setDataSource(&DS_SeriePlaca);
    const ui::ColumnSpec colunasSeries[] = {
        {"colSeq", "SEQ", "Seq", 50, true},
        {"colCodigoBem", "CODIGO_BEM", "Código Bem", 90, true},
        {"colSerie", "NUMERO_SERIE", "Número de Série", 160},
        {"colPlaca", "NUMERO_PLACA_REGISTRO", "Número Placa (Registro)", 140},
    };
    gradeSeries->addColumns(colunasSeries);
    series->addWidget(gradeSeries, 1);
    MontaCiap(tsCIAP);
    auto* local = new QVBoxLayout(tsLocalizacao);
    pnlLocalGeral = new QFrame(tsLocalizacao);
    pnlLocalGeral->setObjectName(QStringLiteral("pnlLocalGeral"));
    const ui::FieldRow localGeral[] = {
        {.name = "DBEdit23", .field = "CODIGO_OBJETO_CUSTO_BEM", .label = "Objeto Custo", .into = DBEdit23},
        {.name = "b_objeto_custo_bem", .kind = Button, .into = b_objeto_custo_bem, .beside = true},
        {.name = "DBEdit33", .field = "RESPONSAVEL_BEM", .label = "Responsável", .into = DBEdit33},
        {.name = "SpeedButton6", .kind = Button, .into = SpeedButton6, .beside = true},
    };
    tabela(pnlLocalGeral, localGeral);
    local->addWidget(pnlLocalGeral);
    PageControl3 = new ui::PageControl(QStringLiteral("PageControl3"), tsLocalizacao);
    tsObjetoCusto = PageControl3->addPage(QStringLiteral("tsObjetoCusto"), QStringLiteral("Objeto Custo"));
    auto* localizacao = new QVBoxLayout(tsObjetoCusto);
    DBGridLocalizacao = new ui::DataGrid(QStringLiteral("DBGridLocalizacao"), tsObjetoCusto);
    DBGridLocalizacao->setDataSource(&DS_Localizacao_Bem);
    const ui::ColumnSpec colunasLocalizacao[] = {
        {"colLocalObjeto", "CODIGO_OBJETO_CUSTO", "Objeto Custo", 90},
        {"colLocalDescricao", "DESCRICAO", "Descrição", 220, true},
        {"colLocalQuantidade", "QUANTIDADE", "Quantidade", 90},
    };
    DBGridLocalizacao->addColumns(colunasLocalizacao)
        .last()
        ->setSummary(ui::SummaryKind::Sum, QStringLiteral(",0.####"));
    DBGridLocalizacao->setFooterVisible(true);
    PopupMenuLocalizacao = new ui::PopupMenu(QStringLiteral("PopupMenuLocalizacao"), this);
    AdicionaLocalizacao = PopupMenuLocalizacao->addItem(QStringLiteral("AdicionaLocalizacao"),
                                                        QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    ExcluiLocalizacao = PopupMenuLocalizacao->addItem(QStringLiteral("ExcluiLocalizacao"), QStringLiteral("&Exclui"),
                                                      QKeySequence(Qt::CTRL | Qt::Key_Delete));
    AdicionaLocalizacao->setEnabled(false);
    ExcluiLocalizacao->setEnabled(false);
    ui::setPopupMenu(DBGridLocalizacao, PopupMenuLocalizacao);
    ui::bindMenuClick(AdicionaLocalizacao, this, &TF_Nota_Entrada_Detalhe_Item::b_AdicionaHistoricoClick);
    ui::bindMenuClick(ExcluiLocalizacao, this, &TF_Nota_Entrada_Detalhe_Item::b_ExcluiHistoricoClick);
    localizacao->addWidget(DBGridLocalizacao, 1);
    // The asset an item of one unit is added to.
    tsAgregado = PageControl3->addPage(QStringLiteral("tsAgregado"), QStringLiteral("Agregado"));
    const ui::FieldRow agregado[] = {{.name = "DBEditAgregado", .field = "CODIGO_AGREGADO", .label = "Bem Agregado"}};
    tabela(tsAgregado, agregado);
    local->addWidget(PageControl3, 1);
    patrimonio->addWidget(pcPatrimonio, 1);
    // Pension contribution retained on the item (services): the switch, the
    // REINF tax and service types, the principal and the additional retention.
    TabPrevidencia = PageControl4->addPage(QStringLiteral("TabPrevidencia"), QStringLiteral("Previdência"));
    auto* previdencia = new QVBoxLayout(rolavel(TabPrevidencia, kAlturaPaginaImposto));
    chkPossuiContribuicao = caixaItem(TabPrevidencia, "chkPossuiContribuicao",
                                      "Possui Retenção da Contribuição Previdenciária", "PREV_POSSUI_CONTRIBUICAO");
    previdencia->addWidget(chkPossuiContribuicao);
    pnlPrevidencia = new QFrame(TabPrevidencia);
    pnlPrevidencia->setObjectName(QStringLiteral("pnlPrevidencia"));
    // The tax and the service kind, each with its search and description.
    const ui::FieldRow tipoImposto[] = {
        {.name = "edtTipoImposto",
         .field = "CODIGO_TIPO_IMPOSTO",
         .width = 80,
         .widthRule = ui::WidthRule::Minimum,
         .into = edtTipoImposto},
        {.name = "btnTipoImposto", .kind = Button, .into = btnTipoImposto},
        {.name = "lblDescricaoTipoImposto", .field = "DESCRICAO_TIPO_IMPOSTO", .kind = Text},
    };
    const ui::FieldRow tipoServico[] = {
        {.name = "edtTipoServico",
         .field = "CODIGO_TIPO_SERVICO",
         .width = 80,
         .widthRule = ui::WidthRule::Minimum,
         .into = edtTipoServico},
        {.name = "btnTipoServico", .kind = Button, .into = btnTipoServico},
        {.name = "lblDescricaoTipoServico", .field = "DESCRICAO_TIPO_SERVICO", .kind = Text},
    };
    auto* tipos = new QGridLayout(pnlPrevidencia);
    linhaGrade(tipos, 0, "Tipo Imposto", tipoImposto, &DS_Item, pnlPrevidencia);
    linhaGrade(tipos, 1, "Tipo Serviço", tipoServico, &DS_Item, pnlPrevidencia);
    tipos->setColumnStretch(3, 1);
    previdencia->addWidget(pnlPrevidencia);
    pcPrevidencia = new ui::PageControl(QStringLiteral("pcPrevidencia"), TabPrevidencia);
    tsRetencaoPrincipal =
        pcPrevidencia->addPage(QStringLiteral("tsRetencaoPrincipal"), QStringLiteral("Retenção Principal"));
    tsRetencaoAdicional =
        pcPrevidencia->addPage(QStringLiteral("tsRetencaoAdicional"), QStringLiteral("Retenção Adicional"));
    edtPrevBaseCalculo = editItem(tsRetencaoPrincipal, "edtPrevBaseCalculo", &DS_Item, "PREV_BASE_CALCULO");
    edtPrincipalAliq = editItem(tsRetencaoPrincipal, "edtPrincipalAliq", &DS_Item, "PREV_ALIQUOTA");
    auto* base = new QHBoxLayout();
    base->addWidget(edtPrevBaseCalculo);
    base->addWidget(edtPrincipalAliq);
    auto* basePrincipal = new QWidget(tsRetencaoPrincipal);
    basePrincipal->setLayout(base);
    base->setContentsMargins(0, 0, 0, 0);
    // What processes keep back and the totals are worked out, never typed.
    const ui::FieldRow principal[] = {
        {.name = "edtPrincipalRetApurada",
         .field = "PREV_RETENCAO_PRINCIPAL",
         .label = "Retenção Apurada (+)",
         .into = edtPrincipalRetApurada},
        {.name = "chkLiberaRetencaoPrincipal",
         .field = "LIBERA_RETENCAO_PRINCIPAL",
         .caption = "",
         .kind = Check,
         .into = chkLiberaRetencaoPrincipal,
         .beside = true},
        {.name = "edtPrevSubcontratado",
         .field = "PREV_RETENCAO_SUBCONTRATADO",
         .label = "Ret. Subcontratados (-)",
         .into = edtPrevSubcontratado},
        {.name = "edtPrevProcessoPrincipal",
         .field = "PREV_VALOR_PROCESSO_PRINCIPAL",
         .label = "Não Retidos por Processos (-)",
         .readOnly = ui::ReadOnlyRule::Always},
        {.name = "lblDetalhesProcessoPrincipal",
         .caption = "Detalhes",
         .kind = Button,
         .into = lblDetalhesProcessoPrincipal,
         .beside = true},
        {.name = "edtPrevTotalPrincipal",
         .field = "PREV_TOTAL_PRINCIPAL",
         .label = "TOTAL   = ",
         .readOnly = ui::ReadOnlyRule::Always},
    };
    {
        ui::FieldGrid g(tsRetencaoPrincipal, &DS_Item);
        g.minimumEditWidth(110).addLine("Base Retenção", basePrincipal);
        g.add(principal);
        g.stretchBelow();
    }
    // The special-time retentions: each base with its rate.
    ui::FieldGrid adicional(tsRetencaoAdicional, &DS_Item);
    adicional.minimumEditWidth(110);
    for (const auto& [rotulo, nomeBase, campoBase, nomeAliq, campoAliq] :
         {std::tuple{"15 anos", "edtPrevBase15", "PREV_BASE_15_ANOS", "edtPrevAliquota15", "PREV_ALIQUOTA_15_ANOS"},
          std::tuple{"20 anos", "edtPrevBase20", "PREV_BASE_20_ANOS", "edtPrevAliquota20", "PREV_ALIQUOTA_20_ANOS"},
          std::tuple{"25 anos", "edtPrevBase25", "PREV_BASE_25_ANOS", "edtPrevAliquota25", "PREV_ALIQUOTA_25_ANOS"}}) {
        auto* linha = new QWidget(tsRetencaoAdicional);
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        ui::DBEdit* b = editItem(linha, nomeBase, &DS_Item, campoBase);
        ui::DBEdit* a = editItem(linha, nomeAliq, &DS_Item, campoAliq);
        l->addWidget(b);
        l->addWidget(a);
        EditsBasesEspeciais << b;
        EditsAliquotasPrevidencia << a;
        adicional.addLine(rotulo, linha);
    }
    const ui::FieldRow retencaoAdicional[] = {
        {.name = "edtAdicionalApurada",
         .field = "PREV_RETENCAO_ADICIONAL",
         .label = "Retenção Apurada (+)",
         .into = edtAdicionalApurada},
        {.name = "chkLiberaRetencaoAdicional",
         .field = "LIBERA_RETENCAO_ADICIONAL",
         .caption = "",
         .kind = Check,
         .into = chkLiberaRetencaoAdicional,
         .beside = true},
        {.name = "edtPrevProcessoAdicional",
         .field = "PREV_VALOR_PROCESSO_ADICIONAL",
         .label = "Não Retido por Processo (-)",
         .readOnly = ui::ReadOnlyRule::Always},
        {.name = "lblDetalhesProcessoAdicional",
         .caption = "Detalhes",
         .kind = Button,
         .into = lblDetalhesProcessoAdicional,
         .beside = true},
        {.name = "edtPrevTotalAdicional",
         .field = "PREV_TOTAL_ADICIONAL",
         .label = "TOTAL    =",
         .readOnly = ui::ReadOnlyRule::Always},
    };
    adicional.add(retencaoAdicional);
    adicional.stretchBelow();
    EditsAliquotasPrevidencia.prepend(edtPrincipalAliq);
    previdencia->addWidget(pcPrevidencia, 1);
    auto* geral = new QHBoxLayout();
    geral->addWidget(new QLabel(QStringLiteral("Total Retenção"), TabPrevidencia));
    geral->addWidget(
        ui::makeField({.name = "edtPrevTotalGeral", .field = "PREV_TOTAL_GERAL", .readOnly = ui::ReadOnlyRule::Always},
                      &DS_Item, TabPrevidencia));
    geral->addStretch(1);
    previdencia->addLayout(geral);
    MontaDistribuicao();
    MontaLotes();
    static_cast<QVBoxLayout*>(TabSheet1->layout())
        ->insertWidget(0, new QLabel(QStringLiteral("Os bens do item são gerados ao gravar o item."), TabSheet1));
    auto* importacao = new QVBoxLayout(rolavel(TS_Importacao));
    // The import's choices take their items as each is made, so Tab walks
    // each group's items before the next group.
    ui::makeField({.name = "cxDBRadioGroup2",
                   .field = "TIPO_DI",
                   .caption = "Tipo Documento Importação",
                   .kind = Choice,
                   .into = cxDBRadioGroup2},
                  &DS_Item, TS_Importacao);
    cxDBRadioGroup2->setItems({QStringLiteral("Declaração de Importação"), QStringLiteral("Declaração Simplificada")},
                              {QStringLiteral("0"), QStringLiteral("1")});
    ui::makeField({.name = "rgTipoIntermediador",
                   .field = "IMPORT_TIPO_INTERMEDIADOR",
                   .caption = "Intermediação",
                   .kind = Choice,
                   .into = rgTipoIntermediador},
                  &DS_Item, TS_Importacao);
    rgTipoIntermediador->setItems({QStringLiteral("Por conta própria"), QStringLiteral("Por conta e ordem"),
                                   QStringLiteral("Por encomenda")},
                                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    pnlIntermediador = new QFrame(TS_Importacao);
    pnlIntermediador->setObjectName(QStringLiteral("pnlIntermediador"));
    // The intermediary of an import on another's account or to order.
    auto* inter = new QGridLayout(pnlIntermediador);
    const ui::FieldRow intermediador[] = {
        {.name = "DBIntermediador", .field = "IMPORT_ID_ENTIDADE_INTER", .into = DBIntermediador},
        {.name = "b_Intermediador", .kind = Button, .into = b_Intermediador},
        {.name = "DBTxtIntermediador", .field = "NOME_INTERMEDIADOR", .kind = Text, .into = DBTxtIntermediador},
    };
    linhaGrade(inter, 0, "Intermediador", intermediador, &DS_Item, pnlIntermediador);
    inter->setColumnStretch(3, 1);
    // The transport way of the declaration, with the merchant-marine renewal
    // surcharge (AFRMM) that only a sea transport pays.
    ui::makeField({.name = "rgViaTransporteIntermediador",
                   .field = "TPVIA_TRANSPORTE_INTERMEDIARIO",
                   .caption = "Via Transporte Intermediador",
                   .kind = Choice,
                   .into = rgViaTransporteIntermediador},
                  &DS_Item, TS_Importacao);
    {
        QStringList vias, codigos;
        for (const char* v : {"Marítima", "Fluvial", "Lacustre", "Aérea", "Postar", "Ferroviária", "Rodoviária",
                              "Conduto / Rede Transmissão", "Meios Próprios", "Entrada / Saída Ficta", "Courier",
                              "Em mãos", "Por reboque"}) {
            vias << QString::fromUtf8(v);
            codigos << QString::number(codigos.size() + 1);
        }
        rgViaTransporteIntermediador->setItems(vias, codigos);
    }
    auto* afrmm = new QHBoxLayout();
    const ui::FieldRow renovacao[] = {
        {.name = "",
         .caption = "Valor Adicional Renovação M. Mercante",
         .kind = Label,
         .into = lblValorAdicionalRenovacao},
        {.name = "DBEValorAdicionalRenovacao",
         .field = "IMPORT_VALOR_ADICIONAL_RENOV",
         .into = DBEValorAdicionalRenovacao},
    };
    for (const ui::FieldRow& r : renovacao) afrmm->addWidget(ui::makeField(r, &DS_Item, TS_Importacao));
    afrmm->addStretch(1);
    MontaDeclaracaoImportacao(importacao, TS_Importacao);
    importacao->addWidget(rgViaTransporteIntermediador);
    importacao->addLayout(afrmm);
    importacao->addWidget(rgTipoIntermediador);
    importacao->addWidget(pnlIntermediador);
    auto* adicoes = new QGroupBox(QStringLiteral("Adições"), TS_Importacao);
    auto* la = new QVBoxLayout(adicoes);
    auto* botoesAdicao = new QHBoxLayout();
    const ui::FieldRow botoes[] = {
        {.name = "b_adiciona_adicao", .caption = "Adiciona", .kind = Button, .into = b_adiciona_adicao},
        {.name = "b_modifica_adicao", .caption = "Modifica", .kind = Button, .into = b_modifica_adicao},
        {.name = "b_exclui_adicao", .caption = "Exclui", .kind = Button, .into = b_exclui_adicao},
    };
    for (const ui::FieldRow& r : botoes) botoesAdicao->addWidget(ui::makeField(r, &DS_Item, adicoes));
    botoesAdicao->addStretch(1);
    la->addLayout(botoesAdicao);
    DBGridAdicao = new ui::DataGrid(QStringLiteral("DBGridAdicao"), adicoes);
    DBGridAdicao->setReadOnly(true);
    DBGridAdicao->setDataSource(&DS_Adicao);
    const ui::ColumnSpec colunasAdicao[] = {
        {"colNumeroAdicao", "NUMERO_ADICAO", "Número Adição", 100},
        {"colCodigoFabricante", "CODIGO_FABRICANTE", "Código Fabricante", 120},
        {"colDesconto", "DESCONTO", "Desconto", 100},
    };
    DBGridAdicao->addColumns(colunasAdicao);
    PopupMenuAdicao = new ui::PopupMenu(QStringLiteral("PopupMenuAdicao"), this);
    Adiciona4 = PopupMenuAdicao->addItem(QStringLiteral("Adiciona4"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica4 = PopupMenuAdicao->addItem(QStringLiteral("Modifica4"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui4 = PopupMenuAdicao->addItem(QStringLiteral("Exclui4"), QStringLiteral("&Exclui"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ui::setPopupMenu(DBGridAdicao, PopupMenuAdicao);
    la->addWidget(DBGridAdicao, 1);
    importacao->addWidget(adicoes, 1);
}

void TF_Nota_Entrada_Detalhe_Item::HabilitaCodigoBem(bool livre) {
    DBEdit29->setEnabled(livre);
    PintaCampo(DBEdit29, livre);
    SpeedButton8->setEnabled(livre);
}

void TF_Nota_Entrada_Detalhe_Item::MostraIntermediador() {
    const int tipo = rgTipoIntermediador->itemIndex();
    pnlIntermediador->setVisible(tipo == 1 || tipo == 2);
}

void TF_Nota_Entrada_Detalhe_Item::rgTipoIntermediadorClick(QObject*) {
    MostraIntermediador();
    const int tipo = rgTipoIntermediador->itemIndex();
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (tipo == 1 || tipo == 2 || !(it.state() == db::State::Edit || it.state() == db::State::Insert)) return;
    // An import on one's own account has no intermediary.
    it.fieldByName("IMPORT_ID_ENTIDADE_INTER").clear();
    it.fieldByName("NOME_INTERMEDIADOR").clear();
}

void TF_Nota_Entrada_Detalhe_Item::DBIntermediadorExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!(it.state() == db::State::Edit || it.state() == db::State::Insert)) return;
    const QString texto = DBIntermediador->text().trimmed();
    bool numero = false;
    const qlonglong id = texto.toLongLong(&numero);
    db::Query q(DataBaseName());
    if (numero)
        q.open(QStringLiteral("SELECT /*PRG #1757*/ ID_ENTIDADE, NOME FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"),
               {{QStringLiteral("ID"), id}});
    if (numero && !q.isEmpty()) {
        it.fieldByName("IMPORT_ID_ENTIDADE_INTER").setValue(q.fieldByName("ID_ENTIDADE").value());
        it.fieldByName("NOME_INTERMEDIADOR").setValue(q.fieldByName("NOME").value());
    } else {
        it.fieldByName("IMPORT_ID_ENTIDADE_INTER").clear();
        it.fieldByName("NOME_INTERMEDIADOR").clear();
    }
}

void TF_Nota_Entrada_Detalhe_Item::MostraValorAdicionalRenovacao() {
    const bool maritima = rgViaTransporteIntermediador->itemIndex() == 0;
    lblValorAdicionalRenovacao->setVisible(maritima);
    DBEValorAdicionalRenovacao->setVisible(maritima);
}

void TF_Nota_Entrada_Detalhe_Item::rgViaTransporteIntermediadorClick(QObject*) {
    MostraValorAdicionalRenovacao();
    db::Query& it = detalhe_->Q_Item_Entrada;
    const bool editando = it.state() == db::State::Edit || it.state() == db::State::Insert;
    // Only a sea transport pays the surcharge.
    if (rgViaTransporteIntermediador->itemIndex() != 0 && editando)
        it.fieldByName("IMPORT_VALOR_ADICIONAL_RENOV").setAsDecimal(core::Decimal());
}

bool TF_Nota_Entrada_Detalhe_Item::configurarCampoDesconto(double sequencial_item_entrada, const core::Decimal& desconto_item,
                                                           const QString& gravar_valor) {
    const QVariant nota = detalhe_->Cabecalho().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const core::Decimal outros = db::values::toDecimal(db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(NVL(VALOR_DESCONTO_ITEM, 0)), 0) "
                                                           "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                                           "AND (:ITEM = 0 OR SEQUENCIAL_ITEM_ENTRADA <> :ITEM)"),
                                            {{QStringLiteral("NOTA"), nota}, {QStringLiteral("ITEM"), sequencial_item_entrada}}, 0));
    const core::Decimal soma = outros + desconto_item;
    // The header's discount is free to type only while no item carries one (to the cent).
    const bool livre = soma.rounded(2).isZero();
    detalhe_->DBEdit8->setEnabled(livre);
    PintaCampo(detalhe_->DBEdit8, livre);
    if (gravar_valor == QLatin1String("S")) {
        db::Query& cab = detalhe_->Cabecalho();
        if (cab.state() == db::State::Browse) cab.edit();
        cab.fieldByName("DESCONTOS").setAsDecimal(soma);
    }
    return livre;
}

void TF_Nota_Entrada_Detalhe_Item::excluirCiapItem(double sequencialItemEntrada) {
    // No commit of its own: the item's deletion commits it with the item.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("DELETE /*PRG #1757*/ FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP "
                                   "WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"));
    q.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setAsFloat(sequencialItemEntrada);
    q.execSql();
}

void TF_Nota_Entrada_Detalhe_Item::Grava() {
    TF_DetailGrid2::Grava();
    detalhe_->Q_Item_EntradaAfterPost(detalhe_->Q_Item_Entrada);
}

} // namespace zelta
