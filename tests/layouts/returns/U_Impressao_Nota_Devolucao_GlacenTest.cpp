#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// A return of the Corumbá plant with one product, a discount of its outgoing
// invoice, an observation and one referenced invoice.
class GlacenTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(801, 7, 5123);
        const int dcn = referencia(801, 7101);
        produto(1, QStringLiteral("PICANHA BOVINA RESFRIADA"));
        item(dcn, 1, 1, 3, 12.345, 38.9);
        desconto(7101, "PR", 2.5, 12.01);
        desconto(7101, "ES", 1, 99.99);
        observacoes(801, QStringLiteral("DEVOLUCAO POR AVARIA\r\nNO TRANSPORTE"));
        selecao({801});
    }
};

// Every field of the sheet at its row and column, worked out by hand from the
// return's rows: 12,345 kg at 38,90 is 480,22; the "ES" discount never prints.
TEST_F(GlacenTest, PrintsEachFieldAtItsPlace) {
    ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
    ASSERT_EQ(documento().pageCount(), 1);
    struct Celula {
        int linha, coluna;
        const char* texto;
    } celulas[] = {
        {4, 117, "005123"},
        {6, 116, "XX"},
        {12, 1, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE "},
        {12, 51, "1202"},
        {16, 1, "7301 - CASA DE CARNES BOM CORTE LTDA"},
        {16, 96, "11.222.333/0001-81"},
        {16, 140, "09/12/2026"},
        {19, 1, "RUA DAS PALMEIRAS 455"},
        {19, 83, "CENTRO"},
        {19, 112, "79002-100"},
        {19, 140, "10/12/2026"},
        {21, 1, "CAMPO GRANDE"},
        {21, 61, "(67) 3321-4455"},
        {21, 89, "MS"},
        {21, 96, "28.345.761-2"},
        {21, 140, "14:30:00"},
        {33, 1, "   1001   PICANHA BOVINA RESFRIADA"},
        {33, 60, "    003  02023  000     KG"},
        {33, 97, " 12,345"},
        {33, 113, "     38,90"},
        {33, 135, "    480,22   12,0"},
        {34, 11, "DESCONTO PROMOCIONAL.....:  2.50%"},
        {34, 135, "     12,01"},
        {36, 11, "DEVOLUCAO POR AVARIA NO TRANSPORTE"},
        {56, 19, "4.817,63"},
        {56, 50, "578,12"},
        {56, 85, "1.234,57"},
        {56, 115, "98,76"},
        {56, 145, "4.817,63"},
        {59, 19, "0,00"},
        {59, 54, "0,00"},
        {59, 85, "87,55"},
        {59, 115, "12,34"},
        {59, 145, "4.905,18"},
        {63, 2, "TRANSPORTADORA PANTANAL FRIO LTDA"},
        {63, 95, "1"},
        {63, 100, "HTR4B17"},
        {63, 126, "52.318.467/0001-88"},
        {65, 2, "AV DUQUE DE CAXIAS 2210"},
        {65, 90, "CAMPO GRANDE"},
        {65, 120, "MS"},
        {65, 126, "28.334.120-7"},
        {68, 11, "3"},
        {68, 20, "CAIXAS"},
        {68, 120, "1.012,400"},
        {68, 146, "  988,735"},
        {72, 2, "ENTRADA DEVOLUCAO REFERENTE A:"},
        {73, 2, "NOTA FISCAL Nro. 71234 EMITIDA EM: 23/11/2026"},
    };
    for (const Celula& c : celulas) {
        const QString esperado = QString::fromLatin1(c.texto);
        EXPECT_EQ(texto(1, c.linha, c.coluna, int(esperado.size())), esperado) << c.linha << ":" << c.coluna;
    }
    EXPECT_EQ(texto(1, 35, 1).trimmed(), QString()) << "one empty row before the observation";
    EXPECT_EQ(texto(1, 37, 1).trimmed(), QString()) << "the ES discount prints nowhere";
    EXPECT_EQ(impressora().TamanhoQteLinhas, 86);
    EXPECT_EQ(impressora().TamanhoQteColunas, 160);
    EXPECT_EQ(situacao(801), QStringLiteral("I"));
    EXPECT_EQ(numeroGravado(801).toInt(), 5123);
    EXPECT_EQ(sequenciaEmpresa(7), 5123);
}

// The current return's company picks the form for the whole selection;
// without an outgoing invoice it counts as 0 and the firm's form prints.
TEST_F(GlacenTest, DispatchesTheSelectionByTheCurrentReturnsCompany) {
    notaSaida(4101, 4, 41001);
    devolucao(802, 4, 6001);
    itens(referencia(802, 4101), 1);
    notaSaida(5101, 5, 51001);
    devolucao(803, 5, 7001);
    itens(referencia(803, 5101), 1);
    devolucao(804, 7, 5124);
    struct Caso {
        int corrente;
        bool repassa;
        int linhasPagina;
        int linhaXX, colunaXX;
    } casos[] = {{802, true, 96, 3, 100}, {803, true, 96, 2, 85}, {801, false, 86, 6, 116}, {804, false, 86, 6, 116}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.corrente);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I'"));
        selecao({801, 802});
        if (c.repassa)
            EXPECT_THROW(ImprimeNotaDevolucaoGlacen(&janela(c.corrente), &impressora()), Abort);
        else
            ImprimeNotaDevolucaoGlacen(&janela(c.corrente), &impressora());
        EXPECT_EQ(impressora().TamanhoQteLinhas, c.linhasPagina);
        ASSERT_EQ(documento().pageCount(), 2) << "every selected return, on one form";
        EXPECT_EQ(texto(1, c.linhaXX, c.colunaXX, 2), QStringLiteral("XX"));
        EXPECT_EQ(texto(2, c.linhaXX, c.colunaXX, 2), QStringLiteral("XX"));
    }
}

// The continuous dispatcher: 4 to Ravelo, any other company to Tavesso; a
// company it cannot read warns and nothing prints at all.
TEST_F(GlacenTest, ContinuousDispatcherSendsFourToRaveloAndTheRestToTavesso) {
    notaSaida(4101, 4, 41001);
    devolucao(802, 4, 6001);
    itens(referencia(802, 4101), 1);
    struct Caso {
        int corrente;
        int linhaXX, colunaXX;
    } casos[] = {{802, 3, 100}, {801, 2, 85}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.corrente);
        ImprimeNotaDevolucaoGlacenContinuo(&janela(c.corrente), &impressora());
        EXPECT_EQ(texto(1, c.linhaXX, c.colunaXX, 2), QStringLiteral("XX"));
    }

    servicos.setupCalls = 0;
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A'"));
    QObject semJanela;
    dialogs.expect(kNotaNaoEncontrada);
    ImprimeNotaDevolucaoGlacenContinuo(&semJanela, &impressora());
    EXPECT_EQ(servicos.setupCalls, 0) << "no job opened";
    EXPECT_EQ(situacao(801), QStringLiteral("A"));
}

// 20 lines fit; the 21st refuses the return before any of it is placed,
// while the forms before it go out written back.
TEST_F(GlacenTest, LineLimitRefusesBeforeTheFormAndSendsTheFormsBefore) {
    limpaItens();
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO"));
    observacoes(801, QString(141, u'O'));
    notaSaida(7102, 7, 71235);
    devolucao(805, 7, 5125);
    observacoes(805, QString(141, u'P'));
    const int dcn = referencia(805, 7102);
    for (int n : {19, 20}) {
        SCOPED_TRACE(n);
        limpaItens();
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL"));
        itens(dcn, n);
        selecao({801, 805});
        servicos.previewDocuments.clear();
        if (n == 19) {
            ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
            EXPECT_EQ(documento().pageCount(), 2);
            EXPECT_EQ(texto(2, 51, 11, 8), QStringLiteral("CORTE 19"));
            EXPECT_EQ(texto(2, 53, 11, 4), QStringLiteral("PPPP"));
            EXPECT_EQ(situacao(805), QStringLiteral("I"));
        } else {
            dialogs.expect(kMensagemCapacidade);
            EXPECT_THROW(ImprimeNotaDevolucaoGlacen(&janela(801), &impressora()), Abort);
            ASSERT_EQ(servicos.previewDocuments.size(), 1u) << "the first return's form goes out";
            EXPECT_EQ(servicos.previewDocuments.back().pageCount(), 1) << "and nothing of the second";
            EXPECT_EQ(situacao(805), QStringLiteral("A"));
            EXPECT_TRUE(numeroGravado(805).isNull());
        }
        EXPECT_EQ(situacao(801), QStringLiteral("I"));
        dialogs.verify();
    }
}

// A reprint of a return in "I" or "C" writes nothing; a first print never
// lowers the company's sequence.
TEST_F(GlacenTest, ReprintsWriteNothingAndTheSequenceNeverGoesBack) {
    for (const char* s : {"I", "C"}) {
        SCOPED_TRACE(s);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = :S"),
                params({{QStringLiteral("S"), QString::fromLatin1(s)}}));
        ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
        EXPECT_EQ(texto(1, 4, 117, 6), QStringLiteral("005123"));
        EXPECT_EQ(situacao(801), QString::fromLatin1(s));
        EXPECT_TRUE(numeroGravado(801).isNull());
        EXPECT_EQ(sequenciaEmpresa(7), 5000);
    }
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A'"));
    sequencia(7, 6200);
    ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
    EXPECT_EQ(numeroGravado(801).toInt(), 5123);
    EXPECT_EQ(sequenciaEmpresa(7), 6200);
}

// The chosen rural property replaces the customer's address, its text bound
// (a quote prints as written) and each value it lacks printing "0".
TEST_F(GlacenTest, RuralPropertyAddressIsBoundNotSpliced) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CIDADE (ID_CIDADE, CODIGO_CIDADE, DESCRICAO, UF) VALUES (9001, "
                           "9001, 'RIO BRILHANTE', 'MS')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79130-000', 9001)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO, "
                           "BAIRRO, CEP, INSCRICAO_PRODUTOR) VALUES (61, 'FAZENDA OLHO D''AGUA', "
                           "'ESTRADA D''AGUA KM 12'', OR 1=1 --', NULL, '79130-000', '28.771.002-5')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO) VALUES (62, "
                           "'SITIO SEM CADASTRO')"));
    janela().Atualiza();
    struct Caso {
        double propriedade;
        const char *endereco, *bairro, *cep, *cidade, *uf, *inscricao;
    } casos[] = {
        {61, "ESTRADA D'AGUA KM 12', OR 1=1 --", "0", "79130-000", "RIO BRILHANTE", "MS", "28.771.002-5"},
        {62, "0", "0", "0", "0", "0", "0"},
        {0, "RUA DAS PALMEIRAS 455", "CENTRO", "79002-100", "CAMPO GRANDE", "MS", "28.345.761-2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.propriedade);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I'"));
        ASSERT_TRUE(janela(801).SelecionaPropriedade(c.propriedade));
        ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
        EXPECT_EQ(texto(1, 19, 1, 82).trimmed(), QString::fromUtf8(c.endereco));
        EXPECT_EQ(texto(1, 19, 83, 29).trimmed(), QString::fromLatin1(c.bairro));
        EXPECT_EQ(texto(1, 19, 112, 28).trimmed(), QString::fromLatin1(c.cep));
        EXPECT_EQ(texto(1, 21, 1, 60).trimmed(), QString::fromLatin1(c.cidade));
        EXPECT_EQ(texto(1, 21, 89, 7).trimmed(), QString::fromLatin1(c.uf));
        EXPECT_EQ(texto(1, 21, 96, 44).trimmed(), QString::fromLatin1(c.inscricao));
    }
}

// A foreign customer prints no registration, postal code or state, and a tax
// id of the mask's punctuation alone.
TEST_F(GlacenTest, ForeignCustomerPrintsTheMaskAlone) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 7302"));
    ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
    EXPECT_EQ(texto(1, 16, 96, 44).trimmed(), QStringLiteral("../-"));
    EXPECT_EQ(texto(1, 19, 112, 28).trimmed(), QString());
    EXPECT_EQ(texto(1, 21, 89, 50).trimmed(), QString());
    EXPECT_EQ(texto(1, 19, 1, 20).trimmed(), QStringLiteral("NATHAN ROAD 88"));
}

// Of seven referenced invoices the first six are listed; none leaves the area empty.
TEST_F(GlacenTest, ListsAtMostSixReferencedInvoices) {
    for (int i = 2; i <= 7; ++i) {
        notaSaida(7100 + i, 7, 71230 + i, QDate(2026, 11, i));
        referencia(801, 7100 + i);
    }
    ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
    EXPECT_EQ(texto(1, 73, 2).trimmed(), QStringLiteral("NOTA FISCAL Nro. 71234 EMITIDA EM: 23/11/2026"));
    EXPECT_EQ(texto(1, 78, 2).trimmed(), QStringLiteral("NOTA FISCAL Nro. 71236 EMITIDA EM: 06/11/2026"));
    EXPECT_EQ(texto(1, 79, 1).trimmed(), QString());

    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA"));
    ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
    for (int l = 72; l <= 78; ++l) EXPECT_EQ(texto(1, l, 1).trimmed(), QString()) << l;
}

// An empty selection sets up, opens and closes the job and prints nothing;
// two returns print two forms.
TEST_F(GlacenTest, EmptySelectionAndTwoReturns) {
    selecao({});
    servicos.setupCalls = 0;
    ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
    EXPECT_EQ(servicos.setupCalls, 1);
    EXPECT_EQ(documento().page(0).grid().lastUsedLine(), 0);

    devolucao(806, 7, 5130);
    itens(referencia(806, 7101), 2);
    selecao({801, 806});
    ImprimeNotaDevolucaoGlacen(&janela(801), &impressora());
    EXPECT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(sequenciaEmpresa(7), 5130);
}

// A refused set-up ends the run with nothing written, whatever the window's
// cancel event does.
TEST_F(GlacenTest, RefusedSetUpWritesNothing) {
    servicos.setupAnswer = false;
    impressora().OnCancel = nullptr;
    EXPECT_THROW(ImprimeNotaDevolucaoGlacen(&janela(801), &impressora()), Abort);
    EXPECT_EQ(situacao(801), QStringLiteral("A"));
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
}

} // namespace
} // namespace zelta::test
