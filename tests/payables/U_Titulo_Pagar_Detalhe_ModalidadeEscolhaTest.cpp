// The modality choice of the payment-mode window, as the clerk makes it with
// the mouse in each paying bank's combo on a new mode: the code and the
// description stored, the bank's defaults, the fields the modality empties,
// the Santander payee and remark warnings, and the small handlers of the same
// decisions (the FGTS box, Banrisul's clearing house, the balance-time exit);
// then the tab and field rules of the banks whose list comes from the database.
#include "frame/U_ZELTA.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "tests/payables/ModalidadeNovoModoFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <tuple>

namespace zelta::test {
namespace {

using ModalidadeEscolhaTest = ModalidadeNovoModoTest;

// One row per case: the bank, what the row held, the item chosen, and the
// columns afterwards. The columns read are those the choice may touch; a tax
// modality's screen rule then empties the favoured party's kind.
TEST_F(ModalidadeEscolhaTest, EachBanksChoiceWritesItsCodeDefaultsAndEmptiedFields) {
    const char* const colunas =
        "MODALIDADE_PAGAMENTO TIPO_PESSOA_FAVORECIDO TIPO_CONTRIBUINTE FINALIDADE_DOC CODIGO_PARAMETRO_PAG_INSS "
        "CODIGO_BANCO_FORNECEDOR CONTA_CORRENTE_FORNECEDOR CODIGO_COMPENSACAO";
    const struct {
        int banco;
        bool cnab240;
        const char* antes;
        const char* combo;
        const char* item;
        const char* depois;
    } casos[] = {
        // Bradesco CNAB 240: IPVA stores "25" and empties the GPS parameter; DARF normal keeps it.
        {237, true, "CODIGO_PARAMETRO_PAG_INSS=2100", "DBCBFormaLancamentoBradesco", "Tributo - IPVA\t",
         "25||2|01||1|28455|"},
        {237, true, "CODIGO_PARAMETRO_PAG_INSS=2100", "DBCBFormaLancamentoBradesco", "Tributo - DARF Normal\t",
         "16||2|01|2100|1|28455|"},
        {237, true, "", "DBCBFormaLancamentoBradesco", "Cheque Pagamento / Administrativo\t", "02|F|2|01||1||"},
        // Itaú: "DARF NORMAL" keeps the GPS parameter, "IPVA" empties it; the order payment has no account.
        {341, true, "CODIGO_PARAMETRO_PAG_INSS=2100", "dbFormaLancamentoItau", "DARF NORMAL", "16||2|20|2100|1|28455|"},
        {341, true, "CODIGO_PARAMETRO_PAG_INSS=2100", "dbFormaLancamentoItau", "IPVA", "25||2|20||1|28455|"},
        {341, true, "", "dbFormaLancamentoItau", "ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10|F|2|20||1||"},
        // Santander empties the GPS parameter for every item, DARF normal too; a transfer goes by DOC.
        {33, true, "CODIGO_PARAMETRO_PAG_INSS=2100", "dbFormaLancamentoSantander", "Tributo - DARF Normal",
         "16|||20||1|28455|"},
        {33, true, "", "dbFormaLancamentoSantander", "Transferências para outros bancos (DOC, TED CIP e TED STR)",
         "03|J||20||1|28455|700"},
        // Real: its own bank for an account credit; a vehicle tax has no favoured; DARF Simples its revenue code.
        {356, true, "CODIGO_PARAMETRO_PAG_INSS=2100 ID_CONTRIBUINTE=13472591000141", "dbFormaLancamentoReal",
         "Crédito em Conta Corrente", "01|F||20||356|28455|"},
        {356, true, "", "dbFormaLancamentoReal", "Tributo - IPVA SP", "25||2|22||1|28455|"},
        {356, true, "", "dbFormaLancamentoReal", "TED - Mesma Titularidade", "43|F||20||1|28455|"},
        // Banco do Brasil: the card salary's purpose; the order payment has no bank at all.
        {1, true, "", "dbFormaLancamento", "Cartão Salário", "04|F||30||1|28455|"},
        {1, true, "", "dbFormaLancamento", "OP à disposição", "10|F||20||||"},
        // Unibanco: its own bank and clearing default; the DARF is a company's.
        {409, true, "", "dbFormaLancamentoUnb", "Crédito em Conta Corrente do Unibanco", "02|F||2||409|28455|5"},
        {409, true, "", "dbFormaLancamentoUnb", "Tributo - DARF Normal", "06||1|6||1|28455|5"},
        // Citibank: three-digit codes; purpose and clearing house emptied.
        {745, true, "FINALIDADE_DOC=07 CODIGO_COMPENSACAO=018", "dbFormaLancamentoCtb", "TED (novo)",
         "083|F||||1|28455|"},
        // HSBC: settlement at other banks keeps a payee bank other than 399; a credit proposes 399 only when empty.
        {399, true, "", "DBComboBox2", "Liquidação de Títulos em Carteira em outros Bancos", "31|J||1||1|28455|"},
        {399, true, "CODIGO_BANCO_FORNECEDOR=399", "DBComboBox2", "Liquidação de Títulos em Carteira em outros Bancos",
         "31|J||1|||28455|"},
        {399, true, "CODIGO_BANCO_FORNECEDOR=", "DBComboBox2", "Crédito Conta Corrente", "01|J||||399|28455|"},
        // Bradesco's older layout: TED CIP is another holder's.
        {237, false, "", "DBComboBox1", "TED CIP", "07|J||||1|28455|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.combo) + " / " + c.item);
        novoModo(
            c.banco,
            [&](Janela& j, db::DataSet& m) {
                ASSERT_EQ(m.state(), db::State::Insert);
                // The window proposes the supplier's account and name; a few
                // columns start as a stored mode may hold them.
                m.fieldByName("TIPO_PESSOA_FAVORECIDO").setAsString(QStringLiteral("J"));
                m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsInteger(1);
                preenche(m, c.antes);
                escolhe(j, c.combo, QString::fromUtf8(c.item));
                EXPECT_EQ(valores(m, colunas), QString::fromUtf8(c.depois));
                EXPECT_EQ(m.fieldByName("DESCRICAO_MODALIDADE").asString(), QString::fromUtf8(c.item));
            },
            c.cnab240);
    }
}

// The choice hands the screen to the bank's rules: the sub-tab of the stored
// code; HSBC and the older Bradesco layout pick their own page and caption.
TEST_F(ModalidadeEscolhaTest, TheChoiceShowsTheModalitysSubTab) {
    novoModo(237, [&](Janela& j, db::DataSet&) {
        escolhe(j, "DBCBFormaLancamentoBradesco", QStringLiteral("Tributo - IPVA\t"));
        EXPECT_EQ(j.Controle<ui::PageControl>(QStringLiteral("pgFormaLancBradesco"))->activePage()->objectName(),
                  QStringLiteral("TabIpvaBradeco"));
    });
    // Bradesco Pagfor's tracking: the slip's own fields only for another bank's slip.
    for (const auto& [banco, painel] : {std::pair{"1", true}, {"237", false}, {"", false}})
        novoModo(
            237,
            [&, banco = banco, painel = painel](Janela& j, db::DataSet& m) {
                m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsString(QString::fromLatin1(banco));
                escolhe(j, "DBComboBox1", QStringLiteral("Rastreamento de Titulo (DDA)"));
                auto* p = j.Controle<ui::PageControl>(QStringLiteral("PageControl2"));
                EXPECT_EQ(p->activePage()->objectName(), QStringLiteral("TabDDA"));
                EXPECT_EQ(p->activePage()->caption(), QStringLiteral("Rastreamento de Titulos (DDA)"));
                EXPECT_EQ(!j.Controle(QStringLiteral("Panel14"))->isHidden(), painel) << banco;
            },
            false);
    novoModo(399, [&](Janela& j, db::DataSet&) {
        escolhe(j, "DBComboBox2", QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos"));
        auto* p = j.Controle<ui::PageControl>(QStringLiteral("PageControl3"));
        EXPECT_EQ(p->activePage()->objectName(), QStringLiteral("TabSheet2"));
        EXPECT_EQ(p->activePage()->caption(), QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos"));
    });
}

// PIX on the CNAB 240 tab: the transfer takes the supplier's key and drops
// the bank data; the QR code drops the key.
TEST_F(ModalidadeEscolhaTest, PixChoicesTakeTheSuppliersKeyOrDropIt) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET TIPO_CHAVE = '03', CHAVE_PIX = '13472591000141' "
                       "WHERE CODIGO_FORNECEDOR = 13101"));
    const char* const colunas =
        "MODALIDADE_PAGAMENTO TIPO_CHAVE CHAVE_PIX PIX_QRCODE CODIGO_BANCO_FORNECEDOR "
        "CODIGO_AGENCIA_FORNECEDOR CONTA_CORRENTE_FORNECEDOR";
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("PIX_QRCODE").setAsString(QStringLiteral("00020126580014br.gov.bcb.pix"));
        escolhe(j, "DBCBFormaLancamentoBradesco", QStringLiteral("Pix Transferência"));
        EXPECT_EQ(valores(m, colunas), QStringLiteral("45|03|13472591000141||||"));
        // A key the clerk typed stays.
        m.fieldByName("CHAVE_PIX").setAsString(QStringLiteral("compras@boavista.agr.br"));
        m.fieldByName("TIPO_CHAVE").setAsString(QStringLiteral("02"));
        escolhe(j, "DBCBFormaLancamentoBradesco", QStringLiteral("Pix Transferência"));
        EXPECT_EQ(valores(m, colunas), QStringLiteral("45|02|compras@boavista.agr.br||||"));
        escolhe(j, "DBCBFormaLancamentoBradesco", QStringLiteral("Pix QR-CODE"));
        EXPECT_EQ(valores(m, colunas), QStringLiteral("47||||||"));
    });
    novoModo(341, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("FINALIDADE_DOC").setAsString(QStringLiteral("10"));
        escolhe(j, "dbFormaLancamentoItau", QStringLiteral("PIX TRANSFERÊNCIA"));
        EXPECT_EQ(valores(m, "MODALIDADE_PAGAMENTO CHAVE_PIX FINALIDADE_DOC"), QStringLiteral("45|13472591000141|20"));
    });
}

// Santander: an account credit needs an account at Santander (the box, then
// bank 33 with its name); the other items look the payee's bank up from the
// supplier; the modalities that send no remark warn when the title has one.
TEST_F(ModalidadeEscolhaTest, SantanderAsksForItsOwnBankAndWarnsOfTheRemark) {
    const QString conta = QStringLiteral(
        "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco "
        "Santander para efetuar o pagamento!!");
    const QString observacao = QStringLiteral(
        "Atenção! O Título possui observação Pagamento Eletrônico e a "
        "Modalidade selecionada não permite o envio.\nPor Favor verificar.");
    novoModo(33, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsInteger(237);
        dialogs.expect(conta);
        escolhe(j, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(valores(m, "MODALIDADE_PAGAMENTO CODIGO_BANCO_FORNECEDOR BANCO_CREDITO CODIGO_COMPENSACAO"),
                  QStringLiteral("01|33|BANCO SANTANDER (BRASIL) S.A.|000"));
        // Already at Santander: no box.
        escolhe(j, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(dialogs.pending(), 0);
        // Another item: the supplier's registered bank comes back.
        escolhe(j, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Poupança"));
        EXPECT_EQ(valores(m, "MODALIDADE_PAGAMENTO CODIGO_BANCO_FORNECEDOR BANCO_CREDITO"),
                  QStringLiteral("05|1|BANCO DO BRASIL S.A."));
    });
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET OBSERVACAO_PAGFOR = 'REF. NF 88123 LOTE 4' "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
    novoModo(33, [&](Janela& j, db::DataSet& m) {
        dialogs.expect(observacao).type(ui::mtWarning);
        escolhe(j, "dbFormaLancamentoSantander", QStringLiteral("Tributo - DARF Normal"));
        EXPECT_EQ(m.fieldByName("MODALIDADE_PAGAMENTO").asString(), QStringLiteral("16"));
        escolhe(j, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Poupança"));
        EXPECT_EQ(m.fieldByName("MODALIDADE_PAGAMENTO").asString(), QStringLiteral("05"));
    });
}

// Real's bills with barcode: a new mode's purpose follows the FGTS box.
TEST_F(ModalidadeEscolhaTest, RealBillsPurposeFollowsTheFgtsFlag) {
    novoModo(356, [&](Janela& j, db::DataSet& m) {
        escolhe(j, "dbFormaLancamentoReal", QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
        EXPECT_EQ(m.fieldByName("FINALIDADE_DOC").asString(), QStringLiteral("98"));
        // Ticking the box makes it a company's payment; choosing again gives the FGTS purpose.
        auto* ck = j.Controle<QAbstractButton>(QStringLiteral("ckPagFGTSReal"));
        m.fieldByName("TIPO_CONTRIBUINTE").clear();
        ck->click();
        EXPECT_EQ(m.fieldByName("PAGAMENTO_FGTS").asString(), QStringLiteral("1"));
        EXPECT_EQ(m.fieldByName("TIPO_CONTRIBUINTE").asString(), QStringLiteral("2"));
        escolhe(j, "dbFormaLancamentoReal", QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
        EXPECT_EQ(m.fieldByName("FINALIDADE_DOC").asString(), QStringLiteral("22"));
    });
}

// Banco do Brasil's rule acts only for bank 1: on another bank's row it
// changes nothing, also when the window opens.
TEST_F(ModalidadeEscolhaTest, BancoDoBrasilsRuleLeavesOtherBanksRowsAlone) {
    novoModo(341, [&](Janela& j, db::DataSet& m) {
        preenche(m, "MODALIDADE_PAGAMENTO=10 CODIGO_PARAMETRO_PAG_INSS=2100 FINALIDADE_DOC=07");
        j.DefineModalidadeBB();
        EXPECT_EQ(
            valores(m, "CODIGO_BANCO_FORNECEDOR CONTA_CORRENTE_FORNECEDOR CODIGO_PARAMETRO_PAG_INSS FINALIDADE_DOC"),
            QStringLiteral("1|28455|2100|07"));
    });
}

// Banrisul's clearing house: PIX only for the PIX transfer; a PIX key of
// another modality is dropped.
TEST_F(ModalidadeEscolhaTest, BanrisulsClearingHouseRefusesPixOutsideThePixTransfer) {
    novoModo(41, [&](Janela& j, db::DataSet& m) {
        preenche(m, "MODALIDADE_PAGAMENTO=01");
        j.ControlaAbasPorBanco();
        preenche(m, "CHAVE_PIX=13472591000141 TIPO_CHAVE=03");
        auto* g = j.Controle<ui::DBRadioGroup>(QStringLiteral("rgCamaraCompensacaoBanrisul"));
        ASSERT_TRUE(g->isEnabled());
        dialogs.expect(
            QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências "
                           "via PIX\""));
        g->findChildren<QAbstractButton*>().at(2)->click();
        EXPECT_EQ(valores(m, "CODIGO_COMPENSACAO CHAVE_PIX TIPO_CHAVE"), QStringLiteral("009||"));
        // "TED" is taken without a word.
        g->findChildren<QAbstractButton*>().at(1)->click();
        EXPECT_EQ(m.fieldByName("CODIGO_COMPENSACAO").asString(), QStringLiteral("018"));
    });
}

// Bradesco Pagfor's balance time: an empty DOC/TED kind becomes another holder's, "D" stays.
TEST_F(ModalidadeEscolhaTest, BalanceTimeExitProposesAnotherHolder) {
    novoModo(
        237,
        [&](Janela& j, db::DataSet& m) {
            auto* hora = j.Controle<ui::DBEdit>(QStringLiteral("ZozazoDBDateTimeEdit4"));
            for (const auto& [antes, depois] : {std::pair{"", "C"}, {"D", "D"}, {"X", "C"}}) {
                m.fieldByName("CAMPO_LIVRE").setAsString(QString::fromLatin1(antes));
                ui::ControlEvents::of(hora)->onExit();
                EXPECT_EQ(m.fieldByName("CAMPO_LIVRE").asString(), QString::fromLatin1(depois)) << antes;
            }
        },
        false);
}

// The code-list banks: the tab rule picks the sub-tab and the clearing
// house, the field rule of a new mode its defaults. `codigo` is written as
// the lookup list writes it, then the screen rules run.
void Modalidade(Janela& j, db::DataSet& m, const char* codigo) {
    m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(codigo));
    j.ControlaAbasPorBanco();
}
QString AbaAtiva(Janela& j, const char* paginas) {
    auto* p = j.Controle<ui::PageControl>(QString::fromLatin1(paginas));
    return p && !p->isHidden() ? p->activePage()->objectName() : QString();
}

TEST_F(ModalidadeEscolhaTest, BanrisulNewModeClearingHouseByModality) {
    const struct {
        const char *codigo, *camara;
        bool grupoHabilitado;
        const char* aba;
    } casos[] = {
        {"03", "700", false, "tabBanrisulContaCorrente"},
        {"01", "", true, "tabBanrisulContaCorrente"},
        {"10", "018", false, "tabBanrisulContaCorrente"},
        {"41", "018", false, "tabBanrisulContaCorrente"},
        {"30", "", true, "tabBanrisulTT"},
        {"17", "", true, "tabBanrisulTributo"},
    };
    novoModo(41, [&](Janela& j, db::DataSet& m) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.codigo);
            Modalidade(j, m, c.codigo);
            EXPECT_EQ(AbaAtiva(j, "pgcBanrisulTipoDocumentos"), QString::fromLatin1(c.aba));
            EXPECT_EQ(m.fieldByName("CODIGO_COMPENSACAO").asString(), QString::fromLatin1(c.camara));
            if (QLatin1String(c.aba) == QLatin1String("tabBanrisulContaCorrente")) {
                EXPECT_EQ(j.Controle(QStringLiteral("rgCamaraCompensacaoBanrisul"))->isEnabled(), c.grupoHabilitado);
            }
        }
        // A new account mode gets the transfer defaults where they are empty:
        // the tax's purpose stays.
        Modalidade(j, m, "03");
        EXPECT_EQ(valores(m, "FINALIDADE_TED FINALIDADE_DOC COMP_TIPO_SERVICO INDICATIVO_FORMA_PAGAMENTO"),
                  QStringLiteral("5|3|01|01"));
        // A code in no group shows no sub-tab.
        Modalidade(j, m, "99");
        EXPECT_EQ(AbaAtiva(j, "pgcBanrisulTipoDocumentos"), QString());
    });
}

// A stored Banrisul mode being edited gets only the clearing house of its
// modality: its other fields stay.
TEST_F(ModalidadeEscolhaTest, BanrisulStoredModeKeepsItsFields) {
    abre();
    lista->CheckBox3->setChecked(true);
    lista->B_PesquisaClick();
    posiciona(13061);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheet4));
        ASSERT_TRUE(d.Q_Titulo_Modalidade.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 13465));
        runner.expectForm<Janela>([&](Janela& j) {
            db::DataSet& m = *j.MainTable;
            if (m.state() != db::State::Edit) m.edit();
            const QString antes =
                valores(m, "TIPO_CHAVE CODIGO_BANCO_FORNECEDOR CONTA_CORRENTE_FORNECEDOR FINALIDADE_DOC");
            Modalidade(j, m, "05");
            EXPECT_EQ(m.fieldByName("CODIGO_COMPENSACAO").asString(), QStringLiteral("700"));
            EXPECT_EQ(valores(m, "TIPO_CHAVE CODIGO_BANCO_FORNECEDOR CONTA_CORRENTE_FORNECEDOR FINALIDADE_DOC"), antes);
            m.cancel();
            click(j, QStringLiteral("B_Sair"));
        });
        d.SpeedButton2->click();
        if (d.MainTable->updatesPending() || RegistroAlterado(d.MainTable))
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
}

// A new Banrisul PIX transfer: the tab rule drops the key kind, the field
// rule drops the bank data and takes the supplier's key.
TEST_F(ModalidadeEscolhaTest, BanrisulNewPixTransferTakesTheSuppliersKey) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'financeiro@boavista.agr.br' "
                       "WHERE CODIGO_FORNECEDOR = 13101"));
    novoModo(41, [&](Janela& j, db::DataSet& m) {
        preenche(m, "TIPO_CHAVE=05 CHAVE_PIX=");
        Modalidade(j, m, "45");
        EXPECT_EQ(valores(m,
                          "CODIGO_COMPENSACAO TIPO_CHAVE CHAVE_PIX CODIGO_BANCO_FORNECEDOR CODIGO_AGENCIA_FORNECEDOR "
                          "CONTA_CORRENTE_FORNECEDOR"),
                  QStringLiteral("009|02|financeiro@boavista.agr.br|||"));
        EXPECT_TRUE(j.Controle(QStringLiteral("rgTipoChavePixBanrisul"))->isEnabled());
        // An e-mail key: the account edits are read-only.
        EXPECT_TRUE(j.Controle<ui::DBEdit>(QStringLiteral("dbeContaBanrisul"))->isReadOnly());
    });
}

// The slip type is emptied when a new mode moves to an account code from a
// code outside the account list; once the tab is shown again on a code of no
// group, the first change keeps it.
TEST_F(ModalidadeEscolhaTest, BanrisulSlipTypeCleanUpFollowsThePreviousModality) {
    novoModo(41, [&](Janela& j, db::DataSet& m) {
        Modalidade(j, m, "30");
        m.fieldByName("ID_TIPO_CODBAR").setAsInteger(5601);
        Modalidade(j, m, "01");
        EXPECT_TRUE(m.fieldByName("ID_TIPO_CODBAR").isNull());
        m.fieldByName("ID_TIPO_CODBAR").setAsInteger(5601);
        Modalidade(j, m, "41");
        Modalidade(j, m, "01");
        EXPECT_EQ(m.fieldByName("ID_TIPO_CODBAR").asString(), QStringLiteral("5601"));
        Modalidade(j, m, "30");
        m.fieldByName("ID_TIPO_CODBAR").setAsInteger(5601);
        m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("99"));
        j.MostraTabBanco();
        EXPECT_TRUE(j.V_ModalidadePagamento.isEmpty());
        Modalidade(j, m, "01");
        EXPECT_EQ(m.fieldByName("ID_TIPO_CODBAR").asString(), QStringLiteral("5601"));
    });
}

TEST_F(ModalidadeEscolhaTest, SafraChequeAndTedScreens) {
    novoModo(422, [&](Janela& j, db::DataSet& m) {
        Modalidade(j, m, "CHQ");
        EXPECT_EQ(AbaAtiva(j, "pgcSafraTipoDocumentos"), QStringLiteral("tabSafraContaCorrente"));
        EXPECT_TRUE(j.Controle(QStringLiteral("pnlCamaraCompensacaoSafra"))->isHidden());
        EXPECT_EQ(j.Controle<ui::TabSheet>(QStringLiteral("tabSafraContaCorrente"))->caption(),
                  QStringLiteral("Cheque Administrativo"));
        Modalidade(j, m, "TED");
        EXPECT_FALSE(j.Controle(QStringLiteral("pnlCamaraCompensacaoSafra"))->isHidden());
        auto* g = j.Controle<ui::DBRadioGroup>(QStringLiteral("rgCamaraCompensacaoSafra"));
        EXPECT_EQ(g->value(), QStringLiteral("02"));
        EXPECT_FALSE(g->isEnabled());
        EXPECT_EQ(valores(m, "TIPO_DOCUMENTO INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("OUT|01"));
        Modalidade(j, m, "COB");
        EXPECT_EQ(AbaAtiva(j, "pgcSafraTipoDocumentos"), QStringLiteral("tabSafraTitulo"));
        EXPECT_EQ(j.Controle<ui::TabSheet>(QStringLiteral("tabSafraTitulo"))->caption(),
                  QStringLiteral("Liquidação de cobrança"));
    });
}

TEST_F(ModalidadeEscolhaTest, SofisaPixQrCodeAndBillsByTypedLine) {
    novoModo(637, [&](Janela& j, db::DataSet& m) {
        preenche(m, "TIPO_CHAVE=03 CHAVE_PIX=13472591000141");
        Modalidade(j, m, "47");
        EXPECT_EQ(AbaAtiva(j, "pgcSofisaTipoDocumentos"), QStringLiteral("tabSofisaPIX"));
        EXPECT_TRUE(j.Controle(QStringLiteral("pixQRCodeSofisa"))->isEnabled());
        EXPECT_FALSE(j.Controle(QStringLiteral("pixChaveSofisa"))->isEnabled());
        EXPECT_FALSE(j.Controle(QStringLiteral("pixTipoChaveSofisa"))->isEnabled());
        EXPECT_EQ(valores(m, "TIPO_CHAVE CHAVE_PIX CODIGO_BANCO_FORNECEDOR CONTA_CORRENTE_FORNECEDOR FINALIDADE_DOC"),
                  QStringLiteral("||||01"));
        // Bills with barcode by typed line: the barcode read-only, the blocks editable.
        j.Controle<ui::DBRadioGroup>(QStringLiteral("rgTipoLayoutSofisaCtaTriComCodigoBarra"))->setItemIndex(1);
        Modalidade(j, m, "11");
        EXPECT_EQ(AbaAtiva(j, "pgcSofisaTipoDocumentos"), QStringLiteral("tabSofisaContasTributosComCodigoBarras"));
        EXPECT_TRUE(j.Controle<QLineEdit>(QStringLiteral("edtCodBarContasSofisa"))->isReadOnly());
        EXPECT_FALSE(j.Controle<ui::DBEdit>(QStringLiteral("dbeLinhaDigitavelBlocoSofisa2"))->isReadOnly());
    });
}

// The field rule of a new Sofisa PIX row reruns whenever the tab is shown or
// the FGTS changes: the key the clerk typed stays until the modality changes.
TEST_F(ModalidadeEscolhaTest, SofisaPixKeepsTheTypedKeyWhenTheRulesRerun) {
    novoModo(637, [&](Janela& j, db::DataSet& m) {
        Modalidade(j, m, "45");
        preenche(m, "TIPO_CHAVE=04 CHAVE_PIX=7d9f0e2a-41c3-4b8e-9a55-0c2f1e6b7a31");
        j.ControlaAbasPorBanco();
        Modalidade(j, m, "45");
        EXPECT_EQ(valores(m, "TIPO_CHAVE CHAVE_PIX"), QStringLiteral("04|7d9f0e2a-41c3-4b8e-9a55-0c2f1e6b7a31"));
        Modalidade(j, m, "47");
        EXPECT_EQ(valores(m, "TIPO_CHAVE CHAVE_PIX"), QStringLiteral("|"));
    });
}

// The tax sub-tab: the exercise as a date for DARFs; the reference number and
// the payment code, with its search and description, only for the DARF normal.
TEST_F(ModalidadeEscolhaTest, CodeListTaxesExerciseAndReference) {
    auto nomes = [](const QString& S) {
        QStringList r;
        for (const char* f :
             {"lbl%1TributoNumeroReferencia", "edt%1TributoNumeroReferencia", "lbl%1TributoCodPagamento",
              "edt%1TributoCodPagamento", "btn%1TributoCodPagamento", "ett%1TributoCodPagamento"})
            r << QString::fromLatin1(f).arg(S);
        return r;
    };
    const QStringList sicoob = {QStringLiteral("Label310"),
                                QStringLiteral("DBEdit189"),
                                QStringLiteral("Label320"),
                                QStringLiteral("Edt_CodigoPagamentoSicoob"),
                                QStringLiteral("SpBCodigoPagamentoSicoob"),
                                QStringLiteral("DBText25")};
    for (const auto& [banco, sufixo] : {std::pair{756, "Sicoob"}, {41, "Banrisul"}, {637, "Sofisa"}}) {
        SCOPED_TRACE(sufixo);
        novoModo(banco, [&, banco = banco, sufixo = sufixo](Janela& j, db::DataSet& m) {
            const QString S = QString::fromLatin1(sufixo);
            const QStringList darf = banco == 756 ? sicoob : nomes(S);
            auto* rotulo = j.Controle<QLabel>(QStringLiteral("lblDataExercicio") + S);
            auto* exercicio = j.Controle<QLineEdit>(QStringLiteral("dbeExercicio") + S);
            // Each control is bound where the clerk types it.
            EXPECT_EQ(j.Controle<ui::DBEdit>(darf[1])->dataField(), QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"));
            EXPECT_EQ(j.Controle<ui::DBEdit>(darf[3])->dataField(), QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
            EXPECT_EQ(j.Controle<ui::DBText>(darf[5])->dataField(), QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
            m.fieldByName("NUMERO_REFERENCIA_TRIBUTO").setAsString(QStringLiteral("0104873"));
            Modalidade(j, m, "17");
            EXPECT_EQ(rotulo->text(), QStringLiteral("Exercício (MMAAAA)"));
            EXPECT_EQ(exercicio->maxLength(), 6);
            for (const QString& n : darf) EXPECT_TRUE(j.Controle(n)->isHidden()) << n.toStdString();
            EXPECT_TRUE(m.fieldByName("NUMERO_REFERENCIA_TRIBUTO").isNull());
            EXPECT_EQ(m.fieldByName("FINALIDADE_DOC").asString(), QStringLiteral("3"));
            Modalidade(j, m, "16");
            EXPECT_EQ(rotulo->text(), QStringLiteral("Exercício (DDMMAAAA)"));
            EXPECT_EQ(exercicio->maxLength(), 8);
            for (const QString& n : darf) EXPECT_FALSE(j.Controle(n)->isHidden()) << n.toStdString();
            // The search lists the payment codes; cancelled, it changes nothing.
            runner.expect(QStringLiteral("F_PesquisaGlobal"),
                          [](QDialog& p) { click(p, QStringLiteral("B_Cancela")); });
            qobject_cast<QAbstractButton*>(j.Controle(darf[4]))->click();
            Modalidade(j, m, "18");
            EXPECT_EQ(exercicio->maxLength(), 8);
            for (const QString& n : darf) EXPECT_TRUE(j.Controle(n)->isHidden()) << n.toStdString();
            Modalidade(j, m, "16");
            EXPECT_TRUE(
                salvaArtefato(j, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_%1_tributo.png").arg(S.toLower())));
        });
    }
}

// HSBC's credit sub-tab: a savings credit hides the document kind; a DOC
// enables the two DOC purpose groups.
TEST_F(ModalidadeEscolhaTest, HsbcDocumentKindAndDocPurposeGroups) {
    const struct {
        const char* item;
        bool documento, finalidades;
    } casos[] = {
        {"Crédito em Conta Poupança", false, false},
        {"Crédito Conta Corrente", true, false},
        {"DOC - Documento de Crédito", true, true},
        {"Emissão de Cheque Salário", true, false},
    };
    novoModo(399, [&](Janela& j, db::DataSet&) {
        auto* documento = j.Controle<ui::DBRadioGroup>(QStringLiteral("ZozazoRadioGroup5"));
        ASSERT_NE(documento, nullptr);
        EXPECT_EQ(documento->dataField(), QStringLiteral("TIPO_DOCUMENTO"));
        EXPECT_EQ(documento->parentWidget()->objectName(), QStringLiteral("TabSheet1"));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.item);
            for (const char* n : {"ZozazoRadioGroup3", "ZozazoRadioGroup4"})
                j.Controle(QString::fromLatin1(n))->setEnabled(false);
            escolhe(j, "DBComboBox2", QString::fromUtf8(c.item));
            EXPECT_EQ(!documento->isHidden(), c.documento);
            for (const char* n : {"ZozazoRadioGroup3", "ZozazoRadioGroup4"})
                EXPECT_EQ(j.Controle(QString::fromLatin1(n))->isEnabled(), c.finalidades) << n;
        }
    });
}

// Bradesco Pagfor's tracking page: leaving the account kind makes an empty
// document kind an invoice; a chosen kind stays; a hidden group is left alone.
TEST_F(ModalidadeEscolhaTest, TrackingAccountKindExitProposesTheInvoiceKind) {
    novoModo(
        237,
        [&](Janela& j, db::DataSet& m) {
            escolhe(j, "DBComboBox1", QStringLiteral("Rastreamento de Titulo (DDA)"));
            auto* conta = j.Controle<ui::DBRadioGroup>(QStringLiteral("cxDBRadioGroup10"));
            auto* documento = j.Controle<ui::DBRadioGroup>(QStringLiteral("cxDBRadioGroup18"));
            ASSERT_TRUE(conta && documento);
            EXPECT_EQ(conta->dataField(), QStringLiteral("TIPO_CONTA"));
            EXPECT_EQ(documento->dataField(), QStringLiteral("TIPO_DOCUMENTO"));
            EXPECT_EQ(documento->parentWidget()->objectName(), QStringLiteral("TabDDA"));
            for (const auto& [antes, depois, visivel] :
                 {std::tuple{"", "01", true}, {"04", "04", true}, {"", "", false}}) {
                documento->setVisible(visivel);
                m.fieldByName("TIPO_DOCUMENTO").setAsString(QString::fromLatin1(antes));
                ui::ContainerEvents::of(conta)->onExit();
                EXPECT_EQ(m.fieldByName("TIPO_DOCUMENTO").asString(), QString::fromLatin1(depois)) << antes << visivel;
            }
        },
        false);
}

// The slip sub-tab of the code-list banks shows the registered names of the
// slip's bank and barcode type; a modality that drops the type empties both.
TEST_F(ModalidadeEscolhaTest, CodeListSlipLabelsShowAndLoseTheBarcodeType) {
    for (const auto& [banco, sufixo] : {std::pair{41, "Banrisul"}, {637, "Sofisa"}, {756, "Sicoob"}}) {
        SCOPED_TRACE(sufixo);
        novoModo(banco, [&, sufixo = sufixo](Janela& j, db::DataSet& m) {
            const QString S = QString::fromLatin1(sufixo);
            auto* nomeBanco = j.Controle<QLabel>(QStringLiteral("LblBancoForn") + S);
            auto* nomeTipo = j.Controle<QLabel>(QStringLiteral("LblTipoCodigoBarra") + S);
            ASSERT_TRUE(nomeBanco && nomeTipo);
            preenche(m, "CODIGO_BANCO_FORNECEDOR=1 ID_TIPO_CODBAR=5601");
            Modalidade(j, m, "30");
            EXPECT_EQ(nomeBanco->text(), QStringLiteral("BANCO DO BRASIL S.A."));
            EXPECT_EQ(nomeTipo->text(), QStringLiteral("BOLETO BANCO DO BRASIL"));
            Modalidade(j, m, "01");
            EXPECT_TRUE(m.fieldByName("ID_TIPO_CODBAR").isNull());
            EXPECT_EQ(nomeBanco->text(), QString());
            EXPECT_EQ(nomeTipo->text(), QString());
        });
    }
}

// Banrisul's PIX panel on the account sub-tab is enabled for the PIX transfer only.
TEST_F(ModalidadeEscolhaTest, BanrisulPixPanelOnlyForThePixTransfer) {
    novoModo(41, [&](Janela& j, db::DataSet& m) {
        QWidget* painel = j.Controle(QStringLiteral("pnlBanrisulPix"));
        ASSERT_NE(painel, nullptr);
        EXPECT_TRUE(j.Controle(QStringLiteral("tabBanrisulContaCorrente"))->isAncestorOf(painel));
        EXPECT_TRUE(painel->isAncestorOf(j.Controle(QStringLiteral("rgTipoChavePixBanrisul"))));
        for (const auto& [codigo, pix] : {std::pair{"45", true}, {"01", false}, {"03", false}, {"45", true}}) {
            Modalidade(j, m, codigo);
            EXPECT_EQ(painel->isEnabled(), pix) << codigo;
        }
    });
}

// The code-list banks' credit sub-tab: an empty bank does nothing, an unknown
// one is refused with the focus kept and no name, a known one stores its name.
TEST_F(ModalidadeEscolhaTest, CodeListCreditBankExitRefusesAnUnknownBank) {
    for (const auto& [banco, sufixo] : {std::pair{41, "Banrisul"}, {422, "Safra"}, {637, "Sofisa"}, {756, "Sicoob"}}) {
        SCOPED_TRACE(sufixo);
        novoModo(banco, [&, sufixo = sufixo](Janela& j, db::DataSet& m) {
            auto* e = j.Controle<ui::DBEdit>(QStringLiteral("dbeCodBancoForn") + QString::fromLatin1(sufixo));
            ASSERT_NE(e, nullptr);
            auto sai = [&] { ui::ControlEvents::of(e)->onExitDirect(); };
            preenche(m, "CODIGO_BANCO_FORNECEDOR= BANCO_CREDITO=ANTIGO");
            sai();
            EXPECT_EQ(m.fieldByName("BANCO_CREDITO").asString(), QStringLiteral("ANTIGO"));
            preenche(m, "CODIGO_BANCO_FORNECEDOR=9999");
            dialogs.expect(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"))
                .type(ui::mtError);
            EXPECT_THROW(sai(), Abort);
            EXPECT_TRUE(m.fieldByName("BANCO_CREDITO").isNull());
            preenche(m, "CODIGO_BANCO_FORNECEDOR=1");
            sai();
            EXPECT_EQ(m.fieldByName("BANCO_CREDITO").asString(), QStringLiteral("BANCO DO BRASIL S.A."));
        });
    }
}

// The settlement sub-tab's bank: its registered name beside it; a new bank
// puts its default barcode type, the same bank keeps the clerk's type, a bank
// without a default keeps the type it has; the type is named as one of the bank's.
TEST_F(ModalidadeEscolhaTest, CodeListSlipBankExitProposesTheBanksDefaultType) {
    const struct {
        const char *banco, *tipoAntes, *tipoDepois, *nomeBanco, *nomeTipo;
    } casos[] = {
        {"1", "", "5601", "BANCO DO BRASIL S.A.", "BOLETO BANCO DO BRASIL"},
        // A type of another bank kept by the clerk is named only beside its own bank.
        {"1", "5603", "5603", "BANCO DO BRASIL S.A.", ""},
        {"237", "5603", "5602", "BANCO BRADESCO S.A.", "BOLETO BRADESCO"},
        {"9999", "5602", "5602", "", ""},
        {"9999", "", "", "", ""},
    };
    for (const auto& [banco, sufixo] : {std::pair{41, "Banrisul"}, {422, "Safra"}, {637, "Sofisa"}, {756, "Sicoob"}}) {
        SCOPED_TRACE(sufixo);
        novoModo(banco, [&, sufixo = sufixo](Janela& j, db::DataSet& m) {
            const QString S = QString::fromLatin1(sufixo);
            auto* e = j.Controle<ui::DBEdit>(QStringLiteral("dbeCodBancoBoleto") + S);
            ASSERT_NE(e, nullptr);
            for (const auto& c : casos) {
                SCOPED_TRACE(std::string(c.banco) + "/" + c.tipoAntes);
                m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsString(QString::fromLatin1(c.banco));
                m.fieldByName("ID_TIPO_CODBAR").setAsString(QString::fromLatin1(c.tipoAntes));
                ui::ControlEvents::of(e)->onExitDirect();
                EXPECT_EQ(m.fieldByName("ID_TIPO_CODBAR").asString(), QString::fromLatin1(c.tipoDepois));
                EXPECT_EQ(j.Controle<QLabel>(QStringLiteral("LblBancoForn") + S)->text(),
                          QString::fromUtf8(c.nomeBanco));
                EXPECT_EQ(j.Controle<QLabel>(QStringLiteral("LblTipoCodigoBarra") + S)->text(),
                          QString::fromUtf8(c.nomeTipo));
            }
        });
    }
}

// The other banks' credit sub-tabs: leaving the supplier bank stores its
// registered name. Banco do Brasil keeps the name of an empty bank and drops
// the clearing code for its own bank; Bradesco tells of an unknown bank.
TEST_F(ModalidadeEscolhaTest, CreditBankExitsStoreTheRegisteredName) {
    const struct {
        int banco;
        const char* edit;
        bool brasil, bradesco;
    } abas[] = {
        {1, "dbeCodBancoForn", true, false},           {356, "dbeCodBancoFornReal", false, false},
        {409, "dbeCodBancoFornUnb", false, false},     {745, "dbeCodBancoFornCtb", false, false},
        {341, "dbeCodBancoFornItau", false, false},    {33, "dbeCodBancoFornSantander", false, false},
        {237, "dbeCodBancoFornBradesco", false, true},
    };
    for (const auto& a : abas) {
        SCOPED_TRACE(a.edit);
        novoModo(a.banco, [&](Janela& j, db::DataSet& m) {
            auto* e = j.Controle<ui::DBEdit>(QString::fromLatin1(a.edit));
            ASSERT_NE(e, nullptr);
            auto sai = [&] { ui::ControlEvents::of(e)->onExitDirect(); };
            preenche(m, "CODIGO_BANCO_FORNECEDOR= BANCO_CREDITO=ANTIGO");
            sai();
            EXPECT_EQ(m.fieldByName("BANCO_CREDITO").asString(), a.brasil ? QStringLiteral("ANTIGO") : QString());
            preenche(m, "CODIGO_BANCO_FORNECEDOR=341 CODIGO_COMPENSACAO=018");
            sai();
            EXPECT_EQ(valores(m, "BANCO_CREDITO CODIGO_COMPENSACAO"), QStringLiteral("ITAU UNIBANCO S.A.|018"));
            preenche(m, "CODIGO_BANCO_FORNECEDOR=1");
            sai();
            EXPECT_EQ(valores(m, "BANCO_CREDITO CODIGO_COMPENSACAO"),
                      a.brasil ? QStringLiteral("BANCO DO BRASIL S.A.|") : QStringLiteral("BANCO DO BRASIL S.A.|018"));
            preenche(m, "CODIGO_BANCO_FORNECEDOR=9999 BANCO_CREDITO=ANTIGO");
            if (a.bradesco) dialogs.expect(QStringLiteral("Banco não encontrado. Verifique!")).type(ui::mtError);
            sai();
            EXPECT_TRUE(m.fieldByName("BANCO_CREDITO").isNull());
        });
    }
}

// Citibank's branch: leaving the code names the branch from the fixed list;
// an empty or unknown code leaves the name empty.
TEST_F(ModalidadeEscolhaTest, CitibankBranchExitNamesTheBranch) {
    novoModo(745, [&](Janela& j, db::DataSet& m) {
        auto* e = j.Controle<ui::DBEdit>(QStringLiteral("dbeFilialCitiBank"));
        auto* nome = j.Controle<QLabel>(QStringLiteral("lblFilialCitiBank"));
        ASSERT_TRUE(e && nome);
        for (const auto& [codigo, filial] : {std::pair{"010", "CURITUBA"},
                                             {"016", "RIBEIRÃO PRETO"},
                                             {"002", ""},
                                             {"", ""},
                                             {"021", "CAMPO GRANDE"}}) {
            m.fieldByName("CODIGO_FILIAL").setAsString(QString::fromLatin1(codigo));
            ui::ControlEvents::of(e)->onExitDirect();
            EXPECT_EQ(nome->text(), QString::fromUtf8(filial)) << codigo;
        }
    });
}

} // namespace
} // namespace zelta::test
