// The item's pension retention: the tax type's rates (CPRB for a supplier
// paying on gross revenue), the server's retentions unless released, the
// totals, and the process lines whose total the page takes back.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "platform/ui/GridEllipsis.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/ToolBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>

namespace zelta::test {
namespace {

// The SQL literals of the SetUp methods and of fornecedorCprb repeat these two numbers, so a
// change here has to be made there too. kNota is the note the detail opens and kItem the row in it
// that the tests edit.
constexpr int kNota = 110001;
constexpr int kItem = 1100011;
using Processos = item::TF_Nota_Entrada_Detalhe_Item_Processos;

// The amounts are parsed from text into decimals, so 4387.34 is compared exactly and no binary
// floating point comes in. The literals have to stay plain ASCII, as they are read as Latin-1.
core::Decimal dec(const char* t) { return core::Decimal::parse(QString::fromLatin1(t)); }

// Each test sets the supplier's flag where it matters, opens the item through modifica and checks
// both the row's PREV_ fields and the page's own totals. Types 71 and 72 and the item's amounts
// are seeded once per test in SetUp; every expected value in the tests of this file is worked out
// from them.
class ItemPrevidencia : public ItemNotaEntrada {
protected:
    // The base fixture goes first because the last statement updates an item row that has to exist
    // already. That update gives the retention base used throughout: 4375 of goods plus 12.34 of
    // expenses is 4387.34.
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        // Type 71 has a different number for each rate (11, 3.5, 4, 3 and 2), so a rate read from
        // the wrong column shows up in the result. The statements hold accented text, hence
        // fromUtf8 below.
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA, "
                 "REINF_ALIQUOTA_PRINCIPAL, REINF_ALIQUOTA_CPRB, REINF_ALIQUOTA_15_ANOS, REINF_ALIQUOTA_20_ANOS, "
                 "REINF_ALIQUOTA_25_ANOS, PERMITIR_ALIQUOTAS_DIVERSAS) VALUES (71, 'INSS RETIDO CESSÃO DE MÃO DE OBRA', 1, 1, 11, "
                 "3.5, 4, 3, 2, 0)",
                 // Not a retention type: never offered nor accepted.
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA) "
                 "VALUES (72, 'IRRF', 1, 0)",
                 "INSERT INTO ZELTA_FIS.REINF_CLASSIFICACAO_SERVICO (CODIGO, DESCRICAO) VALUES (100001, 'Limpeza, conservação "
                 "ou zeladoria')",
                 "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 4375, DESPESAS_ACESSORIAS = 12.34 WHERE SEQUENCIAL_ITEM_ENTRADA "
                 "= 1100011",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The flag is a QVariant so that a test can also bind NULL with an empty one, which is a case
    // of its own beside 0 and 1. The supplier is found through the note, so its code isn't
    // repeated here.
    void fornecedorCprb(const QVariant& cprb) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = :C WHERE CODIGO_FORNECEDOR = "
                               "(SELECT CODIGO_FORNECEDOR FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001)"),
                params({{"C", cprb}}));
    }
    // Runs acao on the item's form, opened from the note's detail as the clerk would. A fatal
    // assertion inside acao leaves only that lambda, so the clean-up after it still runs and the
    // form doesn't stay open.
    void modifica(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)>& acao) {
        detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Q_Item_Entrada.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), kItem));
            // The handler is registered before the click below, because the form opens from that
            // click and the handler has to be waiting for it.
            runner.expectForm<Item>([&](Item& f) {
                acao(d, f);
                // A test that saved leaves the dataset in Browse and the form hidden, and then
                // neither step does anything. Otherwise the pending edit is dropped, so a loop
                // that calls modifica again starts from the stored row.
                if (d.Q_Item_Entrada.state() != db::State::Browse) d.Q_Item_Entrada.cancel();
                if (f.isVisible()) f.close();
            });
            d.b_modifica_item->click();
        });
    }
    // Reads the row as a decimal, to be compared with dec() without any rounding on the way.
    static core::Decimal valor(db::Query& it, const char* campo) { return it.fieldByName(QString::fromLatin1(campo)).asDecimal(); }
    // The picture is kept beside the test program for a person to look at. Only the saving is
    // checked, not what it shows, and mkpath also succeeds when the folder is already there.
    void salvaPicture(QWidget& w, const char* nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(w.grab().save(pasta + QLatin1Char('/') + QString::fromLatin1(nome)));
    }
};

// The switch takes the goods and expenses as the base; the type gives the
// CPRB rate to a supplier paying on gross revenue and the principal rate to
// every other one (without the flag too), and the server's retention follows.
TEST_F(ItemPrevidencia, TheTypeGivesCprbOrPrincipalAndTheServerComputes) {
    // The base is 4387.34 in each case: 3.5 % of it is 153.5569, rounded to 153.56, and 11 % is
    // 482.6074, rounded to 482.61. The empty QVariant in the last case stores NULL in the
    // supplier's flag.
    const struct {
        const char* caso;
        QVariant cprb;
        const char* aliquota;
        const char* retencao;
    } casos[] = {
        {"gross revenue", 1, "3.5", "153.56"},
        {"not on gross revenue", 0, "11", "482.61"},
        {"without the flag", QVariant(), "11", "482.61"},
    };
    // The item is opened anew for each case, after the flag has been stored, and modifica cancels
    // the edit at the end. No rate or base of one case reaches the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        fornecedorCprb(c.cprb);
        modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // Zeroed first, so that the 4387.34 checked below can only come from the click on the
            // switch.
            it.fieldByName("PREV_BASE_CALCULO").setValue(0);
            f.cbPossuiRetencao->click();
            EXPECT_EQ(valor(it, "PREV_BASE_CALCULO"), dec("4387.34"));
            EXPECT_TRUE(f.edtPrevBaseCalculo->isEnabled());
            EXPECT_FALSE(f.edtPrevBaseCalculo->isReadOnly());
            // Empty bases and subcontractor retention go to the server as 0.
            for (const char* campo : {"PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS"})
                it.fieldByName(QString::fromLatin1(campo)).clear();
            // The type is typed after the switch has set the base, since the retention needs both
            // the base and the type's rate. The four fields just cleared are still null at this
            // point.
            digita(f, f.edtTipoImposto, 71);
            EXPECT_EQ(f.lblDescricaoTipoImposto->text(), QStringLiteral("INSS RETIDO CESSÃO DE MÃO DE OBRA"));
            EXPECT_EQ(valor(it, "PREV_ALIQUOTA"), dec(c.aliquota));
            // The 15-year rate comes from the type whatever the supplier's flag is, so it is the
            // same 4 in each case.
            EXPECT_EQ(valor(it, "PREV_ALIQUOTA_15_ANOS"), dec("4"));
            // This base and the subcontractor retention stand for the four cleared fields: they
            // were null before the type was typed and hold a value after the calculation.
            EXPECT_FALSE(it.fieldByName("PREV_BASE_20_ANOS").isNull());
            EXPECT_FALSE(it.fieldByName("PREV_RETENCAO_SUBCONTRATADO").isNull());
            EXPECT_EQ(valor(it, "PREV_RETENCAO_PRINCIPAL"), dec(c.retencao));
            // With no subcontractor amount, no process amount and no additional base, nothing is
            // added to or taken from the principal retention, so the grand total equals it.
            EXPECT_EQ(f.prevTotalGeral_, dec(c.retencao));
            // Type 71 was seeded with PERMITIR_ALIQUOTAS_DIVERSAS = 0, and with it the rate can't
            // be typed over.
            EXPECT_TRUE(f.edtPrincipalAliq->isReadOnly());
        });
    }
}

// An unknown or non-retention type and an unknown service are told and cleared.
TEST_F(ItemPrevidencia, UnknownTypesAreTold) {
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        f.cbPossuiRetencao->click();
        // Puts the code straight into the edit's field and calls the exit handler itself, so the
        // lookup is tested apart from focus and typing. The handler comes as a member pointer,
        // which lets one helper serve both the type and the service.
        const auto sai = [&](ui::DBEdit* edit, void (Item::*saida)(QObject*), const QVariant& codigo) {
            it.fieldByName(edit->dataField()).setValue(codigo);
            (f.*saida)(edit);
        };
        // The warning is expected before the handler runs and verified right after it, so it is
        // tied to this code and not to a later one.
        dialogs.expect(QStringLiteral("Código tipo imposto informado não foi encontrado.\n Verifique o cadastro de Tipo Imposto!"))
            .type(ui::mtWarning);
        // Type 72 does exist and is marked for entry; only its REINF_RETENCAO_PREVIDENCIARIA is 0.
        // The refusal therefore shows that the lookup filters on that flag and not merely that the
        // code is missing.
        sai(f.edtTipoImposto, &Item::edtTipoImpostoExit, 72);
        dialogs.verify();
        EXPECT_TRUE(f.lblDescricaoTipoImposto->text().isEmpty());
        sai(f.edtTipoImposto, &Item::edtTipoImpostoExit, 71);
        EXPECT_EQ(f.lblDescricaoTipoImposto->text(), QStringLiteral("INSS RETIDO CESSÃO DE MÃO DE OBRA"));
        // The valid service goes first and fills the label. The empty label after 999 then shows
        // that it was cleared, not that it had never been filled.
        sai(f.edtTipoServico, &Item::edtTipoServicoExit, 100001);
        EXPECT_EQ(f.lblDescricaoTipoServico->text(), QStringLiteral("Limpeza, conservação ou zeladoria"));
        dialogs.expect(QStringLiteral("Código tipo serviço informado não foi encontrado.")).type(ui::mtWarning);
        sai(f.edtTipoServico, &Item::edtTipoServicoExit, 999);
        dialogs.verify();
        EXPECT_TRUE(f.lblDescricaoTipoServico->text().isEmpty());
        it.cancel();
    });
}

// The totals: principal less subcontractors and processes, the additional
// less its processes, and their sum; a released retention stays as typed
// while the totals follow it. The row is saved with every column.
TEST_F(ItemPrevidencia, ReleasedRetentionsStayAndTheTotalsFollow) {
    // Gives the supplier the principal rate of 11 %, on which the amounts below rest.
    fornecedorCprb(0);
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        f.cbPossuiRetencao->click();
        // The type comes before the bases because it brings the rates that they are multiplied by.
        digita(f, f.edtTipoImposto, 71);
        digita(f, f.edtTipoServico, 100001);
        digita(f, f.edtPrevRetSubcontratado, dec("37.19").toVariant());
        digita(f, f.edtPrevBase15, dec("1234.56").toVariant());
        digita(f, f.edtPrevBase25, dec("333.33").toVariant());
        // 11 % of 4387.34; 4 % of 1234.56 plus 2 % of 333.33.
        EXPECT_EQ(valor(it, "PREV_RETENCAO_PRINCIPAL"), dec("482.61"));
        // 1234.56 at 4 % is 49.3824 and 333.33 at 2 % is 6.6666, together 56.049, which rounds to
        // 56.05. The 20-year base is left out, so its 3 % adds nothing.
        EXPECT_EQ(valor(it, "PREV_RETENCAO_ADICIONAL"), dec("56.05"));
        // 482.61 less the 37.19 of the subcontractors; there is no process amount yet.
        EXPECT_EQ(f.prevTotalPrincipal_, dec("445.42"));
        EXPECT_EQ(f.prevTotalAdicional_, dec("56.05"));
        // 445.42 plus 56.05.
        EXPECT_EQ(f.prevTotalGeral_, dec("501.47"));
        // Released: the typed retention stays when the base changes.
        f.chkLiberaRetencaoPrincipal->click();
        // The retention is typed only after the release above has been clicked, and with an amount
        // that no rate gives, so it can be told from a calculated one.
        digita(f, f.edtPrincipalRetApurada, dec("470.01").toVariant());
        // At 11 % a base of 5000 would give 550, so a retention recalculated in spite of the
        // release would show in the next check.
        digita(f, f.edtPrevBaseCalculo, dec("5000").toVariant());
        EXPECT_EQ(valor(it, "PREV_RETENCAO_PRINCIPAL"), dec("470.01"));
        // The total starts from the typed amount: 470.01 less 37.19 is 432.82, and with the
        // additional 56.05 the grand total below is 488.87.
        EXPECT_EQ(f.prevTotalPrincipal_, dec("432.82"));
        EXPECT_EQ(f.prevTotalGeral_, dec("488.87"));
        // The retention page has to be the active one, as the picture shows the form as it stands.
        f.pcTributacao->setActivePage(f.tsPrevidencia);
        salvaPicture(f, "incoming-item-retention.png");
        f.B_Grava->click();
        EXPECT_FALSE(f.isVisible());
    });
    // The row is read back with a query of its own once the detail is closed, so these are the
    // stored values and not the dataset's. Should no row be found, value(0) gives an empty one and
    // the comparison fails without an index out of range.
    QStringList gravado;
    for (const QVariant& v : db.rows(QStringLiteral("SELECT PREV_BASE_CALCULO, PREV_RETENCAO_PRINCIPAL, LIBERA_RETENCAO_PRINCIPAL, "
                                                    "PREV_RETENCAO_ADICIONAL FROM ZELTA_MAT.ITEM_ENTRADA "
                                                    "WHERE SEQUENCIAL_ITEM_ENTRADA = %1")
                                         .arg(kItem))
                                 .value(0))
        gravado << core::Decimal::fromVariant(v).toString();
    // The 1 is the release flag: it is stored with the typed 470.01, beside the new base of 5000
    // that the retention no longer follows.
    EXPECT_EQ(gravado.join(u'|'), QStringLiteral("5000|470.01|1|56.05"));
}

// --- The process lines ------------------------------------------------------------

class ItemProcessos : public ItemPrevidencia {
protected:
    void SetUp() override {
        ItemPrevidencia::SetUp();
        // The order matters to a reader of the ids: each process comes before its suspension, and
        // the suspensions 411 and 421 before the lines that refer to them.
        for (const char* sql : {
                 // Company 10 is a branch of 9 (not an affiliate): the head office keeps the register.
                 "INSERT INTO ZELTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA) VALUES (9, 10, 0)",
                 "INSERT INTO ZELTA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, CODIGO_TIPO_PROCESSO) "
                 "VALUES (41, 9, '50012345620254047100', 2)",
                 "INSERT INTO ZELTA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, CODIGO_SUSPENSAO, "
                 "CODIGO_INDICATIVO_SUSPENSAO, DESCRICAO_INDICATIVO, DATA_DECISAO) VALUES (411, 41, 1, '01', 'Liminar em Mandado de "
                 "Segurança', TRUNC(SYSDATE) - 200)",
                 "INSERT INTO ZELTA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, CODIGO_TIPO_PROCESSO) "
                 "VALUES (42, 10, '00099988820244047100', 1)",
                 "INSERT INTO ZELTA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, CODIGO_SUSPENSAO, "
                 "CODIGO_INDICATIVO_SUSPENSAO) VALUES (421, 42, 2, '03')",
                 // One line of the head office's process, one of the branch's own (not in its register), one without a process.
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, "
                 "ID_REINF_PROCESSO_SUSPENSAO, VALOR) VALUES (1, 1100011, 'P', 411, 48.26)",
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, "
                 "ID_REINF_PROCESSO_SUSPENSAO, VALOR) VALUES (2, 1100011, 'P', 421, 99)",
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, VALOR) "
                 "VALUES (3, 1100011, 'P', 1.11)",
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, "
                 "ID_REINF_PROCESSO_SUSPENSAO, VALOR) VALUES (4, 1100011, 'A', 411, 5)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    int linhas(const char* tipo) {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO WHERE SEQUENCIAL_ITEM_ENTRADA = %1 AND "
                                       "TIPO = '%2'")
                            .arg(kItem)
                            .arg(QLatin1String(tipo)))
            .toInt();
    }
    // Prepares the answer to the next search dialog, so it has to be called before the click that
    // opens it. An id of 0 closes the search without a choice. The id is captured by value because
    // the handler runs after this method has returned.
    void escolheSuspensao(int id) {
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [id](QDialog& dlg) {
            // The cast is to a reference, so a dialog of another class throws std::bad_cast here
            // and can't be mistaken for the search.
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            if (id == 0) {
                p.close();
                return;
            }
            ASSERT_TRUE(p.Query.locate(QStringLiteral("ID"), id));
            click(dlg, QStringLiteral("B_OK"));
        });
    }
};

// "Detalhes" saves the item, lists the lines of the head office's register
// (and those without a process), and the total replaces the page's value.
TEST_F(ItemProcessos, TheBranchSeesTheHeadOfficesProcessesAndTheTotalReplaces) {
    fornecedorCprb(0);
    modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        f.cbPossuiRetencao->click();
        digita(f, f.edtTipoImposto, 71);
        digita(f, f.edtTipoServico, 100001);
        // An amount that no line adds up to is planted in the page. If the total of the lines were
        // added to it and didn't replace it, the later check would see 1061.73.
        f.prevProcessoPrincipal_ = dec("999.99");
        runner.expectForm<Processos>([&](Processos& p) {
            EXPECT_EQ(p.qryItemProcesso.recordCount(), 2);
            ASSERT_TRUE(p.qryItemProcesso.locate(QStringLiteral("ID_ITEM_ENTRADA_PROCESSO"), 1));
            EXPECT_EQ(p.qryItemProcesso.fieldByName("DESCRICAO_TIPO_PROCESSO").asString(), QStringLiteral("Judicial"));
            EXPECT_EQ(p.qryItemProcesso.fieldByName("DESCRICAO_INDICATIVO_SUSPENSAO").asString(),
                      QStringLiteral("Liminar em Mandado de Segurança"));
            // A new line: the search is cancelled, the line goes.
            escolheSuspensao(0);
            // The search opens from this click and is closed without a choice, so the count has to
            // be back at 2.
            p.btnAdiciona->click();
            runner.verify();
            EXPECT_EQ(p.qryItemProcesso.recordCount(), 2);
            // Another: a process with no amount is refused, then kept with one.
            escolheSuspensao(411);
            p.btnAdiciona->click();
            runner.verify();
            EXPECT_EQ(p.qryItemProcesso.fieldByName("NUMERO_PROCESSO").asString(), QStringLiteral("50012345620254047100"));
            dialogs.expect(QStringLiteral("O valor retido não foi informado")).type(ui::mtError);
            // The refused line isn't lost: it stays in edit, and the amount set below goes into
            // this same line.
            EXPECT_THROW(p.qryItemProcesso.post(), Abort);
            dialogs.verify();
            p.qryItemProcesso.fieldByName("VALOR").setValue(dec("12.37").toVariant());
            salvaPicture(p, "incoming-item-retention-processes.png");
            // The new line hasn't been posted since its amount was set. Leaving the page stores
            // it, as the total and the count of lines show afterwards.
            p.B_Sair->click();
            EXPECT_FALSE(p.isVisible());
        });
        f.lblPrevProcessoPrincipal->click();
        runner.verify();
        // 48.26, 1.11 and the new 12.37 make 61.74. The 99 of the unlisted line isn't in it, nor
        // is the planted 999.99.
        EXPECT_EQ(f.prevProcessoPrincipal_, dec("61.74"));
        // 482.61 less 61.74.
        EXPECT_EQ(f.prevTotalPrincipal_, dec("420.87"));
        EXPECT_EQ(linhas("P"), 4);
        // Every line deleted: the total becomes 0.
        runner.expectForm<Processos>([&](Processos& p) {
            while (!p.qryItemProcesso.isEmpty()) p.btnExclui->click();
            p.B_Sair->click();
        });
        f.lblPrevProcessoPrincipal->click();
        runner.verify();
        EXPECT_EQ(f.prevProcessoPrincipal_, core::Decimal());
        // With no process amount left to deduct, the total is the full 11 % of the base again.
        EXPECT_EQ(f.prevTotalPrincipal_, dec("482.61"));
    });
    // The branch's own process line was not in its register and stays.
    EXPECT_EQ(linhas("P"), 1);
    // The page was opened for the principal retention, so emptying it leaves the line of type A in
    // place.
    EXPECT_EQ(linhas("A"), 1);
}

// The process is chosen through the ellipsis of its cell, among the
// register's suspensions only: the branch's own process is not offered.
TEST_F(ItemProcessos, TheProcessCellsEllipsisOffersTheRegistersSuspensions) {
    fornecedorCprb(0);
    modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        f.cbPossuiRetencao->click();
        digita(f, f.edtTipoImposto, 71);
        runner.expectForm<Processos>([&](Processos& p) {
            // The column is looked up by its field, so the test doesn't depend on the order of the
            // grid's columns.
            ui::GridColumn* processo = p.grdProcessos->columnByField(QStringLiteral("NUMERO_PROCESSO"));
            ASSERT_TRUE(processo);
            EXPECT_TRUE(ui::hasEllipsisButton(processo));
            // The number can't be typed into the cell; the search behind the ellipsis is the way
            // to set it.
            EXPECT_TRUE(processo->readOnly());
            ASSERT_TRUE(p.qryItemProcesso.locate(QStringLiteral("ID_ITEM_ENTRADA_PROCESSO"), 3));
            QList<QVariant> oferecidos;
            // The handler writes to oferecidos by reference, which holds because it has run by the
            // time of the verify below, within the same scope.
            runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& dlg) {
                auto& pesquisa = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
                for (pesquisa.Query.first(); !pesquisa.Query.eof(); pesquisa.Query.next())
                    oferecidos << pesquisa.Query.fieldByName(QStringLiteral("ID")).value();
                // The walk above leaves the query past its last row, so the choice has to be
                // located before B_OK takes the current row.
                ASSERT_TRUE(pesquisa.Query.locate(QStringLiteral("ID"), 411));
                click(dlg, QStringLiteral("B_OK"));
            });
            ui::clickEllipsisButton(processo);
            runner.verify();
            EXPECT_EQ(oferecidos.size(), 1);
            // Suspension 421, of the branch's own process, exists as well but isn't in the list.
            EXPECT_EQ(oferecidos.value(0).toInt(), 411);
            EXPECT_EQ(p.qryItemProcesso.fieldByName("NUMERO_PROCESSO").asString(), QStringLiteral("50012345620254047100"));
            p.qryItemProcesso.post();
            p.B_Sair->click();
        });
        f.lblPrevProcessoPrincipal->click();
        runner.verify();
    });
    // Read from the table after the forms are closed: the line keeps the choice through its own
    // post, whatever becomes of the item's edit.
    EXPECT_EQ(db.value(QStringLiteral("SELECT ID_REINF_PROCESSO_SUSPENSAO FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO "
                                      "WHERE ID_ITEM_ENTRADA_PROCESSO = 3"))
                  .toInt(),
              411);
}

} // namespace
} // namespace zelta::test
