#include "edoc/U_eDocSetaChaveNFSe.h"
#include "edoc/U_eDoc_Impressao_Comprovantes.h"
#include "platform/core/Exception.h"
#include "platform/ui/ToolBar.h"
#include "server/StandIns.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <memory>

namespace zelta::test {
namespace {

// --- Receipts choice ------------------------------------------------------------------------

class EscolhaComprovantes : public EdocDemo {};

struct CasoEscolha {
    const char* nome;
    bool entrega, canhotos;
    const char* botao;  // clicked while the dialog shows
    int resultado;
    bool visualiza;
    bool aviso;  // "Não foi selecionado..." shown and the dialog kept open
};

TEST_F(EscolhaComprovantes, ButtonsSetResultAndPreviewFlag) {
    const CasoEscolha casos[] = {
        {"preview both", true, true, "B_Visualiza", ui::mrOk, true, false},
        {"print receipts only", true, false, "B_Imprime", ui::mrOk, false, false},
        {"print stubs only", false, true, "B_Imprime", ui::mrOk, false, false},
        {"nothing ticked, print", false, false, "B_Imprime", ui::mrCancel, false, true},
        {"nothing ticked, preview", false, false, "B_Visualiza", ui::mrCancel, false, true},
        {"leave", true, true, "B_Sair", ui::mrCancel, false, false},
    };
    for (const CasoEscolha& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_eDoc_Impressao_Comprovantes dialogo;
        bool ficouAberto = false;
        if (c.aviso)
            dialogs.expect(QStringLiteral("Não foi selecionado uma opção para impressão!")).type(ui::mtWarning);
        runner.expect(QStringLiteral("F_eDoc_Impressao_Comprovantes"), [&](QDialog& d) {
            EXPECT_TRUE(dialogo.cbxComprovanteEntrega->isChecked());
            EXPECT_TRUE(dialogo.cbxRelacaoCanhotos->isChecked());
            dialogo.cbxComprovanteEntrega->setChecked(c.entrega);
            dialogo.cbxRelacaoCanhotos->setChecked(c.canhotos);
            find<QAbstractButton>(d, QString::fromLatin1(c.botao))->click();
            QCoreApplication::processEvents();
            ficouAberto = d.isVisible();
            if (ficouAberto) d.close();
        });
        const int resultado = dialogo.showModal();
        EXPECT_EQ(resultado == ui::mrOk, c.resultado == ui::mrOk);
        EXPECT_EQ(dialogo.vVisualiza, c.visualiza);
        EXPECT_EQ(ficouAberto, c.aviso);
        dialogs.verify();
    }
}

TEST_F(EscolhaComprovantes, WindowButtonLeavesCancelAndCaptionsAreTheSystems) {
    TF_eDoc_Impressao_Comprovantes dialogo;
    runner.expect(QStringLiteral("F_eDoc_Impressao_Comprovantes"), [&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogo.B_Visualiza->text(), QStringLiteral("&Visualiza"));
        EXPECT_EQ(dialogo.B_Imprime->text(), QStringLiteral("Im&prime"));
        EXPECT_EQ(dialogo.B_Sair->text(), QStringLiteral("Sair"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDoc_Impressao_Comprovantes.png")));
        d.close();
    });
    EXPECT_NE(dialogo.showModal(), ui::mrOk);
}

// --- NFS-e key fix ----------------------------------------------------------------------------

// The fiscal components' NFS-e database: a file of its own named by the
// deployment setting, holding a rejected note 1234, a sent note 1235 and a
// rejected note of another number.
class ChaveNFSe : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        componentes = componentesDb.open();
        executa(QStringLiteral(
            "CREATE TABLE TspdNFSe (nrps VARCHAR2(20), nnota VARCHAR2(20), nprotocolo VARCHAR2(200), dtautorizacao DATE, "
            "codverificacao VARCHAR2(60), situacao VARCHAR2(20), cnpj VARCHAR2(14))"));
        const char* const linhas[] = {
            "INSERT INTO TspdNFSe VALUES ('1234', NULL, 'R1', NULL, 'ZZ', 'REJEITADA', '27415863000186')",
            "INSERT INTO TspdNFSe VALUES ('1235', '1235', 'P2', NULL, 'QWER-TYUI', 'ENVIADA', '27415863000186')",
            "INSERT INTO TspdNFSe VALUES ('1236', NULL, 'R3', NULL, 'YY', 'REJEITADA', '27415863000186')",
        };
        for (const char* l : linhas) executa(QString::fromLatin1(l));
        server::installConnectionFactory();
        anterior = qgetenv("ZELTA_EDOC_NFSE_DB_FILE");
        qputenv("ZELTA_EDOC_NFSE_DB_FILE", componentesDb.path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("ZELTA_EDOC_NFSE_DB_FILE", anterior);
        db::setConnectionFactory({});
        componentes.reset();
        EdocTest::TearDown();
    }
    QString linha(const QString& nrps) {
        db::Params p{db::Param{QStringLiteral("N"), nrps}};
        const db::Result r = componentes->execute(
            QStringLiteral("SELECT nnota || '|' || nprotocolo || '|' || TO_CHAR(dtautorizacao, 'DD/MM/YYYY') || '|' || "
                           "codverificacao || '|' || situacao FROM TspdNFSe WHERE nrps = :N"),
            p);
        return r.rows.value(0).value(0).toString();
    }
    void executa(const QString& sql) {
        db::Params nenhum;
        componentes->execute(sql, nenhum);
    }
    // Types the key and presses OK on a dialog of note `nota`; true when it closed with OK.
    bool aplica(const QString& nota, const QString& chave) {
        TF_eDocSetaChaveNFSe dialogo;
        dialogo.edNFSe->setText(nota);
        dialogo.edChave->setText(chave);
        dialogo.B_OKClick(dialogo.B_OK);
        return dialogo.modalResult() == ui::mrOk;
    }

    TestDatabaseFile componentesDb;
    std::unique_ptr<db::oracompat::EmbeddedConnection> componentes;
    QByteArray anterior;
};

TEST_F(ChaveNFSe, KeyOfEightOrMoreMarksTheRejectedNoteSent) {
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    dialogs.expect(QStringLiteral("Ok, chave aplicada!"));
    EXPECT_TRUE(aplica(QStringLiteral("1234"), QStringLiteral("ABCD-EFGH")));
    EXPECT_EQ(linha(QStringLiteral("1234")),
              QStringLiteral("1234|ABCD-EFGH_%1 00:00:00_1_2705101|%1||ENVIADA").arg(hoje));
    // The other rejected note is left alone.
    EXPECT_EQ(linha(QStringLiteral("1236")), QStringLiteral("|R3||YY|REJEITADA"));
}

TEST_F(ChaveNFSe, RefusalsWriteNothing) {
    struct Caso {
        const char* nome;
        const char* nota;
        const char* chave;
        const char* mensagem;
    } casos[] = {
        {"key of 7 characters", "1234", "ABCD-EF", "Informe a chave!"},
        {"blank key", "1234", "        ", "Informe a chave!"},
        {"no note number", "", "ABCD-EFGH", "Informe a chave!"},
        {"note not rejected", "1235",  "ABCD-EFGH",
         "Atenção! Nenhuma NFSe rejeitada com o número 1235 foi encontrada: nada foi alterado."},
        {"unknown note", "9999", "ABCD-EFGH",
         "Atenção! Nenhuma NFSe rejeitada com o número 9999 foi encontrada: nada foi alterado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.expect(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(aplica(QString::fromLatin1(c.nota), QString::fromLatin1(c.chave)));
        dialogs.verify();
        EXPECT_EQ(linha(QStringLiteral("1234")), QStringLiteral("|R1||ZZ|REJEITADA"));
        EXPECT_EQ(linha(QStringLiteral("1235")), QStringLiteral("1235|P2||QWER-TYUI|ENVIADA"));
    }
}

TEST_F(ChaveNFSe, TypedTextTravelsAsValuesNeverAsSql) {
    const QString hostil = QStringLiteral("X'||'Y'); DELETE FROM TspdNFSe; --");
    dialogs.expect(QStringLiteral("Ok, chave aplicada!"));
    EXPECT_TRUE(aplica(QStringLiteral("1234"), hostil));
    EXPECT_TRUE(linha(QStringLiteral("1234")).startsWith(QStringLiteral("1234|X'||'Y'); DELETE FROM TspdNFSe; --_")))
        << linha(QStringLiteral("1234")).toStdString();
    EXPECT_EQ(linha(QStringLiteral("1236")), QStringLiteral("|R3||YY|REJEITADA"));
}

TEST_F(ChaveNFSe, MissingSettingRaisesAndKeepsTheDialogOpen) {
    qputenv("ZELTA_EDOC_NFSE_DB_FILE", QByteArray());
    TF_eDocSetaChaveNFSe dialogo;
    dialogo.edNFSe->setText(QStringLiteral("1234"));
    dialogo.edChave->setText(QStringLiteral("ABCD-EFGH"));
    EXPECT_THROW(dialogo.B_OKClick(dialogo.B_OK), Exception);
    EXPECT_NE(dialogo.modalResult(), ui::mrOk);
    EXPECT_EQ(linha(QStringLiteral("1234")), QStringLiteral("|R1||ZZ|REJEITADA"));
}

TEST_F(ChaveNFSe, KeyIsTypedInUpperCase) {
    TF_eDocSetaChaveNFSe dialogo;
    dialogo.show();
    typeInto(dialogo, QStringLiteral("edChave"), QStringLiteral("abcd-efgh"));
    EXPECT_EQ(dialogo.edChave->text(), QStringLiteral("ABCD-EFGH"));
    EXPECT_TRUE(dialogo.edNFSe->isReadOnly());
}

} // namespace
} // namespace zelta::test
