// What the cut-text check finds in a window: texts too wide or too tall for
// their controls, numbers and dates cut in grid cells, an "&" shown as typed
// or meant as typed, and controls' or fields' names shown as captions; and
// what it lets pass.
#include "platform/ui/TextFit.h"

#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zelta;

namespace {

template <typename W>
W* add(QWidget& window, const QString& name, int width = 0, int height = 0) {
    auto* w = new W(&window);
    w->setObjectName(name);
    window.layout()->addWidget(w);
    if (width > 0) w->setFixedWidth(width);
    if (height > 0) w->setFixedHeight(height);
    return w;
}

QString found(const QList<ui::ClippedText>& list, const QString& control) {
    QStringList faults;
    for (const ui::ClippedText& c : list)
        if (c.control == control) faults << ui::faultName(c.fault);
    faults.sort();
    return faults.join(u',');
}

} // namespace

TEST(TextFit, FindsWhatAClerkCannotReadAndLetsTheRestPass) {
    QWidget window;
    window.resize(900, 900);
    new QVBoxLayout(&window);
    struct Caso {
        const char* control;
        const char* esperado; // the faults found, sorted, comma-separated; empty: none
    };
    add<QLabel>(window, QStringLiteral("lblCurto"), 30)->setText(QStringLiteral("Razão Social do Cliente"));
    add<QLabel>(window, QStringLiteral("lblBaixo"), 300, 6)->setText(QStringLiteral("Situação SVC-RS"));
    add<QLabel>(window, QStringLiteral("lblInteiro"), 300)->setText(QStringLiteral("Situação SVC-RS"));
    auto* atalho = add<QLabel>(window, QStringLiteral("lblAtalho"), 300);
    add<QLabel>(window, QStringLiteral("lblEComercial"), 300)->setText(QStringLiteral("Perdas & Danos"));
    add<QLabel>(window, QStringLiteral("Label12"), 300)->setText(QStringLiteral("Label12"));
    add<QLabel>(window, QStringLiteral("Cliente"), 300)->setText(QStringLiteral("Cliente"));
    add<QCheckBox>(window, QStringLiteral("CkbAbertas"), 300)->setText(QStringLiteral("CkbAbertas"));
    add<QCheckBox>(window, QStringLiteral("ckAbertas"), 300)->setText(QStringLiteral("Abertas"));
    add<QPushButton>(window, QStringLiteral("btnPerdas"), 300)->setText(QStringLiteral("Perdas & Danos"));
    add<QPushButton>(window, QStringLiteral("btnGravar"), 300)->setText(QStringLiteral("&Gravar"));
    add<QPushButton>(window, QStringLiteral("btnEspremido"), 300, 5)->setText(QStringLiteral("Gravar"));
    add<QLineEdit>(window, QStringLiteral("edNome"), 60)->setText(QStringLiteral("Frigorífico Pantanal Carnes Ltda"));
    add<QLineEdit>(window, QStringLiteral("edCodigo"), 120)->setText(QStringLiteral("4103"));
    auto* combo = add<QComboBox>(window, QStringLiteral("cbCampo"), 200);
    combo->addItems({QStringLiteral("Número do Título"), QStringLiteral("Numero_Titulo")});
    add<QGroupBox>(window, QStringLiteral("gbPeriodo"), 40)->setTitle(QStringLiteral("Período de Emissão"));

    auto* model = new QStandardItemModel(2, 2, &window);
    model->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Razão Social")});
    model->setItem(0, 0, new QStandardItem(QStringLiteral("27/12/2026 09:36:12")));
    model->setItem(0, 1, new QStandardItem(QStringLiteral("Supermercado Amambay S.A. e Filiais do Norte")));
    model->setItem(1, 0, new QStandardItem(QStringLiteral("28/12/2026")));
    auto* tree = add<QTreeView>(window, QStringLiteral("tvLista"));
    tree->setRootIsDecorated(false);
    tree->setModel(model);
    tree->setColumnWidth(0, 90);
    tree->setColumnWidth(1, 60);
    auto* names = new QStandardItemModel(0, 1, &window);
    names->setHorizontalHeaderLabels({QStringLiteral("Cod_Cli")});
    add<QTreeView>(window, QStringLiteral("tvCampos"), 300)->setModel(names);

    test::showActive(window);
    // Set once shown, as a window sets a caption after its opening: the "&" shows as typed.
    atalho->setText(QStringLiteral("&Local"));
    const QList<ui::ClippedText> list = ui::clippedTexts(window);
    const Caso casos[] = {
        {"lblCurto", "largura"},         {"lblBaixo", "altura"},     {"lblInteiro", ""},
        {"lblAtalho", "&"},              {"lblEComercial", ""},      {"Label12", "nome"},
        {"Cliente", ""},                 {"CkbAbertas", "nome"},     {"ckAbertas", ""},
        {"btnPerdas", "&"},              {"btnGravar", ""},          {"btnEspremido", "altura"},
        {"edNome", "largura"},           {"edCodigo", ""},           {"cbCampo", "nome"},
        {"gbPeriodo", "largura"},        {"tvLista[Data]", "largura"}, {"tvLista[Razão Social]", ""},
        {"tvCampos.coluna 0", "nome"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(found(list, QString::fromUtf8(c.control)).toStdString(), c.esperado) << c.control;
}
