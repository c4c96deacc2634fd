#pragma once
// The Vastoro sheet, as every family that prints on it (outgoing, stand-alone
// and returns) sees it: what the paper itself fixes is written here once.
#include "layouts/PosicoesLayout.h"

#include <QString>

namespace zelta::layouts::vastoro {

// The boxes a page that continues strikes out.
inline const Posicao kQuadrosAnulados[] = {
    {60, 3, QStringLiteral("\"**********\"")},
    {60, 40, QStringLiteral("\"**********\"")},
    {60, 77, QStringLiteral("\"**********\"")},
    {60, 115, QStringLiteral("\"**********\"")},
    {60, 145, QStringLiteral("\"**********\"")},
    {63, 3, QStringLiteral("\"**********\"")},
    {63, 40, QStringLiteral("\"**********\"")},
    {63, 77, QStringLiteral("\"**********\"")},
    {63, 115, QStringLiteral("\"**********\"")},
    {63, 145, QStringLiteral("\"**********\"")},
    {67, 3, QStringLiteral("\"********************\"")},
    {67, 89, QStringLiteral("\"**\"")},
    {67, 105, QStringLiteral("\"**********\"")},
    {67, 124, QStringLiteral("\"**\"")},
    {67, 135, QStringLiteral("\"**********\"")},
    {69, 3, QStringLiteral("\"********************\"")},
    {69, 75, QStringLiteral("\"********************\"")},
    {69, 124, QStringLiteral("\"**\"")},
    {69, 135, QStringLiteral("\"**********\"")},
    {72, 3, QStringLiteral("\"**\"")},
    {72, 30, QStringLiteral("\"**********\"")},
    {72, 45, QStringLiteral("\"**********\"")},
    {72, 75, QStringLiteral("\"**********\"")},
    {72, 105, QStringLiteral("\"**********\"")},
    {72, 150, QStringLiteral("\"**********\"")},
};

} // namespace zelta::layouts::vastoro
