// The item form's ICMS relief: the simple rule (a typed rate on the line) or
// the fiscal benefit of the company and the product's ICMS group, and the
// check boxes that free the ICMS base for typing.
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

using core::Decimal;

namespace {

Decimal dec(const db::Field& f) { return f.isNull() ? Decimal(0) : f.asDecimal(); }
Decimal positivo(const db::Field& f) { return dec(f) > Decimal(0) ? dec(f) : Decimal(0); }

// The relief benefit ("ID") of the line product's ICMS group for a region and an order category.
const char* const kSqlBeneficio =
    "SELECT /*PRG# 4489*/ NVL(F.POSSUI_RESOLUCAO_SEFAZ_33, 0) POSSUI_RESOLUCAO_SEFAZ_33, "
    "       F.REDUCAO_BENEFICIO_FISCAL, "
    "       CASE WHEN NVL(F.POSSUI_RESOLUCAO_SEFAZ_33, 0) <> 0 THEN F.CODIGO_AJUSTE END CODIGO_AJUSTE_ICMS_DESONERADO "
    "  FROM ZELTA_VEN.ITEM_GRUPO_ICMS I, ZELTA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL F, ZELTA_VEN.PRODUTO P "
    " WHERE F.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS "
    "   AND P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND P.CODIGO_PRODUTO = :PRODUTO "
    "   AND F.BENEFICIO_FISCAL = 'ID' AND I.DESTINO = :DESTINO AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA";

const char* const kSqlNotaDesoneracao =
    "SELECT /*PRG# 4489*/ N.SEQUENCIAL_PDV, N.SEQUENCIAL_PONTO_VENDA, N.ID_CUPOM, "
    "       NVL(N.SEQUENCIAL_PDV, N.SEQUENCIAL_PONTO_VENDA) PONTO_VENDA, C.NOTA_COMPLEMENTO "
    "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.CATEGORIA_PEDIDO C "
    " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = :NOTA";

// The base edit each check box frees; the main tax pages' boxes also set
// their edit when the form opens.
const struct {
    const char* caixa;
    const char* base;
    bool paginaPrincipal;
} kBasesManuais[] = {
    {"chkLiberadaBaseICMS", "DBEdit51", true},
    {"chkLiberadaBaseICMS2", "DBEdit19", false},
    {"chkLiberadaBasePIS", "DBEdt_BaseCalculoPIS", true},
    {"chkLiberadaBasePIS2", "DBEdit31", false},
    {"chkLiberadaBaseCofins", "DBEdt_BaseCalculoCOFINS", true},
    {"chkLiberadaBaseCofins2", "DBEdit34", false},
};

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::CarregaBeneficioFiscal() {
    db::Query b(DataBaseName());
    b.open(QString::fromUtf8(kSqlBeneficio),
           {{QStringLiteral("PRODUTO"), item().fieldByName("CODIGO_PRODUTO").value()},
            {QStringLiteral("DESTINO"), RegiaoUFCliente(detalhe.nota.fieldByName("CODIGO_CLIENTE").asFloat())},
            {QStringLiteral("CATEGORIA"), detalhe.nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    if (b.isEmpty()) return;
    V_PossuiResolucaoSefaz_33 = int(b.fieldByName("POSSUI_RESOLUCAO_SEFAZ_33").asInteger());
    V_ReducaoBeneficioFiscal = dec(b.fieldByName("REDUCAO_BENEFICIO_FISCAL"));
    V_CodigoAjusteIcmsDesonerado = b.fieldByName("CODIGO_AJUSTE_ICMS_DESONERADO").asString();
}

bool TF_Nota_Avulsa_Detalhe_Item::EmpresaPossuiBeneficioICMS(const QString& situacao, double empresa) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT CODIGO_BENEFICIO FROM ZELTA_FIS.EMPRESA_BENEFICIO_ICMS WHERE CODIGO_EMPRESA = "
                          ":EMPRESA AND CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO"),
           {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("SITUACAO"), situacao}});
    return !q.isEmpty();
}

Decimal TF_Nota_Avulsa_Detalhe_Item::BaseDesoneracao() {
    db::Query n(DataBaseName());
    n.open(QString::fromUtf8(kSqlNotaDesoneracao),
           {{QStringLiteral("NOTA"), detalhe.nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    if (n.isEmpty()) return Decimal(0);
    db::DataSet& l = item();
    if (n.fieldByName("NOTA_COMPLEMENTO").asInteger() == 1) return dec(l.fieldByName("VALOR_TOTAL"));
    const bool pontoVenda = !n.fieldByName("PONTO_VENDA").asString().isEmpty();
    if (pontoVenda && n.fieldByName("ID_CUPOM").asString().isEmpty() && dec(l.fieldByName("DESCONTO_VALOR")) == Decimal(0))
        return dec(l.fieldByName("VALOR_TOTAL"));
    const bool kg = l.fieldByName("CODIGO_UNIDADE_MEDIDA").asString().toUpper() == u"KG";
    return dec(l.fieldByName(kg ? "PESO" : "QUANTIDADE")) * dec(l.fieldByName("VALOR_UNITARIO"));
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaDesoneracaoBeneficio() {
    db::DataSet& l = item();
    calculo_item_avulsa::EntradaDesoneracao e;
    e.valorTotal = dec(l.fieldByName("VALOR_TOTAL"));
    if (e.valorTotal <= Decimal(0)) return;
    e.aliquota = dec(l.fieldByName("ALIQUOTA_DESONERACAO"));
    e.reducao = dec(l.fieldByName("REDUCAO_BASE_ICMS"));
    e.beneficioAplicavel = V_exige_beneficio_fiscal_icms == 1 && e.aliquota > Decimal(0) &&
                           EmpresaPossuiBeneficioICMS(V_CodigoSituacaoTributaria,
                                                      detalhe.nota.fieldByName("CODIGO_EMPRESA").asFloat());
    e.resolucao = V_PossuiResolucaoSefaz_33 == 1;
    e.tipoTributacao = V_CodigoTipoTributacao;
    e.diferimento = V_Diferimento;
    e.tipoReducao = V_CodigoTipoReducao;
    if (e.beneficioAplicavel && e.resolucao) e.base = BaseDesoneracao();
    using A = calculo_item_avulsa::Desoneracao::Acao;
    const calculo_item_avulsa::Desoneracao d = calculo_item_avulsa::DesoneracaoBeneficio(e);
    switch (d.acao) {
    case A::Mantem:
        return;
    case A::Recusa:
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! A alíquota de desoneração deve ser menor que 100%. "
                                               "Por favor verifique!"),
                                ui::mtWarning, ui::mbOK);
        return;
    case A::Limpa:
        if (dec(l.fieldByName("VALOR_DESONERACAO")) > Decimal(0)) {
            l.fieldByName("VALOR_DESONERACAO").setAsDecimal(Decimal(0));
            l.fieldByName("MOTIVO_DESONERACAO_ICMS").clear();
            l.fieldByName("COD_AJUSTE_ICMS_DESONERADO").clear();
        }
        return;
    case A::Marca:
        l.fieldByName("VALOR_DESONERACAO").setAsDecimal(d.valor);
        if (d.valor > Decimal(0)) {
            l.fieldByName("MOTIVO_DESONERACAO_ICMS").setAsInteger(9);
            l.fieldByName("COD_AJUSTE_ICMS_DESONERADO").setAsString(V_CodigoAjusteIcmsDesonerado);
        }
        return;
    }
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaDesoneracao() {
    db::DataSet& nota = detalhe.nota;
    db::Query c(DataBaseName());
    c.open(QStringLiteral("SELECT SUFRAMA, DATA_VALIDADE_SUFRAMA, NVL(ORGAO_PUBLICO, 0) ORGAO_PUBLICO FROM "
                          "ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"),
           {{QStringLiteral("CLIENTE"), nota.fieldByName("CODIGO_CLIENTE").value()}});
    const bool suframa = !c.isEmpty() && !c.fieldByName("SUFRAMA").asString().trimmed().isEmpty() &&
                         !c.fieldByName("DATA_VALIDADE_SUFRAMA").isNull() &&
                         nota.fieldByName("DATA_SAIDA").asDateTime().date() <=
                             c.fieldByName("DATA_VALIDADE_SUFRAMA").asDateTime().date() &&
                         v_operacao != u"B";
    const bool orgaoPublico = !c.isEmpty() && c.fieldByName("ORGAO_PUBLICO").asInteger() == 1;
    if (!suframa && !orgaoPublico && V_PossuiResolucaoSefaz_33 != 0) {
        CalculaDesoneracaoBeneficio();
        return;
    }
    db::DataSet& l = item();
    const auto simples = [&](const char* base) {
        l.fieldByName("VALOR_DESONERACAO")
            .setAsDecimal(RedondaValores(2, dec(l.fieldByName("ALIQUOTA_DESONERACAO")) * dec(l.fieldByName(base)) /
                                                Decimal(100)));
    };
    const QWidget* valor = findChild<QWidget*>(QStringLiteral("DBEditvldeson"));
    const QWidget* aliquotaComplemento = findChild<QWidget*>(QStringLiteral("edtAliquotaDesoneracao"));
    const QWidget* valorComplemento = findChild<QWidget*>(QStringLiteral("edtValorDesoneracao"));
    if (!valor->isHidden() && valor->isEnabled() && dec(l.fieldByName("VALOR_TOTAL")) > Decimal(0))
        simples("VALOR_TOTAL");
    else if (!aliquotaComplemento->isHidden() && valorComplemento->isEnabled())
        simples("BASE_CALCULO_ICMS");
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaBasesManuais() {
    const QString situacao = detalhe.nota.fieldByName("SITUACAO").asString();
    const bool livre = situacao.isEmpty() || situacao == u"D";
    for (const auto& b : kBasesManuais)
        if (auto* caixa = findChild<ui::DBCheckBox*>(QString::fromLatin1(b.caixa))) {
            caixa->setEnabled(livre);
            if (b.paginaPrincipal) LiberaBaseManual(caixa);
        }
}

void TF_Nota_Avulsa_Detalhe_Item::LiberaBaseManual(ui::DBCheckBox* caixa) {
    for (const auto& b : kBasesManuais) {
        if (caixa->objectName() != QLatin1String(b.caixa)) continue;
        const bool livre = caixa->isEnabled() && caixa->isChecked();
        ui::applyLook(findChild<QWidget*>(QString::fromLatin1(b.base)), livre ? ui::Look::Editable : ui::Look::Disabled);
    }
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditaliqdesonEnter() {
    old_aliquota_desoneracao = positivo(item().fieldByName("ALIQUOTA_DESONERACAO"));
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditaliqdesonExit() {
    if (editando()) CalculaDesoneracao();
    old_aliquota_desoneracao = positivo(item().fieldByName("ALIQUOTA_DESONERACAO"));
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit10Enter() {
    old_reducao_base_icms = positivo(item().fieldByName("REDUCAO_BASE_ICMS"));
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit10Exit() {
    TaxaExit();
    reducaoMudou();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit30Exit() {
    db::DataSet& l = item();
    if (v_nota_complementar != 0) {
        const Decimal total = dec(l.fieldByName("VALOR_TOTAL"));
        if (total != Decimal(0) && dec(l.fieldByName("BASE_ICMS_MANUAL")) == Decimal(0))
            l.fieldByName("BASE_CALCULO_ICMS")
                .setAsDecimal(total - RedondaValores(2, dec(l.fieldByName("REDUCAO_BASE_ICMS")) * total / Decimal(100)));
    } else if (editando()) {
        Recalcula();
    }
    reducaoMudou();
}

void TF_Nota_Avulsa_Detalhe_Item::reducaoMudou() {
    const Decimal reducao = dec(item().fieldByName("REDUCAO_BASE_ICMS"));
    if (reducao == old_reducao_base_icms) return;
    CalculaDesoneracaoBeneficio();
    old_reducao_base_icms = reducao > Decimal(0) ? reducao : Decimal(0);
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit19Exit() {
    if (editando()) CalculaDesoneracao();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit51Exit() {
    if (v_nota_complementar == 0 && editando()) Recalcula();
}

} // namespace zelta
