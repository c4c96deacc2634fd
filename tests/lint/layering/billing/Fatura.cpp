// A file that crosses the layering twice.
#include "frame/Frame.h"
#include "layouts/outgoing/Layout.h"
#include "incoming/list/Lista_p.h"
#include <QString>
