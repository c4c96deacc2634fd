// A row of buttons wraps in a narrow window: every button stays inside the
// window, in its order, and a wide window keeps them on one row.
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Form.h"
#include "platform/ui/ToolBar.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zelta::ui;

namespace {

// Fixed-size boxes so the widths do not hang on the style's fonts.
QWidget* caixa(QWidget* pai, int largura, int altura) {
    auto* w = new QWidget(pai);
    w->setFixedSize(largura, altura);
    return w;
}

void mostra(QWidget& w) {
    w.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

} // namespace

TEST(FlowLayout, WrapsItemsInOrderOntoRowsAsHighAsTheirTallest) {
    struct Caso {
        int largura;            // of the layout's area
        QList<QPoint> posicoes; // where the four boxes go
        int altura;             // heightForWidth
    };
    // Boxes 100x20, 150x30, 80x20, 200x20; spacing 10, margins 5.
    const Caso casos[] = {
        {600, {{5, 10}, {115, 5}, {275, 10}, {365, 10}}, 40}, // one row of 565: 30 high
        {400, {{5, 10}, {115, 5}, {275, 10}, {5, 45}}, 70},   // 4th at 365+200 > 395: second row
        {260, {{5, 5}, {5, 35}, {165, 40}, {5, 75}}, 100},    // 2nd at 115+150 > 255; 3rd beside it
        {120, {{5, 5}, {5, 35}, {5, 75}, {5, 105}}, 130},     // one a row, even the one wider than the area
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.largura);
        QWidget janela;
        auto* fluxo = new FlowLayout;
        fluxo->setContentsMargins(5, 5, 5, 5);
        fluxo->setSpacing(10);
        QList<QWidget*> caixas = {caixa(&janela, 100, 20), caixa(&janela, 150, 30), caixa(&janela, 80, 20),
                                  caixa(&janela, 200, 20)};
        for (QWidget* w : caixas) fluxo->addWidget(w);
        janela.setLayout(fluxo);
        EXPECT_EQ(fluxo->heightForWidth(c.largura), c.altura);
        fluxo->setGeometry(QRect(0, 0, c.largura, c.altura));
        for (int i = 0; i < caixas.size(); ++i) EXPECT_EQ(caixas[i]->pos(), c.posicoes[i]) << "box " << i;
    }
}

TEST(FlowLayout, HiddenItemsTakeNoPlaceAndTheMinimumIsTheWidestItem) {
    QWidget janela;
    auto* fluxo = new FlowLayout(&janela);
    fluxo->setContentsMargins(0, 0, 0, 0);
    fluxo->setSpacing(4);
    QWidget* a = caixa(&janela, 60, 20);
    QWidget* oculto = caixa(&janela, 500, 20);
    QWidget* b = caixa(&janela, 90, 20);
    for (QWidget* w : {a, oculto, b}) fluxo->addWidget(w);
    oculto->hide();
    EXPECT_EQ(fluxo->minimumSize(), QSize(90, 20));
    EXPECT_EQ(fluxo->sizeHint(), QSize(154, 20));
    fluxo->setGeometry(QRect(0, 0, 154, 20));
    EXPECT_EQ(b->pos(), QPoint(64, 0));
    // insertWidget puts a widget where it is asked, past the end last.
    QWidget* c = caixa(&janela, 10, 20);
    fluxo->insertWidget(0, c);
    QWidget* d = caixa(&janela, 10, 20);
    fluxo->insertWidget(99, d);
    EXPECT_EQ(fluxo->itemAt(0)->widget(), c);
    EXPECT_EQ(fluxo->itemAt(fluxo->count() - 1)->widget(), d);
}

TEST(ToolBar, ButtonsWrapInsideANarrowWindowAndTheStripGrowsWithThem) {
    Form janela;
    auto* raiz = new QVBoxLayout(&janela);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* barra = new ToolBar(QStringLiteral("ToolBar1"), &janela);
    raiz->addWidget(barra);
    auto* resto = new QWidget(&janela);
    raiz->addWidget(resto, 1);
    QList<QWidget*> botoes;
    for (int i = 0; i < 14; ++i)
        botoes << barra->addButton(QStringLiteral("B_%1").arg(i), QStringLiteral("Botão número %1").arg(i));
    janela.resize(400, 300);
    mostra(janela);
    const int umaLinha = botoes[0]->height();
    EXPECT_LE(janela.width(), 400);
    for (QWidget* b : botoes) {
        SCOPED_TRACE(b->objectName().toStdString());
        const QRect onde(b->mapTo(&janela, QPoint(0, 0)), b->size());
        EXPECT_TRUE(janela.rect().contains(onde)) << onde.x() << ',' << onde.y();
        EXPECT_FALSE(resto->geometry().intersects(onde));
    }
    EXPECT_GT(barra->height(), 3 * umaLinha);
    // In order: left to right, then the next row.
    for (int i = 1; i < botoes.size(); ++i)
        EXPECT_TRUE(botoes[i]->y() > botoes[i - 1]->y() ||
                    (botoes[i]->y() == botoes[i - 1]->y() && botoes[i]->x() > botoes[i - 1]->x()));
    // A wide window: one row again.
    janela.resize(3000, 300);
    QApplication::processEvents();
    for (QWidget* b : botoes) EXPECT_EQ(b->y(), botoes[0]->y());
    EXPECT_LT(barra->height(), 2 * umaLinha);
}
