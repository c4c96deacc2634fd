// Commitment and cost object of the incoming note: their searches and exits.
// Under the unified chart of accounts the commitment is a ledger account and
// the texts say so.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/list/RegrasGravacaoNotaEntrada.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// Runs the search buttons and the field exits for four codes of the incoming note: commitment,
// cost object, requester and currency. A click handler opens a global search, writes the chosen
// code into the row returned by nota() and then calls the matching exit handler itself, so a
// picked code and a typed one go through the same lookup. The exit handler fills the description
// beside the code and, except for the currency, may refuse it with a message and an Abort. When
// plano_contas_unificado is 1, the commitment and cost object searches are narrowed by the ledger
// account tables.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// True while the row accepts field values. The click handlers call edit() only when this is false,
// so a note still being inserted stays in Insert.
bool emEdicao(const db::Query& n) { return n.state() == db::State::Edit || n.state() == db::State::Insert; }

// A warning on the editor that keeps the focus; the exit goes no further.
[[noreturn]] void recusa(QWidget* editor, const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
    // The focus goes back after the message closes and before the throw, because nothing after the
    // throw runs.
    editor->setFocus();
    throw Abort();
}

} // namespace

// Picks a commitment and hands it to DBEdit23Exit. A disabled button or a missing search form ends
// it before the focus moves or the row is touched.
void TF_Nota_Entrada_Detalhe_Novo::b_empenhoClick(QObject*) {
    if (!b_empenho->isEnabled() || !F_PesquisaGlobal5) return;
    DBEdit23->setFocus();
    db::Query& n = nota();
    // The inner select is closed under the alias X and has no outer WHERE yet. The unified chart
    // branch depends on that: it continues the text with a comma, a second table and its own
    // WHERE.
    QString sql = S(" SELECT X.* FROM( "
                    "SELECT /*PRG #1754*/ e.descricao \"Descrição\", e.Codigo_Empenho \"Código\""
                    "  FROM ZELTA_ger.Empenho e"
                    " Where ativo = 1 "
                    "   And tipo_empenho_financeiro = 1 "
                    ")X ");
    QList<std::pair<QString, QVariant>> binds;
    // Under the unified chart: the last-level accounts of the company or of the
    // head company it is a branch of (as the account check reads them).
    if (plano_contas_unificado == 1) {
        sql += S(", ZELTA_fis.conta_contabil cc WHERE X.\"Código\" = cc.conta "
                 "AND (cc.codigo_empresa = :CODIGO_EMPRESA OR cc.codigo_empresa IN "
                 "(SELECT f.codigo_empresa FROM ZELTA_fis.filial f WHERE f.codigo_empresa_filial = :CODIGO_EMPRESA)) "
                 "AND ZELTA_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0");
        // The SQL names :CODIGO_EMPRESA twice, for the company itself and for the branch lookup,
        // and this single entry serves both places.
        binds << std::pair{S("CODIGO_EMPRESA"), n.fieldByName("CODIGO_EMPRESA").value()};
    }
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, binds, 2, 1, 3, pgSingle, S("Descrição"));
    // A null result means nothing was chosen. Returning here leaves the note out of edit mode and
    // its present code untouched.
    if (escolhido.isNull()) return;
    if (!emEdicao(n)) n.edit();
    n.fieldByName("CODIGO_EMPENHO").setValue(escolhido);
    // Must come after the code is set, since the exit reads CODIGO_EMPENHO from the row and not
    // from the search result.
    DBEdit23Exit(b_empenho);
}

// Fills DESCRICAO_EMPENHO and then checks that the commitment is active and enabled for financial
// use. A refusal leaves the code in the row and holds the focus on the editor. Outside Edit and
// Insert it does nothing, so merely passing through the field of a note being viewed neither
// writes nor warns.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit23Exit(QObject*) {
    db::Query& n = nota();
    if (!emEdicao(n)) return;
    const QVariant codigo = n.fieldByName("CODIGO_EMPENHO").value();
    // Written before the test for an empty code, so blanking the field also goes through the
    // lookup instead of skipping it and leaving the earlier description in place.
    n.fieldByName("DESCRICAO_EMPENHO")
        .setValue(BuscaValor(S("ZELTA_ger.Empenho"), S("Descricao"), S("Codigo_Empenho"), QString(), codigo));
    if (DBEdit23->text().trimmed().isEmpty() || codigo.isNull()) return;
    const bool unificado = plano_contas_unificado == 1;
    // The ledger account is checked before the commitment's own flags. If this call throws, the
    // two flag checks below are not reached.
    if (unificado) verifica_conta_contabil(codigo);
    db::Query e(DataBaseName(), S("Q_Empenho"));
    e.open(S(" Select /*PRG #1754*/ ativo, tipo_empenho_financeiro from zelta_ger.empenho "
             "  Where codigo_empenho = :codigo_empenho"),
           {{S("codigo_empenho"), codigo}});
    if (e.isEmpty()) return;   // a code not set up passes
    // The inactive flag is tested first. A commitment with ativo 0 and tipo_empenho_financeiro 0
    // therefore gives just the deactivated message, because recusa does not return.
    if (e.fieldByName("ativo").asInteger() == 0)
        recusa(DBEdit23, unificado ? S("Conta Contábil Desativada!!") : S("Empenho Desativado!!"));
    if (e.fieldByName("tipo_empenho_financeiro").asInteger() == 0)
        recusa(DBEdit23, unificado ? S("Conta Contábil não ativada para Financeiro!!")
                                   : S("Empenho não ativado para Financeiro!!"));
}

// Picks a cost object among the active ones. Under the unified chart the list may be cut down to
// those tied to the account held in CODIGO_EMPENHO, so the commitment influences what is offered
// here.
void TF_Nota_Entrada_Detalhe_Novo::b_objeto_custoClick(QObject*) {
    if (!b_objeto_custo->isEnabled() || !F_PesquisaGlobal5) return;
    DBEdit24->setFocus();
    db::Query& n = nota();
    QString sql = S("SELECT /*PRG #1754*/ descricao \"Descrição\", Codigo_Objeto_Custo \"Código\""
                    "  FROM ZELTA_ger.Objeto_Custo"
                    " Where Ativo = 1 ");
    QList<std::pair<QString, QVariant>> binds;
    if (plano_contas_unificado == 1) {
        // Keep this call ahead of the test below, which reads Q_ContaContabil for the account of
        // the current commitment.
        verifica_conta_contabil(n.fieldByName("CODIGO_EMPENHO").value());
        // An account with several cost objects offers only its own.
        if (!Q_ContaContabil.isEmpty() && Q_ContaContabil.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1) {
            // Added when POSSUI_OBJETO_CUSTO is above 1. With 3 the search lists the objects tied
            // to the account; with 0 or 1 the text stays as built above and every active cost
            // object is offered. The fragment starts with And because the base select already ends
            // in a WHERE.
            sql += S(" And Codigo_Objeto_Custo in (select co.codigo_objeto_custo from ZELTA_fis.conta_contabil_objeto_custo co "
                     " where co.codigo_conta_contabil = :codigo_conta_contabil)");
            binds << std::pair{S("codigo_conta_contabil"), Q_ContaContabil.fieldByName("CODIGO_CONTA_CONTABIL").value()};
        }
    }
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, binds, 2, 1, 3, pgSingle, S("Descrição"));
    if (escolhido.isNull()) return;
    if (!emEdicao(n)) n.edit();
    n.fieldByName("CODIGO_OBJETO_CUSTO").setValue(escolhido);
    DBEdit24Exit(b_objeto_custo);
}

// Fills the cost object's description and refuses an inactive one. It is stricter than the
// commitment exit: a commitment code without a record passes there, while a cost object without a
// record is refused here.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit24Exit(QObject*) {
    db::Query& n = nota();
    if (!emEdicao(n)) return;
    const QVariant codigo = n.fieldByName("CODIGO_OBJETO_CUSTO").value();
    n.fieldByName("DESCRICAO_OBJETO_CUSTO")
        .setValue(BuscaValor(S("ZELTA_GER.Objeto_Custo"), S("Descricao"), S("Codigo_Objeto_Custo"), QString(), codigo));
    if (DBEdit24->text().trimmed().isEmpty() || codigo.isNull()) return;
    // A code not set up reads as inactive.
    const int ativo = db::Query::scalar(S("SELECT ativo from ZELTA_ger.objeto_custo"
                                          " where codigo_objeto_custo = :codigo_objeto_custo "),
                                        {{S("codigo_objeto_custo"), codigo}}, 0)
                          .toInt();
    // The 0 given to scalar as its default makes a missing record and a stored ativo of 0 take
    // this same path.
    if (ativo == 0) recusa(DBEdit24, S("Objeto de Custo não esta Ativo!!"));
}

} // namespace zelta

namespace zelta {

// The answer comes from the save rules of the note list, so a change to that rule also changes
// what this form reports.
bool TF_Nota_Entrada_Detalhe_Novo::PossuiBoletimPedidoCartao(const QVariant& sequencial_nota_entrada) {
    return notaentrada::PossuiBoletimPedidoCartao(sequencial_nota_entrada);
}

} // namespace zelta

namespace zelta {

// Picks the employee who made the request. The join with v_entidade keeps out employees whose
// id_entidade has no match in that view.
void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(QObject*) {
    if (!b_solicitante->isEnabled() || !F_PesquisaGlobal5) return;
    edtSolicitante->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("Select /*PRG #1754*/  f.nome \"Nome\", f.codigo_funcionario \"Código\" from zelta_rh.funcionario f, "
                       "zelta_ven.v_entidade e where f.id_entidade = e.id_entidade"),
        2, 1, 1, pgWordSearch, QStringLiteral("Nome"));
    if (escolhido.isNull()) return;
    db::Query& n = nota();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("CODIGO_FUNCIONARIO").setValue(escolhido);
    DBEdit11Exit(b_solicitante);
}

// Fills NOME from the employee code and then refuses an employee whose entity is inactive. A code
// that gives no name ends with a blank NOME and no message.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(QObject*) {
    db::Query& n = nota();
    const QVariant codigo = n.fieldByName("CODIGO_FUNCIONARIO").value();
    const QVariant nome = BuscaValor(QStringLiteral("ZELTA_rh.funcionario"), QStringLiteral("nome"),
                                     QStringLiteral("codigo_funcionario"), QString(), codigo);
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) return;
    n.fieldByName("NOME").setValue(nome);
    if (nome.isNull() || nome.toString().isEmpty()) return;
    const QVariant entidade = BuscaValor(QStringLiteral("ZELTA_rh.funcionario"), QStringLiteral("id_entidade"),
                                         QStringLiteral("codigo_funcionario"), QString(), codigo);
    // The activity flag belongs to the entity and not to the employee, hence the second lookup for
    // id_entidade. By now NOME is already written, so the refusal leaves both code and name
    // showing.
    if (EntidadeAtiva(entidade.toDouble()) == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o "
                                               "Cadastro de Entidades! "),
                                ui::mtError, ui::mbOK);
        edtSolicitante->setFocus();
        throw Abort();
    }
}

// Picks the currency through F_PesquisaGlobal, whose query, result column and search mode are
// members of the form rather than arguments of Open.
void TF_Nota_Entrada_Detalhe_Novo::b_moedaClick(QObject*) {
    if (!b_moeda->isEnabled() || !F_PesquisaGlobal) return;
    DBEdit31->setFocus();
    // The query is closed before its text is replaced. ResultField and WordSearch are set on each
    // opening too, since otherwise the values left by an earlier search would apply.
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(QStringLiteral("SELECT /*PRG #1754*/ descricao \"Descrição\", codigo_indice \"Código\""
                                                         "FROM ZELTA_FIN.indice "));
    // The code is the second column of the select above, so reordering those columns means
    // changing this number as well.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.isNull() || !escolhido.isValid()) return;
    db::Query& n = nota();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("CODIGO_INDICE").setValue(escolhido);
    DBEdit31Exit(b_moeda);
}

// Refreshes the currency description and refuses nothing, unlike the other exits here.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit(QObject*) {
    db::Query& n = nota();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) return;
    n.fieldByName("DESCRICAO_INDICE")
        .setValue(BuscaValor(QStringLiteral("ZELTA_fin.indice"), QStringLiteral("descricao"), QStringLiteral("codigo_indice"),
                             QString(), n.fieldByName("CODIGO_INDICE").value()));
}

} // namespace zelta
