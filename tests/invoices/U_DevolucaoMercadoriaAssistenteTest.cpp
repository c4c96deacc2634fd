// The goods-return assistant: the way through the pages by kind of return,
// the reason and the rebate order, the type letters, the update of the
// returned order as one unit of work, the instruction presets, the payable
// title and cancelling.
#include "invoices/U_DevolucaoMercadoriaAssistente.h"
#include "invoices/U_DevolucaoDigitacaoPedido.h"
#include "invoices/U_DevolucaoExportacaoProdutosManual.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_Erro.h"
#include "platform/db/UpdateSQL.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Decimal.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataControls.h"
#include "receivables/U_DevolucaoMercadoria.h"
#include "frame/U_ZELTA.h"
#include "receivables/U_Instrucao_Titulo.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "shipping/U_ExportacaoProdutosExpedidos.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zelta::test {

namespace {

using core::Decimal;
using A = TF_DevolucaoMercadoriaAssistente;

// The demo's return of order 978101 of Açougue Boi Gordo
// (demo/78_devolucao_mercadoria.sql): part of the rump steak and of the flank
// came back; the reasons of demo/76_motivos_devolucao.sql (11 to 13 active,
// 13 a weight break) and the instruction presets of demo/66_instrucao_titulo.sql.
class AssistenteTest : public LibraryTest {
protected:
    AssistenteTest() = default;
    explicit AssistenteTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : LibraryTest(std::move(sessao)) {}
    void SetUp() override {
        LibraryTest::SetUp();
        carregaDemo(db, {"01_empresas.sql", "13_titulos_pagar.sql", "66_instrucao_titulo.sql", "76_motivos_devolucao.sql",
                         "78_devolucao_mercadoria.sql"});
        A::DefineItensDevolvidos(itens);
        itens.open();
        item(97811, "48.715", "1874.07", "38.47");
        item(97812, "15.12", "471.59", "31.19");
        d.CodigoCliente = 97801;
        d.CodigoEmpresa = 10;
        d.SequencialPedido = 978101;
        d.SequencialNotaSaida = 978101;
        d.CodigoFornecedor = 97801;
        d.ValorDevolucao = Decimal::parse(QStringLiteral("2345.66"));
        d.TotalDesconto = d.TotalDesconto2 = d.TotalGeral = d.ValorDevolucao;
        d.Itens = &itens;
        d.RemoveItem = [this] { itens.del(); };
        const auto parametro = [this](const char* coluna) {
            return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 10")
                                .arg(QLatin1String(coluna)));
        };
        d.CodigoInstrucaoParcial = parametro("CODIGO_INSTRUCAO_PARCIAL");
        d.CodigoInstrucaoIntegral = parametro("CODIGO_INSTRUCAO_INTEGRAL");
        d.ClassificacaoSemEnvio = parametro("CLASSIFICACAO_SEM_ENVIO");
        d.CodigoBonificacao = parametro("CODIGO_BONIFICACAO");
        d.DevolucaoOutraVendaSemEnvio = parametro("DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
        d.DevolucaoOutraVendaComEnvio = parametro("DEVOLUCAO_OUTRA_VENDA_C_ENVIO");
        F_DevolucaoMercadoria = &d;
    }
    void TearDown() override {
        if (a) a->free();
        F_DevolucaoMercadoria = nullptr;
        LibraryTest::TearDown();
    }

    void item(int produto, const char* quantidade, const char* desconto, const char* unitario) {
        itens.append();
        itens.fieldByName("SEQUENCIAL_PRODUTO").setAsInteger(produto);
        itens.fieldByName("QUANTIDADE").setAsDecimal(Decimal::parse(QString::fromLatin1(quantidade)));
        itens.fieldByName("DESCONTO").setAsDecimal(Decimal::parse(QString::fromLatin1(desconto)));
        itens.fieldByName("valor_unitario").setAsDecimal(Decimal::parse(QString::fromLatin1(unitario)));
        itens.fieldByName("TIPO_UNIDADE_MEDIDA").setAsString(QStringLiteral("P"));
        itens.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").setAsString(QStringLiteral("KG"));
        itens.fieldByName("QUANTIDADE_FATURAMENTO").setAsDecimal(Decimal::parse(QString::fromLatin1(quantidade)));
        itens.fieldByName("VALOR_UNITARIO_FATURAMENTO").setAsDecimal(Decimal::parse(QString::fromLatin1(unitario)));
        itens.post();
    }
    // The assistant shown on a return of `tipo` (0..8).
    void abre(int tipo, int extensao = 0, bool quebraPeso = false) {
        if (a) a->free();
        d.TipoDevolucao = tipo;
        d.ParcialIntegral = extensao;
        d.Classificacao = quebraPeso;
        a = new A(nullptr);
        showActive(*a);
    }
    void motivo(int codigo) {
        a->E_Motivo->setText(QString::number(codigo));
        a->E_MotivoExit();
    }
    // Reason 11 and on to the update page.
    void ateAtualizacao(int tipo, int extensao = 0, bool quebraPeso = false) {
        abre(tipo, extensao, quebraPeso);
        motivo(11);
        a->paginas[6].avancar->click();
    }
    void atualiza() {
        dialogs.expect(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
        dialogs.expect(QStringLiteral("Processamento Concluído!"), ui::mrOk);
        a->B_AtualizaPedido->click();
        dialogs.verify();
    }
    QString linha(const QString& sql) { return render(db.rows(sql)); }
    // On to the re-billing order page of an integral re-billing return.
    void atePedido() {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 10 FROM DUAL WHERE NOT EXISTS "
                               "(SELECT 1 FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 10)"));
        ateAtualizacao(1, 1);
        atualiza();
        a->paginas[0].avancar->click();
        ASSERT_EQ(a->PaginaAtual(), 4);
    }
    // The clerk's header of the re-billing order, then "&Adiciona Itens".
    void digitaCabecalho(TF_DevolucaoDigitacaoPedido& e) {
        db::Query& q = a->Q_Pedido();
        q.fieldByName("CODIGO_REPRESENTANTE").setValue(9781);
        q.fieldByName("CODIGO_CLIENTE").setValue(97801);
        q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(9781);
        q.fieldByName("NUMERO_TABELA").setValue(978);
        q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").setValue(QStringLiteral("28D"));
        q.fieldByName("ID_ESPECIE_COBRANCA").setValue(66);
        EXPECT_TRUE(e.DBEdit_RepresentanteExit());
        EXPECT_TRUE(e.DBEdit_ClienteExit());
        click(e, QStringLiteral("B_AdicionaItens"));
    }
    // From the order page: the re-billing order typed and saved, on to the export page.
    void ateExportacao() {
        runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
            digitaCabecalho(e);
            click(e, QStringLiteral("B_Grava"));
        });
        a->B_GerarPedido->click();
        runner.verify();
        a->paginas[4].avancar->click();
        ASSERT_EQ(a->PaginaAtual(), 8);
    }
    int contagem(const char* tabela) {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }
    // Everything the assistant may store: returns, re-billing links, orders and
    // their items, loads, occurrences, instructions, and the returned order's items.
    QString estado() {
        QStringList partes;
        for (const char* t : {"ZELTA_VEN.DEVOLUCAO_PEDIDO", "ZELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO", "ZELTA_VEN.PEDIDO",
                              "ZELTA_VEN.ITEM_PEDIDO", "ZELTA_VEN.ROMANEIO", "ZELTA_VEN.OCORRENCIA_PEDIDO",
                              "ZELTA_FIN.INSTRUCAO_TITULO", "ZELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"})
            partes << QStringLiteral("%1=%2").arg(QLatin1String(t)).arg(contagem(t));
        partes << linha(
            QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA, DESCONTO, "
                           "CODIGO_MOTIVO_DEVOLUCAO_VENDA, TIPO_DEVOLUCAO, ID_DEVOLUCAO_PEDIDO "
                           "FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 978101 ORDER BY 1"));
        return partes.join(u'\n');
    }
    // "Exportação dos Produtos Expedidos" of an integral re-billing, "Yes" to both questions.
    void exporta(const QString& falha = {}) {
        dialogs.expect(QStringLiteral("Deseja exportar todas as caixas do pedido origem (978101) para o pedido destino "
                                      "(%1) gerado?")
                           .arg(qlonglong(a->pedido())),
                       ui::mrYes);
        dialogs.expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
                                      "origem/destino ?"),
                       ui::mrYes);
        if (!falha.isEmpty())
            runner.expectForm<TF_Erro>([falha](TF_Erro& e) {
                EXPECT_TRUE(e.Memo1->toPlainText().contains(falha)) << e.Memo1->toPlainText().toStdString();
                click(e, QStringLiteral("SpeedButton1"));
            });
        a->B_ExportacaoProdutos->click();
        dialogs.verify();
        runner.verify();
    }
    // Each box with the order and product of the item holding it.
    QString caixas() {
        return linha(
            QStringLiteral("SELECT L.NUMERO_CAIXA, I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO"
                           "  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.ITEM_PEDIDO I"
                           " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
                           "   AND L.ID_ITEM_PEDIDO_LOTE BETWEEN 97810101 AND 97810299"
                           " ORDER BY L.NUMERO_CAIXA"));
    }
    void cancela(int pagina) {
        dialogs.expect(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                       ui::mrYes);
        a->paginas[pagina].cancelar->click();
        dialogs.verify();
    }

    db::MemDataset itens;
    TF_DevolucaoMercadoria d;
    A* a = nullptr;
};

// Two clerks on one database: the second takes back what the first already returned.
class AssistenteDuasEstacoes : private ArquivoCompartilhado, public AssistenteTest {
protected:
    AssistenteDuasEstacoes() : AssistenteTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("DEVOLUCAO2"), 102);
};

} // namespace

// The other clerk's return left only 6,85 kg of flank to return: the second
// item is refused, and the rump steak written just before it is undone with the return.
TEST_F(AssistenteDuasEstacoes, AReturnRefusedAfterAnotherClerksReturnLeavesNothingHalfWritten) {
    outro->execute(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = 220 "
                                  "WHERE SEQUENCIAL_ITEM_PEDIDO = 9781012"));
    ateAtualizacao(0);
    const int antes = contagem("ZELTA_VEN.DEVOLUCAO_PEDIDO");
    dialogs.expect(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.expectMatch(QStringLiteral("nada foi gravado.*97812"), ui::mrOk);
    a->B_AtualizaPedido->click();
    dialogs.verify();
    EXPECT_EQ(contagem("ZELTA_VEN.DEVOLUCAO_PEDIDO"), antes);
    EXPECT_EQ(linha(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA FROM ZELTA_VEN.ITEM_PEDIDO "
                                   "WHERE SEQUENCIAL_ITEM_PEDIDO IN (9781011, 9781012) ORDER BY 1")),
              QStringLiteral("9781011|NULL;9781012|220"));
    EXPECT_EQ(d.IdDevolucaoPedido, 0);
}

// Between the update and the cancel another clerk returned more of the flank:
// the cancel takes off only what this return added.
TEST_F(AssistenteDuasEstacoes, CancelTakesOffOnlyWhatThisReturnAdded) {
    ateAtualizacao(0);
    atualiza();
    const double devolucao = d.IdDevolucaoPedido;
    ASSERT_NE(devolucao, 0);
    outro->execute(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = QUANTIDADE_DEVOLVIDA + 2.37 "
                       "WHERE SEQUENCIAL_ITEM_PEDIDO = 9781012"));
    dialogs.expect(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                   ui::mrYes);
    a->paginas[0].cancelar->click();
    dialogs.verify();
    EXPECT_EQ(linha(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA FROM ZELTA_VEN.ITEM_PEDIDO "
                                   "WHERE SEQUENCIAL_ITEM_PEDIDO IN (9781011, 9781012) ORDER BY 1")),
              QStringLiteral("9781011|NULL;9781012|2.37"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = %1")
                           .arg(qlonglong(devolucao)))
                  .toInt(),
              0);
}

TEST(AssistenteTipos, EachKindTakesItsLetterAndTheWeightBreakMakesItQ) {
    const char* letras[] = {"D", "R", "D", "B", "B", "D", "D", "D", "O"};
    for (int tipo = 0; tipo <= 8; ++tipo) {
        EXPECT_EQ(A::TipoDevolucaoDoTipo(tipo, false), QString::fromLatin1(letras[tipo])) << tipo;
        EXPECT_EQ(A::TipoDevolucaoDoTipo(tipo, true), QStringLiteral("Q")) << tipo;
    }
}

// Where each kind starts, and where the reason page leads.
TEST_F(AssistenteTest, EachKindStartsOnItsPageAndTheReasonLeadsOnByKind) {
    const struct {
        int tipo, inicio, depoisMotivo;
    } casos[] = {{0, 6, 0}, {1, 6, 0}, {2, 5, 5}, {3, 6, 0}, {4, 6, 0}, {5, 6, 6}, {6, 6, 0}, {7, 6, 0}, {8, 6, 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        d.AssistenteMostrado = 0;
        abre(c.tipo);
        EXPECT_EQ(a->PaginaAtual(), c.inicio);
        EXPECT_EQ(d.AssistenteMostrado, 1);
        if (c.tipo == 2) {
            // An instruction and "&Concluir" are all a kind 2 return offers.
            EXPECT_FALSE(a->paginas[5].voltar->isEnabled());
            EXPECT_EQ(a->paginas[5].avancar->text(), QStringLiteral("&Concluir"));
            EXPECT_FALSE(a->paginas[5].avancar->isEnabled());
            continue;
        }
        EXPECT_FALSE(a->paginas[6].avancar->isEnabled());
        motivo(12);
        a->paginas[6].avancar->click();
        EXPECT_EQ(a->PaginaAtual(), c.depoisMotivo);
        if (c.depoisMotivo == 0) {
            EXPECT_TRUE(a->paginas[0].voltar->isEnabled());
            EXPECT_FALSE(a->paginas[0].avancar->isEnabled());
        }
    }
}

TEST_F(AssistenteTest, AReasonIsRequiredAndMustExist) {
    abre(0);
    EXPECT_TRUE(salvaArtefato(*a, QStringLiteral("TF_DevolucaoMercadoriaAssistente_Motivo.png")));
    for (const char* texto : {"0", ""}) {
        dialogs.expect(QStringLiteral("É necessário informar o motivo da Devolução! "), ui::mrOk)
            .type(ui::mtInformation);
        a->E_Motivo->setText(QString::fromLatin1(texto));
        a->E_MotivoExit();
        dialogs.verify();
        EXPECT_FALSE(a->paginas[6].avancar->isEnabled()) << texto;
    }
    dialogs.expect(QStringLiteral("Motivo de devolução não cadastrado!"), ui::mrOk);
    motivo(4711);
    dialogs.verify();
    EXPECT_FALSE(a->paginas[6].avancar->isEnabled());
    motivo(13);
    EXPECT_EQ(a->L_Motivo->text(), QStringLiteral("Quebra de peso no transporte"));
    EXPECT_TRUE(a->paginas[6].avancar->isEnabled());

    // The search lists every reason and puts the chosen code into the field.
    runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& f) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(f);
        EXPECT_GE(p.Query.recordCount(), 4);
        ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 12));
        click(f, QStringLiteral("B_OK"));
    });
    a->B_PesquisaMotivo->click();
    runner.verify();
    EXPECT_EQ(a->E_Motivo->text(), QStringLiteral("12"));
    EXPECT_FALSE(a->L_Motivo->text().isEmpty());
}

// Only an order of the same customer and agent with an open title takes the rebate.
TEST_F(AssistenteTest, TheRebateOrderMustBeAnotherOpenOrderOfTheCustomerAndAgent) {
    abre(8);
    motivo(11);
    a->paginas[6].avancar->click();
    ASSERT_EQ(a->PaginaAtual(), 10);
    const struct {
        int pedido;
        bool aceito;
    } casos[] = {{978103, false}, {978104, false}, {978105, false}, {978101, false}, {978102, true}};
    for (const auto& c : casos) {
        a->E_PedidoAbatimento->setText(QString::number(c.pedido));
        a->E_PedidoAbatimentoExit();
        EXPECT_EQ(a->paginas[10].avancar->isEnabled(), c.aceito) << c.pedido;
        EXPECT_EQ(a->sequencial_pedido_abatimento, c.aceito ? double(c.pedido) : 0.0) << c.pedido;
    }
    // The search offers the accepted order and 978106, whose title is still open.
    runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& f) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(f);
        EXPECT_EQ(p.Query.recordCount(), 2);
        ASSERT_TRUE(p.Query.locate(QStringLiteral("Pedido"), 978102));
        click(f, QStringLiteral("B_OK"));
    });
    a->B_PesquisaPedido->click();
    runner.verify();
    EXPECT_EQ(a->E_PedidoAbatimento->text(), QStringLiteral("978102"));
    a->paginas[10].avancar->click();
    EXPECT_EQ(a->PaginaAtual(), 0);

    atualiza();
    EXPECT_EQ(linha(QStringLiteral("SELECT TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO FROM ZELTA_VEN.DEVOLUCAO_PEDIDO "
                                   "WHERE SEQUENCIAL_PEDIDO = 978101")),
              QStringLiteral("O|978102"));
    // The rebate's instruction lists the other order's title.
    a->paginas[0].avancar->click();
    ASSERT_EQ(a->PaginaAtual(), 5);
    runner.expectForm<TF_Instrucao_Titulo>([](TF_Instrucao_Titulo& f) {
        EXPECT_EQ(f.Edit_Instrucao->text(), QStringLiteral("27"));
        ASSERT_EQ(f.Q_Titulo.recordCount(), 1);
        EXPECT_EQ(f.Q_Titulo.fieldByName("Chave").asInteger(), 978121);
        f.close();
    });
    a->B_Instrucao5->click();
    runner.verify();
    EXPECT_TRUE(a->paginas[5].avancar->isEnabled());
}

// The return record and the returned quantities, written together.
TEST_F(AssistenteTest, TheUpdateRecordsTheReturnAndEachReturnedItem) {
    ateAtualizacao(0, 0, true);
    EXPECT_TRUE(salvaArtefato(*a, QStringLiteral("TF_DevolucaoMercadoriaAssistente_Atualizacao.png")));
    atualiza();
    EXPECT_TRUE(a->atualiza_item);
    EXPECT_FALSE(a->B_AtualizaPedido->isEnabled());
    EXPECT_FALSE(a->paginas[0].voltar->isEnabled());
    EXPECT_TRUE(a->paginas[0].avancar->isEnabled());
    ASSERT_GT(d.IdDevolucaoPedido, 0);
    EXPECT_EQ(linha(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, "
                                   "TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO, USUARIO FROM ZELTA_VEN.DEVOLUCAO_PEDIDO "
                                   "WHERE ID_DEVOLUCAO_PEDIDO = %1")
                        .arg(qlonglong(d.IdDevolucaoPedido))),
              QStringLiteral("978101|978101|11|Q|NULL|OPERADOR"));
    EXPECT_EQ(linha(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA, DESCONTO, TIPO_DEVOLUCAO, "
                                   "CODIGO_MOTIVO_DEVOLUCAO_VENDA FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                                   "978101 ORDER BY 1")),
              QStringLiteral("9781011|48.715|1874.07|Q|11;9781012|15.12|471.59|Q|11;9781013|NULL|NULL|NULL|NULL"));
}

// An item the server refuses undoes the whole update, and the clerk is told.
TEST_F(AssistenteTest, AFailingItemUpdateLeavesNoReturnAndSaysSo) {
    item(97813, "400", "9853.00", "24.63"); // more than the 300,42 kg sold
    ateAtualizacao(0);
    const int antes = contagem("ZELTA_VEN.DEVOLUCAO_PEDIDO");
    dialogs.expect(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.expectMatch(QStringLiteral("^Não foi possível atualizar o pedido devolvido; nada foi gravado\\.\\n.*"
                                       "Quantidade devolvida do produto 97813"),
                        ui::mrOk)
        .type(ui::mtError);
    a->B_AtualizaPedido->click();
    dialogs.verify();
    EXPECT_EQ(contagem("ZELTA_VEN.DEVOLUCAO_PEDIDO"), antes);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 978101 "
                                      "AND QUANTIDADE_DEVOLVIDA IS NOT NULL"))
                  .toInt(),
              0);
    EXPECT_EQ(d.IdDevolucaoPedido, 0);
    EXPECT_FALSE(a->atualiza_item);
    EXPECT_TRUE(a->B_AtualizaPedido->isEnabled());
    EXPECT_TRUE(a->paginas[0].voltar->isEnabled());
    EXPECT_FALSE(a->paginas[0].avancar->isEnabled());

    // Without the offending item the same update goes through.
    itens.last();
    itens.del();
    atualiza();
    EXPECT_EQ(contagem("ZELTA_VEN.DEVOLUCAO_PEDIDO"), antes + 1);
}

// The instruction each kind presets, from the company's parameters.
TEST_F(AssistenteTest, TheInstructionIsPresetByKindExtentAndWeightBreak) {
    const struct {
        int tipo, extensao;
        bool quebra;
        const char* instrucao;
        const char* descricao;
    } casos[] = {{0, 0, false, "25", "Abatimento devolução parcial"},
                 {0, 0, true, "29", "Classificação da devolução"},
                 {3, 0, false, "21", "Conceder abatimento"},
                 {6, 0, false, "29", "Classificação da devolução"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ateAtualizacao(c.tipo, c.extensao, c.quebra);
        atualiza();
        a->paginas[0].avancar->click();
        QPushButton* instrucao = c.tipo == 6 ? a->B_Instrucao9 : a->B_Instrucao1;
        const int pagina = c.tipo == 6 ? 9 : 1;
        ASSERT_EQ(a->PaginaAtual(), pagina);
        EXPECT_FALSE(a->paginas[pagina].avancar->isEnabled() && pagina == 1);
        runner.expectForm<TF_Instrucao_Titulo>([&](TF_Instrucao_Titulo& f) {
            EXPECT_EQ(f.Edit_Instrucao->text(), QString::fromLatin1(c.instrucao));
            EXPECT_EQ(f.Lb_Instrucao->text(), QString::fromUtf8(c.descricao));
            EXPECT_FALSE(f.ComboBox1->isEnabled());
            EXPECT_FALSE(f.b_seleciona->isEnabled());
            // The returned order's two open instalments.
            EXPECT_EQ(f.Q_Titulo.recordCount(), 2);
            f.close();
        });
        instrucao->click();
        runner.verify();
        EXPECT_FALSE(a->paginas[pagina].voltar->isEnabled());
        EXPECT_TRUE(a->paginas[pagina].avancar->isEnabled());
        if (c.tipo == 6) {
            EXPECT_FALSE(a->B_TituloPagar->isEnabled());
        }
        a->paginas[pagina].avancar->click();
        EXPECT_TRUE(d.Concluido);
        d.Concluido = false;
    }
}

// A bonus return of an order billed as a bonus ends on the update page.
TEST_F(AssistenteTest, ABonusReturnOfABonusOrderConcludesAtOnce) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 9782 WHERE SEQUENCIAL_PEDIDO = 978101"));
    ateAtualizacao(4);
    atualiza();
    a->paginas[0].avancar->click();
    EXPECT_TRUE(d.Concluido);
    EXPECT_FALSE(a->isVisible());
    // On a sale the bonus return goes on to its instruction, then to the receivable title.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 9781 WHERE SEQUENCIAL_PEDIDO = 978101"));
    d.Concluido = false;
    ateAtualizacao(4);
    atualiza();
    a->paginas[0].avancar->click();
    EXPECT_EQ(a->PaginaAtual(), 1);
    EXPECT_EQ(a->paginas[1].avancar->text(), QStringLiteral("&Avançar >"));
    EXPECT_FALSE(d.Concluido);
}

// A bonus return on a sale: its instruction, then a receivable title entered
// as part of the return, whose window leaves without asking.
TEST_F(AssistenteTest, ABonusReturnLaunchesAReceivableTitleOfTheReturn) {
    ateAtualizacao(4);
    atualiza();
    a->paginas[0].avancar->click();
    ASSERT_EQ(a->PaginaAtual(), 1);
    EXPECT_FALSE(a->paginas[1].avancar->isEnabled());
    runner.expectForm<TF_Instrucao_Titulo>([](TF_Instrucao_Titulo& f) {
        EXPECT_EQ(f.Edit_Instrucao->text(), QStringLiteral("21"));
        f.close();
    });
    a->B_Instrucao1->click();
    runner.verify();
    a->paginas[1].avancar->click();
    ASSERT_EQ(a->PaginaAtual(), 7);
    EXPECT_FALSE(a->paginas[7].avancar->isEnabled());
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& f) {
        EXPECT_TRUE(d.TituloDevolucao);
        EXPECT_EQ(f.MainTable->state(), db::State::Insert);
        click(f, QStringLiteral("B_Sair"));
        EXPECT_FALSE(f.isVisible());
    });
    a->B_TituloReceber->click();
    runner.verify();
    EXPECT_FALSE(d.TituloDevolucao);
    EXPECT_TRUE(a->paginas[7].avancar->isEnabled());
    a->paginas[7].avancar->click();
    EXPECT_TRUE(d.Concluido);
}

// Kind 7: the payable title window closed without saving leaves no link and the buttons free.
TEST_F(AssistenteTest, APayableTitleWindowClosedWithoutSavingWritesNothing) {
    ateAtualizacao(7);
    atualiza();
    const int titulos = contagem("ZELTA_FIN.TITULO_PAGAR");
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        db::DataSet& t = *f.MainTable;
        EXPECT_EQ(t.fieldByName("CODIGO_FORNECEDOR").asInteger(), 97801);
        EXPECT_EQ(t.fieldByName("VALOR").asDecimal(), Decimal::parse(QStringLiteral("2345.66")));
        EXPECT_EQ(t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString(),
                  QStringLiteral("AÇOUGUE BOI GORDO COMÉRCIO DE CARNES LTDA"));
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(f, QStringLiteral("B_Sair"));
    });
    a->paginas[0].avancar->click();
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(a->gerou_titulo, 0);
    EXPECT_EQ(contagem("ZELTA_VEN.DEVOLUCAO_PEDIDO_PAGAR"), 0);
    EXPECT_EQ(contagem("ZELTA_FIN.TITULO_PAGAR"), titulos);
    EXPECT_EQ(a->paginas[0].avancar->text(), QStringLiteral("&Avançar"));
    EXPECT_TRUE(a->paginas[0].voltar->isEnabled());
    EXPECT_TRUE(a->paginas[0].cancelar->isEnabled());
    EXPECT_FALSE(d.Concluido);
}

// Cancelling asks first, empties the returned items and leaves the return unconcluded.
TEST_F(AssistenteTest, CancellingAsksEmptiesTheItemsAndDoesNotConclude) {
    ateAtualizacao(0);
    dialogs.expect(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                   ui::mrNo)
        .type(ui::mtWarning);
    a->paginas[0].cancelar->click();
    dialogs.verify();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(itens.recordCount(), 2);
    dialogs.expect(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                   ui::mrYes);
    d.Concluido = true;
    a->paginas[0].cancelar->click();
    dialogs.verify();
    EXPECT_EQ(itens.recordCount(), 0);
    EXPECT_FALSE(d.Concluido);
    EXPECT_FALSE(a->isVisible());
    // The reason page cancels without asking.
    item(97811, "1", "38.47", "38.47");
    abre(0);
    a->paginas[6].cancelar->click();
    EXPECT_EQ(itens.recordCount(), 0);
}

// Cancel undoes, in one go, what the assistant stored before it: after the
// update of the returned order, and after the re-billing order went out on
// its load, nothing of the return is left and the returned order's items are
// as they were (an earlier return of the rump steak stays).
TEST_F(AssistenteTest, CancelAfterEachStepLeavesNothingOfTheReturn) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = 12.5, DESCONTO = 4.85 "
                       "WHERE SEQUENCIAL_ITEM_PEDIDO = 9781011"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 10 FROM DUAL WHERE NOT EXISTS "
                       "(SELECT 1 FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 10)"));
    const QString antes = estado();

    // After the update of the returned order.
    ateAtualizacao(0);
    atualiza();
    ASSERT_NE(estado(), antes);
    cancela(0);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(d.IdDevolucaoPedido, 0);
    EXPECT_FALSE(a->isVisible());

    // After the re-billing order was typed, saved and put on its load.
    item(97811, "48.715", "1874.07", "38.47");
    item(97812, "15.12", "471.59", "31.19");
    atePedido();
    ateExportacao();
    ASSERT_NE(estado(), antes);
    cancela(8);
    EXPECT_EQ(estado(), antes);
    EXPECT_FALSE(d.Concluido);
}

// A payable title launched for the return belongs to payables now: Cancel says
// so and the assistant stays for "&Concluir".
TEST_F(AssistenteTest, CancelAfterAPayableTitleIsRefused) {
    ateAtualizacao(7);
    atualiza();
    a->gerou_titulo = 4711;
    const QString depois = estado();
    dialogs.expect(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                   ui::mrYes);
    dialogs.expect(
        QStringLiteral("Já existe título a pagar lançado para esta devolução; ela não pode mais ser "
                       "desfeita. Conclua o processo."));
    a->paginas[0].cancelar->click();
    dialogs.verify();
    EXPECT_EQ(estado(), depois);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(itens.recordCount(), 2);
}

// The re-billing kind: its order page, then the shipped-products page and the choice.
TEST_F(AssistenteTest, TheRebillingKindGoesToTheOrderAndExportPages) {
    atePedido();
    EXPECT_FALSE(a->paginas[4].avancar->isEnabled());
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_E'"));
    ateExportacao();
    EXPECT_TRUE(a->B_ExportacaoManual->isVisibleTo(a));
    EXPECT_TRUE(salvaArtefato(*a, QStringLiteral("TF_DevolucaoMercadoriaAssistente_Exportacao.png")));
    // The whole-order move asks first; the manual export works on the new order.
    dialogs.expect(QStringLiteral("Deseja exportar todas as caixas do pedido origem (978101) para o pedido destino "
                                  "(%1) gerado?")
                       .arg(qlonglong(a->pedido())),
                   ui::mrNo);
    a->B_ExportacaoProdutos->click();
    dialogs.verify();
    runner.expectForm<TF_DevolucaoExportacaoProdutosManual>([&](TF_DevolucaoExportacaoProdutosManual& m) {
        EXPECT_EQ(m.E_Pedido->text(), QString::number(qlonglong(a->pedido())));
        EXPECT_EQ(m.Q_Item_Pedido.recordCount(), 2);
        m.close();
    });
    a->B_ExportacaoManual->click();
    runner.verify();
    a->paginas[8].avancar->click();
    ASSERT_EQ(a->PaginaAtual(), 11);
    EXPECT_TRUE(a->RB_Instrucao->isChecked());
    a->paginas[11].avancar->click();
    EXPECT_EQ(a->PaginaAtual(), 1);
    EXPECT_EQ(a->paginas[1].avancar->text(), QStringLiteral("&Concluir"));
    a->paginas[1].voltar->click();
    EXPECT_EQ(a->PaginaAtual(), 11);
    a->paginas[11].voltar->click();
    EXPECT_EQ(a->PaginaAtual(), 8);
    a->paginas[8].voltar->click();
    EXPECT_EQ(a->PaginaAtual(), 4);
}

// An integral re-billing answered "Yes": every box of the billed order moves to
// the new order's item of its product in one unit, recorded in the label control;
// a move that fails half way leaves every box where it was and says why.
class ExportacaoIntegralTest : public AssistenteTest {
protected:
    void SetUp() override {
        AssistenteTest::SetUp();
        atePedido();
        ateExportacao();
    }
};

TEST_F(ExportacaoIntegralTest, EveryBoxOfTheReturnedOrderMovesToTheNewOrder) {
    const qlonglong novo = qlonglong(a->pedido());
    ASSERT_GT(novo, 0);
    exporta();
    EXPECT_EQ(caixas(), QStringLiteral("97811-0001|%1|97811;97811-0002|%1|97811;97812-0001|%1|97812").arg(novo));
    EXPECT_EQ(linha(QStringLiteral("SELECT NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO"
                                   "  FROM ZELTA_VEN.CONTROLE_ETIQUETA ORDER BY NUMERO_CAIXA")),
              QStringLiteral("97811-0001|978101|%1;97811-0002|978101|%1;97812-0001|978101|%1").arg(novo));
    // The new order's items count as shipped; the billed order's items keep what was billed.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 "
                                      "AND EXPEDIDO = 1").arg(novo)).toInt(), 2);
    EXPECT_EQ(linha(QStringLiteral("SELECT QUANTIDADE_EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 978101"
                                   " ORDER BY SEQUENCIAL_ITEM_PEDIDO")),
              QStringLiteral("21;15;12"));
}

TEST_F(ExportacaoIntegralTest, AMoveThatFailsHalfWayLeavesEveryBoxWhereItWas) {
    const QString antes = caixas();
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(db.engine().handle(),
                           "CREATE TRIGGER RECUSA_97812 BEFORE UPDATE ON \"ZELTA_VEN.ITEM_PEDIDO_LOTE\" "
                           "WHEN OLD.ID_ITEM_PEDIDO_LOTE = 97810201 "
                           "BEGIN SELECT RAISE(ABORT, 'ORA-20001: Caixa em inventario'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    exporta(QStringLiteral("Caixa em inventario"));
    EXPECT_EQ(caixas(), antes);
    EXPECT_EQ(contagem("ZELTA_VEN.CONTROLE_ETIQUETA"), 0);
}

// An integral re-billing taken as far as it goes before the clerk cancels:
// the boxes exported to the new order, the first instalment of the returned
// invoice settled in cash from the settlement window, and a receivable title
// typed for the return. A second clerk works on the same database.
class DesfazDevolucaoTest : public AssistenteDuasEstacoes {
protected:
    void SetUp() override {
        AssistenteDuasEstacoes::SetUp();
        carregaDemo(db, {"64_baixa_devolucao.sql"});
        d.CodigoCliente = 97801;
        d.SqlTitulosAbertos = SqlTitulosAbertosDevolucao();
        antes = tudo();
        atePedido();
        ateExportacao();
    }
    // The settlement window in return mode: the title settled "A Vista" for
    // the open value the window proposes (taken as a partial return: an
    // integral one settles with zeros). `meanwhile` runs while the window is open.
    void baixa(int titulo, const std::function<void()>& meanwhile = {}) {
        d.ParcialIntegral = 0;
        runner.expectForm<TF_Recebimento_Titulo>([&](TF_Recebimento_Titulo& f) {
            if (meanwhile) meanwhile();
            f.Edit3->setText(QStringLiteral("6401"));
            ASSERT_TRUE(f.Edit3Exit());
            ASSERT_TRUE(f.Q_Titulo_Aberto.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo));
            runner.expectForm<TF_Recebimento_Titulo_Banco_Detalhe>(
                [](TF_Recebimento_Titulo_Banco_Detalhe& b) { ASSERT_TRUE(click(b, QStringLiteral("B_Grava"))); });
            ASSERT_TRUE(click(f, QStringLiteral("b_baixar")));
            f.close();
        });
        a->B_BaixaTituloClick();
        runner.verify();
    }
    // "&Título a Receber": the clerk types the title of the return and saves it.
    void lancaTitulo() {
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& f) {
            db::DataSet& t = *f.MainTable;
            t.fieldByName("NUMERO_TITULO").setAsString(QStringLiteral("DV-97801"));
            t.fieldByName("CODIGO_CLIENTE").setAsInteger(97801);
            t.fieldByName("CODIGO_ESPECIE").setAsString(QStringLiteral("TIT"));
            t.fieldByName("VALOR").setAsDecimal(Decimal::parse(QStringLiteral("1874.07")));
            t.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate::currentDate().addDays(28), QTime()));
            click(f, QStringLiteral("B_Grava"));
        });
        a->B_TituloReceberClick();
        runner.verify();
    }
    qlonglong tituloLancado() {
        return db
            .value(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.TITULO_RECEBER "
                                  "WHERE NUMERO_TITULO = 'DV-97801'"))
            .toLongLong();
    }
    // Everything of the story: what the assistant stores, the boxes and their
    // labels, the customer's titles and every settlement of them.
    QString tudo() {
        return estado() + u'\n' + caixas() + u'\n' +
               linha(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.CONTROLE_ETIQUETA")) + u'\n' +
               linha(QStringLiteral(
                   "SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, NVL(VALOR_RECEBIDO, 0), DATA_BAIXA "
                   "FROM ZELTA_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = 97801 ORDER BY 1")) +
               u'\n' +
               linha(QStringLiteral(
                   "SELECT F.SEQUENCIAL_TITULO_RECEBER, F.VALOR_LIQUIDO FROM ZELTA_FIN.RECEBIMENTO_FATURA F, "
                   "ZELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = "
                   "F.SEQUENCIAL_TITULO_RECEBER AND T.CODIGO_CLIENTE = 97801 ORDER BY 1")) +
               u'\n' +
               linha(QStringLiteral("SELECT ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA, "
                                    "CODIGO_EMPRESA_ORIGEM FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO ORDER BY 1"));
    }
    void cancelaRecusado(const QString& motivo) {
        dialogs.expect(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                       ui::mrYes);
        dialogs.expectMatch(QStringLiteral("^Não foi possível desfazer a devolução; nada foi alterado\\.\n.*") +
                            motivo);
        a->paginas[8].cancelar->click();
        dialogs.verify();
    }
    QString antes;
};

TEST_F(DesfazDevolucaoTest, CancelTakesBackTheBoxesTheSettlementAndTheTypedTitle) {
    exporta();
    baixa(978111);
    lancaTitulo();
    ASSERT_NE(tituloLancado(), 0);
    ASSERT_EQ(linha(QStringLiteral(
                  "SELECT NVL(VALOR_RECEBIDO, 0), CASE WHEN DATA_BAIXA IS NULL THEN 'aberto' "
                  "ELSE 'baixado' END FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 978111")),
              QStringLiteral("15169.33|baixado"));
    ASSERT_NE(tudo(), antes);
    cancela(8);
    EXPECT_EQ(tudo().toStdString(), antes.toStdString());
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(d.TitulosLancados.isEmpty());
}

// While the assistant's settlement window is open another clerk settles the
// customer's second instalment: the cancel takes back the assistant's own
// settlement only; the other clerk's stays, and so does his title's state.
TEST_F(DesfazDevolucaoTest, CancelTakesBackItsOwnSettlementNotAnotherClerksOfTheSameCustomer) {
    exporta();
    baixa(978111, [&] {
        outro->execute(QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, "
                                      "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                                      "VALUES (9203002, 978112, 6401, 3011.47, 3011.47, TRUNC(SYSDATE))"));
    });
    const QString titulos = QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER, NVL(VALOR_RECEBIDO, 0) FROM ZELTA_FIN.TITULO_RECEBER "
        " WHERE SEQUENCIAL_TITULO_RECEBER IN (978111, 978112) ORDER BY 1");
    ASSERT_EQ(linha(titulos), QStringLiteral("978111|15169.33;978112|3011.47"));
    cancela(8);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(linha(QStringLiteral("SELECT F.SEQUENCIAL_RECEBIMENTO_FATURA, F.SEQUENCIAL_TITULO_RECEBER, F.VALOR_LIQUIDO "
                                   "FROM ZELTA_FIN.RECEBIMENTO_FATURA F, ZELTA_FIN.TITULO_RECEBER T "
                                   "WHERE T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER "
                                   "AND T.CODIGO_CLIENTE = 97801 ORDER BY 1")),
              QStringLiteral("9203002|978112|3011.47"));
    EXPECT_EQ(linha(titulos), QStringLiteral("978111|0;978112|3011.47"));
}

// The export deletes the returned order's reception consistency of the boxes
// it moves and records them under the re-billing order (the same category
// keeps it); the cancel puts the first back as they were and takes the second.
TEST_F(DesfazDevolucaoTest, CancelPutsBackTheReceptionConsistencyTheExportDeleted) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET GERA_CONSISTENCIA_ENTRADA = 1 "
                           "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = (SELECT SEQUENCIAL_CATEGORIA_PEDIDO "
                           "FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 978101)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, "
                           "SEQUENCIAL_PEDIDO, NUMERO_CAIXA, CODIGO_EMPRESA_ORIGEM) "
                           "SELECT L.ID_ITEM_PEDIDO_LOTE + 7, 978101, L.NUMERO_CAIXA, 10 "
                           "  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.ITEM_PEDIDO I "
                           " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = 978101"));
    const QString contagemConsistencia =
        QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = 978101");
    ASSERT_NE(linha(contagemConsistencia), QStringLiteral("0"));
    const QString consistencia = QStringLiteral(
        "SELECT ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA, CODIGO_EMPRESA_ORIGEM, "
        "ID_ITEM_RECEPCAO_PRODUTO FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO ORDER BY 1");
    const QString inicio = linha(consistencia);
    exporta();
    ASSERT_EQ(linha(contagemConsistencia), QStringLiteral("0")) << "the export deletes them";
    ASSERT_NE(linha(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = %1")
                        .arg(qlonglong(a->pedido()))),
              QStringLiteral("0"))
        << "and records the boxes under the re-billing order";
    cancela(8);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(linha(consistencia), inicio);
}

// A title the return typed that another clerk received meanwhile is his now:
// the cancel says so and changes nothing, neither the boxes nor the settlement.
TEST_F(DesfazDevolucaoTest, ATypedTitleReceivedByAnotherClerkRefusesTheCancel) {
    exporta();
    baixa(978111);
    lancaTitulo();
    const qlonglong titulo = tituloLancado();
    ASSERT_NE(titulo, 0);
    outro->execute(QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, "
                                  "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                                  "VALUES (9203001, %1, 6401, 500.13, 500.13, TRUNC(SYSDATE))")
                       .arg(titulo));
    const QString depois = tudo();
    cancelaRecusado(QStringLiteral("DV-97801.*possui recebimento lançado"));
    EXPECT_EQ(tudo().toStdString(), depois.toStdString());
    EXPECT_TRUE(a->isVisible());
    EXPECT_NE(d.IdDevolucaoPedido, 0);
}

// The re-billing order another clerk billed after the export is his invoice's
// now: the cancel names it and changes nothing.
TEST_F(DesfazDevolucaoTest, AReBillingOrderBilledByAnotherClerkRefusesTheCancel) {
    exporta();
    const QString pedido = linha(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"));
    ASSERT_FALSE(pedido.isEmpty());
    outro->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    const QString depois = tudo();
    cancelaRecusado(QStringLiteral("pedido de refaturamento [0-9]+ foi faturado por outro usuário"));
    EXPECT_EQ(tudo().toStdString(), depois.toStdString());
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)),
              QStringLiteral("1"));
    EXPECT_TRUE(a->isVisible());
}

// A box another clerk moved on after the export cannot come back: refused, nothing changed.
TEST_F(DesfazDevolucaoTest, ABoxMovedOnByAnotherClerkRefusesTheCancel) {
    exporta();
    outro->execute(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 9781013 "
                       "WHERE NUMERO_CAIXA = '97811-0002'"));
    const QString depois = tudo();
    cancelaRecusado(QStringLiteral("caixa 97811-0002"));
    EXPECT_EQ(tudo().toStdString(), depois.toStdString());
    EXPECT_TRUE(a->isVisible());
}

// A row the return left that another clerk changed since: the returned item
// taken over by another return, or the return's collection instruction sent
// to the bank. The cancel is refused and changes nothing; once the other's
// change is gone it goes through.
TEST_F(DesfazDevolucaoTest, ARowOfTheReturnChangedByAnotherClerkRefusesTheCancel) {
    const QString idDevolucao = QString::number(qlonglong(d.IdDevolucaoPedido));
    ASSERT_NE(d.IdDevolucaoPedido, 0);
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
                           "ID_INSTRUCAO_COBRANCA) VALUES (97990, 978111, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, ID_INSTRUCAO_TITULO) "
                           "VALUES (%1, 97990)")
                .arg(idDevolucao));
    const struct {
        const char* caso;
        QString outro, desfaz; // the other clerk's change, and what puts it back
    } casos[] = {
        {"item tomado por outra devolução",
         QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET ID_DEVOLUCAO_PEDIDO = 99999 WHERE SEQUENCIAL_PEDIDO = 978101 "
                        "AND ID_DEVOLUCAO_PEDIDO = %1").arg(idDevolucao),
         QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET ID_DEVOLUCAO_PEDIDO = %1 WHERE ID_DEVOLUCAO_PEDIDO = 99999")
             .arg(idDevolucao)},
        {"instrução enviada ao banco",
         QStringLiteral("UPDATE ZELTA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 4471 WHERE ID_INSTRUCAO_TITULO = 97990"),
         QStringLiteral("UPDATE ZELTA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL WHERE ID_INSTRUCAO_TITULO = 97990")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        outro->execute(c.outro);
        const QString depois = tudo();
        cancelaRecusado(QRegularExpression::escape(db::UpdateSQL::kRegistroAlterado));
        EXPECT_EQ(tudo().toStdString(), depois.toStdString());
        EXPECT_TRUE(a->isVisible());
        outro->execute(c.desfaz);
    }
    dialogs.expect(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "), ui::mrYes);
    a->paginas[8].cancelar->click();
    dialogs.verify();
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = 97990")),
              QStringLiteral("0"));
}

// A replicated installation: order 97902 of the same customer lives only on the
// master database (attached as the link MASTER) and holds box M1 of the
// returned rump steak.
class DesfazDevolucaoMaster : public DesfazDevolucaoTest {
protected:
    void SetUp() override {
        DesfazDevolucaoTest::SetUp();
        master = masterArquivo.open();
        db.engine().attachDatabaseLink(QStringLiteral("MASTER"), masterArquivo.path());
        const QString produto =
            db.value(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 9781011"))
                .toString();
        for (const QString& l : {
                 QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO@MASTER SELECT * FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = %1"),
                 QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE@MASTER SELECT * FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 97801"),
                 QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO@MASTER (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, CODIGO_CLIENTE) "
                                "VALUES (97902, 10, 'A', 97801)"),
                 QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO@MASTER (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                "SEQUENCIAL_PRODUTO) VALUES (979021, 97902, %1)"),
                 QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                                "NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) VALUES (97911, 979021, 'M1', %1, 13.07, 1)"),
             })
            db.exec(l.contains(QLatin1String("%1")) ? l.arg(produto) : l);
    }
    // The export window as the clerk fills it: every box of `origem` to
    // `destino`, or only the box `caixa`.
    void exportaEntre(const QString& origem, const QString& destino, const QString& caixa = {}) {
        d.ParcialIntegral = 0;  // the clerk picks the orders himself
        runner.expectForm<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& f) {
            f.nedtPedOrigem->setText(origem);
            ASSERT_TRUE(f.nedtPedOrigemExit());
            ASSERT_TRUE(f.nedtItemOrigemExit());
            f.nedtPedDestino->setText(destino);
            ASSERT_TRUE(f.nedtPedDestinoExit());
            ASSERT_TRUE(f.nedtItemDestinoExit());
            if (caixa.isEmpty()) {
                dialogs.expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de "
                                              "pedido origem/destino ?"),
                               ui::mrYes);
                click(f, QStringLiteral("btnOrigemDestinoTodos"));
            } else {
                int linha = 0;
                for (f.Q_Origem.first(); !f.Q_Origem.eof() && f.Q_Origem.fieldByName("NUMERO_CAIXA").asString() != caixa;
                     f.Q_Origem.next())
                    ++linha;
                ASSERT_FALSE(f.Q_Origem.eof()) << caixa.toStdString();
                f.grdOrigem->selectRow(linha, false);
                dialogs.expect(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos "
                                              "itens de pedido origem/destino ?"),
                               ui::mrYes);
                click(f, QStringLiteral("btnOrigemDestino"));
            }
            f.close();
        });
        a->B_ExportacaoProdutos->click();
        runner.verify();
        dialogs.verify();
    }
    QString caixaM1() {
        return linha(QStringLiteral("SELECT 'local:' || I.SEQUENCIAL_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, "
                                    "ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
                                    "AND L.NUMERO_CAIXA = 'M1' UNION ALL SELECT 'master:' || I.SEQUENCIAL_PEDIDO "
                                    "FROM ZELTA_VEN.ITEM_PEDIDO_LOTE@MASTER L, ZELTA_VEN.ITEM_PEDIDO@MASTER I "
                                    "WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND L.NUMERO_CAIXA = 'M1'"));
    }
    TestDatabaseFile masterArquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> master;
};

// A box brought through the master link into the re-billing order is one the
// cancel cannot send back: it says which and from where before it promises to
// undo everything, and changes nothing. Once the clerk has moved it back, the
// cancel undoes the rest.
TEST_F(DesfazDevolucaoMaster, ACancelNamesTheBoxesThatCameThroughTheMasterAndChangesNothing) {
    const QString caixasAntes = caixas();
    exporta();
    const QString rebilling = QString::number(qlonglong(a->pedido()));
    exportaEntre(QStringLiteral("97902"), rebilling);
    ASSERT_EQ(caixaM1(), QStringLiteral("local:") + rebilling);
    const QString depois = tudo();
    dialogs.expect(QStringLiteral("O cancelamento não pode desfazer tudo: o pedido de refaturamento %1 tem caixas que não "
                                  "vieram do pedido devolvido 978101 por esta devolução: M1 (do pedido 97902, pelo banco "
                                  "master). O cancelamento não as devolve. Mova-as de volta em \"Exportação dos Produtos "
                                  "Expedidos\" e cancele novamente; nada foi alterado.")
                       .arg(rebilling),
                   ui::mrOk);
    a->paginas[8].cancelar->click();
    dialogs.verify();
    EXPECT_EQ(tudo().toStdString(), depois.toStdString());
    EXPECT_EQ(caixaM1(), QStringLiteral("local:") + rebilling);
    EXPECT_TRUE(a->isVisible());

    exportaEntre(rebilling, QStringLiteral("97902"), QStringLiteral("M1"));
    ASSERT_EQ(caixaM1(), QStringLiteral("master:97902"));
    cancela(8);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(caixas().toStdString(), caixasAntes.toStdString());
}

// The customer's own price table: it comes into an order without a table and
// then is the only one; a customer without one leaves the table free; a customer
// with commercial sections takes his table from the section instead.
TEST_F(AssistenteTest, TheCustomersOwnPriceTableComesInAndLocksTheTable) {
    atePedido();
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = 9781 WHERE CODIGO_CLIENTE = 97801"));
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        db::Query& q = a->Q_Pedido();
        EXPECT_TRUE(e.DBEdit_Tabela->isEnabled());
        q.fieldByName("CODIGO_REPRESENTANTE").setValue(9781);
        q.fieldByName("CODIGO_CLIENTE").setValue(97801);
        ASSERT_TRUE(e.DBEdit_ClienteExit());
        EXPECT_EQ(q.fieldByName("NUMERO_TABELA").asInteger(), 978);
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_TABELA_PRECO").asInteger(), 9781);
        EXPECT_FALSE(e.L_Tabela->text().isEmpty());
        EXPECT_FALSE(e.DBEdit_Tabela->isEnabled());
        EXPECT_FALSE(e.B_PesquisaTabela->isEnabled());
        EXPECT_FALSE(a->Pedido().digitacao->tabelaPrecoHabilitada);
        // A cancelled table is no table of his: the field is free again.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 9781"));
        q.fieldByName("NUMERO_TABELA").clear();
        ASSERT_TRUE(e.DBEdit_ClienteExit());
        EXPECT_TRUE(q.fieldByName("NUMERO_TABELA").isNull());
        EXPECT_TRUE(q.fieldByName("TABELA_CLIENTE").isNull());
        EXPECT_TRUE(e.DBEdit_Tabela->isEnabled());
        EXPECT_TRUE(e.B_PesquisaTabela->isEnabled());
        // With sections the table is left to the section.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.TABELA_PRECO SET CANCELADO = 0 WHERE SEQUENCIAL_TABELA_PRECO = 9781"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) "
                               "VALUES (97899, 97801)"));
        ASSERT_TRUE(e.DBEdit_ClienteExit());
        EXPECT_TRUE(q.fieldByName("NUMERO_TABELA").isNull());
        q.cancel();
        click(e, QStringLiteral("B_Sair"));
    });
    a->B_GerarPedido->click();
    runner.verify();
}

// A stored order of a customer with his own table shows the table locked; the
// header tells its totals and where the order stands.
TEST_F(AssistenteTest, TheHeaderShowsTheCustomersTableTotalsAndStanding) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = 9781 WHERE CODIGO_CLIENTE = 97801"));
    abre(1, 1);
    a->Pedido().Abre(978101);
    db::Query& q = a->Q_Pedido();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.fieldByName("TABELA_CLIENTE").asInteger(), 9781);
    EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_CLIENTE").asString(), QStringLiteral("AÇOUGUE BOI GORDO COMÉRCIO DE CARNES LTDA"));
    // 412.37 × 38.47 + 226.85 × 31.19 + 300.42 × 24.63, unrounded per item
    EXPECT_EQ(Decimal::fromVariant(q.fieldByName("VALOR_TOTAL").value()).rounded(4), Decimal::parse(QStringLiteral("30338.67")));
    EXPECT_EQ(Decimal::fromVariant(q.fieldByName("PESO").value()).rounded(3), Decimal::parse(QStringLiteral("939.64")));
    EXPECT_EQ(q.fieldByName("SITUACAO_PEDIDO").asString(), QStringLiteral("C"));
    EXPECT_EQ(q.fieldByName("CONDICAO_PEDIDO").asString(), QStringLiteral("FATURADO"));
}

// The customer is typed by his entity code (51208 for Açougue Boi Gordo) and
// the order keeps his customer code; chosen by the search, his entity code is shown.
TEST_F(AssistenteTest, TheCustomerIsTypedByHisEntityCode) {
    atePedido();
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        db::Query& q = a->Q_Pedido();
        q.fieldByName("CODIGO_REPRESENTANTE").setValue(9781);
        ASSERT_TRUE(e.DBEdit_RepresentanteExit());
        EXPECT_EQ(q.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").asInteger(), 9781); // no entity of his own
        q.fieldByName("CODIGO_ENTIDADE_CLIENTE").setValue(51208);
        ASSERT_TRUE(e.DBEdit_ClienteExit());
        EXPECT_EQ(q.fieldByName("CODIGO_CLIENTE").asInteger(), 97801);
        EXPECT_EQ(e.L_Cliente->text(), QStringLiteral("AÇOUGUE BOI GORDO"));
        EXPECT_EQ(e.DBEdit_Cliente->text(), QStringLiteral("51208"));
        // An entity that is nobody's customer of this agent is refused as before.
        q.fieldByName("CODIGO_ENTIDADE_CLIENTE").setValue(51209);
        dialogs.expect(QStringLiteral("Esse Cliente não é desse Representante!")).type(ui::mtError);
        EXPECT_FALSE(e.DBEdit_ClienteExit());
        dialogs.verify();
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& f) {
            ASSERT_TRUE(static_cast<TF_PesquisaGlobal2&>(f).Query.locate(QStringLiteral("Código"), 97801));
            click(f, QStringLiteral("B_OK"));
        });
        e.B_PesquisaCliente->click();
        runner.verify();
        EXPECT_EQ(q.fieldByName("CODIGO_CLIENTE").asInteger(), 97801);
        EXPECT_EQ(q.fieldByName("CODIGO_ENTIDADE_CLIENTE").asInteger(), 51208);
        q.cancel();
        click(e, QStringLiteral("B_Sair"));
    });
    a->B_GerarPedido->click();
    runner.verify();
    // A stored order shows the entity code.
    a->Pedido().Abre(978101);
    EXPECT_EQ(a->Q_Pedido().fieldByName("CODIGO_ENTIDADE_CLIENTE").asInteger(), 51208);
}

// The company: the search lists the companies the user may see; a company he
// may not use is refused on exit and its name is not shown.
TEST_F(AssistenteTest, TheCompanyIsOneTheUserMaySee) {
    atePedido();
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        db::Query& q = a->Q_Pedido();
        EXPECT_FALSE(e.L_Empresa->text().isEmpty());
        EXPECT_TRUE(e.DBEdit_EmpresaExit());
        q.fieldByName("CODIGO_EMPRESA").setValue(9999);
        dialogs.expect(QStringLiteral("Empresa não cadastrada ou sem permissão de acesso!")).type(ui::mtError);
        EXPECT_FALSE(e.DBEdit_EmpresaExit());
        dialogs.verify();
        EXPECT_TRUE(e.L_Empresa->text().isEmpty());
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& f) {
            ASSERT_TRUE(static_cast<TF_PesquisaGlobal2&>(f).Query.locate(QStringLiteral("Código"), 10));
            click(f, QStringLiteral("B_OK"));
        });
        e.B_PesquisaEmpresa->click();
        runner.verify();
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 10);
        EXPECT_FALSE(e.L_Empresa->text().isEmpty());
        q.cancel();
        click(e, QStringLiteral("B_Sair"));
    });
    a->B_GerarPedido->click();
    runner.verify();
}

// The header's field checks: the customer's only condition comes in, and a
// category, table, condition or species foreign to the customer or agent is refused.
TEST_F(AssistenteTest, TheEntryChecksEachTermAgainstTheCustomerAndTheAgent) {
    atePedido();
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = 150000 WHERE CODIGO_CLIENTE = 97801"));
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        db::Query& q = a->Q_Pedido();
        q.fieldByName("CODIGO_REPRESENTANTE").setValue(9781);
        q.fieldByName("CODIGO_CLIENTE").setValue(97801);
        ASSERT_TRUE(e.DBEdit_ClienteExit());
        EXPECT_EQ(q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").asString(), QStringLiteral("28D"));
        EXPECT_EQ(e.L_Condicao->text(), QStringLiteral("28 DIAS"));
        EXPECT_EQ(e.L_LimiteCredito->text(), QStringLiteral("150.000,00"));
        const QString debito = e.L_LimiteDebito->text();
        // A post-dated cheque still open adds to the debt; a settled one does not.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, VENCIMENTO) "
                               "VALUES (97801, 97801, 1234.56, TRUNC(SYSDATE) + 15)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, VENCIMENTO, "
                               "DATA_BAIXA) VALUES (97802, 97801, 999.99, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) - 5)"));
        e.AbreCreditoCliente();
        const auto numero = [](const QString& t) {
            return Decimal::parse(QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
        };
        EXPECT_EQ(numero(e.L_LimiteDebito->text()) - numero(debito), Decimal::parse(QStringLiteral("1234.56")));
        EXPECT_EQ(numero(e.L_Saldo->text()),
                  numero(e.L_LimiteCredito->text()) - numero(e.L_LimiteDebito->text()) -
                      numero(e.L_PedidosPendentes->text()));

        const struct {
            const char* campo;
            QVariant ruim, bom;
            const char* mensagem;
            bool (TF_DevolucaoDigitacaoPedido::*saida)();
            QLabel* TF_DevolucaoDigitacaoPedido::*rotulo;
            const char* descricao;
        } casos[] = {
            {"SEQUENCIAL_CATEGORIA_PEDIDO", 9782, 9781, "Essa Categoria não pertence a este Cliente ou Representante!",
             &TF_DevolucaoDigitacaoPedido::DBEdit_CategoriaExit, &TF_DevolucaoDigitacaoPedido::L_Categoria,
             "VENDA MERCADO INTERNO"},
            {"NUMERO_TABELA", 979, 978, "Essa Tabela de Preço não pertence a este Representante!",
             &TF_DevolucaoDigitacaoPedido::DBEdit_TabelaExit, &TF_DevolucaoDigitacaoPedido::L_Tabela,
             "TABELA AÇOUGUES MS"},
            {"CODIGO_CONDICAO_PAGAMENTO", QStringLiteral("30D"), QStringLiteral("28D"),
             "Esta Condição de Pagamento não é autorizada para este Cliente!",
             &TF_DevolucaoDigitacaoPedido::DBEdit_CondicaoExit, &TF_DevolucaoDigitacaoPedido::L_Condicao, "28 DIAS"},
            {"ID_ESPECIE_COBRANCA", 67, 66, "Essa Espécie de Pagamento não é desse Representante!",
             &TF_DevolucaoDigitacaoPedido::DBEdit_EspecieExit, &TF_DevolucaoDigitacaoPedido::L_Especie,
             "Cobrança Itaú Registrada"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.campo);
            q.fieldByName(c.campo).setValue(c.ruim);
            dialogs.expect(QString::fromUtf8(c.mensagem), ui::mrOk);
            EXPECT_FALSE((e.*c.saida)());
            dialogs.verify();
            q.fieldByName(c.campo).setValue(c.bom);
            EXPECT_TRUE((e.*c.saida)());
            EXPECT_EQ((e.*c.rotulo)->text(), QString::fromUtf8(c.descricao));
        }
        // The searches offer only what the agent and the customer allow.
        const struct {
            ui::SpeedButton* TF_DevolucaoDigitacaoPedido::*botao;
            int linhas;
        } pesquisas[] = {{&TF_DevolucaoDigitacaoPedido::B_PesquisaCategoria, 1},
                         {&TF_DevolucaoDigitacaoPedido::B_PesquisaTabela, 1},
                         {&TF_DevolucaoDigitacaoPedido::B_PesquisaCondicao, 1},
                         {&TF_DevolucaoDigitacaoPedido::B_PesquisaEspecie, 1}};
        for (const auto& p : pesquisas) {
            runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& f) {
                EXPECT_EQ(static_cast<TF_PesquisaGlobal2&>(f).Query.recordCount(), p.linhas)
                    << (e.*p.botao)->objectName().toStdString();
                click(f, QStringLiteral("B_OK"));
            });
            (e.*p.botao)->click();
            runner.verify();
        }
        EXPECT_EQ(e.L_Tabela->text(), QStringLiteral("TABELA AÇOUGUES MS"));
        q.cancel();
        click(e, QStringLiteral("B_Sair"));
    });
    a->B_GerarPedido->click();
    runner.verify();
}

// With the price table in use an item below the table's minimum is refused;
// a product made of others is replaced by them, one that is not says so.
TEST_F(AssistenteTest, TheEntryChecksPricesAndBreaksAProductIntoItsComposition) {
    atePedido();
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_TABELA_PRECO = 1"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, "
                           "QUANTIDADE) VALUES (97801, 97812, 97813, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, "
                           "QUANTIDADE) VALUES (97802, 97812, 97811, 1)"));
    EXPECT_TRUE(TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco());
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        digitaCabecalho(e);
        db::Query& i = e.Q_Item_Pedido;
        ASSERT_TRUE(i.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 97811));
        i.edit();
        i.fieldByName("VALOR_UNITARIO").setAsDecimal(Decimal::parse(QStringLiteral("37.84")));
        dialogs.expect(QStringLiteral("Valor unitário não pode ser menor que 37,85 !"), ui::mrOk).type(ui::mtError);
        EXPECT_ANY_THROW(i.post());
        dialogs.verify();
        i.fieldByName("VALOR_UNITARIO").setAsDecimal(Decimal::parse(QStringLiteral("37.85")));
        i.post();
        EXPECT_EQ(db.value(QStringLiteral("SELECT VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                          "AND SEQUENCIAL_PRODUTO = 97811"),
                           {{QStringLiteral("P"), a->pedido()}})
                      .toString(),
                  QStringLiteral("37.85"));

        ASSERT_TRUE(i.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 97811));
        dialogs.expect(QStringLiteral("Este produto não possui composição!"), ui::mrOk);
        click(e, QStringLiteral("B_Composicao"));
        dialogs.verify();
        // The flank becomes the chuck and the rump at no quantity yet (the rump's own item stays).
        ASSERT_TRUE(i.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 97812));
        click(e, QStringLiteral("B_Composicao"));
        EXPECT_EQ(linha(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, MODO_EMBARQUE FROM "
                                       "ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 ORDER BY 1, 2")
                            .arg(qlonglong(a->pedido()))),
                  QStringLiteral("97811|0|0|B;97811|48.715|37.85|B;97813|0|0|B"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 24.63, QUANTIDADE = 6 "
                               "WHERE SEQUENCIAL_PEDIDO = :P AND VALOR_UNITARIO = 0"),
                {{QStringLiteral("P"), a->pedido()}});
        click(e, QStringLiteral("B_Grava"));
    });
    a->B_GerarPedido->click();
    runner.verify();
}

// Typed by team: only the user's teams count; a customer with sections shows
// them, and a section brings its price table.
TEST_F(AssistenteTest, TheEntryTakesTheUsersTeamAndTheSectionsPriceTable) {
    for (const char* sql : {"INSERT INTO ZELTA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
                            "VALUES (9781, 78, 'EQUIPE MATO GROSSO DO SUL')",
                            "INSERT INTO ZELTA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
                            "VALUES (9782, 79, 'EQUIPE PARANÁ')",
                            "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (9781, 'AÇOUGUE DE BAIRRO')",
                            "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE, "
                            "SEQUENCIAL_TABELA_PRECO) VALUES (9781, 97801, 9781)"})
        db.exec(QString::fromUtf8(sql));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (9781, :U)"),
            {{QStringLiteral("U"), UsuarioAtual()}});
    atePedido();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 10"));
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        db::Query& q = a->Q_Pedido();
        // The filter is read when the entry shows, before this action.
        EXPECT_TRUE(e.P_Equipe->isVisibleTo(&e));
        EXPECT_FALSE(e.P_Regiao->isVisibleTo(&e));
        EXPECT_FALSE(e.P_Secao->isVisibleTo(&e));
        q.fieldByName("CODIGO_EQUIPE_VENDA").setValue(79);
        EXPECT_FALSE(e.DBEdit_EquipeExit());
        EXPECT_TRUE(q.fieldByName("ID_EQUIPE_VENDA").isNull());
        q.fieldByName("CODIGO_EQUIPE_VENDA").setValue(78);
        EXPECT_TRUE(e.DBEdit_EquipeExit());
        EXPECT_EQ(q.fieldByName("ID_EQUIPE_VENDA").asInteger(), 9781);
        EXPECT_EQ(e.L_Equipe->text(), QStringLiteral("EQUIPE MATO GROSSO DO SUL"));
        q.fieldByName("CODIGO_REPRESENTANTE").setValue(9781);
        q.fieldByName("CODIGO_CLIENTE").setValue(97801);
        ASSERT_TRUE(e.DBEdit_ClienteExit());
        EXPECT_TRUE(e.P_Secao->isVisibleTo(&e));
        q.fieldByName("ID_SECAO_COMERCIAL").setValue(9781);
        EXPECT_TRUE(e.DBEdit_SecaoExit());
        EXPECT_EQ(q.fieldByName("NUMERO_TABELA").asInteger(), 978);
        EXPECT_EQ(e.L_Secao->text(), QStringLiteral("AÇOUGUE DE BAIRRO"));
        q.cancel();
        click(e, QStringLiteral("B_Sair"));
    });
    a->B_GerarPedido->click();
    runner.verify();
}

// The discounts the agent may give decide what the discounts page shows; a
// user who is an agent types his own orders when typing is by team.
TEST_F(AssistenteTest, TheDiscountsFollowTheAgentAndAnAgentTypesHisOwnOrders) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_ESPECIAL = 1, "
                           "ID_ENTIDADE = 97810, TIPO_AGENTE = 'A' WHERE CODIGO_REPRESENTANTE = 9781"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) "
                           "VALUES (97810, 'MARCOS TEIXEIRA', 9781)"));
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ID_ENTIDADE = 97810 WHERE USERNAME = :U"),
            {{QStringLiteral("U"), UsuarioAtual()}});
    atePedido();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 10"));
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        db::Query& q = a->Q_Pedido();
        EXPECT_TRUE(e.vRepresentanteDigitando);
        EXPECT_EQ(q.fieldByName("CODIGO_REPRESENTANTE").asInteger(), 9781);
        EXPECT_TRUE(e.DBEdit_Representante->isReadOnly());
        EXPECT_FALSE(e.B_PesquisaRepresentante->isEnabled());
        EXPECT_FALSE(e.P_Descontos->isVisibleTo(&e));
        q.fieldByName("CODIGO_CLIENTE").setValue(97801);
        q.fieldByName("DESCONTO_ESPECIAL").setAsFloat(2.5);
        ASSERT_TRUE(e.DBEdit_ClienteExit());
        // The customer does not allow the special discount: only the promotional one is offered.
        EXPECT_TRUE(e.P_Descontos->isVisibleTo(&e));
        EXPECT_TRUE(e.DBEdit_DescontoPromocional->isVisibleTo(&e));
        EXPECT_FALSE(e.DBEdit_DescontoEspecial->isVisibleTo(&e));
        EXPECT_FALSE(e.DBEdit_DescontoFinanceiro->isVisibleTo(&e));
        EXPECT_EQ(q.fieldByName("DESCONTO_ESPECIAL").asFloat(), 0.0);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = 1 WHERE CODIGO_CLIENTE = 97801"));
        e.PreparaDescontos();
        EXPECT_TRUE(e.DBEdit_DescontoEspecial->isVisibleTo(&e));
        q.cancel();
        click(e, QStringLiteral("B_Sair"));
    });
    a->B_GerarPedido->click();
    runner.verify();
}

TEST(DigitacaoPedidoTeclas, TheUnitColumnTakesGKPAsKilosNUAsUnitsAndNothingElse) {
    const struct {
        char tecla;
        const char* unidade;
    } casos[] = {{'g', "KG"}, {'K', "KG"}, {'k', "KG"}, {'p', "KG"}, {'N', "UN"}, {'u', "UN"}, {'x', ""}, {'1', ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TF_DevolucaoDigitacaoPedido::UnidadeDaTecla(QChar::fromLatin1(c.tecla)), QString::fromLatin1(c.unidade))
            << c.tecla;
}

// "&Gerar Pedido": the clerk types the header, the returned items come in,
// and saving puts the order on a load with the return's transport.
TEST_F(AssistenteTest, TheRebillingOrderTakesTheReturnedItemsAndGoesOutOnALoad) {
    atePedido();
    d.PlacaVeiculo = QStringLiteral("QAB1C23");
    d.NumeroLacre = QStringLiteral("MS-55120");
    double pedido = 0;
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        db::Query& q = a->Q_Pedido();
        ASSERT_EQ(q.state(), db::State::Insert);
        pedido = a->pedido();
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 10);
        digitaCabecalho(e);
        EXPECT_FALSE(e.B_AdicionaItens->isEnabled());
        EXPECT_TRUE(e.B_Composicao->isEnabled());
        db::Query& i = e.Q_Item_Pedido;
        ASSERT_EQ(i.recordCount(), 2);
        i.first();
        EXPECT_EQ(i.fieldByName("QUANTIDADE").asDecimal(), Decimal::parse(QStringLiteral("48.715")));
        EXPECT_EQ(i.fieldByName("UNIDADE").asString(), QStringLiteral("KG"));
        EXPECT_EQ(e.L_Cliente->text(), QStringLiteral("AÇOUGUE BOI GORDO"));
        EXPECT_TRUE(salvaArtefato(e, QStringLiteral("TF_DevolucaoDigitacaoPedido.png")));
        click(e, QStringLiteral("B_Grava"));
    });
    a->B_GerarPedido->click();
    runner.verify();
    ASSERT_GT(pedido, 0);
    const QString p = QString::number(qlonglong(pedido));
    EXPECT_EQ(linha(QStringLiteral("SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
                                   "SEQUENCIAL_REGIAO_VENDA, ORDEM_CARREGAMENTO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + p),
              QStringLiteral("97801|9781|9781|9781|0"));
    EXPECT_EQ(linha(QStringLiteral("SELECT ID_DEVOLUCAO_PEDIDO FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO "
                                   "WHERE SEQUENCIAL_PEDIDO = ") + p),
              QString::number(qlonglong(d.IdDevolucaoPedido)));
    EXPECT_EQ(linha(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, MODO_EMBARQUE, EXPEDIDO "
                                   "FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + p +
                    QStringLiteral(" ORDER BY 1")),
              QStringLiteral("97811|48.715|38.47|B|1;97812|15.12|31.19|B|1"));
    EXPECT_EQ(linha(QStringLiteral("SELECT R.CODIGO_EMPRESA, R.PLACA_VEICULO, R.NUMERO_LACRE, R.LIBERADO FROM "
                                   "ZELTA_VEN.ROMANEIO R, ZELTA_VEN.PEDIDO P WHERE R.SEQUENCIAL_ROMANEIO = "
                                   "P.SEQUENCIAL_ROMANEIO AND P.SEQUENCIAL_PEDIDO = ") + p),
              QStringLiteral("10|QAB1C23|MS-55120|1"));
    EXPECT_FALSE(a->paginas[4].voltar->isEnabled());
    EXPECT_TRUE(a->paginas[4].avancar->isEnabled());
}

// Leaving the entry without items drops the order and its link; a zero price asks first.
TEST_F(AssistenteTest, ClosingTheEntryWithoutItemsOrWithAZeroPriceDropsTheOrder) {
    atePedido();
    double pedido = 0;
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        pedido = a->pedido();
        digitaCabecalho(e);
        // Both items deleted: nothing is left to bill.
        click(e, QStringLiteral("B_ExcluiItem"));
        click(e, QStringLiteral("B_ExcluiItem"));
        EXPECT_TRUE(e.B_AdicionaItens->isEnabled());
        click(e, QStringLiteral("B_Sair"));
    });
    a->B_GerarPedido->click();
    runner.verify();
    const QString p = QString::number(qlonglong(pedido));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + p).toInt(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE "
                                      "SEQUENCIAL_PEDIDO = ") + p)
                  .toInt(),
              0);

    // A returned item priced at zero: No stays, Yes drops the order and its items.
    itens.first();
    itens.edit();
    itens.fieldByName("valor_unitario").setAsDecimal(Decimal());
    itens.post();
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        pedido = a->pedido();
        digitaCabecalho(e);
        const QString aviso = QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido "
                                             "será excluído. Deseja continuar?");
        dialogs.expect(aviso, ui::mrNo);
        click(e, QStringLiteral("B_Sair"));
        EXPECT_TRUE(e.isVisible());
        dialogs.expect(aviso, ui::mrYes);
        click(e, QStringLiteral("B_Sair"));
    });
    a->B_GerarPedido->click();
    runner.verify();
    dialogs.verify();
    const QString p2 = QString::number(qlonglong(pedido));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + p2).toInt(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + p2).toInt(),
              0);
}

// Leaving the entry with a zero price drops the order as the window counted
// it: an item another clerk added while the question was up is told and the
// order stays whole, his item with it.
TEST_F(AssistenteDuasEstacoes, LeavingWithAZeroPriceDropsOnlyTheOrderAsCounted) {
    itens.first();
    itens.edit();
    itens.fieldByName("valor_unitario").setAsDecimal(Decimal());
    itens.post();
    atePedido();
    const QString aviso = QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido "
                                         "será excluído. Deseja continuar?");
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        const QString p = QString::number(qlonglong(a->pedido()));
        digitaCabecalho(e);
        dialogs.expect(aviso, ui::mrYes).meanwhile([&] {
            outro->execute(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                          "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (97899, %1, 97811, 2, 38.47)")
                               .arg(p));
        });
        runner.expectForm<TF_Erro>([](TF_Erro& erro) {
            EXPECT_EQ(erro.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
            erro.close();
        });
        click(e, QStringLiteral("B_Sair"));
        dialogs.verify();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + p).toInt(), 1);
        EXPECT_EQ(linha(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 97899")),
                  QStringLiteral("97899"));
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + p).toInt(), 3);
        // Asked again, the clerk now leaves with the order as it stands.
        dialogs.expect(aviso, ui::mrYes);
        click(e, QStringLiteral("B_Sair"));
    });
    a->B_GerarPedido->click();
    runner.verify();
    dialogs.verify();
}

// The re-billing order billed by another clerk before this clerk leaves the
// entry does not go on the new load, and no load is made; once that invoice
// is gone the order goes out on one.
TEST_F(AssistenteDuasEstacoes, AReBillingOrderBilledMeanwhileDoesNotGoOnTheNewLoad) {
    atePedido();
    const int cargas = db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO")).toInt();
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        const QString p = QString::number(qlonglong(a->pedido()));
        digitaCabecalho(e);
        outro->execute(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                      "SEQUENCIAL_PEDIDO, SITUACAO) VALUES (97899, 10, 97899, %1, 'G')")
                           .arg(p));
        runner.expectForm<TF_Erro>([](TF_Erro& erro) {
            EXPECT_EQ(erro.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
            erro.close();
        });
        click(e, QStringLiteral("B_Grava"));
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO")).toInt(), cargas);
        EXPECT_EQ(linha(QStringLiteral("SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + p),
                  QStringLiteral("0"));
        outro->execute(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 97899"));
        click(e, QStringLiteral("B_Sair"));
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO")).toInt(), cargas + 1);
    });
    a->B_GerarPedido->click();
    runner.verify();
}

// Breaking a product into its composition replaces the item as read: one
// another clerk removed from the order meanwhile is told and no part is added.
TEST_F(AssistenteDuasEstacoes, AKitRemovedMeanwhileIsNotBrokenIntoItsParts) {
    atePedido();
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, "
                           "QUANTIDADE) VALUES (97801, 97812, 97813, 1)"));
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        const QString p = QString::number(qlonglong(a->pedido()));
        digitaCabecalho(e);
        db::Query& i = e.Q_Item_Pedido;
        ASSERT_TRUE(i.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 97812));
        outro->execute(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 AND SEQUENCIAL_PRODUTO = 97812")
                           .arg(p));
        runner.expectForm<TF_Erro>([](TF_Erro& erro) {
            EXPECT_EQ(erro.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroExcluido);
            erro.close();
        });
        click(e, QStringLiteral("B_Composicao"));
        EXPECT_EQ(linha(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 ORDER BY 1")
                            .arg(p)),
                  QStringLiteral("97811"));
        click(e, QStringLiteral("B_Grava"));
    });
    a->B_GerarPedido->click();
    runner.verify();
}

// No company uses billing units: a returned item without one comes into the
// re-billing order at its returned price, never at zero (which would drop the order).
TEST_F(AssistenteTest, ARebilledItemWithoutABillingUnitKeepsItsReturnedPrice) {
    for (itens.first(); !itens.eof(); itens.next()) {
        itens.edit();
        itens.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").clear();
        itens.fieldByName("QUANTIDADE_FATURAMENTO").clear();
        itens.fieldByName("VALOR_UNITARIO_FATURAMENTO").clear();
        itens.post();
    }
    atePedido();
    double pedido = 0;
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        pedido = a->pedido();
        digitaCabecalho(e);
        click(e, QStringLiteral("B_Grava"));
    });
    a->B_GerarPedido->click();
    runner.verify();
    EXPECT_EQ(linha(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, UNIDADE_MEDIDA_FATURAMENTO "
                                   "FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") +
                    QString::number(qlonglong(pedido)) + QStringLiteral(" ORDER BY 1")),
              QStringLiteral("97811|48.715|38.47|NULL;97812|15.12|31.19|NULL"));
}

// An order holding as many items as allowed refuses any item post, an edit too;
// a product outside the order's price table is refused.
TEST_F(AssistenteTest, TheEntryRefusesItemsBeyondTheLimitAndOutsideThePriceTable) {
    atePedido();
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& e) {
        digitaCabecalho(e);
        db::Query& i = e.Q_Item_Pedido;
        i.first();
        e.LimiteItensPedido = 2;
        i.edit();
        i.fieldByName("QUANTIDADE").setAsDecimal(Decimal::parse(QStringLiteral("50.3")));
        dialogs.expect(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), ui::mrOk)
            .type(ui::mtWarning);
        EXPECT_ANY_THROW(i.post());
        dialogs.verify();
        i.cancel();
        e.LimiteItensPedido = 3;
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 9781 "
                               "AND SEQUENCIAL_PRODUTO = 97811"));
        i.edit();
        i.fieldByName("QUANTIDADE").setAsDecimal(Decimal::parse(QStringLiteral("50.3")));
        dialogs.expect(QStringLiteral("Este produto não pertence à esta tabela! "), ui::mrOk).type(ui::mtError);
        EXPECT_ANY_THROW(i.post());
        dialogs.verify();
        i.cancel();
        // A product of the table is written with its new quantity, and "x" leaves the unit alone.
        i.next();
        i.edit();
        i.fieldByName("QUANTIDADE").setAsDecimal(Decimal::parse(QStringLiteral("16.07")));
        QChar tecla = QLatin1Char('x');
        e.DBGrid_ItensKeyPress(tecla);
        EXPECT_EQ(i.fieldByName("UNIDADE").asString(), QStringLiteral("KG"));
        i.post();
        EXPECT_EQ(db.value(QStringLiteral("SELECT QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                          "AND SEQUENCIAL_PRODUTO = 97812"),
                           {{QStringLiteral("P"), a->pedido()}})
                      .toString(),
                  QStringLiteral("16.07"));
        click(e, QStringLiteral("B_Grava"));
    });
    a->B_GerarPedido->click();
    runner.verify();
}

} // namespace zelta::test
