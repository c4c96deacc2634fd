// The earlier incoming note's link to an expense contract's title (group
// "Contrato Despesas" of the Dados tab): the contract of the supplier with
// something still pending, one of its open titles, and its due date against
// the entry date.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "incoming/detail/ContratoDespesaNota.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>

namespace zelta {

namespace {

// Ties the note's header to one title of an expense contract, working directly on the header
// fields the edits are bound to. The contract comes first: edtContratoExit checks it against the
// supplier and looks up its description. Then edtParcelaExit finds the open title and fills its
// key, due date, number and value. The two search buttons write their pick to the header and call
// the same exit handlers, so a picked value and a typed one pass the same checks. A refusal ends
// in recusa, which shows the message and does not return.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo = ui::mtWarning) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    zelta::abort();
}

} // namespace

// Keeps the controls returned by MontaControlesContrato in the members that the handlers below
// use, so it has to run before any of them. The layout cast needs grbContratoDespesas to have a
// QVBoxLayout already.
void TF_Nota_Entrada_Detalhe::MontaContrato() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    auto* grade = new QGridLayout();
    const detalhe_entrada::ControlesContrato c =
        detalhe_entrada::MontaControlesContrato(grbContratoDespesas, grade, fonte);
    edtContrato = c.contrato;
    btnContrato = c.btnContrato;
    txtContrato = c.descricao;
    edtParcela = c.parcela;
    btnParcela = c.btnParcela;
    txtValor = c.valor;
    edtDataVencimento = c.vencimento;
    static_cast<QVBoxLayout*>(grbContratoDespesas->layout())->addLayout(grade);
    ui::bindClick(btnContrato, this, &TF_Nota_Entrada_Detalhe::btnContratoClick);
    ui::bindClick(btnParcela, this, &TF_Nota_Entrada_Detalhe::btnParcelaClick);
    ui::bindExit(edtContrato, this, &TF_Nota_Entrada_Detalhe::edtContratoExit);
    ui::bindExit(edtParcela, this, &TF_Nota_Entrada_Detalhe::edtParcelaExit);
    ui::bindExit(edtDataVencimento, this, &TF_Nota_Entrada_Detalhe::edtDataVencimentoExit);
    // F3 goes through the button's own click and does nothing while the button is disabled.
    ui::bindKeyDown(edtContrato, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && btnContrato->isEnabled()) btnContrato->click();
    });
    ui::bindKeyDown(edtParcela, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && btnParcela->isEnabled()) btnParcela->click();
    });
}

// Clears the named header fields without posting them. A header in Browse is put in edit first,
// since its fields can only be written in an editing state; one already in Edit or Insert keeps
// its state and its pending changes.
void TF_Nota_Entrada_Detalhe::LimpaContrato(std::initializer_list<const char*> campos) {
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    for (const char* c : campos) n.fieldByName(c).clear();
}

void TF_Nota_Entrada_Detalhe::btnContratoClick(QObject*) {
    if (edtContrato->isVisible() && edtContrato->isEnabled()) edtContrato->setFocus();
    if (campo("CODIGO_FORNECEDOR").isNull()) {
        // The clearing has to come before recusa, because nothing after that call runs.
        LimpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
        recusa(QStringLiteral("É necessário informar o fornecedor!"));
    }
    if (!F_PesquisaGlobal5) return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        detalhe_entrada::SqlPesquisaContratos(),
        {{QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()},
         {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}},
        1, 1, 1, pgWordSearch, QString());
    // A cancelled search leaves the header untouched, and a browsed one is not put in edit.
    if (escolhido.isNull()) return;
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("ID_CONTRATO").setValue(escolhido);
    // Run by hand so that the picked contract gets the supplier check and the description a typed
    // one gets.
    edtContratoExit(btnContrato);
}

void TF_Nota_Entrada_Detalhe::edtContratoExit(QObject*) {
    const QString s = Situacao();
    // Outside situations A and D, leaving the edit must change nothing; the clearing and the
    // writes below would otherwise put a header that is only being viewed into edit.
    if (s != QLatin1String("A") && s != QLatin1String("D")) return;
    // Spaces count as empty. The title's key goes with the contract, so no title stays linked to a
    // contract that was removed.
    if (campo("ID_CONTRATO").isNull() || campo("ID_CONTRATO").asString().trimmed().isEmpty()) {
        LimpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA",
                       "SEQUENCIAL_TITULO_PAGAR"});
        return;
    }
    if (campo("CODIGO_FORNECEDOR").isNull()) {
        LimpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
        recusa(QStringLiteral("É necessário informar o fornecedor!"));
    }
    // A note pays only a contract of its own supplier.
    const QString outro = detalhe_entrada::RecusaContratoOutroFornecedor(
        campo("ID_CONTRATO").value(), campo("CODIGO_FORNECEDOR").value(), DataBaseName());
    // An empty text means no objection. The message was obtained before the clearing, which wipes
    // the contract it is about.
    if (!outro.isEmpty()) {
        LimpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA",
                       "SEQUENCIAL_TITULO_PAGAR"});
        recusa(outro);
    }
    const QVariant descricao = detalhe_entrada::DescricaoContrato(
        campo("ID_CONTRATO").value(), campo("CODIGO_FORNECEDOR").value(), campo("SEQUENCIAL_NOTA_ENTRADA").value(),
        DataBaseName());
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    // A contract with nothing pending keeps the typed id, without a name.
    n.fieldByName("DESCRICAO_CONTRATO").setValue(descricao);
    if (edtParcela->isVisible() && edtParcela->isEnabled()) edtParcela->setFocus();
}

void TF_Nota_Entrada_Detalhe::btnParcelaClick(QObject*) {
    if (edtParcela->isVisible() && edtParcela->isEnabled()) edtParcela->setFocus();
    if (campo("ID_CONTRATO").isNull()) {
        LimpaContrato({"NUMERO_TITULO"});
        recusa(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
    }
    if (!F_PesquisaGlobal5) return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        detalhe_entrada::SqlPesquisaParcelas(),
        {{QStringLiteral("ID_CONTRATO"), campo("ID_CONTRATO").value()},
         {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}},
        1, 2, 1, pgWordSearch, QString());
    // As with the contract, the header is opened for editing only once something was picked.
    if (escolhido.isNull()) return;
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(escolhido);
    // The search returns the title's key, so its number is looked up here. Both must be written
    // before the exit handler runs: with an empty NUMERO_TITULO it would clear the key just
    // chosen.
    n.fieldByName("NUMERO_TITULO").setValue(detalhe_entrada::NumeroTitulo(escolhido, DataBaseName()));
    edtParcelaExit(btnParcela);
}

// Turns the title's key or number into the full set of title fields, using the contract and the
// note as well to find it.
void TF_Nota_Entrada_Detalhe::edtParcelaExit(QObject*) {
    const QString s = Situacao();
    if (s != QLatin1String("A") && s != QLatin1String("D")) return;
    // An emptied number also drops the key and the value, so the header does not go on pointing to
    // a title the clerk can no longer see.
    if (campo("NUMERO_TITULO").isNull() || campo("NUMERO_TITULO").asString().trimmed().isEmpty()) {
        LimpaContrato({"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
        return;
    }
    if (campo("ID_CONTRATO").isNull()) {
        LimpaContrato({"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
        recusa(QStringLiteral("É necessário informar o contrato!"));
    }
    const detalhe_entrada::ParcelaContrato p = detalhe_entrada::ParcelaAberta(
        campo("ID_CONTRATO").value(), campo("SEQUENCIAL_TITULO_PAGAR").value(), campo("NUMERO_TITULO").asString(),
        campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    if (!p.achada) return;
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(p.sequencial);
    n.fieldByName("VENCIMENTO_PARCELA").setValue(p.vencimento);
    n.fieldByName("NUMERO_TITULO").setValue(p.numero);
    n.fieldByName("VALOR_TITULO").setAsDecimal(p.valor);
}

// Checks the due date only when contrato_despesa is 1. The entry date is passed without its time
// of day, so an entry on the 10th at 14:30 counts as the 10th. A refusal stops with the message
// but leaves the typed date in place.
void TF_Nota_Entrada_Detalhe::edtDataVencimentoExit(QObject*) {
    if (contrato_despesa != 1) return;
    const db::Field& vencimento = campo("VENCIMENTO_PARCELA");
    const db::Field& entrada = campo("DATA_ENTRADA");
    // This family lets an empty due date through.
    if (!vencimento.isNull() && !entrada.isNull() &&
        detalhe_entrada::VencimentoAntesDaEntrada(vencimento.value(), entrada.asDateTime().date()))
        recusa(QString::fromUtf8(detalhe_entrada::kMensagemVencimentoContrato), ui::mtError);
}

} // namespace zelta
