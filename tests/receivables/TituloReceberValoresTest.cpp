// The receivable browse's value columns, its bands and formats, what it reads
// when shown, and the instalment links it writes when it goes: a dollar title
// billed at its own exchange rate and partly received, beside the demo rows.
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/core/NumberFormat.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

constexpr int kDolar = 990101, kReal = 990102, kLucroPerda = 990103;

class TituloReceberValores : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        carregaTodaDemo();
        // US$ 1.000,37 billed at 5,3977, issued two days ago (quotation 5,4187), due in ten
        // days, US$ 250,13 received and a settlement of 310,45 cancelled.
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
            "CODIGO_INDICE, ORIGEM, VALOR_CAMBIO_FATURAMENTO, DATA_EMISSAO, DATA_VENCIMENTO, MORA_DIARIA) VALUES "
            "(990101, 10, 'VL-201', 1000.37, 2, 'F', 5.3977, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) + 10, 1.2345)");
        db.exec(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
            "DATA, VALOR_LIQUIDO) VALUES (880101, 990101, TRUNC(SYSDATE) - 1, 250.13)");
        db.exec(
            "INSERT INTO ZELTA_FIN.CANCELAMENTO_BAIXA_RECEBER (ID_CANCELAMENTO_BAIXA_RECEBER, "
            "SEQUENCIAL_TITULO_RECEBER, DATA_CANCELAMENTO, VALOR) VALUES (880102, 990101, SYSDATE, 310.45)");
        // R$ 789,01 of a manual title; a dollar title with an exchange loss booked in reais.
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
            "CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO) VALUES "
            "(990102, 10, 'VL-202', 789.01, 1, 'D', TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) + 10)");
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
            "CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA) "
            "VALUES (990103, 10, 'VL-203', 200.03, 2, 'D', TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) + 10, -12.34, 1)");
        browse = new TF_Titulo_Receber_Novo(nullptr);
    }
    void TearDown() override {
        if (browse) browse->free();
        BibliotecaReceber::TearDown();
    }
    void abre() {
        browse->show();
        browse->CheckBox1->setChecked(true);
        browse->CheckBox2->setChecked(true);
        browse->CheckBox3->setChecked(true);
        browse->B_PesquisaClick();
    }
    core::Decimal valor(int titulo, const char* coluna) {
        db::Query& q = browse->Q_Titulo_Receber;
        EXPECT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo)) << titulo;
        return q.fieldByName(coluna).asDecimal();
    }
    TF_Titulo_Receber_Novo* browse = nullptr;
};

using core::Decimal;

// A currency that is neither the national nor one of the two foreign ones
// of the installation is valued from what is still open at today's
// quotation; once it is a configured foreign currency the server's values
// (in the title's currency) stand at today's quotation in the national
// columns, and the foreign columns take that national value divided by the
// issue day's quotation, or today's for a title without an issue date.
TEST_F(TituloReceberValores, ValueColumnsFollowTheTitlesCurrency) {
    // US$ 431,77 of a title with no issue date.
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
        "CODIGO_INDICE, ORIGEM, DATA_VENCIMENTO) VALUES (990104, 10, 'VL-204', 431.77, 2, 'D', TRUNC(SYSDATE) + 10)");
    constexpr int kSemEmissao = 990104;
    abre();
    const Decimal aberto = Decimal::parse("750.24"); // 1000.37 - 250.13
    struct Caso {
        int titulo;
        const char* coluna;
        Decimal esperado;
    };
    const Caso outraMoeda[] = {
        {kDolar, "VALOR_ATUALIZADO", aberto * Decimal::parse("5.4321")},
        {kDolar, "VALOR_ABERTO", aberto * Decimal::parse("5.4321")},
        {kDolar, "VALOR_ATUALIZADO_DOLAR", aberto},
        {kDolar, "VALOR_ABERTO_DOLAR", aberto},
        {kSemEmissao, "VALOR_ATUALIZADO_DOLAR", Decimal::parse("431.77")},
        {kDolar, "VALOR_RECEBIDO_GRID", Decimal::parse("250.13")},
        {kDolar, "VALOR_CANCELADO", Decimal::parse("310.45")},
        {kDolar, "VALOR_CAMBIO", Decimal::parse("5.3977")},
        {kDolar, "VALOR_CONVERTIDO", Decimal::parse("1000.37") * Decimal::parse("5.3977")},
        {kDolar, "VALOR_TOTAL_CONVERTIDO", Decimal::parse("1000.37")}, // in its own currency
        {kDolar, "COTACAO_HOJE", Decimal::parse("5.4321")},
        {kReal, "VALOR_CONVERTIDO", Decimal::parse("789.01")},
        {kReal, "VALOR_ATUALIZADO", Decimal::parse("789.01")},
        {kReal, "VALOR_ATUALIZADO_DOLAR", Decimal::parse("789.01")},
        {kReal, "VALOR_CANCELADO", Decimal(0)},
        {kReal, "VALOR_CAMBIO", Decimal(1)},
        // The loss booked in another index: the title's value at today's quotation plus the loss.
        {kLucroPerda, "VALOR_CONVERTIDO",
         (Decimal::parse("200.03") * Decimal::parse("5.4321")).rounded(2, core::Rounding::HalfUp) -
             Decimal::parse("12.34")},
        // Not billed: the emission day's quotation.
        {kLucroPerda, "VALOR_CAMBIO", Decimal::parse("5.4187")},
    };
    for (const Caso& c : outraMoeda) EXPECT_EQ(valor(c.titulo, c.coluna), c.esperado) << c.titulo << " " << c.coluna;

    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET MOEDA_ESTRANGEIRA1 = 2");
    browse->B_PesquisaClick();
    const Decimal hoje = Decimal::parse("5.4321"), emissao = Decimal::parse("5.4187");
    const Decimal perda = Decimal::parse("200.03");
    const Caso configurada[] = {
        {kDolar, "VALOR_ATUALIZADO", aberto * hoje},
        {kDolar, "VALOR_ABERTO", aberto * hoje},
        // 4.075,428704 reais at today's 5,4321, over the issue day's 5,4187.
        {kDolar, "VALOR_ATUALIZADO_DOLAR", aberto * hoje / emissao},
        {kDolar, "VALOR_ABERTO_DOLAR", aberto * hoje / emissao},
        {kLucroPerda, "VALOR_ABERTO", perda * hoje},
        {kLucroPerda, "VALOR_ABERTO_DOLAR", perda * hoje / emissao},
        {kLucroPerda, "VALOR_ATUALIZADO_DOLAR", perda * hoje / emissao},
        // No issue date: today's quotation both ways.
        {kSemEmissao, "VALOR_ABERTO", Decimal::parse("431.77") * hoje},
        {kSemEmissao, "VALOR_ABERTO_DOLAR", Decimal::parse("431.77")},
        {kSemEmissao, "VALOR_ATUALIZADO_DOLAR", Decimal::parse("431.77")},
        // The national currency's quotation is 1.
        {kReal, "VALOR_ABERTO", Decimal::parse("789.01")},
        {kReal, "VALOR_ABERTO_DOLAR", Decimal::parse("789.01")},
        {kReal, "VALOR_ATUALIZADO_DOLAR", Decimal::parse("789.01")},
    };
    for (const Caso& c : configurada)
        EXPECT_EQ(valor(c.titulo, c.coluna).rounded(8, core::Rounding::HalfUp),
                  c.esperado.rounded(8, core::Rounding::HalfUp))
            << c.titulo << " " << c.coluna;
}

TEST_F(TituloReceberValores, TodaysQuotationShowsTheDayAndTheRate) {
    abre();
    db::Query& q = browse->Q_Titulo_Receber;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kDolar));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(q.fieldByName("COTACAO_DIA").asString(), hoje + QStringLiteral(" - 5,43210"));
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kReal));
    EXPECT_EQ(q.fieldByName("COTACAO_DIA").asString(), hoje + QStringLiteral(" - 1,00000"));
}

// The issue-day quotation beside today's: the dollar title was issued two
// days ago at 5,4187, whatever it was billed at.
TEST_F(TituloReceberValores, TheIssueDaysQuotationShowsTheDayAndTheRate) {
    abre();
    db::Query& q = browse->Q_Titulo_Receber;
    const QString emissao = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kDolar));
    EXPECT_EQ(q.fieldByName("COTACAO_EMISSAO").asString(), emissao + QStringLiteral(" - 5,41870"));
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kReal));
    EXPECT_EQ(q.fieldByName("COTACAO_EMISSAO").asString(), emissao + QStringLiteral(" - 1,00000"));
}

// Who approved and when by the approval situation: the creator when the
// title needs no approval, nobody while pending, else the approver; a title
// never returned to the collection portfolio reads 0.
TEST_F(TituloReceberValores, TheApproverAndTheReturnToThePortfolio) {
    const struct {
        const char* situacao; // null: none
        bool aprovado;        // an approver and day are stored
        const char* usuario;  // null: none shown
        const char* data;
        int retornado; // -1: null
    } casos[] = {
        {nullptr, false, "CRIADOR", "03/11/2026", -1},
        {"P", true, nullptr, nullptr, 0}, // what an earlier approval left is not shown
        {"N", false, nullptr, nullptr, 1},
        {"A", true, "APROVADOR", "05/11/2026", 1},
        {"R", true, "APROVADOR", "05/11/2026", 0},
    };
    abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao ? c.situacao : "null");
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :S, USUARIO_CRIACAO = 'CRIADOR', "
            "DATA_CRIACAO = DATE '2026-11-03', USUARIO_APROVACAO = :U, DATA_APROVACAO = :D, "
            "RETORNADO_CARTEIRA_COBRANCA = :R WHERE SEQUENCIAL_TITULO_RECEBER = 990102",
            params(
                {{QStringLiteral("S"), c.situacao ? QVariant(QString::fromLatin1(c.situacao)) : QVariant()},
                 {QStringLiteral("U"), c.aprovado ? QVariant(QStringLiteral("APROVADOR")) : QVariant()},
                 {QStringLiteral("D"), c.aprovado ? QVariant(QDateTime(QDate(2026, 11, 5), QTime(10, 2))) : QVariant()},
                 {QStringLiteral("R"), c.retornado < 0 ? QVariant() : QVariant(c.retornado)}}));
        browse->B_PesquisaClick();
        db::Query& q = browse->Q_Titulo_Receber;
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kReal));
        EXPECT_EQ(q.fieldByName("USUARIO_APROVA").asString(), QString::fromLatin1(c.usuario ? c.usuario : ""));
        EXPECT_EQ(q.fieldByName("DATA_APROVA").isNull(), c.data == nullptr);
        if (c.data) {
            EXPECT_EQ(q.fieldByName("DATA_APROVA").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                      QString::fromLatin1(c.data));
        }
        EXPECT_EQ(q.fieldByName("RETORNADO_CARTEIRA_COBRANC").asInteger(), std::max(c.retornado, 0));
    }
}

TEST_F(TituloReceberValores, MoneyShowsWithTwoPlacesAndRatesWithFour) {
    abre();
    db::Query& q = browse->Q_Titulo_Receber;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kDolar));
    EXPECT_EQ(q.fieldByName("VALOR").displayText(), QStringLiteral("1.000,37"));
    EXPECT_EQ(q.fieldByName("VALOR_CONVERTIDO").displayText(), QStringLiteral("5.399,70")); // 5399.697149
    EXPECT_EQ(q.fieldByName("MORA_DIARIA").displayText(), QStringLiteral("1,2345"));
    EXPECT_EQ(q.fieldByName("VALOR_CAMBIO").displayText(), QStringLiteral("5,3977"));
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kLucroPerda));
    ui::DataGrid* grade = browse->DBGrid1;
    const int linha = q.recNo() - 1;
    EXPECT_EQ(grade->displayText(linha, grade->columnByField(QStringLiteral("VALOR"))), QStringLiteral("200,03"));
}

// The grid's bands, in the clerk's order, with the slip's and the export order's captions.
TEST_F(TituloReceberValores, TheGridIsBandedAndHidesItsHelperColumns) {
    abre();
    ui::DataGrid* g = browse->DBGrid1;
    EXPECT_EQ(g->bands(), (QStringList{QStringLiteral("Título"), QStringLiteral("Boleto"),
                                       QStringLiteral("Valores e Datas"), QStringLiteral("Ordem Venda")}));
    const struct {
        const char* campo;
        int banda;
    } casos[] = {{"VALOR", 0},
                 {"check", 1},
                 {"GERADO", 1},
                 {"VALOR_CANCELADO", 2},
                 {"VALOR_RECEBIDO_GRID", 2},
                 {"SEQUENCIAL_BORDERO", 2},
                 {"NUMERO_REFERENCIA_CLIENTE", 3}};
    for (const auto& c : casos) {
        ui::GridColumn* col = g->columnByField(QString::fromLatin1(c.campo));
        ASSERT_NE(col, nullptr) << c.campo;
        EXPECT_EQ(col->band(), c.banda) << c.campo;
    }
    for (const char* oculto : {"TIPO_COBRANCA", "QTDE_INCONSISTENCIAS", "QTDE_BOLETOS"})
        EXPECT_FALSE(g->columnByField(QString::fromLatin1(oculto))->visible()) << oculto;
}

TEST_F(TituloReceberValores, ShowingReadsTheBillingMethodAndTheChartOfAccounts) {
    const struct {
        int unificado;
        const char* metodo;
        const char* legenda;
    } casos[] = {{1, "METODO_C", "Conta Contábil"}, {0, "METODO_A", "Empenho"}};
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = %1, CALCULO_FATURAMENTO = '%2'")
                    .arg(c.unificado)
                    .arg(QString::fromLatin1(c.metodo)));
        browse->hide();
        browse->show();
        EXPECT_EQ(browse->CALCULO_FATURAMENTO, QString::fromLatin1(c.metodo));
        EXPECT_EQ(browse->DBGrid1->columnByField(QStringLiteral("CODIGO_EMPENHO"))->caption(),
                  QString::fromUtf8(c.legenda));
    }
}

// The selection mark lasts for its own post only: the clerk's next change of
// a title gets its save rules again.
TEST_F(TituloReceberValores, ASelectionPostClearsTheSelectionMark) {
    abre();
    db::Query& q = browse->Q_Titulo_Receber;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kReal));
    q.edit();
    q.fieldByName("check").setAsInteger(1);
    q.post();
    EXPECT_FALSE(browse->vSelecao);
    EXPECT_EQ(q.fieldByName("check").asInteger(), 1);
    browse->MarcaTodosTitulos(true);
    EXPECT_FALSE(browse->vSelecao);
    EXPECT_EQ(
        db.value("SELECT VALOR FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 990102").toString(),
        QStringLiteral("789.01"));
}

// The instalments generated for an invoice while the browse was open are
// linked to it when the browse goes: an existing link takes the order, a
// missing one is created, an id that is no title is passed over.
TEST_F(TituloReceberValores, InstalmentsAreLinkedToTheInvoiceWhenTheBrowseGoes) {
    db.exec(
        "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (990101, 91003)");
    for (int id : {kDolar, kReal, 990199})
        db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (33, %1)").arg(id));
    browse->vSeqNotaSaida = 91003;
    browse->vSeqPedido = 8106;
    browse->free();
    browse = nullptr;
    const auto links = [&](int titulo) {
        return db
            .value(QStringLiteral("SELECT COUNT(*) || ':' || MAX(SEQUENCIAL_PEDIDO) FROM "
                                  "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1 "
                                  "AND SEQUENCIAL_NOTA_SAIDA = 91003")
                       .arg(titulo))
            .toString();
    };
    EXPECT_EQ(links(kDolar), QStringLiteral("1:8106"));
    EXPECT_EQ(links(kReal), QStringLiteral("1:8106"));
    EXPECT_EQ(links(990199), QStringLiteral("0:"));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                       "990102 AND ID_RELACIONAMENTO_TITULO_RECEB IS NOT NULL")
                  .toInt(),
              1);
}

} // namespace

namespace {

// The export: one line a listed title, amounts with two places and a point,
// a name holding a comma and a quote kept in one quoted field, and the file
// written whole or not at all.
TEST_F(TituloReceberValores, TheExportKeepsEachTitleOnItsColumns) {
    db.exec(
        "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL) VALUES "
        "(990501, 'Boi Gordo', 'Frigo \"Boi Gordo\", Filial 2')");
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
        "VALOR_RECEBIDO, CODIGO_CLIENTE, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO) VALUES "
        "(990502, 10, 'EX-1', 1234.5, 0.07, 990501, 1, 'D', TO_DATE('03/12/2026', 'DD/MM/YYYY'), "
        "TO_DATE('15/01/2027', 'DD/MM/YYYY'))");
    abre();
    const QString base =
        QDir::temp().filePath(QStringLiteral("zelta_exportacao_%1").arg(QCoreApplication::applicationPid()));
    QFile::remove(base + QStringLiteral(".csv"));
    dialogs.expectDialog(ui::DialogKind::OpenFile, base);
    dialogs.expect(QStringLiteral("Arquivo gerado !"));
    browse->b_exportarClick();
    dialogs.verify();
    QFile f(base + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    f.close();
    EXPECT_EQ(linhas.value(0), QStringLiteral("Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,"
                                              "Vencimento ,Vencimento Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo "
                                              "Baixa, Espécie Cobrança "));
    EXPECT_EQ(linhas.size(), browse->Q_Titulo_Receber.recordCount() + 1);
    EXPECT_TRUE(
        linhas.contains(QStringLiteral("10,990502,,EX-1,\"Frigo \"\"Boi Gordo\"\", Filial 2\",990501,,"
                                       "03/12/2026,15/01/2027,,1234.50,0.07,,, ")))
        << linhas.filter(QStringLiteral("EX-1")).join(u'\n').toStdString();
    QFile::remove(base + QStringLiteral(".csv"));

    // A disk that fills up leaves no half file behind.
    dialogs.expectDialog(ui::DialogKind::OpenFile, base);
    {
        core::SimulatedFullDisk cheio(64);
        EXPECT_THROW(browse->b_exportarClick(), std::exception);
    }
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".csv")));
    // Cancelled: nothing; an empty name is refused.
    dialogs.expectDialog(ui::DialogKind::OpenFile, std::nullopt);
    browse->b_exportarClick();
    dialogs.expectDialog(ui::DialogKind::OpenFile, QStringLiteral(" "));
    dialogs.expect(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"));
    browse->b_exportarClick();
    dialogs.verify();
}

} // namespace

namespace {

// The listing names the search it came from, lists every title found and
// totals the three amounts exactly.
TEST_F(TituloReceberValores, TheListingShowsTheSearchAndItsTotals) {
    abre();
    db::Query& q = browse->Q_Titulo_Receber;
    core::Decimal soma;
    for (q.first(); !q.eof(); q.next()) soma += q.fieldByName("VALOR").asDecimal();
    print::DataSetPipeline dados(q);
    print::Report r;
    browse->MontaListagem(r);
    r.data = &dados;
    const print::Document doc = r.prepare();
    QStringList textos;
    for (int i = 0; i < doc.pageCount(); ++i) textos += doc.page(i).texts();
    for (const QString& esperado :
         {QStringLiteral("Listagem de Títulos a Receber"), QStringLiteral("[X] Abertos"),
          QStringLiteral("[X] Liquidados"), QStringLiteral("Empresa: <Todas>"), QStringLiteral("Vr. Recebido"),
          QStringLiteral("VL-202"), QStringLiteral("789,01"), QStringLiteral("Total"),
          core::formatFloat(QStringLiteral("##,##0.00"), soma), QStringLiteral("ZELTA - Sistemas Corporativos")})
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString();
    runner.expect(QStringLiteral("F_Preview"), [](QDialog& d) {
        EXPECT_GE(static_cast<print::PreviewWindow&>(d).pageCount(), 1);
        d.reject();
    });
    ui::performClick(browse->B_Print);
    runner.verify();
}

} // namespace
