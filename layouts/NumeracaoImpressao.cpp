#include "layouts/NumeracaoImpressao.h"

#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace zelta::layouts {

bool GravaNaImpressao(const RegraNumeracao& regra, bool preview, const QString& situacao) {
    if (preview && !regra.gravaEmPreview)
        return false;
    return regra.gravaImpressa || situacao.trimmed() != QLatin1String("I");
}

NumeracaoImpressao::NumeracaoImpressao(const QString& database) : database_(database) {}

NumeracaoImpressao::~NumeracaoImpressao() = default;

double NumeracaoImpressao::reserva(int empresa) {
    db::Database* base = db::Database::find(database_);
    if (!base)
        throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(database_));
    transacao_ = std::make_unique<db::Transaction>(*base);
    // The row lock (the engine's write lock) is held by the unit of work until grava or libera.
    const QVariant ultima = db::Query::scalar(QStringLiteral(R"(Select /*PRG#6197*/ sequencia_nota
  from zelta_mat.nota_saida_sequencia
 where codigo_empresa = :empresa
   for update)"),
                                              {{QStringLiteral("empresa"), empresa}}, QVariant(), database_);
    if (ultima.isNull()) {
        transacao_.reset();
        throw Exception(QStringLiteral("A empresa %1 não possui sequência de notas (ZELTA_MAT.NOTA_SAIDA_SEQUENCIA).")
                            .arg(empresa));
    }
    return ultima.toDouble() + 1;
}

void NumeracaoImpressao::grava(int empresa, double nota, const std::function<void()>& escrita) {
    db::Database* base = db::Database::find(database_);
    if (!base)
        throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(database_));
    if (!transacao_)
        transacao_ = std::make_unique<db::Transaction>(*base);
    if (escrita)
        escrita();
    db::Query q(database_);
    q.sql().setLines({QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota"),
                      QStringLiteral(" WHERE CODIGO_EMPRESA = :empresa")});
    q.paramByName(QStringLiteral("nota")).setValue(nota);
    q.paramByName(QStringLiteral("empresa")).setValue(empresa);
    q.execSql();
    transacao_->commit();
    transacao_.reset();
}

void NumeracaoImpressao::libera() { transacao_.reset(); }

} // namespace zelta::layouts
