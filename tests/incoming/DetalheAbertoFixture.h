#pragma once
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {

// The demo notes of company 10 with the detail window opened on one of them.
class DetalheAberto : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        completaItensDemo();
    }
    // Opens the note with "Altera", runs `acao` on the window and closes it without saving.
    void altera(int nota, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, db::Query&)>& acao) {
        TF_Nota_Entrada_Novo& j = F_Nota_Entrada_Novo ? *F_Nota_Entrada_Novo : abreLista();
        ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        ASSERT_TRUE(vaiPara(j, nota)) << nota;
        bool mostrou = false;
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            mostrou = true;
            db::Query& q = j.Q_Nota_Entrada;
            acao(d, q);
            if (q.state() == db::State::Edit || q.state() == db::State::Insert) q.cancel();
            if (q.fieldByName("SITUACAO").asString() == QLatin1String("D"))
                dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), ui::mrYes);
            d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        EXPECT_TRUE(mostrou);
        runner.verify();
        dialogs.verify();
    }
    // Keeps the window's picture beside the test program.
    static void guardaImagem(QWidget& janela, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        janela.grab().save(pasta + QLatin1Char('/') + nome);
    }
    // Chooses a tab as the clerk does (the tab change runs).
    static void clickTab(ui::PageControl& paginas, ui::TabSheet* pagina) { paginas.setCurrentIndex(paginas.indexOf(pagina)); }
    int conta(const QString& sql) { return db.value(sql).toInt(); }
};

} // namespace zelta::test
