/*
 * Exercises the browser of outgoing notes against a demo database, from its opening state to the
 * plan of its SQL statement. A typical test loads the demo notes, adjusts rows by SQL, opens the
 * window with abreNavegador and lets localiza choose company and situation boxes. Results are then
 * read either as the list of note numbers or from the current row, which vaiPara selects and campo
 * reads. Changes meant to affect the list are written before it is queried, and windows opened by
 * a click are announced to runner before that click. The statement plan test needs neither window
 * nor demo notes.
 */
#include "fiscalnotes/U_HistoricoAlteracaoNFSaida.h"
#include "fiscalnotes/U_NotasFiscais_p.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/Colors.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTreeView>

namespace zelta::test {
namespace {

// Object names of the four boxes, in the order in which their letters G, I, C and R are expected.
const QStringList kTodas{QStringLiteral("CkbEmEmissao"), QStringLiteral("CkbEmitidas"), QStringLiteral("CkbCanceladas"),
                         QStringLiteral("CkbDenegadas")};

// Reads the current row, so the test must have moved to the note first. Where null matters, the
// tests ask the field with isNull() instead.
QString campo(TF_NotasFiscais& j, const QString& nome) { return j.MainTable.fieldByName(nome).asString(); }

// Returns false when the note is not in the list. The move also scrolls the table, which is what
// refreshes the history flag and button. Notes are found by their printed number, not by their
// sequential key.
bool vaiPara(TF_NotasFiscais& j, int nota) { return j.MainTable.locate(QStringLiteral("NOTA_SAIDA"), nota); }

// --- Opening -----------------------------------------------------------------

TEST_F(NotasFiscaisTest, Opening_TakesCaptionsAndColoursFromTheServerTodayNothingTickedEmptyList) {
    carregaNotasDemo();
    TF_NotasFiscais& j = abreNavegador();
    EXPECT_EQ(j.caption(), QStringLiteral("Notas Fiscais"));
    EXPECT_EQ(j.CkbEmEmissao->text(), QStringLiteral("Em Emissão"));
    EXPECT_EQ(j.CkbEmitidas->text(), QStringLiteral("Emitida"));
    EXPECT_EQ(j.CkbCanceladas->text(), QStringLiteral("Cancelada"));
    EXPECT_EQ(j.CkbDenegadas->text(), QStringLiteral("Denegada"));
    EXPECT_EQ(ui::fontColor(j.CkbEmEmissao), ui::colors::clBlue);
    EXPECT_EQ(ui::fontColor(j.CkbCanceladas), ui::colors::clRed);
    EXPECT_EQ(ui::fontColor(j.CkbDenegadas), QColor(128, 0, 128));
    for (QCheckBox* c : {j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas}) EXPECT_FALSE(c->isChecked());
    // Both ends of the period start at today, the day on which the demo notes are issued, so they
    // can be listed without touching the dates.
    EXPECT_EQ(j.ZozazoDateTimeEdit1->date(), QDate::currentDate());
    EXPECT_EQ(j.ZozazoDateTimeEdit2->date(), QDate::currentDate());
    EXPECT_EQ(j.combo_empresas->keyValue().toInt(), EmpresaAtual());
    EXPECT_TRUE(j.MainTable.active());
    // The table is open but has no rows: with no box ticked there is no situation to look for.
    EXPECT_TRUE(j.MainTable.isEmpty());
    EXPECT_FALSE(j.btnCartaCorrecao->isEnabled());
    EXPECT_TRUE(j.B_Novo->isHidden());
    EXPECT_TRUE(j.B_Exclui->isHidden());
    EXPECT_TRUE(j.B_Print->isHidden());
    // The empty list leaves the history button as it was; it shows an empty history.
    ASSERT_TRUE(j.btnHistorico->isEnabled());
    runner.expectForm<TF_HistoricoAlteracaoNFSaida>([](TF_HistoricoAlteracaoNFSaida& h) {
        EXPECT_EQ(h.caption(), QStringLiteral("Histórico de alterações Efetuadas..."));
        EXPECT_TRUE(h.Q_Historico.active());
        EXPECT_TRUE(h.Q_Historico.isEmpty());
        h.close();
    });
    EXPECT_TRUE(click(j, QStringLiteral("btnHistorico")));
}

TEST_F(NotasFiscaisTest, Companies_OnlyThoseTheUserMaySeeNamedWithTheirCode) {
    carregaNotasDemo();
    // These two rows are the user's whole permission list here, so the other companies must
    // disappear from the combo.
    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 12)"));
    TF_NotasFiscais& j = abreNavegador();
    QStringList nomes;
    for (j.Q_Empresa.first(); !j.Q_Empresa.eof(); j.Q_Empresa.next())
        nomes << j.Q_Empresa.fieldByName("RAZAO_SOCIAL").asString();
    // The code is padded to three places inside the parentheses, so 10 becomes "( 10)". The full
    // list is compared, which also fixes the order and rules out a third company.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("( 10) Frigorífico Pantanal Carnes Ltda"),
                                  QStringLiteral("( 12) Entreposto Frio Campo Grande Ltda")}));
}

// --- The situation boxes and the list ----------------------------------------------

struct CasoCaixas {
    // Becomes the suffix of the generated test name, so it must be unique and hold only characters
    // GoogleTest accepts there: letters, digits and underscores.
    const char* nome;
    // Object names of the boxes that localiza ticks.
    QStringList caixas;
    QStringList letras;    // under key 0, in order
    QStringList notas;     // listed, newest number first
};

// Adds only the parameter to the common fixture; each CasoCaixas runs as a test of its own with
// its own SetUp.
class NotasFiscaisCaixas : public NotasFiscaisTest, public ::testing::WithParamInterface<CasoCaixas> {};

TEST_P(NotasFiscaisCaixas, EachTickedBoxWritesItsLetterUnderKeyZeroAndListsItsNotes) {
    carregaNotasDemo();
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, GetParam().caixas);
    // The letters are read from the table, not from the window, so the test sees what was really
    // stored for the query. With no box ticked the list must be empty.
    QStringList letras;
    for (const QVariantList& l : db.rows(QStringLiteral("SELECT CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0")))
        letras << l.value(0).toString();
    EXPECT_EQ(letras, GetParam().letras);
    EXPECT_EQ(notasListadas(j), GetParam().notas);
}

// The single boxes list 3, 2, 1 and 1 notes, which add up to the 7 of "Todas". A note listed under
// two letters, or lost when the letters are combined, would break one of the cases.
INSTANTIATE_TEST_SUITE_P(
    Caixas, NotasFiscaisCaixas,
    ::testing::Values(
        CasoCaixas{"Nenhuma", {}, {}, {}},
        CasoCaixas{"EmEmissao", {QStringLiteral("CkbEmEmissao")}, {QStringLiteral("G")},
                   {QStringLiteral("12456"), QStringLiteral("12451"), QStringLiteral("12450")}},
        CasoCaixas{"Emitidas", {QStringLiteral("CkbEmitidas")}, {QStringLiteral("I")},
                   {QStringLiteral("12455"), QStringLiteral("12452")}},
        CasoCaixas{"Canceladas", {QStringLiteral("CkbCanceladas")}, {QStringLiteral("C")}, {QStringLiteral("12454")}},
        CasoCaixas{"Denegadas", {QStringLiteral("CkbDenegadas")}, {QStringLiteral("R")}, {QStringLiteral("12453")}},
        CasoCaixas{"Todas", kTodas, {QStringLiteral("G"), QStringLiteral("I"), QStringLiteral("C"), QStringLiteral("R")},
                   {QStringLiteral("12456"), QStringLiteral("12455"), QStringLiteral("12454"), QStringLiteral("12453"),
                    QStringLiteral("12452"), QStringLiteral("12451"), QStringLiteral("12450")}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(NotasFiscaisTest, List_OtherCompaniesAndOtherDaysAreLeftOut) {
    carregaNotasDemo();
    // Moves one note out of the default period, which covers today only, so that the date limit
    // alone decides whether it appears.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TRUNC(SYSDATE) - 1 WHERE NOTA_SAIDA = 12450"));
    TF_NotasFiscais& j = abreNavegador();
    // With every box ticked and the same dates, only the company can be the reason for the empty
    // list.
    localiza(j, 1, kTodas);
    EXPECT_TRUE(notasListadas(j).isEmpty());
    localiza(j, 10, kTodas);
    EXPECT_FALSE(notasListadas(j).contains(QStringLiteral("12450")));
    // Only the start date moves. Company and boxes stay as localiza left them, so the second
    // search differs in the period alone.
    j.ZozazoDateTimeEdit1->setDate(QDate::currentDate().addDays(-1));
    ASSERT_TRUE(click(j, QStringLiteral("B_Localiza")));
    EXPECT_TRUE(notasListadas(j).contains(QStringLiteral("12450")));
}

TEST_F(NotasFiscaisTest, List_DerivedColumnsOfASaleNote) {
    carregaNotasDemo();
    // The freight and its rate feed the derived VALOR_ICMS_FRETE checked below: 1500 x 12 / 100 =
    // 180.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = 1500, ALIQUOTA_FRETE = 12 WHERE NOTA_SAIDA = 12452"));
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12452));
    EXPECT_EQ(campo(j, QStringLiteral("DESC_ORIGEM")), QStringLiteral("Faturamento"));
    EXPECT_EQ(campo(j, QStringLiteral("NOME_CLIENTE_FORNECEDOR")), QStringLiteral("Rede Carnes Nobres"));
    EXPECT_EQ(campo(j, QStringLiteral("CODIGO_CLIENTE_FORNECEDOR")), QStringLiteral("12003"));
    EXPECT_TRUE(j.MainTable.fieldByName("RAZAO_SOCIAL_FORNECEDOR").isNull());
    // A note that is not a return yields 0 here, not null, while the supplier name above stays
    // null.
    EXPECT_EQ(campo(j, QStringLiteral("ID_NOTA_DEVOLUCAO")), QStringLiteral("0"));
    EXPECT_EQ(campo(j, QStringLiteral("DESC_SITUACAO")), QStringLiteral("Autorizada"));
    EXPECT_EQ(campo(j, QStringLiteral("DESC_FORMA_EMISSAO")), QStringLiteral("Normal"));
    EXPECT_EQ(campo(j, QStringLiteral("MODELO_DOCUMENTO")), QStringLiteral("55"));
    EXPECT_EQ(j.MainTable.fieldByName("VALOR_ICMS_FRETE").asFloat(), 180.0);
    EXPECT_EQ(campo(j, QStringLiteral("CCE")), QStringLiteral("2"));
    // A flag and not a count: this note has two history rows, as the history test shows, and still
    // reads 1.
    EXPECT_EQ(campo(j, QStringLiteral("HISTORICO")), QStringLiteral("1"));
    EXPECT_EQ(campo(j, QStringLiteral("CRIACAO")),
              QStringLiteral("FATURAMENTO ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" 09:00"));
    EXPECT_EQ(j.MainTable.fieldByName("VALOR_TOTAL").displayText(), QStringLiteral("127.340,55"));
    // Freight is displayed with three decimals and the total with two, in Brazilian notation:
    // "1.500,000" is one thousand five hundred.
    EXPECT_EQ(j.MainTable.fieldByName("FRETE").displayText(), QStringLiteral("1.500,000"));
    // A stand-alone note without NF-e is named by its own situation.
    ASSERT_TRUE(vaiPara(j, 12456));
    EXPECT_EQ(campo(j, QStringLiteral("DESC_ORIGEM")), QStringLiteral("Avulsa"));
    EXPECT_EQ(campo(j, QStringLiteral("DESC_SITUACAO")), QStringLiteral("Em Emissão"));
    EXPECT_TRUE(j.MainTable.fieldByName("DESC_FORMA_EMISSAO").isNull());
}

TEST_F(NotasFiscaisTest, ReturnNote_ListedOnceWithTheSupplierOrTheCustomerWhenItNamesNoSupplier) {
    carregaNotasDemo();
    // A second incoming note returned by the same note must not list it twice.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
                           "SEQUENCIAL_NOTA_ENTRADA) VALUES (12312, 12301, NULL)"));
    // The second entry gets an item of its own, so a plain join over entries or items would yield
    // note 12455 twice.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
                           "QUANTIDADE) VALUES (12323, 12312, 5)"));
    // A return whose note names only a customer.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, "
                           "SERIE, DATA_EMISSAO, ORIGEM, CODIGO_INDICE, CODIGO_CLIENTE, SITUACAO, UF) VALUES (90009, 10, "
                           "12458, 'NFE', '1', TRUNC(SYSDATE), 'M', 1, 12005, 'G', 'MS')"));
    // The return row names supplier 12101 although the note itself names only customer 12005. The
    // expectations below show that the note's own party is the one listed.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_FORNECEDOR) VALUES (12302, 90009, 12101)"));
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    EXPECT_EQ(notasListadas(j).count(QStringLiteral("12455")), 1);

    ASSERT_TRUE(vaiPara(j, 12455));
    EXPECT_EQ(campo(j, QStringLiteral("DESC_ORIGEM")), QStringLiteral("Devolução"));
    EXPECT_EQ(campo(j, QStringLiteral("ORIGEM")), QStringLiteral("D"));
    EXPECT_EQ(campo(j, QStringLiteral("NOME_CLIENTE_FORNECEDOR")), QStringLiteral("Curtume Aquidauana Ltda"));
    EXPECT_EQ(campo(j, QStringLiteral("CODIGO_CLIENTE_FORNECEDOR")), QStringLiteral("12101"));
    EXPECT_EQ(campo(j, QStringLiteral("ID_NOTA_DEVOLUCAO")), QStringLiteral("12301"));
    EXPECT_EQ(campo(j, QStringLiteral("SITUACAO_DEV")), QStringLiteral("3"));
    EXPECT_EQ(campo(j, QStringLiteral("UF_CLIENTE_FORNECEDOR")), QStringLiteral("MS"));
    // The date comes through the incoming note of the first entry; the second entry was inserted
    // with a null reference and has none to offer.
    EXPECT_EQ(j.MainTable.fieldByName("DATA_ENTRADA").asDateTime().date(),
              QDate::currentDate().addDays(-6));

    ASSERT_TRUE(vaiPara(j, 12458));
    // The note was inserted with ORIGEM 'M', yet it is described as a return, because a return row
    // points to it.
    EXPECT_EQ(campo(j, QStringLiteral("DESC_ORIGEM")), QStringLiteral("Devolução"));
    EXPECT_EQ(campo(j, QStringLiteral("NOME_CLIENTE_FORNECEDOR")), QStringLiteral("Churrascaria Pantaneira"));
    EXPECT_EQ(campo(j, QStringLiteral("CODIGO_CLIENTE_FORNECEDOR")), QStringLiteral("12005"));
    // The return row was inserted without a situation, which is listed as 0.
    EXPECT_EQ(campo(j, QStringLiteral("SITUACAO_DEV")), QStringLiteral("0"));
}

TEST_F(NotasFiscaisTest, NoteWithoutSituation_NeverListedEvenWithEveryBoxTicked) {
    carregaNotasDemo();
    // The note is listed as cancelled in the demo data. Without a situation it matches none of the
    // letters, and a null matches no list of values in SQL.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = NULL WHERE NOTA_SAIDA = 12454"));
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    EXPECT_FALSE(notasListadas(j).contains(QStringLiteral("12457")));   // divergent: D
    EXPECT_FALSE(notasListadas(j).contains(QStringLiteral("12454")));   // pending: P
    // The 7 notes listed with every box ticked, less the one whose situation was removed.
    EXPECT_EQ(notasListadas(j).size(), 6);
}

TEST_F(NotasFiscaisTest, LeavingTheFinalDateRefreshesTheList) {
    carregaNotasDemo();
    TF_NotasFiscais& j = abreNavegador();
    // The window has to be shown and active, as focus changes reach only widgets of an active
    // window.
    showActive(j);
    j.combo_empresas->setKeyValue(10);
    j.CkbCanceladas->setChecked(true);
    // Company and box were set without a search, so the list can be filled only by the focus
    // leaving this date.
    j.ZozazoDateTimeEdit2->setFocus();
    j.B_Sair->setFocus();   // not Localiza: leaving the date is what refreshes
    QCoreApplication::processEvents();
    EXPECT_EQ(notasListadas(j), QStringList{QStringLiteral("12454")});
}

// --- History, colours ---------------------------------------------------------------

TEST_F(NotasFiscaisTest, History_FlagFollowsEachScrollAndTheWindowShowsTheNotesRows) {
    carregaNotasDemo();
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12452));
    EXPECT_TRUE(j.btnHistorico->isEnabled());
    ASSERT_TRUE(vaiPara(j, 12451));
    // The button is enabled on the note before and disabled here, so its state follows the current
    // row and not the list as a whole.
    EXPECT_FALSE(j.btnHistorico->isEnabled());
    // Rows written after the list opened count when the clerk comes back to the note.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.HISTORICO_ALTERACAO_NF_SAIDA (SEQUENCIAL_NOTA_SAIDA, DATA, USUARIO, "
                           "NOME_TABELA, NOME_CAMPO, VALOR_ANTERIOR, VALOR_NOVO) VALUES (90002, SYSDATE, 'FISCAL', "
                           "'NOTA_SAIDA', 'PLACA_VEICULO', 'HQR1A23', 'HQR1A32')"));
    // The flag is renewed by a scroll, so the test has to leave 12451 and come back; locating the
    // row it is already on would not move the table.
    ASSERT_TRUE(vaiPara(j, 12450));
    ASSERT_TRUE(vaiPara(j, 12451));
    EXPECT_TRUE(j.btnHistorico->isEnabled());
    EXPECT_EQ(campo(j, QStringLiteral("HISTORICO")), QStringLiteral("1"));
    // The renewed flag is written into the listed row, and must not count as an edit waiting to be
    // saved.
    EXPECT_FALSE(j.MainTable.updatesPending());

    ASSERT_TRUE(vaiPara(j, 12452));
    runner.expectForm<TF_HistoricoAlteracaoNFSaida>([](TF_HistoricoAlteracaoNFSaida& h) {
        // The window receives the sequential key of note 12452, not the printed number; the
        // history rows are tied to that key.
        EXPECT_EQ(h.SequencialNota, 90003);
        QStringList campos;
        for (h.Q_Historico.first(); !h.Q_Historico.eof(); h.Q_Historico.next())
            campos << h.Q_Historico.fieldByName("NOME_CAMPO").asString();
        EXPECT_EQ(campos, (QStringList{QStringLiteral("PESO_BRUTO"), QStringLiteral("QUANTIDADE_VOLUMES")}));
        // Sorting by a title keeps the note's rows.
        h.DBGrid1TitleClick(h.DBGrid1, h.DBGrid1->columnByField(QStringLiteral("VALOR_NOVO")));
        // The two rows are still those of this note: sorting must not drop the restriction to
        // SequencialNota.
        EXPECT_EQ(h.Q_Historico.recordCount(), 2);
        h.Q_Historico.first();
        EXPECT_EQ(h.Q_Historico.fieldByName("VALOR_NOVO").asString(), QStringLiteral("412"));
        h.close();
    });
    EXPECT_TRUE(click(j, QStringLiteral("btnHistorico")));
}

TEST_F(NotasFiscaisTest, RowColours_FollowTheColoursTheServerGaveTheBoxes) {
    carregaNotasDemo();
    // Takes a copy of the registered routine, replaces its body and registers it again. This must
    // happen before the window opens, since the colours are fetched from the server at that point.
    db::oracompat::Routine telas = *db.routines().find(QStringLiteral("ZELTA_NFE.DESCRICAO_SITUACAO_TELAS"));
    telas.body = [](db::oracompat::RoutineCall& call) -> QVariant {
        // The routine is asked with letters of its own: E and A stand here where the list uses G
        // and I. So note 12450, listed under G, takes the green given for E, and 12452, listed
        // under I, the navy given for A.
        static const QHash<QString, QString> cores{{QStringLiteral("E"), QStringLiteral("clGreen")},
                                                   {QStringLiteral("A"), QStringLiteral("clNavy")},
                                                   {QStringLiteral("C"), QStringLiteral("$000080FF")},
                                                   {QStringLiteral("R"), QStringLiteral("clMaroon")}};
        // The colour goes back through the second argument. The return value stays empty, as this
        // test looks at colours only.
        call.args[1] = cores.value(call.args.value(0).toString());
        return QVariant();
    };
    db.routines().add(telas);
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    // The expected colour of 12454 comes from $000080FF, whose bytes run blue, green, red: blue
    // 00, green 80, red FF, that is QColor(255, 128, 0).
    const struct {
        int nota;
        QColor cor;
    } casos[] = {{12450, ui::colors::clGreen}, {12452, ui::colors::clNavy}, {12453, ui::colors::clMaroon},
                 {12454, QColor(255, 128, 0)}};
    for (const auto& c : casos) {
        ASSERT_TRUE(vaiPara(j, c.nota));
        ui::GridCell cell;
        cell.row = j.MainTable.currentRow();
        cell.column = j.DBGrid1->columnByField(QStringLiteral("NOTA_SAIDA"));
        // Keeps the table on the cell's row during both drawing calls, because the handler takes
        // the situation from the dataset and not from the cell.
        db::DataSet::RowScope linha(j.MainTable, cell.row);
        j.DBGrid1DrawColumnCell(cell);
        EXPECT_EQ(cell.textColor, c.cor) << c.nota;
        // On the selected row of a focused grid, white replaces the situation colour. The same
        // cell is drawn again, so the colour set by the first call has to be overwritten.
        cell.selected = cell.gridFocused = true;
        j.DBGrid1DrawColumnCell(cell);
        EXPECT_EQ(cell.textColor, QColor(Qt::white));
    }
}

// --- Picture ------------------------------------------------------------------------

TEST_F(NotasFiscaisTest, DemoNotes_EveryBoxTicked_PicturedAsATestArtifact) {
    carregaNotasDemo();
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    // Stops before a picture with missing notes is saved.
    ASSERT_EQ(notasListadas(j).size(), 7);
    vaiPara(j, 12452);
    // As wide as the window opens: every column shows, "CCe" and "Criação" the last ones.
    const int largura = j.width();
    // Only the height changes. The width is read before this so that the grabbed image can be
    // compared with the width the window opened with.
    j.resize(largura, 560);
    QCoreApplication::processEvents();
    int colunas = 0;
    // Adds up the widths of the columns; a sum above the viewport's width would push the last ones
    // out of sight behind a scroll bar.
    for (int c = 0; c < j.DBGrid1->view()->header()->count(); ++c) colunas += j.DBGrid1->view()->columnWidth(c);
    EXPECT_LE(colunas, j.DBGrid1->view()->viewport()->width());
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    // Creates the folder when it is missing, since saving an image does not create directories.
    QDir().mkpath(pasta);
    const QImage imagem = j.grab().toImage();
    EXPECT_EQ(imagem.width(), largura);
    EXPECT_TRUE(imagem.save(pasta + QStringLiteral("/TF_NotasFiscais_demo.png")));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The browser's statement finds its notes, the referenced note and each note's
// sub-rows through the schema's indexes: SQLite builds no throw-away index
// over the outgoing notes on an open, and scans no note table row by row.
TEST_F(NotasFiscaisTest, Opening_TheStatementIsServedByTheSchemasIndexes) {
    // Asks the engine for the plan of the browser's own statement, so a change in that SQL is
    // checked here without a copy to keep in step. No window is opened and no demo notes are
    // loaded.
    const QStringList steps = db.engine().explain(notasfiscais::sqlNotas()).steps;
    // An empty plan would let the loops below pass without checking anything.
    ASSERT_FALSE(steps.isEmpty());
    const QString plano = steps.join(u'\n');
    // Only the grouped first entry of each return (EN, a derived table no
    // schema index can reach) is searched through an index SQLite builds.
    for (const QString& passo : steps) {
        // The steps may be indented, hence the trim. The blank after EN keeps longer aliases that
        // begin with the same letters from being excused.
        if (!passo.trimmed().startsWith(QLatin1String("SEARCH EN "))) {
            // SQLite writes AUTOMATIC in a plan step when it builds an index for the duration of
            // the query.
            EXPECT_FALSE(passo.contains(QLatin1String("AUTOMATIC"))) << passo.toStdString();
        }
    }
    // Both indexes are asked for by name, so renaming either one in the schema requires the same
    // change here.
    EXPECT_TRUE(plano.contains(QLatin1String("NOTA_SAIDA_EMPRESA_EMISSAO"))) << plano.toStdString();
    EXPECT_TRUE(plano.contains(QLatin1String("NOTA_SAIDA_NOTA_FISCAL"))) << plano.toStdString();
    // A step fails only when it holds both words; scans of other sources, such as a small list of
    // values, are accepted.
    for (const QString& passo : steps)
        EXPECT_FALSE(passo.contains(QLatin1String("SCAN")) && passo.contains(QLatin1String("NOTA_SAIDA")))
            << passo.toStdString();
}

} // namespace
} // namespace zelta::test
