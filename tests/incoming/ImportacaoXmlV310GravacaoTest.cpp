// The NF-e 3.10 / CT-e 2.00 window's save: its own checks told in boxes and
// dialogs, the totals by the document's kind, an aggregated item keeping its
// first row's converted quantity, a missing unit conversion created, and the
// ending inside the transaction (XML, costs, the list and detail on the new
// invoice), every failure read as "Importação não realizada!".
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"

namespace zelta::test {
namespace {

using V310 = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kNaoRealizada = s("Importação não realizada!\r\r");
const QString kAbortada = Abort().message();

class GravacaoV310 : public ImportacaoXmlTeste {
protected:
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        preparaGravacao();
        notasAntes_ = db::Query::scalar(s("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt();
    }
    // Shown as the XML-data window opens it, then dated and categorised by the clerk.
    V310& abre(const QString& xml, const QString& especie = s("NFE"), int categoriaEntrada = 1101) {
        v310_ = std::make_unique<V310>();
        v310_->CodigoEmpresa = 10;
        v310_->UfEmpresa = s("MS");
        v310_->nEspecie = especie;
        v310_->XMLDocument1 = xml;
        v310_->ExecutaWS(especie);
        v310_->edt_Data->setDate(QDate(2026, 3, 10));
        v310_->FormShow(v310_.get());
        v310_->edt_DataEmi->setDate(QDate(2026, 3, 5));
        v310_->edt_CategoriaEntrada->setText(QString::number(categoriaEntrada));
        v310_->edt_CategoriaEntradaExit(v310_->edt_CategoriaEntrada);
        return *v310_;
    }
    // Two rows of refined salt and one of coarse salt, 350.00 in all.
    V310& tresItens() {
        return abre(nfeImportacao({itemSal(s("SR01"), s("2"), s("100.00")), itemSal(s("SR01"), s("1"), s("50.00")),
                                   itemSal(s("SG-25B"), s("5"), s("200.00"))},
                                  s("350.00")));
    }
    int notas() { return db::Query::scalar(s("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt() - notasAntes_; }
    void linha(V310& j, int n, const char* campo, const QVariant& valor) {
        j.RxMemoryData.setRecNo(n);
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName(campo).setValue(valor);
        j.RxMemoryData.post();
    }
    QString falha(V310& j) {
        try {
            j.B_GravaClick(nullptr);
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    }
    QString coluna(const QString& sql, double nota) {
        return db::Query::scalar(sql, {{s("N"), nota}}).toString();
    }
    int notasAntes_ = 0;
    std::unique_ptr<V310> v310_;
};

TEST_F(GravacaoV310, ChecksBeforeTheTransactionAreBoxesAfterADash) {
    V310& j = tresItens();
    j.edt_Data->setDate(QDate::currentDate().addDays(3));
    dialogs.expect(s(" - Operação não realizada! Data Entrada não pode ser superior a data atual."))
        .kind(ui::DialogKind::MessageBox);
    // Before the transaction the stop is silent, not wrapped.
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    j.edt_Data->setDate(QDate(2026, 3, 10));
    j.edt_CategoriaEntrada->setText(QString());
    dialogs.expect(s(" - Operação não realizada! Categoria de Entrada deve ser informada.")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
}

TEST_F(GravacaoV310, ACfopOfThreeCharactersIsRefusedAfterThePairingCheck) {
    V310& j = tresItens();
    db.exec(s("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
              "VALUES (110, 'COMPRA PROPRIA', 'E', 'DE')"));
    for (int n : {1, 2, 3}) linha(j, n, "CfopPara", s("110"));
    dialogs.expect(s(" - O Campo CFOP Para 110 não pode ser menor que 4 dígitos."));
    EXPECT_EQ(falha(j), kNaoRealizada + kAbortada);
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
    // An empty product mapping is the lower-case "informação" box.
    linha(j, 1, "CfopPara", s("1102"));
    linha(j, 1, "ProdutoPara", QString());
    dialogs.expect(s(" - Existe campo Para do produto que deve ser informado.")).kind(ui::DialogKind::MessageBox);
    EXPECT_EQ(falha(j), kNaoRealizada + kAbortada);
    dialogs.verify();
}

// Whole units would let 149.60 pass against 150.00; cents do not.
TEST_F(GravacaoV310, DistributionAndTitlesAreComparedInCents) {
    V310& j = tresItens();
    db.exec(s("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
              "VALUES (1, 4101, 'INSUMOS', 10)"));
    for (int n : {1, 2}) linha(j, n, "AplicacaoDireta", 1);
    auto distribui = [&j](std::initializer_list<double> valores) {
        j.RxMDistribuicaoCusto.setFiltered(false);
        j.RxMDistribuicaoCusto.emptyTable();
        for (double v : valores) {
            j.RxMDistribuicaoCusto.append();
            j.RxMDistribuicaoCusto.fieldByName("ProdutoPara").setAsString(s("11002"));
            j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").setAsFloat(4101);
            j.RxMDistribuicaoCusto.fieldByName("Valor").setAsFloat(v);
            j.RxMDistribuicaoCusto.post();
        }
    };
    distribui({100.00, 49.60});
    dialogs.expect(s("Valor da Distribuição Financeira não confere com os itens da nota. Item:11002"));
    EXPECT_EQ(falha(j), kNaoRealizada + kAbortada);
    dialogs.verify();
    distribui({100.10, 49.90});
    // Titles of 349.60 against the document's 350.00.
    j.RxMTitulos.emptyTable();
    j.RxMTitulos.append();
    j.RxMTitulos.fieldByName("Valor").setAsFloat(349.60);
    j.RxMTitulos.fieldByName("DataVencimento").setValue(QDateTime(QDate(2026, 4, 10), QTime()));
    j.RxMTitulos.post();
    dialogs.expect(s(" - Valor dos Títulos não confere com os itens da nota.")).kind(ui::DialogKind::MessageBox);
    EXPECT_EQ(falha(j), kNaoRealizada + kAbortada);
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
}

TEST_F(GravacaoV310, AggregatedItemKeepsItsFirstRowsConvertedQuantityAndTotalsFollowTheKind) {
    V310& j = tresItens();
    // 10 + 5 converted, 2 + 1 bought, 100.00 + 50.00.
    linha(j, 1, "QuantidadeConvertida", 10);
    linha(j, 2, "QuantidadeConvertida", 5);
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    dialogs.verify();
    ASSERT_EQ(notas(), 1);
    const double n = j.SequenciaNotaGravada;
    EXPECT_EQ(coluna(s("SELECT QUANTIDADE || '|' || QUANTIDADE_CONVERSAO || '|' || VALOR_UNITARIO FROM ZELTA_MAT.ITEM_ENTRADA "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = 11002"),
                     n),
              s("10|3|15"));
    // An NF-e: its products in TOTAL_PRODUTOS, nothing as service.
    EXPECT_EQ(coluna(s("SELECT TOTAL_PRODUTOS || '|' || VALOR_SERVICO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), n),
              s("350|0"));
    // The whole document is stored with the invoice.
    EXPECT_EQ(coluna(s("SELECT ARQUIVO_XML FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), n), j.XMLDocument1);
}

TEST_F(GravacaoV310, AMissingConversionIsCreatedAsTyped) {
    V310& j = abre(nfeImportacao({[] {
                                     ItemNFe i = ImportacaoXmlTeste::itemSal(s("SR01"), s("4"), s("87.35"));
                                     i.unidade = s("cx");
                                     return i;
                                 }()},
                                 s("87.35")));
    linha(j, 1, "FatorConversao", 12);
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    dialogs.verify();
    EXPECT_EQ(db::Query::scalar(s("SELECT FATOR_CONVERSAO || '|' || UNIDADE_DEFAULT FROM ZELTA_MAT.CONVERSAO_UNIDADE "
                                  "WHERE CODIGO_MATERIAL = 11002 AND UNIDADE_MEDIDA_CONVERSAO = 'cx'"))
                  .toString(),
              s("12|0"));
}

TEST_F(GravacaoV310, AReturnItemWithoutQuantityIsRefusedAndNothingIsWritten) {
    V310& j = tresItens();
    db.exec(s("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // The issuer is a customer too: a return comes from one.
    db.exec(s("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (9109001, 11301)"));
    j.q_CategoriaEntrada.close();
    j.q_CategoriaEntrada.open();
    linha(j, 1, "QuantidadeConvertida", 0);
    dialogs.expect(s(" - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade "
                     "esteja preenchida! Por Favor Verifique os itens!"));
    const QString erro = falha(j);
    dialogs.verify();
    EXPECT_TRUE(erro.startsWith(kNaoRealizada)) << erro.toStdString();
    EXPECT_EQ(notas(), 0);
}

TEST_F(GravacaoV310, UnderTheCallersTransactionTheSaveCommitsOnlyItsSavepoint) {
    V310& j = tresItens();
    db::Query c(DataBaseName());
    db::Transaction chamador(c.database());
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    EXPECT_EQ(notas(), 1);
    chamador.rollback();
    EXPECT_EQ(notas(), 0);
}

} // namespace
} // namespace zelta::test
