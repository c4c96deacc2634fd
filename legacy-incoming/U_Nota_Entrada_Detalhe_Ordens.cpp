// The detail window's "Ordem Compra" group: the orders the note delivers,
// linked through their dialog and unlinked with the orders' received
// quantities brought up to date in the same transaction.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "incoming/detail/OrdemCompraNota.h"

#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Ordem.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>

namespace zelta {

namespace {

// Both places that keep the one-order rule show this text: b_add_ordemClick before the dialog
// opens, and the row's BeforePost when a link is stored.
const QString kUmaOrdem = QStringLiteral(
    "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de Compra "
    "para a mesma nota fiscal. Por favor verifique.");

// Shows the text and then throws Abort, so it does not return to its caller.
// Q_Ordem_Compra_EntregueBeforePost relies on that: the lines after a refusal run only when the
// check passed.
void recusa(const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    throw Abort();
}

} // namespace

// Prepares the link query, hangs its handlers and builds the two buttons. It has to run before
// AbreOrdensCompra, which sets the buttons' state without testing whether they exist.
void TF_Nota_Entrada_Detalhe::LigaOrdensCompra() {
    // The payment term the order's supplier quoted in the purchase process.
    detalhe_entrada::PreparaOrdensEntregues(Q_Ordem_Compra_Entregue, Upd_Ordem_Compra_Entregue,
                                            PrazoPagamentoOrdem(QStringLiteral("O")));
    // The fields can be set up only once the query has them. findField lets a name that the result
    // lacks be skipped instead of failing.
    Q_Ordem_Compra_Entregue.afterOpen = [this](db::DataSet&) {
        for (const char* c : {"VALOR", "VALOR_TOTAL"})
            if (db::Field* f = Q_Ordem_Compra_Entregue.findField(QString::fromLatin1(c)))
                ui::setValueKind(*f, ui::ValueKind::Money);
        // The link names the order by its document number; the key comes from the order.
        for (const char* c : {"NUMERO_ORDEM", "ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "CODIGO_EMPENHO",
                              "PRAZO_PAGAMENTO", "DATA_EMISSAO", "VALOR", "VALOR_TOTAL"})
            if (db::Field* f = Q_Ordem_Compra_Entregue.findField(QString::fromLatin1(c))) f->setRequired(false);
    };
    // A new link takes its note from the header, the same key AbreOrdensCompra later selects by;
    // without it the row would belong to no note.
    Q_Ordem_Compra_Entregue.afterInsert = [this](db::DataSet& ds) {
        ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    };
    // The handler may throw Abort, which stops the post and so keeps a refused order out of the
    // dataset.
    Q_Ordem_Compra_Entregue.beforePost = [this](db::DataSet& ds) { Q_Ordem_Compra_EntregueBeforePost(ds); };

    auto* botoes = new QHBoxLayout();
    b_add_ordem = new ui::SpeedButton(QStringLiteral("b_add_ordem"), QStringLiteral("Adiciona"), GroupBox1);
    b_exclui_ordem = new ui::SpeedButton(QStringLiteral("b_exclui_ordem"), QStringLiteral("Exclui"), GroupBox1);
    botoes->addWidget(b_add_ordem);
    botoes->addWidget(b_exclui_ordem);
    botoes->addStretch(1);
    // GroupBox1 must already have a box layout, since the cast does not check it. Index 0 puts the
    // buttons ahead of what the group already holds.
    static_cast<QBoxLayout*>(GroupBox1->layout())->insertLayout(0, botoes);
    ui::bindClick(b_add_ordem, this, &TF_Nota_Entrada_Detalhe::b_add_ordemClick);
    ui::bindClick(b_exclui_ordem, this, &TF_Nota_Entrada_Detalhe::b_exclui_ordemClick);
}

// Reloads the note's links and then sets the buttons, in that order, because b_exclui_ordem
// depends on the rows just read. With SITUACAO "F" both buttons are disabled; on an open note
// without orders only b_add_ordem is enabled.
void TF_Nota_Entrada_Detalhe::AbreOrdensCompra() {
    Q_Ordem_Compra_Entregue.close();
    Q_Ordem_Compra_Entregue.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    // Orders are linked and unlinked only on an open note.
    const QString situacao = campo("SITUACAO").asString();
    const bool aberta = situacao != QLatin1String("C") && situacao != QLatin1String("F") && situacao != QLatin1String("R");
    b_add_ordem->setEnabled(aberta);
    b_exclui_ordem->setEnabled(aberta && !Q_Ordem_Compra_Entregue.isEmpty());
}

// Tells whether the note's category wants the order's date checked against the note's. NVL turns
// an unset flag into 0, and only the value 1 switches the check on.
bool TF_Nota_Entrada_Detalhe::validar_emissao_compra() {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(VALIDAR_EMISSAO_ORDEM_COMPRA, 0) FROM "
                                            "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                             {{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}}, 0,
                             DataBaseName())
               .toInt() == 1;
}

namespace {

// The limit holds only when the parameters are open, have a row and say 0. With the parameters
// closed or empty the answer is false, and several orders are accepted.
bool umaOrdemPorNota(TF_Nota_Entrada* lista) {
    db::Query& p = lista->Q_NotaEntradaParametro;
    return p.active() && !p.isEmpty() && p.fieldByName("PERMITE_VARIAS_ORDENS_COMPRA").asInteger() == 0;
}

// Counts what the database holds, not the rows of the dataset. A link that is still being posted
// is therefore not counted against itself in BeforePost.
int ordensVinculadas(const QVariant& nota) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE "
                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                             {{QStringLiteral("NOTA"), nota}}, 0, DataBaseName())
        .toInt();
}

} // namespace

// Saves the note, lets the clerk link an order in the dialog, then brings the window up to date
// and saves again. Each early return comes before the dialog, so no link is made on those paths.
void TF_Nota_Entrada_Detalhe::b_add_ordemClick(QObject*) {
    if (!b_add_ordem->isEnabled()) return;
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    const int itens = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA "
                                                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                        {{QStringLiteral("NOTA"), nota}}, 0, DataBaseName())
                          .toInt();
    // Asked before anything is saved: an answer other than yes leaves the header as it was. A note
    // without items skips the question.
    if (itens > 0 &&
        ui::Dialogs::messageDlg(QStringLiteral("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The note is saved before its order, because the link carries the note's key and the count
    // below reads the database.
    GravaCabecalho();
    // Refuses before the clerk types anything: with PERMITE_VARIAS_ORDENS_COMPRA 0, a note with no
    // link goes on to the dialog and a note with one stops here.
    if (umaOrdemPorNota(lista_) && ordensVinculadas(campo("SEQUENCIAL_NOTA_ENTRADA").value()) > 0) {
        ui::Dialogs::messageDlg(kUmaOrdem, ui::mtError, ui::mbOK);
        return;
    }
    {
        // The inner block destroys the dialog before the links are read again below.
        TF_Nota_Entrada_Detalhe_Ordem dialogo(this);
        dialogo.NovoRegistro(Q_Ordem_Compra_Entregue);
    }
    // The edits' exit handlers are called directly, as if the clerk had left them, and the header
    // is saved once more afterwards so that whatever they put in it is stored too.
    AbreOrdensCompra();
    PesoNota();
    DBEdit7Exit(DBEdit7);
    DBEdit6Exit(DBEdit29);  // the services value's exit
    GravaCabecalho();
}

// Removes the current link. The guard repeats the button's conditions, as there must be an open
// query with a row before del can be called.
void TF_Nota_Entrada_Detalhe::b_exclui_ordemClick(QObject*) {
    db::Query& q = Q_Ordem_Compra_Entregue;
    if (!b_exclui_ordem->isEnabled() || !q.active() || q.isEmpty()) return;
    // The link goes first and the orders' received quantities follow, in one
    // transaction, and only once the clerk has said yes.
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    try {
        // del only marks the row in the cached updates; applyUpdates sends the deletion. It must
        // come before AtualizaOrdemCompra, or the procedure would still find the link in the
        // table.
        ExecutaNaTransacao(q.database(), [&] {
            q.del();
            q.applyUpdates();
            db::Query atualiza(DataBaseName());
            atualiza.sql().setText(
                QStringLiteral("BEGIN zelta_mat.pkg_nota_entrada.AtualizaOrdemCompra(:sequencial_nota_entrada); END;"));
            atualiza.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(nota);
            atualiza.execSql();
        });
        // The cache is emptied only after the transaction has succeeded. Until then the deletion
        // stays pending, so that the handler below can still undo it.
        q.commitUpdates();
    } catch (...) {
        // On a failure the pending deletion is dropped and the links are read again, so the grid
        // shows the order as still linked. The exception then goes on to the caller.
        q.cancelUpdates();
        AbreOrdensCompra();
        throw;
    }
}

// Turns the typed document number into the order's key and copies the order's data to the link.
// Each refusal ends in Abort, so a row that fails a check is not posted.
void TF_Nota_Entrada_Detalhe::Q_Ordem_Compra_EntregueBeforePost(db::DataSet& ds) {
    const QVariant numero = ds.fieldByName("NUMERO_ORDEM").value();
    if (umaOrdemPorNota(lista_) && !numero.isNull() && ordensVinculadas(campo("SEQUENCIAL_NOTA_ENTRADA").value()) > 0)
        recusa(kUmaOrdem);
    // A null or blank number stops the post without a message.
    if (numero.isNull() || numero.toString().trimmed().isEmpty()) throw Abort();
    db::Query o(DataBaseName());
    // Both sides are trimmed, so " 123 " finds "123". Only the first row is used, and the ORDER BY
    // settles which: if the family has the number in 2021 and in 2022, the 2021 order is linked.
    o.open(QStringLiteral("SELECT /*PRG #1754*/ O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA, O.CODIGO_EMPENHO, "
                          "O.DATA_EMISSAO, O.VALOR_TOTAL, ") + PrazoPagamentoOrdem(QStringLiteral("O")) +
               QStringLiteral(" PRAZO_PAGAMENTO FROM ZELTA_MAT.ORDEM_COMPRA O "
                          "WHERE RTRIM(LTRIM(O.NUMERO_ORDEM)) = RTRIM(LTRIM(:NUMERO_ORDEM)) AND ") +
               CondicaoFamiliaFornecedor(QStringLiteral("O.CODIGO_FORNECEDOR")) +
               QStringLiteral(" ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"),
           {{QStringLiteral("NUMERO_ORDEM"), numero.toString()},
            {QStringLiteral("DOCUMENTO_FAMILIA"), [this] {
                 // The head office's document stands for the family when the note has one, else
                 // the supplier's own CNPJ.
                 const QString matriz = campo("CGC_MATRIZ").asString().trimmed();
                 return matriz.isEmpty() ? campo("CGC_FORNECEDOR").value() : QVariant(matriz);
             }()}});
    if (o.isEmpty()) recusa(QStringLiteral("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !"));
    for (const char* c : {"NUMERO_ORDEM_COMPRA", "ANO_ORDEM_COMPRA", "CODIGO_EMPENHO", "PRAZO_PAGAMENTO", "VALOR_TOTAL"})
        if (db::Field* f = ds.findField(QString::fromLatin1(c))) f->setValue(o.fieldByName(QString::fromLatin1(c)).value());
    ds.fieldByName("DATA_EMISSAO").setValue(o.fieldByName("DATA_EMISSAO").value());
    // The link's value starts as the order's whole total, so VALOR and VALOR_TOTAL are equal at
    // this point.
    ds.fieldByName("VALOR").setValue(o.fieldByName("VALOR_TOTAL").value());
    // Only the days are compared, without the time. An order of 10/05 is refused on a note of
    // 09/05 and accepted on one of 10/05; if either date is missing, the check is skipped.
    const QDate emissaoOrdem = o.fieldByName("DATA_EMISSAO").asDateTime().date();
    const QDate emissaoNota = campo("DATA_EMISSAO").asDateTime().date();
    if (validar_emissao_compra() && emissaoNota.isValid() && emissaoOrdem.isValid() && emissaoNota < emissaoOrdem)
        recusa(QStringLiteral("A emissão da ordem compra (") + emissaoOrdem.toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(") não pode ser maior que a emissão da nota (") +
               emissaoNota.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(") !"));
}

} // namespace zelta
