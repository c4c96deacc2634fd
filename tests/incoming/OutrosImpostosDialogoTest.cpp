// The other-taxes dialog of the taxes tab: the tax type's fixed rate and
// withholding panel, the withholding-code check, the credited tax that
// follows rate x base unless released, the stored row and the read-only mode
// of a closed note.
#include "tests/incoming/DetalheAbertoFixture.h"

#include "incoming/detail/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>

namespace zelta::test {
namespace {

class OutrosImpostosDialogo : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        for (const char* sql : {
                 // IRRF (20) asks for its withholding code; 40 has a fixed rate; 42 only for other categories.
                 "UPDATE ZELTA_FIS.TIPO_IMPOSTO SET INCLUIR_DIRF = 1, RETENCAO_FONTE = 1 WHERE CODIGO_TIPO_IMPOSTO = 20",
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE, TIPO_ALIQUOTA_IMP_RETENCAO, "
                 "ALIQUOTA_FIXA_IMP_RETENCAO) VALUES (40, 'ISS RETIDO', 1, 1, 'F', 1.5)",
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, PERMITIR_TODAS_CATEGORIAS) "
                 "VALUES (42, 'CSLL RETIDA', 1, 0)",
                 "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 40)",
                 "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 42)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    static void tipo(TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f, const QVariant& codigo) {
        f.MainTable->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(codigo);
        f.DBEdit4Exit(f.DBEdit4);
    }
    static double valor(TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f, const char* campo) {
        return f.MainTable->fieldByName(QString::fromLatin1(campo)).asFloat();
    }
};

TEST_F(OutrosImpostosDialogo, TaxTypeWithholdingAndCreditedTaxFollowTheClerk) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsImpostos);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f) {
            db::Query& t = d.Q_Outra_Tributacao;
            EXPECT_TRUE(f.DBEdit4->isEnabled()) << "a new row takes its tax";
            EXPECT_EQ(t.fieldByName(QStringLiteral("DESTACADO")).asInteger(), 1);

            // A fixed-rate tax sets and locks the rate.
            tipo(f, 40);
            EXPECT_DOUBLE_EQ(valor(f, "ALIQUOTA"), 1.5);
            EXPECT_FALSE(f.DBEdit2->isEnabled());
            EXPECT_EQ(t.fieldByName(QStringLiteral("NOME_IMPOSTO")).asString(), QStringLiteral("ISS RETIDO"));
            EXPECT_FALSE(f.PanelCodigoRetencao->isVisibleTo(&f));

            // A DIRF tax asks for its withholding code; another one clears it.
            tipo(f, 20);
            EXPECT_TRUE(f.DBEdit2->isEnabled());
            EXPECT_TRUE(f.PanelCodigoRetencao->isVisibleTo(&f));
            const struct {
                const char* codigo;
                const char* recusa;
            } codigos[] = {{"0", "Atenção! Código Retenção não localizado. Por favor verifique."},
                           {"5952", "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!"},
                           {"8045", nullptr}};
            for (const auto& c : codigos) {
                t.fieldByName(QStringLiteral("CODIGO_RETENCAO")).setAsString(QString::fromLatin1(c.codigo));
                if (c.recusa) {
                    dialogs.expect(QString::fromUtf8(c.recusa));
                    EXPECT_THROW(f.DBEdit5Exit(f.DBEdit5), Abort) << c.codigo;
                    dialogs.verify();
                } else {
                    f.DBEdit5Exit(f.DBEdit5);
                    EXPECT_FALSE(t.fieldByName(QStringLiteral("DESCRICAO_CODIGO_RETENCAO")).asString().isEmpty());
                }
            }
            tipo(f, 40);
            EXPECT_TRUE(t.fieldByName(QStringLiteral("CODIGO_RETENCAO")).isNull());
            EXPECT_FALSE(f.PanelCodigoRetencao->isVisibleTo(&f));

            dialogs.expect(QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o cadastro "
                                          "de Tipo Imposto!"));
            EXPECT_THROW(tipo(f, 42), Abort);
            dialogs.verify();

            // Rate x base, until the clerk releases the credited tax; a new base takes the release back.
            tipo(f, 20);
            t.fieldByName(QStringLiteral("CODIGO_RETENCAO")).setAsString(QStringLiteral("8045"));
            t.fieldByName(QStringLiteral("ALIQUOTA")).setValue(10);
            f.DBEdit2Exit(f.DBEdit2);
            t.fieldByName(QStringLiteral("BASE_CALCULO")).setValue(100);
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_DOUBLE_EQ(valor(f, "IMPOSTO_CREDITADO"), 10);
            EXPECT_FALSE(f.DBEdit3->isEnabled());
            f.chkLiberadoImposto->click();
            EXPECT_TRUE(f.DBEdit3->isEnabled());
            EXPECT_EQ(f.DBEdit3->palette().color(QPalette::Base), QColor(255, 255, 128));
            EXPECT_EQ(t.fieldByName(QStringLiteral("LIBERADO_IMPOSTO_CREDITADO")).asInteger(), 1);
            t.fieldByName(QStringLiteral("IMPOSTO_CREDITADO")).setValue(7);
            t.fieldByName(QStringLiteral("BASE_CALCULO")).setValue(200);
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_FALSE(f.chkLiberadoImposto->isChecked());
            EXPECT_DOUBLE_EQ(valor(f, "IMPOSTO_CREDITADO"), 20);
            guardaImagem(f, QStringLiteral("nota_entrada_outro_imposto.png"));
            click(f, QStringLiteral("B_Grava"));
        });
        d.b_add_tributacao->setEnabled(true);
        d.b_add_tributacaoClick(d.b_add_tributacao);
        runner.verify();
        EXPECT_EQ(d.Q_Outra_Tributacao.rowCount(), 1);
        guardaImagem(d, QStringLiteral("nota_entrada_outros_impostos.png"));
    });
    // Withheld at source: stored without highlight, with the withholding code's id.
    EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO || '|' || CODIGO_TIPO_TRIBUTACAO || '|' || BASE_CALCULO || '|' || "
                                      "ALIQUOTA || '|' || IMPOSTO_CREDITADO || '|' || DESTACADO || '|' || ID_TIPO_RETENCAO_IRRF || '|' || "
                                      "LIBERADO_IMPOSTO_CREDITADO || '|' || ORIGEM FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                      "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001 AND CODIGO_TIPO_IMPOSTO = 20"))
                  .toString(),
              QStringLiteral("20|1|200|10|20|0|1101|0|M"));
}

TEST_F(OutrosImpostosDialogo, AClosedNoteShowsItsRowsReadOnly) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
                           "VALUES (900701, 110001, 40, 1, 1000, 1.5, 15, 'M')"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        d.AtualizaGridsTributacao();
        ASSERT_EQ(d.Q_Outra_Tributacao.rowCount(), 1);
        const struct {
            const char* situacao;
            bool editavel;
        } casos[] = {{"F", false}, {"C", false}, {"A", true}};
        for (const auto& c : casos) {
            n.fieldByName(QStringLiteral("SITUACAO")).setAsString(QString::fromLatin1(c.situacao));
            runner.expectForm<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f) {
                EXPECT_EQ(f.B_Grava->isEnabled(), c.editavel) << c.situacao;
                EXPECT_EQ(f.DBEdit1->isEnabled(), c.editavel) << c.situacao;
                EXPECT_EQ(f.chkLiberadoImposto->isEnabled(), c.editavel) << c.situacao;
                // Changing a stored row never changes its tax.
                EXPECT_FALSE(f.DBEdit4->isEnabled()) << c.situacao;
                EXPECT_FALSE(f.DBEdit2->isEnabled()) << c.situacao << ": a fixed rate";
                d.Q_Outra_Tributacao.cancel();
                f.close();
            });
            d.b_modifica_tributacao->setEnabled(true);
            d.b_modifica_tributacaoClick(d.b_modifica_tributacao);
            runner.verify();
        }
    });
}

} // namespace
} // namespace zelta::test
