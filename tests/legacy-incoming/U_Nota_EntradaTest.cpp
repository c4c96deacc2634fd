// The earlier incoming-invoice list: its gate, first show, filters, colours,
// the eDoc and import buttons, and deletion.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"

#include <QLabel>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QScopeGuard>

namespace zelta::test {
namespace {

const QStringList kNotasFilial{QStringLiteral("10162"), QStringLiteral("50211"), QStringLiteral("10144"), QStringLiteral("1390"), QStringLiteral("3402"),
                               QStringLiteral("50188"), QStringLiteral("10121"), QStringLiteral("1377")};

TEST_F(NotaEntradaAntigaTest, Gate_UnifiedSwitchOnSaysSoInTheWindowAndCallsNoPackage) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 1"));
    // The refusal is said in the window, which stays open with only its way out working: no box.
    TF_Nota_Entrada& fechada = abreLista();
    EXPECT_FALSE(fechada.vAtivaCadNotaEntrada);
    EXPECT_EQ(fechada.detalhe(), nullptr);
    EXPECT_FALSE(fechada.Q_Nota_Entrada.active());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fechada.isVisible());
    const auto* motivo = fechada.findChild<QLabel*>(QStringLiteral("Label_Desativada"));
    ASSERT_NE(motivo, nullptr);
    EXPECT_EQ(motivo->text(),
              QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Desative o parâmetro "
                             "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "));
    for (QWidget* w : fechada.ToolBar1->widgets())
        EXPECT_EQ(w->isEnabled(), w == fechada.B_Sair) << w->objectName().toStdString();
    EXPECT_FALSE(fechada.Combo_Empresa->isVisibleTo(&fechada));
    // The situation boxes, whose captions come only when the window may be used, show no control names.
    for (QCheckBox* c : {fechada.CkbAbertas, fechada.CkbAdvertencia, fechada.CkbDivergentes, fechada.CkbCanceladas,
                         fechada.CkbDenegadas, fechada.CkbFechadas})
        EXPECT_FALSE(c->isVisibleTo(&fechada)) << c->text().toStdString();
    EXPECT_TRUE(motivo->isVisibleTo(&fechada));
    dialogs.verify();
    fechada.free();
    EXPECT_FALSE(db.session().packageState.contains(QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO")));

    // Null or any other value opens the window.
    for (const char* valor : {"NULL", "2"}) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = ") + QString::fromLatin1(valor));
        TF_Nota_Entrada& aberta = abreLista();
        EXPECT_TRUE(aberta.vAtivaCadNotaEntrada) << valor;
        EXPECT_TRUE(aberta.Q_Nota_Entrada.active()) << valor;
        aberta.free();
    }
}

TEST_F(NotaEntradaAntigaTest, FirstShow_CurrentCompanySixtyDaysEverySituationAndTheSuppliesFlag) {
    TF_Nota_Entrada& j = abreLista();
    EXPECT_EQ(j.caption(), QStringLiteral("Notas Entrada"));
    EXPECT_EQ(j.Combo_Empresa->keyValue().toInt(), 11);
    EXPECT_EQ(j.DataInicialEd->date(), DataHoraServidor().date().addDays(-60));
    EXPECT_EQ(j.DataFinalEd->date(), DataHoraServidor().date());
    // Captions and colours come from the server, in the order asked.
    const struct {
        QCheckBox* caixa;
        const char* titulo;
        QColor cor;
    } caixas[] = {{j.CkbAbertas, "Abertas", ui::colors::clBlue},
                  {j.CkbAdvertencia, "Advertências", ui::colorFromName(QStringLiteral("$000080FF"))},
                  {j.CkbDivergentes, "Divergentes", ui::colors::clRed},
                  {j.CkbCanceladas, "Cancelada", ui::colors::clRed},
                  {j.CkbDenegadas, "Denegada", ui::colorFromName(QStringLiteral("8388736"))},
                  {j.CkbFechadas, "Fechadas", ui::colors::clGreen}};
    for (const auto& c : caixas) {
        EXPECT_TRUE(c.caixa->isChecked()) << c.titulo;
        EXPECT_EQ(c.caixa->text(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(ui::fontColor(c.caixa), c.cor) << c.titulo;
    }
    EXPECT_EQ(notasListadas(j), kNotasFilial);
    EXPECT_EQ(db.session().packageState.value(QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO")).toInt(), 1);
    // The written-off note reads as closed, whatever its code.
    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 300007));
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("DESCRICAO_SITUACAO").asString(), QStringLiteral("FECHADA"));

    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    showActive(j);
    EXPECT_TRUE(j.grab().toImage().save(pasta + QStringLiteral("/TF_Nota_Entrada_demo.png")));

    // Closing the window switches the flag off again.
    j.free();
    EXPECT_EQ(db.session().packageState.value(QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO")).toInt(), 0);
}

TEST_F(NotaEntradaAntigaTest, Filters_SituationsPeriodAndCompany) {
    TF_Nota_Entrada& j = abreLista();
    const struct {
        const char* nome;
        std::function<void()> muda;
        QStringList notas;
    } casos[] = {
        {"closed only: the written-off note too",
         [&] {
             for (QCheckBox* c : {j.CkbAbertas, j.CkbAdvertencia, j.CkbDivergentes, j.CkbCanceladas, j.CkbDenegadas})
                 c->setChecked(false);
         },
         {QStringLiteral("3402"), QStringLiteral("1377")}},
        {"denied and cancelled",
         [&] {
             j.CkbFechadas->setChecked(false);
             j.CkbDenegadas->setChecked(true);
             j.CkbCanceladas->setChecked(true);
         },
         {QStringLiteral("50188"), QStringLiteral("10121")}},
        {"a shorter period", [&] { j.DataInicialEd->setDate(DataHoraServidor().date().addDays(-20)); }, {QStringLiteral("50188")}},
        {"every entry date once Entrada is unticked",
         [&] {
             j.CheckBox6->setChecked(false);
             j.CheckBox6Click(j.CheckBox6);
         },
         {QStringLiteral("50188"), QStringLiteral("10121")}},
    };
    for (const auto& c : casos) {
        c.muda();
        ASSERT_TRUE(click(j, QStringLiteral("b_executa")));
        EXPECT_EQ(notasListadas(j), c.notas) << c.nome;
    }
    EXPECT_FALSE(j.DataInicialEd->isEnabled());
    EXPECT_TRUE(j.DataInicialEd->isEmpty());
    // Another company keeps the switches of the last run: the plant's denied note.
    j.Combo_Empresa->setKeyValue(10);
    j.Combo_EmpresaCloseUp(j.Combo_Empresa);
    EXPECT_EQ(notasListadas(j), (QStringList{QStringLiteral("1301"), QStringLiteral("48102")}));
    // Ticking Entrada again brings the 60-day period back.
    j.CheckBox6->setChecked(true);
    j.CheckBox6Click(j.CheckBox6);
    EXPECT_EQ(j.DataInicialEd->date(), DataHoraServidor().date().addDays(-60));
}

TEST_F(NotaEntradaAntigaTest, Colours_RowsTakeTheirSituationBoxColourOthersKeepTheDefault) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'X', DATA_BAIXA_DIVERGENCIA = SYSDATE "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 300007"));
    TF_Nota_Entrada& j = abreLista();
    const struct {
        int nota;
        QCheckBox* caixa;
    } casos[] = {{300001, j.CkbAbertas},     {300002, j.CkbDivergentes}, {300003, j.CkbAdvertencia},
                 {300004, j.CkbFechadas},    {300005, j.CkbCanceladas},  {300006, j.CkbDenegadas},
                 {300007, nullptr}};
    for (const auto& c : casos) {
        ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), c.nota));
        ui::GridCell celula;
        celula.row = j.Q_Nota_Entrada.currentRow();
        const QColor padrao = celula.textColor;
        j.DBGrid1DrawColumnCell(celula);
        EXPECT_EQ(celula.textColor, c.caixa ? ui::fontColor(c.caixa) : padrao) << c.nota;
    }
}

// A manager window that records the NF-e it was asked to manage.
class GerenciadorFalso : public QWidget, public IImplementsEdoc {
public:
    static inline QList<int> pedidas;
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    void gerenciarNFe(int id, TNFe& result) override {
        pedidas << id;
        result.id_nota = id;
    }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }
};

TEST_F(NotaEntradaAntigaTest, EDoc_WithoutNFeTellsSoWithOneHandsItToTheCompanysManager) {
    GerenciadorFalso::pedidas.clear();
    const TCriadorGerenciadorEdoc antes[] = {
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc,
                                [] {
                                    auto* janela = Application->createForm<GerenciadorFalso>();
                                    return TGerenciadorEdocCriado{janela, janela};
                                }),
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, [] {
            auto* janela = Application->createForm<GerenciadorFalso>();
            return TGerenciadorEdocCriado{janela, janela};
        })};
    auto volta = qScopeGuard([&] {
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, antes[0]);
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, antes[1]);
    });
    TF_Nota_Entrada& j = abreNa(300001);
    dialogs.expect(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"))
        .type(ui::mtInformation);
    ASSERT_TRUE(click(j, QStringLiteral("BtneDoc")));
    dialogs.verify();
    EXPECT_TRUE(GerenciadorFalso::pedidas.isEmpty());

    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 4711 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    j.b_executaClick(nullptr);
    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 300001));
    ASSERT_TRUE(click(j, QStringLiteral("BtneDoc")));
    EXPECT_EQ(GerenciadorFalso::pedidas, QList<int>{4711});
    EXPECT_TRUE(j.Q_Nota_Entrada.active());
}

TEST_F(NotaEntradaAntigaTest, ImportXml_NeedsACompanyThenItsXmlSettings) {
    TF_Nota_Entrada& j = abreLista();
    j.b_executaClick(nullptr);
    j.Combo_Empresa->setKeyValue(0);
    dialogs.expect(QStringLiteral("Empresa não foi selecionada.")).type(ui::mtInformation);
    ASSERT_TRUE(click(j, QStringLiteral("btnImportaXML")));
    dialogs.verify();
    EXPECT_EQ(dialogs.shownTexts().size(), 1);

    // A company without its XML host: the first missing setting is named.
    j.Combo_Empresa->setKeyValue(11);
    EXPECT_THROW(j.btnImportaXMLClick(nullptr), Exception);
    try {
        j.btnImportaXMLClick(nullptr);
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! Host não configurado!"));
    }
}

// "Novo" starts the note as the other family's list does: the same defaults,
// amounts as exact zeros, series "A" only for country 598.
TEST_F(NotaEntradaAntigaTest, New_DefaultsOfTheHeaderAndSeriesAOnlyForCountry598) {
    for (const auto& [pais, serie] : {std::pair{1058, QString()}, std::pair{598, QStringLiteral("A")}}) {
        SCOPED_TRACE(pais);
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.PAIS SET CODIGO_PAIS = :P"), {db::Param{QStringLiteral("P"), pais}});
        TF_Nota_Entrada& j = abreLista();
        bool mostrou = false;
        runner.expectForm<TF_Nota_Entrada_Detalhe>([&, serie = serie](TF_Nota_Entrada_Detalhe& d) {
            mostrou = true;
            auto campo = [&j](const char* nome) { return j.Q_Nota_Entrada.fieldByName(nome).asString(); };
            EXPECT_EQ(campo("SERIE"), serie);
            const struct {
                const char* nome;
                const char* valor;
            } esperados[] = {{"TIPO_FRETE", "C"},
                             {"CODIGO_EMPRESA", "11"},
                             {"SITUACAO", "A"},
                             {"DESCRICAO_SITUACAO", "ABERTA"},
                             {"ORIGEM", "M"},
                             {"CONFERIDA", "N"},
                             {"CODIGO_INDICE", "1"},
                             {"IMPORTADA", "0"},
                             {"TIPO_DOCUMENTOS_RELACIONADOS", "NE"},
                             {"RATEIO_MANUAL", "0"},
                             {"VOUCHER", "0"},
                             {"TRANSFERENCIA", "0"}};
            for (const auto& e : esperados) EXPECT_EQ(campo(e.nome), QString::fromLatin1(e.valor)) << e.nome;
            for (const char* nome : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "VALOR_SERVICO", "FRETE", "DESCONTOS",
                                     "SUBSTITUICAO_ICMS", "DESPESAS_ACESSORIAS", "VALOR_IPI"}) {
                const db::Field& f = j.Q_Nota_Entrada.fieldByName(nome);
                EXPECT_FALSE(f.isNull()) << nome;
                EXPECT_EQ(f.asDecimal(), core::Decimal(0)) << nome;
            }
            EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("DATA_ENTRADA").asDateTime(),
                      QDateTime(DataHoraServidor().date(), QTime(0, 0)));
            EXPECT_FALSE(j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull());
            EXPECT_FALSE(j.Q_Nota_Entrada.fieldByName("SENHA").isNull());
            j.Q_Nota_Entrada.cancel();
            d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
        EXPECT_TRUE(mostrou);
        runner.verify();
        j.free();
    }
}

TEST_F(NotaEntradaAntigaTest, Delete_RefusedWhilePurchaseOrdersAreLinkedOtherwiseGone) {
    TF_Nota_Entrada& j = abreNa(300002);
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    dialogs.expect(QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA "
                                  "ANTES DE EXCLUIR A NOTA"))
        .type(ui::mtError);
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    dialogs.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300002")).toInt(), 1);

    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 300005));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    dialogs.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300005")).toInt(), 0);
}

// The note's own title goes with its cost lines and attachments; while the
// bank is paying it, the note, the title and all with it stay.
TEST_F(NotaEntradaAntigaTest, Delete_TakesTheTitlesDependantsOrRefusesATitleBeingPaid) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "ORIGEM, "
             "SEQUENCIAL_NOTA_ENTRADA) VALUES (918201, 11, '3405/1', 1873.41, 'M', 300005)",
             "INSERT INTO ZELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_EMPENHO, VALOR) "
             "VALUES (918201, 918201, 4101, 1873.41)",
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
             "NOME_ARQUIVO) "
             "VALUES (918201, 918201, 'Boleto', 'boleto-3405-1.pdf')",
             "INSERT INTO ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR) "
             "VALUES (918201, 918201)",
         })
        db.exec(QString::fromUtf8(sql));
    const auto restam = [this] {
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(db.value(QStringLiteral(
                              "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300005"))
                     .toInt())
            .arg(db.value(QStringLiteral(
                              "SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300005"))
                     .toInt() > 0)
            .arg(db.value(QStringLiteral(
                              "SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918201"))
                     .toInt())
            .arg(db
                     .value(QStringLiteral(
                         "SELECT COUNT(*) FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918201"))
                     .toInt())
            .arg(db
                     .value(QStringLiteral(
                         "SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 918201"))
                     .toInt());
    };
    TF_Nota_Entrada& j = abreNa(300005);
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    dialogs
        .expect(QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR EM PAGAMENTO ELETRÔNICO. "
                               "RETIRE O TÍTULO DO PAGAMENTO ELETRÔNICO ANTES DE EXCLUIR A NOTA"))
        .type(ui::mtError);
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    dialogs.verify();
    EXPECT_EQ(restam(), QStringLiteral("1|%1|1|1|1").arg(restam().section(u'|', 1, 1)));

    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO"));
    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 300005));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    dialogs.verify();
    EXPECT_EQ(restam(), QStringLiteral("0|0|0|0|0"));
}

// The list names what the note points at: freight cities, the expense contract
// and its title's value, the commitment and the cost object.
TEST_F(NotaEntradaAntigaTest, ListNamesTheFreightCitiesContractTitleAndAccounts) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (5002704, 'Campo Grande', 'MS')",
             "INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (4128104, 'Umuarama', 'PR')",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO) VALUES (77, 'Frete mensal Rota do Pantanal')",
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR) VALUES (930077, '77/12', 2310)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (4177, 'Fretes', 1, 1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5377, 'Expedição', 1)",
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_CONTRATO = 77, SEQUENCIAL_TITULO_PAGAR = 930077, CODIGO_EMPENHO = 4177, "
             "CODIGO_OBJETO_CUSTO = 5377 WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"})
        db.exec(QString::fromUtf8(sql));
    TF_Nota_Entrada& j = abreNa(300004);
    db::Query& q = j.Q_Nota_Entrada;
    const struct {
        const char* coluna;
        QString valor;
    } colunas[] = {{"CID_ORIG_DESC", QStringLiteral("Campo Grande")}, {"CID_DEST_DESC", QStringLiteral("Umuarama")},
                   {"DESCRICAO_CONTRATO", QStringLiteral("Frete mensal Rota do Pantanal")},
                   {"DESCRICAO_EMPENHO", QStringLiteral("Fretes")}, {"DESCRICAO_OBJETO_CUSTO", QStringLiteral("Expedição")}};
    for (const auto& c : colunas) EXPECT_EQ(q.fieldByName(c.coluna).asString(), c.valor) << c.coluna;
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TITULO").asFloat(), 2310.0);
    // A note pointing at nothing lists empty names.
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 300001));
    EXPECT_TRUE(q.fieldByName("CID_ORIG_DESC").isNull());
    EXPECT_TRUE(q.fieldByName("DESCRICAO_CONTRATO").isNull());
}

} // namespace
} // namespace zelta::test
