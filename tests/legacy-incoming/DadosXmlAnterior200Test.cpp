// The earlier family's "Dados XML" with documents of the first generation:
// an NF-e 2.00 (by its key, from the branch's manager) and a CT-e 1.04 (a
// file) open the NF-e 2.00 import window, which reads the company, kind, key
// and text of this dialog and writes the recipient back; the dialog's checks
// run before it shows, and its save books the invoice, empties the dialog's
// key and works the costs out through the earlier list.
#include "tests/legacy-incoming/DadosXmlAnteriorFixture.h"
#include "tests/support/DemoRows.h"

#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "tests/incoming/OrigemXmlTeste.h"

#include <QCoreApplication>

namespace zelta::test {
namespace {

using V200 = importacaoxml::TF_Nota_Entrada_DE_PARA_Produtos;
QString s(const char* t) { return QString::fromUtf8(t); }
core::Decimal d(const char* t) { return core::Decimal::parse(QString::fromLatin1(t)); }

// The branch's NF-e 2.00 of Embalagens Guaicurus (file 9f).
const QString kChaveNFe200 = s("50261204592731000124550010000319051000319055");
const QString kInforma =
    s("Por favor, informe a data de entrada e a categoria de entrada da nota para que os itens sejam exibidos!");

class DadosXmlAnterior200 : public DadosXmlAnteriorTest {
protected:
    void SetUp() override {
        DadosXmlAnteriorTest::SetUp();
        carregaDemo(db, {"18_importacao_xml.sql", "91_importacao_xml_200.sql", "9f_importacao_xml_200_anterior.sql"});
        gerenciador->documento(kChaveNFe200, documentoDemo(kChaveNFe200));
    }
    // The demo CT-e 1.04, its recipient (who takes the service) being `destinatario`.
    QString cte104(const QString& destinatario) {
        QString t = xmlDemo("91_cte_104_rota_pantanal.xml");
        t.replace(s("<dest><CNPJ>27415863000186</CNPJ>"), s("<dest><CNPJ>") + destinatario + s("</CNPJ>"));
        return t;
    }
    // The dialog's NF-e by `chave`, with `naJanela` run on the 2.00 window once it shows.
    void importaNFe(TF_Dados_XML& dx, const QString& chave, const std::function<void(V200&)>& naJanela) {
        dx.edt_ChaveAcesso->setText(chave);
        dialogs.expect(kInforma).type(ui::mtInformation);
        runner.expectForm<V200>([&](V200& j) {
            naJanela(j);
            if (j.isVisible()) j.close();
        });
        dx.B_ImportaClick(nullptr);
    }
};

// By its key the NF-e 2.00 reaches the registry's window, which reads this
// dialog: company 11, "NFE", the key typed (trimmed), the manager's text; the
// recipient the window read is written back into the dialog, and the
// supplier the dialog found is the window's.
TEST_F(DadosXmlAnterior200, NFe200ByKeyOpensTheImportWindowOnThisDialog) {
    EXPECT_TRUE(DeParaXmlDisponivel(GeracaoDeParaXml::NFe200CTe104));
    importa([&](TF_Dados_XML& dx) {
        importaNFe(dx, s(" ") + kChaveNFe200 + s(" "), [&](V200& j) {
            OrigemDeParaXml& o = j.origem();
            EXPECT_EQ(&o, static_cast<OrigemDeParaXml*>(&dx));
            EXPECT_EQ(j.parent(), &dx);
            EXPECT_EQ(o.EmpresaDeParaXml().toInt(), 11);
            EXPECT_EQ(o.EspecieDeParaXml(), s("NFE"));
            EXPECT_EQ(o.ChaveDeParaXml(), kChaveNFe200);
            EXPECT_EQ(o.TextoDeParaXml(), documentoDemo(kChaveNFe200));
            EXPECT_EQ(&o.ClienteGerenciadorXml(), &dx.IdHTTP1);
            EXPECT_EQ(o.ServidorGerenciadorXml(), dx.ServerURL);
            EXPECT_EQ(dx.CNPJDestinatario(), s("27415863000267"));
            EXPECT_EQ(j.CodigoEmpresa, 11);
            EXPECT_EQ(j.nEspecie, s("NFE"));
            EXPECT_EQ(j.codigo_fornecedor, 11102);
            EXPECT_EQ(j.CNPJEmitente, s("04592731000124"));
            EXPECT_EQ(j.L_Documento->text(), s("31905"));
            // The clerk dates the entry and picks the category: the rows show.
            j.edt_Data->setDate(QDate(2026, 12, 16));
            j.edt_CategoriaEntrada->setText(s("1101"));
            j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
            EXPECT_EQ(j.RxMemoryData.recordCount(), 2);
            j.resize(1180, 640);
            QCoreApplication::processEvents();
            salvaImagem(j, s("TF_Nota_Entrada_DE_PARA_Produtos_dados_xml_anterior.png"));
        });
    });
    dialogs.verify();
    runner.verify();
}

// The dialog's refusals, in its order and with its texts, before the window
// shows: a key already entered for the company, a recipient that is another
// company (production), an issuer that is no registered supplier.
TEST_F(DadosXmlAnterior200, NFe200RefusalsComeBeforeTheWindowInTheDialogsOrder) {
    const struct {
        const char* caso;
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"duplicate",
         "UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '50261204592731000124550010000319051000319055', "
         "DATA_ENTRADA = DATE '2026-12-18' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
         "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 50211\r"
         "Data de Entrada: 18/12/2026"},
        // The duplicate is told even when the recipient is wrong too.
        {"duplicate first",
         "UPDATE ZELTA_FIS.EMPRESA SET CGC = '27.415.863/0003-48' WHERE CODIGO_EMPRESA = 11",
         "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 50211\r"
         "Data de Entrada: 18/12/2026"},
        {"recipient", "UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
         "CNPJ do Destinatário da Nota não confere com a Empresa selecionada."},
        {"supplier",
         "UPDATE ZELTA_FIS.EMPRESA SET CGC = '27.415.863/0002-67' WHERE CODIGO_EMPRESA = 11; "
         "UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE ID_ENTIDADE = 11302",
         "Fornecedor não cadastrado"},
    };
    // The recipient is checked in production only (the demo's branch works in homologation).
    db.exec(s("UPDATE ZELTA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 11"));
    importa([&](TF_Dados_XML& dx) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            for (const QString& sql : s(c.preparo).split(s("; "))) db.exec(sql);
            dx.edt_ChaveAcesso->setText(kChaveNFe200);
            dialogs.expect(s(c.mensagem));
            EXPECT_THROW(dx.B_ImportaClick(nullptr), Abort);
            dialogs.verify();
        }
    });
    EXPECT_TRUE(runner.shown().filter(s("DE_PARA")).isEmpty());
}

// A CT-e 1.04 file reaches the same window as a CT-e of this dialog, with no
// key typed (the window takes the document's); its taker must be the company.
TEST_F(DadosXmlAnterior200, CTe104FileOpensTheImportWindowWhenTheCompanyTakesIt) {
    const QString daFilial = arquivo(s("cte104.xml"), cte104(s("27415863000267")).toUtf8());
    const QString daMatriz = arquivo(s("cte104_matriz.xml"), cte104(s("27415863000186")).toUtf8());
    importa([&](TF_Dados_XML& dx) {
        dx.RGPTIPO->setItemIndex(1);
        dx.edt_ChaveAcesso->setText(daMatriz);
        dialogs.expect(s("CNPJ do Tomador (27.415.863/0001-86) não confere com a Empresa selecionada "
                         "(27.415.863/0002-67)"));
        EXPECT_THROW(dx.B_ImportaClick(nullptr), Abort);
        dialogs.verify();

        dx.edt_ChaveAcesso->setText(daFilial);
        dialogs.expect(kInforma);
        runner.expectForm<V200>([&](V200& j) {
            EXPECT_EQ(&j.origem(), static_cast<OrigemDeParaXml*>(&dx));
            EXPECT_EQ(j.origem().EspecieDeParaXml(), s("CTE"));
            EXPECT_EQ(j.origem().ChaveDeParaXml(), QString());
            EXPECT_EQ(j.CodigoEmpresa, 11);
            EXPECT_EQ(j.nEspecie, s("CTE"));
            EXPECT_EQ(j.CNPJTipoCTe, s("Destinatario"));
            EXPECT_EQ(j.CNPJEmitenteCTe, s("27415863000267"));
            EXPECT_EQ(j.nChaveAcesso, s("50260302467183000185570010000081051000081057"));
            EXPECT_EQ(dx.CNPJDestinatario(), s("27415863000267"));
            EXPECT_EQ(j.L_Documento->text(), s("8105"));
            j.close();
        });
        dx.B_ImportaClick(nullptr);
    });
    dialogs.verify();
    runner.verify();
}

// "&Importar" in the window opened from the earlier dialog books the NF-e on
// company 11: one item of the two lots (their 8 + 2.5 thousand bags added up), its
// two titles; the dialog's key editor is emptied, and the earlier list stands
// on the new invoice with the item's unit cost worked out again: goods
// 2009.99 less the credited IPI 100.50, PIS 33.17 and COFINS 152.76 is
// 1723.56 over 10500 bags (the save wrote the goods over them).
TEST_F(DadosXmlAnterior200, TheSaveFromTheEarlierDialogBooksClearsTheKeyAndWorksTheCostsOut) {
    db.exec(s("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(11); END;"));
    double nota = 0;
    QString chaveDepois = s("?");
    importa([&](TF_Dados_XML& dx) {
        importaNFe(dx, kChaveNFe200, [&](V200& j) {
            j.edt_Data->setDate(QDate::currentDate());
            j.edt_CategoriaEntrada->setText(s("1101"));
            j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
            dialogs.expect(s("Dados Importados com sucesso.")).kind(ui::DialogKind::MessageBox);
            j.B_GravaClick(nullptr);
            nota = j.SequenciaNotaGravada;
        });
        chaveDepois = dx.edt_ChaveAcesso->text();
    });
    dialogs.verify();
    ASSERT_GT(nota, 0);
    EXPECT_EQ(chaveDepois, QString());
    EXPECT_EQ(db.value(s("SELECT CODIGO_EMPRESA || '|' || CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA "
                         "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                       {{s("N"), nota}})
                  .toString(),
              s("11|") + kChaveNFe200);
    EXPECT_EQ(render(db.rows(s("SELECT CODIGO_MATERIAL, QUANTIDADE_UND, VALOR_MERCADORIA FROM ZELTA_MAT.ITEM_ENTRADA "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                             {{s("N"), nota}})),
              s("11002|10500|2009.99"));
    EXPECT_EQ(db.rows(s("SELECT NUMERO_TITULO, VALOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                        "ORDER BY NUMERO_TITULO"),
                      {{s("N"), nota}}),
              (QList<QVariantList>{{s("31905-1"), 1055.24}, {s("31905-2"), 1055.25}}));
    ASSERT_TRUE(F_Nota_Entrada);
    EXPECT_EQ(F_Nota_Entrada->Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), nota);
    EXPECT_EQ(core::Decimal::fromVariant(
                  db.value(s("SELECT VALOR_UNITARIO FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                           {{s("N"), nota}}))
                  .rounded(6),
              (d("1723.56") / d("10500")).rounded(6));
}

} // namespace
} // namespace zelta::test
