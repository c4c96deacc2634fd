#include "tests/uisupport/Artefatos.h"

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

} // namespace zelta::test
