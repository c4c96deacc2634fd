#pragma once
#include <QStringView>

namespace zelta::core {

// The check digit of the fiscal documents' access keys (NF-e, CT-e, MDF-e)
// and of the contingency bar code: modulus 11 over the digits with weights 2
// to 9 from the right, cycling, and 0 when the rest is 0 or 1. `digitos`
// holds digits only; the caller checks that.
int digitoModulo11(QStringView digitos);

} // namespace zelta::core
