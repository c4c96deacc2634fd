// The remaining header lookups of an earlier incoming note: the company the
// user may work for, the requester, the currency, the product reception, and
// the quick search of the items grid.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class PesquisasNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("72_notas_entrada_antigas_transporte.sql"));
    }
    void naNota(int nota, const std::function<void(Detalhe&)>& acao) {
        altera(nota, [&](Detalhe& d) {
            acao(d);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        dialogs.verify();
        F_Nota_Entrada->free();
    }
    void nova(const std::function<void(Detalhe&)>& acao) {
        TF_Nota_Entrada& j = abreLista();
        runner.expectForm<Detalhe>([&](Detalhe& d) {
            d.Cabecalho().fieldByName("CODIGO_EMPRESA").setValue(11);
            d.Cabecalho().fieldByName("CODIGO_FORNECEDOR").setValue(11101);
            acao(d);
            d.Cabecalho().cancel();
            if (d.isVisible()) d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
        runner.verify();
        dialogs.verify();
    }
    static QString texto(Detalhe& d, const char* campo) {
        const db::Field& f = d.Cabecalho().fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QStringLiteral("-") : f.asString();
    }
};

// A company the user may not work for is refused even though it exists, and
// so is an empty one; the code is cleared. A permitted one brings its name and state.
TEST_F(PesquisasNotaEntradaAntiga, OnlyAPermittedCompanyIsTaken) {
    for (const char* sql : {"DELETE FROM ZELTA.USUARIO_EMPRESA",
                            "INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 11)"})
        db.exec(QString::fromUtf8(sql));
    const QString recusada = QStringLiteral("Empresa não permitida ou não cadastrada!");
    naNota(300001, [&](Detalhe& d) {
        auto empresa = [&d](const QVariant& codigo) {
            d.Cabecalho().fieldByName("CODIGO_EMPRESA").setValue(codigo);
            d.DBEdit5Exit(d.DBEdit5);
        };
        for (const QVariant& c : {QVariant(10), QVariant()}) {
            dialogs.expect(recusada).type(ui::mtError);
            EXPECT_THROW(empresa(c), Abort);
            EXPECT_EQ(texto(d, "CODIGO_EMPRESA"), QStringLiteral("-"));
        }
        empresa(11);
        EXPECT_EQ(texto(d, "RAZAO_SOCIAL_EMPRESA"),
                  valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 11")).toString());
    });
}

// A reception already taken by another note is refused on a new note, as is
// one whose number and series a note has; a free one is taken. The stored
// note keeps its own reception.
TEST_F(PesquisasNotaEntradaAntiga, AReceptionIsTakenOnce) {
    const QString recusada = QStringLiteral("Recepção do Produto não informada no Sistema!");
    auto recepcao = [](Detalhe& d, int id) {
        d.Cabecalho().fieldByName("ID_RECEPCAO_PRODUTO").setValue(id);
        d.DBEdit16Exit(d.DBEdit16);
    };
    nova([&](Detalhe& d) {
        for (int id : {11702, 11703, 99999}) {
            dialogs.expect(recusada).type(ui::mtWarning);
            EXPECT_THROW(recepcao(d, id), Abort) << id;
            EXPECT_EQ(texto(d, "ID_RECEPCAO_PRODUTO"), QStringLiteral("-")) << id;
        }
        recepcao(d, 11701);
        EXPECT_EQ(texto(d, "ID_RECEPCAO_PRODUTO"), QStringLiteral("11701"));
    });
    naNota(300001, [&](Detalhe& d) {
        recepcao(d, 11702);
        EXPECT_EQ(texto(d, "ID_RECEPCAO_PRODUTO"), QStringLiteral("11702"));
    });
}

// The currency's description follows its code, and is empty for an unknown one.
TEST_F(PesquisasNotaEntradaAntiga, TheCurrencyNamesItsIndex) {
    nova([&](Detalhe& d) {
        d.Cabecalho().fieldByName("CODIGO_INDICE").setValue(1);
        d.DBEdit31Exit(d.DBEdit31);
        EXPECT_EQ(texto(d, "DESCRICAO_INDICE"), QStringLiteral("Real"));
        d.Cabecalho().fieldByName("CODIGO_INDICE").setValue(987);
        d.DBEdit31Exit(d.DBEdit31);
        EXPECT_EQ(texto(d, "DESCRICAO_INDICE"), QStringLiteral("-"));
    });
}

// The requester's name follows the code; an inactive requester is refused
// with code and name kept; an unknown code leaves no name and no message.
TEST_F(PesquisasNotaEntradaAntiga, AnInactiveRequesterIsRefused) {
    const QString nome = QStringLiteral("Marcos Tadeu Ferreira");
    nova([&](Detalhe& d) {
        auto solicitante = [&d](int codigo) {
            d.Cabecalho().fieldByName("CODIGO_FUNCIONARIO").setValue(codigo);
            d.DBEdit11Exit(d.DBEdit11);
        };
        solicitante(1107);
        EXPECT_EQ(texto(d, "NOME"), nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 11307"));
        dialogs.expect(QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro "
                                      "de Entidades! "))
            .type(ui::mtError);
        EXPECT_THROW(solicitante(1107), Abort);
        EXPECT_EQ(texto(d, "CODIGO_FUNCIONARIO"), QStringLiteral("1107"));
        EXPECT_EQ(texto(d, "NOME"), nome);
        solicitante(987);
        EXPECT_EQ(texto(d, "NOME"), QStringLiteral("-"));
    });
}

// The items' quick search: by code, a text that is no number empties the
// edit; by description, typed letters go to the first item whose name
// starts with them, whatever their case; with nothing chosen nothing moves.
TEST_F(PesquisasNotaEntradaAntiga, TheItemSearchMovesByCodeOrName) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_ALMOXARIFADO, CODIGO_NATUREZA_OPERACAO) "
                           "VALUES (3000012, 300001, 11002, 120, 0.43, 51.60, 1101, 1101)"));
    const QString nome = valor(QStringLiteral("SELECT NVL(NOME, DESCRICAO) FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 11002")).toString();
    ASSERT_GE(nome.size(), 3);
    naNota(300001, [&](Detalhe& d) {
        escolhe(d, d.TabSheetItens);
        ASSERT_EQ(d.Q_Item_Entrada.recordCount(), 2);
        auto atual = [&d] { return d.Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").asString(); };
        d.Q_Item_Entrada.first();
        const QString primeiro = atual();
        // Entering the tab chose "Código"; with no field chosen the search does nothing.
        EXPECT_EQ(d.cbCampoPesq->currentText(), QStringLiteral("Código"));
        d.cbCampoPesq->setCurrentIndex(-1);
        d.edtPesq->setText(QStringLiteral("11002"));
        EXPECT_EQ(atual(), primeiro) << "no field chosen";
        d.cbCampoPesq->setCurrentIndex(0);
        d.cbCampoPesqClick(d.cbCampoPesq);
        d.edtPesq->setText(QStringLiteral("11002"));
        EXPECT_EQ(atual(), QStringLiteral("11002"));
        d.edtPesq->setText(QStringLiteral("11x"));
        EXPECT_EQ(d.edtPesq->text(), QString());
        d.Q_Item_Entrada.first();
        d.cbCampoPesq->setCurrentIndex(1);
        d.cbCampoPesqClick(d.cbCampoPesq);
        d.edtPesq->setText(nome.left(3).toLower());
        EXPECT_EQ(atual(), QStringLiteral("11002"));
        d.edtPesq->setText(QStringLiteral("zzzz"));
        EXPECT_EQ(atual(), QStringLiteral("11002")) << "no match keeps the row";
    });
}

} // namespace
} // namespace zelta::test
