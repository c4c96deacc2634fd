#pragma once
// The NF-e generation run of billed notes: with emitter type 1 it gathers the
// notes' NF-e rows for a conference DANFE and the company's NF-e web
// application; with emitter type 2 it writes the notes as text records for the
// tax authority's free issuer, stores each one and writes one batch file.
#include "incoming/nfe/U_NFe_Msg.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

namespace zelta {

namespace print {
class Report;
class DataSetPipeline;
} // namespace print

class TF_NFe : public ui::Form {
    Q_OBJECT
public:
    explicit TF_NFe(QWidget* owner = nullptr);
    ~TF_NFe() override;

    // Prepares the first `count` notes of `nronf` (sequence numbers of
    // ZELTA_MAT.NOTA_SAIDA) of kind `tpnf` ("F": billed from loads). `nfini`
    // numbers the notes from there in the test environment (-1: their own
    // numbers); `funcaoEmissor` 1 is an interactive run (progress, conference
    // DANFE, transmit question). A failing step raises its message followed by
    // the database's; records stored before it stay.
    void gerarNFe(const QList<qint64>& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor);

    // How the company's NF-e web application is opened (the default browser).
    static std::function<bool(const QUrl&)>& abreNavegador();

    // The conference DANFE over the NF-e ids under key 2.
    print::Report& Relatorio();

    QLabel* Label_Busca = nullptr;
    QLabel* Label_Estrutura = nullptr;
    QLabel* Label_Gravacao = nullptr;
    QProgressBar* Gauge = nullptr;

    db::Query Q_NF;
    db::Query Q_NFItem;
    db::Query Q_Titulo;
    db::Query Q_infCpl;
    db::Query Q_Relatorio;
    db::Query Q_RelatorioItens;
    db::Query Q_RelatorioFatura;

    // Where the last batch file went (empty when none was written).
    QString arquivoGerado() const { return arquivoGerado_; }

private:
    struct Parametros;
    void destaca(QLabel* rotulo, bool negrito);
    QString textoAdicional(qint64 sequencial, const QVariant& empresa, const QString& tpnf);
    void gravaArquivoTexto(qint64 sequencial, const QString& registro);
    QString nomeArquivo(qint64 menor, qint64 maior, const QString& sufixoRomaneio) const;
    void montaRelatorio();
    void RelatorioBeforePrint();
    void reabre(db::Query& consulta, const QVariant& nota);

    std::unique_ptr<print::Report> relatorio_;
    std::unique_ptr<print::DataSetPipeline> dadosRelatorio_;
    std::unique_ptr<print::DataSetPipeline> dadosItens_;
    std::unique_ptr<print::DataSetPipeline> dadosFatura_;
    QString arquivoGerado_;
};

// The batch file's name: lowest and highest number, the database user and the
// server's time, and the load; characters a file name cannot hold are left out.
QString NomeArquivoNFe(qint64 menor, qint64 maior, const QString& usuario, const QDateTime& quando, const QString& sufixoRomaneio);

// The generation a print run of billed notes asks for: the run window owned
// by `dono`, shown, over the first `quantidade` notes (kind "F", interactive),
// released afterwards.
void GeraNFeImpressaoNotas(QWidget* dono, const QList<qint64>& notas, int quantidade, double primeiroNumero);

} // namespace zelta
