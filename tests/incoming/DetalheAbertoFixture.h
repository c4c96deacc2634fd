#pragma once
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QByteArray>
#include <QDir>
#include <sqlite3.h>

namespace zelta::test {

// The demo notes of company 10 with the detail window opened on one of them.
class DetalheAberto : public NotaEntradaTest {
protected:
    using NotaEntradaTest::NotaEntradaTest;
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
    // The server finds nothing new: the divergences are the ones the test wrote.
    void validacaoMantemDivergencias() {
        db::oracompat::Routine r;
        r.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA");
        r.kind = db::oracompat::Routine::Procedure;
        r.params = {{QStringLiteral("P_NOTA"), db::ParamDirection::In, db::oracompat::SqlType::of(db::oracompat::SqlType::Number)}};
        r.body = [](db::oracompat::RoutineCall&) -> QVariant { return QVariant(); };
        db.routines().add(r);
    }
    // The database refuses the updates of the note table that `quando` picks
    // (a condition over OLD and NEW), as a fiscal audit lock would; `gatilho`
    // names the refusal for recusaAtualizacaoNotaFim.
    void recusaAtualizacaoNota(const char* gatilho, const char* quando) {
        char* erro = nullptr;
        const QByteArray sql = QByteArray("CREATE TRIGGER ") + gatilho +
                               " BEFORE UPDATE ON \"ZELTA_MAT.NOTA_ENTRADA\" WHEN " + quando +
                               " BEGIN SELECT RAISE(ABORT, 'ORA-20002: Nota em auditoria fiscal'); END";
        ASSERT_EQ(sqlite3_exec(db.engine().handle(), sql.constData(), nullptr, nullptr, &erro), SQLITE_OK) << (erro ? erro : "");
    }
    void recusaAtualizacaoNotaFim(const char* gatilho) {
        const QByteArray sql = QByteArray("DROP TRIGGER ") + gatilho;
        ASSERT_EQ(sqlite3_exec(db.engine().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
};

} // namespace zelta::test
