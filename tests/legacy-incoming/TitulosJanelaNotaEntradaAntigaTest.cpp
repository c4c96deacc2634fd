// The earlier incoming note's own payable titles through the payables
// windows: one title of what is owed that the clerk completes (its due date
// from the bulletins' orders, the contractual discount), its change and its
// removal under the user's rights, the items' apportionment check before any
// title, the compensation of the client's receivables, and a client that is
// not a supplier.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_Erro.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

// The salt note 300001 of supplier 11101 (no carrier rule), issued two days
// ago and entered yesterday, worth 4.631,27; the species of its category is
// one the user may use; company 11 asks for no minimum days.
class TitulosJanelaNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    TitulosJanelaNotaEntradaAntiga() = default;
    // On the first clerk's session of a shared database file.
    explicit TitulosJanelaNotaEntradaAntiga(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : NotaEntradaAntigaTest(std::move(sessao)) {}
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        // The payables demo: the currency, the clerk's rights over titles.
        carregaDemo(db, QStringLiteral("13_titulos_pagar.sql"));
        for (const char* sql : {
                 "UPDATE ZELTA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = NULL WHERE CODIGO_EMPRESA = 11",
                 "UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 4631.27, SITUACAO = 'A' WHERE "
                 "SEQUENCIAL_NOTA_ENTRADA = 300001",
                 "DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
                 "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 1105 WHERE CODIGO_CATEGORIA "
                 "= 1101",
                 "INSERT INTO ZELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 1105, 'OPERADOR' "
                 "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = "
                 "1105 "
                 "AND USUARIO = 'OPERADOR')",
                 "INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA) SELECT 11 FROM DUAL "
                 "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 11)",
                 "UPDATE ZELTA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0, UTILIZA_COMPENSACAO_FINANCEIRA = 0 "
                 "WHERE CODIGO_EMPRESA = 11",
             })
            db.exec(QString::fromUtf8(sql));
    }
    static void adiciona(Detalhe& d) {
        escolhe(d, d.TabSheetCusto);
        d.b_add_vencimento->setEnabled(true);
        d.b_add_vencimentoClick(d.b_add_vencimento);
    }
    QString titulo(const char* colunas) {
        return valor(QStringLiteral("SELECT %1 FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_MAT.NOTA_ENTRADA N "
                                    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA AND "
                                    "T.SEQUENCIAL_NOTA_ENTRADA = 300001")
                         .arg(QString::fromLatin1(colunas)))
            .toString();
    }
    int titulos() {
        return valor(
                   QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
            .toInt();
    }
};

TEST_F(TitulosJanelaNotaEntradaAntiga, OneTitleOfWhatIsOwedIsCompletedInThePayablesWindow) {
    altera(300001, [&](Detalhe& d) {
        // Left without saving: nothing is stored.
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.MainTable->cancel();
            f.close();
        });
        adiciona(d);
        runner.verify();
        EXPECT_EQ(titulos(), 0);

        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            db::DataSet& t = *f.MainTable;
            EXPECT_EQ(t.fieldByName("VALOR").asDecimal(), core::Decimal::parse(QStringLiteral("4631.27")));
            EXPECT_EQ(t.fieldByName("CODIGO_FORNECEDOR").asInteger(), 11101);
            EXPECT_EQ(t.fieldByName("NUMERO_TITULO_BANCO").asString(), QStringLiteral("."));
            // No bulletin or order suggested a due date: the clerk types it.
            EXPECT_TRUE(d.InsereDataVencimentoTitulo.isEmpty());
            EXPECT_TRUE(t.fieldByName("DATA_VENCIMENTO").isNull());
            EXPECT_FALSE(f.RG_Origem->isEnabled());
            t.fieldByName("DATA_VENCIMENTO_ORIGINAL")
                .setAsDateTime(QDateTime(QDate::currentDate().addDays(27), QTime(0, 0)));
            f.DBDateEdit2Exit();
            salvaImagem(f, QStringLiteral("nota_entrada_antiga_titulo_pela_janela.png"));
            click(f, QStringLiteral("B_Grava"));
        });
        adiciona(d);
        runner.verify();
        EXPECT_EQ(d.flag, QStringLiteral("Adiciona"));
        ASSERT_EQ(d.Q_Titulo_Pagar.recordCount(), 1);
        EXPECT_EQ(d.Q_Titulo_Pagar.fieldByName("VALOR_TITULO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("4631.27")));
    });
    EXPECT_EQ(titulo("T.ORIGEM || '|' || TO_CHAR(T.VALOR * 100) || '|' || T.CODIGO_FORNECEDOR || '|' || "
                     "TO_CHAR(T.DATA_VENCIMENTO - TRUNC(SYSDATE)) || '|' || T.SEQUENCIAL_ESPECIE_TITULO || '|' || "
                     "T.CODIGO_EMPRESA || '|' || T.CODIGO_EMPRESA_LOCAL"),
              QStringLiteral("M|463127|11101|27|1105|11|11"));
}

// The note came back on a bulletin of an order paid in 45 days, with
// contractual discounts of 2 % and 1,5 % on its items: stored at once, due
// 45 days after the issue unless the company's minimum days after the entry
// come later; the highest rate is what the title carries.
TEST_F(TitulosJanelaNotaEntradaAntiga, TheBulletinsOrderSuggestsTheDueDateAndGrantsItsContractualDiscount) {
    for (const char* sql : {
             "UPDATE ZELTA.CONFIG_ZELTA SET INSERE_TITULO_AUTOMATICO_NF = 1",
             "INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 11 FROM DUAL "
             "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 11)",
             "UPDATE ZELTA_VEN.PARAMETROS SET GERA_DESC_TIT_ACORDO_COMERCIAL = 1 WHERE CODIGO_EMPRESA = 11",
             "INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) "
             "VALUES (98045, '45D', '45 DIAS')",
             "INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, "
             "PERCENTUAL) "
             "VALUES (98045, 1, 45, 100)",
             "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
             "SEQUENCIAL_CONDICAO_PAGAMENTO) "
             "VALUES (98011, 11, 8011, 98045)",
             "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO, DATA, "
             "SEQUENCIAL_PEDIDO, "
             "CODIGO_EMPRESA, OPERACAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (98001, 'A', TRUNC(SYSDATE) - 3, 98011, 11, "
             "'P', 300001)",
             "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
             "ID_BOLETIM_OCORRENCIA_DEV, "
             "SEQUENCIAL_PEDIDO) VALUES (980011, 98001, 98011)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, DESCONTO_CONTRATUAL) "
             "VALUES (980111, 98011, 2)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, DESCONTO_CONTRATUAL) "
             "VALUES (980112, 98011, 1.5)",
         })
        db.exec(QString::fromUtf8(sql));
    const struct {
        int diasMinimos;
        const char* esperado; // value | due in days from today | discount | kind | discount date from today
    } casos[] = {
        {0, "463127|43|2|P|43"},  // issued two days ago + 45
        {60, "463127|59|2|P|59"}, // entered yesterday + 60 comes later
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = %1 WHERE CODIGO_EMPRESA = 11")
                    .arg(c.diasMinimos));
        altera(300001, [&](Detalhe& d) {
            ASSERT_EQ(d.Q_BO.recordCount(), 1);
            runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
                EXPECT_EQ(titulos(), 1) << "stored before the window opens";
                EXPECT_EQ(d.InsereDataVencimentoTitulo, QStringLiteral("S"));
                f.MainTable->cancel();
                f.close();
            });
            adiciona(d);
            runner.verify();
        });
        EXPECT_EQ(titulo("TO_CHAR(T.VALOR * 100) || '|' || TO_CHAR(T.DATA_VENCIMENTO - TRUNC(SYSDATE)) || '|' || "
                         "T.DESCONTO || '|' || "
                         "T.TIPO_DESCONTO || '|' || TO_CHAR(T.DATA_DESCONTO - TRUNC(SYSDATE))"),
                  QString::fromLatin1(c.esperado))
            << c.diasMinimos;
    }
}

TEST_F(TitulosJanelaNotaEntradaAntiga, ChangeAndRemoveGoThroughTheUsersRights) {
    // The note's title and the title of its withheld INSS, due later.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "NUMERO_TITULO, "
             "VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
             "SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, CODIGO_EMPRESA_LOCAL) VALUES (93011, 11, 11101, '50211', "
             "4549.91, "
             "'M', 300001, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 30, TRUNC(SYSDATE) + 30, 1105, 1, 11)",
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "NUMERO_TITULO, "
             "VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, DATA_VENCIMENTO, SEQUENCIAL_TRIBUTACAO_ENTRADA, "
             "SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE) VALUES (93012, 11, 11101, '50211-INSS', 81.36, 'M', 300001, "
             "TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 20, 110401, 1105, 1)",
             // A species the user may not use hides the title from him.
             "DELETE FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 1105",
         })
        db.exec(QString::fromUtf8(sql));
    const auto naLinha = [](Detalhe& d, int chave) {
        escolhe(d, d.TabSheetCusto);
        EXPECT_TRUE(d.Q_Titulo_Pagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        d.b_modifica_vencimento->setEnabled(true);
        d.b_exclui_vencimento->setEnabled(true);
    };
    altera(300001, [&](Detalhe& d) {
        naLinha(d, 93011);
        dialogs.expect(QStringLiteral("Usuário não possui direitos para alterar este vencimento !"));
        d.b_modifica_vencimentoClick(d.b_modifica_vencimento);
        dialogs.verify();
        EXPECT_EQ(d.flag, QStringLiteral("Modifica"));
        naLinha(d, 93011);
        dialogs.expect(QStringLiteral("Usuário não possui direitos para excluir este vencimento !"));
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        dialogs.verify();
        EXPECT_EQ(titulos(), 2);
    });

    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1105, 'OPERADOR')"));
    altera(300001, [&](Detalhe& d) {
        naLinha(d, 93011);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_EQ(f.MainTable->state(), db::State::Edit);
            // An open note without a carrier rule: the title changes freely.
            EXPECT_FALSE(f.v_nota_entrada_fechado);
            f.MainTable->fieldByName("NUMERO_TITULO").setAsString(QStringLiteral("50211-A"));
            click(f, QStringLiteral("B_Grava"));
        });
        d.b_modifica_vencimentoClick(d.b_modifica_vencimento);
        runner.verify();
        EXPECT_EQ(valor(QStringLiteral(
                            "SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 93011"))
                      .toString(),
                  QStringLiteral("50211-A"));

        // Answered No, the title stays; the withheld tax's title still follows it.
        naLinha(d, 93011);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        dialogs.verify();
        EXPECT_EQ(titulos(), 2);
        EXPECT_EQ(valor(QStringLiteral("SELECT TO_CHAR(DATA_VENCIMENTO - TRUNC(SYSDATE)) FROM ZELTA_FIN.TITULO_PAGAR "
                                       "WHERE SEQUENCIAL_TITULO_PAGAR = 93012"))
                      .toString(),
                  QStringLiteral("30"));

        naLinha(d, 93011);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        dialogs.verify();
        EXPECT_EQ(titulos(), 1);
        EXPECT_EQ(d.Q_Titulo_Pagar.recordCount(), 1);
    });
}

// With the category's cost per item, an item whose cost lines miss its value
// by a cent keeps the note from getting titles, naming the material; lines
// that add up let "Adiciona" go on to the title.
TEST_F(TitulosJanelaNotaEntradaAntiga, AnItemWhoseCostLinesMissItsValueKeepsTheTitlesBack) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE "
                       "CODIGO_CATEGORIA = 1101"));
    const struct {
        const char* linhas[2];
        bool recusa;
    } casos[] = {
        {{"3074.99", "2050.00"}, true},
        {{"3075.00", "2050.00"}, false},
    };
    for (const auto& c : casos) {
        db.exec(
            QStringLiteral("DELETE FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        for (int i = 0; i < 2; ++i)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                                   "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR) VALUES (%1, "
                                   "300001, 11001, 1101, %2)")
                        .arg(930101 + i)
                        .arg(QLatin1String(c.linhas[i])));
        altera(300001, [&](Detalhe& d) {
            if (c.recusa) {
                dialogs.expect(
                    QStringLiteral("Existem os itens (11001) com divergência de rateio de custo. Necessário ajustar "
                                   "antes de adicionar os títulos a pagar!"));
                EXPECT_THROW(adiciona(d), Abort);
                dialogs.verify();
                EXPECT_TRUE(d.flag.isEmpty());
            } else {
                runner.expectForm<TF_Titulo_Pagar_Detalhe>([](TF_Titulo_Pagar_Detalhe& f) {
                    f.MainTable->cancel();
                    f.close();
                });
                adiciona(d);
                runner.verify();
                EXPECT_EQ(d.flag, QStringLiteral("Adiciona"));
            }
        });
    }
}

// The client's open receivable (412,37) is offered; ticked, it is tied to the
// last of the carrier's instalments once they are written.
TEST_F(TitulosJanelaNotaEntradaAntiga, TickedReceivablesAreTiedToTheLastInstalment) {
    for (const char* sql : {
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 11104, SEQUENCIAL_CATEGORIA_ENTRADA = 1102, "
             "VALOR_TOTAL = 1234.57 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
             "UPDATE ZELTA_FIN.PARAMETROS SET UTILIZA_COMPENSACAO_FINANCEIRA = 1 WHERE CODIGO_EMPRESA = 11",
             "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "CODIGO_CLIENTE, "
             "VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, CODIGO_EMPRESA_LOCAL, MULTA, MORA_DIARIA) VALUES "
             "(1114001, 11, 'SEBO-0733', 11104, 412.37, TRUNC(SYSDATE) - 6, TRUNC(SYSDATE) + 24, 1, 11, 0, 0)",
         })
        db.exec(QString::fromUtf8(sql));
    const QString pergunta = QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?");
    altera(300001, [&](Detalhe& d) {
        dialogs.expect(pergunta, ui::mrNo);
        adiciona(d);
        dialogs.verify();
    });
    EXPECT_EQ(titulos(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO")).toInt(), 0);

    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    altera(300001, [&](Detalhe& d) {
        dialogs.expect(pergunta, ui::mrYes);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>(
            [](TF_Nota_Entrada_Detalhe_Titulos_Compensacao& f) {
                EXPECT_EQ(f.Q_Titulo_Compensacao.rowCount(), 1);
                f.b_MarcarTodosClick(f.b_MarcarTodos);
                f.btnAdicionaClick(f.btnAdiciona);
            });
        adiciona(d);
        runner.verify();
        dialogs.verify();
        EXPECT_TRUE(d.InseriuCompensacao);
    });
    EXPECT_EQ(titulos(), 3);
    const int ultimo = valor(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM ZELTA_FIN.TITULO_PAGAR WHERE "
                                            "SEQUENCIAL_NOTA_ENTRADA = 300001"))
                           .toInt();
    EXPECT_EQ(
        valor(QStringLiteral(
                  "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
                  "AND SEQUENCIAL_TITULO_RECEBER = 1114001 AND SEQUENCIAL_TITULO_PAGAR = %1")
                  .arg(ultimo))
            .toInt(),
        1);
}

// A note of a client, without a supplier, gets titles only when the client's
// entity is also a supplier; otherwise the clerk is told and nothing is written.
TEST_F(TitulosJanelaNotaEntradaAntiga, AClientThatIsNotASupplierGetsNoTitle) {
    // A return of the customer Casa de Carnes Bonito, whose entity is no supplier.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE CODIGO_CATEGORIA = 1101"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 11201 "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    altera(300001, [&](Detalhe& d) {
        dialogs.expect(QStringLiteral("Atenção! Este cliente não é um fornecedor!"));
        adiciona(d);
        dialogs.verify();
    });
    EXPECT_EQ(titulos(), 0);
}

// Two clerks on the note's file: clerk A's payables window proposes the
// whole 4.631,27; clerk B stores the same amount meanwhile on the other
// session. A's save counts B's title inside its own transaction and is
// refused: the note keeps one title of 4.631,27, not two.
class TitulosJanelaDuasSessoesAntiga : private ArquivoCompartilhado, public TitulosJanelaNotaEntradaAntiga {
protected:
    TitulosJanelaDuasSessoesAntiga() : TitulosJanelaNotaEntradaAntiga(ArquivoCompartilhado::arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outra =
        ArquivoCompartilhado::arquivo.open(QStringLiteral("SUPERVISOR"), 102);
};

TEST_F(TitulosJanelaDuasSessoesAntiga, TheWindowsSaveCountsWhatTheOtherSessionStoredMeanwhile) {
    altera(300001, [&](Detalhe& d) {
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            db::DataSet& t = *f.MainTable;
            EXPECT_EQ(t.fieldByName("VALOR").asDecimal(), core::Decimal::parse(QStringLiteral("4631.27")));
            t.fieldByName("DATA_VENCIMENTO_ORIGINAL")
                .setAsDateTime(QDateTime(QDate::currentDate().addDays(27), QTime(0, 0)));
            f.DBDateEdit2Exit();
            db::Params p;
            outra->execute(
                QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                               "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, ORIGEM, VALOR, "
                               "DATA_EMISSAO, DATA_VENCIMENTO) VALUES (918401, 11, 300001, 1105, 11101, 'M', 4631.27, "
                               "TRUNC(SYSDATE), TRUNC(SYSDATE) + 27)"),
                p);
            QString erro;
            runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
                erro = e.Memo1->toPlainText();
                e.SpeedButton1->click();
            });
            click(f, QStringLiteral("B_Grava"));
            EXPECT_EQ(erro,
                      QStringLiteral("Atenção! Não é possível gravar o título, pois a somatória dos títulos da nota "
                                     "(9.262,54) é superior ao valor total da nota (4.631,27)!"));
            // A leaves: the refused title is dropped.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.close();
        });
        adiciona(d);
        runner.verify();
        dialogs.verify();
    });
    EXPECT_EQ(titulo("COUNT(*) || '|' || TO_CHAR(SUM(T.VALOR) * 100)"), QStringLiteral("1|463127"));
}

// The carrier's note of 1.234,57 offers its three instalments; while clerk A
// reads the compensation question, clerk B stores a title of the whole note on
// the other session. A's instalments are measured inside their own
// transaction and refused: the note keeps B's one title, not four.
TEST_F(TitulosJanelaDuasSessoesAntiga, TheCarrierInstalmentsCountWhatTheOtherSessionStoredWhileTheQuestionWasUp) {
    for (const char* sql : {
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 11104, SEQUENCIAL_CATEGORIA_ENTRADA = 1102, "
             "VALOR_TOTAL = 1234.57 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
             "UPDATE ZELTA_FIN.PARAMETROS SET UTILIZA_COMPENSACAO_FINANCEIRA = 1 WHERE CODIGO_EMPRESA = 11",
             "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, CODIGO_EMPRESA_LOCAL, MULTA, "
             "MORA_DIARIA) VALUES (1114001, 11, 'SEBO-0733', 11104, 412.37, TRUNC(SYSDATE) - 6, TRUNC(SYSDATE) + 24, "
             "1, 11, 0, 0)",
         })
        db.exec(QString::fromUtf8(sql));
    altera(300001, [&](Detalhe& d) {
        dialogs.expect(QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?"), ui::mrNo)
            .meanwhile([this] {
                db::Params p;
                outra->execute(QStringLiteral(
                                   "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                                   "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, ORIGEM, "
                                   "VALOR, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (918402, 11, 300001, 1105, 11104, "
                                   "'M', 1234.57, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30)"),
                               p);
            });
        try {
            adiciona(d);
            ADD_FAILURE() << "the instalments were written over the other clerk's title";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Atenção! Não é possível gravar o título, pois a somatória dos títulos da nota "
                                     "(2.469,14) é superior ao valor total da nota (1.234,57)!"));
        }
        dialogs.verify();
    });
    EXPECT_EQ(titulo("COUNT(*) || '|' || TO_CHAR(SUM(T.VALOR) * 100)"), QStringLiteral("1|123457"));
}

} // namespace
} // namespace zelta::test
