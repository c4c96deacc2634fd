// Return files as the banks' systems write them: every title comes out with
// the values the file holds (worked out position by position from the bytes),
// and the file's line ends do not change what is read.
#include "CobrancaFixture.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace zelta;
using namespace teste;

namespace {

QByteArray arquivoReal(const char* nome) {
    QFile f(QStringLiteral(BANKSLIP_CNAB_DIR "/") + QString::fromLatin1(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The same records with CR LF, with LF, and with LF but no break after the
// last line (as the file came, and the three others).
QList<std::pair<const char*, QByteArray>> variantes(const QByteArray& original) {
    QByteArray lf = original;
    lf.replace("\r\n", "\n");
    if (!lf.endsWith('\n'))
        lf += '\n';
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    return {{"as written", original},
            {"CR LF", crlf},
            {"LF", lf},
            {"LF without a final break", lf.left(lf.size() - 1)},
            {"CR LF without a final break", crlf.left(crlf.size() - 2)}};
}

// What a title read from a file must hold. Text fields as the file gives them.
struct Esperado {
    TTipoOcorrencia ocorrencia;
    const char* nossoNumero;
    const char* numeroDocumento;
    core::DateTimeNumber ocorrenciaEm, vencimento, credito;
    const char* valorDocumento;
    const char* despesa;
    const char* iof;
    const char* abatimento;
    const char* desconto;
    const char* cobrado;
    const char* juros;
    const char* outrosCreditos;
    const char* bancoCobrador;
    const char* agenciaCobradora;
};

void conferir(const TqsTitulo& t, const Esperado& e) {
    EXPECT_EQ(t.TipoOcorrencia, e.ocorrencia);
    EXPECT_EQ(t.NossoNumero, QString::fromLatin1(e.nossoNumero));
    EXPECT_EQ(t.NumeroDocumento, QString::fromLatin1(e.numeroDocumento));
    EXPECT_EQ(t.DataOcorrencia, e.ocorrenciaEm);
    EXPECT_EQ(t.DataVencimento, e.vencimento);
    EXPECT_EQ(t.DataCredito, e.credito);
    EXPECT_EQ(t.ValorDocumento, valor(e.valorDocumento));
    EXPECT_EQ(t.ValorDespesaCobranca, valor(e.despesa));
    EXPECT_EQ(t.ValorIOF, valor(e.iof));
    EXPECT_EQ(t.ValorAbatimento, valor(e.abatimento));
    EXPECT_EQ(t.ValorDesconto, valor(e.desconto));
    EXPECT_EQ(t.ValorCobrado, valor(e.cobrado));
    EXPECT_EQ(t.ValorMoraJuros, valor(e.juros));
    EXPECT_EQ(t.ValorOutrosCreditos, valor(e.outrosCreditos));
    EXPECT_EQ(t.BancoCobrador, QString::fromLatin1(e.bancoCobrador));
    EXPECT_EQ(t.AgenciaCobradora, QString::fromLatin1(e.agenciaCobradora));
}

QString brancos(int n) { return QString(n, u' '); }

class RetornosReais : public Cobranca {
protected:
    // Reads every variant of the file, runs the checks on each, and requires
    // the report of each to be the report of the file as written.
    void lerVariantes(const char* nome, const std::function<void(const TqsCobranca&)>& conferirArquivo) {
        const QByteArray original = arquivoReal(nome);
        ASSERT_FALSE(original.isEmpty()) << nome;
        QStringList relatorioOriginal;
        for (const auto& [variante, bytes] : variantes(original)) {
            SCOPED_TRACE(variante);
            TqsCobranca c;
            c.NomeArquivo = caminho("retorno.ret");
            QFile f(c.NomeArquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
            bool lido = false;
            const QString erro = mensagem([&] { lido = c.LerRetorno(); });
            ASSERT_EQ(erro, QStringLiteral("<sem erro>"));
            EXPECT_TRUE(lido) << c.Avisos.join(u'\n').toStdString();
            EXPECT_TRUE(c.Avisos.isEmpty());
            EXPECT_EQ(c.TipoMovimento, tmRetorno);
            conferirArquivo(c);
            if (relatorioOriginal.isEmpty())
                relatorioOriginal = c.GerarRelatorio();
            else
                EXPECT_EQ(c.GerarRelatorio(), relatorioOriginal);
        }
    }
};

} // namespace

TEST_F(RetornosReais, Itau400SettlementsWithEveryAmount) {
    lerVariantes("341-400-retorno-2.txt", [](const TqsCobranca& c) {
        EXPECT_EQ(c.LayoutArquivo, laCNAB400);
        EXPECT_EQ(c.DataArquivo, dia(2013, 8, 22));
        EXPECT_EQ(c.NumeroArquivo, 112);
        const core::DateTimeNumber em = dia(2013, 6, 20), credito = dia(2013, 6, 21);
        const QString seu = brancos(25);
        const Esperado titulos[] = {
            {toRetornoLiquidado, "00231327", "1A", em, 0, credito, "389.75", "3.33", "0.10", "0.19", "176.45",
             "209.97", "123123.12", "0.18", "001", "3027"},
            {toRetornoOutrasOcorrencias, "00123442", "", em, 0, credito, "565.00", "3.33", "0", "0", "197.15",
             "364.52", "0", "0", "001", "3027"},
            {toRetornoLiquidado, "00211842", "", em, 0, credito, "395.41", "3.33", "0", "0", "0", "392.09", "0.01",
             "0", "341", "0367"},
            {toRetornoLiquidado, "00237636", "", em, 0, credito, "545.60", "3.33", "0", "0", "201.60", "340.67",
             "0", "0", "237", "2875"},
        };
        ASSERT_EQ(c.Titulos.Count(), int(std::size(titulos)));
        for (int i = 0; i < c.Titulos.Count(); ++i) {
            SCOPED_TRACE(i);
            const TqsTitulo& t = *c.Titulos.Items(i);
            conferir(t, titulos[i]);
            EXPECT_EQ(t.SeuNumero, seu);
            EXPECT_EQ(t.Carteira, QStringLiteral("109"));
            EXPECT_EQ(t.EspecieDocumento, edOutros);
            EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
            EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("09361352000321"));
            EXPECT_EQ(t.Cedente.Nome, QStringLiteral("Teste de Retorno"));
            EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
            EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0177"));
            EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("65373"));
            EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, QStringLiteral("0"));
            EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("65373"));
            EXPECT_EQ(t.Sacado.Nome, brancos(30));
        }
    });
}

TEST_F(RetornosReais, Itau400EntryConfirmationWithoutCreditDate) {
    lerVariantes("341-400-retorno-3.txt", [](const TqsCobranca& c) {
        EXPECT_EQ(c.DataArquivo, dia(2016, 11, 3));
        EXPECT_EQ(c.NumeroArquivo, 2305);
        ASSERT_EQ(c.Titulos.Count(), 1);
        const TqsTitulo& t = *c.Titulos.Items(0);
        conferir(t, {toRetornoRegistroConfirmado, "00000029", "", dia(2016, 11, 3), dia(2016, 11, 10), 0, "12.00",
                     "0", "0", "0", "0", "0", "0.10", "0", "341", "4684"});
        EXPECT_EQ(t.SeuNumero, QStringLiteral("29") + brancos(23));
        EXPECT_EQ(t.Carteira, QStringLiteral("109"));
        EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
        EXPECT_EQ(t.Sacado.Nome, QStringLiteral("EDIELSON PANTOJA SANTANA      "));
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("04137174000151"));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("MARCIO DE ROURE MORAIS"));
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1464"));
        EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("13700"));
        EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, QStringLiteral("7"));
    });
}

TEST_F(RetornosReais, Caixa240NineSettlements) {
    lerVariantes("104-240-retorno-1.txt", [](const TqsCobranca& c) {
        EXPECT_EQ(c.LayoutArquivo, laCNAB240);
        EXPECT_EQ(c.DataArquivo, dia(2014, 1, 6));
        EXPECT_EQ(c.NumeroArquivo, 1622);
        const core::DateTimeNumber em = dia(2014, 1, 6), credito = dia(2014, 1, 7);
        // The bank's seventeen digits, modality 24 first, stand at 40-56: the
        // digit at 57 is each one's modulo-11 check digit (9, 9, 7, 6, 3, 2, 0, 0, 7).
        const Esperado titulos[] = {
            {toRetornoLiquidado, "24000000011136997", "", em, dia(2014, 1, 2), credito, "80.00", "1.25", "0", "0", "0",
             "80.00", "0", "0", "000", "01086"},
            {toRetornoLiquidado, "24000000011138197", "", em, dia(2014, 1, 5), credito, "80.00", "1.25", "0", "0", "0",
             "80.00", "0", "0", "000", "03317"},
            {toRetornoLiquidado, "24000000011137889", "", em, dia(2014, 1, 10), credito, "80.00", "1.25", "0", "0",
             "10.00", "70.00", "0", "0", "000", "01192"},
            {toRetornoLiquidado, "24000000011137125", "", em, dia(2014, 1, 10), credito, "80.00", "1.25", "0", "0",
             "10.00", "70.00", "0", "0", "000", "01192"},
            {toRetornoLiquidado, "24000000000022247", "", em, dia(2014, 1, 15), credito, "80.00", "1.25", "0", "0",
             "10.00", "70.00", "0", "0", "000", "00270"},
            {toRetornoLiquidado, "24000000011136916", "", em, dia(2014, 1, 10), credito, "80.00", "1.25", "0", "0",
             "10.00", "70.00", "0", "0", "000", "03128"},
            {toRetornoLiquidado, "24000000011136898", "", em, dia(2014, 1, 10), credito, "80.00", "1.25", "0", "0", "0",
             "80.00", "0", "0", "000", "03662"},
            {toRetornoLiquidado, "24000000000031999", "", em, dia(2014, 1, 10), credito, "480.00", "1.25", "0", "0",
             "60.00", "420.00", "0", "0", "000", "01192"},
            {toRetornoLiquidado, "24000000000030572", "", em, dia(2014, 1, 10), credito, "80.00", "2.70", "0", "0",
             "10.00", "70.00", "0", "0", "237", "01795"},
        };
        ASSERT_EQ(c.Titulos.Count(), int(std::size(titulos)));
        for (int i = 0; i < c.Titulos.Count(); ++i) {
            SCOPED_TRACE(i);
            const TqsTitulo& t = *c.Titulos.Items(i);
            conferir(t, titulos[i]);
            EXPECT_EQ(t.SeuNumero, QStringLiteral("00000000000"));
            EXPECT_EQ(t.ValorOutrasDespesas, core::Money());
            EXPECT_EQ(t.MotivoRejeicaoComando, i == 8 ? QStringLiteral("040101    ") : QStringLiteral("020101    "));
            EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
            EXPECT_EQ(t.Sacado.NumeroCPFCGC, QString(15, u'0'));
            EXPECT_EQ(t.Sacado.Nome, QString());
            const TqsCedente& ced = t.Cedente;
            EXPECT_EQ(ced.TipoInscricao, tiPessoaJuridica);
            EXPECT_EQ(ced.NumeroCPFCGC, QStringLiteral("09018380000199"));
            // The bank names the payee by its beneficiary code and no account.
            EXPECT_EQ(ced.CodigoCedente, QStringLiteral("043210"));
            EXPECT_EQ(ced.Nome, QStringLiteral("EMPRESA"));
            EXPECT_EQ(ced.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
            EXPECT_EQ(ced.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
            EXPECT_EQ(ced.ContaBancaria.DigitoAgencia, QStringLiteral("2"));
            EXPECT_EQ(ced.ContaBancaria.NumeroConta, QString());
            EXPECT_EQ(ced.ContaBancaria.DigitoConta, QString());
        }
    });
}

// The bank's collection system writes its own positions, not those of the
// older layout: occurrence at 109-110, the 17-digit nosso número at 57-73.
TEST_F(RetornosReais, Caixa400AtTheBanksOwnPositions) {
    lerVariantes("104-400-retorno-1.txt", [](const TqsCobranca& c) {
        EXPECT_EQ(c.LayoutArquivo, laCNAB400);
        EXPECT_EQ(c.DataArquivo, dia(2021, 2, 1));
        EXPECT_EQ(c.NumeroArquivo, 35);
        const core::DateTimeNumber em = dia(2021, 2, 1), vence = dia(2021, 2, 8);
        const Esperado titulos[] = {
            {toRetornoLiquidado, "14000000073110483", "73110483", em, vence, dia(2021, 2, 2), "1.13", "1.15", "0",
             "0", "0", "1.13", "0", "0", "104", "08575"},
            {toRetornoRegistroConfirmado, "14000000073110483", "73110483", em, vence, 0, "1.13", "0", "0", "0",
             "0", "0", "0", "0", "104", "00235"},
            // A portfolio transfer of the file's own, about no title of the payee's.
            {toRetornoOutrasOcorrencias, "00000000000000000", "", em, 0, 0, "0", "0", "0", "0", "0", "0", "0", "0",
             "104", "00000"},
        };
        ASSERT_EQ(c.Titulos.Count(), int(std::size(titulos)));
        const QString seus[] = {QStringLiteral("73110483") + brancos(17), brancos(25), brancos(25)};
        const char* cnpjs[] = {"18727053000174", "18727053000174", "00000000000000"};
        for (int i = 0; i < c.Titulos.Count(); ++i) {
            SCOPED_TRACE(i);
            const TqsTitulo& t = *c.Titulos.Items(i);
            conferir(t, titulos[i]);
            EXPECT_EQ(t.SeuNumero, seus[i]);
            EXPECT_EQ(t.Carteira, i == 2 ? QStringLiteral("02") : QStringLiteral("01"));
            EXPECT_EQ(t.MotivoRejeicaoComando, QString()); // no refusal: nothing once trimmed
            EXPECT_EQ(t.Cedente.TipoInscricao, i == 2 ? tiOutro : tiPessoaJuridica);
            EXPECT_EQ(t.Cedente.NumeroCPFCGC, QString::fromLatin1(cnpjs[i]));
            EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("1103388"));
            EXPECT_EQ(t.Cedente.Nome, QStringLiteral("PAGAR.ME PAGAMENTOS S.A."));
            EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
            EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("3337"));
            EXPECT_EQ(t.Sacado.Nome, brancos(30));
        }
    });
}

// ---- Real files, damaged as files get damaged ----------------------------

namespace {

// The records of a real file, without their line ends.
QStringList registros(const char* nome) {
    QByteArray b = arquivoReal(nome);
    b.replace("\r\n", "\n");
    QStringList r = QString::fromLatin1(b).split(u'\n');
    if (r.last().isEmpty())
        r.removeLast();
    return r;
}

struct ArquivoReal {
    const char* nome;
    int titulos;
    int trailers;  // the lines the trailers take at the file's end
};

const ArquivoReal kArquivos[] = {{"341-400-retorno-2.txt", 4, 1},
                                 {"341-400-retorno-3.txt", 1, 1},
                                 {"104-240-retorno-1.txt", 9, 2},
                                 {"104-400-retorno-1.txt", 3, 1}};

} // namespace

// A file cut before its trailer used to lose its last detail and still read
// as whole; now every detail is read and the read says the trailer is missing.
TEST_F(RetornosReais, FileWithoutTrailerReadsEveryDetailAndSaysSo) {
    for (const ArquivoReal& a : kArquivos) {
        SCOPED_TRACE(a.nome);
        QStringList linhas = registros(a.nome);
        linhas.removeLast();  // the file trailer (a 240 file keeps its batch trailer)
        if (linhas.size() < 3)
            continue;  // a header and one detail: too short to be read at all (below)
        TqsCobranca c;
        c.NomeArquivo = retorno(linhas);
        EXPECT_FALSE(c.LerRetorno());
        EXPECT_EQ(c.Titulos.Count(), a.titulos);
        ASSERT_EQ(c.Avisos.size(), 1);
        EXPECT_EQ(c.Avisos[0], QStringLiteral("O arquivo %1 termina sem o registro trailer: pode estar incompleto. "
                                              "Foram lidos os %2 títulos que ele traz.")
                                   .arg(c.NomeArquivo)
                                   .arg(a.titulos));
        // Blank lines and an end-of-file mark after the trailer are no records.
        linhas = registros(a.nome);
        linhas << QString() << QStringLiteral("   ") << QString(QChar(0x1A));
        c.NomeArquivo = retorno(linhas);
        EXPECT_TRUE(c.LerRetorno());
        EXPECT_EQ(c.Titulos.Count(), a.titulos);
        EXPECT_TRUE(c.Avisos.isEmpty());
    }
}

// Two details that changed places lose nothing: a 400 file's sequence numbers tell them out of order, not a
// record missing, and every title is read.
TEST_F(RetornosReais, DetailsOutOfOrderAreToldAsSuch) {
    for (const ArquivoReal& a : kArquivos) {
        SCOPED_TRACE(a.nome);
        QStringList linhas = registros(a.nome);
        if (a.titulos < 2 || linhas[0].size() != 400) continue;
        linhas.swapItemsAt(1, 2);
        TqsCobranca c;
        c.NomeArquivo = retorno(linhas);
        c.LerRetorno();
        EXPECT_EQ(c.Titulos.Count(), a.titulos);
        ASSERT_EQ(c.Avisos.size(), 1) << c.Avisos.join(u'\n').toStdString();
        EXPECT_EQ(c.Avisos[0], QStringLiteral("O arquivo %1, linha 2: os registros estão fora de ordem: o número "
                                              "sequencial do registro é 3, mas o esperado era 2. Foram lidos os %2 "
                                              "títulos que ele traz; confira o arquivo com o banco.")
                                   .arg(c.NomeArquivo)
                                   .arg(a.titulos));
    }
}

// A control character in any record of a real file (a NUL in a value, in the payee's registration, in the
// firm's own field) stops the read at its line and position, in words that a NUL cannot cut short; nothing is read.
TEST_F(RetornosReais, AControlCharacterInARecordIsNamedByItsPosition) {
    for (const ArquivoReal& a : kArquivos) {
        SCOPED_TRACE(a.nome);
        const QStringList originais = registros(a.nome);
        for (const int posicao : {11, 41, 153, 200}) {
            for (const ushort codigo : {0, 12}) {
                QStringList linhas = originais;
                linhas[1][posicao - 1] = QChar(codigo);
                TqsCobranca c;
                c.NomeArquivo = retorno(linhas);
                const QString texto = mensagem([&] { c.LerRetorno(); });
                EXPECT_EQ(texto, QStringLiteral("Arquivo retorno, linha 2: a posição %1 traz o caractere de controle de "
                                                "código %2, que nenhum registro de cobrança tem. Nada foi lido.")
                                     .arg(posicao)
                                     .arg(codigo));
                EXPECT_EQ(c.Titulos.Count(), 0);
            }
        }
    }
}

// A detail lost from the middle of a file read as a whole file with one title less; now the gap is told: a 400
// file by its records' sequence numbers, a 240 file by what its batch and file trailers count.
TEST_F(RetornosReais, ADetailLostFromTheMiddleIsTold) {
    for (const ArquivoReal& a : kArquivos) {
        SCOPED_TRACE(a.nome);
        if (a.titulos < 2) continue;
        QStringList linhas = registros(a.nome);
        const int total = int(linhas.size());
        const bool cnab240 = linhas[0].size() == 240;
        QStringList esperados;
        TqsCobranca c;
        if (cnab240) {
            // The second title's T and U segments.
            qsizetype t = -1;
            for (qsizetype i = 0, vistos = 0; i < linhas.size(); ++i)
                if (linhas[i].mid(7, 1) == u'3' && linhas[i].mid(13, 1) == u'T' && ++vistos == 2) t = i;
            ASSERT_GT(t, 0);
            ASSERT_EQ(linhas[t + 1].mid(13, 1), QStringLiteral("U"));
            linhas.remove(t, 2);
            const int lote = total - 2 - 2; // the file's header and trailer are no part of the batch
            esperados << QStringLiteral("linha %1: o trailer do lote informa %2 registros, mas o lote tem %3")
                             .arg(linhas.size() - 1)
                             .arg(lote + 2)
                             .arg(lote)
                      << QStringLiteral("linha %1: o trailer do arquivo informa %2 registros, mas o arquivo tem %3")
                             .arg(linhas.size())
                             .arg(total)
                             .arg(total - 2);
        } else {
            linhas.removeAt(2); // the second detail
            esperados << QStringLiteral("linha 3: o número sequencial do registro é 4, mas o esperado era 3");
        }
        c.NomeArquivo = retorno(linhas);
        c.LerRetorno();
        EXPECT_EQ(c.Titulos.Count(), a.titulos - 1);
        ASSERT_EQ(c.Avisos.size(), esperados.size()) << c.Avisos.join(u'\n').toStdString();
        for (qsizetype k = 0; k < esperados.size(); ++k)
            EXPECT_EQ(c.Avisos[k], QStringLiteral("O arquivo %1, %2: falta ao menos um registro. Foram lidos os %3 "
                                                  "títulos que ele traz; confira o arquivo com o banco.")
                                       .arg(c.NomeArquivo, esperados[k])
                                       .arg(a.titulos - 1));
    }
}

// Records that are not as wide as the file's layout stop the read at the line,
// and a failed read leaves no titles behind.
TEST_F(RetornosReais, RecordOfAnotherWidthIsRefusedNamingTheLine) {
    for (const ArquivoReal& a : kArquivos) {
        SCOPED_TRACE(a.nome);
        const QStringList original = registros(a.nome);
        const int largura = int(original.first().size());
        const int ultimo = int(original.size()) - a.trailers - 1;  // index of the last detail
        const struct {
            const char* caso;
            std::function<void(QStringList&)> muda;
            int linha;
            qsizetype tamanho;
        } casos[] = {
            // The last two details run together: the second was silently dropped.
            {"two records on one line", [&](QStringList& l) { l[ultimo - 1] += l[ultimo]; l.removeAt(ultimo); },
             ultimo, 2 * largura},
            {"a record cut short", [&](QStringList& l) { l[ultimo].chop(1); }, ultimo + 1, largura - 1},
            // Ten megabytes on one line once read as a title of 11,111,111,111.11.
            {"a huge line", [&](QStringList& l) { l[ultimo] += QString(10 * 1024 * 1024, u'1'); }, ultimo + 1,
             largura + 10 * 1024 * 1024},
            {"a trailer of another width", [&](QStringList& l) { l.last() += u' '; }, int(original.size()),
             largura + 1},
        };
        const int primeiro = largura == 240 ? 2 : 1;  // index of the first detail
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.caso);
            if (caso.linha - 1 < primeiro)
                continue;  // a file of one detail has no two to run together
            QStringList linhas = original;
            caso.muda(linhas);
            TqsCobranca c;
            c.NomeArquivo = retorno(linhas);
            EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
                      QStringLiteral("Arquivo retorno, linha %1: o registro tem %2 posições, mas os registros deste "
                                     "arquivo têm %3")
                          .arg(caso.linha)
                          .arg(caso.tamanho)
                          .arg(largura));
            EXPECT_EQ(c.Titulos.Count(), 0);
        }
    }
}

TEST_F(RetornosReais, RecordAfterTheTrailerAndShortFilesAreNotReadInSilence) {
    // Two return files run together: the second is not dropped unseen.
    QStringList dois = registros("341-400-retorno-3.txt");
    const int trailer = int(dois.size());
    dois += registros("341-400-retorno-3.txt");
    TqsCobranca c;
    c.NomeArquivo = retorno(dois);
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              QStringLiteral("Arquivo retorno, linha %1: há um registro depois do trailer do arquivo (linha %2)")
                  .arg(trailer + 1)
                  .arg(trailer));
    EXPECT_EQ(c.Titulos.Count(), 0);

    // No record at all (an empty file, or one of line breaks and blanks): said so, not counted as a line.
    for (const QStringList& vazio : {QStringList{}, QStringList{QString()}, QStringList{QString(), QStringLiteral("  ")}}) {
        c.NomeArquivo = retorno(vazio);
        EXPECT_FALSE(c.LerRetorno());
        ASSERT_EQ(c.Avisos.size(), 1);
        EXPECT_EQ(c.Avisos[0],
                  QStringLiteral("O arquivo %1 está vazio: não traz nenhum registro. Nada foi lido.").arg(c.NomeArquivo));
    }
    // Fewer than three records: nothing is read, and the read says why.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        c.NomeArquivo = retorno(registros("341-400-retorno-3.txt").mid(0, n));
        EXPECT_FALSE(c.LerRetorno());
        EXPECT_EQ(c.Titulos.Count(), 0);
        ASSERT_EQ(c.Avisos.size(), 1);
        EXPECT_EQ(c.Avisos[0], QStringLiteral("O arquivo %1 tem %2 linha(s): um arquivo de retorno tem ao menos o "
                                              "header, um registro de detalhe e o trailer. Nada foi lido.")
                                   .arg(c.NomeArquivo)
                                   .arg(n));
    }
}

// A blank or zero date is no date, in every reader and every date it reads;
// a date that is there but impossible still stops the read.
TEST_F(RetornosReais, BlankOrZeroDateIsNoDate) {
    const struct {
        const char* caso;
        const char* arquivo;
        int linha;  // index of the record changed
        int de;
        const char* texto;
        core::DateTimeNumber TqsTitulo::*data;
    } casos[] = {
        {"Itaú credit zeros", "341-400-retorno-2.txt", 1, 296, "000000", &TqsTitulo::DataCredito},
        {"Itaú occurrence blank", "341-400-retorno-2.txt", 1, 111, "      ", &TqsTitulo::DataOcorrencia},
        {"Caixa 400 due blank", "104-400-retorno-1.txt", 1, 147, "      ", &TqsTitulo::DataVencimento},
        {"Caixa 400 credit zeros", "104-400-retorno-1.txt", 1, 294, "000000", &TqsTitulo::DataCredito},
        {"Caixa 240 due zeros", "104-240-retorno-1.txt", 2, 74, "00000000", &TqsTitulo::DataVencimento},
        {"Caixa 240 occurrence blank", "104-240-retorno-1.txt", 3, 138, "        ", &TqsTitulo::DataOcorrencia},
        {"Caixa 240 credit blank", "104-240-retorno-1.txt", 3, 146, "        ", &TqsTitulo::DataCredito},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QStringList linhas = registros(caso.arquivo);
        TqsCobranca antes;
        antes.NomeArquivo = retorno(linhas, "antes.ret");
        ASSERT_TRUE(antes.LerRetorno());
        ASSERT_NE(antes.Titulos.Items(0)->*caso.data, 0);
        const QString texto = QString::fromLatin1(caso.texto);
        linhas[caso.linha].replace(caso.de - 1, texto.size(), texto);
        TqsCobranca c;
        c.NomeArquivo = retorno(linhas);
        ASSERT_TRUE(c.LerRetorno());
        ASSERT_EQ(c.Titulos.Count(), antes.Titulos.Count());
        EXPECT_EQ(c.Titulos.Items(0)->*caso.data, 0);
        for (int k = 1; k < c.Titulos.Count(); ++k)
            EXPECT_EQ(c.Titulos.Items(k)->*caso.data, antes.Titulos.Items(k)->*caso.data);

        // Day 32 is no blank date.
        linhas[caso.linha].replace(caso.de - 1, 2, QStringLiteral("32"));
        c.NomeArquivo = retorno(linhas);
        EXPECT_NE(mensagem([&] { c.LerRetorno(); }), QStringLiteral("<sem erro>"));
        EXPECT_EQ(c.Titulos.Count(), 0);
    }
}
