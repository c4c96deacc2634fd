// Billing a load from the billing tab: what the server makes of load 5150 of
// the demo, every refusal leaving the database as it was, the one transaction
// that an MDF-e or webhook failure rolls back, the FRIG and other branches'
// calls, the digitable-line gate and the renumbering of titles.
#include "tests/billing/FaturamentoFixture.h"

#include "shipping/U_FaturamentoAntecipadoContainer.h"

#include <QLineEdit>
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_Nota_Faturada.h"

#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/ui/PageControl.h"
#include "tests/uisupport/Clerk.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace zelta::test {
namespace {

using db::oracompat::Routine;
using db::oracompat::RoutineCall;

class Faturar : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        // The load with the fiscal register its notes need (NCM, ICMS rules, the customers' cities).
        carregaDemo(db, {"20_cobranca_caixa.sql", "23_faturamento_carga.sql", "52_nfe_faturamento_carga.sql"});
        // Most cases leave the slips out; the digitable-line cases switch them on.
        parametros({{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 0}});
        // Production NF-e (titles are renumbered) and departure times required.
        parametros({{QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"), 1}, {QStringLiteral("HORA_SAIDA_FATURAMENTO"), 1}});
    }

    // Everything billing may write, as one comparable text.
    QString estado() {
        QStringList partes;
        for (const char* sql :
             {"SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA", "SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER",
              "SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL", "SELECT COUNT(*) FROM ZELTA_FIS.MDFE",
              "SELECT COUNT(*) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO", "SELECT COUNT(*) FROM ZELTA.LOG_ZELTA",
              "SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 5150 AND SITUACAO = 'F'",
              "SELECT COUNT(*) FROM ZELTA_VEN.ENVIO_ARQUIVO_FATURAMENTO"})
            partes << db.value(QString::fromLatin1(sql)).toString();
        return partes.join(u'|');
    }

    TF_Faturamento& abreComCarga() {
        TF_Faturamento& f = abre();
        filtros(true, true, true, true);
        return f;
    }

    void confirmaEConclui() {
        dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes).type(ui::mtInformation);
        dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    }

    QString situacaoCarga(int romaneio) {
        janela->Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
        return janela->Q_Romaneio.fieldByName("TIPO_ROMANEIO").asString();
    }

    // The company's own carrier makes the MDF-e of its loads.
    void transportadoraPropria() {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, CNPJ_CPF, GERA_MDFE_AUTOMATICO) "
                               "SELECT 310, 'Frota própria', CGC, 1 FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10"));
    }

    // A server procedure that records its arguments and fails when told.
    void substitui(const char* nome, QStringList* chamadas, const QString& erro = QString()) {
        Routine r;
        r.name = QString::fromLatin1(nome);
        r.kind = Routine::Procedure;
        r.variadic = true;
        r.body = [chamadas, erro](RoutineCall& call) -> QVariant {
            QStringList args;
            for (const QVariant& a : call.args)
                args << (a.typeId() == QMetaType::QDateTime ? a.toDateTime().date().toString(Qt::ISODate) : a.toString());
            if (chamadas) *chamadas << args.join(u',');
            if (!erro.isEmpty()) throw db::DatabaseError(QStringLiteral("ORA-20001: ") + erro, 20001);
            return QVariant();
        };
        db.routines().add(r);
    }
};

TEST_F(Faturar, BillsTheReadyLoadIntoInvoicesWithTitlesByInstalmentAndNfeRows) {
    TF_Faturamento& f = abreComCarga();
    ASSERT_EQ(situacaoCarga(5150), QStringLiteral("A"));
    marca(5150);
    confirmaEConclui();
    ASSERT_TRUE(click(f, QStringLiteral("b_faturar")));

    const auto notas = db.rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL, NOTA_SAIDA, ID_NOTA_FISCAL "
                                              "  FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5150 ORDER BY SEQUENCIAL_PEDIDO"));
    ASSERT_EQ(notas.size(), 2);
    EXPECT_EQ(notas[0].value(1).toString(), QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(notas[0].value(2).toDouble(), 39789.96);  // 512.4 x 62.90 + 240 x 31.50
    EXPECT_DOUBLE_EQ(notas[1].value(2).toDouble(), 35164.00);  // 1 180 x 29.80
    EXPECT_EQ(notas[1].value(3).toInt(), notas[0].value(3).toInt() + 1);
    const QString numero = notas[0].value(3).toString();
    // 28/35 days in halves; the at-sight order in one title; each renumbered after its invoice.
    const auto titulos = db.rows(QStringLiteral(
        "SELECT T.NUMERO_TITULO, T.VALOR, T.DATA_VENCIMENTO - T.DATA_EMISSAO, T.CODIGO_BANCO, RT.SEQUENCIAL_PEDIDO "
        "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, ZELTA_MAT.NOTA_SAIDA N "
        " WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND N.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA "
        "   AND N.SEQUENCIAL_ROMANEIO = 5150 ORDER BY RT.SEQUENCIAL_PEDIDO, T.NUMERO_TITULO"));
    ASSERT_EQ(titulos.size(), 3);
    EXPECT_EQ(titulos[0].value(0).toString(), numero + QStringLiteral("-1"));
    EXPECT_EQ(titulos[1].value(0).toString(), numero + QStringLiteral("-2"));
    EXPECT_DOUBLE_EQ(titulos[0].value(1).toDouble() + titulos[1].value(1).toDouble(), 39789.96);
    EXPECT_EQ(titulos[0].value(2).toInt(), 28);
    EXPECT_EQ(titulos[1].value(2).toInt(), 35);
    EXPECT_EQ(titulos[0].value(3).toInt(), 104) << "on the species' collection account";
    EXPECT_EQ(titulos[2].value(2).toInt(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL N, ZELTA_MAT.NOTA_SAIDA S "
                                      " WHERE N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL AND S.SEQUENCIAL_ROMANEIO = 5150 "
                                      "   AND N.SITUACAO = 'D' AND LENGTH(N.CHAVE_ACESSO) = 44")).toInt(), 2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 5150 AND SITUACAO = 'F'"))
                  .toInt(), 2);
    EXPECT_EQ(situacaoCarga(5150), QStringLiteral("F"));
    EXPECT_TRUE(f.LblMensagem->isHidden());
}

// --- Refusals ------------------------------------------------------------------------------

struct Recusa {
    const char* nome;
    std::vector<const char*> preparo;   // statements run before the window opens
    std::vector<int> marcados;
    const char* mensagem;
    ui::MsgDlgType tipo;
    bool confirma = false;              // the refusal comes after the confirmation
};

class FaturarRecusa : public Faturar, public ::testing::WithParamInterface<Recusa> {};

TEST_P(FaturarRecusa, ShowsItsMessageAndLeavesTheDatabaseAsItWas) {
    const Recusa& c = GetParam();
    for (const char* sql : c.preparo) db.exec(QString::fromUtf8(sql));
    const QString antes = estado();
    TF_Faturamento& f = abreComCarga();
    for (int r : c.marcados) marca(r);
    if (c.confirma) dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrNo);
    if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem)).type(c.tipo);
    click(f, QStringLiteral("b_faturar"));
    dialogs.verify();
    EXPECT_EQ(estado(), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FaturarRecusa,
    ::testing::Values(
        Recusa{"NenhumMarcado", {}, {}, "Não foi selecionado um romaneio para gerar as notas fiscais.", ui::mtWarning},
        Recusa{"DoisMarcados", {}, {5150, 5102}, "É permitido selecionar apenas 1 romaneio para gerar as notas fiscais.",
               ui::mtWarning},
        Recusa{"HorarioZero", {"UPDATE ZELTA_VEN.ROMANEIO SET HORARIO_SAIDA = ' 0 ' WHERE SEQUENCIAL_ROMANEIO = 5150"}, {5150},
               "O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\".", ui::mtWarning},
        Recusa{"HorarioVazio", {"UPDATE ZELTA_VEN.ROMANEIO SET HORARIO_SAIDA = NULL WHERE SEQUENCIAL_ROMANEIO = 5150"}, {5150},
               "O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\".", ui::mtWarning},
        Recusa{"ExportacaoSemHorarioRemessa",
               {"UPDATE ZELTA_VEN.ROMANEIO SET EXPORTACAO = 1 WHERE SEQUENCIAL_ROMANEIO = 5150"}, {5150},
               "O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio antes de faturar\".",
               ui::mtWarning},
        Recusa{"CargaNaoApta", {"UPDATE ZELTA_VEN.ROMANEIO SET HORARIO_SAIDA = '09:00' WHERE SEQUENCIAL_ROMANEIO = 5103"}, {5103}, "Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\".", ui::mtWarning},
        Recusa{"DataFechada", {"UPDATE ZELTA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F' WHERE ID_CONTROLE_DATA_FATURAMENTO = 902"},
               {5150}, "Operação não permitida! A Data de Faturamento escolhida está Fechada!", ui::mtWarning},
        Recusa{"DataNaoAberta", {"DELETE FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO WHERE ID_CONTROLE_DATA_FATURAMENTO = 902"},
               {5150}, "Operação não permitida! A Data de Faturamento escolhida não foi aberta!", ui::mtWarning},
        Recusa{"QuantidadeExportadaDiferente",
               {"UPDATE ZELTA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B' WHERE SEQUENCIAL_ITEM_PEDIDO = 81511",
                "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 8151",
                "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
                "QUANTIDADE_EXPORTADA) VALUES (1, 81511, 1100)"},
               {5150},
               "ATENÇÃO! O produto: Traseiro bovino com osso, possui a quantidade a faturar de ( 1180 ) e a quantidade "
               "exportada de ( 1100 ) !",
               ui::mtWarning},
        Recusa{"ProdutoExportadoSemItemDeLeitor",
               {"INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
                "QUANTIDADE_EXPORTADA) VALUES (1, 81511, 1180)"},
               {5150}, "ATENÇÃO! Produto : Traseiro bovino com osso, não encontrato para o Faturamento!", ui::mtWarning},
        Recusa{"DistribuicaoPendente",
               {"UPDATE ZELTA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'A' WHERE CODIGO_EMPRESA = 10",
                "UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5150"},
               {5150}, "É necessário fazer a distribuição! ", ui::mtWarning},
        Recusa{"TodosPendentes", {"UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_ROMANEIO = 5150"}, {5150},
               "Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é necessário que haja pelo "
               "menos um pedido Aprovado.",
               ui::mtWarning},
        Recusa{"ConfirmacaoNegada", {}, {5150}, nullptr, ui::mtWarning, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// The freight step with freights closed at billing: a company-paid freight
// ("E") needs its value, any freight of modality 0 its closing; other
// modalities, other freight kinds or the switch off go on to the confirmation.
#define FECHA_NO_FATURAMENTO "UPDATE ZELTA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 10"
INSTANTIATE_TEST_SUITE_P(
    Frete, FaturarRecusa,
    ::testing::Values(
        Recusa{"EmpresaSemValor",
               {FECHA_NO_FATURAMENTO, "UPDATE ZELTA_VEN.ROMANEIO SET TIPO_FRETE = 'E', VALOR_FRETE = 0 WHERE SEQUENCIAL_ROMANEIO = 5150"},
               {5150}, "ATENÇÃO! Valor do Frete não informado no Romaneio.", ui::mtWarning},
        Recusa{"EmpresaValorVazio",
               {FECHA_NO_FATURAMENTO, "UPDATE ZELTA_VEN.ROMANEIO SET TIPO_FRETE = 'E', VALOR_FRETE = NULL WHERE SEQUENCIAL_ROMANEIO = 5150"},
               {5150}, "ATENÇÃO! Valor do Frete não informado no Romaneio.", ui::mtWarning},
        Recusa{"EmpresaSemValorNemFechamento",
               {FECHA_NO_FATURAMENTO, "UPDATE ZELTA_VEN.ROMANEIO SET TIPO_FRETE = 'E', VALOR_FRETE = 0, DATA_FECHAMENTO_FRETE = NULL "
                                      " WHERE SEQUENCIAL_ROMANEIO = 5150"},
               {5150}, "ATENÇÃO! Valor do Frete não informado no Romaneio.", ui::mtWarning},
        Recusa{"FreteNaoFechado",
               {FECHA_NO_FATURAMENTO, "UPDATE ZELTA_VEN.ROMANEIO SET TIPO_FRETE = 'E', DATA_FECHAMENTO_FRETE = NULL WHERE SEQUENCIAL_ROMANEIO = 5150"},
               {5150}, "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do Romaneio: 5150",
               ui::mtWarning},
        Recusa{"OutroTipoSemValorNaoFechado",
               {FECHA_NO_FATURAMENTO, "UPDATE ZELTA_VEN.ROMANEIO SET TIPO_FRETE = 'C', VALOR_FRETE = 0, DATA_FECHAMENTO_FRETE = NULL "
                                      " WHERE SEQUENCIAL_ROMANEIO = 5150"},
               {5150}, "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do Romaneio: 5150",
               ui::mtWarning},
        Recusa{"OutroTipoSemValorFechado",
               {FECHA_NO_FATURAMENTO, "UPDATE ZELTA_VEN.ROMANEIO SET TIPO_FRETE = 'C', VALOR_FRETE = 0 WHERE SEQUENCIAL_ROMANEIO = 5150"},
               {5150}, nullptr, ui::mtWarning, true},
        Recusa{"OutraModalidade",
               {FECHA_NO_FATURAMENTO, "UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 1, TIPO_FRETE = 'E', VALOR_FRETE = 0, "
                                      " DATA_FECHAMENTO_FRETE = NULL WHERE SEQUENCIAL_ROMANEIO = 5150"},
               {5150}, nullptr, ui::mtWarning, true},
        Recusa{"FechamentoDesligado",
               {"UPDATE ZELTA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 0 WHERE CODIGO_EMPRESA = 10",
                "UPDATE ZELTA_VEN.ROMANEIO SET TIPO_FRETE = 'E', VALOR_FRETE = 0, DATA_FECHAMENTO_FRETE = NULL WHERE SEQUENCIAL_ROMANEIO = 5150"},
               {5150}, nullptr, ui::mtWarning, true}),
    [](const auto& info) { return std::string(info.param.nome); });
#undef FECHA_NO_FATURAMENTO

// --- Merchant invoices by hand ---------------------------------------------------------------

TEST_F(Faturar, ADistributedLoadOpensTheInvoiceGenerationThatMakesTheMerchantsInvoices) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5150"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PEDIDO) VALUES (1, 8151)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, "
                           " CODIGO_CLIENTE, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (1, 1, 2002, 7001, 2, 500)"));
    TF_Faturamento& f = abreComCarga();
    marca(5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Deseja distribuir?"), ui::mrYes).type(ui::mtConfirmation);
    QString cabecalho;
    int produtos = 0, notasAntes = 0, notasDepois = 0, notasNoNavegador = 0;
    bool distribuidoAoAbrir = true;
    runner.expectForm<TF_Gera_Nota_Saida>([&](TF_Gera_Nota_Saida& g) {
        EXPECT_EQ(g.windowTitle(), QStringLiteral("Gera Nota Fiscal"));
        EXPECT_EQ(F_Gera_Nota_Saida.data(), &g);
        cabecalho = g.lblRomaneio->text();
        produtos = g.Q_Item_Pedido.rowCount();
        notasAntes = g.Q_Nota_Saida.rowCount();
        distribuidoAoAbrir = f.distribuido;
        ui::performClick(g.B_Gerar);
        dialogs.expect(QStringLiteral("ATENÇÃO! As notas fiscais da distribuição deste romaneio já foram geradas."))
            .type(ui::mtWarning);
        ui::performClick(g.B_Gerar);
        notasDepois = g.Q_Nota_Saida.rowCount();
        EXPECT_TRUE(salvaArtefato(g, QStringLiteral("TF_Gera_Nota_Saida.png")));
        ASSERT_TRUE(g.Q_Nota_Saida.locate(QStringLiteral("CODIGO_CLIENTE"), 2002));
        runner.expectForm<TF_Nota_Faturada>([&](TF_Nota_Faturada& n) {
            notasNoNavegador = n.Q_Nota_Fiscal.rowCount();
            n.close();
        });
        ui::performClick(g.B_Detalhes);
        dialogs.expect(QStringLiteral("Processamento Concluído!"));
        g.close();
    });
    ASSERT_TRUE(click(f, QStringLiteral("b_faturar")));
    dialogs.verify();
    EXPECT_TRUE(cabecalho.startsWith(QStringLiteral("Romaneio: 5150")));
    EXPECT_EQ(produtos, 3);
    EXPECT_EQ(notasAntes, 2);
    EXPECT_EQ(notasDepois, 3);
    EXPECT_EQ(notasNoNavegador, 3);
    EXPECT_TRUE(distribuidoAoAbrir) << "the answer Yes marks the load distributed";
    EXPECT_TRUE(f.distribuido);
    EXPECT_TRUE(F_Gera_Nota_Saida.isNull()) << "billing releases the window";
    EXPECT_DOUBLE_EQ(db.value(QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5150 "
                                             "   AND CODIGO_CLIENTE = 2002")).toDouble(),
                     14900.0);  // 500 kg x 29.80
}

TEST_F(Faturar, TheInvoiceGenerationWithoutADistributionSaysSoAndMakesNothing) {
    TF_Faturamento& f = abreComCarga();
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5150));
    const QString antes = estado();
    TF_Gera_Nota_Saida g(&f);
    dialogs.expect(QStringLiteral("ATENÇÃO! O romaneio não possui distribuição para gerar as notas fiscais.")).type(ui::mtWarning);
    ui::performClick(g.B_Gerar);
    dialogs.verify();
    EXPECT_FALSE(g.B_Detalhes->isEnabled()) << "no invoice yet";
    EXPECT_EQ(estado(), antes);
}

// --- One transaction -------------------------------------------------------------------------

TEST_F(Faturar, AnMdfeFailureRollsTheWholeBillingBack) {
    transportadoraPropria();
    substitui("ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", nullptr, QStringLiteral("Percurso do MDF-e não cadastrado"));
    const QString antes = estado();
    TF_Faturamento& f = abreComCarga();
    marca(5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    QString erro;
    runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
        erro = e.sMensagemTecnica;
        e.close();
    });
    click(f, QStringLiteral("b_faturar"));
    EXPECT_TRUE(erro.contains(QStringLiteral("Percurso do MDF-e"))) << erro.toStdString();
    EXPECT_EQ(estado(), antes);
}

TEST_F(Faturar, AWebhookFailureRollsTheWholeBillingBack) {
    for (const char* sql :
         {"INSERT INTO ZELTA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, DESCRICAO) VALUES (4, 'Produto Acabado')",
          "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_TIPO_ITEM_EFD) VALUES (7101, 'TRASEIRO BOVINO', 4)",
          "UPDATE ZELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 7101 WHERE SEQUENCIAL_PRODUTO = 7001",
          "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
          "OPERACAO, QUANTIDADE, PESO) VALUES (915001, 7001, 3, 'E', 6, 1180)",
          "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, SEQUENCIAL_PRODUTO, "
          "SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE, CODIGO_ALMOXARIFADO) VALUES (915001, 81511, 'L0601', 1180, 7001, 915001, 6, 3)"})
        db.exec(QString::fromUtf8(sql));
    carregaDemo(db, QStringLiteral("02_integracoes.sql"));
    // The post's document is read inside the transaction; on this in-memory database the
    // webhook module cannot open its connection, so that step fails (posts: FaturamentoWebhookTest).
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:9/api' WHERE ID_INTEGRACAO_API = 1"));
    ASSERT_TRUE(RecursoIntegracaoHabilitado(QStringLiteral("QuorvaneWebhooks"), QStringLiteral("Reclassificacao")));
    const QString antes = estado();
    TF_Faturamento& f = abreComCarga();
    ASSERT_TRUE(f.RomaneioPossuiReclassificacao(5150));
    marca(5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    QString erro;
    runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
        erro = e.sMensagemTecnica;
        e.close();
    });
    click(f, QStringLiteral("b_faturar"));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao comunicar com o WebHooks \r"))) << erro.toStdString();
    EXPECT_EQ(estado(), antes);
}

// Every step after the server's invoices fails in turn, with the slips' digitable
// lines printed on the DANFE and without them: nothing of the billing stays.
struct CasoFalha {
    const char* nome;
    bool linhasNoDanfe;
    enum Passo { LinhaDigitavel, Mdfe, Webhook } passo;
    const char* erro;
};

class FaturarFalha : public Faturar, public ::testing::WithParamInterface<CasoFalha> {
protected:
    // Load 5150 takes lots from an entry current account: billing it is reported to the partner.
    void reclassificacao() {
        for (const char* sql :
             {"INSERT INTO ZELTA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, DESCRICAO) VALUES (4, 'Produto Acabado')",
              "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_TIPO_ITEM_EFD) VALUES (7101, 'TRASEIRO "
              "BOVINO', 4)",
              "UPDATE ZELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 7101 WHERE SEQUENCIAL_PRODUTO = 7001",
              "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, "
              "CODIGO_ALMOXARIFADO, "
              "OPERACAO, QUANTIDADE, PESO) VALUES (915001, 7001, 3, 'E', 6, 1180)",
              "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
              "SEQUENCIAL_PRODUTO, "
              "SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE, CODIGO_ALMOXARIFADO) VALUES (915001, 81511, 'L0601', 1180, 7001, "
              "915001, 6, 3)"})
            db.exec(QString::fromUtf8(sql));
        carregaDemo(db, QStringLiteral("02_integracoes.sql"));
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:9/api' WHERE ID_INTEGRACAO_API = 1"));
    }
    // Digitable lines written anywhere: on the titles or on the NF-e rows.
    QString linhas() {
        return db.value(QStringLiteral(
                            "SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE LINHA_DIGITAVEL_BOLETO IS NOT NULL"))
                   .toString() +
               u'|' +
               db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE LINHA_DIGITAVEL IS NOT NULL"))
                   .toString();
    }
};

TEST_P(FaturarFalha, LeavesNothingBilled) {
    const CasoFalha& c = GetParam();
    if (c.linhasNoDanfe) {
        carregaDemo(db, QStringLiteral("21_boletos.sql"));
        parametros({{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 1}});
    }
    QStringList linhasChamadas;
    // The later steps run and succeed unless they are the one failing.
    transportadoraPropria();
    reclassificacao();
    switch (c.passo) {
    case CasoFalha::LinhaDigitavel:
        substitui("ZELTA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL", &linhasChamadas, QString::fromUtf8(c.erro));
        break;
    case CasoFalha::Mdfe:
        substitui("ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", nullptr, QString::fromUtf8(c.erro));
        break;
    case CasoFalha::Webhook:
        // This fixture's database lives in memory: the webhook module cannot open its connection.
        break;
    }
    const QString antes = estado();
    const QString linhasAntes = linhas();
    TF_Faturamento& f = abreComCarga();
    ASSERT_TRUE(f.RomaneioPossuiReclassificacao(5150));
    marca(5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    QString erro;
    runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
        erro = e.sMensagemTecnica;
        e.close();
    });
    click(f, QStringLiteral("b_faturar"));
    dialogs.verify();
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
    if (c.passo == CasoFalha::LinhaDigitavel) {
        EXPECT_EQ(linhasChamadas.size(), 1) << "the lines' step ran";
    }
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(linhas(), linhasAntes);
}

INSTANTIATE_TEST_SUITE_P(
    Passos, FaturarFalha,
    ::testing::Values(CasoFalha{"LinhasDigitaveis", true, CasoFalha::LinhaDigitavel, "Carteira sem linha digitável"},
                      CasoFalha{"MdfeComLinhas", true, CasoFalha::Mdfe, "Percurso do MDF-e não cadastrado"},
                      CasoFalha{"MdfeSemLinhas", false, CasoFalha::Mdfe, "Percurso do MDF-e não cadastrado"},
                      CasoFalha{"WebhookComLinhas", true, CasoFalha::Webhook, "Erro ao comunicar com o WebHooks \r"},
                      CasoFalha{"WebhookSemLinhas", false, CasoFalha::Webhook, "Erro ao comunicar com o WebHooks \r"}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- A load billed meanwhile -------------------------------------------------------------------

// The list was read before another clerk billed 5150: "&Faturar" reads the load
// again inside its transaction and refuses; nothing is written, and the list is
// read again.
TEST_F(Faturar, ALoadBilledSinceTheListWasReadIsRefusedAndNothingIsWritten) {
    TF_Faturamento& f = abreComCarga();
    marca(5150);
    db.exec(QStringLiteral("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5150); END;"));
    const QString antes = estado();
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    dialogs
        .expect(QStringLiteral("ATENÇÃO! O Romaneio 5150 já foi faturado por outro usuário. A lista de romaneios será "
                               "atualizada."))
        .type(ui::mtWarning);
    click(f, QStringLiteral("b_faturar"));
    dialogs.verify();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(situacaoCarga(5150), QStringLiteral("F")) << "the list shows the load billed";
}

// The server refuses a second billing of one load, whoever calls it.
TEST_F(Faturar, TheServerRefusesToBillALoadTwice) {
    db.exec(QStringLiteral("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5150); END;"));
    const QString antes = estado();
    try {
        db.exec(QStringLiteral("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5150); END;"));
        ADD_FAILURE() << "billed twice";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Romaneio 5150 já faturado."))) << e.message().toStdString();
    }
    EXPECT_EQ(estado(), antes);
}

// --- Branches --------------------------------------------------------------------------------

struct CasoRamo {
    const char* nome;
    const char* ramo;
    QStringList (*esperado)(const QString& hoje);
};

class FaturarRamo : public Faturar, public ::testing::WithParamInterface<CasoRamo> {};

TEST_P(FaturarRamo, CallsTheServerForTheLoadOrForEachOfItsLoadsWithTheDay) {
    const CasoRamo& c = GetParam();
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("R"), QString::fromLatin1(c.ramo)}}));
    // A child load travels with 5150.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_ROMANEIO_MESTRE) "
                           "VALUES (5151, 10, TRUNC(SYSDATE), 5150)"));
    QStringList faturamentos, mdfes;
    substitui("ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO", &faturamentos);
    substitui("ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", &mdfes);
    transportadoraPropria();
    TF_Faturamento& f = abreComCarga();
    marca(5150);
    confirmaEConclui();
    click(f, QStringLiteral("b_faturar"));
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(faturamentos, c.esperado(hoje));
    EXPECT_EQ(mdfes.size(), faturamentos.size());
}

INSTANTIATE_TEST_SUITE_P(
    Ramos, FaturarRamo,
    ::testing::Values(
        CasoRamo{"Frigorifico", "FRIG",
                 [](const QString& hoje) { return QStringList{QStringLiteral("5150,") + hoje, QStringLiteral("5151,") + hoje}; }},
        CasoRamo{"Outros", "OUTR", [](const QString&) { return QStringList{QStringLiteral("5150")}; }}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Digitable lines ---------------------------------------------------------------------------

TEST_F(Faturar, AnAccountWithOwnRemittanceGeneratesNoDigitableLines) {
    parametros({{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 1}});
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE = 10401"));
    QStringList linhas;
    substitui("ZELTA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL", &linhas);
    TF_Faturamento& f = abreComCarga();
    marca(5150);
    confirmaEConclui();
    click(f, QStringLiteral("b_faturar"));
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5150")).toInt(), 2);
}

// --- Renumbering -----------------------------------------------------------------------------

TEST_F(Faturar, TitlesOfIcmsPaidInAdvanceAreRenumberedWithTheirPrefix) {
    TF_Faturamento& f = abreComCarga();
    // The server marks the at-sight title as the ICMS-ST paid in advance and numbers it without
    // a "-": the whole old number then follows the invoice's (the column holds 20 characters).
    Routine r = *db.routines().find(QStringLiteral("ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO"));
    auto original = r.body;
    r.body = [original](RoutineCall& call) -> QVariant {
        original(call);
        db::Params p;
        call.connection.execute(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER T SET VALOR_ICMSST_ANTECIPADO = VALOR, "
                                               "NUMERO_TITULO = 'A' WHERE CODIGO_CLIENTE = 2003 AND SEQUENCIAL_NOTA_SAIDA IN "
                                               "(SELECT SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5150)"),
                                p);
        return QVariant();
    };
    db.routines().add(r);
    marca(5150);
    confirmaEConclui();
    click(f, QStringLiteral("b_faturar"));
    const QString nota = db.value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 8151")).toString();
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = 2003 "
                                      "AND VALOR_ICMSST_ANTECIPADO IS NOT NULL")).toString(),
              QStringLiteral("ICMS Antecipado / ") + nota + QStringLiteral("A"));
}

TEST_F(Faturar, TestEnvironmentKeepsTheServersTitleNumbers) {
    parametros({{QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"), 2}});
    TF_Faturamento& f = abreComCarga();
    Routine r = *db.routines().find(QStringLiteral("ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO"));
    auto original = r.body;
    r.body = [original](RoutineCall& call) -> QVariant {
        original(call);
        db::Params p;
        call.connection.execute(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'S' || NUMERO_TITULO"), p);
        return QVariant();
    };
    db.routines().add(r);
    marca(5150);
    confirmaEConclui();
    click(f, QStringLiteral("b_faturar"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO NOT LIKE 'S%'")).toInt(), 0);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The titles and the NF-e of load 5150 that carry a digitable line, as "titles|NF-e".
QString linhasDigitaveis5150(TestDatabase& db) {
    return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_MAT.NOTA_SAIDA N "
                                   " WHERE N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = 5150 "
                                   "   AND T.LINHA_DIGITAVEL_BOLETO IS NOT NULL"))
               .toString() +
           u'|' +
           db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL F, ZELTA_MAT.NOTA_SAIDA N "
                                   " WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.SEQUENCIAL_ROMANEIO = 5150 "
                                   "   AND F.LINHA_DIGITAVEL IS NOT NULL"))
               .toString();
}

TEST_F(Faturar, SlipsOnTheDanfeGiveEachTitleAndNfeItsDigitableLine) {
    carregaDemo(db, QStringLiteral("21_boletos.sql"));
    parametros({{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 1}});
    TF_Faturamento& f = abreComCarga();
    marca(5150);
    confirmaEConclui();
    click(f, QStringLiteral("b_faturar"));
    EXPECT_EQ(linhasDigitaveis5150(db), QStringLiteral("3|2")) << "titles|NF-e with their digitable line";
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE IN (7, 9)")).toInt(), 0);
}

// The clerk clicks another load while the billing's messages repaint (every
// pump): the window takes no input meanwhile, and even a cursor moved under it
// leaves the run on the load it was started on, slips and digitable lines included.
TEST_F(Faturar, AClickOnAnotherLoadDuringTheRunBillsTheLoadItWasStartedOn) {
    carregaDemo(db, QStringLiteral("21_boletos.sql"));
    parametros({{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 1}});
    // Load 5104, the one clicked, has no slips to make.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = NULL WHERE SEQUENCIAL_ROMANEIO = 5104"));
    TF_Faturamento& f = abreComCarga();
    marca(5150);
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5104));
    ASSERT_EQ(f.Q_Romaneio.fieldByName("QUANTIDADE_BOLETOS").asInteger(), 0);
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5150));
    int cliques = 0;
    bool aberta = false;
    QTimer clerk;
    clerk.setInterval(0);
    QObject::connect(&clerk, &QTimer::timeout, &f, [&] {
        if (!f.Q_Romaneio.active()) return;
        ++cliques;
        aberta = aberta || f.pgcPrincipal->isEnabled();
        // Where a click on load 5104's row puts the grid.
        f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5104);
    });
    const QString outrasNotas = QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO <> 5150");
    const int outrasAntes = db.value(outrasNotas).toInt();
    confirmaEConclui();
    clerk.start();
    click(f, QStringLiteral("b_faturar"));
    clerk.stop();
    EXPECT_GT(cliques, 0) << "the clicks arrived while the load was billed";
    EXPECT_FALSE(aberta) << "the pages take no click while the load is billed";
    EXPECT_TRUE(f.pgcPrincipal->isEnabled());
    EXPECT_EQ(linhasDigitaveis5150(db), QStringLiteral("3|2")) << "titles|NF-e with their digitable line";
    EXPECT_EQ(db.value(outrasNotas).toInt(), outrasAntes) << "no other load billed";
}

} // namespace
} // namespace zelta::test


namespace zelta::test {
namespace {

// A container load billed in advance takes the invoice chosen in its dialog;
// without one, billing stops with its error and nothing changes.
TEST_F(Faturar, AContainerLoadBilledInAdvanceTakesTheChosenInvoice) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, FATURAMENTO_ANTECIPADO) "
                           "VALUES (1, 8150, 'MSCU1234565', 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO) "
                           "VALUES (99101, 10, 'A', 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, "
                           "CODIGO_CLIENTE, DATA_EMISSAO, DATA_SAIDA, ORIGEM, ID_NOTA_FISCAL) "
                           "VALUES (99101, 10, 700, '1', 'I', 2001, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) - 3, 'A', 99101)"));
    TF_Faturamento& f = abreComCarga();
    marca(5150);
    runner.expectForm<TF_FaturamentoAntecipadoContainer>([](TF_FaturamentoAntecipadoContainer& d) {
        d.edNotaFiscal->setText(QStringLiteral("700"));
        d.edNotaFiscalExit();
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 99101);
        ui::performClick(d.B_Confirmar);
    });
    click(f, QStringLiteral("b_faturar"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 99101")).toInt(),
              5150);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 5150 AND SITUACAO = 'F'"))
                  .toInt(), 2);

    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'L' WHERE SEQUENCIAL_ROMANEIO = 5150"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 99101"));
    janela->ReabreRomaneios(5150);
    marca(5150);
    runner.expectForm<TF_FaturamentoAntecipadoContainer>([](TF_FaturamentoAntecipadoContainer& d) { ui::performClick(d.B_Confirmar); });
    dialogs.expect(QStringLiteral("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado.")).type(ui::mtError);
    click(f, QStringLiteral("b_faturar"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 5150 AND SITUACAO = 'F'"))
                  .toInt(), 0);
}

} // namespace
} // namespace zelta::test
