#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Reply records of the fiscal-document managers, shared by every fiscal
// window: whatever answered (the manager service or the tax authority's XML
// through the in-process components), the answer becomes one of these before
// anything is written to the database.
namespace zelta {

// Situation letters of ZELTA_NFE.NOTA_FISCAL.SITUACAO.
namespace SituacaoDocumento {
inline const QString Digitacao = QStringLiteral("D");     // not yet accepted; may be sent
inline const QString Processamento = QStringLiteral("P"); // at the manager or the tax authority
inline const QString Autorizada = QStringLiteral("A");
inline const QString Cancelada = QStringLiteral("C");
inline const QString Denegada = QStringLiteral("G");
inline const QString Encerrada = QStringLiteral("E");     // MDF-e
inline const QString UsoIndevido = QStringLiteral("X");   // refused for improper use
} // namespace SituacaoDocumento

// One answer about one fiscal document. Text fields are empty when not given;
// date-times are "dd/mm/yyyy hh:mm:ss".
struct TRetornoManager {
    double id_documento = 0;          // note, CT-e or MDF-e id
    QString recibo;                   // batch receipt (nRec)
    QString protocolo;                // authorisation protocol
    QString chaveAcesso;              // 44-digit access key
    QString digitoChaveAcesso;        // last digit of the key
    QString formaEmissao;             // emission-form digit of the key (35th character)
    QString modeloDocumento;          // model of the key (characters 21 and 22)
    QString codigoRetorno;            // cStat
    QString descricaoRetorno;         // xMotivo
    QString situacao;                 // a situation letter, or straight from some readers the cStat
    QString descricaoSituacao;
    QString eMailEnviado;
    QString destinatariosEmail;
    QString descricaoFormaEmissao;    // "Normal", "FS-DA", "EPEC", ...
    QString dataCancelamento;
    QString dataAutorizacao;
    QString numero_documento;
    QString serie_documento;
    QString protocoloCancelamento;
    QString xmlDestinatario;          // the recipient's nfeProc or cteProc
    QString dataEncerramento;         // MDF-e closure
    QString protocoloEncerramento;
    QString retorno_completo;         // the whole reply, where a caller keeps it
    bool EPEC = false;                // issued under EPEC contingency
    QStringList XML;                  // the whole reply, line by line
};

using TArrayRetornoSefaz = QList<TRetornoManager>;

// Reply of a batch-receipt query: one protNFe element per note of the batch.
struct TRetornoRecibo {
    QString nRec;
    QString cStat;
    QString xMotivo;
    QString cUF;
    QString dhRecbto;
    TArrayRetornoSefaz protNFe;
};

} // namespace zelta
