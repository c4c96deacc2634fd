// The walk of a complement invoice back to its origin, shared by the list
// windows of both incoming-invoice families.
#include "incoming/list/U_BuscaNFOrigem.h"

#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Novo_p.h"
#include "platform/db/Query.h"

#include <QSet>

namespace zelta::notaentrada {

TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem& origem) {
    TRetornoNFOrigem atual = origem;
    QSet<qlonglong> visitadas{origem.sequencial_nota_entrada.toLongLong()};
    for (;;) {
        db::Query q(DataBaseName(), QStringLiteral("Q_BuscaNFOrigem"));
        q.open(QString::fromUtf8(kSqlBuscaNFOrigem), {{QStringLiteral("CODIGO_EMPRESA"), atual.codigo_empresa},
                                                      {QStringLiteral("NOTA_COMPLEMENTO"), atual.Nota_Complemento},
                                                      {QStringLiteral("SERIE_COMPLEMENTO"), atual.Serie_Complemento},
                                                      {QStringLiteral("DEVOLUCAO"), atual.devolucao},
                                                      {QStringLiteral("CLI_FOR"), atual.cod_cli_for}});
        if (q.isEmpty()) return atual;
        const qlonglong sequencial = q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger();
        // A chain that comes back to an invoice already walked has no origin
        // further on: the last new invoice found is the answer.
        if (visitadas.contains(sequencial)) return atual;
        visitadas.insert(sequencial);
        atual.sequencial_nota_entrada = sequencial;
        atual.codigo_empresa = q.fieldByName("CODIGO_EMPRESA").value();
        atual.Nota_Entrada = q.fieldByName("NOTA_ENTRADA").value();
        atual.Serie = q.fieldByName("SERIE").asString();
        atual.Nota_Complemento = q.fieldByName("NOTA_COMPLEMENTO").value();
        atual.Serie_Complemento = q.fieldByName("SERIE_COMPLEMENTO").asString();
        atual.cod_cli_for = q.fieldByName("COD_CLI_FOR").value();
        atual.devolucao = int(q.fieldByName("DEVOLUCAO").asInteger());
    }
}

} // namespace zelta::notaentrada
