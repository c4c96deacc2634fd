#pragma once
#include <QString>

namespace zelta::test {

// Writes a self-signed A1 certificate (PKCS#12, key and certificate) made on
// the spot, valid from yesterday until `diasValidade` days from now (negative:
// already expired), protected by `senha`.
void criaCertificadoPkcs12(const QString& arquivo, const QString& senha, int diasValidade);

} // namespace zelta::test
