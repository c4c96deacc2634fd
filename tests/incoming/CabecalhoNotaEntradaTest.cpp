// The header of the incoming-invoice detail window: the note total and the
// exits that recompute it, the company check and the access-key query.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

class CabecalhoNotaEntrada : public DetalheAberto {
protected:
    static void poe(db::Query& q, const char* campo, double valor) { q.fieldByName(campo).setAsFloat(valor); }
    static double valor(db::Query& q, const char* campo) { return q.fieldByName(campo).asFloat(); }
};

// --- Totals --------------------------------------------------------------------------

TEST_F(CabecalhoNotaEntrada, Total_EachExitRecomputesByTheFormulaOrLeavesTheTotal) {
    using Saida = void (TF_Nota_Entrada_Detalhe_Novo::*)(QObject*);
    // Total = products - discounts + freight + expenses + IPI + ICMS ST + services.
    // With no products, only freight and IPI (and entering the total) recompute.
    const struct {
        const char* caso;
        Saida saida;
        double produtos;
        double esperado;
    } casos[] = {
        {"freight", &TF_Nota_Entrada_Detalhe_Novo::DBEdit6Exit, 1000, 1000 - 30 + 50 + 20 + 15 + 12 + 100},
        {"IPI", &TF_Nota_Entrada_Detalhe_Novo::DBEdit27Exit, 1000, 1167},
        {"products", &TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit, 1000, 1167},
        {"discounts", &TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit, 1000, 1167},
        {"expenses", &TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit, 1000, 1167},
        {"total entered", &TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter, 1000, 1167},
        {"freight, no products", &TF_Nota_Entrada_Detalhe_Novo::DBEdit6Exit, 0, -30 + 50 + 20 + 15 + 12 + 100},
        {"IPI, no products", &TF_Nota_Entrada_Detalhe_Novo::DBEdit27Exit, 0, 167},
        // Services of 100: expenses without products are still allowed.
        {"products, no products", &TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit, 0, 4375},
        {"discounts, no products", &TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit, 0, 4375},
        {"expenses, no products", &TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit, 0, 4375},
    };
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        for (const auto& c : casos) {
            if (q.state() != db::State::Edit) q.edit();
            poe(q, "TOTAL_PRODUTOS", c.produtos);
            poe(q, "DESCONTOS", 30);
            poe(q, "FRETE", 50);
            poe(q, "DESPESAS_ACESSORIAS", 20);
            poe(q, "VALOR_IPI", 15);
            poe(q, "SUBSTITUICAO_ICMS", 12);
            poe(q, "VALOR_SERVICO", 100);
            poe(q, "VALOR_TOTAL", 4375);
            (d.*c.saida)(d.DBEdit10);
            EXPECT_DOUBLE_EQ(valor(q, "VALOR_TOTAL"), c.esperado) << c.caso;
        }
        // Null values count as zero.
        for (const char* campo : {"DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_IPI", "SUBSTITUICAO_ICMS", "VALOR_SERVICO"})
            q.fieldByName(campo).clear();
        poe(q, "TOTAL_PRODUTOS", 1234.56);
        d.DBEdit7Exit(d.DBEdit7);
        EXPECT_DOUBLE_EQ(valor(q, "VALOR_TOTAL"), 1234.56);
        EXPECT_EQ(d.new_total_produtos, core::Decimal::parse(QStringLiteral("1234.56")));
    });
}

TEST_F(CabecalhoNotaEntrada, Total_EnteringTheTotalWhileBrowsingPutsTheRowInEdit) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        if (q.state() == db::State::Edit) q.cancel();
        ASSERT_EQ(q.state(), db::State::Browse);
        // Exits do nothing while browsing; entering the total does.
        d.DBEdit6Exit(d.DBEdit6);
        EXPECT_EQ(q.state(), db::State::Browse);
        d.DBEdit10Enter(d.DBEdit10);
        EXPECT_EQ(q.state(), db::State::Edit);
        EXPECT_DOUBLE_EQ(valor(q, "VALOR_TOTAL"), 4375);
    });
}

TEST_F(CabecalhoNotaEntrada, Total_AFailureIsShownAndKeepsTheTotal) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        if (q.state() == db::State::Edit) q.cancel();
        // The row cannot be put in edit (another station holds it).
        q.beforeEdit = [](db::DataSet&) { throw Exception(QStringLiteral("Registro bloqueado por outro usuário")); };
        dialogs.expect(QStringLiteral("Não foi possível calcular o Valor Total da nota: Registro bloqueado por outro usuário"))
            .type(ui::mtError);
        d.DBEdit10Enter(d.DBEdit10);
        dialogs.verify();
        q.beforeEdit = nullptr;
        EXPECT_DOUBLE_EQ(valor(q, "VALOR_TOTAL"), 4375);
    });
}

TEST_F(CabecalhoNotaEntrada, Total_ImportCategoryLeavesTheTotalAlone) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        if (q.state() != db::State::Edit) q.edit();
        d.v_nf_importacao_cat108 = true;
        poe(q, "FRETE", 80);
        d.DBEdit6Exit(d.DBEdit6);
        EXPECT_DOUBLE_EQ(valor(q, "VALOR_TOTAL"), 4375);
        d.v_nf_importacao_cat108 = false;
    });
}

TEST_F(CabecalhoNotaEntrada, Discounts_ANoteDiscountLocksTheItemDiscountFields) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        if (q.state() != db::State::Edit) q.edit();
        for (const double desconto : {25.0, 0.0}) {
            poe(q, "DESCONTOS", desconto);
            d.DBEdit8Exit(d.DBEdit8);
            EXPECT_EQ(d.new_descontos, core::Decimal::fromDouble(desconto));
            EXPECT_EQ(d.F_Item->edtPercentualDesconto->isEnabled(), desconto <= 0) << desconto;
            EXPECT_EQ(d.F_Item->edtValorDesconto->isEnabled(), desconto <= 0) << desconto;
        }
        EXPECT_DOUBLE_EQ(valor(q, "VALOR_TOTAL"), 4375);
    });
}

// --- Company -------------------------------------------------------------------------

TEST_F(CabecalhoNotaEntrada, Company_OnlyAPermittedExistingCompanyIsTaken) {
    // The operator may use company 10 only.
    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)"));
    const QString outra = db.value(QStringLiteral("SELECT MIN(CODIGO_EMPRESA) FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA <> 10")).toString();
    ASSERT_FALSE(outra.isEmpty());
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        if (q.state() != db::State::Edit) q.edit();
        for (const QString& empresa : {outra, QStringLiteral("9999")}) {
            q.fieldByName("CODIGO_EMPRESA").setAsString(empresa);
            dialogs.expect(QStringLiteral("Empresa não permitida ou não cadastrada!")).type(ui::mtError);
            EXPECT_THROW(d.DBEdit5Exit(d.DBEdit5), Abort) << empresa.toStdString();
            dialogs.verify();
            EXPECT_TRUE(q.fieldByName("CODIGO_EMPRESA").isNull());
            EXPECT_TRUE(q.fieldByName("RAZAO_SOCIAL_EMPRESA").isNull());
        }
        q.fieldByName("CODIGO_EMPRESA").setAsInteger(10);
        d.DBEdit5Exit(d.DBEdit5);
        EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_EMPRESA").asString(),
                  db.value(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10")).toString());
        EXPECT_FALSE(q.fieldByName("UF_EMPRESA").isNull());
    });
}

// --- Issuer --------------------------------------------------------------------------

TEST_F(CabecalhoNotaEntrada, Issuer_ExitChecksTheSupplierAndFillsItsData) {
    const auto q1 = [this](const char* sql) { return db.value(QString::fromLatin1(sql)); };
    // Supplier 11102 is made inactive for the refusal case.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = "
                           "(SELECT ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11102)"));
    const struct {
        const char* codigo;
        const char* recusa;  // nullptr: accepted
    } casos[] = {
        {"11102", "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"11101", nullptr},
    };
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        if (q.state() != db::State::Edit) q.edit();
        q.fieldByName("CODIGO_CLIENTE").setAsInteger(11201);
        for (const auto& c : casos) {
            q.fieldByName("CODIGO_FORNECEDOR").setAsString(QString::fromLatin1(c.codigo));
            q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").clear();
            if (c.recusa) {
                dialogs.expect(QString::fromUtf8(c.recusa));
                EXPECT_THROW(d.DBEdit1Exit(d.DBEdit1), Abort) << c.codigo;
                dialogs.verify();
                EXPECT_TRUE(q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").isNull()) << c.codigo;
                continue;
            }
            d.DBEdit1Exit(d.DBEdit1);
            EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString(),
                      q1("SELECT RAZAO_SOCIAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101").toString());
            EXPECT_EQ(q.fieldByName("CGC_FORNECEDOR").asString(),
                      q1("SELECT CGC FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101").toString());
            EXPECT_EQ(q.fieldByName("UF_CLIENTE_FORNECEDOR").asString(),
                      q1("SELECT UF FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101").toString());
            EXPECT_TRUE(q.fieldByName("CODIGO_CLIENTE").isNull()) << "the other issuer is cleared";
            EXPECT_EQ(d.v_codigo_fornecedor_old.toInt(), 11101);
        }
        // A code nobody has leaves the supplier empty without a message.
        q.fieldByName("CODIGO_FORNECEDOR").setAsInteger(987654);
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_TRUE(q.fieldByName("CODIGO_FORNECEDOR").isNull());
        EXPECT_TRUE(q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").isNull());
        // An empty code empties the CNPJ.
        q.fieldByName("CODIGO_FORNECEDOR").clear();
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_TRUE(q.fieldByName("CGC_FORNECEDOR").isNull());
    });
}

TEST_F(CabecalhoNotaEntrada, Issuer_ReturnNoteChecksTheCustomer) {
    altera(110006, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        if (q.state() != db::State::Edit) q.edit();
        // A customer nobody has empties the customer's columns, without a message.
        q.fieldByName("CODIGO_CLIENTE").setAsInteger(987654);
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_TRUE(q.fieldByName("CODIGO_CLIENTE").isNull());
        EXPECT_TRUE(q.fieldByName("RAZAO_SOCIAL_CLIENTE").isNull());
        EXPECT_TRUE(dialogs.shownTexts().isEmpty());
        q.fieldByName("CODIGO_CLIENTE").setAsInteger(11201);
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_CLIENTE").asString(), QStringLiteral("Casa de Carnes Bonito Ltda"));
        EXPECT_EQ(q.fieldByName("NOME_CLIENTE_FORNECEDOR").asString(), QStringLiteral("Casa de Carnes Bonito Ltda"));
    });
}

TEST_F(CabecalhoNotaEntrada, Issuer_SearchingAnotherSupplierDropsTheOriginNote) {
    // The issuer is only changed while the note has neither items nor titles.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        if (q.state() != db::State::Edit) q.edit();
        d.edtNotaComplemento->setVisible(true);
        q.fieldByName("NOTA_COMPLEMENTO").setAsInteger(777);
        q.fieldByName("SERIE_COMPLEMENTO").setAsString(QStringLiteral("1"));
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 11102));
            click(f, QStringLiteral("B_OK"));
        });
        dialogs.expect(QStringLiteral("A Nota Fiscal de origem informada não pertence a esse fornecedor!"));
        // F3 in the code field opens the search, as the button does.
        showActive(d);
        d.DBEdit1->setFocus();
        pressKey(d, Qt::Key_F3);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(q.fieldByName("CODIGO_FORNECEDOR").asInteger(), 11102);
        EXPECT_DOUBLE_EQ(d.codigo_fornecedor_pesquisa_lupa, 11102);
        EXPECT_TRUE(q.fieldByName("NOTA_COMPLEMENTO").isNull());
        EXPECT_TRUE(q.fieldByName("SERIE_COMPLEMENTO").isNull());
        EXPECT_FALSE(q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString().isEmpty());
    });
}

TEST_F(CabecalhoNotaEntrada, Company_SearchOffersOnlyPermittedCompanies) {
    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)"));
    TF_Nota_Entrada_Novo& j = abreLista();
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Query& q = j.Q_Nota_Entrada;
        q.fieldByName("CODIGO_EMPRESA").clear();
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            EXPECT_EQ(p.Query.recordCount(), 1);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código Empresa"), 10));
            click(f, QStringLiteral("B_OK"));
        });
        ui::performClick(d.b_empresa);
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 10);
        EXPECT_FALSE(q.fieldByName("RAZAO_SOCIAL_EMPRESA").asString().isEmpty());
        q.cancel();
        d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
    runner.verify();
}

} // namespace
} // namespace zelta::test
