/*
 * Keeps two workstations from giving the same number while they print, by holding a lock from the
 * reading of the last number until the write-back. Reserving or `trava` goes through `espera` for
 * the session lock, `leSobTrava` for the read under it and, when a NotaLida is given, `confere`
 * for the invoice's row. The caller then ends with `grava`, which writes through `gravaGuardada`,
 * or with `libera`, which gives the number up. Both halves must use the same object, because the
 * lock lives in `trava_` and `transacaoServidor_` between the calls.
 */
#include "layouts/NumeracaoImpressao.h"

#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QThread>

#include <memory>

namespace zelta::layouts {

NotaNumeradaPorOutro::NotaNumeradaPorOutro(const QString& descricao)
    : Exception(QStringLiteral("%1 foi numerada por outro usuário enquanto era impressa nesta estação: nada foi "
                               "impresso nem numerado de novo. Consulte a nota antes de reimprimi-la.")
                    .arg(descricao)) {}

NotaLida NotaLidaDe(const QString& descricao, const QString& tabela, const QString& chave, const QVariant& id,
                    const db::DataSet& linha, std::initializer_list<const char*> colunas) {
    NotaLida lida{descricao, tabela, chave, id, {}};
    // If the row has none of the columns, the list stays empty and `vazia()` is true: later checks
    // then pass without looking at the table.
    for (const char* coluna : colunas)
        if (const db::Field* f = linha.findField(QString::fromLatin1(coluna)))
            lida.colunas.append({QString::fromLatin1(coluna), f->value()});
    return lida;
}

NotaLida NotaSaidaLida(const db::DataSet& nota) {
    // The empty NotaLida returned here means "nothing to compare", not an error: `inalterada`
    // answers true for it and `gravaGuardada` skips its claim.
    if (!nota.active() || nota.eof() || !nota.findField(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))) return {};
    const QVariant id = nota.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    const db::Field* numero = nota.findField(QStringLiteral("NOTA_SAIDA"));
    // Number 4521 with key 98 reads "A nota de saída 4521 (sequencial 98)"; a number that is
    // missing, null or zero reads "sem número".
    const QString descricao =
        QStringLiteral("A nota de saída %1 (sequencial %2)")
            .arg(numero && numero->value().toDouble() > 0 ? numero->value().toString() : QStringLiteral("sem número"),
                 id.toString());
    return NotaLidaDe(descricao, QStringLiteral("ZELTA_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), id,
                      nota, {"NOTA_SAIDA", "SITUACAO"});
}

namespace {

// Table and column names come from the layouts, never from input; checked all the same.
const QString& identificador(const QString& nome) {
    // Names are spliced into the SQL because a bind can only carry a value. One dot at most is
    // accepted: "ZELTA_MAT.NOTA_SAIDA" passes, while "A.B.C", "1A" and an empty name throw.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!valido.match(nome).hasMatch())
        throw Exception(QStringLiteral("Nome inválido na numeração de notas: %1").arg(nome));
    // Hands back the caller's own string, so the result must not outlive the argument.
    return nome;
}

using Valores = QList<std::pair<QString, QVariant>>;

// "<key> = :ID AND (<column> = :Vn OR both null)..." with its binds.
QString condicaoLida(const NotaLida& nota, Valores& binds) {
    QString onde = identificador(nota.chave) + QStringLiteral(" = :ID");
    binds.append({QStringLiteral("ID"), nota.id});
    for (qsizetype i = 0; i < nota.colunas.size(); ++i) {
        const QString coluna = identificador(nota.colunas[i].first);
        const QString bind = QStringLiteral("V%1").arg(i);
        // In SQL `= NULL` is never true, so the second arm is what lets a column read as null
        // match while it is still null. An invoice read without a number fails this test as soon
        // as it holds 4521.
        onde += QStringLiteral(" AND (%1 = :%2 OR (%1 IS NULL AND :%2 IS NULL))").arg(coluna, bind);
        binds.append({bind, nota.colunas[i].second});
    }
    return onde;
}

// A server that is not the embedded engine keeps its own row locks.
bool servidor(db::Connection& conexao) { return dynamic_cast<db::oracompat::EmbeddedConnection*>(&conexao) == nullptr; }

} // namespace

// Both tests must pass. With the default rule a preview gives false, and a real print gives true
// even for situation "I". With `gravaImpressa` off, " I " is trimmed and gives false; a preview
// allowed by `gravaEmPreview` still goes through this second test.
bool GravaNaImpressao(const RegraNumeracao& regra, bool preview, const QString& situacao) {
    if (preview && !regra.gravaEmPreview)
        return false;
    return regra.gravaImpressa || situacao.trimmed() != QLatin1String("I");
}

NumeracaoImpressao::NumeracaoImpressao(const QString& database) : database_(database) {}

// Covers a caller that leaves between reserving and writing, for instance by an exception: the
// lock ends with the object.
NumeracaoImpressao::~NumeracaoImpressao() { libera(); }

db::Database& NumeracaoImpressao::base() const {
    db::Database* base = db::Database::find(database_);
    if (!base)
        throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(database_));
    return *base;
}

// Asks for the row until it is free. The wait runs the event loop, so the
// window repaints and the clerk may give up; nothing is held meanwhile.
void NumeracaoImpressao::espera(db::Connection& conexao, const QString& nome, int empresa) {
    // A free lock is taken at once, without running the event loop or creating a dialog.
    trava_ = db::oracompat::SessionLock::tryTake(conexao, nome);
    if (trava_) return;
    QElapsedTimer desde;
    desde.start();
    std::unique_ptr<QProgressDialog> progresso;
    // Without a QApplication no dialog can be shown, so the wait has no cancel and lasts until the
    // lock is granted.
    const bool janelas = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // The lock is asked for before the cancel button is looked at, so a lock granted in the same
    // pass as the click wins and the printing goes on.
    while (!(trava_ = db::oracompat::SessionLock::tryTake(conexao, nome))) {
        if (janelas && !progresso && desde.elapsed() >= kMostraEsperaAposMs) {
            progresso = std::make_unique<QProgressDialog>(
                QStringLiteral("Aguardando a numeração de notas da empresa %1, em uso por outra estação...")
                    .arg(empresa),
                QStringLiteral("Cancelar"), 0, 0, QApplication::activeWindow());
            progresso->setWindowTitle(QStringLiteral("Numeração de notas"));
            // Events are handled inside this loop; the modal dialog keeps the clerk from working
            // in the other windows while the call is still waiting.
            progresso->setWindowModality(Qt::ApplicationModal);
            progresso->setMinimumDuration(0);
            progresso->show();
        }
        if (progresso && progresso->wasCanceled())
            throw Exception(
                QStringLiteral("Impressão cancelada: a numeração de notas da empresa %1 está em uso por outra estação.")
                    .arg(empresa));
        QCoreApplication::processEvents(QEventLoop::AllEvents, kIntervaloEsperaMs);
        // `processEvents` returns as soon as no event is pending, so the pause is what keeps an
        // idle wait from asking for the lock without rest.
        QThread::msleep(kIntervaloEsperaMs);
    }
}

// On a server the session lock above is granted to anyone: there the read
// itself takes the row, in a transaction that lasts until the write-back
// commits. Another workstation holding it past the server's wait is told to
// the clerk in words, with nothing numbered.
QVariant NumeracaoImpressao::leSobTrava(db::Connection& conexao, QString sql, int empresa) {
    try {
        if (servidor(conexao)) {
            // Opened before the SELECT and kept in the member, so the row lock outlives this
            // function.
            transacaoServidor_ = std::make_unique<db::Transaction>(base());
            sql += QStringLiteral("\n   for update");
        }
        return db::Query::scalar(sql, {{QStringLiteral("empresa"), empresa}}, QVariant(), database_);
    } catch (const db::DatabaseError& erro) {
        // Released before the error is reported, so that a failed read leaves `reservado()` false
        // and other stations free to go on.
        libera();
        if (db::lockNotGranted(erro) || erro.oraCode() == 1013)
            throw Exception(QStringLiteral("A numeração de notas da empresa %1 está em uso por outra estação e não foi "
                                           "liberada a tempo: nada foi impresso nem numerado. Tente imprimir de novo "
                                           "em alguns instantes.")
                                .arg(empresa));
        throw;
    } catch (...) {
        libera();
        throw;
    }
}

QVariant NumeracaoImpressao::travaSequencia(int empresa) {
    db::Connection& conexao = base().connection();
    // Gives up whatever this object had reserved earlier and not written; one object holds one
    // reservation at a time.
    libera();
    const QString nome = QStringLiteral("ZELTA_MAT.NOTA_SAIDA_SEQUENCIA:%1").arg(empresa);
    espera(conexao, nome, empresa);
    // Read under the row's lock: no workstation writes this row without it.
    return leSobTrava(conexao, QStringLiteral(R"(Select /*PRG#6197*/ sequencia_nota
  from zelta_mat.nota_saida_sequencia
 where codigo_empresa = :empresa)"),
                      empresa);
}

void NumeracaoImpressao::trava(int empresa, const NotaLida& nota) {
    travaSequencia(empresa);
    confere(nota);
}

double NumeracaoImpressao::reserva(int empresa) {
    const QVariant ultima = travaSequencia(empresa);
    // A null would convert to 0 and number the invoice 1, so it is refused. The lock is already
    // held here and has to be ended before the throw.
    if (ultima.isNull()) {
        libera();
        throw Exception(QStringLiteral("A empresa %1 não possui sequência de notas (ZELTA_MAT.NOTA_SAIDA_SEQUENCIA).")
                            .arg(empresa));
    }
    // With 4520 stored the answer is 4521. Nothing is written yet: if the caller releases instead
    // of writing, the next reservation gets 4521 again.
    return ultima.toDouble() + 1;
}

double NumeracaoImpressao::reserva(int empresa, const NotaLida& nota) {
    const double proxima = reserva(empresa);
    // Must follow the lock: compared before it, the invoice could still be numbered by another
    // station during the wait.
    confere(nota);
    return proxima;
}

bool NumeracaoImpressao::inalterada(const NotaLida& nota) const {
    if (nota.vazia()) return true;
    Valores binds;
    const QString onde = condicaoLida(nota, binds);
    db::Query q(database_);
    q.sql().setText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(identificador(nota.tabela), onde));
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    // A row that was deleted counts 0 as well, and so is reported as changed.
    return q.firstValue(0).toInt() > 0;
}

void NumeracaoImpressao::confere(const NotaLida& nota) {
    bool igual = false;
    try {
        igual = inalterada(nota);
    } catch (...) {
        libera();
        throw;
    }
    if (!igual) {
        libera();
        throw NotaNumeradaPorOutro(nota.descricao);
    }
}

// The write-back in one unit: first the invoice's row claimed as it was read
// (on a server this also locks it), so a number is written only where the
// run's reading still stands.
void NumeracaoImpressao::gravaGuardada(const NotaLida* lida, const std::function<void()>& escrita) {
    // Declared before `transacao` and therefore destroyed after it: on every way out the write
    // transaction has ended before the lock is let go.
    struct Libera {
        NumeracaoImpressao* n;
        ~Libera() { n->libera(); }
    } liberaAoFim{this};
    db::Transaction transacao(base());
    if (lida && !lida->vazia()) {
        Valores binds;
        const QString onde = condicaoLida(*lida, binds);
        const QString primeira = identificador(lida->colunas.first().first);
        db::Query guarda(database_);
        // Setting a column to itself changes no value, but the count of affected rows tells
        // whether the reading still holds. It has to come before `escrita`, which may change the
        // very columns compared.
        guarda.sql().setText(
            QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(identificador(lida->tabela), primeira, onde));
        for (const auto& [nome, valor] : binds) guarda.paramByName(nome).setValue(valor);
        guarda.execSql();
        if (guarda.rowsAffected() == 0) throw NotaNumeradaPorOutro(lida->descricao);
    }
    if (escrita) escrita();
    transacao.commit();
    // Must come before the guard calls `libera`, which drops this transaction without committing
    // it.
    if (transacaoServidor_) transacaoServidor_->commit();
}

void NumeracaoImpressao::grava(int empresa, double nota, const std::function<void()>& escrita) {
    grava(empresa, nota, NotaLida{}, escrita);
}

void NumeracaoImpressao::grava(int empresa, double nota, const NotaLida& lida, const std::function<void()>& escrita) {
    gravaGuardada(&lida, [&] {
        if (escrita) escrita();
        db::Query q(database_);
        q.sql().setLines({QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota"),
                          QStringLiteral(" WHERE CODIGO_EMPRESA = :empresa")});
        // Stores the number just used, not the next one: after 4521 is written, the next `reserva`
        // answers 4522.
        q.paramByName(QStringLiteral("nota")).setValue(nota);
        q.paramByName(QStringLiteral("empresa")).setValue(empresa);
        q.execSql();
    });
}

double NumeracaoImpressao::reserva(const QString& recurso, int empresa, const std::function<double()>& proxima) {
    db::Connection& conexao = base().connection();
    libera();
    // The lock's name joins resource and company, so on the embedded engine different resources do
    // not wait for each other. On a server they do within one company, since they all take the
    // same parameters row.
    espera(conexao, QStringLiteral("%1:%2").arg(recurso).arg(empresa), empresa);
    // A number taken from the rows themselves (the greatest one plus one) has
    // no row of its own to lock on a server: the company's parameters row
    // stands for it, so two workstations never read the same greatest number.
    leSobTrava(conexao, QStringLiteral("SELECT CODIGO_EMPRESA FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
               empresa);
    try {
        // The value is returned as it comes: `proxima` itself must add the one.
        return proxima();
    } catch (...) {
        libera();
        throw;
    }
}

double NumeracaoImpressao::reserva(const QString& recurso, int empresa, const NotaLida& nota,
                                   const std::function<double()>& proxima) {
    const double numero = reserva(recurso, empresa, proxima);
    confere(nota);
    return numero;
}

// With no reading to compare, the write-back runs unconditionally.
void NumeracaoImpressao::grava(const std::function<void()>& escrita) { gravaGuardada(nullptr, escrita); }

void NumeracaoImpressao::grava(const NotaLida& lida, const std::function<void()>& escrita) {
    gravaGuardada(&lida, escrita);
}

// Can be called at any time and repeatedly, as resetting an empty pointer does nothing. The
// server's row lock goes first and the session lock last, the reverse of how they were taken.
void NumeracaoImpressao::libera() {
    transacaoServidor_.reset(); // undoes nothing written: the write-back commits it first
    trava_.reset();
}

} // namespace zelta::layouts
