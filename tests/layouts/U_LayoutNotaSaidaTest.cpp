#include "billing/U_Nota_Faturada.h"
#include "billing/U_Numero_Nota.h"
#include "frame/LibraryFrame.h"
#include "layouts/ChamadaLayout.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "tests/layouts/LayoutFixture.h"

#include <QLineEdit>

namespace zelta::test {
namespace {

using namespace layouts;

// A member that prints the invoice number and the customer's name on line 1.
void imprimeLinha(NotaParaImprimir& janela, print::RDprint& r) {
    r.Imp(1, 1, Picture(QStringLiteral("000000"), janela.Q_Imprime_Nota.fieldByName("NOTA_SAIDA").value()));
    r.Imp(1, 10, janela.Q_Imprime_Nota.fieldByName("NOME_CLIENTE").asString());
}

int repassadas = 0;
void layoutRepassado(NotaParaImprimir**) { ++repassadas; }

const LayoutNotaSaida::Repasse kRepasses[] = {{6, &layoutRepassado}};

LayoutNotaSaida membro(bool porta) {
    LayoutNotaSaida l;
    l.descricao.pagina = PaginaLayout{66, 80, print::Seis, print::S10cpp, true};
    l.descricao.repasses = kRepasses;
    l.portaPorFaturamento = porta;
    l.tagPorta = QStringLiteral("/*PRG#6197*/");
    l.imprimeNota = imprimeLinha;
    return l;
}

std::vector<QString> impressas;
// The export the configuration names in these tests.
void ex_impressao_nota_saida_teste(TF_Nota_Faturada** forma) {
    ExecutaLayoutNotaSaida(forma, membro(false));
}

class NotaSaida : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        static const ExportacaoBiblioteca tabela[] = {ZELTA_EXPORT_ENTRY(ex_impressao_nota_saida_teste)};
        CarregaBiblioteca(QStringLiteral("faturex"), tabela);
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE) VALUES (5, 'PLANTA FRIG', 'MT', 'FRIG')",
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE) VALUES (6, 'QUIMICA', 'MT', 'FRIG')",
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE) VALUES (7, 'COMERCIO', 'MT', 'COME')",
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CNPJ) VALUES (901, 'CLIENTE UM', '11222333000181')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 1000)",
                 "INSERT INTO ZELTA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (3, 'LPT3')",
                 "INSERT INTO ZELTA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (4, 'LPT4')",
                 "UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_SAIDA = ' ex_impressao_nota_saida_teste ', CONTROLA_FORMULARIO = 0",
             })
            db.exec(QString::fromUtf8(sql));
        nota(1, 300, 5);
        nota(2, 100, 5);
        nota(3, 200, 5);
        nota(4, 400, 7);
        nota(5, 500, 5, QStringLiteral("C"));
        janela = std::make_unique<TF_Nota_Faturada>();
        janela->romaneio = 77;
        janela->FormShow();
        servicos.ports[QStringLiteral("LPT1")] = QStringLiteral("file:/tmp/lpt1");
        servicos.ports[QStringLiteral("LPT3")] = QStringLiteral("file:/tmp/lpt3");
        servicos.ports[QStringLiteral("LPT4")] = QStringLiteral("file:/tmp/lpt4");
    }
    void TearDown() override {
        janela.reset();
        CarregaBiblioteca(QStringLiteral("faturex"), {});
        LayoutTest::TearDown();
    }
    void nota(int seq, int numero, int empresa, const QString& situacao = QString(), const QString& especie = QStringLiteral("NF"),
              int categoria = 1) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                               "CODIGO_CLIENTE, SITUACAO, ESPECIE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_PEDIDO) "
                               "VALUES (:S, :N, :E, 77, 901, :SIT, :ESP, :CAT, :S)"),
                params({{QStringLiteral("S"), seq}, {QStringLiteral("N"), numero}, {QStringLiteral("E"), empresa},
                        {QStringLiteral("SIT"), situacao.isEmpty() ? QVariant() : QVariant(situacao)},
                        {QStringLiteral("ESP"), especie}, {QStringLiteral("CAT"), categoria}}));
    }
    void seleciona(std::initializer_list<int> seqs) {
        janela->selecao.clear();
        for (int s : seqs)
            janela->selecao.append({double(s), s == 5 ? QStringLiteral("Cancelada") : QStringLiteral("Impressa")});
    }
    // The first eight characters of line 1 of each job sent, in order.
    QStringList trabalhos() {
        QStringList t;
        for (const auto& r : servicos.raw) {
            const QString texto = QString::fromLatin1(r.data);
            const int i = texto.indexOf(QStringLiteral("00"));
            t << texto.mid(i, 6);
        }
        return t;
    }

    std::unique_ptr<TF_Nota_Faturada> janela;
};

TEST_F(NotaSaida, SelectedInvoicesPrintInInvoiceNumberOrderEachAsAJob) {
    seleciona({1, 2, 3, 4, 5});
    janela->b_imprime_notaClick();
    EXPECT_EQ(trabalhos(), QStringList({QStringLiteral("000100"), QStringLiteral("000200"), QStringLiteral("000300")}));
    EXPECT_EQ(janela->clausula_in, QStringLiteral("4")) << "a company outside FRIG/SOAP goes to the text list";
    EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 66);
    EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 80);
    EXPECT_FALSE(janela->Q_Imprime_Nota.active());
    EXPECT_TRUE(janela->Q_Imprime_Nota.sql().text().contains(QStringLiteral("ORDER BY NOTA_SAIDA.NOTA_SAIDA")));
}

TEST_F(NotaSaida, AnEmptyOrUnknownExportNameShowsTheMessageAndPrintsNothing) {
    for (const char* nome : {"", "ex_impressao_nota_saida_inexistente", "EX_IMPRESSAO_NOTA_SAIDA_TESTE"}) {
        SCOPED_TRACE(nome);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_SAIDA = :N"), params({{QStringLiteral("N"), QString::fromLatin1(nome)}}));
        seleciona({1});
        dialogs.expect(QStringLiteral("Não foi possível executar a impressão da(s) nota(s)!"));
        janela->b_imprime_notaClick();
        dialogs.verify();
    }
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_THROW(EnderecoLayout(QStringLiteral("  ")), ErroCarregandoDll);
}

TEST_F(NotaSaida, NothingSelectedIsRefused) {
    dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
    EXPECT_THROW(janela->b_imprime_notaClick(), Abort);
}

TEST_F(NotaSaida, TheGridRowsCompanyHandsTheRunToAnotherLayout) {
    nota(6, 600, 6);
    janela->Ativa_Query(77);
    while (janela->Q_Nota_Fiscal.fieldByName("NOTA_SAIDA").asInteger() != 600) janela->Q_Nota_Fiscal.next();
    seleciona({1, 2});
    repassadas = 0;
    EXPECT_THROW(janela->b_imprime_notaClick(), Abort);
    EXPECT_EQ(repassadas, 1);
    EXPECT_TRUE(servicos.raw.empty());
}

TEST_F(NotaSaida, BillingTypesChooseThePort) {
    struct Caso {
        const char* especie;
        const char* categoria;
        int tipo;
    } casos[] = {{"NS", "99", 4}, {"NA", "150", 5}, {"NS", "150", 3}, {"NA", "99", 3}, {"NF", "1", 3}, {" NS ", "99", 4}};
    for (const Caso& c : casos)
        EXPECT_EQ(TipoFaturamento(QString::fromLatin1(c.especie), QString::fromLatin1(c.categoria)), c.tipo) << c.especie << c.categoria;

    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 3"));
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2, 3)"));
    F_Nota_Faturada = janela.get();
    ExecutaLayoutNotaSaida(&F_Nota_Faturada, membro(true));
    ASSERT_EQ(servicos.raw.size(), 3u);
    EXPECT_EQ(servicos.raw[0].destination, QStringLiteral("file:/tmp/lpt3"));
    EXPECT_EQ(servicos.raw[1].destination, QStringLiteral("file:/tmp/lpt4"));
    EXPECT_EQ(servicos.raw[2].destination, QStringLiteral("file:/tmp/lpt3"));
}

TEST_F(NotaSaida, AMissingPortWarnsAndStopsBeforeThatInvoicesJob) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ESPECIE = 'NA', SEQUENCIAL_CATEGORIA_PEDIDO = 150 WHERE SEQUENCIAL_NOTA_SAIDA = 3"));
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2, 3)"));
    F_Nota_Faturada = janela.get();
    dialogs.expect(QStringLiteral("Não há cadastro de porta para impressão para o tipo de faturamento.")).type(ui::mtWarning);
    EXPECT_THROW(ExecutaLayoutNotaSaida(&F_Nota_Faturada, membro(true)), Abort);
    EXPECT_EQ(trabalhos(), QStringList({QStringLiteral("000100")})) << "200 has no port; 300 is never reached";
    EXPECT_FALSE(janela->RDprint.aberto());
}

// A member whose invoice source reads the window's print query declares its
// own computed columns: the run checks the description against the query it
// opened before anything prints, and refuses a misspelt column by name.
TEST_F(NotaSaida, AColumnThePrintQueryDoesNotGiveIsRefusedBeforeAnythingPrints) {
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 2)"));
    F_Nota_Faturada = janela.get();
    for (const char* cliente : {"NOME_CLIENTE", "NOME_CLINTE"}) {
        SCOPED_TRACE(cliente);
        servicos.raw.clear();
        const Posicao cabecalho[] = {{1, 1, QStringLiteral("NUMERO_TEXTO")},
                                     {1, 10, QString::fromLatin1(cliente)},
                                     {2, 1, QStringLiteral("CFOP")}};
        LayoutNotaSaida l = membro(false);
        l.descricao.cabecalho = {{QStringLiteral("nota"), cabecalho}};
        l.colunasNota = LayoutNotaSaida::ColunasNota{QStringLiteral("Teste"), {QStringLiteral("NUMERO_TEXTO")}};
        l.imprimeNota = [&l](NotaParaImprimir& j, print::RDprint& r) {
            DadosLayout dados;
            dados.campos.insert(QStringLiteral("nota"), [&j](const QString& c) -> QVariant {
                if (c == QLatin1String("NUMERO_TEXTO")) return Picture(QStringLiteral("000000"), ValorNotaSaida(j, "NOTA_SAIDA"));
                return ValorNotaSaida(j, c);
            });
            ImprimeDescricao(r, l.descricao, dados);
        };
        if (std::string(cliente) == "NOME_CLIENTE") {
            ExecutaLayoutNotaSaida(&F_Nota_Faturada, l);
            EXPECT_EQ(trabalhos(), QStringList({QStringLiteral("000100")}));
            continue;
        }
        try {
            ExecutaLayoutNotaSaida(&F_Nota_Faturada, l);
            ADD_FAILURE() << "the misspelt column printed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message().toStdString(),
                      "Layout Teste, cabeçalho: campo desconhecido na fonte nota: NOME_CLINTE (linha 1, coluna 10)");
        }
        EXPECT_TRUE(servicos.raw.empty());
        EXPECT_FALSE(janela->RDprint.aberto());
    }
}

TEST_F(NotaSaida, AFailureWhilePrintingClosesTheJobAndStopsTheRun) {
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2, 3)"));
    LayoutNotaSaida l = membro(false);
    l.imprimeNota = [](NotaParaImprimir& j, print::RDprint& r) {
        imprimeLinha(j, r);
        if (j.Q_Imprime_Nota.fieldByName("NOTA_SAIDA").asInteger() == 200)
            throw Exception(QStringLiteral("falha"));
    };
    F_Nota_Faturada = janela.get();
    EXPECT_THROW(ExecutaLayoutNotaSaida(&F_Nota_Faturada, l), Exception);
    EXPECT_EQ(trabalhos(), QStringList({QStringLiteral("000100")}));
    EXPECT_FALSE(janela->RDprint.aberto());
    // The half-printed invoice was discarded, not sent; the next run starts clean on the same component.
    db.exec(QStringLiteral("DELETE ZELTA.CLAUSULA_IN WHERE NUMERO <> 1"));
    ExecutaLayoutNotaSaida(&F_Nota_Faturada, membro(false));
    EXPECT_EQ(trabalhos(), QStringList({QStringLiteral("000100"), QStringLiteral("000300")}));
}

TEST_F(NotaSaida, TheFirstFormNumberIsAskedWhenFormsAreControlled) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 1"));
    janela->FormShow();
    seleciona({1});
    const auto responde = [this](const QString& numero) {
        runner.expectForm<TF_Numero_Nota>([numero](TF_Numero_Nota& d) {
            d.CurrencyEdit1->setText(numero);
            d.B_OKClick(nullptr);
        });
    };
    responde(QStringLiteral("abc"));
    dialogs.expect(QStringLiteral("Número Inválido!"));
    EXPECT_THROW(janela->b_imprime_notaClick(), Abort);
    responde(QStringLiteral("4521"));
    // No sequence row yet: the proposal is 0, so the typed number is confirmed.
    dialogs.expect(
        QStringLiteral("A última Nota de Saída impressa foi a 0\nConfirma a Impressão da Nota de número: 4521?"),
        ui::mrYes);
    janela->b_imprime_notaClick();
    runner.verify();
    EXPECT_EQ(janela->numero_nota_inicial, 4521);
}

TEST_F(NotaSaida, OneJobForTheRunMakesAPagePerInvoice) {
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2, 3)"));
    LayoutNotaSaida l = membro(false);
    l.umTrabalho = true;
    l.dialogoImpressora = true;
    F_Nota_Faturada = janela.get();
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    ExecutaLayoutNotaSaida(&F_Nota_Faturada, l);
    EXPECT_TRUE(servicos.raw.empty()) << "a refused printer dialog prints nothing";
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    ExecutaLayoutNotaSaida(&F_Nota_Faturada, l);
    ASSERT_EQ(servicos.raw.size(), 1u);
    const print::Document& d = janela->RDprint.documento();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(linha(d, 1, 1).left(6), QStringLiteral("000100"));
    EXPECT_EQ(linha(d, 3, 1).left(6), QStringLiteral("000300"));
}

// One rule for both kinds of run: an invoice refused as numbered by another
// workstation (here by its write-back, once its page is composed) leaves no
// paper, neither its own job nor its page of the shared job; the run goes on
// and the clerk is told which invoices went out under which numbers. Every
// invoice refused: the shared job sends no blank sheet.
TEST_F(NotaSaida, ARefusedInvoiceLeavesNoPaperInEitherKindOfRunAndTheClerkIsToldWhatPrinted) {
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2, 3)"));
    F_Nota_Faturada = janela.get();
    const QString aviso = QStringLiteral(
        "^A nota de saída 200 \\(sequencial 3\\) foi numerada por outro usuário[^\\n]*\\n\\n"
        "Impressas nesta estação:\\n- sequencial 2 com o número 100\\n- sequencial 1 com o número 300$");
    for (const bool umTrabalho : {false, true}) {
        SCOPED_TRACE(umTrabalho ? "one job" : "a job per invoice");
        servicos.raw.clear();
        LayoutNotaSaida l = membro(false);
        l.umTrabalho = umTrabalho;
        l.imprimeNota = [](NotaParaImprimir& j, print::RDprint& r) {
            imprimeLinha(j, r);
            if (j.Q_Imprime_Nota.fieldByName("NOTA_SAIDA").asInteger() == 200)
                throw NotaNumeradaPorOutro(NotaSaidaLida(j.Q_Imprime_Nota).descricao);
        };
        dialogs.expectMatch(aviso).type(ui::mtWarning);
        ExecutaLayoutNotaSaida(&F_Nota_Faturada, l);
        dialogs.verify();
        if (umTrabalho) {
            ASSERT_EQ(servicos.raw.size(), 1u);
            const print::Document& d = janela->RDprint.documento();
            ASSERT_EQ(d.pageCount(), 2) << "the refused invoice's page left the job";
            EXPECT_EQ(linha(d, 1, 1).left(6), QStringLiteral("000100"));
            EXPECT_EQ(linha(d, 2, 1).left(6), QStringLiteral("000300"));
        } else {
            EXPECT_EQ(trabalhos(), QStringList({QStringLiteral("000100"), QStringLiteral("000300")}));
        }
        EXPECT_FALSE(janela->RDprint.aberto());
    }

    servicos.raw.clear();
    LayoutNotaSaida todas = membro(false);
    todas.umTrabalho = true;
    todas.imprimeNota = [](NotaParaImprimir& j, print::RDprint& r) {
        imprimeLinha(j, r);
        throw NotaNumeradaPorOutro(NotaSaidaLida(j.Q_Imprime_Nota).descricao);
    };
    dialogs.expectMatch(QStringLiteral("\\n\\nNenhuma nota foi impressa nesta estação\\.$")).type(ui::mtWarning);
    ExecutaLayoutNotaSaida(&F_Nota_Faturada, todas);
    EXPECT_TRUE(servicos.raw.empty()) << "no blank sheet";
    EXPECT_FALSE(janela->RDprint.aberto());
}

TEST_F(NotaSaida, ARefusedSetUpEndsTheRunSilentlyWithNothingPrinted) {
    LayoutNotaSaida l = membro(false);
    l.selecao = LayoutNotaSaida::Selecao::ClausulaIn;
    l.sqlProprio = QStringLiteral("SELECT NOTA_SAIDA.NOTA_SAIDA, 'X' NOME_CLIENTE FROM ZELTA_MAT.NOTA_SAIDA WHERE 1 = 1"
                                  " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (");
    l.ordemPropria = QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");
    l.umTrabalho = true;
    l.setup = true;
    l.setupObrigatorio = true;
    janela->clausula_in = QStringLiteral("4,1");
    F_Nota_Faturada = janela.get();
    servicos.setupAnswers = {false, true};
    EXPECT_THROW(ExecutaLayoutNotaSaida(&F_Nota_Faturada, l), Abort);
    EXPECT_TRUE(servicos.raw.empty());
    ExecutaLayoutNotaSaida(&F_Nota_Faturada, l);
    EXPECT_EQ(janela->RDprint.documento().pageCount(), 2);
    EXPECT_EQ(linha(janela->RDprint.documento(), 2, 1).left(6), QStringLiteral("000400"));
}

TEST_F(NotaSaida, TheTextSelectionListMustBeIdsOnly) {
    for (const char* lista : {"1) OR (1=1", "1;DELETE", "1, 2", "a"}) {
        EXPECT_THROW(ListaIdsValidada(QString::fromLatin1(lista)), Exception) << lista;
    }
    EXPECT_EQ(ListaIdsValidada(QStringLiteral("12,340,5")), QStringLiteral("12,340,5"));
    EXPECT_EQ(ListaIdsValidada(QString()), QString());
}

TEST_F(NotaSaida, RetRecPadsOnTheLeftOnly) {
    EXPECT_EQ(janela->RetRec(QStringLiteral("12"), 5), QStringLiteral("   12"));
    EXPECT_EQ(janela->RetRec(QStringLiteral("123456"), 5), QStringLiteral("123456"));
}

} // namespace
} // namespace zelta::test
