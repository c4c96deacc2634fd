// The import window's cost distribution: lines proposed from the purchase
// orders' split, the batch import's and a freight category's lines, and the
// checks of the lines a clerk types.
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"

#include <QAbstractItemModel>
#include <QColor>

namespace zelta::test {
namespace {

class DistribuicaoImportacao : public ImportacaoXmlTeste {
protected:
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.MATERIAL SET NOME = DESCRICAO, CODIGO_UNIDADE_MEDIDA = 'KG', APLICACAO_DIRETA = 1 "
                 "WHERE CODIGO_MATERIAL = 11002",
                 "INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
                 "VALUES (11002, 11101, 'SR01')",
                 // The company keeps 4101 and 4103; 4102 is kept by its head company 20.
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
                 "VALUES (1, 4101, 'INSUMOS DE PRODUCAO', 10)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
                 "VALUES (2, 4103, 'EMBALAGENS', 10)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
                 "VALUES (3, 4102, 'FRETES SOBRE COMPRAS', 20)",
                 "INSERT INTO ZELTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (20, 10)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (4101, 'Insumos de Producao', 1)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (4103, 'Embalagens e Materiais', 1)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (501, 'ABATE', 1)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (502, 'DESOSSA', 1)",
                 // Order 2026/31 of refined salt: two items, one third and two thirds, each asked by a requisition.
                 "INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "ENVIADA, APROVADO, DIRETA, NUMERO_ORDEM, VALOR_TOTAL) VALUES (2026, 31, 10, 11101, 1, 'S', 0, 'OC-31', 300)",
                 "INSERT INTO ZELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
                 "VALOR_UNITARIO, VALOR_TOTAL, APROVADO) VALUES (3101, 2026, 31, 11002, 5, 20, 100, 1)",
                 "INSERT INTO ZELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
                 "VALOR_UNITARIO, VALOR_TOTAL, APROVADO) VALUES (3102, 2026, 31, 11002, 10, 20, 200, 1)",
                 "INSERT INTO ZELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
                 "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (3101, 3101, 11002, 2, 4101, 501)",
                 "INSERT INTO ZELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
                 "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (3102, 3102, 11002, 2, 4103, NULL)",
                 // The order's own cost lines: 4103 bears all of it.
                 "INSERT INTO ZELTA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) "
                 "VALUES (1, 3101, 4103, 502, 100)",
                 "INSERT INTO ZELTA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) "
                 "VALUES (2, 3102, 4103, 502, 200)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    Janela& salRefinado(const QString& desconto = QString()) {
        ItemNFe sal;
        sal.codigo = QStringLiteral("SR01");
        sal.descricao = QStringLiteral("SAL REFINADO");
        sal.valor = QStringLiteral("100.00");
        sal.desconto = desconto;
        Janela& j = carrega(nfeImportacao({sal}, QStringLiteral("100.00")), QStringLiteral("NFE"));
        categoria(j, 1101);
        j.Memo_OrdemCompra = QStringList{QStringLiteral("2026/31")};
        j.RxMemoryData.first();
        return j;
    }
    // (account, cost object, value) of the lines, in table order.
    QList<std::tuple<double, QString, double>> linhas(Janela& j) {
        QList<std::tuple<double, QString, double>> r;
        db::MemDataset& d = j.RxMDistribuicaoCusto;
        for (d.first(); !d.eof(); d.next())
            r << std::tuple{d.fieldByName("CodigoContaContabil").asFloat(),
                            d.fieldByName("CodigoObjetoCusto").asString(), d.fieldByName("Valor").asFloat()};
        return r;
    }
    using Linhas = QList<std::tuple<double, QString, double>>;
};

TEST_F(DistribuicaoImportacao, OrderSplit_SharesOfTheItemsValueEachPartInCentsAndOnlyOnce) {
    struct Caso {
        const char* desconto;
        Linhas esperadas;
    } casos[] = {
        {"", {{4101, QStringLiteral("501"), 33.33}, {4103, QString(), 66.67}}},
        // 33.33 - 3.33 and 66.67 - 6.67.
        {"10.00", {{4101, QStringLiteral("501"), 30.0}, {4103, QString(), 60.0}}},
    };
    for (const Caso& c : casos) {
        Janela& j = salRefinado(QString::fromLatin1(c.desconto));
        j.distribuiCustoItemOrdemCompra(QStringLiteral("11002"));
        EXPECT_EQ(linhas(j), c.esperadas) << c.desconto;
        // The commitment's own name.
        EXPECT_EQ(j.RxMDistribuicaoCusto.fieldByName("ContaContabil").asString(), QStringLiteral("Embalagens e Materiais"));
        // A material that has lines gets no more.
        j.distribuiCustoItemOrdemCompra(QStringLiteral("11002"));
        EXPECT_EQ(j.RxMDistribuicaoCusto.rowCount(), 2);
    }
    // At the save, lines come from the orders only when the table has none;
    // a direct order splits by its items' own cost lines.
    Janela& j = salRefinado();
    j.ordemCompraDireta = 1;
    j.distribuiCustoOrdensCompra();
    EXPECT_EQ(linhas(j), (Linhas{{4103, QStringLiteral("502"), 100.0}}));
    j.distribuiCustoOrdensCompra();
    EXPECT_EQ(j.RxMDistribuicaoCusto.rowCount(), 1);
}

TEST_F(DistribuicaoImportacao, FreightAndBatchLines) {
    struct Caso {
        const char* categoria;
        Linhas esperadas;
        const char* erro;
    } casos[] = {
        {"EMPENHO_FRETE = 4101, OBJETO_CUSTO_FRETE = 501, OBTER_CONTA_DOC_REFERENCIADO = 0",
         {{4101, QStringLiteral("501"), 100.0}}, ""},
        // Without an account the line's account is 0, which the company's chart does not know.
        {"EMPENHO_FRETE = NULL, OBJETO_CUSTO_FRETE = NULL, OBTER_CONTA_DOC_REFERENCIADO = 0", {}, "Conta Contábil não existe!"},
        {"EMPENHO_FRETE = 4101, OBJETO_CUSTO_FRETE = NULL, OBTER_CONTA_DOC_REFERENCIADO = 1", {}, ""},
        // Not a freight category: no line.
        {"FRETE = 0, EMPENHO_FRETE = 4101", {}, ""},
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1, ") + QString::fromLatin1(c.categoria) +
                QStringLiteral(" WHERE CODIGO_CATEGORIA = 1101"));
        Janela& j = salRefinado();
        if (*c.erro) {
            try {
                j.distribuiCustoFrete();
                ADD_FAILURE() << c.categoria;
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
            }
            continue;
        }
        j.distribuiCustoFrete();
        EXPECT_EQ(linhas(j), c.esperadas) << c.categoria;
    }
    // The batch import's line: the configured account on the first item's value.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0 WHERE CODIGO_CATEGORIA = 1101"));
    Janela& j = salRefinado();
    j.distribuiCustoImportacaoEmLote();
    EXPECT_TRUE(j.RxMDistribuicaoCusto.isEmpty());
    ImportacaoEmLote = true;
    j.MultiCte_CONTA = 4102;
    j.MultiCte_OBJETO_CUSTO = 502;
    j.MultiCte_DESCR_CONTA_CONTABIL_MC = QStringLiteral("FRETES (INTEGRACAO)");
    j.distribuiCustoImportacaoEmLote();
    ImportacaoEmLote = false;
    EXPECT_EQ(linhas(j), (Linhas{{4102, QStringLiteral("502"), 100.0}}));
    EXPECT_EQ(j.RxMDistribuicaoCusto.fieldByName("ContaContabil").asString(), QStringLiteral("FRETES (INTEGRACAO)"));
}

TEST_F(DistribuicaoImportacao, FreightOfAReferencedIncomingInvoiceFollowsItsItemsGroupStockAccounts) {
    for (const char* sql : {
             "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1, EMPENHO_FRETE = 4102, OBJETO_CUSTO_FRETE = 501, "
             "OBTER_CONTA_DOC_REFERENCIADO = 1 WHERE CODIGO_CATEGORIA = 1101",
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (11091, 'TRIPA SALGADA', 1, 2)",
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (11092, 'CAIXA PAPELAO', 1, 3)",
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (11093, 'FITA ADESIVA', 1, 4)",
             // Stock accounts of the groups, by the chart's key: 1 is 4101, 2 is 4103. The head company's row is not the company's.
             "INSERT INTO ZELTA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, CONTA_ESTOQUE) VALUES (10, 1, 2, 1)",
             "INSERT INTO ZELTA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, CONTA_ESTOQUE) VALUES (10, 1, 3, 2)",
             "INSERT INTO ZELTA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, CONTA_ESTOQUE) VALUES (20, 1, 2, 2)",
             // Invoice 7001 of the company: 200.00 of casings and 100.00 of boxes; 7002 also holds a group without an account.
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, VALOR_TOTAL) VALUES (7001, 10, 7001, 300)",
             "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL) "
             "VALUES (70011, 7001, 11091, 200)",
             "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL) "
             "VALUES (70012, 7001, 11092, 100)",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, VALOR_TOTAL) VALUES (7002, 10, 7002, 100)",
             "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL) "
             "VALUES (70021, 7002, 11093, 100)",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, VALOR_TOTAL) VALUES (7003, 20, 7003, 300)",
             "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL) "
             "VALUES (70031, 7003, 11091, 300)",
         })
        db.exec(QString::fromUtf8(sql));
    struct Caso {
        const char* tipoDoc;
        int nota;
        Linhas esperadas;
        const char* erro;
    } casos[] = {
        // 100.00 of freight: two thirds on the casings' account, one third on the boxes', each with the category's cost object.
        {"Entrada", 7001, {{4101, QStringLiteral("501"), 66.67}, {4103, QStringLiteral("501"), 33.33}}, ""},
        // An outgoing invoice, or an invoice of another company, gives no line.
        {"Saída", 7001, {}, ""},
        {"Entrada", 7003, {}, ""},
        // A group without a stock account is named by the account check instead of dropping its share.
        {"Entrada", 7002, {}, "Conta Contábil não existe!"},
    };
    for (const Caso& c : casos) {
        Janela& j = salRefinado();
        db::MemDataset& docs = j.RxMemoryDocRelacionados;
        docs.append();
        docs.fieldByName("tipo_doc").setAsString(QString::fromUtf8(c.tipoDoc));
        docs.fieldByName("sequencial_nota").setAsFloat(c.nota);
        docs.post();
        if (*c.erro) {
            try {
                j.distribuiCustoFrete();
                ADD_FAILURE() << c.nota;
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
            }
            continue;
        }
        j.distribuiCustoFrete();
        EXPECT_EQ(linhas(j), c.esperadas) << c.tipoDoc << ' ' << c.nota;
        if (!c.esperadas.isEmpty()) {
            // Every line goes to the document's first item.
            for (j.RxMDistribuicaoCusto.first(); !j.RxMDistribuicaoCusto.eof(); j.RxMDistribuicaoCusto.next())
                EXPECT_EQ(j.RxMDistribuicaoCusto.fieldByName("ProdutoPara").asString(), QStringLiteral("11002"));
        }
    }
}

TEST_F(DistribuicaoImportacao, AccountSearchOffersWhatTheMaterialsGroupAllows) {
    for (const char* sql : {
             "INSERT INTO ZELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'DESPESAS', 'D')",
             "INSERT INTO ZELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'RECEITAS', 'R')",
             "UPDATE ZELTA_GER.EMPENHO SET CODIGO_GRUPO_EMPENHO = 1 WHERE CODIGO_EMPENHO IN (4101, 4103)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (4102, 'Fretes', 1, 1)",
             // A revenue account, an inactive one and one outside the company's chart are never offered.
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (4105, 'Vendas', 1, 2)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (4106, 'Antiga', 0, 1)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (4107, 'Outra', 1, 1)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (5, 4105, 'VENDAS', 10)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (6, 4106, 'ANTIGA', 10)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (7, 4107, 'OUTRA', 30)",
             "INSERT INTO ZELTA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, CODIGO_EMPENHO, PERMITE_TODAS_CONTAS_CONSUMO) "
             "VALUES (1, 1, 'SAL', 4103, 0)",
             "INSERT INTO ZELTA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, CODIGO_EMPENHO, PERMITE_TODAS_CONTAS_CONSUMO) "
             "VALUES (1, 2, 'TEMPEROS', NULL, 0)",
             "INSERT INTO ZELTA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, CODIGO_EMPENHO, PERMITE_TODAS_CONTAS_CONSUMO) "
             "VALUES (1, 3, 'DIVERSOS', 4103, 1)",
             "INSERT INTO ZELTA_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO) VALUES (1, 2, 4101)",
             "INSERT INTO ZELTA_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO) VALUES (1, 2, 4102)",
             "INSERT INTO ZELTA_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO) VALUES (1, 1, 4101)",
         })
        db.exec(QString::fromUtf8(sql));
    struct Caso {
        const char* grupo;
        QStringList contas;
    } casos[] = {
        // The group's own account; the list of another group does not count.
        {"CODIGO_FAMILIA = 1, CODIGO_GRUPO = 1", {QStringLiteral("4103")}},
        // No own account: the accounts listed for the group (4102 is the head company's).
        {"CODIGO_FAMILIA = 1, CODIGO_GRUPO = 2", {QStringLiteral("4101"), QStringLiteral("4102")}},
        // Every consumption account.
        {"CODIGO_FAMILIA = 1, CODIGO_GRUPO = 3", {QStringLiteral("4101"), QStringLiteral("4102"), QStringLiteral("4103")}},
        // A material outside any group is offered nothing.
        {"CODIGO_FAMILIA = NULL, CODIGO_GRUPO = NULL", {}},
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET ") + QString::fromLatin1(c.grupo) +
                QStringLiteral(" WHERE CODIGO_MATERIAL = 11002"));
        Janela& j = salRefinado();
        j.BIncluirDistribuicaoClick(nullptr);
        QStringList contas;
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&contas](QDialog& d) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) contas << p.Query.fields().at(0)->asString();
            if (p.Query.locate(QStringLiteral("Conta Contábil"), 4103)) p.B_OK->click();
            else d.reject();
        });
        j.botaoDistribuicaoClick(QStringLiteral("CodigoContaContabil"));
        runner.verify();
        contas.sort();
        EXPECT_EQ(contas, c.contas) << c.grupo;
        // The chosen account is written into the line with its name.
        if (c.contas.contains(QStringLiteral("4103"))) {
            EXPECT_EQ(j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").asFloat(), 4103);
            EXPECT_EQ(j.RxMDistribuicaoCusto.fieldByName("ContaContabil").asString(), QStringLiteral("EMBALAGENS"));
        }
    }
}

TEST_F(DistribuicaoImportacao, TypedLines_AccountOfTheCompanyOrItsHeadCompanyKnownCostObjectAndAValue) {
    Janela& j = salRefinado();
    j.BIncluirDistribuicaoClick(nullptr);
    db::MemDataset& d = j.RxMDistribuicaoCusto;
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.fieldByName("ProdutoPara").asString(), QStringLiteral("11002"));
    d.edit();
    try {
        d.fieldByName("CodigoContaContabil").setAsFloat(4999);
        ADD_FAILURE() << "an unknown account was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Conta Contábil não existe!"));
    }
    d.fieldByName("CodigoContaContabil").setAsFloat(4102);   // the head company's
    EXPECT_EQ(d.fieldByName("ContaContabil").asString(), QStringLiteral("FRETES SOBRE COMPRAS"));
    try {
        d.fieldByName("CodigoObjetoCusto").setAsString(QStringLiteral("599"));
        ADD_FAILURE() << "an unknown cost object was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Objeto de Custo não existe!"));
    }
    d.fieldByName("CodigoObjetoCusto").setAsString(QStringLiteral("502"));
    EXPECT_EQ(d.fieldByName("ObjetoCusto").asString(), QStringLiteral("DESOSSA"));
    // A line with an account needs a value.
    try {
        d.post();
        ADD_FAILURE() << "a line without value was posted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("É necessário informar o Valor! "));
    }
    d.fieldByName("Valor").setAsFloat(100);
    d.post();
    j.BExcluirDistribuicaoClick(nullptr);
    EXPECT_TRUE(d.isEmpty());
}

TEST_F(DistribuicaoImportacao, ReferencedDocumentsOfACTeThatCannotBeLinkedAreMarked) {
    // One NF-e the company never received and one incoming invoice still open.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '50260303154872000100550010000482151000482154', "
                           "SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    Janela& j = carrega(cteImportacao(QStringLiteral("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig></fat>"),
                                      QStringLiteral("<infNFe><chave>50260311222333000181550020000099991000099994</chave></infNFe>"
                                                     "<infNFe><chave>50260303154872000100550010000482151000482154</chave></infNFe>")),
                        QStringLiteral("CTE"));
    QAbstractItemModel* m = j.cxGridDBTableView1->view()->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(j.pnlDocRefNaoEncontrado->isHidden());
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(j.pnlDocRefNaoEncontrado->text(),
              QStringLiteral("Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada"));
    EXPECT_TRUE(j.pnlDocRefNaoEncontradoSaida->isHidden());
    // And the save refuses the open one by name.
    j.edt_DataEmi->setDate(QDate(2026, 3, 6));
    categoria(j, 1101);
    j.RxMemoryDocRelacionados.first();
    j.RxMemoryDocRelacionados.del();
    dialogs.expectMatch(QStringLiteral("^Atenção! A Nota de Entrada correspondente a Nota informada em \"Documentos Referenciados\" "
                                       "não está \"FECHADA\"!"));
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
}

} // namespace
} // namespace zelta::test
