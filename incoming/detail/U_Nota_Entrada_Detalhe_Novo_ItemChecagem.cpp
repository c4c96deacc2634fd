// The checks an item row of the note passes before it is posted: the shared
// list of both families, with this family's switches, and the one road by
// which any of its refusals reaches the clerk. Ticks of the grid and rows
// without material pass unchecked.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "platform/db/MarkRows.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/RegrasItemNotaEntrada.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// A column the query does not carry gives an invalid variant, whose toString() is empty, so
// recalcula() can pass the result on without asking whether the column exists.
QVariant valorDe(const db::DataSet& ds, const char* nome) {
    const db::Field* f = ds.findField(QString::fromLatin1(nome));
    return f ? f->value() : QVariant();
}

} // namespace

// The former value is put back rather than cleared, so scopes may nest: starting from false, the
// outer object keeps false and the inner one keeps true, so the inner one's end leaves the flag
// set and the outer one's end clears it. The flag is held by reference and must outlive this
// object.
SinalizaImportacao::SinalizaImportacao(bool& sinal) : sinal_(sinal), antes_(sinal) { sinal_ = true; }

SinalizaImportacao::~SinalizaImportacao() { sinal_ = antes_; }

// Shows a refusal in the form it asks for, moves the focus where it can and ends in abort().
// JaAvisada shows nothing here but still reaches the abort, so no form lets the post go on.
void TF_Nota_Entrada_Detalhe_Novo::MostraRecusaItem(const RecusaItem& r) {
    // An unattended Multi CT-e import records the note as inconsistent instead of asking.
    if (r.multiCte && ImportandoMultiCTe) throw Exception(QString::fromUtf8(kMsgMultiCteInconsistente));
    TF_Nota_Entrada_Detalhe_Item_Novo* f = F_Item;
    const bool importacao = r.verificacao && qstrcmp(r.verificacao, "importacao") == 0;
    switch (r.forma) {
    case RecusaItem::JaAvisada:
        break;
    case RecusaItem::CaixaAtencao:
        ui::Dialogs::messageBox(r.texto, QStringLiteral("Atenção"), ui::MB_ICONERROR);
        break;
    case RecusaItem::Dialogo: {
        // For this field the item window turns to the import data before the message, and the
        // table below focuses the edit afterwards. The "importacao" checks do it the other way
        // round, message first.
        if (!importacao && r.campo == QLatin1String("UF_DESEMBARACO") && !ImportandoMultiCTe && f)
            f->MostraCampoImportacao(r.campo);
        ui::Dialogs::messageDlg(r.texto, r.tipo, ui::mbOK);
        if (!f) break;
        if (importacao) {
            f->MostraCampoImportacao(r.campo);
            break;
        }
        // Built on each call because it takes the edits from the current item window. A field that
        // is not listed, or an empty name, gets the message and no focus.
        const struct {
            const char* campo;
            QWidget* edit;
            bool icmsSt; // on the ICMS ST page
        } focos[] = {{"QUANTIDADE_UND", f->DBEdit13, false},
                     {"UF_DESEMBARACO", f->edtUFDesembaraco, false},
                     {"QUANTIDADE_CAIXA", f->edtQuantidadeCaixa, false},
                     {"IMPORT_ID_ENTIDADE_INTER", f->DBIntermediador, false},
                     {"REDUCAO_ICMS", f->edtReducaoICMS, false},
                     {"ALIQUOTA_ICMS_INTERNO", f->edtAliquotaICMSInterno, false},
                     {"BASE_CALCULO_ICMS_ST", f->edtBaseICMSST, true},
                     {"ALIQUOTA_ICMS_ST", f->edtAliquotaICMSST, true},
                     {"VALOR_ICMS_ST", f->edtValorICMSSTPagina, true},
                     {"FORMATO_ICMS_ST_RETIDO", f->cbFormatoICMSSTRetido, true}};
        for (const auto& e : focos) {
            if (r.campo != QLatin1String(e.campo)) continue;
            if (e.icmsSt)
                f->FocaICMSST(e.edit);
            else
                FocaControle(e.edit);
        }
        break;
    }
    }
    zelta::abort();
}

namespace {

// The detail window and its item window as the shared item checks see them.
class JanelaItemNovo : public JanelaChecagemItem {
public:
    explicit JanelaItemNovo(TF_Nota_Entrada_Detalhe_Novo& d) : d_(d), f_(d.F_Item) {}
    bool gravaPatrimonio() override { return !f_ || f_->GravaPatrimonio(); }
    // Does nothing when the item window is bound to another dataset, since its calculation would
    // then not concern the row being posted.
    void recalcula() override {
        db::Query& it = d_.Q_Item_Entrada;
        if (!f_ || f_->MainTable != &it) return;
        f_->Valor_Unitario(nullptr);
        f_->verifica_situacao(valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA").toString(),
                              valorDe(it, "SITUACAO_TRIBUTARIA_IPI").toString(),
                              valorDe(it, "SITUACAO_TRIBUTARIA_PIS").toString(), {});
    }
    // False comes only from a service-order quantity that does not match; a difference in value is
    // warned about and still answers true. The row goes back into edit so the clerk can correct
    // it.
    bool rateioConfere() override {
        if (d_.Verifica_RateioItem()) return true;
        db::Query& it = d_.Q_Item_Entrada;
        if (it.state() != db::State::Edit && it.state() != db::State::Insert) it.edit();
        return false;
    }
    ResultadoItem completaLinha() override { return d_.CompletaLinhaItem(); }
    int tipoIntermediador() override { return f_ ? f_->rgTipoIntermediador->itemIndex() : -1; }

private:
    TF_Nota_Entrada_Detalhe_Novo& d_;
    TF_Nota_Entrada_Detalhe_Item_Novo* f_;
};

} // namespace

// The default of UTILIZACAO is set before the early returns, so a posted tick receives it as well.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost() {
    db::Query& it = Q_Item_Entrada;
    if (db::Field* u = it.findField(QStringLiteral("UTILIZACAO")); u && u->asString().isEmpty())
        u->setAsString(QStringLiteral("C"));
    if (const db::Field* s = it.findField(QStringLiteral("SELECIONADO"));
        s && !s->isNull() && s->value() != s->oldValue())
        return;
    if (vSelecao || db::markingRows(it) || it.fieldByName("CODIGO_MATERIAL").isNull()) return;

    TF_Nota_Entrada_Detalhe_Item_Novo* f = F_Item;
    JanelaItemNovo janela(*this);
    ChecagemItem c(it, nota(), DataBaseName());
    LeChavesCategoria(c, *this);
    c.recusaValoresNegativos = true;
    c.checaCfop = !ImportandoMultiCTe;
    c.controlePatrimonial = f && f->controle_patrimonial == 1;
    c.operacaoPatrimonial = f ? f->vOperacaoControlePatrimonial : QString();
    // The hook has no return value, so a refusal stops the post through the abort in
    // MostraRecusaItem, and quebraPeso then keeps its former value.
    if (const ResultadoItem recusa = PrimeiraRecusaItem(c, janela)) MostraRecusaItem(*recusa);
    quebraPeso = c.quebraPeso;
}

} // namespace zelta
