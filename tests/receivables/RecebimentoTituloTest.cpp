// The settlement of a goods return's titles, opened as the return wizard
// opens it, on the demo's three open titles of Rede Carnes Nobres: the
// direct settlement confirmed in the detail dialog, the full return's zeros,
// the kind a collection species forbids, the bank deposit of two titles, the
// cheques, the conversion into new titles, and two clerks on one database
// file, neither settling a title twice nor committing the other's work.
#include "frame/U_ConfiguraPortaSerial.h"
#include "tests/receivables/PseudoTerminal.h"
#include <termios.h>
#include "platform/core/WriteLockWatch.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "receivables/U_DevolucaoMercadoria.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Cheque.h"
#include "receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Conversao.h"
#include "receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// The demo's titles: 96401 (4.817,35, twelve days overdue, fine 2% and 1,61 a
// day), 96402 (2.963,47, early-payment discount of 1,5% for five more days
// and an abatement of 37,15) and 96403 (2.963,46, due in seven weeks).
constexpr int kAtrasado = 96401, kComDesconto = 96402, kEmDia = 96403;
// Settlement kinds of the demo: "A Vista", bank deposit, cheques, payroll (forbidden for the Itaú slips),
// conversion into new titles.
constexpr int kAVista = 6401, kBanco = 6402, kCheque = 6403, kFolha = 6404, kConversao = 6406;

class RecebimentoTitulo : public BibliotecaReceber {
protected:
    RecebimentoTitulo() = default;
    explicit RecebimentoTitulo(std::unique_ptr<db::oracompat::EmbeddedConnection> s)
        : BibliotecaReceber(std::move(s)) {}
    void SetUp() override {
        BibliotecaReceber::SetUp();
        carregaTodaDemo();
        devolucao.CodigoCliente = 2003;
        devolucao.CodigoEmpresa = 10;
        devolucao.SqlTitulosAbertos = SqlTitulosAbertosDevolucao();
        F_DevolucaoMercadoria = &devolucao;
    }
    void TearDown() override {
        F_DevolucaoMercadoria = nullptr;
        BibliotecaReceber::TearDown();
    }
    // The wizard's "&Baixa Título"; `acao` plays the clerk in the settlement window.
    void abre(std::function<void(TF_Recebimento_Titulo&)> acao) {
        runner.expectForm<TF_Recebimento_Titulo>([acao](TF_Recebimento_Titulo& f) {
            acao(f);
            f.close();
        });
        B_BaixaTituloClick(nullptr);
    }
    static void escolheTipo(TF_Recebimento_Titulo& f, int tipo) {
        f.Edit3->setText(QString::number(tipo));
        ASSERT_TRUE(f.Edit3Exit());
    }
    static void vaiPara(TF_Recebimento_Titulo& f, int titulo) {
        ASSERT_TRUE(f.Q_Titulo_Aberto.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo)) << titulo;
    }
    static void seleciona(TF_Recebimento_Titulo& f, std::initializer_list<int> titulos) {
        f.DBGrid3->clearSelection();
        for (int t : titulos) {
            vaiPara(f, t);
            f.DBGrid3->selectRow(f.Q_Titulo_Aberto.currentRow());
        }
    }
    // The listed titles of this story (the customer has older open titles of the demo too).
    QString listados(TF_Recebimento_Titulo& f) {
        QStringList s;
        for (f.Q_Titulo_Aberto.first(); !f.Q_Titulo_Aberto.eof(); f.Q_Titulo_Aberto.next())
            if (f.Q_Titulo_Aberto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger() / 100 == 964)
                s << f.Q_Titulo_Aberto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asString();
        return s.join(QLatin1Char(','));
    }
    QString recebimentosFatura() {
        return render(db.rows(QStringLiteral(
            "SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,"
            " DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2"
            "  FROM ZELTA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 96401 AND 96403"
            " ORDER BY SEQUENCIAL_RECEBIMENTO_FATURA")));
    }

    // The conversion's new titles of the customer: origin "D", numbered by their key.
    QString titulosNovos() {
        return render(db.rows(QStringLiteral(
            "SELECT T.VALOR, E.CODIGO_ESPECIE, T.CODIGO_EMPENHO, T.CODIGO_EMPRESA_LOCAL, T.NUMERO_TITULO_BANCO"
            "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.ESPECIE_TITULO E"
            " WHERE E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO AND T.CODIGO_CLIENTE = 2003"
            "   AND T.ORIGEM = 'D' AND T.NUMERO_TITULO = TO_CHAR(T.SEQUENCIAL_TITULO_RECEBER)"
            " ORDER BY T.SEQUENCIAL_TITULO_RECEBER")));
    }
    int conversoes() {
        return db
            .value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CONVERSAO_TITULO_RECEBER WHERE CODIGO_CLIENTE = 2003"
                                  " AND CODIGO_TIPO_BAIXA = 6406"))
            .toInt();
    }
    // "&Adiciona" in the conversion: checks the proposed value, types `valor` and saves.
    void adicionaTitulo(TF_Recebimento_Titulo_Conversao& d, const char* proposto, const char* valor) {
        runner.expectForm<TF_Recebimento_Titulo_Conversao_Detalhe>(
            [proposto, valor](TF_Recebimento_Titulo_Conversao_Detalhe& c) {
                EXPECT_EQ(c.MainTable->fieldByName("VALOR").asDecimal(),
                          core::Decimal::parse(QString::fromLatin1(proposto)));
                c.MainTable->fieldByName("DATA_VENCIMENTO_ORIGINAL").setValue(QDateTime(QDate(2026, 3, 5), QTime()));
                c.DBDateEdit_VencimentoOriginalExit();
                typeInto(c, QStringLiteral("DBEdit_Valor"), QString::fromLatin1(valor));
                ASSERT_TRUE(click(c, QStringLiteral("B_Grava")));
            });
        ASSERT_TRUE(click(d, QStringLiteral("b_adiciona")));
    }

    TF_DevolucaoMercadoria devolucao;
};

// A direct settlement of the overdue title: the work row takes the company's
// defaults (fine and interest into addition 1, net = the server's updated
// value), "&Grava" confirms it, the settlement is recorded with a key of its
// own and the settled title leaves the list.
TEST_F(RecebimentoTitulo, DirectSettlementConfirmedInTheDetailIsRecordedAndTheTitleLeavesTheList) {
    abre([this](TF_Recebimento_Titulo& f) {
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Rede Carnes Nobres S.A."));
        EXPECT_FALSE(f.Edit2->isEnabled());
        EXPECT_EQ(listados(f), QStringLiteral("96401,96402,96403"));
        escolheTipo(f, kAVista);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Recebimento_Titulo.png")));
        vaiPara(f, kAtrasado);
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            const db::DataSet& w = *d.MainTable;
            // 2% of 4.817,35 = 96,347 and 12 days of 1,61 = 19,32.
            EXPECT_EQ(w.fieldByName("VALOR_BRUTO").asDecimal(), core::Decimal::parse(QStringLiteral("4817.35")));
            EXPECT_EQ(w.fieldByName("ACRESCIMO1").asDecimal(), core::Decimal::parse(QStringLiteral("115.67")));
            EXPECT_EQ(w.fieldByName("VALOR_LIQUIDO").asDecimal(), core::Decimal::parse(QStringLiteral("4933.02")));
            EXPECT_EQ(d.DBEdit11->text(), QStringLiteral("3311"));
            EXPECT_TRUE(d.ZozazoDBDateTimeEdit1->isEnabled());
            EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe.png")));
            ASSERT_TRUE(click(d, QStringLiteral("B_Grava")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(listados(f), QStringLiteral("96402,96403"));
    });
    EXPECT_EQ(recebimentosFatura(), QStringLiteral("96401|6401|4817.35|4933.02|115.67|0|0|0|6401|0|0|0"));
    EXPECT_GE(db.value(QStringLiteral("SELECT MIN(SEQUENCIAL_RECEBIMENTO_FATURA) FROM ZELTA_FIN.RECEBIMENTO_FATURA"
                                      " WHERE SEQUENCIAL_TITULO_RECEBER = 96401"))
                  .toInt(),
              1000);
    EXPECT_FALSE(db.value(QStringLiteral("SELECT DATA_BAIXA FROM ZELTA_FIN.TITULO_RECEBER"
                                         " WHERE SEQUENCIAL_TITULO_RECEBER = 96401"))
                     .isNull());
}

// Each title settled on its own, its work row checked in the detail and its
// recorded row afterwards: net = gross + additions - discounts to the cent.
// The overdue title carries a daily interest of four decimals, as billing
// stores it (19.894,98 at 2% and 6,5621 a day for 12 days: 397,90 + 78,75);
// the discounted one gives its early-payment discount and abatement off the net.
TEST_F(RecebimentoTitulo, DirectSettlementsAddUpToTheCentWithFourDecimalInterestAndDiscounts) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR = 19894.98, MULTA = 2, MORA_DIARIA = 6.5621"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = 96401"));
    const struct {
        int titulo;
        const char *bruto, *acrescimos, *descontos, *liquido;
    } casos[] = {
        {kAtrasado, "19894.98", "476.65", "0", "20371.63"},
        {kComDesconto, "2963.47", "0", "81.60", "2881.87"},
        {kEmDia, "2963.46", "0", "0", "2963.46"},
    };
    auto dec = [](const char* v) { return core::Decimal::parse(QString::fromLatin1(v)); };
    abre([&](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kAVista);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.titulo);
            vaiPara(f, c.titulo);
            runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
                const db::DataSet& w = *d.MainTable;
                EXPECT_EQ(w.fieldByName("VALOR_BRUTO").asDecimal(), dec(c.bruto));
                EXPECT_EQ(w.fieldByName("ACRESCIMO1").asDecimal() + w.fieldByName("ACRESCIMO2").asDecimal(),
                          dec(c.acrescimos));
                EXPECT_EQ(w.fieldByName("DESCONTO1").asDecimal() + w.fieldByName("DESCONTO2").asDecimal(),
                          dec(c.descontos));
                EXPECT_EQ(w.fieldByName("VALOR_LIQUIDO").asDecimal(), dec(c.liquido));
                ASSERT_TRUE(click(d, QStringLiteral("B_Grava")));
            });
            ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        }
        EXPECT_EQ(listados(f), QString());
    });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        const QVariantList r =
            db.rows(QStringLiteral("SELECT VALOR_BRUTO, NVL(ACRESCIMO1, 0) + NVL(ACRESCIMO2, 0),"
                                   " NVL(DESCONTO1, 0) + NVL(DESCONTO2, 0), VALOR_LIQUIDO,"
                                   " ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER, SYSDATE)"
                                   "  FROM ZELTA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(c.titulo))
                .value(0);
        ASSERT_EQ(r.size(), 5);
        const core::Decimal bruto = core::Decimal::fromVariant(r[0]), acrescimos = core::Decimal::fromVariant(r[1]),
                            descontos = core::Decimal::fromVariant(r[2]), liquido = core::Decimal::fromVariant(r[3]);
        EXPECT_EQ(liquido, dec(c.liquido));
        EXPECT_EQ(bruto + acrescimos - descontos, liquido);
        // Settled by its gross value: nothing stays open, nothing is owed back.
        EXPECT_EQ(core::Decimal::fromVariant(r[4]), core::Decimal(0));
    }
}

// A full return settles with zeros and no accounts; "&Sair" in the detail
// writes nothing but the work row.
TEST_F(RecebimentoTitulo, FullReturnWritesZerosAndLeavingTheDetailWritesNothing) {
    devolucao.DevolucaoIntegral = true;
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kAVista);
        vaiPara(f, kComDesconto);
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>(
            [](TF_Recebimento_Titulo_Banco_Detalhe& d) { ASSERT_TRUE(click(d, QStringLiteral("B_Sair"))); });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(recebimentosFatura(), QString());
        vaiPara(f, kAtrasado);
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            EXPECT_EQ(d.MainTable->fieldByName("VALOR_LIQUIDO").asDecimal(), core::Decimal(0));
            ASSERT_TRUE(click(d, QStringLiteral("B_Grava")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
    });
    EXPECT_EQ(recebimentosFatura(), QStringLiteral("96401|6401|0|0|0|0|0|0|0|0|0|0"));
}

// The payroll kind may not settle an Itaú slip: refused for the slip title,
// allowed for a title of no collection species.
TEST_F(RecebimentoTitulo, AKindForbiddenForTheSpeciesOfTheTitleBeingSettledIsRefused) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kFolha);
        vaiPara(f, kAtrasado);
        dialogs
            .expect(QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
                                   "título(s): 12398/2!"))
            .type(ui::mtInformation);
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        vaiPara(f, kEmDia);
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>(
            [](TF_Recebimento_Titulo_Banco_Detalhe& d) { ASSERT_TRUE(click(d, QStringLiteral("B_Sair"))); });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        // "&Detalhes" shows the listed title, only to be looked at.
        vaiPara(f, kEmDia);
        runner.expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [](QDialog& d) {
            auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(d);
            EXPECT_EQ(t.MainTable->fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), kEmDia);
            EXPECT_FALSE(t.B_Grava->isEnabled());
            ASSERT_TRUE(click(d, QStringLiteral("B_Sair")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_detalhes")));
    });
    EXPECT_EQ(recebimentosFatura(), QString());
}

// Two titles deposited at once: "DIVERSOS", the kind's account and history,
// one movement of the net total and one settlement row per title.
TEST_F(RecebimentoTitulo, BankDepositOfTwoTitlesIsOneMovementOfTheNetTotal) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kBanco);
        seleciona(f, {kComDesconto, kEmDia});
        runner.expectForm<TF_Recebimento_Titulo_Banco>([](TF_Recebimento_Titulo_Banco& b) {
            EXPECT_EQ(b.Edit7->text(), QStringLiteral("DIVERSOS"));
            EXPECT_EQ(b.Edit3->text(), QStringLiteral("61420"));
            EXPECT_EQ(b.Label12->text(), QStringLiteral("PANTANAL MOVIMENTO ITAÚ"));
            EXPECT_EQ(b.Edit5->text(), QStringLiteral("120"));
            EXPECT_EQ(b.Edit6->text(), QStringLiteral("11"));
            // 96402 less its discount lines: 2.963,47 - 44,45 - 37,15 = 2.881,87.
            EXPECT_EQ(b.Label9->text(), QStringLiteral("5.845,33"));
            EXPECT_EQ(b.DBGrid1->dataSet()->recordCount(), 2);
            EXPECT_TRUE(salvaArtefato(b, QStringLiteral("TF_Recebimento_Titulo_Banco.png")));
            ASSERT_TRUE(click(b, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(listados(f), QStringLiteral("96401"));
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE, CODIGO_HISTORICO, ORIGEM, VALOR,"
                                            " DOCUMENTO, CODIGO_EMPRESA FROM ZELTA_FIN.MOVIMENTO_BANCARIO"
                                            " WHERE SEQUENCIAL_CONTA_CORRENTE = 34150"))),
              QStringLiteral("34150|120|R|5845.33|DIVERSOS|10"));
    // 96402: the discount of 1,5% until its day (44,45) and the abatement (37,15) in their lines, and
    // off the net: what the payer pays is gross less discounts.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_BRUTO, R.VALOR_LIQUIDO, R.DESCONTO1, R.DESCONTO2"
                  "  FROM ZELTA_FIN.RECEBIMENTO_TITULO R, ZELTA_FIN.MOVIMENTO_BANCARIO M"
                  " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO"
                  "   AND M.SEQUENCIAL_CONTA_CORRENTE = 34150"
                  " ORDER BY 1"))),
              QStringLiteral("96402|2963.47|2881.87|44.45|37.15;96403|2963.46|2963.46|0|0"));
}

// The clerk enters one cheque in the cheque window, typed as on the paper.
void digitaCheque(TestModalRunner& runner, const char* banco, const char* agencia, const char* conta,
                  const char* numero, const char* valor, bool picture = false) {
    runner.expectForm<TF_Recebimento_Titulo_Cheque_Detalhe>([=](TF_Recebimento_Titulo_Cheque_Detalhe& c) {
        typeInto(c, QStringLiteral("DBEdit1"), QString::fromLatin1(banco));
        typeInto(c, QStringLiteral("DBEdit2"), QString::fromLatin1(agencia));
        typeInto(c, QStringLiteral("DBEdit3"), QString::fromLatin1(conta));
        typeInto(c, QStringLiteral("DBEdit5"), QString::fromLatin1(numero));
        typeInto(c, QStringLiteral("DBEdit6"), QString::fromLatin1(valor));
        typeInto(c, QStringLiteral("DBDateEdit1"),
                 QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        typeInto(c, QStringLiteral("DBEdit7"), QStringLiteral("Rede Carnes Nobres S.A."));
        if (picture) {
            EXPECT_TRUE(test::salvaArtefato(c, QStringLiteral("TF_Recebimento_Titulo_Cheque_Detalhe.png")));
        }
        ASSERT_TRUE(click(c, QStringLiteral("B_Grava")));
    });
}

// One title paid with three cheques: sums that differ by a cent are refused,
// nothing is written before OK, and OK writes the cheques, one settlement
// row and a link per cheque.
TEST_F(RecebimentoTitulo, OneTitlePaidByThreeChequesWritesOneSettlementAndThreeLinksOnOk) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kCheque);
        vaiPara(f, kEmDia);
        runner.expectForm<TF_Recebimento_Titulo_Cheque>([this](TF_Recebimento_Titulo_Cheque& d) {
            EXPECT_EQ(d.Edit3->text(), QStringLiteral("61438"));
            // The kind's account may not be changed.
            EXPECT_FALSE(d.Edit3->isEnabled());
            EXPECT_FALSE(d.b_conta->isEnabled());
            EXPECT_EQ(d.Label12->text(), QStringLiteral("PANTANAL CAIXA CHEQUES"));
            EXPECT_EQ(d.Label_Total->text(), QStringLiteral("2.963,46"));
            digitaCheque(runner, "341", "0810", "104233", "000871", "1000,00", true);
            ASSERT_TRUE(click(d, QStringLiteral("SpeedButton1")));
            digitaCheque(runner, "341", "0810", "104233", "000872", "1000,00");
            ASSERT_TRUE(click(d, QStringLiteral("SpeedButton1")));
            digitaCheque(runner, "237", "1432", "558102", "004410", "963,45");
            ASSERT_TRUE(click(d, QStringLiteral("SpeedButton1")));
            EXPECT_EQ(d.Label_Total_Cheque->text(), QStringLiteral("2.963,45"));
            EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CHEQUE_PRE WHERE CODIGO_CLIENTE = 2003"))
                          .toInt(),
                      0);
            dialogs
                .expect(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes "
                                       "!\rProcessamento Cancelado."))
                .type(ui::mtWarning);
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
            runner.expectForm<TF_Recebimento_Titulo_Cheque_Detalhe>([](TF_Recebimento_Titulo_Cheque_Detalhe& c) {
                EXPECT_EQ(c.MainTable->fieldByName("NUMERO_CHEQUE").asString(), QStringLiteral("004410"));
                typeInto(c, QStringLiteral("DBEdit6"), QStringLiteral("963,46"));
                ASSERT_TRUE(click(c, QStringLiteral("B_Grava")));
            });
            // The clerk picks the third cheque in the list.
            ASSERT_TRUE(
                F_Recebimento_Titulo->Q_Cheque_Pre.locate(QStringLiteral("NUMERO_CHEQUE"), QStringLiteral("004410")));
            ASSERT_TRUE(click(d, QStringLiteral("SpeedButton2")));
            EXPECT_EQ(d.Label_Total_Cheque->text(), QStringLiteral("2.963,46"));
            EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Recebimento_Titulo_Cheque.png")));
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(listados(f), QStringLiteral("96401,96402"));
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_BANCO, NUMERO_CHEQUE, VALOR, CODIGO_CLIENTE,"
                                            " SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA FROM ZELTA_FIN.CHEQUE_PRE"
                                            " WHERE CODIGO_CLIENTE = 2003 ORDER BY NUMERO_CHEQUE"))),
              QStringLiteral("341|000871|1000|2003|34151|34100;341|000872|1000|2003|34151|34100;"
                             "237|004410|963.46|2003|34151|NULL"));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_LIQUIDO, COUNT(*)"
                                            "  FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE R,"
                                            "       ZELTA_FIN.LINK_RECEBIMENTO_CHEQUE L"
                                            " WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE"
                                            "   AND R.SEQUENCIAL_TITULO_RECEBER BETWEEN 96401 AND 96403"
                                            " GROUP BY R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_LIQUIDO"))),
              QStringLiteral("96403|2963.46|3"));
}

// Two titles take one cheque ("Adiciona" closes after it); Cancel writes nothing.
TEST_F(RecebimentoTitulo, TwoTitlesTakeOneChequeAndCancelLeavesNoCheque) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kCheque);
        seleciona(f, {kComDesconto, kEmDia});
        runner.expectForm<TF_Recebimento_Titulo_Cheque>([this](TF_Recebimento_Titulo_Cheque& d) {
            runner.expectForm<TF_Recebimento_Titulo_Cheque_Detalhe>([](TF_Recebimento_Titulo_Cheque_Detalhe& c) {
                // The net total: 96402 less its discounts, and 96403.
                EXPECT_EQ(c.MainTable->fieldByName("VALOR").asDecimal(),
                          core::Decimal::parse(QStringLiteral("5845.33")));
                typeInto(c, QStringLiteral("DBEdit1"), QStringLiteral("341"));
                typeInto(c, QStringLiteral("DBEdit5"), QStringLiteral("000873"));
                ASSERT_TRUE(click(c, QStringLiteral("B_Grava")));
            });
            ASSERT_TRUE(click(d, QStringLiteral("SpeedButton1")));
            EXPECT_FALSE(d.SpeedButton1->isEnabled());
            ASSERT_TRUE(click(d, QStringLiteral("B_Cancela")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CHEQUE_PRE WHERE CODIGO_CLIENTE = 2003")).toInt(),
              0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"
                                      " WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 96401 AND 96403"))
                  .toInt(),
              0);
}

// A keyboard reader types the line with its delimiters into the line field:
// leaving it fills bank, agency, cheque and account; a line of 29 digits is
// refused on a new cheque.
TEST_F(RecebimentoTitulo, AKeyboardReadersLineFillsTheChequeAndAShortLineIsRefused) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_LEITOR_CHEQUE = 1"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR)"
                           " VALUES (10, :ESTACAO, 'L')"),
            params({{QStringLiteral("ESTACAO"), NomeEstacao().toUpper()}}));
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kCheque);
        vaiPara(f, kEmDia);
        runner.expectForm<TF_Recebimento_Titulo_Cheque>([this](TF_Recebimento_Titulo_Cheque& d) {
            runner.expectForm<TF_Recebimento_Titulo_Cheque_Detalhe>([this](TF_Recebimento_Titulo_Cheque_Detalhe& c) {
                dialogs.expect(QStringLiteral("Quantidade de caracteres inválida para o código de barras !"))
                    .type(ui::mtError);
                c.DBEdit4->setText(QStringLiteral("<34108105<0180000871>10420610423:"));
                EXPECT_THROW(c.DBEdit4Exit(), Exception);
                c.DBEdit4->setText(QStringLiteral("<34108105<0180000871>104206104233:"));
                c.DBEdit4Exit();
                const db::DataSet& r = *c.MainTable;
                EXPECT_EQ(r.fieldByName("CODIGO_BARRA").asString(), QStringLiteral("341081050180000871104206104233"));
                EXPECT_EQ(r.fieldByName("CODIGO_BANCO").asString(), QStringLiteral("341"));
                EXPECT_EQ(r.fieldByName("CODIGO_AGENCIA").asString(), QStringLiteral("0810"));
                EXPECT_EQ(r.fieldByName("NUMERO_CHEQUE").asString(), QStringLiteral("000087"));
                EXPECT_EQ(r.fieldByName("NUMERO_CONTA").asString(), QStringLiteral("610423"));
                ASSERT_TRUE(click(c, QStringLiteral("B_Sair")));
            });
            ASSERT_TRUE(click(d, QStringLiteral("SpeedButton1")));
            ASSERT_TRUE(click(d, QStringLiteral("B_Cancela")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
    });
}

// "Configurar" of a serial reader: the port is closed while its settings
// dialog is up, the dialog starts from the settings the port was opened
// with, and the port opens again with the chosen ones (a cancelled dialog
// reopens it as it was). The port is a pseudo-terminal.
TEST_F(RecebimentoTitulo, TheSerialReadersSettingsChangeThroughItsDialog) {
    ParPseudoTerminal par;
    ASSERT_FALSE(par.secundario.isEmpty());
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_LEITOR_CHEQUE = 1"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
                       "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                       "CONTROLE_FLUXO_LEITOR) VALUES (10, :ESTACAO, 'S', :PORTA, 4800, 8, '1', 'Nenhum', 'Nenhum')"),
        params({{QStringLiteral("ESTACAO"), NomeEstacao().toUpper()}, {QStringLiteral("PORTA"), par.secundario}}));
    auto velocidade = [&] {
        const int fd = ::open(par.secundario.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios t{};
        const bool lido = fd >= 0 && ::tcgetattr(fd, &t) == 0;
        if (fd >= 0) ::close(fd);
        return std::pair{lido ? ::cfgetospeed(&t) : speed_t(B0), lido && (t.c_cflag & CSTOPB)};
    };
    abre([&](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kCheque);
        vaiPara(f, kEmDia);
        runner.expectForm<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
            runner.expectForm<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe& c) {
                ASSERT_TRUE(c.B_Porta->isVisible());
                ASSERT_TRUE(c.ComPort.aberto());
                EXPECT_EQ(c.Leitor->toolTip(), QStringLiteral("Leitor Ativado"));
                EXPECT_EQ(velocidade(), (std::pair{speed_t(B4800), false}));
                runner.expectForm<TF_ConfiguraPortaSerial>([&](TF_ConfiguraPortaSerial& p) {
                    EXPECT_FALSE(c.ComPort.aberto());
                    EXPECT_EQ(c.Leitor->toolTip(), QStringLiteral("Leitor Desativado"));
                    EXPECT_EQ(p.cbPorta->currentText(), par.secundario);
                    EXPECT_EQ(p.cbVelocidade->currentText(), QStringLiteral("4800"));
                    EXPECT_EQ(p.cbBitsDados->currentText(), QStringLiteral("8"));
                    EXPECT_EQ(p.cbParidade->currentText(), QStringLiteral("Nenhum"));
                    EXPECT_EQ(p.cbFluxo->currentText(), QStringLiteral("Nenhum"));
                    EXPECT_TRUE(salvaArtefato(p, QStringLiteral("TF_ConfiguraPortaSerial.png")));
                    p.cbVelocidade->setCurrentText(QStringLiteral("9600"));
                    p.cbParada->setCurrentText(QStringLiteral("2"));
                    ASSERT_TRUE(click(p, QStringLiteral("B_OK")));
                });
                ASSERT_TRUE(click(c, QStringLiteral("B_Porta")));
                runner.verify();
                EXPECT_TRUE(c.ComPort.aberto());
                EXPECT_EQ(c.Leitor->toolTip(), QStringLiteral("Leitor Ativado"));
                EXPECT_EQ(c.ComPort.configuracao().velocidade, 9600);
                EXPECT_EQ(velocidade(), (std::pair{speed_t(B9600), true}));
                // Cancelled: the port opens again as it was.
                runner.expectForm<TF_ConfiguraPortaSerial>([&](TF_ConfiguraPortaSerial& p) {
                    EXPECT_EQ(p.cbVelocidade->currentText(), QStringLiteral("9600"));
                    p.cbVelocidade->setCurrentText(QStringLiteral("2400"));
                    ASSERT_TRUE(click(p, QStringLiteral("B_Cancela")));
                });
                ASSERT_TRUE(click(c, QStringLiteral("B_Porta")));
                runner.verify();
                EXPECT_TRUE(c.ComPort.aberto());
                EXPECT_EQ(velocidade(), (std::pair{speed_t(B9600), true}));
                // A packet of the reader still reaches the cheque.
                showActive(c);
                par.envia(QByteArray("\x02<34108105<0180000871>104206104233:\x03"));
                EXPECT_TRUE(esperaAte([&] { return c.MainTable->fieldByName("CODIGO_BANCO").asString() == u"341"; }));
                ASSERT_TRUE(click(c, QStringLiteral("B_Sair")));
            });
            ASSERT_TRUE(click(d, QStringLiteral("SpeedButton1")));
            ASSERT_TRUE(click(d, QStringLiteral("B_Cancela")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
    });
}

// With document numbering the movement takes the number drawn when the
// dialog showed, also for one title; a history whose species is fixed keeps
// the species read-only.
TEST_F(RecebimentoTitulo, WithDocumentNumberingTheMovementTakesTheNumberShownAsDocument) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET GERA_DOC_SEQUENCIAL_BANCARIO = 1"));
    QString documento;
    abre([&](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kBanco);
        vaiPara(f, kAtrasado);
        runner.expectForm<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
            documento = b.Edit7->text();
            EXPECT_EQ(b.Label9->text(), QStringLiteral("4.933,02"));
            typeInto(b, QStringLiteral("Edit5"), QStringLiteral("121"));
            b.Edit5Exit(b.Edit5);
            EXPECT_EQ(b.Edit6->text(), QStringLiteral("12"));
            EXPECT_FALSE(b.Edit6->isEnabled());
            EXPECT_FALSE(b.b_especie->isEnabled());
            ASSERT_TRUE(click(b, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
    });
    ASSERT_FALSE(documento.isEmpty());
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT TO_CHAR(SEQUENCIAL_MOVIMENTO_BANCARIO), DOCUMENTO, CODIGO_HISTORICO,"
                                      " CODIGO_ESPECIE_MOVIMENTO, VALOR FROM ZELTA_FIN.MOVIMENTO_BANCARIO"
                                      " WHERE SEQUENCIAL_CONTA_CORRENTE = 34150"))),
        documento + QLatin1Char('|') + documento + QStringLiteral("|121|12|4933.02"));
}

// Two titles converted into two promissory notes: the first proposes the
// whole origin, the next the rest; the new title copies the origin (number =
// key, the revenue account, the local company, bank number "."); a cent short
// is refused and writes nothing; with the sums equal OK writes the titles,
// the conversion and its four items as one unit and settles the origins.
TEST_F(RecebimentoTitulo, ConversionProposesTheRestAndOkWritesTitlesAndItemsOnlyWhenTheSumsMatch) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kConversao);
        seleciona(f, {kAtrasado, kEmDia});
        runner.expectForm<TF_Recebimento_Titulo_Conversao>([this](TF_Recebimento_Titulo_Conversao& d) {
            EXPECT_EQ(d.Label_Cliente->text(), QStringLiteral("2003 - Rede Carnes Nobres S.A."));
            // 4.817,35 + 2.963,46.
            EXPECT_EQ(d.Label_Total->text(), QStringLiteral("7.780,81"));
            adicionaTitulo(d, "7780.81", "4000,00");
            adicionaTitulo(d, "3780.81", "3780,80");
            EXPECT_EQ(d.Label_Total_Titulo->text(), QStringLiteral("7.780,80"));
            // Nothing is written before OK.
            EXPECT_EQ(titulosNovos(), QString());
            dialogs
                .expect(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes "
                                       "!\rProcessamento Cancelado."))
                .type(ui::mtWarning);
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
            EXPECT_EQ(titulosNovos(), QString());
            EXPECT_EQ(conversoes(), 0);
            runner.expectForm<TF_Recebimento_Titulo_Conversao_Detalhe>([](TF_Recebimento_Titulo_Conversao_Detalhe& c) {
                typeInto(c, QStringLiteral("DBEdit_Valor"), QStringLiteral("3780,81"));
                EXPECT_TRUE(salvaArtefato(c, QStringLiteral("TF_Recebimento_Titulo_Conversao_Detalhe.png")));
                ASSERT_TRUE(click(c, QStringLiteral("B_Grava")));
            });
            ASSERT_TRUE(click(d, QStringLiteral("b_modifica")));
            // With the origin covered the next proposes 0; the clerk leaves it unsaved.
            runner.expectForm<TF_Recebimento_Titulo_Conversao_Detalhe>([](TF_Recebimento_Titulo_Conversao_Detalhe& c) {
                EXPECT_EQ(c.MainTable->fieldByName("VALOR").asDecimal(), core::Decimal(0));
                ASSERT_TRUE(click(c, QStringLiteral("B_Sair")));
            });
            ASSERT_TRUE(click(d, QStringLiteral("b_adiciona")));
            EXPECT_EQ(d.Q_Titulo_Destino.recordCount(), 2);
            EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Recebimento_Titulo_Conversao.png")));
            // The current new title's note, before anything is recorded: it
            // replaces the two titles being converted.
            QString nota;
            runner.expect(QStringLiteral("TF_Preview"), [&nota](QDialog& p) {
                nota = LinhasDocumento(static_cast<print::PreviewWindow&>(p).document());
                p.reject();
            });
            ASSERT_TRUE(click(d, QStringLiteral("B_Imprime")));
            EXPECT_TRUE(
                nota.contains(QStringLiteral("Nota Promissória referente ao(s) Título(s) : | 12398/2 | "
                                             "4.817,35 | 4.817,35\n12431/2 | 2.963,46 | 2.963,46")))
                << nota.toStdString();
            EXPECT_TRUE(nota.contains(QStringLiteral("três mil setecentos e oitenta reais e oitenta e um centavos")))
                << nota.toStdString();
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(listados(f), QStringLiteral("96402"));
    });
    EXPECT_EQ(titulosNovos(), QStringLiteral("4000|NPR|4901|10|.;3780.81|NPR|4901|10|."));
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT C.CODIGO_TIPO_BAIXA, COUNT(I.SEQUENCIAL_TITULO_ORIGEM), COUNT(I.SEQUENCIAL_TITULO_DESTINO)"
                  "  FROM ZELTA_FIN.CONVERSAO_TITULO_RECEBER C, ZELTA_FIN.ITEM_CONVERSAO_RECEBER I"
                  " WHERE I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO AND C.CODIGO_TIPO_BAIXA = 6406"
                  "   AND C.CODIGO_CLIENTE = 2003"
                  " GROUP BY C.CODIGO_TIPO_BAIXA"))),
              QStringLiteral("6406|2|2"));
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA FROM"
                                      " ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (96401, 96403)"
                                      " AND DATA_BAIXA IS NOT NULL ORDER BY 1"))),
        QStringLiteral("96401|6406;96403|6406"));
}

// The new title's checks, each keeping it out of the conversion: a species
// that does not exist (the "NPR" default missing), an allocation code of an
// expense group, none at all (checked as 0). Cancel then leaves nothing.
TEST_F(RecebimentoTitulo, ANewTitleWithoutSpeciesOrRevenueAccountIsRefusedAndCancelLeavesNothing) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_TITULO SET CODIGO_ESPECIE = 'NPX' WHERE CODIGO_ESPECIE = 'NPR'"));
    const QString grupo =
        QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
    const struct {
        const char *especie, *empenho;
        QString mensagem;
    } casos[] = {
        {"", "4901", QStringLiteral("Espécie do título inválida !")},
        {"CHQ", "4101", grupo},
        {"CHQ", "", grupo},
    };
    abre([&](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kConversao);
        vaiPara(f, kEmDia);
        runner.expectForm<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
            for (const auto& c : casos) {
                SCOPED_TRACE(std::string(c.especie) + "/" + c.empenho);
                runner.expectForm<TF_Recebimento_Titulo_Conversao_Detalhe>(
                    [&](TF_Recebimento_Titulo_Conversao_Detalhe& e) {
                        EXPECT_TRUE(e.MainTable->fieldByName("CODIGO_ESPECIE").asString().isEmpty());
                        typeInto(e, QStringLiteral("DBEdit_Especie"), QString::fromLatin1(c.especie));
                        typeInto(e, QStringLiteral("DBEdit_Empenho"), QString::fromLatin1(c.empenho));
                        dialogs.expect(c.mensagem).type(ui::mtError);
                        EXPECT_THROW(e.Grava(), Exception);
                        ASSERT_TRUE(click(e, QStringLiteral("B_Sair")));
                    });
                ASSERT_TRUE(click(d, QStringLiteral("b_adiciona")));
                EXPECT_EQ(d.Q_Titulo_Destino.recordCount(), 0);
            }
            db.exec(QStringLiteral(
                "UPDATE ZELTA_FIN.ESPECIE_TITULO SET CODIGO_ESPECIE = 'NPR' WHERE CODIGO_ESPECIE = 'NPX'"));
            adicionaTitulo(d, "2963.46", "2963,46");
            ASSERT_TRUE(click(d, QStringLiteral("B_Cancela")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(listados(f), QStringLiteral("96401,96402,96403"));
    });
    EXPECT_EQ(titulosNovos(), QString());
    EXPECT_EQ(conversoes(), 0);
}

// Removing an origin title drops its work row at once and lowers the total;
// the conversion then settles only the other one.
TEST_F(RecebimentoTitulo, RemovingAnOriginTitleLowersTheTotalAndLeavesItOpen) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kConversao);
        seleciona(f, {kAtrasado, kEmDia});
        runner.expectForm<TF_Recebimento_Titulo_Conversao>([this](TF_Recebimento_Titulo_Conversao& d) {
            ASSERT_TRUE(
                F_Recebimento_Titulo->Q_Recebimento_Titulo.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kEmDia));
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            ASSERT_TRUE(click(d, QStringLiteral("b_exclui_origem")));
            EXPECT_EQ(d.Label_Total->text(), QStringLiteral("4.817,35"));
            adicionaTitulo(d, "4817.35", "4817,35");
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(listados(f), QStringLiteral("96402,96403"));
    });
    EXPECT_EQ(titulosNovos(), QStringLiteral("4817.35|NPR|4901|10|."));
}

// The settled-titles tab over a direct settlement and a conversion of the
// day: one line each with the totals, the kind filter, the conversion's
// origin titles; cancelling the conversion and then the direct settlement
// each commit as a unit of their own and give the titles back to the list.
TEST_F(RecebimentoTitulo, SettledTitlesListEveryKindFilterByKindAndCancelGivesTheTitlesBack) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kAVista);
        vaiPara(f, kAtrasado);
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>(
            [](TF_Recebimento_Titulo_Banco_Detalhe& d) { ASSERT_TRUE(click(d, QStringLiteral("B_Grava"))); });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        escolheTipo(f, kConversao);
        vaiPara(f, kEmDia);
        runner.expectForm<TF_Recebimento_Titulo_Conversao>([this](TF_Recebimento_Titulo_Conversao& d) {
            adicionaTitulo(d, "2963.46", "2963,46");
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(listados(f), QStringLiteral("96402"));

        f.ZozazoDateTimeEdit1->setDate(QDate::currentDate());
        f.ZozazoDateTimeEdit2->setDate(QDate::currentDate());
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        QApplication::processEvents();
        // Every kind the selector lists is read whole, the longest included.
        const QFontMetrics medida(f.DBLookupComboBox2->font());
        ASSERT_GT(f.DBLookupComboBox2->count(), 1);
        for (int i = 0; i < f.DBLookupComboBox2->count(); ++i)
            EXPECT_LE(medida.horizontalAdvance(f.DBLookupComboBox2->itemText(i)) + 24, f.DBLookupComboBox2->width())
                << f.DBLookupComboBox2->itemText(i).toStdString();
        QStringList linhas;
        for (f.Q_Baixa.first(); !f.Q_Baixa.eof(); f.Q_Baixa.next())
            linhas << f.Q_Baixa.fieldByName("ESPECIE").asString() + QLatin1Char('|') +
                          f.Q_Baixa.fieldByName("VALOR").asDecimal().toString() + QLatin1Char('|') +
                          f.Q_Baixa.fieldByName("CODIGO_TIPO_BAIXA").asString();
        linhas.sort();
        EXPECT_EQ(linhas.join(QLatin1Char(';')), QStringLiteral("CONV.|2963.46|6406;T I T|4933.02|6401"));
        // 4.933,02 + 2.963,46.
        EXPECT_EQ(f.Label_Valor_Total->text(), QStringLiteral("7.896,48"));
        EXPECT_EQ(f.Label_Quantidade->text(), QStringLiteral("2"));

        f.DBLookupComboBox2->setCurrentIndex(f.DBLookupComboBox2->findData(kConversao));
        ASSERT_TRUE(click(f, QStringLiteral("SpeedButton1")));
        ASSERT_EQ(f.Q_Baixa.recordCount(), 1);
        EXPECT_TRUE(f.B_Imprime_Conversao->isVisible());
        EXPECT_FALSE(f.b_modifica->isEnabled());
        EXPECT_EQ(f.Q_Titulos_Baixa.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), kEmDia);
        EXPECT_EQ(f.Q_Titulos_Baixa.fieldByName("VALOR_LIQUIDO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("2963.46")));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Recebimento_Titulo_Liquidados.png")));
        // The conversion's note: its one new title, over the title it replaced.
        QString notas;
        runner.expect(QStringLiteral("TF_Preview"), [&notas](QDialog& p) {
            notas = LinhasDocumento(static_cast<print::PreviewWindow&>(p).document());
            p.reject();
        });
        ASSERT_TRUE(click(f, QStringLiteral("B_Imprime_Conversao")));
        EXPECT_EQ(notas.count(QStringLiteral("Vencimento |")), 1);
        EXPECT_TRUE(
            notas.contains(QStringLiteral("Nota Promissória referente ao(s) Título(s) : | 12431/2 | 2.963,46 | "
                                          "2.963,46")))
            << notas.toStdString();
        dialogs.expect(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), ui::mrYes).type(ui::mtConfirmation);
        ASSERT_TRUE(click(f, QStringLiteral("b_cancelar")));
        EXPECT_FALSE(db.connection().inTransaction());
        EXPECT_TRUE(f.Q_Baixa.isEmpty());

        f.DBLookupComboBox2->setCurrentIndex(0);
        ASSERT_TRUE(click(f, QStringLiteral("SpeedButton1")));
        ASSERT_EQ(f.Q_Baixa.recordCount(), 1);
        EXPECT_EQ(f.Q_Titulos_Baixa.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), kAtrasado);
        dialogs.expect(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), ui::mrYes);
        ASSERT_TRUE(click(f, QStringLiteral("b_cancelar")));
        EXPECT_FALSE(db.connection().inTransaction());
        EXPECT_TRUE(f.Q_Baixa.isEmpty());
        EXPECT_EQ(listados(f), QStringLiteral("96401,96402,96403"));
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_FATURA"
                                      " WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 96401 AND 96403"))
                  .toInt(),
              0);
    EXPECT_EQ(conversoes(), 0);
    // The conversion's new title went with it: the debt is only in the reopened origin.
    EXPECT_EQ(titulosNovos(), QString());
}

// A conversion of two titles into two new ones, cancelled in "Títulos
// Liquidados": refused, with nothing changed, while one new title carries a
// receipt, a stored slip or a bordero; once it is free the cancellation takes
// the new titles, the conversion and the origins' settlements in one unit and
// the origins are open again, owed once.
TEST_F(RecebimentoTitulo, CancellingAConversionTakesItsNewTitlesOrRefusesWhileOneIsInUse) {
    auto novos = [this] {
        return db
            .value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = 2003"
                                  " AND ORIGEM = 'D' AND NUMERO_TITULO = TO_CHAR(SEQUENCIAL_TITULO_RECEBER)"))
            .toInt();
    };
    const QString primeiroNovo = QStringLiteral(
        "(SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM ZELTA_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = 2003"
        " AND ORIGEM = 'D' AND NUMERO_TITULO = TO_CHAR(SEQUENCIAL_TITULO_RECEBER))");
    const QString abertos = QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER || ':' || "
        "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER,"
        " SYSDATE) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (96401, 96403) ORDER BY 1");
    const struct {
        const char* caso;
        QString prende, solta;
        const char* motivo;
    } usos[] = {
        {"recebido em parte",
         QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA,"
                        " SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO) SELECT 9183001, %1,"
                        " TRUNC(SYSDATE), 1234.57, 1234.57 FROM DUAL")
             .arg(primeiroNovo),
         QStringLiteral("DELETE FROM ZELTA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 9183001"),
         "já tem baixa"},
        {"boleto gravado",
         QStringLiteral(
             "INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER,"
             " ORIGEM) SELECT 9183002, %1, 'M' FROM DUAL")
             .arg(primeiroNovo),
         QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 9183002"),
         "já tem boleto gerado"},
        {"em borderô",
         QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 9183003"
                        " WHERE SEQUENCIAL_TITULO_RECEBER = %1")
             .arg(primeiroNovo),
         QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = NULL WHERE CODIGO_CLIENTE = 2003"),
         "está em borderô"},
    };
    abre([&](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kConversao);
        seleciona(f, {kAtrasado, kEmDia});
        runner.expectForm<TF_Recebimento_Titulo_Conversao>([this](TF_Recebimento_Titulo_Conversao& d) {
            adicionaTitulo(d, "7780.81", "4000,00");
            adicionaTitulo(d, "3780.81", "3780,81");
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        ASSERT_EQ(novos(), 2);
        EXPECT_EQ(render(db.rows(abertos)), QStringLiteral("96401:0;96403:0"));

        f.ZozazoDateTimeEdit1->setDate(QDate::currentDate());
        f.ZozazoDateTimeEdit2->setDate(QDate::currentDate());
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        f.DBLookupComboBox2->setCurrentIndex(f.DBLookupComboBox2->findData(kConversao));
        ASSERT_TRUE(click(f, QStringLiteral("SpeedButton1")));
        ASSERT_EQ(f.Q_Baixa.recordCount(), 1);
        for (const auto& uso : usos) {
            SCOPED_TRACE(uso.caso);
            db.exec(uso.prende);
            dialogs.expect(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), ui::mrYes);
            QString erro;
            runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
                erro = e.Memo1->toPlainText().trimmed();
                e.close();
            });
            ASSERT_TRUE(click(f, QStringLiteral("b_cancelar")));
            EXPECT_TRUE(erro.contains(QStringLiteral("A conversão não pode ser cancelada: o título ")) &&
                        erro.contains(QString::fromUtf8(uso.motivo)))
                << erro.toStdString();
            EXPECT_FALSE(db.connection().inTransaction());
            // Nothing changed: the new titles, the conversion and the origins' settlements stay.
            EXPECT_EQ(novos(), 2);
            EXPECT_EQ(conversoes(), 1);
            EXPECT_EQ(render(db.rows(abertos)), QStringLiteral("96401:0;96403:0"));
            EXPECT_EQ(f.Q_Baixa.recordCount(), 1);
            db.exec(uso.solta);
        }
        dialogs.expect(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), ui::mrYes);
        ASSERT_TRUE(click(f, QStringLiteral("b_cancelar")));
        EXPECT_FALSE(db.connection().inTransaction());
        EXPECT_TRUE(f.Q_Baixa.isEmpty());
        EXPECT_EQ(listados(f), QStringLiteral("96401,96402,96403"));
    });
    EXPECT_EQ(novos(), 0);
    EXPECT_EQ(conversoes(), 0);
    EXPECT_EQ(render(db.rows(abertos)), QStringLiteral("96401:4817,35;96403:2963,46"));
}

// "&Modifica" on a recorded direct settlement shows it in the detail dialog
// with its amounts and date closed; in return mode (every company, so no
// company's parameters open an account) nothing is stored; for an opener
// outside return mode the accepted accounts replace the recorded ones, the
// amounts untouched.
TEST_F(RecebimentoTitulo, ModifyShowsTheRecordedLineAndStoresOnlyItsAccountsOutsideReturnMode) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kAVista);
        vaiPara(f, kAtrasado);
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>(
            [](TF_Recebimento_Titulo_Banco_Detalhe& d) { ASSERT_TRUE(click(d, QStringLiteral("B_Grava"))); });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        f.ZozazoDateTimeEdit1->setDate(QDate::currentDate());
        f.ZozazoDateTimeEdit2->setDate(QDate::currentDate());
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        ASSERT_EQ(f.Q_Baixa.recordCount(), 1);
        ASSERT_TRUE(f.b_modifica->isEnabled());
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            EXPECT_EQ(d.MainTable->fieldByName("VALOR_LIQUIDO").asDecimal(),
                      core::Decimal::parse(QStringLiteral("4933.02")));
            for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit1, d.DBEdit6, d.DBEdit7, d.DBEdit9})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_EQ(d.DBEdit11->text(), QStringLiteral("3311"));
            EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Recebimento_Titulo_Liquidados_Modifica.png")));
            ASSERT_TRUE(click(d, QStringLiteral("B_Grava")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_modifica")));
        EXPECT_EQ(recebimentosFatura(), QStringLiteral("96401|6401|4817.35|4933.02|115.67|0|0|0|6401|0|0|0"));
        // An opener outside return mode, on the company's chart of accounts,
        // whose parameters open the first addition's account.
        f.devolucao = 0;
        f.SelecionaEmpresa(f.DBLookupComboBox1, 10);
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            EXPECT_FALSE(d.DBEdit7->isEnabled());
            ASSERT_TRUE(d.DBEdit11->isEnabled());
            typeInto(d, QStringLiteral("DBEdit11"), QStringLiteral("3312"));
            ASSERT_TRUE(click(d, QStringLiteral("B_Grava")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_modifica")));
        f.devolucao = 1;
        EXPECT_FALSE(db.connection().inTransaction());
    });
    EXPECT_EQ(recebimentosFatura(), QStringLiteral("96401|6401|4817.35|4933.02|115.67|0|0|0|6402|0|0|0"));
}

// The new title's editor names what it copied of the origin (company, local
// company, agent, collection species, currency) and searches each of them and
// the bank, by button or F3; OK writes the chosen codes.
TEST_F(RecebimentoTitulo, ConversionEditorSearchesFillTheCodesItWrites) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME)"
                       " VALUES (96790, 'Vendas Pantanal Agência Comercial Ltda')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME)"
                       " VALUES (96790, 'Vendas Pantanal Agência Comercial Ltda')"));
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kConversao);
        vaiPara(f, kEmDia);
        runner.expectForm<TF_Recebimento_Titulo_Conversao>([this](TF_Recebimento_Titulo_Conversao& d) {
            runner.expectForm<TF_Recebimento_Titulo_Conversao_Detalhe>(
                [this](TF_Recebimento_Titulo_Conversao_Detalhe& c) {
                    EXPECT_EQ(c.Label_Empresa->text(), QStringLiteral("Frigorífico Pantanal Carnes Ltda"));
                    EXPECT_EQ(c.MainTable->fieldByName("RAZAO_SOCIAL_REPRESENTANTE").asString(),
                              QStringLiteral("Carlos Menezes Representações"));
                    EXPECT_EQ(c.MainTable->fieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM").asString(),
                              QStringLiteral("Frigorífico Pantanal Carnes Ltda"));
                    const struct {
                        const char *botao, *edit, *coluna;
                        QVariant escolha;
                        const char *campoNome, *nome;
                        bool f3;
                    } casos[] = {
                        {"B_Agente", "DBEdit_Agente", "Código", 96790, "RAZAO_SOCIAL_REPRESENTANTE",
                         "Vendas Pantanal Agência Comercial Ltda", false},
                        {"B_Local", "DBEdit_Local", "Código", 11, "RAZAO_SOCIAL_EMPRESA_ORIGEM",
                         "Frigorífico Pantanal Carnes Ltda - Filial Umuarama", true},
                        {"B_EspecieCobranca", "DBEdit_EspecieCobranca", "Código", 67, "DESCRICAO_ESPECIE_COBRANCA",
                         "Cobrança Bradesco em Carteira", false},
                        {"B_Moeda", "DBEdit_Moeda", "Código", 2, "DESCRICAO_INDICE", "Dólar", true},
                        {"B_Banco", "DBEdit_Banco", "Código", 341, nullptr, "ITAU UNIBANCO S.A.", false},
                    };
                    for (const auto& k : casos) {
                        SCOPED_TRACE(k.botao);
                        runner.expect(QStringLiteral("F_PesquisaGlobal"), [&k](QDialog& p) {
                            ASSERT_TRUE(static_cast<TF_PesquisaGlobal&>(p).Query.locate(QString::fromUtf8(k.coluna),
                                                                                        k.escolha));
                            click(p, QStringLiteral("B_OK"));
                        });
                        if (k.f3) {
                            auto* e = c.findChild<QLineEdit*>(QString::fromLatin1(k.edit));
                            e->setFocus();
                            QTest::keyClick(e, Qt::Key_F3);
                        } else {
                            ASSERT_TRUE(click(c, QString::fromLatin1(k.botao)));
                        }
                        runner.verify();
                        const QString nome = k.campoNome
                                                 ? c.MainTable->fieldByName(QString::fromLatin1(k.campoNome)).asString()
                                                 : c.Label_Banco->text();
                        EXPECT_EQ(nome, QString::fromUtf8(k.nome));
                    }
                    typeInto(c, QStringLiteral("DBEdit_Valor"), QStringLiteral("2963,46"));
                    ASSERT_TRUE(click(c, QStringLiteral("B_Grava")));
                });
            ASSERT_TRUE(click(d, QStringLiteral("b_adiciona")));
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
    });
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT VALOR, CODIGO_REPRESENTANTE, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA, CODIGO_INDICE,"
                  " CODIGO_BANCO FROM ZELTA_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = 2003 AND ORIGEM = 'D'"
                  " AND NUMERO_TITULO = TO_CHAR(SEQUENCIAL_TITULO_RECEBER)"))),
              QStringLiteral("2963.46|96790|11|67|2|341"));
}

// The demo's settlements of two days ago, one of each kind, as the tab lists
// them: the cash settlement with its interest, the deposit of two titles, the
// cheque and the conversion into two notes (1.547,61 + 2.068,33), with their
// total and count, and the titles of each line.
// The whole demo's receivable titles each name their currency, so every
// window shows their amounts under a currency symbol.
TEST_F(RecebimentoTitulo, EveryDemoTitleHasACurrency) {
    EXPECT_GT(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER")).toInt(), 0);
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.TITULO_RECEBER"
                                            " WHERE CODIGO_INDICE IS NULL ORDER BY 1"))),
              QString());
}

TEST_F(RecebimentoTitulo, TheDemosRecordedSettlementsOfEachKindShowInTheTab) {
    abre([this](TF_Recebimento_Titulo& f) {
        f.ZozazoDateTimeEdit1->setDate(QDate::currentDate().addDays(-2));
        f.ZozazoDateTimeEdit2->setDate(QDate::currentDate().addDays(-2));
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        QStringList linhas;
        for (f.Q_Baixa.first(); !f.Q_Baixa.eof(); f.Q_Baixa.next())
            linhas << f.Q_Baixa.fieldByName("ESPECIE").asString() + QLatin1Char('|') +
                          f.Q_Baixa.fieldByName("VALOR").asDecimal().toString() + QLatin1Char('|') +
                          QString::number(f.Q_Titulos_Baixa.recordCount());
        linhas.sort();
        EXPECT_EQ(linhas.join(QLatin1Char(';')),
                  QStringLiteral("11|4090.61|2;CONV.|3615.94|2;P R E|3391.18|1;T I T|1287.74|1"));
        // 1.287,74 + 4.090,61 + 3.391,18 + 3.615,94.
        EXPECT_EQ(f.Label_Valor_Total->text(), QStringLiteral("12.385,47"));
        EXPECT_EQ(f.Label_Quantidade->text(), QStringLiteral("4"));
    });
}

// A cheque settlement cancelled from the tab: a cheque the bank already
// cleared is refused by the server and nothing changes (no transaction left
// open); once it is not, the cheque, its link and the settlement go and the
// title is open again.
TEST_F(RecebimentoTitulo, CancellingAChequeSettlementIsOneUnitAndARefusalChangesNothing) {
    const QString cheques = QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CHEQUE_PRE WHERE CODIGO_CLIENTE = 2003");
    abre([&](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kCheque);
        vaiPara(f, kEmDia);
        runner.expectForm<TF_Recebimento_Titulo_Cheque>([this](TF_Recebimento_Titulo_Cheque& d) {
            digitaCheque(runner, "341", "0810", "104233", "000881", "2963,46");
            ASSERT_TRUE(click(d, QStringLiteral("SpeedButton1")));
            ASSERT_TRUE(click(d, QStringLiteral("B_OK")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(listados(f), QStringLiteral("96401,96402"));
        f.ZozazoDateTimeEdit1->setDate(QDate::currentDate());
        f.ZozazoDateTimeEdit2->setDate(QDate::currentDate());
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        ASSERT_EQ(f.Q_Baixa.recordCount(), 1);
        EXPECT_EQ(f.Q_Baixa.fieldByName("ESPECIE").asString(), QStringLiteral("P R E"));
        EXPECT_EQ(f.Q_Baixa.fieldByName("VALOR").asDecimal(), core::Decimal::parse(QStringLiteral("2963.46")));

        db.exec(
            QStringLiteral("UPDATE ZELTA_FIN.CHEQUE_PRE SET DATA_BAIXA = TRUNC(SYSDATE) WHERE CODIGO_CLIENTE = 2003"));
        dialogs.expect(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), ui::mrYes);
        QString erro;
        runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
            erro = e.Memo1->toPlainText().trimmed();
            e.close();
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_cancelar")));
        EXPECT_TRUE(erro.contains(QStringLiteral("já foi baixado e não pode ser excluído"))) << erro.toStdString();
        EXPECT_FALSE(db.connection().inTransaction());
        EXPECT_EQ(db.value(cheques).toInt(), 1);
        EXPECT_EQ(f.Q_Baixa.recordCount(), 1);

        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CHEQUE_PRE SET DATA_BAIXA = NULL WHERE CODIGO_CLIENTE = 2003"));
        dialogs.expect(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), ui::mrYes);
        ASSERT_TRUE(click(f, QStringLiteral("b_cancelar")));
        EXPECT_FALSE(db.connection().inTransaction());
        EXPECT_TRUE(f.Q_Baixa.isEmpty());
        EXPECT_EQ(listados(f), QStringLiteral("96401,96402,96403"));
    });
    EXPECT_EQ(db.value(cheques).toInt(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"
                                      " WHERE SEQUENCIAL_TITULO_RECEBER = 96403"))
                  .toInt(),
              0);
    EXPECT_TRUE(db.value(QStringLiteral("SELECT DATA_BAIXA FROM ZELTA_FIN.TITULO_RECEBER"
                                        " WHERE SEQUENCIAL_TITULO_RECEBER = 96403"))
                    .isNull());
}

// A deposit of two titles: taking one out lowers the movement to the other's
// net value and lists the title again; taking the last out removes the
// movement and its line.
TEST_F(RecebimentoTitulo, TakingTitlesOutOfADepositLowersAndFinallyRemovesTheMovement) {
    const QString movimento =
        QStringLiteral("SELECT VALOR FROM ZELTA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 34150");
    abre([&](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kBanco);
        seleciona(f, {kComDesconto, kEmDia});
        runner.expectForm<TF_Recebimento_Titulo_Banco>(
            [](TF_Recebimento_Titulo_Banco& b) { ASSERT_TRUE(click(b, QStringLiteral("B_OK"))); });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        f.ZozazoDateTimeEdit1->setDate(QDate::currentDate());
        f.ZozazoDateTimeEdit2->setDate(QDate::currentDate());
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        ASSERT_EQ(f.Q_Baixa.recordCount(), 1);
        EXPECT_EQ(f.Q_Baixa.fieldByName("VALOR").asDecimal(), core::Decimal::parse(QStringLiteral("5845.33")));
        EXPECT_EQ(f.Q_Titulos_Baixa.recordCount(), 2);
        EXPECT_TRUE(f.SpeedButton2->isEnabled());
        ASSERT_TRUE(f.Q_Titulos_Baixa.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kEmDia));
        // The recorded line of the current title, as the deposit holds it.
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            EXPECT_EQ(d.MainTable->fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), kEmDia);
            EXPECT_EQ(d.MainTable->fieldByName("VALOR_LIQUIDO").asDecimal(),
                      core::Decimal::parse(QStringLiteral("2963.46")));
            ASSERT_TRUE(click(d, QStringLiteral("B_Sair")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_modifica")));
        ASSERT_TRUE(click(f, QStringLiteral("SpeedButton2")));
        EXPECT_FALSE(db.connection().inTransaction());
        // 5.845,33 - 2.963,46: the net value of 96402, less its discounts.
        EXPECT_EQ(core::Decimal::fromVariant(db.value(movimento)), core::Decimal::parse(QStringLiteral("2881.87")));
        EXPECT_EQ(f.Q_Titulos_Baixa.recordCount(), 1);
        EXPECT_EQ(listados(f), QStringLiteral("96401,96403"));
        ASSERT_TRUE(click(f, QStringLiteral("SpeedButton2")));
        EXPECT_TRUE(f.Q_Baixa.isEmpty());
        EXPECT_EQ(listados(f), QStringLiteral("96401,96402,96403"));
    });
    EXPECT_TRUE(db.value(movimento).isNull());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_TITULO"
                                      " WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 96401 AND 96403"))
                  .toInt(),
              0);
}

// Two clerks on one database file.
class RecebimentoDuasEstacoes : private ArquivoCompartilhado, public RecebimentoTitulo {
protected:
    RecebimentoDuasEstacoes() : RecebimentoTitulo(arquivo.open()) {}
    void recebePeloOutro(int titulo, const char* valor) {
        db::Params p = params({{QStringLiteral("T"), titulo},
                               {QStringLiteral("V"), core::Decimal::parse(QString::fromLatin1(valor)).toVariant()}});
        outro->execute(QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA,"
                                      " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA)"
                                      " VALUES (ZELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, :T, 6401, :V, :V, SYSDATE)"),
                       p);
    }
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("CAIXA2"), 102);
};

// The other clerk settles the title while the first has it in the detail:
// the first confirmation is refused and the title is settled once.
TEST_F(RecebimentoDuasEstacoes, ATitleSettledByAnotherClerkMeanwhileIsNotSettledAgain) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kAVista);
        vaiPara(f, kAtrasado);
        runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>([this](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            recebePeloOutro(kAtrasado, "4933.02");
            ASSERT_TRUE(click(d, QStringLiteral("B_Grava")));
        });
        EXPECT_THROW(f.b_baixarClick(), Exception);
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_FATURA"
                                      " WHERE SEQUENCIAL_TITULO_RECEBER = 96401"))
                  .toInt(),
              1);
}

// A title leaves a deposit while the other clerk, on a session of his own,
// settles it directly or takes its line out of the deposit first: the
// settlement he made stays, and a line already gone changes nothing.
TEST_F(RecebimentoDuasEstacoes, TakingATitleOutOfADepositKeepsASettlementMadeMeanwhile) {
    const QString titulo = QStringLiteral(
        "SELECT VALOR_RECEBIDO, NVL2(DATA_BAIXA, 1, 0) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 96403");
    const QString movimento =
        QStringLiteral("SELECT VALOR FROM ZELTA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 34150");
    abre([&](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kBanco);
        seleciona(f, {kComDesconto, kEmDia});
        runner.expectForm<TF_Recebimento_Titulo_Banco>(
            [](TF_Recebimento_Titulo_Banco& b) { ASSERT_TRUE(click(b, QStringLiteral("B_OK"))); });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        f.ZozazoDateTimeEdit1->setDate(QDate::currentDate());
        f.ZozazoDateTimeEdit2->setDate(QDate::currentDate());
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        ASSERT_TRUE(f.Q_Titulos_Baixa.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kEmDia));
        const QString antes = render(db.rows(titulo));
        // The other clerk settles 96403 directly as well.
        recebePeloOutro(kEmDia, "2963.46");
        ASSERT_TRUE(click(f, QStringLiteral("SpeedButton2")));
        EXPECT_FALSE(db.connection().inTransaction());
        EXPECT_EQ(render(db.rows(titulo)), antes) << "the direct receipt still settles the title";
        EXPECT_EQ(core::Decimal::fromVariant(db.value(movimento)), core::Decimal::parse(QStringLiteral("2881.87")));

        // The other clerk takes 96402 out of the deposit while this one still lists it.
        ASSERT_TRUE(f.Q_Titulos_Baixa.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kComDesconto));
        db::Params p;
        outro->execute(QStringLiteral("DELETE FROM ZELTA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 96402"), p);
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroExcluido);
            e.close();
        });
        ASSERT_TRUE(click(f, QStringLiteral("SpeedButton2")));
        runner.verify();
        EXPECT_FALSE(db.connection().inTransaction());
        EXPECT_EQ(core::Decimal::fromVariant(db.value(movimento)), core::Decimal::parse(QStringLiteral("2881.87")))
            << "the movement is left as it stood";
    });
}

// A deposit refused because one of its titles changed meanwhile writes
// nothing; one that goes through never commits what the clerk's session had
// pending: the other clerk sees neither until that work is committed.
TEST_F(RecebimentoDuasEstacoes, ADepositIsOneUnitThatNeverCommitsTheSessionsPendingWork) {
    const QString movimentos =
        QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 34150");
    abre([&](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kBanco);
        seleciona(f, {kComDesconto, kEmDia});
        runner.expectForm<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
            recebePeloOutro(kEmDia, "1000.00");
            EXPECT_THROW(b.B_OKClick(nullptr), Exception);
            ASSERT_TRUE(click(b, QStringLiteral("B_Cancela")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_EQ(db.value(movimentos).toInt(), 0);
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_TITULO"
                                          " WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 96401 AND 96403"))
                      .toInt(),
                  0);

        vaiPara(f, kComDesconto);
        // A session holding pending work open around the deposit is the case under test.
        core::HeldLockAllowed sessaoComTransacao;
        db.connection().startTransaction();
        db.exec(
            QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET OBSERVACAO = 'Cliente avisado da devolução.'"
                           " WHERE SEQUENCIAL_TITULO_RECEBER = 96401"));
        runner.expectForm<TF_Recebimento_Titulo_Banco>(
            [](TF_Recebimento_Titulo_Banco& b) { ASSERT_TRUE(click(b, QStringLiteral("B_OK"))); });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
        EXPECT_TRUE(db.connection().inTransaction());
        EXPECT_EQ(outro->execute(movimentos).rows.value(0).value(0).toInt(), 0);
        db.connection().commit();
        EXPECT_EQ(outro->execute(movimentos).rows.value(0).value(0).toInt(), 1);
    });
}

// The other clerk settles an origin title while the conversion is open: OK
// is refused and neither the new title nor the conversion is written.
TEST_F(RecebimentoDuasEstacoes, AConversionOfATitleSettledMeanwhileWritesNothing) {
    abre([this](TF_Recebimento_Titulo& f) {
        escolheTipo(f, kConversao);
        seleciona(f, {kAtrasado, kEmDia});
        runner.expectForm<TF_Recebimento_Titulo_Conversao>([this](TF_Recebimento_Titulo_Conversao& d) {
            adicionaTitulo(d, "7780.81", "7780,81");
            recebePeloOutro(kEmDia, "2963.46");
            EXPECT_THROW(d.B_OKClick(nullptr), Exception);
            ASSERT_TRUE(click(d, QStringLiteral("B_Cancela")));
        });
        ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
    });
    EXPECT_EQ(titulosNovos(), QString());
    EXPECT_EQ(conversoes(), 0);
    EXPECT_TRUE(db.value(QStringLiteral("SELECT DATA_BAIXA FROM ZELTA_FIN.TITULO_RECEBER"
                                        " WHERE SEQUENCIAL_TITULO_RECEBER = 96401"))
                    .isNull());
}

} // namespace
