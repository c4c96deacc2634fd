#pragma once
// The Vitamor sheet, as every family that prints on it (outgoing, stand-alone
// and returns) sees it: what the paper itself fixes is written here once.
#include "layouts/PosicoesLayout.h"

#include <QString>

namespace zelta::layouts::vitamor {

// The boxes a page that continues strikes out; each family then prints its
// number at line 63, column 124.
inline const Posicao kQuadrosAnulados[] = {
    {42, 14, QStringLiteral("\"******\"")},
    {42, 40, QStringLiteral("\"******\"")},
    {42, 63, QStringLiteral("\"******\"")},
    {42, 93, QStringLiteral("\"******\"")},
    {42, 123, QStringLiteral("\"******\"")},
    {44, 14, QStringLiteral("\"******\"")},
    {44, 40, QStringLiteral("\"******\"")},
    {44, 63, QStringLiteral("\"******\"")},
    {44, 93, QStringLiteral("\"******\"")},
    {44, 123, QStringLiteral("\"******\"")},
    {47, 6, QStringLiteral("\"****************\"")},
    {47, 82, QStringLiteral("\"***\"")},
    {47, 87, QStringLiteral("\"********\"")},
    {47, 102, QStringLiteral("\"***\"")},
    {47, 114, QStringLiteral("\"********\"")},
    {49, 6, QStringLiteral("\"****************\"")},
    {49, 65, QStringLiteral("\"****************\"")},
    {49, 102, QStringLiteral("\"***\"")},
    {49, 114, QStringLiteral("\"*********\"")},
    {51, 6, QStringLiteral("\"***\"")},
    {51, 28, QStringLiteral("\"*****\"")},
    {51, 103, QStringLiteral("\"*******\"")},
    {51, 127, QStringLiteral("\"*******\"")},
};

} // namespace zelta::layouts::vitamor
