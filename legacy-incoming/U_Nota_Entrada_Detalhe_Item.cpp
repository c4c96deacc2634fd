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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelta {

QPointer<TF_Nota_Entrada_Detalhe_Item> F_Nota_Entrada_Detalhe_Item;

namespace {

ui::DBEdit* editItem(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    return e;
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

} // namespace

// A box of the item row storing 1 or 0.
ui::DBCheckBox* TF_Nota_Entrada_Detalhe_Item::caixaItem(QWidget* pai, const char* nome, const char* titulo,
                                                        const char* campo) {
    auto* c = new ui::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(titulo), pai);
    c->setDataSource(&DS_Item);
    c->setDataField(QString::fromLatin1(campo));
    c->valueChecked = QStringLiteral("1");
    c->valueUnchecked = QStringLiteral("0");
    return c;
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
    const auto painel = [this](const char* nome) {
        auto* p = new QFrame(pnlPaineisCodigo);
        p->setObjectName(QString::fromLatin1(nome));
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        return p;
    };

    const auto grade = [](QWidget* pai, const QList<std::tuple<const char*, QWidget*, QWidget*>>& linhas) {
        auto* g = new QGridLayout(pai);
        int linha = 0;
        for (const auto& [rotulo, campo, extra] : linhas) {
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, 0);
            if (qobject_cast<QLineEdit*>(campo)) campo->setMinimumWidth(110);
            g->addWidget(campo, linha, 1);
            if (extra) g->addWidget(extra, linha, 2);
            ++linha;
        }
        g->setRowStretch(linha, 1);
        return g;
    };

    pnlCodigoProduto = painel("pnlCodigoProduto");
    pnlCodigoProduto->layout()->addWidget(new QLabel(QStringLiteral("Código Produto"), pnlCodigoProduto));
    DBEdit1 = editItem(pnlCodigoProduto, "DBEdit1", &DS_Item, "CODIGO_MATERIAL");
    DBEdit1->setMinimumWidth(110);
    b_fornecedor = new ui::SpeedButton(QStringLiteral("b_fornecedor"), QStringLiteral("..."), pnlCodigoProduto);
    pnlCodigoProduto->layout()->addWidget(DBEdit1);
    pnlCodigoProduto->layout()->addWidget(b_fornecedor);
    pnlFabricante = painel("pnlFabricante");
    pnlFabricante->layout()->addWidget(new QLabel(QStringLiteral("Código Fabricante"), pnlFabricante));
    Edit1 = new QLineEdit(pnlFabricante);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(110);
    pnlFabricante->layout()->addWidget(Edit1);
    // The remittance note the item returns.
    pnlNotaSaida = painel("pnlNotaSaida");
    pnlNotaSaida->layout()->addWidget(new QLabel(QStringLiteral("Nota Remessa"), pnlNotaSaida));
    edtNotaRemessa = editItem(pnlNotaSaida, "edtNotaRemessa", &DS_Item, "NOTA_REMESSA");
    pnlNotaSaida->layout()->addWidget(edtNotaRemessa);
    btnNotaRemessa = new ui::SpeedButton(QStringLiteral("btnNotaRemessa"), QStringLiteral("..."), pnlNotaSaida);
    pnlNotaSaida->layout()->addWidget(btnNotaRemessa);
    pnlNotaSaida->hide();
    pnlAplicacaoDireta = painel("pnlAplicacaoDireta");
    cbTipoAplicacao = new ui::DBCheckBox(QStringLiteral("cbTipoAplicacao"), QStringLiteral("Aplicação Direta"),
                                         pnlAplicacaoDireta);
    cbTipoAplicacao->setDataSource(&DS_Item);
    cbTipoAplicacao->setDataField(QStringLiteral("APLICACAO_DIRETA"));
    cbTipoAplicacao->valueChecked = QStringLiteral("1");
    cbTipoAplicacao->valueUnchecked = QStringLiteral("0");
    pnlAplicacaoDireta->layout()->addWidget(cbTipoAplicacao);
    for (QFrame* p : {pnlCodigoProduto, pnlFabricante, pnlAplicacaoDireta}) paineis->addWidget(p);
    paineis->addStretch(1);

    pnlCodigo = new QFrame(Panel1);
    pnlCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    DBEdit11 = editItem(pnlCodigo, "DBEdit11", &DS_Item, "CODIGO_ALMOXARIFADO");
    b_almoxarifado = new ui::SpeedButton(QStringLiteral("b_almoxarifado"), QStringLiteral("..."), pnlCodigo);
    DBEdit18 = editItem(pnlCodigo, "DBEdit18", &DS_Item, "CODIGO_NATUREZA_OPERACAO");
    b_cfop = new ui::SpeedButton(QStringLiteral("b_cfop"), QStringLiteral("..."), pnlCodigo);
    LabelNatureza = new QLabel(pnlCodigo);
    LabelNatureza->setObjectName(QStringLiteral("LabelNatureza"));
    DBEdit20 = editItem(pnlCodigo, "DBEdit20", &DS_Item, "CODIGO_SITUACAO_TRIBUTARIA");
    b_STributaria = new ui::SpeedButton(QStringLiteral("b_STributaria"), QStringLiteral("..."), pnlCodigo);
    TxtSituacaoTributaria = new ui::DBText(QStringLiteral("TxtSituacaoTributaria"), pnlCodigo);
    TxtSituacaoTributaria->setDataSource(&DS_Item);
    TxtSituacaoTributaria->setDataField(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"));
    DBEdit38 = editItem(pnlCodigo, "DBEdit38", &DS_Item, "SITUACAO_TRIBUTARIA_IPI");
    // A search button with the code's description beside it.
    const auto junto = [this](QWidget* botao, QWidget* descricao) {
        auto* w = new QWidget(pnlCodigo);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(botao);
        l->addWidget(descricao, 1);
        return w;
    };
    grade(pnlCodigo, {{"Almoxarifado", DBEdit11, b_almoxarifado},
                      {"CFOP", DBEdit18, junto(b_cfop, LabelNatureza)},
                      {"Sit. Tributária ICMS", DBEdit20, junto(b_STributaria, TxtSituacaoTributaria)},
                      {"Sit. Trib. IPI", DBEdit38,
                       SpeedButton11 = new ui::SpeedButton(QStringLiteral("SpeedButton11"), QStringLiteral("..."), pnlCodigo)}});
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
    DBLookupComboBox1 = new ui::DBLookupComboBox(QStringLiteral("DBLookupComboBox1"), pnlValores);
    DBLookupComboBox1->setDataSource(&DS_Item);
    DBLookupComboBox1->setDataField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    DBLookupComboBox1->keyField = QStringLiteral("CODIGO_UNIDADE_MEDIDA");
    DBLookupComboBox1->listField = QStringLiteral("DESCRICAO");
    DBLookupComboBox1->setListSource(&DS_Unidade);
    DBEdit19 = editItem(pnlValores, "DBEdit19", &DS_Item, "QUANTIDADE_CAIXA");
    DBEdit13 = editItem(pnlValores, "DBEdit13", &DS_Item, "QUANTIDADE_CONVERSAO");
    DBTxtQdtEstoque = editItem(pnlValores, "DBTxtQdtEstoque", &DS_Item, "QUANTIDADE_UND");
    DBEdit3 = editItem(pnlValores, "DBEdit3", &DS_Item, "VALOR_UNITARIO_ITEM");
    DBEdit12 = editItem(pnlValores, "DBEdit12", &DS_Item, "PERCENTUAL_DESCONTO_ITEM");
    DBEdit17 = editItem(pnlValores, "DBEdit17", &DS_Item, "VALOR_DESCONTO_ITEM");
    DBEdit14 = editItem(pnlValores, "DBEdit14", &DS_Item, "VALOR_TOTAL");
    DBEdit15 = editItem(pnlValores, "DBEdit15", &DS_Item, "VALOR_IPI");
    DBEdit46 = editItem(pnlValores, "DBEdit46", &DS_Item, "VALOR_FRETE");
    auto* g = grade(pnlValores, {{"Unidade", DBLookupComboBox1, nullptr},
                                 {"Quantidade Caixas / Peças", DBEdit19, nullptr},
                                 {"Quantidade Compra", DBEdit13, nullptr},
                                 {"Quantidade Estoque", DBTxtQdtEstoque, nullptr},
                                 {"Valor Unitário", DBEdit3, nullptr},
                                 {"% Desconto", DBEdit12, nullptr},
                                 {"Valor Desconto", DBEdit17, nullptr},
                                 {"Valor Total", DBEdit14, nullptr},
                                 {"Valor IPI", DBEdit15, nullptr},
                                 {"Valor Frete", DBEdit46, nullptr}});
    LabelCaixas = qobject_cast<QLabel*>(g->itemAtPosition(1, 0)->widget());
    topo->addWidget(pnlValores, 1);

    auto* direita = new QVBoxLayout();
    topo->addLayout(direita, 1);
    GroupBox2 = new QGroupBox(QStringLiteral("Estoque"), Panel1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* estoque = new QGridLayout(GroupBox2);
    LabelCustoMedio = new QLabel(QStringLiteral("Custo Médio Unitário"), GroupBox2);
    DBEdit10 = editItem(GroupBox2, "DBEdit10", &DS_Item, "VALOR_UNITARIO");
    DBEdit10->setDataReadOnly(true);
    LabelOutrasDespesas = new QLabel(QStringLiteral("Outras Despesas"), GroupBox2);
    DBEdit9 = editItem(GroupBox2, "DBEdit9", &DS_Item, "VALOR_ACRESCIMO");
    LabelUsoCustos = new QLabel(QStringLiteral("(Para uso exclusivo do módulo de custos)"), GroupBox2);
    estoque->addWidget(LabelCustoMedio, 0, 0);
    estoque->addWidget(DBEdit10, 0, 1);
    estoque->addWidget(LabelOutrasDespesas, 1, 0);
    estoque->addWidget(DBEdit9, 1, 1);
    estoque->addWidget(LabelUsoCustos, 2, 0, 1, 2);
    const struct {
        const char* nome;
        const char* titulo;
        const char* campo;
    } creditos[] = {{"chkCreditaICMS", "ICMS (-)", "CREDITA_ICMS"},          {"chkCreditaIPI", "IPI (-)", "CREDITA_IPI"},
                    {"chkCreditaPIS", "PIS (-)", "CREDITA_PIS"},             {"chkCreditaCOFINS", "COFINS (-)", "CREDITA_COFINS"},
                    {"chkCreditaICMSST", "ICMS ST (+)", "CREDITA_ICMS_ST"}, {"chkCreditaDIF", "DIF (+)", "CREDITA_DIFERENCIAL_ALIQUOTA"}};
    int c = 0;
    for (const auto& cr : creditos) {
        auto* caixa = new ui::DBCheckBox(QString::fromLatin1(cr.nome), QString::fromUtf8(cr.titulo), GroupBox2);
        caixa->setDataSource(&DS_Item);
        caixa->setDataField(QString::fromLatin1(cr.campo));
        caixa->valueChecked = QStringLiteral("1");
        caixa->valueUnchecked = QStringLiteral("0");
        estoque->addWidget(caixa, 3 + c / 3, c % 3);
        CaixasCredito << caixa;
        ++c;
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
    DBEditIcms = editItem(tsICMS, "DBEditIcms", &DS_Item, "VALOR_ICMS_NFE");
    DBEditBaseIcms = editItem(tsICMS, "DBEditBaseIcms", &DS_Item, "BASE_CALCULO_ICMS");
    chkLiberaBase =
        caixaItem(tsICMS, "chkLiberaBase", "Alterar o valor da base de cálculo", "TRIBUTACAO_ALTERADA_MANUAL");
    chkLiberadoICMS = caixaItem(tsICMS, "chkLiberadoICMS", "Alterar o valor do imposto", "LIBERADO_VALOR_ICMS_NFE1");
    auto* gIcms = grade(rolavel(tsICMS, kAlturaPaginaImposto),
                        {{"Base ICMS", DBEditBaseIcms, chkLiberaBase},
                         {"Alíquota ICMS", DBEdit4 = editItem(tsICMS, "DBEdit4", &DS_Item, "ICMS"), nullptr},
                         {"Redução ICMS", DBEdit16 = editItem(tsICMS, "DBEdit16", &DS_Item, "REDUCAO_ICMS"), nullptr},
                         {"Valor ICMS", DBEditIcms, chkLiberadoICMS},
                         {"% ICMS Diferido",
                          edtIcmsDiferido = editItem(tsICMS, "edtIcmsDiferido", &DS_Item, "ICMS_DIFERIDO"), nullptr},
                         {"ICMS Destacado Nota",
                          Edt_ValorIcmsDestacadoNfe =
                              editItem(tsICMS, "Edt_ValorIcmsDestacadoNfe", &DS_Item, "VALOR_ICMS_DESTACADO_NFE"),
                          nullptr}});
    // What the books' observation prints of the ICMS.
    gbObsLivros = new QGroupBox(QStringLiteral("Observação dos Livros"), tsICMS);
    gbObsLivros->setObjectName(QStringLiteral("gbObsLivros"));
    auto* obs = new QGridLayout(gbObsLivros);
    dbCheckImprimeObsLivros =
        caixaItem(gbObsLivros, "dbCheckImprimeObsLivros", "Imprime na OBS. dos Livros", "IMPRIME_OBS_LIVROS");
    obs->addWidget(dbCheckImprimeObsLivros, 0, 0, 1, 4);
    edtObsCst = editItem(gbObsLivros, "edtObsCst", &DS_Item, "IMPRIME_OBS_CST_ICMS_NOTA");
    b_cst_obs = new ui::SpeedButton(QStringLiteral("b_cst_obs"), QStringLiteral("..."), gbObsLivros);
    lblDescCstObs = new ui::DBText(QStringLiteral("lblDescCstObs"), gbObsLivros);
    lblDescCstObs->setDataSource(&DS_Item);
    lblDescCstObs->setDataField(QStringLiteral("DESC_CST_OBS_ICMS"));
    obs->addWidget(new QLabel(QStringLiteral("CST"), gbObsLivros), 1, 0);
    obs->addWidget(edtObsCst, 1, 1);
    obs->addWidget(b_cst_obs, 1, 2);
    obs->addWidget(lblDescCstObs, 1, 3);
    EditsObsLivros << edtObsCst;
    int linhaObs = 2;
    for (const auto& [nome, rotulo, campo] :
         {std::tuple{"edtObsAliquota", "Alíquota", "IMPRIME_OBS_ALIQUOTA_ICMS"},
          std::tuple{"edtObsReducao", "Alíquota Reduzida", "IMPRIME_OBS_ALIQUOTA_REDUCAO"},
          std::tuple{"edtObsBase", "Base Cálculo", "IMPRIME_OBS_BASE_CALCULO_ICMS"},
          std::tuple{"edtObsValor", "Valor ICMS", "IMPRIME_OBS_VALOR_ICMS"}}) {
        auto* e = editItem(gbObsLivros, nome, &DS_Item, campo);
        obs->addWidget(new QLabel(QString::fromUtf8(rotulo), gbObsLivros), linhaObs, 0);
        obs->addWidget(e, linhaObs++, 1);
        EditsObsLivros << e;
    }
    gIcms->addWidget(gbObsLivros, gIcms->rowCount(), 0, 1, 3);
    DBLCBFormatoICMSST = new ui::DBComboBox(QStringLiteral("DBLCBFormatoICMSST"), tsICMSST);
    DBLCBFormatoICMSST->setDataSource(&DS_Item);
    DBLCBFormatoICMSST->setDataField(QStringLiteral("FORMATO_ICMS_ST_RETIDO"));
    DBLCBFormatoICMSST->addItems({QString(), QStringLiteral("1"), QStringLiteral("2")});
    DBLCBFormatoICMSST->setToolTip(
        QStringLiteral("1 - ICMS ST Retido Anteriormente; "
                       "2 - ICMS ST Apurado no Momento da Entrada no Estabelecimento"));
    // Only the show lets an open invoice's format be chosen.
    DBLCBFormatoICMSST->setEnabled(false);
    // The ST the item's situation credits, or the ST withheld before without credit.
    auto* st = new QHBoxLayout(rolavel(tsICMSST, kAlturaPaginaImposto));
    gbIcmsStCredito = new QGroupBox(QStringLiteral("Aproveitamento de Crédito"), tsICMSST);
    gbIcmsStCredito->setObjectName(QStringLiteral("gbIcmsStCredito"));
    EditsIcmsStCredito = {editItem(gbIcmsStCredito, "DBEditBaseSt", &DS_Item, "BASE_CALCULO_ICMS_ST"),
                          editItem(gbIcmsStCredito, "DBEditAliquotaSt", &DS_Item, "ALIQUOTA_ICMS_ST"),
                          editItem(gbIcmsStCredito, "DBEditReducaoSt", &DS_Item, "ALIQUOTA_REDUCAO_ICMS_ST"),
                          editItem(gbIcmsStCredito, "DBEditValorSt", &DS_Item, "VALOR_ICMS_ST")};
    grade(gbIcmsStCredito, {{"Base ICMS ST", EditsIcmsStCredito[0], nullptr},
                            {"Alíquota ICMS ST", EditsIcmsStCredito[1], nullptr},
                            {"% Redução ST", EditsIcmsStCredito[2], nullptr},
                            {"Valor ICMS ST", EditsIcmsStCredito[3], nullptr}});
    gbIcmsStRetido = new QGroupBox(QStringLiteral("Sem Aproveitamento de Crédito"), tsICMSST);
    gbIcmsStRetido->setObjectName(QStringLiteral("gbIcmsStRetido"));
    DBLCBFormatoICMSST->setParent(gbIcmsStRetido);
    EditsIcmsStRetido = {editItem(gbIcmsStRetido, "DBEditBaseStRetido", &DS_Item, "BASE_CALCULO_ICMS_ST_RETIDO"),
                         editItem(gbIcmsStRetido, "DBEditAliquotaStRetido", &DS_Item, "ALIQUOTA_ICMS_ST_RETIDO"),
                         editItem(gbIcmsStRetido, "DBEditReducaoStRetido", &DS_Item, "ALIQUOTA_RED_ICMS_ST_RETIDO"),
                         editItem(gbIcmsStRetido, "DbEdtValorSAproveitamentoICMSST", &DS_Item, "VALOR_ICMS_ST_RETIDO")};
    grade(gbIcmsStRetido, {{"Formato ST Retido", DBLCBFormatoICMSST, nullptr},
                           {"Base ST Retido", EditsIcmsStRetido[0], nullptr},
                           {"Alíquota ST Retido", EditsIcmsStRetido[1], nullptr},
                           {"% Redução ST Retido", EditsIcmsStRetido[2], nullptr},
                           {"Valor ST Retido", EditsIcmsStRetido[3], nullptr}});
    st->addWidget(gbIcmsStCredito, 1);
    st->addWidget(gbIcmsStRetido, 1);
    DBEditValorIpi = editItem(tsIPI, "DBEditValorIpi", &DS_Item, "VALOR_IPI_NFE");
    chkLiberadoIPI = caixaItem(tsIPI, "chkLiberadoIPI", "Alterar o valor do imposto", "LIBERADO_VALOR_IPI_NFE1");
    grade(rolavel(tsIPI, kAlturaPaginaImposto),
          {{"Base IPI", DBEdit47 = editItem(tsIPI, "DBEdit47", &DS_Item, "BASE_CALCULO_IPI"), nullptr},
           {"Alíquota IPI", DBEdit5 = editItem(tsIPI, "DBEdit5", &DS_Item, "IPI"), nullptr},
           {"Valor IPI", DBEditValorIpi, chkLiberadoIPI}});
    DBEdit51 = editItem(tsPISCOFINS, "DBEdit51", &DS_Item, "SITUACAO_TRIBUTARIA_PIS");
    DBEditValorPis = editItem(tsPISCOFINS, "DBEditValorPis", &DS_Item, "VALOR_PIS_NFE");
    DBEditValorCofins = editItem(tsPISCOFINS, "DBEditValorCofins", &DS_Item, "VALOR_COFINS_NFE");
    chkLiberadoPIS = caixaItem(tsPISCOFINS, "chkLiberadoPIS", "Alterar o valor do imposto", "LIBERADO_VALOR_PIS_NFE1");
    chkLiberadoCOFINS =
        caixaItem(tsPISCOFINS, "chkLiberadoCOFINS", "Alterar o valor do imposto", "LIBERADO_VALOR_COFINS_NFE1");
    Edt_BaseCalculoCofins = editItem(tsPISCOFINS, "Edt_BaseCalculoCofins", &DS_Item, "BASE_CALCULO_COFINS");
    grade(rolavel(tsPISCOFINS, kAlturaPaginaImposto), {{"Sit. Trib. PIS/COFINS", DBEdit51,
                                                        b_sit_pis_cofins = new ui::SpeedButton(QStringLiteral("b_sit_pis_cofins"), QStringLiteral("..."), tsPISCOFINS)},
                                                       {"Base PIS", DBEdit52 = editItem(tsPISCOFINS, "DBEdit52", &DS_Item, "BASE_CALCULO_PIS"), nullptr},
                                                       {"Alíquota PIS", DBEdit53 = editItem(tsPISCOFINS, "DBEdit53", &DS_Item, "ALIQUOTA_PERCENTUAL_PIS"), nullptr},
                                                       {"Alíquota COFINS", DBEdit54 = editItem(tsPISCOFINS, "DBEdit54", &DS_Item, "ALIQUOTA_PERCENTUAL_COFINS"), nullptr},
                                                       {"Base COFINS", Edt_BaseCalculoCofins, nullptr},
                                                       {"Base Crédito", DBEdit49 = editItem(tsPISCOFINS, "DBEdit49", &DS_Item, "CODIGO_BASE_CREDITO"),
                                                        b_base_credito = new ui::SpeedButton(QStringLiteral("b_base_credito"), QStringLiteral("..."), tsPISCOFINS)},
                                                       {"", lblBaseCredito = new ui::DBText(QStringLiteral("lblBaseCredito"), tsPISCOFINS), nullptr},
                                                       {"Tipo Crédito", DBEdit50 = editItem(tsPISCOFINS, "DBEdit50", &DS_Item, "CODIGO_TIPO_CREDITO"),
                                                        b_tipo_credito = new ui::SpeedButton(QStringLiteral("b_tipo_credito"), QStringLiteral("..."), tsPISCOFINS)},
                                                       {"", lblTipoCredito = new ui::DBText(QStringLiteral("lblTipoCredito"), tsPISCOFINS), nullptr},
                                                       {"Valor PIS", DBEditValorPis, chkLiberadoPIS},
                                                       {"Valor COFINS", DBEditValorCofins, chkLiberadoCOFINS}});
    lblBaseCredito->setDataSource(&DS_Item);
    lblBaseCredito->setDataField(QStringLiteral("DESCRICAO_BASE_CREDITO"));
    lblTipoCredito->setDataSource(&DS_Item);
    lblTipoCredito->setDataField(QStringLiteral("DESCRICAO_TIPO_CREDITO"));
    DBEditValorIss = editItem(tsISS, "DBEditValorIss", &DS_Item, "VALOR_ISS");
    chkLiberadoISS = caixaItem(tsISS, "chkLiberadoISS", "Alterar o valor do imposto", "LIBERADO_VALOR_ISS1");
    grade(rolavel(tsISS, kAlturaPaginaImposto),
          {{"Base ISS", DBEdit58 = editItem(tsISS, "DBEdit58", &DS_Item, "BASE_CALCULO_ISS"), nullptr},
           {"Alíquota ISS", DBEdit59 = editItem(tsISS, "DBEdit59", &DS_Item, "ALIQUOTA_ISS"), nullptr},
           {"Valor ISS", DBEditValorIss, chkLiberadoISS}});
    // The rate difference of an interstate purchase.
    tsDIFAL = PageControl4->addPage(QStringLiteral("tsDIFAL"), QStringLiteral("DIFAL"));
    Edt_AliquotaEstadoOrigem = editItem(tsDIFAL, "Edt_AliquotaEstadoOrigem", &DS_Item, "ALIQUOTA_ESTADO_ORIGEM");
    Edt_BaseDiferencialAliquota =
        editItem(tsDIFAL, "Edt_BaseDiferencialAliquota", &DS_Item, "BASE_DIFERENCIAL_ALIQUOTA");
    Edt_ValorDiferencialAliquota =
        editItem(tsDIFAL, "Edt_ValorDiferencialAliquota", &DS_Item, "VALOR_DIFERENCIAL_ALIQUOTA");
    CKLIBERABASEDIF = caixaItem(tsDIFAL, "CKLIBERABASEDIF", "Alterar a base", "LIBERA_BASE_DIF_ALIQUOTA");
    grade(rolavel(tsDIFAL, kAlturaPaginaImposto),
          {{"Alíquota Estado Origem", Edt_AliquotaEstadoOrigem, nullptr},
           {"Alíquota ICMS Interno",
            DBEdit37 = editItem(tsDIFAL, "Edt_AliquotaIcmsInterno", &DS_Item, "ALIQUOTA_ICMS_INTERNO"), nullptr},
           {"Diferencial de Alíquota",
            Edt_DiferencialAliquota = editItem(tsDIFAL, "Edt_DiferencialAliquota", &DS_Item, "DIFERENCIAL_ALIQUOTA"),
            nullptr},
           {"Base Diferencial", Edt_BaseDiferencialAliquota, CKLIBERABASEDIF},
           {"Valor Diferencial", Edt_ValorDiferencialAliquota, nullptr},
           // The destination state's share of the difference.
           {"Alíquota UF Término", edtDifalAliquotaDestino = editItem(tsDIFAL, "edtDifalAliquotaDestino", &DS_Item, "DIFAL_ALIQUOTA_ICMS_DESTINO"),
            btnCalculoDifal = new ui::SpeedButton(QStringLiteral("btnCalculoDifal"), QStringLiteral("Calcular"), tsDIFAL)},
           {"Alíquota Interestadual", editItem(tsDIFAL, "edtDifalAliquotaInterestadual", &DS_Item, "DIFAL_ALIQUOTA_INTERESTADUAL"), nullptr},
           {"% Partilha UF Término", editItem(tsDIFAL, "edtDifalPercentualPartilha", &DS_Item, "DIFAL_PERCENTUAL_PARTILHA"), nullptr},
           {"% Redução UF Término", editItem(tsDIFAL, "edtDifalReducaoDestino", &DS_Item, "DIFAL_ALIQUOTA_REDUCAO_DESTINO"), nullptr},
           {"% Fundo Pobreza", editItem(tsDIFAL, "edtDifalPercentualPobreza", &DS_Item, "DIFAL_PERCENTUAL_POBREZA"), nullptr},
           {"Base UF Término", editItem(tsDIFAL, "edtDifalBaseDestino", &DS_Item, "DIFAL_BASE_ICMS_DESTINO"), nullptr},
           {"ICMS UF Início", editItem(tsDIFAL, "edtDifalValorInicio", &DS_Item, "DIFAL_VALOR_ICMS_INICIO"), nullptr},
           {"ICMS UF Término", editItem(tsDIFAL, "edtDifalValorDestino", &DS_Item, "DIFAL_VALOR_ICMS_DESTINO"), nullptr},
           {"Fundo Pobreza", edtDifaValorCombatePobreza = editItem(tsDIFAL, "edtDifaValorCombatePobreza", &DS_Item, "DIFAL_VALOR_COMBATE_POBREZA"), nullptr}});
    EditsIva = {editItem(tsIVA, "DBEditIncisoIva", &DS_Item, "IVA_INCISO"),
                editItem(tsIVA, "DBEditCasillaIva", &DS_Item, "IVA_CAIXA"),
                editItem(tsIVA, "DBEditAliquotaIva", &DS_Item, "ICMS"),
                editItem(tsIVA, "DBEditValorIva", &DS_Item, "VALOR_ICMS_NFE")};
    DBEditBaseIVA = editItem(tsIVA, "DBEditBaseIVA", &DS_Item, "BASE_CALCULO_ICMS");
    DBEditRubro = editItem(tsIVA, "DBEditRubro", &DS_Item, "CODIGO_SITUACAO_TRIBUTARIA");
    B_Rubro = new ui::SpeedButton(QStringLiteral("B_Rubro"), QStringLiteral("..."), tsIVA);
    grade(rolavel(tsIVA, kAlturaPaginaImposto),
          {{"Rubro", DBEditRubro, B_Rubro},
           {"Inciso", EditsIva[0], nullptr},
           {"Casilla", EditsIva[1], nullptr},
           {"Base IVA", DBEditBaseIVA, nullptr},
           {"Alíquota IVA", EditsIva[2], nullptr},
           {"Valor IVA", EditsIva[3], nullptr}});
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
    grade(pnlBemGeral,
          {{"Categoria", editItem(pnlBemGeral, "DBEditCategoriaBem", &DS_Item, "ID_CATEGORIA_BEM"),
            new ui::DBText(QStringLiteral("DBTextCategoria"), pnlBemGeral)},
           {"Complemento", editItem(pnlBemGeral, "DBEditComplementoBem", &DS_Item, "COMPLEMENTO_BEM"), nullptr},
           {"Número de Série", editItem(pnlBemGeral, "DBEditSerieBem", &DS_Item, "NUMERO_SERIE_BEM"), nullptr}});
    if (auto* t = pnlBemGeral->findChild<ui::DBText*>(QStringLiteral("DBTextCategoria"))) {
        t->setDataSource(&DS_Item);
        t->setDataField(QStringLiteral("DESC_CATEGORIA"));
    }
    pnlDepreciacao = new QFrame(tsBemGeral);
    pnlDepreciacao->setObjectName(QStringLiteral("pnlDepreciacao"));
    DBEditVidaUtil = editItem(pnlDepreciacao, "DBEditVidaUtil", &DS_Item, "VIDA_UTIL_BEM");
    DBEditTaxaDepreciacao = editItem(pnlDepreciacao, "DBEditTaxaDepreciacao", &DS_Item, "TAXA_DEPRECIACAO_BEM");
    auto* calcula = caixaItem(pnlDepreciacao, "cbCalcularDepreciacao", "Calcular Depreciação", "CALCULAR_DEPRECIACAO");
    grade(pnlDepreciacao, {{"Depreciação", calcula, nullptr},
                           {"Vida Útil (meses)", DBEditVidaUtil, nullptr},
                           {"Taxa Depreciação", DBEditTaxaDepreciacao, nullptr}});
    bemGeral->addWidget(pnlBemGeral, 1);
    bemGeral->addWidget(pnlDepreciacao, 1);
    grade(tsDepreciacao,
          {{"Base Depreciação",
            editItem(tsDepreciacao, "DBEditBaseDepreciacao", &DS_Item, "VALOR_BASE_DEPRECIACAO_BEM"), nullptr}});
    auto* series = new QVBoxLayout(tsSeriePlaca);
    auto* gradeSeries = DBGridSeriePlaca = new ui::DataGrid(QStringLiteral("DBGridSeriePlaca"), tsSeriePlaca);
    gradeSeries->setReadOnly(true);
    gradeSeries->setDataSource(&DS_SeriePlaca);
    gradeSeries->addColumn(QStringLiteral("colSeq"), QStringLiteral("SEQ"), QStringLiteral("Seq"), 50)->setReadOnly(true);
    gradeSeries->addColumn(QStringLiteral("colCodigoBem"), QStringLiteral("CODIGO_BEM"), QStringLiteral("Código Bem"), 90)
        ->setReadOnly(true);
    gradeSeries->addColumn(QStringLiteral("colSerie"), QStringLiteral("NUMERO_SERIE"), QStringLiteral("Número de Série"),
                           160);
    gradeSeries->addColumn(QStringLiteral("colPlaca"), QStringLiteral("NUMERO_PLACA_REGISTRO"),
                           QStringLiteral("Número Placa (Registro)"), 140);
    series->addWidget(gradeSeries, 1);
    MontaCiap(tsCIAP);
    auto* local = new QVBoxLayout(tsLocalizacao);
    pnlLocalGeral = new QFrame(tsLocalizacao);
    pnlLocalGeral->setObjectName(QStringLiteral("pnlLocalGeral"));
    DBEdit23 = editItem(pnlLocalGeral, "DBEdit23", &DS_Item, "CODIGO_OBJETO_CUSTO_BEM");
    b_objeto_custo_bem =
        new ui::SpeedButton(QStringLiteral("b_objeto_custo_bem"), QStringLiteral("..."), pnlLocalGeral);
    grade(pnlLocalGeral,
          {{"Objeto Custo", DBEdit23, b_objeto_custo_bem},
           {"Responsável", DBEdit33 = editItem(pnlLocalGeral, "DBEdit33", &DS_Item, "RESPONSAVEL_BEM"),
            SpeedButton6 = new ui::SpeedButton(QStringLiteral("SpeedButton6"), QStringLiteral("..."), pnlLocalGeral)}});
    local->addWidget(pnlLocalGeral);
    PageControl3 = new ui::PageControl(QStringLiteral("PageControl3"), tsLocalizacao);
    tsObjetoCusto = PageControl3->addPage(QStringLiteral("tsObjetoCusto"), QStringLiteral("Objeto Custo"));
    auto* localizacao = new QVBoxLayout(tsObjetoCusto);
    DBGridLocalizacao = new ui::DataGrid(QStringLiteral("DBGridLocalizacao"), tsObjetoCusto);
    DBGridLocalizacao->setDataSource(&DS_Localizacao_Bem);
    DBGridLocalizacao->addColumn(QStringLiteral("colLocalObjeto"), QStringLiteral("CODIGO_OBJETO_CUSTO"),
                                 QStringLiteral("Objeto Custo"), 90);
    DBGridLocalizacao->addColumn(QStringLiteral("colLocalDescricao"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("Descrição"), 220);
    DBGridLocalizacao
        ->addColumn(QStringLiteral("colLocalQuantidade"), QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"),
                    90)
        ->setSummary(ui::SummaryKind::Sum, QStringLiteral(",0.####"));
    DBGridLocalizacao->setFooterVisible(true);
    DBGridLocalizacao->column(QStringLiteral("colLocalDescricao"))->setReadOnly(true);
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
    grade(tsAgregado, {{"Bem Agregado", editItem(tsAgregado, "DBEditAgregado", &DS_Item, "CODIGO_AGREGADO"), nullptr}});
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
    const auto texto = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* t = new ui::DBText(QString::fromLatin1(nome), pai);
        t->setDataSource(&DS_Item);
        t->setDataField(QString::fromLatin1(campo));
        return t;
    };
    auto* tipos = new QGridLayout(pnlPrevidencia);
    edtTipoImposto = editItem(pnlPrevidencia, "edtTipoImposto", &DS_Item, "CODIGO_TIPO_IMPOSTO");
    btnTipoImposto = new ui::SpeedButton(QStringLiteral("btnTipoImposto"), QStringLiteral("..."), pnlPrevidencia);
    edtTipoServico = editItem(pnlPrevidencia, "edtTipoServico", &DS_Item, "CODIGO_TIPO_SERVICO");
    for (ui::DBEdit* e : {edtTipoImposto, edtTipoServico}) e->setMinimumWidth(80);
    btnTipoServico = new ui::SpeedButton(QStringLiteral("btnTipoServico"), QStringLiteral("..."), pnlPrevidencia);
    tipos->addWidget(new QLabel(QStringLiteral("Tipo Imposto"), pnlPrevidencia), 0, 0);
    tipos->addWidget(edtTipoImposto, 0, 1);
    tipos->addWidget(btnTipoImposto, 0, 2);
    tipos->addWidget(texto(pnlPrevidencia, "lblDescricaoTipoImposto", "DESCRICAO_TIPO_IMPOSTO"), 0, 3);
    tipos->addWidget(new QLabel(QStringLiteral("Tipo Serviço"), pnlPrevidencia), 1, 0);
    tipos->addWidget(edtTipoServico, 1, 1);
    tipos->addWidget(btnTipoServico, 1, 2);
    tipos->addWidget(texto(pnlPrevidencia, "lblDescricaoTipoServico", "DESCRICAO_TIPO_SERVICO"), 1, 3);
    tipos->setColumnStretch(3, 1);
    previdencia->addWidget(pnlPrevidencia);
    pcPrevidencia = new ui::PageControl(QStringLiteral("pcPrevidencia"), TabPrevidencia);
    tsRetencaoPrincipal =
        pcPrevidencia->addPage(QStringLiteral("tsRetencaoPrincipal"), QStringLiteral("Retenção Principal"));
    tsRetencaoAdicional =
        pcPrevidencia->addPage(QStringLiteral("tsRetencaoAdicional"), QStringLiteral("Retenção Adicional"));
    chkLiberaRetencaoPrincipal =
        caixaItem(tsRetencaoPrincipal, "chkLiberaRetencaoPrincipal", "", "LIBERA_RETENCAO_PRINCIPAL");
    chkLiberaRetencaoAdicional =
        caixaItem(tsRetencaoAdicional, "chkLiberaRetencaoAdicional", "", "LIBERA_RETENCAO_ADICIONAL");
    const auto calculado = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* e = editItem(pai, nome, &DS_Item, campo);
        e->setDataReadOnly(true);
        return e;
    };
    lblDetalhesProcessoPrincipal = new ui::SpeedButton(QStringLiteral("lblDetalhesProcessoPrincipal"),
                                                       QStringLiteral("Detalhes"), tsRetencaoPrincipal);
    lblDetalhesProcessoAdicional = new ui::SpeedButton(QStringLiteral("lblDetalhesProcessoAdicional"),
                                                       QStringLiteral("Detalhes"), tsRetencaoAdicional);
    edtPrevBaseCalculo = editItem(tsRetencaoPrincipal, "edtPrevBaseCalculo", &DS_Item, "PREV_BASE_CALCULO");
    edtPrincipalAliq = editItem(tsRetencaoPrincipal, "edtPrincipalAliq", &DS_Item, "PREV_ALIQUOTA");
    edtPrincipalRetApurada =
        editItem(tsRetencaoPrincipal, "edtPrincipalRetApurada", &DS_Item, "PREV_RETENCAO_PRINCIPAL");
    edtPrevSubcontratado =
        editItem(tsRetencaoPrincipal, "edtPrevSubcontratado", &DS_Item, "PREV_RETENCAO_SUBCONTRATADO");
    auto* base = new QHBoxLayout();
    base->addWidget(edtPrevBaseCalculo);
    base->addWidget(edtPrincipalAliq);
    auto* basePrincipal = new QWidget(tsRetencaoPrincipal);
    basePrincipal->setLayout(base);
    base->setContentsMargins(0, 0, 0, 0);
    grade(tsRetencaoPrincipal,
          {{"Base Retenção", basePrincipal, nullptr},
           {"Retenção Apurada (+)", edtPrincipalRetApurada, chkLiberaRetencaoPrincipal},
           {"Ret. Subcontratados (-)", edtPrevSubcontratado, nullptr},
           {"Não Retidos por Processos (-)",
            calculado(tsRetencaoPrincipal, "edtPrevProcessoPrincipal", "PREV_VALOR_PROCESSO_PRINCIPAL"),
            lblDetalhesProcessoPrincipal},
           {"TOTAL   = ", calculado(tsRetencaoPrincipal, "edtPrevTotalPrincipal", "PREV_TOTAL_PRINCIPAL"), nullptr}});
    QList<std::tuple<const char*, QWidget*, QWidget*>> adicional;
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
        adicional.append({rotulo, linha, nullptr});
    }
    edtAdicionalApurada = editItem(tsRetencaoAdicional, "edtAdicionalApurada", &DS_Item, "PREV_RETENCAO_ADICIONAL");
    adicional.append({"Retenção Apurada (+)", edtAdicionalApurada, chkLiberaRetencaoAdicional});
    adicional.append({"Não Retido por Processo (-)",
                      calculado(tsRetencaoAdicional, "edtPrevProcessoAdicional", "PREV_VALOR_PROCESSO_ADICIONAL"),
                      lblDetalhesProcessoAdicional});
    adicional.append(
        {"TOTAL    =", calculado(tsRetencaoAdicional, "edtPrevTotalAdicional", "PREV_TOTAL_ADICIONAL"), nullptr});
    grade(tsRetencaoAdicional, adicional);
    EditsAliquotasPrevidencia.prepend(edtPrincipalAliq);
    previdencia->addWidget(pcPrevidencia, 1);
    auto* geral = new QHBoxLayout();
    geral->addWidget(new QLabel(QStringLiteral("Total Retenção"), TabPrevidencia));
    geral->addWidget(calculado(TabPrevidencia, "edtPrevTotalGeral", "PREV_TOTAL_GERAL"));
    geral->addStretch(1);
    previdencia->addLayout(geral);
    MontaDistribuicao();
    MontaLotes();
    static_cast<QVBoxLayout*>(TabSheet1->layout())
        ->insertWidget(0, new QLabel(QStringLiteral("Os bens do item são gerados ao gravar o item."), TabSheet1));
    auto* importacao = new QVBoxLayout(rolavel(TS_Importacao));
    cxDBRadioGroup2 = new ui::DBRadioGroup(QStringLiteral("cxDBRadioGroup2"), QStringLiteral("Tipo Documento Importação"), TS_Importacao);
    cxDBRadioGroup2->setDataSource(&DS_Item);
    cxDBRadioGroup2->setDataField(QStringLiteral("TIPO_DI"));
    cxDBRadioGroup2->setItems({QStringLiteral("Declaração de Importação"), QStringLiteral("Declaração Simplificada")},
                              {QStringLiteral("0"), QStringLiteral("1")});
    rgTipoIntermediador = new ui::DBRadioGroup(QStringLiteral("rgTipoIntermediador"), QStringLiteral("Intermediação"), TS_Importacao);
    rgTipoIntermediador->setDataSource(&DS_Item);
    rgTipoIntermediador->setDataField(QStringLiteral("IMPORT_TIPO_INTERMEDIADOR"));
    rgTipoIntermediador->setItems({QStringLiteral("Por conta própria"), QStringLiteral("Por conta e ordem"),
                                   QStringLiteral("Por encomenda")},
                                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    pnlIntermediador = new QFrame(TS_Importacao);
    pnlIntermediador->setObjectName(QStringLiteral("pnlIntermediador"));
    // The intermediary of an import on another's account or to order.
    auto* inter = new QGridLayout(pnlIntermediador);
    DBIntermediador = editItem(pnlIntermediador, "DBIntermediador", &DS_Item, "IMPORT_ID_ENTIDADE_INTER");
    b_Intermediador = new ui::SpeedButton(QStringLiteral("b_Intermediador"), QStringLiteral("..."), pnlIntermediador);
    DBTxtIntermediador = new ui::DBText(QStringLiteral("DBTxtIntermediador"), pnlIntermediador);
    DBTxtIntermediador->setDataSource(&DS_Item);
    DBTxtIntermediador->setDataField(QStringLiteral("NOME_INTERMEDIADOR"));
    inter->addWidget(new QLabel(QStringLiteral("Intermediador"), pnlIntermediador), 0, 0);
    inter->addWidget(DBIntermediador, 0, 1);
    inter->addWidget(b_Intermediador, 0, 2);
    inter->addWidget(DBTxtIntermediador, 0, 3);
    inter->setColumnStretch(3, 1);
    // The transport way of the declaration, with the merchant-marine renewal
    // surcharge (AFRMM) that only a sea transport pays.
    rgViaTransporteIntermediador = new ui::DBRadioGroup(QStringLiteral("rgViaTransporteIntermediador"),
                                                        QStringLiteral("Via Transporte Intermediador"), TS_Importacao);
    rgViaTransporteIntermediador->setDataSource(&DS_Item);
    rgViaTransporteIntermediador->setDataField(QStringLiteral("TPVIA_TRANSPORTE_INTERMEDIARIO"));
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
    lblValorAdicionalRenovacao = new QLabel(QStringLiteral("Valor Adicional Renovação M. Mercante"), TS_Importacao);
    DBEValorAdicionalRenovacao = editItem(TS_Importacao, "DBEValorAdicionalRenovacao", &DS_Item, "IMPORT_VALOR_ADICIONAL_RENOV");
    afrmm->addWidget(lblValorAdicionalRenovacao);
    afrmm->addWidget(DBEValorAdicionalRenovacao);
    afrmm->addStretch(1);
    MontaDeclaracaoImportacao(importacao, TS_Importacao);
    importacao->addWidget(rgViaTransporteIntermediador);
    importacao->addLayout(afrmm);
    importacao->addWidget(rgTipoIntermediador);
    importacao->addWidget(pnlIntermediador);
    auto* adicoes = new QGroupBox(QStringLiteral("Adições"), TS_Importacao);
    auto* la = new QVBoxLayout(adicoes);
    auto* botoesAdicao = new QHBoxLayout();
    b_adiciona_adicao = new ui::SpeedButton(QStringLiteral("b_adiciona_adicao"), QStringLiteral("Adiciona"), adicoes);
    b_modifica_adicao = new ui::SpeedButton(QStringLiteral("b_modifica_adicao"), QStringLiteral("Modifica"), adicoes);
    b_exclui_adicao = new ui::SpeedButton(QStringLiteral("b_exclui_adicao"), QStringLiteral("Exclui"), adicoes);
    for (ui::SpeedButton* b : {b_adiciona_adicao, b_modifica_adicao, b_exclui_adicao}) botoesAdicao->addWidget(b);
    botoesAdicao->addStretch(1);
    la->addLayout(botoesAdicao);
    DBGridAdicao = new ui::DataGrid(QStringLiteral("DBGridAdicao"), adicoes);
    DBGridAdicao->setReadOnly(true);
    DBGridAdicao->setDataSource(&DS_Adicao);
    DBGridAdicao->addColumn(QStringLiteral("colNumeroAdicao"), QStringLiteral("NUMERO_ADICAO"),
                            QStringLiteral("Número Adição"), 100);
    DBGridAdicao->addColumn(QStringLiteral("colCodigoFabricante"), QStringLiteral("CODIGO_FABRICANTE"),
                            QStringLiteral("Código Fabricante"), 120);
    DBGridAdicao->addColumn(QStringLiteral("colDesconto"), QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 100);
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
