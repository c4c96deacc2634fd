#pragma once
// Bank 104's remittance and return files: the 240-position layout and the
// 400-position one, chosen by the component's layout or the return's first line.
#include "bankslip/qsCobRegras.h"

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

} // namespace zelta::caixa
