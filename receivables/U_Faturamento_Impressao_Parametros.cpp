/*
 * Builds a modal dialog that collects a romaneio range, a first slip number typed twice, a bank, a
 * base date and a print type, and holds them for whoever opened it. Showing the dialog blanks the
 * typed fields but keeps the print type, then derives Metodo_Impressao again from the radio
 * buttons. Leaving a field triggers its lookup: the range decides whether the base date is open,
 * and the bank code fetches its name. OK runs the checks in sequence and the first refusal aborts
 * the handler, so Banco and the OK result are set only when all of them pass.
 */
#include "receivables/U_Faturamento_Impressao_Parametros.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zelta {

namespace {

// Only the presence of a row matters: one order in the range whose price table has an index code
// other than 1 is enough. A null codigo_indice does not satisfy the <> test, so such a table does
// not count.
const char* const kSqlIndexado =
    "SELECT 1 FROM zelta_ven.tabela_preco t, zelta_ven.pedido p "
    " WHERE t.sequencial_Tabela_preco = p.sequencial_tabela_preco "
    "   AND t.codigo_indice <> 1 "
    "   AND p.sequencial_romaneio between :romaneio_inicial and :romaneio_final ";

// The bank code has to be the value the search returns, since b_bancoClick converts it to a
// number. The accented alias is why this text is read with fromUtf8, while the plain ASCII query
// above can go through fromLatin1.
const char* const kSqlBancos =
    "SELECT Codigo_Banco \"Código\", Nome \"Nome\" FROM ZELTA_FIN.Banco WHERE nome like :wordsearch ";

// Blank or unparsable text gives 0, so 0 means "not filled in" to the callers: no romaneio, or all
// banks.
qint64 Numero(const QLineEdit* e) {
    bool ok = false;
    const qint64 n = e->text().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Refuses with the message, the dialog staying open.
[[noreturn]] void Recusa(const QString& texto, ui::MsgDlgType tipo = ui::mtError) {
    // Control does not return from here, so callers must clear fields and move the focus before
    // calling.
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    zelta::abort();
}

// The upper limit of nine digits keeps every accepted number within a 32-bit int, which is what
// QIntValidator works with.
QLineEdit* Inteiro(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new QIntValidator(0, 999999999, e));
    e->setMaximumWidth(110);
    return e;
}

} // namespace

TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(QWidget* owner) : TFilter(owner) {
    MontaTela();
    fireCreate();
}

void TF_Faturamento_Impressao_Parametros::MontaTela() {
    setObjectName(QStringLiteral("F_Faturamento_Impressao_Parametros"));
    setCaption(QStringLiteral("Impressão"));
    auto* painel = new QWidget(this);
    auto* g = new QGridLayout(painel);
    // The row counter advances with the last widget of each row, so a new row must keep that
    // post-increment or it will overlap its neighbour.
    int linha = 0;
    Romaneio_Inicial = Inteiro("Romaneio_Inicial", painel);
    Romaneio_Final = Inteiro("Romaneio_Final", painel);
    g->addWidget(new QLabel(QStringLiteral("Romaneio Inicial"), painel), linha, 0);
    g->addWidget(Romaneio_Inicial, linha, 1);
    g->addWidget(new QLabel(QStringLiteral("Romaneio Final"), painel), linha, 2);
    g->addWidget(Romaneio_Final, linha++, 3);
    boleto_1 = new ui::CurrencyEdit(QStringLiteral("boleto_1"), painel, 0);
    boleto_2 = new ui::CurrencyEdit(QStringLiteral("boleto_2"), painel, 0);
    Label6 = new QLabel(QStringLiteral("Nro. 1º Boleto"), painel);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label3 = new QLabel(QStringLiteral("Confirma Nro. 1º Boleto"), painel);
    Label3->setObjectName(QStringLiteral("Label3"));
    g->addWidget(Label6, linha, 0);
    g->addWidget(boleto_1, linha, 1);
    g->addWidget(Label3, linha, 2);
    g->addWidget(boleto_2, linha++, 3);
    Label4 = new QLabel(QStringLiteral("Banco"), painel);
    Label4->setObjectName(QStringLiteral("Label4"));
    CurrencyEdit1 = Inteiro("CurrencyEdit1", painel);
    b_banco = BotaoPesquisa("b_banco", painel);
    b_banco->setToolTip(QStringLiteral("Pesquisa Bancos"));
    Label5 = new QLabel(QStringLiteral("<Todos>"), painel);
    Label5->setObjectName(QStringLiteral("Label5"));
    g->addWidget(Label4, linha, 0);
    g->addWidget(LinhaControles(painel, {CurrencyEdit1, b_banco, Label5}), linha++, 1, 1, 3);
    ZozazoDateTimeEdit1 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit1"), painel);
    g->addWidget(new QLabel(QStringLiteral("Data Base"), painel), linha, 0);
    g->addWidget(ZozazoDateTimeEdit1, linha++, 1);
    rgTipoImpressao = new QGroupBox(QStringLiteral("Tipo de Impressão"), painel);
    rgTipoImpressao->setObjectName(QStringLiteral("rgTipoImpressao"));
    auto* lt = new QHBoxLayout(rgTipoImpressao);
    rbMatricial = new QRadioButton(QStringLiteral("&Matricial"), rgTipoImpressao);
    rbMatricial->setObjectName(QStringLiteral("rbMatricial"));
    rbLaser = new QRadioButton(QStringLiteral("&Laser"), rgTipoImpressao);
    rbLaser->setObjectName(QStringLiteral("rbLaser"));
    auto* grupo = new QButtonGroup(rgTipoImpressao);
    grupo->addButton(rbMatricial, 0);
    grupo->addButton(rbLaser, 1);
    lt->addWidget(rbMatricial);
    lt->addWidget(rbLaser);
    rbMatricial->setChecked(true);
    g->addWidget(rgTipoImpressao, linha++, 0, 1, 4);
    ClientLayout()->addWidget(painel);
    ClientLayout()->addStretch(1);

    // idClicked fires on a user's click, not on setChecked, so the default chosen above does not
    // reach the handler. FormShow calls it directly to bring Metodo_Impressao and the slip fields
    // into step.
    connect(grupo, &QButtonGroup::idClicked, this, [this](int) { rgTipoImpressaoClick(); });
    ui::bindExit(Romaneio_Final, this, &TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit);
    ui::bindExit(CurrencyEdit1, this, &TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit);
    ui::bindClick(b_banco, this, &TF_Faturamento_Impressao_Parametros::b_bancoClick);
    ui::SpeedButton* botao = b_banco;
    // F3 in the bank field acts as a click on the search button, and does nothing while that
    // button is disabled.
    ui::ControlEvents::of(CurrencyEdit1)->onKeyDown = [botao](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !botao->isEnabled()) return;
        key = 0;
        ui::performClick(botao);
    };
    resize(520, 240);
}

qint64 TF_Faturamento_Impressao_Parametros::RomaneioInicial() const { return Numero(Romaneio_Inicial); }
qint64 TF_Faturamento_Impressao_Parametros::RomaneioFinal() const { return Numero(Romaneio_Final); }
qint64 TF_Faturamento_Impressao_Parametros::CodigoBanco() const { return Numero(CurrencyEdit1); }

void TF_Faturamento_Impressao_Parametros::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    for (QLineEdit* e : {Romaneio_Inicial, Romaneio_Final, static_cast<QLineEdit*>(boleto_1),
                         static_cast<QLineEdit*>(boleto_2), CurrencyEdit1})
        e->clear();
    // Clearing the code does not run its exit handler, so the label is put back by hand to match
    // an empty bank.
    Label5->setText(QStringLiteral("<Todos>"));
    FocaControle(Romaneio_Inicial);
    // The print type stays as the previous print left it.
    rgTipoImpressaoClick();
}

void TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick() {
    const bool laser = rbLaser->isChecked();
    Metodo_Impressao = laser ? QStringLiteral("L") : QStringLiteral("M");
    // A laser slip numbers itself: no pre-printed number to type.
    for (QWidget* w : {static_cast<QWidget*>(boleto_1), static_cast<QWidget*>(boleto_2)}) HabilitaControle(w, !laser);
}

// Opens the base date, preset to the server's date, only when the range holds an indexed order.
// With 100 to 120, a single such order is enough; with 100 and a blank end, the range is 100 to 0,
// which BETWEEN never matches, so the date is disabled.
void TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit() {
    const bool indexado =
        !db::Query::scalar(QString::fromLatin1(kSqlIndexado), {{QStringLiteral("romaneio_inicial"), RomaneioInicial()},
                                                               {QStringLiteral("romaneio_final"), RomaneioFinal()}})
             .isNull();
    ZozazoDateTimeEdit1->setEnabled(indexado);
    if (indexado) ZozazoDateTimeEdit1->setDate(DataHoraServidor().date());
}

void TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit() {
    const qint64 banco = CodigoBanco();
    // Zero or blank stands for all banks and needs no lookup.
    if (banco == 0) {
        Label5->setText(QStringLiteral("<Todos>"));
        return;
    }
    Label5->setText(BuscaValor(QStringLiteral("ZELTA_FIN.BANCO"), QStringLiteral("Nome"),
                               QStringLiteral("Codigo_Banco"), QString(), banco)
                        .toString());
}

void TF_Faturamento_Impressao_Parametros::b_bancoClick() {
    if (!F_PesquisaGlobal) return;
    FocaControle(CurrencyEdit1);
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(QString::fromUtf8(kSqlBancos));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    // A null result means nothing was picked, and the code already typed is kept.
    if (escolhido.isNull()) return;
    CurrencyEdit1->setText(QString::number(escolhido.toLongLong()));
    // Setting the text from code does not count as leaving the field, so the name lookup is called
    // explicitly.
    CurrencyEdit1Exit();
}

void TF_Faturamento_Impressao_Parametros::B_OKClick(QObject*) {
    const qint64 inicial = RomaneioInicial(), final = RomaneioFinal();
    if (inicial == 0 || final == 0) {
        FocaControle(Romaneio_Inicial);
        Recusa(QStringLiteral("Romaneio inicial e/ou final deve ser maior que ZERO !"));
    }
    if (inicial > final) {
        FocaControle(Romaneio_Inicial);
        Recusa(QStringLiteral("Romaneio inicial não pode ser maior que o final !"));
    }
    // Only what the caller shows is checked: a range-only print ignores the
    // slip number and the bank, whatever the print type left.
    const bool boletos = boleto_1->isVisibleTo(this);
    // An empty field counts as 0, so 1001 with a blank confirmation is a mismatch, while two
    // blanks agree and pass the comparison below.
    const qint64 primeiro = boleto_1->isNull() ? 0 : qint64(boleto_1->value());
    const qint64 confirmacao = boleto_2->isNull() ? 0 : qint64(boleto_2->value());
    if (boletos && primeiro == 0 && Metodo_Impressao == QLatin1String("M"))
        Recusa(QStringLiteral("Digite o número do primeiro boleto!"));
    // On a mismatch such as 1001 against 1010 neither number can be trusted, so both are cleared
    // and typing restarts at the first.
    if (boletos && primeiro != confirmacao) {
        boleto_1->clear();
        boleto_2->clear();
        FocaControle(boleto_1);
        Recusa(QStringLiteral("Número do boleto não confere! Digite novamente!"), ui::mtWarning);
    }
    // "All banks" is accepted for matrix printing, but laser needs one specific bank whenever the
    // bank field is shown.
    if (CurrencyEdit1->isVisibleTo(this) && CodigoBanco() == 0 && Metodo_Impressao == QLatin1String("L"))
        Recusa(QStringLiteral("Na Impressão a Laser não é permitido o banco 0!"));
    // Codes of up to nine digits are held exactly by a double. Cancel leaves Banco untouched.
    Banco = double(CodigoBanco());
    setModalResult(ui::mrOk);
}

void TF_Faturamento_Impressao_Parametros::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

} // namespace zelta
