// The receivable-title window over the demo titles (demo/22): pages and
// fields by configuration, origin choices, the index lock of settled
// titles, the refresh of the title row, and the window as billing opens it.
#include "frame/U_DataModule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "frame/C_PesquisaGlobal5.h"
#include "receivables/NotaFaturadaAberta.h"
#include "server/StandIns.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "platform/print/PrintServices.h"
#include <QPlainTextEdit>
#include "receivables/U_BoletoAPI.h"
#include "tests/netdoubles/FakeBoletoService.h"
#include "platform/ui/DataGrid.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "platform/ui/LogPane.h"
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

using namespace zelta;
using namespace zelta::test;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Index 2 as these tests know it (the demo may hold it already, under another name).
void dolar(TestDatabase& db) {
    db.exec("INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) SELECT 2, 'Dólar Americano', 'US$' FROM DUAL "
            " WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = 2)");
    db.exec("UPDATE ZELTA_FIN.INDICE SET DESCRICAO = 'Dólar Americano', CIFRA = 'US$' WHERE CODIGO_INDICE = 2");
}

// Demo titles: 92201 and 92202 billed from load 5104 (the second with a
// correspondent account), 92203 typed by hand and pending approval.
class TituloReceber : public BibliotecaReceber {
protected:
    TituloReceber() = default;
    explicit TituloReceber(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : BibliotecaReceber(std::move(sessao)) {}

    void SetUp() override {
        BibliotecaReceber::SetUp();
        const QStringList arquivos = QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
        db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;");
    }
    void TearDown() override {
        if (browse) browse->free();
        browse = nullptr;
        BibliotecaReceber::TearDown();
    }
    TF_Titulo_Receber_Novo& cria() {
        browse = new TF_Titulo_Receber_Novo(nullptr);
        return *browse;
    }
    // The browse's query on one title (0: every title).
    db::Query& abre(int chave) {
        if (!browse) cria();
        db::Query& q = browse->Q_Titulo_Receber;
        q.close();
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
        q.open();
        return q;
    }
    // The browse shown as the clerk sees it, on one title.
    db::Query& lista(int chave) {
        if (!browse) cria();
        if (!browse->isVisible()) showActive(*browse);
        return abre(chave);
    }
    TF_Titulo_Receber_Novo_Detalhe& detalhe() { return *F_Titulo_Receber_Novo_Detalhe; }
    // Opens the title in the window; `acao` runs while it is shown, then the window closes.
    void mostra(int chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao) {
        abre(chave);
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            acao(d);
            if (d.MainTable->state() != db::State::Browse) d.MainTable->cancel();
            click(d, QStringLiteral("B_Sair"));
        });
        detalhe().AlteraRegistro(browse->Q_Titulo_Receber);
        runner.verify();
    }
    static QStringList origensHabilitadas(TF_Titulo_Receber_Novo_Detalhe& d) {
        QStringList l;
        const QList<QRadioButton*> itens = d.ZozazoDBRadioGroup1->findChildren<QRadioButton*>();
        for (int i = 0; i < itens.size(); ++i)
            if (itens[i]->isEnabled()) l << itens[i]->text();
        return l;
    }
    QString linhaTitulo(int chave) {
        return render(db.rows("SELECT * FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                              params({{QStringLiteral("T"), chave}})));
    }

    TestModalRunner runner;
    TF_Titulo_Receber_Novo* browse = nullptr;
};

TEST_F(TituloReceber, PagesAndFieldsFollowTheConfiguration) {
    struct Caso {
        int cooperativa, lucroPerda, contaCorrente, planoUnificado;
        bool observacoes, lucros, conta;
        QString rotuloEmpenho;
    } casos[] = {
        {0, 0, 0, 0, false, false, false, QStringLiteral("Empenho")},
        {5, 1, 1, 1, true, true, true, QStringLiteral("Conta Contábil")},
        {0, 2, 0, 0, false, false, false, QStringLiteral("Empenho")},
    };
    for (const Caso& c : casos) {
        db.exec("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_COOPERATIVA = :A, CONTROLA_LUCRO_PERDA = :B, "
                "CONTA_CORRENTE_TITULO_RECEBER = :C, PLANO_CONTAS_UNIFICADO = :D",
                params({{QStringLiteral("A"), c.cooperativa}, {QStringLiteral("B"), c.lucroPerda},
                        {QStringLiteral("C"), c.contaCorrente}, {QStringLiteral("D"), c.planoUnificado}}));
        mostra(92201, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            SCOPED_TRACE(c.cooperativa);
            EXPECT_EQ(d.tsObservacoes->tabVisible(), c.observacoes);
            EXPECT_EQ(d.tsLucrosPerdas->tabVisible(), c.lucros);
            EXPECT_EQ(d.DBEdit17->isVisible(), c.conta);
            EXPECT_EQ(d.lbEmpenho->text(), c.rotuloEmpenho);
            EXPECT_FALSE(d.tsNegociacao->tabVisible());   // no bordero
            EXPECT_EQ(d.PageControl1->activePage(), d.tsDocumento);
        });
    }
}

TEST_F(TituloReceber, ShowReadsTheTitlesOwnData) {
    mostra(92202, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_EQ(d.lbCNPJ->text(), QStringLiteral("52.381.649/0001-01"));
        EXPECT_TRUE(d.pnlCorrespondente->isVisible());
        EXPECT_EQ(d.lbDataEmissao->text(), QStringLiteral("Emissão"));   // the company has a default species
        EXPECT_TRUE(d.lbDocumentoOrigem->isVisible());
        EXPECT_EQ(d.findChild<ui::DBText*>(QStringLiteral("DBTextDocumentoOrigem"))->text(), QStringLiteral("12463"));
        EXPECT_EQ(d.old_banco.toInt(), 341);
        EXPECT_EQ(d.old_conta.toInt(), 34102);
        // A title of a load keeps its customer and companies.
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit2, d.DBEdit11, d.DBEdit30, d.ZozazoDBRadioGroup1})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.ZozazoDBDateTimeEdit1->isReadOnly());   // the issue date of a billed title stays
    });
    mostra(92201, [](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_FALSE(d.pnlCorrespondente->isVisible()); });
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET CODIGO_ESPECIE_COBRANCA = NULL WHERE CODIGO_EMPRESA = 10");
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_EQ(d.lbDataEmissao->text(), QStringLiteral("Movimento"));
        EXPECT_FALSE(d.lbDocumentoOrigem->isVisible());
        EXPECT_TRUE(d.DBEdit2->isEnabled());   // nothing of the load title shown before stays
        EXPECT_TRUE(d.ZozazoDBRadioGroup1->isEnabled());
    });
}

TEST_F(TituloReceber, OriginChoicesOfANewTitleAndOfABilledOne) {
    // Manual titles may be dated up to three days back.
    db.exec("INSERT INTO ZELTA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 3)");
    abre(0);
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_EQ(d.MainTable->fieldByName("ORIGEM").asString(), QStringLiteral("D"));
        EXPECT_EQ(origensHabilitadas(d), QStringList({QStringLiteral("Diversos"), QStringLiteral("Previsões")}));
        EXPECT_FALSE(d.ZozazoDBDateTimeEdit1->isReadOnly());   // a new manual title takes its issue date
        d.MainTable->cancel();
        click(d, QStringLiteral("B_Sair"));
    });
    detalhe().NovoRegistro(browse->Q_Titulo_Receber);
    runner.verify();
    mostra(92201, [](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_TRUE(origensHabilitadas(d).isEmpty()); });
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_TRUE(origensHabilitadas(d).isEmpty()); });
}

TEST_F(TituloReceber, MonthlyFeesAreAnOriginOnlyWithTheAcademicConfiguration) {
    cria();
    EXPECT_EQ(detalhe().OrigensDisponiveis(), QStringLiteral("D P F T A O").split(u' '));
    browse->free();
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_ACADEMICO = 1");
    cria();
    EXPECT_EQ(detalhe().OrigensDisponiveis(), QStringLiteral("D P F T A M O").split(u' '));
}

TEST_F(TituloReceber, SettlementHistoryLocksTheCurrencyIndex) {
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.DBEdit13->isEnabled());
        EXPECT_TRUE(d.b_indice->isEnabled());
    });
    db.exec("INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO) "
            "VALUES (1, 92203, TRUNC(SYSDATE), 500)");
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.DBEdit13->isEnabled());
        EXPECT_FALSE(d.b_indice->isEnabled());
        EXPECT_EQ(d.MainTable->fieldByName("VALOR_ATUALIZADO").asFloat(), 1350.0);
    });
}

// A title of a load (92202) keeps its local company locked on every page the
// clerk moves to, and back on the first one: the page change reapplies the
// instructions' rule, which alone would open it again.
TEST_F(TituloReceber, ABilledTitleKeepsItsLocalCompanyLockedAfterEveryPageChange) {
    mostra(92202, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        QList<ui::TabSheet*> paginas{
            d.tsInstrucoes,  d.tsBoleto,   d.tsHistoricoRecebimento,  d.tsConversao, d.tsObservacoes,
            d.tsComentarios, d.tsComissao, d.tsHistCancelamentoBaixa, d.tsDocumento};
        for (ui::TabSheet* p : paginas) {
            if (!p || !p->tabVisible()) continue;
            d.PageControl1->setCurrentWidget(p);
            SCOPED_TRACE(p->objectName().toStdString());
            EXPECT_FALSE(d.DBEdit11->isEnabled());
            EXPECT_FALSE(d.b_Local->isEnabled());
            EXPECT_FALSE(d.DBEdit30->isEnabled());
        }
    });
    // A title of no load opens its local company after the same page changes.
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setCurrentWidget(d.tsBoleto);
        d.PageControl1->setCurrentWidget(d.tsDocumento);
        EXPECT_TRUE(d.DBEdit11->isEnabled());
        EXPECT_TRUE(d.b_Local->isEnabled());
    });
}

TEST_F(TituloReceber, InstructionsChangingDiscountOrLocalCompanyLockThem) {
    db.exec("INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) VALUES (1, 'Conceder desconto', 'T')");
    db.exec("INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, COMPLEMENTO) "
            "VALUES (1, 92203, 1, '5')");
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.DBEdit7->isEnabled());
        EXPECT_TRUE(d.DBEdit11->isEnabled());
        d.PageControl1->setCurrentWidget(d.tsBoleto);   // the clerk picks the page   // page changes keep the rule
        EXPECT_FALSE(d.DBEdit7->isEnabled());
    });
}

TEST_F(TituloReceber, SlipButtonsFollowTheCollectionSpecies) {
    mostra(92201, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setCurrentWidget(d.tsBoleto);   // the clerk picks the page
        EXPECT_TRUE(d.btnEnvia->isEnabled());
    });
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {   // no species, not billed
        d.PageControl1->setCurrentWidget(d.tsBoleto);   // the clerk picks the page
        for (ui::SpeedButton* b : {d.btnVisualizaBoleto, d.btnEnvia, d.btnNovoBoleto, d.btnSubstituirBoleto, d.btnComplementar})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    });
}

TEST_F(TituloReceber, RefreshReadsTheTitleAndWritesOnlyThePlaceholder) {
    abre(92202);
    browse->Q_Titulo_Receber.edit();
    // An instruction the database applied by itself.
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET ABATIMENTO = 305.70, DATA_VENCIMENTO = TRUNC(SYSDATE) + 40 "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 92202");
    db.exec("INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO) "
            "VALUES (2, 92202, TRUNC(SYSDATE), 305.70)");
    const QString antes = linhaTitulo(92202);
    const QString modifica = browse->UpdateSQL1.modifySQL().text();
    detalhe().AtualizaTituloReceber();
    db::Query& q = browse->Q_Titulo_Receber;
    EXPECT_EQ(q.fieldByName("ABATIMENTO").asFloat(), 305.70);
    EXPECT_EQ(q.fieldByName("VALOR_ATUALIZADO").asFloat(), 9000.0);
    EXPECT_EQ(q.state(), db::State::Edit);
    EXPECT_EQ(linhaTitulo(92202), antes);
    EXPECT_EQ(render(db.rows("SELECT CHAVE, NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 43")), QStringLiteral("43|1"));
    EXPECT_EQ(browse->UpdateSQL1.modifySQL().text(), modifica);
    // Twice: still one placeholder row.
    detalhe().AtualizaTituloReceber();
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 43").toInt(), 1);
    q.cancel();
}

TEST_F(TituloReceber, AFailingRefreshRestoresTheModifyStatement) {
    abre(92202);
    const QString modifica = browse->UpdateSQL1.modifySQL().text();
    browse->Q_Titulo_Receber.beforePost = [](db::DataSet&) { throw Exception(QStringLiteral("Conta contábil inválida.")); };
    EXPECT_THROW(detalhe().AtualizaTituloReceber(), Exception);
    EXPECT_EQ(browse->UpdateSQL1.modifySQL().text(), modifica);
    browse->Q_Titulo_Receber.cancel();
}

TEST_F(TituloReceber, SavingWritesTheTitleAndNewTitlesGetTheirKey) {
    abre(0);
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& d) {
        db::DataSet& t = *d.MainTable;
        t.fieldByName("NUMERO_TITULO").setAsString(QStringLiteral("AV-2202"));
        t.fieldByName("CODIGO_CLIENTE").setAsInteger(2001);
        t.fieldByName("CODIGO_ESPECIE").setAsString(QStringLiteral("TIT"));
        t.fieldByName("VALOR").setAsFloat(420.5);
        t.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
        click(d, QStringLiteral("B_Grava"));
    });
    detalhe().NovoRegistro(browse->Q_Titulo_Receber);
    runner.verify();
    EXPECT_EQ(render(db.rows("SELECT NUMERO_TITULO, CODIGO_CLIENTE, VALOR, ORIGEM, MANUAL, SITUACAO_APROVACAO, CODIGO_EMPRESA, "
                             "SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-2202'")),
              QStringLiteral("AV-2202|2001|420.5|D|1|P|10|%1|")
                      .arg(db.value("SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'TIT'")
                               .toInt()) +
                  UsuarioAtual());
    EXPECT_GE(db.value("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-2202'").toInt(), 500000);
}

TEST_F(TituloReceber, ClosingAfterInstalmentsResetsTheBrowseSearch) {
    cria();
    browse->CheckBox2->setChecked(true);
    browse->Word_Search->setText(QStringLiteral("12463"));
    browse->ComboBox1->setCurrentIndex(3);
    mostra(92201, [](TF_Titulo_Receber_Novo_Detalhe& d) { d.gerou_parcela = 1; });
    EXPECT_TRUE(browse->CheckBox1->isChecked());
    EXPECT_FALSE(browse->CheckBox2->isChecked());
    EXPECT_EQ(browse->ComboBox1->currentText(), QStringLiteral("Numero Titulo"));
    EXPECT_EQ(browse->ComboBox2->currentText(), QStringLiteral("Contendo"));
    EXPECT_TRUE(browse->Word_Search->text().isEmpty());
    EXPECT_EQ(browse->Q_Titulo_Receber.paramByName(QStringLiteral("CHAVE")).value().toInt(), 0);
    // Searched again: every open title, whatever was asked before.
    ASSERT_TRUE(browse->Q_Titulo_Receber.active());
    EXPECT_TRUE(browse->Q_Titulo_Receber.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 92203));
    EXPECT_TRUE(browse->Q_Titulo_Receber.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 92202));
}

TEST_F(TituloReceber, CollectionParameterConsultationLeavesOnlySair) {
    cria().ConsultaParametrosCobranca = true;
    mostra(92201, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit4, d.DBEdit11, d.b_Local, d.btnEnvia, d.btnNovoBoleto,
                                                          d.btnSubstituirBoleto, d.btnComplementar, d.DBMemoObservacao})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.B_Sair->isEnabled());
    });
}

// Editable means the clerk can type: enabled and not read-only.
bool editavel(QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    return w->isEnabled() && !(e && e->isReadOnly());
}

TEST_F(TituloReceber, EditingFollowsOriginRightAndReplication) {
    struct Caso {
        const char* origem;
        const char* direito;
        int replicacao;
        bool cliente, numero, banco, empresa, valor, botaoCliente;
    } casos[] = {
        // Billing titles keep what billing wrote; only the bank stays open.
        {"F", "1", 0, false, false, true, true, false, false},
        {"M", "0", 1, false, false, true, false, false, false},
        // Forecasts: everything but the customer.
        {"P", "0", 0, false, true, true, true, true, false},
        {"P", "1", 1, false, true, true, false, true, false},
        // Others by the clerk's right.
        {"T", "1", 0, true, true, true, true, true, true},
        {"T", "0", 0, false, false, true, true, false, false},
        {"D", "0", 1, false, false, true, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + c.direito + std::to_string(c.replicacao));
        db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET ORIGEM = :O WHERE SEQUENCIAL_TITULO_RECEBER = 92203",
                params({{QStringLiteral("O"), QString::fromLatin1(c.origem)}}));
        db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = :A WHERE USERNAME = :U",
                params({{QStringLiteral("A"), QString::fromLatin1(c.direito)}, {QStringLiteral("U"), UsuarioAtual()}}));
        db.exec("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_REPLICACAO_DADOS = :R",
                params({{QStringLiteral("R"), c.replicacao}}));
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            EXPECT_EQ(editavel(d.DBEdit2), c.cliente);
            EXPECT_EQ(editavel(d.DBEdit1), c.numero);
            EXPECT_EQ(editavel(d.DBEdit27), c.banco);
            EXPECT_EQ(editavel(d.DBEdit30), c.empresa);
            EXPECT_EQ(d.b_empresa->isEnabled(), c.empresa);
            EXPECT_EQ(editavel(d.DBEdit4), c.valor);
            EXPECT_EQ(d.b_cliente->isEnabled(), c.botaoCliente);
            EXPECT_EQ(editavel(d.ZozazoDBDateTimeEdit3), c.numero); // the dates go with the number
        });
    }
    // The clerk may read a locked field but not type into it: the row keeps its value.
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET ORIGEM = 'F' WHERE SEQUENCIAL_TITULO_RECEBER = 92203");
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.DBEdit2->isReadOnly());
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_CLIENTE").asInteger(), 2001);
    });
}

TEST_F(TituloReceber, ANewTitleOpensEveryFieldAndTheIssuerFollowsItsSetting) {
    for (int emitente : {0, 1}) {
        db.exec("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_EMITENTE_TITULO = :E",
                params({{QStringLiteral("E"), emitente}}));
        abre(0);
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{d.DBEdit2, d.DBEdit1, d.DBEdit4, d.DBEdit30, d.DBEdit16, d.DBEdit3})
                EXPECT_TRUE(editavel(w)) << w->objectName().toStdString();
            EXPECT_EQ(d.DBEdit14->isEnabled(), emitente == 1);
            EXPECT_EQ(d.b_emitente->isEnabled(), emitente == 1);
            d.MainTable->cancel();
            click(d, QStringLiteral("B_Sair"));
        });
        detalhe().NovoRegistro(browse->Q_Titulo_Receber);
        runner.verify();
    }
}

TEST_F(TituloReceber, HeaderExitsRefuseWhatCannotBeBooked) {
    db.exec(
        "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
        "TIPO_EMPENHO_FINANCEIRO) "
        "VALUES (94901, 'Receita antiga', 1303, 0, 1)");
    db.exec(
        "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
        "TIPO_EMPENHO_FINANCEIRO) "
        "VALUES (94902, 'Receita de balanço', 1303, 1, 0)");
    db.exec("INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (94903, 'Frigorífico antigo', 0)");
    const int inativo = db.value("SELECT ID_ENTIDADE FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2002").toInt();
    db.exec("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = :E", params({{QStringLiteral("E"), inativo}}));
    struct Caso {
        const char* coluna;
        QVariant valor;
        void (TF_Titulo_Receber_Novo_Detalhe::*saida)();
        QString mensagem;
    } casos[] = {
        {"CODIGO_CLIENTE", 987654, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit,
         QStringLiteral("Atenção! Código 987654 não corresponde a um cliente cadastrado.")},
        {"CODIGO_CLIENTE", 2002, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit,
         QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"CODIGO_CEDENTE", 2002, &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit,
         QStringLiteral("Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"CODIGO_EMPENHO", 94901, &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit, QStringLiteral("Empenho Desativado!!")},
        {"CODIGO_EMPENHO", 94902, &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit,
         QStringLiteral("Empenho não ativado para Financeiro!!")},
        {"CODIGO_OBJETO_CUSTO", 94903, &TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit, QStringLiteral("Objeto de Custo Desativado!!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            d.MainTable->fieldByName(c.coluna).setValue(c.valor);
            dialogs.expect(c.mensagem);
            EXPECT_THROW((d.*c.saida)(), Abort);
            dialogs.verify();
            EXPECT_EQ(d.MainTable->state(), db::State::Edit); // the clerk stays on the row
        });
    }
}

TEST_F(TituloReceber, ACustomerFillsAnEmptyAssignorOnly) {
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        db::DataSet& t = *d.MainTable;
        t.fieldByName("CODIGO_CEDENTE").clear();
        t.fieldByName("CODIGO_CLIENTE").setAsInteger(2003);
        d.DBEdit2Exit();
        EXPECT_EQ(t.fieldByName("CODIGO_CEDENTE").asInteger(), 2003);
        EXPECT_FALSE(t.fieldByName("RAZAO_SOCIAL_CEDENTE").asString().isEmpty());
        EXPECT_EQ(d.lbCNPJ->text(), QStringLiteral("71.239.845/0001-82"));
        t.fieldByName("CODIGO_CLIENTE").setAsInteger(2004);
        d.DBEdit2Exit();
        EXPECT_EQ(t.fieldByName("CODIGO_CEDENTE").asInteger(), 2003);
        // An empty customer runs no lookup.
        t.fieldByName("CODIGO_CLIENTE").clear();
        d.DBEdit2Exit();
        EXPECT_EQ(d.lbCNPJ->text(), QStringLiteral("52.381.649/0001-01"));
    });
}

TEST_F(TituloReceber, InterestAndFineOfABankCollectionSpecies) {
    db.exec(
        "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, "
        "PERCENTUAL_MORA_DIARIA, MULTA) "
        "VALUES (9201, 'Cobrança Itaú', 'CO', 341, 2, 5)");
    struct Caso {
        const char *calculoMora, *calculoMulta, *valor, *moraDiaria, *multa;
    } casos[] = {
        {"metodo_c", "METODO_A", "1000", "2", "5"},
        {"METODO_A", "", "1000", "20", "5"},
        {"METODO_C", "METODO_C", "1000", "2", "50"},
        {"METODO_A", "METODO_C", "1234.57", "24.6914", "61.7285"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.calculoMora) + "/" + c.calculoMulta + " " + c.valor);
        db.exec("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_MORA = :A, CALCULO_MULTA = :B",
                params({{QStringLiteral("A"), QString::fromLatin1(c.calculoMora)},
                        {QStringLiteral("B"), QString::fromLatin1(c.calculoMulta)}}));
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            db::DataSet& t = *d.MainTable;
            t.fieldByName("ID_ESPECIE_COBRANCA").setAsInteger(9201);
            d.DBEdit8Exit();
            EXPECT_EQ(t.fieldByName("CODIGO_BANCO").asInteger(), 341);
            EXPECT_EQ(t.fieldByName("DESCRICAO_ESPECIE_COBRANCA").asString(),
                      QStringLiteral("Cobrança Itaú"));
            EXPECT_FALSE(d.DBEdit27->isEnabled()); // the species brings its bank
            t.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.valor)));
            d.DBEdit4Exit();
            EXPECT_EQ(t.fieldByName("MORA_DIARIA").asDecimal(),
                      core::Decimal::parse(QString::fromLatin1(c.moraDiaria)));
            EXPECT_EQ(t.fieldByName("MULTA").asDecimal(),
                      core::Decimal::parse(QString::fromLatin1(c.multa)));
            EXPECT_FALSE(d.DBEditMora->isEnabled());
            EXPECT_FALSE(d.DBEditMulta->isEnabled());
        });
    }
    // Shown again, the bank of a bank-collection title stays locked.
    db.exec(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 9201, CODIGO_BANCO = 341 WHERE "
        "SEQUENCIAL_TITULO_RECEBER = 92203");
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_FALSE(d.DBEdit27->isEnabled()); });
}

TEST_F(TituloReceber, AccountValidationRefusals) {
    // The correspondent's account may collect only while in use.
    struct Caso {
        const char* ativa;
        bool recusa;
    } casos[] = {{"N", true}, {"S", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ativa);
        db.exec("UPDATE ZELTA_FIN.CONTA_CORRENTE SET ATIVA = :A WHERE SEQUENCIAL_CONTA_CORRENTE = 34101",
                params({{QStringLiteral("A"), QString::fromLatin1(c.ativa)}}));
        mostra(92202, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            db::DataSet& t = *d.MainTable;
            t.fieldByName("NUMERO_CONTA").clear();
            t.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setAsInteger(34101);
            if (c.recusa) {
                dialogs.expect(QStringLiteral("Número da conta inválido! Verifique!"));
                EXPECT_THROW(d.ValidaContaCorrente(), Abort);
                dialogs.verify();
                EXPECT_TRUE(t.fieldByName("SEQUENCIAL_CONTA_CORRENTE").isNull());
                EXPECT_TRUE(d.PesquisarConta);
            } else {
                d.ValidaContaCorrente();
                // No number: the account and the correspondent data go together.
                for (const char* f : {"SEQUENCIAL_CONTA_CORRENTE", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE"})
                    EXPECT_TRUE(t.fieldByName(f).isNull()) << f;
            }
        });
    }
    // An account of another bank.
    mostra(92203, [this](TF_Titulo_Receber_Novo_Detalhe& d) {
        db::DataSet& t = *d.MainTable;
        t.fieldByName("CODIGO_BANCO").setAsInteger(341);
        t.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setAsInteger(23701);
        t.fieldByName("NUMERO_CONTA").setAsString(QStringLiteral("0087412"));
        dialogs.expect(QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"));
        EXPECT_THROW(d.ValidaContaCorrente(), Abort);
        dialogs.verify();
        EXPECT_TRUE(t.fieldByName("SEQUENCIAL_CONTA_CORRENTE").isNull());
    });
}

TEST_F(TituloReceber, ADiscountOfZeroClearsItsDate) {
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        db::DataSet& t = *d.MainTable;
        d.DBEdit7Enter();
        EXPECT_FALSE(d.DBDateDesconto->isReadOnly());
        t.fieldByName("DESCONTO").setAsDecimal(core::Decimal::parse(QStringLiteral("2.35")));
        t.fieldByName("DATA_DESCONTO").setAsDateTime(QDateTime(QDate(2027, 1, 5), QTime(0, 0)));
        d.DBEdit7Exit();
        EXPECT_FALSE(t.fieldByName("DATA_DESCONTO").isNull());
        t.fieldByName("DESCONTO").clear();
        d.DBEdit7Exit();
        EXPECT_EQ(t.fieldByName("DESCONTO").asDecimal(), core::Decimal(0));
        EXPECT_TRUE(t.fieldByName("DATA_DESCONTO").isNull());
        EXPECT_TRUE(d.DBDateDesconto->isReadOnly());
    });
}

// Each lookup writes the chosen code and runs its edit's exit, which names
// it; a cancelled search changes nothing; F3 in the edit opens the same search.
TEST_F(TituloReceber, LookupsWriteTheChosenCodeAndNameIt) {
    dolar(db);
    db.exec(
        "INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
        "VALUES (94401, 944, 'Nota Promissória')");
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = :U",
            params({{QStringLiteral("U"), UsuarioAtual()}}));
    struct Caso {
        const char* botao;
        const char* edit;
        const char* coluna;
        QVariant escolha;      // the "Código" of the row chosen; null: cancel
        const char* descricao; // the column the exit names
        QString nome;
    } casos[] = {
        {"b_cliente", "DBEdit2", "CODIGO_CLIENTE", 2003, "RAZAO_SOCIAL_CLIENTE", QString()},
        {"b_Local", "DBEdit11", "CODIGO_EMPRESA_LOCAL", 10, "RAZAO_SOCIAL_EMPRESA_ORIGEM", QString()},
        {"B_Especie", "DBEdit12", "CODIGO_ESPECIE", 944, "DESCRICAO_ESPECIE_TITULO",
         QStringLiteral("Nota Promissória")},
        {"b_indice", "DBEdit13", "CODIGO_INDICE", 2, "DESCRICAO_INDICE", QStringLiteral("Dólar Americano")},
        {"b_representante", "DBEdit16", "CODIGO_REPRESENTANTE", 601, "RAZAO_SOCIAL_REPRESENTANTE",
         QStringLiteral("Carlos Menezes Representações Ltda")},
        {"b_cliente", "DBEdit2", "CODIGO_CLIENTE", QVariant(), "RAZAO_SOCIAL_CLIENTE", QString()},
    };
    for (const Caso& c : casos) {
        for (bool f3 : {false, true}) {
            SCOPED_TRACE(std::string(c.botao) + (f3 ? " F3" : " click") + (c.escolha.isNull() ? " cancel" : ""));
            mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
                db::DataSet& t = *d.MainTable;
                const QVariant antes = t.fieldByName(c.coluna).value();
                runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& f) {
                    auto& p = static_cast<TF_PesquisaGlobal5&>(f);
                    if (c.escolha.isNull()) {
                        click(f, QStringLiteral("B_Cancela"));
                        return;
                    }
                    ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), c.escolha));
                    click(f, QStringLiteral("B_OK"));
                });
                if (f3) {
                    auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(c.edit));
                    e->setFocus();
                    QTest::keyClick(e, Qt::Key_F3);
                } else {
                    click(d, QString::fromLatin1(c.botao));
                }
                runner.verify();
                const db::Field& campo = t.fieldByName(c.coluna);
                if (c.escolha.isNull()) {
                    EXPECT_EQ(campo.value(), antes);
                    return;
                }
                EXPECT_EQ(campo.asString(), c.escolha.toString());
                const QString nome = t.fieldByName(c.descricao).asString();
                if (c.nome.isEmpty()) {
                    EXPECT_FALSE(nome.isEmpty());
                } else {
                    EXPECT_EQ(nome, c.nome);
                }
            });
        }
    }
}

// A foreign index shows today's quotation beside it; a new title's value
// converts at today's index (2 = dollar at 5,4321 today, 5,1987 yesterday).
TEST_F(TituloReceber, ForeignIndexShowsAndConvertsAtTodaysQuotation) {
    dolar(db);
    db.exec("DELETE FROM ZELTA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2");
    db.exec("INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE), 5.4321)");
    db.exec("INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 1, 5.1987)");
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        db::DataSet& t = *d.MainTable;
        t.fieldByName("CODIGO_INDICE").setAsInteger(2);
        d.DBEdit13Exit();
        EXPECT_EQ(t.fieldByName("COTACAO_DIA").asString(),
                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - R$ 5,43210"));
        EXPECT_TRUE(d.lbCotacaoDia->isVisibleTo(&d));
        t.fieldByName("CODIGO_INDICE").setAsInteger(1);
        d.DBEdit13Exit();
        EXPECT_FALSE(d.lbCotacaoDia->isVisibleTo(&d));
        EXPECT_EQ(d.CotacaoIndiceHoje(2), core::Decimal::parse(QStringLiteral("5.4321")));
        EXPECT_EQ(d.CifraMoeda(2), QStringLiteral("US$"));
    });
    abre(0);
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        db::DataSet& t = *d.MainTable;
        t.fieldByName("CODIGO_INDICE").setAsInteger(2);
        t.fieldByName("DATA_EMISSAO").setAsDateTime(QDateTime(QDate::currentDate(), QTime()));
        t.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("1234.57")));
        d.DBEdit4Exit();
        // 1234,57 x 5,4321, exactly.
        EXPECT_EQ(t.fieldByName("VALOR_CONVERTIDO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("6706.307697")));
        EXPECT_EQ(t.fieldByName("VALOR_ATUALIZADO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("6706.307697")));
        EXPECT_EQ(t.fieldByName("VALOR_ABERTO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("6706.307697")));
        EXPECT_EQ(t.fieldByName("VALOR_TOTAL_CONVERTIDO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("1234.57")));
        EXPECT_EQ(t.fieldByName("VALOR_CAMBIO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("5.4321")));
        EXPECT_EQ(t.fieldByName("COTACAO_HOJE").asDecimal(),
                  core::Decimal::parse(QStringLiteral("5.4321")));
        t.cancel();
        click(d, QStringLiteral("B_Sair"));
    });
    detalhe().NovoRegistro(browse->Q_Titulo_Receber);
    runner.verify();
}

// A typed account number: one account of the bank is taken; a number two
// accounts share asks for the choice; cancelling empties number and name.
TEST_F(TituloReceber, TypedAccountNumberSharedByTwoAccountsAsksForTheChoice) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (94411, 341, "
             "'0810')",
             "INSERT INTO ZELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (94412, 341, "
             "'1502')",
             "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, "
             "NUMERO_CONTA, "
             "NOME, CODIGO_EMPRESA) VALUES (94421, 341, 94411, '55501', 'PANTANAL ITAÚ CENTRO', 10)",
             "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, "
             "NUMERO_CONTA, "
             "NOME, CODIGO_EMPRESA) VALUES (94422, 341, 94412, '55501', 'PANTANAL ITAÚ CUIABÁ', 10)",
             "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, "
             "NUMERO_CONTA, "
             "NOME, CODIGO_EMPRESA) VALUES (94423, 341, 94411, '55502', 'PANTANAL ITAÚ FOLHA', 10)",
         })
        db.exec(QString::fromUtf8(sql));
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET CONTA_CORRENTE_TITULO_RECEBER = 1");
    const QString aviso = QStringLiteral(
        "Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a "
        "seguir!");
    struct Caso {
        const char* numero;
        QVariant escolha; // null: the search is cancelled
        bool pergunta;
        QVariant conta;
        QString nome;
    } casos[] = {
        {"55502", QVariant(), false, 94423, QStringLiteral("PANTANAL ITAÚ FOLHA")},
        {"55501", 94422, true, 94422, QStringLiteral("PANTANAL ITAÚ CUIABÁ")},
        {"55501", QVariant(), true, QVariant(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + (c.escolha.isNull() ? "" : " chosen"));
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            db::DataSet& t = *d.MainTable;
            t.fieldByName("CODIGO_BANCO").setAsInteger(341);
            typeInto(d, QStringLiteral("DBEdit17"), QString::fromLatin1(c.numero));
            EXPECT_TRUE(d.PesquisarConta);
            if (c.pergunta) {
                dialogs.expect(aviso);
                runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& f) {
                    auto& p = static_cast<TF_PesquisaGlobal5&>(f);
                    EXPECT_EQ(p.Query.recordCount(),
                              6); // every account of the bank: the demo collection and deposit accounts too
                    if (c.escolha.isNull()) {
                        click(f, QStringLiteral("B_Cancela"));
                        return;
                    }
                    ASSERT_TRUE(p.Query.locate(QStringLiteral("ID"), c.escolha));
                    click(f, QStringLiteral("B_OK"));
                });
            }
            // Leaving the number posts it and resolves the account.
            d.DBEdit4->setFocus(Qt::TabFocusReason);
            runner.verify();
            dialogs.verify();
            EXPECT_FALSE(d.PesquisarConta);
            EXPECT_EQ(t.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value().toString(),
                      c.conta.toString());
            EXPECT_EQ(t.fieldByName("NOME_CONTA_CORRENTE").asString(), c.nome);
            if (c.conta.isNull()) {
                EXPECT_TRUE(t.fieldByName("NUMERO_CONTA").isNull());
            }
        });
    }
}

// While billing's invoice detail window exists the value of a billed title may
// be corrected; once it is gone the value is locked again. The billed-invoices
// list alone does not open it.
TEST_F(TituloReceber, TheValueOfABilledTitleOpensOnlyWhileTheInvoiceWindowExists) {
    auto lista = std::make_unique<QObject>();
    RegistraNotaFaturadaAberta(lista.get());
    mostra(92201, [](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_FALSE(editavel(d.DBEdit4)); });
    auto janela = std::make_unique<QObject>();
    RegistraDetalheNotaFaturadaAberto(janela.get());
    mostra(92201, [](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_TRUE(editavel(d.DBEdit4)); });
    janela.reset();
    mostra(92201, [](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_FALSE(editavel(d.DBEdit4)); });
}

// Collection follow-up comments: a new one through the follow-up dialog,
// with its next date typed only once ticked; only the author changes one,
// and changing a long comment keeps its whole text.
TEST_F(TituloReceber, FollowUpCommentsByTheirAuthor) {
    const QString longo = QStringLiteral("Cliente informou atraso no repasse da rede; ").repeated(6); // 270 characters
    db.exec("DELETE FROM ZELTA_FIN.COMENTARIO_TITULO_RECEBER"); // the demo's own follow-up
    db.exec(
        "INSERT INTO ZELTA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
        "DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (95001, 92203, SYSDATE - 3, 'Cobrado por telefone.', "
        "'SUPERVISOR')");
    db.exec(
        "INSERT INTO ZELTA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
        "DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (95002, 92203, SYSDATE - 2, :C, :U)",
        params({{QStringLiteral("C"), longo}, {QStringLiteral("U"), UsuarioAtual()}}));
    const QDate proxima = QDate::currentDate().addDays(3);
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.tsComentarios);
        d.PageControl1Change(nullptr);
        ASSERT_EQ(d.Q_Comentario.recordCount(), 2);
        runner.expectForm<TF_Acompanhamento_Titulo_Receber>([&](TF_Acompanhamento_Titulo_Receber& a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Acompanhamento de Cobrança"));
            EXPECT_FALSE(a.cbProxAcompanhamento->isChecked());
            EXPECT_FALSE(a.DBEDATA_PROX_OCORRENCIA->isEnabled());
            typeInto(a, QStringLiteral("DBRichEdit1"), QStringLiteral("Pagamento prometido para sexta-feira."));
            click(a, QStringLiteral("cbProxAcompanhamento"));
            EXPECT_TRUE(a.DBEDATA_PROX_OCORRENCIA->isEnabled());
            a.MainTable->fieldByName("DATA_PROX_OCORRENCIA").setAsDateTime(QDateTime(proxima, QTime()));
            click(a, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_add_adiciona"));
        runner.verify();
        EXPECT_EQ(d.Q_Comentario.recordCount(), 3);

        // Another clerk's comment stays as written.
        ASSERT_TRUE(d.Q_Comentario.locate(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"), 95001));
        dialogs.expect(
            QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"));
        click(d, QStringLiteral("b_Mod_Comentario"));
        dialogs.verify();

        // The author's long comment: only its next date changes.
        ASSERT_TRUE(d.Q_Comentario.locate(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"), 95002));
        runner.expectForm<TF_Acompanhamento_Titulo_Receber>([&](TF_Acompanhamento_Titulo_Receber& a) {
            EXPECT_FALSE(a.cbProxAcompanhamento->isChecked());
            click(a, QStringLiteral("cbProxAcompanhamento"));
            a.MainTable->fieldByName("DATA_PROX_OCORRENCIA").setAsDateTime(QDateTime(proxima, QTime()));
            click(a, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_Mod_Comentario"));
        runner.verify();
    });
    EXPECT_EQ(render(db.rows("SELECT COMENTARIO, USUARIO, TO_CHAR(DATA_PROX_OCORRENCIA, 'DD/MM/YYYY') "
                             "FROM ZELTA_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92203 "
                             "AND ID_COMENTARIO_TITULO_RECEBER NOT IN (95001, 95002)")),
              QStringLiteral("Pagamento prometido para sexta-feira.|%1|%2")
                  .arg(UsuarioAtual(), proxima.toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(
        db.value(
              "SELECT COMENTARIO FROM ZELTA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = 95002")
            .toString(),
        longo);
    EXPECT_EQ(
        db.value(
              "SELECT COMENTARIO FROM ZELTA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = 95001")
            .toString(),
        QStringLiteral("Cobrado por telefone."));
}

// Collection instruction kinds of the tests: 31 discount (a number, changes
// the title's discount and updates it), 32 due date (a date, updates the
// title), 33 protest (no complement), 34 collection species, 35 write-off (not
// granted to the clerk), 36 not offered on titles.
class Instrucoes : public TituloReceber {
protected:
    void SetUp() override {
        TituloReceber::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, "
                 "DESCRICAO, "
                 "COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (9301, 31, 'Conceder "
                 "desconto', 1, 'N', 'T', 1)",
                 "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, "
                 "DESCRICAO, "
                 "COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (9302, 32, 'Prorrogar vencimento', 1, 'D', 1)",
                 "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, "
                 "DESCRICAO, "
                 "COMPLEMENTO) VALUES (9303, 33, 'Protestar', 0)",
                 "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, "
                 "DESCRICAO, "
                 "COMPLEMENTO, CAMPO_MODIFICACAO) VALUES (9304, 34, 'Alterar espécie de cobrança', 0, 'I')",
                 "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, "
                 "DESCRICAO, "
                 "COMPLEMENTO) VALUES (9305, 35, 'Baixar título', 0)",
                 "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, "
                 "DESCRICAO, "
                 "COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (9306, 36, 'Sustar protesto', 0, 0)",
             })
            db.exec(QString::fromUtf8(sql));
        for (int codigo : {31, 32, 33, 34, 36})
            db.exec(
                "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) VALUES (:C, "
                "USER)",
                params({{QStringLiteral("C"), codigo}}));
        db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1 WHERE USERNAME = USER");
    }
    // An instruction of the manual title, created `dias` days ago.
    void instrucao(int chave, int tipo, int dias, const char* complemento = ".") {
        db.exec(
            "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
            "ID_INSTRUCAO_COBRANCA, "
            "COMPLEMENTO, DATA, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (:K, 92203, :T, :C, SYSDATE - :D, SYSDATE - :D, "
            "USER)",
            params({{QStringLiteral("K"), chave},
                    {QStringLiteral("T"), tipo},
                    {QStringLiteral("C"), QString::fromLatin1(complemento)},
                    {QStringLiteral("D"), dias}}));
    }
    static void paginaInstrucoes(TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.tsInstrucoes);
        d.PageControl1Change(nullptr);
    }
};

// A new instruction: a kind without complement stores "."; the dialog of a
// title in edit keeps the server's date; the row names its clerk.
TEST_F(Instrucoes, ANewInstructionWithoutComplementStoresADot) {
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        paginaInstrucoes(d);
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Detalhes Instrução"));
            EXPECT_FALSE(a.ZozazoDBDateTimeEdit1->isEnabled()); // the title is in edit
            EXPECT_TRUE(a.DBEdit1->isEnabled());
            a.MainTable->fieldByName("CODIGO_INSTRUCAO_COBRANCA").setAsInteger(33);
            a.DBEdit1Exit();
            EXPECT_EQ(a.MainTable->fieldByName("COMPLEMENTO").asString(), QStringLiteral("."));
            EXPECT_FALSE(a.DBEdit2->isEnabled());
            EXPECT_EQ(a.MainTable->fieldByName("DESCRICAO").asString(), QStringLiteral("Protestar"));
            a.MainTable->fieldByName("OBSERVACAO")
                .setAsString(QStringLiteral("Protesto após 5 dias úteis."));
            click(a, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_add_instrucao"));
        runner.verify();
        EXPECT_EQ(d.Q_Instrucao.recordCount(), 1);
    });
    EXPECT_EQ(
        render(db.rows(
            "SELECT ID_INSTRUCAO_COBRANCA, COMPLEMENTO, OBSERVACAO, USUARIO_CRIACAO, "
            "TRUNC(DATA) - TRUNC(SYSDATE) FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 92203")),
        QStringLiteral("9303|.|Protesto após 5 dias úteis.|%1|0").arg(UsuarioAtual()));
}

// The instruction code: one not offered, unknown or not granted is refused as
// it is left; a date complement takes the date mask.
TEST_F(Instrucoes, TheCodeExitRefusesWhatTheClerkMayNotUse) {
    struct Caso {
        int codigo;
        QString mensagem;
        bool aborta;
    } casos[] = {
        {36, QStringLiteral("A instrução de cobrança informada não é válida."), false},
        {99, QStringLiteral("A instrução de cobrança informada não é válida."), false},
        {35,
         QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: "
                        "\"Baixar título\".  Por favor, verifique")
             .arg(UsuarioAtual()),
         true},
    };
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        paginaInstrucoes(d);
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& a) {
            db::Field& codigo = a.MainTable->fieldByName("CODIGO_INSTRUCAO_COBRANCA");
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.codigo);
                codigo.setAsInteger(c.codigo);
                dialogs.expect(c.mensagem);
                if (c.aborta) {
                    EXPECT_THROW(a.DBEdit1Exit(), Abort);
                } else {
                    a.DBEdit1Exit();
                }
                dialogs.verify();
                EXPECT_EQ(codigo.asInteger(), c.codigo); // the record keeps the code typed
            }
            codigo.setAsInteger(32);
            a.DBEdit1Exit();
            EXPECT_TRUE(a.DBEdit2->isEnabled());
            // The date mask 99/99/0000: two optional digits twice, four required (Qt's signs swapped).
            EXPECT_EQ(a.DBEdit2->inputMask(), QStringLiteral("00/00/9999;_"));
            a.MainTable->cancel();
            click(a, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("b_add_instrucao"));
        runner.verify();
    });
}

// Saving refuses an instruction without kind, one that changes the collection
// species, and one whose complement is empty; nothing is written.
TEST_F(Instrucoes, SavingRefusesWhatCannotBeSent) {
    struct Caso {
        QVariant codigo;
        QString mensagem;
    } casos[] = {
        {QVariant(), QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! .")},
        {34, QStringLiteral(
                 "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do "
                 "programa específico para inclusão de instruções -> \"Cadastro de Instruções\"")},
        {32, QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! .")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toString().toStdString());
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            paginaInstrucoes(d);
            runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(
                [&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& a) {
                    a.MainTable->fieldByName("CODIGO_INSTRUCAO_COBRANCA").setValue(c.codigo);
                    if (!c.codigo.isNull() && c.codigo.toInt() == 32) {
                        a.DBEdit1Exit();
                        a.MainTable->fieldByName("COMPLEMENTO").clear();
                    }
                    dialogs.expect(c.mensagem);
                    a.Grava1->trigger();
                    dialogs.verify();
                    EXPECT_TRUE(a.isVisible()); // the dialog stays open
                    a.MainTable->cancel();
                    click(a, QStringLiteral("B_Sair"));
                });
            click(d, QStringLiteral("b_add_instrucao"));
            runner.verify();
        });
    }
    EXPECT_EQ(
        db.value("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 92203").toInt(), 0);
}

// An existing instruction changes only its observation.
TEST_F(Instrucoes, ChangingAnInstructionChangesOnlyItsObservation) {
    instrucao(93001, 9301, 1, "25");
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        paginaInstrucoes(d);
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& a) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{a.ZozazoDBDateTimeEdit1, a.DBEdit1, a.DBEdit2, a.b_instrucao})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(a.DBMemo1->isEnabled());
            a.MainTable->fieldByName("OBSERVACAO")
                .setAsString(QStringLiteral("Desconto combinado com o comprador."));
            click(a, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_mod_Instrucao"));
        runner.verify();
    });
    EXPECT_EQ(render(db.rows("SELECT ID_INSTRUCAO_COBRANCA, COMPLEMENTO, OBSERVACAO FROM ZELTA_FIN.INSTRUCAO_TITULO "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = 92203")),
              QStringLiteral("9301|25|Desconto combinado com o comprador."));
}

// Deleting: instructions that update the title go last first; one sent in a
// remittance cannot be deleted; a clerk without the right is refused; the
// discount lock of a 'T' instruction goes with it.
TEST_F(Instrucoes, DeletionOrderRightsAndLocks) {
    instrucao(93011, 9301, 2, "25"); // discount, older
    instrucao(93012, 9302, 1, "28/02/2027");
    instrucao(93013, 9303, 0);
    db.exec("INSERT INTO ZELTA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (1, 418, SYSDATE)");
    db.exec("UPDATE ZELTA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 1 WHERE ID_INSTRUCAO_TITULO = 93013");
    const QString ordem = QStringLiteral(
        "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
        "excluídas de "
        "acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.");
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        paginaInstrucoes(d);
        db::Query& q = d.Q_Instrucao;
        EXPECT_FALSE(d.DBEdit7->isEnabled()); // the discount instruction locks the discount
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), 93013));
        EXPECT_FALSE(d.b_del_instrucao->isEnabled()); // sent in remittance 418

        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), 93011));
        EXPECT_TRUE(d.b_del_instrucao->isEnabled());
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        dialogs.expect(ordem);
        click(d, QStringLiteral("b_del_instrucao"));
        dialogs.verify();

        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), 93012));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        click(d, QStringLiteral("b_del_instrucao"));
        dialogs.verify();

        db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0 WHERE USERNAME = USER");
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), 93011));
        dialogs.expect(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"));
        EXPECT_THROW(d.b_del_instrucaoClick(), Abort);
        dialogs.verify();
        db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1 WHERE USERNAME = USER");

        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), 93011));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        click(d, QStringLiteral("b_del_instrucao"));
        dialogs.verify();
        EXPECT_TRUE(d.DBEdit7->isEnabled()); // no discount instruction left
    });
    EXPECT_EQ(
        render(db.rows(
            "SELECT ID_INSTRUCAO_TITULO FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 92203")),
        QStringLiteral("93013"));
}

// The instructions of the demo's correspondent title: one already sent in
// remittance 512, two that updated the title; the page is kept as a picture.
TEST_F(TituloReceber, TheDemoTitlesInstructionsPage) {
    mostra(92202, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.tsInstrucoes);
        d.PageControl1Change(nullptr);
        db::Query& q = d.Q_Instrucao;
        ASSERT_EQ(q.recordCount(), 3);
        EXPECT_EQ(q.fieldByName("NUMERO_REMESSA").asInteger(), 512);
        EXPECT_FALSE(d.b_del_instrucao->isEnabled());
        EXPECT_FALSE(d.DBEdit7->isEnabled()); // a discount instruction holds the discount
        q.last();
        EXPECT_TRUE(d.b_del_instrucao->isEnabled());
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucoes.png")));
    });
}

// Approval of the demo's manual title (its company requires it): sending
// stores "N" with no approver and the report beside it, and locks the title;
// sending again is refused while it waits.
TEST_F(TituloReceber, SendingAManualTitleToApprovalAttachesItsReport) {
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = :U",
            params({{QStringLiteral("U"), UsuarioAtual()}}));
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.B_EnviarAprovacao->isVisible());
        EXPECT_EQ(d.B_EnviarAprovacao->text(), QStringLiteral("Enviar Aprovação"));
        EXPECT_EQ(d.lbAprovacao->text(), QStringLiteral("Aprovação"));
        EXPECT_EQ(d.pnlAprovacao->palette().color(QPalette::Window), QColor(43, 120, 228));
        EXPECT_TRUE(editavel(d.DBEdit4));
        dialogs.expect(QStringLiteral("Deseja Enviar para Aprovação o Título à Receber?"), ui::mrYes);
        click(d, QStringLiteral("B_EnviarAprovacao"));
        dialogs.verify();
        EXPECT_EQ(d.B_EnviarAprovacao->text(), QStringLiteral("Retornar Edição"));
        EXPECT_EQ(d.MainTable->fieldByName("DESCRICAO_SITUACAO_APROVACAO").asString(),
                  QStringLiteral("Aguardando Aprovação"));
        EXPECT_FALSE(editavel(d.DBEdit4));
        dialogs.expect(
            QStringLiteral("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo "
                           "processo de Aprovação para Reabrir e realizar novas alterações!."));
        EXPECT_THROW(d.B_EnviarAprovacaoClick(), Abort);
        dialogs.verify();
    });
    EXPECT_EQ(
        render(db.rows("SELECT SITUACAO_APROVACAO, DATA_APROVACAO, USUARIO_APROVACAO FROM ZELTA_FIN.TITULO_RECEBER "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = 92203")),
        QStringLiteral("N|NULL|NULL"));
    const QByteArray pdf =
        db.value(
              "SELECT RELATORIO_APROVACAO FROM ZELTA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 92203")
            .toByteArray();
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
}

// Approved and rejected titles come back to edition; a report that cannot be
// stored leaves the title as it was.
TEST_F(TituloReceber, ApprovalComesBackToEditionAndAFailedReportWritesNothing) {
    struct Caso {
        const char* situacao;
        QString rotulo, pergunta;
    } casos[] = {
        {"A", QStringLiteral("Aprovação"),
         QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")},
        {"R", QStringLiteral("Reprovação"), QStringLiteral("Deseja Retornar para Edição o Título à Receber?")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :S, DATA_APROVACAO = SYSDATE, "
            "USUARIO_APROVACAO = 'SUPERVISOR' WHERE SEQUENCIAL_TITULO_RECEBER = 92203",
            params({{QStringLiteral("S"), QString::fromLatin1(c.situacao)}}));
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            EXPECT_EQ(d.B_EnviarAprovacao->text(), QStringLiteral("Retornar Edição"));
            EXPECT_EQ(d.lbAprovacao->text(), c.rotulo);
            EXPECT_FALSE(editavel(d.DBEdit4));
            dialogs.expect(c.pergunta, ui::mrYes);
            click(d, QStringLiteral("B_EnviarAprovacao"));
            dialogs.verify();
            EXPECT_EQ(d.B_EnviarAprovacao->text(), QStringLiteral("Enviar Aprovação"));
            EXPECT_TRUE(editavel(d.DBEdit4));
        });
        EXPECT_EQ(
            render(db.rows("SELECT SITUACAO_APROVACAO, DATA_APROVACAO, USUARIO_APROVACAO FROM ZELTA_FIN.TITULO_RECEBER "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = 92203")),
            QStringLiteral("P|NULL|NULL"));
    }
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_ANEXO").toInt(), 0); // returning prints nothing

    db.exec("DROP TABLE ZELTA_FIN.TITULO_RECEBER_ANEXO");
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        dialogs.expect(QStringLiteral("Deseja Enviar para Aprovação o Título à Receber?"), ui::mrYes);
        dialogs.expectMatch(
            QStringLiteral("Falha ao enviar o Título à Receber para Aprovação\\. Erro: .*TITULO_RECEBER_ANEXO.*"));
        click(d, QStringLiteral("B_EnviarAprovacao"));
        dialogs.verify();
        EXPECT_EQ(d.B_EnviarAprovacao->text(), QStringLiteral("Enviar Aprovação"));
        EXPECT_EQ(d.MainTable->fieldByName("SITUACAO_APROVACAO").asString(), QStringLiteral("P"));
    });
    EXPECT_EQ(
        db.value("SELECT SITUACAO_APROVACAO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92203")
            .toString(),
        QStringLiteral("P"));
}

TEST_F(TituloReceber, ApprovalOnlyWhereTheCompanyRequiresIt) {
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 0 WHERE CODIGO_EMPRESA = 10");
    mostra(92203, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.B_EnviarAprovacao->isVisible());
        EXPECT_FALSE(d.pnlAprovacao->isVisible());
    });
}

// An approver, on a session of his own, decides on the manual title while a
// clerk has it open: the clerk's send or return does not overwrite the decision.
class TituloReceberDuasEstacoes : private ArquivoCompartilhado, public TituloReceber {
protected:
    TituloReceberDuasEstacoes() : TituloReceber(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> aprovador = arquivo.open(QStringLiteral("SUPERVISOR"), 102);
};

TEST_F(TituloReceberDuasEstacoes, ApprovalDecidedMeanwhileIsNotOverwritten) {
    struct Caso {
        const char* nome;
        const char* lida;  // the situation the window opens with
        const char* outro; // what the approver stores meanwhile
        QString pergunta;
    } casos[] = {
        {"aprovado antes do envio", "P", "A", QStringLiteral("Deseja Enviar para Aprovação o Título à Receber?")},
        {"reprovado antes da devolução", "A", "R",
         QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")},
    };
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = :U",
            params({{QStringLiteral("U"), UsuarioAtual()}}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :S, DATA_APROVACAO = NULL, "
            "USUARIO_APROVACAO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 92203",
            params({{QStringLiteral("S"), QString::fromLatin1(c.lida)}}));
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            db::Params p = params({{QStringLiteral("S"), QString::fromLatin1(c.outro)}});
            aprovador->execute(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :S, "
                                              "DATA_APROVACAO = DATE '2026-12-18', USUARIO_APROVACAO = 'SUPERVISOR' "
                                              "WHERE SEQUENCIAL_TITULO_RECEBER = 92203"),
                               p);
            dialogs.expect(c.pergunta, ui::mrYes);
            dialogs
                .expect(QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") +
                        db::UpdateSQL::kRegistroAlterado)
                .type(ui::mtError);
            click(d, QStringLiteral("B_EnviarAprovacao"));
            dialogs.verify();
        });
        EXPECT_EQ(
            render(db.rows("SELECT SITUACAO_APROVACAO, DATA_APROVACAO, USUARIO_APROVACAO FROM ZELTA_FIN.TITULO_RECEBER "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = 92203")),
            QString::fromLatin1(c.outro) + QStringLiteral("|2026-12-18 00:00:00|SUPERVISOR"));
        EXPECT_EQ(
            db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 92203")
                .toInt(),
            0);
    }
}

// While the first clerk is asked to confirm the instalments of 1234/1, the
// other writes 1234-2 and 1234-3 himself, or deletes the title: the first
// writes none and is told why, never "sucesso".
TEST_F(TituloReceberDuasEstacoes, InstalmentsTheOtherClerkWroteOrWhoseModelHeDeletedAreNotWritten) {
    const struct {
        const char* nome;
        QStringList outro;
        bool excluido; // the model went: the error form says so
        const char* depois;
    } casos[] = {
        {"mesmos numeros",
         {QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                         "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM) SELECT "
                         "ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL, CODIGO_EMPRESA, '1234-2', CODIGO_CLIENTE, "
                         "SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, 'D' FROM ZELTA_FIN.TITULO_RECEBER "
                         "WHERE SEQUENCIAL_TITULO_RECEBER = 92203"),
          QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                         "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM) SELECT "
                         "ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL, CODIGO_EMPRESA, '1234-3', CODIGO_CLIENTE, "
                         "SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, 'D' FROM ZELTA_FIN.TITULO_RECEBER "
                         "WHERE SEQUENCIAL_TITULO_RECEBER = 92203")},
         false, "1234-2|1|1850;1234-3|1|1850"},
        {"modelo excluido",
         {QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92203")},
         true, ""},
    };
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1234/1' WHERE SEQUENCIAL_TITULO_RECEBER = 92203");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            runner.expectForm<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber& p) {
                p.Edit1->setText(QStringLiteral("2"));
                dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes).meanwhile([&] {
                    for (const QString& sql : c.outro) aprovador->execute(sql);
                });
                if (c.excluido)
                    runner.expectForm<TF_Erro>([](TF_Erro& e) {
                        EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroExcluido);
                        e.close();
                    });
                else
                    dialogs.expect(QStringLiteral(
                        "Operação não permitida! Já existe um título a receber com este mesmo número, "
                        "cliente, data emissão, espécie e empresa!"));
                click(p, QStringLiteral("B_OK"));
                dialogs.verify();
                EXPECT_EQ(p.v_new_sequencial, 0);
                click(p, QStringLiteral("B_Sair"));
            });
            click(d, QStringLiteral("b_parcela"));
            runner.verify();
        });
        EXPECT_EQ(render(db.rows("SELECT NUMERO_TITULO, COUNT(*), SUM(VALOR) FROM ZELTA_FIN.TITULO_RECEBER "
                                 " WHERE NUMERO_TITULO LIKE '1234-%' GROUP BY NUMERO_TITULO ORDER BY 1")),
                  QString::fromLatin1(c.depois));
        if (c.excluido) break;
        db.exec("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '1234-%'");
    }
}

// The title's list wraps its row in a subquery; the save still compares the
// columns it writes with the title as read, so a value another clerk stored
// meanwhile is not overwritten.
TEST_F(TituloReceberDuasEstacoes, ASaveDoesNotOverwriteAValueChangedMeanwhile) {
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = :U",
            params({{QStringLiteral("U"), UsuarioAtual()}}));
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        db::Params p;
        aprovador->execute(
            QStringLiteral(
                "UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR = 1999.37 WHERE SEQUENCIAL_TITULO_RECEBER = 92203"),
            p);
        d.MainTable->fieldByName("OBSERVACAO")
            .setAsString(QStringLiteral("Cliente pediu boleto novo."));
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
            e.close();
        });
        click(d, QStringLiteral("B_Grava"));
        runner.verify();
        // Leaving, the clerk drops his change (the window asks, as for any unsaved change).
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
    });
    dialogs.verify();
    EXPECT_EQ(render(db.rows(
                  "SELECT VALOR, OBSERVACAO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92203")),
              QStringLiteral("1999.37|Reembolso de paletes devolvidos avariados."));
}

// Instalments copy the title under the next numbers (prefix and instalment
// split at the company's separator) with their own due dates; each copy
// starts open. 1850,00 is the manual title's value, due on a Monday a week or two ahead.
TEST_F(TituloReceber, InstalmentsCopyTheTitleOpenUnderTheNextNumbers) {
    struct Caso {
        const char* numero;
        bool projecao;
        int quantidade;
        QStringList esperadas; // number|days after the title's due date
    } casos[] = {
        {"1234/1", true, 2, {QStringLiteral("1234-2|30"), QStringLiteral("1234-3|60")}},
        {"1234", false, 3, {QStringLiteral("-1235|0"), QStringLiteral("-1236|0"), QStringLiteral("-1237|0")}},
        {"AV-2201", true, 1, {QStringLiteral("AV-2202|30")}},
    };
    const QDate vencimento =
        db.value("SELECT DATA_VENCIMENTO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92203")
            .toDateTime()
            .date();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const int base =
            db.value("SELECT ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL").toInt(); // the instalments come after
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = :N, NUMERO_TITULO_BANCO = '00000777', "
            "SEQUENCIAL_BORDERO = 5, VALOR_RECEBIDO = 100.25, USUARIO_BAIXA = 'SUPERVISOR' WHERE "
            "SEQUENCIAL_TITULO_RECEBER = 92203",
            params({{QStringLiteral("N"), QString::fromLatin1(c.numero)}}));
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            runner.expectForm<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber& p) {
                EXPECT_EQ(p.Label7->text(), QStringLiteral("1.850,00"));
                EXPECT_EQ(p.Label3->text(), vencimento.toString(QStringLiteral("dd/MM/yyyy")));
                EXPECT_TRUE(p.rbProjecao->isChecked());
                EXPECT_FALSE(p.Label8->isVisible());
                if (!c.projecao) click(p, QStringLiteral("rbFixo"));
                EXPECT_EQ(p.Edit2->isVisible(), c.projecao);
                p.Edit1->setText(QString::number(c.quantidade));
                dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
                dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
                click(p, QStringLiteral("B_OK"));
                dialogs.verify();
                click(p, QStringLiteral("B_Sair"));
            });
            click(d, QStringLiteral("b_parcela"));
            runner.verify();
            EXPECT_EQ(d.gerou_parcela, 1);
            // The browse now holds the last instalment, in edit.
            EXPECT_EQ(d.MainTable->state(), db::State::Edit);
            EXPECT_EQ(d.MainTable->fieldByName("NUMERO_TITULO").asString(),
                      c.esperadas.last().section(u'|', 0, 0));
        });
        EXPECT_EQ(render(db.rows(
                      "SELECT NUMERO_TITULO, TRUNC(DATA_VENCIMENTO) - :V FROM ZELTA_FIN.TITULO_RECEBER "
                      "WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN :B + 1 AND :B + 10 ORDER BY SEQUENCIAL_TITULO_RECEBER",
                      params({{QStringLiteral("B"), base}, {QStringLiteral("V"), vencimento.startOfDay()}}))),
                  c.esperadas.join(u';'));
        EXPECT_EQ(
            render(db.rows("SELECT DISTINCT VALOR, CODIGO_CLIENTE, ORIGEM, DATA_VENCIMENTO_ORIGINAL - DATA_VENCIMENTO, "
                           "NUMERO_TITULO_BANCO, SEQUENCIAL_BORDERO, VALOR_RECEBIDO, USUARIO_BAIXA, DATA_BAIXA "
                           "FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN :B + 1 AND :B + 10",
                           params({{QStringLiteral("B"), base}}))),
            QStringLiteral("1850|2001|D|0|NULL|NULL|NULL|NULL|NULL"));
    }
}

// Leaving the instalments without writing any (the confirmation answered No)
// leaves the title as it was: its extended due date is not put back to the
// original when the clerk leaves the original date's field.
TEST_F(TituloReceber, InstalmentsNotWrittenLeaveTheTitleAsItWas) {
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATA_VENCIMENTO_ORIGINAL + 14 "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 92203");
    const QDateTime prorrogado =
        db.value("SELECT DATA_VENCIMENTO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92203")
            .toDateTime();
    const int titulos = db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER").toInt();
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        runner.expectForm<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber& p) {
            p.Edit1->setText(QStringLiteral("2"));
            dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrNo);
            click(p, QStringLiteral("B_OK"));
            dialogs.verify();
            click(p, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("b_parcela"));
        runner.verify();
        EXPECT_EQ(d.gerou_parcela, 0);
        d.ZozazoDBDateTimeEdit2Exit();
        EXPECT_EQ(d.MainTable->fieldByName("DATA_VENCIMENTO").asDateTime().toString(Qt::ISODate),
                  prorrogado.toString(Qt::ISODate));
    });
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER").toInt(), titulos);
}

// Two species share the code "TIT" in the demo: saving a title keeps its own.
TEST_F(TituloReceber, SavingKeepsTheTitlesSpeciesWhenItsCodeIsShared) {
    ASSERT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'TIT'").toInt(), 2);
    abre(92203);
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.MainTable->fieldByName("OBSERVACAO").setAsString(QStringLiteral("Reembolso confirmado."));
        click(d, QStringLiteral("B_Grava")); // saves and closes
    });
    detalhe().AlteraRegistro(browse->Q_Titulo_Receber);
    runner.verify();
    EXPECT_EQ(render(db.rows("SELECT SEQUENCIAL_ESPECIE_TITULO, OBSERVACAO FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = 92203")),
              QStringLiteral("1302|Reembolso confirmado."));
}

// A number already used stops the generation before anything is written; No creates nothing.
TEST_F(TituloReceber, InstalmentsStopBeforeAnyWriteOnAUsedNumber) {
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1234/1' WHERE SEQUENCIAL_TITULO_RECEBER = 92203");
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
        "CODIGO_CLIENTE, "
        "SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM) SELECT 92299, CODIGO_EMPRESA, "
        "'1234-3', "
        "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, 'D' FROM "
        "ZELTA_FIN.TITULO_RECEBER "
        "WHERE SEQUENCIAL_TITULO_RECEBER = 92203");
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            runner.expectForm<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber& p) {
                p.Edit1->setText(QStringLiteral("3"));
                dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), resposta);
                if (resposta == ui::mrYes)
                    dialogs.expect(
                        QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, "
                                       "cliente, data emissão, espécie e empresa!"));
                click(p, QStringLiteral("B_OK"));
                dialogs.verify();
                EXPECT_EQ(p.v_new_sequencial, 0);
                click(p, QStringLiteral("B_Sair"));
            });
            click(d, QStringLiteral("b_parcela"));
            runner.verify();
            EXPECT_EQ(d.MainTable->fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), 92203);
        });
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO IN ('1234-2', '1234-4')")
                      .toInt(),
                  0);
    }
}

// The bordero of the demo's correspondent title, with whom it was negotiated;
// the page is kept as a picture.
TEST_F(TituloReceber, TheNegotiationPageShowsTheBordero) {
    struct Caso {
        const char* nome;
        QVariant banco, factoring, coligada;
        int retornado;
        bool rbBanco, rbFactoring;
    } casos[] = {
        {"bank", 237, QVariant(), QVariant(), 0, true, false},
        {"factoring", QVariant(), 9211, QVariant(), 1, false, true},
        {"affiliated", QVariant(), QVariant(), 11, 0, false, false},
    };
    db.exec("INSERT INTO ZELTA_FIN.FACTORING (CODIGO_FACTORING, NOME) VALUES (9211, 'Pantanal Fomento Mercantil')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(
            "UPDATE ZELTA_FIN.BORDERO SET CODIGO_BANCO = :B, CODIGO_FACTORING = :F, CODIGO_EMPRESA_COLIGADA = :C "
            "WHERE SEQUENCIAL_BORDERO = 9201",
            params({{QStringLiteral("B"), c.banco},
                    {QStringLiteral("F"), c.factoring},
                    {QStringLiteral("C"), c.coligada}}));
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET RETORNADO_CARTEIRA_COBRANCA = :R WHERE SEQUENCIAL_TITULO_RECEBER = "
            "92202",
            params({{QStringLiteral("R"), c.retornado}}));
        mostra(92202, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            ASSERT_TRUE(d.tsNegociacao->tabVisible());
            d.PageControl1->setActivePage(d.tsNegociacao);
            d.PageControl1Change(nullptr);
            EXPECT_EQ(d.rbBanco->isChecked(), c.rbBanco);
            EXPECT_EQ(d.rbFactoring->isChecked(), c.rbFactoring);
            EXPECT_EQ(d.cbRetornadoCarteira->isChecked(), c.retornado == 1);
            EXPECT_EQ(d.Q_Bordero.fieldByName("QUANTIDADE_TITULOS").asInteger(), 1);
            EXPECT_EQ(d.Q_Bordero.fieldByName("CARTEIRA").value(),
                      db.value("SELECT CODIGO_CARTEIRA FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 7"));
            EXPECT_EQ(d.findChild<ui::DBText*>(QStringLiteral("DBTextBordero_VALOR_LIQUIDO"))->text(),
                      QStringLiteral("9.109,19"));
            EXPECT_EQ(d.findChild<ui::DBText*>(QStringLiteral("DBTextBordero_RECOMPRA"))->text(),
                      QStringLiteral("0,00"));
            if (c.rbBanco) {
                EXPECT_EQ(d.findChild<ui::DBText*>(QStringLiteral("DBTextBorderoConta"))->text(),
                          QStringLiteral("Agência: ") +
                              db.value("SELECT A.CODIGO_AGENCIA || ' ' || CC.NOME FROM ZELTA_FIN.CONTA_CORRENTE CC, "
                                       "ZELTA_FIN.AGENCIA A WHERE A.SEQUENCIAL_AGENCIA (+) = CC.SEQUENCIAL_AGENCIA "
                                       "AND CC.SEQUENCIAL_CONTA_CORRENTE = 23701")
                                  .toString());
                EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Negociacao.png")));
            }
        });
    }
}

// The demo title's follow-up, newest first; the page is kept as a picture.
TEST_F(TituloReceber, TheDemoTitlesFollowUpPage) {
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.tsComentarios);
        d.PageControl1Change(nullptr);
        ASSERT_EQ(d.Q_Comentario.recordCount(), 2);
        EXPECT_EQ(d.Q_Comentario.fieldByName("USUARIO").asString(), QStringLiteral("OPERADOR"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Comentarios.png")));
    });
}

// Who deletes a comment: its author when the company lets authors delete,
// anyone registered as a collection user when it lets others delete.
TEST_F(TituloReceber, CommentDeletionFollowsTheSalesParameters) {
    const QString recusa = QStringLiteral(
        "Não foi possível excluir o comentário. Por favor, verifique os parametros de "
        "\"Crédito e Cobrança\" nos Parâmetros de Vendas!");
    struct Caso {
        int doAutor, deOutros;
        bool cobranca; // the clerk is a collection user of the company
        bool proprio;  // the comment is the clerk's own
        bool exclui;
    } casos[] = {
        {1, 0, false, true, true},   {1, 0, false, false, false}, {0, 1, true, false, true},
        {0, 1, false, false, false}, {0, 0, true, true, false},   {1, 1, true, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.doAutor << c.deOutros << c.cobranca << c.proprio);
        db.exec("DELETE FROM ZELTA_FIN.COMENTARIO_TITULO_RECEBER");
        db.exec("DELETE FROM ZELTA_VEN.PARAMETROS_USUARIO_COBRANCA");
        db.exec(
            "UPDATE ZELTA_VEN.PARAMETROS SET BO_PERMITE_USUARIO_EXCLUIR = :A, BO_PERMITE_OUTROS_EXCLUIR = :B "
            "WHERE CODIGO_EMPRESA = 10",
            params({{QStringLiteral("A"), c.doAutor}, {QStringLiteral("B"), c.deOutros}}));
        if (c.cobranca)
            db.exec("INSERT INTO ZELTA_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (10, :U)",
                    params({{QStringLiteral("U"), UsuarioAtual()}}));
        db.exec(
            "INSERT INTO ZELTA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
            "DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (95011, 92203, SYSDATE, 'Enviado aviso de vencimento.', :U)",
            params({{QStringLiteral("U"), c.proprio ? UsuarioAtual() : QStringLiteral("SUPERVISOR")}}));
        mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            d.PageControl1->setActivePage(d.tsComentarios);
            d.PageControl1Change(nullptr);
            if (c.exclui)
                dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            else
                dialogs.expect(recusa);
            click(d, QStringLiteral("b_exclui_comentario"));
            dialogs.verify();
        });
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.COMENTARIO_TITULO_RECEBER").toInt(), c.exclui ? 0 : 1);
    }
}

// The window as billing opens it, on the first billed demo title; its
// "Documento" page is kept as a picture.
TEST_F(TituloReceber, BillingOpensTheTitleWindowWithoutNovo) {
    bool mostrou = false;
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        mostrou = true;
        EXPECT_FALSE(d.B_Novo->isVisible());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes do Título a Receber"));
        EXPECT_EQ(d.PageControl1->pages().size(), 12);
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("12462/1"));
        EXPECT_EQ(d.lbCNPJ->text(), QStringLiteral("71.239.845/0001-82"));
        EXPECT_EQ(d.DBEdit4->text(), QStringLiteral("16.478,40"));
        EXPECT_FALSE(d.DBEditNumeroBanco->isEnabled());
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe.png")));
        click(d, QStringLiteral("B_Sair"));
    });
    TF_Titulo_Receber_Novo::MostraTitulo(92201);
    runner.verify();
    EXPECT_TRUE(mostrou);
    EXPECT_THROW(TF_Titulo_Receber_Novo::MostraTitulo(1), Exception);
}

// A billed demo title through the bank-slip service: included, rendered and
// stored, listed on the window's "Boleto" page, then printed in a batch.
TEST_F(TituloReceber, TheDemoTitleIsIncludedRenderedAndPrintedAtTheService) {
    FakeBoletoService servico;
    db.exec(servico.sqlConfiguracao());
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    db::Query titulos(DataBaseName(), QStringLiteral("Q_TitulosPlugBoleto"));
    titulos.sql().setText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.VALOR, T.CODIGO_BANCO, T.ID_ESPECIE_COBRANCA, "
        "T.ID_INTEGRACAO_PLUGBOLETO, T.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, "
        "CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, CC.TIPO_IMPRESSAO_PLUGBOLETO, C.RAZAO_SOCIAL NOME_CLIENTE, C.CGC CNPJ_CLIENTE, "
        "'Brasil' SacadoEnderecoPais, TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO, "
        "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO, 0 DESCONTO_ABATIMENTO, 0 VALOR_MULTA, 0 DIAS_PROTESTO "
        "FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.CLIENTE C "
        "WHERE CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
        "AND T.SEQUENCIAL_TITULO_RECEBER = 92201"));
    db::Query obs(DataBaseName(), QStringLiteral("Q_Obs_Banco"));
    obs.sql().setText(QStringLiteral("SELECT OBSERVACAO_BOLETO FROM ZELTA_FIN.CONTA_CORRENTE "
                                     "WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRENTE_DEFAULT"));
    ui::LogPane log(QStringLiteral("RichLog"), nullptr);
    titulos.open();
    EnviarBoletosLote(nullptr, titulos, obs, &log);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Boleto com título nosso número 00000123 foi incluído.")});
    EXPECT_EQ(render(db.rows("SELECT ID_INTEGRACAO_PLUGBOLETO, TIPO_REMESSA FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = 92201")),
              QStringLiteral("9101|PM"));
    const QJsonObject boleto = QJsonDocument::fromJson(servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote"))
                                                           .value(0).body).array().at(0).toObject();
    EXPECT_EQ(boleto.value(QStringLiteral("SacadoCPFCNPJ")).toString(), QStringLiteral("71.239.845/0001-82"));
    EXPECT_EQ(boleto.value(QStringLiteral("TituloValor")).toString(), QStringLiteral("16.478,40"));

    titulos.close();
    titulos.open();
    GerarPdfBoletoTitulo(nullptr, titulos, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"), QString());
    mostra(92201, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_EQ(d.qryTituloReceberBoleto.recordCount(), 1);
        EXPECT_TRUE(d.qryTituloReceberBoleto.fieldByName("NOME_ARQUIVO").asString().endsWith(QStringLiteral("_9101.pdf")));
    });
    const QString pdf = ImprimirBoletosLote(nullptr, titulos, QStringLiteral("Print"), nullptr, QString());
    EXPECT_EQ(impressora.printedFilePaths(), QStringList{pdf});
}

} // namespace

// --- The information pages over the demo's settled, foreign and converted titles ----------

namespace {

void pagina(TF_Titulo_Receber_Novo_Detalhe& d, ui::TabSheet* p) {
    d.PageControl1->setActivePage(p);
    d.PageControl1Change(nullptr);
}

// The history as rows of species, document, currency, net value and situation.
QString historico(db::Query& q) {
    QStringList linhas;
    for (q.first(); !q.eof(); q.next()) {
        QStringList l;
        for (const char* c : {"ESPECIE", "DOCUMENTO", "AGENCIA", "CONTA", "CIFRA", "VALOR_BRUTO", "VALOR_LIQUIDO",
                              "ID_TRANSACAO", "SITUACAO"})
            l << q.fieldByName(c).displayText();
        linhas << l.join(u'|');
    }
    return linhas.join(u'\n');
}

QString texto(QWidget& janela, const char* nome) {
    auto* t = janela.findChild<QLabel*>(QString::fromLatin1(nome));
    return t ? t->text() : QStringLiteral("<%1 ausente>").arg(QString::fromLatin1(nome));
}

} // namespace

// Every source of the history: cheque and invoice receipt (92204), a bank
// credit in dollars and an invoice receipt still waiting for approval (92205),
// and a title settled by itself (92206); the total received on every row.
TEST_F(TituloReceber, TheHistoryListsEverySettlementOfTheTitle) {
    // A receipt the workflow already approved (or refused) is no longer waiting.
    db.exec(
        "INSERT INTO ZELTA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, SITUACAO, "
        "DATA, "
        "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 92205, 'A', TRUNC(SYSDATE), 77.70, 77.70)");
    struct Caso {
        int titulo;
        const char* linhas;
        const char* recebido;
    } casos[] = {
        {92204,
         "PRE|004512|3344|18277-0|R$|2.500,00|2.500,00|92245|Aprovação\n"
         "FAT|AV-2204|0|0|R$|1.218,36|1.211,54|92246|Aprovação",
         "3.711,54"},
        {92205,
         "CRE|778120|0810|45877|US$|603,25|600,00|92252|Aprovação\n"
         "FAT|EXP-2205|0|0|R$|650,00|650,00||Aguardando Aprovação",
         "600,00"},
        {92206, "BAI|AV-2206|0|0|R$|612,90|612,90||Aprovação", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        mostra(c.titulo, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            pagina(d, d.tsHistoricoRecebimento);
            EXPECT_EQ(historico(d.Q_Baixa), QString::fromUtf8(c.linhas));
            for (d.Q_Baixa.first(); !d.Q_Baixa.eof(); d.Q_Baixa.next())
                EXPECT_EQ(d.Q_Baixa.fieldByName("VALOR_RECEBIDO").displayText(),
                          QString::fromLatin1(c.recebido));
            if (c.titulo == 92204) {
                EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Historico.png")));
            }
        });
    }
}

// The total received counts an invoice receipt only when its type is a
// settlement ("D") or an invoice ("F"), unless profit and loss is controlled:
// the conversion receipt of 92207 counts only then.
TEST_F(TituloReceber, TheTotalReceivedLeavesOtherReceiptTypesOutUnlessProfitAndLossIsControlled) {
    for (auto [controla, recebido] : {std::pair{0, "0"}, std::pair{1, "5400"}}) {
        db.exec("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_LUCRO_PERDA = :C", params({{QStringLiteral("C"), controla}}));
        mostra(92207, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            EXPECT_EQ(d.ValorRecebido().toString(), QString::fromLatin1(recebido)) << controla;
        });
    }
}

// A title in dollars shows the quotation and foreign panels, and its dollar
// receipt as its own "Liquidado" row; a title in reais shows the national
// panel only. Closing gives the captions back.
TEST_F(TituloReceber, TheSummaryPanelsFollowTheTitlesCurrency) {
    dolar(db);
    mostra(92205, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        pagina(d, d.tsHistoricoRecebimento);
        EXPECT_TRUE(d.pnlCotacao->isVisibleTo(&d));
        EXPECT_TRUE(d.pnlMoedaEstrangeira->isVisibleTo(&d));
        EXPECT_EQ(d.lbMoedaEstrangeira->text(), QStringLiteral("US$"));
        EXPECT_EQ(d.lbMoedaNacional->text(), QStringLiteral("Moeda Nacional (R$) "));
        EXPECT_EQ(d.lbLiquidadoE1->text(), QStringLiteral("Liquidado (US$) "));
        EXPECT_TRUE(d.lbLiquidadoE1->isVisibleTo(&d));
        EXPECT_FALSE(d.lbLiquidadoE2->isVisibleTo(&d));
        EXPECT_EQ(texto(d, "DBTextLiquidadoE1"), QStringLiteral("600,00"));
        EXPECT_EQ(texto(d, "DBTextLiquidadoN"), QStringLiteral("0,00"));
        EXPECT_EQ(texto(d, "DBTextTotalConvertido"), QStringLiteral("1.250,00"));
        // Open: US$ 1.250,00 less the gross US$ 603,25 settled, in dollars in the
        // foreign panel and at today's dollar (5,4321) in reais in the national one.
        EXPECT_EQ(texto(d, "DBTextAbertoDolar"), QStringLiteral("646,75"));
        EXPECT_EQ(texto(d, "DBTextEmAberto"), QStringLiteral("3.513,21"));
        // Converted at the emission day's dollar of the demo, 5,4187 (the title
        // was not billed at a rate of its own): US$ 1.250,00 are R$ 6.773,38
        // (6.773,375 shown with two places).
        EXPECT_EQ(texto(d, "DBTextOriginal"), QStringLiteral("6.773,38"));
        EXPECT_EQ(d.MainTable->fieldByName("COTACAO_HOJE").asDecimal().toString(),
                  QStringLiteral("5.4321"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Historico_Dolar.png")));
    });
    EXPECT_EQ(detalhe().lbLiquidadoE1->text(), QStringLiteral("Liquidado"));
    EXPECT_EQ(detalhe().lbMoedaNacional->text(), QStringLiteral("Moeda Nacional"));
    mostra(92204, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        pagina(d, d.tsHistoricoRecebimento);
        EXPECT_FALSE(d.pnlCotacao->isVisibleTo(&d));
        EXPECT_FALSE(d.pnlMoedaEstrangeira->isVisibleTo(&d));
        EXPECT_FALSE(d.lbLiquidadoE1->isVisibleTo(&d));
        EXPECT_FALSE(d.lbLiquidadoE2->isVisibleTo(&d));
        // What came in (the ISS retention withheld), and nothing open: the gross values cover the title.
        EXPECT_EQ(texto(d, "DBTextLiquidadoN"), QStringLiteral("3.711,54"));
        EXPECT_EQ(texto(d, "DBTextEmAberto"), QStringLiteral("0,00"));
    });
}

// Once nothing is open and something was liquidated, the day's quotation
// shows 0 after a page change, and the clerk is left nothing to save; a title
// still open keeps it.
TEST_F(TituloReceber, TheQuotationResetLeavesNoPendingChange) {
    dolar(db);
    struct Caso {
        int titulo;
        const char* cotacao;
    } casos[] = {{92204, "0"}, {92205, "5.4321"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        abre(c.titulo);
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            pagina(d, d.tsComentarios);
            EXPECT_EQ(d.MainTable->fieldByName("COTACAO_HOJE").asDecimal().toString(),
                      QString::fromLatin1(c.cotacao));
            EXPECT_FALSE(RegistroAlterado(d.MainTable));
            // Closing asks nothing: an unexpected question fails the test.
            click(d, QStringLiteral("B_Sair"));
        });
        detalhe().AlteraRegistro(browse->Q_Titulo_Receber);
        runner.verify();
    }
}

// "Comissão": the billed title's entries; the converted title lists the
// titles its commission moved to, one line each.
TEST_F(TituloReceber, TheCommissionPageShowsEntriesOrWhereTheyMoved) {
    mostra(92201, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        pagina(d, d.tsComissao);
        ASSERT_EQ(d.Q_Comissao.recordCount(), 2);
        EXPECT_EQ(d.Q_Comissao.fieldByName("RAZAO_SOCIAL_REPRESENTANTE").asString(),
                  QStringLiteral("Carlos Menezes Representações"));
        EXPECT_EQ(d.Q_Comissao.fieldByName("VALOR").displayText(), QStringLiteral("494,35"));
        EXPECT_EQ(d.pnlComissaoTransferida->maximumHeight(), 0);
        EXPECT_TRUE(d.DBGridComissao->isVisibleTo(&d));
        d.Q_Comissao.last();
        EXPECT_EQ(d.Q_Comissao.fieldByName("DESCRICAO_INSTRUCAO").asString(),
                  QStringLiteral("Conceder desconto"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Comissao.png")));
    });
    mostra(92207, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        pagina(d, d.tsComissao);
        EXPECT_EQ(d.lbComissaoTransferida->text(), QStringLiteral("AV-2207-1, chave 92208\rAV-2207-2, chave 92209\r"));
        EXPECT_GT(d.pnlComissaoTransferida->maximumHeight(), 0);
    });
    // A conversion whose type keeps the commission moves nothing.
    db.exec("UPDATE ZELTA_FIN.TIPO_BAIXA SET GERAR_ESTORNO_COMISSAO = 1 WHERE CODIGO_TIPO_BAIXA = 2204");
    mostra(92207, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        pagina(d, d.tsComissao);
        EXPECT_TRUE(d.lbComissaoTransferida->text().isEmpty());
        EXPECT_EQ(d.pnlComissaoTransferida->maximumHeight(), 0);
    });
}

// "Conversão" from either side of the conversion: its origin titles through
// key 50 (stale rows of the key cleared) and the destinations of the last one.
TEST_F(TituloReceber, TheConversionPageListsOriginsAndDestinations) {
    db.exec("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (50, 777)");
    auto chaves = [](db::Query& q) {
        QStringList l;
        for (q.first(); !q.eof(); q.next()) l << q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asString();
        return l.join(u',');
    };
    for (auto [titulo, papel] : {std::pair{92207, "Origem"}, std::pair{92209, "Destino"}}) {
        SCOPED_TRACE(titulo);
        mostra(titulo, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            pagina(d, d.tsConversao);
            ASSERT_EQ(d.Q_Conversao.recordCount(), 1);
            EXPECT_EQ(d.Q_Conversao.fieldByName("PARTICIPACAO").asString(), QString::fromLatin1(papel));
            EXPECT_EQ(render(db.rows("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 50")),
                      QStringLiteral("92271"));
            EXPECT_EQ(chaves(d.Q_Origem), QStringLiteral("92207"));
            EXPECT_EQ(chaves(d.Q_Destino), QStringLiteral("92208,92209"));
            EXPECT_EQ(d.Q_Destino.fieldByName("VALOR").displayText(), QStringLiteral("2.700,00"));
            if (titulo == 92207) {
                EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Conversao.png")));
            }
        });
    }
    mostra(92204, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        pagina(d, d.tsConversao);
        EXPECT_TRUE(d.Q_Conversao.isEmpty());
        EXPECT_TRUE(d.Q_Destino.isEmpty());
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 50").toInt(), 0);
    });
}

TEST_F(TituloReceber, TheCancelledSettlementsPage) {
    mostra(92205, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        pagina(d, d.tsHistCancelamentoBaixa);
        ASSERT_EQ(d.Q_HistCancelamentoBaixa.recordCount(), 1);
        EXPECT_EQ(d.Q_HistCancelamentoBaixa.fieldByName("USUARIO").asString(),
                  QStringLiteral("SUPERVISOR"));
        EXPECT_EQ(d.Q_HistCancelamentoBaixa.fieldByName("VALOR").displayText(),
                  QStringLiteral("600,00"));
    });
}

// An instruction that updates the title, typed in the window: the server
// moves the due date and the window shows it; deleting it brings it back.
TEST_F(Instrucoes, AnUpdatingInstructionReachesTheTitleAndItsDeletionUndoesIt) {
    const QString vencimento = db.value(
                                     "SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM ZELTA_FIN.TITULO_RECEBER "
                                     "WHERE SEQUENCIAL_TITULO_RECEBER = 92203")
                                   .toString();
    auto naJanela = [](TF_Titulo_Receber_Novo_Detalhe& d) {
        return d.MainTable->fieldByName("DATA_VENCIMENTO")
            .asDateTime()
            .date()
            .toString(QStringLiteral("dd/MM/yyyy"));
    };
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        paginaInstrucoes(d);
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& a) {
            a.MainTable->fieldByName("CODIGO_INSTRUCAO_COBRANCA").setAsInteger(32);
            a.DBEdit1Exit();
            a.MainTable->fieldByName("COMPLEMENTO").setAsString(QStringLiteral("17/08/2027"));
            click(a, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_add_instrucao"));
        runner.verify();
        EXPECT_EQ(naJanela(d), QStringLiteral("17/08/2027"));
        EXPECT_FALSE(RegistroAlterado(d.MainTable));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        click(d, QStringLiteral("b_del_instrucao"));
        dialogs.verify();
        EXPECT_EQ(naJanela(d), vencimento);
    });
    EXPECT_EQ(db.value("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM ZELTA_FIN.TITULO_RECEBER "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = 92203")
                  .toString(),
              vencimento);
}

// --- The "Boleto" page: a new slip through the slip window, the newest one opened --------

// "Atualizar" on the billed title opens the slip window; the slip made at the
// service joins the page's list, and "Visualiza" opens it.
TEST_F(TituloReceber, AtualizarMakesTheSlipAndVisualizaOpensIt) {
    FakeBoletoService servico;
    db.exec(servico.sqlConfiguracao());
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    mostra(92201, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        pagina(d, d.tsBoleto);
        ASSERT_TRUE(d.btnNovoBoleto->isEnabled());
        dialogs.expect(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), ui::mrNo);
        click(d, QStringLiteral("btnVisualizaBoleto"));
        dialogs.verify();
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
            j.mmJustificativa->setPlainText(QStringLiteral("Primeira via solicitada pelo cliente."));
            click(j, QStringLiteral("B_Visualiza"));
            click(j, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("btnNovoBoleto"));
        runner.verify();
        EXPECT_EQ(d.qryTituloReceberBoleto.recordCount(), 1);
        EXPECT_EQ(d.qryTituloReceberBoleto.fieldByName("JUSTIFICATIVA").asString(),
                  QStringLiteral("Primeira via solicitada pelo cliente."));
        click(d, QStringLiteral("btnVisualizaBoleto"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto_Pagina.png")));
    });
    EXPECT_EQ(impressora.opened.size(), 2); // the service's rendering, then the stored slip
}

// What stops "Atualizar" before the slip window: settlement history, a note
// not authorised, an account not homologated for the species.
TEST_F(TituloReceber, AtualizarRefusals) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* desfaz;
        const char* recusa;
    } casos[] = {
        {"settled in part",
         "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, DATA, "
         "VALOR_LIQUIDO) "
         "VALUES (7, 92201, TRUNC(SYSDATE), 4119.60)",
         "DELETE FROM ZELTA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 7",
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
         "Complementar!"},
        {"note not authorised",
         "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL FROM "
         "ZELTA_MAT.NOTA_SAIDA "
         "WHERE SEQUENCIAL_NOTA_SAIDA = 91003)",
         "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL FROM "
         "ZELTA_MAT.NOTA_SAIDA "
         "WHERE SEQUENCIAL_NOTA_SAIDA = 91003)",
         nullptr},
        {"not homologated", "DELETE FROM ZELTA_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 34102",
         "SELECT 1 FROM DUAL", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.preparo));
        QString recusa = c.recusa ? QString::fromUtf8(c.recusa) : QString();
        if (QByteArray(c.nome) == "note not authorised")
            recusa =
                QStringLiteral(
                    "Só é possível visualizar o boleto se a Nota Fiscal %1 estiver Autorizada! Por favor, verifique!")
                    .arg(db.value("SELECT NF.NUMERO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS "
                                  "WHERE NS.SEQUENCIAL_NOTA_SAIDA = 91003 AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL")
                             .toString());
        if (QByteArray(c.nome) == "not homologated")
            recusa = QStringLiteral(
                "ATENÇÃO: Não está homologada a impressão de boleto para a conta 45877, espécie de cobrança 00007 "
                " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
        mostra(92201, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            pagina(d, d.tsBoleto);
            dialogs.expect(recusa);
            click(d, QStringLiteral("btnNovoBoleto")); // an unexpected slip window fails the test
            dialogs.verify();
        });
        db.exec(QString::fromUtf8(c.desfaz));
    }
}

// A title paid by card keeps only the view and the notice of its slip.
TEST_F(TituloReceber, ACardPaidTitleOnlyViewsAndSendsItsSlip) {
    db.exec(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-558120' WHERE "
        "SEQUENCIAL_TITULO_RECEBER = 92201");
    mostra(92201, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        pagina(d, d.tsBoleto);
        EXPECT_TRUE(d.btnVisualizaBoleto->isEnabled());
        EXPECT_TRUE(d.btnEnvia->isEnabled());
        for (ui::SpeedButton* b : {d.btnNovoBoleto, d.btnSubstituirBoleto, d.btnComplementar})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    });
}

// The browse's batch of slips over its checked titles: a title that is not
// of a collection species is recorded and skipped, the first good one shows
// the slip window, a later one is made with the choices of the first; a
// title whose correspondent account is not homologated is recorded with the
// account's number.
TEST_F(TituloReceber, TheBatchMakesTheCheckedTitlesSlipsAndRecordsTheRest) {
    FakeBoletoService servico;
    db.exec(servico.sqlConfiguracao());
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    auto inconsistencia = [this](int titulo) {
        return db
            .value("SELECT MENSAGEM FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                   params({{QStringLiteral("T"), titulo}}))
            .toString();
    };
    for (bool homologada : {true, false}) {
        SCOPED_TRACE(homologada);
        db.exec("DELETE FROM ZELTA_FIN.TITULO_RECEBER_BOLETO");
        db.exec("DELETE FROM ZELTA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 99237");
        if (homologada) {
            // The pair went through homologation with its settings as they
            // stand, and the bank approved them.
            db.exec(
                "INSERT INTO ZELTA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
                "SEQUENCIAL_CONTA_CORRENTE, "
                "HOMOLOGADO) VALUES (99237, 7, 23701, NULL)");
            TF_eDocImpressaoBoleto boleto;
            boleto.ImpressaoBoletoPelaTelaTituloReceber = true;
            LimpaClausulaIn(10);
            InsereClausulaIn(10, 92202);
            dialogs.expect(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
            EXPECT_FALSE(boleto.ConfereHomologacaoServico(92202, 0, QDate::currentDate()));
            dialogs.verify();
            db.exec("UPDATE ZELTA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1 WHERE ID_HOMOLOGACAO_BOLETO = 99237");
        }
        db::Query& q = abre(0);
        // The clerk ticks the rows; ticking is no change of the title to validate.
        const auto validacao = q.beforePost;
        q.beforePost = nullptr;
        for (int titulo : {92201, 92202, 92203}) {
            ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo));
            q.edit();
            q.fieldByName("check").setAsInteger(1);
            q.post();
        }
        q.beforePost = validacao;
        browse->BoletosNovos = 2;
        TF_Titulo_Receber_Novo_Detalhe& d = detalhe();
        d.ImpressaoBoletoPelaTelaTituloReceber = true;
        d.btnNovoBoleto->setEnabled(true);
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
            EXPECT_EQ(j.SequencialTitulo, 92201);
            j.mmJustificativa->setPlainText(QStringLiteral("Lote de boletos da carga 5104."));
            click(j, QStringLiteral("B_Imprime")); // the batch window closes by itself
        });
        d.btnNovoBoletoClick();
        runner.verify();
        d.ImpressaoBoletoPelaTelaTituloReceber = false;
        EXPECT_EQ(inconsistencia(92203),
                  QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo "
                                 "Cobrança!"));
        EXPECT_EQ(render(db.rows("SELECT SEQUENCIAL_TITULO_RECEBER, JUSTIFICATIVA FROM ZELTA_FIN.TITULO_RECEBER_BOLETO "
                                 "ORDER BY SEQUENCIAL_TITULO_RECEBER")),
                  homologada
                      ? QStringLiteral("92201|Lote de boletos da carga 5104.;92202|Lote de boletos da carga 5104.")
                      : QStringLiteral("92201|Lote de boletos da carga 5104."));
        EXPECT_EQ(inconsistencia(92202),
                  homologada
                      ? QString()
                      : QStringLiteral(
                            "ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 45877 \", espécie de "
                            "cobrança 00007 e não será possível a emissão do boleto, por favor, contacte o "
                            "administrador do sistema!"));
        q.cancelUpdates();
        browse->free();
        browse = nullptr;
    }
}

// --- Observations of the title -------------------------------------------------------------

namespace {
QString observacoes(TestDatabase& db, int titulo) {
    return render(
        db.rows("SELECT OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4 FROM ZELTA_FIN.TITULO_RECEBER_OBSERVACAO "
                "WHERE SEQUENCIAL_TITULO_RECEBER = :T ORDER BY OBSERVACAO1",
                params({{QStringLiteral("T"), titulo}})));
}
} // namespace

// The demo's delivery notes of the pallets' title, with their values shown
// as money; the page is kept as a picture.
TEST_F(TituloReceber, TheDemoTitlesObservationPage) {
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.tsObservacoes->tabVisible()); // the demo company is a cooperative
        d.PageControl1->setActivePage(d.tsObservacoes);
        d.PageControl1Change(nullptr);
        ASSERT_EQ(d.Q_Observacao.recordCount(), 3);
        ASSERT_TRUE(d.Q_Observacao.locate(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"), 9179002));
        EXPECT_EQ(d.Q_Observacao.fieldByName("N_NOTA").asString(), QStringLiteral("18.409"));
        EXPECT_EQ(d.Q_Observacao.fieldByName("VALOR").displayText(), QStringLiteral("1.004,18"));
        EXPECT_EQ(d.DBGridObservacao->columnCount(), 4);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Observacoes.png")));
    });
}

// Rows typed in the grid wait for the title's save; a row posted without its
// day or its value goes away; "Exclui" writes at once.
TEST_F(TituloReceber, ObservationRowsAreWrittenWithTheTitleAndDeletedAtOnce) {
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = :U",
            params({{QStringLiteral("U"), UsuarioAtual()}}));
    const QString demo = QStringLiteral("03/11|18.342|1|612.37;07/11|18.409|1|1004.18;12/11|18.455|2|233.45");
    ASSERT_EQ(observacoes(db, 92203), demo);
    struct Caso {
        const char* nome;
        QVariant dia;
        const char* valor;
        bool fica;
    } casos[] = {
        {"completa", QStringLiteral("15/11"), "87.09", true},
        {"sem dia", QVariant(), "41.33", false},
        {"dia em branco", QStringLiteral("   "), "41.33", false},
        {"sem valor", QStringLiteral("16/11"), nullptr, false},
    };
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.tsObservacoes);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            const int antes = d.Q_Observacao.recordCount();
            click(d, QStringLiteral("b_add_pagar"));
            ASSERT_EQ(d.Q_Observacao.state(), db::State::Insert);
            EXPECT_EQ(d.Q_Observacao.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), 92203);
            EXPECT_FALSE(d.Q_Observacao.fieldByName("ID_TITULO_RECEBER_OBSERVACAO").isNull());
            d.Q_Observacao.fieldByName("DIA").setValue(c.dia);
            d.Q_Observacao.fieldByName("N_NOTA").setAsString(QStringLiteral("18.511"));
            d.Q_Observacao.fieldByName("SERIE").setAsString(QStringLiteral("1"));
            if (c.valor)
                d.Q_Observacao.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.valor)));
            d.Q_Observacao.post();
            EXPECT_EQ(d.Q_Observacao.recordCount(), antes + (c.fica ? 1 : 0));
        }
        // A change of a stored row.
        ASSERT_TRUE(d.Q_Observacao.locate(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"), 9179002));
        click(d, QStringLiteral("b_modifica_pagar"));
        ASSERT_EQ(d.Q_Observacao.state(), db::State::Edit);
        d.Q_Observacao.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("1104.81")));
        d.Q_Observacao.post();
        // Nothing is written before the title is.
        EXPECT_EQ(observacoes(db, 92203), demo);
        d.Grava();
    });
    EXPECT_EQ(
        observacoes(db, 92203),
        QStringLiteral("03/11|18.342|1|612.37;07/11|18.409|1|1104.81;12/11|18.455|2|233.45;15/11|18.511|1|87.09"));

    // The deletion is written at once, even when the title is then left unsaved.
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.tsObservacoes);
        d.PageControl1Change(nullptr);
        ASSERT_TRUE(d.Q_Observacao.locate(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"), 9179001));
        click(d, QStringLiteral("b_exclui_pagar"));
        EXPECT_EQ(d.Q_Observacao.recordCount(), 3);
        EXPECT_EQ(observacoes(db, 92203),
                  QStringLiteral("07/11|18.409|1|1104.81;12/11|18.455|2|233.45;15/11|18.511|1|87.09"));
    });
    EXPECT_EQ(observacoes(db, 92203),
              QStringLiteral("07/11|18.409|1|1104.81;12/11|18.455|2|233.45;15/11|18.511|1|87.09"));
}

// A row typed on a new title: the title is saved first, so the row points at
// a title that exists.
TEST_F(TituloReceber, AnObservationOfANewTitleSavesTheTitleFirst) {
    abre(92203);
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        db::Query& t = *d.MainTable;
        const QVariant chave = t.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
        t.fieldByName("NUMERO_TITULO").setAsString(QStringLiteral("AV-2299"));
        t.fieldByName("CODIGO_CLIENTE").setAsInteger(2001);
        t.fieldByName("CODIGO_EMPENHO")
            .setValue(db.value("SELECT CODIGO_EMPENHO FROM ZELTA_FIN.TITULO_RECEBER "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = 92203"));
        t.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("318.27")));
        t.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate::currentDate().addDays(20), QTime()));
        t.fieldByName("DATA_VENCIMENTO_ORIGINAL").setAsDateTime(QDateTime(QDate::currentDate().addDays(20), QTime()));
        d.PageControl1->setActivePage(d.tsObservacoes);
        click(d, QStringLiteral("b_add_pagar"));
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                           params({{QStringLiteral("T"), chave}}))
                      .toInt(),
                  1);
        EXPECT_EQ(d.Q_Observacao.fieldByName("SEQUENCIAL_TITULO_RECEBER").value().toString(), chave.toString());
        d.Q_Observacao.fieldByName("DIA").setAsString(QStringLiteral("20/11"));
        d.Q_Observacao.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("318.27")));
        d.Q_Observacao.post();
        click(d, QStringLiteral("B_Grava"));
        EXPECT_EQ(observacoes(db, chave.toInt()), QStringLiteral("20/11|NULL|NULL|318.27"));
        if (d.isVisible()) click(d, QStringLiteral("B_Sair"));
    });
    detalhe().NovoRegistro(browse->Q_Titulo_Receber);
    runner.verify();
}

// --- Deleting a title from the browse ------------------------------------------------------

namespace {
int conta(TestDatabase& db, const char* tabela, int titulo) {
    return db
        .value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_TITULO_RECEBER = :T")
                   .arg(QString::fromLatin1(tabela)),
               params({{QStringLiteral("T"), titulo}}))
        .toInt();
}
const char* const kRelacoes[] = {"ZELTA_FIN.TITULO_RECEBER_OBSERVACAO",
                                 "ZELTA_FIN.COMENTARIO_TITULO_RECEBER",
                                 "ZELTA_FIN.INSTRUCAO_TITULO",
                                 "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                                 "ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA",
                                 "ZELTA_FIN.TITULO_RECEBER_ANEXO"};
} // namespace

// The manual title with every kind of row of its own goes with them all, in
// one confirmation; "No" keeps everything; another title keeps its rows.
TEST_F(TituloReceber, DeletingATitleTakesItsOwnRowsWithIt) {
    db.exec("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER) VALUES (92203)");
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, "
        "MENSAGEM) VALUES (9179101, 92203, 'Conta sem convênio.')");
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, "
        "NOME_RELATORIO) "
        "VALUES (9179102, 92203, 'aprovacao.pdf')");
    db.exec(
        "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
        "ID_INSTRUCAO_COBRANCA) "
        "SELECT 9179103, 92203, MIN(ID_INSTRUCAO_COBRANCA) FROM ZELTA_FIN.INSTRUCAO_COBRANCA");
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
        "OBSERVACAO1, OBSERVACAO4) VALUES (9179104, 92201, '01/12', 55.10)");
    for (const char* t : kRelacoes) EXPECT_GT(conta(db, t, 92203), 0) << t;
    lista(92203);
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
    click(*browse, QStringLiteral("B_Exclui"));
    dialogs.verify();
    EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER", 92203), 1);
    for (const char* t : kRelacoes) EXPECT_GT(conta(db, t, 92203), 0) << t;

    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    click(*browse, QStringLiteral("B_Exclui"));
    dialogs.verify();
    EXPECT_TRUE(browse->Q_Titulo_Receber.isEmpty());
    EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER", 92203), 0);
    for (const char* t : kRelacoes) EXPECT_EQ(conta(db, t, 92203), 0) << t;
    EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER_OBSERVACAO", 92201), 1);
    EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER", 92201), 1);
}

// What keeps a title: settlements of any kind, a stored slip, a bordero, an
// instruction the bank has seen, a conversion. Each is refused before the
// question, and nothing is deleted.
TEST_F(TituloReceber, DeletingATitleIsRefusedWhileAnythingStillPointsAtIt) {
    struct Caso {
        const char* nome;
        const char* prepara;
        const char* desfaz;
        QString recusa;
    } casos[] = {
        {"liquidado",
         "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 92203",
         "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 92203",
         QStringLiteral("Exclusão não permitida! O título possui recebimento lançado.")},
        {"recebido em parte",
         "UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 0.37 WHERE SEQUENCIAL_TITULO_RECEBER = 92203",
         "UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 92203",
         QStringLiteral("Exclusão não permitida! O título possui recebimento lançado.")},
        {"recebimento bancário",
         "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, DATA, "
         "VALOR_LIQUIDO) VALUES (9179201, 92203, TRUNC(SYSDATE), 617.43)",
         "DELETE FROM ZELTA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 9179201",
         QStringLiteral("Exclusão não permitida! O título possui recebimento lançado.")},
        {"boleto",
         "INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) "
         "VALUES (9179202, 92203)",
         "DELETE FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 9179202",
         QStringLiteral("Exclusão não permitida! O título possui boleto gerado.")},
        {"borderô",
         "UPDATE ZELTA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 9179203 WHERE SEQUENCIAL_TITULO_RECEBER = 92203",
         "UPDATE ZELTA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 92203",
         QStringLiteral("Exclusão não permitida! O título está em um borderô.")},
        {"remessa",
         "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
         "ID_INSTRUCAO_COBRANCA, "
         "SEQUENCIAL_REMESSA) SELECT 9179204, 92203, MIN(ID_INSTRUCAO_COBRANCA), 512 FROM ZELTA_FIN.INSTRUCAO_COBRANCA",
         "DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = 9179204",
         QStringLiteral("Exclusão não permitida! O título possui instrução enviada ao banco em remessa ou retornada.")},
        {"conversão",
         "INSERT INTO ZELTA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_DESTINO, ORIGEM) VALUES (9179205, 9179205, 92203, 'B')",
         "DELETE FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_ITEM_CONVERSAO = 9179205",
         QStringLiteral("Exclusão não permitida! O título participa de uma conversão.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(c.prepara);
        lista(92203);
        ASSERT_FALSE(browse->Q_Titulo_Receber.isEmpty());
        dialogs.expect(c.recusa).type(ui::mtWarning);
        click(*browse, QStringLiteral("B_Exclui"));
        dialogs.verify();
        EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER", 92203), 1);
        EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER_OBSERVACAO", 92203), 3);
        EXPECT_EQ(conta(db, "ZELTA_FIN.COMENTARIO_TITULO_RECEBER", 92203), 2);
        db.exec(c.desfaz);
    }
    // With nothing left pointing at it, the same title goes.
    lista(92203);
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    click(*browse, QStringLiteral("B_Exclui"));
    dialogs.verify();
    EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER", 92203), 0);
}

// A second clerk makes the title's slip while the first reads the question:
// the deletion, checked again inside its transaction, is refused and rolled
// back whole.
TEST_F(TituloReceberDuasEstacoes, ASlipMadeMeanwhileKeepsTheTitle) {
    lista(92203);
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes).meanwhile([&] {
        db::Params p;
        aprovador->execute(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
                                          "SEQUENCIAL_TITULO_RECEBER, VALOR_BOLETO) VALUES (9179301, 92203, 1850.00)"),
                           p);
    });
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(),
                  QStringLiteral("Exclusão não permitida! O título possui boleto gerado."));
        e.close();
    });
    click(*browse, QStringLiteral("B_Exclui"));
    dialogs.verify();
    runner.verify();
    EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER", 92203), 1);
    EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER_OBSERVACAO", 92203), 3);
    EXPECT_EQ(conta(db, "ZELTA_FIN.COMENTARIO_TITULO_RECEBER", 92203), 2);
    EXPECT_FALSE(browse->Q_Titulo_Receber.isEmpty());
}

// A user without the right to delete is told so; the title stays.
TEST_F(TituloReceber, DeletingATitleNeedsTheRightToDelete) {
    db.session().packageState.insert(QString::fromLatin1(server::kNoDelete), 1);
    lista(92203);
    EXPECT_FALSE(browse->B_Exclui->isEnabled());
    browse->free();
    browse = nullptr;
    // The right taken away while the browse is open.
    db.session().packageState.insert(QString::fromLatin1(server::kNoDelete), 0);
    lista(92203);
    db.session().packageState.insert(QString::fromLatin1(server::kNoDelete), 1);
    dialogs.expect(QStringLiteral("Usuário sem permissão para excluir títulos a receber.")).type(ui::mtWarning);
    click(*browse, QStringLiteral("B_Exclui"));
    dialogs.verify();
    EXPECT_EQ(conta(db, "ZELTA_FIN.TITULO_RECEBER", 92203), 1);
}

// The observation rows are written in the title's own transaction: when the
// title's save is refused (another clerk changed it meanwhile) no row of the
// grid reaches the database either.
TEST_F(TituloReceberDuasEstacoes, ObservationsAreNotWrittenWhenTheTitlesSaveFails) {
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = :U",
            params({{QStringLiteral("U"), UsuarioAtual()}}));
    mostra(92203, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.tsObservacoes);
        click(d, QStringLiteral("b_add_pagar"));
        d.Q_Observacao.fieldByName("DIA").setAsString(QStringLiteral("21/11"));
        d.Q_Observacao.fieldByName("VALOR").setAsDecimal(core::Decimal::parse("73.19"));
        d.Q_Observacao.post();
        db::Params p;
        aprovador->execute(
            QStringLiteral(
                "UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR = 1999.37 WHERE SEQUENCIAL_TITULO_RECEBER = 92203"),
            p);
        d.MainTable->fieldByName("OBSERVACAO").setAsString(QStringLiteral("Cliente pediu boleto novo."));
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
            e.close();
        });
        click(d, QStringLiteral("B_Grava"));
        runner.verify();
        EXPECT_EQ(
            db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_OBSERVACAO WHERE OBSERVACAO1 = '21/11'").toInt(),
            0);
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
    });
    dialogs.verify();
    EXPECT_EQ(
        db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 92203")
            .toInt(),
        3);
}
