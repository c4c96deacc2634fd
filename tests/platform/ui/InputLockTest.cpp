// The input lock a window holds while an action pumps events during an
// outside call: what it holds takes no click, and each widget gets back the
// state it had, also after a throw.
#include "platform/ui/InputLock.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using zelta::ui::InputLock;

namespace {

struct Janela {
    QWidget janela;
    QWidget* pagina = new QWidget(&janela);
    QTableView* grade = new QTableView(pagina);
    QPushButton* envia = new QPushButton(QStringLiteral("Envia"), &janela);
    QPushButton* desligado = new QPushButton(QStringLiteral("Cancela"), &janela);
    QPushButton* parar = new QPushButton(QStringLiteral("Parar"), &janela);
    int cliques = 0;
    Janela() {
        auto* l = new QVBoxLayout(&janela);
        for (QWidget* w : {pagina, static_cast<QWidget*>(envia), static_cast<QWidget*>(desligado),
                           static_cast<QWidget*>(parar)})
            l->addWidget(w);
        desligado->setEnabled(false);
        QObject::connect(envia, &QPushButton::clicked, [this] { ++cliques; });
        janela.show();
    }
};

// Held: the page and the grid in it, and the button, take nothing; the stop
// button left out still does. Released: each is as before, the one that was
// off stays off.
TEST(InputLock, HoldsWhatItIsGivenAndGivesEachItsOwnStateBack) {
    Janela j;
    {
        InputLock trava{j.pagina, j.envia, j.desligado, nullptr};
        EXPECT_TRUE(trava.locked());
        EXPECT_FALSE(j.pagina->isEnabled());
        EXPECT_FALSE(j.grade->isEnabled()) << "a page's grids are held with it";
        QTest::mouseClick(j.envia, Qt::LeftButton);
        EXPECT_EQ(j.cliques, 0);
        EXPECT_TRUE(j.parar->isEnabled());
        // Held twice, given back once, as it was before the first hold.
        trava.lock({j.envia});
        trava.release();
        EXPECT_FALSE(trava.locked());
        EXPECT_TRUE(j.envia->isEnabled());
        trava.lock({j.envia});
    }
    EXPECT_TRUE(j.pagina->isEnabled());
    EXPECT_TRUE(j.grade->isEnabled());
    EXPECT_TRUE(j.envia->isEnabled());
    EXPECT_FALSE(j.desligado->isEnabled()) << "a button that was off stays off";
    QTest::mouseClick(j.envia, Qt::LeftButton);
    EXPECT_EQ(j.cliques, 1);
}

// A widget under a disabled parent keeps its own setting; one destroyed while
// held is skipped; a throw out of the action gives everything back.
TEST(InputLock, KeepsOwnSettingsSkipsTheDestroyedAndReleasesOnAThrow) {
    Janela j;
    auto* extra = new QPushButton(QStringLiteral("Extra"), &j.janela);
    try {
        InputLock trava{j.pagina, j.grade, extra};
        delete extra;
        throw std::runtime_error("falha da chamada");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(j.pagina->isEnabled());
    EXPECT_TRUE(j.grade->isEnabled());

    j.pagina->setEnabled(false);
    {
        InputLock trava{j.grade};
    }
    j.pagina->setEnabled(true);
    EXPECT_TRUE(j.grade->isEnabled()) << "held under a disabled page, it was on of its own";
}

} // namespace
