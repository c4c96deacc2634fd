// Saving a receivable title from the browse's title window: the defaults of
// a new title, each save refusal writing nothing, the issue-date window of
// manual titles, the extended due date and the links written with the title.
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "receivables/NotaFaturadaAberta.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"

#include <QDateTime>
#include <sqlite3.h>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

class TituloReceberGravacao : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        carregaTodaDemo();
        db.exec(
            "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO) VALUES (990201, 'Fretes sobre compras', 1301, 1, 1)");
        db.exec(
            "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
            "TIPO_EMPENHO_FINANCEIRO) VALUES (990202, 'Venda de subprodutos', 1303, 1, 1)");
        db.exec("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (990301, 'Curtume Fechado Ltda', 0)");
        db.exec(
            "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE) VALUES "
            "(990301, 'Curtume Fechado', 'Curtume Fechado Ltda', 990301)");
        browse = new TF_Titulo_Receber_Novo(nullptr);
        db::Query& q = browse->Q_Titulo_Receber;
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(-1);
        q.open();
    }
    void TearDown() override {
        browse->free();
        BibliotecaReceber::TearDown();
    }
    // A new title typed in the title window and saved; `ajusta` changes it
    // before the save. The window stays open on a refusal and is left then.
    void grava(const QString& numero, const std::function<void(db::DataSet&)>& ajusta = {}) {
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            db::DataSet& t = *d.MainTable;
            t.fieldByName("NUMERO_TITULO").setAsString(numero);
            t.fieldByName("CODIGO_CLIENTE").setAsInteger(2001);
            t.fieldByName("CODIGO_ESPECIE").setAsString(QStringLiteral("TIT"));
            t.fieldByName("VALOR").setAsDecimal(core::Decimal::parse("1873.29"));
            t.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
            if (ajusta) ajusta(t);
            click(d, QStringLiteral("B_Grava"));
            if (t.state() != db::State::Browse) {
                t.cancel();
                click(d, QStringLiteral("B_Sair"));
            }
        });
        F_Titulo_Receber_Novo_Detalhe->NovoRegistro(browse->Q_Titulo_Receber);
        runner.verify();
    }
    int titulos(const QString& numero) {
        return db
            .value(
                QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '%1'").arg(numero))
            .toInt();
    }
    static QDateTime dia(int deslocamento) {
        return QDateTime(QDate::currentDate().addDays(deslocamento), QTime(0, 0));
    }
    TF_Titulo_Receber_Novo* browse = nullptr;
};

// The approver shown is the creator until someone approves; nobody is
// written as approver of a pending title.
TEST_F(TituloReceberGravacao, ANewTitleGetsItsDefaults) {
    grava(QStringLiteral("GV-001"));
    EXPECT_EQ(
        render(db.rows("SELECT ORIGEM, MANUAL, SITUACAO_APROVACAO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                       "VALOR, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), USUARIO_APROVACAO "
                       "FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'GV-001'")),
        QStringLiteral("D|1|P|10|10|1873.29|%1|NULL").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    db::Query& q = browse->Q_Titulo_Receber;
    ASSERT_TRUE(q.locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("GV-001")));
    EXPECT_EQ(q.fieldByName("USUARIO_APROVA").asString(), UsuarioAtual());
    EXPECT_FALSE(q.fieldByName("DATA_APROVA").isNull());
}

// Each refusal is told and nothing of the title is written; the window keeps it.
TEST_F(TituloReceberGravacao, EachRefusalWritesNothing) {
    db.exec("INSERT INTO ZELTA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 3)");
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString limite = QDate::currentDate().addDays(-3).toString(QStringLiteral("dd/MM/yyyy"));
    const struct {
        const char* numero;
        std::function<void(db::DataSet&)> ajusta;
        QString mensagem;
    } casos[] = {
        {"GV-R1", [](db::DataSet& t) { t.fieldByName("ORIGEM").setAsString(QStringLiteral("F")); },
         QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!")},
        {"GV-R2", [](db::DataSet& t) { t.fieldByName("CODIGO_EMPENHO").setAsInteger(990201); },
         QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !")},
        {"GV-R3", [](db::DataSet& t) { t.fieldByName("CODIGO_CLIENTE").setAsInteger(990301); },
         QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"GV-R4", [](db::DataSet& t) { t.fieldByName("DATA_EMISSAO").setAsDateTime(dia(-4)); },
         QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre %1 e %2").arg(limite, hoje)},
        {"GV-R5", [](db::DataSet& t) { t.fieldByName("DATA_EMISSAO").setAsDateTime(dia(1)); },
         QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre %1 e %2").arg(limite, hoje)},
    };
    for (const auto& c : casos) {
        dialogs.expect(c.mensagem);
        grava(QString::fromLatin1(c.numero), c.ajusta);
        dialogs.verify();
        EXPECT_EQ(titulos(QString::fromLatin1(c.numero)), 0) << c.numero;
    }
    // A cost account of a revenue group saves.
    grava(QStringLiteral("GV-R6"), [](db::DataSet& t) { t.fieldByName("CODIGO_EMPENHO").setAsInteger(990202); });
    EXPECT_EQ(titulos(QStringLiteral("GV-R6")), 1);
}

// Under the unified chart of accounts the cost account is an accounting
// account: the company's required cost object must be one of the account's
// active ones, and the account must be a posting account of the company.
TEST_F(TituloReceberGravacao, TheUnifiedChartChecksTheCostObjectAndTheAccount) {
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1");
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1 WHERE CODIGO_EMPRESA = 10");
    for (const char* sql : {
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
             "TIPO_EMPENHO_FINANCEIRO) VALUES (990203, 'Receita sem conta', 1303, 1, 1)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
             "TIPO_EMPENHO_FINANCEIRO) VALUES (990204, 'Receita de aluguel', 1303, 1, 1)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, "
             "POSSUI_CENTRO_CUSTO) VALUES (990402, 990202, 'Venda de subprodutos', 10, 1)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, "
             "POSSUI_CENTRO_CUSTO) VALUES (990404, 990204, 'Receita de aluguel', 10, 0)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9905, 'Graxaria', 1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9906, 'Charqueada', "
             "0)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (990402, 9905)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (990402, 9906)",
         })
        db.exec(sql);
    const auto com = [](int empenho, int objeto) {
        return [=](db::DataSet& t) {
            t.fieldByName("CODIGO_EMPENHO").setAsInteger(empenho);
            if (objeto) t.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(objeto);
        };
    };
    const QString invalida = QStringLiteral(
        "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
        "configurá-la no cadastro de Plano de Contas! ");
    const struct {
        const char* numero;
        int empenho, objeto;
        QString mensagem; // empty: saved
    } casos[] = {
        {"GV-U1", 990202, 0, QStringLiteral("Objeto de Custo Obrigatório")},
        {"GV-U2", 990202, 9906,
         QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ")},
        {"GV-U3", 990203, 0, invalida},
        {"GV-U4", 990202, 9905, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        if (!c.mensagem.isEmpty()) dialogs.expect(c.mensagem);
        grava(QString::fromLatin1(c.numero), com(c.empenho, c.objeto));
        dialogs.verify();
        EXPECT_EQ(titulos(QString::fromLatin1(c.numero)), c.mensagem.isEmpty() ? 1 : 0);
    }
    EXPECT_EQ(
        db.value("SELECT CODIGO_OBJETO_CUSTO FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'GV-U4'").toInt(),
        9905);
    // An account without cost centre takes no cost object.
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 0 WHERE CODIGO_EMPRESA = 10");
    grava(QStringLiteral("GV-U5"), com(990204, 9905));
    EXPECT_TRUE(
        db.value("SELECT CODIGO_OBJETO_CUSTO FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'GV-U5'").isNull());
}

// The cost account must be a posting account the finance module sees for the
// title's company: a summary account (one with children) is refused, as are an
// inactive or non-financial cost account and another company's account unless
// that company's branch rows name the title's company.
TEST_F(TituloReceberGravacao, TheUnifiedChartRefusesASummaryAccount) {
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1");
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 0 WHERE CODIGO_EMPRESA = 10");
    const struct {
        int empenho;
        const char* descricao;
        int ativo, financeiro, empresa;
    } contas[] = {
        {990211, "Receitas financeiras", 1, 1, 10},     // summary: 990212 hangs below it
        {990212, "Juros recebidos", 1, 1, 10},          // posting account
        {990213, "Aluguel de câmara fria", 0, 1, 10},   // inactive
        {990214, "Receita contábil", 1, 0, 10},         // not financial
        {990215, "Venda de couro da matriz", 1, 1, 12}, // head office names company 10 as branch
        {990216, "Venda de sebo de terceiros", 1, 1, 11},
    };
    for (const auto& c : contas) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
                               "TIPO_EMPENHO_FINANCEIRO) VALUES (%1, '%2', 1303, %3, %4)")
                    .arg(c.empenho)
                    .arg(QString::fromUtf8(c.descricao))
                    .arg(c.ativo)
                    .arg(c.financeiro));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
                               "CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (%1, %2, '%3', %4, 0)")
                    .arg(c.empenho + 200)
                    .arg(c.empenho)
                    .arg(QString::fromUtf8(c.descricao))
                    .arg(c.empresa));
    }
    db.exec(
        "UPDATE ZELTA_FIS.CONTA_CONTABIL SET CODIGO_CONTA_CONTABIL_PAI = 990411 WHERE CODIGO_CONTA_CONTABIL = 990412");
    db.exec("INSERT INTO ZELTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (12, 10)");
    const QString invalida = QStringLiteral(
        "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
        "configurá-la no cadastro de Plano de Contas! ");
    const struct {
        const char* numero;
        int empenho;
        bool grava;
    } casos[] = {
        {"GV-S1", 990211, false}, {"GV-S2", 990212, true}, {"GV-S3", 990213, false},
        {"GV-S4", 990214, false}, {"GV-S5", 990215, true}, {"GV-S6", 990216, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        if (!c.grava) dialogs.expect(invalida).type(ui::mtError);
        grava(QString::fromLatin1(c.numero),
              [&](db::DataSet& t) { t.fieldByName("CODIGO_EMPENHO").setAsInteger(c.empenho); });
        dialogs.verify();
        EXPECT_EQ(titulos(QString::fromLatin1(c.numero)), c.grava ? 1 : 0);
    }
}

// The window of days back a manual title may be dated: today and the limit
// day included; without the parameter (or with 0) the date is not checked.
TEST_F(TituloReceberGravacao, TheIssueDateWindowOfManualTitles) {
    const struct {
        const char* parametro; // null: no row
        int diasAtras;
        bool grava;
    } casos[] = {{"3", 3, true}, {"3", 0, true}, {"0", 30, true}, {nullptr, 30, true}};
    int n = 0;
    for (const auto& c : casos) {
        db.exec("DELETE FROM ZELTA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'");
        if (c.parametro)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES "
                                   "('p$dias_emissao_titulo_avulso', %1)")
                        .arg(QString::fromLatin1(c.parametro)));
        const QString numero = QStringLiteral("GV-E%1").arg(++n);
        grava(numero, [&](db::DataSet& t) { t.fieldByName("DATA_EMISSAO").setAsDateTime(dia(-c.diasAtras)); });
        EXPECT_EQ(titulos(numero), c.grava ? 1 : 0) << (c.parametro ? c.parametro : "-") << " " << c.diasAtras;
    }
}

// A due date on a Saturday is saved as the Monday the server extends it to,
// in the same write; the CT-e and invoice links are written with the title.
TEST_F(TituloReceberGravacao, TheExtendedDueDateAndTheLinksAreSavedWithTheTitle) {
    browse->cte = 1;
    browse->id_cte = 77001;
    browse->vSeqNotaSaida = 91003;
    browse->vSeqPedido = 8106;
    grava(QStringLiteral("GV-V1"), [](db::DataSet& t) {
        t.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate(2027, 3, 6), QTime(0, 0))); // Saturday
    });
    const QString chave =
        db.value("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'GV-V1'")
            .toString();
    ASSERT_FALSE(chave.isEmpty());
    EXPECT_EQ(db.value("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM ZELTA_FIN.TITULO_RECEBER WHERE "
                       "NUMERO_TITULO = 'GV-V1'")
                  .toString(),
              QStringLiteral("08/03/2027"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = 77001 AND "
                                      "SEQUENCIAL_TITULO_RECEBER = %1")
                           .arg(chave))
                  .toInt(),
              1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE "
                                      "SEQUENCIAL_NOTA_SAIDA = 91003 AND SEQUENCIAL_TITULO_RECEBER = %1")
                           .arg(chave))
                  .toInt(),
              8106);
}

// The two invoice windows set the browse up before they add a title: the
// billed-invoice title form registers its window, allows origin "F" and names
// the invoice and its order; the stand-alone invoice names its invoice only,
// and its title belongs to no order even when an order is left set.
TEST_F(TituloReceberGravacao, TitlesAddedFromTheInvoiceWindowsAreLinkedToTheirInvoice) {
    const struct {
        const char* numero;
        bool faturada;
        int avulsa;
        const char* origem;
        QString pedido;
    } casos[] = {
        {"GV-F1", true, 0, "F", QStringLiteral("8106")},
        {"GV-A1", false, 1, "D", QStringLiteral("NULL")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        auto janela = std::make_unique<QObject>();
        if (c.faturada) RegistraNotaFaturadaAberta(janela.get());
        browse->InsercaoFaturamento = c.faturada;
        browse->avulsa = c.avulsa;
        browse->vSeqNotaSaida = 91003;
        browse->vSeqPedido = 8106;
        grava(QString::fromLatin1(c.numero), [&](db::DataSet& t) {
            t.fieldByName("ORIGEM").setAsString(QString::fromLatin1(c.origem));
            t.fieldByName("DATA_EMISSAO").setAsDateTime(dia(0));
        });
        RegistraNotaFaturadaAberta(nullptr);
        EXPECT_EQ(
            render(db.rows(QStringLiteral("SELECT T.ORIGEM, T.MANUAL, R.SEQUENCIAL_NOTA_SAIDA, "
                                          "R.SEQUENCIAL_PEDIDO FROM ZELTA_FIN.TITULO_RECEBER T, "
                                          "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE T.NUMERO_TITULO = "
                                          "'%1' AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER")
                               .arg(QString::fromLatin1(c.numero)))),
            QStringLiteral("%1|%2|91003|%3").arg(QString::fromLatin1(c.origem)).arg(c.faturada ? 0 : 1).arg(c.pedido));
    }
}

// An advance of R$ 1.500,00 with R$ 0,37 compensated, reimbursed by two titles:
// 699,63 already and this one. The sum is compared in cents: 800,004 rounds
// to the advance and saves, 800,01 passes it by a cent and is refused.
TEST_F(TituloReceberGravacao, AnAdvanceReimbursementMayNotPassTheAdvanceByACent) {
    db.exec(
        "INSERT INTO ZELTA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, CODIGO_EMPRESA, VALOR, "
        "SEQUENCIAL_TITULO_PAGAR, DATA_CRIACAO) VALUES (990401, 10, 1500.00, 990402, TO_DATE('02/12/2026', "
        "'DD/MM/YYYY'))");
    db.exec(
        "INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
        "VALUES (990403, 990402, 0.37)");
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
        "ORIGEM) VALUES (990404, 10, 'AD-1', 699.63, 'A')");
    db.exec(
        "INSERT INTO ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, SEQUENCIAL_TITULO_RECEBER, "
        "VALOR, ID_ADIANTAMENTO_FORNECEDOR) VALUES (990405, 990404, 699.63, 990401)");
    const struct {
        const char* numero;
        const char* valor;
        bool grava;
    } casos[] = {{"AD-2", "800.004", true}, {"AD-3", "800.01", false}};
    for (const auto& c : casos) {
        browse->id_adiantamento_fornecedor = 990401;
        if (!c.grava)
            dialogs.expect(
                QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia 02/12/2026.A "
                               "somatória dos ressarcimentos: 1499,64 com valor compensado :0,37, "
                               "ultrapassa o valor do adiantamento:1500,00. Por Favor, verifique!"));
        grava(QString::fromLatin1(c.numero),
              [&](db::DataSet& t) { t.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(c.valor)); });
        dialogs.verify();
        EXPECT_EQ(titulos(QString::fromLatin1(c.numero)), c.grava ? 1 : 0) << c.numero;
    }
}

// A title the database refuses leaves no link behind: the links are part of
// the save's one transaction.
TEST_F(TituloReceberGravacao, ARefusedWriteLeavesNoLink) {
    browse->cte = 1;
    browse->id_cte = 77002;
    browse->vSeqNotaSaida = 91003;
    const int links = db.value("SELECT COUNT(*) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER").toInt();
    // The database refuses this title's insert, which comes after the links were made.
    char* falha = nullptr;
    ASSERT_EQ(
        sqlite3_exec(db.engine().handle(),
                     "CREATE TRIGGER RECUSA_GV_L1 BEFORE INSERT ON \"ZELTA_FIN.TITULO_RECEBER\" "
                     "WHEN NEW.NUMERO_TITULO = 'GV-L1' BEGIN SELECT RAISE(ABORT, 'ORA-20001: título recusado'); END",
                     nullptr, nullptr, &falha),
        SQLITE_OK)
        << (falha ? falha : "");
    QString erro;
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        db::DataSet& t = *d.MainTable;
        t.fieldByName("NUMERO_TITULO").setAsString(QStringLiteral("GV-L1"));
        t.fieldByName("CODIGO_CLIENTE").setAsInteger(2001);
        t.fieldByName("VALOR").setAsDecimal(core::Decimal::parse("640.17"));
        t.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
        runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
            erro = e.sMensagemTecnica;
            e.close();
        });
        click(d, QStringLiteral("B_Grava"));
        EXPECT_NE(t.state(), db::State::Browse); // back in edit with the clerk's values
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.close();
    });
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(browse->Q_Titulo_Receber);
    runner.verify();
    EXPECT_TRUE(erro.contains(QStringLiteral("título recusado"))) << erro.toStdString();
    EXPECT_EQ(titulos(QStringLiteral("GV-L1")), 0);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = 77002").toInt(), 0);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER").toInt(), links);
}

} // namespace

namespace {

// Reopening copies the title into a new one numbered "-1", issued today and
// linked to the old key; it is written only when the clerk saves.
TEST_F(TituloReceberGravacao, ReopeningMakesANewTitleFromTheOldOne) {
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, MULTA, MORA_DIARIA, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, "
        "DATA_BAIXA) VALUES (990601, 10, 10, 'RB-77', 2001, 2417.39, 2, 0.81, 'D', TO_DATE('01/10/2026', "
        "'DD/MM/YYYY'), TO_DATE('05/11/2026', 'DD/MM/YYYY'), TO_DATE('06/11/2026', 'DD/MM/YYYY'))");
    db::Query& q = browse->Q_Titulo_Receber;
    q.close();
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(990601);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    const int antes = db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER").toInt();
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER").toInt(), antes);
        EXPECT_EQ(d.MainTable->fieldByName("NUMERO_TITULO").asString(), QStringLiteral("RB-77-1"));
        EXPECT_EQ(d.MainTable->fieldByName("SEQUENCIAL_TITULO_ANTERIOR").asInteger(), 990601);
        click(d, QStringLiteral("B_Grava"));
    });
    browse->b_reaberturaClick();
    runner.verify();
    EXPECT_EQ(render(db.rows("SELECT CODIGO_CLIENTE, VALOR, MULTA, MORA_DIARIA, ORIGEM, SEQUENCIAL_TITULO_ANTERIOR, "
                             "DATA_BAIXA, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), TO_CHAR(DATA_REABERTURA, 'DD/MM/YYYY') "
                             "FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'RB-77-1'")),
              QStringLiteral("2001|2417.39|2|0.81|D|990601|NULL|%1|%1")
                  .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_FALSE(browse->b_reabertura->isVisible());
}

} // namespace
