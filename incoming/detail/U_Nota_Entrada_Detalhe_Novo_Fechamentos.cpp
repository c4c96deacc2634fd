// The closings an incoming note settles: a sales-commission entry of the
// supplier's representative ("Fechamento Comissão Venda"), or a purchase
// commission or purchase freight of the supplier's entity. A closing that does
// not fit is warned about and cleared; the clerk stays in the field.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/FechamentoComissaoNota.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

namespace {

// Null, hidden and disabled widgets are skipped without a word, so callers may pass whatever edit
// belongs to the field.
void foca(QWidget* w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

} // namespace

// One lambda builds both panels, so they differ only in names, caption and bound field. Both start
// hidden; mostraFechamentos decides later which one the clerk sees. Both edits write straight into
// the note header through the list form's data source.
void TF_Nota_Entrada_Detalhe_Novo::CriaFechamentos() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    // The caption, edit and button come back through the reference parameters, so the members are
    // already filled when the click and exit handlers are bound further down.
    const auto painel = [this, fonte](const char* nome, const char* rotulo, const char* edit, const char* campo,
                                      const char* botao, QLabel*& legenda, ui::DBEdit*& e, ui::SpeedButton*& b) {
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(nome));
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        legenda = new QLabel(QString::fromUtf8(rotulo), p);
        l->addWidget(legenda);
        e = new ui::DBEdit(QString::fromLatin1(edit), p);
        e->setDataSource(fonte);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(120);
        l->addWidget(e);
        b = new ui::SpeedButton(QString::fromLatin1(botao), QStringLiteral("..."), p, QStringLiteral("Pesquisa (F3)"));
        l->addWidget(b);
        l->addStretch(1);
        p->setVisible(false);
        ClientLayout()->addWidget(p);
        // The capture copies the pointer that b refers to at this moment. The button must
        // therefore be created above; bound any earlier, F3 would work on a pointer not yet set.
        ui::bindKeyDown(e, this, [b](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && b->isEnabled()) b->click();
        });
        return p;
    };
    // The sales caption is fixed, so its label goes to a local and is not kept. The purchase label
    // is kept in a member because mostraFechamentos rewrites its text.
    QLabel* legendaVenda = nullptr;
    PnlContaCorrente = painel("PnlContaCorrente", "Fechamento Comissão Venda", "DBContaCorrente", "ID_CONTA_CORRENTE_AGENTE",
                              "SbtContaCorrente", legendaVenda, DBContaCorrente, SbtContaCorrente);
    Pnl_FechamentoComissaEntidade =
        painel("Pnl_FechamentoComissaEntidade", "Fechamento Comissão Compra", "DBE_ComissaoEntidade",
               "ID_CONTA_CORRENTE_ENTIDADE", "b_comissaoentidade", Lb_ComissaoEntidade, DBE_ComissaoEntidade, b_comissaoentidade);
    ui::bindClick(SbtContaCorrente, this, &TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick);
    ui::bindExit(DBContaCorrente, this, &TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit);
    ui::bindClick(b_comissaoentidade, this, &TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick);
    ui::bindExit(DBE_ComissaoEntidade, this, &TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit);
}

// Sales commission wins over both purchase kinds, so the two panels are not shown together. With
// valida_comissao off and only valida_fechamento_frete_compra on, the purchase panel appears
// captioned "Fechamento Frete Compra"; if valida_comissao_compra is on as well, the caption speaks
// of the commission.
void TF_Nota_Entrada_Detalhe_Novo::mostraFechamentos() {
    if (!PnlContaCorrente) return;
    PnlContaCorrente->setVisible(valida_comissao);
    Pnl_FechamentoComissaEntidade->setVisible(!valida_comissao && (valida_comissao_compra || valida_fechamento_frete_compra));
    Lb_ComissaoEntidade->setText(valida_comissao_compra ? QStringLiteral("Fechamento Comissão Compra")
                                                        : QStringLiteral("Fechamento Frete Compra"));
}

// Both searches filter by the supplier, so they ask this first. Only a null code is refused; the
// warning then sends the clerk to DBEdit1 and the caller stops.
bool TF_Nota_Entrada_Detalhe_Novo::fornecedorDoFechamento() {
    if (!nota().fieldByName("CODIGO_FORNECEDOR").isNull()) return true;
    ui::Dialogs::messageDlg(QStringLiteral("Informe o Fornecedor!"), ui::mtWarning, ui::mbOK);
    foca(DBEdit1);
    return false;
}

// The message comes before the clearing, so the clerk still sees the refused number while reading
// why. The cleared value stays pending in the header; nothing is posted here.
void TF_Nota_Entrada_Detalhe_Novo::recusaFechamento(const QString& aviso, const char* campo, QWidget* edit) {
    ui::Dialogs::messageDlg(aviso, ui::mtWarning, ui::mbOK);
    db::Query& n = nota();
    // A record that is only being browsed has to enter edit before its field can be written. One
    // already in edit or insert is left as it is.
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName(campo).clear();
    foca(edit);
}

// The chosen id goes through the same check as a typed one, so picking from the list does not get
// round the refusal rules.
void TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick(QObject*) {
    if (!fornecedorDoFechamento() || !valida_comissao || !F_PesquisaGlobal5) return;
    db::Query& n = nota();
    const QVariant id = F_PesquisaGlobal5->Open(detalhe_entrada::SqlPesquisaComissaoVenda(),
                                                {{QStringLiteral("FORNECEDOR"), n.fieldByName("CODIGO_FORNECEDOR").value()},
                                                 {QStringLiteral("NOTA"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}},
                                                4, 1, 1, pgWordSearch, QString());
    // A null answer means nothing was chosen; the field keeps its earlier value and the header is
    // not put into edit.
    if (id.isNull()) return;
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("ID_CONTA_CORRENTE_AGENTE").setValue(id);
    // Setting the field from code does not count as leaving the edit, so the check is called by
    // hand.
    DBContaCorrenteExit(SbtContaCorrente);
}

// RecusaComissaoVenda answers with the text of the refusal, and an empty text means the closing is
// accepted. The note's own number goes along with the supplier to be judged.
void TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit(QObject*) {
    db::Query& n = nota();
    const db::Field& id = n.fieldByName("ID_CONTA_CORRENTE_AGENTE");
    // An empty or blank field is accepted without a message, which also lets the clerk leave the
    // edit right after a refusal has cleared it.
    if (!valida_comissao || id.isNull() || id.asString().trimmed().isEmpty()) return;
    const QString aviso = detalhe_entrada::RecusaComissaoVenda(id.value(), n.fieldByName("CODIGO_FORNECEDOR").asString(),
                                                               n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    if (!aviso.isEmpty()) recusaFechamento(aviso, "ID_CONTA_CORRENTE_AGENTE", DBContaCorrente);
}

void TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick(QObject*) {
    if (!fornecedorDoFechamento() || !(valida_comissao_compra || valida_fechamento_frete_compra) || !F_PesquisaGlobal5)
        return;
    db::Query& n = nota();
    // The type is derived from valida_comissao_compra alone: when both purchase flags are on,
    // commission is searched, in step with the caption.
    const QVariant id =
        F_PesquisaGlobal5->Open(detalhe_entrada::SqlPesquisaFechamentoCompra(),
                                {{QStringLiteral("TIPO"), detalhe_entrada::TipoFechamentoCompra(valida_comissao_compra)},
                                 {QStringLiteral("NOTA"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                                 {QStringLiteral("FORNECEDOR"), n.fieldByName("CODIGO_FORNECEDOR").value()}},
                                4, 1, 1, pgWordSearch, QString());
    if (id.isNull()) return;
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(id);
    DBE_ComissaoEntidadeExit(b_comissaoentidade);
}

// The type passed here is computed exactly as in the search, so a closing offered by the list is
// judged under the same kind.
void TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit(QObject*) {
    db::Query& n = nota();
    const db::Field& id = n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE");
    if (!(valida_comissao_compra || valida_fechamento_frete_compra) || id.isNull() || id.asString().trimmed().isEmpty())
        return;
    const QString aviso = detalhe_entrada::RecusaFechamentoCompra(
        id.value(), detalhe_entrada::TipoFechamentoCompra(valida_comissao_compra), n.fieldByName("CODIGO_FORNECEDOR").asString(),
        n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    if (!aviso.isEmpty()) recusaFechamento(aviso, "ID_CONTA_CORRENTE_ENTIDADE", DBE_ComissaoEntidade);
}

} // namespace zelta
