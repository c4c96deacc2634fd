// The payable-titles list and the title detail window, driven as a clerk and
// as the incoming-invoice window drive them.
#include "frame/U_ZELTA.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace zelta::test {

namespace {

QList<int> ordenadas(QList<int> l) {
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace

TEST_F(TitulosPagarTest, StateBoxesChooseTheTitlesListed) {
    abre();
    struct Caso {
        bool aberto, liquidado, vencido;
        QList<int> chaves;
    } casos[] = {
        {true, false, false, {13001, 13002, 13005, 13006}},
        {true, true, false, {13001, 13002, 13004, 13005, 13006}},
        {true, false, true, {13001, 13002, 13003, 13005, 13006}},
        {false, true, false, {13004}},
        {false, true, true, {13003, 13004}},
        {false, false, true, {13003}},
        {true, true, true, {13001, 13002, 13003, 13004, 13005, 13006}},
        {false, false, false, {13001, 13002, 13003, 13004, 13005, 13006}},
    };
    for (const Caso& c : casos) {
        lista->CheckBox1->setChecked(c.aberto);
        lista->CheckBox2->setChecked(c.liquidado);
        lista->CheckBox3->setChecked(c.vencido);
        lista->B_PesquisaClick();
        EXPECT_EQ(ordenadas(chaves()), c.chaves) << c.aberto << c.liquidado << c.vencido;
    }
}

TEST_F(TitulosPagarTest, CallerKeyIgnoresTheStateBoxes) {
    cria();
    lista->Q_TituloPagar.paramByName(QStringLiteral("RETORNO_PAGFOR")).setAsInteger(0);
    abreComoChamador(QStringLiteral("N"), 13004);
    lista->Q_TituloPagar.close();
    lista->Q_TituloPagar.paramByName(QStringLiteral("ABERTO")).setAsString(QStringLiteral("S"));
    lista->Q_TituloPagar.open();
    EXPECT_EQ(chaves(), QList<int>{13004});
}

TEST_F(TitulosPagarTest, CompanyBoxPagForAndTheUsersRightsNarrowTheList) {
    abre();
    lista->Combo_Empresa->setCurrentIndex(lista->Combo_Empresa->findData(11));
    lista->Combo_EmpresaCloseUp();
    EXPECT_EQ(chaves(), QList<int>{13006});
    lista->Combo_Empresa->setCurrentIndex(lista->Combo_Empresa->findData(0));
    lista->CheckBox4->click();
    EXPECT_TRUE(lista->CheckBox1->isChecked());
    EXPECT_TRUE(lista->CheckBox3->isChecked());
    lista->B_PesquisaClick();
    EXPECT_EQ(chaves(), QList<int>{13006});
    lista->CheckBox2->click();
    EXPECT_FALSE(lista->CheckBox4->isChecked());
    lista->CheckBox2->setChecked(false);
    lista->CheckBox3->setChecked(false);

    // Without VISUALIZAR_TITULO_PAGAR only the user's own titles; never a species he may not use.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0 WHERE USERNAME = 'OPERADOR'"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'SUPERVISOR' WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 1303"));
    lista->B_PesquisaClick();
    EXPECT_EQ(ordenadas(chaves()), (QList<int>{13001, 13005}));
}

TEST_F(TitulosPagarTest, QuickSearchWrapsTheTextAndOperatorsNeverPileUp) {
    abre();
    lista->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(lista->ComboBox2->currentText(), QStringLiteral("Contendo"));
    lista->Word_Search->setText(QStringLiteral("  ab "));
    lista->B_PesquisaClick();
    EXPECT_EQ(lista->Q_TituloPagar.paramByName(QStringLiteral("NUMERO_TITULO")).asString(), QStringLiteral("%AB%"));
    EXPECT_TRUE(lista->Q_TituloPagar.sql().text().contains(QStringLiteral("T.NUMERO_TITULO LIKE :NUMERO_TITULO")));
    EXPECT_TRUE(chaves().isEmpty());

    struct Caso {
        int campo;
        const char* operador;
        const char* texto;
        QList<int> chaves;
    } casos[] = {
        {0, "Iniciado", "4521", {13001, 13002}},
        {0, "Finalizado", "/2", {13002}},
        {2, "=", "tit", {13005}},
        {9, ">=", "10000", {13001, 13002}},
        {9, "<", "10000", {13005, 13006}},
        {1, "=", "13004", {}},   // a key searched still honours the boxes: 13004 is settled
    };
    for (const Caso& c : casos) {
        lista->ComboBox1->setCurrentIndex(c.campo);
        lista->ComboBox2->setCurrentText(QString::fromLatin1(c.operador));
        lista->Word_Search->setText(QString::fromLatin1(c.texto));
        lista->B_PesquisaClick();
        EXPECT_EQ(ordenadas(chaves()), c.chaves) << c.campo << c.operador << c.texto;
    }
    // Choosing a company rebuilds the text: the value block carries one operator only.
    lista->ComboBox1->setCurrentIndex(9);
    lista->ComboBox2->setCurrentText(QStringLiteral(">="));
    lista->Word_Search->setText(QStringLiteral("10000"));
    lista->B_PesquisaClick();
    lista->Combo_Empresa->setCurrentIndex(lista->Combo_Empresa->findData(10));
    lista->Combo_EmpresaCloseUp();
    const QStringList linhas = lista->Q_TituloPagar.sql().lines().filter(QStringLiteral("CRITERIO-09(I)"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("T.VALOR >= :VALOR"))) << linhas.first().toStdString();
    EXPECT_EQ(ordenadas(chaves()), (QList<int>{13001, 13002}));
}

TEST_F(TitulosPagarTest, ApprovedTitleOpensBlockedUnlessTheCompanyAllowsChanges) {
    abre();
    struct Caso {
        int chave;
        int altera;
        db::State estado;
        bool ativa;
    } casos[] = {{13005, 0, db::State::Browse, false}, {13005, 1, db::State::Edit, true}, {13001, 0, db::State::Edit, true}};
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = %1 WHERE CODIGO_EMPRESA = 10").arg(c.altera));
        posiciona(c.chave);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.MainTable->state(), c.estado) << c.chave << " " << c.altera;
            EXPECT_EQ(d.AtivaOuDesativa, c.ativa);
            EXPECT_EQ(d.DBEdit8->isEnabled(), c.ativa) << "the fine follows the lock";
            EXPECT_EQ(d.B_Novo->isEnabled(), c.ativa);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
        EXPECT_EQ(lista->Q_TituloPagar.state(), db::State::Browse);
    }
}

TEST_F(TitulosPagarTest, ModesOfTheDetailWindowAndTwoShowsInARow) {
    abre();
    posiciona(13005);   // approved and locked: every field read-only
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([](TF_Titulo_Pagar_Detalhe& d) {
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit7, d.DBEdit15, d.DBEdit2, d.DBDateEdit3, d.DBEdit13, d.DBEdit10})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.b_parcela->isEnabled());
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    // A new title right after: nothing of the locked title is left.
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([this](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.MainTable->state(), db::State::Insert);
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit20, d.DBEdit15, d.DBEdit1, d.DBDateEdit2, d.DBDateEdit3, d.DBEdit4,
                                                          d.DBEdit7, d.DBEdit2, d.DBEdit13, d.DBEdit8, d.DBEdit10, d.B_Novo})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(d.DBDateEdit1->isEnabled()) << "no emission window is configured";
        const QList<QRadioButton*> origens = d.RG_Origem->findChildren<QRadioButton*>();
        ASSERT_EQ(origens.size(), 7);
        for (int i = 0; i < origens.size(); ++i) EXPECT_EQ(origens[i]->isEnabled(), i == 3) << i;
        // The new title's defaults count as changes.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    // Editing from the visible list: the identity of the title stays as stored.
    posiciona(13001);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.MainTable->state(), db::State::Edit);
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit20, d.DBEdit15, d.DBEdit1, d.DBEdit2, d.DBDateEdit2, d.DBDateEdit3,
                                                          d.DBEdit4, d.DBEdit7, d.DBEdit11, d.RG_Origem, d.ZozazoDBCalcEdit4, d.DBDateEdit4})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit13, d.DBEdit8, d.DBEdit9, d.DBEdit10, d.DBEdit14, d.dbEdtTaxaBoleto})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(d.TabSheet6->caption(), QStringLiteral("Nota Entrada"));
        EXPECT_FALSE(d.tbsHistoricoAprovacao->tabVisible()) << "one approval only";
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
}

TEST_F(TitulosPagarTest, UsersCollectionPlaceLocksThePlaceOfIncomingNoteTitles) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET ORIGEM = 'M' WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
    abre();
    struct Caso {
        bool parametro;
        bool livre;
    } casos[] = {{false, true}, {true, false}};
    for (const Caso& c : casos) {
        if (c.parametro)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) "
                                   "VALUES (10, 'operador', 10)"));
        posiciona(13002);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.DBEdit13->isEnabled(), c.livre);
            EXPECT_EQ(d.B_Local->isEnabled(), c.livre);
            EXPECT_FALSE(d.DBEdit20->isEnabled()) << "an incoming-note title keeps its company";
            EXPECT_FALSE(d.DBEdit2->isEnabled()) << "and its supplier";
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
}

TEST_F(TitulosPagarTest, FieldExitsCheckSupplierSpeciesBankAndCompany) {
    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)"));
    abre();
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& q = *d.MainTable;
        auto f = [&q](const char* c) -> db::Field& { return q.fieldByName(c); };
        // Supplier: unknown clears the name silently; blocked is refused; active fills name and tax id.
        f("CODIGO_FORNECEDOR").setAsInteger(99999);
        f("RAZAO_SOCIAL_FORNECEDOR").setAsString(QStringLiteral("antigo"));
        d.DBEdit2Exit();
        EXPECT_TRUE(f("RAZAO_SOCIAL_FORNECEDOR").isNull());
        f("CODIGO_FORNECEDOR").setAsInteger(13102);
        d.DBEdit2Exit();
        EXPECT_EQ(f("RAZAO_SOCIAL_FORNECEDOR").asString(), QStringLiteral("Transportadora Rio Pardo Ltda"));
        EXPECT_EQ(f("CGC_FORNECEDOR").asString(), QStringLiteral("15.890.347/0001-24"));
        // Species: a code the user may not use is refused and cleared.
        d.DBEdit15->setText(QStringLiteral("BOL"));
        f("CODIGO_ESPECIE").setAsString(QStringLiteral("BOL"));
        dialogs.expect(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"));
        EXPECT_ANY_THROW(d.DBEdit15Exit());
        EXPECT_TRUE(f("CODIGO_ESPECIE").isNull());
        d.DBEdit15->setText(QStringLiteral("TIT"));
        f("CODIGO_ESPECIE").setAsString(QStringLiteral("TIT"));
        d.DBEdit15Exit();
        EXPECT_EQ(f("DESCRICAO_ESPECIE_TITULO").asString(), QStringLiteral("Título"));
        // Bank: an unknown code leaves the name empty without a message.
        f("CODIGO_BANCO").setAsInteger(999);
        d.DBEdit10->setText(QStringLiteral("999"));
        d.DBEdit10Exit();
        EXPECT_EQ(f("NOME_BANCO").asString(), QString());
        // Company: only the user's companies.
        f("CODIGO_EMPRESA").setAsInteger(11);
        d.DBEdit20->setText(QStringLiteral("11"));
        EXPECT_ANY_THROW(d.DBEdit20Exit());
        f("CODIGO_EMPRESA").setAsInteger(10);
        d.DBEdit20->setText(QStringLiteral("10"));
        d.DBEdit20Exit();
        EXPECT_EQ(f("RAZAO_SOCIAL_EMPRESA").asString(), QStringLiteral("Frigorífico Pantanal Carnes Ltda"));
        // Due date: left empty is refused.
        f("DATA_VENCIMENTO").clear();
        dialogs.expect(QStringLiteral("Atenção! Informe a data de vencimento! "));
        EXPECT_ANY_THROW(d.DBDateEdit3Exit());
        q.cancel();
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
    dialogs.verify();
}

TEST_F(TitulosPagarTest, BlockedSupplierIsRefusedInTheWindow) {
    abre();
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        d.MainTable->fieldByName("CODIGO_FORNECEDOR").setAsInteger(13104);
        d.DBEdit2->setText(QStringLiteral("13104"));
        dialogs.expect(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"));
        EXPECT_ANY_THROW(d.DBEdit2Exit());
        EXPECT_EQ(d.MainTable->state(), db::State::Insert);
        d.MainTable->cancel();
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
    dialogs.verify();
}

TEST_F(TitulosPagarTest, TitleNumberLosesAccentsAndSymbols) {
    struct Caso {
        const char* digitado;
        const char* gravado;
    } casos[] = {{"Ação Nº 12$", "Açao N. 12."}, {"ÀÉÎÕÜ-àéîõü", "AEIOU-aeiou"}, {"A@B^C`D~E´Fª", "A.B.C.D.E.F."}, {"NF 100/2", "NF 100/2"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TF_Titulo_Pagar_Detalhe::LimpaNumeroTitulo(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.gravado));

    abre();
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([](TF_Titulo_Pagar_Detalhe& d) {
        // Typed text pasted in (the key simulator only types ASCII).
        d.DBEdit1->setFocus();
        d.DBEdit1->setText(QStringLiteral("Ação Nº 12$"));
        d.DBEdit1Exit();
        EXPECT_EQ(d.MainTable->fieldByName("NUMERO_TITULO").asString(), QStringLiteral("Açao N. 12."));
        d.MainTable->cancel();
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
}

TEST_F(TitulosPagarTest, CloseAsksAboutChangesAndRefusesAShortTerm) {
    abre();
    posiciona(13001);
    auto observacao = [this] {
        return db.value(QStringLiteral("SELECT NVL(OBSERVACAO, '-') FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13001")).toString();
    };
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        d.MainTable->fieldByName("OBSERVACAO").setAsString(QStringLiteral("Conferir peso"));
        dialogs.expect(pergunta, ui::mrCancel);
        click(d, QStringLiteral("B_Sair"));
        EXPECT_TRUE(d.isVisible()) << "Cancel keeps the window open";
        EXPECT_EQ(d.MainTable->state(), db::State::Edit);
        dialogs.expect(pergunta, ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
        EXPECT_TRUE(d.nao_gravou);
    });
    click(*lista, QStringLiteral("B_Altera"));
    EXPECT_EQ(observacao(), QStringLiteral("-"));

    posiciona(13001);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        d.MainTable->fieldByName("OBSERVACAO").setAsString(QStringLiteral("Conferir peso"));
        dialogs.expect(pergunta, ui::mrYes);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    EXPECT_EQ(observacao(), QStringLiteral("Conferir peso"));

    // 13001 runs 14 days from emission to due date; a 20-day minimum keeps the window open.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 20 WHERE CODIGO_EMPRESA = 10"));
    lista->B_PesquisaClick();
    posiciona(13001);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        dialogs.expect(QStringLiteral("O prazo de vencimento deve ser maior que 20 dias!"));
        click(d, QStringLiteral("B_Sair"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.PageControl1->activePage(), d.TabSheet1);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0 WHERE CODIGO_EMPRESA = 10"));
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
    dialogs.verify();
}

TEST_F(TitulosPagarTest, SavingWithoutNumberOrSpeciesIsRefused) {
    abre();
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        dialogs.expect(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"));
        click(d, QStringLiteral("B_Grava"));
        EXPECT_TRUE(d.isVisible());
        d.MainTable->fieldByName("NUMERO_TITULO").setAsString(QStringLiteral("X1"));
        d.MainTable->fieldByName("CODIGO_ESPECIE").clear();
        dialogs.expect(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
        click(d, QStringLiteral("B_Grava"));
        EXPECT_EQ(d.MainTable->state(), db::State::Insert);
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
    dialogs.verify();
}

// The incoming-invoice window's road: the list created hidden, a title
// inserted with `flag` "Adiciona", the detail shown, the clerk types the due
// dates and saves, and the caller reads the new key back.
TEST_F(TitulosPagarTest, IncomingInvoiceAddsATitleThroughTheHiddenList) {
    NotaEntradaFalsa nota;
    cria();
    abreComoChamador();
    lista->titulo = true;
    db::Query& q = lista->Q_TituloPagar;
    q.insert();
    campo("DATA_VENCIMENTO_ORIGINAL").setAsDateTime(QDateTime(QDate::currentDate().addDays(30), QTime(0, 0)));
    TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        // The due dates are left for the clerk: the window cleared them.
        EXPECT_TRUE(f.MainTable->fieldByName("DATA_VENCIMENTO_ORIGINAL").isNull());
        EXPECT_FALSE(f.DBEdit20->isEnabled()) << "an incoming-note title keeps its company";
        const QDateTime vencimento(QDate::currentDate().addDays(28), QTime(0, 0));
        f.MainTable->fieldByName("DATA_VENCIMENTO_ORIGINAL").setAsDateTime(vencimento);
        f.DBDateEdit2Exit();
        EXPECT_EQ(f.MainTable->fieldByName("DATA_VENCIMENTO").asDateTime(), vencimento);
        click(f, QStringLiteral("B_Grava"));
    });
    d.showModal();
    runner.verify();
    EXPECT_FALSE(d.nao_gravou);
    const int chave = int(campo("SEQUENCIAL_TITULO_PAGAR").asInteger());
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, ORIGEM, CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, "
                                            "TO_CHAR(DATA_VENCIMENTO - TRUNC(SYSDATE)), USUARIO_CRIACAO FROM ZELTA_FIN.TITULO_PAGAR "
                                            " WHERE SEQUENCIAL_TITULO_PAGAR = :K"),
                             params({{QStringLiteral("K"), chave}}))),
              QStringLiteral("5001|M|13101|1500.5|88123|28|OPERADOR"));
}

TEST_F(TitulosPagarTest, ListingShowsTheSearchAndTheTotalsOfTheListedTitles) {
    abre();
    print::DataSetPipeline dados(lista->Q_TituloPagar);
    print::Report relatorio;
    lista->MontaRelatorio(relatorio);
    relatorio.data = &dados;
    const print::Document doc = relatorio.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList textos = doc.page(0).texts();
    for (const char* esperado : {"Listagem de Títulos a Pagar", "[X] Abertos", "[  ] Liquidados", "Empresa: <Todas>", "Vr. Atualizado",
                                 "Agropecuária Boa Vista Ltda", "48.750,00", "Total", "110.325,90", "ZELTA - Sistemas Corporativos",
                                 "Usuário: OPERADOR"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n" << textos.join(u'|').toStdString();

    runner.expect(QStringLiteral("F_Preview"), [](QDialog& d) {
        EXPECT_EQ(static_cast<print::PreviewWindow&>(d).pageCount(), 1);
        d.reject();
    });
    click(*lista, QStringLiteral("B_Print"));
    runner.verify();
}

TEST_F(TitulosPagarTest, ReceiptNeedsSelectedTitlesAndKeepsTheirKeys) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET RECIBO_TITULO_PAGAR = 1"));
    abre();
    EXPECT_TRUE(lista->B_Recibo->isVisible());
    dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"));
    click(*lista, QStringLiteral("B_Recibo"));
    dialogs.verify();
    posiciona(13001);
    lista->DBGrid1->selectRow(lista->Q_TituloPagar.currentRow(), true);
    posiciona(13002);
    lista->DBGrid1->selectRow(lista->Q_TituloPagar.currentRow(), true);
    // No layout configured: layout A, one receipt per selected title.
    runner.expect(QStringLiteral("F_Preview"), [](QDialog& d) {
        EXPECT_EQ(static_cast<print::PreviewWindow&>(d).document().page(0).findText(QStringLiteral("R E C I B O")).size(), 2u);
        d.reject();
    });
    click(*lista, QStringLiteral("B_Recibo"));
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"))),
              QStringLiteral("13001;13002"));
    EXPECT_EQ(campo("SEQUENCIAL_TITULO_PAGAR").asInteger(), 13002);
}

TEST_F(TitulosPagarTest, ListAndDetailPictures) {
    abre();
    lista->CheckBox3->setChecked(true);
    lista->CheckBox2->setChecked(true);
    lista->B_PesquisaClick();
    EXPECT_EQ(chaves().size(), 6);
    EXPECT_TRUE(salvaArtefato(*lista, QStringLiteral("TF_Titulo_Pagar.png")));
    posiciona(13005);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.PageControl1->pages().size(), 13);
        EXPECT_EQ(d.DBEdit7->text(), QStringLiteral("5.180,00"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe.png")));
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
}

} // namespace zelta::test
