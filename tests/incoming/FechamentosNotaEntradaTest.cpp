// The commission and purchase-freight closings of the incoming-invoice
// detail: shown by the category, the search offering only the supplier's
// free closed entries, and the typed entry of another party, not closed or
// taken by another note warned about and cleared.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/support/DemoRows.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/ui/ToolBar.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;

// Extends the open-detail fixture with the closings' demo rows. Neither test inserts the closings
// it expects to choose from the start, 841101 and 841201, so both depend on the data loaded here.
class FechamentosNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, {"84_notas_entrada_fechamentos.sql"});
    }
    // The search offers exactly these closings; the clerk chooses one.
    void escolhe(const QStringList& oferecidos, int escolhido) {
        // The handler is only registered here and runs when a later click opens the search, so a
        // test calls escolhe before the button handler. It captures the list and the code by value
        // because both parameters are gone by then.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [oferecidos, escolhido](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            QStringList codigos;
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                codigos << p.Query.fieldByName(QStringLiteral("Código Fechamento Comissão")).asString();
            // The codes are sorted as text, so a test lists the expected ones in text order, and
            // the order the search itself uses is not checked.
            codigos.sort();
            EXPECT_EQ(codigos, oferecidos);
            // The assertion leaves only this handler: when the chosen closing is not among the
            // rows, B_OK is not clicked.
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código Fechamento Comissão"), escolhido));
            click(dlg, QStringLiteral("B_OK"));
        });
    }
    static void poe(db::Query& n, const char* campo, const QVariant& valor) {
        // Opens the record for editing only from Browse. In the refusal loops the record may still
        // be in edit from the round before, and then the value is just written.
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName(campo).setValue(valor);
    }
};

// The table's rows each miss one condition or none, so the offered list shows which condition
// excluded a row. The same ids are then typed into the field to test the exit handler, which has
// to refuse what the search hides.
TEST_F(FechamentosNotaEntrada, SalesCommissionOfTheSuppliersRepresentative) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA, ID_ENTIDADE) "
                           "VALUES (8412, 'Rota Representações', 'Rota', 11304)"));
    // historico and criacao are SQL text pasted into the statement without quotes, which is how
    // NULL and the TRUNC expression reach the database as such.
    const struct {
        int id, representante;
        const char *historico, *criacao;
    } lancamentos[] = {
        {841102, 8411, "1", "TRUNC(SYSDATE) - 3"},  // free: offered
        {841103, 8412, "2", "TRUNC(SYSDATE) - 3"},  // another party's representative
        {841104, 8411, "NULL", "TRUNC(SYSDATE) - 3"},  // not closed
        {841105, 8411, "3", "TRUNC(SYSDATE) - 3"},  // taken by another note
        {841106, 8411, "4", "TRUNC(SYSDATE) - 400"},  // before the closing started
    };
    // The last arg call takes two texts at once and fills %3 with historico and %4 with criacao,
    // although %4 stands first in the statement. Swapping the two arguments would put the date
    // into the history column.
    for (const auto& l : lancamentos)
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA, "
                               "CODIGO_REPRESENTANTE, DATA_CRIACAO, VALOR, ID_HISTORICO_CALCULO_COMISSAO) VALUES "
                               "(%1, 10, %2, %4, 873.41, %3)")
                    .arg(l.id)
                    .arg(l.representante)
                    .arg(QLatin1String(l.historico), QLatin1String(l.criacao)));
    // Makes note 110001 the holder of 841105. Without this link the row would meet the same
    // conditions as 841102 and would have to be offered too.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_CONTA_CORRENTE_AGENTE = 841105 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    altera(110084, [&](Detalhe& d, db::Query& n) {
        // The rest of the lambda makes sense only when the note's category asks for the commission
        // closing, so a false flag ends it here.
        ASSERT_TRUE(d.valida_comissao);
        EXPECT_FALSE(d.PnlContaCorrente->isHidden());
        EXPECT_TRUE(d.Pnl_FechamentoComissaEntidade->isHidden());
        // The note's own closing is still offered to it.
        escolhe({QStringLiteral("841101"), QStringLiteral("841102")}, 841102);
        // The button is enabled by hand and its handler called directly, so this step does not
        // test when the window itself enables the button.
        d.SbtContaCorrente->setEnabled(true);
        d.SbtContaCorrenteClick(d.SbtContaCorrente);
        runner.verify();
        EXPECT_EQ(n.fieldByName("ID_CONTA_CORRENTE_AGENTE").asInteger(), 841102);
        // Delivers the events still queued after the choice, so that the picture taken next shows
        // their effect.
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_fechamento_comissao.png"));
        const QString invalida = QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!");
        // 841103 is closed, free and recent, and only its representative differs, so it has a
        // message of its own. The others share the general one, including 999999, a code this test
        // never inserts.
        const struct {
            int id;
            QString mensagem;
        } recusados[] = {
            {841103, QStringLiteral("Fornecedor informado na nota diferente do representante informado no fechamento da comissão!")},
            {841104, invalida},
            {841105, invalida},
            {841106, invalida},
            {999999, invalida},
        };
        // Each round ends with the field cleared, so the next id is written into an empty field
        // and a value left from the round before cannot pass for the new one.
        for (const auto& r : recusados) {
            SCOPED_TRACE(r.id);
            poe(n, "ID_CONTA_CORRENTE_AGENTE", r.id);
            // The warning is announced before the exit handler runs, because the handler raises it
            // during the call.
            dialogs.expect(r.mensagem).type(ui::mtWarning);
            d.DBContaCorrenteExit(d.DBContaCorrente);
            dialogs.verify();
            EXPECT_TRUE(n.fieldByName("ID_CONTA_CORRENTE_AGENTE").isNull());
        }
        // Without a supplier the search only asks for one.
        poe(n, "CODIGO_FORNECEDOR", QVariant());
        // No search is announced with escolhe this time: the handler has to stop at the warning.
        dialogs.expect(QStringLiteral("Informe o Fornecedor!")).type(ui::mtWarning);
        d.SbtContaCorrenteClick(d.SbtContaCorrente);
        dialogs.verify();
    });
}

// Follows the commission test with the entity's panel, button and field in place of the
// representative's. The rows here vary the type, species, entity and date, and all of them are
// closed.
TEST_F(FechamentosNotaEntrada, PurchaseFreightClosingOfTheSuppliersEntity) {
    // Species 8412 differs by GERAR_TITULO = 1, which is what keeps 841203 out of the search
    // although its type, entity and date fit.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, GERAR_TITULO) "
                           "VALUES (8412, 'Frete com título', 1)"));
    const struct {
        int id, entidade, especie;
        const char *tipo, *criacao;
    } lancamentos[] = {
        {841202, 11304, 8411, "CG", "TRUNC(SYSDATE) - 3"},   // a commission, not a freight
        {841203, 11304, 8412, "FG", "TRUNC(SYSDATE) - 3"},   // its species makes its own title
        {841204, 11301, 8411, "FG", "TRUNC(SYSDATE) - 3"},   // another entity's
        {841205, 11304, 8411, "FG", "TRUNC(SYSDATE) - 400"}, // before the closing started
    };
    // Each arg call fills the lowest marker left, so especie goes to %4 and criacao to %5 although
    // %5 comes first in the text. Row 841203 becomes (841203, 11304, 1093.57, 'FG', TRUNC(SYSDATE)
    // - 3, 8412, 1).
    for (const auto& l : lancamentos)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, VALOR, "
                               "TIPO, DATA_CRIACAO, SEQUENCIAL_ESPECIE_COMISSAO, ID_HISTORICO_COMISSAO_ENTIDADE) VALUES "
                               "(%1, %2, 1093.57, '%3', %5, %4, 1)")
                    .arg(l.id)
                    .arg(l.entidade)
                    .arg(QLatin1String(l.tipo))
                    .arg(l.especie)
                    .arg(QLatin1String(l.criacao)));
    altera(110085, [&](Detalhe& d, db::Query& n) {
        ASSERT_TRUE(d.valida_fechamento_frete_compra);
        EXPECT_TRUE(d.PnlContaCorrente->isHidden());
        EXPECT_FALSE(d.Pnl_FechamentoComissaEntidade->isHidden());
        EXPECT_EQ(d.Lb_ComissaoEntidade->text(), QStringLiteral("Fechamento Frete Compra"));
        // None of the four rows inserted above may appear beside the demo's closing.
        escolhe({QStringLiteral("841201")}, 841201);
        d.b_comissaoentidadeClick(d.b_comissaoentidade);
        runner.verify();
        EXPECT_EQ(n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").asInteger(), 841201);
        const QString naoLocalizado = QStringLiteral(
            "Código de Fechamento não Localizado!\rVerifique se o Frete Compra foi fechado ou \rSe este fechamento já foi "
            "relacionado a um outra Nota Entrada ou \rSe está setado a Data de Início do Processo de Fechamento de Frete "
            "Compra no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar título a "
            "pagar!");
        // Only 841204 fails on the entity alone and gets the message about the supplier. The other
        // three are reported as not found, with the one text that lists the possible reasons.
        const struct {
            int id;
            QString mensagem;
        } recusados[] = {
            {841204, QStringLiteral("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!")},
            {841202, naoLocalizado},
            {841203, naoLocalizado},
            {841205, naoLocalizado},
        };
        for (const auto& r : recusados) {
            SCOPED_TRACE(r.id);
            poe(n, "ID_CONTA_CORRENTE_ENTIDADE", r.id);
            dialogs.expect(r.mensagem).type(ui::mtWarning);
            d.DBE_ComissaoEntidadeExit(d.DBE_ComissaoEntidade);
            dialogs.verify();
            EXPECT_TRUE(n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").isNull());
        }
    });
}

} // namespace
} // namespace zelta::test
