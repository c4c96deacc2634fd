// One load from billing to the fiscal-document manager over the demo
// database: the ready load is billed into invoices with titles, slips and
// digitable lines; "&eDoc" opens the real manager window, connected to the
// (fake) manager service, on the load's NF-e, which the clerk sends and the
// authority authorises; the server issues the authorised invoices, so the load
// lists as authorised; the billed-invoices browser then lists the load's invoices.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Nota_Faturada.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Boletos.h"
#include "receivables/U_BoletoAPI.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QDialog>
#include <memory>

namespace zelta::test {
namespace {

class PontaAPonta : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"20_cobranca_caixa.sql", "21_boletos.sql", "23_faturamento_carga.sql",
                         "52_nfe_faturamento_carga.sql"});
        RegistraTF_eDoc();
        // The library's start-up gives the managers the slip services.
        servicosAnteriores = servicosBoleto();
        RegistraClienteBoletoAPI();
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("P"), service.port()}}));
        service.on(QStringLiteral("nfe"), QStringLiteral("envia"), [](const netdoubles::FakeManagerService::Call&) {
            return QStringLiteral("OK");
        });
        // The tax authority authorises every note of the load the service is asked about.
        service.on(QStringLiteral("nfe"), QStringLiteral("consulta"), [this](const netdoubles::FakeManagerService::Call& c) {
            consultas << c.param(QStringLiteral("Filtro"));
            QStringList linhas;
            for (const auto& n : db.rows(QStringLiteral("SELECT F.CHAVE_ACESSO, F.NUMERO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL F, "
                                                        " ZELTA_MAT.NOTA_SAIDA N WHERE N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL "
                                                        "   AND N.SEQUENCIAL_ROMANEIO = 5150 ORDER BY F.ID_NOTA_FISCAL")))
                linhas << QStringList{QStringLiteral("150300099990001"), n.value(0).toString(), QStringLiteral("100"),
                                      QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA"), QStringLiteral("S"),
                                      QString(), QString(), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                      n.value(1).toString(), QStringLiteral("1"), QString()}
                              .join(u'|');
            return linhas.join(u'\n');
        });
        service.on(QStringLiteral("*"), QStringLiteral("modo"), [](const netdoubles::FakeManagerService::Call&) {
            return QDateTime::currentDateTime().addDays(60).toString(QStringLiteral("dd/MM/yyyy 00:00:00"));
        });
    }
    void TearDown() override {
        defineServicosBoleto(servicosAnteriores);
        F_Nota_Faturada = nullptr;
        FaturamentoTest::TearDown();
    }

    QList<int> coluna(db::Query& q, const QString& campo) {
        QList<int> lista;
        if (!q.active()) return lista;
        for (int linha = 0; linha < q.rowCount(); ++linha)
            lista << q.atRow(linha, [&] { return int(q.fieldByName(campo).asInteger()); });
        return lista;
    }

    // Each title of the load with its nosso-número and stored slips.
    QString boletos() {
        QStringList l;
        for (const auto& r : db.rows(QStringLiteral(
                 "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO_BANCO, (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO B "
                 "  WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) "
                 "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA "
                 "   AND N.SEQUENCIAL_ROMANEIO = 5150 ORDER BY 1")))
            l << QStringLiteral("%1:%2:%3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return l.join(u' ');
    }

    TServicosBoleto servicosAnteriores;
    QStringList consultas;
    netdoubles::FakeManagerService service{{QStringLiteral("27415863000186"), QStringLiteral("Pantanal"),
                                            QStringLiteral("edoc"), QStringLiteral("demo")}};
};

TEST_F(PontaAPonta, TheBilledLoadsNfeAreSentThroughTheManagerAndAuthorised) {
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!"));
    ASSERT_TRUE(click(f, QStringLiteral("b_faturar")));
    dialogs.verify();

    // Invoices with titles whose slips carry their digitable lines into the NF-e.
    const auto nfe = db.rows(QStringLiteral("SELECT N.ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA N "
                                            " WHERE N.SEQUENCIAL_ROMANEIO = 5150 ORDER BY N.ID_NOTA_FISCAL"));
    ASSERT_EQ(nfe.size(), 2);
    QList<int> idsNfe;
    for (const auto& l : nfe) idsNfe << l.value(0).toInt();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_MAT.NOTA_SAIDA N "
                                      " WHERE N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = 5150 "
                                      "   AND T.LINHA_DIGITAVEL_BOLETO IS NOT NULL")).toInt(), 3);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL F, ZELTA_MAT.NOTA_SAIDA N "
                                      " WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.SEQUENCIAL_ROMANEIO = 5150 "
                                      "   AND F.LINHA_DIGITAVEL IS NOT NULL AND F.SITUACAO = 'D'")).toInt(), 2);

    const QString boletosFaturados = boletos();

    // Each instalment carries the collection species' fine (2 %) and daily
    // interest (0.033 % of its value a day), so its stored slip tells the fine
    // (value × 2 %, in cents) and each nosso-número has the Caixa's form.
    const auto titulos = db.rows(QStringLiteral(
        "SELECT T.VALOR, T.MULTA, T.MORA_DIARIA, B.LINHA_INSTRUCAO_1, T.NUMERO_TITULO_BANCO "
        "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.TITULO_RECEBER_BOLETO B "
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = 5150 "
        "   AND B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    ASSERT_EQ(titulos.size(), 3);
    for (const auto& t : titulos) {
        const qint64 centavos = qRound64(t.value(0).toDouble() * 100);
        const qint64 multa = (centavos * 2 + 50) / 100;
        EXPECT_EQ(t.value(1).toDouble(), 2.0);
        EXPECT_NEAR(t.value(2).toDouble(), double(centavos) * 0.033 / 10000, 0.00005);
        EXPECT_TRUE(t.value(3).toString().startsWith(QStringLiteral("Após o vencimento cobrar multa de R$ %1,%2.")
                                                         .arg(multa / 100)
                                                         .arg(multa % 100, 2, 10, QChar(u'0'))))
            << qPrintable(t.value(3).toString());
        EXPECT_GT(multa, 0);
        EXPECT_TRUE(t.value(4).toString().startsWith(QStringLiteral("140000000000000")))
            << qPrintable(t.value(4).toString());
        EXPECT_EQ(t.value(4).toString().size(), 17);
    }

    // The hand-over: the manager window of company 10 on the load's NF-e.
    marca(5150);
    QList<int> listadas, marcadas, chave14;
    QString log;
    QString pagina;
    bool abriu = false;
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        abriu = true;
        auto* j = qobject_cast<TF_eDoc*>(&d);
        if (!j) j = d.findChild<TF_eDoc*>();
        ASSERT_TRUE(j);
        listadas = coluna(j->Q_Romaneio, QStringLiteral("ID_NOTA_FISCAL"));
        marcadas = coluna(j->Q_Romaneio, QStringLiteral("SEL"));
        pagina = j->PageControl1->activePage() ? j->PageControl1->activePage()->objectName() : QString();
        for (const auto& l : db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14 ORDER BY NUMERO")))
            chave14 << l.value(0).toInt();
        // The clerk sends the ticked notes; the service takes the lot and the authority authorises them.
        test::click(*j, QStringLiteral("B_Envia"));
        log = j->RichProgresso->toPlainText();
        d.resize(1000, 640);
        d.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDoc_romaneio_faturado.png")));
        d.close();
    });
    ASSERT_TRUE(click(f, QStringLiteral("b_eDoc")));
    EXPECT_TRUE(abriu);
    EXPECT_EQ(listadas, idsNfe);
    EXPECT_EQ(marcadas, (QList<int>{1, 1})) << "notes in typing come ticked for the send";
    EXPECT_EQ(pagina, QStringLiteral("TabSheetRomaneio"));
    EXPECT_EQ(chave14, QList<int>{5150});
    int lotes = 0;
    for (const auto& c : service.calls())
        if (c.kind == u"nfe" && c.operation == u"envia") ++lotes;
    EXPECT_EQ(lotes, 1);
    EXPECT_EQ(consultas.size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("NFe: 1 : Autorizado o uso da NF-e"))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("NFe: 2 : Autorizado o uso da NF-e")));
    // The slip step after the send reuses the slips billing stored: no new nosso-número, no second slip.
    EXPECT_TRUE(log.contains(QStringLiteral("Geração dos Boletos Concluída..."))) << qPrintable(log);
    EXPECT_EQ(boletos(), boletosFaturados);
    // One e-mail notice per title, to the customer's financial address, with its slip attached.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO")).toInt(), 3);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO_ANEXO")).toInt(), 3);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO "
                                      " WHERE DESTINATARIO = 'financeiro@bompreco.com.br'")).toInt(), 2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL F, ZELTA_MAT.NOTA_SAIDA N "
                                      " WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.SEQUENCIAL_ROMANEIO = 5150 "
                                      "   AND F.SITUACAO = 'A' AND F.NUMERO_PROTOCOLO = '150300099990001'")).toInt(), 2);
    // The server issued the authorised invoices, so billing lists the load as authorised.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5150 AND SITUACAO = 'I'"))
                  .toInt(), 2);
    filtros(false, false, false, true);
    EXPECT_TRUE(classes().contains(QStringLiteral("5150:I"))) << qPrintable(classes().join(u' '));
    filtros(false, false, true, false);
    EXPECT_FALSE(classes().contains(QStringLiteral("5150:F"))) << qPrintable(classes().join(u' '));

    // The billed-invoices browser of the load.
    auto notas = std::make_unique<TF_Nota_Faturada>();
    notas->romaneio = 5150;
    F_Nota_Faturada = notas.get();
    showActive(*notas);
    EXPECT_EQ(notas->Q_Nota_Fiscal.rowCount(), 2);
    // Issued by the server when their NF-e was authorised.
    EXPECT_EQ(notas->Q_Nota_Fiscal.fieldByName("DESCRICAO_SITUACAO").asString(), QStringLiteral("Impressa"));
}

} // namespace
} // namespace zelta::test
