#pragma once
// The Aurelca sheet, as every family that prints on it (outgoing, stand-alone
// and returns) sees it: what the paper itself fixes is written here once.
#include "layouts/PosicoesLayout.h"

#include <QString>

namespace zelta::layouts::aurelca {

// The boxes a page that continues strikes out; a family adds its own texts
// before or after them.
inline const Posicao kQuadrosAnulados[] = {
    {47, 2, QStringLiteral("\"**********\"")},
    {47, 20, QStringLiteral("\"**********\"")},
    {47, 36, QStringLiteral("\"**********\"")},
    {47, 50, QStringLiteral("\"**********\"")},
    {47, 67, QStringLiteral("\"**********\"")},
    {49, 2, QStringLiteral("\"**********\"")},
    {49, 20, QStringLiteral("\"**********\"")},
    {49, 36, QStringLiteral("\"**********\"")},
    {49, 50, QStringLiteral("\"**********\"")},
    {49, 67, QStringLiteral("\"**********\"")},
    {52, 2, QStringLiteral("\"********************\"")},
    {52, 53, QStringLiteral("\"**********\"")},
    {52, 63, QStringLiteral("\"**\"")},
    {52, 67, QStringLiteral("\"**********\"")},
    {54, 2, QStringLiteral("\"********************\"")},
    {54, 44, QStringLiteral("\"********************\"")},
    {54, 63, QStringLiteral("\"**\"")},
    {54, 67, QStringLiteral("\"**********\"")},
    {56, 2, QStringLiteral("\"**\"")},
    {56, 15, QStringLiteral("\"**********\"")},
    {56, 33, QStringLiteral("\"**********\"")},
    {56, 44, QStringLiteral("\"**********\"")},
    {56, 57, QStringLiteral("\"**********\"")},
    {56, 71, QStringLiteral("\"**********\"")},
};

} // namespace zelta::layouts::aurelca
