// Stand-ins of the server routines the bank-slip run calls: the open and
// updated value of a receivable title, its nosso-número, its instalment
// text, the payee code of remittances and the digits of a text.
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

#include <QRegularExpression>

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param parametro(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

db::Result executa(db::Connection& c, const QString& sql, db::Params p) { return c.execute(sql, p); }
QVariant valor(db::Connection& c, const QString& sql, db::Params p) { return executa(c, sql, std::move(p)).rows.value(0).value(0); }

// The title's value less everything received on it (0 for an unknown title).
core::Decimal valorAberto(db::Connection& c, const QVariant& titulo) {
    return core::Decimal::fromVariant(
        valor(c,
              QStringLiteral("SELECT NVL(MAX(VALOR), 0) - ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(:TITULO) "
                             "FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
              {parametro("TITULO", titulo)}));
}

} // namespace

// VALOR_ABERTO(title, date): the value less what was received. VALOR_ATUALIZADO
// (title, date): the open value, plus the title's fine (MULTA, a percentage)
// and its daily interest (MORA_DIARIA, an amount) for each day the date is past
// the due date. GERANOSSONUMERO(title): the next number of the range of the
// title's account (its own, else its bank's default; the bank's own range when
// the bank numbers with TIPO_NUMERACAO_BOLETO "B") into NUMERO_TITULO_BANCO,
// refusing a number past the range's end. PARCELA(title): the instalment
// after the last "/" or "-" of the title's number, as three digits ("001"
// when none). PKG_REMESSA.FORMATA_CODIGO_CEDENTE(bank, code): the code's
// digits. ZELTA.SO_NUMERO(text): the digits of the text.
void registerCobranca(RoutineRegistry& registry) {
    const SqlType numero = SqlType::of(SqlType::Number);
    const SqlType data = SqlType::of(SqlType::Date);

    registry.add(funcao("ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
                        {{QStringLiteral("P_TITULO"), db::ParamDirection::In, numero},
                         {QStringLiteral("P_DATA"), db::ParamDirection::In, data}},
                        SqlType::number(15, 2), [](RoutineCall& call) -> QVariant {
                            return valorAberto(call.connection, call.args.value(0)).toVariant();
                        }));

    registry.add(funcao(
        "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO",
        {{QStringLiteral("P_TITULO"), db::ParamDirection::In, numero},
         {QStringLiteral("P_DATA"), db::ParamDirection::In, data}},
        SqlType::number(15, 2), [](RoutineCall& call) -> QVariant {
            const core::Decimal aberto = valorAberto(call.connection, call.args.value(0));
            const QVariantList t =
                executa(
                    call.connection,
                    QStringLiteral("SELECT TRUNC(:DATA) - TRUNC(DATA_VENCIMENTO), NVL(MULTA, 0), NVL(MORA_DIARIA, 0) "
                                   "FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                    db::Params{parametro("DATA", call.args.value(1)), parametro("TITULO", call.args.value(0))})
                    .rows.value(0);
            if (t.isEmpty() || t.value(0).isNull()) return aberto.toVariant();
            const core::Decimal atraso = core::Decimal::fromVariant(t.value(0));
            if (atraso <= core::Decimal(0) || aberto <= core::Decimal(0)) return aberto.toVariant();
            const core::Decimal total = aberto + aberto * core::Decimal::fromVariant(t.value(1)) / core::Decimal(100) +
                                        atraso * core::Decimal::fromVariant(t.value(2));
            return total.rounded(2, core::Rounding::HalfUp).toVariant();
        }));

    Routine nosso;
    nosso.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO");
    nosso.kind = Routine::Procedure;
    nosso.params = {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), db::ParamDirection::In, numero}};
    nosso.body = [](RoutineCall& call) -> QVariant {
        db::Connection& c = call.connection;
        const QVariant titulo = call.args.value(0);
        const QVariantList conta =
            executa(c, QStringLiteral("SELECT B.CODIGO_BANCO, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE), "
                                     "B.TIPO_NUMERACAO_BOLETO FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.BANCO B "
                                     "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO AND B.CODIGO_BANCO = T.CODIGO_BANCO"),
                      db::Params{parametro("TITULO", titulo)})
                .rows.value(0);
        if (conta.isEmpty())
            throw db::DatabaseError(QStringLiteral("ORA-20001: O título %1 não tem banco de cobrança.").arg(titulo.toString()), 20001);
        const bool doBanco = conta.value(2).toString() == QLatin1String("B");
        const QString tabela = doBanco ? QStringLiteral("ZELTA_FIN.BANCO") : QStringLiteral("ZELTA_FIN.CONTA_CORRENTE");
        const QString chave = doBanco ? QStringLiteral("CODIGO_BANCO") : QStringLiteral("SEQUENCIAL_CONTA_CORRENTE");
        const QVariant id = doBanco ? conta.value(0) : conta.value(1);
        const QString inicio = doBanco ? QStringLiteral("1") : QStringLiteral("NVL(NOSSO_NUMERO_INI, 1)");
        const QVariantList faixa =
            executa(c, QStringLiteral("SELECT NVL(PROXIMO_NOSSO_NUMERO, %1), NOSSO_NUMERO_FIM FROM %2 WHERE %3 = :ID FOR UPDATE")
                          .arg(inicio, tabela, chave),
                      db::Params{parametro("ID", id)})
                .rows.value(0);
        if (faixa.isEmpty())
            throw db::DatabaseError(QStringLiteral("ORA-20001: Conta de cobrança do título %1 não encontrada.").arg(titulo.toString()),
                                    20001);
        const qint64 proximo = faixa.value(0).toLongLong();
        if (!faixa.value(1).isNull() && proximo > faixa.value(1).toLongLong())
            throw db::DatabaseError(QStringLiteral("ORA-20001: A faixa de nosso-número acabou."), 20001);
        executa(c, QStringLiteral("UPDATE %1 SET PROXIMO_NOSSO_NUMERO = :PROXIMO WHERE %2 = :ID").arg(tabela, chave),
                  db::Params{parametro("PROXIMO", proximo + 1), parametro("ID", id)});
        executa(c, QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :NUMERO "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                  db::Params{parametro("NUMERO", QString::number(proximo)), parametro("TITULO", titulo)});
        return QVariant();
    };
    registry.add(nosso);

    registry.add(funcao("ZELTA_FIN.PARCELA", {{QStringLiteral("P_TITULO"), db::ParamDirection::In, numero}},
                        SqlType::text(3), [](RoutineCall& call) -> QVariant {
                            const QString numeroTitulo =
                                valor(call.connection,
                                      QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER "
                                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                      {parametro("TITULO", call.args.value(0))})
                                    .toString();
                            static const QRegularExpression parcela(QStringLiteral("[/-](\\d{1,3})\\s*$"));
                            const QRegularExpressionMatch m = parcela.match(numeroTitulo);
                            return m.hasMatch() ? m.captured(1).rightJustified(3, u'0') : QStringLiteral("001");
                        }));

    auto digitos = [](const QVariant& texto) -> QVariant {
        if (texto.isNull()) return QVariant();
        QString s = texto.toString();
        s.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return s.isEmpty() ? QVariant() : QVariant(s);
    };
    registry.add(funcao("ZELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE",
                        {{QStringLiteral("P_BANCO"), db::ParamDirection::In, numero},
                         {QStringLiteral("P_CODIGO"), db::ParamDirection::In, SqlType::text()}},
                        SqlType::text(30), [digitos](RoutineCall& call) { return digitos(call.args.value(1)); }));
}

} // namespace zelta::server
