#pragma once
// The Ombrel firm's stand-alone invoice form: the stand-alone window's print
// dialog first, the preview always on and the page the caller's component
// holds; the number drawn at print under form control 0; 14 item lines on
// the first page and 13 after a carry-in, the "XX" mark and the IPI columns
// by the company's parameters, the ICMS breakdown or the freight-service
// block, the stub notice.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaOmbrel(QObject* owner, print::RDprint* impressora);

// The firm that answers for the ICMS of the freight service.
inline constexpr const char* kResponsavelIcmsFreteOmbrel = "WENDORA ALIMENTOS S.A.";

} // namespace zelta::layouts
