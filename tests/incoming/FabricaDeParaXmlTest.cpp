// The mapping windows of the XML import by generation: which layouts go to
// which window, and what a generation without a window tells the clerk.
#include "incoming/xmlimport/U_FabricaDeParaXml.h"

#include "platform/core/Exception.h"
#include "platform/net/HttpClient.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using G = GeracaoDeParaXml;

// The version alone does not pick the window; the species counts too: 3.00 as CTE gives
// NFe400CTe300, while as NFE it gives NFe310CTe200. That middle generation also takes the pairs no
// other row claims, such as a CTE with an empty version.
TEST(FabricaDeParaXml, Versions_GoToTheGenerationThatReadsThem) {
    const struct {
        const char *especie, *versao;
        G geracao;
    } casos[] = {{"NFE", "4.00", G::NFe400CTe300}, {"CTE", "4.00", G::NFe400CTe300}, {"CTE", "3.00", G::NFe400CTe300},
                 {"NFE", "3.10", G::NFe310CTe200}, {"CTE", "2.00", G::NFe310CTe200}, {"CTE", "", G::NFe310CTe200},
                 // 3.00 is a CT-e layout only; 1.04 likewise.
                 {"NFE", "3.00", G::NFe310CTe200}, {"NFE", "1.04", G::NFe310CTe200},
                 {"NFE", "2.00", G::NFe200CTe104}, {"CTE", "1.04", G::NFe200CTe104}};
    for (const auto& c : casos)
        EXPECT_EQ(GeracaoDaVersaoXml(QString::fromLatin1(c.especie), QString::fromLatin1(c.versao)), c.geracao)
            << c.especie << ' ' << c.versao;
}

// Minimal origin whose only changing state is cnpj: a window writes it through the setter and the
// test reads it back.
struct Origem final : OrigemDeParaXml {
    QVariant EmpresaDeParaXml() const override { return 10; }
    QString EspecieDeParaXml() const override { return QStringLiteral("NFE"); }
    QString ChaveDeParaXml() const override { return QString(); }
    QString TextoDeParaXml() const override { return QString(); }
    net::HttpClient& ClienteGerenciadorXml() override { return http; }
    QString ServidorGerenciadorXml() const override { return QString(); }
    void setCNPJDestinatario(const QString& c) override { cnpj = c; }
    QString CNPJDestinatario() const override { return cnpj; }
    void moverXML() override {}
    net::HttpClient http;
    QString cnpj;
};

// Keeps a reference to the origin, not a copy, so the origin must outlive the window.
struct JanelaTeste final : JanelaDeParaXml {
    explicit JanelaTeste(OrigemDeParaXml& o) : origem(o) {}
    // Writes a fixed CNPJ without any request, leaving a trace that shows which origin the window
    // was given.
    void ExecutaWS() override { origem.setCNPJDestinatario(QStringLiteral("27415863000186")); }
    QString CNPJEmitente() const override { return QString(); }
    void setCodigoFornecedor(double) override {}
    void Mostra() override {}
    QWidget* Janela() override { return nullptr; }
    OrigemDeParaXml& origem;
};

TEST(FabricaDeParaXml, Generations_TheFourHundredWindowIsThereOthersSayNotAvailableUntilRegistered) {
    EXPECT_TRUE(DeParaXmlDisponivel(G::NFe400CTe300));
    Origem origem;
    ScriptedDialogs dialogs;
    // An empty factory makes the generation unavailable whatever was registered before; the
    // previous one is kept because the registration outlives this test.
    const FabricaDeParaXml anterior = RegistraDeParaXml(G::NFe200CTe104, {});
    // The warning has to be scripted before the call that raises it.
    dialogs
        .expect(QStringLiteral(
            "A importação deste layout (NF-e 2.00 / CT-e 1.04) ainda não está disponível nesta versão do sistema."))
        .type(ui::mtWarning);
    EXPECT_THROW(CriaDeParaXml(G::NFe200CTe104, origem, nullptr), Abort);
    dialogs.verify();

    // A registered window is created for the origin, which it writes back to.
    RegistraDeParaXml(G::NFe200CTe104, [](OrigemDeParaXml& o, QWidget*) -> std::unique_ptr<JanelaDeParaXml> {
        return std::make_unique<JanelaTeste>(o);
    });
    EXPECT_TRUE(DeParaXmlDisponivel(G::NFe200CTe104));
    std::unique_ptr<JanelaDeParaXml> j = CriaDeParaXml(G::NFe200CTe104, origem, nullptr);
    // Stops here on a null window, since the next step dereferences it.
    ASSERT_TRUE(j);
    j->ExecutaWS();
    EXPECT_EQ(origem.CNPJDestinatario(), QStringLiteral("27415863000186"));
    RegistraDeParaXml(G::NFe200CTe104, anterior);
    // Compares with the earlier factory instead of a fixed value, so the check holds whether or
    // not this generation had a window before the test.
    EXPECT_EQ(DeParaXmlDisponivel(G::NFe200CTe104), static_cast<bool>(anterior));
}

} // namespace
} // namespace zelta::test
