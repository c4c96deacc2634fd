// Closing a load: the refusals before the editor opens, the freight flags it
// opens with, the rules of each save it makes, and what reaches the database.
#include "tests/billing/FaturamentoFixture.h"

#include "shipping/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_DetalheRomaneio.h"
#include "frame/LibraryFrame.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Timer.h"
#include "tests/uisupport/Clerk.h"

#include <QGroupBox>
#include <QPushButton>
#include <functional>

namespace zelta::test {
namespace {

// The editor asks this when B_Sair is clicked while the load row is still being edited, even if
// the test changed nothing itself. The tests answer mrNo, so leaving the editor writes nothing.
const QString kSalvar = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Covers the count check from both sides, no tick and two ticks, and through both ways in: the
// b_fechamento button and the Fechamento1 action.
TEST_F(FaturamentoTest, ClosingNeedsExactlyOneTickedLoad) {
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    dialogs.expect(QStringLiteral("Não foi selecionado um romaneio para realizar o Fechamento.")).type(ui::mtWarning);
    click(f, QStringLiteral("b_fechamento"));
    // Two ticks are refused before any load is looked at (5101 was closed by a transfer order).
    db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_ROMANEIO) VALUES (1, 5101)"));
    marca(5101);
    marca(5102);
    dialogs.expect(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar o Fechamento .")).type(ui::mtWarning);
    // Goes through the action instead of the button, so the count check must hold for both
    // entries. No form is expected here, only the warning.
    f.Fechamento1->trigger();
}

TEST_F(FaturamentoTest, LoadClosedByASlaughterTransferOrderDoesNotOpen) {
    // A single transfer order whose TRANSF_ROMANEIO names the load is enough to count it as
    // closed; the load row itself is not touched.
    db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_ROMANEIO) VALUES (1, 5101)"));
    TF_Faturamento& f = abre();
    marca(5101);
    dialogs.expect(QStringLiteral("Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de "
                                  "Transferência Abate"))
        .type(ui::mtInformation);
    click(f, QStringLiteral("b_fechamento"));
    // The message alone would not prove the refusal. The empty list of shown forms does, because
    // the editor must not open behind or after the dialog.
    EXPECT_TRUE(runner.shown().isEmpty());
}

// The same load and the same open item are tried twice and only the billing mode differs: 'R'
// refuses, 'N' opens the editor.
TEST_F(FaturamentoTest, ReaderItemsStillOpenRefuseTheClosingOnlyWhenBillingByReader) {
    // Three settings have to meet for the refusal: the load ships from 'L', one of its items has
    // mode 'L' with EXPEDIDO 0, and the configuration says 'R'. They are written before the window
    // opens so that it starts with them.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'L' WHERE SEQUENCIAL_ROMANEIO = 5101"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_ITEM_PEDIDO = 81011"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET FORMA_FATURAMENTO = 'R'"));
    TF_Faturamento& f = abre();
    marca(5101);
    dialogs.expect(QStringLiteral("Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, verifique! "))
        .type(ui::mtError);
    click(f, QStringLiteral("b_fechamento"));
    EXPECT_TRUE(runner.shown().isEmpty());

    // Only the window's own field changes; the configuration row still holds 'R'. The second click
    // opens the editor, so the check goes by this field and does not read the table again.
    f.forma_faturamento = QStringLiteral("N");
    marca(5101);
    // The handler and the dialog answer are queued before the click, because the editor is opened,
    // used and closed while that click is still running.
    runner.expect(QStringLiteral("Detalhes Romaneio"), [](QDialog& d) { click(d, QStringLiteral("B_Sair")); });
    dialogs.expect(kSalvar, ui::mrNo);
    click(f, QStringLiteral("b_fechamento"));
}

// One row of the freight table: three inputs written to the database before the window opens, then
// the flag the editor must open with.
struct CasoFrete {
    // Becomes the suffix of the generated test name, so it has to be unique in the suite and hold
    // only letters, digits or underscores.
    const char* nome;
    // Value of the FECHAMENTO_FRETE_FATURAMENTO parameter. With 0 the freight flag stays off
    // whatever the modality: modality 0 gives true in the first row and false in the last.
    int fechamentoFrete;
    int modalidade;
    // Written to every order of the load. In the table it decides only modality 3, where 1 gives
    // true and 0 gives false; modalities 1 and 9 stay false even with 1.
    int cobraFrete;
    // Expected flag. It is compared with the window's frete and with the enabled state of the
    // editor's freight box, and its opposite with grava_romaneio.
    bool frete;
};

// The clerk may close freights (typing the freight value closes it).
class FreteFechamento : public FaturamentoTest, public ::testing::WithParamInterface<CasoFrete> {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        // Without this right the freight box is disabled, and the rows that expect true would fail
        // for a reason that has nothing to do with the modality.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 1 WHERE USERNAME = 'OPERADOR'"));
    }
};

// Writes the row's inputs, opens the editor on load 5102 and reads the flags while it is open,
// then leaves without saving.
TEST_P(FreteFechamento, OpensTheEditorWithTheFreightFlagsOfTheModality) {
    const CasoFrete& c = GetParam();
    parametros({{QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"), c.fechamentoFrete}});
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = :M WHERE SEQUENCIAL_ROMANEIO = 5102"),
            params({{QStringLiteral("M"), c.modalidade}}));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = :C WHERE SEQUENCIAL_ROMANEIO = 5102"),
            params({{QStringLiteral("C"), c.cobraFrete}}));
    TF_Faturamento& f = abre();
    filtros(true, true, false, false);
    marca(5102);
    // Preset to true so that a change can be seen. For "Emitente" it must have become false by the
    // time the editor is up; for "Destinatario" it must still read true.
    f.grava_romaneio = true;
    runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio& d) {
        // The flags are read inside the handler because they describe the state while the editor
        // is open; after the click they may have been reset.
        EXPECT_EQ(f.frete, c.frete);
        EXPECT_EQ(f.grava_romaneio, !c.frete);
        EXPECT_EQ(d.gbFrete->isEnabled(), c.frete);
        EXPECT_FALSE(f.Timer1 == nullptr);
        EXPECT_EQ(d.MainTable->fieldByName("SEQUENCIAL_ROMANEIO").asInteger(), 5102);
        click(d, QStringLiteral("B_Sair"));
    });
    dialogs.expect(kSalvar, ui::mrNo);
    click(f, QStringLiteral("b_fechamento"));
    // The global pointer must be empty once the click returns, so later code cannot take a closed
    // editor for one that is still open.
    EXPECT_TRUE(F_Faturamento_Detalhe_Romaneio.isNull());
}

// The rows are chosen in contrasting pairs. Modality 3 appears with and without charging the
// customer, modalities 1 and 9 show that charging alone does not turn the flag on, and the last
// row repeats modality 0 with the parameter off.
INSTANTIATE_TEST_SUITE_P(Modalidades, FreteFechamento,
                         ::testing::Values(CasoFrete{"Emitente", 1, 0, 0, true},
                                           CasoFrete{"ProprioRemetenteCobrandoDoCliente", 1, 3, 1, true},
                                           CasoFrete{"ProprioRemetenteSemCobranca", 1, 3, 0, false},
                                           CasoFrete{"Destinatario", 1, 1, 1, false},
                                           CasoFrete{"SemFrete", 1, 9, 1, false},
                                           CasoFrete{"SemFechamentoNoFaturamento", 0, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FaturamentoTest, AutomaticRefreshPausesWhileTheLoadIsClosedAndComesBackAfter) {
    // The parameter is set before the window opens; the search below then leaves the timer
    // running.
    parametros({{QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"), 1}});
    TF_Faturamento& f = abre();
    click(f, QStringLiteral("B_Localiza"));
    // An assertion and not an expectation: if the timer never started, finding it stopped inside
    // the editor would prove nothing.
    ASSERT_TRUE(f.Timer1->enabled());
    marca(5101);
    runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([&f](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_FALSE(f.Timer1->enabled());
        click(d, QStringLiteral("B_Sair"));
    });
    dialogs.expect(kSalvar, ui::mrNo);
    click(f, QStringLiteral("b_fechamento"));
    // The timer has to come back even though the clerk left without saving, so the restart does
    // not depend on a successful save.
    EXPECT_TRUE(f.Timer1->enabled());
}

// Asks the window directly, without ticking or opening anything. A load number that does not exist
// yields false instead of an error.
TEST_F(FaturamentoTest, ChargingTheCustomerNeedsAnOrderOfTheLoadThatCharges) {
    TF_Faturamento& f = abre();
    EXPECT_TRUE(f.cobrarFreteCliente(5102));
    EXPECT_FALSE(f.cobrarFreteCliente(5101));
    EXPECT_FALSE(f.cobrarFreteCliente(999999));
}

// --- The rules of a save, one case per rule ------------------------------------------------

struct CasoRegra {
    // Used as the generated test name, with the same limits as in CasoFrete: unique, and only
    // letters, digits or underscores.
    const char* nome;
    // Changes the database before the window opens. May be empty, in which case the load is used
    // as the fixture provides it.
    std::function<void(TestDatabase&)> prepara;
    // What the clerk changes in the editor (fields of the load row).
    std::function<void(db::DataSet&)> altera;
    const char* mensagem;   // nullptr: the load is saved
    // Object name of the control. With nullptr the focus is not checked at all, which is not the
    // same as expecting it to stay put.
    const char* foco;       // the control that gets the focus, when the rule names one
    // Extra look at the database once the editor has closed. May be empty; it runs before the
    // check that a refused save left the row unchanged.
    std::function<void(TestDatabase&)> confere;
};

// Runs every rule with the freight-closing right granted, so that a row fails on its own rule and
// not on the missing permission.
class RegraGravacao : public FaturamentoTest, public ::testing::WithParamInterface<CasoRegra> {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        // The rows that type a freight depend on this: without the right, a changed freight is
        // refused with the permission message before a valid justification can close it.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 1 WHERE USERNAME = 'OPERADOR'"));
    }
};

// Writes straight to the field of the load row, past the edit controls. An empty QVariant clears
// the field to null, which is how the rows remove a carrier or a weighing.
void set(db::DataSet& d, const char* campo, const QVariant& valor) { d.fieldByName(campo).setValue(valor); }

// One body for both outcomes. With a message, the save must be refused, the editor stay open in
// edit state and the database keep its values; without one, the save must go through and close the
// editor.
TEST_P(RegraGravacao, RefusesWithItsMessageOrSaves) {
    const CasoRegra& c = GetParam();
    // Runs before the reference value is read and before the window loads its rows, so the
    // prepared data belongs to the starting state and is not mistaken for something the save
    // wrote.
    if (c.prepara) c.prepara(db);
    // Joins seven columns of the load into one text, so a single comparison before and after shows
    // whether a refused save changed one of them.
    const QString sql = QStringLiteral("SELECT NUMERO_LACRE || '/' || QUANTIDADE_GANCHO || '/' || SEQUENCIAL_TRANSPORTADORA || '/' || "
                                       "ID_PESAGEM || '/' || ID_CTE_PEDIDO || '/' || FRETE || '/' || CODIGO_VEICULO "
                                       "FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5102");
    const QVariant antes = db.value(sql);
    TF_Faturamento& f = abre();
    filtros(true, true, false, false);
    marca(5102);
    runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio& d) {
        // Called without a check for emptiness, unlike prepara and confere, so each row has to
        // supply this function.
        c.altera(*d.MainTable);
        // Queued before the click on B_Grava, since the refusal appears while that click is being
        // handled.
        if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem));
        click(d, QStringLiteral("B_Grava"));
        // A successful save closes the editor by itself, so there is no B_Sair to click and no
        // question to answer.
        if (!c.mensagem) return;
        // In a lambda, a failed assertion leaves only the handler; the rest of the test body still
        // runs after the click.
        ASSERT_TRUE(d.isVisible()) << "a refused save keeps the editor open";
        // The row must remain in edit so that the clerk can correct it. This is also why B_Sair
        // asks the save question below.
        EXPECT_EQ(d.MainTable->state(), db::State::Edit);
        if (c.foco) {
            EXPECT_EQ(focusedName(), QString::fromLatin1(c.foco));
        }
        // Answering no drops the typed values; a yes would run the refused save again.
        dialogs.expect(kSalvar, ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(f, QStringLiteral("b_fechamento"));
    if (c.confere) c.confere(db);
    if (c.mensagem) {
        // Compared after the editor is gone, so it covers both the refused save and leaving
        // without saving.
        EXPECT_EQ(db.value(sql), antes) << "nothing of a refused save reaches the database";
    }
}

// Reads the column from the database and not from the window, so an assertion on it sees what was
// really stored. The column name is pasted into the SQL text, so pass only fixed names.
QVariant romaneio(TestDatabase& db, const char* coluna) {
    return db.value(QStringLiteral("SELECT %1 FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5102").arg(QString::fromLatin1(coluna)));
}

// Load 5102 leaves from export warehouse 1, administered by entity
// `administrador`; incoming note 1 is of the supplier of entity 2002.
void armazemComNotaDeRetorno(TestDatabase& db, int administrador) {
    // The administrator is the one thing that varies. The note leads to supplier 1 and from there
    // to entity 2002, so 2002 here matches and the save passes, while 2003 does not and the note
    // is refused.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE_ADMINISTRADOR) "
                           "VALUES (1, 'Porto Seco Corumbá', :A)"),
            params({{QStringLiteral("A"), administrador}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, NOME) VALUES (1, 2002, 'Açougue Central')"));
    // Reaches entity 2002 only through CODIGO_FORNECEDOR 1, the supplier inserted just above;
    // change one and the other has to follow.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, CODIGO_FORNECEDOR) "
                           "VALUES (1, 10, 501, 1)"));
    // Moves the load to the warehouse by setting both the shipping place 'A' and the warehouse
    // number.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'A', ID_ARMAZEM_EXPORTACAO = 1 WHERE SEQUENCIAL_ROMANEIO = 5102"));
}

// The two texts differ by the final full stop and sit on either side of the limit: 14 characters
// are refused, 15 are accepted. Keep them plain ASCII, because they are read as Latin-1 and an
// accented letter in UTF-8 would count as two characters.
const char* const kJustificativa14 = "Frete revisado";    // 14 characters
const char* const kJustificativa15 = "Frete revisado.";   // 15 characters

// Each row gives name, preparation, change, message, focus and final check, with {} for a function
// it does not need. The load as the fixture leaves it can be saved, so a row should disturb only
// what its own rule looks at; otherwise another rule may answer first with a different message.
INSTANTIATE_TEST_SUITE_P(
    Regras, RegraGravacao,
    ::testing::Values(
        CasoRegra{"LacreSemEncerramentoDoFrete", {}, [](db::DataSet& d) { set(d, "NUMERO_LACRE", QStringLiteral("0045999")); },
                  "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!", nullptr, {}},
        CasoRegra{"TipoOperacaoObrigatorioComMultiCTe",
                  [](TestDatabase& db) {
                      // With the integration on, an operation type is required, and the hook count
                      // is changed only to have something to save. The next row is the
                      // counterpart: with the integration off, a typed type 5 is accepted but
                      // stored as null.
                      db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 10"));
                  },
                  [](db::DataSet& d) { set(d, "QUANTIDADE_GANCHO", 10); },
                  "Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.", nullptr, {}},
        CasoRegra{"TipoOperacaoLimpoSemMultiCTe", {}, [](db::DataSet& d) { set(d, "ID_TIPO_OPERACAO_TRANSP", 5); }, nullptr, nullptr,
                  [](TestDatabase& db) { EXPECT_TRUE(romaneio(db, "ID_TIPO_OPERACAO_TRANSP").isNull()); }},
        CasoRegra{"LacreNovoComPedidosAbertosNaExpedicao",
                  [](TestDatabase& db) {
                      // The seal starts empty so that the typed 0045999 is a new seal and not a
                      // correction of an existing one.
                      db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET NUMERO_LACRE = NULL, "
                                             "USUARIO_LIBERACAO_FATURAMENTO = 'SUPERVISOR' WHERE SEQUENCIAL_ROMANEIO = 5102"));
                      // One order with EXPEDIDO 0 is enough to refuse the seal; the other orders
                      // of the load are left as they are.
                      db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 8103"));
                  },
                  [](db::DataSet& d) { set(d, "NUMERO_LACRE", QStringLiteral("0045999")); },
                  "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram encerrados na "
                  "Expedição. Por favor, verifique!",
                  "DBEdit6", {}},
        CasoRegra{"TransportadoraObrigatoriaComFrete", {}, [](db::DataSet& d) { set(d, "SEQUENCIAL_TRANSPORTADORA", QVariant()); },
                  "É necessário selecionar a Transportadora !", nullptr, {}},
        CasoRegra{"SemFreteDispensaTransportadoraPesagemECTe",
                  [](TestDatabase& db) {
                      // Sets up, on purpose, conditions that refuse the save in other rows: a
                      // carrier that generates CT-e, an inactive carrier and an inactive driver.
                      // Modality 9 must let the load through in spite of them, with no carrier and
                      // no weighing.
                      db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1"));
                      db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE IN (3001, 1011)"));
                  },
                  [](db::DataSet& d) {
                      set(d, "CODIGO_MODALIDADE_FRETE", 9);
                      set(d, "SEQUENCIAL_TRANSPORTADORA", QVariant());
                      set(d, "ID_PESAGEM", QVariant());
                  },
                  nullptr, nullptr,
                  [](TestDatabase& db) {
                      EXPECT_EQ(romaneio(db, "CODIGO_MODALIDADE_FRETE").toInt(), 9);
                      // The carrier has to be stored as null; a save that passed but quietly kept
                      // the old carrier would fail here.
                      EXPECT_TRUE(romaneio(db, "SEQUENCIAL_TRANSPORTADORA").isNull());
                  }},
        CasoRegra{"GanchosAlemDaCarneComOsso",
                  [](TestDatabase& db) {
                      // Sets the limit to 8 pieces. Ten hooks exceed it, and the message quotes
                      // the limit, 8, not the number typed.
                      db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 8 WHERE SEQUENCIAL_ITEM_PEDIDO = 81031"));
                  },
                  [](db::DataSet& d) { set(d, "QUANTIDADE_GANCHO", 10); },
                  "Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (8)!", nullptr, {}},
        CasoRegra{"GanchosNegativosDentroDaCarneComOsso",
                  [](TestDatabase& db) {
                      // Same limit of 8 as in the row above, but with -8 hooks. The save passes
                      // and the value is stored with its sign.
                      db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 8 WHERE SEQUENCIAL_ITEM_PEDIDO = 81031"));
                  },
                  [](db::DataSet& d) { set(d, "QUANTIDADE_GANCHO", -8); }, nullptr, nullptr,
                  [](TestDatabase& db) { EXPECT_EQ(romaneio(db, "QUANTIDADE_GANCHO").toInt(), -8); }},
        CasoRegra{"GanchosSemCarneComOsso",
                  [](TestDatabase& db) {
                      // Reclassifying the product leaves the load with no bone-in meat, so 4 hooks
                      // get a message of their own instead of the "greater than" one with a zero.
                      db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CSO' WHERE SEQUENCIAL_PRODUTO = 7001"));
                  },
                  [](db::DataSet& d) { set(d, "QUANTIDADE_GANCHO", 4); },
                  "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui carregamento de "
                  "carne com osso!",
                  nullptr, {}},
        CasoRegra{"GanchosContamOsLotesDaCarneComOsso",
                  [](TestDatabase& db) {
                      // Once the item has batch rows, they are what is counted. Two rows make the
                      // limit 2, so 3 hooks are refused and the message shows (2).
                      db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
                                             "VALUES (1, 81031)"));
                      db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
                                             "VALUES (2, 81031)"));
                  },
                  [](db::DataSet& d) { set(d, "QUANTIDADE_GANCHO", 3); },
                  "Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (2)!", nullptr, {}},
        CasoRegra{"PesagemObrigatoria", {}, [](db::DataSet& d) { set(d, "ID_PESAGEM", QVariant()); },
                  "É necessário informar uma pesagem para este romaneio.", nullptr, {}},
        CasoRegra{"SetorDeEntregaPeloCodigo", {}, [](db::DataSet& d) { set(d, "CODIGO_SETOR_ENTREGA", QStringLiteral("DOU1")); },
                  nullptr, nullptr, [](TestDatabase& db) { EXPECT_EQ(romaneio(db, "ID_SETOR_ENTREGA").toInt(), 2); }},
        CasoRegra{"TransportadoraQueGeraCTeExigePedidoCTe",
                  [](TestDatabase& db) { db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1")); },
                  [](db::DataSet& d) { set(d, "QUANTIDADE_GANCHO", 11); },
                  "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\nÉ necessário "
                  "informar o Pedido CT-e. ",
                  "edtPedidoCTe", {}},
        CasoRegra{"PedidoCTeValido",
                  [](TestDatabase& db) { db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1")); },
                  [](db::DataSet& d) { set(d, "ID_CTE_PEDIDO", 1); }, nullptr, nullptr,
                  [](TestDatabase& db) { EXPECT_EQ(romaneio(db, "ID_CTE_PEDIDO").toInt(), 1); }},
        CasoRegra{"PedidoCTeNaoCadastrado", {}, [](db::DataSet& d) { set(d, "ID_CTE_PEDIDO", 77); },
                  "Atenção! Pedido CT-e não cadastrado.", "edtPedidoCTe", {}},
        CasoRegra{"PedidoCTeDeOutroEmitente",
                  [](TestDatabase& db) { db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_PEDIDO SET ID_ENTIDADE_EMITENTE = 2001")); },
                  [](db::DataSet& d) { set(d, "ID_CTE_PEDIDO", 1); },
                  "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.", "edtPedidoCTe", {}},
        CasoRegra{"PedidoCTeFechado", [](TestDatabase& db) { db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_PEDIDO SET SITUACAO = 'F'")); },
                  [](db::DataSet& d) { set(d, "ID_CTE_PEDIDO", 1); }, "Atenção! O Pedido CT-e informado já está Fechado.",
                  "edtPedidoCTe", {}},
        CasoRegra{"PedidoCTeCancelado", [](TestDatabase& db) { db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_PEDIDO SET SITUACAO = 'C'")); },
                  [](db::DataSet& d) { set(d, "ID_CTE_PEDIDO", 1); }, "Atenção! O Pedido CT-e informado foi Cancelado.",
                  "edtPedidoCTe", {}},
        CasoRegra{"PedidoCTeSemSaldo",
                  [](TestDatabase& db) { db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_PEDIDO SET QUANTIDADE_VIAGENS = 0")); },
                  [](db::DataSet& d) { set(d, "ID_CTE_PEDIDO", 1); }, "Atenção! O Saldo do Pedido CT-e deve ser maior que zero.",
                  "edtPedidoCTe", {}},
        CasoRegra{"NotaDeRetornoDeOutroAdministrador",
                  [](TestDatabase& db) { armazemComNotaDeRetorno(db, 2003); },
                  [](db::DataSet& d) { set(d, "SEQUENCIAL_NOTA_ENTRADA", 1); },
                  "Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está vinculada a outro Romaneio! ", nullptr, {}},
        CasoRegra{"NotaDeRetornoDoAdministrador",
                  [](TestDatabase& db) { armazemComNotaDeRetorno(db, 2002); },
                  [](db::DataSet& d) { set(d, "SEQUENCIAL_NOTA_ENTRADA", 1); }, nullptr, nullptr,
                  [](TestDatabase& db) { EXPECT_EQ(romaneio(db, "SEQUENCIAL_NOTA_ENTRADA").toInt(), 1); }},
        CasoRegra{"JustificativaDe14CaracteresNaoBasta", {},
                  [](db::DataSet& d) {
                      set(d, "FRETE", 1850.0);
                      set(d, "JUSTIFICATIVA_ALTERACAO_FRETE", QString::fromLatin1(kJustificativa14));
                  },
                  "É Necessário informar uma Justificativa maior que 15 caracteres", nullptr, {}},
        CasoRegra{"JustificativaDe15CaracteresFechaOFrete", {},
                  [](db::DataSet& d) {
                      set(d, "FRETE", 1850.0);
                      set(d, "JUSTIFICATIVA_ALTERACAO_FRETE", QString::fromLatin1(kJustificativa15));
                  },
                  nullptr, nullptr,
                  [](TestDatabase& db) {
                      // The clerk entered only the freight and its justification; the next two
                      // checks cover what the save adds on its own.
                      EXPECT_EQ(romaneio(db, "FRETE").toDouble(), 1850.0);
                      // The closing user and date are filled in by the save. Together with the
                      // value they mark the freight as closed, so a justification that is long
                      // enough closes it without a separate step.
                      EXPECT_EQ(romaneio(db, "USUARIO_FECHAMENTO_FRETE").toString(), QStringLiteral("OPERADOR"));
                      EXPECT_FALSE(romaneio(db, "DATA_FECHAMENTO_FRETE").isNull());
                  }},
        CasoRegra{"TransportadoraInativa",
                  [](TestDatabase& db) { db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 3001")); },
                  [](db::DataSet& d) { set(d, "QUANTIDADE_GANCHO", 11); },
                  "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", nullptr, {}},
        CasoRegra{"MotoristaInativo",
                  [](TestDatabase& db) { db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1011")); },
                  [](db::DataSet& d) { set(d, "QUANTIDADE_GANCHO", 11); },
                  "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", nullptr, {}},
        CasoRegra{"VeiculoNaoLocalizado", {}, [](db::DataSet& d) { set(d, "CODIGO_VEICULO", 999); },
                  "Atenção! Veículo não localizado. Verifique!", nullptr, {}},
        CasoRegra{"VeiculoInativo",
                  [](TestDatabase& db) { db.exec(QStringLiteral("UPDATE ZELTA_FRO.EQUIPAMENTO SET ATIVO_INATIVO = 'I' WHERE CODIGO_EQUIPAMENTO = 402")); },
                  [](db::DataSet& d) { set(d, "CODIGO_VEICULO", 402); },
                  "Atenção! Veículo encontra-se Inativo no sistema. Verifique!", nullptr, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- What a save writes -------------------------------------------------------------------

TEST_F(FaturamentoTest, SavingTheEditedLoadWritesOnlyThatLoadNeverTickedOrStaleRows) {
    // Checks that the save is limited to the edited load. Two other loads are changed behind the
    // window's back, so a save that sent the whole cache would put their old values back and be
    // caught.
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    // Another clerk changes load 5101 after this window read it; the window
    // ticks and unticks it, and ticks 5104 and back, leaving stale rows in its cache.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET PLACA_VEICULO = 'XYZ9A87', UF_PLACA = 'PR' WHERE SEQUENCIAL_ROMANEIO = 5101"));
    // Written straight to the database after the window has read its list, so the cached row of
    // 5104 no longer agrees with the stored one.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET NUMERO_LACRE = '0045990' WHERE SEQUENCIAL_ROMANEIO = 5104"));
    marca(5101);
    marca(5101, false);
    marca(5104);
    marca(5104, false);
    marca(5102);
    runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([](TF_Faturamento_Detalhe_Romaneio& d) {
        // Typed through the controls this time, as a clerk would. DBEdit4 feeds the hook count;
        // DBEdit9 takes the delivery sector's code, not its number.
        typeInto(d, QStringLiteral("DBEdit4"), QStringLiteral("14"));
        typeInto(d, QStringLiteral("DBEdit9"), QStringLiteral("CG01"));
        click(d, QStringLiteral("B_Grava"));
    });
    click(f, QStringLiteral("b_fechamento"));
    // "14/1" is the 14 hooks typed and sector number 1, which the save found from the code CG01.
    EXPECT_EQ(db.value(QStringLiteral("SELECT QUANTIDADE_GANCHO || '/' || ID_SETOR_ENTREGA FROM ZELTA_VEN.ROMANEIO "
                                      "WHERE SEQUENCIAL_ROMANEIO = 5102")),
              QStringLiteral("14/1"));
    // These are the other clerk's values. The older plate and state from the window's cache must
    // not have replaced them.
    EXPECT_EQ(db.value(QStringLiteral("SELECT PLACA_VEICULO || '/' || UF_PLACA FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5101")),
              QStringLiteral("XYZ9A87/PR"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_LACRE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5104")),
              QStringLiteral("0045990"));
    // The list was read again on the closed load.
    EXPECT_EQ(f.Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asInteger(), 5102);
    // Only the code was typed, so the description shows that the list row was filled again from
    // the database after the save.
    EXPECT_EQ(f.Q_Romaneio.fieldByName("DESCRICAO_SETOR_ENTREGA").asString(), QStringLiteral("Campo Grande - Centro"));
    // Nothing may be left waiting in the cache, or a later apply could still send the stale rows
    // of the unticked loads.
    EXPECT_FALSE(f.Q_Romaneio.updatesPending());
}

TEST_F(FaturamentoTest, ATickSkipsTheLoadRulesEvenWhileTheEditorSaves) {
    TF_Faturamento& f = abre();
    // Load 5101 bears freight without carrier or weighing: a save of the
    // editor would be refused; a tick is no save of the load.
    F_Faturamento_Detalhe_Romaneio = Application->createForm<TF_Faturamento_Detalhe_Romaneio>();
    // Puts the window in the state of a save in progress: editor present, freight flag on and
    // grava_romaneio true. If the tick went through the load rules now, 5101 would be refused.
    f.frete = true;
    f.grava_romaneio = true;
    marca(5101);
    EXPECT_EQ(f.QuantidadeRomaneiosSelecionados(), 1);
    // Ticking clears the flag, so the change of the tick column is not treated as a save of the
    // load.
    EXPECT_FALSE(f.grava_romaneio);
    // The tick lives only as a cached change of the list; it counts as selected without having
    // been written to the database.
    EXPECT_TRUE(f.Q_Romaneio.updatesPending());
    // The test created this editor itself, without the click that normally opens and closes it, so
    // it also has to release it. Left alive, it would still be there for whatever runs next.
    F_Faturamento_Detalhe_Romaneio->free();
}

TEST_F(FaturamentoTest, EditorRefusesAnUnknownCarrierAndFillsTheNamesOfKnownCodes) {
    TF_Faturamento& f = abre();
    filtros(true, true, false, false);
    marca(5102);
    runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([this](TF_Faturamento_Detalhe_Romaneio& d) {
        // The codes are checked when a field loses the focus, which requires the form to be shown
        // and active.
        showActive(d);
        typeInto(d, QStringLiteral("DBEdit3"), QStringLiteral("999"));
        // Queued after 999 is typed and before the next field is entered: the warning comes on
        // leaving DBEdit3, which happens when typing moves on to DBEdit7.
        dialogs.expect(QStringLiteral("Transportadora não cadastrada!")).type(ui::mtWarning);
        typeInto(d, QStringLiteral("DBEdit7"), QStringLiteral("11"));
        // An unknown code must leave the carrier name empty, not showing the name of the previous
        // carrier.
        EXPECT_TRUE(d.MainTable->fieldByName("RAZAO_SOCIAL").isNull());
        typeInto(d, QStringLiteral("DBEdit3"), QStringLiteral("301"));
        // Moving to another field is what triggers the lookup of 301; the 12 typed here plays no
        // part in the checks that follow.
        typeInto(d, QStringLiteral("DBEdit4"), QStringLiteral("12"));
        EXPECT_EQ(d.MainTable->fieldByName("RAZAO_SOCIAL").asString(), QStringLiteral("Transportes Pantanal Ltda"));
        // Comes from the code 11 typed into DBEdit7 earlier; correcting the carrier afterwards
        // must not clear the driver's name.
        EXPECT_EQ(d.MainTable->fieldByName("MOTORISTA_NOME").asString(), QStringLiteral("Carlos Eduardo Ramos"));
        dialogs.expect(kSalvar, ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(f, QStringLiteral("b_fechamento"));
}

// "Fre&te" stays off the tool bar and the menu, but its shortcut opens the
// editor on the current load to close its freight.
TEST_F(FaturamentoTest, FreightShortcutOpensTheEditorToCloseTheFreightOfTheCurrentLoad) {
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 1 WHERE USERNAME = 'OPERADOR'"));
    TF_Faturamento& f = abre();
    filtros(true, true, false, false);
    // No load is ticked here. The shortcut works on the row the list stands on, so the position
    // has to be certain before the key is pressed.
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5102));
    EXPECT_FALSE(f.b_frete->isVisible());
    // Preset to true, so finding it false inside the editor shows that the shortcut cleared it on
    // the way in.
    f.grava_romaneio = true;
    runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([&f](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_TRUE(f.frete);
        EXPECT_FALSE(f.grava_romaneio);
        EXPECT_FALSE(f.Timer1->enabled());
        EXPECT_TRUE(d.gbFrete->isEnabled());
        // A changed freight needs a justification of at least 15 characters, so both fields are
        // set before saving.
        d.MainTable->fieldByName("FRETE").setValue(2400.0);
        d.MainTable->fieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").setValue(QStringLiteral("Tabela nova da transportadora"));
        click(d, QStringLiteral("B_Grava"));
    });
    // Ctrl+T, with T being the letter marked in "Fre&te". It has to work although the button is
    // hidden.
    pressKey(f, Qt::Key_T, Qt::ControlModifier);
    // Both freight flags must be down again after the editor closes; left on, they would make the
    // next action look like a freight closing.
    EXPECT_FALSE(f.frete);
    EXPECT_FALSE(f.GravandoFreteRomaneio);
    // Billing has to be available again once the freight editor is closed.
    EXPECT_TRUE(f.b_faturar->isEnabled());
    // The freight typed and the user added by the save, joined by a slash; nobody typed OPERADOR.
    EXPECT_EQ(db.value(QStringLiteral("SELECT FRETE || '/' || USUARIO_FECHAMENTO_FRETE FROM ZELTA_VEN.ROMANEIO "
                                      "WHERE SEQUENCIAL_ROMANEIO = 5102")),
              QStringLiteral("2400/OPERADOR"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Without the freight-closing right the freight box is off, and a freight typed
// anyway is refused on saving: the load's freight stays open, so billing still
// asks for it to be closed.
TEST_F(FaturamentoTest, WithoutTheFreightClosingRightATypedFreightDoesNotCloseIt) {
    // The right is taken away explicitly, so the test does not depend on what the fixture grants.
    // The shortcut still opens the editor; only closing the freight is refused.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 0 WHERE USERNAME = 'OPERADOR'"));
    TF_Faturamento& f = abre();
    filtros(true, true, false, false);
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5102));
    // NVL turns an empty freight or user into '-', so each part stays visible in the joined text
    // and a null in one cannot hide a change in the other.
    const QVariant antes = db.value(QStringLiteral("SELECT NVL(TO_CHAR(FRETE), '-') || '/' || NVL(USUARIO_FECHAMENTO_FRETE, '-') "
                                                   "  FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5102"));
    runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([this](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_FALSE(d.gbFrete->isEnabled());
        // The freight box is disabled, so the value is put into the row directly. This shows that
        // the save checks the right itself and does not rely on the disabled controls.
        d.MainTable->fieldByName("FRETE").setValue(2400.0);
        d.MainTable->fieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").setValue(QStringLiteral("Tabela nova da transportadora"));
        dialogs.expect(QStringLiteral("Usuário sem permissão para fechar o frete !")).type(ui::mtError);
        click(d, QStringLiteral("B_Grava"));
        // The refused save leaves the row in edit, so leaving asks the usual question; answering
        // no drops the typed freight.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    pressKey(f, Qt::Key_T, Qt::ControlModifier);
    dialogs.verify();
    // The same query as before the attempt, compared with its earlier result and not with a fixed
    // text, so the test holds whatever freight the load starts with.
    EXPECT_EQ(db.value(QStringLiteral("SELECT NVL(TO_CHAR(FRETE), '-') || '/' || NVL(USUARIO_FECHAMENTO_FRETE, '-') "
                                      "  FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5102")),
              antes);
}

} // namespace
} // namespace zelta::test
