// Columns of the incoming notes sized for what the system writes into them:
// each longest value goes in and comes back whole, never cut to the column.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"

#include "platform/ui/DataGrid.h"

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

// The list's "Modo" and "Criação" come from the note's NF-e row: the plant's
// own entry NF-e shows its emission form and who created it when; a third
// party's document recorded by the clerk shows its creation only.
TEST_F(ColunasNotaEntradaAntiga, TheListShowsTheModeAndCreationOfTheNotesNFe) {
    // Note 300001 is the plant's own entry NF-e; 300009 a third party's.
    for (const char* sql : {
             "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, "
             "SITUACAO, FORMA_EMISSAO, EMISSAO_PROPRIA, EMITENTE, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (9211701, 11, "
             "4471, 1, 0, 'D', 1, 1, 0, 'OPERADOR', TRUNC(SYSDATE) + 8.25 / 24)",
             "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, "
             "SITUACAO, FORMA_EMISSAO, EMISSAO_PROPRIA, EMITENTE, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (9211702, 11, "
             "3327, 1, 0, 'A', 1, 0, 1, 'SUPERVISOR', TRUNC(SYSDATE) - 6 + 9.5 / 24)",
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 9211701 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 9211702 WHERE SEQUENCIAL_NOTA_ENTRADA = 300009",
         })
        db.exec(QString::fromLatin1(sql));
    const QDate hoje = db.value(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL")).toDateTime().date();
    const struct {
        int nota;
        const char* modo;
        QString criacao;
    } casos[] = {
        {300001, "Normal", QStringLiteral("OPERADOR ") + hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 08:15")},
        {300009, "", QStringLiteral("SUPERVISOR ") + hoje.addDays(-6).toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" 09:30")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        TF_Nota_Entrada& j = abreNa(c.nota);
        ASSERT_EQ(j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), c.nota);
        const ui::DataGrid& g = *j.DBGrid1;
        const int linha = j.Q_Nota_Entrada.recNo() - 1;
        EXPECT_EQ(g.displayText(linha, g.columnByField(QStringLiteral("DESC_FORMA_EMISSAO"))), QString::fromUtf8(c.modo));
        EXPECT_EQ(g.displayText(linha, g.columnByField(QStringLiteral("CRIACAO"))), c.criacao);
        j.free();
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
