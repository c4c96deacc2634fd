// The demo's incoming notes on the whole demo database, as the host loads it:
// each open note the demo tells as clean closes through the real checks (the
// item rules, the server's validation of what was typed) without a message.
#include "tests/incoming/NotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include "incoming/detail/U_Consulta_Divergencia.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

class DemoFechamentoNotaEntrada : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaDemoCompleta(db);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    }
    QString situacao(int nota) {
        return db
            .value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                       .arg(nota))
            .toString();
    }
    QStringList divergencias(int nota) {
        QStringList l;
        for (const QVariantList& r :
             db.rows(QStringLiteral("SELECT TIPO, DESCRICAO FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY 1, 2")
                         .arg(nota)))
            l << r.value(0).toString() + QLatin1Char(':') + r.value(1).toString();
        return l;
    }
    // "Fechar Nota" on the note as the clerk clicks it; with `item`, the
    // clerk first opens that item, leaves its CFOP edit and saves it.
    // `depois` runs on the window once the note is closed.
    void fecha(int nota, int item = 0, bool divergente = false,
               const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& depois = {}) {
        TF_Nota_Entrada_Novo& j = F_Nota_Entrada_Novo ? *F_Nota_Entrada_Novo : abreLista();
        j.CkbFechadas->setChecked(true);
        j.CkbCanceladas->setChecked(true);
        ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        ASSERT_TRUE(vaiPara(j, nota)) << nota << notasListadas(j).join(QLatin1Char(',')).toStdString();
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Fechar Nota"));
            if (item) {
                ASSERT_TRUE(d.Q_Item_Entrada.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item));
                runner.expectForm<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo& f) {
                    f.edtCFOP->setFocus();
                    f.DBEdit18Exit(f.edtCFOP);
                    f.B_Grava->click();
                    EXPECT_FALSE(f.isVisible());
                    if (f.isVisible()) f.B_SairClick(nullptr);
                });
                d.b_modifica_item->click();
            }
            if (divergente) {
                runner.expectForm<TF_Consulta_Divergencia_Detalhe_Novo>(
                    [](TF_Consulta_Divergencia_Detalhe_Novo& f) { f.close(); });
                dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                               ui::mrYes);
            }
            d.b_conferir_nota->click();
            if (depois) depois(d);
            db::Query& q = j.Q_Nota_Entrada;
            if (q.state() == db::State::Edit || q.state() == db::State::Insert) q.cancel();
            d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        runner.verify();
        dialogs.verify();
    }
};

// The import by order comes from a trading company in another state: its
// interstate CFOP passes the CFOP's state rule when the clerk saves the item,
// and the note, whose items add up to its products, closes.
// The note the closing demo opens fits the clerks' smallest screen (1366×768)
// on every page: the tallest pages lay their groups side by side.
TEST_F(DemoFechamentoNotaEntrada, TheNoteWindowFitsTheSmallestScreenOnEveryPage) {
    TF_Nota_Entrada_Novo& j = abreLista();
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    ASSERT_TRUE(vaiPara(j, 110001));
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        const QSize minimo = d.minimumSizeHint().expandedTo(d.minimumSize());
        EXPECT_LE(minimo.height(), 768);
        EXPECT_LE(minimo.width(), 1366);
        for (ui::TabSheet* pagina : {d.TabSheetCusto, d.TabSheetConferencia})
            EXPECT_LE(pagina->minimumSizeHint().height(), 300) << pagina->objectName().toStdString();
        db::Query& q = j.Q_Nota_Entrada;
        if (q.state() == db::State::Edit || q.state() == db::State::Insert) q.cancel();
        d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    runner.verify();
    dialogs.verify();
}

TEST_F(DemoFechamentoNotaEntrada, TheImportByOrderSavesItsItemAndClosesClean) {
    fecha(117801, 1178011);
    EXPECT_EQ(divergencias(117801), QStringList());
    EXPECT_EQ(situacao(117801), QStringLiteral("F"));
}

// The bags and boxes note: the boxes' deferred ICMS passes the item checks
// as stored, the closing finds no divergence of the note's values, and the
// ICMS summary is the items' (17 % of 8.400,00 taxed,
// the boxes' 4.440,00 deferred), the one the server makes from them.
TEST_F(DemoFechamentoNotaEntrada, TheDeferredBoxesAgreeWithTheSummaryThroughTheClosing) {
    const auto resumo = [this] {
        QStringList l;
        for (const QVariantList& r :
             db.rows(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, "
                                    "TO_CHAR(BASE_CALCULO, 'FM99990.00'), "
                                    "TO_CHAR(ALIQUOTA, 'FM990.00'), TO_CHAR(IMPOSTO_CREDITADO, 'FM99990.00') FROM "
                                    "ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = 110002 ORDER BY 1, 2, 3")))
            l << r.value(0).toString() + QLatin1Char('/') + r.value(1).toString() + QLatin1Char('/') +
                     r.value(2).toString() + QLatin1Char('/') + r.value(3).toString() + QLatin1Char('/') +
                     r.value(4).toString() + QLatin1Char('/') + r.value(5).toString();
        return l;
    };
    const QStringList esperado = {QStringLiteral("1/1/1101/8400.00/17.00/1428.00"),
                                  QStringLiteral("1/3/1101/4440.00/0.00/0.00"),
                                  QStringLiteral("2/3/1101/12840.00/0.00/0.00")};
    EXPECT_EQ(resumo(), esperado);
    // The purchasing side settled the boxes' order and reception: the validation finds those no more, and leaves
    // them as they stand.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA "
                           "= 110002"));
    fecha(110002, 1100022, false, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The taxes tab the clerk reads the summary on.
        d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.tbsImpostos));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("nota_entrada_110002_impostos_diferimento.png")));
    });
    // The items add up to the products and nothing is paid above the note: no divergence of the values.
    for (const QString& d : divergencias(110002))
        EXPECT_FALSE(d.contains(QStringLiteral("Total dos itens")) || d.contains(QStringLiteral("Soma dos títulos")))
            << d.toStdString();
    EXPECT_EQ(db.value(QStringLiteral("SELECT ICMS_DIFERIDO || '/' || VALOR_ICMS_NFE FROM ZELTA_MAT.ITEM_ENTRADA "
                                      "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022"))
                  .toString(),
              QStringLiteral("100/0"));
    // What the server makes of the items is the summary the demo shows.
    db.exec(QStringLiteral("BEGIN ZELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(110002); END;"));
    EXPECT_EQ(resumo(), esperado);
}

} // namespace
} // namespace zelta::test
