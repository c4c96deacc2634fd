// Two clerks on one incoming note, each on a session of its own to the same
// database file: "Adiciona" offers only what the titles stored by now leave of
// the note's total, whoever stored them; unlinking an advance and spreading the
// header's discount over the items write only over what the clerk read.
#include "frame/U_ZELTA.h"
#include "incoming/detail/ExclusaoNotaEntrada.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "frame/U_Erro.h"
#include "platform/core/Exception.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "tests/support/TestDatabase.h"
#include "platform/ui/PageControl.h"

using namespace zelta;
using namespace zelta::test;

namespace {

class DuasSessoesNotaEntrada : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        carregaDemo(*host,
                    {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql", "13_titulos_pagar.sql"});
        exec(
            QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 1105 WHERE "
                           "CODIGO_CATEGORIA = 1101"));
        // Titles are stored as soon as they are offered.
        exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INSERE_TITULO_AUTOMATICO_NF = 1"));
        outra = file.open(QStringLiteral("SUPERVISOR"), 102);
    }
    void TearDown() override {
        if (TF_Nota_Entrada_Novo* j = F_Nota_Entrada_Novo) j->free();
        outra.reset();
        IntegracaoTest::TearDown();
    }
    // Clerk B stores a title of `valor` for note 110001 on the other session.
    void tituloDaOutraSessao(int sequencial, const char* valor) {
        db::Params p{db::Param{QStringLiteral("S"), sequencial, db::FieldType::Unknown, db::ParamDirection::In},
                     db::Param{QStringLiteral("V"), core::Decimal::parse(QString::fromLatin1(valor)).toVariant(),
                               db::FieldType::Unknown, db::ParamDirection::In}};
        outra->execute(
            QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                           "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, ORIGEM, VALOR, "
                           "DATA_EMISSAO, DATA_VENCIMENTO) VALUES (:S, 10, 110001, 1105, 11101, 'M', :V, "
                           "TRUNC(SYSDATE), TRUNC(SYSDATE) + 30)"),
            p);
    }
    // "Adiciona" on the note's titles, as clerk A clicks it.
    static void adiciona(TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheetCusto));
        d.b_add_vencimento->setEnabled(true);
        d.b_add_vencimentoClick(d.b_add_vencimento);
    }
    QString somaTitulos() {
        return value(QStringLiteral(
                         "SELECT SUM(VALOR) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))
            .toString();
    }

    // Opens note `nota` from the list in the detail window and runs `acao` on it.
    void detalhe(int nota, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, db::Query&)>& acao) {
        ExecutaNotaEntradaNovo(false);
        TF_Nota_Entrada_Novo& j = *F_Nota_Entrada_Novo;
        j.Combo_Empresa->setKeyValue(10);
        ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            acao(d, j.Q_Nota_Entrada);
            if (j.Q_Nota_Entrada.state() == db::State::Edit) j.Q_Nota_Entrada.cancel();
            d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        runner.verify();
    }

    std::unique_ptr<db::oracompat::EmbeddedConnection> outra;
    TestModalRunner runner;
};

// Scripted dialogs that let the other clerk act while a question waits for this one.
class DialogosComOutraSessao : public ScriptedDialogs {
public:
    std::function<void()> enquantoPergunta;
    ui::DialogAnswer show(const ui::DialogRequest& request) override {
        if (enquantoPergunta) std::exchange(enquantoPergunta, {})();
        return ScriptedDialogs::show(request);
    }
};

// Clerk A has note 110001 (4.375,00) open; clerk B stores 4.000,17 of titles
// meanwhile on the other session. A is offered the 374,83 left, and once that
// is stored a further "Adiciona", from either clerk, is refused.
TEST_F(DuasSessoesNotaEntrada, AdicionaOffersWhatTheOtherSessionsTitlesLeave) {
    const QString jaSomam = QStringLiteral(
        "Atenção! Não é possível adicionar título, pois os títulos da nota já somam o valor total da nota!");
    ExecutaNotaEntradaNovo(false);
    TF_Nota_Entrada_Novo& j = *F_Nota_Entrada_Novo;
    j.Combo_Empresa->setKeyValue(10);
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001));
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        tituloDaOutraSessao(990001, "4000.17");
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_EQ(f.MainTable->fieldByName("VALOR").asDecimal().toString(2),
                      QStringLiteral("374.83"));
            f.MainTable->cancel();
            f.close();
        });
        adiciona(d);
        runner.verify();
        EXPECT_EQ(somaTitulos(), QStringLiteral("4375"));
        // Nothing is left: A's next click is refused.
        dialogs.expect(jaSomam);
        adiciona(d);
        dialogs.verify();
        if (j.Q_Nota_Entrada.state() == db::State::Edit) j.Q_Nota_Entrada.cancel();
        d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    runner.verify();
    EXPECT_EQ(somaTitulos(), QStringLiteral("4375"));
    // Clerk B's session sees A's title too: the two add up to the note, to the cent.
    db::Params p;
    EXPECT_EQ(
        outra
            ->execute(
                QStringLiteral(
                    "SELECT COUNT(*), SUM(VALOR) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"),
                p)
            .rows.value(0)
            .value(1)
            .toString(),
        QStringLiteral("4375"));
}

// Clerk A's payables window proposes the whole note (4.375,00); clerk B
// stores 1.234,56 of it meanwhile on the other session. A's save counts B's
// title inside its own transaction and is refused; A then takes what is left.
TEST_F(DuasSessoesNotaEntrada, TheWindowsSaveCountsWhatTheOtherSessionStoredMeanwhile) {
    exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INSERE_TITULO_AUTOMATICO_NF = 0"));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            db::DataSet& t = *f.MainTable;
            EXPECT_EQ(t.fieldByName("VALOR").asDecimal().toString(2), QStringLiteral("4375.00"));
            t.fieldByName("DATA_VENCIMENTO_ORIGINAL")
                .setAsDateTime(QDateTime(QDate::currentDate().addDays(30), QTime(0, 0)));
            f.DBDateEdit2Exit();
            tituloDaOutraSessao(990011, "1234.56");
            QString erro;
            runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
                erro = e.Memo1->toPlainText();
                e.SpeedButton1->click();
            });
            click(f, QStringLiteral("B_Grava"));
            EXPECT_EQ(erro,
                      QStringLiteral("Atenção! Não é possível gravar o título, pois a somatória dos títulos da nota "
                                     "(5.609,56) é superior ao valor total da nota (4.375,00)!"));
            EXPECT_EQ(somaTitulos(), QStringLiteral("1234.56"));
            t.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("3140.44")));
            click(f, QStringLiteral("B_Grava"));
        });
        adiciona(d);
        runner.verify();
    });
    EXPECT_EQ(somaTitulos(), QStringLiteral("4375"));
}

// The carrier's CT-e 110004 (1.850,00, 27,75 withheld) offers three
// instalments of 1.822,25; while clerk A reads the compensation question,
// clerk B stores a title of the whole note on the other session. A's
// instalments are measured inside their own transaction and refused.
TEST_F(DuasSessoesNotaEntrada, TheCarrierInstalmentsCountWhatTheOtherSessionStoredWhileTheQuestionWasUp) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    // The session's company compensates receivables.
    exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA) SELECT ZELTA.PKG_ZELTA.GET_EMPRESA FROM DUAL "
                        "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.PARAMETROS "
                        "WHERE CODIGO_EMPRESA = ZELTA.PKG_ZELTA.GET_EMPRESA)"));
    exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET UTILIZA_COMPENSACAO_FINANCEIRA = 1"));
    const QString soma =
        QStringLiteral("SELECT COUNT(*) || '|' || TO_CHAR(SUM(VALOR) * 100) FROM ZELTA_FIN.TITULO_PAGAR "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = 110004");
    ASSERT_EQ(value(soma).toString(), QStringLiteral("0|"));
    detalhe(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        dialogs.expect(QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?"), ui::mrNo)
            .meanwhile([this] {
                db::Params p;
                outra->execute(QStringLiteral(
                                   "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                                   "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, ORIGEM, "
                                   "VALOR, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (990021, 10, 110004, 1105, 11104, "
                                   "'M', 1850.00, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30)"),
                               p);
            });
        try {
            adiciona(d);
            ADD_FAILURE() << "the instalments were written over the other clerk's title";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Atenção! Não é possível gravar o título, pois a somatória dos títulos da nota "
                                     "(3.672,25) é superior ao valor total da nota (1.850,00)!"));
        }
        dialogs.verify();
    });
    EXPECT_EQ(value(soma).toString(), QStringLiteral("1|185000"));
}

// Clerk A sees an advance linked to note 110001; clerk B links it to note
// 110003 meanwhile. A's "Exclui" (unlink) is refused and B's link stays.
TEST_F(DuasSessoesNotaEntrada, UnlinkingAnAdvanceTheOtherSessionMovedIsRefused) {
    exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, "
        "SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, ORIGEM, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) "
        "VALUES (990010, 10, 110001, 1105, 11101, 'A', 512.37, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30)"));
    ExecutaNotaEntradaNovo(false);
    TF_Nota_Entrada_Novo& j = *F_Nota_Entrada_Novo;
    j.Combo_Empresa->setKeyValue(10);
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001));
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheetCusto));
        ASSERT_TRUE(d.Q_Titulo_Pagar.active());
        ASSERT_TRUE(d.Q_Titulo_Pagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990010));
        db::Params p;
        outra->execute(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 110003 "
                                      "WHERE SEQUENCIAL_TITULO_PAGAR = 990010"),
                       p);
        dialogs.expect(QStringLiteral("Deseja DESVINCULAR o título de adiantamento da Nota?"), ui::mrYes);
        d.b_exclui_vencimento->setEnabled(true);
        try {
            d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
            ADD_FAILURE() << "the stale link was removed";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Atenção! O registro foi alterado por outro usuário. Por favor, verifique!"));
        }
        dialogs.verify();
        // The clerk's list now shows the titles as they stand: the advance went to the other note.
        EXPECT_FALSE(d.Q_Titulo_Pagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990010));
        if (j.Q_Nota_Entrada.state() == db::State::Edit) j.Q_Nota_Entrada.cancel();
        d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    runner.verify();
    EXPECT_EQ(
        value(QStringLiteral(
                  "SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 990010"))
            .toInt(),
        110003);
}

// Clerk A changes note 110002's discount, whose spread over the items asks
// first (an item's taxes were typed by hand). While A reads the question,
// clerk B changes another item's value on the other session. A's spread reads
// the items after the answer, so it spreads over B's value, not a stale one.
TEST_F(DuasSessoesNotaEntrada, TheDiscountSpreadOverItemsTakesWhatAnotherSessionChangedMeanwhile) {
    exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = VALOR_TOTAL WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET TRIBUTACAO_ALTERADA_MANUAL = 1, DESCONTO_NOTA = 5 "
                       "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022"));
    const QString descontos = QStringLiteral(
        "SELECT SEQUENCIAL_ITEM_ENTRADA, NVL(DESCONTO_NOTA, 0) FROM ZELTA_MAT.ITEM_ENTRADA WHERE "
        "SEQUENCIAL_NOTA_ENTRADA = 110002 "
        "ORDER BY 1");
    DialogosComOutraSessao perguntas;
    perguntas.enquantoPergunta = [this] {
        db::Params p;
        outra->execute(
            QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 4417.33, VALOR_MERCADORIA = 4417.33 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022"),
            p);
    };
    detalhe(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        if (n.state() != db::State::Edit) n.edit();
        n.fieldByName("DESCONTOS").setAsDecimal(core::Decimal::parse(QStringLiteral("10.01")));
        perguntas.expect(
            QStringLiteral(
                "Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações serão "
                "reprocessadas e as alterações manuais serão perdidas, deseja continuar?"),
            ui::mrYes);
        d.DBEdit8Exit(d.DBEdit8);
        perguntas.verify();
        if (n.fieldByName("SITUACAO").asString() == QLatin1String("D"))
            perguntas.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                             ui::mrYes);
    });
    perguntas.verify();
    // 8400 and 4417,33 of 10,01 (the items no longer add up to the note: no residue).
    EXPECT_EQ(render(rows(descontos)), QStringLiteral("1100021|6.55;1100022|3.44"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022"))
            .toString(),
        QStringLiteral("4417.33"));
}

// Clerk A ticks both items of note 110001 (1100011 and 1100012) and is asked
// to confirm; while the question is up clerk B deletes 1100012, or moves it
// to note 110003. A's deletion is refused whole: 1100011 stays, and B's item
// is not taken from the other note.
TEST_F(DuasSessoesNotaEntrada, DeletingItemsTheOtherSessionDeletedOrMovedIsRefused) {
    struct Caso {
        const char* nome;
        const char* outraSessao;
        const QString& erro;
        const char* restam; // items of 110001 | items of 110003, afterwards
    };
    const Caso casos[] = {
        {"excluído", "DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100012",
         db::UpdateSQL::kRegistroExcluido, "1100011|1100031"},
        {"movido", "UPDATE ZELTA_MAT.ITEM_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = 110003 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100012",
         db::UpdateSQL::kRegistroAlterado, "1100011|1100012,1100031"},
    };
    const auto itens = [this](int nota) {
        return value(QStringLiteral("SELECT LISTAGG(SEQUENCIAL_ITEM_ENTRADA, ',') WITHIN GROUP (ORDER BY SEQUENCIAL_ITEM_ENTRADA) "
                                    "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                         .arg(nota))
            .toString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100012"));
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                            "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) SELECT 1100012, 110001, "
                            "CODIGO_MATERIAL, 12.5, 17.33, 216.63 FROM ZELTA_MAT.ITEM_ENTRADA "
                            "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
        ASSERT_EQ(itens(110001), QStringLiteral("1100011,1100012"));
        QString erro;
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            db::Query& it = d.Q_Item_Entrada;
            for (it.first(); !it.eof(); it.next()) {
                it.edit();
                it.fieldByName("SELECIONADO").setAsInteger(1);
                it.post();
            }
            dialogs.expect(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes)
                .meanwhile([this, &c] {
                    db::Params p;
                    outra->execute(QString::fromUtf8(c.outraSessao), p);
                });
            d.b_exclui_item->setEnabled(true);
            try {
                d.b_exclui_itemClick(d.b_exclui_item);
            } catch (const Exception& e) {
                erro = e.message();
            }
            dialogs.verify();
        });
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(itens(110001) + QLatin1Char('|') + itens(110003), QString::fromUtf8(c.restam));
    }
}

// Note 110006's own title 918001 was found free when the deletion was asked
// for; clerk B then pays it, sends it to the bank or approves it. The
// deletion's write of the titles refuses, in the clerk's words, and the note
// keeps its items and title, with their cost line.
TEST_F(DuasSessoesNotaEntrada, TheNoteDeletionKeepsATitleTheOtherSessionPaidOrApprovedMeanwhile) {
    struct Caso {
        const char* nome;
        const char* outraSessao;
        const char* recusa;
    };
    const Caso casos[] = {
        {"pago", "UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = TRUNC(SYSDATE), VALOR_PAGO = 2964.37 "
                 "WHERE SEQUENCIAL_TITULO_PAGAR = 918001",
         "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR BAIXADO. ESTORNE A BAIXA DO TÍTULO ANTES DE "
         "EXCLUIR A NOTA"},
        {"em pagamento eletrônico",
         "INSERT INTO ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR) "
         "VALUES (918001, 918001)",
         "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR EM PAGAMENTO ELETRÔNICO. RETIRE O TÍTULO DO "
         "PAGAMENTO ELETRÔNICO ANTES DE EXCLUIR A NOTA"},
        {"aprovado", "UPDATE ZELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 918001",
         "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR APROVADO. CANCELE A APROVAÇÃO DO TÍTULO ANTES "
         "DE EXCLUIR A NOTA"},
    };
    const auto restam = [this] {
        return value(QStringLiteral(
                         "SELECT (SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110006) || '|' || "
                         "(SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918001) || '|' || "
                         "(SELECT COUNT(*) FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918001) FROM DUAL"))
            .toString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral(
            "BEGIN DELETE FROM ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO; "
            "DELETE FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918001; "
            "DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918001; "
            "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
            "NUMERO_TITULO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES (918001, 10, 11201, '7/1', 2964.37, 'M', 110006); "
            "INSERT INTO ZELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
            "VALOR) VALUES (918001, 918001, 4101, 2964.37); END;"));
        const QString antes = restam();
        ASSERT_EQ(antes.section(QLatin1Char('|'), 1), QStringLiteral("1|1"));
        ASSERT_TRUE(entrada::MotivoNaoExcluiNota(DataBaseName(), 110006).isEmpty());
        db::Params p;
        outra->execute(QString::fromUtf8(c.outraSessao), p);
        QString erro;
        try {
            db::Transaction exclusao(*db::Database::find(DataBaseName()));
            entrada::ExcluiDependentesNota(DataBaseName(), 110006);
            exclusao.commit();
        } catch (const Exception& e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.recusa));
        EXPECT_EQ(restam(), antes);
    }
}

// The carrier's CT-e 110004 has its three instalments (1.850,00 less 27,75
// withheld); clerk B pays the first on the other session while clerk A has
// the note open. The instalments go as a whole or not at all: A's "Exclui" is
// refused and the three stay.
TEST_F(DuasSessoesNotaEntrada, RemovingTheCarrierInstalmentsKeepsThemWhenTheOtherSessionPaidOne) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    for (const char* linha : {"990031, '1/3', 607.42", "990032, '2/3', 607.42", "990033, '3/3', 607.41"})
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, "
                            "CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, ORIGEM, "
                            "DATA_EMISSAO, DATA_VENCIMENTO) VALUES (%1, 10, 110004, 1105, 11104, 'M', TRUNC(SYSDATE), "
                            "TRUNC(SYSDATE) + 30)")
                 .arg(QLatin1String(linha)));
    const QString titulos =
        QStringLiteral("SELECT COUNT(*) || '|' || TO_CHAR(SUM(VALOR) * 100) || '|' || COUNT(DATA_BAIXA) FROM "
                       "ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004");
    ASSERT_EQ(value(titulos).toString(), QStringLiteral("3|182225|0"));
    QString erro;
    detalhe(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheetCusto));
        ASSERT_TRUE(d.Q_Titulo_Pagar.active());
        ASSERT_EQ(d.Q_Titulo_Pagar.recordCount(), 3);
        db::Params p;
        outra->execute(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = TRUNC(SYSDATE), VALOR_PAGO = VALOR "
                                      "WHERE SEQUENCIAL_TITULO_PAGAR = 990031"),
                       p);
        d.b_exclui_vencimento->setEnabled(true);
        try {
            d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        } catch (const Exception& e) {
            erro = e.message();
        }
    });
    EXPECT_EQ(erro, QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR OS TÍTULOS PORQUE A NOTA POSSUI TÍTULO A PAGAR BAIXADO. "
                                   "ESTORNE A BAIXA DO TÍTULO ANTES DE EXCLUIR OS TÍTULOS"));
    EXPECT_EQ(value(titulos).toString(), QStringLiteral("3|182225|1"));
}

// Clerk A's list of note 110004 shows its three carrier instalments and, in
// some cases, advance 990034. While A looks, clerk B links or moves an
// advance, or ties another title to the note by a due-date link, on the other
// session. A's "Exclui" leaves every title and link as it stands and is told,
// unless the note's titles still read as A's list shows them.
TEST_F(DuasSessoesNotaEntrada, RemovingTheCarrierInstalmentsUnlinksOnlyTheAdvancesTheClerkSaw) {
    const struct {
        const char* caso;
        bool vistoPorA;             // 990034 linked to 110004 when A's list is read
        const char* outraSessao;    // B's change meanwhile, if any
        const char* titulos;        // count|cents|990034's note|due-date links, afterwards
        bool recusado;
    } casos[] = {
        {"nothing changed meanwhile", true, nullptr, "0|||0", false},
        {"B links an advance", false, "UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 110004 "
                                      "WHERE SEQUENCIAL_TITULO_PAGAR = 990034", "4|233462|110004|0", true},
        {"B moves the advance to another note", true, "UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 110003 "
                                                      "WHERE SEQUENCIAL_TITULO_PAGAR = 990034", "3|182225|110003|0", true},
        {"B swaps the advance for another", true, "UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = "
                                                  "DECODE(SEQUENCIAL_TITULO_PAGAR, 990034, 110003, 110004) "
                                                  "WHERE SEQUENCIAL_TITULO_PAGAR IN (990034, 990035)", "4|209645|110003|0", true},
        {"B ties another title by a due-date link", true, "INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, "
                                                        "SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR_PAGO) "
                                                        "VALUES (110004, 990035, 11104, 150.33)", "4|233462|110004|1", true},
    };
    exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    const QString titulos =
        QStringLiteral("SELECT COUNT(*) || '|' || TO_CHAR(SUM(VALOR) * 100) || '|' || (SELECT SEQUENCIAL_NOTA_ENTRADA FROM "
                       "ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 990034 AND SEQUENCIAL_NOTA_ENTRADA IS NOT NULL) "
                       "|| '|' || (SELECT COUNT(*) FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 110004) "
                       "FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 990031 AND 990035"));
        exec(QStringLiteral("DELETE FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
        for (const char* linha : {"990031, '1/3', 607.42, 'M', 110004", "990032, '2/3', 607.42, 'M', 110004",
                                  "990033, '3/3', 607.41, 'M', 110004", "990034, 'AD1', 512.37, 'A', NULL",
                                  "990035, 'AD2', 274.20, 'A', NULL"})
            exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, ORIGEM, "
                                "SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, "
                                "DATA_EMISSAO, DATA_VENCIMENTO) VALUES (%1, 10, 1105, 11104, TRUNC(SYSDATE), "
                                "TRUNC(SYSDATE) + 30)")
                     .arg(QLatin1String(linha)));
        if (c.vistoPorA)
            exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 110004 "
                                "WHERE SEQUENCIAL_TITULO_PAGAR = 990034"));
        QString erro;
        detalhe(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheetCusto));
            ASSERT_TRUE(d.Q_Titulo_Pagar.active());
            ASSERT_EQ(d.Q_Titulo_Pagar.recordCount(), c.vistoPorA ? 4 : 3);
            if (c.outraSessao) {
                db::Params p;
                outra->execute(QString::fromLatin1(c.outraSessao), p);
            }
            d.b_exclui_vencimento->setEnabled(true);
            try {
                d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
            } catch (const Exception& e) {
                erro = e.message();
            }
        });
        EXPECT_EQ(erro, c.recusado ? QStringLiteral("Atenção! O registro foi alterado por outro usuário. Por favor, verifique!")
                                   : QString());
        EXPECT_EQ(value(titulos).toString(), QString::fromLatin1(c.titulos));
    }
}

} // namespace
