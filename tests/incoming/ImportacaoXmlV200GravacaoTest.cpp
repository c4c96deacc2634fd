// The NF-e 2.00 / CT-e 1.04 window's save: its checks before the transaction
// (mapped fields one at a time, titles against the document total in cents,
// the issuer's supplier code and activity), an aggregated item keeping its
// first row's codes, the document's tax values kept, a missing conversion
// created, the cost split of direct-application items, the package's
// taxation, the titles by due date, the success told after the commit and
// the average costs worked out through the earlier incoming-invoice windows.
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"

#include <QFile>


namespace zelta::test {
namespace {

using V200 = importacaoxml::TF_Nota_Entrada_DE_PARA_Produtos;
QString s(const char* t) { return QString::fromUtf8(t); }
core::Decimal d(const char* t) { return core::Decimal::parse(QString::fromLatin1(t)); }

const QString kSucesso = s("Dados Importados com sucesso.");
const QString kAplicacaoDireta = s("No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de "
                                   "entrada deverá ser informado a distribuição de custos do item.");


// The demo's CT-e 1.04 of Transportes Rota do Pantanal (612.37: freight by
// weight 548.19 and toll 64.18), as CT-e `numero` with those components.
QString cte104(const char* numero, const char* componentes) {
    QString xml = xmlDemo("91_cte_104_rota_pantanal.xml");
    xml.replace(s("0000081051000081057"), s("%1").arg(s(numero)));
    // The document's number is the key's.
    xml.replace(s("<nCT>8105</nCT>"), s("<nCT>%1</nCT>").arg(QString::number(s(numero).left(9).toInt())));
    xml = comChaveDoDocumento(xml);
    const int i = xml.indexOf(s("<Comp>")), j = xml.lastIndexOf(s("</Comp>")) + 7;
    return xml.left(i) + s(componentes) + xml.mid(j);
}

// An IPI group of an NF-e item: CST 50, its base, rate and value.
QString ipi(const char* base, const char* aliquota, const char* valor) {
    return s("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%1</vBC><pIPI>%2</pIPI><vIPI>%3</vIPI></IPITrib></IPI>")
        .arg(s(base), s(aliquota), s(valor));
}

// An ICMS group of 12% on that base and value.
QString icms12(const char* base, const char* valor) {
    return s("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>12.00</pICMS><vICMS>%2</vICMS></ICMS00>")
        .arg(s(base), s(valor));
}

// One instalment of the NF-e's cobr.
QString dup(const char* numero, const char* vencimento, const char* valor) {
    return s("<dup><nDup>%1</nDup><dVenc>%2</dVenc><vDup>%3</vDup></dup>").arg(s(numero), s(vencimento), s(valor));
}

class GravacaoV200 : public ImportacaoXmlTeste {
protected:
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        preparaGravacao();
        for (const char* sql : {
                 // The credited IPI situation beside the fixture's untaxed entry (003).
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('050', 'Entrada tributada', 'E', 1)",
                 "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (72, 'MANUTENCAO', 10)",
                 "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (72, 11002)",
             })
            db.exec(s(sql));
        notasAntes_ = db::Query::scalar(s("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt();
    }
    // Created, parsed and shown as the XML-data window does it, then dated and categorised.
    V200& abre(const QString& xml, const QString& especie = s("NFE"), int categoria = 1101) {
        v200_.reset();
        origem_.especie = especie;
        origem_.texto = xml;
        origem_.chave = s("chave digitada");
        v200_ = std::make_unique<V200>(origem_);
        v200_->XMLDocument1 = xml;
        v200_->ExecutaWS();
        v200_->edt_Data->setDate(QDate(2026, 3, 10));
        v200_->FormShow(v200_.get());
        v200_->edt_DataEmi->setDate(QDate(2026, 3, 5));
        v200_->edt_CategoriaEntrada->setText(QString::number(categoria));
        v200_->edt_CategoriaEntradaExit(v200_->edt_CategoriaEntrada);
        return *v200_;
    }
    // A refined-salt row (SR01, material 11002) of that quantity, value and IPI.
    static ItemNFe sal(const char* quantidade, const char* valor, const QString& ipiXml = QString(),
                       const char* frete = "") {
        ItemNFe i = itemSal(s("SR01"), s(quantidade), s(valor), s(frete));
        i.ipi = ipiXml;
        return i;
    }
    void linha(V200& j, int n, const char* campo, const QVariant& valor) {
        j.RxMemoryData.setRecNo(n);
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName(campo).setValue(valor);
        j.RxMemoryData.post();
    }
    // Every row mapped to IPI `ipiPara` and converted to `convertidas`.
    void mapeia(V200& j, const char* ipiPara, std::initializer_list<const char*> convertidas) {
        int n = 1;
        for (const char* c : convertidas) {
            linha(j, n, "IpiPara", s(ipiPara));
            linha(j, n, "QuantidadeConvertida", d(c).toVariant());
            ++n;
        }
    }
    // The save that goes through: the success box, and the new invoice's key.
    double grava(V200& j, bool aplicacaoDireta = false) {
        dialogs.expect(kSucesso).kind(ui::DialogKind::MessageBox);
        if (aplicacaoDireta) dialogs.expect(kAplicacaoDireta).kind(ui::DialogKind::MessageBox);
        j.B_GravaClick(nullptr);
        dialogs.verify();
        return j.SequenciaNotaGravada;
    }
    int notas() { return db::Query::scalar(s("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt() - notasAntes_; }
    QVariant valor(const char* sql, double nota) { return db::Query::scalar(s(sql), {{s("N"), nota}}); }
    // The invoice's one item, column by column.
    QVariant item(double nota, const char* coluna) {
        return db::Query::scalar(s("SELECT %1 FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N").arg(s(coluna)),
                                 {{s("N"), nota}});
    }
    core::Decimal itemDec(double nota, const char* coluna) { return core::Decimal::fromVariant(item(nota, coluna)); }
    OrigemXmlTeste origem_;
    std::unique_ptr<V200> v200_;
    int notasAntes_ = 0;
};

// C11 looks for one field at a time over the whole table: a product missing
// in the third row is told before a CFOP missing in the first. Nothing is written.
TEST_F(GravacaoV200, TheProductIsToldBeforeTheCfopOfAnEarlierRow) {
    V200& j = abre(nfeImportacao({sal("2", "100.37"), sal("1", "50.11"), sal("3", "75.23")}, s("225.71")));
    mapeia(j, "003", {"2", "1", "3"});
    linha(j, 1, "CfopPara", QString());
    linha(j, 3, "ProdutoPara", QString());
    dialogs.expect(s("Existe campo Para do produto que deve ser informado.")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(dialogs.shown().last().caption, s("informação"));
    linha(j, 3, "ProdutoPara", s("11002"));
    dialogs.expect(s("Existe campo Para do CFOP que deve ser informado.")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(dialogs.shown().last().caption, s("Informação"));
    EXPECT_EQ(notas(), 0);
    EXPECT_FALSE(j.notaGravada);
}

// The titles are compared with the document's total, IPI included, to the
// cent (the items alone add up to 140.37); without titles there is nothing to compare.
TEST_F(GravacaoV200, TheTitlesAgainstTheDocumentTotalInCents) {
    const QString xml = nfeImportacao({sal("2", "100.37", ipi("100.37", "5.00", "5.02")), sal("1", "40.00")}, s("150.00"),
                                      dup("1", "2026-04-05", "149.60"));
    V200& j = abre(xml);
    mapeia(j, "003", {"2", "1"});
    ASSERT_EQ(j.RxMTitulos.rowCount(), 1);
    dialogs.expect(s("Valor dos Títulos não confere com os itens da nota.")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
    // 149.99 is still a cent short.
    j.RxMTitulos.edit();
    j.RxMTitulos.fieldByName("Valor").setAsDecimal(d("149.99"));
    j.RxMTitulos.post();
    dialogs.expect(s("Valor dos Títulos não confere com os itens da nota.")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    j.RxMTitulos.edit();
    j.RxMTitulos.fieldByName("Valor").setAsDecimal(d("150.00"));
    j.RxMTitulos.post();
    const double nota = grava(j);
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(core::Decimal::fromVariant(valor("SELECT SUM(VALOR) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                               nota)),
              d("150.00"));

    V200& k = abre(nfeImportacao({sal("2", "100.37")}, s("317.45"), QString(), s("48216")));
    mapeia(k, "003", {"2"});
    EXPECT_EQ(k.RxMTitulos.rowCount(), 0);
    grava(k);
    EXPECT_EQ(notas(), 2);
}

// The issuer's entity 1500 is the supplier 700: the invoice, the new supplier
// code of the product and the titles name 700; the activity asked is 1500's.
TEST_F(GravacaoV200, TheEntitysSupplierCodeReachesTheInvoiceCodesAndTitles) {
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ, UF) VALUES (1500, 'Sal Bodoquena Ltda', 1, "
             "'33444555000172', 'MS')",
             "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, CIDADE, ID_ENTIDADE, SITUACAO) "
             "VALUES (700, 'Sal Bodoquena Ltda', '33.444.555/0001-72', 'MS', 'Bonito', 1500, 'A')",
         })
        db.exec(s(sql));
    QString xml = nfeImportacao({sal("2", "100.37")}, s("100.37"), dup("1", "2026-04-05", "100.37"));
    xml.replace(s("<emit><CNPJ>03154872000100</CNPJ>"), s("<emit><CNPJ>33444555000172</CNPJ>"));
    V200& j = abre(comChaveDoDocumento(xml));
    ASSERT_EQ(j.IdEntidade, 1500);
    linha(j, 1, "ProdutoPara", s("11002"));
    mapeia(j, "003", {"2"});
    db.exec(s("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1500"));
    dialogs.expect(s("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
    db.exec(s("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 1500"));
    const double nota = grava(j);
    EXPECT_EQ(j.codFornec, 700);
    EXPECT_EQ(valor("SELECT CODIGO_FORNECEDOR FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", nota).toInt(), 700);
    EXPECT_EQ(valor("SELECT CODIGO_FORNECEDOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N", nota).toInt(), 700);
    EXPECT_EQ(db::Query::scalar(s("SELECT CODIGO_FORNECEDOR FROM ZELTA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL = 11002 "
                                  "AND CODIGO_MATERIAL_FORNECEDOR = 'SR01' AND CODIGO_FORNECEDOR = 700"))
                  .toInt(),
              700);
}

// Two rows of one product become one item: the bought quantities 2 + 1 and
// the converted 10 + 5 add up (so the unit value is 150.48 / 15), the last
// row's IPI rate and freight, and the first row's CFOP, unit and warehouse.
TEST_F(GravacaoV200, TwoRowsOfOneProductKeepTheFirstRowsCodes) {
    V200& j = abre(nfeImportacao({sal("2", "100.37", ipi("100.37", "5.00", "5.02"), "3.00"),
                                  sal("1", "50.11", ipi("50.11", "10.00", "5.01"), "4.00")},
                                 s("160.51")));
    mapeia(j, "003", {"10", "5"});
    linha(j, 2, "CfopPara", s("1101"));
    linha(j, 2, "CodigoAlmoxarifado", 72);
    // The grid shows the storeroom as the code it is.
    EXPECT_EQ(j.RxMemoryData.fieldByName("CodigoAlmoxarifado").displayText(), s("72"));
    const double nota = grava(j);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", nota).toInt(), 1);
    EXPECT_EQ(itemDec(nota, "QUANTIDADE"), d("15"));
    EXPECT_EQ(itemDec(nota, "QUANTIDADE_UND"), d("15"));
    EXPECT_EQ(itemDec(nota, "QUANTIDADE_CONVERSAO"), d("3"));
    EXPECT_EQ(itemDec(nota, "VALOR_MERCADORIA"), d("150.48"));
    EXPECT_EQ(itemDec(nota, "VALOR_UNITARIO"), d("10.032"));
    EXPECT_EQ(itemDec(nota, "VALOR_UNITARIO_ITEM"), d("50.16"));
    EXPECT_EQ(itemDec(nota, "IPI"), d("10"));
    EXPECT_EQ(itemDec(nota, "VALOR_FRETE"), d("4.00"));
    EXPECT_EQ(item(nota, "CODIGO_NATUREZA_OPERACAO").toInt(), 1102);
    // The ICMS situation is the item's in both of its columns.
    const QString icms = item(nota, "CODIGO_SITUACAO_TRIBUTARIA").toString();
    EXPECT_FALSE(icms.isEmpty());
    EXPECT_EQ(item(nota, "SITUACAO_TRIBUTARIA_ICMS").toString(), icms);
    EXPECT_EQ(item(nota, "CODIGO_ALMOXARIFADO").toInt(), 71);
    EXPECT_EQ(item(nota, "CODIGO_UNIDADE_MEDIDA").toString(), s("KG"));
    EXPECT_EQ(item(nota, "UNIDADE_ENTRADA").toString(), s("KG"));
}

// A credited IPI lives in VALOR_IPI_NFE only; an IPI not credited stays the
// item's; neither enters VALOR_TOTAL, and no value is worked out from a rate.
TEST_F(GravacaoV200, ACreditedIpiIsTheDocumentsValueOnly) {
    struct Caso {
        const char *ipiPara, *valorIpi;
        int credita;
    } casos[] = {{"050", "0", 1}, {"003", "10.03", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ipiPara);
        V200& j = abre(nfeImportacao({sal("2", "100.37", ipi("100.37", "5.00", "5.02")),
                                      sal("1", "50.11", ipi("50.11", "10.00", "5.01"))},
                                     s("160.51"), QString(), s(c.credita ? "48301" : "48302")));
        mapeia(j, c.ipiPara, {"2", "1"});
        const double nota = grava(j);
        EXPECT_EQ(itemDec(nota, "VALOR_IPI"), d(c.valorIpi));
        EXPECT_EQ(itemDec(nota, "VALOR_IPI_NFE"), d("10.03"));
        EXPECT_EQ(item(nota, "CREDITA_IPI").toInt(), c.credita);
        EXPECT_EQ(itemDec(nota, "VALOR_TOTAL"), d("150.48"));
        EXPECT_EQ(itemDec(nota, "IPI"), d("10"));
        EXPECT_EQ(itemDec(nota, "BASE_CALCULO_IPI"), d("150.48"));
    }
}

// A base the document leaves at zero takes the goods value only for a tax the
// item bears: the credited ICMS does, an item without ST keeps its ST base 0.
TEST_F(GravacaoV200, WithoutStTheStBaseStaysZero) {
    ItemNFe i = sal("2", "100.37");
    i.desconto = s("0.37");
    V200& j = abre(nfeImportacao({i}, s("100.00")));
    mapeia(j, "003", {"2"});
    const double nota = grava(j);
    EXPECT_EQ(itemDec(nota, "BASE_CALCULO_ICMS_ST"), d("0"));
    EXPECT_EQ(itemDec(nota, "BASE_CALCULO_ICMS"), d("100.00"));
    EXPECT_EQ(itemDec(nota, "VALOR_MERCADORIA"), d("100.00"));
}

// C21 on the group's first row: a complementary note may carry a zero
// quantity (the item is written with it, at its goods value), never an
// empty one; a return note needs its quantity like any other.
TEST_F(GravacaoV200, QuantitiesOfComplementaryAndReturnNotes) {
    db.exec(s("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (9114001, 11301)"));
    const QString semQuantidade = s("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a "
                                    "quantidade esteja preenchida! Por Favor Verifique os itens!");
    struct Caso {
        int complemento, devolucao;
        bool vazia, recusada;
    } casos[] = {{1, 0, false, false}, {1, 0, true, true}, {0, 1, false, true}, {1, 1, false, false}, {0, 0, false, true}};
    int numero = 48400;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("complemento %1 devolução %2 vazia %3").arg(c.complemento).arg(c.devolucao).arg(c.vazia).toStdString());
        db.exec(s("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = :C, DEVOLUCAO = :D WHERE CODIGO_CATEGORIA = 1101"),
                {{s("C"), c.complemento}, {s("D"), c.devolucao}});
        V200& j = abre(nfeImportacao({sal("2", "100.37")}, s("100.37"), QString(), QString::number(++numero)));
        mapeia(j, "003", {"0"});
        if (c.vazia) linha(j, 1, "QuantidadeConvertida", QVariant());
        const int antes = notas();
        if (c.recusada) {
            dialogs.expect(semQuantidade).kind(ui::DialogKind::MessageBox);
            EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
            dialogs.verify();
            EXPECT_EQ(notas(), antes);
            continue;
        }
        const double nota = grava(j);
        EXPECT_EQ(itemDec(nota, "QUANTIDADE"), d("0"));
        EXPECT_EQ(itemDec(nota, "VALOR_UNITARIO"), d("100.37"));
    }
}

// A purchase remembers the supplier's new product code; a return note, whose
// issuer is the customer, remembers none.
TEST_F(GravacaoV200, AReturnNoteRemembersNoSupplierCodes) {
    db.exec(s("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (9114001, 11301)"));
    auto codigos = [this] {
        return db.value(s("SELECT COUNT(*) FROM ZELTA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL_FORNECEDOR = 'SR09'")).toInt();
    };
    struct Caso {
        int devolucao, codigos;
        const char* numero;
    } casos[] = {{1, 0, "48601"}, {0, 1, "48602"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.devolucao);
        db.exec(s("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = :D WHERE CODIGO_CATEGORIA = 1101"), {{s("D"), c.devolucao}});
        ItemNFe i = itemSal(s("SR09"), s("2"), s("100.37"));
        V200& j = abre(nfeImportacao({i}, s("100.37"), QString(), s(c.numero)));
        linha(j, 1, "ProdutoPara", s("11002"));
        mapeia(j, "003", {"2"});
        grava(j);
        EXPECT_EQ(codigos(), c.codigos);
    }
}

// A unit of the document without a conversion for the material gets one,
// as typed, with the row's factor and not as the default unit.
TEST_F(GravacaoV200, AMissingConversionIsCreatedAsTyped) {
    ItemNFe i = sal("4", "100.37");
    i.unidade = s("cx");
    V200& j = abre(nfeImportacao({i}, s("100.37")));
    mapeia(j, "003", {"50"});
    linha(j, 1, "FatorConversao", d("12.5").toVariant());
    grava(j);
    EXPECT_EQ(db.rows(s("SELECT UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, UNIDADE_DEFAULT FROM ZELTA_MAT.CONVERSAO_UNIDADE "
                        "WHERE CODIGO_MATERIAL = 11002 AND UNIDADE_MEDIDA_CONVERSAO = 'cx'")),
              (QList<QVariantList>{{s("cx"), 12.5, 0}}));
}

// A direct-application item's cost split by the listed order's cost groups
// (shares 0.6 and 0.4 of its value plus freight, each part in cents, halves
// to the even cent); with no order listed, no rows, and the clerk is told.
TEST_F(GravacaoV200, TheCostSplitOfADirectApplicationItem) {
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "DATA_EMISSAO) VALUES (2026, 9114001, 10, 11101, DATE '2026-02-23')",
             "INSERT INTO ZELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
             "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE, APROVADO) VALUES (9114001, 2026, 9114001, 11002, 6, 10, 60, 'KG', 1)",
             "INSERT INTO ZELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
             "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE, APROVADO) VALUES (9114002, 2026, 9114001, 11002, 4, 10, 40, 'KG', 1)",
             "INSERT INTO ZELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, CODIGO_EMPENHO, "
             "CODIGO_OBJETO_CUSTO) VALUES (9114001, 9114001, 11002, 4101, 31)",
             "INSERT INTO ZELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, CODIGO_EMPENHO, "
             "CODIGO_OBJETO_CUSTO) VALUES (9114002, 9114002, 11002, 4102, 0)",
         })
        db.exec(s(sql));
    struct Caso {
        const char *valor, *frete, *numero;
        QList<QVariantList> linhas;
    } casos[] = {
        {"100.00", "10.00", "48501", {{4101, 31, 66.0, 71}, {4102, QVariant(), 44.0, 71}}},
        // 0.6 × 123.45 = 74.07, 0.6 × 6.78 = 4.068; 0.4 × 123.45 = 49.38, 0.4 × 6.78 = 2.712.
        {"123.45", "6.78", "48502", {{4101, 31, 78.14, 71}, {4102, QVariant(), 52.09, 71}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        V200& j = abre(nfeImportacao({sal("2", c.valor, QString(), c.frete)}, s(c.valor), QString(), s(c.numero)));
        mapeia(j, "003", {"2"});
        linha(j, 1, "AplicacaoDireta", 1);
        j.Memo_OrdemCompra << s("2026/9114001");
        const double nota = grava(j, true);
        EXPECT_EQ(db.rows(s("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, CODIGO_ALMOXARIFADO FROM "
                            "ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = 11002 "
                            "ORDER BY CODIGO_EMPENHO"),
                          {{s("N"), nota}}),
                  c.linhas);
    }
    V200& j = abre(nfeImportacao({sal("2", "100.00", QString(), "10.00")}, s("100.00"), QString(), s("48503")));
    mapeia(j, "003", {"2"});
    linha(j, 1, "AplicacaoDireta", 1);
    const double nota = grava(j, true);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", nota).toInt(), 0);
    EXPECT_EQ(item(nota, "APLICACAO_DIRETA").toInt(), 1);
}

// Three titles due on the 20th, the 5th and the 10th of invoice 123 are
// numbered by due date; each is one payable of the supplier.
TEST_F(GravacaoV200, TheTitlesAreNumberedByDueDate) {
    const QString cobr = dup("1", "2026-04-20", "33.46") + dup("2", "2026-04-05", "33.45") + dup("3", "2026-04-10", "33.46");
    V200& j = abre(nfeImportacao({sal("2", "100.37")}, s("100.37"), cobr, s("123")));
    mapeia(j, "003", {"2"});
    const double nota = grava(j);
    EXPECT_EQ(db.rows(s("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), VALOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA "
                        "FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY NUMERO_TITULO"),
                      {{s("N"), nota}}),
              (QList<QVariantList>{{s("123-1"), s("05/04/2026"), 33.45, 11101, 10},
                                   {s("123-2"), s("10/04/2026"), 33.46, 11101, 10},
                                   {s("123-3"), s("20/04/2026"), 33.46, 11101, 10}}));
}

// A commit the database refuses: no success is told, no invoice stays, and
// the database's own text reaches the clerk. The window may try again.
TEST_F(GravacaoV200, AFailingCommitShowsNoSuccessAndLeavesNoInvoice) {
    V200& j = abre(nfeImportacao({sal("2", "100.37")}, s("100.37")));
    mapeia(j, "003", {"2"});
    // A deferred foreign key is checked at the commit only.
    ASSERT_EQ(db.execNativo("CREATE TABLE \"ZELTA.FALHA_PAI\" (ID INTEGER PRIMARY KEY)"), QString());
    ASSERT_EQ(db.execNativo("CREATE TABLE \"ZELTA.FALHA_FILHO\" (ID INTEGER REFERENCES \"ZELTA.FALHA_PAI\"(ID) "
                            "DEFERRABLE INITIALLY DEFERRED)"),
              QString());
    ASSERT_EQ(db.execNativo("CREATE TRIGGER FALHA_COMMIT AFTER INSERT ON \"ZELTA_MAT.NOTA_ENTRADA\" "
                            "BEGIN INSERT INTO \"ZELTA.FALHA_FILHO\" VALUES (1); END"),
              QString());
    EXPECT_ANY_THROW(j.B_GravaClick(nullptr));
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(db::Query::scalar(s("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA NOT IN "
                                  "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA)"))
                  .toInt(),
              0);
    EXPECT_FALSE(j.notaGravada);
    EXPECT_EQ(origem_.chave, s("chave digitada"));
    ASSERT_EQ(db.execNativo("DROP TRIGGER FALHA_COMMIT"), QString());
    grava(j);
    EXPECT_EQ(notas(), 1);
    EXPECT_TRUE(origem_.chave.isEmpty());
}

// The whole document is stored with the invoice, however long, and in its
// transaction: nothing of it is cut at 5000 characters.
TEST_F(GravacaoV200, TheWholeXmlIsStoredWithTheInvoice) {
    QString xml = nfeImportacao({sal("2", "100.37")}, s("100.37"));
    // Both notes of the document as long as the layout lets them be.
    xml.replace(s("</infNFe>"), s("<infAdic><infAdFisco>") + QString(2000, u'y') + s("</infAdFisco><infCpl>") +
                                    QString(5000, u'x') + s("</infCpl></infAdic></infNFe>"));
    ASSERT_GT(xml.size(), 6200);
    V200& j = abre(xml);
    mapeia(j, "003", {"2"});
    const double nota = grava(j);
    EXPECT_EQ(valor("SELECT ARQUIVO_XML FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", nota).toString(), xml);
}

// The invoice's taxation comes from the package, one ICMS row per CFOP and rate.
TEST_F(GravacaoV200, TheTaxationRowsAreGeneratedFromTheItems) {
    ItemNFe i = sal("2", "100.37");
    i.icms = icms12("100.37", "12.04");
    V200& j = abre(nfeImportacao({i}, s("100.37")));
    mapeia(j, "003", {"2"});
    const double nota = grava(j);
    EXPECT_EQ(db.rows(s("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO FROM "
                        "ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_TIPO_IMPOSTO = 1"),
                      {{s("N"), nota}}),
              (QList<QVariantList>{{1, 1102, 100.37, 12, 12.04}}));
}

// A CT-e's value is its service, an NF-e's its goods, whatever the category.
// Each save remembers its own CT-e description: the flag that lets one
// parameter row in is reset per save, and the parameter of a component is
// looked up under the category and that component's description.
TEST_F(GravacaoV200, ACTesServiceAndTheFreightParametersOfEachSave) {
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) SELECT 1352, "
             "'AQUISICAO DE SERVICO DE TRANSPORTE', 'E', 'DE' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
             "ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = 1352)",
             "INSERT INTO ZELTA_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, "
             "CODIGO_NATUREZA_OPERACAO_PARA) VALUES (1102, 5353, 1352)",
             "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA) "
             "VALUES (1102, '000', '000')",
             "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, "
             "CODIGO_SITUACAO_IPI_PARA) VALUES (1102, '053', '003')",
             "INSERT INTO ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE (SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
             "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, "
             "ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (1102, 'FRETE PESO', 11001, 'KG', '000', 12, '003', 0, '70', 0, 0)",
         })
        db.exec(s(sql));
    auto parametros = [this] {
        return render(db.rows(s("SELECT MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, CST_ICMS, CST_IPI FROM "
                                "ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1102 "
                                "ORDER BY MATERIAL_DESCRICAO_DE")));
    };
    struct Caso {
        const char *numero, *componente, *valor, *parametros;
    } casos[] = {
        {"0000081061000081062", "PEDAGIO", "64.18", "FRETE PESO|11001|000|003;PEDAGIO|11001|000|003"},
        {"0000081071000081078", "ESTADIA", "31.07", "ESTADIA|11001|000|003;FRETE PESO|11001|000|003;PEDAGIO|11001|000|003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.componente);
        const QString comp = s("<Comp><xNome>%1</xNome><vComp>%2</vComp></Comp><Comp><xNome>FRETE PESO</xNome>"
                               "<vComp>548.19</vComp></Comp>")
                                 .arg(s(c.componente), s(c.valor));
        V200& j = abre(cte104(c.numero, comp.toUtf8().constData()), s("CTE"), 1102);
        ASSERT_EQ(j.RxMemoryData.rowCount(), 2);
        // The component without a parameter is mapped by the clerk; the
        // item of both rows is remembered under the first one's description.
        linha(j, 1, "ProdutoPara", s("11001"));
        for (int n : {1, 2}) linha(j, n, "QuantidadeConvertida", 1);
        linha(j, 1, "IcmsPara", s("000"));
        linha(j, 1, "CofinsPara", s("70"));
        const double nota = grava(j);
        EXPECT_EQ(render(db.rows(s("SELECT TOTAL_PRODUTOS, VALOR_SERVICO FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                                   "SEQUENCIAL_NOTA_ENTRADA = :N"),
                                 {{s("N"), nota}})),
                  s("0|612.37"));
        EXPECT_EQ(parametros(), s(c.parametros));
    }
    V200& j = abre(nfeImportacao({sal("2", "100.37")}, s("100.37")));
    mapeia(j, "003", {"2"});
    const double nfe = grava(j);
    EXPECT_EQ(render(db.rows(s("SELECT TOTAL_PRODUTOS, VALOR_SERVICO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                             {{s("N"), nfe}})),
              s("100.37|0"));
}

} // namespace
} // namespace zelta::test
