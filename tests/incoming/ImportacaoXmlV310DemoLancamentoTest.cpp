// The demo's NF-e 3.10 and CT-e 2.00 in the 3.10 import window, on the demo
// story's rows, as the clerk books them: the NF-e's sacks come on the order
// the supplier quotes in the item, whose purchase requests split their cost,
// so "&Importar" books the invoice whole; the CT-e's two prestation
// components map each through its own freight parameter.
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/incoming/OrigemXmlTeste.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_FabricaDeParaXml.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zelta::test {
namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
QString s(const char* t) { return QString::fromUtf8(t); }

class ImportacaoXmlV310Lancamento : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        // The whole demo story, in the host's order.
        const QDir demo(QStringLiteral(ZELTA_DEMO_DIR));
        for (const QString& arquivo : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            carregaDemo(db, arquivo);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    }
    // The demo file as the demo entry opens it, through the XML-data window's
    // registry: the window gets today's entry date before it shows (it decides
    // the automatic entry taxes then), and the clerk types the category.
    void abreDemo(const char* arquivo, const QString& especie, const QString& categoria) {
        origem_.especie = especie;
        origem_.texto = xmlDemo(arquivo);
        ASSERT_FALSE(origem_.texto.isEmpty());
        std::unique_ptr<JanelaDeParaXml> janela = CriaDeParaXml(
            GeracaoDaVersaoXml(especie, especie == QLatin1String("CTE") ? s("2.00") : s("3.10")), origem_, nullptr);
        janela->ExecutaWS();
        janela->setCodigoFornecedor(db::Query::scalar(s("SELECT MIN(F.CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR F, "
                                                        "ZELTA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE "
                                                        "AND E.CPF_CNPJ = :CNPJ"),
                                                      {{s("CNPJ"), janela->CNPJEmitente()}})
                                        .toDouble());
        auto* j = dynamic_cast<Janela*>(janela->Janela());
        ASSERT_NE(j, nullptr);
        j->edt_Data->setDate(DataHoraServidor().date());
        j->aposCarregar = [j, categoria] {
            j->edt_CategoriaEntrada->setText(categoria);
            j->edt_CategoriaEntradaExit(j->edt_CategoriaEntrada);
        };
        janela->Mostra();
    }
    OrigemXmlTeste origem_;
    // The rows of a table as "field|field" texts, in row order.
    static QStringList linhas(db::MemDataset& t, std::initializer_list<const char*> campos) {
        QStringList out;
        for (int i = 0; i < t.rowCount(); ++i)
            out << t.atRow(i, [&] {
                QStringList l;
                for (const char* c : campos) l << t.fieldByName(c).asString();
                return l.join(u'|');
            });
        return out;
    }
    static QStringList consulta(const QString& sql, double nota) {
        db::Query q(DataBaseName());
        q.open(sql, {{QStringLiteral("N"), nota}});
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList l;
            for (int i = 0; i < q.fieldCount(); ++i) l << q.fields().at(i)->asString();
            out << l.join(u'|');
        }
        return out;
    }
};

TEST_F(ImportacaoXmlV310Lancamento, TheDemoNFeComesWithItsOrderAndImportsWhole) {
    TF_Nota_Entrada_Novo& lista = abreLista();
    double gravada = 0, aberta = 0;
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<Janela&>(d);
        // The sacks' order, quoted by the supplier, is in the memo.
        EXPECT_EQ(j.Memo_OrdemCompra, QStringList{s("2026/9116001")});
        EXPECT_EQ(linhas(j.RxMemoryData, {"id_item", "ProdutoPara", "CfopPara", "AplicacaoDireta"}),
                  (QStringList{s("1|11001|1101|0"), s("2|11801|1101|0"), s("3|11802|1102|1")}));
        // Proposed from the order's purchase requests: 100 sacks to boning, 50 to shipping.
        j.RxMDistribuicaoCusto.setFiltered(false);
        EXPECT_EQ(linhas(j.RxMDistribuicaoCusto, {"ProdutoPara", "CodigoContaContabil", "CodigoObjetoCusto", "Valor"}),
                  (QStringList{s("11802|4103|320|127"), s("11802|4103|330|63,5")}));
        // The account is shown as the code it is, the value as money.
        EXPECT_EQ(ui::shownText(j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil")), QStringLiteral("4103"));
        EXPECT_EQ(ui::shownText(j.RxMDistribuicaoCusto.fieldByName("Valor")), QStringLiteral("127,00"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(j, s("importacao_xml_310_demo_ordem_xped.png")));
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& det) {
            aberta = det.MainTable ? det.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() : 0;
            QCoreApplication::processEvents();
            EXPECT_TRUE(salvaArtefato(det, s("TF_Nota_Entrada_Detalhe_Novo_importada_310_demo.png")));
            det.B_Sair->click();
        });
        dialogs.expect(s("Documento 49102 - Dados Importados com sucesso."));
        ASSERT_TRUE(click(j, QStringLiteral("B_Grava")));
        gravada = j.SequenciaNotaGravada;
    });
    abreDemo("91_nfe_310_salinas_pantanal.xml", s("NFE"), s("1101"));
    runner.verify();
    dialogs.verify();
    ASSERT_GT(gravada, 0);
    EXPECT_EQ(aberta, gravada);
    EXPECT_EQ(lista.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), gravada);
    const QString n = s(" WHERE SEQUENCIAL_NOTA_ENTRADA = :N");
    EXPECT_EQ(consulta(s("SELECT NUMERO_NOTA, CODIGO_FORNECEDOR, TO_CHAR(TOTAL_PRODUTOS, 'FM99990.00'), "
                         "TO_CHAR(VALOR_TOTAL, 'FM99990.00') FROM ZELTA_MAT.NOTA_ENTRADA") +
                           n,
                       gravada),
              QStringList{s("49102|11101|1911.06|1969.97")});
    // The rules of category 1101 tax the salt (classification 1801) on a reduced
    // base and credit its IPI; the sacks are taxed in full without IPI.
    EXPECT_EQ(
        consulta(s("SELECT CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, "
                   "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, REDUCAO_ICMS, BASE_CALCULO_ICMS, VALOR_ICMS, "
                   "SITUACAO_TRIBUTARIA_IPI, VALOR_IPI_NFE, CREDITA_IPI, SITUACAO_TRIBUTARIA_PIS, VALOR_PIS_NFE, "
                   "VALOR_COFINS_NFE, VALOR_TOTAL, CODIGO_ALMOXARIFADO FROM ZELTA_MAT.ITEM_ENTRADA") +
                     n + s(" ORDER BY CODIGO_MATERIAL"),
                 gravada),
        (QStringList{s("11001|900|36|SC|1101|20|20|41,18|693,06|117,82|00|58,91|1|50|19,44|89,55|1178,28|1110"),
                     s("11801|360|12|FD|1101|20|20|41,18|318,97|54,22|00|27,11|1|50|8,95|41,21|542,28|1801"),
                     s("11802|150|150|UN|1102|00|00|0|190,5|32,38|03|0|0|50|3,14|14,48|190,5|1801")}));
    // The two instalments of the document, and the sacks' cost as the order's requests split it.
    EXPECT_EQ(consulta(s("SELECT NUMERO_TITULO, VALOR, CODIGO_FORNECEDOR FROM ZELTA_FIN.TITULO_PAGAR") + n +
                           s(" ORDER BY NUMERO_TITULO"),
                       gravada),
              (QStringList{s("49102-1|984,99|11101"), s("49102-2|984,98|11101")}));
    EXPECT_EQ(consulta(s("SELECT CODIGO_MATERIAL, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM "
                         "ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA") +
                           n + s(" ORDER BY CODIGO_OBJETO_CUSTO"),
                       gravada),
              (QStringList{s("11802|4103|320|127"), s("11802|4103|330|63,5")}));
    EXPECT_EQ(
        consulta(s("SELECT ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE") + n,
                 gravada),
        QStringList{s("2026/9116001")});
}

// The carrier's CT-e 2.00: one row per prestation component, each through its
// own freight parameter of category 1102 (weight freight on the freight
// service, toll on the toll service), the category's rules giving the taxes.
TEST_F(ImportacaoXmlV310Lancamento, TheDemoCTeMapsEachComponentThroughItsOwnParameter) {
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<Janela&>(d);
        EXPECT_EQ(j.NumeroNota, s("7750"));
        EXPECT_EQ(linhas(j.RxMemoryData, {"id_item", "ProdutoDescricao", "ProdutoValor", "ProdutoPara", "CfopPara",
                                          "IcmsPara", "AliquotaIcms", "IpiPara", "CofinsPara"}),
                  (QStringList{s("0|FRETE PESO|351,17|11006|1352|00|12|03|50"),
                               s("1|PEDAGIO|35,3|9116001|1352|00|12|03|50")}));
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(j, s("importacao_xml_310_demo_cte_componentes.png")));
        j.B_Sair->click();
    });
    abreDemo("91_cte_200_rota_pantanal.xml", s("CTE"), s("1102"));
    runner.verify();
    dialogs.verify();
}

} // namespace
} // namespace zelta::test
