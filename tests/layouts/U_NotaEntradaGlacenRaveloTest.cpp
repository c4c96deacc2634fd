#include "layouts/incoming/U_NotaEntradaGlacenRavelo.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "tests/layouts/LayoutFixture.h"

namespace zelta::test {
namespace {

using layouts::ImprimeNotaEntradaGlacenRavelo;

const QString kObs1 = QStringLiteral(
    "GTA 51-004417 SERIE E - ABATE SOB INSPECAO FEDERAL - ANIMAIS DESTINADOS AO ABATE IMEDIATO CONFORME ROMANEIO DE EMBARQUE");

// Invoice 9001 of company 4: a producer's farm, a carrier, two items, two
// instalments and a two-line observation.
class GlacenRavelo : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (4, 'UNIDADE RAVELO', 'MT')",
                 "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, ENDERECO, NUMERO, CIDADE, CEP, UF, FONE) "
                 "VALUES (4101, 'JOAO BATISTA MORAES', 4101, 'F', '482.913.576-09', '999', 'RUA A', '1', 'CUIABA', '78000-000', 'GO', '(65) 3223-4410')",
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE) VALUES (4101, 'JOAO', 4101)",
                 "INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, ID_CIDADE, DESCRICAO) VALUES (5102504, 'X', 'MT', 5102504, 'CACERES')",
                 "INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('78210-000', 5102504)",
                 "INSERT INTO ZELTA_VEN.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP, INSCRICAO_PRODUTOR) "
                 "VALUES (4101, 'FAZENDA SANTA LUZIA', '78210-000', '13.778.902-1')",
                 "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, RAZAO_SOCIAL, SEQUENCIAL_TRANSPORTADORA, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, CIDADE, UF, PLACA_VEICULO) "
                 "VALUES (4201, 'TRANSPORTES BOIADEIRO RAVELO LTDA', 4201, '52318467000188', '13.556.120-4', 'AV SAO LUIZ', '1500', 'CACERES', 'MT', 'QBR4F21')",
                 "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES (1101, 'COMPRA PARA INDUSTRIALIZACAO')",
                 "INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO) VALUES (41, 'COMPRA')",
                 "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (11, 'ALCATRA')",
                 "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (4301, 'BOI GORDO')",
                 "INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'TIT')",
                 "INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (2, 'DUP')",
             })
            db.exec(QString::fromUtf8(sql));
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, CODIGO_CLIENTE, "
                    "SEQUENCIAL_CATEGORIA_ENTRADA, ID_PROPRIEDADE_RURAL, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, "
                    "DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES) "
                    "VALUES (9001, 4, 4521, 4101, 41, 4101, 4201, 1101, DATE '2026-12-10', DATE '2026-12-11', 102265, 102415, 150, "
                    "'VOLUMES', 1200.5, 1100, :OBS)"),
                params({{QStringLiteral("OBS"), kObs1 + QStringLiteral("\r\nLOTE 7")}}));
        item(1, 11, 2.5, QStringLiteral("KG"), 10, 25, 12, QString(), 25, 3);
        item(2, 4301, 18, QStringLiteral("CB"), 5680, 102240, 0, QStringLiteral("LOTE 7 BOI GORDO"), 0, 0);
        parcela(1, QStringLiteral("4521-1"), QDate(2027, 1, 9), 1234.5);
        parcela(2, QStringLiteral("4521-2"), QDate(2027, 2, 8), 101180.5);
        // Another species is no instalment of the form.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, "
                               "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, VALOR) VALUES (99, 9001, 2, 'DUP-1', 5)"));
        impressora.PortaComunicacao = QStringLiteral("LPT2");
        servicos.ports[QStringLiteral("LPT2")] = QStringLiteral("file:/tmp/ravelo-test.prn");
    }

    void item(int seq, int material, double qtd, const QString& und, double unit, double total, double aliq,
              const QString& detalhes, double base, double icms) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                               "QUANTIDADE_UND, UNIDADE_ENTRADA, VALOR_UNITARIO_ITEM, VALOR_TOTAL, ALIQUOTA_ICMS, DETALHES, BASE_ICMS, VALOR_ICMS, VALOR_IPI) "
                               "VALUES (:S, 9001, :M, :Q, :U, :V, :T, :A, :D, :B, :I, 0)"),
                params({{QStringLiteral("S"), seq}, {QStringLiteral("M"), material}, {QStringLiteral("Q"), qtd},
                        {QStringLiteral("U"), und}, {QStringLiteral("V"), unit}, {QStringLiteral("T"), total},
                        {QStringLiteral("A"), aliq}, {QStringLiteral("D"), detalhes.isEmpty() ? QVariant() : QVariant(detalhes)},
                        {QStringLiteral("B"), base}, {QStringLiteral("I"), icms}}));
    }
    void parcela(int seq, const QString& numero, const QDate& vencimento, double valor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, "
                               "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) VALUES (:S, 9001, 1, :N, :D, :V)"),
                params({{QStringLiteral("S"), seq}, {QStringLiteral("N"), numero}, {QStringLiteral("D"), vencimento},
                        {QStringLiteral("V"), valor}}));
    }
    // Replaces the items with `n` plain ones.
    void itens(int n) {
        db.exec(QStringLiteral("DELETE ZELTA_MAT.ITEM_ENTRADA"));
        for (int i = 0; i < n; ++i)
            item(100 + i, 11, 1, QStringLiteral("KG"), 1, 1, 0, QStringLiteral("ITEM %1").arg(i, 2, 10, QChar(u'0')), 0, 0);
    }
    void observacao(const QString& texto) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET OBSERVACOES = :O"),
                params({{QStringLiteral("O"), texto.isEmpty() ? QVariant() : QVariant(texto)}}));
    }
    QString marca() {
        return db.value(QStringLiteral("SELECT USO_INTERNO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9001")).toString();
    }
    void imprime(double nota = 9001) { ImprimeNotaEntradaGlacenRavelo(nullptr, &impressora, nota); }

    print::RDprint impressora;
};

TEST_F(GlacenRavelo, PrintsTheInvoiceOnTheFormAndMarksIt) {
    imprime();
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("ravelo_nota.txt")));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 96);
    EXPECT_EQ(impressora.TamanhoQteColunas, 150);
    EXPECT_EQ(print::TamanhoLPP(impressora.TamanhoQteLPP), print::Oito);
    EXPECT_EQ(impressora.FonteTamanhoPadrao, print::S20cpp);
    ASSERT_EQ(servicos.raw.size(), 1u);
    EXPECT_EQ(servicos.raw[0].destination, QStringLiteral("file:/tmp/ravelo-test.prn"));
    EXPECT_EQ(marca(), QStringLiteral("I"));
}

TEST_F(GlacenRavelo, AnItemAreaThatOverflowsShowsTheMessageAndPrintsNothing) {
    struct Caso {
        int itens;
        int observacao; // characters
        bool imprime;
    } casos[] = {{20, 0, true}, {19, 100, true}, {20, 1, false}, {21, 0, false}, {18, 123, true}, {18, 245, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.itens << " items, observation of " << c.observacao);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL"));
        itens(c.itens);
        observacao(QString(c.observacao, u'O'));
        const size_t antes = servicos.raw.size();
        if (c.imprime) {
            imprime();
            EXPECT_EQ(servicos.raw.size(), antes + 1);
            EXPECT_EQ(marca(), QStringLiteral("I"));
            EXPECT_EQ(linha(impressora.documento(), 1, 22).mid(15, 7), QStringLiteral("ITEM 00"));
        } else {
            dialogs.expect(QStringLiteral("A nota possui mais itens que o permitido!")).type(ui::mtInformation).buttons(ui::mbOK);
            EXPECT_THROW(imprime(), Abort);
            dialogs.verify();
            EXPECT_EQ(servicos.raw.size(), antes);
            EXPECT_TRUE(marca().isEmpty());
            EXPECT_FALSE(impressora.aberto()) << "the aborted job was left open";
        }
    }
}

TEST_F(GlacenRavelo, InstalmentsFillTheFiveSlotsInOrder) {
    db.exec(QStringLiteral("DELETE ZELTA_FIN.TITULO_PAGAR"));
    imprime();
    for (int l : {17, 18, 19})
        EXPECT_TRUE(linha(impressora.documento(), 1, l).isEmpty()) << l;

    for (int i = 1; i <= 6; ++i)
        parcela(i, QStringLiteral("T%1").arg(i), QDate(2027, 1, i), i);
    imprime();
    const print::Document& d = impressora.documento();
    auto em = [&](int l, int c, int n) { return linha(d, 1, l).mid(c - 1, n); };
    EXPECT_EQ(em(17, 12, 2), QStringLiteral("T1"));
    EXPECT_EQ(em(17, 79, 2), QStringLiteral("T2"));
    EXPECT_EQ(em(18, 12, 2), QStringLiteral("T3"));
    EXPECT_EQ(em(18, 79, 2), QStringLiteral("T4"));
    EXPECT_EQ(em(19, 79, 2), QStringLiteral("T5"));
    EXPECT_EQ(em(19, 104, 10), QStringLiteral("05/01/2027"));
    EXPECT_EQ(em(19, 123, 10), QStringLiteral("      5,00"));
    EXPECT_EQ(linha(d, 1, 19).left(78).trimmed(), QString()) << "the left-hand block of line 19 stays empty";
    EXPECT_FALSE(linha(d, 1, 17).contains(QStringLiteral("T6")) || linha(d, 1, 18).contains(QStringLiteral("T6")) ||
                 linha(d, 1, 19).contains(QStringLiteral("T6")));
}

TEST_F(GlacenRavelo, ObservationsAreCutInPiecesOf122) {
    itens(1);
    struct Caso {
        int tamanho;
        int linhas;
    } casos[] = {{122, 1}, {123, 2}, {366, 3}, {400, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        QString texto;
        for (int i = 0; i < c.tamanho; ++i) texto += QChar(u'A' + i % 26);
        observacao(texto);
        imprime();
        const print::Document& d = impressora.documento();
        for (int k = 0; k < 4; ++k) {
            const QString esperado = texto.mid(k * 122, 122);
            EXPECT_EQ(linha(d, 1, 23 + k).mid(15), k < c.linhas ? esperado : QString()) << k;
        }
    }
}

TEST_F(GlacenRavelo, TheSetUpDialogShowsAtTheComponentsFirstPrintOnly) {
    imprime();
    imprime();
    EXPECT_EQ(servicos.setupCalls, 1);
    EXPECT_EQ(servicos.raw.size(), 2u);

    print::RDprint outra;
    ImprimeNotaEntradaGlacenRavelo(nullptr, &outra, 9001);
    EXPECT_EQ(servicos.setupCalls, 2);
}

TEST_F(GlacenRavelo, AnUnknownInvoicePrintsNothingAndLeavesTheComponentClean) {
    imprime(12345);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_FALSE(impressora.aberto());
    imprime();
    EXPECT_EQ(servicos.raw.size(), 1u);
}

TEST_F(GlacenRavelo, ThePrintMarkNeverCommitsTheCallersUncommittedWork) {
    db::Database* base = db::Database::find(QStringLiteral("Data_Base"));
    ASSERT_NE(base, nullptr);
    {
        db::Transaction doChamador(*base);
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (77, 'XYZ')"));
        imprime();
        EXPECT_EQ(marca(), QStringLiteral("I"));
    } // the caller gives up its work
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 77")).toInt(), 0);
}

TEST_F(GlacenRavelo, ZeroValuesLeaveTheirPlacesBlankInBothLists) {
    itens(0);
    item(1, 11, 0, QStringLiteral("KG"), -1, 0, 0, QStringLiteral("SEM VALOR"), 0, 0);
    observacao(QString());
    imprime();
    EXPECT_EQ(linha(impressora.documento(), 1, 22), QStringLiteral("        11     SEM VALOR                                                         KG"));
    EXPECT_EQ(linha(impressora.documento(), 1, 72), QStringLiteral("        11      SEM VALOR"));
}

TEST_F(GlacenRavelo, NoCarrierPrintsTheSameAndTheInvoicesPlate) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = NULL, PLACA_VEICULO = 'ABC1234'"));
    imprime();
    const QString l48 = linha(impressora.documento(), 1, 48);
    EXPECT_EQ(l48.mid(4, 7), QStringLiteral("O Mesmo"));
    EXPECT_EQ(l48.mid(88, 1), QStringLiteral("2"));
    EXPECT_EQ(l48.mid(91, 7), QStringLiteral("ABC1234"));
    EXPECT_EQ(l48.mid(119), QStringLiteral("..-"));
}

} // namespace
} // namespace zelta::test
