#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param in(const char* nome, const QVariant& v) {
    return db::Param{QString::fromLatin1(nome), v, db::FieldType::Unknown, db::ParamDirection::In};
}

db::Result exec(db::Connection& c, const QString& sql, db::Params p) { return c.execute(sql, p); }
QVariant primeiro(db::Connection& c, const QString& sql, db::Params p) {
    return c.execute(sql, p).rows.value(0).value(0);
}

} // namespace

// gera_boleto_pefin(item): the title the slip of a debt-registry item is
// printed from. It copies the item's title (its own, else the first title it
// covers) with the item's number, dates, value and collection species, marks
// the item with it (SEQUENCIAL_TITULO_GERADO) and returns its key. The caller
// deletes it again once the slip is stored on the item.
void registerPkgSerasaPefinItem(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_ID_SERASA_PEFIN_ITEM"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::of(SqlType::Number);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Connection& c = call.connection;
        const QVariant item = call.args.value(0);
        const QVariant origem =
            primeiro(c,
                     QStringLiteral("SELECT NVL(P.SEQUENCIAL_TITULO_RECEBER, (SELECT MIN(D.SEQUENCIAL_TITULO_RECEBER) "
                                    "FROM ZELTA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D WHERE D.ID_SERASA_PEFIN_ITEM = "
                                    "P.ID_SERASA_PEFIN_ITEM)) FROM ZELTA_FIN.SERASA_PEFIN_ITEM P "
                                    "WHERE P.ID_SERASA_PEFIN_ITEM = :ITEM"),
                     {in("ITEM", item)});
        if (origem.isNull())
            throw db::DatabaseError(
                QStringLiteral("ORA-20001: Item PEFIN %1 sem título de origem.").arg(item.toString()), 20001);
        const QVariant novo = primeiro(c, QStringLiteral("SELECT ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"), {});
        exec(
            c,
            QStringLiteral(
                "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, "
                "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, MULTA, "
                "MORA_DIARIA, VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, CODIGO_EMPENHO, "
                "ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE, ORIGEM, "
                "MANUAL, SITUACAO_APROVACAO, USUARIO_CRIACAO, DATA_CRIACAO, OBSERVACAO) "
                "SELECT :NOVO, NVL(P.CODIGO_EMPRESA, T.CODIGO_EMPRESA), T.CODIGO_EMPRESA_LOCAL, "
                "NVL(P.NUMERO_TITULO, T.NUMERO_TITULO), T.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE, "
                "T.SEQUENCIAL_ESPECIE_TITULO, 1, T.MULTA, T.MORA_DIARIA, P.VALOR_BOLETO, "
                "NVL(P.DATA_EMISSAO, TRUNC(SYSDATE)), P.DATA_VENCIMENTO, P.DATA_VENCIMENTO, T.CODIGO_EMPENHO, "
                "NVL(P.ID_ESPECIE_COBRANCA, T.ID_ESPECIE_COBRANCA), T.CODIGO_BANCO, T.SEQUENCIAL_CONTA_CORRENTE, "
                "T.SEQ_CONTA_CORRESPONDENTE, T.ORIGEM, 1, 'A', USER, SYSDATE, "
                "'Boleto PEFIN do título ' || T.NUMERO_TITULO "
                "FROM ZELTA_FIN.SERASA_PEFIN_ITEM P, ZELTA_FIN.TITULO_RECEBER T "
                "WHERE P.ID_SERASA_PEFIN_ITEM = :ITEM AND T.SEQUENCIAL_TITULO_RECEBER = :ORIGEM"),
            {in("NOVO", novo), in("ITEM", item), in("ORIGEM", origem)});
        exec(c,
             QStringLiteral("UPDATE ZELTA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :NOVO "
                            "WHERE ID_SERASA_PEFIN_ITEM = :ITEM"),
             {in("NOVO", novo), in("ITEM", item)});
        return novo;
    };
    registry.add(r);
}

} // namespace zelta::server
