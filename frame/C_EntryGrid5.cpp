/*
 * Runs a list window over a query that the window owns, and keeps its buttons in step with the
 * user's rights and with whether the query has rows. The constructor ties MainTable's open, post
 * and delete events to one button rule, so data changes reach the buttons by themselves. FormShow
 * opens the criteria, reads the rights and opens the list, in that order. The filter button lends
 * the stored criteria to a dialog that works on MainTable, and takes them back only on OK.
 */
#include "frame/C_EntryGrid5.h"

#include "frame/C_FiltroGlobal2.h"

#include "frame/C_OrdenaTitulo.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Translation.h"

#include <QScopeGuard>

namespace zelta {

namespace {

const VarianteLista& variante5() {
    static const VarianteLista v{FamiliaJanela::Cinco,
                                 QStringLiteral("Fechar a janela"),
                                 regra_enter::ProximoControle,
                                 /*botoesLocaliza*/ true,
                                 /*imprimeDesabilitado*/ false,
                                 /*sempreListagem5*/ true};
    return v;
}

} // namespace

DialogoFiltroGlobal2::~DialogoFiltroGlobal2() = default;

// An inactive source still leaves the target open and empty, because the target is reset before
// the test. With different field counts the surplus is left alone: five fields against four copies
// positions 0 to 3.
void CopiaCriterios(db::DataSet& origem, db::DataSet& destino) {
    destino.close();
    destino.open();
    if (!origem.active()) return;
    // The loop runs the source's cursor to the end, so its place is kept here and restored
    // afterwards if the bookmark is still valid.
    const db::Bookmark onde = origem.bookmark();
    origem.first();
    while (!origem.eof()) {
        destino.append();
        for (int i = 0; i < origem.fieldCount() && i < destino.fieldCount(); ++i)
            destino.field(i).setValue(origem.field(i).value());
        destino.post();
        origem.next();
    }
    if (!onde.isNull() && origem.bookmarkValid(onde)) origem.gotoBookmark(onde);
}

// MainTable is declared before DS_MainTable, so it exists when its address is passed on and is
// destroyed after it.
TF_EntryGrid5::TF_EntryGrid5(QWidget* owner)
    : TF_EntryGridBase(owner, variante5()),
      MainTable(DataBaseName(), QStringLiteral("MainTable")),
      UPD_MainTable(QStringLiteral("UPD_MainTable")),
      DS_MainTable(QStringLiteral("DS_MainTable"), &MainTable),
      Q_Criterio_Filtro2(DataBaseName(), QStringLiteral("Q_Criterio_Filtro2")),
      Upd_Criterio(QStringLiteral("Upd_Criterio")) {
    setObjectName(QStringLiteral("F_EntryGrid5"));
    ui::bindClick(B_Localiza, this, &TF_EntryGrid5::B_LocalizaClick);

    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    // These lambdas call virtual methods, so an override in a derived window runs although the
    // binding is made here.
    MainTable.afterOpen = [this](db::DataSet& ds) { MainTableAfterOpen(ds); };
    MainTable.afterPost = [this](db::DataSet& ds) { MainTableAfterPost(ds); };
    MainTable.afterDelete = [this](db::DataSet& ds) { MainTableAfterDelete(ds); };

    // Rows live in memory only: the update statements are comments.
    Q_Criterio_Filtro2.sql().add(QStringLiteral("SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR,"));
    Q_Criterio_Filtro2.sql().add(QStringLiteral("       RPAD(' ', 40) VALOR1, RPAD(' ', 40) VALOR2"));
    Q_Criterio_Filtro2.sql().add(QStringLiteral("  FROM DUAL"));
    // Never true, so an open yields the five columns, as wide as RPAD makes them, and no row.
    // CopiaCriterios relies on this to empty the dataset by closing and reopening it.
    Q_Criterio_Filtro2.sql().add(QStringLiteral(" WHERE 1 = 0"));
    Upd_Criterio.modifySQL().add(QStringLiteral("/* inserido para permitir alterar */"));
    Upd_Criterio.insertSQL().add(QStringLiteral("/* inserido para permitir inserir */"));
    Upd_Criterio.deleteSQL().add(QStringLiteral("/* inserido para permitir excluir */"));
    Q_Criterio_Filtro2.setCachedUpdates(true);
    Q_Criterio_Filtro2.setUpdateObject(&Upd_Criterio);

    siLang_EntryGrid5 =
        new ui::Translator(this, DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr);
    siLang_EntryGrid5->setObjectName(QStringLiteral("siLang_EntryGrid5"));
    siLang_EntryGrid5->addString(QStringLiteral("IDS_0"), {QStringLiteral("Listagem "), QStringLiteral("Listado"),
                                                           QStringLiteral("Report")});
}

TF_EntryGrid5::~TF_EntryGrid5() = default;

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinhas = MainTable.active() && !MainTable.isEmpty();
    // Buttons a derived window hid keep whatever state they had.
    if (!B_Altera->isHidden()) B_Altera->setEnabled(temLinhas);
    if (!B_Print->isHidden()) B_Print->setEnabled(temLinhas);
    if (!B_Exclui->isHidden()) B_Exclui->setEnabled(temLinhas && !NO_Delete);
    // Must follow the button lines above, since the menu items copy the state just set.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::FormShow(QObject*) {
    Q_Criterio_Filtro2.open();
    ui::Application::processMessages();
    // The rights come before the open: MainTable's afterOpen already runs the button rule, which
    // reads NO_Insert and NO_Delete.
    LeDireitos();
    MainTable.open();
    Ativa_Desativa_Botoes();
}

// The criteria rows live only in this dataset, so they last from one show to the next close.
void TF_EntryGrid5::FormClose(QObject*, ui::CloseAction&) { Q_Criterio_Filtro2.close(); }

void TF_EntryGrid5::B_FiltroClick(QObject*) {
    std::unique_ptr<DialogoFiltroGlobal2> dialogo = CriaFiltroGlobal2();
    F_FiltroGlobal2 = dialogo.get();
    // Declared after dialogo, so it runs first: the pointer is cleared before the dialog is
    // destroyed, also when Filtro throws.
    const auto libera = qScopeGuard([this] { F_FiltroGlobal2 = nullptr; });
    if (!Q_Criterio_Filtro2.active()) Q_Criterio_Filtro2.open();
    CopiaCriterios(Q_Criterio_Filtro2, dialogo->Criterios());
    dialogo->Filtro(MainTable);
    // Without OK the stored criteria stay as they were before the dialog, whatever was typed
    // there.
    if (dialogo->OK()) CopiaCriterios(dialogo->Criterios(), Q_Criterio_Filtro2);
}

std::unique_ptr<DialogoFiltroGlobal2> TF_EntryGrid5::CriaFiltroGlobal2() {
    return std::make_unique<TF_FiltroGlobal2>(this);
}

void TF_EntryGrid5::B_LocalizaClick(QObject*) { TiraFoco(); }

void TF_EntryGrid5::MainTableAfterOpen(db::DataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::DataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::DataSet&) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::CliqueTitulo(ui::GridColumn* Column) {
    if (Column) OrdenaColuna(Column->grid(), Column, ordenacao::CliqueTituloLista5);
}

// Replaces a title handler the grid already had; grade must not be null.
void TF_EntryGrid5::LigaCliqueTitulo(ui::DataGrid* grade) {
    grade->onTitleClick = [this](QObject*, ui::GridColumn* coluna) { CliqueTitulo(coluna); };
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::DataGrid* pGrid, ui::GridColumn* Column) {
    OrdenaColuna(pGrid, Column, ordenacao::CliqueTituloCxGrid);
}

QString TF_EntryGrid5::PrefixoListagem() const { return siLang_EntryGrid5->text(QStringLiteral("IDS_0")); }

} // namespace zelta
