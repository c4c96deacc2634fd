// The asset tab's lookups: the category search, the brand and its model,
// the place where the asset stands, the asset an item is added to, and the
// save of a new item when the tab is entered.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_p.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

using namespace item_antigo;

namespace {

// A search button with the looked-up description beside it, for one grid cell.
QWidget* botaoDescricao(QWidget* pai, ui::SpeedButton* botao, db::DataSource* fonte, const char* campo) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(botao);
    auto* texto = new ui::DBText(QStringLiteral("DBText_") + QString::fromLatin1(campo), w);
    texto->setDataSource(fonte);
    texto->setDataField(QString::fromLatin1(campo));
    l->addWidget(texto, 1);
    return w;
}

// One row of a lookup grid: the caption, the code edit, the button and the description.
void linha(QGridLayout* g, int n, QWidget* pai, const char* rotulo, QWidget* edit, QWidget* resto) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), n, 0);
    edit->setMinimumWidth(110);
    g->addWidget(edit, n, 1);
    g->addWidget(resto, n, 2);
}

using Ligacoes = QList<std::pair<QString, QVariant>>;

// The looked-up row's columns into the item's fields; with no row they are
// cleared when `limpa`, else left as they were.
void copiaLinha(db::Query& it, const QString& sql, const Ligacoes& binds,
                std::initializer_list<std::pair<const char*, const char*>> campos, bool limpa) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.open();
    if (q.isEmpty() && !limpa) return;
    for (const auto& [campo, coluna] : campos)
        it.fieldByName(QString::fromLatin1(campo))
            .setValue(q.isEmpty() ? QVariant() : q.fieldByName(QString::fromLatin1(coluna)).value());
}

ui::SpeedButton* botao(const char* nome, QWidget* pai) {
    return new ui::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), pai);
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item::MontaPesquisasBem() {
    // Category (its button beside the edit), brand and model on the general page.
    auto* geral = static_cast<QGridLayout*>(pnlBemGeral->layout());
    QLayoutItem* descricaoCategoria = geral->itemAtPosition(0, 2);
    QWidget* textoCategoria = descricaoCategoria ? descricaoCategoria->widget() : nullptr;
    auto* categoria = new QWidget(pnlBemGeral);
    auto* lc = new QHBoxLayout(categoria);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(SpeedButton3 = botao("SpeedButton3", categoria));
    if (textoCategoria) {
        geral->removeWidget(textoCategoria);
        textoCategoria->setParent(categoria);
        lc->addWidget(textoCategoria, 1);
    }
    geral->addWidget(categoria, 0, 2);
    const int linhas = geral->rowCount();
    geral->setRowStretch(linhas - 1, 0);
    DBEdit25 = editDe(pnlBemGeral, "DBEdit25", &DS_Item, "CODIGO_MARCA_BEM");
    DBEdit24 = editDe(pnlBemGeral, "DBEdit24", &DS_Item, "CODIGO_MODELO_BEM");
    linha(geral, linhas - 1, pnlBemGeral, "Marca", DBEdit25,
          botaoDescricao(pnlBemGeral, B_Marca = botao("B_Marca", pnlBemGeral), &DS_Item, "DESC_MARCA_BEM"));
    linha(geral, linhas, pnlBemGeral, "Modelo", DBEdit24,
          botaoDescricao(pnlBemGeral, SpeedButton4 = botao("SpeedButton4", pnlBemGeral), &DS_Item, "DESC_MODELO_BEM"));
    geral->setRowStretch(linhas + 1, 1);

    // The place, for every operation, below the revaluation's own panel.
    auto* local = new QFrame(tsLocalizacao);
    local->setObjectName(QStringLiteral("pnlLocalBem"));
    auto* gl = new QGridLayout(local);
    gl->setContentsMargins(0, 0, 0, 0);
    DBEdit28 = editDe(local, "DBEdit28", &DS_Item, "ID_LOCAL_BEM");
    linha(gl, 0, local, "Local", DBEdit28, botaoDescricao(local, SpeedButton5 = botao("SpeedButton5", local), &DS_Item, "DESC_LOCAL"));
    gl->setColumnStretch(2, 1);
    static_cast<QVBoxLayout*>(tsLocalizacao->layout())->insertWidget(1, local);

    // The aggregate's search and description beside its edit.
    DBEdit35 = tsAgregado->findChild<ui::DBEdit*>(QStringLiteral("DBEditAgregado"));
    static_cast<QGridLayout*>(tsAgregado->layout())
        ->addWidget(botaoDescricao(tsAgregado, SpeedButton9 = botao("SpeedButton9", tsAgregado), &DS_Item, "DESC_AGREGADO"), 0, 2);

    ui::bindClick(SpeedButton3, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton3Click);
    ui::bindClick(B_Marca, this, &TF_Nota_Entrada_Detalhe_Item::B_MarcaClick);
    ui::bindClick(SpeedButton4, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton4Click);
    ui::bindClick(SpeedButton5, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton5Click);
    ui::bindClick(SpeedButton9, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton9Click);
    ui::bindExit(DBEdit25, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit25Exit);
    ui::bindExit(DBEdit24, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit24Exit);
    ui::bindExit(DBEdit28, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit28Exit);
    ui::bindExit(DBEdit35, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit35Exit);
    for (const auto& [edit, b] : {std::pair<ui::DBEdit*, ui::SpeedButton*>{DBEdit22, SpeedButton3},
                                  {DBEdit25, B_Marca},
                                  {DBEdit24, SpeedButton4},
                                  {DBEdit28, SpeedButton5},
                                  {DBEdit35, SpeedButton9}}) {
        ui::SpeedButton* alvo = b;
        ui::bindKeyDown(edit, this, [alvo](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && alvo->isEnabled()) alvo->click();
        });
    }
    // The tab is entered when the focus comes into it from outside.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        if (!agora || !TabSheet1->isAncestorOf(agora) || (antes && TabSheet1->isAncestorOf(antes))) return;
        ui::runGuarded(this, [&] { TabSheet1Enter(TabSheet1); });
    });
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton3Click(QObject*) {
    if (escolheNaPesquisa(detalhe_->Q_Item_Entrada, "ID_CATEGORIA_BEM",
                          QStringLiteral("SELECT /*PRG #1757*/ ID_CATEGORIA \"Categoria\", DESCRICAO \"Descrição\" "
                                         "FROM ZELTA_FIS.CATEGORIA ORDER BY DESCRICAO"),
                          {}, 1, 2))
        DBEdit22Exit(SpeedButton3);
}

void TF_Nota_Entrada_Detalhe_Item::B_MarcaClick(QObject*) {
    if (escolheNaPesquisa(detalhe_->Q_Item_Entrada, "CODIGO_MARCA_BEM",
                          QStringLiteral("SELECT /*PRG #1757*/ CODIGO_MARCA_BEM \"Código\", DESCRICAO \"Marca\" "
                                         "FROM ZELTA_FIS.MARCA_BEM ORDER BY DESCRICAO"),
                          {}, 1, 2))
        DBEdit25Exit(B_Marca);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit25Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant codigo = valorDe(it, "CODIGO_MARCA_BEM");
    if (codigo.isNull() || !emEdicao(it)) return;
    copiaLinha(it, QStringLiteral("SELECT /*PRG #1757*/ ID_MARCA_BEM, DESCRICAO FROM ZELTA_FIS.MARCA_BEM WHERE CODIGO_MARCA_BEM = :CODIGO"),
               {{QStringLiteral("CODIGO"), codigo}}, {{"ID_MARCA_BEM", "ID_MARCA_BEM"}, {"DESC_MARCA_BEM", "DESCRICAO"}}, true);
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton4Click(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant marca = valorDe(it, "ID_MARCA_BEM");
    // The models are the brand's: without one there is nothing to list.
    if (marca.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe primeiro a Marca do bem."), ui::mtInformation, ui::mbOK);
        return;
    }
    if (escolheNaPesquisa(it, "CODIGO_MODELO_BEM",
                          QStringLiteral("SELECT /*PRG #1757*/ CODIGO_MODELO_BEM \"Código\", DESCRICAO \"Modelo\" "
                                         "FROM ZELTA_FIS.MODELO_BEM WHERE ID_MARCA_BEM = :MARCA ORDER BY DESCRICAO"),
                          {{QStringLiteral("MARCA"), marca}}, 1, 2))
        DBEdit24Exit(SpeedButton4);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit24Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant codigo = valorDe(it, "CODIGO_MODELO_BEM");
    const QVariant marca = valorDe(it, "ID_MARCA_BEM");
    if (codigo.isNull() || marca.isNull() || !emEdicao(it)) return;
    copiaLinha(it,
               QStringLiteral("SELECT /*PRG #1757*/ ID_MODELO_BEM, DESCRICAO FROM ZELTA_FIS.MODELO_BEM "
                              "WHERE CODIGO_MODELO_BEM = :CODIGO AND ID_MARCA_BEM = :MARCA"),
               {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("MARCA"), marca}},
               {{"ID_MODELO_BEM", "ID_MODELO_BEM"}, {"DESC_MODELO_BEM", "DESCRICAO"}}, true);
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton5Click(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    // A revalued asset stands where its own cost object is; new assets
    // where the item's location rows put them. Places of no cost object fit all.
    const bool geral = !pnlLocalGeral->isHidden() && DBEdit23->isEnabled();
    const QString filtro = geral ? QStringLiteral("CODIGO_OBJETO_CUSTO = :OBJETO")
                                 : QStringLiteral("CODIGO_OBJETO_CUSTO IN (SELECT CODIGO_OBJETO_CUSTO FROM ZELTA_FIS.LOCALIZACAO_BEM "
                                                  "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM)");
    const Ligacoes binds = geral ? Ligacoes{{QStringLiteral("OBJETO"), valorDe(it, "CODIGO_OBJETO_CUSTO_BEM")}}
                                 : Ligacoes{{QStringLiteral("ITEM"), valorDe(it, "SEQUENCIAL_ITEM_ENTRADA")}};
    if (escolheNaPesquisa(it, "ID_LOCAL_BEM",
                          QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO \"Local\", ID_LOCAL \"Código\" FROM ZELTA_FIS.LOCAL "
                                         "WHERE CODIGO_OBJETO_CUSTO IS NULL OR %1 ORDER BY DESCRICAO")
                              .arg(filtro),
                          binds, 2, 1))
        DBEdit28Exit(SpeedButton5);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit28Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant id = valorDe(it, "ID_LOCAL_BEM");
    if (id.isNull() || !emEdicao(it)) return;
    copiaLinha(it, QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_FIS.LOCAL WHERE ID_LOCAL = :ID"),
               {{QStringLiteral("ID"), id}}, {{"DESC_LOCAL", "DESCRICAO"}}, true);
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton9Click(QObject*) {
    if (escolheNaPesquisa(detalhe_->Q_Item_Entrada, "CODIGO_AGREGADO", QString::fromUtf8(kSqlBensNaoBaixados), {}, 2, 1))
        DBEdit35Exit(SpeedButton9);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit35Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const QVariant codigo = valorDe(it, "CODIGO_AGREGADO");
    if (codigo.isNull()) {
        it.fieldByName("DESC_AGREGADO").clear();
        it.fieldByName("ID_AGREGADO").clear();
        return;
    }
    // Typed by hand, a written-off asset is taken too: only the search hides
    // them. An unknown code changes nothing.
    copiaLinha(it, QStringLiteral("SELECT /*PRG #1757*/ ID_BEM, DESCRICAO FROM ZELTA_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM"),
               {{QStringLiteral("CODIGO_BEM"), codigo}}, {{"ID_AGREGADO", "ID_BEM"}, {"DESC_AGREGADO", "DESCRICAO"}}, false);
}

void TF_Nota_Entrada_Detalhe_Item::TabSheet1Enter(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (it.state() != db::State::Insert) return;
    for (const char* c : {"CODIGO_BEM_INICIAL", "DESCRICAO_BEM", "ID_CATEGORIA_BEM", "CODIGO_MARCA_BEM", "CODIGO_MODELO_BEM"})
        if (!valorDe(it, c).isNull()) return;
    Grava();
    if (it.active() && it.state() == db::State::Browse && !it.isEmpty()) it.edit();
}

} // namespace zelta
