// The "Ordem Compra" group of the incoming-invoice detail: the purchase
// orders the invoice delivers, linked through their dialog, and unlinked
// with the orders' received quantities brought up to date in the same
// transaction as the deletion.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/OrdemCompraNota.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"

#include <QScopeGuard>

namespace zelta {

using namespace detalhe_entrada;

namespace {

// Captions and messages in this unit carry accents, as in "Contábil", so the literals are
// converted as UTF-8 and not as Latin-1.
QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

// Needs the grid and both buttons to exist already, and must run before either click handler,
// because those use F_Ordem without a null test and it is created on the last line here.
void TF_Nota_Entrada_Detalhe_Novo::criaOrdensEntregues() {
    PreparaOrdensEntregues(Q_Ordem_Compra_Entregue, Upd_Ordem_Compra_Entregue);
    // Set on each open and not once, since the add button closes its work by opening this query
    // again.
    Q_Ordem_Compra_Entregue.afterOpen = [this](db::DataSet&) {
        ui::setValueKinds(Q_Ordem_Compra_Entregue,
                          {{"VALOR", ui::ValueKind::Money}, {"VALOR_TOTAL", ui::ValueKind::Money}});
    };
    Q_Ordem_Compra_Entregue.beforePost = [this](db::DataSet&) { Q_Ordem_Compra_EntregueBeforePost(); };
    // A new link takes the note's key from the note's current row, so the dialog does not have to
    // supply it.
    Q_Ordem_Compra_Entregue.afterInsert = [this](db::DataSet& q) {
        q.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
    };
    grd_OrdemCompra->addColumn(S("grd_OrdemCompraCODIGO_EMPENHO"), S("CODIGO_EMPENHO"), S("Conta Contábil"), 90);
    grd_OrdemCompra->addColumn(S("grd_OrdemCompraPRAZO_PAGAMENTO"), S("PRAZO_PAGAMENTO"), S("Prazo Pagamento"), 160);
    b_add_ordem->setToolTip(S("Adiciona registro "));
    b_exclui_ordem->setToolTip(S("Exclui registro "));
    PopupMenuOrdem = new ui::PopupMenu(S("PopupMenuOrdem"), this);
    for (const auto& [nome, titulo, botao] : {std::tuple{"Adiciona3", "Adiciona", b_add_ordem}, std::tuple{"Exclui3", "Exclui", b_exclui_ordem}}) {
        ui::MenuItem* item = PopupMenuOrdem->addItem(S(nome), S(titulo));
        // A structured binding cannot be captured by a C++17 lambda, so the button is copied to a
        // plain pointer first.
        ui::SpeedButton* b = botao;
        connect(item, &QAction::triggered, this, [this, b] {
            // The enabled state is tested when the item is chosen, so the menu obeys whatever last
            // enabled or disabled the button.
            if (b->isEnabled()) ui::runGuarded(this, [b] { b->click(); });
        });
    }
    ui::setPopupMenu(grd_OrdemCompra, PopupMenuOrdem);
    ui::bindClick(b_add_ordem, this, &TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick);
    ui::bindClick(b_exclui_ordem, this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick);
    F_Ordem = new TF_Nota_Entrada_Detalhe_Ordem_Novo(this);
}

// Works in a fixed order: confirm, store the note, check the one-order rule, run the dialog,
// reload the links, recalculate, store again. The second store is what keeps the recalculated
// figures.
void TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick(QObject*) {
    if (!b_add_ordem->isEnabled()) return;
    db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // A null scalar means the note has no item row, so a note without items goes straight on. Any
    // answer other than Yes leaves before anything has been written.
    if (!db::Query::scalar(S("SELECT /*PRG #1754*/ 1 FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                           {{S("NOTA"), chave}})
             .isNull() &&
        ui::Dialogs::messageDlg(S("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The order is linked to a stored note.
    if (!editando(n)) n.edit();
    Grava();
    if (!editando(n)) n.edit();
    // The links must be loaded before the emptiness test below can tell whether an order is
    // already there.
    if (!Q_Ordem_Compra_Entregue.active()) Q_Ordem_Compra_Entregue.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    const db::Query& p = lista_->Q_NotaEntradaParametro;
    // The limit applies when the parameter row is loaded and holds 0. With 0 and one order linked
    // the click is refused; with 0 and none linked it goes on. A closed or empty parameter query
    // sets no limit.
    if (p.active() && !p.isEmpty() && p.fieldByName(S("PERMITE_VARIAS_ORDENS_COMPRA")).asInteger() == 0 &&
        !Q_Ordem_Compra_Entregue.isEmpty()) {
        ui::Dialogs::messageDlg(S("Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias "
                                  "Ordens de Compra para a mesma nota fiscal. Por favor verifique."),
                                ui::mtError, ui::mbOK);
        return;
    }
    // Rows posted on this query pass through Q_Ordem_Compra_EntregueBeforePost, which resolves the
    // typed order number and may refuse it.
    F_Ordem->NovoRegistro(Q_Ordem_Compra_Entregue);
    Q_Ordem_Compra_Entregue.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    PesoNota();
    // The field handlers are called by hand because the user has not left those edits, yet the
    // linked order may change what they work out.
    DBEdit7Exit(DBEdit7);
    Valor_Total(DBEdit29);
    if (!editando(n)) n.edit();
    Grava();
    if (!editando(n)) n.edit();
}

// Without an open query holding at least one row there is nothing to delete, and the click ends
// silently.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick(QObject*) {
    if (!b_exclui_ordem->isEnabled() || !Q_Ordem_Compra_Entregue.active() || Q_Ordem_Compra_Entregue.isEmpty()) return;
    const QVariant chave = nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // Asked first; the link goes and the orders' received quantities follow in one transaction.
    F_Ordem->OnCommit = [chave](bool exclusao) {
        // The callback receives a flag that tells deletions from other commits; for the others it
        // does nothing.
        if (!exclusao) return;
        // The procedure is given the note's key, not an order's, so this code need not remember
        // which order the deleted row named.
        executa(S(" begin \n zelta_mat.pkg_nota_entrada.AtualizaOrdemCompra(:sequencial_nota_entrada); \n end; "),
                {{S("sequencial_nota_entrada"), chave}});
    };
    // The dialog object is reused, so the callback is removed on every way out, exceptions
    // included. Otherwise it would stay set, holding this note's key.
    const auto limpa = qScopeGuard([this] { F_Ordem->OnCommit = nullptr; });
    F_Ordem->ExcluiRegistro(Q_Ordem_Compra_Entregue);
}

// A category that is missing, or whose flag is null, reads as 0 and so asks for no date check; 1
// is the value that turns it on.
bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra() const {
    return db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(VALIDAR_EMISSAO_ORDEM_COMPRA, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                               "WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                             {{S("CATEGORIA"), nota().fieldByName(S("SEQUENCIAL_CATEGORIA_ENTRADA")).value()}}, 0)
               .toInt() == 1;
}

// Fills the link from the order number typed and refuses what does not fit. Each refusal leaves by
// throwing Abort, so the steps after it do not run.
void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueBeforePost() {
    db::Query& link = Q_Ordem_Compra_Entregue;
    db::Query& n = nota();
    const auto recusa = [](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        throw Abort();
    };
    // Trimmed first, so a number made of blanks counts as empty and ends in the silent Abort
    // further down.
    const QString numero = link.fieldByName(S("NUMERO_ORDEM")).asString().trimmed();
    const db::Query& p = lista_->Q_NotaEntradaParametro;
    // The one-order rule is tested again here against the database view, whereas the add button
    // tests the rows loaded in the query.
    if (!numero.isEmpty() && p.active() && !p.isEmpty() && p.fieldByName(S("PERMITE_VARIAS_ORDENS_COMPRA")).asInteger() == 0 &&
        !db::Query::scalar(S("SELECT /*PRG #1754*/ 1 FROM ZELTA_MAT.V_ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                           {{S("NOTA"), n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}})
             .isNull())
        recusa(S("Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de Compra "
                 "para a mesma nota fiscal. Por favor verifique."));
    if (numero.isEmpty()) throw Abort();
    db::Query o(DataBaseName());
    // Both sides are trimmed, so a stored " 123 " matches a typed "123". The condition on the
    // supplier comes from SqlFamiliaFornecedor and takes its document from the note.
    o.open(S("SELECT /*PRG #1754*/ O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.CODIGO_EMPENHO, O.DATA_EMISSAO, "
             "SUBSTR(ZELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA), 1, 40) "
             "PRAZO_PAGAMENTO FROM ZELTA_MAT.ORDEM_COMPRA O WHERE RTRIM(LTRIM(O.NUMERO_ORDEM)) = RTRIM(LTRIM(:NUMERO_ORDEM)) AND ") +
               SqlFamiliaFornecedor(S("O.CODIGO_FORNECEDOR")),
           {{S("NUMERO_ORDEM"), numero}, {S("DOCUMENTO_FAMILIA"), DocumentoFamilia(n)}});
    // The query joins both conditions, so an empty result cannot tell an unknown order from one of
    // another supplier; the message names both.
    if (o.isEmpty()) recusa(S("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !"));
    // The user types NUMERO_ORDEM, but the link also stores the order's number and year columns,
    // copied here under the same names.
    for (const char* c : {"NUMERO_ORDEM_COMPRA", "ANO_ORDEM_COMPRA", "CODIGO_EMPENHO", "PRAZO_PAGAMENTO"})
        link.fieldByName(S(c)).setValue(o.fieldByName(S(c)).value());
    const QDate emissaoOrdem = o.fieldByName(S("DATA_EMISSAO")).asDateTime().date();
    const QDate emissaoNota = n.fieldByName(S("DATA_EMISSAO")).asDateTime().date();
    // The time of day was dropped above, so an order and a note of the same day pass. An order of
    // 11/05 on a note of 10/05 is refused. If either date is missing the check is skipped.
    if (validar_emissao_compra() && emissaoNota.isValid() && emissaoOrdem.isValid() && emissaoNota < emissaoOrdem)
        recusa(S("A emissão da ordem compra (") + emissaoOrdem.toString(S("dd/MM/yyyy")) +
               S(") não pode ser maior que a emissão da nota (") + emissaoNota.toString(S("dd/MM/yyyy")) + S(") !"));
}

} // namespace zelta
