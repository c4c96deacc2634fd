// The "Distribuição Financeira" group of the Financeiro tab: the rows that
// spread the note's value over commitments, cost objects and accounts, their
// dialog, the rights that guard them, and the title buttons that wait for
// the distribution to match the note exactly.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "incoming/detail/DistribuicaoFinanceiraNota.h"
#include "incoming/detail/FechamentoComissaoNota.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Custo.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

using core::Decimal;

namespace {

// Keeps the distribution rows, their balance and the controls around them in step.
// LigaDistribuicao must run first: it prepares the queries, attaches the insert, post and scroll
// handlers and creates the buttons the other methods rely on. AbreTotalCusto is called after rows
// are added, changed, deleted or applied from a table, because the proposed value, the refusal to
// add and the title buttons all read Q_Total_Custo. The search methods return a code or null and
// serve this window as well as the row dialog. The commission and closing links of the header
// follow one pattern: search, write, then run the exit check.
void informa(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK); }

// A refusal of the row's save: the message, the focus back on the dialog's edit, and the save stopped.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    // A null, hidden or disabled edit is skipped. The focus has to be set before the throw, which
    // ends the function.
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
    throw Abort();
}

} // namespace

void TF_Nota_Entrada_Detalhe::LigaDistribuicao() {
    // The statements and the balance are the current family's (one rule for both).
    detalhe_entrada::PreparaDistribuicaoCusto(Q_DistribuicaoCusto, Upd_DistribuicaoCusto, Q_Total_Custo);
    // Fills a new row before the clerk sees it: its key from the sequence, the note it belongs to,
    // its origin and a proposed value.
    Q_DistribuicaoCusto.afterInsert = [this](db::DataSet& ds) {
        ds.fieldByName("ID_NOTA_ENTRADA_CUSTO").setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_ENTRADA_CUSTO")));
        ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
        // M marks a row entered here. Rows with origin A come from the items, and both the change
        // button and the delete button treat them differently.
        ds.fieldByName("ORIGEM").setAsString(QStringLiteral("M"));
        // The balance is reopened just before it is read. With A_DISTRIBUIR at 400.00 the new row
        // starts with VALOR 400.00; with no balance record VALOR is left unset.
        AbreTotalCusto();
        // What is still to distribute is proposed.
        if (!Q_Total_Custo.isEmpty()) ds.fieldByName("VALOR").setValue(Q_Total_Custo.fieldByName("A_DISTRIBUIR").value());
    };
    // Every post of a row goes through this check, whichever control started it, and an exception
    // thrown there keeps the row from being saved.
    Q_DistribuicaoCusto.beforePost = [this](db::DataSet& ds) { Q_DistribuicaoCustoBeforePost(ds); };
    // Rows the items distributed are not deleted here.
    Q_DistribuicaoCusto.afterScroll = [this](db::DataSet& ds) {
        // On a closed note the button's state is not decided here. The null test is needed because
        // this handler is attached before the buttons are created.
        if (Situacao() == QLatin1String("F") || !b_ExcluiCusto) return;
        const db::Field* origem = ds.findField(QStringLiteral("ORIGEM"));
        // An empty grid, a query without the ORIGEM column or a row of origin A disables the
        // button; a row of origin M enables it.
        b_ExcluiCusto->setEnabled(!ds.isEmpty() && origem && origem->asString() != QLatin1String("A"));
    };

    auto* botoes = new QHBoxLayout();
    b_AdicionaCusto = new ui::SpeedButton(QStringLiteral("b_AdicionaCusto"), QStringLiteral("Adiciona"), GrCusto);
    b_ModificaCusto = new ui::SpeedButton(QStringLiteral("b_ModificaCusto"), QStringLiteral("Modifica"), GrCusto);
    b_ExcluiCusto = new ui::SpeedButton(QStringLiteral("b_ExcluiCusto"), QStringLiteral("Exclui"), GrCusto);
    for (ui::SpeedButton* b : {b_AdicionaCusto, b_ModificaCusto, b_ExcluiCusto}) botoes->addWidget(b);
    botoes->addStretch(1);
    // The cast needs GrCusto to have a box layout already. Position 0 puts the buttons ahead of
    // what the group holds.
    static_cast<QBoxLayout*>(GrCusto->layout())->insertLayout(0, botoes);
    ui::bindClick(b_AdicionaCusto, this, &TF_Nota_Entrada_Detalhe::b_AdicionaCustoClick);
    ui::bindClick(b_ModificaCusto, this, &TF_Nota_Entrada_Detalhe::b_ModificaCustoClick);
    ui::bindClick(b_ExcluiCusto, this, &TF_Nota_Entrada_Detalhe::b_ExcluiCustoClick);
    // The double click calls the handler directly and not through the button, which is why
    // b_ModificaCustoClick tests the button's enabled state itself.
    DBGrid8->onDblClick = [this](QObject*) { ui::runGuarded(this, [&] { b_ModificaCustoClick(DBGrid8); }); };

    // The apportionment table: its key typed or searched (F3), its name beside it, and the apply button.
    if (!Panel9) return;
    // Reached only when Panel9 exists. Without it the four apportionment controls are neither
    // created nor bound, so their handlers are not connected to anything.
    auto* tabela = static_cast<QHBoxLayout*>(Panel9->layout());
    Edit2 = new QLineEdit(Panel9);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(90);
    SpeedButton2 = new ui::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("..."), Panel9);
    Label39 = new QLabel(Panel9);
    Label39->setObjectName(QStringLiteral("Label39"));
    SpeedButton3 = new ui::SpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("Aplicar"), Panel9);
    tabela->addWidget(new QLabel(QStringLiteral("Tabela"), Panel9));
    tabela->addWidget(Edit2);
    tabela->addWidget(SpeedButton2);
    tabela->addWidget(Label39, 1);
    tabela->addWidget(SpeedButton3);
    ui::bindExit(Edit2, this, &TF_Nota_Entrada_Detalhe::Edit2Exit);
    ui::bindClick(SpeedButton2, this, &TF_Nota_Entrada_Detalhe::SpeedButton2Click);
    ui::bindClick(SpeedButton3, this, &TF_Nota_Entrada_Detalhe::SpeedButton3Click);
    ui::ControlEvents::of(Edit2)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !SpeedButton2->isEnabled()) return;
        // Zeroing the key marks F3 as handled before the search opens.
        key = 0;
        ui::performClick(SpeedButton2);
    };
}

void TF_Nota_Entrada_Detalhe::SpeedButton2Click(QObject*) {
    Edit2->setFocus();
    // The search form is a global shared with other searches, created at first need and then kept.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1754*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM ZELTA_GER.TABELA_RATEIO"),
        {}, 1, 2, 1, pgWordSearch, QString());
    if (id.isNull()) return;
    Edit2->setText(id.toString());
    // Setting the text from code does not count as leaving the edit, so the name is looked up by
    // hand.
    Edit2Exit(Edit2);
}

// Shows the name of the typed table. An empty code, or one that finds no record, empties the
// label, so the name of an earlier table does not stay beside the new code.
void TF_Nota_Entrada_Detalhe::Edit2Exit(QObject*) {
    const QString id = Edit2->text().trimmed();
    Label39->setText(id.isEmpty() ? QString()
                                  : db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO FROM ZELTA_GER.TABELA_RATEIO "
                                                                     "WHERE ID_TABELA_RATEIO = :ID"),
                                                      {{QStringLiteral("ID"), id}}, QVariant(), DataBaseName())
                                        .toString());
}

// Applies the apportionment table typed in Edit2. After the date check, the saving of the header
// and the clerk's confirmation, a database package inserts the rows, and the grid and the balance
// are then read again.
void TF_Nota_Entrada_Detalhe::SpeedButton3Click(QObject*) {
    if (AntesSistemaCusto()) {
        ui::Dialogs::messageDlg(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"), ui::mtWarning, ui::mbOK);
        return;
    }
    // The package works from the database by the note's key, so pending header changes have to be
    // saved before it runs.
    if (Cabecalho().state() == db::State::Edit || Cabecalho().state() == db::State::Insert) GravaCabecalho();
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty()) return;
    bool numero = false;
    // The whole text must be an integer: 12 is accepted, while 12a or 1,5 leaves numero false and
    // raises the error below.
    const qlonglong id = texto.toLongLong(&numero);
    if (!numero) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    // The question carries the table's name and not its code, so the clerk can notice a wrong
    // table before rows are created.
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") +
                                    Label39->text() + QStringLiteral("?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    db::Query aplica(DataBaseName());
    // The block commits by itself, so the new rows are permanent once it has run and cancelling in
    // the window does not remove them. The commit also covers whatever else is pending in the same
    // database session.
    aplica.sql().setText(QStringLiteral("BEGIN /*PRG #1754*/ ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO("
                                        ":P_ID_TABELA_RATEIO, :P_SEQUENCIAL_NOTA_ENTRADA); COMMIT; END;"));
    aplica.paramByName(QStringLiteral("P_ID_TABELA_RATEIO")).setValue(id);
    aplica.paramByName(QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    aplica.execSql();
    // The rows were inserted behind the query's back, so it has to be closed and opened again to
    // show them.
    Q_DistribuicaoCusto.close();
    Q_DistribuicaoCusto.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    AbreTotalCusto();
}

bool TF_Nota_Entrada_Detalhe::AntesSistemaCusto() const {
    return detalhe_entrada::AntesSistemaCusto(campo("DATA_ENTRADA").value());
}

int TF_Nota_Entrada_Detalhe::DireitoUsuario(const char* coluna, int) const {
    // A clerk without a staff row has neither right.
    const detalhe_entrada::TDireitosDistribuicao d = detalhe_entrada::DireitosDistribuicao();
    // Only ALTERAR_DISTRIBUICAO selects the right over approved titles; every other column name is
    // answered with the change and delete right. The second argument has no influence on the
    // result.
    return (qstrcmp(coluna, "ALTERAR_DISTRIBUICAO") == 0 ? d.alteraAprovados : d.alteraExclui) ? 1 : 0;
}

// Adds a row through the dialog, after the date check, the saving of the header and a fresh
// reading of the balance.
void TF_Nota_Entrada_Detalhe::b_AdicionaCustoClick(QObject*) {
    if (!b_AdicionaCusto->isEnabled()) return;
    if (AntesSistemaCusto()) {
        ui::Dialogs::messageDlg(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"), ui::mtWarning, ui::mbOK);
        return;
    }
    // Saved first so that the note exists in the database with its current value before the
    // balance is read and a row refers to it.
    if (Cabecalho().state() == db::State::Edit || Cabecalho().state() == db::State::Insert) GravaCabecalho();
    AbreTotalCusto();
    // Refuses only when nothing is left and something was already distributed. With 0.00 left and
    // 500.00 distributed no row can be added; with 0.00 left and 0.00 distributed the dialog still
    // opens.
    if (!Q_Total_Custo.isEmpty() && Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal().isZero() &&
        Q_Total_Custo.fieldByName("VALOR_DISTRIBUIDO").asDecimal() > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), ui::mtWarning, ui::mbOK);
        return;
    }
    // The dialog is created at first need and then reused by the add, change and delete buttons.
    if (!custo_) custo_ = new TF_Nota_Entrada_Detalhe_Custo(this);
    custo_->NovoRegistro(Q_DistribuicaoCusto);
    AbreTotalCusto();
}

// Opens the current row for change once a series of refusals has been passed: rows that come from
// the items, a disabled button, a missing right and approved titles. Only then is the header saved
// and the dialog shown.
void TF_Nota_Entrada_Detalhe::b_ModificaCustoClick(QObject*) {
    db::Query& q = Q_DistribuicaoCusto;
    if (!q.active() || q.isEmpty()) return;
    // Looks in the item tables and not at ORIGEM: a commitment that the note's items also
    // distribute makes the count positive and sends the clerk to the item. A row without a
    // commitment matches nothing in the comparison, gives 0 and goes on to the next test.
    const int doItem = db::Query::scalar(
                           QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO N WHERE "
                                          "N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPENHO = "
                                          ":CODIGO_EMPENHO AND EXISTS (SELECT 1 FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
                                          "WHERE O.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_EMPENHO = "
                                          "N.CODIGO_EMPENHO)"),
                           {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                            {QStringLiteral("CODIGO_EMPENHO"), q.fieldByName("CODIGO_EMPENHO").value()}},
                           0, DataBaseName())
                           .toInt();
    if (doItem > 0) {
        informa(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição "
                               "do item. Por favor, altere a distribuição pelo item !"));
        return;
    }
    // Catches rows marked as coming from the items whose commitment the count above did not find.
    if (q.fieldByName("ORIGEM").asString() == QLatin1String("A")) {
        informa(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição "
                               "do item.\rCaso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de "
                               "Custo do Material!"));
        return;
    }
    // Tested after the two item messages, so a double click on an item's row still gets its
    // explanation when the button is disabled.
    if (!b_ModificaCusto->isEnabled()) return;
    if (DireitoUsuario("PERMITE_EXCLUIR_DISTRIB_FIN", 0) == 0) {
        informa(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !"));
        return;
    }
    // Approved or visaed titles (forecasts never count) need the right to change them.
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1 && Q_Titulo_Pagar.active()) {
        for (; !Q_Titulo_Pagar.eof(); Q_Titulo_Pagar.next()) {
            const QString aprovacao = Q_Titulo_Pagar.fieldByName("SITUACAO_APROVACAO").asString();
            if ((aprovacao == QLatin1String("A") || aprovacao == QLatin1String("V")) &&
                Q_Titulo_Pagar.fieldByName("ORIGEM").asString() != QLatin1String("P") &&
                DireitoUsuario("ALTERAR_DISTRIBUICAO", 1) == 0) {
                informa(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos "
                                       "Aprovados ou Vistados !"));
                return;
            }
        }
    }
    if (!custo_) custo_ = new TF_Nota_Entrada_Detalhe_Custo(this);
    try {
        // A header in Browse has nothing to save, and a closed note is opened without saving it.
        if ((Cabecalho().state() == db::State::Edit || Cabecalho().state() == db::State::Insert) &&
            Situacao() != QLatin1String("F"))
            GravaCabecalho();
    } catch (const std::exception& e) {
        // The header's pending changes go; the row is still opened for the clerk.
        ui::Dialogs::messageBox(TraduzMensagemErro(QString::fromUtf8(e.what())), QStringLiteral("Atenção"), ui::MB_ICONWARNING | ui::MB_OK);
        Cabecalho().cancel();
        Cabecalho().edit();
    }
    // Must be cleared before AlteraRegistro shows the dialog. FormShow then starts on the value
    // and sets the flag back.
    custo_->vchecaFormShow = false;
    custo_->AlteraRegistro(q);
    AbreTotalCusto();
}

void TF_Nota_Entrada_Detalhe::b_ExcluiCustoClick(QObject*) {
    if (!b_ExcluiCusto->isEnabled() || !Q_DistribuicaoCusto.active() || Q_DistribuicaoCusto.isEmpty()) return;
    // The same right covers changing and deleting a row; only the message differs.
    if (DireitoUsuario("PERMITE_EXCLUIR_DISTRIB_FIN", 0) == 0) {
        informa(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"));
        return;
    }
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1 && Q_Titulo_Pagar.active() &&
        !Q_Titulo_Pagar.isEmpty()) {
        const QString aprovacao = Q_Titulo_Pagar.fieldByName("SITUACAO_APROVACAO").asString();
        if ((aprovacao == QLatin1String("A") || aprovacao == QLatin1String("V")) &&
            Q_Titulo_Pagar.fieldByName("ORIGEM").asString() != QLatin1String("P") &&
            DireitoUsuario("ALTERAR_DISTRIBUICAO", 1) == 0) {
            informa(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos "
                                   "Aprovados ou Vistados !"));
            return;
        }
    }
    if (!custo_) custo_ = new TF_Nota_Entrada_Detalhe_Custo(this);
    // Deleting also goes through the dialog object, which is why it is created above even if no
    // row was opened before.
    custo_->ExcluiRegistro(Q_DistribuicaoCusto);
    AbreTotalCusto();
}

// Translates the row check into a stopped save. ChecaLinhaDistribuicao returns nothing for an
// acceptable row; otherwise it gives the text, the message kind and the field at fault, and recusa
// throws so that the post does not go on.
void TF_Nota_Entrada_Detalhe::Q_DistribuicaoCustoBeforePost(db::DataSet& ds) {
    // A closed or empty query counts as 0.
    const int referenciada = Q_VerificaNotasReferenciadas.active() && !Q_VerificaNotasReferenciadas.isEmpty()
                                 ? int(Q_VerificaNotasReferenciadas.fieldByName("REFERENCIADA").asInteger())
                                 : 0;
    const auto r = detalhe_entrada::ChecaLinhaDistribuicao(
        ds, {campo("CODIGO_EMPRESA").value(), campo("SEQUENCIAL_NOTA_ENTRADA").value(), plano_contas_unificado, referenciada});
    if (!r) return;
    using Campo = detalhe_entrada::TRecusaDistribuicao::Campo;
    // Only the cost object and the account have an edit to return to. For another field, or before
    // the dialog has been created, foco stays null and the refusal just shows its message.
    QWidget* foco = !custo_ ? nullptr
                    : r->campo == Campo::ObjetoCusto ? static_cast<QWidget*>(custo_->DBEdit1)
                    : r->campo == Campo::Conta       ? static_cast<QWidget*>(custo_->DBEdit3)
                                                     : nullptr;
    recusa(r->texto, r->tipo, foco);
}

// Enables or disables the three title buttons by what is still to distribute, the entry date, the
// situation and the two settings. Without a balance record, or when the rule says it does not
// apply, the buttons keep the state they had.
void TF_Nota_Entrada_Detalhe::ControlaTitulosPelaDistribuicao() {
    if (!b_add_vencimento || Q_Total_Custo.isEmpty()) return;
    const detalhe_entrada::TBotoesTitulos b = detalhe_entrada::BotoesTitulosPelaDistribuicao(
        campo("DATA_ENTRADA").value(), Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal(), Situacao(),
        vObrigatorioTituloPagar, v_credito_icms_ativo_permanente);
    if (!b.aplica) return;
    b_add_vencimento->setEnabled(b.adiciona);
    b_modifica_vencimento->setEnabled(b.modifica);
    b_exclui_vencimento->setEnabled(b.exclui);
}

namespace {

// Prepares the shared search form for a new statement. The query is closed before its text
// changes, and both options are set each time because another search may have left them different.
// ResultField 2 makes Open return the second column, so the statements passed here select the
// description first and the code second. Parameters are set by the caller afterwards, before Open.
TF_PesquisaGlobal& pesquisaGlobal(const QString& sql) {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(sql);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    return *F_PesquisaGlobal;
}

} // namespace

// Returns the chosen commitment, or null when the search was cancelled. The description is written
// only on a pick and only if the caller passed somewhere to put it.
QVariant TF_Nota_Entrada_Detalhe::PesquisaEmpenho(QString* descricao) {
    // The base statement is wrapped as X so that the unified chart can append a join and its own
    // WHERE without touching the inner filter.
    QString sql = QStringLiteral("SELECT X.* FROM (SELECT /*PRG #1754*/ DESCRICAO \"Descrição\", CODIGO_EMPENHO \"Código\" "
                                 "FROM ZELTA_GER.EMPENHO WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1) X");
    // Under the unified chart only the last-level accounts of the company or its branches.
    if (plano_contas_unificado == 1)
        sql += QStringLiteral(", ZELTA_FIS.CONTA_CONTABIL CC WHERE X.\"Código\" = CC.CONTA AND (CC.CODIGO_EMPRESA = :EMPRESA OR "
                              "CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI WHERE "
                              "FI.CODIGO_EMPRESA_FILIAL = :EMPRESA)) AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                              "CC.CODIGO_CONTA_CONTABIL) = 0");
    // The statement must be complete before it is installed. EMPRESA exists only in the longer
    // text, so it is set after this call and only under the unified chart.
    TF_PesquisaGlobal& p = pesquisaGlobal(sql);
    if (plano_contas_unificado == 1)
        p.Query.paramByName(QStringLiteral("EMPRESA")).setValue(campo("CODIGO_EMPRESA").asInteger());
    const QVariant escolhido = p.Open();
    if (!escolhido.isNull() && descricao) *descricao = p.GetResults(1).toString();
    return escolhido;
}

// A null account offers every active cost object; an account key narrows the list to the objects
// linked to that account. The result and the description behave as in PesquisaEmpenho.
QVariant TF_Nota_Entrada_Detalhe::PesquisaObjetoCusto(const QVariant& contaContabil, QString* descricao) {
    QString sql = QStringLiteral("SELECT /*PRG #1754*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" "
                                 "FROM ZELTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1");
    // An account with several cost objects offers only its own.
    if (!contaContabil.isNull())
        sql += QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT R.CODIGO_OBJETO_CUSTO FROM "
                              "ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R WHERE R.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)");
    TF_PesquisaGlobal& p = pesquisaGlobal(sql);
    // The parameter is present only when the account filter was added, so it is set under the same
    // condition.
    if (!contaContabil.isNull()) p.Query.paramByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).setValue(contaContabil);
    const QVariant escolhido = p.Open();
    if (!escolhido.isNull() && descricao) *descricao = p.GetResults(1).toString();
    return escolhido;
}

// Offers only accounts without children, because POSSUI_FILHOS has to be 0. It hands back the
// account number alone, so there is no description to fill in.
QVariant TF_Nota_Entrada_Detalhe::PesquisaContaContabil() {
    TF_PesquisaGlobal& p = pesquisaGlobal(QStringLiteral(
        "SELECT /*PRG #1754*/ CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\" FROM ZELTA_FIS.CONTA_CONTABIL CC "
        "WHERE (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI "
        "WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA)) AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
        "CC.CODIGO_CONTA_CONTABIL) = 0 ORDER BY CC.CONTA"));
    p.Query.paramByName(QStringLiteral("EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
    return p.Open();
}

// Decides whether the cost object search is narrowed to one account. It returns the account's key
// when more than one cost object is linked to it, and null otherwise: with 3 objects the search is
// limited to those 3, with 1 or 0 it stays open to all active ones.
QVariant TF_Nota_Entrada_Detalhe::ContaComVariosObjetos(const QVariant& empenho) {
    if (plano_contas_unificado != 1 || empenho.isNull()) return {};
    db::Query c(DataBaseName());
    // The same account number may exist in more than one company. The ordering puts the note's own
    // company first, and only the first record is read, so its object count decides even if
    // another company's account has more.
    c.open(QStringLiteral("SELECT /*PRG #1754*/ CC.CODIGO_CONTA_CONTABIL, (SELECT COUNT(*) FROM "
                          "ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R WHERE R.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) "
                          "OBJETOS FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :EMPENHO AND (CC.CODIGO_EMPRESA = "
                          ":EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI WHERE "
                          "FI.CODIGO_EMPRESA_FILIAL = :EMPRESA)) ORDER BY CASE WHEN CC.CODIGO_EMPRESA = :EMPRESA THEN 0 "
                          "ELSE 1 END"),
           {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    if (c.isEmpty() || c.fieldByName("OBJETOS").asInteger() <= 1) return {};
    return c.fieldByName("CODIGO_CONTA_CONTABIL").value();
}

// The header's counterpart of the dialog's button: the same search, but the pick goes to the note
// itself.
void TF_Nota_Entrada_Detalhe::b_empenhoClick(QObject*) {
    if (DBEdit23->isEnabled() && DBEdit23->isVisible()) DBEdit23->setFocus();
    QString descricao;
    const QVariant escolhido = PesquisaEmpenho(&descricao);
    if (escolhido.isNull()) return;
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("CODIGO_EMPENHO").setValue(escolhido);
    n.fieldByName("DESCRICAO_EMPENHO").setValue(descricao);
    // Run after the commitment has been written, so the header already holds the new code when the
    // account is checked.
    if (plano_contas_unificado == 1) verifica_conta_contabil(escolhido);
}

void TF_Nota_Entrada_Detalhe::b_objeto_custoClick(QObject*) {
    if (DBEdit24->isEnabled() && DBEdit24->isVisible()) DBEdit24->setFocus();
    // The account check comes before Q_ContaContabil is read below, so the filter is not chosen
    // before the header's commitment has been checked.
    if (plano_contas_unificado == 1) verifica_conta_contabil(campo("CODIGO_EMPENHO").value());
    // The limit matches ContaComVariosObjetos: a count of 3 restricts the search to the account's
    // objects, while 1 or 0 passes a null account and offers all active ones.
    const bool daConta = plano_contas_unificado == 1 && !Q_ContaContabil.isEmpty() &&
                         Q_ContaContabil.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1;
    QString descricao;
    const QVariant escolhido =
        PesquisaObjetoCusto(daConta ? Q_ContaContabil.fieldByName("CODIGO_CONTA_CONTABIL").value() : QVariant(), &descricao);
    if (escolhido.isNull()) return;
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("CODIGO_OBJETO_CUSTO").setValue(escolhido);
    n.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(descricao);
}

// Searches a commission entry for the note's supplier. It does nothing unless valida_comissao is
// set, and it needs the supplier because the statement filters by it.
void TF_Nota_Entrada_Detalhe::SbtContaCorrenteClick(QObject*) {
    if (!valida_comissao) return;
    if (campo("CODIGO_FORNECEDOR").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o Fornecedor!"), ui::mtWarning, ui::mbOK);
        if (DBEdit1 && DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        return;
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant id = F_PesquisaGlobal5->Open(detalhe_entrada::SqlPesquisaComissaoVenda(),
                                                {{QStringLiteral("FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()},
                                                 {QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}},
                                                4, 1, 1, pgWordSearch, QString());
    if (id.isNull()) return;
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("ID_CONTA_CORRENTE_AGENTE").setValue(id);
    // The picked entry goes through the same check as a typed one and is cleared again if that
    // check refuses it.
    DBContaCorrenteExit(DBContaCorrente);
}

// Checks the entry against the supplier and the note. An empty field is accepted, and a refusal
// warns, clears the field and returns the focus without throwing.
void TF_Nota_Entrada_Detalhe::DBContaCorrenteExit(QObject*) {
    if (!valida_comissao) return;
    // This is a reference to the header's own field, so clearing it below clears the header. That
    // is why the header has to be in edit before the clear.
    db::Field& id = campo("ID_CONTA_CORRENTE_AGENTE");
    if (id.isNull()) return;
    const QString erro = detalhe_entrada::RecusaComissaoVenda(id.value(), campo("CODIGO_FORNECEDOR").asString(),
                                                              campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    if (erro.isEmpty()) return;
    ui::Dialogs::messageDlg(erro, ui::mtWarning, ui::mbOK);
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    id.clear();
    if (DBContaCorrente->isVisible() && DBContaCorrente->isEnabled()) DBContaCorrente->setFocus();
}

// Search and check both take the kind from here, so a pick is verified against the same kind of
// closing it was listed under.
QString TF_Nota_Entrada_Detalhe::TipoFechamentoCompra() const {
    return detalhe_entrada::TipoFechamentoCompra(valida_comissao_compra);
}

// Works like the commission search, but for the purchase closings, and is available when either
// the commission or the freight setting is on.
void TF_Nota_Entrada_Detalhe::b_comissaoentidadeClick(QObject*) {
    if (!valida_comissao_compra && !valida_fechamento_frete_compra) return;
    if (campo("CODIGO_FORNECEDOR").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o Fornecedor!"), ui::mtWarning, ui::mbOK);
        if (DBEdit1 && DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        return;
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant id = F_PesquisaGlobal5->Open(detalhe_entrada::SqlPesquisaFechamentoCompra(),
                                                {{QStringLiteral("TIPO"), TipoFechamentoCompra()},
                                                 {QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                                                 {QStringLiteral("FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}},
                                                4, 1, 1, pgWordSearch, QString());
    if (id.isNull()) return;
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(id);
    // Run by hand after the write, since the handler reads the key from the header and not from
    // the edit.
    DBE_ComissaoEntidadeExit(DBE_ComissaoEntidade);
}

// Applies the same steps as DBContaCorrenteExit to the purchase closing. The guard matches the
// search button's, so the field is checked exactly when the search is available.
void TF_Nota_Entrada_Detalhe::DBE_ComissaoEntidadeExit(QObject*) {
    if (!valida_comissao_compra && !valida_fechamento_frete_compra) return;
    db::Field& id = campo("ID_CONTA_CORRENTE_ENTIDADE");
    if (id.isNull()) return;
    // An empty answer means the closing is accepted. The text is obtained while the key is still
    // in the header, before the refusal clears it.
    const QString erro = detalhe_entrada::RecusaFechamentoCompra(id.value(), TipoFechamentoCompra(), campo("CODIGO_FORNECEDOR").asString(),
                                                                 campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    if (erro.isEmpty()) return;
    ui::Dialogs::messageDlg(erro, ui::mtWarning, ui::mbOK);
    db::DataSet& n = Cabecalho();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    id.clear();
    if (DBE_ComissaoEntidade->isVisible() && DBE_ComissaoEntidade->isEnabled()) DBE_ComissaoEntidade->setFocus();
}

} // namespace zelta
