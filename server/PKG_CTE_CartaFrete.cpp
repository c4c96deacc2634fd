#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(CT-e): the incoming
// invoice that pays the CT-e's freight letters to the subcontracted carrier,
// one per letter, for the letter's total, tied to it by SEQUENCIAL_CARTA_FRETE.
// A CT-e without a letter gets nothing.
void registerPkgCteCartaFrete(RoutineRegistry& registry) {
    Routine gera;
    gera.name = QStringLiteral("ZELTA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE");
    gera.kind = Routine::Procedure;
    gera.params = {{QStringLiteral("P_ID_CTE"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    gera.body = [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("ID_CTE"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result cartas = call.connection.execute(
            QStringLiteral("SELECT CF.SEQUENCIAL_CARTA_FRETE, C.CODIGO_EMPRESA, C.NUMERO_DOCUMENTO, NVL(CF.TOTAL_SUBCONTRATACAO, 0)"
                           "  FROM ZELTA_FIS.CTE_CARTA_FRETE CF, ZELTA_FIS.CTE C"
                           " WHERE C.ID_CTE = CF.ID_CTE AND CF.ID_CTE = :ID_CTE"
                           " ORDER BY CF.SEQUENCIAL_CARTA_FRETE"),
            p);
        for (const QVariantList& carta : cartas.rows) {
            db::Params v;
            const char* nomes[] = {"CARTA", "EMPRESA", "NUMERO", "VALOR"};
            for (int i = 0; i < 4; ++i)
                v << db::Param{QString::fromLatin1(nomes[i]), carta.value(i), db::FieldType::Unknown, db::ParamDirection::In};
            call.connection.execute(
                QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, TOTAL_PRODUTOS,"
                               " VALOR_SERVICO, SEQUENCIAL_CARTA_FRETE)"
                               " VALUES (ZELTA_MAT.SQ_NOTA_ENTRADA.NEXTVAL, :EMPRESA, :NUMERO, 0, :VALOR, :CARTA)"),
                v);
        }
        return QVariant();
    };
    registry.add(gera);
}

} // namespace zelta::server
