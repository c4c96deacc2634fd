/*
 * Lets the clerk edit the observation text of a selected note. InstalaObservacoes registers the
 * action on the window; when it runs, observacoes fetches the selection, has it checked, and opens
 * a query on the first note with cached updates. The editor is a callback registered elsewhere,
 * which receives that query together with the note's situation and kind. An edit goes back through
 * one PL/SQL block that picks the table by the row's kind.
 */
#include "edoc/U_eDoc_Observacoes.h"

#include "edoc/U_eDoc.h"
#include "frame/U_EditorObservacao.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// The first SELECT names the columns for the whole union, so TIPO, OBSERVACOES and ID_DOCUMENTO
// are the names the update block binds, with OLD_ for the values as read. Renaming an alias here
// breaks that block.
const QString kObservacoes = QStringLiteral(R"(SELECT 'ne' TIPO, NE.OBSERVACOES_ADICIONAIS OBSERVACOES, NE.ID_NOTA_FISCAL ID_DOCUMENTO
  FROM ZELTA_MAT.NOTA_ENTRADA NE WHERE NE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
UNION ALL
SELECT 'ns' TIPO, NS.OBSERVACOES_CORPO, NS.ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
UNION ALL
SELECT 'ct' TIPO, C.OBSERVACAO, C.ID_CTE FROM ZELTA_FIS.CTE C WHERE C.ID_CTE = :ID_CTE
UNION ALL
SELECT 'mdf' TIPO, M.INFORMACAO_COMPLEMENTAR, M.ID_MDFE FROM ZELTA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE)");

// One update for the four kinds: the row's own TIPO picks the table.
const QString kAtualizaObservacoes = QStringLiteral(R"(BEGIN
  IF :OLD_TIPO = 'ne' THEN
    UPDATE ZELTA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :OBSERVACOES WHERE ID_NOTA_FISCAL = :OLD_ID_DOCUMENTO;
  ELSIF :OLD_TIPO = 'ns' THEN
    UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBSERVACOES WHERE ID_NOTA_FISCAL = :OLD_ID_DOCUMENTO;
  ELSIF :OLD_TIPO = 'ct' THEN
    UPDATE ZELTA_FIS.CTE SET OBSERVACAO = :OBSERVACOES WHERE ID_CTE = :OLD_ID_DOCUMENTO;
  ELSIF :OLD_TIPO = 'mdf' THEN
    UPDATE ZELTA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :OBSERVACOES WHERE ID_MDFE = :OLD_ID_DOCUMENTO;
  END IF;
END;)");

} // namespace

// Walks the whole selection and leaves it past the last row, so a caller that wants a row must
// position it again.
void verificaSelecaoObservacoes(db::Query& selecao) {
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Selecione uma nota para prosseguir!"), ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    bool foraDigitacao = false, cancelada = false;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        const QString situacao = selecao.fieldByName("SITUACAO").asString();
        if (situacao != QLatin1String("D")) foraDigitacao = true;
        if (situacao == QLatin1String("C")) cancelada = true;
    }
    // Situations D and A are refused; D, A and C pass, because one cancelled note lifts the block
    // for the selection.
    if (foraDigitacao && !cancelada) {
        ui::Dialogs::messageDlg(QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"),
                                ui::mtWarning, ui::mbOK);
        throw Abort();
    }
}

void observacoes(TF_eDoc& janela) {
    db::Query* selecao = janela.selecionarNFe();
    verificaSelecaoObservacoes(*selecao);
    // The editor belongs to the stand-alone invoices, registered by the libraries that carry them.
    const TEditorObservacaoEdoc& editor = EditorObservacaoEdoc();
    // Raised only after the selection was accepted, so a bad selection gets its own warning first.
    if (!editor) throw Exception(QStringLiteral("Atenção! A operação \"Observações\" não está disponível para este documento."));
    // The check above ran to the end of the selection; without this the fields read below would
    // not be those of the first note.
    selecao->first();
    db::Query Q_Observacoes(DataBaseName(), QStringLiteral("Q_Observacoes"));
    db::UpdateSQL atualiza(QStringLiteral("Upd_Observacoes"));
    atualiza.modifySQL().setText(kAtualizaObservacoes);
    Q_Observacoes.sql().add(kObservacoes);
    // Edits stay in the query until they are applied, and then go through atualiza, since a union
    // cannot be updated directly. Both objects are locals, so the editor has to apply its changes
    // before it returns.
    Q_Observacoes.setCachedUpdates(true);
    Q_Observacoes.setUpdateObject(&atualiza);
    Q_Observacoes.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setAsFloat(
        selecao->fieldByName("ID_NOTA_FISCAL").asFloat());
    // A null id makes the CT-e and MDF-e branches match nothing, as a comparison with NULL is
    // never true in SQL; only the two note branches can return a row.
    Q_Observacoes.paramByName(QStringLiteral("ID_CTE")).setValue(QVariant());
    Q_Observacoes.paramByName(QStringLiteral("ID_MDFE")).setValue(QVariant());
    Q_Observacoes.open();
    // The kind is read only when a row came back; a note found in neither table is passed on with
    // an empty kind.
    editor(&janela, selecao->fieldByName("SITUACAO").asString(),
           Q_Observacoes.isEmpty() ? QString() : Q_Observacoes.fieldByName("TIPO").asString(), Q_Observacoes,
           &janela);
}

// The query handed to the action is ignored because observacoes asks the window for the selection
// itself.
void InstalaObservacoes(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Observacoes, [](TF_eDoc& j, db::Query&) { observacoes(j); });
}

} // namespace zelta
