// The earlier incoming note's link to an expense contract's title: the
// contract named only while something of it is pending, its title found by
// number among the open ones, and the refusals without supplier, without
// contract or with a title due before the entry date.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class ContratoNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (31, 'LOCAÇÃO')",
                 "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) "
                 "VALUES (7101, 'LOCAÇÃO DO SILO DE SAL', 31, 11101)",
                 "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) "
                 "VALUES (7102, 'FRETE 2025 QUITADO', 31, 11101)",
                 // Two open instalments of the lease; the settled one of the old contract.
                 "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, "
                 "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, ID_CONTRATO) VALUES (93101, 11, 11101, 'CT7101/1', "
                 "TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) + 5, 1318.42, 'T', 7101)",
                 "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, "
                 "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, ID_CONTRATO) VALUES (93102, 11, 11101, 'CT7101/2', "
                 "TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) + 35, 1318.43, 'T', 7101)",
                 "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, "
                 "DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA, VALOR, ORIGEM, ID_CONTRATO) VALUES (93103, 11, 11101, "
                 "'CT7102/1', TRUNC(SYSDATE) - 90, TRUNC(SYSDATE) - 60, TRUNC(SYSDATE) - 60, 944.10, 'T', 7102)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    static void poe(Detalhe& d, const char* campo, const QVariant& valor) {
        db::Query& n = d.Cabecalho();
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName(campo).setValue(valor);
    }
    static QString texto(Detalhe& d, const char* campo) { return d.Cabecalho().fieldByName(campo).asString(); }
};

TEST_F(ContratoNotaEntradaAntiga, TheContractAndItsTitleComeFromWhatIsStillPending) {
    altera(300001, [&](Detalhe& d) {
        // A contract with something pending is named; a settled one keeps only the typed id.
        for (const auto& [contrato, nome] : {std::pair{7101, "LOCAÇÃO DO SILO DE SAL"}, std::pair{7102, ""}}) {
            poe(d, "ID_CONTRATO", contrato);
            d.edtContratoExit(d.edtContrato);
            EXPECT_EQ(texto(d, "DESCRICAO_CONTRATO"), QString::fromUtf8(nome)) << contrato;
            EXPECT_EQ(d.Cabecalho().fieldByName("ID_CONTRATO").asInteger(), contrato);
        }
        poe(d, "ID_CONTRATO", 7101);
        d.edtContratoExit(d.edtContrato);
        poe(d, "NUMERO_TITULO", QStringLiteral("CT7101/2"));
        d.edtParcelaExit(d.edtParcela);
        EXPECT_EQ(d.Cabecalho().fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 93102);
        EXPECT_EQ(d.Cabecalho().fieldByName("VALOR_TITULO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("1318.43")));
        EXPECT_EQ(d.Cabecalho().fieldByName("VENCIMENTO_PARCELA").asDateTime().date(),
                  QDate::currentDate().addDays(35));

        // An expense contract's title may not fall due before the entry date.
        d.contrato_despesa = 1;
        d.edtDataVencimentoExit(d.edtDataVencimento);
        poe(d, "VENCIMENTO_PARCELA", QDate::currentDate().addDays(-5));
        dialogs
            .expect(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
                                   "parcela do título do contrato!"))
            .type(ui::mtError);
        EXPECT_THROW(d.edtDataVencimentoExit(d.edtDataVencimento), Abort);
        dialogs.verify();

        // Clearing the contract clears the whole link.
        poe(d, "ID_CONTRATO", QVariant());
        d.edtContratoExit(d.edtContrato);
        for (const char* c :
             {"DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA", "SEQUENCIAL_TITULO_PAGAR"})
            EXPECT_TRUE(d.Cabecalho().fieldByName(c).isNull()) << c;

        // No title without a contract, no contract without a supplier.
        poe(d, "NUMERO_TITULO", QStringLiteral("CT7101/1"));
        dialogs.expect(QStringLiteral("É necessário informar o contrato!"));
        EXPECT_THROW(d.edtParcelaExit(d.edtParcela), Abort);
        dialogs.verify();
        dialogs.expect(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
        EXPECT_THROW(d.btnParcelaClick(d.btnParcela), Abort);
        dialogs.verify();
        poe(d, "CODIGO_FORNECEDOR", QVariant());
        poe(d, "ID_CONTRATO", 7101);
        dialogs.expect(QStringLiteral("É necessário informar o fornecedor!"));
        EXPECT_THROW(d.edtContratoExit(d.edtContrato), Abort);
        dialogs.verify();
        EXPECT_TRUE(d.Cabecalho().fieldByName("ID_CONTRATO").isNull());
        d.Cabecalho().cancel();
    });
}

} // namespace
} // namespace zelta::test
