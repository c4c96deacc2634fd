/*
 * Drives the base windows with simulated keys and clicks and checks where the focus goes, what
 * text arrives, what a dialog answers and how the templates are filled in. The fixture opens one
 * query on DUAL, whose single row feeds the grid that poeCampos puts into a window. Windows that
 * treat Enter differently share one test, which walks a table of expected outcomes. For a modal
 * dialog the callback has to be registered with runner before showModal, because it does its work
 * while showModal is still waiting.
 */
#include "frame/C_Consult_Form5.h"
#include "frame/C_Filter.h"
#include "frame/C_Filter5.h"
#include "frame/C_Form.h"
#include "frame/C_Form5.h"
#include "frame/U_ZELTA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "tests/frame/FrameFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace zelta::test {
namespace {

// An edit, a memo, a grid over two columns of DUAL and a last edit, in this tab order.
struct Campos {
    QLineEdit* primeiro;
    QPlainTextEdit* memo;
    ui::DataGrid* grade;
    QLineEdit* ultimo;
};

// The window is the parent of the controls, so the returned pointers are valid only as long as it
// lives. Qt builds the tab chain in order of creation, so reordering these lines would change
// where Enter leads.
Campos poeCampos(JanelaModelo& janela, db::DataSource* fonte) {
    Campos c;
    c.primeiro = new QLineEdit(&janela);
    c.primeiro->setObjectName("E_Primeiro");
    c.memo = new QPlainTextEdit(&janela);
    c.memo->setObjectName("M_Observacao");
    c.grade = new ui::DataGrid("DBGrid1", &janela);
    c.grade->setDataSource(fonte);
    c.grade->addColumn("C1", "A");
    c.grade->addColumn("C2", "B");
    c.ultimo = new QLineEdit(&janela);
    c.ultimo->setObjectName("E_Ultimo");
    for (QWidget* w : {static_cast<QWidget*>(c.primeiro), static_cast<QWidget*>(c.memo), static_cast<QWidget*>(c.grade),
                       static_cast<QWidget*>(c.ultimo)})
        janela.ClientLayout()->addWidget(w);
    return c;
}

class BaseWindows : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        dual.sql().add("SELECT 'x' A, 'y' B FROM DUAL");
        dual.open();
    }
    // Declared before fonte, which takes its address: members are destroyed in reverse order, so
    // the data source goes before its query.
    db::Query dual{DataBaseName(), "Q_Dual"};
    db::DataSource fonte{"DS_Dual", &dual};
};

// Where Enter in the memo, Enter in the grid and Enter with nothing focused lead.
struct RegraEsperada {
    const char* janela;
    // A factory, so that each window is built in its own turn of the loop and destroyed before the
    // next one.
    std::function<JanelaModelo*()> cria;
    bool memoGanhaLinha;
    bool gradeAndaColuna;
    bool semFocoVaiAoPrimeiro;
};

TEST_F(BaseWindows, EnterMovesOnAsEachBaseWindowSays) {
    const RegraEsperada regras[] = {
        {"TF_Single_Form", [] { return new TF_Single_Form(); }, false, true, true},
        {"TF_Single_Form5", [] { return new TF_Single_Form5(); }, true, true, true},
        {"TFilter", [] { return new TFilter(); }, true, true, true},
        {"TFilter5", [] { return new TFilter5(); }, false, true, false},
        {"TF_Consult_Form5", [] { return new TF_Consult_Form5(); }, true, true, true},
    };
    for (const RegraEsperada& r : regras) {
        SCOPED_TRACE(r.janela);
        std::unique_ptr<JanelaModelo> janela(r.cria());
        const Campos c = poeCampos(*janela, &fonte);
        showActive(*janela);

        c.primeiro->setFocus();
        typeInto(*janela, "E_Primeiro", "abc");
        pressKey(*janela, Qt::Key_Return);
        EXPECT_EQ(focusedName(), "M_Observacao") << "an edit gives the focus on";
        EXPECT_EQ(c.primeiro->text(), "abc");

        pressKey(*janela, Qt::Key_Return);
        EXPECT_EQ(c.memo->hasFocus(), r.memoGanhaLinha) << "memo";
        // The memo starts empty, so an Enter it keeps leaves exactly one line break;
        // TF_Single_Form and TFilter5 pass the focus on and the text stays empty.
        EXPECT_EQ(c.memo->toPlainText(), r.memoGanhaLinha ? "\n" : "");

        c.grade->view()->setFocus();
        c.grade->setSelectedColumn(c.grade->columns()[1]);
        pressKey(*janela, Qt::Key_Return);
        EXPECT_EQ(c.grade->selectedColumn(), c.grade->columns()[0]) << "the last column wraps to the first";

        janela->setActiveControl(nullptr);
        // FormKeyPress reports a consumed key by nulling the character, so it is called directly
        // with 13, the carriage return; for TFilter5 the character has to come back non-null.
        QChar enter(13);
        janela->FormKeyPress(janela.get(), enter);
        EXPECT_EQ(enter.isNull(), r.semFocoVaiAoPrimeiro);
    }
}

TEST_F(BaseWindows, PlainRootsHaveNoEnterHandlingAndTheirOwnTemplate) {
    TF_Global_Form raiz;
    TF_Global_Form5 raiz5;
    EXPECT_FALSE(raiz.keyPreview());
    EXPECT_FALSE(raiz5.keyPreview());
    EXPECT_EQ(raiz.caption(), "<Inserir um Título>");
    // Null in this root, so code that serves both roots must test the pointer.
    EXPECT_EQ(raiz.Panel_Separator_1, nullptr);
    EXPECT_EQ(raiz5.ToolBar1->widgets().first(), raiz5.Panel_Separator_1);
    EXPECT_EQ(raiz.Panel_ToolBar->height(), 37);
    EXPECT_TRUE(raiz.centered());

    TF_Single_Form simples;
    EXPECT_EQ(simples.B_Sair->toolTip(), "Cerra la pantalla");
    EXPECT_EQ(simples.Sair1->text(), "&Salir");
    EXPECT_EQ(simples.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(simples.keyPreview());
}

TEST_F(BaseWindows, EscRunsWhatTheOlderPlainWindowBoundToSair) {
    TF_Single_Form janela;
    int sair = 0;
    // The handler only counts, so the window staying visible shows that Esc closes nothing by
    // itself.
    ui::bindClick(janela.B_Sair, &janela, [&] { ++sair; });
    showActive(janela);
    pressKey(janela, Qt::Key_Escape);
    EXPECT_EQ(sair, 1);
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(BaseWindows, OkOfTheNewerDialogCommitsTheTypedTextAndAnswersOk) {
    db::Query q(DataBaseName());
    q.sql().add("SELECT UF, NOME FROM ZELTA_MAT.ESTADO");
    q.setCachedUpdates(true);
    q.open();
    q.append();
    db::DataSource ds("DS", &q);
    TFilter5 dialogo;
    auto* nome = new ui::DBEdit("E_Nome", &dialogo);
    nome->setDataSource(&ds);
    nome->setDataField("NOME");
    dialogo.ClientLayout()->addWidget(nome);
    runner.expectForm<TFilter5>([](TFilter5& f) {
        typeInto(f, "E_Nome", "Goias");
        // Proves that the text is still being edited at the click, so it is the button that
        // commits it to NOME.
        EXPECT_TRUE(f.control<ui::DBEdit>("E_Nome")->hasFocus());
        click(f, "SpeedButton2");
    });
    EXPECT_EQ(dialogo.showModal(), ui::mrOk);
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Goias");

    // The same instance is shown again: the mrOk of the first show must not linger.
    runner.expectForm<TFilter5>([](TFilter5& f) { click(f, "SpeedButton1"); });
    EXPECT_EQ(dialogo.showModal(), ui::mrCancel);
}

TEST_F(BaseWindows, TheOlderDialogClosesOnBothButtonsAndLetsTheDerivedDialogSetItsResult) {
    struct Confirmacao : TFilter {
        void B_OKClick(QObject* sender) override {
            // Set before the inherited handler, which closes the dialog.
            setModalResult(ui::mrOk);
            TFilter::B_OKClick(sender);
        }
    } dialogo;
    EXPECT_EQ(dialogo.caption(), "Filter");
    runner.expectForm<TFilter>([](TFilter& f) { click(f, "B_OK"); });
    EXPECT_EQ(dialogo.showModal(), ui::mrOk);
    runner.expectForm<TFilter>([](TFilter& f) { click(f, "B_Cancela"); });
    EXPECT_EQ(dialogo.showModal(), ui::mrCancel);
}

TEST_F(BaseWindows, ConsultationWindowTemplate) {
    TF_Consult_Form5 consulta;
    EXPECT_EQ(consulta.B_Sair->toolTip(), "Fechar a janela");
    EXPECT_EQ(consulta.B_Localiza->text(), "&Localizar");
    // The window is not shown in this test, so isVisible would be false for its buttons in any
    // case; isHidden tells that this one was hidden explicitly.
    EXPECT_TRUE(consulta.b_grafico->isHidden());
    EXPECT_TRUE(consulta.windowFlags() & Qt::WindowMaximizeButtonHint);
    QStringList ordem;
    for (QWidget* w : consulta.ToolBar1->widgets())
        if (!w->objectName().isEmpty()) ordem << w->objectName();
    EXPECT_EQ(ordem, QStringList({"Panel_Separator_1", "B_Sair", "B_Localiza", "b_detalhe", "b_imprime", "b_grafico"}));
}

} // namespace
} // namespace zelta::test
