// The bank-slip service client against the local double: including titles,
// rendering and storing their slips, one PDF for several titles.
#include "frame/UDeDadosParaJSON.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/PrivateTemp.h"
#include "platform/db/Transaction.h"
#include "platform/db/Database.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/core/TextEncoding.h"
#include "platform/db/MemDataset.h"
#include "platform/db/oracompat/TableTriggers.h"
#include "platform/net/NetError.h"
#include "platform/db/Query.h"
#include "platform/ui/LogPane.h"
#include "receivables/U_BoletoAPI.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Boletos.h"
#include "tests/netdoubles/FakeBoletoService.h"
#include "tests/netdoubles/RefusingPort.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QFile>
#include <QScopeGuard>
#include <atomic>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

using namespace zelta;
using namespace zelta::test;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Titles 7001 (bank 237, whose message has two sentences) and 7002 (bank
// 341, no message) of customer 501, both collected through account 300
// ("PM"), nosso-números 1000 and 1001; the service double configured.
class BoletoAPI : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (2, 'PlugBoleto')",
                 "INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, OBSERVACAO_BOLETO) VALUES (237, 'BRADESCO', "
                 "'Título da nota <numero nota>, após o vencimento cobrar multa de R$ <valor_multa>.\r\n"
                 "Não receber após 30 dias. <dias protesto>.<valor abatimento>')",
                 "INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU')",
                 "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
                 "TIPO_REMESSA) VALUES (300, 237, '0012345', '6', 'PM')",
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (501, 'AÇOUGUE BOI BOM LTDA', "
                 "'12345678000195')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (8001, 1, 12450)",
                 "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                 "VALUES (7001, 8001)",
             })
            db.exec(QString::fromUtf8(sql));
        for (int t : {7001, 7002})
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                                   "CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
                                   "NUMERO_TITULO_BANCO) VALUES (:T, 1, :N, 501, 1234.5, DATE '2027-01-20', :B, 300, :NN)"),
                    params({{QStringLiteral("T"), t},
                            {QStringLiteral("N"), QStringLiteral("12450/%1").arg(t - 7000)},
                            {QStringLiteral("B"), t == 7001 ? 237 : 341},
                            {QStringLiteral("NN"), QString::number(t - 6001)}}));
        configura();
        titulos.sql().setText(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.VALOR, T.CODIGO_BANCO, "
            "T.ID_INTEGRACAO_PLUGBOLETO, T.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, "
            "CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, C.RAZAO_SOCIAL NOME_CLIENTE, "
            "C.CGC CNPJ_CLIENTE, 'Brasil' SacadoEnderecoPais, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO, "
            "0 DESCONTO_ABATIMENTO, 24.69 VALOR_MULTA, 5 DIAS_PROTESTO, 2 TIPO_IMPRESSAO_PLUGBOLETO "
            "FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.CLIENTE C "
            "WHERE CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
            "ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
        obs.sql().setText(QStringLiteral("SELECT OBSERVACAO_BOLETO FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"));
    }
    void configura(int tempoLimite = 5) { db.exec(servico.sqlConfiguracao(tempoLimite)); }
    QString id(int titulo) {
        return db.value("SELECT NVL(ID_INTEGRACAO_PLUGBOLETO, '-') || '/' || NVL(TIPO_REMESSA, '-') FROM ZELTA_FIN.TITULO_RECEBER "
                        "WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                        params({{QStringLiteral("T"), titulo}}))
            .toString();
    }
    void inclui(int titulo, const QString& idIntegracao) {
        db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :I WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                params({{QStringLiteral("I"), idIntegracao}, {QStringLiteral("T"), titulo}}));
        servico.registrados << idIntegracao;
    }
    QString guardados() {
        return render(db.rows("SELECT SEQUENCIAL_TITULO_RECEBER, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA, LENGTH(BOLETO_IMPRESSO) "
                              "FROM ZELTA_FIN.TITULO_RECEBER_BOLETO ORDER BY ID_TITULO_RECEBER_BOLETO"));
    }
    QJsonArray corpoInclusao(int i) {
        const QByteArray corpo = servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).value(i).body;
        return QJsonDocument::fromJson(core::fromWindows1252(corpo).toUtf8()).array();
    }

    FakeBoletoService servico;
    db::Query titulos{DataBaseName(), QStringLiteral("Q_Titulos")};
    db::Query obs{DataBaseName(), QStringLiteral("Q_Obs_Banco")};
    ui::LogPane log{QStringLiteral("RichLog"), nullptr};
};

TEST_F(BoletoAPI, IncludeSendsEachTitleWithItsIdentityAndKeepsTheAcceptedIds) {
    titulos.open();
    EnviarBoletosLote(nullptr, titulos, obs, &log);
    EXPECT_EQ(id(7001), QStringLiteral("9101/PM"));
    EXPECT_EQ(id(7002), QStringLiteral("9102/PM"));
    EXPECT_EQ(log.lines(), QStringList({QStringLiteral("Boleto com título nosso número 1000 foi incluído."),
                                        QStringLiteral("Boleto com título nosso número 1001 foi incluído.")}));

    const auto pedidos = servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote"));
    ASSERT_EQ(pedidos.size(), 2);
    const auto& p = pedidos.first();
    EXPECT_EQ(p.header("cnpj-sh"), QByteArray("11222333000181"));
    EXPECT_EQ(p.header("token-sh"), QByteArray("f00dbabe0123456789abcdef01234567"));
    EXPECT_EQ(p.header("cnpj-cedente"), QByteArray("04252011000110"));
    EXPECT_EQ(p.header("Authorization"), QByteArray("Basic Og=="));   // basic, no user and no password
    EXPECT_TRUE(p.header("Content-Type").startsWith("application/json"));
    // The body is in the workstation's code page: "Ç" is one byte.
    EXPECT_TRUE(p.body.contains(QByteArray("A\xC7OUGUE")));

    const QJsonObject primeiro = corpoInclusao(0).at(0).toObject();
    EXPECT_EQ(corpoInclusao(0).size(), 1);
    EXPECT_EQ(primeiro.value(QStringLiteral("TituloValor")).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(primeiro.value(QStringLiteral("CedenteContaNumero")).toString(), QStringLiteral("0012345"));
    EXPECT_EQ(primeiro.value(QStringLiteral("SacadoEmail")).toString(), QString());   // a column the query lacks
    // Two sentences: the second's protest placeholder replaced, accents gone, nothing after the last ".".
    EXPECT_EQ(primeiro.value(QStringLiteral("TituloMensagem01")).toString(),
              QStringLiteral("Titulo da nota 12450, apos o vencimento cobrar multa de R$ 24,69."));
    EXPECT_EQ(primeiro.value(QStringLiteral("TituloMensagem02")).toString(), QStringLiteral("Nao receber apos 30 dias."));
    EXPECT_EQ(primeiro.value(QStringLiteral("TituloMensagem03")).toString(),
              QStringLiteral("Sujeito a Protesto apos 5 dias do Vencimento."));
    EXPECT_FALSE(primeiro.contains(QStringLiteral("TituloMensagem04")));
    // The second title's bank has no message: no message members at all.
    const QJsonObject segundo = corpoInclusao(1).at(0).toObject();
    for (const QString& chave : segundo.keys()) EXPECT_FALSE(chave.startsWith(QStringLiteral("TituloMensagem"))) << chave.toStdString();
    EXPECT_EQ(segundo.size(), 58);
}

TEST(BoletoMensagem, LinesStopAtTheLastSentence) {
    EXPECT_EQ(LinhasMensagemBoleto(QStringLiteral("Sem ponto nenhum")), QStringList(8, QString()));
    EXPECT_EQ(LinhasMensagemBoleto(QStringLiteral("   ")), QStringList(8, QString()));
    const QString longa = QStringLiteral("Atenção ") + QString(80, u'x') + u'.';
    const QStringList linhas = LinhasMensagemBoleto(longa + QStringLiteral(" Fim. resto"));
    EXPECT_EQ(linhas.value(0), QStringLiteral("Atencao ") + QString(62, u'x'));
    EXPECT_EQ(linhas.value(1), QStringLiteral("Fim."));
    EXPECT_EQ(linhas.value(2), QString());
}

// How each reply of the service ends for one title, with and without a log.
TEST_F(BoletoAPI, IncludeOutcomesAreReportedWithAndWithoutALog) {
    using netdoubles::FakeReply;
    const QByteArray falha = R"({"_status":"erro","_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"SacadoCPFCNPJ":"CPF/CNPJ inv\u00e1lido"}}}]}})";
    const QString campos400 = QStringLiteral(" Boleto 1000 não Gerado, Verifique os campos Cedente Conta Número, "
                                             "Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.");
    struct Caso {
        const char* nome;
        FakeReply resposta;
        bool comLog;
        QStringList dialogos;
        QStringList linhas;
    } casos[] = {
        {"200 without success", FakeReply::json(falha), true, {},
         {QStringLiteral("Ocorreu um erro:\"SacadoCPFCNPJ\":\"CPF/CNPJ inválido\"")}},
        {"200 without success, no log", FakeReply::json(falha), false,
         {QStringLiteral("Ocorreu um erro:\"SacadoCPFCNPJ\":\"CPF/CNPJ inválido\"")}, {}},
        {"400", FakeReply::json(R"({"_status":"erro"})", 400), true, {campos400},
         {QStringLiteral("Boleto com o título nosso número 1000 não foi incluído. "),
          QStringLiteral("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. "
                         "Campos Obrigatórios. ")}},
        {"400, no log", FakeReply::json(R"({"_status":"erro"})", 400), false,
         {QStringLiteral("{\"_status\":\"erro\"}"), campos400}, {}},
        {"403", FakeReply::json("{}", 403), true, {},
         {QStringLiteral("Boleto com título nosso número 1000 não foi incluído. "),
          QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ")}},
        {"403, no log", FakeReply::json("{}", 403), false,
         {QStringLiteral(" Boleto 1000 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ")}, {}},
        {"500 is reported", FakeReply::json("{}", 500), true, {},
         {QStringLiteral("Boleto com título nosso número 1000 não foi incluído: o serviço respondeu com a situação 500.")}},
        {"201 is reported", FakeReply::json("{}", 201), false,
         {QStringLiteral("Boleto com título nosso número 1000 não foi incluído: o serviço respondeu com a situação 201.")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL");
        log.clear();
        servico.respostasInclusao = {c.resposta};
        titulos.open(QStringLiteral("SELECT * FROM (") + titulos.sql().text() + QStringLiteral(") WHERE SEQUENCIAL_TITULO_RECEBER = 7001"));
        for (const QString& d : c.dialogos) dialogs.expect(d);
        EnviarBoletosLote(nullptr, titulos, obs, c.comLog ? &log : nullptr);
        dialogs.verify();
        EXPECT_EQ(log.lines(), c.linhas);
        EXPECT_EQ(id(7001), QStringLiteral("-/-"));
        titulos.sql().setText(titulos.sql().text().mid(15).section(QStringLiteral(") WHERE"), 0, 0));
    }
}

// The id write fails after the service accepted the slip (the session dies
// between the post and its write, as far as the database knows): the slip
// stays owed, and the next batch sends it again under the same identity,
// which the service knows: one registration, and the id is written then.
TEST_F(BoletoAPI, ASlipWhoseIdWriteFailedIsNotRegisteredTwiceByTheNextBatch) {
    bool recusaId = true;
    db::oracompat::TableTrigger gatilho;
    gatilho.name = QStringLiteral("TRG_TESTE_ID_PLUGBOLETO");
    gatilho.table = QStringLiteral("ZELTA_FIN.TITULO_RECEBER");
    gatilho.columns = {QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")};
    gatilho.body = [&recusaId](db::oracompat::TriggerCall& call) {
        if (recusaId && !call.newValue(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).isNull())
            throw db::DatabaseError(QStringLiteral("ORA-01653: unable to extend table ZELTA_FIN.TITULO_RECEBER"), 1653);
    };
    db.routines().addTrigger(gatilho);
    titulos.open();
    EXPECT_THROW(EnviarBoletosLote(nullptr, titulos, obs, &log), db::DatabaseError);
    EXPECT_EQ(id(7001), QStringLiteral("-/-"));
    EXPECT_EQ(servico.registrados, QStringList{QStringLiteral("9101")});

    recusaId = false;
    log.clear();
    titulos.close();
    titulos.open();
    EnviarBoletosLote(nullptr, titulos, obs, &log);
    EXPECT_EQ(id(7001), QStringLiteral("9101/PM"));
    EXPECT_EQ(id(7002), QStringLiteral("9102/PM"));
    EXPECT_EQ(servico.registrados, QStringList({QStringLiteral("9101"), QStringLiteral("9102")})) << "registered twice";
    const auto pedidos = servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote"));
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos[0].header("Idempotency-Key"), pedidos[1].header("Idempotency-Key"));
    EXPECT_NE(pedidos[1].header("Idempotency-Key"), pedidos[2].header("Idempotency-Key"));
    EXPECT_EQ(log.lines(), QStringList({QStringLiteral("Boleto com título nosso número 1000 foi incluído."),
                                        QStringLiteral("Boleto com título nosso número 1001 foi incluído.")}));
    EXPECT_EQ(render(db.rows("SELECT CHAVE, SITUACAO, RETORNO FROM ZELTA_MAT.AVISO_INTEGRACAO ORDER BY 1")),
              QStringLiteral("7001|S|9101;7002|S|9102"));
}

// The service goes down halfway: the batch ends with the failure, the title
// accepted before keeps its id and the rest stays owed; the next batch, for
// another set of titles, sends what was owed first.
TEST_F(BoletoAPI, ABatchCutByTheNetworkResumesWhereItStopped) {
    servico.respostasInclusao = {netdoubles::FakeReply::json("{}", 503)};
    titulos.open();
    EnviarBoletosLote(nullptr, titulos, obs, &log);
    EXPECT_EQ(id(7001), QStringLiteral("-/-"));
    EXPECT_EQ(id(7002), QStringLiteral("9101/PM"));
    const netdoubles::RefusingPort fechada;
    const QString endereco = db.value("SELECT URL FROM ZELTA_MAT.INTEGRACAO_API WHERE NOME = 'PlugBoleto'").toString();
    db.exec("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE NOME = 'PlugBoleto'",
            params({{QStringLiteral("U"), QStringLiteral("http://127.0.0.1:%1").arg(fechada.port())}}));
    titulos.close();
    titulos.open(QStringLiteral("SELECT * FROM (") + titulos.sql().text() +
                 QStringLiteral(") WHERE SEQUENCIAL_TITULO_RECEBER = 7001"));
    EXPECT_THROW(EnviarBoletosLote(nullptr, titulos, obs, &log), net::NetError);
    EXPECT_EQ(render(db.rows("SELECT CHAVE, SITUACAO FROM ZELTA_MAT.AVISO_INTEGRACAO ORDER BY ID_AVISO_INTEGRACAO")),
              QStringLiteral("7001|P;7002|S"))
        << "one entry per title still owed";

    db.exec("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE NOME = 'PlugBoleto'",
            params({{QStringLiteral("U"), endereco}}));
    db::MemDataset nenhum;
    nenhum.addField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), db::FieldType::Float);
    nenhum.open();
    log.clear();
    EnviarBoletosLote(nullptr, nenhum, obs, &log);
    EXPECT_EQ(id(7001), QStringLiteral("9102/PM"));
    EXPECT_EQ(servico.registrados, QStringList({QStringLiteral("9101"), QStringLiteral("9102")}));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Boleto com título nosso número 1000 foi incluído.")});
}

// Inside a caller's write transaction the service is not called: the slips
// are owed with that transaction (gone if it rolls back), the clerk is told,
// and the next batch sends them.
TEST_F(BoletoAPI, ABatchInsideAWriteTransactionCallsNobodyAndTheNextBatchSends) {
    core::HeldLockAllowed chamadorComTransacao; // the caller holding its transaction is the case under test
    titulos.open();
    {
        db::Transaction chamador(*db::Database::find(DataBaseName()));
        EnviarBoletosLote(nullptr, titulos, obs, &log);
        chamador.commit();
    }
    EXPECT_TRUE(servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).isEmpty());
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral("Os boletos ficaram registrados para envio e serão incluídos no "
                                         "serviço no próximo envio de boletos, fora da gravação em andamento.")});
    {
        db::Transaction desfeita(*db::Database::find(DataBaseName()));
        EnviarBoletosLote(nullptr, titulos, obs, &log);
    }
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_MAT.AVISO_INTEGRACAO").toInt(), 2) << "one entry per title";
    log.clear();
    EnviarBoletosLote(nullptr, titulos, obs, &log);
    EXPECT_EQ(id(7001), QStringLiteral("9101/PM"));
    EXPECT_EQ(id(7002), QStringLiteral("9102/PM"));
    EXPECT_EQ(servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).size(), 2);
}

TEST_F(BoletoAPI, AMissingServiceAddressStopsBeforeAnyRequest) {
    db.exec("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = NULL");
    titulos.open();
    try {
        EnviarBoletosLote(nullptr, titulos, obs, &log);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PlugBoleto não está configurada"))) << e.message().toStdString();
    }
    EXPECT_TRUE(servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).isEmpty());
}

TEST_F(BoletoAPI, RenderStoresEachIncludedTitleAndSkipsTheOthers) {
    inclui(7001, QStringLiteral("501"));
    inclui(7002, QStringLiteral("PB-502"));
    servico.registrados.removeAll(QStringLiteral("PB-502"));   // the service lists it no more
    servico.downloadsAtePronto = 2;                              // the batch takes a while to render
    titulos.open();
    GerarPdfBoletoTitulo(nullptr, titulos, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"), QStringLiteral("2a via"));
    EXPECT_EQ(guardados(), QStringLiteral("7001|M|1234.5|2a via|%1").arg(servico.pdf.size()));
    EXPECT_EQ(db.value("SELECT NOME_ARQUIVO FROM ZELTA_FIN.TITULO_RECEBER_BOLETO").toString(),
              QStringLiteral("pb_%1_501.pdf").arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))));
    // One print request, for the listed title only; its id, made of digits, as a number.
    const QList<QJsonObject> impressoes = servico.impressoes();
    ASSERT_EQ(impressoes.size(), 1);
    EXPECT_EQ(impressoes[0], QJsonObject({{QStringLiteral("TipoImpressao"), 2}, {QStringLiteral("Boletos"), QJsonArray{501}}}));
    EXPECT_EQ(servico.pedidos(QStringLiteral("GET"), QStringLiteral("/api/v1/boletos/impressao/lote/PRT1")).size(), 3);
}

TEST_F(BoletoAPI, EdocModePassesOverTitlesThatHaveASlipAndStoresTheNext) {
    inclui(7001, QStringLiteral("501"));
    inclui(7002, QStringLiteral("502"));
    TDadosBoleto anterior;
    anterior.sequencialTitulo = 7001;
    anterior.nomeArquivo = QStringLiteral("antigo.pdf");
    ASSERT_TRUE(GravarBoletoTitulo(anterior, QStringLiteral("GESTAO_VENDAS"), QString()));
    titulos.open();
    GerarPdfBoletoTitulo(nullptr, titulos, QStringLiteral("GESTAO_VENDAS"), QStringLiteral("E-DOC"), QString());
    EXPECT_EQ(guardados(), QStringLiteral("7001|A|0|NULL|0;7002|A|1234.5|NULL|%1").arg(servico.pdf.size()));
    // Any other mode renders and stores nothing.
    GerarPdfBoletoTitulo(nullptr, titulos, QStringLiteral("GESTAO_VENDAS"), QStringLiteral("OUTRO"), QString());
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO").toInt(), 2);
}

TEST_F(BoletoAPI, ASlipInFailureShowsItsMotiveAndAbortsTheRest) {
    inclui(7001, QStringLiteral("501"));
    inclui(7002, QStringLiteral("502"));
    servico.motivos.insert(QStringLiteral("501"), QStringLiteral("Conta do cedente inválida"));
    servico.falhaImpressao = true;
    titulos.open();
    dialogs.expect(QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."));
    dialogs.expect(QStringLiteral("Conta do cedente inválida"));
    EXPECT_THROW(GerarPdfBoletoTitulo(nullptr, titulos, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"), QString()),
                 Abort);
    dialogs.verify();
    EXPECT_EQ(guardados(), QString());
    EXPECT_EQ(servico.impressoes().size(), 1);
}

TEST_F(BoletoAPI, ABatchThatNeverRendersTimesOutWithAMessage) {
    configura(1);
    inclui(7001, QStringLiteral("501"));
    servico.downloadsAtePronto = 1'000'000;
    titulos.open();
    try {
        GerarPdfBoletoTitulo(nullptr, titulos, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"), QString());
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O PDF do lote de impressão PRT1 não ficou pronto em 1 segundos (última situação 202)."));
    }
    EXPECT_EQ(guardados(), QString());
}

TEST_F(BoletoAPI, OnePdfForSeveralTitlesGoesToAPrivateFileOfItsOwn) {
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    inclui(7001, QStringLiteral("501"));
    inclui(7002, QStringLiteral("PB-502"));
    titulos.open();
    const QString primeiro = ImprimirBoletosLote(nullptr, titulos, QStringLiteral("Print"), nullptr, QString());
    const QString segundo = ImprimirBoletosLote(nullptr, titulos, QStringLiteral("Open"), nullptr, QString());
    EXPECT_EQ(impressora.printedFilePaths(), QStringList{primeiro});
    EXPECT_EQ(impressora.opened, QStringList{segundo});
    EXPECT_NE(primeiro, segundo);
    EXPECT_EQ(QFileInfo(primeiro).absolutePath() + u'/', core::privateTempFolder());
    EXPECT_TRUE(QFileInfo(primeiro).fileName().startsWith(QStringLiteral("QUORVANEPlugBoleto")));
    QFile f(primeiro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), servico.pdf);
    EXPECT_EQ(servico.impressoes().value(0).value(QStringLiteral("Boletos")).toArray(), QJsonArray({501, QStringLiteral("PB-502")}));
    // Another action only writes the file.
    EXPECT_FALSE(ImprimirBoletosLote(nullptr, titulos, QStringLiteral("Salvar"), nullptr, QString()).isEmpty());
    EXPECT_EQ(impressora.printedFilePaths().size() + impressora.opened.size(), 2);
}

TEST_F(BoletoAPI, OnePdfForSeveralTitlesReportsWhatTheServiceRefuses) {
    const netdoubles::RefusingPort fechada;
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    titulos.open();
    // Nothing included: nothing asked of the service.
    EXPECT_TRUE(ImprimirBoletosLote(nullptr, titulos, QStringLiteral("Print"), &log, QString()).isEmpty());
    EXPECT_EQ(servico.pedidos(QStringLiteral("GET"), QStringLiteral("/api/v1/boletos")).size(), 0);
    // Included here but unknown to the service.
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'X1'");
    EXPECT_TRUE(ImprimirBoletosLote(nullptr, titulos, QStringLiteral("Print"), &log, QString()).isEmpty());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Não foi possível solicitar os Boletos")});
    // The download host refuses the batch.
    servico.registrados << QStringLiteral("X1");
    db.exec("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL_DOWNLOAD = :U",
            params({{QStringLiteral("U"), QStringLiteral("http://127.0.0.1:%1").arg(fechada.port())}}));
    EXPECT_THROW(ImprimirBoletosLote(nullptr, titulos, QStringLiteral("Print"), &log, QString()), Exception);
    EXPECT_TRUE(impressora.printedFilePaths().isEmpty());
}

TEST_F(BoletoAPI, OnePdfForSeveralTitlesStopsOnTheServicesProtocolErrors) {
    using netdoubles::FakeReply;
    inclui(7001, QStringLiteral("501"));
    titulos.open();
    netdoubles::FakeService recusa;
    struct Caso {
        int status;
        QString aviso;
    } casos[] = {{404, QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ")},
                 {401, QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ")},
                 {500, QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. (situação 500)")}};
    std::atomic<int> situacao = 0;
    recusa.on(QStringLiteral("GET"), QStringLiteral("/api/v1/boletos"),
              [&situacao](const netdoubles::RecordedRequest&) { return FakeReply::json("{}", situacao); });
    db.exec("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U", params({{QStringLiteral("U"), recusa.baseUrl()}}));
    for (const Caso& c : casos) {
        situacao = c.status;
        dialogs.expect(c.aviso);
        EXPECT_THROW(ImprimirBoletosLote(nullptr, titulos, QStringLiteral("Print"), nullptr, QString()), Abort) << c.status;
        dialogs.verify();
        recusa.clearRequests();
    }
}

// The fiscal-document managers reach this client once the library installed it.
TEST_F(BoletoAPI, TheManagersReachTheClientThroughTheirSlipServices) {
    const TServicosBoleto anteriores = servicosBoleto();
    auto restaura = qScopeGuard([&] { defineServicosBoleto(anteriores); });
    RegistraClienteBoletoAPI();
    TF_eDoc gerenciador;
    titulos.open();
    servicosBoleto().EnviarBoletosLote(titulos, obs, gerenciador);
    EXPECT_TRUE(gerenciador.RichProgresso->lines().contains(QStringLiteral("Boleto com título nosso número 1000 foi incluído.")));
    titulos.close();
    titulos.open();
    servicosBoleto().GerarPdfBoletoTitulo(gerenciador, titulos, QStringLiteral("GESTAO_VENDAS"), QString(), QStringLiteral("E-DOC"));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE ORIGEM = 'A'").toInt(), 2);
}

// --- Print object and text helpers -----------------------------------------------------

TEST(BoletoImpressao, IdsOfDigitsGoAsNumbersAndTheTypeDefaultsToZero) {
    CriaCamposJSON();
    db::MemDataset semColuna;
    semColuna.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    semColuna.open();
    semColuna.append();
    semColuna.post();
    EXPECT_EQ(MontarJsonImpressao(semColuna, *CamposImpressao, {QStringLiteral("\"123\""), QStringLiteral("12a"), QStringLiteral("007")}),
              QStringLiteral("{\"Boletos\":[123,\"12a\",7],\"TipoImpressao\":0}"));
    LiberaCamposJSON();
}

TEST(BoletoConversao, PrintRequestDiffersFromTheSlipObject) {
    TListaCamposJSON lista;
    for (auto [coluna, tipo] : {std::pair{"NOME", tpString}, {"REAL", tpNumeric}, {"TEXTO", tpNumeric}, {"DATA", tpDateTime},
                                {"REAL2", tpMoney}, {"TEXTO2", tpMoney}, {"FALTA", tpMoney}})
        lista.Add(QString::fromLatin1(coluna), std::make_unique<TDeDadosParaJSON>(QString::fromLatin1(coluna), tipo,
                                                                                   QString::fromLatin1(coluna)));
    db::MemDataset ds;
    ds.addField(QStringLiteral("NOME"), db::FieldType::String, db::FieldKind::Data, 20);
    for (const char* real : {"REAL", "REAL2"}) ds.addField(QString::fromLatin1(real), db::FieldType::Float);
    for (const char* texto : {"TEXTO", "TEXTO2"}) ds.addField(QString::fromLatin1(texto), db::FieldType::String, db::FieldKind::Data, 5);
    ds.addField(QStringLiteral("DATA"), db::FieldType::DateTime);
    ds.open();
    ds.append();
    ds.fieldByName("NOME").setAsString(QStringLiteral("ÁGUA"));
    ds.fieldByName("REAL").setAsFloat(1234.5);
    ds.fieldByName("REAL2").setAsFloat(1234.5);
    ds.fieldByName("TEXTO").setAsString(QStringLiteral("7"));
    ds.fieldByName("TEXTO2").setAsString(QStringLiteral("7"));
    ds.fieldByName("DATA").setAsDateTime(QDateTime(QDate(2027, 1, 20), QTime(9, 8, 7, 6)));
    ds.post();
    EXPECT_EQ(RegistroParaJSON(ds, lista).toStdString(),
              "{\"NOME\":\"AGUA\",\"REAL\":\"1234,5\",\"DATA\":\"20-01-2027T09:08:07.006\",\"REAL2\":\"1.234,50\",\"FALTA\":0}");
    EXPECT_EQ(RegistroParaJSON(ds, lista, TConversaoJSON::Impressao).toStdString(),
              "{\"NOME\":\"ÁGUA\",\"REAL\":1234.5,\"DATA\":\"20-01-2027T09:08:07:006\"}");
}

} // namespace
