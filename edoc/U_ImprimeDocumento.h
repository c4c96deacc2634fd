#pragma once
#include "frame/C_Print_Form5.h"
#include "platform/db/Query.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;

// "Impressão de Documentos": picks a document model (ZELTA.MODELO_DOCUMENTO),
// asks for its parameters on a panel built from its rows, runs its queries
// and outputs it. Word-processor models (.docx, .odt) are filled by our own
// merge of "<<COLUMN>>" placeholders, one copy per row of the model's
// top-level query, and shown or printed through an office suite installed on
// the machine (run headless to print).
namespace zelta {

// Values handed to the entries without window: parameter name, value (a
// list parameter takes a QStringList, one line per item).
using TParametrosDocumento = QList<QPair<QString, QVariant>>;

class TF_ImprimeDocumento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_ImprimeDocumento(QWidget* owner = nullptr);
    ~TF_ImprimeDocumento() override;

    QLineEdit* edtDocumento = nullptr;
    QLabel* lblDocumento = nullptr;
    QGroupBox* gbParametros = nullptr;

    QString NovoDocumento, AntigoDocumento;
    QString DiretorioTemp;

    // The model number left: rebuilds the panel when it changed.
    void edtDocumentoExit();
    void MontaParametros();
    // The model's data queries (NVL(PESQUISA,0) = 0, top level first), their
    // bind variables typed by the parameters' exact type names and given the
    // defaults of the parameters that are not internal.
    void CriaConsultas();
    // The panel's values into the queries; each list into ZELTA.CLAUSULA_IN
    // under its ORDEM, one CARACTER row per line.
    void AtribuiParametros();
    void LiberaConsultas();
    db::Query* consulta(const QString& nome) const;

    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;

    void VisualizaDocumentoSemTela(const TParametrosDocumento& params, QObject* sender, double id);
    void ImprimeDocumentoSemTela(const TParametrosDocumento& params, QObject* sender, double id);

    // "OPENOFFICE" when an office suite can be run, else "NENHUM".
    QString DetectaSoftware() const;
    // One merged copy of the model file per row of the top-level query
    // (without such a query one unmerged copy); the paths written.
    QStringList MesclaDocumento(const QByteArray& modelo, const QString& nomeArquivo);

    // How the office suite is run (tests replace it): the program and its
    // arguments; true when it ran and ended well within its time limit.
    std::function<bool(const QString& programa, const QStringList& argumentos, bool aguardar)> executaOffice;

private:
    void saida(QObject* sender, bool imprimir);
    void saidaProcessador(const db::DataSet& modelo, QObject* sender, bool imprimir);
    void preencheParametros(const TParametrosDocumento& params);

    struct Consulta {
        QString nome;
        double id = 0, master = 0;
        std::unique_ptr<db::Query> query;
    };
    std::vector<Consulta> consultas_;
};

// Replaces every "<<NAME>>" placeholder (any case) of an XML part with the
// value of that column, escaped for XML; placeholders are matched as they
// appear in the part's text ("&lt;&lt;NAME&gt;&gt;"). Without `escapa` the
// values go in as they stand (plain-text models).
QByteArray mesclaXml(const QByteArray& xml, const QList<QPair<QString, QString>>& valores, bool escapa = true);

} // namespace zelta
