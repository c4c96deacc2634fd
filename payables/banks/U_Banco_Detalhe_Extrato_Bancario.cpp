// The statement reconciliation entry editor: its fields, the history
// searches and the history exits by movement species.
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_p.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QIntValidator>

namespace zelta {

// One of the two history fields: its columns, the species kind it takes and
// the refusal of a history of the other kind.
struct TF_Banco_Detalhe_Extrato_Bancario::Historico {
    // Column of the entry that stores the history code.
    const char* campo;
    // Column that shows the history's description beside the code. Saida fills or clears it to
    // match the code.
    const char* descricao;
    // Value that ESPECIE_MOVIMENTO.TIPO must have for a history to be accepted in this field.
    const char* tipo;
    const char* naoEDoTipo;
    // Pointer to member, not to a control: the constants below exist before any editor does, and
    // each use resolves it with this->*h.edit.
    ui::DBEdit* TF_Banco_Detalhe_Extrato_Bancario::*edit;
};

namespace {

// The pair of constants is what tells credit from debit; Pesquisa and Saida hold no branch on the
// kind. Column, kind, message and edit must agree within each one, or a code would be checked
// against the wrong species.
const TF_Banco_Detalhe_Extrato_Bancario::Historico kCredito{"CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", "C",
                                                            "Histórico Bancário não é do tipo 'Crédito'.",
                                                            &TF_Banco_Detalhe_Extrato_Bancario::DBEdit2};
const TF_Banco_Detalhe_Extrato_Bancario::Historico kDebito{"CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", "D",
                                                           "Histórico Bancário não é do tipo 'Débito'.",
                                                           &TF_Banco_Detalhe_Extrato_Bancario::DBEdit3};

} // namespace

// Binds the controls to the bank editor's DS_HistConcBanco, so this form holds no copy of the
// entry. The handlers are bound after both history rows are built, and fireCreate() comes last,
// when all the controls exist.
TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(TF_Banco_Detalhe* banco)
    : TF_DetailGrid2(banco), banco_(banco) {
    setObjectName(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"));
    setCaption(QStringLiteral("Banco Extrato Bancário"));
    resize(560, 320);
    db::DataSource* fonte = &banco->DS_HistConcBanco;
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    DBRadioGroup_FormaBusca = LigaCampo(
        new ui::DBRadioGroup(QStringLiteral("DBRadioGroup_FormaBusca"), QStringLiteral("Forma Busca"), painel), fonte,
        "FORMA_BUSCA_HIST_BANCARIO");
    // The two lists pair up by position: "Texto Exato" stores 0 and "Texto Iniciado Por" stores 1,
    // the same codes the bank editor's grid translates.
    DBRadioGroup_FormaBusca->setItems({QStringLiteral("Texto Exato"), QStringLiteral("Texto Iniciado Por")},
                                      {QStringLiteral("0"), QStringLiteral("1")});
    f->addRow(DBRadioGroup_FormaBusca);
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), painel), fonte, "HISTORICO_CORRESPONDENTE");
    bancos::CaixaDoTexto(DBEdit1, false);
    f->addRow(QStringLiteral("Descrição"), DBEdit1);
    // Builds one history row: code, search button and bold description. Control members come in by
    // reference and are set here, so the bindClick and bindExit calls below must stay after both
    // uses.
    auto historico = [&](ui::DBEdit*& e, const char* nome, ui::SpeedButton*& b, const char* botao, ui::DBText*& t,
                         const char* texto, const Historico& h, const char* rotulo) {
        e = LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), painel), fonte, h.campo);
        e->setMaximumWidth(90);
        // Limits typing to whole numbers of up to six digits: 999999 is accepted, 1000000 and a
        // minus sign are not. Whether the code exists is checked later, in Saida.
        e->setValidator(new QIntValidator(0, 999999, e));
        b = BotaoPesquisa(botao, painel);
        t = LigaCampo(new ui::DBText(QString::fromLatin1(texto), painel), fonte, h.descricao);
        QFont negrito = t->font();
        negrito.setBold(true);
        t->setFont(negrito);
        ui::setFontColor(t, ui::colors::clNavy);
        f->addRow(QString::fromUtf8(rotulo), LinhaControles(painel, {e, b, t}));
        // F3 in the code field acts as a click on its search button, unless that button is
        // disabled. Setting key to 0 marks the key as used. The handler copies the button pointer,
        // so it must be set after the button is created.
        ui::ControlEvents::of(e)->onKeyDown = [b](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !b->isEnabled()) return;
            key = 0;
            ui::performClick(b);
        };
    };
    historico(DBEdit2, "DBEdit2", b_banco, "b_banco", DBText_Credito, "DBText_Credito", kCredito,
              "Histórico Bancário Crédito");
    historico(DBEdit3, "DBEdit3", b_bancoDeb, "b_bancoDeb", DBText_Debito, "DBText_Debito", kDebito,
              "Histórico Bancário Débito");
    DBCheckBox_Atualiza =
        LigaCampo(new ui::DBCheckBox(QStringLiteral("DBCheckBox_Atualiza"), QStringLiteral("Atualiza Extrato"), painel),
                  fonte, "ATUALIZA_EXTRATO");
    DBCheckBox_Atualiza->valueChecked = QStringLiteral("1");
    DBCheckBox_Atualiza->valueUnchecked = QStringLiteral("0");
    f->addRow(DBCheckBox_Atualiza);
    ClientLayout()->addWidget(painel, 1);
    ui::bindClick(b_banco, this, &TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick);
    ui::bindClick(b_bancoDeb, this, &TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick);
    ui::bindExit(DBEdit2, this, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit);
    ui::bindExit(DBEdit3, this, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit);
    fireCreate();
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(QObject* sender) {
    // The base form's work goes first, so that the focus set afterwards is the one that stays.
    // B_NovoClick keeps the same order.
    TF_DetailGrid2::FormShow(sender);
    FocaControle(DBEdit1);
}

void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick(QObject* sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    FocaControle(DBEdit1);
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick() { Pesquisa(kCredito); }
void TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick() { Pesquisa(kDebito); }
void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit() { Saida(kCredito); }
void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit() { Saida(kDebito); }

// Lets the user pick a history of the field's kind and writes its code to the entry. A cancelled
// search returns null and leaves the entry as it was.
void TF_Banco_Detalhe_Extrato_Bancario::Pesquisa(const Historico& h) {
    ui::DBEdit* edit = this->*h.edit;
    edit->setFocus();
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.close();
    // The join on the species restricts the list to the field's kind. The kind is put into the
    // text with arg(), which suits the constants C and D; the searched word stays a parameter.
    F_PesquisaGlobal->Query.sql().setText(
        QStringLiteral("SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\"\n"
                       "  FROM ZELTA_FIN.HISTORICO_BANCARIO H, ZELTA_FIN.ESPECIE_MOVIMENTO E\n"
                       " WHERE E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\n"
                       "   AND E.TIPO = '%1'\n"
                       "   AND UPPER(H.DESCRICAO) LIKE :WordSearch\n"
                       " ORDER BY H.DESCRICAO")
            .arg(QLatin1String(h.tipo)));
    // Column 2 of the select, the code, is what Open() returns. The order of the two selected
    // columns therefore matters.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull()) return;
    db::Query& q = banco_->Q_HistConcBanco;
    // A row that is only being browsed must enter editing before its field can be set, and Saida
    // does nothing outside editing.
    if (q.state() == db::State::Browse) q.edit();
    q.fieldByName(h.campo).setValue(codigo);
    // The code was set by the program, not typed, so the exit check is called directly to fetch
    // the description.
    Saida(h);
}

// Checks the code when its field is left and keeps the description in step. Three outcomes: blank
// clears the description, a valid code fills it, and an unknown code or one of the other kind is
// refused.
void TF_Banco_Detalhe_Extrato_Bancario::Saida(const Historico& h) {
    db::Query& q = banco_->Q_HistConcBanco;
    // Moving through the fields of a row that is not being edited must neither query nor change
    // anything.
    if (q.state() != db::State::Edit && q.state() != db::State::Insert) return;
    ui::DBEdit* edit = this->*h.edit;
    const QVariant codigo = q.fieldByName(h.campo).value();
    // A history is optional. Clearing the description prevents the text of the former code from
    // staying beside an empty field.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        q.fieldByName(h.descricao).clear();
        return;
    }
    const QVariant descricao = db::Query::scalar(
        QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.HISTORICO_BANCARIO WHERE CODIGO_HISTORICO_BANCARIO = :C"),
        {{QStringLiteral("C"), codigo}});
    // A refused history keeps the clerk in its field, and stops a save.
    auto recusa = [edit](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK);
        FocaControle(edit);
        abort();
    };
    // recusa leaves through abort(), so the kind check below runs only for a history that was
    // found.
    if (descricao.isNull()) recusa(QStringLiteral("Histórico Bancário Inexistente."));
    // Counts the history again, now joined with its species. Code 15 of kind D typed in the credit
    // field has a description but counts 0 for C, and gets the credit refusal.
    const int doTipo =
        db::Query::scalar(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_BANCARIO H, ZELTA_FIN.ESPECIE_MOVIMENTO E\n"
                           " WHERE E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\n"
                           "   AND H.CODIGO_HISTORICO_BANCARIO = :C AND E.TIPO = :TIPO"),
            {{QStringLiteral("C"), codigo}, {QStringLiteral("TIPO"), QString::fromLatin1(h.tipo)}}, 0)
            .toInt();
    if (doTipo == 0) recusa(QString::fromUtf8(h.naoEDoTipo));
    q.fieldByName(h.descricao).setValue(descricao);
}

} // namespace zelta
