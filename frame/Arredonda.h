#pragma once
// The one rounding of amounts, quantities and rates the windows share: to
// `decimais` places, an exact half going to the even neighbour (as the
// system's own Round does). The windows' routines of other names (a load's
// value, an order's pair, a note's cents) are this one.
#include "platform/core/Decimal.h"

namespace zelta {

core::Decimal Arredonda(int decimais, const core::Decimal& valor);

} // namespace zelta
