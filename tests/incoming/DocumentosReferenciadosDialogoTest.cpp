// The referenced-documents dialog of an incoming invoice, driven on its own
// datasets as the detail window hands them over: the tab each kind and each
// row takes, clearing on a tab change and on a cancelled search, the note
// searches and lookups, the load refusal, the "NS" clean-up, the cattle
// reception, the producer note typed by hand and the CT-e.
#include "incoming/detail/DocumentosReferenciadosNota.h"
#include "incoming/detail/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using Dialogo = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
using namespace detalhe_entrada;

class DocumentosReferenciadosDialogo : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        carregaDemo(db, {"92_notas_entrada_documentos.sql"});
        nota = std::make_unique<db::Query>(DataBaseName());
        nota->setCachedUpdates(true);   // the kind is changed in memory only
        documentos = std::make_unique<db::Query>(DataBaseName());
        atualizacao = std::make_unique<db::UpdateSQL>();
        fonte = std::make_unique<db::DataSource>(QStringLiteral("DS_Documentos"), documentos.get());
        PreparaAtualizacaoDocumentos(*atualizacao);
        documentos->sql().setText(SqlDocumentosRelacionados());
        documentos->setCachedUpdates(true);
        documentos->setUpdateObject(atualizacao.get());
    }
    void TearDown() override {
        documentos->close();
        NotaEntradaTest::TearDown();
    }
    // The invoice `n`, with the kind of documents it references replaced when `tipo` is given.
    void abre(int n, const char* tipo = nullptr) {
        nota->open(QStringLiteral("SELECT N.*, 'Frigorífico Vale do Pardo Ltda' RAZAO_SOCIAL_EMPRESA FROM ZELTA_MAT.NOTA_ENTRADA N "
                                  "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N"),
                   {{QStringLiteral("N"), n}});
        if (tipo) {
            nota->edit();
            nota->fieldByName("TIPO_DOCUMENTOS_RELACIONADOS").setValue(QString::fromUtf8(tipo));
        }
        documentos->open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), n}});
    }
    // Runs the dialog on a new row (or on the current one with `altera`).
    void mostra(const std::function<void(Dialogo&)>& acao, bool altera = false) {
        Dialogo dlg(nullptr, *nota, *documentos, *fonte);
        runner.expectForm<Dialogo>([&](Dialogo& d) {
            acao(d);
            if (d.isVisible()) {
                if (documentos->state() != db::State::Browse) documentos->cancel();
                d.close();
            }
        });
        if (altera) dlg.AlteraRegistro(*documentos);
        else dlg.NovoRegistro(*documentos);
        runner.verify();
        dialogs.verify();
    }
    QVariant campo(const char* nome) { return documentos->fieldByName(nome).value(); }
    // Chooses in the next search the row whose `coluna` holds `valor` (none: cancels),
    // keeping the values the search offered in that column.
    void escolhe(const QString& coluna, const QVariant& valor, QStringList* oferecidos = nullptr) {
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [=](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            if (oferecidos)
                for (p.Query.first(); !p.Query.eof(); p.Query.next()) *oferecidos << p.Query.fieldByName(coluna).asString();
            if (valor.isNull()) {
                dlg.reject();
                return;
            }
            ASSERT_TRUE(p.Query.locate(coluna, valor)) << valor.toString().toStdString();
            click(dlg, QStringLiteral("B_OK"));
        });
    }
    static QStringList abasVisiveis(Dialogo& d) {
        QStringList abas;
        for (ui::TabSheet* t : d.pc_Notas->pages())
            if (t->tabVisible()) abas << t->objectName();
        return abas;
    }
    static void guardaImagem(QWidget& janela, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        janela.grab().save(pasta + QLatin1Char('/') + nome);
    }

    std::unique_ptr<db::Query> nota, documentos;
    std::unique_ptr<db::UpdateSQL> atualizacao;
    std::unique_ptr<db::DataSource> fonte;
};

TEST_F(DocumentosReferenciadosDialogo, TheKindOfTheInvoiceAndTheRowChooseTheTabs) {
    const struct {
        const char* tipo;
        QStringList abas;
        const char* ativa;
    } casos[] = {
        {"", {"ts_nota_entrada", "ts_nota_saida", "TabNFP"}, "ts_nota_entrada"},
        {"NE", {"ts_nota_entrada"}, "ts_nota_entrada"},
        {"NS", {"ts_nota_saida"}, "ts_nota_saida"},
        {"RG", {"TabNFP"}, "TabNFP"},
        {"NP", {"TabNP"}, "TabNP"},
        {"CT", {"TabCTe"}, "TabCTe"},
    };
    for (const auto& c : casos) {
        abre(9104603, c.tipo);
        mostra([&](Dialogo& d) {
            EXPECT_EQ(abasVisiveis(d), c.abas) << c.tipo;
            EXPECT_EQ(d.pc_Notas->activePage()->objectName(), QString::fromLatin1(c.ativa)) << c.tipo;
            EXPECT_TRUE(d.B_Grava->isEnabled());
            EXPECT_EQ(find<QLabel>(d, QStringLiteral("ts_nota_entrada_Empresa"))->text(), QStringLiteral("Frigorífico Vale do Pardo Ltda"));
        });
    }
    // The manual apportionment shows its field on an "NE" invoice that asks for it.
    abre(9104603);
    mostra([&](Dialogo& d) { EXPECT_FALSE(d.edt_valor_rateio->isHidden()); });
    // An existing outgoing reference opens read only on its tab.
    abre(9104601);
    ASSERT_TRUE(documentos->locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9104901));
    mostra(
        [&](Dialogo& d) {
            EXPECT_EQ(abasVisiveis(d), QStringList{QStringLiteral("ts_nota_saida")});
            EXPECT_FALSE(d.B_Grava->isEnabled());
            EXPECT_FALSE(d.edt_romaneio_ns->isEnabled());
            EXPECT_FALSE(d.b_numero_nota_ns->isEnabled());
            EXPECT_EQ(d.nota_saida_relacionada.toInt(), 9104511);
        },
        true);
    // An existing incoming reference keeps its note and may be saved (its apportionment).
    abre(9104603);
    mostra(
        [&](Dialogo& d) {
            EXPECT_EQ(d.pc_Notas->activePage(), d.ts_nota_entrada);
            EXPECT_TRUE(d.B_Grava->isEnabled());
            EXPECT_FALSE(d.B_Novo->isEnabled());
            EXPECT_FALSE(d.edt_numero_nota_ne->isEnabled());
            EXPECT_EQ(d.nota_entrada_relacionada.toInt(), 9104602);
        },
        true);
}

TEST_F(DocumentosReferenciadosDialogo, ATabChangeAndACancelledSearchClearWhatWasTyped) {
    abre(9104603, "");
    mostra([&](Dialogo& d) {
        documentos->fieldByName("CODIGO_FORNECEDOR").setValue(QStringLiteral("48.291.736/0001-92"));
        documentos->fieldByName("NUMERO_DOCUMENTO").setValue(QStringLiteral("7731"));
        d.nota_entrada_relacionada = 9104601;
        d.pc_Notas->setCurrentIndex(d.pc_Notas->indexOf(d.ts_nota_saida));
        EXPECT_TRUE(campo("CODIGO_FORNECEDOR").isNull());
        EXPECT_TRUE(campo("NUMERO_DOCUMENTO").isNull());
        EXPECT_TRUE(d.nota_entrada_relacionada.isNull());
        // The clerk typed a load and then gave up its search.
        documentos->fieldByName("SEQUENCIAL_ROMANEIO").setValue(9104501);
        escolhe(QStringLiteral("Romaneio"), QVariant());
        d.b_romaneio_nsClick(d.b_romaneio_ns);
        EXPECT_TRUE(campo("SEQUENCIAL_ROMANEIO").isNull());
    });
}

TEST_F(DocumentosReferenciadosDialogo, IncomingNotesAreFoundBySearchOrByTheirNumber) {
    abre(9104603);
    mostra([&](Dialogo& d) {
        // The party search offers those with incoming notes; the CNPJ exit names it.
        escolhe(QStringLiteral("CNPJ"), QStringLiteral("48.291.736/0001-92"));
        d.b_fornecedor_cliente_neClick(d.b_fornecedor_cliente_ne);
        EXPECT_EQ(campo("CLIENTE_FORNECEDOR").toString(), QStringLiteral("Transportes Rio Pardo Ltda"));
        // Neither the invoice itself nor the note it references already is offered.
        QStringList oferecidos;
        escolhe(QStringLiteral("Sequencial"), 9104601, &oferecidos);
        d.b_numero_nota_neClick(d.b_numero_nota_ne);
        oferecidos.sort();
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("9104601"), QStringLiteral("9104605")}));
        // The number field shows the note's number, not its key.
        EXPECT_EQ(campo("NUMERO_DOCUMENTO").toString(), QStringLiteral("7731"));
        EXPECT_EQ(d.nota_entrada_relacionada.toInt(), 9104601);
        EXPECT_EQ(campo("ESPECIE").toString(), QStringLiteral("CTe"));
        // A typed number is looked up by the CNPJ.
        d.edt_numero_nota_neEnter(d.edt_numero_nota_ne);
        documentos->fieldByName("NUMERO_DOCUMENTO").setValue(QStringLiteral("7750"));
        d.edt_numero_nota_neExit(d.edt_numero_nota_ne);
        EXPECT_EQ(d.nota_entrada_relacionada.toInt(), 9104605);
        EXPECT_EQ(campo("ESPECIE").toString(), QStringLiteral("NFe"));
        // A number of no note leaves no relation and clears the details.
        d.edt_numero_nota_neEnter(d.edt_numero_nota_ne);
        documentos->fieldByName("NUMERO_DOCUMENTO").setValue(QStringLiteral("99999"));
        d.edt_numero_nota_neExit(d.edt_numero_nota_ne);
        EXPECT_TRUE(d.nota_entrada_relacionada.isNull());
        EXPECT_TRUE(campo("ESPECIE").isNull());
    });
}

TEST_F(DocumentosReferenciadosDialogo, LoadsBelongToTheCarrierAndReachTheirTranshippedParts) {
    abre(9104602);
    mostra([&](Dialogo& d) {
        QStringList cargas;
        escolhe(QStringLiteral("Romaneio"), 9104501, &cargas);
        d.b_romaneio_nsClick(d.b_romaneio_ns);
        EXPECT_EQ(cargas, (QStringList{QStringLiteral("9104503"), QStringLiteral("9104502"), QStringLiteral("9104501")}));
        // The master load's notes, the transhipped part's too, never the cancelled one.
        QStringList notas;
        escolhe(QStringLiteral("Sequencial"), 9104512, &notas);
        d.b_numero_nota_nsClick(d.b_numero_nota_ns);
        EXPECT_EQ(notas, (QStringList{QStringLiteral("9104511"), QStringLiteral("9104512")}));
        EXPECT_EQ(campo("NUMERO_DOCUMENTO").toString(), QStringLiteral("48212"));
        EXPECT_EQ(campo("SEQUENCIAL_ROMANEIO").toInt(), 9104502);
        EXPECT_EQ(campo("CLIENTE_FORNECEDOR").toString(), QStringLiteral("Casa de Carnes Dourados Ltda"));
        EXPECT_EQ(d.nota_saida_relacionada.toInt(), 9104512);
        // Another carrier's load with no note to this supplier is refused.
        d.edt_romaneio_nsEnter(d.edt_romaneio_ns);
        documentos->fieldByName("SEQUENCIAL_ROMANEIO").setValue(9104504);
        dialogs.expect(QStringLiteral("O Romaneio informado não foi transportado pela transportadora informada na nota \r"
                                      "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!"))
            .type(ui::mtError);
        EXPECT_THROW(d.edt_romaneio_nsExit(d.edt_romaneio_ns), Abort);
        EXPECT_TRUE(campo("SEQUENCIAL_ROMANEIO").isNull());
    });
}

TEST_F(DocumentosReferenciadosDialogo, SavingOnAnOutgoingInvoiceDropsRowsWithoutAnOutgoingNote) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO) "
                           "VALUES (9104990, 9104602, 'S')"));
    abre(9104602);
    mostra([&](Dialogo& d) {
        documentos->fieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").setValue(9104991);
        documentos->fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(9104602);
        escolhe(QStringLiteral("Romaneio"), 9104501);
        d.b_romaneio_nsClick(d.b_romaneio_ns);
        escolhe(QStringLiteral("Sequencial"), 9104511);
        d.b_numero_nota_nsClick(d.b_numero_nota_ns);
        documentos->fieldByName("NOTA_SAIDA_RELACIONADA").setValue(d.nota_saida_relacionada);
        documentos->fieldByName("TIPO").setValue(QStringLiteral("S"));
        d.B_GravaClick(d.B_Grava);
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_NOTA_ENTRADA_DOCUMENTOS, NOTA_SAIDA_RELACIONADA, TIPO, SEQUENCIAL_ROMANEIO "
                                            "FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9104602 "
                                            "ORDER BY 1"))),
              QStringLiteral("9104903|9104514|S|9104503;9104991|9104511|S|9104501"));
}

TEST_F(DocumentosReferenciadosDialogo, CattleReceptionsOfferTheCifProducerNotesNotYetReferenced) {
    abre(9104603, "RG");
    mostra([&](Dialogo& d) {
        QStringList fornecedores;
        escolhe(QStringLiteral("Código"), 0, &fornecedores);
        d.B_FORNClick(d.B_FORN);
        EXPECT_EQ(fornecedores.value(0), QStringLiteral("0"));
        EXPECT_EQ(campo("DESCRICAO_FORNECEDOR").toString(), QStringLiteral("<Todos>"));
        QStringList notas;
        escolhe(QStringLiteral("Código"), 9104741, &notas);
        d.BT_NFPClick(d.BT_NFP);
        EXPECT_EQ(notas, QStringList{QStringLiteral("9104741")});
        EXPECT_EQ(campo("DESCRICAO_NOTA").toString(),
                  QStringLiteral("004817 - ") + QDate::currentDate().addDays(-8).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(documentos->fieldByName("VALOR_FRETE").asMoney(), core::Money::parse(QStringLiteral("1284.67")));
        EXPECT_EQ(campo("ID_RECEBIMENTO_GADO").toInt(), 9104731);
        EXPECT_FALSE(d.b_recebimento->isEnabled());
        EXPECT_FALSE(d.edt_valor_total_rg->isEnabled());
    });
    // Once referenced, the note is no longer offered, even with its supplier chosen.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
                           "ID_NOTA_FISCAL_PRODUTOR) VALUES (9104992, 9104603, 'R', 9104741)"));
    abre(9104603, "RG");
    mostra([&](Dialogo& d) {
        documentos->fieldByName("CODIGO_FORNECEDOR").setValue(9104701);
        d.edt_fornecedor_rgExit(d.edt_fornecedor_rg);
        EXPECT_EQ(campo("DESCRICAO_FORNECEDOR").toString(), QStringLiteral("João Batista Figueiredo"));
        QStringList notas;
        escolhe(QStringLiteral("Código"), QVariant(), &notas);
        d.BT_NFPClick(d.BT_NFP);
        EXPECT_TRUE(notas.isEmpty()) << notas.join(u',').toStdString();
    });
}

TEST_F(DocumentosReferenciadosDialogo, AProducerNoteIsTypedWithItsModelFarmerAndProperty) {
    abre(9104604);
    mostra([&](Dialogo& d) {
        EXPECT_EQ(documentos->fieldByName("DATA_EMISSAO").asDateTime(), QDateTime(QDate::currentDate(), QTime()));
        EXPECT_EQ(campo("NP_MODELO_DOCUMENTO_FISCAL").toInt(), 4);
        EXPECT_EQ(campo("ESPECIE").toString(), QStringLiteral("NFP"));
        EXPECT_FALSE(d.edtChaveAcessoNP->isEnabled());
        EXPECT_FALSE(d.DBComboBox1->isEnabled());
        // Model 55 asks for the key; the animal transit guide clears it again.
        documentos->fieldByName("NP_MODELO_DOCUMENTO_FISCAL").setValue(5);
        d.cbModeloDocumentoCloseUp(d.cbModeloDocumento);
        EXPECT_EQ(campo("ESPECIE").toString(), QStringLiteral("NFe"));
        EXPECT_TRUE(d.edtChaveAcessoNP->isEnabled());
        documentos->fieldByName("CHAVE_ACESSO").setValue(QStringLiteral("50261259302714000105550010000048171000048176"));
        documentos->fieldByName("NP_MODELO_DOCUMENTO_FISCAL").setValue(7);
        d.cbModeloDocumentoCloseUp(d.cbModeloDocumento);
        EXPECT_EQ(campo("ESPECIE").toString(), QStringLiteral("GTA"));
        EXPECT_TRUE(campo("CHAVE_ACESSO").isNull());
        EXPECT_FALSE(d.edtChaveAcessoNP->isEnabled());
        // A customer that is no rancher is not taken.
        d.DBEdit2Enter(d.DBEdit2);
        documentos->fieldByName("CODIGO_ENTIDADE").setValue(9104702);
        dialogs.expect(QStringLiteral("O Código selecionado não é um pecuarista válido! ")).type(ui::mtInformation);
        d.DBEdit2Exit(d.DBEdit2);
        EXPECT_TRUE(campo("CLIENTE_FORNECEDOR").isNull());
        // The rancher brings his first property.
        escolhe(QStringLiteral("Entidade"), 9104701);
        d.SpeedButton3Click(d.SpeedButton3);
        EXPECT_EQ(campo("CLIENTE_FORNECEDOR").toString(), QStringLiteral("João Batista Figueiredo"));
        EXPECT_EQ(campo("NP_ID_ENTIDADE").toInt(), 9104701);
        EXPECT_EQ(campo("NP_ID_PROPRIEDADE_RURAL").toInt(), 9104711);
        EXPECT_EQ(campo("DESC_PROPRIEDADE_RURAL").toString(), QStringLiteral("Fazenda Boa Vista - Camapuã"));
        documentos->fieldByName("NUMERO_DOCUMENTO").setValue(QStringLiteral("004817"));
        documentos->fieldByName("SERIE").setValue(QStringLiteral("1"));
        documentos->fieldByName("NP_MODELO_DOCUMENTO_FISCAL").setValue(4);
        d.cbModeloDocumentoCloseUp(d.cbModeloDocumento);
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_documento_produtor.png"));
        // Another entity's property has no description here.
        documentos->fieldByName("NP_ID_PROPRIEDADE_RURAL").setValue(8651);
        d.edtPropriedadeNPExit(d.edtPropriedadeNP);
        EXPECT_TRUE(campo("DESC_PROPRIEDADE_RURAL").isNull());
    });
}

TEST_F(DocumentosReferenciadosDialogo, ACteReferencedByAnotherInvoiceIsNotOffered) {
    abre(9104605);
    mostra([&](Dialogo& d) {
        QStringList oferecidos;
        escolhe(QStringLiteral("CTE"), 9104802, &oferecidos);
        d.spbBuscaCTeClick(d.spbBuscaCTe);
        oferecidos.sort();
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("9104801"), QStringLiteral("9104802")}));
        EXPECT_EQ(campo("NUMERO_DOCUMENTO").toString(), QStringLiteral("8802"));
        EXPECT_EQ(campo("TIPO").toString(), QStringLiteral("C"));
        EXPECT_EQ(campo("CLIENTE_FORNECEDOR").toString(), QStringLiteral("Transportes Rio Pardo Ltda"));
        // Typed, the one another invoice references changes nothing.
        d.edtNumeroCTeEnter(d.edtNumeroCTe);
        documentos->fieldByName("ID_CTE").setValue(9104803);
        d.edtNumeroCTeExit(d.edtNumeroCTe);
        EXPECT_EQ(campo("NUMERO_DOCUMENTO").toString(), QStringLiteral("8802"));
        // Emptied, the CT-e's details go.
        documentos->fieldByName("ID_CTE").clear();
        d.edtNumeroCTeExit(d.edtNumeroCTe);
        EXPECT_TRUE(campo("TIPO").isNull());
        EXPECT_TRUE(campo("ESPECIE").isNull());
    });
}

// The note a row typed by hand names, or why none is taken.
TEST_F(DocumentosReferenciadosDialogo, ATypedNoteIsFoundOnlyWhenItIsOneValidOtherNote) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_NOTA, "
                           "SERIE, ESPECIE, SITUACAO, VALOR_TOTAL) SELECT 9104691, 10, 9104301, 7760, '1', 'NFe', 'A', 10 FROM DUAL UNION ALL "
                           "SELECT 9104692, 10, 9104701, 7760, '1', 'NFe', 'A', 10 FROM DUAL UNION ALL "
                           "SELECT 9104693, 10, 9104301, 7761, '1', 'NFe', 'C', 10 FROM DUAL"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, SITUACAO, "
                           "SEQUENCIAL_ROMANEIO) VALUES (9104694, 10, 48211, '1', 'NFe', 'A', 9104503)"));
    const QString rioPardo = QStringLiteral("48.291.736/0001-92");
    const QString naoLocalizadaE =
        QStringLiteral("A nota de entrada informada não foi localizada. Por favor, verifique os dados!");
    const QString naoLocalizadaS = QStringLiteral("A nota de saída informada não foi localizada. Por favor, verifique os dados!");
    const QString cancelada = QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    const struct {
        TipoNota tipo;
        const char* numero;
        const char* serie;
        const char* especie;
        QString cnpj;
        QVariant romaneio;
        int chave;   // 0: refused
        QString recusa;
    } casos[] = {
        {TipoNota::Entrada, "7731", "1", "CTe", rioPardo, {}, 9104601, {}},
        {TipoNota::Entrada, "7731", "1", "CTe", QString(), {}, 9104601, {}},           // a blank CNPJ matches any party
        {TipoNota::Entrada, "99999", "1", "NFe", rioPardo, {}, 0, naoLocalizadaE},
        {TipoNota::Entrada, "7731", "2", "CTe", rioPardo, {}, 0, naoLocalizadaE},     // another series
        {TipoNota::Entrada, "7760", "1", "NFe", QString(), {}, 0,
         QStringLiteral("Existe mais de uma nota de entrada cadastrada com os parametros informados. \r\n"
                        "Por favor, localize a nota desejada pelo botão de pesquisa!")},
        {TipoNota::Entrada, "7760", "1", "NFe", rioPardo, {}, 9104691, {}},
        {TipoNota::Entrada, "7745", "1", "NFe", rioPardo, {}, 0,
         QStringLiteral("Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!")},
        {TipoNota::Entrada, "7761", "1", "NFe", rioPardo, {}, 0, cancelada},
        {TipoNota::Saida, "48212", "1", "NFe", QString(), 9104502, 9104512, {}},
        {TipoNota::Saida, "48212", "", "", QString(), {}, 9104512, {}},                // blank values match any
        {TipoNota::Saida, "48212", "1", "NFe", QString(), 9104501, 0, naoLocalizadaS}, // the load typed is not its own
        {TipoNota::Saida, "48211", "1", "NFe", QString(), {}, 0,
         QStringLiteral("Existe mais de uma nota de saída cadastrada com os parametros informados. \r\n"
                        "Por favor, localize a nota desejada pelo botão de pesquisa!")},
        {TipoNota::Saida, "48211", "1", "NFe", QString(), 9104501, 9104511, {}},
        {TipoNota::Saida, "48213", "1", "NFe", QString(), 9104501, 0, cancelada},
    };
    abre(9104603);
    for (const auto& c : casos) {
        documentos->insert();
        documentos->fieldByName("NUMERO_DOCUMENTO").setValue(QString::fromLatin1(c.numero));
        documentos->fieldByName("SERIE").setValue(QString::fromLatin1(c.serie));
        documentos->fieldByName("ESPECIE").setValue(QString::fromLatin1(c.especie));
        documentos->fieldByName("CODIGO_FORNECEDOR").setValue(c.cnpj);
        documentos->fieldByName("SEQUENCIAL_ROMANEIO").setValue(c.romaneio);
        const LocalizacaoNota l = LocalizaNotaDigitada(c.tipo, *documentos, 9104603);
        EXPECT_EQ(l.chave.toInt(), c.chave) << c.numero;
        EXPECT_EQ(l.recusa.texto, c.recusa) << c.numero;
        documentos->cancel();
    }
}

} // namespace
} // namespace zelta::test
