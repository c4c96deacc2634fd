// The windows around the browse's slip run: the inconsistencies of a title
// behind its "Gerado" cell, and the report of the divergences the last
// homologation check found, over the demo's refused title 92902.
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/DataGrid.h"
#include "receivables/U_Rel_DivergenciaHomologacao.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QCheckBox>
#include <QDir>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

class DivergenciaHomologacao : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        carregaTodaDemo();
    }
    void TearDown() override {
        if (browse) browse->free();
        BibliotecaReceber::TearDown();
    }
    TF_Titulo_Receber_Novo& abre() {
        browse = new TF_Titulo_Receber_Novo(nullptr);
        F_Titulo_Receber_Novo = browse;
        browse->show();
        browse->CheckBox2->setChecked(true);
        browse->CheckBox3->setChecked(true);
        browse->B_PesquisaClick();
        return *browse;
    }
    // The texts of the grid's shown column of each row, in order.
    static QStringList mensagens(TF_Titulo_Receber_Inconsistencias& j) {
        QStringList l;
        db::Query& q = j.Q_Inconsistencias;
        for (q.first(); !q.eof(); q.next()) l << q.fieldByName("MENSAGEM").asString();
        return l;
    }
    TF_Titulo_Receber_Novo* browse = nullptr;
};

// Only a title without its slip and with reasons recorded offers the button;
// it lists that title's reasons in the order they were recorded.
TEST_F(DivergenciaHomologacao, TheGeradoButtonShowsTheFocusedTitlesInconsistencies) {
    TF_Titulo_Receber_Novo& b = abre();
    db::Query& q = b.Q_Titulo_Receber;
    const struct {
        int titulo;
        bool botao;
    } casos[] = {{92902, true}, {92903, false}, {92901, false}};
    for (const auto& c : casos) {
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), c.titulo));
        EXPECT_EQ(b.GeradoTemBotao(), c.botao) << c.titulo;
    }
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 92902));
    runner.expectForm<TF_Titulo_Receber_Inconsistencias>([&](TF_Titulo_Receber_Inconsistencias& j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Detalhes Inconsistência"));
        EXPECT_FALSE(j.B_Novo->isVisible());
        EXPECT_FALSE(j.B_Grava->isVisible());
        ASSERT_EQ(mensagens(j).size(), 2);
        EXPECT_TRUE(mensagens(j).first().startsWith(QStringLiteral("A conta corrente PANTANAL")));
        EXPECT_EQ(j.view_Inconsistencias->columnByField(QStringLiteral("MENSAGEM"))->caption(),
                  QStringLiteral("Inconsistência"));
        EXPECT_FALSE(
            j.view_Inconsistencias->columnByField(QStringLiteral("ID_TITULO_RECEB_INCONSISTENCIA"))->visible());
        EXPECT_TRUE(j.view_Inconsistencias->rowAutoHeight()); // a long message shows whole
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Titulo_Receber_Inconsistencias.png")));
        j.B_Sair->click();
    });
    b.view_TituloReceberGeradoButtonClick();
    runner.verify();
}

// "Novo" of the family runs the show again: the window reloads what was
// recorded meanwhile (the inconsistencies window hides the button itself).
TEST_F(DivergenciaHomologacao, NovoOfTheDetailFamilyReloadsTheWindow) {
    TF_Titulo_Receber_Novo& b = abre();
    ASSERT_TRUE(b.Q_Titulo_Receber.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 92903));
    TF_Titulo_Receber_Inconsistencias& j = *b.F_Titulo_Receber_Inconsistencias;
    j.show();
    EXPECT_TRUE(mensagens(j).isEmpty());
    b.InsereInconsistencia(QStringLiteral("Título liquidado: boleto não gerado."), 92903);
    j.B_NovoClick(j.B_Novo);
    EXPECT_EQ(mensagens(j), QStringList{QStringLiteral("Título liquidado: boleto não gerado.")});
    j.close();
}

// The report lists every divergence by label, so the two fields named "Conta
// Correspondente" print together; a divergence of a title since deleted is
// left out; the header names the account of the row that starts the page.
TEST_F(DivergenciaHomologacao, TheReportListsTheDivergencesByLabelOnLetterPaper) {
    db.exec(
        "INSERT INTO ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) VALUES "
        "(34102, 7, 92902, 'Conta Correspondente', '237', '033')");
    db.exec(
        "INSERT INTO ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) VALUES "
        "(34102, 7, 92902, 'Conta Correspondente', '23701', '03301')");
    db.exec(
        "INSERT INTO ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) VALUES "
        "(34102, 7, 99999999, 'Carteira', '109', '112')");
    TF_Rel_DivergenciaHomologacao rel;
    rel.Q_DivergenciaHomologacaoBoleto.open();
    QStringList campos;
    for (db::Query& q = rel.Q_DivergenciaHomologacaoBoleto; !q.eof(); q.next())
        campos << q.fieldByName("CAMPO_ALTERADO").asString();
    EXPECT_EQ(campos, (QStringList{"Conta Correspondente", "Conta Correspondente", QString::fromUtf8("Mora Diária"),
                                   QString::fromUtf8("Observação Boleto")}));
    rel.Q_DivergenciaHomologacaoBoleto.first();
    print::DataSetPipeline dados(rel.Q_DivergenciaHomologacaoBoleto);
    print::Report r;
    rel.MontaRelatorio(r);
    r.data = &dados;
    const print::Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    // Letter: 8.5 by 11 inches.
    EXPECT_NEAR(doc.page(0).size().width(), 612, 0.5);
    EXPECT_NEAR(doc.page(0).size().height(), 792, 0.5);
    const QStringList textos = doc.page(0).texts();
    for (const char* esperado :
         {"Divergências Homologação Boleto", "Empresa:", "341 - ITAU UNIBANCO S.A.", "0810 - Campo Grande Centro",
          "45877-1 - PANTANAL COBRANÇA ITAÚ API", "7 - Boleto Itaú PlugBoleto", "Campo Alterado", "Valor Antigo",
          "Valor Novo", "23701", "03301", "0,0470", "QUORVANE Software", "Página 1 / 1", "Usuário: OPERADOR"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                  << textos.join(u'|').toStdString();
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString& t) { return t.startsWith(u"(10)"); }))
        << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Carteira")));
    // The long new observation grows its line instead of being cut.
    EXPECT_TRUE(textos.join(u' ').replace(u'\n', u' ').contains(QStringLiteral("juros de 0,033% ao dia.")));
}

// The slip runs show it through one call: previewed, the form released, the query closed.
TEST_F(DivergenciaHomologacao, ShowingTheDivergencesPreviewsAndReleasesTheForm) {
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        EXPECT_EQ(static_cast<print::PreviewWindow&>(d).pageCount(), 1);
        ASSERT_TRUE(F_Rel_DivergenciaHomologacao);
        EXPECT_TRUE(F_Rel_DivergenciaHomologacao->Q_DivergenciaHomologacaoBoleto.active());
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Rel_DivergenciaHomologacao.png")));
        d.reject();
    });
    ExibeDivergenciasHomologacao();
    runner.verify();
    EXPECT_FALSE(F_Rel_DivergenciaHomologacao);
}

} // namespace
