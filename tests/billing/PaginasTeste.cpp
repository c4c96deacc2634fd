#include "tests/billing/PaginasTeste.h"

#include "platform/print/Document.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace zelta::test {

void confereGolden(const QString& texto, const QString& nome) {
    const QString caminho = QStringLiteral(BILLING_GOLDEN_DIR "/") + nome;
    QFile f(caminho);
    if (qEnvironmentVariableIntValue("ZELTA_REGRAVA_GOLDEN") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    EXPECT_EQ(texto, QString::fromUtf8(f.readAll()));
}

QString linhasDocumento(const print::Document& doc) {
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
