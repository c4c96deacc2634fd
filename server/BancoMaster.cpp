#include "server/BancoMaster.h"

#include <QDir>
#include <QFileInfo>

namespace zelta::server {

QString arquivoBancoMaster(db::Connection& connection, const QString& arquivoBanco) {
    db::Params none;
    const QString nome =
        connection.execute(QStringLiteral("SELECT MAX(BANCO_MASTER) FROM ZELTA.CONFIG_ZELTA"), none).rows.value(0).value(0).toString().trimmed();
    if (nome.isEmpty()) return QString();
    return QFileInfo(nome).isAbsolute() ? nome : QFileInfo(arquivoBanco).absoluteDir().filePath(nome);
}

QString conectaBancoMaster(db::oracompat::EmbeddedConnection& connection, const QString& arquivoBanco) {
    const QString arquivo = arquivoBancoMaster(connection, arquivoBanco);
    if (!arquivo.isEmpty()) connection.attachDatabaseLink(QStringLiteral("MASTER"), arquivo);
    return arquivo;
}

} // namespace zelta::server
