// Billing a load of ORDERS orders of ITEMS items each (the billing click,
// ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO, in one transaction) against writing
// the same rows it writes as plain inserts through the engine, one statement
// a row with its values bound, in one transaction: the least a billing that
// writes those rows can cost. The load is made from the demo's first load
// that bills: its first order, with its first item, copied.
// Each round makes the load on a fresh session; both sides run in turn (each
// rolled back) and the ratio is taken round by round.
//   zelta-bench-billing [ORDERS [ITEMS [RUNS]]]   (default: 200 20 5)
//   zelta-bench-billing --quick                  (10 orders of 5 items, 1 run)
// Goal: billing at most the same rows as plain inserts (ratio <= 1).
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "server/StandIns.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#include <vector>

using namespace zelta;
using Clock = std::chrono::steady_clock;

namespace {

QTextStream out(stdout);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

[[noreturn]] void falha(const QString& o_que) {
    QTextStream(stderr) << "zelta-bench-billing: " << o_que << Qt::endl;
    std::exit(1);
}

void exec(sqlite3* db, const QString& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK)
        falha(QStringLiteral("%1: %2").arg(sql.left(200), QString::fromUtf8(erro)));
}

// Each row of a statement, every column as SQLite holds it.
QList<QVariantList> linhas(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        falha(QStringLiteral("%1: %2").arg(sql.left(200), QString::fromUtf8(sqlite3_errmsg(db))));
    QList<QVariantList> todas;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QVariantList l;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER: l << QVariant(qint64(sqlite3_column_int64(s, c))); break;
            case SQLITE_FLOAT: l << QVariant(sqlite3_column_double(s, c)); break;
            case SQLITE_TEXT:
                l << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                                sqlite3_column_bytes(s, c)));
                break;
            case SQLITE_NULL: l << QVariant(); break;
            default:
                l << QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c)));
            }
        }
        todas << l;
    }
    sqlite3_finalize(s);
    return todas;
}

QStringList colunas(sqlite3* db, const QString& tabela) {
    QStringList c;
    for (const QVariantList& l : linhas(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabela))) c << l.value(1).toString();
    return c;
}

// A copy of the rows `where` picks, with some columns given new values.
void copia(sqlite3* db, const QString& tabela, const QString& where, const QHash<QString, QString>& novos) {
    QStringList nomes, valores;
    for (const QString& c : colunas(db, tabela)) {
        nomes << u'"' + c + u'"';
        valores << (novos.contains(c) ? novos.value(c) : u'"' + c + u'"');
    }
    exec(db, QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%1\" WHERE %4")
                 .arg(tabela, nomes.join(u','), valores.join(u','), where));
}

qint64 maior(sqlite3* db, const char* sql) { return linhas(db, QString::fromLatin1(sql)).value(0).value(0).toLongLong(); }

// The tables with rowids, and the highest rowid of each.
QHash<QString, qint64> marcos(sqlite3* db) {
    QHash<QString, qint64> m;
    for (const QVariantList& t : linhas(db, QStringLiteral("SELECT name FROM main.sqlite_schema WHERE type = 'table' "
                                                           "AND name LIKE '%.%' AND sql NOT LIKE '%WITHOUT ROWID%'")))
        m.insert(t.value(0).toString(),
                 linhas(db, QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM \"%1\"").arg(t.value(0).toString()))
                     .value(0)
                     .value(0)
                     .toLongLong());
    return m;
}

struct Escrita {
    QString sql;
    QStringList colunas;
    QList<QVariantList> linhas;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool quick = args.value(0) == QLatin1String("--quick");
    const int pedidos = quick ? 10 : std::max(1, args.value(0, QStringLiteral("200")).toInt());
    const int itens = quick ? 5 : std::max(1, args.value(1, QStringLiteral("20")).toInt());
    const int vezes = quick ? 1 : std::max(1, args.value(2, QStringLiteral("5")).toInt());

    const auto imagem = db::oracompat::EmbeddedConnection::buildImage(server::databaseSetupWithDemo(QStringLiteral(ZELTA_DEMO_DIR)));
    std::vector<double> faturar, inserir, razao;
    qsizetype linhasEscritas = 0, tabelas = 0;
    // Each round on a session of its own over a fresh copy of the image.
    const auto mede = [&](int rodada) {
        db::oracompat::ConnectionOptions opcoes;
        opcoes.userName = QStringLiteral("OPERADOR");
        auto c = db::oracompat::EmbeddedConnection::openImage(*imagem, opcoes);
        server::registerStandIns(c->routines());
        db::Params nada;
        c->execute(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"), nada);
        sqlite3* h = c->handle();
        const int v = rodada;

        const auto fatura = [&](const QVariant& romaneio) {
            db::Params p{db::Param{QStringLiteral("R"), romaneio, db::FieldType::Integer}};
            c->execute(QStringLiteral("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:R); END;"), p);
        };
        // The demo's first load that bills.
        qint64 modelo = 0, pedidoModelo = 0, itemModelo = 0;
        for (const QVariantList& r : linhas(h, QStringLiteral(
                 "SELECT R.SEQUENCIAL_ROMANEIO FROM \"ZELTA_VEN.ROMANEIO\" R WHERE EXISTS (SELECT 1 FROM "
                 "\"ZELTA_VEN.PEDIDO\" P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IFNULL(P.SITUACAO, 'A') "
                 "NOT IN ('E', 'F', 'C')) ORDER BY 1"))) {
            c->startTransaction();
            bool fatura_ = true;
            try {
                fatura(r.value(0));
            } catch (const std::exception&) {
                fatura_ = false;
            }
            c->rollback();
            if (!fatura_) continue;
            modelo = r.value(0).toLongLong();
            const QList<QVariantList> p = linhas(h, QStringLiteral(
                "SELECT P.SEQUENCIAL_PEDIDO, MIN(I.SEQUENCIAL_ITEM_PEDIDO) FROM \"ZELTA_VEN.PEDIDO\" P, \"ZELTA_VEN.ITEM_PEDIDO\" I "
                "WHERE P.SEQUENCIAL_ROMANEIO = %1 AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IFNULL(I.CANCELADO, 0) = 0 "
                "AND IFNULL(P.SITUACAO, 'A') NOT IN ('E', 'F', 'C') GROUP BY P.SEQUENCIAL_PEDIDO ORDER BY 1 LIMIT 1").arg(modelo));
            if (p.isEmpty()) continue;
            pedidoModelo = p[0].value(0).toLongLong();
            itemModelo = p[0].value(1).toLongLong();
            break;
        }
        if (!pedidoModelo) falha(QStringLiteral("the demo has no load that bills"));

        // The load: the model's, its first order copied, each with the first item copied.
        const qint64 romaneio = maior(h, "SELECT MAX(SEQUENCIAL_ROMANEIO) + 1 FROM \"ZELTA_VEN.ROMANEIO\"");
        qint64 pedido = maior(h, "SELECT MAX(SEQUENCIAL_PEDIDO) FROM \"ZELTA_VEN.PEDIDO\"");
        qint64 item = maior(h, "SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM \"ZELTA_VEN.ITEM_PEDIDO\"");
        exec(h, QStringLiteral("BEGIN"));
        copia(h, QStringLiteral("ZELTA_VEN.ROMANEIO"), QStringLiteral("SEQUENCIAL_ROMANEIO = %1").arg(modelo),
              {{QStringLiteral("SEQUENCIAL_ROMANEIO"), QString::number(romaneio)}});
        for (int p = 1; p <= pedidos; ++p) {
            ++pedido;
            copia(h, QStringLiteral("ZELTA_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO = %1").arg(pedidoModelo),
                  {{QStringLiteral("SEQUENCIAL_PEDIDO"), QString::number(pedido)},
                   {QStringLiteral("SEQUENCIAL_ROMANEIO"), QString::number(romaneio)},
                   {QStringLiteral("ORDEM_CARREGAMENTO"), QString::number(p)}});
            for (int i = 0; i < itens; ++i)
                copia(h, QStringLiteral("ZELTA_VEN.ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO = %1").arg(itemModelo),
                      {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), QString::number(++item)},
                       {QStringLiteral("SEQUENCIAL_PEDIDO"), QString::number(pedido)}});
        }
        exec(h, QStringLiteral("COMMIT"));

        // What billing writes: the rows each table gained, as plain inserts.
        const QHash<QString, qint64> antes = marcos(h);
        c->startTransaction();
        fatura(romaneio);
        QList<Escrita> escritas;
        linhasEscritas = 0;
        for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
            const QList<QVariantList> novas =
                linhas(h, QStringLiteral("SELECT * FROM \"%1\" WHERE rowid > %2 ORDER BY rowid").arg(it.key()).arg(it.value()));
            if (novas.isEmpty()) continue;
            Escrita e;
            e.colunas = colunas(h, it.key());
            QStringList marcas;
            for (const QString& col : e.colunas) marcas << u':' + col;
            e.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(it.key(), e.colunas.join(u','), marcas.join(u','));
            e.linhas = novas;
            linhasEscritas += novas.size();
            escritas << e;
        }
        c->rollback();
        // Parents before their children, as billing writes them.
        {
            QList<Escrita> ordem;
            QSet<QString> feitas;
            while (!escritas.isEmpty()) {
                const qsizetype antes_ = escritas.size();
                for (qsizetype i = 0; i < escritas.size();) {
                    const QString tabela = escritas[i].sql.section(u' ', 2, 2);
                    bool pronta = true;
                    for (const QVariantList& fk : linhas(h, QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(tabela))) {
                        const QString pai = fk.value(2).toString();
                        if (pai == tabela || feitas.contains(pai)) continue;
                        pronta = pronta && std::none_of(escritas.cbegin(), escritas.cend(), [&](const Escrita& e) {
                            return e.sql.section(u' ', 2, 2) == pai;
                        });
                    }
                    if (!pronta) {
                        ++i;
                        continue;
                    }
                    feitas.insert(tabela);
                    ordem << escritas.takeAt(i);
                }
                if (escritas.size() == antes_) falha(QStringLiteral("the tables billing writes refer to each other"));
            }
            escritas = ordem;
        }
        // The rows were read as SQLite keeps them; the engine reads its dates back from that same text.
        const auto insere = [&] {
            for (const Escrita& e : escritas)
                for (const QVariantList& l : e.linhas) {
                    db::Params p;
                    for (qsizetype k = 0; k < e.colunas.size(); ++k) p.append(db::Param{e.colunas[k], l.value(k)});
                    c->execute(e.sql, p);
                }
        };
        double t[2];
        for (int k = 0; k < 2; ++k) {
            const int lado = (k + v) % 2;
            c->startTransaction();
            const auto t0 = Clock::now();
            try {
                lado == 0 ? fatura(romaneio) : insere();
            } catch (const std::exception& e) {
                falha(QStringLiteral("%1: %2").arg(lado == 0 ? "billing" : "plain inserts", e.what()));
            }
            t[lado] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            c->rollback();
        }
        faturar.push_back(t[0]);
        inserir.push_back(t[1]);
        razao.push_back(t[0] / t[1]);
        tabelas = escritas.size();
    };
    for (int v = 0; v < vezes; ++v) mede(v);
    const double r = median(razao);
    out << QStringLiteral("billing %1 orders x %2 items: %3 rows written in %4 tables\n")
               .arg(pedidos)
               .arg(itens)
               .arg(linhasEscritas)
               .arg(tabelas);
    out << QStringLiteral("  billing        %1 ms\n").arg(median(faturar), 8, 'f', 1);
    out << QStringLiteral("  plain inserts  %1 ms  billing/inserts %2\n").arg(median(inserir), 8, 'f', 1).arg(r, 0, 'f', 2);
    out << QStringLiteral("goal: billing at most the same rows as plain inserts: %1x (%2)\n")
               .arg(r, 0, 'f', 2)
               .arg(r <= 1.0 ? QStringLiteral("met") : QStringLiteral("not met"));
    return 0;
}
