// The freight windows' lookups and exits driven as the clerk does: each
// lookup button (and F3 in its field) fills its code and describes it, the
// rural properties take the party's place, the keeping line of the goods,
// the record-70 confirmation, and the radio groups of the bill's kind.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Frete_CTRC_Nota.h"
#include "billing/U_Fretes_CTRC.h"
#include "billing/U_Fretes_CTRC_Detalhe.h"
#include "billing/U_Fretes_CTRC_Titulo.h"
#include "billing/U_GerarFrete.h"
#include "billing/U_ManifestoCarga.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "platform/ui/DataControls.h"

#include <QCoreApplication>
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/uisupport/Clerk.h"

#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <memory>

namespace zelta::test {
namespace {

// The fixture sets this moment as the database clock, so values dated by SYSDATE, such as bill 907
// in the manifest test, do not depend on the day the tests run.
const QDateTime kAgora(QDate(2026, 12, 11), QTime(9, 40, 0));

// Fixture shared by the tests below. A test first queues the answers to the dialogs it expects,
// then makes the click or key press that opens them. The queued handlers run while that call is
// still in progress, so the code after it sees their effects.
class PesquisasFrete : public FaturamentoTest {
protected:
    // The base set-up comes first because the next lines use its db. The clock is set before the
    // demo bills are loaded, so a script that reads the time gets the fixed one.
    void SetUp() override {
        FaturamentoTest::SetUp();
        db.setClock(kAgora);
        carregaDemo(db, QStringLiteral("53_fretes_ctrc.sql"));
    }
    // The list window and its open queries go before the base fixture cleans up, so they cannot
    // outlive what they were built on.
    void TearDown() override {
        lista.reset();
        FaturamentoTest::TearDown();
    }
    // The list on every bill of the day, on bill `numero`, and its editor on it.
    void editaFrete(int numero, const std::function<void(TF_Fretes_CTRC_Detalhe&, db::Query&)>& passos) {
        lista = std::make_unique<TF_Fretes_CTRC>();
        showActive(*lista);
        lista->cbImpressos->setChecked(true);
        lista->cbCancelados->setChecked(true);
        // Run after both boxes are set, so that locate searches the widened list and finds a bill
        // whatever its situation.
        lista->FiltrarTipo();
        ASSERT_TRUE(lista->Q_Fretes.locate(QStringLiteral("NUMERO_CTRC"), numero));
        // Queued before the click, because the click does not return until the editor has closed.
        runner.expectForm<TF_Fretes_CTRC_Detalhe>(
            [this, &passos](TF_Fretes_CTRC_Detalhe& d) { passos(d, lista->Q_Fretes); });
        ASSERT_TRUE(click(*lista, QStringLiteral("B_Altera")));
    }
    // The next search dialog lists `coluna` values `lista` (in its order when given) and picks `escolha`.
    void escolhe2(const QString& coluna, const QVariant& escolha, QStringList* listados = nullptr) {
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [=](QDialog& dlg) {
            // The cast is unchecked and relies on the dialog name matched just above; another form
            // under that name would be read as the wrong type.
            auto& f = static_cast<TF_PesquisaGlobal2&>(dlg);
            // The walk leaves the query at its end, so the locate that follows is what puts it on
            // the chosen row before OK.
            if (listados)
                for (f.Query.first(); !f.Query.eof(); f.Query.next())
                    *listados << f.Query.fieldByName(coluna).asString();
            // A failed ASSERT leaves just this handler: OK is not clicked and the calling test
            // runs on, so one wrong choice may show up as several failures.
            ASSERT_TRUE(f.Query.locate(coluna, escolha)) << coluna.toStdString();
            click(f, QStringLiteral("B_OK"));
        });
    }
    // The same choice for the word-search form, which is a different class with its own Query. The
    // column name is the heading as the search shows it, accents included.
    void escolhePalavra(const QString& coluna, const QVariant& escolha) {
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [=](QDialog& dlg) {
            auto& f = static_cast<TF_PesquisaGlobal&>(dlg);
            ASSERT_TRUE(f.Query.locate(coluna, escolha)) << coluna.toStdString();
            click(f, QStringLiteral("B_OK"));
        });
    }
    // Answers the named dialog with its cancel button, leaving the caller to check that no field
    // changed.
    void cancela(const QString& dialogo) {
        runner.expect(dialogo, [](QDialog& dlg) { click(dlg, QStringLiteral("B_Cancela")); });
    }
    static QString texto(const db::Query& q, const char* c) { return q.fieldByName(c).asString(); }

    // Owned by the fixture rather than by a test body, since the editor works on this window's
    // query and the handlers reach it through `this`.
    std::unique_ptr<TF_Fretes_CTRC> lista;
};

// Walks the editor's searches on bill 101. The two rows inserted first are decoys: entity 5399 has
// a relationship of type 2 and price 9 belongs to company 11, and both must be absent from the
// lists compared below.
TEST_F(PesquisasFrete, LookupsFillTheirCodesAndDescribeThem) {
    // An entity of a relationship type the clerk's setup does not hold is not offered.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (5399, 'Fornecedor Alheio', 1)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (5399, 2)"));
    // Another company's price is not offered either.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, COMPLEMENTO_CIDADE, TIPO_FRETE, "
        "VALOR_FRETE) VALUES (9, 11, 'MARINGA', 1, 301.17)"));
    editaFrete(101, [this](TF_Fretes_CTRC_Detalhe& d, db::Query& q) {
        // F3 in the sender's field opens its search.
        QStringList entidades;
        escolhe2(QStringLiteral("Entidade"), 2003, &entidades);
        // F3 acts on the field that has the focus, so the focus decides which search opens and
        // must be set before the key.
        d.campos.value(QStringLiteral("ID_ENTIDADE_REMETENTE"))->setFocus();
        pressKey(d, Qt::Key_F3);
        // The whole list is compared, order included. It is not sorted by code (2003 comes before
        // 2001), so a change in the search's ordering fails here as surely as an extra row such as
        // 5399.
        EXPECT_EQ(entidades, (QStringList{QStringLiteral("5301"), QStringLiteral("5302"), QStringLiteral("2003"),
                                          QStringLiteral("2001")}));
        EXPECT_EQ(q.fieldByName("ID_ENTIDADE_REMETENTE").asInteger(), 2003);
        EXPECT_EQ(d.lblCidadeRemetente->text(), QStringLiteral("CAMPO GRANDE"));
        EXPECT_EQ(d.lblCnpjRemetente->text(), QStringLiteral("71.239.845/0001-82"));

        // A new consignee brings its name, documents and address.
        escolhe2(QStringLiteral("Entidade"), 5302);
        ASSERT_TRUE(click(d, QStringLiteral("b_entidadeConsignatario")));
        EXPECT_EQ(texto(q, "NOME_CONSIGNATARIO"), QStringLiteral("Frigorífico Pantanal Carnes Ltda - Filial Umuarama"));
        EXPECT_EQ(texto(q, "CPF_CNPJ_CONSIGNATARIO"), QStringLiteral("27.415.863/0002-67"));
        // The three fields are joined with a separator so that one comparison covers them and a
        // value landing in the neighbouring field cannot pass.
        EXPECT_EQ(texto(q, "ENDERECO_CONSIGNATARIO") + u'|' + texto(q, "CIDADE_CONSIGNATARIO") + u'|' +
                      texto(q, "UF_CONSIGNATARIO"),
                  QStringLiteral("Avenida Paraná 3871|UMUARAMA|PR"));

        // Carrier (word-search form) and driver bring their names.
        escolhePalavra(QStringLiteral("Código"), 301);
        ASSERT_TRUE(click(d, QStringLiteral("b_transportadora")));
        EXPECT_EQ(texto(q, "RAZAO_SOCIAL_TRANSPORTADORA"), QStringLiteral("Transportes Pantanal Ltda"));
        // Emptied first, so that choosing driver 11 is a change of value whatever driver the bill
        // already had.
        q.fieldByName("CODIGO_MOTORISTA").clear();
        escolhe2(QStringLiteral("Código"), 11);
        ASSERT_TRUE(click(d, QStringLiteral("b_Motorista")));
        EXPECT_EQ(texto(q, "NOME_MOTORISTA"), QStringLiteral("Carlos Eduardo Ramos"));

        // Prices of the bill's company only; a new price brings its type and toll.
        QStringList precos;
        escolhe2(QStringLiteral("Código"), 2, &precos);
        ASSERT_TRUE(click(d, QStringLiteral("B_Cidade_Destino")));
        EXPECT_EQ(precos, (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(q.fieldByName("TIPO_PRECO").asInteger(), 2);
        // Compared as a decimal value, with a point and no padding. Edits on the screen show
        // amounts with a comma, as the generation test expects of "95,40".
        EXPECT_EQ(q.fieldByName("VALOR_PEDAGIO").asDecimal().toString(), QStringLiteral("61.9"));
        // The group counts items from 0 while the stored codes for this field do not: price 2 has
        // type code 2, shown as item 1.
        EXPECT_EQ(d.grupos_.value(QStringLiteral("TIPO_PRECO"))->itemIndex(), 1);

        // Result columns other than the first: the CFOP's code, the collection city.
        escolhe2(QStringLiteral("Código"), 6353);
        ASSERT_TRUE(click(d, QStringLiteral("b_buscaCFOP")));
        EXPECT_EQ(texto(q, "CODIGO_NATUREZA_OPERACAO"), QStringLiteral("6353"));
        // The button is on the second page, so that page is brought forward for the click. The
        // first page is put back afterwards, because the picture and the layout checks below are
        // about it.
        d.PageControl1->setActivePage(d.PageControl1->pages().at(1));
        escolhe2(QStringLiteral("Código"), 4128104);
        ASSERT_TRUE(click(d, QStringLiteral("b_Cidade_Entrega")));
        d.PageControl1->setActivePage(d.PageControl1->pages().at(0));
        EXPECT_EQ(texto(q, "CIDADE_ENTREGA") + u'/' + texto(q, "UF_ENTREGA"), QStringLiteral("UMUARAMA/PR"));
        // A cancelled search changes nothing (the tax situation's exit still runs).
        cancela(QStringLiteral("F_PesquisaGlobal2"));
        ASSERT_TRUE(click(d, QStringLiteral("bPesquisaSituacao")));
        EXPECT_EQ(texto(q, "SITUACAO_TRIBUTACAO_ICMS"), QStringLiteral("000"));
        QCoreApplication::processEvents(); // the layouts follow the looked-up names, as on the clerk's screen
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Fretes_CTRC_Detalhe_pesquisas.png")));
        // The parties' names show whole.
        for (QLabel* nome : {d.lblNomeRemetente, d.lblNomeDestinatario, d.lblEnderecoRemetente,
                             d.findChild<QLabel*>(QStringLiteral("lbl_NOME_CONSIGNATARIO"))})
            EXPECT_GE(nome->height(), nome->heightForWidth(nome->width())) << nome->text().toStdString();
        // Compared as a standard string so that a failure prints the texts that were found cut,
        // not just that there were some.
        EXPECT_EQ(textosCortados(d).toStdString(), "");
        // The sender's address has its line to itself: the price is below it, not beside it.
        const int fimEndereco = d.lblEnderecoRemetente->mapTo(&d, QPoint(0, d.lblEnderecoRemetente->height())).y();
        EXPECT_GE(d.lblPreco->mapTo(&d, QPoint(0, 0)).y(), fimEndereco);
        // The lookups left the record changed, so leaving asks whether to save. The answer is No,
        // and it has to be queued before the exit is called.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.B_SairClick(d.B_Sair);
    });
}

// Follows the rural box of both parties through one edit: the sender's is ticked and then cleared,
// the recipient's stays ticked, and the saved row must show the difference. Farm 5382 is created
// for entity 2001, so it must be missing from the sender's search and is chosen later in the
// recipient's.
TEST_F(PesquisasFrete, RuralPropertyTakesThePartysPlace) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP) "
                       "VALUES (5382, 'Sítio Três Barras', 2001, '79118000')"));
    editaFrete(101, [this](TF_Fretes_CTRC_Detalhe& d, db::Query& q) {
        // The same widget is kept for the whole edit, because the box hides and shows it and does
        // not create a new one: hidden at first, visible after the tick, hidden again after the
        // second click.
        ui::DBEdit* propriedade = d.campos.value(QStringLiteral("ID_PROPRIEDADE_REMETENTE"));
        EXPECT_FALSE(propriedade->isVisible());
        ASSERT_TRUE(click(d, QStringLiteral("cbRuralRemetente")));
        EXPECT_TRUE(propriedade->isVisible());
        // Only the sender's own farms are offered.
        QStringList fazendas;
        escolhe2(QStringLiteral("Código"), 5381, &fazendas);
        ASSERT_TRUE(click(d, QStringLiteral("B_PropriedadeRemet")));
        EXPECT_EQ(fazendas, QStringList{QStringLiteral("5381")});
        // With a farm chosen, the sender's labels describe the farm: its description stands in the
        // address line, and the documents shown are those that go with it.
        EXPECT_EQ(d.lblEnderecoRemetente->text(), QStringLiteral("Fazenda Boa Vista do Pantanal"));
        EXPECT_EQ(d.lblCnpjRemetente->text(), QStringLiteral("41.287.905/0001-71"));
        EXPECT_EQ(d.lblIeRemetente->text(), QStringLiteral("28.604.119-3"));
        EXPECT_EQ(d.lblUfRemetente->text(), QStringLiteral("MS"));
        // The recipient's farm becomes the printed address of a changed property.
        ASSERT_TRUE(click(d, QStringLiteral("cbRuralDestinatario")));
        escolhe2(QStringLiteral("Código"), 5382);
        ASSERT_TRUE(click(d, QStringLiteral("B_PropriedadeDest")));
        // The farm was inserted with a CEP and no city, so the city expected here has to be looked
        // up and is not copied from the inserted values.
        EXPECT_EQ(texto(q, "ENDERECO_DESTINATARIO") + u'|' + texto(q, "CIDADE_DESTINATARIO"),
                  QStringLiteral("Sítio Três Barras|CAMPO GRANDE"));
        // Clearing the box hides and clears the property; the sender's own data come back.
        ASSERT_TRUE(click(d, QStringLiteral("cbRuralRemetente")));
        EXPECT_FALSE(propriedade->isVisible());
        // Hiding the field is not enough: a code left behind it would be saved with the bill
        // although the clerk could no longer see it.
        EXPECT_TRUE(q.fieldByName("ID_PROPRIEDADE_REMETENTE").isNull());
        EXPECT_EQ(d.lblEnderecoRemetente->text(), QStringLiteral("Rodovia BR-163 Km 472 S/N"));
        click(d, QStringLiteral("B_Grava"));
    });
    // Read back from the table after the editor has closed, so this checks what was written and
    // not what was on the screen. The sender gives 0 and NULL because the box was cleared, the
    // recipient 1 and 5382.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT PROPRIEDADE_RURAL_REMETENTE, ID_PROPRIEDADE_REMETENTE, "
                                            "       PROPRIEDADE_RURAL_DESTINATARIO, ID_PROPRIEDADE_DESTINATARIO "
                                            "  FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 1001"))),
              QStringLiteral("0|NULL|1|5382"));
}

// The button adds a keeping line to the observation, chosen from the goods of the carried invoice.
// Invoice 12462 also exists in company 11 with frozen product 7003. If the company were ignored,
// the first case would see 7002 and 7003 together and give the frozen line instead of the chilled
// one.
TEST_F(PesquisasFrete, SpecialConditionsFollowTheGoodsOfTheCompanysInvoice) {
    // The same invoice number in company 11 carries frozen goods.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO) "
                       "VALUES (97101, 11, 12462, 'I')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                       "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (97102, 97101, 7003, 5, 117.35)"));
    // Four situations of one bill: chilled goods alone, chilled with frozen (the frozen line
    // wins), frozen goods on an invoice that is not the company's own (no line), and an invoice
    // without goods (no line). The expected lines end in a space, which is part of the text.
    const struct {
        const char* nome;
        QList<int> produtos; // the goods of invoice 12462 of company 10
        int notaPropria;
        const char* linha;
    } casos[] = {
        {"Resfriado", {7002}, 1, "MANTER RESFRIADO DE 0C A 5C "},
        {"CongeladoVemAntes", {7002, 7003}, 1, "MANTER CONGELADO DE -25C A -15C "},
        {"NotaDeTerceiro", {7003}, 0, ""},
        {"SemConservacaoConhecida", {}, 1, ""},
    };
    for (const auto& c : casos) {
        // Invoice 91003 is the row behind number 12462 of company 10. Its goods are removed at the
        // start of each case, so a case sees just its own products.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 91003"));
        // Raised before use, so the items of a case are 97111 and 97112. Starting again at 97110
        // is possible because the previous case's rows have just been deleted, and the range stays
        // clear of item 97102 of the other company.
        int id = 97110;
        for (int produto : c.produtos)
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:I, 91003, :P, 12, 281.645)"),
                    params({{QStringLiteral("I"), ++id}, {QStringLiteral("P"), produto}}));
        // Written before the list is opened below, so the bill is read with this value.
        db.exec(QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET NOTA_PROPRIA = :N WHERE ID_FRETE_CTRC = 1001"),
                params({{QStringLiteral("N"), c.notaPropria}}));
        editaFrete(101, [&](TF_Fretes_CTRC_Detalhe& d, db::Query& q) {
            ASSERT_TRUE(click(d, QStringLiteral("B_CondicoesEspeciais")));
            // The stored observation and a line break come first in all four cases. Where no
            // keeping line applies, the text therefore ends with the break.
            EXPECT_EQ(texto(q, "OBSERVACAO"),
                      QStringLiteral("CARGA RESFRIADA ENTREGAR ATE 18H\n") + QString::fromUtf8(c.linha))
                << c.nome;
            // Answering No throws the new observation away. Were it saved, the next case would
            // start from a text that already held a keeping line and the comparison would fail.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            d.B_SairClick(d.B_Sair);
        });
    }
}

// The two edits build on each other. The first fills in ESPECIE, the one field bill 1001 still
// lacked, and saves it, so that in the second the cleared series is the sole missing field.
TEST_F(PesquisasFrete, RecordSeventyCategoryAsksForTheMissingInvoiceData) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REGISTRO_70) "
                       "VALUES (5391, 'SAIDA DE FRETES', 1)"));
    parametros({{QStringLiteral("CATEGORIA_FRETE_SAIDA"), 5391}});
    const QString pergunta = QStringLiteral(
        "A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para gerar o "
        "arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota fiscal transportada, essas "
        "informações são necessárias para geração do Sintegra. Deseja Continuar? ");
    // Reads the saved row from the table, not the record being edited. NVL turns a missing series
    // into "-", so "1/1" means series 1 and ALTERADO 1, and "-/1" means the series was saved
    // empty.
    const auto serie = [this] {
        return db
            .value(QStringLiteral("SELECT NVL(SERIE_NF_TRANSPORTADA, '-') || '/' || ALTERADO FROM ZELTA_PEC.FRETE_CTRC "
                                  " WHERE ID_FRETE_CTRC = 1001"))
            .toString();
    };
    // All four present: no question.
    editaFrete(101, [](TF_Fretes_CTRC_Detalhe& d, db::Query& q) {
        q.fieldByName("ESPECIE").setValue(QStringLiteral("CAIXAS PLASTICAS"));
        click(d, QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(serie(), QStringLiteral("1/1"));
    // One missing: No keeps the editor open with nothing written, Yes saves.
    editaFrete(101, [&](TF_Fretes_CTRC_Detalhe& d, db::Query& q) {
        q.fieldByName("SERIE_NF_TRANSPORTADA").clear();
        dialogs.expect(pergunta, ui::mrNo);
        click(d, QStringLiteral("B_Grava"));
        // After No the record is still in edit with the series cleared, while the table keeps the
        // old one. The same editor can then be saved again with Yes.
        EXPECT_EQ(q.state(), db::State::Edit);
        EXPECT_EQ(serie(), QStringLiteral("1/1"));
        dialogs.expect(pergunta, ui::mrYes);
        click(d, QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(serie(), QStringLiteral("-/1"));
}

// Checks both directions of the coded fields: stored codes shown as texts, then chosen texts
// written as codes. The groups do not share one coding, so a position in a group must not be taken
// for its code.
TEST_F(PesquisasFrete, RadioGroupsAndCodeListsWriteTheBillsKind) {
    editaFrete(101, [](TF_Fretes_CTRC_Detalhe& d, db::Query& q) {
        // The stored codes show as their items.
        EXPECT_EQ(d.grupos_.value(QStringLiteral("QUEMPAGA"))->itemIndex(), 1);     // "A Pagar"
        EXPECT_EQ(d.grupos_.value(QStringLiteral("TIPO_VIAGEM"))->itemIndex(), 0);  // "Ida"
        EXPECT_EQ(d.grupos_.value(QStringLiteral("TIPO_SERVICO"))->itemIndex(), 0); // "Normal"
        const struct {
            const char* grupo;
            const char* item;
        } escolhas[] = {{"rgQuemPaga", "Outros"},
                        {"rgTipoViagem", "Volta"},
                        {"rgTipoServico", "Subcontratação"},
                        {"rgTipoPreco", "Sebo"}};
        for (const auto& e : escolhas) {
            // Group names are plain ASCII object names, whereas the item texts hold accented
            // letters and have to be read as UTF-8.
            auto* grupo = find<QWidget>(d, QString::fromLatin1(e.grupo));
            ASSERT_TRUE(grupo);
            // The button is found by its visible text and clicked. click() emits the signals of a
            // real click, while setChecked() would not emit clicked, and code listening for that
            // signal would not run.
            for (QRadioButton* r : grupo->findChildren<QRadioButton*>())
                if (r->text() == QString::fromUtf8(e.item)) r->click();
        }
        EXPECT_EQ(q.fieldByName("QUEMPAGA").asInteger(), 3);
        // The two code lists show the stored codes by name, and write the chosen one's code.
        ui::DBLookupComboBox* responsavel = d.listasCodigo.value(QStringLiteral("RESPONSAVEL_SEGURO"));
        ui::DBLookupComboBox* unidade = d.listasCodigo.value(QStringLiteral("UNIDADE_MEDIDA"));
        EXPECT_EQ(responsavel->currentText(), QStringLiteral("Emitente CTe"));
        EXPECT_EQ(unidade->currentText(), QStringLiteral("KG"));
        // findText returns -1 when the text is missing, which would empty the list and show up in
        // the saved codes below.
        const int destinatario = responsavel->findText(QStringLiteral("Destinatário"));
        responsavel->setCurrentIndex(destinatario);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test
        // emits it to have the chosen code written.
        emit responsavel->activated(destinatario);
        const int toneladas = unidade->findText(QStringLiteral("TON"));
        unidade->setCurrentIndex(toneladas);
        emit unidade->activated(toneladas);
        click(d, QStringLiteral("B_Grava"));
    });
    // In column order: Outros gives 3, Volta V, Subcontratação 1, Sebo 3, Destinatário 3 and TON
    // 2.
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT QUEMPAGA, TIPO_VIAGEM, TIPO_SERVICO, TIPO_PRECO, RESPONSAVEL_SEGURO, "
                                      "       UNIDADE_MEDIDA FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 1001"))),
        QStringLiteral("3|V|1|3|3|2"));
}

// The setting is switched on before the list is built, so the title dialog opened from its print
// button works with ledger accounts. The dialog's handler is queued first and runs during the
// click on B_Print at the end of the test.
TEST_F(PesquisasFrete, TitleDialogUnderTheChartOfAccountsFollowsTheAccountsCostObjects) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    lista = std::make_unique<TF_Fretes_CTRC>();
    showActive(*lista);
    ASSERT_TRUE(lista->Q_Fretes.locate(QStringLiteral("NUMERO_CTRC"), 101));
    // Bill 101 is paid by an outside customer: only the receivable side is asked.
    runner.expectForm<TF_Fretes_CTRC_Titulo>([this](TF_Fretes_CTRC_Titulo& t) {
        EXPECT_EQ(t.lblContaReceber->text(), QStringLiteral("Conta Contábil"));
        // The sender is in a "DE" state: the in-state account, whose one cost object is filled and locked.
        EXPECT_EQ(t.Edit4->text(), QStringLiteral("5331"));
        EXPECT_EQ(t.Edit2->text(), QStringLiteral("5352"));
        EXPECT_EQ(t.lblEdit2->text(), QStringLiteral("Expedição - Fretes MS"));
        // With a single cost object there is nothing to choose, so both the field and its search
        // button are closed. Choosing account 5332 below opens them again.
        EXPECT_TRUE(t.Edit2->isReadOnly());
        EXPECT_FALSE(t.SpeedButton1->isEnabled());
        EXPECT_TRUE(salvaArtefato(t, QStringLiteral("TF_Fretes_CTRC_Titulo.png")));

        // The accounts offered are the leaves of the company's chart in revenue and other groups.
        QStringList contas;
        escolhe2(QStringLiteral("Código"), 5332, &contas);
        ASSERT_TRUE(click(t, QStringLiteral("SpeedButton3")));
        // Account 5342, typed by hand further down, is absent from this list; typing is how the
        // test reaches the refusal.
        EXPECT_EQ(contas, (QStringList{QStringLiteral("5331"), QStringLiteral("5332"), QStringLiteral("5341")}));
        EXPECT_EQ(t.Edit4->text(), QStringLiteral("5332"));
        // An account with two cost objects frees the field, and its search offers only those two.
        EXPECT_FALSE(t.Edit2->isReadOnly());
        EXPECT_TRUE(t.SpeedButton1->isEnabled());
        QStringList objetos;
        escolhe2(QStringLiteral("Código"), 5353, &objetos);
        ASSERT_TRUE(click(t, QStringLiteral("SpeedButton1")));
        // Cost object 5352, which was filled in for account 5331, is not offered for 5332: the
        // search follows the account chosen last.
        EXPECT_EQ(objetos, (QStringList{QStringLiteral("5351"), QStringLiteral("5353")}));
        EXPECT_EQ(t.Edit2->text(), QStringLiteral("5353"));
        EXPECT_EQ(t.lblEdit2->text(), QStringLiteral("Expedição - Fretes interestaduais"));

        // A synthetic account takes no values: refused with both warnings, and the cost object goes.
        t.Edit4->setText(QStringLiteral("5342"));
        dialogs.expect(QStringLiteral("Conta Contábil Desativada!!"));
        dialogs.expect(QStringLiteral("Conta Contábil não ativada para Financeiro!!"));
        t.EditExit(t.Edit4);
        EXPECT_EQ(t.Edit2->text(), QString());
        EXPECT_TRUE(t.Edit2->isReadOnly());

        // The collection species comes from its search.
        escolhe2(QStringLiteral("Código"), 1);
        ASSERT_TRUE(click(t, QStringLiteral("SpeedButton2")));
        EXPECT_EQ(t.Edit3->text(), QStringLiteral("1"));
        EXPECT_EQ(t.lblEdit3->text(), QStringLiteral("Boleto Bancário"));
        dialogs.expect(QStringLiteral("Processo Cancelado!\nO frete não será impresso."));
        click(t, QStringLiteral("B_Cancela"));
    });
    ASSERT_TRUE(click(*lista, QStringLiteral("B_Print")));
    // Cancelling the title dialog cancels the print as well: the bill must still be in situation
    // P, as it was before the click.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 1001")).toString(),
        QStringLiteral("P"));
}

// Bill 907 of company 11 is dated with the fixed clock. With the highest number first, it would
// head the list if the search did not keep to the company.
TEST_F(PesquisasFrete, ManifestEditorSearchesTheCompanysBillsAndFillsOnF8) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SITUACAO, DATA_EMISSAO) "
        "VALUES (1101, 11, 907, 'I', SYSDATE)"));
    lista = std::make_unique<TF_Fretes_CTRC>();
    showActive(*lista);
    // Bill 102 is looked for among the printed ones, so the box is ticked and the filter run
    // before locate.
    lista->cbImpressos->setChecked(true);
    lista->FiltrarTipo();
    ASSERT_TRUE(lista->Q_Fretes.locate(QStringLiteral("NUMERO_CTRC"), 102));
    runner.expectForm<TF_ManifestoCargaDetalhe>([this](TF_ManifestoCargaDetalhe& m) {
        db::DataSet& q = *m.MainTable;
        // F3 in the bill field: the company's bills, the highest number first on the same day.
        QStringList fretes;
        escolhe2(QStringLiteral("Número"), 101, &fretes);
        m.campos.value(QStringLiteral("NUMERO_CTRC"))->setFocus();
        pressKey(m, Qt::Key_F3);
        EXPECT_EQ(fretes, (QStringList{QStringLiteral("104"), QStringLiteral("103"), QStringLiteral("102"),
                                       QStringLiteral("101")}));
        EXPECT_EQ(q.fieldByName("NUMERO_CTRC").asInteger(), 101);
        // Choosing a number also sets the bill's internal id, and it is the id that the saved
        // manifest is checked for. The window was opened from bill 102, so 1001 here shows that
        // the search replaced the bill.
        EXPECT_EQ(q.fieldByName("ID_FRETE_CTRC").asInteger(), 1001);
        // Letters typed in the observation go in capitals.
        m.DBMemo1->setFocus();
        // The text is sent key by key, so it passes through the memo's key handling, where typed
        // letters can be changed; setting it from code would skip that.
        QTest::keyClicks(m.DBMemo1, QStringLiteral("lacre 4471"));
        EXPECT_EQ(m.DBMemo1->toPlainText(), QStringLiteral("LACRE 4471"));
        // F8 saves the manifest and brings the bill's invoices.
        pressKey(m, Qt::Key_F8);
        // An ASSERT, because the two checks after it read the current row and mean nothing unless
        // exactly one invoice was brought in.
        ASSERT_EQ(m.Q_ManifestoCargaItem.rowCount(), 1);
        EXPECT_EQ(m.Q_ManifestoCargaItem.fieldByName("NOTA_SAIDA").asInteger(), 12462);
        EXPECT_EQ(m.Q_ManifestoCargaItem.fieldByName("VALOR_NOTA").displayText(),
                  QStringLiteral("18.734,56"));
        EXPECT_TRUE(salvaArtefato(m, QStringLiteral("TF_ManifestoCargaDetalhe.png")));
        click(m, QStringLiteral("B_Grava"));
    });
    ASSERT_TRUE(click(*lista, QStringLiteral("SpeedButton1")));
    // The new manifest is looked for by number, so the test also fixes that it gets number 2. The
    // observation must have been saved in capitals, as it was shown.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT NUMERO_MANIFESTO, ID_FRETE_CTRC, OBSERVACAO, SITUACAO FROM ZELTA_PEC.MANIFESTO_CARGA "
                  " WHERE NUMERO_MANIFESTO = 2"))),
              QStringLiteral("2|1001|LACRE 4471|G"));
}

// The bill's existing invoices are deleted first, so that the final query returns just the row
// added here. The company 11 invoice has situation 'A' and a matching outgoing invoice, which
// leaves its company as the reason for it not being offered.
TEST_F(PesquisasFrete, TransportedInvoiceSearchOffersTheCompanysAuthorisedNfeAndTheModelClearsTheValues) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 1001"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '50261227415863000186550010000124621100910032' "
                       " WHERE ID_NOTA_FISCAL = 91003"));
    // Another company's authorised NF-e is not offered.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) "
                       "VALUES (97501, 11, 30999, 'A')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL) "
        "VALUES (97501, 11, 30999, 97501)"));
    editaFrete(101, [this](TF_Fretes_CTRC_Detalhe& d, db::Query&) {
        // Queued from inside the bill editor's handler: the invoice form opens on top of that
        // editor when B_AdicionaClick is called below, and closes before the call returns.
        runner.expectForm<TF_Frete_CTRC_Nota>([this](TF_Frete_CTRC_Nota& n) {
            db::DataSet& q = *n.MainTable;
            QStringList notas;
            escolhe2(QStringLiteral("Sequencial"), 91003, &notas);
            ASSERT_TRUE(click(n, QStringLiteral("b_nota_saida")));
            EXPECT_FALSE(notas.contains(QStringLiteral("97501")));
            EXPECT_TRUE(notas.contains(QStringLiteral("91003")));
            EXPECT_EQ(q.fieldByName("NUMERO_DOCUMENTO").asInteger(), 12462);
            EXPECT_EQ(n.lblChave->text(), QStringLiteral("50261227415863000186550010000124621100910032"));
            // Changing the model clears what the invoice brought, and lays out the paper invoice's fields.
            for (QRadioButton* r : n.cxDBRadioGroup1->findChildren<QRadioButton*>())
                if (r->text() == QStringLiteral("NF Modelo 1A")) r->click();
            EXPECT_TRUE(q.fieldByName("NUMERO_DOCUMENTO").isNull());
            EXPECT_TRUE(q.fieldByName("CHAVE_ACESSO_NFE").isNull());
            EXPECT_FALSE(n.b_nota_saida->isVisible());
            EXPECT_TRUE(n.campos.value(QStringLiteral("VALOR_TOTAL_NF"))->isEnabled());
            // Going back to NFe does not bring the earlier invoice back, so it is searched for a
            // second time before saving.
            for (QRadioButton* r : n.cxDBRadioGroup1->findChildren<QRadioButton*>())
                if (r->text() == QStringLiteral("NFe")) r->click();
            escolhe2(QStringLiteral("Sequencial"), 91003);
            ASSERT_TRUE(click(n, QStringLiteral("b_nota_saida")));
            EXPECT_TRUE(salvaArtefato(n, QStringLiteral("TF_Frete_CTRC_Nota.png")));
            click(n, QStringLiteral("B_Grava"));
        });
        d.B_AdicionaClick();
        d.B_SairClick(d.B_Sair);
    });
    // The saved row must reflect the second choice: model 55, marked as the company's own, with
    // both the invoice's sequence and its number, and nothing left from the switch to Modelo 1A.
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT MODELO_NF, NOTA_FISCAL_PROPRIA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO "
                                      "  FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 1001"))),
        QStringLiteral("55|1|91003|12462"));
}

// The generation window for load 5104 and these invoices (with their orders).
PedidoGerarFrete pedidoGeracao(std::initializer_list<std::pair<int, int>> notas) {
    PedidoGerarFrete p;
    p.empresa = 10;
    p.romaneio = 5104;
    p.freteRomaneio = QStringLiteral("F");
    // The pairs are invoice first, order second: {91003, 8106} is invoice 91003 with order 8106.
    for (const auto& [nota, ped] : notas) p.notas.append({nota, ped});
    return p;
}

// Works directly on the generation window, without the list. The two carriers differ in the flag
// for the subcontracting observation, 1 for 301 and 0 for 302, so the carrier search must find
// exactly one row. The data are changed before the window is built.
TEST_F(PesquisasFrete, GenerationLookupsFillAndDescribeTheirCodes) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.TRANSPORTADORA SET ACEITA_OBS_SUBCONTRATO = 1 WHERE CODIGO_TRANSPORTADORA = 301"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, RAZAO_SOCIAL, "
                       "ACEITA_OBS_SUBCONTRATO) VALUES (302, 'Rodo Sul', 'Rodo Sul Transportes Ltda', 0)"));
    TF_GerarFrete g(pedidoGeracao({{91003, 8106}}));
    showActive(g);
    // The plant itself is the sender: its field and search are locked.
    EXPECT_FALSE(g.b_Entidade_Remetente->isEnabled());
    // F3 in the price opens the company's prices.
    QStringList precos;
    escolhe2(QStringLiteral("Código"), 3, &precos);
    g.NumEdit2->setFocus();
    pressKey(g, Qt::Key_F3);
    EXPECT_EQ(precos, (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(g.lblTipo->text(), QStringLiteral("SEBO"));
    EXPECT_EQ(g.NumEdit6->text(), QStringLiteral("95,40"));
    // Natures in use only.
    QStringList naturezas;
    escolhe2(QStringLiteral("Código"), 2, &naturezas);
    ASSERT_TRUE(click(g, QStringLiteral("B_NaturezaCarga")));
    EXPECT_EQ(naturezas, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(g.lblNatureza->text(), QStringLiteral("SEBO BOVINO"));
    // Carriers that accept the subcontracting observation only.
    runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& dlg) {
        auto& f = static_cast<TF_PesquisaGlobal&>(dlg);
        EXPECT_EQ(f.Query.rowCount(), 1);
        ASSERT_TRUE(f.Query.locate(QStringLiteral("Código"), 301));
        click(f, QStringLiteral("B_OK"));
    });
    ASSERT_TRUE(click(g, QStringLiteral("b_transportadora")));
    EXPECT_EQ(g.Edit1->text(), QStringLiteral("301"));
    EXPECT_EQ(g.lblTransportadora->text(), QStringLiteral("Transportes Pantanal Ltda"));
    // F8 in the observation puts the company's default one.
    g.Memo1->setFocus();
    // Like F3, F8 depends on the focus: in this memo it fills in the default observation.
    pressKey(g, Qt::Key_F8);
    EXPECT_EQ(g.Memo1->toPlainText(), QStringLiteral("CARGA REFRIGERADA: MANTER ENTRE 0 E 5 GRAUS"));
    EXPECT_TRUE(g.ZozazoRadioGroup1->isVisible());
}

// The expected weight exercises four rules: a weighed tare is used as it is, a weighed tare of 0
// counts as not weighed, a carcass gets no packaging, and an item without boxes gets its packaging
// from its weight.
TEST_F(PesquisasFrete, AutomaticGrossWeightAddsEachBoxsTareAndThePackagingOfUnboxedItems) {
    parametros({{QStringLiteral("CALCULA_FRETE_AUTOMATICO"), 1}});
    // Order 8106: three boxes of picanha (one with a weighed tare, one whose weighed tare is 0) and
    // a carcass box; order 8107: costela without boxes.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) "
                       "VALUES (97301, 'CAIXA PAPELAO 20 KG', 0.85)"));
    // These values give a boxed product a computed tare of 0.85 + 0.012 x 4 + 0.035 = 0.933 kg.
    // Product 7001 gets them too, so the bare 98.765 of its box comes from the carcass rule and
    // not from missing packaging data.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET SEQUENCIAL_EMBALAGEM = 97301, EMBALAGEM_INDIVIDUAL = 0.012, "
                       "QUANTIDADE_EMBALAGEM = 4, TARA_PRODUCAO = 0.035 WHERE SEQUENCIAL_PRODUTO IN (7001, 7002)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET EMBALAGEM_INDIVIDUAL = 0.02, QUANTIDADE_EMBALAGEM = 2, "
                       "TARA_PRODUCAO = 0.1 WHERE SEQUENCIAL_PRODUTO = 7003"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (81062, 8106, 7001, 98.765, 1)"));
    // The weights are kept as text and parsed as decimals, so the three places stay exact and the
    // total can be compared to the gram.
    const struct {
        int id, item;
        const char* peso;
    } caixas[] = {
        {97201, 81061, "512.494"}, {97202, 81061, "511.872"}, {97203, 81061, "515.634"}, {97204, 81062, "98.765"}};
    for (const auto& c : caixas)
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) "
                           "VALUES (:I, :T, :P)"),
            params({{QStringLiteral("I"), c.id},
                    {QStringLiteral("T"), c.item},
                    {QStringLiteral("P"), core::Decimal::parse(QString::fromLatin1(c.peso)).toVariant()}}));
    // Of the four boxes, 97202 and 97203 get an entry with a tare. Boxes 97201 and 97204 have
    // none, which covers the case where no weighed tare exists.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, TARA_TOTAL) "
                       "VALUES (97401, 97202, 1.275)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, TARA_TOTAL) "
                       "VALUES (97402, 97203, 0)"));
    TF_GerarFrete g(pedidoGeracao({{91003, 8106}, {91004, 8107}}));
    showActive(g);
    // 8106: 512.494 + 0.933, 511.872 + 1.275, 515.634 + 0.933, 98.765 (no packaging on a carcass) = 1641.906;
    // 8107: 870 + (0.02 x 2 + 0.1) x 870 = 991.8.
    EXPECT_EQ(g.NumEdit4->text(), QStringLiteral("2633,706"));
    EXPECT_EQ(g.NumEdit5->text(), QStringLiteral("2633,706"));
    EXPECT_TRUE(g.cxRadioGroup1->isVisible());
    EXPECT_TRUE(g.rbCarne->isChecked());
}

} // namespace
} // namespace zelta::test
