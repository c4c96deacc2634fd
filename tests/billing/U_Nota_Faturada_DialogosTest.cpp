// The billed-invoices browser's small dialogs: the first form number, the
// value-check question, the body observation of the selected invoices and
// the volumes of the listed ones.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_AtualizaObservacaoNota.h"
#include "billing/U_Faturamento_Mensagem.h"
#include <QLabel>
#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_CTRC.h"
#include "billing/U_Fretes_CTRC.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_Numero_Nota.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"
#include "tests/uisupport/Clerk.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace zelta::test {
namespace {

class DialogosNotaFaturada : public FaturamentoTest {
protected:
    void TearDown() override {
        notas.reset();
        F_Nota_Faturada = nullptr;
        FaturamentoTest::TearDown();
    }
    TF_Nota_Faturada& abreNotas(int romaneio) {
        notas = std::make_unique<TF_Nota_Faturada>();
        notas->romaneio = romaneio;
        F_Nota_Faturada = notas.get();
        showActive(*notas);
        return *notas;
    }
    QVariant observacao(int nota) {
        return db.value(
            QStringLiteral("SELECT OBSERVACOES_CORPO FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = %1").arg(nota));
    }
    std::unique_ptr<TF_Nota_Faturada> notas;
};

struct CasoNumero {
    const char* nome;
    const char* botao;
    bool ok;
};

class NumeroNota : public DialogosNotaFaturada, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroNota, EitherButtonLeavesTheTypedNumberAndOnlyOkConfirmsIt) {
    TF_Nota_Faturada& n = abreNotas(5103);
    n.v_numero_aux = 12437;
    bool ok = !GetParam().ok;
    QString proposto;
    runner.expectForm<TF_Numero_Nota>([&](TF_Numero_Nota& d) {
        proposto = d.CurrencyEdit1->text();
        d.CurrencyEdit1->setText(QStringLiteral("250"));
        click(d, QString::fromLatin1(GetParam().botao));
        ok = d.ok;
    });
    TF_Numero_Nota d(&n);
    d.showModal();
    EXPECT_EQ(proposto, QStringLiteral("12437"));
    EXPECT_EQ(n.v_aux, QStringLiteral("250"));
    EXPECT_EQ(ok, GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(Casos, NumeroNota,
                         ::testing::Values(CasoNumero{"Confirmado", "B_OK", true},
                                           CasoNumero{"Cancelado", "B_Cancela", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(DialogosNotaFaturada, WithYesHiddenEnterAnswersNo) {
    bool confirma = true;
    runner.expectForm<TF_Faturamento_Mensagem>([&](TF_Faturamento_Mensagem& m) {
        QChar enter(13);
        m.FormKeyPress(&m, enter);
        confirma = m.confirma;
    });
    TF_Faturamento_Mensagem m;
    m.confirma = true;
    m.BitBtn3->hide();
    m.BitBtn2->setText(QStringLiteral("&Sair"));
    m.showModal();
    EXPECT_FALSE(confirma);
}

// Load 5103: 12460 has a body observation, 12461 none; 12461's twin 12460 printed in the second case.
struct CasoObservacao {
    const char* nome;
    bool acrescenta;
    const char *nota12460, *nota12461;
};

class ObservacaoNotas : public DialogosNotaFaturada, public ::testing::WithParamInterface<CasoObservacao> {};

TEST_P(ObservacaoNotas, TheSelectedGeneratedInvoicesTakeTheObservation) {
    const CasoObservacao& c = GetParam();
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGAR PELA MANHA' WHERE NOTA_SAIDA = 12460"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL WHERE NOTA_SAIDA = 12461"));
    // A printed invoice of the load in the selection keeps its text.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', OBSERVACOES_CORPO = 'IMPRESSA' "
        " WHERE SEQUENCIAL_NOTA_SAIDA = (SELECT MAX(SEQUENCIAL_NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA "
        "                                 WHERE SEQUENCIAL_ROMANEIO = 5103 AND NOTA_SAIDA NOT IN (12460, 12461))"));
    TF_Nota_Faturada& n = abreNotas(5103);
    n.b_SelecionarClick(nullptr);
    runner.expectForm<TF_AtualizaObservacaoNota>([&](TF_AtualizaObservacaoNota& d) {
        d.Memo1->setPlainText(QStringLiteral("PALETIZADO"));
        (c.acrescenta ? d.ZozazoRadioButton2 : d.ZozazoRadioButton1)->setChecked(true);
        click(d, QStringLiteral("B_OK"));
    });
    n.SpeedButton2Click();
    EXPECT_EQ(observacao(12460).toString(), QString::fromLatin1(c.nota12460));
    EXPECT_EQ(observacao(12461).toString(), QString::fromLatin1(c.nota12461));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' "
                                      "   AND SEQUENCIAL_ROMANEIO = 5103 AND OBSERVACOES_CORPO <> 'IMPRESSA'"))
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Casos, ObservacaoNotas,
                         ::testing::Values(CasoObservacao{"Sobrepor", false, "PALETIZADO", "PALETIZADO"},
                                           CasoObservacao{"Acrescentar", true, "ENTREGAR PELA MANHA PALETIZADO",
                                                          " PALETIZADO"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(DialogosNotaFaturada, TheVolumesTypedInTheListAreSavedWithTheInvoice) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 10"));
    TF_Nota_Faturada& n = abreNotas(5103);
    ASSERT_TRUE(n.Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), 12461));
    runner.expectForm<TF_Nota_Faturada_Volumes>([&](TF_Nota_Faturada_Volumes& v) {
        v.MainTable->fieldByName("QUANTIDADE_VOLUMES").setAsInteger(37);
        EXPECT_TRUE(salvaArtefato(v, QStringLiteral("TF_Nota_Faturada_Volumes.png")));
        v.Grava();
        v.close();
    });
    ASSERT_TRUE(n.b_volumes->isVisible());
    ASSERT_TRUE(click(n, QStringLiteral("b_volumes")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT QUANTIDADE_VOLUMES FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12461"))
                  .toInt(),
              37);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Load 5104 carries two of the demo bills, 101 and 102; the others belong to no invoice of it.
TEST_F(DialogosNotaFaturada, EditingTheLoadsFreightBillsListsThemInTheFreightBillWindow) {
    carregaDemo(db, {"53_fretes_ctrc.sql"});
    TF_Nota_Faturada& n = abreNotas(5104);
    QStringList numeros;
    runner.expectForm<TF_Nota_Faturada_CTRC>([&](TF_Nota_Faturada_CTRC& o) {
        EXPECT_TRUE(o.rbEditar->isChecked());
        runner.expectForm<TF_Fretes_CTRC>([&](TF_Fretes_CTRC& f) {
            EXPECT_TRUE(f.editar_frete);
            for (f.Q_Fretes.first(); !f.Q_Fretes.eof(); f.Q_Fretes.next())
                numeros << f.Q_Fretes.fieldByName("NUMERO_CTRC").asString() + u'/' +
                               f.Q_Fretes.fieldByName("SEQUENCIAL_ROMANEIO").asString();
            f.close();
        });
        click(o, QStringLiteral("SpeedButton2"));
    });
    n.DBGrid1->selectAll();
    n.b_Exportacao_Frete->setText(QStringLiteral("CTRC"));
    n.b_Exportacao_Frete->setEnabled(true);
    n.b_Exportacao_FreteClick(nullptr);
    EXPECT_EQ(numeros.join(u',').toStdString(), "101/5104,102/5104");
}

// With the demo's own freight bills the browser shows "CTRC" by itself, and
// the clerk reaches the load's bills through it.
TEST_F(DialogosNotaFaturada, TheDemosFreightBillsShowTheCtrcButtonThatLeadsToTheLoadsBills) {
    carregaDemo(db, {"53_fretes_ctrc.sql"});
    TF_Nota_Faturada& n = abreNotas(5104);
    ASSERT_TRUE(n.b_Exportacao_Frete->isVisible());
    ASSERT_TRUE(n.b_Exportacao_Frete->isEnabled());
    ASSERT_EQ(n.b_Exportacao_Frete->text(), QStringLiteral("CTRC")) << "every live invoice of the load has its bill";
    QStringList numeros;
    runner.expectForm<TF_Nota_Faturada_CTRC>([&](TF_Nota_Faturada_CTRC& o) {
        runner.expectForm<TF_Fretes_CTRC>([&](TF_Fretes_CTRC& f) {
            for (f.Q_Fretes.first(); !f.Q_Fretes.eof(); f.Q_Fretes.next())
                numeros << f.Q_Fretes.fieldByName("NUMERO_CTRC").asString() + u'/' +
                               f.Q_Fretes.fieldByName("SITUACAO").asString();
            EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Fretes_CTRC_romaneio.png")));
            f.close();
        });
        click(o, QStringLiteral("SpeedButton2"));
    });
    n.DBGrid1->selectAll();
    ui::performClick(n.b_Exportacao_Frete);
    runner.verify();
    EXPECT_EQ(numeros.size(), 2) << numeros.join(u',').toStdString();
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Invoice 12462 (order 8106) of a Brazilian slaughterhouse worth 1,000.00 while its titles add up to 999.99.
struct CasoValor {
    const char* nome;
    int trava;
    const char* linha2;
    bool simVisivel;
};

class ConferenciaValor : public DialogosNotaFaturada, public ::testing::WithParamInterface<CasoValor> {};

TEST_P(ConferenciaValor, AnOrderWorthOtherThanItsTitlesStopsOrAsksBeforePrinting) {
    const CasoValor& c = GetParam();
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 0, IMPRIME_NOTA_SAIDA = NULL"));
    parametros({{QStringLiteral("TRAVAR_FAT_VALOR_DIVERGENTE"), c.trava}});
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1000.00 WHERE SEQUENCIAL_NOTA_SAIDA = 91003"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
        "VALUES (99811, 10, '12462-1', 999.99)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PEDIDO) VALUES (99811, 91003, 8106)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (99055, 55, 'BRASIL')"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET ID_PAIS = 99055 WHERE CODIGO_EMPRESA = 10"));
    TF_Nota_Faturada& n = abreNotas(5104);
    n.selecao = {{91003, QStringLiteral("Impressa")}};
    QStringList visto;
    runner.expectForm<TF_Faturamento_Mensagem>([&](TF_Faturamento_Mensagem& m) {
        visto << m.Label1->text() << m.Label2->text()
              << (m.BitBtn3->isVisibleTo(&m) ? QStringLiteral("Sim") : QString()) << m.BitBtn2->text();
        m.BitBtn2Click();
    });
    EXPECT_THROW(n.b_imprime_notaClick(), std::exception);
    EXPECT_EQ(visto.join(u'|').toStdString(),
              (QStringLiteral("O Valor do Pedido 8106 (R$ 1.000,00) não confere |com o valor do Título (R$ 999,99)") +
               QString::fromUtf8(c.linha2))
                  .toStdString());
}

INSTANTIATE_TEST_SUITE_P(Casos, ConferenciaValor,
                         ::testing::Values(CasoValor{"Pergunta", 0, "! Deseja continuar?|Sim|&Não", true},
                                           CasoValor{"Bloqueia", 1, "!||&Sair", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace zelta::test
