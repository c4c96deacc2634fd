// The payment-mode window as the clerk reaches it from the title's "Modalidade
// Pagamento" page: the paying bank's tab and the modality's sub-tab, the
// defaults of a new mode, the payee lock of a favoured party, Banrisul's PIX
// rules on both save paths, a stored PIX mode reopened intact, and the
// deletion of a mode.
#include "payables/banks/U_Banco.h"
#include "payables/paymentmode/U_CodigoBarraBoleto.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/paymentmode/U_Titulo_Pagar_Modalidade_Listas.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zelta::test {
namespace {

using core::Decimal;
using Janela = TF_Titulo_Pagar_Detalhe_Modalidade;

class ModalidadeJanelaTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, {"56_bancos.sql", "59_modalidades_pagamento.sql"});
    }

    // Opens the title's detail on its modes page and runs `acao` there.
    void detalhe(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        if (!lista) abre();
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick();
        posiciona(chave);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheet4));
            acao(d);
            if ((d.MainTable->updatesPending() || RegistroAlterado(d.MainTable)) && !d.RegistroComoEntregue())
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    // The window on a stored mode (&Modifica) or on a new one (Ad&iciona); an
    // action that leaves it open has it closed without saving.
    void janela(TF_Titulo_Pagar_Detalhe& d, int id, const std::function<void(Janela&)>& acao) {
        if (id) {
            ASSERT_TRUE(d.Q_Titulo_Modalidade.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
        }
        runner.expectForm<Janela>([&](Janela& j) {
            acao(j);
            if (!j.isVisible()) return;
            db::Query& m = *j.MainTable;
            if (m.state() == db::State::Insert || m.state() == db::State::Edit) m.updateRecord();
            if ((m.updatesPending() || RegistroAlterado(&m)) && !j.RegistroComoEntregue())
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(j, QStringLiteral("B_Sair"));
        });
        (id ? d.SpeedButton2 : d.SpeedButton1)->click();
    }
    static QStringList abasVisiveis(ui::PageControl* p) {
        QStringList l;
        for (ui::TabSheet* a : p->pages())
            if (a->tabVisible()) l << a->objectName();
        return l;
    }
    static bool mostrado(Janela& j, const char* nome) {
        QWidget* w = j.Controle(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w && !w->isHidden();
    }
    static void modalidade(Janela& j, const char* banco, const char* codigo) {
        db::DataSet& m = *j.MainTable;
        m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsString(QString::fromLatin1(banco));
        m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(codigo));
        j.MostraTabBanco();
    }
    QString gravado(int id, const char* colunas) {
        return render(db.rows(QStringLiteral("SELECT %1 FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                                             "ID_TITULO_PAGAR_MODALIDADE = %2")
                                  .arg(QString::fromLatin1(colunas))
                                  .arg(id)));
    }
};

// Each stored mode of the demo title opens on its paying bank's tab, alone,
// and on the sub-tab of its modality.
TEST_F(ModalidadeJanelaTest, StoredModesOpenOnTheirBankTabAndModalitySubTab) {
    const struct {
        int id;
        const char *aba, *paginas, *subAbas, *figura;
    } casos[] = {
        {13461, "TabBradescoCNAB240", "pgFormaLancBradesco", "TabCreditoCCBradesco", "bradesco_cnab240"},
        {13462, "TabBradescoCNAB240", "pgFormaLancBradesco", "TabPix", "bradesco_cnab240_pix"},
        {13463, "TabItau", "pgFormaLancItau", "TabDupBancariaItau", "itau"},
        {13464, "TabBrasil", "pgFormaLancBB", "TabTributoBB", "banco_do_brasil"},
        {13465, "tabBanrisul", "pgcBanrisulTipoDocumentos", nullptr, "banrisul"},
    };
    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_EQ(d.Q_Titulo_Modalidade.rowCount(), 5);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.id);
            janela(d, c.id, [&](Janela& j) {
                EXPECT_EQ(abasVisiveis(j.PageControl1), QStringList{QString::fromLatin1(c.aba)});
                EXPECT_EQ(j.PageControl1->activePage()->objectName(), QString::fromLatin1(c.aba));
                if (c.subAbas) {
                    EXPECT_EQ(abasVisiveis(j.Controle<ui::PageControl>(QString::fromLatin1(c.paginas))),
                              QStringList{QString::fromLatin1(c.subAbas)});
                }
                EXPECT_EQ(j.windowTitle(), QStringLiteral("Modalidade de Pagamento"));
                EXPECT_TRUE(salvaArtefato(
                    j, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_%1.png").arg(QString::fromLatin1(c.figura))));
            });
        }
    });
}

// The screen rules by bank and modality, read from the widgets.
// Every bank tab's control bears the name its table writes whole, the old
// screen's own names included, and no name stands there that the tabs do not make.
TEST_F(ModalidadeJanelaTest, EveryBankTabControlIsNamedAsTheNameTableWritesIt) {
    const struct {
        const char *sufixo, *chave, *nome;
    } casos[] = {
        {"Bradesco", "dbeValor", "dbeValorBradesco"},
        {"Pagfor", "dbeValor", "DBEdit1"},
        {"Pagfor", "psqBanco", "SpeedButton29"},
        {"Itau", "psqBanco", "psqBancoItau1"},
        {"Sofisa", "rgTipoLayoutCtaTriComCodigoBarra", "rgTipoLayoutSofisaCtaTriComCodigoBarra"},
        {"Sicoob", "edtTributoCodPagamento", "Edt_CodigoPagamentoSicoob"},
        {"Banrisul", "edtTributoCodPagamento", "edtBanrisulTributoCodPagamento"},
        {"Santander", "dbeLinhaDigitavelBloco3", "dbeLinhaDigitavelBlocoSantander3"},
        {"Real", "dbeCodigoReceitaIpva", "dbeCodigoReceitaRealIpva"},
        {"Safra", "cadBanco", "btnCadastraBancoSafra"},
        {"BB", "cadBanco", "cadBanco"},
        {"Itau", "pixChave", "memoChave"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Janela::NomeControle(QString::fromLatin1(c.sufixo), QString::fromLatin1(c.chave)),
                  QString::fromLatin1(c.nome))
            << c.sufixo << ":" << c.chave;
    EXPECT_THROW(Janela::NomeControle(QStringLiteral("Safra"), QStringLiteral("pixChave")), Exception);

    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        janela(d, 13461, [&](Janela& j) {
            QStringList faltam;
            for (const QString& nome : Janela::NomesControles())
                if (!j.Controle(nome)) faltam << nome;
            EXPECT_TRUE(faltam.isEmpty()) << faltam.join(u' ').toStdString();
        });
    });
}

TEST_F(ModalidadeJanelaTest, RulesShowTheSubTabPanelsCaptionsAndItemsOfEachBankAndModality) {
    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        janela(d, 13461, [&](Janela& j) {
            db::DataSet& m = *j.MainTable;
            auto* bb = j.Controle<ui::PageControl>(QStringLiteral("pgFormaLancBB"));

            // Banco do Brasil, bills with barcode: ticking FGTS brings the tax tab and its panel.
            modalidade(j, "1", "11");
            EXPECT_EQ(abasVisiveis(bb), QStringList{QStringLiteral("TabDupBancariaBB")});
            EXPECT_FALSE(mostrado(j, "pnlFGTSBB"));
            EXPECT_EQ(m.fieldByName("FINALIDADE_DOC").asString(), QStringLiteral("98"));
            EXPECT_TRUE(mostrado(j, "ckPagFGTSBB"));
            EXPECT_FALSE(mostrado(j, "pnlDadosFavorecidoBB"));
            m.fieldByName("PAGAMENTO_FGTS").setAsInteger(1);
            j.ControlaAbasPorBanco();
            EXPECT_EQ(abasVisiveis(bb),
                      (QStringList{QStringLiteral("TabDupBancariaBB"), QStringLiteral("TabTributoBB")}));
            EXPECT_TRUE(mostrado(j, "pnlFGTSBB"));
            m.fieldByName("PAGAMENTO_FGTS").setAsInteger(0);

            // Its DARF Simples: the tax panels of the row, the exercise caption.
            modalidade(j, "1", "18");
            EXPECT_EQ(bb->activePage()->objectName(), QStringLiteral("TabTributoBB"));
            for (const char* p : {"pnlDataExercicioBB", "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB"})
                EXPECT_TRUE(mostrado(j, p)) << p;
            for (const char* p : {"pnlIeTributoBB", "pnlFGTSBB", "pnlTipoServicoTributoBB", "pnlFavorecidoBB"})
                EXPECT_FALSE(mostrado(j, p)) << p;
            EXPECT_EQ(j.Controle<QLabel>(QStringLiteral("lblDataExercicioBB"))->text(),
                      QStringLiteral("Exercício (MMAAAA)"));
            EXPECT_FALSE(mostrado(j, "ckPagFGTSBB"));

            // Santander: credit locks the payee's bank; transfers show account type and chamber.
            modalidade(j, "33", "01");
            EXPECT_FALSE(j.Controle(QStringLiteral("dbeCodBancoFornSantander"))->isEnabled());
            EXPECT_FALSE(mostrado(j, "pnlTipoContaSantander"));
            EXPECT_TRUE(mostrado(j, "pnlObservacao"));
            modalidade(j, "33", "03");
            EXPECT_TRUE(j.Controle(QStringLiteral("dbeCodBancoFornSantander"))->isEnabled());
            EXPECT_TRUE(mostrado(j, "pnlTipoContaSantander"));
            EXPECT_TRUE(mostrado(j, "pnlCamaraCompensacaoSantander"));
            modalidade(j, "33", "17");
            EXPECT_EQ(j.Controle<ui::TabSheet>(QStringLiteral("TabTributoSantander"))->caption(),
                      QStringLiteral("Tributos e Impostos SEM código de barras - ") +
                          m.fieldByName("DESCRICAO_MODALIDADE").asString());
            EXPECT_FALSE(j.Controle(QStringLiteral("dbeReferenciaTributoSantander"))->isEnabled());
            EXPECT_FALSE(mostrado(j, "pnlObservacao"));

            // Itaú: which purposes each modality allows (the ninth keeps its later rule).
            auto item = [&j](const char* grupo, int indice) {
                return j.Controle(QString::fromLatin1(grupo))->findChildren<QAbstractButton*>().at(indice)->isEnabled();
            };
            modalidade(j, "341", "05");
            EXPECT_TRUE(item("rgTipoServicoItau", 0));  // "10"
            EXPECT_FALSE(item("rgTipoServicoItau", 1)); // "15"
            EXPECT_TRUE(item("rgTipoServicoItau", 8));  // "80"
            modalidade(j, "341", "13");
            EXPECT_FALSE(item("rgTipoServicoItau", 0));
            EXPECT_TRUE(item("rgTipoServicoItau", 8));
            EXPECT_FALSE(mostrado(j, "pnlPagadorItau"));
            modalidade(j, "341", "30");
            EXPECT_TRUE(mostrado(j, "pnlPagadorItau"));
            EXPECT_FALSE(item("rgTipoServicoDupItau", 2)); // "22" only for 19 and 28

            // Bradesco CNAB 240: GARE-SP DR has no row and leaves the sub-tab as it was.
            auto* br = j.Controle<ui::PageControl>(QStringLiteral("pgFormaLancBradesco"));
            modalidade(j, "237", "16");
            EXPECT_EQ(br->activePage()->objectName(), QStringLiteral("TabTributoBradesco"));
            modalidade(j, "237", "23");
            EXPECT_EQ(br->activePage()->objectName(), QStringLiteral("TabTributoBradesco"));
            modalidade(j, "237", "06");
            EXPECT_TRUE(item("rgTipoServicoBradesco", 8));  // "09"
            EXPECT_FALSE(item("rgTipoServicoBradesco", 0)); // "01"

            // Unibanco: "TED Especial" only for 01; Real hides the instalment choice for DPVAT.
            modalidade(j, "409", "01");
            EXPECT_TRUE(item("rgCamaraCompensacaoUnb", 2));
            modalidade(j, "409", "02");
            EXPECT_FALSE(item("rgCamaraCompensacaoUnb", 2));
            modalidade(j, "356", "25");
            EXPECT_TRUE(mostrado(j, "pnlParcelaIpvaReal"));
            modalidade(j, "356", "27");
            EXPECT_FALSE(mostrado(j, "pnlParcelaIpvaReal"));

            // Citibank's branch only for the administrative cheque.
            modalidade(j, "745", "073");
            EXPECT_TRUE(mostrado(j, "pnlFilialCCCtb"));
            modalidade(j, "745", "071");
            EXPECT_FALSE(mostrado(j, "pnlFilialCCCtb"));

            // Bradesco's older layout: the DDA data only for another bank's slip.
            j.leiaute_pagfor = QStringLiteral("CNAB 400");
            m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsInteger(237);
            modalidade(j, "237", "30");
            EXPECT_EQ(abasVisiveis(j.PageControl1), QStringList{QStringLiteral("TabBradesco")});
            EXPECT_FALSE(mostrado(j, "Panel14"));
            m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsInteger(341);
            j.ControlaAbasPorBanco();
            EXPECT_TRUE(mostrado(j, "Panel14"));

            // A picture of every bank tab.
            const struct {
                const char *banco, *codigo, *leiaute, *figura;
            } abas[] = {{"237", "01", "CNAB 400", "bradesco_pagfor"},
                        {"399", "01", "", "hsbc"},
                        {"356", "01", "", "real"},
                        {"409", "01", "", "unibanco"},
                        {"745", "071", "", "citibank"},
                        {"33", "01", "", "santander"},
                        {"756", "01", "", "sicoob"},
                        {"637", "01", "", "sofisa"},
                        {"422", "CC", "", "safra"}};
            for (const auto& a : abas) {
                j.leiaute_pagfor = QString::fromLatin1(a.leiaute);
                modalidade(j, a.banco, a.codigo);
                EXPECT_EQ(abasVisiveis(j.PageControl1).size(), 1) << a.banco;
                EXPECT_TRUE(salvaArtefato(
                    j, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_%1.png").arg(QString::fromLatin1(a.figura))));
            }
            j.leiaute_pagfor = QStringLiteral("CNAB 240");
            m.cancel();
        });
    });
}

// A stored PIX mode reopened keeps every datum it was saved with: the
// Banrisul transfer by bank data its account, the Bradesco one its key.
TEST_F(ModalidadeJanelaTest, AStoredPixModeOpensAgainIntact) {
    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        janela(d, 13465, [&](Janela& j) {
            db::DataSet& m = *j.MainTable;
            EXPECT_EQ(m.state(), db::State::Edit);
            EXPECT_EQ(m.fieldByName("CODIGO_BANCO_FORNECEDOR").asString(), QStringLiteral("41"));
            EXPECT_EQ(m.fieldByName("CODIGO_AGENCIA_FORNECEDOR").asString(), QStringLiteral("512"));
            EXPECT_EQ(m.fieldByName("CONTA_CORRENTE_FORNECEDOR").asString(), QStringLiteral("3907716"));
            EXPECT_EQ(m.fieldByName("TIPO_CHAVE").asString(), QStringLiteral("05"));
            EXPECT_FALSE(m.modified());
        });
        janela(d, 13462, [&](Janela& j) {
            db::DataSet& m = *j.MainTable;
            EXPECT_EQ(m.fieldByName("CHAVE_PIX").asString(), QStringLiteral("13472591000141"));
            EXPECT_EQ(m.fieldByName("TIPO_CHAVE").asString(), QStringLiteral("03"));
            EXPECT_TRUE(j.Controle(QStringLiteral("DBM_chave_pix"))->isEnabled());
            EXPECT_FALSE(j.Controle(QStringLiteral("DBM_pix_qrcode"))->isEnabled());
        });
    });
    EXPECT_EQ(gravado(13465, "CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, TIPO_CHAVE"),
              QStringLiteral("41|3907716|05"));
}

// Banrisul's PIX rules stop the save with their messages and write nothing;
// the goods-return path runs them too.
TEST_F(ModalidadeJanelaTest, BanrisulPixRulesStopEverySaveAndAValidModeIsWritten) {
    const QString kChave = QStringLiteral(
        "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" "
        "prenchido! Por favor verifique");
    const QString kSomentePix =
        QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    const QString kTipo = QStringLiteral(
        "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" "
        "prenchido! Por favor verifique");
    const struct {
        const char *modalidade, *tipo, *chave;
        const QString* mensagem;
    } recusas[] = {{"45", "03", "  ", &kChave}, {"01", "05", "", &kSomentePix}, {"45", "", "", &kTipo}};
    for (int devolucao : {0, 1}) {
        SCOPED_TRACE(devolucao);
        detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
            lista->utiliza_devolucao = devolucao;
            janela(d, 13465, [&](Janela& j) {
                db::DataSet& m = *j.MainTable;
                for (const auto& r : recusas) {
                    m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(r.modalidade));
                    m.fieldByName("TIPO_CHAVE").setAsString(QString::fromLatin1(r.tipo));
                    m.fieldByName("CHAVE_PIX").setAsString(QString::fromLatin1(r.chave));
                    dialogs.expect(*r.mensagem, ui::mrOk);
                    click(j, QStringLiteral("B_Grava"));
                    EXPECT_TRUE(j.isVisible());
                    EXPECT_EQ(m.state(), db::State::Edit);
                }
                // Bank data as the key kind needs no key.
                m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("45"));
                m.fieldByName("TIPO_CHAVE").setAsString(QStringLiteral("05"));
                m.fieldByName("CHAVE_PIX").clear();
                m.fieldByName("VALOR").setAsDecimal(
                    Decimal::parse(devolucao ? QStringLiteral("6135.87") : QStringLiteral("6136.01")));
                click(j, QStringLiteral("B_Grava"));
                EXPECT_FALSE(j.isVisible());
            });
            lista->utiliza_devolucao = 0;
        });
        EXPECT_EQ(gravado(13465, "VALOR, MODALIDADE_PAGAMENTO, TIPO_CHAVE, CODIGO_COMPENSACAO"),
                  devolucao ? QStringLiteral("6135.87|45|05|009") : QStringLiteral("6136.01|45|05|009"));
    }
}

// A new mode through Ad&iciona: the supplier's registered account, the
// favoured name and document, the chosen modality's code and text; saved in
// one go with a value that is not round.
TEST_F(ModalidadeJanelaTest, NewModeTakesTheSupplierDataAndIsSaved) {
    detalhe(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(d.SpeedButton1->isEnabled());
        janela(d, 0, [&](Janela& j) {
            db::DataSet& m = *j.MainTable;
            ASSERT_EQ(m.state(), db::State::Insert);
            EXPECT_EQ(m.fieldByName("CODIGO_BANCO_FORNECEDOR").asString(), QStringLiteral("1"));
            EXPECT_EQ(m.fieldByName("CODIGO_AGENCIA_FORNECEDOR").asString(), QStringLiteral("3411"));
            EXPECT_EQ(m.fieldByName("CONTA_CORRENTE_FORNECEDOR").asString(), QStringLiteral("28455"));
            EXPECT_TRUE(j.B_AtualizaCadForn->isEnabled());
            m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(1);
            j.MostraTabBanco();
            EXPECT_EQ(abasVisiveis(j.PageControl1), QStringList{QStringLiteral("TabBrasil")});
            EXPECT_EQ(m.fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString(),
                      QStringLiteral("Agropecuária Boa Vista Ltda"));
            EXPECT_EQ(m.fieldByName("CNPJ_CPF_FAVORECIDO").asString(), QStringLiteral("13.472.591/0001-41"));
            EXPECT_EQ(m.fieldByName("TIPO_PESSOA_FAVORECIDO").asString(), QStringLiteral("J"));
            // The modality chosen with the mouse.
            auto* combo = j.Controle<QComboBox>(QStringLiteral("dbFormaLancamento"));
            const int indice = combo->findText(QStringLiteral("DOC/TED - Documento de Crédito"));
            ASSERT_GE(indice, 0);
            combo->setCurrentIndex(indice);
            Q_EMIT combo->activated(indice);
            EXPECT_EQ(m.fieldByName("MODALIDADE_PAGAMENTO").asString(), QStringLiteral("03"));
            EXPECT_EQ(m.fieldByName("DESCRICAO_MODALIDADE").asString(),
                      QStringLiteral("DOC/TED - Documento de Crédito"));
            m.fieldByName("VALOR").setAsDecimal(Decimal::parse(QStringLiteral("12345.67")));
            click(j, QStringLiteral("B_Grava"));
            EXPECT_FALSE(j.isVisible());
        });
        EXPECT_EQ(d.Q_Titulo_Modalidade.rowCount(), 1);
    });
    EXPECT_EQ(render(db.rows(
                  QStringLiteral("SELECT VALOR, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO_MODALIDADE, "
                                 "CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, RAZAO_SOCIAL_FAVORECIDO "
                                 "FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 13002"))),
              QStringLiteral("12345.67|03|DOC/TED - Documento de Crédito|1|1|28455|Agropecuária Boa Vista Ltda"));
}

// The freight bill pays Pantaneiras: a new mode takes its account and name,
// and the payee data are locked on every tab.
TEST_F(ModalidadeJanelaTest, FavouredPartyGivesItsAccountAndLocksThePayeeData) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET VALOR = 5180.37 WHERE SEQUENCIAL_TITULO_PAGAR = 13003"));
    detalhe(13003, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(d.SpeedButton1->isEnabled());
        janela(d, 0, [&](Janela& j) {
            db::DataSet& m = *j.MainTable;
            m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(237);
            j.leiaute_pagfor = QStringLiteral("CNAB 240");
            j.MostraTabBanco();
            EXPECT_EQ(m.fieldByName("CODIGO_BANCO_FORNECEDOR").asString(), QStringLiteral("237"));
            EXPECT_EQ(m.fieldByName("CODIGO_AGENCIA_FORNECEDOR").asString(), QStringLiteral("0412"));
            EXPECT_EQ(m.fieldByName("CONTA_CORRENTE_FORNECEDOR").asString(), QStringLiteral("77120"));
            EXPECT_EQ(m.fieldByName("DIGITO_CONTA_FORNECEDOR").asString(), QStringLiteral("4"));
            EXPECT_EQ(m.fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString(),
                      QStringLiteral("Embalagens Pantaneiras Ltda"));
            EXPECT_FALSE(j.B_AtualizaCadForn->isEnabled());
            for (const char* e : {"dbeContaBradesco", "dbeAgenciaBB", "dbeRazaoFavorecidoItau", "DBEdit19"})
                EXPECT_TRUE(j.Controle<ui::DBEdit>(QString::fromLatin1(e))->isReadOnly()) << e;
            for (const char* b : {"psqBancoBradesco", "psqBancoBB1", "SpeedButton29"})
                EXPECT_FALSE(j.Controle(QString::fromLatin1(b))->isEnabled()) << b;
            EXPECT_FALSE(j.Controle(QStringLiteral("rgTipoPessoaBradesco"))->isEnabled());
            m.cancel();
        });
    });
    // The same window on a title paying its own supplier gives the payee data back.
    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        janela(d, 13461, [&](Janela& j) {
            EXPECT_FALSE(j.Controle<ui::DBEdit>(QStringLiteral("dbeContaBradesco"))->isReadOnly());
            EXPECT_TRUE(j.Controle(QStringLiteral("psqBancoBradesco"))->isEnabled());
        });
    });
}

// A closed invoice's mode can only be looked at.
TEST_F(ModalidadeJanelaTest, AClosedInvoicesModeIsShownReadOnly) {
    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.v_nota_entrada_fechado = true;
        janela(d, 13461, [&](Janela& j) {
            for (QWidget* w : std::initializer_list<QWidget*>{j.B_Grava, j.B_Novo, j.DBEdit2, j.SpeedButton6,
                                                              j.SpeedButton7, j.B_AtualizaCadForn, j.B_Leitor})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(j.Controle<ui::DBEdit>(QStringLiteral("dbeValorBradesco"))->isReadOnly());
        });
        d.v_nota_entrada_fechado = false;
        janela(d, 13461, [&](Janela& j) {
            EXPECT_TRUE(j.B_Grava->isEnabled());
            EXPECT_FALSE(j.Controle<ui::DBEdit>(QStringLiteral("dbeValorBradesco"))->isReadOnly());
        });
    });
}

// Excl&ui: asked and applied normally; for goods returns applied at once, so
// reopening the list does not bring the mode back.
TEST_F(ModalidadeJanelaTest, DeletedModesAreGoneFromTheDatabaseOnBothPaths) {
    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(d.Q_Titulo_Modalidade.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 13463));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        d.SpeedButton3->click();
        lista->utiliza_devolucao = 1;
        ASSERT_TRUE(d.Q_Titulo_Modalidade.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 13464));
        d.SpeedButton3->click();
        lista->utiliza_devolucao = 0;
        EXPECT_EQ(d.Q_Titulo_Modalidade.rowCount(), 3);
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_TITULO_PAGAR_MODALIDADE FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE "
                                            "WHERE SEQUENCIAL_TITULO_PAGAR = 13061 ORDER BY 1"))),
              QStringLiteral("13461;13462;13465"));
}

// The frame's buttons: "Cadastrar Bancos" opens the bank registry, the
// paying-bank search its list, the supplier update asks first, "Leitor" its setup.
TEST_F(ModalidadeJanelaTest, FrameButtonsOpenTheRegistrySearchUpdateAndReaderSetup) {
    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        janela(d, 13461, [&](Janela& j) {
            runner.expectForm<TF_Banco>([&](TF_Banco& b) { click(b, QStringLiteral("B_Sair")); });
            j.SpeedButton7->click();
            // The paying-bank search opens the bank list; cancelled, nothing changes.
            runner.expect(QStringLiteral("F_PesquisaGlobal"),
                          [](QDialog& p) { click(p, QStringLiteral("B_Cancela")); });
            j.SpeedButton6->click();
            // The supplier update asks first; answered No, nothing is written.
            dialogs.expect(QStringLiteral("Confirma a atualização dos dados referente \n a banco, agência e "
                                          "conta-corrente no cadastro do fornecedor?"),
                           ui::mrNo);
            j.B_AtualizaCadForn->click();
            // The reader's setup dialog; cancelled, the settings stay.
            runner.expectForm<TF_ConfiguraLeitor>([](TF_ConfiguraLeitor& c) { click(c, QStringLiteral("B_Cancela")); });
            j.B_Leitor->click();
        });
    });
}

// HSBC's sub-tabs are set by the show: the federal tax collection asks for
// the payment code and locks the account.
TEST_F(ModalidadeJanelaTest, HsbcFederalTaxShowsThePaymentCodeAndLocksTheAccount) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 399, "
                           "MODALIDADE_PAGAMENTO = '34', DESCRICAO_MODALIDADE = 'Arrecadação de Tributos Federais' "
                           "WHERE ID_TITULO_PAGAR_MODALIDADE = 13464"));
    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        janela(d, 13464, [&](Janela& j) {
            EXPECT_EQ(abasVisiveis(j.PageControl1), QStringList{QStringLiteral("TabHSBC")});
            auto* p = j.Controle<ui::PageControl>(QStringLiteral("PageControl3"));
            EXPECT_EQ(abasVisiveis(p), QStringList{QStringLiteral("TabSheet1")});
            EXPECT_EQ(p->activePage()->caption(), QStringLiteral("Arrecadação de Tributos Federeais"));
            EXPECT_TRUE(mostrado(j, "pnlCodigoPagamentoHSBC"));
            EXPECT_TRUE(j.Controle<ui::DBEdit>(QStringLiteral("dbeContaHSBC"))->isReadOnly());
            EXPECT_FALSE(j.Controle(QStringLiteral("rgTipoServicoHSBC"))->isEnabled());
            EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_hsbc_tributo.png")));
        });
    });
}

// The typed line of a slip back into its barcode, by the FEBRABAN positions;
// both slips carry valid field and general check digits.
TEST(LinhaDigitavel, TypedLineBecomesTheSlipBarcode) {
    const struct {
        const char *linha, *codigo;
    } casos[] = {
        {"34191090080001234567489012300003597130000410027", "34195971300004100271090000012345678901230000"},
        {"23793381029000000771720444123002510420000187319", "23795104200001873193381090000007712044412300"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarras(QString::fromLatin1(c.linha)),
                  QString::fromLatin1(c.codigo));
}

// The fixed modality lists: Bradesco CNAB 240 texts keep their tab, code by text.
TEST(ListasModalidade, CodesAndStoredTextsOfTheFixedLists) {
    using namespace modalidade;
    EXPECT_EQ(CodigoModalidade(237, true, QStringLiteral("DOC/TED\t")), QStringLiteral("03"));
    EXPECT_EQ(TextoModalidade(237, true, QStringLiteral("25")), QStringLiteral("Tributo - IPVA\t"));
    EXPECT_EQ(TextoModalidade(237, true, QStringLiteral("41")), QStringLiteral("TED - Outra Titularidade \t"));
    EXPECT_EQ(TextoModalidade(237, true, QStringLiteral("45")), QStringLiteral("Pix Transferência"));
    EXPECT_EQ(TextoModalidade(237, false, QStringLiteral("30")), QStringLiteral("Rastreamento de Titulo (DDA)"));
    EXPECT_EQ(TextoModalidade(341, false, QStringLiteral("03")), QStringLiteral("DOC \"C\""));
    EXPECT_EQ(TextoModalidade(33, false, QStringLiteral("20")), QStringLiteral("Caixa \"Autenticação\""));
    EXPECT_EQ(CodigoModalidade(399, false, QString()), QString()); // HSBC's blank item sets no code
    EXPECT_EQ(ModalidadesBanco(237, true).size(), 33u);
    EXPECT_EQ(ModalidadesBanco(1, false).size(), 16u);
    EXPECT_TRUE(ModalidadesBanco(41, false).empty());
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Bradesco CNAB 240's bills with barcode: a tax bill (segment 6, modulo 10,
// due 28/06/2030, R$ 17.345,27) read on leaving its barcode fills the blocks,
// the joined typed line, the due date and the value, and locks the due date;
// a wrong general digit is refused and changes nothing. Leaving a slip's code
// edit tests it only for the modalities that pay a slip.
TEST_F(ModalidadeJanelaTest, BillBarcodeFillsTheRowAndSlipCodesAreChecked) {
    detalhe(13061, [&](TF_Titulo_Pagar_Detalhe& d) {
        janela(d, 13461, [&](Janela& j) {
            db::DataSet& m = *j.MainTable;
            modalidade(j, "237", "11");
            j.ControlaEdicaoCodigoBarraTributo(QStringLiteral("B"));
            auto* barra = j.Controle<QLineEdit>(QStringLiteral("edtCodBarContasBradesco"));
            ASSERT_NE(barra, nullptr);
            auto* vencimento = j.Controle<ui::DBEdit>(QStringLiteral("dbeVencimentoBoletoBradesco"));
            auto* bloco2 = j.Controle<ui::DBEdit>(QStringLiteral("dbeLinhaDigitavelBlocoBradesco2"));
            ASSERT_NE(vencimento, nullptr);
            ASSERT_NE(bloco2, nullptr);
            EXPECT_FALSE(barra->isReadOnly());
            EXPECT_TRUE(bloco2->isReadOnly());

            const QString codigo = QStringLiteral("86640000173452712345678203006289876543210987");
            QString errado = codigo;
            errado[3] = u'5';
            barra->setText(errado);
            dialogs.expect(QStringLiteral("Atenção! Dígito Verificador não confere!"), ui::mrOk);
            ui::ControlEvents::of(barra)->onExit();
            EXPECT_TRUE(m.fieldByName("LINHA_DIGITAVEL_BOLETO").asString().isEmpty());

            barra->setText(codigo);
            ui::ControlEvents::of(barra)->onExit();
            EXPECT_EQ(m.fieldByName("LINHA_DIGITAVEL_BOLETO").asString(),
                      QStringLiteral("866400001735452712345670820300628980765432109872"));
            EXPECT_EQ(m.fieldByName("LINHA_DIGITAVEL_BLOCO3").asString(), QStringLiteral("820300628980"));
            EXPECT_EQ(m.fieldByName("CODIGO_BARRA_BOLETO").asString(), codigo);
            EXPECT_EQ(m.fieldByName("DATA_VENCIMENTO_BOLETO").asDateTime().date(), QDate(2030, 6, 28));
            EXPECT_EQ(m.fieldByName("VALOR").asDecimal(), Decimal::parse("17345.27"));
            EXPECT_TRUE(vencimento->isReadOnly());
            EXPECT_TRUE(
                salvaArtefato(j, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_tributo_codigo_barra.png")));

            // Typed-line entry: the blocks open, the barcode closes; the stored date keeps the due date locked.
            j.ControlaEdicaoCodigoBarraTributo(QStringLiteral("L"));
            EXPECT_TRUE(barra->isReadOnly());
            EXPECT_FALSE(bloco2->isReadOnly());
            EXPECT_TRUE(vencimento->isReadOnly());

            // Itaú's slips: a wrong digit is refused for modality "30", not tested for "01".
            auto* boleto = j.Controle<QLineEdit>(QStringLiteral("edtCodBarItau"));
            ASSERT_NE(boleto, nullptr);
            boleto->setText(QStringLiteral("34196134000045678911091234567812345123456001"));
            modalidade(j, "341", "01");
            ui::ControlEvents::of(boleto)->onExit();
            modalidade(j, "341", "30");
            dialogs.expect(QStringLiteral("Atenção! Código de Barra Incorreto!\nDígito verificador do Código de "
                                          "Barras não confere!"),
                           ui::mrOk);
            ui::ControlEvents::of(boleto)->onExit();
            boleto->setText(QStringLiteral("34196134000045678911091234567812345123456000"));
            ui::ControlEvents::of(boleto)->onExit();
            EXPECT_EQ(boleto->text(), QStringLiteral("34196134000045678911091234567812345123456000"));

            // The banks' default barcode types of the registry; none for Caixa.
            EXPECT_EQ(Janela::RetornaTipoCodBarPadrao(237), 5602);
            EXPECT_EQ(Janela::RetornaTipoCodBarPadrao(341), 5604);
            EXPECT_EQ(Janela::RetornaTipoCodBarPadrao(104), 0);
        });
    });
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The barcode demo: every slip and bill code stored passes the published
// check digits, and the bills' typed line is the split of their barcode.
TEST_F(ModalidadeJanelaTest, BarcodeDemoModesCarryValidCodes) {
    carregaDemo(db, {"60_modalidades_codigo_barra.sql"});
    const auto linhas = db.rows(QStringLiteral(
        "SELECT MODALIDADE_PAGAMENTO, CODIGO_BARRA_BOLETO, LINHA_DIGITAVEL_BOLETO, VALOR FROM "
        "ZELTA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 13062 ORDER BY ID_TITULO_PAGAR_MODALIDADE"));
    ASSERT_EQ(linhas.size(), 5);
    for (const auto& l : linhas) {
        const QString barra = l.at(1).toString(), linha = l.at(2).toString();
        SCOPED_TRACE(barra.toStdString());
        if (l.at(0).toString() == QLatin1String("11")) {
            TCodBarFEBRABAN r;
            ASSERT_EQ(DecompoeCodigoBarraFEBRABAN(barra, QDate(2026, 1, 1), r), QString());
            EXPECT_EQ(r.linhaDigitavel(), linha);
            EXPECT_EQ(r.Valor, Decimal::fromVariant(l.at(3)));
            EXPECT_TRUE(r.DataVencimento.isValid());
        } else {
            EXPECT_EQ(VerificaCodigoBoleto(barra, false), QString());
            EXPECT_EQ(VerificaCodigoBoleto(linha, true), QString());
            EXPECT_EQ(TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarras(linha), barra);
            EXPECT_EQ(Decimal::parse(barra.mid(9, 10)).divided(100, 2), Decimal::fromVariant(l.at(3)));
        }
    }
}

} // namespace
} // namespace zelta::test
