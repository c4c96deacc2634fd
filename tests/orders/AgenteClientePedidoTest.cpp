// The order-entry window's agent and customer: the agent exit's region and
// team refusals, the default sales team, the customer exit's refusals and
// defaults, and a new order that the customer choice completes.
#include "tests/orders/PedidosFixture.h"

#include "frame/LibraryFrame.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/core/Exception.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

namespace zelta::test {

namespace {
const char* const kNaoAgente = "Este Cliente não é deste Representante!";
} // namespace

class AgenteClientePedidoTest : public PedidosTest {
protected:
    // Order 4101 in edit with a pending change, so that the exits apply their rules.
    TF_DigitacaoPedidoDetalhe& pedidoAlterado(const QString& filtro) {
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        j.vFiltro_digitacao_pedido = filtro;
        campo("PEDIDO_CLIENTE").setValue(QStringLiteral("OC-90417"));
        return j;
    }
    db::Field& campo(const char* nome) { return detalhe->MainTable->fieldByName(nome); }
    void permissaoVerTodos(int v) {
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = :V WHERE USERNAME = 'OPERADOR'"),
                params({{QStringLiteral("V"), v}}));
        navegador->Q_VerificaPermissao.open({{QStringLiteral("USUARIO"), QStringLiteral("OPERADOR")}});
    }
};

TEST_F(AgenteClientePedidoTest, AgenteForaDasRegioesDoUsuario) {
    struct Caso {
        const char* nome;
        int veTodos;
        QVariant regiao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"com regiao, ve todos", 1, 1,
         "Este representante não está relacionado com a região de venda ou \rnão há permissões na região de venda "
         "para o usuário ! "},
        {"com regiao, so as suas", 0, 1,
         "Este representante não está relacionado com pelo a região de venda ou \rnão há permissões nas região de "
         "venda para o usuário ! "},
        {"sem regiao", 0, QVariant(),
         "Este representante não está relacionado com pelo menos uma região de venda ou \rnão há permissões nas "
         "regiões de venda para o usuário ! "},
    };
    TF_DigitacaoPedidoDetalhe& j = pedidoAlterado(QStringLiteral("R"));
    // The agent's regions 1 and 2 are assigned to another user only.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.REGIAO_USUARIO SET USUARIO = 'OUTRO'"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        permissaoVerTodos(c.veTodos);
        // Seeing all users' regions, region 1 still must be assigned to someone: it is not, here.
        if (c.veTodos)
            db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = 1"));
        campo("SEQUENCIAL_REGIAO_VENDA").setValue(c.regiao);
        dialogs.expect(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(j.DBEdit1Exit(), Abort);
        dialogs.verify();
        if (c.veTodos)
            db.exec(QStringLiteral(
                "INSERT INTO ZELTA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, 'OUTRO')"));
    }
    // Assigned to the user: the agent's code, name and order form come from its rows.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.REGIAO_USUARIO SET USUARIO = 'OPERADOR'"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.REPRESENTANTE SET VENDA_PADRAO = 'T' WHERE CODIGO_REPRESENTANTE = 3101"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET FANTASIA = 'Paulo Representações' WHERE ID_ENTIDADE = 3101"));
    campo("CODIGO_REPRESENTANTE").clear();
    campo("SEQUENCIAL_REGIAO_VENDA").setValue(1);
    j.DBEdit1Exit();
    EXPECT_TRUE(j.Agente_OK);
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE").asInteger(), 3101);
    EXPECT_EQ(campo("NOME_FANTASIA_REPRESENTANTE").asString(), QStringLiteral("Paulo Representações"));
    EXPECT_EQ(campo("FORMA_PEDIDO").asString(), QStringLiteral("T"));
    // An inactive agent is refused after its data is read.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 3101"));
    dialogs.expect(
        QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    EXPECT_THROW(j.DBEdit1Exit(), Abort);
    dialogs.verify();
    // No agent: nothing checked, its data cleared.
    campo("CODIGO_ENTIDADE_REPRESENTANTE").setValue(0);
    j.DBEdit1Exit();
    EXPECT_FALSE(j.Agente_OK);
    EXPECT_TRUE(campo("CODIGO_REPRESENTANTE").isNull());
    EXPECT_TRUE(campo("NOME_FANTASIA_REPRESENTANTE").isNull());
}

// Team mode: the agent must be in a team of the user, the typed team a bound value.
TEST_F(AgenteClientePedidoTest, AgenteDaEquipeDoUsuario) {
    TF_DigitacaoPedidoDetalhe& j = pedidoAlterado(QStringLiteral("E"));
    const QString recusa =
        QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !");
    struct Caso {
        const char* equipe;
        bool aceito;
    };
    for (const Caso c : {Caso{"12", true}, Caso{"13", false}, Caso{"0", true}}) {
        SCOPED_TRACE(c.equipe);
        campo("CODIGO_EQUIPE_VENDA").setValue(QString::fromLatin1(c.equipe));
        if (c.aceito) {
            EXPECT_NO_THROW(j.DBEdit1Exit());
        } else {
            dialogs.expect(recusa);
            EXPECT_THROW(j.DBEdit1Exit(), Abort);
        }
        dialogs.verify();
    }
    // An empty team takes the agent's only team of the user, with its id and description.
    campo("CODIGO_EQUIPE_VENDA").clear();
    j.DBEdit1Exit();
    EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA").asString(), QStringLiteral("12"));
    EXPECT_EQ(campo("ID_EQUIPE_VENDA").asInteger(), 3101);
    EXPECT_EQ(campo("DESCRICAO_EQUIPE_VENDA").asString(), QStringLiteral("Equipe Varejo Capital"));
    // With two teams of the user the field stays empty.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
                       "VALUES (3102, 13, 'Equipe Atacado')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (3102, 'OPERADOR')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (3102, 3101)"));
    EXPECT_EQ(j.EquipeVendaPadrao(3101), QString());
    campo("CODIGO_EQUIPE_VENDA").clear();
    j.DBEdit1Exit();
    EXPECT_TRUE(campo("CODIGO_EQUIPE_VENDA").isNull() || campo("CODIGO_EQUIPE_VENDA").asString().isEmpty());
}

struct CasoSaidaCliente {
    const char* nome;
    const char* filtro;
    const char* preparo;
    const char* mensagem;
    bool esvazia;
};
const CasoSaidaCliente kCasosSaidaCliente[] = {
    {"sem vinculo", "", "DELETE FROM ZELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 2001", kNaoAgente, false},
    {"vinculo excluido", "",
     "UPDATE ZELTA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE, USUARIO_EXCLUSAO = 'OPERADOR' "
     " WHERE CODIGO_CLIENTE = 2001",
     kNaoAgente, false},
    {"fora das regioes do agente", "R", "DELETE FROM ZELTA_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_VENDA = 1",
     "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!", true},
    {"entidade sem CEP", "", "UPDATE ZELTA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 2001",
     "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", false},
    {"CEP sem cidade", "", "UPDATE ZELTA_FIN.CEP SET CODIGO_CIDADE = NULL WHERE CEP = '79002000'",
     "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 79002000", false},
    {"cidade sem IBGE", "", "UPDATE ZELTA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL WHERE CODIGO_CIDADE = 5002704",
     "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 5002704 - CAMPO GRANDE",
     false},
    {"cliente sem CEP", "", "UPDATE ZELTA_FIN.CLIENTE SET CEP = NULL WHERE CODIGO_CLIENTE = 2001",
     "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!", false},
    // (the order's own region is emptied in the window)
    {"sem regiao", "", "UPDATE ZELTA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 2001",
     " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
     "região \r na tela de seleção de pedidos.",
     false},
    {"entidade inativa", "", "UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2001",
     "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false},
};

class SaidaClienteTest : public AgenteClientePedidoTest, public ::testing::WithParamInterface<int> {};

// One refusal per case, each on a fresh database.
TEST_P(SaidaClienteTest, Recusa) {
    const CasoSaidaCliente& c = kCasosSaidaCliente[GetParam()];
    SCOPED_TRACE(c.nome);
    db.exec(QString::fromUtf8(c.preparo));
    TF_DigitacaoPedidoDetalhe& j = pedidoAlterado(QString::fromLatin1(c.filtro));
    // Another customer was in the field before.
    j.vcodClienteAntigo = 2002;
    if (QString::fromLatin1(c.nome) == u"sem regiao") campo("SEQUENCIAL_REGIAO_VENDA").clear();
    dialogs.expect(QString::fromUtf8(c.mensagem));
    EXPECT_THROW(j.DBEdit4Exit(), Abort);
    dialogs.verify();
    EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE").isNull(), c.esvazia);
}

INSTANTIATE_TEST_SUITE_P(Casos, SaidaClienteTest,
                         ::testing::Range(0, int(sizeof(kCasosSaidaCliente) / sizeof(kCasosSaidaCliente[0]))));

// The category of a customer by the company's category filter: agent's (0),
// customer's (1), both with the agent's first (2) or the customer's first (3).
TEST_F(AgenteClientePedidoTest, CategoriaPadraoPeloFiltro) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
                       "\"DEFAULT\") VALUES (3102, 2001, 1)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET \"DEFAULT\" = 1 "
                       " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101 AND CODIGO_REPRESENTANTE = 3101"));
    struct Caso {
        int filtro;
        int categoria;
    };
    TF_DigitacaoPedidoDetalhe& j = pedidoAlterado(QString());
    for (const Caso c : {Caso{0, 3101}, Caso{1, 3102}, Caso{2, 3101}, Caso{3, 3102}}) {
        SCOPED_TRACE(c.filtro);
        j.vFiltroCategoriaVenda = c.filtro;
        campo("SEQUENCIAL_CATEGORIA_PEDIDO").clear();
        j.DBEdit4Exit();
        EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO").asInteger(), c.categoria);
        EXPECT_TRUE(j.Categoria_OK);
    }
}

// A new order typed as a clerk types it: agent, then customer; the header
// fills from the customer and the focus goes to the first field still missing,
// or item entry starts when nothing is missing.
TEST_F(AgenteClientePedidoTest, NovoPedidoPelaEscolhaDoCliente) {
    carregaDemo(db, QStringLiteral("36_pedidos_cliente.sql"));
    abreNavegador();
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* foco; // the field focused after the customer; "" when item entry starts
    };
    const Caso casos[] = {
        // Two conditions of the customer's situation: the main one is written but the condition is not settled.
        {"condicao a escolher", "", "DBEdit6"},
        // Two species of the customer, one default: likewise.
        {"especie a escolher",
         "DELETE FROM ZELTA_FIN.CONDICAO_SITUACAO WHERE SEQUENCIAL_SITUACAO_CLIENTE = 1 AND "
         "SEQUENCIAL_CONDICAO_PAGAMENTO <> 3101",
         "DBEdit11"},
        {"completo",
         "DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = 2 AND CODIGO_CLIENTE = 2001", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        QString foco;
        QStringList cabecalho;
        runner.expectForm<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
            showActive(f);
            f.vFiltro_digitacao_pedido = QStringLiteral("R");
            typeInto(f, QStringLiteral("DBEdit1"), QStringLiteral("3101"));
            pressKey(f, Qt::Key_Tab);
            bool itemAberto = false;
            if (!*c.foco)
                runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& item) {
                    itemAberto = item.MainTable && item.MainTable->state() == db::State::Insert;
                    ui::performClick(item.B_Sair);
                });
            typeInto(f, QStringLiteral("DBEdit4"), QStringLiteral("2001"));
            pressKey(f, Qt::Key_Tab);
            foco = focusedName();
            EXPECT_EQ(itemAberto, !*c.foco);
            db::Query& p = *f.MainTable;
            for (const char* campo :
                 {"CODIGO_CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_TABELA_PRECO",
                  "SEQUENCIAL_CONDICAO_PAGAMENTO", "ID_ESPECIE_COBRANCA"})
                cabecalho << p.fieldByName(campo).asString();
            if (!*c.foco) {
                f.resize(1150, 720);
                EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_novo_cliente.png")));
            }
            p.cancel();
            f.close();
        });
        click(*navegador, QStringLiteral("B_Novo"));
        runner.verify();
        dialogs.verify();
        // Complete: item entry opened on a new item; the focus is left where the clerk's Tab put it.
        if (*c.foco) {
            EXPECT_EQ(foco, QString::fromLatin1(c.foco));
        }
        // Customer 2001 of region 1: the agent's default category, its own price table, the situation's main
        // condition and its default species.
        EXPECT_EQ(cabecalho.join(QLatin1Char('|')), QStringLiteral("2001|1|3101|3101|3101|1"));
    }
}

} // namespace zelta::test
