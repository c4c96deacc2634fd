#pragma once
// Bank 104's remittance and return files: the 240-position layout and the
// 400-position one, chosen by the component's layout or the return's first line.
#include "bankslip/qsCobRegras.h"

#include <optional>

namespace zelta::caixa {

inline const QString kCodigo = QStringLiteral("104");
inline const QString kNome = QStringLiteral("Caixa Econ. Federal");

bool GerarRemessa240(TqsCobranca& ACobranca, QStringList& Remessa);
bool LerRetorno240(TqsCobranca& ACobranca, const QStringList& Retorno);
bool GerarRemessa400(TqsCobranca& ACobranca, QStringList& Remessa);
bool LerRetorno400(TqsCobranca& ACobranca, const QStringList& Retorno);

// The start of both readers: the titles emptied, the list checked, and the
// layout set from the first line, which must have the layout's width.
void IniciarLeitura(TqsCobranca& ACobranca, const QStringList& ARetorno, int ALargura, TLayoutArquivo ALayout);

// Whole days from the due date to a later date; nothing when the date is not later.
std::optional<qint64> DiasAposVencimento(const TqsTitulo& ATitulo, core::DateTimeNumber AData);

// The term of a protest or write-off that does not fit the file's field is
// refused: cut, it would reach the bank as a shorter one.
void ExigirPrazos(const TqsTitulo& ATitulo, std::optional<qint64> AProtesto, std::optional<qint64> ABaixa,
                  qint64 AMaximoProtesto, qint64 AMaximoBaixa);

} // namespace zelta::caixa
