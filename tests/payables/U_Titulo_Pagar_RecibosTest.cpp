// The payment receipts the list's "&Recibo" prints, read off the printed page
// at line and column: one receipt per supplier and settled state, each with
// its own supplier's paid amount in figures and in words, the day's payments
// of layouts C and D, layout F's closing sentence, and layout A per title.
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"
#include "platform/print/Document.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/DataGrid.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zelta::test {
namespace {

// Demo payments of today: 13001 (Boa Vista) by TED 902311 (10.000,37, with
// an observation) and DOC 902318 (5.000,11), 13002 by TED 902326 (2.500,05);
// 13004 (Pantaneiras) settled by TED 884120 19 days ago (12.300,00).
class RecibosTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, {"70_recibos_titulos_pagar.sql", "71_recibos_titulos_pagar_layouts.sql"});
    }

    // Prints the receipt of the given titles (the last one current) in a
    // layout, answering the date dialog with the date it proposes.
    print::Document imprime(const QString& layout, QList<int> chaves, const QString& foto = {}) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_RECIBO_PAGAR = '%1'").arg(layout));
        if (!lista) {
            abre();
            lista->CheckBox3->setChecked(true);
            lista->CheckBox2->setChecked(true);
        }
        lista->B_PesquisaClick();
        for (int chave : chaves) {
            posiciona(chave);
            lista->DBGrid1->selectRow(lista->Q_TituloPagar.currentRow(), true);
        }
        if (layout == QLatin1String("LAYOUT_C") || layout == QLatin1String("LAYOUT_D"))
            runner.expectForm<TF_Titulo_Pagar_DataPagamento>([](TF_Titulo_Pagar_DataPagamento& f) { click(f, QStringLiteral("B_OK")); });
        print::Document doc;
        runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
            doc = static_cast<print::PreviewWindow&>(d).document();
            if (!foto.isEmpty()) {
                EXPECT_TRUE(salvaArtefato(d, foto));
            }
            d.reject();
        });
        click(*lista, QStringLiteral("B_Recibo"));
        runner.verify();
        return doc;
    }

    void pagamento(int id, int titulo, const char* documento, const char* valor, const char* observacao = nullptr) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                               "DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, CODIGO_EMPRESA) "
                               "VALUES (%1, 13502, TRUNC(SYSDATE), 'TED', '%2', 'P', %3, 10)")
                    .arg(id)
                    .arg(QLatin1String(documento), QLatin1String(valor)));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
                               "SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, VALOR_PAGO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO, "
                               "OBSERVACAO) VALUES (%1, %2, %1, TRUNC(SYSDATE), %3, %3, '1361', 1, %4)")
                    .arg(id)
                    .arg(titulo)
                    .arg(QLatin1String(valor),
                         observacao ? u'\'' + QString::fromUtf8(observacao) + u'\'' : QStringLiteral("NULL")));
    }

    // A settled cattle title of Boa Vista, paid by TED ten days ago.
    void tituloLiquidadoBoaVista() {
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, "
            "NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
            "DATA_VENCIMENTO, VALOR, CODIGO_INDICE, CODIGO_BANCO, MULTA, MORA_DIARIA, DESCONTO, ABATIMENTO, DESPESAS, VALOR_PAGO, "
            "TIPO_DESCONTO, MODALIDADE_PAGAMENTO, USUARIO_CRIACAO, SITUACAO_APROVACAO, DATA_BAIXA, DATA_CRIACAO) "
            "VALUES (13021, 10, 10, '4388/3', '.', 1301, 13101, 'D', TRUNC(SYSDATE) - 70, TRUNC(SYSDATE) - 10, "
            "TRUNC(SYSDATE) - 10, 3217.19, 1, 1, 0, 0, 0, 0, 0, 3217.19, 'P', '00', 'OPERADOR', 'A', TRUNC(SYSDATE) - 10, "
            "TRUNC(SYSDATE) - 70)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
                               "DATA, VALOR_PAGO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) "
                               "VALUES (13791, 13021, TRUNC(SYSDATE) - 10, 3217.19, 3217.19, '1361')"));
    }

    // Keeps a receipt's page text beside the test program, as CI collects pictures.
    static void guarda(const QString& nome, const QStringList& linhas) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        QFile f(pasta + u'/' + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(u'\n').toUtf8() + '\n');
    }

    // The text at a line and column (from 1) of a page's lines.
    static QString em(const QStringList& linhas, int linha, int coluna) {
        return linhas.value(linha - 1).mid(coluna - 1).trimmed();
    }
    static QString celula(const QStringList& linhas, int linha, int coluna, int largura) {
        return linhas.value(linha - 1).mid(coluna - 1, largura).trimmed();
    }
    static int linhaCom(const QStringList& linhas, const QString& texto, int aPartirDe = 1) {
        for (int i = aPartirDe - 1; i < linhas.size(); ++i)
            if (linhas[i].contains(texto)) return i + 1;
        return 0;
    }
    static QString dump(const QStringList& linhas) { return linhas.join(u'\n'); }
};

// Two suppliers give two receipts, each with its own supplier's paid amount,
// in figures and in words alike; both copies on the page.
TEST_F(RecibosTest, LayoutBGivesEachSupplierItsOwnPaidAmount) {
    const print::Document doc = imprime(QStringLiteral("LAYOUT_B"), {13004, 13001});
    ASSERT_EQ(doc.pageCount(), 2);
    const struct {
        const char* fornecedor;
        const char* valor;
        const char* extenso;
        const char* titulos;
    } esperados[] = {
        {"Agropecuária Boa Vista Ltda", "15.000,48", "(quinze mil reais e quarenta e oito centavos)", "4521/1"},
        {"Embalagens Pantaneiras Ltda", "12.300,00", "(doze mil e trezentos reais)", "PED-2290"},
    };
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const QStringList l = LinhasRecibo(doc.page(p));
        const auto& e = esperados[p];
        if (p == 0) guarda(QStringLiteral("recibo_layout_B.txt"), l);
        for (int via : {0, 44}) {
            EXPECT_TRUE(em(l, via + 1, 19).startsWith(QStringLiteral("Recibo"))) << dump(l).toStdString();
            EXPECT_EQ(em(l, via + 2, 38), QStringLiteral("Frigorífico Pantanal Carnes Ltda"));
            EXPECT_EQ(em(l, via + 3, 38), QStringLiteral("Avenida Gury Marques, 8420"));
            EXPECT_EQ(em(l, via + 7, 71), QStringLiteral("Valor Recebido  R$ ") + QString::fromUtf8(e.valor));
            EXPECT_EQ(em(l, via + 9, 1), QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"));
            EXPECT_EQ(em(l, via + 10, 63), QStringLiteral("a importância líquida de R$ ") + QString::fromUtf8(e.valor));
            EXPECT_EQ(em(l, via + 11, 1), QString::fromUtf8(e.extenso));
            EXPECT_EQ(em(l, via + 13, 1), QStringLiteral("referente ao pagamento do(s):"));
            EXPECT_EQ(em(l, via + 14, 1), QStringLiteral("Título(s):       ") + QString::fromUtf8(e.titulos));
        }
        const int nome = linhaCom(l, QStringLiteral("Nome"));
        EXPECT_EQ(em(l, nome, 12), QString::fromUtf8(e.fornecedor));
        EXPECT_TRUE(l.value(nome + 2).endsWith(QStringLiteral("1ª Via"))) << dump(l).toStdString();
        EXPECT_TRUE(l.last().endsWith(QStringLiteral("2ª Via")));
    }
}

// A supplier with a settled and an open title gets one receipt of each in
// layouts B, E and F, both with the supplier's paid amount; E lists the due
// dates, and F closes the open one without the discharge.
TEST_F(RecibosTest, SettledAndOpenTitlesGiveTwoReceiptsInBEAndF) {
    tituloLiquidadoBoaVista();
    const QString pago = QStringLiteral("20.717,72"); // 17.500,53 today and 3.217,19 ten days ago
    const QString extenso = QStringLiteral("(vinte mil setecentos e dezessete reais e setenta e dois centavos)");
    const QString quitacao = QStringLiteral(
        "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber.");
    for (const char* layout : {"LAYOUT_B", "LAYOUT_E", "LAYOUT_F"}) {
        SCOPED_TRACE(layout);
        const print::Document doc = imprime(QString::fromLatin1(layout), {13021, 13001, 13002});
        ASSERT_EQ(doc.pageCount(), 2);
        for (int p = 0; p < 2; ++p) {
            const QStringList l = LinhasRecibo(doc.page(p));
            EXPECT_EQ(em(l, 7, 87), QStringLiteral("R$ ") + pago) << dump(l).toStdString();
            EXPECT_EQ(em(l, 11, 1), extenso);
            const bool liquidado = p == 0;
            const QString fechamento = em(l, linhaCom(l, QStringLiteral("Por ser verdade")), 1);
            if (QLatin1String(layout) == QLatin1String("LAYOUT_F")) {
                EXPECT_EQ(fechamento, liquidado ? quitacao : QStringLiteral("Por ser verdade, firmo o presente recibo."));
                EXPECT_TRUE(em(l, 3, 19).startsWith(QStringLiteral("Endereço")));
                EXPECT_TRUE(em(l, 5, 19).startsWith(QStringLiteral("Inscrição Estadual")));
                EXPECT_EQ(em(l, 5, 71), QStringLiteral("CNPJ  27.415.863/0001-86"));
                const int formas = linhaCom(l, QStringLiteral("Através das formas de Pagamento:"));
                ASSERT_GT(formas, 0) << dump(l).toStdString();
                // Boa Vista's payments by date: the settled title's, without a bank movement, then today's.
                EXPECT_TRUE(em(l, formas + 1, 1).startsWith(QStringLiteral("Tipo: Pagamento bancário")));
                EXPECT_EQ(celula(l, formas + 1, 38, 47), QStringLiteral("Documento: (0) 0"));
                EXPECT_EQ(celula(l, formas + 1, 85, 17),
                          QStringLiteral("Data: ") + QDate::currentDate().addDays(-10).toString(QStringLiteral("dd/MM/yyyy")));
                EXPECT_EQ(em(l, formas + 1, 102), QStringLiteral("Valor : 3.217,19"));
                EXPECT_EQ(celula(l, formas + 2, 38, 47), QStringLiteral("Documento: (TED) 902311"));
                if (p == 0) guarda(QStringLiteral("recibo_layout_F.txt"), l);
            } else {
                EXPECT_EQ(fechamento, quitacao);
            }
            const int vencimentos = linhaCom(l, QStringLiteral("Vencimento(s):"));
            EXPECT_EQ(vencimentos > 0 && vencimentos < 44, QLatin1String(layout) == QLatin1String("LAYOUT_E"));
            if (QLatin1String(layout) == QLatin1String("LAYOUT_E") && p == 1) {
                EXPECT_EQ(em(l, vencimentos, 18),
                          QDate::currentDate().addDays(-10).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ") +
                              QDate::currentDate().addDays(12).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ") +
                              QDate::currentDate().addDays(42).toString(QStringLiteral("dd/MM/yyyy")));
                guarda(QStringLiteral("recibo_layout_E.txt"), l);
            }
        }
    }
}

// Six payments on the day: C prints the first four, D all six in one copy;
// the purpose follows the first payment; an observation names its title once.
TEST_F(RecibosTest, LayoutCPrintsFourPaymentsAndDPrintsAll) {
    pagamento(13731, 13002, "902340", "1200.33", "Frete do lote 2 descontado");
    pagamento(13732, 13002, "902341", "800.19", "Saldo do lote 2");
    pagamento(13733, 13002, "902342", "99.99");
    const QString total = QStringLiteral("19.601,04");
    const QString banco = QStringLiteral(" do Banco 1 - BANCO DO BRASIL S.A.");
    const QStringList descricoes = {
        QStringLiteral("Pagamento bancário Nº 902311") + banco + QStringLiteral(" no valor de R$10.000,37"),
        QStringLiteral("Pagamento bancário Nº 902318") + banco + QStringLiteral(" no valor de R$5.000,11"),
        QStringLiteral("Pagamento bancário Nº 902326") + banco + QStringLiteral(" no valor de R$2.500,05"),
        QStringLiteral("Pagamento bancário Nº 902340") + banco + QStringLiteral(" no valor de R$1.200,33"),
        QStringLiteral("Pagamento bancário Nº 902341") + banco + QStringLiteral(" no valor de R$800,19"),
        QStringLiteral("Pagamento bancário Nº 902342") + banco + QStringLiteral(" no valor de R$99,99"),
    };
    for (const char* layout : {"LAYOUT_C", "LAYOUT_D"}) {
        SCOPED_TRACE(layout);
        const bool c = QLatin1String(layout) == QLatin1String("LAYOUT_C");
        const print::Document doc = imprime(QString::fromLatin1(layout), {13002, 13001},
                                            QStringLiteral("F_Preview_recibo_%1.png").arg(QLatin1Char(layout[7])));
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList l = LinhasRecibo(doc.page(0));
        guarda(QStringLiteral("recibo_layout_%1.txt").arg(QLatin1Char(layout[7])), l);
        EXPECT_EQ(em(l, 7, 87), QStringLiteral("R$ ") + total) << dump(l).toStdString();
        EXPECT_EQ(em(l, 11, 1), QStringLiteral("(dezenove mil seiscentos e um reais e quatro centavos)"));
        EXPECT_EQ(em(l, 13, 1), QStringLiteral("referente ao pagamento parcial do(s):"));
        const int formas = linhaCom(l, QStringLiteral("Através das formas de pagamento:"));
        ASSERT_GT(formas, 0);
        const int mostradas = c ? 4 : 6;
        for (int i = 0; i < mostradas; ++i) EXPECT_EQ(em(l, formas + 1 + i, 3), descricoes[i]);
        if (c) {
            EXPECT_NE(em(l, formas + 1 + mostradas, 3), descricoes[mostradas]);
        }
        EXPECT_EQ(linhaCom(l, QStringLiteral("2ª Via")) > 0, c);
        if (c) {
            const int obs = linhaCom(l, QStringLiteral("Observações:"));
            ASSERT_EQ(obs, formas + 5);
            EXPECT_EQ(em(l, obs + 1, 3), QStringLiteral("Título No. 4521/1:          Primeira parte do gado, contrato 2026/14"));
            EXPECT_EQ(em(l, obs + 2, 3), QStringLiteral("Título No. 4521/2:          Frete do lote 2 descontado"));
            EXPECT_EQ(em(l, obs + 3, 1), QStringLiteral("Saldo do lote 2"));
            EXPECT_EQ(l.value(obs + 2).left(29).trimmed(), QString());
        }
    }
}

// The day's payment that settles a title with no other payment is a total
// one; the last of several, a final one.
TEST_F(RecibosTest, ThePurposeFollowsTheFirstPaymentOfTheDay) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_PAGAR IN (13001, 13002)"));
    const print::Document final_ = imprime(QStringLiteral("LAYOUT_C"), {13001});
    EXPECT_EQ(em(LinhasRecibo(final_.page(0)), 13, 1), QStringLiteral("referente ao pagamento final do(s):"));
    lista->DBGrid1->clearSelection();
    const print::Document total = imprime(QStringLiteral("LAYOUT_D"), {13002});
    const QStringList l = LinhasRecibo(total.page(0));
    EXPECT_EQ(em(l, 13, 1), QStringLiteral("referente ao pagamento total do(s):")) << dump(l).toStdString();
    // A single payment of the title on the day carries no amount of its own.
    EXPECT_EQ(em(l, linhaCom(l, QStringLiteral("Através")) + 1, 3),
              QStringLiteral("Pagamento bancário Nº 902326 do Banco 1 - BANCO DO BRASIL S.A."));
}

// Layout A: one receipt per title, its value, additions, deductions and net
// value adding up, the value in words, and the payee's bank.
TEST_F(RecibosTest, LayoutAPrintsEachTitleWithChargesThatAddUp) {
    const print::Document doc = imprime(QStringLiteral("OUTRO"), {13001, 13003});
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList l = LinhasRecibo(doc.page(0));
    guarda(QStringLiteral("recibo_layout_A.txt"), l);
    // 13003 is three days overdue: its fine once and three days of 1,14.
    const int topo = linhaCom(l, QStringLiteral("R E C I B O"), linhaCom(l, QStringLiteral("4521/1")) + 1);
    ASSERT_GT(topo, 0) << dump(l).toStdString();
    const struct {
        const char* rotulo;
        const char* valor;
    } valores[] = {{"VALOR .....................", "3.420,00"},
                   {"ACRÉSCIMOS..........", "71,82"},
                   {"DESCONTOS...........", "0,00"},
                   {"LÍQUIDO...................", "3.491,82"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(celula(l, topo + 2 + i, 61, 27), QString::fromUtf8(valores[i].rotulo));
        EXPECT_EQ(celula(l, topo + 2 + i, 89, 2), QStringLiteral("R$"));
        EXPECT_EQ(l.value(topo + 1 + i).mid(91, 14), QString::fromUtf8(valores[i].valor).rightJustified(14));
    }
    EXPECT_EQ(em(l, topo + 7, 1), QStringLiteral("Recebemos de FRIGORÍFICO PANTANAL CARNES LTDA"));
    EXPECT_EQ(em(l, topo + 8, 1), QStringLiteral("A Importância de : (três mil quatrocentos e vinte reais)"));
    EXPECT_EQ(em(l, topo + 10, 1), QStringLiteral("Referente a: CT-881"));
    const QDate vencimento = QDate::currentDate().addDays(-3);
    static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    EXPECT_EQ(em(l, topo + 12, 61), QStringLiteral("CAMPO GRANDE, %1 de %2 de %3")
                                        .arg(vencimento.day())
                                        .arg(QString::fromUtf8(meses[vencimento.month() - 1]))
                                        .arg(vencimento.year()));
    EXPECT_EQ(em(l, topo + 17, 61), QStringLiteral("Transportadora Rio Pardo Ltda"));
    EXPECT_EQ(celula(l, topo + 20, 61, 28), QStringLiteral("CNPJ/CPF: 15.890.347/0001-24"));
    EXPECT_EQ(em(l, topo + 20, 93), QStringLiteral("FONE: (67) 3363-1922"));
    // The open instalment of Boa Vista carries its bank account.
    EXPECT_EQ(em(l, linhaCom(l, QStringLiteral("BANCO")), 1), QStringLiteral("BANCO 1       AGENCIA 3411        C/ CORRENTE 28455"));
}

// An open title of Boa Vista with the given charges, its dates counted from
// the database's day.
struct TituloEncargos {
    int chave;
    const char* numero;
    const char* valor;
    int vencimento; // days from today
    const char* multa;
    const char* mora;
    const char* taxaBoleto;
    const char* desconto;
    const char* tipoDesconto; // 'P' percent, 'V' amount
    int dataDesconto;         // days from today
};

// Layout A prints the net value the title's detail window computes on the
// same day, with its additions and deductions adding up to it: a percentage
// discount of the value (not an amount of 10), an amount discount, the slip
// fee, and a due date on Saturday paid on Monday without charges.
TEST_F(RecibosTest, LayoutAPrintsTheNetValueOfTheDetailWindow) {
    // The Monday of this week (or today, when it is one), at mid-morning.
    const QDate segunda = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
    db.setClock(QDateTime(segunda, QTime(10, 17)));
    const TituloEncargos titulos[] = {
        {9185001, "9N-PERC", "48750.00", 10, "0", "0", "3.17", "10", "P", 5},
        {9185002, "9N-VALOR", "1234.57", 10, "0", "0", "2.85", "12.34", "V", 2},
        {9185003, "9N-SABADO", "2345.67", -2, "24.69", "0.41", "0", "0", "V", 0},
        {9185004, "9N-SEXTA", "2345.67", -3, "24.69", "0.41", "0", "0", "V", 0},
        {9185005, "9N-VENCIDO", "877.13", 10, "0", "0", "1.99", "5", "P", -1},
        // Percentages whose discount falls between cents: taken to the cent once.
        {9185006, "9N-MEIO", "48750.05", 10, "0", "0", "0", "10", "P", 5},
        {9185007, "9N-SETE", "1234.55", 10, "0", "0", "0", "7", "P", 5},
        {9185008, "9N-DOIS", "99.95", 10, "0", "0", "0", "2.5", "P", 5},
    };
    for (const TituloEncargos& t : titulos) {
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                "NUMERO_TITULO, NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, ORIGEM, "
                "DATA_EMISSAO, "
                "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, CODIGO_BANCO, MULTA, MORA_DIARIA, "
                "TAXA_BOLETO, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, ABATIMENTO, DESPESAS, VALOR_PAGO, "
                "MODALIDADE_PAGAMENTO, USUARIO_CRIACAO, SITUACAO_APROVACAO, DATA_CRIACAO) "
                "VALUES (%1, 10, 10, '%2', '.', 1301, 13101, 'D', TRUNC(SYSDATE) - 20, TRUNC(SYSDATE) + %3, "
                "TRUNC(SYSDATE) + %3, %4, 1, 1, %5, %6, %7, %8, '%9', TRUNC(SYSDATE) + %10, 0, 0, 0, '00', "
                "'OPERADOR', 'A', TRUNC(SYSDATE) - 20)")
                .arg(t.chave)
                .arg(QLatin1String(t.numero))
                .arg(t.vencimento)
                .arg(QLatin1String(t.valor), QLatin1String(t.multa), QLatin1String(t.mora), QLatin1String(t.taxaBoleto),
                     QLatin1String(t.desconto), QLatin1String(t.tipoDesconto))
                .arg(t.dataDesconto));
    }
    const struct {
        const char* numero;
        const char* valor;
        const char* acrescimos;
        const char* descontos;
        const char* liquido;
    } esperados[] = {
        {"9N-PERC", "48.750,00", "3,17", "4.875,00", "43.878,17"}, // 10 % of the value, and the fee
        {"9N-VALOR", "1.234,57", "2,85", "12,34", "1.225,08"},
        {"9N-SABADO", "2.345,67", "0,00", "0,00", "2.345,67"}, // Saturday's due date runs to Monday
        {"9N-SEXTA", "2.345,67", "25,92", "0,00", "2.371,59"}, // fine and three days of 0,41
        {"9N-VENCIDO", "877,13", "1,99", "0,00", "879,12"},    // the discount date has passed
        {"9N-MEIO", "48.750,05", "0,00", "4.875,01", "43.875,04"}, // 4.875,005
        {"9N-SETE", "1.234,55", "0,00", "86,42", "1.148,13"},      // 86,4185
        {"9N-DOIS", "99,95", "0,00", "2,50", "97,45"},             // 2,49875
    };
    // The server's function agrees with the window's rule to the cent.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ZELTA_FIN.VALOR_LIQUIDO_PAGAR(9185001), "
                                            "ZELTA_FIN.VALOR_LIQUIDO_PAGAR(9185003), ZELTA_FIN.VALOR_LIQUIDO_PAGAR(9185006), "
                                            "ZELTA_FIN.VALOR_LIQUIDO_PAGAR(9185007), ZELTA_FIN.VALOR_LIQUIDO_PAGAR(9185008) "
                                            "FROM DUAL"))),
              QStringLiteral("43878.17|2345.67|43875.04|1148.13|97.45"));
    const print::Document doc = imprime(QStringLiteral("LAYOUT_A"),
                                        {9185001, 9185002, 9185003, 9185004, 9185005, 9185006, 9185007, 9185008});
    QStringList l;
    for (int p = 0; p < doc.pageCount(); ++p) l << LinhasRecibo(doc.page(p));
    guarda(QStringLiteral("recibo_layout_A_encargos.txt"), l);
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.numero);
        const int referente = linhaCom(l, QStringLiteral("Referente a: ") + QString::fromLatin1(e.numero));
        ASSERT_GT(referente, 10) << dump(l).toStdString();
        const int topo = referente - 10;
        ASSERT_TRUE(l.value(topo - 1).contains(QStringLiteral("R E C I B O"))) << dump(l).toStdString();
        const char* valores[] = {e.valor, e.acrescimos, e.descontos, e.liquido};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(l.value(topo + 1 + i).mid(91, 14), QString::fromLatin1(valores[i]).rightJustified(14)) << i;
    }
}

// A client and a supplier with the same code are two parties: their titles
// give two receipts, each listing and summing only its own titles and payments.
TEST_F(RecibosTest, AClientAndASupplierWithOneCodeGetTheirOwnReceipts) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO, "
        "CIDADE, UF) VALUES (13101, 'Casa de Carnes Taboco', 'Casa de Carnes Taboco Ltda', "
        "'52998224725', 'F', 'Rua Barão do Rio Branco', '1275', 'Aquidauana', 'MS')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "NUMERO_TITULO, "
        "NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, CODIGO_CLIENTE, ORIGEM, DATA_EMISSAO, "
        "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, CODIGO_BANCO, MULTA, MORA_DIARIA, DESCONTO, "
        "ABATIMENTO, DESPESAS, VALOR_PAGO, TIPO_DESCONTO, MODALIDADE_PAGAMENTO, USUARIO_CRIACAO, SITUACAO_APROVACAO, "
        "DATA_CRIACAO) VALUES (9185011, 10, 10, 'DEV-0077', '.', 1301, NULL, 13101, 'D', TRUNC(SYSDATE) - 4, "
        "TRUNC(SYSDATE) + 6, TRUNC(SYSDATE) + 6, 731.29, 1, 1, 0, 0, 0, 0, 0, 0, 'P', '00', 'OPERADOR', 'A', "
        "TRUNC(SYSDATE) - 4)"));
    pagamento(9185021, 9185011, "903117", "731.29");
    const print::Document doc = imprime(QStringLiteral("LAYOUT_B"), {9185011, 13001});
    ASSERT_EQ(doc.pageCount(), 2);
    const struct {
        const char* nome;
        const char* valor;
        const char* titulos;
        const char* cgc;
    } esperados[] = {
        {"Agropecuária Boa Vista Ltda", "15.000,48", "4521/1", nullptr},
        {"Casa de Carnes Taboco Ltda", "731,29", "DEV-0077", "529.982.247-25"},
    };
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const QStringList l = LinhasRecibo(doc.page(p));
        EXPECT_EQ(em(l, 7, 71), QStringLiteral("Valor Recebido  R$ ") + QString::fromUtf8(esperados[p].valor))
            << dump(l).toStdString();
        EXPECT_EQ(em(l, 14, 1), QStringLiteral("Título(s):       ") + QString::fromLatin1(esperados[p].titulos));
        const int nome = linhaCom(l, QStringLiteral("Nome"));
        EXPECT_EQ(em(l, nome, 12), QString::fromUtf8(esperados[p].nome));
        if (esperados[p].cgc) {
            EXPECT_TRUE(dump(l).contains(QString::fromLatin1(esperados[p].cgc)));
        }
    }
    // The joined texts of the server keep the two parties apart too.
    for (int chave : {9185011, 13001})
        db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, %1)").arg(chave));
    EXPECT_EQ(render(db.rows(
                  QStringLiteral("SELECT ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(13101, NULL, 'C'), "
                                 "ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(13101, NULL, 'F') FROM DUAL"))),
              QStringLiteral("DEV-0077|4521/1"));
}

// A payment keeps its settlement kind as text: a kind of its own ("PAR",
// title 13033 of the demo) stops no receipt, and a zero-padded "01" is kind 1.
TEST_F(RecibosTest, SettlementKindsAreComparedAsText) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) "
                       "VALUES (1, 'Pagamento em cheque', 'C', 1)"));
    carregaDemo(db, QStringLiteral("13_titulos_pagar_encargos.sql"));
    for (const char* layout : {"LAYOUT_C", "LAYOUT_D"}) {
        SCOPED_TRACE(layout);
        // Only "PAR" payments: none of a paying kind, said so instead of a conversion error.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_RECIBO_PAGAR = '%1'").arg(QLatin1String(layout)));
        if (!lista) {
            abre();
            lista->CheckBox3->setChecked(true);
            lista->CheckBox2->setChecked(true);
        }
        lista->B_PesquisaClick();
        posiciona(13033);
        lista->DBGrid1->clearSelection();
        lista->DBGrid1->selectRow(lista->Q_TituloPagar.currentRow(), true);
        dialogs.expect(QStringLiteral("Não existe Pagamento nesta data!"));
        click(*lista, QStringLiteral("B_Recibo"));
        dialogs.verify();
        lista->DBGrid1->clearSelection();
    }
    // A zero-padded kind 1 pays: the day's receipt finds it and names the kind.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, "
        "VALOR_PAGO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO) "
        "VALUES (9185031, 13033, TRUNC(SYSDATE), 411.73, 411.73, '01', 1)"));
    for (const char* layout : {"LAYOUT_C", "LAYOUT_D"}) {
        SCOPED_TRACE(layout);
        lista->DBGrid1->clearSelection();
        const print::Document doc = imprime(QString::fromLatin1(layout), {13033});
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList l = LinhasRecibo(doc.page(0));
        EXPECT_EQ(em(l, 7, 87), QStringLiteral("R$ 411,73")) << dump(l).toStdString();
        const int formas = linhaCom(l, QStringLiteral("Através das formas de pagamento:"));
        ASSERT_GT(formas, 0);
        EXPECT_TRUE(em(l, formas + 1, 3).startsWith(QStringLiteral("Pagamento em cheque"))) << dump(l).toStdString();
    }
}

// What a supplier was paid counts a reversed payment once for the movement it
// reversed and once, negative, for the movement the reversal made, and adds
// the amounts of the occurrences that pay part of a title (a rebate of 120,37).
TEST_F(RecibosTest, ReversalsCancelOutAndPayingOccurrencesAdd) {
    carregaDemo(db, QStringLiteral("66_ocorrencias_titulos_pagar.sql"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
                           "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, CODIGO_EMPRESA) "
                           "VALUES (13741, 13502, TRUNC(SYSDATE) - 5, 'TED', '902290', 'P', 1000.13, 10)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
                           "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, CODIGO_EMPRESA) "
                           "VALUES (13742, 13502, TRUNC(SYSDATE) - 4, 'EST', '902291', 'P', 1000.13, 10)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, DATA, USUARIO, DATA_CRIACAO, "
                           "ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO) "
                           "VALUES (13751, TRUNC(SYSDATE) - 4, 'OPERADOR', SYSDATE, 13741, 13742)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO, "
                           "SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO) "
                           "VALUES (13752, 13751, 13002, '1361', 1000.13, 1000.13)"));
    const print::Document doc = imprime(QStringLiteral("LAYOUT_F"), {13002});
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList l = LinhasRecibo(doc.page(0));
    EXPECT_EQ(em(l, 7, 87), QStringLiteral("R$ 2.620,42")) << dump(l).toStdString();
    EXPECT_EQ(em(l, 11, 1), QStringLiteral("(dois mil seiscentos e vinte reais e quarenta e dois centavos)"));
    const int formas = linhaCom(l, QStringLiteral("Através das formas de Pagamento:"));
    ASSERT_GT(formas, 0);
    const QString dia = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const struct {
        const char* tipo;
        const char* documento;
        QString data;
        const char* valor;
    } linhas[] = {
        {"Tipo: Abatimento concedido", "Documento: (OCOR.)", QStringLiteral("03/11/2026"), "Valor : 120,37"},
        {"Tipo: Pagamento bancário", "Documento: (TED) 902290", QDate::currentDate().addDays(-5).toString(QStringLiteral("dd/MM/yyyy")),
         "Valor : 1.000,13"},
        {"Tipo: Pagamento bancário", "Documento: (EST) 902291", QDate::currentDate().addDays(-4).toString(QStringLiteral("dd/MM/yyyy")),
         "Valor : -1.000,13"},
        {"Tipo: Pagamento bancário", "Documento: (TED) 902326", dia, "Valor : 2.500,05"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(celula(l, formas + 1 + i, 1, 36), QString::fromUtf8(linhas[i].tipo));
        EXPECT_EQ(celula(l, formas + 1 + i, 38, 47), QString::fromUtf8(linhas[i].documento));
        EXPECT_EQ(celula(l, formas + 1 + i, 85, 17), QStringLiteral("Data: ") + linhas[i].data);
        EXPECT_EQ(em(l, formas + 1 + i, 102), QString::fromUtf8(linhas[i].valor));
    }
    EXPECT_EQ(em(l, formas + 5, 1), QString());
}

// A title nobody paid prints nothing; the keys stay selected.
TEST_F(RecibosTest, ATitleWithoutPaymentsPrintsNothing) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_B'"));
    abre();
    lista->CheckBox3->setChecked(true);
    lista->B_PesquisaClick();
    posiciona(13003);
    lista->DBGrid1->selectRow(lista->Q_TituloPagar.currentRow(), true);
    dialogs.expect(QStringLiteral("Não existe pagamento para o título CT-881!"));
    click(*lista, QStringLiteral("B_Recibo"));
    dialogs.verify();
    EXPECT_EQ(runner.shown().size(), 0);
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"))), QStringLiteral("13003"));
}

// The receipt's joined texts cover the supplier's selected titles; a day's
// layout keeps only those paid on the day, and no date finds none.
TEST_F(RecibosTest, TheJoinedTextsFollowTheDayOfTheReceipt) {
    tituloLiquidadoBoaVista();
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_C'"));
    for (int chave : {13001, 13002, 13021})
        db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, %1)").arg(chave));
    const auto texto = [&](const char* funcao, const QString& data) {
        return render(db.rows(QStringLiteral("SELECT ZELTA_FIN.PKG_TITULO_PAGAR.%1(13101, %2) FROM DUAL")
                                  .arg(QLatin1String(funcao), data)));
    };
    EXPECT_EQ(texto("CONCATENA_NUMERO_TITULO", QStringLiteral("TRUNC(SYSDATE)")), QStringLiteral("4521/1, 4521/2"));
    EXPECT_EQ(texto("CONCATENA_NUMERO_TITULO", QStringLiteral("TRUNC(SYSDATE) - 10")), QStringLiteral("4388/3"));
    EXPECT_EQ(texto("CONCATENA_DATA_EMISSAO", QStringLiteral("TRUNC(SYSDATE)")),
              QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy")));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_B'"));
    EXPECT_EQ(texto("CONCATENA_NUMERO_TITULO", QStringLiteral("NULL")), QStringLiteral("4388/3, 4521/1, 4521/2"));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ZELTA.FORMATA_CPF('52998224725'), ZELTA.FORMATA_CPF('123') FROM DUAL"))),
              QStringLiteral("529.982.247-25|123"));
}

} // namespace
} // namespace zelta::test
