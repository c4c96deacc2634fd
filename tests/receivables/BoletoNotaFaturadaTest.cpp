// The billed-invoice slip window over the demo load 5104 (invoices 12462 and
// 12463, titles of the Itaú collection account): what it refuses, the
// typed bank's dot-matrix layout found among the library's exports, and the
// plain-paper run, title by title, stopped by an exhausted number range.
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBar.h"
#include "platform/print/PageRenderer.h"
#include "receivables/U_ImpressaoBoletoMatricial.h"
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"
#include "tests/receivables/AvisoFaixaNossoNumero.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// What the test layout was handed: the rows of the prepared query.
QStringList linhasImpressas;
void LayoutBoletoTeste(db::Query& dados, print::RDprint&) {
    dados.open();
    for (dados.first(); !dados.eof(); dados.next())
        linhasImpressas << dados.fieldByName("NUMERO_PRIMEIRO_BOLETO").asString() + u'|' +
                               dados.fieldByName("NUMERO_TITULO").asString() + u'|' +
                               dados.fieldByName("VALOR").asDecimal().toString(2);
}

const ExportacaoBiblioteca kExportacoesTeste[] = {
    {"ex_boleto_matricial_teste", reinterpret_cast<void*>(&LayoutBoletoTeste)},
    // The library's own pre-printed forms, under their export names.
    {"ex_imprime_boletos_nota_saida_banco_do_brasil",
     reinterpret_cast<void*>(&boletos::ImprimirBoletosNotaSaidaBancoDoBrasil)},
    {"ex_imprime_boletos_nota_saida_bradesco", reinterpret_cast<void*>(&boletos::ImprimirBoletosNotaSaidaBradesco)},
    {"ex_imprime_boletos_nota_saida_credinosp", reinterpret_cast<void*>(&boletos::ImprimirBoletosNotaSaidaCredinosp)},
    {"ex_imprime_boletos_nota_saida_real", reinterpret_cast<void*>(&boletos::ImprimirBoletosNotaSaidaReal)},
    {"ex_impressao_boleto_ombrel", reinterpret_cast<void*>(&boletos::ImprimirBoletoOmbrel)}};

// Print services that count the documents sent to the printer.
class Impressora : public ServicosGravados {
public:
    int documentos = 0;
    void printDocument(const print::Document&, const print::PrinterRequest&) override { ++documentos; }
};

class BoletoNotaFaturada : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        CarregaBiblioteca(QStringLiteral("faturex"), kExportacoesTeste);
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
        db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;");
        linhasImpressas.clear();
        // The correspondent account of 12463's title may print species 7 too.
        db.exec(
            "INSERT INTO ZELTA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
            "SEQUENCIAL_CONTA_CORRENTE, "
            "HOMOLOGADO) VALUES (23707, 7, 23701, 1)");
    }
    void TearDown() override {
        CarregaBiblioteca(QStringLiteral("faturex"), {});
        BibliotecaReceber::TearDown();
    }
    // The window on load 5104, shown; `acao` runs, then it closes.
    void mostra(const std::function<void(TF_Nota_Faturada_Detalhe_Impressao&)>& acao) {
        auto* janela = new TF_Nota_Faturada_Detalhe_Impressao(nullptr);
        janela->Empresa = 10;
        janela->PreparaCarga(5104, false);
        runner.expectForm<TF_Nota_Faturada_Detalhe_Impressao>([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
            acao(j);
            if (j.isVisible()) click(j, QStringLiteral("b_Sair"));
        });
        janela->showModal();
        runner.verify();
        janela->free();
    }
    void matricial() {
        db.exec("UPDATE ZELTA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 0 WHERE CODIGO_EMPRESA = 10");
        db.exec(
            "UPDATE ZELTA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_boleto_matricial_teste' WHERE CODIGO_BANCO = "
            "341");
    }
    static void numeros(TF_Nota_Faturada_Detalhe_Impressao& j, const char* a, const char* b) {
        j.boleto_1->setText(QString::fromLatin1(a));
        j.boleto_2->setText(QString::fromLatin1(b));
    }
    QString nossoNumero(int titulo) {
        return db
            .value("SELECT NUMERO_TITULO_BANCO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                   params({{QStringLiteral("T"), titulo}}))
            .toString();
    }
    TestModalRunner runner;
};

} // namespace

// The load's invoices, every one selected, the first one's bank; a laser
// company prints on plain paper only.
TEST_F(BoletoNotaFaturada, TheLoadsInvoicesAndTheLaserCompany) {
    mostra([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
        EXPECT_EQ(j.caption(), QStringLiteral("Detalhe Nota Faturada"));
        EXPECT_EQ(j.Q_Nota.recordCount(), 2);
        EXPECT_EQ(j.NotasSelecionadas(), (QList<qint64>{91003, 91004}));
        EXPECT_EQ(j.CurrencyEdit1->text(), QStringLiteral("341"));
        EXPECT_FALSE(j.Label5->text().isEmpty());
        EXPECT_TRUE(j.B_ImpressaoLaser->isVisible());
        EXPECT_FALSE(j.b_imprime->isEnabled());
        EXPECT_FALSE(j.boleto_1->isEnabled());
        EXPECT_EQ(j.boleto_1->text(), QStringLiteral("0"));
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Nota_Faturada_Detalhe_Impressao.png")));
    });
}

// What the pre-printed path refuses before anything prints.
// MARCHANT counts the load's orders a merchant bought for himself: the
// order's representative is the client's own entity on a commission of
// composition "R". Another composition, or another entity, is no merchant.
TEST_F(BoletoNotaFaturada, TheListCountsTheLoadsMerchantOrders) {
    db.exec(
        "INSERT INTO ZELTA_VEN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (9901, 'Marchante', "
        "'R')");
    db.exec(
        "INSERT INTO ZELTA_VEN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (9902, 'Faturamento', "
        "'F')");
    db.exec("UPDATE ZELTA_FIN.CLIENTE SET ID_ENTIDADE = 99031 WHERE CODIGO_CLIENTE = 2003");
    db.exec("UPDATE ZELTA_FIN.CLIENTE SET ID_ENTIDADE = 99041 WHERE CODIGO_CLIENTE = 2004");
    db.exec(
        "INSERT INTO ZELTA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME, ID_TIPO_COMISSAO) "
        "VALUES (9901, 99031, 'Rede Carnes Nobres (marchante)', 9901)");
    db.exec("UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5104");
    const struct {
        const char* caso;
        const char* preparo;
        int marchant;
    } casos[] = {
        {"no merchant", nullptr, 0},
        {"merchant of another entity",
         "UPDATE ZELTA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9901 WHERE SEQUENCIAL_PEDIDO = 8107", 0},
        {"own entity, composition F",
         "UPDATE ZELTA_VEN.REPRESENTANTE SET ID_TIPO_COMISSAO = 9902 WHERE CODIGO_REPRESENTANTE = 9901; "
         "UPDATE ZELTA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9901 WHERE SEQUENCIAL_PEDIDO = 8106",
         0},
        {"own entity, composition R",
         "UPDATE ZELTA_VEN.REPRESENTANTE SET ID_TIPO_COMISSAO = 9901 WHERE CODIGO_REPRESENTANTE = 9901", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.preparo)
            for (const QString& sql : QString::fromUtf8(c.preparo).split(QStringLiteral("; "))) db.exec(sql);
        for (bool marchant : {false, true}) {
            TF_Nota_Faturada_Detalhe_Impressao janela;
            janela.Empresa = 10;
            janela.PreparaCarga(5104, marchant);
            ASSERT_EQ(janela.Q_Nota.recordCount(), 2);
            for (janela.Q_Nota.first(); !janela.Q_Nota.eof(); janela.Q_Nota.next()) {
                EXPECT_EQ(janela.Q_Nota.fieldByName("MARCHANT").asInteger(), c.marchant);
                EXPECT_EQ(janela.Q_Nota.fieldByName("DISTRIBUIR").asString(), QStringLiteral("C"));
            }
            // Merchant loads also carry the invoice's order category.
            EXPECT_EQ(janela.Q_Nota.findField(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")) != nullptr, marchant);
        }
    }
    // A stand-alone invoice is never a merchant's, nor distributed.
    TF_Nota_Faturada_Detalhe_Impressao avulsa;
    avulsa.PreparaNotaAvulsa(91003);
    ASSERT_FALSE(avulsa.Q_Nota.isEmpty());
    EXPECT_EQ(avulsa.Q_Nota.fieldByName("MARCHANT").asInteger(), 0);
    EXPECT_EQ(avulsa.Q_Nota.fieldByName("DISTRIBUIR").asString(), QStringLiteral("N"));
}

TEST_F(BoletoNotaFaturada, DotMatrixRefusals) {
    matricial();
    const struct {
        const char* nome;
        const char* primeiro;
        const char* confirma;
        const char* banco;
        bool desmarca;
        const char* preparo;
        const char* recusa;
    } casos[] = {
        {"no first number", "0", "0", "341", false, nullptr, "Digite o número do primeiro boleto!"},
        {"numbers differ", "4471", "4417", "341", false, nullptr, "Número do boleto não confere! Digite novamente!"},
        {"nothing selected", "4471", "4471", "341", true, nullptr,
         "Selecione alguma Nota para poder imprimir o boleto!!!"},
        {"two banks under every bank", "4471", "4471", "0", false,
         "UPDATE ZELTA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237 WHERE SEQUENCIAL_TITULO_RECEBER = 92202",
         "As notas selecionadas são de bancos diferentes. Informe o banco dos boletos a imprimir!"},
        {"bank without layout", "4471", "4471", "341", false,
         "UPDATE ZELTA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_nao_existe' WHERE CODIGO_BANCO = 341",
         "Não foi possível executar a impressão de boletos do banco"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo) db.exec(QString::fromUtf8(c.preparo));
        mostra([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
            numeros(j, c.primeiro, c.confirma);
            j.CurrencyEdit1->setText(QString::fromLatin1(c.banco));
            if (c.desmarca) j.DBGrid1->clearSelection();
            dialogs.expect(QString::fromUtf8(c.recusa));
            click(j, QStringLiteral("b_imprime"));
            dialogs.verify();
        });
        EXPECT_TRUE(linhasImpressas.isEmpty());
    }
}

// The typed bank's layout prints the selected invoices' titles from the first
// number; with every bank (0) and one bank in the selection, that bank's.
TEST_F(BoletoNotaFaturada, TheBanksLayoutPrintsTheSelectedTitles) {
    matricial();
    for (const char* banco : {"341", "0"}) {
        SCOPED_TRACE(banco);
        linhasImpressas.clear();
        mostra([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
            numeros(j, "4471", "4471");
            j.CurrencyEdit1->setText(QString::fromLatin1(banco));
            click(j, QStringLiteral("b_imprime"));
        });
        EXPECT_EQ(linhasImpressas,
                  (QStringList{QStringLiteral("4471|12462/1|16478.40"), QStringLiteral("4471|12463/1|9305.70")}));
    }
}

// Each bank of the demo that names a pre-printed form prints the load's
// titles on it from the typed number: one page a title, the customer's block
// where the form has it, each title numbered and marked printed once the
// clerk confirms the print.
TEST_F(BoletoNotaFaturada, TheDemoBanksPrintOnTheirOwnPreprintedForms) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices uso(servicos);
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 0 WHERE CODIGO_EMPRESA = 10");
    const struct {
        const char* banco;
        int linhaCliente, colunaCliente;
        const char* png;
    } casos[] = {{"1", 15, 6, "boleto_matricial_demo_bb.png"},
                 {"237", 15, 5, "boleto_matricial_demo_bradesco.png"},
                 {"89", 21, 3, "boleto_matricial_demo_credinosp.png"},
                 {"356", 15, 5, "boleto_matricial_demo_real.png"},
                 {"399", 16, 9, "boleto_matricial_demo_ombrel.png"}};
    const QString cliente = db.value(
                                  "SELECT RAZAO_SOCIAL FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = "
                                  "(SELECT CODIGO_CLIENTE FROM ZELTA_FIN.TITULO_RECEBER WHERE "
                                  "SEQUENCIAL_TITULO_RECEBER = 92201)")
                                .toString();
    ASSERT_FALSE(cliente.isEmpty());
    int numero = 5000;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET CODIGO_BANCO = :B, SITUACAO = 'G' WHERE "
            "SEQUENCIAL_TITULO_RECEBER IN (92201, 92202)",
            params({{QStringLiteral("B"), QString::fromLatin1(c.banco).toInt()}}));
        const size_t antes = servicos.raw.size();
        print::Document pagina;
        mostra([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
            EXPECT_EQ(j.CurrencyEdit1->text(), QString::fromLatin1(c.banco));
            const QByteArray n = QByteArray::number(numero);
            numeros(j, n.constData(), n.constData());
            click(j, QStringLiteral("b_imprime"));
            pagina = j.RDprint.documento();
        });
        ASSERT_EQ(servicos.raw.size(), antes + 1);
        ASSERT_EQ(pagina.pageCount(), 2);
        EXPECT_TRUE(pagina.page(0).grid().lineText(c.linhaCliente).mid(c.colunaCliente - 1).startsWith(cliente));
        EXPECT_EQ(nossoNumero(92201), QString::number(numero));
        EXPECT_EQ(nossoNumero(92202), QString::number(numero + 1));
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
                           "(92201, 92202) AND SITUACAO = 'I'")
                      .toInt(),
                  2);
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(pagina.page(0), 60).save(pasta + u'/' + QString::fromLatin1(c.png)));
        numero += 100;
    }
}

// Plain paper: every title of the bank gets its number and its own print.
TEST_F(BoletoNotaFaturada, PlainPaperDrawsEachNumberAndPrintsEachTitle) {
    Impressora impressora;
    print::ScopedPrintServices uso(impressora);
    db.exec(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER IN (92201, "
        "92202)");
    db.exec(
        "UPDATE ZELTA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 7301, NOSSO_NUMERO_FIM = 7399, PROXIMO_NOSSO_NUMERO = "
        "NULL "
        "WHERE SEQUENCIAL_CONTA_CORRENTE IN (34102, 23701)");
    mostra([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
        j.CurrencyEdit1->setText(QStringLiteral("341"));
        click(j, QStringLiteral("B_ImpressaoLaser"));
    });
    EXPECT_FALSE(nossoNumero(92201).isEmpty());
    EXPECT_FALSE(nossoNumero(92202).isEmpty());
    EXPECT_EQ(impressora.documentos, 2);
}

// An exhausted range is reported before the number is drawn, and stops.
TEST_F(BoletoNotaFaturada, AnExhaustedRangeStopsBeforeTheNumberIsDrawn) {
    QStringList avisos;
    Impressora impressora;
    print::ScopedPrintServices uso(impressora);
    db.exec(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER IN (92201, "
        "92202)");
    db.exec(
        "UPDATE ZELTA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 7301, NOSSO_NUMERO_FIM = 7399, PROXIMO_NOSSO_NUMERO = "
        "7400 "
        "WHERE SEQUENCIAL_CONTA_CORRENTE IN (34102, 23701)");
    mostra([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
        j.CurrencyEdit1->setText(QStringLiteral("341"));
        esperaAvisoFaixa(runner, avisos);
        click(j, QStringLiteral("B_ImpressaoLaser"));
    });
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(
        QRegularExpression(QStringLiteral("^A faixa de nosso-número da conta corrente .* acabou!\n"))))
        << avisos[0].toStdString();
    EXPECT_TRUE(nossoNumero(92201).isEmpty());
    EXPECT_EQ(impressora.documentos, 0);
}

// Refusals of the plain-paper path.
TEST_F(BoletoNotaFaturada, PlainPaperRefusals) {
    const struct {
        const char* banco;
        bool desmarca;
        const char* recusa;
    } casos[] = {
        {"0", false, "Não é possível imprimir os boletos para o banco 000!!!"},
        {"341", true, "Selecione alguma Nota para poder imprimir o boleto!!!"},
        {"104", false, "Não há boletos a serem impressos para este banco!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recusa);
        mostra([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
            j.CurrencyEdit1->setText(QString::fromLatin1(c.banco));
            if (c.desmarca) j.DBGrid1->clearSelection();
            dialogs.expect(QString::fromUtf8(c.recusa));
            click(j, QStringLiteral("B_ImpressaoLaser"));
            dialogs.verify();
        });
    }
}
