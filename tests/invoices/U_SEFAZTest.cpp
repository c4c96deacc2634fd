#include "invoices/U_SEFAZ.h"

#include "tests/support/LibraryTest.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

QString registro(const char* cSit, const char* ie, const char* nome) {
    return QStringLiteral("<infCad><IE>%1</IE><CNPJ>03456789000188</CNPJ><UF>MS</UF><cSit>%2</cSit><xNome>%3</xNome>"
                          "<ender><xLgr>AV AFONSO PENA</xLgr><nro>1200</nro><xBairro>CENTRO</xBairro>"
                          "<xMun>CAMPO GRANDE</xMun><CEP>79002000</CEP></ender></infCad>")
        .arg(QString::fromLatin1(ie), QString::fromLatin1(cSit), QString::fromUtf8(nome));
}

QString resposta(const char* cStat, const QString& registros) {
    return QStringLiteral("<retConsCad><infCons><cStat>%1</cStat><xMotivo>Consulta cadastro</xMotivo>%2</infCons></retConsCad>")
        .arg(QString::fromLatin1(cStat), registros);
}

// The lookup of company 1 over the manager double: whatever reply the test sets.
class ConsultaCadastro : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                               "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', :P, 'Frigo', 'edoc', 'S3nh@')"),
                params({{QStringLiteral("P"), service.port()}}));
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
    int chamadas = 0;
};

TEST_F(ConsultaCadastro, ResultadoPelaRespostaDoCadastro) {
    struct Caso {
        const char* nome;
        QString resposta;
        int resultado;
    };
    const Caso casos[] = {
        {"habilitado", resposta("111", registro("1", "283456789", "SUPERMERCADOS BOM PRE&Ccedil;O LTDA")), 0},
        {"nao habilitado", resposta("111", registro("0", "283456789", "X")), 1},
        {"cadastro nao encontrado", resposta("259", QString()), -1},
        {"erro do manager", QStringLiteral("EXCEPTION|EspdManNFeException|Certificado vencido"), -1},
    };
    int cnpj = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        texto = c.resposta;
        TF_SEFAZ sefaz;
        // A new CNPJ each time: replies are kept for a day.
        const QString documento = QStringLiteral("0345678900018") + QString::number(cnpj++);
        EXPECT_EQ(sefaz.ConsultaCNPJ(1, documento, QStringLiteral("MS")), c.resultado);
        EXPECT_EQ(consultado, documento + QStringLiteral("/MS"));
        EXPECT_EQ(sefaz.XMLCadastro(), c.resposta);
    }
    TF_SEFAZ sefaz;
    texto = casos[0].resposta;
    sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS"));
    EXPECT_EQ(sefaz.XMLCadastro_.Nome, QStringLiteral("SUPERMERCADOS BOM PREÇO LTDA"));
    EXPECT_EQ(sefaz.XMLCadastro_.CEP, QStringLiteral("79002-000"));
    EXPECT_EQ(sefaz.L_nome->text(), QStringLiteral("SUPERMERCADOS BOM PREÇO LTDA"));
}

TEST_F(ConsultaCadastro, RespostaGuardadaPorUmDiaEvitaNovaConsulta) {
    texto = resposta("111", registro("1", "283456789", "BOM PRECO"));
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 0);
    texto = resposta("111", registro("0", "283456789", "BOM PRECO"));
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 0);
    EXPECT_EQ(chamadas, 1);
    // An older reply is asked again.
    db.exec(QStringLiteral("UPDATE ZELTA.CACHE_CADASTRO SET DATA = SYSDATE - 2"));
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 1);
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CACHE_CADASTRO")).toInt(), 1);
}

TEST_F(ConsultaCadastro, VariosCadastrosEscolheOComAInscricaoDoCliente) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CGC, INSCRICAO_ESTADUAL) "
                           "VALUES (2001, 'Bom Preço', '03.456.789/0001-88', '28.345.678-9')"));
    texto = resposta("112", registro("0", "283456789", "BOM PRECO FILIAL") + registro("0", "281111111", "OUTRA"));
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 1);
    EXPECT_EQ(sefaz.XMLCadastro_.IE, QStringLiteral("283456789"));
    // An enabled registration stops the walk too.
    db.exec(QStringLiteral("DELETE FROM ZELTA.CACHE_CADASTRO"));
    texto = resposta("112", registro("1", "281111111", "OUTRA") + registro("0", "283456789", "BOM PRECO"));
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), 0);
    EXPECT_EQ(sefaz.XMLCadastro_.IE, QStringLiteral("281111111"));
}

TEST_F(ConsultaCadastro, SemParametrosDaEmpresaNaoDecide) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.PARAMETROS"));
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ(1, QStringLiteral("03456789000188"), QStringLiteral("MS")), -1);
    EXPECT_EQ(sefaz.XMLCadastro_.MotivoRetorno, QStringLiteral("Parametros NFE não configurado para a empresa"));
    EXPECT_EQ(chamadas, 0);
}

} // namespace
} // namespace zelta::test
