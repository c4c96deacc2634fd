#include "receivables/U_Recebimento_Especie.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace zelta {

QString VerificaEspecieTipoBaixa(int tipoBaixa, const QList<qint64>& titulos) {
    LimpaClausulaIn(1);
    if (titulos.isEmpty()) return {};
    for (qint64 t : titulos) InsereClausulaIn(1, double(t));
    db::Query q(DataBaseName());
    q.sql().setText(
        QStringLiteral("SELECT DISTINCT tr.sequencial_titulo_receber, tb.codigo_tipo_baixa,\n"
                       "       tr.id_especie_cobranca, tr.numero_titulo\n"
                       "  FROM zelta_fin.titulo_receber tr, zelta_fin.tipo_baixa_especie_cobranca tb\n"
                       " WHERE tr.id_especie_cobranca = tb.id_especie_cobranca\n"
                       "   AND tb.codigo_tipo_baixa = :codigo_tipo_baixa\n"
                       "   AND tr.sequencial_titulo_receber IN (SELECT numero FROM zelta.clausula_in\n"
                       "                                         WHERE chave = 1)\n"
                       " ORDER BY tr.sequencial_titulo_receber"));
    q.paramByName(QStringLiteral("codigo_tipo_baixa")).setAsInteger(tipoBaixa);
    q.open();
    QStringList numeros;
    for (q.first(); !q.eof(); q.next()) numeros << q.fieldByName(QStringLiteral("NUMERO_TITULO")).asString();
    if (numeros.isEmpty()) return {};
    return QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ") +
           numeros.join(QStringLiteral(", ")) + QStringLiteral("!");
}

} // namespace zelta
