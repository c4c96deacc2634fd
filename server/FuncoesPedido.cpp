#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"

#include <QDateTime>

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

QVariant primeiro(RoutineCall& call, const QString& sql, db::Params p) {
    const db::Result r = call.connection.execute(sql, p);
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

RoutineParam texto(const char* nome) { return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::of(SqlType::Text)}; }
RoutineParam data(const char* nome) { return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::of(SqlType::Date)}; }

} // namespace

// Server functions of the sales-order windows:
//  ZELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(customer, company): the legal
//    name when the company's sales parameter TIPO_NOME_CLIENTE is "R", else
//    the trade name (the legal name when the customer has none).
//  ZELTA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(customer, place): the place's
//    name, street and number, district and city/state as one line ("NOME -
//    ENDERECO, NUMERO - BAIRRO - CIDADE/UF", missing parts left out); null
//    for place 0 or null, or a place of another customer.
//  ZELTA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(delivery date, payment condition,
//    company): the due dates an order delivered that day would get, one per
//    parcel of the condition (the delivery date plus its days), as
//    "dd/mm/yyyy" texts joined by ", "; null without a date or parcels.
//  ZELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(shipped, unit kind, shipped
//    weight, unit price, shipped quantity, quantity, average stock weight,
//    product unit, weight unit, net weight, country, index, currency, places):
//    the item's value: a weighed item ("P") by its shipped weight once shipped,
//    else by its quantity; a unit item by its shipped quantity once shipped,
//    else by its quantity; rounded to the places.
//  ZELTA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(order, ...): the number
//    of the order's items sold below their table price.
//  ZELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(table, product, quantity): the
//    quantity in sale units; tables here sell one unit per item.
//  ZELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(species, condition):
//    1 when the species exists and, for a card species ("CT"), the condition
//    has parcels; else 0.
//  ZELTA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(order): undoes the stores'
//    orders a network order generated: their items and the orders themselves
//    go, so that the network order can be changed and distributed again.
void registerFuncoesPedido(RoutineRegistry& registry) {
    {
        Routine desfaz = funcao("ZELTA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE", {numero("P_PEDIDO")}, SqlType::of(SqlType::Number),
                                [](RoutineCall& call) -> QVariant {
                                    db::Params p{entrada("P", call.args.value(0))};
                                    call.connection.execute(
                                        QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN "
                                                       "(SELECT SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO "
                                                       "WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P)"),
                                        p);
                                    call.connection.execute(
                                        QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P"), p);
                                    return QVariant();
                                });
        desfaz.kind = Routine::Procedure;
        registry.add(desfaz);
    }
    registry.add(funcao("ZELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", {numero("P_CLIENTE"), numero("P_EMPRESA")},
                        SqlType::text(200), [](RoutineCall& call) -> QVariant {
        return primeiro(call, QStringLiteral(
            "SELECT DECODE((SELECT MAX(P.TIPO_NOME_CLIENTE) FROM ZELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA), "
            "              'R', NVL(C.RAZAO_SOCIAL, C.NOME), NVL(C.NOME_FANTAZIA, NVL(C.RAZAO_SOCIAL, C.NOME))) "
            "  FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE"),
            {entrada("CLIENTE", call.args.value(0)), entrada("EMPRESA", call.args.value(1))});
    }));
    registry.add(
        funcao("ZELTA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", {numero("P_CLIENTE"), numero("P_LOCAL")},
               SqlType::text(400), [](RoutineCall& call) -> QVariant {
                   const QVariant local = call.args.value(1);
                   if (!local.isValid() || local.isNull() || local.toDouble() == 0) return QVariant();
                   db::Params p{entrada("LOCAL", local), entrada("CLIENTE", call.args.value(0))};
                   const db::Result r = call.connection.execute(
                       QStringLiteral("SELECT NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, UF FROM ZELTA_FIN.LOCAL_ENTREGA "
                                      " WHERE SEQUENCIAL_LOCAL_ENTREGA = :LOCAL AND CODIGO_CLIENTE = :CLIENTE"),
                       p);
                   if (r.rows.isEmpty()) return QVariant();
                   const QVariantList& l = r.rows.first();
                   auto t = [&l](int i) { return l.value(i).toString().trimmed(); };
                   QString rua = t(1);
                   if (!t(2).isEmpty()) rua += (rua.isEmpty() ? QString() : QStringLiteral(", ")) + t(2);
                   QString cidade = t(4);
                   if (!t(5).isEmpty()) cidade += (cidade.isEmpty() ? QString() : QStringLiteral("/")) + t(5);
                   QStringList partes;
                   for (const QString& parte : {t(0), rua, t(3), cidade})
                       if (!parte.isEmpty()) partes << parte;
                   return partes.isEmpty() ? QVariant() : QVariant(partes.join(QStringLiteral(" - ")));
               }));
    registry.add(funcao("ZELTA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", {data("P_DATA_ENTREGA"), numero("P_CONDICAO"),
                        numero("P_EMPRESA")}, SqlType::text(4000), [](RoutineCall& call) -> QVariant {
        const QVariant entrega = call.args.value(0);
        if (!entrega.isValid() || entrega.isNull()) return QVariant();
        const QDate base = entrega.toDateTime().date();
        db::Params p{entrada("CONDICAO", call.args.value(1))};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT NVL(QUANTIDADE_DIAS, 0) FROM ZELTA_VEN.PARCELA_CONDICAO "
                           " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO ORDER BY PARCELA"),
            p);
        QStringList datas;
        for (const QVariantList& linha : r.rows)
            datas << base.addDays(linha.value(0).toInt()).toString(QStringLiteral("dd/MM/yyyy"));
        return datas.isEmpty() ? QVariant() : QVariant(datas.join(QStringLiteral(", ")));
    }));
    registry.add(funcao("ZELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
                        {numero("P_EXPEDIDO"), texto("P_TIPO_UNIDADE"), numero("P_PESO"), numero("P_VALOR_UNITARIO"),
                         numero("P_QUANTIDADE_EXPEDIDO"), numero("P_QUANTIDADE"), numero("P_PESO_MEDIO_ESTOQUE"),
                         texto("P_UNIDADE_PRODUTO"), texto("P_UNIDADE_PESO"), numero("P_PESO_LIQUIDO"), numero("P_PAIS"),
                         numero("P_INDICE"), texto("P_MOEDA"), numero("P_CASAS")},
                        SqlType::number(15, 2), [](RoutineCall& call) -> QVariant {
        // Exact, as the database's NUMBER arithmetic: a double would put 1.005 x 1 at 1.00.
        const auto a = [&](int i) {
            const QVariant v = call.args.value(i);
            return v.isNull() ? core::Decimal() : core::Decimal::fromVariant(v);
        };
        const bool expedido = a(0) > 0;
        const bool porPeso = call.args.value(1).toString() != u"U";
        core::Decimal base = a(5);
        if (expedido && porPeso && a(2) > 0) base = a(2);
        else if (expedido && !porPeso && a(4) > 0) base = a(4);
        const int casas = call.args.value(13).isNull() ? 2 : int(call.args.value(13).toInt());
        return (base * a(3)).rounded(casas, core::Rounding::HalfUp).toVariant();
    }));
    registry.add(funcao("ZELTA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO",
                        {numero("P_PEDIDO"), numero("P_TABELA"), numero("P_EMPRESA"), numero("P_CLIENTE"),
                         numero("P_CONDICAO"), data("P_DATA"), numero("P_REGIAO"), numero("P_REPRESENTANTE"),
                         numero("P_ESPECIE"), numero("P_SECAO"), numero("P_QTDE_PREVISTA")},
                        SqlType::of(SqlType::Number), [](RoutineCall& call) -> QVariant {
        return primeiro(call, QStringLiteral(
            "SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
            "   AND NVL(VALOR_UNITARIO, 0) < NVL(VALOR_UNITARIO_TABELA, 0)"),
            {entrada("PEDIDO", call.args.value(0))}).toInt();
    }));
    // The average weight of one unit of the product in stock (a warehouse, or 0 for all): the stock's
    // kilograms over its units; null while nothing is in stock.
    registry.add(funcao(
        "ZELTA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO",
        {numero("P_SEQUENCIAL_PRODUTO"), numero("P_CODIGO_EMPRESA"), data("P_DATA"), numero("P_CODIGO_ALMOXARIFADO")},
        SqlType::number(15, 3), [](RoutineCall& call) -> QVariant {
            const QVariant almoxarifado = call.args.value(3).isNull() ? QVariant(0) : call.args.value(3);
            return primeiro(
                call,
                QStringLiteral(
                    "SELECT ROUND(SUM(DECODE(C.OPERACAO, 'E', 1, 'S', -1, 0) * NVL(C.PESO, 0)) / "
                    "             NULLIF(SUM(DECODE(C.OPERACAO, 'E', 1, 'S', -1, 0) * NVL(C.QUANTIDADE, 0)), 0), 3) "
                    "  FROM ZELTA_MAT.CONTA_CORRENTE_PRODUTO C "
                    " WHERE C.SEQUENCIAL_PRODUTO = :PRODUTO AND (:ALMOXARIFADO = 0 OR C.CODIGO_ALMOXARIFADO = "
                    ":ALMOXARIFADO)"),
                {entrada("PRODUTO", call.args.value(0)), entrada("ALMOXARIFADO", almoxarifado)});
        }));
    registry.add(funcao("ZELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", {numero("P_TABELA"), numero("P_PRODUTO"), numero("P_QUANTIDADE")},
                        SqlType::number(15, 3), [](RoutineCall& call) -> QVariant {
        return call.args.value(2).isNull() ? QVariant(0.0) : QVariant(call.args.value(2).toDouble());
    }));
    registry.add(funcao("ZELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", {numero("P_ESPECIE"), numero("P_CONDICAO")},
                        SqlType::of(SqlType::Number), [](RoutineCall& call) -> QVariant {
        return primeiro(call, QStringLiteral(
            "SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA E "
            " WHERE E.ID_ESPECIE_COBRANCA = :ESPECIE "
            "   AND (NVL(E.TIPO, ' ') <> 'CT' OR EXISTS (SELECT 1 FROM ZELTA_VEN.PARCELA_CONDICAO PC "
            "                                           WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO))"),
            {entrada("ESPECIE", call.args.value(0)), entrada("CONDICAO", call.args.value(1))}).toInt() > 0 ? 1 : 0;
    }));
}

} // namespace zelta::server
