// The promissory notes of a conversion: Rede Carnes Nobres's titles 96401
// (4.817,35) and 96403 (2.963,46) converted into two notes, 4.817,35 due on
// 5 March 2026 and 2.963,46 due on 6 April 2026. Each note prints the day,
// the month's name and the year, the date and the amount in words over two
// lines closed by asterisks, and under it the titles it replaces.
#include "frame/U_ZELTA.h"
#include "platform/print/Document.h"
#include "platform/print/Extenso.h"
#include "platform/print/PreviewWindow.h"
#include "receivables/U_RRelatorioNotaPromissoria.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QFile>
#include <QFontMetricsF>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

class NotaPromissoria : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        carregaTodaDemo();
        db.exec(QStringLiteral(
            "UPDATE ZELTA_FIN.CLIENTE SET CGC = '04.318.772/0001-50', INSCRICAO_ESTADUAL = '28.391.774-0',"
            " ENDERECO = 'Av. Afonso Pena', NUMERO = '4120', BAIRRO = 'Centro', CIDADE = 'Campo Grande', UF = 'MS'"
            " WHERE CODIGO_CLIENTE = 2003"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET MUNICIPIO = 'Campo Grande' WHERE CODIGO_EMPRESA = 10"));
        for (const char* s :
             {"INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
              " NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM)"
              " VALUES (96701, 10, 10, '96701', 2003, 4817.35, DATE '2026-02-03', DATE '2026-03-05',"
              " DATE '2026-03-05', 'D')",
              "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
              " NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM)"
              " VALUES (96702, 10, 10, '96702', 2003, 2963.46, DATE '2026-02-03', DATE '2026-04-06',"
              " DATE '2026-04-06', 'D')",
              "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
              " NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM)"
              " VALUES (96703, 10, 10, 'AV-118', 2003, 1.01, DATE '2026-02-10', DATE '2026-12-31',"
              " DATE '2026-12-31', 'D')",
              "INSERT INTO ZELTA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE,"
              " CODIGO_TIPO_BAIXA) VALUES (96700, DATE '2026-02-03', 2003, 6406)",
              "INSERT INTO ZELTA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
              " SEQUENCIAL_TITULO_ORIGEM) VALUES (96701, 96700, 96401)",
              "INSERT INTO ZELTA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
              " SEQUENCIAL_TITULO_ORIGEM) VALUES (96702, 96700, 96403)",
              "INSERT INTO ZELTA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
              " SEQUENCIAL_TITULO_DESTINO) VALUES (96703, 96700, 96701)",
              "INSERT INTO ZELTA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
              " SEQUENCIAL_TITULO_DESTINO) VALUES (96704, 96700, 96702)"})
            db.exec(QString::fromLatin1(s));
    }
    static QString golden(const char* nome) {
        QFile f(QStringLiteral(RECEIVABLES_GOLDEN_DIR "/") + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return QString::fromUtf8(f.readAll());
    }
};

// The words of the date and the amount: day, month name and year; the
// currency names of the amount in the singular and the plural.
TEST_F(NotaPromissoria, DateAndAmountInWords) {
    EXPECT_EQ(TF_RRelatorioNotaPromissoria::DataPorExtenso(QDate(2026, 3, 5)),
              QStringLiteral("cinco dia(s) do mês de março do ano de dois mil e vinte e seis"));
    print::TExtenso e;
    e.setValue(core::Decimal::parse(QStringLiteral("4817.35")));
    EXPECT_EQ(e.Text(), QStringLiteral("quatro mil oitocentos e dezessete reais e trinta e cinco centavos"));
    e.setValue(core::Decimal::parse(QStringLiteral("1.01")));
    EXPECT_EQ(e.Text(), QStringLiteral("um real e um centavo"));
}

// Two lines of words closed by asterisks: the words wrap within each line's
// width (the second narrower here, as the date's is on the note), each line
// is filled with " *" up to its width and no further.
TEST_F(NotaPromissoria, WordsSplitOverTwoLinesEndInAsterisks) {
    const QFont fonte(QStringLiteral("DejaVu Sans"), 9);
    const QFontMetricsF m(fonte);
    const QString texto = QStringLiteral("quatro mil oitocentos e dezessete reais e trinta e cinco centavos");
    const QStringList l = TF_RRelatorioNotaPromissoria::DuasLinhas(texto, fonte, 250, 200);
    ASSERT_EQ(l.size(), 2);
    QString palavras = l[0] + u' ' + l[1];
    palavras = palavras.remove(QStringLiteral(" *")).simplified();
    EXPECT_EQ(palavras, texto);
    for (int i = 0; i < 2; ++i) {
        const double largura = i == 0 ? 250 : 200;
        EXPECT_LE(m.horizontalAdvance(l[i]), largura);
        EXPECT_GT(m.horizontalAdvance(l[i] + QStringLiteral(" *")), largura);
    }
    // Short words leave the second line to the asterisks.
    const QStringList curta = TF_RRelatorioNotaPromissoria::DuasLinhas(QStringLiteral("um real"), fonte, 150, 60);
    EXPECT_TRUE(curta[0].startsWith(QStringLiteral("um real * *")));
    EXPECT_TRUE(curta[1].startsWith(QStringLiteral("* *")));
}

// Two notes of the conversion, each followed by the two titles it replaces
// with their settled values; a note of a title no conversion made (1,01 due
// on the last day of the year) lists no title under its header. The pages
// as the golden file shows them.
TEST_F(NotaPromissoria, EachNoteListsTheTitlesOfItsConversion) {
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 96701.0);
    InsereClausulaIn(0, 96702.0);
    InsereClausulaIn(0, 96703.0);
    TF_RRelatorioNotaPromissoria r;
    r.AbreNotas();
    ASSERT_EQ(r.Q_Relatorio.recordCount(), 3);
    const print::Document doc = r.prepare();
    EXPECT_EQ(LinhasDocumento(doc), golden("nota_promissoria.txt"));
}

// The caller's road: the preview opens over both notes, one page.
TEST_F(NotaPromissoria, PrintedThroughThePreview) {
    int paginas = 0;
    runner.expect(QStringLiteral("TF_Preview"), [&paginas](QDialog& d) {
        paginas = static_cast<print::PreviewWindow&>(d).pageCount();
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_RRelatorioNotaPromissoria.png")));
        d.reject();
    });
    ImprimeNotasPromissorias({96701, 96702});
    EXPECT_EQ(paginas, 1);
}

} // namespace
