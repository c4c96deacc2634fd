// The distribution-line dialog of a payable title: layout, show and close,
// the checks before a line is stored, the account of a commitment in the
// unified chart, and the field exits and lookups.
#include "payables/titles/U_Titulo_Pagar_Detalhe_Custo.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

namespace {

// The release of cost objects to the user and their links, as the checks
// and lookups read them. Every value is bound; :USUARIO is the database user.

// a: cost objects released to the user and linked to the commitment.
const QString kA_Empenho = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, ZELTA_GER.EMPENHO_CONTA EC, ZELTA_GER.EMPENHO EM, ZELTA_RH.FUNCIONARIO F
 WHERE C.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO AND EC.CODIGO_EMPRESA = :EMPRESA
   AND EC.CODIGO_EMPENHO = EM.CODIGO_EMPENHO AND C.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO
   AND F.USERNAME = :USUARIO AND EC.CODIGO_EMPENHO = :EMPENHO)");
// a (unified), and with the cost object d (unified).
const QString kA_Conta = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E,
       ZELTA_FIS.CONTA_CONTABIL CC, ZELTA_RH.FUNCIONARIO F, ZELTA_GER.EMPENHO EM
 WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND E.CODIGO_OBJETO_CUSTO (+) = O.CODIGO_OBJETO_CUSTO
   AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = :USUARIO AND O.ATIVO = 1
   AND CC.CODIGO_CONTA_CONTABIL (+) = E.CODIGO_CONTA_CONTABIL AND EM.CODIGO_EMPENHO = CC.CONTA
   AND NVL(EM.CODIGO_EMPENHO, :EMPENHO) = :EMPENHO)");
// The unified d check is the a statement with one more condition. Appending works because kA_Conta
// ends inside its WHERE clause, so a GROUP BY or ORDER BY added there would break this text.
// kA_Conta must also stay above this line, since constants of one source file are initialised from
// top to bottom.
const QString kD_Conta = kA_Conta + QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO = :OBJETO");
// b: the row's cost object released to the user.
const QString kB_Empenho = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, ZELTA_RH.FUNCIONARIO F, ZELTA_GER.EMPENHO_CONTA EC
 WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND O.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO
   AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = :USUARIO
   AND O.CODIGO_OBJETO_CUSTO = :OBJETO AND EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA)");
// The link runs from the cost object through CONTA_CONTABIL_OBJETO_CUSTO to the account, and the
// account number CC.CONTA is matched with the commitment code. The statement names no :EMPRESA, so
// that entry of the shared map is passed over by Abre.
const QString kB_Conta = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, ZELTA_FIS.CONTA_CONTABIL CC,
       ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E, ZELTA_RH.FUNCIONARIO F, ZELTA_GER.EMPENHO EM
 WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND E.CODIGO_OBJETO_CUSTO (+) = O.CODIGO_OBJETO_CUSTO
   AND O.CODIGO_OBJETO_CUSTO = :OBJETO AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = :USUARIO
   AND O.ATIVO = 1 AND E.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL AND EM.CODIGO_EMPENHO = CC.CONTA
   AND NVL(EM.CODIGO_EMPENHO, :EMPENHO) = :EMPENHO)");
// c: the pair of commitment and cost object.
const QString kC_Empenho = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_GER.EMPENHO_CONTA EC, ZELTA_GER.EMPENHO EM
 WHERE EC.CODIGO_EMPENHO = EM.CODIGO_EMPENHO AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1
   AND EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO)");
// This looks just at the link between account and cost object. Neither the user nor the active
// flags take part, which is why b and d are asked separately.
const QString kC_Conta = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E, ZELTA_FIS.CONTA_CONTABIL CC, ZELTA_GER.EMPENHO EM
 WHERE E.CODIGO_OBJETO_CUSTO = :OBJETO AND E.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL
   AND CC.CONTA = EM.CODIGO_EMPENHO AND EM.CODIGO_EMPENHO = :EMPENHO)");
// d: the row's cost object released to the user for the commitment and the company.
const QString kD_Empenho = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, ZELTA_GER.EMPENHO_CONTA EC, ZELTA_RH.FUNCIONARIO F
 WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND O.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO
   AND EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA AND C.CODIGO_OBJETO_CUSTO = :OBJETO
   AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = :USUARIO)");
// e: the commitment's group is of expenses or non-operating.
const QString kE = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_GER.EMPENHO EM, ZELTA_GER.GRUPO_EMPENHO G
 WHERE EM.CODIGO_GRUPO_EMPENHO = G.CODIGO_GRUPO_EMPENHO AND EM.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('D', 'I'))");
// An active financial commitment of group "D" or "I" that is the account number
// of a leaf account of the company or of a company the company is a branch of.
const QString kContaValida = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_GER.EMPENHO EM, ZELTA_GER.GRUPO_EMPENHO G, ZELTA_FIS.CONTA_CONTABIL CC
 WHERE EM.CODIGO_EMPENHO = :EMPENHO AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1
   AND G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')
   AND CC.CONTA = EM.CODIGO_EMPENHO AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0
   AND (CC.CODIGO_EMPRESA = :EMPRESA
        OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA)))");
// A commitment the user may book: active, financial, of group "D" or "I", linked for the company to a released cost object.
const QString kEmpenhoLiberado = QStringLiteral(R"(SELECT COUNT(*)
  FROM ZELTA_GER.EMPENHO EM, ZELTA_GER.GRUPO_EMPENHO G
 WHERE EM.CODIGO_EMPENHO = :EMPENHO AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1
   AND G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')
   AND EXISTS (SELECT 1 FROM ZELTA_GER.EMPENHO_CONTA EC, ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, ZELTA_RH.FUNCIONARIO F
                WHERE EC.CODIGO_EMPENHO = EM.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA
                  AND C.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO
                  AND F.USERNAME = :USUARIO))");
// The active cost objects released to the user (the exit adds the link to the commitment or the account).
const QString kObjetoLiberado = QStringLiteral(R"(SELECT O.DESCRICAO "Descrição", O.CODIGO_OBJETO_CUSTO "Código"
  FROM ZELTA_GER.OBJETO_CUSTO O
 WHERE O.ATIVO = 1
   AND EXISTS (SELECT 1 FROM ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, ZELTA_RH.FUNCIONARIO F
                WHERE C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO
                  AND F.USERNAME = :USUARIO))");
// A fragment, not a statement: it starts with a space and AND, and refers to the alias O of
// kObjetoLiberado. Renaming that alias or ending kObjetoLiberado with an ORDER BY would break the
// joined text.
const QString kObjetoDoEmpenho = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM ZELTA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
    " AND EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA)");
// The unified counterpart of kObjetoDoEmpenho. :CONTA here is the key CODIGO_CONTA_CONTABIL of the
// account, taken from Q_ContaContabil, and not the account number that equals the commitment code.
const QString kObjetoDaConta = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E WHERE E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
    " AND E.CODIGO_CONTA_CONTABIL = :CONTA)");

// Opens `q` with the binds its statement names (the checks share one set of values).
void Abre(db::Query& q, const QVariantMap& binds) {
    // Closing first lets the same query be opened again with new values instead of keeping the
    // rows of the earlier run.
    q.close();
    // Names that the statement lacks are skipped, which is what lets one map serve statements with
    // different binds. The price is that a misspelt key goes unnoticed here and leaves its
    // parameter unset.
    for (auto it = binds.begin(); it != binds.end(); ++it)
        if (db::Parameter* p = q.findParam(it.key())) p->setValue(it.value());
    q.open();
}

// Runs a SELECT COUNT(*) and returns its number. Callers read 0 as "rule not met". A null
// commitment compared with = matches no row in SQL, so it also counts 0 and leads to the refusal
// rather than to an error.
int Conta(const QString& sql, const QVariantMap& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    Abre(q, binds);
    return q.firstValue(0).toInt();
}

// Shows the reason and then leaves through abort(), so control does not come back to the caller.
// The checks can therefore be written one after another without else branches: reaching the next
// one means the earlier ones passed.
[[noreturn]] void Recusa(const QString& texto, ui::MsgDlgType tipo) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    abort();
}

// Values of the lookups are numbers of the row and the title; they are bound.
QVariant Pesquisa(const QString& sql, const QVariantMap& binds) {
    // Works on a copy of the statement, in which each :NAME is replaced by a literal. The map is
    // walked in key order, so USUARIO comes after CONTA, EMPENHO and EMPRESA, and a colon inside
    // the user name is not taken for one of those binds.
    QString texto = sql;
    // The search dialog takes a plain SQL text: the bound numbers enter as validated numbers.
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        // Holds the SQL literal for the current bind: quoted text for the user, a whole number or
        // NULL for the rest.
        QString valor;
        // Only the bind called USUARIO, holding a string, is written as text. Quotes inside it are
        // doubled, so O'NEIL becomes 'O''NEIL'. A new text bind under another name would fall into
        // the numeric branch and end up as NULL.
        if (it.value().typeId() == QMetaType::QString && it.key() == QLatin1String("USUARIO"))
            valor = u'\'' + it.value().toString().replace(u'\'', QLatin1String("''")) + u'\'';
        else {
            bool ok = false;
            // The format 'f' with 0 decimals writes plain digits: 12345678 stays 12345678 and does
            // not turn into 1.23457e+07. It also rounds, so this path suits whole codes and not
            // amounts.
            const double n = it.value().toDouble(&ok);
            valor = ok ? QString::number(n, 'f', 0) : QStringLiteral("NULL");
        }
        // This is a plain text replacement of every occurrence, which covers statements that name
        // :EMPRESA twice. Because it does not look at word ends, no bind name may be the beginning
        // of another: a bind EMP would also eat the start of :EMPRESA.
        texto.replace(u':' + it.key(), valor);
    }
    // The search dialog is one shared global object, created at its first use and without a
    // parent. btn_historicoClick has the same guard, so either path may come first.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    // The statements given to Pesquisa list the description first and the code second, and the
    // arguments 2, 1 follow that order; btn_historicoClick selects the code first and passes 1, 2.
    // Swapping the columns of a statement means swapping these too. Callers store the result as a
    // code and treat null as nothing chosen.
    return F_PesquisaGlobal2->Open(texto, 2, 1, 3, pgWordSearch);
}

} // namespace

// The dialog keeps a pointer to the detail form and works on that form's queries, so the detail
// form must outlive it. detalhe_ has to be set before MontaTela runs, because the controls are
// bound to its data source there, and fireCreate comes last so that the controls exist by then.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe), Q_ContaContabil(DataBaseName(), QStringLiteral("Q_ContaContabil")), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setCaption(QStringLiteral("Distribuição Financeira"));
    // One row describes the account behind a commitment. POSSUI_OBJETO_CUSTO is a count, not a
    // flag, and CODIGO_OBJETO_CUSTO is filled just when that count is 1. An account with 3 linked
    // objects gives 3 and a null code, while DESCRICAO still shows one of the three, so DESCRICAO
    // is meaningful only together with a count of 1.
    Q_ContaContabil.sql().setText(QStringLiteral(R"(SELECT /*PRG #4046*/ CC.POSSUI_CENTRO_CUSTO,
       (SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E WHERE E.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,
       DECODE((SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E WHERE E.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL), 1,
              (SELECT MAX(E.CODIGO_OBJETO_CUSTO) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E
                WHERE E.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL), TO_NUMBER(NULL)) CODIGO_OBJETO_CUSTO,
       CC.CODIGO_CONTA_CONTABIL, CC.CONTA,
       (SELECT '(' || O.CODIGO_OBJETO_CUSTO || ') ' || O.DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E
         WHERE E.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL AND O.CODIGO_OBJETO_CUSTO = E.CODIGO_OBJETO_CUSTO AND ROWNUM = 1) DESCRICAO
  FROM ZELTA_FIS.CONTA_CONTABIL CC
 WHERE CC.CONTA = :EMPENHO
   AND (CC.CODIGO_EMPRESA = :EMPRESA
        OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA)))"));
    MontaTela();
    fireCreate();
}

// The line being edited lives in the detail form's query. Writing through this reference changes
// that form's current row directly; the dialog holds no copy of it.
db::Query& TF_Titulo_Pagar_Detalhe_Custo::Custo() const { return detalhe_->Q_Custo_Titulo_Pagar; }

// Builds the controls and wires their events. The fields are created as children of the Destino
// group or of a panel in it, which lets FormShow switch the whole group off with one call.
void TF_Titulo_Pagar_Detalhe_Custo::MontaTela() {
    resize(560, 380);
    db::DataSource* fonte = &detalhe_->DS_Custo_Titulo_Pagar;
    // Binds a control to the line's data source and returns it with its own type, so that
    // creation, binding and assignment to the member fit in one expression.
    auto liga = [fonte](auto* c, const char* campo) {
        c->setDataSource(fonte);
        c->setDataField(QString::fromLatin1(campo));
        return c;
    };
    // The lookup buttons take no focus. Pressing one thus leaves the focus in the code field,
    // whose exit check would otherwise run on the old or half-typed code before the search opens.
    auto botao = [](const char* nome, QWidget* pai) {
        auto* b = new ui::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), pai);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Puts several controls in one form row. A QLabel gets the stretch, so descriptions take the
    // spare width while the code field and its button keep their size.
    auto linha = [](QWidget* pai, std::initializer_list<QWidget*> cs) {
        auto* w = new QWidget(pai);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* c : cs) l->addWidget(c, qobject_cast<QLabel*>(c) ? 1 : 0);
        return w;
    };
    auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
    GroupBox_Destino = destino;
    auto* f = new QFormLayout(destino);
    DBEdit1 = liga(new ui::DBEdit(QStringLiteral("DBEdit1"), destino), "VALOR");
    DBEdit1->setMaximumWidth(140);
    f->addRow(QStringLiteral("Valor"), DBEdit1);
    DBEdit2 = liga(new ui::DBEdit(QStringLiteral("DBEdit2"), destino), "CODIGO_OBJETO_CUSTO");
    DBEdit2->setMaximumWidth(90);
    b_objeto = botao("b_objeto", destino);
    DBText1 = liga(new ui::DBText(QStringLiteral("DBText1"), destino), "DESCRICAO_OBJETO_CUSTO");
    f->addRow(QStringLiteral("Objeto Custo"), linha(destino, {DBEdit2, b_objeto, DBText1}));
    DBEdit3 = liga(new ui::DBEdit(QStringLiteral("DBEdit3"), destino), "CODIGO_EMPENHO");
    DBEdit3->setMaximumWidth(90);
    b_empenho = botao("b_empenho", destino);
    DBText2 = liga(new ui::DBText(QStringLiteral("DBText2"), destino), "DESCRICAO_EMPENHO");
    // The caption is kept as a member because FormShow rewrites it for the unified chart; a
    // caption passed to addRow as text would leave no pointer to change.
    Label_Empenho = new QLabel(QStringLiteral("Empenho"), destino);
    Label_Empenho->setObjectName(QStringLiteral("Label_Empenho"));
    f->addRow(Label_Empenho, linha(destino, {DBEdit3, b_empenho, DBText2}));
    L_Conta_Contabil = new QLabel(destino);
    L_Conta_Contabil->setObjectName(QStringLiteral("L_Conta_Contabil"));
    f->addRow(QString(), L_Conta_Contabil);
    // The history controls sit in a widget of their own, so that FormShow can hide the caption,
    // field, button and description with a single setVisible.
    Panelhistorico = new QWidget(destino);
    Panelhistorico->setObjectName(QStringLiteral("Panelhistorico"));
    DBEdit4 = liga(new ui::DBEdit(QStringLiteral("DBEdit4"), Panelhistorico), "CODIGO_HISTORICO");
    DBEdit4->setMaximumWidth(90);
    btn_historico = botao("btn_historico", Panelhistorico);
    DBText4 = liga(new ui::DBText(QStringLiteral("DBText4"), Panelhistorico), "DESCRICAO_HISTORICO");
    auto* lh = new QHBoxLayout(Panelhistorico);
    lh->setContentsMargins(0, 0, 0, 0);
    lh->addWidget(new QLabel(QStringLiteral("Histórico"), Panelhistorico));
    lh->addWidget(DBEdit4);
    lh->addWidget(btn_historico);
    lh->addWidget(DBText4, 1);
    f->addRow(Panelhistorico);
    DBMemo1 = liga(new ui::DBMemo(QStringLiteral("DBMemo1"), destino), "OBSERVACAO");
    f->addRow(QStringLiteral("Observação"), DBMemo1);
    ClientLayout()->addWidget(destino, 1);
    // Despite their names, these two are plain labels with no data binding. They change just when
    // AtualizaTotais runs, so code that alters the totals must call it again.
    DBText13 = new QLabel(this);
    DBText13->setObjectName(QStringLiteral("DBText13"));
    DBText12 = new QLabel(this);
    DBText12->setObjectName(QStringLiteral("DBText12"));
    auto* totais = new QFormLayout;
    totais->addRow(QStringLiteral("Distribuído"), DBText13);
    totais->addRow(QStringLiteral("A Distribuir"), DBText12);
    ClientLayout()->addLayout(totais);

    ui::bindExit(DBEdit2, this, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit);
    ui::bindExit(DBEdit3, this, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit);
    ui::bindExit(DBEdit4, this, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit);
    ui::bindClick(b_objeto, this, &TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick);
    ui::bindClick(b_empenho, this, &TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick);
    ui::bindClick(btn_historico, this, &TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick);
    // F3 in a code field presses its lookup button.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {{DBEdit2, b_objeto}, {DBEdit3, b_empenho}, {DBEdit4, btn_historico}};
    // Wires the three code fields alike. The handlers outlive this loop and the local f3 array, so
    // they may not refer to either.
    for (const auto& [e, b] : f3) {
        // The button pointer is copied into an ordinary local because b is a structured binding
        // onto the array, which lambdas could not capture before C++20. Capturing alvo by value
        // keeps the handler valid after MontaTela returns.
        ui::SpeedButton* alvo = b;
        ui::ControlEvents::of(e)->onKeyDown = [alvo](int& key, Qt::KeyboardModifiers) {
            // A disabled button also disables its shortcut. On a line whose cost object is locked,
            // F3 therefore does nothing, the same as a click.
            if (key != Qt::Key_F3 || !alvo->isEnabled()) return;
            // The key is passed by reference, and setting it to 0 before the search opens keeps F3
            // from being acted on a second time by whoever reads the key next.
            key = 0;
            ui::performClick(alvo);
        };
    }
}

// Returns how many cost objects the account has, and callers tell 0, 1 and more apart. It answers
// for the account last read by LeContaContabil, so that method must have run for the current
// commitment. A closed query or an unknown account gives 0.
int TF_Titulo_Pagar_Detalhe_Custo::PossuiObjetoCusto() const {
    return Q_ContaContabil.active() && !Q_ContaContabil.isEmpty() ? Q_ContaContabil.fieldByName("POSSUI_OBJETO_CUSTO").asInteger()
                                                                  : 0;
}

// Loads the account for a commitment and the title's company and leaves the query open, as the
// state that PossuiObjetoCusto and the lookups read afterwards. A null commitment matches no
// account and leaves the query empty.
void TF_Titulo_Pagar_Detalhe_Custo::LeContaContabil(const QVariant& empenho) {
    Q_ContaContabil.close();
    Q_ContaContabil.open({{QStringLiteral("EMPENHO"), empenho},
                          {QStringLiteral("EMPRESA"), detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_EMPRESA").value()}});
}

// Adapts the line to its account. One linked object with a cost centre is filled in and locked;
// none or several leave the choice to the user; no cost centre clears the object and locks the
// field. Besides reading, it writes to the row, so calling it can change the cost object.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant& empenho) {
    LeContaContabil(empenho);
    db::Query& c = Custo();
    // The branches below assign fields, which needs the row in Insert or Edit. As a result, just
    // calling this method on a browsed row puts it into edit.
    if (c.state() != db::State::Insert && c.state() != db::State::Edit) c.edit();
    // An account that is not found counts as one without a cost centre, so the last branch clears
    // the cost object and locks the field.
    const int centro = Q_ContaContabil.isEmpty() ? 0 : Q_ContaContabil.fieldByName("POSSUI_CENTRO_CUSTO").asInteger();
    // Button, read-only flag and colours change together. DBEdit2Exit tests the read-only flag to
    // decide whether to check the code, so the flag must not be set apart from the rest.
    auto bloqueia = [this](bool sim) {
        b_objeto->setEnabled(!sim);
        DBEdit2->setReadOnly(sim);
        ui::applyLook(DBEdit2, sim ? ui::Look::ReadOnly : ui::Look::Editable);
    };
    // Example: an account with a cost centre and exactly one linked object, 15, puts 15 and its
    // description in the row. The user has no choice to make, and a different code typed earlier
    // is overwritten.
    if (centro == 1 && PossuiObjetoCusto() == 1) {
        c.fieldByName("CODIGO_OBJETO_CUSTO").setValue(Q_ContaContabil.fieldByName("CODIGO_OBJETO_CUSTO").value());
        c.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(Q_ContaContabil.fieldByName("DESCRICAO").value());
        bloqueia(true);
    } else if (centro != 0) {
        // Here the account has a cost centre but zero or several objects, so the present code is
        // kept and the field opened. Lines with ORIGEM "A" are left as FormShow set them.
        if (c.fieldByName("ORIGEM").asString() != QLatin1String("A")) bloqueia(false);
    } else {
        // Code and description are cleared together, since the description is a field of its own
        // and would otherwise go on showing the removed object.
        c.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        c.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        bloqueia(true);
    }
}

// Fills the two total labels from Q_Total_Custo, which AbreTotalCusto of the detail form is called
// for on closing.
void TF_Titulo_Pagar_Detalhe_Custo::AtualizaTotais() {
    db::Query& t = detalhe_->Q_Total_Custo;
    db::Query& titulo = detalhe_->Lista()->Q_TituloPagar;
    // Without a total row nothing has been distributed yet. A title of 1000.00 then shows 0 as
    // distributed and its full 1000.00 still to distribute, instead of two blanks.
    const bool linhas = t.active() && !t.isEmpty();
    const QString mascara = titulo.fieldByName("MASCARA").asString();
    // The title's own mask wins, and an empty one falls back to the general money format.
    const QString formato = mascara.isEmpty() ? ui::valueMask(ui::ValueKind::Money) : mascara;
    const core::Decimal distribuido =
        linhas ? t.fieldByName("VALOR_DISTRIBUIDO").asDecimal() : core::Decimal();
    const core::Decimal aDistribuir = linhas ? t.fieldByName("A_DISTRIBUIR").asDecimal()
                                             : titulo.fieldByName("VALOR").asDecimal();
    DBText13->setText(core::formatFloat(formato, distribuido));
    DBText12->setText(core::formatFloat(formato, aDistribuir));
}

void TF_Titulo_Pagar_Detalhe_Custo::AtualizaContaContabil() {
    db::Query& c = Custo();
    const QVariant empenho = c.fieldByName("CODIGO_EMPENHO").value();
    const QVariant objeto = c.fieldByName("CODIGO_OBJETO_CUSTO").value();
    const QVariant empresa = detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_EMPRESA").value();
    // The database function picks the account from commitment, company and cost object together,
    // so the label has to be refreshed after a change to one of them. ROWNUM = 1 keeps the result
    // to one value when the number exists more than once.
    const QVariant conta = db::Query::scalar(
        QStringLiteral("SELECT CC.CONTA || ' - ' || CC.DESCRICAO FROM ZELTA_FIS.CONTA_CONTABIL CC "
                       " WHERE CC.CONTA = ZELTA_FIN.PROCURA_CONTA_EMPENHO(:EMPENHO, :EMPRESA, :OBJETO) AND ROWNUM = 1"),
        {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("OBJETO"), objeto}});
    L_Conta_Contabil->setText(conta.toString());
}

// The same dialog is shown again for other lines, so the method first restores the open state of
// buttons and fields and then restricts them. Steps that lock something must come after the ones
// that unlock it.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow(QObject* sender) {
    db::Query& c = Custo();
    // The base class works on these two members, so they are set before its FormShow is called.
    MainTable = &c;
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    // Undoes the disabling done further down for a closed invoice, which would otherwise carry
    // over to the next line shown.
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    const bool devolucao = detalhe_->ModoDevolucao();
    // In return mode existing lines may be saved but no further ones started from here.
    B_Novo->setEnabled(!devolucao);
    Novo1->setEnabled(!devolucao);
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // Lines the server produced keep their commitment and cost object.
    const bool automatica = c.fieldByName("ORIGEM").asString() == QLatin1String("A");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit3, b_objeto, b_empenho}) {
        w->setEnabled(!automatica);
        ui::applyLook(w, automatica ? ui::Look::Disabled : ui::Look::Editable);
    }
    // verifica_conta_contabil may have left the field read-only for the previous line. The flag is
    // cleared here, and the calls below set it again if the present account asks for it.
    DBEdit2->setReadOnly(false);
    // A line being inserted has no account to show yet. For an existing one, the exit of the cost
    // object field refreshes the account label.
    if (c.state() == db::State::Insert) L_Conta_Contabil->clear();
    else DBEdit2Exit();
    if (c.state() == db::State::Edit && Unificado()) verifica_conta_contabil(c.fieldByName("CODIGO_EMPENHO").value());
    Label_Empenho->setText(Unificado() ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(!Unificado());
    // The panel appears only when the accounting parameter is 1; the default 0 hides it when the
    // parameter has no row.
    Panelhistorico->setVisible(db::Query::scalar(QStringLiteral("SELECT VALOR_N FROM ZELTA_FIS.PARAMETRO_CONTABIL WHERE NOME = :NOME"),
                                                 {{QStringLiteral("NOME"), QStringLiteral("p$_visualiza_historico_titulo_pagar")}}, 0)
                                   .toInt() == 1);
    // A closed invoice's title: the dialog only shows the line.
    const bool fechada = detalhe_->v_nota_entrada_fechado;
    HabilitaControles(GroupBox_Destino, !fechada);
    if (fechada) {
        DBEdit1->setEnabled(false);
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(false);
        Novo1->setEnabled(false);
        Grava1->setEnabled(false);
    }
    AtualizaTotais();
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(QObject* sender) {
    db::Query& c = Custo();
    // Runs ahead of the tests below, so that they see the line after the exit handling and not
    // before it.
    ExecutaOnExit();
    if (DBEdit3->text().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Cadastre um empenho válido!"), ui::mtInformation, ui::mbOK);
        FocaControle(DBEdit3);
        abort();
    }
    // Outside return mode the base class does the whole save. Return mode stores this query by
    // itself, in the block that follows, and closes the dialog.
    if (!detalhe_->ModoDevolucao()) {
        TF_DetailGrid2::B_GravaClick(sender);
        return;
    }
    try {
        // The order matters: post completes the row, applyUpdates sends the pending changes, and
        // commitUpdates marks them as done. If applyUpdates throws, commitUpdates is not reached
        // and the changes stay pending for another attempt.
        if (c.state() == db::State::Insert || c.state() == db::State::Edit) c.post();
        c.applyUpdates();
        c.commitUpdates();
    } catch (...) {
        // After a failed save the row goes back to edit, so the user can correct it and save
        // again. The exception is passed on, which also skips close() and keeps the dialog open.
        if (c.state() != db::State::Insert && c.state() != db::State::Edit) c.edit();
        throw;
    }
    close();
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(QObject* sender, ui::CloseAction& action) {
    db::Query& c = Custo();
    if (!detalhe_->ModoDevolucao()) {
        TF_DetailGrid2::FormClose(sender, action);
    } else {
        // Moves what is still in the controls into the record first; the test for changes below
        // would otherwise miss the last value typed.
        if (c.state() == db::State::Insert || c.state() == db::State::Edit) c.updateRecord();
        if ((c.updatesPending() || RegistroAlterado(&c)) &&
            ui::Dialogs::messageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mtConfirmation, ui::mbYesNo) ==
                ui::mrYes) {
            if (c.state() == db::State::Insert || c.state() == db::State::Edit) c.post();
            c.applyUpdates();
            c.commitUpdates();
        }
    }
    // Reloads the totals of the detail form in both modes, after the save, so that they include
    // the line just stored. An exception while saving leaves the method before this point.
    detalhe_->AbreTotalCusto();
}

// Runs the checks a to h in order and stops at the first that fails. The order carries meaning:
// the account is read before the checks that depend on its number of objects, and g may change the
// cost object that h and the store then see. The history key is resolved last.
void TF_Titulo_Pagar_Detalhe_Custo::Q_Custo_Titulo_PagarBeforePost(db::DataSet& d) {
    db::Query& titulo = detalhe_->Lista()->Q_TituloPagar;
    auto campo = [&d](const char* c) -> db::Field& { return d.fieldByName(c); };
    auto tit = [&titulo](const char* c) -> db::Field& { return titulo.fieldByName(c); };
    // A negative line would let the other lines pass the title's value.
    if (!campo("VALOR").isNull() && campo("VALOR").asDecimal().isNegative())
        Recusa(QStringLiteral("Atenção! O valor da distribuição não pode ser negativo. Valor informado: ") +
                   ui::valueText(ui::ValueKind::Money, campo("VALOR").asDecimal()) +
                   QStringLiteral(". Por favor verifique!"),
               ui::mtError);
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    const bool unificado = Unificado();
    const QVariant empenho = campo("CODIGO_EMPENHO").value();
    const QVariant empresa = tit("CODIGO_EMPRESA").value();
    const QString usuario = UsuarioAtual();
    // A missing cost object is bound as 0, since a comparison with null would match nothing. Being
    // a lambda, it reads the field at the moment of the call: g gets the object that
    // verifica_conta_contabil may just have filled in, while the map b keeps the earlier one.
    auto objeto = [&] { return campo("CODIGO_OBJETO_CUSTO").isNull() ? QVariant(0) : campo("CODIGO_OBJETO_CUSTO").value(); };
    // Must come before contaComVarios, which counts the objects of the account loaded here.
    if (unificado) LeContaContabil(empenho);
    // In the unified chart the user checks count only for accounts with several cost objects.
    const bool contaComVarios = !unificado || PossuiObjetoCusto() > 1;
    // One map feeds checks a to e and the account check in g; Abre hands each statement the
    // entries it names.
    const QVariantMap b{{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa},
                        {QStringLiteral("USUARIO"), usuario}, {QStringLiteral("OBJETO"), objeto()}};
    // a, b: skipped by the integrated billing method.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")) {
        // Example in the unified chart: an account with 1 linked object makes contaComVarios
        // false, so a count of 0 passes, while an account with 3 is refused. Outside the unified
        // chart contaComVarios is true and a count of 0 is enough to refuse.
        if (Conta(unificado ? kA_Conta : kA_Empenho, b) == 0 && contaComVarios)
            Recusa(unificado ? QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!")
                             : QStringLiteral("Empenho Inexistente ou não permitido para o usuário!"),
                   ui::mtWarning);
        // A line without a cost object skips this check, since there is no object to be released
        // to the user.
        if (!campo("CODIGO_OBJETO_CUSTO").isNull() && Conta(unificado ? kB_Conta : kB_Empenho, b) == 0 && contaComVarios)
            Recusa(unificado ? QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, "
                                              "verifique no Plano de Contas Unificado, aba Objeto Custo!")
                             : QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"),
                   ui::mtWarning);
    }
    // c
    if (Conta(unificado ? kC_Conta : kC_Empenho, b) == 0 && contaComVarios)
        Recusa(unificado ? QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!")
                         : QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"),
               ui::mtWarning);
    // d
    if (!campo("CODIGO_OBJETO_CUSTO").isNull() && Conta(unificado ? kD_Conta : kD_Empenho, b) == 0 && contaComVarios)
        Recusa(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), ui::mtWarning);
    // e
    if (Conta(kE, b) == 0)
        Recusa(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"), ui::mtError);
    // f: the minimum due term, the commitment's own minimum winning over the company's.
    {
        const QVariant minimoEmpresa = db::Query::scalar(
            QStringLiteral("SELECT NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
            {{QStringLiteral("EMPRESA"), tit("CODIGO_EMPRESA_LOCAL").value()}});
        const QDate emissao = tit("DATA_EMISSAO").asDateTime().date();
        const QDate vencimento = tit("DATA_VENCIMENTO").asDateTime().date();
        // The term is the number of days from issue to due date. It counts as 0 when the company
        // minimum or either date is missing, so a positive minimum of the commitment is then not
        // met.
        const qint64 prazo = minimoEmpresa.isNull() || !emissao.isValid() || !vencimento.isValid() ? 0 : emissao.daysTo(vencimento);
        // A title already settled is exempt from the company's minimum. The commitment's own
        // minimum, read next, still applies to it.
        int minimo = tit("DATA_BAIXA").isNull() ? minimoEmpresa.toInt() : 0;
        // -1 stands for "no minimum set for this commitment", which keeps that case apart from a
        // minimum of 0. With several parameter rows the smallest one counts.
        const int porEmpenho = db::Query::scalar(QStringLiteral(R"(SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1)
  FROM ZELTA_FIN.PARAMETROS_EMPENHO PE, ZELTA_FIN.PARAMETROS P
 WHERE PE.ID_PARAMETRO = P.ID_PARAMETRO AND P.CODIGO_EMPRESA = :EMPRESA AND PE.CODIGO_EMPENHO = :EMPENHO)"),
                                                 {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("EMPENHO"), empenho}}, -1)
                                  .toInt();
        // Example: issued on the 10th and due on the 15th gives 5 days. A company minimum of 7
        // stops the line, a commitment minimum of 3 lets it pass, and a commitment minimum of 0
        // switches the check off even though the company asks for 7.
        if (porEmpenho >= 0) minimo = porEmpenho;
        // The release is asked for last, and only when the term is too short. A result of 0 means
        // that no release was found for this user, title and due date.
        if (minimo > 0 && prazo < minimo &&
            VerificaLiberacaoVencimentoPagar(tit("NUMERO_TITULO").asString(), usuario.trimmed().toUpper(), tit("CODIGO_EMPRESA").asFloat(),
                                             tit("CODIGO_FORNECEDOR").asFloat(), vencimento) == 0)
            Recusa(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo), ui::mtInformation);
    }
    // g: the account of the commitment in the unified chart.
    if (plano_contas_unificado == 1) {
        // Brings the row into line with its account once more before storing, because the
        // commitment may have changed since the field exits ran. This can replace or clear the
        // cost object.
        verifica_conta_contabil(empenho);
        if (PossuiObjetoCusto() >= 1 &&
            Conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E, ZELTA_GER.OBJETO_CUSTO O "
                                 " WHERE E.CODIGO_CONTA_CONTABIL = :CONTA AND E.CODIGO_OBJETO_CUSTO = :OBJETO "
                                 "   AND O.CODIGO_OBJETO_CUSTO = E.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1"),
                  {{QStringLiteral("CONTA"), Q_ContaContabil.fieldByName("CODIGO_CONTA_CONTABIL").value()},
                   {QStringLiteral("OBJETO"), objeto()}}) == 0)
            Recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), ui::mtError);
        if (!Q_ContaContabil.isEmpty() && Q_ContaContabil.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 0)
            campo("CODIGO_OBJETO_CUSTO").clear();
        // Uses the same statement as DBEdit3Exit, so a commitment set without passing through the
        // field exit meets the same rule. A null commitment is not tested here.
        if (!empenho.isNull() && Conta(kContaValida, b) == 0)
            Recusa(QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                                  "Plano de Contas! "),
                   ui::mtError);
    }
    // h: an invoice that owns its distribution.
    if (!tit("SEQUENCIAL_NOTA_ENTRADA").isNull() && tit("ORIGEM").asString() == QLatin1String("M")) {
        // Both the title and the invoice must have origin "M" for the rule to apply, hence the
        // separate read of the invoice.
        db::Query nota(DataBaseName());
        nota.sql().setText(QStringLiteral("SELECT ORIGEM, DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
        nota.open({{QStringLiteral("NOTA"), tit("SEQUENCIAL_NOTA_ENTRADA").value()}});
        // The rule starts on a configured date. Without that setting, or without an entry date on
        // the invoice, lines stay editable; an invoice entered exactly at the start falls under
        // the rule.
        const QVariant desde = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
        if (!nota.isEmpty() && nota.field(0).asString() == QLatin1String("M") && !desde.isNull() && !nota.field(1).isNull() &&
            desde.toDateTime() <= nota.field(1).asDateTime()) {
            // Compares the value to be stored with the one the row was loaded with. A change of
            // the note or the amount alone therefore passes, while a new line or another
            // commitment or cost object is refused.
            auto mudou = [&](const char* c) { return campo(c).value() != campo(c).oldValue(); };
            if (d.state() == db::State::Insert || mudou("CODIGO_EMPENHO") || mudou("CODIGO_OBJETO_CUSTO"))
                Recusa(QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
                                      "Entrada, é necessário ajustar a Distribuição Financeira da Nota!"),
                       ui::mtError);
        }
    }
    // The key is derived again from the code at each post, so the two agree even when the code was
    // typed and not picked in the search.
    campo("ID_HISTORICO").setValue(db::Query::scalar(
        QStringLiteral("SELECT ID_HISTORICO FROM ZELTA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :CODIGO"),
        {{QStringLiteral("CODIGO"), campo("CODIGO_HISTORICO").value()}}));
}

// Checks the typed cost object and completes the line with its description and account. FormShow
// and b_objetoClick call it too, so it has to work without a real change of focus.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit() {
    db::Query& c = Custo();
    const QVariant empresa = detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_EMPRESA").value();
    // A locked object was set by the account or came with the line, so it is not checked against
    // the user's releases; just the account label is refreshed.
    if (!DBEdit2->isEnabled() || DBEdit2->isReadOnly()) {
        AtualizaContaContabil();
        return;
    }
    if (DBEdit2->text().trimmed().isEmpty()) return;
    // Done before the lookup is built, because it may replace the code in the row, and the bind
    // below must take the code as it stands afterwards.
    if (Unificado()) verifica_conta_contabil(c.fieldByName("CODIGO_EMPENHO").value());
    QString sql = kObjetoLiberado + QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO = :OBJETO");
    QVariantMap b{{QStringLiteral("USUARIO"), UsuarioAtual()}, {QStringLiteral("OBJETO"), c.fieldByName("CODIGO_OBJETO_CUSTO").value()}};
    if (!Unificado()) {
        sql += kObjetoDoEmpenho;
        b.insert(QStringLiteral("EMPENHO"), c.fieldByName("CODIGO_EMPENHO").value());
        b.insert(QStringLiteral("EMPRESA"), empresa);
    } else if (PossuiObjetoCusto() > 1) {
        // The link to the account is demanded only when it has several objects. With one,
        // verifica_conta_contabil has already chosen; with none, there is no link to ask for.
        sql += kObjetoDaConta;
        b.insert(QStringLiteral("CONTA"), Q_ContaContabil.fieldByName("CODIGO_CONTA_CONTABIL").value());
    }
    db::Query o(DataBaseName());
    o.sql().setText(sql);
    Abre(o, b);
    if (o.isEmpty()) {
        ui::Dialogs::messageDlg(
            Unificado() ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                                         "ativo ou não pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!")
                        : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                                         "ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"),
            ui::mtWarning, ui::mbOK);
        // The focus returns to the field before abort() leaves the method, so the user lands on
        // the code that was refused and the description below is not written.
        FocaControle(DBEdit2);
        abort();
    }
    // Column 0 is the description because kObjetoLiberado selects it first; changing the column
    // order there would put the code in this field.
    c.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(o.field(0).value());
    AtualizaContaContabil();
}

// Checks the typed commitment and fills in its description. An empty field passes here, and
// B_GravaClick is the place that insists on a value.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit() {
    db::Query& c = Custo();
    if (!DBEdit3->isEnabled() || DBEdit3->text().trimmed().isEmpty()) return;
    const QVariant empenho = c.fieldByName("CODIGO_EMPENHO").value();
    const QVariantMap b{{QStringLiteral("EMPENHO"), empenho},
                        {QStringLiteral("EMPRESA"), detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_EMPRESA").value()},
                        {QStringLiteral("USUARIO"), UsuarioAtual()}};
    // Adapts the cost object to the new account before the commitment itself is tested, so the row
    // may already have changed when the refusal below comes.
    if (Unificado()) verifica_conta_contabil(empenho);
    if (Conta(Unificado() ? kContaValida : kEmpenhoLiberado, b) == 0) {
        ui::Dialogs::messageDlg(
            Unificado() ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível "
                                         "para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                        : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo "
                                         "ou não ser um empenho financeiro! Verifique no cadastro de empenho!"),
            ui::mtWarning, ui::mbOK);
        FocaControle(DBEdit3);
        abort();
    }
    // Builds the text with the code in front: code 123 with the description RENT gives "(123)
    // RENT".
    const QVariant descricao = db::Query::scalar(
        QStringLiteral("SELECT '(' || TRIM(TO_CHAR(CODIGO_EMPENHO)) || ') ' || TRIM(DESCRICAO) FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :EMPENHO"),
        {{QStringLiteral("EMPENHO"), empenho}});
    c.fieldByName("DESCRICAO_EMPENHO").setValue(descricao);
}

// Looks up the description for the history code. Unlike the other two exits it refuses nothing.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit() {
    db::Query& c = Custo();
    c.fieldByName("DESCRICAO_HISTORICO").setValue(db::Query::scalar(
        QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :CODIGO"),
        {{QStringLiteral("CODIGO"), c.fieldByName("CODIGO_HISTORICO").value()}}));
}

// Builds the list from the same fragments as DBEdit2Exit, so that what the search offers also
// passes the exit check. A condition changed in one of them has to be changed in the other.
void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick() {
    db::Query& c = Custo();
    QString sql = kObjetoLiberado;
    QVariantMap b{{QStringLiteral("USUARIO"), UsuarioAtual()}};
    if (!Unificado()) {
        sql += kObjetoDoEmpenho;
        b.insert(QStringLiteral("EMPENHO"), c.fieldByName("CODIGO_EMPENHO").value());
        b.insert(QStringLiteral("EMPRESA"), detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_EMPRESA").value());
    } else if (PossuiObjetoCusto() > 1) {
        sql += kObjetoDaConta;
        // Takes the account from Q_ContaContabil as last loaded, so the list matches the
        // commitment for which verifica_conta_contabil last ran.
        b.insert(QStringLiteral("CONTA"), Q_ContaContabil.fieldByName("CODIGO_CONTA_CONTABIL").value());
    }
    const QVariant v = Pesquisa(sql, b);
    if (v.isNull()) return;
    // The row enters edit only after a choice was made; closing the search without one leaves it
    // untouched.
    if (c.state() != db::State::Insert && c.state() != db::State::Edit) c.edit();
    c.fieldByName("CODIGO_OBJETO_CUSTO").setValue(v);
    // Calling the exit directly adds the description and account label, since setting the field by
    // code moves no focus.
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick() {
    db::Query& c = Custo();
    const QVariantMap b{{QStringLiteral("EMPRESA"), detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_EMPRESA").value()},
                        {QStringLiteral("USUARIO"), UsuarioAtual()}};
    // The two lists repeat the conditions of kContaValida and kEmpenhoLiberado, which DBEdit3Exit
    // applies to the chosen code. If they drift apart, the search offers entries that the exit
    // then refuses.
    const QString sql = Unificado()
        ? QStringLiteral(R"(SELECT EM.DESCRICAO "Descrição", EM.CODIGO_EMPENHO "Conta Contábil"
  FROM ZELTA_GER.EMPENHO EM, ZELTA_GER.GRUPO_EMPENHO G
 WHERE EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1 AND G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')
   AND EXISTS (SELECT 1 FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = EM.CODIGO_EMPENHO
                  AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0
                  AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN
                       (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))))")
        : QStringLiteral(R"(SELECT EM.DESCRICAO "Descrição", EM.CODIGO_EMPENHO "Código Empenho"
  FROM ZELTA_GER.EMPENHO EM, ZELTA_GER.GRUPO_EMPENHO G
 WHERE EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1 AND G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')
   AND EXISTS (SELECT 1 FROM ZELTA_GER.EMPENHO_CONTA EC, ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, ZELTA_RH.FUNCIONARIO F
                WHERE EC.CODIGO_EMPENHO = EM.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA
                  AND C.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO
                  AND F.USERNAME = :USUARIO))");
    const QVariant v = Pesquisa(sql, b);
    if (v.isNull()) return;
    if (c.state() != db::State::Insert && c.state() != db::State::Edit) c.edit();
    c.fieldByName("CODIGO_EMPENHO").setValue(v);
    // Checks the chosen commitment, fills in its description and, in the unified chart, adapts the
    // cost object to the new account.
    DBEdit3Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick() {
    db::Query& c = Custo();
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    // This statement has no binds, so it goes to the dialog directly instead of through Pesquisa.
    // The code is column 1 here, which the first argument follows.
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT CODIGO_HISTORICO \"Código\", DESCRICAO \"Descrição\" FROM ZELTA_FIS.HISTORICO ORDER BY DESCRICAO"), 1, 2, 3,
        pgWordSearch);
    if (v.isNull()) return;
    if (c.state() != db::State::Insert && c.state() != db::State::Edit) c.edit();
    c.fieldByName("CODIGO_HISTORICO").setValue(v);
    // Sets the key along with the code, so the row is consistent before it is posted; the check
    // before the post derives it again.
    c.fieldByName("ID_HISTORICO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT ID_HISTORICO FROM ZELTA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :CODIGO"),
                                    {{QStringLiteral("CODIGO"), v}}));
    DBEdit4Exit();
}

} // namespace zelta
