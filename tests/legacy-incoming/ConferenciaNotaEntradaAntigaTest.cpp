// The conference tab of an earlier incoming note and what reads it: the
// divergences (obligatory ones in red), the server's comparison per material
// of the note with its physical reception (a shortfall beyond the company's
// weight-loss limit in red, and it stops a return's closing), the components
// of composite materials beneath their row, and the payment protocol.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "tests/uisupport/Artefatos.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

#include <QDialog>
#include <QImage>
#include <QPainter>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

// Note 300002 (vacuum bags, 23.520 kg in 980 boxes, company 11) was received
// at the plant short: 970 boxes weighing 23.348,750 kg, against a weight-loss
// limit of 0,5%. The company counts its receptions by shipped quantity.
class ConferenciaNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    // Builds on the rows of the base fixture, so the base SetUp has to run first: the updates
    // below touch a parameter row and a note item that must already be there.
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        // The reception reaches the note through no key of its own, only through company 11,
        // number 10144, series '2' and the entity of supplier 11102, so all four must go on
        // matching note 300002. The entity comes from a SELECT on the supplier; without that
        // supplier the statement inserts no row and raises no error. Product 91002 ties the
        // received item to material 11002. The texts pass through fromUtf8 because descriptions
        // such as "vácuo" carry accents.
        for (const char* sql : {
                 "UPDATE ZELTA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = 0.5 WHERE CODIGO_EMPRESA = 11",
                 "UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CAIXA = 980 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000021",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, "
                 "APURACAO_QUANTIDADE_EXPEDIDA) VALUES (91002, 'P91002', 11002, 'Embalagem a vácuo 30x40', 1)",
                 "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, "
                 "NUMERO_NOTA_ENTRADA, SERIE, DATA_RECEPCAO) SELECT 8102, 11, ID_ENTIDADE, 10144, '2', TRUNC(SYSDATE) - 4 "
                 "FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11102",
                 "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                 "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (81021, 8102, 91002, 970, 23348.750)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Runs `acao` on the note's window; a note left with divergences asks before it closes.
    void naNota(int nota, const std::function<void(Detalhe&)>& acao) {
        // The tests open note 300002 through this wrapper. An ASSERT that fails inside `acao`
        // leaves only `acao`: the steps after it, the cancel and the expected question included,
        // still run.
        altera(nota, [&](Detalhe& d) {
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            acao(d);
            // An edit left pending by the action is dropped here, so what the action typed in the
            // header is not saved as the window closes. In Browse there is nothing to cancel.
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
            // The situation is read after the action, not before it, because the action may change
            // it: a note that the action closes ends in "F" and asks nothing on leaving.
            if (d.Situacao() == QLatin1String("D"))
                dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                               ui::mrYes);
        });
        // The checks wait until `altera` has returned, since the question about remaining
        // divergences belongs to the closing of the window and not to the action.
        dialogs.verify();
        runner.verify();
        // Frees the form so that the next call in the same test starts from a new one and reads
        // the rows as they are by then. Tests that change the database between two calls, or loop
        // over cases, count on this.
        F_Nota_Entrada->free();
    }
    // Defined further down. A test calls it when it wants composite materials; without it the
    // note's product has no composition.
    void kitDeFilmes();
    // Asks the grid's draw handler how it would paint one cell, without painting anything: the
    // cell is filled in, handed to onDrawCell and returned with whatever the handler changed.
    // `linha` counts from 0. The text starts black, so a red result can only come from the
    // handler, and a grid without a handler gives the cell back black.
    static ui::GridCell pinta(ui::DataGrid& g, int linha, const char* campo, bool selecionada = false) {
        ui::GridCell c;
        c.row = linha;
        c.column = g.columnByField(QString::fromLatin1(campo));
        c.selected = selecionada;
        c.textColor = Qt::black;
        if (g.onDrawCell) g.onDrawCell(c);
        return c;
    }
};

// The server's comparison, worked out by hand: what arrived less what the
// note says, the 0,5% of the note's weight it accepts, and the kilograms
// beyond it that only an adjustment or a document settles.
TEST_F(ConferenciaNotaEntradaAntiga, TheReceptionComparisonMeasuresTheShortfallBeyondTheLimit) {
    // Worked from a note of 23.520 kg: 0,5% of it is 117,6 kg. Received less noted is 23.348,75 -
    // 23.520 = -171,25, and 171,25 - 117,6 leaves 53,65 to settle by hand. The adjustment brings
    // the difference to -111,125, inside the 117,6, so 0 remains; its 3 pieces turn -10 into -7.
    // The complement adds 47,5 kg to what was due: -218,75, and 218,75 - 117,6 = 101,15. At 1% the
    // allowance is 235,2 kg, more than the whole shortfall.
    const struct {
        const char* caso;
        const char* preparo;
        const char* difPeso;
        const char* manual;
        const char* difQtde;
    } casos[] = {
        {"short beyond the limit", nullptr, "-171.25", "53.65", "-10"},
        {"an entry adjustment of 60,125 kg settles it",
         "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, CODIGO_MATERIAL, "
         "SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE, QUANTIDADE_PECAS, OPERACAO) VALUES (1, 11002, 300002, 60.125, 3, 'E')",
         "-111.125", "0", "-7"},
        {"a return of the 10 boxes missing issued to the supplier", "RETORNO", "0", "0", "0"},
        {"the supplier's closed complement of 2 boxes, 47,5 kg (another supplier's of the same number counts nothing)",
         "COMPLEMENTO", "-218.75", "101.15", "-12"},
        {"the adjustment taken back, a limit of 1% accepts the shortfall",
         "UPDATE ZELTA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = 1 WHERE CODIGO_EMPRESA = 11", "-171.25", "0", "-10"},
    };
    // Each case starts by removing what an earlier one added, so no two add up. The weight-loss
    // limit is not put back here, which is why the case that raises it to 1% has to stay last: a
    // case after it would be measured against 235,2 kg instead of 117,6.
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE"));
        // Deleting the item is enough to undo the return in the comparison; its headers stay
        // behind. Their ids are fixed, so the "RETORNO" preparation can run only once in this
        // loop.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_NOTA_DEVOLUCAO"));
        // Items go before the notes they belong to, so no item is left pointing at a deleted note.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (300091, 300092)"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (300091, 300092)"));
        // `preparo` is either null, one SQL statement or one of two words that stand for several
        // statements. The words must be tested before the last branch, which would send them to
        // the database as SQL.
        if (c.preparo && QByteArray(c.preparo) == "RETORNO") {
            // The return hangs on the incoming note through three links: outgoing note 98102, the
            // return made on it, and the entry row naming 300002. Its 171,25 kg and 10 boxes equal
            // the shortfall, so both differences come to 0.
            for (const char* sql : {
                     "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO) "
                     "VALUES (98102, 11, 40131, 'I')",
                     "INSERT INTO ZELTA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_FORNECEDOR) "
                     "VALUES (2, 98102, 11102)",
                     "INSERT INTO ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
                     "SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 2, 300002)",
                     "INSERT INTO ZELTA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
                     "CODIGO_MATERIAL, QUANTIDADE_DIGITADA, QUANTIDADE_CAIXA_DIGITADA) VALUES (2, 2, 11002, 171.25, 10)",
                 })
                db.exec(QString::fromUtf8(sql));
        } else if (c.preparo && QByteArray(c.preparo) == "COMPLEMENTO") {
            // Both notes name 10144, series '2', as the note they complement, and both are closed;
            // they differ in the supplier. Only 300091, of supplier 11102, may count. Were 300092
            // taken as well, its 900 kg and 40 boxes would push the differences to -1.118,75 kg
            // and -52.
            for (const char* sql : {
                     "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                     "NUMERO_NOTA, SERIE, SITUACAO, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (300091, 11, 11102, "
                     "10151, '2', 'F', 10144, '2')",
                     "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                     "QUANTIDADE, QUANTIDADE_CAIXA) VALUES (3000911, 300091, 11002, 47.5, 2)",
                     "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                     "NUMERO_NOTA, SERIE, SITUACAO, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (300092, 11, 11101, "
                     "50299, '2', 'F', 10144, '2')",
                     "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                     "QUANTIDADE, QUANTIDADE_CAIXA) VALUES (3000921, 300092, 11002, 900, 40)",
                 })
                db.exec(QString::fromUtf8(sql));
        } else if (c.preparo) {
            db.exec(QString::fromUtf8(c.preparo));
        }
        // The package function is read as a table, so the test sees the columns the server
        // computes, with no window between. A fresh query per case reads the rows just prepared.
        db::Query r(DataBaseName());
        r.open(QStringLiteral("SELECT R.* FROM TABLE(ZELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(300002)) R"));
        // One material, one row, even in the complement's case, which adds a second note of the
        // same material. This is an ASSERT because the fields below need a row to read; its
        // failure ends the remaining cases too.
        ASSERT_EQ(r.rowCount(), 1) << c.caso;
        EXPECT_EQ(r.fieldByName("CODIGO_MATERIAL").asInteger(), 11002) << c.caso;
        // The note's weight stays 23.520 in every case. The complement changes the difference but
        // not this column, nor the base of the percentage: 0,5% of 23.567,5 would leave 100,9125
        // by hand instead of 101,15.
        EXPECT_EQ(r.fieldByName("PESO_NOTA").asDecimal(), core::Decimal::parse(QStringLiteral("23520"))) << c.caso;
        EXPECT_EQ(r.fieldByName("PESO_RECEPCAO").asDecimal(), core::Decimal::parse(QStringLiteral("23348.75"))) << c.caso;
        // The difference is signed, negative when goods are missing, while the manual part is a
        // positive quantity beyond the limit. Decimals are compared exactly, so no rounding margin
        // hides a wrong third digit.
        EXPECT_EQ(r.fieldByName("DIFERENCA_PESO").asDecimal(), core::Decimal::parse(QString::fromLatin1(c.difPeso))) << c.caso;
        EXPECT_EQ(r.fieldByName("DIFERENCA_AJUSTE_MANUAL").asDecimal(), core::Decimal::parse(QString::fromLatin1(c.manual)))
            << c.caso;
        EXPECT_EQ(r.fieldByName("DIFERENCA_QTDE").asDecimal(), core::Decimal::parse(QString::fromLatin1(c.difQtde))) << c.caso;
        // The advice on how to resolve is expected in each case, also where the return brings the
        // differences to 0.
        EXPECT_FALSE(r.fieldByName("COMO_RESOLVER").asString().isEmpty()) << c.caso;
    }
}

// Closing a return without physical reception whose reason is a weight loss
// stops while a material lost more than the limit; any other bulletin, or a
// loss within the limit, closes.
TEST_F(ConferenciaNotaEntradaAntiga, TheWeightBreakStopsTheClosingOfAReturnBeyondTheLimit) {
    // Two reasons are created that differ in QUEBRA_PESO, 71 with 1 and 72 with 0; that flag, not
    // the description, is what the cases below vary. The note's recorded divergences are removed
    // so that they play no part in the result.
    for (const char* sql : {
             "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1 WHERE CODIGO_CATEGORIA = 1101",
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 9878.40, SITUACAO = 'A', REGRA_FINANCEIRA_DEVOLUCAO = 'R' "
             "WHERE SEQUENCIAL_NOTA_ENTRADA = 300002",
             "INSERT INTO ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (SEQUENCIAL_MOTIVO_DEVOLUCAO, CODIGO_MOTIVO, DESCRICAO, "
             "QUEBRA_PESO) VALUES (71, 71, 'Quebra de peso no transporte', 1)",
             "INSERT INTO ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (SEQUENCIAL_MOTIVO_DEVOLUCAO, CODIGO_MOTIVO, DESCRICAO, "
             "QUEBRA_PESO) VALUES (72, 72, 'Produto avariado', 0)",
             "DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 300002",
         })
        db.exec(QString::fromUtf8(sql));
    // The server finds nothing else to say of the note: a closing not stopped ends in "F".
    db::oracompat::Routine valida;
    // The validation procedure is registered with an empty body: it takes the note's number and
    // writes nothing, so it adds no divergence and the only thing left to stop the closing is the
    // weight check.
    valida.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA");
    valida.kind = db::oracompat::Routine::Procedure;
    valida.params = {{QStringLiteral("P_NOTA"), db::ParamDirection::In,
                      db::oracompat::SqlType::of(db::oracompat::SqlType::Number)}};
    valida.body = [](db::oracompat::RoutineCall&) -> QVariant { return QVariant(); };
    db.routines().add(valida);
    // The shortfall is 171,25 kg throughout. It exceeds the 117,6 kg of 0,5% and fits the 235,2 kg
    // of 1%. A limit of 0 means that no limit is checked, not that no loss is tolerated, or the
    // third case would stop. The last two cases keep 0,5% and change one condition each: the
    // reason's flag, then the physical reception.
    const struct {
        const char* caso;
        int motivo, recepcaoFisica;
        const char* limite;
        bool para;
    } casos[] = {
        {"weight loss beyond 0,5%", 71, 0, "0.5", true},
        {"within a limit of 1%", 71, 0, "1", false},
        {"no limit set", 71, 0, "0", false},
        {"another reason", 72, 0, "0.5", false},
        {"received physically", 71, 1, "0.5", false},
    };
    // Raised before use, so the bulletins get 98201 to 98205, one per case.
    int id = 98200;
    for (const auto& c : casos) {
        // The note has a single bulletin at a time; with an earlier one left in place, its reason
        // could decide the case as well.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO, "
                               "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_MOTIVO_DEVOLUCAO, GERA_RECEPCAO_FISICA, OPERACAO) "
                               "VALUES (%1, 'A', 300002, %2, %3, 'I')")
                    .arg(++id)
                    .arg(c.motivo)
                    .arg(c.recepcaoFisica));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = %1 WHERE CODIGO_EMPRESA = 11")
                    .arg(QLatin1String(c.limite)));
        // A case that closes leaves the note in "F", so each one puts it back to "A" before the
        // window opens and reads it.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 300002"));
        naNota(300002, [&](Detalhe& d) {
            ASSERT_TRUE(d.GroupBox6->isVisibleTo(d.TabSheetDados)) << c.caso;
            // The message has to be expected before the click, because it appears while the click
            // is still being handled.
            if (c.para)
                dialogs
                    .expect(QStringLiteral("Existe divergência, por favor verificar na aba conferência, detalhes da "
                                           "recepção física (Diferença)!"))
                    .type(ui::mtError);
            // A refused closing leaves the click as an Abort, which is swallowed here for every
            // case. Whether the closing stopped is therefore judged by the message and by the
            // stored situation, not by the exception.
            try {
                ui::performClick(d.b_conferir_nota);
            } catch (const Abort&) {
            }
        });
        // Read from the table after the window is gone, so it shows what was really saved: "A"
        // when stopped, "F" when closed.
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300002"))
                      .toString(),
                  c.para ? QStringLiteral("A") : QStringLiteral("F"))
            << c.caso;
    }
}

// The tab lists the note's divergences (obligatory red, the selected row on
// the selection colour) and the comparison in its formats, the shortfall red
// and bold with how to resolve it beneath; without composite materials there
// is no second level, with them each material opens with its components.
TEST_F(ConferenciaNotaEntradaAntiga, TheTabShowsTheDivergencesAndTheComparison) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    naNota(300002, [&](Detalhe& d) {
        escolhe(d, d.TabSheetConferencia);
        ASSERT_TRUE(d.Q_Compra.active());
        ASSERT_GE(d.Q_Compra.rowCount(), 1);
        // locate both finds the obligatory divergence and moves the query to it. recNo counts from
        // 1 and the grid's rows from 0, hence the - 1: record 3 is row 2. When none is found, -1
        // fails the next assertion before any cell is asked for.
        const int obrigatoria = d.Q_Compra.locate(QStringLiteral("TIPO"), QStringLiteral("O")) ? d.Q_Compra.recNo() - 1 : -1;
        ASSERT_GE(obrigatoria, 0);
        EXPECT_EQ(pinta(*d.cxGrdConferencia, obrigatoria, "OCORRENCIA").textColor, QColor(Qt::red));
        // The same cell again, now selected: the selection's white text on dark blue takes over
        // from the red, which would be hard to read on that background.
        const ui::GridCell selecionada = pinta(*d.cxGrdConferencia, obrigatoria, "OCORRENCIA", true);
        EXPECT_EQ(selecionada.background, QColor(10, 36, 106));
        EXPECT_EQ(selecionada.textColor, QColor(Qt::white));

        ui::DataGrid& g = *d.RecepcaoFisica;
        ASSERT_EQ(d.Q_DivergenciaRecepcaoFisica.rowCount(), 1);
        // Reads row 0 as the user sees it, so the formats are tested along with the values:
        // weights with three decimals, counts with two, comma for decimals and point for
        // thousands.
        const auto texto = [&g](const char* campo) { return g.displayText(0, g.columnByField(QString::fromLatin1(campo))); };
        EXPECT_EQ(texto("PESO_NOTA"), QStringLiteral("23.520,000"));
        EXPECT_EQ(texto("PESO_RECEPCAO"), QStringLiteral("23.348,750"));
        EXPECT_EQ(texto("DIFERENCA_PESO"), QStringLiteral("-171,250"));
        EXPECT_EQ(texto("QTDE_NOTA"), QStringLiteral("980,00"));
        // The leading blanks are part of the text and must match.
        EXPECT_EQ(texto("TOLERANCIA_DESC"), QStringLiteral("    0,50%"));
        const ui::GridCell falta = pinta(g, 0, "DIFERENCA_PESO");
        EXPECT_EQ(falta.textColor, QColor(Qt::red));
        EXPECT_TRUE(falta.bold);
        // The advice names the 53,650 kg beyond the limit, not the whole shortfall of 171,250 kg.
        EXPECT_TRUE(d.mmResolucaoDivergecia->toPlainText().contains(QStringLiteral("53,650 kg")))
            << d.mmResolucaoDivergecia->toPlainText().toStdString();
        // Product 91002 has no composition yet, so this must be checked before the kit is created
        // below.
        EXPECT_FALSE(g.hasDetailLevel());
    });
    // The kit is added between two windows: the first has been freed, and the second finds the
    // compositions as it opens.
    kitDeFilmes();
    naNota(300002, [&](Detalhe& d) {
        escolhe(d, d.TabSheetConferencia);
        ui::DataGrid& g = *d.RecepcaoFisica;
        ASSERT_TRUE(g.hasDetailLevel());
        // Already open when the tab is shown; the test does nothing to expand it.
        EXPECT_TRUE(g.isExpanded(0));
        // The kit itself, as received, then its films.
        const QList<int> componentes = g.detailRows(0);
        ASSERT_EQ(componentes.size(), 3);
        // Of the detail columns, 0 holds the product's code and description, 4 the quantity and 5
        // the weight. The four leading blanks indent the component beneath its material.
        EXPECT_EQ(g.detailText(componentes[0], 0), QStringLiteral("    P91002 - Embalagem a vácuo 30x40"));
        EXPECT_EQ(g.detailText(componentes[0], 4), QStringLiteral("970,00"));
        EXPECT_EQ(g.detailText(componentes[1], 0), QStringLiteral("    P91021 - Filme inferior 30x40"));
        // Half of the kit's 23.348,750 kg, as each film was received with 11.674,375.
        EXPECT_EQ(g.detailText(componentes[1], 5), QStringLiteral("11.674,375"));
        // A fixed size keeps the saved picture the same from run to run.
        d.resize(1280, 720);
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Conferencia.png"));
    });
}

// Each source that moves a film for the note adds to its row: the reception
// of the material, the return lot of the note's bulletin, the order it
// re-invoiced (counted by shipped pieces, weighed by its unit) and an item
// received for another film; another supplier's reception does not. A box
// received by its composition goes under its composition's main material.
TEST_F(ConferenciaNotaEntradaAntiga, TheComponentsAddUpEverySourceThatMovesThem) {
    // The films and their compositions must exist first, since the rows below refer to products
    // 91021 and 91022 and to reception 8102 of SetUp.
    kitDeFilmes();
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_MATERIAL (ID_ITEM_RECEPCAO_MATERIAL, ID_RECEPCAO_PRODUTO, "
             "CODIGO_MATERIAL, QUANTIDADE, PESO) VALUES (1, 8102, 11021, 5, 120.5)",
             "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO, SEQUENCIAL_NOTA_ENTRADA, "
             "REFATURAMENTO, RECEPCAO_FISICA, OPERACAO) VALUES (98301, 'A', 300002, 1, 0, 'P')",
             "INSERT INTO ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV, "
             "SEQUENCIAL_PEDIDO) VALUES (1, 98301, 98401)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
             "QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA) VALUES (984011, 98401, 91022, 12.5, 3, 'P')",
             "INSERT INTO ZELTA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) "
             "VALUES (7301, 98301, 98401)",
             "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
             "SEQUENCIAL_PRODUTO) VALUES (98311, 98301, 91021)",
             "INSERT INTO ZELTA_VEN.ITEM_LOTE_DEVOLUCAO (ID_ITEM_LOTE_DEVOLUCAO, ID_LOTE_DEVOLUCAO, "
             "ID_BOLETIM_OCORRENCIA_DEV_ITEM, QUANTIDADE, PESO) VALUES (1, 7301, 98311, 2, 48.25)",
             // An inferior film received as the superior one it stands for.
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, SEQUENCIAL_PRODUTO_ORIGEM) VALUES (81024, 8102, 91021, 4, 90.5, 91022)",
             // Another supplier's reception of the same number and series.
             "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, "
             "NUMERO_NOTA_ENTRADA, SERIE, DATA_RECEPCAO) VALUES (8103, 11, 99901, 10144, '2', TRUNC(SYSDATE) - 3)",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (81031, 8103, 91021, 1, 500)",
             // A display box built by its composition, whose main component is the note's bag.
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, "
             "ROMANEIO_COMPOSICAO) VALUES (91040, 'P91040', 11040, 'Display de embalagens', 1)",
             "UPDATE ZELTA_VEN.PRODUTO SET PRINCIPAL = 1 WHERE SEQUENCIAL_PRODUTO = 91002",
             "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, QUANTIDADE) "
             "VALUES (9140, 91040, 91002, 10)",
             "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, QUANTIDADE) "
             "VALUES (9141, 91040, 91021, 20)",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (81025, 8102, 91040, 1, 250.8)",
             // A product of no composition of the note has no row.
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO) "
             "VALUES (91050, 'P91050', 11050, 'Fita adesiva')",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (81026, 8102, 91050, 3, 1.2)",
         })
        db.exec(QString::fromUtf8(sql));
    // Declared outside the action so that the rows can be compared after the window has been
    // closed.
    QStringList linhas;
    naNota(300002, [&](Detalhe& d) {
        escolhe(d, d.TabSheetConferencia);
        db::Query& q = d.Q_DivergenciaRecepcaoFisicaDet;
        ASSERT_TRUE(q.active());
        // Each row becomes one text such as "11022|2|11764.875|3|12.5": material, quantity and
        // weight received, then quantity and weight re-invoiced. A single comparison then covers
        // the rows, their order and their number.
        for (int i = 0; i < q.rowCount(); ++i)
            linhas << q.atRow(i, [&q] {
                QStringList l;
                for (const char* c : {"CODIGO_MATERIAL", "QTDE_RECEPCAO", "PESO_RECEPCAO", "QTDE_REFATURAMENTO",
                                      "PESO_REFATURAMENTO"})
                    l << q.fieldByName(c).asDecimal().toString();
                return l.join(u'|');
            });
    });
    // Film 11021 weighs 11.674,375 + 120,5 (material) + 48,25 (return lot) = 11.843,125; its
    // quantity 3 is one per source, not the pieces 485 + 5 + 2. Film 11022 takes the item received
    // in its place, 11.674,375 + 90,5 = 11.764,875 from 2 entries, and the order's 3 pieces and
    // 12,5. The display box counts its composition, 10 + 20 = 30. The other supplier's 500 kg and
    // the tape of 91050 show nowhere. The bag alone counts 970, as its product is set to go by
    // shipped quantity.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("11002|970|23348.75|0|0"), QStringLiteral("11021|3|11843.125|0|0"),
                                   QStringLiteral("11022|2|11764.875|3|12.5"), QStringLiteral("11040|30|250.8|0|0")}));
}

// The bags are a kit of two films, received as films.
void ConferenciaNotaEntradaAntiga::kitDeFilmes() {
    // Relies on SetUp for product 91002, the parent in both compositions, and for reception 8102,
    // which receives the films. The ids are fixed, so it can run once per test. The films share
    // the kit's figures evenly: 2 x 485 = 970 and 2 x 11.674,375 = 23.348,75 kg.
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (11021, 'Filme inferior 30x40')",
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (11022, 'Filme superior 30x40')",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO) VALUES "
             "(91021, 'P91021', 11021, 'Filme inferior 30x40')",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO) VALUES "
             "(91022, 'P91022', 11022, 'Filme superior 30x40')",
             "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, QUANTIDADE) "
             "VALUES (9101, 91002, 91021, 1)",
             "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, QUANTIDADE) "
             "VALUES (9102, 91002, 91022, 1)",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (81022, 8102, 91021, 485, 11674.375)",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (81023, 8102, 91022, 485, 11674.375)",
         })
        db.exec(QString::fromUtf8(sql));
}

// The protocol prints one block per title of the closed note, in due-date
// order, with the payee's bank only when the payee has one; a note without
// titles (or only advances) is told so and nothing is shown.
TEST_F(ConferenciaNotaEntradaAntiga, TheProtocolPrintsOneBlockPerTitle) {
    // The note is closed and has one title, of origin 'A', an advance: the button is enabled, yet
    // there is nothing to print.
    for (const char* sql : {
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 300002",
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, "
             "CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, OBSERVACAO) VALUES (96201, 11, 300002, "
             "'A', 11102, 1000, '10144', TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 10, 'Adiantamento')",
         })
        db.exec(QString::fromUtf8(sql));
    naNota(300002, [&](Detalhe& d) {
        ASSERT_TRUE(d.btnProtocolo->isEnabled());
        dialogs.expect(QStringLiteral("Não existe Protocolo a ser impresso!")).type(ui::mtWarning);
        ASSERT_TRUE(click(d, QStringLiteral("btnProtocolo")));
    });
    // Inserted out of due order, at 58, 28 and 88 days, so that the order on paper must come from
    // the due date. The advance stays, due in 10 days; if it were printed it would head the page
    // with 1.000,00. The last title has no remark, which leaves that field null.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, "
             "CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, OBSERVACAO) VALUES (96202, 11, 300002, "
             "'M', 11102, 4935.20, '10144', TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 58, 'Segunda parcela')",
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, "
             "CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, OBSERVACAO) VALUES (96203, 11, 300002, "
             "'M', 11102, 4935.20, '10144', TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 28, 'Primeira parcela')",
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, "
             "CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (96204, 11, 300002, "
             "'M', 11102, 0.01, '10144', TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 88)",
         })
        db.exec(QString::fromUtf8(sql));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 11102"));
    // Outlives the window on purpose: the pages are laid out inside the action and read after the
    // form has been freed.
    print::Document paginas;
    naNota(300002, [&](Detalhe& d) {
        // Expected before the click, since the preview opens while the click is being handled.
        // Three blocks fit on one page; reject closes the preview and lets the click return.
        runner.expect(QStringLiteral("F_Preview"), [&](QDialog& p) {
            EXPECT_EQ(static_cast<print::PreviewWindow&>(p).pageCount(), 1);
            EXPECT_TRUE(salvaArtefato(p, QStringLiteral("TF_Nota_Entrada_Detalhe_Protocolo.png")));
            p.reject();
        });
        ASSERT_TRUE(click(d, QStringLiteral("btnProtocolo")));
        // Printing leaves the query closed behind it, so the test opens it again itself to lay the
        // report out a second time.
        EXPECT_FALSE(d.Q_Protocolo.active());
        // The same report laid out, to read its blocks.
        d.Q_Protocolo.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 300002}});
        // The report holds only a pointer to this pipeline, which in turn reads the query, so both
        // must stay alive and the query open until prepare has returned. Closing it afterwards
        // leaves the form as the print did.
        print::DataSetPipeline dados(d.Q_Protocolo);
        print::Report r;
        d.MontaProtocolo(r);
        r.data = &dados;
        paginas = r.prepare();
        d.Q_Protocolo.close();
    });
    ASSERT_EQ(paginas.pageCount(), 1);
    const print::Page& pagina = paginas.page(0);
    QStringList valores, cortes, bancos;
    // Starts above any position on the page, so the first block passes; from then on each value
    // must lie strictly lower than the one before, which proves that the list follows the page
    // from top to bottom.
    double anterior = -1;
    for (const print::Item& i : pagina.items()) {
        if (i.name == QLatin1String("dbValorTitulo")) {
            valores << i.text;
            EXPECT_GT(i.rect.top(), anterior);
            anterior = i.rect.top();
        }
        // Positions are in points, 72 to the inch: / 72 * 25.4 gives millimetres, and * 10 with
        // rounding gives whole tenths. The first line, 6,35 + 93,1 = 99,45 mm, becomes 995. With
        // blocks of equal height, a line of the second would show up midway, near 1942.
        if (i.name == QLatin1String("linCorte")) cortes << QString::number(qRound(i.rect.top() * 25.4 / 72 * 10));
        if (i.name == QLatin1String("shpBancoFav")) bancos << i.name;
    }
    EXPECT_EQ(valores, (QStringList{QStringLiteral("4.935,20"), QStringLiteral("4.935,20"), QStringLiteral("0,01")}));
    // The second block of the page keeps no cut line: 6,35 mm margin + 93,1 mm, then the third block's.
    EXPECT_EQ(cortes, (QStringList{QStringLiteral("995"), QStringLiteral("2889")}));
    // The supplier's bank was set to NULL above, so the bank's frame must be missing from all
    // three blocks, not merely empty.
    EXPECT_TRUE(bancos.isEmpty());
    const QStringList textos = pagina.texts();
    // contains compares whole texts, so each of these has to be printed as an item of its own and
    // not as part of a longer one.
    for (const char* esperado : {"Protocolo de Pagamento", "Primeira parcela", "Recepção", "Conferência", "Autorização",
                                 "NFe 10144"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n" << textos.join(u'|').toStdString();
}

} // namespace
} // namespace zelta::test
