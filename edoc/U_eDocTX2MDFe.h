#pragma once
#include "edoc/U_eDocTX2.h"
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>
#include <functional>

// The MDF-e record of the manager window (layout 3.00, road modal): the
// manifest written as TX2 from the Q_TagsMDFe* queries, whose column names
// are the layout's field names and whose last column is a key that writes no
// line. The send builds one record per MDF-e behind one batch header.
namespace zelta {

// One MDF-e carried through a send.
struct TMDFe {
    int id_mdfe = 0;                  // ZELTA_FIS.MDFE.ID_MDFE
    QStringList MDFe;                 // the manifest's TX2 lines
    QString chave_acesso;             // the 44-digit access key
    QString descricaoFormaEmissao;    // "NORMAL" or "CONTINGENCIA"
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};

// The technical notes whose fields the record writes only once in force.
struct TNotasTecnicasMDFe {
    int NT_2021_001 = 0;   // "2021.001" version 1.01
    int NT_2021_002 = 0;   // "2021.002" version 1.02
    int NT_2022_001 = 0;   // "2022.001" version 1
};

class TDataModule_TX2MDFe {
public:
    explicit TDataModule_TX2MDFe(const QString& databaseName = DataBaseName());
    TDataModule_TX2MDFe(const TDataModule_TX2MDFe&) = delete;
    TDataModule_TX2MDFe& operator=(const TDataModule_TX2MDFe&) = delete;

    // Whether a version of a technical note is in force for the MDF-e (the
    // window's check, which knows the environment last reported). Unset,
    // no note is in force.
    std::function<bool(const QString& nota, double versao, double idMdfe)> notaTecnicaVigente;

    // Writes the MDF-e registro.id_mdfe as TX2 into registro.MDFe (a new
    // list) under the lot number, sets registro.chave_acesso and keeps the
    // text on the MDF-e. Raises "Atenção! A Chave de acesso não foi gerada
    // corretamente!" before writing any line when the key is blank, and the
    // database error of a failing group (the lines written so far stay, nothing
    // is stored).
    void gerarTX2MDFe(TMDFe& registro, double lote);
    // Keeps the record's text in ZELTA_FIS.MDFE.ARQUIVO_TX2; a failure to
    // store it never stops a send.
    void gravarTX2MDFe(const TMDFe& registro);
    // The switches of the notes for one MDF-e.
    TNotasTecnicasMDFe notasTecnicas(double idMdfe) const;

    db::Query Q_TagsMDFe;
    db::Query Q_TagsMDFeMunicipioCarregamento;
    db::Query Q_TagsMDFePercurso;
    db::Query Q_TagsMunicipioDescarga;
    db::Query Q_TagsMDFeCTe;
    db::Query Q_TagsMDFeCT;
    db::Query Q_TagsMDFeNFe;
    db::Query Q_TagsMDFeNF;
    db::Query Q_TagsMDFeLacre;
    db::Query Q_TagsMDFeModalRodoviario;
    db::Query Q_TagsMDFeCiotRodoviario;
    db::Query Q_TagsMDFeCondutor;
    db::Query Q_TagsMDFeReboque;
    db::Query Q_TagsMDFeValePedagio;
    db::Query Q_TagsMDFeContratante;
    db::Query Q_TagsMDFeSeguro;
    db::Query Q_TagsMDFeAverbacao;
    db::Query Q_TagsMDFeInfPag;
    db::Query Q_TagsMDFeComp;
    db::Query Q_TagsMDFeInfPrazo;

private:
    QString databaseName_;
};

// The next lot number of MDF-e batches (sequence zelta_fis.sq_mdfe_numero_lote).
double proximoLoteMDFe();
// The database session's offset from UTC ("-03:00"), which the server's
// clock times of the MDF-e and its events carry. The session runs in this
// process's zone.
QString fusoHorarioSessao();

// The hash the MDF-e of `idMdfe` carries: calcularHashCSRT of the company's
// CSRT code and the MDF-e's access key when the company sends the hash
// (envia_hash_resp_tecnico 1); empty otherwise.
QString hashCSRTMDFe(double idMdfe, const QString& databaseName = DataBaseName());

} // namespace zelta
