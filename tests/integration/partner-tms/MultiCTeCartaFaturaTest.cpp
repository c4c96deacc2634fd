// Correction letters and CT-e invoices on the CT-e endpoint: list fields
// whose items share a name, dates as text beside one nillable date-time.
#include "integration/partner-tms/contracts/MultiCTeContratos.h"
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

SoapObject objeto(const char* nome) { return contrato(ns::WsCTe, nome); }

} // namespace

TEST(MultiCTeCartaFatura, ListasCujosItensTemONomeDoCampo) {
    SoapObject campo = objeto("CampoCCe");
    campo.set(QStringLiteral("GrupoCampo"), QStringLiteral("ide"))
        .set(QStringLiteral("NomeCampo"), QStringLiteral("xObs"))
        .set(QStringLiteral("TipoCampo"), QStringLiteral("Texto"))
        .set(QStringLiteral("ValorAlterado"), QStringLiteral("Peso 18.437,25 kg"));
    SoapObject cce = objeto("CCe");
    cce.set(QStringLiteral("CampoCCe"), SoapValue::list({campo}))
        .set(QStringLiteral("ChaveCTe"), QStringLiteral("50261202467183000185570010000044711400044712"))
        .set(QStringLiteral("Status"), QStringLiteral("Pendente"));
    const Operacao grava{"GravaCCe", "RetornoOfboolean", {{"cce", Tipo::Contrato, ns::WsCTe, "CCe"}}};
    const QString arvore = gravadoEm(CTe, grava, {cce});
    EXPECT_TRUE(arvore.contains(QStringLiteral("    CampoCCe @WebService.CTe\n      CampoCCe @WebService.CTe\n")))
        << arvore.toStdString();

    SoapObject fatura = objeto("Faturas");
    fatura.set(QStringLiteral("NumeroFaturaAgrupado"), 7731)
        .set(QStringLiteral("ValorAgrupado"), QStringLiteral("4127.38"));
    SoapObject faturas = objeto("FaturasCTe");
    faturas.set(QStringLiteral("Faturas"), SoapValue::list({fatura})).set(QStringLiteral("Protocolo"), 11);
    const Operacao gravaFaturas{
        "GravaFaturas", "RetornoOfboolean", {{"faturas", Tipo::Contrato, ns::WsCTe, "FaturasCTe"}}};
    const QString arvoreFaturas = gravadoEm(CTe, gravaFaturas, {faturas});
    EXPECT_TRUE(arvoreFaturas.contains(QStringLiteral("    Faturas @WebService.CTe\n      Faturas @WebService.CTe\n")))
        << arvoreFaturas.toStdString();
    EXPECT_TRUE(arvoreFaturas.contains(QStringLiteral("ValorAgrupado @WebService.CTe = 4127.38")))
        << arvoreFaturas.toStdString();
}

TEST(MultiCTeCartaFatura, SoADataDaFaturaEDataHoraENillable) {
    struct Caso {
        const char *contrato, *campo, *tipo;
    };
    const Caso casos[] = {
        {"CTeFatura", "DataEmissaoFatura", "dateTime"},
        {"Faturas", "DataEmissaoFatura", "dateTime"},
        {"CTeFatura", "DataEmissao", "string"},
        {"CTeFatura", "DataEmissaoFormatado", "string"},
        {"FaturasCTe", "DataVencimento", "string"},
        {"Titulo", "DataPagamento", "string"},
        {"CTeFatura", "SituacaoFatura", "SituacaoFatura"},
        {"Titulo", "StatusPagamento", "StatusTitulo"},
        {"Titulo", "CTe", "CTe"},
        {"CTeAverbacao", "Protocolo", "int"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tipoDoCampo(CTe, ns::WsCTe, c.contrato, c.campo), QString::fromUtf8(c.tipo))
            << c.contrato << "." << c.campo;
    struct Nil {
        const char *contrato, *campo;
        bool nillable;
    };
    const Nil nils[] = {{"CTeFatura", "DataEmissaoFatura", true},
                        {"Faturas", "DataEmissaoFatura", true},
                        {"CTeFatura", "SituacaoFatura", true},
                        {"Faturas", "SituacaoFatura", true},
                        {"Titulo", "StatusPagamento", false},
                        {"Titulo", "ValorTitulo", false},
                        {"CCe", "Status", false}};
    for (const Nil& n : nils) {
        const auto* t = registro(CTe).type({dataContract(ns::WsCTe), QString::fromLatin1(n.contrato)});
        ASSERT_TRUE(t) << n.contrato;
        bool achou = false;
        for (const auto& f : t->fields) {
            if (f.name != QLatin1String(n.campo)) continue;
            achou = true;
            EXPECT_EQ(f.nillable, n.nillable) << n.contrato << "." << n.campo;
        }
        EXPECT_TRUE(achou) << n.contrato << "." << n.campo;
    }
    // None of these is declared by the Cargas endpoint.
    EXPECT_EQ(tipoDoCampo(Cargas, ns::WsCTe, "CTeFatura", "Chave"), QString());
}
