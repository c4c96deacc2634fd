// The earlier item form's code area and taxation: the material search and
// what a chosen material brings into the row, the supplier's own code, the
// warehouse, direct application, and the operation nature and ICMS
// situation exits, on company 11's demo note 300001.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Item = TF_Nota_Entrada_Detalhe_Item;

class MaterialItemNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("73_notas_entrada_antigas_materiais.sql"));
        // The branch in its supplier's state: the demo note's CFOP 1101 is an in-state one.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 11"));
    }
    // A new item of note 300001, as the items tab's add button opens it.
    void novoItem(const std::function<void(Detalhe&, Item&)>& acao) {
        altera(300001, [&](Detalhe& d) {
            runner.expectForm<Item>([&](Item& item) {
                acao(d, item);
                if (item.isVisible()) {
                    if (d.Q_Item_Entrada.state() != db::State::Browse) d.Q_Item_Entrada.cancel();
                    item.Cancela();
                    item.close();
                }
            });
            ui::performClick(d.b_add_item);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        dialogs.verify();
    }
    static QVariant campo(Detalhe& d, const char* nome) { return d.Q_Item_Entrada.fieldByName(nome).value(); }
    static void material(Detalhe& d, Item& item, int codigo) {
        d.Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").setAsInteger(codigo);
        item.DBEdit1Exit(item.DBEdit1);
    }
};

// An unknown code stops the exit; a blocked material is pointed out and
// taken; a material whose own warehouse is the head office's takes the
// branch's smallest stock warehouse; a service is a direct application.
TEST_F(MaterialItemNotaEntradaAntiga, WhatAChosenMaterialBringsIntoANewItem) {
    novoItem([&](Detalhe& d, Item& item) {
        dialogs.expect(QStringLiteral("Código Informado não é um material cadastrado!")).type(ui::mtError);
        EXPECT_THROW(material(d, item, 99999), Abort);

        dialogs.expect(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"))
            .type(ui::mtInformation);
        material(d, item, 11310);
        EXPECT_EQ(campo(d, "NOME_MATERIAL").toString(), QStringLiteral("TRIPA SALGADA BOVINA (LOTE RECOLHIDO)"));
        EXPECT_EQ(campo(d, "UNIDADE_ENTRADA").toString(), QStringLiteral("UN"));
        EXPECT_EQ(campo(d, "CODIGO_ALMOXARIFADO").toInt(), 1101);
        EXPECT_FALSE(campo(d, "NOME_ALMOXARIFADO").toString().isEmpty());

        material(d, item, 11312);
        EXPECT_EQ(campo(d, "CODIGO_ALMOXARIFADO").toInt(), 1102);
        EXPECT_TRUE(item.TabLoteValidade->tabVisible());   // the hamburger keeps lots
        EXPECT_EQ(campo(d, "UTILIZA_LOTE_VALIDADE").toString(), QStringLiteral("S"));

        material(d, item, 11311);
        EXPECT_EQ(campo(d, "APLICACAO_DIRETA").toInt(), 1);
        EXPECT_FALSE(item.cbTipoAplicacao->isEnabled());
        EXPECT_FALSE(item.TabLoteValidade->tabVisible());

        // Gloves bought without an approved order follow their own setting.
        material(d, item, 11313);
        EXPECT_EQ(campo(d, "APLICACAO_DIRETA").toInt(), 1);
        EXPECT_FALSE(item.cbTipoAplicacao->isEnabled());
    });
}

// A material stocked nowhere for the branch, with no warehouse of its own, stops the exit.
TEST_F(MaterialItemNotaEntradaAntiga, AMaterialWithoutAWarehouseIsRefused) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = NULL WHERE CODIGO_MATERIAL = 11311"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ESTOQUE WHERE CODIGO_MATERIAL = 11311"));
    novoItem([&](Detalhe& d, Item& item) {
        dialogs.expect(QStringLiteral("Este material não possui almoxarifado !")).type(ui::mtError);
        EXPECT_THROW(material(d, item, 11311), Abort);
    });
}

// A product is never a direct application: ticking the box is refused and
// undone. Leaving the code of a stored item unchanged brings nothing new.
TEST_F(MaterialItemNotaEntradaAntiga, AProductRefusesDirectApplicationAndAnUnchangedRowKeepsItsData) {
    novoItem([&](Detalhe& d, Item& item) {
        material(d, item, 11312);
        item.cbTipoAplicacao->setChecked(true);
        dialogs.expect(QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um "
                                      "produto e Aplicação Direta somente é permitido para Material e Serviço. Por favor "
                                      "verifique."))
            .type(ui::mtError);
        EXPECT_THROW(item.VerificaAplicacaoDireta(), Abort);
        EXPECT_FALSE(item.cbTipoAplicacao->isChecked());
        EXPECT_EQ(campo(d, "APLICACAO_DIRETA").toInt(), 0);
    });
    // The stored items carry their use already, so the show changes nothing in them.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET UTILIZACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    // Its taxes as the form itself stores them: "000" taxed, base, value,
    // highlighted ICMS and DIFAL form worked out.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET BASE_CALCULO_ICMS = BASE_ICMS, VALOR_ICMS_NFE = VALOR_ICMS, "
                           "VALOR_ICMS_DESTACADO_NFE = VALOR_ICMS, FORMA_CALCULO_DIFAL = 'U' "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    altera(300001, [&](Detalhe& d) {
        runner.expectForm<Item>([&](Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            const QVariant nome = i.fieldByName("NOME_MATERIAL").value();
            const QVariant almoxarifado = i.fieldByName("CODIGO_ALMOXARIFADO").value();
            // Another material in the stored row's data, without the row changing: nothing is looked up.
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET NOME = 'OUTRO NOME' WHERE CODIGO_MATERIAL = %1")
                        .arg(i.fieldByName("CODIGO_MATERIAL").asInteger()));
            item.DBEdit1Exit(item.DBEdit1);
            EXPECT_EQ(i.fieldByName("NOME_MATERIAL").value(), nome);
            EXPECT_EQ(i.fieldByName("CODIGO_ALMOXARIFADO").value(), almoxarifado);
            item.close();
        });
        d.DBGrid3->clearSelection();
        ui::performClick(d.b_modifica_item);
    });
    dialogs.verify();
}

// The supplier's own code finds its material; an unknown one is refused
// without stopping the exit.
TEST_F(MaterialItemNotaEntradaAntiga, TheSuppliersCodeFindsItsMaterial) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1101 WHERE CODIGO_MATERIAL = 11001"));
    novoItem([&](Detalhe& d, Item& item) {
        item.Edit1->setText(QStringLiteral("NAO-EXISTE"));
        dialogs.expect(QStringLiteral("Código Material Fornecedor não Cadastrado !")).type(ui::mtError);
        item.Edit1Exit(item.Edit1);
        dialogs.verify();
        const QVariant codigo = valor(QStringLiteral(
            "SELECT MIN(CODIGO_MATERIAL_FORNECEDOR) FROM ZELTA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101 "
            "AND CODIGO_MATERIAL = 11001"));
        ASSERT_FALSE(codigo.isNull());
        item.Edit1->setText(codigo.toString());
        item.Edit1Exit(item.Edit1);
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL").toInt(), 11001);
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL_FORNECEDOR").toString(), codigo.toString());
        EXPECT_EQ(campo(d, "UNIDADE_ENTRADA").toString(), QStringLiteral("SC"));
        EXPECT_EQ(campo(d, "CODIGO_ALMOXARIFADO").toInt(), 1101);  // the material's own
    });
}

// The search lists blocked materials in red and the choice runs the exit; its picture is kept.
TEST_F(MaterialItemNotaEntradaAntiga, TheMaterialSearchShowsBlockedMaterialsInRed) {
    novoItem([&](Detalhe& d, Item& item) {
        bool pesquisou = false;
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            pesquisou = true;
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            ASSERT_TRUE(p.DBGrid1->onDrawCell);
            const auto corDe = [&](int codigo) {
                p.Query.first();
                while (!p.Query.eof() && p.Query.fieldByName("Código").asInteger() != codigo) p.Query.next();
                EXPECT_FALSE(p.Query.eof()) << codigo;
                ui::GridCell cell;
                cell.textColor = Qt::black;
                p.DBGrid1->onDrawCell(cell);
                return cell.textColor;
            };
            EXPECT_EQ(corDe(11310), QColor(Qt::red));
            EXPECT_EQ(corDe(11001), QColor(Qt::black));
            salvaImagem(dlg, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_PesquisaMaterial.png"));
            corDe(11311);
            click(dlg, QStringLiteral("B_OK"));
        });
        item.b_fornecedor->click();
        EXPECT_TRUE(pesquisou);
        EXPECT_FALSE(F_PesquisaGlobal2->DBGrid1->onDrawCell);
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL").toInt(), 11311);
        EXPECT_EQ(campo(d, "NOME_MATERIAL").toString(), QStringLiteral("MANUTENÇÃO DE CÂMARA FRIA"));
        EXPECT_EQ(campo(d, "CODIGO_ALMOXARIFADO").toInt(), 1103);
    });
}

// On an invoice with an occurrence bulletin the item is named as the
// bulletin's product, and the quantity, price and goods value are locked on entry.
TEST_F(MaterialItemNotaEntradaAntiga, AnOccurrenceBulletinNamesTheItemAndLocksTheValues) {
    for (const char* sql :
         {"INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO, SEQUENCIAL_NOTA_ENTRADA, "
          "OPERACAO, SEQUENCIAL_PEDIDO) VALUES (97301, 'A', 300001, 'P', 97401)",
          "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
          "CODIGO_UNIDADE_MEDIDA, DESCRICAO_FATURAMENTO) VALUES (97312, 'HB56', 'HAMBURGUER 56 G', 11312, 'UN', "
          "'HAMBÚRGUER BOVINO 56 G - DEVOLUÇÃO')",
          "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
          "SEQUENCIAL_PRODUTO) VALUES (97311, 97301, 97312)"})
        db.exec(QString::fromUtf8(sql));
    novoItem([&](Detalhe& d, Item& item) {
        ASSERT_FALSE(d.Q_BO.isEmpty());
        material(d, item, 11312);
        EXPECT_EQ(campo(d, "NOME_MATERIAL").toString(), QStringLiteral("HAMBÚRGUER BOVINO 56 G - DEVOLUÇÃO"));
        d.solicitarBoletimOcorrencia = 1;
        dialogs.expect(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia "
                                      "vinculado na Nota de Entrada "))
            .type(ui::mtWarning);
        item.verificaBoletimNotaEntrada();
        dialogs.verify();
        for (ui::DBEdit* e : {item.DBEdit13, item.DBEdit3, item.DBEdit14}) EXPECT_FALSE(e->isEnabled());
        d.solicitarBoletimOcorrencia = 0;
    });
}

// The nature against the invoice's states, in this form's words; a company
// of country 5860 skips them but not the existence check.
TEST_F(MaterialItemNotaEntradaAntiga, TheNatureSuitsTheInvoicesStates) {
    const struct {
        const char* caso;
        const char* ufFornecedor;
        int frete;
        int cfop;
        const char* erro;
    } casos[] = {
        {"in-state note, in-state nature", "MS", 0, 1101, nullptr},
        {"in-state note, interstate nature", "MS", 0, 2101,
         "Não pode utilizar este CFOP, pois não é de Dentro do Estado!"},
        {"interstate note, in-state nature", "SP", 0, 1101, "Não pode utilizar este CFOP, pois não é Fora do Estado!"},
        {"interstate note, interstate nature", "SP", 0, 2101, nullptr},
        {"supplier abroad, interstate nature", "EX", 0, 2101,
         "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"},
        {"freight note: no state rule", "SP", 1, 1101, nullptr},
        {"unknown nature", "MS", 0, 1999, "É necessário informar um CFOP válido! Por favor verifique!"},
    };
    novoItem([&](Detalhe& d, Item& item) {
        db::Query& cab = d.Cabecalho();
        if (cab.state() == db::State::Browse) cab.edit();
        for (const auto& c : casos) {
            cab.fieldByName("UF_EMPRESA").setAsString(QStringLiteral("MS"));
            cab.fieldByName("UF_CLIENTE_FORNECEDOR").setAsString(QString::fromLatin1(c.ufFornecedor));
            cab.fieldByName("EH_FRETE").setAsInteger(c.frete);
            d.Q_Item_Entrada.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(c.cfop);
            if (c.erro) {
                dialogs.expect(QString::fromUtf8(c.erro)).type(ui::mtError);
                EXPECT_THROW(item.DBEdit18Exit(item.DBEdit18), Abort) << c.caso;
            } else {
                item.DBEdit18Exit(item.DBEdit18);
            }
            dialogs.verify();
            // The DIFAL page follows the nature even when it was refused.
            EXPECT_EQ(item.tsDIFAL->tabVisible(), c.cfop == 2101) << c.caso;
        }
        // Country 5860: no state, credit or validity check; an unknown code still fails.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
        cab.fieldByName("UF_CLIENTE_FORNECEDOR").setAsString(QStringLiteral("SP"));
        cab.fieldByName("EH_FRETE").setAsInteger(0);
        d.Q_Item_Entrada.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(1101);
        item.DBEdit18Exit(item.DBEdit18);
        d.Q_Item_Entrada.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(1999);
        dialogs.expect(QStringLiteral("CFOP inexistente !")).type(ui::mtError);
        EXPECT_THROW(item.DBEdit18Exit(item.DBEdit18), Abort);
        dialogs.verify();
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 1058"));
    });
}

// A nature without credit parameters is refused and clears the item's; the
// nature's smallest base and type replace the clerk's only when the nature changes.
TEST_F(MaterialItemNotaEntradaAntiga, TheCreditBaseAndTypeFollowTheNature) {
    novoItem([&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        d.Cabecalho().edit();
        d.Cabecalho().fieldByName("UF_EMPRESA").setAsString(QStringLiteral("MS"));
        d.Cabecalho().fieldByName("UF_CLIENTE_FORNECEDOR").setAsString(QStringLiteral("MS"));
        i.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(1949);
        dialogs.expect(QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de "
                                      "Natureza de Operação, para o CFOP 1949! Por favor, verifique!"))
            .type(ui::mtError);
        EXPECT_THROW(item.DBEdit18Exit(item.DBEdit18), Abort);
        dialogs.verify();
        EXPECT_TRUE(i.fieldByName("CODIGO_BASE_CREDITO").isNull());
        EXPECT_TRUE(i.fieldByName("CODIGO_TIPO_CREDITO").isNull());

        // Into the interstate nature: its smallest base (2 of 2 and 9) and its type.
        d.Cabecalho().fieldByName("UF_CLIENTE_FORNECEDOR").setAsString(QStringLiteral("SP"));
        item.Cfop_Old = 1949;
        i.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(2101);
        item.DBEdit18Exit(item.DBEdit18);
        EXPECT_EQ(i.fieldByName("CODIGO_BASE_CREDITO").asInteger(), 2);
        EXPECT_EQ(i.fieldByName("CODIGO_TIPO_CREDITO").asInteger(), 101);
        EXPECT_EQ(i.fieldByName("DESCRICAO_TIPO_CREDITO").asString(), QStringLiteral("ALÍQUOTA BÁSICA - MERCADO INTERNO"));
        EXPECT_EQ(item.LabelNatureza->text(), QStringLiteral("COMPRA PARA INDUSTRIALIZACAO - FORA DO ESTADO"));

        // The clerk's base stays while the nature stays; a new nature replaces it.
        i.fieldByName("CODIGO_BASE_CREDITO").setAsInteger(9);
        item.Cfop_Old = 2101;
        item.DBEdit18Exit(item.DBEdit18);
        EXPECT_EQ(i.fieldByName("CODIGO_BASE_CREDITO").asInteger(), 9);
        item.Cfop_Old = 1101;
        item.DBEdit18Exit(item.DBEdit18);
        EXPECT_EQ(i.fieldByName("CODIGO_BASE_CREDITO").asInteger(), 2);
    });
}

// A changed ICMS situation zeroes the highlighted ICMS and takes its
// description; leaving it unchanged keeps the value.
TEST_F(MaterialItemNotaEntradaAntiga, AChangedSituationZeroesTheHighlightedIcms) {
    novoItem([&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.fieldByName("VALOR_ICMS_DESTACADO_NFE").setAsFloat(37.19);
        item.sit_trib_Old = QStringLiteral("090");
        i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QStringLiteral("090"));
        item.DBEdit20Exit(item.DBEdit20);
        EXPECT_EQ(i.fieldByName("VALOR_ICMS_DESTACADO_NFE").asDecimal().toString(), QStringLiteral("37.19"));
        EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("OUTRAS"));
        i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QStringLiteral("000"));
        item.DBEdit20Exit(item.DBEdit20);
        EXPECT_TRUE(i.fieldByName("VALOR_ICMS_DESTACADO_NFE").asDecimal().isZero());
        EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("TRIBUTADA INTEGRALMENTE"));
        EXPECT_FALSE(item.chkLiberadoICMS->isChecked());
        // Taxed in full: the highlighted ICMS is the note's own, not typed.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'"));
        item.DBEdit20Exit(item.DBEdit20);
        EXPECT_EQ(item.V_CodigoTipoTributacao, 1);
        EXPECT_FALSE(item.Edt_ValorIcmsDestacadoNfe->isEnabled());
        EXPECT_TRUE(item.Edt_ValorIcmsDestacadoNfe->isReadOnly());
    });
}


// A changed ICMS or IPI rate or COFINS base lets the typed value of its tax
// go; the same value leaves it; the highlighted ICMS releases nothing.
TEST_F(MaterialItemNotaEntradaAntiga, AChangedRateOrBaseReleasesItsTypedValue) {
    novoItem([&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        const struct {
            const char* caso;
            void (Item::*saida)(QObject*);
            core::Decimal Item::*antigo;
            const char* campo;
            ui::DBCheckBox* Item::*caixa;
        } casos[] = {
            {"ICMS rate", &Item::DBEdit4Exit, &Item::aliq_Old, "ICMS", &Item::chkLiberadoICMS},
            {"IPI rate", &Item::DBEdit5Exit, &Item::aliq_IPI_Old, "IPI", &Item::chkLiberadoIPI},
            {"COFINS base", &Item::Edt_BaseCalculoCofinsExit, &Item::Base_Calculo_Cofins_old, "BASE_CALCULO_COFINS",
             &Item::chkLiberadoCOFINS},
            {"highlighted ICMS", &Item::Edt_ValorIcmsDestacadoNfeExit, &Item::Valor_Icms_Destacado_Nfe_Old,
             "VALOR_ICMS_DESTACADO_NFE", &Item::chkLiberadoICMS},
        };
        for (const auto& c : casos) {
            for (const bool muda : {false, true}) {
                (item.*c.caixa)->setChecked(true);
                item.*c.antigo = core::Decimal::parse(QStringLiteral("12.37"));
                i.fieldByName(c.campo).setAsDecimal(core::Decimal::parse(muda ? QStringLiteral("7.13") : QStringLiteral("12.37")));
                (item.*c.saida)(nullptr);
                const bool liberada = muda && QByteArray(c.caso) != "highlighted ICMS";
                EXPECT_EQ((item.*c.caixa)->isChecked(), !liberada) << c.caso << (muda ? " changed" : " same");
            }
        }
    });
}

// On an ICMS transfer category the "090" rate and base stay typeable after the rate's exit.
TEST_F(MaterialItemNotaEntradaAntiga, AnIcmsTransferKeepsTheRateAndBaseOpen) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = 1 WHERE CODIGO_CATEGORIA = 1101"));
    novoItem([&](Detalhe& d, Item& item) {
        d.Q_Item_Entrada.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QStringLiteral("090"));
        for (ui::DBEdit* e : {item.DBEdit4, item.DBEditBaseIcms}) e->setEnabled(false);
        item.chkLiberadoICMS->setEnabled(false);
        item.DBEdit4Exit(item.DBEdit4);
        for (ui::DBEdit* e : {item.DBEdit4, item.DBEditBaseIcms}) EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_TRUE(item.chkLiberadoICMS->isEnabled());
    });
}

// A changed origin-state rate gives the rate difference; the same rate leaves it.
TEST_F(MaterialItemNotaEntradaAntiga, TheOriginStatesRateGivesTheDifference) {
    novoItem([&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.fieldByName("ALIQUOTA_ICMS_INTERNO").setAsDecimal(core::Decimal::parse(QStringLiteral("17.5")));
        i.fieldByName("DIFERENCIAL_ALIQUOTA").setAsDecimal(core::Decimal::parse(QStringLiteral("1.11")));
        item.aliq_estado_origem_old = core::Decimal::parse(QStringLiteral("7"));
        i.fieldByName("ALIQUOTA_ESTADO_ORIGEM").setAsDecimal(core::Decimal::parse(QStringLiteral("7")));
        item.Edt_AliquotaEstadoOrigemExit(item.Edt_AliquotaEstadoOrigem);
        EXPECT_EQ(i.fieldByName("DIFERENCIAL_ALIQUOTA").asDecimal(), core::Decimal::parse(QStringLiteral("1.11")));
        i.fieldByName("ALIQUOTA_ESTADO_ORIGEM").setAsDecimal(core::Decimal::parse(QStringLiteral("12")));
        item.Edt_AliquotaEstadoOrigemExit(item.Edt_AliquotaEstadoOrigem);
        EXPECT_EQ(i.fieldByName("DIFERENCIAL_ALIQUOTA").asDecimal(), core::Decimal::parse(QStringLiteral("5.5")));
    });
}

// The form's lookups: half of 1.65 % for PIS from the presumed credit; no
// observation row, no rate; a category without a row credits ICMS; the
// category's own flag otherwise; a failing observation lookup is reported.
TEST_F(MaterialItemNotaEntradaAntiga, TheRateLookupsOfTheForm) {
    for (const char* sql :
         {"INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
          "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, ALIQUOTA) VALUES (97202, 1101, 3, 1, NULL, 1.65)",
          "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, "
          "CREDITO_PRESUMIDO_PIS_COFINS) VALUES (9303, '0206.29.90', 'Miudezas bovinas', 50)",
          "UPDATE ZELTA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 9303 WHERE CODIGO_MATERIAL = 11310",
          "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 0 WHERE CODIGO_CATEGORIA = 1101"})
        db.exec(QString::fromUtf8(sql));
    novoItem([&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        dialogs.expect(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"));
        material(d, item, 11310);
        i.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(1101);
        i.fieldByName("CODIGO_EMPRESA").setAsInteger(11);
        EXPECT_EQ(item.BuscaAliquotaPisCofins(i, 3), core::Decimal::parse(QStringLiteral("0.00825")));
        EXPECT_TRUE(item.BuscaAliquotaPisCofins(i, 4).isZero());
        EXPECT_EQ(item.AliquotaObservacaoImposto(11, 1101, 3), core::Decimal::parse(QStringLiteral("1.65")));
        EXPECT_EQ(item.CategoriaCreditaICMS(1101), 0);
        EXPECT_EQ(item.CategoriaCreditaICMS(987654), 1);
        db.exec(QStringLiteral("DROP TABLE ZELTA_MAT.OBSERVACAO_IMPOSTO"));
        EXPECT_ANY_THROW(item.AliquotaObservacaoImposto(11, 1101, 3));
    });
}

// Unticking direct application on a new item drops its distribution rows;
// a stored item whose distribution has rows keeps the box ticked.
TEST_F(MaterialItemNotaEntradaAntiga, DirectApplicationAndTheItemsDistribution) {
    // A split row is listed with its commitment.
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
                           "(4103, 'MATERIAL DE EMBALAGEM', 1, 1)"));
    const auto linhas = [this] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                    "300001 AND CODIGO_MATERIAL = 11001"))
            .toInt();
    };
    novoItem([&](Detalhe& d, Item& item) {
        material(d, item, 11001);
        ASSERT_TRUE(item.cbTipoAplicacao->isEnabled());
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                               "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) "
                               "VALUES (97501, 300001, 11001, %1, 4103, 418.37)")
                    .arg(campo(d, "CODIGO_ALMOXARIFADO").toInt()));
        item.cbTipoAplicacao->setChecked(true);
        item.cbTipoAplicacaoClick(item.cbTipoAplicacao);
        EXPECT_TRUE(item.TabSheet2->tabVisible());
        EXPECT_TRUE(item.DBMemo1->isEnabled());
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.recordCount(), 1);
        // An item begun with the form's own new button may drop them.
        item.Novo = true;
        item.cbTipoAplicacao->setChecked(false);
        item.cbTipoAplicacaoClick(item.cbTipoAplicacao);
        EXPECT_FALSE(item.TabSheet2->tabVisible());
        EXPECT_FALSE(item.DBMemo1->isEnabled());
        EXPECT_EQ(linhas(), 0);
    });
    // A stored item with distribution rows: the box stays ticked.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET UTILIZACAO = 'C', APLICACAO_DIRETA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    const QVariant primeiro = valor(QStringLiteral(
        "SELECT CODIGO_MATERIAL FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = (SELECT MIN(SEQUENCIAL_ITEM_ENTRADA) "
        "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001)"));
    const QVariant almoxarifado = valor(QStringLiteral(
        "SELECT CODIGO_ALMOXARIFADO FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = (SELECT MIN(SEQUENCIAL_ITEM_ENTRADA) "
        "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                           "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (97502, 300001, "
                           "%1, %2, 4103, 99.91)")
                .arg(primeiro.toInt())
                .arg(almoxarifado.toInt()));
    altera(300001, [&](Detalhe& d) {
        runner.expectForm<Item>([&](Item& item) {
            ASSERT_FALSE(item.Q_Objeto_Custo_Empenho.isEmpty());
            item.cbTipoAplicacao->setChecked(false);
            dialogs.expect(QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições "
                                          "financeiras relacionadas !"))
                .type(ui::mtError);
            EXPECT_THROW(item.cbTipoAplicacaoClick(item.cbTipoAplicacao), Abort);
            EXPECT_TRUE(item.cbTipoAplicacao->isChecked());
            if (d.Q_Item_Entrada.state() != db::State::Browse) d.Q_Item_Entrada.cancel();
            item.Cancela();
            item.close();
        });
        d.DBGrid3->clearSelection();
        ui::performClick(d.b_modifica_item);
    });
    dialogs.verify();
}

// The warehouse search offers the branch's stock warehouses of the material;
// a warehouse of another company is refused by the shared check.
TEST_F(MaterialItemNotaEntradaAntiga, TheWarehouseSearchAndExit) {
    novoItem([&](Detalhe& d, Item& item) {
        material(d, item, 11312);
        QList<int> oferecidos;
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidos << p.Query.fieldByName("Código").asInteger();
            p.Query.first();
            while (p.Query.fieldByName("Código").asInteger() != 1103) p.Query.next();
            click(dlg, QStringLiteral("B_OK"));
        });
        item.b_almoxarifado->click();
        std::sort(oferecidos.begin(), oferecidos.end());
        EXPECT_EQ(oferecidos, (QList<int>{1102, 1103}));
        EXPECT_EQ(campo(d, "CODIGO_ALMOXARIFADO").toInt(), 1103);
        EXPECT_EQ(campo(d, "NOME_ALMOXARIFADO").toString(), QStringLiteral("SERVIÇOS E CONSUMO"));
        d.Q_Item_Entrada.fieldByName("CODIGO_ALMOXARIFADO").setAsInteger(1197);
        dialogs.expect(QStringLiteral("ATENÇÃO: O almoxarifado 1197 não pertence a empresa 11, ou não pertence ao material "
                                      "11312! Por favor, verifique! "))
            .type(ui::mtError);
        EXPECT_THROW(item.DBEdit11Exit(item.DBEdit11), Abort);
    });
}

// A Paraguayan company takes the material's IVA parameters and locks them;
// a material without them is pointed out.
TEST_F(MaterialItemNotaEntradaAntiga, TheIvaParametersOfAParaguayanCompany) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 1101, IVA_RUBRO = '000', IVA_INCISO = '2', "
                           "IVA_CAIXA = '10', IVA_ALIQUOTA = 10 WHERE CODIGO_MATERIAL = 11312"));
    novoItem([&](Detalhe& d, Item& item) {
        dialogs.expect(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"));
        dialogs.expect(QStringLiteral("ATENÇÃO! \rO Produto informado 11310 - TRIPA SALGADA BOVINA (LOTE RECOLHIDO)\r não "
                                      "possui Parametros IVA cadastrado para o mesmo! Por favor, verifique!"))
            .type(ui::mtError);
        material(d, item, 11310);
        dialogs.verify();
        material(d, item, 11312);
        EXPECT_EQ(campo(d, "CODIGO_NATUREZA_OPERACAO").toInt(), 1101);
        EXPECT_EQ(campo(d, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("000"));
        EXPECT_EQ(campo(d, "IVA_CAIXA").toString(), QStringLiteral("10"));
        EXPECT_EQ(campo(d, "ICMS").toInt(), 10);
        for (QWidget* w : {static_cast<QWidget*>(item.DBEdit18), static_cast<QWidget*>(item.b_cfop),
                           static_cast<QWidget*>(item.DBEdit20), static_cast<QWidget*>(item.b_STributaria)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget* w : item.EditsIva) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    });
}

// The situation search runs the exit; the books' box opens exactly while the
// ICMS rate is closed, and is ticked so on the way into "taxed in full".
TEST_F(MaterialItemNotaEntradaAntiga, TheSituationSearchAndTheBooksBox) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 3 WHERE CODIGO_SITUACAO_TRIBUTARIA = '090'"));
    novoItem([&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").clear();
        item.sit_trib_Old.clear();
        QStringList oferecidas;
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidas << p.Query.fieldByName("Código").asString();
            p.Query.first();
            while (p.Query.fieldByName("Código").asString() != QLatin1String("090")) p.Query.next();
            click(dlg, QStringLiteral("B_OK"));
        });
        item.b_STributaria->click();
        EXPECT_TRUE(oferecidas.contains(QStringLiteral("000")) && oferecidas.contains(QStringLiteral("090")));
        EXPECT_EQ(i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("090"));
        EXPECT_FALSE(item.DBEdit4->isEnabled());  // "other": no rate
        EXPECT_TRUE(item.dbCheckImprimeObsLivros->isEnabled());
        // Into "taxed in full": the rate opens and the box closes unticked.
        item.sit_trib_Old = QStringLiteral("090");
        i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QStringLiteral("000"));
        item.DBEdit20Exit(item.DBEdit20);
        EXPECT_TRUE(item.DBEdit4->isEnabled());
        EXPECT_FALSE(item.dbCheckImprimeObsLivros->isEnabled());
        EXPECT_FALSE(item.dbCheckImprimeObsLivros->isChecked());
    });
}

// The company's automatic cost discount reaches a new item, unless its
// product pays PIS/COFINS by substitution.
TEST_F(MaterialItemNotaEntradaAntiga, TheAutomaticCostDiscount) {
    for (const char* sql :
         {"INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA) SELECT 11 FROM DUAL WHERE NOT EXISTS "
          "(SELECT 1 FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 11)",
          "UPDATE ZELTA_MAT.PARAMETRO_MATERIAIS SET DESCONTO_AUTOMATICO_CUSTO = 1, PERCENTUAL_DESCONTO_CUSTO = 3.75 "
          "WHERE CODIGO_EMPRESA = 11",
          "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
          "CODIGO_UNIDADE_MEDIDA, SUBSTITUICAO_PIS_COFINS) VALUES (97313, 'HB56-UN', 'HAMBURGUER 56 G', 11312, 'UN', 0)"})
        db.exec(QString::fromUtf8(sql));
    for (const int substituicao : {0, 1}) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET SUBSTITUICAO_PIS_COFINS = %1 WHERE SEQUENCIAL_PRODUTO = 97313")
                    .arg(substituicao));
        novoItem([&](Detalhe& d, Item& item) {
            material(d, item, 11312);
            EXPECT_EQ(d.Q_Item_Entrada.fieldByName("PERCENTUAL_DESCONTO").asDecimal(),
                      core::Decimal::parse(substituicao == 0 ? QStringLiteral("3.75") : QStringLiteral("0")))
                << substituicao;
        });
        F_Nota_Entrada->free();
    }
}

// F3 opens the search of the material, nature and situation edits while their button may be used.
TEST_F(MaterialItemNotaEntradaAntiga, F3OpensTheEditsSearch) {
    novoItem([&](Detalhe&, Item& item) {
        for (ui::DBEdit* e : {item.DBEdit1, item.DBEdit18, item.DBEdit20}) {
            bool abriu = false;
            runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
                abriu = true;
                dlg.reject();
            });
            QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
            QCoreApplication::sendEvent(e, &f3);
            runner.verify();
            EXPECT_TRUE(abriu) << e->objectName().toStdString();
        }
        // A locked search is not opened by F3.
        item.b_cfop->setEnabled(false);
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QCoreApplication::sendEvent(item.DBEdit18, &f3);
    });
}

// The purchase unit is chosen among the units the material converts into,
// shown by name; the choice is the item's purchase unit and leaving the list
// works the stock quantity out by that unit's factor. Another material brings
// its own units.
TEST_F(MaterialItemNotaEntradaAntiga, ThePurchaseUnitListOfTheMaterial) {
    novoItem([&](Detalhe& d, Item& item) {
        ui::DBLookupComboBox* unidade = item.DBLookupComboBox1;
        material(d, item, 11001);
        ASSERT_EQ(unidade->count(), 2);
        EXPECT_EQ(unidade->itemText(0), QStringLiteral("QUILOGRAMA"));
        EXPECT_EQ(unidade->itemText(1), QStringLiteral("SACO 25 KG"));
        // No earlier purchase of the supplier: the material's own unit is proposed.
        EXPECT_EQ(campo(d, "CODIGO_UNIDADE_MEDIDA").toString(), QStringLiteral("SC"));
        EXPECT_EQ(unidade->currentText(), QStringLiteral("SACO 25 KG"));

        d.Q_Item_Entrada.fieldByName("QUANTIDADE_CONVERSAO").setAsDecimal(core::Decimal::parse(QStringLiteral("12.37")));
        const struct {
            int linha;
            const char* codigo;
            const char* estoque;
        } casos[] = {{0, "KG", "12.37"}, {1, "SC", "309.25"}};
        for (const auto& c : casos) {
            unidade->setCurrentIndex(c.linha);
            emit unidade->activated(c.linha);
            ui::ControlEvents::of(unidade)->onExit();
            EXPECT_EQ(campo(d, "CODIGO_UNIDADE_MEDIDA").toString(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(d.Q_Item_Entrada.fieldByName("QUANTIDADE_UND").asDecimal(),
                      core::Decimal::parse(QString::fromLatin1(c.estoque)))
                << c.codigo;
        }

        // Gloves convert into no other unit: nothing to choose.
        material(d, item, 11313);
        EXPECT_EQ(unidade->count(), 0);
    });

}

// The item's material counts as sold by the unit box only through a product
// of the material's own unit with one piece a box; a product in boxes of 36,
// or of the own unit in boxes of six, does not count.
TEST_F(MaterialItemNotaEntradaAntiga, AUnitBoxProductIsOneOfTheMaterialsOwnUnitWithOnePieceABox) {
    const auto produto = [&](int seq, const char* unidade, int caixa) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
                               "CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA) VALUES (:S, :C, 'HAMBURGUER', 11312, :U, :Q)"),
                params({{QStringLiteral("S"), seq}, {QStringLiteral("C"), QString::number(seq)},
                        {QStringLiteral("U"), QString::fromLatin1(unidade)}, {QStringLiteral("Q"), caixa}}));
    };
    novoItem([&](Detalhe& d, Item& item) {
        material(d, item, 11312);
        EXPECT_EQ(item.QuantidadeProdutosCaixaUnitaria(), 0);
        produto(9731201, "CX", 36);
        produto(9731202, "UN", 6);
        EXPECT_EQ(item.QuantidadeProdutosCaixaUnitaria(), 0);
        produto(9731203, "UN", 1);
        EXPECT_GT(item.QuantidadeProdutosCaixaUnitaria(), 0);
    });
}


} // namespace
} // namespace zelta::test
