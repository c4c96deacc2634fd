// The billed-invoices browser: the load's invoices after billing (and its
// picture), the buttons' states by branch and situation, the number and
// defaults of an invoice added by hand, and the checks of its save.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Nota_Faturada.h"
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"
#include "frame/LibraryFrame.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/db/UpdateSQL.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataGrid.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QLabel>
#include <algorithm>
#include <map>
#include <memory>

namespace zelta::test {
namespace {

class NotaFaturada : public FaturamentoTest {
protected:
    using FaturamentoTest::FaturamentoTest;
    void TearDown() override {
        notas.reset();
        F_Nota_Faturada = nullptr;
        FaturamentoTest::TearDown();
    }

    TF_Nota_Faturada& abreNotas(int romaneio) {
        notas = std::make_unique<TF_Nota_Faturada>();
        notas->romaneio = romaneio;
        F_Nota_Faturada = notas.get();
        showActive(*notas);
        return *notas;
    }

    bool vaiPara(int numero) {
        db::Query& q = notas->Q_Nota_Fiscal;
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName("NOTA_SAIDA").asInteger() == numero) return true;
        return false;
    }

    std::unique_ptr<TF_Nota_Faturada> notas;
};

TEST_F(NotaFaturada, ListsTheInvoicesOfTheBilledLoadAndKeepsItsPicture) {
    carregaDemo(db, {"20_cobranca_caixa.sql", "23_faturamento_carga.sql", "52_nfe_faturamento_carga.sql"});
    parametros({{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 0}});
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!"));
    ASSERT_TRUE(click(f, QStringLiteral("b_faturar")));

    TF_Nota_Faturada& n = abreNotas(5150);
    n.resize(1100, 420);
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Notas Faturadas  -  Romaneio: 5150"));
    EXPECT_EQ(n.Q_Nota_Fiscal.rowCount(), 2);
    EXPECT_EQ(n.Label3->text(), QStringLiteral("2"));
    EXPECT_EQ(n.Label4->text(), QStringLiteral("74.953,96"));
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("DESCRICAO_SITUACAO").asString(), QStringLiteral("Gerada"));
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("BOLETO").asString(), QStringLiteral("Sim"));
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("EXISTE_TITULO").asInteger(), 2);
    EXPECT_TRUE(n.b_imprime_nota->isEnabled());
    EXPECT_FALSE(n.b_Cancelar->isEnabled());
    EXPECT_TRUE(salvaArtefato(n, QStringLiteral("TF_Nota_Faturada_romaneio_faturado.png")));
}

// A note not yet printed has no number: its "Nota Fiscal" cell is blank, not "0";
// a printed one shows its number whole, without grouping.
TEST_F(NotaFaturada, AnInvoiceAwaitingItsPrintedNumberShowsABlankNumber) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 0, SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 91004"));
    TF_Nota_Faturada& n = abreNotas(5104);
    const ui::GridColumn* coluna = n.DBGrid1->columnByField(QStringLiteral("NOTA_SAIDA"));
    ASSERT_NE(coluna, nullptr);
    std::map<int, QString> mostrado;
    db::Query& q = n.Q_Nota_Fiscal;
    for (int linha = 0; linha < q.rowCount(); ++linha)
        mostrado[q.atRow(linha, [&q] { return int(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger()); })] =
            n.DBGrid1->displayText(linha, coluna);
    ASSERT_TRUE(mostrado.count(91003) && mostrado.count(91004));
    EXPECT_EQ(mostrado[91003], QStringLiteral("12462"));
    EXPECT_EQ(mostrado[91004], QString());
}

// --- Row states ----------------------------------------------------------------------------

struct CasoEstado {
    const char* nome;
    const char* ramo;
    int controlaFormulario;
    int romaneio, nota;
    bool imprimeNota, cancela, volumes;
};

class NotaFaturadaEstado : public NotaFaturada, public ::testing::WithParamInterface<CasoEstado> {};

TEST_P(NotaFaturadaEstado, ButtonsFollowTheBranchAndTheSituation) {
    const CasoEstado& c = GetParam();
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("R"), QString::fromLatin1(c.ramo)}}));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = :C"),
            params({{QStringLiteral("C"), c.controlaFormulario}}));
    if (db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1 WHERE USERNAME = USER")) == 0)
        db.exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, CANCELAR_PEDIDO) "
                               "SELECT 99, USER, 1 FROM DUAL"));
    TF_Nota_Faturada& n = abreNotas(c.romaneio);
    ASSERT_TRUE(vaiPara(c.nota));
    EXPECT_EQ(n.b_imprime_nota->isEnabled(), c.imprimeNota);
    EXPECT_EQ(n.b_Cancelar->isEnabled(), c.cancela);
    EXPECT_EQ(n.b_volumes->isVisible(), c.volumes);
}

// 5104 holds printed invoices 12462 and 12463 and the cancelled 12464; 5103 generated 12460 and 12461.
INSTANTIATE_TEST_SUITE_P(
    Casos, NotaFaturadaEstado,
    ::testing::Values(CasoEstado{"ImpressaComFormularioControlado", "FRIG", 1, 5104, 12462, false, true, false},
                      CasoEstado{"ImpressaSemControleDeFormulario", "FRIG", 0, 5104, 12462, true, true, false},
                      CasoEstado{"Cancelada", "FRIG", 0, 5104, 12464, false, false, false},
                      CasoEstado{"GeradaOutros", "OUTR", 1, 5103, 12460, true, false, true},
                      CasoEstado{"ImpressaAgro", "AGRI", 1, 5104, 12463, false, true, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(NotaFaturada, UndoIsShownForOrderBillingAndEnabledOnlyOnTheHighestUnprintedInvoice) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET FORMA_FATURAMENTO = 'P'"));
    TF_Nota_Faturada& n = abreNotas(5103);
    EXPECT_TRUE(n.B_Desfazer->isVisible());
    ASSERT_TRUE(vaiPara(12460));
    EXPECT_FALSE(n.B_Desfazer->isEnabled());
    ASSERT_TRUE(vaiPara(12461));
    EXPECT_TRUE(n.B_Desfazer->isEnabled());
    notas.reset();
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET FORMA_FATURAMENTO = 'R'"));
    EXPECT_FALSE(abreNotas(5103).B_Desfazer->isVisible());
}

// --- Invoices added by hand ------------------------------------------------------------------

struct CasoNumero {
    const char* nome;
    const char* serieExistente;   // series of an existing invoice numbered 40, or none
    int esperado;
};

class NotaFaturadaNumero : public NotaFaturada, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NotaFaturadaNumero, ANewInvoiceOfASlaughterhouseTakesTheNextNumberOfItsSeries) {
    const CasoNumero& c = GetParam();
    parametros({{QStringLiteral("SERIE"), QStringLiteral("7")}, {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 301}});
    if (c.serieExistente)
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO) "
                               "VALUES (99001, 11, 40, :S, 'I')"),
                params({{QStringLiteral("S"), QString::fromLatin1(c.serieExistente)}}));
    abre();
    filtros(true, true, true, true);
    janela->Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5103);
    TF_Nota_Faturada& n = abreNotas(5103);
    n.novo_registro = 1;
    n.Q_Nota_Fiscal.append();
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("NOTA_SAIDA").asInteger(), c.esperado);
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("SERIE").asString(), QStringLiteral("7"));
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("SITUACAO").asString(), QStringLiteral("G"));
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("SEQUENCIAL_ROMANEIO").asInteger(), 5103);
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger(), 301);
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("ESPECIE_VOLUMES").asString(), QStringLiteral("CARNE BOVINA"));
    n.Q_Nota_Fiscal.cancel();
}

INSTANTIATE_TEST_SUITE_P(Casos, NotaFaturadaNumero,
                         ::testing::Values(CasoNumero{"SerieSemNotas", nullptr, 1}, CasoNumero{"OutraSerie", "1", 1},
                                           CasoNumero{"MesmaSerie", "7", 41}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(NotaFaturada, InsertingIsRefusedUnlessAnInvoiceIsBeingAdded) {
    TF_Nota_Faturada& n = abreNotas(5103);
    EXPECT_THROW(n.Q_Nota_Fiscal.append(), Abort);
}

TEST_F(NotaFaturada, AnOrderOutsideTheLoadIsRefusedOnSave) {
    TF_Nota_Faturada& n = abreNotas(5103);
    ASSERT_TRUE(vaiPara(12460));
    n.Q_Nota_Fiscal.edit();
    n.Q_Nota_Fiscal.fieldByName("SEQUENCIAL_PEDIDO").setAsInteger(8106);
    dialogs.expect(QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !")).type(ui::mtInformation);
    EXPECT_THROW(n.Q_Nota_Fiscal.post(), Abort);
    n.Q_Nota_Fiscal.cancel();
    EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12460")).toInt(), 8104);
}

TEST_F(NotaFaturada, APrintedSealIsRefusedOnEditComparedExactly) {
    parametros({{QStringLiteral("UTILIZA_SELO_FISCAL"), 1}});
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SELO_FISCAL = '00012345' WHERE NOTA_SAIDA = 12462"));
    TF_Nota_Faturada& n = abreNotas(5103);
    ASSERT_TRUE(vaiPara(12460));
    // A pattern is no seal number: it is saved.
    n.Q_Nota_Fiscal.edit();
    n.Q_Nota_Fiscal.fieldByName("SELO_FISCAL").setAsString(QStringLiteral("0001%"));
    n.Q_Nota_Fiscal.post();
    EXPECT_EQ(db.value(QStringLiteral("SELECT SELO_FISCAL FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12460")).toString(),
              QStringLiteral("0001%"));
    ASSERT_TRUE(vaiPara(12460));
    n.Q_Nota_Fiscal.edit();
    n.Q_Nota_Fiscal.fieldByName("SELO_FISCAL").setAsString(QStringLiteral("00012345"));
    dialogs.expect(QStringLiteral("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! "))
        .type(ui::mtInformation);
    EXPECT_THROW(n.Q_Nota_Fiscal.post(), Abort);
    n.Q_Nota_Fiscal.cancel();
}

TEST_F(NotaFaturada, SavingSetsTheSlipAndTradeBillFlagsFromTheOrdersSpecies) {
    TF_Nota_Faturada& n = abreNotas(5103);
    ASSERT_TRUE(vaiPara(12461));  // order 8105, species 2 ("CA")
    n.Q_Nota_Fiscal.edit();
    n.Q_Nota_Fiscal.fieldByName("OBSERVACOES").setAsString(QStringLiteral("Entregar pela manhã"));
    n.Q_Nota_Fiscal.post();
    EXPECT_EQ(db.value(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12461")).toString(),
              QStringLiteral("Entregar pela manhã"));
    ASSERT_TRUE(vaiPara(12461));
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("DUPLICATA").asString(), QStringLiteral("Sim"));
    EXPECT_EQ(n.Q_Nota_Fiscal.fieldByName("BOLETO").asString(), QStringLiteral("Não"));
}

// --- Trade bills and release --------------------------------------------------------------

// What the trade-bill layout found when it was called.
struct ChamadaDuplicata {
    int chamadas = 0;
    QString chave0, chave1, clausula;
    bool verificou = true;
};
ChamadaDuplicata ultimaDuplicata;
TestDatabase* baseDuplicata = nullptr;

void layout_duplicata_teste(TF_Nota_Faturada** forma) {
    auto chave = [](int k) {
        QStringList ids;
        for (const auto& l : baseDuplicata->rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = %1 ORDER BY NUMERO").arg(k)))
            ids << l.value(0).toString();
        return ids.join(u',');
    };
    ++ultimaDuplicata.chamadas;
    ultimaDuplicata.chave0 = chave(0);
    ultimaDuplicata.chave1 = chave(1);
    ultimaDuplicata.clausula = (*forma)->clausula_in;
    ultimaDuplicata.verificou = (*forma)->VerificouCondEspeciais;
}

class NotaFaturadaImpressao : public NotaFaturada {
protected:
    using NotaFaturada::NotaFaturada;
    void SetUp() override {
        NotaFaturada::SetUp();
        static const ExportacaoBiblioteca tabela[] = {ZELTA_EXPORT_ENTRY(layout_duplicata_teste)};
        CarregaBiblioteca(QStringLiteral("teste"), tabela);
        ultimaDuplicata = {};
        baseDuplicata = &db;
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_DUPLICATA = ' layout_duplicata_teste '"));
    }
    void TearDown() override {
        baseDuplicata = nullptr;
        NotaFaturada::TearDown();
    }
    // Selects the rows of these invoice numbers, as the clerk's clicks do.
    void seleciona(std::initializer_list<int> numeros) {
        notas->DBGrid1->clearSelection();
        db::Query& q = notas->Q_Nota_Fiscal;
        for (int linha = 0; linha < q.rowCount(); ++linha) {
            const int numero = q.atRow(linha, [&q] { return q.fieldByName("NOTA_SAIDA").asInteger(); });
            if (std::find(numeros.begin(), numeros.end(), numero) != numeros.end()) notas->DBGrid1->selectRow(linha);
        }
    }
};

TEST_F(NotaFaturadaImpressao, TradeBillsOfASlaughterhouseGoUnderKeysZeroAndOne) {
    TF_Nota_Faturada& n = abreNotas(5104);
    seleciona({12462, 12463});
    ASSERT_TRUE(n.b_imprime_duplicata->isEnabled());
    ui::performClick(n.b_imprime_duplicata);
    EXPECT_EQ(ultimaDuplicata.chamadas, 1);
    EXPECT_EQ(ultimaDuplicata.chave0, QStringLiteral("91003,91004"));
    EXPECT_EQ(ultimaDuplicata.chave1, QStringLiteral("91003,91004"));
    EXPECT_TRUE(ultimaDuplicata.clausula.isEmpty());
    EXPECT_FALSE(ultimaDuplicata.verificou);
}

TEST_F(NotaFaturadaImpressao, TradeBillsOfAnotherBranchGoInTheTextAndKeyOne) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 10"));
    TF_Nota_Faturada& n = abreNotas(5104);
    seleciona({12462, 12463});
    n.LeSelecao();
    n.b_imprime_duplicataClick();
    EXPECT_EQ(ultimaDuplicata.chamadas, 1);
    EXPECT_EQ(ultimaDuplicata.chave0, QString());
    EXPECT_EQ(ultimaDuplicata.chave1, QStringLiteral("91003,91004"));
    EXPECT_EQ(ultimaDuplicata.clausula, QStringLiteral("91003,91004"));
}

TEST_F(NotaFaturadaImpressao, AnUnknownTradeBillLayoutSaysItCouldNotPrint) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_DUPLICATA = 'ex_nao_existe'"));
    TF_Nota_Faturada& n = abreNotas(5104);
    seleciona({12462});
    dialogs.expect(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!")).type(ui::mtError);
    ui::performClick(n.b_imprime_duplicata);
    dialogs.verify();
    EXPECT_EQ(ultimaDuplicata.chamadas, 0);
}

TEST_F(NotaFaturadaImpressao, ReleasingMovesTheNumbersUpAThousandAndBackToGenerated) {
    TF_Nota_Faturada& n = abreNotas(5104);
    seleciona({12463});
    dialogs.expect(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), ui::mrNo).type(ui::mtConfirmation);
    ui::performClick(n.SpeedButton1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOTA_SAIDA || SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 91004"))
                  .toString(), QStringLiteral("12463I"));
    dialogs.expect(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), ui::mrYes);
    dialogs.expect(QStringLiteral("Processo concluído com sucesso!")).type(ui::mtInformation);
    ui::performClick(n.SpeedButton1);
    dialogs.verify();
    const auto linhas = db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO FROM ZELTA_MAT.NOTA_SAIDA "
                                               " WHERE SEQUENCIAL_NOTA_SAIDA IN (91003, 91004) ORDER BY 1"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].value(1).toInt(), 12462);
    EXPECT_EQ(linhas[0].value(2).toString(), QStringLiteral("I"));
    EXPECT_EQ(linhas[1].value(1).toInt(), 13463);
    EXPECT_EQ(linhas[1].value(2).toString(), QStringLiteral("G"));
    EXPECT_TRUE(vaiPara(13463)) << "the list shows the new number";
}

// Another clerk, on a session of his own, releases or prints again an
// invoice of the list meanwhile: the release writes none of the selection.
class NotaFaturadaDuasEstacoes : private ArquivoCompartilhado, public NotaFaturadaImpressao {
protected:
    NotaFaturadaDuasEstacoes() : NotaFaturadaImpressao(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(NotaFaturadaDuasEstacoes, AReleaseStopsOverAnInvoiceReleasedOrPrintedMeanwhile) {
    struct Caso {
        const char* nome;
        const char* outro;
        const char* final; // number and situation of 91003 and 91004 afterwards
    } casos[] = {
        {"liberada por outro",
         "UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = "
         "91004",
         "12462|I;13463|G"},
        {"liberada e impressa de novo por outro",
         "UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 12470, SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 91004",
         "12462|I;12470|I"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 12463, SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 91004"));
        TF_Nota_Faturada& n = abreNotas(5104);
        seleciona({12462, 12463});
        outro->execute(QString::fromUtf8(c.outro));
        dialogs.expect(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), ui::mrYes);
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
            e.close();
        });
        ui::performClick(n.SpeedButton1);
        dialogs.verify();
        runner.verify();
        EXPECT_EQ(render(db.rows(
                      QStringLiteral("SELECT NOTA_SAIDA, SITUACAO FROM ZELTA_MAT.NOTA_SAIDA "
                                     " WHERE SEQUENCIAL_NOTA_SAIDA IN (91003, 91004) ORDER BY SEQUENCIAL_NOTA_SAIDA"))),
                  QString::fromLatin1(c.final));
        notas.reset();
        F_Nota_Faturada = nullptr;
    }
}

// "&Boleto" opens the slip window over the load's invoices, for their
// company; a merchant or distributed load gets the merchant list.
TEST_F(NotaFaturadaImpressao, SlipsOpenTheSlipWindowOverTheLoad) {
    carregaDemo(db, {"05_modelos_documento.sql", "22_titulo_receber.sql"});
    // The merchant list reads the invoice's own client.
    db.exec(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = (SELECT P.CODIGO_CLIENTE FROM ZELTA_VEN.PEDIDO P "
        "WHERE P.SEQUENCIAL_PEDIDO = ZELTA_MAT.NOTA_SAIDA.SEQUENCIAL_PEDIDO) WHERE SEQUENCIAL_ROMANEIO = 5104");
    TF_Nota_Faturada& n = abreNotas(5104);
    const struct {
        const char* caso;
        double marchant;
        const char* distribuir;
        bool listaMarchant;
    } casos[] = {
        {"plain load", 0, "N", false},
        {"merchant load", 2, "N", true},
        {"distributed load", 0, "C", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        n.MarchantRomaneio = c.marchant;
        n.DistribuirRomaneio = QString::fromLatin1(c.distribuir);
        TestModalRunner runner;
        bool viu = false;
        runner.expectForm<TF_Nota_Faturada_Detalhe_Impressao>([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
            viu = true;
            EXPECT_EQ(j.Empresa, 10);
            QStringList notasDaJanela;
            for (j.Q_Nota.first(); !j.Q_Nota.eof(); j.Q_Nota.next())
                notasDaJanela << j.Q_Nota.fieldByName("NOTA_SAIDA").asString();
            EXPECT_EQ(notasDaJanela, QStringList({QStringLiteral("12462"), QStringLiteral("12463")}));
            EXPECT_EQ(j.Q_Nota.findField(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")) != nullptr, c.listaMarchant);
            if (!c.listaMarchant) {
                EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Nota_Faturada_Boleto.png")));
            }
            click(j, QStringLiteral("b_Sair"));
        });
        click(n, QStringLiteral("b_imprime_boleto"));
        runner.verify();
        EXPECT_TRUE(viu);
    }
}

TEST_F(NotaFaturadaImpressao, NothingSelectedIsRefusedByBothButtons) {
    TF_Nota_Faturada& n = abreNotas(5104);
    n.DBGrid1->clearSelection();
    dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !")).type(ui::mtInformation);
    ui::performClick(n.b_imprime_duplicata);
    dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !")).type(ui::mtInformation);
    ui::performClick(n.SpeedButton1);
    dialogs.verify();
    EXPECT_EQ(ultimaDuplicata.chamadas, 0);
}

} // namespace
} // namespace zelta::test
