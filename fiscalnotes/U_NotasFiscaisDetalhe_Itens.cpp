// U_NotasFiscaisDetalhe, part 3: the checks and saves of the note's items.
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"

#include "fiscalnotes/RegrasNotaFiscalDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "fiscalnotes/U_NotasFiscais.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe_p.h"
#include "fiscalnotes/U_NotasFiscaisDevolucaoItensDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisGadoItensDetalhe.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

using namespace notasfiscaisdetalhe;
namespace regras = regras_nota_saida;

// --- Items --------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::B_ModificaClick(QObject* sender) {
    // The four item buttons share this handler and the sender picks the list. Each branch leaves
    // when its list is closed or empty, so an item form opens only with a current row to edit. The
    // form works on that list in place, and the BeforePost and AfterPost handlers below check and
    // store what it posts.
    if (sender == B_Modifica) {
        if (!Q_Item_Saida.active() || Q_Item_Saida.isEmpty()) return;
        F_NotasFiscaisFaturamentoItensDetalhe->AlteraRegistro(Q_Item_Saida);
        return;
    }
    if (sender == b_modifica_item_gado) {
        if (!Q_Item_Gado.active() || Q_Item_Gado.isEmpty()) return;
        // Pending edits of the note are saved and committed before the item form opens, so they
        // don't depend on how the item's own save ends. The note is back in edit afterwards.
        GravaNotaAntes();
        F_NotasFiscaisGadoItensDetalhe->AlteraRegistro(Q_Item_Gado);
        return;
    }
    if (sender == b_modifica_item_devolucao) {
        if (!Q_Item_Devolucao.active() || Q_Item_Devolucao.isEmpty()) return;
        GravaNotaAntes();
        // Read from the note's row and handed over before AlteraRegistro, so the form already has
        // it when it opens on the item.
        F_NotasFiscaisDevolucaoItensDetalhe->Gera_Estorno_Debito_Indevido_Devolucao =
            Campo("GERA_ESTORNO_DEB_IND_DEVOLUCAO").asInteger();
        F_NotasFiscaisDevolucaoItensDetalhe->AlteraRegistro(Q_Item_Devolucao);
        return;
    }
    if (sender == b_modifica_item) {
        if (!Q_Item_Servico.active() || Q_Item_Servico.isEmpty()) return;
        GravaNotaAntes();
        F_NotasFiscaisAvulsasItensDetalhe->AlteraRegistro(Q_Item_Servico);
    }
}

namespace {
// Negative interstate ICMS shares and poverty-fund values are stored as 0.
void zeraNegativos(db::DataSet& ds) {
    // findField lets a list that lacks one of these columns pass through. Null stays null and only
    // values below zero change: -3.20 becomes 0, 0 and 3.20 stay.
    for (const char* c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"}) {
        db::Field* f = ds.findField(QString::fromLatin1(c));
        if (f && !f->isNull() && f->asDecimal() < core::Decimal(0)) f->setAsDecimal(core::Decimal(0));
    }
}
// The ICMS deferral and ICMS-ST checks of every item kind.
void verificaIcms(db::DataSet& ds) {
    // The rule returns a message to refuse the value and an empty text to accept it. The message
    // is shown first, then Abort leaves the calling BeforePost handler, so its remaining steps
    // don't run.
    const QString diferido = regras::ValidaIcmsDiferido(ds.fieldByName("ICMS_DIFERIDO").value());
    if (!diferido.isEmpty()) {
        ui::Dialogs::messageBox(diferido, QStringLiteral("Atenção"), ui::MB_ICONERROR | ui::MB_OK);
        throw Abort();
    }
    const QString st = regras::ValidaIcmsSt(ds.fieldByName("VALOR_ICMS_ST").value());
    if (!st.isEmpty()) Recusa(st);
}
} // namespace

void TF_NotasFiscaisDetalhe::Q_Item_SaidaBeforePost(db::DataSet& ds) {
    // The product's key is looked up again from its code, as the clerk may have changed the code.
    // When nothing is found the row keeps the key it had. This has to come before the
    // VALOR_UNITARIO_PAUTA query below, which searches by that key.
    const QVariant produto = BuscaValor(QStringLiteral("ZELTA_VEN.Produto"), QStringLiteral("Sequencial_Produto"),
                                        QStringLiteral("CODIGO_PRODUTO"), QString(),
                                        ds.fieldByName("CODIGO_PRODUTO").value());
    if (!produto.isNull()) ds.fieldByName("SEQUENCIAL_PRODUTO").setValue(produto);
    // "U" gives "Unidade"; any other content, an empty field included, gives "Peso".
    ds.fieldByName("DESCRICAO_TIPO_UNIDADE")
        .setAsString(ds.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("U")
                         ? QStringLiteral("Unidade")
                         : QStringLiteral("Peso"));
    db::Field& pauta = ds.fieldByName("VALOR_UNITARIO_PAUTA");
    // Filled only when null, so a value already in the row is kept, even a zero.
    if (pauta.isNull())
        pauta.setValue(db::Query::scalar(
            QString::fromUtf8(kSqlPauta),
            {{QStringLiteral("SEQUENCIAL_PRODUTO"), ds.fieldByName("SEQUENCIAL_PRODUTO").value()}}, 0));
    verificaIcms(ds);
    // validaNCM has already shown its error when it returns false, so Abort only has to stop the
    // save without a second message.
    if (!validaNCM(ds.fieldByName("CODIGO_NCM").asString())) throw Abort();
    zeraNegativos(ds);
}

void TF_NotasFiscaisDetalhe::AtualizaPesosNota() {
    db::Query q(DataBaseName(), QStringLiteral("Q_PesosNota"));
    q.open(QString::fromUtf8(kSqlPesosNota), {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), Sequencial()}});
    // Leaving here, before the cancel below, keeps the note's row and its edit state untouched
    // when no weights are read.
    if (q.isEmpty()) return;
    // What the clerk typed in the header meanwhile stays; the weights and their
    // stored values become the server's, so saving the note later meets no conflict.
    QList<std::pair<QString, QVariant>> digitados;
    // Remembered now because cancel() ends the edit. The typed values must be collected before it,
    // or they would be lost with the edit buffer.
    const bool emEdicao = editando(*MainTable);
    if (emEdicao) {
        for (int i = 0; i < MainTable->fieldCount(); ++i) {
            db::Field& f = MainTable->field(i);
            // The weights are left out so that putting the typed values back can't overwrite the
            // server's new weights with the earlier ones.
            if (f.fieldName() == QLatin1String("PESO_BRUTO") || f.fieldName() == QLatin1String("PESO_LIQUIDO"))
                continue;
            // Null is compared separately so that a field cleared by the clerk, or filled from
            // null, counts as typed even if the two values compare as equal.
            if (f.value() != f.oldValue() || f.isNull() != f.oldValue().isNull())
                digitados.append({f.fieldName(), f.value()});
        }
        MainTable->cancel();
    }
    for (const char* c : {"PESO_BRUTO", "PESO_LIQUIDO"})
        MainTable->refreshValue(QString::fromLatin1(c), q.fieldByName(c).value());
    // Example: the row was read with PESO_BRUTO 100, the clerk typed a new observation and the
    // server now has 120. The list holds only the observation; the cancel drops it, 120 goes in as
    // the stored weight, and the new edit gets the observation back as a pending change.
    if (emEdicao) {
        MainTable->edit();
        for (const auto& [nome, valor] : digitados) MainTable->fieldByName(nome).setValue(valor);
    }
}

void TF_NotasFiscaisDetalhe::Q_Item_SaidaAfterPost(db::DataSet& ds) {
    const auto texto = [&ds](const char* c) { return ds.fieldByName(c).asString(); };
    QString log = QStringLiteral("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: ") +
                  texto("ID_ITEM_SAIDA_PRODUTO") + QStringLiteral(" - Quantidade: ") + texto("QUANTIDADE") +
                  QStringLiteral(" - Peso: ") + texto("PESO") + QStringLiteral(" - Total: ") + texto("VALOR_TOTAL") +
                  QStringLiteral(" - Usuário: ") +
                  db::Query::scalar(QStringLiteral("SELECT USER FROM DUAL")).toString() + QStringLiteral(" - Data: ") +
                  DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    GravaLogAuditoria(log, QStringLiteral("update"), QStringLiteral("F_Faturamento_Nota_Saida"));
    // The item is written first, so the weights and the summary the server
    // computes from the items include this change.
    Q_Item_Saida.applyUpdates();
    // Only this method has the server reweigh the note. The procedure must run before
    // AtualizaPesosNota, which just reads back the weights stored by then.
    if (v_calculo_faturamento == QLatin1String("METODO_B")) {
        db::Query q(DataBaseName(), QStringLiteral("SP_CalculaPesoB"));
        q.sql().setText(QString::fromUtf8(kSqlCalculaPesoB));
        q.paramByName(QStringLiteral("SEQUENCIAL")).setAsFloat(Sequencial());
        q.execSql();
        AtualizaPesosNota();
    }
    // Last, so the summary is built from the stored item. The letter tells the kind of item: "F"
    // here, "S" and "D" in the handlers below. The note's key is passed twice because this note is
    // also the outgoing note.
    GerarTributacao(Sequencial(), QStringLiteral("F"), Sequencial(), Empresa());
}

void TF_NotasFiscaisDetalhe::Q_Item_ServicoBeforePost(db::DataSet& ds) {
    // Closed and reopened with this note's key, so the customer's UF compared below belongs to the
    // current note and not to an earlier opening.
    Q_UF.close();
    Q_UF.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(Sequencial());
    Q_UF.open();
    const QVariant cfop = ds.fieldByName("CODIGO_NATUREZA_OPERACAO").value();
    if (!cfop.isNull()) {
        db::Query q(DataBaseName(), QStringLiteral("Q_Natureza"));
        q.open(QString::fromUtf8(kSqlNaturezaSaida), {{QStringLiteral("CODIGO_NATUREZA_OPERACAO"), cfop}});
        // The lines below read the row found here, so they rely on Recusa not returning.
        if (q.isEmpty()) Recusa(QStringLiteral("Natureza de Operação inexistente !"));
        // The company's UF comes from the browser's company query while that is open, otherwise
        // from the note's own row.
        const QString ufEmpresa = F_NotasFiscais && F_NotasFiscais->Q_Empresa.active()
                                      ? F_NotasFiscais->Q_Empresa.fieldByName("UF").asString()
                                      : Campo("UF_EMPRESA").asString();
        const QString recusa = regras::ValidaNaturezaItemAvulso(
            valida_cfop == 1, ufEmpresa, Q_UF.fieldByName("UF_CLIENTE_FORNECEDOR").asString(),
            q.fieldByName("TIPO_NATUREZA").asString());
        if (!recusa.isEmpty()) Recusa(recusa);
        // Copied only after the nature was accepted, so the description stored with the item
        // matches its code.
        ds.fieldByName("DESCRICAO_NATUREZA_OPERACAO")
            .setValue(q.fieldByName("NOME").value());
    } else if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C")) {
        // A missing nature is refused only under METODO_C; with other methods the item goes on to
        // the checks below without one.
        Recusa(QStringLiteral("O campo natureza operação não pode ser nulo!"), ui::mtInformation);
    }
    verificaIcms(ds);
    if (!validaNCM(ds.fieldByName("CODIGO_NCM").asString())) throw Abort();
    zeraNegativos(ds);
}

void TF_NotasFiscaisDetalhe::Q_Item_ServicoAfterPost(db::DataSet&) {
    // Written and settled here, once: the summary reads the stored row (see the returned items).
    Q_Item_Servico.applyUpdates();
    Q_Item_Servico.commitUpdates();
    GerarTributacao(Sequencial(), QStringLiteral("S"), Sequencial(), Empresa());
}

void TF_NotasFiscaisDetalhe::Q_Item_DevolucaoBeforePost(db::DataSet& ds) {
    verificaIcms(ds);
    // The check below reads CODIGO_NCM, so the item's NCM is copied there first. Whatever
    // CODIGO_NCM held is replaced, also when NCM is null.
    ds.fieldByName("CODIGO_NCM").setValue(ds.fieldByName("NCM").value());
    if (!validaNCM(ds.fieldByName("CODIGO_NCM").asString())) throw Abort();
}

void TF_NotasFiscaisDetalhe::Q_Item_DevolucaoAfterPost(db::DataSet&) {
    // Written and settled here: the summary below reads the stored row, and the
    // record editor's own apply must not write it a second time (its guard would
    // take the first write for another clerk's change and refuse the save).
    Q_Item_Devolucao.applyUpdates();
    Q_Item_Devolucao.commitUpdates();
    GerarTributacao(Sequencial(), QStringLiteral("D"), Sequencial(), Empresa());
}

void TF_NotasFiscaisDetalhe::Q_Item_GadoAfterPost(db::DataSet& ds) {
    // The note's service row of the same animals follows the cattle row.
    const QVariant servico = ds.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value();
    // Cattle rows without a linked service row have nothing to carry over.
    if (servico.isNull()) return;
    // A link that finds no service row in this note also ends here, before the update, whose check
    // at the end would otherwise be asked about a row that isn't there.
    if (db::Query::scalar(QString::fromUtf8(kSqlServicoDoGado),
                          {{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), servico},
                           {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), Sequencial()}},
                          0)
            .toInt() == 0)
        return;
    db::Query q(DataBaseName(), QStringLiteral("Q_ServicoDoGado"));
    q.sql().setText(QString::fromUtf8(kSqlGravaServicoDoGado));
    // Each name serves both as a parameter of the update and as a column of the cattle row, so an
    // addition must exist in both.
    for (const char* c : {"DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL",
                          "SITUACAO_TRIBUTARIA_ICMS", "SITUACAO_TRIBUTARIA_IPI"})
        q.paramByName(QString::fromLatin1(c)).setValue(ds.fieldByName(c).value());
    // The nature the clerk sees and changes on the cattle form is the service row's own.
    q.paramByName(QStringLiteral("CFOP")).setValue(ds.fieldByName("CODIGO_NATUREZA_OPERACAO").value());
    q.paramByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO")).setValue(servico);
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(Sequencial());
    // The service row as listed beside the cattle row: found by the description
    // the cattle row had, with the nature read. Another clerk's change to it
    // since refuses the save, the cattle row with it.
    q.paramByName(QStringLiteral("DESCRICAO_LIDA")).setValue(ds.fieldByName("DESCRICAO").oldValue());
    q.paramByName(QStringLiteral("CFOP_LIDO")).setValue(ds.fieldByName("CODIGO_NATUREZA_OPERACAO").oldValue());
    q.execSql();
    // Must directly follow execSql, since it judges the outcome of that statement.
    db::requireWritten(q, QString::fromUtf8(kSqlServicoDoGado),
                       {{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), servico},
                        {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), Sequencial()}});
}

} // namespace zelta
