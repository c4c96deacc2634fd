#pragma once
#include "platform/core/Decimal.h"

#include <QString>
#include <QVariant>

// Stock side of an incoming item: the warehouse it may enter, its lots, and
// the IVA parameters of its material. Each reads the database `banco`.
namespace zelta::item {

// The item's lot total in the material's stock unit: its own lots not moved
// away, plus the lots moved to it with the quantity moved, each converted
// from its product's unit.
core::Decimal TotalLote(const QVariant& sequencialItem, const QString& banco);

// Deletes the item's lots left with quantity 0; returns how many went.
int ExcluiLotesZerados(const QVariant& sequencialItem, const QString& banco);

// The warehouse's name when the warehouse belongs to the company and holds
// an active stock record of the material. Otherwise shows why (a record
// deactivated for the material, or no such warehouse for the company and
// material) and returns an empty name.
QString ValidaAlmoxarifado(const QVariant& material, const QVariant& empresa, const QVariant& almoxarifado,
                           const QString& banco);
inline constexpr const char* kMsgAlmoxarifadoDesativado =
    "Operação não permitida! Almoxarifado %1 desativado para o Material %2! Verifique o cadastro de Materiais!";
inline constexpr const char* kMsgAlmoxarifadoNaoPertence =
    "ATENÇÃO: O almoxarifado %1 não pertence a empresa %2, ou não pertence ao material %3! Por favor, verifique! ";

// The IVA parameters of a material (the Paraguayan layout); `completos` only
// when all five are filled.
struct TParametrosIVA {
    bool completos = false;
    QVariant cfop, rubro, inciso, caixa, aliquota;
};
TParametrosIVA ParametrosIVA(const QVariant& material, const QString& banco);

// The material search of an item form: name, code, supplier's code (when
// `fornecedor` is given, with the supplier's codes in use: its materials and
// those without any supplier code), product code and situation; with
// `boletim` only materials of which some product is in an occurrence bulletin.
QString SqlPesquisaMaterial(qlonglong fornecedor, bool boletim);

} // namespace zelta::item
