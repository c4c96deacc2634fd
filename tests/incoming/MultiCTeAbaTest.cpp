// The incoming-invoice list's "Multi CTe" tab on the demo's CT-e of
// Transportes Rota do Pantanal: the list and its filters, the unattended
// import of the current CT-e with every refusal in its own log, the error
// hook and the batch switch put back after it, and the positioning on the
// CT-e's document or invoice.
#include "tests/incoming/NotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace zelta::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The demo's CT-e (96_multicte_entrada.sql): 4611 layout 3.00, the complementary 4612 layout 4.00, 4613 without XML.
const QString kCTe3 = s("50261202467183000185570010000046111400046114");
const QString kCTe4 = s("50261202467183000185570010000046121400046120");
const QString kSemXml = s("50261202467183000185570010000046131400046135");
// The CT-e of load 5121 (61_multicte_carga_enviada.sql), also unfinished.
const QString kCTeCarga = s("50261202467183000185570010000044811400044816");

const QString kVerifique = s("\rVerifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> ");

class MultiCTeAba : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        // The import closes the invoice it makes: 89 holds what that closing reads
        // (the freight's towns by their IBGE codes, the CFOPs' credit base and type).
        carregaDemo(db, {"18_importacao_xml.sql", "59_multicte.sql", "61_multicte_carga_enviada.sql",
                         "89_importacao_xml_fechamento.sql", "96_multicte_entrada.sql"});
        // The demo's CT-e are signed documents of a day of their own (their keys
        // and XML say which): the tests work around that day, not today.
        emissao = db.value("SELECT CTE_DATA_EMISSAO FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = 9108001")
                      .toDateTime();
        ASSERT_TRUE(emissao.isValid());
        restaura();
    }
    // The automatic rules start on the CT-e's day, the first day they apply to it;
    // CT-e 4611 is back on its day and in its layout.
    void restaura() {
        db.exec(s("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(:E)"), {{s("E"), emissao}});
        db.exec(s("UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_DATA_EMISSAO = :E, "
                  "CTE_XML = REPLACE(CTE_XML, 'versao=\"2.00\"', 'versao=\"3.00\"') WHERE ID_ITEM_MULTICTE = 9108001"),
                {{s("E"), emissao}});
    }
    // The clerk's period: from a week before the CT-e's day to today.
    QDate inicioPeriodo() const { return emissao.date().addDays(-7); }
    QDateTime emissao;
    void TearDown() override {
        if (ui::Application* app = ui::Application::instance()) app->onException = nullptr;
        NotaEntradaTest::TearDown();
    }

    TF_Nota_Entrada_Novo& abreAba() {
        TF_Nota_Entrada_Novo& j = abreLista();
        j.Combo_Empresa->setKeyValue(10);
        j.DataInicialEd->setDate(inicioPeriodo());
        j.pgPrincipal->setCurrentWidget(j.tbsMultiCTe); // the clerk chooses the tab
        EXPECT_TRUE(j.Q_MultiCTE.active());
        return j;
    }
    // The listed CT-e as "number type situation".
    QStringList listados(TF_Nota_Entrada_Novo& j) {
        QStringList l;
        for (int i = 0; i < j.Q_MultiCTE.rowCount(); ++i)
            l << j.Q_MultiCTE.atRow(i, [&] {
                return j.Q_MultiCTE.fieldByName("CTE_NUMERO").asString() + u' ' +
                       j.Q_MultiCTE.fieldByName("TIPO").asString() + u' ' +
                       j.Q_MultiCTE.fieldByName("DESCRICAO_CTE_SITUACAO").asString();
            });
        return l;
    }
    void vaiPara(TF_Nota_Entrada_Novo& j, const QString& chave) {
        ASSERT_TRUE(j.Q_MultiCTE.locate(s("CTE_CHAVE_ACESSO"), chave)) << chave.toStdString();
    }
    // Imports the CT-e of that key as the clerk does: its row, then the button.
    void importa(TF_Nota_Entrada_Novo& j, const QString& chave) {
        vaiPara(j, chave);
        ASSERT_TRUE(click(j, s("btnImportarMultiCTE")));
    }
    // The stored log of a CT-e, in either table.
    QString log(const QString& chave) {
        return db
            .value(s("SELECT CTE_LOG_ERROS FROM ZELTA_VEN.ITEM_MULTICTE WHERE CTE_CHAVE_ACESSO = :C UNION ALL "
                     "SELECT CTE_LOG_ERROS FROM ZELTA_VEN.MULTICTE_COMPLEMENTAR WHERE CTE_CHAVE_ACESSO = :C"),
                   {{s("C"), chave}})
            .toString();
    }
    // The incoming invoice of a key: value|category|supplier, empty when none.
    QString nota(const QString& chave) {
        const QVariantList r = db.rows(s("SELECT VALOR_TOTAL, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR FROM "
                                         "ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                                       {{s("C"), chave}})
                                   .value(0);
        if (r.isEmpty()) return {};
        return core::Decimal::fromVariant(r[0]).toString(2) + u'|' + r[1].toString() + u'|' + r[2].toString();
    }
    int notas() { return db.value(s("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt(); }
};

TEST_F(MultiCTeAba, ListsTheUnfinishedCTeOfBothKindsInThePeriodWithTheirSituation) {
    for (const char* sql : {
             // A finished CT-e leaves the tab; a complementary one without its distribution record is not shown.
             "INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, PROTOCOLO_INTEGRACAO, CTE_NUMERO, "
             "CTE_CHAVE_ACESSO, "
             "CTE_DATA_EMISSAO, CTE_SITUACAO, CTE_FINALIZADO) VALUES (9108010, 9108010, 4620, "
             "'5026120246718300018557001"
             "0000046201400046201', TRUNC(SYSDATE), 'A', 1)",
             "INSERT INTO ZELTA_VEN.MULTICTE_COMPLEMENTAR (ID_MULTICTE_COMPLEMENTAR, PROTOCOLO_INTEGRACAO, CTE_NUMERO, "
             "CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO, CTE_SITUACAO, CTE_FINALIZADO) VALUES (9108011, 9108011, 4621, "
             "'50261202467183000185570010000046211400046218', TRUNC(SYSDATE), 'A', 0)",
         })
        db.exec(s(sql));
    // Issued the day before the period the list shows, rejected by the authority.
    db.exec(
        s("INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, PROTOCOLO_INTEGRACAO, CTE_NUMERO, CTE_CHAVE_ACESSO, "
          "CTE_DATA_EMISSAO, CTE_SITUACAO, CTE_FINALIZADO) VALUES (9108012, 9108012, 4622, '5026120246718300018557001"
          "0000046221400046225', :D, 'R', 0)"),
        {{s("D"), inicioPeriodo().addDays(-1).startOfDay()}});
    db.exec(s("UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_SITUACAO = 'T' WHERE ID_ITEM_MULTICTE = 9108003"));
    TF_Nota_Entrada_Novo& j = abreAba();
    EXPECT_TRUE(j.tbsMultiCTe->tabVisible());
    // Highest id first, whatever the kind.
    EXPECT_EQ(listados(j), (QStringList{s("4613 MultiCTe Transmitida"), s("4612 MultiCTe Complementar Autorizada"),
                                        s("4611 MultiCTe Autorizada"), s("4481 MultiCTe Autorizada")}));
    vaiPara(j, kCTe4);
    EXPECT_EQ(j.Q_MultiCTE.fieldByName("XML").asString(), s("Sim"));
    EXPECT_EQ(j.Q_MultiCTE.fieldByName("NOMEEMITENTE").asString(), s("Transportes Rota do Pantanal Ltda"));

    // A search by key leaves the period aside.
    j.ComboCampo->setCurrentIndex(j.ComboCampo->findText(s("Chave de Acesso")));
    j.Word_Search->setText(s("5026 1202 4671 8300 0185 5700 1000 0046 2214 0004 6225"));
    ASSERT_TRUE(click(j, s("btnLocaliza")));
    EXPECT_EQ(listados(j), QStringList{s("4622 MultiCTe Rejeitada")});
}

// The CT-e of the first day of the automatic rules becomes an invoice
// of the freight category on the configured account and cost object; its log
// is cleared and the refreshed row shows the invoice.
TEST_F(MultiCTeAba, ImportsALayout300CTeOnTheStartDayWithTheCompanysSettings) {
    db.exec(s("UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = 'falha anterior' WHERE CTE_CHAVE_ACESSO = :C"),
            {{s("C"), kCTe3}});
    TF_Nota_Entrada_Novo& j = abreAba();
    importa(j, kCTe3);
    EXPECT_EQ(log(kCTe3), QString());
    EXPECT_EQ(nota(kCTe3), s("1842.37|1102|11104"));
    const QVariantList custo =
        db.rows(s("SELECT O.CODIGO_EMPENHO, O.CODIGO_OBJETO_CUSTO, O.VALOR FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
                  "JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA "
                  "WHERE N.CHAVE_ACESSO_NFE = :C"),
                {{s("C"), kCTe3}})
            .value(0);
    ASSERT_EQ(custo.size(), 3);
    EXPECT_EQ(custo[0].toString() + u'|' + custo[1].toString() + u'|' + core::Decimal::fromVariant(custo[2]).toString(2),
              s("4104|5101|1842.37"));
    // The list is read again and keeps the row, now with its invoice.
    EXPECT_EQ(j.Q_MultiCTE.fieldByName("CTE_CHAVE_ACESSO").asString(), kCTe3);
    EXPECT_EQ(j.Q_MultiCTE.fieldByName("DOCUMENTO_NOTA_ENTRADA").asString(), s("4611"));
    EXPECT_FALSE(j.pnlAguardeMultiCTe->isVisible());

    // The tab as the clerk sees it: one CT-e imported, one that came without XML.
    vaiPara(j, kSemXml);
    j.resize(1280, 640);
    j.show();
    EXPECT_TRUE(salvaArtefato(j, s("nota_entrada_multicte.png")));
}

// Each refusal is one line in the CT-e's log, and nothing is created.
TEST_F(MultiCTeAba, EachRefusalIsWrittenInTheCTeLogAndCreatesNothing) {
    struct Caso {
        const char* nome;
        const char* sql;
        QString chave;
        QString log;
    };
    const Caso casos[] = {
        {"regras inativas", "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL", kCTe3,
         s("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte")},
        {"emitido na véspera do início",
         "UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_DATA_EMISSAO = (SELECT INICIO_IMPOSTO_ENTRADA_AUTO FROM "
         "ZELTA.CONFIG_ZELTA) - 1 + 23/24 WHERE ID_ITEM_MULTICTE = 9108001",
         kCTe3, s("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático")},
        {"sem categoria", "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = NULL WHERE CODIGO_EMPRESA = 10", kCTe3,
         s("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!") + kVerifique +
             s("\"Categoria CTe\".")},
        // The complement has a category of its own, missed even while the normal one is set.
        {"complementar sem categoria",
         "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_COMP_CATEGORIA = 0 WHERE CODIGO_EMPRESA = 10", kCTe4,
         s("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!") + kVerifique +
             s("\"Categoria CTe\".")},
        {"sem conta", "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = NULL WHERE CODIGO_EMPRESA = 10", kCTe3,
         s("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!") + kVerifique +
             s("Distribuição Financeira -> \"Conta Contábil\".")},
        {"conta com centro de custo sem objeto",
         "BEGIN UPDATE ZELTA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 1 WHERE CODIGO_CONTA_CONTABIL = 1802; "
         "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_OBJETO_CUSTO = NULL WHERE CODIGO_EMPRESA = 10; END;",
         kCTe3,
         s("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!") + kVerifique +
             s("Distribuição Financeira -> \"Objeto de Custo\".")},
        {"sem XML", "SELECT 1 FROM DUAL", kSemXml,
         s("Erro ao importar XML do CTe: Chave de Acesso: ") + kSemXml + s(" não encontrada!")},
        // Layout 2.00 is refused by the version check, before any import window.
        {"layout 2.00",
         "UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_XML = REPLACE(CTE_XML, 'versao=\"3.00\"', 'versao=\"2.00\"') "
         "WHERE ID_ITEM_MULTICTE = 9108001",
         kCTe3,
         s("Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! - Chave "
           "de Acesso: ") +
             kCTe3},
    };
    const int antes = notas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.sql));
        TF_Nota_Entrada_Novo& j = abreAba();
        importa(j, c.chave);
        EXPECT_EQ(log(c.chave), c.log);
        EXPECT_EQ(notas(), antes);
        EXPECT_FALSE(ImportacaoEmLote);
        // The grid's "Erro" column shows it after the refresh.
        EXPECT_EQ(j.Q_MultiCTE.fieldByName("CTE_LOG_ERROS").asString(), c.log);
        j.free();
        restaura();
        for (const char* desfaz : {
                 "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 1102, MULTICTE_COMP_CATEGORIA = 1102, "
                 "MULTICTE_CONTA_CONTABIL = 1802, MULTICTE_OBJETO_CUSTO = 5101 WHERE CODIGO_EMPRESA = 10",
                 "UPDATE ZELTA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0 WHERE CODIGO_CONTA_CONTABIL = 1802",
             })
            db.exec(QString::fromUtf8(desfaz));
    }
}

// The import's error hook is the tab's own only while it runs: the clerk's
// hook before it is back afterwards, and so is the interactive mode of the
// import and detail windows, whether the import ends well or not.
TEST_F(MultiCTeAba, TheErrorHookAndTheBatchSwitchArePutBackAfterEveryImport) {
    ui::Application* app = ui::Application::instance();
    ASSERT_TRUE(app);
    int anteriores = 0;
    app->onException = [&anteriores](QObject*, const std::exception&) { ++anteriores; };
    TF_Nota_Entrada_Novo& j = abreAba();
    // A CT-e issued tomorrow is refused by the import window's save.
    db.exec(s("UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_DATA_EMISSAO = TRUNC(SYSDATE) + 1 WHERE ID_ITEM_MULTICTE = 9108001"));
    j.DataFinalEd->setDate(QDate::currentDate().addDays(1));
    ASSERT_TRUE(click(j, s("btnLocaliza")));
    importa(j, kCTe3);
    // Both of the invoice's dates are the CT-e's: the entry date is the first refused.
    EXPECT_EQ(log(kCTe3), s("Operação não realizada! Data Entrada não pode ser superior a data atual."));
    EXPECT_EQ(nota(kCTe3), QString());
    EXPECT_FALSE(ImportacaoEmLote) << "the clerk's next XML import asks again";
    EXPECT_FALSE(j.detalhe()->ImportandoMultiCTe);
    EXPECT_FALSE(bool(j.detalhe()->RegistraInconsistenciaMultiCte));
    app->handleException(nullptr, std::make_exception_ptr(Exception(s("depois"))));
    EXPECT_EQ(anteriores, 1) << "the previous hook is back";

    restaura();
    ASSERT_TRUE(click(j, s("btnLocaliza")));
    importa(j, kCTe3);
    EXPECT_EQ(nota(kCTe3), s("1842.37|1102|11104"));
    EXPECT_FALSE(ImportacaoEmLote);
    EXPECT_FALSE(j.detalhe()->ImportandoMultiCTe);
    app->handleException(nullptr, std::make_exception_ptr(Exception(s("de novo"))));
    EXPECT_EQ(anteriores, 2);
}

// While the import saves, the detail window's item checks are in Multi CT-e
// mode and what they record lands in the CT-e's log; afterwards they ask again.
TEST_F(MultiCTeAba, TheDetailWindowsItemChecksRecordIntoTheCTeLogDuringTheImport) {
    TF_Nota_Entrada_Novo& j = abreAba();
    TF_Nota_Entrada_Detalhe_Novo* d = j.detalhe();
    ASSERT_TRUE(d);
    // The save's server step of the titles' costs is where the check is made to speak up.
    int chamadas = 0;
    bool emModoMultiCte = false;
    db::oracompat::Routine r;
    r.name = s("ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR");
    r.kind = db::oracompat::Routine::Procedure;
    r.variadic = true;
    r.body = [&](db::oracompat::RoutineCall&) -> QVariant {
        ++chamadas;
        emModoMultiCte = d->ImportandoMultiCTe;
        if (d->RegistraInconsistenciaMultiCte) d->RegistraInconsistenciaMultiCte(s("Multi CTe importado com inconsistências."));
        return {};
    };
    db.routines().add(r);
    importa(j, kCTe3);
    ASSERT_GT(chamadas, 0);
    EXPECT_TRUE(emModoMultiCte);
    EXPECT_EQ(log(kCTe3), s("Multi CTe importado com inconsistências."));
    EXPECT_EQ(nota(kCTe3), s("1842.37|1102|11104"));
    EXPECT_FALSE(d->ImportandoMultiCTe);
    EXPECT_FALSE(bool(d->RegistraInconsistenciaMultiCte));
}

// The closing the import runs on the new invoice asks nobody (any box would
// fail the test): what it finds goes into the CT-e's log, under the batch's
// outcome when it refused the closing; the invoice stays, and the clerk's
// boxes are back afterwards.
struct FalhaFechamento {
    const char* nome;
    const char* sql;
    const char* log;
};
void PrintTo(const FalhaFechamento& f, std::ostream* os) { *os << f.nome; }
const FalhaFechamento kFalhasFechamento[] = {
    // An item the closing cannot post leaves the invoice with a warning; the import goes on.
    {"CfopSemBaseDeCredito", "DELETE FROM ZELTA_FIS.BASE_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = 1352",
     "Base de Crédito não permitido para o CFOP 1352!"},
    // A header the closing cannot save refuses it.
    {"MunicipioDeOrigemSemCadastro", "UPDATE ZELTA_FIN.CIDADE SET ID_CIDADE = NULL WHERE CODIGO_MUNICIPIO_IBGE = 5002704",
     "Erro ao importar nota 4611 - Multi CTe importado com inconsistências\rAtenção! Para os Modelos Documento 57, 63 e "
     "67 é obrigatório informar o campo Município Origem. Por favor, verifique!"},
};

class MultiCTeAbaFechamento : public MultiCTeAba, public ::testing::WithParamInterface<FalhaFechamento> {};

TEST_P(MultiCTeAbaFechamento, AClosingThatFindsFaultWritesItsReasonInTheLogInsteadOfABox) {
    db.exec(QString::fromUtf8(GetParam().sql));
    TF_Nota_Entrada_Novo& j = abreAba();
    importa(j, kCTe3);
    EXPECT_EQ(log(kCTe3), s(GetParam().log));
    EXPECT_EQ(nota(kCTe3), s("1842.37|1102|11104")) << "the committed invoice stays";
    EXPECT_EQ(j.Q_MultiCTE.fieldByName("CTE_LOG_ERROS").asString(), log(kCTe3));
    EXPECT_FALSE(ImportacaoEmLote);
    EXPECT_FALSE(j.detalhe()->ImportandoMultiCTe);
    // The clerk's own boxes show again.
    dialogs.expect(s("Depois da importação."));
    ui::Dialogs::showMessage(s("Depois da importação."));
    dialogs.verify();
}

INSTANTIATE_TEST_SUITE_P(Falhas, MultiCTeAbaFechamento, ::testing::ValuesIn(kFalhasFechamento),
                         [](const ::testing::TestParamInfo<FalhaFechamento>& i) { return std::string(i.param.nome); });

// The hook writes into the log of the current row's kind: the complementary
// CT-e's table for a complementary row, the orders' table otherwise.
TEST_F(MultiCTeAba, TheHookWritesIntoTheTableOfTheCurrentRowsKind) {
    TF_Nota_Entrada_Novo& j = abreAba();
    vaiPara(j, kCTe4);
    j.NotificarErroMultiCTE(nullptr, Exception(s("Conta 4104 bloqueada para lançamentos")));
    vaiPara(j, kCTe3);
    j.NotificarErroMultiCTE(nullptr, Exception(s("Objeto de custo 5101 inativo")));
    EXPECT_EQ(log(kCTe4), s("Conta 4104 bloqueada para lançamentos"));
    EXPECT_EQ(log(kCTe3), s("Objeto de custo 5101 inativo"));
}

// A 4.00 CT-e is loaded by the CT-e 2.00 / NF-e 3.10 window, dated and
// categorised without a box (any would fail the test), up to its save, whose
// refusal of the freight row left without a material or quantity is the log
// (the quantity is checked first, before the save opens its transaction).
TEST_F(MultiCTeAba, ALayout400CTeGoesThroughTheSecondGenerationWindow) {
    TF_Nota_Entrada_Novo& j = abreAba();
    importa(j, kCTe4);
    EXPECT_EQ(log(kCTe4), s("Importação não realizada!\r\r - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o "
                            "item é necessário que a quantidade esteja preenchida! Por Favor Verifique os itens!"));
    EXPECT_EQ(nota(kCTe4), QString());
    EXPECT_FALSE(ImportacaoEmLote);
    EXPECT_TRUE(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo.isNull()) << "the window is released";
}

// "Posicionar na Inconsistência": the document when the CT-e has no invoice,
// else the invoice, opened only while it may still be changed; the search
// bar is the clerk's again afterwards.
TEST_F(MultiCTeAba, PositioningShowsTheDocumentOrTheInvoiceAndKeepsTheSearchBar) {
    TF_Nota_Entrada_Novo& j = abreAba();
    j.ComboCampo->setCurrentIndex(j.ComboCampo->findText(s("Documento")));
    const QString campo = j.ComboCampo->currentText();
    const QString operador = j.ComboOperador->currentText();
    j.Word_Search->setText(s("4611"));
    const auto barraIntacta = [&] {
        EXPECT_EQ(j.ComboCampo->currentText(), campo);
        EXPECT_EQ(j.ComboOperador->currentText(), operador);
        EXPECT_EQ(j.Word_Search->text(), s("4611"));
    };
    // No invoice yet: the received document on the import tab.
    vaiPara(j, kCTe4);
    ASSERT_TRUE(click(j, s("btnPosicinarInconcistencia")));
    EXPECT_EQ(j.pgPrincipal->currentWidget(), j.tbsImportacaoXML);
    ASSERT_EQ(j.Q_ImportaXML.rowCount(), 1);
    EXPECT_EQ(j.Q_ImportaXML.fieldByName("CHAVE").asString(), kCTe4);
    barraIntacta();

    // An invoice that may be changed is opened in the detail window.
    j.pgPrincipal->setCurrentWidget(j.tbsMultiCTe);
    importa(j, kCTe3);
    ASSERT_EQ(nota(kCTe3), s("1842.37|1102|11104"));
    const QString sequencial =
        db.value(s("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                 {{s("C"), kCTe3}})
            .toString();
    // The import closed it, as its data are complete.
    ASSERT_EQ(j.Q_MultiCTE.fieldByName("SITUACAO_NOTA_ENTRADA").asString(), s("F"));
    // Open, or held on its divergences, it may still be changed.
    for (const char* situacao : {"A", "D"}) {
        SCOPED_TRACE(situacao);
        db.exec(s("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE CHAVE_ACESSO_NFE = :C"),
                {{s("S"), QString::fromLatin1(situacao)}, {s("C"), kCTe3}});
        j.pgPrincipal->setCurrentWidget(j.tbsMultiCTe);
        ASSERT_TRUE(click(j, s("btnLocaliza")));
        vaiPara(j, kCTe3);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asString(), sequencial);
            if (j.Q_Nota_Entrada.state() == db::State::Edit) j.Q_Nota_Entrada.cancel();
            d.close();
        });
        // Leaving a note held on divergences is confirmed.
        if (situacao[0] == 'D')
            dialogs.expect(s("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), ui::mrYes);
        j.btnPosicinarInconcistenciaClick(nullptr);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(j.pgPrincipal->currentWidget(), j.tbsNotasEntrada);
        ASSERT_EQ(j.Q_Nota_Entrada.rowCount(), 1);
        barraIntacta();
    }

    // A closed invoice is shown, not opened.
    db.exec(s("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE CHAVE_ACESSO_NFE = :C"), {{s("C"), kCTe3}});
    j.pgPrincipal->setCurrentWidget(j.tbsMultiCTe);
    ASSERT_TRUE(click(j, s("btnLocaliza")));
    vaiPara(j, kCTe3);
    j.view_MultiCTe->onDblClick(j.view_MultiCTe);
    runner.verify();
    EXPECT_EQ(j.pgPrincipal->currentWidget(), j.tbsNotasEntrada);
    ASSERT_EQ(j.Q_Nota_Entrada.rowCount(), 1);
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asString(), sequencial);
    barraIntacta();
}

} // namespace
} // namespace zelta::test
