#pragma once
// The text record of one billed note in the import layout of the tax
// authority's free NF-e issuer: pipe-separated records, one per line, each
// ended by a carriage return. The queries of the generation run give every
// value already formatted; the writer adds tags, separators and the few
// choices of the layout (which records appear, which tax fields follow a CST).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zelta {

namespace db {
class DataSet;
}

// One row of a query of the run, read by column name.
class LinhaNFe {
public:
    LinhaNFe() = default;
    // Column names in any case; values as the query gives them.
    explicit LinhaNFe(const QHash<QString, QVariant>& valores);
    // The current row of an open query.
    static LinhaNFe daConsulta(const db::DataSet& consulta);
    // The column's text (empty for null or a column the row does not have).
    QString operator[](const QString& coluna) const;
    bool vazia() const { return valores_.isEmpty(); }

private:
    QHash<QString, QVariant> valores_; // by upper-case column name
};

// The records of one note, in the layout's order: header, issuer, recipient,
// delivery place, the items, totals, transport, invoice and instalments, and
// the additional information. `numeroNota` is the number chosen by the run;
// `textoAdicional` follows the note's own complementary text in record Z.
QString RegistroNFe(const LinhaNFe& nota, const std::vector<LinhaNFe>& itens, const std::vector<LinhaNFe>& titulos,
                    qint64 numeroNota, const QString& textoAdicional);

// The batch file of several notes' records, and the stored copy of one.
QString ArquivoLoteNFe(int quantidadeNotas, const QString& registros);

} // namespace zelta
