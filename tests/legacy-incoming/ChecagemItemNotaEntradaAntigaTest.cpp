// The checks an item of the earlier incoming invoice passes before it is
// stored: each case changes the demo note's item as a clerk would, saves it
// and reads the refusal the clerk sees (or none) and what reached the table.
#include "tests/incoming/CasosChecagemItemNota.h"
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Item = TF_Nota_Entrada_Detalhe_Item;
using core::Decimal;

struct Caso {
    const char* nome;
    // Database changes before the note opens.
    std::vector<const char*> antes;
    // The header (in memory) and the item row as the clerk leaves them.
    std::function<void(db::Query& cab)> cabecalho;
    std::function<void(Detalhe&, Item&, db::Query& item)> muda;
    // The refusal shown; empty when the item is stored.
    const char* recusa;
};

class ChecagemItemNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    // Saves the demo note's first item after the case's changes, expecting
    // the case's refusal (or no message at all); `depois` runs on the row
    // before the form goes. Each case starts from the demo item.
    void salva(const Caso& c, const std::function<void(db::Query&)>& depois = {}) {
        for (const char* sql :
             {"UPDATE ZELTA_MAT.ITEM_ENTRADA SET ICMS_DIFERIDO = 0, CODIGO_BASE_CREDITO = 2, QUANTIDADE_UND = 205, "
              "GERAR_CIAP_BEM = 0, FORMATO_ICMS_ST_RETIDO = NULL, VALOR_ICMS_ST = 0, VALOR_ICMS_ST_RETIDO = 0, "
              "DIFERENCIAL_ALIQUOTA = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011",
              "DELETE FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011",
              "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 0, RESSARCIMENTO_ST = 0 "
              "WHERE CODIGO_CATEGORIA = 1101",
              "UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET SUBSTITUICAO_TRIBUTARIA = 0 WHERE "
              "CODIGO_SITUACAO_TRIBUTARIA = '000'"})
            db.exec(QString::fromUtf8(sql));
        for (const char* sql : c.antes) db.exec(QString::fromUtf8(sql));
        TF_Nota_Entrada& j = abreNa(300001);
        runner.expectForm<Detalhe>([&](Detalhe& d) {
            if (c.cabecalho) {
                d.Cabecalho().edit();
                c.cabecalho(d.Cabecalho());
            }
            runner.expectForm<Item>([&](Item& item) {
                db::Query& i = d.Q_Item_Entrada;
                i.edit();
                c.muda(d, item, i);
                const QString recusa = QString::fromUtf8(c.recusa);
                if (!recusa.isEmpty()) dialogs.expect(recusa);
                bool recusado = false;
                try {
                    item.Grava();
                } catch (const Abort&) {
                    recusado = true;
                }
                EXPECT_EQ(recusado, !recusa.isEmpty()) << c.nome;
                dialogs.verify();
                if (depois) depois(i);
                if (i.state() != db::State::Browse) i.cancel();
                item.Cancela();
                item.close();
            });
            d.DBGrid3->clearSelection();
            ui::performClick(d.b_modifica_item);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
            if (d.isVisible()) d.close();
        });
        if (!click(j, QStringLiteral("B_Altera"))) ADD_FAILURE() << c.nome << ": the detail did not open";
        runner.verify();
        F_Nota_Entrada->free();
    }
};

// Texts are exact decimals written with a point.
void poe(db::Query& i, const char* campo, const QVariant& v) {
    db::Field& f = i.fieldByName(QString::fromLatin1(campo));
    if (v.typeId() == QMetaType::QString)
        f.setAsDecimal(core::Decimal::parse(v.toString()));
    else
        f.setValue(v);
}

// The two lines of the current family's text: one routine checks both.
const char* const kQuantidade =
    "Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o fator de conversão(Cadastro "
    "do "
    "Material) da unidade de medida informada!";
const char* const kDiferidoMaior =
    "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!";
const char* const kDiferidoMenor =
    "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!";
const char* const kCiapMaior =
    "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de Parcelas é menor que "
    "48. Por "
    "Favor Verifique!";
const char* const kFormato =
    "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório Informar o "
    "Formato!";
const char* const kFormatoValor =
    "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar o valor de ICMS "
    "ST!";
const char* const kFormatoBase =
    "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no Estabecimento, é "
    "Obrigatório Informar Base de Calculo, Aliquota e Valor!";
const char* const kRemessa =
    "Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de Retorno por Nota "
    "de "
    "Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!";
const char* const kDifal =
    "Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao Diferencial de "
    "Alíquota.";

// The CIAP of a transferred asset: the original value must exceed the base under 48 instalments.
// The instalments themselves are generated (to the cent, the last one taking the rest).
void ciap(Item& item, db::Query& i, int parcelas, const char* original) {
    item.controle_patrimonial = 1;
    item.vOperacaoControlePatrimonial = QLatin1Char('T');
    poe(i, "GERAR_CIAP_BEM", 1);
    const Decimal base = Decimal::parse(QStringLiteral("1234.57"));
    poe(i, "VALOR_BASE_CIAP_BEM", base.toString());
    poe(i, "VALOR_ORIGINAL_CIAP_BEM", QString::fromLatin1(original));
    poe(i, "NUMERO_PARCELA_CIAP_BEM", parcelas);
    const Decimal parcela = base.divided(Decimal(parcelas), 2, core::Rounding::Truncate);
    db::Query grava(i.databaseName());
    grava.sql().setText(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, "
                                       "SEQUENCIAL_ITEM_ENTRADA, PARCELA, VALOR) VALUES (:ID, :ITEM, :PARCELA, :VALOR)"));
    for (int p = 1; p <= parcelas; ++p) {
        grava.paramByName(QStringLiteral("ID")).setValue(900000 + p);
        grava.paramByName(QStringLiteral("ITEM")).setValue(i.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value());
        grava.paramByName(QStringLiteral("PARCELA")).setValue(p);
        grava.paramByName(QStringLiteral("VALOR")).setAsDecimal(p < parcelas ? parcela : base - parcela * Decimal(parcelas - 1));
        grava.execSql();
    }
}

void st(db::Query& i, const QVariant& formato, const char* valorSt, const char* retido, const char* baseRetido) {
    poe(i, "FORMATO_ICMS_ST_RETIDO", formato);
    poe(i, "VALOR_ICMS_ST", QString::fromLatin1(valorSt));
    poe(i, "VALOR_ICMS_ST_RETIDO", QString::fromLatin1(retido));
    poe(i, "BASE_CALCULO_ICMS_ST_RETIDO", QString::fromLatin1(baseRetido));
    poe(i, "ALIQUOTA_ICMS_ST_RETIDO", QStringLiteral("17.5"));
}

TEST_F(ChecagemItemNotaEntradaAntiga, TheItemIsRefusedWhereItBreaksARuleAndStoredOtherwise) {
    const char* complemento =
        "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 1 WHERE CODIGO_CATEGORIA = 1101";
    const auto nada = [](Detalhe&, Item&, db::Query&) {};
    const auto diferido = [](const char* v) {
        return [v](Detalhe&, Item&, db::Query& i) { poe(i, "ICMS_DIFERIDO", QString::fromLatin1(v)); };
    };
    const auto estrangeiro = [](db::Query& cab) { cab.fieldByName("CODIGO_PAIS").setAsInteger(249); };
    const auto difal = [](db::Query& cab) { cab.fieldByName("FORMA_CALCULO_DIFAL").setAsString(QStringLiteral("D")); };
    const Caso casos[] = {
        {"the demo item as it stands", {}, {}, nada, ""},
        {"no stock quantity", {}, {}, [](Detalhe&, Item&, db::Query& i) { poe(i, "QUANTIDADE_UND", 0); }, kQuantidade},
        {"no stock quantity on a complement",
         {complemento},
         {},
         [](Detalhe&, Item&, db::Query& i) { poe(i, "QUANTIDADE_UND", 0); },
         ""},
        {"deferred 100", {}, {}, diferido("100"), ""},
        {"deferred 0", {}, {}, diferido("0"), ""},
        {"deferred 100.01", {}, {}, diferido("100.01"), kDiferidoMaior},
        {"deferred -0.01", {}, {}, diferido("-0.01"), kDiferidoMenor},
        {"deferred 100.01 from a foreign supplier", {}, estrangeiro, diferido("100.01"), ""},
        {"unknown CFOP from a foreign supplier",
         {},
         estrangeiro,
         [](Detalhe&, Item&, db::Query& i) { poe(i, "CODIGO_BASE_CREDITO", 999); },
         ""},
        {"a credit base the CFOP does not allow",
         {},
         {},
         [](Detalhe&, Item&, db::Query& i) { poe(i, "CODIGO_BASE_CREDITO", 999); },
         "Base de Crédito não permitido para o CFOP 1101! "},
        {"CIAP T, 47 instalments, original = base",
         {},
         {},
         [](Detalhe&, Item& item, db::Query& i) { ciap(item, i, 47, "1234.57"); },
         kCiapMaior},
        {"CIAP T, 47 instalments, original above base",
         {},
         {},
         [](Detalhe&, Item& item, db::Query& i) { ciap(item, i, 47, "1234.58"); },
         ""},
        {"CIAP T, 48 instalments, original = base",
         {},
         {},
         [](Detalhe&, Item& item, db::Query& i) { ciap(item, i, 48, "1234.57"); },
         ""},
        {"CIAP T without original value",
         {},
         {},
         [](Detalhe&, Item& item, db::Query& i) { ciap(item, i, 48, "0"); },
         "Por Favor Informe o Valor Original do CIAP!"},
        {"ST without credit, value without format",
         {},
         {},
         [](Detalhe&, Item&, db::Query& i) { st(i, QVariant(), "12.34", "0", "0"); },
         kFormato},
        {"ST without credit, format 1 without retained value",
         {},
         {},
         [](Detalhe&, Item&, db::Query& i) { st(i, 1, "12.34", "0", "0"); },
         kFormatoValor},
        {"ST without credit, format 2 without base",
         {},
         {},
         [](Detalhe&, Item&, db::Query& i) { st(i, 2, "12.34", "7.89", "0"); },
         kFormatoBase},
        {"ST without credit, format 1 with retained value",
         {},
         {},
         [](Detalhe&, Item&, db::Query& i) { st(i, 1, "12.34", "7.89", "0"); },
         ""},
        {"ST with credit and no base",
         {"UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET SUBSTITUICAO_TRIBUTARIA = 1 WHERE "
          "CODIGO_SITUACAO_TRIBUTARIA = '000'"},
         {},
         [](Detalhe&, Item&, db::Query& i) { poe(i, "BASE_CALCULO_ICMS_ST", 0); },
         "Informe Base Calculo ICMS ST "},
        {"ST refunded by the category",
         {"UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET RESSARCIMENTO_ST = 1 WHERE CODIGO_CATEGORIA = 1101"},
         {},
         [](Detalhe&, Item&, db::Query& i) { st(i, QVariant(), "12.34", "0", "0"); },
         ""},
        {"return by remittance without the note",
         {},
         {},
         [](Detalhe& d, Item&, db::Query& i) {
             d.vRealizaApontamentoRetornoNotaRemessa = 1;
             poe(i, "SEQUENCIAL_NOTA_SAIDA", QVariant());
         },
         kRemessa},
        {"double DIFAL base without the internal rate",
         {},
         difal,
         [](Detalhe&, Item&, db::Query& i) {
             poe(i, "DIFERENCIAL_ALIQUOTA", QStringLiteral("5.5"));
             poe(i, "ALIQUOTA_ICMS_INTERNO", QVariant());
         },
         kDifal},
        {"double DIFAL base with the internal rate",
         {},
         difal,
         [](Detalhe&, Item&, db::Query& i) {
             poe(i, "DIFERENCIAL_ALIQUOTA", QStringLiteral("5.5"));
             poe(i, "ALIQUOTA_ICMS_INTERNO", QStringLiteral("17.75"));
         },
         ""},
    };
    for (const Caso& c : casos) salva(c);
}

// The table both families run, through the item window's save: the
// category's switches and the case's columns, and the row as the checks
// leave it.
TEST_F(ChecagemItemNotaEntradaAntiga, TheSharedItemChecksTable) {
    for (const char* sql : kSituacoesChecagemItem) db.exec(QString::fromUtf8(sql));
    for (const CasoChecagemItemNota& k : CasosChecagemItemNota()) {
        const Caso c{k.nome,
                     {k.complemento ? "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 1 WHERE "
                                      "CODIGO_CATEGORIA = 1101"
                                    : "SELECT 1 FROM DUAL"},
                     [&k](db::Query& cab) { cab.fieldByName("CODIGO_PAIS").setAsInteger(k.pais); },
                     [&k](Detalhe& d, Item& item, db::Query& i) {
                         d.Estoque = k.estoque ? 1 : 0;
                         d.obriga_ordem_compra = 0;
                         d.contrato_despesa = 0;
                         // Taxed ICMS at 12 %: the situations' own checks pass.
                         poe(i, "ICMS", QStringLiteral("12"));
                         AplicaCasoChecagemItem(k, i);
                         // The asset's instalments add up to its CIAP base.
                         if (i.fieldByName("GERAR_CIAP_BEM").asInteger() == 1)
                             ciap(item, i, int(i.fieldByName("NUMERO_PARCELA_CIAP_BEM").asInteger()),
                                  qPrintable(i.fieldByName("VALOR_ORIGINAL_CIAP_BEM").asDecimal().toString()));
                         item.controle_patrimonial = k.operacaoBem ? 1 : 0;
                         item.vOperacaoControlePatrimonial = k.operacaoBem ? QLatin1Char(k.operacaoBem[0]) : QChar();
                     },
                     k.recusa};
        salva(c, [&k](db::Query& i) { EXPECT_EQ(DiferencasCasoChecagemItem(k, i), QStringList()) << k.nome; });
    }
}

// A refused CIAP clears the original value, so the clerk types it again; the
// row keeps what the checks before a refusal set: PIS and COFINS rates from
// the situation's check with one situation, the PIS base for COFINS, and no
// remittance note where the category records none.
TEST_F(ChecagemItemNotaEntradaAntiga, WhatTheChecksLeaveInTheRow) {
    const Caso refusado{
        "CIAP", {}, {}, [](Detalhe&, Item& item, db::Query& i) { ciap(item, i, 47, "1234.57"); }, kCiapMaior};
    salva(refusado, [](db::Query& i) {
        EXPECT_EQ(i.fieldByName("VALOR_ORIGINAL_CIAP_BEM").asDecimal(), core::Decimal());
        EXPECT_NE(i.state(), db::State::Browse);
    });
    const Caso guardado{"rates",
                        {},
                        [](db::Query& cab) { cab.fieldByName("FORMA_CALCULO_DIFAL").setAsString(QStringLiteral("D")); },
                        [](Detalhe&, Item&, db::Query& i) {
                            poe(i, "DIFERENCIAL_ALIQUOTA", QStringLiteral("5.5"));
                            poe(i, "ALIQUOTA_ICMS_INTERNO", QVariant());
                            poe(i, "ALIQUOTA_PERCENTUAL_PIS", QStringLiteral("1.65"));
                            poe(i, "ALIQUOTA_PERCENTUAL_COFINS", QStringLiteral("7.6"));
                            poe(i, "SEQUENCIAL_NOTA_SAIDA", 3101);
                            poe(i, "BASE_CALCULO_PIS", QStringLiteral("5081.37"));
                        },
                        kDifal};
    salva(guardado, [](db::Query& i) {
        // Situation 70 gives no credit: its check zeroes the typed rates, which the row then takes.
        EXPECT_EQ(i.fieldByName("ALIQUOTA_PERCENTUAL_PIS").asDecimal(), core::Decimal());
        EXPECT_EQ(i.fieldByName("ALIQUOTA_PIS").asDecimal(), core::Decimal());
        EXPECT_EQ(i.fieldByName("ALIQUOTA_COFINS").asDecimal(), core::Decimal());
        EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), QStringLiteral("70"));
        EXPECT_TRUE(i.fieldByName("SEQUENCIAL_NOTA_SAIDA").isNull());
        EXPECT_EQ(i.fieldByName("BASE_CALCULO_COFINS").asDecimal(), core::Decimal::parse(QStringLiteral("5081.37")));
    });
}

// A situation with credit: the typed PIS and COFINS rates become the item's
// credit rates, and those reach the table with the item (the current family
// stores them too).
TEST_F(ChecagemItemNotaEntradaAntiga, TheCreditRatesAreStoredWithTheItem) {
    const Caso credito{
        "credit rates",
        {"INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
         "CODIGO_TIPO_TRIBUTACAO) SELECT '50', 'Operação com direito a crédito', 'E', 1 FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
         "WHERE CODIGO_SITUACAO_PIS_COFINS = '50')",
         "UPDATE ZELTA_MAT.ITEM_ENTRADA SET SITUACAO_TRIBUTARIA_PIS = '50', ALIQUOTA_PIS = NULL, "
         "ALIQUOTA_COFINS = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"},
        {},
        [](Detalhe&, Item&, db::Query& i) {
            poe(i, "ALIQUOTA_PERCENTUAL_PIS", QStringLiteral("1.6537"));
            poe(i, "ALIQUOTA_PERCENTUAL_COFINS", QStringLiteral("7.6049"));
            poe(i, "VALOR_PIS_NFE", QStringLiteral("83.91"));
            poe(i, "VALOR_COFINS_NFE", QStringLiteral("386.44"));
        },
        ""};
    salva(credito, [](db::Query& i) {
        EXPECT_EQ(i.fieldByName("ALIQUOTA_PIS").asDecimal(), core::Decimal::parse(QStringLiteral("1.6537")));
        EXPECT_EQ(i.fieldByName("ALIQUOTA_COFINS").asDecimal(), core::Decimal::parse(QStringLiteral("7.6049")));
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ALIQUOTA_PIS, ALIQUOTA_COFINS FROM ZELTA_MAT.ITEM_ENTRADA "
                                            "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"))),
              QStringLiteral("1.6537|7.6049"));
}

} // namespace
} // namespace zelta::test
