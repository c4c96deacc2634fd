// A window's hand-written writes, as the guarded-write rule must judge them.
#include "platform/db/GuardedWrite.h"

namespace zelta {

// Refused: the note by its key alone, over whatever another clerk made of it.
void LiberaPorChave(db::Query& q) {
    q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' "
                                   " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
    q.execSql();
}

// Refused: the lines of a distribution by its key alone, a raw string.
void DesfazPorChave(db::Query& q) {
    q.sql().setText(QString::fromUtf8(R"(DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM
 WHERE ID_DISTRIBUICAO_MARCHANT = :ID)"));
    q.execSql();
}

// Refused: a key chosen from the session's list is still a key alone.
void ExcluiSelecionados(db::Query& q) {
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
                                   "(SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 3)"));
    q.execSql();
}

// Accepted: the state it read, in the WHERE.
void LiberaComoLida(db::Query& q) {
    q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                   "   AND NVL(SITUACAO, ' ') = NVL(:SITUACAO_LIDA, ' ')"));
    q.execSql();
}

// Accepted: the state it requires, in the WHERE.
void CancelaViva(db::Query& q) {
    q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                   "   AND SITUACAO <> 'C'"));
    q.execSql();
}

// Accepted: by key, counted.
void ExcluiContada(db::Query& q) {
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = :ID"));
    q.execSql();
    db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = :ID"),
                       {{QStringLiteral("ID"), 1}});
}

// Refused, the first: a count clears only the statement it counts, not the
// line deleted before it by key alone.
void ExcluiComLinhas(db::Query& q) {
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_EXEMPLO WHERE ID_EXEMPLO = :ID"));
    q.execSql();
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.EXEMPLO WHERE ID_EXEMPLO = :ID"));
    q.execSql();
    db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.EXEMPLO WHERE ID_EXEMPLO = :ID"), {{QStringLiteral("ID"), 1}});
}

// Accepted: by key, its own rows checked; and one run by a routine that counts what it runs.
void ReabreContada(db::Query& q) {
    q.sql().setText(QStringLiteral("UPDATE ZELTA_VEN.EXEMPLO SET FECHADO = 0 WHERE ID_EXEMPLO = :ID"));
    q.execSql();
    if (q.rowsAffected() != 1) throw db::DatabaseError(QStringLiteral("alterado"));
    auto grava = [&q](const char* sql) {
        q.sql().setText(QString::fromUtf8(sql));
        q.execSql();
        db::requireWrittenAll(q.rowsAffected(), 1);
    };
    grava("UPDATE ZELTA_VEN.EXEMPLO SET REVALIDAR = 1 WHERE ID_EXEMPLO = :ID");
}

// Accepted: the session's own list; a lock is no write.
void Selecao(db::Query& q) {
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
    q.execSql();
    q.sql().setText(QStringLiteral("SELECT * FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA FOR UPDATE"));
    q.open();
}

// Accepted: named in the exception list.
void GravaLog(db::Query& q) {
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA.LOG_EXEMPLO WHERE DATA < :LIMITE"));
    q.execSql();
}

} // namespace zelta
