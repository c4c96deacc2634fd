// What the main list windows' statements cost on a firm's volume: a copy of
// the demo database grown to N outgoing notes (loads, orders, items, titles
// with their slips and receipts, incoming notes and payables copied in the
// demo's proportions, keys shifted and dates a day earlier per copy, so the
// copies spread over a year; server/DemoGrowth.h), and each window's statement
// run through the engine against the same rows stepped in raw SQLite from the
// text the engine hands it.
//
// Printed per window and size: the engine's time, the ratio engine / raw,
// the rows, and the heap a window's dataset holds per row once open, with
// its columns and the characters of text a row holds (each text once). Then
// each window itself is opened headless as the clerk opens it (built, shown,
// its list read) and its open time is set against its own list statement,
// with the parameters the window bound, run alone through the engine.
//   zelta-bench-windows [--quick] [--window NAME] [N]...   (default: 1000
//   10000 100000; --quick: 1000 alone, the run CI makes to see that it runs;
//   --window: that window's open alone, as a profiler wants it;
//   --select-all: the receivables browser's select-all alone, at 1000 2000
//   5000 notes unless sizes are given)
// With ZELTA_BENCH_SQL set, the statements each window runs on its measured
// open are listed under it.
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_p.h"
#include "fiscalnotes/U_NotasFiscais.h"
#include "fiscalnotes/U_NotasFiscais_p.h"
#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "host/zelta-host-elf.h"
#include "host/zelta-host-window.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo_p.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/ui/Dialogs.h"
#include "server/DemoGrowth.h"
#include "server/StandIns.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <functional>
#include <malloc.h>
#include <sqlite3.h>

using namespace zelta;
using Clock = std::chrono::steady_clock;

namespace {

QTextStream out(stdout);

// The one window measured, when asked (--window); empty: all.
QString soTela;
bool medida(const char* tela) { return soTela.isEmpty() || soTela == QLatin1String(tela); }
// --select-all: the receivables browser's select-all alone (default 1000 2000 5000 notes).
bool soSelecao = false;

void exec(sqlite3* db, const QString& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        QTextStream(stderr) << "zelta-bench-windows: " << erro << "\n  " << sql.left(200) << "\n";
        sqlite3_free(erro);
        std::exit(1);
    }
}

qint64 scalar(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        QTextStream(stderr) << "zelta-bench-windows: " << sqlite3_errmsg(db) << "\n  " << sql.left(200) << "\n";
        std::exit(1);
    }
    const qint64 v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return v;
}

// The company that issued most outgoing notes (counted here: the engine
// gives COUNT its own number type).
qint64 empresaComMaisNotas(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT CODIGO_EMPRESA FROM \"ZELTA_MAT.NOTA_SAIDA\"", -1, &s, nullptr);
    QHash<qint64, qint64> notas;
    while (sqlite3_step(s) == SQLITE_ROW) ++notas[sqlite3_column_int64(s, 0)];
    sqlite3_finalize(s);
    qint64 empresa = 0, maximo = -1;
    for (auto it = notas.cbegin(); it != notas.cend(); ++it)
        if (it.value() > maximo) {
            maximo = it.value();
            empresa = it.key();
        }
    return empresa;
}

// The company's day with most outgoing notes.
QDateTime diaComMaisNotas(sqlite3* db, qint64 empresa) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT DATA_SAIDA FROM \"ZELTA_MAT.NOTA_SAIDA\" WHERE CODIGO_EMPRESA = ? AND DATA_SAIDA IS NOT NULL "
        "GROUP BY DATA_SAIDA ORDER BY COUNT(*) DESC LIMIT 1",
        -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, empresa);
    const double dia =
        sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : core::toNumber(QDateTime::currentDateTime());
    sqlite3_finalize(s);
    return core::dateTimeFromNumber(dia);
}

// The engine's statement time-out also stops statements stepped on its
// handle from outside once the last engine statement's deadline has passed:
// the raw runs go without it.
constexpr int kPrazoMs = 120000;
struct SemPrazo {
    db::oracompat::EmbeddedConnection& c;
    explicit SemPrazo(db::oracompat::EmbeddedConnection& conexao) : c(conexao) { c.setStatementTimeout(0); }
    ~SemPrazo() { c.setStatementTimeout(kPrazoMs); }
};

// Every value of each row read, as a window's fields read it.
class Leitor : public db::RowSink {
public:
    qint64 linhas = 0;
    void columns(const QList<db::Column>&) override {}
    void row(QVariant* values, qsizetype count) override {
        ++linhas;
        for (qsizetype c = 0; c < count; ++c) (void)values[c].isNull();
    }
};

// The rewritten text stepped in raw SQLite, its binds given the values the
// engine would bind.
double cru(sqlite3* db, const db::oracompat::EmbeddedConnection::QueryPlan& plano, const db::Params& params,
           qint64& linhas) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, plano.rewritten.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) return -1;
    for (int i = 0; i < plano.binds.size(); ++i) {
        QVariant v;
        for (const db::Param& p : params)
            if (p.name.compare(plano.binds[i], Qt::CaseInsensitive) == 0) v = p.value;
        if (v.typeId() == QMetaType::QDateTime)
            sqlite3_bind_double(s, i + 1, core::toNumber(v.toDateTime()));
        else if (v.typeId() == QMetaType::QString)
            sqlite3_bind_text(s, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else if (v.isValid() && !v.isNull())
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
    }
    const auto t0 = Clock::now();
    linhas = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++linhas;
        for (int c = 0; c < sqlite3_column_count(s); ++c) (void)sqlite3_column_value(s, c);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    sqlite3_finalize(s);
    return ms;
}

struct Janela {
    const char* nome;
    QString sql;
    db::Params params;
};

db::Param p(const char* nome, const QVariant& v) { return db::Param{QString::fromLatin1(nome), v}; }

QList<Janela> janelas(qint64 empresaNotas, const QDateTime& diaNotas) {
    const QDateTime inicio(QDate(2000, 1, 1), QTime());
    const QDateTime fim(QDate(2100, 1, 1), QTime());
    QList<Janela> j;
    j.append({"faturamento",
              QString::fromUtf8(faturamento::kSqlRomaneio),
              {p("DATA_INICIAL", inicio), p("DATA_FINAL", fim), p("CODIGO_EMPRESA", 0), p("PENDENTES", 1),
               p("APTOS", 1), p("FATURADOS", 1), p("AURORIZADOS", 1)}});
    db::Params entrada{p("CHAVE", 0),          p("DATA_INICIAL", inicio),
                       p("DATA_FINAL", fim),   p("ELIMINAR_FILTRO_DATA", 0),
                       p("CODIGO_EMPRESA", 0), p("SEQUENCIAL_NOTA_ENTRADA", QVariant())};
    for (const char* caixa :
         {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "AG_ANALISE", "ANALISADO", "FECHADA"})
        entrada.append(p(caixa, QStringLiteral("S")));
    j.append({"notas de entrada", QString::fromUtf8(notaentrada::kSqlNotaEntrada), entrada});
    j.append({"notas fiscais",
              notasfiscais::sqlNotas(),
              {p("EMPRESA", empresaNotas), p("DATA_INICIAL", inicio), p("DATA_FINAL", fim)}});
    // The billing counters over the company's busiest day.
    j.append({"painel faturamento",
              QString::fromUtf8(faturamento::kSqlPainel),
              {p("CODIGO_EMPRESA", empresaNotas), p("DATA_FATURAMENTO", diaNotas)}});
    return j;
}

// A window as the clerk opens it, and the list it reads on opening.
struct Tela {
    const char* nome;
    std::function<ui::Form*()> abre;
    std::function<db::Query&(ui::Form&)> lista;
    // What the clerk does next to see the rows, when the window opens on an
    // empty day (part of the time measured).
    std::function<void(ui::Form&)> pesquisa = {};
};

QList<Tela> telas() {
    QList<Tela> t;
    t.append({"faturamento", [] { return F_Faturamento = new TF_Faturamento(nullptr); },
              [](ui::Form& f) -> db::Query& { return static_cast<TF_Faturamento&>(f).Q_Romaneio; }});
    t.append({"notas de entrada", [] { return F_Nota_Entrada_Novo = new TF_Nota_Entrada_Novo(nullptr); },
              [](ui::Form& f) -> db::Query& { return static_cast<TF_Nota_Entrada_Novo&>(f).Q_Nota_Entrada; }});
    // The browser opens on today: the clerk widens the period to the years
    // kept, ticks every situation and searches.
    t.append({"notas fiscais", [] { return new TF_NotasFiscais(nullptr); },
              [](ui::Form& f) -> db::Query& { return static_cast<TF_NotasFiscais&>(f).MainTable; },
              [](ui::Form& f) {
                  auto& b = static_cast<TF_NotasFiscais&>(f);
                  b.ZozazoDateTimeEdit1->setDate(QDate(2000, 1, 1));
                  b.ZozazoDateTimeEdit2->setDate(QDate(2100, 1, 1));
                  for (QCheckBox* caixa : {b.CkbEmEmissao, b.CkbEmitidas, b.CkbCanceladas, b.CkbDenegadas})
                      caixa->setChecked(true);
                  b.B_LocalizaClick(&b);
              }});
    t.append({"titulos a pagar", [] { return F_Titulo_Pagar = new TF_Titulo_Pagar(nullptr); },
              [](ui::Form& f) -> db::Query& { return static_cast<TF_Titulo_Pagar&>(f).Q_TituloPagar; }});
    // Every title of every company, open and settled, as the clerk ticks them.
    t.append({"titulos a receber", [] { return new TF_Titulo_Receber_Novo(nullptr); },
              [](ui::Form& f) -> db::Query& { return static_cast<TF_Titulo_Receber_Novo&>(f).Q_Titulo_Receber; },
              [](ui::Form& f) {
                  auto& b = static_cast<TF_Titulo_Receber_Novo&>(f);
                  for (QCheckBox* caixa : {b.CheckBox1, b.CheckBox2, b.CheckBox3}) caixa->setChecked(true);
                  b.B_PesquisaClick();
              }});
    return t;
}

// Builds and shows the window, lets it read its list, and returns the time
// taken; `sql` and `params` receive the list statement as the window bound it.
double abreTela(const Tela& tela, QString& sql, db::Params& params, qint64& linhas) {
    const auto t0 = Clock::now();
    ui::Form* janela = tela.abre();
    janela->show();
    QApplication::processEvents();
    if (tela.pesquisa) {
        tela.pesquisa(*janela);
        QApplication::processEvents();
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    db::Query& lista = tela.lista(*janela);
    sql = lista.sql().text();
    params = lista.params().toParams();
    // The rows the window read (a list read on demand holds its first pages).
    linhas = lista.active() ? lista.rowCount() : -1;
    janela->free();
    QApplication::processEvents();
    return ms;
}

// The baseline a clerk feels every window against: the host's launcher on the
// same session, as the host opens it (the library's entries read from its
// file, the demo library's entries, the window built and shown). Opened
// twice; the second is told.
double abreLancador() {
    double ms = -1;
    for (int vez = 0; vez < 2; ++vez) {
        const auto t0 = Clock::now();
        QStringList formEntries, printEntries;
        for (const QString& name : host::exportedFunctions(QStringLiteral(ZELTA_FATUREX_LIB))) {
            switch (host::entryKind(name)) {
            case host::EntryKind::Form: formEntries << name; break;
            case host::EntryKind::Print: printEntries << name; break;
            case host::EntryKind::Housekeeping: break;
            }
        }
        const QList<host::DemoEntry> demo = host::demoEntries(QStringLiteral(ZELTA_DEMO_LIB));
        {
            host::Launcher lancador(QStringLiteral("faturex"), QStringLiteral("OPERADOR"), formEntries, printEntries,
                                    [](const QString&, bool) {}, demo, [](const QString&) {});
            lancador.show();
            QApplication::processEvents();
            ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        QApplication::processEvents();
    }
    return ms;
}

// What a window may cost against the launcher, where the issue of its
// slowness set a goal.
double metaContraLancador(const char* tela) {
    return qstrcmp(tela, "titulos a receber") == 0 ? 3.0 : -1;
}

// Each window opened twice (the first run plans and pages in), against its
// list statement run alone through the engine with the same parameters, and
// against the launcher.
void mediTelas(db::oracompat::EmbeddedConnection& c, qint64 notas) {
    const double lancador = abreLancador();
    out << "launcher opened    " << QString::number(notas).rightJustified(8) << "       "
        << QString::number(lancador, 'f', 1).rightJustified(14) << "\n";
    QStringList metas;
    for (const Tela& tela : telas()) {
        if (!medida(tela.nome)) continue;
        QString sql;
        db::Params params;
        qint64 linhas = 0, comandos = 0;
        double ms = -1, soSql = -1;
        try {
            abreTela(tela, sql, params, linhas);
            QStringList vistas;
            const bool lista = qEnvironmentVariableIsSet("ZELTA_BENCH_SQL");
            comandos = 0;
            c.setStatementHook([&](const QString& texto, bool aninhado) {
                ++comandos;
                if (lista) vistas << (aninhado ? QStringLiteral("  ") : QString()) + texto.simplified().left(110);
            });
            ms = abreTela(tela, sql, params, linhas);
            c.setStatementHook({});
            // Each text once, with how often it ran.
            QHash<QString, int> vezes;
            QStringList ordem;
            for (const QString& v : vistas)
                if (vezes[v]++ == 0) ordem << v;
            for (const QString& v : ordem)
                out << "    sql: " << QString::number(vezes[v]).rightJustified(7) << " " << v << "\n";
            Leitor leitor;
            const auto t0 = Clock::now();
            c.query(sql, params, leitor);
            soSql = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        } catch (const std::exception& e) {
            out << tela.nome << ": " << e.what() << "\n";
            continue;
        }
        out << QString::fromLatin1(tela.nome).leftJustified(18) << QString::number(notas).rightJustified(8)
            << QString::number(linhas).rightJustified(7) << QString::number(ms, 'f', 1).rightJustified(14)
            << QString::number(soSql, 'f', 1).rightJustified(12)
            << (soSql > 0 ? QString::number(ms / soSql, 'f', 2) : QStringLiteral("-")).rightJustified(12)
            << QString::number(comandos).rightJustified(11)
            << (lancador > 0 ? QString::number(ms / lancador, 'f', 2) : QStringLiteral("-")).rightJustified(11) << "\n";
        if (const double meta = metaContraLancador(tela.nome); meta > 0 && lancador > 0)
            metas << QStringLiteral("goal: %1 at most %2x the launcher at %3 notes: %4x (%5)")
                         .arg(QLatin1String(tela.nome))
                         .arg(meta, 0, 'f', 0)
                         .arg(notas)
                         .arg(ms / lancador, 0, 'f', 2)
                         .arg(ms / lancador <= meta ? QStringLiteral("met") : QStringLiteral("not met"));
        for (const QString& passo : c.explain(sql, params).steps)
            if (passo.contains(QLatin1String("SCAN")) || passo.contains(QLatin1String("AUTOMATIC")))
                out << "    plan: " << passo.trimmed() << "\n";
        out.flush();
    }
    for (const QString& m : metas) out << m << "\n";
    out.flush();
}

// Each list statement through the engine against raw SQLite, with the heap
// its dataset holds per row and the plan steps that read a table whole.
void mediListas(db::oracompat::EmbeddedConnection& conexao, qint64 empresa, const QDateTime& dia, qint64 notas) {
    auto* c = &conexao;
    for (Janela& j : janelas(empresa, dia)) {
        double ms = -1;
        qint64 linhas = 0, linhasCru = 0;
        double bytes = 0;
        QString composicao;
        try {
            Leitor leitor;
            c->query(j.sql, j.params, leitor); // first run: plans and pages in
            const auto t0 = Clock::now();
            Leitor medido;
            c->query(j.sql, j.params, medido);
            ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            linhas = medido.linhas;
            // The heap a window's dataset keeps for its rows.
            const size_t antes = mallinfo2().uordblks;
            db::Query q(QStringLiteral("Data_Base"));
            q.sql().setText(j.sql);
            for (const db::Param& x : j.params)
                if (q.findParam(x.name)) q.paramByName(x.name).setValue(x.value);
            q.open();
            const size_t depois = mallinfo2().uordblks;
            if (q.recordCount() > 0) bytes = double(depois - antes) / q.recordCount();
            // What of it is text: the characters a row's texts hold, each text once.
            int textos = 0, outros = 0;
            double caracteres = 0;
            for (const db::Field* f : q.fields()) {
                const bool texto = f->dataType() == db::FieldType::String || f->dataType() == db::FieldType::Memo;
                texto ? ++textos : ++outros;
            }
            QSet<const QChar*> vistos;
            for (int r = 0; r < q.rowCount(); ++r)
                q.atRow(r, [&] {
                    for (const db::Field* f : q.fields()) {
                        if (f->dataType() != db::FieldType::String && f->dataType() != db::FieldType::Memo) continue;
                        const QVariant v = f->value();
                        const QString& t = *static_cast<const QString*>(v.constData());
                        if (!t.isEmpty() && !vistos.contains(t.constData())) {
                            vistos.insert(t.constData());
                            caracteres += double(t.size());
                        }
                    }
                });
            composicao = QStringLiteral("    row: %1 texts, %2 other columns; %3 characters of text a row")
                             .arg(textos)
                             .arg(outros)
                             .arg(q.rowCount() > 0 ? caracteres / q.rowCount() : 0, 0, 'f', 0);
        } catch (const db::DatabaseError& e) {
            out << j.nome << ": " << e.message() << "\n";
            continue;
        }
        const auto plano = c->explain(j.sql, j.params);
        const double raw = [&] {
            SemPrazo semPrazo(*c);
            return cru(c->handle(), plano, j.params, linhasCru);
        }();
        out << QString::fromLatin1(j.nome).leftJustified(18) << QString::number(notas).rightJustified(8)
            << QString::number(linhas).rightJustified(7) << QString::number(ms, 'f', 1).rightJustified(14)
            << (raw > 0 ? QString::number(ms / raw, 'f', 2) : QStringLiteral("-")).rightJustified(12)
            << QString::number(bytes, 'f', 0).rightJustified(12) << "\n";
        out << composicao << "\n";
        // The steps that read a table whole: where an index is missing.
        for (const QString& passo : plano.steps)
            if (passo.contains(QLatin1String("SCAN")) || passo.contains(QLatin1String("AUTOMATIC")))
                out << "    plan: " << passo.trimmed() << "\n";
        out.flush();
    }
}

// The incoming list of a month against the list of every date: with the
// date range read by index a month costs its own rows, not a walk of every
// note's date; for all companies and for one.
void mediMesEntrada(db::oracompat::EmbeddedConnection& conexao, qint64 empresa, const QDateTime& dia) {
    auto* c = &conexao;
    for (const qint64 emp : {qint64(0), empresa}) {
        auto lista = [&](bool mes, qint64& linhas) {
            db::Query q(QStringLiteral("Data_Base"));
            q.sql().setText(QString::fromUtf8(notaentrada::kSqlNotaEntrada));
            notaentrada::FiltrosListaNotaEntrada(q, false, double(emp));
            db::Params params{p("CHAVE", 0),
                              p("DATA_INICIAL", mes ? dia.addDays(-30) : QDateTime(QDate(2000, 1, 1), QTime())),
                              p("DATA_FINAL", mes ? dia : QDateTime(QDate(2100, 1, 1), QTime())),
                              p("ELIMINAR_FILTRO_DATA", 0), p("CODIGO_EMPRESA", emp),
                              p("SEQUENCIAL_NOTA_ENTRADA", QVariant())};
            for (const char* caixa :
                 {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "AG_ANALISE", "ANALISADO", "FECHADA"})
                params.append(p(caixa, QStringLiteral("S")));
            Leitor primeiro;
            c->query(q.sql().text(), params, primeiro); // plans and pages in
            double melhor = 1e300;
            for (int volta = 0; volta < 3; ++volta) {
                Leitor medido;
                const auto t0 = Clock::now();
                c->query(q.sql().text(), params, medido);
                melhor = std::min(melhor, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                linhas = medido.linhas;
            }
            QString passo;
            for (const QString& s : c->explain(q.sql().text(), params).steps)
                if (s.trimmed().startsWith(QLatin1String("SEARCH N ")) || s.trimmed().startsWith(QLatin1String("SCAN N ")))
                    passo = s.trimmed();
            return std::pair{melhor, passo};
        };
        qint64 linhasMes = 0, linhasTudo = 0;
        const auto [msMes, passoMes] = lista(true, linhasMes);
        const auto [msTudo, passoTudo] = lista(false, linhasTudo);
        const double porLinhaMes = linhasMes > 0 ? msMes / double(linhasMes) : 0;
        const double porLinhaTudo = linhasTudo > 0 ? msTudo / double(linhasTudo) : 0;
        out << "incoming list, " << (emp == 0 ? QStringLiteral("all companies") : QStringLiteral("company %1").arg(emp))
            << ": a month " << linhasMes << " rows " << QString::number(msMes, 'f', 1) << " ms, every date "
            << linhasTudo << " rows " << QString::number(msTudo, 'f', 1) << " ms; a month's row costs "
            << (porLinhaTudo > 0 ? QString::number(porLinhaMes / porLinhaTudo, 'f', 2) : QStringLiteral("-"))
            << "x a row of every date (goal <= 2)\n    plan: " << passoMes << "\n";
    }
}

// A detail closing over the incoming list: the note's row read again by
// key, against the list read whole as before.
// The heap a listed row holds in the windows whose saves are checked against
// the row as listed: the row and the copy of the base table's columns that
// the lost-update check keeps (goal: at most 2 KB a listed row).
void mediMemoriaLinha(qint64 notas) {
    for (const Tela& tela : telas()) {
        if (qstrcmp(tela.nome, "notas de entrada") != 0 && qstrcmp(tela.nome, "titulos a pagar") != 0) continue;
        ui::Form* janela = tela.abre();
        janela->show();
        QApplication::processEvents();
        if (tela.pesquisa) tela.pesquisa(*janela);
        QApplication::processEvents();
        db::Query& q = tela.lista(*janela);
        if (q.active()) {
            q.fetchAll();
            const int linhas = q.recordCount();
            // What the open list holds, then without the saved-row copy, then closed.
            const size_t aberta = mallinfo2().uordblks;
            db::UpdateSQL* guarda = q.updateObject();
            q.setUpdateObject(nullptr);
            const size_t semCopia = mallinfo2().uordblks;
            q.close();
            const size_t fechada = mallinfo2().uordblks;
            q.setUpdateObject(guarda);
            q.open();
            if (linhas > 0) {
                const double linha = (double(aberta) - double(fechada)) / linhas;
                const double copia = (double(aberta) - double(semCopia)) / linhas;
                out << "listed row         " << QString::number(notas).rightJustified(8)
                    << QString::number(linhas).rightJustified(7) << "  " << tela.nome << ": "
                    << QString::number(linha, 'f', 0) << " B a row, of it the saved-row copy "
                    << QString::number(copia, 'f', 0) << " B (goal <= 2048 a row: "
                    << (linha <= 2048 ? "met" : "not met") << ")\n";
            }
        }
        janela->free();
        QApplication::processEvents();
    }
    out.flush();
}

// "Selecionar Todos", "Desmarcar Todos" and "Inverter Seleção" of the
// receivables browser over every title listed, each against reading the same
// rows to their end again (goal: at most 3x, linear).
void mediSelecao(qint64 notas) {
    Tela receber{};
    for (const Tela& t : telas())
        if (qstrcmp(t.nome, "titulos a receber") == 0) receber = t;
    auto* janela = static_cast<TF_Titulo_Receber_Novo*>(receber.abre());
    janela->show();
    QApplication::processEvents();
    receber.pesquisa(*janela);
    QApplication::processEvents();
    db::Query& q = janela->Q_Titulo_Receber;
    if (q.active()) {
        auto t0 = Clock::now();
        q.close();
        q.open();
        q.fetchAll();
        const double leitura = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const auto mede = [&](const std::function<void()>& clique) {
            const auto t = Clock::now();
            clique();
            QApplication::processEvents();
            return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        };
        const double todos = mede([&] { janela->MarcaTodosTitulos(true); });
        const double inverte = mede([&] { janela->InverteSelecaoTitulos(); });
        const double nenhum = mede([&] { janela->MarcaTodosTitulos(true); janela->MarcaTodosTitulos(false); }) / 2;
        const double pior = std::max({todos, inverte, nenhum});
        out << "select all         " << QString::number(notas).rightJustified(8)
            << QString::number(q.recordCount()).rightJustified(7) << " titles: read " << QString::number(leitura, 'f', 1)
            << " ms, all " << QString::number(todos, 'f', 1) << " ms, invert " << QString::number(inverte, 'f', 1)
            << " ms, none " << QString::number(nenhum, 'f', 1) << " ms; worst/read "
            << (leitura > 0 ? QString::number(pior / leitura, 'f', 2) : QStringLiteral("-")) << " (goal <= 3: "
            << (leitura > 0 && pior / leitura <= 3 ? "met" : "not met") << ")\n";
        out.flush();
    }
    janela->free();
    QApplication::processEvents();
}

void mediLinha(qint64 notas) {
    auto* janela = new TF_Nota_Entrada_Novo(nullptr);
    F_Nota_Entrada_Novo = janela;
    janela->show();
    QApplication::processEvents();
    db::Query& n = janela->Q_Nota_Entrada;
    if (n.active() && n.recordCount() > 0) {
        n.moveBy(n.recordCount() / 2);
        const QVariant chave = n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
        auto t0 = Clock::now();
        n.close();
        n.open();
        n.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave);
        const double lista = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        t0 = Clock::now();
        const bool lida = n.refreshRecord();
        const double linha = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        out << "incoming detail closes: list reread " << QString::number(lista, 'f', 1) << " ms, its row "
            << (lida ? QString::number(linha, 'f', 2) + QStringLiteral(" ms") : QStringLiteral("not found"))
            << " (" << n.recordCount() << " rows of " << notas << " notes); ratio "
            << (lida && linha > 0 ? QString::number(lista / linha, 'f', 0) : QStringLiteral("-")) << "\n";
    }
    janela->free();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    // The windows open headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nobody answers a benchmark: a question gets its safest answer, each text told once.
    QSet<QString> perguntas;
    ui::SafestAnswerDialogs respostas([&perguntas](const QString& texto) {
        if (!perguntas.contains(texto)) QTextStream(stderr) << "resposta segura a: " << texto << Qt::endl;
        perguntas.insert(texto);
    });
    QList<qint64> tamanhos;
    const QStringList argumentos = app.arguments().mid(1);
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == QLatin1String("--quick"))
            tamanhos << 1000;
        else if (a == QLatin1String("--select-all"))
            soSelecao = true;
        else if (a == QLatin1String("--window") && i + 1 < argumentos.size())
            soTela = argumentos[++i];
        else
            tamanhos << a.toLongLong();
    }
    if (tamanhos.isEmpty()) tamanhos = soSelecao ? QList<qint64>{1000, 2000, 5000} : QList<qint64>{1000, 10000, 100000};

    const auto imagem =
        db::oracompat::EmbeddedConnection::buildImage(server::databaseSetupWithDemo(QStringLiteral(ZELTA_DEMO_DIR)));

    IniciaBiblioteca();
    out << "window               notes   rows     engine ms  engine/raw  heap B/row\n";
    for (const qint64 n : tamanhos) {
        db::oracompat::ConnectionOptions opcoes;
        opcoes.userName = QStringLiteral("OPERADOR");
        auto c = db::oracompat::EmbeddedConnection::openImage(*imagem, opcoes);
        server::registerStandIns(c->routines());
        c->execute(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));
        {
            SemPrazo semPrazo(*c);
            server::growDemo(c->handle(), n);
        }
        const qint64 notas = scalar(c->handle(), "SELECT COUNT(*) FROM \"ZELTA_MAT.NOTA_SAIDA\"");
        c->setStatementTimeout(kPrazoMs);
        db::Database database(QStringLiteral("Data_Base"));
        database.adopt(c.get());
        // The browser lists one company's notes: the one with most of them.
        const qint64 empresa = [&] {
            SemPrazo semPrazo(*c);
            return empresaComMaisNotas(c->handle());
        }();
        const QDateTime dia = [&] {
            SemPrazo semPrazo(*c);
            return diaComMaisNotas(c->handle(), empresa);
        }();
        // The browser's situations, as it writes them under key 0 before each open.
        {
            SemPrazo semPrazo(*c);
            exec(c->handle(), "DELETE FROM \"ZELTA.CLAUSULA_IN\" WHERE CHAVE = 0");
            for (const char* letra : {"E", "A", "C", "R"})
                exec(c->handle(),
                     QStringLiteral("INSERT INTO \"ZELTA.CLAUSULA_IN\" (CHAVE, CARACTER) VALUES (0, '%1')").arg(letra));
        }
        if (soTela.isEmpty() && !soSelecao) {
            mediListas(*c, empresa, dia, notas);
            mediMesEntrada(*c, empresa, dia);
        }
        // The windows themselves, on the session the host hands over.
        database.close();
        c->execute(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(%1); END;").arg(empresa));
        BibliotecaDBSync(c.get());
        if (soSelecao) {
            mediSelecao(notas);
            DataModule_Library->Database1.close();
            continue;
        }
        out << "window opened      notes   rows     window ms    list ms  window/list statements  /launcher\n";
        mediTelas(*c, notas);
        if (soTela.isEmpty()) {
            mediLinha(notas);
            mediMemoriaLinha(notas);
            mediSelecao(notas);
        }
        // The same once the engine has statistics: no plan may lean on their
        // absence or on their presence.
        {
            SemPrazo semPrazo(*c);
            exec(c->handle(), "ANALYZE");
        }
        out << "with statistics (ANALYZE)\n";
        out << "window opened      notes   rows     window ms    list ms  window/list statements  /launcher\n";
        mediTelas(*c, notas);
        if (soTela.isEmpty()) {
            out << "window               notes   rows     engine ms  engine/raw  heap B/row\n";
            mediListas(*c, empresa, dia, notas);
        }
        DataModule_Library->Database1.close(); // the next size brings its own session
    }
    BibliotecaLibExit();
    FinalizaBiblioteca();
    return 0;
}
