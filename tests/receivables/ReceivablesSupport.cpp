#include "tests/receivables/ReceivablesSupport.h"

#include "tests/uisupport/Artefatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zelta::test {

bool BibliotecaReceber::salvaArtefato(QWidget& janela, const QString& nome) {
    return test::salvaArtefato(janela, nome);
}

void BibliotecaReceber::carregaTodaDemo(int empresa) {
    const QStringList arquivos =
        QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(%1); END;").arg(empresa));
}

QString LinhasDocumento(const print::Document& doc) {
    QString saida;
    for (int p = 0; p < doc.pageCount(); ++p) {
        saida += QStringLiteral("=== page %1\n").arg(p + 1);
        std::vector<const print::Item*> itens;
        for (const print::Item& i : doc.page(p).items())
            if (i.kind == print::ItemKind::Text && !i.text.isEmpty()) itens.push_back(&i);
        std::stable_sort(itens.begin(), itens.end(), [](const print::Item* a, const print::Item* b) {
            if (std::abs(a->rect.top() - b->rect.top()) > 1) return a->rect.top() < b->rect.top();
            return a->rect.left() < b->rect.left();
        });
        QStringList linha;
        double topo = -100;
        for (const print::Item* i : itens) {
            if (std::abs(i->rect.top() - topo) > 1 && !linha.isEmpty()) {
                saida += linha.join(QStringLiteral(" | ")) + u'\n';
                linha.clear();
            }
            if (linha.isEmpty()) topo = i->rect.top();
            linha << QString(i->text).replace(u'\n', QStringLiteral("\\n"));
        }
        if (!linha.isEmpty()) saida += linha.join(QStringLiteral(" | ")) + u'\n';
    }
    return saida;
}

} // namespace zelta::test
