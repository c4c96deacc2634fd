// The return order header: a new header's defaults and writes, the order
// occurrence, and the checks before posting (sales teams, region, sections).
#include "invoices/PedidoDevolucao.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "tests/support/LibraryTest.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace zelta::test {

namespace {

// Company 10; customer 5001 (region 31, situation 1) of agent 501, category 1
// of the agent, price table number 7, payment condition "30D" allowed for the
// situation, collection species 3 of the agent.
class PedidoDevolucaoTest : public LibraryTest {
protected:
    // Keys and typed codes are different numbers: price table 7 has key 71, condition 30D key 81,
    // teams 6 and 9 keys 61 and 62. A header that stored the typed code in place of the key would
    // fail the tests. Customer 5002 has no region and no section. Agent 501 is tied to both
    // customers but to one category and one collection species, so other values are refused.
    void SetUp() override {
        LibraryTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_SITUACAO_CLIENTE) "
                 "VALUES (5001, 'ACOUGUE BOI NOBRE LTDA', 31, 1)",
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, SEQUENCIAL_SITUACAO_CLIENTE) "
                 "VALUES (5002, 'MERCADO SAO JORGE', 1)",
                 "INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, VENDA_PADRAO) "
                 "VALUES (501, 'PAULO SERGIO', 'T')",
                 "INSERT INTO ZELTA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (5001, 501)",
                 "INSERT INTO ZELTA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (5002, 501)",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'VENDA')",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) "
                 "VALUES (1, 501)",
                 "INSERT INTO ZELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO) "
                 "VALUES (71, 7, 10, 'TABELA VAREJO')",
                 "INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
                 "DESCRICAO) VALUES (81, '30D', '30 DIAS')",
                 "INSERT INTO ZELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE, "
                 "CODIGO_EMPRESA) VALUES (81, 1, 10)",
                 "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (3, 501)",
                 "INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (10)",
                 "INSERT INTO ZELTA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
                 "VALUES (61, 6, 'EQUIPE CAPITAL')",
                 "INSERT INTO ZELTA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
                 "VALUES (62, 9, 'EQUIPE INTERIOR')",
                 "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (41, 5001)"})
            db.exec(QString::fromUtf8(sql));
        // "E" makes the entry work by sales team; the end of the team test switches to "C", by
        // region.
        digitacao.vFiltro_digitacao_pedido = QStringLiteral("E");
        digitacao.campoEquipe = &campoEquipe;
    }

    // Takes the team's key (61 or 62), not its typed code, and ties it to the current user, whose
    // teams are checked during the post.
    void membroDaEquipe(int equipe) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (:E, :U)"),
                {{QStringLiteral("E"), equipe}, {QStringLiteral("U"), UsuarioAtual()}});
    }

    // A new header for `cliente`, filled as the entry would, then posted;
    // true when the checks let it through.
    bool novo(PedidoDevolucao& p, int cliente, std::function<void(db::Query&)> ajuste = {}) {
        // The entry object must be in place before the post, because the team check depends on the
        // filter it holds. Abre(-1) opens the query for a new order, and insert() then starts the
        // header.
        p.digitacao = &digitacao;
        p.Abre(-1);
        db::Query& q = p.Q_Pedido;
        q.insert();
        q.fieldByName("CODIGO_CLIENTE").setValue(cliente);
        q.fieldByName("CODIGO_REPRESENTANTE").setValue(501);
        q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(1);
        q.fieldByName("NUMERO_TABELA").setValue(7);
        q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").setValue(QStringLiteral("30D"));
        q.fieldByName("ID_ESPECIE_COBRANCA").setValue(3);
        // Runs last, so a test can overwrite a value set above or add a field. Calling an empty
        // std::function would throw, hence the condition.
        if (ajuste) ajuste(q);
        // A refusal arrives as Abort and becomes false. Exceptions of other types pass through and
        // fail the test, so they are not mistaken for a refusal.
        try {
            q.post();
            return true;
        } catch (const Abort&) {
            return false;
        }
    }

    DigitacaoDevolucao digitacao;
    // A widget needs the QApplication to exist when it is constructed, and the fixture's members
    // are constructed before SetUp() runs.
    QLineEdit campoEquipe;
};

QString usuarioEntreAspas() { return u'"' + UsuarioAtual() + u'"'; }

} // namespace

// The post turns typed codes into keys, 7 into 71 and 30D into 81. Region 31 comes from the
// customer and team 61 from the user's only membership. Columns that novo() does not fill, such as
// MERCADO and PEDIDO_CLIENTE, have their defaults by the time the row is stored.
TEST_F(PedidoDevolucaoTest, ANewHeaderTakesItsDefaultsAndIsStoredWithTheNullReplacements) {
    membroDaEquipe(61);
    PedidoDevolucao p(10);
    ASSERT_TRUE(novo(p, 5001));
    db::Query& q = p.Q_Pedido;
    const qlonglong id = q.fieldByName("SEQUENCIAL_PEDIDO").value().toLongLong();
    EXPECT_EQ(qlonglong(p.pedido), id);
    EXPECT_EQ(q.fieldByName("NUMERO_PEDIDO").asString(), QString::number(id));
    EXPECT_EQ(q.fieldByName("FORMA_PEDIDO").asString(), QStringLiteral("T"));
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_TABELA_PRECO").asInteger(), 71);
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").asInteger(), 81);
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_REGIAO_VENDA").asInteger(), 31);
    EXPECT_EQ(q.fieldByName("ID_EQUIPE_VENDA").asInteger(), 61);
    // The reads below go to the table through db, so the posted row has to be sent there first.
    q.applyUpdates();
    q.commitUpdates();
    const auto col = [&](const char* c) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P").arg(QLatin1String(c)),
                        {{QStringLiteral("P"), id}});
    };
    EXPECT_EQ(col("CODIGO_EMPRESA").toInt(), 10);
    EXPECT_EQ(col("MERCADO").toString(), QStringLiteral("I"));
    EXPECT_EQ(col("SITUACAO").toString(), QStringLiteral("A"));
    EXPECT_EQ(col("PEDIDO_CLIENTE").toString(), QStringLiteral("S/N"));
    EXPECT_EQ(col("DESCONTO_ESPECIAL").toInt(), 0);
    EXPECT_EQ(col("USUARIO_DIGITACAO").toString(), UsuarioAtual());
    // Numbering not controlled: no occurrence.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.OCORRENCIA_PEDIDO")).toInt(), 0);
}

// The occurrence is written by insert() itself: this test never posts, and the row is already
// there to be counted.
TEST_F(PedidoDevolucaoTest, ControlledNumberingInsertsOneOccurrencePerNewHeader) {
    // Existing settings are removed so that the row with the flag on is the only one. This happens
    // before the header object is built, so the flag is in place whenever it is read.
    db.exec(QStringLiteral("DELETE FROM ZELTA.CONFIG_ZELTA"));
    db.exec(QStringLiteral("INSERT INTO ZELTA.CONFIG_ZELTA (ID_CONFIG_ZELTA, CONTROLA_NUMERACAO_PEDIDO) VALUES (1, 1)"));
    PedidoDevolucao p(10);
    p.Abre(-1);
    p.Q_Pedido.insert();
    EXPECT_EQ(p.v_controla_numeracao_pedido, 1);
    const qlonglong id = qlonglong(p.pedido);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                      "AND CODIGO_EMPRESA = 10 AND STATUS_PEDIDO = 0 AND STATUS_FATURAMENTO = 0"),
                       {{QStringLiteral("P"), id}})
                  .toInt(),
              1);
}

// Without a typed team, the user's memberships decide: none or several is refused, exactly one is
// taken. A typed code must belong to one of the user's teams, so 6 becomes key 61 for a member of
// 61 and 62 but is refused for a member of 62 alone.
TEST_F(PedidoDevolucaoTest, TheSalesTeamFollowsTheUsersTeamsWhenOrdersAreTypedByTeam) {
    const QString linha1 = QStringLiteral("O usuário ") + usuarioEntreAspas();
    // digitada is the typed code, 0 when nothing is typed; equipe is the key expected after the
    // post and is read only for accepted headers.
    const struct {
        const char* caso;
        QList<int> equipes;
        int digitada;
        QString mensagem; // empty: accepted
        int equipe;
    } casos[] = {
        {"no team", {}, 0,
         linha1 + QStringLiteral(" não possui permissão de cadastro de pedidos\nem nenhuma Equipe de Venda. "
                                 "Complemente o cadastro de Equipe de Vendas por usuários."),
         0},
        {"two teams", {61, 62}, 0,
         linha1 + QStringLiteral(" possui permissão de cadastro de pedidos \nem várias Equipes de Vendas. "
                                 "Informe a Equipe de Vendas para continuar."),
         0},
        {"one team", {62}, 0, QString(), 62},
        {"typed team of the user", {61, 62}, 6, QString(), 61},
        {"typed team of others", {62}, 6,
         linha1 + QStringLiteral(" não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou a "
                                 "equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!"),
         0},
    };
    for (const auto& c : casos) {
        // Memberships would pile up over the passes, and a leftover team would turn "one team"
        // into several.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.EQUIPE_VENDA_USUARIO"));
        for (int e : c.equipes) membroDaEquipe(e);
        // The dialog opens during the post, so its text is registered before novo() and verified
        // after it.
        if (!c.mensagem.isEmpty()) dialogs.expect(c.mensagem);
        // Accepted headers are posted but not applied to the table, so they do not count as
        // earlier orders of customer 5001 on the same day.
        PedidoDevolucao p(10);
        const bool aceito = novo(p, 5001, [&](db::Query& q) {
            if (c.digitada) q.fieldByName("CODIGO_EQUIPE_VENDA").setValue(c.digitada);
        });
        dialogs.verify();
        EXPECT_EQ(aceito, c.mensagem.isEmpty()) << c.caso;
        if (aceito) EXPECT_EQ(p.Q_Pedido.fieldByName("ID_EQUIPE_VENDA").asInteger(), c.equipe) << c.caso;
        else EXPECT_EQ(p.Q_Pedido.state(), db::State::Insert) << c.caso;
    }
    // Typed by region: no team is kept.
    digitacao.vFiltro_digitacao_pedido = QStringLiteral("C");
    // The user still belongs to team 62 from the last pass and 61 is set by hand, yet the post
    // must clear the field.
    PedidoDevolucao p(10);
    ASSERT_TRUE(novo(p, 5001, [](db::Query& q) { q.fieldByName("ID_EQUIPE_VENDA").setValue(61); }));
    EXPECT_TRUE(p.Q_Pedido.fieldByName("ID_EQUIPE_VENDA").isNull());
}

TEST_F(PedidoDevolucaoTest, ACustomerWithoutRegionIsRefusedAndSectionsMustBeTheCustomers) {
    membroDaEquipe(61);
    dialogs.expect(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o "
                                  "cliente ou informe uma região \n na tela de seleção de pedidos."));
    {
        PedidoDevolucao p(10);
        EXPECT_FALSE(novo(p, 5002));
    }
    dialogs.verify();
    {
        // A region typed on the order is kept.
        PedidoDevolucao p(10);
        EXPECT_TRUE(novo(p, 5002, [](db::Query& q) { q.fieldByName("SEQUENCIAL_REGIAO_VENDA").setValue(32); }));
        EXPECT_EQ(p.Q_Pedido.fieldByName("SEQUENCIAL_REGIAO_VENDA").asInteger(), 32);
    }
    // secao is the section typed and fica what the field holds after the post. Customer 5001 has
    // section 41 only, so 42 is refused and stays in the field. Customer 5002 has no sections, so
    // the same 42 is accepted but cleared.
    const struct {
        int cliente;
        QVariant secao;
        bool aceito;
        QVariant fica;
    } casos[] = {{5001, QVariant(), true, QVariant()},
                 {5001, 41, true, 41},
                 {5001, 42, false, 42},
                 {5002, 42, true, QVariant()}};
    for (const auto& c : casos) {
        if (!c.aceito) dialogs.expect(QStringLiteral("Seção inválida para o cliente informado !"));
        PedidoDevolucao p(10);
        const bool aceito = novo(p, c.cliente, [&](db::Query& q) {
            // A region is typed in each case so that 5002 gets past the region check and only the
            // section decides.
            q.fieldByName("SEQUENCIAL_REGIAO_VENDA").setValue(31);
            q.fieldByName("ID_SECAO_COMERCIAL").setValue(c.secao);
        });
        dialogs.verify();
        EXPECT_EQ(aceito, c.aceito) << c.cliente << " " << c.secao.toInt();
        EXPECT_EQ(p.Q_Pedido.fieldByName("ID_SECAO_COMERCIAL").value().toInt(), c.fica.toInt()) << c.cliente;
        // A null field also gives 0 from toInt(), so the null state is compared separately.
        EXPECT_EQ(p.Q_Pedido.fieldByName("ID_SECAO_COMERCIAL").isNull(), c.fica.isNull()) << c.cliente;
    }
}

TEST_F(PedidoDevolucaoTest, EachRegistryRefusalStopsThePostWithItsMessage) {
    membroDaEquipe(61);
    // Each case spoils one thing in a header that would otherwise pass. Agent 502 has no category
    // or collection species either, yet the one message expected is about the customer, so that
    // check must come before those two. Category 2, condition 90D and species 4 have no row tying
    // them to the agent or to the customer's situation.
    const struct {
        const char* caso;
        const char* preparo; // run on the database first; may be null
        std::function<void(db::Query&)> ajuste;
        QString mensagem;
    } casos[] = {
        {"blocked customer",
         "INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
         "VALUES (1, 5001, SYSDATE, 'B')",
         {}, QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!")},
        {"customer of another agent", nullptr,
         [](db::Query& q) { q.fieldByName("CODIGO_REPRESENTANTE").setValue(502); },
         QStringLiteral("Esse Cliente não é desse Representante!")},
        {"category not of the agent", nullptr,
         [](db::Query& q) { q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(2); },
         QStringLiteral("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!")},
        {"condition not for the situation", nullptr,
         [](db::Query& q) { q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").setValue(QStringLiteral("90D")); },
         QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!")},
        {"species not of the agent", nullptr, [](db::Query& q) { q.fieldByName("ID_ESPECIE_COBRANCA").setValue(4); },
         QStringLiteral("Essa Espécie de Pagamento não é desse Representante!")},
    };
    for (const auto& c : casos) {
        if (c.preparo) db.exec(QString::fromUtf8(c.preparo));
        dialogs.expect(c.mensagem);
        PedidoDevolucao p(10);
        EXPECT_FALSE(novo(p, 5001, c.ajuste)) << c.caso;
        dialogs.verify();
        EXPECT_EQ(p.Q_Pedido.state(), db::State::Insert) << c.caso;
        // Otherwise the block from the first case would remain and the later headers would be
        // refused for the wrong reason.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE"));
    }
    // A release after the block lets the customer through again.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, "
                           "DATA, TIPO) VALUES (2, 5001, SYSDATE - 2, 'B')"));
    // The release "L" is a day newer than the block "B", so an old block must not count once a
    // later release exists.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, "
                           "DATA, TIPO) VALUES (3, 5001, SYSDATE - 1, 'L')"));
    PedidoDevolucao p(10);
    EXPECT_TRUE(novo(p, 5001));
}

// The question comes up during the post. No ends it with Abort, which novo() reports as false; Yes
// lets the header through.
TEST_F(PedidoDevolucaoTest, ASecondOrderOfTheCustomerTodayIsAskedAbout) {
    membroDaEquipe(61);
    // Written straight to the table for the same company and customer, with the current time as
    // issue date, so it counts as an order of today.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO) "
                           "VALUES (880001, 10, 5001, SYSDATE)"));
    const QString pergunta = QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?");
    // Neither pass applies its header to the table, so order 880001 is what raises the question
    // both times.
    for (const auto& [resposta, aceito] : {std::pair{ui::mrNo, false}, {ui::mrYes, true}}) {
        dialogs.expect(pergunta, resposta);
        PedidoDevolucao p(10);
        EXPECT_EQ(novo(p, 5001), aceito);
        dialogs.verify();
    }
}

} // namespace zelta::test
