#pragma once
#include "frame/C_Print_Form5.h"
#include "platform/db/Query.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <functional>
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
// the machine (run headless to print). Report models keep a band report as
// text (print::ReportTemplate) and are previewed or printed by the print layer.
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

    // The search buttons of the parameters that have one: a text or number
    // parameter takes the chosen value (and its description), a list gets it
    // as a new line. The search query may name the panel's other parameters
    // (":NAME"); their values are bound, never spliced into its text.
    void PesquisaParametroClick(const QString& nome);
    void PesquisaListaParametroClick(const QString& nome);
    // Shows beside a text or number parameter the description its search
    // query gives for the typed value (second column of the row whose first
    // column equals it); an empty value clears it.
    void ParametroExit(const QString& nome);
    // The search query a parameter links to; empty when none.
    QString SqlPesquisa(const QString& nome) const;
    // How a search dialog is opened (tests replace it): the query, the
    // result field, the default field and operator, and the values of its
    // binds; the chosen value or null.
    using TBindsPesquisa = QList<QPair<QString, QVariant>>;
    std::function<QVariant(const QString& sql, int resultField, int defaultField, int defaultOperator,
                           const TBindsPesquisa& binds)>
        abrePesquisa;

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
    // Report models: the band report stored as text in MODELO over the
    // model's queries (each a pipeline named after the query's NOME).
    void saidaRelatorio(const db::DataSet& modelo, bool imprimir);
    void preencheParametros(const TParametrosDocumento& params);
    void montaPesquisa(QWidget* controle, const QString& nome, int largura, int y, int ordem);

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

// Runs the office suite: started apart, or waited for (two minutes at most);
// true when it started, or ran and ended well.
bool executaOfficePadrao(const QString& programa, const QStringList& argumentos, bool aguardar);

} // namespace zelta
