// Stand-ins of the server routines the receivable settlement reads:
//  PKG_TITULO_RECEBER.VALOR_MULTA(title, date): once the date is past the due
//    date, the open value times the title's fine (MULTA, a percentage), to the
//    cent; 0 before.
//  PKG_TITULO_RECEBER.VALOR_MORA(title, date): the days past the due date
//    times the daily interest (MORA_DIARIA, an amount), to the cent; 0 before.
//  Both are the parts VALOR_ATUALIZADO adds to the open value.
//  PKG_TIPO_BAIXA.PERMISSAO_USUARIO(kind): 1 when the database user is granted
//    the kind (a row of TIPO_BAIXA_USUARIO), else 0.
//  PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(kind, account): 1 when the kind may
//    deposit into the account (a row of TIPO_BAIXA_CONTA_CORRENTE), else 0.
//  The row triggers of RECEBIMENTO_FATURA, RECEBIMENTO_TITULO and
//    RECEBIMENTO_TITULO_CHEQUE: a new
//    settlement adds its net value to the title's VALOR_RECEBIDO (what came in)
//    and, once the settled gross values cover the title's value, settles the title on the
//    settlement's date (DATA_BAIXA, USUARIO_BAIXA, CODIGO_TIPO_BAIXA).
//    A removed settlement row takes its net value back from the title and
//    opens it again once the rest no longer covers it.
//  The row triggers of ITEM_CONVERSAO_RECEBER: an origin item of a conversion
//    made by the settlement (ORIGEM null) settles its title's open value with
//    a RECEBIMENTO_FATURA row of the conversion's kind and date (a title
//    already settled is left as it is); removing the
//    item removes that row again; removing a destination item of such a
//    conversion deletes the title it made, refusing one already settled, with
//    a stored slip or in a bordero.
//  PKG_CHEQUE_PRE.EXCLUIR(cheque): see registerBaixaTituloReceber.
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"
#include "server/SaldoTituloReceber.h"

#include "platform/core/Decimal.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param parametro(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

RoutineParam data(const char* nome) {
    return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::of(SqlType::Date)};
}

// What a new settlement row does to its title.
void baixaTitulo(TriggerCall& call) {
    db::Connection& c = call.connection;
    db::Params chave{parametro("TITULO", call.newValue(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")))};
    const QVariantList t = c.execute(QStringLiteral("SELECT NVL(VALOR, 0), DATA_BAIXA FROM ZELTA_FIN.TITULO_RECEBER"
                                                    " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                     chave)
                               .rows.value(0);
    if (t.isEmpty()) return;
    const bool quitado =
        t.value(1).isNull() && valorRecebidoTitulo(c, chave.first().value) >= core::Decimal::fromVariant(t.value(0));
    db::Params p = chave;
    p.push_back(parametro("LIQUIDO", call.newValue(QStringLiteral("VALOR_LIQUIDO"))));
    p.push_back(parametro("TIPO", call.newValue(QStringLiteral("CODIGO_TIPO_BAIXA"))));
    QString sql = QStringLiteral(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = NVL(VALOR_RECEBIDO, 0) + "
        "NVL(:LIQUIDO, 0), CODIGO_TIPO_BAIXA = NVL(:TIPO, CODIGO_TIPO_BAIXA)");
    if (quitado) {
        sql += QStringLiteral(", DATA_BAIXA = TRUNC(:DATA), USUARIO_BAIXA = USER");
        p.push_back(parametro("DATA", call.newValue(QStringLiteral("DATA"))));
    }
    c.execute(sql + QStringLiteral(" WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), p);
}

void baixaConversao(TriggerCall& call) {
    const QVariant titulo = call.newValue(QStringLiteral("SEQUENCIAL_TITULO_ORIGEM"));
    if (titulo.isNull() || !call.newValue(QStringLiteral("ORIGEM")).isNull()) return;
    db::Params p{parametro("CONVERSAO", call.newValue(QStringLiteral("SEQUENCIAL_CONVERSAO"))),
                 parametro("TITULO", titulo)};
    // The open value settled by the conversion's kind, as any settlement row.
    call.connection.execute(
        QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA,"
                       " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA)"
                       " SELECT ZELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, :TITULO, C.CODIGO_TIPO_BAIXA,"
                       " ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:TITULO, C.DATA),"
                       " ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:TITULO, C.DATA), TRUNC(NVL(C.DATA, SYSDATE))"
                       "   FROM ZELTA_FIN.CONVERSAO_TITULO_RECEBER C"
                       "  WHERE C.SEQUENCIAL_CONVERSAO = :CONVERSAO AND C.CODIGO_TIPO_BAIXA IS NOT NULL"
                       "    AND EXISTS (SELECT 1 FROM ZELTA_FIN.TITULO_RECEBER T"
                       "                 WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO AND T.DATA_BAIXA IS NULL)"),
        p);
}

// A removed origin item takes back the conversion's settlement of its title.
void estornaConversao(TriggerCall& call) {
    const QVariant titulo = call.oldValue(QStringLiteral("SEQUENCIAL_TITULO_ORIGEM"));
    if (titulo.isNull() || !call.oldValue(QStringLiteral("ORIGEM")).isNull()) return;
    db::Params p{parametro("TITULO", titulo)};
    call.connection.execute(
        QStringLiteral(
            "DELETE FROM ZELTA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"
            " AND CODIGO_TIPO_BAIXA IN (SELECT CODIGO_TIPO_BAIXA FROM ZELTA_FIN.TIPO_BAIXA WHERE TIPO = 'V')"),
        p);
}

// A removed destination item of a settlement's conversion takes the title it
// made with it, so cancelling the conversion leaves its debt once, in the
// origin titles it reopens. A made title that has been settled, even in part,
// or whose slip was stored or that went into a bordero, is refused: the
// statement fails and the conversion stays whole.
void excluiTituloConvertido(TriggerCall& call) {
    const QVariant titulo = call.oldValue(QStringLiteral("SEQUENCIAL_TITULO_DESTINO"));
    if (titulo.isNull() || !call.oldValue(QStringLiteral("ORIGEM")).isNull()) return;
    db::Connection& c = call.connection;
    db::Params chave{parametro("TITULO", titulo)};
    const QVariantList t =
        c.execute(QStringLiteral("SELECT NUMERO_TITULO, DATA_BAIXA, SEQUENCIAL_BORDERO,"
                                 " (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO B"
                                 "   WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
                                 "  FROM ZELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                  chave)
            .rows.value(0);
    if (t.isEmpty()) return;
    const QString numero =
        t.value(0).toString().trimmed().isEmpty() ? titulo.toString() : t.value(0).toString().trimmed();
    auto recusa = [&](const char* motivo) {
        throw db::DatabaseError(
            QStringLiteral("ORA-20001: A conversão não pode ser cancelada: o título %1 gerado por ela %2.")
                .arg(numero, QString::fromUtf8(motivo)),
            20001);
    };
    if (!t.value(1).isNull() || valorRecebidoTitulo(c, titulo) > core::Decimal(0)) recusa("já tem baixa");
    if (t.value(3).toInt() > 0) recusa("já tem boleto gerado");
    if (!t.value(2).isNull()) recusa("está em borderô");
    c.execute(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), chave);
}

// A removed settlement row takes its net value back; the title opens again
// once what is left no longer covers it.
void estornaBaixa(TriggerCall& call) {
    db::Connection& c = call.connection;
    const QVariant titulo = call.oldValue(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    db::Params chave{parametro("TITULO", titulo)};
    db::Params p{parametro("TITULO", titulo), parametro("LIQUIDO", call.oldValue(QStringLiteral("VALOR_LIQUIDO")))};
    c.execute(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = NVL(VALOR_RECEBIDO, 0) - NVL(:LIQUIDO, 0)"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
        p);
    if (core::Decimal::fromVariant(
            c.execute(
                 QStringLiteral(
                     "SELECT NVL(VALOR, 0) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                 chave)
                .rows.value(0)
                .value(0)) > valorRecebidoTitulo(c, titulo))
        c.execute(QStringLiteral(
                      "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, USUARIO_BAIXA = NULL,"
                      " CODIGO_TIPO_BAIXA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND DATA_BAIXA IS NOT NULL"),
                  chave);
}

QVariant conta(RoutineCall& call, const char* sql, db::Params p) {
    return call.connection.execute(QString::fromLatin1(sql), p).rows.value(0).value(0).toInt() > 0 ? 1 : 0;
}

} // namespace

void registerBaixaTituloReceber(RoutineRegistry& registry) {
    registry.add(funcao(
        "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {numero("P_TITULO"), data("P_DATA")}, SqlType::number(15, 2),
        [](RoutineCall& call) -> QVariant {
            return valoresTituloReceber(call.connection, call.args.value(0), call.args.value(1)).multa.toVariant();
        }));
    registry.add(funcao(
        "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA", {numero("P_TITULO"), data("P_DATA")}, SqlType::number(15, 2),
        [](RoutineCall& call) -> QVariant {
            return valoresTituloReceber(call.connection, call.args.value(0), call.args.value(1)).mora.toVariant();
        }));
    registry.add(funcao("ZELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", {numero("P_CODIGO_TIPO_BAIXA")},
                        SqlType::number(1), [](RoutineCall& call) -> QVariant {
                            return conta(
                                call,
                                "SELECT COUNT(*) FROM ZELTA_FIN.TIPO_BAIXA_USUARIO "
                                " WHERE CODIGO_TIPO_BAIXA = :TIPO AND UPPER(USUARIO) = UPPER(:USUARIO)",
                                {parametro("TIPO", call.args.value(0)), parametro("USUARIO", call.session.userName)});
                        }));
    registry.add(funcao("ZELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE",
                        {numero("P_CODIGO_TIPO_BAIXA"), numero("P_SEQUENCIAL_CONTA_CORRENTE")}, SqlType::number(1),
                        [](RoutineCall& call) -> QVariant {
                            return conta(
                                call,
                                "SELECT COUNT(*) FROM ZELTA_FIN.TIPO_BAIXA_CONTA_CORRENTE "
                                " WHERE CODIGO_TIPO_BAIXA = :TIPO AND SEQUENCIAL_CONTA_CORRENTE = :CONTA",
                                {parametro("TIPO", call.args.value(0)), parametro("CONTA", call.args.value(1))});
                        }));
    // PKG_CHEQUE_PRE.EXCLUIR(cheque): cancels a pre-dated cheque's settlement.
    // The cheque and its links go; a settlement row no other cheque pays goes
    // with them (its title opens again by the row triggers). A cheque already
    // cleared (DATA_BAIXA set) or unknown is refused and nothing changes.
    Routine exclui;
    exclui.name = QStringLiteral("ZELTA_FIN.PKG_CHEQUE_PRE.EXCLUIR");
    exclui.kind = Routine::Procedure;
    exclui.params = {{QStringLiteral("P_SEQUENCIAL_CHEQUE_PRE"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    exclui.body = [](RoutineCall& call) -> QVariant {
        db::Params p{parametro("CHEQUE", call.args.value(0))};
        const db::Result cheque = call.connection.execute(
            QStringLiteral("SELECT DATA_BAIXA FROM ZELTA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"), p);
        if (cheque.rows.isEmpty())
            throw db::DatabaseError(
                QStringLiteral("ORA-20001: Cheque pré-datado %1 não cadastrado.").arg(call.args.value(0).toString()),
                20001);
        if (!cheque.rows.first().value(0).isNull())
            throw db::DatabaseError(QStringLiteral("ORA-20001: Cheque pré-datado %1 já foi baixado e não pode ser "
                                                   "excluído.")
                                        .arg(call.args.value(0).toString()),
                                    20001);
        const db::Result linhas = call.connection.execute(
            QStringLiteral("SELECT DISTINCT ID_RECEBIMENTO_TITULO_CHEQUE FROM ZELTA_FIN.LINK_RECEBIMENTO_CHEQUE"
                           " WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"),
            p);
        call.connection.execute(
            QStringLiteral("DELETE FROM ZELTA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"), p);
        for (const QVariantList& l : linhas.rows) {
            db::Params r{parametro("LINHA", l.value(0))};
            call.connection.execute(
                QStringLiteral("DELETE FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE ="
                               " :LINHA AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.LINK_RECEBIMENTO_CHEQUE L"
                               " WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = :LINHA)"),
                r);
        }
        call.connection.execute(
            QStringLiteral("DELETE FROM ZELTA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"), p);
        return QVariant();
    };
    registry.add(exclui);

    for (const char* tabela :
         {"ZELTA_FIN.RECEBIMENTO_FATURA", "ZELTA_FIN.RECEBIMENTO_TITULO", "ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"}) {
        TableTrigger t;
        t.name = QStringLiteral("TRG_BAIXA_%1").arg(QString::fromLatin1(tabela).section(QLatin1Char('.'), 1));
        t.table = QString::fromLatin1(tabela);
        t.events = TriggerCall::Insert;
        t.columns = {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("VALOR_LIQUIDO"),
                     QStringLiteral("DATA"), QStringLiteral("CODIGO_TIPO_BAIXA")};
        t.body = baixaTitulo;
        registry.addTrigger(t);
        TableTrigger e = t;
        e.name = QStringLiteral("TRG_ESTORNO_%1").arg(QString::fromLatin1(tabela).section(QLatin1Char('.'), 1));
        e.events = TriggerCall::Delete;
        e.columns = {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("VALOR_LIQUIDO")};
        e.body = estornaBaixa;
        registry.addTrigger(e);
    }
    TableTrigger conversao;
    conversao.name = QStringLiteral("TRG_BAIXA_ITEM_CONVERSAO_RECEBER");
    conversao.table = QStringLiteral("ZELTA_FIN.ITEM_CONVERSAO_RECEBER");
    conversao.events = TriggerCall::Insert;
    conversao.columns = {QStringLiteral("SEQUENCIAL_CONVERSAO"), QStringLiteral("SEQUENCIAL_TITULO_ORIGEM"),
                         QStringLiteral("ORIGEM")};
    conversao.body = baixaConversao;
    registry.addTrigger(conversao);
    conversao.name = QStringLiteral("TRG_ESTORNO_ITEM_CONVERSAO_RECEBER");
    conversao.events = TriggerCall::Delete;
    conversao.body = estornaConversao;
    registry.addTrigger(conversao);
    conversao.name = QStringLiteral("TRG_EXCLUI_DESTINO_CONVERSAO_RECEBER");
    conversao.columns = {QStringLiteral("SEQUENCIAL_TITULO_DESTINO"), QStringLiteral("ORIGEM")};
    conversao.body = excluiTituloConvertido;
    registry.addTrigger(conversao);
}

} // namespace zelta::server
