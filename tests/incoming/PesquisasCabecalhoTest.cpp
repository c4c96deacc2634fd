// Header lookups of the incoming-invoice detail: the document model and its
// tabs, the electricity defaults, the series format and the carrier.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"

namespace zelta::test {
namespace {

// Checks the exit handlers and search buttons of an incoming note's header against a test
// database. altera opens the detail of one note and passes the form and its dataset to the test,
// which writes a code into a field with poe, calls the handler as leaving the box would, and reads
// what the handler filled in. Refused codes show a message and throw Abort, so the dialog is
// expected before the call and verified after it. Within one altera call the steps share a form
// and a record, so each starts from what the earlier ones left.
class PesquisasCabecalho : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        // Adds models 01 and 06; the tests find 55 and 57 already loaded. Neither row names a
        // FORMATO_SERIE, and the series test relies on that for 01.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
                           "VALUES (1, '01', 'Nota Fiscal modelo 1/1A')"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
                           "VALUES (6, '06', 'Nota Fiscal/Conta de Energia Elétrica')"));
    }
    // Writes to the dataset field and not to the control, so the tests call the exit handler
    // themselves. The dataset has to be in edit state first.
    static void poe(db::Query& n, const char* campo, const QVariant& valor) { n.fieldByName(campo).setValue(valor); }
    static QString texto(db::Query& n, const char* campo) { return n.fieldByName(campo).asString(); }
};

TEST_F(PesquisasCabecalho, Model_LeavingATransportDocumentClearsItsCarriageAnotherModelKeepsIt) {
    const struct {
        const char* caso;
        const char* de;
        const char* para;
        // limpa is true just for the move away from 57, the transport document; from 55 to 01 the
        // carriage fields keep their values.
        bool limpa;
        const char* descricao;
    } casos[] = {
        {"CT-e to NF-e", "57", "55", true, "Nota Fiscal Eletrônica"},
        {"NF-e to model 1", "55", "01", false, "Nota Fiscal modelo 1/1A"},
    };
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        for (const auto& c : casos) {
            if (n.state() != db::State::Edit) n.edit();
            // Shown by force, so that finding it hidden afterwards is the handler's work.
            d.tbsTransporte->setTabVisible(true);
            // The handler judges the change against this remembered code, so each case plants its
            // own; afterwards it must hold the new code, ready for the next change.
            d.v_codigo_modelo_documento_old = QString::fromLatin1(c.de);
            poe(n, "TIPO_FRETE", QStringLiteral("F"));
            poe(n, "CODIGO_MODALIDADE_TRANSPORTE", QStringLiteral("ROD"));
            poe(n, "DESCRICAO_MODALIDADE_TRANSP", QStringLiteral("Rodoviário"));
            poe(n, "CODIGO_MODELO_DOCUMENTO", QString::fromLatin1(c.para));
            d.ErroChaveAcessoSefaz = QStringLiteral("CANCELADA");
            d.edtModeloExit(d.edtModelo);
            EXPECT_FALSE(d.tbsTransporte->tabVisible()) << c.caso;
            EXPECT_EQ(texto(n, "TIPO_FRETE").isEmpty(), c.limpa) << c.caso;
            EXPECT_EQ(texto(n, "CODIGO_MODALIDADE_TRANSPORTE").isEmpty(), c.limpa) << c.caso;
            EXPECT_EQ(texto(n, "DESCRICAO_MODALIDADE_TRANSP").isEmpty(), c.limpa) << c.caso;
            EXPECT_EQ(texto(n, "DESCRICAO_MODELO_DOCUMENTO"), QString::fromUtf8(c.descricao)) << c.caso;
            EXPECT_EQ(d.v_codigo_modelo_documento_old.toString(), QString::fromLatin1(c.para)) << c.caso;
            // Only an NF-e keeps the tax authority's verdict on its key.
            EXPECT_EQ(d.ErroChaveAcessoSefaz,
                      c.para == std::string("55") ? QStringLiteral("CANCELADA") : QStringLiteral("N"))
                << c.caso;
        }
        // The access key is typed only for an electronic model.
        poe(n, "IMPRIME_NOTA", 0);
        // The loop ended on model 01, so the box is disabled; switching to 55 enables it while
        // IMPRIME_NOTA is 0.
        EXPECT_FALSE(d.edtChaveAcesso->isEnabled());
        poe(n, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55"));
        d.edtModeloExit(d.edtModelo);
        EXPECT_TRUE(d.edtChaveAcesso->isEnabled());
        // Back to a CT-e: the transport tab comes back.
        poe(n, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("57"));
        d.edtModeloExit(d.edtModelo);
        EXPECT_TRUE(d.tbsTransporte->tabVisible());
    });
}

TEST_F(PesquisasCabecalho, Model_AnUnknownCodeIsRefusedAndEmptiesTheModelFields) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        n.edit();
        poe(n, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("99"));
        dialogs.expect(QStringLiteral("Modelo do Documento inválido ou não cadastrado!")).type(ui::mtWarning);
        // By the time Abort arrives the id and description are already empty, so no earlier
        // model's data remains beside the bad code.
        EXPECT_THROW(d.edtModeloExit(d.edtModelo), Abort);
        dialogs.verify();
        EXPECT_TRUE(n.fieldByName("ID_MODELO_DOCUMENTO_EFD").isNull());
        EXPECT_TRUE(texto(n, "DESCRICAO_MODELO_DOCUMENTO").isEmpty());
        // An empty code simply empties them.
        poe(n, "CODIGO_MODELO_DOCUMENTO", QVariant());
        d.edtModeloExit(d.edtModelo);
        EXPECT_TRUE(n.fieldByName("ID_MODELO_DOCUMENTO_EFD").isNull());
    });
}

TEST_F(PesquisasCabecalho, Energy_TheCompanyDefaultFillsOnlyAnEmptyFieldAndOnlyWhenSet) {
    // The INSERT adds a row only if company 10 has none, and the UPDATE sets the values in a row
    // that was already there, so both cases end with 2 and 0.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO) "
        "SELECT 10, 2, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA "
        "= 10)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.PARAMETRO_MATERIAIS SET CODIGO_TIPO_LIGACAO = 2, CODIGO_GRUPO_TENSAO = 0 "
                       "WHERE CODIGO_EMPRESA = 10"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        n.edit();
        poe(n, "CODIGO_TIPO_LIGACAO", QVariant());
        poe(n, "CODIGO_GRUPO_TENSAO", QVariant());
        // No page of the detail is left empty.
        for (ui::TabSheet* p : d.PageControl1->pages())
            EXPECT_NE(p->layout(), nullptr) << p->objectName().toStdString();
        poe(n, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("06"));
        d.edtModeloExit(d.edtModelo);
        EXPECT_TRUE(d.tbsEnergia->tabVisible());
        // The default 2 is copied into the empty field, while 0 counts as not set and leaves
        // CODIGO_GRUPO_TENSAO null.
        EXPECT_EQ(n.fieldByName("CODIGO_TIPO_LIGACAO").asInteger(), 2);
        EXPECT_TRUE(n.fieldByName("CODIGO_GRUPO_TENSAO").isNull());
        // The tab's lists show the note's codes by their descriptions, and a choice writes its code.
        ui::DBLookupComboBox* tipo = d.energia_->cmbTipoLigacao;
        ui::DBLookupComboBox* grupo = d.energia_->cmbGrupoTensao;
        EXPECT_EQ(tipo->parentWidget(), d.tbsEnergia);
        EXPECT_EQ(tipo->currentText(), QStringLiteral("Bifásico"));
        EXPECT_EQ(tipo->count(), 3);
        const int i = grupo->findText(QStringLiteral("A3a - Alta Tensão (30kV a 44kV)"));
        ASSERT_GE(i, 0);
        grupo->setCurrentIndex(i);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted by hand for the code 4 to reach the field.
        Q_EMIT grupo->activated(i);
        EXPECT_EQ(n.fieldByName("CODIGO_GRUPO_TENSAO").asInteger(), 4);
        poe(n, "CODIGO_GRUPO_TENSAO", QVariant());
        // A type already typed stays.
        poe(n, "CODIGO_TIPO_LIGACAO", 3);
        // Called directly with the model still 06: the typed 3 wins over the company default 2.
        d.ConfiguraDadosEnergia();
        EXPECT_EQ(n.fieldByName("CODIGO_TIPO_LIGACAO").asInteger(), 3);
        // Any other model hides the tab and zeroes the type.
        poe(n, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55"));
        d.edtModeloExit(d.edtModelo);
        EXPECT_FALSE(d.tbsEnergia->tabVisible());
        EXPECT_EQ(n.fieldByName("CODIGO_TIPO_LIGACAO").asInteger(), 0);
    });
}

TEST_F(PesquisasCabecalho, Series_FormattedByTheModelBoundNeverSpliced) {
    // The format is a mask of three zeros, so a numeric series is padded to three digits: 1
    // becomes 001 and 27 becomes 027.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET FORMATO_SERIE = '000' WHERE CODIGO = '55'"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        n.edit();
        poe(n, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55"));
        d.edtModeloExit(d.edtModelo);
        const struct {
            const char* digitada;
            const char* fica;
            bool recusa;
        } casos[] = {{"1", "001", false}, {"27", "027", false}, {"1'A", "1'A", true}};
        for (const auto& c : casos) {
            // Typing would leave the same text in the box and in the field, so both are set before
            // the exit handler runs.
            d.DBEdit3->setText(QString::fromLatin1(c.digitada));
            poe(n, "SERIE", QString::fromLatin1(c.digitada));
            if (c.recusa) {
                dialogs.expectMatch(QStringLiteral("^A série do documento deve ser numérica"));
                // 1'A is not a number: the handler throws Abort and the field keeps the text as
                // typed.
                EXPECT_THROW(d.DBEdit3Exit(d.DBEdit3), Abort) << c.digitada;
                dialogs.verify();
            } else {
                d.DBEdit3Exit(d.DBEdit3);
            }
            EXPECT_EQ(texto(n, "SERIE"), QString::fromLatin1(c.fica)) << c.digitada;
        }
        // A model without a format leaves the series as typed.
        poe(n, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("01"));
        d.edtModeloExit(d.edtModelo);
        d.DBEdit3->setText(QStringLiteral("7"));
        poe(n, "SERIE", QStringLiteral("7"));
        d.DBEdit3Exit(d.DBEdit3);
        EXPECT_EQ(texto(n, "SERIE"), QStringLiteral("7"));
    });
}

TEST_F(PesquisasCabecalho, Currency_TheSearchAndTheCodeBringTheIndexsDescription) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar comercial')"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // The commitment and cost object are on the accounting tab.
        for (QWidget* w : {static_cast<QWidget*>(d.DBEdit23), static_cast<QWidget*>(d.DBEdit24),
                           static_cast<QWidget*>(d.b_empenho), static_cast<QWidget*>(d.b_objeto_custo)})
            EXPECT_TRUE(d.tbsContabil->isAncestorOf(w)) << w->objectName().toStdString();
        // The note has items: the currency they were typed in stays.
        d.habilitaDesabilitaCampos();
        EXPECT_FALSE(d.DBEdit31->isEnabled());
        EXPECT_FALSE(d.b_moeda->isEnabled());
        EXPECT_EQ(d.lblMoeda->text(), QStringLiteral("Real"));
        // The two controls were just found disabled, and a disabled button ignores click, so they
        // are enabled by hand to test the search itself.
        d.DBEdit31->setEnabled(true);
        d.b_moeda->setEnabled(true);
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& dlg) {
            // The dialog is expected by name and arrives as a plain QDialog, so the cast holds
            // only as long as that name belongs to a TF_PesquisaGlobal.
            auto& p = static_cast<TF_PesquisaGlobal&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 2));
            click(dlg, QStringLiteral("B_OK"));
        });
        d.b_moeda->click();
        runner.verify();
        EXPECT_EQ(n.fieldByName("CODIGO_INDICE").asInteger(), 2);
        EXPECT_EQ(texto(n, "DESCRICAO_INDICE"), QStringLiteral("Dólar comercial"));
        // A typed code that is no index leaves no description.
        poe(n, "CODIGO_INDICE", 77);
        // 77 brings no message, but the description left by the search must go, or the code would
        // stand beside another index's name.
        d.DBEdit31Exit(d.DBEdit31);
        EXPECT_TRUE(n.fieldByName("DESCRICAO_INDICE").isNull());
        poe(n, "CODIGO_INDICE", 1);
        d.DBEdit31Exit(d.DBEdit31);
        EXPECT_EQ(texto(n, "DESCRICAO_INDICE"), QStringLiteral("Real"));
    });
}

TEST_F(PesquisasCabecalho, Carrier_ZeroClearsUnknownAndInactiveAreRefusedAnActiveOneBringsItsPlate) {
    // Each carrier is tied to an entity by ID_ENTIDADE, and the entity's ATIVA decides: 1181
    // belongs to an active one, 1182 to an inactive one.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (11801, 'Rota Pantaneira Cargas Ltda', 1)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (11802, 'Trans Paraguai Fretes Ltda', 0)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, NOME, "
        "RAZAO_SOCIAL, PLACA_VEICULO, UF_PLACA) VALUES (1181, 1181, 11801, 'Rota Pantaneira Cargas Ltda', "
        "'Rota Pantaneira Cargas Ltda', 'QAX4E21', 'MS')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, NOME, "
        "RAZAO_SOCIAL, PLACA_VEICULO, UF_PLACA) VALUES (1182, 1182, 11802, 'Trans Paraguai Fretes Ltda', "
        "'Trans Paraguai Fretes Ltda', 'HRT7B90', 'MT')"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        n.edit();
        d.HabilitaTransporte();
        // The order of the rows matters, because the plate carries over: 1181 writes QAX4E21, 0
        // and 9999 empty the name but leave that plate, and 1182 writes its own name and HRT7B90
        // before Abort is thrown.
        const struct {
            const char* caso;
            QVariant codigo;
            const char* mensagem;
            const char* razao;
            const char* placa;
        } casos[] = {
            {"active", 1181, nullptr, "Rota Pantaneira Cargas Ltda", "QAX4E21"},
            {"zero", 0, nullptr, "", "QAX4E21"},
            {"unknown", 9999, "Tranportadora não encontrada ou não cadastrada!", "", "QAX4E21"},
            {"inactive entity", 1182,
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
             "Trans Paraguai Fretes Ltda", "HRT7B90"},
        };
        for (const auto& c : casos) {
            poe(n, "SEQUENCIAL_TRANSPORTADORA", c.codigo);
            if (c.mensagem) {
                dialogs.expect(QString::fromUtf8(c.mensagem));
                EXPECT_THROW(d.edtTransportadoraExit(d.edtTransportadora), Abort) << c.caso;
                dialogs.verify();
            } else {
                d.edtTransportadoraExit(d.edtTransportadora);
            }
            EXPECT_EQ(texto(n, "RAZAO_SOCIAL"), QString::fromUtf8(c.razao)) << c.caso;
            EXPECT_EQ(texto(n, "PLACA_VEICULO"), QString::fromLatin1(c.placa)) << c.caso;
        }
    });
}

TEST_F(PesquisasCabecalho, Modality_LeftEmptyResetsThePlateFlagButKeepsThePlateFieldsShown) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, "
        "DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) VALUES (1, 'ROD', 'Rodoviário', 1)"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        n.edit();
        d.tbsTransporte->setTabVisible(true);
        // In Qt isVisible is true only when the parents are shown as well, so the tab must be the
        // current page before edtPlaca is checked.
        clickTab(*d.PageControl1, d.tbsTransporte);
        poe(n, "CODIGO_MODALIDADE_TRANSPORTE", QStringLiteral("ROD"));
        d.DBEdit17Exit(d.DBEdit17);
        EXPECT_TRUE(d.edtPlaca->isVisible());
        guardaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Novo_transporte.png"));
        poe(n, "CODIGO_MODALIDADE_TRANSPORTE", QVariant());
        d.DBEdit17Exit(d.DBEdit17);
        // The flag falls back to 0 but the plate box is not hidden with it, so one cannot be
        // inferred from the other.
        EXPECT_EQ(n.fieldByName("UTILIZA_PLACA").asInteger(), 0);
        EXPECT_TRUE(d.edtPlaca->isVisible());
    });
}

// --- Product reception, freight towns and the purchase-order history ----------------------------

class PesquisasRecepcaoFrete : public PesquisasCabecalho {
protected:
    void SetUp() override {
        PesquisasCabecalho::SetUp();
        // Loaded on top of the base setup for this group alone, so the header tests above run
        // without these rows.
        carregaDemo(db, QStringLiteral("55_nota_entrada_parte.sql"));
    }
};

// Four receptions cover the outcomes: 11851 is free, 11852 is stored on note 110001, 11853 is
// taken through a note's number and series, and 999 does not exist. The search lists just the
// first, while the typed code is also accepted for 11852 because it is the note's own. Note 110005
// then tries 11852 and is refused.
TEST_F(PesquisasRecepcaoFrete, Reception_TheNoteKeepsItsOwnAndAnotherTakenOneIsRefused) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        if (n.state() != db::State::Edit) n.edit();
        // The search offers only the reception nobody took.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            EXPECT_EQ(p.Query.recordCount(), 1);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código Recepção"), 11851));
            click(dlg, QStringLiteral("B_OK"));
        });
        ui::performClick(d.SpeedButton7);
        runner.verify();
        EXPECT_EQ(n.fieldByName("ID_RECEPCAO_PRODUTO").asInteger(), 11851);
        // Its own stored reception is still valid for the note being edited.
        poe(n, "ID_RECEPCAO_PRODUTO", 11852);
        // The field held 11851 a moment ago, so the note's claim to 11852 rests on what is stored
        // and not on the field's last value.
        d.DBEdit16Exit(d.DBEdit16);
        const struct {
            int recepcao;
            const char* porque;
        } recusadas[] = {{11853, "a note carries its number and series"}, {999, "does not exist"}};
        for (const auto& r : recusadas) {
            poe(n, "ID_RECEPCAO_PRODUTO", r.recepcao);
            dialogs.expect(QStringLiteral("Recepção do Produto não informada no Sistema!")).type(ui::mtWarning);
            EXPECT_THROW(d.DBEdit16Exit(d.DBEdit16), Abort) << r.porque;
            dialogs.verify();
            // The refused code is also removed from the field, so it does not stay on the record
            // being edited.
            EXPECT_TRUE(n.fieldByName("ID_RECEPCAO_PRODUTO").isNull()) << r.porque;
        }
    });
    // Another note of the same supplier may not take the reception 48215 carries.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110005"));
    F_Nota_Entrada_Novo->btnLocalizaClick(nullptr);
    altera(110005, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        if (n.state() != db::State::Edit) n.edit();
        poe(n, "ID_RECEPCAO_PRODUTO", 11852);
        dialogs.expect(QStringLiteral("Recepção do Produto não informada no Sistema!"));
        EXPECT_THROW(d.DBEdit16Exit(d.DBEdit16), Abort);
    });
}

TEST_F(PesquisasRecepcaoFrete, FreightTowns_TheSearchAndTheCodeFillTheTownsName) {
    // Ticked before altera so that the list takes in closed notes when 110004 is looked up.
    abreLista().CkbFechadas->setChecked(true);
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        if (n.state() != db::State::Edit) n.edit();
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 5003702));
            click(dlg, QStringLiteral("B_OK"));
        });
        ui::performClick(d.btnCidadeOrigem);
        runner.verify();
        EXPECT_EQ(texto(n, "ORIGEM_FRETE"), QStringLiteral("5003702"));
        // The search fills both the code and the name; a typed code gets its name through the exit
        // handler, as the destination does below.
        EXPECT_EQ(texto(n, "CID_ORIG_DESC"), QStringLiteral("Dourados"));
        poe(n, "DESTINO_FRETE", 5002704);
        d.DBEdit22Exit(d.DBEdit22);
        EXPECT_EQ(texto(n, "CID_DEST_DESC"), QStringLiteral("Campo Grande"));
        // A code with no town: no message, no name.
        poe(n, "DESTINO_FRETE", 9999999);
        // The code replaces a valid one, so the name Campo Grande must be cleared; unlike the
        // model and the carrier, an unknown town does not throw Abort.
        d.DBEdit22Exit(d.DBEdit22);
        EXPECT_TRUE(n.fieldByName("CID_DEST_DESC").isNull());
        EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    });
}

TEST_F(PesquisasRecepcaoFrete, OrderHistory_ShowsEveryNoteThatReceivedTheOrderItem) {
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // The history is that of the current item, so the item is located before the button is
        // clicked.
        ASSERT_TRUE(d.Q_Item_Entrada.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 1100021));
        // Set inside the dialog's steps and checked at the end, it proves that the history form
        // really opened.
        bool mostrou = false;
        runner.expectForm<TF_Nota_Entrada_Detalhe_OC_Novo>([&](TF_Nota_Entrada_Detalhe_OC_Novo& f) {
            mostrou = true;
            EXPECT_EQ(f.lblMaterial->text(), QStringLiteral("11002 - EMBALAGEM A VÁCUO 30X40 CM"));
            // A failed ASSERT_EQ returns from this lambda alone, which keeps the row checks below
            // from running on missing rows.
            ASSERT_EQ(f.Q_Notas.recordCount(), 2);
            f.Q_Notas.first();
            EXPECT_EQ(f.Q_Notas.fieldByName("NOTA_ENTRADA").asInteger(), 9930) << "newest number first";
            EXPECT_EQ(f.Q_Notas.fieldByName("DESCRICAO_SITUACAO").asString(), QStringLiteral("DIVERGÊNCIAS"));
            f.Q_Notas.next();
            EXPECT_EQ(f.Q_Notas.fieldByName("DESCRICAO_SITUACAO").asString(), QStringLiteral("FECHADA"))
                << "a note whose divergences were written off is closed";
            // The sum is compared as formatted text, with a point for thousands and a comma for
            // decimals, so the check covers the display format too.
            EXPECT_EQ(f.grdNotas->summaryText(f.grdNotas->columnByField(QStringLiteral("VALOR_TOTAL"))), QStringLiteral("12.600,00"));
            // Read from the detail form's own order-item dataset, which stays open behind the
            // history form. The balance is compared as an exact decimal, the taxes as displayed
            // text.
            EXPECT_EQ(d.Q_ItensOrdemCompra->fieldByName("QUANTIDADE_SALDO").asDecimal(), core::Decimal(0));
            EXPECT_EQ(d.Q_ItensOrdemCompra->fieldByName("VALOR_IMPOSTOS").displayText(), QStringLiteral("61,73"));
            guardaImagem(f, QStringLiteral("nota_entrada_historico_oc.png"));
            f.close();
        });
        ui::performClick(d.b_Historico_OC);
        runner.verify();
        EXPECT_TRUE(mostrou);
    });
}

} // namespace
} // namespace zelta::test
