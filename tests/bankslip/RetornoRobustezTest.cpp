// Return files come from outside: whatever a damaged file holds, reading it
// ends with titles or with the system's own error, never with anything else.
#include "CobrancaFixture.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

using namespace zelta;
using namespace teste;

namespace {

// Good files of the three layouts the engine reads.
QList<QByteArray> arquivosValidos() {
    QList<QByteArray> r;
    const QString detalhe341 = linha400({{1, QStringLiteral("102123456780001950123400123456")},
                                         {38, QStringLiteral("000123/1")},
                                         {63, QStringLiteral("12345678")},
                                         {83, QStringLiteral("109")},
                                         {109, QStringLiteral("06")},
                                         {153, QString(13, u'0')},
                                         {174, QStringLiteral("01")},
                                         {176, QString(13, u'0')},
                                         {215, QString(52, u'0')},
                                         {267, QString(26, u'0')},
                                         {296, QStringLiteral("150326")}});
    const QString cab341 = linha400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("341")},
                                     {95, QStringLiteral("170226")}, {109, QStringLiteral("00123")}});
    // Header, detail, the same detail again, trailer: two details give the two titles the test
    // expects. The records are joined by CR LF, with no break after the last one.
    r << (QStringList{cab341, detalhe341, detalhe341, linha400({{1, QStringLiteral("9")}})}.join(QStringLiteral("\r\n")))
             .toLatin1();

    // Fields in the lists above count from 1 but QString indexes from 0, so index 76 is position
    // 77 and the bank code 341 becomes 104. Each replacement is as long as what it covers, which
    // keeps the record width.
    const QString cab104 = QString(cab341).replace(76, 3, QStringLiteral("104")).replace(389, 5, QStringLiteral("00057"));
    QString detalhe104 = detalhe341;
    // Index 293 is position 294, so 120325 fills 294-299 and covers the first four digits of the
    // 150326 put at 296; its last two, 26, stay at 300-301.
    detalhe104.replace(79, 3, QStringLiteral("021")).replace(293, 6, QStringLiteral("120325"));
    r << (QStringList{cab104, detalhe104, detalhe104, linha400({{1, QStringLiteral("9")}})}.join(QStringLiteral("\r\n")))
             .toLatin1();

    const QString arquivo240 = linhaCampos(240, {{1, QStringLiteral("10400000")}, {143, QStringLiteral("2")}});
    const QString lote240 = linhaCampos(240, {{1, QStringLiteral("10400011T01")}, {184, QStringLiteral("0000005717122026")}});
    const QString t = linhaCampos(240, {{1, QStringLiteral("1040001300001T 06")},
                                        {74, QStringLiteral("10032025000000000123456")},
                                        {199, QString(15, u'0')}});
    const QString u = linhaCampos(240, {{1, QStringLiteral("1040001300002U")},
                                        {18, QString(60, u'0')},
                                        {108, QString(30, u'0')},
                                        {146, QStringLiteral("12032025")}});
    // A title takes a T and a U record together here, so the two pairs make two titles, between
    // two headers and two trailers.
    r << (QStringList{arquivo240, lote240, t, u, t, u, linhaCampos(240, {{1, QStringLiteral("10400015")}}),
                      linhaCampos(240, {{1, QStringLiteral("10499999")}})}
              .join(QStringLiteral("\r\n")))
             .toLatin1();
    return r;
}

// One random change: a byte replaced, a piece cut out, a piece repeated or a line end added.
QByteArray mutar(QByteArray b, QRandomGenerator& g) {
    // The list holds a NUL in its middle, so its length must come from sizeof, less the closing
    // terminator; strlen would stop early and never draw the last two bytes.
    static const char bytes[] = "0123456789 -+.,AZaz\r\n\t\xEF\xBB\xBF\xFF\xFE\x00\x81\xC3";
    const int vezes = 1 + int(g.bounded(4));
    // A cut at position 0 can empty the array, and the next change needs at least one byte to pick
    // a position from.
    for (int k = 0; k < vezes && !b.isEmpty(); ++k) {
        const qsizetype p = g.bounded(qint64(b.size()));
        switch (g.bounded(5)) {
        case 0: b[p] = bytes[g.bounded(int(sizeof(bytes) - 1))]; break;
        // Takes out 0 to 399 bytes, stopping at the end of the data: enough to swallow a whole 240
        // record, but never a whole 400 one.
        case 1: b.remove(p, g.bounded(qint64(400))); break;
        // mid() copies the piece first, so inserting it into its own source is sound. Up to 499
        // bytes can repeat a full 400 record with its line end.
        case 2: b.insert(p, b.mid(p, g.bounded(qint64(500)))); break;
        case 3: b.insert(p, g.bounded(2) ? "\n" : "\r"); break;
        default: b.truncate(p); break;
        }
    }
    return b;
}

} // namespace

TEST_F(Cobranca, DamagedReturnFilesEndInTitlesOrAClearError) {
    const QList<QByteArray> validos = arquivosValidos();
    // Each good file reads as it is.
    for (const QByteArray& v : validos) {
        TqsCobranca c;
        c.NomeArquivo = caminho("valido.ret");
        QFile f(c.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(v);
        // Closing flushes the buffered bytes, so the reader that opens the file by name finds all
        // of them.
        f.close();
        ASSERT_TRUE(c.LerRetorno()) << v.left(20).toStdString();
        EXPECT_EQ(c.Titulos.Count(), 2);
    }
    // A fixed seed gives the same damage on every run. The generator is shared by all cases, so
    // case i can be repeated only by running the ones before it.
    QRandomGenerator g(20261218);
    int lidos = 0, recusados = 0;
    for (int i = 0; i < 1200; ++i) {
        const QByteArray bytes = mutar(validos[i % validos.size()], g);
        TqsCobranca c;
        c.NomeArquivo = caminho("danificado.ret");
        QFile f(c.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        try {
            // The result is ignored on purpose: a read that returns false without throwing still
            // counts as read.
            c.LerRetorno();
            ++lidos;
        } catch (const Exception& e) {
            EXPECT_FALSE(e.message().isEmpty());
            ++recusados;
        } catch (const std::exception& e) {
            // The bytes are printed in hex because they may hold NULs and line ends; the loop then
            // goes on to the next case.
            ADD_FAILURE() << "case " << i << ": " << e.what() << "\n" << bytes.toHex().toStdString();
        }
        // A title never comes out of a record that did not convert.
        for (int k = 0; k < c.Titulos.Count(); ++k)
            EXPECT_GE(c.Titulos.Items(k)->ValorDocumento, core::Money());
    }
    // Both outcomes happen, so the changes reach the records.
    EXPECT_GT(lidos, 50);
    EXPECT_GT(recusados, 50);
}
