// The server routines the earlier incoming-invoice windows call: tax rows
// rebuilt from the items, the divergence check, items generated from purchase
// orders and quantities converted to the stock unit.
#include "tests/support/DemoRows.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <utility>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

class ProcedimentosServidor : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* arquivo : {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql", "30_notas_entrada_antigas.sql"})
            carregaDemo(db, QString::fromLatin1(arquivo));
    }
    QStringList linhas(const QString& sql) {
        QStringList r;
        for (const QVariantList& l : db.rows(sql)) {
            QStringList campos;
            for (const QVariant& v : l) campos << (v.isNull() ? QStringLiteral("-") : v.toString());
            r << campos.join(u'|');
        }
        return r;
    }
    TestDatabase db;
};

TEST_F(ProcedimentosServidor, TaxRowsAreRebuiltFromTheItemsAndHandTypedRowsStay) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 1101, ALIQUOTA_ICMS = 12, "
                           "BASE_ICMS = 5125, VALOR_ICMS = 615, VALOR_IPI = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                           "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, VALOR_IPI) "
                           "VALUES (3000012, 300001, 11003, 10, 5, 50, 1556, 2.5)"));
    for (const char* origem : {"'A'", "NULL", "'M'"})
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, IMPOSTO_CREDITADO, ORIGEM) "
                               "VALUES (ZELTA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, 300001, 5, 1, 1101, 9, %1)")
                    .arg(QString::fromLatin1(origem)));
    for (int vez = 0; vez < 2; ++vez) {
        db.exec(QStringLiteral("BEGIN zelta_mat.pkg_tributacao_entrada.gera_tributacao_item(300001); COMMIT; END;"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                                         "ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                         "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 ORDER BY ORIGEM, CODIGO_TIPO_IMPOSTO, "
                                         "CODIGO_NATUREZA_OPERACAO")),
                  (QStringList{QStringLiteral("1|1|1101|5125|12|615|A"), QStringLiteral("1|3|1556|50|0|0|A"),
                               QStringLiteral("2|3|1101|5125|0|0|A"), QStringLiteral("2|1|1556|50|0|2.5|A"),
                               QStringLiteral("5|1|1101|-|-|9|M")}))
            << "run " << vez;
    }
}

TEST_F(ProcedimentosServidor, TheDivergenceCheckRewritesTheNotesRows) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, NUMERO_NOTA, SERIE, ORIGEM, SITUACAO, CODIGO_INDICE, "
                           "TOTAL_PRODUTOS) VALUES (300120, 11, 11101, 1101, 55, 9120, '1', 'M', 'A', 1, 100)"));
    // Items whose cents add up exactly, and a note whose total is one cent off them.
    for (const auto& [nota, total] : {std::pair{300121, "100.10"}, std::pair{300122, "100.11"}}) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                               "SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, NUMERO_NOTA, SERIE, ORIGEM, SITUACAO, "
                               "CODIGO_INDICE, TOTAL_PRODUTOS, CHAVE_ACESSO_NFE) VALUES (%1, 11, 11101, 1101, 55, %1, '1', 'M', "
                               "'A', 1, %2, '%3')")
                    .arg(nota)
                    .arg(QString::fromLatin1(total))
                    .arg(QStringLiteral("3500000000000000000055001000%1").arg(nota).leftJustified(44, u'1')));
        int item = 0;
        for (const char* valor : {"33.37", "33.37", "33.36"})
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                   "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) "
                                   "VALUES (%1, %2, 11003, 1, %3, %3, 1101)")
                        .arg(nota * 10 + ++item)
                        .arg(nota)
                        .arg(QString::fromLatin1(valor)));
    }
    // A freight document's one item is its service: it adds up to the service value, not to the goods (none).
    for (const auto& [nota, item] : {std::pair{300123, "1842.37"}, std::pair{300124, "963.59"}}) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                               "SEQUENCIAL_CATEGORIA_ENTRADA, NUMERO_NOTA, SERIE, ORIGEM, SITUACAO, CODIGO_INDICE, "
                               "TOTAL_PRODUTOS, VALOR_SERVICO) VALUES (%1, 11, 11101, 1101, %1, '1', 'M', 'A', 1, 0, %2)")
                    .arg(nota)
                    .arg(nota == 300123 ? QStringLiteral("1842.37") : QStringLiteral("963.58")));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) "
                               "VALUES (%1, %2, 11003, 1, %3, %3, 1352)")
                    .arg(nota * 10 + 1)
                    .arg(nota)
                    .arg(QString::fromLatin1(item)));
    }
    const struct {
        int nota;
        QStringList divergencias;
    } casos[] = {
        {300001, {}},
        {300002, {QStringLiteral("O|Total dos itens (9878.40) diferente do total dos produtos da nota (9870.40).")}},
        {300120, {QStringLiteral("O|Nota sem itens."), QStringLiteral("A|Documento eletrônico sem chave de acesso.")}},
        {300121, {}},
        {300122, {QStringLiteral("O|Total dos itens (100.10) diferente do total dos produtos da nota (100.11).")}},
        {300123, {}},
        {300124, {QStringLiteral("O|Total dos itens (963.59) diferente do total dos produtos da nota (963.58).")}},
    };
    for (const auto& c : casos)
        for (int vez = 0; vez < 2; ++vez) {
            db.exec(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(%1); END;").arg(c.nota));
            EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO, DESCRICAO FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY TIPO DESC")
                                 .arg(c.nota)),
                      c.divergencias)
                << c.nota << " run " << vez;
        }
}

TEST_F(ProcedimentosServidor, ItemsComeFromEveryDeliveredOrderOrFromTheOneGiven) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) "
                           "VALUES (300003, 2026, 901)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) "
                           "VALUES (300003, 2026, 902)"));
    const char* const itens[] = {"2026, 901, 1, 11004, 40, 30", "2026, 901, 2, 11003, 100, 2.225", "2026, 902, 1, 11001, 10, 25"};
    for (const char* i : itens)
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIA, "
                               "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO) VALUES (%1)")
                    .arg(QString::fromLatin1(i)));
    const QString consulta = QStringLiteral("SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL FROM ZELTA_MAT.ITEM_ENTRADA "
                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY SEQUENCIAL_ITEM_ENTRADA");
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300003"));
    db.exec(QStringLiteral("BEGIN zelta_mat.pkg_item_entrada.gera_item_entrada(300003); COMMIT; END;"));
    EXPECT_EQ(linhas(consulta.arg(300003)),
              (QStringList{QStringLiteral("11004|40|1200"), QStringLiteral("11003|100|222.5"), QStringLiteral("11001|10|250")}));
    db.exec(QStringLiteral("BEGIN zelta_mat.pkg_item_entrada.gera_item_entrada(300005, 2026, 902); COMMIT; END;"));
    EXPECT_EQ(linhas(consulta.arg(300005)), QStringList{QStringLiteral("11001|10|250")});
}

TEST_F(ProcedimentosServidor, QuantitiesAreConvertedToTheStockUnit) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'UN' WHERE CODIGO_MATERIAL = 11002"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
                           "VALUES (11002, 'CX', 500)"));
    const struct {
        const char* unidade;
        double esperado;
    } casos[] = {{"'UN'", 12}, {"'un'", 12}, {"NULL", 12}, {"'CX'", 6000}, {"'KG'", 0}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(db.value(QStringLiteral("SELECT ZELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(11002, 12, %1) QTDE "
                                                 "FROM DUAL")
                                      .arg(QString::fromLatin1(c.unidade)))
                             .toDouble(),
                         c.esperado)
            << c.unidade;
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
                           "CODIGO_UNIDADE_MEDIDA) VALUES (30001, '30001', 'EMBALAGEM A VÁCUO (CAIXA)', 11002, 'CX')"));
    EXPECT_DOUBLE_EQ(db.value(QStringLiteral("SELECT ZELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(30001, 3) FROM DUAL"))
                         .toDouble(),
                     1500);
}

// What is still undistributed is spread over the table's lines; rows typed
// before stay, the last line takes the rounding rest,
// and a second run finds nothing left to spread.
TEST_F(ProcedimentosServidor, ApportionmentTablesSpreadWhatIsLeftOfTheInvoiceAndOfTheItem) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = 1101, DESPESAS_ACESSORIAS = 10, DESCONTO_NOTA = 35 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    const QString nota = QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO "
                                        "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 ORDER BY ID_NOTA_ENTRADA_CUSTO");
    const QString item = QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO "
                                        "FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
                                        "ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA");
    const QString chamaNota = QStringLiteral(
        "BEGIN ZELTA_GER.PKG_TABELA_RATEIO_ITEM.incluir_nota_entrada_custo(%1, 300001); COMMIT; END;");
    const QString chamaItem = QStringLiteral(
        "BEGIN ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA(%1, 1101, 11001, 300001); COMMIT; END;");
    const struct {
        const char* caso;
        const char* antes;  // a row typed before the call, or none
        int tabela;
        const QString* chamada;
        const QString* consulta;
        QStringList esperado;
    } casos[] = {
        {"whole invoice", nullptr, 301, &chamaNota, &nota,
         {QStringLiteral("4103|310|1708.33|M"), QStringLiteral("4103|320|1708.33|M"), QStringLiteral("4103|330|1708.34|M")}},
        {"invoice with a typed row",
         "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR, ORIGEM) "
         "VALUES (1, 300001, 4102, 1125, 'M')",
         301, &chamaNota, &nota,
         {QStringLiteral("4102|-|1125|M"), QStringLiteral("4103|310|1333.33|M"), QStringLiteral("4103|320|1333.33|M"),
          QStringLiteral("4103|330|1333.34|M")}},
        {"item with expenses, discount and a typed share",
         "INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (1, 300001, 11001, 1101, 4102, 1100)",
         301, &chamaItem, &item,
         {QStringLiteral("4102|-|1100|11001|1101"), QStringLiteral("4103|310|1333.33|11001|1101"),
          QStringLiteral("4103|320|1333.33|11001|1101"), QStringLiteral("4103|330|1333.34|11001|1101")}},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"));
        if (c.antes) db.exec(QString::fromUtf8(c.antes));
        for (int vez = 0; vez < 2; ++vez) {
            db.exec(c.chamada->arg(c.tabela));
            EXPECT_EQ(linhas(*c.consulta), c.esperado) << c.caso << " run " << vez;
        }
    }
}

TEST_F(ProcedimentosServidor, AnUnknownOrIncompleteTableOrAnUnknownItemIsRefusedAndWritesNothing) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (302, 'METADE ABATE')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
                           "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (3021, 302, 4101, 310, 50)"));
    const char* chamadas[] = {
        "BEGIN ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(302, 300001); COMMIT; END;",
        "BEGIN ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(999, 300001); COMMIT; END;",
        "BEGIN ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA(999, NULL, 11001, 300001); COMMIT; END;",
        "BEGIN ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA(301, NULL, 99999, 300001); COMMIT; END;",
        "BEGIN ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(301, 999999); COMMIT; END;",
    };
    for (const char* sql : chamadas) {
        try {
            db.exec(QString::fromLatin1(sql));
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-20001: "))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO) + "
                                      "(SELECT COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA) FROM DUAL"))
                  .toInt(),
              0);
}

} // namespace
} // namespace zelta::test
