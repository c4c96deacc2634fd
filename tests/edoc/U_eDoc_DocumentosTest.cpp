#include "billing/U_Nota_Faturada.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDoc_Documentos.h"
#include "edoc/U_eDoc_Nativo.h"
#include "frame/U_EditorObservacao.h"
#include "invoices/U_eDocObservacao.h"
#include "edoc/U_eDoc_Observacoes.h"
#include "frame/LibraryFrame.h"
#include "receivables/U_ImpressaoDuplicata.h"
#include "platform/print/PrintServices.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace zelta::test {
namespace {

// The slip worker of the receivables side, replaced by one that counts.
class BoletoContado : public TImpressaoBoleto {
public:
    explicit BoletoContado(QList<int>& chamadas) : chamadas_(chamadas) {}
    bool GerenciarGeracaoBoleto(int operacao, bool, bool) override {
        chamadas_ << operacao;
        return true;
    }

private:
    QList<int>& chamadas_;
};

// The demo company's manager window (not shown) over load 5901 of two
// authorised notes (12901 and 12902) whose order charges species "CA", two
// titles each.
class DocumentosEdoc : public EdocDemo {
protected:
    void SetUp() override {
        EdocDemo::SetUp();
        preparaDemo(90);
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 5901.0);
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
                               "VALUES (95930, 'Carteira', 'CA')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE, ENDERECO, "
                               "NUMERO, CIDADE, UF, CEP, CGC, INSCRICAO_ESTADUAL) VALUES (95910, 'Boa Mesa', "
                               "'Mercado Boa Mesa Ltda', 95911, 'Rua das Flores', '120', 'Dourados', 'MS', '79800-000', "
                               "'33000167000101', '283456789')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (5901, 10)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
                               "SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) "
                               "VALUES (95920, 10, 77920, 5901, 95910, 95930, 95940)"));
        for (int i = 1; i <= 2; ++i) {
            const int id = 95900 + i;
            db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                                   "SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, DEST_NOME, VALOR_TOTAL, DATA_EMISSAO, DATA_SAIDA) "
                                   "VALUES (:ID, 10, :N, 1, 'A', 1, 1, 'Mercado Boa Mesa Ltda', 1000, "
                                   "TO_DATE('10/01/2031', 'DD/MM/YYYY'), TO_DATE('10/01/2031', 'DD/MM/YYYY'))"),
                    params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), 12900 + i}}));
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, VALOR_TOTAL, "
                                   "DATA_EMISSAO, SERIE) VALUES (:ID, 10, :N, :ID, 5901, 95920, 95910, :V, "
                                   "TO_DATE('10/01/2031', 'DD/MM/YYYY'), '1')"),
                    params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), 12900 + i}, {QStringLiteral("V"), 3000 * i}}));
            for (int p = 1; p <= 2; ++p) {
                const int titulo = id * 10 + p;
                db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                       "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, ID_ESPECIE_COBRANCA) "
                                       "VALUES (:T, 10, :NUM, 95910, :V, TO_DATE('10/01/2031', 'DD/MM/YYYY'), "
                                       "TO_DATE('10/02/2031', 'DD/MM/YYYY') + :P, 95930)"),
                        params({{QStringLiteral("T"), titulo},
                                {QStringLiteral("NUM"), QStringLiteral("%1-%2").arg(12900 + i).arg(p)},
                                {QStringLiteral("V"), 1500 * i},
                                {QStringLiteral("P"), p}}));
                db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                       "SEQUENCIAL_NOTA_SAIDA) VALUES (:T, :N)"),
                        params({{QStringLiteral("T"), titulo}, {QStringLiteral("N"), id}}));
            }
        }
        servicosAnteriores_ = servicosBoleto();
        TServicosBoleto s = servicosBoleto();
        s.criaImpressaoBoleto = [this](TF_eDoc&) { return std::make_unique<BoletoContado>(boletos); };
        defineServicosBoleto(s);
    }
    void TearDown() override {
        defineServicosBoleto(servicosAnteriores_);
        EdocDemo::TearDown();
    }

    // Opens the load page, ticks every note and presses "Documentos".
    void documentos(std::function<void(TF_eDoc&)> depois = {}, int previasEsperadas = 0) {
        naPaginaRomaneio([&](TF_eDoc& j) {
            btnDocumentosClick(j);
            if (depois) depois(j);
        }, previasEsperadas);
    }
    // Opens the load page, ticks every note and lets `acao` act.
    // `internos` registers what the action shows inside the window.
    void naPaginaRomaneio(std::function<void(TF_eDoc&)> acao, int previasEsperadas = 0,
                          std::function<void()> internos = {}) {
        // Billing hands the load over under key 14 for each window.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 5901.0);
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 10);
        auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(j);
        runner.expect(nomeJanela, [&](QDialog& d) {
            db::Query& lista = j->Q_Romaneio;
            for (lista.first(); !lista.eof(); lista.next()) {
                lista.edit();
                lista.fieldByName("SEL").setValue(1);
                lista.post();
            }
            acao(*j);
            d.close();
        });
        if (internos) internos();
        for (int i = 0; i < previasEsperadas; ++i)
            runner.expect(QStringLiteral("F_Preview"), [this](QDialog& d) {
                previas.push_back(static_cast<print::PreviewWindow&>(d).document());
                d.close();
            });
        j->gerenciarRomaneio();
        // The closed window frees itself; a later window of the same test starts clean.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void layout(const QString& nome) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_DUPLICATA = :N"), params({{QStringLiteral("N"), nome}}));
    }
    int chave(int c) {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :C"),
                        params({{QStringLiteral("C"), c}}))
            .toInt();
    }
    static QString texto(const print::Page& pagina) { return pagina.texts().join(u'|'); }

    QList<int> boletos;
    std::vector<print::Document> previas;
    // The window the company's manager setting gives.
    QString nomeJanela = QStringLiteral("F_eDoc");

private:
    TServicosBoleto servicosAnteriores_;
};

// "padrao" in lower case is the standard bill: one bill per title of the
// notes whose species is "CA" (all of them: key 8 only, no slip asked).
TEST_F(DocumentosEdoc, LowerCasePadraoPrintsTheStandardBillOfEveryTitleAndAsksNoSlip) {
    layout(QStringLiteral("padrao"));
    documentos({}, 1);
    ASSERT_EQ(previas.size(), 1u);
    const print::Document& doc = previas.front();
    // Four bills, one a page, each page holding the bill twice: "1ª Via" and "2ª Via".
    ASSERT_EQ(doc.pageCount(), 4);
    QString tudo;
    const char* const numeros[] = {"12901-1", "12901-2", "12902-1", "12902-2"};
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList textos = doc.page(p).texts();
        tudo += textos.join(u'|') + u'|';
        SCOPED_TRACE(p);
        EXPECT_EQ(textos.count(QString::fromLatin1(numeros[p])), 2);
        EXPECT_EQ(textos.count(QStringLiteral("1ª Via")), 1);
        EXPECT_EQ(textos.count(QStringLiteral("2ª Via")), 1);
        for (const char* t : {"F A T U R A", "D U P L I C A T A", "VENCIMENTO", "Para uso da Instituição Financeira",
                              "Data do Aceite", "Assinatura do Sacado", "Assinatura do emitente"})
            EXPECT_EQ(textos.count(QString::fromUtf8(t)), 2) << t;
    }
    EXPECT_TRUE(tudo.contains(QStringLiteral("Mercado Boa Mesa Ltda")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("**TRÊS MIL REAIS**"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("Insc. CNPJ N°:|33.000.167/0001-01")));
    // The acceptance word for word (the memo breaks its lines where it wraps).
    EXPECT_TRUE(QString(tudo)
                    .replace(u'\n', u' ')
                    .contains(QStringLiteral(
                        "Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que "
                        "pagarei à Frigorífico Pantanal Carnes Ltda., ou à sua ordem na praça e vencimento acima "
                        "indicados.")));
    EXPECT_TRUE(boletos.isEmpty());
    for (int c : {7, 8, 9}) EXPECT_EQ(chave(c), 0) << c;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 110).save(pasta + QStringLiteral("/TF_eDoc_duplicata_padrao.png")));
}

// The payer's labels and fields each fit their own box: the state's letters
// print whole, clear of "Cep:" ("Estado: MCep:" was the state's box of 8 pt).
TEST_F(DocumentosEdoc, ThePayersLabelsAndFieldsFitTheirBoxes) {
    layout(QStringLiteral("padrao"));
    documentos({}, 1);
    ASSERT_EQ(previas.size(), 1u);
    const print::Page& pagina = previas.front().page(0);
    int uf = 0;
    for (const print::Item& i : pagina.items()) {
        if (i.kind != print::ItemKind::Text) continue;
        bool doSacado = false;
        for (const char* n : {"ppSACADO", "ppENDERECO", "ppCIDADE", "ppUF", "ppCEP", "ppPRACA", "ppCNPJ",
                              "ppINSCRICAO_ESTADUAL"})
            doSacado = doSacado || i.name.startsWith(QString::fromLatin1(n));
        if (!doSacado || i.text.isEmpty()) continue;
        SCOPED_TRACE(i.name.toStdString() + ": " + i.text.toStdString());
        EXPECT_LE(print::pointMetrics(i.font).horizontalAdvance(i.text), i.rect.width());
        if (i.name.startsWith(QStringLiteral("ppUF")) && !i.name.contains(QStringLiteral("Rotulo"))) {
            ++uf;
            EXPECT_EQ(i.text.size(), 2);
        }
    }
    EXPECT_EQ(uf, 2); // both copies
}

// The company's heading prints only the pieces of its address it has: no
// lone "-MS" and no "Fone" without a number.
TEST_F(DocumentosEdoc, StandardBillLeavesOutThePiecesOfAnEmptyAddress) {
    layout(QStringLiteral("padrao"));
    struct Caso {
        const char* nome;
        const char* sql;
        QStringList presentes;
        QStringList ausentes;
    } casos[] = {
        {"whole address",
         "UPDATE ZELTA_FIS.EMPRESA SET LOGRADOURO = 'Rod. BR-163', NUMERO = 'km 12', BAIRRO = 'Distrito Industrial', "
         "MUNICIPIO = 'Campo Grande', UF = 'MS', FONE = '(67) 3321-4455'",
         {QStringLiteral("Rod. BR-163 km 12"),
          QStringLiteral("Campo Grande-MS") + QString(13, u' ') + QStringLiteral("Fone (67) 3321-4455")},
         {}},
        {"no street, city nor phone",
         "UPDATE ZELTA_FIS.EMPRESA SET LOGRADOURO = NULL, NUMERO = NULL, BAIRRO = NULL, MUNICIPIO = NULL, UF = 'MS', "
         "FONE = NULL",
         {QStringLiteral("MS")},
         {QStringLiteral(","), QStringLiteral("-MS"), QStringLiteral("Fone")}},
        {"nothing at all",
         "UPDATE ZELTA_FIS.EMPRESA SET LOGRADOURO = NULL, NUMERO = NULL, BAIRRO = NULL, MUNICIPIO = NULL, UF = NULL, "
         "FONE = NULL, "
         "INSCRICAO_ESTADUAL = NULL",
         {},
         {QStringLiteral(","), QStringLiteral("-"), QStringLiteral("Fone"), QStringLiteral("Insc. Est.:")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.sql));
        previas.clear();
        documentos({}, 1);
        ASSERT_EQ(previas.size(), 1u);
        const QStringList textos = previas.front().page(0).texts();
        for (const QString& t : c.presentes)
            EXPECT_TRUE(textos.contains(t)) << t.toStdString() << '\n' << textos.join(u'|').toStdString();
        for (const QString& t : textos) {
            EXPECT_FALSE(c.ausentes.contains(t.trimmed())) << t.toStdString();
            EXPECT_FALSE(t.trimmed().startsWith(u',') || t.trimmed().startsWith(u'-')) << t.toStdString();
            EXPECT_FALSE(t.trimmed().endsWith(QStringLiteral("Fone"))) << t.toStdString();
        }
    }
}

// A name the manager does not accept stops the button before slips,
// voucher or stub list; the keys are cleared all the same.
TEST_F(DocumentosEdoc, RefusedLayoutNameStopsEverything) {
    layout(QStringLiteral(" ex_duplicata_outra "));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = NULL WHERE SEQUENCIAL_PEDIDO = 95920"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 95930 WHERE SEQUENCIAL_NOTA_SAIDA = 95901"));
    dialogs.expect(QStringLiteral("Layout de Duplicata (EX_DUPLICATA_OUTRA) não homologado para o eDoc! Verifique os "
                                  "parametros de configuração do sistema."))
        .type(ui::mtWarning);
    // The customers have invoices whose stubs are missing: the list would show after the documents.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IMPRIME_CANHOTO_PENDENTE_FAT = 1, CANHOTO_PENDENTE_DIAS = 0"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET DATA_SAIDA = SYSDATE - 3 WHERE SEQUENCIAL_ROMANEIO = 5901"));
    documentos();
    dialogs.verify();
    EXPECT_TRUE(previas.empty());
    EXPECT_TRUE(boletos.isEmpty());
    for (int c : {7, 8, 9}) EXPECT_EQ(chave(c), 0) << c;

    // With the trade bills left out the same button does reach the list of missing stubs.
    layout(QString());
    documentos({}, 1);
    EXPECT_EQ(previas.size(), 1u);
}

// An accepted customer layout is looked up by its exported (lower-case)
// name; one that cannot print from the manager says so and the rest runs.
TEST_F(DocumentosEdoc, AcceptedLayoutIsCalledByItsExportedName) {
    layout(QStringLiteral("EX_IMPRESSAO_DUPLICATA_GRANIVA"));
    QString exportado;
    for (const QString& e : NomesExportacoes())
        if (e.compare(QStringLiteral("EX_IMPRESSAO_DUPLICATA_GRANIVA"), Qt::CaseInsensitive) == 0) exportado = e;
    if (exportado.isEmpty()) {
        dialogs.expect(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!")).type(ui::mtError);
        documentos();
        dialogs.verify();
        return;
    }
    int chamadas = 0;
    QString sql;
    layoutsDuplicataEdoc()[exportado] = [&](TF_eDoc& j) {
        ++chamadas;
        sql = j.sql_impressao_duplicata;
        EXPECT_EQ(chave(8), 2);
    };
    auto limpa = qScopeGuard([&] { layoutsDuplicataEdoc().erase(exportado); });
    documentos();
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(sql, sqlBaseDuplicata(QStringLiteral("Q_Impressao_Duplicata")));
}

// The export the configuration names, as the library's table lists it.
void ex_impressao_duplicata_graniva(TF_Nota_Faturada** forma) { duplicatas::ImprimirDuplicataGraniva(forma); }

// The set-up dialog of the dot-matrix kit, where the clerk picks the preview.
struct ServicosPreview : print::printtest::RecordingServices {
    bool runSetupDialog(print::JobSettings& settings) override {
        const bool ok = RecordingServices::runSetupDialog(settings);
        if (ok) settings.preview = true;
        return ok;
    }
};

// Graniva's form prints from the manager too: one bill a page for every
// title of the invoices the manager put under key 8 (not those a billed-
// invoices window left under key 0), over the SQL base the manager chose;
// printed from the preview, the generated bills become printed.
TEST_F(DocumentosEdoc, GranivaPrintsTheBillsOfTheInvoicesTheManagerListed) {
    layout(QStringLiteral("EX_IMPRESSAO_DUPLICATA_GRANIVA"));
    static const ExportacaoBiblioteca tabela[] = {ZELTA_EXPORT_ENTRY(ex_impressao_duplicata_graniva)};
    CarregaBiblioteca(QStringLiteral("faturex"), tabela);
    duplicatas::RegistraDuplicatasEdoc();
    auto volta = qScopeGuard([] {
        layoutsDuplicataEdoc().erase(QStringLiteral("ex_impressao_duplicata_graniva"));
        CarregaBiblioteca(QStringLiteral("faturex"), {});
    });
    ServicosPreview servicos;
    print::ScopedPrintServices escopo(servicos);
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE CODIGO_CLIENTE = 95910"));
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 95902.0);
    QList<QStringList> paginas;
    servicos.onPreview = [&](const print::Document& doc, const print::PreviewOptions&,
                             const std::function<void()>& imprime) {
        for (int p = 0; p < doc.pageCount(); ++p) paginas << doc.page(p).grid().text();
        imprime();
    };
    documentos();
    dialogs.verify();
    ASSERT_EQ(paginas.size(), 4);
    const char* const titulos[] = {"12901-1", "12901-2", "12902-1", "12902-2"};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        ASSERT_GE(paginas[p].size(), 17);
        EXPECT_TRUE(paginas[p][9].contains(QString::fromLatin1(titulos[p]))) << paginas[p][9].toStdString();
        EXPECT_EQ(paginas[p][16].trimmed(), QStringLiteral("Mercado Boa Mesa Ltda"));
    }
    EXPECT_EQ(servicos.raw.size(), 1u);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = 95910 "
                                      "AND SITUACAO_DUPLICATA = 'I'"))
                  .toInt(),
              4);
    EXPECT_TRUE(boletos.isEmpty());
    for (int k : {7, 8, 9}) EXPECT_EQ(chave(k), 0) << k;
}

// A slaughterhouse whose load went to a merchant representative bills each
// invoice as one bill numbered after it with "-1", for the invoice's total.
TEST_F(DocumentosEdoc, MerchantLoadOfASlaughterhouseBillsTheInvoiceTotal) {
    layout(QString());
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (95941, 'Revenda', 'R')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) "
                           "VALUES (95940, 'Marchant Boa Mesa', 95911, 95941)"));
    QString sql;
    documentos([&](TF_eDoc& j) { sql = j.sql_impressao_duplicata; });
    ASSERT_EQ(sql, sqlBaseDuplicata(QStringLiteral("Q_Duplicata_Marchant")));
    const auto contas = db.rows(sql + QStringLiteral(" AND NF.SEQUENCIAL_NOTA_SAIDA = 95902 ORDER BY TR.SEQUENCIAL_TITULO_RECEBER"));
    ASSERT_EQ(contas.size(), 2);
    for (const QVariantList& l : contas) {
        EXPECT_EQ(l.at(2).toString(), QStringLiteral("12902-1"));
        EXPECT_DOUBLE_EQ(l.at(5).toDouble(), 6000);
        EXPECT_EQ(l.at(9).toString(), QStringLiteral("Mercado Boa Mesa Ltda"));
    }
}

// Without a merchant the slaughterhouse takes the titles of any species.
TEST_F(DocumentosEdoc, SlaughterhouseWithoutMerchantTakesTitlesOfAnySpecies) {
    layout(QString());
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'SOAP' WHERE CODIGO_EMPRESA = 10"));
    QString sql;
    documentos([&](TF_eDoc& j) { sql = j.sql_impressao_duplicata; });
    EXPECT_EQ(sql.toStdString(), sqlBaseDuplicata(QStringLiteral("Q_Impressao_Duplicata_MetodoC")).toStdString());
}

// Notes whose species is not "CA" go under key 9: their slips are made
// through the slip worker, unless every title is settled.
TEST_F(DocumentosEdoc, OtherSpeciesAskForSlipsUnlessTheTitlesAreSettled) {
    layout(QStringLiteral("PADRAO"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'BO' WHERE ID_ESPECIE_COBRANCA = 95930"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE CODIGO_CLIENTE = 95910"));
    dialogs.expect(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
                                  "direto no programa de Títulos a Receber."))
        .type(ui::mtWarning);
    documentos();
    dialogs.verify();
    EXPECT_TRUE(previas.empty());
    EXPECT_TRUE(boletos.isEmpty());
}

// The remittance type of the titles' account chooses what "Documentos"
// does: the system ("SM") prints the standard trade bills and the list of
// missing stubs; the bank-slip API ("PM") registers and prints the slips
// there and makes nothing else: no trade bill, no system slip, no voucher,
// no stub list.
TEST_F(DocumentosEdoc, RemittanceThroughTheSlipApiMakesNothingElse) {
    layout(QStringLiteral("PADRAO"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
                       "VALUES (95931, 'Boleto', 'CO')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (959, 'Banco', 9590)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO) "
        "VALUES (9590, 959, '44120', '7')"));
    // The first note's titles are slips of the bank's account; the order's species still asks for trade bills.
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 95931, CODIGO_BANCO = 959, "
                       "NUMERO_TITULO_BANCO = TO_CHAR(SEQUENCIAL_TITULO_RECEBER), SEQUENCIAL_NOTA_SAIDA = 95901 "
                       "WHERE SEQUENCIAL_TITULO_RECEBER IN (959011, 959012)"));
    // Both notes left long ago without their stubs coming back.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET DATA_SAIDA = SYSDATE - 40 WHERE SEQUENCIAL_ROMANEIO = 5901"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IMPRIME_CANHOTO_PENDENTE_FAT = 1, CANHOTO_PENDENTE_DIAS = 30 "
                       "WHERE CODIGO_EMPRESA = 10"));
    QStringList api;
    TServicosBoleto s = servicosBoleto();
    s.EnviarBoletosLote = [&api](db::Query& titulos, db::Query&, TF_eDoc&) {
        for (titulos.first(); !titulos.eof(); titulos.next())
            api << QStringLiteral("inclui ") +
                       titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").asString();
    };
    s.GerarPdfBoletoTitulo = [&api](TF_eDoc&, db::Query& q, const QString&, const QString&, const QString&) {
        api << QStringLiteral("pdf %1").arg(q.rowCount());
    };
    s.ImprimirBoletosLote = [&api](TF_eDoc&, db::Query& q, const QString& acao, const QString&) {
        api << QStringLiteral("imprime %1 %2").arg(q.rowCount()).arg(acao);
    };
    defineServicosBoleto(s);

    const struct {
        const char* remessa;
        int previas;
        QStringList api;
    } casos[] = {
        {"SM", 2, {}},
        {"PM",
         0,
         {QStringLiteral("inclui 959011"), QStringLiteral("inclui 959012"), QStringLiteral("pdf 2"),
          QStringLiteral("imprime 2 Print")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.remessa);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = :T"),
                params({{QStringLiteral("T"), QString::fromLatin1(c.remessa)}}));
        api.clear();
        previas.clear();
        boletos.clear();
        // Through the window's action, which selects the ticked notes first.
        naPaginaRomaneio([](TF_eDoc& j) { j.executarAcao(TAcaoEdoc::Documentos); }, c.previas);
        EXPECT_EQ(previas.size(), size_t(c.previas));
        EXPECT_EQ(api, c.api);
        EXPECT_TRUE(boletos.isEmpty());
        EXPECT_EQ(runner.pending(), 0);
        for (int k : {7, 8, 9}) EXPECT_EQ(chave(k), 0) << k;
    }
}

// "Observações" of the load page shows the first selected note's body
// observation and, once the clerk confirms it for both selected notes, writes
// it into both; only while every selected note is in typing.
TEST_F(DocumentosEdoc, ObservationsOfTheLoadPageGoToEverySelectedNoteInTyping) {
    dialogs.expect(QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!")).type(ui::mtWarning);
    naPaginaRomaneio([](TF_eDoc& j) { EXPECT_THROW(observacoes(j), Abort); });
    dialogs.verify();

    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (95901, 95902)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Entregar pela manhã' WHERE SEQUENCIAL_NOTA_SAIDA = 95901"));
    const TEditorObservacaoEdoc anterior = RegistraEditorObservacaoEdoc({});
    RegistraEditorObservacaoNotaAvulsa();
    auto volta = qScopeGuard([&] { RegistraEditorObservacaoEdoc(anterior); });
    naPaginaRomaneio([](TF_eDoc& j) { observacoes(j); }, 0, [this] {
        runner.expectForm<TF_eDocObservacao>([](TF_eDocObservacao& d) {
            EXPECT_EQ(d.MemoObservacoes->toPlainText(), QStringLiteral("Entregar pela manhã"));
            EXPECT_FALSE(d.MemoObservacoes->isReadOnly());
            d.MemoObservacoes->setPlainText(QStringLiteral("Entregar até as 10h; doca 3"));
            d.B_OK->click();
        });
        dialogs
            .expectMatch(QStringLiteral("^Atenção! Existe mais de uma NFe selecionada\\..*Cofirma a operação\\?$"),
                         ui::mrYes)
            .kind(ui::DialogKind::MessageBox);
    });
    for (const char* nota : {"95901", "95902"})
        EXPECT_EQ(db.value(QStringLiteral(
                               "SELECT OBSERVACOES_CORPO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                               .arg(QLatin1String(nota)))
                      .toString(),
                  QStringLiteral("Entregar até as 10h; doca 3"))
            << nota;
}

// The same load in a company whose NF-e go through the local components:
// the local window's "Documentos" and slip steps are the manager window's.
class DocumentosNativo : public DocumentosEdoc {
protected:
    void SetUp() override {
        DocumentosEdoc::SetUp();
        ASSERT_TRUE(pasta.isValid());
        RegistraNativosTeste(pasta.path(), janelas);
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 10"));
        nomeJanela = QStringLiteral("F_eDoc_Nativo");
    }
    void TearDown() override {
        LiberaNativosTeste(janelas);
        DocumentosEdoc::TearDown();
    }
    QTemporaryDir pasta;
    QList<QPointer<TF_eDoc_Nativo>> janelas;
};

// "padrao" in lower case is the standard bill, printed from the local window's button.
TEST_F(DocumentosNativo, LowerCasePadraoPrintsTheStandardBills) {
    layout(QStringLiteral("padrao"));
    naPaginaRomaneio(
        [](TF_eDoc& j) {
            ASSERT_NE(dynamic_cast<TF_eDoc_Nativo*>(&j), nullptr);
            j.executarAcao(TAcaoEdoc::Documentos);
        },
        1);
    ASSERT_EQ(previas.size(), 1u);
    QString tudo;
    for (int p = 0; p < previas[0].pageCount(); ++p) tudo += texto(previas[0].page(p)) + u'|';
    for (const char* numero : {"12901-1", "12901-2", "12902-1", "12902-2"})
        EXPECT_TRUE(tudo.contains(QString::fromLatin1(numero))) << numero;
    EXPECT_TRUE(boletos.isEmpty());
    for (int c : {7, 8, 9}) EXPECT_EQ(chave(c), 0) << c;
}

// Slips are refused while every title is settled; one open title is enough
// to make them, shown from the button and sent again after an e-mail resend.
TEST_F(DocumentosNativo, SlipsOfSettledTitlesAreRefusedAndOneOpenTitleMakesThem) {
    layout(QString());
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'BO' WHERE ID_ESPECIE_COBRANCA = 95930"));
    // The order carries the supplier-pay authorisation: no homologation gate for its slips.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.PEDIDO SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-7731' WHERE SEQUENCIAL_PEDIDO = 95920"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = TRUNC(SEQUENCIAL_TITULO_RECEBER / 10) "
        "WHERE CODIGO_CLIENTE = 95910"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE CODIGO_CLIENTE = 95910"));
    dialogs
        .expect(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
                               "direto no programa de Títulos a Receber."))
        .type(ui::mtWarning);
    naPaginaRomaneio([](TF_eDoc& j) { j.executarAcao(TAcaoEdoc::Documentos); });
    dialogs.verify();
    EXPECT_TRUE(boletos.isEmpty());

    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 959022"));
    naPaginaRomaneio([](TF_eDoc& j) { j.executarAcao(TAcaoEdoc::Documentos); });
    dialogs.verify();
    EXPECT_EQ(boletos, QList<int>{TImpressaoBoleto::opVisualizar});

    boletos.clear();
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) VALUES (10, 1)"));
    naPaginaRomaneio([this](TF_eDoc& j) {
        dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrNo);
        dialogs.expect(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"), ui::mrYes);
        j.executarAcao(TAcaoEdoc::ReenviaEmail);
    });
    dialogs.verify();
    EXPECT_EQ(boletos, QList<int>{1});
}

// A collection account that sends its slips to the bank-slip API, by its
// remittance type or because it is registered there (whatever its type),
// registers the titles there from the local window, and nothing else is printed.
TEST_F(DocumentosNativo, RemittanceThroughTheSlipApiRegistersTheTitles) {
    layout(QStringLiteral("PADRAO"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
                       "VALUES (95931, 'Boleto', 'CO')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (959, 'Banco', 9590)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
        "TIPO_REMESSA) VALUES (9590, 959, '44120', '7', 'PA')"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 95931, CODIGO_BANCO = 959, "
                       "NUMERO_TITULO_BANCO = TO_CHAR(SEQUENCIAL_TITULO_RECEBER), SEQUENCIAL_NOTA_SAIDA = 95901 "
                       "WHERE SEQUENCIAL_TITULO_RECEBER IN (959011, 959012)"));
    QStringList api;
    TServicosBoleto s = servicosBoleto();
    s.EnviarBoletosLote = [&api](db::Query& titulos, db::Query&, TF_eDoc&) {
        for (titulos.first(); !titulos.eof(); titulos.next())
            api << QStringLiteral("inclui ") + titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").asString();
    };
    s.GerarPdfBoletoTitulo = [&api](TF_eDoc&, db::Query& q, const QString&, const QString&, const QString&) {
        api << QStringLiteral("pdf %1").arg(q.rowCount());
    };
    s.ImprimirBoletosLote = [&api](TF_eDoc&, db::Query& q, const QString& acao, const QString&) {
        api << QStringLiteral("imprime %1 %2").arg(q.rowCount()).arg(acao);
    };
    defineServicosBoleto(s);
    const struct {
        const char* remessa;
        const char* contaApi; // null: not registered at the API
    } casos[] = {{"PA", nullptr}, {"SM", "8c1f0e72-plug-conta-9590"}, {"", "8c1f0e72-plug-conta-9590"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.remessa);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = :T, ID_CONTA_PLUGBOLETO = :C "
                               "WHERE SEQUENCIAL_CONTA_CORRENTE = 9590"),
                params({{QStringLiteral("T"), QString::fromLatin1(c.remessa)},
                        {QStringLiteral("C"), c.contaApi ? QVariant(QString::fromLatin1(c.contaApi)) : QVariant()}}));
        api.clear();
        naPaginaRomaneio([](TF_eDoc& j) { j.executarAcao(TAcaoEdoc::Documentos); });
        EXPECT_EQ(api, (QStringList{QStringLiteral("inclui 959011"), QStringLiteral("inclui 959012"),
                                    QStringLiteral("pdf 2"), QStringLiteral("imprime 2 Print")}));
        EXPECT_TRUE(previas.empty());
        EXPECT_TRUE(boletos.isEmpty());
    }
}

// --- Trip documents --------------------------------------------------------------------------

class DocumentosViagem : public DocumentosEdoc {
protected:
    void SetUp() override {
        DocumentosEdoc::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) "
                               "VALUES (95960, 95961, 'Viagens')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (95961, USER)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO, "
                               "ID_GRUPO_DOCUMENTO_PASTA) VALUES (95962, 'Contrato', 'W', 'contrato.txt', :M, 95960)"),
                params({{QStringLiteral("M"), QByteArray("Contrato do CT-e <<NUMERO_DOCUMENTO>>")}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
                               "COMANDO_SQL) VALUES (95963, 95962, 'CTE', 'SELECT NUMERO_DOCUMENTO FROM ZELTA_FIS.CTE "
                               "WHERE ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 17)')"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET ID_MODELO_DOCUMENTO_CONTRATO = 95962 WHERE CODIGO_EMPRESA = 10"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, CPF_CNPJ) "
                               "VALUES (95970, 'Rodo Sul', 95971, '13347016000117')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) "
                               "VALUES (95972, 95970, 'Rodo Sul')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SUBCONTRATACAO) VALUES (95980, 10, 1)"));
    }
    // A CT-e of company 10 on trip 95980, subcontracted to Rodo Sul.
    void cte(int id, int numero, const QString& situacao = "A", int forma = 1, int tipo = 0) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, "
                               "TIPO_CTE, ID_CTE_VIAGEM, SUBCONTRATADO_ID_ENTIDADE, TOMADOR_SERVICO, ID_ENTIDADE_REMETENTE) "
                               "VALUES (:ID, 10, :N, :S, :F, :T, 95980, 95971, 0, 95911)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), numero}, {QStringLiteral("S"), situacao},
                        {QStringLiteral("F"), forma}, {QStringLiteral("T"), tipo}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) "
                               "VALUES (:ID, 95980, :ID)"),
                params({{QStringLiteral("ID"), id}}));
        InsereClausulaIn(16, double(id));
    }
    void declaracao() {
        db.exec(QStringLiteral("INSERT INTO ZELTA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO, "
                               "ID_GRUPO_DOCUMENTO_PASTA) VALUES (95964, 'Declaração', 'W', 'declaracao.txt', :M, 95960)"),
                params({{QStringLiteral("M"), QByteArray("Declaracao <<NUMERO_DOCUMENTO>>")}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DOCUMENTOS_TRANSPORTADORA (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, "
                               "ID_ENTIDADE, ID_MODELO_DOCUMENTO) VALUES (95965, 10, 95911, 95964)"));
    }
    // Shows the dialog and lets `acao` act on it.
    void dialogo(std::function<void(TF_eDocImpressaoDocumentos&)> acao) {
        runner.expectForm<TF_eDocImpressaoDocumentos>([&](TF_eDocImpressaoDocumentos& d) {
            d.Software = QStringLiteral("OPENOFFICE");
            d.executaOffice = [this](const QString&, const QStringList& argumentos, bool) {
                QFile f(argumentos.last());
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                abertos << QFileInfo(f).fileName() + u'=' + QString::fromUtf8(f.readAll());
                return true;
            };
            acao(d);
        });
        TF_eDocImpressaoDocumentos d(nullptr, nullptr);
        d.showModal();
    }
    static QStringList marcadas(TF_eDocImpressaoDocumentos& d) {
        QStringList r;
        for (QCheckBox* c : {d.chkContrato, d.chkDeclaracao, d.chkCartaFrete, d.chkAbastecimento})
            if (c->isEnabled() && c->isChecked()) r << c->objectName();
        return r;
    }
    QStringList abertos;
};

// Two CT-e with a contract each give two documents, each merged with its own
// CT-e alone under key 17, in files named after it.
TEST_F(DocumentosViagem, TwoContractsGiveTwoDocumentsEachOfItsOwnCTe) {
    LimpaClausulaIn(16);
    cte(95981, 3301);
    cte(95982, 3302);
    dialogs.expect(QStringLiteral("Processo Concluído!"));
    dialogo([&](TF_eDocImpressaoDocumentos& d) {
        EXPECT_EQ(marcadas(d), QStringList{QStringLiteral("chkContrato")});
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDocImpressaoDocumentos.png")));
        d.B_Visualiza->click();
        d.close();
    });
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("contrato.txt-95981=Contrato do CT-e 3301"),
                                    QStringLiteral("contrato.txt-95982=Contrato do CT-e 3302")}));
}

// The boxes follow the rows: a freight letter alone ticks only "Carta
// Frete", and printing it goes to the manager window's letter print (which
// this dialog, opened without a window, says it needs) and produces no
// model document.
TEST_F(DocumentosViagem, OnlyAFreightLetterTicksOnlyItsBoxAndPrintsNoModel) {
    LimpaClausulaIn(16);
    cte(95981, 3301);
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM SET SUBCONTRATACAO = 0"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO) VALUES (1, 95981, 800)"));
    dialogs.expect(QStringLiteral("A impressão da Carta Frete precisa do gerenciador de documentos.")).type(ui::mtWarning);
    // The refused letter is no completed process: the clerk reads how many went out.
    dialogs.expect(QStringLiteral("Processo concluído com falhas: 0 de 1 documento(s) impresso(s)."));
    dialogo([&](TF_eDocImpressaoDocumentos& d) {
        EXPECT_EQ(marcadas(d), QStringList{QStringLiteral("chkCartaFrete")});
        d.B_Imprime->click();
        d.close();
    });
    dialogs.verify();
    EXPECT_TRUE(abertos.isEmpty());
}

// Which CT-e have which rows: a substituted CT-e has no declaration; a CT-e
// of type 1 has no contract, declaration or letter; a trip with refuellings
// gives its voucher.
TEST_F(DocumentosViagem, RowsFollowTheCTeKindSubstitutionAndTrip) {
    declaracao();
    LimpaClausulaIn(16);
    cte(95981, 3301);
    cte(95982, 3302, QStringLiteral("A"), 1, 1);
    cte(95983, 3303);
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, ID_CTE_SUBSTITUIDO) "
                           "VALUES (95984, 10, 3304, 95983)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE) VALUES (1, 95982)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
                           "CODIGO_ORDEM_ABASTECIMENTO) VALUES (1, 95980, 1)"));
    TF_eDocImpressaoDocumentos d(nullptr, nullptr);
    d.ppQ_Reports.open();
    QStringList linhas;
    for (d.ppQ_Reports.first(); !d.ppQ_Reports.eof(); d.ppQ_Reports.next())
        linhas << d.ppQ_Reports.fieldByName("ID_CTE").asString() + u':' +
                      d.ppQ_Reports.fieldByName("TIPO").asString() + u':' +
                      d.ppQ_Reports.fieldByName("NOME_ARQUIVO").asString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("95981:AB:"), QStringLiteral("95981:CO:contrato.txt-95981"),
                                   QStringLiteral("95981:DE:declaracao.txt-95981"), QStringLiteral("95982:AB:"),
                                   QStringLiteral("95983:AB:"), QStringLiteral("95983:CO:contrato.txt-95983")}));
}

// A CT-e in normal emission that is not authorised stops the action before
// anything is produced, even with only the refuelling voucher ticked; no box
// ticked is refused first.
TEST_F(DocumentosViagem, UnauthorisedNormalCTeOrNoBoxStopsTheAction) {
    LimpaClausulaIn(16);
    cte(95981, 3301, QStringLiteral("D"));
    cte(95982, 3302, QStringLiteral("D"), 5);
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
                           "CODIGO_ORDEM_ABASTECIMENTO) VALUES (1, 95980, 1)"));
    dialogs.expect(QStringLiteral("É Necessário Informar um Tipo de Documento!")).type(ui::mtWarning);
    dialogs.expect(QStringLiteral("O CT-e 3301 Não esta com situação Autorizada! Por favor Verifique.")).type(ui::mtWarning);
    dialogo([&](TF_eDocImpressaoDocumentos& d) {
        for (QCheckBox* c : {d.chkContrato, d.chkDeclaracao, d.chkCartaFrete, d.chkAbastecimento}) c->setChecked(false);
        d.B_Visualiza->click();
        d.chkAbastecimento->setChecked(true);
        d.B_Visualiza->click();
        d.close();
    });
    dialogs.verify();
    EXPECT_TRUE(abertos.isEmpty());
}

// On the trip page "Documentos" hands the selected CT-e to the dialog under key 16.
TEST_F(DocumentosViagem, TripPageOpensTheDialogWithTheSelectedCTe) {
    LimpaClausulaIn(16);
    cte(95981, 3301);
    LimpaClausulaIn(16);
    QStringList vistos;
    runner.expectForm<TF_eDocImpressaoDocumentos>([&](TF_eDocImpressaoDocumentos& d) {
        for (d.ppQ_Reports.first(); !d.ppQ_Reports.eof(); d.ppQ_Reports.next())
            vistos << d.ppQ_Reports.fieldByName("TIPO").asString();
        d.close();
    });
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 10);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    // The trip page's ticks become this selection.
    j->Q_CTeSelecionada.sql().setText(QStringLiteral("SELECT C.* FROM ZELTA_FIS.CTE C WHERE C.ID_CTE = 95981"));
    imprimirDocumentosViagem(*j);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("CO")});
}

} // namespace
} // namespace zelta::test
