#pragma once
#include "integration/rest/Webhooks.API.Reclassificacao.h"

#include <QString>

#include <functional>
#include <optional>

namespace zelta::db {
class Database;
}

namespace zelta {

// The reclassification notice of a closed or reopened incoming note, shared
// by both detail windows. The notice is read inside the save's transaction,
// with the note as that save leaves it, and posted only once the save has
// committed: the partner never hears of a note that was rolled back, and a
// refused post never undoes a saved note.
class TAvisoReclassificacaoNota {
public:
    // Time-outs of the post (the save waits for it once committed).
    void setTimeouts(int conexaoMs, int totalMs);
    int conexaoMs() const { return conexaoMs_; }
    int totalMs() const { return totalMs_; }

    // Inside the save's transaction (its OnCommit): reads the notice of note
    // `nota` for `operacao` ("I" closed, "D" reopened). Raises "Erro ao
    // comunicar com o WebHooks " + the reason when the notice cannot be made,
    // which stops the save.
    void Prepara(double nota, const QString& operacao);

    // Runs the save `grava` and then posts the notice it prepared. True when a
    // notice went out and was accepted. A refused or failed post leaves the
    // note saved: the clerk is told the notice stays due, and false comes
    // back. A save made inside a caller's transaction is not final, so its
    // notice is not posted (it stays due). A failing save posts nothing and
    // propagates.
    bool Grava(db::Database& base, const std::function<void()>& grava);

private:
    std::optional<TReclassificacao::Envio> envio_;
    int conexaoMs_ = 5000;
    int totalMs_ = 20000;
};

} // namespace zelta
