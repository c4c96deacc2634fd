#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace zelta::db {
class DataSet;
}

// The checks both incoming-invoice families make before a note is closed or
// reopened: a finished stock inventory that already fixed the stock the note
// moves, and a closed tax assessment of its entry date.
namespace zelta::detalhe_entrada {

// The first finished inventory (lowest id) of the note's company holding a
// product of the note's items that blocks `operacao` ("Fechar" or "Reabrir"),
// for a category that does not move stock on entry; null when none does, and
// for any other operation. `somenteContagemProduto` keeps only inventories
// whose operation counts by product (TIPO_OPERACAO "C", neither by address
// nor by pallet).
QVariant InventarioPosterior(const QVariant& nota, const QString& operacao, bool somenteContagemProduto,
                             const QString& banco);

// As above, telling the clerk which inventory blocks the operation; true then.
bool AvisaInventarioPosterior(const QVariant& nota, const QString& operacao, bool somenteContagemProduto,
                              const QString& banco);

// The refusal to reopen a note booked in a closed ICMS/IPI or PIS/COFINS
// assessment of its company whose period holds its entry date; empty when
// neither is closed.
QString MotivoApuracaoFechada(const QVariant& nota, const QString& banco);

// Validates the note on the server; when obligatory divergences are left
// unresolved, tells the clerk they must be resolved first and returns true.
bool RecusaDivergenciaObrigatoria(const QVariant& nota, const QString& banco);

// Stamps the end of the process (now, by this user) on the return batches of
// the note's bulletins, or clears it when `fim` is false.
void MarcaLotesDevolucao(const QVariant& nota, bool fim, const QString& banco);

// Reopening over payable titles that went through financial approval: with
// the payment approval on and a note of origin M, D or R, tells the clerk the
// approval must be cancelled first and returns true, unless the company
// approves at closing, or creators may approve and the user holds an
// approving level of the titles' species.
bool RecusaReaberturaTitulosAprovados(const QVariant& nota, const QVariant& empresa, const QString& origem,
                                      const QString& banco);

} // namespace zelta::detalhe_entrada

namespace zelta::detalhe_entrada {

// The note a closing asks the tax authority about.
struct TNotaSefazFechamento {
    QString numero;  // the note's number, as the messages show it
    QString chave;   // its 44-digit access key
    QString especie; // "NFE" or "CTE"
    int empresa = 0; // the company that received it
};

// Before an NF-e or CT-e is closed: asks the tax authority for the key's
// situation (as the issuer's, whose CNPJ and state the key carries). Only an
// authorised reply (100, 150) lets the note close; a cancelled or denied
// document marks the company's distributed-document rows of the key
// "CANCELADA", and any other reply (a rejection, an error) refuses with its
// own code and text. An authorised NF-e the company received through the
// distribution gets the recipient's confirmation of the operation ("Confirmação
// Manifesto" the first time, with the state's time zone; "Confirmação" when
// one was sent before); only a registered event (135) lets the note close,
// and each one sent leaves its history row, committed at once. Returns the
// refusal to show, empty when the note may close.
QString VerificaSituacaoSefazFechamento(const TNotaSefazFechamento& nota, const QString& banco);

// Before a note's warnings are written off ("Baixar Divergências", a closing
// of the note as stored): refused while the header holds values typed over
// it and not yet saved (named in the refusal), and, when the company checks
// the authority at closing, as VerificaSituacaoSefazFechamento refuses it.
// Empty when the write-off may go on.
QString RecusaBaixaDivergencias(const db::DataSet& cabecalho, const QString& banco);

// Whether the recipient's confirmation of the operation (event 1) of the key
// was registered before.
bool ManifestoConfirmado(const QString& chave, const QString& banco);
// The event time of a manifestation, the database's current date and time
// as "yyyy-mm-ddThh:mm:ss".
QString DataHoraEventoManifesto(const QString& banco);
// The history row of a confirmation (event 1) the authority registered, with its reply.
void GravaHistoricoManifesto(const QString& chave, const QString& resposta, const QString& banco);

// The tax authority's code of a situation reply as the closing reads it:
// "AUTORIZADA", "CANCELADA", "DENEGADA", or, for any other reply, its code
// and text.
QString SituacaoSefazFechamento(const QString& codigo, const QString& texto);

} // namespace zelta::detalhe_entrada

namespace zelta::detalhe_entrada {

// The note's record as stored when a closing or reopening begins, and what
// the clerk typed over it. When the work's transaction is undone, the
// database holds the stored values again, and so must the record (otherwise
// its next save would take the note for one another clerk changed); the typed
// values stay pending, as the clerk left them.
class TRegistroGuardado {
public:
    explicit TRegistroGuardado(const db::DataSet& registro);
    // The value stored.
    QVariant valor(const char* campo) const;
    // The record back to the values kept, as stored, and in edit again with what was typed.
    void restaura(db::DataSet& registro) const;

private:
    QList<QPair<QString, QVariant>> valores_;
    QList<QPair<QString, QVariant>> digitados_;
};

// A note just inserted, read back before anything else writes it: the insert
// leaves some columns to the server's defaults and others out, so the record
// takes what the row holds as stored (else the next write would take the note
// for one another clerk changed) and keeps in edit what the clerk typed over
// it, to be written with it.
void ReleNotaInserida(db::DataSet& registro, const QString& banco);

} // namespace zelta::detalhe_entrada

namespace zelta::detalhe_entrada {

// A return whose first bulletin gives no physical return, for a reason that
// counts weight loss, under a company limit above zero: true when the
// physical reception still misses weight beyond that limit on some material.
bool DiferencaRecepcaoBoletim(const QVariant& nota, const QVariant& empresa, const QString& banco);

} // namespace zelta::detalhe_entrada
