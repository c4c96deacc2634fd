#include "edoc/FormaEmissaoDocumento.h"

#include "frame/U_ZELTA.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"

namespace zelta {

QString GravaFormaEmissao(const DocumentoFormaEmissao& documento, const TFormaEmissao& forma, double id) {
    const QString tabela = QString::fromLatin1(documento.tabela);
    const QString colunaId = QString::fromLatin1(documento.colunaId);
    const bool contingencia = documento.contingencia(forma.codigo);
    // A new form is a new key: the document's key is made again with it.
    const QString lida = db::Query::scalar(QStringLiteral("SELECT CHAVE_ACESSO FROM %1 WHERE %2 = :ID").arg(tabela, colunaId),
                                           {{QStringLiteral("ID"), id}}, QVariant(), DataBaseName())
                             .toString()
                             .trimmed();
    const QString chave = core::chaveAcessoComForma(lida, forma.codigo);
    const bool chaveInteira = chave.size() == 44;
    try {
        // The key the new one is made from is the stored one still: a row
        // another session changed or removed meanwhile stops the write.
        db::Query q(DataBaseName());
        db::Transaction transacao(q.database());
        q.sql().setText(QStringLiteral("UPDATE %1\n"
                                       "   SET CONTINGENCIA_DATA = :p_data,\n"
                                       "       CONTINGENCIA_JUSTIFICATIVA = :p_justificativa,\n"
                                       "       FORMA_EMISSAO = :p_forma,\n"
                                       "       CHAVE_ACESSO = NVL(:p_chave, CHAVE_ACESSO),\n"
                                       "       CHAVE_ACESSO_DIGITO = NVL(:p_digito, CHAVE_ACESSO_DIGITO)\n"
                                       " WHERE %2 = :p_id AND NVL(TRIM(CHAVE_ACESSO), ' ') = NVL(:p_chave_lida, ' ')")
                            .arg(tabela, colunaId));
        q.paramByName(QStringLiteral("p_data")).setValue(contingencia ? QVariant(DataHoraServidor()) : QVariant());
        q.paramByName(QStringLiteral("p_justificativa"))
            .setValue(contingencia ? QVariant(forma.MotivoContingencia) : QVariant());
        q.paramByName(QStringLiteral("p_forma")).setValue(forma.codigo);
        q.paramByName(QStringLiteral("p_chave")).setValue(chaveInteira ? QVariant(chave) : QVariant());
        q.paramByName(QStringLiteral("p_digito")).setValue(chaveInteira ? QVariant(chave.right(1).toInt()) : QVariant());
        q.paramByName(QStringLiteral("p_id")).setValue(id);
        q.paramByName(QStringLiteral("p_chave_lida")).setValue(lida.isEmpty() ? QVariant() : QVariant(lida));
        q.execSql();
        db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :p_id").arg(tabela, colunaId),
                           {{QStringLiteral("p_id"), id}});
        transacao.commit();
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a forma de Emissão do %1! ").arg(QString::fromLatin1(documento.sigla)) +
                        ui::exceptionMessage(e));
    }
    return chaveInteira ? chave : QString();
}

} // namespace zelta
