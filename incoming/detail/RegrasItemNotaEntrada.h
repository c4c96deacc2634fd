#pragma once
#include <QString>

#include <optional>

namespace zelta::db {
class DataSet;
}

namespace zelta {

// The item-row rules both incoming families run before an item is stored.

// A refusal of an item's ICMS ST: the message and the item column the clerk
// is sent back to (BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST or
// FORMATO_ICMS_ST_RETIDO); each window focuses its own control of it.
struct RecusaItem {
    QString texto;
    QString campo;
};

// The ICMS ST of an item row whose category is not refunded the
// substitution: a situation with substitution demands base, rate and value
// and drops the retained ST; without it, the substitution's base, rate and
// reduction are zeroed, and a value needs its format, the format "apurado na
// entrada" its base and rate, either format its retained value. What the rule
// clears stays cleared when it refuses. Reads the situation on `banco`.
std::optional<RecusaItem> AplicaIcmsStItem(db::DataSet& item, const QString& banco);

// PIS and COFINS share the situation; the typed rates are the credit rates
// stored with the item; without a highlighted ICMS the COFINS base is PIS's.
void CompletaPisCofinsItem(db::DataSet& item);

} // namespace zelta
