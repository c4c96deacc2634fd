// Computed columns of the payable-title list: payment modes, the payments'
// bank data, exchange contracts, the favoured account with its fall-back to
// the favoured supplier, and the supplier's registered bank data.
#include "tests/payables/TitulosPagarFixture.h"

#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeView>
#include <QLineEdit>

namespace zelta::test {

namespace {

QString texto(db::Query& q, const char* coluna) { return q.fieldByName(coluna).asString(); }

} // namespace

TEST_F(TitulosPagarTest, PaymentModesAndPaymentsSummariseToOneValueOrSeveral) {
    // A second payment of the settled title through another account and movement species.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA) VALUES (91, 237, '0412', '3')",
             "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, SEQUENCIAL_AGENCIA) "
             "VALUES (92, 237, '5531', 91)",
             "INSERT INTO ZELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, "
             "DOCUMENTO) VALUES (93, 92, 'CHQ', '000812')",
             "INSERT INTO ZELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO) "
             "VALUES (94, 13002, 93)",
             "INSERT INTO ZELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO) "
             "VALUES (95, 13002, 13503)",
             // A payment without a movement counts its missing parts as 0.
             "INSERT INTO ZELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR) VALUES (96, 13005)",
         })
        db.exec(QString::fromLatin1(sql));
    cria();
    abreComoChamador();
    struct Caso {
        int chave;
        const char *modalidade, *banco, *agencia, *conta, *documento;
    } casos[] = {
        {13001, "DIVERSAS", "", "", "", ""},
        {13003, "TED - Outra Titularidade", "", "", "", ""},
        {13004, "", "1", "2290", "104877", "(TED) 884120"},
        {13002, "", "DIVERSOS", "DIVERSAS", "DIVERSAS", "DIVERSOS"},
        {13005, "", "0", "0", "0", "(0) 0"},
    };
    db::Query& q = lista->Q_TituloPagar;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        posiciona(c.chave);
        EXPECT_EQ(texto(q, "DESCRICAO_MODALIDADE_PAGAMENTO"), QString::fromUtf8(c.modalidade));
        EXPECT_EQ(texto(q, "CODIGO_BANCO_PAGAMENTO"), QString::fromLatin1(c.banco));
        EXPECT_EQ(texto(q, "CODIGO_AGENCIA_PAGAMENTO"), QString::fromLatin1(c.agencia));
        EXPECT_EQ(texto(q, "NUMERO_CONTA_PAGAMENTO"), QString::fromLatin1(c.conta));
        EXPECT_EQ(texto(q, "DOCUMENTO_PAGAMENTO"), QString::fromLatin1(c.documento));
    }
}

TEST_F(TitulosPagarTest, FavouredAccountFallsBackToTheFavouredSupplierAndSupplierBankIsShown) {
    cria();
    abreComoChamador();
    db::Query& q = lista->Q_TituloPagar;
    // The freight bill is paid to Pantaneiras' account registered on Rio Pardo's entity.
    posiciona(13003);
    EXPECT_EQ(texto(q, "RAZAO_FAVORECIDO"), QStringLiteral("Embalagens Pantaneiras Ltda"));
    EXPECT_EQ(texto(q, "CGC_FAVORECIDO"), QStringLiteral("16.284.759/0001-83"));
    EXPECT_EQ(texto(q, "BANCO_FAV"), QStringLiteral("237-BANCO BRADESCO S.A."));
    EXPECT_EQ(texto(q, "CODIGO_AGENCIA_FAV"), QStringLiteral("0412-3"));
    EXPECT_EQ(texto(q, "CONTA_CORRENTE_FAV"), QStringLiteral("77120-4"));
    EXPECT_EQ(texto(q, "TIPO_PESSOA_FAVORECIDO_CCE"), QStringLiteral("J")) << "the account has no type: the supplier's";
    EXPECT_EQ(q.fieldByName("CODIGO_BANCO_FAVORECIDO_CCE").asInteger(), 237);
    EXPECT_EQ(texto(q, "AGENCIA_FAVORECIDO_CCE"), QStringLiteral("0412"));
    EXPECT_EQ(texto(q, "DIGITO_AGENCIA_CCE"), QStringLiteral("3"));
    EXPECT_EQ(texto(q, "CONTA_FAVORECIDO_CCE"), QStringLiteral("77120"));
    EXPECT_EQ(texto(q, "DIGITO_CONTA_FAVORECIDO_CCE"), QStringLiteral("4"));
    // Rio Pardo has no bank data of its own.
    EXPECT_TRUE(q.fieldByName("CODIGO_BANCO_F").isNull());
    // Boa Vista's title: no favoured party, the supplier's own bank data.
    posiciona(13001);
    EXPECT_TRUE(q.fieldByName("BANCO_FAV").isNull());
    EXPECT_TRUE(q.fieldByName("CGC_FAVORECIDO").isNull());
    EXPECT_EQ(q.fieldByName("CODIGO_BANCO_F").asInteger(), 1);
    EXPECT_EQ(texto(q, "CODIGO_AGENCIA_F"), QStringLiteral("3411"));
    EXPECT_EQ(texto(q, "DIGITO_AGENCIA_F"), QStringLiteral("7"));
    EXPECT_EQ(texto(q, "CONTA_CORRENTE_F"), QStringLiteral("28455"));
    EXPECT_EQ(texto(q, "DIGITO_CONTA_CORRENTE_F"), QStringLiteral("0"));

    // The account's own values win over the favoured supplier's.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE_ENTIDADE SET CODIGO_BANCO = 1, AGENCIA = '9001', DIGITO_AGENCIA = NULL, "
                           "TIPO_PESSOA_FAVORECIDO = 'F' WHERE ID_CONTA_CORRENTE_ENTIDADE = 13301"));
    abreComoChamador();
    posiciona(13003);
    EXPECT_EQ(texto(q, "BANCO_FAV"), QStringLiteral("1-BANCO DO BRASIL S.A."));
    EXPECT_EQ(texto(q, "CODIGO_AGENCIA_FAV"), QStringLiteral("9001-3")) << "a missing digit comes from the supplier";
    EXPECT_EQ(texto(q, "TIPO_PESSOA_FAVORECIDO_CCE"), QStringLiteral("F"));
}

TEST_F(TitulosPagarTest, ContractTitleInForeignCurrencyUsesItsExchangeRateOneRowPerContract) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')",
             "INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 1, 5.1)",
             "UPDATE ZELTA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2, VALOR = 1000, ORIGEM = 'T' WHERE SEQUENCIAL_TITULO_PAGAR = 13002",
             "UPDATE ZELTA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2, VALOR = 200 WHERE SEQUENCIAL_TITULO_PAGAR = 13001",
             "INSERT INTO ZELTA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR, VALOR_CAMBIO) VALUES (1, 13002, 4.9)",
             "INSERT INTO ZELTA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR, VALOR_CAMBIO) VALUES (2, 13002, 5.0)",
         })
        db.exec(QString::fromUtf8(sql));
    cria();
    abreComoChamador();
    db::Query& q = lista->Q_TituloPagar;
    QList<double> valores;
    for (int r = 0; r < q.rowCount(); ++r)
        q.atRow(r, [&] {
            if (q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger() == 13002) {
                EXPECT_EQ(q.fieldByName("CONTRATO_CAMBIO").asInteger(), 2);
                valores << q.fieldByName("VALOR_TITULO").asFloat();
            }
            return 0;
        });
    std::sort(valores.begin(), valores.end());
    ASSERT_EQ(valores.size(), 2);
    EXPECT_DOUBLE_EQ(valores[0], 4900);
    EXPECT_DOUBLE_EQ(valores[1], 5000);
    // Not a contract title: today's quotation.
    posiciona(13001);
    EXPECT_EQ(q.fieldByName("CONTRATO_CAMBIO").asInteger(), 0);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TITULO").asFloat(), 1020);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_CAMBIO").asFloat(), 5.1);
}

TEST_F(TitulosPagarTest, SalesOrdersOfTheTitlesInvoiceAreSummarisedAndSearchable) {
    carregaDemo(db, QStringLiteral("13_titulos_pagar_distribuicao.sql"));
    // The first cattle instalment is also paid through a due date of the freight note.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, "
                           "VALOR_PAGO) VALUES (13621, 13001, 13101, 100)"));
    // A due-date link wins over the title's own note: 13002 names the note but another note's due date points to it.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA) VALUES (13622, 10, 5521)"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 13621 WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, "
                           "VALOR_PAGO) VALUES (13622, 13002, 13101, 100)"));
    abre();
    db::Query& q = lista->Q_TituloPagar;
    struct Caso {
        int chave;
        const char *ordens, *frigorifico, *cliente;
    } casos[] = {
        {13011, "13601,13602", "FP-EXP-0417,FP-EXP-0421", "HK-22871,HK-22904"},
        {13001, "13601,13602", "FP-EXP-0417,FP-EXP-0421", "HK-22871,HK-22904"},
        {13002, "", "", ""},
        {13005, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        posiciona(c.chave);
        EXPECT_EQ(texto(q, "NUMERO_ORDEM_VENDA"), QString::fromLatin1(c.ordens));
        EXPECT_EQ(texto(q, "NUMERO_REFERENCIA_FRIGORIFICO"), QString::fromLatin1(c.frigorifico));
        EXPECT_EQ(texto(q, "NUMERO_REFERENCIA_CLIENTE"), QString::fromLatin1(c.cliente));
    }
    // The quick search reads the same summary.
    const struct {
        int campo;
        const char* texto;
        QList<int> chaves;
    } buscas[] = {{11, "13602", {13001, 13011}}, {13, "HK-22871", {13001, 13011}}, {12, "FP-EXP-9999", {}}};
    for (const auto& b : buscas) {
        lista->ComboBox1->setCurrentIndex(b.campo);
        lista->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        lista->Word_Search->setText(QString::fromLatin1(b.texto));
        lista->B_PesquisaClick();
        QList<int> achadas = chaves();
        std::sort(achadas.begin(), achadas.end());
        EXPECT_EQ(achadas, b.chaves) << b.texto;
    }
}

// The list opened at its own size shows its columns up to "Valor Atualizado"
// whole, the caption with them, before the window's edge.
TEST_F(TitulosPagarTest, TheListShowsItsColumnsUpToTheUpdatedValueWhole) {
    abre();
    lista->DBGrid1->show();
    QCoreApplication::processEvents();
    QTreeView* v = lista->DBGrid1->view();
    const QHeaderView* h = v->header();
    int secao = -1;
    for (int i = 0; i < h->count(); ++i)
        if (v->model()->headerData(i, Qt::Horizontal).toString() == QStringLiteral("Valor Atualizado")) secao = i;
    ASSERT_GE(secao, 0);
    EXPECT_LE(h->sectionViewportPosition(secao) + h->sectionSize(secao), v->viewport()->width())
        << "window " << lista->width() << ", viewport " << v->viewport()->width();
    EXPECT_TRUE(lista->DBGrid1->columnByField(QStringLiteral("VALOR_ATUALIZADO"))->captionFits());
}

} // namespace zelta::test
