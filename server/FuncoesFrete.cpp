#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include <cmath>

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

QList<QVariantList> linhas(RoutineCall& call, const QString& sql, db::Params p) {
    return call.connection.execute(sql, p).rows;
}

QVariant primeiro(RoutineCall& call, const QString& sql, db::Params p) {
    const QList<QVariantList> r = linhas(call, sql, std::move(p));
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

// ROUND as the server does it: halves away from zero.
double arredonda2(double v) { return std::round(v * 100.0) / 100.0; }

// Gross weight of an order: its items' gross weight, or what is billed plus
// the packaging (not for bone-in meat, which travels unpacked).
const char* const kPesoBrutoPedidos = R"(SELECT P.SEQUENCIAL_PEDIDO, NVL(P.VALOR_FRETE, 0), NVL(P.DESPESA_ADICIONAL, 0),
       NVL(P.RATEIO_FRETE, 1),
       NVL((SELECT SUM(NVL(I.QUANTIDADE_PESO_BRUTO,
                           NVL(I.QUANTIDADE_FATURAR, 0) +
                           DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0, NVL(PR.PESO_EMBALAGEM, 0) * NVL(I.QUANTIDADE_FATURAR, 0))))
              FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
               AND PR.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO), 0)
  FROM ZELTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO
 ORDER BY P.SEQUENCIAL_PEDIDO)";

struct PedidoFrete {
    QVariant pedido;
    double valorFrete, despesa, rateio, pesoBruto;
};

QList<PedidoFrete> pedidos(RoutineCall& call, const QVariant& romaneio) {
    QList<PedidoFrete> lista;
    for (const QVariantList& l : linhas(call, QString::fromLatin1(kPesoBrutoPedidos), {entrada("ROMANEIO", romaneio)}))
        lista.append({l.value(0), l.value(1).toDouble(), l.value(2).toDouble(), l.value(3).toDouble(), l.value(4).toDouble()});
    return lista;
}

double capacidade(RoutineCall& call, const QVariant& romaneio) {
    return primeiro(call, QStringLiteral("SELECT NVL(E.CAPACIDADE_CARGA, 0) FROM ZELTA_VEN.ROMANEIO R, ZELTA_FRO.EQUIPAMENTO E "
                                         " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"),
                    {entrada("ROMANEIO", romaneio)})
        .toDouble();
}

// The km-range price table of the load's carrier calculation, when it has one.
const char* const kTabelaKm = R"(SELECT NVL(D.TIPO_CALCULO_FRETE, 0)
  FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.TRANSPORTADORA_FRETE_VENDA TFV, ZELTA_VEN.CALCULO_FRETE CF,
       ZELTA_VEN.PRECO_FRETE_DESTINO D
 WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO
   AND TFV.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
   AND TFV.CODIGO_EMPRESA = R.CODIGO_EMPRESA
   AND CF.ID_CALCULO_FRETE = TFV.ID_CALCULO_FRETE
   AND D.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO)";

} // namespace

// Server routines of a load's freight and of its weighing check:
//  ZELTA_VEN.CONCATENA_ROMANEIO(weighing): the loads of a weighing, ", " between.
//  ZELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(load): each order's freight to
//    pay is its share of the typed value per kg (the vehicle's capacity paid
//    in full and shared by gross weight while the load is under it; each
//    order's own weight above it) plus its additional expense; the load's
//    freight is their sum.
//  ZELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(load): the load's freight
//    from its price (a fixed value for "F" items, else per kg of gross
//    weight) plus unloading, toll, insurance and the additional expense,
//    shared among the orders that take part in the split by gross weight.
//  ZELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE(load): 1
//    when the carrier's price table is by km range, else 0.
//  ZELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO(load): the
//    tariff of the km band of the trip's length for the vehicle's fleet type.
void registerFuncoesFrete(RoutineRegistry& registry) {
    Routine concatena;
    concatena.name = QStringLiteral("ZELTA_VEN.CONCATENA_ROMANEIO");
    concatena.kind = Routine::Function;
    concatena.params = {numero("P_ID_PESAGEM")};
    concatena.returnType = SqlType::text(4000);
    concatena.body = [](RoutineCall& call) -> QVariant {
        QStringList cargas;
        for (const QVariantList& l :
             linhas(call, QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO WHERE ID_PESAGEM = :P "
                                         " ORDER BY SEQUENCIAL_ROMANEIO"),
                    {entrada("P", call.args.value(0))}))
            cargas << QString::number(l.value(0).toLongLong());
        return cargas.join(QStringLiteral(", "));
    };
    registry.add(concatena);

    Routine manual;
    manual.name = QStringLiteral("ZELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL");
    manual.kind = Routine::Procedure;
    manual.params = {numero("P_SEQUENCIAL_ROMANEIO")};
    manual.returnType = SqlType::of(SqlType::Number);
    manual.body = [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = call.args.value(0);
        const QList<PedidoFrete> lista = pedidos(call, romaneio);
        const double cap = capacidade(call, romaneio);
        double pesoTotal = 0;
        for (const PedidoFrete& p : lista) pesoTotal += p.pesoBruto;
        double total = 0;
        for (const PedidoFrete& p : lista) {
            double frete = 0;
            if (p.pesoBruto != 0)
                frete = pesoTotal > cap ? p.valorFrete * p.pesoBruto + p.despesa
                                        : arredonda2(p.valorFrete * cap / pesoTotal * p.pesoBruto + p.despesa);
            frete = arredonda2(frete);
            total += frete;
            db::Params valores{entrada("FRETE", frete), entrada("PEDIDO", p.pedido)};
            call.connection.execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = :FRETE "
                                                   " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                                    valores);
        }
        db::Params carga{entrada("TOTAL", total), entrada("ROMANEIO", romaneio)};
        call.connection.execute(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET VALOR_FRETE = :TOTAL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                                carga);
        return QVariant();
    };
    registry.add(manual);

    Routine automatico;
    automatico.name = QStringLiteral("ZELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO");
    automatico.kind = Routine::Procedure;
    automatico.params = {numero("P_SEQUENCIAL_ROMANEIO")};
    automatico.returnType = SqlType::of(SqlType::Number);
    automatico.body = [](RoutineCall& call) -> QVariant {
        const QVariant romaneio = call.args.value(0);
        const QList<QVariantList> carga = linhas(
            call,
            QStringLiteral("SELECT NVL(R.VALOR_FRETE_TABELA, 0), NVL(R.VALOR_DESCARGA, 0), NVL(R.VALOR_PEDAGIO, 0), "
                           "       NVL(R.VALOR_SEGURO, 0), NVL(R.DESPESA_ADICIONAL_FRETE, 0), "
                           "       (SELECT MAX(NVL(I.TIPO_VALOR, 'P')) "
                           "          FROM ZELTA_VEN.TRANSPORTADORA_FRETE_VENDA TFV, ZELTA_VEN.CALCULO_FRETE CF, "
                           "               ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM I "
                           "         WHERE TFV.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
                           "           AND TFV.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND CF.ID_CALCULO_FRETE = TFV.ID_CALCULO_FRETE "
                           "           AND I.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO "
                           "           AND (I.ID_SETOR_ENTREGA IS NULL OR I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA)) "
                           "  FROM ZELTA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
            {entrada("ROMANEIO", romaneio)});
        if (carga.isEmpty()) return QVariant();
        const QVariantList& c = carga.first();
        const QList<PedidoFrete> lista = pedidos(call, romaneio);
        double pesoRateio = 0, pesoTotal = 0;
        for (const PedidoFrete& p : lista) {
            pesoTotal += p.pesoBruto;
            if (p.rateio != 0) pesoRateio += p.pesoBruto;
        }
        const double base = c.value(5).toString() == QLatin1String("F") ? c.value(0).toDouble() : c.value(0).toDouble() * pesoTotal;
        const double total = arredonda2(base + c.value(1).toDouble() + c.value(2).toDouble() + c.value(3).toDouble() +
                                        c.value(4).toDouble());
        for (const PedidoFrete& p : lista) {
            const double parte = p.rateio != 0 && pesoRateio > 0 ? arredonda2(total * p.pesoBruto / pesoRateio) : 0.0;
            db::Params valores{entrada("FRETE", parte), entrada("PEDIDO", p.pedido)};
            call.connection.execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = :FRETE "
                                                   " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                                    valores);
        }
        db::Params valores{entrada("TOTAL", total), entrada("ROMANEIO", romaneio)};
        call.connection.execute(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET VALOR_FRETE = :TOTAL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                                valores);
        return QVariant();
    };
    registry.add(automatico);

    Routine tipo;
    tipo.name = QStringLiteral("ZELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE");
    tipo.kind = Routine::Function;
    tipo.params = {numero("P_SEQUENCIAL_ROMANEIO")};
    tipo.returnType = SqlType::number(1, 0);
    tipo.body = [](RoutineCall& call) -> QVariant {
        return primeiro(call, QString::fromLatin1(kTabelaKm), {entrada("ROMANEIO", call.args.value(0))}).toInt() == 1 ? 1 : 0;
    };
    registry.add(tipo);

    Routine valor;
    valor.name = QStringLiteral("ZELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO");
    valor.kind = Routine::Function;
    valor.params = {numero("P_SEQUENCIAL_ROMANEIO")};
    valor.returnType = SqlType::number(15, 4);
    valor.body = [](RoutineCall& call) -> QVariant {
        return primeiro(
            call,
            QStringLiteral("SELECT MAX(V.VALOR_TARIFA) "
                           "  FROM ZELTA_VEN.ROMANEIO R, ZELTA_FRO.EQUIPAMENTO E, ZELTA_VEN.SETOR_ENTREGA S, "
                           "       ZELTA_VEN.TRANSPORTADORA_FRETE_VENDA TFV, ZELTA_VEN.CALCULO_FRETE CF, "
                           "       ZELTA_VEN.V_FRETE_DESTINO_FAIXA_KM V "
                           " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
                           "   AND S.ID_SETOR_ENTREGA (+) = R.ID_SETOR_ENTREGA "
                           "   AND TFV.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
                           "   AND TFV.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND CF.ID_CALCULO_FRETE = TFV.ID_CALCULO_FRETE "
                           "   AND V.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO AND V.CODIGO_TIPO = E.CODIGO_TIPO "
                           "   AND (V.ID_SETOR_ENTREGA IS NULL OR V.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA) "
                           "   AND DECODE(NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0), 0, NVL(S.DISTANCIA_KM, 0), R.KM_TOTAL_VIAGEM_ROTEIRIZACAO) "
                           "       BETWEEN V.DISTANCIA_INICIAL AND V.DISTANCIA_KM_VIAGEM"),
            {entrada("ROMANEIO", call.args.value(0))});
    };
    registry.add(valor);
}

} // namespace zelta::server
