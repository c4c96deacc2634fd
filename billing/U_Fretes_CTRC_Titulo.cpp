/*
 * Runs the dialog that collects the payable and receivable title data of the bill current in the
 * list window. FormShow fills the edits from the company's parameters, lets the nature of cargo
 * override and lock some of them, and shows only the panels the case needs. Typed and searched
 * codes both go through EditExit, which looks up the description and checks accounts, and under a
 * unified chart the account in turn governs the cost object beside it. Nothing reaches the list
 * window until B_OKClick copies the fields into it.
 */
#include "billing/U_Fretes_CTRC_Titulo.h"

#include "billing/U_Fretes_CTRC.h"
#include "billing/PesquisaFrete.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zelta {

namespace {

QVariant valor(const QString& sql, db::Query::Binds binds) { return db::Query::scalar(sql, std::move(binds)); }

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

// Where an edit's code is described, by edit name.
struct Descricao {
    // Compared with the edit's objectName, so renaming an edit in montaTela without changing this
    // table would make EditExit clear whatever code is typed there.
    const char* edit;
    const char* sql;
};
const Descricao kDescricoes[] = {
    {"Edit1", "SELECT DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C"},
    {"Edit2", "SELECT DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C"},
    {"Edit3", "SELECT DESCRICAO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :C"},
    {"Edit4", "SELECT DESCRICAO FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C"},
    {"Edit5", "SELECT DESCRICAO FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C"},
};

} // namespace

// The accounts of a budget item in the company's chart (or its head office's),
// with their cost centre and the one cost object linked, when only one is.
const char* const kSqlContaContabil = R"(SELECT /*PRG# 5128*/ E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO,
       (SELECT COUNT(1) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
         WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,
       O.CODIGO_OBJETO_CUSTO, O.DESCRICAO, C.CODIGO_CONTA_CONTABIL, C.CONTA
  FROM ZELTA_GER.EMPENHO E, ZELTA_FIS.CONTA_CONTABIL C, ZELTA_GER.OBJETO_CUSTO O
 WHERE C.CONTA = E.CODIGO_EMPENHO
   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO
   AND (C.CODIGO_EMPRESA = :EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))
   AND O.CODIGO_OBJETO_CUSTO (+) = DECODE((SELECT COUNT(1) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
                                           WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL), 1,
                                          (SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
                                            WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL), NULL)
 ORDER BY C.CODIGO_CONTA_CONTABIL)";

TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(TF_Fretes_CTRC* lista)
    : TFilter(lista), Q_ContaContabil(DataBaseName(), QStringLiteral("Q_ContaContabil")), lista_(lista) {
    // The text is set once; verifica_conta_contabil only changes the parameters and reopens the
    // query.
    Q_ContaContabil.sql().setText(QString::fromUtf8(kSqlContaContabil));
    montaTela();
}

void TF_Fretes_CTRC_Titulo::montaTela() {
    setObjectName(QStringLiteral("F_Fretes_CTRC_Titulo"));
    setCaption(QStringLiteral("Informações para o Título"));
    // Builds one code row: edit, search button, description label and caption. It returns the edit
    // and hands the other widgets back through the pointers, so the members are filled as each row
    // is made. The payable side uses Edit1 and Edit5, the receivable side Edit2, Edit3 and Edit4.
    const auto campo = [this](QFormLayout* f, QWidget* pai, const char* nome, const char* rotulo, QLabel** desc,
                              ui::SpeedButton** botao, const char* nomeBotao, QLabel** rotuloOut = nullptr) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        auto* linha = new QHBoxLayout;
        linha->addWidget(e);
        *botao = BotaoPesquisa(nomeBotao, pai);
        (*botao)->setToolTip(QStringLiteral("Pesquisa (F3)"));
        linha->addWidget(*botao);
        pesquisafrete::LigaF3(e, *botao);
        *desc = new QLabel(pai);
        (*desc)->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(nome));
        (*desc)->setMinimumWidth(220);
        linha->addWidget(*desc, 1);
        auto* l = new QLabel(QString::fromUtf8(rotulo), pai);
        if (rotuloOut) *rotuloOut = l;
        f->addRow(l, linha);
        // Qt emits editingFinished on Return and when the edit loses focus, so a code is checked
        // as the user leaves it. runGuarded wraps the handler because EditExit queries the
        // database.
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ui::runGuarded(this, [this, e] { EditExit(e); }); });
        return e;
    };
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* f1 = new QFormLayout(Panel1);
    GroupPagar = new QLabel(QStringLiteral("Título a Pagar"), Panel1);
    GroupPagar->setStyleSheet(QStringLiteral("font-weight: bold;"));
    f1->addRow(GroupPagar);
    Edit1 = campo(f1, Panel1, "Edit1", "Objeto de Custo", &lblEdit1, &SpeedButton17, "SpeedButton17");
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(60);
    f1->addRow(QStringLiteral("Observação"), Memo1);
    Vencimento_Pagar = new ui::DateEdit(QStringLiteral("Vencimento_Pagar"), Panel1);
    lblVencimentoPagar = new QLabel(QStringLiteral("Vencimento"), Panel1);
    f1->addRow(lblVencimentoPagar, Vencimento_Pagar);
    Edit5 = campo(f1, Panel1, "Edit5", "Conta Contábil", &lblEdit5, &SpeedButton4, "SpeedButton4");
    ClientLayout()->addWidget(Panel1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* f2 = new QFormLayout(Panel2);
    auto* g2 = new QLabel(QStringLiteral("Título a Receber"), Panel2);
    g2->setStyleSheet(QStringLiteral("font-weight: bold;"));
    f2->addRow(g2);
    Edit2 = campo(f2, Panel2, "Edit2", "Objeto de Custo", &lblEdit2, &SpeedButton1, "SpeedButton1");
    Edit3 = campo(f2, Panel2, "Edit3", "Espécie Cobrança", &lblEdit3, &SpeedButton2, "SpeedButton2");
    Vencimento_Receber = new ui::DateEdit(QStringLiteral("Vencimento_Receber"), Panel2);
    f2->addRow(QStringLiteral("Vencimento"), Vencimento_Receber);
    Memo2 = new QPlainTextEdit(Panel2);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setMaximumHeight(60);
    f2->addRow(QStringLiteral("Observação"), Memo2);
    // This row also hands back its caption, because FormShow changes it between "Conta Contábil"
    // and "Empenho".
    Edit4 = campo(f2, Panel2, "Edit4", "Conta Contábil", &lblEdit4, &SpeedButton3, "SpeedButton3", &lblContaReceber);
    ClientLayout()->addWidget(Panel2);
    ClientLayout()->addStretch(1);
    // The letter picks the side in PesquisaObjetoCusto: "P" for payable, "R" for receivable.
    ui::bindClick(SpeedButton17, this, [this](QObject*) { PesquisaObjetoCusto(QStringLiteral("P")); });
    ui::bindClick(SpeedButton1, this, [this](QObject*) { PesquisaObjetoCusto(QStringLiteral("R")); });
    ui::bindClick(SpeedButton2, this, [this](QObject*) { SpeedButton2Click(); });
    ui::bindClick(SpeedButton3, this, [this](QObject*) { PesquisaConta(Edit4); });
    ui::bindClick(SpeedButton4, this, [this](QObject*) { PesquisaConta(Edit5); });
    for (ui::DateEdit* d : {Vencimento_Pagar, Vencimento_Receber})
        connect(d, &QLineEdit::editingFinished, this,
                [this, d] { ui::runGuarded(this, [this, d] { VencimentoExit(d); }); });
}

// Gives null for an edit outside the five pairs, which is why EditExit tests the label before
// using it.
QLabel* TF_Fretes_CTRC_Titulo::descricao(QLineEdit* e) const {
    const std::pair<QLineEdit*, QLabel*> pares[] = {
        {Edit1, lblEdit1}, {Edit2, lblEdit2}, {Edit3, lblEdit3}, {Edit4, lblEdit4}, {Edit5, lblEdit5}};
    for (const auto& [edit, label] : pares)
        if (edit == e) return label;
    return nullptr;
}

// The order matters: parameters first, then the overrides of the nature of cargo, then the check
// of every code, and last the panels. `g` means that the configuration asks for titles, `c` that
// the freight is affiliated, `t` that an outside party pays.
void TF_Fretes_CTRC_Titulo::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    const bool g = LeConfiguracao(QStringLiteral("gerar_titulo_frete_ctrc")).toInt() == 1;
    const bool c = !lista_->Q_Verifica_Coligada.isEmpty();
    const bool t = !lista_->Q_Terceiros.isEmpty();
    // Must be read before the EditExit calls below, which choose their account checks by it.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    if (lblContaReceber)
        lblContaReceber->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                             : QStringLiteral("Empenho"));

    const db::DataSet& frete = lista_->Q_Fretes;
    const int empresa = lista_->empresa();
    db::Query par(DataBaseName());
    par.sql().setText(QStringLiteral(
        "SELECT /*PRG# 5128*/ OBJETO_CUSTO_RECEBER_FRETE, ESPECIE_COBRANCA_FRETE, EMPENHO_RECEBER_DE_FRETE, "
        "       EMPENHO_RECEBER_FE_FRETE, EMPENHO_FRETE FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
    par.paramByName(QStringLiteral("E")).setValue(empresa);
    par.open();
    const auto texto = [](const db::DataSet& d, const char* c) { return d.fieldByName(c).asString(); };
    // Without a parameter row these edits and the receivable due date are left as they are.
    if (!par.isEmpty()) {
        Edit2->setText(texto(par, "OBJETO_CUSTO_RECEBER_FRETE"));
        Edit3->setText(texto(par, "ESPECIE_COBRANCA_FRETE"));
        Vencimento_Receber->setDate(lista_->vencimento_receber);
        Edit5->setText(texto(par, "EMPENHO_FRETE"));
        const QVariant regiao =
            valor(QStringLiteral("SELECT ES.CODIGO_REGIAO_UF FROM ZELTA_VEN.ENTIDADE E, ZELTA_MAT.ESTADO ES "
                                 " WHERE E.ID_ENTIDADE = :R AND ES.UF = E.UF"),
                  {{QStringLiteral("R"), frete.fieldByName("ID_ENTIDADE_REMETENTE").value()}});
        // The region of the sender's state picks the receivable account: "DE" takes
        // EMPENHO_RECEBER_DE_FRETE and any other region EMPENHO_RECEBER_FE_FRETE. When no region
        // is found, Edit4 is not touched.
        if (regiao.isValid() && !regiao.isNull())
            Edit4->setText(regiao.toString() == QLatin1String("DE") ? texto(par, "EMPENHO_RECEBER_DE_FRETE")
                                                                    : texto(par, "EMPENHO_RECEBER_FE_FRETE"));
    }
    db::Query nat(DataBaseName());
    nat.sql().setText(
        QStringLiteral("SELECT /*PRG# 5128*/ INCLUI_TITULO_PAGAR, CODIGO_EMPENHO_PAGAR, CODIGO_EMPENHO_RECEBER, "
                       "       OBJETO_CUSTO_PAGAR, OBJETO_CUSTO_RECEBER FROM ZELTA_PEC.NATUREZA_CARGA "
                       " WHERE ID_NATUREZA_CARGA = :N"));
    nat.paramByName(QStringLiteral("N")).setValue(frete.fieldByName("ID_NATUREZA_CARGA").value());
    nat.open();
    // Pairs each column of the nature of cargo with the edit and the search button it fixes.
    const std::tuple<const char*, QLineEdit*, ui::SpeedButton*> fixos[] = {
        {"CODIGO_EMPENHO_PAGAR", Edit5, SpeedButton4},
        {"OBJETO_CUSTO_PAGAR", Edit1, SpeedButton17},
        {"CODIGO_EMPENHO_RECEBER", Edit4, SpeedButton3},
        {"OBJETO_CUSTO_RECEBER", Edit2, SpeedButton1}};
    for (const auto& [coluna, edit, botao] : fixos) {
        const QString v = nat.isEmpty() ? QString() : texto(nat, coluna);
        // A value from the nature of cargo replaces the company's default and locks both edit and
        // button. An empty one leaves the default in place and open to change; both states are set
        // each time, so a lock from an earlier showing is lifted.
        const bool livre = v.isEmpty();
        if (!livre) edit->setText(v);
        edit->setEnabled(livre);
        botao->setEnabled(livre);
        edit->setStyleSheet(livre ? QString() : QStringLiteral("background: #f0f0f0;"));
    }
    // Noted before the EditExit calls, since those can reach verifica_conta_contabil, which would
    // otherwise replace or clear a cost object the nature of cargo has fixed.
    objetoFixoPagar_ = !Edit1->isEnabled();
    objetoFixoReceber_ = !Edit2->isEnabled();
    // Setting text from code does not emit editingFinished, so the check is called by hand. The
    // accounts come last, so what they write into the cost objects stands.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) EditExit(e);
    // No nature of cargo counts as not including a payable title, which hides Panel1 in the branch
    // below.
    const int incluiPagar = nat.isEmpty() ? 0 : nat.fieldByName("INCLUI_TITULO_PAGAR").asInteger();
    // With `g`, Panel2 shows, and Panel1 joins it when INCLUI_TITULO_PAGAR is 1, at height 399
    // instead of 242. With `c` alone, Panel2 and the payable due date are hidden, and Panel1, if
    // shown, is headed "Nota de Entrada".
    if (g || c) {
        Panel1->setVisible(incluiPagar == 1);
        resize(width(), incluiPagar == 1 ? 399 : 242);
        Panel2->setVisible(g);
        lblVencimentoPagar->setVisible(g);
        Vencimento_Pagar->setVisible(g);
        if (!g) {
            GroupPagar->setText(QStringLiteral("Nota de Entrada"));
            resize(width(), 242);
        } else {
            Vencimento_Pagar->setDate(lista_->vencimento_pagar);
            GroupPagar->setText(QStringLiteral("Título a Pagar"));
        }
    }
    // Comes after the block above so that it wins: when an outside party pays, only the receivable
    // panel is shown, even for an affiliated freight.
    if (t) {
        Panel1->setVisible(false);
        Panel2->setVisible(true);
        resize(width(), 239);
    }
    // The panels shown or hidden above take their places now, not at the next event.
    if (layout()) layout()->activate();
}

// Serves both typing and the search buttons. An empty edit just loses its description, and a code
// that is not a number or is not found is cleared with it. A known code gets its description, and
// only Edit4 and Edit5 go on to the account checks.
void TF_Fretes_CTRC_Titulo::EditExit(QLineEdit* e) {
    const QString codigo = e->text().trimmed();
    QLabel* label = descricao(e);
    if (codigo.isEmpty()) {
        if (label) label->clear();
        return;
    }
    bool numero = false;
    const qlonglong valorCodigo = codigo.toLongLong(&numero);
    QVariant d;
    // A text such as "12A" fails the number test, so no query runs, `d` stays invalid and the edit
    // is cleared below.
    for (const Descricao& x : kDescricoes)
        if (e->objectName() == QLatin1String(x.edit) && numero)
            d = valor(QString::fromLatin1(x.sql), {{QStringLiteral("C"), valorCodigo}});
    if (!d.isValid() || d.isNull()) {
        e->clear();
        if (label) label->clear();
        return;
    }
    if (label) label->setText(d.toString());
    if (e != Edit4 && e != Edit5) return;
    // The account's cost object rule is applied before the tests on the account itself, so the
    // cost object is already settled when a warning appears.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(e == Edit4 ? QStringLiteral("R") : QStringLiteral("P"), valorCodigo);
    // The budget item must be active and open to the financial side; under a
    // chart of accounts, as an account of the company without children.
    const bool unificado = plano_contas_unificado != 0;
    // MAX without GROUP BY returns one row even when nothing matches, so the fields can be read
    // without an isEmpty test. When several accounts match, one active entry is enough.
    const QString sql =
        unificado ? QStringLiteral(
                        "SELECT /*PRG# 5128*/ MAX(E.ATIVO), MAX(E.TIPO_EMPENHO_FINANCEIRO) FROM ZELTA_GER.EMPENHO E, "
                        "       ZELTA_FIS.CONTA_CONTABIL C "
                        " WHERE C.CONTA = E.CODIGO_EMPENHO AND E.CODIGO_EMPENHO = :C "
                        "   AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 "
                        "   AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
                        "        FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))")
                  : QStringLiteral(
                        "SELECT /*PRG# 5128*/ MAX(ATIVO), MAX(TIPO_EMPENHO_FINANCEIRO) FROM ZELTA_GER.EMPENHO "
                        " WHERE CODIGO_EMPENHO = :C");
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("C")).setValue(valorCodigo);
    // The EMP parameter exists only in the text for the chart of accounts.
    if (unificado) q.paramByName(QStringLiteral("EMP")).setValue(lista_->empresa());
    q.open();
    if (q.fields().value(0)->asInteger() == 0) {
        aviso(unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"));
        // The warning leaves the code in the edit. The focus test is needed because this also runs
        // from FormShow, where the edit may be locked or its panel hidden.
        if (PodeReceberFoco(e)) e->setFocus();
    }
    if (q.fields().value(1)->asInteger() == 0) {
        aviso(unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                        : QStringLiteral("Empenho não ativado para Financeiro!!"));
        if (PodeReceberFoco(e)) e->setFocus();
    }
}

// Lets the account decide its side's cost object. With a cost centre and exactly one linked
// object, that object is filled in and locked; with a cost centre otherwise, the field is opened
// and its content kept; without a cost centre, it is cleared and locked. Q_ContaContabil stays
// open afterwards, because PesquisaObjetoCusto reads it.
void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(const QString& tipo, qint64 codigo_empenho) {
    const bool pagar = tipo == QLatin1String("P");
    // A cost object the nature of cargo fixes stays as it is.
    if (pagar ? objetoFixoPagar_ : objetoFixoReceber_) return;
    QLineEdit* objeto = pagar ? Edit1 : Edit2;
    QLabel* rotulo = pagar ? lblEdit1 : lblEdit2;
    ui::SpeedButton* botao = pagar ? SpeedButton17 : SpeedButton1;
    Q_ContaContabil.close();
    Q_ContaContabil.paramByName(QStringLiteral("CODIGO_EMPENHO")).setValue(codigo_empenho);
    Q_ContaContabil.paramByName(QStringLiteral("EMPRESA")).setValue(lista_->empresa());
    Q_ContaContabil.open();
    // No matching account reads as 0, which leads to the last branch: the cost object is cleared
    // and locked. If there are several accounts, the first row counts, the one with the lowest
    // CODIGO_CONTA_CONTABIL.
    const auto inteiro = [this](const char* c) {
        return Q_ContaContabil.isEmpty() ? 0 : Q_ContaContabil.fieldByName(c).asInteger();
    };
    const int centro = inteiro("POSSUI_CENTRO_CUSTO");
    if (centro == 1 && inteiro("POSSUI_OBJETO_CUSTO") == 1) {
        objeto->setText(Q_ContaContabil.fieldByName("CODIGO_OBJETO_CUSTO").asString());
        rotulo->setText(Q_ContaContabil.fieldByName("DESCRICAO").asString());
        objeto->setReadOnly(true);
        botao->setEnabled(false);
    } else if (centro != 0) {
        // Undoes the read-only state that an earlier account may have left.
        objeto->setReadOnly(false);
        botao->setEnabled(true);
    } else {
        objeto->clear();
        rotulo->clear();
        objeto->setReadOnly(true);
        botao->setEnabled(false);
    }
}

void TF_Fretes_CTRC_Titulo::PesquisaObjetoCusto(const QString& tipo) {
    const bool pagar = tipo == QLatin1String("P");
    QLineEdit* objeto = pagar ? Edit1 : Edit2;
    QLineEdit* conta = pagar ? Edit5 : Edit4;
    objeto->setFocus();
    QString sql = QStringLiteral(
        "SELECT /*PRG# 6758*/ O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\" "
        "  FROM ZELTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1");
    if (plano_contas_unificado == 1) {
        bool numero = false;
        const qint64 codigo = conta->text().trimmed().toLongLong(&numero);
        // Under the unified chart the list depends on the account, so an empty or non-numeric one
        // stops the search and sends the user to that field.
        if (!numero) {
            ui::Dialogs::messageDlg(
                QStringLiteral("Informe uma Conta Contábil válida antes de pesquisar o Objeto de Custo!"),
                ui::mtInformation, ui::mbOK);
            if (PodeReceberFoco(conta)) conta->setFocus();
            return;
        }
        // Run for its query as much as for its effect on the fields: the test below reads the
        // account it has just loaded.
        verifica_conta_contabil(tipo, codigo);
        // An account with several cost objects offers only its own.
        if (!Q_ContaContabil.isEmpty() &&
            Q_ContaContabil.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1)
            sql += QStringLiteral(
                       " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO "
                       "  FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, ZELTA_FIS.CONTA_CONTABIL C "
                       " WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL "
                       "   AND C.CODIGO_CONTA_CONTABIL = %1 AND C.CONTA = %2)")
                       .arg(Q_ContaContabil.fieldByName("CODIGO_CONTA_CONTABIL").asDecimal().toInt64())
                       .arg(codigo);
    }
    const QVariant escolhido = pesquisafrete::Pesquisa(sql, 1, 2);
    // A null result means that nothing was chosen, and the code already in the edit stays.
    if (escolhido.isNull()) return;
    objeto->setText(escolhido.toString());
    // Called by hand to fetch the description, because setText does not count as the end of
    // editing.
    EditExit(objeto);
}

void TF_Fretes_CTRC_Titulo::SpeedButton2Click() {
    Edit3->setFocus();
    const QVariant escolhido = pesquisafrete::Pesquisa(
        QStringLiteral("SELECT /*PRG# 5128*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" "
                       "  FROM ZELTA_FIN.ESPECIE_COBRANCA"),
        1, 2);
    // As in the other searches, leaving without a choice keeps the present code.
    if (escolhido.isNull()) return;
    Edit3->setText(escolhido.toString());
    EditExit(Edit3);
}

void TF_Fretes_CTRC_Titulo::PesquisaConta(QLineEdit* conta) {
    conta->setFocus();
    QString sql = QStringLiteral(
        "SELECT /*PRG# 5128*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" "
        "  FROM ZELTA_GER.EMPENHO E, ZELTA_GER.GRUPO_EMPENHO G "
        " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') "
        "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    // Limits the list to accounts without children that belong to the company or its head office,
    // the same condition EditExit applies later. QString::arg replaces both %1 marks with the
    // company code.
    if (plano_contas_unificado == 1)
        sql += QStringLiteral(
                   "   AND E.CODIGO_EMPENHO IN (SELECT C.CONTA FROM ZELTA_FIS.CONTA_CONTABIL C "
                   "  WHERE ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 "
                   "    AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
                   "         FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1)))")
                   .arg(lista_->empresa());
    // Added last because the optional filter above still belongs to the WHERE clause. Column 2 is
    // the code.
    sql += QStringLiteral(" ORDER BY 2");
    // The column numbers follow the SELECT: here the description comes first and the code second,
    // so they are 2 and 1 where the other searches pass 1 and 2.
    const QVariant escolhido = pesquisafrete::Pesquisa(sql, 2, 1);
    if (escolhido.isNull()) return;
    conta->setText(escolhido.toString());
    EditExit(conta);
}

void TF_Fretes_CTRC_Titulo::VencimentoExit(ui::DateEdit* data) {
    // Today is a valid due date: the day is compared, not the server's clock.
    if (!data->isEmpty() && data->date() < DataHoraServidor().date()) {
        ui::Dialogs::messageDlg(QStringLiteral("Data Inválida para o Vencimento"), ui::mtInformation, ui::mbOK);
        data->setFocus();
    }
}

// Copies every field, including those on hidden panels; MontaArgumentosGeraNota later decides by
// case which side counts. The codes travel as text and are turned into numbers there. The modal
// result is set last, when the list window already holds the data.
void TF_Fretes_CTRC_Titulo::B_OKClick(QObject*) {
    lista_->objeto_custo = Edit1->text();
    lista_->observacao = Memo1->toPlainText();
    lista_->observacao_receber = Memo2->toPlainText();
    lista_->vencimento_pagar = Vencimento_Pagar->date();
    lista_->objeto_custo_receber = Edit2->text();
    lista_->especie_cobranca_receber = Edit3->text();
    lista_->vencimento_receber = Vencimento_Receber->date();
    lista_->empenho_receber = Edit4->text();
    lista_->empenho_pagar = Edit5->text();
    setModalResult(ui::mrOk);
}

// Leaves the list window's fields as they were before the dialog opened.
void TF_Fretes_CTRC_Titulo::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

} // namespace zelta
