// The billing window's frame: the period table, what showing the window does
// by the company's settings, the company box, the timer, keys and the picture
// of the billing tab.
#include "tests/billing/FaturamentoFixture.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Timer.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace zelta::test {
namespace {

struct CasoPeriodo {
    const char* nome;
    TPeriodo periodo;
    QDate hoje, de, ate;
};

class Periodo : public ::testing::TestWithParam<CasoPeriodo> {};

TEST_P(Periodo, GivesTheDaysOfTheEntry) {
    const CasoPeriodo& c = GetParam();
    const auto [de, ate] = DatasDoPeriodo(c.periodo, c.hoje);
    EXPECT_EQ(de, c.de);
    EXPECT_EQ(ate, c.ate);
}

// 2026-12-14 is a Monday, 2026-12-20 a Sunday.
INSTANTIATE_TEST_SUITE_P(
    Entradas, Periodo,
    ::testing::Values(
        CasoPeriodo{"Hoje", TPeriodo::Hoje, QDate(2026, 12, 17), QDate(2026, 12, 17), QDate(2026, 12, 17)},
        CasoPeriodo{"OntemNaViradaDoAno", TPeriodo::Ontem, QDate(2027, 1, 1), QDate(2026, 12, 31), QDate(2026, 12, 31)},
        CasoPeriodo{"EstaSemanaNumaQuinta", TPeriodo::EstaSemana, QDate(2026, 12, 17), QDate(2026, 12, 14), QDate(2026, 12, 17)},
        CasoPeriodo{"EstaSemanaNumDomingo", TPeriodo::EstaSemana, QDate(2026, 12, 20), QDate(2026, 12, 14), QDate(2026, 12, 20)},
        CasoPeriodo{"EstaSemanaNumaSegunda", TPeriodo::EstaSemana, QDate(2026, 12, 14), QDate(2026, 12, 14), QDate(2026, 12, 14)},
        CasoPeriodo{"SemanaPassadaNumaSegunda", TPeriodo::SemanaPassada, QDate(2026, 12, 14), QDate(2026, 12, 7), QDate(2026, 12, 13)},
        CasoPeriodo{"SemanaPassadaNumDomingo", TPeriodo::SemanaPassada, QDate(2026, 12, 20), QDate(2026, 12, 7), QDate(2026, 12, 13)},
        CasoPeriodo{"SemanaPassadaCruzaOMes", TPeriodo::SemanaPassada, QDate(2027, 1, 6), QDate(2026, 12, 28), QDate(2027, 1, 3)},
        CasoPeriodo{"EsteMesNoPrimeiroDia", TPeriodo::EsteMes, QDate(2026, 12, 1), QDate(2026, 12, 1), QDate(2026, 12, 1)},
        CasoPeriodo{"MesPassadoEmJaneiro", TPeriodo::MesPassado, QDate(2027, 1, 15), QDate(2026, 12, 1), QDate(2026, 12, 31)},
        CasoPeriodo{"MesPassadoEmMarcoDeAnoBissexto", TPeriodo::MesPassado, QDate(2028, 3, 31), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        CasoPeriodo{"PersonalizadoNaoDaDatas", TPeriodo::Personalizado, QDate(2026, 12, 17), QDate(), QDate()}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Showing the window by the company's settings ------------------------------------------

struct CasoAbertura {
    const char* nome;
    int pesquisaAutomatica;
    int simplificado;
    int controleData;
};

class Abertura : public FaturamentoTest, public ::testing::WithParamInterface<CasoAbertura> {};

TEST_P(Abertura, ShowsTheTabsHeaderAndFirstListAsTheSettingsSay) {
    const CasoAbertura& c = GetParam();
    parametros({{QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"), c.pesquisaAutomatica},
                {QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"), c.simplificado},
                {QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO"), c.controleData}});
    TF_Faturamento& f = abre();

    EXPECT_EQ(f.tbsExpedicao->tabVisible(), c.simplificado == 1);
    EXPECT_EQ(f.tbsRomaneio->tabVisible(), c.simplificado == 1);
    EXPECT_EQ(f.pgcPrincipal->activePage(), c.simplificado == 1 ? f.tbsExpedicao : f.tbsFaturamento);
    // The list is read at once only without the automatic refresh; with it the timer brings it.
    EXPECT_EQ(f.Q_Romaneio.active(), c.simplificado == 0 && c.pesquisaAutomatica == 0);
    EXPECT_EQ(f.Timer1->enabled(), c.simplificado == 0 && c.pesquisaAutomatica == 1);
    EXPECT_EQ(f.pnlTopoPrincipalFaturamento->height(), c.controleData == 1 ? 130 : 68);
    EXPECT_EQ(f.pnl_DataFaturamento->isVisible(), c.controleData == 1);
    EXPECT_EQ(f.pnl_dataFaturamentoOriginal->isVisible(), c.controleData == 0);
    // The company's billing day goes into the edit of the header shown.
    const QDate hoje = DataHoraServidor().date();
    EXPECT_EQ((c.controleData == 1 ? f.ZozazoDateTimeEdit3_new : f.ZozazoDateTimeEdit3)->date(), hoje);
    EXPECT_EQ(f.Q_Painel.active(), c.controleData == 1);
    EXPECT_EQ(f.empresa, 10);
}

INSTANTIATE_TEST_SUITE_P(Parametros, Abertura,
                         ::testing::Values(CasoAbertura{"Manual_Completo_SemControle", 0, 0, 0},
                                           CasoAbertura{"Manual_Completo_ComControle", 0, 0, 1},
                                           CasoAbertura{"Automatica_Completo_SemControle", 1, 0, 0},
                                           CasoAbertura{"Automatica_Completo_ComControle", 1, 0, 1},
                                           CasoAbertura{"Manual_Simplificado_SemControle", 0, 1, 0},
                                           CasoAbertura{"Manual_Simplificado_ComControle", 0, 1, 1},
                                           CasoAbertura{"Automatica_Simplificado_SemControle", 1, 1, 0},
                                           CasoAbertura{"Automatica_Simplificado_ComControle", 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FaturamentoTest, OpensOnTheCompanyOfTheSessionWithTodaysPendingLoads) {
    TF_Faturamento& f = abre();
    EXPECT_EQ(f.caption(), QStringLiteral("Faturamento de Saída"));
    EXPECT_EQ(f.EmpresaSelecionada(), 10);
    EXPECT_EQ(f.vRamoAtividade, QStringLiteral("FRIG"));
    EXPECT_EQ(f.DataInicial->date(), DataHoraServidor().date());
    EXPECT_EQ(classes(), QStringList{QStringLiteral("5101:P")});
    // The remarks of the current load's orders show under the list.
    EXPECT_TRUE(f.gpbObservacoesFaturamento->isVisible());
    EXPECT_EQ(f.Q_ObservacaoFaturamento.fieldByName("NUMERO_PEDIDO").asInteger(), 31001);
    EXPECT_FALSE(f.b_ordem_entrega->isVisible());
}

TEST_F(FaturamentoTest, AllCompaniesBindsCompanyZeroWhileTheWorkingCompanyStaysTheSessions) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
                           "VALUES (5201, 11, TRUNC(SYSDATE) + 9/24, 'A')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, "
                           "SITUACAO) VALUES (8201, 11, 41001, 5201, 'L')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE_FATURAR) "
                           "VALUES (82011, 8201, 100)"));
    TF_Faturamento& f = abre();
    EXPECT_EQ(classes(), QStringList{QStringLiteral("5101:P")});
    f.combo_empresas->setKeyValue(0);
    f.combo_empresasCloseUp(f.combo_empresas);
    EXPECT_EQ(f.EmpresaSelecionada(), 0);
    EXPECT_EQ(f.empresa, 10);
    EXPECT_EQ(f.vRamoAtividade, QStringLiteral("FRIG"));
    EXPECT_EQ(f.Q_Romaneio.paramByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 0);
    QStringList lista = classes();
    lista.sort();
    EXPECT_EQ(lista, (QStringList{QStringLiteral("5101:P"), QStringLiteral("5201:P")}));
}

TEST_F(FaturamentoTest, CompanyBoxListsTheCompaniesTheUserMaySeeAndAllOfThem) {
    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 12)"));
    TF_Faturamento& f = abre();
    QStringList nomes;
    for (int i = 0; i < f.combo_empresas->count(); ++i) nomes << f.combo_empresas->itemText(i);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("( 10) Frigorífico Pantanal Carnes Ltda"),
                                  QStringLiteral("( 12) Entreposto Frio Campo Grande Ltda"), QStringLiteral("<Todas>")}));
}

TEST_F(FaturamentoTest, TimerRefreshesOnlyForSlaughterBranchesAndNotWhileThePanelsChoseTheLoads) {
    parametros({{QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"), 1}});
    TF_Faturamento& f = abre();
    ASSERT_FALSE(f.Q_Romaneio.active());
    f.SetexibindoNotasPaineis(1);
    f.Timer1->tick();
    EXPECT_FALSE(f.Q_Romaneio.active());
    EXPECT_EQ(f.vTimerAtivo, 1);
    f.SetexibindoNotasPaineis(0);
    f.Timer1->tick();
    EXPECT_EQ(classes(), QStringList{QStringLiteral("5101:P")});

    // A distributor's list is never refreshed by the timer.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 10"));
    f.Q_Romaneio.close();
    f.vRamoAtividade = RamoAtividadeEmpresa(10);
    f.Timer1->tick();
    EXPECT_FALSE(f.Q_Romaneio.active());
}

TEST_F(FaturamentoTest, ATimerTickMakesTheNextConsultationRefreshSkipItsQueryOnce) {
    TF_Faturamento& f = abre();
    f.Timer1->tick();
    EXPECT_EQ(f.vTimerAtivo, 1);
    // Choosing a tab refreshes it; the billing tab's list stays as it was read.
    f.pgcPrincipal->setCurrentIndex(f.tbsConsulta->pageIndex());
    EXPECT_EQ(f.pgcPrincipal->activePage(), f.tbsConsulta);
    EXPECT_EQ(f.vTimerAtivo, 0);
    EXPECT_EQ(classes(), QStringList{QStringLiteral("5101:P")});
}

TEST_F(FaturamentoTest, CustomPeriodShowsTheDatesAndWaitsForTheRefresh) {
    TF_Faturamento& f = abre();
    f.ComboPeriodo->setCurrentIndex(int(TPeriodo::Personalizado));
    f.ComboPeriodo->activated(int(TPeriodo::Personalizado));
    EXPECT_TRUE(f.pnData->isVisible());
    f.DataInicial->setDate(DataHoraServidor().date());
    f.DataFinal->setDate(DataHoraServidor().date().addDays(-1));
    dialogs.expect(QStringLiteral("Data inicial não pode ser maior que a final !")).type(ui::mtWarning);
    click(f, QStringLiteral("B_Localiza"));
    EXPECT_FALSE(f.Q_Romaneio.active());
    f.DataInicial->clearDate();
    dialogs.expect(QStringLiteral("Data Inicial e Data Final não podem ser nulas !")).type(ui::mtWarning);
    pressKey(f, Qt::Key_F9);
    EXPECT_FALSE(f.Q_Romaneio.active());

    // Yesterday's period lists nothing of today; a whole custom period takes both days.
    f.DataInicial->setDate(DataHoraServidor().date().addDays(-1));
    f.DataFinal->setDate(DataHoraServidor().date());
    filtros(true, true, true, true);
    EXPECT_EQ(classes().size(), 4);
    f.ComboPeriodo->setCurrentIndex(int(TPeriodo::Ontem));
    f.ComboPeriodo->activated(int(TPeriodo::Ontem));
    EXPECT_FALSE(f.pnData->isVisible());
    EXPECT_TRUE(classes().isEmpty());
}

TEST_F(FaturamentoTest, ButtonsOfLaterFeaturesSaySoInsteadOfDoingNothing) {
    TF_Faturamento& f = abre();
    // Billing and its hand-over have come: their buttons and menu entries now ask for a ticked load.
    const std::pair<const char*, const char*> botoes[] = {
        {"b_faturar", "Não foi selecionado um romaneio para gerar as notas fiscais."},
        {"Faturar1", "Não foi selecionado um romaneio para gerar as notas fiscais."},
        {"b_Pedidos", "Não foi selecionado um romaneio para exibir os pedidos."},
        {"b_eDoc", "Selecione um romaneio para continuar."}};
    for (const auto& [nome, mensagem] : botoes) {
        dialogs.expect(QString::fromUtf8(mensagem)).type(ui::mtWarning);
        click(f, QString::fromLatin1(nome));
    }
}

TEST_F(FaturamentoTest, PicturesTheBillingTabWithEveryClassOfLoad) {
    TF_Faturamento& f = abre();
    f.resize(1280, 780);
    filtros(true, true, true, true);
    EXPECT_EQ(classes(), (QStringList{QStringLiteral("5104:I"), QStringLiteral("5101:P"), QStringLiteral("5102:A"),
                                      QStringLiteral("5103:F")}));
    EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Faturamento_faturamento.png")));
}

} // namespace
} // namespace zelta::test
