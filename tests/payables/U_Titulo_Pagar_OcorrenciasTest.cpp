// The occurrences of a payable title: the page's history, the dialog's
// complement by the occurrence's kind, the grants, and the deletion rules
// (rights, logistics, the fixed-day due date, newest first, return mode).
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zelta::test {
namespace {

using Dialogo = TF_Titulo_Pagar_Detalhe_Ocorrencia;

// Title 13002 (number "4521/2") with the demo's history: the rebate 13201 and
// the extension 13202 that change the title, the logistics one 13203 and the
// fixed-day due date 13204.
class OcorrenciasTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, QStringLiteral("66_ocorrencias_titulos_pagar.sql"));
    }
    void ocorrencias(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        if (!lista) abre();
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick();
        posiciona(13002);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabSheet5);
            acao(d);
            if (d.MainTable->updatesPending() || RegistroAlterado(d.MainTable))
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    static bool posicionaHistorico(TF_Titulo_Pagar_Detalhe& d, int id) {
        return d.Q_HistoricoOcorrencia.locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), id);
    }
    QString gravadas() {
        return render(
            db.rows(QStringLiteral("SELECT ID_OCORRENCIA_PAGAR, COMPLEMENTO FROM ZELTA_FIN.HISTORICO_OCORRENCIA "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = 13002 AND ID_HISTORICO_OCORRENCIA < 13000 "
                                   "ORDER BY ID_HISTORICO_OCORRENCIA")));
    }
    QString historico() {
        return render(
            db.rows(QStringLiteral("SELECT ID_HISTORICO_OCORRENCIA FROM ZELTA_FIN.HISTORICO_OCORRENCIA "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = 13002 ORDER BY 1")));
    }
};

TEST_F(OcorrenciasTest, ThePageListsTheHistoryOldestFirst) {
    ocorrencias([&](TF_Titulo_Pagar_Detalhe& d) {
        QStringList ids;
        for (d.Q_HistoricoOcorrencia.first(); !d.Q_HistoricoOcorrencia.eof(); d.Q_HistoricoOcorrencia.next())
            ids << d.Q_HistoricoOcorrencia.fieldByName("ID_HISTORICO_OCORRENCIA").asString() + u':' +
                       d.Q_HistoricoOcorrencia.fieldByName("DESCRICAO_OCORRENCIA").asString();
        EXPECT_EQ(ids.join(u';'), QStringLiteral("13204:Vencimento por regra de dias fixos;13201:Abatimento concedido;"
                                                 "13202:Prorrogação de vencimento;13203:Entrega conferida"));
        EXPECT_EQ(d.DBGrid4->columnCount(), 7);
        EXPECT_TRUE(d.b_add_ocorrencia->isEnabled());
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_ocorrencias.png")));
    });
}

// The complement by the occurrence's kind: none, "V" and "C"/"G" store "."
// and lock the edit; "C"/"U" proposes the title number, which stays editable;
// "D" takes the date mask and stores its digits; "U" is free text.
TEST_F(OcorrenciasTest, TheComplementFollowsTheOccurrenceKind) {
    struct Caso {
        int codigo;
        const char* digitado; // typed into the complement, when editable
        const char* proposto;
        bool editavel;
        const char* gravado;
    };
    const Caso casos[] = {
        {1308, nullptr, ".", false, "."},
        {1306, nullptr, ".", false, "."},
        {1305, nullptr, ".", false, "."},
        {1303, nullptr, "4521/2", true, "4521/2"},
        {1302, "15012027", "", true, "15012027"},
        {1307, "Conferir com o comprador", "", true, "Conferir com o comprador"},
    };
    ocorrencias([&](TF_Titulo_Pagar_Detalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.codigo);
            runner.expectForm<Dialogo>([&](Dialogo& o) {
                EXPECT_EQ(o.windowTitle(), QStringLiteral("Detalhes Ocorrências"));
                EXPECT_FALSE(o.ZozazoDBDateTimeEdit1->isEnabled());
                EXPECT_EQ(o.MainTable->fieldByName("DATA").asDateTime().date(), DataHoraServidor().date());
                o.MainTable->fieldByName("ID_OCORRENCIA_PAGAR").setAsInteger(c.codigo);
                o.DBEdit1Exit();
                EXPECT_EQ(o.ZozazoMaskEdit1->isEnabled(), c.editavel);
                if (c.codigo == 1302) {
                    EXPECT_EQ(o.ZozazoMaskEdit1->inputMask(), QStringLiteral("00/00/9999;_"));
                } else {
                    EXPECT_EQ(o.ZozazoMaskEdit1->text(), QString::fromUtf8(c.proposto));
                }
                if (c.digitado) o.ZozazoMaskEdit1->setText(QString::fromUtf8(c.digitado));
                click(o, QStringLiteral("B_Grava"));
            });
            click(d, QStringLiteral("b_add_ocorrencia"));
            runner.verify();
        }
    });
    EXPECT_EQ(gravadas(),
              QStringLiteral("1308|.;1306|.;1305|.;1303|4521/2;1302|15012027;1307|Conferir com o comprador"));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT DISTINCT USUARIO, TRUNC(DATA) - TRUNC(SYSDATE) FROM "
                                            "ZELTA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA < 13000"))),
              QStringLiteral("%1|0").arg(UsuarioAtual()));
    // The audit text of the list names the title.
    EXPECT_TRUE(lista->Log_Zelta.startsWith(QStringLiteral("Chave: 13002; Emissao: ")))
        << lista->Log_Zelta.toStdString();
}

// An occurrence the clerk is not granted is refused as the code is left and
// again on saving; one taking a free complement left empty is refused too.
TEST_F(OcorrenciasTest, UngrantedOccurrenceAndMissingComplementAreRefused) {
    const QString semPermissao =
        QStringLiteral(
            "Operação não permitida! Usuário: \"%1\", não tem permissão na oocorrencia a pagar: "
            "\"Suspensão de pagamento\".  Por favor, verifique!")
            .arg(UsuarioAtual());
    ocorrencias([&](TF_Titulo_Pagar_Detalhe& d) {
        runner.expectForm<Dialogo>([&](Dialogo& o) {
            o.MainTable->fieldByName("ID_OCORRENCIA_PAGAR").setAsInteger(1309);
            dialogs.expect(semPermissao);
            EXPECT_THROW(o.DBEdit1Exit(), Abort);
            dialogs.verify();
            dialogs.expect(semPermissao);
            click(o, QStringLiteral("B_Grava"));
            dialogs.verify();
            o.MainTable->fieldByName("ID_OCORRENCIA_PAGAR").setAsInteger(1307);
            o.DBEdit1Exit();
            dialogs.expect(QStringLiteral("Por Favor informe o Complemento!"));
            click(o, QStringLiteral("B_Grava"));
            dialogs.verify();
            EXPECT_EQ(o.MainTable->state(), db::State::Insert);
            o.MainTable->cancel();
            click(o, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("b_add_ocorrencia"));
        runner.verify();
    });
    EXPECT_EQ(gravadas(), QString());
}

// The deletion refusals, in their order, each deleting nothing; then the
// newest title-changing occurrence goes, and with it the older one may.
TEST_F(OcorrenciasTest, DeletionRulesInOrder) {
    ocorrencias([&](TF_Titulo_Pagar_Detalhe& d) {
        const QString todas = historico();
        struct Caso {
            int id;
            QString mensagem;
        };
        const Caso recusas[] = {
            {13203, QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (7703). "
                                   "Por favor, efetue a exclusão pela tela de Ocorrência de Logística.")},
            {13204, QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
                                   "Vencimento em dias Fixo. Por favor verifique.")},
            {13201,
             QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados "
                            "do titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
                            "criada deverá ser a primeira a ser excluída.")},
        };
        for (const Caso& c : recusas) {
            SCOPED_TRACE(c.id);
            ASSERT_TRUE(posicionaHistorico(d, c.id));
            if (c.id != 13203) dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            dialogs.expect(c.mensagem);
            click(d, QStringLiteral("b_del_ocorrencia"));
            dialogs.verify();
            EXPECT_EQ(historico(), todas);
        }
        for (int id : {13202, 13201}) {
            ASSERT_TRUE(posicionaHistorico(d, id));
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            click(d, QStringLiteral("b_del_ocorrencia"));
            dialogs.verify();
        }
        EXPECT_EQ(historico(), QStringLiteral("13203;13204"));
        EXPECT_EQ(d.Q_HistoricoOcorrencia.recordCount(), 2);
    });
}

// Without the right to delete occurrences (or without an employee row) nothing goes.
TEST_F(OcorrenciasTest, AClerkWithoutTheRightDeletesNothing) {
    for (const char* sql :
         {"UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0 WHERE USERNAME = 'OPERADOR'",
          "UPDATE ZELTA_RH.FUNCIONARIO SET USERNAME = 'OUTRO' WHERE USERNAME = 'OPERADOR'"}) {
        SCOPED_TRACE(sql);
        db.exec(QString::fromLatin1(sql));
        ocorrencias([&](TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_TRUE(posicionaHistorico(d, 13202));
            dialogs.expect(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"));
            click(d, QStringLiteral("b_del_ocorrencia"));
            dialogs.verify();
        });
        EXPECT_EQ(historico(), QStringLiteral("13201;13202;13203;13204"));
    }
}

// In return mode a deleted occurrence is written at once: reopening the page
// does not bring it back, and closing the title does not lose it.
TEST_F(OcorrenciasTest, ReturnModeDeletesAtOnce) {
    ocorrencias([&](TF_Titulo_Pagar_Detalhe& d) {
        lista->utiliza_devolucao = 1;
        ASSERT_TRUE(posicionaHistorico(d, 13202));
        click(d, QStringLiteral("b_del_ocorrencia"));
        EXPECT_EQ(historico(), QStringLiteral("13201;13203;13204"));
        d.AbreOcorrencias();
        EXPECT_FALSE(posicionaHistorico(d, 13202));
        lista->utiliza_devolucao = 0;
    });
    EXPECT_EQ(historico(), QStringLiteral("13201;13203;13204"));
}

// A click on the description shows the whole observation in its viewer.
TEST_F(OcorrenciasTest, TheDescriptionShowsTheObservation) {
    ocorrencias([&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(posicionaHistorico(d, 13201));
        runner.expectForm<TF_Titulo_Pagar_Ocorrencia>([&](TF_Titulo_Pagar_Ocorrencia& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Observação"));
            EXPECT_EQ(v.mObservacao->toPlainText(),
                      QStringLiteral("Abatimento pela diferença de peso na pesagem da balança da fazenda."));
            click(v, QStringLiteral("B_OK"));
        });
        d.DBGrid4CellClick(4);
        runner.verify();
        d.DBGrid4CellClick(6);
        EXPECT_EQ(runner.pending(), 0);
    });
}

} // namespace
} // namespace zelta::test
