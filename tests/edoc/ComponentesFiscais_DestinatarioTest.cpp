// The recipient's operations of the NF-e and CT-e components against a SOAP
// double of the national environment and the states on 127.0.0.1 that checks
// each request's shape and verifies the events' signatures: manifestation,
// disagreement, CT-e situation, distributions, and their refusals.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "platform/core/Exception.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/netdoubles/SefazDestinatarioDouble.h"
#include "tests/netdoubles/RefusingPort.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using netdoubles::FakeReply;
using netdoubles::SefazDestinatarioDouble;

const QString kSenha = QStringLiteral("Dest#2031!");
const QString kCnpj = QStringLiteral("27.415.863/0001-86");
const QString kChaveNFe = QStringLiteral("50260303154872000100550010000489901100489900");
// CT-e keys of São Paulo: their authority is not the company's (MS).
const QString kChaveCTe = QStringLiteral("35261203154872000100570010000123451000123452");
const QString kOutroCTe = QStringLiteral("35261203154872000100570010000123461000123468");
const QString kObservacao = QStringLiteral("Frete cobrado em duplicidade & fora do contrato");

class ComponenteDestinatario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), kSenha, 300, true);
        const QString lista = sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")),
                                                      {QStringLiteral("MS"), QStringLiteral("SP")});
        for (TspdComponenteFiscal* c :
             {static_cast<TspdComponenteFiscal*>(&nfe), static_cast<TspdComponenteFiscal*>(&cte)}) {
            c->CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
            c->SenhaCertificado = kSenha;
            c->ArquivoServidoresHom = lista;
            c->CNPJ = kCnpj;
            c->UF = QStringLiteral("MS");
        }
    }
    void TearDown() override { EXPECT_EQ(sefaz.problemas(), QStringList()); }

    QString manifesta(const QString& tipo, const QString& justificativa = {}) {
        return nfe.EnviarManifestacaoDestinatario(tipo, kChaveNFe, kCnpj, justificativa,
                                                  QStringLiteral("2026-12-17T10:00:00"), 1, QStringLiteral("-04:00"),
                                                  QStringLiteral("91"));
    }

    QTemporaryDir pasta;
    SefazDestinatarioDouble sefaz;
    TspdNFe nfe;
    TspdCTe cte;
};

// An exception's text, or "no error".
QString erroDe(const std::function<void()>& operacao) {
    try {
        operacao();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("no error");
}

TEST_F(ComponenteDestinatario, Manifestacao_EachEventSignedToTheNationalEnvironmentAndItsReplyRead) {
    const struct {
        const char* tipo;
        const char* codigo;
        QString justificativa;
        bool levaJustificativa;
    } casos[] = {
        {"1", "210200", QString(), false},
        {"2", "210210", QStringLiteral("texto digitado que não vai para a SEFAZ"), false},
        {"3", "210220", QStringLiteral("texto digitado que não vai para a SEFAZ"), false},
        {"4", "210240", QStringLiteral("Mercadoria devolvida <sem> entrega & sem nota"), true},
        {"210210", "210210", QString(), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const TRetornoManager r = LerRetornoConsultaProtocolo(manifesta(QString::fromLatin1(c.tipo), c.justificativa));
        EXPECT_EQ(r.situacao, QStringLiteral("135"));
        EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Evento registrado e vinculado a NF-e"));
        const QString pedido = sefaz.pedidos(QStringLiteral("/an/NFeRecepcaoEvento4")).last();
        EXPECT_TRUE(pedido.contains(QStringLiteral("<tpEvento>%1</tpEvento>").arg(QLatin1String(c.codigo))))
            << pedido.toStdString();
        EXPECT_TRUE(pedido.contains(QStringLiteral("<dhEvento>2026-12-17T10:00:00-04:00</dhEvento>")));
        EXPECT_TRUE(pedido.contains(QStringLiteral("<CNPJ>27415863000186</CNPJ>")));
        EXPECT_TRUE(pedido.contains(QStringLiteral("<tpAmb>2</tpAmb>")));
        EXPECT_EQ(
            pedido.contains(QStringLiteral("<xJust>Mercadoria devolvida &lt;sem&gt; entrega &amp; sem nota</xJust>")),
            c.levaJustificativa)
            << pedido.toStdString();
    }
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/an/NFeRecepcaoEvento4")).size(), 5);

    // An event already registered comes back as the authority says it.
    sefaz.respostaEvento(kChaveNFe, QStringLiteral("573"));
    EXPECT_EQ(LerRetornoConsultaProtocolo(manifesta(QStringLiteral("2"))).situacao, QStringLiteral("573"));
}

TEST_F(ComponenteDestinatario, Manifestacao_BadInputIsRefusedBeforeAnythingIsSent) {
    const QString hora = QStringLiteral("2026-12-17T10:00:00");
    const struct {
        const char* nome;
        std::function<QString()> envia;
        QString erro;
    } casos[] = {
        {"short key",
         [&] {
             return nfe.EnviarManifestacaoDestinatario(QStringLiteral("2"), kChaveNFe.left(43), kCnpj, {}, hora, 1,
                                                       QStringLiteral("-04:00"), QStringLiteral("91"));
         },
         QStringLiteral("Chave de acesso inválida")},
        {"key with markup",
         [&] {
             return nfe.EnviarManifestacaoDestinatario(QStringLiteral("2"), kChaveNFe.left(40) + QStringLiteral("<a/>"),
                                                       kCnpj, {}, hora, 1, QStringLiteral("-04:00"),
                                                       QStringLiteral("91"));
         },
         QStringLiteral("Chave de acesso inválida")},
        {"unknown type", [&] { return manifesta(QStringLiteral("5")); },
         QStringLiteral("Tipo de manifestação do destinatário desconhecido")},
        {"state without zone",
         [&] {
             return nfe.EnviarManifestacaoDestinatario(QStringLiteral("2"), kChaveNFe, kCnpj, {}, hora, 1, QString(),
                                                       QStringLiteral("91"));
         },
         QStringLiteral("Data e hora do evento inválida")},
        {"impossible date",
         [&] {
             return nfe.EnviarManifestacaoDestinatario(QStringLiteral("2"), kChaveNFe, kCnpj, {},
                                                       QStringLiteral("2026-02-30T10:00:00"), 1,
                                                       QStringLiteral("-04:00"), QStringLiteral("91"));
         },
         QStringLiteral("Data e hora do evento inválida")},
        {"not done without reason", [&] { return manifesta(QStringLiteral("4"), QStringLiteral("curta")); },
         QStringLiteral("A justificativa deve ter de 15 a 255 caracteres")},
        {"bad CNPJ",
         [&] {
             return nfe.EnviarManifestacaoDestinatario(QStringLiteral("2"), kChaveNFe, QStringLiteral("123"), {}, hora,
                                                       1, QStringLiteral("-04:00"), QStringLiteral("91"));
         },
         QStringLiteral("CNPJ ou CPF do interessado inválido")},
        {"unknown organ",
         [&] {
             return nfe.EnviarManifestacaoDestinatario(QStringLiteral("2"), kChaveNFe, kCnpj, {}, hora, 1,
                                                       QStringLiteral("-04:00"), QStringLiteral("99"));
         },
         QStringLiteral("Código do órgão da SEFAZ desconhecido")},
        {"sequence 0",
         [&] {
             return nfe.EnviarManifestacaoDestinatario(QStringLiteral("2"), kChaveNFe, kCnpj, {}, hora, 0,
                                                       QStringLiteral("-04:00"), QStringLiteral("91"));
         },
         QStringLiteral("Sequência do evento inválida")},
        {"short observation",
         [&] {
             return cte.EnviarDesacordo(kChaveCTe, hora + QStringLiteral("-03:00"), QStringLiteral("01"),
                                        QStringLiteral("  "));
         },
         QStringLiteral("A observação do desacordo deve ter de 15 a 255 caracteres")},
        {"disagreement time without zone",
         [&] { return cte.EnviarDesacordo(kChaveCTe, hora, QStringLiteral("01"), kObservacao); },
         QStringLiteral("Data e hora do evento inválida")},
        {"disagreement sequence not a number",
         [&] {
             return cte.EnviarDesacordo(kChaveCTe, hora + QStringLiteral("-03:00"), QStringLiteral("x"), kObservacao);
         },
         QStringLiteral("Sequência do evento inválida")},
        {"NSU not a number",
         [&] {
             return cte.ConsultarDistribuicaoDFe(QStringLiteral("50"), kCnpj, TTipoNSU::nsuEspecifico,
                                                 QStringLiteral("47a1"));
         },
         QStringLiteral("NSU inválido")},
        {"NSU too long",
         [&] {
             return cte.ConsultarDistribuicaoDFe(QStringLiteral("50"), kCnpj, TTipoNSU::nsuEspecifico,
                                                 QString(16, u'1'));
         },
         QStringLiteral("NSU inválido")},
        {"unknown state of the party",
         [&] { return nfe.ConsultarDistribuicaoDFeChave(QStringLiteral("91"), kCnpj, kChaveNFe); },
         QStringLiteral("Código da UF do interessado inválido")},
        {"situation of a bad key", [&] { return cte.ConsultarCT(QStringLiteral("35' or 1=1")); },
         QStringLiteral("Chave de acesso inválida")},
    };
    for (const auto& c : casos) {
        const QString erro = erroDe([&] { c.envia(); });
        EXPECT_TRUE(erro.startsWith(c.erro)) << c.nome << ": " << erro.toStdString();
    }
    EXPECT_EQ(sefaz.servico().requestCount(), 0);
}

TEST_F(ComponenteDestinatario, DistribuicaoPorChave_UnsignedAndTheDocumentComesBackWhole) {
    const QString nota = QStringLiteral(
        "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>Açúcar</NFe></nfeProc>");
    sefaz.documento(kChaveNFe, nota);
    const QString resposta =
        nfe.ConsultarDistribuicaoDFeChave(QStringLiteral("50"), QStringLiteral("27415863000186"), kChaveNFe);
    EXPECT_EQ(LerRetornoSituacaoNFe(resposta).situacao, QStringLiteral("138"));
    EXPECT_EQ(DescompactarDocZip(ExtrairDocZipDistribuicao(resposta)), nota);
    const QString pedido = sefaz.pedidos(QStringLiteral("/an/NFeDistribuicaoDFe")).value(0);
    EXPECT_TRUE(pedido.contains(QStringLiteral("<cUFAutor>50</cUFAutor>"))) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral("<chNFe>%1</chNFe>").arg(kChaveNFe)));

    const QString nada = nfe.ConsultarDistribuicaoDFeChave(QStringLiteral("50"), kCnpj, kChaveCTe);
    EXPECT_EQ(LerRetornoSituacaoNFe(nada).situacao, QStringLiteral("137"));
    EXPECT_TRUE(ExtrairDocZipDistribuicao(nada).isEmpty());
}

TEST_F(ComponenteDestinatario, DistribuicaoCTe_TheKindOfNsuChoosesTheQuery) {
    const QString conhecimento =
        QStringLiteral("<cteProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"/>");
    sefaz.documento(QStringLiteral("000000000004711"), conhecimento);
    const struct {
        const char* nome;
        TTipoNSU tipo;
        QString nsu, consulta, situacao;
    } casos[] = {
        {"one NSU, padded", TTipoNSU::nsuEspecifico, QStringLiteral(" 4711 "),
         QStringLiteral("<consNSU><NSU>000000000004711</NSU></consNSU>"), QStringLiteral("138")},
        {"after the last NSU", TTipoNSU::nsuUltimo, QStringLiteral("4711"),
         QStringLiteral("<distNSU><ultNSU>000000000004711</ultNSU></distNSU>"), QStringLiteral("138")},
        {"from the start", TTipoNSU::nsuUltimo, QString(),
         QStringLiteral("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"), QStringLiteral("137")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString resposta = cte.ConsultarDistribuicaoDFe(QStringLiteral("50"), kCnpj, c.tipo, c.nsu);
        EXPECT_EQ(LerRetornoSituacaoNFe(resposta).situacao, c.situacao);
        if (c.situacao == u"138") {
            EXPECT_EQ(DescompactarDocZip(ExtrairDocZipDistribuicao(resposta)), conhecimento);
        }
        const QString pedido = sefaz.pedidos(QStringLiteral("/an/CTeDistribuicaoDFe")).last();
        EXPECT_TRUE(pedido.contains(c.consulta)) << pedido.toStdString();
    }
}

TEST_F(ComponenteDestinatario, SituacaoCTe_AuthorisedAndCancelledFromTheComponentsState) {
    sefaz.situacaoCTe(kOutroCTe, QStringLiteral("101"));
    EXPECT_EQ(LerRetornoSituacaoNFe(cte.ConsultarCT(kChaveCTe)).situacao, QStringLiteral("100"));
    EXPECT_EQ(LerRetornoSituacaoNFe(cte.ConsultarCT(kOutroCTe)).situacao, QStringLiteral("101"));
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/MS/CTeConsultaV4")).size(), 2);
    // The situation of a supplier's CT-e goes where the caller points the component.
    cte.UF = QStringLiteral("SP");
    cte.ConsultarCT(kChaveCTe);
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/SP/CTeConsultaV4")).size(), 1);
}

TEST_F(ComponenteDestinatario, Desacordo_SignedToTheAuthorityOfTheCTe) {
    const TRetornoManager r = LerRetornoEventoCTe(
        cte.EnviarDesacordo(kChaveCTe, QStringLiteral("2026-12-17T10:00:00-04:00"), QStringLiteral("01"), kObservacao));
    EXPECT_EQ(r.situacao, QStringLiteral("135"));
    EXPECT_EQ(r.chaveAcesso, kChaveCTe);
    const QStringList pedidos = sefaz.pedidos(QStringLiteral("/SP/CTeRecepcaoEventoV4"));
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(
        pedidos.at(0).contains(QStringLiteral("<xObs>Frete cobrado em duplicidade &amp; fora do contrato</xObs>")))
        << pedidos.at(0).toStdString();
    EXPECT_TRUE(sefaz.pedidos(QStringLiteral("/MS/CTeRecepcaoEventoV4")).isEmpty());

    sefaz.respostaEvento(kChaveCTe, QStringLiteral("631"));
    EXPECT_EQ(LerRetornoEventoCTe(cte.EnviarDesacordo(kChaveCTe, QStringLiteral("2026-12-17T10:00:00-04:00"),
                                                      QStringLiteral("01"), kObservacao))
                  .situacao,
              QStringLiteral("631"));
}

TEST_F(ComponenteDestinatario, Refusals_EveryOperationEndsInAClearErrorWithoutThePassword) {
    const netdoubles::RefusingPort fechada;
    const struct {
        const char* nome;
        QString caminho;
        std::function<QString()> chama;
    } operacoes[] = {
        {"manifestation", QStringLiteral("/an/NFeRecepcaoEvento4"), [&] { return manifesta(QStringLiteral("1")); }},
        {"NF-e distribution", QStringLiteral("/an/NFeDistribuicaoDFe"),
         [&] { return nfe.ConsultarDistribuicaoDFeChave(QStringLiteral("50"), kCnpj, kChaveNFe); }},
        {"CT-e distribution", QStringLiteral("/an/CTeDistribuicaoDFe"),
         [&] {
             return cte.ConsultarDistribuicaoDFe(QStringLiteral("50"), kCnpj, TTipoNSU::nsuEspecifico,
                                                 QStringLiteral("1"));
         }},
        {"CT-e situation", QStringLiteral("/MS/CTeConsultaV4"), [&] { return cte.ConsultarCT(kChaveCTe); }},
        {"disagreement", QStringLiteral("/SP/CTeRecepcaoEventoV4"),
         [&] {
             return cte.EnviarDesacordo(kChaveCTe, QStringLiteral("2026-12-17T10:00:00-04:00"), QStringLiteral("1"),
                                        kObservacao);
         }},
    };
    const struct {
        const char* nome;
        FakeReply resposta;
        QString erro;
    } falhas[] = {
        {"HTTP error", FakeReply::text(QStringLiteral("<html>indisponível</html>"), 503),
         QStringLiteral("respondeu HTTP 503")},
        {"SOAP fault", SefazDestinatarioDouble::falhaSoap(QStringLiteral("Servidor em manutencao")),
         QStringLiteral("recusou o pedido: Servidor em manutencao")},
        {"cut-short reply", SefazDestinatarioDouble::respostaTruncada(),
         QStringLiteral("Resposta inválida do serviço")},
        {"reply of another service",
         FakeReply::bytes(
             "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><outra/></soap:Body>"
             "</soap:Envelope>",
             "application/soap+xml"),
         QStringLiteral("Resposta do serviço")},
    };
    for (const auto& f : falhas) {
        for (const auto& o : operacoes) {
            sefaz.falha(o.caminho, f.resposta);
            const QString erro = erroDe([&] { o.chama(); });
            EXPECT_TRUE(erro.contains(f.erro)) << f.nome << " / " << o.nome << ": " << erro.toStdString();
            EXPECT_FALSE(erro.contains(kSenha)) << erro.toStdString();
        }
    }
    // Nothing listening at the address: the network's own error, still without the password.
    nfe.ArquivoServidoresHom = pasta.filePath(QStringLiteral("fechado.ini"));
    QFile lista(nfe.ArquivoServidoresHom);
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write(QStringLiteral("[AN]\nNFeDistribuicaoDFe=http://127.0.0.1:%1/an/NFeDistribuicaoDFe\n")
                    .arg(fechada.port())
                    .toUtf8());
    lista.close();
    const QString erro = erroDe([&] { nfe.ConsultarDistribuicaoDFeChave(QStringLiteral("50"), kCnpj, kChaveNFe); });
    EXPECT_NE(erro, QStringLiteral("no error"));
    EXPECT_FALSE(erro.contains(kSenha));
    // A wrong password stops the event before it leaves, and is not shown.
    const int antes = sefaz.servico().requestCount();
    nfe.SenhaCertificado = QStringLiteral("errada-3141");
    const QString senhaErrada = erroDe([&] { manifesta(QStringLiteral("1")); });
    EXPECT_TRUE(senhaErrada.contains(QStringLiteral("senha incorreta"))) << senhaErrada.toStdString();
    EXPECT_FALSE(senhaErrada.contains(QStringLiteral("errada-3141")));
    EXPECT_EQ(sefaz.servico().requestCount(), antes);
}

TEST_F(ComponenteDestinatario, Settings_TimeOutsFromTheIniAndThePublishedNationalAddresses) {
    QFile ini(pasta.filePath(QStringLiteral("cteConfig.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[CTE]\r\nTempoLimiteConexao=5\r\nTempoLimiteResposta=1\r\n");
    ini.close();
    cte.LoadConfig(ini.fileName());
    EXPECT_EQ(cte.TempoLimiteConexao, 5);
    EXPECT_EQ(cte.TempoLimiteResposta, 1);
    // A stalled authority gives up after the configured second.
    netdoubles::FakeService parada;
    parada.stall(QStringLiteral("POST"), QStringLiteral("/MS/CTeConsultaV4"));
    QFile lista(pasta.filePath(QStringLiteral("parada.ini")));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write(QStringLiteral("[MS]\nCTeConsultaProtocolo=%1/MS/CTeConsultaV4\n").arg(parada.baseUrl()).toUtf8());
    lista.close();
    cte.ArquivoServidoresHom = lista.fileName();
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_NE(erroDe([&] { cte.ConsultarCT(kChaveCTe); }), QStringLiteral("no error"));
    EXPECT_LT(relogio.elapsed(), 10'000);

    for (const char* valor : {"0", "-3", "dez"}) {
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[CTE]\r\nTempoLimiteConexao=9\r\nTempoLimiteResposta=") + valor + "\r\n");
        ini.close();
        const QString erro = erroDe([&] { cte.LoadConfig(ini.fileName()); });
        EXPECT_TRUE(erro.contains(QStringLiteral("TempoLimiteResposta=%1").arg(QLatin1String(valor))))
            << erro.toStdString();
        EXPECT_EQ(cte.TempoLimiteConexao, 5) << "nothing changes on a refused file";
    }

    // The national services have their published addresses when the list leaves them out; the states do not.
    TspdNFe semLista;
    EXPECT_EQ(semLista.EnderecoServicoNaSecao(QStringLiteral("AN"), QStringLiteral("NFeRecepcaoEvento")),
              QStringLiteral("https://hom1.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"));
    semLista.Ambiente = TspdComponenteFiscal::AmbienteProducao;
    EXPECT_EQ(semLista.EnderecoServicoNaSecao(QStringLiteral("AN"), QStringLiteral("CTeDistribuicaoDFe")),
              QStringLiteral("https://www1.cte.fazenda.gov.br/CTeDistribuicaoDFe/CTeDistribuicaoDFe.asmx"));
    EXPECT_THROW(semLista.EnderecoServicoNaSecao(QStringLiteral("SP"), QStringLiteral("CTeConsultaProtocolo")),
                 Exception);
    EXPECT_TRUE(nfe.EnderecoServicoNaSecao(QStringLiteral("AN"), QStringLiteral("NFeDistribuicaoDFe"))
                    .startsWith(QStringLiteral("http://127.0.0.1:")));
}

} // namespace
} // namespace zelta::test
