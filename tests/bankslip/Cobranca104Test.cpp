// Bank 104's remittance and return files in 240 and 400 positions:
// remittances compared byte for byte with golden files, returns read from
// records built field by field, and what each refuses.
#include "CobrancaFixture.h"
#include "bankslip/qsCobRegras.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace zelta;
using namespace teste;

namespace {

// The fixture title k as bank 104 takes it: agency digit, a six-digit payee
// code and a seventeen-digit nosso número; the first is protested ten days
// after its due date, the second reissued by the bank and written off after thirty.
void titulo104(TqsTitulo& t, int k) {
    tituloRemessa(t, k, QStringLiteral("104"));
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.CodigoCedente = QStringLiteral("123456");
    if (k == 0) {
        t.NossoNumero = QStringLiteral("14000000000012345");
        t.DataMoraJuros = dia(2025, 3, 11);
        t.DataProtesto = t.DataVencimento + 10;
        t.Instrucoes = QStringList{QStringLiteral("Não receber após"), QStringLiteral("Protestar 5 dias úteis")};
    } else if (k == 1) {
        t.NossoNumero = QStringLiteral("14000000000067890");
        t.EmissaoBoleto = ebBancoReemite;
        t.DataBaixa = t.DataVencimento + 30;
    }
}

class Cobranca104 : public Cobranca {
protected:
    // A component of bank 104 with the given fixture titles, file 57 of 17/12/2026 14:30:05.
    // A remittance case the bank refuses: how the title differs from the
    // fixture's, and the refusal's text.
    struct Recusa {
        const char* caso;
        std::function<void(TqsTitulo&)> muda;
        const char* mensagem;
    };
    // Each case, with the fixture title given, in a remittance of the layout: refused with its text, no file written.
    void esperaRecusas(TLayoutArquivo layout, int tituloFixo, std::initializer_list<Recusa> casos) {
        for (const Recusa& caso : casos) {
            SCOPED_TRACE(caso.caso);
            TqsCobranca c;
            com(c, layout, {tituloFixo});
            TqsTitulo t;
            titulo104(t, 0);
            caso.muda(t);
            c.Titulos.Add(t);
            EXPECT_EQ(mensagem([&] { c.GerarRemessa(); }), QString::fromUtf8(caso.mensagem));
            EXPECT_FALSE(QFile::exists(c.NomeArquivo));
        }
    }
    void com(TqsCobranca& c, TLayoutArquivo layout, std::initializer_list<int> titulos) {
        c.LayoutArquivo = layout;
        c.NumeroArquivo = 57;
        c.DataArquivo = dia(2026, 12, 17) + (14 * 3600 + 30 * 60 + 5) / 86400.0;
        c.NomeArquivo = caminho("remessa104.rem");
        for (int k : titulos) {
            TqsTitulo t;
            titulo104(t, k);
            c.Titulos.Add(t);
        }
    }
    // The lines of the file the component wrote, without their CR LF.
    QList<QByteArray> linhas(const TqsCobranca& c) {
        QByteArray bytes = ler(c.NomeArquivo);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        bytes.chop(2);
        return bytes.split('\n');
    }
    void compararComGolden(const TqsCobranca& c, const char* golden) {
        const QByteArray bytes = ler(c.NomeArquivo);
        const QByteArray esperado = ler(QStringLiteral(BANKSLIP_GOLDEN_DIR "/") + QString::fromLatin1(golden));
        ASSERT_NE(esperado, QByteArray("<ausente>"));
        const QList<QByteArray> a = bytes.split('\n');
        const QList<QByteArray> b = esperado.split('\n');
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
        EXPECT_EQ(bytes, esperado);
    }
};

const TqsRegraBanco& banco104() { return *TqsRegistroBancos::Padrao().Buscar(QStringLiteral("104")); }

// ---- 240-position return records ----

QString cabecalhoArquivo240(const char* banco = "104", const char* tipo = "0") {
    return linhaCampos(240, {{1, QString::fromLatin1(banco)},
                             {4, QStringLiteral("0000")},
                             {8, QString::fromLatin1(tipo)},
                             {18, QStringLiteral("2")},
                             {19, QStringLiteral("12345678000195")},
                             {33, QStringLiteral("0000000000123456")},
                             {53, QStringLiteral("012345000000012345")},
                             {71, QStringLiteral("6")},
                             {73, QStringLiteral("FRIGORIFICO BOA CARNE LTDA")},
                             {143, QStringLiteral("2")}});
}

QString cabecalhoLote240(const char* servico = "T01", const char* data = "17122026") {
    return linhaCampos(240, {{1, QStringLiteral("10400011")},
                             {9, QString::fromLatin1(servico)},
                             {184, QStringLiteral("00000057")},
                             {192, QString::fromLatin1(data)}});
}

QString segmentoT(std::initializer_list<std::pair<int, QString>> campos) {
    QString r = linhaCampos(240, {{1, QStringLiteral("1040001300001")},
                                  {14, QStringLiteral("T")},
                                  {16, QStringLiteral("06")},
                                  {47, QStringLiteral("1400012345")},
                                  {59, QStringLiteral("000123/1   ")},
                                  {74, QStringLiteral("10032025")},
                                  {82, QStringLiteral("000000000123456")},
                                  {133, QStringLiteral("2")},
                                  {134, QStringLiteral("098765432000110")},
                                  {149, QStringLiteral("ACOUGUE SAO JOAO LTDA")},
                                  {199, QStringLiteral("000000000000250")},
                                  {214, QStringLiteral("0000000000")}});
    for (const auto& [de, texto] : campos)
        r.replace(de - 1, texto.size(), texto);
    return r;
}

QString segmentoU(std::initializer_list<std::pair<int, QString>> campos) {
    QString r = linhaCampos(240, {{1, QStringLiteral("1040001300002")},
                                  {14, QStringLiteral("U")},
                                  {18, QString(60, u'0')},
                                  {108, QString(30, u'0')},
                                  {146, QStringLiteral("12032025")}});
    for (const auto& [de, texto] : campos)
        r.replace(de - 1, texto.size(), texto);
    return r;
}

const QString kTrailerLote240 = linhaCampos(240, {{1, QStringLiteral("10400015")}});
const QString kTrailerArquivo240 = linhaCampos(240, {{1, QStringLiteral("10499999")}});

// ---- 400-position return records ----

QString cabecalho400(const char* banco = "104") {
    return linha400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                     {27, QStringLiteral("1234")},
                     {47, QStringLiteral("FRIGORIFICO BOA CARNE LTDA")},
                     {77, QString::fromLatin1(banco)},
                     {95, QStringLiteral("171226")},
                     {390, QStringLiteral("00057")}});
}

// A detail at the positions the bank's collection system writes.
QString detalhe400(std::initializer_list<std::pair<int, QString>> campos) {
    QString r = linha400({{1, QStringLiteral("102")},
                          {4, QStringLiteral("12345678000195")},
                          {21, QStringLiteral("1234567")},
                          {32, QStringLiteral("000123/1")},
                          {57, QStringLiteral("14000000000012345")},
                          {107, QStringLiteral("0121100325000123/1")},
                          {147, QStringLiteral("100325")},
                          {153, QStringLiteral("0000000123456")},
                          {166, QStringLiteral("10401234")},
                          {176, QStringLiteral("0000000000250")},
                          {215, QString(39, u'0')},
                          {254, QStringLiteral("0000000123456")},
                          {267, QString(26, u'0')},
                          {294, QStringLiteral("120325")},
                          {325, QStringLiteral("ACOUGUE SAO JOAO LTDA")}});
    for (const auto& [de, texto] : campos)
        r.replace(de - 1, texto.size(), texto);
    return r;
}

} // namespace

// ---- 240 positions: writing --------------------------------------------

TEST_F(Cobranca104, Remittance240OfTwoTitlesMatchesTheGoldenFile) {
    TqsCobranca c;
    com(c, laCNAB240, {0, 1});
    ASSERT_TRUE(c.GerarRemessa());
    compararComGolden(c, "remessa104_240.rem");
    const QList<QByteArray> l = linhas(c);
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[6].mid(17, 6), QByteArray("000006"));
    EXPECT_EQ(l[7].mid(23, 6), QByteArray("000008"));
    EXPECT_EQ(l[0].mid(191, 20).trimmed(), QByteArray("REMESSA-PRODUCAO"));

    // A test file says so in its header, and the component keeps the test mode.
    TqsCobranca teste;
    com(teste, laCNAB240, {0, 1});
    teste.TipoMovimento = tmRemessaTeste;
    ASSERT_TRUE(teste.GerarRemessa());
    EXPECT_EQ(teste.TipoMovimento, tmRemessaTeste);
    compararComGolden(teste, "remessa104_240_teste.rem");
}

TEST_F(Cobranca104, SegmentPFieldsByCase) {
    const struct {
        const char* caso;
        std::function<void(TqsTitulo&)> muda;
        int de, ate;
        std::string esperado;
    } casos[] = {
        {"no interest", [](TqsTitulo& t) { t.ValorMoraJuros = {}; }, 118, 141, "4" + std::string(23, '0')},
        {"interest without a date", [](TqsTitulo& t) { t.DataMoraJuros = 0; }, 118, 141, "100000000000000000000041"},
        {"no discount", [](TqsTitulo& t) { t.DataDesconto = dia(2025, 3, 1); }, 142, 165, std::string(24, '0')},
        {"discount", [](TqsTitulo& t) { t.ValorDesconto = valor("7.5"); t.DataDesconto = dia(2025, 3, 1); }, 142, 165,
         "101032025000000000000750"},
        {"bank reissues", [](TqsTitulo& t) { t.EmissaoBoleto = ebBancoReemite; }, 61, 62, "41"},
        {"bank issues", [](TqsTitulo& t) { t.EmissaoBoleto = ebBancoEmite; }, 61, 62, "11"},
        {"bank does not reissue", [](TqsTitulo& t) { t.EmissaoBoleto = ebBancoNaoReemite; }, 61, 62, "52"},
        {"protest 99 days", [](TqsTitulo& t) { t.DataProtesto = t.DataVencimento + 99; }, 221, 227, "1992000"},
        {"protest before the due date", [](TqsTitulo& t) { t.DataProtesto = t.DataVencimento - 1; }, 221, 223, "300"},
        {"write-off after 45 days", [](TqsTitulo& t) { t.DataBaixa = t.DataVencimento + 45; }, 224, 227, "1045"},
        {"species cheque", [](TqsTitulo& t) { t.EspecieDocumento = edCheque; }, 107, 108, "01"},
        {"species consortium", [](TqsTitulo& t) { t.EspecieDocumento = edParcelaConsorcio; }, 107, 108, "22"},
        {"species other", [](TqsTitulo& t) { t.EspecieDocumento = edWarrant; }, 107, 108, "99"},
        {"movement 31", [](TqsTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado; }, 16, 17, "31"},
        {"movement 07", [](TqsTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; }, 16, 17, "07"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TqsCobranca c;
        com(c, laCNAB240, {});
        TqsTitulo t;
        titulo104(t, 0);
        caso.muda(t);
        c.Titulos.Add(t);
        ASSERT_TRUE(c.GerarRemessa());
        const QList<QByteArray> l = linhas(c);
        ASSERT_EQ(l.size(), 6);
        EXPECT_EQ(QString::fromLatin1(l[2].mid(caso.de - 1, caso.ate - caso.de + 1)), QString::fromStdString(caso.esperado));
    }
    // The payer of another kind is "9" in segment Q.
    TqsCobranca c;
    com(c, laCNAB240, {2});
    ASSERT_TRUE(c.GerarRemessa());
    EXPECT_EQ(linhas(c)[3].mid(17, 1), QByteArray("9"));
}

TEST_F(Cobranca104, Remittance240Refusals) {
    esperaRecusas(laCNAB240, 1, {
        // Two digits cannot hold 120 days: cut, the bank would protest after 20.
        {"protest after 120 days", [](TqsTitulo& t) { t.DataProtesto = t.DataVencimento + 120; },
         "Prazo de protesto de 120 dias não cabe no arquivo remessa - Nosso número: 14000000000012345 / Seu número: "
         "000123/1"},
        {"write-off after 1000 days", [](TqsTitulo& t) { t.DataBaixa = t.DataVencimento + 1000; },
         "Prazo de baixa de 1000 dias não cabe no arquivo remessa - Nosso número: 14000000000012345 / Seu número: "
         "000123/1"},
        {"negative amount", [](TqsTitulo& t) { t.ValorIOF = valor("-0.01"); },
         "Valor negativo não pode ser enviado em arquivo remessa - Nosso número: 14000000000012345 / Seu número: "
         "000123/1"},
        {"occurrence without a movement", [](TqsTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; },
         "Ocorrência inválida em remessa - Nosso número: 14000000000012345 / Seu número: 000123/1"},
        {"another bank", [](TqsTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("341")); },
         "O título (Nosso Número: 14000000000012345) não pertence ao banco 104 (Caixa Econ. Federal)"},
    });
    // Layout "other": the bank writes nothing.
    TqsCobranca c;
    com(c, laOutro, {0});
    EXPECT_FALSE(c.GerarRemessa());
    EXPECT_FALSE(QFile::exists(c.NomeArquivo));
    // The bank's own routine refuses an empty list.
    QStringList remessa{QStringLiteral("velha")};
    TqsCobranca vazia;
    vazia.LayoutArquivo = laCNAB240;
    EXPECT_EQ(mensagem([&] { banco104().GerarRemessa(vazia, remessa); }), QStringLiteral("Não há títulos para gerar remessa"));
    EXPECT_TRUE(remessa.isEmpty());
}

// ---- 240 positions: reading --------------------------------------------

TEST_F(Cobranca104, Return240PairsSegmentsTAndU) {
    TqsCobranca c;
    c.NomeArquivo = retorno({cabecalhoArquivo240(), cabecalhoLote240(),
                             // a complete pair
                             segmentoT({{16, QStringLiteral("02")}}),
                             segmentoU({{18, QStringLiteral("000000000000041")},
                                         {33, QStringLiteral("000000000001000")},
                                         {48, QStringLiteral("000000000000550")},
                                         {63, QStringLiteral("000000000000038")},
                                         {108, QStringLiteral("          00012")},
                                         {123, QStringLiteral("          12345")}}),
                             // a line of another segment, passed over
                             linhaCampos(240, {{1, QStringLiteral("1040001300003")}, {14, QStringLiteral("Y")}}),
                             // a U without its T
                             segmentoU({{18, QStringLiteral("000000000000099")}}),
                             // a T without its U
                             segmentoT({{16, QStringLiteral("30")},
                                        {47, QStringLiteral("1400067890")},
                                        {133, QStringLiteral("1")},
                                        {214, QStringLiteral("A1B2C3D4E5")}}),
                             kTrailerLote240, kTrailerArquivo240});
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 57);
    EXPECT_EQ(c.DataArquivo, dia(2026, 12, 17));
    ASSERT_EQ(c.Titulos.Count(), 3);

    const TqsTitulo& a = *c.Titulos.Items(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(a.NossoNumero, QStringLiteral("1400012345"));
    EXPECT_EQ(a.SeuNumero, QStringLiteral("000123/1   "));
    EXPECT_EQ(a.DataVencimento, dia(2025, 3, 10));
    EXPECT_EQ(a.ValorDocumento, valor("1234.56"));
    EXPECT_EQ(a.ValorDespesaCobranca, valor("2.50"));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Sacado.Nome, QStringLiteral("ACOUGUE SAO JOAO LTDA"));
    EXPECT_EQ(a.ValorMoraJuros, valor("0.41"));
    EXPECT_EQ(a.ValorDesconto, valor("10.00"));
    EXPECT_EQ(a.ValorAbatimento, valor("5.50"));
    EXPECT_EQ(a.ValorIOF, valor("0.38"));
    EXPECT_EQ(a.ValorOutrasDespesas, valor("0.12"));
    EXPECT_EQ(a.ValorOutrosCreditos, valor("123.45"));
    EXPECT_EQ(a.DataCredito, dia(2025, 3, 12));
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(a.Cedente.CodigoCedente, QStringLiteral("0000000000123456"));
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoAgencia, QStringLiteral("5"));
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("000000012345"));
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoConta, QStringLiteral("6"));
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("FRIGORIFICO BOA CARNE LTDA"));

    // The lone T has no U values of the title before it.
    const TqsTitulo& b = *c.Titulos.Items(2);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.NossoNumero, QStringLiteral("1400067890"));
    EXPECT_EQ(b.MotivoRejeicaoComando, QStringLiteral("A1B2C3D4E5"));
    EXPECT_EQ(b.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(b.ValorMoraJuros, core::Money());
    EXPECT_EQ(b.ValorOutrosCreditos, core::Money());
    EXPECT_EQ(b.DataCredito, 0);

    // The lone U has no T values, but the payee of the file.
    const TqsTitulo& u = *c.Titulos.Items(1);
    EXPECT_EQ(u.NossoNumero, QString());
    EXPECT_EQ(u.ValorDocumento, core::Money());
    EXPECT_EQ(u.ValorMoraJuros, valor("0.99"));
    EXPECT_EQ(u.DataCredito, dia(2025, 3, 12));
    EXPECT_EQ(u.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
}

TEST_F(Cobranca104, Return240MovementCodes) {
    const struct {
        const char* codigo;
        TTipoOcorrencia ocorrencia;
    } casos[] = {{"03", toRetornoRegistroRecusado}, {"17", toRetornoLiquidado},
                 {"24", toRetornoRetiradoDeCartorio}, {"27", toRetornoRecebimentoInstrucaoAlterarDados},
                 {"37", toRetornoRecebimentoInstrucaoCancelarDesconto}, {"45", toRetornoDadosAlterados},
                 {"99", toRetornoOutrasOcorrencias}};
    QStringList l{cabecalhoArquivo240(), cabecalhoLote240()};
    for (const auto& caso : casos)
        l << segmentoT({{16, QString::fromLatin1(caso.codigo)}}) << segmentoU({});
    l << kTrailerLote240 << kTrailerArquivo240;
    TqsCobranca c;
    c.NomeArquivo = retorno(l);
    ASSERT_TRUE(c.LerRetorno());
    ASSERT_EQ(c.Titulos.Count(), int(std::size(casos)));
    for (int i = 0; i < c.Titulos.Count(); ++i)
        EXPECT_EQ(c.Titulos.Items(i)->TipoOcorrencia, casos[i].ocorrencia) << casos[i].codigo;
}

TEST_F(Cobranca104, Return240Refusals) {
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;  // "%1" stands for the file's name
        int titulos;
    } casos[] = {
        {"another bank in a 240 header",
         {cabecalhoArquivo240("341"), cabecalhoLote240(), segmentoT({}), segmentoU({}), kTrailerLote240,
          kTrailerArquivo240},
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal", 0},
        {"not a file header",
         {cabecalhoArquivo240("104", "1"), cabecalhoLote240(), segmentoT({}), segmentoU({}), kTrailerLote240,
          kTrailerArquivo240},
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240", 0},
        {"batch of another service",
         {cabecalhoArquivo240(), cabecalhoLote240("R01"), segmentoT({}), segmentoU({}), kTrailerLote240,
          kTrailerArquivo240},
         "Este não é um lote de retorno de cobrança", 0},
        {"impossible due date after a good title",
         {cabecalhoArquivo240(), cabecalhoLote240(), segmentoT({}), segmentoU({}),
          segmentoT({{74, QStringLiteral("31022025")}}), segmentoU({}), kTrailerLote240, kTrailerArquivo240},
         "Arquivo retorno, linha 5: o campo data de vencimento (posições 74 a 81) não é válido: \"31022025\"", 0},
        {"letters in the credit date",
         {cabecalhoArquivo240(), cabecalhoLote240(), segmentoT({}), segmentoU({{146, QStringLiteral("1203AB25")}}),
          kTrailerLote240, kTrailerArquivo240},
         "Arquivo retorno, linha 4: o campo data do crédito (posições 146 a 153) não é válido: \"1203AB25\"", 0},
        {"segment of another width",
         {cabecalhoArquivo240(), cabecalhoLote240(), segmentoT({}), segmentoU({}) + QStringLiteral("  "),
          kTrailerLote240, kTrailerArquivo240},
         "Arquivo retorno, linha 4: o registro tem 242 posições, mas os registros deste arquivo têm 240", 0},
        {"bad batch date",
         {cabecalhoArquivo240(), cabecalhoLote240("T01", "31022026"), segmentoT({}), segmentoU({}), kTrailerLote240,
          kTrailerArquivo240},
         "Arquivo retorno, linha 2: o campo data do arquivo (posições 192 a 199) não é válido: \"31022026\"", 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Read by the bank's routine itself: the component would look the
        // bank up by the header's own code.
        TqsCobranca c;
        c.NomeArquivo = caminho("retorno.ret");
        EXPECT_EQ(mensagem([&] { banco104().LerRetorno(c, caso.linhas); }), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(c.Titulos.Count(), caso.titulos);
    }
    // Through the component: a 240 header without the return mark.
    TqsCobranca c;
    QString cabecalho = cabecalhoArquivo240();
    cabecalho[142] = u'1';
    c.NomeArquivo = retorno({cabecalho, cabecalhoLote240(), kTrailerLote240, kTrailerArquivo240});
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    // The bank's own checks of the list.
    EXPECT_EQ(mensagem([&] { banco104().LerRetorno(c, {}); }),
              QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(mensagem([&] { banco104().LerRetorno(c, {QString(300, u' '), QString(), QString()}); }),
              QStringLiteral("Tamanho de registro inválido: 300"));
    EXPECT_EQ(c.LayoutArquivo, laOutro);
}

// ---- 400 positions -------------------------------------------------------

TEST_F(Cobranca104, Remittance400MatchesTheGoldenFile) {
    TqsCobranca c;
    com(c, laCNAB400, {0});
    TqsTitulo t;
    titulo104(t, 2);
    t.TipoOcorrencia = toRemessaRegistrar;
    c.Titulos.Add(t);
    ASSERT_TRUE(c.GerarRemessa());
    compararComGolden(c, "remessa104_400.rem");
    const QList<QByteArray> l = linhas(c);
    ASSERT_EQ(l.size(), 4);
    // File number, instructions joined by two blanks and cut, the command and
    // acceptance whatever the title says; the kind, the issuer and the first
    // instruction with its term from the title: a trade bill the payee prints,
    // protested ten days after its due date; the second title, of a kind the
    // bank does not code and with no protest nor write-off date, goes as
    // "other" (09) with no instruction.
    EXPECT_EQ(l[0].mid(389, 11), QByteArray("00057000001"));
    EXPECT_EQ(l[1].mid(76, 30), QByteArray("NAO RECEBER APOS  PROTESTAR 5 "));
    EXPECT_EQ(l[1].mid(108, 2), QByteArray("01"));
    EXPECT_EQ(l[1].mid(27, 4), QByteArray("2000"));
    EXPECT_EQ(l[1].mid(147, 3), QByteArray("01N"));
    EXPECT_EQ(l[1].mid(156, 4), QByteArray("0100"));
    EXPECT_EQ(l[1].mid(389, 5), QByteArray("00101"));
    EXPECT_EQ(l[1].mid(160, 58), QByteArray(58, '0'));
    EXPECT_EQ(l[2].mid(147, 3), QByteArray("09N"));
    EXPECT_EQ(l[2].mid(156, 4), QByteArray("0000"));
    EXPECT_EQ(l[2].mid(389, 5), QByteArray("00001"));
}

TEST_F(Cobranca104, Remittance400RegistersTitlesOnly) {
    esperaRecusas(laCNAB400, 0, {
        {"write-off", [](TqsTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; },
         "Ocorrência inválida em remessa - Nosso número: 14000000000012345 / Seu número: 000123/1"},
        {"protest", [](TqsTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; },
         "Ocorrência inválida em remessa - Nosso número: 14000000000012345 / Seu número: 000123/1"},
        {"negative amount", [](TqsTitulo& t) { t.ValorDocumento = valor("-10"); },
         "Valor negativo não pode ser enviado em arquivo remessa - Nosso número: 14000000000012345 / Seu número: "
         "000123/1"},
        {"another bank", [](TqsTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("001")); },
         "Titulo não pertence ao banco 104 - Caixa Econ. Federal"},
    });
}

TEST_F(Cobranca104, Return400IntoTitles) {
    TqsCobranca c;
    c.NomeArquivo = retorno({cabecalho400(),
                             detalhe400({{215, QStringLiteral("0000000000038")}, {280, QStringLiteral("        12345")}}),
                             detalhe400({{109, QStringLiteral("99")},
                                         {80, QStringLiteral("A15")},
                                         {2, QStringLiteral("01")},
                                         {254, QString(13, u'0')},
                                         {294, QStringLiteral("000000")}}),
                             detalhe400({{1, QStringLiteral("7")}}),
                             detalhe400({{109, QStringLiteral("31")}, {294, QStringLiteral("311299")}}),
                             linha400({{1, QStringLiteral("9")}})});
    // The detail whose record type is damaged is no title, and the read says so.
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.Avisos, QStringList{QStringLiteral("O arquivo %1, linha 4: registro de tipo \"7\" não é um detalhe do "
                                                   "retorno e não foi lido.")
                                        .arg(c.NomeArquivo)});
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 57);
    EXPECT_EQ(c.DataArquivo, dia(2026, 12, 17));
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TqsTitulo& a = *c.Titulos.Items(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.MotivoRejeicaoComando, QString());
    EXPECT_EQ(a.DataOcorrencia, dia(2025, 3, 10));
    EXPECT_EQ(a.DataVencimento, dia(2025, 3, 10));
    EXPECT_EQ(a.ValorDocumento, valor("1234.56"));
    EXPECT_EQ(a.ValorCobrado, valor("1234.56"));
    EXPECT_EQ(a.ValorDespesaCobranca, valor("2.50"));
    EXPECT_EQ(a.ValorIOF, valor("0.38"));
    EXPECT_EQ(a.ValorOutrosCreditos, valor("123.45"));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("14000000000012345"));
    EXPECT_EQ(a.SeuNumero, QStringLiteral("000123/1") + QString(17, u' '));
    EXPECT_EQ(a.NumeroDocumento, QStringLiteral("000123/1"));
    EXPECT_EQ(a.Carteira, QStringLiteral("01"));
    EXPECT_EQ(a.BancoCobrador, QStringLiteral("104"));
    EXPECT_EQ(a.AgenciaCobradora, QStringLiteral("01234"));
    EXPECT_EQ(a.DataCredito, dia(2025, 3, 12));
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("FRIGORIFICO BOA CARNE LTDA"));
    EXPECT_EQ(a.Cedente.CodigoCedente, QStringLiteral("1234567"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(a.Sacado.Nome, QStringLiteral("ACOUGUE SAO JOAO LTDA") + QString(9, u' '));
    // A refusal: its reason at 80-82, nothing paid and no credit date.
    const TqsTitulo& b = *c.Titulos.Items(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.MotivoRejeicaoComando, QStringLiteral("A15"));
    EXPECT_EQ(b.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(b.ValorCobrado, core::Money());
    EXPECT_EQ(b.DataCredito, 0);
    const TqsTitulo& d = *c.Titulos.Items(2);
    EXPECT_EQ(d.TipoOcorrencia, toRetornoDebitoTarifas);
    EXPECT_EQ(d.DataCredito, dia(1999, 12, 31));
}

TEST_F(Cobranca104, Return400Refusals) {
    const QString trailer = linha400({{1, QStringLiteral("9")}});
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"another bank", {cabecalho400("341"), detalhe400({}), trailer},
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
        {"impossible credit date after a good title",
         {cabecalho400(), detalhe400({}), detalhe400({{294, QStringLiteral("300225")}}), trailer},
         "Arquivo retorno, linha 3: o campo data do crédito (posições 294 a 299) não é válido: \"300225\""},
        {"letters in the occurrence", {cabecalho400(), detalhe400({{109, QStringLiteral("0A")}}), trailer},
         "Arquivo retorno, linha 2: o campo código de ocorrência (posições 109 a 110) não é válido: \"0A\""},
        {"blank occurrence", {cabecalho400(), detalhe400({{109, QStringLiteral("  ")}}), trailer},
         "Arquivo retorno, linha 2: o campo código de ocorrência (posições 109 a 110) não é válido: \"  \""},
        {"two details on one line", {cabecalho400(), detalhe400({}) + detalhe400({}), trailer},
         "Arquivo retorno, linha 2: o registro tem 800 posições, mas os registros deste arquivo têm 400"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TqsCobranca c;
        EXPECT_EQ(mensagem([&] { banco104().LerRetorno(c, caso.linhas); }), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(c.Titulos.Count(), 0);
    }
}

// ---- The bank's own remittances as the structure to share ----------------

namespace {

QList<QByteArray> registrosReais(const char* nome) {
    QByteArray b = ler(QStringLiteral(BANKSLIP_CNAB_DIR "/") + QString::fromLatin1(nome));
    b.replace("\r\n", "\n");
    QList<QByteArray> r = b.split('\n');
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

// A 240-position file: every record 240 wide; file header, batch header,
// detail segments, batch trailer, file trailer by their record type (position
// 8); the batch trailer counts the batch's records and the file trailer the file's.
void conferir240(const QList<QByteArray>& l) {
    ASSERT_GE(l.size(), 5);
    for (const QByteArray& r : l) EXPECT_EQ(r.size(), 240);
    EXPECT_EQ(l.first().mid(7, 1), QByteArray("0"));
    EXPECT_EQ(l[1].mid(7, 1), QByteArray("1"));
    for (qsizetype i = 2; i + 2 < l.size(); ++i) EXPECT_EQ(l[i].mid(7, 1), QByteArray("3")) << "line " << i + 1;
    EXPECT_EQ(l[2].mid(13, 1), QByteArray("P"));
    EXPECT_EQ(l[3].mid(13, 1), QByteArray("Q"));
    const QByteArray lote = l[l.size() - 2], arquivo = l.last();
    EXPECT_EQ(lote.mid(7, 1), QByteArray("5"));
    EXPECT_EQ(lote.mid(17, 6).toInt(), l.size() - 2);
    EXPECT_EQ(arquivo.mid(0, 8), QByteArray("10499999"));
    EXPECT_EQ(arquivo.mid(17, 6), QByteArray("000001"));
    EXPECT_EQ(arquivo.mid(23, 6).toInt(), l.size());
    EXPECT_EQ(l.first().mid(142, 1), QByteArray("1")); // a remittance
}

// The written lines without the CR of their CR LF.
QList<QByteArray> semCR(QList<QByteArray> l) {
    for (QByteArray& r : l)
        if (r.endsWith('\r')) r.chop(1);
    return l;
}

} // namespace

TEST_F(Cobranca104, RemittancesShareTheStructureOfTheBanksOwnFiles) {
    {
        SCOPED_TRACE("240, the bank's file");
        conferir240(registrosReais("104-240-remessa-1.txt"));
    }
    {
        SCOPED_TRACE("240, written");
        TqsCobranca c;
        com(c, laCNAB240, {0});
        ASSERT_TRUE(c.GerarRemessa());
        conferir240(semCR(linhas(c)));
    }
    // 400 positions: header, one detail, trailer, each 400 wide, with the
    // constant header texts and the record sequence where the bank has them.
    const QList<QByteArray> real = registrosReais("104-400-remessa-1.txt");
    TqsCobranca c;
    com(c, laCNAB400, {0});
    ASSERT_TRUE(c.GerarRemessa());
    const QList<QByteArray> escrito = semCR(linhas(c));
    ASSERT_EQ(real.size(), 3);
    ASSERT_EQ(escrito.size(), 3);
    for (const auto* l : {&real, &escrito}) {
        for (const QByteArray& r : *l) EXPECT_EQ(r.size(), 400);
        EXPECT_EQ(l->at(0).left(26), real[0].left(26));       // "01REMESSA01COBRANCA       "
        EXPECT_EQ(l->at(0).mid(76, 18), real[0].mid(76, 18)); // "104C ECON FEDERAL "
        EXPECT_EQ(l->at(1).left(1), QByteArray("1"));
        EXPECT_EQ(l->at(2).left(1), QByteArray("9"));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(l->at(i).right(6).toInt(), i + 1);
    }
}

// The nosso número a remittance writes is the title's, whole: up to the old
// field's width at its old place; the bank's seventeen digits (modality and
// fifteen of its own, as the demo and the slips give them) where the bank's own
// files carry them, 41-57 of segment P and 57-73 of the 400 detail; a number
// of more digits is refused, never cut. Each number then reads back through
// the return reader from where the bank's return holds it.
TEST_F(Cobranca104, RemittancesWriteTheWholeNossoNumeroAndItReadsBack) {
    const struct {
        TLayoutArquivo layout;
        const char* nosso;
        int de, ate;        // where the record holds it
        const char* campo;  // what stands there
        const char* recusa; // or the refusal
    } casos[] = {
        {laCNAB240, "14000000000012345", 38, 57, "00014000000000012345", nullptr},
        {laCNAB240, "24000000011136997", 38, 57, "00024000000011136997", nullptr},
        {laCNAB240, "12345678901", 38, 57, "00000000012345678901", nullptr},
        {laCNAB240, "123", 47, 57, "00000000123", nullptr},
        {laCNAB240, "140000000000123456", 0, 0, nullptr,
         "Nosso número 140000000000123456 não cabe nos 17 dígitos do arquivo remessa - Seu número: 000123/1"},
        {laCNAB400, "14000000000012345", 57, 73, "14000000000012345", nullptr},
        {laCNAB400, "14000000073110483", 57, 73, "14000000073110483", nullptr},
        {laCNAB400, "1400012345", 63, 72, "1400012345", nullptr},
        {laCNAB400, "99999999999999999999", 0, 0, nullptr,
         "Nosso número 99999999999999999999 não cabe nos 17 dígitos do arquivo remessa - Seu número: 000123/1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nosso);
        TqsCobranca c;
        com(c, caso.layout, {});
        QFile::remove(c.NomeArquivo); // the previous case's file
        TqsTitulo t;
        titulo104(t, 0);
        t.NossoNumero = QString::fromLatin1(caso.nosso);
        c.Titulos.Add(t);
        if (caso.recusa) {
            EXPECT_EQ(mensagem([&] { c.GerarRemessa(); }), QString::fromUtf8(caso.recusa));
            EXPECT_FALSE(QFile::exists(c.NomeArquivo));
            continue;
        }
        ASSERT_TRUE(c.GerarRemessa());
        const QList<QByteArray> l = semCR(linhas(c));
        const QByteArray& detalhe = caso.layout == laCNAB240 ? l[2] : l[1];
        EXPECT_EQ(detalhe.mid(caso.de - 1, caso.ate - caso.de + 1), QByteArray(caso.campo));
        TqsCobranca r;
        if (caso.layout == laCNAB240) {
            // Back through the reader as the bank returns it: the seventeen
            // digits at 40-56 (their check digit at 57), a shorter number
            // right-aligned in 42-56 with no modality.
            const bool inteiro = caso.de == 38 && QByteArray(caso.nosso).size() == 17;
            const QString enviado = inteiro ? QString::fromLatin1(detalhe.mid(40, 17))
                                            : QStringLiteral("0000") + QString::fromLatin1(detalhe.mid(46, 11));
            r.NomeArquivo =
                retorno({cabecalhoArquivo240(), cabecalhoLote240(), segmentoT({{inteiro ? 40 : 42, enviado}}),
                         segmentoU({}), kTrailerLote240, kTrailerArquivo240});
        } else {
            if (caso.de != 57) continue;
            // Back through the reader: the bank's return gives the number at 57-73.
            r.NomeArquivo = retorno({cabecalho400(), detalhe400({{57, QString::fromLatin1(detalhe.mid(56, 17))}}),
                                     linha400({{1, QStringLiteral("9")}})});
        }
        ASSERT_TRUE(r.LerRetorno());
        ASSERT_EQ(r.Titulos.Count(), 1);
        EXPECT_EQ(r.Titulos.Items(0)->NossoNumero, QString::fromLatin1(caso.nosso));
    }
    // The bank's own files hold seventeen digits, modality first, at the same places.
    const QList<QByteArray> p240 = registrosReais("104-240-remessa-1.txt");
    const QList<QByteArray> d400 = registrosReais("104-400-remessa-1.txt");
    EXPECT_EQ(p240[2].mid(40, 17), QByteArray("14000000000000123"));
    EXPECT_EQ(d400[1].mid(56, 17), QByteArray("14000000000000123"));
}

namespace {

// The title of the bank's own remittances (agency 3206 / beneficiary 270272 in
// 400 positions, 12345-1 / 123456 in 240), written by the component: every
// position the bank's file fills from the title's data or as a constant of
// its layout holds what the bank's file holds. Left out: the payee's own
// control numbers and the payer's address, which the bank's file fills its
// own way, and in segment P the document and distribution kinds and the
// interest code, each one of the bank's valid choices.
void tituloDoBanco(TqsTitulo& t, TLayoutArquivo layout) {
    const bool l400 = layout == laCNAB400;
    TqsCedente& c = t.Cedente;
    c.ContaBancaria.Banco.SetCodigo(QStringLiteral("104"));
    c.ContaBancaria.CodigoAgencia = l400 ? QStringLiteral("3206") : QStringLiteral("12345");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("1");
    c.ContaBancaria.NumeroConta = QStringLiteral("987654321"); // the bank's files carry no account
    c.ContaBancaria.DigitoConta = QStringLiteral("7");
    c.CodigoCedente = l400 ? QStringLiteral("270272") : QStringLiteral("123456");
    c.Nome = QStringLiteral("Sociedade Brasileira de Zoologia");
    c.TipoInscricao = tiPessoaFisica;
    c.NumeroCPFCGC = l400 ? QStringLiteral("12345678910") : QStringLiteral("12345678901");
    t.TipoOcorrencia = toRemessaRegistrar;
    t.Carteira = QStringLiteral("01");
    t.NossoNumero = QStringLiteral("14000000000000123");
    t.SeuNumero = QStringLiteral("6969");
    t.DataVencimento = dia(2015, 7, 14);
    t.DataDocumento = dia(2015, 7, 14);
    t.ValorDocumento = valor("199.90");
    t.EspecieDocumento = l400 ? edDuplicataMercantil : edOutros;
    t.AceiteDocumento = adNao;
    t.EmissaoBoleto = ebClienteEmite;
    t.DataBaixa = t.DataVencimento + (l400 ? 60 : 120);
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678901");
    t.Sacado.Nome = QStringLiteral("Pablo Diego José Francisco de Paula Juan Nepomuceno");
}

} // namespace

TEST_F(Cobranca104, RemittancesCarryThePayeeAndTheFieldsWhereTheBanksOwnFilesDo) {
    const struct {
        TLayoutArquivo layout;
        const char* arquivo;
        int registro; // record of the file, from 0
        std::vector<std::pair<int, int>> faixas;
    } casos[] = {
        {laCNAB400, "104-400-remessa-1.txt", 0, {{1, 400}}},
        {laCNAB400, "104-400-remessa-1.txt", 1, {{1, 31}, {57, 110}, {121, 274}, {352, 400}}},
        {laCNAB240, "104-240-remessa-1.txt", 0, {{1, 211}, {216, 240}}},
        {laCNAB240, "104-240-remessa-1.txt", 1, {{1, 240}}},
        {laCNAB240, "104-240-remessa-1.txt", 2, {{1, 59}, {63, 117}, {142, 195}, {221, 240}}},
        {laCNAB240, "104-240-remessa-1.txt", 3, {{1, 73}, {154, 240}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.arquivo) + " record " + std::to_string(caso.registro));
        TqsCobranca c;
        c.LayoutArquivo = caso.layout;
        c.NumeroArquivo = 1;
        c.DataArquivo = dia(2015, 7, 14) + (16 * 3600 + 15 * 60 + 15) / 86400.0;
        c.NomeArquivo = caminho("remessa104.rem");
        QFile::remove(c.NomeArquivo);
        TqsTitulo t;
        tituloDoBanco(t, caso.layout);
        c.Titulos.Add(t);
        ASSERT_TRUE(c.GerarRemessa());
        const QList<QByteArray> escrito = semCR(linhas(c));
        const QList<QByteArray> banco = registrosReais(caso.arquivo);
        const QByteArray& e = escrito.at(caso.registro);
        const QByteArray& b = banco.at(caso.registro);
        for (const auto& [de, ate] : caso.faixas)
            for (int p = de; p <= ate; ++p)
                EXPECT_EQ(e.at(p - 1), b.at(p - 1)) << "position " << p << ": written " << e.mid(de - 1, ate - de + 1).constData()
                                                    << ", the bank's " << b.mid(de - 1, ate - de + 1).constData();
    }
}

// A written 400 detail read back as the bank's return of it: the bank's own
// return record (an entry, occurrence 01) with the payee's control number,
// the beneficiary code and the nosso número taken from the remittance at the
// positions the return holds them gives back the title that was sent.
TEST_F(Cobranca104, AWritten400DetailReadsBackAsTheBanksReturnOfIt) {
    TqsCobranca c;
    c.LayoutArquivo = laCNAB400;
    c.NumeroArquivo = 1;
    c.DataArquivo = dia(2015, 7, 14);
    c.NomeArquivo = caminho("remessa104.rem");
    TqsTitulo t;
    tituloDoBanco(t, laCNAB400);
    c.Titulos.Add(t);
    ASSERT_TRUE(c.GerarRemessa());
    const QByteArray d = semCR(linhas(c)).at(1);
    QStringList real;
    for (const QByteArray& r : registrosReais("104-400-retorno-1.txt")) real << QString::fromLatin1(r);
    QString entrada = real.at(2);
    ASSERT_EQ(entrada.mid(108, 2), QStringLiteral("01"));
    entrada.replace(20, 7, QLatin1Char('0') + QString::fromLatin1(d.mid(21, 6)));
    entrada.replace(31, 25, QString::fromLatin1(d.mid(31, 25)));
    entrada.replace(56, 17, QString::fromLatin1(d.mid(56, 17)));
    entrada.replace(394, 6, QStringLiteral("000002"));
    TqsCobranca r;
    r.NomeArquivo = retorno({real.at(0), entrada, linha400({{1, QStringLiteral("9")}, {395, QStringLiteral("000003")}})});
    ASSERT_TRUE(r.LerRetorno()) << r.Avisos.join(u'\n').toStdString();
    ASSERT_EQ(r.Titulos.Count(), 1);
    const TqsTitulo& lido = *r.Titulos.Items(0);
    EXPECT_EQ(lido.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(lido.Cedente.CodigoCedente, QStringLiteral("0270272"));
    EXPECT_EQ(lido.SeuNumero.trimmed(), QStringLiteral("6969"));
    EXPECT_EQ(lido.NossoNumero, QStringLiteral("14000000000000123"));
}

// A written 240 file's payee read back as the bank's return names it: the
// return's file header with the payee fields the remittance wrote (agency,
// its digit, the beneficiary code, zeros where an account once stood) gives
// back the beneficiary code and the agency, and no account.
TEST_F(Cobranca104, AWritten240HeaderReadsBackAsTheBanksReturnOfIt) {
    TqsCobranca c;
    c.LayoutArquivo = laCNAB240;
    c.NumeroArquivo = 1;
    c.DataArquivo = dia(2015, 7, 14);
    c.NomeArquivo = caminho("remessa104.rem");
    TqsTitulo t;
    tituloDoBanco(t, laCNAB240);
    c.Titulos.Add(t);
    ASSERT_TRUE(c.GerarRemessa());
    const QString escrito = QString::fromLatin1(semCR(linhas(c)).at(0));
    QString cabecalho = cabecalhoArquivo240();
    cabecalho.replace(32, 40, escrito.mid(32, 40));
    TqsCobranca r;
    r.NomeArquivo = retorno({cabecalho, cabecalhoLote240(), segmentoT({}), segmentoU({}), kTrailerLote240,
                             kTrailerArquivo240});
    ASSERT_TRUE(r.LerRetorno());
    ASSERT_EQ(r.Titulos.Count(), 1);
    const TqsCedente& ced = r.Titulos.Items(0)->Cedente;
    EXPECT_EQ(ced.CodigoCedente, QStringLiteral("123456"));
    EXPECT_EQ(ced.ContaBancaria.CodigoAgencia, QStringLiteral("12345"));
    EXPECT_EQ(ced.ContaBancaria.DigitoAgencia, QStringLiteral("1"));
    EXPECT_EQ(ced.ContaBancaria.NumeroConta, QString());
}
