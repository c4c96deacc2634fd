// The record editor of an ICMS or IPI row typed by hand on the incoming
// note's taxes tab.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/CamposDetalhe.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

namespace zelta {

using detalhe_entrada::editando;

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

ui::DBEdit* novoCampo(QFormLayout* grade, QWidget* dono, const char* nome, const char* campo, const char* rotulo,
                      db::DataSource* fonte) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), dono);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    grade->addRow(QString::fromUtf8(rotulo), e);
    return e;
}

// The lambdas keep the window's pointer and read it when called, so the dialog sees the header and
// nature as they are at that moment, not as they were on opening. The window must therefore
// outlive the dialog; here it is also the dialog's owner.
TContextoTributacaoManual contextoDe(TF_Nota_Entrada_Detalhe_Novo* d) {
    TContextoTributacaoManual c;
    c.tributacao = &d->Q_Grid_Tributacao;
    c.fonte = &d->DS_Grid_Tributacao;
    c.nota = [d]() -> const db::Query& { return d->RegistroNota(); };
    c.natureza = [d] { return d->Edit1->currentText(); };
    c.observacao = [d](const QVariant& empresa, const QVariant& tributacao, const QVariant& imposto,
                       const QVariant& natureza) {
        return QVariant(d->Observacao_Imposto(empresa, tributacao, imposto, natureza));
    };
    return c;
}

} // namespace

TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe)
    : TF_Nota_Entrada_Detalhe_Tributacao_Novo(detalhe, contextoDe(detalhe)) {}

// The context must arrive complete: the data source is bound here, and later handlers dereference
// the query and call the functions without testing them.
TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(QWidget* dono,
                                                                                 TContextoTributacaoManual contexto)
    : TF_DetailGrid2(dono), ctx_(std::move(contexto)) {
    setObjectName(S("F_Nota_Entrada_Detalhe_Tributacao_Novo"));
    setCaption(S("Nota Entrada Tributação Detalhe "));
    db::DataSource* fonte = ctx_.fonte;
    QVBoxLayout* raiz = ClientLayout();
    PnlTributacao = new QFrame(this);
    PnlTributacao->setObjectName(S("PnlTributacao"));
    auto* painel = new QVBoxLayout(PnlTributacao);
    rtipoimposto = new ui::DBRadioGroup(S("rtipoimposto"), S("Tipo Imposto"), PnlTributacao);
    rtipoimposto->setDataSource(fonte);
    rtipoimposto->setDataField(S("CODIGO_TIPO_IMPOSTO"));
    // Labels and stored values pair up by position, so choosing IPI writes "2" to
    // CODIGO_TIPO_IMPOSTO.
    rtipoimposto->setItems({S("ICMS"), S("IPI")}, {S("1"), S("2")});
    painel->addWidget(rtipoimposto);
    cx = new ui::DBRadioGroup(S("cx"), S("Tributação"), PnlTributacao);
    cx->setDataSource(fonte);
    cx->setDataField(S("CODIGO_TIPO_TRIBUTACAO"));
    // The order matters beyond display: HabilitaCampos picks the buttons to enable by position, so
    // a new option placed before "Outras" would shift which ones a clerk may choose.
    cx->setItems({S("Tributado"), S("Isentas"), S("Outras"), S("Diferença"), S("Substituição Tributária")},
                 {S("1"), S("2"), S("3"), S("4"), S("5")});
    painel->addWidget(cx);
    auto* grade = new QFormLayout();
    DBEdit1 = novoCampo(grade, PnlTributacao, "DBEdit1", "BASE_CALCULO", "Base Cálculo", fonte);
    DBEdit2 = novoCampo(grade, PnlTributacao, "DBEdit2", "ALIQUOTA", "Alíquota", fonte);
    DBEdit3 = novoCampo(grade, PnlTributacao, "DBEdit3", "IMPOSTO_CREDITADO", "Imposto Creditado", fonte);
    DBEdit4 = novoCampo(grade, PnlTributacao, "DBEdit4", "ALIQUOTA_ICMS_CORRESP", "Alíquota ICMS Corresp.", fonte);
    DBEdit5 = novoCampo(grade, PnlTributacao, "DBEdit5", "OBSERVACOES", "Observações", fonte);
    painel->addLayout(grade);
    raiz->addWidget(PnlTributacao);
    raiz->addStretch(1);
    // Qt emits clicked for the user's action and not when code checks a button, so showing another
    // record does not run HabilitaCampos, which may write to the row.
    for (QRadioButton* r : rtipoimposto->findChildren<QRadioButton*>())
        connect(r, &QRadioButton::clicked, this, [this] { HabilitaCampos(); });
    ui::bindExit(cx, this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit);
    ui::bindContainerExit(PnlTributacao, this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::PnlTributacaoExit);
    resize(460, 420);
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow(QObject* sender) {
    FirstTabField = DBEdit1;
    db::Query& t = *ctx_.tributacao;
    const int tipo = t.fieldByName(S("CODIGO_TIPO_IMPOSTO")).asInteger();
    // Only ICMS and IPI are typed here.
    if (tipo != 1 && tipo != 2 && editando(t)) {
        // For a row being inserted this pair is provisional: HabilitaCampos, called at the end of
        // this method, changes the treatment from 1 to 2, so the row ends up as ICMS with
        // "Isentas".
        t.fieldByName(S("CODIGO_TIPO_IMPOSTO")).setValue(1);
        t.fieldByName(S("CODIGO_TIPO_TRIBUTACAO")).setValue(1);
    }
    TF_DetailGrid2::FormShow(sender);
    // Runs after the base class, so the fields are locked or opened by the state in which it left
    // the row.
    HabilitaCampos();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::HabilitaCampos() {
    db::Query& t = *ctx_.tributacao;
    const bool frete = ctx_.nota().fieldByName(S("EH_FRETE")).asInteger() != 0;
    // The freight test comes first and locks even a new row. Otherwise a row opens while inserted,
    // or while edited with ORIGEM "M"; a row merely being browsed stays locked whatever its
    // origin.
    const bool aberta = !frete && (t.state() == db::State::Insert ||
                                   (t.state() == db::State::Edit && t.fieldByName(S("ORIGEM")).asString() == QLatin1String("M")));
    const auto liga = [](QWidget* w, bool editavel) {
        w->setEnabled(editavel);
        PintaCampo(w, editavel);
    };
    if (aberta) {
        liga(DBEdit1, true);
        rtipoimposto->setEnabled(true);
        cx->setEnabled(true);
        // This also runs on each click of the tax kind, so changing the kind of a new row brings
        // the treatment back to "Isentas".
        if (t.state() == db::State::Insert) t.fieldByName(S("CODIGO_TIPO_TRIBUTACAO")).setValue(2);
        // By hand a row is only exempt or other; the taxed values come from the items.
        const QList<QRadioButton*> opcoes = cx->findChildren<QRadioButton*>();
        // Positions count from 0 in the order given to setItems: 1 is "Isentas" (value 2) and 2 is
        // "Outras" (value 3). The other three stay visible but cannot be chosen.
        for (int i = 0; i < opcoes.size(); ++i) opcoes[i]->setEnabled(i == 1 || i == 2);
        liga(DBEdit2, false);
        liga(DBEdit3, false);
        liga(DBEdit4, true);
        liga(DBEdit5, true);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit3),
                           static_cast<QWidget*>(DBEdit4)})
            liga(w, false);
        rtipoimposto->setEnabled(false);
        cx->setEnabled(false);
    }
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit() {
    db::Query& t = *ctx_.tributacao;
    // An existing row keeps its stored remark; only a row being inserted has it filled in,
    // replacing whatever the field held.
    if (t.state() != db::State::Insert) return;
    const QString natureza = ctx_.natureza().trimmed();
    // The treatment goes before the tax kind, as the context's function expects. A blank nature is
    // passed as null rather than 0, while text that is not a whole number becomes 0 through toInt.
    t.fieldByName(S("OBSERVACOES"))
        .setValue(ctx_.observacao(ctx_.nota().fieldByName(S("CODIGO_EMPRESA")).value(), cx->value(),
                                  rtipoimposto->value(), natureza.isEmpty() ? QVariant() : QVariant(natureza.toInt())));
}

// Closing the window or moving to a button can also take the focus out of the panel, so this may
// be called when no edit is pending. The tests run left to right, and MainTable is checked for
// null before it is dereferenced.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::PnlTributacaoExit() {
    // Nothing to save once the row was saved or left.
    if (!isVisible() || !B_Grava->isEnabled() || !MainTable || !editando(*MainTable)) return;
    B_GravaClick(B_Grava);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClick(QObject* sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    // A locked row shown earlier may have left the tax kind disabled. Reopening it after the base
    // has started the new row lets the clerk click a kind, which runs HabilitaCampos and sets the
    // remaining fields.
    rtipoimposto->setEnabled(true);
}

} // namespace zelta
