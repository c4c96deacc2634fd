// Payable titles of an incoming note without a carrier rule: one title
// pre-filled with what is owed and completed in the payables detail window,
// and the changes and removals that go through the payables windows' rights.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "payables/titles/U_Titulo_Pagar.h"
#include "frame/U_Erro.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/DataControls.h"

namespace zelta::test {
namespace {

// The salt note (110001, R$ 4.375,00 of supplier 11101, entered two days ago)
// with the payables demo (species of OPERADOR, company parameters).
class TitulosPelaJanela : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, QStringLiteral("13_titulos_pagar.sql"));
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 1105 WHERE CODIGO_CATEGORIA = 1101",
                 "UPDATE ZELTA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 10 WHERE CODIGO_EMPRESA = 10",
             })
            db.exec(QString::fromUtf8(sql));
    }
    void adiciona(TF_Nota_Entrada_Detalhe_Novo& d) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.b_add_vencimento->setEnabled(true);
        d.b_add_vencimentoClick(d.b_add_vencimento);
    }
    QString titulo(const char* colunas) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")
                            .arg(QString::fromLatin1(colunas)))
            .toString();
    }
    int titulos() { return conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")); }
};

TEST_F(TitulosPelaJanela, OneTitleOfWhatIsOwedIsCompletedAndSavedInThePayablesWindow) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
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
            EXPECT_DOUBLE_EQ(t.fieldByName("VALOR").asFloat(), 4375.00);
            EXPECT_EQ(t.fieldByName("CODIGO_FORNECEDOR").asInteger(), 11101);
            EXPECT_EQ(t.fieldByName("NUMERO_TITULO_BANCO").asString(), QStringLiteral("."));
            // No order suggested a due date: the clerk types it.
            EXPECT_TRUE(d.InsereDataVencimentoTitulo.isEmpty());
            EXPECT_TRUE(t.fieldByName("DATA_VENCIMENTO").isNull());
            EXPECT_FALSE(f.RG_Origem->isEnabled());
            // The note offers no "Novo", and the window's own opening keeps it hidden.
            EXPECT_FALSE(f.B_Novo->isVisibleTo(&f));
            EXPECT_FALSE(f.Novo1->isVisible());
            const QDateTime vencimento(QDate::currentDate().addDays(20), QTime(0, 0));
            t.fieldByName("DATA_VENCIMENTO_ORIGINAL").setAsDateTime(vencimento);
            f.DBDateEdit2Exit();
            guardaImagem(f, QStringLiteral("nota_entrada_titulo_pela_janela.png"));
            click(f, QStringLiteral("B_Grava"));
        });
        adiciona(d);
        runner.verify();
        EXPECT_EQ(d.flag, QStringLiteral("Adiciona"));
        EXPECT_EQ(d.Q_Titulo_Pagar.rowCount(), 1);
        EXPECT_DOUBLE_EQ(d.Q_Titulo_Pagar.fieldByName("VALOR_TITULO").asFloat(), 4375.00);
    });
    EXPECT_EQ(titulo("ORIGEM || '|' || VALOR || '|' || CODIGO_FORNECEDOR || '|' || TO_CHAR(DATA_VENCIMENTO - TRUNC(SYSDATE)) || '|' || "
                     "SEQUENCIAL_ESPECIE_TITULO || '|' || CODIGO_EMPRESA_LOCAL"),
              QStringLiteral("M|4375|11101|20|1105|10"));
}

// The value the clerk types is measured against the note inside the title's
// save: above what the note leaves it is refused and nothing is stored; what
// is owed to the cent is stored.
TEST_F(TitulosPelaJanela, ATitleAboveTheNoteIsRefusedByItsOwnSave) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            db::DataSet& t = *f.MainTable;
            t.fieldByName("DATA_VENCIMENTO_ORIGINAL")
                .setAsDateTime(QDateTime(QDate::currentDate().addDays(20), QTime(0, 0)));
            f.DBDateEdit2Exit();
            const struct {
                const char* valor;
                const char* soma;
            } acima[] = {{"5000.00", "5.000,00"}, {"4375.01", "4.375,01"}};
            for (const auto& a : acima) {
                SCOPED_TRACE(a.valor);
                t.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QString::fromLatin1(a.valor)));
                QString erro;
                runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
                    erro = e.Memo1->toPlainText();
                    e.SpeedButton1->click();
                });
                click(f, QStringLiteral("B_Grava"));
                EXPECT_EQ(erro, QStringLiteral(
                                    "Atenção! Não é possível gravar o título, pois a somatória dos títulos da nota (") +
                                    QString::fromLatin1(a.soma) +
                                    QStringLiteral(") é superior ao valor total da nota (4.375,00)!"));
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(titulos(), 0);
            }
            t.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("4375.00")));
            click(f, QStringLiteral("B_Grava"));
        });
        adiciona(d);
        runner.verify();
    });
    EXPECT_EQ(titulos(), 1);
    EXPECT_EQ(titulo("VALOR"), QStringLiteral("4375"));
}

TEST_F(TitulosPelaJanela, StoredAtOnceWithTheMinimumDueDateAndTheContractualDiscount) {
    // The note came back on a return bulletin of an order with a 2% contractual discount.
    for (const char* sql : {
             "UPDATE ZELTA.CONFIG_ZELTA SET INSERE_TITULO_AUTOMATICO_NF = 1",
             "UPDATE ZELTA_VEN.PARAMETROS SET GERA_DESC_TIT_ACORDO_COMERCIAL = 1 WHERE CODIGO_EMPRESA = 10",
             "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO) VALUES (99001, 'A')",
             "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
             "SEQUENCIAL_PEDIDO) VALUES (990011, 99001, 99011)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, DESCONTO_CONTRATUAL) VALUES (990111, 99011, 2)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, DESCONTO_CONTRATUAL) VALUES (990112, 99011, 1.5)",
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_BOLETIM_OCORRENCIA_DEV = 99001 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001",
         })
        db.exec(QString::fromUtf8(sql));
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PARAMETROS WHERE GERA_DESC_TIT_ACORDO_COMERCIAL = 1")), 1);
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_EQ(titulos(), 1) << "stored before the window opens";
            f.MainTable->cancel();
            f.close();
        });
        adiciona(d);
        runner.verify();
    });
    // Entered two days ago, ten days at least: due in eight days; the rate is what is stored.
    EXPECT_EQ(titulo("VALOR || '|' || TO_CHAR(DATA_VENCIMENTO - TRUNC(SYSDATE)) || '|' || DESCONTO || '|' || TIPO_DESCONTO || '|' || "
                     "TO_CHAR(DATA_DESCONTO - TRUNC(SYSDATE))"),
              QStringLiteral("4375|8|2|P|8"));
}

TEST_F(TitulosPelaJanela, ChangeAndRemoveGoThroughTheUsersRights) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
                           "VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
                           "SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, CODIGO_EMPRESA_LOCAL) "
                           "VALUES (900601, 10, 11101, '48215', 4375, 'M', 110001, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) + 30, "
                           "TRUNC(SYSDATE) + 30, 1105, 1, 10)"));
    // A species the user may not use hides the title from him.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 1105"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        ASSERT_EQ(d.Q_Titulo_Pagar.rowCount(), 1);
        d.b_modifica_vencimento->setEnabled(true);
        d.b_exclui_vencimento->setEnabled(true);
        dialogs.expect(QStringLiteral("Usuário não possui direitos para alterar este vencimento !"));
        d.b_modifica_vencimentoClick(d.b_modifica_vencimento);
        dialogs.verify();
        EXPECT_EQ(d.flag, QStringLiteral("Modifica"));
        dialogs.expect(QStringLiteral("Usuário não possui direitos para excluir este vencimento !"));
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        dialogs.verify();
        EXPECT_EQ(titulos(), 1);
    });

    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1105, 'OPERADOR')"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.b_modifica_vencimento->setEnabled(true);
        d.b_exclui_vencimento->setEnabled(true);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_EQ(f.MainTable->state(), db::State::Edit);
            EXPECT_FALSE(f.v_nota_entrada_fechado);
            f.MainTable->fieldByName("NUMERO_TITULO").setAsString(QStringLiteral("48215-A"));
            click(f, QStringLiteral("B_Grava"));
        });
        d.b_modifica_vencimentoClick(d.b_modifica_vencimento);
        runner.verify();
        EXPECT_EQ(titulo("NUMERO_TITULO"), QStringLiteral("48215-A"));

        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        dialogs.verify();
        EXPECT_EQ(titulos(), 0);
        EXPECT_TRUE(d.Q_Titulo_Pagar.isEmpty());
    });
}

TEST_F(TitulosPelaJanela, AdvancesOfTheOrdersAreLinkedBeforeTheTitleTakesTheRest) {
    // The vacuum-bags note (R$ 12.840,00) came on order 731, whose advance AD-731 (R$ 3.000,00) is settled.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 1105"));
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        dialogs.expectMatch(QStringLiteral("^Atenção! Adiantamento gerado a partir da Ordem de Compra \\d+/731 incluído automaticamente"));
        // The supplier has no other open advance: no advance dialog.
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_DOUBLE_EQ(f.MainTable->fieldByName("VALOR").asFloat(), 12840.00 - 3000.00);
            f.MainTable->cancel();
            f.close();
        });
        adiciona(d);
        runner.verify();
        dialogs.verify();
        // The advance shows in the grid at the part this note uses.
        ASSERT_EQ(d.Q_Titulo_Pagar.rowCount(), 1);
        EXPECT_EQ(d.Q_Titulo_Pagar.fieldByName("ORIGEM").asString(), QStringLiteral("A"));
        EXPECT_DOUBLE_EQ(d.Q_Titulo_Pagar.fieldByName("VALOR_TITULO").asFloat(), 3000.00);
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'AD-731'")).toInt(),
              110002);
}

} // namespace
} // namespace zelta::test
