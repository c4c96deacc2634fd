// The partner window on the demo's load 5120 against the partner double: the
// reload and its texts, the checks before a send, the situation refresh, the
// send with its closing rule and request, the integration log and the NF-e
// hand-over.
#include "integration/partner-tms/window/U_MultiCTe.h"
#include "integration/partner-tms/window/TextoXmlNFe.h"

#include "platform/db/oracompat/TableTriggers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LogPane.h"
#include "tests/netdoubles/FakeMultiCTe.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"

#include <QAbstractButton>
#include <QDomElement>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds this printer by argument-dependent lookup. QString lives in the global
// namespace, so the function must stay there too: moved into zelta::test it would no longer be
// picked up, and a failed comparison would print the string as a list of elements instead of
// readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zelta::test {
namespace {

using netdoubles::FakeMultiCTe;

// Decodes a UTF-8 literal, so accented expected texts compare correctly with what the window
// holds. An empty literal gives an empty string, which Qt treats as equal to a null one; several
// tests use s("") this way to match a database NULL read as text.
QString s(const char* t) { return QString::fromUtf8(t); }

// Joins the demo rows, the partner double and one window under test. A test changes rows in db or
// sets replies on parceiro, opens the window with abre, drives it, then checks three places: the
// window's datasets and progress pane, the tables, and the calls the double received.
class JanelaMultiCTe : public LibraryTest {
protected:
    void SetUp() override {
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "59_multicte.sql"});
        // API row 20 holds the address the window calls. Pointing it at the double is what makes a
        // send in these tests reach parceiro; a later test that overwrites this URL cuts the
        // window off from the double.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 20"),
                {{QStringLiteral("URL"), parceiro.baseUrl()}});
        LibraryTest::SetUp();
    }
    void TearDown() override {
        // The window goes first, while the connection and the double it uses still exist. Deleting
        // a null pointer does nothing, so tests that never opened a window, or that deleted theirs
        // and reset janela_, pass through here without harm.
        delete janela_;
        LibraryTest::TearDown();
    }
    // Opens the window the way a caller would: the load number is set first, because FormShow
    // reads the data for it. FormShow is called directly, so nothing appears on screen unless the
    // test calls show. The pointer is overwritten on each call, so a test that opens several
    // windows deletes the previous one and resets janela_ beforehand.
    TF_MultiCTe& abre(double romaneio = 5120) {
        janela_ = new TF_MultiCTe();
        janela_->FSequencialRomaneio = romaneio;
        janela_->FormShow(nullptr);
        return *janela_;
    }
    // Reads one column of the invoice grid as text, top to bottom in dataset order. atRow runs the
    // lambda with the dataset placed on row i, so fieldByName inside it refers to that row. A NULL
    // comes back as an empty string, which a later test counts to find invoices without an item
    // row.
    QStringList coluna(TF_MultiCTe& j, const char* campo) {
        QStringList out;
        for (int i = 0; i < j.Q_NotasFiscais.rowCount(); ++i)
            out << j.Q_NotasFiscais.atRow(i, [&] { return j.Q_NotasFiscais.fieldByName(campo).asString(); });
        return out;
    }
    // Renders the integration log as one line per row: resource, key, situation, resolve flag and
    // identifier, separated by bars and ordered by log id. The resource name is taken as it is
    // registered, so its letter case follows INTEGRACAO_RECURSO and not the name the window
    // passed.
    QString logs() {
        QStringList out;
        for (const QVariantList& r : db.rows(
                 QStringLiteral("SELECT R.NOME_RECURSO, L.CHAVE, L.SITUACAO, L.RESOLVE_INTEGRACAO, L.IDENTIFICADOR "
                                "FROM ZELTA_MAT.INTEGRACAO_LOG L JOIN ZELTA_MAT.INTEGRACAO_RECURSO R "
                                "ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO ORDER BY L.ID_INTEGRACAO_LOG")))
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString());
        return out.join(u'\n');
    }
    // The double belongs to the fixture and is fresh for each test. Within one test its replies
    // and recorded calls persist from one window to the next, so looping tests set the reply again
    // or clear the recorded requests.
    FakeMultiCTe parceiro;
    // Owned by the fixture and deleted in TearDown. A test that deletes the window itself must set
    // this back to null, or it would be deleted twice.
    TF_MultiCTe* janela_ = nullptr;
};

TEST_F(JanelaMultiCTe, ReloadShowsTheLoadItsInvoicesAndWhatThePartnerKnows) {
    TF_MultiCTe& j = abre();
    EXPECT_EQ(j.windowTitle(), s("Multi CTe"));
    EXPECT_EQ(j.Q_Romaneio.fieldByName("PLACA_VEICULO").asString(), s("RDF1A23")) << "blanks go";
    EXPECT_EQ(j.Q_Romaneio.fieldByName("DESCRICAO_TRANSPORTADOR").asString(), s("320 - Rodofrio Transportes Ltda"));
    EXPECT_EQ(j.Q_Romaneio.fieldByName("DESCR_SIT_CARGA_MULTICTE").asString(), s("Aguardando Envio"));
    EXPECT_EQ(j.Q_Romaneio.fieldByName("MDFE_DESCRICAO_SITUACAO").asString(), s("Não Emitido"));
    EXPECT_EQ(j.Q_Romaneio.fieldByName("TIPO_TRANSPORTE").asInteger(), 1);
    EXPECT_EQ(coluna(j, "NUMERO_DOCUMENTO"), (QStringList{s("12480"), s("12481"), s("12482")}));
    EXPECT_EQ(coluna(j, "ORDEM_ENTREGA"), (QStringList{s("3"), s("2"), s("1")})) << "loading order reversed";
    // The count of invoices still to integrate is a figure for the whole load repeated on each
    // row: of three invoices the first is already integrated, which leaves 2. The closing rule of
    // a send starts its countdown from this number.
    EXPECT_EQ(coluna(j, "TOTAL_NAO_INTEGRADO"), (QStringList{s("2"), s("2"), s("2")}));
    EXPECT_EQ(coluna(j, "CTE_INTEGRADO"), (QStringList{s("SIM"), s("NÃO"), s("NÃO")}));
    EXPECT_EQ(coluna(j, "SEL"), (QStringList{s("0"), s("0"), s("0")}));
    EXPECT_EQ(j.Q_NotasFiscais.fieldByName("TOTAL_KM").asDecimal(), core::Decimal::parse(QStringLiteral("232.5")));
    EXPECT_EQ(j.Q_NotasFiscais.fieldByName("CPF_MOTORISTA").asString(), s("418.209.736-05"));
    EXPECT_EQ(j.btnEnviarNFe->text(), s("Envia"));
    // The demo has no ROMANEIO_MULTICTE row for this load, so there is nothing at the partner to
    // resolve, cancel, view or print, and the send button offers a first send.
    EXPECT_FALSE(j.btnResolveNFe->isEnabled());
    EXPECT_FALSE(j.btnCancelaNFe->isEnabled());
    EXPECT_FALSE(j.btnVisualizaCTe->isEnabled());
    EXPECT_FALSE(j.btnImprimeMDFe->isEnabled());
    j.resize(1100, 640);
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_MultiCTe.png")));
}

// The columns fill the grid at the clerk's usual widths: nothing behind a
// side scroll bar, no empty strip at the right, every caption whole and the
// name the widest column.
TEST_F(JanelaMultiCTe, TheGridsColumnsFitItAtEveryWidth) {
    TF_MultiCTe& j = abre();
    // The window has to be really shown here: a widget inside a hidden window reports isVisible as
    // false, so the scroll bar check below would pass whatever the widths were.
    j.show();
    // One window goes through the three widths in turn, first shrinking from 1280 to 1000 and then
    // growing to 1600, so the columns must adapt in both directions and not just at the first
    // layout.
    for (const int largura : {1280, 1000, 1600}) {
        j.resize(largura, 640);
        // Lets the pending resize and layout events run, so that the section sizes measured next
        // belong to the new width and not to the previous one.
        QCoreApplication::processEvents();
        QTreeView* v = j.cxGridNotasFiscais->view();
        int soma = 0, maior = 0;
        QString maisLarga;
        for (int i = 0; i < j.cxGridNotasFiscais->columnCount(); ++i) {
            if (v->isColumnHidden(i)) continue;
            const ui::GridColumn* c = j.cxGridNotasFiscais->columns().value(i);
            const int w = v->header()->sectionSize(i);
            soma += w;
            EXPECT_TRUE(c->captionFits()) << largura << ": " << c->caption().toStdString();
            // The comparison is strict, so of two equally wide columns the leftmost is kept as the
            // widest.
            if (w > maior) {
                maior = w;
                maisLarga = c->caption();
            }
        }
        // Equality catches both faults at once: a smaller sum would leave an empty strip at the
        // right, a larger one would push columns out of view.
        EXPECT_EQ(soma, v->viewport()->width()) << largura;
        EXPECT_FALSE(v->horizontalScrollBar()->isVisible()) << largura;
        EXPECT_EQ(maisLarga, s("Razão Social")) << largura;
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_MultiCTe_%1.png").arg(largura)));
    }
}

// Both cases store the same partner load in transport and differ in SITUACAO_CANCELAMENTO alone,
// so that column by itself must decide between a live record and one treated as if it were not
// there.
TEST_F(JanelaMultiCTe, StoredSituationTurnsTheSendIntoAResendAndACancelledRecordCountsAsAbsent) {
    struct Caso {
        const char* cancelamento;
        const char* envio;
        const char* texto;
    };
    for (const Caso& c : {Caso{"E", "Reenvia", "Em Transporte"}, Caso{"C", "Envia", "Aguardando Envio"}}) {
        // The insert below uses the fixed id 1, so the row of the previous case has to go first.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, "
                               "PROTOCOLO_INTEGRACAO, SITUACAO_CARGA_MULTICTE, SITUACAO_CANCELAMENTO, MDFE_SITUACAO) "
                               "VALUES (1, 5120, 66120, 'EmTransporte', :C, 'A')"),
                {{QStringLiteral("C"), s(c.cancelamento)}});
        TF_MultiCTe& j = abre();
        EXPECT_EQ(j.btnEnviarNFe->text(), s(c.envio)) << c.cancelamento;
        EXPECT_EQ(j.btnResolveNFe->isEnabled(), QLatin1String(c.envio) == QLatin1String("Reenvia"));
        EXPECT_EQ(j.Q_Romaneio.fieldByName("DESCR_SIT_CARGA_MULTICTE").asString(), s(c.texto));
        // The same stored MDF-e situation opens the view button in case E and not in case C, so
        // the cancellation outranks it.
        EXPECT_EQ(j.btnVisualizaMDFe->isEnabled(), QLatin1String(c.cancelamento) == QLatin1String("E"));
        if (QLatin1String(c.cancelamento) == QLatin1String("C")) {
            EXPECT_EQ(coluna(j, "CTE_INTEGRADO"), (QStringList{s("NÃO"), s("NÃO"), s("NÃO")}))
                << "the items of a cancelled partner load are inactive";
        }
        delete janela_;
        janela_ = nullptr;
    }
}

TEST_F(JanelaMultiCTe, VehiclesComeFromTheFleetByCleanedPlate) {
    TF_MultiCTe& j = abre();
    // The vehicle query is opened by hand with the load number as its parameter, so its rows can
    // be checked without going through a send.
    j.Q_Veiculo.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), 5120}});
    QStringList linhas;
    for (j.Q_Veiculo.first(); !j.Q_Veiculo.eof(); j.Q_Veiculo.next()) {
        const auto f = [&](const char* c) { return j.Q_Veiculo.fieldByName(c).asString(); };
        linhas << QStringList{f("ORDEM"),
                              f("PLACA_VEICULO"),
                              f("TIPO_VEICULO"),
                              f("TIPO_RODADO"),
                              f("TIPO_CARROCERIA"),
                              f("CODIGO_MODELO_VEICULAR"),
                              f("TIPO_MODELO_VEICULAR_CARGA"),
                              f("DATA_AQUISICAO")}
                      .join(u'|');
    }
    // Each line follows the field order of the loop above. The truck comes first with vehicle type
    // 0 and the two trailers follow with type 1 in load order. Model 31 belongs to the truck and
    // 32 to both trailers, a difference that matters when the request's vehicle model is checked
    // further down.
    EXPECT_EQ(linhas, (QStringList{s("1|RDF1A23|0|3|0|31|4|14/03/2022"), s("2|RDF2B34|1|6|6|32|3|02/08/2021"),
                                   s("3|RDF3C45|1|6|2|32|3|20/01/2023")}))
        << "body '05' is 6";
    // A truck the fleet does not know still gives its row; a second trailer the fleet does not know gives none.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET PLACA_VEICULO = 'ZZZ9Z99', PLACA_CARRETA2 = 'YYY8Y88' "
                       "WHERE SEQUENCIAL_ROMANEIO = 5120"));
    // Closing and opening again runs the query against the changed plates; the rows already
    // fetched would still show the old ones.
    j.Q_Veiculo.close();
    j.Q_Veiculo.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), 5120}});
    linhas.clear();
    for (j.Q_Veiculo.first(); !j.Q_Veiculo.eof(); j.Q_Veiculo.next())
        linhas << j.Q_Veiculo.fieldByName("ORDEM").asString() + u'|' +
                      j.Q_Veiculo.fieldByName("PLACA_VEICULO").asString() + u'|' +
                      j.Q_Veiculo.fieldByName("TIPO_RODADO").asString() + u'|' +
                      j.Q_Veiculo.fieldByName("CODIGO_MODELO_VEICULAR").asString();
    // The unknown truck keeps row 1 with wheel type 0 and an empty model code. The known first
    // trailer is unchanged, and the unknown second trailer yields no row 3, so code reading this
    // query must cope with a truck without a model.
    EXPECT_EQ(linhas, (QStringList{s("1|ZZZ9Z99|0|"), s("2|RDF2B34|6|32")}));
}

TEST_F(JanelaMultiCTe, ItemsCarryTheirCargoTypeByConservation) {
    TF_MultiCTe& j = abre();
    j.Q_ItensNotaFiscal.open({{QStringLiteral("ID_NOTA_FISCAL"), 91020}});
    QStringList tipos;
    for (j.Q_ItensNotaFiscal.first(); !j.Q_ItensNotaFiscal.eof(); j.Q_ItensNotaFiscal.next())
        tipos << j.Q_ItensNotaFiscal.fieldByName("CODIGO_TIPO_CARGA").asString() + u' ' +
                     j.Q_ItensNotaFiscal.fieldByName("DESCRICAO_TIPO_CARGA").asString();
    EXPECT_EQ(tipos, (QStringList{s("1 RESFRIADO"), s("2 CONGELADO")}));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET CODIGO_TIPO_CONSERVACAO = NULL WHERE SEQUENCIAL_PRODUTO = 7020"));
    j.Q_ItensNotaFiscal.close();
    j.Q_ItensNotaFiscal.open({{QStringLiteral("ID_NOTA_FISCAL"), 91020}});
    // An open dataset stands on its first row, so no call to first is needed. That row is the item
    // of product 7020, whose conservation type was just removed: instead of an empty text it falls
    // back to the mixed cargo type.
    EXPECT_EQ(j.Q_ItensNotaFiscal.fieldByName("DESCRICAO_TIPO_CARGA").asString(), s("MISTA"));
}

// One configuration or invoice state that must stop a send, with the message the clerk should
// read.
struct CasoValidacao {
    // Becomes the last part of the test's name, so it must be unique within the list and hold
    // nothing but letters, digits and underscores, as GoogleTest requires.
    const char* nome;
    // Run once before the window opens. It spoils one condition of an otherwise valid demo load,
    // which ties the message to that condition.
    const char* sql;
    const char* mensagem;
};

// Adds the case parameter to the window fixture, so the parametrised test keeps the demo rows, the
// double and abre.
class ValidacaoEnvio : public JanelaMultiCTe, public ::testing::WithParamInterface<CasoValidacao> {};

TEST_P(ValidacaoEnvio, StopsBeforeAnythingIsSentWithItsMessageInRed) {
    db.exec(s(GetParam().sql));
    TF_MultiCTe& j = abre();
    ui::performClick(j.btnEnviarNFe);
    const QStringList linhas = j.RichProgresso->lines();
    // An assertion that ends the test, because the last line is addressed as size minus one below
    // and an empty pane would give index -1.
    ASSERT_FALSE(linhas.isEmpty());
    // The progress pane holds a heading that ends in an open bracket, a line break, the reason and
    // the closing bracket. Joining the lines with line breaks allows the two-line message to be
    // compared in one go, whatever was written before it.
    EXPECT_TRUE(linhas.join(u'\n').endsWith(s("Erro no envio da Carga. (\n") + s(GetParam().mensagem) + u')'))
        << linhas.join(u'\n').toStdString();
    EXPECT_EQ(j.RichProgresso->lineColor(int(linhas.size()) - 1), QColor(255, 0, 0));
    EXPECT_TRUE(parceiro.chamadas(QStringLiteral("AdicionarCarga")).isEmpty());
    EXPECT_TRUE(j.btnEnviarNFe->isEnabled()) << "the run gives the buttons back";
}

// Each case is reported under its own name, for example Casos/ValidacaoEnvio with the suffix
// /SemApi. The FilialZero case shows that a branch code of '0' counts as not configured, just like
// a missing value, and NotaPendente that one invoice in situation P out of three is enough to hold
// back the whole load.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacaoEnvio,
    ::testing::Values(
        CasoValidacao{"SemApi",
                      "UPDATE ZELTA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = NULL WHERE CODIGO_EMPRESA = 10",
                      "Processo abortado! É necessário configurar a API de Integração Multi CTe."},
        CasoValidacao{"FilialZero",
                      "UPDATE ZELTA_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = '0' WHERE CODIGO_EMPRESA = 10",
                      "Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe."},
        CasoValidacao{"SemToken", "UPDATE ZELTA_MAT.INTEGRACAO_API SET TOKEN = NULL WHERE ID_INTEGRACAO_API = 20",
                      "Processo abortado! É necessário configurar o Token de Integração Multi CTe na API MultiCTe."},
        CasoValidacao{
            "NotaPendente", "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 91022",
            "Existe(m) Nota(s) com a situação \"Em Processamento\". Para o envio do Multi CTe todas as notas deverão "
            "estar com a situação \"Autorizada\"."}),
    [](const auto& info) { return std::string(info.param.nome); });

// Codes 0 and 250 store the situation the double returns; 300 and -1 store nothing. The refused
// codes raise no exception out of AtualizarSituacaoCarga either, since one would end this test at
// the call.
TEST_F(JanelaMultiCTe, RefreshStoresTheSituationOnlyForAcceptedCodes) {
    struct Caso {
        int codigo;
        const char* esperado;
    };
    for (const Caso& c : {Caso{0, "AgNFe"}, Caso{250, "AgNFe"}, Caso{300, ""}, Caso{-1, ""}}) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        parceiro.caso(QStringLiteral("BuscarSituacaoCarga")).codigo = c.codigo;
        TF_MultiCTe& j = abre();
        j.AtualizarSituacaoCarga(66120);
        // MAX gives one row even when the table is empty. Its NULL then reads as an empty text,
        // which is what the refused cases expect.
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT MAX(SITUACAO_CARGA_MULTICTE) FROM ZELTA_VEN.ROMANEIO_MULTICTE")).toString(),
            s(c.esperado))
            << c.codigo;
        delete janela_;
        janela_ = nullptr;
    }
    // Looks at the last call of the loop, the one answered with -1. The request does not depend on
    // the reply, so it serves for checking what is sent.
    const QDomElement protocolo = parceiro.ultimaChamada(QStringLiteral("BuscarSituacaoCarga"))
                                      .operation.firstChildElement(QStringLiteral("protocolo"));
    ASSERT_FALSE(protocolo.isNull());
    EXPECT_EQ(protocolo.firstChildElement().localName(), s("protocoloIntegracaoCarga"));
    EXPECT_EQ(protocolo.firstChildElement().text(), s("66120"));
    EXPECT_TRUE(protocolo.firstChildElement().nextSiblingElement().isNull()) << "only the load's protocol";
}

// The elements of a request's load, by path, with their text.
QString texto(const QDomElement& e, const QString& caminho) {
    // Walks down the path one name at a time, taking the first child of that name, so a path
    // through a repeated element means its first occurrence. A missing step yields a null element
    // and every later step stays null, so the result is the marker "<ausente>". An element that
    // exists but is empty gives an empty text instead, and tests rely on telling the two apart.
    QDomElement atual = e;
    for (const QString& parte : caminho.split(u'/')) atual = atual.firstChildElement(parte);
    return atual.isNull() ? QStringLiteral("<ausente>") : atual.text();
}
// Returns the load element of a recorded AdicionarCarga request, or a null element if the request
// has none, in which case texto reports each path as absent.
QDomElement carga(const netdoubles::SoapCall& c) {
    return c.operation.firstChildElement(QStringLiteral("cargaIntegracao"));
}

TEST_F(JanelaMultiCTe, FirstSendSkipsTheIntegratedOrderAndClosesTheLoadWithTheLastOne) {
    TF_MultiCTe& j = abre();
    // The double answers with two protocols: 731904 for the load and 55213 for the order.
    // Different numbers let the checks below see that each lands in its own table.
    parceiro.caso(QStringLiteral("AdicionarCarga")).objeto = FakeMultiCTe::protocolos(731904, 55213);
    ui::performClick(j.btnEnviarNFe);
    const QList<netdoubles::SoapCall> envios = parceiro.chamadas(QStringLiteral("AdicionarCarga"));
    // Ends the test if the count is wrong, because the two requests are indexed below; the
    // progress pane is printed as it tells why a send stopped.
    ASSERT_EQ(envios.size(), 2) << j.RichProgresso->lines().join(u'\n').toStdString();
    // Remaining starts at 2: the integrated first row counts down to 1, so the second closes the load.
    EXPECT_EQ(texto(carga(envios[0]), QStringLiteral("FecharCargaAutomaticamente")), s("true"));
    // The flag goes out when the countdown stands at 1. For order 8121 it does; by order 8122 it
    // has reached 0, so the last request carries false.
    EXPECT_EQ(texto(carga(envios[1]), QStringLiteral("FecharCargaAutomaticamente")), s("false"));
    EXPECT_EQ(texto(carga(envios[0]), QStringLiteral("NumeroPedidoEmbarcador")), s("8121"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT PROTOCOLO_INTEGRACAO FROM ZELTA_VEN.ROMANEIO_MULTICTE")).toLongLong(),
              731904);
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO_CARGA_MULTICTE FROM ZELTA_VEN.ROMANEIO_MULTICTE")).toString(),
              s("AgNFe"))
        << "the refresh after the send";
    // One item row came with the demo for order 8120 and the send adds one for each of the two
    // orders it sent, which makes three.
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, INTEGRADO, PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA "
                               "FROM ZELTA_VEN.ITEM_MULTICTE ORDER BY SEQUENCIAL_PEDIDO"))
            .size(),
        3);
    EXPECT_EQ(db.value(QStringLiteral(
                           "SELECT PROTOCOLO_INTEGRACAO FROM ZELTA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 8122"))
                  .toLongLong(),
              55213);
    EXPECT_EQ(j.btnEnviarNFe->text(), s("Reenvia")) << "reloaded with the stored situation";
    // One finished row per sent invoice, keyed by the invoice id. Invoice 91020 has no row because
    // its order was already integrated and skipped.
    EXPECT_EQ(logs(),
              s("AdicionarCarga|91021|Integração Concluída|0|Adicionar Cargar: Romaneio(5120) Nota Fiscal (12481) "
                "Protocolo Integracao (55213)\n"
                "AdicionarCarga|91022|Integração Concluída|0|Adicionar Cargar: Romaneio(5120) Nota Fiscal (12482) "
                "Protocolo Integracao (55213)"));
}

// The clerk clicks the grid while each invoice is sent (every repaint of the
// log): the grid is locked during the run, and even a cursor moved under it
// changes neither what goes to the partner nor what is stored for each invoice.
TEST_F(JanelaMultiCTe, AGridClickDuringTheSendChangesNeitherTheRequestsNorWhatIsStored) {
    TF_MultiCTe& j = abre();
    parceiro.caso(QStringLiteral("AdicionarCarga")).objeto = FakeMultiCTe::protocolos(731904, 55213);
    int cliques = 0;
    bool gradeAberta = false;
    QTimer clerk;
    // A zero interval fires each time the event loop gets a turn. The click handler runs
    // synchronously, so ticks reach the lambda during the send just when the window processes
    // events itself, as it does when it repaints its log.
    clerk.setInterval(0);
    QObject::connect(&clerk, &QTimer::timeout, &j, [&] {
        // The send button is disabled for the length of a run, so its state tells whether a send
        // is under way. Ticks before or after the run must not count.
        if (j.btnEnviarNFe->isEnabled()) return; // not running
        ++cliques;
        // Latches true if the grid was open to clicks at any tick, so a single unlocked moment in
        // the run is enough to fail the check below.
        gradeAberta = gradeAberta || j.cxGridNotasFiscais->isEnabled();
        // Moves the dataset cursor directly, since a disabled grid would swallow a real click.
        // Code that read the current row after such a tick would find order 8122 in place of the
        // one being sent.
        j.Q_NotasFiscais.last(); // where a click on the last row puts the grid
    });
    clerk.start();
    ui::performClick(j.btnEnviarNFe);
    clerk.stop();
    // Guards the meaning of the test: with no tick during the run, the checks that follow would
    // pass without having tried anything.
    EXPECT_GT(cliques, 0) << "the clicks arrived while the send ran";
    EXPECT_FALSE(gradeAberta) << "the grid takes no click while an action runs";
    EXPECT_TRUE(j.cxGridNotasFiscais->isEnabled()) << "and takes them again after it";
    const QList<netdoubles::SoapCall> envios = parceiro.chamadas(QStringLiteral("AdicionarCarga"));
    ASSERT_EQ(envios.size(), 2) << j.RichProgresso->lines().join(u'\n').toStdString();
    EXPECT_EQ(texto(carga(envios[0]), QStringLiteral("NumeroPedidoEmbarcador")), s("8121"));
    EXPECT_EQ(texto(carga(envios[1]), QStringLiteral("NumeroPedidoEmbarcador")), s("8122"));
    // render writes columns separated by bars, rows by semicolons and a NULL as the word NULL.
    // Each order must hold its protocol and an empty SITUACAO_ENVIO, which means that nothing is
    // owed for it.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, PROTOCOLO_INTEGRACAO, SITUACAO_ENVIO "
                                            "FROM ZELTA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO IN (8121, 8122) "
                                            "ORDER BY SEQUENCIAL_PEDIDO"))),
              s("8121|55213|NULL;8122|55213|NULL"));
    EXPECT_EQ(logs(),
              s("AdicionarCarga|91021|Integração Concluída|0|Adicionar Cargar: Romaneio(5120) Nota Fiscal (12481) "
                "Protocolo Integracao (55213)\n"
                "AdicionarCarga|91022|Integração Concluída|0|Adicionar Cargar: Romaneio(5120) Nota Fiscal (12482) "
                "Protocolo Integracao (55213)"));
}

// The partner accepts order 8121 but its record fails: no success is told,
// the order stays owed (committed before the call), and the next send
// resolves it with the partner and stores its protocols.
TEST_F(JanelaMultiCTe, AnAcceptedSendWhoseRecordFailsStaysOwedAndTheNextSendResolvesIt) {
    // Captured by reference in the trigger, so setting it to false later lifts the failure while
    // the trigger stays registered.
    bool falha = true;
    db::oracompat::TableTrigger t;
    t.name = QStringLiteral("PROVA_ITEM_MULTICTE_FALHA");
    t.table = QStringLiteral("ZELTA_VEN.ITEM_MULTICTE");
    // Both events are covered because the protocol may arrive with a new item row or with a change
    // to one that is already there.
    t.events = db::oracompat::TriggerCall::Insert | db::oracompat::TriggerCall::Update;
    t.columns = {QStringLiteral("PROTOCOLO_INTEGRACAO")};
    t.body = [&falha](db::oracompat::TriggerCall& c) {
        // Fails only writes that carry a protocol. The row that marks the order as owed is written
        // before the call with a NULL protocol and passes; the record of the accepted reply comes
        // afterwards with 55213 and is refused. That reproduces the gap between the partner's
        // acceptance and the local record.
        if (falha && !c.newValue(QStringLiteral("PROTOCOLO_INTEGRACAO")).isNull())
            throw db::DatabaseError(QStringLiteral("ORA-20001: Falha ao gravar o item."), 20001);
    };
    db.routines().addTrigger(t);
    const QString item = QStringLiteral("SELECT PROTOCOLO_INTEGRACAO, SITUACAO_ENVIO FROM ZELTA_VEN.ITEM_MULTICTE "
                                        "WHERE SEQUENCIAL_PEDIDO = 8121 AND SEQUENCIAL_ROMANEIO = 5120");
    TF_MultiCTe& j = abre();
    parceiro.caso(QStringLiteral("AdicionarCarga")).objeto = FakeMultiCTe::protocolos(731904, 55213);
    ui::performClick(j.btnEnviarNFe);
    const QString log = j.RichProgresso->lines().join(u'\n');
    EXPECT_FALSE(log.contains(s("adicionada a carga com sucesso"))) << log.toStdString();
    EXPECT_TRUE(log.contains(s("O Multi CTe aceitou a NFe: 12481 (Protocolo Integracao 55213), mas a gravação do "
                               "envio falhou")))
        << log.toStdString();
    // The mark P without a protocol is what survives the failed record. It was committed before
    // the call, so rolling back the record does not remove it, and the next run can see that the
    // partner may already hold this order.
    EXPECT_EQ(render(db.rows(item)), s("NULL|P")) << "what the partner holds is owed";
    EXPECT_EQ(parceiro.chamadas(QStringLiteral("AdicionarCarga")).size(), 1) << "the run stopped at the failure";

    falha = false;
    // The same window is clicked again without being reopened, so it must have picked up the owed
    // order from its own reload after the failed run.
    ui::performClick(j.btnEnviarNFe);
    const QString depois = j.RichProgresso->lines().join(u'\n');
    EXPECT_TRUE(depois.contains(s("Resolvendo com o Multi CTe o envio pendente da NFe: 12481"))) << depois.toStdString();
    EXPECT_TRUE(depois.contains(s("NFe: 12481 adicionada a carga com sucesso!"))) << depois.toStdString();
    // The protocol is stored and the owed mark is cleared together; a later run then has nothing
    // left to resolve for this order.
    EXPECT_EQ(render(db.rows(item)), s("55213|NULL"));
    // The same order again, which the partner knows by its load and order numbers.
    QStringList pedidos;
    for (const netdoubles::SoapCall& c : parceiro.chamadas(QStringLiteral("AdicionarCarga")))
        pedidos << texto(carga(c), QStringLiteral("NumeroPedidoEmbarcador"));
    // One request in the failed run and one in the next. Resolving is itself the repeated send, so
    // the second run must not add a third request for the order.
    EXPECT_EQ(pedidos.count(s("8121")), 2) << pedidos.join(u',').toStdString();
}

// A refusal in the partner's words, or a fault, leaves nothing owed: a new
// order gets no item row, an existing one is left as it was, and the next send
// goes as a new one and is stored once.
TEST_F(JanelaMultiCTe, ARefusalOrAFaultOwesNothingAndTheNextSendIsStoredOnce) {
    const QString item = QStringLiteral("SELECT PROTOCOLO_INTEGRACAO, SITUACAO_ENVIO FROM ZELTA_VEN.ITEM_MULTICTE "
                                        "WHERE SEQUENCIAL_PEDIDO = 8121 AND SEQUENCIAL_ROMANEIO = 5120");
    TF_MultiCTe& j = abre();
    // A reference to the double's stored reply, so each assignment below changes how the following
    // calls are answered. Fields not touched keep their values between the runs.
    FakeMultiCTe::Caso& adiciona = parceiro.caso(QStringLiteral("AdicionarCarga"));
    adiciona.objeto = FakeMultiCTe::protocolos(731904, 55213);
    adiciona.status = false;
    adiciona.codigo = 300;
    adiciona.mensagem = QStringLiteral("Carga bloqueada para integração");
    ui::performClick(j.btnEnviarNFe);
    EXPECT_TRUE(j.RichProgresso->lines().join(u'\n').contains(QStringLiteral("Carga bloqueada para integração")))
        << j.RichProgresso->lines().join(u'\n').toStdString();
    // The mark of an owed order is written before the call, so after a refusal it has to be taken
    // back. A row left here would make the next send look for an order the partner never took.
    EXPECT_TRUE(db.rows(item).isEmpty()) << render(db.rows(item)).toStdString();

    adiciona.status = true;
    adiciona.codigo = 200;
    adiciona.mensagem = QStringLiteral("Sucesso");
    // The fault meets the load's first order, whose item row is already there: it is left as it was.
    const QString existente = QStringLiteral("SELECT SEQUENCIAL_PEDIDO, PROTOCOLO_INTEGRACAO, SITUACAO_ENVIO FROM "
                                             "ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = 9001");
    // Taken after the refused run and just before the fault, so the comparison afterwards shows
    // the effect of the faulty call alone.
    const QString antes = render(db.rows(existente));
    // A non-empty text makes the double answer with a SOAP fault in place of a normal reply, so
    // this run has no return code or message to judge.
    adiciona.falha = QStringLiteral("Falha interna do serviço");
    ui::performClick(j.btnEnviarNFe);
    EXPECT_EQ(render(db.rows(existente)), antes);
    EXPECT_TRUE(j.RichProgresso->lines().join(u'\n').contains(QStringLiteral("Falha interna do serviço")))
        << j.RichProgresso->lines().join(u'\n').toStdString();
    EXPECT_TRUE(db.rows(item).isEmpty()) << render(db.rows(item)).toStdString();

    adiciona.falha.clear();
    ui::performClick(j.btnEnviarNFe);
    EXPECT_EQ(render(db.rows(item)), s("55213|NULL")) << j.RichProgresso->lines().join(u'\n').toStdString();
    QStringList pedidos;
    for (const netdoubles::SoapCall& c : parceiro.chamadas(QStringLiteral("AdicionarCarga")))
        pedidos << texto(carga(c), QStringLiteral("NumeroPedidoEmbarcador"));
    // The refused run asked once for order 8121, the run with the fault stopped earlier at the
    // load's first order, and the last run asked again: two requests in all, with one stored row
    // as the result.
    EXPECT_EQ(pedidos.count(s("8121")), 2) << pedidos.join(u',').toStdString();
}

TEST_F(JanelaMultiCTe, ClosingRuleCases) {
    struct Caso {
        const char* nome;
        const char* preparo;
        QStringList fechamentos; // FecharCargaAutomaticamente of each call, in order
        // Tells whether the load's protocol ends up stored. In these cases it is stored when one
        // of the requests carried the closing flag and not otherwise.
        bool protocoloGuardado;
    };
    // The countdown starts at the number of invoices not integrated, and a request closes the load
    // when it stands at 1. None integrated: 3, 2, 1 gives false, false, true. First integrated: it
    // starts at 2 and the skipped row brings it to 1, so the next request closes and the last one,
    // at 0, does not. With the middle one cancelled it goes 3, 2, then still 2 for the last
    // invoice, and 1 is not reached.
    const Caso casos[] = {
        {"nenhuma integrada", "UPDATE ZELTA_VEN.ITEM_MULTICTE SET INTEGRADO = 0",
         {s("false"), s("false"), s("true")}, true},
        {"primeira integrada", "UPDATE ZELTA_VEN.ITEM_MULTICTE SET INTEGRADO = 1", {s("true"), s("false")}, true},
        // A cancelled invoice not integrated counts in the total but never counts down: nothing closes.
        {"cancelada no meio", "BEGIN UPDATE ZELTA_VEN.ITEM_MULTICTE SET INTEGRADO = 0; "
                              "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 91021; END;",
         {s("false"), s("false")}, false},
    };
    for (const Caso& c : casos) {
        // The four statements reset what the previous case left behind before the next one
        // prepares its own state. Item 9001 is kept on purpose, because the prepared statements
        // set its INTEGRADO flag, and without the deletion of the other items they would change
        // those as well.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE <> 9001"));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A'"));
        db.exec(s(c.preparo));
        // The double keeps recording across windows, so the calls of the previous case would
        // otherwise be counted with this one.
        parceiro.service().clearRequests();
        TF_MultiCTe& j = abre();
        ui::performClick(j.btnEnviarNFe);
        QStringList fechamentos;
        for (const netdoubles::SoapCall& e : parceiro.chamadas(QStringLiteral("AdicionarCarga")))
            fechamentos << texto(carga(e), QStringLiteral("FecharCargaAutomaticamente"));
        EXPECT_EQ(fechamentos, c.fechamentos) << c.nome;
        // COUNT of a column skips NULLs. A load row that holds a situation but no protocol
        // therefore counts as 0, which is the state expected when nothing closed.
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(PROTOCOLO_INTEGRACAO) FROM ZELTA_VEN.ROMANEIO_MULTICTE")).toInt(),
                  c.protocoloGuardado ? 1 : 0)
            << c.nome;
        delete janela_;
        janela_ = nullptr;
    }
}

// Recipient and sender use opposite defaults. For the recipient, F is a natural person and J, E or
// a missing type a legal one, with E and a missing type also marked as abroad. For the sender J is
// a legal person, and both F and a missing type give a natural one.
TEST_F(JanelaMultiCTe, PersonTypesOfRecipientAndSender) {
    struct Caso {
        const char* destinatario;
        const char* tipo;
        const char* exterior;
        const char* remetente;
        const char* tipoRemetente;
    };
    for (const Caso& c : {Caso{"F", "Fisica", "false", "J", "Juridica"}, Caso{"J", "Juridica", "false", "F", "Fisica"},
                          Caso{"E", "Juridica", "true", "", "Fisica"}, Caso{"", "Juridica", "true", "J", "Juridica"}}) {
        // Removing the new items and the load row puts the window back to a first send. Order 8120
        // is then skipped as integrated, and the first request is again the one for order 8121,
        // whose recipient is entity 2021.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE <> 9001"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        // An empty case text is bound as a null value, so the column really becomes NULL and the
        // case tests a missing type.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET TIPO_ENTIDADE = :T WHERE ID_ENTIDADE = 2021"),
                {{QStringLiteral("T"), *c.destinatario ? QVariant(s(c.destinatario)) : QVariant()}});
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET TIPO_PESSOA = :T WHERE CODIGO_EMPRESA = 10"),
                {{QStringLiteral("T"), *c.remetente ? QVariant(s(c.remetente)) : QVariant()}});
        parceiro.service().clearRequests();
        TF_MultiCTe& j = abre();
        ui::performClick(j.btnEnviarNFe);
        // value(0) gives an empty call when nothing was sent, so the checks below fail with
        // "<ausente>" instead of reading past the end of the list.
        const QDomElement e = carga(parceiro.chamadas(QStringLiteral("AdicionarCarga")).value(0));
        EXPECT_EQ(texto(e, QStringLiteral("Destinatario/TipoPessoa")), s(c.tipo)) << c.destinatario;
        EXPECT_EQ(texto(e, QStringLiteral("Destinatario/ClienteExterior")), s(c.exterior)) << c.destinatario;
        EXPECT_EQ(texto(e, QStringLiteral("Remetente/TipoPessoa")), s(c.tipoRemetente)) << c.remetente;
        delete janela_;
        janela_ = nullptr;
    }
}

TEST_F(JanelaMultiCTe, ResendSendsEveryAuthorisedInvoiceAndPutsTheirHandOverBack) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, "
                       "PROTOCOLO_INTEGRACAO, SITUACAO_CARGA_MULTICTE) VALUES (1, 5120, 66120, 'AgNFe')"));
    TF_MultiCTe& j = abre();
    ASSERT_EQ(j.btnEnviarNFe->text(), s("Reenvia"));
    ui::performClick(j.btnEnviarNFe);
    const QList<netdoubles::SoapCall> envios = parceiro.chamadas(QStringLiteral("AdicionarCarga"));
    // Order 8120 goes out too, although its item is marked as integrated: a resend does not skip
    // it as a first send does.
    ASSERT_EQ(envios.size(), 3);
    // The countdown still starts at the 2 invoices that were not integrated when the window
    // loaded. The first request goes out at 2, the second at 1 and so closes the load, the third
    // at 0. Sending the integrated order again does not raise the starting number.
    EXPECT_EQ(texto(carga(envios[1]), QStringLiteral("FecharCargaAutomaticamente")), s("true"))
        << "the closing rule is unchanged";
    // The resend clears the integrated flag, so a later hand-over uploads and links this invoice's
    // XML again.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT INTEGRADO FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = 9001")).toInt(),
        0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_MULTICTE")).toInt(), 3)
        << "the item row is edited";
}

TEST_F(JanelaMultiCTe, TheRequestCarriesTheInvoiceItsPeopleAndTheTruckWithBothTrailers) {
    TF_MultiCTe& j = abre();
    ui::performClick(j.btnEnviarNFe);
    const QList<netdoubles::SoapCall> envios = parceiro.chamadas(QStringLiteral("AdicionarCarga"));
    ASSERT_EQ(envios.size(), 2);
    // The second request belongs to order 8122, the last of the load: delivery order 1 and a legal
    // person as recipient.
    const QDomElement c = carga(envios[1]);
    struct Campo {
        const char* caminho;
        const char* valor;
    };
    // Each path is compared as text, so the decimals must arrive with a point and without padding.
    // Paths through repeated elements reach the first one, here the first trailer. The vehicle
    // model in the request is 32, that of the trailers, while the truck's own model in the fleet
    // is 31.
    for (const Campo& f : {
             Campo{"NumeroCarga", "5120"},
             Campo{"PesoBruto", "738.061"},
             Campo{"PesoLiquido", "702.418"},
             Campo{"Distancia", "232.5"},
             Campo{"OrdemEntrega", "1"},
             Campo{"TipoPagamento", "Pago"},
             Campo{"TipoTomador", "Remetente"},
             Campo{"Filial/CodigoIntegracao", "0104"},
             Campo{"Destinatario/RazaoSocial", "Casa de Carnes Boi Dourado Ltda"},
             Campo{"Destinatario/TipoPessoa", "Juridica"},
             Campo{"Destinatario/ClienteExterior", "false"},
             Campo{"Destinatario/Endereco/Cidade/IBGE", "5003702"},
             Campo{"Remetente/AtualizarEnderecoPessoa", "true"},
             Campo{"Remetente/CodigoAtividade", "2"},
             Campo{"Remetente/Endereco/Cidade/Descricao", "Campo Grande"},
             Campo{"TransportadoraEmitente/LiberacaoParaPagamentoAutomatico", "true"},
             Campo{"TransportadoraEmitente/RNTRC", "04518732"},
             Campo{"Motoristas/Motorista/CPF", "418.209.736-05"},
             Campo{"TipoOperacao/CodigoIntegracao", "VENDA-REF"},
             Campo{"TipoCargaEmbarcador/Descricao", "CONGELADO"},
             Campo{"Produtos/Produto/ValorUnitario", "13.7737"},
             Campo{"Produtos/Produto/Quantidade", "702.418"},
             Campo{"Produtos/Produto/PesoUnitario", "1.043"},
             Campo{"Produtos/Produto/ProdutoLotes", ""},
             Campo{"Veiculo/Placa", "RDF1A23"},
             Campo{"Veiculo/TipoPropriedadeVeiculo", "Terceiros"},
             Campo{"Veiculo/ModeloVeicular/CodigoIntegracao", "32"},
             Campo{"Veiculo/ModeloVeicular/TipoModeloVeicular", "Reboque"},
             Campo{"ModeloVeicular/CodigoIntegracao", "32"},
             Campo{"Veiculo/Reboques/Veiculo/Placa", "RDF2B34"},
             Campo{"Veiculo/Reboques/Veiculo/TipoCarroceria", "Sider"},
         })
        EXPECT_EQ(texto(c, s(f.caminho)), s(f.valor)) << f.caminho;
    int produtos = 0;
    for (QDomElement p = c.firstChildElement(QStringLiteral("Produtos")).firstChildElement(); !p.isNull();
         p = p.nextSiblingElement())
        ++produtos;
    EXPECT_EQ(produtos, 1) << "only this invoice's items";
    const QDomElement reboques =
        c.firstChildElement(QStringLiteral("Veiculo")).firstChildElement(QStringLiteral("Reboques"));
    QStringList placas;
    // The table above could reach the first trailer alone, so the list is walked here to show that
    // both are sent and in their order on the load.
    for (QDomElement v = reboques.firstChildElement(); !v.isNull(); v = v.nextSiblingElement())
        placas << texto(v, QStringLiteral("Placa"));
    EXPECT_EQ(placas, (QStringList{s("RDF2B34"), s("RDF3C45")}));
    // The first request goes to another recipient, a natural person, so the type is worked out
    // anew for each invoice.
    EXPECT_EQ(texto(carga(envios[0]), QStringLiteral("Destinatario/TipoPessoa")), s("Fisica"));
}

TEST_F(JanelaMultiCTe, ALoadWithoutTruckOrDriverOrItemsLeavesThemOut) {
    // Everything is taken away at once: the truck, the driver, the items of one invoice and the
    // home country of its recipient. The send must still go through for both orders, leaving out
    // what it does not have.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET PLACA_VEICULO = NULL, CODIGO_MOTORISTA = NULL WHERE "
                       "SEQUENCIAL_ROMANEIO = 5120"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = 91021"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'E' WHERE ID_ENTIDADE = 2021"));
    TF_MultiCTe& j = abre();
    ui::performClick(j.btnEnviarNFe);
    const QList<netdoubles::SoapCall> envios = parceiro.chamadas(QStringLiteral("AdicionarCarga"));
    ASSERT_EQ(envios.size(), 2);
    const QDomElement c = carga(envios[0]);
    // These three elements must be missing altogether, not present and empty; the marker returned
    // by texto keeps the two apart.
    EXPECT_EQ(texto(c, QStringLiteral("Veiculo")), s("<ausente>"));
    EXPECT_EQ(texto(c, QStringLiteral("ModeloVeicular")), s("<ausente>"));
    EXPECT_EQ(texto(c, QStringLiteral("Motoristas")), s("<ausente>"));
    EXPECT_FALSE(c.firstChildElement(QStringLiteral("Produtos")).isNull()) << "an empty list is still assigned";
    EXPECT_TRUE(c.firstChildElement(QStringLiteral("Produtos")).firstChildElement().isNull());
    // The cargo type is handled the other way: with no item to take it from, its element is still
    // sent, with an empty code.
    EXPECT_EQ(texto(c, QStringLiteral("TipoCargaEmbarcador/CodigoIntegracao")), s(""));
    EXPECT_EQ(texto(c, QStringLiteral("Destinatario/TipoPessoa")), s("Juridica")) << "abroad";
    EXPECT_EQ(texto(c, QStringLiteral("Destinatario/ClienteExterior")), s("true"));
}

// The edges of the accepted range: 200 to 299 and the single code 500 are taken as success. Its
// neighbours 199, 300 and 501 are refusals, as is 400. Widening the test to a plain upper limit
// would let 300 or 400 through.
TEST_F(JanelaMultiCTe, AcceptedCodesOfTheSend) {
    struct Caso {
        int codigo;
        bool aceito;
    };
    for (const Caso& c : {Caso{200, true}, Caso{299, true}, Caso{500, true}, Caso{199, false}, Caso{300, false},
                          Caso{400, false}, Caso{501, false}}) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE <> 9001"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        parceiro.caso(QStringLiteral("AdicionarCarga")).codigo = c.codigo;
        parceiro.caso(QStringLiteral("AdicionarCarga")).mensagem = QStringLiteral("Pedido 8121 recusado");
        TF_MultiCTe& j = abre();
        ui::performClick(j.btnEnviarNFe);
        // Accepted means the demo item plus one row for each of the two orders sent. After a
        // refusal just the demo item remains.
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_MULTICTE")).toInt(), c.aceito ? 3 : 1)
            << c.codigo;
        if (!c.aceito) {
            EXPECT_TRUE(j.RichProgresso->lines().join(u'\n').endsWith(
                QStringLiteral("Código Retorno: %1 Mensagem: Pedido 8121 recusado)").arg(c.codigo)));
            // There is a single row although two orders were due, because the refusal of the first
            // ended the run. The pending row carries resolve flag 1, and its identifier has no
            // protocol since the partner gave none.
            EXPECT_EQ(logs(),
                      QStringLiteral("AdicionarCarga|91021|Integração Pendente|1|Adicionar Cargar: Romaneio(5120) Nota "
                                     "Fiscal (12481) )"))
                << logs().toStdString() << j.RichProgresso->lines().join(u'\n').toStdString();
        }
        delete janela_;
        janela_ = nullptr;
    }
}

TEST_F(JanelaMultiCTe, AFailureOnTheSecondOfThreeKeepsTheFirstAndStillRefreshesAndReloads) {
    // With no item rows left, none of the three invoices counts as integrated, so all three are
    // due and the failing second one has neighbours on both sides.
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_MULTICTE"));
    TF_MultiCTe& j = abre();
    // The partner fails on the second order only.
    parceiro.caso(QStringLiteral("AdicionarCarga")).falha = QStringLiteral("Serviço indisponível");
    // The fault applies to the second call alone, so the first order is answered normally and its
    // row can be checked after the run stops.
    parceiro.caso(QStringLiteral("AdicionarCarga")).naChamada = 2;
    ui::performClick(j.btnEnviarNFe);
    EXPECT_EQ(parceiro.chamadas(QStringLiteral("AdicionarCarga")).size(), 2) << "the third is not sent";
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_MULTICTE")).toInt(), 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG")).toInt(), 1)
        << "no log for a fault";
    EXPECT_TRUE(j.RichProgresso->lines().join(u'\n').contains(QStringLiteral("Serviço indisponível")));
    // A failed send does not end the work: the situation is still asked for once, as the first
    // order is already with the partner.
    EXPECT_EQ(parceiro.chamadas(QStringLiteral("BuscarSituacaoCarga")).size(), 1) << "the refresh still runs";
    // Just the sent order has an item, so two of the three rows show an empty id. Seeing that in
    // the grid proves it was read again after the failure.
    EXPECT_EQ(coluna(j, "ID_ITEM_MULTICTE").count(QString()), 2) << "reloaded";
}

TEST_F(JanelaMultiCTe, ARefusedConnectionStopsTheSendInRedWithoutLogAndLeavesTheSituation) {
    // A port nothing listens on: the workstation's own address, port 1.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:1/MultiCTe' WHERE ID_INTEGRACAO_API = 20"));
    TF_MultiCTe& j = abre();
    ui::performClick(j.btnEnviarNFe);
    const QStringList linhas = j.RichProgresso->lines();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.join(u'\n').contains(QStringLiteral("Erro no envio da Carga. (")));
    EXPECT_EQ(j.RichProgresso->lineColor(int(linhas.size()) - 1), QColor(255, 0, 0));
    // With no connection there is no reply to judge, so no log row is written, unlike a refusal by
    // the partner, which leaves a pending one.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG")).toInt(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO_MULTICTE")).toInt(), 0)
        << "the failed refresh stores nothing";
    // No load row was stored, so the button still offers a first send after the reload.
    EXPECT_EQ(j.btnEnviarNFe->text(), s("Envia"));
    EXPECT_TRUE(j.btnEnviarNFe->isEnabled());
}

TEST_F(JanelaMultiCTe, AnAcceptedReplyWithoutProtocolsStopsNamingTheInvoice) {
    // The double accepts the order but leaves the object with the protocols out of its reply.
    parceiro.caso(QStringLiteral("AdicionarCarga")).semObjeto = true;
    TF_MultiCTe& j = abre();
    ui::performClick(j.btnEnviarNFe);
    EXPECT_TRUE(j.RichProgresso->lines().join(u'\n').contains(QStringLiteral("12481")));
    // The run stops at the first invoice. Going on to the next would send orders while the
    // protocols of this one are unknown.
    EXPECT_EQ(parceiro.chamadas(QStringLiteral("AdicionarCarga")).size(), 1);
    // The partner took the order: it stays owed, without protocols, for the next send to resolve.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, PROTOCOLO_INTEGRACAO, SITUACAO_ENVIO FROM "
                                            "ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE <> 9001"))),
              s("8121|NULL|P"));
}

TEST_F(JanelaMultiCTe, TheStoredRequestHidesTheTokenThatTheWireCarries) {
    TF_MultiCTe& j = abre();
    ui::performClick(j.btnEnviarNFe);
    // The raw body as it reached the double, to be set against the copy kept in the log: the token
    // has to be in the first and absent from the second.
    const QByteArray enviado = parceiro.corpos(QStringLiteral("AdicionarCarga")).value(0);
    EXPECT_TRUE(enviado.contains(parceiro.token().toUtf8()));
    // MIN is used here to get one value out of several log rows.
    const QString guardado =
        db.value(QStringLiteral("SELECT MIN(JSON_ENVIO) FROM ZELTA_MAT.INTEGRACAO_LOG")).toString();
    EXPECT_FALSE(guardado.contains(parceiro.token()));
    EXPECT_TRUE(guardado.contains(QStringLiteral("AdicionarCarga")));
    // The reply is stored next to the request. The number is the load protocol the double returns
    // by default, as this test sets no reply.
    EXPECT_TRUE(db.value(QStringLiteral("SELECT MIN(JSON_RETORNO) FROM ZELTA_MAT.INTEGRACAO_LOG"))
                    .toString()
                    .contains(QStringLiteral("731904")));
}

TEST_F(JanelaMultiCTe, ATokenWithMarkupIsMaskedInTheCopyAndTheBodyTokensStayReadable) {
    // Holds the five characters that XML treats specially. In the request the token therefore
    // appears in escaped form, so a search for the plain text alone would not find it and the copy
    // would keep it.
    const QString segredo = s("a&b<c>\"d'e");
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET TOKEN = :T WHERE ID_INTEGRACAO_API = 20"),
            {{QStringLiteral("T"), segredo}});
    TF_MultiCTe& j = abre();
    try {
        (void)j.EnviarXMLNFe(91020, 8120);
    } catch (const Exception&) {
        // The double refuses the unknown token; the copy was made before the post.
    }
    // FXMLRequest is filled before the request is posted, so it can be read here even though the
    // call raised an exception.
    const QString copia = QString::fromUtf8(j.FXMLRequest);
    EXPECT_TRUE(copia.contains(QStringLiteral("********"))) << copia.toStdString();
    // Checks the escaped form up to the closing bracket and stops before the quotes, which need
    // not be escaped in element text.
    EXPECT_FALSE(copia.contains(s("a&amp;b&lt;c&gt;")));
    EXPECT_FALSE(copia.contains(segredo));
    EXPECT_TRUE(copia.contains(QStringLiteral("arquivo")));
}

TEST_F(JanelaMultiCTe, LogKeepsOnePendingRowPerKeyAndResourceUntilASuccess) {
    TF_MultiCTe& j = abre();
    // The request and the reply are fields the log routine reads, not arguments. Setting them
    // directly allows it to be tested without any call to the partner.
    j.FXMLRequest = QByteArray("<req/>");
    j.FXMLResponse.clear();
    const QString rec = QStringLiteral("AdicionarCarga");
    j.GravarLogIntegracao(rec, QStringLiteral("91021"), QStringLiteral("a"), QStringLiteral("400 - x"), 1);
    j.GravarLogIntegracao(rec, QStringLiteral("91021"), QStringLiteral("b"), QStringLiteral("401 - y"), 1);
    // The second failure for the same key and resource replaced the first, so the row shows the
    // identifier b and there is still one row.
    EXPECT_EQ(logs(), s("AdicionarCarga|91021|Integração Pendente|1|b"));
    j.GravarLogIntegracao(rec, QStringLiteral("91021"), QStringLiteral("c"), QStringLiteral("200 - ok"), 0);
    j.GravarLogIntegracao(rec, QStringLiteral("91021"), QStringLiteral("d"), QStringLiteral("200 - ok"), 0);
    // The success c turned the pending row into a finished one. With nothing pending any more, the
    // success d was added as a row of its own; finished rows are not overwritten.
    EXPECT_EQ(logs(),
              s("AdicionarCarga|91021|Integração Concluída|0|c\nAdicionarCarga|91021|Integração Concluída|0|d"));
    // The reply was cleared above, and the column then holds a single blank rather than nothing.
    EXPECT_EQ(db.value(QStringLiteral("SELECT MIN(JSON_RETORNO) FROM ZELTA_MAT.INTEGRACAO_LOG")).toString(), s(" "));
    EXPECT_FALSE(db.value(QStringLiteral("SELECT MIN(DATA_CRIACAO_LOG) FROM ZELTA_MAT.INTEGRACAO_LOG")).isNull());
    // A resource registered in lower case is found; a missing one is reported in red, never raised.
    j.GravarLogIntegracao(QStringLiteral("EnviarArquivoXMLNFe"), QStringLiteral("1"), QStringLiteral("e"),
                          QStringLiteral("0 - ok"), 0);
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO = 206"))
            .toInt(),
        1);
    j.GravarLogIntegracao(QStringLiteral("CancelarTudo"), QStringLiteral("1"), QStringLiteral("f"),
                          QStringLiteral("0 - ok"), 0);
    EXPECT_TRUE(j.RichProgresso->lines().join(u'\n').contains(s(
        "Não foi possível gerar log do recurso:CancelarTudo. Verifique se está cadastrado no Console de Integração.")));
}

TEST(TextoParaStreamBody, WritesUtf16LittleEndianWithoutMark) {
    // Two bytes per character, low byte first: "ab" becomes 61 00 62 00. The length 4 is given
    // explicitly because the literal contains zero bytes, at the first of which QByteArray would
    // otherwise stop.
    EXPECT_EQ(TF_MultiCTe::TextoParaStreamBody(QStringLiteral("ab")), QByteArray("\x61\x00\x62\x00", 4));
    // A character outside ASCII tells UTF-16 from UTF-8: U+00C1 gives C1 00, where UTF-8 would
    // give C3 81.
    EXPECT_EQ(TF_MultiCTe::TextoParaStreamBody(s("Á")), QByteArray("\xC1\x00", 2));
    EXPECT_TRUE(TF_MultiCTe::TextoParaStreamBody(QString()).isEmpty());
}

TEST(TextoXmlNFe, DecodesByTheDeclaredEncoding) {
    struct Caso {
        QByteArray arquivo;
        const char* texto;
    };
    // The same word in two encodings: the first letter is C3 81 in UTF-8 and the single byte C1 in
    // ISO-8859-1. Without a declaration the bytes are read as UTF-8, the default of XML. The
    // declaration itself comes back unchanged, so the decoded text may still name ISO-8859-1. The
    // hex escapes end before the letter g; a letter from a to f there would be read as part of the
    // byte.
    for (const Caso& c : {Caso{QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><x>\xC3\x81gua</x>"),
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x>Água</x>"},
                          Caso{QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><x>\xC1gua</x>"),
                               "<?xml version='1.0' encoding='ISO-8859-1'?><x>Água</x>"},
                          Caso{QByteArray("<x>\xC3\x81gua</x>"), "<x>Água</x>"}})
        EXPECT_EQ(multicte::textoXmlNFe(c.arquivo), s(c.texto));
}

TEST_F(JanelaMultiCTe, HandOverUploadsAndLinksEachOrderNotYetIntegrated) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
        "PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA) VALUES (9002, 5120, 8121, 0, 77121, 66120)"));
    // Situation T marks a transmitted invoice not yet authorised. The hand-over takes it as well
    // as one in situation A.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'T' WHERE ID_NOTA_FISCAL = 91021"));
    TF_MultiCTe& j = abre();
    j.EntregarNotasFiscais();
    const QList<netdoubles::SoapCall> uploads = parceiro.chamadas(QStringLiteral("EnviarArquivoXMLNFe"));
    ASSERT_EQ(uploads.size(), 2) << "the transmitted and the authorised one not yet integrated";
    // The body is the XML's UTF-16 code units: its accents survive.
    const QByteArray corpo = QByteArray::fromBase64(texto(uploads[0].operation, QStringLiteral("arquivo")).toLatin1());
    // fromUtf16 takes its length in code units, hence the byte count divided by two.
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(corpo.constData()), corpo.size() / 2)
                    .contains(s("Marlene Aparecida Queiroz")));
    const QList<netdoubles::SoapCall> links = parceiro.chamadas(QStringLiteral("IntegrarNotasFiscais"));
    ASSERT_EQ(links.size(), 2);
    // The link goes out under the order's own protocol from its item row. Order 8122 has no such
    // row, and its request carries 0 instead of leaving the protocol out.
    EXPECT_EQ(texto(links[0].operation, QStringLiteral("protocolo/protocoloIntegracaoPedido")), s("77121"));
    EXPECT_EQ(texto(links[0].operation, QStringLiteral("TokensXMLNotasFiscais/TokenNF/TipoNotaFiscalIntegrada")),
              s("Faturamento"));
    EXPECT_EQ(texto(links[1].operation, QStringLiteral("protocolo/protocoloIntegracaoCarga")), s("0"))
        << "no partner item";
    // The token returned by the upload is kept together with the integrated flag, so the row shows
    // both steps of the hand-over.
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT INTEGRADO, TOKEN_NF FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = 9002"))
            .value(0),
        (QVariantList{1, s("c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55")}));
    // The upload is logged under the invoice id and the link under the order number. The resource
    // name appears in lower case because that is how it is registered.
    EXPECT_TRUE(logs().contains(
        s("enviararquivoxmlnfe|91021|Integração Concluída|0|EnviarArquivoXMLNFe: Romaneio(5120) Nota Fiscal(12481)")))
        << logs().toStdString() << j.RichProgresso->lines().join(u'\n').toStdString();
    EXPECT_TRUE(logs().contains(
        s("IntegrarNotasFiscais|8121|Integração Concluída|0|IntegrarNotasFiscais: Romaneio(5120) Pedido(8121) "
          "Protocolo Integracao (77121)")));
}

// "Resolve" with the clerk clicking the grid during each call: the hand-over
// walks the invoices as they stood when it began, each order linked under its
// own protocols; and an order whose send was never recorded is resolved with
// the partner first, its protocols stored before its NF-e is linked.
TEST_F(JanelaMultiCTe, ResolveWorksOnTheInvoicesAsTheyStoodAndResolvesAPendingSendFirst) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
        "PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA) VALUES (9002, 5120, 8121, 0, 77121, 66120)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
        "SITUACAO_ENVIO) VALUES (9003, 5120, 8122, 0, 'P')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO) "
        "VALUES (1, 5120, 66120)"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'T' WHERE ID_NOTA_FISCAL = 91021"));
    // The load protocol matches the one already stored, and 77122 is new. It can reach the second
    // link below only through this reply.
    parceiro.caso(QStringLiteral("AdicionarCarga")).objeto = FakeMultiCTe::protocolos(66120, 77122);
    TF_MultiCTe& j = abre();
    QTimer clerk;
    clerk.setInterval(0);
    QObject::connect(&clerk, &QTimer::timeout, &j, [&] {
        // The timer may fire while the query is closed for a reload, and moving the cursor needs
        // an open dataset.
        if (j.Q_NotasFiscais.active()) j.Q_NotasFiscais.first(); // a click on the first row
    });
    clerk.start();
    j.EntregarNotasFiscais();
    clerk.stop();
    const QList<netdoubles::SoapCall> envios = parceiro.chamadas(QStringLiteral("AdicionarCarga"));
    // Order 8121 already has its protocol and goes straight to the upload; the one marked P needs
    // a send first.
    ASSERT_EQ(envios.size(), 1) << "only the pending send is resolved";
    EXPECT_EQ(texto(carga(envios[0]), QStringLiteral("NumeroPedidoEmbarcador")), s("8122"));
    const QList<netdoubles::SoapCall> links = parceiro.chamadas(QStringLiteral("IntegrarNotasFiscais"));
    ASSERT_EQ(links.size(), 2) << j.RichProgresso->lines().join(u'\n').toStdString();
    EXPECT_EQ(texto(links[0].operation, QStringLiteral("protocolo/protocoloIntegracaoPedido")), s("77121"));
    // The protocol in this link was not in any row when the hand-over began, so it must be taken
    // from the result of the resolved send and not from the invoice list read at the start.
    EXPECT_EQ(texto(links[1].operation, QStringLiteral("protocolo/protocoloIntegracaoPedido")), s("77122"));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, INTEGRADO, PROTOCOLO_INTEGRACAO, "
                                            "SITUACAO_ENVIO FROM ZELTA_VEN.ITEM_MULTICTE "
                                            "WHERE ID_ITEM_MULTICTE IN (9002, 9003) ORDER BY 1"))),
              s("8121|1|77121|NULL;8122|1|77122|NULL"));
}

TEST_F(JanelaMultiCTe, HandOverSendsTheStoredXmlWithItsAccentsAndSignedIdentifierIntact) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET INTEGRADO = 0"));
    TF_MultiCTe& j = abre();
    (void)j.EnviarXMLNFe(91020, 8120);
    const QByteArray corpo = QByteArray::fromBase64(
        texto(parceiro.ultimaChamada(QStringLiteral("EnviarArquivoXMLNFe")).operation, QStringLiteral("arquivo")).toLatin1());
    // An odd number of bytes would mean half a code unit, and the division by two on the next line
    // would drop it without a sign.
    ASSERT_EQ(corpo.size() % 2, 0);
    const QString recebido = QString::fromUtf16(reinterpret_cast<const char16_t*>(corpo.constData()), corpo.size() / 2);
    const QString guardado = db.value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 91020")).toString();
    // The whole document is compared, because a signed XML loses its validity if its signed
    // content changes.
    EXPECT_EQ(recebido, guardado) << "the partner gets the stored document as it stands";
    EXPECT_TRUE(recebido.contains(s("Jardim Água Boa")));
    EXPECT_EQ(corpo.left(4), QByteArray("<\0?\0", 4)) << "no byte-order mark";
}

TEST_F(JanelaMultiCTe, HandOverCodesAndItsRefusals) {
    // With the other orders marked as integrated, item 9002 is the single one handed over, so each
    // case makes at most one upload and one link, and the log counts below are exact.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET INTEGRADO = 1"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
        "PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA) VALUES (9003, 5120, 8122, 1, 77122, 66120)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
        "PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA) VALUES (9002, 5120, 8121, 0, 77121, 66120)"));
    // The reply codes of the two calls with the outcome: the message raised, the token left in the
    // item and the rows in the log.
    struct Caso {
        int upload, link;
        const char* erro; // empty: linked
        const char* tokenGuardado;
        int logs;
        const char* pendente; // the pending row's resource, if any
    };
    // An upload code of 500 ends well without a token and with one log row, so no link is logged
    // for it. Code 0 is a success for the upload but a refusal for the link. If the upload is
    // refused, no token is stored and the upload stays pending; if the link is refused, the token
    // of the finished upload stays and the link is the pending one.
    for (const Caso& c :
         {Caso{500, 200, "", "", 1, ""}, Caso{0, 200, "", "c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55", 2, ""},
          Caso{300, 200, "Código Retorno: 300 Mensagem: Rejeitado", "", 1, "EnviarArquivoXMLNFe"},
          Caso{200, 0, "Código Retorno: 0 Mensagem: Rejeitado", "c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55", 2,
               "IntegrarNotasFiscais"}}) {
        // Puts the one item back to its starting state, since the case before may have marked it
        // as integrated or left its token.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_VEN.ITEM_MULTICTE SET INTEGRADO = 0, TOKEN_NF = NULL WHERE ID_ITEM_MULTICTE = 9002"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        parceiro.caso(QStringLiteral("EnviarArquivoXMLNFe")).codigo = c.upload;
        parceiro.caso(QStringLiteral("EnviarArquivoXMLNFe")).mensagem = QStringLiteral("Rejeitado");
        parceiro.caso(QStringLiteral("IntegrarNotasFiscais")).codigo = c.link;
        parceiro.caso(QStringLiteral("IntegrarNotasFiscais")).mensagem = QStringLiteral("Rejeitado");
        TF_MultiCTe& j = abre();
        QString erro;
        try {
            j.EntregarNotasFiscais();
        } catch (const Exception& e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, s(c.erro)) << c.upload << "/" << c.link;
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT INTEGRADO FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = 9002"))
                .toInt(),
            erro.isEmpty() ? 1 : 0);
        EXPECT_EQ(db.value(QStringLiteral("SELECT TOKEN_NF FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = 9002"))
                      .toString(),
                  s(c.tokenGuardado));
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG")).toInt(), c.logs);
        // Names the resource of the pending row. MAX over no rows gives NULL, which reads as empty
        // and fits the cases without one. Both sides are lowered because the resources are
        // registered in mixed case.
        EXPECT_EQ(
            db
                .value(QStringLiteral(
                    "SELECT MAX(R.NOME_RECURSO) FROM ZELTA_MAT.INTEGRACAO_LOG L JOIN ZELTA_MAT.INTEGRACAO_RECURSO R "
                    "ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO WHERE L.RESOLVE_INTEGRACAO = 1"))
                .toString()
                .toLower(),
            s(c.pendente).toLower());
        delete janela_;
        janela_ = nullptr;
    }
}

TEST_F(JanelaMultiCTe, HandOverWithoutStoredXmlNamesTheInvoice) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET INTEGRADO = 0"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 91020"));
    TF_MultiCTe& j = abre();
    try {
        j.EntregarNotasFiscais();
        // Reached when no exception came, in which case the missing document went unnoticed.
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), s("Não encontrado o Arquivo XML para a NFe: 12480"));
    }
    // The missing XML is found before the upload, so the partner receives no empty document.
    EXPECT_TRUE(parceiro.chamadas(QStringLiteral("EnviarArquivoXMLNFe")).isEmpty());
}

TEST_F(JanelaMultiCTe, SelectionAllNoneAndInversion) {
    TF_MultiCTe& j = abre();
    j.MarcarNotas(1);
    EXPECT_EQ(j.ContarNotasSelecionadas(), 3);
    // Clears one tick by hand through the dataset, as a clerk would in the grid, which leaves 0,
    // 1, 1 for the inversions that follow.
    j.Q_NotasFiscais.first();
    j.Q_NotasFiscais.edit();
    j.Q_NotasFiscais.fieldByName("SEL").setAsInteger(0);
    j.Q_NotasFiscais.post();
    j.InverterSelecaoNotas();
    EXPECT_EQ(coluna(j, "SEL"), (QStringList{s("1"), s("0"), s("0")})) << "a manual tick survives inversion";
    j.InverterSelecaoNotas();
    // Inverting twice returns to the hand-made selection, so the inversion works from each row's
    // current flag.
    EXPECT_EQ(coluna(j, "SEL"), (QStringList{s("0"), s("1"), s("1")}));
    j.MarcarNotas(0);
    EXPECT_EQ(j.ContarNotasSelecionadas(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_MULTICTE")).toInt(), 1)
        << "the flags stay in the window";
}

TEST_F(JanelaMultiCTe, SelectingMoreThanFiftyAsksFirst) {
    // 48 more authorised invoices and two pending ones: 53 rows.
    for (int i = 0; i < 50; ++i) {
        // Invoice ids 92000 to 92049; the last two, from i = 48 on, are the pending ones. Together
        // with the three demo invoices that makes 53, just past the limit of 50 that brings up the
        // question.
        const int id = 92000 + i;
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                "ID_ENTIDADE_DEST) VALUES (%1, 10, %2, 1, '%3', 2020)")
                .arg(id)
                .arg(13000 + i)
                .arg(i >= 48 ? QStringLiteral("P") : QStringLiteral("A")));
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (%1, 10, %2, %1, 5120, 8122, 'I')")
                .arg(id)
                .arg(13000 + i));
    }
    TF_MultiCTe& j = abre();
    ASSERT_EQ(j.Q_NotasFiscais.rowCount(), 53);
    // The expected question and its answer must be queued before the call that asks it. Answering
    // no means no limit, so all 53 rows are selected.
    dialogs.expect(s("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::mrNo);
    j.MarcarNotas(1);
    EXPECT_EQ(j.ContarNotasSelecionadas(), 53);
    dialogs.expect(s("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::mrYes);
    j.MarcarNotas(1);
    // The first 50 rows are ticked. Of the three beyond them, the authorised one is left out and
    // the two pending ones stay ticked, hence 50 + 2 = 52.
    EXPECT_EQ(j.ContarNotasSelecionadas(), 52) << "the two pending rows beyond the 50th keep their default flag";
    j.MarcarNotas(0);
    EXPECT_EQ(j.ContarNotasSelecionadas(), 0) << "selecting none never asks";
    // Confirms that both questions were asked, each as expected.
    dialogs.verify();
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Two clerks on one database file: the item row a clerk's window read is not
// overwritten after the other clerk changed it.
class JanelaMultiCTeDuasEstacoes : private ArquivoCompartilhado, public LibraryTest {
protected:
    // Base classes are built in the order they are listed. The shared file comes first, so arquivo
    // exists when its connection is passed to LibraryTest; with the bases swapped, open would be
    // called on an object not yet built.
    JanelaMultiCTeDuasEstacoes() : LibraryTest(arquivo.open()) {}
    void SetUp() override {
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "59_multicte.sql"});
        LibraryTest::SetUp();
    }
    void TearDown() override {
        delete janela;
        LibraryTest::TearDown();
    }
    // A second connection to the same file under another user, standing for the other clerk.
    // Members are destroyed before base classes, so it closes while the shared file still exists.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
    TF_MultiCTe* janela = nullptr;
};

TEST_F(JanelaMultiCTeDuasEstacoes, AnItemChangedByAnotherClerkIsNotOverwritten) {
    janela = new TF_MultiCTe();
    janela->FSequencialRomaneio = 5120;
    janela->FormShow(nullptr);
    // The window's own item query, not a copy, so the update rules tested are the ones the window
    // uses when it stores a send.
    db::Query& item = janela->Q_ItemMultiCTe;
    item.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), 5120}, {QStringLiteral("SEQUENCIAL_PEDIDO"), 8120}});
    ASSERT_EQ(item.rowCount(), 1);
    // The change falls between the window's read and its post, so the row the window holds is out
    // of date from here on.
    outro->execute(QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET TOKEN_NF = 'token-do-outro', INTEGRADO = 0 "
                                  "WHERE ID_ITEM_MULTICTE = 9001"));
    item.edit();
    item.fieldByName("INTEGRADO").setAsInteger(1);
    try {
        // The post must compare the row as it was read with the row as it now stands, and refuse
        // when they differ. It does so even though the clerk edited INTEGRADO alone and the other
        // clerk's token was not touched in this window.
        item.post();
        ADD_FAILURE() << "the other clerk's change was overwritten";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), db::UpdateSQL::kRegistroAlterado);
    }
    // Both columns keep the other clerk's values: the refused post wrote nothing, not even the
    // field edited here.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT TOKEN_NF, INTEGRADO FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = 9001"))),
              QStringLiteral("token-do-outro|0"));
}

} // namespace
} // namespace zelta::test
