#pragma once
#include "platform/core/Decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QDomElement;

namespace zelta::db {
class DataSet;
class MemDataset;
} // namespace zelta::db

// What both families of the supplier-XML import do alike when they record
// the invoice: the item base a document leaves at zero, the grouping of the
// mapping rows into items, and the per-category mappings remembered for the
// supplier's next document.
namespace zelta::gravacaoxml {

// The "Agrupar Qtde" mark of the current mapping row ("S", "1" or "TRUE").
bool linhaAgrupada(const db::MemDataset& linhas);
// The rows' record numbers by "ProdutoPara" as text and, with `comMarca`,
// the marked rows after the others of their product.
QList<int> ordemLinhas(db::MemDataset& linhas, bool comMarca);

// Two decimals, halves to the even neighbour.
core::Decimal arredondaPar2(const core::Decimal& valor);

// The base of an item whose document gives none: the goods less the discount
// plus expenses and freight, each rounded to the even cent first.
core::Decimal baseItem(const core::Decimal& valor, const core::Decimal& desconto, const core::Decimal& despesas,
                       const core::Decimal& frete);

// How the rows of one product become one item.
struct RegrasAgrupamento {
    bool cte = false;
    // A remittance note of its own makes an item of its own.
    bool separaNotaRemessa = true;
    // The item keeps the remittance note of its first row.
    bool copiaNotaSaida = false;
    // The group's first row without quantity is refused through this call
    // (which raises), unless it is a "quantity" row.
    std::function<void()> semQuantidade;
    // The "Agrupar Qtde" mark of the current mapping row.
    std::function<bool()> marcado;
    // Copied from the group's first row (fields the item table lacks are skipped).
    QStringList daPrimeira;
    // Added up over the group's rows.
    QStringList somados;
    enum class FormatoSt { Nenhum, UmOuNulo, UmOuDasLinhas, DaUltima };
    FormatoSt formatoSt = FormatoSt::UmOuNulo;
    // A PIS or COFINS value left at zero is worked out from its base and rate.
    bool pisCofinsPelaBase = true;
    // The item's codes, units and warehouse are its first row's (the later
    // rows give only their freight, rates and reduction).
    bool codigosDaPrimeira = false;
};

// The first mapping row (record number) of each item agrupaItens makes of
// the rows in `ordem`, in that order; the rows' cursor is left moved.
QList<int> primeirasLinhasItens(db::MemDataset& r, const QList<int>& ordem, const RegrasAgrupamento& regras);

// An NF-e item as the clerk knows it: "item 2 (cProd - xProd)".
QString descricaoItemNFe(const QDomElement& det);
// Half a note is never written: the refusal of a save whose rows (by their
// id_item) leave one of the NF-e's items (det of `inf`) out or name one it
// lacks (an item may be split over several rows); `naoMapeado`,
// when given, is an item the mapping already found missing. Empty when each
// item has its row.
QString recusaItensNFe(db::MemDataset& linhas, const QDomElement& inf, const QString& naoMapeado = QString());

// The detail's item rules on what the supplier's document says of each item
// (see PrimeiraRecusaItemDocumento), over the mapping rows of a save under
// `categoria`, before anything is written: the first refusal's text, the
// rows' cursor on the refused row; empty when every row passes. Each window
// tells it its own way.
QString recusaRegrasItensDocumento(db::MemDataset& linhas, const QVariant& categoria, const QString& banco);

// The refusal of a save missing `item`'s row; empty for no item.
QString recusaItemNaoCarregado(const QString& item);

// Walks `linhas` in `ordem` (record numbers) and appends one row of `itens`
// per run of rows of one product (and remittance note); `ultimoAlmoxarifado`
// ends with the warehouse last copied into an item.
void agrupaItens(db::MemDataset& linhas, const QList<int>& ordem, db::MemDataset& itens,
                 const RegrasAgrupamento& regras, QVariant& ultimoAlmoxarifado);

// One row's mappings: CFOP, ICMS, IPI and PIS/COFINS situations, supplier's
// code and the firm's.
struct Mapeamento {
    QString cfopDe, cfopPara, icmsDe, icmsPara, ipiDe, ipiPara, cofinsDe, cofinsPara;
};
// Updates or inserts each pair under the category: an empty ICMS code is kept
// as "000", an empty IPI code as "049", IPI codes padded to three digits; an
// empty PIS/COFINS code is not kept. A new pair takes its id from the table's
// sequence. Raises the database's error.
void gravaMapeamentos(double categoria, const Mapeamento& m);

// The unit factors one save of the import writes, by material and unit: a
// later row of the same pair finds the catalog as this save left it.
using FatoresGravados = QHash<QString, QVariant>;
// Sets the catalog factor of `material` in `unidade` to `fator`, stating the
// factor the mapping row read from the catalog (`lido`, its text; null when
// it read none) and counting the write: a factor another clerk changed or removed
// since throws, in Portuguese, and the caller's transaction undoes the save.
void gravaFatorConversao(double material, const QString& unidade, const QVariant& fator, const QVariant& lido,
                         FatoresGravados& gravados);
// Notes a factor the save inserted, for the rows after it.
void anotaFatorGravado(FatoresGravados& gravados, double material, const QString& unidade, const QVariant& fator);

// The supplier's code of a material, kept as the document writes it: a code
// the material already has stays (it may have several); one another material
// had is given up by it first; else the material's first code is replaced,
// or, without any, a link is made with the material's unit.
void gravaCodigoFornecedor(double fornecedor, double material, const QString& codigo, const QString& descricao);

// The PIS/COFINS credit type and base a CFOP allows (the smallest of each),
// both null when the CFOP allows neither.
std::pair<QVariant, QVariant> creditoPisCofinsCfop(double cfop);

// The rows of ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS of invoice `nota` for each
// row of `documentos` (fields chaveacesso, Mod, Nota, serie, especie,
// DataEmissao as "dd/mm/yyyy", Valor as the document writes it): a key found
// among the company's fiscal notes links its outgoing ("S") or incoming ("E")
// invoice, a key not found is "I"; a paper note (model 1/01 "NF", 4/04 "NFP")
// links the producer note of that day, species, number and series (and value,
// unless "0") as "R", else "I" with its number, series and date; any other row
// keeps only its invoice. Returns the relation kind of the last fiscal note
// found ("NS" outgoing, "NE" incoming), empty when no key was found.
QString gravaDocumentosReferenciados(db::MemDataset& documentos, const QVariant& nota, const QVariant& empresa);

// A CT-e row's freight parameter (a row of ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE)
// into the mapping row in editing: its ICMS, IPI and PIS/COFINS situations
// and their rates. `icmsPara`, when not empty, is the ICMS situation the
// category maps the document's to, which then stands for the parameter's.
void aplicaParametroCTe(db::DataSet& linha, db::DataSet& parametro, const QString& icmsPara = QString());

} // namespace zelta::gravacaoxml
