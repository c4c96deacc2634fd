// Down the layers, the platform through the links of the links, and its own
// folder's private header.
#include "billing/faturamento/Fatura_p.h"
#include "edoc/Documento.h"
#include "frame/Frame.h"
#include "platform/Base.h"
#include <QString>
