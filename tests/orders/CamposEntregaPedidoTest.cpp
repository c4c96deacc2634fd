// The order's reference fields: the commercial section's price table, the
// port, the remittance customer and the return note, each looked up with the
// order's codes bound.
#include "tests/orders/PedidosFixture.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"
#include "tests/uisupport/Clerk.h"

#include <QDialog>

namespace zelta::test {

// These tests type codes into the order detail window's fields and call each field's exit handler
// directly, with no real focus change. A handler looks the code up and writes descriptions,
// situations or ready flags back, and the tests read those from the window's main table and public
// members. Each test inserts or loads most of its reference rows before it opens order 4101 for
// editing, and it must open the order before using campo, which goes through the open window.
// Expected messages and search windows are queued before the call that raises them and verified
// afterwards.
class CamposEntregaPedidoTest : public PedidosTest {
protected:
    // Resolves the field through detalhe on every call, so it follows the window currently open;
    // the price table test opens the order again for each case.
    db::Field& campo(const char* nome) { return detalhe->MainTable->fieldByName(nome); }
};

TEST_F(CamposEntregaPedidoTest, SecaoComTabelaDitaATabelaDoPedido) {
    // Both sections belong to customer 2001, the customer of order 4101. Section 3901 names price
    // table 3102, while 3902 leaves the column null, so the two rows differ in the one thing the
    // exit has to decide on.
    db.exec(QStringLiteral(
        "BEGIN INSERT INTO ZELTA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (3901, 'Açougue'); "
        "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (3902, 'Frios'); "
        "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) "
        " VALUES (3901, 2001, 3102); "
        "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (3902, 2001); "
        "END;"));
    struct Caso {
        int secao;
        const char* tabela;
        bool pronta;
    };
    for (const Caso c : {Caso{3901, "102|Tabela Interior", true}, Caso{3902, "101|Tabela Varejo Capital", false}}) {
        SCOPED_TRACE(c.secao);
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        // The flags start down so that a true can come only from the exit. Section 3901 must raise
        // both, and 3902, having no table of its own, must leave both down.
        j.Secao_OK = j.TabelaPreco_OK = false;
        campo("ID_SECAO_COMERCIAL").setValue(c.secao);
        j.DBEdit9Exit();
        // Number and description are compared as one string so that they must come from the same
        // table: 3901 gives "102\|Tabela Interior", while 3902 ends with "101\|Tabela Varejo
        // Capital".
        EXPECT_EQ(campo("NUMERO_TABELA").asString() + QLatin1Char('|') + campo("DESCRICAO_TABELA_PRECO").asString(),
                  QString::fromUtf8(c.tabela));
        EXPECT_EQ(j.Secao_OK, c.pronta);
        EXPECT_EQ(j.TabelaPreco_OK, c.pronta);
    }
}

TEST_F(CamposEntregaPedidoTest, PortoPeloCodigo) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (39, 'Porto de Paranaguá', 'PR')"));
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    // The order of the pairs matters: port 39 fills the description first, so the unknown port 98
    // must actively empty it. No message is queued for the unknown code. Both pairs deduce to int
    // and const char*, which lets texts of different lengths share one list.
    for (const auto& [porto, descricao] : {std::pair{39, "Porto de Paranaguá"}, std::pair{98, ""}}) {
        campo("SEQUENCIAL_PORTO").setValue(porto);
        j.DBEdit14Exit();
        EXPECT_EQ(campo("DESCRICAO_PORTO").asString(), QString::fromUtf8(descricao)) << porto;
    }
}

TEST_F(CamposEntregaPedidoTest, ClienteDaRemessaEntreOsDoAgente) {
    // The expected name is read from the database, so the test does not depend on how the fixture
    // names customer 2002.
    const QString nome = db.value(QStringLiteral("SELECT E.NOME FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E "
                                                 " WHERE C.CODIGO_CLIENTE = 2002 AND E.ID_ENTIDADE = C.ID_ENTIDADE"))
                             .toString();
    // An empty name would let the comparison below pass even if the exit filled in nothing.
    ASSERT_FALSE(nome.isEmpty());
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    campo("CODIGO_CLIENTE_REMESSA").setValue(2002);
    j.DBEdit15Exit();
    EXPECT_EQ(campo("RAZAO_CLIENTE_REMESSA").asString(), nome);
    // A customer the agent does not serve is refused and cleared.
    campo("CODIGO_CLIENTE_REMESSA").setValue(99999);
    dialogs.expect(QStringLiteral("Cliente não Encontrado"));
    // Unlike the return note's exit, this refusal does not throw: the handler returns normally
    // after the message, with both the code and the name set to null.
    j.DBEdit15Exit();
    dialogs.verify();
    EXPECT_TRUE(campo("CODIGO_CLIENTE_REMESSA").isNull());
    EXPECT_TRUE(campo("RAZAO_CLIENTE_REMESSA").isNull());
    // Cleared: the registry panel goes without a message.
    j.DBEdit15Exit();
    EXPECT_TRUE(j.tabRemessaContaOrdemPanelSituacaoSEFAZ->isHidden());
}

// A found remittance customer goes through the browser's registry check: the
// answer lands on the order, a query whose answer was read is recorded on the
// customer, and "not enabled" blocks it and shows the page's panel.
TEST_F(CamposEntregaPedidoTest, ClienteDaRemessaPassaPelaConsultaAoCadastroDoFisco) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 "
                       " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    struct Caso {
        int resultado;
        const char* situacao;
        // Running totals, not counts per case: rows written by one case remain for the next, so
        // occurrences go 0, 1, 2 and blocks 0, 0, 1. Reordering the cases means recalculating
        // them.
        int ocorrencias, bloqueios;
        bool painel;
    };
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    campo("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(3101);
    // In order: no usable answer writes nothing; enabled records the query; not enabled records and blocks.
    for (const Caso c : {Caso{9, "N", 0, 0, false}, Caso{0, "H", 1, 0, false}, Caso{1, "B", 2, 1, true}}) {
        SCOPED_TRACE(c.resultado);
        sefaz.resultado = c.resultado;
        // The counter is never reset here, so each case measures the difference: exactly one
        // registry query per exit.
        const int chamadas = sefaz.chamadas;
        campo("CODIGO_CLIENTE_REMESSA").setValue(2002);
        j.DBEdit15Exit();
        EXPECT_EQ(sefaz.chamadas, chamadas + 1);
        // The situation is the registry's result turned into a letter: 9 gives N, 0 gives H and 1
        // gives B.
        EXPECT_EQ(campo("SITUACAO_SEFAZ_REMESSA").asString(), QString::fromLatin1(c.situacao));
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.OCORRENCIA_CLIENTE "
                                          " WHERE CODIGO_CLIENTE = 2002 AND TIPO_CONSULTA = 'Z'"))
                      .toInt(),
                  c.ocorrencias);
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                                          " WHERE CODIGO_CLIENTE = 2002 AND TIPO_MOTIVO = 7"))
                      .toInt(),
                  c.bloqueios);
        // isHidden reports the panel's own state; isVisible would also be false whenever a parent
        // page is not on screen.
        EXPECT_EQ(!j.tabRemessaContaOrdemPanelSituacaoSEFAZ->isHidden(), c.painel);
    }
    // A category that does not ask the registry clears the situation and asks nothing.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0 "
                       " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    const int chamadas = sefaz.chamadas;
    // The customer code is still 2002 and the situation still B from the last case, so a null
    // afterwards proves that it was cleared. The order's category code is not set again, so the
    // exit has to notice the changed category row by itself.
    j.DBEdit15Exit();
    EXPECT_EQ(sefaz.chamadas, chamadas);
    EXPECT_TRUE(campo("SITUACAO_SEFAZ_REMESSA").isNull());
}

TEST_F(CamposEntregaPedidoTest, NotaDeDevolucaoAbertaDaEmpresa) {
    // Each refused note breaks a single condition: 390002 belongs to company 10 but has situation
    // F, and 390003 has situation A but belongs to company 11. Note 390001 meets both.
    db.exec(QStringLiteral(
        "BEGIN INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, "
        "SOLICITAR_BOLETIM_OCORRENCIA) "
        " VALUES (3901, 'Devolução de venda', 1); "
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, SITUACAO, "
        " SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (390001, 10, 4521, '1', 'A', 3901); "
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, SITUACAO, "
        " SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (390002, 10, 4522, '1', 'F', 3901); "
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, SITUACAO, "
        " SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (390003, 11, 4523, '1', 'A', 3901); END;"));
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    campo("NOTA_DEVOLUCAO").setValue(390001);
    j.DBNotaDevolucaoExit();
    EXPECT_TRUE(j.NotaDevolucao_Ok);
    // The text is built from the note's number and series, not from the key typed in the field:
    // 390001 becomes number 4521, series 1.
    EXPECT_EQ(campo("DESC_ENTRADA_DEV").asString(), QStringLiteral("Nota: 4521 Série: 1"));
    // Closed, or of another company: refused.
    for (const int nota : {390002, 390003}) {
        SCOPED_TRACE(nota);
        campo("NOTA_DEVOLUCAO").setValue(nota);
        dialogs.expect(
            QStringLiteral("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste "
                           "pedido! Por favor Verifique!"));
        // The refusal leaves the handler through Abort, so code calling this exit must expect the
        // exception. The flag was raised by the accepted note, so the first refusal also proves
        // that it is lowered.
        EXPECT_THROW(j.DBNotaDevolucaoExit(), Abort);
        dialogs.verify();
        EXPECT_FALSE(j.NotaDevolucao_Ok);
    }
}

// The section and return-note searches list what the customer and the company have; a choice runs the exit.
TEST_F(CamposEntregaPedidoTest, PesquisasDeSecaoENotaDeDevolucao) {
    // Both section names contain the letter "a", so the search text matches both; Padaria can be
    // left out only because it is tied to customer 2002.
    db.exec(QStringLiteral(
        "BEGIN INSERT INTO ZELTA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (3901, 'Açougue'); "
        "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (3903, 'Padaria'); "
        "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) "
        " VALUES (3901, 2001, 3102); "
        "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (3903, 2002); "
        "INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, SOLICITAR_BOLETIM_OCORRENCIA) "
        " VALUES (3901, 'Devolução de venda', 1); "
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, SITUACAO, "
        " SEQUENCIAL_CATEGORIA_ENTRADA, DATA_ENTRADA) VALUES (390001, 10, 4521, '1', 'A', 3901, TRUNC(SYSDATE)); "
        "END;"));
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    QStringList secoes;
    // The callback is queued before the click because it runs while the search window is open;
    // secoes is filled there and checked after the click returns.
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal5&>(d);
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("a"));
        click(d, QStringLiteral("B_Localiza"));
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            secoes << f.Query.fieldByName("Descrição").asString();
        // The search may already have closed the window, so OK is clicked only if it is still
        // showing.
        if (d.isVisible()) click(d, QStringLiteral("B_OK"));
    });
    ui::performClick(j.b_secao);
    runner.verify();
    EXPECT_EQ(secoes, QStringList{QStringLiteral("Açougue")});
    // Table 102 arrives through the section's exit, which shows that choosing a row does more than
    // copy the section code.
    EXPECT_EQ(campo("NUMERO_TABELA").asString(), QStringLiteral("102"));
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
        // The search takes the note's number, 4521, whereas the order field holds its key, 390001.
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("4521"));
        click(d, QStringLiteral("B_Localiza"));
        if (d.isVisible()) click(d, QStringLiteral("B_OK"));
    });
    ui::performClick(j.b_nota_dev);
    runner.verify();
    EXPECT_EQ(campo("DESC_ENTRADA_DEV").asString(), QStringLiteral("Nota: 4521 Série: 1"));
}

// Entering the delivery date with the box unticked clears it; leaving a date marks the field ready.
TEST_F(CamposEntregaPedidoTest, DataDeEntregaAoEntrarESair) {
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    // Lowered first so that the exit itself must raise it, the order having a date at this point.
    // The last exit, with the date cleared, must lower it again.
    j.DataEntrega_OK = false;
    j.ZozazoDBDateTimeEdit1Exit();
    EXPECT_TRUE(j.DataEntrega_OK);
    j.CheckBox1->setChecked(false);
    j.ZozazoDBDateTimeEdit1Enter();
    EXPECT_TRUE(campo("DATA_ENTREGA").isNull());
    EXPECT_FALSE(j.ZozazoDBDateTimeEdit1->isEnabled());
    j.ZozazoDBDateTimeEdit1Exit();
    EXPECT_FALSE(j.DataEntrega_OK);
}

// The demo's section, port and return note are what the fields find.
TEST_F(CamposEntregaPedidoTest, LinhasDeDemonstracao) {
    carregaDemo(db, QStringLiteral("38_pedidos_cabecalho.sql"));
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    campo("SEQUENCIAL_PORTO").setValue(3801);
    j.DBEdit14Exit();
    EXPECT_EQ(campo("DESCRICAO_PORTO").asString(), QStringLiteral("Porto de Santos"));
    // The customer is changed before the section's exit runs because the price table depends on
    // the customer and section together.
    campo("CODIGO_CLIENTE").setValue(2004);
    campo("ID_SECAO_COMERCIAL").setValue(3801);
    j.DBEdit9Exit();
    EXPECT_EQ(campo("NUMERO_TABELA").asString(), QStringLiteral("102"));
    EXPECT_EQ(campo("DESCRICAO_SECAO_COMERCIAL").asString(), QStringLiteral("Açougue"));
    campo("NOTA_DEVOLUCAO").setValue(380001);
    j.DBNotaDevolucaoExit();
    EXPECT_EQ(campo("DESC_ENTRADA_DEV").asString(), QStringLiteral("Nota: 2417 Série: 3"));
    EXPECT_TRUE(j.NotaDevolucao_Ok);
}

} // namespace zelta::test
