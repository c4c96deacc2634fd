#include "platform/ui/Clipboard.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Form.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Translation.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zelta::ui;

namespace {

struct Pages {
    Form form;
    PageControl* pgc;
    TabSheet *tbsExpedicao, *tbsFaturamento, *tbsConsulta;
    QStringList events;
    bool allow = true;
    Pages() {
        new QVBoxLayout(&form);
        pgc = new PageControl(QStringLiteral("pgcPrincipal"), &form);
        form.layout()->addWidget(pgc);
        tbsExpedicao = pgc->addPage(QStringLiteral("tbsExpedicao"), QStringLiteral(" Expedição "));
        tbsFaturamento = pgc->addPage(QStringLiteral("tbsFaturamento"), QStringLiteral(" Faturamento "));
        tbsConsulta = pgc->addPage(QStringLiteral("tbsConsulta"), QStringLiteral("Consulta"));
        pgc->onChanging = [this](QObject*, bool& ok) {
            events << QStringLiteral("changing:") + pgc->activePage()->objectName();
            ok = allow;
        };
        pgc->onChange = [this](QObject*) { events << QStringLiteral("change:") + pgc->activePage()->objectName(); };
        form.resize(400, 300);
        form.show();
    }
    void userClicksTab(int index) {
        QTabBar* bar = pgc->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
};

} // namespace

TEST(PageControl, UserTabChangeRunsChangingThenChange) {
    Pages p;
    p.userClicksTab(2);
    EXPECT_EQ(p.pgc->activePage(), p.tbsConsulta);
    EXPECT_EQ(p.events, (QStringList{QStringLiteral("changing:tbsExpedicao"), QStringLiteral("change:tbsConsulta")}));
}

TEST(PageControl, RefusedChangeKeepsThePage) {
    Pages p;
    p.allow = false;
    p.userClicksTab(1);
    EXPECT_EQ(p.pgc->activePage(), p.tbsExpedicao);
    EXPECT_EQ(p.pgc->currentWidget(), p.tbsExpedicao);
    EXPECT_EQ(p.events, QStringList{QStringLiteral("changing:tbsExpedicao")});
}

TEST(PageControl, CodeSetsPagesAndVisibilityWithoutEvents) {
    Pages p;
    p.pgc->setActivePage(p.tbsFaturamento);
    p.tbsExpedicao->setTabVisible(false);
    EXPECT_EQ(p.pgc->activePage(), p.tbsFaturamento);
    EXPECT_FALSE(p.tbsExpedicao->tabVisible());
    EXPECT_TRUE(p.tbsConsulta->tabVisible());
    // Hiding the shown page moves to another visible one.
    p.tbsFaturamento->setTabVisible(false);
    EXPECT_EQ(p.pgc->activePage(), p.tbsConsulta);
    EXPECT_TRUE(p.events.isEmpty());
}

TEST(LogPane, LinesKeepTheirColours) {
    Form form;
    LogPane log(QStringLiteral("Memo_Log"), &form);
    log.addStep(QStringLiteral("Gerando TX2..."));
    log.addSuccess(QStringLiteral("NF-e autorizada"));
    log.addError(QStringLiteral("<b>Rejeição 539</b>"));
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("Gerando TX2..."), QStringLiteral("NF-e autorizada"),
                                        QStringLiteral("<b>Rejeição 539</b>")}));
    EXPECT_EQ(log.lineColor(0), colors::clBlack);
    EXPECT_EQ(log.lineColor(1), colors::clGreen);
    EXPECT_EQ(log.lineColor(2), colors::clRed);
}

TEST(Clipboard, TextRoundTrips) {
    Clipboard::setText(QStringLiteral("****** Mensagem Técnica ******\nORA-1"));
    EXPECT_EQ(Clipboard::text(), QStringLiteral("****** Mensagem Técnica ******\nORA-1"));
}

TEST(Colors, NamesNumbersAndHexReadAsTheOriginal) {
    struct Case { const char* text; QColor color; };
    const Case cases[] = {
        {"clWindowText", QColor(0, 0, 0)},   {"clRed", QColor(255, 0, 0)},      {"CLNAVY", QColor(0, 0, 128)},
        {"255", QColor(255, 0, 0)},          {"$00FF0000", QColor(0, 0, 255)},  {"32768", QColor(0, 128, 0)},
        {"-16777201", colors::clBtnFace},    {" clGreen ", QColor(0, 128, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(colorFromName(QString::fromLatin1(c.text)), c.color) << c.text;
    EXPECT_FALSE(colorFromName(QStringLiteral("azul")).isValid());
    EXPECT_FALSE(colorFromName(QString()).isValid());
}

TEST(Colors, LooksSetStateAndBackground) {
    QLineEdit edit;
    applyLook(&edit, Look::ReadOnly);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.palette().color(QPalette::Base), colors::clMenu);
    applyLook(&edit, Look::Disabled);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Base), colors::clBtnFace);
    applyLook(&edit, Look::Editable);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.palette().color(QPalette::Base), colors::clWindow);
}

TEST(ToolBar, ArrangesButtonsByTag) {
    Form form;
    ToolBar bar(QStringLiteral("ToolBar1"), &form);
    auto* sair = bar.addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    auto* localiza = bar.addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"));
    auto* frete = bar.addButton(QStringLiteral("b_frete"), QStringLiteral("Fre&te"));
    setTag(sair, 9);
    setTag(localiza, 1);
    setTag(frete, 1);
    bar.arrangeByTag();
    EXPECT_EQ(bar.widgets(), (QList<QWidget*>{localiza, frete, sair}));
    EXPECT_EQ(sair->hint(), QStringLiteral("Fechar a tela"));
}

namespace {

struct Translated {
    TranslationDispatcher dispatcher{QStringLiteral("siLangDispatcher_Main")};
    Form form;
    QLabel* label;
    Translator* translator;
    Translated() {
        form.setObjectName(QStringLiteral("F_DetailGrid5"));
        form.setCaption(QStringLiteral("Cadastro"));
        label = new QLabel(QStringLiteral("Cliente"), &form);
        label->setObjectName(QStringLiteral("Label1"));
        translator = new Translator(&form, &dispatcher);
        translator->addCaption(QString(), {QStringLiteral("Cadastro"), QStringLiteral("Registro"), QStringLiteral("Record")});
        translator->addCaption(QStringLiteral("Label1"), {QStringLiteral("Cliente"), QString(), QStringLiteral("Customer")});
        translator->addHint(QStringLiteral("Label1"), {QStringLiteral("Código do cliente"), QStringLiteral("Código del cliente"), QString()});
        translator->addString(QStringLiteral("IDS_0"), {QStringLiteral("Deseja excluir registro?"),
                                                        QStringLiteral("Desea borrar el registro?"),
                                                        QStringLiteral("Do you delete record?")});
        translator->apply();
    }
};

} // namespace

TEST(Translation, SwitchingLanguageRetranslatesCaptionsHintsAndTexts) {
    Translated t;
    t.dispatcher.setActiveLanguage(3);
    EXPECT_EQ(t.form.caption(), QStringLiteral("Record"));
    EXPECT_EQ(t.label->text(), QStringLiteral("Customer"));
    EXPECT_EQ(t.label->toolTip(), QStringLiteral("Código do cliente"));  // no English hint: Portuguese stays
    EXPECT_EQ(t.translator->text(QStringLiteral("IDS_0")), QStringLiteral("Do you delete record?"));

    t.dispatcher.setActiveLanguage(2);
    EXPECT_EQ(t.label->text(), QStringLiteral("Cliente"));  // no Spanish caption: Portuguese stays
    EXPECT_EQ(t.label->toolTip(), QStringLiteral("Código del cliente"));
    EXPECT_EQ(t.translator->translate(QStringLiteral("Deseja excluir registro?")), QStringLiteral("Desea borrar el registro?"));

    t.dispatcher.setActiveLanguage(1);
    EXPECT_EQ(t.form.caption(), QStringLiteral("Cadastro"));
    EXPECT_EQ(t.translator->text(QStringLiteral("IDS_0")), QStringLiteral("Deseja excluir registro?"));
}

TEST(Translation, UnknownLanguageNumberFallsBackToPortuguese) {
    Translated t;
    t.dispatcher.setActiveLanguage(3);
    t.dispatcher.setActiveLanguage(7);
    EXPECT_EQ(t.dispatcher.activeLanguage(), 1);
    EXPECT_EQ(t.label->text(), QStringLiteral("Cliente"));
    EXPECT_EQ(t.translator->text(QStringLiteral("IDS_9")), QStringLiteral("IDS_9"));
    EXPECT_EQ(t.translator->translate(QStringLiteral("Texto livre")), QStringLiteral("Texto livre"));
}
