#pragma once
// The item window's fixture: the demo notes of company 10 with units, a
// conversion, a blocked material, a service, warehouses of two companies and
// the materials' stock in their home warehouse; helpers that open a note in
// the detail window and add an item as the clerk does.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <functional>

namespace zelta::test {

using Item = TF_Nota_Entrada_Detalhe_Item_Novo;

class ItemNotaEntrada : public NotaEntradaTest {
protected:
    using NotaEntradaTest::NotaEntradaTest;
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        for (const char* sql : {
                 "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('SC', 'SACO')",
                 "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILOGRAMA')",
                 "UPDATE ZELTA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'KG', SITUACAO = 'D' WHERE CODIGO_MATERIAL = 11001",
                 "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
                 "VALUES (11001, 'SC', 25)",
                 "UPDATE ZELTA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 11004",
                 "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL) VALUES (11090, 'FRETE DE AMOSTRAS', 'S')",
                 // Warehouses: three of company 10 (one holds no stock), one of company 11.
                 "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (1190, 'INSUMOS', 10)",
                 "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (1191, 'EMBALAGENS', 10)",
                 "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (1192, 'EXPEDICAO', 10)",
                 "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (1193, 'FILIAL', 11)",
                 "UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1190 WHERE CODIGO_MATERIAL BETWEEN 11001 AND 11099",
                 // Each material is stocked in its home warehouse.
                 "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) SELECT M.CODIGO_MATERIAL, 1190, '1' "
                 "FROM ZELTA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL BETWEEN 11001 AND 11099 AND NOT EXISTS (SELECT 1 FROM "
                 "ZELTA_MAT.ESTOQUE E WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND E.CODIGO_ALMOXARIFADO = 1190)",
             })
            db.exec(QString::fromUtf8(sql));
        completaItensDemo();
    }
    // Opens note `nota` in the detail window and runs `acao` there.
    void detalhe(int nota, std::function<void(TF_Nota_Entrada_Detalhe_Novo&)> acao) {
        TF_Nota_Entrada_Novo& j = F_Nota_Entrada_Novo ? *F_Nota_Entrada_Novo : abreLista();
        j.CkbFechadas->setChecked(true);
        j.CkbCanceladas->setChecked(true);
        ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        ASSERT_TRUE(vaiPara(j, nota)) << nota;
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            acao(d);
            db::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
            if (q.state() == db::State::Edit || q.state() == db::State::Insert) q.cancel();
            if (q.fieldByName("SITUACAO").asString() == QLatin1String("D"))
                dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), ui::mrYes);
            d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        runner.verify();
    }
    // "Adiciona" on the items tab, `acao` run on the item window.
    void adiciona(TF_Nota_Entrada_Detalhe_Novo& d, std::function<void(Item&)> acao) {
        bool mostrou = false;
        runner.expectForm<Item>([&](Item& f) {
            mostrou = true;
            // The clerk types the item's CFOP first; its exit brings the credit base and type.
            digita(f, f.edtCFOP, 1101);
            for (const auto& [campo, situacao] : {std::pair{"CODIGO_SITUACAO_TRIBUTARIA", "090"}, {"SITUACAO_TRIBUTARIA_IPI", "49"}})
                if (db::Field& c = d.Q_Item_Entrada.fieldByName(QString::fromLatin1(campo)); c.isNull())
                    c.setAsString(QString::fromLatin1(situacao));
            acao(f);
            if (f.isVisible()) f.B_SairClick(nullptr);
        });
        d.b_add_item->click();
        EXPECT_TRUE(mostrou);
    }
    // Types into a field as the clerk does: the value, then the field's exit.
    static void digita(Item& f, ui::DBEdit* edit, const QVariant& valor) {
        edit->field()->setValue(valor);
        edit->setText(edit->field()->asString());
        edit->setFocus();
        f.setActiveControl(nullptr);
    }
    QList<QVariantList> itensGravados(int nota) {
        return db.rows(QStringLiteral("SELECT CODIGO_MATERIAL, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_MERCADORIA, VALOR_TOTAL, "
                                      "ROUND(VALOR_UNITARIO, 4), CREDITA_ICMS, CREDITA_IPI, SITUACAO_TRIBUTARIA_PIS, QUANTIDADE "
                                      "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY SEQUENCIAL_ITEM_ENTRADA"),
                       params({{"N", nota}}));
    }
};

// Company 10's demo notes with more demo files over them, driven from the
// list: "Modifica" on a note's current item, as the clerk reaches it.
class ItemNotaEntradaDemo : public NotaEntradaTest {
protected:
    // Loads `arquivos`, opens note `nota` from the list and runs `acao` on the
    // item window of its current item; the header is left unsaved.
    void modificaItem(int nota, std::initializer_list<const char*> arquivos,
                      const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)>& acao) {
        carregaNotasDemo();
        for (const char* arquivo : arquivos) carregaDemo(db, QString::fromLatin1(arquivo));
        TF_Nota_Entrada_Novo& j = abreLista();
        ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        ASSERT_TRUE(vaiPara(j, nota)) << nota;
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) { acao(d, f); });
            d.b_modifica_item->click();
            j.Q_Nota_Entrada.cancel();
            d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        runner.verify();
    }
};

} // namespace zelta::test
