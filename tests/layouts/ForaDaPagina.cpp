// Every layout test fails when the layout places text where its page has no
// room (the kit reports each such text through its one write path), with the
// text, its page, line and column. The tests named in
// fora-da-pagina-conhecidos.txt are known to do so still: theirs only warn,
// and a listed test that no longer writes outside its page says it may leave
// the list. ZELTA_FORA_DA_PAGINA=aviso turns every failure into the kit's
// warning.
#include "platform/print/RDprint.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cstdio>

namespace zelta::test {
namespace {

QString testeAtual() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return t ? QString::fromUtf8(t->test_suite_name()) + u'.' + QString::fromUtf8(t->name()) : QString();
}

// Test name -> why it still writes outside its page.
QHash<QString, QString> leConhecidos() {
    QHash<QString, QString> conhecidos;
    QFile f(QStringLiteral(ZELTA_FORA_DA_PAGINA_CONHECIDOS));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "fora da página: lista %s ilegível; nenhum teste é conhecido\n",
                     ZELTA_FORA_DA_PAGINA_CONHECIDOS);
        return conhecidos;
    }
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#')) continue;
        const qsizetype tab = linha.indexOf(u'\t');
        conhecidos.insert(linha.left(tab).trimmed(), tab < 0 ? QString() : linha.mid(tab + 1).trimmed());
    }
    return conhecidos;
}

struct Registro {
    QHash<QString, QString> conhecidos = leConhecidos();
    bool escreveuFora = false;
};

Registro& registro() {
    static Registro r;
    return r;
}

// Tells, after a listed test, whether it still belongs on the list.
class AvisoDaLista : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { registro().escreveuFora = false; }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const QString nome = testeAtual();
        if (registro().conhecidos.contains(nome) && !registro().escreveuFora)
            std::printf("fora da página: %s não escreveu fora da página; pode sair de fora-da-pagina-conhecidos.txt\n",
                        qPrintable(nome));
    }
};

[[maybe_unused]] const bool avisoInstalado = [] {
    if (qgetenv("ZELTA_FORA_DA_PAGINA") == "aviso") return false;
    ::testing::UnitTest::GetInstance()->listeners().Append(new AvisoDaLista);
    print::setAvisoForaDaPagina([](const QString& job, int pagina, const print::TextoForaDaPagina& fora) {
        const bool primeiro = !registro().escreveuFora;
        registro().escreveuFora = true;
        const QString nome = testeAtual();
        const auto conhecido = registro().conhecidos.constFind(nome);
        const std::string onde = "texto fora da página em " + job.toStdString() + ", página " + std::to_string(pagina) +
                                 ", linha " + std::to_string(fora.line) + ", coluna " + std::to_string(fora.column) +
                                 ": \"" + fora.text.toStdString() + "\" (perdido: \"" + fora.perdido.toStdString() +
                                 "\")";
        if (conhecido != registro().conhecidos.constEnd()) {
            // One line per known test is enough to find it again.
            if (primeiro) std::printf("fora da página (conhecido: %s): %s\n", qPrintable(*conhecido), onde.c_str());
        } else {
            ADD_FAILURE() << onde;
        }
    });
    return true;
}();

} // namespace
} // namespace zelta::test
