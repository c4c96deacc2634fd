#include "billing/Fatura.h"
#include "edoc/Documento.h"
