// "Documentos" of the demo manager as a clerk reaches it: the whole demo
// database, the slip services installed as the demo library installs them,
// the manager opened on the demo company's loads as its demo entry opens it,
// and the authorised note of load 5001 ticked. Its titles sit on the account
// registered at the slip API, so the slips are registered there; the window's
// picture is kept.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Boletos.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/LogPane.h"
#include "receivables/U_BoletoAPI.h"
#include "receivables/U_ImpressaoDuplicata.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeBoletoService.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QPushButton>

namespace zelta::test {
namespace {

class DemoDocumentos : public EdocDemo {
protected:
    void SetUp() override {
        EdocDemo::SetUp();
        for (const QString& arquivo :
             QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("P"), service.port()}}));
        service.on(QStringLiteral("*"), QStringLiteral("modo"), [](const netdoubles::FakeManagerService::Call&) {
            return QDateTime::currentDateTime().addDays(200).toString(QStringLiteral("dd/MM/yyyy 00:00:00"));
        });
        db.exec(boletos.sqlConfiguracao());
        anteriores_ = servicosBoleto();
        RegistraTF_eDoc();
        RegistraClienteBoletoAPI();
        duplicatas::RegistraDuplicatasEdoc();
    }
    void TearDown() override {
        defineServicosBoleto(anteriores_);
        EdocDemo::TearDown();
    }

    FakeBoletoService boletos;

private:
    TServicosBoleto anteriores_;
};

TEST_F(DemoDocumentos, DocumentosRegistersTheSlipsOfTheAuthorisedNoteAtTheSlipApi) {
    // As the demo entry does: every load of the demo company with notes.
    LimpaClausulaIn(14);
    for (const QVariantList& linha : db.rows(
             QStringLiteral("SELECT DISTINCT SEQUENCIAL_ROMANEIO FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 10"
                            " AND SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY 1")))
        InsereClausulaIn(14, linha.value(0).toDouble());
    print::printtest::RecordingServices impressora;
    print::ScopedPrintServices instala{impressora};
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 10);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    QStringList log;
    QList<int> marcadas;
    bool foto = false;
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        db::Query& lista = j->Q_Romaneio;
        for (lista.first(); !lista.eof(); lista.next()) {
            const bool autorizada = lista.fieldByName("SEQUENCIAL_ROMANEIO").asInteger() == 5001 &&
                                    lista.fieldByName("SITUACAO").asString() == QLatin1String("A");
            if (autorizada) marcadas << int(lista.fieldByName("ID_NOTA_FISCAL").asInteger());
            lista.edit();
            lista.fieldByName("SEL").setValue(autorizada ? 1 : 0);
            lista.post();
        }
        d.resize(1200, 720);
        d.show();
        QCoreApplication::processEvents();
        j->B_Documentos->click();
        QCoreApplication::processEvents();
        log = j->RichProgresso->lines();
        foto = salvaArtefato(d, QStringLiteral("TF_eDoc_demo_documentos.png"));
        d.close();
    });
    ref->gerenciarRomaneio();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogs.verify();
    EXPECT_TRUE(foto);
    ASSERT_FALSE(marcadas.isEmpty());
    const QString texto = log.join(u'\n');
    EXPECT_FALSE(texto.contains(QStringLiteral("não está disponível"))) << texto.toStdString();
    EXPECT_FALSE(boletos.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).isEmpty())
        << texto.toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("foi incluído.")).size(), 2) << texto.toStdString();
    // The slips' PDF the service made goes to the printer.
    EXPECT_EQ(impressora.printedFiles.size(), 1u) << texto.toStdString();
}

} // namespace
} // namespace zelta::test
