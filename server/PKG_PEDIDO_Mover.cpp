#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include <QStringList>

namespace zelta::server {

using namespace db::oracompat;

namespace {

[[noreturn]] void recusa(const QString& texto) {
    throw db::DatabaseError(QStringLiteral("ORA-20010: ") + texto, 20010);
}

// Inserts a copy of each row of `tabela` that `filtro` selects, with the columns of `troca` set to new values
// (an expression each, over the bind :ANTIGO, the row's own key).
void copiaLinhas(RoutineCall& call, const QString& tabela, const QString& chave, const QString& filtro,
                 const QVariant& valorFiltro, const QList<std::pair<QString, QString>>& troca,
                 const std::function<QVariant()>& novaChave, QList<std::pair<QVariant, QVariant>>* chaves = nullptr) {
    const db::Result linhas =
        executaSql(call, QStringLiteral("SELECT * FROM %1 WHERE %2 = :F ORDER BY %3").arg(tabela, filtro, chave),
                {{"F", valorFiltro}});
    QStringList colunas, valores;
    int posChave = -1;
    for (int i = 0; i < linhas.columns.size(); ++i) {
        const QString nome = linhas.columns[i].name;
        if (nome.compare(chave, Qt::CaseInsensitive) == 0) posChave = i;
        colunas << nome;
        QString valor = QStringLiteral(":C%1").arg(i);
        for (const auto& [coluna, expressao] : troca)
            if (nome.compare(coluna, Qt::CaseInsensitive) == 0) valor = expressao;
        valores << valor;
    }
    const QString insere =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(u','), valores.join(u','));
    for (const QVariantList& linha : linhas.rows) {
        const QVariant nova = novaChave();
        db::Params p;
        for (int i = 0; i < linha.size(); ++i) {
            const QVariant v = i == posChave ? nova : linha[i];
            p.push_back(db::Param{QStringLiteral("C%1").arg(i), v, db::FieldType::Unknown, db::ParamDirection::In});
        }
        call.connection.execute(insere, p);
        if (chaves) chaves->append({linha.value(posChave), nova});
    }
}

QVariant proximo(RoutineCall& call, const char* sequencia) {
    db::Params nenhum;
    const db::Result r = call.connection.execute(
        QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(QString::fromLatin1(sequencia)), nenhum);
    return r.rows.value(0).value(0);
}

} // namespace

// ZELTA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(order, target company): the order
// is recreated in the target company as a new order (its own key and number,
// no load, the same header, items and remarks) and cancelled where it was.
// A cancelled order, one in a load, an unknown one or a move to its own
// company is refused.
void registerPkgPedidoMover(RoutineRegistry& registry) {
    registry.add(procedimento(
        "ZELTA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA",
        {numero("P_SEQUENCIAL_PEDIDO"), numero("P_CODIGO_EMPRESA_DESTINO")}, [](RoutineCall& call) {
            const QVariant pedido = call.args.value(0), destino = call.args.value(1);
            const db::Result atual =
                executaSql(call,
                        QStringLiteral("SELECT CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.PEDIDO "
                                       " WHERE SEQUENCIAL_PEDIDO = :P"),
                        {{"P", pedido}});
            if (atual.rows.isEmpty()) recusa(QStringLiteral("Pedido não encontrado."));
            const QVariantList& linha = atual.rows.first();
            if (linha.value(1).toString() == QLatin1String("C")) recusa(QStringLiteral("Pedido cancelado."));
            if (linha.value(2).toDouble() > 0) recusa(QStringLiteral("Pedido adicionado em romaneio."));
            if (linha.value(0).toDouble() == destino.toDouble())
                recusa(QStringLiteral("A empresa destino é a empresa do pedido."));
            if (executaSql(call, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                        {{"E", destino}})
                    .rows.value(0)
                    .value(0)
                    .toInt() == 0)
                recusa(QStringLiteral("Empresa destino não encontrada."));

            const QVariant novo = proximo(call, "ZELTA_VEN.SQ_PEDIDO");
            const QString novoTexto = novo.toString();
            copiaLinhas(call, QStringLiteral("ZELTA_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"),
                        QStringLiteral("SEQUENCIAL_PEDIDO"), pedido,
                        {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("%1").arg(destino.toString())},
                         {QStringLiteral("NUMERO_PEDIDO"), novoTexto},
                         {QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("NULL")},
                         {QStringLiteral("DATA_CRIACAO"), QStringLiteral("SYSDATE")}},
                        [&] { return novo; });
            copiaLinhas(call, QStringLiteral("ZELTA_VEN.ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                        QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, {{QStringLiteral("SEQUENCIAL_PEDIDO"), novoTexto}},
                        [&] { return proximo(call, "ZELTA_VEN.SQ_ITEM_PEDIDO"); });
            executaSql(call,
                    QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C'"
                                   " WHERE SEQUENCIAL_PEDIDO = :P"),
                    {{"P", pedido}});
        }));
}

} // namespace zelta::server
