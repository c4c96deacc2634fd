#include "frame/C_Form5.h"
#include "tests/uisupport/Clerk.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

class SingleForm5 : public ::testing::Test {
protected:
    SingleForm5() {
        form = new TF_Single_Form5();
        first = new QLineEdit(form);
        first->setObjectName(QStringLiteral("E_Primeiro"));
        memo = new QPlainTextEdit(form);
        memo->setObjectName(QStringLiteral("M_Observacao"));
        last = new QLineEdit(form);
        last->setObjectName(QStringLiteral("E_Ultimo"));
        form->ClientLayout()->addWidget(first);
        form->ClientLayout()->addWidget(memo);
        form->ClientLayout()->addWidget(last);
        showActive(*form);
    }
    ~SingleForm5() override { delete form.data(); }

    QPointer<TF_Single_Form5> form;
    QLineEdit* first = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLineEdit* last = nullptr;
};

TEST_F(SingleForm5, TemplateControlsAndTexts) {
    EXPECT_EQ(form->caption(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(form->Panel_ToolBar->height(), 37);
    EXPECT_EQ(form->B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form->B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(form->Sair1->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(form->popupMenu(), form->PopupMenu3);
    EXPECT_TRUE(form->keyPreview());
    EXPECT_EQ(form->ToolBar1->widgets().first(), form->Panel_Separator_1);
}

TEST_F(SingleForm5, EnterInAnEditMovesOnAndInAMemoStartsANewLine) {
    first->setFocus();
    typeInto(*form, QStringLiteral("E_Primeiro"), QStringLiteral("abc"));
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("M_Observacao"));
    EXPECT_EQ(first->text(), QStringLiteral("abc"));
    memo->insertPlainText(QStringLiteral("linha"));
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("M_Observacao"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("linha\n"));
}

TEST_F(SingleForm5, EscRunsWhateverHandlerTheWindowBoundToSair) {
    int rebound = 0;
    ui::bindClick(form->B_Sair, form.data(), [&] { ++rebound; });
    pressKey(*form, Qt::Key_Escape);
    EXPECT_EQ(rebound, 1);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(SingleForm5, SairClosesTheWindow) {
    click(*form, QStringLiteral("B_Sair"));
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace zelta::test
