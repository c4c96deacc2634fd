#pragma once
// The service, the schema check and the SEFAZ double live with the stand-in
// tax authority, which the demo starts too.
#include "server/autoridade/SefazNFeDouble.h"
