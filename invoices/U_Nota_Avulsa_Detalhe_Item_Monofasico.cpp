// The item form's monophasic fuel ICMS: the ad rem parameters of the
// product's ICMS group, the panel of the ICMS page, the taxable quantity and
// the values of the four monophasic situations.
#include "edoc/RegrasTributacaoSaida.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "platform/ui/DataControls.h"

#include <QLabel>

namespace zelta {

using core::Decimal;

namespace {

Decimal dec(const db::Field& f) { return f.isNull() ? Decimal(0) : f.asDecimal(); }

// The ad rem parameters of the ICMS group rows of the products sharing the
// line product's material, for a region and an ICMS situation.
const char* const kSqlParametrosMonofasico =
    "SELECT /*PRG# 4489*/ NVL(I.ADREMICMSRETEN, 0) ADREMICMSRETEN, NVL(I.ADREMICMSRET, 0) ADREMICMSRET, "
    "       NVL(I.REDUCAO, 0) REDUCAO, I.ALIQUOTA, NVL(I.MOTREDADREM, 9) MOTREDADREM, "
    "       NVL(I.ICMS_DIFERIDO, 0) ALIQUOTA_ICMS_DIFERIDO_RET, NVL(I.ALIQUOTA_DESTINO, 0) ALIQUOTA_DESTINO, "
    "       NVL(P.INDICE_MISTURA, 0) INDICE_MISTURA, P.CODIGO_PRODUTO_ANP "
    "  FROM ZELTA_VEN.ITEM_GRUPO_ICMS I, ZELTA_VEN.PRODUTO P, ZELTA_VEN.PRODUTO PR, ZELTA_MAT.MATERIAL MA "
    " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL "
    "   AND P.CODIGO_MATERIAL = MA.CODIGO_MATERIAL AND PR.CODIGO_PRODUTO = :PRODUTO "
    "   AND I.DESTINO = :DESTINO AND I.CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO";

// Which edits each monophasic situation opens: the rate, reduction, deferral,
// relief, the two ad rem edits and the four quantity and value edits.
struct CamposMonofasico {
    int cst;
    bool aliquota, reducao, diferido, desoneracao, retencao, retido;
};
const CamposMonofasico kCamposMonofasico[] = {
    {2, true, false, false, false, false, false},
    {15, true, false, false, false, true, false},
    {53, true, false, true, false, false, false},
    {61, false, false, false, false, false, true},
};

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::AjustaPainelMonofasico(bool visivel) {
    Pn_TributacaoMonofasica->setVisible(visivel);
    const bool mono = tributacao_item_saida::CodigoMonofasico(item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString());
    const std::pair<ui::DBEdit*, std::pair<const char*, const char*>> legendas[] = {
        {DBEdit6, {"Alíquota", "Valor ad rem"}},
        {DBEdit51, {"Base Cálculo", "Base ICMS Monofásico"}},
        {DBEdit50, {"Valor Imposto", "Valor ICMS"}},
    };
    for (const auto& [edit, textos] : legendas)
        if (auto* r = qobject_cast<QLabel*>(rotulos.value(edit)))
            r->setText(QString::fromUtf8(mono ? textos.second : textos.first));
    if (visivel) HabilitaCamposMonofasico(item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString().right(2));
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaCamposMonofasico(const QString& cst) {
    const std::initializer_list<const char*> outros = {"BEdt_qBCMonoReten", "Edt_vICMSMonoReten", "Edt_qBCMonoRet",
                                                       "Edt_vICMSMonoRet"};
    if (!TributacaoMonofasica(item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString())) {
        habilita({"DBEdit6"}, true);
        habilita({"BEdt_adRemICMSReten", "Edt_adRemICMSRet"}, false);
        habilita(outros, false);
        return;
    }
    bool numero = false;
    const int codigo = cst.toInt(&numero);
    for (const CamposMonofasico& c : kCamposMonofasico) {
        if (c.cst != (numero ? codigo : 0)) continue;
        if (!c.aliquota) habilita({"DBEdit6"}, false);
        habilita({"DBEdit10"}, c.reducao);
        habilita({"DBEdit4icmsdiferido"}, c.diferido);
        habilita({"DBEditaliqdeson", "DBEditvldeson"}, c.desoneracao);
        habilita({"BEdt_adRemICMSReten"}, c.retencao);
        habilita({"Edt_adRemICMSRet"}, c.retido);
        habilita(outros, false);
    }
}

void TF_Nota_Avulsa_Detalhe_Item::CarregaParametrosMonofasico() {
    V_AliquotaAdRemICMSRetidoAnteriormente = V_AliquotaReducaoAdRemICMS = V_AliquotaICMSDiferido = Decimal(0);
    V_AliquotaAdRemICMS = V_IndiceMistura = V_AliquotaDestino = Decimal(0);
    V_MotivoReducaoAdRem = 9;
    db::DataSet& l = item();
    const QString situacao = l.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlParametrosMonofasico),
           {{QStringLiteral("PRODUTO"), l.fieldByName("CODIGO_PRODUTO").value()},
            {QStringLiteral("DESTINO"), RegiaoUFCliente(detalhe.nota.fieldByName("CODIGO_CLIENTE").asFloat())},
            {QStringLiteral("SITUACAO"), situacao}});
    calculo_item_avulsa::ParametrosMonofasico p;
    if (!q.isEmpty()) {
        p.encontrado = true;
        V_AliquotaAdRemICMSRetencao = p.adRemRetencao = dec(q.fieldByName("ADREMICMSRETEN"));
        V_AliquotaAdRemICMSRetidoAnteriormente = p.adRemRetido = dec(q.fieldByName("ADREMICMSRET"));
        V_AliquotaReducaoAdRemICMS = p.reducao = dec(q.fieldByName("REDUCAO"));
        V_AliquotaAdRemICMS = p.adRem = dec(q.fieldByName("ALIQUOTA"));
        V_MotivoReducaoAdRem = p.motivoReducao = int(q.fieldByName("MOTREDADREM").asInteger());
        V_AliquotaICMSDiferido = p.diferido = dec(q.fieldByName("ALIQUOTA_ICMS_DIFERIDO_RET"));
        V_AliquotaDestino = p.destino = dec(q.fieldByName("ALIQUOTA_DESTINO"));
        V_IndiceMistura = p.indiceMistura = dec(q.fieldByName("INDICE_MISTURA"));
        p.codigoAnp = q.fieldByName("CODIGO_PRODUTO_ANP").asString();
    }
    const bool produtoMonofasico =
        ProdutoTributacaoMonofasica(QStringLiteral("P"), l.fieldByName("SEQUENCIAL_PRODUTO").asFloat()) == 1;
    AjustaPainelMonofasico(produtoMonofasico);
    calculo_item_avulsa::AplicaParametrosMonofasico(l, situacao, TributacaoMonofasica(situacao), p);
}

Decimal TF_Nota_Avulsa_Detalhe_Item::QuantidadeTributavel() {
    db::DataSet& l = item();
    return calculo_item_avulsa::QuantidadeTributavel(
        l.fieldByName("CODIGO_UNIDADE_MEDIDA").asString(),
        UnidadeTributavelProduto(l.fieldByName("SEQUENCIAL_PRODUTO").asFloat()), dec(l.fieldByName("QUANTIDADE")));
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaMonofasico() {
    db::DataSet& l = item();
    const QString situacao = l.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    if (!TributacaoMonofasica(situacao) || l.fieldByName("SEQUENCIAL_PRODUTO").isNull()) return;
    AjustaPainelMonofasico(
        ProdutoTributacaoMonofasica(QStringLiteral("P"), l.fieldByName("SEQUENCIAL_PRODUTO").asFloat()) == 1);
    if (!TributacaoMonofasica(situacao)) return;
    calculo_item_avulsa::CalculaMonofasico(l, situacao, QuantidadeTributavel());
}

namespace {

// A typed ad rem value recomputes its ICMS from its quantity, only when it changed.
bool adRemMudou(db::DataSet& l, const char* adRem, const char* quantidade, const char* valor, Decimal& antigo) {
    const Decimal novo = dec(l.fieldByName(adRem));
    if (novo == antigo) return false;
    l.fieldByName(valor).setAsDecimal(
        calculo_item_avulsa::RedondaValores(2, novo * dec(l.fieldByName(quantidade))));
    antigo = novo > Decimal(0) ? novo : Decimal(0);
    return true;
}

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::BEdt_adRemICMSRetenEnter() {
    const Decimal v = dec(item().fieldByName("ADREMICMSRETEN"));
    old_adRemICMSReten = v > Decimal(0) ? v : Decimal(0);
}

void TF_Nota_Avulsa_Detalhe_Item::BEdt_adRemICMSRetenExit() {
    if (adRemMudou(item(), "ADREMICMSRETEN", "QBCMONORETEN", "VICMSMONORETEN", old_adRemICMSReten) &&
        old_adRemICMSReten > Decimal(0))
        V_AliquotaAdRemICMSRetencao = old_adRemICMSReten;
}

void TF_Nota_Avulsa_Detalhe_Item::Edt_adRemICMSRetEnter() {
    const Decimal v = dec(item().fieldByName("ADREMICMSRET"));
    old_adRemICMSRet = v > Decimal(0) ? v : Decimal(0);
}

void TF_Nota_Avulsa_Detalhe_Item::Edt_adRemICMSRetExit() {
    if (adRemMudou(item(), "ADREMICMSRET", "QBCMONORET", "VICMSMONORET", old_adRemICMSRet) &&
        old_adRemICMSRet > Decimal(0))
        V_AliquotaAdRemICMSRetidoAnteriormente = old_adRemICMSRet;
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit4icmsdiferidoExit() {
    V_CSTTributacaoMonofasica =
        tributacao_item_saida::CodigoMonofasico(item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString());
    if (!Pn_TributacaoMonofasica->isHidden() && V_CSTTributacaoMonofasica)
        CalculaMonofasico();
    else if (v_nota_complementar == 0 && editando())
        Recalcula();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit6Exit() {
    V_CSTTributacaoMonofasica =
        tributacao_item_saida::CodigoMonofasico(item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString());
    if (!Pn_TributacaoMonofasica->isHidden() && V_CSTTributacaoMonofasica &&
        item().fieldByName("TIPO").asString() == u"P")
        CalculaMonofasico();
    else if (v_nota_complementar == 0 && editando())
        Recalcula();
}

} // namespace zelta
