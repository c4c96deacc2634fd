#include "frame/C_Print_Form.h"
#include "tests/frame/FrameFixture.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

class Relatorio : public TF_Print_Form {
public:
    int visualiza = 0, imprime = 0;
    void B_VisualizaClick(QObject*) override {
        ++visualiza;
        ui::performClick(B_Visualiza);  // a second click while the first still runs
    }
    void B_ImprimeClick(QObject*) override {
        ++imprime;
        ui::performClick(B_Imprime);
    }
};

class PrintFormTest : public FrameTest {};

TEST_F(PrintFormTest, EachButtonRunsItsHandlerOncePerClick) {
    Relatorio f;
    showActive(f);
    EXPECT_TRUE(f.B_Visualiza->isEnabled());
    click(f, QStringLiteral("B_Visualiza"));
    click(f, QStringLiteral("B_Visualiza"));
    EXPECT_EQ(f.visualiza, 2);
    click(f, QStringLiteral("B_Imprime"));
    EXPECT_EQ(f.imprime, 1);
    EXPECT_EQ(f.Visualiza1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
}

} // namespace
} // namespace zelta::test
