// The lookups of the payment-mode window as the clerk uses them: the slips'
// barcode type with its search on every bank, the tax payment code, the
// paying bank with the supplier's bank it proposes, the fixed-list banks'
// slip bank with its default type, the bank searches, Citibank's branch list
// and the bank registry buttons.
#include "frame/C_PesquisaGlobal.h"
#include "payables/banks/U_Banco.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "tests/payables/ModalidadeNovoModoFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSet>

#include <algorithm>

namespace zelta::test {
namespace {

class ModalidadePesquisasTest : public ModalidadeNovoModoTest {
protected:
    void SetUp() override {
        ModalidadeNovoModoTest::SetUp();
        // The demo's social-security parameters 1007, 2100, 2631 and 9016.
        carregaDemo(db, {"64_fornecedores_pix_inss.sql"});
    }
    static void sai(Janela& j, const QString& campo) {
        QWidget* w = j.Controle(campo);
        ASSERT_NE(w, nullptr) << campo.toStdString();
        ui::ControlEvents::of(w)->onExitDirect();
    }
    // The next search: the codes it lists (its column `coluna`), then the row whose
    // "Código" is `escolha` chosen, or the search cancelled when it is empty.
    void pesquisa(const QString& escolha, QStringList* listados = nullptr, int coluna = 1) {
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [=](QDialog& p) {
            auto& s = static_cast<TF_PesquisaGlobal&>(p);
            if (listados)
                for (s.Query.first(); !s.Query.eof(); s.Query.next())
                    *listados << s.Query.fields().at(coluna)->asString();
            if (escolha.isEmpty()) {
                click(p, QStringLiteral("B_Cancela"));
                return;
            }
            ASSERT_TRUE(s.Query.locate(QStringLiteral("Código"), escolha)) << escolha.toStdString();
            click(p, QStringLiteral("B_OK"));
        });
    }
    static void f3(QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

struct Boleto {
    int banco;
    bool cnab240;
    const char *sufixo, *banco_edit, *rotuloTipo;
};
const Boleto kBoletos[] = {
    {1, true, "BB", "dbeCodBancoBoletoBB", "lblTipoCodBarBB"},
    {237, false, "Pagfor", "edBanco", "lblTipoCodBarPagfor"},
    {399, true, "HSBC", "DBEdit13", "lblTipoCodBarHSBC"},
    {356, true, "Real", "dbeCodBancoBoletoReal", "lblTipoCodBarReal"},
    {409, true, "Unb", "dbeCodBancoBoletoUnb", "lblTipoCodBarUnb"},
    {745, true, "Ctb", "dbeCodBancoBoletoCtb", "lblTipoCodBarCtb"},
    {341, true, "Itau", "dbeCodBancoBoletoItau", "lblTipoCodBarItau"},
    {33, true, "Santander", "dbeCodBancoBoletoSantander", "lblTipoCodBarSantander"},
    {237, true, "Bradesco", "dbeCodBancoBoletoBradesco", "lblTipoCodBarBradesco"},
    {41, true, "Banrisul", "dbeCodBancoBoletoBanrisul", "LblTipoCodigoBarraBanrisul"},
    {422, true, "Safra", "dbeCodBancoBoletoSafra", "LblTipoCodigoBarraSafra"},
    {637, true, "Sofisa", "dbeCodBancoBoletoSofisa", "LblTipoCodigoBarraSofisa"},
    {756, true, "Sicoob", "dbeCodBancoBoletoSicoob", "LblTipoCodigoBarraSicoob"},
};

// Every slip sub-tab's barcode type: no supplier bank, the warning and no
// search; a type of the bank named, of another bank unnamed; a type chosen in
// the search written and named; a cancelled search leaves the type.
TEST_F(ModalidadePesquisasTest, BarcodeTypeOnEverySlipSubTab) {
    for (const Boleto& b : kBoletos) {
        SCOPED_TRACE(b.sufixo);
        novoModo(
            b.banco,
            [&](Janela& j, db::DataSet& m) {
                const QString S = QString::fromLatin1(b.sufixo);
                const QString tipo = QStringLiteral("dbeTipoCodBar") + S;
                auto* rotulo = j.Controle<QLabel>(QString::fromLatin1(b.rotuloTipo));
                auto* busca = j.Controle<QAbstractButton>(QStringLiteral("psqTipoCodBar") + S);
                ASSERT_TRUE(rotulo && busca && j.Controle(QString::fromLatin1(b.banco_edit)));
                m.fieldByName("CODIGO_BANCO_FORNECEDOR").clear();
                m.fieldByName("ID_TIPO_CODBAR").setAsInteger(5601);
                dialogs.expect(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
                EXPECT_THROW(sai(j, tipo), Abort);
                // From the type field, the search opens nothing without a bank: the
                // focus goes to the bank and the type's exit tells why, once.
                m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsInteger(1);
                j.Controle(tipo)->setFocus();
                const bool fixo = focusedName() == tipo;
                m.fieldByName("CODIGO_BANCO_FORNECEDOR").clear();
                // (a code-list bank's slip page shows for a slip modality only: then no focus moves)
                if (fixo) dialogs.expect(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
                busca->click();
                if (fixo) {
                    EXPECT_EQ(focusedName(), QString::fromLatin1(b.banco_edit));
                }
                for (const auto& [banco, tipoCodBar, nome] : {std::tuple{"1", "5601", "BOLETO BANCO DO BRASIL"},
                                                              {"1", "5602", ""},
                                                              {"237", "5603", "BRADESCO CARTEIRA E NOSSO NÚMERO"},
                                                              {"237", "9999", ""}}) {
                    m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsString(QString::fromLatin1(banco));
                    m.fieldByName("ID_TIPO_CODBAR").setAsString(QString::fromLatin1(tipoCodBar));
                    sai(j, tipo);
                    EXPECT_EQ(rotulo->text(), QString::fromUtf8(nome)) << tipoCodBar;
                }
                QStringList listados;
                pesquisa(QStringLiteral("5602"), &listados);
                busca->click();
                EXPECT_EQ(listados, (QStringList{QStringLiteral("5602"), QStringLiteral("5603")}));
                EXPECT_EQ(m.fieldByName("ID_TIPO_CODBAR").asInteger(), 5602);
                EXPECT_EQ(rotulo->text(), QStringLiteral("BOLETO BRADESCO"));
                pesquisa(QString());
                busca->click();
                EXPECT_EQ(m.fieldByName("ID_TIPO_CODBAR").asInteger(), 5602);
            },
            b.cnab240);
    }
}

// The tax payment code on its six sub-tabs: a parameter found fills id and
// description; a missing one tells (not on HSBC's) and clears them, the code
// kept; 0 looks nothing up; a failing lookup is told and leaves no former
// parameter beside the new code.
TEST_F(ModalidadePesquisasTest, PaymentCodeLooksUpItsParameter) {
    const struct {
        int banco;
        const char* campo;
        bool hsbc;
    } campos[] = {{399, "DBEdit11", true},
                  {341, "dbeCodigoPagamentoItau", false},
                  {237, "dbeCodigoPagamentoBradesco", false},
                  {41, "edtBanrisulTributoCodPagamento", false},
                  {637, "edtSofisaTributoCodPagamento", false},
                  {756, "Edt_CodigoPagamentoSicoob", false}};
    auto estado = [](db::DataSet& m) {
        return m.fieldByName("CODIGO_PARAMETRO_PAG_INSS").asString() + u'|' +
               m.fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").asString() + u'|' +
               m.fieldByName("DESCRICAO_PARAMETRO_PAG_INSS").asString();
    };
    for (const auto& c : campos) {
        SCOPED_TRACE(c.campo);
        novoModo(c.banco, [&](Janela& j, db::DataSet& m) {
            const QString campo = QString::fromLatin1(c.campo);
            m.fieldByName("CODIGO_PARAMETRO_PAG_INSS").setAsInteger(2631);
            sai(j, campo);
            EXPECT_EQ(estado(m),
                      QStringLiteral("2631|6403|Contribuição retida sobre a NF/Fatura da Empresa Prestadora de "
                                     "Serviço CNPJ"));
            m.fieldByName("CODIGO_PARAMETRO_PAG_INSS").setAsInteger(0);
            sai(j, campo);
            EXPECT_EQ(estado(m), QStringLiteral("0|6403|Contribuição retida sobre a NF/Fatura da Empresa Prestadora "
                                                "de Serviço CNPJ"));
            m.fieldByName("CODIGO_PARAMETRO_PAG_INSS").setAsInteger(2100);
            sai(j, campo);
            EXPECT_EQ(estado(m), QStringLiteral("2100|6402|Empresas em Geral CNPJ"));
            m.fieldByName("CODIGO_PARAMETRO_PAG_INSS").setAsInteger(1104);
            if (!c.hsbc)
                dialogs.expect(QStringLiteral("Atenção! \nCódigo de Pagamento não localizado!")).type(ui::mtError);
            sai(j, campo);
            EXPECT_EQ(estado(m), QStringLiteral("1104||"));
        });
    }
    // The table gone: the failure is told, the former parameter does not stay.
    novoModo(341, [&](Janela& j, db::DataSet& m) {
        preenche(m,
                 "CODIGO_PARAMETRO_PAG_INSS=2100 ID_PARAMETRO_PAGAMENTO_INSS=6402 "
                 "DESCRICAO_PARAMETRO_PAG_INSS=Empresas");
        db.exec(QStringLiteral("DROP TABLE ZELTA_RH.PARAMETRO_PAGAMENTO_INSS"));
        m.fieldByName("CODIGO_PARAMETRO_PAG_INSS").setAsInteger(2631);
        dialogs.expectMatch(QStringLiteral("^Não foi possível consultar o Código de Pagamento!\n")).type(ui::mtError);
        EXPECT_THROW(sai(j, QStringLiteral("dbeCodigoPagamentoItau")), Abort);
        EXPECT_EQ(estado(m), QStringLiteral("2631||"));
        // Back, for the title detail's own query when the window closes.
        db.exec(
            QStringLiteral("CREATE TABLE ZELTA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10) "
                           "NOT NULL PRIMARY KEY, CODIGO VARCHAR2(10), DESCRICAO VARCHAR2(500))"));
    });
}

// The payment-code search lists the parameters by code and fills the field's lookup.
TEST_F(ModalidadePesquisasTest, PaymentCodeSearchFillsTheParameter) {
    novoModo(41, [&](Janela& j, db::DataSet& m) {
        QStringList listados;
        pesquisa(QStringLiteral("2100"), &listados, 0);
        j.Controle<QAbstractButton>(QStringLiteral("btnBanrisulTributoCodPagamento"))->click();
        EXPECT_EQ(listados, (QStringList{QStringLiteral("1007"), QStringLiteral("2100"), QStringLiteral("2631"),
                                         QStringLiteral("9016")}));
        EXPECT_EQ(valores(m, "CODIGO_PARAMETRO_PAG_INSS ID_PARAMETRO_PAGAMENTO_INSS"), QStringLiteral("2100|6402"));
    });
}

// Leaving the paying bank: a bank the firm pays through names itself and
// shows its tab, and an empty supplier bank of a new mode comes from the
// supplier's registry (else its first active account); an unknown bank or
// one without remittance is refused with every tab hidden.
TEST_F(ModalidadePesquisasTest, PayingBankExit) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (104, 'CAIXA ECONOMICA FEDERAL')"));
    novoModo(1, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("CODIGO_BANCO_FORNECEDOR").clear();
        m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(341);
        sai(j, QStringLiteral("DBEdit2"));
        EXPECT_EQ(valores(m, "BANCO_MODALIDADE CODIGO_BANCO_FORNECEDOR BANCO_CREDITO"),
                  QStringLiteral("ITAU UNIBANCO S.A.|1|BANCO DO BRASIL S.A."));
        EXPECT_EQ(j.PageControl1->activePage()->objectName(), QStringLiteral("TabItau"));
        // A supplier bank the clerk typed stays on a new mode.
        m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsInteger(237);
        m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(356);
        sai(j, QStringLiteral("DBEdit2"));
        EXPECT_EQ(valores(m, "CODIGO_BANCO_FORNECEDOR BANCO_CREDITO"), QStringLiteral("237|BANCO BRADESCO S.A."));
        EXPECT_EQ(j.PageControl1->activePage()->objectName(), QStringLiteral("TabReal"));
        for (int banco : {104, 9999}) {
            m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(banco);
            dialogs.expect(QStringLiteral("Banco não Localizado! Por favor, verifique!")).type(ui::mtError);
            EXPECT_THROW(sai(j, QStringLiteral("DBEdit2")), Abort);
            EXPECT_TRUE(m.fieldByName("BANCO_MODALIDADE").isNull());
            EXPECT_TRUE(j.leiaute_pagfor.isEmpty());
            for (ui::TabSheet* aba : j.PageControl1->pages()) EXPECT_FALSE(aba->tabVisible()) << banco;
        }
    });
    // A supplier without a registered bank: its first active account's bank.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 13101"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                       "CODIGO_BANCO, AGENCIA, CONTA, ATIVA) VALUES (13311, 13201, 33, '1207', '440915', 1)"));
    novoModo(1, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("CODIGO_BANCO_FORNECEDOR").clear();
        m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(237);
        sai(j, QStringLiteral("DBEdit2"));
        EXPECT_EQ(valores(m, "BANCO_MODALIDADE CODIGO_BANCO_FORNECEDOR"), QStringLiteral("BANCO BRADESCO S.A.|33"));
        EXPECT_EQ(j.leiaute_pagfor, QStringLiteral("CNAB 240"));
    });
}

// The paying-bank search lists only banks paid through electronically.
TEST_F(ModalidadePesquisasTest, PayingBankSearchListsRemittanceBanks) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (104, 'CAIXA ECONOMICA FEDERAL')"));
    novoModo(1, [&](Janela& j, db::DataSet& m) {
        QStringList listados;
        pesquisa(QStringLiteral("41"), &listados);
        f3(j.DBEdit2);
        EXPECT_FALSE(listados.contains(QStringLiteral("104")));
        EXPECT_TRUE(listados.contains(QStringLiteral("756")));
        EXPECT_EQ(valores(m, "CODIGO_BANCO_MODALIDADE BANCO_MODALIDADE"),
                  QStringLiteral("41|BANCO DO ESTADO DO RIO GRANDE DO SUL S.A."));
        EXPECT_EQ(j.PageControl1->activePage()->objectName(), QStringLiteral("tabBanrisul"));
    });
}

// The fixed-list banks' slip bank: its name beside it; a new bank its
// default type (the type's exit then names it), the same bank keeps the
// clerk's type, an empty type takes the default, a bank without one keeps
// the type. Bradesco CNAB 240 tells of an unknown bank.
TEST_F(ModalidadePesquisasTest, FixedListSlipBankProposesItsDefaultType) {
    const struct {
        const char *banco, *tipoAntes, *tipoDepois, *nomeBanco;
    } casos[] = {
        {"1", "", "5601", "BANCO DO BRASIL S.A."},      {"1", "5603", "5603", "BANCO DO BRASIL S.A."},
        {"237", "5603", "5602", "BANCO BRADESCO S.A."}, {"237", "", "5602", "BANCO BRADESCO S.A."},
        {"356", "5602", "5602", "BANCO REAL S.A."},
    };
    for (const Boleto& b : kBoletos) {
        if (QString::fromLatin1(b.rotuloTipo).startsWith(u'L')) continue;
        SCOPED_TRACE(b.sufixo);
        novoModo(
            b.banco,
            [&](Janela& j, db::DataSet& m) {
                const QString S = QString::fromLatin1(b.sufixo);
                auto* nome = j.Controle<QLabel>(QStringLiteral("lblBancoForn") + S);
                ASSERT_NE(nome, nullptr);
                for (const auto& c : casos) {
                    SCOPED_TRACE(std::string(c.banco) + "/" + c.tipoAntes);
                    m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsString(QString::fromLatin1(c.banco));
                    m.fieldByName("ID_TIPO_CODBAR").setAsString(QString::fromLatin1(c.tipoAntes));
                    sai(j, QString::fromLatin1(b.banco_edit));
                    EXPECT_EQ(m.fieldByName("ID_TIPO_CODBAR").asString(), QString::fromLatin1(c.tipoDepois));
                    EXPECT_EQ(nome->text(), QString::fromUtf8(c.nomeBanco));
                }
                m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsInteger(9999);
                if (S == QLatin1String("Bradesco"))
                    dialogs.expect(QStringLiteral("Banco não encontrado. Verifique!")).type(ui::mtError);
                sai(j, QString::fromLatin1(b.banco_edit));
                EXPECT_TRUE(nome->text().isEmpty());
                EXPECT_EQ(m.fieldByName("ID_TIPO_CODBAR").asString(), QStringLiteral("5602"));
            },
            b.cnab240);
    }
}

// A bank chosen in a credit sub-tab's search runs the field's exit; a
// cancelled search changes nothing; F3 in Real's field waits for its button.
TEST_F(ModalidadePesquisasTest, CreditBankSearchRunsTheExit) {
    novoModo(341, [&](Janela& j, db::DataSet& m) {
        pesquisa(QStringLiteral("237"));
        f3(j.Controle(QStringLiteral("dbeCodBancoFornItau")));
        EXPECT_EQ(valores(m, "CODIGO_BANCO_FORNECEDOR BANCO_CREDITO"), QStringLiteral("237|BANCO BRADESCO S.A."));
        pesquisa(QString());
        j.Controle<QAbstractButton>(QStringLiteral("psqBancoItau1"))->click();
        EXPECT_EQ(m.fieldByName("CODIGO_BANCO_FORNECEDOR").asString(), QStringLiteral("237"));
    });
    novoModo(356, [&](Janela& j, db::DataSet&) {
        j.Controle(QStringLiteral("psqBancoReal1"))->setEnabled(false);
        f3(j.Controle(QStringLiteral("dbeCodBancoFornReal")));
        EXPECT_EQ(runner.pending(), 0);
    });
}

// Citibank's branch search writes the chosen code as text; the exit then names it.
TEST_F(ModalidadePesquisasTest, CitibankBranchSearch) {
    novoModo(745, [&](Janela& j, db::DataSet& m) {
        QStringList listados;
        pesquisa(QStringLiteral("010"), &listados, 0);
        f3(j.Controle(QStringLiteral("dbeFilialCitiBank")));
        EXPECT_EQ(listados.size(), 11);
        EXPECT_EQ(m.fieldByName("CODIGO_FILIAL").asString(), QStringLiteral("010"));
        sai(j, QStringLiteral("dbeFilialCitiBank"));
        EXPECT_EQ(j.Controle<QLabel>(QStringLiteral("lblFilialCitiBank"))->text(), QStringLiteral("CURITUBA"));
    });
}

// Unibanco's GPS list on the tax sub-tab: 76 codes ordered by the kind of
// identification, the agency's texts where known; one search copies the code,
// the other the kind, both as text; a cancelled search changes nothing; F3
// waits for the button to show.
TEST_F(ModalidadePesquisasTest, UnibancoGpsListAndItsTwoSearches) {
    novoModo(409, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("07"));
        j.MostraTabBanco();
        auto* codigo = j.Controle<QAbstractButton>(QStringLiteral("psqCodPagGPSUnb"));
        ASSERT_NE(codigo, nullptr);
        ASSERT_TRUE(codigo->isVisibleTo(&j));

        QStringList tipos, codigos;
        QHash<QString, QString> descricoes;
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            auto& s = static_cast<TF_PesquisaGlobal&>(p);
            EXPECT_FALSE(s.WordSearch);
            for (s.Query.first(); !s.Query.eof(); s.Query.next()) {
                codigos << s.Query.fieldByName(QStringLiteral("Código")).asString();
                tipos << s.Query.fieldByName(QStringLiteral("Tipo documento")).asString();
                descricoes.insert(codigos.last(), s.Query.fieldByName(QStringLiteral("Descrição")).asString());
            }
            ASSERT_TRUE(s.Query.locate(QStringLiteral("Código"), 2631));
            click(p, QStringLiteral("B_OK"));
        });
        codigo->click();
        EXPECT_EQ(codigos.size(), 76);
        EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), 76);
        QStringList ordenados = tipos;
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(tipos, ordenados);
        EXPECT_EQ(tipos.count(QStringLiteral("3")), 30);
        EXPECT_EQ(tipos.count(QStringLiteral("7")), 12);
        // The agency's own wording, as published.
        EXPECT_EQ(descricoes.value(QStringLiteral("1007")),
                  QStringLiteral("Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"));
        EXPECT_EQ(descricoes.value(QStringLiteral("2100")), QStringLiteral("Empresas em Geral CNPJ"));
        EXPECT_EQ(descricoes.value(QStringLiteral("2631")),
                  QStringLiteral("Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ"));
        EXPECT_TRUE(descricoes.value(QStringLiteral("9016")).startsWith(QStringLiteral("Devolução de pagamento")));
        EXPECT_EQ(m.fieldByName("CODIGO_RECEITA_TRIBUTO").asString(), QStringLiteral("2631"));

        // The kind search from F3 in its field: the chosen row's "Tipo documento".
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            auto& s = static_cast<TF_PesquisaGlobal&>(p);
            ASSERT_TRUE(s.Query.locate(QStringLiteral("Código"), 6459));
            click(p, QStringLiteral("B_OK"));
        });
        f3(j.Controle(QStringLiteral("dbeTipoDocUnb")));
        EXPECT_EQ(runner.pending(), 0);
        EXPECT_EQ(m.fieldByName("TIPO_DOCUMENTO").asString(), QStringLiteral("8"));
        EXPECT_EQ(m.fieldByName("CODIGO_RECEITA_TRIBUTO").asString(), QStringLiteral("2631"));

        pesquisa(QString());
        f3(j.Controle(QStringLiteral("dbeCodReceitaUnb")));
        EXPECT_EQ(m.fieldByName("CODIGO_RECEITA_TRIBUTO").asString(), QStringLiteral("2631"));

        // Another modality hides the code search, and F3 then opens nothing.
        m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("05"));
        j.MostraTabBanco();
        EXPECT_FALSE(codigo->isVisibleTo(&j));
        f3(j.Controle(QStringLiteral("dbeCodReceitaUnb")));
        EXPECT_EQ(runner.pending(), 0);
    });
}

// Every "Cadastrar Bancos" button opens the bank registry.
TEST_F(ModalidadePesquisasTest, RegisterBankButtonsOpenTheRegistry) {
    novoModo(1, [&](Janela& j, db::DataSet&) {
        for (const char* n : {"SpeedButton7", "cadBanco", "SpeedButton5", "SpeedButton11", "SpeedButton15",
                              "SpeedButton17", "SpeedButton19", "SpeedButton21", "SpeedButton14", "SpeedButton25",
                              "SpeedButton35", "btnCadastraBancoSafra", "SpeedButton36", "SpeedButton31"}) {
            auto* b = j.Controle<QAbstractButton>(QString::fromLatin1(n));
            ASSERT_NE(b, nullptr) << n;
            runner.expectForm<TF_Banco>([](TF_Banco& f) { f.close(); });
            b->click();
            EXPECT_EQ(runner.pending(), 0) << n;
        }
    });
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The clear buttons: a slip's code is emptied and the row left alone; a
// bill's barcode or typed line also leaves the row's while it is edited.
TEST_F(ModalidadePesquisasTest, ClearButtonsEmptyTheirCode) {
    const struct {
        int banco;
        bool cnab240;
        const char *botao, *edit, *coluna;
    } casos[] = {
        {237, false, "SpeedButton1", "ed_Codigo_Barra", nullptr},
        {399, true, "SpeedButton12", "edtCodBarHSBC", nullptr},
        {356, true, "SpeedButton16", "edtCodBarReal", nullptr},
        {409, true, "SpeedButton18", "edtCodBarUnb", nullptr},
        {745, true, "SpeedButton20", "edtCodBarCtb", nullptr},
        {341, true, "SpeedButton22", "edtCodBarItau", nullptr},
        {33, true, "SpeedButton23", "edtCodBarSantander", nullptr},
        {237, true, "SpeedButton26", "edtCodBarBradesco", nullptr},
        {756, true, "SpBCodigoBarraSicoob", "edtCodBarSicoob", nullptr},
        {41, true, "SpeedButton39", "edtCodBarContasBanrisul", "CODIGO_BARRA_BOLETO"},
        {237, true, "SpeedButton27", "edtCodBarContasBradesco", "CODIGO_BARRA_BOLETO"},
        {33, true, "SpeedButton24", "edtCodBarContasSantander", "CODIGO_BARRA_BOLETO"},
        {756, true, "SpeedButton30", "edtCodBarContasSicoob", "CODIGO_BARRA_BOLETO"},
        {637, true, "btnCodBarraSofisaCtaTriComCodigoBarra", "edtCodBarContasSofisa", "CODIGO_BARRA_BOLETO"},
        {756, true, "SpeedButton32", "dbeLinhaDigitavelBlocoSicoob1", "LINHA_DIGITAVEL_BOLETO"},
        {237, true, "SpeedButton13", "dbeLinhaDigitavelBlocoBradesco1", "LINHA_DIGITAVEL_BOLETO"},
        {33, true, "SpeedButton28", "dbeLinhaDigitavelBlocoSantander1", "LINHA_DIGITAVEL_BOLETO"},
    };
    const QString codigo = QStringLiteral("83640000001128470138004000000000001234567891");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        novoModo(
            c.banco,
            [&](Janela& j, db::DataSet& m) {
                auto* b = j.Controle<QAbstractButton>(QString::fromLatin1(c.botao));
                auto* e = j.Controle<QLineEdit>(QString::fromLatin1(c.edit));
                ASSERT_TRUE(b && e);
                m.fieldByName("CODIGO_BARRA_BOLETO").setAsString(codigo);
                m.fieldByName("LINHA_DIGITAVEL_BOLETO").setAsString(codigo);
                m.fieldByName("LINHA_DIGITAVEL_BLOCO1").setAsString(QStringLiteral("836400000011"));
                e->setText(QStringLiteral("836400000011"));
                b->click();
                EXPECT_TRUE(e->text().isEmpty());
                for (const char* col : {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO"})
                    EXPECT_EQ(m.fieldByName(col).isNull(), c.coluna && std::string_view(c.coluna) == col) << col;
            },
            c.cnab240);
    }
}

} // namespace
} // namespace zelta::test
