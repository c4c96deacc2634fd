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
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"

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
