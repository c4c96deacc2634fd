#include "server/SaldoTituloReceber.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

namespace zelta::server {

namespace {

using core::Decimal;

db::Param parametro(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

// The day of a date value (TRUNC); invalid for null.
QDate dia(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return v.toDateTime().date();
}

// A key the rows can be kept by: a whole number. Anything else is read on its own.
std::optional<qint64> chaveInteira(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return v.toLongLong();
    const Decimal d = Decimal::fromVariant(v);
    if (d != d.truncated(0)) return std::nullopt;
    return d.toInt64();
}

// A query reads a kind of row by key for its first titles; past these it
// reads every title's at once.
constexpr int kPorChave = 8;

// What a query kept of one kind of row: by key once read whole, else counting
// the keys it read one by one.
template <class Linha>
struct Guardado {
    quint64 consulta = 0;
    int chamadas = 0;
    bool todos = false;
    QHash<qint64, Linha> linhas;
};

// Each query's own, kept until the outermost statement ends: a query run from
// a routine of another keeps its rows beside the other's, which the routine
// may still be reading.
template <class Linha>
struct PorConsulta {
    std::vector<std::unique_ptr<Guardado<Linha>>> consultas;
};

// The rows of `nome` the running query keeps; null outside a query, or while
// it has asked too few keys to read them all.
template <class Linha, class LeTodos>
const QHash<qint64, Linha>* daConsulta(db::Connection& c, const QString& nome, LeTodos&& leTodos) {
    db::SessionState& s = c.session();
    if (!s.runningQuery) return nullptr;
    std::shared_ptr<void>& slot = s.queryCache[nome];
    if (!slot) slot = std::make_shared<PorConsulta<Linha>>();
    auto& consultas = static_cast<PorConsulta<Linha>*>(slot.get())->consultas;
    Guardado<Linha>* g = nullptr;
    for (auto it = consultas.rbegin(); it != consultas.rend() && !g; ++it)
        if ((*it)->consulta == s.runningQuery) g = it->get();
    if (!g) {
        consultas.push_back(std::make_unique<Guardado<Linha>>());
        g = consultas.back().get();
        g->consulta = s.runningQuery;
    }
    if (g->todos) return &g->linhas;
    if (++g->chamadas <= kPorChave) return nullptr;
    g->linhas = leTodos();
    g->todos = true;
    return &g->linhas;
}

// ---- the title and its settlements

struct Recebimento {
    QDate dia; // invalid: no date
    Decimal valor;
};

struct Titulo {
    bool existe = false;
    Decimal valor, multa, mora, lucroPerda;
    QDate vencimento;
    QVariant indice;
    QList<Recebimento> recebimentos;
};

// The title's row and its settlements by gross value, of one title (`filtro`
// names its key) or of all.
QString sqlTitulos(const QString& filtro) {
    QString sql = QStringLiteral(
                      "SELECT 'T', SEQUENCIAL_TITULO_RECEBER, VALOR, DATA_VENCIMENTO, MULTA, MORA_DIARIA, "
                      "CODIGO_INDICE, VALOR_LUCRO_PERDA FROM ZELTA_FIN.TITULO_RECEBER ") +
                  filtro;
    for (const char* tabela : {"RECEBIMENTO_TITULO", "RECEBIMENTO_FATURA", "RECEBIMENTO_TITULO_CHEQUE"})
        sql += QStringLiteral(
                   " UNION ALL SELECT 'R', SEQUENCIAL_TITULO_RECEBER, NVL(VALOR_BRUTO, VALOR_LIQUIDO), DATA, "
                   "TO_NUMBER(NULL), TO_NUMBER(NULL), TO_NUMBER(NULL), TO_NUMBER(NULL) FROM ZELTA_FIN.%1 ")
                   .arg(QLatin1String(tabela)) +
               filtro;
    return sql;
}

void acrescenta(QHash<qint64, Titulo>& titulos, const QVariantList& l) {
    const std::optional<qint64> chave = chaveInteira(l.value(1));
    if (!chave) return;
    Titulo& t = titulos[*chave];
    if (l.value(0).toString() == QLatin1String("T")) {
        t.existe = true;
        t.valor = Decimal::fromVariant(l.value(2));
        t.vencimento = dia(l.value(3));
        t.multa = Decimal::fromVariant(l.value(4));
        t.mora = Decimal::fromVariant(l.value(5));
        t.indice = l.value(6);
        t.lucroPerda = Decimal::fromVariant(l.value(7));
    } else if (!l.value(2).isNull()) {
        t.recebimentos.append({dia(l.value(3)), Decimal::fromVariant(l.value(2))});
    }
}

// The title's rows: those the running query keeps, else read by key into `lido`.
const Titulo& titulo(db::Connection& c, const QVariant& chave, Titulo& lido) {
    static const Titulo nenhum;
    if (const std::optional<qint64> k = chaveInteira(chave)) {
        const auto* todos = daConsulta<Titulo>(c, QStringLiteral("TITULO_RECEBER"), [&c] {
            QHash<qint64, Titulo> t;
            for (const QVariantList& l : c.execute(sqlTitulos(QString())).rows) acrescenta(t, l);
            return t;
        });
        if (todos) {
            const auto it = todos->constFind(*k);
            return it == todos->cend() ? nenhum : it.value();
        }
    }
    db::Params p{parametro("TITULO", chave)};
    QHash<qint64, Titulo> t;
    for (const QVariantList& l :
         c.execute(sqlTitulos(QStringLiteral("WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO")), p).rows)
        acrescenta(t, l);
    if (!t.isEmpty()) lido = t.begin().value();
    return lido;
}

Decimal recebido(const Titulo& t) {
    Decimal soma;
    for (const Recebimento& r : t.recebimentos) soma += r.valor;
    return soma;
}

// ---- quotations

struct Cotacao {
    QDate dia;
    QVariant valor;
};

struct Moeda {
    QList<Cotacao> cotacoes;
};

// The latest quotation on or before the day, 1 when there is none (or it is null).
Decimal cotacaoNoDia(const QList<Cotacao>& cotacoes, const QDate& d) {
    const Cotacao* melhor = nullptr;
    if (d.isValid())
        for (const Cotacao& q : cotacoes)
            if (q.dia.isValid() && q.dia <= d && (!melhor || q.dia > melhor->dia)) melhor = &q;
    return melhor && !melhor->valor.isNull() ? Decimal::fromVariant(melhor->valor) : Decimal(1);
}

QVariant moedaNacional(db::Connection& c) {
    const auto* todos = daConsulta<QVariant>(c, QStringLiteral("MOEDA_NACIONAL"), [&c] {
        QHash<qint64, QVariant> m;
        m.insert(0, c.execute(QStringLiteral("SELECT MOEDA_NACIONAL FROM ZELTA.CONFIG_ZELTA")).rows.value(0).value(0));
        return m;
    });
    if (todos) return todos->value(0);
    return c.execute(QStringLiteral("SELECT MOEDA_NACIONAL FROM ZELTA.CONFIG_ZELTA")).rows.value(0).value(0);
}

QList<Cotacao> cotacoes(const db::Result& r) {
    QList<Cotacao> l;
    for (const QVariantList& linha : r.rows) l.append({dia(linha.value(0)), linha.value(1)});
    return l;
}

} // namespace

core::Decimal valorRecebidoTitulo(db::Connection& c, const QVariant& chave) {
    Titulo lido;
    return recebido(titulo(c, chave, lido));
}

core::Decimal valorAbertoTitulo(db::Connection& c, const QVariant& chave) {
    Titulo lido;
    const Titulo& t = titulo(c, chave, lido);
    return t.valor - recebido(t);
}

core::Decimal valorLiquidadoTitulo(db::Connection& c, const QVariant& chave, const QVariant& data,
                                   const QVariant& indice) {
    Titulo lido;
    const Titulo& t = titulo(c, chave, lido);
    if (!t.existe) return {};
    const Decimal sem(-1);
    const Decimal daMoeda = t.indice.isNull() ? sem : Decimal::fromVariant(t.indice);
    if (!indice.isNull() && daMoeda != Decimal::fromVariant(indice)) return {};
    const QDate ate = dia(data);
    if (!ate.isValid()) return {};
    Decimal soma;
    for (const Recebimento& r : t.recebimentos)
        if (!r.dia.isValid() || r.dia <= ate) soma += r.valor;
    return soma;
}

core::Decimal valorCanceladoTitulo(db::Connection& c, const QVariant& chave) {
    const QString sql = QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER, SUM(NVL(VALOR, 0)) FROM ZELTA_FIN.CANCELAMENTO_BAIXA_RECEBER "
        "%1 GROUP BY SEQUENCIAL_TITULO_RECEBER");
    if (const std::optional<qint64> k = chaveInteira(chave)) {
        const auto* todos = daConsulta<Decimal>(c, QStringLiteral("CANCELAMENTO_BAIXA_RECEBER"), [&] {
            QHash<qint64, Decimal> t;
            for (const QVariantList& l : c.execute(sql.arg(QString())).rows)
                if (const std::optional<qint64> k = chaveInteira(l.value(0)))
                    t.insert(*k, Decimal::fromVariant(l.value(1)));
            return t;
        });
        if (todos) return todos->value(*k);
    }
    db::Params p{parametro("TITULO", chave)};
    return Decimal::fromVariant(
        c.execute(sql.arg(QStringLiteral("WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO")), p).rows.value(0).value(1));
}

core::Decimal valorIndice(db::Connection& c, const QVariant& indice, const QVariant& data) {
    if (indice.isNull()) return Decimal(1);
    const QVariant nacional = moedaNacional(c);
    if (!nacional.isNull() && Decimal::fromVariant(nacional) == Decimal::fromVariant(indice)) return Decimal(1);
    if (const std::optional<qint64> k = chaveInteira(indice)) {
        const auto* todas = daConsulta<Moeda>(c, QStringLiteral("COTACAO_INDICE"), [&c] {
            QHash<qint64, Moeda> m;
            for (const QVariantList& l :
                 c.execute(QStringLiteral("SELECT CODIGO_INDICE, DATA, VALOR FROM ZELTA_FIN.COTACAO_INDICE")).rows)
                if (const std::optional<qint64> k = chaveInteira(l.value(0)))
                    m[*k].cotacoes.append({dia(l.value(1)), l.value(2)});
            return m;
        });
        if (todas) return cotacaoNoDia(todas->value(*k).cotacoes, dia(data));
    }
    // One currency at one day: its latest quotation only.
    db::Params p{parametro("INDICE", indice), parametro("DATA", data)};
    return cotacaoNoDia(
        cotacoes(c.execute(QStringLiteral("SELECT C.DATA, C.VALOR FROM ZELTA_FIN.COTACAO_INDICE C "
                                          "WHERE C.CODIGO_INDICE = :INDICE AND C.DATA = "
                                          "(SELECT MAX(D.DATA) FROM ZELTA_FIN.COTACAO_INDICE D "
                                          "WHERE D.CODIGO_INDICE = :INDICE AND D.DATA <= TRUNC(:DATA))"),
                           p)),
        dia(data));
}

core::Decimal valorTituloLucroPerda(db::Connection& c, const QVariant& chave, const QVariant& data) {
    Titulo lido;
    const Titulo& t = titulo(c, chave, lido);
    if (!t.existe) return {};
    return (t.valor * valorIndice(c, t.indice, data)).rounded(2, core::Rounding::HalfUp) + t.lucroPerda;
}

ValoresTituloReceber valoresTituloReceber(db::Connection& c, const QVariant& chave, const QVariant& data) {
    ValoresTituloReceber v;
    Titulo lido;
    const Titulo& t = titulo(c, chave, lido);
    v.aberto = t.valor - recebido(t);
    const QDate hoje = dia(data);
    if (!t.vencimento.isValid() || !hoje.isValid()) return v;
    v.dias = int(t.vencimento.daysTo(hoje));
    if (v.dias <= 0 || !(v.aberto > Decimal(0))) return v;
    const auto centavos = [](const Decimal& d) { return d.rounded(2, core::Rounding::HalfUp); };
    v.multa = centavos(v.aberto * t.multa / Decimal(100));
    v.mora = centavos(Decimal(v.dias) * t.mora);
    return v;
}

} // namespace zelta::server
