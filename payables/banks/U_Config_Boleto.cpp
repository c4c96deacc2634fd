// The field-line editor of a barcode layout type.
#include "payables/banks/U_Config_Boleto.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "payables/banks/U_TipoCodBar.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QIntValidator>

namespace zelta {

// Builds the editor for one field line of a barcode layout type, bound to the line query that
// belongs to TF_TipoCodBar. The controls write into that query's current row through
// DS_Config_Boleto, so no copy of the line is kept here. A column name can be typed into DBEdit2
// or picked through B_Campo, which F3 in that edit also presses. Leaving the edit checks the name
// and may fill the description. That check only warns; the owner's before-post handler checks the
// name again.
TF_Config_Boleto::TF_Config_Boleto(TF_TipoCodBar* tipo) : TF_DetailGrid2(tipo), tipo_(tipo) {
    setObjectName(QStringLiteral("F_Config_Boleto"));
    setCaption(QStringLiteral("Detalhes Pagamento Eletrônico"));
    resize(480, 300);
    db::DataSource* fonte = &tipo->DS_Config_Boleto;
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    DBEdit_Ordem = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit_Ordem"), painel), fonte, "ORDEM");
    DBEdit_Ordem->setMaximumWidth(70);
    f->addRow(QStringLiteral("Ordem"), DBEdit_Ordem);
    DBEdit2 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit2"), painel), fonte, "NOME_CAMPO");
    B_Campo = BotaoPesquisa("B_Campo", painel);
    B_Campo->setHint(QStringLiteral("Pesquisa Proprietário"));
    f->addRow(QStringLiteral("Campo"), LinhaControles(painel, {DBEdit2, B_Campo}));
    DBEdit_Descricao = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit_Descricao"), painel), fonte, "DESCRICAO");
    f->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
    DBEdit_Posicao = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit_Posicao"), painel), fonte, "POSICAO");
    DBEdit_Tamanho = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit_Tamanho"), painel), fonte, "TAMANHO");
    // Three digits at most: the validator takes 0 to 999, so 1000 cannot be typed.
    for (ui::DBEdit* e : {DBEdit_Ordem, DBEdit_Posicao, DBEdit_Tamanho}) {
        e->setMaximumWidth(70);
        e->setValidator(new QIntValidator(0, 999, e));
    }
    f->addRow(QStringLiteral("Posição"), DBEdit_Posicao);
    f->addRow(QStringLiteral("Tamanho"), DBEdit_Tamanho);
    DBRadioGroup_Tipo = LigaCampo(
        new ui::DBRadioGroup(QStringLiteral("DBRadioGroup_Tipo"), QStringLiteral(" Tipo "), painel), fonte, "TIPO");
    // Labels and stored values pair up by position: "Código Barra" writes 0 and "Linha Digitável"
    // writes 1. TF_TipoCodBar starts new lines with 0.
    DBRadioGroup_Tipo->setItems({QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")},
                                {QStringLiteral("0"), QStringLiteral("1")});
    f->addRow(DBRadioGroup_Tipo);
    ClientLayout()->addWidget(painel, 1);
    ui::bindExit(DBEdit2, this, &TF_Config_Boleto::DBEdit2Exit);
    ui::bindClick(B_Campo, this, &TF_Config_Boleto::B_CampoClick);
    ui::ControlEvents::of(DBEdit2)->onKeyDown = [this](int& key, Qt::KeyboardModifiers s) { DBEdit2KeyDown(key, s); };
    fireCreate();
}

void TF_Config_Boleto::FormShow(QObject* sender) {
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow(sender);
}

void TF_Config_Boleto::DBEdit2Exit() {
    db::Query& c = tipo_->Q_Config_Boleto;
    // Leaving the edit while the row is only being browsed must not raise the error or touch the
    // row.
    if (c.state() != db::State::Edit && c.state() != db::State::Insert) return;
    const QString nome = c.fieldByName("NOME_CAMPO").asString();
    if (nome.isEmpty()) return;
    if (!CampoConfigBoletoValido(nome)) {
        ui::Dialogs::messageDlg(QStringLiteral("Nome de Campo Inválido!"), ui::mtError, ui::mbOK);
        return;
    }
    // Only a new line gets the name as its description. In an existing line an empty description
    // stays as the clerk left it.
    if (c.state() == db::State::Insert && c.fieldByName("DESCRICAO").asString().isEmpty())
        c.fieldByName("DESCRICAO").setAsString(nome);
}

void TF_Config_Boleto::DBEdit2KeyDown(int& key, Qt::KeyboardModifiers) {
    // F3 follows the button's state, so the search cannot be opened by key while the button is
    // disabled.
    if (key != Qt::Key_F3 || !B_Campo->isEnabled()) return;
    // Zeroed first, so the key counts as handled here.
    key = 0;
    ui::performClick(B_Campo);
}

void TF_Config_Boleto::B_CampoClick() {
    DBEdit2->setFocus();
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.close();
    // The mode's key and title are left out: no slip piece may rewrite them.
    F_PesquisaGlobal->Query.sql().setText(
        QStringLiteral("SELECT /*PRG# 3496*/ COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS\n"
                       " WHERE OWNER = 'ZELTA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'\n"
                       "   AND COLUMN_NAME NOT IN ('ID_TITULO_PAGAR_MODALIDADE', 'SEQUENCIAL_TITULO_PAGAR')\n"
                       " ORDER BY COLUMN_NAME"));
    // Counted from 1: the query has a single column, the name itself.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    // Null means nothing was picked, and the line keeps its current name.
    if (escolhido.isNull()) return;
    db::Query& c = tipo_->Q_Config_Boleto;
    // The row must be in editing before the value is written; a row already in insert or edit
    // stays in that state.
    if (c.state() == db::State::Browse) c.edit();
    c.fieldByName("NOME_CAMPO").setValue(escolhido);
}

} // namespace zelta
