// The receivable-title window: collection species, bank, current account,
// interest and fine, and the discount date.
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

namespace zelta {

namespace {

void Branco(QWidget* w, bool sim) { HabilitaControle(w, sim); }

// Text made only of spaces counts as empty, just like null.
bool Vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

// Settings and flags are compared through this, so " metodo_c " equals METODO_C and a null value
// becomes an empty string that matches none of them.
QString Maiusculas(const QVariant& v) { return v.toString().trimmed().toUpper(); }

} // namespace

void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
    // The fields are cleared directly, so the record must already be in edit state; DBEdit8Exit
    // makes sure of that before calling.
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"}) campo(c).clear();
}

// Applies the same bank lock as DBEdit8Exit, but from the stored values and without changing any
// field. It acts only on titles of origin "D" that have a collection species.
void TF_Titulo_Receber_Novo_Detalhe::AplicaRegraBanco() {
    if (campo("ORIGEM").asString() != QLatin1String("D") || Vazio(campo("ID_ESPECIE_COBRANCA"))) return;
    const QString tipo =
        db::Query::scalar(QStringLiteral("SELECT TIPO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E"),
                          {{QStringLiteral("E"), campo("ID_ESPECIE_COBRANCA").value()}}, QString())
            .toString();
    // A bank-collection species brings its bank, unless a correspondent took over.
    const bool trava = tipo == QLatin1String("CO") && Vazio(campo("BANCO_CORRESPONDENTE"));
    // Locking is applied in every mode, while unlocking is held back in consultation, so a window
    // opened only for viewing never gains an editable bank here.
    if (trava || !browse_->consulta) {
        Branco(DBEdit27, !trava);
        b_banco->setEnabled(!trava);
    }
}

// Carries a change of collection species through the title: its description, bank, account, and
// the interest and fine rates. DBEdit4Exit later uses the rates stored here in mora and multa to
// fill the amounts.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit() {
    if (!EmEdicao()) return;
    const bool vazio = Vazio(campo("ID_ESPECIE_COBRANCA"));
    db::Query e(DataBaseName(), QStringLiteral("Q_EspecieCobranca"));
    if (!vazio)
        e.open(
            QStringLiteral(
                "SELECT DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM ZELTA_FIN.ESPECIE_COBRANCA "
                "WHERE ID_ESPECIE_COBRANCA = :E"),
            {{QStringLiteral("E"), campo("ID_ESPECIE_COBRANCA").value()}});
    const bool achou = !vazio && !e.isEmpty();
    campo("DESCRICAO_ESPECIE_COBRANCA")
        .setValue(vazio   ? QVariant(QStringLiteral("< Todos >"))
                  : achou ? e.fieldByName("DESCRICAO").value()
                          : QVariant());
    if (campo("ORIGEM").asString() != QLatin1String("D")) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit27, DBEditMora, DBEditMulta}) Branco(w, true);
        b_banco->setEnabled(true);
    } else {
        // The account belongs to the previous bank, so it is emptied before DBEdit27Exit has the
        // chance to bring the new bank's default.
        LimpaContaCorrente();
        if (!achou || e.fieldByName("TIPO").asString() != QLatin1String("CO")) {
            Branco(DBEdit27, true);
            b_banco->setEnabled(true);
            // Zero rates tell DBEdit4Exit that the species imposes nothing, and it then leaves
            // both fields open to typing.
            mora = multa = 0;
            Branco(DBEditMora, true);
            Branco(DBEditMulta, true);
        } else {
            campo("CODIGO_BANCO").setValue(e.fieldByName("CODIGO_BANCO").value());
            // The exit handler runs first because it compares the new bank with the one remembered
            // earlier, and that difference triggers the default account. The enter handler then
            // remembers the new bank. In the opposite order the two would be equal and no account
            // would be fetched.
            DBEdit27Exit();
            DBEdit27Enter();
            Branco(DBEdit27, false);
            b_banco->setEnabled(false);
            mora = e.fieldByName("PERCENTUAL_MORA_DIARIA").asDecimal();
            multa = e.fieldByName("MULTA").asDecimal();
        }
    }
    PageControl1Change(nullptr);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter() {
    // An empty bank is remembered as 0, which lets DBEdit27Exit compare the two as plain numbers.
    OldCodBanco = Vazio(campo("CODIGO_BANCO")) ? QVariant(0) : campo("CODIGO_BANCO").value();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit() {
    NewCodBanco = Vazio(campo("CODIGO_BANCO")) ? QVariant(0) : campo("CODIGO_BANCO").value();
    if (!EmEdicao() || Vazio(campo("CODIGO_BANCO"))) return;
    campo("NOME_BANCO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT NOME FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :B"),
                                    {{QStringLiteral("B"), campo("CODIGO_BANCO").value()}}, QVariant()));
    // The default account is sought only when the setting is 1 and the bank really changed.
    // Entering with bank 10 and leaving with 20 goes on; leaving with 10 keeps the account already
    // on the title.
    if (LeConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() != 1 ||
        NewCodBanco.toLongLong() == OldCodBanco.toLongLong())
        return;
    QString sql = QStringLiteral(
        "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA FROM ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.BANCO B "
        "WHERE CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE AND B.CODIGO_BANCO = :B");
    // Limits the default account to the title's company or to a company that has it registered as
    // a branch. :EMP exists in the text only in this case, so its value is bound under the same
    // condition below.
    if (nUtilizaEmpresaLocal == 1)
        sql += QStringLiteral(
            " AND (CC.CODIGO_EMPRESA = :EMP OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F "
            "WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))");
    db::Query c(DataBaseName(), QStringLiteral("Q_ContaPadrao"));
    c.sql().setText(sql);
    c.paramByName(QStringLiteral("B")).setValue(campo("CODIGO_BANCO").value());
    if (nUtilizaEmpresaLocal == 1) c.paramByName(QStringLiteral("EMP")).setValue(campo("CODIGO_EMPRESA").value());
    c.open();
    if (!c.isEmpty() && !Vazio(c.fieldByName("NUMERO_CONTA"))) {
        campo("SEQUENCIAL_CONTA_CORRENTE").setValue(c.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value());
        campo("NUMERO_CONTA").setValue(c.fieldByName("NUMERO_CONTA").value());
    }
}

// Writes the account's name into the title, or null when the account is not found, and returns
// whether it was. The joins require an agency and a bank, so an account lacking either counts as
// not found.
bool TF_Titulo_Receber_Novo_Detalhe::BuscarDadosConta(const QVariant& conta) {
    db::Query c(DataBaseName(), QStringLiteral("Q_DadosConta"));
    c.open(QStringLiteral("SELECT CC.NOME FROM ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.AGENCIA A, ZELTA_FIN.BANCO B "
                          "WHERE A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = A.CODIGO_BANCO "
                          "AND CC.SEQUENCIAL_CONTA_CORRENTE = :C"),
           {{QStringLiteral("C"), conta}});
    campo("NOME_CONTA_CORRENTE").setValue(c.isEmpty() ? QVariant() : c.fieldByName("NOME").value());
    return !c.isEmpty();
}

// Validates the account only while the title is unpaid and only when the account or bank differs
// from the last accepted pair. It may replace the account by its correspondent's, and finally
// remembers the pair for the next call.
void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    new_banco = campo("CODIGO_BANCO").value();
    new_conta = campo("SEQUENCIAL_CONTA_CORRENTE").value();
    db::Query& t = browse_->Q_Titulo_Receber;
    // Refuses the account in one place: message, clearing, focus back on the field, abort. The
    // code after each call reads the query's row or goes on to accept the account, so it counts on
    // the abort not returning.
    auto recusa = [&](const QString& texto, ui::MsgDlgType tipo, bool limpaNome) {
        PesquisarConta = true;
        ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
        // The record has to be in edit state before the fields can be cleared.
        if (t.state() == db::State::Browse) t.edit();
        campo("SEQUENCIAL_CONTA_CORRENTE").clear();
        if (limpaNome) campo("NOME_CONTA_CORRENTE").clear();
        FocaControle(DBEdit17);
        zelta::abort();
    };
    if (campo("DATA_BAIXA").isNull()) {
        // Compared as text, so a null and an empty value count as equal and do not trigger a
        // validation.
        const bool mudou = new_conta.toString() != old_conta.toString() || new_banco.toString() != old_banco.toString();
        if (!Vazio(campo("NUMERO_CONTA")) && mudou) {
            db::Query c(DataBaseName(), QStringLiteral("Q_ValidaConta"));
            c.open(QStringLiteral(
                       "SELECT /*PRG #4049*/ CC.NOME, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, A.CODIGO_BANCO, "
                       "B.NOME NOME_BANCO, B.BANCO_CORRESPONDENTE, CC.SEQ_CONTA_CORRESPONDENTE, CR.NUMERO_CONTA "
                       "NUMERO_CONTA_CORRES, "
                       "CR.NOME NOME_CONTA_CORRES, AR.CODIGO_BANCO BANCO_CONTA_CORRES, CC.CODIGO_EMPRESA "
                       "FROM ZELTA_FIN.CONTA_CORRENTE CC JOIN ZELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = "
                       "CC.SEQUENCIAL_AGENCIA "
                       "JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO "
                       "LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = "
                       "CC.SEQ_CONTA_CORRESPONDENTE "
                       "LEFT JOIN ZELTA_FIN.AGENCIA AR ON AR.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA "
                       "WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :C AND A.CODIGO_BANCO = :B"),
                   {{QStringLiteral("C"), campo("SEQUENCIAL_CONTA_CORRENTE").value()},
                    {QStringLiteral("B"), campo("CODIGO_BANCO").value()}});
            if (c.isEmpty())
                recusa(QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"), ui::mtError,
                       true);
            // The account's company is compared with CODIGO_EMPRESA_LOCAL, not CODIGO_EMPRESA, and
            // only when nUtilizaEmpresaLocal is 1.
            if (nUtilizaEmpresaLocal == 1 &&
                c.fieldByName("CODIGO_EMPRESA").asString() != campo("CODIGO_EMPRESA_LOCAL").asString())
                recusa(QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"),
                       ui::mtError, true);
            if (t.state() == db::State::Browse) t.edit();
            campo("NOME_CONTA_CORRENTE").setValue(c.fieldByName("NOME").value());
            const db::Field& correspondente = c.fieldByName("SEQ_CONTA_CORRESPONDENTE");
            // The direct path applies if the bank does not work through a correspondent or the
            // account names none, zero included. The correspondent fields are emptied so that none
            // remain from an earlier choice.
            if (c.fieldByName("BANCO_CORRESPONDENTE").asInteger() != 1 || correspondente.isNull() ||
                correspondente.asFloat() == 0) {
                campo("SEQUENCIAL_CONTA_CORRENTE")
                    .setValue(c.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value());
                campo("SEQ_CONTA_CORRESPONDENTE").clear();
                campo("BANCO_CORRESPONDENTE").clear();
            } else {
                // The bank works through a correspondent: the title is collected
                // on the correspondent's account, the chosen one is kept beside it.
                campo("SEQUENCIAL_CONTA_CORRENTE").setValue(correspondente.value());
                campo("CODIGO_BANCO").setValue(c.fieldByName("BANCO_CONTA_CORRES").value());
                campo("NUMERO_CONTA").setValue(c.fieldByName("NUMERO_CONTA_CORRES").value());
                campo("NOME_CONTA_CORRENTE").setValue(c.fieldByName("NOME_CONTA_CORRES").value());
                campo("SEQ_CONTA_CORRESPONDENTE")
                    .setValue(c.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value());
                campo("BANCO_CORRESPONDENTE").setValue(c.fieldByName("CODIGO_BANCO").value());
                campo("NUMERO_CONTA_CORRES").setValue(c.fieldByName("NUMERO_CONTA").value());
                campo("NOME_BANCO_CORRESPONDENTE").setValue(c.fieldByName("NOME_BANCO").value());
                campo("NOME_CONTA_CORRES").setValue(c.fieldByName("NOME").value());
            }
        } else if (new_conta.toString() != old_conta.toString() && !Vazio(campo("BANCO_CORRESPONDENTE"))) {
            // An inactive account cannot collect for the correspondent.
            const QVariant ativa = db::Query::scalar(
                QStringLiteral("SELECT ATIVA FROM ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C"),
                {{QStringLiteral("C"), campo("SEQUENCIAL_CONTA_CORRENTE").value()}}, QVariant());
            if (Maiusculas(ativa) == QLatin1String("N") || Maiusculas(ativa) == QLatin1String("0"))
                recusa(QStringLiteral("Número da conta inválido! Verifique!"), ui::mtWarning, false);
        }
        // Without an account number the key, names and correspondent data must not survive on
        // their own. Fields that are already null are not written to.
        if (Vazio(campo("NUMERO_CONTA")))
            for (const char* c :
                 {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE", "NOME_CONTA_CORRES",
                  "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
                if (!campo(c).isNull()) campo(c).clear();
    }
    // Read from the fields again, not from new_banco and new_conta, because a correspondent may
    // have replaced both. The next call then sees no change and does not validate the
    // correspondent's account as a new choice.
    old_banco = campo("CODIGO_BANCO").value();
    old_conta = campo("SEQUENCIAL_CONTA_CORRENTE").value();
}

// Turns the species' rates into the title's interest and fine whenever the value is left. Both
// depend on the value, so a changed amount recalculates them, but only in edit state and for
// origin "D".
void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit() {
    ConverteValorHoje();
    if (!EmEdicao() || campo("ORIGEM").asString() != QLatin1String("D")) return;
    const core::Decimal valor = campo("VALOR").asDecimal();
    if (mora != 0) {
        const bool metodoC = Maiusculas(LeConfiguracao(QStringLiteral("CALCULO_MORA"))) == QLatin1String("METODO_C");
        // METODO_C stores the rate itself; otherwise the daily amount is calculated to four
        // places. A value of 1000 with a rate of 0.033 gives 1000 x 0.033 / 100 = 0.33.
        campo("MORA_DIARIA").setAsDecimal(metodoC ? mora : (valor * mora).divided(100, 4, core::Rounding::HalfEven));
        Branco(DBEditMora, false);
    } else {
        Branco(DBEditMora, true);
    }
    if (multa != 0) {
        const bool metodoC = Maiusculas(LeConfiguracao(QStringLiteral("CALCULO_MULTA"))) == QLatin1String("METODO_C");
        // The choice runs the other way from the interest: here METODO_C calculates the amount and
        // the other case stores the rate. A value of 1000 with a fine of 2 gives 20 under METODO_C
        // and 2 otherwise.
        campo("MULTA").setAsDecimal(metodoC ? (valor * multa).divided(100, 4, core::Rounding::HalfEven) : multa);
        Branco(DBEditMulta, false);
    } else {
        Branco(DBEditMulta, true);
    }
}

// The date is opened as soon as the discount is entered, before its value is known; DBEdit7Exit
// closes it again through AjustaDataDesconto if no discount was given.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter() {
    DBDateDesconto->setEnabled(true);
    DBDateDesconto->dataLink().setReadOnly(false);
    ui::applyLook(DBDateDesconto, ui::Look::Editable);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit() {
    // An empty discount is stored as 0 only in edit state. AjustaDataDesconto treats null and 0
    // alike, so the date is closed in both cases.
    if (EmEdicao() && campo("DESCONTO").isNull()) campo("DESCONTO").setAsInteger(0);
    AjustaDataDesconto();
}

void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto() {
    const bool temDesconto = !campo("DESCONTO").isNull() && campo("DESCONTO").asDecimal() != 0;
    // With the discount field enabled and a discount other than zero, the date keeps its present
    // state. A disabled discount field always goes on to lock the date.
    if (DBEdit7->isEnabled() && temDesconto) return;
    // A discount date without a discount is removed, but only if the user could edit the discount;
    // with the field disabled the stored date is kept and merely locked.
    if (DBEdit7->isEnabled() && EmEdicao() && !campo("DATA_DESCONTO").isNull()) campo("DATA_DESCONTO").clear();
    DBDateDesconto->dataLink().setReadOnly(true);
    ui::applyLook(DBDateDesconto, ui::Look::ReadOnly);
}

} // namespace zelta
