/*
 * Checks the order search at two levels: first the free functions that turn a field, operator,
 * text, period and ticked situations into SQL fragments, bound values and dates, then the order
 * browser form running real queries through the PedidosTest fixture. Form tests share one path:
 * change database rows if needed, open the form with abreNavegador, set the filters, run pesquisa,
 * then read pedidosListados or the current row of MainTable. Database changes come before the form
 * opens, so everything it reads already reflects them. An expected dialog is registered before the
 * click that raises it, and dialogs.verify closes the test.
 */
#include "tests/orders/PedidosFixture.h"

#include "orders/U_DigitacaoPedido_p.h"
#include "platform/core/Exception.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {

using namespace pedidos;

// Each row fixes three results of MontaCondicao: the marker, the SQL fragment and the value to
// bind. The comparison is exact, so the two spaces after NUMERO_PEDIDO and CGC_CLIENTE count. The
// typed text appears only in the value, never in the fragment.
TEST(PesquisaPedido, CampoEOperadorDaoMarcadorTextoEValorLigado) {
    struct Caso {
        const char* campo;
        const char* operador;
        const char* texto;
        const char* marcador;
        const char* condicao;
        QVariant valor;
    };
    // The operator decides the value as much as the field does. Comparisons on numeric fields bind
    // a double, as "3101" gives 3101.0, while the LIKE operators bind a string even there:
    // Iniciado turns "20" into "20%", Finalizado turns "2" into "%2", and Contendo turns "10" into
    // "%10%".
    const Caso casos[] = {
        {"Número Pedido", "=", "4101", "/*FILTRO_PEDIDO*/", " AND PEDIDO.NUMERO_PEDIDO  = :PESQUISA", QStringLiteral("4101")},
        {"Número Pedido", "Contendo", "10", "/*FILTRO_PEDIDO*/", " AND PEDIDO.NUMERO_PEDIDO  LIKE :PESQUISA", QStringLiteral("%10%")},
        {"Categoria", ">=", "3101", "/*FILTRO*/", " AND SEQUENCIAL_CATEGORIA_PEDIDO >= :PESQUISA", 3101.0},
        {"Romaneio", "<>", "5101", "/*FILTRO_ROMANEIO*/", " AND ROMANEIO.SEQUENCIAL_ROMANEIO <> :PESQUISA", 5101.0},
        {"Cliente", "Iniciado", "20", "/*FILTRO*/", " AND CODIGO_CLIENTE LIKE :PESQUISA", QStringLiteral("20%")},
        {"CNPJ/CPF Cliente", "<", "03.456", "/*FILTRO*/", " AND CGC_CLIENTE  < :PESQUISA", QStringLiteral("03.456")},
        {"Região de Venda", "Finalizado", "2", "/*FILTRO*/", " AND SEQUENCIAL_REGIAO_VENDA LIKE :PESQUISA", QStringLiteral("%2")},
        {"Equipe de Venda", "=", "12", "/*FILTRO*/", " AND CODIGO_EQUIPE_VENDA = :PESQUISA", 12.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        const CondicaoPesquisa r = MontaCondicao(QString::fromUtf8(c.campo), QString::fromUtf8(c.operador), QString::fromUtf8(c.texto));
        EXPECT_EQ(r.marcador, QString::fromLatin1(c.marcador));
        EXPECT_EQ(r.texto, QString::fromUtf8(c.condicao));
        EXPECT_EQ(r.valor, c.valor);
    }
}

TEST(PesquisaPedido, TextoQueNaoENumeroERecusadoNosCamposNumericos) {
    // Hostile text never reaches the statement: numeric fields refuse it, text fields bind it.
    EXPECT_THROW(MontaCondicao(QStringLiteral("Cliente"), QStringLiteral("="), QStringLiteral("1 OR 1=1")), Exception);
    EXPECT_THROW(MontaCondicao(QStringLiteral("Categoria"), QStringLiteral(">"), QStringLiteral("abc")), Exception);
    // The quotes must come back unescaped in the value, since binding makes escaping needless. The
    // search for "OR" is case sensitive and works because this field's column name lacks those
    // letters; SEQUENCIAL_CATEGORIA_PEDIDO, for one, contains them.
    const CondicaoPesquisa r = MontaCondicao(QStringLiteral("Número Pedido"), QStringLiteral("="), QStringLiteral("1' OR '1'='1"));
    EXPECT_FALSE(r.texto.contains(QStringLiteral("OR")));
    EXPECT_EQ(r.valor.toString(), QStringLiteral("1' OR '1'='1"));
    // An operator outside the list is read as "=".
    EXPECT_EQ(MontaCondicao(QStringLiteral("Cliente"), QStringLiteral("; DROP"), QStringLiteral("1")).texto,
              QStringLiteral(" AND CODIGO_CLIENTE = :PESQUISA"));
}

// Stripping to digits belongs to this one field: " E-12 " becomes "12" here, whereas Cliente only
// loses the outer spaces and keeps "E-12".
TEST(PesquisaPedido, EquipeDeVendaGuardaSoOsDigitos) {
    EXPECT_EQ(TextoPesquisa(QStringLiteral("Equipe de Venda"), QStringLiteral(" E-12 ")), QStringLiteral("12"));
    EXPECT_EQ(TextoPesquisa(QStringLiteral("Cliente"), QStringLiteral(" E-12 ")), QStringLiteral("E-12"));
}

TEST(PesquisaPedido, PeriodosDeCadaEscolha) {
    const QDate quinta(2026, 12, 17);   // a Thursday
    const QDate domingo(2026, 12, 20);
    struct Caso {
        int indice;
        QDate hoje, inicio, fim;
    };
    // Weeks start on Monday, and the current week and month end at the given day, not at their
    // calendar end. Sunday still belongs to the week that began six days earlier, so index 3 gives
    // the same range for Thursday and Sunday. The January row checks that the previous month
    // crosses into the previous year. Index 6 returns the two dates passed in as they are.
    const Caso casos[] = {
        {0, quinta, quinta, quinta},
        {1, quinta, QDate(2026, 12, 16), QDate(2026, 12, 16)},
        {2, quinta, QDate(2026, 12, 14), quinta},
        {3, quinta, QDate(2026, 12, 7), QDate(2026, 12, 13)},
        {3, domingo, QDate(2026, 12, 7), QDate(2026, 12, 13)},
        {4, quinta, QDate(2026, 12, 1), quinta},
        {5, quinta, QDate(2026, 11, 1), QDate(2026, 11, 30)},
        {5, QDate(2026, 1, 10), QDate(2025, 12, 1), QDate(2025, 12, 31)},
        {6, quinta, QDate(2026, 1, 5), QDate(2026, 2, 6)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        const auto p = Periodo(c.indice, c.hoje, QDate(2026, 1, 5), QDate(2026, 2, 6));
        EXPECT_EQ(p.first, c.inicio);
        EXPECT_EQ(p.second, c.fim);
    }
}

TEST(PesquisaPedido, FiltroDeSituacoesUsaAsPalavrasDaListaENadaComTodasOuNenhuma) {
    EXPECT_EQ(FiltroSituacoes(QList<bool>(8, true)), QString());
    EXPECT_EQ(FiltroSituacoes(QList<bool>(8, false)), QString());
    // Position in the list selects the word: the second flag gives 'Pendente' and the fourth 'Em
    // Expedição'. Reordering the flags would filter by the wrong situations without any error.
    EXPECT_EQ(FiltroSituacoes({false, true, false, true, false, false, false, false}),
              QStringLiteral(" AND (SITUACAO_PED IN (  'Pendente' , 'Em Expedição'  ) ) "));
}

TEST_F(PedidosTest, ListaOsPedidosDoPeriodoComSituacaoEValores) {
    abreNavegador();
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString());
    // The list comparison also fixes the order, highest number first. The extra parentheses keep
    // the macro from splitting the braced list at its commas.
    EXPECT_EQ(pedidosListados(), (QStringList{QStringLiteral("4107"), QStringLiteral("4104"), QStringLiteral("4102"),
                                              QStringLiteral("4101")}));
    db::Query& q = navegador->MainTable;
    // locate moves the form's own cursor and fieldByName reads whichever row is current, so ASSERT
    // stops the test before values of another order could be compared.
    ASSERT_TRUE(q.locate(QStringLiteral("NUMERO_PEDIDO"), 4102));
    EXPECT_EQ(q.fieldByName("SITUACAO_PED").asString(), QStringLiteral("Pendente"));
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), 9504.0);
    ASSERT_TRUE(q.locate(QStringLiteral("NUMERO_PEDIDO"), 4104));
    EXPECT_EQ(q.fieldByName("SITUACAO_PED").asString(), QStringLiteral("Incompleto"));
    EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO_SINTEGRA").asString(), QStringLiteral("Não foi possível consultar..."));
    EXPECT_EQ(q.fieldByName("NOME_CLIENTE").asString(), QStringLiteral("Supermercados Bom Preço Ltda"));
    ASSERT_TRUE(q.locate(QStringLiteral("NUMERO_PEDIDO"), 4107));
    EXPECT_EQ(q.fieldByName("CODIGO_EQUIPE_VENDA").asString(), QStringLiteral("12"));
}

TEST_F(PedidosTest, SituacoesMarcadasFiltramEPeriodoAnteriorAparece) {
    abreNavegador();
    navegador->ComboPeriodo->setCurrentText(QStringLiteral("Esta Semana"));
    situacoes({QStringLiteral("cbAprovados"), QStringLiteral("cbEmExpedicao"), QStringLiteral("cbCancelados")});
    navegador->ComboPeriodo->setCurrentIndex(3);   // last week: nothing of the demo's few days unless it is Monday
    // pesquisa runs only after this custom window is set, so the lists checked below reflect the
    // last seven days up to today, not the earlier period choices.
    navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
    navegador->Data->setDate(QDate::currentDate().addDays(-7));
    navegador->DataFinal->setDate(QDate::currentDate());
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString());
    EXPECT_EQ(pedidosListados(), (QStringList{QStringLiteral("4106"), QStringLiteral("4103")}));
    db::Query& q = navegador->MainTable;
    ASSERT_TRUE(q.locate(QStringLiteral("NUMERO_PEDIDO"), 4103));
    EXPECT_EQ(q.fieldByName("SITUACAO_PED").asString(), QStringLiteral("Em Expedição"));
    // With none ticked nothing filters by situation.
    situacoes({});
    // Changing the ticks is followed by a new search before the list is read again. All seven
    // orders, 4101 to 4107, then appear, matching the empty text FiltroSituacoes gives when no
    // flag is set.
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString());
    EXPECT_EQ(pedidosListados().size(), 7);
}

TEST_F(PedidosTest, NumeroDoPedidoIgnoraPeriodoESituacoesEDesligaOsFiltros) {
    abreNavegador();
    // Only pending orders are ticked, yet the order sought is "Faturado", so finding it proves the
    // situation filter was skipped.
    situacoes({QStringLiteral("cbPendentes")});
    navegador->ComboCampo->setCurrentText(QStringLiteral("Número Pedido"));
    navegador->Word_Search->setText(QStringLiteral("4105"));
    navegador->Word_SearchChange();
    EXPECT_FALSE(navegador->gbSituacoes->isEnabled());
    EXPECT_FALSE(navegador->ComboPeriodo->isEnabled());
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QStringLiteral("4105"));
    EXPECT_EQ(pedidosListados(), QStringList{QStringLiteral("4105")});
    EXPECT_EQ(navegador->MainTable.fieldByName("SITUACAO_PED").asString(), QStringLiteral("Faturado"));
    navegador->Word_Search->clear();
    // The field is still the order number here; clearing the text alone is enough to enable the
    // situations again. That is why an empty search on this field lists by period.
    navegador->Word_SearchChange();
    EXPECT_TRUE(navegador->gbSituacoes->isEnabled());
}

TEST_F(PedidosTest, EquipeDeVendaComLetrasPesquisaOsDigitos) {
    abreNavegador();
    // "E-12" has to be reduced to 12 before the numeric check, otherwise this field would refuse
    // it.
    pesquisa(QStringLiteral("Equipe de Venda"), QStringLiteral("="), QStringLiteral("E-12"));
    EXPECT_EQ(pedidosListados(), QStringList{QStringLiteral("4107")});
}

TEST_F(PedidosTest, TextoNaoNumericoNumCampoNumericoERecusadoSemConsultar) {
    abreNavegador();
    // This first search fills the grid with four orders, giving the refused search something to
    // leave untouched.
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString());
    dialogs.expect(QStringLiteral("Atenção! O campo \"Cliente\" só aceita números. Por favor, verifique!"));
    navegador->ComboCampo->setCurrentText(QStringLiteral("Cliente"));
    navegador->Word_Search->setText(QStringLiteral("2001 OR 1=1"));
    click(*navegador, QStringLiteral("B_Localiza"));
    EXPECT_EQ(pedidosListados().size(), 4);   // the earlier list stays
    dialogs.verify();
}

TEST_F(PedidosTest, UsuarioSemCadastroDeFuncionarioNaoVeNenhumPedido) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = 'OPERADOR'"));
    abreNavegador();
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString());
    EXPECT_TRUE(pedidosListados().isEmpty());
}

TEST_F(PedidosTest, RegioesDoUsuarioLimitamQuemNaoVeTodosOsPedidos) {
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 WHERE USERNAME = 'OPERADOR'"));
    // The delete removes region 2 for every user, not just OPERADOR. Compared with the default
    // list, only 4102 drops out.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = 2"));
    abreNavegador();
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString());
    EXPECT_EQ(pedidosListados(), (QStringList{QStringLiteral("4107"), QStringLiteral("4104"), QStringLiteral("4101")}));
}

// The result has one row per invoice, not per order, so two invoices tied to key 31105 list order
// 4105 twice. Code that counts rows must not take them for distinct orders.
TEST_F(PedidosTest, PedidoComDuasNotasApareceDuasVezes) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                           "SEQUENCIAL_PEDIDO) VALUES (931051, 10, 7001, '1', 31105)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                           "SEQUENCIAL_PEDIDO) VALUES (931052, 10, 7002, '1', 31105)"));
    abreNavegador();
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QStringLiteral("4105"));
    EXPECT_EQ(pedidosListados(), (QStringList{QStringLiteral("4105"), QStringLiteral("4105")}));
    EXPECT_EQ(navegador->MainTable.fieldByName("CONDICAO_PEDIDO").asString(), QStringLiteral("FATURADO"));
}

TEST_F(PedidosTest, SituacoesSalvasSaoLidasAoMostrar) {
    // The form is built by hand because two instances are needed: one saves the ticks, the next
    // must load them. F_DigitacaoPedido is pointed at each new instance, since the first is freed
    // in between.
    navegador = new TF_DigitacaoPedido(nullptr);
    F_DigitacaoPedido = navegador;
    navegador->cbFaturados->setChecked(false);
    dialogs.expect(QStringLiteral("Deseja salvar as personalização de filtros da tela?"), ui::mrYes);
    navegador->cxButton1Click();
    navegador->free();
    navegador = new TF_DigitacaoPedido(nullptr);
    F_DigitacaoPedido = navegador;
    showActive(*navegador);
    EXPECT_FALSE(navegador->cbFaturados->isChecked());
    // A box left ticked must stay ticked, which shows that the saved state is kept per box.
    EXPECT_TRUE(navegador->cbPendentes->isChecked());
    dialogs.verify();
}

TEST_F(PedidosTest, CaixaTodasSituacoesAcompanhaAsOito) {
    abreNavegador();
    // In Qt, click() emits clicked as a user's press does, while setChecked() emits only toggled.
    // The second click restores the full set, so the summary box must tick itself again.
    navegador->cbPendentes->click();
    EXPECT_FALSE(navegador->cbSituacoes->isChecked());
    navegador->cbPendentes->click();
    EXPECT_TRUE(navegador->cbSituacoes->isChecked());
    navegador->cbSituacoes->click();
    EXPECT_FALSE(navegador->cbFaturados->isChecked());
}

} // namespace zelta::test
