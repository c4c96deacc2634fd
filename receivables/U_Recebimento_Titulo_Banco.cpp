/*
 * Settles the titles prepared in the receivables window through one bank movement. Showing the
 * dialog loads the default account and history of the settlement kind, and the exit handlers then
 * turn each typed code into names and an account key. The title rows belong to the window behind
 * form_, so the grid, the total and the detail dialog work on that window's dataset. Edit3Exit
 * must run before Edit7Exit and before the write, because both use the seq_conta it leaves. OK
 * repeats those checks, then writes the movement and its title rows in one transaction.
 */
#include "receivables/U_Recebimento_Titulo_Banco.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

// The detail dialog and the opening window can reach the current instance through this pointer; a
// QPointer turns null by itself when the window is deleted.
QPointer<TF_Recebimento_Titulo_Banco> F_Recebimento_Titulo_Banco;

namespace {

QLabel* rotuloNomeado(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit* editNomeado(const char* nome, QWidget* pai, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

// Writable with the window colour, or closed to typing with the button-face colour.
void Editavel(QLineEdit* e, bool sim) { ui::applyLook(e, sim ? ui::Look::Editable : ui::Look::Disabled); }

// The accounts the kind may deposit into, active, of the settlement's company
// (or a company whose branches name it) when the company restricts them.
QString CondicaoConta(bool empresaLocal) {
    // Both account queries append this text, so each must alias CONTA_CORRENTE as C and bind
    // :tipo_baixa. The :codigo_empresa parameter exists only when empresaLocal is true, which is
    // why the callers bind it under the same test.
    QString s = QStringLiteral(" AND C.Ativa = 'S' ");
    if (empresaLocal)
        s += QStringLiteral(
            " AND ((c.codigo_empresa = :codigo_empresa) OR c.codigo_empresa IN (SELECT f.codigo_empresa"
            " FROM zelta_fis.filial f WHERE f.codigo_empresa_filial = :codigo_empresa)) ");
    // The database package decides whether the kind may use an account, and only a result of 1
    // lets the row through. Typed accounts and searched accounts therefore obey the same rule.
    return s +
           QStringLiteral(
               " AND zelta_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1");
}

} // namespace

// form_ is taken from the global once, here, so the receivables window has to exist before this
// dialog is built. Without it the grid gets no data source, and the methods that need the work
// rows return early.
TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(QWidget* owner) : TFilter(owner), form_(F_Recebimento_Titulo) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco"));
    setCaption(QStringLiteral("Recebimento Título"));
    auto* g = new QGridLayout;
    auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    Edit3 = editNomeado("Edit3", this, 110);
    b_conta = BotaoPesquisa("b_conta", this);
    Label6 = rotuloNomeado("Label6", this);
    Label22 = rotuloNomeado("Label22", this);
    Label16 = rotuloNomeado("Label16", this);
    Label11 = rotuloNomeado("Label11", this);
    Label12 = rotuloNomeado("Label12", this);
    g->addWidget(rotulo(QStringLiteral("Conta")), 0, 0);
    g->addWidget(LinhaControles(this, {Edit3, b_conta, Label12}), 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Banco")), 1, 0);
    g->addWidget(LinhaControles(this, {Label6, Label22}), 1, 1);
    g->addWidget(rotulo(QStringLiteral("Agência")), 1, 2);
    g->addWidget(LinhaControles(this, {Label16, Label11}), 1, 3);
    Edit6 = editNomeado("Edit6", this, 60);
    b_especie = BotaoPesquisa("b_especie", this);
    DateEdit1 = new ui::DateEdit(QStringLiteral("DateEdit1"), this);
    g->addWidget(rotulo(QStringLiteral("Espécie")), 2, 0);
    g->addWidget(LinhaControles(this, {Edit6, b_especie}), 2, 1);
    g->addWidget(rotulo(QStringLiteral("Data")), 2, 2);
    g->addWidget(DateEdit1, 2, 3);
    Edit5 = editNomeado("Edit5", this, 60);
    b_historico = BotaoPesquisa("b_historico", this);
    Label13 = rotuloNomeado("Label13", this);
    g->addWidget(rotulo(QStringLiteral("Histórico")), 3, 0);
    g->addWidget(LinhaControles(this, {Edit5, b_historico, Label13}), 3, 1, 1, 3);
    Edit7 = editNomeado("Edit7", this, 140);
    Label9 = rotuloNomeado("Label9", this);
    Label14 = rotuloNomeado("Label14", this);
    g->addWidget(rotulo(QStringLiteral("Documento")), 4, 0);
    g->addWidget(Edit7, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Total")), 4, 2);
    g->addWidget(LinhaControles(this, {Label9, Label14}), 4, 3);
    ClientLayout()->addLayout(g);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Títulos Selecionados"), this));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    // The grid shows the owner window's work rows directly rather than a copy, so a change made
    // through the detail dialog appears here without a reload.
    if (form_) DBGrid1->setDataSource(&form_->DS_Recebimento_Titulo);
    const ui::ColumnSpec colunas[] = {
        {nullptr, "CODIGO_ESPECIE", "Espécie", 60}, {nullptr, "NUMERO_TITULO", "Título", 100},
        {nullptr, "VALOR_BRUTO", "Bruto", 95},      {nullptr, "ACRESCIMOS", "Acréscimos", 90},
        {nullptr, "DESCONTOS", "Descontos", 90},    {nullptr, "VALOR_LIQUIDO", "Líquido", 95},
    };
    DBGrid1->addColumns(colunas, QStringLiteral("DBGrid1_"));
    ClientLayout()->addWidget(DBGrid1, 1);
    b_modifica = new ui::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("Modifica"), this);
    b_exclui = new ui::SpeedButton(QStringLiteral("b_exclui"), QStringLiteral("Exclui"), this);
    ClientLayout()->addWidget(LinhaControles(this, {b_modifica, b_exclui}));

    ui::bindClick(b_conta, this, &TF_Recebimento_Titulo_Banco::b_contaClick);
    ui::bindClick(b_historico, this, &TF_Recebimento_Titulo_Banco::b_historicoClick);
    ui::bindClick(b_especie, this, &TF_Recebimento_Titulo_Banco::b_especieClick);
    ui::bindClick(b_modifica, this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
    ui::bindClick(b_exclui, this, &TF_Recebimento_Titulo_Banco::b_excluiClick);
    ui::bindExit(Edit3, this, &TF_Recebimento_Titulo_Banco::Edit3Exit);
    ui::bindExit(Edit5, this, &TF_Recebimento_Titulo_Banco::Edit5Exit);
    ui::bindExit(Edit7, this, &TF_Recebimento_Titulo_Banco::Edit7Exit);
    DBGrid1->onDblClick = [this](QObject*) { ui::performClick(b_modifica); };
    // Pairs each code field with its search button, so that F3 in the field does the same as a
    // click on the button.
    const std::pair<QLineEdit*, ui::SpeedButton*> f3[] = {{Edit3, b_conta}, {Edit5, b_historico}, {Edit6, b_especie}};
    for (const auto& [e, b] : f3)
        ui::ControlEvents::of(e)->onKeyDown = [b = b](int& key, Qt::KeyboardModifiers) {
            // A disabled button also disables its F3 shortcut; otherwise the keyboard could change
            // an account or history that the settlement kind has locked.
            if (key != Qt::Key_F3 || !b->isEnabled()) return;
            key = 0;
            ui::performClick(b);
        };
    resize(760, 460);
    fireCreate();
    // Creation: the detail dialog this one reviews titles in.
    F_Recebimento_Titulo_Banco_Detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() = default;

// The detail dialog is freed only when this window is its parent. The global may by then point to
// a dialog created by another instance, which has to stay alive.
void TF_Recebimento_Titulo_Banco::FormDestroy(QObject* sender) {
    if (F_Recebimento_Titulo_Banco_Detalhe && F_Recebimento_Titulo_Banco_Detalhe->parent() == this)
        F_Recebimento_Titulo_Banco_Detalhe->free();
    TFilter::FormDestroy(sender);
}

// True when the setting is 1: the document number is then proposed from the movement's own
// sequence value and checked for duplicates. The setting is read again on each call, so FormShow,
// Edit7Exit and B_OKClick each see its current value.
bool TF_Recebimento_Titulo_Banco::GeraDocumento() const {
    return LeConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() == 1;
}

// Prepares the dialog in dependent steps: number first, then the enabled state for the operation,
// then the kind's defaults. The account and history handlers are called directly, because setting
// text from code does not make a field lose focus and so would not trigger them.
void TF_Recebimento_Titulo_Banco::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    // 1. The movement's number as document number.
    if (GeraDocumento()) {
        // The number is drawn when the dialog opens, so the clerk can see it as the document
        // number. A sequence value is not given back on cancel, so gaps in the numbering are
        // normal.
        seq_movimento_bancario = ProximoValorSequence(QStringLiteral("zelta_fin.sq_movimento_bancario"));
        Edit7->setText(QString::number(qint64(seq_movimento_bancario)));
    }
    // 2.
    const bool nova = operacao == QLatin1String("N");
    for (QWidget* w : std::initializer_list<QWidget*>{Edit3, Edit6, DateEdit1, b_especie, b_exclui})
        w->setEnabled(nova);
    // 3. The kind's account and history.
    db::Query q(DataBaseName(), QStringLiteral("Q_Tipo_Baixa"));
    // The outer join keeps the settlement kind's row even when it has no default account. The
    // account number then comes back null and Edit3 stays empty, while the history and both
    // permission flags are still read.
    q.open(QStringLiteral("SELECT cc.numero_conta, t.permite_alterar_conta, t.codigo_historico_bancario,"
                          " t.permite_alterar_historico"
                          "  FROM ZELTA_FIN.TIPO_BAIXA t, ZELTA_FIN.CONTA_CORRENTE cc"
                          " WHERE cc.sequencial_conta_corrente (+) = t.sequencial_conta_corrente"
                          "   AND t.codigo_tipo_baixa = :tipo"),
           {{QStringLiteral("tipo"), form_ ? form_->Edit3->text().trimmed().toInt() : 0}});
    const bool alteraConta = q.fieldByName("PERMITE_ALTERAR_CONTA").asInteger() != 0;
    const bool alteraHistorico = q.fieldByName("PERMITE_ALTERAR_HISTORICO").asInteger() != 0;
    Edit3->setText(q.fieldByName("NUMERO_CONTA").asString());
    Editavel(Edit3, alteraConta);
    // An empty default is not looked up. The null sender keeps the lookup silent: a default
    // account that the conditions reject clears the bank labels and seq_conta, but shows no
    // message while the window is opening.
    if (!Edit3->text().trimmed().isEmpty()) Edit3Exit(nullptr);
    Edit5->setText(q.fieldByName("CODIGO_HISTORICO_BANCARIO").asString());
    // Also fills Edit6 with the history's movement kind and sets whether that kind may be changed,
    // so it has to follow the line that loads the history code.
    Edit5Exit(nullptr);
    Editavel(Edit5, alteraHistorico);
    b_historico->setEnabled(alteraHistorico);
    b_conta->setEnabled(nova && alteraConta);
    AtualizaTotal();
}

// Resolves the typed account number to its key and fills the bank, branch and account labels.
// Returns false when no account matches within the kind's permission and, if configured, the
// company restriction. A null sender suppresses the message only; the clearing and the focus
// change still happen.
bool TF_Recebimento_Titulo_Banco::Edit3Exit(QObject* sender) {
    const bool empresaLocal = LeConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
    db::Query q(DataBaseName(), QStringLiteral("Q_Conta"));
    q.sql().setText(QStringLiteral("select C.sequencial_conta_corrente, C.numero_conta, C.nome nome_conta,"
                                   " B.codigo_banco, B.nome nome_banco, A.codigo_agencia, A.nome nome_agencia"
                                   "  from ZELTA_FIN.CONTA_CORRENTE C, ZELTA_FIN.AGENCIA A, ZELTA_FIN.BANCO B"
                                   " where A.sequencial_agencia = C.sequencial_agencia"
                                   "   and B.codigo_banco = A.codigo_banco"
                                   "   and C.numero_conta = :conta") +
                    CondicaoConta(empresaLocal));
    q.paramByName(QStringLiteral("conta")).setValue(Edit3->text().trimmed());
    q.paramByName(QStringLiteral("tipo_baixa")).setValue(form_ ? form_->Edit3->text().trimmed().toInt() : 0);
    // The company comes from the receivables window's combo, not from the titles being settled.
    if (empresaLocal)
        q.paramByName(QStringLiteral("codigo_empresa"))
            .setValue(form_ ? TF_Recebimento_Titulo::EmpresaDe(form_->DBLookupComboBox1) : 0);
    q.open();
    if (q.isEmpty()) {
        if (sender)
            ui::Dialogs::messageDlg(QStringLiteral("Número de Conta Corrente Inválido !"), ui::mtError, ui::mbOK);
        // Resetting the key along with the labels keeps a previously accepted account from
        // remaining in seq_conta after a rejected number.
        seq_conta = 0;
        for (QLabel* l : {Label6, Label22, Label16, Label11, Label12}) l->clear();
        Edit3->setFocus();
        return false;
    }
    // This key, not the typed number, is what the duplicate check compares and what the movement
    // row stores.
    seq_conta = q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    Label6->setText(q.fieldByName("CODIGO_BANCO").asString());
    Label22->setText(q.fieldByName("NOME_BANCO").asString());
    Label16->setText(q.fieldByName("CODIGO_AGENCIA").asString());
    Label11->setText(q.fieldByName("NOME_AGENCIA").asString());
    Label12->setText(q.fieldByName("NOME_CONTA").asString());
    return true;
}

// Looks up the history code and takes over its description and movement kind. Returns false only
// for an empty field; the sender decides, as in Edit3Exit, whether a message appears.
bool TF_Recebimento_Titulo_Banco::Edit5Exit(QObject* sender) {
    if (Edit5->text().trimmed().isEmpty()) {
        if (sender) ui::Dialogs::messageDlg(QStringLiteral("Histórico Inexistente !"), ui::mtError, ui::mbOK);
        Label13->setText(QStringLiteral("-"));
        Edit5->setFocus();
        return false;
    }
    db::Query q(DataBaseName(), QStringLiteral("Q_Historico"));
    q.open(QStringLiteral("select descricao, codigo_especie_movimento, permite_alterar_especie"
                          " from zelta_fin.historico_bancario "
                          " where codigo_historico_bancario = :codigo_historico "),
           {{QStringLiteral("codigo_historico"), Edit5->text().trimmed()}});
    Label13->setText(q.fieldByName("DESCRICAO").asString());
    // Replaces whatever kind was in Edit6, including one chosen by hand. A clerk who wants another
    // kind has to pick it after leaving the history field.
    Edit6->setText(q.fieldByName("CODIGO_ESPECIE_MOVIMENTO").asString());
    // Without a matching row the kind is closed to typing, because the permission flag is trusted
    // only when a history was found.
    const bool altera = !q.isEmpty() && q.fieldByName("PERMITE_ALTERAR_ESPECIE").asInteger() != 0;
    Editavel(Edit6, altera);
    b_especie->setEnabled(altera);
    return true;
}

// With automatic numbering on, refuses a document number already used for the same account and
// kind. All three values count: document 5012 of one kind does not block 5012 of another kind, nor
// the same number on another account. With the setting off, it accepts the number without a query.
bool TF_Recebimento_Titulo_Banco::Edit7Exit(QObject*) {
    if (!GeraDocumento()) return true;
    const QVariant existe =
        db::Query::scalar(QStringLiteral("select 1 from zelta_fin.movimento_bancario "
                                         " where sequencial_conta_corrente = :conta and documento = :documento"
                                         "   and codigo_especie_movimento = :especie"),
                          {{QStringLiteral("conta"), seq_conta},
                           {QStringLiteral("documento"), Edit7->text().trimmed()},
                           {QStringLiteral("especie"), Edit6->text().trimmed()}});
    // The query selects the constant 1, so a null result means that no such movement exists.
    if (existe.isNull()) return true;
    ui::Dialogs::messageDlg(
        QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"), ui::mtError,
        ui::mbOK);
    Edit7->setFocus();
    return false;
}

// Searches accounts by name under the same conditions as Edit3Exit, so an account offered here is
// one the later check accepts as well.
void TF_Recebimento_Titulo_Banco::b_contaClick() {
    const bool empresaLocal = LeConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    // The search window is shared by the lookups here, so each one closes the previous query and
    // sets its own SQL, result column and search mode before opening.
    p.Query.close();
    p.Query.sql().setText(QStringLiteral("select c.numero_conta \"Conta\", c.nome \"Nome\", a.nome \"Agência\""
                                         "  from ZELTA_FIN.CONTA_CORRENTE c, ZELTA_FIN.AGENCIA a"
                                         " where a.sequencial_agencia = c.sequencial_agencia"
                                         "   and upper(c.nome) like :WordSearch") +
                          CondicaoConta(empresaLocal));
    p.Query.paramByName(QStringLiteral("tipo_baixa")).setValue(form_ ? form_->Edit3->text().trimmed().toInt() : 0);
    if (empresaLocal)
        p.Query.paramByName(QStringLiteral("codigo_empresa"))
            .setValue(form_ ? TF_Recebimento_Titulo::EmpresaDe(form_->DBLookupComboBox1) : 0);
    p.ResultField = 1;
    p.WordSearch = true;
    const QVariant v = p.Open();
    // Null means nothing was chosen, and the current account is kept.
    if (v.isNull()) return;
    Edit3->setText(v.toString());
    // Passing the button as sender makes this count as a user action, so a rejected account is
    // reported. The call also refreshes the labels and seq_conta, which setting the text alone
    // would leave at the former account.
    Edit3Exit(b_conta);
}

void TF_Recebimento_Titulo_Banco::b_historicoClick() {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(
        QStringLiteral("select Descricao \"Descrição\", Codigo_Historico_Bancario \"Código\""
                       "  from ZELTA_FIN.HISTORICO_BANCARIO WHERE upper(descricao) like :wordsearch "));
    // The code is the second column of this query, with the description listed first; in the
    // account and kind searches the value to return comes first.
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    Edit5->setText(v.toString());
    Edit5Exit(b_historico);
}

void TF_Recebimento_Titulo_Banco::b_especieClick() {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(
        QStringLiteral("select Codigo_Especie_Movimento \"Espécie\", tipo \"Tipo\""
                       "  from ZELTA_FIN.ESPECIE_MOVIMENTO WHERE tipo = 'C'  "));
    p.ResultField = 1;
    // This query has no :WordSearch parameter, unlike the other two, so the word search is
    // switched off and the list is limited only by its type condition.
    p.WordSearch = false;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    // The chosen kind is stored without a lookup; it is compared with existing documents when
    // Edit7Exit next runs, at the latest on OK.
    Edit6->setText(v.toString());
}

// Adds up the net values of the work rows and shows the sum: rows of 100.00 and 50.50 give 150.50.
// It has to be called after each edit or removal, since nothing here recalculates it
// automatically. A closed dataset shows the initial total.
void TF_Recebimento_Titulo_Banco::AtualizaTotal() {
    if (!form_) return;
    db::DataSet& w = form_->Q_Recebimento_Titulo;
    core::Decimal total;
    if (w.active()) {
        // The loop moves the cursor of the dataset the grid is showing. The bookmark returns it to
        // the clerk's row, so Modifica and Exclui still act on the title that was selected.
        const db::Bookmark b = w.bookmark();
        for (w.first(); !w.eof(); w.next()) total = total + w.fieldByName("VALOR_LIQUIDO").asDecimal();
        if (w.bookmarkValid(b)) w.gotoBookmark(b);
    }
    Label9->setText(ui::valueText(ui::ValueKind::Money, total));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick() {
    if (!form_ || !F_Recebimento_Titulo_Banco_Detalhe || form_->Q_Recebimento_Titulo.isEmpty()) return;
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(form_->Q_Recebimento_Titulo);
    AtualizaTotal();
}

void TF_Recebimento_Titulo_Banco::b_excluiClick() {
    if (!form_ || !F_Recebimento_Titulo_Banco_Detalhe || form_->Q_Recebimento_Titulo.isEmpty()) return;
    F_Recebimento_Titulo_Banco_Detalhe->ExcluiRegistro(form_->Q_Recebimento_Titulo);
    AtualizaTotal();
}

// Checks the fields, then settles the prepared titles as one unit: lock and compare the titles,
// insert the movement, stamp the work rows with its number, copy them into the settlement table,
// commit. The window closes only after the commit; each early return leaves it open for
// correction.
void TF_Recebimento_Titulo_Banco::B_OKClick(QObject* sender) {
    if (!form_) return;
    // 1.
    if (!Edit3Exit(Edit3) || !Edit7Exit(Edit7)) return;
    // 2.
    if (Edit3->text().trimmed().isEmpty() || Edit6->text().trimmed().isEmpty() || DateEdit1->isEmpty() ||
        Edit5->text().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Falta Dados !"), ui::mtError, ui::mbOK);
        return;
    }
    // A history such as "12a" passes the empty check but not the conversion. It is rejected here,
    // before the transaction starts.
    bool inteiro = false;
    const int historico = Edit5->text().trimmed().toInt(&inteiro);
    if (!inteiro) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(Edit5->text().trimmed()));
    db::Query q(DataBaseName());
    // 4. One unit of its own: under a transaction someone else opened it takes a
    // savepoint and leaves that transaction's fate to its owner.
    db::Transaction t(q.database());
    QList<qint64> titulos;
    core::Decimal total;
    int empresa = 0;
    // Work rows still being prepared carry 1 as their movement number, and that is how they are
    // found here. Titles and amounts are read from the table rather than from the grid, so the
    // movement's total matches the rows copied further down.
    q.open(
        QStringLiteral("SELECT W.SEQUENCIAL_TITULO_RECEBER, W.VALOR_LIQUIDO, T.CODIGO_EMPRESA"
                       "  FROM ZELTA_FIN.WORK_RECEBIMENTO W, ZELTA_FIN.TITULO_RECEBER T"
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
                       "   AND W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1 ORDER BY T.NUMERO_TITULO"));
    for (; !q.eof(); q.next()) {
        titulos << q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger();
        total = total + q.fieldByName("VALOR_LIQUIDO").asDecimal();
        // The movement has one company, taken from the first title in number order with a nonzero
        // code. If title 100 belongs to company 3 and title 101 to company 5, the movement gets 3.
        if (empresa == 0) empresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
    }
    if (titulos.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há título a baixar !"), ui::mtInformation, ui::mbOK);
        return;
    }
    // Runs inside the transaction, so the title locks last until it ends and no other session can
    // settle a title between this check and the commit. One changed title throws, which stops the
    // whole settlement before anything is written.
    for (qint64 titulo : titulos) form_->ConfereTitulo(titulo);
    // 5.-7.
    const double movimento = GeraDocumento() && seq_movimento_bancario > 0
                                 ? seq_movimento_bancario
                                 : ProximoValorSequence(QStringLiteral("zelta_fin.sq_movimento_bancario"));
    db::Query m(DataBaseName());
    m.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,"
        " CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, CODIGO_EMPRESA, ID_EXECUCAO_BAIXA)"
        " VALUES (:MOVIMENTO, :CONTA, TRUNC(:DATA), :HISTORICO, :ESPECIE, :DOCUMENTO, 'R', :VALOR, :EMPRESA, :EXECUCAO)"));
    // Marks the movement with the current run, so BaixasDaExecucao can find it later; outside a
    // run the value is null.
    m.paramByName(QStringLiteral("EXECUCAO")).setValue(form_ ? form_->ExecucaoBaixa() : QVariant());
    m.paramByName(QStringLiteral("MOVIMENTO")).setValue(qint64(movimento));
    m.paramByName(QStringLiteral("CONTA")).setValue(qint64(seq_conta));
    // An empty QTime gives midnight, and the TRUNC in the statement also drops any time part, so
    // the movement and the work rows carry the same plain date.
    m.paramByName(QStringLiteral("DATA")).setValue(QDateTime(DateEdit1->date(), QTime()));
    m.paramByName(QStringLiteral("HISTORICO")).setValue(historico);
    m.paramByName(QStringLiteral("ESPECIE")).setValue(Edit6->text().trimmed());
    m.paramByName(QStringLiteral("DOCUMENTO")).setValue(Edit7->text().trimmed());
    // The sum is bound as a decimal, so the cents are not rounded through a double.
    m.paramByName(QStringLiteral("VALOR")).setAsDecimal(total);
    m.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    m.execSql();
    // 8.
    db::Query w(DataBaseName());
    // Replaces the marker 1 with the real movement number. This has to come before the copy below,
    // which selects by that number; in the other order it would find no rows.
    w.sql().setText(
        QStringLiteral("UPDATE ZELTA_FIN.work_recebimento"
                       " SET work_recebimento.sequencial_movimento_bancario = :movimento, "
                       "     work_recebimento.data = TRUNC(:data)"
                       " WHERE work_recebimento.sequencial_movimento_bancario = 1"));
    w.paramByName(QStringLiteral("movimento")).setValue(qint64(movimento));
    w.paramByName(QStringLiteral("data")).setValue(QDateTime(DateEdit1->date(), QTime()));
    w.execSql();
    db::Query r(DataBaseName());
    // Copies the stamped rows, one per title, into the permanent settlement table. Missing ledger
    // accounts for additions and discounts are stored as 0 instead of null.
    r.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO(SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,"
        " CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,"
        " DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)"
        " SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, NVL(CONTA_ACRESCIMO1, 0),"
        " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA,"
        " NVL(CONTA_ACRESCIMO2, 0), NVL(CONTA_DESCONTO1, 0), NVL(CONTA_DESCONTO2, 0)"
        "   FROM ZELTA_FIN.WORK_RECEBIMENTO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"));
    r.paramByName(QStringLiteral("movimento")).setValue(qint64(movimento));
    r.execSql();
    // An exception in any step above skips this line, so a movement is never committed without its
    // title rows.
    t.commit();
    // 9.
    form_->Reativa_Sql();
    TFilter::B_OKClick(sender);
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick(QObject* sender) {
    TFilter::B_CancelaClick(sender);
    // Drops edits to the work rows that are still cached, so changes made in the detail dialog do
    // not linger in the receivables window's dataset after a cancel.
    if (form_ && form_->Q_Recebimento_Titulo.active()) form_->Q_Recebimento_Titulo.cancelUpdates();
}

} // namespace zelta
