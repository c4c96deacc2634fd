#pragma once
// "Valores não retidos por Processos Administrativos/Judiciais" as the
// earlier item window opens it: the same dialog as the current item window's,
// with the earlier constructor (item first, company last) and the name its
// callers know the lines by.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Processos.h"

namespace zelta {

class TF_Nota_Entrada_Detalhe_Item_Processos : public item::TF_Nota_Entrada_Detalhe_Item_Processos {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Item_Processos(QWidget* owner, double sequencialItem, const QString& tipo, double empresa)
        : item::TF_Nota_Entrada_Detalhe_Item_Processos(owner, empresa, tipo, sequencialItem) {}

    db::Query& Q_Processos = qryItemProcesso;
};

} // namespace zelta
