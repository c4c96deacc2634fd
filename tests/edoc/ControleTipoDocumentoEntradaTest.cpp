// The incoming side's document-control routines: the situation and
// distribution reply reader, the docZip of a distribution reply and its
// unpacking, a state's time zone, and the component creators.
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/ComponentesEntradaDouble.h"
#include "tests/netdoubles/SefazDestinatarioDouble.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using namespace zelta::netdoubles;

const QString kChave = QStringLiteral("50260303154872000100550010000489901100489900");

struct CasoSituacao {
    const char* nome;
    QString xml;
    QString situacao, descricao, chave, protocolo, data;
};

TEST(LerRetornoSituacaoNFe, ReadsRootProtocolAndSituationCodes) {
    const CasoSituacao casos[] = {
        {"authorised note: the protocol's status and data",
         retornoSituacaoNFe(QStringLiteral("100"), kChave),
         QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), kChave, QStringLiteral("150260000123456"),
         QStringLiteral("15/12/2026 09:31:02")},
        {"cancelled note",
         retornoSituacaoNFe(QStringLiteral("101"), kChave),
         QStringLiteral("101"), QStringLiteral("Cancelamento de NF-e homologado"), kChave, QStringLiteral("150260000123456"),
         QStringLiteral("15/12/2026 09:31:02")},
        {"distribution found the document: the root status",
         retornoDistribuicao(QStringLiteral("138"), QStringLiteral("<nfeProc/>")),
         QStringLiteral("138"), QStringLiteral("Documento localizado para o destinatario"), QString(), QString(), QString()},
        {"consumption refused, no batch",
         retornoDistribuicao(QStringLiteral("656")),
         QStringLiteral("656"), QStringLiteral("Rejeicao: Consumo indevido"), QString(), QString(), QString()},
        {"cSitNFe replaces the root status read before it",
         QStringLiteral("<retConsSitNFe><cStat>100</cStat><xMotivo>ok</xMotivo><cSitNFe>3</cSitNFe></retConsSitNFe>"),
         QStringLiteral("3"), QStringLiteral("ok"), QString(), QString(), QString()},
        {"a resumo at the root is skipped",
         QStringLiteral("<r><cStat>138</cStat><resNFe><chNFe>1</chNFe><cSitNFe>1</cSitNFe></resNFe></r>"),
         QStringLiteral("138"), QString(), QString(), QString(), QString()},
    };
    for (const CasoSituacao& c : casos) {
        const TRetornoManager r = LerRetornoSituacaoNFe(c.xml);
        EXPECT_EQ(r.situacao, c.situacao) << c.nome;
        EXPECT_EQ(r.descricaoSituacao, c.descricao) << c.nome;
        EXPECT_EQ(r.chaveAcesso, c.chave) << c.nome;
        EXPECT_EQ(r.protocolo, c.protocolo) << c.nome;
        EXPECT_EQ(r.dataAutorizacao, c.data) << c.nome;
        EXPECT_EQ(r.XML.join(QString()), c.xml) << c.nome;
        EXPECT_TRUE(r.recibo.isEmpty() && r.codigoRetorno.isEmpty()) << c.nome;
    }
    EXPECT_THROW(LerRetornoSituacaoNFe(QStringLiteral("<retConsSitNFe><cStat>100")), std::exception);
}

// A cancelled note's reply says 101 at its root while the authorisation
// protocol inside still says 100: the reply's own status is the root's.
TEST(LerCodigoRetornoSituacao, TheRootsStatusWhateverTheProtocolSays) {
    const QString cancelada = retornoSituacaoNFeCancelada(kChave);
    EXPECT_EQ(LerRetornoSituacaoNFe(cancelada).situacao, QStringLiteral("100"));
    const TRetornoManager r = LerCodigoRetornoSituacao(cancelada);
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("101"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Cancelamento de NF-e homologado"));
    EXPECT_EQ(LerCodigoRetornoSituacao(retornoSituacaoNFe(QStringLiteral("217"), kChave)).codigoRetorno, QStringLiteral("217"));
    EXPECT_EQ(LerCodigoRetornoSituacao(retornoSituacaoCTe(QStringLiteral("100"), kChave)).codigoRetorno, QStringLiteral("100"));
    // A reply without a status of its own reads empty.
    EXPECT_EQ(LerCodigoRetornoSituacao(QStringLiteral("<retConsSitNFe><protNFe><infProt><cStat>100</cStat></infProt></protNFe>"
                                                      "</retConsSitNFe>"))
                  .codigoRetorno,
              QString());
    EXPECT_THROW(LerCodigoRetornoSituacao(QStringLiteral("<retConsSitNFe><cStat>101")), std::exception);
}

TEST(ExtrairDocZipDistribuicao, TheBatchDocZipUnchangedEmptyWithoutOne) {
    const QString documento = QStringLiteral("<nfeProc versao=\"4.00\"><NFe>Açúcar &amp; sal</NFe></nfeProc>");
    const QString resposta = retornoDistribuicao(QStringLiteral("138"), documento);
    const QString docZip = ExtrairDocZipDistribuicao(resposta);
    EXPECT_EQ(docZip, compactaDocZip(documento));
    EXPECT_EQ(DescompactarDocZip(docZip), documento);

    EXPECT_TRUE(ExtrairDocZipDistribuicao(retornoDistribuicao(QStringLiteral("137"))).isEmpty());
    // Only a batch whose first element is a docZip counts; a later batch replaces an earlier one.
    EXPECT_TRUE(ExtrairDocZipDistribuicao(QStringLiteral("<r><loteDistDFeInt><x/><docZip>AA</docZip></loteDistDFeInt></r>")).isEmpty());
    EXPECT_EQ(ExtrairDocZipDistribuicao(QStringLiteral("<r><loteDistDFeInt><docZip>AA</docZip></loteDistDFeInt>"
                                                       "<loteDistDFeInt><docZip>BB</docZip></loteDistDFeInt></r>")),
              QStringLiteral("BB"));
    EXPECT_THROW(ExtrairDocZipDistribuicao(QStringLiteral("não é xml")), std::exception);
}

TEST(DescompactarDocZip, RefusesWhatIsNotGzipInBase64) {
    const QString bom = compactaDocZip(QStringLiteral("<cteProc/>"));
    const struct {
        const char* nome;
        QString docZip;
    } casos[] = {
        {"not Base64", QStringLiteral("@@@###")},
        {"Base64 of plain text", QString::fromLatin1(QByteArray("<cteProc/>").toBase64())},
        {"truncated gzip", bom.left(bom.size() / 2 / 4 * 4)},
        {"empty", QString()},
    };
    for (const auto& c : casos) EXPECT_THROW(DescompactarDocZip(c.docZip), Exception) << c.nome;
}

class ControleEntrada : public EdocTest {};

TEST_F(ControleEntrada, RetornaFusoHorarioUF_TheStateZoneAsStoredEmptyForAnUnknownState) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('SP', 'São Paulo', '-03:00')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('AC', 'Acre', '-05:00')"));
    EXPECT_EQ(RetornaFusoHorarioUF(QStringLiteral("SP")), QStringLiteral("-03:00"));
    EXPECT_EQ(RetornaFusoHorarioUF(QStringLiteral("AC")), QStringLiteral("-05:00"));
    EXPECT_EQ(RetornaFusoHorarioUF(QStringLiteral("XX")), QString());
    // The state is bound, never spliced.
    EXPECT_EQ(RetornaFusoHorarioUF(QStringLiteral("SP' OR '1'='1")), QString());
}

TEST_F(ControleEntrada, Componentes_TheDoubleAnswersWhileAliveTheInstallationAfterwards) {
    {
        ComponentesEntradaDouble dubla;
        const auto nfe = CriarComponenteNFeEntrada(10);
        EXPECT_EQ(nfe->CNPJ, dubla.cnpjEmpresa);
        EXPECT_EQ(LerRetornoSituacaoNFe(nfe->ConsultarNF(kChave)).situacao, QStringLiteral("100"));
        EXPECT_EQ(dubla.empresas, QList<int>{10});
    }
    // Afterwards the installation's components, configured for the company
    // from their ini files, ask the authority themselves.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString senha = QStringLiteral("Inst#2031");
    criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), senha, 300, true);
    insereParametros(1, {{QStringLiteral("CAMINHO_CERTIFICADO"), pasta.filePath(QStringLiteral("a1.pfx"))},
                         {QStringLiteral("SENHA_CERTIFICADO"), senha}});
    SefazDestinatarioDouble sefaz;
    const QString lista = sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")),
                                                  {QStringLiteral("MT"), QStringLiteral("MS")});
    for (const char* arquivo : {"nfeConfig.ini", "cteConfig.ini"}) {
        QFile ini(pasta.filePath(QLatin1String(arquivo)));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[%1]\r\nAmbiente=2\r\nArquivoServidoresHom=%2\r\n")
                      .arg(QString::fromLatin1(arquivo).left(3).toUpper(), lista)
                      .toUtf8());
    }
    const auto nfe = CriarComponenteNFeEntrada(1, pasta.path());
    EXPECT_EQ(nfe->CNPJ, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(LerRetornoConsultaProtocolo(
                  nfe->EnviarManifestacaoDestinatario(QStringLiteral("2"), kChave, nfe->CNPJ, QString(),
                                                      QStringLiteral("2026-12-17T10:00:00"), 1,
                                                      QStringLiteral("-04:00"), QStringLiteral("91")))
                  .situacao,
              QStringLiteral("135"));
    EXPECT_EQ(
        LerRetornoSituacaoNFe(nfe->ConsultarDistribuicaoDFeChave(QStringLiteral("51"), nfe->CNPJ, kChave)).situacao,
        QStringLiteral("137"));

    const auto cte = CriarComponenteCTeEntrada(1, pasta.path());
    EXPECT_EQ(cte->UF, QStringLiteral("MT"));
    const QString chaveCTe = QStringLiteral("50260303154872000100570010000489901100489908");
    EXPECT_EQ(LerRetornoSituacaoNFe(cte->ConsultarCT(chaveCTe)).situacao, QStringLiteral("100"));
    EXPECT_EQ(LerRetornoEventoCTe(cte->EnviarDesacordo(chaveCTe, QStringLiteral("2026-12-17T10:00:00-04:00"),
                                                       QStringLiteral("01"),
                                                       QStringLiteral("Serviço não prestado como contratado")))
                  .situacao,
              QStringLiteral("135"));
    EXPECT_EQ(LerRetornoSituacaoNFe(cte->ConsultarDistribuicaoDFe(QStringLiteral("51"), cte->CNPJ,
                                                                  TTipoNSU::nsuEspecifico, QStringLiteral("4711")))
                  .situacao,
              QStringLiteral("137"));
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/MT/CTeConsultaV4")).size(), 1);
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/MS/CTeRecepcaoEventoV4")).size(), 1);
    EXPECT_EQ(sefaz.problemas(), QStringList());
    EXPECT_EQ(cte->DescompactarXMLZip(compactaDocZip(QStringLiteral("<a/>"))), QStringLiteral("<a/>"));
}

} // namespace
} // namespace zelta::test
