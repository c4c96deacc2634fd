// The collection component and the 400-position files of banks 341 and 653:
// remittances compared byte for byte with golden files, return files read
// from fixtures built field by field, and the refusals of both.
#include "CobrancaFixture.h"
#include "TituloFixture.h"
#include "bankslip/qsCobranca.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zelta;

using namespace teste;

namespace {

// The first line of a return file. Position 1 holds the 19 characters that mark a collection
// return, 47 the company name in 30, 77 the bank, 95 the date as ddmmyy and 109 the file number in
// five positions. The bank is named in this record and not in the detail, so it decides which
// bank's routines read the file.
QString cabecalhoRetorno(const char* banco = "341", const char* data = "170226", const char* numero = "  123") {
    return linha400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                     {47, QStringLiteral("FRIGORIFICO BOA CARNE LTDA    ")},
                     {77, QString::fromLatin1(banco)},
                     {95, QString::fromLatin1(data)},
                     {109, QString::fromLatin1(numero)}});
}

// A detail record with every amount zero; the fields given replace the defaults.
QString detalheRetorno(std::initializer_list<std::pair<int, QString>> campos) {
    // The block at 215 covers four amounts of 13 digits (215, 228, 241 and 254) and the one at 267
    // covers two (267 and 280). An amount has two implied decimals, so 0000000123456 stands for
    // 1234.56.
    QString r = linha400({{1, QStringLiteral("1")},
                          {2, QStringLiteral("02")},
                          {4, QStringLiteral("12345678000195")},
                          {18, QStringLiteral("1234")},
                          {22, QStringLiteral("00")},
                          {24, QStringLiteral("12345")},
                          {29, QStringLiteral("6")},
                          {38, QStringLiteral("000123/1")},
                          {63, QStringLiteral("12345678")},
                          {83, QStringLiteral("109")},
                          {109, QStringLiteral("06")},
                          {153, QString(13, u'0')},
                          {174, QStringLiteral("01")},
                          {176, QString(13, u'0')},
                          {215, QString(13 * 4, u'0')},
                          {267, QString(26, u'0')},
                          {296, QStringLiteral("150326")},
                          {325, QStringLiteral("ACOUGUE SAO JOAO LTDA")}});
    // Just the characters given are replaced, and the rest of the default stays. Writing seven
    // letters at 325 changes the first word of the payer's name and leaves SAO JOAO LTDA behind
    // it. To clear a field, pass blanks for its full width.
    for (const auto& [de, texto] : campos)
        r.replace(de - 1, texto.size(), texto);
    return r;
}

// The closing record, known by its 9 in position 1. It takes no part in the title counts that the
// tests expect.
const QString kTrailer = linha400({{1, QStringLiteral("9")}});

} // namespace

// ---- Writing ---------------------------------------------------------------

TEST_F(Cobranca, RemittanceOfOneAndOfThreeTitlesMatchesTheGoldenFiles) {
    // One title shows the smallest file; three bring in the write-off, the protest, and the long,
    // short and accented texts of tituloRemessa.
    for (const auto& [n, golden] : {std::pair{1, "remessa341_1.rem"}, std::pair{3, "remessa341_3.rem"}}) {
        SCOPED_TRACE(golden);
        TqsCobranca c;
        comTitulos(c, n);
        ASSERT_TRUE(c.GerarRemessa());
        const QByteArray bytes = ler(c.NomeArquivo);
        const QByteArray esperado = ler(QStringLiteral(BANKSLIP_GOLDEN_DIR "/") + QString::fromLatin1(golden));
        // Without this check a missing golden file would be compared as if the marker text were
        // its contents, and the failure would point at the remittance.
        ASSERT_NE(esperado, QByteArray("<ausente>"));
        // Compared line by line first, so that a difference shows where it is.
        const QList<QByteArray> linhas = bytes.split('\n');
        const QList<QByteArray> linhasEsperadas = esperado.split('\n');
        // Stops here when the counts differ, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(linhas.size(), linhasEsperadas.size());
        for (qsizetype i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(linhas[i], linhasEsperadas[i]) << "line " << i + 1;
        EXPECT_EQ(bytes, esperado);
        // n + 2 records of 400 characters, each with CR LF, the last one too.
        EXPECT_EQ(bytes.size(), (n + 2) * 402);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // The component starts as a return; a remittance that succeeds changes its kind of
        // movement.
        EXPECT_EQ(c.TipoMovimento, tmRemessa);
    }
}

TEST_F(Cobranca, RemittanceFieldsByCase) {
    // One title written alone; the field at the given positions of its detail record.
    const struct {
        // Shown through SCOPED_TRACE, since the rows share the same assertions and a failure would
        // not tell which row it came from.
        const char* caso;
        // Changes one thing in fixture title 0, so the field looked at depends on that change
        // alone.
        std::function<void(TqsTitulo&)> muda;
        // First and last position, counted from 1 and both included.
        int de, ate;
        // The exact text, with padding. Amounts are written in cents over 13 digits and a tie goes
        // to the even cent: 0.125 is 12.5 cents and gives 12, while 0.135 is 13.5 cents and gives
        // 14. Dates are ddmmyy, and a date of zero gives six zeros.
        const char* esperado;
    } casos[] = {
        {"species edFatura", [](TqsTitulo& t) { t.EspecieDocumento = edFatura; }, 148, 149, "99"},
        {"species edNotaDebito", [](TqsTitulo& t) { t.EspecieDocumento = edNotaDebito; }, 148, 149, "13"},
        {"species edDuplicataServicoIndicacao", [](TqsTitulo& t) { t.EspecieDocumento = edDuplicataServicoIndicacao; },
         148, 149, "08"},
        {"no discount date", [](TqsTitulo& t) { t.DataDesconto = 0; }, 174, 179, "000000"},
        {"discount date", [](TqsTitulo& t) { t.DataDesconto = dia(2025, 3, 1); }, 174, 179, "010325"},
        {"seu numero cut to 25", [](TqsTitulo& t) { t.SeuNumero = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"); },
         38, 62, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"nosso numero keeps its last 8", [](TqsTitulo& t) { t.NossoNumero = QStringLiteral("9912345678"); }, 63, 70,
         "12345678"},
        {"half a cent to even, down", [](TqsTitulo& t) { t.ValorDocumento = valor("0.125"); }, 127, 139,
         "0000000000012"},
        {"half a cent to even, up", [](TqsTitulo& t) { t.ValorDocumento = valor("0.135"); }, 127, 139, "0000000000014"},
        {"acceptance", [](TqsTitulo& t) { t.AceiteDocumento = adSim; }, 150, 150, "A"},
        {"command 47", [](TqsTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 109, 110, "47"},
        {"command 08", [](TqsTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; }, 109, 110, "08"},
        {"payer kind other", [](TqsTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 219, 220, "03"},
        {"postal code padded right with zeros", [](TqsTitulo& t) { t.Sacado.Endereco.CEP = "7502"; }, 327, 334,
         "75020000"},
        {"state right-aligned", [](TqsTitulo& t) { t.Sacado.Endereco.Estado = "G"; }, 350, 351, " G"},
        {"accents folded", [](TqsTitulo& t) { t.Sacado.Nome = QStringLiteral("Ação Ímpar Über Ñandu"); }, 235, 264,
         "ACAO IMPAR UBER NANDU         "},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TqsCobranca c;
        c.NomeArquivo = caminho("caso.rem");
        TqsTitulo t;
        // Title 0 has no discount date of its own, and the change must come after this call or the
        // fixture would overwrite it.
        tituloRemessa(t, 0);
        caso.muda(t);
        c.Titulos.Add(t);
        ASSERT_TRUE(c.GerarRemessa());
        // Record 0 is the header, so the single title is record 1. Splitting at LF leaves a CR at
        // the end of each record, which does not move the positions.
        const QList<QByteArray> linhas = ler(c.NomeArquivo).split('\n');
        ASSERT_GE(linhas.size(), 2);
        // Positions from 1 become an index from 0 and a length: 148 to 149 is mid(147, 2).
        EXPECT_EQ(QString::fromLatin1(linhas[1].mid(caso.de - 1, caso.ate - caso.de + 1)), QString::fromUtf8(caso.esperado));
    }
}

TEST_F(Cobranca, HeaderNamesTheBankInItsFifteenPositions) {
    // The first name fills its 15 positions exactly; the second has 14 letters and signs and is
    // padded with a blank on the right, which the comparison includes.
    for (const auto& [banco, nome] : {std::pair{"341", "BANCO ITAU S.A."}, std::pair{"653", "BANCO INDUSVAL "}}) {
        SCOPED_TRACE(banco);
        TqsCobranca c;
        comTitulos(c, 1, QString::fromLatin1(banco));
        ASSERT_TRUE(c.GerarRemessa());
        const QByteArray cabecalho = ler(c.NomeArquivo).left(400);
        // Offsets count from 0 here: 76 is position 77 (bank), 79 is position 80 (name) and 94 is
        // position 95 (date). The date 171226 is the 17/12/2026 that comTitulos sets.
        EXPECT_EQ(cabecalho.mid(76, 3), QByteArray(banco));
        EXPECT_EQ(cabecalho.mid(79, 15), QByteArray(nome));
        EXPECT_EQ(cabecalho.mid(94, 6), QByteArray("171226"));
    }
}

TEST_F(Cobranca, RefusedTitlesWriteNoFile) {
    const struct {
        const char* caso;
        std::function<void(TqsTitulo&)> muda;
        // The whole message, compared exactly. The numbers in it are those of fixture title 1,
        // which shows that the error names the title at fault and not the valid one before it.
        const char* mensagem;
    } casos[] = {
        {"occurrence without a command", [](TqsTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 87654321 / Seu número: 000124/1"},
        {"occurrence of a return", [](TqsTitulo& t) { t.TipoOcorrencia = toRetornoLiquidado; },
         "Ocorrência inválida em remessa - Nosso número: 87654321 / Seu número: 000124/1"},
        {"another bank", [](TqsTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("653")); },
         "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {"negative amount", [](TqsTitulo& t) { t.ValorAbatimento = valor("-1.00"); },
         "Valor negativo não pode ser enviado em arquivo remessa - Nosso número: 87654321 / Seu número: 000124/1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TqsCobranca c;
        // A valid title of bank 341 comes first. It makes 341 the bank that the title of 653 is
        // held against, and it shows that one bad title stops the whole remittance even when an
        // earlier one could be written.
        comTitulos(c, 1);
        TqsTitulo t;
        tituloRemessa(t, 1);
        caso.muda(t);
        c.Titulos.Add(t);
        EXPECT_EQ(mensagem([&] { c.GerarRemessa(); }), QString::fromUtf8(caso.mensagem));
        // Each row writes under the same name in the same folder, so this also relies on the rows
        // before it having left nothing.
        EXPECT_FALSE(QFile::exists(c.NomeArquivo));
    }
    // A failed remittance leaves an earlier file of that name as it was.
    TqsCobranca c;
    comTitulos(c, 1);
    ASSERT_TRUE(c.GerarRemessa());
    // Taken after a good run, to be compared once the same component has failed with one more
    // title.
    const QByteArray antes = ler(c.NomeArquivo);
    TqsTitulo t;
    tituloRemessa(t, 1);
    t.TipoOcorrencia = toRemessaConcederDesconto;
    c.Titulos.Add(t);
    // Any message will do here; the exact texts are checked in the table above. What matters is
    // that the call fails, since a remittance that succeeded would have a reason to change the
    // file.
    EXPECT_NE(mensagem([&] { c.GerarRemessa(); }), QStringLiteral("<sem erro>"));
    EXPECT_EQ(ler(c.NomeArquivo), antes);
}

TEST_F(Cobranca, RemittanceOnAFullDiskKeepsTheOldFileAndSaysSo) {
    // Writes the file that the failing runs must leave alone. It has one title and theirs have
    // three, so a replaced file could not pass for the old one.
    TqsCobranca anterior;
    comTitulos(anterior, 1);
    ASSERT_TRUE(anterior.GerarRemessa());
    const QByteArray antes = ler(anterior.NomeArquivo);
    // Three titles make five lines of 402 bytes; the disk fills up in the header, mid-title and
    // two bytes before the end.
    for (const qint64 livres : {qint64(100), qint64(1000), qint64(5 * 402 - 2)}) {
        // With 402 bytes a record, 100 ends inside the header, 1000 inside the third record (804
        // bytes are already used), and 2008 leaves out just the last CR LF of 2010 bytes. That
        // last case would leave a file that looks complete but is not.
        SCOPED_TRACE(livres);
        TqsCobranca c;
        comTitulos(c, 3);
        const QString falha = mensagem([&] {
            // Lives inside the lambda, so the simulated limit ends when the exception leaves it.
            // The checks below then work with the disk as normal.
            core::SimulatedFullDisk disco(livres);
            c.GerarRemessa();
        });
        // The user must learn both the reason and the file, so both parts are looked for; the rest
        // of the text is free to change.
        EXPECT_TRUE(falha.contains(QStringLiteral("não há espaço livre no disco"))) << falha.toStdString();
        EXPECT_TRUE(falha.contains(QStringLiteral("remessa.rem"))) << falha.toStdString();
        EXPECT_EQ(ler(c.NomeArquivo), antes);
        // Hidden files are listed too, so that a temporary file left behind by the failed write
        // would show up beside the old remittance.
        EXPECT_EQ(QDir(QFileInfo(c.NomeArquivo).path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("remessa.rem")});
    }
}

TEST_F(Cobranca, EmptyListIsRefusedBeforeAnyFileOrBank) {
    TqsCobranca c;
    c.NomeArquivo = caminho("vazia.rem");
    // Set to a value that a successful remittance would replace with tmRemessa, so the last check
    // proves that the refusal comes before the component is touched.
    c.TipoMovimento = tmRetorno;
    EXPECT_EQ(mensagem([&] { c.GerarRemessa(); }),
              QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    EXPECT_FALSE(QFile::exists(c.NomeArquivo));
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
}

TEST_F(Cobranca, BanksWithoutFilesAnswerWithTheirMessageOrNothing) {
    const struct {
        // The code given to the title. The message may carry another one: a title of 275 is
        // answered in the name of 356.
        const char* banco;
        const char* remessa;  // null: nothing written, false
    } casos[] = {
        {"001", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"},
        {"275", "Geração de arquivo remessa não está disponível para o banco 356 - Banco Real S.A."},
        {"212", "Geração de arquivo remessa não está disponível para o banco 212 -  Banco Original S/A"},
        {"237", nullptr},
        {"756", nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.banco);
        TqsCobranca c;
        comTitulos(c, 1, QString::fromLatin1(caso.banco));
        // Neither the default nor the value set by a successful remittance, so a change in either
        // direction would be seen.
        c.TipoMovimento = tmRemessaTeste;
        // Two ways of declining: some banks raise an error, others return false without one. A
        // caller has to handle both, and in both cases no file appears and the movement stays as
        // it was.
        if (caso.remessa)
            EXPECT_EQ(mensagem([&] { c.GerarRemessa(); }), QString::fromUtf8(caso.remessa));
        else
            EXPECT_FALSE(c.GerarRemessa());
        EXPECT_FALSE(QFile::exists(c.NomeArquivo));
        EXPECT_EQ(c.TipoMovimento, tmRemessaTeste);
    }
}

// ---- Reading ---------------------------------------------------------------

TEST_F(Cobranca, ReturnOfBank341IntoTitles) {
    TqsCobranca c;
    // The first detail gives each amount its own value, so that two swapped fields cannot go
    // unnoticed. The record starting with 2 is far shorter than 400 characters and is still
    // skipped without an error; the length check in the case table further down concerns detail
    // records. The second detail keeps the zero amounts of the default.
    c.NomeArquivo = retorno({cabecalhoRetorno(),
                             detalheRetorno({{109, QStringLiteral("01")},
                                             {153, QStringLiteral("0000000123456")},
                                             {174, QStringLiteral("  ")},
                                             {176, QStringLiteral("0000000000250")},
                                             {215, QStringLiteral("0000000000038")},
                                             {228, QStringLiteral("0000000000500")},
                                             {241, QStringLiteral("0000000001000")},
                                             {267, QStringLiteral("0000000000041")},
                                             {280, QStringLiteral("        12345")},
                                             {296, QStringLiteral("311299")}}),
                             QStringLiteral("2 a line of another kind is skipped"),
                             detalheRetorno({{2, QStringLiteral("01")},
                                             {38, QStringLiteral("000124/1")},
                                             {63, QStringLiteral("87654321")},
                                             {109, QStringLiteral("28")},
                                             {174, QStringLiteral("13")},
                                             {296, QStringLiteral("010170")}}),
                             kTrailer});
    ASSERT_TRUE(c.LerRetorno());
    // Found from the 400 characters of the first line. The file number and the date below come
    // from the header as well: the blanks before 123 are ignored, and 170226 is 17 February 2026.
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.NumeroArquivo, 123);
    EXPECT_EQ(c.DataArquivo, dia(2026, 2, 17));
    // Has to stop the test when it fails, because both items are dereferenced below.
    ASSERT_EQ(c.Titulos.Count(), 2);

    const TqsTitulo& a = *c.Titulos.Items(0);
    // Code 01 is not one of the known return codes and falls to the general occurrence; in the
    // same way the blank species becomes edOutros.
    EXPECT_EQ(a.TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_EQ(a.EspecieDocumento, edOutros);
    EXPECT_EQ(a.ValorDocumento, valor("1234.56"));
    EXPECT_EQ(a.ValorDespesaCobranca, valor("2.50"));
    EXPECT_EQ(a.ValorIOF, valor("0.38"));
    EXPECT_EQ(a.ValorAbatimento, valor("5.00"));
    EXPECT_EQ(a.ValorDesconto, valor("10.00"));
    EXPECT_EQ(a.ValorMoraJuros, valor("0.41"));
    // The field holds eight blanks and 12345, so leading blanks count as zeros in an amount.
    EXPECT_EQ(a.ValorOutrosCreditos, valor("123.45"));
    EXPECT_EQ(a.DataCredito, dia(1999, 12, 31));
    // Kept at its full 25 positions: 8 characters and 17 blanks. Code that compares it with a
    // stored number has to allow for the blanks.
    EXPECT_EQ(a.SeuNumero, QStringLiteral("000123/1") + QString(17, u' '));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("12345678"));
    EXPECT_EQ(a.Carteira, QStringLiteral("109"));
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    // Comes from the header and loses its trailing blanks, unlike the payer's name below, which
    // keeps all 30 positions.
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("FRIGORIFICO BOA CARNE LTDA"));
    // Also from the header, since the detail lines built here name no bank.
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(a.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(a.Cedente.DigitoCodigoCedente, QStringLiteral("6"));
    // The detail record's code in position 2 describes the company, not the payer, whose kind is
    // therefore left as other.
    EXPECT_EQ(a.Sacado.TipoInscricao, tiOutro);
    EXPECT_EQ(a.Sacado.Nome, QStringLiteral("ACOUGUE SAO JOAO LTDA         "));

    // The second record carries its own values, none of the first one's.
    const TqsTitulo& b = *c.Titulos.Items(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoDebitoTarifas);
    EXPECT_EQ(b.EspecieDocumento, edNotaDebito);
    // Code 01 in position 2 is a person and 02 a company. The 14 digits after it are the same in
    // both records, so the kind comes from the code and not from the length of the number.
    EXPECT_EQ(b.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(b.NossoNumero, QStringLiteral("87654321"));
    EXPECT_EQ(b.ValorDocumento, core::Money());
    EXPECT_EQ(b.ValorOutrosCreditos, core::Money());
    // 010170 lies on the edge of the two-digit years: 70 is the first that belongs to the 1900s.
    EXPECT_EQ(b.DataCredito, dia(1970, 1, 1));
}

TEST_F(Cobranca, ReturnCodesByCase) {
    const struct {
        // One title is read for each row. Code 57 stands for the codes without an occurrence of
        // their own, which fall to toRetornoOutrasOcorrencias.
        const char* codigo;
        TTipoOcorrencia ocorrencia;
    } ocorrencias[] = {{"02", toRetornoRegistroConfirmado}, {"03", toRetornoRegistroRecusado},
                       {"08", toRetornoLiquidado},          {"09", toRetornoBaixado},
                       {"17", toRetornoComandoRecusado},    {"32", toRetornoProtestado},
                       {"45", toRetornoDespesasProtesto},   {"46", toRetornoDespesasSustacaoProtesto},
                       {"56", toRetornoDebitoTarifas},      {"57", toRetornoOutrasOcorrencias}};
    QStringList linhas{cabecalhoRetorno()};
    for (const auto& o : ocorrencias)
        linhas << detalheRetorno({{109, QString::fromLatin1(o.codigo)}, {174, QStringLiteral("99")}});
    linhas << kTrailer;
    TqsCobranca c;
    c.NomeArquivo = retorno(linhas);
    ASSERT_TRUE(c.LerRetorno());
    // Besides guarding the loop, this shows that an unknown code still yields a title instead of
    // being dropped.
    ASSERT_EQ(c.Titulos.Count(), int(std::size(ocorrencias)));
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        // Titles keep the order of the lines, so title i belongs to row i.
        EXPECT_EQ(c.Titulos.Items(i)->TipoOcorrencia, ocorrencias[i].ocorrencia) << ocorrencias[i].codigo;
        EXPECT_EQ(c.Titulos.Items(i)->EspecieDocumento, edOutros);
    }
}

TEST_F(Cobranca, HeaderYearsPivotAt70) {
    // Years from 70 to 99 fall in the 1900s and those from 00 to 69 in the 2000s: 99 gives 1999,
    // 70 gives 1970 and 69 gives 2069.
    for (const auto& [texto, data] : {std::pair{"311299", QDate(1999, 12, 31)}, std::pair{"010170", QDate(1970, 1, 1)},
                                      std::pair{"010169", QDate(2069, 1, 1)}}) {
        SCOPED_TRACE(texto);
        TqsCobranca c;
        c.NomeArquivo = retorno({cabecalhoRetorno("341", texto), detalheRetorno({}), kTrailer});
        ASSERT_TRUE(c.LerRetorno());
        EXPECT_EQ(c.DataArquivo, core::toNumber(data));
    }
}

TEST_F(Cobranca, FieldThatDoesNotConvertStopsTheReadNamingLineAndField) {
    const struct {
        const char* caso;
        QString linha;
        // Names the line counted from 1, the field, its positions and the raw text in quotes. The
        // raw text keeps its blanks, as the blank occurrence shows.
        const char* mensagem;
    } casos[] = {
        {"impossible credit date", detalheRetorno({{296, QStringLiteral("310226")}}),
         "Arquivo retorno, linha 3: o campo data do crédito (posições 296 a 301) não é válido: \"310226\""},
        {"letters in the credit date", detalheRetorno({{296, QStringLiteral("15AB26")}}),
         "Arquivo retorno, linha 3: o campo data do crédito (posições 296 a 301) não é válido: \"15AB26\""},
        {"letters in an amount", detalheRetorno({{153, QStringLiteral("00000001234X5")}}),
         "Arquivo retorno, linha 3: o campo valor do título (posições 153 a 165) não é válido: \"00000001234X5\""},
        {"signed amount", detalheRetorno({{241, QStringLiteral("-000000001000")}}),
         "Arquivo retorno, linha 3: o campo valor do desconto (posições 241 a 253) não é válido: \"-000000001000\""},
        {"blank occurrence", detalheRetorno({{109, QStringLiteral("  ")}}),
         "Arquivo retorno, linha 3: o campo código de ocorrência (posições 109 a 110) não é válido: \"  \""},
        // A detail cut short is refused whole, not read with blanks.
        {"short line", QStringLiteral("1") + QString(150, u'0'),
         "Arquivo retorno, linha 3: o registro tem 151 posições, mas os registros deste arquivo têm 400"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TqsCobranca c;
        c.NomeArquivo = retorno({cabecalhoRetorno(), detalheRetorno({}), caso.linha, detalheRetorno({}), kTrailer});
        EXPECT_EQ(mensagem([&] { c.LerRetorno(); }), QString::fromUtf8(caso.mensagem));
        // Neither the title read before the bad record nor any after it stays.
        EXPECT_EQ(c.Titulos.Count(), 0);
    }
}

TEST_F(Cobranca, HeaderChecksOfTheBank) {
    TqsCobranca c;
    // Five blanks are no file number: leading blanks are accepted before digits, as in the default
    // header, but not in place of them.
    c.NomeArquivo = retorno({cabecalhoRetorno("341", "170226", "     "), detalheRetorno({}), kTrailer});
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              QStringLiteral("Arquivo retorno, linha 1: o campo número do arquivo (posições 109 a 113) não é válido: \"     \""));
    // Day 32 has only digits and still fails, so the date is checked as a calendar date. The same
    // component is used again after each error.
    c.NomeArquivo = retorno({cabecalhoRetorno("341", "320226"), detalheRetorno({}), kTrailer});
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              QStringLiteral("Arquivo retorno, linha 1: o campo data do arquivo (posições 95 a 100) não é válido: \"320226\""));
    // Bank 653 reads its own files with the same records.
    c.NomeArquivo = retorno({cabecalhoRetorno("653"), detalheRetorno({}), kTrailer});
    // The component has just failed twice, and this good file is still read in full.
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos.Items(0)->Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("653"));
}

TEST_F(Cobranca, ReturnFileLayoutAndBankByTheFirstLine) {
    // A valid header from which the rows make their wrong ones, so that just the length or the
    // mark differs.
    const QString padrao = cabecalhoRetorno();
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;    // after the file's name
        // The layout found is kept even when the read then fails. The length of the first line
        // decides it: 400 is CNAB400, 240 is CNAB240, and 399 is neither. The mark of a collection
        // return is looked at after that, which is why a wrong mark at 400 characters gives a
        // message that names one layout.
        TLayoutArquivo layout;
    } casos[] = {
        {"399 characters", {padrao.left(399), detalheRetorno({}), kTrailer},
         " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", laOutro},
        {"not a collection return", {QStringLiteral("02RETORNO01PAGAMENT") + padrao.mid(19), detalheRetorno({}), kTrailer},
         " não é um arquivo de retorno de cobrança com layout CNAB400", laCNAB400},
        {"240 without a return mark", {QString(240, u'0'), QString(240, u'0'), QString(240, u'0')},
         " não é um arquivo de retorno de cobrança com layout CNAB240", laCNAB240},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TqsCobranca c;
        // Different from the default, so that the rows expecting another layout prove it was set
        // by the read.
        c.LayoutArquivo = laCNAB240;
        c.NomeArquivo = retorno(caso.linhas);
        EXPECT_EQ(mensagem([&] { c.LerRetorno(); }), c.NomeArquivo + QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(c.LayoutArquivo, caso.layout);
    }
    // A bank the engine has no class for, and one without return routines.
    TqsCobranca c;
    // The three headers are valid but for the bank, so the read gets past the layout and stops at
    // the choice of bank. Each way of not supporting a bank has its own message, the first with
    // the bare code because there is no name to show.
    c.NomeArquivo = retorno({cabecalhoRetorno("999"), detalheRetorno({}), kTrailer});
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
    c.NomeArquivo = retorno({cabecalhoRetorno("033"), detalheRetorno({}), kTrailer});
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 033 - Santander"));
    c.NomeArquivo = retorno({cabecalhoRetorno("347"), detalheRetorno({}), kTrailer});
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              QStringLiteral("Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"));
}

TEST_F(Cobranca, Bank237ReadsNothingAndTwoLinesAreNoFile) {
    TqsCobranca c;
    TqsTitulo velho;
    c.Titulos.Add(velho);
    c.NomeArquivo = retorno({cabecalhoRetorno("237"), detalheRetorno({}), kTrailer});
    // True does not mean that titles were read: bank 237 accepts the file and leaves the list
    // empty. The old title is gone, so the list is cleared before the bank's routine has anything
    // to add.
    EXPECT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 0);

    // Added again because the read above emptied the list.
    c.Titulos.Add(velho);
    c.LayoutArquivo = laCNAB240;
    c.NumeroArquivo = 7;
    // With two lines there can be no header, detail and trailer, so the call returns false without
    // an error. The titles are cleared all the same, while the layout and the number keep the
    // values set above, since the first line is not examined.
    c.NomeArquivo = retorno({QStringLiteral("nonsense"), kTrailer}, "curto.ret");
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 7);

    c.NomeArquivo = caminho("nao-existe.ret");
    // A missing file raises an error with its full path, unlike the file that is too short.
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }), QStringLiteral("O arquivo %1 não foi localizado").arg(c.NomeArquivo));
}

TEST_F(Cobranca, ByteOrderMarkAndAnyLineEnd) {
    // The cedilla makes the encodings differ: it is one byte in Windows-1252 and two in UTF-8, so
    // the detail has 401 bytes there but still 400 characters. Lengths and positions therefore
    // have to be counted after decoding.
    const QStringList linhas{cabecalhoRetorno(), detalheRetorno({{325, QStringLiteral("AÇOUGUE")}}), kTrailer};
    const struct {
        const char* caso;
        // Built by hand because retorno can write just Latin-1 with CR LF. Latin-1 and
        // Windows-1252 agree on the cedilla. The UTF-16 row takes the host's byte order, so its
        // mark is right on a little-endian machine; the size is doubled to count bytes.
        QByteArray bytes;
    } casos[] = {
        {"UTF-8 with mark, LF", QByteArray("\xEF\xBB\xBF") + linhas.join(u'\n').toUtf8() + "\n"},
        {"Windows-1252, CR", linhas.join(u'\r').toLatin1()},
        {"UTF-16 LE with mark, CR LF",
         QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(linhas.join(QStringLiteral("\r\n")).utf16()),
                                             linhas.join(QStringLiteral("\r\n")).size() * 2)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TqsCobranca c;
        c.NomeArquivo = caminho("codificado.ret");
        QFile f(c.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(caso.bytes);
        // Must come before LerRetorno, or the bytes could still be in the buffer when the
        // component opens the file.
        f.close();
        ASSERT_TRUE(c.LerRetorno());
        ASSERT_EQ(c.Titulos.Count(), 1);
        EXPECT_EQ(c.Titulos.Items(0)->Sacado.Nome, QStringLiteral("AÇOUGUE SAO JOAO LTDA") + QString(9, u' '));
    }
}

// ---- The report ------------------------------------------------------------

TEST_F(Cobranca, ReportOfAComponentWithoutTitles) {
    TqsCobranca c;
    // Nothing is read or written under this name; the report just prints it.
    c.NomeArquivo = QStringLiteral("/tmp/cobranca.ret");
    c.NumeroArquivo = 42;
    c.DataArquivo = dia(2026, 12, 17);
    const QStringList r = c.GerarRelatorio();
    // Nine lines, which the title report below skips. Layout and movement were not set here, so
    // CNAB400 and Retorno are the defaults of a new component.
    EXPECT_EQ(r, (QStringList{QString(80, u'='), QString(), QStringLiteral("Nome do arquivo  : /tmp/cobranca.ret"),
                              QStringLiteral("Número do arquivo: 42"),
                              QStringLiteral("Data do arquivo  : ") + core::dateToStr(dia(2026, 12, 17)),
                              QStringLiteral("Layout do arquivo: CNAB400"), QStringLiteral("Tipo de movimento: Retorno"),
                              QString(), QString(80, u'=')}));
    // Relatorio gives back the lines of the last GerarRelatorio.
    EXPECT_EQ(c.Relatorio(), r);
    // Half a day more gives the date a time. A whole number is printed as a date alone, and a
    // number with a fraction as date and time.
    c.DataArquivo = dia(2026, 12, 17) + 0.5;
    c.LayoutArquivo = laOutro;
    c.TipoMovimento = tmRemessaTeste;
    const QStringList r2 = c.GerarRelatorio();
    EXPECT_EQ(r2[4], QStringLiteral("Data do arquivo  : ") + core::dateTimeToStr(dia(2026, 12, 17) + 0.5));
    // Guards the check above: if both formats gave the same text, it would prove nothing.
    EXPECT_NE(r2[4], r[4]);
    EXPECT_EQ(r2[5], QStringLiteral("Layout do arquivo: Outro"));
    EXPECT_EQ(r2[6], QStringLiteral("Tipo de movimento: Remessa - Teste"));
}

TEST_F(Cobranca, ReportOfTitlesLineByLine) {
    TqsCobranca c;
    TqsTitulo t;
    // The write-off title fills most lines of the report, and the settings after it add those the
    // fixture leaves out. They must follow this call, which sets fields of the company too.
    tituloRemessa(t, 1);
    t.Cedente.Endereco.Rua = QStringLiteral("Rodovia BR-153");
    t.Cedente.Endereco.Numero = QStringLiteral("km 12");
    t.Cedente.Endereco.CEP = "74000000";
    // The blanks around the code are trimmed before the digit is joined to it, which gives
    // 54321-8.
    t.Cedente.CodigoCedente = QStringLiteral(" 54321 ");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
    t.DataCredito = dia(2025, 4, 2);
    t.ValorMoraJuros = valor("1.50");
    t.DataMoraJuros = dia(2025, 4, 2);
    // A reason made of blanks counts as empty and gets no line in the report.
    t.MotivoRejeicaoComando = QStringLiteral("   ");
    t.Instrucoes = QStringList{QStringLiteral("Protestar após 5 dias"), QStringLiteral("Não conceder desconto")};
    c.Titulos.Add(t);
    // Shows which lines depend on a value: the optional ones vanish, while occurrence, amount and
    // both parties remain.
    TqsTitulo vazio;
    c.Titulos.Add(vazio);
    const QStringList r = c.GerarRelatorio();
    const QString d = core::dateToStr(dia(2025, 4, 2));
    // The credit is the amount less rebate and discount plus interest: 99.90 - 5.50 - 10.00 + 1.50
    // = 85.90, with the IOF of 0.38 left out. Missing parts of an address keep their separators,
    // and a short postal code keeps the blanks of its mask. The instructions are a single entry of
    // the list with CR LF inside, so entries and printed lines do not match one to one.
    const QStringList esperado{
        QString(),
        QStringLiteral("Tipo ocorrência  : Baixar o título no banco"),
        QStringLiteral("Seu número       : 000124/1"),
        QStringLiteral("Nosso número     : 87654321"),
        QStringLiteral("Carteira         : 109"),
        QStringLiteral("Número documento : 000124/1"),
        QStringLiteral("Data documento   : ") + core::dateToStr(dia(2025, 2, 21)),
        QStringLiteral("Data vencimento  : ") + core::dateToStr(dia(2025, 4, 1)),
        QStringLiteral("Data crédito     : ") + d,
        QStringLiteral("Valor documento  : 99,90"),
        QStringLiteral("Valor abatimento : 5,50"),
        QStringLiteral("Desconto até     : ") + core::dateToStr(dia(2025, 3, 25)),
        QStringLiteral("Vr. desconto/dia : 10,00"),
        QStringLiteral("Juros a partir de: ") + d,
        QStringLiteral("Valor juros/dia  : 1,50"),
        QStringLiteral("Valor IOF        : 0,38"),
        QStringLiteral("Valor do crédito : 85,90"),
        QStringLiteral("CEDENTE"),
        QStringLiteral(" Nome / CNPJ     : Frigorífico Boa Carne Ltda / 12.345.678/0001-95"),
        QStringLiteral(" Endereço        : Rodovia BR-153 km 12  -  -  -  - 74000-000"),
        QStringLiteral(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 12345-6"),
        QStringLiteral(" Código cedente  : 54321-8"),
        QStringLiteral("SACADO"),
        // The CPF mask has room for fourteen digits; an eleven-digit CPF leaves the first group blank.
        QStringLiteral(" Nome / CPF      : José Conceição Ribeiro Açougue e Mercearia /    .123.456.789-09"),
        QStringLiteral(" Endereço        : Avenida Presidente Juscelino Kubitschek de Oliveira 1500  - Jardim América do "
                       "Sul - Goiânia - G - 7400 -   "),
        QStringLiteral("<INSTRUÇÕES>     :"),
        QStringLiteral("Protestar após 5 dias\r\nNão conceder desconto"),
        QString(),
        QString(80, u'-'),
    };
    // Nine header lines (0 to 8) come before the 29 of the first title, so the empty title starts
    // at index 38. The check keeps the loop inside the list.
    ASSERT_GE(r.size(), 9 + esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(r[9 + i], esperado[i]) << "line " << 9 + i;
    // A title with nothing set: occurrence, value, the two party headings and the rule.
    EXPECT_EQ(r.mid(9 + esperado.size()),
              (QStringList{QString(), QStringLiteral("Tipo ocorrência  : Registrar o título no banco"),
                           QStringLiteral("Valor documento  : 0,00"), QStringLiteral("CEDENTE"),
                           QStringLiteral(" Nome / CPF      :  /    .   .   .   -  "), QStringLiteral("SACADO"),
                           QStringLiteral(" Nome / CPF      :  /    .   .   .   -  "), QString(), QString(80, u'-')}));
}
