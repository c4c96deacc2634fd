#include "server/StandIns.h"

#include <QStringList>

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(id): the
// numbers of the payable titles a VAT-retention receipt covers, in title
// order and separated by ", "; null for a receipt without titles.
void registerPkgComprovanteRetencaoIva(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_ID_RELACIONAMENTO_RETENCAO_IVA"), db::ParamDirection::In, SqlType::number()}};
    r.returnType = SqlType::text(4000);
    r.body = [](RoutineCall& call) -> QVariant {
        const QVariant id = call.args.value(0);
        if (id.isNull() || !id.isValid()) return QVariant();
        db::Params busca{db::Param{QStringLiteral("ID"), id, db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result titulos = call.connection.execute(
            QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_PAGAR WHERE ID_RELACIONAMENTO_RETENCAO_IVA = :ID"
                           " ORDER BY NUMERO_TITULO, SEQUENCIAL_TITULO_PAGAR"),
            busca);
        QStringList numeros;
        for (const QVariantList& linha : titulos.rows) numeros << linha.value(0).toString();
        return numeros.isEmpty() ? QVariant() : QVariant(numeros.join(QStringLiteral(", ")));
    };
    registry.add(r);
}

} // namespace zelta::server
