#pragma once
// The stand-in authority checks what it receives with the schema check the
// product's import uses.
#include "platform/net/EsquemaXml.h"

namespace zelta::netdoubles {
using net::xml::errosEsquema;
using net::xml::errosEsquemaNotas;
} // namespace zelta::netdoubles
