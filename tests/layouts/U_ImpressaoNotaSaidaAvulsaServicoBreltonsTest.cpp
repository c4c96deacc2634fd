/*
 * Prints hand-typed service invoices through ImprimeNotaSaidaAvulsaServicoBreltons and checks
 * three results: the text on the page grid, the jobs sent and the status of the fiscal documents.
 * The main fixture seeds two invoices, a window and a printer; a test then changes a column where
 * it needs to, picks invoices with seleciona, runs imprime, and reads back with at and situacoes.
 * The selection must be filled before printing, because the invoices reach the layout through the
 * shared list 3 and not as arguments. The fakes in servicos stand for the set-up dialog, the
 * preview and the port, and they keep counting across the runs of one test. A last test prints the
 * demo rows instead, with a window and printer of its own.
 */
#include "layouts/outgoing/U_ImpressaoNotaSaidaAvulsaServicoBreltons.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa.h"
#include "platform/core/Decimal.h"
#include "tests/layouts/LayoutFixture.h"
#include "tests/support/DemoRows.h"

#include <QDate>

namespace zelta::test {
namespace {

using namespace layouts;

// The first literal is exactly 84 characters and the second 85, so the 169 characters print as 84
// + 84 + 1 and the last piece is a lone "S". The line-46 test relies on that split; a changed word
// here moves its expectations.
const char* const kDescricaoLonga =
    "INSPECAO SANITARIA E EMISSAO DE CERTIFICADOS DO SERVICO DE INSPECAO FEDERAL, LOTE 26"
    "01, COM ACOMPANHAMENTO VETERINARIO DO ABATE E LAUDOS DE TEMPERATURA DAS CAMARAS FRIAS";
// 200 characters, so the body note needs two pieces: 140 and then 60.
const char* const kNota200 =
    "SERVICOS PRESTADOS CONFORME CONTRATO 118/2026 DE ABATE, DESOSSA E ARMAZENAGEM FRIGORIFICADA. "
    "ISS RECOLHIDO NO MUNICIPIO DE ARAGUAINA, PAGAMENTO EM CONTA CORRENTE ATE O DIA 10 DO MES SEGUINTE SEM JUROS";

// Two service invoices typed by hand, printed from the stand-alone invoice
// window's own queries: 4521 of a firm, whose ISS row is 3,5%, and 4522 of a
// person, without an ISS row. Their fiscal documents wait to be issued ("P").
class ServicoBreltons : public LayoutTest {
protected:
    // The steps depend on one another: invoices before their items, items before the sum that
    // fills VALOR_TOTAL. Each invoice shares its number with its customer and its fiscal document
    // (98001 or 98002), which lets the tests use one id for all three.
    void SetUp() override {
        LayoutTest::SetUp();
        for (
            const char* sql : {
                "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CNPJ, TIPO_PESSOA, UF, CIDADE, ENDERECO, NUMERO, "
                "BAIRRO, CEP, INSCRICAO_ESTADUAL) VALUES (98001, 'AGROPECUARIA RIO CLARO', '11222333000181', 'J', "
                "'TO', 'PALMAS', 'RUA 7', '45', 'CENTRO', '77001-000', '29.123.456-7')",
                "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CNPJ, TIPO_PESSOA, UF, CIDADE, ENDERECO, NUMERO, "
                "INSCRICAO_ESTADUAL) VALUES (98002, 'JOAO PEREIRA DA SILVA', '12345678901', 'F', 'TO', 'ARAGUAINA', "
                "'AV GOIAS', '1200', 'ISENTO')",
                "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES (5933, "
                "'PRESTACAO DE SERVICO')",
            })
            db.exec(QString::fromUtf8(sql));
        nota(98001, 4521, 98001);
        nota(98002, 4522, 98002);
        for (int i = 1; i <= 30; ++i) {
            const core::Decimal q = core::Decimal(i) + core::Decimal::parse(QStringLiteral("0.125"));
            const core::Decimal unit = core::Decimal::parse(QStringLiteral("17.3857"));
            item(98001, i, QString::number(7300 + i), QStringLiteral("SERVIÇO DE ABATE LOTE %1").arg(2600 + i),
                 QStringLiteral("UN"), q, unit, (q * unit).rounded(2, core::Rounding::HalfUp));
        }
        // Sold by weight: 2,5 x 0,9137 = 2,28425, stored as 2,28.
        item(98002, 1, QStringLiteral("73"), QString::fromLatin1(kDescricaoLonga), QStringLiteral("KG"),
             core::Decimal::parse(QStringLiteral("2.5")), core::Decimal::parse(QStringLiteral("0.9137")),
             core::Decimal::parse(QStringLiteral("2.28")));
        // A quantity of zero with a total of its own, 43,57: the total is stored as given and not
        // computed from quantity and price.
        item(98002, 2, QStringLiteral("1204"), QStringLiteral("TAXA DE INSPEÇÃO"), QStringLiteral("UN"), 0,
             core::Decimal::parse(QStringLiteral("43.5743")), core::Decimal::parse(QStringLiteral("43.57")));
        // Totals come from the items just inserted, so this has to follow them; for 98002 it gives
        // 2,28 + 43,57 = 45,85. An invoice without service items would get a null total.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA N SET VALOR_TOTAL = (SELECT SUM(I.VALOR_TOTAL) FROM "
                           "ZELTA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :O WHERE SEQUENCIAL_NOTA_SAIDA = "
                               "98002"),
                params({{QStringLiteral("O"), QString::fromLatin1(kNota200)}}));
        // The ISS row of the first invoice, and the nature both take from their ICMS rows.
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
            "IMPOSTO_DEBITADO) VALUES (98001, 98001, 11, 1, 5933, 8149.54, 3.5, 285.23)"));
        // The key is seq + 10 (98011 and 98012) so that it doesn't collide with the ISS row, which
        // already uses 98001.
        for (int seq : {98001, 98002})
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                        "ALIQUOTA, IMPOSTO_DEBITADO) VALUES (:T, :S, 1, 1, 5933, 0, 0, 0)"),
                    params({{QStringLiteral("T"), seq + 10}, {QStringLiteral("S"), seq}}));
        janela = std::make_unique<TF_Nota_Avulsa>();
    }
    // The window is released before the base class tears down. Left to the unique_ptr, it would
    // live until the fixture object is destroyed, which googletest does after TearDown.
    void TearDown() override {
        janela.reset();
        LayoutTest::TearDown();
    }
    // Adds the fiscal document first and then the invoice that refers to it, both keyed by seq.
    // The document starts as 'P', the value situacoes shows until a job has printed.
    void nota(int seq, int numero, int cliente) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) "
                               "VALUES (:S, 3, 'P')"),
                params({{QStringLiteral("S"), seq}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, "
                               "CODIGO_CLIENTE, ORIGEM, SITUACAO, DATA_EMISSAO, ID_NOTA_FISCAL) "
                               "VALUES (:S, :N, 3, :C, 'M', 'P', :D, :S)"),
                params({{QStringLiteral("S"), seq},
                        {QStringLiteral("N"), numero},
                        {QStringLiteral("C"), cliente},
                        {QStringLiteral("D"), QDate(2026, 12, 10)}}));
    }
    // The row key is nota * 100 + seq, so row 24 of 98001 is 9800124; tests that update one
    // description use that number directly. It stays unique up to 99 rows an invoice.
    void item(int nota, int seq, const QString& codigo, const QString& descricao, const QString& unidade,
              const core::Decimal& quantidade, const core::Decimal& unitario, const core::Decimal& total) {
        // For "KG" the amount goes to PESO and QUANTIDADE is 1; for other units it goes to
        // QUANTIDADE and PESO is 0.
        const bool kg = unidade == u"KG";
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                               "SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, DESCRICAO, UNIDADE, QUANTIDADE, PESO, "
                               "VALOR_UNITARIO, VALOR_TOTAL) VALUES (:I, :N, :C, :D, :U, :Q, :P, :V, :T)"),
                params({{QStringLiteral("I"), nota * 100 + seq},
                        {QStringLiteral("N"), nota},
                        {QStringLiteral("C"), codigo},
                        {QStringLiteral("D"), descricao},
                        {QStringLiteral("U"), unidade},
                        {QStringLiteral("Q"), kg ? QVariant(1) : quantidade.toVariant()},
                        {QStringLiteral("P"), kg ? quantidade.toVariant() : QVariant(0)},
                        {QStringLiteral("V"), unitario.toVariant()},
                        {QStringLiteral("T"), total.toVariant()}}));
    }
    // Clears the list before filling it, so a second call in the same test replaces the selection;
    // with no ids it leaves the list empty.
    void seleciona(std::initializer_list<int> notas) {
        LimpaClausulaIn(3);
        for (int s : notas) InsereClausulaIn(3, s);
    }
    void imprime() { ImprimeNotaSaidaAvulsaServicoBreltons(janela.get(), &impressora); }
    // Gives id and status of both documents as "98001|P;98002|P", ordered by id, so a test also
    // sees that the invoice it did not select stayed untouched.
    QString situacoes() {
        return render(
            db.rows(QStringLiteral("SELECT ID_NOTA_FISCAL, SITUACAO FROM ZELTA_NFE.NOTA_FISCAL "
                                   "WHERE ID_NOTA_FISCAL IN (98001, 98002) ORDER BY 1")));
    }
    // Page, line and column count from 1, while mid counts from 0, hence the - 1. Without n the
    // text runs to the end of the line, so such a comparison also catches stray text further
    // right.
    QString at(int pagina, int linha, int coluna, int n = -1) const {
        return LayoutTest::linha(impressora.documento(), pagina, linha).mid(coluna - 1, n);
    }

    std::unique_ptr<TF_Nota_Avulsa> janela;
    // Settings made on it, such as Preview, last for later runs in the same test; its document is
    // read after a run to check the page.
    print::RDprint impressora{QStringLiteral("RDprintHost")};
};

// Whole pages as the form's print map places them
// (tests/layouts/golden/gera_servico_breltons.py): one job, the first invoice's
// 25th row on a second page under its header, then the second invoice's page.
TEST_F(ServicoBreltons, TwoInvoicesPrintAsOneJobAndAreIssuedOncePrinted) {
    // Selected in reverse, yet 4521 is expected first: the page order must not follow the order of
    // insertion.
    seleciona({98002, 98001});
    imprime();
    ASSERT_EQ(servicos.raw.size(), 1u);
    EXPECT_EQ(servicos.setupCalls, 1);
    EXPECT_EQ(impressora.TamanhoQteLinhas, 64);
    EXPECT_EQ(impressora.TamanhoQteColunas, 165);
    EXPECT_EQ(impressora.TamanhoQteLPP, print::Oito);
    EXPECT_EQ(impressora.FonteTamanhoPadrao, print::S20cpp);
    // Compared as std::string so that googletest can show a readable line difference when the page
    // changes.
    EXPECT_EQ(paginas(impressora.documento()).toStdString(),
              golden(QStringLiteral("servico_breltons_2_notas.txt")).toStdString());
    EXPECT_EQ(situacoes(), QStringLiteral("98001|A;98002|A"));
    // The three queries are left closed.
    EXPECT_FALSE(janela->Q_NotaSaida.active());
    EXPECT_FALSE(janela->Q_Itens.active());
    EXPECT_FALSE(janela->Q_Tributacao.active());
}

// A preview marks nothing until its print button prints the job, and then once.
TEST_F(ServicoBreltons, APreviewIssuesNothingUnlessItsJobIsPrinted) {
    // One invoice is selected, so 98002 serves as a control and must still be "P" at the end.
    seleciona({98001});
    impressora.OpcoesPreview.Preview = true;
    imprime();
    ASSERT_EQ(servicos.previews.size(), 1u);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_EQ(situacoes(), QStringLiteral("98001|P;98002|P"));

    int impressos = 0;
    // The host's own handler is set before the run and must still fire once per printing,
    // alongside the marking of the invoice.
    impressora.OnImpresso = [&impressos] { ++impressos; };
    servicos.onPreview = [](const print::Document&, const print::PreviewOptions&,
                            const std::function<void()>& imprimir) {
        // Pressed twice in one preview: two jobs go out and the handler counts two, while the
        // status ends at "A".
        imprimir();
        imprimir();
    };
    imprime();
    EXPECT_EQ(servicos.raw.size(), 2u);
    EXPECT_EQ(impressos, 2);
    EXPECT_EQ(situacoes(), QStringLiteral("98001|A;98002|P"));
}

// A refused set-up prints and marks nothing; an empty selection is an empty job.
TEST_F(ServicoBreltons, ARefusedSetUpOrAnEmptySelectionIssuesNothing) {
    seleciona({98001, 98002});
    // The refusal comes from the set-up dialog, so both documents keep "P" although they were
    // selected.
    servicos.setupAnswer = false;
    imprime();
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_EQ(situacoes(), QStringLiteral("98001|P;98002|P"));

    servicos.setupAnswer = true;
    seleciona({});
    imprime();
    EXPECT_EQ(situacoes(), QStringLiteral("98001|P;98002|P"));
    // The refused run sent no job, so this single one is the empty selection's: one page with no
    // line used.
    ASSERT_EQ(servicos.raw.size(), 1u);
    EXPECT_EQ(impressora.documento().pageCount(), 1);
    EXPECT_EQ(impressora.documento().page(0).grid().lastUsedLine(), 0);
}

// Descriptions go in pieces of 84 on lines of their own (the fourth piece is
// the last), each piece able to start a new page; the prices stand on the
// line of the last piece.
TEST_F(ServicoBreltons, DescriptionsPrintInPiecesOf84) {
    struct Caso {
        int tamanho;
        int linhas;
    } casos[] = {{84, 1}, {85, 2}, {168, 2}, {169, 3}, {336, 4}, {400, 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        QString d;
        // 84 is not a multiple of 26, so the second piece starts at "G" and not "A"; a piece
        // repeated or cut at the wrong place would not match. Having no spaces, the text also
        // loses nothing to trimmed().
        for (int i = 0; i < c.tamanho; ++i) d += QChar(u'A' + i % 26);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = :D WHERE "
                               "SEQUENCIAL_ITEM_NOTA_SERVICO = 9800201"),
                params({{QStringLiteral("D"), d}}));
        seleciona({98002});
        imprime();
        for (int k = 0; k < c.linhas; ++k)
            EXPECT_EQ(at(1, 22 + k, 31, 84).trimmed().toStdString(), d.mid(84 * k, 84).toStdString()) << k;
        // The next item's code directly below proves that no blank line is left after the last
        // piece.
        const int ultima = 22 + c.linhas - 1;
        EXPECT_EQ(at(1, ultima, 150, 10), QStringLiteral("      2,28"));
        EXPECT_EQ(at(1, ultima + 1, 1, 7), QStringLiteral(" 001204"));
    }
}

// A row that reaches line 46 in the middle of its pieces carries them to the
// next page under the repeated header.
TEST_F(ServicoBreltons, APieceThatReachesLine46GoesToTheNextPage) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = :D WHERE "
                           "SEQUENCIAL_ITEM_NOTA_SERVICO = 9800124"),
            params({{QStringLiteral("D"), QString::fromLatin1(kDescricaoLonga)}}));
    seleciona({98001});
    imprime();
    ASSERT_EQ(impressora.documento().pageCount(), 2);
    EXPECT_EQ(at(1, 45, 31, 84).trimmed(), QString::fromLatin1(kDescricaoLonga).left(84));
    EXPECT_EQ(at(2, 13, 140), QStringLiteral("4521"));
    EXPECT_EQ(at(2, 22, 31, 84).trimmed(), QString::fromLatin1(kDescricaoLonga).mid(84, 84));
    // The third piece is the single letter "S"; the blank after it shows that nothing else was
    // carried along.
    EXPECT_EQ(at(2, 23, 31, 2), QStringLiteral("S "));
    EXPECT_EQ(at(2, 23, 124, 10), QStringLiteral("     17,39"));
    EXPECT_EQ(at(2, 23, 150, 10), QStringLiteral("    419,43"));
    EXPECT_EQ(at(2, 24, 1, 7), QStringLiteral(" 007325"));
}

// The body note: pieces of 140 from line 47, each piece's carriage returns
// breaking its lines, the next piece one line below; past 420 nothing.
TEST_F(ServicoBreltons, TheBodyNotePrintsInPiecesOf140) {
    const QString n140 = QString(140, u'N');
    struct Caso {
        QString nota;
        std::vector<const char*> linhas; // lines 47 on
    } casos[] = {
        {QStringLiteral("  ENTREGA\rNA SEDE  "), {"ENTREGA", "NA SEDE"}},
        {n140 + QString(140, u'S') + QString(140, u'T') + QStringLiteral("FORA"), {}},
        {QStringLiteral("AÇÃO\r") + QString(135, u'B') + QStringLiteral("SEGUNDA"), {"ACAO", nullptr, "SEGUNDA"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota.left(20).toStdString());
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :O WHERE SEQUENCIAL_NOTA_SAIDA "
                               "= 98002"),
                params({{QStringLiteral("O"), c.nota}}));
        seleciona({98002});
        imprime();
        // An empty list marks the case of three full pieces, whose expected text is built here.
        if (c.linhas.empty()) {
            EXPECT_EQ(at(1, 47, 2), n140);
            EXPECT_EQ(at(1, 48, 2), QString(140, u'S'));
            EXPECT_EQ(at(1, 49, 2), QString(140, u'T'));
            EXPECT_TRUE(at(1, 50, 1).isEmpty());
            continue;
        }
        for (size_t k = 0; k < c.linhas.size(); ++k)
            if (c.linhas[k]) {
                EXPECT_EQ(at(1, 47 + int(k), 2), QString::fromUtf8(c.linhas[k])) << k;
            }
    }
}

// A person (or a foreign customer) takes the personal picture; a firm the
// company one.
TEST_F(ServicoBreltons, TheTaxIdFollowsTheKindOfPerson) {
    struct Caso {
        const char* tipo;
        const char* id;
        const char* impresso;
    } casos[] = {{"J", "11222333000181", "11.222.333/0001-81"},
                 {"F", "12345678901", "123.456.789-01"},
                 {"E", "80012345678", "800.123.456-78"}};
    // The same customer is given each kind in turn, and UF stays 'TO' even for "E", so the picture
    // changes with TIPO_PESSOA and the number alone.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET TIPO_PESSOA = :T, CNPJ = :C, UF = 'TO' WHERE "
                               "CODIGO_CLIENTE = 98002"),
                params({{QStringLiteral("T"), QString::fromLatin1(c.tipo)},
                        {QStringLiteral("C"), QString::fromLatin1(c.id)}}));
        seleciona({98002});
        imprime();
        EXPECT_EQ(at(1, 18, 13, 18).trimmed(), QString::fromLatin1(c.impresso));
    }
}

// Without the window or a printer the host hears so and nothing is printed.
TEST_F(ServicoBreltons, WithoutTheWindowNothingIsPrinted) {
    seleciona({98001});
    // The warning is announced before the call that raises it. The printer passed is a real one,
    // so the missing window alone causes it, and no set-up dialog may open first.
    dialogs.expect(kSemJanelaNotaServico).type(ui::mtWarning);
    ImprimeNotaSaidaAvulsaServicoBreltons(static_cast<TF_Nota_Avulsa*>(nullptr), &impressora);
    EXPECT_EQ(servicos.setupCalls, 0);
    EXPECT_EQ(situacoes(), QStringLiteral("98001|P;98002|P"));
}

// The demo's service invoices of the Umuarama branch, printed as the demo
// entry prints them, are issued once the preview's print button prints them:
// the 30 rows of 4521 carry to a second page, 4522 follows on a third.
class ServicoBreltonsDemo : public LayoutTest {};

TEST_F(ServicoBreltonsDemo, TheDemoServiceInvoicesPrintAndAreIssued) {
    // This fixture adds no rows of its own, so the invoices printed are those of the demo scripts.
    carregaDemo(db, {"01_empresas.sql", "07_componente_local.sql", "64_layouts_saida_breltons.sql"});
    LimpaClausulaIn(3);
    for (int s : {64151, 64152}) InsereClausulaIn(3, s);
    TF_Nota_Avulsa janela;
    print::RDprint impressora(QStringLiteral("RDprintHost"));
    impressora.OpcoesPreview.Preview = true;
    servicos.onPreview = [](const print::Document&, const print::PreviewOptions&,
                            const std::function<void()>& imprimir) { imprimir(); };
    ImprimeNotaSaidaAvulsaServicoBreltons(&janela, &impressora);
    const print::Document& d = impressora.documento();
    ASSERT_EQ(d.pageCount(), 3);
    // linha is called directly here, so mid counts from 0: 139 is column 140, where the invoice
    // number stands in the header.
    EXPECT_EQ(LayoutTest::linha(d, 2, 13).mid(139, 4), QStringLiteral("4521"));
    EXPECT_EQ(LayoutTest::linha(d, 2, 27).mid(0, 7), QStringLiteral(" 007306"));
    EXPECT_EQ(LayoutTest::linha(d, 3, 13).mid(139, 4), QStringLiteral("4522"));
    EXPECT_TRUE(LayoutTest::linha(d, 3, 47).startsWith(QStringLiteral(" SERVICOS PRESTADOS CONFORME CONTRATO")));
    // 1.684,54 + 115,57 = 1.800,11 at 3,5 %: 63,00.
    EXPECT_EQ(LayoutTest::linha(d, 3, 54).mid(78, 10).trimmed(), QStringLiteral("63,00"));
    EXPECT_EQ(LayoutTest::linha(d, 3, 54).mid(149, 10).trimmed(), QStringLiteral("1.800,11"));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN "
                                            "(64151, 64152) ORDER BY 1"))),
              QStringLiteral("A;A"));
}

} // namespace
} // namespace zelta::test
