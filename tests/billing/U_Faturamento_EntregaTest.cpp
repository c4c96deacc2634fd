// The hand-over of billed loads: the fiscal-document manager gets the ticked
// loads and their child loads under key 14, with the company box's company
// and the controlled billing day; the orders of one load; the refusals of
// monitoring and Multi CTe, and the load sent to the partner from billing.
#include "tests/billing/FaturamentoFixture.h"

#include "shipping/U_Faturamento_Detalhe.h"
#include "billing/U_Faturamento_Integracoes.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_ImportacaoCTeParceiro.h"
#include "integration/partner-tms/window/ImportacaoCTeMultiCTe.h"
#include "integration/partner-tms/window/U_MultiCTe.h"
#include "frame/LibraryFrame.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/LogPane.h"
#include "tests/netdoubles/FakeMultiCTe.h"
#include "tests/uisupport/Clerk.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>

namespace zelta::test {
namespace {

// A manager window that records what billing asks of it.
class GerenciadorRomaneio : public ui::Form, public IImplementsEdoc {
public:
    // The factory in Entrega hands out the addresses of these three components, so they are
    // members of the form and live exactly as long as it does.
    TspdNFe nfe;
    TspdCTe cte;
    TspdMDFe mdfe;
    // The calls in the order they came. Tests compare the whole list, so a missing, extra or
    // swapped call fails them.
    QStringList chamadas;
    // What lay under key 14 while gerenciarRomaneio ran. It is copied during the call, so later
    // changes to the table do not affect what the tests compare.
    QList<double> chave14;
    bool falha = false;
    // Flattens the three arguments into one entry, such as "data:1," followed by the day and ",10"
    // for company 10.
    void parametroControleDataFaturamento(int controle, const QString& data, int empresa) override {
        chamadas << QStringLiteral("data:%1,%2,%3").arg(controle).arg(data).arg(empresa);
    }
    void gerenciarRomaneio() override {
        // The call is logged and the keys are read before the throw, so a test with falha set can
        // still see that the manager was reached.
        chamadas << QStringLiteral("romaneio");
        for (const QVariantList& l : lista()) chave14 << l.value(0).toDouble();
        if (falha) throw Exception(QStringLiteral("Serviço do gerenciador fora do ar"));
    }
    // The hand-over of loads must not reach these entry points. ADD_FAILURE marks the test as
    // failed but lets it run on, so the window can still close normally.
    void gerenciarCTe() override { ADD_FAILURE(); }
    void gerenciarMDFe() override { ADD_FAILURE(); }
    void gerenciarViagem() override { ADD_FAILURE(); }
    void gerenciarNFSe(int) override { ADD_FAILURE(); }
    void gerenciarOrdemCompra(int) override { ADD_FAILURE(); }
    void gerenciarNFe(int, TNFe&) override { ADD_FAILURE(); }
    // Unlike the methods above, these four are tolerated: they leave no trace in chamadas, and the
    // two selections offer no query.
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }
    // Must be set before gerenciarRomaneio runs, because calling an empty std::function throws.
    // The factory below does it right after creating the form.
    std::function<QList<QVariantList>()> lista;
};

// Puts the recording manager in place of a real one. A test sets falha before its click, the
// factory copies it into the new form, and the test then reads criados and gerenciador.
class Entrega : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        // Both modes get the same factory, so the tests do not depend on which of the two billing
        // picks.
        for (auto modo : {TModoGerenciadorEdoc::ManagerEdoc, TModoGerenciadorEdoc::ComponenteLocal})
            RegistraGerenciadorEdoc(modo, [this]() {
                // This body runs when a manager is requested, not at registration. That is why a
                // test may still change falha after SetUp.
                auto* g = zelta::Application->createForm<GerenciadorRomaneio>();
                g->falha = falha;
                // The query runs when the manager calls it, on the fixture's own connection. The
                // ORDER BY gives the tests a fixed order to compare.
                g->lista = [this] {
                    return db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14 ORDER BY NUMERO"));
                };
                gerenciador = g;
                ++criados;
                // The form also implements the interface, so the same pointer is passed twice,
                // followed by its own three components.
                return TGerenciadorEdocCriado{g, g, &g->nfe, &g->cte, &g->mdfe};
            });
    }
    // Counts the managers made. A zero after a refusal shows that billing stopped before asking
    // for one.
    int criados = 0;
    bool falha = false;
    // A QPointer becomes null when the form is destroyed, so the tests assert it before reading
    // the record.
    QPointer<GerenciadorRomaneio> gerenciador;
};

TEST_F(Entrega, EdocHandsTheTickedLoadsAndTheirChildrenToTheManagerWithTheControlledDay) {
    // 5104's child load is not in the list (another day) but goes along.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_ROMANEIO_MESTRE) "
                           "VALUES (5190, 10, TRUNC(SYSDATE) - 20, 5104)"));
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5103);
    marca(5104);
    // Starts from 1 so that the 0 checked at the end shows a real reset and not just the initial
    // value.
    f.SetexibindoNotasPaineis(1);
    ASSERT_TRUE(click(f, QStringLiteral("b_eDoc")));
    ASSERT_EQ(criados, 1);
    ASSERT_TRUE(gerenciador);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Comparing the full list also fixes the order: the billing day has to be set before the loads
    // are handed over.
    EXPECT_EQ(gerenciador->chamadas, (QStringList{QStringLiteral("data:1,%1,10").arg(hoje), QStringLiteral("romaneio")}));
    // Only 5103 and 5104 were ticked. 5190 is here because its SEQUENCIAL_ROMANEIO_MESTRE is 5104,
    // although it is dated 20 days back.
    EXPECT_EQ(gerenciador->chave14, (QList<double>{5103, 5104, 5190}));
    EXPECT_EQ(f.exibindoNotasPaineis(), 0);
}

TEST_F(Entrega, EdocStopsAtALoadThatIsNeitherBilledNorAuthorised) {
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    // 5104 is acceptable by itself, so 5101 causes the refusal: one unsuitable load stops the
    // whole selection, and no manager is made even for the good one.
    marca(5104);
    marca(5101);
    dialogs.expect(QStringLiteral("Para continuar todos os romaneios selecionados devem estar na situação \"Faturado\" ou "
                                  "\"Autorizado\"."))
        .type(ui::mtWarning);
    click(f, QStringLiteral("b_eDoc"));
    EXPECT_EQ(criados, 0);
}

TEST_F(Entrega, EdocWithAllCompaniesAsksForCompanyZeroAndReleasesOnFailure) {
    // With this control at 0 the "data:" entry must be absent from chamadas, unlike in the first
    // test.
    parametros({{QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO"), 0}});
    falha = true;
    TF_Faturamento& f = abre();
    f.combo_empresas->setKeyValue(0);
    // The drop-down is never opened here, so its close-up handler is called by hand after the key
    // is set.
    f.combo_empresasCloseUp(f.combo_empresas);
    filtros(true, true, true, true);
    marca(5104);
    f.SetexibindoNotasPaineis(1);
    // The manager's exception ends up in the error window during the click. The handler has to be
    // queued beforehand and must close that window for the click to return.
    runner.expectForm<TF_Erro>([](TF_Erro& e) { e.close(); });
    click(f, QStringLiteral("b_eDoc"));
    ASSERT_TRUE(gerenciador);
    EXPECT_EQ(gerenciador->chamadas, QStringList{QStringLiteral("romaneio")}) << "no billing day without the control";
    // The panel state must go back to 0 even though the manager threw.
    EXPECT_EQ(f.exibindoNotasPaineis(), 0);
}

// Clicks the same button three times on one window with none, two and one load ticked. Only the
// last click may open the detail window.
TEST_F(Entrega, OrdersOfOneLoadOpenInTheirWindow) {
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    dialogs.expect(QStringLiteral("Não foi selecionado um romaneio para exibir os pedidos.")).type(ui::mtWarning);
    click(f, QStringLiteral("b_Pedidos"));
    marca(5103);
    marca(5104);
    dialogs.expect(QStringLiteral("É permitido selecionar apenas 1 romaneio para exibir os pedidos .")).type(ui::mtWarning);
    click(f, QStringLiteral("b_Pedidos"));
    // Unticks 5104, which leaves 5103 as the single load whose orders are expected below.
    marca(5104, false);
    QStringList pedidos;
    runner.expectForm<TF_Faturamento_Detalhe>([&pedidos](TF_Faturamento_Detalhe& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhe do Romaneio"));
        // Walks the query from its first row, since the cursor may stand elsewhere. The final
        // comparison is ordered, so the row order counts too.
        for (d.Q_Pedido.first(); !d.Q_Pedido.eof(); d.Q_Pedido.next())
            pedidos << d.Q_Pedido.fieldByName("NUMERO_PEDIDO").asString();
        d.close();
    });
    click(f, QStringLiteral("b_Pedidos"));
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("31004"), QStringLiteral("31005")}));
}

// --- Trip monitoring and Multi CT-e ---------------------------------------------------------

class Integracoes : public Entrega {
protected:
    void SetUp() override {
        // The base rows have to exist first: the statements below update load 5104, which would
        // silently change nothing if it were not there yet.
        Entrega::SetUp();
        // Load 5105 leaves later today, authorised like 5104, its trip still pending.
        for (const char* sql : {
                 "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, SEQUENCIAL_REGIAO_VENDA, "
                 " CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, LOCAL_EXPEDICAO, STATUS_MONITORAMENTO) "
                 "VALUES (5105, 10, TRUNC(SYSDATE) + 10/24, 'A', 1, 9, 'QAB1C23', 'MS', '0045875', 'E', 'P')",
                 "UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 5104",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, "
                 " ORDEM_CARREGAMENTO, SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, EXPEDIDO, REENTREGA) "
                 "VALUES (8160, 10, 31060, 5105, 1, 'F', 2001, 1, 1, 0)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 " QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, EXPEDIDO, MODO_EMBARQUE) "
                 "VALUES (81601, 8160, 7002, 120, 120, 120, 1, 'M')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
                 " SEQUENCIAL_PEDIDO, SITUACAO, DATA_SAIDA, ORIGEM, CODIGO_CLIENTE) "
                 "VALUES (91060, 10, 12470, 5105, 8160, 'I', TRUNC(SYSDATE), 'A', 2001)"})
            db.exec(QString::fromUtf8(sql));
        // Switches both integrations on for the tests of this class. Those about monitoring add
        // their own LAYOUT_INTEGRACAO on top.
        parametros({{QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"), 1}, {QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"), 1}});
    }
};

TEST_F(Integracoes, MonitoringOfTwoAuthorisedLoadsOpensForTheLastAndResetsItsPendingTrip) {
    parametros({{QStringLiteral("LAYOUT_INTEGRACAO"), QStringLiteral("T")}});
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5104);
    marca(5105);
    // The starting values cannot pass the checks below. In particular forma starts as "?" because
    // the expected result is an empty text, which would otherwise pass even if the handler never
    // ran.
    double romaneio = 0, empresa = -1;
    int notas = 0;
    QString layout, forma = QStringLiteral("?");
    runner.expectForm<TF_IntegracaoMonitoramentoViagens>([&](TF_IntegracaoMonitoramentoViagens& m) {
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Integração Monioramento de Viagem"));
        romaneio = m.vSequencialRomaneio;
        empresa = m.vCodigoEmpresa;
        layout = m.vLayoutIntegracao;
        forma = m.vForm;
        notas = m.Q_Notas.rowCount();
        // isHidden tells whether the button itself was hidden, while isVisible would also depend
        // on its parents being shown.
        EXPECT_FALSE(m.btnCorrige->isHidden());
        EXPECT_TRUE(m.lblVeiculo->text().contains(QStringLiteral("QAB1C23")));
        EXPECT_TRUE(salvaArtefato(m, QStringLiteral("TF_IntegracaoMonitoramentoViagens.png")));
        // Queued inside the handler because the message appears while the send button's click is
        // running. The trip must then stay unbilled, with some text in the return memo.
        dialogs.expect(QStringLiteral("Operação ainda não disponível nesta versão do sistema."));
        ui::performClick(m.btn_Envia);
        EXPECT_EQ(m.vViagemFaturada, 0);
        EXPECT_FALSE(m.memoRetorno->toPlainText().isEmpty());
        m.close();
    });
    click(f, QStringLiteral("b_Monitoramento"));
    dialogs.verify();
    EXPECT_EQ(romaneio, 5105);
    EXPECT_EQ(empresa, 10);
    EXPECT_EQ(layout, QStringLiteral("T"));
    EXPECT_TRUE(forma.isEmpty());
    // Load 5105 has the single invoice 91060 inserted in SetUp, so one row fits a window opened
    // for the last ticked load.
    EXPECT_EQ(notas, 1);
    // Both loads started as "P". Only 5105, the one the window opened for, changes to "0"; 5104
    // keeps its "P".
    EXPECT_EQ(db.value(QStringLiteral("SELECT STATUS_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5105")).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT STATUS_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5104")).toString(),
              QStringLiteral("P"));
}

TEST_F(Integracoes, MonitoringOfLayoutXOpensAsBillingsWithoutCorrection) {
    parametros({{QStringLiteral("LAYOUT_INTEGRACAO"), QStringLiteral("X")}});
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5104);
    QString forma;
    // Starts as false so that the true expected below can only come from the handler.
    bool corrigeOculto = false;
    runner.expectForm<TF_IntegracaoMonitoramentoViagens>([&](TF_IntegracaoMonitoramentoViagens& m) {
        forma = m.vForm;
        corrigeOculto = m.btnCorrige->isHidden();
        m.close();
    });
    click(f, QStringLiteral("b_Monitoramento"));
    EXPECT_EQ(forma, QStringLiteral("Faturamento"));
    EXPECT_TRUE(corrigeOculto);
    EXPECT_EQ(db.value(QStringLiteral("SELECT STATUS_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5104")).toString(),
              QStringLiteral("P")) << "only the layout T resets the trip";
}

TEST_F(Integracoes, MultiCteSendsTheAuthorisedLoadToThePartnerFromBilling) {
    // Plays the partner's service. Its address is written into integration row 20 below, so it has
    // to stay alive until the window has finished its calls.
    netdoubles::FakeMultiCTe parceiro;
    carregaDemo(db, "59_multicte.sql");
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 20"),
            {{QStringLiteral("URL"), parceiro.baseUrl()}});
    RegistraMultiCTe(&CriaJanelaMultiCTe);
    // The registration is global. The guard clears it even when an ASSERT leaves the test early;
    // otherwise the test that expects no partner window would find this one.
    const auto desfaz = qScopeGuard([] { RegistraMultiCTe(nullptr); });
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5120);
    QStringList progresso;
    QString envio;
    runner.expectForm<TF_MultiCTe>([&](TF_MultiCTe& m) {
        EXPECT_EQ(m.FSequencialRomaneio, 5120);
        EXPECT_EQ(m.Q_NotasFiscais.rowCount(), 3);
        ui::performClick(m.btnEnviarNFe);
        // The lines and the caption are copied before the window closes, because the checks on
        // them run after the click has returned.
        progresso = m.RichProgresso->lines();
        envio = m.btnEnviarNFe->text();
        EXPECT_TRUE(salvaArtefato(m, QStringLiteral("TF_MultiCTe_Enviado.png")));
        m.close();
    });
    click(f, QStringLiteral("b_MultiCTe"));
    EXPECT_EQ(parceiro.chamadas(QStringLiteral("AdicionarCarga")).size(), 2) << progresso.join(u'\n').toStdString();
    EXPECT_TRUE(progresso.contains(QStringLiteral("NFe: 12482 adicionada a carga com sucesso!")));
    EXPECT_EQ(envio, QStringLiteral("Reenvia"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO_CARGA_MULTICTE FROM ZELTA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 5120"))
                  .toString(),
              QStringLiteral("AgNFe"));
    // Counts over the whole table without filtering by load, so demo data that brought its own
    // rows with RESOLVE_INTEGRACAO = 0 would change this figure.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 0")).toInt(), 2);
}

// From billing's "&Multi CTe" to the incoming-invoice list: the sent demo load
// 5121 resolved against the partner, which answers its order's CT-e; the CT-e
// is imported and listed among the company's incoming invoices.
TEST_F(Integracoes, MultiCteResolvedFromBillingLeavesThePartnersCTeInTheIncomingList) {
    netdoubles::FakeMultiCTe parceiro;
    carregaDemo(db,
                {"11_notas_entrada.sql", "18_importacao_xml.sql", "59_multicte.sql", "61_multicte_carga_enviada.sql",
                 "89_importacao_xml_fechamento.sql"});
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 20"),
            {{QStringLiteral("URL"), parceiro.baseUrl()}});
    // The partner's CT-e of the load's order, as the demo stores it after a fetch.
    const QVariantList guardado =
        db.rows(QStringLiteral(
                    "SELECT CTE_CHAVE_ACESSO, CTE_XML FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = 9011"))
            .value(0);
    // value(0) yields an empty list when the row is missing, so this stops the test before the two
    // columns are indexed.
    ASSERT_EQ(guardado.size(), 2);
    const QString chave = guardado[0].toString();
    QString xml = guardado[1].toString();
    // The XML travels as text inside another XML. The ampersand must be replaced first: done last,
    // it would turn an already written &lt; into &amp;lt;.
    xml.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    // Empties the stored copy, so that a CT-e found later must have come from the partner's answer
    // and not from the demo data.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_CHAVE_ACESSO = NULL, CTE_XML = NULL, CTE_SITUACAO = NULL "
        "WHERE ID_ITEM_MULTICTE = 9011"));
    netdoubles::FakeMultiCTe::Caso ctes;
    // All three values go into one arg call, which fills the placeholders in a single pass.
    // Chained calls could also replace a placeholder-like text inside a value already filled in.
    ctes.objeto =
        QStringLiteral(
            "<a:Itens xmlns:d=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\">"
            "<d:CTe><d:Chave>%1</d:Chave><d:DataEmissao>%2 00:40:00</d:DataEmissao><d:Numero>4481</d:Numero>"
            "<d:PDF>JVBERi0xLjQK</d:PDF><d:ProtocolosDePedidos><c:int>77123</c:int></d:ProtocolosDePedidos>"
            "<d:Serie>1</d:Serie><d:SituacaoCTeSefaz>Autorizada</d:SituacaoCTeSefaz><d:XML>%3</d:XML></d:CTe>"
            "</a:Itens><a:NumeroTotalDeRegistro>1</a:NumeroTotalDeRegistro>")
            .arg(chave, DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")), xml);
    parceiro.define(QStringLiteral("BuscarCTesPorCarga"), ctes);
    RegistraMultiCTe(&CriaJanelaMultiCTe);
    RegistraImportacaoCTeParceiro();
    // Two hooks are cleared here, the window and the CT-e importer, so neither leaks into later
    // tests.
    const auto desfaz = qScopeGuard([] {
        RegistraMultiCTe(nullptr);
        RegistraImportadorCTeMultiCTe(nullptr);
    });
    // The partner's demo CT-e is signed with a test certificate no trusted authority issued: the clerk confirms it.
    dialogs.answerAlways(QStringLiteral("^A assinatura digital do XML do documento .* não pôde ser confirmada"), ui::mrYes);
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5121);
    QStringList progresso;
    runner.expectForm<TF_MultiCTe>([&](TF_MultiCTe& m) {
        EXPECT_EQ(m.FSequencialRomaneio, 5121);
        ASSERT_TRUE(m.btnResolveNFe->isEnabled());
        ui::performClick(m.btnResolveNFe);
        progresso = m.RichProgresso->lines();
        EXPECT_TRUE(salvaArtefato(m, QStringLiteral("TF_MultiCTe_Resolvido.png")));
        m.close();
    });
    click(f, QStringLiteral("b_MultiCTe"));
    runner.verify();
    EXPECT_TRUE(progresso.contains(QStringLiteral("Nota Fiscal de Entrada importada com sucesso.")))
        << progresso.join(u'\n').toStdString();
    // QString treats null and empty as equal, so this passes for either and fails as soon as any
    // error text was logged.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT CTE_LOG_ERROS FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = 9011"))
            .toString(),
        QString());
    // The access key ties the partner's answer to the imported invoice; its sequence is then used
    // to find the same row in the list.
    const QVariant sequencia = db.value(
        QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
        {{QStringLiteral("C"), chave}});
    ASSERT_FALSE(sequencia.isNull());
    // The incoming list shows it, marked as a partner CT-e.
    ExecutaNotaEntradaNovo(false);
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    TF_Nota_Entrada_Novo& lista = *F_Nota_Entrada_Novo;
    // The import closed it: the clerk lists the closed invoices too.
    lista.CkbFechadas->setChecked(true);
    ASSERT_TRUE(click(lista, QStringLiteral("btnLocaliza")));
    ASSERT_TRUE(lista.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencia));
    EXPECT_EQ(lista.Q_Nota_Entrada.fieldByName("SITUACAO").asString(), QStringLiteral("F"));
    EXPECT_EQ(lista.Q_Nota_Entrada.fieldByName("MultiCte").asString(), QStringLiteral("Sim"));
    EXPECT_TRUE(salvaArtefato(lista, QStringLiteral("TF_Nota_Entrada_Novo_MultiCTe.png")));
    lista.close();
}

// Relies on no window being registered, which is why the tests above undo their registration.
TEST_F(Integracoes, MultiCteWithoutThePartnerWindowSaysItIsNotAvailable) {
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5104);
    dialogs.expect(QStringLiteral("Integração Multi CTe não disponível nesta versão do sistema."));
    click(f, QStringLiteral("b_MultiCTe"));
    dialogs.verify();
}

struct RecusaEntrega {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* nome;
    const char* botao;
    // Loads to tick, in this order. Empty means the button is clicked with nothing selected.
    std::vector<int> marcados;
    const char* mensagem;
};

class EntregaRecusa : public Entrega, public ::testing::WithParamInterface<RecusaEntrega> {};

TEST_P(EntregaRecusa, RefusesBeforeAnyWindowOpens) {
    const RecusaEntrega& c = GetParam();
    parametros({{QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"), 1}, {QStringLiteral("LAYOUT_INTEGRACAO"), QStringLiteral("T")}});
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    for (int r : c.marcados) marca(r);
    dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtWarning);
    QAbstractButton* b = f.findChild<QAbstractButton*>(QString::fromLatin1(c.botao));
    // A misspelt button name in the table would give a null pointer, so the test stops here before
    // the click.
    ASSERT_TRUE(b);
    ui::performClick(b);
    EXPECT_EQ(criados, 0);
}

// The loads are chosen to show which check answers. In {5104, 5103} the authorised load comes
// first, so the check has to get past it. 5103 alone is refused by Multi CTe for its status, but
// together with 5104 the message is about the number of loads, so the count is checked before the
// status.
INSTANTIATE_TEST_SUITE_P(
    Casos, EntregaRecusa,
    ::testing::Values(
        RecusaEntrega{"EdocSemMarcados", "b_eDoc", {}, "Selecione um romaneio para continuar."},
        RecusaEntrega{"MonitoramentoSemMarcados", "b_Monitoramento", {},
                      "Não foi selecionado um romaneio para realizar o monitoramento."},
        RecusaEntrega{"MonitoramentoNaoAutorizado", "b_Monitoramento", {5104, 5103},
                      "Para continuar todas as NFes devem estar na situação \"Autorizado\"."},
        RecusaEntrega{"MultiCTeSemMarcados", "b_MultiCTe", {}, "Não foi selecionado um romaneio para realizar a integração Multi CTe."},
        RecusaEntrega{"MultiCTeDoisMarcados", "b_MultiCTe", {5103, 5104},
                      "É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."},
        RecusaEntrega{"MultiCTeNaoAutorizado", "b_MultiCTe", {5103},
                      "Para continuar todas as NFes devem estar na situação \"Autorizado\"."}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace zelta::test
