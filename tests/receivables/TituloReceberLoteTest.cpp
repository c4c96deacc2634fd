// The receivable browse's "&Boletos" over the demo titles: the ticked titles'
// new slips through the batch, the stored ones through the slip window, the
// refusals recorded per title; ticking is no change of the title.
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/print/PrintServices.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "tests/netdoubles/FakeBoletoService.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

class TituloReceberLote : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
        db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;");
        browse = new TF_Titulo_Receber_Novo(nullptr);
        db::Query& q = browse->Q_Titulo_Receber;
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
        q.open();
        browse->show();
        // "Abertos" alone lists the titles not yet due: the overdue and settled ones are asked for too.
        for (QCheckBox* c : {browse->CheckBox1, browse->CheckBox2, browse->CheckBox3}) c->setChecked(true);
        browse->B_PesquisaClick();
    }
    void TearDown() override {
        browse->free();
        BibliotecaReceber::TearDown();
    }
    // The clerk ticks "Gerar" on the titles.
    void marca(std::initializer_list<int> titulos) {
        db::Query& q = browse->Q_Titulo_Receber;
        for (int t : titulos) {
            ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), t)) << t;
            q.edit();
            q.fieldByName("check").setAsInteger(1);
            q.post();
        }
    }
    QString inconsistencia(int titulo) {
        return db
            .value("SELECT MENSAGEM FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                   params({{QStringLiteral("T"), titulo}}))
            .toString();
    }
    TestModalRunner runner;
    TF_Titulo_Receber_Novo* browse = nullptr;
};

} // namespace

TEST_F(TituloReceberLote, NothingTickedIsSaid) {
    dialogs.expect(QStringLiteral("Nenhum título foi selecionado.")).type(ui::mtWarning);
    click(*browse, QStringLiteral("b_Boleto"));
    dialogs.verify();
}

// A tick is not a change to validate nor to write: the title's own window
// finds nothing pending.
TEST_F(TituloReceberLote, TickingChangesNoTitle) {
    db::Query& q = browse->Q_Titulo_Receber;
    const QString antes =
        render(db.rows("SELECT * FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92203"));
    marca({92203});
    EXPECT_EQ(q.fieldByName("check").asInteger(), 1);
    EXPECT_TRUE(salvaArtefato(*browse, QStringLiteral("TF_Titulo_Receber_Novo_Boletos.png")));
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(render(db.rows("SELECT * FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92203")), antes);
    EXPECT_TRUE(inconsistencia(92203).isEmpty());
}

// The new slip of 92201 through the batch dialog, the manual 92203 refused
// as not of a collection species, and 92281's stored slip printed as the
// dialog's choice says, without a second dialog.
TEST_F(TituloReceberLote, TheTickedTitlesSlipsAndTheirRefusals) {
    FakeBoletoService servico;
    db.exec(servico.sqlConfiguracao());
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    marca({92201, 92203, 92281});
    dialogs.expect(QStringLiteral("Confirma a geração dos boletos dos Títulos selecionados?"), ui::mrYes);
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
        EXPECT_EQ(j.SequencialTitulo, 92201);
        j.mmJustificativa->setPlainText(QStringLiteral("Boletos da carga 5104 pedidos pelo cliente."));
        click(j, QStringLiteral("B_Imprime"));
    });
    click(*browse, QStringLiteral("b_Boleto"));
    dialogs.verify();
    runner.verify();
    EXPECT_EQ(render(db.rows("SELECT SEQUENCIAL_TITULO_RECEBER, JUSTIFICATIVA FROM ZELTA_FIN.TITULO_RECEBER_BOLETO "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = 92201")),
              QStringLiteral("92201|Boletos da carga 5104 pedidos pelo cliente."));
    EXPECT_EQ(inconsistencia(92203),
              QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"));
    const QStringList impressos = impressora.printedFilePaths();
    EXPECT_TRUE(std::any_of(impressos.begin(), impressos.end(), [](const QString& f) {
        return f.endsWith(QStringLiteral("boleto_12470-1.pdf"));
    })) << impressos.join(u',').toStdString();
    EXPECT_FALSE(F_Titulo_Receber_Novo_Detalhe->ImpressaoBoletoPelaTelaTituloReceber);
    // The list was read again: the ticks are gone and 92201 counts its slip.
    db::Query& q = browse->Q_Titulo_Receber;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 92201));
    EXPECT_EQ(q.fieldByName("check").asInteger(), 0);
    EXPECT_EQ(q.fieldByName("QTDE_BOLETOS").asInteger(), 1);
}

// The run's new slips: 92905's pair (the second Caixa account) is in
// homologation, so its slip is made through the first dialog, its settings'
// snapshot kept and the clerk warned;
// the settled 92903 gets its refusal and no slip; 92202 is collected through
// the Bradesco correspondent pair, which has no homologation: refused, and the
// run ends with the divergence report.
TEST_F(TituloReceberLote, TheNewSlipsOfARun) {
    FakeBoletoService servico;
    db.exec(servico.sqlConfiguracao());
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    marca({92905, 92903, 92202});
    dialogs.expect(QStringLiteral("Confirma a geração dos boletos dos Títulos selecionados?"), ui::mrYes);
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
        j.mmJustificativa->setPlainText(QStringLiteral("Primeira cobrança pela conta nova."));
        click(j, QStringLiteral("B_Imprime"));
    });
    dialogs.expect(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!")).type(ui::mtWarning);
    runner.expect(QStringLiteral("F_Preview"), [](QDialog& d) { d.reject(); });
    click(*browse, QStringLiteral("b_Boleto"));
    dialogs.verify();
    runner.verify();
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 92905")
                  .toInt(),
              1);
    EXPECT_TRUE(inconsistencia(92905).isEmpty());
    EXPECT_FALSE(
        db.value("SELECT CHAVE_BOLETO FROM ZELTA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 10402").isNull());
    EXPECT_EQ(inconsistencia(92903), QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 92903")
                  .toInt(),
              0);
    EXPECT_TRUE(inconsistencia(92202).startsWith(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto")))
        << inconsistencia(92202).toStdString();
    EXPECT_FALSE(F_Titulo_Receber_Novo_Detalhe->ImpressaoBoletoPelaTelaTituloReceber);
}
