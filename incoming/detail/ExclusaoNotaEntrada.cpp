/*
 * Deletes an incoming note's items and dependent rows, and tells why a note may not be deleted.
 * MotivoNaoExcluiNota only reads and returns a refusal text; ExcluiDependentesNota does the
 * deleting, sends the note's items through ExcluiItensNota first, and asks MotivoNaoExcluiNota
 * again if fewer titles went than it counted. ExcluiItensNota can also be given just some of the
 * items. No transaction is opened here, so the caller must hold one on `base` and roll it back
 * when an exception leaves these functions. The row of the note itself is left to the caller.
 */
#include "incoming/detail/ExclusaoNotaEntrada.h"

#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"

namespace zelta::entrada {

namespace {

// Runs one statement with a single bound value; `nome` must be the parameter's name in `sql`,
// without the colon. The affected rows are not looked at, so a table with nothing to delete passes
// silently.
void executa(const QString& base, const char* sql, const char* nome, const QVariant& valor) {
    db::Query q(base);
    q.sql().setText(QString::fromUtf8(sql));
    q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.execSql();
}

// The note's own titles: those of no due-date link.
#define TITULOS_DA_NOTA                                                                                          \
    "SELECT TP.SEQUENCIAL_TITULO_PAGAR FROM ZELTA_FIN.TITULO_PAGAR TP WHERE TP.SEQUENCIAL_NOTA_ENTRADA = :NOTA " \
    "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_TITULO_PAGAR = "         \
    "TP.SEQUENCIAL_TITULO_PAGAR)"

} // namespace

// Deletes the given items of the note with their dependent rows. An empty list skips the loop but
// still reaches the end, where a note without items loses the rows derived from them.
void ExcluiItensNota(const QString& base, const QVariant& nota, const QList<QVariant>& itens) {
    // Rows of one item, deepest first; the item's own delete is counted, so an
    // item another clerk deleted or moved meanwhile stops the whole deletion.
    static const char* const dependentes[] = {
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        "DELETE /*PRG #1754*/ FROM ZELTA_FIS.LOCALIZACAO_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.ITEM_ENTRADA_COMPOSTO WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_OCORR_ITEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
    };
    // Within one pass the order matters: the adjustment finds its material through the item's row,
    // so it must run while that row still exists, and the item goes last.
    for (const QVariant& item : itens) {
        // The physical-reception adjustment is the note's for a material, not an
        // item's: it goes with the last item of that material, so deleting one of
        // two items of the salt keeps what the other was received with.
        db::Query ajuste(base);
        // With items 10 and 11 of the same material both in the list, the pass for 10 still finds
        // 11 and keeps the adjustment; the pass for 11 finds no other item and removes it. This
        // works because each pass deletes its item before the next begins.
        ajuste.sql().setText(QStringLiteral(
            "DELETE /*PRG #1754*/ FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
            "AND CODIGO_MATERIAL = (SELECT CODIGO_MATERIAL FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM) "
            "AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ITEM_ENTRADA O WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
            "AND O.CODIGO_MATERIAL = CONTA_CORRENTE_ESTOQUE_AJUSTE.CODIGO_MATERIAL AND O.SEQUENCIAL_ITEM_ENTRADA <> :ITEM)"));
        ajuste.paramByName(QStringLiteral("NOTA")).setValue(nota);
        ajuste.paramByName(QStringLiteral("ITEM")).setValue(item);
        ajuste.execSql();
        // These match on the item's key alone. Whether the item belongs to `nota` is tested by the
        // delete below, so a stop there has to undo these too.
        for (const char* sql : dependentes) executa(base, sql, "ITEM", item);
        db::Query linha(base);
        linha.sql().setText(QStringLiteral("DELETE /*PRG #1754*/ FROM ZELTA_MAT.ITEM_ENTRADA WHERE "
                                           "SEQUENCIAL_ITEM_ENTRADA = :ITEM AND SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
        linha.paramByName(QStringLiteral("ITEM")).setValue(item);
        linha.paramByName(QStringLiteral("NOTA")).setValue(nota);
        linha.execSql();
        // The delete asks for item and note, the count for the item alone: an item moved to
        // another note gives 0 rows deleted but a count of 1, a deleted one gives 0 and 0.
        db::requireWritten(linha.rowsAffected(),
                           QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE "
                                          "SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                           {{QStringLiteral("ITEM"), item}}, base);
    }
    const bool restam = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA "
                                                         " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                          {{QStringLiteral("NOTA"), nota}}, 0, base)
                            .toInt() > 0;
    // The rows below belong to the whole note, so a partial deletion leaves them as they are.
    if (restam) return;
    // What the server built from the items, once none is left.
    executa(base,
            "DELETE /*PRG #1754*/ FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(ORIGEM, "
            "'A') = 'A'",
            "NOTA", nota);
    // A null ORIGEM counts as 'A'. Rows of another origin survive here, and go only when
    // ExcluiDependentesNota clears the same table without this filter.
    executa(base,
            "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(ORIGEM, "
            "'A') = 'A'",
            "NOTA", nota);
    executa(base, "DELETE /*PRG #1754*/ FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
            "NOTA", nota);
}

// Returns the first reason that applies, in the order tested, or an empty string when none does.
// The answer holds for the moment of reading, which is why the title delete in
// ExcluiDependentesNota repeats the title conditions.
QString MotivoNaoExcluiNota(const QString& base, const QVariant& nota) {
    // Each query passed here may use :NOTA as its one parameter; the TITULOS_DA_NOTA text spliced
    // into some of them uses the same name.
    const auto conta = [&](const char* sql) {
        return db::Query::scalar(QString::fromUtf8(sql), {{QStringLiteral("NOTA"), nota}}, 0, base).toInt();
    };
    if (conta("SELECT /*PRG #1753*/ COUNT(*) FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = "
              ":NOTA") > 0)
        return QStringLiteral(
            "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES "
            "DE EXCLUIR A NOTA");
    // Wider than the two tests after it: this takes every title carrying the note's key, due-date
    // links or not. A part payment is enough, so VALOR_PAGO of 10 with no DATA_BAIXA refuses.
    if (conta("SELECT /*PRG #1753*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
              "   AND (DATA_BAIXA IS NOT NULL OR NVL(VALOR_PAGO, 0) <> 0)") > 0)
        return QStringLiteral(
            "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR BAIXADO. ESTORNE A BAIXA DO "
            "TÍTULO ANTES DE EXCLUIR A NOTA");
    // The titles that would go with the note: none the bank is paying or an approver has passed.
    if (conta("SELECT /*PRG #1753*/ COUNT(*) FROM ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE "
              "I.SEQUENCIAL_TITULO_PAGAR IN "
              "(" TITULOS_DA_NOTA ")") > 0)
        return QStringLiteral(
            "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR EM PAGAMENTO ELETRÔNICO. RETIRE O TÍTULO DO "
            "PAGAMENTO ELETRÔNICO ANTES DE EXCLUIR A NOTA");
    // Approval is looked for in two places, the title's own status and its approval rows; either
    // one refuses. A null status is read as 'N'.
    if (conta("SELECT /*PRG #1753*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR IN "
              "(" TITULOS_DA_NOTA ") AND (NVL(T.SITUACAO_APROVACAO, 'N') IN ('A', 'V') OR EXISTS (SELECT 1 FROM "
              "ZELTA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
              "AND A.TIPO IN ('A', 'V')))") > 0)
        return QStringLiteral(
            "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR APROVADO. CANCELE A APROVAÇÃO DO TÍTULO "
            "ANTES DE EXCLUIR A NOTA");
    return QString();
}

// Works from the items outward: items, rows of the note, its own titles, then the due-date links.
// It does not ask for a refusal up front, so a caller that wants the purchase-order check must
// call MotivoNaoExcluiNota first.
void ExcluiDependentesNota(const QString& base, const QVariant& nota) {
    db::Query itens(base);
    itens.open(QStringLiteral("SELECT /*PRG #1754*/ SEQUENCIAL_ITEM_ENTRADA FROM ZELTA_MAT.ITEM_ENTRADA "
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
               {{QStringLiteral("NOTA"), nota}});
    // The keys are gathered before anything is deleted, so the loop does not walk a result whose
    // rows are being removed.
    QList<QVariant> chaves;
    for (itens.first(); !itens.eof(); itens.next()) chaves << itens.fields().at(0)->value();
    ExcluiItensNota(base, nota, chaves);
    // Rows of the note itself, its items already gone.
    static const char* const daNota[] = {
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        // The note's own titles go with their cost lines and attachments; advances
        // and other titles linked to it stay, and only the link goes.
        "DELETE /*PRG #1754*/ FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (" TITULOS_DA_NOTA ")",
        "DELETE /*PRG #1754*/ FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR IN (" TITULOS_DA_NOTA ")",
    };
    // The titles' cost lines and attachments must go before the titles: they are found through
    // TITULOS_DA_NOTA, which would return nothing for titles already deleted.
    for (const char* sql : daNota) executa(base, sql, "NOTA", nota);
    // The titles go only as the refusals found them: one paid, sent to the bank
    // or approved since (on a road that asked nothing, or by another clerk
    // while this deletion waited) keeps the note, and all with it.
    const qint64 titulos =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM (" TITULOS_DA_NOTA ")"),
                          {{QStringLiteral("NOTA"), nota}}, 0, base)
            .toLongLong();
    db::Query exclusao(base);
    // The conditions sit in the DELETE itself, so a title that no longer meets them is left out of
    // the affected rows instead of being removed.
    exclusao.sql().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR IN (" TITULOS_DA_NOTA ") "
        "AND T.DATA_BAIXA IS NULL AND NVL(T.VALOR_PAGO, 0) = 0 AND NVL(T.SITUACAO_APROVACAO, 'N') NOT IN ('A', 'V') "
        "AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = "
        "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO IN ('A', 'V')) "
        "AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.SEQUENCIAL_TITULO_PAGAR = "
        "T.SEQUENCIAL_TITULO_PAGAR)"));
    exclusao.paramByName(QStringLiteral("NOTA")).setValue(nota);
    exclusao.execSql();
    // With 3 titles counted and one paid meanwhile, 2 rows go and 2 differs from 3, so the refusal
    // text is looked up and thrown.
    if (exclusao.rowsAffected() != titulos) {
        const QString motivo = MotivoNaoExcluiNota(base, nota);
        if (!motivo.isEmpty()) throw db::DatabaseError(motivo);
    }
    // Still needed when the counts differ but no refusal explains it, for instance when a title
    // vanished between the count and the delete.
    db::requireWrittenAll(exclusao.rowsAffected(), titulos);
    // The links go last. TITULOS_DA_NOTA takes a title as the note's own when no due-date link
    // names it, so removing them earlier would turn a linked title that carries this note's key
    // into one to delete.
    executa(base, "DELETE /*PRG #1754*/ FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA", "NOTA",
            nota);
}

} // namespace zelta::entrada
