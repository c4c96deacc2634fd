/*
 * Undoes the billing of the ticked notes of a load, one transaction per order, after checking that
 * the selection may be undone. The ticked rows are first copied from the list; then each order
 * goes through the database package, gives back its retained ICMS-ST rows and commits. A
 * reclassification notice is recorded in the same transaction and posted only after the commit.
 * When an order fails, it is rolled back, the loop ends, and the message names the orders already
 * undone and those still standing. InstalaDesfazerFaturamento connects the routine to the window's
 * action.
 */
#include "edoc/U_eDoc_DesfazerFaturamento.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_MDFe.h"
#include "frame/U_ZELTA.h"
#include "integration/rest/AvisoReclassificacao.h"
#include "integration/rest/Webhooks.API.Reclassificacao.h"
#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

// Undoing the billing of a load's notes before they are transmitted, and the
// selection check that also guards the undoing of CT-e billing.

namespace zelta {

namespace {

// A field of the selection's current row, or null when the selection has no such column.
QVariant campoOpcional(db::Query& q, const char* nome) {
    const db::Field* f = q.findField(QString::fromLatin1(nome));
    // The empty QVariant for an absent column also tests as null and converts to 0, so callers can
    // treat "no column" and "no value" alike.
    return f ? f->value() : QVariant();
}

// Whether the note's order is a redelivery: the list's word when the selection
// carries it, else the order of the note.
bool reentrega(db::Query& selecao) {
    const QVariant palavra = campoOpcional(selecao, "REENTREGA");
    // Any non-null word settles the question: "Sim" means yes, anything else means no, and the
    // database isn't asked.
    if (palavra.isValid() && !palavra.isNull()) return palavra.toString() == QStringLiteral("Sim");
    const QVariant nota = campoOpcional(selecao, "ID_NOTA_FISCAL");
    if (nota.isNull()) return false;
    // MAX without grouping returns one row even when nothing matches, and NVL turns its null into
    // 0, so a note without an order is not a redelivery.
    return db::Query::scalar(QStringLiteral("SELECT NVL(MAX(P.REENTREGA), 0) FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.PEDIDO P"
                                            " WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND NS.ID_NOTA_FISCAL = :NF"),
                             {{QStringLiteral("NF"), nota}}, 0)
               .toInt() == 1;
}

bool faturadaAntecipada(db::Query& selecao) {
    const QVariant nota = campoOpcional(selecao, "ID_NOTA_FISCAL");
    if (nota.isNull()) return false;
    try {
        // A null or zero in SEQUENCIAL_PEDIDO_FATURADO converts to 0 and gives false; only a
        // positive order number counts.
        return BuscaValor(QStringLiteral("ZELTA_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO"),
                          QStringLiteral("ID_NOTA_FISCAL"), QString(), nota)
                   .toDouble() > 0;
    } catch (const Abort&) {
        // Passed on ahead of the general handler, so that an abort is not turned into a plain
        // "no".
        throw;
    } catch (const std::exception&) {
        // A failed read counts as an invoice not billed in advance.
        return false;
    }
}

// Copy of one ticked row, so the undo loop does not depend on the list's position or contents. The
// ids are doubles, exact for whole numbers up to 2^53, and are written with format 'f' and no
// decimals so that large ones don't turn into exponent notation.
struct LinhaRomaneio {
    double romaneio = 0, pedido = 0, notaSaida = 0;
    bool reentrega = false;
};

} // namespace

// Passes only if there is at least one row and each row is in status D or falls under one of the
// exceptions. It merely reports and changes nothing, so callers must stop when it returns false.
bool verificaSelecaoFaturamento(TF_eDoc& janela, db::Query& selecao) {
    int linhas = 0;
    bool bloqueia = false;
    if (selecao.active()) {
        for (int i = 0; i < selecao.rowCount() && !bloqueia; ++i) {
            selecao.atRow(i, [&] {
                ++linhas;
                // Each return leaves only the lambda, meaning this row is acceptable and the loop
                // goes on. The status comes first because it needs no query, while the other tests
                // may read the database. Rows D and then A with no exception block the selection,
                // and the loop stops there.
                if (selecao.fieldByName("SITUACAO").asString() == QLatin1String("D")) return;
                if (faturadaAntecipada(selecao)) return;
                if (campoOpcional(selecao, "CTE_IMPORTADO_TERCEIRO").toInt() == 1) return;
                if (reentrega(selecao)) return;
                bloqueia = true;
            });
        }
    }
    // The active tab affects only the wording of the messages, not the rule itself.
    const bool mdfe = janela.abaMDFeAtiva(), cte = !mdfe && janela.abaCTeAtiva();
    if (linhas == 0) {
        ui::Dialogs::messageDlg(mdfe  ? QStringLiteral("Selecione um MDFe para processeguir!")
                                : cte ? QStringLiteral("Selecione um CTe para prosseguir!")
                                      : QStringLiteral("Selecione uma nota para prosseguir!"),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    if (bloqueia) {
        ui::Dialogs::messageDlg(mdfe  ? QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
                                : cte ? QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                                      : QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

std::optional<TReclassificacao::Envio> preparaReclassificacaoWebhook(const QString& romaneio, const QString& operacao) {
    try {
        // Two cases yield no notice and are not errors: a load that fails the lot check, and an
        // integration that is switched off. The caller then records nothing.
        if (!romaneioComLotesEFD(core::strToFloat(romaneio))) return std::nullopt;
        if (!RecursoIntegracaoHabilitado(QStringLiteral("QuorvaneWebhooks"), QStringLiteral("Reclassificacao")))
            return std::nullopt;
        TReclassificacao reclassificacao;
        return reclassificacao.Prepara(romaneio, operacao, QStringLiteral("N"), QStringLiteral("FAT"));
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // In the undo loop this is raised inside the order's transaction, so a notice that can't
        // be prepared also stops that order's undo.
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks \r") + ui::exceptionMessage(e));
    }
}

// lidas is the number of rows the caller read before giving the units back. Call it inside the
// same transaction, so that a failed count can still be rolled back together with the delete.
void excluirControleICMSSTRetido(double notaSaida, qint64 lidas) {
    db::Query exclui(DataBaseName());
    exclui.sql().setText(
        QStringLiteral("DELETE FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"));
    exclui.paramByName(QStringLiteral("P_NOTA_SAIDA")).setValue(notaSaida);
    exclui.execSql();
    // Only the rows whose units were just given back go: one another session
    // added meanwhile would take its units with it.
    db::requireWrittenAll(exclui.rowsAffected(), lidas);
}

QString relatoDesfazimento(const QStringList& desfeitos, const QStringList& naoDesfeitos, const QString& itens) {
    // itens is both the noun in the sentences and the switch for the "none" text. With 101 and 102
    // undone, 103 left and "pedidos" as the noun, the result is "Faturamento desfeito do(s)
    // pedidos: 101, 102." and, on the next line, "Faturamento não desfeito do(s) pedidos: 103."
    const QString nenhum = itens.startsWith(QStringLiteral("pedido")) ? QStringLiteral("Nenhum pedido teve o faturamento desfeito.")
                                                                      : QStringLiteral("Nenhum faturamento foi desfeito.");
    const QString feitos = desfeitos.isEmpty()
                               ? nenhum
                               : QStringLiteral("Faturamento desfeito do(s) ") + itens + QStringLiteral(": ") +
                                     desfeitos.join(QStringLiteral(", ")) + u'.';
    return feitos + QStringLiteral("\rFaturamento não desfeito do(s) ") + itens + QStringLiteral(": ") +
           naoDesfeitos.join(QStringLiteral(", ")) + u'.';
}

void desfazerFaturamentoRomaneio(TF_eDoc& janela, db::Query& selecao) {
    if (!verificaSelecaoFaturamento(janela, selecao)) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;

    // The ticked rows and the redeliveries of the whole list, read before anything changes it.
    db::Query& lista = janela.Q_Romaneio;
    QList<LinhaRomaneio> marcadas;
    int reentregasLista = 0;
    lista.checkBrowseMode();
    for (int i = 0; i < lista.rowCount(); ++i) {
        lista.atRow(i, [&] {
            const bool ehReentrega = lista.fieldByName("REENTREGA").asString() == QStringLiteral("Sim");
            // Counted before the tick is tested, so the total covers unticked redeliveries as
            // well.
            if (ehReentrega) ++reentregasLista;
            if (lista.fieldByName("SEL").asInteger() != 1) return;
            LinhaRomaneio l;
            l.romaneio = lista.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
            l.notaSaida = lista.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
            // The order is looked up through the note, since the package works on load and order
            // while the row supplies load and note.
            l.pedido = db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NS"),
                                         {{QStringLiteral("NS"), l.notaSaida}})
                           .toDouble();
            l.reentrega = ehReentrega;
            marcadas << l;
        });
    }
    // Asks only when the list has redeliveries and their number differs from the window's count of
    // selected ones: 3 in the list against 2 selected brings up the question. Nothing has been
    // changed yet, so any answer but yes simply leaves.
    if (reentregasLista > 0 && reentregasLista != janela.V_QtdeReentradaSelecionado &&
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
                                               "Deseja continuar?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;

    // No guard restores the buttons here: both handlers and the last line do it by hand, and any
    // new exit added below must do the same.
    janela.habilitarBotoes(false);
    db::Database& base = lista.database();
    db::Query controle(DataBaseName(), QStringLiteral("Q_VerificaControle"));
    controle.sql().setText(QStringLiteral("SELECT ID_CONTROLE_ICMSST_RETIDO FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO"
                                          " WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"));
    db::Query pacote(DataBaseName());
    pacote.sql().setLines({QStringLiteral("BEGIN "),
                           QStringLiteral(" ZELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); "),
                           QStringLiteral("END;")});
    QStringList desfeitos;   // orders whose undo committed, named if a later one fails
    for (qsizetype n = 0; n < marcadas.size(); ++n) {
        const LinhaRomaneio& l = marcadas.at(n);
        const QString romaneio = QString::number(l.romaneio, 'f', 0);
        // Stays empty when no notice is owed, which also skips the posting after the commit.
        std::optional<qlonglong> webhook;
        try {
            if (!base.inTransaction()) base.startTransaction();
            // The withdrawal's document is read with the load as it stands before the undo, and written as owed
            // with the undo: it exists exactly when the undo does.
            if (const auto envio = preparaReclassificacaoWebhook(romaneio, QStringLiteral("D")))
                webhook = TAvisosReclassificacao::Registra(*envio);
            pacote.paramByName(QStringLiteral("seq_romaneio")).setValue(l.romaneio);
            pacote.paramByName(QStringLiteral("sequencial_pedido")).setValue(l.pedido);
            pacote.execSql();
            // Each invoice gives back its own retained ICMS-ST rows, not those of the first row's.
            controle.close();
            controle.paramByName(QStringLiteral("P_NOTA_SAIDA")).setValue(l.notaSaida);
            controle.open();
            // Redeliveries keep their control rows. For the others the units are given back first
            // and the rows deleted afterwards, because the deletion removes the very records of
            // what was retained.
            if (!l.reentrega && !controle.isEmpty()) {
                janela.atualizarControleICMSSTRetido(QString::number(l.notaSaida, 'f', 0));
                excluirControleICMSSTRetido(l.notaSaida, controle.recordCount());
            }
            if (base.inTransaction()) base.commit();
        } catch (const Abort&) {
            // An abort rolls back only the current order and travels on unchanged, without the
            // report of undone orders; those committed earlier stay undone.
            if (base.inTransaction()) base.rollback();
            janela.habilitarBotoes(true, true);
            janela.remarcarSelecaoNFe(selecao);
            throw;
        } catch (const std::exception& e) {
            if (base.inTransaction()) base.rollback();
            janela.habilitarBotoes(true, true);
            janela.remarcarSelecaoNFe(selecao);
            // Each order is its own transaction: the clerk learns which stand undone and which not.
            QStringList restantes;
            // Starts at n, so the failed order heads the list of those not undone. With orders
            // 101, 102 and 103 and a failure on 102, the message gives 101 as undone and 102 and
            // 103 as not.
            for (qsizetype k = n; k < marcadas.size(); ++k) restantes << QString::number(marcadas.at(k).pedido, 'f', 0);
            throw Exception(ui::exceptionMessage(e) + QStringLiteral("\r\r") + relatoDesfazimento(desfeitos, restantes));
        }
        // Added only after the commit, so the report never names an order that was rolled back.
        desfeitos << QString::number(l.pedido, 'f', 0);
        // The partner hears only of an undo that committed; a failed post leaves the undo in place.
        if (webhook) {
            // Runs outside the order's try block, with the transaction closed. A notice reported
            // as not sent is shown to the user, and the loop goes on to the next order.
            const TAvisosReclassificacao::Envios envios = TAvisosReclassificacao::EnviaDevidos(webhook, 0, 0);
            if (!envios.avisoEnviado)
                ui::Dialogs::messageDlg(
                    QStringLiteral("Erro ao comunicar com o WebHooks \r") + envios.falhaDoAviso +
                        QStringLiteral("\r\rO faturamento do Romaneio ") + romaneio +
                        QStringLiteral(" foi desfeito; ") +
                        TAvisosReclassificacao::DestinoDoAviso(
                            envios, QStringLiteral("no próximo faturamento ou na próxima abertura do faturamento")) +
                        TAvisosReclassificacao::ParagrafoFalhos(envios.falhosAgora),
                    ui::mtError, ui::mbOK);
        }
    }
    ui::Dialogs::messageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, ui::mbOK);
    janela.remarcarSelecaoNFe(selecao);
    janela.habilitarBotoes(true);
}

void InstalaDesfazerFaturamento(TF_eDoc& janela) {
    // The lambda captures nothing and receives window and selection when the action runs, so the
    // registration holds no reference to either.
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::DesfazerFaturamento,
                            [](TF_eDoc& j, db::Query& selecao) { desfazerFaturamentoRomaneio(j, selecao); });
}

} // namespace zelta
