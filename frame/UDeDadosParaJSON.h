#pragma once
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace zelta::db {
class DataSet;
}

// The map between the columns of the title queries and the field names of the
// bank-slip service, built when the library starts and kept for its lifetime.
namespace zelta {

// How a mapped value is written into the service's JSON.
enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One entry of the map: the dataset column it reads (empty: none, the field
// always goes with its type's default), how it is written, and the service's
// field name (empty in the lists keyed by that name).
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& nomeColunaDataSet, TJSONTipoCampo tipoDoCampoJSON, const QString& nomeColunaAPI)
        : FNomeColunaDataSet(nomeColunaDataSet), FTipoDoCampoJSON(tipoDoCampoJSON), FNomeColunaAPI(nomeColunaAPI) {}

    QString FNomeColunaDataSet;
    TJSONTipoCampo FTipoDoCampoJSON;
    QString FNomeColunaAPI;
};

// A list of keys, each owning its entry, in the order they were added. Keys
// are found without regard to case.
class TListaCamposJSON {
public:
    void Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> campo);
    int Count() const { return int(itens_.size()); }
    const QString& Strings(int indice) const { return itens_.at(size_t(indice)).first; }
    TDeDadosParaJSON* Objects(int indice) const { return itens_.at(size_t(indice)).second.get(); }
    // -1 when no key matches.
    int IndexOf(const QString& chave) const;

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> itens_;
};

// The five lists of the map, in the order they are built. Null before the
// library's start-up block runs.
extern const TListaCamposJSON* CamposTitulo;     // the title object, keyed by dataset column
extern const TListaCamposJSON* CamposImpressao;  // the print request, keyed by dataset column
extern const TListaCamposJSON* CamposCedente;    // keyed by the service's field name
extern const TListaCamposJSON* CamposConta;
extern const TListaCamposJSON* CamposConvenio;

// Builds the five lists (again, when they exist: the old ones are freed).
void CriaCamposJSON();
// Frees the lists (also done when the library is unloaded).
void LiberaCamposJSON();

// Which of the service's objects a row is written for. The print request
// differs from the slip object: text keeps its "Á", a decimal numeric column
// goes out as a number, a date-time writes its milliseconds after a colon,
// and money fields are never written.
enum class TConversaoJSON { Boleto, Impressao };

// One JSON object for the dataset's current row: one field per entry of the
// list, in list order, under the entry's service name. A column the dataset
// has is written by the entry's type; a missing one gives the type's default
// ("" for text, false, null for dates, 0 for the other types). A numeric or
// money entry over a column of another kind writes no field.
QString RegistroParaJSON(const db::DataSet& dados, const TListaCamposJSON& campos,
                         TConversaoJSON conversao = TConversaoJSON::Boleto);
// A JSON array of one such object per row, first to last, read without
// moving the dataset.
QString DataSetParaJSON(const db::DataSet& dados, const TListaCamposJSON& campos,
                        TConversaoJSON conversao = TConversaoJSON::Boleto);

} // namespace zelta
