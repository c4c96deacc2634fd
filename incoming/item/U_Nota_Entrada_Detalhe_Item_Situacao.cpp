// The item window's single recomputation of an item's taxes by its situations.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "frame/U_ZELTA.h"
#include "incoming/item/NotaDoItemEntrada.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes_Tela.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta {

using core::Decimal;

bool TF_Nota_Entrada_Detalhe_Item_Novo::BuscaBaseICMS() const {
    return db::Query::scalar(
               QStringLiteral(
                   "SELECT /*PRG #1757*/ CASE WHEN NVL(C.IMPORTACAO, 0) = 1 OR NVL(C.NOTA_COMPLEMENTO, 0) = 1 "
                   "THEN 0 ELSE 1 END BUSCA_BASE_ICMS FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C "
                   "WHERE C.CODIGO_CATEGORIA = :CATEGORIA"),
               {{QStringLiteral("CATEGORIA"), valorNota("SEQUENCIAL_CATEGORIA_ENTRADA")}}, 1, MainTable->databaseName())
               .toInt() == 1;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                                                          const QString& situacao_pis_cofins,
                                                          const TAtualizaImpostos& a) {
    if (!executaVerificaSituacao || !emEdicao() || valorNota("SITUACAO").toString() == QLatin1String("F")) return;
    db::Query& it = *MainTable;
    const QString banco = it.databaseName();
    const item::TCategoriaIcms categoria = categoriaIcms();
    // 1. Transfers and special regimes keep the rate typed for "090".
    const bool transferencia090 = (categoria.transferencia == 1 || categoria.regimeEspecial == 1) &&
                                  valorItem("CODIGO_SITUACAO_TRIBUTARIA").toString() == QLatin1String("090");
    const Decimal aliquotaEspecial = transferencia090 ? aliq_New : Decimal();
    // 2. The three situations.
    int tipoIcms = 0, substituicao = 0, tipoIpi = 0;
    {
        db::Query q(banco);
        q.open(
            QStringLiteral("SELECT /*PRG #1757*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) T, NVL(SUBSTITUICAO_TRIBUTARIA, 0) S, "
                           "NVL(CODIGO_TIPO_REDUCAO, 0) R, NVL(DIFERIMENTO, 0) D FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                           "WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
            {{QStringLiteral("CODIGO"), situacao_icms}});
        V_CodigoTipoReducao = V_Diferimento = 0;
        if (!q.isEmpty()) {
            tipoIcms = int(q.fieldByName("T").asInteger());
            substituicao = int(q.fieldByName("S").asInteger());
            V_CodigoTipoReducao = int(q.fieldByName("R").asInteger());
            V_Diferimento = int(q.fieldByName("D").asInteger());
        }
        V_CodigoTipoTributacao = tipoIcms;
        V_CodigoSituacaoTributaria = situacao_icms;
        tipoIpi =
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM "
                                             "ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO"),
                              {{QStringLiteral("CODIGO"), situacao_ipi}}, 0, banco)
                .toInt();
    }
    // 5. ICMS rate and reduction.
    item::TCampoImpostoEdit reducao(edtReducaoICMS);
    if (!vImpostoEntradaAutomatico) {
        if (tipoIcms != 1) {
            reducao.habilita(false);
            poeNumero("ICMS", aliquotaEspecial);
            poeNumero("REDUCAO_ICMS", Decimal());
        } else if (V_CodigoTipoReducao != 0) {
            reducao.habilita(true);
        } else {
            reducao.habilita(false);
            poeNumero("REDUCAO_ICMS", Decimal());
        }
    }
    // 6. ST with credit, or the ST retained before.
    const bool comCredito = substituicao == 1;
    for (ui::DBEdit* e : {edtBaseICMSST, edtValorICMSSTPagina}) item::TCampoImpostoEdit(e).habilita(comCredito);
    for (ui::DBEdit* e : {edtAliquotaICMSST, edtReducaoICMSST})
        item::TCampoImpostoEdit(e).habilita(comCredito && !vImpostoEntradaAutomatico);
    cbFormatoICMSSTRetido->setEnabled(!comCredito);
    const int formato = valorItem("FORMATO_ICMS_ST_RETIDO").toInt();
    for (ui::DBEdit* e : {edtBaseICMSSTRetido, edtAliquotaICMSSTRetido, edtReducaoICMSSTRetido, edtValorICMSSTRetido})
        item::TCampoImpostoEdit(e).habilita(!comCredito && (formato == 1 || formato == 2));
    if (comCredito) {
        if (!it.fieldByName("FORMATO_ICMS_ST_RETIDO").isNull()) it.fieldByName("FORMATO_ICMS_ST_RETIDO").clear();
        for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            poeNumero(c, Decimal());
    } else {
        for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
            poeNumero(c, Decimal());
        if ((formato == 1 || formato == 2) && decimalItem("VALOR_ICMS_ST_RETIDO").isZero())
            poeNumero("VALOR_ICMS_ST", Decimal());
    }
    // 7. Deferral: only a situation that defers takes a deferred share (else
    // it would cut the ICMS computed below).
    HabilitaDiferimento(valorItem("CODIGO_SITUACAO_TRIBUTARIA").toString(), edtIcmsDiferido, V_Diferimento);
    const Decimal m = decimalItem("VALOR_MERCADORIA"), f = decimalItem("VALOR_FRETE"), i = decimalItem("VALOR_IPI");
    const bool semDesconto = valorItem("NAO_CONSIDERA_DESCONTO").toInt() == 1;
    // 8. ICMS, with the item's shares of the note's discounts and expenses.
    Decimal d, n;
    if (valorNota("CREDITO_CIAP").toInt() == 0) {
        Decimal aliquota = decimalItem("ICMS"), red = decimalItem("REDUCAO_ICMS"),
                base = decimalItem("BASE_CALCULO_ICMS");
        Decimal valor = decimalItem("VALOR_ICMS_NFE"), despesas = decimalItem("DESPESAS_ACESSORIAS"),
                desconto = decimalItem("DESCONTO_NOTA");
        const Decimal descontoNota =
            detalhe_->descontoNotaAberto() ? db::values::toDecimal(valorNota("DESCONTOS")) : Decimal();
        const Decimal pauta = decimalItem("VALOR_UNITARIO_PAUTA");
        const Decimal valorPauta =
            pauta > 0 ? item::Redonda(pauta * decimalItem("QUANTIDADE_CONVERSAO"), 2) : Decimal();
        const Decimal baseAntes = base;
        // The kind the row carries (the earlier family's query joins it in), else the situation's.
        const db::Field* tipoLinha = it.findField(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
        const int tipoAntes = tipoLinha && !tipoLinha->isNull() ? int(tipoLinha->asInteger()) : tipoIcms;
        CalculaValoresItemEntrada(
            aliquota, red, base, descontoNota, m,
            db::values::toDecimal(valorNota("TOTAL_PRODUTOS")) + db::values::toDecimal(valorNota("VALOR_SERVICO")),
            db::values::toDecimal(valorNota("DESPESAS_ACESSORIAS")), f,
            valorItem("DESTACA_IPI_BASE_CALCULO_ICMS").toInt() == 1 ? i : Decimal(), tipoAntes, 1, desconto, despesas,
            valor, a.base ? 1 : 0, 1, valorNota("SEQUENCIAL_NOTA_ENTRADA").toDouble(),
            valorItem("SEQUENCIAL_ITEM_ENTRADA").toDouble(), semDesconto ? 1 : 0, transferencia090 ? 1 : 0,
            decimalItem("ICMS_DIFERIDO"), decimalItem("VALOR_DESCONTO_ITEM"), valorItem("MODALIDADE_ICMS").toInt(),
            valorPauta);
        poeNumero("ICMS", aliquota);
        poeNumero("REDUCAO_ICMS", red);
        // Imports and complements keep a base already there.
        if (BuscaBaseICMS() || baseAntes.isZero()) poeNumero("BASE_CALCULO_ICMS", base);
        if (a.valorImposto) poeNumero("VALOR_ICMS_NFE", valor);
        poeNumero("DESPESAS_ACESSORIAS", despesas);
        poeNumero("DESCONTO_NOTA", desconto);
        if (db::Field* t = it.findField(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")); t && t->value().toInt() != tipoIcms)
            t->setValue(tipoIcms);
        d = decimalItem("DESPESAS_ACESSORIAS");
        n = decimalItem("DESCONTO_NOTA");
        RecalculaDifalItem();
    }
    // 9. IPI.
    if (tipoIpi == 1) {
        if (a.baseIpi) poeNumero("BASE_CALCULO_IPI", semDesconto ? m + d + f : m + d - n + f);
        if (a.valorIpi) poeNumero("VALOR_IPI_NFE", decimalItem("IPI") * decimalItem("BASE_CALCULO_IPI") / 100);
    } else {
        poeNumero("IPI", Decimal());
        if (a.baseIpi) poeNumero("BASE_CALCULO_IPI", semDesconto ? d + m + i + f : d + m - n + i + f);
        if (a.valorIpi) poeNumero("VALOR_IPI_NFE", Decimal());
    }
    // 10-12. PIS/COFINS bases and values.
    RecalculaPisCofins(a.basePisCofins, a.valorPis, a.valorCofins);
    // 13. ISS.
    if (a.baseIss) poeNumero("BASE_CALCULO_ISS", semDesconto ? d + m : d + m - n);
    if (a.valorIss) poeNumero("VALOR_ISS", decimalItem("ALIQUOTA_ISS") * decimalItem("BASE_CALCULO_ISS") / 100);
    // 14. The old codes catch up with the new ones.
    sit_trib_Old = sit_trib_New;
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
    sitTribIPIOld = sitTribIPINew;
    Q_UNUSED(situacao_pis_cofins);
    // 15. A special regime's relief comes off the ICMS.
    if (a.valorDesoneracao && categoria.regimeEspecial == 1) {
        const Decimal relief = decimalItem("ALIQUOTA_DESONERACAO");
        if (relief > 0) {
            const item::TIcmsReduzido r =
                item::CalcularIcmsComReducao(decimalItem("BASE_CALCULO_ICMS"), decimalItem("ICMS"), relief);
            poeNumero("VALOR_ICMS_NFE", r.icms);
            poeNumero("VALOR_DESONERACAO", r.desonerado);
        } else if (decimalItem("VALOR_DESONERACAO") > 0) {
            poeNumero("VALOR_DESONERACAO", Decimal());
        }
    }
}

} // namespace zelta
