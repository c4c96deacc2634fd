#pragma once
#include <QString>
#include <QStringView>

namespace zelta::core {

// The check digit of the fiscal documents' access keys (NF-e, CT-e, MDF-e)
// and of the contingency bar code: modulus 11 over the digits with weights 2
// to 9 from the right, cycling, and 0 when the rest is 0 or 1. `digitos`
// holds digits only; the caller checks that.
int digitoModulo11(QStringView digitos);

// An access key with another emission form: the key carries the form (its
// 35th digit) under its check digit, so a new form is a new key, or the
// authority refuses the document as not matching it. A text that is not a
// key of 44 digits comes back as it is.
QString chaveAcessoComForma(const QString& chave, int forma);

} // namespace zelta::core
