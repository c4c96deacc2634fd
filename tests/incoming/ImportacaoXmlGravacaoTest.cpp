// The import window's save: the checks before and at the start of the
// transaction, the invoice, its aggregated items and the mappings remembered
// for the next import, all or nothing.
#include "tests/incoming/ImportacaoXmlFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/core/Exception.h"

#include <QApplication>
#include "platform/db/Database.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/TestDatabase.h"

namespace zelta::test {
namespace {

class GravacaoImportacao : public ImportacaoXmlTeste {
protected:
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        preparaGravacao();
        notasAntes_ = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt();
    }
    int notasAntes_ = 0;
    ItemNFe item(const QString& codigo, const QString& quantidade, const QString& valor, const QString& frete = QString()) {
        return itemSal(codigo, quantidade, valor, frete);
    }
    // Three rows of refined salt (10, 20 and 30 kg) and one of coarse salt, 700.00 in all.
    Janela& quatroItens(bool mostra = false) {
        Janela& j = carrega(nfeImportacao({item(QStringLiteral("SR01"), QStringLiteral("10"), QStringLiteral("100.00"), QStringLiteral("1.00")),
                                           item(QStringLiteral("SR01"), QStringLiteral("20"), QStringLiteral("200.00"), QStringLiteral("2.00")),
                                           item(QStringLiteral("SR01"), QStringLiteral("30"), QStringLiteral("300.00"), QStringLiteral("3.00")),
                                           item(QStringLiteral("SG-25B"), QStringLiteral("5"), QStringLiteral("100.00"))},
                                          QStringLiteral("700.00")),
                            QStringLiteral("NFE"), mostra);
        j.edt_DataEmi->setDate(QDate(2026, 3, 5));
        categoria(j, 1101);
        return j;
    }
    // Invoices written by the test.
    int notas() { return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt() - notasAntes_; }
    void linha(Janela& j, int n, const char* campo, const QVariant& valor) {
        j.RxMemoryData.setRecNo(n);
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName(campo).setValue(valor);
        j.RxMemoryData.post();
    }
    // The items written: (material, quantity, converted quantity, goods value, freight), by material.
    QList<std::tuple<int, double, double, double, double>> itens(double nota) {
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_CONVERSAO, VALOR_MERCADORIA, VALOR_FRETE "
                              "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY CODIGO_MATERIAL, QUANTIDADE"),
               {{QStringLiteral("N"), nota}});
        QList<std::tuple<int, double, double, double, double>> r;
        for (q.first(); !q.eof(); q.next())
            r << std::tuple{int(q.fields().at(0)->asInteger()), q.fields().at(1)->asFloat(), q.fields().at(2)->asFloat(),
                            q.fields().at(3)->asFloat(), q.fields().at(4)->asFloat()};
        return r;
    }
    using Itens = QList<std::tuple<int, double, double, double, double>>;
    QString falha(Janela& j) {
        try {
            j.B_GravaClick(nullptr);
        } catch (const Abort&) {
            return QStringLiteral("<silent>");
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    }
};

TEST_F(GravacaoImportacao, WritesTheInvoiceWithItsItemsAggregatedByProduct) {
    Janela& j = quatroItens();
    grava(j);
    ASSERT_GT(j.SequenciaNotaGravada, 0);
    db::Query n(DataBaseName());
    n.open(QStringLiteral("SELECT CODIGO_FORNECEDOR, NUMERO_NOTA, ESPECIE, VALOR_TOTAL, SITUACAO, ORIGEM, IMPORTADA, CONFERIDA, "
                          "TIPO_FRETE, SEQUENCIAL_CATEGORIA_ENTRADA, CHAVE_ACESSO_NFE, CODIGO_INDICE FROM ZELTA_MAT.NOTA_ENTRADA "
                          "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
           {{QStringLiteral("N"), j.SequenciaNotaGravada}});
    ASSERT_FALSE(n.isEmpty());
    auto c = [&n](const char* f) { return n.fieldByName(f).asString(); };
    EXPECT_EQ(c("CODIGO_FORNECEDOR"), QStringLiteral("11101"));
    EXPECT_EQ(c("NUMERO_NOTA"), QStringLiteral("48215"));
    EXPECT_EQ(c("ESPECIE"), QStringLiteral("NFe"));
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_TOTAL").asFloat(), 700.0);
    EXPECT_EQ(c("SITUACAO") + c("ORIGEM") + c("CONFERIDA") + c("TIPO_FRETE"), QStringLiteral("AMNC"));
    EXPECT_EQ(c("IMPORTADA"), QStringLiteral("1"));
    EXPECT_EQ(c("SEQUENCIAL_CATEGORIA_ENTRADA"), QStringLiteral("1101"));
    EXPECT_EQ(c("CHAVE_ACESSO_NFE").size(), 44);
    // 10 + 20 + 30 of refined salt become one item; its freight is the last row's, not the sum.
    EXPECT_EQ(itens(j.SequenciaNotaGravada), (Itens{{11001, 5, 5, 100, 0}, {11002, 60, 60, 600, 3}}));
    EXPECT_EQ(j.modalResult(), ui::mrOk);
}

TEST_F(GravacaoImportacao, WritesTheClerkBookDateStateZeroedTotalsAndTheItemsTaxColumns) {
    for (const char* sql : {
             "UPDATE ZELTA_MAT.MATERIAL SET DESTACA_IPI_BASE_CALCULO_ICMS = 1 WHERE CODIGO_MATERIAL = 11002",
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('000', 'Entrada com recuperação de crédito', 'E', 1)",
             "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
             "VALUES (1556, 'USO E CONSUMO', 'E', 'DE')",
             // 1102 allows credit types 3 and 1 and no base; 1556 allows neither.
             "INSERT INTO ZELTA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'Alíquota básica')",
             "INSERT INTO ZELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (1102, 3)",
             "INSERT INTO ZELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (1102, 1)",
             "INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1403, 7)",
         })
        db.exec(QString::fromUtf8(sql));
    Janela& j = quatroItens();
    j.edt_Data->setDate(QDate(2026, 3, 11));
    // The coarse salt: credited IPI of 10 % and a CFOP without credit types.
    linha(j, 4, "IpiPara", QStringLiteral("000"));
    linha(j, 4, "AliquotaIPI", 10.0);
    linha(j, 4, "CfopPara", QStringLiteral("1556"));
    linha(j, 1, "AliquotaIcms", 12.0);
    linha(j, 1, "ValorIcms", 12.0);
    grava(j);
    ASSERT_GT(j.SequenciaNotaGravada, 0);

    db::Query n(DataBaseName());
    n.open(QStringLiteral("SELECT * FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), {{QStringLiteral("N"), j.SequenciaNotaGravada}});
    ASSERT_FALSE(n.isEmpty());
    EXPECT_EQ(n.fieldByName("USUARIO").asString(), UsuarioAtual());
    EXPECT_FALSE(UsuarioAtual().isEmpty());
    EXPECT_EQ(n.fieldByName("DATA_LIVRO").asDateTime().date(), QDate(2026, 3, 11));
    EXPECT_EQ(n.fieldByName("UF").asString(), j.UF);
    EXPECT_FALSE(j.UF.isEmpty());
    EXPECT_TRUE(n.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull());
    for (const char* c : {"BASE_ICMS", "ALIQUOTA_ICMS", "VALOR_ICMS", "ISENTOS_ICMS", "OUTRAS_ICMS", "BASE_IPI", "ALIQUOTA_IPI",
                          "ISENTOS_IPI", "OUTRAS_IPI", "VALOR_TRANSFERIDO", "COMPLEMENTO", "IMPRESSAO_BASE_ICMS", "NECESSITA_AJUSTE_MANUAL",
                          "ACERTO_PESSOA_JURIDICA", "VALOR_IMPOSTO_IMPORTACAO"}) {
        EXPECT_FALSE(n.fieldByName(c).isNull()) << c;
        EXPECT_EQ(n.fieldByName(c).asFloat(), 0) << c;
    }

    db::Query i(DataBaseName());
    i.open(QStringLiteral("SELECT * FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY CODIGO_MATERIAL"),
           {{QStringLiteral("N"), j.SequenciaNotaGravada}});
    ASSERT_EQ(i.rowCount(), 2);
    auto v = [&i](const char* f) { return i.fieldByName(f).value(); };
    // Coarse salt: the IPI base from its parts and its value at 10 %, the document's own IPI kept apart.
    i.first();
    EXPECT_EQ(v("CODIGO_MATERIAL").toInt(), 11001);
    EXPECT_EQ(v("CREDITA_IPI").toInt(), 1);
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_IPI").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(v("VALOR_IPI_NFE").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(v("VALOR_IPI").toDouble(), 0.0);
    EXPECT_TRUE(v("CODIGO_TIPO_CREDITO").isNull());
    EXPECT_TRUE(v("CODIGO_BASE_CREDITO").isNull());
    EXPECT_EQ(v("DESTACA_IPI_BASE_CALCULO_ICMS").toInt(), 0);
    EXPECT_EQ(v("IMPOSTO_AUTOMATICO").toInt(), 1);
    // Refined salt: the ICMS base and value in their own columns; the smallest credit type of its CFOP, no base.
    i.next();
    EXPECT_EQ(v("CODIGO_MATERIAL").toInt(), 11002);
    // 600.00 of goods and the last row's freight of 3.00.
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS").toDouble(), 603.0);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE").toDouble(), 12.0);
    EXPECT_EQ(v("CREDITA_IPI").toInt(), 0);
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_IPI").toDouble(), 0.0);
    EXPECT_EQ(v("CODIGO_TIPO_CREDITO").toInt(), 1);
    EXPECT_TRUE(v("CODIGO_BASE_CREDITO").isNull());
    EXPECT_EQ(v("DESTACA_IPI_BASE_CALCULO_ICMS").toInt(), 1);
    EXPECT_EQ(v("IMPOSTO_AUTOMATICO").toInt(), 1);
    EXPECT_TRUE(v("ID_PARAMETRO_IMP_ENT_ICMS").isNull());
}

TEST_F(GravacaoImportacao, TheOpenIncomingInvoiceDetailLearnsTheImportedInvoicesKey) {
    TF_Nota_Entrada_Novo& lista = abreLista();
    ASSERT_NE(lista.detalhe(), nullptr);
    Janela& j = quatroItens();
    // The detail's closing refuses this one (the demo books document 48215 as "NFE" already,
    // an exact duplicate): the clerk is warned and the detail still opens on the new invoice.
    dialogs.expect(QStringLiteral("Base de Crédito não permitido para o CFOP 1102! "));
    dialogs
        .expect(QStringLiteral("Já existe uma Nota Fiscal lançada para este Fornecedor com o mesmo Número, Série e "
                               "Espécie! Por favor, verifique."))
        .type(ui::mtError);
    dialogs.expect(QStringLiteral("Documento 48215 - Importado com inconsistências!"));
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([](TF_Nota_Entrada_Detalhe_Novo& d) { d.B_Sair->click(); });
    j.B_GravaClick(nullptr);
    dialogs.verify();
    runner.verify();
    ASSERT_GT(j.SequenciaNotaGravada, 0);
    EXPECT_EQ(lista.detalhe()->SequenceNotaEntradaImportacao.toDouble(), j.SequenciaNotaGravada);
    EXPECT_TRUE(ImportadoComInconsistencia);
    EXPECT_EQ(sefaz->quantas(QStringLiteral("Manifestacao")), 0);
}

TEST_F(GravacaoImportacao, AggregationOfMarkedRowsAndOfRowsReturningDifferentRemittances) {
    {
        // The third row marked "Agrupar Qtde" with 12 kg gives the quantity of the whole group.
        Janela& j = quatroItens();
        linha(j, 3, "AgruparMaterial", QStringLiteral("S"));
        linha(j, 3, "ProdutoQtde", 12.0);
        linha(j, 3, "QuantidadeConvertida", 12.0);
        grava(j);
        EXPECT_EQ(itens(j.SequenciaNotaGravada), (Itens{{11001, 5, 5, 100, 0}, {11002, 12, 12, 600, 2}}));
    }
    {
        // Rows returning two remittance notes stay two items.
        Janela& j = carrega(nfeImportacao({item(QStringLiteral("SR01"), QStringLiteral("10"), QStringLiteral("100.00")),
                                           item(QStringLiteral("SR01"), QStringLiteral("20"), QStringLiteral("200.00"))},
                                          QStringLiteral("300.00"), QString(), QStringLiteral("48216")),
                            QStringLiteral("NFE"));
        j.edt_DataEmi->setDate(QDate(2026, 3, 5));
        categoria(j, 1101);
        j.vRealizaApontamentoRetornoNotaRemessa = 1;
        j.CodigoEmpresa = 10;
        linha(j, 1, "SequencialNotaSaida", 501);
        linha(j, 2, "SequencialNotaSaida", 502);
        grava(j);
        EXPECT_EQ(itens(j.SequenciaNotaGravada), (Itens{{11002, 10, 10, 100, 0}, {11002, 20, 20, 200, 0}}));
    }
}

TEST_F(GravacaoImportacao, TaxBasesFromTheirPartsInCentsAndCreditsBySituation) {
    // The layout's values are in cents: a document of a fraction of a cent is no authorised one.
    try {
        carrega(nfeImportacao({item(QStringLiteral("SR01"), QStringLiteral("10"), QStringLiteral("100.004"),
                                    QStringLiteral("10.006"))},
                              QStringLiteral("110.01")),
                QStringLiteral("NFE"));
        ADD_FAILURE() << "a value of a fraction of a cent was loaded";
    } catch (const zelta::Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("o valor '100.004' do elemento <vProd>"))) << e.message().toStdString();
    }
    Janela& j = carrega(nfeImportacao({item(QStringLiteral("SR01"), QStringLiteral("10"), QStringLiteral("100.00"), QStringLiteral("10.01"))},
                                      QStringLiteral("110.01")),
                        QStringLiteral("NFE"));
    j.edt_DataEmi->setDate(QDate(2026, 3, 5));
    categoria(j, 1101);
    linha(j, 1, "AliquotaIcms", 12.0);
    linha(j, 1, "ValorIcms", 13.2);
    grava(j);
    db::Query i(DataBaseName());
    i.open(QStringLiteral("SELECT BASE_ICMS, CREDITA_ICMS, ALIQUOTA_ICMS_NFE, CREDITA_IPI, ALIQUOTA_IPI_NFE, CREDITA_PIS, ALIQUOTA_PIS, "
                          "VALOR_TOTAL, LIBERADO_VALOR_ICMS_NFE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
           {{QStringLiteral("N"), j.SequenciaNotaGravada}});
    auto v = [&i](const char* f) { return i.fieldByName(f).asFloat(); };
    // 100.00 + 10.01.
    EXPECT_DOUBLE_EQ(v("BASE_ICMS"), 110.01);
    EXPECT_EQ(v("CREDITA_ICMS"), 1);
    EXPECT_EQ(v("ALIQUOTA_ICMS_NFE"), 12);
    // IPI 003 and PIS/COFINS 70 give no credit.
    EXPECT_EQ(v("CREDITA_IPI"), 0);
    EXPECT_EQ(v("ALIQUOTA_IPI_NFE"), 0);
    EXPECT_EQ(v("CREDITA_PIS"), 0);
    EXPECT_EQ(v("ALIQUOTA_PIS"), 0);
    EXPECT_EQ(v("LIBERADO_VALOR_ICMS_NFE"), 1);   // taxes typed, not from the automatic rules
    EXPECT_TRUE(j.geraCustoMedio);
}

// Under automatic rules an NF-e item's ICMS is the rule's: its rate on the
// goods less the item's discount plus its freight, reduced as the rule says.
TEST_F(GravacaoImportacao, UnderAutomaticRulesTheItemsIcmsIsTheRulesOnItsNetValueAndFreight) {
    for (const char* sql : {
             "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/03/2026', 'DD/MM/YYYY')",
             "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
             "UF_ORIGEM, "
             "UF_DESTINO, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, "
             "ALIQUOTA_REDUCAO) "
             "VALUES (601, 1101, 'MS', 'MS', TO_DATE('01/01/2026', 'DD/MM/YYYY'), 1102, '000', 17, 41.18)",
             "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
             "DATA_INICIAL, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (602, 1101, TO_DATE('01/01/2026', 'DD/MM/YYYY'), '003', 0)",
             "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, "
             "DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
             "VALUES (603, 1101, TO_DATE('01/01/2026', 'DD/MM/YYYY'), '70', 0, 0)",
         })
        db.exec(QString::fromUtf8(sql));
    ItemNFe sal =
        item(QStringLiteral("SR01"), QStringLiteral("10"), QStringLiteral("1234.57"), QStringLiteral("10.01"));
    sal.desconto = QStringLiteral("4.56");
    // The document's own ICMS (17 % of everything) is not what is stored.
    sal.icms = QStringLiteral(
        "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>1240.02</vBC><pICMS>17.00</pICMS><vICMS>210.80</vICMS></ICMS00>");
    Janela& j = carrega(nfeImportacao({sal}, QStringLiteral("1240.02")), QStringLiteral("NFE"));
    j.edt_DataEmi->setDate(QDate(2026, 3, 5));
    categoria(j, 1101);
    ASSERT_TRUE(j.vImpostoEntradaAutomatico);
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    db::Query i(DataBaseName());
    i.open(
        QStringLiteral("SELECT ICMS, REDUCAO_ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, CREDITA_ICMS, IMPOSTO_AUTOMATICO "
                       "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
        {{QStringLiteral("N"), j.SequenciaNotaGravada}});
    ASSERT_EQ(i.rowCount(), 1);
    QStringList valores;
    for (const db::Field* f : i.fields()) valores << f->asDecimal().toString();
    // 1234.57 − 4.56 + 10.01 = 1240.02; less 41.18 % (510.640236 → 510.64) = 729.38; 17 % = 123.9946 → 123.99.
    EXPECT_EQ(valores.join(u'|'), QStringLiteral("17|41.18|729.38|123.99|1|0"));
}

TEST_F(GravacaoImportacao, RemembersTheMappingsAndTheSupplierCodesAsWritten) {
    Janela& j = quatroItens();
    // The coarse salt's IPI code as the document writes it, and its ICMS mapped anew.
    linha(j, 4, "IpiDe", QStringLiteral("2"));
    linha(j, 1, "IcmsDe", QString());
    // Its supplier code now maps the coarse salt through an alphanumeric code.
    linha(j, 4, "ProdutoDe", QStringLiteral("SG-25C"));
    linha(j, 1, "CofinsDe", QString());
    grava(j);
    auto para = [](const char* tabela, const char* de, const char* para, const QString& valor) {
        return db::Query::scalar(QStringLiteral("SELECT %1 FROM ZELTA_MAT.%2 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND %3 = :V")
                                     .arg(QString::fromLatin1(para), QString::fromLatin1(tabela), QString::fromLatin1(de)),
                                 {{QStringLiteral("V"), valor}}, QStringLiteral("<none>"))
            .toString();
    };
    EXPECT_EQ(para("DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", QStringLiteral("002")),
              QStringLiteral("003"));
    // Items without an IPI group are remembered under 049.
    EXPECT_EQ(para("DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", QStringLiteral("049")),
              QStringLiteral("003"));
    EXPECT_EQ(para("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", QStringLiteral("000")), QStringLiteral("000"));
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.DEPARA_ST_PIS_COFINS")).toInt(), 1);
    EXPECT_EQ(para("DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA", QStringLiteral("5102")),
              QStringLiteral("1102"));
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT CODIGO_MATERIAL_FORNECEDOR FROM ZELTA_MAT.MATERIAL_FORNECEDOR "
                                               "WHERE CODIGO_FORNECEDOR = 11101 AND CODIGO_MATERIAL = 11001"))
                  .toString(),
              QStringLiteral("SG-25C"));
    // The default unit's factor stays; another unit's follows the row.
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE FATOR_CONVERSAO = 1")).toInt(), 2);
}

TEST_F(GravacaoImportacao, ChecksBeforeTheTransactionTellStopAndWriteNothing) {
    const QDate hoje = QDate::currentDate();
    struct Caso {
        const char* nome;
        std::function<void(Janela&)> prepara;
        QString mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"C1", [](Janela& j) { j.edt_Data->clearDate(); }, QStringLiteral("Operação não realizada! Data Entrada deve ser informada"),
         "edt_Data"},
        {"C2", [hoje](Janela& j) { j.edt_Data->setDate(hoje.addDays(1)); },
         QStringLiteral("Operação não realizada! Data Entrada não pode ser superior a data atual."), "edt_Data"},
        // (a document without its emission date leaves the editor to the clerk)
        {"C3",
         [](Janela& j) {
             j.edt_DataEmi->setEnabled(true);
             j.edt_DataEmi->clearDate();
         },
         QStringLiteral("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."),
         "edt_DataEmi"},
        {"C4", [](Janela& j) { j.edt_CategoriaEntrada->setText(QStringLiteral("0")); },
         QStringLiteral("Operação não realizada! Categoria de Entrada deve ser informada."), "edt_CategoriaEntrada"},
        {"C5",
         [this](Janela&) { db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBRIGATORIO_ORDEM_COMPRA = 1 "
                                                  "WHERE CODIGO_CATEGORIA = 1101")); },
         QStringLiteral("Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório."), ""},
        {"C6a",
         [](Janela& j) {
             j.contrato_despesa = 1;
             j.edtContrato->setText(QStringLiteral("12a"));
         },
         QStringLiteral("Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório."), ""},
        {"C6b",
         [](Janela& j) {
             j.contrato_despesa = 1;
             j.edtContrato->setText(QStringLiteral("12"));
             j.edtDataVencimento->setDate(j.edt_Data->date().addDays(-1));
         },
         QStringLiteral("Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                        "título do contrato"),
         ""},
        {"C7", [](Janela& j) { j.ordem_compra_animais = 1; },
         QStringLiteral("Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria Informada é "
                        "Obrigatório."),
         ""},
        {"C8", [](Janela& j) { j.solicita_boletim_ocorrencia = 1; },
         QStringLiteral("Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é Obrigatório."),
         ""},
    };
    for (const Caso& c : casos) {
        Janela& j = quatroItens(true);
        QApplication::setActiveWindow(&j);
        c.prepara(j);
        dialogs.expect(c.mensagem);
        EXPECT_EQ(falha(j), QStringLiteral("<silent>")) << c.nome;
        dialogs.verify();
        if (*c.foco) {
            QWidget* foco = j.findChild<QWidget*>(QString::fromLatin1(c.foco));
            ASSERT_TRUE(foco) << c.nome;
            EXPECT_TRUE(foco->hasFocus()) << c.nome;
        }
        EXPECT_EQ(notas(), 0) << c.nome;
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBRIGATORIO_ORDEM_COMPRA = 0 WHERE CODIGO_CATEGORIA = 1101"));
    }
    // An entry dated today and a due date on the entry day pass.
    Janela& j = quatroItens();
    j.edt_Data->setDate(hoje);
    j.contrato_despesa = 1;
    j.edtContrato->setText(QStringLiteral("12"));
    j.edtDataVencimento->setDate(hoje);
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    EXPECT_EQ(notas(), 1);
}

TEST_F(GravacaoImportacao, InBatchModeTheChecksRaiseTheirTextInsteadOfShowingIt) {
    Janela& j = quatroItens();
    ImportacaoEmLote = true;
    j.edt_CategoriaEntrada->setText(QStringLiteral("0"));
    EXPECT_EQ(falha(j), QStringLiteral("Operação não realizada! Categoria de Entrada deve ser informada."));
    j.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
    linha(j, 2, "CfopPara", QString());
    EXPECT_EQ(falha(j), QStringLiteral("Erro ao importar nota 48215 - Existe campo Para do CFOP que deve ser informado."));
    ImportacaoEmLote = false;
    EXPECT_EQ(notas(), 0);
}

TEST_F(GravacaoImportacao, ATitleOfAnotherSupplierAsksAndAMappingLeftEmptyRollsBackWithTheInvoiceNumber) {
    Janela& j = quatroItens();
    j.RxMTitulos.append();
    j.RxMTitulos.fieldByName("Valor").setAsFloat(700);
    j.RxMTitulos.fieldByName("Fornecedor").setAsFloat(11102);
    j.RxMTitulos.post();
    dialogs.expectMatch(QStringLiteral("^O Fornecedor informado no Título a Pagar é diferente"), ui::mrNo);
    dialogs.expect(QStringLiteral("Operação não realizada!"));
    EXPECT_EQ(falha(j), QStringLiteral("<silent>"));
    dialogs.verify();
    // Yes goes on: an empty CFOP mapping is told, and the save ends in the wrapped error.
    linha(j, 2, "CfopPara", QString());
    dialogs.expectMatch(QStringLiteral("^O Fornecedor informado no Título a Pagar é diferente"), ui::mrYes);
    dialogs.expect(QStringLiteral("Existe campo Para do CFOP que deve ser informado."));
    EXPECT_EQ(falha(j), QStringLiteral("<silent>"));
    dialogs.verify();
    // The same row marked "Agrupar Qtde" is not checked; the titles then must add up to the total.
    linha(j, 2, "AgruparMaterial", QStringLiteral("S"));
    j.RxMTitulos.edit();
    j.RxMTitulos.fieldByName("Fornecedor").setAsFloat(11101);
    j.RxMTitulos.fieldByName("Valor").setAsFloat(699.99);
    j.RxMTitulos.post();
    j.codFornecNf = 11101;
    dialogs.expect(QStringLiteral(
        "Valor dos Títulos não confere com os itens da nota.\rSoma dos títulos: 699,99; total da nota: 700,00.\r"
        "Corrija os valores dos títulos na grade de Títulos a Pagar."));
    EXPECT_EQ(falha(j), QStringLiteral("<silent>"));
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
}

// Half a note is never written: a document item without its row, or a document without items, is refused.
TEST_F(GravacaoImportacao, ANoteWhoseItemRowsDoNotMatchTheDocumentIsRefusedNamingTheItem) {
    const QString corrija = QStringLiteral(" não foi carregado. Corrija o cadastro ou a regra que faltou e importe a nota novamente.");
    struct Caso {
        const char* nome;
        std::function<Janela&()> prepara;
        QString recusa;
    };
    const Caso casos[] = {
        {"the last item's row removed",
         [&]() -> Janela& {
             Janela& j = quatroItens();
             j.RxMemoryData.setRecNo(4);
             j.RxMemoryData.del();
             return j;
         },
         QStringLiteral("Operação não realizada! Os itens carregados não conferem com os itens da nota: o item 4 (SG-25B - SAL SG-25B)") + corrija},
        {"the first mapping failed under automatic rules",
         [&]() -> Janela& {
             db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = DATE '2026-01-01'"));
             Janela& j = carrega(nfeImportacao({item(QStringLiteral("SR01"), QStringLiteral("10"), QStringLiteral("100.10")),
                                                item(QStringLiteral("SG-25B"), QStringLiteral("5"), QStringLiteral("99.95"))},
                                               QStringLiteral("200.05")),
                                 QStringLiteral("NFE"));
             j.edt_DataEmi->setDate(QDate(2026, 3, 5));
             try {
                 categoria(j, 1101);
             } catch (const std::exception&) {
                 // The missing rule was told; the rows stop there.
             }
             db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL"));
             return j;
         },
         QStringLiteral("Operação não realizada! Os itens carregados não conferem com os itens da nota: o item 1 (SR01 - SAL SR01)") + corrija},
    };
    // A document without items is no layout's: refused as it is read, before any window holds it.
    try {
        carrega(nfeImportacao({}, QStringLiteral("0.00")), QStringLiteral("NFE"));
        ADD_FAILURE() << "a document without items was loaded";
    } catch (const zelta::Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("o elemento <total>")) && e.message().contains(QStringLiteral("<det>")))
            << e.message().toStdString();
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Janela& j = c.prepara();
        dialogs.verify();
        j.codFornecNf = 11101;
        dialogs.expect(c.recusa);
        EXPECT_EQ(falha(j), QStringLiteral("<silent>"));
        dialogs.verify();
        EXPECT_EQ(notas(), 0);
    }
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA NOT IN "
                                               "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA)"))
                  .toInt(),
              0);
}

TEST_F(GravacaoImportacao, DistributionAndTitlesAreComparedInCents) {
    Janela& j = quatroItens();
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
                           "VALUES (1, 4101, 'INSUMOS', 10)"));
    // The refined salt of direct use: 600.00 in items, 100.00 + 499.99 in lines.
    for (int n : {1, 2, 3}) linha(j, n, "AplicacaoDireta", 1);
    auto distribui = [&j](double a, double b) {
        j.RxMDistribuicaoCusto.setFiltered(false);
        j.RxMDistribuicaoCusto.emptyTable();
        for (double v : {a, b}) {
            j.RxMDistribuicaoCusto.append();
            j.RxMDistribuicaoCusto.fieldByName("ProdutoPara").setAsString(QStringLiteral("11002"));
            j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").setAsFloat(4101);
            j.RxMDistribuicaoCusto.fieldByName("Valor").setAsFloat(v);
            j.RxMDistribuicaoCusto.post();
        }
    };
    distribui(100.00, 499.99);
    EXPECT_EQ(falha(j), QStringLiteral("Erro ao importar nota 48215 -  - Valor da Distribuição Financeira 599.99 não confere com os "
                                       "itens da nota. Item:11002 = 600"));
    // Titles of 233.33, 233.33 and 233.34 add up to the 700.00 of the document.
    j.RxMTitulos.emptyTable();
    int dias = 30;
    for (double v : {233.33, 233.33, 233.34}) {
        j.RxMTitulos.append();
        j.RxMTitulos.fieldByName("Valor").setAsFloat(v);
        j.RxMTitulos.fieldByName("Fornecedor").setAsFloat(j.codFornecNf);
        j.RxMTitulos.fieldByName("DataVencimento")
            .setValue(QDateTime(QDate(2026, 3, 10).addDays(dias -= 10), QTime()));
        j.RxMTitulos.post();
    }
    distribui(100.10, 499.90);
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    EXPECT_EQ(notas(), 1);
    // The titles by due date (the grid's last first here) and the two cost lines, cent for cent.
    db::Query t(DataBaseName());
    t.open(QStringLiteral("SELECT NUMERO_TITULO, VALOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                          "ORDER BY DATA_VENCIMENTO"),
           {{QStringLiteral("N"), j.SequenciaNotaGravada}});
    QStringList titulos;
    for (t.first(); !t.eof(); t.next())
        titulos << t.fields().at(0)->asString() + u'=' + t.fields().at(1)->asDecimal().toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("48215-1=233.34"), QStringLiteral("48215-2=233.33"),
                                    QStringLiteral("48215-3=233.33")}));
    EXPECT_EQ(db::Query::scalar(
                  QStringLiteral(
                      "SELECT SUM(VALOR) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                      "AND CODIGO_MATERIAL = 11002 AND CODIGO_EMPENHO = 4101 AND CODIGO_ALMOXARIFADO = 71"),
                  {{QStringLiteral("N"), j.SequenciaNotaGravada}})
                  .toString(),
              QStringLiteral("600"));
}

TEST_F(GravacaoImportacao, IssuerRoleAndAFailureWhileWritingLeaveNoRow) {
    // A return whose issuer is registered only as a supplier.
    {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE CODIGO_CATEGORIA = 1101"));
        Janela& j = quatroItens();
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 0 WHERE CODIGO_CATEGORIA = 1101"));
        EXPECT_EQ(falha(j), QStringLiteral("Erro ao importar nota 48215 -  - Atenção! Para notas de devolução a entidade cadastrada deve "
                                           "ser um Cliente."));
    }
    // A unit without conversion is found while writing: the invoice row already written goes too.
    Janela& j = quatroItens();
    linha(j, 4, "UnidadeMedida", QStringLiteral("SC"));
    const QString antes = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI")).toString();
    const int itensAntes = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA")).toInt();
    EXPECT_EQ(falha(j), QStringLiteral("Erro ao importar nota 48215 - Atenção! Para a conversão de unidade automática é necessário "
                                       "cadastrar o tipo de unidade SC ou informar manualmente um tipo de unidade já cadastrado."));
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI")).toString(), antes);
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA")).toInt(), itensAntes);
}

TEST_F(GravacaoImportacao, ARefusedSaveLeavesTheCallersOpenTransactionAsItWas) {
    // A caller that holds its transaction open around the save is the case under test.
    core::HeldLockAllowed chamadorComTransacao;
    Janela& j = quatroItens();
    linha(j, 4, "UnidadeMedida", QStringLiteral("SC"));
    db::Query conexao(DataBaseName());
    db::Database& base = conexao.database();
    base.startTransaction();
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'SALINAS PANTANAL (EM REVISAO)' WHERE CODIGO_FORNECEDOR = 11101"));
    EXPECT_TRUE(falha(j).startsWith(QStringLiteral("Erro ao importar nota 48215 - ")));
    EXPECT_TRUE(base.inTransaction());
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101")).toString(),
              QStringLiteral("SALINAS PANTANAL (EM REVISAO)"));
    EXPECT_EQ(notas(), 0);
    base.rollback();
}

TEST_F(GravacaoImportacao, EachCTeSaveRemembersItsCategorysFreightParameter) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET NOME = DESCRICAO, CODIGO_UNIDADE_MEDIDA = 'KG', CODIGO_ALMOXARIFADO = 71 "
                           "WHERE CODIGO_MATERIAL = 11006"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (71, 11006)"));
    for (int categoriaCte : {1101, 1104}) {
        // Two freight documents of the carrier (a document is booked once), each under its category.
        // Another code in the key (its check digit made again) for the second.
        const QString cte = comChaveDoDocumento(
            cteImportacao(QStringLiteral("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig></fat>"))
                .replace(QStringLiteral("100077319\""),
                         QStringLiteral("1000773") + QString::number(categoriaCte % 10) + QStringLiteral("0\"")));
        Janela& j = carrega(cte, QStringLiteral("CTE"));
        j.edt_DataEmi->setDate(QDate(2026, 3, 6));
        categoria(j, categoriaCte);
        // The freight row mapped as the clerk would (the grid's own checks are tested elsewhere).
        j.Confere = false;
        j.RxMemoryData.first();
        j.RxMemoryData.edit();
        for (const auto& [campo, valor] : {std::pair{"ProdutoPara", "11006"}, {"CfopPara", "1102"}, {"IcmsPara", "000"}, {"IpiPara", "003"},
                                           {"CofinsPara", "70"}, {"UnidadeMedida", ""}})
            j.RxMemoryData.fieldByName(campo).setAsString(QString::fromLatin1(valor));
        j.RxMemoryData.fieldByName("QuantidadeConvertida").setAsFloat(1);
        j.RxMemoryData.fieldByName("UnidadeMaterial").setAsString(QStringLiteral("KG"));
        j.RxMemoryData.post();
        j.Confere = true;
        j.codFornecNf = j.codFornec;
        dialogs.expect(sucesso(j));
        EXPECT_EQ(falha(j), QString()) << categoriaCte;
        // A freight document's value is its service, whichever the category: the header's
        // parts add up to its total, which the detail works out from them again.
        db::Query n(DataBaseName());
        n.open(QStringLiteral("SELECT TO_CHAR(TOTAL_PRODUTOS, 'FM9990.00') || '|' || TO_CHAR(VALOR_SERVICO, 'FM9990.00') || '|' || "
                              "TO_CHAR(VALOR_TOTAL, 'FM9990.00') FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
               {{QStringLiteral("N"), j.SequenciaNotaGravada}});
        EXPECT_EQ(n.fields().value(0)->asString(), QStringLiteral("0.00|1000.00|1000.00")) << categoriaCte;
    }
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE MATERIAL_DESCRICAO_DE = "
                                               "'FRETE' AND CODIGO_MATERIAL = 11006 AND SEQUENCIAL_CATEGORIA_ENTRADA IN (1101, 1104)"))
                  .toInt(),
              2);
}

} // namespace
} // namespace zelta::test

#include "edoc/ComponentesFiscais.h"
#include "frame/U_DataModule_Library.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "platform/net/Xml.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/support/DocumentoFornecedorTeste.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace zelta::test {
namespace {

class GravacaoDemo : public NotaEntradaTest {
protected:
    using NotaEntradaTest::NotaEntradaTest;
    // The invoice's payable titles by number: number|value|due date|local company|origin.
    QStringList titulos(double nota) {
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT NUMERO_TITULO, VALOR, DATA_VENCIMENTO, CODIGO_EMPRESA_LOCAL, ORIGEM FROM "
                              "ZELTA_FIN.TITULO_PAGAR "
                              "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY NUMERO_TITULO"),
               {{QStringLiteral("N"), nota}});
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.fields().at(0)->asString() + u'|' + q.fields().at(1)->asDecimal().toString() + u'|' +
                     q.fields().at(2)->asDateTime().date().toString(Qt::ISODate) + u'|' + q.fields().at(3)->asString() +
                     u'|' + q.fields().at(4)->asString();
        return r;
    }
    // The invoice's cost lines: material|commitment|value.
    QStringList custos(double nota) {
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT CODIGO_MATERIAL, CODIGO_EMPENHO, VALOR FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                              "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA"),
               {{QStringLiteral("N"), nota}});
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.fields().at(0)->asString() + u'|' + q.fields().at(1)->asString() + u'|' +
                     q.fields().at(2)->asDecimal().toString();
        return r;
    }
    // The list's "Gerar Nota Entrada" on the key, a distribution record added
    // under the head office when the demo has none.
    TF_Nota_Entrada_Novo& geraDaLista(const QString& chave) {
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, NNF, SERIE, "
                "CNPJ_EMITENTE, DHEMI, SITUACAO_NFE, TIPO_CONSULTA, NSU, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA, "
                "IGNORAR_IMPORTACAO) SELECT (SELECT NVL(MAX(ID_MDECONSULTARETORNO), 0) + 1 FROM "
                "ZELTA_FIS.MDE_CONSULTARETORNO), 10, :C, TO_NUMBER(SUBSTR(:C, 26, 9)), '1', SUBSTR(:C, 7, 14), "
                "TRUNC(SYSDATE) - 1, 'AUTORIZADA', CASE SUBSTR(:C, 21, 2) WHEN '57' THEN 'CTE' ELSE 'NFE' END, "
                "9186001, "
                "'S', 'S', 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :C "
                "AND CODIGO_EMPRESA = 10)"),
            params({{QStringLiteral("C"), chave}}));
        return geraDaListaXml(chave);
    }
    // The document of the key imported by its access key as a clerk does:
    // today's date and the category typed, `clerk` for what else is done in
    // the window, then "Importar". The new invoice's key; 0 (and a failure)
    // when refused. (The list's button, which closes the invoice after the
    // save, is driven on the whole demo in ImportacaoXmlListaDemoTest.cpp.)
    double importaPorChave(const QString& chave, const QString& categoria,
                           const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)>& clerk = {}) {
        double sequencia = 0;
        runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
            auto& j = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(d);
            j.edt_Data->setDate(DataHoraServidor().date());
            j.edt_CategoriaEntrada->setText(categoria);
            j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
            if (clerk) clerk(j);
            try {
                dialogs.expect(QStringLiteral("Documento ") + j.NumeroNota + QStringLiteral(" - Dados Importados com sucesso."));
                j.B_GravaClick(nullptr);
            } catch (const Exception& e) {
                ADD_FAILURE() << e.message().toStdString();
                j.B_Sair->click();
                return;
            }
            sequencia = j.SequenciaNotaGravada;
        });
        ImportaXmlPorChaveAcesso(10, chave);
        runner.verify();
        return sequencia;
    }
    std::unique_ptr<netdoubles::ComponentesEntradaDouble> sefaz;
    void SetUp() override {
        NotaEntradaTest::SetUp();
        sefaz = std::make_unique<netdoubles::ComponentesEntradaDouble>();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("18_importacao_xml.sql"));
        carregaDemo(db, QStringLiteral("52_importacao_xml_casos.sql"));
        // What the incoming-items demo adds for the coarse salt: its sack, its
        // warehouse and its second code of this supplier.
        for (const char* sql :
             {"INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
              "VALUES (11001, 'SC', 25)",
              "UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1801 WHERE CODIGO_MATERIAL = 11001",
              "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (11001, 1801)",
              "INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, "
              "CODIGO_MATERIAL_FORNECEDOR) "
              "VALUES (11001, 11101, 'SG-25')",
              "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) SELECT 4103, 'Embalagens e Materiais', "
              "1 "
              "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = 4103)"})
            db.exec(QString::fromUtf8(sql));
    }
};

// What the demo stores for the import is what the authority would have
// authorised: each supplier document meets its published schema (a missing
// issuer's signature aside, which is the clerk's question), whatever the day
// the demo is made.
TEST_F(GravacaoDemo, TheStoredSupplierDocumentsMeetTheirPublishedSchemas) {
    carregaDemo(db, QStringLiteral("56_importacao_xml_anterior.sql"));
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT CHAVE, ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE ID_MDE_XMLNFE BETWEEN 18000 AND 18999 "
                          "OR ID_MDE_XMLNFE BETWEEN 52000 AND 52999 OR ID_MDE_XMLNFE BETWEEN 56000 AND 56999 ORDER BY 1"));
    int conferidos = 0;
    for (q.first(); !q.eof(); q.next()) {
        const QString chave = q.fields().at(0)->asString(), xml = q.fields().at(1)->asString();
        SCOPED_TRACE(chave.toStdString());
        const bool nfe = chave.mid(20, 2) == u"55";
        const QDomDocument d = net::xml::parse(xml, QStringLiteral("XML da demonstração"));
        EXPECT_EQ(RecusaEsquemaDocumentoFornecedor(xml, ConteudoDocumentoFornecedor(d, nfe), nfe).toStdString(),
                  std::string());
        ++conferidos;
    }
    EXPECT_GE(conferidos, 8);
}

TEST_F(GravacaoDemo, TheDemoNFeIsImportedWithItsTitlesAndTheSacksCostAndKeepsThePictureBeforeSaving) {
    const QString chave = db::Query::scalar(QStringLiteral("SELECT CHAVE FROM ZELTA_FIS.MDE_XMLNFE WHERE SUBSTR(CHAVE, 21, 2) = '55'"))
                              .toString();
    const double sequencia =
        importaPorChave(chave, QStringLiteral("1101"), [](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& j) {
            ASSERT_EQ(j.RxMemoryData.rowCount(), 3);
            EXPECT_EQ(j.RxMTitulos.rowCount(), 3);
            // The sacks are of direct use: the clerk charges them to the packing account.
            j.RxMemoryData.setRecNo(3);
            j.RxMemoryDataAfterScroll(j.RxMemoryData);
            ASSERT_FALSE(j.GBDistribuicao->isHidden());
            j.BIncluirDistribuicaoClick(nullptr);
            j.RxMDistribuicaoCusto.edit();
            j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").setAsFloat(4103);
            j.RxMDistribuicaoCusto.fieldByName("Valor").setAsFloat(250);
            j.RxMDistribuicaoCusto.post();
            j.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(
                salvaArtefato(j, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_titulos_distribuicao.png")));
        });
    ASSERT_GT(sequencia, 0);
    db::Query n(DataBaseName());
    n.open(QStringLiteral("SELECT N.CHAVE_ACESSO_NFE, N.VALOR_TOTAL, (SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA I "
                          "WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) ITENS FROM ZELTA_MAT.NOTA_ENTRADA N "
                          "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N"),
           {{QStringLiteral("N"), sequencia}});
    ASSERT_FALSE(n.isEmpty());
    EXPECT_EQ(n.fieldByName("CHAVE_ACESSO_NFE").asString(), chave);
    EXPECT_EQ(n.fieldByName("VALOR_TOTAL").asDecimal(), core::Decimal::parse(QStringLiteral("2065")));
    EXPECT_EQ(n.fieldByName("ITENS").asInteger(), 3);
    // The titles the window showed, numbered by due date, and the sacks' cost line.
    const QDate hoje = DataHoraServidor().date();
    EXPECT_EQ(
        titulos(sequencia),
        (QStringList{
            QStringLiteral("48990-1|688.34|") + hoje.addDays(28).toString(Qt::ISODate) + QStringLiteral("|10|M"),
            QStringLiteral("48990-2|688.33|") + hoje.addDays(58).toString(Qt::ISODate) + QStringLiteral("|10|M"),
            QStringLiteral("48990-3|688.33|") + hoje.addDays(88).toString(Qt::ISODate) + QStringLiteral("|10|M")}));
    EXPECT_EQ(custos(sequencia), QStringList{QStringLiteral("11802|4103|250")});
    // Both codes the coarse salt has of this supplier are kept.
    EXPECT_EQ(db::Query::scalar(
                  QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL = 11001 "
                                 "AND CODIGO_FORNECEDOR = 11101 AND CODIGO_MATERIAL_FORNECEDOR IN ('SG25', 'SG-25')"))
                  .toInt(),
              2);
}

// Under automatic rules the document's ICMS is not read: the rule's rate and
// reduction give the freight item's base and value, in cents, halves to even.
TEST_F(GravacaoDemo, TheDemoCTeUnderAutomaticRulesStoresTheIcmsItsRuleGives) {
    const QString chave = QStringLiteral("50260302467183000185570010000077311100077319");
    // The carrier's freight of 421,37 (its own ICMS field left at 50,40), under a rule reducing the base by 33,33 %.
    db::Query x(DataBaseName());
    x.open(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
           {{QStringLiteral("C"), chave}});
    ASSERT_FALSE(x.isEmpty());
    QString xml = QString::fromUtf8(x.fieldByName("ARQUIVO_XML").asBytes());
    x.close();
    ASSERT_TRUE(xml.contains(QStringLiteral("<vTPrest>420.00</vTPrest>")));
    xml.replace(QStringLiteral("420.00"), QStringLiteral("421.37"));
    // The notes it carried are not booked here; what the save does with them is tested elsewhere.
    xml.replace(QRegularExpression(QStringLiteral("<infDoc>.*</infDoc>")), QString());
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_XMLNFE SET ARQUIVO_XML = :X WHERE CHAVE = :C"),
            params({{QStringLiteral("X"), xml.toUtf8()}, {QStringLiteral("C"), chave}}));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS SET ALIQUOTA_REDUCAO = 33.33 WHERE ID_PARAMETRO_IMP_ENT_ICMS = 1803"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1801 WHERE CODIGO_MATERIAL = 11006"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (11006, 1801)"));
    const double sequencia =
        importaPorChave(chave, QStringLiteral("1102"),
                        [](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& j) { EXPECT_TRUE(j.vImpostoEntradaAutomatico); });
    ASSERT_GT(sequencia, 0);
    db::Query i(DataBaseName());
    i.open(
        QStringLiteral("SELECT ICMS, REDUCAO_ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, CREDITA_ICMS, VALOR_MERCADORIA "
                       "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
        {{QStringLiteral("N"), sequencia}});
    ASSERT_EQ(i.rowCount(), 1);
    QStringList valores;
    for (const db::Field* f : i.fields()) valores << f->asDecimal().toString();
    // 421,37 − (421,37 × 33,33 % = 140,442621 → 140,44) = 280,93; 12 % of it = 33,7116 → 33,71.
    EXPECT_EQ(valores.join(u'|'), QStringLiteral("12|33.33|280.93|33.71|1|421.37"));
}

// The demo's CT-e from the list's "Gerar Nota Entrada" under automatic entry
// taxes: the window knows the company's state, so the category finds the ICMS
// rule (its 33,33 % reduction) instead of failing on an empty destination.
TEST_F(GravacaoDemo, TheListsCTeUnderAutomaticRulesFindsItsIcmsRule) {
    const QString chave = QStringLiteral("50260302467183000185570010000077311100077319");
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS SET ALIQUOTA_REDUCAO = 33.33 WHERE ID_PARAMETRO_IMP_ENT_ICMS = 1803"));
    bool mostrou = false;
    runner.expectForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>([&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& j) {
        mostrou = true;
        EXPECT_EQ(j.nEspecie, QStringLiteral("CTE"));
        EXPECT_EQ(j.UfEmpresa, QStringLiteral("MS"));
        j.edt_Data->setDate(DataHoraServidor().date());
        j.edt_CategoriaEntrada->setText(QStringLiteral("1102"));
        j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
        EXPECT_TRUE(j.vImpostoEntradaAutomatico);
        ASSERT_GT(j.RxMemoryData.rowCount(), 0);
        j.RxMemoryData.first();
        EXPECT_EQ(j.RxMemoryData.fieldByName("ReducaoIcms").asDecimal(), core::Decimal::parse(QStringLiteral("33.33")));
        j.B_Sair->click();
    });
    TF_Nota_Entrada_Novo& l = geraDaLista(chave);
    runner.verify();
    EXPECT_TRUE(mostrou) << l.redtResultado->toPlainText().toStdString();
    EXPECT_EQ(
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                          {{QStringLiteral("C"), chave}})
            .toInt(),
        0);
}

// Hostile copies of the demo's NF-e stored under its key: each is refused by
// the import by key (a box) and by the list's "Gerar Nota Entrada" (a red
// line) with its reason, and nothing is stored.
TEST_F(GravacaoDemo, HostileDocumentsAreRefusedOnTheKeyAndTheListRoads) {
    const QString chave = QStringLiteral("50260303154872000100550010000489911100489916");
    const QString outra = QStringLiteral("50260303154872000100550010000489921100489921");
    const QString destino = QStringLiteral(
        "<dest><CNPJ>27415863000186</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda</xNome><enderDest><xLgr>RUA "
        "PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><UF>MS</UF>"
        "<CEP>79002000</CEP></enderDest><indIEDest>9</indIEDest></dest>");
    const QString alheio = QStringLiteral("O documento da chave ") + chave +
                           QStringLiteral(" não é destinado a esta empresa (CNPJ 27415863000186). Destinatário: ");
    const QString chaveErrada = QStringLiteral(") não confere com a Chave de Acesso ") + chave +
                                QStringLiteral(": o XML guardado não é deste documento.");
    const struct Caso {
        const char* nome;
        QString de, para, recusa;
    } casos[] = {
        {"another recipient", QStringLiteral("<dest><CNPJ>27415863000186</CNPJ>"),
         QStringLiteral("<dest><CNPJ>11222333000181</CNPJ>"),
         alheio + QStringLiteral("11222333000181. Importe-o na empresa destinatária.")},
        {"addressed abroad", destino,
         QStringLiteral(
             "<dest><idEstrangeiro>AR-30711223</idEstrangeiro><xNome>Frigorifico del Sur SA</xNome><enderDest>"
             "<xLgr>Avenida Corrientes</xLgr><nro>1200</nro><xBairro>Centro</xBairro><cMun>9999999</cMun>"
             "<xMun>EXTERIOR</xMun><UF>EX</UF><cPais>0639</cPais><xPais>Argentina</xPais></enderDest>"
             "<indIEDest>9</indIEDest></dest>"),
         alheio +
             QStringLiteral("estrangeiro, documento AR-30711223, país Argentina. Importe-o na empresa destinatária.")},
        {"foreign namespace", QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""),
         QStringLiteral("xmlns=\"http://example.com/nfe\""),
         QStringLiteral("O XML da chave ") + chave +
             QStringLiteral(
                 " não é de uma NF-e nem de um CT-e (elemento <nfeProc> no namespace \"http://example.com/nfe\").")},
        {"Id not a key", QStringLiteral("Id=\"NFe") + chave, QStringLiteral("Id=\"NFeTest"),
         QStringLiteral("A chave de acesso do XML (NFeTest") + chaveErrada},
        {"key of another document", QStringLiteral("Id=\"NFe") + chave, QStringLiteral("Id=\"NFe") + outra,
         QStringLiteral("A chave de acesso do XML (NFe") + outra + chaveErrada},
    };
    const QByteArray original =
        db::Query::scalar(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
                          {{QStringLiteral("C"), chave}})
            .toByteArray();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString xml = QString::fromUtf8(original);
        ASSERT_TRUE(xml.contains(c.de));
        xml.replace(c.de, c.para);
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_XMLNFE SET ARQUIVO_XML = :X WHERE CHAVE = :C"),
                params({{QStringLiteral("X"), xml.toUtf8()}, {QStringLiteral("C"), chave}}));
        dialogs.expect(c.recusa);
        EXPECT_THROW(ImportaXmlPorChaveAcesso(10, chave), Abort);
        dialogs.verify();
        const QString log = geraDaLista(chave).redtResultado->toPlainText();
        EXPECT_TRUE(log.contains(c.recusa)) << log.toStdString();
        EXPECT_EQ(db::Query::scalar(
                      QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IN (:C, "
                                     "'Test', :O)"),
                      {{QStringLiteral("C"), chave}, {QStringLiteral("O"), outra}})
                      .toInt(),
                  0);
    }
    EXPECT_TRUE(runner.shown().isEmpty());
}

// Copies the published schema refuses of the demo's NF-e, and of a whole CT-e
// of the demo's carrier, stored under their keys: the import by key (one box)
// and the list's "Gerar Nota Entrada" (a red line) each refuse them naming the
// element, show no success and store nothing.
TEST_F(GravacaoDemo, DocumentsTheSchemaRefusesAreRefusedOnTheKeyAndTheListRoads) {
    const QString nfe = QStringLiteral("50260303154872000100550010000489911100489916");
    CTeTeste cte;
    cte.id = QStringLiteral("CTe50260302467183000185570010000077311100077319");
    cte.numero = QStringLiteral("7731");
    const struct {
        QString chave, original;
        const QList<CopiaForaDoEsquema>& copias;
    } documentos[] = {
        {nfe,
         QString::fromUtf8(db::Query::scalar(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
                                             {{QStringLiteral("C"), nfe}})
                               .toByteArray()),
         copiasForaDoEsquema()},
        {cte.id.mid(3), cte.texto(), copiasCTeForaDoEsquema()},
    };
    const auto escritos = [&] {
        return db::Query::scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA) + (SELECT COUNT(*) "
                                                "FROM ZELTA_MAT.ITEM_ENTRADA) + (SELECT COUNT(*) FROM "
                                                "ZELTA_FIN.TITULO_PAGAR) FROM DUAL"))
            .toInt();
    };
    const int antes = escritos();
    for (const auto& documento : documentos)
        for (const CopiaForaDoEsquema& c : documento.copias) {
            SCOPED_TRACE(std::string(c.nome) + " " + documento.chave.toStdString());
            const QString xml = c.copia(documento.original);
            ASSERT_FALSE(xml.isEmpty());
            db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_XMLNFE SET ARQUIVO_XML = :X WHERE CHAVE = :C"),
                    params({{QStringLiteral("X"), xml.toUtf8()}, {QStringLiteral("C"), documento.chave}}));
            recusaCopiaForaDoEsquema(dialogs, c, [&] { ImportaXmlPorChaveAcesso(10, documento.chave); });
            const QString log = geraDaLista(documento.chave).redtResultado->toPlainText();
            // The list writes the refusal on a line of its own account of the key.
            const QRegularExpression linha(recusaForaDoEsquema(c).pattern().mid(1).chopped(1));
            EXPECT_TRUE(linha.match(log).hasMatch()) << log.toStdString();
            EXPECT_FALSE(log.contains(QStringLiteral("sucesso"))) << log.toStdString();
            EXPECT_EQ(escritos(), antes);
        }
    EXPECT_TRUE(runner.shown().isEmpty());
}

// A document whose own key fails its check digit was never issued: the demo's
// NF-e stored under such a key (its Id the same key) is refused by the import
// by key and by the list, and nothing is stored.
TEST_F(GravacaoDemo, AKeyWhoseCheckDigitFailsIsRefusedOnTheKeyAndTheListRoads) {
    const QString certa = QStringLiteral("50260303154872000100550010000489911100489916");
    const QString errada =
        QStringLiteral("50260303154872000100550010000489911100489917"); // check digit wrong on purpose
    QString xml = QString::fromUtf8(
        db::Query::scalar(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
                          {{QStringLiteral("C"), certa}})
            .toByteArray());
    ASSERT_TRUE(xml.contains(certa));
    xml.replace(certa, errada);
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_XMLNFE SET CHAVE = :E, ARQUIVO_XML = :X WHERE CHAVE = :C"),
            params({{QStringLiteral("E"), errada}, {QStringLiteral("X"), xml.toUtf8()}, {QStringLiteral("C"), certa}}));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_CONSULTARETORNO SET CHAVE = :E WHERE CHAVE = :C"),
            params({{QStringLiteral("E"), errada}, {QStringLiteral("C"), certa}}));
    const QString recusa = QStringLiteral("A chave de acesso ") + errada +
                           QStringLiteral(
                               " tem o dígito verificador inválido (7; pelo módulo 11 seria 6): não é a "
                               "chave de um documento autorizado. O documento não foi importado.");
    dialogs.expect(recusa);
    EXPECT_THROW(ImportaXmlPorChaveAcesso(10, errada), Abort);
    dialogs.verify();
    const QString log = geraDaLista(errada).redtResultado->toPlainText();
    EXPECT_TRUE(log.contains(recusa)) << log.toStdString();
    EXPECT_TRUE(runner.shown().isEmpty());
    EXPECT_EQ(db::Query::scalar(
                  QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IN (:E, :C)"),
                  {{QStringLiteral("E"), errada}, {QStringLiteral("C"), certa}})
                  .toInt(),
              0);
}

// Each demo document as a clerk imports it from the list: what is saved, or why it is refused.
TEST_F(GravacaoDemo, EachDemoDocumentIsSavedWholeOnceOrRefusedWithItsReason) {
    const QDate hoje = DataHoraServidor().date();
    auto dia = [&](int dias) { return hoje.addDays(dias).toString(Qt::ISODate); };
    struct Caso {
        const char* chave;
        // The refusal of the list before any window; empty when the window opens.
        QString recusaLista;
        // What the clerk does in the window before saving: the refusals of the save it meets, then its corrections.
        QStringList recusasGravacao;
        std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)> corrige;
        QStringList titulos;
        QString pesos; // gross|net as stored
    };
    const Caso casos[] = {
        {"50260303154872000100550010000489911100489916",
         {},
         {},
         {},
         {QStringLiteral("48991-1|682.5|") + dia(28) + QStringLiteral("|10|M"),
          QStringLiteral("48991-2|682.5|") + dia(58) + QStringLiteral("|10|M")},
         QStringLiteral("1316.875|1300.375")},
        {"50260303154872000100550010000489921100489921",
         {},
         {QStringLiteral("Valor dos Títulos não confere com os itens da nota.\rSoma dos títulos: 1.360,00; total da "
                         "nota: 1.365,00.\r"
                         "Corrija os valores dos títulos na grade de Títulos a Pagar.")},
         [](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& j) {
             // The clerk types the right value into the second instalment's cell.
             QAbstractItemModel* m = j.cxGrid2DBTableView1->view()->model();
             const int valor = j.cxGrid2DBTableView1->columnByField(QStringLiteral("Valor"))->index();
             EXPECT_TRUE(m->setData(m->index(1, valor), QStringLiteral("685,00"), Qt::EditRole));
         },
         {QStringLiteral("48992-1|680|") + dia(28) + QStringLiteral("|10|M"),
          QStringLiteral("48992-2|685|") + dia(58) + QStringLiteral("|10|M")},
         QStringLiteral("1010|1000")},
        {"50260303154872000100550010000489931100489937",
         QStringLiteral(
             "O documento da chave 50260303154872000100550010000489931100489937 não é destinado a esta empresa (CNPJ "
             "27415863000186). Destinatário: 27415863000267. Importe-o na empresa destinatária."),
         {},
         {},
         {},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString chave = QString::fromLatin1(c.chave);
        if (!c.recusaLista.isEmpty()) {
            dialogs.expect(c.recusaLista);
            EXPECT_THROW(ImportaXmlPorChaveAcesso(10, chave), Abort);
            dialogs.verify();
            // The list refuses it alike, in its log.
            EXPECT_TRUE(geraDaLista(chave).redtResultado->toPlainText().contains(c.recusaLista));
            EXPECT_EQ(db::Query::scalar(
                          QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                          {{QStringLiteral("C"), chave}})
                          .toInt(),
                      0);
            continue;
        }
        double sequencia = 0;
        runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
            auto& j = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(d);
            j.edt_Data->setDate(hoje);
            j.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
            j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
            for (const QString& recusa : c.recusasGravacao) {
                dialogs.expect(recusa);
                EXPECT_THROW(j.B_GravaClick(nullptr), Exception);
                dialogs.verify();
                EXPECT_EQ(j.SequenciaNotaGravada, 0);
            }
            if (c.corrige) c.corrige(j);
            try {
                dialogs.expect(QStringLiteral("Documento ") + j.NumeroNota + QStringLiteral(" - Dados Importados com sucesso."));
                j.B_GravaClick(nullptr);
            } catch (const Exception& e) {
                ADD_FAILURE() << e.message().toStdString();
                j.B_Sair->click();
                return;
            }
            sequencia = j.SequenciaNotaGravada;
        });
        ImportaXmlPorChaveAcesso(10, chave);
        runner.verify();
        ASSERT_GT(sequencia, 0);
        db::Query n(DataBaseName());
        n.open(QStringLiteral(
                   "SELECT VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, (SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA I "
                   "WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) ITENS FROM ZELTA_MAT.NOTA_ENTRADA N "
                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
               {{QStringLiteral("N"), sequencia}});
        EXPECT_EQ(n.fieldByName("VALOR_TOTAL").asDecimal(), core::Decimal(1365));
        EXPECT_EQ(n.fieldByName("PESO_BRUTO").asDecimal().toString() + u'|' +
                      n.fieldByName("PESO_LIQUIDO").asDecimal().toString(),
                  c.pesos);
        EXPECT_EQ(n.fieldByName("ITENS").asInteger(), 1);
        EXPECT_EQ(titulos(sequencia), c.titulos);
        // Once: the same document again is refused before its window opens.
        dialogs.expectMatch(
            QStringLiteral("^Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema"));
        EXPECT_THROW(ImportaXmlPorChaveAcesso(10, chave), Abort);
        dialogs.verify();
    }
    EXPECT_EQ(runner.shown().size(), 2);
}

// Signs the demo documents as their issuers do.
class AssinadorDemo : public TspdNFe {
public:
    using TspdComponenteFiscal::assinaElementos;
};

// A supplier document without its issuer's signature, by its access key (an
// NF-e and a CT-e; the list's button in ImportacaoXmlListaDemoTest.cpp): the
// save asks before anything is written; "Não" books nothing, "Sim" books
// the invoice and records who confirmed it and when in its history; the
// document signed by its issuer under a trusted root asks nothing, and one
// signed with a self-made certificate naming the issuer is asked as an
// unsigned one, the reason kept in the history.
TEST_F(GravacaoDemo, AnUnsignedDocumentIsBookedOnlyOnTheClerksRecordedWord) {
    QTemporaryDir pasta, raizes;
    const PastaCertificadosConfiaveisTeste confiaveis(raizes.path());
    AssinadorDemo sal, transporte, propria;
    const QString senha = QStringLiteral("Emit#2031!");
    sal.CaminhoCertificado = pasta.filePath(QStringLiteral("salinas.pfx"));
    sal.SenhaCertificado = senha;
    criaCertificadoPkcs12DaAc(sal.CaminhoCertificado, senha, raizes.path(), 300, "SALINAS PANTANAL SAL GROSSO LTDA",
                              "otherName:2.16.76.1.3.3;UTF8:03154872000100");
    transporte.CaminhoCertificado = pasta.filePath(QStringLiteral("rota.pfx"));
    transporte.SenhaCertificado = senha;
    criaCertificadoPkcs12DaAc(transporte.CaminhoCertificado, senha, raizes.path(), 300,
                              "TRANSPORTES ROTA DO PANTANAL LTDA:02467183000185");
    propria.CaminhoCertificado = pasta.filePath(QStringLiteral("propria.pfx"));
    propria.SenhaCertificado = senha;
    criaCertificadoPkcs12(propria.CaminhoCertificado, senha, 300, true, "SALINAS PANTANAL SAL GROSSO LTDA",
                          "otherName:2.16.76.1.3.3;UTF8:03154872000100");
    const QString nfe = QStringLiteral("50260303154872000100550010000489911100489916");
    const QString cte = QStringLiteral("50260302467183000185570010000077311100077319");
    const auto texto = [&](const QString& chave) {
        return QString::fromUtf8(
            db.value(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
                     {{QStringLiteral("C"), chave}})
                .toByteArray());
    };
    // The carrier's CT-e without the notes it carried: what the save does with them is tested elsewhere.
    QString semNotas = texto(cte);
    semNotas.replace(QRegularExpression(QStringLiteral("<infDoc>.*</infDoc>")), QString());
    const QString original[] = {texto(nfe), semNotas};
    // The freight item's material is stocked where the CT-e's category books it.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1801 WHERE CODIGO_MATERIAL = 11006"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (11006, 1801)"));
    const QString assinado[] = {sal.assinaElementos(original[0], "infNFe", QStringLiteral("do teste")),
                                transporte.assinaElementos(original[1], "infCte", QStringLiteral("do teste"))};
    ASSERT_TRUE(assinado[0].contains(QStringLiteral("<SignatureValue>")));
    ASSERT_TRUE(assinado[1].contains(QStringLiteral("<SignatureValue>")));
    const QString naoConfirmado[] = {propria.assinaElementos(original[0], "infNFe", QStringLiteral("do teste")),
                                     propria.assinaElementos(original[1], "infCte", QStringLiteral("do teste"))};
    enum class Caso { SemAssinaturaNao, SemAssinaturaSim, Assinado, NaoConfirmadoSim };
    const struct {
        const char* nome;
        bool ehCte;
        Caso caso;
    } casos[] = {
        {"key, NF-e unsigned, No", false, Caso::SemAssinaturaNao},
        {"key, NF-e unsigned, Yes", false, Caso::SemAssinaturaSim},
        {"key, NF-e signed", false, Caso::Assinado},
        {"key, CT-e unsigned, No", true, Caso::SemAssinaturaNao},
        {"key, CT-e unsigned, Yes", true, Caso::SemAssinaturaSim},
        {"key, CT-e signed", true, Caso::Assinado},
        {"key, NF-e signed by a self-made certificate, Yes", false, Caso::NaoConfirmadoSim},
    };
    const QString usuario = UsuarioAtual();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString chave = c.ehCte ? cte : nfe;
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_HISTORICO"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL WHERE CHAVE_ACESSO_NFE = :C"),
                {{QStringLiteral("C"), chave}});
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_XMLNFE SET ARQUIVO_XML = :X WHERE CHAVE = :C"),
                params({{QStringLiteral("X"), (c.caso == Caso::Assinado           ? assinado
                                               : c.caso == Caso::NaoConfirmadoSim ? naoConfirmado
                                                                                  : original)[c.ehCte]
                                                  .toUtf8()},
                        {QStringLiteral("C"), chave}}));
        const int antes = dialogs.standingAnswers();
        const QDateTime inicio = DataHoraServidor().addSecs(-1);
        double sequencia = 0;
        QString numero;
        runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
            auto& j = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(d);
            numero = j.NumeroNota;
            j.edt_Data->setDate(DataHoraServidor().date());
            j.edt_CategoriaEntrada->setText(c.ehCte ? QStringLiteral("1102") : QStringLiteral("1101"));
            j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
            if (c.caso == Caso::NaoConfirmadoSim)
                dialogs
                    .expectMatch(QStringLiteral("^A assinatura digital do XML do documento NF-e ") + j.NumeroNota +
                                     QStringLiteral(" não pôde ser confirmada: o certificado que assinou não foi "
                                                    "emitido por uma autoridade certificadora confiável.*Deseja "
                                                    "importá-lo assim mesmo\\?"),
                                 ui::mrYes)
                    .type(ui::mtConfirmation)
                    .buttons(ui::mbYesNo);
            else if (c.caso != Caso::Assinado)
                dialogs
                    .expectMatch(kPerguntaSemAssinatura + QStringLiteral(".*Deseja importá-lo assim mesmo\\?"),
                                 c.caso == Caso::SemAssinaturaSim ? ui::mrYes : ui::mrNo)
                    .type(ui::mtConfirmation)
                    .buttons(ui::mbYesNo);
            if (c.caso == Caso::SemAssinaturaNao) {
                EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
                j.B_Sair->click();
                return;
            }
            dialogs.expect(QStringLiteral("Documento ") + j.NumeroNota +
                           QStringLiteral(" - Dados Importados com sucesso."));
            j.B_GravaClick(nullptr);
            sequencia = j.SequenciaNotaGravada;
        });
        ImportaXmlPorChaveAcesso(10, chave);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(dialogs.standingAnswers(), antes);
        const int notas =
            db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                     {{QStringLiteral("C"), chave}})
                .toInt();
        db::Query h(DataBaseName());
        h.open(QStringLiteral(
            "SELECT SEQUENCIAL_NOTA_ENTRADA, USUARIO, DATA, DESCRICAO FROM ZELTA_MAT.NOTA_ENTRADA_HISTORICO"));
        if (c.caso == Caso::SemAssinaturaNao) {
            EXPECT_EQ(notas, 0);
            EXPECT_TRUE(h.isEmpty());
            continue;
        }
        ASSERT_GT(sequencia, 0);
        EXPECT_EQ(notas, 1);
        if (c.caso == Caso::Assinado) {
            EXPECT_TRUE(h.isEmpty());
            continue;
        }
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_EQ(h.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), sequencia);
        EXPECT_EQ(h.fieldByName("USUARIO").asString(), usuario);
        EXPECT_GE(h.fieldByName("DATA").asDateTime(), inicio);
        EXPECT_LE(h.fieldByName("DATA").asDateTime(), DataHoraServidor().addSecs(1));
        const QString descricao = h.fieldByName("DESCRICAO").asString();
        if (c.caso == Caso::NaoConfirmadoSim)
            EXPECT_TRUE(descricao.startsWith(
                QStringLiteral("NF-e ") + numero +
                QStringLiteral(" importado com assinatura digital não confirmada (o certificado que assinou não foi "
                               "emitido por uma autoridade certificadora confiável")))
                << descricao.toStdString();
        else
            EXPECT_TRUE(descricao.startsWith(
                (c.ehCte ? QStringLiteral("CT-e ") : QStringLiteral("NF-e ")) + numero +
                QStringLiteral(" importado sem assinatura digital do emitente, confirmado pelo usuário ") + usuario))
                << descricao.toStdString();
    }
}

} // namespace
// Clerk B, on a session of his own, changes the sack's factor of the coarse
// salt while clerk A has the demo NF-e in the import: A's save writes over the
// factor it read only, so it is refused with nothing written and told why;
// read again, the document books with B's factor as the catalog now holds it.
class GravacaoDemoDuasSessoes : private ArquivoCompartilhado, public GravacaoDemo {
protected:
    GravacaoDemoDuasSessoes() : GravacaoDemo(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
    QString chaveNFe() {
        return db::Query::scalar(QStringLiteral("SELECT CHAVE FROM ZELTA_FIS.MDE_XMLNFE WHERE SUBSTR(CHAVE, 21, 2) = '55'")).toString();
    }
    // The sacks are of direct use: the clerk charges them to the packing account.
    static void distribui(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& j) {
        j.RxMemoryData.setRecNo(3);
        j.RxMemoryDataAfterScroll(j.RxMemoryData);
        j.BIncluirDistribuicaoClick(nullptr);
        j.RxMDistribuicaoCusto.edit();
        j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").setAsFloat(4103);
        j.RxMDistribuicaoCusto.fieldByName("Valor").setAsFloat(250);
        j.RxMDistribuicaoCusto.post();
    }
    // Clerk A imports the demo NF-e by its key, does `clerk` and saves; the refusal's text, empty when it saved.
    QString recusaDaGravacao(const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)>& clerk) {
        QString recusa;
        runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
            auto& j = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(d);
            j.edt_Data->setDate(DataHoraServidor().date());
            j.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
            j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
            distribui(j);
            clerk(j);
            try {
                j.B_GravaClick(nullptr);
            } catch (const Exception& e) {
                recusa = e.message();
            }
            j.B_Sair->click();
        });
        ImportaXmlPorChaveAcesso(10, chaveNFe());
        runner.verify();
        return recusa;
    }
};

TEST_F(GravacaoDemoDuasSessoes, AUnitFactorAnotherClerkChangedMeanwhileRefusesTheSave) {
    const QString chave = chaveNFe();
    const QString fator = QStringLiteral("SELECT FATOR_CONVERSAO FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 11001 "
                                         "AND UNIDADE_MEDIDA_CONVERSAO = 'SC'");
    const QString notas = QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '%1'").arg(chave);
    const QString recusa = recusaDaGravacao([&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& j) {
        ASSERT_TRUE(j.RxMemoryData.locate(QStringLiteral("ProdutoPara"), QStringLiteral("11001")));
        EXPECT_EQ(j.RxMemoryData.fieldByName("FatorConversaoLido").asString(), QStringLiteral("25"));
        outro->execute(QStringLiteral("UPDATE ZELTA_MAT.CONVERSAO_UNIDADE SET FATOR_CONVERSAO = 24.5 WHERE CODIGO_MATERIAL = 11001 "
                                      "AND UNIDADE_MEDIDA_CONVERSAO = 'SC'"));
    });
    EXPECT_TRUE(recusa.contains(QStringLiteral("O fator de conversão da unidade SC do material 11001 foi alterado por outro usuário")))
        << recusa.toStdString();
    EXPECT_EQ(db.value(notas).toInt(), 0);
    EXPECT_EQ(render(db.rows(fator)), QStringLiteral("24.5"));
    // Loaded again the row reads B's factor, and the save goes through over it.
    EXPECT_GT(importaPorChave(chave, QStringLiteral("1101"), distribui), 0);
    EXPECT_EQ(db.value(notas).toInt(), 1);
    EXPECT_EQ(render(db.rows(fator)), QStringLiteral("24.5"));
}

// Clerk A adds the supplier's settled advance to the demo NF-e; clerk B undoes
// its settlement before A saves: the save links no advance that is not
// settled, so it is refused with nothing written, and the advance stays free.
TEST_F(GravacaoDemoDuasSessoes, AnAdvanceWhoseSettlementWasUndoneMeanwhileIsNotLinked) {
    const QString chave = chaveNFe();
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, ORIGEM, VALOR, "
                           "NUMERO_TITULO, DATA_VENCIMENTO, SITUACAO_APROVACAO, DATA_BAIXA) VALUES (9201, 11101, 10, 'A', 318.47, "
                           "'AD-9201', TRUNC(SYSDATE), 'A', TRUNC(SYSDATE) - 3)"));
    const QString recusa = recusaDaGravacao([&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& j) {
        ui::performClick(j.btnAdiantamentos);
        ASSERT_TRUE(j.RxMTitulos.locate(QStringLiteral("SequencialTitulo"), 9201));
        outro->execute(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 9201"));
    });
    EXPECT_TRUE(recusa.contains(QStringLiteral("O adiantamento AD-9201 não está mais liquidado ou disponível")))
        << recusa.toStdString();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '%1'").arg(chave)).toInt(), 0);
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, DATA_BAIXA FROM ZELTA_FIN.TITULO_PAGAR "
                                            "WHERE SEQUENCIAL_TITULO_PAGAR = 9201"))),
              QStringLiteral("NULL|NULL"));
}

} // namespace zelta::test
