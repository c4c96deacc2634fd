// The CT-e and freight letter a note was generated from, and the carrier of a
// CT-e note following its party: asked before a carrier is replaced on a
// note being changed, taken at once on a new one, cleared when the party
// carries nothing. Party codes and entity ids are numbered apart here (the
// second carrier is supplier 11191 of entity 11391), so a lookup by code
// would find no carrier.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/support/DemoRows.h"

#include <QGroupBox>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;

class CartaFreteNota : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, {"85_notas_entrada_carta_frete.sql"});
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (11391, 'Expresso Maracaju Cargas Ltda', 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, CIDADE, ID_ENTIDADE, SITUACAO) "
                               "VALUES (11191, 'Expresso Maracaju Cargas Ltda', '07.318.264/0001-52', 'MS', 'Maracaju', 11391, 'A')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, NOME, "
                               "RAZAO_SOCIAL, PLACA_VEICULO, UF_PLACA) VALUES (7191, 7191, 11391, 'Expresso Maracaju', "
                               "'Expresso Maracaju Cargas Ltda', 'RTB4E27', 'MS')"));
    }
};

TEST_F(CartaFreteNota, TheNotesFreightLetterIsShownReadOnly) {
    altera(110088, [&](Detalhe& d, db::Query&) {
        ASSERT_TRUE(d.gbCartaFrete);
        EXPECT_FALSE(d.gbCartaFrete->isHidden());
        ASSERT_TRUE(d.Q_CartaFrete.active());
        ASSERT_EQ(d.Q_CartaFrete.rowCount(), 1);
        auto texto = [&d](const char* c) { return d.Q_CartaFrete.fieldByName(c).displayText(); };
        EXPECT_EQ(texto("CHAVE_CTE"), QStringLiteral("95851"));
        EXPECT_EQ(texto("CHAVE_CARTA_FRETE"), QStringLiteral("8511"));
        // The letter's number is the CT-e's series followed by its number.
        EXPECT_EQ(texto("NUMERO_CARTA_FRETE"), QStringLiteral("12841"));
        EXPECT_EQ(texto("VALOR_CTE"), QStringLiteral("4.187,35"));
        EXPECT_EQ(texto("VALOR_CARTA_FRETE"), QStringLiteral("3.562,19"));
        EXPECT_TRUE(d.Q_CartaFrete.fieldByName("EMPRESA_CTE").asString().startsWith(QStringLiteral("10 - ")));
        EXPECT_TRUE(d.DBGridCartaFrete->readOnly());
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_carta_frete.png"));
    });
    // A note not generated from a letter hides the group.
    altera(110001, [&](Detalhe& d, db::Query&) {
        EXPECT_TRUE(d.gbCartaFrete->isHidden());
        EXPECT_FALSE(d.Q_CartaFrete.active());
    });
}

TEST_F(CartaFreteNota, ACTeNotesCarrierFollowsItsParty) {
    struct Caso {
        const char* caso;
        QVariant fornecedor;      // typed in the party edit
        bool semTransportadora;   // the note had no carrier before
        int resposta;             // to the question, 0 when none is asked
        QVariant transportadora;  // the note's carrier after the exit
        const char* razao;
    };
    const Caso casos[] = {
        {"another carrier, kept", 11191, false, ui::mrNo, 11104, "Transportes Rota do Pantanal Ltda"},
        {"another carrier, taken", 11191, false, ui::mrYes, 7191, "Expresso Maracaju Cargas Ltda"},
        {"no carrier before: taken without asking", 11191, true, 0, 7191, "Expresso Maracaju Cargas Ltda"},
        {"a party that carries nothing", 11103, false, 0, QVariant(), ""},
        {"the same party", 11104, false, 0, 11104, "Transportes Rota do Pantanal Ltda"},
        {"the party cleared while changing", QVariant(), false, 0, 11104, "Transportes Rota do Pantanal Ltda"},
    };
    for (const Caso& c : casos) {
        altera(110088, [&](Detalhe& d, db::Query& n) {
            if (n.state() != db::State::Edit) n.edit();
            ASSERT_TRUE(d.tbsTransporte->tabVisible()) << c.caso;
            if (c.semTransportadora) {
                n.fieldByName("SEQUENCIAL_TRANSPORTADORA").clear();
                n.fieldByName("RAZAO_SOCIAL").clear();
            }
            if (c.resposta) dialogs.expect(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"), c.resposta);
            n.fieldByName("CODIGO_FORNECEDOR").setValue(c.fornecedor);
            d.DBEdit1Exit(d.DBEdit1);
            dialogs.verify();
            EXPECT_EQ(n.fieldByName("SEQUENCIAL_TRANSPORTADORA").value().toInt(), c.transportadora.toInt()) << c.caso;
            EXPECT_EQ(n.fieldByName("SEQUENCIAL_TRANSPORTADORA").isNull(), c.transportadora.isNull()) << c.caso;
            // The carrier lookup ran: the carrier's own name and plate.
            EXPECT_EQ(n.fieldByName("RAZAO_SOCIAL").asString(), QString::fromUtf8(c.razao)) << c.caso;
            if (c.transportadora == QVariant(7191)) {
                EXPECT_EQ(n.fieldByName("PLACA_VEICULO").asString(), QStringLiteral("RTB4E27")) << c.caso;
            }
        });
    }
}

TEST_F(CartaFreteNota, ANewCTeTakesItsPartysCarrierAndTheModelLookupRefreshesIt) {
    altera(110088, [&](Detalhe& d, db::Query& n) {
        // A CT-e being typed: the party cleared clears the carrier; a carrier
        // party replaces it without asking.
        n.cancel();
        n.insert();
        n.fieldByName("CODIGO_MODELO_DOCUMENTO").setAsString(QStringLiteral("57"));
        d.tbsTransporte->setTabVisible(true);
        n.fieldByName("SEQUENCIAL_TRANSPORTADORA").setAsInteger(11104);
        n.fieldByName("RAZAO_SOCIAL").setAsString(QStringLiteral("Transportes Rota do Pantanal Ltda"));
        d.v_codigo_fornecedor_old = 11104;
        d.v_codigo_cliente_old = QVariant();
        d.AtualizaTransportadoraCTe();
        EXPECT_TRUE(n.fieldByName("SEQUENCIAL_TRANSPORTADORA").isNull());
        EXPECT_TRUE(n.fieldByName("RAZAO_SOCIAL").isNull());
        n.fieldByName("SEQUENCIAL_TRANSPORTADORA").setAsInteger(11104);
        n.fieldByName("CODIGO_FORNECEDOR").setAsInteger(11191);
        n.fieldByName("ID_ENTIDADE").setAsInteger(11391);
        d.AtualizaTransportadoraCTe();
        EXPECT_EQ(n.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger(), 7191);
        EXPECT_EQ(n.fieldByName("RAZAO_SOCIAL").asString(), QStringLiteral("Expresso Maracaju Cargas Ltda"));
        // Not a CT-e: the carrier stays.
        n.fieldByName("CODIGO_MODELO_DOCUMENTO").setAsString(QStringLiteral("55"));
        n.fieldByName("CODIGO_FORNECEDOR").clear();
        d.AtualizaTransportadoraCTe();
        EXPECT_EQ(n.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger(), 7191);
    });
    // The model lookup refreshes a CT-e's carrier when the party changed unnoticed.
    altera(110088, [&](Detalhe& d, db::Query& n) {
        if (n.state() != db::State::Edit) n.edit();
        n.fieldByName("CODIGO_FORNECEDOR").setAsInteger(11191);
        n.fieldByName("ID_ENTIDADE").setAsInteger(11391);
        dialogs.expect(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"), ui::mrYes);
        d.edtModeloExit(d.edtModelo);
        dialogs.verify();
        EXPECT_EQ(n.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger(), 7191);
        // Remembered: a second exit asks nothing.
        d.edtModeloExit(d.edtModelo);
    });
}

} // namespace
} // namespace zelta::test
