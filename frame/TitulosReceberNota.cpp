#include "frame/TitulosReceberNota.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"

namespace zelta {

void RecusaTitulosRecebidosNota(const QVariant& nota, const QString& numero) {
    const int recebidos =
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER T "
                                         " WHERE (T.SEQUENCIAL_NOTA_SAIDA = :NOTA OR T.SEQUENCIAL_TITULO_RECEBER IN "
                                         "        (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
                                         "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                         "          WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA)) "
                                         "   AND ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0"),
                          {{QStringLiteral("NOTA"), nota}}, 0, DataBaseName())
            .toInt();
    if (recebidos > 0) throw Exception(QStringLiteral("A nota fiscal %1 possui título a receber baixado.").arg(numero));
}

} // namespace zelta
