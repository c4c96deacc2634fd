// The receivable browse's search: the situation boxes, the field and its
// operator, a caller's title, the period, the grid's order and the "Gerar"
// selection, over four titles of their own beside the demo rows.
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "server/DemoGrowth.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// Open and due tomorrow, open and overdue, settled after its due date, settled before it.
constexpr int kAberto = 990001, kVencido = 990002, kLiquidadoVencido = 990003, kLiquidado = 990004;

class TituloReceberPesquisa : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
        db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;");
        const QDate hoje = QDate::currentDate();
        struct Titulo {
            int chave;
            const char* numero;
            int venceEm;     // days from today
            int liquidadoEm; // days from today; 99: open
            const char* valor;
        };
        const Titulo titulos[] = {
            {kAberto, "PQ-101", 1, 99, "1234.57"},
            {kVencido, "PQ-102", -3, 99, "87.13"},
            {kLiquidadoVencido, "PQ-103", -9, -2, "4410.09"},
            {kLiquidado, "PQ-104", 5, -1, "5.51"},
        };
        for (const Titulo& t : titulos)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                   "NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA, ORIGEM) VALUES "
                                   "(:K, 10, :N, :V, :E, :D, :B, 'D')"),
                    params({{QStringLiteral("K"), t.chave},
                            {QStringLiteral("N"), QString::fromLatin1(t.numero)},
                            {QStringLiteral("V"), QString::fromLatin1(t.valor).toDouble()},
                            {QStringLiteral("E"), QDateTime(hoje.addDays(-20), QTime(0, 0))},
                            {QStringLiteral("D"), QDateTime(hoje.addDays(t.venceEm), QTime(0, 0))},
                            {QStringLiteral("B"),
                             t.liquidadoEm == 99 ? QVariant(QMetaType(QMetaType::QDateTime))
                                                 : QVariant(QDateTime(hoje.addDays(t.liquidadoEm), QTime(0, 0)))}}));
        // PQ-101 has its slip; PQ-102 a slip and an inconsistency.
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) "
            "VALUES (880001, 990001)");
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) "
            "VALUES (880002, 990002)");
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
            "SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (770001, 990002, 'Conta sem carteira')");
        browse = new TF_Titulo_Receber_Novo(nullptr);
        browse->show();
    }
    void TearDown() override {
        browse->free();
        BibliotecaReceber::TearDown();
    }
    // The titles of this fixture the browse shows, in its order.
    QList<int> nossos() {
        QList<int> l;
        db::Query& q = browse->Q_Titulo_Receber;
        for (q.first(); !q.eof(); q.next()) {
            const int k = q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger();
            if (k >= 990001 && k <= 990004) l << k;
        }
        return l;
    }
    void situacao(bool a, bool l, bool v) {
        browse->CheckBox1->setChecked(a);
        browse->CheckBox2->setChecked(l);
        browse->CheckBox3->setChecked(v);
    }
    void pesquisa(int campo, const QString& operador, const QString& texto) {
        browse->ComboBox1->setCurrentIndex(campo);
        browse->ComboBox1Change();
        browse->ComboBox2->setCurrentIndex(browse->ComboBox2->findText(operador));
        browse->Word_Search->setText(texto);
        browse->B_PesquisaClick();
    }
    TF_Titulo_Receber_Novo* browse = nullptr;
};

TEST_F(TituloReceberPesquisa, SituationBoxesChooseTheTitles) {
    struct Caso {
        bool a, l, v;
        QList<int> esperados;
    };
    const Caso casos[] = {
        {true, false, false, {kAberto}},
        {true, true, false, {kAberto, kLiquidadoVencido, kLiquidado}},
        {true, false, true, {kAberto, kVencido}},
        {false, true, false, {kLiquidadoVencido, kLiquidado}},
        {false, true, true, {kVencido, kLiquidadoVencido}},
        {false, false, true, {kVencido}},
        {true, true, true, {kAberto, kVencido, kLiquidadoVencido, kLiquidado}},
    };
    for (const Caso& c : casos) {
        situacao(c.a, c.l, c.v);
        browse->B_PesquisaClick();
        QList<int> achados = nossos();
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.esperados) << c.a << c.l << c.v;
    }
}

TEST_F(TituloReceberPesquisa, TheLastSituationBoxCannotBeCleared) {
    struct Caso {
        int clicada; // 1..3
        QCheckBox* TF_Titulo_Receber_Novo::*religada;
    };
    const Caso casos[] = {{1, &TF_Titulo_Receber_Novo::CheckBox2},
                          {2, &TF_Titulo_Receber_Novo::CheckBox1},
                          {3, &TF_Titulo_Receber_Novo::CheckBox1}};
    for (const Caso& c : casos) {
        situacao(false, false, false);
        QCheckBox* caixa = c.clicada == 1 ? browse->CheckBox1 : c.clicada == 2 ? browse->CheckBox2 : browse->CheckBox3;
        browse->CliqueCheck(caixa);
        EXPECT_TRUE((browse->*c.religada)->isChecked()) << c.clicada;
        EXPECT_EQ(int(browse->CheckBox1->isChecked()) + browse->CheckBox2->isChecked() + browse->CheckBox3->isChecked(),
                  1);
    }
}

TEST_F(TituloReceberPesquisa, FieldsOperatorsAndConversions) {
    situacao(true, true, true);
    struct Caso {
        int campo;
        const char* operador;
        const char* texto;
        QList<int> esperados;
    };
    const Caso casos[] = {
        {0, "Contendo", "q-10", {kAberto, kVencido, kLiquidadoVencido, kLiquidado}}, // upper-cased
        {0, "Finalizado", "03", {kLiquidadoVencido}},
        {0, "Iniciado", "PQ-104", {kLiquidado}},
        {1, "=", "990002", {kVencido}},
        {11, ">", "1234,56", {kAberto, kLiquidadoVencido}},
        {11, "=", "87,13", {kVencido}},
        {20, "=", "nao", {kVencido, kLiquidadoVencido, kLiquidado}}, // an inconsistency: not generated
        {20, "=", "SIM", {kAberto}},
        {14, "=", "abc", {}}, // a bordero that is no number: 0
    };
    for (const Caso& c : casos) {
        pesquisa(c.campo, QString::fromUtf8(c.operador), QString::fromUtf8(c.texto));
        QList<int> achados = nossos();
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.esperados) << c.campo << c.texto;
    }
    pesquisa(20, QStringLiteral("="), QStringLiteral("nao"));
    EXPECT_EQ(browse->Word_Search->text(), QStringLiteral("Não"));
}

// What a title's links name: its first outgoing note (by the note's key, not
// its number) and, over the orders linked beside a note, the greatest export
// invoice, sales order and references (each its own greatest); an order linked
// without a note names nothing. The searches by those names find the title.
TEST_F(TituloReceberPesquisa, TheLinksNameTheFirstNoteAndTheOrdersInvoice) {
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) "
             "VALUES (9900101, 10, 77123)",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) "
             "VALUES (9900102, 10, 77009)",
             "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO) VALUES (990001, 9900102, 9900202)",
             "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO) VALUES (990001, 9900101, 9900201)",
             "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO) VALUES (990002, NULL, 9900203)",
             "INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (9900501, 9900201, "
             "9900301)",
             "INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (9900502, 9900202, "
             "9900302)",
             "INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (9900503, 9900203, "
             "9900303)",
             "INSERT INTO ZELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (9900301, 9900401, "
             "'INV-0457')",
             "INSERT INTO ZELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (9900302, 9900402, "
             "'INV-0912')",
             "INSERT INTO ZELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (9900303, 9900403, "
             "'INV-9999')",
             "INSERT INTO ZELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, "
             "NUMERO_REFERENCIA_CLIENTE) VALUES (9900401, 'FRG-88', 'CLI-31')",
             "INSERT INTO ZELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, "
             "NUMERO_REFERENCIA_CLIENTE) VALUES (9900402, 'FRG-12', 'CLI-77')",
             "INSERT INTO ZELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, "
             "NUMERO_REFERENCIA_CLIENTE) VALUES (9900403, 'FRG-99', 'CLI-99')",
         })
        db.exec(sql);
    situacao(true, true, true);
    browse->B_PesquisaClick();
    db::Query& q = browse->Q_Titulo_Receber;
    const auto nomes = [&q](int chave) {
        if (!q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), chave)) return QStringLiteral("<ausente>");
        QStringList l;
        for (const char* c : {"NOTA_SAIDA_RELACIONADA", "NUMERO_INVOICE", "NUMERO_ORDEM_VENDA",
                              "NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_CLIENTE"})
            l << (q.fieldByName(c).isNull() ? QStringLiteral("-") : q.fieldByName(c).asString());
        return l.join(u' ');
    };
    EXPECT_EQ(nomes(kAberto), QStringLiteral("77123 INV-0912 9900402 FRG-88 CLI-77"));
    EXPECT_EQ(nomes(kVencido), QStringLiteral("- - - - -"));
    EXPECT_EQ(nomes(kLiquidado), QStringLiteral("- - - - -"));
    // The same names when the row is read again alone.
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kAberto));
    ASSERT_TRUE(q.refreshRecord());
    EXPECT_EQ(nomes(kAberto), QStringLiteral("77123 INV-0912 9900402 FRG-88 CLI-77"));

    struct Caso {
        int campo;
        const char* operador;
        const char* texto;
        QList<int> esperados;
    };
    const Caso casos[] = {
        {6, "=", "77123", {kAberto}},          // the first note
        {6, "=", "77009", {}},                 // a later note of the title
        {16, "Contendo", "inv-09", {kAberto}}, // upper-cased
        {16, "=", "INV-9999", {}},             // an order linked without a note
        {17, "=", "9900402", {kAberto}},       // the greatest order
        {17, "=", "9900401", {}},              // a lesser one
        {18, "Iniciado", "FRG-8", {kAberto}},  // the greatest reference, of the lesser order
        {19, "Finalizado", "-77", {kAberto}},  // the greatest reference
        {19, "=", "CLI-31", {}},               // a lesser one
    };
    for (const Caso& c : casos) {
        pesquisa(c.campo, QString::fromUtf8(c.operador), QString::fromUtf8(c.texto));
        QList<int> achados = nossos();
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.esperados) << c.campo << " " << c.texto;
    }
}

// A value the numeric or date field cannot read is shown by the error
// window; the list is left closed rather than showing the last search's rows.
TEST_F(TituloReceberPesquisa, AnUnreadableValueIsRefusedAndTheListStaysClosed) {
    situacao(true, true, true);
    const struct {
        int campo;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {1, "12x", "'12x' não é um número válido."},
        {6, "1.2.3", "'1.2.3' não é um número válido."},
        {11, "12,5x", "'12,5x' não é um número válido."},
        {7, "31/02/2026", "'31/02/2026' não é uma data válida."},
    };
    for (const auto& c : casos) {
        pesquisa(0, QStringLiteral("Contendo"), QString());
        ASSERT_TRUE(browse->Q_Titulo_Receber.active());
        browse->ComboBox1->setCurrentIndex(c.campo);
        browse->ComboBox1Change();
        browse->Word_Search->setText(QString::fromUtf8(c.texto));
        QString mostrada;
        runner.expectForm<TF_Erro>([&mostrada](TF_Erro& e) {
            mostrada = e.Memo1->toPlainText();
            e.close();
        });
        click(*browse, QStringLiteral("B_Pesquisa"));
        runner.verify();
        EXPECT_EQ(mostrada, QString::fromUtf8(c.mensagem)) << c.campo;
        EXPECT_FALSE(browse->Q_Titulo_Receber.active()) << c.campo;
        EXPECT_EQ(ui::screenCursor(), ui::Cursor::Default) << c.campo;
    }
}

TEST_F(TituloReceberPesquisa, OperatorListsFollowTheField) {
    const QStringList numericos{"=", "<", "<=", ">", ">=", "<>"};
    for (int campo : {1, 6, 7, 8, 9, 10, 11, 14, 17})
        EXPECT_EQ(TF_Titulo_Receber_Novo::OperadoresCampo(campo), numericos) << campo;
    for (int campo : {0, 2, 4, 13, 15, 20})
        EXPECT_EQ(TF_Titulo_Receber_Novo::OperadoresCampo(campo),
                  QStringList({"Contendo", "Iniciado", "Finalizado"}) + numericos)
            << campo;
    EXPECT_EQ(TF_Titulo_Receber_Novo::OperadoresCampo(21), QStringList{"Entre"});
    EXPECT_EQ(TF_Titulo_Receber_Novo::CamposPesquisa().size(), 22);
}

TEST_F(TituloReceberPesquisa, ACallersTitleIgnoresTheSituationButNotTheCompany) {
    situacao(true, false, false);
    db::Query& q = browse->Q_Titulo_Receber;
    q.close();
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(kLiquidadoVencido);
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(10);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), kLiquidadoVencido);
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(11);
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
}

TEST_F(TituloReceberPesquisa, ThePeriodFiltersDueDatesInclusive) {
    situacao(true, true, true);
    browse->ComboBox1->setCurrentIndex(21);
    browse->ComboBox1Change();
    EXPECT_EQ(browse->ComboBox2->currentText(), QStringLiteral("Entre"));
    EXPECT_FALSE(browse->Word_Search->isVisibleTo(browse));
    const QDate hoje = QDate::currentDate();
    browse->edtDataInicial->setDate(hoje.addDays(-9));
    browse->edtDataFinal->setDate(hoje.addDays(-3));
    browse->B_PesquisaClick();
    QList<int> achados = nossos();
    std::sort(achados.begin(), achados.end());
    EXPECT_EQ(achados, (QList<int>{kVencido, kLiquidadoVencido}));
}

TEST_F(TituloReceberPesquisa, TheGridsSortOrdersTheQueryAndClearingKeepsIt) {
    situacao(true, true, true);
    browse->B_PesquisaClick();
    ui::GridColumn* valor = browse->DBGrid1->columnByField(QStringLiteral("VALOR"));
    valor->setSortOrder(Qt::DescendingOrder);
    browse->view_TituloReceberSortingChanged();
    EXPECT_EQ(browse->OrdenacaoCxGrid, QStringLiteral("VALOR DESC "));
    EXPECT_TRUE(browse->Q_Titulo_Receber.sql().text().contains(QStringLiteral("ORDER BY VALOR DESC")));
    EXPECT_EQ(nossos(), (QList<int>{kLiquidadoVencido, kAberto, kVencido, kLiquidado}));
    browse->DBGrid1->clearSorting();
    browse->view_TituloReceberSortingChanged();
    EXPECT_EQ(browse->OrdenacaoCxGrid, QStringLiteral("VALOR DESC "));
    EXPECT_EQ(nossos(), (QList<int>{kLiquidadoVencido, kAberto, kVencido, kLiquidado}));
}

TEST_F(TituloReceberPesquisa, SelectingAndInvertingTouchNoTitle) {
    situacao(true, true, true);
    browse->B_PesquisaClick();
    const QVariant antes = db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER");
    ui::performClick(browse->b_SelecionarTodos);
    db::Query& q = browse->Q_Titulo_Receber;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), kVencido));
    q.edit();
    q.fieldByName("check").setAsInteger(0);
    q.post();
    ui::performClick(browse->b_InverterSelecao);
    int marcados = 0;
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName("check").asInteger() == 1) {
            ++marcados;
            EXPECT_EQ(q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), kVencido);
        }
    EXPECT_EQ(marcados, 1);
    // Each selection post clears its mark, so the next edit of a title gets its rules.
    EXPECT_FALSE(browse->vSelecao);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER"), antes);
    EXPECT_TRUE(salvaArtefato(*browse, QStringLiteral("TF_Titulo_Receber_Novo.png")));
}

TEST_F(TituloReceberPesquisa, RowColoursFollowSettlementAndDueDate) {
    situacao(true, true, true);
    browse->B_PesquisaClick();
    db::Query& q = browse->Q_Titulo_Receber;
    const struct {
        int titulo;
        QColor cor;
    } casos[] = {{kAberto, Qt::blue}, {kVencido, Qt::red}, {kLiquidadoVencido, Qt::black}};
    for (const auto& c : casos) {
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), c.titulo));
        ui::GridCell cell;
        browse->view_TituloReceberCustomDrawCell(cell);
        EXPECT_EQ(cell.textColor, c.cor) << c.titulo;
    }
}

} // namespace

namespace {

// The fixture's four titles copied once more, keys shifted by `deslocamento`,
// each with its slip and inconsistency.
void copiaTitulos(TestDatabase& db, int deslocamento) {
    const db::Params d = params({{QStringLiteral("D"), deslocamento}});
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                           "NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA, ORIGEM) "
                           "SELECT SEQUENCIAL_TITULO_RECEBER + :D, CODIGO_EMPRESA, NUMERO_TITULO || '-' || :D, VALOR, "
                           "DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA, ORIGEM FROM ZELTA_FIN.TITULO_RECEBER "
                           "WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 990001 AND 990004"),
            d);
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
                           "SEQUENCIAL_TITULO_RECEBER) SELECT ID_TITULO_RECEBER_BOLETO + :D, "
                           "SEQUENCIAL_TITULO_RECEBER + :D FROM ZELTA_FIN.TITULO_RECEBER_BOLETO "
                           "WHERE ID_TITULO_RECEBER_BOLETO IN (880001, 880002)"),
            d);
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
                           "SEQUENCIAL_TITULO_RECEBER, MENSAGEM) SELECT ID_TITULO_RECEB_INCONSISTENCIA + :D, "
                           "SEQUENCIAL_TITULO_RECEBER + :D, MENSAGEM FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA "
                           "WHERE ID_TITULO_RECEB_INCONSISTENCIA = 770001"),
            d);
}

// Statements run by one search over every title (the routines the list
// calls per row included), each text with how often it ran.
int comandosPorPesquisa(TestDatabase& db, TF_Titulo_Receber_Novo& browse, QHash<QString, int>* textos = nullptr) {
    int n = 0;
    db.engine().setStatementHook([&](const QString& sql, bool) {
        ++n;
        if (textos) ++(*textos)[sql];
    });
    browse.B_PesquisaClick();
    db.engine().setStatementHook({});
    return n;
}

// A firm's year of titles opens in time growing with the titles: the
// statements of an open are the same however many titles it lists, and what
// the list reads per title (its slips and inconsistencies) is found by index,
// never by reading the whole table for each title.
TEST_F(TituloReceberPesquisa, OpeningCostsTheSameStatementsAtAnySizeAndReadsItsRowsByIndex) {
    situacao(true, true, true);
    browse->B_PesquisaClick();
    const int linhas0 = browse->Q_Titulo_Receber.recordCount();
    QHash<QString, int> antes, depois;
    const int s0 = comandosPorPesquisa(db, *browse, &antes);
    for (int copia = 1; copia <= 40; ++copia) copiaTitulos(db, 100 * copia);
    const int s1 = comandosPorPesquisa(db, *browse, &depois);
    ASSERT_EQ(browse->Q_Titulo_Receber.recordCount(), linhas0 + 160);
    // The values of every listed title are read as a set: the same statements,
    // each as often, however many titles there are. Only the rows the list
    // keeps for its check of lost updates are read by key a page at a time.
    const auto paginas = [](const QHash<QString, int>& textos) {
        int n = 0;
        for (auto it = textos.cbegin(); it != textos.cend(); ++it)
            if (it.key().contains(QLatin1String("/* linha gravada */"))) n += it.value();
        return n;
    };
    EXPECT_EQ(s1 - paginas(depois), s0 - paginas(antes));
    EXPECT_LE(paginas(depois) - paginas(antes), 1);
    for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
        if (it.key().contains(QLatin1String("/* linha gravada */"))) continue;
        EXPECT_EQ(it.value(), antes.value(it.key())) << it.key().simplified().toStdString();
    }

    // The list itself: slips and inconsistencies counted through their index.
    const QString lista = browse->Q_Titulo_Receber.sql().text();
    const QStringList passos = db.engine().explain(lista, browse->Q_Titulo_Receber.params().toParams()).steps;
    ASSERT_FALSE(passos.isEmpty());
    for (const QString& passo : passos) {
        for (const char* alias : {"SCAN TI", "SCAN TB", "SCAN CT", "AUTOMATIC COVERING INDEX (SEQUENCIAL_PEDIDO"})
            EXPECT_FALSE(passo.contains(QLatin1String(alias))) << passo.toStdString();
    }
}

} // namespace

namespace {

// A firm's titles, grown from the demo: the browser opened as the clerk opens
// it, on about 560 titles and again on ten times as many.
class TituloReceberCrescimento : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        carregaTodaDemo();
        server::growDemo(db.engine().handle(), 1000);
    }
    // Statements of one open: the window built and shown (its first search),
    // every situation ticked and searched; each text with how often it ran.
    // The statements the window runs itself, each text with how often; those
    // the routines of the titles read run for them are counted apart.
    int abre(QHash<QString, int>& textos, int& linhas, int* lidas = nullptr, int* porTitulo = nullptr) {
        textos.clear();
        int n = 0, aninhados = 0;
        db.engine().setStatementHook([&](const QString& sql, bool aninhado) {
            if (aninhado) {
                ++aninhados;
                return;
            }
            ++n;
            ++textos[sql];
        });
        auto* janela = new TF_Titulo_Receber_Novo(nullptr);
        janela->show();
        for (QCheckBox* c : {janela->CheckBox1, janela->CheckBox2, janela->CheckBox3}) c->setChecked(true);
        janela->B_PesquisaClick();
        db.engine().setStatementHook({});
        if (lidas) *lidas = janela->Q_Titulo_Receber.rowCount();
        if (porTitulo) *porTitulo = aninhados;
        linhas = janela->Q_Titulo_Receber.recordCount();
        janela->free();
        return n;
    }
    // Nine copies of every title under keys of their own.
    void multiplicaTitulos() {
        for (int copia = 1; copia <= 9; ++copia) {
            const QByteArray sql =
                QStringLiteral(
                    "DROP TABLE IF EXISTS temp.copia_titulo;"
                    "CREATE TEMP TABLE copia_titulo AS SELECT * FROM \"ZELTA_FIN.TITULO_RECEBER\" "
                    "WHERE SEQUENCIAL_TITULO_RECEBER < 100000000;"
                    // Each copy under a number of its own: the titles' unique key takes a number once.
                    "UPDATE temp.copia_titulo SET SEQUENCIAL_TITULO_RECEBER = "
                    "SEQUENCIAL_TITULO_RECEBER + %1 * 100000000, NUMERO_TITULO = NUMERO_TITULO || '#%1';"
                    "INSERT OR IGNORE INTO \"ZELTA_FIN.TITULO_RECEBER\" SELECT * FROM temp.copia_titulo;")
                    .arg(copia)
                    .toUtf8();
            ASSERT_EQ(db.execNativo(sql.constData()), QString());
        }
    }
};

bool paginaGravada(const QString& sql) { return sql.contains(QLatin1String("/* linha gravada */")); }

// What an open runs besides the pages of rows kept for the check of lost
// updates, and those pages.
int semPaginas(const QHash<QString, int>& textos, int& paginas) {
    int n = 0;
    paginas = 0;
    for (auto it = textos.cbegin(); it != textos.cend(); ++it) (paginaGravada(it.key()) ? paginas : n) += it.value();
    return n;
}

// The first page of ten times the titles reads the values and the links of
// its own titles only, with the grown tables' statistics and without them:
// what the routines read for it is read by key (no table of titles, receipts,
// cancellations or quotations read whole), and the list reads each title's
// links through their index rather than grouping every link first.
TEST_F(TituloReceberCrescimento, TheFirstPageReadsItsOwnTitlesByKey) {
    multiplicaTitulos();
    // None yet, then gathered, then dropped again.
    for (const char* estatisticas : {"", "ANALYZE", "DELETE FROM sqlite_stat1; ANALYZE sqlite_schema;"}) {
        if (*estatisticas) {
            ASSERT_EQ(db.execNativo(estatisticas), QString());
        }
        QStringList inteiras;
        int rotinas = 0;
        db.engine().setStatementHook([&](const QString& sql, bool aninhado) {
            if (!aninhado) return;
            ++rotinas;
            const QString t = sql.simplified().toUpper();
            for (const char* tabela :
                 {"TITULO_RECEBER", "RECEBIMENTO_", "CANCELAMENTO_BAIXA_RECEBER", "COTACAO_INDICE"})
                if (t.contains(QLatin1String(tabela)) && !t.contains(QLatin1String(" WHERE "))) inteiras << t.left(120);
        });
        auto* janela = new TF_Titulo_Receber_Novo(nullptr);
        janela->show();
        for (QCheckBox* c : {janela->CheckBox1, janela->CheckBox2, janela->CheckBox3}) c->setChecked(true);
        janela->B_PesquisaClick();
        db.engine().setStatementHook({});
        db::Query& q = janela->Q_Titulo_Receber;
        EXPECT_TRUE(q.canFetchMore()) << estatisticas;
        EXPECT_TRUE(inteiras.isEmpty()) << estatisticas << ": " << inteiras.join(u'\n').toStdString();
        EXPECT_GT(rotinas, 0) << estatisticas;
        const QStringList passos = db.engine().explain(q.sql().text(), q.params().toParams()).steps;
        ASSERT_FALSE(passos.isEmpty());
        for (const QString& passo : passos)
            for (const char* inteira : {"SCAN RTR", "SCAN CT", "SCAN INV", "SCAN OV", "SCAN NS", "MATERIALIZE RT",
                                        "AUTOMATIC COVERING INDEX", "USE TEMP B-TREE FOR GROUP BY"})
                EXPECT_FALSE(passo.contains(QLatin1String(inteira))) << estatisticas << ": " << passo.toStdString();
        janela->free();
    }
}

// Ten times the titles cost an open the same statements, each as often, with
// the statistics of the grown tables and without them: the list reads the
// titles its grid shows and a page ahead, and keeps only those for the check
// of lost updates.
TEST_F(TituloReceberCrescimento, TenTimesTheTitlesRunTheSameStatementsWithAndWithoutStatistics) {
    QHash<QString, int> pequeno, pequenoEst, grande, grandeEst;
    int linhasPequeno = 0, linhasGrande = 0, l = 0, lidasPequeno = 0, lidasGrande = 0;
    int rotinasPequeno = 0, rotinasGrande = 0;
    abre(pequeno, linhasPequeno, &lidasPequeno, &rotinasPequeno);
    ASSERT_GT(linhasPequeno, 400);
    ASSERT_EQ(db.execNativo("ANALYZE"), QString());
    abre(pequenoEst, l);
    EXPECT_EQ(l, linhasPequeno);
    multiplicaTitulos();
    ASSERT_EQ(db.execNativo("ANALYZE"), QString());
    abre(grandeEst, linhasGrande, &lidasGrande, &rotinasGrande);
    ASSERT_GE(linhasGrande, 9 * linhasPequeno);
    ASSERT_EQ(db.execNativo("DELETE FROM sqlite_stat1; ANALYZE sqlite_schema;"), QString());
    abre(grande, l);
    EXPECT_EQ(l, linhasGrande);

    const auto igual = [](const QHash<QString, int>& a, const QHash<QString, int>& b, const char* caso) {
        for (auto it = b.cbegin(); it != b.cend(); ++it) {
            if (paginaGravada(it.key())) continue;
            EXPECT_EQ(it.value(), a.value(it.key())) << caso << ": " << it.key().simplified().toStdString();
        }
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            if (paginaGravada(it.key())) continue;
            EXPECT_TRUE(b.contains(it.key())) << caso << ": " << it.key().simplified().toStdString();
        }
    };
    igual(pequeno, grande, "sem estatisticas");
    igual(pequenoEst, grandeEst, "com estatisticas");
    igual(pequeno, pequenoEst, "pequeno");
    EXPECT_LT(lidasPequeno, linhasPequeno);
    EXPECT_EQ(lidasGrande, lidasPequeno);
    // What the routines read for the titles read follows those titles (a
    // foreign one asks its quotations), never the titles left unread.
    EXPECT_LE(rotinasGrande, rotinasPequeno + 4 * lidasGrande);
    for (const auto& [a, b] : {std::pair{&pequeno, &grande}, std::pair{&pequenoEst, &grandeEst}}) {
        int pa = 0, pb = 0;
        EXPECT_EQ(semPaginas(*b, pb), semPaginas(*a, pa));
        EXPECT_EQ(pb, pa);
    }
}

} // namespace

// On an 800-pixel screen the title's own band, up to its value, is seen
// without scrolling sideways, and every band above the titles says what it
// groups (no blank strip over the first columns).
TEST_F(TituloReceberPesquisa, TheTitleBandFitsAndEveryBandIsNamed) {
    browse->resize(796, 560);
    QApplication::processEvents();
    ui::DataGrid* grade = browse->DBGrid1;
    for (const QString& banda : grade->bands())
        EXPECT_FALSE(banda.trimmed().isEmpty()) << grade->bands().join(u'|').toStdString();
    ui::GridColumn* valor = grade->columnByField(QStringLiteral("VALOR"));
    ASSERT_NE(valor, nullptr);
    int largura = 0;
    const int x = grade->columnPosition(valor, &largura);
    EXPECT_GE(x, 0);
    EXPECT_LE(x + largura, grade->view()->viewport()->width());
}
