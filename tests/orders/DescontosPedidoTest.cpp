// The order-entry window's discounts page: the agent's permissions, the
// discounts a condition imposes, the SUFRAMA rate through its last day and a
// billed order that keeps its values.
#include "tests/orders/PedidosFixture.h"

#include "platform/core/Exception.h"

namespace zelta::test {

namespace {
// Values come in as text, so 7.35 reaches the comparisons as a decimal and never passes through a
// binary double that could round it.
core::Decimal dec(const char* texto) { return core::Decimal::parse(QString::fromLatin1(texto)); }
} // namespace

// Puts customer 2001 in MS and gives category 3101 a SUFRAMA rate of 7.35 before each test. The
// case still inside its SUFRAMA validity expects exactly that rate in the promotional discount.
class DescontosPedidoTest : public PedidosTest {
protected:
    // The base set-up goes first because these statements only change existing rows. An UPDATE
    // that matches no row raises no SQL error and would leave the 7.35 unset.
    void SetUp() override {
        PedidosTest::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET UF = 'MS' WHERE CODIGO_CLIENTE = 2001"));
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET DESCONTO_SUFRAMA = 7.35 "
                           " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101 AND DESTINO = 5"));
    }
    // A hidden label decides the answer before the edit is looked at. isHidden() reads the label's
    // own flag, whereas isVisible() would also be false whenever a parent or the tab page is not
    // showing.
    static QString estado(QLabel* rotulo, QWidget* edicao) {
        if (rotulo->isHidden()) return QStringLiteral("oculto");
        return edicao->isEnabled() ? QStringLiteral("livre") : QStringLiteral("travado");
    }
};

// One window serves all the cases, so each round rewrites every input the rules read before
// calling Visualiza_Descontos. Anything left out would carry over from the previous case.
TEST_F(DescontosPedidoTest, PaginaDeDescontosPorPermissaoCondicaoESuframa) {
    struct Caso {
        const char* nome;
        // The order matters when adding a case. The special discount needs both the agent's and
        // the customer's flag: 1, 0, 1, 0 hides it. The financial one follows concedido: 0, 1, 0,
        // 0 frees it alone.
        int promocional, concedido, especial, clientePermite; // the agent's permissions and the customer's
        // This text is pasted into the SET clause of an UPDATE, so it must be a valid column
        // assignment or the empty string, never nullptr.
        const char* condicao;                                 // columns of a condition of customer 2001 ("" none)
        // With -99 the registration number is stored as Null; the date is still written, 99 days
        // back.
        int diasValidadeSuframa;                              // SUFRAMA valid through today + n (-99: no registration)
        const char* situacao;
        bool pagina;
        // A hidden page gives "-" in place of the state, but the stored value is still compared.
        const char* promo; // "estado valor" of each discount after the rule
        const char* esp;
        const char* fin;
    };
    const Caso casos[] = {
        // Nothing may be given: the page hides and the stored values stay.
        {"nada permitido", 0, 0, 0, 0, "", -99, "E", false, "- 2.5", "- 1.25", "- 0.5"},
        {"agente livre", 1, 1, 1, 1, "", -99, "E", true, "livre 2.5", "livre 1.25", "livre 0.5"},
        // An imposed promotional discount wins over the permission; the customer's own condition is the most specific.
        {"promocional imposto", 1, 1, 1, 1, "DESCONTO_PROMOCIONAL = 3.75", -99, "E", true, "travado 3.75", "livre 1.25",
         "livre 0.5"},
        {"sem permissao zera", 0, 1, 0, 1, "", -99, "E", true, "oculto 0", "oculto 0", "livre 0.5"},
        // Valid on its last day, even with the time past midnight.
        {"suframa no ultimo dia", 0, 0, 0, 0, "", 0, "E", true, "travado 7.35", "oculto 0", "oculto 0"},
        {"suframa vencido", 0, 1, 0, 0, "", -1, "E", true, "oculto 0", "oculto 0", "livre 0.5"},
        {"especial sem o cliente", 1, 0, 1, 0, "", -99, "E", true, "livre 2.5", "oculto 0", "oculto 0"},
        {"financeiro imposto", 0, 0, 0, 0, "DESCONTO_FINANCEIRO = 1.2", -99, "E", true, "oculto 0", "oculto 0",
         "travado 1.2"},
        {"especial imposto", 0, 0, 1, 1, "DESCONTO_ESPECIAL = 0.35", -99, "E", true, "oculto 0", "travado 0.35",
         "oculto 0"},
        // A billed order shows by the same rules but keeps its values.
        {"pedido faturado", 0, 1, 0, 0, "DESCONTO_FINANCEIRO = 1.2", -99, "F", true, "oculto 2.5", "oculto 1.25",
         "travado 0.5"},
    };
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    // A reference to the window's own record: the values set below are what the window works on,
    // without being saved first.
    db::Query& pedido = *j.MainTable;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Conditions 1 and 2 are inserted again in each round, so the previous case's rows must go
        // first.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.CONDICAO_DESCONTO"));
        // A generic condition that a customer's own one outranks.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, "
                           " DESCONTO_PROMOCIONAL_ATE, DESCONTO_ESPECIAL_ATE, DESCONTO_FINANCEIRO_ATE) "
                           "VALUES (1, 10, 9.99, 8.88, 7.77)"));
        // With an empty text the UPDATE below would have nothing to set and be invalid SQL. The
        // bounds then stay those of the generic condition.
        if (*c.condicao) {
            db.exec(QStringLiteral(
                "INSERT INTO ZELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, "
                " CODIGO_CLIENTE, DESCONTO_PROMOCIONAL_ATE, DESCONTO_ESPECIAL_ATE, DESCONTO_FINANCEIRO_ATE) "
                "VALUES (2, 10, 2001, 4.5, 3.25, 2.05)"));
            // A column name cannot be a bind variable, hence the concatenation. The WHERE keeps
            // the imposed discount off generic condition 1.
            db.exec(QStringLiteral("UPDATE ZELTA_VEN.CONDICAO_DESCONTO SET ") + QString::fromLatin1(c.condicao) +
                    QStringLiteral(" WHERE ID_CONDICAO_DESCONTO = 2"));
        }
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = :P, DESCONTO_CONCEDIDO = :C, "
                               " DESCONTO_ESPECIAL = :E WHERE CODIGO_REPRESENTANTE = 3101"),
                params({{QStringLiteral("P"), c.promocional},
                        {QStringLiteral("C"), c.concedido},
                        {QStringLiteral("E"), c.especial}}));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = :E, SUFRAMA = :S, "
                               " DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) + :D WHERE CODIGO_CLIENTE = 2001"),
                params({{QStringLiteral("E"), c.clientePermite},
                        {QStringLiteral("S"),
                         c.diasValidadeSuframa == -99 ? QVariant() : QVariant(QStringLiteral("200123456"))},
                        {QStringLiteral("D"), c.diasValidadeSuframa}}));
        // Restored in every round because the call overwrites them: after the imposed promotional
        // case the record holds 3.75, not 2.5. The three values differ, so a mix-up between fields
        // would show.
        pedido.fieldByName("DESCONTO_PROMOCIONAL").setAsDecimal(dec("2.5"));
        pedido.fieldByName("DESCONTO_ESPECIAL").setAsDecimal(dec("1.25"));
        pedido.fieldByName("DESCONTO_DUPLICATA").setAsDecimal(dec("0.5"));
        pedido.fieldByName("SITUACAO").setValue(QString::fromLatin1(c.situacao));
        // The validity date is stored at midnight. An order issued today at 15:40 is later than
        // that, so comparing the two without dropping the time would expire the registration on
        // its last day.
        pedido.fieldByName("DATA_EMISSAO").setValue(QDateTime(QDate::currentDate(), QTime(15, 40)));

        j.Visualiza_Descontos();

        EXPECT_EQ(j.PageControl1->isTabVisible(j.PageControl1->indexOf(j.TabSheet1)), c.pagina);
        // Joins state and value into one text, such as "travado 3.75", so a failure shows both at
        // once.
        auto linha = [&](QLabel* r, QWidget* e, const char* campo) {
            const QString valor = pedido.fieldByName(campo).asDecimal().toString();
            return (c.pagina ? estado(r, e) : QStringLiteral("-")) + QLatin1Char(' ') + valor;
        };
        EXPECT_EQ(linha(j.lblDescontoPromocional, j.DBEdit2, "DESCONTO_PROMOCIONAL"), QString::fromLatin1(c.promo));
        EXPECT_EQ(linha(j.lblDescontoEspecial, j.DBEdit7, "DESCONTO_ESPECIAL"), QString::fromLatin1(c.esp));
        EXPECT_EQ(linha(j.lblDescontoFinanceiro, j.DBEdit8, "DESCONTO_DUPLICATA"), QString::fromLatin1(c.fin));
        if (c.pagina) {
            // Only the case valid through today shows the label; the expired one (-1) and those
            // without registration (-99) do not.
            EXPECT_EQ(!j.lblSuframa->isHidden(), c.diasValidadeSuframa == 0);
        }
        // The bounds of the most specific condition.
        EXPECT_EQ(j.promocional_ate, *c.condicao ? dec("4.5") : dec("9.99"));
        // All three bounds come from the same row, not the larger of each: with a customer
        // condition the limit is 3.25 although the generic one allows 8.88. Hidden-page and billed
        // cases are checked too.
        EXPECT_EQ(j.especial_ate, *c.condicao ? dec("3.25") : dec("8.88"));
        EXPECT_EQ(j.financeiro_ate, *c.condicao ? dec("2.05") : dec("7.77"));
    }
}

// The conditions list: the order's own most specific condition first, then the network's.
TEST_F(DescontosPedidoTest, CondicoesDoPedidoEDaRede) {
    // These two updates form the network: the head office CNPJ of 2001 equals the CNPJ of 2002.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CGC = '01234567000100' WHERE CODIGO_CLIENTE = 2002"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CGC_MATRIZ = '01234567000100' WHERE CODIGO_CLIENTE = 2001"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        " DESCONTO_FINANCEIRO, DESCONTO_FINANCEIRO_ACRESCIDO, INCLUIR_REDE) VALUES (1, 10, NULL, 1.5, 0.25, 0)"));
    // A discount of 0 with an increase of 0.75 must still be listed.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        " DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO, INCLUIR_REDE) VALUES (2, 10, 2001, 0, 0.75, 0)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        " DESCONTO_FINANCEIRO, DESCONTO_FINANCEIRO_ACRESCIDO, INCLUIR_REDE) VALUES (3, 10, 2002, 2.35, 0.1, 1)"));
    // A condition of another customer that is not extended to its network.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                       " DESCONTO_FINANCEIRO, INCLUIR_REDE) VALUES (4, 10, 2002, 9, 0)"));
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    // Closing and opening runs the query again, so the rows read below are fresh.
    j.Q_CondicaoDesconto.close();
    j.Q_CondicaoDesconto.open();
    QStringList linhas;
    for (j.Q_CondicaoDesconto.first(); !j.Q_CondicaoDesconto.eof(); j.Q_CondicaoDesconto.next())
        linhas << QStringList{j.Q_CondicaoDesconto.fieldByName("REDE").asString(),
                              j.Q_CondicaoDesconto.fieldByName("CONDICAO_DESCONTO_VALOR")
                                  .asDecimal()
                                  .toString(),
                              j.Q_CondicaoDesconto.fieldByName("CONDICAO_DESCONTO_ACRESCER")
                                  .asDecimal()
                                  .toString()}
                      .join(QLatin1Char('|'));
    // The order of the rows is part of the check: condition 2, then generic 1, then 3 marked as
    // the network's. Condition 4, with its 9, must be absent.
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("0|0|0.75"), QStringLiteral("0|1.5|0.25"), QStringLiteral("1|2.35|0.1")}));
}

} // namespace zelta::test
