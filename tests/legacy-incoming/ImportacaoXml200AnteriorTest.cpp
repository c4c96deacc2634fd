// The NF-e 2.00 import window's save seen from the earlier incoming-invoice
// windows: once the invoice is committed, the earlier list stands on it and
// every item's unit cost is worked out again through the earlier item form
// (with the current family's cost engine); the demo's NF-e 2.00 books end to end.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"

#include "frame/CustoMedioNotaEntradaAnterior.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/core/Decimal.h"
#include "tests/incoming/OrigemXmlTeste.h"

#include <QCoreApplication>
#include <QFile>

namespace zelta::test {
namespace {

using V200 = importacaoxml::TF_Nota_Entrada_DE_PARA_Produtos;
QString s(const char* t) { return QString::fromUtf8(t); }
core::Decimal d(const char* t) { return core::Decimal::parse(QString::fromLatin1(t)); }

QString demo(const char* arquivo) { return xmlDemo(arquivo); }

class ImportacaoXml200Anterior : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, {"18_importacao_xml.sql", "91_importacao_xml_200.sql"});
        db.exec(s("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    }
    // The demo NF-e 2.00 mapped under the demo's purchase category, as the clerk leaves it.
    V200& abreDemo() {
        origem_.chave = s("50260304592731000124550010000318701000318702");
        origem_.texto = demo("91_nfe_200_embalagens_guaicurus.xml");
        janela_ = std::make_unique<V200>(origem_);
        janela_->XMLDocument1 = origem_.texto;
        janela_->ExecutaWS();
        janela_->edt_Data->setDate(QDate::currentDate());
        janela_->FormShow(janela_.get());
        janela_->edt_CategoriaEntrada->setText(s("1101"));
        janela_->edt_CategoriaEntradaExit(janela_->edt_CategoriaEntrada);
        return *janela_;
    }
    double importa(V200& j) {
        dialogs.expect(s("Dados Importados com sucesso.")).kind(ui::DialogKind::MessageBox);
        j.B_GravaClick(nullptr);
        dialogs.verify();
        return j.SequenciaNotaGravada;
    }
    // material|stock quantity|goods, one line per item.
    QString itens(double nota) {
        return render(db.rows(s("SELECT CODIGO_MATERIAL, QUANTIDADE_UND, VALOR_MERCADORIA FROM ZELTA_MAT.ITEM_ENTRADA "
                                "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY SEQUENCIAL_ITEM_ENTRADA"),
                              {{s("N"), nota}}));
    }
    // The unit cost of the invoice's item, to the millionth.
    core::Decimal custoUnitario(double nota) {
        return core::Decimal::fromVariant(
                   db.value(s("SELECT VALOR_UNITARIO FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), {{s("N"), nota}}))
            .rounded(6);
    }
    OrigemXmlTeste origem_;
    std::unique_ptr<V200> janela_;
};

// The demo's NF-e books: one item of the two rows of bags (their stock
// quantities added up, 12 + 3.5 thousand bags), its titles, the XML and the
// taxation. The earlier list, filtered to an old month, is positioned on the
// new invoice, and the item's unit cost becomes its net cost: goods 2903.69,
// less the credited IPI (5% = 145.18), PIS 47.91 and COFINS 220.68, is
// 2489.92 over 15500 bags, where the save wrote the goods value over them.
TEST_F(ImportacaoXml200Anterior, TheDemoNFeBooksAndItsCostsAreWorkedOutOnTheNewInvoice) {
    TF_Nota_Entrada& lista = abreLista();
    lista.Q_Nota_Entrada.close();
    lista.Q_Nota_Entrada.paramByName(s("DATA_INICIAL")).setValue(QDateTime(QDate(2020, 1, 1), QTime()));
    lista.Q_Nota_Entrada.paramByName(s("DATA_FINAL")).setValue(QDateTime(QDate(2020, 1, 31), QTime()));
    lista.Q_Nota_Entrada.open();
    V200& j = abreDemo();
    const double nota = importa(j);
    ASSERT_GT(nota, 0);
    EXPECT_TRUE(origem_.chave.isEmpty());
    EXPECT_EQ(lista.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), nota);
    EXPECT_EQ(lista.Q_Nota_Entrada.rowCount(), 1);
    EXPECT_EQ(itens(nota), s("11002|15500|2903.69"));
    EXPECT_EQ(custoUnitario(nota), (d("2489.92") / d("15500")).rounded(6));
    EXPECT_EQ(db.value(s("SELECT LENGTH(ARQUIVO_XML) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), {{s("N"), nota}})
                  .toInt(),
              origem_.texto.size());
    EXPECT_EQ(db.rows(s("SELECT NUMERO_TITULO, VALOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                        "ORDER BY NUMERO_TITULO"),
                      {{s("N"), nota}}),
              (QList<QVariantList>{{s("31870-1"), 1524.43}, {s("31870-2"), 1524.44}}));
    EXPECT_GT(db.value(s("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), {{s("N"), nota}})
                  .toInt(),
              0);
    lista.resize(1280, 600);
    lista.show();
    QCoreApplication::processEvents();
    salvaImagem(lista, s("TF_Nota_Entrada_importada_200.png"));
}

// Without the earlier list nothing is there to work the costs out: the
// invoice stays as the save wrote it.
TEST_F(ImportacaoXml200Anterior, WithoutTheEarlierListTheCostsStayAsSaved) {
    EXPECT_FALSE(AtualizaCustoMedioNotaEntradaAnterior(1, nullptr));
    V200& j = abreDemo();
    const double nota = importa(j);
    EXPECT_EQ(itens(nota), s("11002|15500|2903.69"));
    EXPECT_EQ(custoUnitario(nota), (d("2903.69") / d("15500")).rounded(6));
}

} // namespace
} // namespace zelta::test
