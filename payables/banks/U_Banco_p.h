#pragma once
// The bank registry's SQL in the system's own text, and the column lists its
// statements are built from.
#include <QString>
#include <QStringList>

namespace zelta::ui {
class DBEdit;
}

namespace zelta::bancos {

// Text typed into the edit keeps the given case, as the field stores it.
void CaixaDoTexto(ui::DBEdit* edit, bool minusculas);

// The list's query: every bank column, the default account's number and name.
QString SqlBanco();
// Insert, update (keyed on the old code) and delete of a bank row.
QString SqlInsereBanco();
QString SqlAlteraBanco();
QString SqlExcluiBanco();
// What hangs off a bank and goes with it, in order (:CODIGO_BANCO): the
// fields of its barcode types, the types, its product links and its
// statement reconciliation entries.
const QStringList& SqlExcluiDependentesBanco();
// Columns the editor writes, and columns only read (never named by the insert).
const QStringList& ColunasGravadas();
const QStringList& ColunasLidas();

// Accounts of the bank with a slip homologation, directly or as the
// correspondent account of a homologated one (:CODIGO_BANCO).
QString SqlHomologacaoBoleto();

// The bank's financial products, and the products not yet linked (:CODIGO_BANCO).
QString SqlProdutoFinanceiro();
QString SqlPesquisaProdutoFinanceiro();

// The bank's barcode layout types, and the fields of one type through the view.
QString SqlTipoCodBar();
QString SqlConfigBoleto();

// The bank's statement reconciliation entries with both histories' descriptions.
QString SqlHistConcBanco();

} // namespace zelta::bancos
