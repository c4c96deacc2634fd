// The note detail form as a fiscal clerk opens it from the browser's
// "Altera": what it locks, what its save writes, its lists, discounts and
// tax lines, and the tax-line form.
#include "fiscalnotes/C_PesquisaGlobalXE.h"
#include "fiscalnotes/RegrasNotaFiscalDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisTributacaoDetalhe.h"
#include "frame/C_PesquisaGlobal5.h"
#include "tests/support/LibraryTest.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/ScriptSplitter.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

namespace zelta::test {
namespace {

// The four status check boxes of the browser. Ticking them together lets a test find its note
// whatever the note's status is.
const QStringList kTodas{QStringLiteral("CkbEmEmissao"), QStringLiteral("CkbEmitidas"), QStringLiteral("CkbCanceladas"),
                         QStringLiteral("CkbDenegadas")};

using Acao = std::function<void(TF_NotasFiscaisDetalhe&)>;

// Tests reach the detail form as the clerk does: navegador searches the company's notes, abre
// picks one and presses B_Altera, and the callback works on the open form. What a save must leave
// behind is then read straight from the tables. Callbacks that changed the note either save,
// cancel, or answer the question asked on leaving.
class NotasFiscaisDetalheTest : public NotasFiscaisTest {
protected:
    void SetUp() override {
        NotasFiscaisTest::SetUp();
        RegistraDetalheNotaFiscalNotex();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("53_notas_fiscais_detalhe.sql"));
        // Gives the operator the right to change values as a common starting point; the test on
        // locks overrides it for its cases.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_VALOR_NOTA = 1 WHERE USERNAME = 'OPERADOR'"));
    }

    // Opens the browser on the company's notes, moves to the note and runs the clerk's work on its detail form.
    void abre(int empresa, int nota, const Acao& acao) {
        // The search is repeated for this opening, so rows changed by SQL beforehand are in the
        // list the form starts from.
        TF_NotasFiscais& j = navegador(empresa);
        ASSERT_TRUE(j.MainTable.locate(QStringLiteral("NOTA_SAIDA"), nota)) << nota;
        // The callback must be registered before the click: the form is modal and the click
        // returns only when it has been closed.
        runner.expectForm<TF_NotasFiscaisDetalhe>([acao](TF_NotasFiscaisDetalhe& f) { acao(f); });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        // Nothing pending means the form did open and the callback ran. Without this check a
        // button that did nothing would let the test pass.
        EXPECT_EQ(runner.pending(), 0);
    }
    // Opens the browser once and uses the same window again afterwards, but runs the search at
    // every call. A test can therefore change data and call abre repeatedly.
    TF_NotasFiscais& navegador(int empresa) {
        if (!F_NotasFiscais) abreNavegador();
        localiza(*F_NotasFiscais, empresa, kTodas);
        return *F_NotasFiscais;
    }
    // Leaves without saving. With unsaved changes in the note the form asks whether to save, so a
    // test must expect that dialog or cancel the changes first.
    static void sai(TF_NotasFiscaisDetalhe& f) { click(f, QStringLiteral("B_Sair")); }
    QString valor(const QString& sql) { return db.value(sql).toString(); }
};

// --- Opening: locks and rights --------------------------------------------------------

TEST_F(NotasFiscaisDetalheTest, LocksAndRights_FollowTheNfeTextTheUsersRightAndTheCompanysNfe) {
    struct Caso {
        const char* nome;
        // Whether the note already has its NF-e text row; if so, the access key becomes read-only.
        bool arquivoTexto;
        // The employee's right as stored, with -1 standing for NULL. NULL has to behave like 0,
        // that is, as no right.
        int alterarValor;
        // 1 when the company issues NF-e; the tax line buttons are then closed.
        int utilizaNfe;
    };
    const Caso casos[] = {
        {"texto da NF-e, pode alterar valores, emite NF-e", true, 1, 1},
        {"sem texto, sem direito, sem NF-e", false, 0, 0},
        {"sem texto, direito nulo, emite NF-e", false, -1, 1},
    };
    // Chosen for the freight label checked at the end of the callback, which reads as a base under
    // this method.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_C'"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The row of an earlier case is removed first, so its presence depends on the current case
        // alone.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ARQUIVO_TEXTO_NFE"));
        if (c.arquivoTexto)
            db.exec(
                QStringLiteral("INSERT INTO ZELTA_MAT.ARQUIVO_TEXTO_NFE (SEQUENCIAL_NOTA_SAIDA, DATA_CRIACAO) VALUES "
                               "(95301, SYSDATE)"));
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_VALOR_NOTA = %1 WHERE USERNAME = 'OPERADOR'")
                    .arg(c.alterarValor < 0 ? QStringLiteral("NULL") : QString::number(c.alterarValor)));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = %1 WHERE CODIGO_EMPRESA = 10")
                    .arg(c.utilizaNfe));
        abre(10, 12461, [&](TF_NotasFiscaisDetalhe& f) {
            // Moving through the tabs opens nothing.
            f.PageControl1->setActivePage(f.tbValores);
            f.PageControl1->setActivePage(f.tbTransporte);
            // Handles the events queued by the page changes before the state of the fields is
            // checked.
            QCoreApplication::processEvents();
            EXPECT_EQ(f.edtChaveAcesso->isReadOnly(), c.arquivoTexto);
            // The right opens the note's total and the products' total only; the IPI value is open
            // in all three cases.
            EXPECT_EQ(f.edtValorTotal->isEnabled(), c.alterarValor == 1);
            EXPECT_EQ(f.edtTotalProdutos->isEnabled(), c.alterarValor == 1);
            EXPECT_TRUE(f.edtValorIpi->isEnabled());
            for (QWidget* w :
                 {static_cast<QWidget*>(f.B_Adiciona_Tributacao), static_cast<QWidget*>(f.B_Modifica_Tributacao),
                  static_cast<QWidget*>(f.B_Exclui_Tributacao)})
                EXPECT_EQ(w->isEnabled(), c.utilizaNfe != 1) << w->objectName().toStdString();
            // The note's identity, dates and freight are never open here.
            for (QWidget* w :
                 std::initializer_list<QWidget*>{f.edtNumero, f.edtEspecie, f.edtSerie, f.edtEmpresa, f.edtUF,
                                                 f.edtEmissao, f.edtSaida, f.edtValorFrete, f.edtAliquotaFrete})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_EQ(f.lblValorFrete->text(),
                      QStringLiteral("Base de Cálculo Frete")); // freight is a base under METODO_C
            sai(f);
        });
    }
}

// --- Saving ---------------------------------------------------------------------------

TEST_F(NotasFiscaisDetalheTest, Save_WritesWhatTheFormChanges_AndLeavesTheListsDerivedValuesStored) {
    // A freight rate without freight reads as 0 in the list, and the return note as origin D.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = NULL, ALIQUOTA_FRETE = 7.5 WHERE SEQUENCIAL_NOTA_SAIDA = 90006"));
    // The form shows two values that differ from the stored ones: origin D where the table has M,
    // and the freight rate. Three other fields are changed and saved, and the row read afterwards
    // must still hold M and 7.5.
    abre(10, 12455, [](TF_NotasFiscaisDetalhe& f) {
        EXPECT_EQ(f.MainTable->fieldByName("ORIGEM").asString(), QStringLiteral("D"));
        EXPECT_EQ(f.lblDestinatario->text(), QStringLiteral("Fornecedor"));
        f.MainTable->fieldByName("MARCA").setAsString(QStringLiteral("CURTUME"));
        f.MainTable->fieldByName("QUANTIDADE_VOLUMES").setAsInteger(66);
        f.MainTable->fieldByName("PESO_BRUTO")
            .setAsDecimal(core::Decimal::parse(QStringLiteral("1351.275")));
        click(f, QStringLiteral("B_Grava"));
    });
    // The net weight of 1320 was not touched in the form and is read along with the rest, to show
    // that the save left it as it was.
    EXPECT_EQ(render(db.rows(
                  QStringLiteral("SELECT ORIGEM, ALIQUOTA_FRETE, MARCA, QUANTIDADE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO "
                                 "FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 90006"))),
              QStringLiteral("M|7.5|CURTUME|66|1351.275|1320"));
}

TEST_F(NotasFiscaisDetalheTest, Save_RefusesToOverwriteAChangeMadeSinceTheNoteWasRead) {
    // The conflicting change is made with the form already open, so the volumes the form read no
    // longer match the table when it saves.
    abre(10, 12461, [this](TF_NotasFiscaisDetalhe& f) {
        // Another clerk corrects the volumes after this form read the note.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 43 WHERE SEQUENCIAL_NOTA_SAIDA = 95301"));
        f.MainTable->fieldByName("QUANTIDADE_VOLUMES").setAsInteger(44);
        // The brand is changed as well, although nobody else touched it. It must stay PANTANAL in
        // the table, which shows that the whole save is refused and not only the column in
        // conflict.
        f.MainTable->fieldByName("MARCA").setAsString(QStringLiteral("OUTRA"));
        EXPECT_ANY_THROW(f.Grava());
        // After the refusal the row is still being edited, so the clerk's entries are not lost.
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
        // Drops the open edit first and then the changes waiting to be written. After both,
        // leaving has nothing to ask about, and no dialog is expected here.
        f.MainTable->cancel();
        f.MainTable->cancelUpdates();
        sai(f);
    });
    EXPECT_EQ(
        valor(QStringLiteral(
            "SELECT QUANTIDADE_VOLUMES || '/' || MARCA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 95301")),
        QStringLiteral("43/PANTANAL"));
}

// A saved tax line sets alterou_tributacao, and closing the form then validates the note once,
// even if the clerk declines to save the note itself. A fresh opening starts with the flag down.
TEST_F(NotasFiscaisDetalheTest, Close_AfterATaxLineWasSaved_ValidatesTheNoteOnce_AlsoWhenTheNoteIsNotSaved) {
    int validacoes = 0;
    // Works on a copy of the registered routine. Its body is kept in corpo before being replaced,
    // so the counting version can still call the real validation and the divergence row is still
    // written.
    db::oracompat::Routine validar = *db.routines().find(QStringLiteral("ZELTA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA"));
    auto corpo = validar.body;
    validar.body = [&validacoes, corpo](db::oracompat::RoutineCall& call) {
        ++validacoes;
        return corpo(call);
    };
    // Registering the copy puts it in place of the original, so the form's later calls pass
    // through the counter.
    db.routines().add(validar);
    abre(12, 3318, [this](TF_NotasFiscaisDetalhe& f) {
        // Two windows are nested here. The work for the tax line form is registered inside the
        // note's callback and runs when B_Adiciona_Tributacao is pressed.
        runner.expectForm<TF_NotasFiscaisTributacaoDetalhe>([](TF_NotasFiscaisTributacaoDetalhe& t) {
            t.MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").setAsInteger(1);
            t.MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(5101);
            t.MainTable->fieldByName("BASE_CALCULO")
                .setAsDecimal(core::Decimal::parse(QStringLiteral("1287.43")));
            // Base, rate and tax agree: 17 % of 1287.43 is 218.8631, entered as 218.86.
            t.MainTable->fieldByName("ALIQUOTA").setAsInteger(17);
            t.MainTable->fieldByName("IMPOSTO_DEBITADO")
                .setAsDecimal(core::Decimal::parse(QStringLiteral("218.86")));
            click(t, QStringLiteral("B_Grava"));
        });
        f.PageControl1->setActivePage(f.tbValores);
        click(f, QStringLiteral("B_Adiciona_Tributacao"));
        EXPECT_TRUE(f.alterou_tributacao);
        // One line came with the demo data and the other has just been saved; the form read its
        // list again after the tax line form closed.
        EXPECT_EQ(f.Q_Tributacao_Saida.recordCount(), 2);
        f.MainTable->fieldByName("MARCA").setAsString(QStringLiteral("ENTREPOSTO"));
        // The changed brand makes the form ask on leaving, and the answer is no. The tax line is
        // already stored by then, and its validation must not depend on this answer.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        sai(f);
    });
    EXPECT_EQ(validacoes, 1);
    // NVL turns an empty brand into "-", so the check can tell a note without a brand from a query
    // that found nothing.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT NVL(MARCA, '-') FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 95302")),
        QStringLiteral("-"));
    // The tax line added 218.86 of ICMS while the items carry none. Validation records the
    // difference as a divergence row instead of refusing the note.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT DESCRICAO FROM ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = 95302")),
              QStringLiteral("ICMS da tributação (218.86) diferente do ICMS dos itens (0.00)."));
    // The next opening starts clean: closing without a tax line validates nothing.
    abre(12, 3318, [](TF_NotasFiscaisDetalhe& f) { sai(f); });
    EXPECT_EQ(validacoes, 1);
}

// --- Item lists ------------------------------------------------------------------------

TEST_F(NotasFiscaisDetalheTest, BilledItems_BatchesWeighTheItem_ExceptForFrigAndSoapCompanies) {
    // For most business lines the quantity is the weight of the batches; FRIG and SOAP companies
    // keep the item's own quantity and description.
    struct Caso {
        const char* ramo;
        // Quantity as listed: 412.12 kg from the batches, or the item's own 24 boxes.
        const char* quantidade;
        const char* total;
        const char* descricao;
    };
    // 412.120 kg of batches (206.180 + 205.940) or the item's own 24 boxes, at 58.90 less 2.5%.
    const Caso casos[] = {
        {"FRIGORIFICO", "412.12", "23667.02", "Picanha bovina resfriada"},
        {"FRIG", "24", "23688.84", "PICANHA BOV RESF CX 20KG"},
        {"SOAP", "24", "23688.84", "PICANHA BOV RESF CX 20KG"},
    };
    // The three cases use the same stored item and change only the company's business line, so the
    // differences in the list come from that alone.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ramo);
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%1' WHERE CODIGO_EMPRESA = 10")
                    .arg(QString::fromLatin1(c.ramo)));
        abre(10, 12461, [&](TF_NotasFiscaisDetalhe& f) {
            EXPECT_TRUE(f.tbItensFaturamento->tabVisible());
            EXPECT_FALSE(f.tbItensAvulsa->tabVisible());
            ASSERT_EQ(f.Q_Item_Saida.recordCount(), 2);
            ASSERT_TRUE(f.Q_Item_Saida.locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 95311));
            EXPECT_EQ(f.Q_Item_Saida.fieldByName("QUANTIDADE").asDecimal().toString(),
                      QString::fromLatin1(c.quantidade));
            // With batches, 412.120 x 58.90 = 24273.87, less 2.5 % = 23667.02. For FRIG and SOAP
            // the quantity shown is 24, yet the price still goes by weight: 412.500 x 58.90 =
            // 24296.25, less 2.5 % = 23688.84.
            EXPECT_EQ(f.Q_Item_Saida.fieldByName("VALOR_TOTAL").asDecimal().toString(),
                      QString::fromLatin1(c.total));
            EXPECT_EQ(f.Q_Item_Saida.fieldByName("DESCRICAO_PRODUTO").asString(),
                      QString::fromUtf8(c.descricao));
            // Priced by weight: 412.120 kg (batches) or 412.500 kg (own weight) × 58.90.
            EXPECT_EQ(f.Q_Item_Saida.fieldByName("PRECO_NOTA_FISCAL").asDecimal().toString(),
                      QLatin1String(c.ramo) == QLatin1String("FRIGORIFICO") ? QStringLiteral("24273.87")
                                                                            : QStringLiteral("24296.25"));
            // The billed items open their form; the other kinds' forms are not part of the library yet.
            EXPECT_TRUE(f.B_Modifica->isEnabled());
            // The cattle button follows its page, which a billed note does not show, so it is
            // closed here.
            EXPECT_EQ(f.b_modifica_item_gado->isEnabled(), f.tbItensGado->tabVisible());
            sai(f);
        });
    }
}

// A stand-alone note shows the service items page instead of the billed one, and its recipient is
// labelled as a customer.
TEST_F(NotasFiscaisDetalheTest, StandAloneNote_ShowsItsServiceItemsAndTheTotals) {
    abre(12, 3318, [](TF_NotasFiscaisDetalhe& f) {
        EXPECT_TRUE(f.tbItensAvulsa->tabVisible());
        EXPECT_FALSE(f.tbItensFaturamento->tabVisible());
        EXPECT_EQ(f.Q_Item_Servico.recordCount(), 2);
        EXPECT_EQ(f.Q_Totais.fieldByName("TOTAL_PRODUTOS").asDecimal().toString(),
                  QStringLiteral("16357.34"));
        EXPECT_EQ(f.lblDestinatario->text(), QStringLiteral("Cliente"));
        sai(f);
    });
}

// Which list a return note shows depends on the business line and on whether the return still has
// materials. FRIG changes to cattle when there are none, while AGRI stays on the materials page
// even with an empty list.
TEST_F(NotasFiscaisDetalheTest, ReturnNote_ListsMaterialsOrCattle_ByBusinessLineAndWhetherTheReturnHasMaterials) {
    // The cattle of another return entry of the same note, beside the hides.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, DESCRICAO, "
        "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
        "VALUES (5391, 12311, 'Bezerro nelore desmamado', 'UN', 3, 1873.45, 5620.35)"));
    struct Caso {
        const char* ramo;
        bool semMateriais;
        // Object name of the one items page that must be visible; the other three are checked to
        // be hidden.
        const char* lista;
    };
    // The case with materials has to come first. The second deletes them and nothing puts them
    // back, so the third also runs without them.
    const Caso casos[] = {
        {"FRIG", false, "tbItensDevolucao"},
        {"FRIG", true, "tbItensGado"},
        {"AGRI", true, "tbItensDevolucao"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ramo) + (c.semMateriais ? " sem materiais" : " com materiais"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%1' WHERE CODIGO_EMPRESA = 10")
                    .arg(QString::fromLatin1(c.ramo)));
        if (c.semMateriais)
            db.exec(
                QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ENTRADA_NOTA_DEVOLUCAO = 12311"));
        abre(10, 12455, [&](TF_NotasFiscaisDetalhe& f) {
            // Comparing the names makes one check serve both ways: the expected page must be
            // visible and the other pages must not.
            for (ui::TabSheet* aba : {f.tbItensFaturamento, f.tbItensAvulsa, f.tbItensDevolucao, f.tbItensGado})
                EXPECT_EQ(aba->tabVisible(), aba->objectName() == QLatin1String(c.lista))
                    << aba->objectName().toStdString();
            if (f.tbItensDevolucao->tabVisible()) {
                EXPECT_EQ(f.Q_Item_Devolucao.recordCount(), c.semMateriais ? 0 : 2);
                if (!c.semMateriais) {
                    // This is the row the list opens on, 40 x 60.00. No locate is made before
                    // reading it, so the check also depends on the list's order.
                    EXPECT_EQ(f.Q_Item_Devolucao.fieldByName("VALOR_TOTAL").asDecimal().toString(),
                              QStringLiteral("2400"));
                }
            } else {
                ASSERT_EQ(f.Q_Item_Gado.recordCount(), 1);
                EXPECT_EQ(f.Q_Item_Gado.fieldByName("NOTA_ENTRADA").asInteger(), 30418);
            }
            // A visible page is not enough for the materials button; with an empty list there is
            // nothing to modify and it stays closed.
            EXPECT_EQ(f.b_modifica_item_devolucao->isEnabled(), f.tbItensDevolucao->tabVisible() && !c.semMateriais);
            EXPECT_EQ(f.b_modifica_item_gado->isEnabled(), f.tbItensGado->tabVisible());
            sai(f);
        });
    }
}

TEST_F(NotasFiscaisDetalheTest, ReturnNote_WarnsOfMaterialsWhoseProductIsKeptInAnotherUnit) {
    // Links the product to material 5301, which gives the form a product and a material whose
    // units can be compared.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 5301 WHERE SEQUENCIAL_PRODUTO = 5302"));
    // The message comes up while the form is opening, so it has to be expected before abre and not
    // inside the callback.
    dialogs.expect(
        QStringLiteral(
            "Os item(s) 5301 não serão listados, pois a unidade de medida no cadastro de material diverge da "
            "unidade de medida no cadastro de produto!"),
        ui::mrOk);
    abre(10, 12455, [](TF_NotasFiscaisDetalhe& f) {
        EXPECT_EQ(f.Q_Item_Devolucao.recordCount(), 2);
        sai(f);
    });
}

// Posting a returned material first checks the deferral, then stores the row with its NCM and
// rebuilds the note's tax summary from the return's items.
TEST_F(NotasFiscaisDetalheTest, ReturnedMaterialSave_TakesTheNcmChecksItAndRebuildsTheSummaryFromTheReturn) {
    abre(10, 12455, [this](TF_NotasFiscaisDetalhe& f) {
        ASSERT_TRUE(f.Q_Item_Devolucao.locate(QStringLiteral("ID_ITEM_NOTA_DEVOLUCAO"), 12322));
        f.Q_Item_Devolucao.edit();
        f.Q_Item_Devolucao.fieldByName("ICMS_DIFERIDO")
            .setAsDecimal(core::Decimal::parse(QStringLiteral("100.01")));
        dialogs.expect(
            QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"),
            ui::mrOk);
        // The refused post leaves the row in edit, so the corrected values below are set without
        // another edit(). 100 is accepted where 100.01 was not.
        EXPECT_ANY_THROW(f.Q_Item_Devolucao.post());
        f.Q_Item_Devolucao.fieldByName("ICMS_DIFERIDO").setAsInteger(100);
        f.Q_Item_Devolucao.fieldByName("QUANTIDADE").setAsInteger(25);
        f.Q_Item_Devolucao.fieldByName("VALOR_UNITARIO")
            .setAsDecimal(core::Decimal::parse(QStringLiteral("61.37")));
        f.Q_Item_Devolucao.post();
        // 40 × 60.00 + 25 × 61.37 as "Outras" on 5202.
        ASSERT_EQ(f.Q_Tributacao_Saida.recordCount(), 1);
        // 40 x 60.00 = 2400.00 and 25 x 61.37 = 1534.25 make 3934.25, so the rebuilt line includes
        // the item just posted together with the untouched one.
        EXPECT_EQ(f.Q_Tributacao_Saida.fieldByName("BASE_CALCULO").asDecimal().toString(),
                  QStringLiteral("3934.25"));
        sai(f);
    });
    // The form was left by sai without saving the note, and the item's values are stored all the
    // same: posting the item is what writes them. The NCM was not typed in this test.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT QUANTIDADE, VALOR_UNITARIO, ICMS_DIFERIDO, CODIGO_NCM, CODIGO_NATUREZA_OPERACAO "
                  "FROM ZELTA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 12322"))),
              QStringLiteral("25|61.37|100|4101.20.10|5202"));
}

// obrigaNaturezaReceitaNTributada answers "O" when the nature of revenue must be given and "N"
// when it need not be.
TEST_F(NotasFiscaisDetalheTest, NatureOfRevenue_IsMandatoryForZeroRatedTaxedAndForExemptSituations) {
    // The four situations differ in type, zero-rate flag and direction, so that a single column
    // separates an "O" from an "N". The texts contain accents and are therefore read as UTF-8.
    for (const char* sql :
         {"INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
          "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('06', 'Alíquota zero', 'S', 1, 1)",
          "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
          "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('07', 'Isenta', 'S', 2, 0)",
          "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
          "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('01', 'Tributável', 'S', 1, 0)",
          "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
          "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('73', 'Aquisição isenta', 'E', 2, 0)"})
        db.exec(QString::fromUtf8(sql));
    abre(10, 12461, [](TF_NotasFiscaisDetalhe& f) {
        // 06 is type 1 with the zero-rate flag, and 07 is exempt on outgoing notes: both give "O".
        // 01 is type 1 without the flag and 73 is exempt but incoming: both give "N". An empty
        // code and 99, which is not among the rows added above, also give "N".
        const std::pair<const char*, const char*> casos[] = {{"06", "O"}, {"07", "O"}, {"01", "N"},
                                                             {"73", "N"}, {"", "N"},   {"99", "N"}};
        for (const auto& [codigo, esperado] : casos)
            EXPECT_EQ(f.obrigaNaturezaReceitaNTributada(QString::fromLatin1(codigo)), QString::fromLatin1(esperado))
                << codigo;
        sai(f);
    });
}

// A cattle item of a return can have a twin in the note's service items. Saving the cattle item
// carries quantity and value over to the twin only when it matches.
TEST_F(NotasFiscaisDetalheTest, CattleItemSave_UpdatesTheServiceRowOfTheSameAnimals_AndOnlyThat) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 10"));
    // With a FRIG company and no materials in the return, the form lists the cattle, which this
    // test needs.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ENTRADA_NOTA_DEVOLUCAO = 12311"));
    // Two cattle rows and two service rows. The first pair has equal descriptions; in the second
    // pair the service row adds "(lote 2)" while quantity and values are equal, so only the
    // description keeps them apart.
    for (const char* sql :
         {"INSERT INTO ZELTA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, DESCRICAO, "
          "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) "
          "VALUES (5391, 12311, 'Bezerro nelore desmamado', 'UN', 3, 1873.45, 5620.35, 5202)",
          "INSERT INTO ZELTA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, DESCRICAO, "
          "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) "
          "VALUES (5392, 12311, 'Novilha angus', 'UN', 2, 2410.80, 4821.60, 5202)",
          "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, "
          "QUANTIDADE, "
          "VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) VALUES (5393, 90006, 'Bezerro nelore desmamado', 3, "
          "1873.45, 5620.35, 5202)",
          "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, "
          "QUANTIDADE, "
          "VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) VALUES (5394, 90006, 'Novilha angus (lote 2)', 2, "
          "2410.80, 4821.60, 5202)"})
        db.exec(QString::fromLatin1(sql));
    abre(10, 12455, [](TF_NotasFiscaisDetalhe& f) {
        ASSERT_EQ(f.Q_Item_Gado.recordCount(), 2);
        for (int id : {5391, 5392}) {
            ASSERT_TRUE(f.Q_Item_Gado.locate(QStringLiteral("ID_ITEM_NOTA_DEVOLUCAO"), id));
            f.Q_Item_Gado.edit();
            // Quantities and totals agree with the unit prices: 4 x 1873.45 = 7493.80 and 1 x
            // 2410.80 = 2410.80.
            f.Q_Item_Gado.fieldByName("QUANTIDADE").setAsInteger(id == 5391 ? 4 : 1);
            f.Q_Item_Gado.fieldByName("VALOR_TOTAL")
                .setAsDecimal(core::Decimal::parse(id == 5391 ? QStringLiteral("7493.80") : QStringLiteral("2410.80")));
            f.Q_Item_Gado.post();
        }
        // The cattle rows are written by this explicit call after both posts, and commitUpdates
        // then marks them as done. The materials and billed items of the other tests need only
        // their post.
        f.Q_Item_Gado.applyUpdates();
        f.Q_Item_Gado.commitUpdates();
        sai(f);
    });
    // The first matches its service row by description; the second's description differs, so its service row stays.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO, QUANTIDADE, VALOR_TOTAL FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                  "WHERE SEQUENCIAL_NOTA_SAIDA = 90006 ORDER BY 1"))),
              QStringLiteral("5393|4|7493.8;5394|2|4821.6"));
    // Both cattle rows carry the new values, so the service row left alone above is due to the
    // missing match and not to a failed save.
    EXPECT_EQ(
        render(db.rows(QStringLiteral(
            "SELECT ID_ITEM_NOTA_DEVOLUCAO, QUANTIDADE, VALOR_TOTAL FROM ZELTA_PEC.ITEM_NOTA_DEVOLUCAO ORDER BY 1"))),
        QStringLiteral("5391|4|7493.8;5392|1|2410.8"));
}

// Checks the limits of the deferral percentage and the sign of the ST value when a billed item is
// posted.
TEST_F(NotasFiscaisDetalheTest, ItemSave_IcmsDeferralAndStRules) {
    struct Caso {
        const char* diferido;
        const char* st;
        const char* mensagem; // empty: saved
    };
    // 0 and 100 are both allowed, and the refused values lie just one hundredth outside them. The
    // last case uses a valid deferral, so that the refusal can only come from the negative ST
    // value.
    const Caso casos[] = {
        {"100", "0", ""},
        {"0", "0", ""},
        {"100.01", "0", "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
        {"-0.01", "0", "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"},
        {"33.3333", "-0.01", "O Valor do imposto ICMS-ST não pode ser negativo! Por favor verifique!"},
    };
    abre(10, 12461, [&](TF_NotasFiscaisDetalhe& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.diferido);
            ASSERT_TRUE(f.Q_Item_Saida.locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 95312));
            f.Q_Item_Saida.edit();
            f.Q_Item_Saida.fieldByName("ICMS_DIFERIDO")
                .setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.diferido)));
            f.Q_Item_Saida.fieldByName("VALOR_ICMS_ST")
                .setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.st)));
            // An empty message has the terminating zero as its first character, which marks a case
            // that must be saved.
            const bool recusa = *c.mensagem != 0;
            if (recusa) {
                dialogs.expect(QString::fromUtf8(c.mensagem), ui::mrOk);
                EXPECT_ANY_THROW(f.Q_Item_Saida.post());
                // The refused row is still in edit with the bad values. Cancelling brings back the
                // stored ones before the next case looks for the row again.
                f.Q_Item_Saida.cancel();
            } else {
                f.Q_Item_Saida.post();
                // The table is read while the form is still open and the note unsaved, so the post
                // alone must have written the item.
                EXPECT_EQ(db.value(QStringLiteral("SELECT ICMS_DIFERIDO FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                                                  "ID_ITEM_SAIDA_PRODUTO = 95312"))
                              .toString(),
                          QString::fromLatin1(c.diferido));
            }
        }
        sai(f);
    });
}

// One item is posted twice: first with an NCM that is not registered, then with a registered one
// and a negative interstate share.
TEST_F(NotasFiscaisDetalheTest, ItemSave_RefusesAnUnknownNcm_AndStoresNegativeInterstateSharesAsZero) {
    // The audit log is on (the configuration's 0).
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_LOG_AUDITORIA = 0"));
    abre(10, 12461, [&](TF_NotasFiscaisDetalhe& f) {
        ASSERT_TRUE(f.Q_Item_Saida.locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 95312));
        f.Q_Item_Saida.edit();
        f.Q_Item_Saida.fieldByName("CODIGO_NCM").setAsString(QStringLiteral("0202.30.00"));
        dialogs.expect(
            QStringLiteral(
                "NCM desconhecido! Favor informar um NCM que já esteja no cadastro de Classificação Fiscal!"),
            ui::mrOk);
        // The row stays in edit after the refusal, and the next lines go on correcting it.
        EXPECT_ANY_THROW(f.Q_Item_Saida.post());
        // The registered NCM, written without its dots, passes.
        f.Q_Item_Saida.fieldByName("CODIGO_NCM").setAsString(QStringLiteral("02013000"));
        // This share is negative and must be stored as 0, while the positive amount set next must
        // be stored unchanged as 3.19.
        f.Q_Item_Saida.fieldByName("VALOR_ICMS_INTER_UF_REM")
            .setAsDecimal(core::Decimal::parse(QStringLiteral("-12.47")));
        f.Q_Item_Saida.fieldByName("VALOR_COMBATE_POBREZA")
            .setAsDecimal(core::Decimal::parse(QStringLiteral("3.19")));
        f.Q_Item_Saida.post();
        sai(f);
    });
    // The NCM is stored as typed, without dots; the check accepts that form but does not rewrite
    // it.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT CODIGO_NCM, VALOR_ICMS_INTER_UF_REM, VALOR_COMBATE_POBREZA FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO "
                  "WHERE ID_ITEM_SAIDA_PRODUTO = 95312"))),
              QStringLiteral("02013000|0|3.19"));
    // Exactly one entry is expected although post was called twice, so the refused attempt leaves
    // no trace in the log. The entry is filed under the form name F_Faturamento_Nota_Saida, which
    // a search of the log has to use.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA WHERE OBSERVACAO LIKE '%ID Item Saida "
                                   "Produto: 95312%' AND FORM = 'F_Faturamento_Nota_Saida'")),
              QStringLiteral("1"));
}

// Under METODO_B, posting an item also recalculates the note's weights, in the note row the clerk
// is still editing.
TEST_F(NotasFiscaisDetalheTest, ItemSave_MethodB_WeighsTheNoteWithTheChangedItem_AndKeepsWhatTheClerkTyped) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_B'"));
    abre(10, 12461, [&](TF_NotasFiscaisDetalhe& f) {
        // Typed before the item is changed and not saved yet. The recalculation writes to the same
        // row and must leave this entry alone.
        f.MainTable->fieldByName("MARCA").setAsString(QStringLiteral("PANTANAL PRIME"));
        ASSERT_TRUE(f.Q_Item_Saida.locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 95312));
        f.Q_Item_Saida.edit();
        f.Q_Item_Saida.fieldByName("PESO")
            .setAsDecimal(core::Decimal::parse(QStringLiteral("320.115")));
        f.Q_Item_Saida.post();
        // Net: batches 412.120 + 320.115; gross keeps its 40.340 kg of packaging.
        EXPECT_EQ(f.MainTable->fieldByName("PESO_LIQUIDO").asDecimal().toString(),
                  QStringLiteral("732.235"));
        // 732.235 net plus the 40.340 kg of packaging gives 772.575; the difference between gross
        // and net is kept, not the old gross weight.
        EXPECT_EQ(f.MainTable->fieldByName("PESO_BRUTO").asDecimal().toString(),
                  QStringLiteral("772.575"));
        EXPECT_EQ(f.MainTable->fieldByName("MARCA").asString(), QStringLiteral("PANTANAL PRIME"));
        // The new weights are only in the form until the note is saved, so the check after the
        // callback reads them from the table.
        click(f, QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(
        render(db.rows(QStringLiteral(
            "SELECT PESO_LIQUIDO, PESO_BRUTO, MARCA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 95301"))),
        QStringLiteral("732.235|772.575|PANTANAL PRIME"));
}

// The first half checks the summary after a normal item save. The second half makes the server
// routine fail and checks that the list is open again with fresh rows although the error is passed
// on.
TEST_F(NotasFiscaisDetalheTest, ItemSave_RebuildsTheTaxSummary_AndReopensTheLinesAlsoWhenTheServerFails) {
    abre(10, 12461, [&](TF_NotasFiscaisDetalhe& f) {
        ASSERT_TRUE(f.Q_Item_Saida.locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 95312));
        f.Q_Item_Saida.edit();
        f.Q_Item_Saida.fieldByName("VALOR_ICMS_NFE")
            .setAsDecimal(core::Decimal::parse(QStringLiteral("1621.07")));
        f.Q_Item_Saida.post();
        // ICMS at 12% on 6101: 2840.04 + 1621.07; IPI as "Outras".
        ASSERT_EQ(f.Q_Tributacao_Saida.recordCount(), 2);
        // Goes to the first line before reading, since the ICMS and IPI lines are both in the
        // list.
        f.Q_Tributacao_Saida.first();
        EXPECT_EQ(f.Q_Tributacao_Saida.fieldByName("IMPOSTO_DEBITADO").asDecimal().toString(),
                  QStringLiteral("4461.11"));
        EXPECT_EQ(f.Q_Tributacao_Saida.fieldByName("TIPO_TRIBUTACAO").asString(),
                  QStringLiteral("Tributado"));

        // A server failure: the lines are read again all the same and the error goes on.
        db.exec(
            QStringLiteral("UPDATE ZELTA_FIS.TRIBUTACAO_SAIDA SET OBSERVACOES = 'Conferido pelo fiscal' "
                           "WHERE SEQUENCIAL_NOTA_SAIDA = 95301"));
        // A copy of the routine gets a failing body and takes the original's place, so the next
        // rebuild ends in a server error. The return type is spelled out because a body that only
        // throws would be deduced as void.
        db::oracompat::Routine falha =
            *db.routines().find(QStringLiteral("ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA"));
        falha.body = [](db::oracompat::RoutineCall&) -> QVariant {
            throw db::DatabaseError(QStringLiteral("ORA-20001: Tributação bloqueada para a nota"));
        };
        db.routines().add(falha);
        // The remark was put into the table after the form had read its lines. Finding it in the
        // list afterwards proves that the lines were read again and not just left open.
        EXPECT_ANY_THROW(f.GerarTributacao(95301, QStringLiteral("F"), 95301, 10));
        ASSERT_TRUE(f.Q_Tributacao_Saida.active());
        EXPECT_EQ(f.Q_Tributacao_Saida.recordCount(), 2);
        EXPECT_EQ(f.Q_Tributacao_Saida.fieldByName("OBSERVACOES").asString(),
                  QStringLiteral("Conferido pelo fiscal"));
        sai(f);
    });
}

// --- Category, references, transport -------------------------------------------------

TEST_F(NotasFiscaisDetalheTest, Category_DecidesThePanelsAndClearsTheCouponWhereNoneIsReferenced) {
    // Leaving the category field decides which panels and pages show, how high the window is and
    // whether the coupon link may stay.
    struct Caso {
        int categoria;
        // Expected window height: the coupon panel makes the form 40 pixels higher, 741 against
        // 701.
        int altura;
        // limpaCupom is true wherever the category does not reference a coupon; the PDV and the
        // coupon number must then both be empty.
        bool referencia, cupom, documentos, limpaCupom;
    };
    const Caso casos[] = {
        {5302, 701, true, false, false, true},  // complementary note
        {5303, 741, false, true, false, false}, // fiscal coupon referenced
        {5301, 701, false, false, true, true},  // referenced NF-e
        {1201, 701, false, false, false, true},
    };
    abre(10, 12461, [&](TF_NotasFiscaisDetalhe& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.categoria);
            // Both coupon fields are filled again on each turn, because a case that clears them
            // would leave the next one nothing to clear.
            f.MainTable->fieldByName("SEQUENCIAL_PDV").setAsInteger(5301);
            f.MainTable->fieldByName("NUMERO_CUPOM_FISCAL").setAsInteger(88213);
            f.MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsInteger(c.categoria);
            f.edtCategoriaExit(f.edtCategoria);
            EXPECT_EQ(f.height(), c.altura);
            // isVisibleTo asks about the panel in relation to the form, so the answer does not
            // depend on the form itself being on screen.
            EXPECT_EQ(f.pnlNotaReferencia->isVisibleTo(&f), c.referencia);
            EXPECT_EQ(f.pnlCupomFiscal->isVisibleTo(&f), c.cupom);
            EXPECT_EQ(f.tbDocumentos->tabVisible(), c.documentos);
            EXPECT_EQ(f.MainTable->fieldByName("SEQUENCIAL_PDV").isNull(), c.limpaCupom);
            EXPECT_EQ(f.MainTable->fieldByName("NUMERO_CUPOM_FISCAL").isNull(), c.limpaCupom);
        }
        // The category and coupon changes were only made to drive the checks; dropping them lets
        // the form close without a question.
        f.MainTable->cancel();
        sai(f);
    });
}

TEST_F(NotasFiscaisDetalheTest,
       ReferenceSearch_ListsNotesOfEveryCustomerSharingTheCgcOrTheHeadOffice_AndRestoresTheDialog) {
    // Sets the session's company before the form is used, as the search for referenced notes runs
    // in this session.
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    // A complementary note shows the reference panel.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 5302 WHERE SEQUENCIAL_NOTA_SAIDA = 95301"));
    abre(10, 12461, [this](TF_NotasFiscaisDetalhe& f) {
        // The search window is one shared object. The form enlarges it for this search, and the
        // old size must return or the next search would open with the wrong one.
        const QSize antes = F_PesquisaGlobal5->size();
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(d);
            EXPECT_EQ(d.size(), QSize(693, 513));
            // Collects the listed numbers first, so that presence and absence can both be checked
            // before a row is chosen.
            QStringList notas;
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                notas << p.Query.fieldByName("Nota Saída").asString();
            // The branch's note (head office = this customer), and this customer's own issued ones.
            EXPECT_TRUE(notas.contains(QStringLiteral("12458"))) << notas.join(u',').toStdString();
            EXPECT_FALSE(notas.contains(QStringLiteral("12454"))) << "cancelled notes are not referenced";
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Nota Saída"), 12458));
            click(d, QStringLiteral("B_OK"));
        });
        click(f, QStringLiteral("btnNotaReferencia"));
        EXPECT_EQ(F_PesquisaGlobal5->size(), antes);
        // The choice fills several fields at once. 95303 is the key of the chosen note and 12458
        // the number the clerk sees.
        EXPECT_EQ(f.MainTable->fieldByName("ID_NOTA_FISCAL_REFERENCIA").asInteger(), 95303);
        EXPECT_EQ(f.MainTable->fieldByName("NUMERO_NOTA_REFERENCIADA").asInteger(), 12458);
        EXPECT_EQ(f.MainTable->fieldByName("ESPECIE_REFERENCIADA").asString(), QStringLiteral("NFE"));
        // Clearing the number drops the NF-e and its date, not species and series.
        f.MainTable->fieldByName("NUMERO_NOTA_REFERENCIADA").clear();
        // Without a number there is no referenced note any more, so its key and date go. The
        // series is checked below to have stayed.
        f.edtNumeroReferenciadaExit(f.edtNumeroReferenciada);
        EXPECT_TRUE(f.MainTable->fieldByName("ID_NOTA_FISCAL_REFERENCIA").isNull());
        EXPECT_TRUE(f.MainTable->fieldByName("DATA_EMISSAO_REFERENCIADA").isNull());
        EXPECT_EQ(f.MainTable->fieldByName("SERIE_REFERENCIADA").asString(), QStringLiteral("1"));
        f.MainTable->cancel();
        sai(f);
    });
}

// The clerk types the number of the equipment, while the row stores its key: number 1 leads to key
// 5301, and number 7 leads to none.
TEST_F(NotasFiscaisDetalheTest, UnknownEcf_IsRefusedAndClearsTheCouponLink) {
    abre(10, 12461, [this](TF_NotasFiscaisDetalhe& f) {
        // A link is set first, so that the refusal has something to clear. An empty field at the
        // start would prove nothing.
        f.MainTable->fieldByName("SEQUENCIAL_PDV").setAsInteger(5301);
        f.edtPdv->setText(QStringLiteral("7"));
        dialogs.expect(QStringLiteral("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"), ui::mrOk);
        EXPECT_THROW(f.edtPdvExit(f.edtPdv), Abort);
        EXPECT_TRUE(f.MainTable->fieldByName("SEQUENCIAL_PDV").isNull());
        // The form is still usable after the refusal, and a known number restores both the key and
        // the name.
        f.edtPdv->setText(QStringLiteral("1"));
        f.edtPdvExit(f.edtPdv);
        EXPECT_EQ(f.MainTable->fieldByName("SEQUENCIAL_PDV").asInteger(), 5301);
        EXPECT_EQ(f.MainTable->fieldByName("NOME_PDV").asString(),
                  QStringLiteral("Caixa loja de fábrica"));
        f.MainTable->cancel();
        sai(f);
    });
}

TEST_F(NotasFiscaisDetalheTest, FreightModalities_Layout310OffersTheOldCodes_Layout400EveryOne) {
    // Adds modality 5 to the table, the only code in which the two expected lists differ: layout
    // 3.10 leaves it out and 4.00 shows it.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (5, 'Outros')"));
    const std::pair<const char*, const char*> casos[] = {{"3.10", "C,F,2,3,4,9"}, {"4.00", "C,F,2,3,4,5,9"}};
    for (const auto& [versao, codigos] : casos) {
        SCOPED_TRACE(versao);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET VERSAO_XML_NFE = '%1' WHERE CODIGO_EMPRESA = 10")
                    .arg(QString::fromLatin1(versao)));
        abre(10, 12461, [&](TF_NotasFiscaisDetalhe& f) {
            QStringList lidos;
            // Reads the list in its own order, so the comparison checks the sequence as well as
            // the codes.
            for (f.Q_ModalidadeFrete.first(); !f.Q_ModalidadeFrete.eof(); f.Q_ModalidadeFrete.next())
                lidos << f.Q_ModalidadeFrete.fieldByName("CODIGO").asString();
            EXPECT_EQ(lidos.join(u','), QString::fromLatin1(codigos));
            // The text shown must be the same under both layouts, since the note's own modality
            // has not changed.
            EXPECT_EQ(f.cbModalidadeFrete->currentText(),
                      QStringLiteral("0 - Contratação do Frete por conta do Remetente (CIF)"));
            sai(f);
        });
    }
}

// --- Values: totals, discounts, tax lines -----------------------------------------------

TEST_F(NotasFiscaisDetalheTest, Discounts_TotalsLeaveOutEspecial_AndTheTypeKeysSetTheKind) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                       "TIPO, PERCENTUAL, VALOR) "
                       "VALUES (5303, 95301, 'SF', 7, 2602.06)"));
    // The added SF row joins a PR and an ES row already there, which gives one discount of each
    // kind needed. The count of 3 and the sum of two show that ES is listed but not added: 557.58
    // + 2602.06 = 3159.64.
    abre(10, 12461, [](TF_NotasFiscaisDetalhe& f) {
        // PR 557.58 and SF 2602.06 count; ES 250.00 is listed but not summed.
        EXPECT_EQ(f.Q_Totais.fieldByName("TOTAL_DESCONTOS").asDecimal().toString(),
                  QStringLiteral("3159.64"));
        EXPECT_EQ(f.Q_Desconto_Nota.recordCount(), 3);
        EXPECT_TRUE(f.B_Modifica_Desconto->isEnabled());
        ASSERT_TRUE(f.Q_Desconto_Nota.locate(QStringLiteral("TIPO"), QStringLiteral("ES")));
        QChar x(u'x');
        // x stands for no discount kind, so the key must change nothing.
        f.DBGrid_DescontoKeyPress(x);
        EXPECT_EQ(f.Q_Desconto_Nota.fieldByName("DESCRICAO_TIPO").asString(),
                  QStringLiteral("Especial"));
        QChar p(u'p');
        // p turns the row into a promotional discount. The key handler puts the row into edit
        // itself, as the post below follows without an edit() in the test.
        f.DBGrid_DescontoKeyPress(p);
        EXPECT_EQ(f.Q_Desconto_Nota.fieldByName("DESCRICAO_TIPO").asString(),
                  QStringLiteral("Promocional"));
        f.Q_Desconto_Nota.post();
        ASSERT_TRUE(f.Q_Desconto_Nota.locate(QStringLiteral("TIPO"), QStringLiteral("SF")));
        f.Q_Desconto_Nota.edit();
        f.Q_Desconto_Nota.fieldByName("VALOR")
            .setAsDecimal(core::Decimal::parse(QStringLiteral("2599.87")));
        f.Q_Desconto_Nota.post();
        sai(f);
    });
    // Row 5302 changed its kind and kept its 250, and row 5303 has the corrected value. The note
    // was not saved, so the discounts are written by their own posts.
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT ID_NOTA_SAIDA_DESCONTO, TIPO, VALOR FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO "
                                      "WHERE SEQUENCIAL_NOTA_SAIDA = 95301 ORDER BY 1"))),
        QStringLiteral("5301|PR|557.58;5302|PR|250;5303|SF|2599.87"));
}

// With no discount rows there is nothing to modify, so grid and button are closed, and the total
// reads 0 rather than being empty.
TEST_F(NotasFiscaisDetalheTest, Discounts_NoteWithoutDiscountRows_HasTheGridAndItsButtonDisabled) {
    abre(12, 3318, [](TF_NotasFiscaisDetalhe& f) {
        EXPECT_FALSE(f.DBGrid_Desconto->isEnabled());
        EXPECT_FALSE(f.B_Modifica_Desconto->isEnabled());
        EXPECT_EQ(f.Q_Totais.fieldByName("TOTAL_DESCONTOS").asDecimal().toString(),
                  QStringLiteral("0"));
        sai(f);
    });
}

// The tax type must be allowed on outgoing notes. The refusal leaves the tax line form open with
// the entries, and the clerk then gives up without saving.
TEST_F(NotasFiscaisDetalheTest, TaxLine_OfATaxTheCountryDoesNotUseOnOutgoingNotes_IsRefused) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.TIPO_IMPOSTO SET SAIDA = 0 WHERE CODIGO_TIPO_IMPOSTO = 2"));
    abre(12, 3318, [this](TF_NotasFiscaisDetalhe& f) {
        runner.expectForm<TF_NotasFiscaisTributacaoDetalhe>([this](TF_NotasFiscaisTributacaoDetalhe& t) {
            // The defaults of a new line.
            EXPECT_EQ(t.MainTable->fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger(), 1);
            // The new line is tied to the note before the clerk types anything; 95302 is the key
            // of note 3318.
            EXPECT_EQ(t.MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 95302);
            t.MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").setAsInteger(2);
            t.MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(5101);
            dialogs.expect(QStringLiteral("Tipo imposto inválido !"), ui::mrOk);
            click(t, QStringLiteral("B_Grava"));
            // A refused save must not close the form, otherwise the clerk would lose the line.
            // Leaving then asks about the unsaved line, and the answer is no.
            EXPECT_TRUE(t.isVisible());
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(t, QStringLiteral("B_Sair"));
        });
        f.PageControl1->setActivePage(f.tbValores);
        click(f, QStringLiteral("B_Adiciona_Tributacao"));
        sai(f);
    });
    // The one line counted is the one from the demo data.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 95302")),
        QStringLiteral("1"));
}

// Follows one existing line through the kinds of taxation and then a new line, checking which
// edits open, what is zeroed and when the tax is calculated.
TEST_F(NotasFiscaisDetalheTest, TaxLineForm_FieldRulesByTaxation) {
    abre(12, 3318, [this](TF_NotasFiscaisDetalhe& f) {
        runner.expectForm<TF_NotasFiscaisTributacaoDetalhe>([](TF_NotasFiscaisTributacaoDetalhe& t) {
            db::Query& q = *t.MainTable;
            // The clerk's choice of taxation: the item checked, then its click.
            const auto escolhe = [&](int tipo) {
                // The radio buttons have no entry for type 4, so type 5 sits at index 3, while 1,
                // 2 and 3 sit one below their number. Type 2, for example, is index 1. The click
                // handler is then called by hand so that the rules are applied.
                t.rgTipo->setItemIndex(tipo == 5 ? 3 : tipo - 1);
                t.rgTipoClick(t.rgTipo);
            };
            // The demo line is "Outras": its base reads "Valor Outras", rate and value closed.
            EXPECT_EQ(t.lblBase->text(), QStringLiteral("Valor Outras"));
            EXPECT_FALSE(t.edtAliquota->isEnabled());
            EXPECT_TRUE(t.edtAliquotaCorresp->isEnabled());
            // Tributado: rate × base / 100 on an existing line, not rounded.
            escolhe(1);
            EXPECT_EQ(t.lblBase->text(), QStringLiteral("Base Cálculo"));
            EXPECT_TRUE(t.edtAliquota->isEnabled());
            EXPECT_FALSE(t.edtAliquotaCorresp->isEnabled());
            // The line's base is 16357.34, and 7.3 % of it is 1194.08582. The result is expected
            // with all five decimals, which shows that no rounding takes place at this step.
            q.fieldByName("ALIQUOTA").setAsDecimal(core::Decimal::parse(QStringLiteral("7.3")));
            t.edtAliquotaExit(t.edtAliquota);
            EXPECT_EQ(q.fieldByName("IMPOSTO_DEBITADO").asDecimal().toString(),
                      QStringLiteral("1194.08582"));
            // Isentas: rate and value zeroed and closed.
            escolhe(2);
            EXPECT_EQ(t.lblBase->text(), QStringLiteral("Valor Isentas"));
            EXPECT_EQ(q.fieldByName("ALIQUOTA").asDecimal().toString(), QStringLiteral("0"));
            EXPECT_EQ(q.fieldByName("IMPOSTO_DEBITADO").asDecimal().toString(), QStringLiteral("0"));
            EXPECT_FALSE(t.edtValor->isEnabled());
            // Tax substitution: rate closed, value open; only ICMS offers it.
            escolhe(5);
            EXPECT_FALSE(t.edtAliquota->isEnabled());
            EXPECT_TRUE(t.edtValor->isEnabled());
            // The tax becomes IPI while substitution is still selected. Its button closes and the
            // line falls back to type 1, so a type that IPI does not offer cannot remain.
            q.fieldByName("CODIGO_TIPO_IMPOSTO").setAsInteger(2);
            t.edtImpostoExit(t.edtImposto);
            EXPECT_FALSE(t.ItemTipo(5)->isEnabled());
            EXPECT_EQ(q.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger(), 1);
            EXPECT_EQ(q.fieldByName("DESCRICAO_TIPO_IMPOSTO").asString(), QStringLiteral("IPI"));
            // Discards the trial values, so that leaving asks nothing and the note is not marked
            // as changed.
            q.cancel();
            click(t, QStringLiteral("B_Sair"));
        });
        f.PageControl1->setActivePage(f.tbValores);
        click(f, QStringLiteral("B_Modifica_Tributacao"));
        EXPECT_FALSE(f.alterou_tributacao);
        // A new line keeps the value as typed.
        runner.expectForm<TF_NotasFiscaisTributacaoDetalhe>([](TF_NotasFiscaisTributacaoDetalhe& t) {
            db::Query& q = *t.MainTable;
            // 17 % of 1000 would be 170. On a new line the typed 12.34 stays after the rate's
            // exit, unlike the existing line above, where the exit calculates.
            q.fieldByName("BASE_CALCULO").setAsDecimal(core::Decimal::parse(QStringLiteral("1000")));
            q.fieldByName("IMPOSTO_DEBITADO")
                .setAsDecimal(core::Decimal::parse(QStringLiteral("12.34")));
            q.fieldByName("ALIQUOTA").setAsDecimal(core::Decimal::parse(QStringLiteral("17")));
            t.edtAliquotaExit(t.edtAliquota);
            EXPECT_EQ(q.fieldByName("IMPOSTO_DEBITADO").asDecimal().toString(),
                      QStringLiteral("12.34"));
            q.cancel();
            click(t, QStringLiteral("B_Sair"));
        });
        f.PageControl1->setActivePage(f.tbValores);
        click(f, QStringLiteral("B_Adiciona_Tributacao"));
        sai(f);
    });
}

// A new tax line is stored on its own, so the note's pending changes are saved before the line's
// form opens.
TEST_F(NotasFiscaisDetalheTest, AddingATaxLine_SavesTheNotesPendingChangesFirst) {
    abre(12, 3318, [this](TF_NotasFiscaisDetalhe& f) {
        f.MainTable->fieldByName("OBSERVACOES")
            .setAsString(QStringLiteral("Retirada pelo cliente na plataforma 2."));
        runner.expectForm<TF_NotasFiscaisTributacaoDetalhe>([this](TF_NotasFiscaisTributacaoDetalhe& t) {
            // The query runs while the tax line form is open and already finds the text, so the
            // save came before the form and not on its closing.
            EXPECT_EQ(valor(QStringLiteral(
                          "SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 95302")),
                      QStringLiteral("Retirada pelo cliente na plataforma 2."));
            // The new line's defaults count as typed: leaving asks.
            click(t, QStringLiteral("B_Sair"));
        });
        f.PageControl1->setActivePage(f.tbValores);
        click(f, QStringLiteral("B_Adiciona_Tributacao"));
        // The save ended the note's edit, and the form takes it up again so that the clerk can go
        // on typing.
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
        sai(f);
    });
}

// Pressing B_Grava on an unchanged line must not raise alterou_tributacao; otherwise closing the
// note would start a validation for nothing.
TEST_F(NotasFiscaisDetalheTest, TaxLineForm_SavingWithoutAChange_DoesNotMarkTheNoteForValidation) {
    abre(12, 3318, [this](TF_NotasFiscaisDetalhe& f) {
        runner.expectForm<TF_NotasFiscaisTributacaoDetalhe>(
            [](TF_NotasFiscaisTributacaoDetalhe& t) { click(t, QStringLiteral("B_Grava")); });
        f.PageControl1->setActivePage(f.tbValores);
        click(f, QStringLiteral("B_Modifica_Tributacao"));
        EXPECT_FALSE(f.alterou_tributacao);
        sai(f);
    });
}

// --- Rules without a window -------------------------------------------------------------

TEST(RegrasNotaSaida, ArredondaValores_HalvesGoToTheEvenCent) {
    // Exact halves go to the even digit: 2.345 down to 2.34, 2.355 up to 2.36, and -7.125 to
    // -7.12. 1234.5651 is past the half and goes up. 19.9 is not padded to two decimals. The
    // values are parsed from text, so the halves are exact, which they would not be as binary
    // doubles.
    const std::pair<const char*, const char*> casos[] = {
        {"2.345", "2.34"},        {"2.355", "2.36"},   {"1234.565", "1234.56"},
        {"1234.5651", "1234.57"}, {"-7.125", "-7.12"}, {"19.9", "19.9"},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(regras_nota_saida::ArredondaValores(core::Decimal::parse(QString::fromLatin1(valor)), 2).toString(),
                  QString::fromLatin1(esperado))
            << valor;
}

// --- Picture ------------------------------------------------------------------------------

TEST_F(NotasFiscaisDetalheTest, BilledNote_ItemsTab_PicturedAsATestArtifact) {
    abre(10, 12461, [](TF_NotasFiscaisDetalhe& f) {
        f.PageControl1->setActivePage(f.tbItensFaturamento);
        // A fixed size makes the picture's width predictable for the check below.
        f.resize(1100, 701);
        // Lets the page change and the new layout take effect before the form is drawn into the
        // picture.
        QCoreApplication::processEvents();
        // Pictures go into a folder beside the test program; mkpath also succeeds when the folder
        // already exists.
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        const QImage imagem = f.grab().toImage();
        EXPECT_EQ(imagem.width(), 1100);
        EXPECT_TRUE(imagem.save(pasta + QStringLiteral("/TF_NotasFiscaisDetalhe_itens.png")));
        f.PageControl1->setActivePage(f.tbValores);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.grab().toImage().save(pasta + QStringLiteral("/TF_NotasFiscaisDetalhe_valores.png")));
        sai(f);
    });
}

} // namespace
} // namespace zelta::test

// --- Two clerks on one database --------------------------------------------------------------

namespace zelta::test {
namespace {

// notex bound to the first of two sessions on one database file.
class NotaDetalheDoisEscriturarios : public ::testing::Test {
protected:
    // Builds two sessions on one database file. The library and its windows work on the first,
    // while the second plays another clerk by direct SQL.
    void SetUp() override {
        primeiro = arquivo.open();
        segundo = arquivo.open(QStringLiteral("FISCAL"), 102);
        carregaDemo(*primeiro, {"01_empresas.sql", "04_gerenciador_edoc.sql", "12_notas_fiscais.sql",
                                "53_notas_fiscais_detalhe.sql"});
        // The search window's create and release functions are handed to the library, which the
        // tests start here and stop in TearDown.
        startLibrary(*primeiro, {QStringLiteral("notex"), {&CriaPesquisaGlobalXE, &LiberaPesquisaGlobalXE}});
        // Registering an empty creator returns the one that was in place. It is kept for TearDown,
        // and only then is the creator for this library registered.
        anterior_ = RegistraDetalheNotaFiscal({});
        RegistraDetalheNotaFiscalNotex();
    }
    void TearDown() override {
        // The browser is freed while the library and the first session still exist, since its
        // datasets use them. The earlier creator is put back before the library stops.
        if (TF_NotasFiscais* janela = F_NotasFiscais) janela->free();
        RegistraDetalheNotaFiscal(anterior_);
        stopLibrary();
    }
    // Columns of the note as the second clerk reads them (text in the session's formats).
    QString nota(const char* colunas) {
        // value(0) gives an empty result instead of failing when there is no row, so a missing
        // note shows up as an empty string in the comparison.
        return segundo
            ->execute(QStringLiteral("SELECT %1 FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 95301")
                          .arg(QString::fromLatin1(colunas)))
            .rows.value(0)
            .value(0)
            .toString();
    }

    // Declared before the sessions, so it is destroyed after them: members go in reverse order,
    // and the file must outlast the connections that use it.
    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> primeiro, segundo;
    ScriptedDialogs dialogs;
    TestModalRunner runner;

private:
    CriadorJanela<IDetalheNotaFiscal> anterior_;
};

// A save is checked against what the form read. It is refused when the other session changed a
// column this form writes, and it goes through once the note has been read again.
TEST_F(NotaDetalheDoisEscriturarios, ASaveNeverOverwritesWhatTheOtherClerkChangedMeanwhile) {
    // Opens the browser directly, without the helpers of the other fixture. From here on the
    // window is found through F_NotasFiscais.
    ExecutaNotasFiscais(false);
    TF_NotasFiscais& j = *F_NotasFiscais;
    j.combo_empresas->setKeyValue(10);
    j.CkbEmEmissao->setChecked(true);
    ASSERT_TRUE(click(j, QStringLiteral("B_Localiza")));
    ASSERT_TRUE(j.MainTable.locate(QStringLiteral("NOTA_SAIDA"), 12461));
    runner.expectForm<TF_NotasFiscaisDetalhe>([this](TF_NotasFiscaisDetalhe& f) {
        // The other clerk corrects the gross weight and commits, after this form read the note.
        segundo->execute(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET PESO_BRUTO = 771.845 WHERE SEQUENCIAL_NOTA_SAIDA = 95301"));
        // This form changes the same column to a different value, which makes the conflict; the
        // brand is an entry without conflict, saved or refused along with it.
        f.MainTable->fieldByName("PESO_BRUTO")
            .setAsDecimal(core::Decimal::parse(QStringLiteral("772.015")));
        f.MainTable->fieldByName("MARCA").setAsString(QStringLiteral("PANTANAL PRIME"));
        EXPECT_THROW(
            {
                try {
                    // The inner try looks at the message and throws the same exception on, so that
                    // EXPECT_THROW still sees it. This way both the text and the fact of the
                    // refusal are checked.
                    f.Grava();
                } catch (const std::exception& e) {
                    EXPECT_EQ(QString::fromUtf8(e.what()), db::UpdateSQL::kRegistroAlterado);
                    throw;
                }
            },
            std::exception);
        // Nothing of this clerk's was written; the row is still being edited with what was typed.
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
        EXPECT_EQ(f.MainTable->fieldByName("MARCA").asString(), QStringLiteral("PANTANAL PRIME"));
        // Read by the second session: its own weight is there and the brand is still the old one.
        // The comma in 771,845 comes from that session's number format.
        EXPECT_EQ(nota("PESO_BRUTO || '/' || MARCA"), QStringLiteral("771,845/PANTANAL"));
        // A change of a column this form does not write is no conflict.
        f.MainTable->cancel();
        // Clears the refused changes, so that leaving below does not ask whether to save them.
        f.MainTable->cancelUpdates();
        segundo->execute(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_MANUAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 95301"));
        click(f, QStringLiteral("B_Sair"));
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    EXPECT_EQ(runner.pending(), 0);
    // Opened again on the list read anew, the save goes through.
    ASSERT_TRUE(click(j, QStringLiteral("B_Localiza")));
    ASSERT_TRUE(j.MainTable.locate(QStringLiteral("NOTA_SAIDA"), 12461));
    runner.expectForm<TF_NotasFiscaisDetalhe>([](TF_NotasFiscaisDetalhe& f) {
        f.MainTable->fieldByName("MARCA").setAsString(QStringLiteral("PANTANAL PRIME"));
        click(f, QStringLiteral("B_Grava"));
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    // The three values come from both clerks: weight and manual flag from the second session,
    // brand from the form. The save wrote its own change and left the other two as they were.
    EXPECT_EQ(nota("PESO_BRUTO || '/' || MARCA || '/' || NOTA_MANUAL"), QStringLiteral("771,845/PANTANAL PRIME/1"));
}

} // namespace
} // namespace zelta::test
