// The "7" family's base window: Enter moves on (in a grid to the next column,
// wrapping), and the field flags of its generated update statements.
#include "frame/U_ZELTA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "receivables/C_Global_Form7.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// Exercises a TCF_Global_Form7 window in two ways, by keyboard and through its provider flags,
// over a one-row query that the fixture holds. SetUp opens the query once the base fixture is
// ready. The first test puts controls of its own in the window and binds a grid to the query
// through the data source; the second hands the query straight to the window's flag setters and
// reads the flags back.
class GlobalForm7 : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        dual.sql().add(QStringLiteral("SELECT 1 ID, 2 SEQ, 'x' NOME, 'y' OBS FROM DUAL"));
        dual.open();
    }
    // Declared before the data source, which takes its address and so must be destroyed first.
    db::Query dual{DataBaseName(), QStringLiteral("Q_Dual")};
    db::DataSource fonte{QStringLiteral("DS_Dual"), &dual};
};

TEST_F(GlobalForm7, EnterMovesOnAndInAGridWrapsToTheFirstColumn) {
    TCF_Global_Form7 janela;
    EXPECT_TRUE(janela.keyPreview());
    EXPECT_EQ(janela.caption(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(janela.size(), QSize(615, 335));
    auto* primeiro = new QLineEdit(&janela);
    primeiro->setObjectName(QStringLiteral("E_Primeiro"));
    auto* memo = new QPlainTextEdit(&janela);
    memo->setObjectName(QStringLiteral("M_Observacao"));
    auto* grade = new ui::DataGrid(QStringLiteral("DBGrid1"), &janela);
    grade->setDataSource(&fonte);
    grade->addColumn(QStringLiteral("C1"), QStringLiteral("NOME"));
    grade->addColumn(QStringLiteral("C2"), QStringLiteral("OBS"));
    grade->addColumn(QStringLiteral("C3"), QStringLiteral("ID"));
    auto* ultimo = new QLineEdit(&janela);
    ultimo->setObjectName(QStringLiteral("E_Ultimo"));
    for (QWidget* w : std::initializer_list<QWidget*>{primeiro, memo, grade, ultimo})
        janela.ClientLayout()->addWidget(w);
    showActive(janela);

    typeInto(janela, QStringLiteral("E_Primeiro"), QStringLiteral("abc"));
    pressKey(janela, Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("M_Observacao"));
    // A memo gives the key up too: no new line.
    pressKey(janela, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QString());
    // Only leaving the memo is checked here; the grid's focus is tested below on its inner view.
    EXPECT_FALSE(memo->hasFocus());

    // Indexes into columns(), from and to: 2 to 0 is the wrap from ID back to NOME.
    struct Caso {
        int de, para;
    } casos[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const Caso& c : casos) {
        // Focus and column are set afresh, so no case leans on where the previous Enter ended.
        grade->view()->setFocus();
        grade->setSelectedColumn(grade->columns()[c.de]);
        pressKey(janela, Qt::Key_Return);
        EXPECT_EQ(grade->selectedColumn(), grade->columns()[c.para]) << c.de;
        EXPECT_TRUE(grade->view()->hasFocus()) << "the grid keeps the focus";
    }
}

TEST_F(GlobalForm7, FieldFlagsForTheGeneratedUpdates) {
    TCF_Global_Form7 janela;
    const TProviderFlags padrao = pfInUpdate | pfInWhere;
    // Set to true first, so the false expected below can only come from SetFlagField.
    dual.fieldByName("OBS").setRequired(true);
    janela.SetFlagField(dual, {QStringLiteral("OBS")}, pfHidden);
    EXPECT_EQ(janela.ProviderFlags(dual.fieldByName("OBS")), pfHidden);
    EXPECT_FALSE(dual.fieldByName("OBS").required());
    EXPECT_EQ(janela.ProviderFlags(dual.fieldByName("NOME")), padrao);

    // Works on top of the SetFlagField call above: OBS must stay pfHidden alone, while NOME, named
    // in neither call, drops from update and where to update.
    janela.SetFlagKey(dual, {QStringLiteral("ID"), QStringLiteral("SEQ")});
    struct Caso {
        const char* campo;
        TProviderFlags flags;
    } casos[] = {
        {"ID", pfInUpdate | pfInWhere | pfInKey},
        {"SEQ", pfInUpdate | pfInWhere | pfInKey},
        {"NOME", pfInUpdate}, // loses in-where only
        {"OBS", pfHidden},
    };
    for (const Caso& c : casos) EXPECT_EQ(janela.ProviderFlags(dual.fieldByName(c.campo)), c.flags) << c.campo;
    // An unknown field name must throw, not be skipped.
    EXPECT_ANY_THROW(janela.SetFlagField(dual, {QStringLiteral("NAO_EXISTE")}, pfInUpdate));
}

} // namespace
