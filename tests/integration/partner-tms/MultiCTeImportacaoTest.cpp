// The end of "Resolve" on the demo's load 5120: each authorised CT-e of its
// orders registered among the company's received documents and imported as
// an incoming invoice by the CT-e import, unattended; the checks of the
// company's settings, the errors per order and the error hook around it.
#include "integration/partner-tms/window/ImportacaoCTeMultiCTe.h"
#include "integration/partner-tms/window/U_MultiCTe.h"

#include "edoc/ComponentesFiscais.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_ImportacaoCTeParceiro.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/net/EsquemaXml.h"
#include "platform/ui/Application.h"
#include "platform/ui/LogPane.h"
#include "tests/netdoubles/FakeMultiCTe.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zelta::test {
namespace {

using netdoubles::FakeMultiCTe;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kIniciando = s("Iniciando importação da Nota Fiscal de Entrada.");
const QString kSucesso = s("Nota Fiscal de Entrada importada com sucesso.");
const QString kInconsistencias = s("Houveram inconsistências na importação da Nota Fiscal de Entrada.");

class ImportacaoMultiCTe : public LibraryTest {
protected:
    void SetUp() override {
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql", "18_importacao_xml.sql",
                         "59_multicte.sql", "61_multicte_carga_enviada.sql", "89_importacao_xml_fechamento.sql"});
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 20"),
                {{QStringLiteral("URL"), parceiro.baseUrl()}});
        for (const char* sql : {
                 "DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE",
                 "INSERT INTO ZELTA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, "
                 "PROTOCOLO_INTEGRACAO, SITUACAO_CARGA_MULTICTE) VALUES (1, 5120, 66120, 'EmTransporte')",
                 // The three orders at the partner: protocols 11, 12 and 13.
                 "UPDATE ZELTA_VEN.ITEM_MULTICTE SET PROTOCOLO_INTEGRACAO = 11, PROTOCOLO_INTEGRACAO_CARGA = 66120 "
                 "WHERE ID_ITEM_MULTICTE = 9001",
                 "INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                 "INTEGRADO, PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA) VALUES (9002, 5120, 8121, 1, 12, 66120)",
                 "INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                 "INTEGRADO, PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA) VALUES (9003, 5120, 8122, 1, 13, 66120)",
                 // The rules started ten days ago; CT-e are booked under the demo's freight category 1102 on the
                 // freight account 4104, whose cost object is optional: none is configured here.
                 "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 10",
                 "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_OBJETO_CUSTO = NULL WHERE CODIGO_EMPRESA = 10",
             })
            db.exec(QString::fromUtf8(sql));
        LibraryTest::SetUp();
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        RegistraImportacaoCTeParceiro();
    }
    void TearDown() override {
        delete janela_;
        RegistraImportadorCTeMultiCTe(nullptr);
        LibraryTest::TearDown();
    }
    TF_MultiCTe& abre() {
        janela_ = new TF_MultiCTe();
        janela_->FSequencialRomaneio = 5120;
        janela_->FormShow(nullptr);
        return *janela_;
    }
    // The CT-e of an order as the fetch stores it, emitted `dias` days ago.
    QString cte(int protocolo, int numero, int dias = 2, const QString& versao = QStringLiteral("3.00"),
                const QString& situacao = QStringLiteral("A")) {
        FakeMultiCTe::DocumentoCTe d;
        d.versao = versao;
        d.numero = numero;
        d.emissao = DataHoraServidor().date().addDays(-dias);
        return cteDe(protocolo, d, situacao);
    }
    QString cteDe(int protocolo, const FakeMultiCTe::DocumentoCTe& d, const QString& situacao = QStringLiteral("A")) {
        const int numero = d.numero;
        const QString chave = FakeMultiCTe::chaveCTe(d);
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_NUMERO = :N, CTE_SERIE = 1, CTE_CHAVE_ACESSO = :C, "
                           "CTE_DATA_EMISSAO = :D, CTE_SITUACAO = :S, CTE_XML = :X WHERE PROTOCOLO_INTEGRACAO = :P"),
            {{QStringLiteral("N"), numero},
             {QStringLiteral("C"), chave},
             {QStringLiteral("D"), d.emissao},
             {QStringLiteral("S"), situacao},
             {QStringLiteral("X"), FakeMultiCTe::xmlCTe(d)},
             {QStringLiteral("P"), protocolo}});
        return chave;
    }
    QString erro(int protocolo) {
        return db
            .value(QStringLiteral("SELECT CTE_LOG_ERROS FROM ZELTA_VEN.ITEM_MULTICTE WHERE PROTOCOLO_INTEGRACAO = :P"),
                   {{QStringLiteral("P"), protocolo}})
            .toString();
    }
    int registrados(const QString& chave) {
        return db
            .value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :C"),
                   {{QStringLiteral("C"), chave}})
            .toInt();
    }
    // The incoming invoice of a key: value|category|supplier, empty when none.
    QString nota(const QString& chave) {
        const QVariantList r =
            db.rows(QStringLiteral("SELECT VALOR_TOTAL, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR FROM "
                                   "ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                    {{QStringLiteral("C"), chave}})
                .value(0);
        if (r.isEmpty()) return {};
        return core::Decimal::fromVariant(r[0]).toString(2) + u'|' + r[1].toString() + u'|' + r[2].toString();
    }
    // The invoice's cost lines: account|cost object|value.
    QStringList custos(const QString& chave) {
        QStringList out;
        for (const QVariantList& r :
             db.rows(QStringLiteral(
                         "SELECT O.CODIGO_EMPENHO, O.CODIGO_OBJETO_CUSTO, O.VALOR FROM "
                         "ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O JOIN ZELTA_MAT.NOTA_ENTRADA N "
                         "ON N.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = :C"),
                     {{QStringLiteral("C"), chave}}))
            out << r[0].toString() + u'|' + r[1].toString() + u'|' + core::Decimal::fromVariant(r[2]).toString(2);
        return out;
    }
    QStringList linhas(TF_MultiCTe& j) {
        QStringList out;
        for (const QString& l : j.RichProgresso->lines())
            if (l != u" ") out << l;
        return out;
    }
    FakeMultiCTe parceiro;
    TF_MultiCTe* janela_ = nullptr;
};

TEST_F(ImportacaoMultiCTe, AnAuthorisedCTeIsRegisteredAndBookedOnTheConfiguredAccount) {
    const QString chave = cte(11, 4471);
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = 'falha anterior' WHERE PROTOCOLO_INTEGRACAO = 11"));
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(linhas(j), (QStringList{kIniciando, kSucesso}));
    EXPECT_EQ(erro(11), QString()) << erro(11).toStdString();
    EXPECT_EQ(nota(chave), s("1387.45|1102|11104"));
    // The import's own cost line: the configured account on the whole freight, and no other.
    EXPECT_EQ(custos(chave), QStringList{s("4104||1387.45")});
    // The received-document row, written as the list of received documents reads it.
    const QVariantList m =
        db.rows(QStringLiteral("SELECT CODIGO_EMPRESA, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, "
                               "CNPJ_EMITENTE, NOME_EMITENTE, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, "
                               "XML_EXPORTADO, ARQUIVO_XML_INVALIDO, CHAVE_IMPORTADAMANUAL, WEBSERVICE_RETORNO, "
                               "TRUNC(DHEMI) - TRUNC(SYSDATE), TRUNC(DATA_HORA_CRIACAO) - TRUNC(SYSDATE) "
                               "FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :C"),
                {{QStringLiteral("C"), chave}})
            .value(0);
    ASSERT_EQ(m.size(), 16);
    QStringList campos;
    for (const QVariant& v : m) campos << v.toString();
    campos[5] = core::Decimal::fromVariant(m[5]).toString(2);
    const QString cnpj = s("27415863000186");
    const QString razao =
        db.value(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10")).toString();
    EXPECT_EQ(campos, (QStringList{s("10"), s("CTE"), s("1"), s("4471"), s("A"), s("21487.36"), cnpj, razao, s("S"),
                                   s("S"), s("S"), s("0"), s("N"), s("Inserção Multi Cte"), s("-2"), s("0")}));
}

// The freight category of the settings carries a freight account of its own:
// the unattended import books the document once, on the configured account,
// whatever the layout, so the distributed total is the CT-e's value.
TEST_F(ImportacaoMultiCTe, AFreightCategoryDistributesTheCTeValueOnceInEveryLayout) {
    ASSERT_EQ(
        db.value(QStringLiteral("SELECT FRETE FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = 1102"))
            .toInt(),
        1);
    struct Caso {
        const char* versao;
        int protocolo;
        int numero;
        const char* valor;
        const char* icms;
    };
    const Caso casos[] = {{"2.00", 11, 4481, "2913.87", "349.66"},
                          {"3.00", 12, 4482, "1048.03", "125.76"},
                          {"4.00", 13, 4483, "733.19", "87.98"}};
    QStringList chaves;
    for (const Caso& c : casos) {
        FakeMultiCTe::DocumentoCTe d;
        d.versao = QString::fromUtf8(c.versao);
        d.numero = c.numero;
        d.emissao = DataHoraServidor().date().addDays(-2);
        d.valor = QString::fromUtf8(c.valor);
        d.icms = QString::fromUtf8(c.icms);
        chaves << cteDe(c.protocolo, d);
    }
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    for (int i = 0; i < 3; ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.versao);
        EXPECT_EQ(erro(c.protocolo), QString());
        const QStringList linhasCusto = custos(chaves[i]);
        EXPECT_EQ(linhasCusto, QStringList{s("4104||") + s(c.valor)});
        core::Decimal distribuido;
        for (const QString& l : linhasCusto) distribuido = distribuido + core::Decimal::parse(l.section(u'|', 2));
        EXPECT_EQ(distribuido, core::Decimal::parse(QString::fromUtf8(c.valor)));
    }
}

// An issuer that is not registered cannot be asked about unattended: its text
// goes on the order and the walk imports the next one.
TEST_F(ImportacaoMultiCTe, AnUnregisteredIssuerIsWrittenOnTheOrderWithoutADialogAndTheWalkGoesOn) {
    FakeMultiCTe::DocumentoCTe d;
    d.numero = 4491;
    d.emissao = DataHoraServidor().date().addDays(-2);
    d.emitente = QStringLiteral("45997418000153");
    ASSERT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ENTIDADE WHERE CPF_CNPJ = :C"),
                       {{QStringLiteral("C"), d.emitente}})
                  .toInt(),
              0);
    const QString desconhecido = cteDe(11, d);
    const QString bom = cte(12, 4492);
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(erro(11), s("Entidade não cadastrada"));
    EXPECT_EQ(nota(desconhecido), QString());
    EXPECT_EQ(erro(12), QString());
    EXPECT_EQ(nota(bom), s("1387.45|1102|11104"));
    EXPECT_EQ(linhas(j), (QStringList{kIniciando, kInconsistencias, kIniciando, kSucesso}));
}

// The company's settings, checked in order; the first that fails is written
// on the order and ends the walk, the received-document row staying.
TEST_F(ImportacaoMultiCTe, SettingsChecksInOrderEndTheWalkAndKeepTheRegistration) {
    struct Caso {
        const char* nome;
        const char* sql;
        int dias; // the CT-e's age; the rules started ten days ago
        QString erro;
    };
    const QString verifique = s("\rVerifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> ");
    const Caso casos[] = {
        {"regras inativas", "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL", 2,
         s("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte")},
        {"dia anterior ao início", "SELECT 1 FROM DUAL", 11,
         s("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático")},
        {"sem categoria", "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = NULL WHERE CODIGO_EMPRESA = 10", 2,
         s("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!") + verifique +
             s("\"Categoria CTe\".")},
        {"sem conta", "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = 0 WHERE CODIGO_EMPRESA = 10", 2,
         s("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!") + verifique +
             s("Distribuição Financeira -> \"Conta Contábil\".")},
        {"conta com centro de custo sem objeto",
         "UPDATE ZELTA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 1 WHERE CODIGO_CONTA_CONTABIL = 1802", 2,
         s("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!") + verifique +
             s("Distribuição Financeira -> \"Objeto de Custo\".")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.sql));
        const QString primeira = cte(11, 4471, c.dias);
        const QString segunda = cte(12, 4472);
        TF_MultiCTe& j = abre();
        j.ImportarCTesAutorizados();
        EXPECT_EQ(erro(11), c.erro);
        EXPECT_FALSE(c.erro.contains(u'\n'));
        // No line tells the failure, and the next order is not looked at.
        EXPECT_EQ(linhas(j), QStringList{kIniciando});
        EXPECT_EQ(registrados(primeira), 1);
        EXPECT_EQ(registrados(segunda), 0);
        EXPECT_EQ(nota(primeira), QString());
        delete janela_;
        janela_ = nullptr;
        for (const char* sql :
             {"DELETE FROM ZELTA_FIS.MDE_CONSULTARETORNO",
              "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 10",
              "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 1102, MULTICTE_CONTA_CONTABIL = 1802 "
              "WHERE CODIGO_EMPRESA = 10",
              "UPDATE ZELTA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0 WHERE CODIGO_CONTA_CONTABIL = 1802"})
            db.exec(QString::fromUtf8(sql));
    }
}

TEST_F(ImportacaoMultiCTe, EdgesOfTheChecks_TheStartDayAndACostObjectWhereTheAccountAsksForOne) {
    // Emitted on the very day the rules start.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 3"));
    const QString noDia = cte(11, 4471, 3);
    // An account that asks for a cost object, with one configured.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 1 WHERE CODIGO_CONTA_CONTABIL = 1802"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_OBJETO_CUSTO = 5101 WHERE CODIGO_EMPRESA = 10"));
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(erro(11), QString());
    EXPECT_EQ(nota(noDia), s("1387.45|1102|11104"));
    EXPECT_TRUE(custos(noDia).contains(s("4104|5101|1387.45"))) << custos(noDia).join(u' ').toStdString();
}

TEST_F(ImportacaoMultiCTe, EachLayoutIsImportedAndOnlyAuthorisedCTeOfAuthorisedOrTransmittedInvoices) {
    // Order 11: layout 2.00; 12: layout 4.00 on an invoice still transmitted; 13: 3.00 but the CT-e denied.
    const QString v200 = cte(11, 4471, 2, s("2.00"));
    const QString v400 = cte(12, 4472, 2, s("4.00"));
    const QString negado = cte(13, 4473, 2, s("3.00"), s("G"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'T' WHERE ID_NOTA_FISCAL = 91021"));
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(linhas(j), (QStringList{kIniciando, kSucesso, kIniciando, kSucesso}));
    EXPECT_EQ(nota(v200), s("1387.45|1102|11104"));
    EXPECT_EQ(nota(v400), s("1387.45|1102|11104"));
    EXPECT_TRUE(custos(v400).contains(s("4104||1387.45")));
    EXPECT_EQ(registrados(negado), 0);
    EXPECT_EQ(nota(negado), QString());
}

TEST_F(ImportacaoMultiCTe, ARegisteredCTeIsNeverImportedAgainEvenWhenItsImportFailed) {
    const QString chave = cte(11, 4471);
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = NULL WHERE CODIGO_EMPRESA = 10"));
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    ASSERT_TRUE(erro(11).startsWith(s("Não foi configurado uma \"Categoria de Entrada\"")));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 1102 WHERE CODIGO_EMPRESA = 10"));
    j.RichProgresso->clear();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(linhas(j), QStringList());
    EXPECT_EQ(registrados(chave), 1);
    EXPECT_EQ(nota(chave), QString());
    // The error stays for the incoming-invoice list, which retries it.
    EXPECT_TRUE(erro(11).startsWith(s("Não foi configurado uma \"Categoria de Entrada\"")));
}

// A routine that wrote the row's error instead of raising it is not told as a success.
TEST_F(ImportacaoMultiCTe, AMissingOrUnreadableXmlIsWrittenOnTheOrderAndToldAsInconsistent) {
    const QString semXml = cte(11, 4471);
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_XML = NULL WHERE PROTOCOLO_INTEGRACAO = 11"));
    const QString ilegivel = cte(12, 4472);
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_XML = '<cteProc/>' WHERE PROTOCOLO_INTEGRACAO = 12"));
    const QString bom = cte(13, 4473);
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(erro(11), s("Erro ao importar XML do CTe: Chave de Acesso: ") + semXml + s(" não encontrada!"));
    // A document that is no authorised CT-e is refused before it is registered: the real one still comes in.
    const QString recusa =
        s("O XML do CTe não é um CTe autorizado pela SEFAZ (elemento <cteProc> sem espaço de "
          "nomes, esperado <cteProc> de http://www.portalfiscal.inf.br/cte). O CTe não foi "
          "importado.");
    EXPECT_EQ(erro(12), recusa);
    EXPECT_EQ(registrados(ilegivel), 0);
    EXPECT_EQ(linhas(j), (QStringList{kIniciando, kInconsistencias, recusa, kIniciando, kSucesso}));
    EXPECT_EQ(nota(bom), s("1387.45|1102|11104"));
}

TEST_F(ImportacaoMultiCTe, ARefusedSaveIsWrittenOnTheOrderAndTheWalkGoesOn) {
    // Emitted tomorrow: the import refuses the emission date.
    const QString futuro = cte(11, 4471, -1);
    const QString bom = cte(12, 4472);
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(
        erro(11),
        s("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."));
    EXPECT_EQ(linhas(j), (QStringList{kIniciando, kInconsistencias, kIniciando, kSucesso}));
    EXPECT_EQ(nota(futuro), QString());
    EXPECT_EQ(nota(bom), s("1387.45|1102|11104"));
    EXPECT_FALSE(ImportacaoEmLote) << "the import windows are interactive again";
}

// The window's recorder is the only error hook around an import, and the one
// before is back afterwards, whether the import ends well or not.
TEST_F(ImportacaoMultiCTe, TheErrorHookRecordsOnTheOrderAndIsPutBack) {
    static bool lanca = false;
    static const ImportadorCTeMultiCTe falso{
        [] { return true; }, [] { return QVariant(QDateTime(QDate(2000, 1, 1), QTime())); },
        [](QWidget* dono, const CTeParaImportar&) {
            ui::Application* app = ui::applicationOf(dono);
            ASSERT_TRUE(app);
            app->handleException(dono, std::make_exception_ptr(Exception(s("Conta 4104 bloqueada para lançamentos"))));
            if (lanca) throw Exception(s("Erro ao importar nota 4472 - falha na gravação"));
        }};
    RegistraImportadorCTeMultiCTe(&falso);
    ui::Application* app = ui::Application::instance();
    ASSERT_TRUE(app);
    int anteriores = 0;
    app->onException = [&anteriores](QObject*, const std::exception&) { ++anteriores; };
    cte(11, 4471);
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(erro(11), s("Conta 4104 bloqueada para lançamentos"));
    EXPECT_EQ(linhas(j), (QStringList{kIniciando, kInconsistencias}));
    EXPECT_EQ(anteriores, 0);
    app->handleException(nullptr, std::make_exception_ptr(Exception(s("depois"))));
    EXPECT_EQ(anteriores, 1) << "the previous hook is back";
    // A failing import puts it back too, and its own error is the row's.
    lanca = true;
    cte(12, 4472);
    j.B_LocalizaClick(nullptr);
    j.RichProgresso->clear();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(erro(12), s("Erro ao importar nota 4472 - falha na gravação"));
    EXPECT_EQ(linhas(j), (QStringList{kIniciando, kInconsistencias}));
    app->handleException(nullptr, std::make_exception_ptr(Exception(s("depois"))));
    EXPECT_EQ(anteriores, 2);
    app->onException = nullptr;
    lanca = false;
}

TEST_F(ImportacaoMultiCTe, WithoutTheImportInstalledEachOrderSaysItIsNotAvailable) {
    RegistraImportadorCTeMultiCTe(nullptr);
    const QString chave = cte(11, 4471);
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    EXPECT_EQ(erro(11), s("A importação de CTe como Nota Fiscal de Entrada não está disponível."));
    EXPECT_EQ(linhas(j), (QStringList{kIniciando, kInconsistencias}));
    EXPECT_EQ(registrados(chave), 1);
}

TEST_F(ImportacaoMultiCTe, VersionProbe) {
    struct Caso {
        const char* especie;
        const char* xml;
        const char* antes;
        const char* versao;
    };
    const Caso casos[] = {
        {"NFE", "<nfeProc versao=\"4.00\"><NFe><infNFe versao=\"3.10\"/></NFe></nfeProc>", "", "4.00"},
        {"NFE", "<nfeProc versao=\"3.10\"/>", "", "3.10"},
        {"NFE", "<nfeProc versao=\"2.00\"/>", "", "2.00"},
        {"NFE", "<nfeProc versao='4.00'/>", "1.10", "1.10"},
        {"CTE", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"2.00\"><CTe/></cteProc>", "", "2.00"},
        {"CTE", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"/>", "", "4.00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TF_MultiCTe::RetornaVersaoXML({s(c.xml)}, s(c.especie), s(c.antes)), s(c.versao)) << c.xml;
    // A CT-e that is not an authorised one, or not well formed, or that declares a document type, is refused.
    for (const char* ruim :
         {"<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"/>", "<cteProc versao=\"3.00\"/>",
          "<cteProc", "<!DOCTYPE cteProc [<!ENTITY x \"y\">]><cteProc>&x;</cteProc>"})
        EXPECT_THROW(TF_MultiCTe::RetornaVersaoXML({s(ruim)}, s("CTE")), std::exception) << ruim;
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// One CT-e of the page the partner answers, carrying its document.
QString cteDaPagina(const FakeMultiCTe::DocumentoCTe& d, int pedido) {
    QString xml = FakeMultiCTe::xmlCTe(d);
    xml.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    return QStringLiteral(
               "<d:CTe><d:Chave>%1</d:Chave><d:DataEmissao>%2 09:40:00</d:DataEmissao><d:Numero>%3</d:Numero>"
               "<d:PDF>JVBERi0xLjQK</d:PDF><d:ProtocolosDePedidos><c:int>%4</c:int></d:ProtocolosDePedidos>"
               "<d:Serie>1</d:Serie><d:SituacaoCTeSefaz>Autorizada</d:SituacaoCTeSefaz>"
               "<d:ValorTotalMercadoria>21487.36</d:ValorTotalMercadoria><d:XML>%5</d:XML></d:CTe>")
        .arg(FakeMultiCTe::chaveCTe(d), d.emissao.toString(QStringLiteral("dd/MM/yyyy")))
        .arg(d.numero)
        .arg(pedido)
        .arg(xml);
}

QString paginaDe(const QStringList& ctes) {
    return QStringLiteral(
               "<a:Itens xmlns:d=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\">%1"
               "</a:Itens><a:NumeroTotalDeRegistro>%2</a:NumeroTotalDeRegistro>")
        .arg(ctes.join(QString()))
        .arg(ctes.size());
}

TEST_F(ImportacaoMultiCTe, ResolveFetchesTheCTeFromThePartnerImportsItAndASecondResolveImportsNothing) {
    FakeMultiCTe::DocumentoCTe d;
    d.numero = 4471;
    d.emissao = DataHoraServidor().date().addDays(-1);
    FakeMultiCTe::Caso c;
    c.objeto = paginaDe({cteDaPagina(d, 11)});
    parceiro.define(s("BuscarCTesPorCarga"), c);
    TF_MultiCTe& j = abre();
    ASSERT_TRUE(j.btnResolveNFe->isEnabled());
    ui::performClick(j.btnResolveNFe);
    const QStringList l = linhas(j);
    EXPECT_TRUE(l.contains(kSucesso)) << l.join(u'\n').toStdString();
    const QString chave = FakeMultiCTe::chaveCTe(d);
    EXPECT_EQ(nota(chave), s("1387.45|1102|11104"));
    EXPECT_EQ(registrados(chave), 1);
    j.show();
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_MultiCTe_Resolve_Importacao.png")));
    // Again: the partner answers the same CT-e, which stays registered and booked once.
    ui::performClick(j.btnResolveNFe);
    EXPECT_FALSE(linhas(j).contains(kIniciando));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                       {{QStringLiteral("C"), chave}})
                  .toInt(),
              1);
}

TEST_F(ImportacaoMultiCTe, WhileTheCancellationIsPendingResolveAsksOnlyItsStateButStillImports) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.ROMANEIO_MULTICTE SET SITUACAO_CANCELAMENTO = 'E' WHERE SEQUENCIAL_ROMANEIO = 5120"));
    FakeMultiCTe::Caso pendente;
    pendente.objeto = FakeMultiCTe::cancelamento(QString(), s("EmCancelamento"));
    parceiro.define(s("ConsultarDetalhesCancelamentoDaCarga"), pendente);
    const QString chave = cte(12, 4472);
    TF_MultiCTe& j = abre();
    ui::performClick(j.btnResolveNFe);
    EXPECT_TRUE(parceiro.chamadas(s("EnviarArquivoXMLNFe")).isEmpty());
    EXPECT_TRUE(parceiro.chamadas(s("BuscarCTesPorCarga")).isEmpty());
    EXPECT_TRUE(parceiro.chamadas(s("BuscarMDFesPorCarga")).isEmpty());
    EXPECT_EQ(parceiro.chamadas(s("ConsultarDetalhesCancelamentoDaCarga")).size(), 1);
    EXPECT_EQ(nota(chave), s("1387.45|1102|11104")) << linhas(j).join(u'\n').toStdString();
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The incoming list's "Multi CTe" tab: the partner's CT-e not finished yet,
// the current one imported on the clerk's button with its log in the grid.
class AbaMultiCTe : public ImportacaoMultiCTe {
protected:
    void TearDown() override {
        if (F_Nota_Entrada_Novo) delete F_Nota_Entrada_Novo.data();
        ImportacaoMultiCTe::TearDown();
    }
    TF_Nota_Entrada_Novo& lista(const QString& chave) {
        ExecutaNotaEntradaNovo(false);
        EXPECT_TRUE(F_Nota_Entrada_Novo);
        TF_Nota_Entrada_Novo& l = *F_Nota_Entrada_Novo;
        l.pgPrincipal->setCurrentWidget(l.tbsMultiCTe); // the clerk chooses the tab
        EXPECT_TRUE(l.Q_MultiCTE.active());
        EXPECT_TRUE(l.Q_MultiCTE.locate(QStringLiteral("CTE_CHAVE_ACESSO"), chave)) << chave.toStdString();
        return l;
    }
};

TEST_F(AbaMultiCTe, TheCurrentCTeIsImportedOnTheButtonAndTheGridShowsItsInvoice) {
    const QString chave = cte(11, 4471);
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = 'falha anterior' WHERE PROTOCOLO_INTEGRACAO = 11"));
    TF_Nota_Entrada_Novo& l = lista(chave);
    EXPECT_TRUE(l.tbsMultiCTe->tabVisible());
    EXPECT_EQ(l.Q_MultiCTE.fieldByName("TIPO").asString(), s("MultiCTe"));
    EXPECT_EQ(l.Q_MultiCTE.fieldByName("DESCRICAO_CTE_SITUACAO").asString(), s("Autorizada"));
    EXPECT_EQ(l.Q_MultiCTE.fieldByName("CTE_LOG_ERROS").asString(), s("falha anterior"));
    ui::performClick(l.btnImportarMultiCTE);
    EXPECT_EQ(erro(11), QString()) << erro(11).toStdString();
    EXPECT_EQ(nota(chave), s("1387.45|1102|11104"));
    EXPECT_EQ(custos(chave), QStringList{s("4104||1387.45")});
    // The list was read again: the row now shows its invoice and an empty log.
    ASSERT_TRUE(l.Q_MultiCTE.locate(QStringLiteral("CTE_CHAVE_ACESSO"), chave));
    EXPECT_EQ(l.Q_MultiCTE.fieldByName("DOCUMENTO_NOTA_ENTRADA").asString(), s("4471"));
    EXPECT_TRUE(l.Q_MultiCTE.fieldByName("CTE_LOG_ERROS").isNull());
    EXPECT_FALSE(l.pnlAguardeMultiCTe->isVisible());
    EXPECT_TRUE(salvaArtefato(l, QStringLiteral("TF_Nota_Entrada_Novo_AbaMultiCTe.png")));
}

// Each refusal lands in the row's log, nothing is created, and no box shows.
TEST_F(AbaMultiCTe, RefusalsAreWrittenInTheRowsLog) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* versao;
        bool semXml;
        QString erro; // %1 is the key
    };
    const Caso casos[] = {
        {"regras inativas", "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL", "3.00", false,
         s("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte")},
        {"leiaute 2.00", "SELECT 1 FROM DUAL", "2.00", false,
         s("Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! - "
           "Chave de Acesso: %1")},
        {"sem XML", "SELECT 1 FROM DUAL", "3.00", true,
         s("Erro ao importar XML do CTe: Chave de Acesso: %1 não encontrada!")},
        {"sem categoria", "UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = NULL WHERE CODIGO_EMPRESA = 10", "3.00",
         false,
         s("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\rVerifique em: "
           "Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".")},
    };
    int numero = 4501;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.sql));
        const QString chave = cte(11, numero++, 2, QString::fromUtf8(c.versao));
        if (c.semXml)
            db.exec(
                QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_XML = NULL WHERE PROTOCOLO_INTEGRACAO = 11"));
        TF_Nota_Entrada_Novo& l = lista(chave);
        ui::performClick(l.btnImportarMultiCTE);
        EXPECT_EQ(erro(11), c.erro.contains(s("%1")) ? c.erro.arg(chave) : c.erro);
        EXPECT_EQ(nota(chave), QString());
        ASSERT_TRUE(l.Q_MultiCTE.locate(QStringLiteral("CTE_CHAVE_ACESSO"), chave));
        EXPECT_EQ(l.Q_MultiCTE.fieldByName("CTE_LOG_ERROS").asString(), erro(11));
        delete F_Nota_Entrada_Novo.data();
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 10"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 1102 WHERE CODIGO_EMPRESA = 10"));
    }
}

// Positioning on a CT-e without an invoice shows it among the received
// documents; the search bar is given back as the clerk left it.
TEST_F(AbaMultiCTe, PositioningWithoutAnInvoiceGoesToTheImportTabAndKeepsTheSearch) {
    const QString chave = cte(11, 4521);
    TF_Nota_Entrada_Novo& l = lista(chave);
    l.Word_Search->setText(s("abc"));
    const int campo = l.ComboCampo->currentIndex();
    ui::performClick(l.btnPosicinarInconcistencia);
    EXPECT_EQ(l.pgPrincipal->activePage(), l.tbsImportacaoXML);
    EXPECT_EQ(l.Word_Search->text(), s("abc"));
    EXPECT_EQ(l.ComboCampo->currentIndex(), campo);
}

// Two clerks resolving the same load on one database file: the CT-e the
// other clerk registered first is left to that clerk; this walk neither
// imports it again nor touches its error.
class ImportacaoMultiCTeDuasEstacoes : private ArquivoCompartilhado, public LibraryTest {
protected:
    ImportacaoMultiCTeDuasEstacoes() : LibraryTest(arquivo.open()) {}
    void SetUp() override {
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql", "18_importacao_xml.sql",
                         "59_multicte.sql", "61_multicte_carga_enviada.sql", "89_importacao_xml_fechamento.sql"});
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 10"));
        LibraryTest::SetUp();
        // The demo's CT-e are signed with its test certificate, which no authority the run trusts issued: the
        // clerk confirms them, as the save asks.
        dialogs.answerAlways(QStringLiteral("^A assinatura digital do XML do documento .* não pôde ser confirmada"),
                             ui::mrYes);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        RegistraImportacaoCTeParceiro();
    }
    void TearDown() override {
        delete janela;
        RegistraImportadorCTeMultiCTe(nullptr);
        LibraryTest::TearDown();
    }
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
    TF_MultiCTe* janela = nullptr;
};

TEST_F(ImportacaoMultiCTeDuasEstacoes, ACTeTheOtherClerkRegisteredFirstIsNotImportedTwice) {
    janela = new TF_MultiCTe();
    janela->FSequencialRomaneio = 5121;
    janela->FormShow(nullptr);
    ASSERT_EQ(janela->Q_NotasFiscais.fieldByName("CTE_SITUACAO").asString(), QStringLiteral("A"));
    // The other clerk's run registers the demo CT-e after this window listed it, and is still importing it.
    outro->execute(QStringLiteral(
        "INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CHAVE, CODIGO_EMPRESA, TIPO_CONSULTA) "
        "VALUES (90001, '50261202467183000185570010000044811400044816', 10, 'CTE')"));
    janela->ImportarCTesAutorizados();
    EXPECT_TRUE(janela->RichProgresso->lines().isEmpty()) << janela->RichProgresso->lines().join(u'\n').toStdString();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = "
                                      "'50261202467183000185570010000044811400044816'"))
                  .toInt(),
              1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = "
                                      "'50261202467183000185570010000044811400044816'"))
                  .toInt(),
              0);
    // Once that clerk's row is gone, this window's walk takes the CT-e.
    outro->execute(QStringLiteral("DELETE FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 90001"));
    janela->ImportarCTesAutorizados();
    EXPECT_TRUE(
        janela->RichProgresso->lines().contains(QStringLiteral("Nota Fiscal de Entrada importada com sucesso.")))
        << janela->RichProgresso->lines().join(u'\n').toStdString();
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The stored key, number or series of a CT-e that are not those of its XML:
// nothing is registered or booked, the order's log names both values, the
// walk goes on to the next order.
TEST_F(ImportacaoMultiCTe, APartnerKeyNumberOrSeriesOtherThanTheXmlsIsRefusedBeforeRegistering) {
    FakeMultiCTe::DocumentoCTe outro;
    outro.numero = 4472;
    outro.emissao = DataHoraServidor().date().addDays(-2);
    const QString chaveOutro = FakeMultiCTe::chaveCTe(outro);
    struct Caso {
        const char* nome;
        const char* coluna;
        QString valor;
        QString erro; // %1: the key of the XML
    };
    const QString chave4471 = [&] {
        FakeMultiCTe::DocumentoCTe d;
        d.numero = 4471;
        d.emissao = DataHoraServidor().date().addDays(-2);
        return FakeMultiCTe::chaveCTe(d);
    }();
    QString digitoTrocado = chave4471;
    digitoTrocado[43] = QChar(u'0' + (chave4471.back().digitValue() + 1) % 10);
    const Caso casos[] = {
        {"number", "CTE_NUMERO", s("4472"),
         s("O número do CTe informado pelo Multi CTe (4472) difere do número do XML do CTe (4471).")},
        {"series", "CTE_SERIE", s("2"),
         s("A série do CTe informada pelo Multi CTe (2) difere da série do XML do CTe (1).")},
        {"key of another CT-e", "CTE_CHAVE_ACESSO", chaveOutro,
         s("A chave de acesso informada pelo Multi CTe (") + chaveOutro + s(") difere da chave do XML do CTe (") +
             chave4471 + s(").")},
        {"check digit", "CTE_CHAVE_ACESSO", digitoTrocado,
         s("A chave de acesso do CTe informada pelo Multi CTe é inválida: ") + digitoTrocado + s(".")},
    };
    int proximo = 4480;
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE IN (:A, :B, :C)"),
                {{QStringLiteral("A"), chave4471},
                 {QStringLiteral("B"), chaveOutro},
                 {QStringLiteral("C"), digitoTrocado}});
        ASSERT_EQ(cte(11, 4471), chave4471);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET %1 = :V WHERE PROTOCOLO_INTEGRACAO = 11")
                    .arg(s(c.coluna)),
                {{QStringLiteral("V"), c.valor}});
        // A new good CT-e each time, so each case books one.
        const QString bom = cte(13, ++proximo);
        TF_MultiCTe& j = abre();
        j.ImportarCTesAutorizados();
        EXPECT_EQ(erro(11), c.erro) << c.nome;
        EXPECT_EQ(registrados(chave4471) + registrados(chaveOutro) + registrados(digitoTrocado), 0) << c.nome;
        EXPECT_EQ(nota(chave4471), QString()) << c.nome;
        EXPECT_TRUE(linhas(j).contains(c.erro)) << c.nome;
        EXPECT_EQ(nota(bom), s("1387.45|1102|11104")) << c.nome << ": the walk goes on";
        delete janela_;
        janela_ = nullptr;
    }
}

// The fetch stores nothing of a CT-e whose page says another number than its
// XML; the other CT-e of the page are stored and the refusal is shown.
TEST_F(ImportacaoMultiCTe, TheFetchStoresNoCTeWhosePageContradictsItsXml) {
    FakeMultiCTe::DocumentoCTe d1, d2;
    d1.numero = 4471;
    d2.numero = 4473;
    d1.emissao = d2.emissao = DataHoraServidor().date().addDays(-1);
    QString errado = cteDaPagina(d1, 11);
    errado.replace(QStringLiteral("<d:Numero>4471</d:Numero>"), QStringLiteral("<d:Numero>4472</d:Numero>"));
    FakeMultiCTe::Caso c;
    c.objeto = paginaDe({errado, cteDaPagina(d2, 13)});
    parceiro.define(s("BuscarCTesPorCarga"), c);
    TF_MultiCTe& j = abre();
    EXPECT_THROW(j.BuscarCTesCarga(), Exception);
    const auto numero = [&](int protocolo) {
        return db
            .value(QStringLiteral("SELECT CTE_NUMERO FROM ZELTA_VEN.ITEM_MULTICTE WHERE PROTOCOLO_INTEGRACAO = :P"),
                   {{QStringLiteral("P"), protocolo}})
            .toString();
    };
    EXPECT_EQ(numero(11), QString()) << "nothing of the contradicted CT-e";
    EXPECT_EQ(numero(13), s("4473"));
    try {
        j.BuscarCTesCarga();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(),
                  s("O número do CTe informado pelo Multi CTe (4472) difere do número do XML do CTe (4471)."));
    }
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The unattended import takes a CT-e only as the authority would: whole
// against its layout's published schema and signed by its issuer. An
// unsigned, altered or malformed one is refused before anything is
// registered or booked, the order's log says why, and the walk goes on.
TEST_F(ImportacaoMultiCTe, AnUnsignedAlteredOrMalformedCTeIsRefusedBeforeRegistering) {
    const struct {
        const char* caso;
        const char* versao;
        std::function<QString(QString)> estraga;
        const char* inicio;
        const char* contem;
    } casos[] = {
        {"sem assinatura", "3.00",
         [](QString x) {
             return x.remove(QRegularExpression(QStringLiteral("<Signature .*</Signature>"),
                                                QRegularExpression::DotMatchesEverythingOption));
         },
         // The partner's road has no clerk to take an unsigned document on their word: its signature check refuses it.
         "O XML do CTe não traz a assinatura digital válida do emitente (", "sem assinatura"},
        {"sem assinatura, leiaute 4.00", "4.00",
         [](QString x) {
             return x.remove(QRegularExpression(QStringLiteral("<Signature .*</Signature>"),
                                                QRegularExpression::DotMatchesEverythingOption));
         },
         "O XML do CTe não traz a assinatura digital válida do emitente (", "sem assinatura"},
        {"valor alterado depois de assinado", "3.00",
         [](QString x) {
             return x.replace(QStringLiteral("<vTPrest>1387.45</vTPrest>"),
                              QStringLiteral("<vTPrest>1837.45</vTPrest>"));
         },
         "O XML do CTe não traz a assinatura digital válida do emitente (", "Assinatura inválida"},
        {"sem o indicador do tomador", "3.00",
         [](QString x) { return x.remove(QStringLiteral("<indIEToma>1</indIEToma>")); },
         "O XML da CT-e não atende ao leiaute 3.00 publicado pela SEFAZ: ", "toma3"},
        {"valor da prestação negativo", "3.00",
         [](QString x) {
             return x.replace(QStringLiteral("<vTPrest>1387.45</vTPrest>"), QStringLiteral("<vTPrest>-1387.45</vTPrest>"));
         },
         "O XML da CT-e não atende ao leiaute 3.00 publicado pela SEFAZ: ",
         "o valor '-1387.45' do elemento <vTPrest> (linha 1) não tem a forma que o leiaute define"},
        {"valor da prestação em notação exponencial", "3.00",
         [](QString x) {
             return x.replace(QStringLiteral("<vTPrest>1387.45</vTPrest>"), QStringLiteral("<vTPrest>1.38745e3</vTPrest>"));
         },
         "O XML da CT-e não atende ao leiaute 3.00 publicado pela SEFAZ: ", "<vTPrest>"},
        {"elementos fora de ordem", "3.00",
         [](QString x) {
             return x.replace(QRegularExpression(QStringLiteral("(<natOp>[^<]*</natOp>)(<mod>57</mod>)")),
                              QStringLiteral("\\2\\1"));
         },
         "O XML da CT-e não atende ao leiaute 3.00 publicado pela SEFAZ: ", "<mod>"},
        {"versão que não é de leiaute", "3.00",
         [](QString x) {
             return x.replace(QRegularExpression(QStringLiteral("(<infCte [^>]*)versao=\"3\\.00\"")),
                              QStringLiteral("\\1versao=\"3.01\""));
         },
         "O XML da CT-e traz a versão \"3.01\" do leiaute", "não é uma versão publicada pela SEFAZ"},
        // The CT-e's schema leaves its modal open; the road modal's own schema closes it.
        {"modal rodoviário sem o RNTRC", "4.00",
         [](QString x) { return x.remove(QStringLiteral("<RNTRC>04518732</RNTRC>")); },
         "O XML da CT-e não atende ao leiaute 4.00 publicado pela SEFAZ: ", "falta no elemento <rodo>"},
    };
    const QString bom = cte(13, 4473);
    int numero = 4480;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FakeMultiCTe::DocumentoCTe d;
        d.versao = s(c.versao);
        d.numero = ++numero;
        d.emissao = DataHoraServidor().date().addDays(-2);
        const QString chave = cteDe(11, d);
        const QString estragado = c.estraga(FakeMultiCTe::xmlCTe(d));
        ASSERT_TRUE(estragado != FakeMultiCTe::xmlCTe(d));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET CTE_XML = :X WHERE PROTOCOLO_INTEGRACAO = 11"),
                {{QStringLiteral("X"), estragado}});
        delete janela_;
        TF_MultiCTe& j = abre();
        j.ImportarCTesAutorizados();
        EXPECT_TRUE(erro(11).startsWith(s(c.inicio))) << erro(11).toStdString();
        EXPECT_TRUE(erro(11).contains(s(c.contem))) << erro(11).toStdString();
        EXPECT_TRUE(erro(11).endsWith(s("O CTe não foi importado."))) << erro(11).toStdString();
        EXPECT_EQ(registrados(chave), 0);
        EXPECT_EQ(nota(chave), QString());
        EXPECT_TRUE(linhas(j).contains(erro(11)));
        // The incoming list's own road refuses it the same way.
        CTeParaImportar direto;
        direto.xml = estragado;
        try {
            ImportaCTeParceiro(nullptr, direto);
            ADD_FAILURE() << "the list's import took the document";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), erro(11));
        }
    }
    EXPECT_EQ(nota(bom), s("1387.45|1102|11104"));
}

// The partner's check refuses a key whose check digit is wrong, before its
// schema or signature, in the words of the other roads.
TEST_F(ImportacaoMultiCTe, APartnersCTeWithAWrongCheckDigitIsRefused) {
    FakeMultiCTe::DocumentoCTe d;
    d.versao = s("3.00");
    d.numero = 4490;
    d.emissao = DataHoraServidor().date().addDays(-2);
    const QString chave = cteDe(11, d);
    const QString errada = chave.left(43) + QString::number((chave.back().digitValue() + 1) % 10);
    const QString xml = FakeMultiCTe::xmlCTe(d).replace(chave, errada);
    try {
        ConfereCTeParceiro(xml);
        ADD_FAILURE() << "the CT-e passed";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(s("A chave de acesso ") + errada + s(" tem o dígito verificador inválido")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(s("O CTe não foi importado."))) << e.message().toStdString();
    }
}

// Without the published schemas where the installation says they are, no
// CT-e can be checked: the import says so, and takes none.
TEST_F(ImportacaoMultiCTe, WithoutThePublishedSchemasNoCTeIsTakenAndTheSettingIsNamed) {
    const QString chave = cte(11, 4471);
    const QByteArray antes = qgetenv("ZELTA_PASTA_ESQUEMAS");
    qputenv("ZELTA_PASTA_ESQUEMAS", "/nao/existe/esquemas");
    TF_MultiCTe& j = abre();
    j.ImportarCTesAutorizados();
    if (antes.isEmpty())
        qunsetenv("ZELTA_PASTA_ESQUEMAS");
    else
        qputenv("ZELTA_PASTA_ESQUEMAS", antes);
    EXPECT_EQ(erro(11), s("O esquema cte-3.00/procCTe_v3.00.xsd publicado pela SEFAZ não foi encontrado em "
                          "/nao/existe/esquemas (configuração ZELTA_PASTA_ESQUEMAS): o CTe não pôde ser conferido e "
                          "não foi importado."));
    EXPECT_EQ(registrados(chave), 0);
    EXPECT_EQ(nota(chave), QString());
}

// The demo as the host makes it: the partner's CT-e of load 5121 and of the
// incoming list's Multi CTe tab are whole against their layouts' published
// schemas, signed by the carrier, their keys closing on the right digit; the
// unattended import of load 5121 books the one of its order.
class ImportacaoMultiCTeDemo : public LibraryTest {
protected:
    void SetUp() override {
        carregaDemoCompleta(db);
        LibraryTest::SetUp();
        // The demo's CT-e are signed with its test certificate, which no authority the run trusts issued: the
        // clerk confirms them, as the save asks.
        dialogs.answerAlways(QStringLiteral("^A assinatura digital do XML do documento .* não pôde ser confirmada"),
                             ui::mrYes);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        RegistraImportacaoCTeParceiro();
    }
    void TearDown() override {
        delete janela;
        RegistraImportadorCTeMultiCTe(nullptr);
        LibraryTest::TearDown();
    }
    TF_MultiCTe* janela = nullptr;
};

TEST_F(ImportacaoMultiCTeDemo, ThePartnersCTeAreWholeAndSignedAndLoad5121BooksItsOwn) {
    const QList<QVariantList> documentos = db.rows(QStringLiteral(
        "SELECT ID_ITEM_MULTICTE, CTE_CHAVE_ACESSO, CTE_XML FROM ZELTA_VEN.ITEM_MULTICTE"
        " WHERE ID_ITEM_MULTICTE IN (9011, 9108001)"
        " UNION ALL SELECT ID_MULTICTE_COMPLEMENTAR, CTE_CHAVE_ACESSO, CTE_XML FROM ZELTA_VEN.MULTICTE_COMPLEMENTAR"
        " WHERE ID_MULTICTE_COMPLEMENTAR = 9108002"));
    ASSERT_EQ(documentos.size(), 3);
    for (const QVariantList& d : documentos) {
        SCOPED_TRACE(d[0].toString().toStdString());
        const QString chave = d[1].toString(), xml = d[2].toString();
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(core::digitoModulo11(QStringView(chave).left(43)), chave.back().digitValue());
        const QString versao = xml.contains(QLatin1String("versao=\"4.00\"")) ? s("4.00") : s("3.00");
        EXPECT_EQ(net::xml::errosEsquema(xml, QStringLiteral("cte-%1/procCTe_v%1.xsd").arg(versao)), QStringList());
        QString motivo;
        EXPECT_EQ(VerificarAssinaturasCTe(xml, &motivo), 1) << motivo.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"CTe%1\"").arg(chave)));
    }
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 10"));
    janela = new TF_MultiCTe();
    janela->FSequencialRomaneio = 5121;
    janela->FormShow(nullptr);
    janela->ImportarCTesAutorizados();
    EXPECT_TRUE(janela->RichProgresso->lines().contains(s("Nota Fiscal de Entrada importada com sucesso.")))
        << janela->RichProgresso->lines().join(u'\n').toStdString();
    EXPECT_EQ(core::Decimal::fromVariant(
                  db.value(QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = "
                                          "'50261202467183000185570010000044811400044816'")))
                  .toString(2),
              s("1387.45"));
}

} // namespace
} // namespace zelta::test
