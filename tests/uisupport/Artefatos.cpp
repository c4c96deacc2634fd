#include "tests/uisupport/Artefatos.h"

#include "platform/ui/TextFit.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {

bool salvaArtefato(QWidget& janela, const QString& nome) {
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    return janela.grab().save(pasta + u'/' + nome);
}

bool salvaArtefato(const QImage& imagem, const QString& nome) {
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    return imagem.save(pasta + u'/' + nome);
}

QString textosCortados(const QWidget& janela) {
    QStringList linhas;
    for (const ui::ClippedText& c : ui::clippedTexts(janela))
        linhas << QStringLiteral("%1: %2 (%3/%4 px)").arg(c.control, c.text).arg(c.needed).arg(c.available);
    return linhas.join(u'\n');
}

} // namespace zelta::test
