// The receivable-title window: the lookups of the header, the exits of the
// local company, species and currency index, the typed account number, and
// the value at today's quotation.
#include "frame/C_PesquisaGlobal5.h"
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

// Blanks count as empty, so a field holding just spaces is treated like a null one by the exits
// below.
bool Vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

// The company restriction of the account lookups: the company or a company it is a branch of.
const char* const kRestricaoEmpresa =
    " AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// The column order matters in these lookups: callers ask for the result by its position, counted
// from one. Here the code is column 2, which is what b_clienteClick passes; a column inserted
// before it would make the lookup return something else.
const char* const kPesquisaCliente =
    "SELECT E.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\" FROM ZELTA_FIN.CLIENTE C, "
    "ZELTA_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = C.ID_ENTIDADE";
const char* const kPesquisaEmitente =
    "SELECT E.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\" FROM ZELTA_FIN.CLIENTE C, "
    "ZELTA_VEN.V_ENTIDADE E "
    "WHERE E.ID_ENTIDADE = C.ID_ENTIDADE";
// PERMISSAO_EMPRESA keeps the list to the companies for which it answers 1. Both the title's
// company and its local company are chosen from this same list.
const char* const kPesquisaEmpresa =
    "SELECT E.RAZAO_SOCIAL \"Empresa\", E.CODIGO_EMPRESA \"Código\" FROM ZELTA_FIS.EMPRESA E "
    "WHERE ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";
const char* const kPesquisaEspecie =
    "SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM ZELTA_FIN.ESPECIE_TITULO";
const char* const kPesquisaIndice = "SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM ZELTA_FIN.INDICE";
// Here the code comes first, unlike in the neighbouring lists, so its caller asks for column 1.
const char* const kPesquisaEspecieCobranca =
    "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM ZELTA_FIN.ESPECIE_COBRANCA";
const char* const kPesquisaBanco = "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM ZELTA_FIN.BANCO";

// One lookup window is created at the first use and shared through the global pointer. It has no
// parent, so closing a title window does not destroy it, and nothing here deletes it.
TF_PesquisaGlobal5& Pesquisa() {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    return *F_PesquisaGlobal5;
}

} // namespace

// --- Lookup buttons ------------------------------------------------------------------

QVariant TF_Titulo_Receber_Novo_Detalhe::Pesquisar(const QString& sql, const QList<std::pair<QString, QVariant>>& binds,
                                                   int resultado, pgStyle estilo, const QString& ordem) {
    // Most lookups go through this call, which fixes the fourth and fifth arguments of Open.
    // pesquisaContaCorrente calls Open itself because it needs another fourth argument.
    return Pesquisa().Open(sql, binds, resultado, 1, 3, estilo, ordem);
}

// Common end of the lookups. A null result leaves the title untouched and does not even put it in
// editing. Otherwise the title enters editing if it was just being browsed, the code is stored,
// and the edit's exit handler is called by hand. The value must be stored before that call,
// because the exits read the code from the field and not from the edit. saida may be null when a
// column has nothing that depends on it.
void TF_Titulo_Receber_Novo_Detalhe::AplicaPesquisa(QWidget* edit, const char* coluna, const QVariant& valor,
                                                    void (TF_Titulo_Receber_Novo_Detalhe::*saida)()) {
    if (valor.isNull()) return;
    db::Query& t = browse_->Q_Titulo_Receber;
    if (t.state() == db::State::Browse) t.edit();
    campo(coluna).setValue(valor);
    FocaControle(edit);
    if (saida) (this->*saida)();
}

// The pattern of the lookup buttons: Pesquisar is an argument, so the language has it finish
// before AplicaPesquisa starts, and the title is not touched while the user is still choosing.
void TF_Titulo_Receber_Novo_Detalhe::b_clienteClick() {
    FocaControle(DBEdit2);
    AplicaPesquisa(DBEdit2, "CODIGO_CLIENTE", Pesquisar(QString::fromUtf8(kPesquisaCliente), {}, 2),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
}

// The cedente is picked from the same customer list, so CODIGO_CEDENTE receives a customer code.
void TF_Titulo_Receber_Novo_Detalhe::btnCedenteClick() {
    FocaControle(edtCedente);
    AplicaPesquisa(edtCedente, "CODIGO_CEDENTE", Pesquisar(QString::fromUtf8(kPesquisaCliente), {}, 2),
                   &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick() {
    FocaControle(DBEdit14);
    AplicaPesquisa(DBEdit14, "CODIGO_CLIENTE_EMITENTE", Pesquisar(QString::fromUtf8(kPesquisaEmitente), {}, 2),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_representanteClick() {
    FocaControle(DBEdit16);
    QString sql = QStringLiteral(
        "SELECT E.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\" FROM ZELTA_FIN.REPRESENTANTE R, "
        "ZELTA_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = R.ID_ENTIDADE");
    QList<std::pair<QString, QVariant>> binds;
    // Only the customer's own agents, when the company works that way.
    if (LeConfiguracao(QStringLiteral("FILTRA_AGENTE_TITULO_RECEBER")).toInt() == 1) {
        sql += QStringLiteral(
            " AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE FROM "
            "ZELTA_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = :CLIENTE)");
        binds << std::pair{QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE").value()};
    }
    AplicaPesquisa(DBEdit16, "CODIGO_REPRESENTANTE", Pesquisar(sql, binds, 2),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_empresaClick() {
    FocaControle(DBEdit30);
    AplicaPesquisa(DBEdit30, "CODIGO_EMPRESA", Pesquisar(QString::fromUtf8(kPesquisaEmpresa), {}, 2),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_LocalClick() {
    FocaControle(DBEdit11);
    AplicaPesquisa(DBEdit11, "CODIGO_EMPRESA_LOCAL", Pesquisar(QString::fromUtf8(kPesquisaEmpresa), {}, 2),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
}

// The order is given by the column's caption, so the text must stay equal to the alias in
// kPesquisaEspecie, accents included.
void TF_Titulo_Receber_Novo_Detalhe::B_EspecieClick() {
    FocaControle(DBEdit12);
    AplicaPesquisa(DBEdit12, "CODIGO_ESPECIE",
                   Pesquisar(QString::fromUtf8(kPesquisaEspecie), {}, 2, pgSingle, QStringLiteral("Descrição")),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_indiceClick() {
    FocaControle(DBEdit13);
    AplicaPesquisa(DBEdit13, "CODIGO_INDICE", Pesquisar(QString::fromUtf8(kPesquisaIndice), {}, 2, pgSingle),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_empenhoClick() {
    FocaControle(DBEdit3);
    QString sql = QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM ZELTA_GER.EMPENHO E, "
        "ZELTA_GER.GRUPO_EMPENHO G "
        "WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') AND E.ATIVO = 1 "
        "AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    QList<std::pair<QString, QVariant>> binds;
    // Under the unified chart only the company's accounts of the last level.
    if (plano_contas_unificado == 1) {
        sql += QStringLiteral(
                   " AND E.CODIGO_EMPENHO IN (SELECT CC.CONTA FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE "
                   "ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") +
               QString::fromLatin1(kRestricaoEmpresa) + u')';
        binds << std::pair{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()};
    }
    AplicaPesquisa(DBEdit3, "CODIGO_EMPENHO", Pesquisar(sql, binds, 2, pgWordSearch, QStringLiteral("Código")),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick() {
    FocaControle(DBEdit15);
    QString sql = QStringLiteral(
        "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM ZELTA_GER.OBJETO_CUSTO O WHERE "
        "O.ATIVO = 1");
    QList<std::pair<QString, QVariant>> binds;
    // Outside the unified chart the cost objects are not tied to an account, and every active one
    // is offered.
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil();
        // An account with several cost objects offers only its own.
        db::Query c(DataBaseName(), QStringLiteral("Q_ContaObjetos"));
        c.open(QStringLiteral(
                   "SELECT CC.CODIGO_CONTA_CONTABIL, (SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
                   "WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) OBJETOS FROM ZELTA_FIS.CONTA_CONTABIL CC "
                   "WHERE CC.CONTA = :EMPENHO") +
                   QString::fromLatin1(kRestricaoEmpresa),
               {{QStringLiteral("EMPENHO"), campo("CODIGO_EMPENHO").value()},
                {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}});
        // The limit applies from two objects on. An account with 3 offers those 3; one with none
        // or a single one, or an account not found for the company, leaves the whole active list
        // open.
        if (!c.isEmpty() && c.fieldByName("OBJETOS").asInteger() > 1) {
            sql += QStringLiteral(
                " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM "
                "ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = :CONTA)");
            binds << std::pair{QStringLiteral("CONTA"), c.fieldByName("CODIGO_CONTA_CONTABIL").value()};
        }
    }
    AplicaPesquisa(DBEdit15, "CODIGO_OBJETO_CUSTO", Pesquisar(sql, binds, 2),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Especie_CobrancaClick() {
    FocaControle(DBEdit8);
    const QVariant v = Pesquisar(QString::fromUtf8(kPesquisaEspecieCobranca), {}, 1);
    // The null is passed on as it is. Converting it first would turn it into 0, which
    // AplicaPesquisa would take for a choice and store.
    AplicaPesquisa(DBEdit8, "ID_ESPECIE_COBRANCA", v.isNull() ? v : QVariant(v.toLongLong()),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_bancoClick() {
    FocaControle(DBEdit27);
    // The enter handler is run by hand before the lookup opens, while CODIGO_BANCO still holds the
    // former bank; the exit handler follows once the new one is stored.
    DBEdit27Enter();
    AplicaPesquisa(DBEdit27, "CODIGO_BANCO", Pesquisar(QString::fromUtf8(kPesquisaBanco), {}, 2),
                   &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit);
}

// Does not use AplicaPesquisa, because the lookup returns the account's internal id while the edit
// shows its number. The id is stored first, then the number and name are read back by that id, so
// the three fields describe the same account.
void TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick() {
    FocaControle(DBEdit17);
    const QVariant conta = pesquisaContaCorrente(5);
    if (conta.isNull()) return;
    db::Query& t = browse_->Q_Titulo_Receber;
    if (t.state() == db::State::Browse) t.edit();
    campo("SEQUENCIAL_CONTA_CORRENTE").setValue(conta);
    db::Query c(DataBaseName(), QStringLiteral("Q_ContaEscolhida"));
    c.open(
        QStringLiteral("SELECT NUMERO_CONTA, NOME FROM ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C"),
        {{QStringLiteral("C"), conta}});
    campo("NUMERO_CONTA").setValue(c.isEmpty() ? QVariant() : c.fieldByName("NUMERO_CONTA").value());
    campo("NOME_CONTA_CORRENTE").setValue(c.isEmpty() ? QVariant() : c.fieldByName("NOME").value());
    // The number came from the lookup and not from the keyboard. Clearing the flag last also
    // undoes a mark left by DBEdit17Change when NUMERO_CONTA was written above, so leaving the
    // edit does not search for the number again.
    PesquisarConta = false;
}

// Lists the accounts of the title's bank and returns the column asked for; both callers pass 5,
// the id. With no bank on the title the comparison with null matches no account.
QVariant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int coluna) {
    QString sql = QStringLiteral(
        "SELECT /*PRG #6025*/ CC.NUMERO_CONTA \"Conta\", CC.NOME \"Nome\", B.NOME \"Banco\", A.CODIGO_AGENCIA "
        "\"Agência\", "
        "CC.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.AGENCIA A, ZELTA_FIN.BANCO B "
        "WHERE A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = A.CODIGO_BANCO AND A.CODIGO_BANCO = "
        ":BANCO");
    QList<std::pair<QString, QVariant>> binds{{QStringLiteral("BANCO"), campo("CODIGO_BANCO").value()}};
    // When the local company is in use, the accounts are held to CODIGO_EMPRESA_LOCAL, not to the
    // title's CODIGO_EMPRESA. DBEdit17Exit adds the same restriction, so the typed number and the
    // list are judged by the same company.
    if (nUtilizaEmpresaLocal == 1) {
        sql += QString::fromLatin1(kRestricaoEmpresa);
        binds << std::pair{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA_LOCAL").value()};
    }
    // The word search runs over the account name.
    return Pesquisa().Open(sql, binds, coluna, 2, 3, pgWordSearch, QString());
}

// --- Exits of the local company, species and index --------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit() {
    // Just leaving the edit while the title is being browsed must not write to it, so the name is
    // refreshed only in editing. DBEdit12Exit keeps the same rule.
    if (!EmEdicao()) return;
    campo("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .setValue(
            db::Query::scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                              {{QStringLiteral("E"), campo("CODIGO_EMPRESA_LOCAL").value()}}, QVariant()));
}

// Refreshes the description beside the species code, whether the code was typed or came from
// B_EspecieClick, which calls this itself.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit() {
    if (!EmEdicao()) return;
    campo("DESCRICAO_ESPECIE_TITULO")
        .setValue(db::Query::scalar(
            QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :E"),
            {{QStringLiteral("E"), campo("CODIGO_ESPECIE").value()}}, QVariant()));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit() {
    const db::Field& indice = campo("CODIGO_INDICE");
    // An empty index counts as national currency. The codes are compared as text, so the setting
    // must be written just as the field gives its value.
    const bool outraMoeda =
        !Vazio(indice) && indice.asString() != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
    // The currency symbol follows the index even when the title is only being viewed, so it stands
    // outside the editing test; the quotation text and its label change only in editing. The
    // control is searched by name, and a window without it is accepted.
    if (auto* cifra = findChild<QWidget*>(QStringLiteral("DBTextCifra1"))) cifra->setVisible(outraMoeda);
    if (EmEdicao()) {
        campo("DESCRICAO_INDICE")
            .setValue(
                db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = :I"),
                                  {{QStringLiteral("I"), indice.value()}}, QVariant()));
        // The text for the screen is put together by the database: today's date there, then the
        // quotation with five decimals. The D in the mask takes the decimal mark from the
        // session's settings. With the national currency the field is not rewritten, only hidden.
        if (outraMoeda)
            campo("COTACAO_DIA")
                .setValue(db::Query::scalar(
                    QStringLiteral(
                        "SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - R$ ' || "
                        "TO_CHAR(ZELTA_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 'FM9999D00000') FROM DUAL"),
                    {{QStringLiteral("INDICE"), indice.value()}}, QVariant()));
        lbCotacaoDia->setVisible(outraMoeda);
        DBTextCotacaoDia->setVisible(outraMoeda);
    }
    // Every amount of the title shows as the value does.
    const QString formato = campo("VALOR").displayFormat();
    for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        if (db::Field* f = browse_->Q_Titulo_Receber.findField(QString::fromLatin1(c))) f->setDisplayFormat(formato);
    if (Q_Baixa.active())
        if (db::Field* f = Q_Baixa.findField(QStringLiteral("VALOR_RECEBIDO"))) f->setDisplayFormat(formato);
}

// --- Typed account number -------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change() {
    // Only a change made in editing marks the number as typed; the edit also changes when another
    // title is loaded, and that must not start a search.
    if (EmEdicao()) PesquisarConta = true;
}

// Turns a typed account number into an account. Without the mark from DBEdit17Change it does
// nothing, so passing through the edit costs no query.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit() {
    if (!PesquisarConta) return;
    // The mark is cleared before anything else because the message and the lookup below take the
    // focus from the edit; an exit raised by that finds the mark clear and returns at once.
    PesquisarConta = false;
    // Erasing the number erases the account: id and name go with it, so the title does not keep
    // pointing at an account that is no longer shown.
    if (Vazio(campo("NUMERO_CONTA"))) {
        campo("SEQUENCIAL_CONTA_CORRENTE").clear();
        campo("NOME_CONTA_CORRENTE").clear();
        return;
    }
    try {
        QString sql = QStringLiteral(
            "SELECT COUNT(*) FROM ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.AGENCIA A WHERE A.SEQUENCIAL_AGENCIA = "
            "CC.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = :BANCO AND CC.NUMERO_CONTA IN (:CONTA)");
        QList<std::pair<QString, QVariant>> binds{{QStringLiteral("BANCO"), campo("CODIGO_BANCO").value()},
                                                  {QStringLiteral("CONTA"), campo("NUMERO_CONTA").asString()}};
        if (nUtilizaEmpresaLocal == 1) {
            sql += QString::fromLatin1(kRestricaoEmpresa);
            binds << std::pair{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA_LOCAL").value()};
        }
        db::Query conta(DataBaseName(), QStringLiteral("Q_ContasNumero"));
        conta.sql().setText(sql);
        for (const auto& [nome, valor] : binds) conta.paramByName(nome).setValue(valor);
        conta.open();
        const int contas = conta.fields().at(0)->asInteger();
        if (contas < 2) {
            db::Query c(DataBaseName(), QStringLiteral("Q_ContaDigitada"));
            c.open(
                QStringLiteral(
                    "SELECT SEQUENCIAL_CONTA_CORRENTE, NOME FROM ZELTA_FIN.CONTA_CORRENTE WHERE NUMERO_CONTA = :CONTA"),
                {{QStringLiteral("CONTA"), campo("NUMERO_CONTA").asString()}});
            campo("SEQUENCIAL_CONTA_CORRENTE")
                .setValue(c.isEmpty() ? QVariant()
                                      : c.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value());
            campo("NOME_CONTA_CORRENTE")
                .setValue(c.isEmpty() ? QVariant() : c.fieldByName("NOME").value());
            return;
        }
        // From two matches on the number alone cannot decide, and the user picks from the same
        // list as the account button.
        ui::Dialogs::messageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a "
                                               "conta corrente desejada na pesquisa a seguir!"),
                                ui::mtWarning, ui::mbOK);
        const QVariant escolhida = pesquisaContaCorrente(5);
        campo("SEQUENCIAL_CONTA_CORRENTE").setValue(escolhida);
        // Giving up the choice also removes the typed number; otherwise the title would show a
        // number with no account id behind it.
        if (escolhida.isNull()) {
            campo("NUMERO_CONTA").clear();
            campo("NOME_CONTA_CORRENTE").clear();
        } else {
            BuscarDadosConta(escolhida);
        }
    } catch (const Abort&) {
        // Handlers are tried in order, so Abort is caught first and passed on, and the general
        // handler below does not treat it as a number that could not be resolved.
        throw;
    } catch (const std::exception&) {
        // A number that cannot be resolved leaves no half-chosen account behind.
        LimpaContaCorrente();
    }
}

// --- Quotations -----------------------------------------------------------------------

core::Decimal TF_Titulo_Receber_Novo_Detalhe::CotacaoIndiceHoje(const QVariant& indice) {
    // The day comes from DataHoraServidor, so a workstation with a wrong clock does not change the
    // quotation. Qt takes the empty QTime as midnight, which gives VALOR_INDICE a date without a
    // time of day.
    db::Query q(DataBaseName(), QStringLiteral("Q_CotacaoIndiceHoje"));
    q.open(
        QStringLiteral("SELECT ZELTA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL"),
        {{QStringLiteral("INDICE"), indice}, {QStringLiteral("DATA"), QDateTime(DataHoraServidor().date(), QTime())}});
    // A quotation of 1 leaves an amount unchanged when it is multiplied by it.
    if (q.isEmpty()) return 1;
    return q.fields().at(0)->asDecimal();
}

QString TF_Titulo_Receber_Novo_Detalhe::CifraMoeda(const QVariant& indice) {
    return db::Query::scalar(QStringLiteral("SELECT CIFRA FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"),
                             {{QStringLiteral("CODIGO_MOEDA"), indice}}, QString())
        .toString();
}

// Applies only to a title being inserted; the amounts of a stored one are not recomputed at
// today's rate.
void TF_Titulo_Receber_Novo_Detalhe::ConverteValorHoje() {
    if (!Inserindo()) return;
    const QVariant indice = campo("CODIGO_INDICE").value();
    const core::Decimal valor = campo("VALOR").asDecimal();
    const core::Decimal cotacao = CotacaoIndiceHoje(indice);
    // For index 1 the open value and the converted total are left as they are. For another index,
    // a value of 100 at a quotation of 5 gives VALOR_ABERTO 500 and keeps the original 100 in
    // VALOR_TOTAL_CONVERTIDO. VALOR_CONVERTIDO and VALOR_ATUALIZADO become 500 for either kind of
    // index.
    if (campo("CODIGO_INDICE").asInteger() != 1) {
        campo("VALOR_ABERTO").setAsDecimal(valor * cotacao);
        campo("VALOR_TOTAL_CONVERTIDO").setAsDecimal(valor);
    }
    campo("VALOR_CONVERTIDO").setAsDecimal(valor * cotacao);
    campo("VALOR_ATUALIZADO").setAsDecimal(valor * cotacao);
    // A new title has nothing liquidated: its exchange is the index on its
    // issue date, and the day's quotation that of the day before when the day has none.
    db::Query c(DataBaseName(), QStringLiteral("Q_Cotacao"));
    // Despite its name, :HOJE receives the issue date, so COTACAO_HOJE is also taken from that
    // date. DECODE falls back one day only when the index is exactly 0: with 0 on the issue date
    // and 5.20 the day before, VALOR_CAMBIO is 0 and COTACAO_HOJE is 5.20. It goes back a single
    // day, so two days at 0 in a row still give 0.
    c.open(
        QStringLiteral("SELECT ZELTA_FIN.VALOR_INDICE(:INDICE, :HOJE) VALOR_CAMBIO, "
                       "DECODE(ZELTA_FIN.VALOR_INDICE(:INDICE, :HOJE), 0, ZELTA_FIN.VALOR_INDICE(:INDICE, :HOJE - 1), "
                       "ZELTA_FIN.VALOR_INDICE(:INDICE, :HOJE)) COTACAO_HOJE FROM DUAL"),
        {{QStringLiteral("INDICE"), indice}, {QStringLiteral("HOJE"), campo("DATA_EMISSAO").value()}});
    // The fields are read without testing for an empty result, because a plain select from DUAL
    // returns exactly one row.
    campo("VALOR_CAMBIO").setAsDecimal(c.fieldByName("VALOR_CAMBIO").asDecimal());
    campo("COTACAO_HOJE").setAsDecimal(c.fieldByName("COTACAO_HOJE").asDecimal());
}

} // namespace zelta
