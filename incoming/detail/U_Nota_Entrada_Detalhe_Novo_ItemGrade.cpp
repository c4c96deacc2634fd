// The items grid of the detail window: what follows an item's post (the
// note's totals and its automatic taxation), the questions before items are
// deleted, the incremental search, the tick column and the purchase-order
// history button.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "platform/db/MarkRows.h"

#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Field.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace zelta {

namespace {

// Takes no typing: the field combo is chosen from its list only.
class SemDigitacao : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key. Events other than key presses pass, so the mouse still
    // opens the list, and so do the arrows, Tab, Shift+Tab and F4, which choose from the list or
    // leave the combo.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        return k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_F4;
    }
};

} // namespace

// Builds the search row under the grid and hooks the item query's events. The key filter is a
// child of the combo and is destroyed with it.
void TF_Nota_Entrada_Detalhe_Novo::montaPesquisaItens(QGridLayout* itens) {
    auto* linha = new QHBoxLayout();
    cbCampoPesq = new QComboBox(TabSheetItens);
    cbCampoPesq->setObjectName(QStringLiteral("cbCampoPesq"));
    cbCampoPesq->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    cbCampoPesq->installEventFilter(new SemDigitacao(cbCampoPesq));
    edtPesq = new QLineEdit(TabSheetItens);
    edtPesq->setObjectName(QStringLiteral("edtPesq"));
    edtPesq->setPlaceholderText(QStringLiteral("Pesquisar item"));
    linha->addWidget(new QLabel(QStringLiteral("Pesquisar por"), TabSheetItens));
    linha->addWidget(cbCampoPesq);
    linha->addWidget(edtPesq, 1);
    itens->addLayout(linha, 4, 0, 1, 2);
    // activated comes from the clerk's choice and not from setCurrentIndex(), and it also comes
    // when the same entry is chosen again, so each choice starts a fresh search.
    connect(cbCampoPesq, QOverload<int>::of(&QComboBox::activated), this, [this] { cbCampoPesqClick(); });
    connect(edtPesq, &QLineEdit::textChanged, this, [this] { edtPesqChange(); });

    db::Query& it = Q_Item_Entrada;
    // Every edit or insert starts as an ordinary change. If the check column is then altered, its
    // onChange sets vSelecao to true before the post, and the post goes unchecked; the next edit
    // clears the flag again.
    it.beforeEdit = [this](db::DataSet&) { vSelecao = false; };
    it.beforeInsert = [this](db::DataSet&) { vSelecao = false; };
    it.beforeScroll = [this](db::DataSet&) { grd_ItensEntrada->collapseAll(); };
    it.afterScroll = [this](db::DataSet&) { Q_Item_EntradaAfterScroll(); };
    grd_ItensEntrada->onDblClick = [this](QObject*) { b_modifica_item->click(); };
    if (Q_ItensOrdemCompra) Q_ItensOrdemCompra->afterScroll = [this](db::DataSet&) { ControlaBotaoHistoricoOC(); };
}

// The handler sits on the field object, so Q_Item_EntradaAfterOpen calls this at each opening of
// the query. A query without the column is left without the hook.
void TF_Nota_Entrada_Detalhe_Novo::marcaSelecaoItens() {
    // A tick of the grid's check column starts a selection: its posts are not checked.
    if (db::Field* s = Q_Item_Entrada.findField(QStringLiteral("SELECIONADO")))
        s->onChange = [this](db::Field&) { vSelecao = true; };
}

// Skipped while rows are being ticked, because ControlaBotaoHistoricoOC runs a query for each row
// reached. With the query closed or the column absent, the item window's edit is emptied rather
// than left with the former row's code.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterScroll() {
    if (vSelecao || db::markingRows(Q_Item_Entrada)) return;
    if (F_Item) {
        const db::Field* codigo =
            Q_Item_Entrada.active() ? Q_Item_Entrada.findField(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")) : nullptr;
        F_Item->Edit1->setText(codigo ? codigo->asString() : QString());
    }
    ControlaBotaoHistoricoOC();
}

// Saves the item, then redoes what depends on it, in this order: note totals, automatic taxation,
// totals again. The order matters because the totals and the taxation procedure work from the
// database, not from the grid.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterPost() {
    db::Query& it = Q_Item_Entrada;
    if (const db::Field* s = it.findField(QStringLiteral("SELECIONADO")); s && s->value() != s->oldValue()) return;
    if (it.fieldByName("CODIGO_MATERIAL").isNull()) return;
    // An item without a positive unit price and a positive merchandise value stops here, before
    // applyUpdates(): with a price of 10 and a merchandise value of 0, neither the totals nor the
    // taxation are touched.
    if (db::values::toDecimal(it.fieldByName("VALOR_UNITARIO_ITEM").value()) <= 0 ||
        db::values::toDecimal(it.fieldByName("VALOR_MERCADORIA").value()) <= 0)
        return;
    // Read before the totals are redone, so that the reopening of Q_SeriePlaca at the end names
    // the item just posted.
    const QVariant item = it.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value();
    // The row must be in the table before AtualizaValorNota(), whose SQL sums would otherwise miss
    // it. commitUpdates() then clears the pending changes that have been applied.
    it.applyUpdates();
    it.commitUpdates();
    // Discounts given item by item make the note's discount.
    if (F_Item && !DBEdit8->isEnabled()) F_Item->configurarCampoDesconto(0, core::Decimal(), QStringLiteral("S"));
    AtualizaValorNota();
    Valor_Total(nullptr);
    if (F_Item) {
        const bool grade = LeConfiguracao(QStringLiteral("COMPRA_GRADE")).toInt() == 1;
        F_Item->DBEdit1->setReadOnly(grade);
        F_Item->b_fornecedor->setEnabled(!grade);
    }
    const QVariant custo = LeConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    // The entry date is locked when the configured cost date is later than it. Equal dates, no
    // configured date or an invalid entry date leave it open.
    const QDate entrada = nota().fieldByName("DATA_ENTRADA").asDateTime().date();
    DBDateEdit1->setEnabled(!(!custo.isNull() && entrada.isValid() && custo.toDate() > entrada));
    // The automatic taxation is rebuilt from the items; the clerk's own rows ("M") stay.
    const QVariant chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    // A row with a null origin counts as automatic and goes too. The delete must come before the
    // procedure below, or the new rows would be removed with the old ones.
    db::Query apaga(DataBaseName());
    apaga.sql().setText(QStringLiteral("delete /*PRG# 4488*/ zelta_mat.tributacao_entrada where SEQUENCIAL_NOTA_ENTRADA = "
                                       ":SEQUENCIAL_NOTA_ENTRADA  and nvl(origem,'A') = 'A' "));
    apaga.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(chave);
    apaga.execSql();
    // The block commits by itself, which ends whatever transaction its session has open. A caller
    // that posts an item cannot count on rolling back earlier work of that session.
    db::Query gera(DataBaseName());
    gera.sql().setText(
        QStringLiteral("BEGIN\n zelta_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);\n  COMMIT; \nEND;"));
    gera.paramByName(QStringLiteral("sequencial_nota")).setValue(chave);
    gera.execSql();
    if (F_Item) {
        F_Item->Q_SeriePlaca.close();
        F_Item->Q_SeriePlaca.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item}});
    }
    // Summed a second time so that anything the procedure changed in the items reaches the note's
    // header.
    AtualizaValorNota();
}

// Carries the sums of the stored items to the note's header and saves it. Rows not yet applied are
// not counted. SUM skips nulls, so freights of 10, 5.50 and null give FRETE 15.50, and a note
// without items gets 0 through nvl.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota() {
    db::Query& n = nota();
    db::Query somas(DataBaseName());
    somas.open(QStringLiteral("SELECT nvl(SUM(t.valor_icms_st),0) as valor_total_icms_st, nvl(SUM(t.valor_frete),0) as valor_frete, "
                              "nvl(SUM(t.valor_imposto_importacao),0) as valor_imposto_importacao "
                              "FROM zelta_mat.item_entrada t  WHERE t.sequencial_nota_entrada = :sequencial_nota_entrada "),
               {{QStringLiteral("sequencial_nota_entrada"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    const auto soma = [&somas](const char* c) { return db::values::toDecimal(somas.fieldByName(QString::fromLatin1(c)).value()); };
    n.fieldByName("SUBSTITUICAO_ICMS").setAsDecimal(soma("valor_total_icms_st"));
    n.fieldByName("FRETE").setAsDecimal(soma("valor_frete"));
    n.fieldByName("VALOR_IMPOSTO_IMPORTACAO").setAsDecimal(soma("valor_imposto_importacao"));
    Grava();
    // Grava() is followed by a new edit so the clerk can go on changing the header; callers get
    // the note back in edit state.
    n.edit();
}

// Asks the questions for one item and deletes nothing itself; false means the clerk declined. The
// caller passes the same materiaisPerguntados for the whole selection, so what is added here is
// remembered for the next items.
bool TF_Nota_Entrada_Detalhe_Novo::ConfirmaExclusaoItem(const QVariant& item, const QVariant& material, const QList<QVariant>& selecao,
                                                        QList<QVariant>& materiaisPerguntados) {
    const QString banco = DataBaseName();
    // The default of scalar() is a null variant, so a null result means that no lot of the item
    // has printed labels.
    const bool etiquetas =
        !db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM ZELTA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = "
                                          ":SEQUENCIAL_ITEM_ENTRADA AND NVL(ETIQUETA_IMPRESSA, 0) = 1"),
                           {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item}}, QVariant(), banco)
             .isNull();
    if (etiquetas && ui::Dialogs::messageDlg(QStringLiteral("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a "
                                                            "exclusão as etiquetas deverão ser substituídas!Deseja continuar?"),
                                             ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return false;
    // The adjustment is the note's for a material: it goes only when the
    // selection takes every item of the note left with that material, so the
    // question is asked then, once for the material.
    if (materiaisPerguntados.contains(material)) return true;
    const QVariant chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    bool ajuste = !db::Query::scalar(QStringLiteral("select 1  from zelta_mat.conta_corrente_estoque_ajuste "
                                                    " WHERE codigo_material         = :codigo_material"
                                                    "   AND sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA"),
                                     {{QStringLiteral("codigo_material"), material}, {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}},
                                     QVariant(), banco)
                       .isNull();
    if (ajuste) {
        db::Query mesmos(banco);
        mesmos.open(QStringLiteral("SELECT /*PRG #1754*/ SEQUENCIAL_ITEM_ENTRADA FROM ZELTA_MAT.ITEM_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M"),
                    {{QStringLiteral("N"), chave}, {QStringLiteral("M"), material}});
        const auto selecionado = [&selecao](const QVariant& v) {
            return std::any_of(selecao.begin(), selecao.end(), [&v](const QVariant& s) { return s.toLongLong() == v.toLongLong(); });
        };
        // The first item of the material that is outside the selection turns the question off. If
        // the note has items 11 and 12 of one material, ticking only 11 asks nothing; ticking both
        // asks at item 11, and item 12 leaves early by the list. Keys are compared as integers so
        // that differing variant types do not matter.
        for (mesmos.first(); ajuste && !mesmos.eof(); mesmos.next())
            ajuste = selecionado(mesmos.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).value());
    }
    if (!ajuste) return true;
    materiaisPerguntados << material;
    if (ui::Dialogs::messageDlg(QStringLiteral("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o "
                                               "ajuste será excluído também. Deseja Continuar?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return false;
    return true;
}

// Clearing the text fires edtPesqChange(), which returns at once on an empty text, so the grid
// stays on its row.
void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqClick() {
    edtPesq->clear();
    edtPesq->setFocus();
}

// Runs at each change of the text and moves the grid to a matching item. The note's key is part of
// the search, and a search without a match shows no message.
void TF_Nota_Entrada_Detalhe_Novo::edtPesqChange() {
    const QString texto = edtPesq->text();
    db::Query& it = Q_Item_Entrada;
    if (texto.isEmpty() || !it.active()) return;
    const QVariant chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const db::LocateOptions opcoes = db::LocateOption::CaseInsensitive | db::LocateOption::PartialKey;
    // The first entry of the combo searches by material code; any other state, including no
    // choice, searches by the beginning of the name.
    if (cbCampoPesq->currentIndex() == 0) {
        bool numero = false;
        const qlonglong codigo = texto.trimmed().toLongLong(&numero);
        // A text that is not a whole number, such as "12a", or one too large for 64 bits, is wiped
        // whole. The clear re-enters this method with an empty text, which ends there.
        if (!numero) {
            edtPesq->clear();
            return;
        }
        it.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;CODIGO_MATERIAL"), QVariantList{chave, codigo}, opcoes);
    } else {
        it.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL"), QVariantList{chave, texto}, opcoes);
    }
}

// The button shows only when the current item's material is also on a purchase order delivered by
// this note. With either query closed or empty it is hidden before any field is read.
void TF_Nota_Entrada_Detalhe_Novo::ControlaBotaoHistoricoOC() {
    if (!Q_Ordem_Compra_Entregue.active() || Q_Ordem_Compra_Entregue.isEmpty() || !Q_Item_Entrada.active() ||
        Q_Item_Entrada.isEmpty()) {
        b_Historico_OC->setVisible(false);
        return;
    }
    const QVariant material = Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").value();
    const QVariant achado = db::Query::scalar(
        QStringLiteral("  select ic.codigo_material  from ZELTA_MAT.ordem_compra_entregue oc, ZELTA_MAT.item_compra ic "
                       " where oc.numero_ordem_compra = ic.numero_ordem_compra and oc.ano_ordem_compra = ic.ano_ordem_compra "
                       "   and ic.codigo_material = :codigo_material and oc.sequencial_nota_entrada = :sequencial_nota_entrada"),
        {{QStringLiteral("codigo_material"), material},
         {QStringLiteral("sequencial_nota_entrada"), nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}},
        QVariant(), DataBaseName());
    // No matching row gives a null, which hides the button. The null test is needed because
    // toLongLong() turns a null into 0.
    b_Historico_OC->setVisible(!achado.isNull() && achado.toLongLong() == material.toLongLong());
}

} // namespace zelta
