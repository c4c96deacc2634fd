// The bulk collection instructions on the demo's open titles of Rede Carnes
// Nobres (96401 4.817,35; 96402 2.963,47 with an abatement of 37,15; 96403
// 2.963,46; the manual Bradesco title 96604 3.187,45): many titles at once
// with one complement, the detail dialog's refusals, the change of collection
// species with its account and the recomputed fine and interest, removing and
// a confirmation that is written whole or not at all; and the goods-return
// mode of order 96600 with its presets, complements, relation to the return
// and the closing question.
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "receivables/U_DevolucaoMercadoria.h"
#include "receivables/U_Instrucao_Titulo.h"
#include "receivables/U_Instrucao_Titulo_Detalhe.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTest>
#include <algorithm>
#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

constexpr int kAtrasado = 96401, kComAbatimento = 96402, kEmDia = 96403, kManual = 96604;

core::Decimal dec(const char* texto) { return core::Decimal::parse(QString::fromLatin1(texto)); }

class InstrucaoTitulo : public BibliotecaReceber {
protected:
    using BibliotecaReceber::BibliotecaReceber;
    void SetUp() override {
        BibliotecaReceber::SetUp();
        carregaTodaDemo();
    }
    void TearDown() override {
        F_DevolucaoMercadoria = nullptr;
        BibliotecaReceber::TearDown();
    }
    // The window as the demo entry opens it; `acao` plays the clerk.
    void abre(std::function<void(TF_Instrucao_Titulo&)> acao) {
        auto* f = new TF_Instrucao_Titulo(nullptr);
        const auto libera = qScopeGuard([f] { f->free(); });
        runner.expectForm<TF_Instrucao_Titulo>([acao](TF_Instrucao_Titulo& j) {
            acao(j);
            j.close();
        });
        f->showModal();
    }
    static void instrucao(TF_Instrucao_Titulo& f, int codigo) {
        f.Edit_Instrucao->setText(QString::number(codigo));
        f.Edit_InstrucaoExit();
    }
    static void vaiPara(TF_Instrucao_Titulo& f, int titulo) {
        ASSERT_TRUE(f.Q_Titulo.locate(QStringLiteral("Chave"), titulo)) << titulo;
    }
    static void seleciona(TF_Instrucao_Titulo& f, std::initializer_list<int> titulos) {
        f.DBGrid1->clearSelection();
        for (int t : titulos) {
            vaiPara(f, t);
            f.DBGrid1->selectRow(f.Q_Titulo.currentRow());
        }
    }
    static bool listado(TF_Instrucao_Titulo& f, int titulo) {
        return f.Q_Titulo.locate(QStringLiteral("Chave"), titulo);
    }
    // "&Adiciona" answered in the detail dialog with `complemento` and `observacao`.
    void adiciona(TF_Instrucao_Titulo& f, const QString& complemento, const QString& observacao = QString()) {
        runner.expectForm<TF_Instrucao_Titulo_Detalhe>([complemento, observacao](TF_Instrucao_Titulo_Detalhe& d) {
            if (!complemento.isNull()) typeInto(d, QStringLiteral("DBEdit1"), complemento);
            d.DBMemo1->setPlainText(observacao);
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_adiciona")));
    }
    QString instrucoes(const char* condicao = "IT.SEQUENCIAL_TITULO_RECEBER IN (96401, 96402, 96403, 96604)") {
        return render(
            db.rows(QStringLiteral("SELECT IT.SEQUENCIAL_TITULO_RECEBER, IC.CODIGO_INSTRUCAO_COBRANCA, IT.COMPLEMENTO,"
                                   " IT.OBSERVACAO, IT.SEQ_CONTA_CORRENTE"
                                   "  FROM ZELTA_FIN.INSTRUCAO_TITULO IT, ZELTA_FIN.INSTRUCAO_COBRANCA IC"
                                   " WHERE IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA AND ") +
                    QString::fromLatin1(condicao) + QStringLiteral(" ORDER BY IT.ID_INSTRUCAO_TITULO")));
    }
};

// Three titles selected, one dialog: the three rows share the complement
// (typed with a comma, stored as the database reads numbers) and the
// observation, leave the title list, and the total is their sum; "&Confirmar"
// writes them and the window starts again from 0,00.
TEST_F(InstrucaoTitulo, SeveralTitlesShareOneComplementAndConfirmingWritesThemAll) {
    abre([this](TF_Instrucao_Titulo& f) {
        EXPECT_EQ(f.Lb_Instrucao->text(), QStringLiteral("< Nenhum >"));
        EXPECT_FALSE(f.b_confirmar->isEnabled());
        EXPECT_FALSE(f.b_remove->isEnabled());
        instrucao(f, 21);
        EXPECT_EQ(f.Lb_Instrucao->text(), QStringLiteral("Conceder abatimento"));
        EXPECT_FALSE(f.Edit_Especie->isEnabled());
        seleciona(f, {kAtrasado, kComAbatimento, kEmDia});
        adiciona(f, QStringLiteral("125,37"), QStringLiteral("Acordo comercial de março"));
        EXPECT_EQ(f.Q_Instrucao.recordCount(), 3);
        EXPECT_EQ(f.valor_total, dec("10744.28"));
        EXPECT_EQ(f.Label6->text(), QStringLiteral("10.744,28"));
        for (int t : {kAtrasado, kComAbatimento, kEmDia}) EXPECT_FALSE(listado(f, t)) << t;
        EXPECT_TRUE(listado(f, kManual));
        EXPECT_TRUE(f.b_confirmar->isEnabled());
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Instrucao_Titulo.png")));
        dialogs.expect(QStringLiteral("Operação confirmada !")).type(ui::mtInformation);
        ASSERT_TRUE(click(f, QStringLiteral("b_confirmar")));
        EXPECT_EQ(f.Label6->text(), QStringLiteral("0,00"));
        EXPECT_EQ(f.valor_total, core::Decimal());
        EXPECT_FALSE(f.b_confirmar->isEnabled());
        EXPECT_TRUE(f.Edit_Instrucao->text().isEmpty());
    });
    EXPECT_EQ(instrucoes(), QStringLiteral("96401|21|125.37|Acordo comercial de março|NULL;"
                                           "96402|21|125.37|Acordo comercial de março|NULL;"
                                           "96403|21|125.37|Acordo comercial de março|NULL"));
}

// Two clerks on one database file: after the list was read and the abatement
// of 125,37 added for 96401 and 96402, the other clerk gives 96402 the same
// abatement, or settles 96401. "&Confirmar" records none and tells no success.
class InstrucaoDuasEstacoes : private ArquivoCompartilhado, public InstrucaoTitulo {
protected:
    InstrucaoDuasEstacoes() : InstrucaoTitulo(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("SUPERVISOR"), 102);
};

TEST_F(InstrucaoDuasEstacoes, ConfirmingRechecksEachTitleAsTheListOffersIt) {
    const struct {
        const char* nome;
        const char* outro;
        const char* depois; // instructions of the titles afterwards
    } casos[] = {
        {"mesmo abatimento", "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, ID_INSTRUCAO_COBRANCA, "
                             "SEQUENCIAL_TITULO_RECEBER, DATA, COMPLEMENTO, DATA_CRIACAO, ORIGEM) SELECT "
                             "ZELTA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, MIN(ID_INSTRUCAO_COBRANCA), 96402, TRUNC(SYSDATE), "
                             "'125.37', SYSDATE, 'M' FROM ZELTA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = 21",
         "96402|21|125.37|NULL|NULL"},
        {"baixado", "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 96401",
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abre([&](TF_Instrucao_Titulo& f) {
            instrucao(f, 21);
            seleciona(f, {kAtrasado, kComAbatimento});
            adiciona(f, QStringLiteral("125,37"));
            ASSERT_EQ(f.Q_Instrucao.recordCount(), 2);
            outro->execute(QString::fromLatin1(c.outro));
            runner.expectForm<TF_Erro>([](TF_Erro& e) {
                EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
                e.close();
            });
            ASSERT_TRUE(click(f, QStringLiteral("b_confirmar")));
            EXPECT_EQ(f.Q_Instrucao.recordCount(), 2) << "the list stays for the clerk";
            EXPECT_FALSE(db.connection().inTransaction());
        });
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(instrucoes(), QString::fromLatin1(c.depois));
        outro->execute(QStringLiteral("DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 96402"));
    }
}

// The detail dialog refuses a complement that is not of its instruction's
// type and stays open: a day that does not exist, a negative amount; Cancel
// for a single title leaves both lists as they were.
TEST_F(InstrucaoTitulo, DetailRefusesImpossibleDatesAndNegativeAmountsAndCancelLeavesTheListsAlone) {
    const struct {
        int instrucao;
        const char *recusado, *mensagem, *aceito, *gravado;
    } casos[] = {
        {22, "31/02/2026", "Data inválida. Por favor, verifique!", "05/03/2026", "05/03/2026"},
        {21, "-3,50", "Não são permitidos valores negativos!", "3,57", "3.57"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.instrucao);
        abre([&](TF_Instrucao_Titulo& f) {
            instrucao(f, c.instrucao);
            vaiPara(f, kEmDia);
            f.DBGrid1->clearSelection();
            runner.expectForm<TF_Instrucao_Titulo_Detalhe>([&](TF_Instrucao_Titulo_Detalhe& d) {
                typeInto(d, QStringLiteral("DBEdit1"), QString::fromUtf8(c.recusado));
                dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtError);
                ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
                EXPECT_TRUE(d.isVisible());
                if (c.instrucao == 22) {
                    EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Instrucao_Titulo_Detalhe.png")));
                }
                typeInto(d, QStringLiteral("DBEdit1"), QString::fromUtf8(c.aceito));
                ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
            });
            ASSERT_TRUE(click(f, QStringLiteral("b_adiciona")));
            ASSERT_EQ(f.Q_Instrucao.recordCount(), 1);
            EXPECT_EQ(f.Q_Instrucao.fieldByName("COMPLEMENTO").asString(), QString::fromUtf8(c.gravado));
            // Cancel on another title adds nothing and keeps the title listed.
            vaiPara(f, kAtrasado);
            runner.expectForm<TF_Instrucao_Titulo_Detalhe>(
                [](TF_Instrucao_Titulo_Detalhe& d) { ASSERT_TRUE(click(d, QStringLiteral("B_Cancela"))); });
            ASSERT_TRUE(click(f, QStringLiteral("b_adiciona")));
            EXPECT_EQ(f.Q_Instrucao.recordCount(), 1);
            EXPECT_TRUE(listado(f, kAtrasado));
            EXPECT_EQ(f.valor_total, dec("2963.46"));
        });
    }
    EXPECT_EQ(instrucoes(), QString());
}

// An unknown code and a kind the clerk is not granted add nothing.
TEST_F(InstrucaoTitulo, UnknownOrForbiddenInstructionsAreRefused) {
    abre([this](TF_Instrucao_Titulo& f) {
        dialogs.expect(QStringLiteral("Instrução cobrança inválida !")).type(ui::mtError);
        instrucao(f, 99);
        EXPECT_EQ(f.Lb_Instrucao->text(), QStringLiteral("< Nenhum >"));
        dialogs
            .expect(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de "
                                   "cobrança: \"Baixa por acordo judicial\".  Por favor, verifique")
                        .arg(UsuarioAtual()))
            .type(ui::mtInformation);
        instrucao(f, 30);
        vaiPara(f, kEmDia);
        dialogs
            .expect(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de "
                                   "cobrança: \"Baixa por acordo judicial\".  Por favor, verifique")
                        .arg(UsuarioAtual()))
            .type(ui::mtInformation);
        ASSERT_TRUE(click(f, QStringLiteral("b_adiciona")));
        EXPECT_EQ(f.Q_Instrucao.recordCount(), 0);
    });
}

// A change of collection species takes the species as its complement and
// "." as observation without the dialog, and the account: one of the local
// company, or of the company the local company is a branch of, is accepted;
// one of an unrelated company is refused. On confirming, the manual title
// collected by another bank takes the Itaú fine (2,5) and interest
// (3.187,45 × 0,0333% a day); the billed title keeps its own.
TEST_F(InstrucaoTitulo, ChangeOfSpeciesChecksTheAccountAndRecomputesFineAndInterestOfManualTitles) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (10, 11)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, AGENCIA, NUMERO_CONTA, DIGITO,"
        " NOME, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, ATIVA) VALUES (96690, 341, '0810', '77001', '4',"
        " 'ENTREPOSTO COBRANÇA ITAÚ', 12, 34100, 'S')"));
    abre([this](TF_Instrucao_Titulo& f) {
        instrucao(f, 23);
        ASSERT_TRUE(f.Edit_Especie->isEnabled());
        f.Edit_Especie->setText(QStringLiteral("66"));
        f.Edit_EspecieExit();
        EXPECT_EQ(f.Lb_Especie->text(), QStringLiteral("Cobrança Itaú Registrada"));
        ASSERT_TRUE(f.pnlContaCorrente->isVisibleTo(&f));
        // The branch finds its head company's account.
        f.EdtEmpresaLocal->setText(QStringLiteral("11"));
        EXPECT_TRUE(f.ValidarEmpresaLocal(false));
        f.EdtContaCorrente->setText(QStringLiteral("77001"));
        dialogs.expect(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"))
            .type(ui::mtWarning);
        EXPECT_FALSE(f.ValidarContaCorrente(false));
        EXPECT_EQ(f.contaCorrenteSelecionada.getSequencialContaCorrente(), 0);
        f.EdtContaCorrente->setText(QStringLiteral("61420"));
        EXPECT_TRUE(f.ValidarContaCorrente(false));
        EXPECT_EQ(f.lblDescricaoBanco->text(), QStringLiteral("341 - ") + f.contaCorrenteSelecionada.nomeBanco);
        EXPECT_EQ(f.contaCorrenteSelecionada.getSequencialContaCorrente(), 34150);
        // The list follows the local company: the branch has no titles, the head company has.
        EXPECT_FALSE(listado(f, kManual));
        f.EdtEmpresaLocal->setText(QStringLiteral("10"));
        EXPECT_TRUE(f.ValidarEmpresaLocal(false));
        vaiPara(f, kManual);
        f.DBGrid1->clearSelection();
        ASSERT_TRUE(click(f, QStringLiteral("b_adiciona"))); // no dialog for a change of species
        vaiPara(f, kAtrasado);
        ASSERT_TRUE(click(f, QStringLiteral("b_adiciona")));
        ASSERT_EQ(f.Q_Instrucao.recordCount(), 2);
        dialogs.expect(QStringLiteral("Operação confirmada !"));
        ASSERT_TRUE(click(f, QStringLiteral("b_confirmar")));
    });
    EXPECT_EQ(instrucoes(), QStringLiteral("96604|23|66|.|34150;96401|23|66|.|34150"));
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, MULTA, MORA_DIARIA FROM"
                                      " ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (96401, 96604)"
                                      " ORDER BY 1"))),
        QStringLiteral("96401|2|1.61;96604|2.5|1.0614"));
}

// "&Remove" takes out the current row only and the total drops by its value;
// the title comes back to the list. The last row gone, both buttons close.
TEST_F(InstrucaoTitulo, RemovingTakesOutTheCurrentRowOnly) {
    abre([this](TF_Instrucao_Titulo& f) {
        instrucao(f, 24);
        for (int t : {kAtrasado, kComAbatimento}) {
            vaiPara(f, t);
            f.DBGrid1->clearSelection();
            adiciona(f, QString());
        }
        ASSERT_EQ(f.Q_Instrucao.recordCount(), 2);
        EXPECT_EQ(f.Q_Instrucao.fieldByName("COMPLEMENTO").asString(), QStringLiteral("."));
        EXPECT_EQ(f.valor_total, dec("7780.82"));
        ASSERT_TRUE(f.Q_Instrucao.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kAtrasado));
        ASSERT_TRUE(click(f, QStringLiteral("b_remove")));
        EXPECT_EQ(f.Q_Instrucao.recordCount(), 1);
        EXPECT_EQ(f.Q_Instrucao.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), kComAbatimento);
        EXPECT_EQ(f.valor_total, dec("2963.47"));
        EXPECT_TRUE(listado(f, kAtrasado));
        EXPECT_FALSE(listado(f, kComAbatimento));
        ASSERT_TRUE(click(f, QStringLiteral("b_remove")));
        EXPECT_EQ(f.Label6->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(f.b_remove->isEnabled());
        EXPECT_FALSE(f.b_confirmar->isEnabled());
    });
}

// A row the server refuses undoes the rows confirmed before it: nothing is
// written and the list stays for the clerk to correct it.
TEST_F(InstrucaoTitulo, ARefusedRowRollsTheWholeConfirmationBack) {
    // A kind that changes the title's rebate on the server, given a text complement.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
        " COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER)"
        " VALUES (96691, 19, 'Abatimento informado', 1, 'C', 'V', 1, 1)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) VALUES "
                       "(19, 'OPERADOR')"));
    abre([this](TF_Instrucao_Titulo& f) {
        instrucao(f, 21);
        vaiPara(f, kAtrasado);
        f.DBGrid1->clearSelection();
        adiciona(f, QStringLiteral("48,19"));
        instrucao(f, 19);
        vaiPara(f, kEmDia);
        f.DBGrid1->clearSelection();
        adiciona(f, QStringLiteral("quarenta reais"));
        ASSERT_EQ(f.Q_Instrucao.recordCount(), 2);
        QString erro;
        runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
            erro = e.Memo1->toPlainText().trimmed();
            e.close();
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_confirmar")));
        EXPECT_EQ(erro,
                  QStringLiteral("Complemento \"quarenta reais\" da instrução Abatimento informado não é um valor."));
        EXPECT_EQ(f.Q_Instrucao.recordCount(), 2);
        EXPECT_TRUE(f.b_confirmar->isEnabled());
    });
    EXPECT_EQ(instrucoes(), QString());
    EXPECT_FALSE(db.connection().inTransaction());
}

// The searches: the filter on a column with its operator, the typed text
// bound as a value (a quote in it finds nothing and breaks nothing), the
// period of due dates, and a title in the instruction list never listed.
TEST_F(InstrucaoTitulo, SearchesFilterByColumnAndPeriodAndNeverListAnInstructedTitle) {
    abre([this](TF_Instrucao_Titulo& f) {
        auto listados = [&f] {
            QStringList l;
            for (f.Q_Titulo.first(); !f.Q_Titulo.eof(); f.Q_Titulo.next())
                l << f.Q_Titulo.fieldByName("Numero").asString();
            l.sort();
            return l.join(QLatin1Char(','));
        };
        // A column without an alias is offered by the list's caption, and searched by its column.
        EXPECT_EQ(f.ComboBox1->findText(QStringLiteral("NUMERO_TITULO_BANCO")), -1);
        const int banco = f.ComboBox1->findText(QStringLiteral("No Titulo Banco"));
        ASSERT_GE(banco, 0);
        EXPECT_EQ(f.ComboBox1->itemData(banco).toString(), QStringLiteral("NUMERO_TITULO_BANCO"));
        f.ComboBox1->setCurrentIndex(banco);
        f.ComboBox2->setCurrentIndex(f.ComboBox2->findText(QStringLiteral("Iniciado")));
        f.Word_Search->setText(QStringLiteral("NAO-EXISTE"));
        ASSERT_TRUE(click(f, QStringLiteral("B_Pesquisa")));
        EXPECT_EQ(listados(), QString());
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText(QStringLiteral("Numero")));
        f.ComboBox2->setCurrentIndex(f.ComboBox2->findText(QStringLiteral("Iniciado")));
        f.Word_Search->setText(QStringLiteral("12431/"));
        ASSERT_TRUE(click(f, QStringLiteral("B_Pesquisa")));
        EXPECT_EQ(listados(), QStringLiteral("12431/1,12431/2"));
        f.Word_Search->setText(QStringLiteral("12431/' OR '1'='1"));
        ASSERT_TRUE(click(f, QStringLiteral("B_Pesquisa")));
        EXPECT_EQ(listados(), QString());
        EXPECT_FALSE(f.b_adiciona->isEnabled());
        // Due seven weeks from today, with the filter on the number.
        f.Word_Search->setText(QStringLiteral("124"));
        f.CheckBox1->setChecked(true);
        f.CheckBox1Click();
        f.DataInicial->setDate(QDate::currentDate().addDays(48));
        f.DataFinal->setDate(QDate::currentDate().addDays(50));
        ASSERT_TRUE(click(f, QStringLiteral("B_Pesquisa")));
        EXPECT_EQ(listados(), QStringLiteral("12431/2"));
        // Once in the instruction list, the title leaves every search.
        instrucao(f, 24);
        vaiPara(f, kEmDia);
        f.DBGrid1->clearSelection();
        adiciona(f, QString());
        ASSERT_TRUE(click(f, QStringLiteral("B_Pesquisa")));
        EXPECT_EQ(listados(), QString());
    });
}

// A click on a column title sorts the title list by that column; a second
// click on another title replaces the first sort, and a title already in
// the instruction list stays out of the sorted list.
TEST_F(InstrucaoTitulo, AClickOnAColumnTitleSortsTheListAndASecondSortReplacesTheFirst) {
    abre([this](TF_Instrucao_Titulo& f) {
        auto coluna = [&f](const char* campo) {
            QStringList l;
            for (f.Q_Titulo.first(); !f.Q_Titulo.eof(); f.Q_Titulo.next())
                l << f.Q_Titulo.fieldByName(QString::fromLatin1(campo)).asString();
            return l;
        };
        auto clicaTitulo = [&f](const char* campo) {
            ui::GridColumn* c = f.DBGrid1->columnByField(QString::fromLatin1(campo));
            ASSERT_NE(c, nullptr) << campo;
            QHeaderView* cabecalho = f.DBGrid1->view()->header();
            const int secao = int(f.DBGrid1->columns().indexOf(c));
            const QPoint ponto(cabecalho->sectionViewportPosition(secao) + 5, cabecalho->height() / 2);
            QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, ponto);
        };
        instrucao(f, 24);
        vaiPara(f, kEmDia);
        f.DBGrid1->clearSelection();
        adiciona(f, QString());
        const int antes = f.Q_Titulo.recordCount();
        ASSERT_GT(antes, 2);

        clicaTitulo("Valor");
        QList<core::Decimal> valores;
        for (const QString& v : coluna("Valor")) valores << core::Decimal::parse(v);
        EXPECT_TRUE(std::is_sorted(valores.begin(), valores.end()));
        EXPECT_EQ(f.Q_Titulo.recordCount(), antes);
        EXPECT_FALSE(listado(f, kEmDia));

        clicaTitulo("Numero");
        const QStringList numeros = coluna("Numero");
        EXPECT_TRUE(std::is_sorted(numeros.begin(), numeros.end())) << numeros.join(u',').toStdString();
        EXPECT_EQ(f.Q_Titulo.recordCount(), antes);
        EXPECT_EQ(f.Q_Titulo.sql().text().count(QStringLiteral("/* Clausula ORDER BY T */")), 1);
        EXPECT_EQ(f.Q_Titulo.sql().text().count(QStringLiteral("ORDER BY \"")), 1);
    });
}

// --- Goods return --------------------------------------------------------

class InstrucaoDevolucao : public InstrucaoTitulo {
protected:
    void SetUp() override {
        InstrucaoTitulo::SetUp();
        d.CodigoCliente = 2003;
        d.CodigoEmpresa = 10;
        d.SequencialPedido = 96600;
        d.IdDevolucaoPedido = 96601;
        d.TipoDevolucao = 1;
        d.ParcialIntegral = 1;
        d.TotalDesconto = dec("3004.73");
        d.TotalDesconto2 = dec("2963.46");
        d.TotalValorIcmsSt = dec("41.27");
        d.TotalGeral = dec("3004.73");
        d.CodigoInstrucaoParcial = 25;
        d.CodigoInstrucaoIntegral = 26;
        d.ClassificacaoSemEnvio = 29;
        d.CodigoBonificacao = 21;
        d.DevolucaoOutraVendaSemEnvio = 27;
        F_DevolucaoMercadoria = &d;
    }
    void abreDevolucao(std::function<void(TF_Instrucao_Titulo&)> acao, bool fecha = true) {
        // Without instructions given here, the window closes unasked.
        runner.expectForm<TF_Instrucao_Titulo>([acao, fecha](TF_Instrucao_Titulo& j) {
            acao(j);
            if (fecha) j.close();
        });
        B_InstrucaoClick(nullptr);
    }
    TF_DevolucaoMercadoria d;
};

// The species' electronic collection and the kind of return choose the
// instruction among the company's parameters.
TEST_F(InstrucaoDevolucao, TheKindOfReturnPresetsTheInstruction) {
    const struct {
        int tipo, escolha;
        bool classificacao;
        int especie;
        const char* esperado;
    } casos[] = {
        {1, 0, false, 66, "25"}, {1, 0, false, 67, "27"}, {0, 1, false, 66, "26"},
        {1, 1, false, 67, "28"}, {6, 0, false, 67, "29"}, {0, 0, true, 66, "29"},
        {8, 0, false, 66, "25"}, {8, 0, false, 67, "27"}, {3, 0, false, 66, "21"}, // bonus: the opener's preset stays
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("tipo %1 escolha %2 especie %3").arg(c.tipo).arg(c.escolha).arg(c.especie).toStdString());
        d.TipoDevolucao = c.tipo;
        d.ParcialIntegral = c.escolha;
        d.Classificacao = c.classificacao;
        abreDevolucao([&](TF_Instrucao_Titulo& f) {
            f.Edit_Especie->setText(QString::number(c.especie));
            f.Edit_EspecieExit();
            EXPECT_EQ(f.Edit_Instrucao->text(), QString::fromLatin1(c.esperado));
            EXPECT_FALSE(f.B_Pesquisa->isEnabled());
        });
    }
}

// The wizard's two buttons on a kind-0 return counted as classification:
// "&Instrução" presets the classification and fixes period and company; the
// totals page's button presets only the partial instruction and leaves them.
TEST_F(InstrucaoDevolucao, TheWizardsTwoButtonsPresetDifferently) {
    d.TipoDevolucao = 0;
    d.ParcialIntegral = 0;
    d.Classificacao = true;
    abreDevolucao([](TF_Instrucao_Titulo& f) {
        EXPECT_EQ(f.Edit_Instrucao->text(), QStringLiteral("29"));
        EXPECT_EQ(f.Lb_Instrucao->text(), QStringLiteral("Classificação da devolução"));
        EXPECT_FALSE(f.CheckBox1->isEnabled());
        EXPECT_EQ(f.Q_Titulo.recordCount(), 3);
    });
    runner.expectForm<TF_Instrucao_Titulo>([](TF_Instrucao_Titulo& f) {
        EXPECT_EQ(f.Edit_Instrucao->text(), QStringLiteral("25"));
        EXPECT_TRUE(f.CheckBox1->isEnabled());
        EXPECT_FALSE(f.B_Pesquisa->isEnabled());
        f.close();
    });
    SpeedButton6Click(nullptr);
}

// The complement by the return: the price-excess discount rounded on its
// third decimal, an integral return capped at the title's open value, a
// grouped return's discount unless the title net of its rebate is smaller,
// a partial return's grand total.
TEST_F(InstrucaoDevolucao, TheComplementComesFromTheReturnsTotals) {
    const struct {
        const char* composicao;
        bool agrupado;
        int escolha;
        int titulo;
        const char *desconto, *sobrepreco, *esperado;
    } casos[] = {
        {"O", false, 1, kEmDia, "3004.73", "10.005", "10.01"},    {"O", false, 1, kEmDia, "3004.73", "10.004", "10"},
        {"", false, 1, kEmDia, "3004.73", "0", "2963.46"},        // 2.963,46 + 41,27 above the open 2.963,46
        {"", false, 1, kAtrasado, "3004.73", "0", "3004.73"},     // the open value covers it
        {"", false, 0, kEmDia, "3004.73", "0", "3004.73"},        // partial: the grand total
        {"", true, 0, kComAbatimento, "3004.73", "0", "2926.32"}, // 2.963,47 − 37,15 below the discount
        {"", true, 0, kAtrasado, "3004.73", "0", "3004.73"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        d.Composicao = QString::fromLatin1(c.composicao);
        d.Agrupado = c.agrupado;
        d.ParcialIntegral = c.escolha;
        d.TotalDesconto = dec(c.desconto);
        d.DescontoSobrepreco = dec(c.sobrepreco);
        abreDevolucao([&](TF_Instrucao_Titulo& f) {
            vaiPara(f, c.titulo);
            EXPECT_EQ(f.ComplementoDevolucao(), QString::fromLatin1(c.esperado));
        });
    }
}

// An integral return instructed on one title only: the instruction is
// related to the return and the title leaves the list; closing with less
// than the return's total asks, and "No" removes only what this window wrote
// (an older instruction of the order stays) and keeps it open; "Yes" closes.
// Closed as it opened, the return's window asks nothing: the sum is the
// clerk's to check once instructions were given here.
TEST_F(InstrucaoDevolucao, ClosingUntouchedAsksNothing) {
    bool fechou = false;
    abreDevolucao(
        [&](TF_Instrucao_Titulo& f) {
            f.close();
            fechou = !f.isVisible();
        },
        false);
    EXPECT_TRUE(fechou);
}

TEST_F(InstrucaoDevolucao, ClosingBelowTheReturnsTotalAsksAndNoRemovesOnlyThisWindowsInstructions) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, ID_INSTRUCAO_COBRANCA,"
        " SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, OBSERVACAO) VALUES (96699, 96609, 96401, '.', 'Antiga')"));
    bool fechou = false;
    abreDevolucao(
        [&](TF_Instrucao_Titulo& f) {
            EXPECT_EQ(f.Edit_Instrucao->text(), QStringLiteral("26"));
            EXPECT_EQ(f.Lb_Instrucao->text(), QStringLiteral("Abatimento devolução integral"));
            vaiPara(f, kEmDia);
            f.DBGrid1->clearSelection();
            runner.expectForm<TF_Instrucao_Titulo_Detalhe>([](TF_Instrucao_Titulo_Detalhe& dd) {
                EXPECT_EQ(dd.DBEdit1->text(), QStringLiteral("2963.46"));
                ASSERT_TRUE(click(dd, QStringLiteral("B_OK")));
            });
            ASSERT_TRUE(click(f, QStringLiteral("b_adiciona")));
            dialogs.expect(QStringLiteral("Operação confirmada !"));
            ASSERT_TRUE(click(f, QStringLiteral("b_confirmar")));
            EXPECT_FALSE(listado(f, kEmDia));
            EXPECT_TRUE(listado(f, kAtrasado));
            EXPECT_EQ(f.Edit_Instrucao->text(), QStringLiteral("26"));
            EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"
                                              " WHERE ID_DEVOLUCAO_PEDIDO = 96601"))
                          .toInt(),
                      1);
            EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Instrucao_Titulo_Devolucao.png")));
            const QString pergunta = QStringLiteral(
                "Valor da Instrução (R$ 2.963,46) não confere com o Valor Total da Devolução (R$ 3.004,73). "
                "Deseja Continuar!");
            dialogs.expect(pergunta, ui::mrNo).type(ui::mtInformation);
            f.close();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(instrucoes(), QStringLiteral("96401|29|.|Antiga|NULL"));
            EXPECT_TRUE(listado(f, kEmDia));
            // Instructed again, "Yes" closes and keeps them.
            vaiPara(f, kEmDia);
            f.DBGrid1->clearSelection();
            runner.expectForm<TF_Instrucao_Titulo_Detalhe>(
                [](TF_Instrucao_Titulo_Detalhe& dd) { ASSERT_TRUE(click(dd, QStringLiteral("B_OK"))); });
            ASSERT_TRUE(click(f, QStringLiteral("b_adiciona")));
            dialogs.expect(QStringLiteral("Operação confirmada !"));
            ASSERT_TRUE(click(f, QStringLiteral("b_confirmar")));
            dialogs.expect(pergunta, ui::mrYes);
            f.close();
            fechou = !f.isVisible();
        },
        false);
    EXPECT_TRUE(fechou);
}

} // namespace

// Every caption stands off the window's edge, and each caption of the top
// lines keeps the layout's spacing before its edit.
TEST_F(InstrucaoTitulo, CaptionsStandOffTheEdgeAndBeforeTheirEdits) {
    abre([](TF_Instrucao_Titulo& j) {
        QApplication::processEvents();
        for (QLabel* l : j.findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty()) continue;
            EXPECT_GT(l->mapTo(&j, QPoint(0, 0)).x(), 0) << l->text().toStdString();
        }
        for (QLineEdit* edit : {j.Edit_Instrucao, j.Edit_Especie}) {
            const int inicioEdit = edit->mapTo(&j, QPoint(0, 0)).x();
            QLabel* rotulo = nullptr;
            for (QLabel* l : j.findChildren<QLabel*>())
                if (l->isVisible() && qAbs(l->mapTo(&j, QPoint(0, 0)).y() - edit->mapTo(&j, QPoint(0, 0)).y()) < 8 &&
                    l->mapTo(&j, QPoint(0, 0)).x() < inicioEdit)
                    rotulo = l;
            ASSERT_NE(rotulo, nullptr) << edit->objectName().toStdString();
            const int fimTexto = rotulo->mapTo(&j, QPoint(0, 0)).x() + rotulo->contentsRect().left() +
                                 rotulo->fontMetrics().horizontalAdvance(rotulo->text().remove(u'&'));
            EXPECT_GE(inicioEdit - fimTexto, 4) << rotulo->text().toStdString();
        }
    });
}
