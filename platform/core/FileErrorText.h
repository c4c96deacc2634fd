#pragma once
#include <QString>

class QFileDevice;

namespace zelta::core {

// Why a file could not be opened, read or written, in Portuguese, for the
// clerk's message: the system's own cause where it is a known one ("arquivo
// ou pasta inexistente", "permissão negada", "sem espaço no disco"...), else
// the kind of failure with the system's text after it. Empty without error.
QString fileErrorText(const QFileDevice& file);
// The same for a system cause text alone (strerror's English).
QString fileErrorText(const QString& systemText);

} // namespace zelta::core
