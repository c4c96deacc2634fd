#pragma once
// Numbering at print: the next invoice number of a company is its last
// number plus one, read under a lock on the company's sequence row that lasts
// until that invoice's write-back commits, so two workstations never print the
// same number. Only that row is held: other companies' numbering and every
// other write of other sessions go on meanwhile, and a second workstation
// numbering the same company waits for it. The invoice itself is read again
// under the lock, and its write-back writes only where the invoice still
// stands as the run read it: an invoice another workstation numbered in the
// meantime keeps that number, and this run moves neither sequence nor paper.
#include "platform/db/Database.h"
#include "platform/db/oracompat/SessionLock.h"

#include "platform/core/Exception.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

namespace zelta::db {
class DataSet;
class Transaction;
} // namespace zelta::db

namespace zelta::layouts {

// An invoice's row as the run read it before the numbering lock: its table
// and key, and the columns that say how it stands (its number, its
// situation) with the values read then. Read again under the lock, a value
// that changed means another workstation numbered the invoice meanwhile.
struct NotaLida {
    QString descricao; // "A nota de saída 4521", for the clerk
    QString tabela;
    QString chave;
    QVariant id;
    QList<std::pair<QString, QVariant>> colunas;
    bool vazia() const { return tabela.isEmpty() || id.isNull() || colunas.isEmpty(); }
};

// The row's `colunas` as `linha` holds them (a column it lacks is left out).
NotaLida NotaLidaDe(const QString& descricao, const QString& tabela, const QString& chave, const QVariant& id,
                    const db::DataSet& linha, std::initializer_list<const char*> colunas);

// The outgoing (or stand-alone) invoice on a print query's current row as the
// run read it (its number and situation); empty without SEQUENCIAL_NOTA_SAIDA.
NotaLida NotaSaidaLida(const db::DataSet& nota);

// The invoice was numbered by another workstation since this run read it:
// nothing was written, the sequence did not move, nothing was printed.
class NotaNumeradaPorOutro : public Exception {
public:
    explicit NotaNumeradaPorOutro(const QString& descricao);
};

// What a member does with a number in preview and with an invoice already
// printed (situation "I").
struct RegraNumeracao {
    bool gravaEmPreview = false;     // a preview writes back (and so takes a number)
    bool gravaImpressa = true;       // an invoice already printed is written back again
};
// Whether this invoice is written back (and, with form control 0, numbered from the sequence).
bool GravaNaImpressao(const RegraNumeracao& regra, bool preview, const QString& situacao);

class NumeracaoImpressao {
public:
    explicit NumeracaoImpressao(const QString& database = QStringLiteral("Data_Base"));
    ~NumeracaoImpressao();
    NumeracaoImpressao(const NumeracaoImpressao&) = delete;
    NumeracaoImpressao& operator=(const NumeracaoImpressao&) = delete;

    // Locks the company's row of ZELTA_MAT.NOTA_SAIDA_SEQUENCIA and answers
    // its last number plus one. While another workstation holds the row it
    // waits, showing so with a cancel button; a cancel throws. A company
    // without a row is refused ("... não possui sequência de notas"), never
    // numbered from nothing.
    // On a server the row is locked with SELECT ... FOR UPDATE in a
    // transaction held until grava or libera; a lock the server does not
    // grant in its wait is refused in words ("... está em uso por outra
    // estação ..."), nothing numbered.
    double reserva(int empresa);
    // The same, then `nota` read again under the lock: changed since the run
    // read it, the lock ends and NotaNumeradaPorOutro is thrown.
    double reserva(int empresa, const NotaLida& nota);
    // Under form control the number is the form's, not the sequence's: the
    // company's row is locked all the same (a company without one locks
    // nothing on a server) and `nota` read again under the lock, so two
    // workstations meet here as they do without form control.
    void trava(int empresa, const NotaLida& nota);
    // Runs the member's write-back and stores `nota` as the company's last
    // number in one transaction, commits, and ends the lock (also when the
    // write-back fails: nothing of it stays and the number is free again).
    void grava(int empresa, double nota, const std::function<void()>& escrita);
    // The same, writing only while `lida` stands as it was read: otherwise
    // nothing is written, the sequence stays and NotaNumeradaPorOutro is thrown.
    void grava(int empresa, double nota, const NotaLida& lida, const std::function<void()>& escrita);
    // The same for a number that another table keeps: the lock on `recurso`
    // of the company (on a server, the company's ZELTA_VEN.PARAMETROS row
    // taken FOR UPDATE), then `proxima` read under it (a throw ends the lock).
    double reserva(const QString& recurso, int empresa, const std::function<double()>& proxima);
    double reserva(const QString& recurso, int empresa, const NotaLida& nota, const std::function<double()>& proxima);
    // Runs the write-back in one transaction, commits and ends the lock
    // (also when it fails: nothing of it stays and the number is free again).
    void grava(const std::function<void()>& escrita);
    void grava(const NotaLida& lida, const std::function<void()>& escrita);
    // Ends the lock without writing (preview, invoice not written back).
    void libera();
    bool reservado() const { return trava_ != nullptr; }
    // Whether `nota` still stands as it was read (read now, on this run's connection).
    bool inalterada(const NotaLida& nota) const;

    // How often a waiting workstation asks for the row again, and after how
    // long the wait is shown.
    static constexpr int kIntervaloEsperaMs = 50;
    static constexpr int kMostraEsperaAposMs = 300;

private:
    db::Database& base() const;
    QVariant travaSequencia(int empresa);
    void espera(db::Connection& conexao, const QString& nome, int empresa);
    QVariant leSobTrava(db::Connection& conexao, QString sql, int empresa);
    void confere(const NotaLida& nota);
    void gravaGuardada(const NotaLida* lida, const std::function<void()>& escrita);

    QString database_;
    std::unique_ptr<db::oracompat::SessionLock> trava_; // the row's lock, while held
    // On a server: the transaction that holds the sequence row's lock.
    std::unique_ptr<db::Transaction> transacaoServidor_;
};

} // namespace zelta::layouts
