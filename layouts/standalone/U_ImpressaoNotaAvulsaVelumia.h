#pragma once
// The Velumia firm's stand-alone invoice form: a 36-line continuous form
// written as ESC/P text (CR LF line ends, Windows-1252 bytes) and sent whole
// to the firm's configured printer as raw data; the printer component the
// host passes is not used.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaVelumia(QObject* owner, print::RDprint* impressora);

// The printer the form goes to (ZELTA.CONFIG_ZELTA.PORTA_IMPRESSORA_VELUMIA).
inline constexpr const char* kConfiguracaoImpressoraVelumia = "porta_impressora_velumia";

} // namespace zelta::layouts
