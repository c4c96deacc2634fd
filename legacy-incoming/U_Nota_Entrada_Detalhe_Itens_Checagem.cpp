// The checks an item row of the earlier incoming invoice passes before it is
// posted: the category's stock and bulletin rules, the entry-tax checks both
// families share, CIAP, the warehouse, the remittance note, ICMS ST and DIFAL.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RegrasItemNotaEntrada.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

QVariant valorDe(const db::DataSet& ds, const char* nome) {
    const db::Field* f = ds.findField(QString::fromLatin1(nome));
    return f ? f->value() : QVariant();
}

core::Decimal numeroDe(const db::DataSet& ds, const char* nome) { return db::values::toDecimal(valorDe(ds, nome)); }

void poe(db::DataSet& ds, const char* nome, const QVariant& v) {
    if (db::Field* f = ds.findField(QString::fromLatin1(nome))) f->setValue(v);
}

} // namespace

void TF_Nota_Entrada_Detalhe::focaNoItem(const char* nome) {
    if (!item_) return;
    if (auto* w = item_->findChild<QWidget*>(QString::fromLatin1(nome))) FocaControle(w);
}

namespace {

// The detail window and its item window as the shared item checks see them.
class JanelaItemAntiga : public JanelaChecagemItem {
public:
    JanelaItemAntiga(TF_Nota_Entrada_Detalhe& d, TF_Nota_Entrada_Detalhe_Item& f) : d_(d), f_(f) {}
    [[noreturn]] void recusa(const RecusaItem& r) override {
        if (r.forma == RecusaItem::CaixaAtencao)
            ui::Dialogs::messageBox(r.texto, QStringLiteral("Atenção"), ui::MB_ICONERROR);
        else if (r.forma == RecusaItem::Dialogo)
            ui::Dialogs::messageDlg(r.texto, r.tipo, ui::mbOK);
        if (r.forma == RecusaItem::Dialogo) foca(r.campo);
        zelta::abort();
    }
    void gravaPatrimonio() override {
        if (!f_.validaSomaParcelaCIAPBem()) zelta::abort();
        db::Query& it = d_.Q_Item_Entrada;
        if (it.state() == db::State::Edit)
            f_.atualizaDadosBemPatrimonio();
        else if (it.state() == db::State::Insert)
            f_.GerarBem();
    }
    void recalcula() override {
        db::Query& it = d_.Q_Item_Entrada;
        f_.Valor_Unitario(nullptr);
        f_.verifica_situacao(valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA").toString(),
                             valorDe(it, "SITUACAO_TRIBUTARIA_IPI").toString(),
                             valorDe(it, "SITUACAO_TRIBUTARIA_PIS").toString(), false, false, false, false, false,
                             false, false, false, false, false);
    }
    bool rateioConfere() override { return d_.Verifica_RateioItem(); }
    bool dadosImportacao() override {
        d_.validaDadosImportacao();
        return true;
    }
    void completaLinha() override { d_.BeforePostItemEntrada(); }
    int tipoIntermediador() override { return f_.rgTipoIntermediador->itemIndex(); }

private:
    // The edit of the refused column, on the item window's page that shows it.
    void foca(const QString& campo) {
        if (campo == QLatin1String("UF_DESEMBARACO")) f_.PageControl1->setActivePage(f_.TS_Importacao);
        if (campo == QLatin1String("IMPORT_ID_ENTIDADE_INTER")) {
            if (auto* w = f_.findChild<QWidget*>(QStringLiteral("DBIntermediador"));
                w && w->isVisible() && w->isEnabled())
                w->setFocus();
            return;
        }
        if (campo == QLatin1String("SEQUENCIAL_NOTA_SAIDA")) {
            FocaControle(f_.edtNotaRemessa);
            return;
        }
        const struct {
            const char* campo;
            const char* edit;
        } focos[] = {{"QUANTIDADE_UND", "DBEdit13"},
                     {"UF_DESEMBARACO", "DBEdit66"},
                     {"REDUCAO_ICMS", "DBEdit16"},
                     {"ALIQUOTA_ICMS_INTERNO", "DBEdit37"}};
        for (const auto& e : focos)
            if (campo == QLatin1String(e.campo))
                if (auto* w = f_.findChild<QWidget*>(QString::fromLatin1(e.edit))) FocaControle(w);
    }

    TF_Nota_Entrada_Detalhe& d_;
    TF_Nota_Entrada_Detalhe_Item& f_;
};

} // namespace

void TF_Nota_Entrada_Detalhe::Q_Item_EntradaBeforePost(db::DataSet&) {
    db::Query& it = Q_Item_Entrada;

    // The list reads only items with a material and a warehouse it knows: an
    // item saved without them would vanish from the note.
    const struct {
        const char* campo;
        const char* tabela;
        const char* mensagem;
        QWidget* edit;
    } exigidos[] = {
        {"CODIGO_MATERIAL", "ZELTA_MAT.MATERIAL", "Informe um Material cadastrado!", item_->DBEdit1},
        {"CODIGO_ALMOXARIFADO", "ZELTA_MAT.ALMOXARIFADO", "Informe um Almoxarifado cadastrado!", item_->DBEdit11}};
    for (const auto& e : exigidos) {
        const QVariant valor = it.fieldByName(e.campo).value();
        const bool existe =
            !valor.isNull() && db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :V")
                                                     .arg(QString::fromLatin1(e.tabela), QString::fromLatin1(e.campo)),
                                                 {{QStringLiteral("V"), valor}}, 0)
                                       .toInt() > 0;
        if (!existe) {
            ui::Dialogs::messageDlg(QString::fromUtf8(e.mensagem), ui::mtWarning, ui::mbOK);
            if (e.edit->isVisible() && e.edit->isEnabled()) e.edit->setFocus();
            abort();
        }
    }

    JanelaItemAntiga janela(*this, *item_);
    ChecagemItem c(it, Cabecalho(), DataBaseName());
    LeChavesCategoria(c, *this);
    c.controlePatrimonial = item_->controle_patrimonial == 1;
    c.operacaoPatrimonial = QString(item_->vOperacaoControlePatrimonial);
    ChecaItemNota(c, janela);
    quebraPeso = c.quebraPeso;
}

void TF_Nota_Entrada_Detalhe::BeforePostItemEntrada() {
    db::Query& it = Q_Item_Entrada;
    const QString banco = DataBaseName();
    const auto recusaSt = [this](const QString& texto, const char* foco) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        if (item_) item_->PageControl4->setActivePage(item_->tsICMSST);
        focaNoItem(foco);
        abort();
    };

    // 1. The stock quantity in the material's own unit, else the purchase quantity.
    const QVariant convertida = db::Query::scalar(
        QStringLiteral(
            "SELECT /*PRG #1754*/ ZELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL, :QUANTIDADE, "
            ":UNIDADE) FROM DUAL"),
        {{QStringLiteral("MATERIAL"), valorDe(it, "CODIGO_MATERIAL")},
         {QStringLiteral("QUANTIDADE"), valorDe(it, "QUANTIDADE_UND")},
         {QStringLiteral("UNIDADE"), valorDe(it, "UNIDADE_ENTRADA")}},
        0, banco);
    poe(it, "QUANTIDADE", db::values::toDecimal(convertida) > 0 ? convertida : valorDe(it, "QUANTIDADE_CONVERSAO"));

    // 2. A stored item kept by lot must hold exactly its lots' quantity.
    if (valorDe(it, "UTILIZA_LOTE_VALIDADE").toString() == QLatin1String("S") && it.state() == db::State::Edit &&
        item_ && !item_->ClickAdiciona) {
        item_->Q_TotalLote.close();
        item_->Q_TotalLote.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(it, "SEQUENCIAL_ITEM_ENTRADA")}});
        if (numeroDe(it, "QUANTIDADE_UND") != numeroDe(item_->Q_TotalLote, "QUANTIDADE")) {
            ui::Dialogs::messageDlg(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mtError,
                                    ui::mbOK);
            abort();
        }
    }

    // 3. Asset brand and model by their codes.
    if (!valorDe(it, "CODIGO_MARCA_BEM").isNull())
        poe(it, "ID_MARCA_BEM",
            BuscaValor(QStringLiteral("ZELTA_FIS.MARCA_BEM"), QStringLiteral("ID_MARCA_BEM"),
                       QStringLiteral("CODIGO_MARCA_BEM"), QString(), valorDe(it, "CODIGO_MARCA_BEM")));
    if (!valorDe(it, "CODIGO_MODELO_BEM").isNull())
        poe(it, "ID_MODELO_BEM",
            BuscaValor(QStringLiteral("ZELTA_FIS.MODELO_BEM"), QStringLiteral("ID_MODELO_BEM"),
                       QStringLiteral("CODIGO_MODELO_BEM"),
                       // The brand id is a number this code read from the database.
                       QStringLiteral("ID_MARCA_BEM = ") + QString::number(valorDe(it, "ID_MARCA_BEM").toLongLong()),
                       valorDe(it, "CODIGO_MODELO_BEM")));

    // 4. Asset control: the asset code is typed only while the item has none.
    if (item_ && item_->controle_patrimonial == 1) {
        item_->HabilitaCodigoBem(valorDe(it, "CODIGO_BEM").isNull());
        if (!valorDe(it, "ID_CATEGORIA_BEM").isNull())
            poe(it, "CALCULAR_DEPRECIACAO",
                db::Query::scalar(
                    QStringLiteral("SELECT CALCULAR_DEPRECIACAO FROM ZELTA_FIS.CATEGORIA WHERE ID_CATEGORIA = :C"),
                    {{QStringLiteral("C"), valorDe(it, "ID_CATEGORIA_BEM")}}, QVariant(), banco));
        if (valorDe(it, "GERAR_CIAP_BEM").toInt() == 0) poe(it, "VALOR_BASE_CIAP_BEM", 0);
    }

    // 5. The credit rates of PIS and COFINS (step 7 takes the typed ones over them).
    const auto credito = [&](const char* marca, const char* aliquota, int imposto) {
        if (valorDe(it, marca).toInt() != 1)
            poe(it, aliquota, 0);
        else
            poe(it, aliquota,
                (item::BuscaAliquotaPisCofins(valorDe(it, "CODIGO_MATERIAL"), valorDe(it, "CODIGO_NATUREZA_OPERACAO"),
                                              valorDe(it, "CODIGO_EMPRESA"), imposto, banco) *
                 100)
                    .toVariant());
    };
    credito("CREDITA_PIS", "ALIQUOTA_PIS", 3);
    credito("CREDITA_COFINS", "ALIQUOTA_COFINS", 4);

    // 6. ICMS ST, unless the category is refunded the substitution.
    const int ressarcimento =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(RESSARCIMENTO_ST, 0) FROM "
                                         "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
                          {{QStringLiteral("C"), valorDe(Cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA")}}, 1, banco)
            .toInt();
    if (ressarcimento == 0) {
        if (const auto r = AplicaIcmsStItem(it, banco)) {
            const char* foco = r->campo == QLatin1String("BASE_CALCULO_ICMS_ST")
                                   ? "DbEdtBaseCalculoAproveitamentoICMSST"
                               : r->campo == QLatin1String("ALIQUOTA_ICMS_ST") ? "DbEdtAliquotaAproveitamentoICMSST"
                               : r->campo == QLatin1String("VALOR_ICMS_ST")    ? "DbEdtValorAproveitamentoICMSST"
                                                                               : "DBLCBFormatoICMSST";
            recusaSt(r->texto, foco);
        }
    }

    // 7 and 8. PIS and COFINS share the situation; the typed rates and the base follow.
    CompletaPisCofinsItem(it);
}

} // namespace zelta
