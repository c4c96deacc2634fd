#include "layouts/FormularioTexto.h"

#include "platform/core/Exception.h"
#include "platform/core/PrivateTemp.h"
#include "platform/print/PrintServices.h"

#include <QFile>
#include <QUuid>

#include <memory>

namespace zelta::layouts {

void EnviaFormularioTexto(const QByteArray& dados, const QString& porta, const QString& titulo,
                          const QString& prefixo) {
    const QString caminho = core::privateTempFolder() + prefixo + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                            QStringLiteral(".txt");
    {
        std::unique_ptr<QFile> arquivo = core::createNewFile(caminho);
        if (arquivo->write(dados) != dados.size() || !arquivo->flush())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo de impressão (%1): %2")
                                .arg(caminho, arquivo->errorString()));
    }
    struct Remove {
        QString caminho;
        ~Remove() { QFile::remove(caminho); }
    } remove{caminho};
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Não foi possível ler o arquivo de impressão (%1): %2").arg(caminho, arquivo.errorString()));
    const QByteArray conteudo = arquivo.readAll();
    print::PrintServices& servicos = print::printServices();
    servicos.sendRaw(servicos.destinationForPort(porta, false), conteudo, titulo, 1);
}

} // namespace zelta::layouts
