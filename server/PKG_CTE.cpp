// The server's side of the firm's own transport bills (ZELTA_FIS.PKG_CTE):
// the situation names the lists show, the database's cancellation of a bill,
// and undoing the billing of a bill still in typing.
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include <QHash>
#include <initializer_list>
#include <utility>

namespace zelta::server {

using namespace db::oracompat;

namespace {

using Binds = std::initializer_list<std::pair<const char*, QVariant>>;

db::Result executa(RoutineCall& call, const char* sql, Binds binds = {}) {
    db::Params p;
    for (const auto& [nome, valor] : binds)
        p.append(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return call.connection.execute(QString::fromUtf8(sql), p);
}

QVariant valor(RoutineCall& call, const char* sql, Binds binds = {}) {
    return executa(call, sql, binds).rows.value(0).value(0);
}

[[noreturn]] void erroAplicacao(const QString& mensagem) {
    throw db::DatabaseError(QStringLiteral("ORA-20001: ") + mensagem, 20001);
}

// The bill's situation; refuses an unknown bill.
QString situacaoCTe(RoutineCall& call, const QVariant& idCte) {
    const db::Result r = executa(call, "SELECT NVL(SITUACAO, 'D') FROM ZELTA_FIS.CTE WHERE ID_CTE = :ID", {{"ID", idCte}});
    if (r.rows.isEmpty()) erroAplicacao(QStringLiteral("CTe %1 não encontrado.").arg(idCte.toString()));
    return r.rows.first().value(0).toString();
}

// A bill whose titles have received money keeps them: the receipt must be undone first.
void exigeTitulosEmAberto(RoutineCall& call, const QVariant& idCte) {
    if (valor(call,
              "SELECT COUNT(*) FROM ZELTA_FIS.CTE_TITULO_RECEBER CT WHERE CT.ID_CTE = :ID "
              "   AND ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(CT.SEQUENCIAL_TITULO_RECEBER) > 0",
              {{"ID", idCte}})
            .toInt() > 0)
        erroAplicacao(QStringLiteral("O CTe %1 possui título a receber baixado.").arg(idCte.toString()));
}

void excluiTitulos(RoutineCall& call, const QVariant& idCte) {
    executa(call,
            "DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
            "(SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = :ID)",
            {{"ID", idCte}});
    executa(call, "DELETE FROM ZELTA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = :ID", {{"ID", idCte}});
}

// Undoes a bill in typing: its titles and groups go, the trip's orders it
// billed are free to be billed again, and the bill itself is removed.
void desfaturaCTe(RoutineCall& call, const QVariant& idViagem, const QVariant& idCte) {
    const QString situacao = situacaoCTe(call, idCte);
    if (situacao != QLatin1String("D"))
        erroAplicacao(QStringLiteral("Somente é permitido desfazer o faturamento de CTe em digitação (CTe %1).").arg(idCte.toString()));
    exigeTitulosEmAberto(call, idCte);
    excluiTitulos(call, idCte);
    if (idViagem.isNull() || idViagem.toDouble() <= 0)
        executa(call, "UPDATE ZELTA_FIS.CTE_VIAGEM_PEDIDO SET ID_CTE = NULL WHERE ID_CTE = :ID", {{"ID", idCte}});
    else
        executa(call, "UPDATE ZELTA_FIS.CTE_VIAGEM_PEDIDO SET ID_CTE = NULL WHERE ID_CTE = :ID AND ID_CTE_VIAGEM = :V",
                {{"ID", idCte}, {"V", idViagem}});
    for (const char* sql : {"DELETE FROM ZELTA_FIS.CTE_DOCUMENTO WHERE ID_CTE = :ID",
                            "DELETE FROM ZELTA_FIS.CTE_DOCUMENTO_OUTROS WHERE ID_CTE = :ID",
                            "DELETE FROM ZELTA_FIS.CTE_COMPONENTE WHERE ID_CTE = :ID", "DELETE FROM ZELTA_FIS.CTE_CARGA WHERE ID_CTE = :ID",
                            "DELETE FROM ZELTA_FIS.CTE_SEGURO WHERE ID_CTE = :ID",
                            "DELETE FROM ZELTA_FIS.CTE_DOCUMENTO_ANTERIOR WHERE ID_CTE = :ID",
                            "DELETE FROM ZELTA_FIS.CTE_MULTIMODAL WHERE ID_CTE = :ID",
                            "DELETE FROM ZELTA_FIS.CTE_COMPLEMENTO WHERE ID_CTE = :ID",
                            "DELETE FROM ZELTA_FIS.CTE_VALE_PEDAGIO WHERE ID_CTE = :ID",
                            "DELETE FROM ZELTA_FIS.CTE_VEICULO WHERE ID_CTE = :ID", "DELETE FROM ZELTA_FIS.CTE_MOTORISTA WHERE ID_CTE = :ID"})
        executa(call, sql, {{"ID", idCte}});
    executa(call, "DELETE FROM ZELTA_FIS.CTE WHERE ID_CTE = :ID", {{"ID", idCte}});
}

} // namespace

// ZELTA_FIS.PKG_CTE:
//  DESCRICAO_SITUACAO(letter): the name of a bill's situation; an unknown one as it is.
//  CANCELAR_CTE(bill, date, 'C'): the database's side of cancelling an
//    authorised bill (or one found cancelled at the manager): its receivable
//    titles go and the cancellation date is kept; the situation itself is
//    recorded by the caller. Refused for an unknown bill, one in typing and
//    one whose titles received money. With 'G' (a denied bill) the titles go
//    the same way and no cancellation date is written.
//  DESFATURAR_CTE(trip, bill) and DESFATURAR_CTE_ROMANEIO(0, bill): undo the
//    billing of a bill in typing (of that trip, or of a load's trips); refused
//    for a bill in any other situation or with received titles.
void registerPkgCte(RoutineRegistry& registry) {
    Routine descricao;
    descricao.name = QStringLiteral("ZELTA_FIS.PKG_CTE.DESCRICAO_SITUACAO");
    descricao.kind = Routine::Function;
    descricao.params = {{QStringLiteral("P_SITUACAO"), db::ParamDirection::In, SqlType::text()}};
    descricao.returnType = SqlType::text(100);
    descricao.body = [](RoutineCall& call) -> QVariant {
        const QVariant v = call.args.value(0);
        if (v.isNull()) return QVariant();
        static const QHash<QString, QString> nomes{
            {QStringLiteral("D"), QStringLiteral("Digitação")}, {QStringLiteral("P"), QStringLiteral("Processamento")},
            {QStringLiteral("A"), QStringLiteral("Autorizado")}, {QStringLiteral("C"), QStringLiteral("Cancelado")},
            {QStringLiteral("G"), QStringLiteral("Denegado")},  {QStringLiteral("R"), QStringLiteral("Rejeitado")},
        };
        const QString letra = v.toString().trimmed().toUpper();
        return nomes.value(letra, v.toString());
    };
    registry.add(descricao);

    registry.add(procedimento("ZELTA_FIS.PKG_CTE.CANCELAR_CTE",
                              {numero("P_ID_CTE"), {QStringLiteral("P_DATA_CANCELAMENTO"), db::ParamDirection::In, SqlType::of(SqlType::Date)},
                               {QStringLiteral("P_SITUACAO"), db::ParamDirection::In, SqlType::text()}},
                              [](RoutineCall& call) -> QVariant {
                                  const QVariant idCte = call.args.value(0);
                                  if (situacaoCTe(call, idCte) == QLatin1String("D"))
                                      erroAplicacao(QStringLiteral("O CTe %1 está em digitação e não pode ser cancelado.").arg(idCte.toString()));
                                  exigeTitulosEmAberto(call, idCte);
                                  excluiTitulos(call, idCte);
                                  // A denied bill keeps no cancellation date: it was never in force.
                                  if (call.args.value(2).toString().trimmed().toUpper() != QLatin1String("G"))
                                      executa(call,
                                              "UPDATE ZELTA_FIS.CTE SET DATA_CANCELAMENTO = NVL(:D, SYSDATE) WHERE "
                                              "ID_CTE = :ID",
                                              {{"D", call.args.value(1)}, {"ID", idCte}});
                                  return {};
                              }));
    registry.add(procedimento("ZELTA_FIS.PKG_CTE.DESFATURAR_CTE", {numero("P_ID_VIAGEM"), numero("P_ID_CTE")},
                              [](RoutineCall& call) -> QVariant {
                                  desfaturaCTe(call, call.args.value(0), call.args.value(1));
                                  return {};
                              }));
    registry.add(procedimento("ZELTA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO", {numero("P_ID_VIAGEM"), numero("P_ID_CTE")},
                              [](RoutineCall& call) -> QVariant {
                                  desfaturaCTe(call, QVariant(), call.args.value(1));
                                  return {};
                              }));
}

} // namespace zelta::server
