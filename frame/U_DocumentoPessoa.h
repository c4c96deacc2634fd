#pragma once
// Check digits of Brazilian person documents, as pure functions over the text
// the clerk typed: no database, no configuration.
#include <QString>

namespace zelta {

// A CPF: only digits, blanks, hyphens and full stops; 11 digits ending with
// the two check digits of the federal rule ("123.456.789-09" passes).
bool DocumentoCPFValido(const QString& texto);
// A CNPJ: only digits, blanks, hyphens, full stops and slashes; 14 digits
// ending with the two check digits of the federal rule.
bool DocumentoCNPJValido(const QString& texto);

} // namespace zelta
