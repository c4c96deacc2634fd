#include "frame/Arredonda.h"

#include <algorithm>

namespace zelta {

core::Decimal Arredonda(int decimais, const core::Decimal& valor) {
    // Beyond the decimal's own 18 places there is nothing left to round.
    return valor.rounded(std::clamp(decimais, 0, 18), core::Rounding::HalfEven);
}

} // namespace zelta
