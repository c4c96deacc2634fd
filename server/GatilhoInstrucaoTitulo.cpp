#include "server/StandIns.h"

#include "platform/core/Decimal.h"

#include <QDate>
#include <QDateTime>

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param parametro(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

db::Result executa(db::Connection& c, const QString& sql, db::Params p) { return c.execute(sql, p); }

QVariantList linha(db::Connection& c, const char* sql, db::Params p) {
    return executa(c, QString::fromLatin1(sql), std::move(p)).rows.value(0);
}

[[noreturn]] void recusa(const QString& texto) {
    throw db::DatabaseError(QStringLiteral("ORA-20001: ") + texto, 20001);
}

// The title column an updating instruction changes, by the field it names
// and the kind of its complement: "T" the discount (a percentage), "V" a
// rebate added to the title's, "L" the local company; a date complement
// otherwise moves the due date. Empty: the instruction changes nothing here.
struct Alteracao {
    QString coluna;
    bool data = false;
    bool soma = false;
};

Alteracao alteracaoDe(const QString& campo, const QString& tipoComplemento) {
    if (campo == QLatin1String("T")) return {QStringLiteral("DESCONTO")};
    if (campo == QLatin1String("V")) return {QStringLiteral("ABATIMENTO"), false, true};
    if (campo == QLatin1String("L")) return {QStringLiteral("CODIGO_EMPRESA_LOCAL")};
    if (campo.isEmpty() && tipoComplemento == QLatin1String("D")) return {QStringLiteral("DATA_VENCIMENTO"), true};
    return {};
}

QVariant valorDoComplemento(const Alteracao& a, const QString& complemento, const QString& instrucao) {
    const QString texto = complemento.trimmed();
    if (a.data) {
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            recusa(QStringLiteral("Complemento \"%1\" da instrução %2 não é uma data.").arg(texto, instrucao));
        return QDateTime(d, QTime(0, 0));
    }
    const std::optional<core::Decimal> n = core::Decimal::tryParse(texto);
    if (!n || *n < 0)
        recusa(QStringLiteral("Complemento \"%1\" da instrução %2 não é um valor.").arg(texto, instrucao));
    return n->toVariant();
}

void aplica(TriggerCall& call) {
    db::Connection& c = call.connection;
    const QVariant id = call.newValue(QStringLiteral("ID_INSTRUCAO_TITULO"));
    const QVariant titulo = call.newValue(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    const QVariantList ic = linha(c,
                                  "SELECT NVL(ATUALIZA_TITULO, 0), CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, DESCRICAO "
                                  "FROM ZELTA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = :IC",
                                  {parametro("IC", call.newValue(QStringLiteral("ID_INSTRUCAO_COBRANCA")))});
    if (ic.isEmpty() || ic.value(0).toInt() != 1) return;
    const Alteracao a =
        alteracaoDe(ic.value(1).toString().trimmed().toUpper(), ic.value(2).toString().trimmed().toUpper());
    if (a.coluna.isEmpty()) return;
    const QVariant novo =
        valorDoComplemento(a, call.newValue(QStringLiteral("COMPLEMENTO")).toString(), ic.value(3).toString());
    // The column names come from the table above, never from the row.
    const QVariantList atual =
        executa(c,
                QStringLiteral("SELECT %1 FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T "
                               "FOR UPDATE")
                    .arg(a.coluna),
                {parametro("T", titulo)})
            .rows.value(0);
    if (atual.isEmpty()) recusa(QStringLiteral("Título %1 não encontrado.").arg(titulo.toString()));
    const QVariant anterior = atual.value(0);
    executa(c,
            QStringLiteral(
                "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO_ALTERACAO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
                "COLUNA, NUMERO_ANTERIOR, DATA_ANTERIOR) VALUES (:ID, :T, :COLUNA, :NUMERO, :DATA)"),
            {parametro("ID", id), parametro("T", titulo), parametro("COLUNA", a.coluna),
             parametro("NUMERO", a.data ? QVariant() : anterior), parametro("DATA", a.data ? anterior : QVariant())});
    const QString valor = a.soma ? QStringLiteral("NVL(%1, 0) + :VALOR").arg(a.coluna) : QStringLiteral(":VALOR");
    executa(c,
            QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET %1 = %2 WHERE SEQUENCIAL_TITULO_RECEBER = :T")
                .arg(a.coluna, valor),
            {parametro("VALOR", novo), parametro("T", titulo)});
}

void desfaz(TriggerCall& call) {
    db::Connection& c = call.connection;
    const QVariant id = call.oldValue(QStringLiteral("ID_INSTRUCAO_TITULO"));
    const QVariantList alt = linha(c,
                                   "SELECT COLUNA, NUMERO_ANTERIOR, DATA_ANTERIOR, SEQUENCIAL_TITULO_RECEBER "
                                   "FROM ZELTA_FIN.INSTRUCAO_TITULO_ALTERACAO WHERE ID_INSTRUCAO_TITULO = :ID",
                                   {parametro("ID", id)});
    if (alt.isEmpty()) return;
    const QString coluna = alt.value(0).toString();
    // Only the columns this trigger writes come back.
    static const QStringList kColunas{QStringLiteral("DESCONTO"), QStringLiteral("ABATIMENTO"),
                                      QStringLiteral("CODIGO_EMPRESA_LOCAL"), QStringLiteral("DATA_VENCIMENTO")};
    if (!kColunas.contains(coluna)) recusa(QStringLiteral("Alteração de título inválida: %1.").arg(coluna));
    const QVariant anterior = coluna == QLatin1String("DATA_VENCIMENTO") ? alt.value(2) : alt.value(1);
    executa(c,
            QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET %1 = :VALOR WHERE SEQUENCIAL_TITULO_RECEBER = :T")
                .arg(coluna),
            {parametro("VALOR", anterior), parametro("T", alt.value(3))});
    executa(c, QStringLiteral("DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO_ALTERACAO WHERE ID_INSTRUCAO_TITULO = :ID"),
            {parametro("ID", id)});
}

} // namespace

// The row trigger of ZELTA_FIN.INSTRUCAO_TITULO that applies, in the same
// transaction, what an instruction of a kind with ATUALIZA_TITULO 1 changes
// in its title (see alteracaoDe), keeping the former value; deleting the
// instruction restores it. The window deletes such instructions latest first,
// so each restore meets the value its instruction left. A complement that
// does not fit its column fails the statement with ORA-20001, which rolls
// the instruction back.
void registerGatilhoInstrucaoTitulo(RoutineRegistry& registry) {
    TableTrigger t;
    t.name = QStringLiteral("ZELTA_FIN.TRG_INSTRUCAO_TITULO_ATUALIZA");
    t.table = QStringLiteral("ZELTA_FIN.INSTRUCAO_TITULO");
    t.events = TriggerCall::Insert | TriggerCall::Delete;
    t.columns = {QStringLiteral("ID_INSTRUCAO_TITULO"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                 QStringLiteral("ID_INSTRUCAO_COBRANCA"), QStringLiteral("COMPLEMENTO")};
    t.body = [](TriggerCall& call) {
        if (call.event == TriggerCall::Insert)
            aplica(call);
        else
            desfaz(call);
    };
    registry.addTrigger(t);
}

} // namespace zelta::server
