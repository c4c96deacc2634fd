// The record editor of an incoming note's other-tax row (taxes other than
// ICMS and IPI, with their withholding codes).
#include "incoming/detail/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/CamposDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <utility>

namespace zelta {

using detalhe_entrada::editando;

namespace {

// Reads literals as UTF-8, needed for the accented captions and messages.
QString S(const char* texto) { return QString::fromUtf8(texto); }


// Shows the warning, then leaves by the Abort exception. Code after a call to it does not run, so
// callers need no return; FormShow is the one place here that catches it.
[[noreturn]] void recusa(const QString& mensagem) {
    ui::Dialogs::messageDlg(mensagem, ui::mtWarning, ui::mbOK);
    zelta::abort();
}

// The tax types a note may carry here: not the ones of the ICMS/IPI grid.
const char* const kExclusao = "((:FRETE = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2)) "
                              " OR (:FRETE = 0 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8, 11)))";

// Background of the credited tax while it is released for typing.
const QColor kLiberado(255, 255, 128);

// Makes an edit bound to one column, so the handlers can read what was typed from the row's
// fields. Latin-1 is enough because control and column names are plain ASCII.
ui::DBEdit* campo(QWidget* dono, db::DataSource* fonte, const char* nome, const char* coluna) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), dono);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(coluna));
    return e;
}

// The display counterpart of campo, for names and descriptions that the handlers look up.
ui::DBText* texto(QWidget* dono, db::DataSource* fonte, const char* nome, const char* coluna) {
    auto* t = new ui::DBText(QString::fromLatin1(nome), dono);
    t->setDataSource(fonte);
    t->setDataField(QString::fromLatin1(coluna));
    return t;
}

// The note is passed as a function, not a reference, so each use asks the detail window for its
// current record. The context holds bare pointers into that window, which therefore has to outlive
// this form.
TContextoOutraTributacao contextoDe(TF_Nota_Entrada_Detalhe_Novo* d) {
    TContextoOutraTributacao c;
    c.linha = &d->Q_Outra_Tributacao;
    c.fonte = &d->DS_Outra_Tributacao;
    c.nota = [d]() -> const db::Query& { return d->RegistroNota(); };
    return c;
}

} // namespace

// Opened from the detail window, the form takes row, source and note from it; the other
// constructor accepts any context with those three.
TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(
    TF_Nota_Entrada_Detalhe_Novo* detalhe)
    : TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(detalhe, contextoDe(detalhe)) {}

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(
    QWidget* dono, TContextoOutraTributacao contexto)
    : TF_DetailGrid2(dono), ctx_(std::move(contexto)) {
    setObjectName(S("F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"));
    setCaption(S("Detalhes Imposto"));
    // Taken from ctx_, since contexto has already been moved from.
    db::DataSource* fonte = ctx_.fonte;
    auto* grade = new QFormLayout();
    auto* imposto = new QHBoxLayout();
    DBEdit4 = campo(this, fonte, "DBEdit4", "CODIGO_TIPO_IMPOSTO");
    b_imposto = new ui::SpeedButton(S("b_imposto"), S("..."), this, S("Pesquisa (F3)"));
    DBText3 = texto(this, fonte, "DBText3", "NOME_IMPOSTO");
    imposto->addWidget(DBEdit4);
    imposto->addWidget(b_imposto);
    imposto->addWidget(DBText3, 1);
    grade->addRow(S("Imposto"), imposto);
    // Edit, button and description share one panel, so that DBEdit4Exit can show or hide them
    // together.
    PanelCodigoRetencao = new QFrame(this);
    PanelCodigoRetencao->setObjectName(S("PanelCodigoRetencao"));
    auto* retencao = new QHBoxLayout(PanelCodigoRetencao);
    // No margins, so the panel's edit lines up with those of the other rows.
    retencao->setContentsMargins(0, 0, 0, 0);
    DBEdit5 = campo(PanelCodigoRetencao, fonte, "DBEdit5", "CODIGO_RETENCAO");
    b_CodigoRetencao = new ui::SpeedButton(S("b_CodigoRetencao"), S("..."), PanelCodigoRetencao, S("Pesquisa (F3)"));
    DBText1 = texto(PanelCodigoRetencao, fonte, "DBText1", "DESCRICAO_CODIGO_RETENCAO");
    retencao->addWidget(DBEdit5);
    retencao->addWidget(b_CodigoRetencao);
    retencao->addWidget(DBText1, 1);
    grade->addRow(S("Código Retenção"), PanelCodigoRetencao);
    DBEdit1 = campo(this, fonte, "DBEdit1", "BASE_CALCULO");
    grade->addRow(S("Base Cálculo"), DBEdit1);
    DBEdit2 = campo(this, fonte, "DBEdit2", "ALIQUOTA");
    grade->addRow(S("Alíquota"), DBEdit2);
    DBEdit3 = campo(this, fonte, "DBEdit3", "IMPOSTO_CREDITADO");
    chkLiberadoImposto = new QCheckBox(S("Liberado"), this);
    chkLiberadoImposto->setObjectName(S("chkLiberadoImposto"));
    auto* creditado = new QHBoxLayout();
    creditado->addWidget(DBEdit3, 1);
    creditado->addWidget(chkLiberadoImposto);
    grade->addRow(S("Imposto Creditado"), creditado);
    ClientLayout()->addLayout(grade);
    // The handlers also call one another directly, so a change in one affects more than its own
    // control's exit.
    ui::bindExit(DBEdit4, this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit);
    ui::bindExit(DBEdit5, this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit);
    ui::bindExit(DBEdit1, this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit);
    ui::bindExit(DBEdit2, this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit);
    ui::bindClick(b_imposto, this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick);
    ui::bindClick(b_CodigoRetencao, this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick);
    ui::bindClick(chkLiberadoImposto, this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick);
    ui::bindKeyDown(DBEdit4, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_imposto->isEnabled()) b_imposto->click();
    });
    ui::bindKeyDown(DBEdit5, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_CodigoRetencao->isEnabled()) b_CodigoRetencao->click();
    });
    // Starts hidden; DBEdit4Exit shows it for a tax type with INCLUIR_DIRF = 1.
    PanelCodigoRetencao->setVisible(false);
    resize(560, 300);
    fireCreate();
    // gravou ends up true after a commit that was not a deletion and false after one that was.
    OnCommit = [this](bool exclusao) { gravou = !exclusao; };
}

// The row belongs to whoever supplied the context; this form only borrows it.
db::Query& TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::linha() const { return *ctx_.linha; }

// Status C, cancelled, locks the form just as F does.
bool TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::notaFechada() const {
    const QString s = ctx_.nota().fieldByName(S("SITUACAO")).asString();
    return s == QLatin1String("F") || s == QLatin1String("C");
}

// Feeds :FRETE in kExclusao. With 1 only types 1 and 2 are excluded, with 0 also 3, 4, 8 and 11,
// so type 3 is found on a freight note and not on another.
bool TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::frete() const {
    return ctx_.nota().fieldByName(S("EH_FRETE")).asInteger() != 0;
}

// Enabled state and colour are changed together, so a locked field also looks locked.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::pinta(QWidget* w, bool editavel) {
    w->setEnabled(editavel);
    PintaCampo(w, editavel);
}

// Prepares the controls for the current row. The tax type is looked up first and the locks are set
// after it, because DBEdit4Exit may itself enable the rate; in the other order it could undo them.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow(QObject* sender) {
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow(sender);
    db::Query& t = linha();
    // A new row has no type yet, so there is nothing to look up.
    if (t.fieldByName(S("CODIGO_TIPO_IMPOSTO")).asInteger() > 0) {
        try {
            DBEdit4Exit(this);
        } catch (const Abort&) {
            // The stored type is shown as it is; the refusal was shown and the clerk may change it.
        }
    }
    const bool fechada = notaFechada();
    // Some of these menu items may not exist, hence the null test.
    for (ui::MenuItem* m : {Adiciona1, Novo1, Grava1, Modifica1})
        if (m) m->setEnabled(!fechada);
    B_Novo->setEnabled(!fechada);
    B_Grava->setEnabled(!fechada);
    chkLiberadoImposto->setEnabled(!fechada);
    if (fechada) {
        for (QWidget* w : {static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit1),
                           static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(b_imposto),
                           static_cast<QWidget*>(b_CodigoRetencao)})
            pinta(w, false);
    } else {
        // Base, rate and credited tax can be changed on any open note. Type and withholding code
        // are open only while the row is being inserted, so a stored row keeps its tax.
        for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit3)}) pinta(w, true);
        const bool novo = t.state() == db::State::Insert;
        for (QWidget* w : {static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(b_imposto),
                           static_cast<QWidget*>(b_CodigoRetencao)})
            pinta(w, novo);
        // The loop above has just enabled the rate, so a stored type with a fixed rate has to lock
        // it again.
        if (!novo && t.fieldByName(S("TIPO_ALIQUOTA_IMP_RETENCAO")).asString() == QLatin1String("F")) pinta(DBEdit2, false);
    }
    // A new row starts at the tax type and a stored one at the base; on a closed note both are
    // disabled and focus is not moved.
    if (DBEdit4->isEnabled()) DBEdit4->setFocus();
    else if (DBEdit1->isEnabled()) DBEdit1->setFocus();
    // The stored values are the baseline against which the exit handlers detect a change.
    baseCalculo_Old = t.fieldByName(S("BASE_CALCULO")).asDecimal();
    aliquota_Old = t.fieldByName(S("ALIQUOTA")).asDecimal();
    baseCalculo_New = aliquota_New = core::Decimal();
    chkLiberadoImposto->setChecked(t.fieldByName(S("LIBERADO_IMPOSTO_CREDITADO")).asInteger() == 1);
    // setChecked emits no clicked signal, so the handler is called by hand to set the credited
    // tax's state and colour. On a row being edited with the box clear, this also recalculates the
    // credited tax.
    chkLiberadoImpostoClick(chkLiberadoImposto);
}

// Looks up the typed tax type and adapts the form to it: name, rate, withholding panel and next
// focus. Fields are written only while the row is being edited, but the controls are adjusted
// either way, which lets FormShow use it on a stored row.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit(QObject*) {
    db::Query& t = linha();
    const int codigo = t.fieldByName(S("CODIGO_TIPO_IMPOSTO")).asInteger();
    db::Query tipo(DataBaseName());
    // The exclusion is part of the search, so a type not allowed for this kind of note comes back
    // empty, just like an unknown code. LIGADO counts the type's links to the note's category.
    tipo.open(
        S("SELECT /*PRG #1754*/ T.DESCRICAO, NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) PERMITIR_TODAS_CATEGORIAS, "
          "       T.TIPO_ALIQUOTA_IMP_RETENCAO, T.ALIQUOTA_FIXA_IMP_RETENCAO, NVL(T.INCLUIR_DIRF, 0) INCLUIR_DIRF, "
          "       (SELECT COUNT(*) FROM ZELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C "
          "         WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = "
          ":CATEGORIA) LIGADO "
          "  FROM ZELTA_FIS.TIPO_IMPOSTO T WHERE T.CODIGO_TIPO_IMPOSTO = :CODIGO AND ") +
            QString::fromLatin1(kExclusao),
        {{S("CATEGORIA"), ctx_.nota().fieldByName(S("SEQUENCIAL_CATEGORIA_ENTRADA")).value()},
         {S("CODIGO"), codigo},
         {S("FRETE"), frete() ? 1 : 0}});
    const bool achou = !tipo.isEmpty();
    const bool muda = editando(t);
    if (achou) {
        if (muda) {
            t.fieldByName(S("NOME_IMPOSTO")).setValue(tipo.fieldByName(S("DESCRICAO")).value());
            t.fieldByName(S("TIPO_ALIQUOTA_IMP_RETENCAO")).setValue(tipo.fieldByName(S("TIPO_ALIQUOTA_IMP_RETENCAO")).value());
        }
        // A type open to all categories passes, and a null setting counts as open. Otherwise it
        // needs a link to the note's category: setting 0 with LIGADO 0 is refused, with LIGADO 1
        // accepted.
        if (tipo.fieldByName(S("PERMITIR_TODAS_CATEGORIAS")).asInteger() == 0 && tipo.fieldByName(S("LIGADO")).asInteger() == 0)
            recusa(S("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o cadastro de Tipo Imposto!"));
        if (tipo.fieldByName(S("TIPO_ALIQUOTA_IMP_RETENCAO")).asString() != QLatin1String("F")) {
            // FormShow also calls this for closed notes, where the rate must not be opened.
            if (!notaFechada()) pinta(DBEdit2, true);
        } else {
            // F marks a fixed rate: the type's own rate replaces whatever the row had, and it
            // cannot be typed over.
            pinta(DBEdit2, false);
            if (muda) t.fieldByName(S("ALIQUOTA")).setValue(tipo.fieldByName(S("ALIQUOTA_FIXA_IMP_RETENCAO")).value());
        }
    }
    if (!achou || tipo.fieldByName(S("INCLUIR_DIRF")).asInteger() != 1) {
        PanelCodigoRetencao->setVisible(false);
        // The code is cleared along with hiding the panel, so that the row does not keep a
        // withholding code the clerk cannot see.
        if (muda) t.fieldByName(S("CODIGO_RETENCAO")).clear();
        if (PodeReceberFoco(DBEdit1)) DBEdit1->setFocus();
    } else {
        // The panel is shown before the focus test, since DBEdit5 sits inside it and a hidden
        // control cannot take focus.
        PanelCodigoRetencao->setVisible(true);
        if (PodeReceberFoco(DBEdit5)) DBEdit5->setFocus();
    }
}

// Accepts a withholding code only if it is registered for the row's tax type, so the type has to
// be set first.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit(QObject*) {
    db::Query& t = linha();
    const QString codigo = t.fieldByName(S("CODIGO_RETENCAO")).asString().trimmed();
    // toLongLong gives 0 for empty or non-numeric text, so 'abc' is refused here together with
    // zero and negative codes.
    if (codigo.toLongLong() <= 0) recusa(S("Atenção! Código Retenção não localizado. Por favor verifique."));
    const QVariant descricao = db::Query::scalar(S(R"(SELECT /*PRG #1754*/ TRI.DESCRICAO
  FROM ZELTA_FIS.TIPO_RETENCAO_IRRF TRI, ZELTA_FIS.TIPO_IMPOSTO_RET_PERMITIDO TIRP
 WHERE TIRP.ID_TIPO_RETENCAO_IRRF = TRI.ID_TIPO_RETENCAO_IRRF
   AND TRI.CODIGO_RETENCAO = :CODIGO_RETENCAO AND TIRP.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO)"),
                                                 {{S("CODIGO_RETENCAO"), codigo},
                                                  {S("CODIGO_TIPO_IMPOSTO"), t.fieldByName(S("CODIGO_TIPO_IMPOSTO")).value()}});
    // Null means that no row pairs this code with this tax type.
    if (descricao.isNull())
        recusa(S("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!"));
    if (editando(t)) t.fieldByName(S("DESCRICAO_CODIGO_RETENCAO")).setValue(descricao);
    if (PodeReceberFoco(DBEdit1)) DBEdit1->setFocus();
}

// Offers the types of the country that are marked for incoming notes, under the same category and
// exclusion rules as DBEdit4Exit, so that a listed type is not refused after being chosen.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick(QObject*) {
    // The shared search window is not created here; without one the button does nothing.
    if (!F_PesquisaGlobal) return;
    db::Query& t = linha();
    db::Query& q = F_PesquisaGlobal->Query;
    q.close();
    q.sql().setText(S("SELECT /*PRG #1754*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\" "
                      "  FROM ZELTA_FIS.TIPO_IMPOSTO T, ZELTA_FIS.PAIS_TIPO_IMPOSTO PT, ZELTA_FIS.PAIS P "
                      " WHERE PT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND P.ID_PAIS = PT.ID_PAIS "
                      "   AND P.CODIGO_PAIS = :CODIGO_PAIS AND T.ENTRADA = 1 "
                      "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM ZELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C "
                      "        WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA)) "
                      "   AND ") +
                    QString::fromLatin1(kExclusao) + S(" ORDER BY T.CODIGO_TIPO_IMPOSTO"));
    // The country comes from a parameter of the row's own query, so that query must have been
    // given CODIGO_PAIS.
    q.paramByName(S("CODIGO_PAIS")).setValue(t.paramByName(S("CODIGO_PAIS")).value());
    q.paramByName(S("CATEGORIA")).setValue(ctx_.nota().fieldByName(S("SEQUENCIAL_CATEGORIA_ENTRADA")).value());
    q.paramByName(S("FRETE")).setValue(frete() ? 1 : 0);
    // The first column, the code, is the value returned.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.isNull() || !editando(t)) return;
    t.fieldByName(S("CODIGO_TIPO_IMPOSTO")).setValue(escolhido);
    // Storing the code triggers no exit, so name, rate and panel are updated by this direct call.
    DBEdit4Exit(b_imposto);
}

// Lists only the codes permitted for the row's tax type; while no type is set the list is empty.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick(QObject*) {
    if (!F_PesquisaGlobal) return;
    db::Query& t = linha();
    db::Query& q = F_PesquisaGlobal->Query;
    q.close();
    q.sql().setText(S("SELECT /*PRG #1754*/ TRI.CODIGO_RETENCAO \"Código Retenção\", TRI.DESCRICAO \"Descrição\" "
                      "  FROM ZELTA_FIS.TIPO_RETENCAO_IRRF TRI, ZELTA_FIS.TIPO_IMPOSTO_RET_PERMITIDO TIRP "
                      " WHERE TIRP.ID_TIPO_RETENCAO_IRRF = TRI.ID_TIPO_RETENCAO_IRRF AND TIRP.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO "
                      " ORDER BY TRI.CODIGO_RETENCAO"));
    q.paramByName(S("CODIGO_TIPO_IMPOSTO")).setValue(t.fieldByName(S("CODIGO_TIPO_IMPOSTO")).value());
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.isNull() || !editando(t)) return;
    t.fieldByName(S("CODIGO_RETENCAO")).setValue(escolhido);
    // The chosen code goes through the same check as a typed one, which also fills its
    // description.
    DBEdit5Exit(b_CodigoRetencao);
}

// Switches the credited tax between typed by the clerk and calculated. Released, the edit opens
// and keeps what is typed; withdrawn, it closes and the calculated value takes over. A row not
// being edited is left alone.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick(QObject*) {
    db::Query& t = linha();
    if (!editando(t)) return;
    const bool liberado = chkLiberadoImposto->isChecked();
    t.fieldByName(S("LIBERADO_IMPOSTO_CREDITADO")).setValue(liberado ? 1 : 0);
    // The box alone does not open the edit: a closed note keeps it locked.
    DBEdit3->setEnabled(liberado && !notaFechada());
    QPalette paleta = DBEdit3->palette();
    // The colour is set for all three groups, otherwise the edit would look different when
    // disabled or when the window loses focus.
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, QPalette::Base, liberado ? kLiberado : ui::colors::clBtnFace);
    DBEdit3->setPalette(paleta);
    if (liberado) {
        if (PodeReceberFoco(DBEdit3)) DBEdit3->setFocus();
    } else {
        // With the box now clear, this reaches recalcula, which replaces the typed credit.
        DBEdit2Exit(chkLiberadoImposto);
    }
}

// A new base withdraws the release, since a typed credit belonged to the old one. With rate 1,5
// and a released credit of 12,00 on base 1.000, typing 2.000 clears the box and sets the credit to
// 30,00. An unchanged base keeps box and credit.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit(QObject*) {
    baseCalculo_New = linha().fieldByName(S("BASE_CALCULO")).asDecimal();
    if (baseCalculo_New != baseCalculo_Old && chkLiberadoImposto->isChecked()) {
        chkLiberadoImposto->setChecked(false);
        chkLiberadoImpostoClick(chkLiberadoImposto);
    }
    recalcula();
    // The new base becomes the baseline, so that leaving the field again does not count as another
    // change.
    baseCalculo_Old = baseCalculo_New;
}

// Does for the rate what DBEdit1Exit does for the base. The box is cleared before its handler is
// called, and that matters: the handler calls back here, and the clear box sends the second pass
// straight to recalcula instead of round again.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit(QObject*) {
    aliquota_New = linha().fieldByName(S("ALIQUOTA")).asDecimal();
    if (aliquota_New != aliquota_Old && chkLiberadoImposto->isChecked()) {
        chkLiberadoImposto->setChecked(false);
        chkLiberadoImpostoClick(chkLiberadoImposto);
    }
    recalcula();
    aliquota_Old = aliquota_New;
}

// Works only on a row being edited, with the box clear and a rate other than zero; a zero rate
// leaves the credited tax as it stands. For example, 0,65 on 1.234,56 stores 8,02464.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::recalcula() {
    db::Query& t = linha();
    const core::Decimal aliquota = t.fieldByName(S("ALIQUOTA")).asDecimal();
    // Not rounded: the credited tax keeps what rate x base gives, exactly.
    if (editando(t) && aliquota != 0 && !chkLiberadoImposto->isChecked())
        t.fieldByName(S("IMPOSTO_CREDITADO"))
            .setAsDecimal(aliquota * t.fieldByName(S("BASE_CALCULO")).asDecimal() / 100);
}

} // namespace zelta
