// The Pelorra guide's whole pages (text, fonts) against golden files: both
// bodies with their notes placed in the item loop, after the last item, at
// the foot of the struck-out rows and on a further sheet, and the boxed
// part's variants. The date line shows the workstation's day, so the golden
// files hold it as <DD>, <MES> and <AA>.
#include "tests/layouts/certframe/DialogoCertificadoTeste.h"

#include "tests/layouts/LayoutFixture.h"

#include <QFile>
#include <QRegularExpression>

namespace zelta::test {
namespace {

class GuiaPelorraGolden : public DialogoCertificadoTeste {
protected:
    // The date of the boxed part's last row as the golden files hold it.
    static QString semData(const QString& paginas) {
        const QDate hoje = QDate::currentDate();
        const QString dia = hoje.toString(QStringLiteral("dd")), mes = MesExtenso(hoje.month()),
                      ano = hoje.toString(QStringLiteral("yy"));
        QStringList linhas = paginas.split(u'\n');
        int linha = 0;
        bool fontes = false;
        static const QRegularExpression corrida(QStringLiteral("^40:(\\d+) (\\S+) (.*)$"));
        for (QString& l : linhas) {
            if (l.startsWith(QLatin1String("=== page"))) {
                linha = 0;
                fontes = false;
                continue;
            }
            if (l == QLatin1String("--- fonts")) {
                fontes = true;
                continue;
            }
            if (fontes) {
                const QRegularExpressionMatch m = corrida.match(l);
                if (!m.hasMatch()) continue;
                const int coluna = m.captured(1).toInt();
                const QString t = coluna == 99 && m.captured(3) == dia    ? QStringLiteral("<DD>")
                                  : coluna == 113 && m.captured(3) == mes ? QStringLiteral("<MES>")
                                  : coluna == 143 && m.captured(3) == ano ? QStringLiteral("<AA>")
                                                                          : m.captured(3);
                l = QStringLiteral("40:%1 %2 %3").arg(m.captured(1), m.captured(2), t);
                continue;
            }
            if (++linha != 40) continue;
            // The line ends with the year; the day stands before the month. The
            // month's name is as long as the month makes it: its placeholder takes
            // the name and its blanks, so the year keeps its place in every month.
            l.replace(QRegularExpression(QStringLiteral("\\b%1$").arg(ano)), QStringLiteral("<AA>"));
            const QRegularExpressionMatch diaMes =
                QRegularExpression(
                    QStringLiteral("\\b%1(\\s+)%2(?=\\s|$)(\\s*)").arg(dia, QRegularExpression::escape(mes)))
                    .match(l);
            if (diaMes.hasMatch()) {
                const int largura = qMax(int(mes.size() + diaMes.capturedLength(2)), diaMes.capturedLength(2) ? 6 : 5);
                l.replace(diaMes.capturedStart(), diaMes.capturedLength(),
                          QStringLiteral("<DD>") + diaMes.captured(1) + QStringLiteral("<MES>").leftJustified(largura));
            }
        }
        return linhas.join(u'\n');
    }

    void confere(const print::Document& doc, const QString& nome) {
        const QString texto = semData(LayoutTest::paginas(doc));
        const QString caminho = QStringLiteral(LAYOUTS_GOLDEN_DIR "/") + nome;
        if (qEnvironmentVariableIntValue("ZELTA_GRAVA_GOLDEN") == 1) {
            QFile arquivo(caminho);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(texto.toUtf8());
        }
        EXPECT_EQ(texto, LayoutTest::golden(nome)) << nome.toStdString();
    }

    // A memo of that length with line breaks, blanks and a control character
    // inside, as clerks paste them; its ends are blanks and breaks.
    static QString memoSujo(int comprimento) {
        QString m = memo(comprimento);
        for (int i = 37; i < m.size(); i += 97) m[i] = i % 2 ? u'\n' : u'\r';
        for (int i = 118; i + 3 < m.size(); i += 240) m.replace(i, 3, QStringLiteral("   "));
        if (m.size() > 60) m[60] = QChar(27);
        return QStringLiteral(" \r\n") + m + QStringLiteral("  \n");
    }
};

// Each case names its golden file; the dialog's fields change from case to
// case so every cell of the boxed part shows in one of them.
TEST_F(GuiaPelorraGolden, PagesMatchTheirGoldenFiles) {
    configuraGuia("ex_impressao_guia_transito_pelorra");
    const struct {
        const char* nome;
        int comestivel, itens;
        QString memo;
        const char* serie;
        const char* grau;
        const char* meio;
    } casos[] = {
        {"guia_pelorra_comestivel_5_150.txt", 1, 5, memo(150), "1", "0", ""},
        {"guia_pelorra_comestivel_20_100.txt", 1, 20, memo(100), "1", "5", "RODOVIARIO"},
        {"guia_pelorra_comestivel_12_1000.txt", 1, 12, memo(1000), "2", "0", ""},
        {"guia_pelorra_comestivel_11_sujo.txt", 1, 11, memoSujo(230), "1", "3", ""},
        {"guia_pelorra_comestivel_30_vazio.txt", 1, 30, QString(), "7", "0", "MARITIMO"},
        {"guia_pelorra_outros_3_150.txt", 0, 3, memo(150), "1", "4", ""},
        {"guia_pelorra_outros_17_sujo.txt", 0, 17, memoSujo(500), "1", "0", ""},
        {"guia_pelorra_outros_10_1000.txt", 0, 10, memo(1000), "3", "2", "AEREO"},
        {"guia_pelorra_outros_36_vazio.txt", 0, 36, QString(), "1", "0", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        itens(c.itens, c.comestivel);
        imprime(
            [&](Dialogo& d) {
                d.Memo1->setPlainText(c.memo);
                d.edSerie->setText(QString::fromLatin1(c.serie));
                d.edGrau1->setText(QString::fromLatin1(c.grau));
                d.edMeioTransporte->setText(QString::fromLatin1(c.meio));
                if (c.itens % 2) d.ZozazoDateTimeEdit3->setTime(QTime(0, 0));
            },
            [&](const print::Document& doc) { confere(doc, QString::fromLatin1(c.nome)); }, 0);
    }
}

} // namespace
} // namespace zelta::test
