// The events query of an NF-e, reached from the browser's "Eventos", against
// a double of the fiscal-document manager that answers its event view.
#include "fiscalnotes/U_Consultar_Eventos_NFe.h"
#include "frame/U_Erro.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/netdoubles/ComponentesEntradaDouble.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/support/SmallTmpfs.h"
#include "platform/core/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

const QString kChave = QStringLiteral("50261227415863000186550010000124611100953010");

class ConsultaEventosTest : public NotasFiscaisTest {
protected:
    void SetUp() override {
        NotasFiscaisTest::SetUp();
        RegistraConsultaEventosNFeNotex();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("53_notas_fiscais_detalhe.sql"));
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        // The searches start from a note without stored events (the picture keeps the demo's).
        demoEventos = db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL_EVENTOS")).toInt();
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL_EVENTOS"));
        db.exec(
            QStringLiteral(
                "UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = %1, XML_GRUPO = 'Pantanal', "
                "XML_USUARIO = 'eventos', XML_SENHA = 'S3nh@Fiscal', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 10")
                .arg(manager.port()));
    }
    // Opens the events of today's billed note and runs the clerk's work on the window.
    void abre(const std::function<void(TF_Consultar_Eventos_NFe&)>& acao) {
        if (!F_NotasFiscais) abreNavegador();
        localiza(*F_NotasFiscais, 10, {QStringLiteral("CkbEmEmissao")});
        ASSERT_TRUE(F_NotasFiscais->MainTable.locate(QStringLiteral("NOTA_SAIDA"), 12461));
        runner.expectForm<TF_Consultar_Eventos_NFe>([acao](TF_Consultar_Eventos_NFe& j) { acao(j); });
        ASSERT_TRUE(click(*F_NotasFiscais, QStringLiteral("btnEventos")));
    }
    // A disk that fills while the events are exported: the failure is told, naming the file and the cause, and
    // no empty or cut file is left to be taken for the event.
    void exportaEmDiscoCheio(const QString& pasta) {
        const QString grande = QStringLiteral("<procEventoNFe>") + QString(40 * 1024, u'x') + QStringLiteral("</procEventoNFe>");
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, TIPO, "
                                 "PROTOCOLO, XML) VALUES (74, 95301, 'Cancelamento', '150300012347032', :xml)"),
                  params({{QStringLiteral("xml"), grande}}));
        abre([&](TF_Consultar_Eventos_NFe& j) {
            click(j, QStringLiteral("btnSelecionar"));
            dialogs.expectDialog(ui::DialogKind::Folder, pasta);
            runner.expectForm<TF_Erro>([](TF_Erro& erro) {
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^Não foi possível gravar o arquivo \".*_Cancelamento_74\\.xml\": "
                                                              "não há espaço livre no disco\\. Nada foi gravado pela metade"))
                                .match(erro.Memo1->toPlainText())
                                .hasMatch())
                    << erro.Memo1->toPlainText().toStdString();
                click(erro, QStringLiteral("SpeedButton1"));
            });
            click(j, QStringLiteral("B_Exportar"));
            click(j, QStringLiteral("B_Visualiza"));
        });
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    QString eventos() {
        return render(
            db.rows(QStringLiteral("SELECT HANDLE_EDOC, TO_CHAR(DATA_HORA, 'DD/MM/YYYY'), TIPO, PROTOCOLO, SITUACAO, "
                                   "NVL(MOTIVO, '-'), XML FROM ZELTA_NFE.NOTA_FISCAL_EVENTOS "
                                   "WHERE ID_NOTA_FISCAL = 95301 ORDER BY ID_NOTA_FISCAL_EVENTOS")));
    }

    int demoEventos = 0;
    netdoubles::FakeManagerService manager{{QStringLiteral("27415863000186"), QStringLiteral("Pantanal"),
                                            QStringLiteral("eventos"), QStringLiteral("S3nh@Fiscal")}};
};

// Four lines: two event records, each followed by a line the view adds.
const char* const kResposta =
    "4471|2025-12-13 09:15:42|Carta de Correção|150300012346911|Registrado|Evento registrado|"
    "\"<procEventoNFe><x>a|b</x></procEventoNFe>\"\n"
    "2|0\n"
    "4472|2025-12-14 16:40:27|Cancelamento|150300012347032|Registrado||<![CDATA[<procEventoNFe/>]]>\n"
    "1|0\n";

TEST_F(ConsultaEventosTest, Manager_StoresTheRecordsOfTheOddLines_KeepsEmptyFields_AndNeverTwice) {
    manager.on(QStringLiteral("nfe"), QStringLiteral("consulta"), [](const netdoubles::FakeManagerService::Call& c) {
        return c.param(QStringLiteral("Visao")) == QLatin1String("TspdVWEventos") ? QString::fromUtf8(kResposta)
                                                                                  : QString();
    });
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        abre([](TF_Consultar_Eventos_NFe& j) {
            EXPECT_TRUE(j.B_Imprime->isEnabled());
            click(j, QStringLiteral("B_Imprime"));
            EXPECT_FALSE(j.B_Imprime->isEnabled()) << "one search per showing";
            EXPECT_EQ(j.Q_Eventos.recordCount(), 2);
            click(j, QStringLiteral("B_Visualiza"));
        });
    }
    EXPECT_EQ(eventos(),
              QStringLiteral("4471|13/12/2025|Carta de Correção|150300012346911|Registrado|Evento registrado|"
                             "<procEventoNFe><x>a|b</x></procEventoNFe>;"
                             "4472|14/12/2025|Cancelamento|150300012347032|Registrado|-|<procEventoNFe/>"));
    const QList<netdoubles::FakeManagerService::Call> chamadas = manager.calls();
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_TRUE(chamadas[0].authenticated);
    EXPECT_EQ(chamadas[0].param(QStringLiteral("Filtro")), QStringLiteral("chavenota=") + kChave);
}

TEST_F(ConsultaEventosTest, Manager_AnExceptionOrAMissingSettingEndsTheSearchAndStoresNothing) {
    manager.replyException(QStringLiteral("nfe"), QStringLiteral("consulta"), QStringLiteral("EConsulta"),
                           QStringLiteral("Visão inexistente"));
    abre([this](TF_Consultar_Eventos_NFe& j) {
        dialogs.expectMatch(QStringLiteral("^Ocorreu um erro ao executar consulta: \".*EXCEPTION.*\"$"), ui::mrOk);
        click(j, QStringLiteral("B_Imprime"));
        click(j, QStringLiteral("B_Visualiza"));
    });
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_GRUPO = NULL WHERE CODIGO_EMPRESA = 10"));
    abre([this](TF_Consultar_Eventos_NFe& j) {
        dialogs.expect(QStringLiteral("Atenção! Grupo não configurado!"), ui::mrOk);
        click(j, QStringLiteral("B_Imprime"));
        click(j, QStringLiteral("B_Visualiza"));
    });
    EXPECT_EQ(eventos(), QString());
    EXPECT_EQ(manager.calls().size(), 1);
}

TEST_F(ConsultaEventosTest, Export_WritesTheTickedEventsInTheChosenFolder_WhateverTheReplyCallsTheirType) {
    QTemporaryDir pasta;
    for (const char* sql :
         {"INSERT INTO ZELTA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, TIPO, PROTOCOLO, XML) "
          "VALUES (71, 95301, '../../fora/../x', '150300012346911', '<procEventoNFe>1</procEventoNFe>')",
          "INSERT INTO ZELTA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, TIPO, PROTOCOLO, XML) "
          "VALUES (72, 95301, 'Cancelamento', '150300012347032', '<procEventoNFe>2</procEventoNFe>')",
          "INSERT INTO ZELTA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, TIPO, PROTOCOLO) "
          "VALUES (73, 95301, 'Encerramento', '150300012347250')"})
        db.exec(QString::fromLatin1(sql));
    abre([&](TF_Consultar_Eventos_NFe& j) {
        // Nothing ticked: nothing written, nothing asked.
        dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
        click(j, QStringLiteral("B_Exportar"));
        click(j, QStringLiteral("btnSelecionar"));
        click(j, QStringLiteral("btnInverter"));
        click(j, QStringLiteral("btnInverter"));
        dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
        dialogs.expect(QStringLiteral("Arquivos salvos na pasta selecionada. Deseja abrir a pasta?"), ui::mrNo);
        click(j, QStringLiteral("B_Exportar"));
        click(j, QStringLiteral("B_Visualiza"));
    });
    QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(arquivos,
              (QStringList{kChave + QStringLiteral("_Cancelamento_72.xml"), kChave + QStringLiteral("_forax_71.xml")}));
    EXPECT_FALSE(QDir(pasta.path() + QStringLiteral("/..")).exists(QStringLiteral("x_71.xml")));
}

TEST_F(ConsultaEventosTest, Export_OnAFullDisk_TellsTheFailureAndLeavesNoFile) {
    QTemporaryDir pasta;
    core::SimulatedFullDisk disco(1000);
    exportaEmDiscoCheio(pasta.path());
}

TEST_F(ConsultaEventosTest, Export_OnAFullTmpfs_TellsTheFailureAndLeavesNoFile) {
    const SmallTmpfsRun run = runOnSmallTmpfs(QStringLiteral("ConsultaEventosTest.ExportInsideTmpfs"), 16);
    if (!run.available) GTEST_SKIP() << "no private tmpfs on this machine: " << run.output.toStdString();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST_F(ConsultaEventosTest, ExportInsideTmpfs) {
    if (smallTmpfsFolder().isEmpty()) GTEST_SKIP() << "runs inside the tmpfs case above";
    exportaEmDiscoCheio(smallTmpfsFolder());
}

TEST_F(ConsultaEventosTest, Component_StoresEachEventOfTheAuthoritysReplyOnce_AndReportsThe656Refusal) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 10"));
    QFile f(QStringLiteral(ZELTA_FUZZ_SEEDS_DIR "/fiscalevents/retConsSitNFe_eventos.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString resposta = QString::fromUtf8(f.readAll());
    netdoubles::ComponentesEntradaDouble componentes;
    componentes.situacoes.insert(kChave, resposta);
    for (int vez = 0; vez < 2; ++vez) {
        abre([](TF_Consultar_Eventos_NFe& j) {
            click(j, QStringLiteral("B_Imprime"));
            EXPECT_EQ(j.Q_Eventos.recordCount(), 2);
            click(j, QStringLiteral("B_Visualiza"));
        });
    }
    EXPECT_EQ(componentes.quantas(QStringLiteral("ConsultarNF ") + kChave), 2);
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT HANDLE_EDOC, TO_CHAR(DATA_HORA, 'DD/MM/YYYY HH24:MI:SS'), TIPO, PROTOCOLO, SITUACAO "
                  "FROM ZELTA_NFE.NOTA_FISCAL_EVENTOS ORDER BY ID_NOTA_FISCAL_EVENTOS"))),
              QStringLiteral("NULL|13/12/2025 09:15:42|Carta de Correção|150300012346911|135;"
                             "NULL|14/12/2025 16:40:27|Cancelamento|150300012347032|135"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL_EVENTOS WHERE XML = :X"),
                       params({{"X", resposta}}))
                  .toInt(),
              2);

    componentes.situacoes.insert(kChave,
                                 QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>1</tpAmb><cStat>656</cStat>"
                                                "<xMotivo>Rejeicao: Consumo Indevido</xMotivo></retConsSitNFe>"));
    abre([this](TF_Consultar_Eventos_NFe& j) {
        dialogs.expect(QStringLiteral("Erro ao executar consulta:\n656 - Consumo Indevido"), ui::mrOk);
        click(j, QStringLiteral("B_Imprime"));
        click(j, QStringLiteral("B_Visualiza"));
    });
}

TEST_F(ConsultaEventosTest, DemoNote_StoredEvents_PicturedAsATestArtifact) {
    EXPECT_EQ(demoEventos, 1);
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, HANDLE_EDOC, DATA_HORA, "
        "TIPO, PROTOCOLO, SITUACAO, MOTIVO) VALUES (1, 95301, 4471, TRUNC(SYSDATE), 'Carta de Correção', "
        "'150300012346911', 'Registrado', 'Evento registrado e vinculado a NF-e')"));
    abre([](TF_Consultar_Eventos_NFe& j) {
        EXPECT_EQ(j.Q_Eventos.recordCount(), 1);
        j.resize(900, 520);
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Consultar_Eventos_NFe_demo.png")));
        click(j, QStringLiteral("B_Visualiza"));
    });
}

TEST_F(ConsultaEventosTest, Header_ShowsTheNoteOnceForEveryCountry_WithItsAuthorisationAndCancellation) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '150300012346200', DATA_AUTORIZACAO = "
        "TO_DATE('13/12/2025 09:10:11', 'DD/MM/YYYY HH24:MI:SS'), NUMERO_PROTOCOLO_CANCELAMENTO = '150300012347032', "
        "DATA_CANCELAMENTO = TO_DATE('14/12/2025 16:40:27', 'DD/MM/YYYY HH24:MI:SS'), USUARIO_CANCELAMENTO = 'FISCAL' "
        "WHERE ID_NOTA_FISCAL = 95301"));
    for (const int pais : {1058, 5860}) {
        SCOPED_TRACE(pais);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = %1").arg(pais));
        abre([](TF_Consultar_Eventos_NFe& j) {
            EXPECT_EQ(j.Q_NFe.recordCount(), 1);
            EXPECT_EQ(j.Q_NFe.fieldByName("PROTOCOLO_AUTORIZACAO").asString(),
                      QStringLiteral("150300012346200 - 13/12/2025 09:10:11"));
            auto* grupo = find<QWidget>(j, QStringLiteral("GroupBoxCancelamento"));
            ASSERT_NE(grupo, nullptr);
            EXPECT_EQ(find<QWidget>(*grupo, QStringLiteral("txtCancelamentoPROTOCOLO_CANCELAMENTO_NOTA"))
                          ->property("text")
                          .toString(),
                      QStringLiteral("150300012347032 - 14/12/2025 16:40:27"));
            EXPECT_EQ(find<QWidget>(*grupo, QStringLiteral("txtCancelamentoUSUARIO_CANCELAMENTO"))
                          ->property("text")
                          .toString(),
                      QStringLiteral("FISCAL"));
            click(j, QStringLiteral("B_Visualiza"));
        });
    }
}

} // namespace
} // namespace zelta::test
