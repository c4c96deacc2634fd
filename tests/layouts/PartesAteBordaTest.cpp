// A company of fifty characters as sender, consignee, shipper and
// destination on the certificates and guides whose party cells stand last on
// their line: each name prints from its cell up to the sheet's edge, and
// nothing falls off the paper (the layout tests fail on any text that does).
#include "layouts/certificates/U_CertificadoFrezzo.h"
#include "layouts/certificates/U_CertificadosCurtos.h"
#include "layouts/guides/U_GuiaTransitoFolha.h"
#include "layouts/guides/U_GuiasTransitoCurtas.h"
#include "tests/layouts/FolhaJanelaFixture.h"
#include "tests/layouts/JanelaCurtaTeste.h"

namespace zelta::test {
namespace {

using namespace layouts;
using Layout = void (*)(TF_CertificadoInspecao**);

const QString kNomeLongo = QStringLiteral("FRIGORIFICO PANTANAL CARNES LTDA - UNIDADE RAVELO.");

struct CasoParte {
    const char* nome;
    Layout layout;
    print::RDprint TF_CertificadoInspecao::*impressora = &TF_CertificadoInspecao::RDprint1;
};

// Every line that ends with the name (a cell the form overlaps with the next
// one aside) shows its start whole and its end only as far as the sheet's
// edge; answers how many lines show it.
int confereNomes(const print::Document& doc) {
    int vistas = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const print::CharGrid& grade = doc.page(p).grid();
        for (int l = 1; l <= grade.lines(); ++l) {
            const QString linha = LayoutTest::linha(doc, p + 1, l);
            const qsizetype i = linha.lastIndexOf(kNomeLongo.left(27));
            if (i < 0) continue;
            ++vistas;
            const QString impresso = linha.mid(i).trimmed();
            EXPECT_TRUE(kNomeLongo.startsWith(impresso.left(kNomeLongo.size())))
                << "page " << p + 1 << " line " << l << ": " << impresso.toStdString();
            EXPECT_LE(linha.size(), grade.columns()) << "page " << p + 1 << " line " << l;
        }
    }
    return vistas;
}

class PartesFolha : public FolhaJanela, public ::testing::WithParamInterface<CasoParte> {};

TEST_P(PartesFolha, ALongPartyNamePrintsUpToTheSheetsEdge) {
    parte = kNomeLongo;
    // The issuing company of that name too (Aurelca prints it beside the SIF).
    f->Q_Empresa.close();
    f->Q_Empresa.open(QStringLiteral("SELECT 5 CODIGO_EMPRESA, :N NOME_EMPRESA, 'CACERES - MT' CIDADE FROM DUAL"),
                      {{QStringLiteral("N"), kNomeLongo}});
    relatorio(3);
    const print::Document& doc = imprime(GetParam().layout, (*f).*GetParam().impressora);
    ASSERT_GT(doc.pageCount(), 0);
    EXPECT_GE(confereNomes(doc), 2) << "every party's line";
}

const CasoParte kFolhas[] = {
    {"CertificadoFrezzo", &ImprimeCertificadoSanitarioFrezzo},
    {"CertificadoFrezzoPara", &ImprimeCertificadoSanitarioFrezzoPara, &TF_CertificadoInspecao::RDprint2},
    {"CertificadoAurelca", &ImprimeCertificadoSanitarioAurelca},
    {"GuiaFrezzo", &ImprimeGuiaTransitoFrezzo, &TF_CertificadoInspecao::RDprint2},
    {"GuiaFrezzoPara", &ImprimeGuiaTransitoFrezzoPara, &TF_CertificadoInspecao::RDprint2},
};
INSTANTIATE_TEST_SUITE_P(Formularios, PartesFolha, ::testing::ValuesIn(kFolhas),
                         [](const ::testing::TestParamInfo<CasoParte>& i) { return std::string(i.param.nome); });

class PartesCurtas : public JanelaCurta, public ::testing::WithParamInterface<CasoParte> {};

TEST_P(PartesCurtas, ALongPartyNamePrintsUpToTheSheetsEdge) {
    parte = kNomeLongo;
    selecao(1);
    relatorio(3);
    const print::Document& doc = imprime(GetParam().layout);
    ASSERT_GT(doc.pageCount(), 0);
    EXPECT_GE(confereNomes(doc), 2) << "every party's line";
}

const CasoParte kCurtas[] = {
    {"CertificadoWDXBeef", &ImprimeCertificadoSanitarioWDXBeef},
    {"CertificadoQZRAlimentos", &ImprimeCertificadoSanitarioQZRAlimentos},
    {"GuiaWDXBeef", &ImprimeGuiaTransitoWDXBeef},
    {"GuiaQZRAlimentos", &ImprimeGuiaTransitoQZRAlimentos},
};
INSTANTIATE_TEST_SUITE_P(Formularios, PartesCurtas, ::testing::ValuesIn(kCurtas),
                         [](const ::testing::TestParamInfo<CasoParte>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace zelta::test
