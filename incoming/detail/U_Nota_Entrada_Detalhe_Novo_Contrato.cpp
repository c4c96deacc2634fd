// The expense-contract group of the incoming-invoice detail ("Contrato
// Despesas"): the supplier's contract with something pending, the open title
// the note pays, and its due date against the entry date.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/ContratoDespesaNota.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zelta {

namespace {

// Builds and runs the expense contract group: the contract, the instalment it pays and the due
// date. The two search buttons write the chosen key into the note's row and then call the exit
// handler of their field, so typing and picking share the same checks. The contract depends on
// CODIGO_FORNECEDOR and the instalment on ID_CONTRATO, so the fields have to be filled in that
// order. A refusal shows its message and throws Abort, which means any clearing or focusing must
// be done before it. The queries and rules themselves come from the detalhe_entrada helpers.
[[noreturn]] void recusaContrato(const QString& texto, ui::MsgDlgType tipo = ui::mtWarning) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    throw Abort();
}

// Does nothing for a control that is hidden or disabled. Qt reports a widget as not visible while
// its parent is hidden, so no field of the group takes the focus while the group box is hidden.
void foca(QWidget* w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

} // namespace

// Creates the group once, hidden, with its fields bound to the note list's data source, so they
// show and edit the same row that nota() returns to the handlers.
void TF_Nota_Entrada_Detalhe_Novo::CriaContrato() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    grbContratoDespesas = new QGroupBox(QStringLiteral("Contrato Despesas"), this);
    grbContratoDespesas->setObjectName(QStringLiteral("grbContratoDespesas"));
    const detalhe_entrada::ControlesContrato c =
        detalhe_entrada::MontaControlesContrato(grbContratoDespesas, new QGridLayout(grbContratoDespesas), fonte);
    // The members are filled before the binds below, because the binds take these pointers and the
    // F3 handlers read the button members later.
    edtContrato = c.contrato;
    btnContrato = c.btnContrato;
    txtContrato = c.descricao;
    edtParcela = c.parcela;
    btnParcela = c.btnParcela;
    txtValor = c.valor;
    edtDataVencimento = c.vencimento;
    // While this field is disabled, foca(edtParcela) has no effect and the focus stays where it
    // was.
    edtParcela->setEnabled(false);
    grbContratoDespesas->setVisible(false);
    ClientLayout()->addWidget(grbContratoDespesas);
    ui::bindClick(btnContrato, this, &TF_Nota_Entrada_Detalhe_Novo::btnContratoClick);
    ui::bindClick(btnParcela, this, &TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick);
    ui::bindExit(edtContrato, this, &TF_Nota_Entrada_Detalhe_Novo::edtContratoExit);
    ui::bindExit(edtParcela, this, &TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit);
    ui::bindExit(edtDataVencimento, this, &TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit);
    // F3 goes through the button's click and not straight to the handler, so the shortcut is
    // refused whenever the button is disabled.
    ui::bindKeyDown(edtContrato, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && btnContrato->isEnabled()) btnContrato->click();
    });
    ui::bindKeyDown(edtParcela, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && btnParcela->isEnabled()) btnParcela->click();
    });
}

// Shows the group when contrato_despesa is 1 and hides it for other values. The pointer test lets
// it be called before CriaContrato has run.
void TF_Nota_Entrada_Detalhe_Novo::mostraContrato() {
    if (grbContratoDespesas) grbContratoDespesas->setVisible(contrato_despesa == 1);
}

// Empties the named fields of the note. A note in Browse is first put into edit, as clearing a
// field is a write; one already in Edit or Insert keeps its state.
void TF_Nota_Entrada_Detalhe_Novo::limpaContrato(std::initializer_list<const char*> campos) {
    db::Query& n = nota();
    if (n.state() == db::State::Browse) n.edit();
    for (const char* c : campos) n.fieldByName(c).clear();
}

// Searches the contracts of the note's supplier. Without a supplier it clears the contract fields
// and refuses, since the search is bound to CODIGO_FORNECEDOR.
void TF_Nota_Entrada_Detalhe_Novo::btnContratoClick(QObject*) {
    foca(edtContrato);
    db::Query& n = nota();
    if (n.fieldByName("CODIGO_FORNECEDOR").isNull()) {
        limpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
        recusaContrato(QStringLiteral("É necessário informar o fornecedor!"));
    }
    if (!F_PesquisaGlobal5) return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        detalhe_entrada::SqlPesquisaContratos(),
        {{QStringLiteral("CODIGO_FORNECEDOR"), n.fieldByName("CODIGO_FORNECEDOR").value()},
         {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}},
        1, 1, 1, pgWordSearch, QString());
    // Leaving the search without a choice changes nothing, neither the row nor its state.
    if (escolhido.isNull()) return;
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("ID_CONTRATO").setValue(escolhido);
    // The exit handler checks the contract against the supplier and fills its description, so both
    // also happen for a contract taken from the search.
    edtContratoExit(btnContrato);
}

// Checks the contract in the row and completes it. An empty contract clears what hangs on it
// without a message, a missing supplier or a contract of another one is refused, and an accepted
// contract gets its description and passes the focus to the instalment.
void TF_Nota_Entrada_Detalhe_Novo::edtContratoExit(QObject*) {
    const QString s = situacao();
    // In other situations the handler leaves the row as it is, even when the contract is empty.
    if (s != QLatin1String("A") && s != QLatin1String("D")) return;
    db::Query& n = nota();
    const db::Field& contrato = n.fieldByName("ID_CONTRATO");
    // A code made of blanks counts as empty, not as a contract to look up.
    if (contrato.isNull() || contrato.asString().trimmed().isEmpty()) {
        limpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA",
                       "SEQUENCIAL_TITULO_PAGAR"});
        return;
    }
    if (n.fieldByName("CODIGO_FORNECEDOR").isNull()) {
        limpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
        recusaContrato(QStringLiteral("É necessário informar o fornecedor!"));
    }
    // A note pays only a contract of its own supplier.
    const QString outro = detalhe_entrada::RecusaContratoOutroFornecedor(
        contrato.value(), n.fieldByName("CODIGO_FORNECEDOR").value(), DataBaseName());
    // The returned text is both the verdict and the message: empty means accepted. The fields are
    // cleared and the focus set first because recusaContrato does not return.
    if (!outro.isEmpty()) {
        limpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA",
                       "SEQUENCIAL_TITULO_PAGAR"});
        foca(edtContrato);
        recusaContrato(outro);
    }
    const QVariant descricao =
        detalhe_entrada::DescricaoContrato(contrato.value(), n.fieldByName("CODIGO_FORNECEDOR").value(),
                                           n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    // Reached with an accepted contract whose note may still be in Browse, since the clearing
    // paths above are the ones that would have started the edit.
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("DESCRICAO_CONTRATO").setValue(descricao);
    foca(edtParcela);
}

// Searches the instalments of the chosen contract. It needs ID_CONTRATO, which is bound into the
// search, and refuses when that is null.
void TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick(QObject*) {
    foca(edtParcela);
    db::Query& n = nota();
    if (n.fieldByName("ID_CONTRATO").isNull()) {
        limpaContrato({"NUMERO_TITULO"});
        recusaContrato(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
    }
    if (!F_PesquisaGlobal5) return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        detalhe_entrada::SqlPesquisaParcelas(),
        {{QStringLiteral("ID_CONTRATO"), n.fieldByName("ID_CONTRATO").value()},
         {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}},
        1, 2, 1, pgWordSearch, QString());
    if (escolhido.isNull()) return;
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(escolhido);
    // The number must be in the row before edtParcelaExit is called. That handler takes a blank
    // NUMERO_TITULO as an instalment removed and would clear the key just written.
    n.fieldByName("NUMERO_TITULO").setValue(detalhe_entrada::NumeroTitulo(escolhido, DataBaseName()));
    edtParcelaExit(btnParcela);
}

// Completes the instalment from its number: key, due date and value are read together from
// ParcelaAberta, so they describe the same title. A blank number clears the link to the title
// without a message.
void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit(QObject*) {
    const QString s = situacao();
    if (s != QLatin1String("A") && s != QLatin1String("D")) return;
    db::Query& n = nota();
    const db::Field& numero = n.fieldByName("NUMERO_TITULO");
    if (numero.isNull() || numero.asString().trimmed().isEmpty()) {
        limpaContrato({"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
        return;
    }
    if (n.fieldByName("ID_CONTRATO").isNull()) {
        limpaContrato({"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
        recusaContrato(QStringLiteral("É necessário informar o contrato!"));
    }
    // Both the key and the typed number go to the lookup. After a search both are set; after
    // typing, the number is what the user entered and the key is whatever the row already held.
    const detalhe_entrada::ParcelaContrato p = detalhe_entrada::ParcelaAberta(
        n.fieldByName("ID_CONTRATO").value(), n.fieldByName("SEQUENCIAL_TITULO_PAGAR").value(), numero.asString(),
        n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    // When nothing is found the handler stops without a message and without writing to the row.
    if (!p.achada) return;
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(p.sequencial);
    n.fieldByName("VENCIMENTO_PARCELA").setValue(p.vencimento);
    n.fieldByName("NUMERO_TITULO").setValue(p.numero);
    // Stored as a decimal and not through a floating value, which keeps the cents of the title
    // exact.
    n.fieldByName("VALOR_TITULO").setAsDecimal(p.valor);
}

// Compares the due date with the entry date when the note pays an expense contract. It writes
// nothing to the row and reports a refusal as an error, where the other handlers of the group use
// a warning.
void TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit(QObject*) {
    if (contrato_despesa != 1) return;
    db::Query& n = nota();
    const db::Field& entrada = n.fieldByName("DATA_ENTRADA");
    if (entrada.isNull()) return;
    // The time of DATA_ENTRADA is dropped before comparing: an entry stamped 10 March 14:30 takes
    // part as 10 March, so the hour cannot decide the result.
    if (detalhe_entrada::VencimentoAntesDaEntrada(n.fieldByName("VENCIMENTO_PARCELA").value(),
                                                  entrada.asDateTime().date()))
        recusaContrato(QString::fromUtf8(detalhe_entrada::kMensagemVencimentoContrato), ui::mtError);
}

} // namespace zelta
