/*
 * Answers calls to named database procedures on outgoing notes with C++ handlers, which
 * registerNotaSaidaDetalhe puts into the routine registry. The handlers keep no state between
 * calls: those that take a note id work on the database tables through the connection of the call,
 * while CALCULOICMS only reads and writes its own arguments. GERA_TRIBUTACAO_RESUMIDA writes the
 * tax summary that VALIDAR_NOTA later compares with the items. VALIDAR_NOTA does not rebuild that
 * summary, so after a change to the items its answer depends on the summary having been generated
 * again first.
 */
#include "server/StandIns.h"
#include "server/RotinasStandIn.h"

#include "platform/core/Decimal.h"
#include "platform/db/Values.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// Runs one statement with input parameters matched by name, so a bind such as :NOTA is given once
// even where the SQL repeats it. The SQL must hold binds with exactly the names passed here.
db::Result executa(RoutineCall& call, const char* sql,
                   std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return call.connection.execute(QString::fromUtf8(sql), p);
}

// Null and invalid values count as zero, so an argument left out or an empty column enters the
// sums as 0 and never reaches toDecimal.
core::Decimal dec(const QVariant& v) {
    return v.isNull() || !v.isValid() ? core::Decimal(0) : db::values::toDecimal(v);
}

// The share of a note amount that falls on an item, by its goods value.
core::Decimal rateio(const core::Decimal& total, const core::Decimal& mercadoria, const core::Decimal& produtos) {
    // Without goods there is nothing to share over, and the division below would be by zero.
    if (produtos == core::Decimal(0)) return core::Decimal(0);
    // Multiplying before dividing leaves a single rounding, to cents. A discount of 10.00 on a
    // note with 150.00 of goods gives an item of 50.00 a share of 500 / 150 = 3.33.
    return (total * mercadoria).divided(produtos, 2, core::Rounding::HalfUp);
}

// Tax lines of one kind of item rows, grouped by tax, taxation kind, CFOP and rate.
const char* const kLinhasIcmsItens =
    R"(INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,
  CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO)
SELECT ZELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :NOTA, 1, TIPO, CFOP, BASE, ALIQ, VALOR
  FROM (SELECT NVL(ST.CODIGO_TIPO_TRIBUTACAO, 1) TIPO, I.CODIGO_NATUREZA_OPERACAO CFOP,
               CASE WHEN NVL(ST.CODIGO_TIPO_TRIBUTACAO, 1) = 1 THEN NVL(I.ALIQUOTA_ICMS_NFE, 0) ELSE 0 END ALIQ,
               SUM(CASE WHEN NVL(ST.CODIGO_TIPO_TRIBUTACAO, 1) = 1 THEN NVL(I.BASE_CALCULO_ICMS, 0)
                        ELSE ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO, 2) END) BASE,
               SUM(CASE WHEN NVL(ST.CODIGO_TIPO_TRIBUTACAO, 1) = 1 THEN NVL(I.VALOR_ICMS_NFE, 0) ELSE 0 END) VALOR
          FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I
          LEFT JOIN ZELTA_FIS.SITUACAO_TRIBUTARIA ST
            ON ST.CODIGO_SITUACAO_TRIBUTARIA = NVL(I.SITUACAO_TRIBUTARIA_ICMS, I.CODIGO_SITUACAO_TRIBUTARIA)
         WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND I.CODIGO_NATUREZA_OPERACAO IS NOT NULL
         GROUP BY NVL(ST.CODIGO_TIPO_TRIBUTACAO, 1), I.CODIGO_NATUREZA_OPERACAO,
                  CASE WHEN NVL(ST.CODIGO_TIPO_TRIBUTACAO, 1) = 1 THEN NVL(I.ALIQUOTA_ICMS_NFE, 0) ELSE 0 END
         ORDER BY 1, 2, 3))";

// An item with an IPI value is kind 1 and brings its IPI base; one without is kind 3 and brings
// its goods value, so 10 units at 2.50 add 25.00. Unlike in the ICMS statement, the rate splits
// lines of either kind. Items without a CFOP are left out. The grouping sits in an inner query
// because Oracle refuses NEXTVAL in a query block that has GROUP BY or ORDER BY.
const char* const kLinhasIpiItens =
    R"(INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,
  CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO)
SELECT ZELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :NOTA, 2, TIPO, CFOP, BASE, ALIQ, VALOR
  FROM (SELECT CASE WHEN NVL(I.VALOR_IPI_NFE, 0) > 0 THEN 1 ELSE 3 END TIPO, I.CODIGO_NATUREZA_OPERACAO CFOP,
               NVL(I.ALIQUOTA_IPI_NFE, 0) ALIQ,
               SUM(CASE WHEN NVL(I.VALOR_IPI_NFE, 0) > 0 THEN NVL(I.BASE_CALCULO_IPI, 0)
                        ELSE ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO, 2) END) BASE,
               SUM(NVL(I.VALOR_IPI_NFE, 0)) VALOR
          FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I
         WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND I.CODIGO_NATUREZA_OPERACAO IS NOT NULL
         GROUP BY CASE WHEN NVL(I.VALOR_IPI_NFE, 0) > 0 THEN 1 ELSE 3 END, I.CODIGO_NATUREZA_OPERACAO,
                  NVL(I.ALIQUOTA_IPI_NFE, 0)
         ORDER BY 1, 2, 3))";

// Stand-alone items carry no ICMS of their own here: their value goes to "Outras" per CFOP.
const char* const kLinhasServico =
    R"(INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,
  CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO)
SELECT ZELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :NOTA, 1, 3, CFOP, BASE, 0, 0
  FROM (SELECT S.CODIGO_NATUREZA_OPERACAO CFOP, SUM(NVL(S.VALOR_TOTAL, 0)) BASE
          FROM ZELTA_MAT.ITEM_NOTA_SERVICO S
         WHERE S.SEQUENCIAL_NOTA_SAIDA = :NOTA AND S.CODIGO_NATUREZA_OPERACAO IS NOT NULL
         GROUP BY S.CODIGO_NATUREZA_OPERACAO
         ORDER BY 1))";

// Returned material items, at their value, as ICMS "Outras" per CFOP.
const char* const kLinhasDevolucao =
    R"(INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,
  CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO)
SELECT ZELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :NOTA, 1, 3, CFOP, BASE, 0, 0
  FROM (SELECT V.CODIGO_NATUREZA_DEVOLUCAO CFOP, SUM(NVL(V.VALOR_TOTAL, 0)) BASE
          FROM ZELTA_MAT.V_ITEM_NOTA_DEVOLUCAO V
          JOIN ZELTA_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = V.ID_NOTA_DEVOLUCAO
         WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA AND V.CODIGO_NATUREZA_DEVOLUCAO IS NOT NULL
         GROUP BY V.CODIGO_NATUREZA_DEVOLUCAO
         ORDER BY 1))";

} // namespace

// The outgoing-note detail form's server routines:
//  ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA(note): rebuilds the
//    note's tax summary from its items, one line per tax, taxation kind, CFOP
//    and rate: ICMS (tax 1) and IPI (tax 2) of the billed items, and the
//    stand-alone and returned items' value as ICMS "Outras".
//  ZELTA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(note): the note's net weight is the
//    sum of its items' weights (an item with batches weighs what its batches
//    weigh); the gross weight keeps its packaging over the net.
//  ZELTA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA(note): the note's divergences found
//    again: an ICMS summary that differs from its items' ICMS.
//  ZELTA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS(...): an item's share of the note's
//    discount and accessory expenses and, when asked, its ICMS base and value.
void registerNotaSaidaDetalhe(RoutineRegistry& registry) {
    registry.add(procedimento("ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA",
                              {numero("P_SEQUENCIAL_NOTA_SAIDA")}, [](RoutineCall& call) {
                                  const QVariant nota = call.args.value(0);
                                  // The old lines must go before the inserts, or each new run
                                  // would add the note's taxes a second time.
                                  executa(call,
                                          "DELETE FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                                          {{"NOTA", nota}});
                                  // Each statement groups its own source of items and adds no line
                                  // when the note has none there, so a note with only billed items
                                  // passes through the last two unchanged.
                                  for (const char* sql :
                                       {kLinhasIcmsItens, kLinhasIpiItens, kLinhasServico, kLinhasDevolucao})
                                      executa(call, sql, {{"NOTA", nota}});
                              }));

    registry.add(procedimento(
        "ZELTA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B", {numero("P_SEQUENCIAL_NOTA_SAIDA")}, [](RoutineCall& call) {
            // Oracle reads the old column values on the right of SET, so the gross weight still
            // subtracts the previous net weight although the same statement replaces it. Gross 105
            // and net 100 with items now weighing 120 become gross 125 and net 120. The two item
            // sums must stay identical, or the packaging difference would shift at each run. A
            // note without items ends with net 0 and only its packaging as gross.
            executa(call,
                    "UPDATE ZELTA_MAT.NOTA_SAIDA N SET "
                    "PESO_BRUTO = NVL(N.PESO_BRUTO, 0) - NVL(N.PESO_LIQUIDO, 0) + "
                    " (SELECT NVL(SUM(NVL((SELECT SUM(L.PESO) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                    "   WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO), NVL(I.PESO, 0))), 0) "
                    "   FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), "
                    "PESO_LIQUIDO = (SELECT NVL(SUM(NVL((SELECT SUM(L.PESO) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                    "   WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO), NVL(I.PESO, 0))), 0) "
                    "   FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
                    "WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
                    {{"NOTA", call.args.value(0)}});
        }));

    registry.add(procedimento(
        "ZELTA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA", {numero("P_SEQUENCIAL_NOTA_SAIDA")}, [](RoutineCall& call) {
            const QVariant nota = call.args.value(0);
            // Clears every divergence stored for the note, so one that now agrees ends with none
            // and repeated runs do not pile up rows.
            executa(call, "DELETE FROM ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                    {{"NOTA", nota}});
            // Both sums come back in a single row, with 0 where there are no rows, so an empty
            // note compares 0 with 0. The item side takes all items, while the summary holds ICMS
            // only for kind 1 items with a CFOP: an item with 18.00 of ICMS and no CFOP therefore
            // shows up as a difference.
            const db::Result r = executa(call,
                                         "SELECT (SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM ZELTA_FIS.TRIBUTACAO_SAIDA "
                                         "         WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND CODIGO_TIPO_IMPOSTO = 1), "
                                         "       (SELECT NVL(SUM(VALOR_ICMS_NFE), 0) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO "
                                         "         WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA) FROM DUAL",
                                         {{"NOTA", nota}});
            const core::Decimal resumo = dec(r.rows.value(0).value(0)).rounded(2, core::Rounding::HalfUp);
            const core::Decimal itens = dec(r.rows.value(0).value(1)).rounded(2, core::Rounding::HalfUp);
            // There is no tolerance: after rounding to cents, 100.00 against 100.01 already
            // records a divergence.
            if (resumo != itens)
                executa(call,
                        "INSERT INTO ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA, DESCRICAO) VALUES "
                        "(:NOTA, :D)",
                        {{"NOTA", nota},
                         {"D", QStringLiteral("ICMS da tributação (%1) diferente do ICMS dos itens (%2).")
                                   .arg(resumo.toString(2), itens.toString(2))}});
        }));

    const auto io = db::ParamDirection::InOut;
    // The handler reads its arguments by position, counted from 0 in this list, so a parameter
    // added or moved in the middle shifts the indexes used below.
    registry.add(
        procedimento("ZELTA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS",
                     {numero("P_DESCONTOS"), numero("P_VALOR_MERCADORIA"), numero("P_TOTAL_PRODUTOS"),
                      numero("P_DESPESAS_ACESSORIAS_NOTA"), numero("P_VALOR_FRETE"), numero("P_VALOR_IPI"),
                      numero("P_TIPO_TRIBUTACAO_ICMS"), numero("P_ATUALIZA_BASE"), numero("P_ATUALIZA_VALOR_IMPOSTO"),
                      numero("P_ALIQUOTA_ICMS", io), numero("P_REDUCAO_ICMS", io), numero("P_BASE_CALCULO_ICMS", io),
                      numero("P_VALOR_DESCONTO", io), numero("P_DESPESAS_ACESSORIAS_ITEM", io),
                      numero("P_VALOR_ICMS_NFE", io), numero("P_TRANSFERENCIA_ICMS")},
                     [](RoutineCall& call) {
                         // A reference, because results go back to the caller through the InOut
                         // entries of this same list; changes to a copy would be lost.
                         QVariantList& a = call.args;
                         const core::Decimal mercadoria = dec(a.value(1)), produtos = dec(a.value(2));
                         const core::Decimal desconto = rateio(dec(a.value(0)), mercadoria, produtos);
                         const core::Decimal despesas = rateio(dec(a.value(3)), mercadoria, produtos);
                         // Both shares are returned on every call, whatever the two update flags
                         // say.
                         a[12] = desconto.toVariant();
                         a[13] = despesas.toVariant();
                         const int tipo = a.value(6).toInt();
                         // Starts from the caller's base, which stays in use for the tax below
                         // when the base is not to be recalculated.
                         core::Decimal base = dec(a.value(11));
                         if (a.value(7).toInt() == 1) {
                             // Exempt and other ICMS kinds carry no base.
                             if (tipo == 2 || tipo == 3) {
                                 base = core::Decimal(0);
                             } else {
                                 // Discount and expenses enter as the item's shares, but argument
                                 // 4, the freight, is added whole, so the caller must pass the
                                 // item's own part and not the note's total.
                                 const core::Decimal bruto = mercadoria - desconto + despesas + dec(a.value(4));
                                 // The reduction is kept to 18 places so that only the final base
                                 // is rounded to cents. Goods of 100.00, less 10.00, plus 5.00 and
                                 // 5.00 make 100.00, and a reduction of 33.33 leaves a base of
                                 // 66.67.
                                 base = (bruto - bruto.percent(dec(a.value(10)), 18, core::Rounding::HalfUp))
                                            .rounded(2, core::Rounding::HalfUp);
                             }
                             a[11] = base.toVariant();
                         }
                         // Must follow the base step, since it uses the base just worked out:
                         // 66.67 at 18 gives 12.00. Kinds 2 and 3 are tested again because, with
                         // the base flag off, the caller's base may not be zero.
                         if (a.value(8).toInt() == 1)
                             a[14] = (tipo == 2 || tipo == 3 ? core::Decimal(0)
                                                             : base.percent(dec(a.value(9)), 2, core::Rounding::HalfUp))
                                         .toVariant();
                     }));
}

} // namespace zelta::server
