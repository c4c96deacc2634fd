// The checks an item row of the note passes before it is posted: the stock
// quantity, the entry taxes of a Brazilian note, the item's assets, the
// import, the cost, the return bulletin, CIAP, the books' observation, boxes,
// the warehouse, the intermediary, the remittance note, the ST operation, the
// ICMS situation and the double DIFAL base. Ticks of the grid and rows without
// material pass unchecked.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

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

QVariant valorDe(const db::DataSet& ds, const char* nome) {
    const db::Field* f = ds.findField(QString::fromLatin1(nome));
    return f ? f->value() : QVariant();
}

} // namespace

SinalizaImportacao::SinalizaImportacao(bool& sinal) : sinal_(sinal), antes_(sinal) { sinal_ = true; }

SinalizaImportacao::~SinalizaImportacao() { sinal_ = antes_; }

void TF_Nota_Entrada_Detalhe_Novo::recusaItem(const QString& texto, ui::MsgDlgType tipo, QWidget* foco, bool multiCte) {
    // An unattended Multi CT-e import records the note as inconsistent instead of asking.
    if (multiCte && ImportandoMultiCTe) throw Exception(QString::fromUtf8(kMsgMultiCteInconsistente));
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    if (foco) FocaControle(foco);
    zelta::abort();
}

namespace {

// The detail window and its item window as the shared item checks see them.
class JanelaItemNovo : public JanelaChecagemItem {
public:
    JanelaItemNovo(TF_Nota_Entrada_Detalhe_Novo& d, std::function<void(const RecusaItem&)> recusa)
        : d_(d), f_(d.F_Item), recusa_(std::move(recusa)) {}
    [[noreturn]] void recusa(const RecusaItem& r) override {
        recusa_(r);
        zelta::abort();
    }
    void gravaPatrimonio() override {
        if (f_) f_->GravaPatrimonio();
    }
    void recalcula() override {
        db::Query& it = d_.Q_Item_Entrada;
        if (!f_ || f_->MainTable != &it) return;
        f_->Valor_Unitario(nullptr);
        f_->verifica_situacao(valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA").toString(),
                              valorDe(it, "SITUACAO_TRIBUTARIA_IPI").toString(),
                              valorDe(it, "SITUACAO_TRIBUTARIA_PIS").toString(), {});
    }
    bool rateioConfere() override {
        if (d_.Verifica_RateioItem()) return true;
        db::Query& it = d_.Q_Item_Entrada;
        if (it.state() != db::State::Edit && it.state() != db::State::Insert) it.edit();
        return false;
    }
    bool dadosImportacao() override { return d_.validaDadosImportacao(); }
    void completaLinha() override { d_.BeforePostItemEntrada(); }
    int tipoIntermediador() override { return f_ ? f_->rgTipoIntermediador->itemIndex() : -1; }

private:
    TF_Nota_Entrada_Detalhe_Novo& d_;
    TF_Nota_Entrada_Detalhe_Item_Novo* f_;
    std::function<void(const RecusaItem&)> recusa_;
};

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost() {
    db::Query& it = Q_Item_Entrada;
    if (db::Field* u = it.findField(QStringLiteral("UTILIZACAO")); u && u->asString().isEmpty())
        u->setAsString(QStringLiteral("C"));
    if (const db::Field* s = it.findField(QStringLiteral("SELECIONADO"));
        s && !s->isNull() && s->value() != s->oldValue())
        return;
    if (vSelecao || it.fieldByName("CODIGO_MATERIAL").isNull()) return;

    ValidaValoresItemEntrada();
    TF_Nota_Entrada_Detalhe_Item_Novo* f = F_Item;
    const auto foco = [f](const QString& campo) -> QWidget* {
        if (!f) return nullptr;
        const struct {
            const char* campo;
            QWidget* edit;
        } focos[] = {{"QUANTIDADE_UND", f->DBEdit13},
                     {"UF_DESEMBARACO", f->edtUFDesembaraco},
                     {"QUANTIDADE_CAIXA", f->edtQuantidadeCaixa},
                     {"IMPORT_ID_ENTIDADE_INTER", f->DBIntermediador},
                     {"REDUCAO_ICMS", f->edtReducaoICMS},
                     {"ALIQUOTA_ICMS_INTERNO", f->edtAliquotaICMSInterno}};
        for (const auto& e : focos)
            if (campo == QLatin1String(e.campo)) return e.edit;
        return nullptr;
    };
    JanelaItemNovo janela(*this, [&](const RecusaItem& r) {
        if (r.multiCte && ImportandoMultiCTe) throw Exception(QString::fromUtf8(kMsgMultiCteInconsistente));
        if (r.forma == RecusaItem::JaAvisada) return;
        if (r.forma == RecusaItem::CaixaAtencao) {
            ui::Dialogs::messageBox(r.texto, QStringLiteral("Atenção"), ui::MB_ICONERROR);
            return;
        }
        if (r.campo == QLatin1String("UF_DESEMBARACO") && !ImportandoMultiCTe && f) f->MostraCampoImportacao(r.campo);
        recusaItem(r.texto, r.tipo, foco(r.campo), false);
    });
    ChecagemItem c(it, nota(), DataBaseName());
    LeChavesCategoria(c, *this);
    c.checaCfop = !ImportandoMultiCTe;
    c.controlePatrimonial = f && f->controle_patrimonial == 1;
    c.operacaoPatrimonial = f ? f->vOperacaoControlePatrimonial : QString();
    ChecaItemNota(c, janela);
    quebraPeso = c.quebraPeso;
}

bool TF_Nota_Entrada_Detalhe_Novo::validaDadosImportacao() {
    db::Query& it = Q_Item_Entrada;
    // Customs expenses and IOF may be 0; only their absence is refused.
    enum Falta { Nulo, Vazio, ZeroOuNulo };
    static const struct {
        const char* campo;
        Falta falta;
        const char* mensagem;
    } kExigidos[] = {
        {"TIPO_DI", Nulo, "Para nota de importação é necessário informar o Tipo DI!"},
        {"NUMERO_DI", Vazio, "Para nota de importação é necessário informar o Número DI!"},
        {"DATA_REGISTRO_DI", Vazio, "Para nota de importação é necessário informar a Data Registro DI!"},
        {"ID_ENTIDADE_EXPORTADOR", Vazio, "Código do exportador incorreto ou não informado!"},
        {"UF_DESEMBARACO", Vazio, "Para nota de importação é necessário informar a UF Desembaraço!"},
        {"LOCAL_DESEMBARACO", Vazio, "Para nota de importação é necessário informar o Local Desembaraço!"},
        {"DATA_DESEMBARACO", Vazio, "Para nota de importação é necessário informar a Data Desembaraco!"},
        {"BASE_CALCULO_IMPORTACAO", ZeroOuNulo,
         "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!"},
        {"DESPESAS_ADUANEIRAS", Nulo, "Para nota de importação é necessário informar o valor de despesas aduaneiras!"},
        {"IOF", Nulo, "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!"},
    };
    for (const auto& e : kExigidos) {
        const QVariant v = valorDe(it, e.campo);
        const bool falta = v.isNull() || (e.falta == Vazio && v.toString().trimmed().isEmpty()) ||
                           (e.falta == ZeroOuNulo && db::values::toDecimal(v) == 0);
        if (!falta) continue;
        ui::Dialogs::messageDlg(QString::fromUtf8(e.mensagem), ui::mtWarning, ui::mbOK);
        if (F_Item) F_Item->MostraCampoImportacao(QString::fromLatin1(e.campo));
        return false;
    }
    return true;
}

} // namespace zelta
