/*
 * Undoes the billing of ticked CT-e, opens a CT-e's observations for editing and switches the
 * window's buttons as ticks change. InstalaAcoesCTe wires this to the window, and its handlers
 * build a fresh TCTeEdoc per action, so that object carries nothing from one click to the next.
 * Ticks live in the SEL column of the trip and stand-alone lists; selecaoCTeAlterada collects them
 * under key 1, reopens Q_CTeSelecionada and decides the buttons from it. The undo reads the ticks
 * of the visible page's list directly and commits CT-e by CT-e, so a failure leaves the earlier
 * ones undone.
 */
#include "edoc/U_eDoc_CTe.h"

#include "edoc/U_eDoc_DesfazerFaturamento.h"
#include "frame/U_EditorObservacao.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QPushButton>
#include <QTreeView>

// The CT-e and trip pages' own actions: undoing a CT-e's billing, editing its
// observations while in typing, and the buttons following the ticked CT-e.

namespace zelta {

namespace {

// The list the page shows: the trip list on the trip page, else the stand-alone CT-e.
db::Query& listaDaPagina(TF_eDoc& janela) {
    // Both tests count: a trip tab that is hidden, or visible but not the active page, gives the
    // stand-alone list.
    const bool viagem = janela.TabSheetViagem->tabVisible() && janela.PageControl1->activePage() == janela.TabSheetViagem;
    return viagem ? janela.Q_Viagem : janela.Q_Cte;
}

// Adds to key 1 without clearing it, so a caller that wants just the current ticks clears the key
// first, as selecaoCTeAlterada does. A closed list adds nothing.
void selecionarMarcadas(ui::DataGrid* grade, db::Query& lista) {
    if (!lista.active()) return;
    lista.checkBrowseMode();
    // Expanded before displayRows is read, so that ticked rows under a collapsed group are among
    // the displayed ones.
    grade->expandAll();
    for (int linha : grade->displayRows())
        lista.atRow(linha, [&] {
            if (lista.fieldByName("SEL").asString() == QLatin1String("1"))
                InsereClausulaIn(1, lista.fieldByName("ID_CTE").asFloat());
        });
}

} // namespace

void selecionarCTeAvulso(TF_eDoc& janela) { selecionarMarcadas(janela.GridCte, janela.Q_Cte); }
void selecionarCTeViagem(TF_eDoc& janela) { selecionarMarcadas(janela.GridViagem, janela.Q_Viagem); }

// --- Undo billing -------------------------------------------------------------------------------

void TCTeEdoc::desfaturarCTe(double idViagem, double idCte) {
    // The CT-e's own load decides, not the load last scrolled to.
    const bool deRomaneio =
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO CVP, ZELTA_MAT.NOTA_SAIDA NS"
                                         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = CVP.SEQUENCIAL_NOTA_SAIDA"
                                         "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL AND CVP.ID_CTE = :ID_CTE"),
                          {{QStringLiteral("ID_CTE"), idCte}}, 0)
            .toInt() > 0;
    // The COMMIT sits inside both blocks: once execSql returns, this CT-e's undo is final and no
    // caller can roll it back. desfazerFaturamentoCTe relies on that when it reports which ones
    // were already undone.
    db::Query bloco(DataBaseName());
    if (deRomaneio) {
        bloco.sql().setLines({QStringLiteral("BEGIN"), QStringLiteral("  zelta_fis.pkg_cte.DESFATURAR_CTE_ROMANEIO(0, :p_id_cte);"),
                              QStringLiteral("  COMMIT;"), QStringLiteral("END;")});
    } else {
        bloco.sql().setLines({QStringLiteral("BEGIN"), QStringLiteral("  zelta_fis.pkg_cte.DESFATURAR_CTE(:p_id_viagem, :p_id_cte);"),
                              QStringLiteral("  COMMIT;"), QStringLiteral("END;")});
        // Bound in this branch alone, because the load's block has no :p_id_viagem; there the trip
        // id passed in goes unused.
        bloco.paramByName(QStringLiteral("p_id_viagem")).setValue(idViagem);
    }
    bloco.paramByName(QStringLiteral("p_id_cte")).setValue(idCte);
    bloco.execSql();
}

void TCTeEdoc::desfazerFaturamentoCTe(db::Query& selecao) {
    VerificaPermissaoCTe();
    if (!verificaSelecaoFaturamento(janela_, selecao)) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    janela_.habilitarBotoes(false);
    // The ticked rows of the list this page shows (the load list may be open behind the trip page).
    db::Query& lista = listaDaPagina(janela_);
    // The ticks are copied out before the first undo, so the loop below does not depend on the
    // list's cursor or contents. marcadas and numeros are filled together, so one index names the
    // same CT-e in both.
    QList<std::pair<double, double>> marcadas;
    lista.checkBrowseMode();
    QStringList numeros;
    for (int i = 0; i < lista.rowCount(); ++i)
        lista.atRow(i, [&] {
            if (lista.fieldByName("SEL").asInteger() == 1) {
                marcadas << std::pair{lista.fieldByName("ID_CTE_VIAGEM").asFloat(),
                                      lista.fieldByName("ID_CTE").asFloat()};
                // A list without NUMERO_DOCUMENTO falls back to the id, printed in full: 1234567
                // gives "1234567", where the default number format would give "1.23457e+06".
                numeros << (lista.findField(QStringLiteral("NUMERO_DOCUMENTO"))
                                ? lista.fieldByName("NUMERO_DOCUMENTO").asString()
                                : QString::number(lista.fieldByName("ID_CTE").asFloat(), 'f', 0));
            }
        });
    QStringList desfeitos;   // named if a later one fails: each CT-e is undone on its own
    for (qsizetype n = 0; n < marcadas.size(); ++n) {
        const auto& [viagem, id] = marcadas.at(n);
        try {
            desfaturarCTe(viagem, id);
        } catch (const Abort&) {
            // An Abort travels on unchanged, without the report below, but the buttons and the
            // selection are restored first.
            janela_.habilitarBotoes(true);
            janela_.selecionarCTe();
            throw;
        } catch (const std::exception& e) {
            janela_.habilitarBotoes(true);
            janela_.selecionarCTe();
            // The report splits the CT-e at the failing one. With three ticked and the second
            // failing, n is 1: desfeitos holds the first number and numeros.mid(1) the second and
            // third, the failed one included among those not undone.
            throw Exception(ui::exceptionMessage(e) + QStringLiteral("\r\r") +
                            relatoDesfazimento(desfeitos, numeros.mid(n), QStringLiteral("CTe(s)")));
        }
        desfeitos << numeros.at(n);
    }
    ui::Dialogs::messageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, ui::mbOK);
    remarcarSelecaoCTe(selecao);
    janela_.habilitarBotoes(true);
}

// --- Observations --------------------------------------------------------------------------------

bool TCTeEdoc::verificaSelecaoObservacaoCTe(db::Query& selecao) {
    if (!selecao.active() || selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Selecione um conhecimento para prosseguir!"), ui::mtWarning, ui::mbOK);
        return false;
    }
    // Every selected CT-e must be in typing ("D"), although observacoesCTe then edits the first
    // one alone; a single row in another situation refuses the whole selection.
    for (int i = 0; i < selecao.rowCount(); ++i) {
        const QString situacao = selecao.atRow(i, [&] { return selecao.fieldByName("SITUACAO").asString(); });
        if (situacao != QLatin1String("D")) {
            ui::Dialogs::messageDlg(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"),
                                    ui::mtWarning, ui::mbOK);
            return false;
        }
    }
    return true;
}

void TCTeEdoc::observacoesCTe(db::Query& selecao) {
    if (!verificaSelecaoObservacaoCTe(selecao)) return;
    const TEditorObservacaoEdoc& editor = EditorObservacaoEdoc();
    if (!editor) throw Exception(QStringLiteral("Atenção! A operação \"Observações\" não está disponível para este documento."));
    // The cursor may stand on any row, so it is moved before the id and situation are read.
    selecao.first();
    const double idCte = selecao.fieldByName("ID_CTE").asFloat();
    const QString situacao = selecao.fieldByName("SITUACAO").asString();
    db::Query Q_Observacoes(DataBaseName(), QStringLiteral("Q_Observacoes"));
    db::UpdateSQL atualiza(QStringLiteral("UPD_Observacoes"));
    // The observation the bill's record sends (xObs), so what the clerk types travels with it.
    Q_Observacoes.sql().setLines({QStringLiteral("SELECT C.ID_CTE, C.OBSERVACAO OBSERVACOES, 'ct' TIPO"),
                                  QStringLiteral("  FROM ZELTA_FIS.CTE C"), QStringLiteral(" WHERE C.ID_CTE = :ID_CTE")});
    // The observation is selected under the alias OBSERVACOES, so the update takes its value from
    // that name and writes it to OBSERVACAO. OLD_ID_CTE is the key as it was read, which ties the
    // update to the row opened here.
    atualiza.modifySQL().setLines({QStringLiteral("UPDATE ZELTA_FIS.CTE SET OBSERVACAO = :OBSERVACOES"),
                                   QStringLiteral(" WHERE ID_CTE = :OLD_ID_CTE")});
    Q_Observacoes.setCachedUpdates(true);
    Q_Observacoes.setUpdateObject(&atualiza);
    Q_Observacoes.open({{QStringLiteral("ID_CTE"), idCte}});
    editor(&janela_, situacao, Q_Observacoes.fieldByName("TIPO").asString(), Q_Observacoes, &janela_);
}

// --- Buttons following the ticks -------------------------------------------------------------------

void TCTeEdoc::selecaoCTeAlterada(db::Query& lista) {
    // Key 1 is rebuilt from nothing on each change; without the clearing, a CT-e just unticked
    // would stay in the selection.
    LimpaClausulaIn(1);
    if (&lista == &janela_.Q_Viagem) selecionarCTeViagem(janela_);
    else selecionarCTeAvulso(janela_);
    db::Query& selecao = janela_.Q_CTeSelecionada;
    selecao.close();
    selecao.open();
    // The last row decides for the whole selection, and the cursor must stay on it: the check for
    // a bill issued outside the system, at the end, reads the same row.
    selecao.last();
    const QString especie = selecao.isEmpty() ? QString() : selecao.fieldByName("ESPECIE_DOCUMENTO").asString();
    if (especie == QLatin1String("CTe")) {
        janela_.habilitarBotoes(true);
        janela_.B_TermoCompromisso->setVisible(true);
    } else if (especie == QLatin1String("CT")) {
        // A "CT" can be printed and previewed but not sent, resolved or exported, so the general
        // switch is followed by an explicit list and then by the two buttons that stay on. An
        // empty selection has an empty species and takes the last branch instead.
        janela_.habilitarBotoes(false);
        for (QPushButton* b : {janela_.B_Envia, janela_.B_Resolve, janela_.B_Cancela, janela_.B_Encerra, janela_.B_ReenviaEmail,
                               janela_.B_ExportaXML, janela_.B_Inutiliza, janela_.B_Documentos, janela_.B_Certificados})
            b->setEnabled(false);
        janela_.B_Imprime->setEnabled(true);
        janela_.B_Preview->setEnabled(true);
        janela_.B_TermoCompromisso->hide();
    } else {
        janela_.habilitarBotoes(false);
    }
    // Comes after the branches because it overrides them: a "CT" issued outside the system gets
    // "Cancela" back, and cancelarCTe has a path for such a bill that does not call the manager.
    if (!selecao.isEmpty() && selecao.fieldByName("DOCUMENTO_EMITIDO_FORA_SISTEMA").asInteger() == 1)
        janela_.B_Cancela->setEnabled(true);
}

void InstalaAcoesCTe(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::DesfazerManifestacao,
                            [](TF_eDoc& j, db::Query& selecao) { TCTeEdoc(j).desfazerFaturamentoCTe(selecao); });
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Observacoes,
                            [](TF_eDoc& j, db::Query& selecao) { TCTeEdoc(j).observacoesCTe(selecao); });
    // A click on a tick has stored it by the time the view reports the click.
    for (auto [grade, lista] : {std::pair{janela.GridCte, &janela.Q_Cte}, std::pair{janela.GridViagem, &janela.Q_Viagem}}) {
        // A grid without a SEL column gets no handler. The column's index is taken once, here, and
        // compared with the clicked cell's, so clicks on other columns do not rebuild the
        // selection.
        ui::GridColumn* sel = grade->columnByField(QStringLiteral("SEL"));
        if (!sel) continue;
        QObject::connect(grade->view(), &QAbstractItemView::clicked, &janela,
                         [&janela, lista = lista, coluna = sel->index()](const QModelIndex& celula) {
                             if (celula.column() == coluna) TCTeEdoc(janela).selecaoCTeAlterada(*lista);
                         });
    }
}

} // namespace zelta
