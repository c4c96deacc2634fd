// The header's discount and accessory expenses spread over the items of an
// incoming note, the rounding residue, the note's weights, the date check of the
// notes whose freight it pays, and the button states of the two taxation grids.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/detail/CamposDetalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

using detalhe_entrada::executa;

namespace {

using core::Decimal;

QString S(const char* s) { return QString::fromUtf8(s); }

Decimal dec(const QVariant& v) { return v.isNull() || !v.isValid() ? Decimal() : Decimal::fromVariant(v); }


const char* const kSqlItensRateio = R"(SELECT /*PRG #1754*/ I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL,
       NVL(I.VALOR_MERCADORIA, 0) VALOR_MERCADORIA, NVL(I.VALOR_FRETE, 0) VALOR_FRETE,
       NVL(I.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS, NVL(I.DESCONTO_NOTA, 0) DESCONTO_NOTA,
       NVL(I.ICMS, 0) ICMS, NVL(I.REDUCAO_ICMS, 0) REDUCAO_ICMS, NVL(I.BASE_CALCULO_ICMS, 0) BASE_CALCULO_ICMS,
       NVL(I.VALOR_ICMS_NFE, 0) VALOR_ICMS_NFE,
       CASE WHEN NVL(I.DESTACA_IPI_BASE_CALCULO_ICMS, 0) = 1 THEN NVL(I.VALOR_IPI, 0) ELSE 0 END IPI_BASE,
       NVL(ST.CODIGO_TIPO_TRIBUTACAO, 0) CODIGO_TIPO_TRIBUTACAO, NVL(I.NAO_CONSIDERA_DESCONTO, 0) NAO_CONSIDERA_DESCONTO
  FROM ZELTA_MAT.ITEM_ENTRADA I
  LEFT JOIN ZELTA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA
 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA)";

} // namespace

// --- Re-spread --------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter(QObject*) {
    old_total_produtos = dec(nota().fieldByName(S("TOTAL_PRODUTOS")).value());
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter(QObject*) {
    old_despesas_acessorias = dec(nota().fieldByName(S("DESPESAS_ACESSORIAS")).value());
}

void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens() {
    db::Query& n = nota();
    if (new_despesas_acessorias > 0 && new_total_produtos == 0 && dec(n.fieldByName(S("VALOR_SERVICO")).value()) == 0) {
        ui::Dialogs::messageDlg(S("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"),
                                ui::mtError, ui::mbOK);
        if (DBEdit7->isVisible() && DBEdit7->isEnabled()) DBEdit7->setFocus();
        throw Abort();
    }
    if (new_total_produtos == old_total_produtos && new_descontos == old_descontos &&
        new_despesas_acessorias == old_despesas_acessorias)
        return;
    if (new_despesas_acessorias <= 0 && old_despesas_acessorias <= 0 && new_descontos <= 0 && old_descontos <= 0)
        return;
    // Every item of the note counts, also one whose manual flag was never set:
    // counting only the flagged ones would leave a note of such items unspread.
    db::Query itens(DataBaseName());
    itens.open(S(" SELECT /*PRG #1754*/ MAX(nvl(tributacao_alterada_manual,0)) tributacao_alterada_manual, "
                 "COUNT(*) qtd_itens FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
               {{S("NOTA"), n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
    if (itens.fieldByName(S("QTD_ITENS")).asInteger() == 0) return;
    if (itens.fieldByName(S("TRIBUTACAO_ALTERADA_MANUAL")).asInteger() == 1 &&
        ui::Dialogs::messageDlg(
            S("Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações "
              "serão reprocessadas e as alterações manuais serão perdidas, deseja continuar?"),
            ui::mtWarning, ui::mbYesNo) != ui::mrYes) {
        // The clerk keeps the items as they are: the header goes back to the
        // values they were spread from, and its total with it.
        n.fieldByName(S("TOTAL_PRODUTOS")).setAsDecimal(old_total_produtos);
        n.fieldByName(S("DESCONTOS")).setAsDecimal(old_descontos);
        n.fieldByName(S("DESPESAS_ACESSORIAS")).setAsDecimal(old_despesas_acessorias);
        new_total_produtos = old_total_produtos;
        new_descontos = old_descontos;
        new_despesas_acessorias = old_despesas_acessorias;
        Valor_Total(DBEdit10);
        return;
    }
    ReprocessaTributacaoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::ReprocessaTributacaoItens() {
    db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    const Decimal descontos = dec(n.fieldByName(S("DESCONTOS")).value());
    const Decimal despesas = dec(n.fieldByName(S("DESPESAS_ACESSORIAS")).value());
    const Decimal total =
        dec(n.fieldByName(S("TOTAL_PRODUTOS")).value()) + dec(n.fieldByName(S("VALOR_SERVICO")).value());
    // Items with a discount of their own take none of the note's.
    const Decimal descontosItens =
        dec(db::Query::scalar(S("SELECT /*PRG #1754*/ SUM(NVL(VALOR_DESCONTO_ITEM, 0)) FROM ZELTA_MAT.ITEM_ENTRADA "
                                "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                              {{S("NOTA"), chave}}, QVariant()));
    const Decimal descontoRatear = descontosItens == 0 ? descontos : Decimal();

    // The whole re-spread is one transaction: a failure half way leaves every
    // item as it was, instead of some items spread and others not.
    db::Transaction transacao(*db::Database::find(DataBaseName()));
    db::Query itens(DataBaseName());
    itens.open(S(kSqlItensRateio), {{S("NOTA"), chave}});
    for (itens.first(); !itens.eof(); itens.next()) {
        auto v = [&itens](const char* c) { return itens.fieldByName(S(c)).asDecimal(); };
        const QVariant item = itens.fieldByName(S("SEQUENCIAL_ITEM_ENTRADA")).value();
        const Decimal mercadoria = v("VALOR_MERCADORIA");
        const Decimal despesaAntes = v("DESPESAS_ACESSORIAS"), descontoAntes = v("DESCONTO_NOTA");
        Decimal aliquota = v("ICMS"), reducao = v("REDUCAO_ICMS"), base = v("BASE_CALCULO_ICMS"),
                icms = v("VALOR_ICMS_NFE");
        Decimal descontoItem, despesaItem;
        CalculaValoresItemEntrada(
            aliquota, reducao, base, descontoRatear, mercadoria, total, despesas, v("VALOR_FRETE"), v("IPI_BASE"),
            int(itens.fieldByName(S("CODIGO_TIPO_TRIBUTACAO")).asInteger()), 0, descontoItem, despesaItem, icms, 1, 1,
            chave.toDouble(), item.toDouble(), int(itens.fieldByName(S("NAO_CONSIDERA_DESCONTO")).asInteger()), 0,
            Decimal(), Decimal(), 0, Decimal());
        // Only over the item as it was read: another clerk may have changed it
        // meanwhile (the question before the re-spread waits for the clerk).
        const qint64 gravados =
            executa(S("UPDATE /*PRG #1754*/ ZELTA_MAT.ITEM_ENTRADA SET DESPESAS_ACESSORIAS = :DESPESAS, ACRESCIMO_NOTA "
                      "= :DESPESAS, "
                      "ICMS = :ICMS, REDUCAO_ICMS = :REDUCAO, BASE_CALCULO_ICMS = :BASE, VALOR_ICMS_NFE = :VALOR_ICMS, "
                      "DESCONTO_NOTA = :DESCONTO, TRIBUTACAO_ALTERADA_MANUAL = 0, LIBERADO_VALOR_ICMS_NFE = 0, "
                      "LIBERADO_VALOR_IPI_NFE = 0, LIBERADO_VALOR_PIS_NFE = 0, LIBERADO_VALOR_COFINS_NFE = 0, "
                      "LIBERADO_VALOR_ISS = 0 "
                      "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND NVL(VALOR_MERCADORIA, 0) = :MERCADORIA_LIDA "
                      "AND NVL(DESPESAS_ACESSORIAS, 0) = :DESPESAS_LIDAS AND NVL(DESCONTO_NOTA, 0) = :DESCONTO_LIDO"),
                    {{S("DESPESAS"), despesaItem.toVariant()},
                     {S("ICMS"), aliquota.toVariant()},
                     {S("REDUCAO"), reducao.toVariant()},
                     {S("BASE"), base.toVariant()},
                     {S("VALOR_ICMS"), icms.toVariant()},
                     {S("DESCONTO"), descontoItem.toVariant()},
                     {S("ITEM"), item},
                     {S("MERCADORIA_LIDA"), mercadoria.toVariant()},
                     {S("DESPESAS_LIDAS"), despesaAntes.toVariant()},
                     {S("DESCONTO_LIDO"), descontoAntes.toVariant()}});
        db::requireWritten(gravados,
                           S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                           {{S("ITEM"), item}}, DataBaseName());
        executa(
            S("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.atualizar_distribuicao_financ(:ITEM, :DESCONTO_ANTES, :DESPESAS_ANTES, "
              ":DESCONTO, :DESPESAS); END;"),
            {{S("ITEM"), item},
             {S("DESCONTO_ANTES"), descontoAntes.toVariant()},
             {S("DESPESAS_ANTES"), despesaAntes.toVariant()},
             {S("DESCONTO"), descontoItem.toVariant()},
             {S("DESPESAS"), despesaItem.toVariant()}});
    }
    AjustaResiduoRateioNota(descontos, despesas, chave);
    transacao.commit();

    if (Q_Item_Entrada.active()) Q_Item_Entrada.open({{S("sequencial_nota_entrada"), chave}});
    b_gera_tributacaoClick(b_gera_tributacao);
    old_total_produtos = new_total_produtos;
    old_descontos = new_descontos;
    old_despesas_acessorias = new_despesas_acessorias;
}

void TF_Nota_Entrada_Detalhe_Novo::AjustaResiduoRateioNota(const Decimal& desconto, const Decimal& despesas,
                                                           const QVariant& nota) {
    // Only when the items add up to the note: otherwise the difference is not
    // a rounding residue and no item should take it.
    db::Query residuo(DataBaseName());
    residuo.open(S(R"(SELECT /*PRG #1754*/ I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO,
       (SELECT SUM(NVL(X.ACRESCIMO_NOTA, 0)) FROM ZELTA_MAT.ITEM_ENTRADA X WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) ACRESCIMOS,
       (SELECT SUM(NVL(X.DESCONTO_NOTA, 0)) FROM ZELTA_MAT.ITEM_ENTRADA X WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) DESCONTOS,
       (SELECT SUM(NVL(X.VALOR_TOTAL, 0)) FROM ZELTA_MAT.ITEM_ENTRADA X WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) TOTAL_ITENS,
       NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) TOTAL_NOTA
  FROM ZELTA_MAT.ITEM_ENTRADA I
  JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA
 ORDER BY I.VALOR_TOTAL DESC, I.SEQUENCIAL_ITEM_ENTRADA)"),
                 {{S("NOTA"), nota}});
    QVariant corrigido;
    if (!residuo.isEmpty() &&
        residuo.fieldByName(S("TOTAL_NOTA")).asDecimal() == residuo.fieldByName(S("TOTAL_ITENS")).asDecimal() &&
        (desconto > 0 || despesas > 0)) {
        const Decimal diferencaDesconto = desconto - residuo.fieldByName(S("DESCONTOS")).asDecimal();
        const Decimal diferencaDespesas = despesas - residuo.fieldByName(S("ACRESCIMOS")).asDecimal();
        if (diferencaDesconto != 0 || diferencaDespesas != 0) {
            corrigido = residuo.fieldByName(S("SEQUENCIAL_ITEM_ENTRADA")).value();
            db::Query linha(DataBaseName());
            linha.open(
                S("SELECT /*PRG #1754*/ NVL(DESCONTO_NOTA, 0) DESCONTO_NOTA, NVL(ACRESCIMO_NOTA, 0) ACRESCIMO_NOTA, "
                  "NVL(DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS FROM ZELTA_MAT.ITEM_ENTRADA "
                  "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                {{S("ITEM"), corrigido}});
            executa(
                S("UPDATE /*PRG #1754*/ ZELTA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = :DESCONTO, ACRESCIMO_NOTA = "
                  ":ACRESCIMO, "
                  "DESPESAS_ACESSORIAS = :DESPESAS WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                {{S("ITEM"), corrigido},
                 {S("DESCONTO"), (linha.fieldByName(S("DESCONTO_NOTA")).asDecimal() + diferencaDesconto).toVariant()},
                 {S("ACRESCIMO"), (linha.fieldByName(S("ACRESCIMO_NOTA")).asDecimal() + diferencaDespesas).toVariant()},
                 {S("DESPESAS"),
                  (linha.fieldByName(S("DESPESAS_ACESSORIAS")).asDecimal() + diferencaDespesas).toVariant()}});
        }
    }

    // The corrected item's cost objects: the largest row takes what its shares moved.
    if (!corrigido.isNull()) {
        db::Query custo(DataBaseName());
        custo.open(S(R"(SELECT /*PRG #1754*/ NVL(I.VALOR_TOTAL, 0) VALOR_TOTAL, NVL(I.DESPESAS_ACESSORIAS, 0) DESPESAS,
       NVL(I.DESCONTO_NOTA, 0) DESCONTO, NVL(I.VALOR_ICMS_ST_RETIDO, 0) ST,
       (SELECT SUM(NVL(O.VALOR, 0)) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O
         WHERE O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL
           AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO) DISTRIBUIDO,
       (SELECT MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O
         WHERE O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL
           AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO) MAIOR
  FROM ZELTA_MAT.ITEM_ENTRADA I
 WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM)"),
                   {{S("ITEM"), corrigido}});
        if (!custo.isEmpty() && !custo.fieldByName(S("MAIOR")).isNull()) {
            auto v = [&custo](const char* c) { return custo.fieldByName(S(c)).asDecimal(); };
            const Decimal semSt = v("VALOR_TOTAL") + v("DESPESAS") - v("DESCONTO");
            const Decimal diferenca = semSt + v("ST") - v("DISTRIBUIDO");
            if (semSt != v("DISTRIBUIDO") && diferenca != 0) {
                const QVariant maior = custo.fieldByName(S("MAIOR")).value();
                const Decimal valor = dec(
                    db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(VALOR, 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                        "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID"),
                                      {{S("ID"), maior}}, QVariant()));
                executa(S("UPDATE /*PRG #1754*/ ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = :VALOR "
                          "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID"),
                        {{S("VALOR"), (valor + diferenca).toVariant()}, {S("ID"), maior}});
            }
        }
    }

    // With a note discount the unit values are net of it.
    // (The header's values as the clerk has them: the note is saved later.)
    if (desconto > 0) {
        db::Query unitarios(DataBaseName());
        unitarios.open(S(R"(SELECT /*PRG #1754*/ I.SEQUENCIAL_ITEM_ENTRADA, NVL(I.QUANTIDADE_UND, 0) QUANTIDADE_UND,
       ZELTA_MAT.CALCULA_VALOR_UNITARIO(I.SEQUENCIAL_NOTA_ENTRADA, I.CODIGO_MATERIAL, :DESCONTOS, :TOTAL_PRODUTOS) VALOR
  FROM ZELTA_MAT.ITEM_ENTRADA I
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"),
                       {{S("NOTA"), nota},
                        {S("DESCONTOS"), desconto.toVariant()},
                        {S("TOTAL_PRODUTOS"), this->nota().fieldByName(S("TOTAL_PRODUTOS")).value()}});
        for (unitarios.first(); !unitarios.eof(); unitarios.next()) {
            const Decimal quantidade = unitarios.fieldByName(S("QUANTIDADE_UND")).asDecimal();
            const QVariant valor = unitarios.fieldByName(S("VALOR")).value();
            const QVariant unitario =
                valor.isNull() ? QVariant() : (dec(valor) / (quantidade == 0 ? Decimal(1) : quantidade)).toVariant();
            executa(S("UPDATE /*PRG #1754*/ ZELTA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = :VALOR WHERE "
                      "SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                    {{S("VALOR"), unitario}, {S("ITEM"), unitarios.fieldByName(S("SEQUENCIAL_ITEM_ENTRADA")).value()}});
        }
    }
}

// --- Weights ----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::PesoNota() {
    db::Query& n = nota();
    db::Query itens(DataBaseName());
    itens.open(S(R"(SELECT /*PRG #1754*/ I.UNIDADE_ENTRADA, NVL(I.QUANTIDADE, 0) QUANTIDADE, I.QUANTIDADE_CAIXA,
       NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) APURACAO_QUANTIDADE_EXPEDIDA, NVL(P.PESO_LIQUIDO, 0) PESO_LIQUIDO,
       NVL(P.QUANTIDADE_EMBALAGEM, 1) * NVL(P.EMBALAGEM_INDIVIDUAL, 0) + NVL(E.PESO, 0) + NVL(P.EMBALAGEM_COLETIVA, 0) TARA
  FROM ZELTA_MAT.ITEM_ENTRADA I
  JOIN ZELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = I.CODIGO_MATERIAL
  LEFT JOIN ZELTA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = P.SEQUENCIAL_EMBALAGEM
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"),
               {{S("NOTA"), n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
    Decimal liquido, bruto;
    bool algum = false;
    for (itens.first(); !itens.eof(); itens.next()) {
        auto v = [&itens](const char* c) { return itens.fieldByName(S(c)).asDecimal(); };
        Decimal peso;
        if (itens.fieldByName(S("UNIDADE_ENTRADA")).asString().trimmed().toUpper() == QLatin1String("KG")) {
            peso = v("QUANTIDADE");
        } else if (itens.fieldByName(S("APURACAO_QUANTIDADE_EXPEDIDA")).asInteger() == 0) {
            const db::Field& caixas = itens.fieldByName(S("QUANTIDADE_CAIXA"));
            peso = (caixas.isNull() ? v("QUANTIDADE") : caixas.asDecimal()) * v("PESO_LIQUIDO");
        } else {
            peso = v("QUANTIDADE");
        }
        liquido += peso;
        bruto += peso + v("TARA");
        algum = true;
    }
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    n.fieldByName(S("PESO_LIQUIDO")).setValue(algum ? liquido.toVariant() : QVariant());
    n.fieldByName(S("PESO_BRUTO")).setValue(algum ? bruto.toVariant() : QVariant());
}

// --- Notes whose freight this note pays ---------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Novo::ConfirmaDataNotaRateioFrete(const QVariant& notaRateada) {
    db::Query outra(DataBaseName());
    outra.open(S("SELECT /*PRG #1754*/ NUMERO_NOTA NOTA_ENTRADA, DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                 "SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
               {{S("NOTA"), notaRateada}});
    if (outra.isEmpty()) return true;
    const db::Query& n = nota();
    const QDate entradaOutra = outra.fieldByName(S("DATA_ENTRADA")).asDateTime().date();
    if (entradaOutra == n.fieldByName(S("DATA_ENTRADA")).asDateTime().date()) return true;
    const auto data = [](const QDate& d) { return d.isValid() ? d.toString(S("dd/MM/yyyy")) : QString(); };
    return ui::Dialogs::messageDlg(S("A nota entrada ") + outra.fieldByName(S("NOTA_ENTRADA")).asString() +
                                       S(" a qual irá fazer o rateio possui data entrada ") + data(entradaOutra) +
                                       S(" diferente da nota do frete ") +
                                       data(n.fieldByName(S("DATA_EMISSAO")).asDateTime().date()) +
                                       S(", deseja prosseguir ?"),
                                   ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
}

// --- Taxation grids ---------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::HabilitaExclusaoTributacao() {
    if (!b_exclui_tributacao || !Q_Grid_Tributacao.active()) return;
    if (TabSheetItens->tabVisible()) {
        // A generated row goes only with a new generation.
        const bool exclui =
            !Q_Grid_Tributacao.isEmpty() && Q_Grid_Tributacao.fieldByName(S("ORIGEM")).asString() != QLatin1String("A");
        b_exclui_tributacao->setEnabled(exclui);
        if (Exclui4) Exclui4->setEnabled(exclui);
        return;
    }
    b_exclui_tributacao->setEnabled(true);
    if (Exclui4) Exclui4->setEnabled(true);
    if (Q_Grid_Tributacao.isEmpty()) {
        b_adiciona_tributacao->setEnabled(true);
        if (Adiciona4) Adiciona4->setEnabled(true);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaBotoesOutraTributacao() {
    if (!b_modifica_tributacao || !Q_Outra_Tributacao.active() || Q_Outra_Tributacao.isEmpty()) return;
    const bool digitada = Q_Outra_Tributacao.fieldByName(S("ORIGEM")).asString() != QLatin1String("A");
    const QString s = nota().fieldByName(S("SITUACAO")).asString();
    b_modifica_tributacao->setEnabled(digitada);
    b_del_tributacao->setEnabled(digitada && s != QLatin1String("C") && s != QLatin1String("F"));
}

} // namespace zelta
