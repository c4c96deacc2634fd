// The correction letters of a note whose company sends through the
// fiscal-document manager, reached from the browser's "Carta Correção",
// against a double of the manager that answers with the reply shapes the
// service gives (fields split by the company's delimiter, "EXCEPTION" texts).
#include "fiscalnotes/RegrasCartaCorrecao.h"
#include "fiscalnotes/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/U_CartaCorrecaoEletronicaImpressao.h"
#include "fiscalnotes/C_PesquisaGlobalXE.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/ScriptSplitter.h"
#include "platform/net/UrlEncoding.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LogPane.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/support/LibraryTest.h"
#include "platform/ui/Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

namespace zelta::test {
namespace {

const QString kChave = QStringLiteral("50251227415863000186550010000124521124529039");
const QString kAutorizada = QStringLiteral("150300012345678|%1|Autorizado o uso da NF-e|AUTORIZADA|1|||").arg(kChave);

// The parts of the manager's mail request: one encoded document of encoded lines.
QHash<QString, QString> camposEmail(const QByteArray& corpo) {
    QHash<QString, QString> campos;
    for (const QString& linha : net::percentDecode(corpo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype eq = linha.indexOf(u'=');
        campos.insert(linha.left(eq), net::percentDecode(linha.mid(eq + 1).toLatin1()));
    }
    return campos;
}

void salvaImagem(QWidget& janela, const QString& nome) {
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    EXPECT_TRUE(janela.grab().save(pasta + u'/' + nome));
}

class CartaCorrecaoManagerTest : public NotasFiscaisTest {
protected:
    void SetUp() override {
        NotasFiscaisTest::SetUp();
        RegistraCartaCorrecaoNotex();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("55_cartas_correcao.sql"));
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 20, 35)));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = %1, "
                               "EDOC_GRUPO = 'Pantanal', EDOC_USUARIO = 'cce', EDOC_SENHA = 'C@rta#2026', "
                               "EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 10")
                    .arg(manager.port()));
        manager.on(QStringLiteral("nfe"), QStringLiteral("consulta"), [this](const auto&) { return consulta; });
        manager.on(QStringLiteral("nfe"), QStringLiteral("envia"), [this](const auto&) {
            return envios.isEmpty() ? QStringLiteral("EXCEPTION|EEnvio|sem resposta") : envios.takeFirst();
        });
        manager.on(QStringLiteral("nfe"), QStringLiteral("email"), [this](const auto&) { return respostaEmail; });
    }

    // The letters of NF-e 12452 from the browser; `acao` works on the open window.
    void abre(const std::function<void(TF_CartaCorrecaoEletronica&)>& acao) {
        if (!F_NotasFiscais) abreNavegador();
        localiza(*F_NotasFiscais, 10, {QStringLiteral("CkbEmitidas")});
        ASSERT_TRUE(F_NotasFiscais->MainTable.locate(QStringLiteral("NOTA_SAIDA"), 12452));
        runner.expectForm<TF_CartaCorrecaoEletronica>([acao](TF_CartaCorrecaoEletronica& j) {
            acao(j);
            j.close();
        });
        ASSERT_TRUE(click(*F_NotasFiscais, QStringLiteral("btnCartaCorrecao")));
    }
    // Types a letter in the text dialog and presses OK; `depois` sees the dialog before it is closed.
    void escreve(TF_CartaCorrecaoEletronica& j, const QString& texto,
                 const std::function<void(TF_CartaCorrecaoEletronicaDetalhe&)>& depois = nullptr) {
        runner.expectForm<TF_CartaCorrecaoEletronicaDetalhe>([&](TF_CartaCorrecaoEletronicaDetalhe& d) {
            d.cxMemoTextoCorrecao->setPlainText(texto);
            click(d, QStringLiteral("B_Grava"));
            log = d.logProgresso->lines();
            if (depois) depois(d);
            d.close();
        });
        click(j, QStringLiteral("B_Novo"));
    }
    QString cartas() {
        return render(db.rows(QStringLiteral(
            "SELECT SEQUENCIAL_EVENTO, NVL(NUMERO_PROTOCOLO, '-'), TEXTO_CORRECAO, NVL(USUARIO_ULTIMO_EMAIL, '-') "
            "FROM ZELTA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 90003 ORDER BY SEQUENCIAL_EVENTO")));
    }
    QList<netdoubles::FakeManagerService::Call> chamadas(const QString& operacao) const {
        QList<netdoubles::FakeManagerService::Call> r;
        for (const auto& c : manager.calls())
            if (c.operation == operacao) r << c;
        return r;
    }

    netdoubles::FakeManagerService manager{{QStringLiteral("27415863000186"), QStringLiteral("Pantanal"),
                                            QStringLiteral("cce"), QStringLiteral("C@rta#2026")}};
    netdoubles::FakeService fora;
    QString consulta = kAutorizada;
    QString respostaEmail = QStringLiteral("OK");
    QStringList envios;
    QStringList log;
    const QString kDemo = QStringLiteral(
        "1|150300012345801|Peso bruto correto: 6.685,400 kg.|FISCAL;"
        "2|150300012345815|Quantidade de volumes: 412 caixas.|-");
};

TEST_F(CartaCorrecaoManagerTest, ANoteNotAuthorisedIsRefusedAndNoWindowShows) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 90003"));
    auto* j = zelta::Application->createForm<TF_CartaCorrecaoEletronica>();
    dialogs.expect(QStringLiteral("Somente é possível gerar carta de correção eletrônica para NFe Autorizada!"))
        .type(ui::mtWarning);
    int quantidade = -1;
    j->gerenciarCCE(90003, quantidade);
    EXPECT_EQ(quantidade, -1) << "the count is not returned";
    EXPECT_EQ(runner.shown(), QStringList());
    j->free();
}

TEST_F(CartaCorrecaoManagerTest, TheListShowsTheLetters_RedWhileNeverMailed_AndTheCountReachesTheBrowser) {
    abre([&](TF_CartaCorrecaoEletronica& j) {
        EXPECT_EQ(j.MainTable.recordCount(), 2);
        EXPECT_EQ(j.idEvento, 3);
        QStringList cores;
        for (j.MainTable.first(); !j.MainTable.eof(); j.MainTable.next()) {
            ui::GridCell c;
            j.cxGrid1DBTableView1->onDrawCell(c);
            cores << c.textColor.name();
        }
        EXPECT_EQ(cores, (QStringList{QStringLiteral("#000000"), QStringLiteral("#ff0000")}));
        j.MainTable.first();
        EXPECT_TRUE(j.B_Print->isEnabled());
        EXPECT_TRUE(j.B_Pesquisa_Principal->isEnabled());
        EXPECT_EQ(find<QWidget>(j, QStringLiteral("lblCodigoClienteFornecedor"))->property("text").toString(),
                  QStringLiteral("Código Cliente"));
        salvaImagem(j, QStringLiteral("notex_cartas_correcao.png"));
    });
    EXPECT_EQ(F_NotasFiscais->MainTable.fieldByName("CCE").asInteger(), 2);
}

TEST_F(CartaCorrecaoManagerTest, ANoteWithoutLettersShowsOneEmptyRow_AndItsFirstLetterTakesNumberOne) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL_CCE"));
    envios = {QStringLiteral("AUTORIZADA|150300012346001|Evento registrado e vinculado a NF-e|135")};
    abre([&](TF_CartaCorrecaoEletronica& j) {
        EXPECT_EQ(j.MainTable.recordCount(), 1);
        EXPECT_FALSE(j.B_Print->isEnabled());
        EXPECT_FALSE(j.B_Filtro->isEnabled());
        EXPECT_FALSE(j.B_Pesquisa_Principal->isEnabled());
        dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! ")).type(ui::mtInformation);
        escreve(j, QStringLiteral("Peso liquido correto: 730,865 kg."));
        EXPECT_TRUE(j.B_Print->isEnabled());
    });
    EXPECT_EQ(cartas(), QStringLiteral("1|150300012346001|Peso liquido correto: 730,865 kg.|OPERADOR"));
    EXPECT_EQ(chamadas(QStringLiteral("envia")).first().param(QStringLiteral("SeqEvento")), QStringLiteral("1"));
}

TEST_F(CartaCorrecaoManagerTest, LettersTakeNAndNPlusOne_ARefusalStoresNothingAndKeepsTheNumber) {
    envios = {QStringLiteral("AUTORIZADA|150300012346003|Evento registrado e vinculado a NF-e|135"),
              QStringLiteral("REJEITADA|0|Rejeicao|Duplicidade de evento"),
              QStringLiteral("AUTORIZADA|150300012346004|Evento registrado e vinculado a NF-e|135")};
    abre([&](TF_CartaCorrecaoEletronica& j) {
        dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! "));
        escreve(j, QStringLiteral("Placa do veiculo: QRT4B27"));
        dialogs
            .expect(QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem destacada "
                                   "em vermelho no campo \"Progresso da Operação\" !"))
            .type(ui::mtError);
        escreve(j, QStringLiteral("Volumes: 42 caixas"), [](TF_CartaCorrecaoEletronicaDetalhe& d) {
            salvaImagem(d, QStringLiteral("notex_carta_correcao_envio.png"));
            EXPECT_TRUE(d.B_Grava->isEnabled()) << "the dialog stays open with its controls enabled";
            EXPECT_EQ(d.cxMemoTextoCorrecao->toPlainText(), QStringLiteral("Volumes: 42 caixas"));
        });
        EXPECT_TRUE(log.contains(QStringLiteral("Duplicidade de evento")));
        EXPECT_TRUE(log.last().endsWith(QStringLiteral("Falha no envio, CCe não registrada.")))
            << log.join(u'\n').toStdString();
        dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! "));
        escreve(j, QStringLiteral("Volumes: 42 caixas"));
    });
    EXPECT_EQ(cartas(), kDemo + QStringLiteral(";3|150300012346003|Placa do veiculo: QRT4B27|OPERADOR;"
                                               "4|150300012346004|Volumes: 42 caixas|OPERADOR"));
    QStringList numeros;
    for (const auto& c : chamadas(QStringLiteral("envia"))) numeros << c.param(QStringLiteral("SeqEvento"));
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("4")}));
}

// The authority registers event 3 and its record is refused (a second clerk
// holds the letters): the letter keeps number 3, pending, and the clerk is told
// the event was taken. The next send asks again under number 3 with the same
// text; "Duplicidade de evento" is the authority holding it, which registers
// the pending letter. Only then does a new letter take number 4.
TEST_F(CartaCorrecaoManagerTest, AnEventWhoseRecordFailsKeepsItsNumberAndIsSettledByTheNextSend) {
    envios = {QStringLiteral("AUTORIZADA|150300012346003|Evento registrado e vinculado a NF-e|135"),
              QStringLiteral("REJEITADA|0|Rejeicao|Duplicidade de evento"),
              QStringLiteral("AUTORIZADA|150300012346004|Evento registrado e vinculado a NF-e|135")};
    ASSERT_EQ(db.execNativo("CREATE TRIGGER TRAVA_CCE BEFORE UPDATE OF DATA_REGISTRO_EVENTO ON \"ZELTA_NFE.NOTA_FISCAL_CCE\" "
                            "BEGIN SELECT RAISE(ABORT, 'ORA-00054: resource busy and acquire with NOWAIT specified'); END"),
              QString());
    abre([&](TF_CartaCorrecaoEletronica& j) {
        dialogs.expect(QStringLiteral("Problemas ao enviar CCe!\rAtenção! O evento 3 da CCe foi aceito, mas o retorno não "
                                      "pôde ser gravado.\rFica pendente: a próxima tentativa consulta o que foi recebido, "
                                      "sem enviar de novo.\rAtenção! O registro está em uso por outro usuário. Aguarde um "
                                      "instante e tente novamente."))
            .type(ui::mtError);
        escreve(j, QStringLiteral("Placa do veiculo: QRT4B27"));
        dialogs.verify();
        EXPECT_EQ(cartas(), kDemo + QStringLiteral(";3|-|Placa do veiculo: QRT4B27|-"));

        ASSERT_EQ(db.execNativo("DROP TRIGGER TRAVA_CCE"), QString());
        dialogs.expect(QStringLiteral("A CCe do evento 3, enviada antes sem resposta, está registrada.\rEnvie a nova "
                                      "correção novamente."))
            .type(ui::mtInformation);
        escreve(j, QStringLiteral("Volumes: 42 caixas"));
        dialogs.verify();
        dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! "));
        escreve(j, QStringLiteral("Volumes: 42 caixas"));
    });
    EXPECT_EQ(cartas(), kDemo + QStringLiteral(";3|-|Placa do veiculo: QRT4B27|OPERADOR;"
                                               "4|150300012346004|Volumes: 42 caixas|OPERADOR"));
    QStringList numeros, textos;
    for (const auto& c : chamadas(QStringLiteral("envia"))) {
        numeros << c.param(QStringLiteral("SeqEvento"));
        textos << c.param(QStringLiteral("correcao"));
    }
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(textos.value(1), QStringLiteral("Placa do veiculo: QRT4B27"));
}

TEST_F(CartaCorrecaoManagerTest, TheRequestsCarryTheCookieTheEventFieldsAndTheDocumentOfLines) {
    envios = {QStringLiteral("AUTORIZADA|150300012346003|Evento registrado e vinculado a NF-e|135")};
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                       "VALUES (5502, 4901, 'compras@carnesnobres.com.br', 'FA')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                       "VALUES (5503, 4901, 'diretoria@carnesnobres.com.br', 'CO')"));
    const QString digitado = QStringLiteral("Peso bruto & volumes=42\ncaixas d'água nº 7 com ç");
    const QString filtrado = QStringLiteral("Peso bruto & volumes=42  caixas dágua n 7 com c");
    abre([&](TF_CartaCorrecaoEletronica& j) {
        dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! "));
        escreve(j, digitado);
    });
    const auto consultas = chamadas(QStringLiteral("consulta"));
    ASSERT_EQ(consultas.size(), 1);
    EXPECT_EQ(consultas[0].param(QStringLiteral("Filtro")), QStringLiteral("chave=") + kChave);
    EXPECT_EQ(consultas[0].param(QStringLiteral("limite")), QStringLiteral("1"));
    const auto envio = chamadas(QStringLiteral("envia"));
    ASSERT_EQ(envio.size(), 1);
    const QString linhas = QStringLiteral(
                               "DOCUMENTO=CCE\r\nchavenota=%1\r\ndhEvento=2026-12-17T10:20:35\r\norgao=50\r\n"
                               "SeqEvento=3\r\ncorrecao=%2\r\nlote=0\r\nfuso=-04:00\r\n")
                               .arg(kChave, filtrado);
    EXPECT_EQ(envio[0].param(QStringLiteral("correcao")), filtrado) << "the typed & and = stay in the text";
    EXPECT_EQ(envio[0].param(QStringLiteral("arquivo")), linhas);
    EXPECT_EQ(envio[0].params.size(), 9);
    for (const auto& c : manager.calls()) EXPECT_TRUE(c.authenticated) << c.operation.toStdString();
    // One mail request per 'FA' address, in the query's order.
    QStringList enderecos;
    for (const auto& c : chamadas(QStringLiteral("email"))) {
        const QHash<QString, QString> campos = camposEmail(c.body);
        enderecos << campos.value(QStringLiteral("EmailDestinatario"));
        EXPECT_EQ(campos.value(QStringLiteral("Assunto")), QStringLiteral("Envio de Nota Fiscal Eletrônica"));
        EXPECT_EQ(campos.value(QStringLiteral("ChaveNota")), kChave);
        EXPECT_EQ(campos.value(QStringLiteral("AnexaPDF")), QStringLiteral("1"));
    }
    EXPECT_EQ(enderecos, (QStringList{QStringLiteral("recebimento@carnesnobres.com.br"),
                                      QStringLiteral("fiscal@carnesnobres.com.br"),
                                      QStringLiteral("compras@carnesnobres.com.br")}));
    EXPECT_TRUE(log.contains(QStringLiteral("    > XML enviado para compras@carnesnobres.com.br")));
    // The typed text is stored as typed, its line break included.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT TEXTO_CORRECAO FROM ZELTA_NFE.NOTA_FISCAL_CCE WHERE SEQUENCIAL_EVENTO = 3"))
            .toString(),
        QString(digitado).replace(u'\n', QStringLiteral("\r\n")));
}

// The clerk types on while the letter is sent (every repaint of the log): the
// text takes no input during the send, and even a text changed under it is
// neither sent nor stored: the letter goes and stays as it stood at the click.
TEST_F(CartaCorrecaoManagerTest, TextTypedDuringTheSendIsNeitherSentNorStored) {
    envios = {QStringLiteral("AUTORIZADA|150300012346003|Evento registrado e vinculado a NF-e|135")};
    const QString digitado = QStringLiteral("Volumes: 42 caixas");
    int cliques = 0;
    bool aberto = false;
    abre([&](TF_CartaCorrecaoEletronica& j) {
        dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! "));
        runner.expectForm<TF_CartaCorrecaoEletronicaDetalhe>([&](TF_CartaCorrecaoEletronicaDetalhe& d) {
            d.cxMemoTextoCorrecao->setPlainText(digitado);
            QTimer clerk;
            clerk.setInterval(0);
            QObject::connect(&clerk, &QTimer::timeout, &d, [&] {
                if (d.B_Grava->isEnabled()) return; // no send running
                ++cliques;
                aberto = aberto || d.cxMemoTextoCorrecao->isEnabled();
                d.cxMemoTextoCorrecao->setPlainText(QStringLiteral("Placa do veiculo: QRT4B27"));
            });
            clerk.start();
            click(d, QStringLiteral("B_Grava"));
            clerk.stop();
            d.close();
        });
        click(j, QStringLiteral("B_Novo"));
    });
    EXPECT_GT(cliques, 0) << "the typing arrived while the letter was sent";
    EXPECT_FALSE(aberto) << "the text takes no input during the send";
    const auto envio = chamadas(QStringLiteral("envia"));
    ASSERT_EQ(envio.size(), 1);
    EXPECT_EQ(envio[0].param(QStringLiteral("correcao")), digitado);
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT TEXTO_CORRECAO FROM ZELTA_NFE.NOTA_FISCAL_CCE WHERE SEQUENCIAL_EVENTO = 3"))
            .toString(),
        digitado);
}

TEST_F(CartaCorrecaoManagerTest, AFailedSendShowsItsProblem_StoresNothing_AndKeepsTheTypedLetter) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"manager exception", [this] { envios = {QStringLiteral("EXCEPTION|EEnvioCCe|Lote em processamento")}; },
         QStringLiteral("^Problemas ao enviar CCe!\rLote em processamento$")},
        {"service down",
         [this] {
             // A manager that holds the note but fails the send itself.
             fora.on(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/consulta"),
                     [](const auto&) { return netdoubles::FakeReply::text(kAutorizada); });
             fora.on(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfe/envia"),
                     [](const auto&) { return netdoubles::FakeReply::text(QStringLiteral("erro"), 503); });
             db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = %1 WHERE CODIGO_EMPRESA = 10")
                         .arg(fora.port()));
         },
         QStringLiteral("^Problemas ao enviar CCe!\r.*503.*")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.prepara();
        abre([&](TF_CartaCorrecaoEletronica& j) {
            dialogs.expectMatch(caso.mensagem).type(ui::mtError);
            escreve(j, QStringLiteral("Peso bruto: 771,205 kg"), [](TF_CartaCorrecaoEletronicaDetalhe& d) {
                EXPECT_TRUE(d.B_Grava->isEnabled());
                EXPECT_TRUE(d.B_Sair->isEnabled());
                EXPECT_EQ(d.cxMemoTextoCorrecao->toPlainText(), QStringLiteral("Peso bruto: 771,205 kg"));
            });
            EXPECT_EQ(j.getcStat(), QString());
        });
        EXPECT_EQ(cartas(), kDemo);
    }
    // The cookie's password reaches no message the clerk sees.
    for (const QString& texto : dialogs.shownTexts()) EXPECT_FALSE(texto.contains(QStringLiteral("C@rta#2026")));
}

TEST_F(CartaCorrecaoManagerTest, AProtocolThatCannotBeStoredKeepsTheRegisteredLetter_AndSaysSoInRed) {
    // A protocol longer than its column: the letter is registered at the authority all the same.
    envios = {QStringLiteral("AUTORIZADA|1503000123460031234567890|Evento registrado e vinculado a NF-e|135")};
    abre([&](TF_CartaCorrecaoEletronica& j) {
        dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! "));
        escreve(j, QStringLiteral("Placa do veiculo: QRT4B27"));
    });
    EXPECT_EQ(cartas(), kDemo + QStringLiteral(";3|-|Placa do veiculo: QRT4B27|OPERADOR"));
    bool avisou = false;
    for (const QString& l : log)
        avisou |= l.startsWith(QStringLiteral("Evento registrado porém houve erro ao recuperar número do protocolo! Erro "));
    EXPECT_TRUE(avisou) << log.join(u'\n').toStdString();
}

TEST_F(CartaCorrecaoManagerTest, ANoteTheManagerDoesNotHoldAsAuthorisedIsNotSent) {
    consulta = QStringLiteral("Nenhum registro encontrado");
    abre([&](TF_CartaCorrecaoEletronica& j) {
        dialogs.expectMatch(QStringLiteral("^Ocorreu um erro durante a transmissão da CCe.*")).type(ui::mtError);
        escreve(j, QStringLiteral("Peso bruto: 771,205 kg"));
        EXPECT_TRUE(log.contains(QStringLiteral("Nenhum registro encontrado."))) << log.join(u'\n').toStdString();
    });
    EXPECT_TRUE(chamadas(QStringLiteral("envia")).isEmpty());
}

TEST_F(CartaCorrecaoManagerTest, AMailThatFailsAfterTheSendKeepsTheLetter_AndWarnsToResend) {
    envios = {QStringLiteral("AUTORIZADA|150300012346003|Evento registrado e vinculado a NF-e|135")};
    respostaEmail = manager.exception(QStringLiteral("ESmtp"), QStringLiteral("Servidor de e-mail recusou a conexão"));
    abre([&](TF_CartaCorrecaoEletronica& j) {
        dialogs.expectMatch(QStringLiteral("^Ocorreu um erro durante a transmissão da CCe.*")).type(ui::mtError);
        dialogs.expectMatch(QStringLiteral("^Carta de Correção enviada com sucesso! \rATENÇÃO: .*"))
            .type(ui::mtWarning);
        escreve(j, QStringLiteral("Placa do veiculo: QRT4B27"));
        EXPECT_EQ(log.last(), QStringLiteral("Servidor de e-mail recusou a conexão"));
    });
    EXPECT_EQ(cartas(), kDemo + QStringLiteral(";3|150300012346003|Placa do veiculo: QRT4B27|-"));
}

TEST_F(CartaCorrecaoManagerTest, ResendMailsTheCurrentLetter_OrSaysTheRecipientHasNoAddress) {
    abre([&](TF_CartaCorrecaoEletronica& j) {
        ASSERT_TRUE(j.MainTable.locate(QStringLiteral("SEQUENCIAL_EVENTO"), 2));
        dialogs.expect(QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?"), ui::mrYes);
        dialogs.expect(
            QStringLiteral("XML da Carta de Correção Eletrônica enviado com sucesso para o Destinatário da "
                           "NFe!\rEnviada para: fiscal@carnesnobres.com.br"));
        click(j, QStringLiteral("B_Pesquisa_Principal"));
        EXPECT_EQ(j.MainTable.fieldByName("SEQUENCIAL_EVENTO").asInteger(), 2);
        ui::GridCell c;
        j.cxGrid1DBTableView1->onDrawCell(c);
        EXPECT_EQ(c.textColor, QColor(Qt::black)) << "mailed now";
    });
    EXPECT_EQ(cartas(), QString(kDemo).replace(QStringLiteral("caixas.|-"), QStringLiteral("caixas.|OPERADOR")));
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ENTIDADE_EMAIL"));
    abre([&](TF_CartaCorrecaoEletronica& j) {
        dialogs.expect(QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?"), ui::mrYes);
        dialogs
            .expect(QStringLiteral("Problemas ao reenviar e-mail!\rNão Existe Emails Cadastrados para o "
                                   "Destinatário."))
            .type(ui::mtError);
        click(j, QStringLiteral("B_Pesquisa_Principal"));
    });
}

TEST_F(CartaCorrecaoManagerTest, PreviewOpensThePdfFromTheManagersHostOnly) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices usa(servicos);
    QString endereco = manager.baseUrl() + QStringLiteral("/arquivos/cce.pdf");
    manager.on(QStringLiteral("nfe"), QStringLiteral("imprime"), [&endereco](const auto&) { return endereco; });
    manager.http().on(QStringLiteral("GET"), QStringLiteral("/arquivos/cce.pdf"),
                      [](const auto&) { return netdoubles::FakeReply::bytes("%PDF-1.4 cce", "application/pdf"); });
    abre([&](TF_CartaCorrecaoEletronica& j) {
        click(j, QStringLiteral("B_Filtro"));
        ASSERT_EQ(servicos.opened.size(), 1);
        EXPECT_TRUE(servicos.opened[0].endsWith(u'/' + kChave + QStringLiteral(".pdf")));
        QFile f(servicos.opened[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 cce"));
        const auto pedido = chamadas(QStringLiteral("imprime")).first();
        EXPECT_EQ(pedido.param(QStringLiteral("ModoImpressao")), QStringLiteral("PDF"));
        EXPECT_EQ(pedido.param(QStringLiteral("url")), QStringLiteral("1"));

        // A reply naming another host is refused; nothing is fetched or opened.
        endereco = QStringLiteral("http://192.0.2.7/cce.pdf");
        QString erro;
        runner.expect(QStringLiteral("F_Erro"), [&erro](QDialog& d) {
            erro = find<QPlainTextEdit>(d, QStringLiteral("Memo1"))->toPlainText();
            d.close();
        });
        click(j, QStringLiteral("B_Filtro"));
        EXPECT_TRUE(erro.contains(QStringLiteral("não é do gerenciador de documentos eletrônicos")))
            << erro.toStdString();
        EXPECT_EQ(servicos.opened.size(), 1);
    });
}

TEST_F(CartaCorrecaoManagerTest, PrintListsTheManagersPrinters_AndPrintsOnTheChosenOneOrAsPdf) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices usa(servicos);
    db.exec(QStringLiteral(
        "UPDATE ZELTA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'PADRAO;HP1; ;HP2' WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral("UPDATE ZELTA.USUARIO_PREFERENCIAS SET IMPRESSORA = 'HP2'"));
    manager.on(QStringLiteral("nfe"), QStringLiteral("imprime"), [this](const netdoubles::FakeManagerService::Call& c) {
        return c.param(QStringLiteral("ModoImpressao")) == QLatin1String("PDF")
                   ? manager.baseUrl() + QStringLiteral("/a.pdf")
                   : QStringLiteral("OK");
    });
    manager.http().on(QStringLiteral("GET"), QStringLiteral("/a.pdf"),
                      [](const auto&) { return netdoubles::FakeReply::bytes("%PDF-1.4", "application/pdf"); });
    QStringList impressoras;
    abre([&](TF_CartaCorrecaoEletronica& j) {
        runner.expectForm<TF_CartaCorrecaoEletronicaImpressao>([&](TF_CartaCorrecaoEletronicaImpressao& d) {
            EXPECT_TRUE(d.CheckUtilizaImpressaoEdoc->isChecked());
            EXPECT_EQ(d.ComboBoxImpressoras->count(), 3);
            for (int i = 0; i < d.ComboBoxImpressoras->count(); ++i)
                EXPECT_FALSE(d.ComboBoxImpressoras->itemText(i).isEmpty());
            EXPECT_EQ(d.ComboBoxImpressoras->currentText(), QStringLiteral("HP2"));
            salvaImagem(d, QStringLiteral("notex_carta_correcao_impressao.png"));
            dialogs.expect(QStringLiteral("Documento impresso na impressora padrão!"));
            click(d, QStringLiteral("B_Print"));
            d.ComboBoxImpressoras->setCurrentIndex(0);
            dialogs.expect(QStringLiteral("Documento impresso na impressora padrão!"));
            click(d, QStringLiteral("B_Print"));
            // Unticked: the list goes away, and the letter prints as a PDF on this workstation's printer.
            d.CheckUtilizaImpressaoEdoc->click();
            EXPECT_FALSE(d.ComboBoxImpressoras->isVisibleTo(&d));
            EXPECT_EQ(d.ComboBoxImpressoras->count(), 0);
            dialogs.expect(QStringLiteral("Documento impresso na impressora padrão!"));
            click(d, QStringLiteral("B_Print"));
            d.close();
        });
        click(j, QStringLiteral("B_Print"));
    });
    for (const auto& c : chamadas(QStringLiteral("imprime")))
        if (c.hasParam(QStringLiteral("Impressora"))) impressoras << c.param(QStringLiteral("Impressora"));
    EXPECT_EQ(impressoras, (QStringList{QStringLiteral("HP2"), QString()}));
    ASSERT_EQ(servicos.printedFiles.size(), 1u);
    EXPECT_TRUE(servicos.printedFiles[0].first.endsWith(kChave + QStringLiteral(".pdf")));
    EXPECT_EQ(servicos.printedFiles[0].second, QString());
}

TEST_F(CartaCorrecaoManagerTest, ThePrintDialogOfACompanyNotOnTheManagerOffersNoManagerPrinters) {
    auto* j = zelta::Application->createForm<TF_CartaCorrecaoEletronica>();
    auto* d = zelta::Application->createForm<TF_CartaCorrecaoEletronicaImpressao>();
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 10"));
    d->vEmpresa = 10;
    d->janela = j;
    d->FormShow(d);
    EXPECT_FALSE(d->GroupBox1->isEnabled());
    d->free();
    j->free();
}

TEST_F(CartaCorrecaoManagerTest, AClerkWithoutPrintPreferencesStartsUnticked) {
    db.exec(QStringLiteral("DELETE FROM ZELTA.USUARIO_PREFERENCIAS"));
    abre([&](TF_CartaCorrecaoEletronica& j) {
        runner.expectForm<TF_CartaCorrecaoEletronicaImpressao>([&](TF_CartaCorrecaoEletronicaImpressao& d) {
            EXPECT_TRUE(d.GroupBox1->isEnabled());
            EXPECT_FALSE(d.CheckUtilizaImpressaoEdoc->isChecked());
            EXPECT_FALSE(d.ComboBoxImpressoras->isVisibleTo(&d));
            d.CheckUtilizaImpressaoEdoc->click();
            EXPECT_EQ(d.ComboBoxImpressoras->count(), 3);
            d.CheckUtilizaImpressaoEdoc->click();
            d.CheckUtilizaImpressaoEdoc->click();
            EXPECT_EQ(d.ComboBoxImpressoras->count(), 3) << "refilled, not added to";
            d.close();
        });
        click(j, QStringLiteral("B_Print"));
    });
}

// --- Two clerks on one database ---------------------------------------------------------------

class CartaCorrecaoDoisEscriturarios : public ::testing::Test {
protected:
    void SetUp() override {
        primeiro = arquivo.open();
        segundo = arquivo.open(QStringLiteral("FISCAL"), 102);
        carregaDemo(*primeiro,
                    {"01_empresas.sql", "04_gerenciador_edoc.sql", "12_notas_fiscais.sql", "55_cartas_correcao.sql"});
        primeiro->execute(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = %1, "
                                         "EDOC_GRUPO = 'Pantanal', EDOC_USUARIO = 'cce', EDOC_SENHA = 'C@rta#2026', "
                                         "EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 10")
                              .arg(manager.port()));
        startLibrary(*primeiro, {QStringLiteral("notex"), {&CriaPesquisaGlobalXE, &LiberaPesquisaGlobalXE}});
        manager.on(QStringLiteral("nfe"), QStringLiteral("consulta"), [](const auto&) { return kAutorizada; });
        manager.on(QStringLiteral("nfe"), QStringLiteral("envia"), [](const auto&) {
            return QStringLiteral("AUTORIZADA|150300012346004|Evento registrado e vinculado a NF-e|135");
        });
        manager.on(QStringLiteral("nfe"), QStringLiteral("email"), [](const auto&) { return QStringLiteral("OK"); });
    }
    void TearDown() override { stopLibrary(); }
    // The first clerk's letters of NF-e 12452.
    void abre(const std::function<void(TF_CartaCorrecaoEletronica&)>& acao) {
        auto* j = zelta::Application->createForm<TF_CartaCorrecaoEletronica>();
        runner.expectForm<TF_CartaCorrecaoEletronica>([acao](TF_CartaCorrecaoEletronica& w) {
            acao(w);
            w.close();
        });
        int quantidade = 0;
        j->gerenciarCCE(90003, quantidade);
        j->free();
    }
    QString segundoLe(const QString& sql) {
        return render(segundo->execute(sql).rows);
    }

    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> primeiro, segundo;
    ScriptedDialogs dialogs;
    TestModalRunner runner;
    netdoubles::FakeManagerService manager{{QStringLiteral("27415863000186"), QStringLiteral("Pantanal"),
                                            QStringLiteral("cce"), QStringLiteral("C@rta#2026")}};
};

TEST_F(CartaCorrecaoDoisEscriturarios, ALetterTheOtherClerkRegisteredMeanwhileMovesThisOneToTheNextNumber) {
    abre([&](TF_CartaCorrecaoEletronica& j) {
        EXPECT_EQ(j.idEvento, 3);
        segundo->execute(QStringLiteral(
            "INSERT INTO ZELTA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO, SEQUENCIAL_EVENTO, "
            "NUMERO_PROTOCOLO) VALUES (12403, 90003, 'Transportadora: Rodo Pantanal', 3, '150300012346003')"));
        runner.expectForm<TF_CartaCorrecaoEletronicaDetalhe>([&](TF_CartaCorrecaoEletronicaDetalhe& d) {
            d.cxMemoTextoCorrecao->setPlainText(QStringLiteral("Placa do veiculo: QRT4B27"));
            dialogs.expect(QStringLiteral("Carta de Correção enviada com sucesso! "));
            click(d, QStringLiteral("B_Grava"));
            d.close();
        });
        click(j, QStringLiteral("B_Novo"));
    });
    QStringList numeros;
    for (const auto& c : manager.calls())
        if (c.operation == u"envia") numeros << c.param(QStringLiteral("SeqEvento"));
    EXPECT_EQ(numeros, QStringList{QStringLiteral("4")});
    EXPECT_EQ(segundoLe(QStringLiteral("SELECT SEQUENCIAL_EVENTO, NUMERO_PROTOCOLO FROM ZELTA_NFE.NOTA_FISCAL_CCE "
                                       "WHERE SEQUENCIAL_EVENTO > 2 ORDER BY 1")),
              QStringLiteral("3|150300012346003;4|150300012346004"));
}

TEST_F(CartaCorrecaoDoisEscriturarios, AResendNeverOverwritesTheMailTheOtherClerkRecordedMeanwhile) {
    abre([&](TF_CartaCorrecaoEletronica& j) {
        ASSERT_TRUE(j.MainTable.locate(QStringLiteral("SEQUENCIAL_EVENTO"), 2));
        segundo->execute(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL_CCE SET DATA_ULTIMO_EMAIL = SYSDATE, "
                                        "USUARIO_ULTIMO_EMAIL = 'FISCAL' WHERE ID_NOTA_FISCAL_CCE = 12402"));
        dialogs.expect(QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?"), ui::mrYes);
        // The mail went out; recording it would overwrite the other clerk's record, so it is refused.
        dialogs.expectMatch(QStringLiteral("^XML da Carta de Correção Eletrônica enviado com sucesso.*"));
        dialogs.expect(QStringLiteral("Problemas ao reenviar e-mail!\r") + db::UpdateSQL::kRegistroAlterado).type(ui::mtError);
        click(j, QStringLiteral("B_Pesquisa_Principal"));
    });
    EXPECT_EQ(segundoLe(QStringLiteral("SELECT USUARIO_ULTIMO_EMAIL FROM ZELTA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL_CCE = 12402")),
              QStringLiteral("FISCAL"));
}

// --- Rules ----------------------------------------------------------------------------------

TEST(RegrasCartaCorrecao, TheTextSentKeepsLettersDigitsAndTheServicesSigns) {
    const struct {
        const char* digitado;
        const char* enviado;
    } casos[] = {
        {"Peso bruto\r\n771,205 kg", "Peso bruto  771,205 kg"},
        {"  Açougue Ção  ", "Acougue Cão"},
        {"d'água nº 7, 1ª via", "dágua n 7, 1 via"},
        {"tab\there", "tabhere"},
        {"<>!@#$%¨&*()_-+={}[]?;:,.|/*\"~^´`", "<>!@#$%¨&*()_-+={}[]?;:,.|/*\"~^´`"},
        {"é à õ ü", "é à õ ü"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(removeCaracteresEnter(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.enviado)) << c.digitado;
}

TEST(RegrasCartaCorrecao, ManagerRepliesAreReadByTheirFields) {
    EXPECT_THROW(validaException(QStringLiteral("EXCEPTION|EErro|Chave invalida"), QStringLiteral("|")), Exception);
    try {
        validaException(QStringLiteral("EXCEPTION|EErro|Chave|invalida"), QStringLiteral("|"));
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Chave|invalida"));
    }
    EXPECT_NO_THROW(validaException(QStringLiteral("AUTORIZADA|1"), QStringLiteral("|")));

    const TRetornoCCeManager c = LeRetornoConsultaCCe(kAutorizada, QStringLiteral("|"));
    EXPECT_EQ(c.motivo, QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_EQ(c.situacao, QStringLiteral("AUTORIZADA"));
    const TRetornoCCeManager a =
        LeRetornoEnvioCCe(QStringLiteral("AUTORIZADA|150300012346003|Evento registrado|135|x"), QStringLiteral("|"));
    EXPECT_EQ(a.protocolo, QStringLiteral("150300012346003"));
    EXPECT_EQ(a.terceiro, QStringLiteral("Evento registrado"));
    EXPECT_EQ(a.motivo, QStringLiteral("135|x"));
    const TRetornoCCeManager r =
        LeRetornoEnvioCCe(QStringLiteral("ERRO|0|REJEITADA|Rejeicao: 573"), QStringLiteral("|"));
    EXPECT_EQ(r.situacao, QStringLiteral("REJEITADA"));
    EXPECT_EQ(r.motivo, QStringLiteral("Rejeicao: 573"));
    EXPECT_TRUE(r.protocolo.isEmpty());
}

TEST(RegrasCartaCorrecao, ThePrintersAreTrimmedAndEmptyOnesDropped) {
    EXPECT_EQ(ImpressorasEdoc(QStringLiteral("PADRAO;HP1; ;HP2")),
              (QStringList{QStringLiteral("PADRAO"), QStringLiteral("HP1"), QStringLiteral("HP2")}));
    EXPECT_EQ(ImpressorasEdoc(QStringLiteral(" ;; ")), QStringList());
}

} // namespace
} // namespace zelta::test
