#include "edoc/Documento.h"
#include "frame/Frame.h"
#include "billing/Fatura.h"
