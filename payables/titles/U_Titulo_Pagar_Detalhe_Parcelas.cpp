// "G&erar Parcelas" of the payable-title detail window: the title is saved
// first, the instalment dialog is filled for contract registration or for a
// plain title and shown; afterwards the window edits the last instalment
// written (or stays on the title), except in contract registration, where it
// closes.
#include "payables/titles/U_GerarParcelasContasPagar.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "frame/U_ZELTA.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

// The dialog is modal, so the steps after showModal work on what it has already written. The value
// is required first, because the instalments are worked out from it.
void TF_Titulo_Pagar_Detalhe::b_parcelaClick() {
    db::Query& q = lista_->Q_TituloPagar;
    db::Field& valor = q.fieldByName("VALOR");
    if (valor.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Valor deve ser digitado !"), ui::mtError, ui::mbOK);
        FocaControle(DBEdit4);
        return;
    }
    GeraCustoTituloPagar();
    // A title that is settled, or not being edited, goes on to the dialog without being saved
    // here.
    if (AtivaOuDesativa && q.fieldByName("DATA_BAIXA").isNull() &&
        (q.state() == db::State::Edit || q.state() == db::State::Insert)) {
        if (ModoDevolucao()) Gravar(q);
        else Grava();
    }
    // The dialog is created once and reused, so its fields are filled again on every click; a
    // value left out would remain from the previous title.
    if (!F_GerarParcelasContasPagar) F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(this, this);
    TF_GerarParcelasContasPagar& dialogo = *F_GerarParcelasContasPagar;
    const core::Decimal valorTitulo = valor.asDecimal();
    const db::Field& vencimento = q.fieldByName("DATA_VENCIMENTO_ORIGINAL");
    dialogo.Label7->setText(ui::valueText(ui::ValueKind::Money, valorTitulo));
    dialogo.cxDateEdit1->setDate(vencimento.isNull() ? QDate() : vencimento.asDateTime().date());
    const bool contrato = lista_->v_CadastroContrato;
    for (QWidget* w : std::initializer_list<QWidget*>{dialogo.Label5, dialogo.Label6, dialogo.Label8}) w->setVisible(contrato);
    if (contrato) {
        // The number of instalments is the contract value over the title value, to 4 decimals
        // rounded half up: 12000 over 1000 gives 12, and 10000 over 3000 gives 3.3333. A zero
        // title leaves the field blank, which avoids dividing by zero.
        dialogo.Edit1->setText(valorTitulo.isZero() ? QString()
                                                    : lista_->v_ValorContrato.divided(valorTitulo, 4, core::Rounding::HalfUp).toString());
        dialogo.prazo->button(0)->setChecked(true);
        dialogo.showModal();
        close();
        return;
    }
    dialogo.Edit1->setText(QStringLiteral("1"));
    dialogo.prazo->button(2)->setChecked(true);
    dialogo.showModal();

    // The window goes on with the last instalment written, or with the title.
    const QVariant chave = dialogo.v_new_sequencial != 0 ? QVariant(dialogo.v_new_sequencial)
                                                         : q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    // A pending edit is dropped before the query is closed and pointed at another key; after the
    // save above, the stored title remains.
    if (q.state() == db::State::Edit || q.state() == db::State::Insert) q.cancel();
    q.close();
    // The text is replaced first and the parameters are bound after it, so the values belong to
    // the statement that is opened.
    if (!lista_->sql_titulo_pagar.isEmpty()) q.sql().setText(lista_->sql_titulo_pagar);
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    q.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual().trimmed());
    q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    q.open();
    q.edit();
    // The cost rows must follow the title now being edited, so they are read again for the new key
    // before their total.
    Q_Custo_Titulo_Pagar.close();
    Q_Custo_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    AbreTotalCusto();
    PageControl1->setActivePage(TabSheet1);
    // A disabled date field cannot take the focus, so the focus is then left where it is.
    if (DBDateEdit2->isEnabled()) FocaControle(DBDateEdit2);
    gerou_parcela = 1;
}

} // namespace zelta
