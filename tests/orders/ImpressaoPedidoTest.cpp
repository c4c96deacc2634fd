// Printing orders from the order browser: the item values the prints show
// (worked out by hand), which orders a run prints and marks printed, and the
// pages of "Venda" two a page, model B and the 80-column dot-matrix run.
#include "tests/orders/PedidosFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "orders/ValoresImpressaoPedido.h"
#include "platform/print/CharGrid.h"
#include "platform/ui/Guard.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace zelta::test {

namespace {

using core::Decimal;

Decimal d(const char* texto) { return Decimal::parse(QString::fromLatin1(texto)); }

} // namespace

// B by how the item is sold and whether it was shipped, the printed total, and
// for a CIF order the freight share and the IPI on it.
TEST(ValoresImpressaoPedido, ValoresDosItens) {
    struct Caso {
        const char* nome;
        ItemPedidoImpressao item;
        const char* b;
        const char* total;
    };
    const auto item = [](bool expedido, const char* tipo, const char* unidadePeso, const char* quantidade,
                         const char* unitario) {
        ItemPedidoImpressao i;
        i.expedido = expedido;
        i.tipoUnidadeMedida = QString::fromLatin1(tipo);
        i.unidadePeso = QString::fromLatin1(unidadePeso);
        i.unidadeMedida = QStringLiteral("CX");
        i.quantidade = d(quantidade);
        i.valorUnitario = d(unitario);
        return i;
    };
    std::vector<Caso> casos;
    casos.push_back({"peso não expedido em KG", item(false, "P", "KG", "42.35", "53.75"), "2276.31", "2276.3125"});
    {
        ItemPedidoImpressao i = item(false, "U", "KG", "12", "21.9");
        i.pesoMedioEstoque = d("18.375");
        i.pesoLiquidoProduto = d("18");
        casos.push_back({"caixas em KG não expedidas: peso médio do estoque", i, "4828.95", "4730.4"});
    }
    {
        ItemPedidoImpressao i = item(true, "U", "", "8", "35.45");
        i.quantidadeExpedido = d("7");
        casos.push_back({"caixas expedidas: a quantidade expedida", i, "248.15", "248.15"});
    }
    {
        ItemPedidoImpressao i = item(true, "P", "KG", "50", "19.8");
        i.quantidadePeso = d("51.237");
        casos.push_back({"peso expedido: o peso pesado", i, "1014.49", "1014.49"});
    }
    {
        ItemPedidoImpressao i = item(true, "P", "KG", "50", "19.8");
        i.quantidadePeso = d("0");
        casos.push_back({"peso expedido sem pesagem: a quantidade", i, "990", "990"});
    }
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<ItemPedidoImpressao> itens{c.item};
        CalculaValoresImpressao(itens, false, Decimal());
        EXPECT_EQ(itens[0].b, d(c.b));
        EXPECT_EQ(itens[0].valorTotal, d(c.total));
        EXPECT_TRUE(itens[0].rateioFrete.isZero());
    }

    // A CIF order of 150,00 freight: each item's share by its total over the sum of B, IPI 5% on the first.
    QList<ItemPedidoImpressao> cif{casos[0].item, casos[2].item};
    cif[0].aliqIpi = d("5");
    CalculaValoresImpressao(cif, true, d("150"));
    EXPECT_EQ(cif[0].rateioFrete, d("135.26"));
    EXPECT_EQ(cif[1].rateioFrete, d("14.74"));
    EXPECT_EQ(cif[0].valorIpi, d("120.5755")); // 113,8155 on the value + 6,76 on the share
    EXPECT_EQ(cif[0].totalItem, d("2532.1455"));
    EXPECT_TRUE(cif[1].valorIpi.isZero());
    EXPECT_EQ(cif[1].totalItem, d("262.89"));
    // An order whose items add up to nothing spreads no freight (no division by zero).
    QList<ItemPedidoImpressao> zero{item(false, "P", "KG", "0", "19.8")};
    CalculaValoresImpressao(zero, true, d("150"));
    EXPECT_TRUE(zero[0].rateioFrete.isZero());
}

// The decimals of the unit prices: the most any price needs, 1 for whole prices.
TEST(ValoresImpressaoPedido, QtdeDecimal) {
    struct Caso {
        QList<Decimal> unitarios;
        int decimais;
    };
    const Caso casos[] = {
        {{d("20")}, 1},     {{d("19.8"), d("20")}, 1}, {{d("53.75"), d("19.8")}, 2}, {{d("19.875"), d("20")}, 3},
        {{d("0.0125")}, 4},
    };
    for (const Caso& c : casos) EXPECT_EQ(QtdeDecimal(c.unitarios), c.decimais);
}

class ImpressaoPedidoTest : public PedidosTest {
protected:
    void SetUp() override {
        PedidosTest::SetUp();
        db.setClock(QDateTime(QDate(2026, 12, 11), QTime(14, 30, 0)));
        escopo = std::make_unique<print::ScopedPrintServices>(servicos);
        db.exec(
            "UPDATE ZELTA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA_PESO = 'KG', PESO_LIQUIDO = 18, PESO_BRUTO = 18.6 "
            " WHERE SEQUENCIAL_PRODUTO IN (7001, 7002, 7003)");
        db.exec(
            "UPDATE ZELTA_FIN.CLIENTE SET FONE = '(67) 3321-4455', ENDERECO = 'Rua das Garças', NUMERO = '1180', "
            " BAIRRO = 'Centro' WHERE CODIGO_CLIENTE BETWEEN 2001 AND 2004");
        // Four orders of 11/12/2026: 4911 CIF with 150,00 of freight, 4912 with a price of three decimals.
        pedido(38911, 4911, 2001, "C", "150");
        item(3891101, 38911, 7002, "42.35", "53.75");
        item(3891102, 38911, 7003, "87.65", "27.4");
        pedido(38912, 4912, 2002, "F", "0");
        item(3891201, 38912, 7001, "120.5", "19.875");
        pedido(38913, 4913, 2003, "F", "0");
        item(3891301, 38913, 7001, "10", "20");
        pedido(38914, 4914, 2004, "F", "0");
        item(3891401, 38914, 7002, "5.5", "54.9");
        db.exec(
            "UPDATE ZELTA_VEN.PEDIDO SET OBSERVACAO_PEDIDO = 'Entregar pela doca 2', "
            " OBSERVACAO = 'Conferir lacres' WHERE SEQUENCIAL_PEDIDO = 38911");
    }
    void TearDown() override {
        escopo.reset();
        PedidosTest::TearDown();
    }
    void pedido(int sequencial, int numero, int cliente, const char* frete, const char* valorFrete) {
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, FECHADO, "
                "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, "
                "SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, "
                "DATA_ENTREGA, USUARIO_DIGITACAO, SITUACAO_SINTEGRA, TIPO_FRETE, VALOR_FRETE) VALUES (%1, 10, %2, "
                "'E', 1, %3, 3101, 3101, 3101, 3101, 1, 1, TO_DATE('11/12/2026', 'DD/MM/YYYY'), "
                "TO_DATE('14/12/2026', 'DD/MM/YYYY'), 'OPERADOR', 'H', '%4', %5)")
                .arg(sequencial)
                .arg(numero)
                .arg(cliente)
                .arg(QString::fromLatin1(frete), QString::fromLatin1(valorFrete)));
    }
    void item(int sequencial, int pedido, int produto, const char* quantidade, const char* unitario) {
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                    "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, "
                    "TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (%1, %2, %3, %4, %4, %5, %5, 'P', 0)")
                    .arg(sequencial)
                    .arg(pedido)
                    .arg(produto)
                    .arg(QString::fromLatin1(quantidade), QString::fromLatin1(unitario)));
    }
    // The browser over the four orders, the named ones ticked (none: the focus stays on 4911).
    TF_DigitacaoPedido& lista(const QList<int>& marcados) {
        if (navegador) navegador->free();
        abreNavegador();
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate(2026, 12, 11));
        navegador->DataFinal->setDate(QDate(2026, 12, 11));
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString());
        EXPECT_EQ(navegador->MainTable.recordCount(), 4);
        for (int numero : marcados) {
            EXPECT_TRUE(navegador->MainTable.locate(QStringLiteral("NUMERO_PEDIDO"), numero));
            navegador->MainTable.edit();
            navegador->MainTable.fieldByName("SELECIONA").setAsInteger(1);
            navegador->MainTable.post();
        }
        EXPECT_TRUE(navegador->MainTable.locate(QStringLiteral("NUMERO_PEDIDO"), 4911));
        return *navegador;
    }
    // Prints from the browser with the dialog's choices; `antes` sets them.
    void imprime(TF_DigitacaoPedido& n, const std::function<void(TF_DigitacaoPedidoParametroRelatorio&)>& antes) {
        runner.expectForm<TF_DigitacaoPedidoParametroRelatorio>([&](TF_DigitacaoPedidoParametroRelatorio& r) {
            for (print::Report* rel : {&r.Report1, &r.Report2, &r.RepModeloB})
                rel->printDate = QDateTime(QDate(2026, 12, 11), QTime(14, 30, 0));
            if (antes) antes(r);
            ui::performClick(r.B_Imprime);
            matricial = r.RDprint1.documento();
            r.close();
        });
        ui::performClick(n.B_Print);
        runner.verify();
    }
    // The laser pages: each page's texts in the order they print.
    static QString paginasLaser(const print::Document& doc) {
        QString texto;
        for (int p = 0; p < doc.pageCount(); ++p) {
            texto += QStringLiteral("=== página %1\n").arg(p + 1);
            for (const QString& t : doc.page(p).texts()) texto += t + u'\n';
        }
        return texto;
    }
    static QString paginasMatricial(const print::Document& doc) {
        QString texto;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const print::CharGrid& g = doc.page(p).grid();
            texto += QStringLiteral("=== página %1\n").arg(p + 1);
            for (int l = 1; l <= g.lastUsedLine(); ++l) texto += g.lineText(l) + u'\n';
        }
        return texto;
    }
    // Compares with the golden file; the pages printed are kept beside the binary.
    static void confere(const QString& paginas, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        QFile saida(pasta + u'/' + nome);
        if (saida.open(QIODevice::WriteOnly)) saida.write(paginas.toUtf8());
        QFile f(QStringLiteral(PEDIDOS_GOLDEN_DIR "/") + nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        EXPECT_EQ(paginas, QString::fromUtf8(f.readAll()));
    }
    // The order numbers each page shows under "Número Pedido:".
    static QList<QStringList> pedidosPorPagina(const print::Document& doc) {
        QList<QStringList> r;
        for (int p = 0; p < doc.pageCount(); ++p) {
            QStringList numeros;
            const QStringList textos = doc.page(p).texts();
            for (int i = 0; i + 1 < textos.size(); ++i)
                if (textos[i] == u"Número Pedido:") numeros << textos[i + 1];
            r << numeros;
        }
        return r;
    }
    QString impressos() {
        return render(
            db.rows("SELECT NUMERO_PEDIDO FROM ZELTA_VEN.PEDIDO WHERE NVL(IMPRESSO, 0) = 1 "
                    " ORDER BY NUMERO_PEDIDO"));
    }

    print::printtest::RecordingServices servicos;
    std::unique_ptr<print::ScopedPrintServices> escopo;
    // The dot-matrix job of the last print.
    print::Document matricial;
};

// With ticked rows exactly those print; with none, the focused order. Only the
// orders of the run are marked printed.
TEST_F(ImpressaoPedidoTest, MarcadosOuOPedidoEmFoco) {
    TF_DigitacaoPedido& n = lista({4912, 4914});
    imprime(n, {});
    ASSERT_EQ(servicos.printedDocuments.size(), 1u);
    EXPECT_EQ(pedidosPorPagina(servicos.printedDocuments[0]), QList<QStringList>({{"4912", "4914"}}));
    EXPECT_EQ(impressos(), QStringLiteral("4912;4914"));

    db.exec("UPDATE ZELTA_VEN.PEDIDO SET IMPRESSO = 0");
    TF_DigitacaoPedido& outra = lista({});
    imprime(outra, {});
    ASSERT_EQ(servicos.printedDocuments.size(), 2u);
    EXPECT_EQ(pedidosPorPagina(servicos.printedDocuments[1]), QList<QStringList>({{"4911"}}));
    EXPECT_EQ(impressos(), QStringLiteral("4911"));
}

// "Venda" two a page: orders 1 and 2 on page 1, 3 and 4 on page 2; the CIF
// order's values, the four-decimal prices of 4912 and the remarks.
TEST_F(ImpressaoPedidoTest, VendaDoisPorPagina) {
    TF_DigitacaoPedido& n = lista({4911, 4912, 4913, 4914});
    imprime(n, [](TF_DigitacaoPedidoParametroRelatorio& r) {
        EXPECT_EQ(r.Label2->text(), QStringLiteral("(10) Frigorífico Pantanal Carnes Ltda"));
        r.setFormato(TF_DigitacaoPedidoParametroRelatorio::DoisPorPagina);
        EXPECT_TRUE(salvaArtefato(r, QStringLiteral("pedido_impressao.png")));
    });
    ASSERT_EQ(servicos.printedDocuments.size(), 1u);
    const print::Document& doc = servicos.printedDocuments[0];
    EXPECT_EQ(pedidosPorPagina(doc), QList<QStringList>({{"4911", "4912"}, {"4913", "4914"}}));
    confere(paginasLaser(doc), QStringLiteral("pedidos_venda_dois_por_pagina.txt"));
}

// Model B ignores the layout and page format: one order a page, its own columns.
TEST_F(ImpressaoPedidoTest, ModeloB) {
    db.exec("UPDATE ZELTA_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 10");
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET RECUPERA_IPI = 1");
    db.exec("UPDATE ZELTA_FIS.EMPRESA SET INCIDE_IPI = 1 WHERE CODIGO_EMPRESA = 10");
    db.exec(
        "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, ALIQUOTA_IPI) "
        " VALUES (38901, '02013000', 5)");
    db.exec("UPDATE ZELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 38901 WHERE SEQUENCIAL_PRODUTO = 7002");
    TF_DigitacaoPedido& n = lista({4911, 4912});
    imprime(n, [](TF_DigitacaoPedidoParametroRelatorio& r) {
        EXPECT_FALSE(r.RadioGroup1->isEnabled());
        EXPECT_FALSE(r.RadioGroup2->isEnabled());
        r.setLayout(TF_DigitacaoPedidoParametroRelatorio::Distribuicao);
        r.setFormato(TF_DigitacaoPedidoParametroRelatorio::Continuo);
    });
    ASSERT_EQ(servicos.printedDocuments.size(), 1u);
    const print::Document& doc = servicos.printedDocuments[0];
    EXPECT_EQ(pedidosPorPagina(doc), QList<QStringList>({{"4911"}, {"4912"}}));
    confere(paginasLaser(doc), QStringLiteral("pedidos_modelo_b.txt"));
}

// The dot-matrix run two a page: the second order from line 35; "Contínuo" is
// refused for it.
TEST_F(ImpressaoPedidoTest, MatricialDoisPorPagina) {
    TF_DigitacaoPedido& n = lista({4911, 4912, 4913});
    imprime(n, [this](TF_DigitacaoPedidoParametroRelatorio& r) {
        r.setLayout(TF_DigitacaoPedidoParametroRelatorio::VendaMatricial);
        r.RadioGroup1Click();
        EXPECT_EQ(r.formato(), TF_DigitacaoPedidoParametroRelatorio::DoisPorPagina);
        dialogs.expect(QStringLiteral("Opção não permitida para \"Venda (Matricial)\"")).type(ui::mtInformation);
        r.setFormato(TF_DigitacaoPedidoParametroRelatorio::Continuo);
        r.RadioGroup2Click();
        EXPECT_EQ(r.formato(), TF_DigitacaoPedidoParametroRelatorio::DoisPorPagina);
    });
    dialogs.verify();
    const print::Document& doc = matricial;
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.page(0).grid().lineText(2).startsWith(QStringLiteral(" PEDIDO 4911")));
    EXPECT_TRUE(doc.page(0).grid().lineText(36).startsWith(QStringLiteral(" PEDIDO 4912")));
    EXPECT_TRUE(doc.page(1).grid().lineText(2).startsWith(QStringLiteral(" PEDIDO 4913")));
    confere(paginasMatricial(doc), QStringLiteral("pedidos_matricial.txt"));
}

// An order of 20 items fills its block: "**Continua**" closes it beside the
// notice, no item is overwritten, and the rest go on from line 12 of a new page.
TEST_F(ImpressaoPedidoTest, MatricialContinua) {
    for (int i = 2; i <= 20; ++i) item(3891400 + i, 38914, 7001, "1.5", "20");
    TF_DigitacaoPedido& n = lista({4914});
    imprime(n, [](TF_DigitacaoPedidoParametroRelatorio& r) {
        r.setLayout(TF_DigitacaoPedidoParametroRelatorio::VendaMatricial);
        r.RadioGroup1Click();
    });
    const print::Document& doc = matricial;
    ASSERT_EQ(doc.pageCount(), 2);
    const print::CharGrid& p1 = doc.page(0).grid();
    int itensPagina1 = 0;
    for (int l = 11; l <= 28; ++l) itensPagina1 += p1.lineText(l).startsWith(QStringLiteral(" 10010")) ? 1 : 0;
    EXPECT_EQ(itensPagina1, 17);
    EXPECT_TRUE(p1.lineText(11).startsWith(QStringLiteral(" 20031")));
    EXPECT_TRUE(p1.lineText(29).startsWith(QStringLiteral("  FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA")));
    EXPECT_TRUE(p1.lineText(29).endsWith(QStringLiteral("**Continua**")));
    const print::CharGrid& p2 = doc.page(1).grid();
    for (int l = 1; l <= 11; ++l) EXPECT_TRUE(p2.lineText(l).trimmed().isEmpty()) << l;
    EXPECT_TRUE(p2.lineText(12).startsWith(QStringLiteral(" 10010")));
    EXPECT_TRUE(p2.lineText(13).startsWith(QStringLiteral(" 10010")));
    EXPECT_TRUE(p2.lineText(14).trimmed().isEmpty());
    EXPECT_TRUE(p2.lineText(29).startsWith(QStringLiteral("  FAVOR CONFERIR")));
}

// "Distribuição" with "Somente Pedidos não Impressos" leaves printed orders
// out, and the filter stays for the dialog's next run.
TEST_F(ImpressaoPedidoTest, DistribuicaoSomenteNaoImpressos) {
    db.exec("UPDATE ZELTA_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO = 38912");
    TF_DigitacaoPedido& n = lista({4911, 4912, 4913});
    runner.expectForm<TF_DigitacaoPedidoParametroRelatorio>([&](TF_DigitacaoPedidoParametroRelatorio& r) {
        EXPECT_FALSE(r.CheckBox2->isEnabled());
        r.setLayout(TF_DigitacaoPedidoParametroRelatorio::Distribuicao);
        r.RadioGroup1Click();
        EXPECT_TRUE(r.CheckBox2->isEnabled());
        r.CheckBox2->setChecked(true);
        ui::performClick(r.B_Imprime);
        ui::performClick(r.B_Imprime);
        r.close();
    });
    ui::performClick(n.B_Print);
    runner.verify();
    ASSERT_EQ(servicos.printedDocuments.size(), 2u);
    EXPECT_EQ(pedidosPorPagina(servicos.printedDocuments[0]), QList<QStringList>({{"4911", "4913"}}));
    // The first run marked 4911 and 4913: nothing is left for the second.
    EXPECT_TRUE(pedidosPorPagina(servicos.printedDocuments[1]).value(0).isEmpty());
    EXPECT_TRUE(servicos.printedDocuments[0].page(0).texts().contains(QStringLiteral("Qtde. Solicitada")));
}

// The note on problem items prints on every order of a run when the run's
// first order has an item with no ICMS rule, and on none otherwise.
TEST_F(ImpressaoPedidoTest, DivergenciaPeloPrimeiroPedido) {
    const QString nota =
        QStringLiteral("* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)");
    struct Caso {
        const char* nome;
        const char* categoria; // of order 4911, the run's first
        int notas;
    };
    const Caso casos[] = {{"primeiro sem regra", "3102", 2}, {"primeiro com regra", "3101", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = %1 WHERE SEQUENCIAL_PEDIDO = 38911")
                    .arg(QString::fromLatin1(c.categoria)));
        TF_DigitacaoPedido& n = lista({4911, 4913});
        const size_t antes = servicos.printedDocuments.size();
        imprime(n, {});
        ASSERT_EQ(servicos.printedDocuments.size(), antes + 1);
        int encontradas = 0;
        const print::Document& doc = servicos.printedDocuments.back();
        for (int p = 0; p < doc.pageCount(); ++p) encontradas += int(doc.page(p).texts().count(nota));
        EXPECT_EQ(encontradas, c.notas);
    }
}

} // namespace zelta::test
