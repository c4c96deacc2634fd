// The detail window of the earlier incoming invoice: its show, save and
// save-and-new, the screen lock, tab changes and the items tab, driven as a
// clerk uses them over the Umuarama branch's demo notes.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/db/oracompat/RoutineRegistry.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using db::oracompat::Routine;
using db::oracompat::RoutineCall;

class DetalheNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    DetalheNotaEntradaAntiga() = default;
    explicit DetalheNotaEntradaAntiga(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : NotaEntradaAntigaTest(std::move(sessao)) {}
    int itens(int nota) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(nota)).toInt();
    }
    // Selects rows of the items grid, in that order.
    static void seleciona(Detalhe& d, std::initializer_list<int> linhas) {
        d.DBGrid3->clearSelection();
        for (int l : linhas) d.DBGrid3->selectRow(l);
    }
};

TEST(DetalheNotaEntradaAntigaPosicao, ScreensFrom780To820TakeTheFixedPlaceOthersAreCentred) {
    for (const auto& [largura, centraliza] : {std::pair{779, true}, std::pair{780, false}, std::pair{800, false},
                                              std::pair{820, false}, std::pair{821, true}, std::pair{1920, true}})
        EXPECT_EQ(TF_Nota_Entrada_Detalhe::CentralizaNaTela(largura), centraliza) << largura;
}

TEST_F(DetalheNotaEntradaAntiga, ShowReadsTheCategoryFlagsTheCostDateAndTheReceptionOrigin) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1, "
                           "REALIZAR_APONTAMENTO_RET_REM = 1, OBRIGATORIO_ORDEM_COMPRA = NULL, VALIDA_COMISSAO = 1 "
                           "WHERE CODIGO_CATEGORIA = 1101"));
    const struct {
        const char* nome;
        QString custo;       // Data_Sistema_Custo_NE, relative to the entry date of note 300001 (yesterday)
        const char* origem;
        bool distribuicao;
    } casos[] = {
        {"no cost system", QStringLiteral("NULL"), "M", false},
        {"cost system started on the entry day", QStringLiteral("TRUNC(SYSDATE) - 1"), "M", true},
        {"cost system started a day after the entry", QStringLiteral("TRUNC(SYSDATE)"), "M", false},
        {"a note of a physical reception", QStringLiteral("NULL"), "R", false},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET DATA_SISTEMA_CUSTO_NE = ") + c.custo);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                    .arg(QString::fromLatin1(c.origem)));
        altera(300001, [&](Detalhe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Detalhes Nota Entrada"));
            EXPECT_EQ(d.auxT, 1) << c.nome;
            EXPECT_EQ(d.solicita_boletim_ocorrencia, 1);
            EXPECT_EQ(d.vRealizaApontamentoRetornoNotaRemessa, 1);
            EXPECT_EQ(d.obriga_ordem_compra, 1);
            EXPECT_TRUE(d.valida_comissao);
            EXPECT_EQ(d.V_Carrega_CPF_CNPJ, 1);
            EXPECT_EQ(d.numero_antigo.toInt(), 50211);
            EXPECT_EQ(d.GrCusto->isVisibleTo(d.TabSheetCusto), c.distribuicao) << c.nome;
            const bool recepcao = QByteArray(c.origem) == "R";
            EXPECT_EQ(d.PnlDados->isEnabled(), !recepcao) << c.nome;
            EXPECT_EQ(d.b_add_item->isEnabled(), !recepcao) << c.nome;
            EXPECT_EQ(d.Q_Item_Entrada.recordCount(), 1);
        });
        F_Nota_Entrada->free();
    }
}

TEST_F(DetalheNotaEntradaAntiga, TheScreenLocksForClosedCancelledAndDeniedNotes) {
    for (const auto& [situacao, aberta] : {std::pair{"A", true}, std::pair{"D", true}, std::pair{"V", true}, std::pair{"F", false},
                                           std::pair{"C", false}, std::pair{"R", false}}) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                    .arg(QString::fromLatin1(situacao)));
        if (QByteArray(situacao) == "D")
            dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), ui::mrYes);
        altera(300001, [&](Detalhe& d) {
            EXPECT_EQ(d.Panel1->isEnabled(), aberta) << situacao;
            EXPECT_EQ(d.b_add_item->isEnabled(), aberta) << situacao;
            EXPECT_EQ(d.b_exclui_item->isEnabled(), aberta) << situacao;
            EXPECT_EQ(d.b_conferir_nota->text(), aberta ? QStringLiteral("&Fechar Nota") : QStringLiteral("&Reabrir Nota"));
            // A closed note's items can still be opened to be read.
            EXPECT_TRUE(d.b_modifica_item->isEnabled()) << situacao;
        });
        dialogs.verify();
        F_Nota_Entrada->free();
    }
}

TEST_F(DetalheNotaEntradaAntiga, KeyFieldsLockOnceTheNoteHasAnItemOrATitle) {
    // 300001 has an item; 300005 (reopened here) none, until a payable title is linked to it.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 300005"));
    altera(300001, [](Detalhe& d) {
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.DBEdit3->isEnabled());
        EXPECT_TRUE(d.DBDateEdit2->isReadOnly());
    });
    F_Nota_Entrada->free();
    altera(300005, [](Detalhe& d) {
        EXPECT_TRUE(d.DBEdit1->isEnabled());
        EXPECT_TRUE(d.DBEdit3->isEnabled());
        EXPECT_FALSE(d.DBDateEdit2->isReadOnly());
        EXPECT_FALSE(d.DBEdit4->isEnabled());   // a stored note's number follows the category edit
    });
    F_Nota_Entrada->free();
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, NUMERO_TITULO, "
                           "VALOR, DATA_VENCIMENTO) VALUES (930005, 300005, '50188/1', 1750, TRUNC(SYSDATE) + 20)"));
    altera(300005, [](Detalhe& d) {
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_TRUE(d.DBDateEdit1->isReadOnly());
    });
}

// The closing check is clicked before an open note is saved, never for a closed
// one; a number change of a stored note leaves one audit line.
TEST_F(DetalheNotaEntradaAntiga, SaveClosesAnOpenNoteFirstAndAuditsANumberChange) {
    const QString auditoria = QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA WHERE FORM = 'F_Nota_Entrada_Detalhe' AND "
                                             "OBSERVACAO LIKE '(Alteração) Numero Antigo da Nota: %1 - Numero Novo da Nota: %2 - %'");
    const struct {
        int nota;
        int numeroAntigo;
        QVariant numeroNovo;
        int fechamentos;
        bool auditada;
    } casos[] = {{300001, 50211, 50212, 1, true}, {300001, 50212, QVariant(), 1, false}, {300004, 3402, 3403, 0, false}};
    for (const auto& c : casos) {
        altera(c.nota, [&](Detalhe& d) {
            d.ativaDesativaTela(!d.SituacaoFechada());
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            int cliques = 0;
            // Only whether the save clicks the closing is read here.
            ui::clearEvent(d.b_conferir_nota, QStringLiteral("OnClick"));
            QObject::connect(d.b_conferir_nota, &QToolButton::clicked, &d, [&] { ++cliques; });
            db::Query& q = d.Cabecalho();
            if (q.state() == db::State::Browse) q.edit();
            if (!c.numeroNovo.isNull()) q.fieldByName("NOTA_ENTRADA").setValue(c.numeroNovo);
            q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("Conferida"));
            ui::performClick(d.B_Grava);
            EXPECT_EQ(cliques, c.fechamentos) << c.nota;
        });
        // A closed note saves without the closing check and without the audit.
        const int esperado = c.auditada ? 1 : 0;
        const int novo = c.numeroNovo.isNull() ? c.numeroAntigo : c.numeroNovo.toInt();
        EXPECT_EQ(valor(auditoria.arg(c.numeroAntigo).arg(novo)).toInt(), esperado) << c.nota;
        F_Nota_Entrada->free();
    }
    // A new note saved never writes the line, whatever its number.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA WHERE OBSERVACAO LIKE '%Numero Antigo da Nota:  -%'")).toInt(), 0);
}

TEST_F(DetalheNotaEntradaAntiga, SaveAndNewStaysOnANoteTheClosingLeavesWithDivergences) {
    for (const auto& [resultado, fica] : {std::pair{"D", true}, std::pair{"A", false}}) {
        if (fica) {
            dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), ui::mrYes);
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        }
        altera(300001, [&](Detalhe& d) {
            d.ativaDesativaTela(true);
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            // Stands in for the closing check: the note ends in the situation it finds.
            ui::clearEvent(d.b_conferir_nota, QStringLiteral("OnClick"));
            QObject::connect(d.b_conferir_nota, &QToolButton::clicked, &d, [&] {
                db::Query& q = d.Cabecalho();
                if (q.state() == db::State::Browse) q.edit();
                q.fieldByName("SITUACAO").setAsString(QString::fromLatin1(resultado));
            });
            ui::performClick(d.B_Novo);
            db::Query& q = d.Cabecalho();
            if (fica) {
                EXPECT_EQ(q.state(), db::State::Edit);
                EXPECT_EQ(q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 300001);
            } else {
                EXPECT_EQ(q.state(), db::State::Insert);
                EXPECT_NE(q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 300001);
                EXPECT_EQ(d.auxT, 0);
                q.cancel();
            }
        });
        dialogs.verify();
        F_Nota_Entrada->free();
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    }
}

// Choosing Itens on a note without items generates them from its purchase
// orders: an open note is saved first, a closed one is not.
TEST_F(DetalheNotaEntradaAntiga, ItemsTabGeneratesTheItemsOfANoteWithoutThem) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET GERAR_ITEM_ENTRADA = 1"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"));
    int geracoes = 0;
    Routine gera;
    gera.name = QStringLiteral("ZELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA");
    gera.kind = Routine::Procedure;
    gera.variadic = true;
    gera.body = [&geracoes](RoutineCall& call) -> QVariant {
        ++geracoes;
        db::Params p = params({{QStringLiteral("I"), 9000000 + call.args[0].toInt()}, {QStringLiteral("N"), call.args[0]}});
        call.connection.execute(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_TOTAL) VALUES (:I, :N, 11004, 1101, 100)"),
                                p);
        return {};
    };
    db.routines().add(gera);
    for (const auto& [nota, grava] : {std::pair{300005, true}, std::pair{300004, false}}) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                    .arg(grava ? QStringLiteral("A") : QStringLiteral("F"))
                    .arg(nota));
        altera(nota, [&](Detalhe& d) {
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            db::Query& q = d.Cabecalho();
            if (q.state() == db::State::Browse) q.edit();
            q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("Itens gerados"));
            escolhe(d, d.TabSheetItens);
            EXPECT_EQ(d.Q_Item_Entrada.recordCount(), 1) << nota;
            if (q.state() != db::State::Browse) q.cancel();
        });
        EXPECT_EQ(itens(nota), 1) << nota;
        EXPECT_EQ(valor(QStringLiteral("SELECT NVL(OBSERVACOES, '-') FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                            .arg(nota))
                      .toString() == QLatin1String("Itens gerados"),
                  grava)
            << nota;
        F_Nota_Entrada->free();
    }
    EXPECT_EQ(geracoes, 2);
}

// A new item proposes the last item's CFOP and ICMS situation and takes the
// category's credits; saved, it rebuilds the note's generated taxes.
TEST_F(DetalheNotaEntradaAntiga, NewItemDefaultsAndItsSaveRebuildsTheTaxes) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 0, CREDITA_IPI = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // The company in the supplier's state, as the demo note's CFOP 1101 is an in-state one.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 11"));
    altera(300001, [&](Detalhe& d) {
        // The company's country as the domestic code (the demo's country table uses the central bank's codes).
        d.Cabecalho().edit();
        d.Cabecalho().fieldByName("CODIGO_PAIS").setAsInteger(55);
        d.DBEdit_ChaveAcessoNFe->setEnabled(false);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Item>([&](TF_Nota_Entrada_Detalhe_Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            auto campo = [&i](const char* n) { return i.fieldByName(n).value(); };
            EXPECT_EQ(i.state(), db::State::Insert);
            EXPECT_EQ(campo("CODIGO_NATUREZA_OPERACAO").toInt(), 1101);
            EXPECT_EQ(campo("CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("000"));
            EXPECT_EQ(item.LabelNatureza->text(), QStringLiteral("COMPRA PARA INDUSTRIALIZACAO"));
            EXPECT_EQ(campo("CREDITA_ICMS").toInt(), 0);
            EXPECT_EQ(campo("CREDITA_IPI").toInt(), 1);
            EXPECT_EQ(campo("SITUACAO_TRIBUTARIA_PIS").toInt(), 70);
            EXPECT_EQ(campo("SITUACAO_TRIBUTARIA_COFINS").toInt(), 70);
            EXPECT_EQ(campo("CALCULAR_DEPRECIACAO").toInt(), 1);
            EXPECT_EQ(campo("VALOR_DESCONTO_ITEM").toInt(), 0);
            EXPECT_TRUE(campo("SITUACAO_TRIBUTARIA_IPI").isNull());   // a domestic note
            // The material brings its stock warehouse; without one the item
            // would vanish from the list: refused.
            i.fieldByName("CODIGO_MATERIAL").setAsInteger(11003);
            item.setActiveControl(nullptr);  // the clerk leaves the material's edit
            EXPECT_EQ(campo("CODIGO_ALMOXARIFADO").toInt(), 1102);
            i.fieldByName("CODIGO_ALMOXARIFADO").clear();
            i.fieldByName("QUANTIDADE_CONVERSAO").setAsInteger(10);
            i.fieldByName("QUANTIDADE_UND").setAsInteger(10);
            i.fieldByName("VALOR_TOTAL").setAsFloat(180);
            i.fieldByName("CODIGO_BASE_CREDITO").setAsInteger(2);
            i.fieldByName("CODIGO_TIPO_CREDITO").setAsInteger(101);
            i.fieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString(QStringLiteral("03"));
            i.fieldByName("VALOR_ICMS").setAsFloat(21.60);
            i.fieldByName("BASE_ICMS").setAsFloat(180);
            i.fieldByName("ALIQUOTA_ICMS").setAsFloat(12);
            dialogs.expect(QStringLiteral("Informe um Almoxarifado cadastrado!")).type(ui::mtWarning);
            EXPECT_THROW(item.Grava(), Abort);
            dialogs.verify();
            i.fieldByName("CODIGO_ALMOXARIFADO").setAsInteger(1102);
            item.Grava();
            item.close();
        });
        ui::performClick(d.b_add_item);
        EXPECT_EQ(d.Q_Item_Entrada.recordCount(), 2);
    });
    EXPECT_EQ(itens(300001), 2);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT IMPOSTO_CREDITADO FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                          "SEQUENCIAL_NOTA_ENTRADA = 300001 AND CODIGO_TIPO_IMPOSTO = 1"))
                         .toDouble(),
                     636.60);
    EXPECT_EQ(valor(QStringLiteral("SELECT NVL(ICMS, -1) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
                                   "AND CODIGO_MATERIAL = 11003"))
                  .toInt(),
              0);
}

TEST_F(DetalheNotaEntradaAntiga, AForeignNoteGivesItsItemsIpiSituation003AndANoteWithoutItemsProposesNothing) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 300005"));
    altera(300005, [&](Detalhe& d) {
        d.Cabecalho().fieldByName("CODIGO_PAIS").setAsInteger(1058);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Item>([&](TF_Nota_Entrada_Detalhe_Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), QStringLiteral("003"));
            EXPECT_TRUE(i.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull());
            EXPECT_TRUE(i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").isNull());
            i.cancel();
            item.close();
        });
        ui::performClick(d.b_add_item);
        d.Cabecalho().cancel();
    });
}

TEST_F(DetalheNotaEntradaAntiga, AnImportedNoteDeletesAllItsItemsOrNone) {
    const QString todos = QStringLiteral("Deseja excluir todos os registros selecionados?");
    altera(300009, [&](Detalhe& d) {
        escolhe(d, d.TabSheetItens);
        ASSERT_EQ(d.Q_Item_Entrada.recordCount(), 2);
        seleciona(d, {1});
        dialogs.expect(QStringLiteral("Atenção! \nSelecione Todos os itens para realizar a exclusão.\nNão é permitido excluir "
                                      "itens individuais quando a Nota Fiscal for importada por XML"))
            .type(ui::mtWarning);
        ui::performClick(d.b_exclui_item);
        dialogs.verify();
        EXPECT_EQ(itens(300009), 2);
        // Stored meanwhile (by the server's distribution): the deletion reads the distribution again.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_EMPENHO, VALOR, ORIGEM) VALUES (91009, 300009, 4101, 318, 'M')"));
        EXPECT_TRUE(d.Q_DistribuicaoCusto.isEmpty());
        ui::performClick(d.B_SelecionarTodos);
        dialogs.expect(todos, ui::mrYes).buttons(ui::mbYesNo);
        dialogs.expect(QStringLiteral("Atenção!\nO XML desta Nota Fiscal deverá ser importado novamente para continuar a "
                                      "escrituração do mesmo"))
            .type(ui::mtInformation);
        ui::performClick(d.b_exclui_item);
        dialogs.verify();
        EXPECT_TRUE(d.Q_Item_Entrada.isEmpty());
        EXPECT_EQ(d.Q_DistribuicaoCusto.recordCount(), 1);
        EXPECT_DOUBLE_EQ(d.Q_Total_Custo.fieldByName("VALOR_DISTRIBUIDO").asFloat(), 318.0);
    });
    EXPECT_EQ(itens(300009), 0);
}

TEST_F(DetalheNotaEntradaAntiga, SeveralRowsAreAskedOnceNoKeepsThemYesDeletesThem) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 300009"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ORIGEM) VALUES (300091, 300009, 1, 99, 'M')"));
    const QString todos = QStringLiteral("Deseja excluir todos os registros selecionados?");
    altera(300009, [&](Detalhe& d) {
        escolhe(d, d.TabSheetItens);
        seleciona(d, {0, 1});
        dialogs.expect(todos, ui::mrNo);
        ui::performClick(d.b_exclui_item);
        dialogs.verify();
        EXPECT_EQ(itens(300009), 2);
        seleciona(d, {0, 1});
        dialogs.expect(todos, ui::mrYes);
        ui::performClick(d.b_exclui_item);
        dialogs.verify();
    });
    EXPECT_EQ(itens(300009), 0);
    // The generated taxes follow the items; the hand-typed row stays.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300009")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT ORIGEM FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300009")).toString(),
              QStringLiteral("M"));
}

// Printed lot labels and a reception adjustment are each confirmed; a No keeps
// the item and every dependent row.
TEST_F(DetalheNotaEntradaAntiga, LabelAndAdjustmentConfirmationsGuardTheItemsDeletion) {
    const QString etiquetas = QStringLiteral("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão "
                                             "as etiquetas deverão ser substituídas!Deseja continuar?");
    const QString ajuste = QStringLiteral("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste "
                                          "será excluído também. Deseja Continuar?");
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, ETIQUETA_IMPRESSA) "
                           "VALUES (1, 3000011, 'L2407', 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, CODIGO_MATERIAL, "
                           "SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (1, 11001, 300001, 2)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA) VALUES (1, 3000011)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, PARCELA) "
                           "VALUES (1, 3000011, 1)"));
    const struct {
        int respostaEtiquetas, respostaAjuste;
        bool excluido;
    } casos[] = {{ui::mrNo, -1, false}, {ui::mrYes, ui::mrNo, false}, {ui::mrYes, ui::mrYes, true}};
    for (const auto& c : casos) {
        altera(300001, [&](Detalhe& d) {
            escolhe(d, d.TabSheetItens);
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            dialogs.expect(etiquetas, c.respostaEtiquetas).buttons(ui::mbYesNo);
            if (c.respostaAjuste >= 0) dialogs.expect(ajuste, c.respostaAjuste).buttons(ui::mbYesNo);
            ui::performClick(d.b_exclui_item);
            dialogs.verify();
        });
        EXPECT_EQ(itens(300001), c.excluido ? 0 : 1);
        for (const char* tabela : {"ZELTA_MAT.ITEM_ENTRADA_BEM", "ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP"})
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")
                                .arg(QString::fromLatin1(tabela)))
                          .toInt(),
                      c.excluido ? 0 : 1)
                << tabela;
        F_Nota_Entrada->free();
    }
}

// Several selected items: each one's printed-label question comes before its
// own deletion's transaction (the suite fails on a question asked inside
// one); a No keeps that item and stops, what went before it stays gone.
TEST_F(DetalheNotaEntradaAntiga, SelectedItemsAskTheirLabelQuestionBeforeEachDeletion) {
    const QString etiquetas = QStringLiteral(
        "Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão "
        "as etiquetas deverão ser substituídas!Deseja continuar?");
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 300009"));
    for (int item : {3000091, 3000092}) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, "
                               "ETIQUETA_IMPRESSA) VALUES (%1, %1, 'L2412', 1)")
                    .arg(item));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA) "
                               "VALUES (%1, %1)")
                    .arg(item));
    }
    altera(300009, [&](Detalhe& d) {
        escolhe(d, d.TabSheetItens);
        seleciona(d, {0, 1});
        dialogs.expect(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes);
        dialogs.expect(etiquetas, ui::mrYes).buttons(ui::mbYesNo);
        dialogs.expect(etiquetas, ui::mrNo).buttons(ui::mbYesNo);
        ui::performClick(d.b_exclui_item);
        dialogs.verify();
        EXPECT_EQ(d.Q_Item_Entrada.recordCount(), 1);
    });
    EXPECT_EQ(itens(300009), 1);
    // The kept item keeps its dependent row; the deleted one's went with it.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM B, ZELTA_MAT.ITEM_ENTRADA I "
                                   "WHERE I.SEQUENCIAL_ITEM_ENTRADA = B.SEQUENCIAL_ITEM_ENTRADA"))
                  .toInt(),
              1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA "
                                   "IN (3000091, 3000092)"))
                  .toInt(),
              1);
}

// Two clerks on one database file: while A reads the deletion's questions, B
// stores a note of his (no write transaction of A's holds the file), and A's
// Yes then deletes the item.
class DetalheNotaEntradaAntigaDuasEstacoes : private ArquivoCompartilhado, public DetalheNotaEntradaAntiga {
protected:
    DetalheNotaEntradaAntigaDuasEstacoes() : DetalheNotaEntradaAntiga(ArquivoCompartilhado::arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outra =
        ArquivoCompartilhado::arquivo.open(QStringLiteral("SUPERVISOR"), 102);
};

TEST_F(DetalheNotaEntradaAntigaDuasEstacoes, TheOtherClerkSavesWhileTheDeletionsQuestionsAreUp) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, ETIQUETA_IMPRESSA) "
        "VALUES (1, 3000011, 'L2407', 1)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, CODIGO_MATERIAL, "
        "SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (1, 11001, 300001, 2)"));
    int gravados = 0;
    const auto outroGrava = [&] {
        db::Params p;
        outra->execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 1750.35 + %1 WHERE "
                                      "SEQUENCIAL_NOTA_ENTRADA = 300005")
                           .arg(gravados++),
                       p);
    };
    altera(300001, [&](Detalhe& d) {
        escolhe(d, d.TabSheetItens);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        dialogs.expectMatch(QStringLiteral("^Atenção!Existem etiquetas impressas"), ui::mrYes).meanwhile(outroGrava);
        dialogs.expectMatch(QStringLiteral("^Atenção! Este item possui ajuste"), ui::mrYes).meanwhile(outroGrava);
        ui::performClick(d.b_exclui_item);
        dialogs.verify();
    });
    EXPECT_EQ(gravados, 2);
    EXPECT_EQ(itens(300001), 0);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300005"))
            .toString(),
        QStringLiteral("1751.35"));
}

// An item whose own deletion fails keeps its dependent rows: they go in the
// same transaction.
TEST_F(DetalheNotaEntradaAntiga, AFailedItemDeletionKeepsItsDependentRows) {
    db.exec(QStringLiteral("CREATE TABLE ZELTA_MAT.TESTE_VINCULO_ITEM (ID NUMBER(10) NOT NULL, SEQUENCIAL_ITEM_ENTRADA NUMBER(10), "
                           "CONSTRAINT PK_TESTE_VINCULO_ITEM PRIMARY KEY (ID), CONSTRAINT FK_TESTE_VINCULO_ITEM FOREIGN KEY "
                           "(SEQUENCIAL_ITEM_ENTRADA) REFERENCES ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA))"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TESTE_VINCULO_ITEM (ID, SEQUENCIAL_ITEM_ENTRADA) VALUES (1, 3000011)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA) VALUES (1, 3000011)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA) VALUES (1, 3000011)"));
    altera(300001, [&](Detalhe& d) {
        escolhe(d, d.TabSheetItens);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        EXPECT_ANY_THROW(d.b_exclui_itemClick(d.b_exclui_item));
        dialogs.verify();
    });
    EXPECT_EQ(itens(300001), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.LOCALIZACAO_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")).toInt(), 1);
}

TEST_F(DetalheNotaEntradaAntiga, TheLastItemDeletedTakesTheDifalTitlesWhenTheCompanyGeneratesThem) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, DIFERENCIAL_ALIQUOTA, ORIGEM) VALUES (300019, 300001, 1, 4, 5, 'M')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, "
                           "SEQUENCIAL_TRIBUTACAO_ENTRADA, NUMERO_TITULO, VALOR) VALUES (930019, 300001, 300019, 'DIFAL', 256.25)"));
    const QString difal = QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 930019");
    for (const auto& [gera, fica] : {std::pair{0, 1}, std::pair{1, 0}}) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 11"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, GERAR_TITULO_PAGAR_DIFAL) VALUES (11, %1)")
                    .arg(gera));
        altera(300001, [&](Detalhe& d) {
            escolhe(d, d.TabSheetItens);
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            ui::performClick(d.b_exclui_item);
            dialogs.verify();
        });
        EXPECT_EQ(valor(difal).toInt(), fica) << gera;
        F_Nota_Entrada->free();
        // The item back for the next case.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                               "CODIGO_ALMOXARIFADO, VALOR_TOTAL) VALUES (3000011, 300001, 11001, 1101, 5125)"));
    }
}

// The Dados and Itens tabs of the open salt note, kept as pictures.
TEST_F(DetalheNotaEntradaAntiga, DadosAndItensTabsOfTheDemoNote) {
    altera(300001, [&](Detalhe& d) {
        showActive(d);
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Dados.png"));
        escolhe(d, d.TabSheetItens);
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("MATERIAL").asString().trimmed(),
                  QStringLiteral("011001 - SAL GROSSO PARA CHARQUE (SACO 25 KG)"));
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("CODIGO_MATERIAL_FORNECEDOR").asString(), QStringLiteral("SG-25"));
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("MATERIAL.CODIGO_MATERIAL").asInteger(), 11001);
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("VALOR_UNITARIO_ITEM").displayText(), QStringLiteral("25,0000000"));
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Itens.png"));
        escolhe(d, d.TabSheetImpostos);
        EXPECT_EQ(d.Edit1->currentText(), QStringLiteral("1101"));
        EXPECT_EQ(d.Q_Grid_Tributacao.recordCount(), 2);
        // The items' search took the focus, which the Impostos tab hands to its
        // nature; the demo note's in-state nature from a supplier of another
        // state is refused as the focus leaves it.
        dialogs.expect(QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!")).type(ui::mtError);
        dialogs.expect(QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!")).type(ui::mtError);
    });
}

} // namespace
} // namespace zelta::test
