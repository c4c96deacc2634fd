#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// A function of one row id (an incoming invoice's, a returned item's) whose
// value is the first column of `sql` run with :NOTA bound to the id (null
// when there is no row).
Routine funcaoDaNota(const char* nome, SqlType retorno, const char* sql) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_NOTA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = retorno;
    const QString texto = QString::fromLatin1(sql);
    r.body = [texto](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("NOTA"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result r = call.connection.execute(texto, p);
        return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    };
    return r;
}

} // namespace

// Server functions the incoming-invoice layouts read:
//  ZELTA_MAT.F_NATUREZA_OPERACAO(invoice): the invoice's nature of operation code.
//  ZELTA_MAT.NATUREZA_DEVOLUCAO(invoice): the nature its category returns
//    goods under, else the invoice's own nature.
//  ZELTA_MAT.F_BASE_ICMS / F_VALOR_ICMS / F_VALOR_IPI(invoice): the sums of
//    the items' ICMS base, ICMS and IPI (0 for an invoice without items).
//  ZELTA_MAT.F_ALIQUOTA_ICMS(invoice): the highest ICMS rate of its items (0
//    without items).
//  ZELTA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR / VALOR_ICMS_SUBSTITUICAO_ENTR(invoice):
//    the sums of the items' ICMS substitution base and value (0 without items).
//  ZELTA.POS(text, character): the character's first position in the text
//    (from 1), 0 when it is not there or either is null.
//  ZELTA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(returned item): the lot
//    numbers the item brings back, in the order they were recorded, joined
//    by ", "; null without lots.
void registerFuncoesNotaEntrada(RoutineRegistry& registry) {
    Routine pos;
    pos.name = QStringLiteral("ZELTA.POS");
    pos.kind = Routine::Function;
    pos.params = {{QStringLiteral("P_TEXTO"), db::ParamDirection::In, SqlType::of(SqlType::Text)},
                  {QStringLiteral("P_CARACTER"), db::ParamDirection::In, SqlType::of(SqlType::Text)}};
    pos.returnType = SqlType::of(SqlType::Number);
    pos.body = [](RoutineCall& call) -> QVariant {
        const QString texto = call.args.value(0).toString();
        const QString procura = call.args.value(1).toString();
        if (texto.isEmpty() || procura.isEmpty())
            return 0;
        return int(texto.indexOf(procura)) + 1;
    };
    registry.add(pos);
    registry.add(funcaoDaNota("ZELTA_MAT.F_NATUREZA_OPERACAO", SqlType::of(SqlType::Number),
                              "SELECT CODIGO_NATUREZA_OPERACAO FROM ZELTA_MAT.NOTA_ENTRADA "
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    registry.add(funcaoDaNota("ZELTA_MAT.NATUREZA_DEVOLUCAO", SqlType::of(SqlType::Number),
                              "SELECT NVL(C.CODIGO_NATUREZA_DEVOLUCAO, N.CODIGO_NATUREZA_OPERACAO) "
                              "  FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C "
                              " WHERE C.CODIGO_CATEGORIA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA "
                              "   AND N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    registry.add(funcaoDaNota("ZELTA_MAT.F_BASE_ICMS", SqlType::number(15, 2),
                              "SELECT NVL(SUM(BASE_ICMS), 0) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    registry.add(funcaoDaNota("ZELTA_MAT.F_VALOR_ICMS", SqlType::number(15, 2),
                              "SELECT NVL(SUM(VALOR_ICMS), 0) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    registry.add(funcaoDaNota("ZELTA_MAT.F_ALIQUOTA_ICMS", SqlType::of(SqlType::Number),
                              "SELECT NVL(MAX(ALIQUOTA_ICMS), 0) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    registry.add(funcaoDaNota("ZELTA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", SqlType::number(15, 2),
                              "SELECT NVL(SUM(BASE_CALCULO_ICMS_ST), 0) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    registry.add(funcaoDaNota("ZELTA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", SqlType::number(15, 2),
                              "SELECT NVL(SUM(VALOR_ICMS_ST), 0) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    registry.add(funcaoDaNota("ZELTA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE", SqlType::of(SqlType::Text),
                              "SELECT LISTAGG(NUMERO_LOTE, ', ') WITHIN GROUP (ORDER BY ID_DEVOLUCAO_CLIENTE_ITEM_LOTE) "
                              "  FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE WHERE ID_DEVOLUCAO_CLIENTE_ITEM = :NOTA"));
    registry.add(funcaoDaNota("ZELTA_MAT.F_VALOR_IPI", SqlType::number(15, 2),
                              "SELECT NVL(SUM(VALOR_IPI), 0) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
}

} // namespace zelta::server
