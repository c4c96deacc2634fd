// The banks' pre-printed slip forms: every text where each form's position
// table puts it, over the rows of the billed-invoice window's own slip query;
// the titles' bank numbers, given only with a confirmed print; the fee, the
// invoice numbers and the Ombrel interest by their rules.
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/RDprint.h"
#include "receivables/U_ImpressaoBoletoMatricial.h"
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using Layout = void (*)(db::Query&, print::RDprint&);

class BoletoMatricial : public BibliotecaReceber {
protected:
    BoletoMatricial() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit BoletoMatricial(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : BibliotecaReceber(std::move(sessao)) {}

    void SetUp() override {
        BibliotecaReceber::SetUp();
        escopo = std::make_unique<print::ScopedPrintServices>(servicos);
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (9206, 'Frigorífico "
                 "Pantanal Ltda', '12.345.678/0001-95')",
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CGC, ENDERECO, BAIRRO, CEP, "
                 "CIDADE, UF, ENDERECO_COBRANCA, BAIRRO_COBRANCA, CEP_COBRANCA, CIDADE_COBRANCA, UF_COBRANCA, "
                 "UTILIZA_MORA_DIARIA) VALUES (9206001, 'Supermercado Noroeste', 'Supermercado Noroeste Ltda', "
                 "'41827365000171', 'Av. Paraná, 3120', 'Zona III', '87501-000', 'UMUARAMA', 'PR', "
                 "'Rua Marcílio Dias, 88', 'Centro', '87501-210', 'UMUARAMA', 'PR', 0)",
                 "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, VALOR_MINIMO, "
                 "TAXA_ADICIONAL, PERCENTUAL_MORA_DIARIA) VALUES (9206, 'Cobrança simples', 'CO', 500, 3.75, 0.1)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_CLIENTE, DATA_EMISSAO) "
                 "VALUES (9206001, 4403, 9206001, DATE '2026-03-05')",
             })
            db.exec(QString::fromUtf8(sql));
        titulo(9206001, "4403-1", "2026-04-04", "1234.57", "2", "1.37");
        titulo(9206002, "4403-2", "2026-05-04", "412.38", "0", "0.46");
        titulo(9206003, "4403-3", "2026-06-03", "2087.19", "0", "2.30");
    }
    void TearDown() override {
        escopo.reset();
        BibliotecaReceber::TearDown();
    }
    void titulo(int chave, const char* numero, const char* vencimento, const char* valor, const char* desconto,
                const char* mora) {
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
            "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, DESCONTO, DATA_DESCONTO, "
            "MORA_DIARIA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, ORIGEM, SITUACAO) VALUES (:C, 9206, :N, 9206001, 77, "
            "DATE '2026-03-05', TO_DATE(:V, 'YYYY-MM-DD'), :VALOR, :D, DATE '2026-03-25', :M, 9206, 237, 'F', 'G')",
            params({{QStringLiteral("C"), chave},
                    {QStringLiteral("N"), QString::fromLatin1(numero)},
                    {QStringLiteral("V"), QString::fromLatin1(vencimento)},
                    {QStringLiteral("VALOR"), core::Decimal::parse(QString::fromLatin1(valor)).toVariant()},
                    {QStringLiteral("D"), core::Decimal::parse(QString::fromLatin1(desconto)).toVariant()},
                    {QStringLiteral("M"), core::Decimal::parse(QString::fromLatin1(mora)).toVariant()}}));
        db.exec(
            "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
            "SEQUENCIAL_NOTA_SAIDA) VALUES (:C, 9206001)",
            params({{QStringLiteral("C"), chave}}));
    }
    // The billed-invoice window's slip query on the invoice, as the window prepares it.
    void prepara(db::Query& q) {
        q.sql().setText(SqlImpressaoBoletoMatricial());
        q.sql().add(QStringLiteral("and nota_saida.sequencial_nota_saida in (9206001) "));
        q.sql().add(QStringLiteral(" order by titulo_receber.numero_titulo "));
        q.paramByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO")).setValue(1000);
        q.paramByName(QStringLiteral("BANCO")).setValue(0);
        q.paramByName(QStringLiteral("DATA_BASE")).setValue(QVariant());
    }
    // The job the layout sent to the printer: its pages (none when nothing went).
    const print::Document* imprime(Layout layout) {
        db::Query q(DataBaseName());
        prepara(q);
        impressora = std::make_unique<print::RDprint>();
        const size_t antes = servicos.raw.size();
        layout(q, *impressora);
        return servicos.raw.size() > antes ? &impressora->documento() : nullptr;
    }
    QString numeros() {
        return render(
            db.rows("SELECT NUMERO_TITULO_BANCO, SITUACAO FROM ZELTA_FIN.TITULO_RECEBER WHERE "
                    "SEQUENCIAL_TITULO_RECEBER BETWEEN 9206001 AND 9206003 ORDER BY 1"));
    }
    static QString pasta() {
        const QString p = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(p);
        return p;
    }

    print::printtest::RecordingServices servicos;
    std::unique_ptr<print::ScopedPrintServices> escopo;
    std::unique_ptr<print::RDprint> impressora;
};

struct Texto {
    int linha, coluna;
    const char* texto;
};

struct Membro {
    const char* nome;
    Layout layout;
    int linhas;
    print::TamanhoLPP lpp;
    std::vector<Texto> textos; // the first title's slip
};

// Each form's table, the first title's values written out: issued 05/03/2026,
// due 04/04/2026, 1.234,57 with a 2 % discount (24,69) until 25/03/2026,
// 1,37 a day, the species' rate 0,1 % a day (Ombrel: 1,23), bank number 1.000.
const Membro kMembros[] = {
    {"banco_do_brasil",
     &boletos::ImprimirBoletosNotaSaidaBancoDoBrasil,
     24,
     print::Seis,
     {{2, 67, "04/04/2026"},
      {5, 2, "05/03/2026"},
      {5, 14, "4403-1"},
      {5, 38, "DM"},
      {5, 47, "N"},
      {5, 51, "05/03/2026"},
      {6, 73, "1.234,57"},
      {8, 2, "1.000"},
      {9, 2, "Permanencia por dia: R$ 1,37"},
      {10, 2, "Apos o vencimento pagar somente no Banco do Brasil."},
      {11, 2, "CNPJ cedente : 12.345.678/0001-95"},
      {12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
      {15, 6, "Supermercado Noroeste Ltda, 41.827.365/0001-71"},
      {16, 6, "Rua Marcílio Dias, 88 - Centro"},
      {17, 6, "87501-210 - UMUARAMA"},
      {17, 71, "9206001/77"}}},
    {"bradesco",
     &boletos::ImprimirBoletosNotaSaidaBradesco,
     24,
     print::Seis,
     {{1, 68, "04/04/2026"},
      {2, 1, "UMUARAMA"},
      {5, 1, "05/03/2026"},
      {5, 13, "4403-1"},
      {5, 43, "05/03/2026"},
      {6, 70, "1.234,57"},
      {8, 1, "R$ 24,69"},
      {8, 23, "25/03/2026"},
      {8, 35, "R$ 1,37"},
      {10, 1, "1.000"},
      {11, 1, "CNPJ cedente: 12.345.678/0001-95"},
      {12, 1, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
      {15, 5, "Supermercado Noroeste Ltda - 41.827.365/0001-71"},
      {16, 5, "Rua Marcílio Dias, 88 - Centro"},
      {17, 5, "87501-210 - UMUARAMA - PR"},
      {17, 68, "9206001/77"}}},
    {"credinosp",
     &boletos::ImprimirBoletosNotaSaidaCredinosp,
     32,
     print::Oito,
     {{3, 62, "04/04/2026"},
      {7, 1, "05/03/2026"},
      {7, 13, "4403-1"},
      {7, 44, "05/03/2026"},
      {9, 62, "1.234,57"},
      {12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"},
      {13, 1, "DE 5% AO MES"},
      {21, 3, "Supermercado Noroeste Ltda - 41.827.365/0001-71"},
      {22, 3, "Rua Marcílio Dias, 88 - Centro"},
      {23, 3, "87501-210 - UMUARAMA - PR"}}},
    {"real",
     &boletos::ImprimirBoletosNotaSaidaReal,
     24,
     print::Seis,
     {{2, 1, "UMUARAMA"},
      {2, 68, "04/04/2026"},
      {6, 1, "05/03/2026"},
      {6, 13, "4403-1"},
      {6, 47, "05/03/2026"},
      {7, 70, "1.234,57"},
      {9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"},
      {10, 1, "AO MES"},
      {15, 5, "Supermercado Noroeste Ltda - 41.827.365/0001-71"},
      {16, 5, "Rua Marcílio Dias, 88 - Centro"},
      {17, 5, "87501-210 - UMUARAMA - PR"}}},
    {"ombrel",
     &boletos::ImprimirBoletoOmbrel,
     66, // the component as it stands
     print::Seis,
     {{2, 2, "UMUARAMA"},
      {2, 62, "04/04/2026"},
      {6, 2, "05/03/2026"},
      {6, 14, "4403-1"},
      {6, 30, "DUPL."},
      {6, 39, "N"},
      {7, 64, "1.234,57"},
      {9, 36, "R$ 1,23"},
      {11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"},
      {12, 2, "NAO EFETUAR DEPOSITOS"},
      {16, 9, "Supermercado Noroeste Ltda, 41.827.365/0001-71"},
      {17, 9, "Rua Marcílio Dias, 88 - Centro"},
      {18, 9, "87501-210 - UMUARAMA"}}},
};

} // namespace

// Every text of the first slip on its line and column, nothing else on the
// page; three titles make three pages, numbered 1000 to 1002 in the query's
// order and marked printed; each form's first page is kept as a picture.
TEST_F(BoletoMatricial, EachFormPutsEveryTextWhereItsTableSays) {
    for (const Membro& m : kMembros) {
        SCOPED_TRACE(m.nome);
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, SITUACAO = 'G' WHERE "
            "SEQUENCIAL_TITULO_RECEBER BETWEEN 9206001 AND 9206003");
        const print::Document* doc = imprime(m.layout);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->pageCount(), 3);
        const print::CharGrid& g = doc->page(0).grid();
        EXPECT_EQ(g.lines(), m.linhas);
        EXPECT_EQ(g.pitch(), m.linhas == 66 ? print::S10cpp : print::S12cpp);
        EXPECT_EQ(g.spacing(1), m.lpp);
        QStringList esperado(g.lines(), QString());
        for (const Texto& t : m.textos) {
            const QString texto = QString::fromUtf8(t.texto);
            QString& linha = esperado[t.linha - 1];
            if (linha.size() < t.coluna - 1 + texto.size()) linha = linha.leftJustified(t.coluna - 1 + texto.size());
            linha.replace(t.coluna - 1, texto.size(), texto);
        }
        for (int l = 1; l <= g.lines(); ++l) EXPECT_EQ(g.lineText(l), esperado[l - 1]) << "linha " << l;
        EXPECT_EQ(numeros(), QStringLiteral("1000|I;1001|I;1002|I"));
        // The second and third titles on their own pages.
        EXPECT_TRUE(doc->page(1).grid().text().join(u'\n').contains(QStringLiteral("4403-2")));
        EXPECT_TRUE(doc->page(2).grid().text().join(u'\n').contains(QStringLiteral("4403-3")));
        EXPECT_TRUE(print::PageRenderer::toImage(doc->page(0), 60)
                        .save(pasta() + QStringLiteral("/boleto_matricial_%1.png").arg(QString::fromLatin1(m.nome))));
    }
}
} // namespace zelta::test

namespace zelta::test {

// A refused print dialog prints nothing and numbers nothing: the titles keep
// no bank number they never got on paper.
TEST_F(BoletoMatricial, ARefusedPrintDialogNumbersNoTitle) {
    servicos.setupAnswer = false;
    for (const Membro& m : kMembros) {
        SCOPED_TRACE(m.nome);
        EXPECT_EQ(imprime(m.layout), nullptr);
        EXPECT_EQ(numeros(), QStringLiteral("NULL|G;NULL|G;NULL|G"));
    }
    EXPECT_EQ(servicos.setupCalls, int(std::size(kMembros)));
}

// Two clerks on one database file: while the first confirms the print
// dialog, the other numbers the second title on a slip of its own or settles
// the third. Nothing is printed and no title is numbered: the other clerk's
// number and settlement stay.
class BoletoMatricialDuasEstacoes : private ArquivoCompartilhado, public BoletoMatricial {
protected:
    BoletoMatricialDuasEstacoes() : BoletoMatricial(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FINANCEIRO2"), 102);
};

TEST_F(BoletoMatricialDuasEstacoes, ATitleNumberedOrSettledDuringThePrintDialogStopsTheRun) {
    const struct {
        const char* nome;
        const char* outro; // what the other clerk commits while the dialog is up
        const char* titulo;
        const char* depois; // NUMERO_TITULO_BANCO|SITUACAO|settled of each title afterwards
    } casos[] = {
        {"numerado", "UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '777', SITUACAO = 'I' "
                     "WHERE SEQUENCIAL_TITULO_RECEBER = 9206002",
         "4403-2", "NULL|G|0;777|I|0;NULL|G|0"},
        {"baixado", "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = DATE '2026-03-20' "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 9206003",
         "4403-3", "NULL|G|0;NULL|G|0;NULL|G|1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, SITUACAO = 'G', DATA_BAIXA = NULL");
        servicos.duringSetup = [&] { outro->execute(QString::fromUtf8(c.outro)); };
        try {
            imprime(&boletos::ImprimirBoletosNotaSaidaBradesco);
            ADD_FAILURE() << "the slips went out";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O título %1 foi baixado ou numerado em outro boleto por outro "
                                                  "usuário enquanto a impressão era confirmada. Nenhum boleto foi "
                                                  "impresso.")
                                       .arg(QString::fromLatin1(c.titulo)));
        }
        EXPECT_TRUE(servicos.raw.empty());
        EXPECT_FALSE(impressora->aberto());
        EXPECT_EQ(render(db.rows("SELECT NUMERO_TITULO_BANCO, SITUACAO, NVL2(DATA_BAIXA, 1, 0) FROM "
                                 "ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9206001 AND "
                                 "9206003 ORDER BY SEQUENCIAL_TITULO_RECEBER")),
                  QString::fromLatin1(c.depois));
        EXPECT_FALSE(db.connection().inTransaction());
    }
}

// A slip query without a column the forms read is refused before anything
// prints or any title is numbered.
TEST_F(BoletoMatricial, AQueryWithoutAColumnTheFormsReadIsRefused) {
    db::Query q(DataBaseName());
    q.sql().setText(
        QStringLiteral("SELECT 1000 NUMERO_PRIMEIRO_BOLETO, SEQUENCIAL_TITULO_RECEBER, DATA_EMISSAO, "
                       "DATA_VENCIMENTO, NUMERO_TITULO, VALOR FROM ZELTA_FIN.TITULO_RECEBER"));
    print::RDprint impressora;
    EXPECT_ANY_THROW(boletos::ImprimirBoletosNotaSaidaBradesco(q, impressora));
    EXPECT_FALSE(impressora.aberto());
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_EQ(numeros(), QStringLiteral("NULL|G;NULL|G;NULL|G"));
}

// Bradesco prints the additional fee only on the slip of a title below the
// species' minimum slip value (the second title, 412,38 under 500,00).
TEST_F(BoletoMatricial, BradescoChargesTheFeeOnlyBelowTheMinimumSlipValue) {
    const print::Document* doc = imprime(&boletos::ImprimirBoletosNotaSaidaBradesco);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->pageCount(), 3);
    const QString taxa = QStringLiteral("Taxa Adicional: 3,75");
    for (int p = 0; p < 3; ++p) EXPECT_EQ(doc->page(p).grid().lineText(13), p == 1 ? taxa : QString()) << p;
    EXPECT_EQ(doc->page(1).grid().lineText(10), QStringLiteral("1.001"));
    EXPECT_EQ(doc->page(2).grid().lineText(10), QStringLiteral("1.002"));
}

// Credinosp and Real print the title's invoice numbers only in a cooperative's
// installation and only when the title has some; a long list is cut after
// 166 characters, 55 on the first line and 111 on the second.
TEST_F(BoletoMatricial, InvoiceNumbersOnlyForACooperativeAndCutAfter166Characters) {
    QStringList notas;
    for (int i = 0; i < 30; ++i) {
        notas << QString::number(118342 + 7 * i);
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
            "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (:I, 9206001, :N)",
            params({{QStringLiteral("I"), 9206100 + i}, {QStringLiteral("N"), notas.last()}}));
    }
    const QString todas = QStringLiteral("Nota Fiscal: ") + notas.join(u'/');
    ASSERT_GT(todas.size(), 166);
    db.exec("DELETE FROM ZELTA.CONFIG_ZELTA");
    db.exec("INSERT INTO ZELTA.CONFIG_ZELTA (CODIGO_COOPERATIVA) VALUES (0)");
    const struct {
        const char* nome;
        Layout layout;
        int linha;
    } membros[] = {{"credinosp", &boletos::ImprimirBoletosNotaSaidaCredinosp, 15},
                   {"real", &boletos::ImprimirBoletosNotaSaidaReal, 12}};
    for (const auto& m : membros) {
        SCOPED_TRACE(m.nome);
        for (int cooperativa : {0, 4107}) {
            db.exec("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_COOPERATIVA = :C",
                    params({{QStringLiteral("C"), cooperativa}}));
            const print::Document* doc = imprime(m.layout);
            ASSERT_NE(doc, nullptr);
            const print::CharGrid& primeira = doc->page(0).grid();
            EXPECT_EQ(primeira.lineText(m.linha), cooperativa ? todas.left(55) : QString()) << cooperativa;
            EXPECT_EQ(primeira.lineText(m.linha + 1), cooperativa ? todas.mid(55, 111) : QString()) << cooperativa;
            // The second title has no invoice numbers.
            EXPECT_EQ(doc->page(1).grid().lineText(m.linha), QString()) << cooperativa;
            EXPECT_EQ(doc->page(1).grid().lineText(m.linha + 1), QString()) << cooperativa;
        }
    }
    EXPECT_EQ(boletos::NotasDoTitulo(9206002), QString());
}

// The Ombrel daily interest is the title's value times the rate, to the cent.
TEST(BoletoMatricialCampos, OmbrelDailyInterestIsValueTimesRate) {
    const struct {
        const char* valor;
        const char* taxa;
        const char* juros;
    } casos[] = {{"1000.00", "0.001", "R$ 1,00"}, {"1234.57", "0.001", "R$ 1,23"}, {"98765.43", "0.00033", "R$ 32,59"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const QVariantHash linha{
            {QStringLiteral("VALOR"), core::Decimal::parse(QString::fromLatin1(c.valor)).toVariant()},
            {QStringLiteral("MORA"), core::Decimal::parse(QString::fromLatin1(c.taxa)).toVariant()}};
        EXPECT_EQ(
            boletos::CamposBoletoMatricial(linha, 1, QString()).value(QStringLiteral("JUROS_DIA_MOEDA")).toString(),
            QString::fromLatin1(c.juros));
    }
}

} // namespace zelta::test
