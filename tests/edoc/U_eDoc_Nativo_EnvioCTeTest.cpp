// The CT-e page of the local-component window: ticked bills in typing go one
// by one through the CT-e component to a double of the state's synchronous
// reception (schema and signature checked, the published codes answered),
// and each reply sets the bill's situation; Resolve asks the situation
// service. The bills are those of golden/cte_tx2.sql.
#include "edoc/U_eDoc_Nativo.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/SefazDestinatarioDouble.h"
#include "tests/uisupport/Artefatos.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

const QString k3001 = QStringLiteral("51261211222333000181570010000045011000030014");

QString leArquivoTeste(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class EnvioCTeNativo : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        db.engine().runScript(leArquivoTeste(QStringLiteral(EDOC_GOLDEN_DIR "/cte_tx2.sql")), QString(),
                              QStringLiteral("cte_tx2.sql"));
        // Bill 4501 with its NF-e alone: the authority takes one kind of document per bill.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_DOCUMENTO WHERE ID_CTE = 3001 AND CHAVE_ACESSO IS NULL"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_DOCUMENTO_OUTROS WHERE ID_CTE = 3001"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D', FECHADO = 1 WHERE ID_CTE = 3001"));
        InsereClausulaIn(15, 3001);
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), QStringLiteral("Cte#2031!"), 300, true);
        janela = std::make_unique<TF_eDoc_Nativo>(nullptr, pasta.path(), pasta.path());
        TspdCTe& cte = janela->spdCTe();
        cte.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
        cte.SenhaCertificado = QStringLiteral("Cte#2031!");
        cte.ArquivoServidoresHom =
            sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), {QStringLiteral("MT")});
        cte.Ambiente = TspdComponenteFiscal::AmbienteHomologacao;
        cte.UF = QStringLiteral("MT");
        cte.DiretorioXmlDestinatario = pasta.path() + u'/';
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetCTe);
        janela->PageControl1->setActivePage(janela->TabSheetCTe);
        janela->Q_Cte.close();
        janela->Q_Cte.open();
        janela->CarregarModosCTe();
        janela->comboModo->setCurrentIndex(0);
    }
    void TearDown() override {
        janela.reset();
        EdocTest::TearDown();
    }

    void marca(int id) {
        db::Query& lista = janela->Q_Cte;
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL").setValue(int(lista.fieldByName("ID_CTE").asInteger()) == id ? 1 : 0);
            lista.post();
        }
    }
    QString coluna(const QString& nome) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIS.CTE WHERE ID_CTE = 3001").arg(nome)).toString();
    }

    QTemporaryDir pasta;
    netdoubles::SefazDestinatarioDouble sefaz;
    std::unique_ptr<TF_eDoc_Nativo> janela;
};

TEST_F(EnvioCTeNativo, EnviaTakesTheBillFromTypingToAuthorisedWithItsXml) {
    marca(3001);
    janela->executarAcao(TAcaoEdoc::Envia);
    const QString log = janela->RichProgresso->toPlainText();
    EXPECT_EQ(sefaz.problemas(), QStringList());
    ASSERT_EQ(sefaz.ctesRecebidos().size(), 1) << log.toStdString();
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("A")) << log.toStdString();
    EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO")), QStringLiteral("150") + k3001.mid(25, 12));
    EXPECT_TRUE(coluna(QStringLiteral("ARQUIVO_CTE")).contains(QLatin1String("<cteProc")));
    EXPECT_TRUE(log.contains(QStringLiteral("CTe 4501 enviado a SEFAZ."))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("CTe: 4501 : Resultado: 100  Autorizado o uso do CT-e")))
        << log.toStdString();
    EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("edoc_nativo_envio_cte.png")));
}

TEST_F(EnvioCTeNativo, RepliesSetTheSituationAsTheirCodeSays) {
    const struct {
        const char* cStat;
        const char* situacao;
        const char* linha;
    } casos[] = {
        {"204", "D", "CTe: 4501 : Resultado: 204  Rejeição: Duplicidade de CT-e"},
        {"539", "D", "CTe: 4501 : Resultado: 539  Rejeição: Duplicidade de CT-e, com diferença na Chave de Acesso"},
        {"110", "G", "CTe: 4501 : Resultado: 110  Uso Denegado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 3001"));
        janela->Q_Cte.close();
        janela->Q_Cte.open();
        sefaz.respostaEnvioCTe(k3001, QLatin1String(c.cStat));
        marca(3001);
        janela->executarAcao(TAcaoEdoc::Envia);
        const QString log = janela->RichProgresso->toPlainText();
        // A refusal mapped to typing leaves the bill in processing until Resolve.
        const QString esperada = QLatin1String(c.situacao) == u"D" ? QStringLiteral("P") : QLatin1String(c.situacao);
        EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), esperada) << log.toStdString();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.linha))) << log.toStdString();
    }
}

TEST_F(EnvioCTeNativo, ResolveIsRefusedOutsideTheNormalModeAndAsksTheSituationInIt) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3001"));
    janela->Q_Cte.close();
    janela->Q_Cte.open();
    janela->comboModo->setCurrentIndex(1); // FS-DA
    dialogs.expect(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), ui::mrOk);
    marca(3001);
    janela->executarAcao(TAcaoEdoc::Resolve);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("P"));
    EXPECT_TRUE(sefaz.pedidos(QStringLiteral("/MT/CTeConsultaV4")).isEmpty());

    janela->comboModo->setCurrentIndex(0);
    sefaz.situacaoCTe(k3001, QStringLiteral("100"));
    marca(3001);
    janela->executarAcao(TAcaoEdoc::Resolve);
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/MT/CTeConsultaV4")).size(), 1);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("A"))
        << janela->RichProgresso->toPlainText().toStdString();
}

} // namespace
} // namespace zelta::test
