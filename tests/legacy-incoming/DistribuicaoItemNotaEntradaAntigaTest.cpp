// The financial distribution of an earlier incoming item: its rows edited in
// their dialog (accounts in the three modes, the unified chart's cost-object
// rule, assets, fuel and industrial orders, rows made from trip expenses),
// the allocation table and the server's refresh of the split.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe.h"
#include "platform/core/Exception.h"

#include <QGroupBox>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Item = TF_Nota_Entrada_Detalhe_Item;
using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe;

const char* const kMensagemPlano =
    "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um empenho "
    "financeiro! Verifique no cadastro de empenho!";
const char* const kMensagemUnificado =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o módulo "
    "financeiro! Verifique o cadastro de Conta Contábil!";
const char* const kMensagemDireta =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila deste material! "
    "Verifique o cadastro de Conta Contábil!";

// Note 300001 of the salt supplier (company 11): its salt item, 5125.00.
class DistribuicaoItemNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE CODIGO_CATEGORIA = 1101",
                 "UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 0",
                 "INSERT INTO ZELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1301, 'Despesas Operacionais', 'D')",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) "
                 "VALUES (4103, 'MATERIAL DE EMBALAGEM', 1, 1, 1301)",
                 // Active and financial, but granted nowhere and of no account.
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) "
                 "VALUES (4999, 'BRINDES', 1, 1, 1301)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5761, 'CÂMARA FRIA', 1)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5762, 'SALGA', 1)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5763, 'EXPEDIÇÃO', 1)",
                 "INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4103, 11, 5761)",
                 "INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4103, 11, 5762)",
                 "INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4103, 11, 5763)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) SELECT O.CODIGO_OBJETO_CUSTO, "
                 "F.CODIGO_FUNCIONARIO FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_RH.FUNCIONARIO F WHERE F.USERNAME = USER "
                 "AND O.CODIGO_OBJETO_CUSTO IN (5761, 5762, 5763)",
                 // The unified chart: the packaging account of company 11 takes the cold room and the salting.
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
                 "CODIGO_GRUPO_EMPENHO) VALUES (9106001, 4103, 'MATERIAL DE EMBALAGEM', 11, 1, 1301)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9106001, 5761)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9106001, 5762)",
                 // The salt's group books its direct applications to the packaging commitment.
                 "UPDATE ZELTA_MAT.MATERIAL SET CODIGO_FAMILIA = 941, CODIGO_GRUPO = 9411 WHERE CODIGO_MATERIAL = 11001",
                 "INSERT INTO ZELTA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, CODIGO_EMPENHO, PERMITE_TODAS_CONTAS_CONSUMO) "
                 "VALUES (941, 9411, 'SAL E SALMOURA', 4103, 0)",
             })
            db.exec(QString::fromUtf8(sql));
    }

    // Opens the item, then the dialog through `botao` of its distribution tab.
    void noDialogo(const std::function<ui::SpeedButton*(Item&)>& botao, const std::function<void(Item&, Dialogo&)>& acao,
                   const std::function<void(Item&)>& antes = {}) {
        noPrimeiroItem(300001, {}, [&](Detalhe&, Item& item) {
            if (antes) antes(item);
            runner.expectForm<Dialogo>([&](Dialogo& dlg) {
                acao(item, dlg);
                if (dlg.isVisible()) {
                    if (item.Q_Objeto_Custo_Empenho.state() != db::State::Browse) item.Q_Objeto_Custo_Empenho.cancel();
                    dlg.close();
                }
            });
            ui::performClick(botao(item));
            runner.verify();
        });
    }
    static ui::SpeedButton* adiciona(Item& i) { return i.b_adiciona_custo; }
    static ui::SpeedButton* modifica(Item& i) { return i.b_modifica_custo; }
    static void poe(Item& i, const char* campo, const QVariant& v) {
        i.Q_Objeto_Custo_Empenho.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
    static QVariant dec(const char* t) { return core::Decimal::parse(QString::fromLatin1(t)).toVariant(); }
    // Posts the row through the dialog's save, expecting `mensagem` (none: stored).
    void grava(Dialogo& dlg, const char* mensagem) {
        if (mensagem) dialogs.expect(QString::fromUtf8(mensagem));
        // Saved from the value, as a clerk who typed it last.
        dlg.DBEdit3->setFocus();
        ui::performClick(dlg.B_Grava);
        dialogs.verify();
    }
    QString linhas() {
        return render(db.rows(QStringLiteral(
            "SELECT CODIGO_EMPENHO || '|' || CODIGO_OBJETO_CUSTO || '|' || TO_CHAR(VALOR) || '|' || ID_BEM || '|' || "
            "TO_CHAR(QUANTIDADE_COMBUSTIVEL) || '|' || KM_ATUAL || '|' || NUM_OS_MANUTENCAO_INDUSTRIAL || '|' || "
            "TO_CHAR(QUANTIDADE_OS_MANUTENCAO) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
            "ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA")));
    }
    void linha(int id, int objeto, const char* valor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) SELECT %1, 300001, "
                               "11001, CODIGO_ALMOXARIFADO, 4103, %2, %3 FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
                               "AND CODIGO_MATERIAL = 11001")
                    .arg(id)
                    .arg(objeto)
                    .arg(QString::fromLatin1(valor)));
    }
};

// The typed account is looked up in the set of its mode: the commitments
// granted to the user's cost objects, the company's leaf accounts of the
// unified chart, or the material group's commitments for a direct
// application. A code outside it is refused with the mode's message.
TEST_F(DistribuicaoItemNotaEntradaAntiga, TheAccountIsCheckedInItsMode) {
    const struct {
        const char* modo;
        int plano;
        bool direta;
        const char* mensagem;
    } casos[] = {
        {"plain", 0, false, kMensagemPlano},
        {"unified chart", 1, false, kMensagemUnificado},
        {"direct application", 0, true, kMensagemDireta},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = %1").arg(c.plano));
        noDialogo(
            adiciona,
            [&](Item& item, Dialogo& dlg) {
                poe(item, "CODIGO_EMPENHO", 4999);
                dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtWarning);
                EXPECT_THROW(dlg.DBEdit2Exit(dlg.DBEdit2), Abort);
                dialogs.verify();
                poe(item, "CODIGO_EMPENHO", 4103);
                dlg.DBEdit2Exit(dlg.DBEdit2);
                EXPECT_EQ(item.Q_Objeto_Custo_Empenho.fieldByName("DESCRICAO_EMPENHO").asString(),
                          QStringLiteral("MATERIAL DE EMBALAGEM"));
            },
            [&](Item& item) {
                db::Query& it = item.Detalhe()->Q_Item_Entrada;
                if (it.state() == db::State::Browse) it.edit();
                it.fieldByName("APLICACAO_DIRETA").setAsInteger(c.direta ? 1 : 0);
                item.cbTipoAplicacao->setChecked(c.direta);
            });
    }
}

// The account search offers the set of the mode: the grantless commitment
// 4999 never, the packaging account always; the chosen one runs the exit.
TEST_F(DistribuicaoItemNotaEntradaAntiga, TheAccountSearchOffersTheModesSet) {
    for (const auto& [modo, plano, direta_] :
         {std::tuple{"plain", 0, false}, std::tuple{"unified chart", 1, false}, std::tuple{"direct application", 0, true}}) {
        const bool direta = direta_;   // a plain copy: the lambdas below read it
        SCOPED_TRACE(modo);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = %1").arg(plano));
        noDialogo(
            adiciona,
            [&](Item& item, Dialogo& dlg) {
                QStringList oferecidos;
                runner.expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& janela) {
                    auto& p = static_cast<TF_PesquisaGlobal&>(janela);
                    // The second column is the code the search returns.
                    for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidos << p.Query.field(1).asString();
                    p.Query.first();
                    while (!p.Query.eof() && p.Query.field(1).asString() != QLatin1String("4103")) p.Query.next();
                    EXPECT_FALSE(p.Query.eof());
                    click(janela, QStringLiteral("B_OK"));
                });
                ui::performClick(dlg.b_empenho);
                runner.verify();
                EXPECT_TRUE(oferecidos.contains(QStringLiteral("4103"))) << oferecidos.join(u',').toStdString();
                EXPECT_FALSE(oferecidos.contains(QStringLiteral("4999"))) << oferecidos.join(u',').toStdString();
                EXPECT_EQ(item.Q_Objeto_Custo_Empenho.fieldByName("CODIGO_EMPENHO").asInteger(), 4103);
                EXPECT_EQ(item.Q_Objeto_Custo_Empenho.fieldByName("DESCRICAO_EMPENHO").asString(),
                          QStringLiteral("MATERIAL DE EMBALAGEM"));
            },
            [&](Item& item) {
                db::Query& it = item.Detalhe()->Q_Item_Entrada;
                if (it.state() == db::State::Browse) it.edit();
                it.fieldByName("APLICACAO_DIRETA").setAsInteger(direta ? 1 : 0);
                item.cbTipoAplicacao->setChecked(direta);
            });
    }
}

// Under the unified chart the account decides the cost object: an object
// the account does not list is refused when the row is saved; an account
// listing one object fills it in and locks it; one without cost centre
// clears and locks it.
TEST_F(DistribuicaoItemNotaEntradaAntiga, TheUnifiedChartsAccountDecidesTheCostObject) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    noDialogo(adiciona, [&](Item& item, Dialogo& dlg) {
        poe(item, "VALOR", dec("1287.43"));
        poe(item, "CODIGO_EMPENHO", 4103);
        poe(item, "CODIGO_OBJETO_CUSTO", 5763);
        grava(dlg, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        EXPECT_TRUE(dlg.isVisible());
        poe(item, "CODIGO_OBJETO_CUSTO", 5762);
        grava(dlg, nullptr);
    });
    EXPECT_EQ(linhas(), QStringLiteral("4103|5762|1287,43|||||"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = 5762"));
    noDialogo(adiciona, [&](Item& item, Dialogo& dlg) {
        dlg.verifica_conta_contabil(4103);
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 5761);
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), QStringLiteral("CÂMARA FRIA"));
        EXPECT_TRUE(dlg.DBEdit1->isReadOnly());
        EXPECT_FALSE(dlg.b_objeto_custo->isEnabled());
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0 WHERE CODIGO_CONTA_CONTABIL = 9106001"));
        dlg.verifica_conta_contabil(4103);
        EXPECT_TRUE(item.Q_Objeto_Custo_Empenho.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
        EXPECT_TRUE(dlg.DBEdit1->isReadOnly());
    });
}

// A category that records the equipment asks for the asset; an asset that
// was written off, or a cost object whose asset was, is refused.
TEST_F(DistribuicaoItemNotaEntradaAntiga, AWrittenOffAssetIsRefused) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // The plant's machines (industrial objects); an asset brings its own cost object.
    for (const char* sql :
         {"INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (9106011, 9106, 11, "
          "'SERRA DE FITA DA DESOSSA', 5762)",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, DATA_BAIXA, CODIGO_OBJETO_CUSTO) VALUES (9106012, "
          "9107, 11, 'BALANÇA ANTIGA', TRUNC(SYSDATE) - 40, 5762)",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, DATA_BAIXA, CODIGO_OBJETO_CUSTO) VALUES "
          "(9106013, 9108, 11, 'COMPRESSOR VELHO DA CÂMARA', TRUNC(SYSDATE) - 90, 5761)",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (9106014, 9109, 11, "
          "'COMPRESSOR NOVO DA CÂMARA', 5761)",
          "INSERT INTO ZELTA_MAN.OBJETO_INDUSTRIA (CODIGO_OBJETO_INDUSTRIA, DESCRICAO, ID_BEM) SELECT ID_BEM - 9106000, DESCRICAO, "
          "ID_BEM FROM ZELTA_FIS.BEM WHERE ID_BEM BETWEEN 9106011 AND 9106014"})
        db.exec(QString::fromUtf8(sql));
    const struct {
        const char* caso;
        QVariant bem;
        const char* mensagem;
    } casos[] = {
        {"no asset", QVariant(), "É obrigatório a escolha um patrimônio.!"},
        {"asset written off", 9107, "OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."},
        {"its cost object is a written-off asset's too", 9109,
         "OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. Por favor verifique."},
        {"an active asset", 9106, nullptr},
    };
    noDialogo(adiciona, [&](Item& item, Dialogo& dlg) {
        EXPECT_TRUE(dlg.DBEdit4->isVisible());
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            poe(item, "VALOR", dec("418.37"));
            poe(item, "CODIGO_EMPENHO", 4103);
            poe(item, "CODIGO_BEM", c.bem);
            if (!c.bem.isNull()) dlg.DBEdit4Exit(dlg.DBEdit4);
            grava(dlg, c.mensagem);
        }
    });
    EXPECT_EQ(linhas(), QStringLiteral("4103|5762|418,37|9106011||||"));
}

// A fuel on a category that records the equipment needs the quantity and the
// odometer; a category demanding industrial work orders needs the order and
// its quantity. Every column of the row is stored.
TEST_F(DistribuicaoItemNotaEntradaAntiga, FuelAndIndustrialOrderRowsNeedTheirFields) {
    for (const char* sql :
         {"UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1, EXIGE_OS_MNT_APLICACAO_DIRETA = 1, "
          "TIPO_OS_APLICACAO_DIRETA = 'M' WHERE CODIGO_CATEGORIA = 1101",
          "INSERT INTO ZELTA_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_GRUPO_COMBUSTIVEL, CODIGO_FAMILIA_COMBUSTIVEL) VALUES "
          "(11, 9411, 941)",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (9106021, 9121, 11, "
          "'CAMINHÃO MB 2429 - QAB1D23', 5763)",
          "INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO, ID_BEM) VALUES (9121, "
          "'MB 2429', 'QAB1D23', 'A', 9106021)",
          "INSERT INTO ZELTA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO, DATA_ABERTURA) VALUES (9106031, "
          "'REVISÃO DA CAIXA DE CÂMBIO', TRUNC(SYSDATE) - 3)"})
        db.exec(QString::fromUtf8(sql));
    noDialogo(adiciona, [&](Item& item, Dialogo& dlg) {
        EXPECT_TRUE(dlg.gbFrotas->isVisible());
        EXPECT_TRUE(dlg.gbManutencaoIndustrial->isVisible());
        EXPECT_FALSE(dlg.gbOrdemServicoFrotas->isVisible());
        poe(item, "VALOR", dec("1287.43"));
        poe(item, "CODIGO_EMPENHO", 4103);
        dlg.DBEdit2Exit(dlg.DBEdit2);
        poe(item, "CODIGO_OBJETO_CUSTO", 5763);
        poe(item, "CODIGO_BEM", 9121);
        dlg.DBEdit4Exit(dlg.DBEdit4);
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.fieldByName("DESCRICAO_BEM").asString(), QStringLiteral("CAMINHÃO MB 2429 - QAB1D23"));
        const char* const combustivel =
            "O Material pertence a um Grupo da Família combustível. \nOs campos Quantidade e KM Atual são obrigatórios!";
        grava(dlg, combustivel);
        poe(item, "QUANTIDADE_COMBUSTIVEL", dec("214.57"));
        grava(dlg, combustivel);
        poe(item, "KM_ATUAL", 183442);
        grava(dlg, "Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item!");
        poe(item, "NUM_OS_MANUTENCAO_INDUSTRIAL", 9106031);
        dlg.DBEditNROSExit(dlg.DBEditNROS);
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.fieldByName("DESC_ORDEM_SERVICO").asString(), QStringLiteral("REVISÃO DA CAIXA DE CÂMBIO"));
        grava(dlg, "Atenção! A categoria exige que seja informada a quantidade executada da ordem de serviço na distribuição "
                   "financeira do item!");
        poe(item, "QUANTIDADE_OS_MANUTENCAO", dec("214.57"));
        salvaImagem(dlg, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe.png"));
        grava(dlg, nullptr);
    });
    EXPECT_EQ(linhas(), QStringLiteral("4103|5763|1287,43|9106021|214,57|183442|9106031|214,57"));
}

// What is left to distribute takes off the item's share of the note's
// discount only while no item of the note carries a discount of its own.
TEST_F(DistribuicaoItemNotaEntradaAntiga, TheNotesDiscountShareLeavesWithAnItemsOwnDiscount) {
    linha(9110041, 5761, "1027.19");
    const struct {
        const char* caso;
        const char* descontoItem;
        const char* resta;
    } casos[] = {
        {"no item discount", "NULL", "4046.44"}, // 5.125,00 - 51,37 - 1.027,19
        {"the item's own discount", "3.11", "4097.81"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = 51.37 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 5125.00, VALOR_DESCONTO_ITEM = %1 "
                               "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")
                    .arg(QLatin1String(c.descontoItem)));
        noPrimeiroItem(300001, {}, [&](Detalhe&, Item& item) {
            item.AbreTotalCusto();
            ASSERT_FALSE(item.Q_Total_Custo.isEmpty());
            EXPECT_EQ(item.Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal(), core::Decimal::parse(QLatin1String(c.resta)));
            EXPECT_EQ(item.Q_Total_Custo.fieldByName("VALOR_DISTRIBUIDO").asDecimal(), core::Decimal::parse(QLatin1String("1027.19")));
        });
        F_Nota_Entrada->free();
    }
}

// A category demanding fleet work orders shows their group instead of the
// industrial one. An order needs the asset first; only an open order of the
// asset's vehicle is taken, and it shows its opening date.
TEST_F(DistribuicaoItemNotaEntradaAntiga, FleetOrdersNeedTheAssetsOpenOrder) {
    for (const char* sql :
         {"UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1, EXIGE_OS_MNT_APLICACAO_DIRETA = 1, "
          "TIPO_OS_APLICACAO_DIRETA = 'F' WHERE CODIGO_CATEGORIA = 1101",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (9110021, 9131, 11, "
          "'CAMINHÃO VW 24.280 - RTA4F17', 5763)",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (9110022, 9132, 11, "
          "'CAMINHÃO IVECO TECTOR - RTB2C48', 5763)",
          "INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO, ID_BEM) VALUES (9131, "
          "'VW 24.280', 'RTA4F17', 'A', 9110021)",
          "INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO, ID_BEM) VALUES (9132, "
          "'IVECO TECTOR', 'RTB2C48', 'A', 9110022)",
          "INSERT INTO ZELTA_FRO.ORDEM_SERVICO (NUMERO_ORDEM_SERVICO, CODIGO_EQUIPAMENTO, DATA_ABERTURA) VALUES (9110031, 9131, "
          "DATE '2026-11-23')",
          "INSERT INTO ZELTA_FRO.ORDEM_SERVICO (NUMERO_ORDEM_SERVICO, CODIGO_EQUIPAMENTO, DATA_ABERTURA, DATA_ENCERRAMENTO) VALUES "
          "(9110032, 9131, DATE '2026-10-02', DATE '2026-10-09')",
          "INSERT INTO ZELTA_FRO.ORDEM_SERVICO (NUMERO_ORDEM_SERVICO, CODIGO_EQUIPAMENTO, DATA_ABERTURA) VALUES (9110033, 9132, "
          "DATE '2026-12-01')"})
        db.exec(QString::fromUtf8(sql));
    noDialogo(adiciona, [&](Item& item, Dialogo& dlg) {
        EXPECT_TRUE(dlg.gbOrdemServicoFrotas->isVisible());
        EXPECT_FALSE(dlg.gbManutencaoIndustrial->isVisible());
        db::Query& o = item.Q_Objeto_Custo_Empenho;
        // No asset yet: the search does not open.
        dialogs.expect(QStringLiteral("É Necessário Infromar o Bem!")).type(ui::mtWarning);
        ui::performClick(dlg.b_OrdemServicoFrotas);
        dialogs.verify();
        poe(item, "CODIGO_EMPENHO", 4103);
        dlg.DBEdit2Exit(dlg.DBEdit2);
        poe(item, "CODIGO_OBJETO_CUSTO", 5763);
        poe(item, "CODIGO_BEM", 9131);
        dlg.DBEdit4Exit(dlg.DBEdit4);
        const QString naoLocalizada = QStringLiteral("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique.");
        for (const int os : {9110032, 9110033}) {
            SCOPED_TRACE(os);
            poe(item, "NUM_OS_FROTAS", os);
            dialogs.expect(naoLocalizada).type(ui::mtWarning);
            EXPECT_THROW(dlg.DBEdit6Exit(dlg.DBEdit6), Abort);
            dialogs.verify();
            EXPECT_TRUE(o.fieldByName("NUM_OS_FROTAS").isNull());
        }
        poe(item, "NUM_OS_FROTAS", 9110031);
        dlg.DBEdit6Exit(dlg.DBEdit6);
        EXPECT_EQ(o.fieldByName("DESC_ORDEM_SERVICO").asString(), QStringLiteral("23/11/2026"));
        EXPECT_EQ(o.fieldByName("NUM_OS_FROTAS").asInteger(), 9110031);
    });
}

// A row made from trip expenses opens with its account, object, asset,
// value, fuel quantity and odometer locked; another row opens free.
TEST_F(DistribuicaoItemNotaEntradaAntiga, TripExpenseRowsOpenLocked) {
    linha(9106041, 5761, "1287.43");
    linha(9106042, 5762, "96.35");
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, "
                           "DESPESA_VALOR, ID_OBJETO_CUSTO_ITEM_ENTRADA) VALUES (9106051, 9106050, 11101, 1287.43, 9106041)"));
    for (bool despesa : {true, false}) {
        SCOPED_TRACE(despesa ? "from a trip expense" : "typed");
        noDialogo(
            modifica,
            [&](Item&, Dialogo& dlg) {
                for (QWidget* w : std::initializer_list<QWidget*>{dlg.DBEdit2, dlg.DBEdit1, dlg.DBEdit3, dlg.DBEdit4,
                                                                  dlg.edtQuantidadeComb, dlg.edtKMAtual, dlg.b_empenho,
                                                                  dlg.b_objeto_custo, dlg.b_equipamento})
                    EXPECT_EQ(w->isEnabled(), !despesa) << w->objectName().toStdString();
            },
            [&](Item& item) {
                ASSERT_EQ(item.Q_Objeto_Custo_Empenho.recordCount(), 2);
                ASSERT_TRUE(item.Q_Objeto_Custo_Empenho.locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"),
                                                               despesa ? 9106041 : 9106042));
            });
    }
}

// The allocation table is named by its id, confirmed, and its rows written
// by the server for the item; a "No" writes nothing.
TEST_F(DistribuicaoItemNotaEntradaAntiga, TheAllocationTableWritesTheItemsRows) {
    noPrimeiroItem(300001, {}, [&](Detalhe&, Item& item) {
        item.Edit2->setText(QStringLiteral("301"));
        item.Edit2Exit(item.Edit2);
        EXPECT_EQ(item.Label29->text(), QStringLiteral("EMBALAGENS POR SETOR"));
        const QString pergunta = QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela EMBALAGENS POR SETOR?");
        dialogs.expect(pergunta, ui::mrNo);
        ui::performClick(item.SpeedButton2);
        dialogs.verify();
        EXPECT_TRUE(item.Q_Objeto_Custo_Empenho.isEmpty());
        dialogs.expect(pergunta, ui::mrYes);
        ui::performClick(item.SpeedButton2);
        dialogs.verify();
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.recordCount(), 3);
        EXPECT_FALSE(item.DBEdit1->isEnabled());
        EXPECT_TRUE(item.b_exclui_custo->isEnabled());
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT SUM(VALOR) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
                  .toString(),
              QStringLiteral("5125"));
}

// The server brings the rows up to the item's value, in proportion to what
// they hold; the largest takes what rounding leaves.
TEST_F(DistribuicaoItemNotaEntradaAntiga, TheServersRefreshBringsTheRowsToTheItemsValue) {
    linha(9106061, 5761, "1000.00");
    linha(9106062, 5762, "2000.37");
    noPrimeiroItem(300001, {}, [&](Detalhe&, Item& item) {
        item.AtualizarDistribuicaoFinanceira();
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.recordCount(), 2);
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.fieldByName("VALOR").asDecimal().toString(), QStringLiteral("1708.12"));
    });
    EXPECT_EQ(linhas(), QStringLiteral("4103|5761|1708,12|||||;4103|5762|3416,88|||||"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo's diesel of the Umuarama branch: two shares over the heavy and
// the light fleet with their trucks, litres and odometers; the share made
// from the trip's expense opens locked.
TEST_F(DistribuicaoItemNotaEntradaAntiga, TheDemoDieselIsSharedOverTwoFleets) {
    for (const char* arquivo : {"83_distribuicao_frota.sql", "85_notas_entrada_antigas_despesas_viagem.sql",
                                "94_notas_entrada_antigas_distribuicao_combustivel.sql"})
        carregaDemo(db, QString::fromLatin1(arquivo));
    noPrimeiroItem(9106001, {}, [&](Detalhe&, Item& item) {
        ASSERT_TRUE(item.TabSheet2->tabVisible());
        item.PageControl1->setCurrentWidget(item.TabSheet2);
        db::Query& o = item.Q_Objeto_Custo_Empenho;
        ASSERT_EQ(o.recordCount(), 2);
        EXPECT_EQ(o.fieldByName("DESCRICAO_EMPENHO").asString(), QStringLiteral("COMBUSTÍVEIS E PEDÁGIOS DA FROTA"));
        EXPECT_EQ(o.fieldByName("DESCRICAO_BEM").asString(), QStringLiteral("CAVALO MECÂNICO VOLVO FH 540 - RAE2F47"));
        EXPECT_TRUE(item.DBGridCusto->column(QStringLiteral("colQtdeCombustivel"))->visible());
        EXPECT_FALSE(item.DBEdit1->isEnabled());
        salvaImagem(item, QStringLiteral("nota_entrada_antiga_item_distribuicao_combustivel.png"));
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            EXPECT_TRUE(dlg.gbFrotas->isVisible());
            EXPECT_FALSE(dlg.DBEdit3->isEnabled());
            EXPECT_TRUE(dlg.ADistribuir().isZero());
            dlg.close();
        });
        ui::performClick(item.b_modifica_custo);
        runner.verify();
    });
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// "Adiciona" first checks the item's warehouse: a stock row switched off for
// the material stops it before the item is saved or the dialog opens, and
// the direct application is unticked.
TEST_F(DistribuicaoItemNotaEntradaAntiga, AddingStopsOnAWarehouseSwitchedOffForTheMaterial) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ESTOQUE SET ATIVO = '0' WHERE CODIGO_MATERIAL = 11001 AND CODIGO_ALMOXARIFADO = 1101"));
    noPrimeiroItem(300001, {}, [&](Detalhe& d, Item& item) {
        db::Query& it = d.Q_Item_Entrada;
        if (it.state() == db::State::Browse) it.edit();
        it.fieldByName("APLICACAO_DIRETA").setAsInteger(1);
        item.cbTipoAplicacao->setChecked(true);
        dialogs
            .expect(QStringLiteral("Operação não permitida! Almoxarifado 1101 desativado para o Material 11001! Verifique o cadastro "
                                   "de Materiais!"))
            .type(ui::mtError);
        ui::performClick(item.b_adiciona_custo);
        dialogs.verify();
        EXPECT_FALSE(item.cbTipoAplicacao->isChecked());
        EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 0);
        EXPECT_TRUE(item.Q_Objeto_Custo_Empenho.isEmpty());
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT APLICACAO_DIRETA FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"))
                  .toInt(),
              0);
}

// "Adiciona" then checks the note's physical reception: the salt taken wholly
// into another warehouse stops it with the divergence named, after the item
// is saved and before the dialog opens; taken into the item's own warehouse,
// the dialog opens.
TEST_F(DistribuicaoItemNotaEntradaAntiga, AddingStopsWhenTheReceptionTookTheMaterialElsewhere) {
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
             "VALUES (9110001, '9110001', 'SAL GROSSO SACO 25 KG', 11001)",
             "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, NUMERO_NOTA_ENTRADA, SERIE, "
             "DATA_RECEPCAO) SELECT 9110001, 11, ID_ENTIDADE, 50211, '1', TRUNC(SYSDATE) - 1 FROM ZELTA_MAT.FORNECEDOR "
             "WHERE CODIGO_FORNECEDOR = 11101",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, CODIGO_ALMOXARIFADO) VALUES (9110001, 9110001, 9110001, 205, 1102)",
         })
        db.exec(QString::fromUtf8(sql));
    noPrimeiroItem(300001, {}, [&](Detalhe&, Item& item) {
        ASSERT_EQ(item.DBEdit11->text(), QStringLiteral("1101"));
        dialogs
            .expectMatch(QStringLiteral("^O Almoxarifado: 1101 - ALMOXARIFADO CENTRAL UMUARAMA está Divergente do Almoxarifado "
                                        "1102 - EMBALAGENS UMUARAMA Informado nos Itens da Nota: 50211 Série: 1 Emitida Dia: .+ "
                                        "Por Favor, Verifique o Almoxarifado!$"))
            .type(ui::mtError);
        ui::performClick(item.b_adiciona_custo);
        dialogs.verify();
        EXPECT_TRUE(item.Q_Objeto_Custo_Empenho.isEmpty());
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.state(), db::State::Browse);
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
                  .toInt(),
              0);

    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_RECEPCAO_PRODUTO SET CODIGO_ALMOXARIFADO = 1101 WHERE ID_ITEM_RECEPCAO_PRODUTO = 9110001"));
    bool aberto = false;
    noDialogo(adiciona, [&](Item&, Dialogo& dlg) { aberto = dlg.isVisible(); });
    EXPECT_TRUE(aberto);
}

} // namespace
} // namespace zelta::test
