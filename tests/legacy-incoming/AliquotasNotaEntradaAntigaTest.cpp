// The PIS/COFINS credit rate an earlier incoming note's item takes before it
// is stored: the observation rate of its nature, times the presumed credit
// of its classification; a lookup that fails is reported, not read as no rate.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"

#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"
#include "platform/core/Decimal.h"

namespace zelta::test {
namespace {

class AliquotasNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
                 "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, ALIQUOTA) VALUES (97201, 1101, 3, 1, 11, 1.65)",
                 "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, "
                 "CREDITO_PRESUMIDO_PIS_COFINS) VALUES (9302, '2501.00.19', 'Sal grosso para charque', 50)",
                 "UPDATE ZELTA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 9302 WHERE CODIGO_MATERIAL = 11001"})
            db.exec(QString::fromUtf8(sql));
    }
    static core::Decimal percentual(int imposto) {
        return item::BuscaAliquotaPisCofins(11001, 1101, 11, imposto, QStringLiteral("Data_Base")) * 100;
    }
};

// Half of 1.65 % for PIS; COFINS has no observation row, so no rate at all
// even with the presumed credit; without the classification the observation's alone.
TEST_F(AliquotasNotaEntradaAntiga, ThePresumedCreditScalesTheObservationRate) {
    EXPECT_EQ(percentual(3), core::Decimal::parse(QStringLiteral("0.825")));
    EXPECT_TRUE(percentual(4).isZero());
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = NULL WHERE CODIGO_MATERIAL = 11001"));
    EXPECT_EQ(percentual(3), core::Decimal::parse(QStringLiteral("1.65")));
}

// A lookup the database cannot answer reaches the error handler instead of
// silently storing a zero rate.
TEST_F(AliquotasNotaEntradaAntiga, AFailingLookupIsReported) {
    db.exec(QStringLiteral("DROP TABLE ZELTA_MAT.OBSERVACAO_IMPOSTO"));
    EXPECT_ANY_THROW(percentual(3));
}

} // namespace
} // namespace zelta::test
