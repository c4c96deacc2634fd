/*
 * Checks the taxpayer registry lookup of TF_SEFAZ, where ConsultaCNPJ returns 0 for an enabled
 * registration, 1 for one not enabled and -1 when nothing could be decided. Two fixtures take it
 * down its two routes: the PARAMETROS row of company 1 selects either a manager service double or
 * the NF-e component talking to an authority double. Results are read back from the form's
 * XMLCadastro_ fields, and the doubles record what was asked of them. Both routes share the table
 * ZELTA.CACHE_CADASTRO, so a test that wants a fresh query must change the CNPJ, empty the table
 * or age its row.
 */
#include "invoices/U_SEFAZ.h"

#include "tests/edoc/CertificadoTeste.h"
#include "tests/netdoubles/SefazNFeDouble.h"
#include "tests/support/LibraryTest.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// The arguments come as cSit, ie, nome, but the IE fills %1 and cSit fills %2. The name is read as
// UTF-8 so that it may carry accents.
QString registro(const char* cSit, const char* ie, const char* nome) {
    return QStringLiteral("<infCad><IE>%1</IE><CNPJ>03456789000188</CNPJ><UF>MS</UF><cSit>%2</cSit><xNome>%3</xNome>"
                          "<ender><xLgr>AV AFONSO PENA</xLgr><nro>1200</nro><xBairro>CENTRO</xBairro>"
                          "<xMun>CAMPO GRANDE</xMun><CEP>79002000</CEP></ender></infCad>")
        .arg(QString::fromLatin1(ie), QString::fromLatin1(cSit), QString::fromUtf8(nome));
}

// Registrations go in as ready XML: an empty string gives a reply without infCad, and several are
// simply concatenated.
QString resposta(const char* cStat, const QString& registros) {
    return QStringLiteral("<retConsCad><infCons><cStat>%1</cStat><xMotivo>Consulta cadastro</xMotivo>%2</infCons></retConsCad>")
        .arg(QString::fromLatin1(cStat), registros);
}

// The lookup of company 1 over the manager double: whatever reply the test sets.
class ConsultaCadastro : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The port is bound at run time because it is the one the double reports. Group, user and
        // password repeat the values given to the double below, so change both together.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                               "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', :P, 'Frigo', 'edoc', 'S3nh@')"),
                params({{QStringLiteral("P"), service.port()}}));
        // The reply is read from texto at the moment of the call, so a test can change it between
        // two lookups.
        service.on(QStringLiteral("nfe"), QStringLiteral("conscad"), [this](const FakeManagerService::Call& c) {
            ++chamadas;
            consultado = c.param(QStringLiteral("CNPJConsCad")) + u'/' + c.param(QStringLiteral("UF"));
            return texto;
        });
    }
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    QString texto;
    QString consultado;
    // Counts the calls that reached the manager; a lookup answered by the cache leaves it
    // unchanged.
    int chamadas = 0;
};

TEST_F(ConsultaCadastro, ResultadoPelaRespostaDoCadastro) {
    struct Caso {
        const char* nome;
        QString resposta;
        int resultado;
    };
    // With cStat 111 the result follows cSit: "1" gives 0 and "0" gives 1. A 259 and the manager's
    // EXCEPTION text both give -1. The first name carries an HTML entity, to check below that it
    // is decoded.
    const Caso casos[] = {
        {"habilitado", resposta("111", registro("1", "283456789", "SUPERMERCADOS BOM PRE&Ccedil;O LTDA")), 0},
        {"nao habilitado", resposta("111", registro("0", "283456789", "X")), 1},
        {"cadastro nao encontrado", resposta("259", QString()), -1},
        {"erro do manager", QStringLiteral("EXCEPTION|EspdManNFeException|Certificado vencido"), -1},
    };
    // Appended to 13 digits, it gives 03456789000180 to 03456789000183 for the four cases. The
    // lookup after the loop uses the ending 88, so no reply cached here can answer it.
    int cnpj = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        texto = c.resposta;
        TF_SEFAZ sefaz;
        // A new CNPJ each time: replies are kept for a day.
        const QString documento = QStringLiteral("0345678900018") + QString::number(cnpj++);
        EXPECT_EQ(sefaz.ConsultaCNPJ(1, documento, QStringLiteral("MS")), c.resultado);
        EXPECT_EQ(consultado, documento + QStringLiteral("/MS"));
        // XMLCadastro() hands back the reply text untouched, even when it is an error message and
        // not XML.
        EXPECT_EQ(sefaz.XMLCadastro(), c.resposta);
    }
    TF_SEFAZ sefaz;
    texto = casos[0].resposta;
    sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS"));
    EXPECT_EQ(sefaz.XMLCadastro_.Nome, QStringLiteral("SUPERMERCADOS BOM PREÇO LTDA"));
    // The reply carries 79002000; the form's field holds it with the hyphen.
    EXPECT_EQ(sefaz.XMLCadastro_.CEP, QStringLiteral("79002-000"));
    EXPECT_EQ(sefaz.L_nome->text(), QStringLiteral("SUPERMERCADOS BOM PREÇO LTDA"));
}

TEST_F(ConsultaCadastro, RespostaGuardadaPorUmDiaEvitaNovaConsulta) {
    texto = resposta("111", registro("1", "283456789", "BOM PRECO"));
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 0);
    // The manager would now answer "not enabled", so a second result of 0 can come only from the
    // stored reply.
    texto = resposta("111", registro("0", "283456789", "BOM PRECO"));
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 0);
    EXPECT_EQ(chamadas, 1);
    // An older reply is asked again.
    db.exec(QStringLiteral("UPDATE ZELTA.CACHE_CADASTRO SET DATA = SYSDATE - 2"));
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 1);
    EXPECT_EQ(chamadas, 2);
    // Still one row after two queries: the newer reply takes the place of the expired one.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CACHE_CADASTRO")).toInt(), 1);
}

TEST_F(ConsultaCadastro, VariosCadastrosEscolheOComAInscricaoDoCliente) {
    // The customer's inscription is stored with punctuation, 28.345.678-9, and must still match
    // the plain 283456789 of the reply.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CGC, INSCRICAO_ESTADUAL) "
                           "VALUES (2001, 'Bom Preço', '03.456.789/0001-88', '28.345.678-9')"));
    // Neither registration is enabled, so the choice rests on the inscription: the walk must keep
    // the first and not run on to 281111111.
    texto = resposta("112", registro("0", "283456789", "BOM PRECO FILIAL") + registro("0", "281111111", "OUTRA"));
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 1);
    EXPECT_EQ(sefaz.XMLCadastro_.IE, QStringLiteral("283456789"));
    // An enabled registration stops the walk too.
    db.exec(QStringLiteral("DELETE FROM ZELTA.CACHE_CADASTRO"));
    // The cache was emptied because the same CNPJ would otherwise get the previous reply. Here the
    // enabled 281111111 comes first and is kept, although the customer's own follows it.
    texto = resposta("112", registro("1", "281111111", "OUTRA") + registro("0", "283456789", "BOM PRECO"));
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 0);
    EXPECT_EQ(sefaz.XMLCadastro_.IE, QStringLiteral("281111111"));
}

TEST_F(ConsultaCadastro, SemParametrosDaEmpresaNaoDecide) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.PARAMETROS"));
    TF_SEFAZ sefaz;
    // Without the company's row the lookup ends before any call, with the reason in MotivoRetorno.
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), -1);
    EXPECT_EQ(sefaz.XMLCadastro_.MotivoRetorno, QStringLiteral("Parametros NFE não configurado para a empresa"));
    EXPECT_EQ(chamadas, 0);
}

// Company 1 with MENSAGEIRO "N": the lookup goes through the NF-e component,
// configured by the nfeConfig.ini of `pasta` and the company's certificate, to
// the state's registry service of the authority double.
class ConsultaCadastroComponente : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        const QString certificado = pasta.filePath(QStringLiteral("a1.pfx"));
        // The password has to equal SENHA_CERTIFICADO in the row inserted below.
        criaCertificadoPkcs12(certificado, QStringLiteral("Cert#2030!"), 300, true);
        const QString servidores = sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MS"));
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[NFE]\nAmbiente=2\nArquivoServidoresHom=%1\nTempoLimiteResposta=1\n").arg(servidores).toUtf8());
        // Closing flushes the text to disk, so whoever opens the ini by its path finds it
        // complete.
        ini.close();
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, CAMINHO_CERTIFICADO, "
                               "SENHA_CERTIFICADO) VALUES (1, 'N', :C, 'Cert#2030!')"),
                params({{QStringLiteral("C"), certificado}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CGC, INSCRICAO_ESTADUAL) "
                               "VALUES (2001, 'Bom Preço', '03.456.789/0001-88', '28.345.678-9')"));
    }
    // The folder must be set before the lookup, since the component's configuration is found
    // through it. The CNPJ is passed punctuated on purpose; the request is later checked for bare
    // digits.
    int consulta(TF_SEFAZ& f) {
        f.PastaConfiguracao = pasta.path();
        return f.ConsultaCNPJ(1, QStringLiteral("03.456.789/0001-88"), QStringLiteral("MS"));
    }
    QTemporaryDir pasta;
    netdoubles::SefazNFeDouble sefaz;
};

TEST_F(ConsultaCadastroComponente, AsksTheStateRegistryAndReadsItsReply) {
    const QString cnpj = QStringLiteral("03.456.789/0001-88");
    struct Caso {
        const char* nome;
        std::vector<netdoubles::SefazNFeDouble::TInscricao> inscricoes;
        int resultado;
        const char* cStat;
        const char* ie; // of the registration the form keeps
    };
    // In the third case the last registration is enabled, so walking past the customer's own would
    // give 0 instead of 1. With none, the result is -1 but the authority's 259 is still kept.
    const Caso casos[] = {
        {"one enabled", {{"283456789", "1", "SUPERMERCADOS BOM PREÇO LTDA"}}, 0, "111", "283456789"},
        {"one suspended", {{"283456789", "0", "SUPERMERCADOS BOM PREÇO LTDA"}}, 1, "111", "283456789"},
        // Three registrations: the walk stops at the customer's own, the second.
        {"three, the customer's second",
         {{"281111111", "0", "BOM PRECO FILIAL 1"}, {"283456789", "0", "BOM PRECO MATRIZ"}, {"282222222", "1", "BOM PRECO FILIAL 2"}},
         1, "112", "283456789"},
        {"none", {}, -1, "259", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one CNPJ, so a row left by the previous case would answer this one.
        db.exec(QStringLiteral("DELETE FROM ZELTA.CACHE_CADASTRO"));
        netdoubles::SefazNFeDouble autoridade;
        // Rewrites the file that nfeConfig.ini already points to, which sends the component to
        // this case's double instead of the fixture's. Being new, it starts with no recorded
        // queries.
        autoridade.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MS"));
        for (const auto& i : c.inscricoes) autoridade.inscricao(cnpj, i);
        TF_SEFAZ f;
        EXPECT_EQ(consulta(f), c.resultado) << f.XMLCadastro_.MotivoRetorno.toStdString();
        EXPECT_EQ(f.XMLCadastro_.SituacaoRetorno, QString::fromLatin1(c.cStat));
        EXPECT_EQ(f.XMLCadastro_.IE, QString::fromLatin1(c.ie));
        // Must stop the test on failure, because constFirst() below needs a non-empty list.
        ASSERT_EQ(autoridade.consultasCadastro().size(), 1);
        const QString pedido = autoridade.consultasCadastro().constFirst();
        EXPECT_TRUE(pedido.contains(QStringLiteral("<UF>MS</UF><CNPJ>03456789000188</CNPJ>"))) << pedido.toStdString();
        EXPECT_EQ(autoridade.errosEsquemaRecebidos(), QStringList()) << "the request meets consCad_v2.00";
        EXPECT_EQ(autoridade.errosEsquemaRespostas(), QStringList());
    }
    // The enabled reply's fields, as the forms show them.
    db.exec(QStringLiteral("DELETE FROM ZELTA.CACHE_CADASTRO"));
    netdoubles::SefazNFeDouble autoridade;
    autoridade.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MS"));
    autoridade.inscricao(cnpj, {QStringLiteral("283456789"), QStringLiteral("1"), QStringLiteral("SUPERMERCADOS BOM PREÇO LTDA")});
    TF_SEFAZ f;
    EXPECT_EQ(consulta(f), 0);
    EXPECT_EQ(f.XMLCadastro_.Nome, QStringLiteral("SUPERMERCADOS BOM PREÇO LTDA"));
    EXPECT_EQ(f.XMLCadastro_.Cidade, QStringLiteral("CAMPO GRANDE"));
    EXPECT_EQ(f.XMLCadastro_.CEP, QStringLiteral("79002-333"));
    // A second lookup the same day is read from the cache.
    TF_SEFAZ outra;
    EXPECT_EQ(consulta(outra), 0);
    EXPECT_EQ(autoridade.consultasCadastro().size(), 1);
}

// A fault, a time-out or a component without its ini file leave the lookup
// undecided with the reason, and nothing is kept.
TEST_F(ConsultaCadastroComponente, FailuresLeaveTheLookupUndecided) {
    {
        sefaz.falhaCadastro = QStringLiteral("Servico indisponivel");
        TF_SEFAZ f;
        EXPECT_EQ(consulta(f), -1);
        EXPECT_TRUE(f.XMLCadastro_.MotivoRetorno.contains(QStringLiteral("Servico indisponivel")))
            << f.XMLCadastro_.MotivoRetorno.toStdString();
        // The three blocks share the fixture's double, so each setting is undone before the next
        // block.
        sefaz.falhaCadastro.clear();
    }
    {
        // The delay is meant to outlast TempoLimiteResposta=1 from the ini. No reply is read, so
        // SituacaoRetorno stays empty and only the reason is filled.
        sefaz.atrasoCadastroMs = 2500;
        TF_SEFAZ f;
        EXPECT_EQ(consulta(f), -1);
        EXPECT_FALSE(f.XMLCadastro_.MotivoRetorno.isEmpty());
        EXPECT_TRUE(f.XMLCadastro_.SituacaoRetorno.isEmpty());
        sefaz.atrasoCadastroMs = 0;
    }
    {
        // Goes last, since later lookups in this folder would have no configuration.
        QFile::remove(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        TF_SEFAZ f;
        EXPECT_EQ(consulta(f), -1);
        EXPECT_FALSE(f.XMLCadastro_.MotivoRetorno.isEmpty());
    }
    // A stored failure would also have answered the next block's lookup, as they share one CNPJ.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CACHE_CADASTRO")).toInt(), 0);
}

} // namespace
} // namespace zelta::test
