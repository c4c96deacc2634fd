// Two clerks on one incoming note's referenced documents, each on a session
// of its own to the same database file: a reference changed by the other
// clerk after it was read is not overwritten; one nobody touched is stored.
#include "frame/U_ZELTA.h"
#include "incoming/detail/DocumentosReferenciadosNota.h"
#include "incoming/detail/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/ToolBar.h"
#include "tests/support/TestDatabase.h"

using namespace zelta;
using namespace zelta::test;

namespace {

using Dialogo = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

class DocumentosRelacionadosDuasSessoes : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        carregaDemo(*host, {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql", "92_notas_entrada_documentos.sql"});
        outra = file.open(QStringLiteral("SUPERVISOR"), 102);
        nota = std::make_unique<db::Query>(DataBaseName());
        documentos = std::make_unique<db::Query>(DataBaseName());
        fonte = std::make_unique<db::DataSource>(QStringLiteral("DS_Documentos"), documentos.get());
        detalhe_entrada::PreparaAtualizacaoDocumentos(atualizacao);
        documentos->sql().setText(detalhe_entrada::SqlDocumentosRelacionados());
        documentos->setCachedUpdates(true);
        documentos->setUpdateObject(&atualizacao);
    }
    void TearDown() override {
        documentos->close();
        nota->close();
        outra.reset();
        IntegracaoTest::TearDown();
    }
    void abre(int n) {
        nota->open(QStringLiteral("SELECT N.*, 'Frigorífico' RAZAO_SOCIAL_EMPRESA FROM ZELTA_MAT.NOTA_ENTRADA N "
                                  "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N"),
                   {{QStringLiteral("N"), n}});
        documentos->open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), n}});
    }
    // Clerk A changes the current reference in the dialog; `antes` runs before the save.
    QString altera(const char* campo, const QVariant& valor, const std::function<void()>& antes = {}) {
        Dialogo dlg(nullptr, *nota, *documentos, *fonte);
        QString erro;
        runner.expectForm<Dialogo>([&](Dialogo& d) {
            documentos->fieldByName(campo).setValue(valor);
            if (antes) antes();
            try {
                d.B_GravaClick(d.B_Grava);
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
                // The clerk leaves without keeping the change.
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                d.close();
            }
        });
        dlg.AlteraRegistro(*documentos);
        runner.verify();
        return erro;
    }

    std::unique_ptr<db::oracompat::EmbeddedConnection> outra;
    std::unique_ptr<db::Query> nota, documentos;
    db::UpdateSQL atualizacao;
    std::unique_ptr<db::DataSource> fonte;
};

TEST_F(DocumentosRelacionadosDuasSessoes, AReferenceChangedByTheOtherClerkIsNotOverwritten) {
    abre(9104603);
    ASSERT_TRUE(documentos->locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9104904));
    const QString erro = altera("VALOR_RATEIO", QVariant::fromValue(core::Money::parse(QStringLiteral("512.37"))), [this] {
        outra->execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS SET VALOR_RATEIO = 587.14 "
                                      "WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104904"));
    });
    EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT VALOR_RATEIO FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104904"))
                  .toString(),
              QStringLiteral("587.14"));
    // Read again, the change is stored.
    abre(9104603);
    ASSERT_TRUE(documentos->locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9104904));
    EXPECT_TRUE(altera("VALOR_RATEIO", QVariant::fromValue(core::Money::parse(QStringLiteral("512.37")))).isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT VALOR_RATEIO FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104904"))
                  .toString(),
              QStringLiteral("512.37"));
}

TEST_F(DocumentosRelacionadosDuasSessoes, ATypedProducerNoteKeepsTheOtherClerksCorrection) {
    abre(9104604);
    const QString erro = altera("SERIE", QStringLiteral("2"), [this] {
        outra->execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS SET NP_NUMERO_NOTA_FISCAL_PRODUTOR = '004818' "
                                      "WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104905"));
    });
    EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
    EXPECT_EQ(render(rows(QStringLiteral("SELECT TIPO, NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                                         "WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104905"))),
              QStringLiteral("P|004818|1"));
    abre(9104604);
    EXPECT_TRUE(altera("SERIE", QStringLiteral("2")).isEmpty());
    EXPECT_EQ(render(rows(QStringLiteral("SELECT TIPO, NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                                         "WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104905"))),
              QStringLiteral("P|004818|2"));
}

// Clerk A deletes reference 9104904 from the list; meanwhile clerk B changed
// its apportioned value, or deleted it. A is told and B's row stays as B left
// it; read again, A's deletion goes.
TEST_F(DocumentosRelacionadosDuasSessoes, DeletingAReferenceTheOtherClerkChangedIsRefused) {
    struct Caso {
        const char* nome;
        const char* outraSessao;
        const QString& erro;
        const char* resta; // VALOR_RATEIO of the row afterwards; empty: gone
    };
    const Caso casos[] = {
        {"valor alterado", "UPDATE ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS SET VALOR_RATEIO = 587.14 WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104904",
         db::UpdateSQL::kRegistroAlterado, "587.14"},
        {"excluída", "DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104904",
         db::UpdateSQL::kRegistroExcluido, ""},
    };
    const QString valor =
        QStringLiteral("SELECT VALOR_RATEIO FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104904");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(9104603);
        ASSERT_TRUE(documentos->locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9104904));
        const int linhas = documentos->recordCount();
        outra->execute(QString::fromUtf8(c.outraSessao));
        QString erro;
        try {
            detalhe_entrada::ExcluiDocumentoRelacionado(*documentos);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(erro.contains(c.erro)) << erro.toStdString();
        EXPECT_EQ(documentos->recordCount(), linhas) << "the list keeps the row until it is read again";
        EXPECT_EQ(value(valor).toString(), QString::fromUtf8(c.resta));
    }
    // Nobody touches it now: read again, the row goes.
    exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
                        "TIPO, VALOR_RATEIO) VALUES (9104904, 9104603, 'E', 512.37)"));
    abre(9104603);
    ASSERT_TRUE(documentos->locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9104904));
    detalhe_entrada::ExcluiDocumentoRelacionado(*documentos);
    EXPECT_TRUE(value(valor).isNull());
}

} // namespace
