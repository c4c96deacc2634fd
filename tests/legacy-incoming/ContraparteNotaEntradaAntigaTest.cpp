// The counterpart of an earlier-family note: the supplier (or customer)
// lookups behind the code and CNPJ edits, the choice among suppliers sharing
// a CNPJ, the masks a supplier brings and its rural property, over the
// branch's demo suppliers and the cattle supplier of the category demo rows.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

const QString kInativo =
    QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");

class ContraparteNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("59_notas_entrada_antigas_categorias.sql"));
        // A third code under the cattle supplier's CNPJ, of an entity no longer active.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (59302, 'Vale do Ivinhema "
                           "(antiga)', 0)"));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE, "
            "SITUACAO) VALUES (59103, 'Vale do Ivinhema (antiga)', '12.384.517/0001-00', 'MT', 59302, 'A')"));
    }
    // The demo purchase note 300001 (supplier 11101) in the window.
    void naNota(const std::function<void(Detalhe&)>& acao) {
        altera(300001, [&](Detalhe& d) {
            acao(d);
            d.Cabecalho().cancel();
        });
    }
    static QString parte(Detalhe& d) {
        QStringList l;
        for (const char* c :
             {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"}) {
            const db::Field& f = d.Cabecalho().fieldByName(c);
            l << (f.isNull() ? QStringLiteral("-") : f.asString());
        }
        return l.join(u'|');
    }
    static void cnpj(Detalhe& d, const QString& texto) {
        d.DBEdit1Enter(d.DBEdtCNPJPessoa);
        d.Cabecalho().fieldByName("CGC_FORNECEDOR").setAsString(texto);
        d.DBEdtCNPJPessoaExit(d.DBEdtCNPJPessoa);
    }
    static void codigo(Detalhe& d, const QVariant& valor) {
        d.DBEdit1Enter(d.DBEdit1);
        d.Cabecalho().fieldByName("CODIGO_FORNECEDOR").setValue(valor);
        d.DBEdit1Exit(d.DBEdit1);
    }
    // Answers the next choice among the suppliers of one CNPJ with `escolha`
    // (0: cancel); oferecidos() then gives the codes it offered.
    void escolhe(int escolha) {
        auto codigos = std::make_shared<QStringList>();
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [codigos, escolha](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) *codigos << p.Query.fieldByName("Código").asString();
            if (escolha && p.Query.locate(QStringLiteral("Código"), escolha))
                p.B_OK->click();
            else
                dlg.reject();
        });
        lastOffer_ = codigos;
    }
    QStringList oferecidos() { return lastOffer_ ? *lastOffer_ : QStringList(); }
    std::shared_ptr<QStringList> lastOffer_;
};

// The lookups by code and CNPJ, as a clerk types them.
TEST_F(ContraparteNotaEntradaAntiga, CodeAndCnpjLookups) {
    naNota([&](Detalhe& d) {
        ASSERT_EQ(parte(d), QStringLiteral("11101|Salinas Pantanal Sal Grosso Ltda|MS|03.154.872/0001-00"));
        // A CNPJ typed over a held code changes nothing.
        cnpj(d, QStringLiteral("04.592.731/0001-24"));
        EXPECT_EQ(d.Cabecalho().fieldByName("CODIGO_FORNECEDOR").asInteger(), 11101);
        // With the code cleared first, the CNPJ finds its supplier.
        codigo(d, QVariant());
        EXPECT_EQ(parte(d), QStringLiteral("-|-|-|-")); // the empty code took the CNPJ along
        cnpj(d, QStringLiteral("04.592.731/0001-24"));
        EXPECT_EQ(parte(d), QStringLiteral("11102|Embalagens Guaicurus Ltda|MS|04.592.731/0001-24"));
        // A code of no supplier leaves the counterpart empty, silently.
        codigo(d, 99999);
        EXPECT_EQ(parte(d), QStringLiteral("-|-|-|-"));
        // A code is taken with its name, state and CNPJ.
        codigo(d, 11103);
        EXPECT_EQ(parte(d), QStringLiteral("11103|Madeireira Aquidauana Paletes Ltda|MS|06.831.459/0001-13"));
    });
}

// A CNPJ of three suppliers is chosen from; one of an inactive entity is
// refused there as when typed by its code.
TEST_F(ContraparteNotaEntradaAntiga, SharedCnpjIsChosenAndInactiveRefused) {
    naNota([&](Detalhe& d) {
        codigo(d, QVariant());
        escolhe(59102);
        cnpj(d, QStringLiteral("12.384.517/0001-00"));
        runner.verify();
        EXPECT_EQ(oferecidos(),
                  (QStringList{QStringLiteral("59101"), QStringLiteral("59102"), QStringLiteral("59103")}));
        EXPECT_EQ(
            parte(d),
            QStringLiteral("59102|Agropecuária Vale do Ivinhema Ltda - Fazenda Santa Clara|PR|12.384.517/0001-00"));
        // The inactive one, chosen.
        codigo(d, QVariant());
        escolhe(59103);
        dialogs.expect(kInativo).type(ui::mtError);
        EXPECT_THROW(cnpj(d, QStringLiteral("12.384.517/0001-00")), Abort);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(parte(d), QStringLiteral("-|-|-|-"));
        // And typed.
        dialogs.expect(kInativo).type(ui::mtError);
        EXPECT_THROW(codigo(d, 59103), Abort);
        dialogs.verify();
        EXPECT_EQ(parte(d), QStringLiteral("-|-|-|-"));
        // A cancelled choice leaves the supplier empty but the CNPJ.
        escolhe(0);
        cnpj(d, QStringLiteral("12.384.517/0001-00"));
        runner.verify();
        EXPECT_EQ(parte(d), QStringLiteral("-|-|-|12.384.517/0001-00"));
    });
}

// The rural property of the supplier: its panel, and its city's state over the supplier's.
TEST_F(ContraparteNotaEntradaAntiga, RuralPropertyStateWins) {
    naNota([&](Detalhe& d) {
        EXPECT_FALSE(d.panel_propriedade->isVisibleTo(&d));
        codigo(d, 59101);
        EXPECT_TRUE(d.panel_propriedade->isVisibleTo(&d));
        EXPECT_TRUE(d.DBEdit32->isEnabled());
        EXPECT_EQ(d.Cabecalho().fieldByName("UF_CLIENTE_FORNECEDOR").asString(), QStringLiteral("MS"));
        d.Cabecalho().fieldByName("ID_PROPRIEDADE_RURAL").setValue(59401);
        d.DBEdit32Exit(d.DBEdit32);
        EXPECT_EQ(d.Cabecalho().fieldByName("UF_CLIENTE_FORNECEDOR").asString(), QStringLiteral("PR"));
        EXPECT_EQ(d.Cabecalho().fieldByName("DESC_PROPRIEDADE_RURAL").asString(),
                  QStringLiteral("Fazenda Santa Clara"));
        // Looked up again, the property's state still wins.
        d.DBEdit1Enter(d.DBEdit1);
        d.vCGCFornecedorold = QStringLiteral("0");
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_EQ(d.Cabecalho().fieldByName("UF_CLIENTE_FORNECEDOR").asString(), QStringLiteral("PR"));
        // A supplier without properties hides the panel and drops the property.
        codigo(d, 11102);
        EXPECT_FALSE(d.panel_propriedade->isVisibleTo(&d));
        EXPECT_TRUE(d.Cabecalho().fieldByName("ID_PROPRIEDADE_RURAL").isNull());
    });
}

// The plate mask follows the supplier's country (code 55), the number mask
// its kind (none for a foreign entity).
TEST_F(ContraparteNotaEntradaAntiga, MasksFollowTheSuppliersCountryAndKind) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (5955, 55, 'Brasil (DDI)')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (5956, 598, 'Uruguai')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA) SELECT 11 FROM DUAL WHERE NOT "
                       "EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = 11)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET MASCARA_NUMERO_DOCUMENTO = '000000000' "
                       "WHERE CODIGO_EMPRESA = 11"));
    const struct {
        const char* pais;
        const char* tipo;
        bool placa, numero;
    } casos[] = {{"5955", "J", true, true}, {"5956", "J", false, true}, {"NULL", "E", false, false}};
    for (const auto& c : casos) {
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ID_PAIS = %1, TIPO_ENTIDADE = '%2' WHERE ID_ENTIDADE = 11302")
                .arg(QLatin1String(c.pais), QLatin1String(c.tipo)));
        naNota([&](Detalhe& d) {
            db::Field& numero = d.Cabecalho().fieldByName("NOTA_ENTRADA");
            numero.setEditMask(QString());
            numero.setDisplayFormat(QString());
            codigo(d, 11102);
            EXPECT_EQ(d.DBEditPlaca->editMask().isEmpty(), !c.placa) << c.pais;
            EXPECT_EQ(numero.editMask().isEmpty(), !c.numero) << c.tipo;
        });
        F_Nota_Entrada->free();
    }
}

// On an empty counterpart the words "Código" and "CNPJ" lie over the edits.
TEST_F(ContraparteNotaEntradaAntiga, EmptyEditsShowTheirWords) {
    naNota([&](Detalhe& d) {
        auto naFrente = [&d](QWidget* a, QWidget* b) {
            const QObjectList& filhos = d.Panel1->children();
            return filhos.indexOf(a) > filhos.indexOf(b);
        };
        d.AlternaCamposTransparentes();
        EXPECT_TRUE(naFrente(d.DBEdit1, d.edtCodTransparente));
        d.Cabecalho().fieldByName("CODIGO_FORNECEDOR").clear();
        d.Cabecalho().fieldByName("CGC_FORNECEDOR").clear();
        d.AlternaCamposTransparentes();
        EXPECT_TRUE(naFrente(d.edtCodTransparente, d.DBEdit1));
        EXPECT_TRUE(naFrente(d.edtCNPJTransparente, d.DBEdtCNPJPessoa));
    });
}

} // namespace
} // namespace zelta::test
