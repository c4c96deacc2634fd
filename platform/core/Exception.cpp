#include "platform/core/Exception.h"

namespace zelta {

void abort() { throw Abort(); }

} // namespace zelta
