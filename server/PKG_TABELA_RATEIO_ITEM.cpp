// Apportionment tables: the invoice's or an item's financial distribution
// filled in one call from the lines of a table. What is still undistributed
// is spread over the lines by their percentages; rows already typed stay.
#include "server/StandIns.h"
#include "server/RotinasStandIn.h"

#include "platform/core/Decimal.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Result executa(RoutineCall& call, const QString& sql, const db::Params& binds) {
    db::Params p = binds;
    return call.connection.execute(sql, p);
}

db::Param bind(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

core::Decimal centavos(const core::Decimal& valor) { return valor.rounded(2, core::Rounding::HalfUp); }
core::Decimal numero(const QVariant& v) { return v.isNull() ? core::Decimal() : core::Decimal::fromVariant(v); }

struct Parcela {
    QVariant empenho, objeto, conta;
    core::Decimal valor;
};

// The shares of `base` for each line of the table, in line order; the last
// line takes the rounding rest, so the shares add up to the base to the cent.
// A table whose lines do not make 100% is refused: spreading it would leave
// part of the value undistributed and each new call would spread that again.
QList<Parcela> parcelas(RoutineCall& call, const QVariant& tabela, const core::Decimal& base) {
    const db::Result linhas = executa(call,
                                      QStringLiteral("SELECT T.CODIGO_EMPENHO, T.CODIGO_OBJETO_CUSTO, "
                                                     "NVL(T.CODIGO_CONTA_CONTABIL, E.CODIGO_CONTA_CONTABIL), T.PERCENTUAL "
                                                     "FROM ZELTA_GER.TABELA_RATEIO_ITEM T LEFT JOIN ZELTA_GER.EMPENHO E "
                                                     "ON E.CODIGO_EMPENHO = T.CODIGO_EMPENHO WHERE T.ID_TABELA_RATEIO = :TABELA "
                                                     "ORDER BY T.ID_TABELA_RATEIO_ITEM"),
                                      {bind("TABELA", tabela)});
    if (linhas.rows.isEmpty())
        throw db::DatabaseError(
            QStringLiteral("ORA-20001: Tabela de rateio %1 não encontrada ou sem itens.").arg(tabela.toString()), 20001);
    QList<Parcela> r;
    core::Decimal percentuais, distribuido;
    for (const QVariantList& l : linhas.rows) {
        Parcela p{l.value(0), l.value(1), l.value(2), centavos(base * numero(l.value(3)) / core::Decimal(100))};
        percentuais += numero(l.value(3));
        distribuido += p.valor;
        r << p;
    }
    if (percentuais != core::Decimal(100))
        throw db::DatabaseError(QStringLiteral("ORA-20001: Os percentuais da tabela de rateio %1 somam %2%, e não 100%.")
                                    .arg(tabela.toString(), percentuais.toString(4)),
                                20001);
    r.last().valor = centavos(r.last().valor + base - distribuido);
    return r;
}

// What a document's value still lacks, read by `sql` (one row, one value)
// and rounded to the cent; `ausente` when the document is not there.
core::Decimal falta(RoutineCall& call, const QString& sql, const db::Params& chave, const QString& ausente) {
    const db::Result r = executa(call, sql, chave);
    if (r.rows.isEmpty()) throw db::DatabaseError(QStringLiteral("ORA-20001: ") + ausente, 20001);
    return centavos(numero(r.rows.first().value(0)));
}

// Writes the table's share of `base` line by line (lines of no value left
// out) with `insere`, bound to `chave` and each line's commitment, cost
// object, account and value. The table is checked even when nothing is due.
void espalha(RoutineCall& call, const QVariant& tabela, const core::Decimal& base, const QString& insere,
             const db::Params& chave) {
    const QList<Parcela> lista = parcelas(call, tabela, base);
    if (base <= 0) return;
    for (const Parcela& p : lista) {
        if (p.valor.isZero()) continue;
        db::Params b = chave;
        b << bind("EMPENHO", p.empenho) << bind("OBJETO", p.objeto) << bind("CONTA", p.conta)
          << bind("VALOR", p.valor.toVariant());
        executa(call, insere, b);
    }
}

void incluirNotaEntradaCusto(RoutineCall& call) {
    const QVariant tabela = call.args.value(0), nota = call.args.value(1);
    const db::Params chave{bind("NOTA", nota)};
    espalha(call, tabela,
            falta(call,
                  QStringLiteral("SELECT NVL(N.VALOR_TOTAL, 0) - (SELECT NVL(SUM(C.VALOR), 0) FROM "
                                 "ZELTA_MAT.NOTA_ENTRADA_CUSTO C WHERE C.SEQUENCIAL_NOTA_ENTRADA = :NOTA) "
                                 "FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                  chave, QStringLiteral("Nota de entrada %1 não encontrada.").arg(nota.toString())),
            QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES "
                           "(ZELTA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :NOTA, :EMPENHO, :OBJETO, :CONTA, :VALOR, 'M')"),
            chave);
}

void incluirDistribuicaoEntrada(RoutineCall& call) {
    const QVariant tabela = call.args.value(0), almoxarifado = call.args.value(1), material = call.args.value(2),
                   nota = call.args.value(3);
    const db::Params chave{bind("NOTA", nota), bind("MATERIAL", material), bind("ALMOX", almoxarifado)};
    const db::Result item = executa(call,
                                    QStringLiteral("SELECT SUM(NVL(VALOR_TOTAL, 0) + NVL(DESPESAS_ACESSORIAS, 0) + NVL(VALOR_FRETE, 0) "
                                                   "- NVL(DESCONTO_NOTA, 0)) FROM ZELTA_MAT.ITEM_ENTRADA "
                                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_MATERIAL = :MATERIAL "
                                                   "AND NVL(CODIGO_ALMOXARIFADO, -1) = NVL(:ALMOX, -1)"),
                                    chave);
    if (item.rows.isEmpty() || item.rows.first().value(0).isNull())
        throw db::DatabaseError(QStringLiteral("ORA-20001: Item do material %1 não encontrado na nota de entrada %2.")
                                    .arg(material.toString(), nota.toString()),
                                20001);
    const core::Decimal ja = numero(executa(call,
                              QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_MATERIAL = :MATERIAL "
                                             "AND NVL(CODIGO_ALMOXARIFADO, -1) = NVL(:ALMOX, -1)"),
                              chave)
                          .rows.value(0)
                          .value(0));
    const core::Decimal base = centavos(numero(item.rows.first().value(0)) - ja);
    const QList<Parcela> lista = parcelas(call, tabela, base);
    if (base <= 0) return;
    for (const Parcela& p : lista) {
        if (p.valor.isZero()) continue;
        db::Params b = chave;
        b << bind("EMPENHO", p.empenho) << bind("OBJETO", p.objeto) << bind("VALOR", p.valor.toVariant());
        executa(call,
                QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                               "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                               "VALOR) VALUES (ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL, :NOTA, :MATERIAL, :ALMOX, "
                               ":EMPENHO, :OBJETO, :VALOR)"),
                b);
    }
}

// A payable title's distribution from a table: what the title's value still
// lacks is spread over the table's lines (the commitment's and cost object's
// of each line), on top of the lines already typed.
void incluirCustoTituloPagar(RoutineCall& call) {
    const QVariant tabela = call.args.value(0), titulo = call.args.value(1);
    const db::Params chave{bind("TITULO", titulo)};
    espalha(call, tabela,
            falta(call,
                  QStringLiteral("SELECT NVL(T.VALOR, 0) - (SELECT NVL(SUM(C.VALOR), 0) FROM "
                                 "ZELTA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = :TITULO) "
                                 "FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                  chave, QStringLiteral("Título a pagar %1 não encontrado.").arg(titulo.toString())),
            QStringLiteral("INSERT INTO ZELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                           "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES "
                           "(ZELTA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :TITULO, :EMPENHO, :OBJETO, :VALOR, 'M')"),
            chave);
}

}  // namespace

void registerPkgTabelaRateioItem(RoutineRegistry& registry) {
    registry.add(procedimento("ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO",
                              {server::numero("P_ID_TABELA_RATEIO"), server::numero("P_SEQUENCIAL_NOTA_ENTRADA")},
                              incluirNotaEntradaCusto));
    registry.add(procedimento("ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA",
                              {server::numero("P_ID_TABELA_RATEIO"), server::numero("P_CODIGO_ALMOXARIFADO"),
                               server::numero("P_CODIGO_MATERIAL"), server::numero("P_SEQUENCIAL_NOTA_ENTRADA")},
                              incluirDistribuicaoEntrada));
    registry.add(procedimento("ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR",
                              {server::numero("P_ID_TABELA_RATEIO"), server::numero("P_SEQUENCIAL_TITULO_PAGAR")},
                              incluirCustoTituloPagar));
}

}  // namespace zelta::server
