#include "platform/core/FileErrorText.h"

#include <QFileDevice>

namespace zelta::core {

namespace {

// The system's causes (strerror in the C locale), one line each.
struct Causa {
    const char* sistema;
    const char* portugues;
};
constexpr Causa kCausas[] = {
    {"No such file or directory", "arquivo ou pasta inexistente"},
    {"Permission denied", "permissão negada"},
    {"Operation not permitted", "operação não permitida"},
    {"Is a directory", "o caminho é uma pasta"},
    {"Not a directory", "uma parte do caminho não é uma pasta"},
    {"No space left on device", "sem espaço no disco"},
    {"Disk quota exceeded", "cota de disco excedida"},
    {"Read-only file system", "sistema de arquivos somente leitura"},
    {"File exists", "o arquivo já existe"},
    {"File name too long", "nome de arquivo longo demais"},
    {"Too many open files", "arquivos abertos demais"},
    {"Input/output error", "erro de entrada e saída"},
    {"Device or resource busy", "dispositivo ou recurso ocupado"},
    {"Text file busy", "arquivo em uso"},
    {"File too large", "arquivo grande demais"},
    {"Stale file handle", "arquivo de rede indisponível"},
    {"Resource temporarily unavailable", "recurso temporariamente indisponível"},
};

QString tipo(QFileDevice::FileError erro) {
    switch (erro) {
    case QFileDevice::NoError: return {};
    case QFileDevice::ReadError: return QStringLiteral("erro de leitura");
    case QFileDevice::WriteError: return QStringLiteral("erro de gravação");
    case QFileDevice::FatalError: return QStringLiteral("erro grave");
    case QFileDevice::ResourceError: return QStringLiteral("recursos insuficientes");
    case QFileDevice::OpenError: return QStringLiteral("não foi possível abrir");
    case QFileDevice::AbortError: return QStringLiteral("operação interrompida");
    case QFileDevice::TimeOutError: return QStringLiteral("tempo esgotado");
    case QFileDevice::RemoveError: return QStringLiteral("não foi possível excluir");
    case QFileDevice::RenameError: return QStringLiteral("não foi possível renomear");
    case QFileDevice::PositionError: return QStringLiteral("erro de posicionamento");
    case QFileDevice::ResizeError: return QStringLiteral("não foi possível mudar o tamanho");
    case QFileDevice::PermissionsError: return QStringLiteral("não foi possível mudar as permissões");
    case QFileDevice::CopyError: return QStringLiteral("não foi possível copiar");
    case QFileDevice::UnspecifiedError: break;
    }
    return QStringLiteral("erro desconhecido");
}

} // namespace

QString fileErrorText(const QString& systemText) {
    const QString texto = systemText.trimmed();
    for (const Causa& c : kCausas)
        if (texto.compare(QLatin1String(c.sistema), Qt::CaseInsensitive) == 0) return QString::fromUtf8(c.portugues);
    return {};
}

QString fileErrorText(const QFileDevice& file) {
    if (file.error() == QFileDevice::NoError) return {};
    const QString sistema = file.errorString();
    const QString conhecida = fileErrorText(sistema);
    if (!conhecida.isEmpty()) return conhecida;
    const QString generico = tipo(file.error());
    // A cause this table does not know is kept after the kind, so nothing of it is lost.
    return sistema.isEmpty() || sistema == QLatin1String("Unknown error") ? generico : generico + QStringLiteral(" (") + sistema + u')';
}

} // namespace zelta::core
