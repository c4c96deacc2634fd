#pragma once
// Numbering at print: the next invoice number of a company is its last
// number plus one, read under a lock on the company's sequence row that lasts
// until that invoice's write-back commits, so two workstations never print the
// same number. Only that row is held: other companies' numbering and every
// other write of other sessions go on meanwhile, and a second workstation
// numbering the same company waits for it.
#include "platform/db/Database.h"
#include "platform/db/oracompat/SessionLock.h"

#include <QString>

#include <functional>
#include <memory>

namespace zelta::layouts {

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
    double reserva(int empresa);
    // Runs the member's write-back and stores `nota` as the company's last
    // number in one transaction, commits, and ends the lock (also when the
    // write-back fails: nothing of it stays and the number is free again).
    void grava(int empresa, double nota, const std::function<void()>& escrita);
    // The same for a number that another table keeps: the lock on `recurso`
    // of the company, then `proxima` read under it (a throw ends the lock).
    double reserva(const QString& recurso, int empresa, const std::function<double()>& proxima);
    // Runs the write-back in one transaction, commits and ends the lock
    // (also when it fails: nothing of it stays and the number is free again).
    void grava(const std::function<void()>& escrita);
    // Ends the lock without writing (preview, invoice not written back).
    void libera();
    bool reservado() const { return trava_ != nullptr; }

    // How often a waiting workstation asks for the row again, and after how
    // long the wait is shown.
    static constexpr int kIntervaloEsperaMs = 50;
    static constexpr int kMostraEsperaAposMs = 300;

private:
    db::Database& base() const;
    void espera(db::Connection& conexao, const QString& nome, int empresa);

    QString database_;
    std::unique_ptr<db::oracompat::SessionLock> trava_; // the row's lock, while held
};

} // namespace zelta::layouts
