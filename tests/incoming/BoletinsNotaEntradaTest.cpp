// The return bulletins of an incoming note: linking adds a bulletin's products
// value (the first one also gives the customer), unlinking takes it off, both
// stored with the note in one transaction; a bulletin without items is
// refused; an order paid by card forces the refund rule; while bulletins are
// linked the products value and a printed note's dates are held.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <sqlite3.h>
#include <QDir>

namespace zelta::test {
namespace {

constexpr int kNota = 110006;

class BoletinsNotaEntrada : public DetalheAberto {
protected:
    using DetalheAberto::DetalheAberto;
    void SetUp() override {
        DetalheAberto::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1, IMPRIME_NOTA_DEVOLUCAO = 0 "
                 "WHERE CODIGO_CATEGORIA = 1103",
                 "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_NOVA_DEV_FINANCEIRA = TRUNC(SYSDATE) - 60",
                 "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (941, 'Boleto', 'BL')",
                 "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (942, 'Cartão de crédito', 'CT')",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (9201, 10, 941)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (9202, 10, 942)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
                 "SITUACAO) VALUES (9301, 10, 15521, 9201, 11201, 'I')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
                 "SITUACAO) VALUES (9302, 10, 15534, 9202, 11201, 'I')",
                 // A partial return by weight and by the unit, a card-paid one, and one without items.
                 "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
                 "CODIGO_EMPRESA, OPERACAO, NOTA_ENTRADA) VALUES (9401, TRUNC(SYSDATE) - 4, 9201, 11201, 10, 'P', 0)",
                 "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
                 "CODIGO_EMPRESA, OPERACAO, NOTA_ENTRADA) VALUES (9402, TRUNC(SYSDATE) - 3, 9202, 11201, 10, 'I', 0)",
                 "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
                 "CODIGO_EMPRESA, OPERACAO, NOTA_ENTRADA) VALUES (9403, TRUNC(SYSDATE) - 2, 9201, 11201, 10, 'P', 0)",
                 "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
                 "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (94011, 9401, 1, 'KG', 12.35, 2, 31.9)",
                 "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
                 "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (94012, 9401, 2, 'UN', 1.2, 3, 17.45)",
                 "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
                 "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (94021, 9402, 1, NULL, 8.4, 1, 29.75)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Chooses bulletin `numero` in the search of "Adiciona".
    void vincula(TF_Nota_Entrada_Detalhe_Novo& d, int numero) {
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [numero](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Número"), numero)) << numero;
            p.B_OK->click();
        });
        d.SpeedButton8->click();
        runner.verify();
    }
    QString total() {
        return db.value(QStringLiteral("SELECT TO_CHAR(TOTAL_PRODUTOS) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                            .arg(kNota))
            .toString();
    }
    QVariant notaDoBoletim(int boletim) {
        return db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV WHERE "
                                       "ID_BOLETIM_OCORRENCIA_DEV = %1")
                            .arg(boletim));
    }
};

TEST_F(BoletinsNotaEntrada, LinkingAddsAndUnlinkingTakesOffTheBulletinsProductsValue) {
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        ASSERT_TRUE(d.gbBoletim->isVisible());
        if (n.state() != db::State::Edit) n.edit();
        d.ConfiguraBoletins();
        ASSERT_TRUE(d.SpeedButton8->isEnabled());
        // The first bulletin gives the value: 12,35 kg x 31,90 and 3 x 17,45.
        vincula(d, 9401);
        EXPECT_EQ(total(), QStringLiteral("446,32"));
        EXPECT_EQ(notaDoBoletim(9401).toInt(), kNota);
        EXPECT_EQ(db.value(QStringLiteral("SELECT NOTA_ENTRADA FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 9401"))
                      .toInt(),
                  1);
        EXPECT_TRUE(d.rgRegraFinanceira->isEnabled());
        // A second one adds its own; its order was paid by card: refund, fixed.
        vincula(d, 9402);
        EXPECT_EQ(total(), QStringLiteral("696,22"));
        EXPECT_EQ(d.Q_BoletimOcorrencia->recordCount(), 2);
        EXPECT_EQ(n.fieldByName("REGRA_FINANCEIRA_DEVOLUCAO").asString(), QStringLiteral("R"));
        EXPECT_FALSE(d.rgRegraFinanceira->isEnabled());
        // The products value now comes from the bulletins.
        dialogs.expect(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na "
                                      "Nota de Entrada "))
            .type(ui::mtWarning);
        EXPECT_THROW(d.DBEdit7Enter(d.DBEdit7), Abort);
        dialogs.verify();
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        QCoreApplication::processEvents(); // the groups just shown take their places
        EXPECT_TRUE(d.grab().save(pasta + QStringLiteral("/incoming-return-bulletins.png")));
        // Unlinking the card-paid one takes its value off, stored, and frees the rule.
        ASSERT_TRUE(d.Q_BoletimOcorrencia->locate(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), 9402));
        dialogs.expect(QStringLiteral("Deseja excluir o registro selecionado?"), ui::mrYes);
        d.SpeedButton9->click();
        dialogs.verify();
        EXPECT_EQ(total(), QStringLiteral("446,32"));
        EXPECT_TRUE(notaDoBoletim(9402).isNull());
        EXPECT_TRUE(d.rgRegraFinanceira->isEnabled());
        // Answering No leaves the link.
        dialogs.expect(QStringLiteral("Deseja excluir o registro selecionado?"), ui::mrNo);
        d.SpeedButton9->click();
        dialogs.verify();
        EXPECT_EQ(notaDoBoletim(9401).toInt(), kNota);
    });
}

// A return note without bulletins keeps the products value the clerk typed:
// coming back to the field changes nothing, and the save stores it.
TEST_F(BoletinsNotaEntrada, WithoutBulletinsTheTypedProductsValueStays) {
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        ASSERT_TRUE(d.gbBoletim->isVisible());
        if (n.state() != db::State::Edit) n.edit();
        d.ConfiguraBoletins();
        ASSERT_FALSE(d.PossuiBoletimVinculado());
        n.fieldByName("TOTAL_PRODUTOS").setAsDecimal(core::Decimal::parse(QStringLiteral("2964.37")));
        d.DBEdit7Enter(d.DBEdit7);
        EXPECT_EQ(n.fieldByName("TOTAL_PRODUTOS").asDecimal().toString(2), QStringLiteral("2964.37"));
        d.Grava();
    });
    EXPECT_EQ(total(), QStringLiteral("2964,37"));
}

TEST_F(BoletinsNotaEntrada, ABulletinWithoutItemsIsRefusedAndNothingIsLinked) {
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        if (n.state() != db::State::Edit) n.edit();
        d.ConfiguraBoletins();
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Número"), 9403));
            p.B_OK->click();
        });
        dialogs.expect(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "))
            .type(ui::mtWarning);
        EXPECT_THROW(d.SpeedButton8Click(d.SpeedButton8), Abort);
        dialogs.verify();
        EXPECT_TRUE(notaDoBoletim(9403).isNull());
        EXPECT_EQ(total(), QStringLiteral("2964"));
    });
}

// A failure while the link is stored undoes the link and the note's new totals together.
TEST_F(BoletinsNotaEntrada, AFailedLinkLeavesTheBulletinAndTheNoteAsTheyWere) {
    // The database refuses the bulletin's update, as one under review by sales would be.
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(db.engine().handle(),
                           "CREATE TRIGGER RECUSA_9401 BEFORE UPDATE ON \"ZELTA_VEN.BOLETIM_OCORRENCIA_DEV\" "
                           "WHEN OLD.ID_BOLETIM_OCORRENCIA_DEV = 9401 BEGIN SELECT RAISE(ABORT, "
                           "'ORA-20001: Boletim em revisão pelo comercial'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        if (n.state() != db::State::Edit) n.edit();
        d.ConfiguraBoletins();
        dialogs.expectMatch(QStringLiteral("^Problemas ao adicionar o B\\.O\\.! .*Boletim em revisão pelo comercial")).type(ui::mtError);
        vincula(d, 9401);
        dialogs.verify();
        EXPECT_EQ(n.fieldByName("TOTAL_PRODUTOS").asDecimal().toString(), QStringLiteral("2964"));
    });
    EXPECT_EQ(total(), QStringLiteral("2964"));
    EXPECT_TRUE(notaDoBoletim(9401).isNull());
}

// The demo's return: two bulletins shown with their kind; only the customer's free one is offered.
TEST_F(BoletinsNotaEntrada, TheDemoReturnShowsItsTwoBulletinsAndOffersTheFreeOne) {
    carregaDemo(db, QStringLiteral("79_boletins_devolucao.sql"));
    altera(117901, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        ASSERT_TRUE(d.gbBoletim->isVisible());
        db::Query& b = *d.Q_BoletimOcorrencia;
        QStringList vistos;
        for (b.first(); !b.eof(); b.next())
            vistos << b.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").asString() + u'/' + b.fieldByName("TIPO_DEVOLUCAO").asString();
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("17901/Parcial"), QStringLiteral("17902/Integral")}));
        if (n.state() != db::State::Edit) n.edit();
        d.ConfiguraBoletins();
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            EXPECT_TRUE(p.Query.locate(QStringLiteral("Número"), 17903));
            EXPECT_FALSE(p.Query.locate(QStringLiteral("Número"), 17901)) << "linked already";
            p.reject();
        });
        // Nothing chosen: the note's values are still refreshed.
        d.SpeedButton8->click();
        runner.verify();
        EXPECT_EQ(n.fieldByName("TOTAL_PRODUTOS").asDecimal().toString(), QStringLiteral("696.22"));
    });
}

// A second clerk, on a session of his own, on the same bulletins.
class BoletinsNotaEntradaDuasEstacoes : private ArquivoCompartilhado, public BoletinsNotaEntrada {
protected:
    BoletinsNotaEntradaDuasEstacoes() : BoletinsNotaEntrada(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Bulletin 9401 is linked to the note clerk A has open; while A's question
// to unlink it is up, clerk B moves it to note 110003, or unlinks it himself.
// A is told, and B's link is not taken off the other note.
TEST_F(BoletinsNotaEntradaDuasEstacoes, UnlinkingABulletinTheOtherClerkMovedIsRefused) {
    struct Caso {
        const char* nome;
        const char* outraSessao;
        const char* nota; // the bulletin's note afterwards
    };
    const Caso casos[] = {
        {"movido para outra nota",
         "UPDATE ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 110003 WHERE ID_BOLETIM_OCORRENCIA_DEV = 9401",
         "110003"},
        {"desvinculado", "UPDATE ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE ID_BOLETIM_OCORRENCIA_DEV = 9401",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = %1, NOTA_ENTRADA = 1 "
                               "WHERE ID_BOLETIM_OCORRENCIA_DEV = 9401")
                    .arg(kNota));
        altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
            if (n.state() != db::State::Edit) n.edit();
            d.ConfiguraBoletins();
            ASSERT_TRUE(d.Q_BoletimOcorrencia->locate(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), 9401));
            dialogs.expect(QStringLiteral("Deseja excluir o registro selecionado?"), ui::mrYes).meanwhile([this, &c] {
                db::Params p;
                outro->execute(QString::fromUtf8(c.outraSessao), p);
            });
            dialogs.expectMatch(QStringLiteral("^Problemas ao excluir o B\\.O\\.! .*alterado por outro usuário"));
            d.SpeedButton9->click();
            dialogs.verify();
        });
        EXPECT_EQ(notaDoBoletim(9401).toString(), QString::fromUtf8(c.nota));
    }
}

} // namespace
} // namespace zelta::test
