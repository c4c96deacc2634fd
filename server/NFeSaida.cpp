#include "server/NFeSaida.h"

#include "platform/core/CheckDigit.h"

namespace zelta::server {

ChaveNFe chaveAcessoNFe(db::Connection& conexao, const QVariant& notaSaida, const QVariant& idNfe) {
    db::Params p{db::Param{QStringLiteral("NS"), notaSaida, db::FieldType::Unknown, db::ParamDirection::In}};
    const QString chave = conexao.execute(QStringLiteral("SELECT ZELTA_MAT.CHAVE_ACESSO_NFE(:NS, 'S') FROM DUAL"), p)
                              .rows.value(0)
                              .value(0)
                              .toString();
    if (chave.size() != 44) return {};
    const qlonglong codigo = 10000000 + idNfe.toLongLong() % 90000000;
    const QString base = chave.left(35) + QString::number(codigo);
    return {base + QString::number(core::digitoModulo11(base)), codigo};
}

QString tipoPagamentoNFe(const QString& tipoEspecie) {
    if (tipoEspecie == QLatin1String("CO")) return QStringLiteral("15");
    if (tipoEspecie == QLatin1String("CA")) return QStringLiteral("05");
    return QStringLiteral("99");
}

} // namespace zelta::server
