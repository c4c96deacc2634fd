#pragma once
// The statements of the payable-titles list (private to payables/titles).
#include <QString>

namespace zelta::titulos_pagar {

// The list query with its optional blocks, as designed.
QString SqlTituloPagar();
// The store statements of the title row.
QString SqlInsereTitulo();
QString SqlAlteraTitulo();
QString SqlExcluiTitulo();
// The companies of the company box.
QString SqlEmpresas();

} // namespace zelta::titulos_pagar
