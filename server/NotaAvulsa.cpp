#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"
#include "platform/db/Values.h"

namespace zelta::server {

using namespace db::oracompat;

void registerCancelamentoNotaAvulsa(RoutineRegistry& registry);
void registerExportacaoNotaAvulsa(RoutineRegistry& registry);

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

QVariant primeiro(RoutineCall& call, const QString& sql, const QVariant& argumento) {
    db::Params p{entrada("P", argumento)};
    const db::Result r = call.connection.execute(sql, p);
    return r.rows.isEmpty() || r.rows.first().isEmpty() ? QVariant() : r.rows.first().first();
}

db::Result executa(RoutineCall& call, const char* sql,
                   std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return call.connection.execute(QString::fromUtf8(sql), p);
}

core::Decimal dec(const QVariant& v) {
    return v.isNull() || !v.isValid() ? core::Decimal(0) : db::values::toDecimal(v);
}

// A divergence of the note: what it says, and the two values it compares.
void divergencia(RoutineCall& call, const QVariant& nota, const QString& descricao, const QVariant& a = {},
                 const QVariant& b = {}) {
    executa(call,
            "INSERT INTO ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA, DESCRICAO, VALOR_A, VALOR_B) VALUES "
            "(:N, :D, :A, :B)",
            {{"N", nota}, {"D", descricao}, {"A", a}, {"B", b}});
}

QString dinheiro(const core::Decimal& d) { return d.rounded(2, core::Rounding::HalfUp).toString(2); }

// ZELTA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(note): the note's divergences
// written again: a note without items, items whose values do not add up to
// the products' value, a total other than products + freight + IPI + accessory
// expenses - discount, a note without customer.
void validarNotaAvulsa(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    executa(call, "DELETE FROM ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    const db::Result n =
        executa(call,
                "SELECT TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, VALOR_IPI, DESPESAS_ACESSORIAS, DESCONTO, CODIGO_CLIENTE "
                "FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}});
    if (n.rows.isEmpty()) return;
    const QVariantList& r = n.rows.first();
    const db::Result itens = executa(
        call, "SELECT COUNT(*), SUM(VALOR_TOTAL) FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N",
        {{"N", nota}});
    const int quantos = itens.rows.value(0).value(0).toInt();
    const core::Decimal produtos = dec(r.value(0));
    if (quantos == 0) {
        divergencia(call, nota, QStringLiteral("Nota fiscal sem itens."));
    } else {
        const core::Decimal somaItens = dec(itens.rows.value(0).value(1));
        if (somaItens.rounded(2, core::Rounding::HalfUp) != produtos.rounded(2, core::Rounding::HalfUp))
            divergencia(call, nota, QStringLiteral("Valor dos produtos difere da soma dos itens."), dinheiro(produtos),
                        dinheiro(somaItens));
    }
    const core::Decimal esperado = produtos + dec(r.value(2)) + dec(r.value(3)) + dec(r.value(4)) - dec(r.value(5));
    const core::Decimal total = dec(r.value(1));
    if (esperado.rounded(2, core::Rounding::HalfUp) != total.rounded(2, core::Rounding::HalfUp))
        divergencia(call, nota,
                    QStringLiteral("Valor total da nota difere de produtos + frete + IPI + despesas - desconto."),
                    dinheiro(total), dinheiro(esperado));
    if (r.value(6).isNull()) divergencia(call, nota, QStringLiteral("Nota fiscal sem cliente."));
}

// ZELTA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(note): a note with
// a collection species and no titles gets one title per instalment of its
// payment condition (one at sight without instalments), numbered
// "<note>-<instalment>", each its share of the total in cents (the last takes
// the rest), of the species' title species and commitment, linked to the note.
void gerarTituloNotaAvulsa(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    if (executa(call, "SELECT COUNT(*) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}})
            .rows.value(0)
            .value(0)
            .toInt() > 0)
        return;
    const db::Result n =
        executa(call,
                "SELECT N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.CODIGO_CLIENTE, N.VALOR_TOTAL, N.DATA_EMISSAO, "
                "       N.SEQUENCIAL_CONDICAO_PAGAMENTO, N.ID_ESPECIE_COBRANCA, N.CODIGO_INDICE, N.ESPECIE, N.SERIE, "
                "       EC.SEQUENCIAL_ESPECIE_TITULO, EC.CODIGO_EMPENHO "
                "  FROM ZELTA_MAT.NOTA_SAIDA N JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
                "N.ID_ESPECIE_COBRANCA "
                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}});
    if (n.rows.isEmpty()) return;
    const QVariantList& r = n.rows.first();
    db::Result parcelas =
        executa(call,
                "SELECT PARCELA, NVL(QUANTIDADE_DIAS, 0), NVL(PERCENTUAL, 0) FROM ZELTA_VEN.PARCELA_CONDICAO "
                " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C ORDER BY PARCELA",
                {{"C", r.value(5)}});
    if (parcelas.rows.isEmpty()) parcelas.rows.append(QVariantList{1, 0, 100});
    QList<core::Decimal> partes;
    for (const QVariantList& p : parcelas.rows) partes << dec(p.value(2));
    const QList<core::Decimal> valores = core::splitByShares(dec(r.value(3)), partes, 2, core::Rounding::HalfUp);
    for (qsizetype i = 0; i < parcelas.rows.size(); ++i) {
        const QVariant titulo =
            executa(call, "SELECT ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL", {}).rows.value(0).value(0);
        const QDateTime vencimento = r.value(4).toDateTime().addDays(parcelas.rows[i].value(1).toInt());
        executa(
            call,
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
            "CODIGO_CLIENTE, VALOR, "
            " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, ID_ESPECIE_COBRANCA, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_INDICE, "
            " ORIGEM, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, NOTA_SAIDA, ESPECIE_NOTA, SERIE_NOTA, VALOR_RECEBIDO) "
            "VALUES (:T, :E, :NUMERO, :C, :V, :DIA, :VENC, :VENC, :ESP, :NS, :I, 'F', :ET, :EMP, :NOTA, :ESPN, :SERIE, "
            "0)",
            {{"T", titulo},
             {"E", r.value(0)},
             {"NUMERO", QStringLiteral("%1-%2").arg(r.value(1).toLongLong()).arg(parcelas.rows[i].value(0).toInt())},
             {"C", r.value(2)},
             {"V", valores.value(i).toVariant()},
             {"DIA", r.value(4)},
             {"VENC", vencimento},
             {"ESP", r.value(6)},
             {"NS", nota},
             {"I", r.value(7)},
             {"ET", r.value(10)},
             {"EMP", r.value(11)},
             {"NOTA", r.value(1)},
             {"ESPN", r.value(8)},
             {"SERIE", r.value(9)}});
        executa(call,
                "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) "
                "VALUES (:T, :NS, 0)",
                {{"T", titulo}, {"NS", nota}});
    }
}

// ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(note): the note's
// freight over its items by their share of the items' total, in cents (the
// last item takes the rest).
// Spreads `total` over the note's items by their values, in cents (the last
// item takes the rest), into the items' column `coluna`.
void rateiaPorValor(RoutineCall& call, const QVariant& nota, const core::Decimal& total, const char* coluna) {
    const db::Result itens =
        executa(call,
                "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO, NVL(VALOR_TOTAL, 0) FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                " WHERE SEQUENCIAL_NOTA_SAIDA = :N ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO",
                {{"N", nota}});
    QList<core::Decimal> valores;
    for (const QVariantList& i : itens.rows) valores << dec(i.value(1));
    const core::Decimal soma = core::Decimal::sum(valores);
    if (itens.rows.isEmpty() || soma == 0) return;
    QList<core::Decimal> partes;
    for (const core::Decimal& v : valores) partes << v * 100 / soma;
    const QList<core::Decimal> rateio = core::splitByShares(total, partes, 2, core::Rounding::HalfUp);
    const QByteArray sql = QByteArray("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET ") + coluna +
                           " = :F WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I";
    for (qsizetype i = 0; i < itens.rows.size(); ++i)
        executa(call, sql.constData(), {{"F", rateio.value(i).toVariant()}, {"I", itens.rows[i].value(0)}});
}

void rateioValorFrete(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    const core::Decimal frete =
        dec(executa(call, "SELECT FRETE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}})
                .rows.value(0)
                .value(0));
    rateiaPorValor(call, nota, frete, "VALOR_FRETE");
}

// The note's own discounts (its NOTA_SAIDA_DESCONTO rows), shared by its items.
void rateioValorDesconto(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    const core::Decimal desconto = dec(
        executa(call, "SELECT NVL(SUM(VALOR), 0) FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", nota}})
            .rows.value(0)
            .value(0));
    rateiaPorValor(call, nota, desconto, "VALOR_DESCONTO_NOTA");
}

} // namespace

// The server routines of stand-alone outgoing invoices:
//  ZELTA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL(note) -> 1 when the note
//    is printed on paper (typed as printed by hand, or without an NF-e), else 0.
//  ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(note): the ISS
//    taxation rows of the note's items, one per rate and nature of operation,
//    marked as generated ("A"), unless the note has taxation rows already.
//  ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO(note): the note's
//    discounts shared by its items in cents (VALOR_DESCONTO_NOTA).
//  ZELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF-e) -> the digitable line of
//    the first slip of the note's receivable titles; null when none has one.
void registerNotaAvulsa(RoutineRegistry& registry) {
    Routine papel;
    papel.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL");
    papel.kind = Routine::Function;
    papel.params = {{QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    papel.returnType = SqlType::number(1, 0);
    papel.body = [](RoutineCall& call) -> QVariant {
        const QVariant v = primeiro(
            call,
            QStringLiteral("SELECT CASE WHEN NVL(NOTA_MANUAL, 0) = 1 OR ID_NOTA_FISCAL IS NULL THEN 1 ELSE 0 END "
                           "FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :P"),
            call.args.value(0));
        return v.isValid() && !v.isNull() ? v.toInt() : 0;
    };
    registry.add(papel);

    Routine tributacao;
    tributacao.name = QStringLiteral("ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA");
    tributacao.kind = Routine::Procedure;
    tributacao.params = {{QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    tributacao.body = [](RoutineCall& call) -> QVariant {
        const QVariant nota = call.args.value(0);
        if (primeiro(call,
                     QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :P"),
                     nota)
                .toInt() > 0)
            return QVariant();
        db::Params pn{entrada("P", nota)};
        const db::Result taxas = call.connection.execute(
            QStringLiteral(
                "SELECT NVL(ALIQUOTA_ISS, 0), SUM(NVL(VALOR_TOTAL, 0)), CODIGO_NATUREZA_OPERACAO FROM "
                "ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :P GROUP BY NVL(ALIQUOTA_ISS, 0), "
                "CODIGO_NATUREZA_OPERACAO ORDER BY 1"),
            pn);
        for (const QVariantList& linha : taxas.rows) {
            const QVariant aliquota = linha.value(0);
            const QVariant base = linha.value(1);
            // Tax type 5: ISS, the tax of the service items.
            db::Params pi{entrada("NOTA", nota), entrada("BASE", base), entrada("ALIQ", aliquota),
                          entrada("CFOP", linha.value(2))};
            call.connection.execute(
                QStringLiteral(
                    "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                    "ALIQUOTA, IMPOSTO_DEBITADO, ORIGEM) "
                    "VALUES (ZELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :NOTA, 5, 1, :CFOP, :BASE, :ALIQ, "
                    "ROUND(:BASE * :ALIQ / 100, 2), 'A')"),
                pi);
        }
        return QVariant();
    };
    registry.add(tributacao);

    Routine linha;
    linha.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA");
    linha.kind = Routine::Function;
    linha.params = {{QStringLiteral("P_ID_NOTA_FISCAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    linha.returnType = SqlType::text(60);
    linha.body = [](RoutineCall& call) -> QVariant {
        return primeiro(call,
                        QStringLiteral("SELECT MIN(T.LINHA_DIGITAVEL_BOLETO) FROM ZELTA_FIN.TITULO_RECEBER T, "
                                       "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_MAT.NOTA_SAIDA NS "
                                       "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                       "AND R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NS.ID_NOTA_FISCAL = :P"),
                        call.args.value(0));
    };
    registry.add(linha);

    registry.add(procedimento("ZELTA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA", {numero("P_NOTA")}, validarNotaAvulsa));
    registry.add(procedimento("ZELTA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA", {numero("P_NOTA")},
                              gerarTituloNotaAvulsa));
    registry.add(
        procedimento("ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE", {numero("P_NOTA")}, rateioValorFrete));
    registry.add(
        procedimento("ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO", {numero("P_NOTA")}, rateioValorDesconto));
    registerCancelamentoNotaAvulsa(registry);
    registerExportacaoNotaAvulsa(registry);
}

} // namespace zelta::server
