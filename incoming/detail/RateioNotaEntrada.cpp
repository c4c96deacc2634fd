// The note's totals as both incoming-invoice families work them out.
#include "incoming/detail/RateioNotaEntrada.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "incoming/detail/RegrasFinanceirasNota.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Dialogs.h"

namespace zelta::detalhe_entrada {

namespace {

using core::Decimal;

QString S(const char* s) { return QString::fromUtf8(s); }

// Null and invalid values count as zero, which lets sums over no rows enter the arithmetic.
Decimal dec(const QVariant& v) { return v.isNull() || !v.isValid() ? Decimal() : Decimal::fromVariant(v); }

// Returns the number of rows changed; the guarded updates below pass it to requireWritten to learn
// whether their WHERE still matched.
qint64 executa(const QString& banco, const QString& sql, const db::Query::Binds& binds) {
    db::Query q(banco);
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
    return q.rowsAffected();
}

// IPI_BASE carries the item's IPI just when its flag puts IPI in the ICMS base, otherwise 0. The
// LEFT JOIN keeps items whose tax situation is not registered, with tax type 0.
const char* const kSqlItensRateio = R"(SELECT /*PRG #1754*/ I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL,
       NVL(I.VALOR_MERCADORIA, 0) VALOR_MERCADORIA, NVL(I.VALOR_FRETE, 0) VALOR_FRETE,
       NVL(I.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS, NVL(I.DESCONTO_NOTA, 0) DESCONTO_NOTA,
       NVL(I.ICMS, 0) ICMS, NVL(I.REDUCAO_ICMS, 0) REDUCAO_ICMS, NVL(I.BASE_CALCULO_ICMS, 0) BASE_CALCULO_ICMS,
       NVL(I.VALOR_ICMS_NFE, 0) VALOR_ICMS_NFE, I.CODIGO_SITUACAO_TRIBUTARIA,
       CASE WHEN NVL(I.DESTACA_IPI_BASE_CALCULO_ICMS, 0) = 1 THEN NVL(I.VALOR_IPI, 0) ELSE 0 END IPI_BASE,
       NVL(ST.CODIGO_TIPO_TRIBUTACAO, 0) CODIGO_TIPO_TRIBUTACAO, NVL(I.NAO_CONSIDERA_DESCONTO, 0) NAO_CONSIDERA_DESCONTO
  FROM ZELTA_MAT.ITEM_ENTRADA I
  LEFT JOIN ZELTA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA
 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA)";

// Goes to requireWritten next to the row count of an update: it gives 1 while the item exists and
// 0 once it was deleted.
const QString kSqlContaItem =
    QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM");

} // namespace

// Works on the record in memory and leaves it in edit, unsaved. On failure it returns false with
// VALOR_TOTAL not assigned.
bool CalculaValorTotalNota(db::Query& n) {
    try {
        if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
        // Exact cents: 100,10 + 0,30 is 100,40, which a linked advance of 100,40 must cover exactly.
        auto v = [&n](const char* campo) -> Decimal {
            const db::Field& f = n.fieldByName(campo);
            return f.isNull() ? Decimal() : f.asDecimal();
        };
        // Discounts are the one part taken off. Goods 100, discount 10, freight 5, expenses 2, IPI
        // 3, ICMS-ST 0 and services 20 give 120. A null field counts as zero.
        const Decimal total = v("TOTAL_PRODUTOS") - v("DESCONTOS") + v("FRETE") + v("DESPESAS_ACESSORIAS") +
                              v("VALOR_IPI") + v("SUBSTITUICAO_ICMS") + v("VALOR_SERVICO");
        n.fieldByName("VALOR_TOTAL").setAsDecimal(total);
        return true;
    } catch (const Abort&) {
        // An abort passes on in silence; the handler below would turn it into an error message.
        throw;
    } catch (const std::exception& e) {
        // A zero total would be saved as if it were the note's value: say what
        // went wrong and leave the total the clerk saw.
        ui::Dialogs::messageDlg(QStringLiteral("Não foi possível calcular o Valor Total da nota: ") +
                                    TraduzMensagemErro(ui::exceptionMessage(e)),
                                ui::mtError, ui::mbOK);
        return false;
    }
}

// Recalculates discount, expenses and ICMS for the note's items, then has AjustaResiduoRateioNota
// place what rounding left over. The update also clears the manual-change and release flags, so
// taxes typed by hand are lost; DecideRateioItens is where the clerk is asked about that. The
// note's figures come from `r`, not from the stored header.
void RateiaNotaNosItens(const TRateioNota& r) {
    const QVariant chave = r.nota;
    // Goods and services together, the same sum AjustaResiduoRateioNota compares with the items'
    // total.
    const Decimal total = r.totalProdutos + r.valorServico;
    // Items with a discount of their own take none of the note's.
    const Decimal descontosItens =
        dec(db::Query::scalar(S("SELECT /*PRG #1754*/ SUM(NVL(VALOR_DESCONTO_ITEM, 0)) FROM ZELTA_MAT.ITEM_ENTRADA "
                                "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                              {{S("NOTA"), chave}}, QVariant(), r.banco));
    // It is all or nothing for the note: with a note discount of 30 and a single item holding 5 of
    // its own, no item receives a share of the 30. A sum over no items is null and counts as 0.
    const Decimal descontoRatear = descontosItens == 0 ? r.descontos : Decimal();

    // The whole re-spread is one transaction: a failure half way leaves every
    // item as it was, instead of some items spread and others not.
    db::Transaction transacao(*db::Database::find(r.banco));
    db::Query itens(r.banco);
    itens.open(S(kSqlItensRateio), {{S("NOTA"), chave}});
    for (itens.first(); !itens.eof(); itens.next()) {
        auto v = [&itens](const char* c) { return itens.fieldByName(S(c)).asDecimal(); };
        const QVariant item = itens.fieldByName(S("SEQUENCIAL_ITEM_ENTRADA")).value();
        const Decimal mercadoria = v("VALOR_MERCADORIA");
        // Kept from before the recalculation for two uses: the update's WHERE checks that they
        // still stand, and the package procedure receives them as the old shares.
        const Decimal despesaAntes = v("DESPESAS_ACESSORIAS"), descontoAntes = v("DESCONTO_NOTA");
        // They start with the stored values and go into the calculation; what they hold after it
        // is what the update writes.
        Decimal aliquota = v("ICMS"), reducao = v("REDUCAO_ICMS"), base = v("BASE_CALCULO_ICMS"),
                icms = v("VALOR_ICMS_NFE");
        Decimal descontoItem, despesaItem;
        // Set to 1 just for an ICMS transfer note on items of tax situation 090; other items pass
        // 0.
        const int baseMantida =
            r.transferenciaIcms && itens.fieldByName(S("CODIGO_SITUACAO_TRIBUTARIA")).asString() == QLatin1String("090")
                ? 1
                : 0;
        // The note's amounts, the item's merchandise value and its tax data go in; the item's
        // share of discount and of expenses come out in `descontoItem` and `despesaItem`, which
        // start at zero.
        CalculaValoresItemEntrada(
            aliquota, reducao, base, descontoRatear, mercadoria, total, r.despesas, v("VALOR_FRETE"), v("IPI_BASE"),
            int(itens.fieldByName(S("CODIGO_TIPO_TRIBUTACAO")).asInteger()), 0, descontoItem, despesaItem, icms, 1, 1,
            chave.toDouble(), item.toDouble(), int(itens.fieldByName(S("NAO_CONSIDERA_DESCONTO")).asInteger()),
            baseMantida, Decimal(), Decimal(), 0, Decimal());
        // Only over the item as it was read: another clerk may have changed it
        // meanwhile (the question before the re-spread waits for the clerk).
        const qint64 gravados =
            executa(r.banco,
                    S("UPDATE /*PRG #1754*/ ZELTA_MAT.ITEM_ENTRADA SET DESPESAS_ACESSORIAS = :DESPESAS, ACRESCIMO_NOTA "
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
        // No row written means that the merchandise value, expenses or discount no longer match
        // what was read, or that the item is gone. The WHERE uses the same NVL as the reading, so
        // a null column still matches the 0 read from it.
        db::requireWritten(
            gravados,
            S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
            {{S("ITEM"), item}}, r.banco);
        // Runs once the item is written, with the shares before and after, so the package can
        // carry the change over to the item's financial distribution.
        executa(
            r.banco,
            S("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.atualizar_distribuicao_financ(:ITEM, :DESCONTO_ANTES, :DESPESAS_ANTES, "
              ":DESCONTO, :DESPESAS); END;"),
            {{S("ITEM"), item},
             {S("DESCONTO_ANTES"), descontoAntes.toVariant()},
             {S("DESPESAS_ANTES"), despesaAntes.toVariant()},
             {S("DESCONTO"), descontoItem.toVariant()},
             {S("DESPESAS"), despesaItem.toVariant()}});
    }
    TRateioNota residuo = r;
    // Tells the residue step what was really spread. With a note discount of 30 withheld because
    // items have their own, the shares add up to 0; measured against 30, the whole 30 would land
    // on one item as if it were rounding.
    residuo.descontoRateado = descontoRatear;
    AjustaResiduoRateioNota(residuo);
    transacao.commit();
}

// Works in three steps: the largest item takes the rounding difference, one cost object of that
// item follows it, and the unit values are rewritten when the note has a discount. A discount of
// 10.00 over three equal items gives 3.33 each, 9.99 together, and the missing 0.01 goes to one of
// them.
void AjustaResiduoRateioNota(const TRateioNota& r) {
    // A discount the items did not share leaves no residue to put on one of
    // them; the unit costs still come out net of the note's discount.
    const Decimal desconto = r.descontoRateado.value_or(r.descontos);
    const Decimal& despesas = r.despesas;
    // Each write states the row as read here; one transaction, so a row
    // another clerk changed meanwhile leaves every item as it was.
    db::Transaction transacao(*db::Database::find(r.banco));
    // Only when the items add up to the note: otherwise the difference is not
    // a rounding residue and no item should take it.
    db::Query residuo(r.banco);
    // The sums repeat on each row and just the first row is used: the item of highest total, the
    // lowest id among equals. Both totals compared come from the tables, while the discount and
    // expenses they are checked for come from `r`.
    residuo.open(S(R"(SELECT /*PRG #1754*/ I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO,
       (SELECT SUM(NVL(X.ACRESCIMO_NOTA, 0)) FROM ZELTA_MAT.ITEM_ENTRADA X WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) ACRESCIMOS,
       (SELECT SUM(NVL(X.DESCONTO_NOTA, 0)) FROM ZELTA_MAT.ITEM_ENTRADA X WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) DESCONTOS,
       (SELECT SUM(NVL(X.VALOR_TOTAL, 0)) FROM ZELTA_MAT.ITEM_ENTRADA X WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) TOTAL_ITENS,
       NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) TOTAL_NOTA
  FROM ZELTA_MAT.ITEM_ENTRADA I
  JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA
 ORDER BY I.VALOR_TOTAL DESC, I.SEQUENCIAL_ITEM_ENTRADA)"),
                 {{S("NOTA"), r.nota}});
    // Stays null when no item was corrected, and the cost-object step below is then skipped.
    QVariant corrigido;
    // Exact comparison: items of 299.99 under a note of 300.00 correct nothing. A note with
    // neither discount nor expenses has nothing to settle either.
    if (!residuo.isEmpty() &&
        residuo.fieldByName(S("TOTAL_NOTA")).asDecimal() == residuo.fieldByName(S("TOTAL_ITENS")).asDecimal() &&
        (desconto > 0 || despesas > 0)) {
        // Signed differences: shares adding up to 10.02 for a discount of 10.00 give -0.02, which
        // is taken off the item.
        const Decimal diferencaDesconto = desconto - residuo.fieldByName(S("DESCONTOS")).asDecimal();
        const Decimal diferencaDespesas = despesas - residuo.fieldByName(S("ACRESCIMOS")).asDecimal();
        if (diferencaDesconto != 0 || diferencaDespesas != 0) {
            corrigido = residuo.fieldByName(S("SEQUENCIAL_ITEM_ENTRADA")).value();
            // The query above brought the note's sums; the item's own amounts are read here, both
            // to add the difference to and to guard the update.
            db::Query linha(r.banco);
            linha.open(
                S("SELECT /*PRG #1754*/ NVL(DESCONTO_NOTA, 0) DESCONTO_NOTA, NVL(ACRESCIMO_NOTA, 0) ACRESCIMO_NOTA, "
                  "NVL(DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS FROM ZELTA_MAT.ITEM_ENTRADA "
                  "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                {{S("ITEM"), corrigido}});
            const Decimal descontoLido = linha.fieldByName(S("DESCONTO_NOTA")).asDecimal(),
                          acrescimoLido = linha.fieldByName(S("ACRESCIMO_NOTA")).asDecimal(),
                          despesasLidas = linha.fieldByName(S("DESPESAS_ACESSORIAS")).asDecimal();
            // ACRESCIMO_NOTA and DESPESAS_ACESSORIAS receive the same difference because the
            // spread writes the same share in both; moving one alone would set them apart.
            db::requireWritten(
                executa(r.banco,
                        S("UPDATE /*PRG #1754*/ ZELTA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = :DESCONTO, ACRESCIMO_NOTA = "
                          ":ACRESCIMO, DESPESAS_ACESSORIAS = :DESPESAS WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM "
                          "AND NVL(DESCONTO_NOTA, 0) = :DESCONTO_LIDO AND NVL(ACRESCIMO_NOTA, 0) = :ACRESCIMO_LIDO "
                          "AND NVL(DESPESAS_ACESSORIAS, 0) = :DESPESAS_LIDAS"),
                        {{S("ITEM"), corrigido},
                         {S("DESCONTO"), (descontoLido + diferencaDesconto).toVariant()},
                         {S("ACRESCIMO"), (acrescimoLido + diferencaDespesas).toVariant()},
                         {S("DESPESAS"), (despesasLidas + diferencaDespesas).toVariant()},
                         {S("DESCONTO_LIDO"), descontoLido.toVariant()},
                         {S("ACRESCIMO_LIDO"), acrescimoLido.toVariant()},
                         {S("DESPESAS_LIDAS"), despesasLidas.toVariant()}}),
                kSqlContaItem, {{S("ITEM"), corrigido}}, r.banco);
        }
    }

    // The corrected item's cost objects: the largest row takes what its shares moved.
    if (!corrigido.isNull()) {
        db::Query custo(r.banco);
        // MAIOR is the highest row id among the item's cost objects, not the highest value. The
        // objects are matched by note, material and warehouse.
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
        // An item without cost objects has a null MAIOR and nothing to adjust.
        if (!custo.isEmpty() && !custo.fieldByName(S("MAIOR")).isNull()) {
            auto v = [&custo](const char* c) { return custo.fieldByName(S(c)).asDecimal(); };
            // Total 100 plus expenses 5 minus discount 3 makes 102 to be covered by the cost
            // objects.
            const Decimal semSt = v("VALOR_TOTAL") + v("DESPESAS") - v("DESCONTO");
            // With 102 due, 101.99 distributed and retained ICMS-ST of 4, the difference is 0.01,
            // or 4.01 when `residuoComStRetido` asks for the ST. If the objects already add up to
            // the 102 without ST, the test below leaves them as they are, whatever the flag.
            const Decimal diferenca = semSt + (r.residuoComStRetido ? v("ST") : Decimal()) - v("DISTRIBUIDO");
            if (semSt != v("DISTRIBUIDO") && diferenca != 0) {
                const QVariant maior = custo.fieldByName(S("MAIOR")).value();
                // The row's current value is the base for the new one and also the guard of the
                // update.
                const Decimal valor = dec(
                    db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(VALOR, 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                        "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID"),
                                      {{S("ID"), maior}}, QVariant(), r.banco));
                db::requireWritten(executa(r.banco,
                                       S("UPDATE /*PRG #1754*/ ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = :VALOR "
                                         "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID AND NVL(VALOR, 0) = :VALOR_LIDO"),
                                       {{S("VALOR"), (valor + diferenca).toVariant()},
                                        {S("ID"), maior},
                                        {S("VALOR_LIDO"), valor.toVariant()}}),
                               S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                 "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID"),
                               {{S("ID"), maior}}, r.banco);
            }
        }
    }

    // With a note discount the unit values are net of it.
    // (The header's values as the clerk has them: the note is saved later.)
    if (r.descontos > 0) {
        db::Query unitarios(r.banco);
        // The discount and goods total are binds taken from `r`, so the database function works
        // with the header on screen rather than the stored one.
        unitarios.open(S(R"(SELECT /*PRG #1754*/ I.SEQUENCIAL_ITEM_ENTRADA, NVL(I.QUANTIDADE_UND, 0) QUANTIDADE_UND,
       ZELTA_MAT.CALCULA_VALOR_UNITARIO(I.SEQUENCIAL_NOTA_ENTRADA, I.CODIGO_MATERIAL, :DESCONTOS, :TOTAL_PRODUTOS) VALOR
  FROM ZELTA_MAT.ITEM_ENTRADA I
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"),
                       {{S("NOTA"), r.nota},
                        {S("DESCONTOS"), r.descontos.toVariant()},
                        {S("TOTAL_PRODUTOS"), r.totalProdutos.toVariant()}});
        for (unitarios.first(); !unitarios.eof(); unitarios.next()) {
            const Decimal quantidade = unitarios.fieldByName(S("QUANTIDADE_UND")).asDecimal();
            const QVariant valor = unitarios.fieldByName(S("VALOR")).value();
            // The function's value is divided by the item's unit quantity: 90 over 4 gives 22.5.
            // Quantity 0 divides by 1, which avoids a division by zero and keeps the 90. A null
            // value is written as null instead of becoming a price of zero.
            const QVariant unitario =
                valor.isNull() ? QVariant() : (dec(valor) / (quantidade == 0 ? Decimal(1) : quantidade)).toVariant();
            const QVariant item = unitarios.fieldByName(S("SEQUENCIAL_ITEM_ENTRADA")).value();
            // The guard is the quantity because the unit value was divided by it; a quantity
            // changed meanwhile would make the price wrong.
            db::requireWritten(executa(r.banco,
                                   S("UPDATE /*PRG #1754*/ ZELTA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = :VALOR WHERE "
                                     "SEQUENCIAL_ITEM_ENTRADA = :ITEM AND NVL(QUANTIDADE_UND, 0) = :QUANTIDADE_LIDA"),
                                   {{S("VALOR"), unitario}, {S("ITEM"), item}, {S("QUANTIDADE_LIDA"), quantidade.toVariant()}}),
                           kSqlContaItem, {{S("ITEM"), item}}, r.banco);
        }
    }
    // Reached when the writes above matched their rows; an exception leaves before it.
    transacao.commit();
}

// Adds up net and gross weight by item. Items whose material is not registered as a product drop
// out through the inner join.
TPesosNota PesosNota(const QVariant& nota, bool unidadeDoMaterial, const QString& banco) {
    db::Query itens(banco);
    // The unit column is one of two fixed names, never outside text.
    const QString unidade = unidadeDoMaterial ? S("I.CODIGO_UNIDADE_MEDIDA") : S("I.UNIDADE_ENTRADA");
    itens.open(
        S("SELECT /*PRG #1754*/ ") + unidade + S(R"( UNIDADE, NVL(I.QUANTIDADE, 0) QUANTIDADE, I.QUANTIDADE_CAIXA,
       NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) APURACAO_QUANTIDADE_EXPEDIDA, NVL(P.PESO_LIQUIDO, 0) PESO_LIQUIDO,
       NVL(P.QUANTIDADE_EMBALAGEM, 1) * NVL(P.EMBALAGEM_INDIVIDUAL, 0) + NVL(E.PESO, 0) + NVL(P.EMBALAGEM_COLETIVA, 0) TARA
  FROM ZELTA_MAT.ITEM_ENTRADA I
  JOIN ZELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = I.CODIGO_MATERIAL
  LEFT JOIN ZELTA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = P.SEQUENCIAL_EMBALAGEM
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"),
        {{S("NOTA"), nota}});
    TPesosNota pesos;
    for (itens.first(); !itens.eof(); itens.next()) {
        auto v = [&itens](const char* c) { return itens.fieldByName(S(c)).asDecimal(); };
        Decimal peso;
        // A quantity already in kilos is the weight; case and surrounding blanks in the unit do
        // not matter.
        if (itens.fieldByName(S("UNIDADE")).asString().trimmed().toUpper() == QLatin1String("KG")) {
            peso = v("QUANTIDADE");
        } else if (itens.fieldByName(S("APURACAO_QUANTIDADE_EXPEDIDA")).asInteger() == 0) {
            const db::Field& caixas = itens.fieldByName(S("QUANTIDADE_CAIXA"));
            // Weight by count: 10 boxes of 2.5 net give 25. A null box count falls back to the
            // item's quantity, whereas a count of 0 is taken as it is and gives no weight.
            peso = (caixas.isNull() ? v("QUANTIDADE") : caixas.asDecimal()) * v("PESO_LIQUIDO");
        } else {
            // Any other way of measuring the shipped quantity takes the quantity itself as the
            // weight.
            peso = v("QUANTIDADE");
        }
        pesos.liquido += peso;
        pesos.bruto += peso + v("TARA");
        // Lets the caller tell a note with no product items from one whose weights add up to zero.
        pesos.algum = true;
    }
    return pesos;
}

// Replaces the note's generated taxes: rows of origin 'A', or with none recorded, are deleted and
// the package makes them again. Rows of other origins survive. The deletion has to come first, or
// the old rows would stand beside the new ones.
void GeraTributacaoNota(const QVariant& nota, const QString& banco) {
    db::Transaction transacao(*db::Database::find(banco));
    executa(banco,
            QStringLiteral("delete /*PRG# 4488*/ zelta_mat.tributacao_entrada where SEQUENCIAL_NOTA_ENTRADA = "
                           ":SEQUENCIAL_NOTA_ENTRADA and nvl(origem,'A') = 'A'"),
            {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    // No commit inside the block: the deletion and the new rows go together.
    executa(banco,
            QStringLiteral("BEGIN\n zelta_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);\nEND;"),
            {{QStringLiteral("sequencial_nota"), nota}});
    transacao.commit();
}

// The scalar takes the first row, so the sort decides: a text registered for the company comes
// before the general one, whose company is null. With neither, the result is an empty text.
QString ObservacaoImposto(const QVariant& natureza, const QVariant& tipoImposto, const QVariant& tipoTributacao,
                          const QVariant& empresa, const QString& banco) {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1754*/ OBSERVACAO FROM ZELTA_MAT.OBSERVACAO_IMPOSTO "
                              " WHERE SEQUENCIAL_NATUREZA_OPERACAO = :NATUREZA AND CODIGO_TIPO_IMPOSTO = :IMPOSTO "
                              "   AND CODIGO_TIPO_TRIBUTACAO = :TRIBUTACAO "
                              "   AND (CODIGO_EMPRESA = :EMPRESA OR CODIGO_EMPRESA IS NULL) "
                              " ORDER BY CODIGO_EMPRESA NULLS LAST"),
               {{QStringLiteral("NATUREZA"), natureza},
                {QStringLiteral("IMPOSTO"), tipoImposto},
                {QStringLiteral("TRIBUTACAO"), tipoTributacao},
                {QStringLiteral("EMPRESA"), empresa}},
               QString(), banco)
        .toString();
}

core::Decimal ValorNotaTransferenciaICMS(double sequencialNotaEntrada, const QString& banco) {
    // A note without a positive key returns zero with no query.
    if (sequencialNotaEntrada <= 0) return 0;
    // Adds up the credited amounts above zero of tax type 1, except taxation type 2. In SQL a null
    // taxation type fails the <> test as well, so such rows are not counted.
    return Decimal::fromVariant(db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1754*/ SUM(IMPOSTO_CREDITADO) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_TIPO_IMPOSTO = 1 "
                       "   AND CODIGO_TIPO_TRIBUTACAO <> 2 AND IMPOSTO_CREDITADO > 0"),
        {{QStringLiteral("NOTA"), sequencialNotaEntrada}}, 0, banco));
}

// Company in SP: a partner in SP gives "DE", one in PR "FE", one in "EX" "EI". Equality is tested
// first, so two equal states give "DE" whatever they are. Freight returns an empty type, which
// SqlPesquisaNatureza reads as no filter.
QString TipoNaturezaPesquisa(const QString& ufEmpresa, const QString& ufParceiro, bool frete) {
    if (frete) return QString();
    if (ufEmpresa == ufParceiro) return QStringLiteral("DE");
    return ufParceiro == QLatin1String("EX") ? QStringLiteral("EI") : QStringLiteral("FE");
}

QString SqlPesquisaNatureza(const QString& tipo) {
    QString sql = QStringLiteral(
        "SELECT /*PRG #1754*/ NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM ZELTA_MAT.NATUREZA_OPERACAO "
        "WHERE OPERACAO = 'E'");
    // The :TIPO_NATUREZA bind exists in the text just when a type was given, so the caller must
    // bind it under the same condition.
    if (!tipo.isEmpty()) sql += QStringLiteral(" AND TIPO_NATUREZA = :TIPO_NATUREZA");
    return sql;
}

namespace {

// ValidaOutraTributacao counts on this not returning: its checks have no return after a refusal,
// and the code below them assumes that the check passed.
[[noreturn]] void recusaOutraTributacao(const QString& mensagem, ui::MsgDlgType tipo) {
    ui::Dialogs::messageDlg(mensagem, tipo, ui::mbOK);
    zelta::abort();
}

} // namespace

// Checks run in order: tax type, withholding code, calculation base. The first failure shows its
// message and aborts. On the way it fills `zeraDestacado` and `idTipoRetencaoIrrf` in the row, so
// a row refused by a later check may already carry them.
void ValidaOutraTributacao(TOutraTributacao& linha, const db::Query& n, int pais, const QString& banco) {
    const bool frete = n.fieldByName(QString::fromUtf8("EH_FRETE")).asInteger() != 0;
    const int tipo = linha.tipoImposto.toInt();
    // Brazilian notes keep ICMS, IPI, PIS, COFINS, ICMS-ST (and ISS off freight) in the ICMS/IPI grid.
    QList<int> proprios{1, 2, 3, 4, 8};
    if (!frete) proprios.append(11);
    // Country 55 refuses the types kept in the other grid: type 11 is refused on an ordinary note
    // but goes on to the next check on freight.
    bool valido = !(pais == 55 && proprios.contains(tipo));
    if (valido) {
        // The type must be marked for entries and linked to the country. It must also be open to
        // all categories, which a null flag counts as, or list the note's category.
        valido = db::Query::scalar(QString::fromUtf8(R"(SELECT /*PRG #1754*/ COUNT(*)
  FROM ZELTA_FIS.PAIS PA, ZELTA_FIS.PAIS_TIPO_IMPOSTO PT, ZELTA_FIS.TIPO_IMPOSTO T
 WHERE PT.ID_PAIS = PA.ID_PAIS AND T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO
   AND T.ENTRADA = 1 AND PA.CODIGO_PAIS = :CODIGO_PAIS AND T.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO
   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1
        OR (T.PERMITIR_TODAS_CATEGORIAS = 0
            AND EXISTS (SELECT 1 FROM ZELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C
                         WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO
                           AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA))))"),
                                   {{QString::fromUtf8("CODIGO_PAIS"), pais},
                                    {QString::fromUtf8("CODIGO_TIPO_IMPOSTO"), tipo},
                                    {QString::fromUtf8("CATEGORIA"),
                                     n.fieldByName(QString::fromUtf8("SEQUENCIAL_CATEGORIA_ENTRADA")).value()}},
                                   0, banco)
                     .toInt() > 0;
    }
    if (!valido) recusaOutraTributacao(QString::fromUtf8("Tipo imposto inválido !"), ui::mtError);

    db::Query imposto(banco);
    imposto.open(QString::fromUtf8("SELECT /*PRG #1754*/ NVL(RETENCAO_FONTE, 0) RETENCAO_FONTE, "
                                   "NVL(BASE_CALCULO_CUMULATIVA, 0) BASE_CALCULO_CUMULATIVA "
                                   "FROM ZELTA_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :TIPO"),
                 {{QString::fromUtf8("TIPO"), tipo}});
    // Handed back to the caller in the row: true when the tax is withheld at source.
    linha.zeraDestacado = imposto.fieldByName(QString::fromUtf8("RETENCAO_FONTE")).asInteger() == 1;
    const bool cumulativa = imposto.fieldByName(QString::fromUtf8("BASE_CALCULO_CUMULATIVA")).asInteger() != 0;

    // A code of blanks is treated as not given.
    const bool semCodigo = linha.codigoRetencao.isNull() || linha.codigoRetencao.toString().trimmed().isEmpty();
    if (linha.exigeCodigoRetencao && semCodigo)
        recusaOutraTributacao(
            QString::fromUtf8("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."),
            ui::mtWarning);
    if (semCodigo) {
        // Clears an id left from an earlier code, so the row does not keep a withholding type its
        // code no longer names.
        linha.idTipoRetencaoIrrf = QVariant();
    } else {
        // Looks the code up together with the tax type: a code that exists but is not permitted
        // for this tax finds no id and is refused below.
        const QVariant id = db::Query::scalar(QString::fromUtf8(R"(SELECT /*PRG #1754*/ TRI.ID_TIPO_RETENCAO_IRRF
  FROM ZELTA_FIS.TIPO_RETENCAO_IRRF TRI, ZELTA_FIS.TIPO_IMPOSTO_RET_PERMITIDO TIRP
 WHERE TIRP.ID_TIPO_RETENCAO_IRRF = TRI.ID_TIPO_RETENCAO_IRRF
   AND TRI.CODIGO_RETENCAO = :CODIGO_RETENCAO AND TIRP.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO)"),
                                              {{QString::fromUtf8("CODIGO_RETENCAO"), linha.codigoRetencao},
                                               {QString::fromUtf8("CODIGO_TIPO_IMPOSTO"), tipo}},
                                              QVariant(), banco);
        if (id.isNull())
            recusaOutraTributacao(QString::fromUtf8("Atenção! Este tipo de retenção não é permitido para este imposto! "
                                                    "Verifique o cadastro de Tipo Imposto!"),
                                  ui::mtWarning);
        linha.idTipoRetencaoIrrf = id;
    }

    // Taxes with a cumulative base skip this ceiling, since their base may exceed the note's
    // total.
    if (!cumulativa) {
        const core::Decimal total = n.fieldByName(QString::fromUtf8("VALOR_TOTAL")).asDecimal();
        // Both sides get the same rounding first, so a difference that it removes does not refuse
        // the row. A base equal to the total passes.
        if (ArredondaCentavosPar(linha.baseCalculo) > ArredondaCentavosPar(total)) {
            const QString mascara = QString::fromUtf8("#.00########");
            recusaOutraTributacao(QString::fromUtf8("ATENÇÃO: a base de cálculo informada (") +
                                      core::formatFloat(mascara, linha.baseCalculo) +
                                      QString::fromUtf8(") está maior que o total da nota (") +
                                      core::formatFloat(mascara, total) + QString::fromUtf8(")"),
                                  ui::mtWarning);
        }
    }
}

namespace {

// The row count returned is what the guarded deletes and updates of titles compare with what was
// read.
qint64 executaTitulos(const QString& sql, const db::Query::Binds& binds, const QString& banco) {
    db::Query q(banco);
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
    return q.rowsAffected();
}

} // namespace

// Collects the keys the clerk has on screen, for ExcluiTitulosParcelasNota to compare with the
// database. A closed or empty list gives no keys.
QVariantList TitulosLidos(db::DataSet& titulos) {
    QVariantList chaves;
    if (!titulos.active() || titulos.isEmpty()) return chaves;
    // The loop below leaves the cursor at the end; the bookmark takes the clerk's list back to the
    // row it was on.
    const db::Bookmark atual = titulos.bookmark();
    for (titulos.first(); !titulos.eof(); titulos.next())
        chaves << titulos.fieldByName(S("SEQUENCIAL_TITULO_PAGAR")).value();
    if (titulos.bookmarkValid(atual)) titulos.gotoBookmark(atual);
    return chaves;
}

// The order of the steps carries the checks: compare the list, count the instalments, delete their
// costs and then the instalments, verify the counts, unlink what stays, drop the due dates. An
// exception on the way leaves before the commit.
void ExcluiTitulosParcelasNota(const QVariant& nota, const QVariantList& titulosLidos, const QString& banco) {
    db::Transaction transacao(*db::Database::find(banco));
    const db::Query::Binds chave{{S("NOTA"), nota}};
    // The note's titles as the clerk's list shows them, read again: a title
    // or due-date link another clerk added, moved or removed since stops it
    // all. The advance and contract titles among them are the ones unlinked.
    const auto ordenadas = [](QVariantList chaves) {
        QStringList texto;
        for (const QVariant& c : chaves) texto << QString::number(c.toLongLong());
        texto.sort();
        return texto;
    };
    db::Query lista(banco);
    lista.open(QString::fromUtf8(kSqlTitulosPagarNota), {{S("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    // `agora` holds the titles as the database lists them now; `vinculadosLidos` the subset of
    // origin A or T whose own note is this one.
    QVariantList agora, vinculadosLidos;
    for (lista.first(); !lista.eof(); lista.next()) {
        agora << lista.fieldByName(S("SEQUENCIAL_TITULO_PAGAR")).value();
        const QString origem = lista.fieldByName(S("ORIGEM")).asString();
        // A title only tied by a due-date link stays on its own note.
        if ((origem == QLatin1String("A") || origem == QLatin1String("T")) &&
            lista.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).asFloat() == nota.toDouble())
            vinculadosLidos << lista.fieldByName(S("SEQUENCIAL_TITULO_PAGAR")).value();
    }
    // Any difference stops the work before the first deletion.
    if (ordenadas(agora) != ordenadas(titulosLidos)) throw db::DatabaseError(db::UpdateSQL::kRegistroAlterado);
    // The instalments go as a whole, and only while none is paid: one another
    // clerk paid since the titles were shown keeps them all.
    const qint64 proprios = db::Query::scalar(S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE "
                                                "SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(ORIGEM, 'M') NOT IN ('A', 'T')"),
                                              chave, 0, banco)
                                .toLongLong();
    // Has to run before the titles go: the subquery finds the cost rows through them and would
    // come back empty afterwards.
    executaTitulos(
        S("DELETE /*PRG #1754*/ FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN "
          "(SELECT SEQUENCIAL_TITULO_PAGAR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
          "AND NVL(ORIGEM, 'M') NOT IN ('A', 'T'))"),
        chave, banco);
    // The two payment conditions are missing from the count above on purpose for the check that
    // follows: with 3 instalments and 1 paid, 2 are deleted against 3 counted, and the mismatch
    // raises the error.
    const qint64 excluidos = executaTitulos(
        S("DELETE /*PRG #1754*/ FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
          "AND NVL(ORIGEM, 'M') NOT IN ('A', 'T') AND DATA_BAIXA IS NULL AND NVL(VALOR_PAGO, 0) = 0"),
        chave, banco);
    try {
        db::requireWrittenAll(excluidos, proprios);
    } catch (const db::DatabaseError&) {
        // Replaces the general message with the cause the clerk can act on, a paid title whose
        // payment must be reversed first.
        throw db::DatabaseError(S("NÃO FOI POSSÍVEL EXCLUIR OS TÍTULOS PORQUE A NOTA POSSUI TÍTULO A PAGAR BAIXADO. "
                                  "ESTORNE A BAIXA DO TÍTULO ANTES DE EXCLUIR OS TÍTULOS"));
    }
    // Left on the note are exactly the advance and contract titles the clerk
    // saw: one another clerk linked, moved or unlinked since stops it all.
    db::requireWrittenAll(db::Query::scalar(S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE "
                                              "SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                            chave, 0, banco)
                              .toLongLong(),
                          vinculadosLidos.size());
    for (const QVariant& titulo : vinculadosLidos) {
        const db::Query::Binds linha{{S("TITULO"), titulo}};
        // The note in the WHERE makes the update miss a title moved elsewhere since it was read,
        // and requireWritten then gets 0 rows.
        const qint64 desvinculado = executaTitulos(
            S("UPDATE /*PRG #1754*/ ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
              "WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO AND SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            {{S("TITULO"), titulo}, {S("NOTA"), nota}}, banco);
        db::requireWritten(desvinculado,
                           S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                           linha, banco);
    }
    // Takes the note's due dates as a whole, including those pointing to titles that belong to
    // another note; these titles themselves stay untouched.
    executaTitulos(S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                   chave, banco);
    transacao.commit();
}

// `notaLida` is the link as the clerk's list showed it and may be null; `nota` is the note whose
// due date goes. They are separate because a title can be listed in a note's due dates while
// linked to another note or to none.
void DesvinculaTituloNota(const QVariant& titulo, const QVariant& notaLida, const QVariant& nota,
                          const QVariant& fornecedor, const QString& banco) {
    db::Transaction transacao(*db::Database::find(banco));
    // Only over the link the clerk sees: another clerk may have unlinked the
    // title, or linked it to another note, since the titles were read.
    const qint64 linhas = executaTitulos(
        S("UPDATE /*PRG #1754*/ ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
          "WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO AND NVL(SEQUENCIAL_NOTA_ENTRADA, -1) = NVL(:NOTA_LIDA, -1)"),
        {{S("TITULO"), titulo}, {S("NOTA_LIDA"), notaLida}}, banco);
    db::requireWritten(linhas,
                       S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                       {{S("TITULO"), titulo}}, banco);
    // Just the due date of this title and supplier goes; the note's others remain.
    executaTitulos(S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                     "AND CODIGO_FORNECEDOR = :FORNECEDOR AND SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                   {{S("NOTA"), nota}, {S("FORNECEDOR"), fornecedor}, {S("TITULO"), titulo}}, banco);
    transacao.commit();
}

// Looks for withheld taxes of the note that should generate a payable title but have no title
// setup for the note's company. True means that none was found; otherwise the taxes are listed in
// one message and the result is false.
bool ValidaImpostosRetidosTitulos(double chave, const QString& banco) {
    db::Query q(banco);
    q.open(S(R"( SELECT /*PRG #1754*/ I.CODIGO_TIPO_IMPOSTO  , I.DESCRICAO, SUM(T.IMPOSTO_CREDITADO) VALOR
  FROM ZELTA_MAT.TRIBUTACAO_ENTRADA T, ZELTA_FIS.TIPO_IMPOSTO I, ZELTA_MAT.NOTA_ENTRADA NE
 WHERE T.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO
   AND NE.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
   AND I.RETENCAO_FONTE = 1 AND I.GERA_TITULO_PAGAR = 1
   AND T.SEQUENCIAL_NOTA_ENTRADA = :NOTA
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.TIPO_IMPOSTO_TITULO TT
                    WHERE TT.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO AND TT.CODIGO_EMPRESA = NE.CODIGO_EMPRESA)
 GROUP BY I.CODIGO_TIPO_IMPOSTO, I.DESCRICAO
 ORDER BY I.CODIGO_TIPO_IMPOSTO)"),
           {{S("NOTA"), chave}});
    if (q.isEmpty()) return true;
    QString texto = S("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!") +
                    S("\r") + S("Tipo Imposto: ");
    // One line per tax, its code and description joined by a hyphen, so the clerk can set them up
    // in one go.
    for (q.first(); !q.eof(); q.next())
        texto += S("\r") + q.fieldByName(S("CODIGO_TIPO_IMPOSTO")).asString() + S("-") +
                 q.fieldByName(S("DESCRICAO")).asString();
    ui::Dialogs::messageBox(texto, S("Atenção"), ui::MB_ICONWARNING);
    return false;
}

// Sums withheld taxes in two cases: those that generate a title and count in the financial value,
// and those that generate none. With 10 of the first, 3 of the second and 5 that generate a title
// without counting, the result is 13. A null flag matches neither case.
core::Decimal ImpostosRetidosNota(double chave, const QString& banco) {
    return dec(db::Query::scalar(S(R"(SELECT /*PRG #1754*/ NVL(SUM(T.IMPOSTO_CREDITADO), 0)
  FROM ZELTA_MAT.TRIBUTACAO_ENTRADA T, ZELTA_FIS.TIPO_IMPOSTO I
 WHERE T.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO AND T.SEQUENCIAL_NOTA_ENTRADA = :NOTA
   AND I.RETENCAO_FONTE = 1
   AND ((I.GERA_TITULO_PAGAR = 1 AND I.CONSIDERA_VALOR_FINANCEIRO = 1) OR I.GERA_TITULO_PAGAR = 0))"),
                                 {{S("NOTA"), chave}}, 0, banco));
}

// Compares the header's totals before and after an edit and says whether the items must be spread
// again. It does not spread anything itself; `Reprocessa` is the answer that calls for
// RateiaNotaNosItens. It may ask the clerk, and on a refusal it writes the earlier totals back
// into `nota`, which must then be open for editing.
TRespostaRateio DecideRateioItens(db::DataSet& nota, const TTotaisRateio& antes, const TTotaisRateio& agora,
                                  const QString& banco) {
    const auto valor = [&nota](const char* campo) {
        const QVariant v = nota.fieldByName(campo).value();
        return v.isNull() || !v.isValid() ? core::Decimal() : core::Decimal::fromVariant(v);
    };
    // Expenses need goods or services to be spread over; this is checked first, so it is reported
    // even when nothing changed.
    if (agora.despesas > 0 && agora.produtos == 0 && valor("VALOR_SERVICO") == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"),
                                ui::mtError, ui::mbOK);
        return TRespostaRateio::SemProdutos;
    }
    // Exact decimals, so retyping the same amount does not count as a change.
    if (agora.produtos == antes.produtos && agora.descontos == antes.descontos && agora.despesas == antes.despesas)
        return TRespostaRateio::Nenhuma;
    // The earlier values count too: a discount lowered from 10 to 0 must still be spread, or the
    // items would keep their old shares. With no discount or expenses before or now, a change of
    // the goods total alone ends here.
    if (agora.despesas <= 0 && antes.despesas <= 0 && agora.descontos <= 0 && antes.descontos <= 0)
        return TRespostaRateio::Nenhuma;
    // Every item of the note counts, also one whose manual flag was never set:
    // counting only the flagged ones would leave a note of such items unspread.
    db::Query itens(banco);
    // An aggregate without GROUP BY gives one row even for a note with no items, so the fields can
    // be read directly; the count is then 0.
    itens.open(QStringLiteral(" SELECT /*PRG #1754*/ MAX(nvl(tributacao_alterada_manual,0)) tributacao_alterada_manual, "
                              "COUNT(*) qtd_itens FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
               {{QStringLiteral("NOTA"), nota.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    if (itens.fieldByName("QTD_ITENS").asInteger() == 0) return TRespostaRateio::Nenhuma;
    // The question comes up just when some item has the manual flag; the other notes go straight
    // to the re-spread.
    if (itens.fieldByName("TRIBUTACAO_ALTERADA_MANUAL").asInteger() == 1 &&
        ui::Dialogs::messageDlg(
            QStringLiteral("Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações "
                           "serão reprocessadas e as alterações manuais serão perdidas, deseja continuar?"),
            ui::mtWarning, ui::mbYesNo) != ui::mrYes) {
        // Undoes the three totals compared above, so that the header agrees again with the items
        // left as they were.
        nota.fieldByName("TOTAL_PRODUTOS").setAsDecimal(antes.produtos);
        nota.fieldByName("DESCONTOS").setAsDecimal(antes.descontos);
        nota.fieldByName("DESPESAS_ACESSORIAS").setAsDecimal(antes.despesas);
        return TRespostaRateio::Desfeita;
    }
    return TRespostaRateio::Reprocessa;
}

} // namespace zelta::detalhe_entrada
