// The payment-mode window's slip entry as the clerk uses it: Enter in a
// slip's code fills the record by the bank's barcode layout, a typed line
// fills it on leaving, the slip-field grid mirrors the record and its edits
// go back into it when the mode is saved; the code-list banks want the
// supplier's bank first; the bills' typed-line blocks make the barcode; the
// clear buttons. The codes are demo/60_modalidades_codigo_barra.sql's, whose
// check digits follow the published FEBRABAN rules.
#include "frame/U_ZELTA.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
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

// Banco do Brasil's slip of R$ 1.234,57 (due-date factor 1327), as barcode and typed line.
const QString kBarraBB = QStringLiteral("00191132700001234570000002512345000000123417");
const QString kLinhaBB = QStringLiteral("00190000090251234500600001234178113270000123457");
// The farm's power bill (segment 8, R$ 158,73, due 15/07/2030) as its four typed-line blocks.
const QString kBlocosLuz[] = {QStringLiteral("888500000012"), QStringLiteral("587300012036"),
                              QStringLiteral("007151234563"), QStringLiteral("789012345675")};

class ModalidadeBoletoTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, {"56_bancos.sql", "59_modalidades_pagamento.sql", "60_modalidades_codigo_barra.sql"});
        // The demo's modes pay the whole title; R$ 1.234,58 more leaves room for one more slip.
        db.exec(
            QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET VALOR = 66639.71 WHERE SEQUENCIAL_TITULO_PAGAR = 13062"));
    }

    // A new mode of title 13062 on the tab of `banco` (Bradesco by its CNAB
    // 240 layout unless told otherwise), closed without saving.
    void novoModo(int banco, const std::function<void(Janela&, db::DataSet&)>& acao, bool cnab240 = true) {
        abre();
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick();
        posiciona(13062);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheet4));
            runner.expectForm<Janela>([&](Janela& j) {
                db::DataSet& m = *j.MainTable;
                m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(banco);
                j.leiaute_pagfor = cnab240 ? QStringLiteral("CNAB 240") : QStringLiteral("PAGFOR");
                j.MostraTabBanco();
                acao(j, m);
                if (j.isVisible()) {
                    m.cancel();
                    click(j, QStringLiteral("B_Sair"));
                }
            });
            d.SpeedButton1->click();
            if (d.MainTable->updatesPending() || RegistroAlterado(d.MainTable))
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    // A Bradesco slip of another bank with the layout type given.
    static void slipBradesco(Janela& j, db::DataSet& m, int tipo) {
        m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("31"));
        m.fieldByName("DESCRICAO_MODALIDADE").setAsString(QStringLiteral("Pagamento de Títulos de Outros Bancos"));
        m.fieldByName("BANCO_CREDITO").setAsString(QStringLiteral("BANCO DO BRASIL S.A."));
        m.fieldByName("ID_TIPO_CODBAR").setAsInteger(tipo);
        j.ControlaAbasPorBanco();
    }
    static void digita(Janela& j, const char* edit, const QString& texto) {
        j.Controle<QLineEdit>(QString::fromLatin1(edit))->setText(texto);
    }
    static void enter(Janela& j, const char* edit) {
        int key = Qt::Key_Return;
        ui::ControlEvents::of(j.Controle(QString::fromLatin1(edit)))->onKeyDown(key, Qt::NoModifier);
    }
    static void sai(Janela& j, const QString& edit) { ui::ControlEvents::of(j.Controle(edit))->onExit(); }
    static QString valores(db::DataSet& m, const char* colunas) {
        QStringList l;
        for (const QString& c : QString::fromLatin1(colunas).split(u' ')) l << m.fieldByName(c).asString();
        return l.join(u'|');
    }
    // The grid's rows as "description=value", in its order.
    static QStringList grade(Janela& j) {
        QStringList l;
        if (!j.Q_Grid.active()) return l;
        for (j.Q_Grid.first(); !j.Q_Grid.eof(); j.Q_Grid.next())
            l << j.Q_Grid.fieldByName("NOME_CAMPO").asString() + u'=' + j.Q_Grid.fieldByName("VALOR_CAMPO").asString();
        l.sort();
        return l;
    }
};

const char* const kColunasLeiaute =
    "CODIGO_BANCO MOEDA DIGITO_CODIGO_BARRA FATOR_VENCIMENTO VALOR_DOCUMENTO CAMPO_LIVRE";

// Barcode entry: leaving the edit tests the code and fills nothing; Enter
// fills every column of the layout and the grid shows them.
TEST_F(ModalidadeBoletoTest, EnterFillsTheRecordByTheBanksBarcodeLayout) {
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        slipBradesco(j, m, 5601);
        digita(j, "edtCodBarBradesco", kBarraBB);
        sai(j, QStringLiteral("edtCodBarBradesco"));
        EXPECT_EQ(valores(m, kColunasLeiaute), QStringLiteral("|||||"));
        // "!" is no code.
        digita(j, "edtCodBarBradesco", QStringLiteral("!"));
        enter(j, "edtCodBarBradesco");
        EXPECT_EQ(valores(m, kColunasLeiaute), QStringLiteral("|||||"));
        digita(j, "edtCodBarBradesco", kBarraBB);
        enter(j, "edtCodBarBradesco");
        EXPECT_EQ(valores(m, kColunasLeiaute), QStringLiteral("1|9|1|1327|1234,57|0000002512345000000123417"));
        EXPECT_EQ(m.fieldByName("VALOR_DOCUMENTO").asDecimal(), Decimal::parse(QStringLiteral("1234.57")));
        EXPECT_EQ(grade(j), (QStringList{QStringLiteral("CAMPO_LIVRE=0000002512345000000123417"),
                                         QStringLiteral("CODIGO_BANCO=1"), QStringLiteral("DIGITO_CODIGO_BARRA=1"),
                                         QStringLiteral("FATOR_VENCIMENTO=1327"), QStringLiteral("MOEDA=9"),
                                         QStringLiteral("VALOR_DOCUMENTO=1234,57")}));
        j.PageControl1->setActivePage(j.Controle<ui::TabSheet>(QStringLiteral("TabBradescoCNAB240")));
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_boleto_grade.png")));
    });
}

// Typed-line entry fills at once on leaving, by the layout's typed-line rows
// (the bank number column is a number: "001" is stored as 1).
TEST_F(ModalidadeBoletoTest, ATypedLineFillsTheRecordOnLeaving) {
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        slipBradesco(j, m, 5601);
        j.Controle<ui::DBRadioGroup>(QStringLiteral("rgTipoLayoutBradesco"))->setItemIndex(1);
        digita(j, "edtCodBarBradesco", kLinhaBB);
        sai(j, QStringLiteral("edtCodBarBradesco"));
        EXPECT_EQ(valores(m, "CODIGO_BANCO MOEDA FATOR_VENCIMENTO VALOR_DOCUMENTO CAMPO_LIVRE"),
                  QStringLiteral("1|9|1327|1234,57|"));
        // A wrong check digit of the second field: refused, nothing else changes.
        QString errada = kLinhaBB;
        errada[20] = errada[20] == u'0' ? u'1' : u'0';
        m.fieldByName("VALOR_DOCUMENTO").clear();
        dialogs.expect(QStringLiteral("Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!"))
            .type(ui::mtError);
        digita(j, "edtCodBarBradesco", errada);
        sai(j, QStringLiteral("edtCodBarBradesco"));
        EXPECT_TRUE(m.fieldByName("VALOR_DOCUMENTO").isNull());
    });
}

// A typed line whose value was mistyped keeps its field digits right; the
// barcode built from it fails the general digit, and the line fills nothing,
// whether the clerk leaves the edit or presses Enter.
TEST_F(ModalidadeBoletoTest, ATypedLineWithAMistypedValueFillsNothing) {
    const QString geral = QStringLiteral(
        "Atenção! Linha Digitável Incorreta!\nO dígito verificador geral (campo 4) não confere com o vencimento e o "
        "valor do campo 5. Confira o campo 4 e o campo 5 da linha digitável.");
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        slipBradesco(j, m, 5601);
        j.Controle<ui::DBRadioGroup>(QStringLiteral("rgTipoLayoutBradesco"))->setItemIndex(1);
        QString errada = kLinhaBB; // R$ 1.234,57 typed as R$ 1.234,67
        errada[45] = u'6';
        for (bool pelaTecla : {false, true}) {
            SCOPED_TRACE(pelaTecla ? "Enter" : "leaving");
            dialogs.expect(geral).type(ui::mtError);
            digita(j, "edtCodBarBradesco", errada);
            if (pelaTecla)
                enter(j, "edtCodBarBradesco");
            else
                sai(j, QStringLiteral("edtCodBarBradesco"));
            dialogs.verify();
            EXPECT_TRUE(m.fieldByName("VALOR_DOCUMENTO").isNull());
            EXPECT_EQ(valores(m, "CODIGO_BANCO FATOR_VENCIMENTO"), QStringLiteral("|"));
        }
    });
}

// A code shorter than the layout: the message names both lengths and no
// column changes; a layout of two pieces for one column joins them.
TEST_F(ModalidadeBoletoTest, ShortCodesAreRefusedAndPiecesOfOneColumnAreJoined) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, "
                       "DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (56304, 5603, 4, 'Carteira', "
                       "'CARTEIRA', 1, 1, 0)"));
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        slipBradesco(j, m, 5601);
        m.fieldByName("CAMPO_LIVRE").setAsString(QStringLiteral("ANTERIOR"));
        dialogs
            .expect(QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                                   "parametrização desse banco!\nExistem campos parametrizados que vão até a "
                                   "posição 44 e o código de barras informado possui apenas 40 posições."))
            .type(ui::mtError);
        digita(j, "edtCodBarBradesco", kBarraBB.left(40));
        enter(j, "edtCodBarBradesco");
        EXPECT_EQ(valores(m, kColunasLeiaute), QStringLiteral("|||||ANTERIOR"));
        // A layout naming a column the mode does not have: said so, nothing filled.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, "
                           "DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (56199, 5601, 9, 'Agência', "
                           "'AGENCIA_CEDENTE', 20, 4, 0)"));
        dialogs
            .expect(QStringLiteral("O leiaute do código de barras cita o campo AGENCIA_CEDENTE, que a modalidade "
                                   "não tem."))
            .type(ui::mtError);
        digita(j, "edtCodBarBradesco", kBarraBB);
        enter(j, "edtCodBarBradesco");
        EXPECT_EQ(valores(m, kColunasLeiaute), QStringLiteral("|||||ANTERIOR"));
        // Bradesco's portfolio type: pieces at 24-25 and 1 of the Bradesco slip go into CARTEIRA in order.
        slipBradesco(j, m, 5603);
        digita(j, "edtCodBarBradesco", QStringLiteral("23795134600000987651234090000012345670012340"));
        enter(j, "edtCodBarBradesco");
        EXPECT_EQ(valores(m, "CARTEIRA NOSSO_NUMERO VALOR_DOCUMENTO"), QStringLiteral("092|00000123456|987,65"));
    });
}

// The grid's edits go back into the record: the current row's when the grid
// moves, every row's when the mode is about to be posted.
TEST_F(ModalidadeBoletoTest, GridValuesGoBackIntoTheRecord) {
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        slipBradesco(j, m, 5601);
        digita(j, "edtCodBarBradesco", kBarraBB);
        enter(j, "edtCodBarBradesco");
        ASSERT_TRUE(j.Q_Grid.locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("CAMPO_LIVRE")));
        j.Q_Grid.edit();
        j.Q_Grid.fieldByName("VALOR_CAMPO").setAsString(QStringLiteral("0000002512345000000999999"));
        j.Q_Grid.post();
        j.Q_Grid.first();
        EXPECT_EQ(m.fieldByName("CAMPO_LIVRE").asString(), QStringLiteral("0000002512345000000999999"));
        // A value corrected and posted with the mode; thousands separators as the clerk types them.
        ASSERT_TRUE(j.Q_Grid.locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("VALOR_DOCUMENTO")));
        j.Q_Grid.edit();
        j.Q_Grid.fieldByName("VALOR_CAMPO").setAsString(QStringLiteral("1.234,58"));
        j.SetaValorCampoBoleto(true);
        EXPECT_EQ(m.fieldByName("VALOR_DOCUMENTO").asDecimal(), Decimal::parse(QStringLiteral("1234.58")));
        EXPECT_EQ(m.fieldByName("CAMPO_LIVRE").asString(), QStringLiteral("0000002512345000000999999"));
        EXPECT_EQ(j.Q_Grid.fieldByName("NOME_CAMPO").asString(), QStringLiteral("VALOR_DOCUMENTO"));
    });
}

// The save's checks read the slip as the grid holds it: a value the clerk
// corrected in the grid, still unposted there, is the one the slip-value
// check compares with the title's.
TEST_F(ModalidadeBoletoTest, TheSaveChecksTheSlipValueTheGridHolds) {
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        slipBradesco(j, m, 5601);
        digita(j, "edtCodBarBradesco", kBarraBB);
        enter(j, "edtCodBarBradesco");
        ASSERT_TRUE(j.Q_Grid.locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("VALOR_DOCUMENTO")));
        j.Q_Grid.edit();
        j.Q_Grid.fieldByName("VALOR_CAMPO").setAsString(QStringLiteral("66.639,71"));
        m.post();
        EXPECT_EQ(m.state(), db::State::Browse);
        EXPECT_EQ(m.fieldByName("VALOR_DOCUMENTO").asDecimal(), Decimal::parse(QStringLiteral("66639.71")));
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
    });
}

// A number column takes only a number from the grid.
TEST_F(ModalidadeBoletoTest, ANonNumberInANumberColumnOfTheGridIsRefused) {
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        slipBradesco(j, m, 5601);
        digita(j, "edtCodBarBradesco", kBarraBB);
        enter(j, "edtCodBarBradesco");
        ASSERT_TRUE(j.Q_Grid.locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("VALOR_DOCUMENTO")));
        j.Q_Grid.edit();
        j.Q_Grid.fieldByName("VALOR_CAMPO").setAsString(QStringLiteral("12x"));
        j.Q_Grid.post();
        dialogs.expect(QStringLiteral("O valor \"12x\" do campo Valor do Documento não é um número válido."))
            .type(ui::mtError);
        EXPECT_THROW(j.SetaValorCampoBoleto(true), Abort);
        EXPECT_EQ(m.fieldByName("VALOR_DOCUMENTO").asDecimal(), Decimal::parse(QStringLiteral("1234.57")));
    });
}

// The code-list banks want the supplier's bank before a slip's code.
TEST_F(ModalidadeBoletoTest, CodeListBanksAskForTheSuppliersBankFirst) {
    novoModo(41, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("30"));
        j.ControlaAbasPorBanco();
        m.fieldByName("CODIGO_BANCO_FORNECEDOR").clear();
        digita(j, "edtCodBarBanrisul", kBarraBB);
        dialogs.expect(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
        sai(j, QStringLiteral("edtCodBarBanrisul"));
        EXPECT_EQ(dialogs.pending(), 0);
        // With the bank the code passes.
        m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsInteger(1);
        sai(j, QStringLiteral("edtCodBarBanrisul"));
        // The clear button empties the code.
        j.Controle<QAbstractButton>(QStringLiteral("btnBanrisulCodBarraLimpa"))->click();
        EXPECT_TRUE(j.Controle<QLineEdit>(QStringLiteral("edtCodBarBanrisul"))->text().isEmpty());
    });
}

// A bill typed block by block: the fourth block makes the barcode, with its
// value and due date; a block before block 1 and a wrong digit are refused.
TEST_F(ModalidadeBoletoTest, TypedLineBlocksMakeTheBillsBarcode) {
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("11"));
        j.ControlaAbasPorBanco();
        j.Controle<ui::DBRadioGroup>(QStringLiteral("rgTipoLayoutBradescoCtaTriComCodigoBarra"))->setItemIndex(1);
        j.ControlaEdicaoCodigoBarraTributo(QStringLiteral("L"));
        auto bloco = [&](int n) { return QStringLiteral("dbeLinhaDigitavelBlocoBradesco%1").arg(n); };
        auto digitaBloco = [&](int n, const QString& t) {
            j.Controle<QLineEdit>(bloco(n))->setText(t);
            sai(j, bloco(n));
        };
        dialogs
            .expect(QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. "
                                   "Por favor verifique."))
            .type(ui::mtWarning);
        digitaBloco(2, kBlocosLuz[1]);
        QString errado = kBlocosLuz[0];
        errado[11] = errado[11] == u'2' ? u'3' : u'2';
        dialogs.expect(QStringLiteral("Atenção! Dígito Verificardo não confere!")).type(ui::mtError);
        digitaBloco(1, errado);
        for (int n = 1; n <= 4; ++n) digitaBloco(n, kBlocosLuz[n - 1]);
        EXPECT_EQ(valores(m, "CODIGO_BARRA_BOLETO LINHA_DIGITAVEL_BOLETO VALOR"),
                  QStringLiteral("88850000001587300012030071512345678901234567|"
                                 "888500000012587300012036007151234563789012345675|158,73"));
        EXPECT_EQ(m.fieldByName("DATA_VENCIMENTO_BOLETO").asDateTime().date(), QDate(2030, 7, 15));
    });
}

// Banrisul's clear button of the typed line empties the blocks and the line.
TEST_F(ModalidadeBoletoTest, ClearingTheTypedLineEmptiesItsBlocks) {
    novoModo(41, [&](Janela& j, db::DataSet& m) {
        m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("11"));
        j.ControlaAbasPorBanco();
        for (int n = 1; n <= 4; ++n)
            m.fieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(n)).setAsString(kBlocosLuz[n - 1]);
        m.fieldByName("LINHA_DIGITAVEL_BOLETO")
            .setAsString(kBlocosLuz[0] + kBlocosLuz[1] + kBlocosLuz[2] + kBlocosLuz[3]);
        j.Controle<QAbstractButton>(QStringLiteral("btnBanrisulCodBrrasLimpaLinhaDigitavel"))->click();
        EXPECT_EQ(valores(m, "LINHA_DIGITAVEL_BLOCO1 LINHA_DIGITAVEL_BLOCO4 LINHA_DIGITAVEL_BOLETO"),
                  QStringLiteral("||"));
    });
}

// Choosing the typed-line entry: the label says so and the grid shows the
// layout's typed-line fields. Bradesco's older layout uses its own edit and group.
TEST_F(ModalidadeBoletoTest, TheLayoutChoiceRebuildsTheGridAndTheOlderLayoutUsesItsOwnEdit) {
    novoModo(237, [&](Janela& j, db::DataSet& m) {
        slipBradesco(j, m, 5601);
        auto* g = j.Controle<ui::DBRadioGroup>(QStringLiteral("rgTipoLayoutBB"));
        m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(1);
        j.MostraTabBanco();
        g->findChildren<QAbstractButton*>().at(1)->click();
        EXPECT_EQ(j.Controle<QLabel>(QStringLiteral("lblCodBarBB"))->text(), QStringLiteral("Linha Digitável"));
        EXPECT_EQ(grade(j), (QStringList{QStringLiteral("CODIGO_BANCO= "), QStringLiteral("FATOR_VENCIMENTO= "),
                                         QStringLiteral("MOEDA= "), QStringLiteral("VALOR_DOCUMENTO= ")}));
    });
    novoModo(
        237,
        [&](Janela& j, db::DataSet& m) {
            slipBradesco(j, m, 5601);
            digita(j, "ed_Codigo_Barra", kBarraBB);
            enter(j, "ed_Codigo_Barra");
            EXPECT_EQ(valores(m, "FATOR_VENCIMENTO VALOR_DOCUMENTO"), QStringLiteral("1327|1234,57"));
        },
        false);
}

} // namespace
} // namespace zelta::test
