#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// valor_recebido_todos(title): everything received on a receivable title, in
// whatever way it was settled: the net amounts of its bank settlements
// (RECEBIMENTO_TITULO), of its invoice settlements (RECEBIMENTO_FATURA) and of
// its cheque settlements (RECEBIMENTO_TITULO_CHEQUE), nulls as 0. A title
// without receipts, or an unknown one, has received 0.
Routine valorRecebidoTodos() {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::number(15, 2);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{
            db::Param{QStringLiteral("TITULO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        const QVariant total =
            call.connection
                .execute(
                    QStringLiteral("SELECT NVL((SELECT SUM(NVL(VALOR_LIQUIDO, 0)) FROM ZELTA_FIN.RECEBIMENTO_TITULO "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) + "
                                   "NVL((SELECT SUM(NVL(VALOR_LIQUIDO, 0)) FROM ZELTA_FIN.RECEBIMENTO_FATURA "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) + "
                                   "NVL((SELECT SUM(NVL(VALOR_LIQUIDO, 0)) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) TOTAL FROM DUAL"),
                    p)
                .rows.value(0)
                .value(0);
        return total.isNull() ? QVariant(0.0) : QVariant(total.toDouble());
    };
    return r;
}

// codigo_transacao(title, kind): the settlement transaction of that kind
// (TRANSACAO_TIPO_BAIXA.TIPO) that settled the title, the latest when it took
// part in several; null when none did.
Routine codigoTransacao() {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_TIPO"), db::ParamDirection::In, SqlType::text()}};
    r.returnType = SqlType::of(SqlType::Number);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{
            db::Param{QStringLiteral("TITULO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In},
            db::Param{QStringLiteral("TIPO"), call.args.value(1), db::FieldType::Unknown, db::ParamDirection::In}};
        return call.connection
            .execute(QStringLiteral("SELECT MAX(E.ID_TRANSACAO) FROM ZELTA_FIN.TRANSACAO_BAIXAS_EFETUADAS E, "
                                    "ZELTA_FIN.TRANSACAO_TIPO_BAIXA T WHERE T.ID_TRANSACAO = E.ID_TRANSACAO "
                                    "AND E.SEQUENCIAL_TITULO_RECEBER = :TITULO AND T.TIPO = :TIPO"),
                     p)
            .rows.value(0)
            .value(0);
    };
    return r;
}

db::Param in(const char* nome, const QVariant& v) {
    return db::Param{QString::fromLatin1(nome), v, db::FieldType::Unknown, db::ParamDirection::In};
}

db::Result exec(db::Connection& c, const QString& sql, db::Params p) { return c.execute(sql, p); }
QVariant primeiro(db::Connection& c, const QString& sql, db::Params p) { return c.execute(sql, p).rows.value(0).value(0); }

// possui_retirada_banco(title): 1 when the title carries the instruction that
// takes it back from the bank (the company's CODIGO_INSTRUCAO_CANCELAMENTO of
// the sales parameters), else 0.
Routine possuiRetiradaBanco() {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::of(SqlType::Number);
    r.body = [](RoutineCall& call) -> QVariant {
        return primeiro(call.connection,
                        QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_VEN.PARAMETROS P, "
                                       "ZELTA_FIN.INSTRUCAO_TITULO IT, ZELTA_FIN.INSTRUCAO_COBRANCA IC "
                                       "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                                       "AND IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                       "AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
                                       "AND IC.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO"),
                        {in("TITULO", call.args.value(0))})
                           .toInt() > 0
                   ? 1
                   : 0;
    };
    return r;
}

// The titles a substitute or complementary slip made from the title.
const char* const kDestinosBoleto =
    "SELECT D.SEQUENCIAL_TITULO_DESTINO FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER O, ZELTA_FIN.ITEM_CONVERSAO_RECEBER D "
    " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :TITULO AND O.ORIGEM = 'B' AND D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO "
    "   AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL";

// gera_titulo_complementar(title, number, accounting item, species, bank,
// account, due date, process "C"/"S", value "VA" open or "VT" updated): a new
// title of the same company, customer, agent and title species for the
// title's open (or updated) value, a conversion (ORIGEM "B") from the title to
// it, and the old title settled today. A title already converted so, or one
// with nothing open, is refused.
Routine geraTituloComplementar() {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR");
    r.kind = Routine::Procedure;
    const SqlType n = SqlType::of(SqlType::Number);
    r.params = {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), db::ParamDirection::In, n},
                {QStringLiteral("P_NUMERO_TITULO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_CONTA_CONTABIL"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_ESPECIE_COBRANCA"), db::ParamDirection::In, n},
                {QStringLiteral("P_BANCO"), db::ParamDirection::In, n},
                {QStringLiteral("P_CONTA_CORRENTE"), db::ParamDirection::In, n},
                {QStringLiteral("P_DATA_VENCIMENTO"), db::ParamDirection::In, SqlType::of(SqlType::Date)},
                {QStringLiteral("P_ORIGEM_PROCESSO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_TIPO_VALOR"), db::ParamDirection::In, SqlType::text()}};
    r.body = [](RoutineCall& call) -> QVariant {
        db::Connection& c = call.connection;
        const QVariant titulo = call.args.value(0);
        if (!exec(c, QString::fromLatin1(kDestinosBoleto), {in("TITULO", titulo)}).rows.isEmpty())
            throw db::DatabaseError(QStringLiteral("ORA-20001: O título já possui boleto substituto ou complementar gerado."), 20001);
        const QString tipo = call.args.value(8).toString() == QLatin1String("VA") ? QStringLiteral("VALOR_ABERTO")
                                                                                 : QStringLiteral("VALOR_ATUALIZADO");
        const QVariant valor = primeiro(
            c, QStringLiteral("SELECT ZELTA_FIN.PKG_TITULO_RECEBER.%1(:TITULO, SYSDATE) FROM DUAL").arg(tipo), {in("TITULO", titulo)});
        if (valor.isNull() || !(valor.toDouble() > 0))
            throw db::DatabaseError(QStringLiteral("ORA-20001: O título não possui valor em aberto."), 20001);
        const QVariant novo = primeiro(c, QStringLiteral("SELECT ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"), {});
        exec(c, QStringLiteral(
                      "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                      "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, MULTA, "
                      "MORA_DIARIA, VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, CODIGO_EMPENHO, "
                      "ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ORIGEM, MANUAL, SITUACAO_APROVACAO, "
                      "USUARIO_CRIACAO, DATA_CRIACAO, OBSERVACAO) "
                      "SELECT :NOVO, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, :NUMERO, T.CODIGO_CLIENTE, "
                      "T.CODIGO_REPRESENTANTE, T.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_INDICE, T.MULTA, T.MORA_DIARIA, :VALOR, "
                      "TRUNC(SYSDATE), TRUNC(:VENCIMENTO), TRUNC(:VENCIMENTO), :EMPENHO, :ESPECIE, :BANCO, :CONTA, T.ORIGEM, 0, "
                      "'A', USER, SYSDATE, DECODE(:PROCESSO, 'S', 'Boleto substituto do título ', "
                      "'Boleto complementar do título ') || T.NUMERO_TITULO "
                      "FROM ZELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                  {in("NOVO", novo), in("NUMERO", call.args.value(1)), in("VALOR", valor), in("VENCIMENTO", call.args.value(6)),
                   in("EMPENHO", call.args.value(2)), in("ESPECIE", call.args.value(3)), in("BANCO", call.args.value(4)),
                   in("CONTA", call.args.value(5)), in("PROCESSO", call.args.value(7)), in("TITULO", titulo)});
        const QVariant conversao = primeiro(c, QStringLiteral("SELECT ZELTA_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL"), {});
        exec(c, QStringLiteral("INSERT INTO ZELTA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
                                 "SELECT :CONVERSAO, TRUNC(SYSDATE), CODIGO_CLIENTE FROM ZELTA_FIN.TITULO_RECEBER "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                  {in("CONVERSAO", conversao), in("TITULO", titulo)});
        exec(c, QStringLiteral("INSERT INTO ZELTA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                                 "SEQUENCIAL_TITULO_ORIGEM, ORIGEM) VALUES (ZELTA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, "
                                 ":CONVERSAO, :TITULO, 'B')"),
                  {in("CONVERSAO", conversao), in("TITULO", titulo)});
        exec(c, QStringLiteral("INSERT INTO ZELTA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                                 "SEQUENCIAL_TITULO_DESTINO, ORIGEM) VALUES (ZELTA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, "
                                 ":CONVERSAO, :NOVO, 'B')"),
                  {in("CONVERSAO", conversao), in("NOVO", novo)});
        exec(c, QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                  {in("TITULO", titulo)});
        return {};
    };
    return r;
}

// exclui_titulo_complementar(title): undoes the slip conversion of the title:
// the titles it made, the conversion, and the old title's settlement. A made
// title whose slip was stored is refused.
Routine excluiTituloComplementar() {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR");
    r.kind = Routine::Procedure;
    r.params = {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.body = [](RoutineCall& call) -> QVariant {
        db::Connection& c = call.connection;
        const QVariant titulo = call.args.value(0);
        const db::Params p{in("TITULO", titulo)};
        if (primeiro(c, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN (") +
                            QString::fromLatin1(kDestinosBoleto) + u')',
                     p)
                .toInt() > 0)
            throw db::DatabaseError(QStringLiteral("ORA-20001: O boleto do título gerado já foi impresso."), 20001);
        const QString conversoes = QStringLiteral(
            "SELECT SEQUENCIAL_CONVERSAO FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :TITULO "
            "AND ORIGEM = 'B'");
        exec(c, QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (") +
                      QString::fromLatin1(kDestinosBoleto) + u')',
                  p);
        exec(c, QStringLiteral("DELETE FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO IN (") + conversoes +
                      QStringLiteral(") AND SEQUENCIAL_TITULO_ORIGEM IS NULL"),
                  p);
        exec(c, QStringLiteral("DELETE FROM ZELTA_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO IN (") + conversoes +
                      u')',
                  p);
        exec(c, QStringLiteral("DELETE FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :TITULO "
                                 "AND ORIGEM = 'B'"),
                  p);
        exec(c, QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), p);
        return {};
    };
    return r;
}

} // namespace

// formatanumerotituloreceber(company, number, instalment, separator, format):
// the title number trimmed, then, for an instalment above 0, the separator
// (the company's SEPARADOR_SUFIXO_PARCELA of ZELTA_FIN.PARAMETROS when none is
// given, else "-") and the instalment, zero-padded to the format's length
// when a format is given.
void registerPkgTituloReceber(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_NUMERO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_PARCELA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_SEPARADOR"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_FORMATO"), db::ParamDirection::In, SqlType::text()}};
    r.returnType = SqlType::text(30);
    r.body = [](RoutineCall& call) -> QVariant {
        const QString numero = call.args.value(1).toString().trimmed();
        const QVariant parcelaValor = call.args.value(2);
        const int parcela = parcelaValor.isNull() ? 0 : parcelaValor.toInt();
        if (parcela <= 0) return numero.isEmpty() ? QVariant() : QVariant(numero);
        QString separador = call.args.value(3).toString();
        if (separador.isEmpty()) {
            db::Params p{db::Param{QStringLiteral("EMPRESA"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
            separador = call.connection
                            .execute(QStringLiteral("SELECT SEPARADOR_SUFIXO_PARCELA FROM ZELTA_FIN.PARAMETROS "
                                                    "WHERE CODIGO_EMPRESA = :EMPRESA"),
                                     p)
                            .rows.value(0).value(0).toString();
            if (separador.isEmpty()) separador = QStringLiteral("-");
        }
        const QString formato = call.args.value(4).toString();
        const QString textoParcela = QString::number(parcela).rightJustified(int(formato.size()), u'0');
        return numero + separador + textoParcela;
    };
    registry.add(r);

    registry.add(valorRecebidoTodos());
    registry.add(codigoTransacao());
    registry.add(possuiRetiradaBanco());
    registry.add(geraTituloComplementar());
    registry.add(excluiTituloComplementar());
}

} // namespace zelta::server
