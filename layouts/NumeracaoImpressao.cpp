#include "layouts/NumeracaoImpressao.h"

#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>

#include <memory>

namespace zelta::layouts {

bool GravaNaImpressao(const RegraNumeracao& regra, bool preview, const QString& situacao) {
    if (preview && !regra.gravaEmPreview)
        return false;
    return regra.gravaImpressa || situacao.trimmed() != QLatin1String("I");
}

NumeracaoImpressao::NumeracaoImpressao(const QString& database) : database_(database) {}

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
    trava_ = db::oracompat::SessionLock::tryTake(conexao, nome);
    if (trava_) return;
    QElapsedTimer desde;
    desde.start();
    std::unique_ptr<QProgressDialog> progresso;
    const bool janelas = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    while (!(trava_ = db::oracompat::SessionLock::tryTake(conexao, nome))) {
        if (janelas && !progresso && desde.elapsed() >= kMostraEsperaAposMs) {
            progresso = std::make_unique<QProgressDialog>(
                QStringLiteral("Aguardando a numeração de notas da empresa %1, em uso por outra estação...")
                    .arg(empresa),
                QStringLiteral("Cancelar"), 0, 0, QApplication::activeWindow());
            progresso->setWindowTitle(QStringLiteral("Numeração de notas"));
            progresso->setWindowModality(Qt::ApplicationModal);
            progresso->setMinimumDuration(0);
            progresso->show();
        }
        if (progresso && progresso->wasCanceled())
            throw Exception(
                QStringLiteral("Impressão cancelada: a numeração de notas da empresa %1 está em uso por outra estação.")
                    .arg(empresa));
        QCoreApplication::processEvents(QEventLoop::AllEvents, kIntervaloEsperaMs);
        QThread::msleep(kIntervaloEsperaMs);
    }
}

double NumeracaoImpressao::reserva(int empresa) {
    db::Connection& conexao = base().connection();
    libera();
    const QString nome = QStringLiteral("ZELTA_MAT.NOTA_SAIDA_SEQUENCIA:%1").arg(empresa);
    espera(conexao, nome, empresa);
    // Read under the row's lock: no workstation writes this row without it.
    QVariant ultima;
    try {
        ultima = db::Query::scalar(QStringLiteral(R"(Select /*PRG#6197*/ sequencia_nota
  from zelta_mat.nota_saida_sequencia
 where codigo_empresa = :empresa)"),
                                   {{QStringLiteral("empresa"), empresa}}, QVariant(), database_);
    } catch (...) {
        libera();
        throw;
    }
    if (ultima.isNull()) {
        libera();
        throw Exception(QStringLiteral("A empresa %1 não possui sequência de notas (ZELTA_MAT.NOTA_SAIDA_SEQUENCIA).")
                            .arg(empresa));
    }
    return ultima.toDouble() + 1;
}

void NumeracaoImpressao::grava(int empresa, double nota, const std::function<void()>& escrita) {
    struct Libera {
        NumeracaoImpressao* n;
        ~Libera() { n->libera(); }
    } liberaAoFim{this};
    db::Transaction transacao(base());
    if (escrita)
        escrita();
    db::Query q(database_);
    q.sql().setLines({QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota"),
                      QStringLiteral(" WHERE CODIGO_EMPRESA = :empresa")});
    q.paramByName(QStringLiteral("nota")).setValue(nota);
    q.paramByName(QStringLiteral("empresa")).setValue(empresa);
    q.execSql();
    transacao.commit();
}

double NumeracaoImpressao::reserva(const QString& recurso, int empresa, const std::function<double()>& proxima) {
    db::Connection& conexao = base().connection();
    libera();
    espera(conexao, QStringLiteral("%1:%2").arg(recurso).arg(empresa), empresa);
    try {
        return proxima();
    } catch (...) {
        libera();
        throw;
    }
}

void NumeracaoImpressao::grava(const std::function<void()>& escrita) {
    struct Libera {
        NumeracaoImpressao* n;
        ~Libera() { n->libera(); }
    } liberaAoFim{this};
    db::Transaction transacao(base());
    if (escrita)
        escrita();
    transacao.commit();
}

void NumeracaoImpressao::libera() { trava_.reset(); }

} // namespace zelta::layouts
