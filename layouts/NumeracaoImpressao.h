#pragma once
// Numbering at print: the next invoice number of a company is its last
// number plus one, read under a lock that lasts until that invoice's
// write-back commits, so two workstations never print the same number.
#include "platform/db/Transaction.h"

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

    // Starts the unit of work, locks the company's row of
    // ZELTA_MAT.NOTA_SAIDA_SEQUENCIA and answers its last number plus one.
    // A company without a row is refused ("... não possui sequência de notas"),
    // never numbered from nothing.
    double reserva(int empresa);
    // Runs the member's write-back (in the same unit), stores `nota` as the
    // company's last number and commits: the lock ends here.
    void grava(int empresa, double nota, const std::function<void()>& escrita);
    // Ends the unit without writing (preview, invoice not written back): the lock ends.
    void libera();
    bool reservado() const { return transacao_ != nullptr; }

private:
    QString database_;
    std::unique_ptr<db::Transaction> transacao_;
};

} // namespace zelta::layouts
