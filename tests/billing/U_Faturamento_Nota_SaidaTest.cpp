// The invoice detail of the billed-invoices browser: the totals it stores
// (products as the items grid values them, discounts by branch, freight and
// IPI by calculation method), the refusals and the generation of the titles,
// and the pictures of its pages.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataGrid.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "receivables/NotaFaturadaAberta.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "tests/uisupport/Clerk.h"

#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <thread>

namespace zelta::test {
namespace {

using core::Decimal;

// Invoice 99001 of load 5103 (company 10): two unit items, one item weighed in
// two batches (12.345 + 10.055 kg) and one weight item without batches whose
// quantity (10) is not its weight (25.4 kg); discounts PR 10.13 and ES 5.27,
// freight 17.35, IPI 6.44 and ICMS substitution 3.21.
const char* const kNota[] = {
    "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
    "VALUES (99101, '99101', 'SAL MINERAL 25KG', 'UN')",
    "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
    "VALUES (99102, '99102', 'RACAO BOVINOS 40KG', 'UN')",
    "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
    "VALUES (99103, '99103', 'COSTELA BOVINA', 'KG')",
    "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
    "VALUES (99104, '99104', 'ACEM BOVINO', 'KG')",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, FRETE_VALOR_FIXO) "
    "VALUES (99201, 'VENDA BALCAO', 0)",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, SITUACAO, "
    " SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, FRETE, DATA_EMISSAO, DATA_SAIDA, ORIGEM) "
    "VALUES (99001, 10, 12499, '1', 'NF', 'G', 5103, 31004, 99201, 17.35, TRUNC(SYSDATE), TRUNC(SYSDATE), 'A')",
    "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
    " QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TIPO_UNIDADE_MEDIDA) VALUES (99301, 99001, 99101, 3, 0, 41.37, 0, "
    "'U')",
    "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
    " QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TIPO_UNIDADE_MEDIDA) VALUES (99302, 99001, 99102, 7, 0, 12.345, 5, "
    "'U')",
    "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
    " QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TIPO_UNIDADE_MEDIDA) VALUES (99303, 99001, 99103, 2, 22.4, 8.93, 0, "
    "'P')",
    "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) "
    "VALUES (99401, 99303, 'L-0417', 12.345)",
    "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) "
    "VALUES (99402, 99303, 'L-0418', 10.055)",
    "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
    " QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TIPO_UNIDADE_MEDIDA) VALUES (99304, 99001, 99104, 10, 25.4, 2.37, "
    "10, 'P')",
    // Fiscal operation and rates given: saving an item needs no ICMS group.
    "UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_NATUREZA_OPERACAO = 5102, ALIQUOTA_ICMS = 12, ALIQUOTA_REDUCAO = 0 "
    " WHERE SEQUENCIAL_NOTA_SAIDA = 99001",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
    "VALUES (99501, 99001, 'PR', 10.13)",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
    "VALUES (99502, 99001, 'ES', 5.27)",
    "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
    " CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (99601, 99001, 2, 1, 460.41, 1.4, 6.44)",
    "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
    " CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (99602, 99001, 1, 5, 26.75, 12, 3.21)",
};

class NotaSaidaDetalhe : public FaturamentoTest {
protected:
    NotaSaidaDetalhe() = default;
    explicit NotaSaidaDetalhe(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : FaturamentoTest(std::move(sessao)) {}
    void SetUp() override {
        FaturamentoTest::SetUp();
        for (const char* sql : kNota) db.exec(QString::fromUtf8(sql));
    }
    void TearDown() override {
        notas.reset();
        F_Nota_Faturada = nullptr;
        FaturamentoTest::TearDown();
    }

    void ramo(const char* r) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("R"), QString::fromLatin1(r)}}));
    }

    // The browser on load 5103, on invoice 99001, and the clerk's work in its detail.
    void modifica(const std::function<void(TF_Faturamento_Nota_Saida&)>& naJanela) {
        notas = std::make_unique<TF_Nota_Faturada>();
        notas->romaneio = 5103;
        F_Nota_Faturada = notas.get();
        showActive(*notas);
        ASSERT_TRUE(notas->Q_Nota_Fiscal.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 99001));
        runner.expectForm<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida& d) {
            naJanela(d);
            d.Grava();
            d.close();
        });
        notas->b_modificaClick();
    }

    // A column of the stored invoice, exact.
    Decimal gravado(const char* coluna) {
        return Decimal::fromVariant(
            db.value(QStringLiteral("SELECT %1 FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 99001")
                         .arg(QLatin1String(coluna))));
    }

    std::unique_ptr<TF_Nota_Faturada> notas;
};

// Products: 3 × 41.37 = 124.11; 7 × (12.345 − 5%) = 82.09; the batches'
// 22.4 kg × 8.93 = 200.03; 25.4 kg × (2.37 − 10%) = 54.18 — 460.41 in all.
TEST_F(NotaSaidaDetalhe, ProductsAreTheSumOfTheLineValuesTheItemsGridShows) {
    ramo("OUTR");
    QStringList linhas;
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        for (d.Q_Item_Saida.first(); !d.Q_Item_Saida.eof(); d.Q_Item_Saida.next())
            linhas << d.Q_Item_Saida.fieldByName("QUANTIDADE").asDecimal().toString() + u'=' +
                          d.Q_Item_Saida.fieldByName("VALOR_TOTAL").asDecimal().toString(2);
        d.Atualiza_Totais();
        EXPECT_EQ(d.lblTotalProdutos->text(), QStringLiteral("460,41"));
    });
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("3=124.11"), QStringLiteral("7=82.09"), QStringLiteral("22.4=200.03"),
                                   QStringLiteral("10=54.18")}));
    // The weight item adds its weight-based 54.18 (not 10 × 2.133 = 21.33).
    EXPECT_EQ(gravado("TOTAL_PRODUTOS").toString(2), Decimal::parse("460.41").toString(2));
    // 42.4 in all; the column holds whole volumes.
    EXPECT_EQ(gravado("QUANTIDADE_VOLUMES").toString(), QStringLiteral("42"));
}

struct CasoTotal {
    const char* nome;
    const char* ramo;
    const char* metodo;
    int freteFixo;     // the category's fixed-freight flag
    const char* total; // VALOR_TOTAL stored
};

class NotaSaidaTotal : public NotaSaidaDetalhe, public ::testing::WithParamInterface<CasoTotal> {};

TEST_P(NotaSaidaTotal, TheTotalTakesDiscountsFreightAndTaxesByBranchAndMethod) {
    const CasoTotal& c = GetParam();
    ramo(c.ramo);
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = :M"),
            params({{QStringLiteral("M"), QString::fromLatin1(c.metodo)}}));
    db.exec(
        QStringLiteral(
            "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = :F WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 99201"),
        params({{QStringLiteral("F"), c.freteFixo}}));
    modifica([](TF_Faturamento_Nota_Saida& d) { d.Atualiza_Totais(); });
    EXPECT_EQ(gravado("VALOR_TOTAL").toString(2), Decimal::parse(c.total).toString(2));
}

// 460.41 of products; discounts 15.40 (10.13 without the 'ES' one); freight 17.35; IPI 6.44; ICMS ST 3.21.
INSTANTIATE_TEST_SUITE_P(Casos, NotaSaidaTotal,
                         ::testing::Values(CasoTotal{"OutrosComFrete", "OUTR", "METODO_A", 0, "462.36"},
                                           CasoTotal{"OutrosMetodoDComIpiSemFrete", "OUTR", "METODO_D", 0, "451.45"},
                                           CasoTotal{"FrigorificoSemDescontoEspecial", "FRIG", "METODO_C", 0, "453.49"},
                                           CasoTotal{"FrigorificoFreteFixo", "FRIG", "METODO_C", 1, "470.84"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(NotaSaidaDetalhe, LeavingTheFreightRecomputesTheTotalAtOnce) {
    ramo("OUTR");
    modifica([](TF_Faturamento_Nota_Saida& d) {
        d.MainTable->edit();
        d.MainTable->fieldByName("FRETE").setAsDecimal(Decimal::parse("21.09"));
        d.Atualiza_Totais();
        EXPECT_EQ(d.lblTotalNota->text(), QStringLiteral("466,10"));
    });
    EXPECT_EQ(gravado("VALOR_TOTAL").toString(2), Decimal::parse("466.10").toString(2));
}

// Two clerks on one file: the other holds a transaction that changes what
// this clerk is saving, across his save. The window checks nothing itself:
// the dataset's write waits for the other's commit and then refuses, by the
// row it read, and the other's figures stand.
class NotaSaidaDuasEstacoes : private ArquivoCompartilhado, public NotaSaidaDetalhe {
protected:
    NotaSaidaDuasEstacoes() : NotaSaidaDetalhe(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);

    // Runs `salva` while the other clerk's transaction, holding `sqlOutro`,
    // commits 400 ms into the wait; what the save raised.
    QString salvaComOutroNaTransacao(const QString& sqlOutro, const std::function<void()>& salva) {
        outro->startTransaction();
        db::Params nada;
        outro->execute(sqlOutro, nada);
        std::thread conclui([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            outro->commit();
        });
        QString erro;
        try {
            salva();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        conclui.join();
        return erro;
    }
};

TEST_F(NotaSaidaDuasEstacoes, ADiscountChangedInATransactionHeldAcrossTheSaveIsNotOverwritten) {
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_TRUE(d.Q_Desconto_Nota.locate(QStringLiteral("ID_NOTA_SAIDA_DESCONTO"), 99502));
        d.Q_Desconto_Nota.edit();
        d.Q_Desconto_Nota.fieldByName("VALOR").setAsDecimal(Decimal::parse("6.11"));
        // The row is posted and written at once, as leaving the grid's row does.
        const QString erro = salvaComOutroNaTransacao(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_DESCONTO SET VALOR = 4.89 WHERE ID_NOTA_SAIDA_DESCONTO = 99502"),
            [&] { d.Q_Desconto_Nota.post(); });
        EXPECT_EQ(erro, db::UpdateSQL::kRegistroAlterado);
        d.Q_Desconto_Nota.cancelUpdates();
    });
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT VALOR FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = 99502"))),
              QStringLiteral("4.89"));
}

TEST_F(NotaSaidaDuasEstacoes, AFreightChangedInATransactionHeldAcrossGravaIsNotOverwritten) {
    ramo("OUTR");
    notas = std::make_unique<TF_Nota_Faturada>();
    notas->romaneio = 5103;
    F_Nota_Faturada = notas.get();
    showActive(*notas);
    ASSERT_TRUE(notas->Q_Nota_Fiscal.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 99001));
    QString erro;
    runner.expectForm<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida& d) {
        d.MainTable->edit();
        d.MainTable->fieldByName("FRETE").setAsDecimal(Decimal::parse("21.09"));
        erro = salvaComOutroNaTransacao(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = 19.73 WHERE SEQUENCIAL_NOTA_SAIDA = 99001"),
            [&] { d.Grava(); });
        // The clerk's input is still there; he leaves it.
        EXPECT_EQ(d.MainTable->state(), db::State::Edit);
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.close();
    });
    notas->b_modificaClick();
    runner.verify();
    EXPECT_EQ(erro, db::UpdateSQL::kRegistroAlterado);
    EXPECT_EQ(gravado("FRETE").toString(2), QStringLiteral("19.73"));
}

// --- Titles --------------------------------------------------------------------------------------

struct CasoRecusa {
    const char* nome;
    const char *especie, *agente, *condicao;
    const char* mensagem;
};

class NotaSaidaRecusaTitulo : public NotaSaidaDetalhe, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(NotaSaidaRecusaTitulo, TitlesAreNotGeneratedWithoutAgentSpeciesOrAKnownCondition) {
    const CasoRecusa& c = GetParam();
    ramo("OUTR");
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        d.Edit1->setText(QString::fromLatin1(c.especie));
        d.Edit2->setText(QString::fromLatin1(c.agente));
        d.Edit3->setText(QString::fromLatin1(c.condicao));
        const TF_Faturamento_Nota_Saida::RecusaTitulo r = d.ChecaGeracaoTitulo();
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(1) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                                      " WHERE SEQUENCIAL_NOTA_SAIDA = 99001"))
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NotaSaidaRecusaTitulo,
    ::testing::Values(CasoRecusa{"SemAgente", "2", "0", "30", "Agente de Vendas deve ser informado!"},
                      CasoRecusa{"SemEspecie", "0", "402", "30", "Espécie de cobrança deve ser informada!"},
                      CasoRecusa{"SemCondicao", "2", "402", "0", "Condição de Pagamento deve ser informada!"},
                      CasoRecusa{"CondicaoNaoCadastrada", "2", "402", "X9", "Condição de Pagamento não cadastrada!"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(NotaSaidaDetalhe, GeneratedTitlesSplitTheInvoiceTotalAndLockTheGeneration) {
    ramo("OUTR");
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
                       "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (99701, '30/60/90', '30/60/90 DIAS')"));
    for (int p = 1; p <= 3; ++p)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARCELA_CONDICAO VALUES (99701, %1, %2, 33.3333)")
                    .arg(p)
                    .arg(30 * p));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 462.37 WHERE SEQUENCIAL_NOTA_SAIDA = 99001"));
    modifica([](TF_Faturamento_Nota_Saida& d) {
        d.Edit1->setText(QStringLiteral("2"));
        d.Edit2->setText(QStringLiteral("402"));
        d.Edit3->setText(QStringLiteral("30/60/90"));
        d.b_GerarTituloClick();
        EXPECT_EQ(d.Q_Titulos.rowCount(), 3);
        EXPECT_FALSE(d.b_GerarTitulo->isEnabled());
        EXPECT_FALSE(d.Edit1->isEnabled());
    });
    EXPECT_EQ(
        Decimal::fromVariant(db.value(QStringLiteral(
            "SELECT SUM(T.VALOR) FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = 99001"))),
        Decimal::parse("462.37"));
}

// The titles tab reads each title's client and, once its receipts cover its
// value, the date of the receipt that settled it.
TEST_F(NotaSaidaDetalhe, TitlesShowTheirClientAndTheDateTheyWereSettled) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Açougue Central de Dourados Ltda - ME' "
                       " WHERE CODIGO_CLIENTE = 2002"));
    const struct {
        int titulo;
        const char* numero;
        const char* valor;
    } titulos[] = {{99811, "12499-1", "154.13"}, {99812, "12499-2", "154.12"}, {99813, "12499-3", "154.12"}};
    for (const auto& t : titulos) {
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                    "CODIGO_CLIENTE, VALOR) VALUES (%1, 10, '%2', 2002, %3)")
                    .arg(t.titulo)
                    .arg(QLatin1String(t.numero), QLatin1String(t.valor)));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (%1, 99001, 8104)")
                    .arg(t.titulo));
    }
    // The first settled by a bank receipt and a later cheque; the second short of a cent; the third open.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, DATA, "
        "VALOR_LIQUIDO) VALUES (99841, 99811, DATE '2026-12-02', 100.00)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
        "SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO) VALUES (99821, 99811, DATE '2026-12-09', 54.13)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
        "DATA, VALOR_LIQUIDO) VALUES (99831, 99812, DATE '2026-12-05', 154.11)"));
    QStringList vistos;
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        for (d.Q_Titulos.first(); !d.Q_Titulos.eof(); d.Q_Titulos.next()) {
            const db::Field& liquidacao = d.Q_Titulos.fieldByName("DATA_LIQUIDACAO");
            vistos << d.Q_Titulos.fieldByName("NUMERO_TITULO").asString() + u'|' +
                          d.Q_Titulos.fieldByName("DESCRICAO_TITULO").asString() + u'|' +
                          (liquidacao.isNull() ? QString() : liquidacao.asDateTime().date().toString(Qt::ISODate));
        }
    });
    EXPECT_EQ(vistos, QStringList({QStringLiteral("12499-1|Açougue Central de Dourados Ltda - ME|2026-12-09"),
                                   QStringLiteral("12499-2|Açougue Central de Dourados Ltda - ME|"),
                                   QStringLiteral("12499-3|Açougue Central de Dourados Ltda - ME|")}));
}

// A slaughterhouse company (FRIG, SOAP) lists the invoice's titles as the
// receivables view shows them, with the index mask: the open value, the
// agent, the species and the index; any other company keeps the plain list.
TEST_F(NotaSaidaDetalhe, ASlaughterhouseListsTheTitlesFromTheReceivablesView) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (99871, "
             "'REPRESENTACOES COMERCIAIS DO CENTRO-OESTE E PANTANAL LTDA')",
             "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (99872, 'BOLETO "
             "BANCARIO')",
             "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (9873, 'DOLAR', 'US$', "
             "',0.0000')",
             "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "CODIGO_CLIENTE, VALOR, VALOR_RECEBIDO, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, CODIGO_INDICE) "
             "VALUES (99861, 10, '12499-2', 2002, 1234.57, 234.56, 99871, 99872, 9873)",
             "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "CODIGO_CLIENTE, VALOR) VALUES (99862, 10, '12499-1', 2002, 98.76)",
             "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO) VALUES (99861, 99001, 8104)",
             "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO) VALUES (99862, 99001, 8104)",
             "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
             "DATA, VALOR_LIQUIDO) VALUES (99863, 99862, DATE '2026-12-07', 98.76)",
         })
        db.exec(QString::fromUtf8(sql));
    struct Caso {
        const char* ramo;
        bool vista;
    } casos[] = {{"FRIG", true}, {"SOAP", true}, {"OUTR", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ramo);
        ramo(c.ramo);
        QStringList vistos;
        bool mesmoTexto = false;
        modifica([&](TF_Faturamento_Nota_Saida& d) {
            mesmoTexto = d.Q_Titulos.sql().text() == d.Q_Titulos_MetodoC.sql().text();
            for (d.Q_Titulos.first(); !d.Q_Titulos.eof(); d.Q_Titulos.next()) {
                QStringList linha;
                for (const char* col : {"CONTADOR", "NUMERO_TITULO", "VALOR_LIQUIDO", "RAZAO_SOCIAL_REPRESENTANTE",
                                        "DESCRICAO_ESPECIE_COBRANCA", "DATA_LIQUIDACAO"}) {
                    const db::Field& f = d.Q_Titulos.fieldByName(col);
                    linha << (f.isNull()                             ? QStringLiteral("-")
                              : qstrcmp(col, "DATA_LIQUIDACAO") == 0 ? f.asDateTime().date().toString(Qt::ISODate)
                              : qstrcmp(col, "VALOR_LIQUIDO") == 0   ? f.asDecimal().toString()
                                                                     : f.asString());
                }
                if (const db::Field* m = d.Q_Titulos.findField(QStringLiteral("MASCARA")))
                    linha << (m->isNull() ? QStringLiteral("-") : m->asString()) +
                                 d.Q_Titulos.fieldByName("DESCRICAO_INDICE").asString();
                vistos << linha.join(u'|');
            }
        });
        EXPECT_EQ(mesmoTexto, c.vista) << vistos.join(u'/').toStdString();
        if (c.vista) {
            // 12499-1 was received whole on the 7th: nothing of it is open.
            EXPECT_EQ(vistos.join(u'/').toStdString(),
                      std::string("3|12499-1|0|-|-|2026-12-07|-/"
                                  "3|12499-2|1000.01|REPRESENTACOES COMERCIAIS DO CENTRO-OEST|BOLETO BANCARIO|-|"
                                  ",0.0000DOLAR"));
        } else {
            EXPECT_EQ(vistos.size(), 2);
            EXPECT_FALSE(vistos.join(u'/').contains(QStringLiteral("DOLAR")));
        }
    }
}

// The next search dialog: the values of `coluna` it listed, and the row of `escolha` chosen.
void escolhe(TestModalRunner& runner, const char* dialogo, const char* coluna, const QVariant& escolha,
             QStringList* listados = nullptr) {
    runner.expect(QString::fromLatin1(dialogo), [=](QDialog& dlg) {
        db::Query& q = qstrcmp(dialogo, "F_PesquisaGlobal") == 0 ? static_cast<TF_PesquisaGlobal&>(dlg).Query
                                                                 : static_cast<TF_PesquisaGlobal2&>(dlg).Query;
        const QString campo = QString::fromUtf8(coluna);
        if (listados)
            for (q.first(); !q.eof(); q.next()) *listados << q.fieldByName(campo).asString();
        ASSERT_TRUE(q.locate(campo, escolha)) << coluna;
        click(dlg, QStringLiteral("B_OK"));
    });
}

TEST_F(NotaSaidaDetalhe, TheOrderSearchListsTheLoadsOrdersAndBringsTheChosenOnesCategory) {
    ramo("FRIG");
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 99201 WHERE SEQUENCIAL_PEDIDO = 8105"));
    QStringList listados;
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        escolhe(runner, "F_PesquisaGlobal2", "Número", 31005, &listados);
        ui::performClick(d.b_pedido);
        db::Query& nota = notas->Q_Nota_Fiscal;
        EXPECT_EQ(nota.fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 8105);
        EXPECT_EQ(nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asInteger(), 99201);
        EXPECT_EQ(nota.fieldByName("DESCRICAO_CATEGORIA").asString(), QStringLiteral("VENDA BALCAO"));
        EXPECT_FALSE(d.DBEdit11->isEnabled()) << "the order decides the category";
        EXPECT_FALSE(d.b_categoria->isEnabled());
        // A slaughterhouse's invoice takes no order of another load.
        nota.fieldByName("NUMERO_PEDIDO").setValue(31006);
        dialogs.expect(QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !!!"));
        EXPECT_THROW(d.DBEdit4Exit(), Abort);
        nota.fieldByName("NUMERO_PEDIDO").setValue(31005);
    });
    dialogs.verify();
    EXPECT_EQ(listados, QStringList({QStringLiteral("31004"), QStringLiteral("31005")}));
    EXPECT_EQ(db.value(QStringLiteral(
                           "SELECT SEQUENCIAL_PEDIDO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 99001"))
                  .toInt(),
              8105);
}

// A customer whose latest situation entry is 'B' is left out of the search
// and refused when typed; one released again is taken.
TEST_F(NotaSaidaDetalhe, ABlockedCustomerIsNeitherListedNorTaken) {
    const char* historico[] = {"(99951, 2001, DATE '2026-11-02', 'B')", "(99952, 2001, DATE '2026-12-01', 'L')",
                               "(99953, 2004, DATE '2026-11-02', 'L')", "(99954, 2004, DATE '2026-12-03', 'B')"};
    for (const char* h : historico)
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_FIN.HISTORICO_CLIENTE (ID_HISTORICO_CLIENTE, CODIGO_CLIENTE, DATA, SITUACAO) "
                    "VALUES ") +
                QString::fromLatin1(h));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Supermercados Bom Preço Ltda' WHERE CODIGO_CLIENTE = 2001"));
    QStringList listados;
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        escolhe(runner, "F_PesquisaGlobal2", "Código", 2001, &listados);
        ui::performClick(d.b_cliente);
        EXPECT_EQ(notas->Q_Nota_Fiscal.fieldByName("CODIGO_CLIENTE").asInteger(), 2001);
        EXPECT_EQ(notas->Q_Nota_Fiscal.fieldByName("RAZAO_SOCIAL").asString(),
                  QStringLiteral("Supermercados Bom Preço Ltda"));
        notas->Q_Nota_Fiscal.fieldByName("CODIGO_CLIENTE").setValue(2004);
        dialogs.expect(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado !"))
            .type(ui::mtError);
        EXPECT_THROW(d.DBEdit5Exit(), Abort);
        notas->Q_Nota_Fiscal.fieldByName("CODIGO_CLIENTE").setValue(2001);
    });
    dialogs.verify();
    EXPECT_TRUE(listados.contains(QStringLiteral("2001")));
    EXPECT_TRUE(listados.contains(QStringLiteral("2003")));
    EXPECT_FALSE(listados.contains(QStringLiteral("2004")));
}

// The carrier by word search, and the titles' species, agent and the
// conditions the customer's situation allows.
TEST_F(NotaSaidaDetalhe, TheSearchesFillTheirCodesAndDescribeThem) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, RAZAO_SOCIAL) "
                       "VALUES (99961, 'TRANSPORTES PANTANEIRA LTDA')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) "
                       "VALUES (99962, 'Marcos Representações Comerciais do Pantanal Ltda')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (99963, 'Normal')"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 99963 WHERE CODIGO_CLIENTE = 2002"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 2002 WHERE SEQUENCIAL_NOTA_SAIDA = 99001"));
    for (int c : {99964, 99965})
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
                               "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (%1, '%2', '%3')")
                    .arg(c)
                    .arg(c == 99964 ? QStringLiteral("28/35") : QStringLiteral("A VISTA"),
                         c == 99964 ? QStringLiteral("28/35 DIAS") : QStringLiteral("À VISTA")));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
                       "SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_EMPRESA) VALUES (99964, 99963, 10)"));
    QStringList condicoes;
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        escolhe(runner, "F_PesquisaGlobal", "Código", 99961);
        ui::performClick(d.b_transportadora);
        EXPECT_EQ(notas->Q_Nota_Fiscal.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger(), 99961);
        EXPECT_EQ(notas->Q_Nota_Fiscal.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").asString(),
                  QStringLiteral("TRANSPORTES PANTANEIRA LTDA"));
        escolhe(runner, "F_PesquisaGlobal2", "Código", 2);
        ui::performClick(d.b_especie_cobranca);
        escolhe(runner, "F_PesquisaGlobal2", "Código", 99962);
        ui::performClick(d.b_agente);
        escolhe(runner, "F_PesquisaGlobal2", "Código", QStringLiteral("28/35"), &condicoes);
        ui::performClick(d.b_condicao);
        EXPECT_EQ(d.Edit1->text() + u'|' + d.Label24->text(), QStringLiteral("2|Duplicata em Carteira"));
        EXPECT_EQ(d.Edit2->text() + u'|' + d.Label25->text(),
                  QStringLiteral("99962|Marcos Representações Comerciais do Pant"));
        EXPECT_EQ(d.Edit3->text() + u'|' + d.Label27->text(), QStringLiteral("28/35|28/35 DIAS"));
    });
    runner.verify();
    EXPECT_EQ(condicoes, QStringList({QStringLiteral("28/35")})) << "only the conditions of the customer's situation";
}

TEST_F(NotaSaidaDetalhe, AClickOnAColumnTitleSortsTheItems) {
    QStringList ordem;
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        ui::GridColumn* unitario = d.DBGrid1->column(QStringLiteral("colUnitario"));
        ASSERT_TRUE(unitario);
        ASSERT_TRUE(d.DBGrid1->onTitleClick);
        d.DBGrid1->onTitleClick(d.DBGrid1, unitario);
        for (d.Q_Item_Saida.first(); !d.Q_Item_Saida.eof(); d.Q_Item_Saida.next())
            ordem << d.Q_Item_Saida.fieldByName("CODIGO_PRODUTO").asString();
    });
    // 2.37, 8.93, 12.345, 41.37.
    EXPECT_EQ(ordem, QStringList({QStringLiteral("99104"), QStringLiteral("99103"), QStringLiteral("99102"),
                                  QStringLiteral("99101")}));
}

// "Modificar Títulos" shows the current title in the receivables' title
// window, its origin fixed and without "Novo"; the titles are read again after.
TEST_F(NotaSaidaDetalhe, ModifyingATitleOpensItInTheTitleWindowAndRereadsTheTitles) {
    carregaDemo(db, {"05_modelos_documento.sql", "22_titulo_receber.sql"});
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 99001, "
                       " SEQUENCIAL_PEDIDO = 8104 WHERE SEQUENCIAL_TITULO_RECEBER = 92201"));
    QString numero;
    Decimal depois;
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_EQ(d.Q_Titulos.rowCount(), 1);
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& t) {
            numero = F_Titulo_Receber_Novo->Q_Titulo_Receber.fieldByName("NUMERO_TITULO").asString();
            EXPECT_FALSE(t.ZozazoDBRadioGroup1->isEnabled());
            EXPECT_FALSE(t.B_Novo->isVisible());
            // Another clerk settles part of it meanwhile: the detail shows it on return.
            db.exec(
                QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 8239.21 "
                               " WHERE SEQUENCIAL_TITULO_RECEBER = 92201"));
            t.close();
        });
        ui::performClick(d.b_modificartitulo);
        runner.verify();
        depois = d.Q_Titulos.fieldByName("VALOR_RECEBIDO").asDecimal();
    });
    EXPECT_EQ(numero, QStringLiteral("12462/1"));
    EXPECT_EQ(depois, Decimal::parse("8239.21"));
}

// From the invoice window a billed title's value may be corrected (the title
// window locks it everywhere else): the window registers itself, and the
// correction is stored. Once billing's windows are gone the value locks again.
TEST_F(NotaSaidaDetalhe, TheValueOfABilledTitleIsCorrectedFromTheInvoiceWindow) {
    carregaDemo(db, {"05_modelos_documento.sql", "22_titulo_receber.sql"});
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 99001, "
                       " SEQUENCIAL_PEDIDO = 8104 WHERE SEQUENCIAL_TITULO_RECEBER = 92201"));
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = :U"),
            params({{QStringLiteral("U"), UsuarioAtual()}}));
    EXPECT_FALSE(DetalheNotaFaturadaAberto());
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        EXPECT_TRUE(NotaFaturadaAberta());
        EXPECT_TRUE(DetalheNotaFaturadaAberto());
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& t) {
            EXPECT_TRUE(t.DBEdit4->isEnabled());
            EXPECT_FALSE(t.DBEdit4->isReadOnly());
            EXPECT_FALSE(t.DBEdit2->isEnabled() && !t.DBEdit2->isReadOnly()) << "the customer stays locked";
            typeInto(t, QStringLiteral("DBEdit4"), QStringLiteral("8412,37"));
            ui::performClick(t.B_Grava);
            if (t.isVisible()) t.close();
        });
        ui::performClick(d.b_modificartitulo);
        runner.verify();
    });
    EXPECT_EQ(Decimal::fromVariant(db.value(QStringLiteral(
                  "SELECT VALOR FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92201"))),
              Decimal::parse("8412.37"));
    notas.reset();
    F_Nota_Faturada = nullptr;
    EXPECT_FALSE(NotaFaturadaAberta());
    EXPECT_FALSE(DetalheNotaFaturadaAberto());
}

// "Adicionar Títulos" opens the receivables' title window on a new title of
// the invoice: its customer, company, agent and species, and the title
// species and commitment of the collection species; a slaughterhouse's title
// takes the invoice's total and the next instalment number.
TEST_F(NotaSaidaDetalhe, AddingATitleFillsItFromTheInvoiceAndItsCollectionSpecies) {
    carregaDemo(db, {"05_modelos_documento.sql", "22_titulo_receber.sql"});
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
                       "VALUES (99801, 'DMI', 'Duplicata mercantil')"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 99801, "
                       " CODIGO_EMPENHO = 130301 WHERE ID_ESPECIE_COBRANCA = 2"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) "
                       "VALUES (130301, 'Venda de carne in natura', 1)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 99001, "
                       " SEQUENCIAL_PEDIDO = 8104 WHERE SEQUENCIAL_TITULO_RECEBER = 92201"));
    const struct {
        const char* ramo;
        bool numerado; // total and number from the invoice
    } casos[] = {{"FRIG", true}, {"OUTR", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ramo);
        ramo(c.ramo);
        QStringList titulo;
        Decimal totalNota, valorTitulo;
        int lidos = 0;
        modifica([&](TF_Faturamento_Nota_Saida& d) {
            ASSERT_EQ(d.Q_Titulos.rowCount(), 1);
            d.Edit1->setText(QStringLiteral("2"));
            d.Edit2->setText(QStringLiteral("99962"));
            totalNota = d.MainTable->fieldByName("VALOR_TOTAL").asDecimal();
            runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& t) {
                const db::Query& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
                EXPECT_EQ(q.state(), db::State::Insert);
                for (const char* campo :
                     {"CODIGO_CLIENTE", "CODIGO_EMPRESA", "ORIGEM", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE",
                      "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA", "NUMERO_TITULO"})
                    titulo << q.fieldByName(campo).asString();
                EXPECT_EQ(q.fieldByName("DATA_EMISSAO").asDateTime().date(), QDate::currentDate());
                valorTitulo = q.fieldByName("VALOR").asDecimal();
                for (const QRadioButton* origem : t.ZozazoDBRadioGroup1->findChildren<QRadioButton*>())
                    EXPECT_FALSE(origem->isEnabled()) << "a billing title keeps its origin";
                EXPECT_FALSE(t.B_Novo->isVisible());
                t.close();
            });
            ui::performClick(d.b_adicionartitulo);
            runner.verify();
            lidos = d.Q_Titulos.rowCount();
        });
        EXPECT_EQ(titulo, QStringList({QStringLiteral("31004"), QStringLiteral("10"), QStringLiteral("F"),
                                       QStringLiteral("99801"), QStringLiteral("DMI"), QStringLiteral("130301"),
                                       QStringLiteral("99962"), QStringLiteral("2"),
                                       c.numerado ? QStringLiteral("12499-2") : QString()}));
        if (c.numerado) {
            EXPECT_EQ(valorTitulo, totalNota);
        } else {
            EXPECT_EQ(valorTitulo, Decimal());
        }
        EXPECT_EQ(lidos, 1) << "closing without saving adds nothing";
    }
}

// Without agent or species the title is refused before any window opens.
TEST_F(NotaSaidaDetalhe, AddingATitleWithoutAgentOrSpeciesWarnsAndFocusesTheEdit) {
    const struct {
        const char *especie, *agente, *mensagem;
    } casos[] = {{"2", "0", "Agente de Vendas deve ser informado!"},
                 {"0", "99962", "Espécie de cobrança deve ser informada!"},
                 {"9917", "99962", "Espécie de cobrança não cadastrada!"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        modifica([&](TF_Faturamento_Nota_Saida& d) {
            d.Edit1->setText(QString::fromLatin1(c.especie));
            d.Edit2->setText(QString::fromLatin1(c.agente));
            dialogs.expect(QString::fromUtf8(c.mensagem));
            EXPECT_THROW(d.b_adicionartituloClick(), Abort);
            dialogs.verify();
            EXPECT_FALSE(F_Titulo_Receber_Novo);
        });
    }
}

TEST_F(NotaSaidaDetalhe, KeepsThePicturesOfItsPages) {
    ramo("OUTR");
    modifica([](TF_Faturamento_Nota_Saida& d) {
        d.Atualiza_Totais();
        const char* nomes[] = {"itens", "transporte", "valores", "titulos"};
        for (int p = 0; p < 4; ++p) {
            d.PageControl1->setActivePage(d.PageControl1->pages().at(p));
            EXPECT_TRUE(
                salvaArtefato(d, QStringLiteral("TF_Faturamento_Nota_Saida_%1.png").arg(QLatin1String(nomes[p]))));
        }
    });
}

// The demo's manual invoice 12470 of load 5104, opened as the clerk does: "Modifica" in the browser.
TEST_F(FaturamentoTest, TheDemoManualInvoiceOpensFromTheBrowserWithItsItemsAndTotals) {
    carregaDemo(db, {"60_nota_faturada_detalhe.sql"});
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET FATURAMENTO_MANUAL = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1 WHERE USERNAME = USER"));
    auto notas = std::make_unique<TF_Nota_Faturada>();
    notas->romaneio = 5104;
    F_Nota_Faturada = notas.get();
    showActive(*notas);
    ASSERT_TRUE(notas->Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), 12470));
    QStringList totais;
    runner.expectForm<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida& d) {
        totais << QString::number(d.Q_Item_Saida.rowCount()) << d.lblTotalProdutos->text() << d.lblTotalNota->text();
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Nota_Saida_demo.png")));
        d.close();
    });
    notas->b_modificaClick();
    EXPECT_EQ(totais.join(u' ').toStdString(), "4 460,41 462,36");
    notas.reset();
    F_Nota_Faturada = nullptr;
}

// --- Items and batches ---------------------------------------------------------------------------

struct CasoValor {
    const char* nome;
    bool frig, porUnidade;
    const char *quantidade, *peso, *unitario, *desconto, *total;
};

class ItemValorTotal : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ItemValorTotal, TheItemValueIsRoundedHalfToEven) {
    const CasoValor& c = GetParam();
    EXPECT_EQ(TF_Faturamento_Nota_Saida_Item::CalculaTotal(c.frig, c.porUnidade, Decimal::parse(c.quantidade),
                                                           Decimal::parse(c.peso), Decimal::parse(c.unitario),
                                                           Decimal::parse(c.desconto))
                  .toString(2),
              QString::fromLatin1(c.total));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ItemValorTotal,
    ::testing::Values(CasoValor{"FrigPorPeso", true, false, "3", "10", "2.5", "10", "22.50"},
                      CasoValor{"FrigPorUnidade", true, true, "3", "10", "2.5", "10", "6.75"},
                      CasoValor{"OutrosSempreQuantidade", false, false, "7", "25.4", "12.345", "5", "82.09"},
                      CasoValor{"MeioCentavoParaBaixo", false, true, "1", "0", "0.125", "0", "0.12"},
                      CasoValor{"MeioCentavoParaCima", false, true, "1", "0", "0.375", "0", "0.38"}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoPesagem {
    const char* nome;
    const char* tipo;
    const char* lotes[3];
    const char* quantidade;
    const char* mensagem; // empty when the batches match
};

class NotaSaidaPesagem : public NotaSaidaDetalhe, public ::testing::WithParamInterface<CasoPesagem> {};

TEST_P(NotaSaidaPesagem, TheBatchesMustMakeUpTheItemsQuantityExactly) {
    const CasoPesagem& c = GetParam();
    // A soap maker lists each item with its own quantity, and weighs in batches.
    ramo("SOAP");
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_C'"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = 99303"));
    int n = 0;
    for (const char* peso : c.lotes)
        if (peso)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
                                   "ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (%1, 99303, 'L', %2)")
                        .arg(99410 + n++)
                        .arg(QLatin1String(peso)));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET TIPO_UNIDADE_MEDIDA = :T, QUANTIDADE = :Q "
                           " WHERE ID_ITEM_SAIDA_PRODUTO = 99303"),
            params({{QStringLiteral("T"), QString::fromLatin1(c.tipo)},
                    {QStringLiteral("Q"), Decimal::parse(c.quantidade).toVariant()}}));
    QString recusa = QStringLiteral("(not checked)");
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_TRUE(d.Q_Item_Saida.locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 99303));
        runner.expectForm<TF_Faturamento_Nota_Saida_Item>([&](TF_Faturamento_Nota_Saida_Item& i) {
            recusa = i.ChecaPesagens();
            i.close();
        });
        d.B_ModificaClick();
    });
    EXPECT_EQ(recusa, QString::fromUtf8(c.mensagem));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NotaSaidaPesagem,
    ::testing::Values(CasoPesagem{"TresPesagensTresUnidades", "U", {"4.1", "3.9", "4.2"}, "3", ""},
                      CasoPesagem{"TresPesagensNaoSaoTresVirgulaQuatro",
                                  "U",
                                  {"4.1", "3.9", "4.2"},
                                  "3.4",
                                  "O total de pesagens ( 3 ), não confere com a quantidade do item ( 3,4 ) !"},
                      CasoPesagem{"PesoConfere", "P", {"10", "12.5", nullptr}, "22.5", ""},
                      CasoPesagem{"PesoNaoConfere",
                                  "P",
                                  {"10", "12.5", nullptr},
                                  "22.4",
                                  "O total de pesagens ( 22,500 ), não confere com a quantidade do item ( 22,400 ) !"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A batch added at 1.1 kg and edited to 1.35 kg, then saved again unchanged,
// adds 1.35 kg to the invoice's net weight (812.337), not 1.1 + 1.35 + 1.35.
TEST_F(NotaSaidaDetalhe, ABatchEditAddsOnlyItsWeightDifferenceToTheInvoice) {
    ramo("OUTR");
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_C'"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = 812.337 WHERE SEQUENCIAL_NOTA_SAIDA = 99001"));
    modifica([&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_TRUE(d.Q_Item_Saida.locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 99303));
        runner.expectForm<TF_Faturamento_Nota_Saida_Item>([&](TF_Faturamento_Nota_Saida_Item& i) {
            i.b_adiciona_loteClick();
            i.Q_Item_Lote.fieldByName("ID_LOTE").setAsString(QStringLiteral("L-0419"));
            i.Q_Item_Lote.fieldByName("PESO").setAsDecimal(Decimal::parse("1.1"));
            i.Q_Item_Lote.post();
            for (const char* peso : {"1.35", "1.35"}) {
                i.b_modifica_loteClick();
                i.Q_Item_Lote.fieldByName("PESO").setAsDecimal(Decimal::parse(peso));
                i.Q_Item_Lote.post();
            }
            i.Grava();
            i.close();
        });
        d.B_ModificaClick();
    });
    EXPECT_EQ(gravado("PESO_LIQUIDO").toString(3), QStringLiteral("813.687"));
    EXPECT_EQ(
        db.value(QStringLiteral(
                     "SELECT COUNT(1) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = 99303"))
            .toInt(),
        3);
}

// The item's product search (its button and F3 in the code): outside
// METODO_C an invoice of an order lists only the order's products; under
// METODO_C, or without an order, every product; the chosen code is
// described at once.
TEST_F(NotaSaidaDetalhe, TheProductSearchListsTheOrdersProductsUnlessMethodC) {
    ramo("OUTR");
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 8104 WHERE SEQUENCIAL_NOTA_SAIDA = 99001"));
    for (int p : {99102, 99104})
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                               "SEQUENCIAL_PRODUTO) VALUES (%1, 8104, %2)")
                    .arg(p + 90000)
                    .arg(p));
    // The order holds 99102 and 99104 of this invoice's four products.
    const struct {
        const char* metodo;
        QStringList listados, fora;
        bool f3;
    } casos[] = {
        {"METODO_A",
         {QStringLiteral("99104"), QStringLiteral("99102")},
         {QStringLiteral("99101"), QStringLiteral("99103")},
         false},
        {"METODO_C",
         {QStringLiteral("99104"), QStringLiteral("99103"), QStringLiteral("99102"), QStringLiteral("99101")},
         {},
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = :M"),
                params({{QStringLiteral("M"), QString::fromLatin1(c.metodo)}}));
        QStringList listados;
        QString descricao;
        modifica([&](TF_Faturamento_Nota_Saida& d) {
            runner.expectForm<TF_Faturamento_Nota_Saida_Item>([&](TF_Faturamento_Nota_Saida_Item& i) {
                EXPECT_TRUE(i.b_produto->isEnabled());
                escolhe(runner, "F_PesquisaGlobal", "Código", QStringLiteral("99104"), &listados);
                if (c.f3) {
                    i.DBEdit1->setFocus();
                    pressKey(i, Qt::Key_F3);
                } else {
                    ui::performClick(i.b_produto);
                }
                EXPECT_EQ(i.MainTable->fieldByName("CODIGO_PRODUTO").asString(), QStringLiteral("99104"));
                descricao = i.MainTable->fieldByName("DESCRICAO_PRODUTO").asString();
                i.MainTable->cancel();
                i.close();
            });
            d.B_AdicionaClick();
        });
        runner.verify();
        // In description order: ACEM, COSTELA, RACAO, SAL.
        QStringList deste;
        for (const QString& l : listados)
            if (l.startsWith(QLatin1String("991"))) deste << l;
        EXPECT_EQ(deste, c.listados);
        for (const QString& f : c.fora) EXPECT_FALSE(listados.contains(f)) << f.toStdString();
        EXPECT_EQ(descricao, QStringLiteral("ACEM BOVINO"));
    }
}

} // namespace
} // namespace zelta::test
