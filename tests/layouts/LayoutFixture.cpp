#include "tests/layouts/LayoutFixture.h"

#include <QFile>

namespace zelta::test {

void LayoutTest::SetUp() {
    LibraryTest::SetUp();
    db.setClock(QDateTime(QDate(2026, 12, 11), QTime(14, 30, 0)));
    escopo = std::make_unique<print::ScopedPrintServices>(servicos);
}

void LayoutTest::TearDown() {
    escopo.reset();
    LibraryTest::TearDown();
}

namespace {

QString nomesFontes(print::Fontes f) {
    static const std::pair<print::TipoFonte, const char*> nomes[] = {
        {print::negrito, "negrito"}, {print::italico, "italico"}, {print::sublinhado, "sublinhado"},
        {print::expandido, "expandido"}, {print::normal, "normal"}, {print::comp12, "comp12"},
        {print::comp17, "comp17"}, {print::comp20, "comp20"}, {print::comp15, "comp15"}};
    QStringList lista;
    for (const auto& [flag, nome] : nomes)
        if (f.testFlag(flag)) lista << QString::fromLatin1(nome);
    return lista.join(u'+');
}

} // namespace

QString LayoutTest::paginas(const print::Document& doc) {
    QString texto;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const print::CharGrid& g = doc.page(p).grid();
        texto += QStringLiteral("=== page %1\n").arg(p + 1);
        for (int l = 1; l <= g.lastUsedLine(); ++l)
            texto += g.lineText(l) + u'\n';
        texto += QStringLiteral("--- fonts\n");
        for (int l = 1; l <= g.lastUsedLine(); ++l)
            // Every run in a font, and every run the line's text shows away
            // from its column (after a condensed run that holds more
            // characters than columns).
            for (const print::GridRun& r : g.runs(l))
                if (r.fonts || r.textColumn != r.column)
                    texto += QStringLiteral("%1:%2 %3 %4\n")
                                 .arg(r.line)
                                 .arg(r.column)
                                 .arg(r.fonts ? nomesFontes(r.fonts) : QStringLiteral("padrao"), r.text);
    }
    return texto;
}

QString LayoutTest::golden(const QString& nome) {
    QFile f(QStringLiteral(LAYOUTS_GOLDEN_DIR "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll());
}

QString LayoutTest::linha(const print::Document& doc, int pagina, int l) {
    return doc.page(pagina - 1).grid().lineText(l);
}

} // namespace zelta::test
