#pragma once
// The searches both families of the supplier-XML import offer for a cost
// distribution line and a remittance note: one statement each, so the two
// mapping forms list the same accounts, cost objects and notes.
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace zelta::importacaoxml {

using Binds = QList<std::pair<QString, QVariant>>;

// The active accounts of expense or investment groups that a material's group
// allows: its own account, else the accounts listed for the group, or every
// such account when the group allows all consumption accounts. With
// `planoDaEmpresa` only accounts kept in the chart of the company or of its
// head company. Columns "Conta Contábil", "Descrição"; binds the material and
// the company.
QString sqlContasMaterial(double material, const QVariant& empresa, bool planoDaEmpresa, Binds& binds);

// The connected user's active cost objects; when the account (in the chart of
// the company or of one of its branches) names more than one, only those it
// names. Columns "Código", "Descrição".
QString sqlObjetosCusto(double conta, const QVariant& empresa, Binds& binds);

// The issued storage-remittance notes to the supplier's own entity that carry
// the material. Columns "Nota Saída", "Data Saída", by date.
QString sqlNotasRemessa(double fornecedor, double material, Binds& binds);

// The key of remittance note `nota` of that list; null when it is none of them.
QVariant sequencialNotaRemessa(double fornecedor, double nota, double material);

} // namespace zelta::importacaoxml
