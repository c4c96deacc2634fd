// The item's tax value edits: each remembers its value on entry and, when
// it is left changed, lets go the releases that depend on it before the
// taxes are worked out again; the ICMS ST value edits and their format; the
// IVA page's base, rate and tax; and the DIFAL page's rate and base exits.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"

#include <QKeyEvent>
#include <QScopeGuard>

namespace zelta {

using core::Decimal;

namespace {

// Runs its action after each key the watched control lets go.
class SoltaTecla : public QObject {
public:
    // The watched control is passed as owner, so the filter is destroyed along with it.
    SoltaTecla(QObject* dono, std::function<void()> acao) : QObject(dono), acao_(std::move(acao)) {}
    // The control handles the release first, so the action sees its state after the key. Returning
    // true then keeps Qt from delivering the same event a second time. Releases produced by a key
    // held down are auto-repeats and pass through without running the action.
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
            alvo->event(e);
            acao_();
            return true;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<void()> acao_;
};

bool emEdicao(const db::DataSet& ds) { return ds.state() == db::State::Edit || ds.state() == db::State::Insert; }

// A missing field and a null both read as zero, so in the old and new comparisons, going from null
// to 0 does not count as a change.
Decimal decimalDe(db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : Decimal();
}

QString textoDe(db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

// Writes only when the mark is not yet 1, so a repeated edit does not touch the field again.
void marcaAlteradaManual(db::DataSet& ds) {
    if (db::Field* f = ds.findField(QStringLiteral("TRIBUTACAO_ALTERADA_MANUAL")); f && f->value().toInt() != 1)
        f->setValue(1);
}

} // namespace

// A box that was not created counts as unmarked. The values are positional and must follow the
// member order of TLiberados.
TF_Nota_Entrada_Detalhe_Item::TLiberados TF_Nota_Entrada_Detalhe_Item::Liberados() const {
    const auto marcada = [](const ui::DBCheckBox* c) { return c && c->isChecked(); };
    return {marcada(chkLiberaBase),  marcada(chkLiberadoICMS),   marcada(chkLiberadoIPI),
            marcada(chkLiberadoCOFINS), marcada(chkLiberadoPIS), marcada(chkLiberadoISS)};
}

void TF_Nota_Entrada_Detalhe_Item::LiberaTodas() {
    for (ui::DBCheckBox* c :
         {chkLiberaBase, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS, chkLiberadoISS})
        LiberaCaixa(c);
}

// Most tax edits differ only in data, so they are rows of a table that SaiEdicaoValor works
// through. The edits bound by hand further down have exits that do not fit that sequence.
void TF_Nota_Entrada_Detalhe_Item::LigaEdicoes() {
    using A = TAtualizacao;
    using L = TLiberados;
    const auto todas = QList<ui::DBCheckBox*>{chkLiberaBase,     chkLiberadoICMS, chkLiberadoIPI,
                                              chkLiberadoCOFINS, chkLiberadoPIS,  chkLiberadoISS};
    // Each row gives the edit, its field, where the old and new values are kept, the boxes let go
    // on a change, the choice of what to recalculate, a step for afterwards, whether the edit must
    // be typable, and a step before the new value is read. An empty choice means no recalculation.
    edicoes_ = {
        {DBEdit16, "REDUCAO_ICMS", &aliq_red_Old, &aliq_red_New, {chkLiberadoICMS},
         [](bool, const L& l) {
             // The releases passed in are read after the row's boxes were let go, so a box still
             // marked here keeps its tax out of the pass.
             A a;
             a.valorImposto = !l.icms;
             a.base = !l.baseIcms;
             return a;
         },
         {}, false, {}},
        {DBEditBaseIcms, "BASE_CALCULO_ICMS", &base_Old, &base_New, {chkLiberadoICMS, chkLiberadoPIS, chkLiberadoCOFINS},
         [](bool mudou, const L& l) {
             A a;
             a.valorImposto = !l.icms;
             // PIS and COFINS are worked out again only on a real change. Merely passing through
             // the edit leaves the three flags false, while the ICMS value still follows its
             // release.
             a.basePisCofins = a.valorPis = a.valorCofins = mudou;
             return a;
         },
         [this](bool) {
             if (emEdicao(detalhe_->Q_Item_Entrada)) recalculaDiferencialAliquota();
         },
         false, {}},
        // The ICMS value moves the highlighted ICMS, not the pass.
        {DBEditIcms, "VALOR_ICMS_NFE", &valor_icms_old, &valor_icms_new, {}, {},
         [this](bool mudou) {
             if (mudou) AtualizaIcmsDestacadoEPisCofins();
         },
         false, {}},
        {DBEdit47, "BASE_CALCULO_IPI", &base_ipi_old, &base_ipi_New, {chkLiberadoIPI},
         [](bool, const L& l) {
             A a;
             a.valorIpi = !l.ipi;
             return a;
         },
         {}, false, {}},
        {DBEdit52, "BASE_CALCULO_PIS", &base_pis_cofins_old, &base_pis_cofins_new, {chkLiberadoPIS, chkLiberadoCOFINS},
         [](bool, const L& l) {
             A a;
             a.valorPis = !l.pis;
             a.valorCofins = !l.cofins;
             return a;
         },
         {}, false, {}},
        {DBEdit53, "ALIQUOTA_PERCENTUAL_PIS", &aliq_pis_old, &aliq_pis_new, {chkLiberadoPIS},
         [](bool, const L& l) {
             A a;
             a.valorPis = !l.pis;
             return a;
         },
         [this](bool) { Valor_Unitario(DBEdit53); }, false, {}},
        {DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS", &aliq_cofins_old, &aliq_cofins_new, {chkLiberadoCOFINS},
         [](bool, const L& l) {
             A a;
             a.valorCofins = !l.cofins;
             return a;
         },
         [this](bool) { Valor_Unitario(DBEdit54); }, false, {}},
        {DBEdit58, "BASE_CALCULO_ISS", &base_iss_old, &base_iss_new, {chkLiberadoISS},
         [](bool, const L& l) {
             A a;
             a.valorIss = !l.iss;
             return a;
         },
         {}, false, {}},
        {DBEdit59, "ALIQUOTA_ISS", &aliq_iss_old, &aliq_iss_new, {chkLiberadoISS},
         [](bool, const L& l) {
             A a;
             a.valorIss = !l.iss;
             return a;
         },
         {}, false, {}},
        // The freight enters every base: as the quantity does.
        {DBEdit46, "VALOR_FRETE", &valor_frete_Old, &valor_frete_New, todas, &AtualizacaoConjuntoA, {}, true,
         [this] {
             // These run before the new freight is read and compared, not after the pass as in the
             // rows above.
             Valor_Total(DBEdit46);
             Valor_Unitario(DBEdit46);
         }},
        {DBEdit37, "ALIQUOTA_ICMS_INTERNO", &aliq_icms_interno_old, &aliq_icms_interno_new, {}, {},
         [this](bool mudou) {
             if (!mudou) return;
             CalculaDiferencialAliquotaItem();
             verificaCalculoDifal();
         },
         false, {}},
        // The box quantity is only remembered.
        {DBEdit19, "QUANTIDADE_CAIXA", &qtde_caixas_Old, &qtde_caixas_New, {}, {}, {}, true, {}},
    };
    // The handlers keep pointers to the rows, so edicoes_ must not grow or be filled again once
    // they are bound.
    for (const TEdicaoValor& e : edicoes_) {
        const TEdicaoValor* p = &e;
        // The old value comes from the field, not from the text shown, and the exit reads the same
        // field, so the display format plays no part in the comparison.
        ui::bindEnter(e.edit, this, [this, p](QObject*) { *p->antigo = decimalDe(detalhe_->Q_Item_Entrada, p->campo); });
        ui::bindExit(e.edit, this, [this, p](QObject*) { SaiEdicaoValor(*p); });
    }
    ui::bindExit(edtIcmsDiferido, this, &TF_Nota_Entrada_Detalhe_Item::edtIcmsDiferidoExit);
    ui::bindExit(Edt_DiferencialAliquota, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit45Exit);
    ui::bindExit(Edt_BaseDiferencialAliquota, this, &TF_Nota_Entrada_Detalhe_Item::DBEditBASEDIFERENCIALExit);
    // The ST value edits, with and without credit, and the withheld ST's format.
    ui::bindExit(EditsIcmsStRetido[3], this, &TF_Nota_Entrada_Detalhe_Item::DbEdtValorSAproveitamentoICMSSTExit);
    ui::bindExit(EditsIcmsStCredito[3], this, &TF_Nota_Entrada_Detalhe_Item::DbEdtValorSAproveitamentoICMSSTExit);
    connect(DBLCBFormatoICMSST, &QComboBox::activated, this,
            [this] { ui::runGuarded(this, [&] { DBLCBFormatoICMSSTCloseUp(DBLCBFormatoICMSST); }); });
    // The IVA page: the same ICMS fields under their Paraguayan names.
    ui::bindEnter(DBEditBaseIVA, this, [this](QObject*) { base_Old = decimalDe(detalhe_->Q_Item_Entrada, "BASE_CALCULO_ICMS"); });
    ui::bindExit(DBEditBaseIVA, this, &TF_Nota_Entrada_Detalhe_Item::DBEditBaseIVAExit);
    ui::bindEnter(EditsIva[2], this, [this](QObject*) { aliq_Old = decimalDe(detalhe_->Q_Item_Entrada, "ICMS"); });
    ui::bindExit(EditsIva[2], this, &TF_Nota_Entrada_Detalhe_Item::DBEditAliquotaIVAExit);
    // The IVA edits share their old and new values with the table's ICMS rows, as here
    // valor_icms_old with DBEditIcms. That works because each edit stores its own old value on
    // entry, before its exit compares.
    ui::bindEnter(EditsIva[3], this,
                  [this](QObject*) { valor_icms_old = decimalDe(detalhe_->Q_Item_Entrada, "VALOR_ICMS_NFE"); });
    ui::bindExit(EditsIva[3], this, &TF_Nota_Entrada_Detalhe_Item::DBEditImpostoIVAExit);
    // textChanged also fires when the program sets the text, so values written by a recalculation
    // reach DBEdit44Change as well as typed ones.
    connect(DBEditIcms, &QLineEdit::textChanged, this, [this] { ui::runGuarded(this, [&] { DBEdit44Change(DBEditIcms); }); });
    DBLookupComboBox1->installEventFilter(new SoltaTecla(DBLookupComboBox1, [this] {
        ui::runGuarded(this, [&] { DBLookupComboBox1KeyUp(DBLookupComboBox1); });
    }));
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit44Change(QObject*) {
    // While the clerk types, the field still holds the old value: the exit
    // takes the typed one. A pass run from here writes the same value again.
    if (!executaVerificaSituacao || atualizandoDestacado_ || DBEditIcms->dataLink().modified()) return;
    if (!emEdicao(detalhe_->Q_Item_Entrada)) return;
    // Updating the highlighted ICMS can change this edit's text and lead back here; the flag ends
    // that second call at once. The guard clears it even on an exception, otherwise later changes
    // would be ignored.
    atualizandoDestacado_ = true;
    const auto solta = qScopeGuard([this] { atualizandoDestacado_ = false; });
    AtualizaIcmsDestacadoEPisCofins();
}

void TF_Nota_Entrada_Detalhe_Item::DBLookupComboBox1KeyUp(QObject* sender) { DBEdit13Exit(sender); }

// The sequence is fixed: the step before, the new value, the letting go, the pass, the step after.
// If the PIS rate goes from 1.65 to 7.60, chkLiberadoPIS is let go first and Liberados is read
// next; if it stays at 1.65, no box is touched and a marked one keeps valorPis false.
void TF_Nota_Entrada_Detalhe_Item::SaiEdicaoValor(const TEdicaoValor& e) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (e.soDigitavel && !digitavel(e.edit)) return;
    if (!emEdicao(it)) return;
    if (e.antesDoNovo) e.antesDoNovo();
    *e.novo = decimalDe(it, e.campo);
    const bool mudou = *e.antigo != *e.novo;
    if (mudou)
        for (ui::DBCheckBox* c : e.libera) LiberaCaixa(c);
    // Runs on an unchanged value too; it is the row's function that decides by mudou and the
    // releases what goes into the pass.
    if (e.atualizacao) recalcula(e.atualizacao(mudou, Liberados()));
    if (e.depois) e.depois(mudou);
}

// No old value is kept for this edit, so every exit recalculates, and the ICMS value joins in only
// while its release is unmarked.
void TF_Nota_Entrada_Detalhe_Item::edtIcmsDiferidoExit(QObject*) {
    TAtualizacao a;
    a.valorImposto = !chkLiberadoICMS->isChecked();
    recalcula(a);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit45Exit(QObject* sender) { Valor_Unitario(sender); }

// Unlike the exit of the internal ICMS rate, which does the same two steps only on a change, this
// one does them each time.
void TF_Nota_Entrada_Detalhe_Item::DBEditBASEDIFERENCIALExit(QObject*) {
    CalculaDiferencialAliquotaItem();
    verificaCalculoDifal();
}

// With format 2, a withheld ST of 35.00 and an item ST of 30.00, the item ST becomes 35.00. Equal
// values are not written again, and a null format reads as 0 and leaves the item ST alone.
void TF_Nota_Entrada_Detalhe_Item::DbEdtValorSAproveitamentoICMSSTExit(QObject* sender) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const int formato = textoDe(it, "FORMATO_ICMS_ST_RETIDO").toInt();
    // A withheld ST of a known format is the item's ST.
    if (formato == 1 || formato == 2)
        if (db::Field* f = it.findField(QStringLiteral("VALOR_ICMS_ST")); f && decimalDe(it, "VALOR_ICMS_ST") != decimalDe(it, "VALOR_ICMS_ST_RETIDO"))
            f->setAsDecimal(decimalDe(it, "VALOR_ICMS_ST_RETIDO"));
    // The totals come after the copy, so that they count the new ST.
    Valor_Total(sender);
    Valor_Unitario(sender);
}

// The pass goes first, so the ST handling that follows works on the values it leaves behind.
void TF_Nota_Entrada_Detalhe_Item::DBLCBFormatoICMSSTCloseUp(QObject* sender) {
    recalcula({});
    DbEdtValorSAproveitamentoICMSSTExit(sender);
}

// A base changed in edit asks for the tax whatever the releases say and marks the taxation as
// altered by hand. Otherwise the pass still runs, with nothing requested.
void TF_Nota_Entrada_Detalhe_Item::DBEditBaseIVAExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    base_New = decimalDe(it, "BASE_CALCULO_ICMS");
    TAtualizacao a;
    if (base_New != base_Old && emEdicao(it)) {
        a.valorImposto = true;
        marcaAlteradaManual(it);
    }
    recalcula(a);
}

// Valor_Unitario runs before the new rate is read. A change from 10 to 5 requests both base and
// tax; an unchanged rate requests neither, though the pass runs all the same.
void TF_Nota_Entrada_Detalhe_Item::DBEditAliquotaIVAExit(QObject* sender) {
    Valor_Unitario(sender);
    aliq_New = decimalDe(detalhe_->Q_Item_Entrada, "ICMS");
    TAtualizacao a;
    a.valorImposto = a.base = aliq_New != aliq_Old;
    recalcula(a);
}

// No recalculation starts here, so the typed tax is not worked out again on leaving; a change only
// sets the manual mark.
void TF_Nota_Entrada_Detalhe_Item::DBEditImpostoIVAExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    valor_icms_new = decimalDe(it, "VALOR_ICMS_NFE");
    if (valor_icms_new != valor_icms_old && emEdicao(it)) marcaAlteradaManual(it);
}

} // namespace zelta
