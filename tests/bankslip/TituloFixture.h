#pragma once
// A slip title built from a base account plus the fields a case changes, and
// the test's own FEBRABAN arithmetic to check the engine's line against.
#include "bankslip/qsCobranca.h"

#include <QDate>
#include <QString>

#include <ostream>
#include <utility>
#include <vector>

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace teste {

using Campos = std::vector<std::pair<const char*, const char*>>;

// Agency 1234-5, account 12345-6, payee 7654321-8, agreement 1234567, wallet
// 09, nosso-número 12345678, due 2025-03-10, R$ 1.234,56, agency post 05;
// the keys of `campos` name the fields to change.
void montarTitulo(zelta::TqsTitulo& t, const QString& banco, const Campos& campos = {});

// Modulo 10 of the FEBRABAN digitable line, done here by hand.
int mod10(const QString& digitos);

// The 44-digit barcode that a 47-digit digitable line stands for.
QString linhaParaCodigo(const QString& linha);

// Checks the three field digits of a digitable line; empty when they hold, else what failed.
QString conferirLinha(const QString& linha);

} // namespace teste
