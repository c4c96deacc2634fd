// The item's tax rates and bases the clerk may type over what the taxes'
// recalculation derives (ICMS and IPI rates, the origin state's rate, the
// COFINS base, the ICMS the supplier's NF-e shows), and the rate lookups the
// detail window and the credit boxes use.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"

namespace zelta {

namespace {

QVariant valorCampo(db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

core::Decimal decimalCampo(db::DataSet& ds, const char* campo) { return db::values::toDecimal(valorCampo(ds, campo)); }

} // namespace

void TF_Nota_Entrada_Detalhe_Item::LigaAliquotas() {
    const struct {
        ui::DBEdit* edit;
        core::Decimal* antigo;
        const char* campo;
    } entradas[] = {{DBEdit4, &aliq_Old, "ICMS"},
                    {DBEdit5, &aliq_IPI_Old, "IPI"},
                    {Edt_AliquotaEstadoOrigem, &aliq_estado_origem_old, "ALIQUOTA_ESTADO_ORIGEM"},
                    {Edt_BaseCalculoCofins, &Base_Calculo_Cofins_old, "BASE_CALCULO_COFINS"},
                    {Edt_ValorIcmsDestacadoNfe, &Valor_Icms_Destacado_Nfe_Old, "VALOR_ICMS_DESTACADO_NFE"}};
    for (const auto& e : entradas) {
        core::Decimal* antigo = e.antigo;
        const char* campo = e.campo;
        ui::bindEnter(e.edit, this,
                      [this, antigo, campo](QObject*) { *antigo = decimalCampo(detalhe_->Q_Item_Entrada, campo); });
    }
    ui::bindExit(DBEdit4, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit4Exit);
    ui::bindExit(DBEdit5, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit5Exit);
    ui::bindExit(Edt_AliquotaEstadoOrigem, this, &TF_Nota_Entrada_Detalhe_Item::Edt_AliquotaEstadoOrigemExit);
    ui::bindExit(Edt_BaseCalculoCofins, this, &TF_Nota_Entrada_Detalhe_Item::Edt_BaseCalculoCofinsExit);
    ui::bindExit(Edt_ValorIcmsDestacadoNfe, this, &TF_Nota_Entrada_Detalhe_Item::Edt_ValorIcmsDestacadoNfeExit);
}

void TF_Nota_Entrada_Detalhe_Item::LiberaCaixa(ui::DBCheckBox* caixa) {
    if (caixa->isChecked()) caixa->setChecked(false);
    chkLiberadoICMSClick(caixa);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit4Exit(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    aliq_New = decimalCampo(item, "ICMS");
    Valor_Unitario(DBEdit4);
    if (aliq_New != aliq_Old) LiberaCaixa(chkLiberadoICMS);
    const auto texto = [&item](const char* c) { return valorCampo(item, c).toString(); };
    verifica_situacao(texto("CODIGO_SITUACAO_TRIBUTARIA"), texto("SITUACAO_TRIBUTARIA_IPI"), texto("SITUACAO_TRIBUTARIA_PIS"),
                      false, false, !chkLiberadoICMS->isChecked(), false, false, false, false, false, false, false);
    // An ICMS transfer keeps its "090" rate and base in the clerk's hands.
    const int transferencia =
        Q_Categoria.active() && !Q_Categoria.isEmpty() ? Q_Categoria.fieldByName("NOTA_TRANSFERENCIA_ICMS").asInteger() : 0;
    if (transferencia == 1 && texto("CODIGO_SITUACAO_TRIBUTARIA").trimmed() == QLatin1String("090")) {
        for (ui::DBEdit* e : {DBEdit4, DBEditBaseIcms}) {
            e->setEnabled(true);
            e->setDataReadOnly(false);
            PintaCampo(e, true);
        }
        chkLiberadoICMS->setEnabled(true);
    }
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit5Exit(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    aliq_IPI_New = decimalCampo(item, "IPI");
    if (aliq_IPI_New != aliq_IPI_Old) LiberaCaixa(chkLiberadoIPI);
    const auto texto = [&item](const char* c) { return valorCampo(item, c).toString(); };
    verifica_situacao(texto("CODIGO_SITUACAO_TRIBUTARIA"), texto("SITUACAO_TRIBUTARIA_IPI"), texto("SITUACAO_TRIBUTARIA_PIS"),
                      false, false, false, false, !chkLiberadoIPI->isChecked(), false, false, false, false, false);
    Valor_Unitario(DBEdit5);
}

void TF_Nota_Entrada_Detalhe_Item::Edt_AliquotaEstadoOrigemExit(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    aliq_estado_origem_new = decimalCampo(item, "ALIQUOTA_ESTADO_ORIGEM");
    if (aliq_estado_origem_new == aliq_estado_origem_old) return;
    CalculaDiferencialAliquotaItem();
    // The DIFAL is worked out only for an item the taxes can be told of.
    const bool completo = !valorCampo(item, "CODIGO_MATERIAL").isNull() && !valorCampo(item, "ID_CLASSIFICACAO_FISCAL").isNull() &&
                          !valorCampo(item, "CODIGO_NATUREZA_OPERACAO").isNull() &&
                          !valorCampo(item, "CODIGO_SITUACAO_TRIBUTARIA").toString().trimmed().isEmpty();
    if (completo) CalculaDifalItem();
}

void TF_Nota_Entrada_Detalhe_Item::Edt_BaseCalculoCofinsExit(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    Base_Calculo_Cofins_new = decimalCampo(item, "BASE_CALCULO_COFINS");
    if (Base_Calculo_Cofins_new != Base_Calculo_Cofins_old) LiberaCaixa(chkLiberadoCOFINS);
    const auto texto = [&item](const char* c) { return valorCampo(item, c).toString(); };
    verifica_situacao(texto("CODIGO_SITUACAO_TRIBUTARIA"), texto("SITUACAO_TRIBUTARIA_IPI"), texto("SITUACAO_TRIBUTARIA_PIS"),
                      false, false, false, false, false, false, false, !chkLiberadoPIS->isChecked(),
                      !chkLiberadoCOFINS->isChecked(), false);
}

void TF_Nota_Entrada_Detalhe_Item::Edt_ValorIcmsDestacadoNfeExit(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    Valor_Icms_Destacado_Nfe_New = decimalCampo(item, "VALOR_ICMS_DESTACADO_NFE");
    if (Valor_Icms_Destacado_Nfe_New == Valor_Icms_Destacado_Nfe_Old) return;
    // The PIS/COFINS bases may deduct the highlighted ICMS.
    const auto texto = [&item](const char* c) { return valorCampo(item, c).toString(); };
    verifica_situacao(texto("CODIGO_SITUACAO_TRIBUTARIA"), texto("SITUACAO_TRIBUTARIA_IPI"), texto("SITUACAO_TRIBUTARIA_PIS"),
                      false, false, false, false, false, true, false, !chkLiberadoPIS->isChecked(),
                      !chkLiberadoCOFINS->isChecked(), false);
}

core::Decimal TF_Nota_Entrada_Detalhe_Item::BuscaAliquotaPisCofins(db::DataSet& QueryItem, int Imposto) {
    return item::BuscaAliquotaPisCofins(valorCampo(QueryItem, "CODIGO_MATERIAL"), valorCampo(QueryItem, "CODIGO_NATUREZA_OPERACAO"),
                                        valorCampo(QueryItem, "CODIGO_EMPRESA"), Imposto, DataBaseName());
}

core::Decimal TF_Nota_Entrada_Detalhe_Item::AliquotaObservacaoImposto(const QVariant& empresa, const QVariant& natureza,
                                                                      int imposto) {
    return item::BuscaAliquotaObservacaoImposto(imposto, natureza, empresa, DataBaseName());
}

int TF_Nota_Entrada_Detalhe_Item::CategoriaCreditaICMS(const QVariant& categoria) {
    // Only a category without a row credits by default; a failing lookup is not read as a credit.
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ CREDITA_ICMS FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                                            "WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                             {{QStringLiteral("CATEGORIA"), categoria}}, 1, DataBaseName())
        .toInt();
}

} // namespace zelta
