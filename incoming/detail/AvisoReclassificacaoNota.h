#pragma once
#include "integration/rest/AvisoReclassificacao.h"

#include <QtGlobal>

#include <QString>

#include <functional>
#include <optional>

namespace zelta::db {
class Database;
}

namespace zelta {

// The reclassification notice of a closed or reopened incoming note, shared
// by both detail windows. The notice is read inside the save's transaction,
// with the note as that save leaves it, and written there to the outbox of
// notices owed (ZELTA_MAT.AVISO_INTEGRACAO): it exists exactly when the save
// does. It is posted only once the save has committed, and stays owed until
// the partner takes it: a crash after the commit, a refused post or a
// service that is down leave it to the next save or the next opening of a
// detail window, which send it then, once.
class TAvisoReclassificacaoNota {
public:
    // Time-outs of the post (the save waits for it once committed).
    void setTimeouts(int conexaoMs, int totalMs);
    int conexaoMs() const { return conexaoMs_; }
    int totalMs() const { return totalMs_; }

    // Inside the save's transaction (its OnCommit): reads the notice of note
    // `nota` for `operacao` ("I" closed, "D" reopened) and writes it as owed.
    // Raises "Erro ao comunicar com o WebHooks " + the reason when the notice
    // cannot be made, which stops the save.
    void Prepara(double nota, const QString& operacao);

    // Runs the save `grava` and then posts what is owed, this save's notice
    // among them. True when this save's notice went out and was accepted. A
    // refused or failed post leaves the note saved: the clerk is told the
    // notice stays owed, and false comes back. A save made inside a caller's
    // transaction is not final, so nothing is posted (its notice is owed once
    // that transaction commits, and goes with it when it rolls back). A
    // failing save posts nothing and propagates.
    bool Grava(db::Database& base, const std::function<void()>& grava);

    // Posts the notices still owed, quietly (the opening of a detail window):
    // what fails stays owed.
    void ReenviaPendentes();

    static const QString kApi;
    static const QString kRecurso;

private:
    using Envios = TAvisosReclassificacao::Envios;
    Envios EnviaDevidos(std::optional<qlonglong> aviso);

    std::optional<qlonglong> pendente_;
    int conexaoMs_ = 5000;
    int totalMs_ = 20000;
};

} // namespace zelta
