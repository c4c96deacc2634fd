// Its own folder's private header is its own.
#include "incoming/list/Lista_p.h"
