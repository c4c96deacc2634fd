// The earlier item form's taxation by its situation codes: the one pass that
// recomputes an item's ICMS, IPI, PIS/COFINS and ISS, the credit boxes a
// changed code sets, and the IPI and PIS/COFINS situation exits, on company
// 11's demo note 300001 (goods 5125.00).
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal2.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Item = TF_Nota_Entrada_Detalhe_Item;
using core::Decimal;

Decimal dec(const char* texto) { return Decimal::parse(QString::fromLatin1(texto)); }

class SituacaoItemNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("73_notas_entrada_antigas_materiais.sql"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 11"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 1 WHERE CODIGO_CATEGORIA = 1101"));
        for (const char* sql : {
                 // ICMS: taxed; taxed with a reduction; untaxed; taxed with ST; taxed with deferral.
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('801', 'Tributada integralmente', 1, 0, 0, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('802', 'Com redução de base', 1, 0, 1, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('803', 'Isenta', 4, 0, 0, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('804', 'Com ST', 1, 1, 0, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('805', 'Diferimento', 1, 0, 0, 1)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('81', 'Entrada tributada', 'E', 1)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('82', 'Entrada isenta', 'E', 3)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO) "
                 "VALUES ('81', 'Crédito básico', 'E', 1, 1, 1.65, 7.6)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('82', 'Crédito presumido', 'E', 3, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('83', 'Sem crédito', 'E', 0, 0)"})
            db.exec(QString::fromUtf8(sql));
    }
    // A new item of note 300001 worth `mercadoria`, with the three codes, as the items tab's add button opens it.
    void novoItem(const char* mercadoria, const std::function<void(Detalhe&, Item&, db::Query&)>& acao) {
        altera(300001, [&](Detalhe& d) {
            runner.expectForm<Item>([&](Item& item) {
                db::Query& i = d.Q_Item_Entrada;
                i.fieldByName("VALOR_MERCADORIA").setAsDecimal(dec(mercadoria));
                i.fieldByName("QUANTIDADE_CONVERSAO").setAsDecimal(dec("3"));
                acao(d, item, i);
                if (item.isVisible()) {
                    if (i.state() != db::State::Browse) i.cancel();
                    item.Cancela();
                    item.close();
                }
            });
            ui::performClick(d.b_add_item);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        dialogs.verify();
    }
    static void codigos(db::Query& i, const char* icms, const char* ipi, const char* pis) {
        i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QString::fromLatin1(icms));
        i.fieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString(QString::fromLatin1(ipi));
        i.fieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString(QString::fromLatin1(pis));
    }
    // The pass with every recomputation asked for.
    static void tudo(Item& item, db::Query& i) {
        item.verifica_situacao(i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(),
                               i.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
                               i.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), false, true, true, true, true, true,
                               true, true, true, true);
    }
    static Decimal v(db::Query& i, const char* campo) {
        const db::Field& f = i.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? Decimal() : f.asDecimal();
    }
    static void poe(db::Query& i, const char* campo, const char* valor) {
        i.fieldByName(QString::fromLatin1(campo)).setAsDecimal(dec(valor));
    }
    static void cabecalho(Detalhe& d, const char* campo, const QVariant& valor) {
        db::Query& c = d.Cabecalho();
        if (c.state() == db::State::Browse) c.edit();
        c.fieldByName(QString::fromLatin1(campo)).setValue(valor);
    }
};

// A rate typed on a taxed item gives its base and value to the cent; a
// second rate recomputes the value from the same base.
TEST_F(SituacaoItemNotaEntradaAntiga, ARateChangeRecomputesTheIcmsToTheCent) {
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        codigos(i, "801", "81", "81");
        item.aliq_Old = Decimal();
        poe(i, "ICMS", "17.5");
        item.DBEdit4Exit(item.DBEdit4);
        EXPECT_EQ(v(i, "BASE_CALCULO_ICMS"), dec("1234.57"));
        EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("216.05"));  // 216.04975
        item.aliq_Old = dec("17.5");
        poe(i, "ICMS", "12");
        item.DBEdit4Exit(item.DBEdit4);
        EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("148.15"));  // 148.1484
        EXPECT_EQ(v(i, "CODIGO_TIPO_TRIBUTACAO"), dec("1"));
    });
}

// The pass case by case, each on a fresh new item of goods 1234.57 and freight 10.33.
TEST_F(SituacaoItemNotaEntradaAntiga, ThePassCaseByCase) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = 1 WHERE CODIGO_CATEGORIA = 1101"));
    const struct {
        const char* caso;
        std::function<void(Detalhe&, Item&, db::Query&)> prepara;
        std::function<void(Item&, db::Query&)> confere;
    } casos[] = {
        {"closed note: nothing changes",
         [&](Detalhe& d, Item&, db::Query& i) {
             codigos(i, "801", "81", "81");
             poe(i, "ICMS", "18");
             cabecalho(d, "SITUACAO", QStringLiteral("F"));
         },
         [](Item&, db::Query& i) {
             EXPECT_TRUE(v(i, "BASE_CALCULO_ICMS").isZero());
             EXPECT_TRUE(v(i, "BASE_CALCULO_IPI").isZero());
             EXPECT_TRUE(v(i, "BASE_CALCULO_PIS").isZero());
         }},
        {"transfer \"090\" keeps the rate last typed",
         [](Detalhe&, Item& item, db::Query& i) {
             codigos(i, "090", "82", "83");
             item.aliq_New = dec("7.3");
             poe(i, "ICMS", "7.3");
             poe(i, "REDUCAO_ICMS", "12");
         },
         [](Item&, db::Query& i) {
             EXPECT_EQ(v(i, "ICMS"), dec("7.3"));
             EXPECT_TRUE(v(i, "REDUCAO_ICMS").isZero());
         }},
        {"any other untaxed code zeroes the rate; IPI base takes the IPI amount",
         [](Detalhe&, Item&, db::Query& i) {
             codigos(i, "803", "82", "83");
             poe(i, "ICMS", "12");
             poe(i, "IPI", "5");
             poe(i, "VALOR_IPI", "61.73");
         },
         [](Item&, db::Query& i) {
             EXPECT_TRUE(v(i, "ICMS").isZero());
             EXPECT_TRUE(v(i, "IPI").isZero());
             EXPECT_TRUE(v(i, "VALOR_ICMS_NFE").isZero());
             EXPECT_EQ(v(i, "BASE_CALCULO_IPI"), dec("1306.63"));  // 1234.57 + 61.73 + 10.33
             EXPECT_TRUE(v(i, "VALOR_IPI_NFE").isZero());
         }},
        {"CIAP credit note keeps the ICMS typed and spreads nothing",
         [&](Detalhe& d, Item&, db::Query& i) {
             codigos(i, "801", "81", "81");
             poe(i, "ICMS", "18");
             poe(i, "BASE_CALCULO_ICMS", "500");
             poe(i, "VALOR_ICMS_NFE", "90");
             poe(i, "DESPESAS_ACESSORIAS", "4.44");
             poe(i, "IPI", "5");
             poe(i, "ALIQUOTA_PERCENTUAL_PIS", "1.65");
             cabecalho(d, "CREDITO_CIAP", 1);
         },
         [](Item&, db::Query& i) {
             EXPECT_EQ(v(i, "BASE_CALCULO_ICMS"), dec("500"));
             EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("90"));
             EXPECT_EQ(v(i, "BASE_CALCULO_IPI"), dec("1244.90"));  // no expenses
             EXPECT_EQ(v(i, "VALOR_IPI_NFE"), dec("62.245"));
             EXPECT_EQ(v(i, "BASE_CALCULO_PIS"), dec("1244.90"));
             EXPECT_EQ(v(i, "VALOR_PIS_NFE"), dec("20.54085"));
         }},
        {"PIS/COFINS type 3 computes like type 1",
         [](Detalhe&, Item&, db::Query& i) {
             codigos(i, "801", "81", "82");
             poe(i, "ALIQUOTA_PERCENTUAL_PIS", "0.99");
             poe(i, "ALIQUOTA_PERCENTUAL_COFINS", "4.56");
         },
         [](Item&, db::Query& i) {
             EXPECT_EQ(v(i, "BASE_CALCULO_PIS"), dec("1244.90"));
             EXPECT_EQ(v(i, "BASE_CALCULO_COFINS"), dec("1244.90"));
             EXPECT_EQ(v(i, "VALOR_PIS_NFE"), dec("12.32451"));
             EXPECT_EQ(v(i, "VALOR_COFINS_NFE"), dec("56.76744"));
         }},
        {"PIS/COFINS of no type zeroes both rates and values",
         [](Detalhe&, Item&, db::Query& i) {
             codigos(i, "801", "81", "83");
             poe(i, "ALIQUOTA_PERCENTUAL_PIS", "1.65");
             poe(i, "VALOR_PIS_NFE", "3.21");
             poe(i, "ALIQUOTA_PERCENTUAL_COFINS", "7.6");
         },
         [](Item&, db::Query& i) {
             for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
                 EXPECT_TRUE(v(i, c).isZero()) << c;
         }},
        {"highlighted ICMS keeps the COFINS base",
         [](Detalhe&, Item&, db::Query& i) {
             codigos(i, "801", "81", "81");
             poe(i, "VALOR_ICMS_DESTACADO_NFE", "148.15");
             poe(i, "ALIQUOTA_PERCENTUAL_COFINS", "7.6");
         },
         [](Item& item, db::Query& i) {
             EXPECT_EQ(v(i, "VALOR_COFINS_NFE"), dec("94.6124"));
             // Values only: the COFINS base typed apart from the PIS one stays.
             poe(i, "BASE_CALCULO_PIS", "100");
             poe(i, "BASE_CALCULO_COFINS", "200.01");
             item.verifica_situacao(QStringLiteral("801"), QStringLiteral("81"), QStringLiteral("81"), false, false,
                                    false, false, false, false, false, true, true, false);
             EXPECT_EQ(v(i, "BASE_CALCULO_COFINS"), dec("200.01"));
             EXPECT_EQ(v(i, "VALOR_COFINS_NFE"), dec("15.20076"));
         }},
        {"the ISS base leaves the freight out",
         [](Detalhe&, Item&, db::Query& i) {
             codigos(i, "803", "81", "81");
             i.fieldByName("NAO_CONSIDERA_DESCONTO").setAsInteger(1);
             poe(i, "ALIQUOTA_ISS", "2.5");
         },
         [](Item&, db::Query& i) {
             EXPECT_EQ(v(i, "BASE_CALCULO_IPI"), dec("1244.90"));
             EXPECT_EQ(v(i, "BASE_CALCULO_ISS"), dec("1234.57"));
             EXPECT_EQ(v(i, "VALOR_ISS"), dec("30.86425"));
         }},
        {"a reduction type opens the reduction edit; deferral opens its edit",
         [](Detalhe&, Item&, db::Query& i) { codigos(i, "802", "81", "81"); },
         [](Item& item, db::Query&) {
             EXPECT_TRUE(item.DBEdit16->isEnabled());
             EXPECT_FALSE(item.edtIcmsDiferido->isEnabled());
         }},
        {"ST with credit opens its group and clears the withheld one",
         [](Detalhe&, Item&, db::Query& i) {
             codigos(i, "804", "81", "81");
             poe(i, "BASE_CALCULO_ICMS_ST_RETIDO", "99.99");
         },
         [](Item& item, db::Query& i) {
             EXPECT_TRUE(item.gbIcmsStCredito->isEnabled());
             EXPECT_FALSE(item.gbIcmsStRetido->isEnabled());
             EXPECT_TRUE(v(i, "BASE_CALCULO_ICMS_ST_RETIDO").isZero());
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        novoItem("1234.57", [&](Detalhe& d, Item& item, db::Query& i) {
            poe(i, "VALOR_FRETE", "10.33");
            c.prepara(d, item, i);
            tudo(item, i);
            c.confere(item, i);
        });
    }
}

// Mended: a code changed from untaxed to taxed computes the new type at
// once, so the taxed item keeps its rate on the first pass.
TEST_F(SituacaoItemNotaEntradaAntiga, AnUntaxedToTaxedChangeComputesTaxedAtOnce) {
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        codigos(i, "803", "81", "81");
        tudo(item, i);
        EXPECT_EQ(v(i, "CODIGO_TIPO_TRIBUTACAO"), dec("4"));
        codigos(i, "801", "81", "81");
        poe(i, "ICMS", "17.5");
        tudo(item, i);
        EXPECT_EQ(v(i, "ICMS"), dec("17.5"));
        EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("216.05"));
        EXPECT_EQ(v(i, "CODIGO_TIPO_TRIBUTACAO"), dec("1"));
    });
}

// The credit boxes follow only a real change of a code; the IPI and
// PIS/COFINS exits describe the code, take the situation's default rates
// and recompute.
TEST_F(SituacaoItemNotaEntradaAntiga, TheCreditBoxesAndTheIpiAndPisCofinsExits) {
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        codigos(i, "801", "03", "70");
        item.sit_trib_Old = item.sit_trib_New = QStringLiteral("801");
        item.sitTribIPIOld = item.sitTribIPINew = QStringLiteral("82");
        item.sit_trib_pis_cofins_old = item.sit_trib_pis_cofins_new = QStringLiteral("83");
        for (ui::DBCheckBox* c : item.CaixasCredito) c->setChecked(false);
        tudo(item, i);
        EXPECT_FALSE(item.cbIcms()->isChecked());  // no code changed

        // IPI "81" (taxed) typed over "82".
        item.DBEdit38Enter(item.DBEdit38);
        i.fieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString(QStringLiteral("81"));
        poe(i, "IPI", "6.5");
        item.DBEdit38Exit(item.DBEdit38);
        EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_IPI").asString(), QStringLiteral("Entrada tributada"));
        EXPECT_EQ(v(i, "BASE_CALCULO_IPI"), dec("1234.57"));
        EXPECT_EQ(v(i, "VALOR_IPI_NFE"), dec("80.24705"));
        EXPECT_TRUE(item.cbIpi()->isChecked());
        EXPECT_TRUE(item.cbIcms()->isChecked());  // the category credits ICMS
        EXPECT_EQ(v(i, "CREDITA_IPI"), dec("1"));
        EXPECT_FALSE(item.cbPis()->isChecked());

        // PIS/COFINS "81": its default rates and the cost credit.
        item.DBEdit51Enter(item.DBEdit51);
        i.fieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString(QStringLiteral("81"));
        item.DBEdit51Exit(item.DBEdit51);
        EXPECT_EQ(v(i, "ALIQUOTA_PERCENTUAL_PIS"), dec("1.65"));
        EXPECT_EQ(v(i, "ALIQUOTA_PERCENTUAL_COFINS"), dec("7.6"));
        EXPECT_EQ(v(i, "BASE_CALCULO_PIS"), dec("1234.57"));
        EXPECT_EQ(v(i, "VALOR_PIS_NFE"), dec("20.370405"));
        EXPECT_EQ(v(i, "VALOR_COFINS_NFE"), dec("93.82732"));
        EXPECT_TRUE(item.cbPis()->isChecked());
        EXPECT_TRUE(item.cbCofins()->isChecked());
        EXPECT_FALSE(item.cbPis()->isEnabled());
        EXPECT_EQ(v(i, "CREDITA_COFINS"), dec("1"));
    });
}

// The highlighted ICMS is typed only for a known type other than taxed, on an open note.
TEST_F(SituacaoItemNotaEntradaAntiga, TheHighlightedIcmsEditByType) {
    novoItem("10", [&](Detalhe&, Item& item, db::Query&) {
        for (const auto& [tipo, ligado] : {std::pair{-1, false}, std::pair{1, false}, std::pair{4, true}}) {
            item.habilitaIcmsDestacado(tipo);
            EXPECT_EQ(item.Edt_ValorIcmsDestacadoNfe->isEnabled(), ligado) << tipo;
            EXPECT_EQ(item.Edt_ValorIcmsDestacadoNfe->isReadOnly(), !ligado) << tipo;
        }
    });
}

// The credit base and type the CFOP allows take their description; any
// other is refused and keeps the focus; an empty code clears the description.
TEST_F(SituacaoItemNotaEntradaAntiga, TheCreditBaseAndTypeTheCfopAllows) {
    novoItem("10", [&](Detalhe&, Item& item, db::Query& i) {
        i.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(2101);
        i.fieldByName("CODIGO_BASE_CREDITO").setAsInteger(9);
        item.DBEdit49Exit(item.DBEdit49);
        EXPECT_FALSE(i.fieldByName("DESCRICAO_BASE_CREDITO").asString().isEmpty());
        i.fieldByName("CODIGO_BASE_CREDITO").setAsInteger(5);
        dialogs.expect(QStringLiteral("Base de Crédito não permitido para o CFOP 2101! "));
        EXPECT_THROW(item.DBEdit49Exit(item.DBEdit49), Abort);
        EXPECT_TRUE(i.fieldByName("DESCRICAO_BASE_CREDITO").asString().isEmpty());
        i.fieldByName("CODIGO_TIPO_CREDITO").setAsInteger(101);
        item.DBEdit50Exit(item.DBEdit50);
        EXPECT_FALSE(i.fieldByName("DESCRICAO_TIPO_CREDITO").asString().isEmpty());
        i.fieldByName("CODIGO_TIPO_CREDITO").clear();
        item.DBEdit50Exit(item.DBEdit50);
        EXPECT_TRUE(i.fieldByName("DESCRICAO_TIPO_CREDITO").isNull());
        // The searches list only what the CFOP allows, and the choice is checked like a typed one.
        QStringList oferecidas;
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidas << p.Query.fieldByName("Código").asString();
            p.Query.last();
            click(dlg, QStringLiteral("B_OK"));
        });
        item.b_base_credito->click();
        EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("2"), QStringLiteral("9")}));
        EXPECT_EQ(i.fieldByName("CODIGO_BASE_CREDITO").asInteger(), 9);
        EXPECT_FALSE(i.fieldByName("DESCRICAO_BASE_CREDITO").asString().isEmpty());
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) { click(dlg, QStringLiteral("B_OK")); });
        item.b_tipo_credito->click();
        EXPECT_EQ(i.fieldByName("CODIGO_TIPO_CREDITO").asInteger(), 101);
    });
}

// The IVA "Rubro": empty stops the exit; a changed code is described and
// the ICMS recomputed with it; a nature of type "FE" opens the DIFAL's
// internal rate and base, any other closes them.
TEST_F(SituacaoItemNotaEntradaAntiga, TheRubroAndTheNaturesDifalEdits) {
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        codigos(i, "", "81", "81");
        EXPECT_THROW(item.DBEditRubroExit(item.DBEditRubro), Abort);
        item.sit_trib_Old = QStringLiteral("803");
        codigos(i, "801", "81", "81");
        poe(i, "ICMS", "17.5");
        item.DBEditRubroExit(item.DBEditRubro);
        EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("Tributada integralmente"));
        EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("216.05"));
        // The books observation's CST: chosen in its search and described; empty stops the exit.
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            for (p.Query.first(); p.Query.fieldByName("Código").asString() != QLatin1String("803"); p.Query.next()) {}
            click(dlg, QStringLiteral("B_OK"));
        });
        item.b_cst_obs->setEnabled(true);
        item.b_cst_obs->click();
        EXPECT_EQ(i.fieldByName("IMPRIME_OBS_CST_ICMS_NOTA").asString(), QStringLiteral("803"));
        EXPECT_EQ(i.fieldByName("DESC_CST_OBS_ICMS").asString(), QStringLiteral("Isenta"));
        i.fieldByName("IMPRIME_OBS_CST_ICMS_NOTA").clear();
        EXPECT_THROW(item.DBEditCSTOBSExit(item.edtObsCst), Abort);
        EXPECT_TRUE(i.fieldByName("DESC_CST_OBS_ICMS").isNull());
        for (const auto& [cfop, fe] : {std::pair{2101, true}, std::pair{1101, false}}) {
            i.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(cfop);
            item.AjustaAbaDifal();  // as the nature's exit does
            tudo(item, i);
            EXPECT_EQ(item.DBEdit37->isEnabledTo(item.tsDIFAL), fe) << cfop;
            EXPECT_EQ(item.Edt_BaseDiferencialAliquota->isEnabledTo(item.tsDIFAL), fe) << cfop;
            EXPECT_FALSE(item.Edt_DiferencialAliquota->isEnabledTo(item.tsDIFAL)) << cfop;
        }
    });
}

// "Calcular" on the DIFAL page: the single base with a destination
// reduction keeps the unreduced base but computes on the reduced one, an
// empty share is the destination's whole; a missing destination rate and a
// gross-up the rates leave no base for are refused with the values at 0.
TEST_F(SituacaoItemNotaEntradaAntiga, TheDifalShareBetweenTheStates) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'U' WHERE CODIGO_FORNECEDOR = 11101"));
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        codigos(i, "801", "81", "81");
        i.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(2101);
        item.AjustaAbaDifal();
        poe(i, "BASE_CALCULO_ICMS", "1234.57");
        poe(i, "DIFAL_ALIQUOTA_ICMS_DESTINO", "18");
        poe(i, "DIFAL_ALIQUOTA_INTERESTADUAL", "7");
        poe(i, "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "10");
        poe(i, "DIFAL_PERCENTUAL_POBREZA", "2");
        ui::performClick(item.btnCalculoDifal);
        EXPECT_EQ(i.fieldByName("FORMA_CALCULO_DIFAL").asString(), QStringLiteral("U"));
        EXPECT_EQ(v(i, "DIFAL_PERCENTUAL_PARTILHA"), dec("100"));
        EXPECT_EQ(v(i, "DIFAL_BASE_ICMS_DESTINO"), dec("1234.57"));
        EXPECT_EQ(v(i, "DIFAL_VALOR_ICMS_DESTINO"), dec("113.58"));  // 18 % of 1111.11, less 86.42
        EXPECT_TRUE(v(i, "DIFAL_VALOR_ICMS_INICIO").isZero());
        EXPECT_EQ(v(i, "DIFAL_VALOR_COMBATE_POBREZA"), dec("22.22"));
        item.PageControl4->setActivePage(item.tsDIFAL);
        // The page as a whole: the tax area shows only its top and scrolls.
        auto* area = item.tsDIFAL->findChild<QScrollArea*>();
        ASSERT_TRUE(area);
        area->setWidgetResizable(false);
        area->widget()->resize(area->widget()->sizeHint().expandedTo(QSize(640, 0)));
        salvaImagem(*area->widget(), QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Difal.png"));
        area->setWidgetResizable(true);

        i.fieldByName("DIFAL_ALIQUOTA_ICMS_DESTINO").clear();
        dialogs.expect(QStringLiteral("A Alíquota UF Término não foi informada.\nPor Favor Verifique!")).type(ui::mtWarning);
        ui::performClick(item.btnCalculoDifal);
        for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA"})
            EXPECT_TRUE(v(i, c).isZero()) << c;
    });
    // Mended: the supplier's grossed-up form with a destination rate of 100 % divides by nothing.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'D' WHERE CODIGO_FORNECEDOR = 11101"));
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        codigos(i, "801", "81", "81");
        poe(i, "BASE_CALCULO_ICMS", "1234.57");
        poe(i, "DIFAL_ALIQUOTA_ICMS_DESTINO", "100");
        poe(i, "DIFAL_ALIQUOTA_INTERESTADUAL", "7");
        poe(i, "DIFAL_PERCENTUAL_POBREZA", "2");
        poe(i, "DIFAL_VALOR_ICMS_DESTINO", "55.55");
        dialogs.expect(QStringLiteral("A Alíquota UF Término somada ao Fundo de Pobreza atinge 100%: não é possível "
                                      "calcular a base do DIFAL.\nPor Favor Verifique!"))
            .type(ui::mtWarning);
        item.calculaDifalPartilha();
        EXPECT_EQ(i.fieldByName("FORMA_CALCULO_DIFAL").asString(), QStringLiteral("D"));
        for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO",
                              "DIFAL_VALOR_COMBATE_POBREZA"})
            EXPECT_TRUE(v(i, c).isZero()) << c;
    });
}

// An injunction supplier leaves the highlighted ICMS out of the PIS base the
// company deducts it from; a highlighted ICMS above the base gives 0, never
// a negative base; the COFINS base the company does not deduct from stays.
TEST_F(SituacaoItemNotaEntradaAntiga, AnInjunctionBaseNeverGoesBelowZero) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 11101"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 0 WHERE CODIGO_EMPRESA = 11"));
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        codigos(i, "801", "81", "81");
        poe(i, "ALIQUOTA_PERCENTUAL_PIS", "1.65");
        for (const auto& [destacado, base] : {std::pair{"148.15", "1086.42"}, std::pair{"5000", "0"}}) {
            poe(i, "VALOR_ICMS_DESTACADO_NFE", destacado);
            tudo(item, i);
            EXPECT_EQ(v(i, "BASE_CALCULO_PIS"), dec(base)) << destacado;
            EXPECT_EQ(v(i, "BASE_CALCULO_COFINS"), dec("1234.57")) << destacado;
        }
        EXPECT_TRUE(v(i, "VALOR_PIS_NFE").isZero());
    });
}

// Ticking "Não Considerar Desconto nos Impostos" lets every typed value go and works every tax out again.
TEST_F(SituacaoItemNotaEntradaAntiga, LeavingTheDiscountOutReleasesEverythingAndRecomputes) {
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        codigos(i, "801", "81", "81");
        poe(i, "ICMS", "17.5");
        poe(i, "VALOR_ICMS_NFE", "1.11");
        poe(i, "ALIQUOTA_ISS", "2.5");
        for (ui::DBCheckBox* c : {item.chkLiberadoICMS, item.chkLiberadoISS}) c->setChecked(true);
        item.cbNaoConsideraDesconto->click();
        EXPECT_EQ(i.fieldByName("NAO_CONSIDERA_DESCONTO").asInteger(), 1);
        for (ui::DBCheckBox* c : {item.chkLiberadoICMS, item.chkLiberadoISS}) EXPECT_FALSE(c->isChecked());
        EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("216.05"));
        EXPECT_EQ(v(i, "VALOR_ISS"), dec("30.86425"));
    });
}

// The purchase quantity in a unit of its own: the stock quantity by its
// conversion factor; leaving it unchanged keeps the typed values, a changed
// one lets them go.
TEST_F(SituacaoItemNotaEntradaAntiga, TheQuantityInANewUnit) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
                           "FATOR_CONVERSAO) VALUES (11001, 'FD', 12.5)"));
    novoItem("10", [&](Detalhe&, Item& item, db::Query& i) {
        codigos(i, "801", "81", "81");
        i.fieldByName("CODIGO_MATERIAL").setAsInteger(11001);
        i.fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QStringLiteral("FD"));
        item.DBEdit13Enter(item.DBEdit13);
        item.chkLiberadoICMS->setChecked(true);
        item.DBEdit13Exit(item.DBEdit13);
        EXPECT_EQ(v(i, "QUANTIDADE_UND"), dec("37.5"));
        EXPECT_TRUE(item.chkLiberadoICMS->isChecked());  // the same quantity
        poe(i, "QUANTIDADE_CONVERSAO", "4.25");
        item.DBEdit13Exit(item.DBEdit13);
        EXPECT_EQ(v(i, "QUANTIDADE_UND"), dec("53.125"));
        EXPECT_FALSE(item.chkLiberadoICMS->isChecked());
        EXPECT_EQ(item.quantidade_Old, dec("4.25"));
    });
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The clerk types into an edit of the item form and leaves it for the details memo.
void digita(Item& item, const char* edit, const char* texto) {
    typeInto(item, QString::fromLatin1(edit), QString::fromUtf8(texto));
    item.DBMemo1->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// Mended: the ICMS page shows the base and value the recalculation writes,
// and a base the clerk types there is the one the value is computed from.
TEST_F(SituacaoItemNotaEntradaAntiga, TheIcmsPageShowsTheRecomputedBaseAndValue) {
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        showActive(item);
        codigos(i, "801", "81", "81");
        item.PageControl4->setActivePage(item.tsICMS);
        digita(item, "DBEdit4", "17,5");
        EXPECT_EQ(item.DBEditBaseIcms->text(), QStringLiteral("1.234,57"));
        EXPECT_EQ(item.DBEditIcms->text(), QStringLiteral("216,05"));  // 216.04975
        EXPECT_EQ(qobject_cast<QLineEdit*>(item.EditsIva[3])->text(), QStringLiteral("216,05"));
        EXPECT_EQ(item.DBEditBaseIVA->text(), QStringLiteral("1.234,57"));
        item.chkLiberaBase->setChecked(true);
        item.chkLiberadoICMSClick(item.chkLiberaBase);
        digita(item, "DBEditBaseIcms", "1000,37");
        EXPECT_EQ(v(i, "BASE_CALCULO_ICMS"), dec("1000.37"));
        EXPECT_EQ(item.DBEditIcms->text(), QStringLiteral("175,06"));  // 175.06475
        EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("175.06"));
    });
}

// The ICMS the clerk types on the item's page is the one the taxes tab
// generates from once the item is stored; the demo item, loaded with only
// its printed pair, still counts with it.
TEST_F(SituacaoItemNotaEntradaAntiga, TypedIcmsReachesTheTaxesTab) {
    novoItem("1234.57", [&](Detalhe& d, Item& item, db::Query& i) {
        d.Cabecalho().fieldByName("CODIGO_PAIS").setAsInteger(55);
        showActive(item);
        i.fieldByName("CODIGO_MATERIAL").setAsInteger(11003);
        item.setActiveControl(nullptr);
        i.fieldByName("CODIGO_ALMOXARIFADO").setAsInteger(1102);
        i.fieldByName("QUANTIDADE_UND").setAsInteger(3);
        i.fieldByName("VALOR_TOTAL").setAsDecimal(dec("1234.57"));
        i.fieldByName("CODIGO_BASE_CREDITO").setAsInteger(2);
        i.fieldByName("CODIGO_TIPO_CREDITO").setAsInteger(101);
        codigos(i, "801", "03", "70");
        item.PageControl4->setActivePage(item.tsICMS);
        digita(item, "DBEdit4", "17,5");
        item.chkLiberaBase->setChecked(true);
        item.chkLiberadoICMSClick(item.chkLiberaBase);
        digita(item, "DBEditBaseIcms", "1000,37");
        ASSERT_EQ(item.DBEditIcms->text(), QStringLiteral("175,06"));
        item.Grava();
        item.close();
    });
    const auto linha = [&](const char* aliquota) {
        return db.value(QStringLiteral("SELECT BASE_CALCULO || '/' || IMPOSTO_CREDITADO FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                       "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 AND CODIGO_TIPO_IMPOSTO = 1 AND ORIGEM = 'A' "
                                       "AND ALIQUOTA = %1").arg(QString::fromLatin1(aliquota)))
            .toString();
    };
    EXPECT_EQ(linha("17.5"), QStringLiteral("1000,37/175,06"));
    EXPECT_EQ(linha("12"), QStringLiteral("5125/615"));  // the demo item
}

// A recalculation that writes a new ICMS value gives a taxed item its
// highlighted ICMS at once; while the clerk types the value nothing runs
// (the exit takes the typed value).
TEST_F(SituacaoItemNotaEntradaAntiga, TheHighlightedIcmsFollowsTheIcmsValue) {
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        showActive(item);
        codigos(i, "801", "81", "81");
        item.V_CodigoTipoTributacao = 1;  // as the taxed situation's exit leaves it
        item.PageControl4->setActivePage(item.tsICMS);
        digita(item, "DBEdit4", "17,5");
        EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("216.05"));
        EXPECT_EQ(v(i, "VALOR_ICMS_DESTACADO_NFE"), dec("216.05"));
        poe(i, "VALOR_ICMS_NFE", "201.13");  // written back from code
        EXPECT_EQ(v(i, "VALOR_ICMS_DESTACADO_NFE"), dec("201.13"));
        item.DBEditIcms->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(item.DBEditIcms, QStringLiteral("9"));
        EXPECT_EQ(v(i, "VALOR_ICMS_DESTACADO_NFE"), dec("201.13"));
    });
}

// Each key let go in the unit combo works the stock quantity out again.
TEST_F(SituacaoItemNotaEntradaAntiga, AKeyInTheUnitComboRecomputesTheQuantity) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
                           "FATOR_CONVERSAO) VALUES (11001, 'FD', 12.5)"));
    novoItem("10", [&](Detalhe&, Item& item, db::Query& i) {
        showActive(item);
        codigos(i, "801", "81", "81");
        i.fieldByName("CODIGO_MATERIAL").setAsInteger(11001);
        poe(i, "QUANTIDADE_CONVERSAO", "4.25");
        item.DBEdit13Enter(item.DBEdit13);
        i.fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QStringLiteral("FD"));
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(item.DBLookupComboBox1, &solta);
        EXPECT_EQ(v(i, "QUANTIDADE_UND"), dec("53.125"));
    });
}

// Only a sea transport pays the merchant-marine surcharge: another way
// zeroes it and hides it, and going back to "Marítima" shows the zero.
TEST_F(SituacaoItemNotaEntradaAntiga, AnotherTransportWayZeroesTheAfrmm) {
    novoItem("10", [&](Detalhe&, Item& item, db::Query& i) {
        showActive(item);
        const QList<QRadioButton*> vias = item.rgViaTransporteIntermediador->findChildren<QRadioButton*>();
        ASSERT_EQ(vias.size(), 13);
        vias[0]->click();
        EXPECT_EQ(i.fieldByName("TPVIA_TRANSPORTE_INTERMEDIARIO").asInteger(), 1);
        EXPECT_FALSE(item.DBEValorAdicionalRenovacao->isHidden());
        poe(i, "IMPORT_VALOR_ADICIONAL_RENOV", "87.43");
        vias[3]->click();  // "Aérea"
        EXPECT_EQ(i.fieldByName("TPVIA_TRANSPORTE_INTERMEDIARIO").asInteger(), 4);
        EXPECT_TRUE(v(i, "IMPORT_VALOR_ADICIONAL_RENOV").isZero());
        EXPECT_TRUE(item.DBEValorAdicionalRenovacao->isHidden());
        vias[0]->click();
        EXPECT_FALSE(item.DBEValorAdicionalRenovacao->isHidden());
        EXPECT_TRUE(v(i, "IMPORT_VALOR_ADICIONAL_RENOV").isZero());
    });
}

// The intermediary shows for an import on another's account; an unknown
// entity clears it, and choosing one's own account clears the one chosen.
TEST_F(SituacaoItemNotaEntradaAntiga, TheIntermediaryByTheImportKind) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (7712, 'Trading Atlântica Ltda')"));
    novoItem("10", [&](Detalhe&, Item& item, db::Query& i) {
        showActive(item);
        const QList<QRadioButton*> tipos = item.rgTipoIntermediador->findChildren<QRadioButton*>();
        ASSERT_EQ(tipos.size(), 3);
        tipos[1]->click();  // on another's account and order
        EXPECT_FALSE(item.pnlIntermediador->isHidden());
        i.fieldByName("IMPORT_ID_ENTIDADE_INTER").setAsString(QStringLiteral("7712"));
        item.DBIntermediadorExit(item.DBIntermediador);
        EXPECT_EQ(i.fieldByName("NOME_INTERMEDIADOR").asString(), QStringLiteral("Trading Atlântica Ltda"));
        i.fieldByName("IMPORT_ID_ENTIDADE_INTER").setAsString(QStringLiteral("99999"));
        item.DBIntermediadorExit(item.DBIntermediador);
        EXPECT_TRUE(i.fieldByName("IMPORT_ID_ENTIDADE_INTER").isNull());
        EXPECT_TRUE(i.fieldByName("NOME_INTERMEDIADOR").isNull());
        i.fieldByName("IMPORT_ID_ENTIDADE_INTER").setAsString(QStringLiteral("7712"));
        item.DBIntermediadorExit(item.DBIntermediador);
        tipos[0]->click();  // on one's own account
        EXPECT_TRUE(item.pnlIntermediador->isHidden());
        EXPECT_TRUE(i.fieldByName("IMPORT_ID_ENTIDADE_INTER").isNull());
        EXPECT_TRUE(i.fieldByName("NOME_INTERMEDIADOR").isNull());
    });
}

// Each value edit lets go, on a real change, the releases its table names,
// and the tax it feeds is worked out again; leaving it unchanged keeps them.
TEST_F(SituacaoItemNotaEntradaAntiga, TheValueEditsReleaseOnlyOnAChange) {
    const struct {
        const char* caso;
        const char* icms;
        std::function<void(Item&, db::Query&)> prepara;
        const char* edit;
        const char* texto;
        ui::DBCheckBox* Item::*soltas[3];
        ui::DBCheckBox* Item::*fica;
        const char* campo;
        const char* esperado;
    } casos[] = {
        {"reduction", "802",
         [](Item& item, db::Query& i) {
             poe(i, "ICMS", "17.5");
             tudo(item, i);  // the situation opens the reduction
             item.chkLiberadoICMS->setChecked(true);
         },
         "DBEdit16", "10", {&Item::chkLiberadoICMS, nullptr, nullptr}, nullptr, "VALOR_ICMS_NFE", "194.44"},  // 1111.11
        {"ICMS base", "801",
         [](Item& item, db::Query& i) {
             poe(i, "ICMS", "17.5");
             for (ui::DBCheckBox* c : {item.chkLiberaBase, item.chkLiberadoICMS, item.chkLiberadoPIS, item.chkLiberadoCOFINS})
                 c->setChecked(true);
             item.chkLiberadoICMSClick(item.chkLiberaBase);  // the base is typed
         },
         "DBEditBaseIcms", "1000,37", {&Item::chkLiberadoICMS, &Item::chkLiberadoPIS, &Item::chkLiberadoCOFINS},
         &Item::chkLiberaBase, "VALOR_ICMS_NFE", "175.06"},
        {"IPI base", "801",
         [](Item& item, db::Query& i) {
             poe(i, "IPI", "5");
             item.chkLiberadoIPI->setChecked(true);
         },
         "DBEdit47", "500,33", {&Item::chkLiberadoIPI, nullptr, nullptr}, nullptr, "VALOR_IPI_NFE", "25.0165"},
        {"ISS rate", "801",
         [](Item& item, db::Query& i) {
             poe(i, "BASE_CALCULO_ISS", "1234.57");
             item.chkLiberadoISS->setChecked(true);
         },
         "DBEdit59", "2,5", {&Item::chkLiberadoISS, nullptr, nullptr}, nullptr, "VALOR_ISS", "30.86425"},
        {"PIS rate unchanged", "801",
         [](Item& item, db::Query& i) {
             poe(i, "ALIQUOTA_PERCENTUAL_PIS", "1.65");
             poe(i, "VALOR_PIS_NFE", "3.33");
             item.chkLiberadoPIS->setChecked(true);
         },
         "DBEdit53", "1,65", {nullptr, nullptr, nullptr}, &Item::chkLiberadoPIS, "VALOR_PIS_NFE", "3.33"},
    };
    for (const auto& c : casos) {
        novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
            showActive(item);
            codigos(i, c.icms, "81", "81");
            c.prepara(item, i);
            for (ui::TabSheet* p : {item.tsICMS, item.tsIPI, item.tsPISCOFINS, item.tsISS})
                if (p->findChild<QWidget*>(QString::fromLatin1(c.edit))) item.PageControl4->setActivePage(p);
            digita(item, c.edit, c.texto);
            for (auto solta : c.soltas)
                if (solta) {
                    EXPECT_FALSE((item.*solta)->isChecked()) << c.caso;
                }
            if (c.fica) {
                EXPECT_TRUE((item.*c.fica)->isChecked()) << c.caso;
            }
            EXPECT_EQ(v(i, c.campo), dec(c.esperado)) << c.caso;
        });
    }
}

// The clerk unticking a release works its tax out again at once; a release
// let go from code leaves the value for the caller's own recalculation.
TEST_F(SituacaoItemNotaEntradaAntiga, UntickingByHandRecomputesButFromCodeDoesNot) {
    novoItem("1234.57", [&](Detalhe&, Item& item, db::Query& i) {
        showActive(item);
        codigos(i, "801", "81", "81");
        poe(i, "ICMS", "17.5");
        item.PageControl4->setActivePage(item.tsICMS);
        item.chkLiberadoICMS->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        item.chkLiberadoICMS->click();  // ticked by hand: the value is typed
        EXPECT_FALSE(item.DBEditIcms->isReadOnly());
        poe(i, "VALOR_ICMS_NFE", "1.11");
        item.DBMemo1->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        item.LiberaTodas();
        EXPECT_FALSE(item.chkLiberadoICMS->isChecked());
        EXPECT_TRUE(item.DBEditIcms->isReadOnly());
        EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("1.11"));
        item.chkLiberadoICMS->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        item.chkLiberadoICMS->click();
        poe(i, "VALOR_ICMS_NFE", "2.22");
        item.chkLiberadoICMS->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        item.chkLiberadoICMS->click();  // unticked by hand
        EXPECT_EQ(v(i, "VALOR_ICMS_NFE"), dec("216.05"));
        EXPECT_EQ(i.fieldByName("LIBERADO_VALOR_ICMS_NFE1").asInteger(), 0);
    });
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo's interstate boxes (note 300012): "Calcular" splits the single
// base's difference 60 % to the destination with the 2 % poverty fund, and
// the injunction supplier's PIS/COFINS bases leave the highlighted ICMS out.
TEST_F(SituacaoItemNotaEntradaAntiga, TheDemoInterstateItemSharesItsDifal) {
    carregaDemo(db, QStringLiteral("76_notas_entrada_antigas_difal.sql"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 WHERE CODIGO_EMPRESA = 11"));
    altera(300012, [&](Detalhe& d) {
        runner.expectForm<Item>([&](Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            if (i.state() == db::State::Browse) i.edit();
            codigos(i, "801", "81", "81");
            EXPECT_TRUE(item.tsDIFAL->tabVisible());
            ui::performClick(item.btnCalculoDifal);
            EXPECT_EQ(i.fieldByName("FORMA_CALCULO_DIFAL").asString(), QStringLiteral("U"));
            EXPECT_EQ(v(i, "DIFAL_BASE_ICMS_DESTINO"), dec("1834.57"));
            // 5 % of 1834.57 is 91.73: 60 % of it 55.04, the rest 36.69; the fund 2 % of the base.
            EXPECT_EQ(v(i, "DIFAL_VALOR_ICMS_DESTINO"), dec("55.04"));
            EXPECT_EQ(v(i, "DIFAL_VALOR_ICMS_INICIO"), dec("36.69"));
            EXPECT_EQ(v(i, "DIFAL_VALOR_COMBATE_POBREZA"), dec("36.69"));
            // 1834.57 less the highlighted 220.15
            EXPECT_EQ(v(i, "BASE_CALCULO_PIS"), dec("1614.42"));
            EXPECT_EQ(v(i, "BASE_CALCULO_COFINS"), dec("1614.42"));
            i.cancel();
            item.Cancela();
            item.close();
        });
        ui::performClick(d.b_modifica_item);
    });
    dialogs.verify();
}

// The code panels in a row: for a category that records returned
// remittances the remittance note follows the product's code, then the
// supplier's code and the direct application; otherwise it is hidden and
// the supplier's code follows the product's code.
TEST_F(SituacaoItemNotaEntradaAntiga, TheCodePanelsByTheRemittanceFlag) {
    for (const int remessa : {1, 0}) {
        SCOPED_TRACE(remessa);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = %1 "
                               "WHERE CODIGO_CATEGORIA = 1101")
                    .arg(remessa));
        novoItem("10", [&](Detalhe& d, Item& item, db::Query&) {
            showActive(item);
            ASSERT_EQ(d.vRealizaApontamentoRetornoNotaRemessa, remessa);
            const auto direita = [](const QWidget* w) { return w->x() + w->width(); };
            EXPECT_EQ(item.pnlNotaSaida->isHidden(), remessa == 0);
            const QWidget* antesFabricante = item.pnlCodigoProduto;
            if (remessa == 1) {
                EXPECT_LE(direita(item.pnlCodigoProduto), item.pnlNotaSaida->x());
                antesFabricante = item.pnlNotaSaida;
                salvaImagem(*item.pnlPaineisCodigo, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Paineis_Remessa.png"));
            }
            EXPECT_LE(direita(antesFabricante), item.pnlFabricante->x());
            EXPECT_LE(direita(item.pnlFabricante), item.pnlAplicacaoDireta->x());
            // Nothing sits between two panels that follow each other.
            const int folga = item.pnlPaineisCodigo->layout()->spacing();
            EXPECT_EQ(item.pnlFabricante->x(), direita(antesFabricante) + folga);
            EXPECT_EQ(item.pnlAplicacaoDireta->x(), direita(item.pnlFabricante) + folga);
            // Set again from code, the order follows the flag at once.
            d.vRealizaApontamentoRetornoNotaRemessa = 1 - remessa;
            item.posicionaPaineisCodigo();
            EXPECT_EQ(item.pnlNotaSaida->isHidden(), remessa == 1);
            const QWidget* antes = remessa == 1 ? item.pnlCodigoProduto : item.pnlNotaSaida;
            EXPECT_EQ(item.pnlFabricante->x(), direita(antes) + folga);
        });
    }
}

} // namespace
} // namespace zelta::test
