/*
 * Scripted steps shared by the tests of the earlier incoming invoice, driving the list, detail and
 * item windows as a clerk would. The steps stack: abreLista opens the list, abreNa filters it and
 * lands on a note, and altera and noPrimeiroItem go on from there into the detail window. The list
 * window is reached through the global F_Nota_Entrada, which lives until a test or TearDown frees
 * it. A modal form's handler is registered before the click that opens the form, because the form
 * runs inside that click.
 */
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"

#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QDir>
#include "platform/core/Exception.h"

namespace zelta::test {

bool grava(TF_Nota_Entrada& j, const std::function<void(db::Query&)>& muda) {
    db::Query& q = j.Q_Nota_Entrada;
    // A row already in insert or edit keeps its pending values and takes the change on top.
    if (q.state() == db::State::Browse) q.edit();
    muda(q);
    // Only Abort counts as a refusal; any other exception reaches the test, as does an Abort
    // thrown by the change itself, which runs before this block.
    try {
        q.post();
        q.applyUpdates();
        q.commitUpdates();
        return true;
    } catch (const Abort&) {
        return false;
    }
}

void NotaEntradaAntigaTest::SetUp() {
    LibraryTest::SetUp();
    // The fixtures' supplier documents carry no signature: the clerk confirms
    // each save, unless a test expects the question itself.
    dialogs.answerAlways(QStringLiteral("^O XML do documento .* não traz a assinatura digital do emitente"), ui::mrYes);
    // Nor a signature of a test certificate no trusted authority issued.
    dialogs.answerAlways(QStringLiteral("^A assinatura digital do XML do documento .* não pôde ser confirmada"),
                         ui::mrYes);
    carregaDemo(db,
                {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql", "30_notas_entrada_antigas.sql"});
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0"));
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(11); END;"));
}

// The list may never have been opened, or the test may have freed it, hence the check. A row left
// in edit is cancelled before the window goes, and the window goes before the base class tears
// down.
void NotaEntradaAntigaTest::TearDown() {
    if (TF_Nota_Entrada* janela = F_Nota_Entrada) {
        if (janela->Q_Nota_Entrada.active() && janela->Q_Nota_Entrada.state() != db::State::Browse)
            janela->Q_Nota_Entrada.cancel();
        janela->free();
    }
    LibraryTest::TearDown();
}

TF_Nota_Entrada& NotaEntradaAntigaTest::abreLista() {
    ExecutaNotaEntrada(false);
    EXPECT_TRUE(F_Nota_Entrada);
    return *F_Nota_Entrada;
}

QStringList NotaEntradaAntigaTest::notasListadas(TF_Nota_Entrada& janela) {
    QStringList notas;
    db::Query& q = janela.Q_Nota_Entrada;
    if (!q.active()) return notas;
    for (int i = 0; i < q.rowCount(); ++i)
        notas << q.atRow(i, [&] { return q.fieldByName("NOTA_ENTRADA").asString(); });
    return notas;
}

TF_Nota_Entrada& NotaEntradaAntigaTest::abreNa(int sequencial) {
    TF_Nota_Entrada& j = abreLista();
    j.Combo_Empresa->setKeyValue(0);
    j.CheckBox6->setChecked(false);
    // Setting the box from code emits no click in Qt, so its handler is called by hand before the
    // search runs.
    j.CheckBox6Click(j.CheckBox6);
    j.b_executaClick(nullptr);
    EXPECT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial)) << sequencial;
    // As the change button leaves the detail window for the note.
    j.detalhe()->HabilitaFornecedorOuCliente(int(j.Q_Nota_Entrada.fieldByName("DEVOLUCAO").asInteger()));
    return j;
}

void NotaEntradaAntigaTest::salvaImagem(QWidget& w, const QString& nome) { EXPECT_TRUE(salvaArtefato(w, nome)); }

void NotaEntradaAntigaTest::altera(int sequencial, const std::function<void(TF_Nota_Entrada_Detalhe&)>& acao) {
    TF_Nota_Entrada& j = abreNa(sequencial);
    runner.expectForm<TF_Nota_Entrada_Detalhe>([&](TF_Nota_Entrada_Detalhe& d) {
        acao(d);
        // The action may have closed the window itself.
        if (d.isVisible()) d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    runner.verify();
}

void NotaEntradaAntigaTest::noPrimeiroItem(
    int nota, const std::function<void(db::Query&)>& cabecalho,
    const std::function<void(TF_Nota_Entrada_Detalhe&, TF_Nota_Entrada_Detalhe_Item&)>& acao) {
    using Detalhe = TF_Nota_Entrada_Detalhe;
    using Item = TF_Nota_Entrada_Detalhe_Item;
    TF_Nota_Entrada& j = abreNa(nota);
    runner.expectForm<Detalhe>([&](Detalhe& d) {
        // An empty function leaves the header in browse, so the cancel further down is skipped
        // too.
        if (cabecalho) {
            d.Cabecalho().edit();
            cabecalho(d.Cabecalho());
        }
        // Registered from within the detail's handler, so it is ready when the item button is
        // clicked below.
        runner.expectForm<Item>([&](Item& item) {
            acao(d, item);
            if (item.isVisible()) {
                if (d.Q_Item_Entrada.state() != db::State::Browse) d.Q_Item_Entrada.cancel();
                item.Cancela();
                item.close();
            }
        });
        d.DBGrid3->clearSelection();
        ui::performClick(d.b_modifica_item);
        // The header change was never posted; cancelling drops it before the window closes.
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        if (d.isVisible()) d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    runner.verify();
}

} // namespace zelta::test
