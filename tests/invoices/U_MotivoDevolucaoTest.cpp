// The return reasons' list and record form: the active filter, a new reason's
// defaults, the weight-break flag that cannot be taken back, and deleting.
#include "invoices/U_MotivoDevolucao.h"
#include "invoices/U_MotivoDevolucaoDetalhe.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace zelta::test {

namespace {

// The demo's reasons (demo/76_motivos_devolucao.sql): 11, 12 and 13 active
// (13 a weight break), 14 inactive.
class MotivoDevolucaoTest : public LibraryTest {
protected:
    // The demo scripts run before the form is created, and through the db that the base set-up
    // provides, so the list finds the reasons on its first reading.
    void SetUp() override {
        LibraryTest::SetUp();
        carregaDemo(db, {"01_empresas.sql", "76_motivos_devolucao.sql"});
        lista = new TF_MotivoDevolucao(nullptr);
        showActive(*lista);
    }
    // The form goes before the base class tears down, because its query works on that database.
    // The null check covers a SetUp that failed before the form was made, since TearDown still
    // runs then.
    void TearDown() override {
        if (lista) lista->free();
        LibraryTest::TearDown();
    }

    // Walks the form's own query, so the result carries the filter and the order the grid shows.
    // It leaves the cursor at the end of the rows, so callers use first or locate before they read
    // a field.
    QList<int> codigosListados() {
        QList<int> codigos;
        db::Query& q = lista->Q_MotivoDevolucao;
        for (q.first(); !q.eof(); q.next()) codigos << q.fieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").asInteger();
        return codigos;
    }
    // Runs acao inside the detail form of one reason. The expectation is queued before the click
    // because the form opens during it, and acao has to close the form itself, with B_Grava or
    // B_Sair. A code absent from the current list fails here, but the ASSERT leaves only this
    // helper, not the calling test.
    void altera(int codigo, std::function<void(TF_MotivoDevolucaoDetalhe&)> acao) {
        ASSERT_TRUE(lista->Q_MotivoDevolucao.locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), codigo)) << codigo;
        runner.expectForm<TF_MotivoDevolucaoDetalhe>(std::move(acao));
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    // Reads one column from the table itself, so neither the list's filter nor an unsaved edit
    // affects the answer. The column name is spliced in because SQL cannot bind identifiers, while
    // the code is bound. A missing row gives an invalid QVariant, which the deleting test relies
    // on.
    QVariant coluna(int codigo, const char* nome) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA "
                                       "WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :C")
                            .arg(QString::fromLatin1(nome)),
                        {{QStringLiteral("C"), codigo}});
    }

    TF_MotivoDevolucao* lista = nullptr;
};

} // namespace

TEST_F(MotivoDevolucaoTest, TheFilterListsActiveReasonsFirstAndInactiveOnesOnClick) {
    EXPECT_TRUE(lista->RB_Ativo->isChecked());
    EXPECT_EQ(codigosListados(), (QList<int>{11, 12, 13}));
    lista->Q_MotivoDevolucao.first();
    EXPECT_EQ(lista->Q_MotivoDevolucao.fieldByName("DESCRICAO_CONFIRMAR").asString(), QStringLiteral("Sim"));
    EXPECT_TRUE(salvaArtefato(*lista, QStringLiteral("TF_MotivoDevolucao.png")));
    lista->RB_Inativo->click();
    EXPECT_EQ(codigosListados(), (QList<int>{14}));
    // The grid (or its inner view) has the focus after a click.
    EXPECT_TRUE(focusedName().startsWith(QStringLiteral("DBGrid1"))) << focusedName().toStdString();
    lista->RB_Ativo->click();
    EXPECT_EQ(codigosListados(), (QList<int>{11, 12, 13}));
}

TEST_F(MotivoDevolucaoTest, ANewReasonStartsActiveConfirmedWithoutWeightBreakAndIsStoredSo) {
    int codigo = 0;
    // The body runs during the click on B_Novo below. It captures codigo by reference so that the
    // checks after the click know which number the new reason was given.
    runner.expectForm<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe& d) {
        db::Query& m = lista->Q_MotivoDevolucao;
        // The form edits the list's query, so the new row's code can be read there before it is
        // stored.
        codigo = m.fieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").asInteger();
        EXPECT_GE(codigo, 100);
        EXPECT_FALSE(d.DBCheckBox_QuebraPeso->isChecked());
        EXPECT_TRUE(d.DBCheckBox_QuebraPeso->isEnabled());
        EXPECT_TRUE(d.DBCheckBox_Confirmar->isChecked());
        EXPECT_TRUE(d.DBCheckBox_Ativo->isChecked());
        EXPECT_EQ(d.DBLookup_Setor->count(), 3);
        typeInto(d, QStringLiteral("DBEdit_Descricao"), QStringLiteral("Cliente recusou a mercadoria"));
        d.DBLookup_Setor->setKeyValue(7602);
        // Written to the field as well, so that the stored value does not depend on setKeyValue
        // alone reaching the dataset.
        m.fieldByName("ID_SETOR_OCORRENCIA_DEVOLUCAO").setValue(7602);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_MotivoDevolucaoDetalhe.png")));
        click(d, QStringLiteral("B_Grava"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
    EXPECT_EQ(coluna(codigo, "DESCRICAO").toString(), QStringLiteral("Cliente recusou a mercadoria"));
    EXPECT_EQ(coluna(codigo, "SEQUENCIAL_MOTIVO_DEVOLUCAO").toInt(), codigo);
    EXPECT_EQ(coluna(codigo, "QUEBRA_PESO").toInt(), 0);
    EXPECT_EQ(coluna(codigo, "CONFIRMAR_MOTIVO").toInt(), 1);
    EXPECT_EQ(coluna(codigo, "ATIVO").toInt(), 1);
    EXPECT_EQ(coluna(codigo, "ID_SETOR_OCORRENCIA_DEVOLUCAO").toInt(), 7602);
    // The list is read again on close: the new reason is listed with its texts.
    EXPECT_EQ(codigosListados(), (QList<int>{11, 12, 13, codigo}));
    ASSERT_TRUE(lista->Q_MotivoDevolucao.locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), codigo));
    EXPECT_EQ(lista->Q_MotivoDevolucao.fieldByName("DESCRICAO_QUEBRA_PESO").asString(), QStringLiteral("Não"));
    EXPECT_EQ(lista->Q_MotivoDevolucao.fieldByName("DESCRICAO_CONFIRMAR").asString(), QStringLiteral("Sim"));
}

TEST_F(MotivoDevolucaoTest, AWeightBreakOnceStoredCannotBeTakenBack) {
    const struct {
        int codigo;
        bool travado;
    } casos[] = {{13, true}, {11, false}, {12, false}};
    for (const auto& c : casos)
        altera(c.codigo, [&](TF_MotivoDevolucaoDetalhe& d) {
            EXPECT_EQ(d.DBCheckBox_QuebraPeso->isEnabled(), !c.travado) << c.codigo;
            click(d, QStringLiteral("B_Sair"));
        });
    // Reason 11 was just shown to be unlocked; ticking and saving it here is what must lock it
    // when the form is opened again.
    altera(11, [&](TF_MotivoDevolucaoDetalhe& d) {
        click(d, QStringLiteral("DBCheckBox_QuebraPeso"));
        click(d, QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(coluna(11, "QUEBRA_PESO").toInt(), 1);
    ASSERT_TRUE(lista->Q_MotivoDevolucao.locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 11));
    EXPECT_EQ(lista->Q_MotivoDevolucao.fieldByName("DESCRICAO_QUEBRA_PESO").asString(), QStringLiteral("Sim"));
    altera(11, [&](TF_MotivoDevolucaoDetalhe& d) {
        EXPECT_FALSE(d.DBCheckBox_QuebraPeso->isEnabled());
        click(d, QStringLiteral("B_Sair"));
    });
}

TEST_F(MotivoDevolucaoTest, DeactivatingAReasonMovesItToTheInactiveListAndDeletingRemovesIt) {
    altera(12, [&](TF_MotivoDevolucaoDetalhe& d) {
        click(d, QStringLiteral("DBCheckBox_Ativo"));
        click(d, QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(codigosListados(), (QList<int>{11, 13}));
    lista->RB_Inativo->click();
    EXPECT_EQ(codigosListados(), (QList<int>{12, 14}));
    // Deleting acts on the current row, and 14 is still listed beside the deactivated 12 here.
    ASSERT_TRUE(lista->Q_MotivoDevolucao.locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 14));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    click(*lista, QStringLiteral("B_Exclui"));
    dialogs.verify();
    // An invalid value means the row has left the table and is not merely filtered out of the
    // list.
    EXPECT_FALSE(coluna(14, "DESCRICAO").isValid());
    EXPECT_EQ(codigosListados(), (QList<int>{12}));
}

} // namespace zelta::test
