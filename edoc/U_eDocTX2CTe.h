#pragma once
#include "edoc/U_eDocTX2.h"
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>
#include <functional>

// The CT-e record of the manager window (road modal, the firm's own
// transport): the bill written as TX2 from the Q_TagsCTe* queries, whose
// column names are the layout's field names and whose last column is a key
// that writes no line. Layouts older than 4.00 travel several to a lot behind
// an enviCTe envelope; 4.00 sends each CT-e alone.
namespace zelta {

// One CT-e carried through a send.
struct TCTe {
    int id_cte = 0;                  // ZELTA_FIS.CTE.ID_CTE
    QStringList CTe;                 // the bill's TX2 lines
    QString chave_acesso;            // the 44-digit access key
    QString descricaoFormaEmissao;   // "NORMAL" or "CONTINGENCIA"
    QString situacao;
    QString descricao_situacao;
};

class TDataModule_TX2CTe {
public:
    explicit TDataModule_TX2CTe(const QString& databaseName = DataBaseName());
    TDataModule_TX2CTe(const TDataModule_TX2CTe&) = delete;
    TDataModule_TX2CTe& operator=(const TDataModule_TX2CTe&) = delete;

    // Where the writer reports what the clerk should fix (red lines) without
    // stopping the CT-e; unset, the lines are dropped.
    std::function<void(const QString& linha, bool vermelho)> log;

    // Writes the CT-e registro.id_cte as TX2 into registro.CTe (a new list),
    // sets registro.chave_acesso and keeps the text on the CT-e. Raises
    // "Atenção! A Chave de acesso não foi gerada corretamente!" before writing
    // any line when the key is blank; a database error of a group propagates
    // (the lines written so far stay, nothing is stored).
    void gerarTX2CTe(TCTe& registro);
    // Takes the next lot number; below layout 4.00 (the company's
    // versao_cte_modal, trimmed) appends the enviCTe envelope, naming the
    // trimmed version, to `lista`.
    double gerarLoteCTe(QStringList& lista, int codigoEmpresa);
    // Keeps the record's text in ZELTA_FIS.CTE.ARQUIVO_TX2; a failure to
    // store it never stops a send.
    void gravarTX2CTe(const TCTe& registro);

    // The groups, each appended to registro.CTe.
    void gerarDocumentosTX2CTe(TCTe& registro);
    void gerarComponentesTX2CTe(TCTe& registro);
    void gerarCargaTX2CTe(TCTe& registro);
    void gerarSeguroTX2CTe(TCTe& registro);
    void gerarDocumentoAnteriorTX2CTe(TCTe& registro);
    void gerarMultimodalTX2CTe(TCTe& registro);
    void gerarComplementoTX2CTe(TCTe& registro);
    void gerarComponentesComplementoTX2CTe(TCTe& registro, const QVariant& idCteComplemento);
    void gerarValePedagioTX2CTe(TCTe& registro);
    void gerarVeiculosTX2CTe(TCTe& registro);
    void gerarMotoristasTX2CTe(TCTe& registro);
    // "emaildestinatario=" + the billing addresses of the CT-e's taker (the
    // party its role names), joined by ","; a taker without one is logged in red.
    void incluirEmailsCTe(TCTe& registro);

    db::Query Q_Parametros;
    db::Query Q_TagsCTe;
    db::Query Q_TagsCTeInfNFe;
    db::Query Q_TagsCTeInfOutros;
    db::Query Q_TagsCTeCompPrest;
    db::Query Q_TagsCTeCarga;
    db::Query Q_TagsCTeSeguro;
    db::Query Q_CTeDocAnteeriorEmissor;
    db::Query Q_CteDocAnterior;
    db::Query Q_TagsCTeDocMultimodal;
    db::Query Q_TagsCTeComplemento;
    db::Query Q_TagsCTeComplementoCompPrest;
    db::Query Q_TagsCTeValePedagio;
    db::Query Q_TagsCTeVeiculos;
    db::Query Q_TagsCTeMotoristas;
    db::Query Q_EnvEmail;

private:
    QString databaseName_;
};

// The next lot number of CT-e batches (sequence zelta_fis.sq_cte_numero_lote).
double proximoLoteCTe();

// The hash the CT-e of `idCte` carries: calcularHashCSRT of the company's
// CSRT code and the CT-e's access key when the company sends the hash
// (envia_hash_resp_tecnico 1); empty otherwise.
QString hashCSRTCTe(double idCte, const QString& databaseName = DataBaseName());

} // namespace zelta
