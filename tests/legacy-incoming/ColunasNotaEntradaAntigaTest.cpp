// Columns of the incoming notes sized for what the system writes into them:
// each longest value goes in and comes back whole, never cut to the column.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"

namespace zelta::test {
namespace {

class ColunasNotaEntradaAntiga : public NotaEntradaAntigaTest {};

// The payment form's two items and a fractional count of volumes reach the
// note through the list's own write and come back as typed.
TEST_F(ColunasNotaEntradaAntiga, ThePaymentFormAndTheVolumesAreStoredWhole) {
    const struct {
        const char* forma;
        const char* volumes;
    } casos[] = {{"CONTADO", "42.4"}, {"CREDITO", "1234567.125"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        TF_Nota_Entrada& j = abreNa(300001);
        EXPECT_TRUE(grava(j, [&](db::Query& q) {
            q.fieldByName("FORMA_PAGAMENTO").setAsString(QString::fromLatin1(c.forma));
            q.fieldByName("QUANTIDADE_VOLUMES").setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.volumes)));
            EXPECT_EQ(q.fieldByName("FORMA_PAGAMENTO").asString(), QString::fromLatin1(c.forma));
        }));
        j.free();
        EXPECT_EQ(
            render(db.rows(QStringLiteral("SELECT FORMA_PAGAMENTO, QUANTIDADE_VOLUMES FROM ZELTA_MAT.NOTA_ENTRADA "
                                          "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))),
            QString::fromLatin1(c.forma) + u'|' + QString::fromLatin1(c.volumes));
    }
}

// A nine-digit federal service code on the item, and the longest IPI situation
// the import's mapping writes (its field holds 20 characters, padded to three).
TEST_F(ColunasNotaEntradaAntiga, ServiceCodesAndIpiMappingsKeepTheirLength) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.REINF_CLASSIFICACAO_SERVICO (CODIGO, DESCRICAO) "
                       "VALUES (100000031, 'Limpeza, conservação ou zeladoria')"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_TIPO_SERVICO = 100000031 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    EXPECT_EQ(render(db.rows(
                  QStringLiteral("SELECT I.CODIGO_TIPO_SERVICO, R.DESCRICAO FROM ZELTA_MAT.ITEM_ENTRADA I, "
                                 "ZELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS R WHERE R.CODIGO = I.CODIGO_TIPO_SERVICO "
                                 "AND I.SEQUENCIAL_ITEM_ENTRADA = 3000011"))),
              QStringLiteral("100000031|Limpeza, conservação ou zeladoria"));
    const QString ipi = QStringLiteral("00000000000000000049");
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (SEQUENCIAL_CATEGORIA_ENTRADA, "
                           "CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (9185, '%1', '049')")
                .arg(ipi));
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT CODIGO_SITUACAO_IPI_DE FROM ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI "
                                      "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 9185"))),
        ipi);
}

} // namespace
} // namespace zelta::test
