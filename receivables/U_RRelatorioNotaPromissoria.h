#pragma once
#include "frame/U_Relatorio_Default.h"
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"

#include <QList>
#include <memory>

namespace zelta::db {
class DataSet;
}

namespace zelta {

// The promissory notes of converted titles: one note per title with its due
// date and amount in words, and under each note the settled titles it
// replaces (those of the same conversion).
class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default {
public:
    TF_RRelatorioNotaPromissoria();
    ~TF_RRelatorioNotaPromissoria();

    db::Query Q_Relatorio, Q_Titulos;

    // The notes of the titles listed under key 0 of ZELTA.CLAUSULA_IN.
    void AbreNotas();
    // The note of a new title of a conversion not recorded yet (`titulo`, the
    // conversion dialog's current row): it replaces the titles being settled.
    void AbreNotaPendente(const db::DataSet& titulo);

    // The words of the date and of the amount, each over its two lines, the
    // second run of asterisks filling what the words leave of each line.
    static QString DataPorExtenso(const QDate& vencimento);
    static QStringList DuasLinhas(const QString& texto, const QFont& fonte, double largura1, double largura2);
    static QString NomeMes(int mes);

private:
    void MontaNota();
    void DetailBand1BeforePrint(const print::ReportContext& c);
    std::unique_ptr<print::DataSetPipeline> dados_, titulos_;
    bool pendente_ = false;
    QStringList linhasData_, linhasValor_;
};

// What the callers do: the titles under key 0, the notes previewed, the
// report freed also when the preview fails.
void ImprimeNotasPromissorias(const QList<qint64>& titulos);

} // namespace zelta
