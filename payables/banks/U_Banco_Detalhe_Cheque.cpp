// The bank editor's cheque tab: the cheque's sizes and a sketch of the cheque
// whose elements open the dialogs of their print positions.
#include "frame/U_ZELTA_Tela.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Detalhe_Banco_Cheque.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Shows a position dialog modally and releases it, also when showing fails.
template <class Dialogo>
void MostraPosicao(TF_Banco* lista, QWidget* owner) {
    // The dialog lives on the stack, so it is destroyed before the editor that owns it and a
    // second click builds a new one. A type used here must be constructible from the bank list and
    // an owner widget, and offer showModal().
    Dialogo dialogo(lista, owner);
    dialogo.showModal();
}

} // namespace

// PageControl1 must exist before this runs, because the page is added to it. The four size edits
// are bound to the list's DS_Banco, so a change in them is a change to the bank row itself and
// follows that row's save or cancel.
void TF_Banco_Detalhe::MontaAbaCheque() {
    db::DataSource* fonte = &lista_->DS_Banco;
    TabSheet_Cheque = PageControl1->addPage(QStringLiteral("TabSheet_Cheque"), QStringLiteral("Cheque"));
    auto* l = new QVBoxLayout(TabSheet_Cheque);
    auto* tamanhos = new QHBoxLayout;
    const struct {
        ui::DBEdit** edit;
        const char* nome;
        const char* campo;
        const char* rotulo;
    } campos[] = {{&DBEdit_QtdCheques, "DBEdit_QtdCheques", "QUANTIDADE_CHEQUES", "Quantidade Cheques"},
                  {&DBEdit_QtdLinhas, "DBEdit_QtdLinhas", "QUANTIDADE_LINHAS", "Quantidade Linhas"},
                  {&DBEdit_Largura, "DBEdit_Largura", "LARGURA", "Largura"},
                  {&DBEdit_Digito, "DBEdit_Digito", "DIGITO_IMPRESSORA_CHEQUE", "Digito Impressora"}};
    // Each entry holds the address of a member pointer, so creating the edit through it also fills
    // the member. A new size field needs just one more entry, with its column name in DS_Banco.
    for (const auto& c : campos) {
        *c.edit = LigaCampo(new ui::DBEdit(QString::fromLatin1(c.nome), TabSheet_Cheque), fonte, c.campo);
        (*c.edit)->setMaximumWidth(60);
        tamanhos->addWidget(new QLabel(QString::fromUtf8(c.rotulo), TabSheet_Cheque));
        tamanhos->addWidget(*c.edit);
    }
    tamanhos->addStretch(1);
    l->addLayout(tamanhos);

    auto* cheque = new QFrame(TabSheet_Cheque);
    // The style sheet below selects by this object name. Without the name the green would not
    // appear, and the id selector keeps the colour off the buttons and labels inside the frame.
    cheque->setObjectName(QStringLiteral("Panel_Cheque"));
    cheque->setFrameShape(QFrame::Box);
    cheque->setStyleSheet(QStringLiteral("#Panel_Cheque { background-color: rgb(236, 244, 230); }"));
    auto* g = new QGridLayout(cheque);
    // Takes the member by reference: the button is stored there and returned for the layout in one
    // step. The bindClick calls at the end rely on all seven members being set by then.
    auto botao = [cheque](ui::SpeedButton*& b, const char* nome, const char* titulo) {
        b = new ui::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(titulo), cheque);
        return b;
    };
    // The sketch is a grid of three columns, and the texts are sample wording, not data of the
    // bank. The ampersand marks each button's shortcut letter, here R, then H, O, M, I, A and V; a
    // new element needs a letter outside these.
    g->addWidget(botao(b_valor, "b_valor", "&R$ 1.234,78"), 0, 2, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Pague por este cheque"), cheque), 1, 0);
    g->addWidget(botao(b_extenso1, "b_extenso1", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "), 1, 1, 1,
                 2, Qt::AlignRight);
    g->addWidget(botao(b_extenso2, "b_extenso2", "&Oito Centavos)**************************************"), 2, 0, 1, 3,
                 Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Nominal a"), cheque), 3, 0);
    g->addWidget(botao(b_nominal, "b_nominal", "No&me da Empresa"), 3, 1, 1, 2, Qt::AlignRight);
    // City and year share one grid cell through their own row layout, with the stretch in front
    // pushing both to the right edge as a pair.
    auto* data = new QHBoxLayout;
    data->addStretch(1);
    data->addWidget(botao(b_cidade, "b_cidade", "C&idade, Dia de Mês "));
    data->addWidget(botao(b_ano, "b_ano", "&Ano"));
    g->addLayout(data, 4, 1, 1, 2);
    g->addWidget(botao(btVencimento, "btVencimento", "&Vencimento"), 5, 0, Qt::AlignLeft);
    auto* linha = new QFrame(cheque);
    linha->setFrameShape(QFrame::HLine);
    g->addWidget(linha, 5, 2);
    g->addWidget(new QLabel(QStringLiteral("Assinatura"), cheque), 6, 2, Qt::AlignHCenter);
    // Column 1 takes the spare width, so the labels in column 0 keep to the left while the
    // elements spread to the right as the form grows.
    g->setColumnStretch(1, 1);
    l->addWidget(cheque, 1);

    ui::bindClick(b_valor, this, &TF_Banco_Detalhe::b_valorClick);
    ui::bindClick(b_extenso1, this, &TF_Banco_Detalhe::b_extenso1Click);
    ui::bindClick(b_extenso2, this, &TF_Banco_Detalhe::b_extenso2Click);
    ui::bindClick(b_nominal, this, &TF_Banco_Detalhe::b_nominalClick);
    ui::bindClick(b_cidade, this, &TF_Banco_Detalhe::b_cidadeClick);
    ui::bindClick(b_ano, this, &TF_Banco_Detalhe::b_anoClick);
    ui::bindClick(btVencimento, this, &TF_Banco_Detalhe::btVencimentoClick);
}

// The seven click methods differ only in the dialog type they name; the list and the owner passed
// are the same for each.
void TF_Banco_Detalhe::b_valorClick() { MostraPosicao<TF_Detalhe_Banco_Cheque_Valores>(lista_, this); }
void TF_Banco_Detalhe::b_extenso1Click() { MostraPosicao<TF_Detalhe_Banco_Cheque_Extenso>(lista_, this); }
void TF_Banco_Detalhe::b_extenso2Click() { MostraPosicao<TF_Detalhe_Banco_Cheque_Extenso2>(lista_, this); }
void TF_Banco_Detalhe::b_nominalClick() { MostraPosicao<TF_Detalhe_Banco_Cheque_Nominal>(lista_, this); }
// The date element is split in two: the city, day and month button opens the _Data dialog, the
// year button beside it opens _Ano.
void TF_Banco_Detalhe::b_cidadeClick() { MostraPosicao<TF_Detalhe_Banco_Cheque_Data>(lista_, this); }
void TF_Banco_Detalhe::b_anoClick() { MostraPosicao<TF_Detalhe_Banco_Cheque_Ano>(lista_, this); }
void TF_Banco_Detalhe::btVencimentoClick() { MostraPosicao<TF_Detalhe_Banco_Cheque_Vencimento>(lista_, this); }

} // namespace zelta
