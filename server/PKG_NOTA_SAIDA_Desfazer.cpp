// The server's side of taking back a load's billing, one order at a time.
#include "server/StandIns.h"

#include <initializer_list>
#include <utility>

namespace zelta::server {

using namespace db::oracompat;

namespace {

using Binds = std::initializer_list<std::pair<const char*, QVariant>>;

db::Result executa(RoutineCall& call, const QString& sql, Binds binds = {}) {
    db::Params p;
    for (const auto& [nome, valor] : binds)
        p.append(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return call.connection.execute(sql, p);
}

db::Result executa(RoutineCall& call, const char* sql, Binds binds = {}) {
    return executa(call, QString::fromUtf8(sql), std::move(binds));
}

[[noreturn]] void erroAplicacao(const QString& mensagem) {
    throw db::DatabaseError(QStringLiteral("ORA-20001: ") + mensagem, 20001);
}

// One invoice of the order: removed with its items, titles and NF-e row; an
// invoice issued in advance only leaves the load, as it came to it.
void desfazNota(RoutineCall& call, const QVariantList& nota) {
    const QVariant sequencial = nota.value(0), idNfe = nota.value(1);
    const bool antecipada = nota.value(2).toDouble() > 0;
    if (antecipada) {
        executa(call, "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = :NS",
                {{"NS", sequencial}});
        return;
    }
    const QString situacao = nota.value(3).toString();
    if (!situacao.isEmpty() && situacao != QLatin1String("D") && !nota.value(4).toBool())
        erroAplicacao(QStringLiteral("A nota fiscal %1 não está em digitação.").arg(nota.value(5).toString()));
    if (executa(call,
                "SELECT 1 FROM ZELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = :NS "
                "   AND ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0",
                {{"NS", sequencial}})
            .rows.size() > 0)
        erroAplicacao(QStringLiteral("A nota fiscal %1 possui título a receber baixado.").arg(nota.value(5).toString()));
    executa(call, "DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :NS", {{"NS", sequencial}});
    executa(call, "DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :NS", {{"NS", sequencial}});
    executa(call, "DELETE FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NS", {{"NS", sequencial}});
    executa(call, "DELETE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NS", {{"NS", sequencial}});
    if (idNfe.isNull()) return;
    // The NF-e goes whole: its items with their import, export and fuel
    // groups, then its instalments, payments, references and download rights.
    for (const char* tabela : {"ITEM_NOTA_DI_ADICAO", "ITEM_NOTA_DI", "ITEM_NOTA_EXPORTACAO",
                               "ITEM_NOTA_EXPORT_INDIRETA", "ITEM_NOTA_ORIGEM_COMBUSTIVEL"})
        executa(call,
                QStringLiteral("DELETE FROM ZELTA_NFE.%1 WHERE ID_ITEM_NOTA IN "
                               "(SELECT ID_ITEM_NOTA FROM ZELTA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :NF)")
                    .arg(QLatin1String(tabela)),
                {{"NF", idNfe}});
    for (const char* tabela : {"ITEM_NOTA", "NOTA_FISCAL_DUPLICATA", "NOTA_FISCAL_PAGAMENTO",
                               "NOTA_FISCAL_REFERENCIADA", "NOTA_FISCAL_AUTORIZA_XML", "NOTA_FISCAL_EXPORTACAO"})
        executa(call, QStringLiteral("DELETE FROM ZELTA_NFE.%1 WHERE ID_NOTA_FISCAL = :NF").arg(QLatin1String(tabela)),
                {{"NF", idNfe}});
    executa(call, "DELETE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NF", {{"NF", idNfe}});
}

} // namespace

// ZELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(load, order): takes back the
// billing of one order of the load: its invoices in typing go with their
// items, receivable titles and NF-e rows (a redelivery order's invoice at any
// state), an invoice issued in advance only leaves the load, and the order is
// approved again. Refused for an order not billed on that load, an invoice
// past typing and one whose titles received money. Called with the load
// alone (the hand distribution leaving no invoice) it takes back every order
// of the load: their invoices, if any, and the orders approved again.
void registerPkgNotaSaidaDesfazer(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO");
    r.kind = Routine::Procedure;
    // (load, order) or (load).
    r.variadic = true;
    r.body = [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = call.args.value(0), pedido = call.args.value(1);
        if (call.args.size() < 2 || pedido.isNull()) {
            const db::Result notas = executa(call,
                "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.ID_NOTA_FISCAL, NVL(NS.SEQUENCIAL_PEDIDO_FATURADO, 0), NF.SITUACAO, "
                "       NVL(P.REENTREGA, 0), NS.NOTA_SAIDA "
                "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.PEDIDO P "
                " WHERE NF.ID_NOTA_FISCAL(+) = NS.ID_NOTA_FISCAL AND P.SEQUENCIAL_PEDIDO(+) = NS.SEQUENCIAL_PEDIDO "
                "   AND NS.SEQUENCIAL_ROMANEIO = :R ORDER BY NS.SEQUENCIAL_NOTA_SAIDA",
                {{"R", romaneio}});
            for (const QVariantList& nota : notas.rows) desfazNota(call, nota);
            executa(call, "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A', DATA_FATURAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = :R",
                    {{"R", romaneio}});
            return {};
        }
        const db::Result notas = executa(call,
            "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.ID_NOTA_FISCAL, NVL(NS.SEQUENCIAL_PEDIDO_FATURADO, 0), NF.SITUACAO, "
            "       NVL(P.REENTREGA, 0), NS.NOTA_SAIDA "
            "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.PEDIDO P "
            " WHERE NF.ID_NOTA_FISCAL(+) = NS.ID_NOTA_FISCAL AND P.SEQUENCIAL_PEDIDO(+) = NS.SEQUENCIAL_PEDIDO "
            "   AND NS.SEQUENCIAL_ROMANEIO = :R AND NS.SEQUENCIAL_PEDIDO = :P "
            " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA",
            {{"R", romaneio}, {"P", pedido}});
        if (notas.rows.isEmpty())
            erroAplicacao(QStringLiteral("O pedido %1 não está faturado no romaneio %2.").arg(pedido.toString(), romaneio.toString()));
        for (const QVariantList& nota : notas.rows) desfazNota(call, nota);
        executa(call, "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A', DATA_FATURAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = :P",
                {{"P", pedido}});
        return {};
    };
    registry.add(r);
}

} // namespace zelta::server
