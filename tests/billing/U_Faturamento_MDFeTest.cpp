// The billing window's MDF-e tab on the distributor (company 12): the list by
// manifest situation, the creation's refusals (no tick, two ticks, a load
// with its MDF-e, no carrier with the company's CNPJ), the creation through
// the server's package, the hand-over's refusal of a load without MDF-e and
// the tab's picture.
#include "tests/billing/FaturamentoFixture.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "frame/LibraryFrame.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QTreeView>

namespace zelta::test {
namespace {

// A manager window that records the MDF-e it was handed (key 16) and may fail.
class GerenciadorMDFe : public ui::Form, public IImplementsEdoc {
public:
    TspdNFe nfe;
    TspdCTe cte;
    TspdMDFe mdfe;
    QList<double> chave16;
    bool falha = false;
    std::function<QList<QVariantList>()> lista;
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarMDFe() override {
        for (const QVariantList& l : lista()) chave16 << l.value(0).toDouble();
        if (falha) throw Exception(QStringLiteral("Serviço do gerenciador fora do ar"));
    }
    void gerenciarRomaneio() override { ADD_FAILURE(); }
    void gerenciarCTe() override { ADD_FAILURE(); }
    void gerenciarViagem() override { ADD_FAILURE(); }
    void gerenciarNFSe(int) override { ADD_FAILURE(); }
    void gerenciarOrdemCompra(int) override { ADD_FAILURE(); }
    void gerenciarNFe(int, TNFe&) override { ADD_FAILURE(); }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }
};

class MDFe : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, "66_expedicao_manual.sql");
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(12); END;"));
        for (auto modo : {TModoGerenciadorEdoc::ManagerEdoc, TModoGerenciadorEdoc::ComponenteLocal})
            RegistraGerenciadorEdoc(modo, [this]() {
                auto* g = zelta::Application->createForm<GerenciadorMDFe>();
                g->falha = falha;
                g->lista = [this] {
                    return db.rows(
                        QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 16 ORDER BY NUMERO"));
                };
                gerenciador = g;
                return TGerenciadorEdocCriado{g, g, &g->nfe, &g->cte, &g->mdfe};
            });
    }
    bool falha = false;
    QPointer<GerenciadorMDFe> gerenciador;

    TF_Faturamento& abreMDFe() {
        TF_Faturamento& f = abre();
        f.pgcPrincipal->setCurrentIndex(f.tbsMDFe->pageIndex());
        EXPECT_EQ(f.pgcPrincipal->activePage(), f.tbsMDFe);
        return f;
    }

    // "load:situation" of the rows the grid shows.
    QStringList lista() {
        QStringList l;
        ui::DataGrid* g = janela->grdMDFe;
        db::DataSet* d = g->dataSet();
        if (!d->active()) return l;
        for (int r : g->displayRows())
            l << d->atRow(r, [d] {
                return d->fieldByName("SEQUENCIAL_ROMANEIO").asString() + u':' +
                       d->fieldByName("SITUACAO_DESCRICAO").asString();
            });
        return l;
    }

    void marca(std::initializer_list<int> romaneios) {
        ui::DataGrid* g = janela->grdMDFe;
        QAbstractItemModel* m = g->view()->model();
        const int tick = g->column(QStringLiteral("grdMDFeSELECAO"))->index();
        const QList<int> linhas = g->displayRows();
        for (int romaneio : romaneios) {
            const auto it = std::find_if(linhas.begin(), linhas.end(), [g, romaneio](int r) {
                return g->dataSet()->atRow(r, [g] {
                    return int(g->dataSet()->fieldByName("SEQUENCIAL_ROMANEIO").asInteger());
                }) == romaneio;
            });
            if (it == linhas.end()) {
                ADD_FAILURE() << "load " << romaneio << " is not listed";
                continue;
            }
            m->setData(m->index(int(it - linhas.begin()), tick), Qt::Checked, Qt::CheckStateRole);
        }
    }
};

TEST_F(MDFe, ListsTheLoadsByTheirManifestSituation) {
    TF_Faturamento& f = abreMDFe();
    // Only "Sem MDFe" is ticked at first; loads without carrier never show.
    EXPECT_EQ(lista(), QStringList{QStringLiteral("5267:")});
    f.cbMDFeEmitidos->setChecked(true);
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("5268:Emitido"), QStringLiteral("5267:")}));
    f.cbSemMDFe->setChecked(false);
    EXPECT_EQ(lista(), QStringList{QStringLiteral("5268:Emitido")});
    f.cbMDFeEmitidos->setChecked(false);
    EXPECT_TRUE(lista().isEmpty());
}

// A manifest row that has no number yet is no numbered MDF-e: the load stays under "Sem MDFe".
TEST_F(MDFe, AManifestWithoutNumberCountsAsNone) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO, "
                           " SITUACAO_MDFE) VALUES (12671, 12, 'A', 5267, 'D')"));
    TF_Faturamento& f = abreMDFe();
    EXPECT_EQ(lista(), QStringList{QStringLiteral("5267:Aberto")});
    f.cbSemMDFe->setChecked(false);
    f.cbMDFeAbertos->setChecked(true);
    EXPECT_TRUE(lista().isEmpty());
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET NUMERO_DOCUMENTO = 319 WHERE ID_MDFE = 12671"));
    click(f, QStringLiteral("B_Localiza"));
    EXPECT_EQ(lista(), QStringList{QStringLiteral("5267:Aberto")});
}

TEST_F(MDFe, CreationIsRefusedAsTheRulesSay) {
    TF_Faturamento& f = abreMDFe();
    f.cbMDFeEmitidos->setChecked(true);
    struct Caso {
        std::initializer_list<int> marcados;
        const char* mensagem;
    } casos[] = {
        {{}, "Não foi selecionado um Romaneio para gerar o MDFe."},
        {{5267, 5268}, "É permitido selecionar apenas 1 romaneio para gerar o MDFe."},
        {{5268}, "Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\"."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        f.AtualizaMDFe();
        marca(c.marcados);
        dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtWarning);
        click(f, QStringLiteral("btnGerarMDFe"));
        dialogs.verify();
    }
    // Without a carrier of the company's CNPJ the load's own carrier is named.
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.TRANSPORTADORA WHERE CODIGO_TRANSPORTADORA = 12663"));
    f.AtualizaMDFe();
    marca({5267});
    dialogs
        .expect(QStringLiteral(
            "Não é possível gerar o MDFe porque a transportadora \"301 - Transportes Pantanal Ltda\" está "
            "configurada para gerar o MDFe em nome da Empresa do Romaneio e não foi encontrada uma "
            "transportadora com o mesmo CNPJ cadastrado."))
        .type(ui::mtWarning);
    click(f, QStringLiteral("btnGerarMDFe"));
    dialogs.verify();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT 1 FROM ZELTA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 5267")).size(), 0);
}

TEST_F(MDFe, CreatingTheManifestListsTheLoadAsOpen) {
    TF_Faturamento& f = abreMDFe();
    f.cbMDFeAbertos->setChecked(true);
    marca({5267});
    dialogs.expect(QStringLiteral("Operação concluída.")).type(ui::mtInformation);
    click(f, QStringLiteral("btnGerarMDFe"));
    dialogs.verify();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT 1 FROM ZELTA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 5267")).size(), 1);
    EXPECT_EQ(lista(), QStringList{QStringLiteral("5267:Aberto")});
}

TEST_F(MDFe, HandingOverALoadWithoutManifestIsRefused) {
    TF_Faturamento& f = abreMDFe();
    dialogs.expect(QStringLiteral("Selecione um romaneio para continuar!")).type(ui::mtWarning);
    click(f, QStringLiteral("b_eDocMDFe"));
    dialogs.verify();
    f.cbMDFeEmitidos->setChecked(true);
    marca({5268, 5267});
    dialogs
        .expect(QStringLiteral("Para continuar todos os romaneios selecionados devem estar com situação diferente de "
                               "\"Sem MDFe\"."))
        .type(ui::mtWarning);
    click(f, QStringLiteral("b_eDocMDFe"));
    dialogs.verify();
}

TEST_F(MDFe, TheTickedManifestsGoToTheManagerUnderKey16) {
    TF_Faturamento& f = abreMDFe();
    f.cbSemMDFe->setChecked(false);
    f.cbMDFeEmitidos->setChecked(true);
    marca({5268});
    f.SetexibindoNotasPaineis(1);
    click(f, QStringLiteral("b_eDocMDFe"));
    ASSERT_TRUE(gerenciador);
    EXPECT_EQ(gerenciador->chave16, QList<double>{12681});
    EXPECT_EQ(f.exibindoNotasPaineis(), 0);
}

TEST_F(MDFe, PicturesTheMDFeTab) {
    TF_Faturamento& f = abreMDFe();
    f.resize(1280, 780);
    f.cbMDFeEmitidos->setChecked(true);
    EXPECT_EQ(lista().size(), 2);
    EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Faturamento_mdfe.png")));
}

} // namespace
} // namespace zelta::test
