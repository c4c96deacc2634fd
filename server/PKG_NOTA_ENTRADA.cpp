/*
 * Answers calls about incoming invoices: it counts complement notes, compares a note with its
 * reception, works out the next invoice number, averages cost and looks for child accounts. Apart
 * from the supplies flag, which goes into the session's package state, the routines only read the
 * database. The simple ones send one query through primeiro and shape its single value. The
 * divergence table takes a longer path: one grouped query gives a row per material,
 * DivergenciasNota does the decimal arithmetic on it, and kColunasDivergencia fixes the order of
 * the values handed back.
 */
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"


namespace zelta::server {

using namespace db::oracompat;

namespace {

// Turns name and value pairs into input parameters, in the order given. The names are written
// without the colon that marks them in the SQL.
db::Params binds(std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return p;
}

// Takes the first column of the first row. QList::value gives a default when the index is out of
// range, so a query without rows yields a null QVariant instead of an invalid access; callers that
// need a number convert or replace that null themselves.
QVariant primeiro(RoutineCall& call, const QString& sql, db::Params p) {
    return call.connection.execute(sql, p).rows.value(0).value(0);
}

// The columns of PPL_DIVERGENCIA_NOTA, in their order. The first five are the
// ones the current family's conference grid reads.
const char* const kColunasDivergencia[] = {
    "SEQUENCIAL_PRODUTO", "DESCRICAO", "QUANTIDADE_NOTA", "QUANTIDADE_RECEBIDA", "DIFERENCA",
    "CODIGO_MATERIAL", "DESCRICAO_MATERIAL", "UNIDADE_ENTRADA", "TOLERANCIA",
    "QTDE_NOTA", "PESO_NOTA", "QTDE_RECEPCAO", "PESO_RECEPCAO", "QTDE_REFATURAMENTO", "PESO_REFATURAMENTO",
    "AJUSTE_ENTRADA_PC", "AJUSTE_ENTRADA", "AJUSTE_SAIDA_PC", "AJUSTE_SAIDA", "QUANTIDADE_SAIDA", "PESO_SAIDA",
    "QTDE_NF_COMPLEMENTO", "PESO_NF_COMPLEMENTO", "QTDE_NF_DEVOLUCAO", "PESO_NF_DEVOLUCAO",
    "DIFERENCA_QTDE", "DIFERENCA_PESO", "DIFERENCA_AJUSTE_MANUAL", "COMO_RESOLVER"};

// Per material of the note: pieces and kilograms of the note, of its closed
// complement notes, of the physical reception of its number and series, of
// the stock adjustments made on it and of its issued returns.
const char* const kSqlDivergencia = R"(SELECT M.CODIGO_MATERIAL, M.DESCRICAO,
       (SELECT MIN(P.SEQUENCIAL_PRODUTO) FROM ZELTA_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) PRODUTO,
       NVL(MAX(I.UNIDADE_ENTRADA), MAX(M.CODIGO_UNIDADE_MEDIDA)) UNIDADE,
       NVL((SELECT LIMITE_QUEBRA_PESO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = N.CODIGO_EMPRESA), 0) TOLERANCIA,
       NVL(SUM(I.QUANTIDADE_CAIXA), 0) QTDE_NOTA, NVL(SUM(I.QUANTIDADE), 0) PESO_NOTA,
       NVL((SELECT SUM(IR.QUANTIDADE) FROM ZELTA_VEN.RECEPCAO_PRODUTO R, ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IR, ZELTA_VEN.PRODUTO P
             WHERE IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO AND P.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO
               AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND R.CODIGO_EMPRESA = N.CODIGO_EMPRESA
               AND R.NUMERO_NOTA_ENTRADA = N.NUMERO_NOTA AND R.SERIE = N.SERIE), 0) QTDE_RECEPCAO,
       NVL((SELECT SUM(IR.PESO) FROM ZELTA_VEN.RECEPCAO_PRODUTO R, ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IR, ZELTA_VEN.PRODUTO P
             WHERE IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO AND P.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO
               AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND R.CODIGO_EMPRESA = N.CODIGO_EMPRESA
               AND R.NUMERO_NOTA_ENTRADA = N.NUMERO_NOTA AND R.SERIE = N.SERIE), 0) PESO_RECEPCAO,
       NVL((SELECT SUM(A.QUANTIDADE_PECAS) FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A
             WHERE A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND A.CODIGO_MATERIAL = M.CODIGO_MATERIAL
               AND A.OPERACAO = 'E'), 0) AJUSTE_ENTRADA_PC,
       NVL((SELECT SUM(A.QUANTIDADE) FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A
             WHERE A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND A.CODIGO_MATERIAL = M.CODIGO_MATERIAL
               AND A.OPERACAO = 'E'), 0) AJUSTE_ENTRADA,
       NVL((SELECT SUM(A.QUANTIDADE_PECAS) FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A
             WHERE A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND A.CODIGO_MATERIAL = M.CODIGO_MATERIAL
               AND A.OPERACAO = 'S'), 0) AJUSTE_SAIDA_PC,
       NVL((SELECT SUM(A.QUANTIDADE) FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A
             WHERE A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND A.CODIGO_MATERIAL = M.CODIGO_MATERIAL
               AND A.OPERACAO = 'S'), 0) AJUSTE_SAIDA,
       NVL((SELECT SUM(CI.QUANTIDADE_CAIXA) FROM ZELTA_MAT.NOTA_ENTRADA C, ZELTA_MAT.ITEM_ENTRADA CI
             WHERE CI.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA AND CI.CODIGO_MATERIAL = M.CODIGO_MATERIAL
               AND C.NOTA_COMPLEMENTO = N.NUMERO_NOTA AND C.SERIE_COMPLEMENTO = N.SERIE AND C.SITUACAO = 'F'
               AND C.CODIGO_EMPRESA = N.CODIGO_EMPRESA
               AND (C.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR OR C.CODIGO_CLIENTE = N.CODIGO_CLIENTE)), 0) QTDE_NF_COMPLEMENTO,
       NVL((SELECT SUM(CI.QUANTIDADE) FROM ZELTA_MAT.NOTA_ENTRADA C, ZELTA_MAT.ITEM_ENTRADA CI
             WHERE CI.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA AND CI.CODIGO_MATERIAL = M.CODIGO_MATERIAL
               AND C.NOTA_COMPLEMENTO = N.NUMERO_NOTA AND C.SERIE_COMPLEMENTO = N.SERIE AND C.SITUACAO = 'F'
               AND C.CODIGO_EMPRESA = N.CODIGO_EMPRESA
               AND (C.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR OR C.CODIGO_CLIENTE = N.CODIGO_CLIENTE)), 0) PESO_NF_COMPLEMENTO,
       NVL((SELECT SUM(D.QUANTIDADE_CAIXA_DIGITADA) FROM ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO E, ZELTA_MAT.NOTA_DEVOLUCAO ND,
                   ZELTA_MAT.NOTA_SAIDA NS, ZELTA_MAT.ITEM_NOTA_DEVOLUCAO D
             WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND ND.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO
               AND NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I'
               AND D.ID_ENTRADA_NOTA_DEVOLUCAO = E.ID_ENTRADA_NOTA_DEVOLUCAO AND D.CODIGO_MATERIAL = M.CODIGO_MATERIAL), 0)
           QTDE_NF_DEVOLUCAO,
       NVL((SELECT SUM(D.QUANTIDADE_DIGITADA) FROM ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO E, ZELTA_MAT.NOTA_DEVOLUCAO ND,
                   ZELTA_MAT.NOTA_SAIDA NS, ZELTA_MAT.ITEM_NOTA_DEVOLUCAO D
             WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND ND.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO
               AND NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I'
               AND D.ID_ENTRADA_NOTA_DEVOLUCAO = E.ID_ENTRADA_NOTA_DEVOLUCAO AND D.CODIGO_MATERIAL = M.CODIGO_MATERIAL), 0)
           PESO_NF_DEVOLUCAO
  FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
   AND N.SEQUENCIAL_NOTA_ENTRADA = :NOTA
 GROUP BY M.CODIGO_MATERIAL, M.DESCRICAO, N.CODIGO_EMPRESA, N.NUMERO_NOTA, N.SERIE, N.SEQUENCIAL_NOTA_ENTRADA
 ORDER BY M.CODIGO_MATERIAL)";

// Null counts as zero, so a missing figure cannot spoil the sums and differences built on it.
core::Decimal dec(const QVariant& v) { return v.isNull() ? core::Decimal(0) : core::Decimal::fromVariant(v); }

// Builds the rows of PPL_DIVERGENCIA_NOTA. The query supplies raw totals per material; the
// differences, the tolerance and the advice are worked out here in Decimal, which avoids binary
// rounding errors in weights. A note that does not exist or has no items gives an empty list.
QList<QVariantList> DivergenciasNota(RoutineCall& call) {
    db::Params p = binds({{"NOTA", call.args.value(0)}});
    const QList<QVariantList> linhas = call.connection.execute(QString::fromUtf8(kSqlDivergencia), p).rows;
    QList<QVariantList> saida;
    for (const QVariantList& l : linhas) {
        // The indexes follow the select list of kSqlDivergencia: 0 to 3 identify the material, 4
        // is the tolerance, 5 and 6 are the note, 7 and 8 the reception, 9 to 12 the adjustments,
        // 13 and 14 the complements, 15 and 16 the returns. A column added in the middle of that
        // list shifts each index after it.
        const core::Decimal tolerancia = dec(l[4]), qtdeNota = dec(l[5]), pesoNota = dec(l[6]);
        const core::Decimal qtdeRecepcao = dec(l[7]), pesoRecepcao = dec(l[8]);
        const core::Decimal ajEntradaPc = dec(l[9]), ajEntrada = dec(l[10]), ajSaidaPc = dec(l[11]), ajSaida = dec(l[12]);
        const core::Decimal qtdeCompl = dec(l[13]), pesoCompl = dec(l[14]), qtdeDev = dec(l[15]), pesoDev = dec(l[16]);
        const core::Decimal zero(0);
        // What arrived against what the documents say (the note and its
        // complements, less the returns issued on it): an entry adjustment
        // already put the shortfall into stock, an exit one took a surplus out.
        const core::Decimal difQtde = qtdeRecepcao + ajEntradaPc - ajSaidaPc - qtdeNota - qtdeCompl + qtdeDev;
        // Same balance as for the pieces, in kilograms; negative means weight is missing and
        // positive means there is too much. With 1000 kg on the note, 980 received and nothing
        // else, it is -20. A return of 20 kg brings it to zero, because the returned weight no
        // longer has to be accounted for.
        const core::Decimal difPeso = pesoRecepcao + ajEntrada - ajSaida - pesoNota - pesoCompl + pesoDev;
        // The accepted loss is a percentage of the weight of the note alone; complements do not
        // widen it. At 0.5 percent, a note of 1000 kg accepts 5 kg. Without a configured limit the
        // query gives 0, and then any difference in weight counts.
        const core::Decimal aceito = (pesoNota * tolerancia / core::Decimal(100)).rounded(4);
        // The sign is turned so that a shortage is positive, and the accepted loss is then taken
        // off: -(-20) - 5 = 15 kg still to settle. An entry adjustment of 15 kg makes the
        // difference -5, and this becomes 0.
        const core::Decimal falta = -difPeso - aceito;
        // A surplus, or a shortage within the limit, would be negative here and is shown as zero.
        // Four decimals match the NUMBER(15,4) the column is declared with.
        const core::Decimal manual = falta > zero ? falta.rounded(4) : zero;
        QString resolver;
        // Only weight chooses the advice; a difference in pieces alone still reads as within
        // tolerance. The limit works both ways: with 5 kg accepted, 980 kg received of 1000 asks
        // for 15 kg, 1010 reports a surplus of 5, and 997 needs nothing. The amounts swap the
        // decimal point for a comma because the text is in Portuguese.
        if (manual > zero)
            resolver = QStringLiteral("Faltam %1 kg além da tolerância de %2%: lance o ajuste de entrada do produto "
                                      "ou emita a nota de devolução da diferença ao fornecedor.")
                           .arg(manual.toString(3).replace(QLatin1Char('.'), QLatin1Char(',')),
                                tolerancia.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')));
        else if (difPeso > aceito)
            resolver = QStringLiteral("Sobram %1 kg além da tolerância: solicite ao fornecedor a nota complementar "
                                      "ou lance o ajuste de saída.")
                           .arg((difPeso - aceito).toString(3).replace(QLatin1Char('.'), QLatin1Char(',')));
        else
            resolver = QStringLiteral("Recepção dentro da tolerância: nada a resolver.");
        // The material code goes before the description in the DESCRICAO column;
        // DESCRICAO_MATERIAL carries the description by itself.
        const QString label = l[0].toString() + QStringLiteral(" - ") + l[1].toString();
        // These 29 values must stay in the order of kColunasDivergencia, since nothing but
        // position ties a value to its column. The zeros fill the QTDE_REFATURAMENTO,
        // PESO_REFATURAMENTO, QUANTIDADE_SAIDA and PESO_SAIDA columns, which are not calculated
        // here. Some figures appear twice under different names: DIFERENCA and DIFERENCA_QTDE, for
        // instance, hold the same number. The product is null when no product is tied to the
        // material.
        saida.push_back({l[2], label, qtdeNota.toVariant(), qtdeRecepcao.toVariant(), difQtde.toVariant(),
                         l[0], l[1], l[3], tolerancia.toVariant(),
                         qtdeNota.toVariant(), pesoNota.toVariant(), qtdeRecepcao.toVariant(), pesoRecepcao.toVariant(),
                         zero.toVariant(), zero.toVariant(),
                         ajEntradaPc.toVariant(), ajEntrada.toVariant(), ajSaidaPc.toVariant(), ajSaida.toVariant(),
                         zero.toVariant(), zero.toVariant(), qtdeCompl.toVariant(), pesoCompl.toVariant(),
                         qtdeDev.toVariant(), pesoDev.toVariant(), difQtde.toVariant(), difPeso.toVariant(),
                         manual.toVariant(), resolver});
    }
    return saida;
}

} // namespace

// The incoming-invoice routines the windows call by name:
// - PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(flag): the session's supplies flag,
//   kept as the package variable ZELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO.
// - PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(note): how many incoming notes
//   name the note as the one they complement (0 when none).
// - PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(note): one row per material of the
//   note comparing what the documents say (the note, its closed complement
//   notes, less its issued returns) with what arrived (the physical reception
//   of its number and series, less the entry adjustments, plus the exit
//   ones), in pieces and kilograms. The tolerance is the company's weight-loss
//   limit (ZELTA_VEN.PARAMETROS.LIMITE_QUEBRA_PESO, a percentage of the
//   note's weight); DIFERENCA_AJUSTE_MANUAL is the weight missing beyond it,
//   which only a manual adjustment or a document can settle, and
//   COMO_RESOLVER says how.
// - GERAR_NUMERO_NFE(company, kind[, series, species]): the company's next
//   own-issued number, one above the highest of its own-issued incoming notes
//   ("D" origin) and of its outgoing notes, of that series and species when
//   they are given; the kinds share the range.
// - CUSTO_MEDIO(material, date, company): the material's average unit cost
//   over the company's incoming items up to that date (0 without items).
// - PKG_CONTA_CONTABIL.POSSUI_FILHOS(account): 1 when another account of the
//   chart has it as parent (a synthetic account takes no values), else 0.
// - ZELTA.SO_NUMERO(text): the text's digits only.
void registerPkgNotaEntrada(RoutineRegistry& registry) {
    Routine suprimento;
    suprimento.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO");
    suprimento.kind = Routine::Procedure;
    suprimento.params = {numero("P_NOTA_SUPRIMENTO")};
    suprimento.body = [](RoutineCall& call) -> QVariant {
        // The value is kept exactly as it was passed, null included. The key is the full name of
        // the package variable, so a reader of the flag has to use the same spelling.
        call.session.packageState.insert(QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO"), call.args.value(0));
        return QVariant();
    };
    registry.add(suprimento);

    registry.add(funcao("ZELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", {numero("P_NOTA")}, SqlType::number(10, 0),
                        [](RoutineCall& call) -> QVariant {
                            // The note is joined to the others of its company by number and
                            // series, and is itself left out so that it cannot count as its own
                            // complement. Complements in any situation are counted, whereas the
                            // divergence query adds up closed ones only. COUNT gives a row even
                            // when nothing matches, so an unknown note returns 0.
                            return primeiro(call,
                                            QStringLiteral(
                                                "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA C, ZELTA_MAT.NOTA_ENTRADA O "
                                                " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND C.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
                                                "   AND C.NOTA_COMPLEMENTO = O.NUMERO_NOTA AND C.SERIE_COMPLEMENTO = O.SERIE "
                                                "   AND C.SEQUENCIAL_NOTA_ENTRADA <> O.SEQUENCIAL_NOTA_ENTRADA"),
                                            binds({{"NOTA", call.args.value(0)}}));
                        }));

    Routine divergencia;
    divergencia.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA");
    divergencia.kind = Routine::TableFunction;
    divergencia.params = {numero("P_NOTA")};
    // The declared columns come from the same list that orders the row values, which keeps names
    // and data in step.
    for (const char* c : kColunasDivergencia) {
        const QString nome = QString::fromLatin1(c);
        // Columns are numeric unless they are named here; the prefix covers both DESCRICAO and
        // DESCRICAO_MATERIAL. A new text column with another name must be added to this test, or
        // it would be declared as a number.
        const bool textual = nome.startsWith(QLatin1String("DESCRICAO")) || nome == QLatin1String("COMO_RESOLVER") ||
                             nome == QLatin1String("UNIDADE_ENTRADA");
        divergencia.columns.push_back({nome, textual ? SqlType::text(255) : SqlType::number(15, 4)});
    }
    // The rows are computed anew at each call, so adjustments and returns entered since the last
    // one are taken into account.
    divergencia.rows = [](RoutineCall& call) -> QList<QVariantList> { return DivergenciasNota(call); };
    registry.add(divergencia);

    Routine gerador;
    gerador.name = QStringLiteral("ZELTA_MAT.GERAR_NUMERO_NFE");
    gerador.kind = Routine::Function;
    // (company, kind) or (company, kind, series, species).
    gerador.variadic = true;
    gerador.returnType = SqlType::number(9, 0);
    gerador.body = [](RoutineCall& call) -> QVariant {
        // The filter by series and species needs all four arguments; a call with fewer falls
        // through to the numbering of the whole company. The kind, the second argument, is not
        // read in either case.
        if (call.args.size() >= 4) {
            const QVariant maior = primeiro(
                call,
                QStringLiteral(
                    "SELECT GREATEST(NVL((SELECT MAX(NUMERO_NOTA) FROM ZELTA_MAT.NOTA_ENTRADA "
                    " WHERE CODIGO_EMPRESA = :EMPRESA AND ORIGEM = 'D' AND SERIE = :SERIE AND ESPECIE = :ESPECIE), 0), "
                    " NVL((SELECT MAX(NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA "
                    " WHERE CODIGO_EMPRESA = :EMPRESA AND SERIE = :SERIE AND ESPECIE = :ESPECIE), 0)) FROM DUAL"),
                binds(
                    {{"EMPRESA", call.args.value(0)}, {"SERIE", call.args.value(2)}, {"ESPECIE", call.args.value(3)}}));
            // With 120 as the highest incoming number and 134 as the highest outgoing one, the
            // result is 135. The NVL around each MAX matters because Oracle's GREATEST is null as
            // soon as one argument is null; with it, a series not used before starts at 1.
            return maior.toLongLong() + 1;
        }
        // Here the maximum runs over every series and species of the company, so the number may be
        // well above the last one of a given series.
        const QVariant maior =
            primeiro(call,
                     QStringLiteral("SELECT GREATEST(NVL((SELECT MAX(NUMERO_NOTA) FROM ZELTA_MAT.NOTA_ENTRADA "
                                    " WHERE CODIGO_EMPRESA = :EMPRESA AND ORIGEM = 'D'), 0), "
                                    " NVL((SELECT MAX(NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA "
                                    " WHERE CODIGO_EMPRESA = :EMPRESA), 0)) FROM DUAL"),
                     binds({{"EMPRESA", call.args.value(0)}}));
        return maior.toLongLong() + 1;
    };
    registry.add(gerador);

    registry.add(funcao("ZELTA_MAT.CUSTO_MEDIO", {numero("P_MATERIAL"), {QStringLiteral("P_DATA"), db::ParamDirection::In, SqlType::of(SqlType::Date)}, numero("P_EMPRESA")},
                        SqlType::number(15, 6), [](RoutineCall& call) -> QVariant {
                            // The average is weighted: total value over total quantity. Items of
                            // 10 units for 50 and 30 units for 210 give 260 / 40 = 6.5, not the 6
                            // that the mean of the two unit prices would give. Lines with a null
                            // or zero quantity are left out together with their value. Notes
                            // entered exactly at the given date are included.
                            const QVariant custo = primeiro(
                                call,
                                QStringLiteral("SELECT SUM(I.VALOR_TOTAL) / SUM(I.QUANTIDADE) FROM ZELTA_MAT.ITEM_ENTRADA I, "
                                               "ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA "
                                               "AND I.CODIGO_MATERIAL = :MATERIAL AND N.CODIGO_EMPRESA = :EMPRESA "
                                               "AND N.DATA_ENTRADA <= :DATA AND NVL(I.QUANTIDADE, 0) <> 0"),
                                binds({{"MATERIAL", call.args.value(0)}, {"DATA", call.args.value(1)}, {"EMPRESA", call.args.value(2)}}));
                            // With no matching items both sums are null and so is their quotient;
                            // callers get 0 instead.
                            return custo.isNull() ? QVariant(0.0) : custo;
                        }));

    registry.add(funcao("ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", {numero("P_CONTA")}, SqlType::number(1, 0),
                        [](RoutineCall& call) -> QVariant {
                            const QVariant filhos = primeiro(
                                call,
                                QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL "
                                               "WHERE CODIGO_CONTA_CONTABIL_PAI = :CONTA"),
                                binds({{"CONTA", call.args.value(0)}}));
                            // The count is reduced to a flag that fits the declared NUMBER(1,0):
                            // an account with 12 children gives 1. Only direct children are looked
                            // at, which is enough, since deeper descendants imply a direct one.
                            return filhos.toLongLong() > 0 ? 1 : 0;
                        }));
}

} // namespace zelta::server
