#include "layouts/standalone/U_ImpressaoNotaAvulsaVelumia.h"
#include "platform/core/PrivateTemp.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

#include <QDir>
#include <QFile>

namespace zelta::test {
namespace {

using namespace layouts;

const QString kObservacao = QStringLiteral(
    "PEDIDO 7301 - ENTREGA NA CAMARA FRIA 2 DO CLIENTE, DOCA 4, ENTRE 06:00 E "
    "10:00. MANTER A CARGA ENTRE 0 E 4 GRAUS ATE A DESCARGA.");

class VelumiaAvulsa : public NotaAvulsaTest {
protected:
    using NotaAvulsaTest::NotaAvulsaTest;
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        db.exec(
            QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 0, "
                           "PORTA_IMPRESSORA_VELUMIA = 'VELUMIA'"));
        db.exec(
            QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ENDERECO = 'RUA DAS PALMEIRAS', NUMERO = '455', "
                           "BAIRRO = 'CENTRO', CIDADE = 'CAMPO GRANDE', CEP = '79002100', "
                           "INSCRICAO_ESTADUAL = '28.345.120-9' WHERE CODIGO_CLIENTE = 7301"));
        servicos.ports[QStringLiteral("VELUMIA")] = QStringLiteral("device:/dev/usb/lp1");
    }
    void notaVelumia(int seq, int n, const QString& observacao = kObservacao) {
        nota(seq, 7, 7030 + (seq - 9301));
        itens(seq, n);
        observacaoCorpo(seq, observacao);
    }
    void vencimento(int nota, int seq, const QVariant& data, double valor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, "
                               "SEQUENCIAL_ESPECIE_TITULO, DATA_VENCIMENTO, VALOR, SEQUENCIAL_NOTA_SAIDA) "
                               "VALUES (:S, 'NA', 1, :D, :V, :N)"),
                params({{QStringLiteral("S"), seq},
                        {QStringLiteral("D"), data},
                        {QStringLiteral("V"), valor},
                        {QStringLiteral("N"), nota}}));
    }
    static QByteArray bytes(const QString& nome) {
        QFile f(QStringLiteral(LAYOUTS_GOLDEN_DIR "/") + nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return f.readAll();
    }
};

// The form's bytes from its line map: twelve items fill a form, which ends
// with the carry line, and the totals go on a second form; a thirteenth item
// opens the second form after the brought-forward line. The form goes whole
// to the configured printer, and the invoice is marked after that.
TEST_F(VelumiaAvulsa, TheFormsBytesGoToTheConfiguredPrinter) {
    for (int n : {12, 13}) {
        SCOPED_TRACE(n);
        limpaNotas();
        notaVelumia(9301, n);
        selecao({9301});
        servicos.raw.clear();
        ImprimeNotaAvulsaVelumia(nullptr, &impressora);
        ASSERT_EQ(servicos.raw.size(), 1u);
        EXPECT_EQ(servicos.raw[0].destination, QStringLiteral("device:/dev/usb/lp1"));
        EXPECT_EQ(servicos.raw[0].data, bytes(QStringLiteral("avulsa_velumia_%1.bin").arg(n)));
        EXPECT_EQ(servicos.raw[0].data.count("\r\n"), 72) << "two forms of 36 lines";
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("Nota.txt")));
    EXPECT_TRUE(QDir(core::privateTempFolder()).entryList({QStringLiteral("nota-velumia-*")}).isEmpty())
        << "the form's file is gone once sent";
}

// The due-date heading as a form's twelfth body line closes that form, so no
// form holds thirteen; titles of equal date and value print once, one
// without a date as "C/APRES".
TEST_F(VelumiaAvulsa, TheDueDateHeadingAsTwelfthLineClosesTheForm) {
    limpaNotas();
    notaVelumia(9301, 11, QString());
    vencimento(9301, 1, QDate(2027, 1, 9), 817.53);
    vencimento(9301, 2, QDate(2027, 1, 9), 817.53);
    vencimento(9301, 3, QVariant(), 1204.66);
    selecao({9301});
    ImprimeNotaAvulsaVelumia(nullptr, &impressora);
    ASSERT_EQ(servicos.raw.size(), 1u);
    EXPECT_EQ(servicos.raw[0].data, bytes(QStringLiteral("avulsa_velumia_vencimentos.bin")));
}

// Every selected invoice, each from a new form; a printer that refuses the
// forms leaves every invoice unmarked; with the form control on the stored
// number prints and the invoice takes series "U".
TEST_F(VelumiaAvulsa, EverySelectedInvoiceAndARefusedSend) {
    limpaNotas();
    notaVelumia(9301, 2);
    notaVelumia(9302, 3);
    selecao({9301, 9302});
    servicos.rawFailures = 1;
    EXPECT_THROW(ImprimeNotaAvulsaVelumia(nullptr, &impressora), Exception);
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
    EXPECT_EQ(situacao(9302), QStringLiteral("D"));

    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 1"));
    ImprimeNotaAvulsaVelumia(nullptr, &impressora);
    ASSERT_EQ(servicos.raw.size(), 1u);
    const QList<QByteArray> linhas = servicos.raw[0].data.split('\n');
    EXPECT_EQ(servicos.raw[0].data.count("\r\n"), 72);
    EXPECT_TRUE(linhas[3].endsWith("    7030\r"));
    EXPECT_TRUE(linhas[36 + 3].endsWith("    7031\r"));
    EXPECT_TRUE(linhas[36 + 16].contains("CORTE 01"));
    for (int seq : {9301, 9302}) {
        EXPECT_EQ(situacao(seq), QStringLiteral("I"));
        EXPECT_EQ(db.value(QStringLiteral("SELECT SERIE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                           params({{QStringLiteral("S"), seq}}))
                      .toString(),
                  QStringLiteral("U"));
    }
}

// Two clerks on one database file: while the forms go to the printer the
// other clerk cancels the second invoice, or prints it himself. A cancelled
// invoice is not marked printed (nor revived), the clerk is told to discard
// its form, and the first invoice is marked; one printed meanwhile keeps the
// same mark.
class VelumiaDuasEstacoes : private ArquivoCompartilhado, public VelumiaAvulsa {
protected:
    VelumiaDuasEstacoes() : VelumiaAvulsa(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
};

TEST_F(VelumiaDuasEstacoes, AnInvoiceCancelledWhileItsFormPrintsIsNotMarked) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 1"));
    const struct {
        const char* nome;
        const char* situacao; // what the other clerk sets on invoice 9302
        bool avisa;
    } casos[] = {{"cancelada", "C", true}, {"impressa pelo outro", "I", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaNotas();
        notaVelumia(9301, 2);
        notaVelumia(9302, 3);
        selecao({9301, 9302});
        servicos.duringRaw = [&] {
            outro->execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 9302")
                               .arg(QString::fromLatin1(c.situacao)));
        };
        if (c.avisa)
            dialogs.expect(QStringLiteral("A nota fiscal 7031 foi cancelada ou alterada por outro usuário durante a impressão "
                                          "e não foi marcada como impressa: descarte o formulário dela."));
        ImprimeNotaAvulsaVelumia(nullptr, &impressora);
        dialogs.verify();
        servicos.duringRaw = {};
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
        EXPECT_EQ(situacao(9302), QString::fromLatin1(c.situacao));
        EXPECT_FALSE(db.connection().inTransaction());
    }
}

// ESC and FF stored in the customer's name and address and in the
// observation never reach the port: the form's bytes are those of the same
// texts with a blank in each one's place, its own control codes unchanged.
TEST_F(VelumiaAvulsa, ControlCodesInStoredTextsNeverReachThePort) {
    auto forma = [&](const QString& separador) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'FRIGORIFICO' || :S || 'BOM CORTE', "
                               "ENDERECO = 'RUA DAS' || :S || 'PALMEIRAS' WHERE CODIGO_CLIENTE = 7301"),
                params({{QStringLiteral("S"), separador}}));
        limpaNotas();
        notaVelumia(9301, 2, QStringLiteral("MANTER") + separador + QStringLiteral("REFRIGERADO"));
        selecao({9301});
        servicos.raw.clear();
        ImprimeNotaAvulsaVelumia(nullptr, &impressora);
        EXPECT_EQ(servicos.raw.size(), 1u);
        return servicos.raw.empty() ? QByteArray() : servicos.raw[0].data;
    };
    const QByteArray limpa = forma(QStringLiteral(" "));
    ASSERT_TRUE(limpa.contains("FRIGORIFICO BOM CORTE"));
    ASSERT_TRUE(limpa.contains("MANTER REFRIGERADO"));
    for (const QString& controle : {QStringLiteral("\x1b"), QStringLiteral("\x0c"), QStringLiteral("\x1b@")}) {
        SCOPED_TRACE(controle.toLatin1().toHex().toStdString());
        const QByteArray enviada = forma(controle);
        // One blank for the control character, the rest of the text as it stands.
        const QByteArray esperada = controle.size() == 1 ? limpa : forma(u' ' + controle.mid(1));
        EXPECT_EQ(enviada, esperada);
        EXPECT_EQ(enviada.count('\x1b'), limpa.count('\x1b')) << "an ESC from the stored texts reached the port";
        EXPECT_EQ(enviada.count('\x0c'), limpa.count('\x0c')) << "an FF from the stored texts reached the port";
    }
}

} // namespace
} // namespace zelta::test
