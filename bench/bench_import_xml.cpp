// How the supplier-XML import window's load grows with the document: the demo
// supplier's NF-e grown to N items (its items repeated, renumbered), read into
// the window (reader, header, titles) and mapped under the purchase category
// as the clerk's category exit does, on a copy of the demo database.
//
// Printed per size: the window's load and mapping in ms, the same per item,
// and the ratio of the window's time to the guarded XML parse of the same
// text (the baseline, linear in the text). A load that stays linear keeps the
// per-item time and the ratio flat as N doubles; the last line gives the
// per-item growth from the smallest to the largest size.
//   zelta-bench-import-xml [--mostra] [--quick] [N]...   (default: 125 250 500 990;
//   --quick: 125 alone, the run CI makes to see that it runs)
// --mostra shows the window while it loads, as the clerk has it.
// For the whole process timed from outside: farm-bench -- zelta-bench-import-xml 990
#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/net/Xml.h"
#include "platform/ui/Dialogs.h"
#include "server/StandIns.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <chrono>

using namespace zelta;
using Clock = std::chrono::steady_clock;

namespace {

QTextStream out(stdout);

double ms(Clock::time_point desde) { return std::chrono::duration<double, std::milli>(Clock::now() - desde).count(); }

// The demo NF-e with its items repeated up to `itens`, numbered 1..itens.
QString nfeCom(const QString& demo, int itens) {
    static const QRegularExpression det(QStringLiteral("<det nItem=\"\\d+\">.*?</det>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QStringList modelos;
    for (auto it = det.globalMatch(demo); it.hasNext();) modelos << it.next().captured(0);
    if (modelos.isEmpty()) return QString();
    QString dets;
    static const QRegularExpression numero(QStringLiteral("nItem=\"\\d+\""));
    for (int i = 0; i < itens; ++i)
        dets += QString(modelos.at(i % modelos.size())).replace(numero, QStringLiteral("nItem=\"%1\"").arg(i + 1));
    const qsizetype inicio = demo.indexOf(modelos.first());
    const qsizetype fim = demo.indexOf(modelos.last()) + modelos.last().size();
    return demo.left(inicio) + dets + demo.mid(fim);
}

struct Medida {
    double parse = 0, carga = 0, mapa = 0;
};

// The window as the clerk has it: shown, its grids painting what changes.
bool mostra = false;

Medida mede(const QString& xml, int itens) {
    Medida m;
    auto t0 = Clock::now();
    (void)net::xml::parse(xml.toUtf8(), QStringLiteral("XML"));
    m.parse = ms(t0);

    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo janela;
    janela.CodigoEmpresa = 10;
    janela.UfEmpresa = QStringLiteral("MS");
    janela.nEspecie = QStringLiteral("NFE");
    janela.XMLDocument1 = xml;
    t0 = Clock::now();
    janela.ExecutaWS(QStringLiteral("NFE"));
    if (mostra) {
        // Showing the window loads the document, as the callers have it.
        janela.show();
        QCoreApplication::processEvents();
    } else {
        janela.HabilitaDesabilitaImpostoEntradaAutomatico();
        janela.CarregaDadosNotaFiscal();
    }
    m.carga = ms(t0);

    janela.edt_Data->setDate(QDate::currentDate());
    janela.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
    t0 = Clock::now();
    janela.edt_CategoriaEntradaExit(janela.edt_CategoriaEntrada);
    QCoreApplication::processEvents();
    m.mapa = ms(t0);
    if (janela.RxMemoryData.rowCount() != itens)
        throw Exception(QStringLiteral("%1 de %2 itens mapeados").arg(janela.RxMemoryData.rowCount()).arg(itens));
    return m;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nobody answers a benchmark: a question (the supplier's advance titles)
    // gets its safest answer, and each text is told once.
    QSet<QString> perguntas;
    ui::SafestAnswerDialogs respostas([&perguntas](const QString& texto) {
        if (!perguntas.contains(texto)) QTextStream(stderr) << "resposta segura a: " << texto << Qt::endl;
        perguntas.insert(texto);
    });
    QList<int> tamanhos;
    for (const QString& a : app.arguments().mid(1)) {
        if (a == QLatin1String("--mostra"))
            mostra = true;
        else if (a == QLatin1String("--quick"))
            tamanhos << 125;
        else
            tamanhos << a.toInt();
    }
    if (tamanhos.isEmpty()) tamanhos = {125, 250, 500, 990};

    const auto imagem =
        db::oracompat::EmbeddedConnection::buildImage(server::databaseSetupWithDemo(QStringLiteral(ZELTA_DEMO_DIR)));
    db::oracompat::ConnectionOptions opcoes;
    opcoes.userName = QStringLiteral("OPERADOR");
    opcoes.userId = 101;
    auto c = db::oracompat::EmbeddedConnection::openImage(*imagem, opcoes);
    server::registerStandIns(c->routines());
    c->execute(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));
    CarregaBiblioteca(QStringLiteral("entrex"), {});
    IniciaBiblioteca();
    BibliotecaDBSync(c.get());
    c->execute(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));

    // The demo's NF-e 4.00 of Salinas Pantanal, by its key: its supplier asks
    // nothing of the import (another supplier's advance titles would).
    const QString chave = QStringLiteral("50260303154872000100550010000489901100489900");
    const QString modelo = QString::fromUtf8(
        db::Query::scalar(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
                          {{QStringLiteral("C"), chave}})
            .toByteArray());

    out << "items   parse ms   load ms   map ms   ms/item   window/parse\n";
    double primeiro = 0, ultimo = 0;
    try {
        (void)mede(nfeCom(modelo, tamanhos.first()), tamanhos.first()); // plans and pages in
        for (const int n : tamanhos) {
            const Medida m = mede(nfeCom(modelo, n), n);
            const double porItem = (m.carga + m.mapa) / n;
            if (primeiro == 0) primeiro = porItem;
            ultimo = porItem;
            out << QString::number(n).rightJustified(5) << QString::number(m.parse, 'f', 1).rightJustified(11)
                << QString::number(m.carga, 'f', 1).rightJustified(10)
                << QString::number(m.mapa, 'f', 1).rightJustified(9)
                << QString::number(porItem, 'f', 3).rightJustified(10)
                << QString::number((m.carga + m.mapa) / m.parse, 'f', 1).rightJustified(15) << "\n";
            out.flush();
        }
    } catch (const Exception& e) {
        out << "zelta-bench-import-xml: " << e.message() << "\n";
        return 1;
    }
    out << "per-item time, largest against smallest size: " << QString::number(ultimo / primeiro, 'f', 2)
        << " (1.00 is linear)\n";
    FinalizaBiblioteca();
    return 0;
}
