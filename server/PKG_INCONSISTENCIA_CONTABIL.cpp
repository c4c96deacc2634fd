#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// The accounting integration keeps, per session, the inconsistencies of the
// last failed posting (a list of maps with CODIGO_EMPRESA, DATA, CHAVE,
// ESPECIE, DOCUMENTO and DESCRICAO_ERRO); grava_inconsistencia writes them into
// ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO and zera_inconsistencia forgets them.
void registerPkgInconsistenciaContabil(RoutineRegistry& registry) {
    Routine grava;
    grava.name = QStringLiteral("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
    grava.kind = Routine::Procedure;
    grava.body = [](RoutineCall& call) {
        const QVariantList pending = call.session.packageState.value(QString::fromLatin1(kInconsistencias)).toList();
        for (const QVariant& item : pending) {
            const QVariantMap row = item.toMap();
            db::Params p;
            for (const char* column : {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"})
                p.append(db::Param{QString::fromLatin1(column), row.value(QString::fromLatin1(column)), db::FieldType::Unknown, db::ParamDirection::In});
            call.connection.execute(QStringLiteral("INSERT INTO ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
                                                   "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:CODIGO_EMPRESA, :DATA, :CHAVE, :ESPECIE, "
                                                   ":DOCUMENTO, :DESCRICAO_ERRO)"),
                                    p);
        }
        call.session.packageState.remove(QString::fromLatin1(kInconsistencias));
        return QVariant();
    };
    registry.add(grava);

    Routine zera;
    zera.name = QStringLiteral("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
    zera.kind = Routine::Procedure;
    zera.body = [](RoutineCall& call) {
        call.session.packageState.remove(QString::fromLatin1(kInconsistencias));
        return QVariant();
    };
    registry.add(zera);
}

} // namespace zelta::server
