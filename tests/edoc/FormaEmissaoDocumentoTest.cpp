/*
 * Checks that GravaFormaEmissao writes an emission form into a bill or manifest and rebuilds its
 * access key to match. Each test loads a golden script into the fixture's database, and confere
 * runs its cases in order on the stored row, so each case starts from the key the one before left.
 * The last two tests cover a key that is not 44 digits long and an id with no row.
 */
#include "edoc/FormaEmissaoDocumento.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "tests/edoc/EdocFixture.h"

#include <QFile>

namespace zelta::test {
namespace {

// A script that cannot be opened gives empty text; the missing rows then show up in the checks
// that follow.
QString leScript(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The predicate names the contingency forms of the document: for the bill 4, 5, 7 and 8, for the
// manifest only 2. Form 1 is in neither.
const DocumentoFormaEmissao kCTe{"ZELTA_FIS.CTE", "ID_CTE", "CTe",
                                 [](int forma) { return forma == 4 || forma == 5 || forma == 7 || forma == 8; }};
const DocumentoFormaEmissao kMDFe{"ZELTA_FIS.MDFE", "ID_MDFE", "MDFe", [](int forma) { return forma == 2; }};

// One change of form and whether the row must then hold a contingency date and reason.
struct Caso {
    const DocumentoFormaEmissao* documento;
    double id;
    int forma;
    bool contingencia;
};

// The bills or manifests of a golden script, whose keys are of form 1.
class FormaEmissao : public EdocTest {
protected:
    void carrega(const char* script) {
        db.engine().runScript(leScript(QStringLiteral(EDOC_GOLDEN_DIR "/") + QLatin1String(script)), QString(),
                              QString::fromLatin1(script));
    }
    // The form is the key's 35th digit, under a check digit made again; only a
    // contingency form keeps when it began and why, and a normal form clears them.
    void confere(std::initializer_list<Caso> casos);
    // The id is cast to an integer so that the SQL never carries a double in exponent form. A NULL
    // column reads as an empty string, which confere relies on for cleared fields.
    QString coluna(const DocumentoFormaEmissao& d, double id, const QString& c) {
        return db.value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                            .arg(c, QLatin1String(d.tabela), QLatin1String(d.colunaId))
                            .arg(qint64(id)))
            .toString();
    }
};

void FormaEmissao::confere(std::initializer_list<Caso> casos) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.documento->sigla)).arg(c.forma).toStdString());
        const QString antes = coluna(*c.documento, c.id, QStringLiteral("CHAVE_ACESSO"));
        // The checks below cut the key by position, so a key of another length ends the run here.
        ASSERT_EQ(antes.size(), 44);
        const TFormaEmissao forma{c.forma, QStringLiteral("Forma"), QStringLiteral("Falha de comunicação com a SEFAZ")};

        const QString chave = GravaFormaEmissao(*c.documento, forma, c.id);

        // The 44 digits split as 34 kept, 1 for the form, 8 kept and 1 check digit, which is
        // worked out over the first 43.
        EXPECT_EQ(chave.left(34), antes.left(34));
        EXPECT_EQ(chave.mid(34, 1), QString::number(c.forma));
        EXPECT_EQ(chave.mid(35, 8), antes.mid(35, 8));
        EXPECT_EQ(chave.right(1).toInt(), core::digitoModulo11(QStringView(chave).left(43)));
        EXPECT_EQ(coluna(*c.documento, c.id, QStringLiteral("CHAVE_ACESSO")), chave);
        EXPECT_EQ(coluna(*c.documento, c.id, QStringLiteral("CHAVE_ACESSO_DIGITO")), chave.right(1));
        EXPECT_EQ(coluna(*c.documento, c.id, QStringLiteral("FORMA_EMISSAO")), QString::number(c.forma));
        // The reason must be stored word for word in contingency and be empty otherwise.
        EXPECT_EQ(coluna(*c.documento, c.id, QStringLiteral("CONTINGENCIA_JUSTIFICATIVA")),
                  c.contingencia ? forma.MotivoContingencia : QString());
        EXPECT_EQ(coluna(*c.documento, c.id, QStringLiteral("CONTINGENCIA_DATA")).isEmpty(), !c.contingencia);
    }
}

TEST_F(FormaEmissao, BillTakesTheFormTheContingencyAndTheKeyMadeAgain) {
    carrega("cte_tx2.sql");
    // The order matters: 5 to 7 goes from one contingency to another, 1 must clear what 7 wrote,
    // and 4 must fill it again.
    confere({{&kCTe, 3001, 5, true}, {&kCTe, 3001, 7, true}, {&kCTe, 3001, 1, false}, {&kCTe, 3001, 4, true}});
}

TEST_F(FormaEmissao, ManifestTakesTheFormTheContingencyAndTheKeyMadeAgain) {
    carrega("mdfe_tx2.sql");
    confere({{&kMDFe, 2001, 2, true}, {&kMDFe, 2001, 1, false}});
}

// A stored key that is not a whole one is kept as it is; the form is still written.
TEST_F(FormaEmissao, KeepsAStoredKeyThatIsNotWhole) {
    carrega("cte_tx2.sql");
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET CHAVE_ACESSO = '123' WHERE ID_CTE = 3001"));
    // An empty result tells the caller that no new key was made.
    EXPECT_EQ(GravaFormaEmissao(kCTe, {5, QStringLiteral("FS-DA"), QStringLiteral("Sem sinal")}, 3001), QString());
    EXPECT_EQ(coluna(kCTe, 3001, QStringLiteral("CHAVE_ACESSO")), QStringLiteral("123"));
    EXPECT_EQ(coluna(kCTe, 3001, QStringLiteral("FORMA_EMISSAO")), QStringLiteral("5"));
}

// A document that is not there is said, not taken for written.
TEST_F(FormaEmissao, RefusesADocumentThatIsNotThere) {
    carrega("cte_tx2.sql");
    // Caught by hand rather than with EXPECT_THROW because the message, which names the document's
    // kind, is checked too.
    try {
        GravaFormaEmissao(kCTe, {5, QStringLiteral("FS-DA"), QStringLiteral("Sem sinal")}, 99999);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Problemas ao setar a forma de Emissão do CTe! ")))
            << e.message().toStdString();
    }
}

} // namespace
} // namespace zelta::test
